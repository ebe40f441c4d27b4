/*
 * Prints receipts, and the letter about a returned receipt, either as lines of plain text or
 * through a report model. ImprimirRecibo chooses the way by the model number, and each way first
 * has LeerDatosImpresionRecibo gather the receipt, company, customer and bank data into one shared
 * record. The text layouts place that record on a Hoja, whose lines EnviarLineas sends as one job;
 * the report layouts load a model and set its labels between call 0 and call 3 of
 * ImprimirModeloRave. As the record is shared, reading another receipt changes what earlier
 * references to it show. The letter reads its own rows and leaves the record alone.
 */
#include "banking/ImpresionRecibos.h"

#include <QDate>
#include <QFileInfo>
#include <QStringList>

#include "app/Aplicacion.h"
#include "data/Comprobaciones.h"
#include "data/Configuracion.h"
#include "data/FechasHoras.h"
#include "data/FicheroImpresion.h"
#include "data/Importes.h"
#include "data/Poblaciones.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// On common matrix printers SI switches condensed print on and DC2 switches it off. Each takes up
// one character of the line without printing, so the columns after it count one more than what is
// seen on paper.
const QString SI = QString(QChar(15));
const QString DC2 = QString(QChar(18));

// A date of 0 means none and prints as nothing.
QString Fecha(int f) { return f == 0 ? QString() : FechaTexto(f); }
// A negative count gives no blanks, which Ali relies on when a text is wider than its field.
QString Blancos(int n) { return QString(std::max(0, n), QLatin1Char(' ')); }

// A line of a plain-text layout, composed as the print file's services do.
struct Linea {
    QString t;
    // Columns count from 0. A line of 5 characters gets 3 blanks before a text for column 8. If
    // the line already reaches past the column, the text follows at once: nothing is overwritten
    // or cut, so callers shorten long values themselves.
    Linea& Col(int columna, const QString& texto) {
        if (t.size() < columna) t += Blancos(columna - int(t.size()));
        t += texto;
        return *this;
    }
    // Aligns to the right: a text of 5 characters at column 60 with width 10 gets 5 blanks and
    // ends just before column 70. A longer text keeps its full length.
    Linea& Ali(int columna, const QString& texto, int ancho) {
        return Col(columna, Blancos(ancho - int(texto.size())) + texto);
    }
};

// The lines of a layout, numbered from 1 (line 1 the empty one).
struct Hoja {
    QStringList lineas{QString()};
    // Opens line n as a working copy, adding empty lines up to it. What is written reaches the
    // sheet in Cerrar, so opening another line before that loses the text. A line closed earlier
    // can be opened again and continued. The reference returned is to the one working copy and
    // shows the next line after the next call.
    Linea& En(int n) {
        while (lineas.size() < n) lineas << QString();
        actual = Linea{lineas[n - 1]};
        numero = n;
        return actual;
    }
    // With no line open it does nothing, so a second call is harmless.
    void Cerrar() {
        if (numero) lineas[numero - 1] = actual.t;
        numero = 0;
    }
    // Closes the open line and fills the sheet up to n lines, so that each receipt takes the same
    // length of paper. A longer sheet is not shortened.
    void Hasta(int n) {
        Cerrar();
        while (lineas.size() < n) lineas << QString();
    }
    Linea actual;
    // The number of the open line, or 0 when none is open.
    int numero = 0;
};

// Short amounts may fill one line only; the loop adds the second, so the layouts can read w[0] and
// w[1] without a test.
QStringList Letras(double importe, int ancho) {
    QStringList r;
    DividirTextoLineas(ImporteEnLetra(1, 1, importe) + QStringLiteral(" EUROS"), ancho, 2, r);
    while (r.size() < 2) r << QString();
    return r;
}

// Gives "2024-A-15-1" for year 2024, series A, invoice 15, receipt 1 and a dash. An empty series
// leaves two separators together.
QString Numero(int Ano, const QString& Serie, int Factura, int Recibo, QChar sep) {
    return QString::number(Ano) + sep + Serie + sep + QString::number(Factura) + sep + QString::number(Recibo);
}

QString LineaPoblacion(const RDatosImpresionRecibo& d) {
    return d.PostalCliente + QLatin1Char(' ') + d.PoblacionCliente;
}

// The customer's name, address, town and province, one under another from
// line Fila, at Columna; each line closed.
void Destinatario(Hoja& h, int Fila, int Columna, const RDatosImpresionRecibo& d) {
    // An empty field still takes its line, so the four lines keep their places on the form.
    const QString lineas[] = {d.NombreCliente, d.DireccionCliente, LineaPoblacion(d), d.ProvinciaCliente};
    for (int i = 0; i < 4; ++i) {
        h.En(Fila + i).Col(Columna, lineas[i]);
        h.Cerrar();
    }
}

// The postal code "0" is what LeerDatosImpresionRecibo stores when there is none, so it is dropped
// just like an empty one.
QString PoblacionInforme(const RDatosImpresionRecibo& d) {
    return d.PostalCliente == QLatin1String("0") || d.PostalCliente.isEmpty()
               ? d.PoblacionCliente
               : d.PostalCliente + QStringLiteral(" - ") + d.PoblacionCliente;
}

// Fills in a form whose captions are not printed here, so the line and column numbers are those of
// the paper and must not move.
QStringList Layout1(const RDatosImpresionRecibo& d, const QString& numero) {
    Hoja h;
    const QStringList w = Letras(d.Importe, 40);
    h.En(2).Col(14, d.LugarLibramiento.left(35)).Ali(60, ImporteTexto(true, d.Importe), 10);
    h.Cerrar();
    h.En(4).Col(14, Fecha(d.FechaFactura)).Col(44, Fecha(d.FechaVencimiento));
    h.Cerrar();
    h.En(6).Col(14, numero);
    h.Cerrar();
    h.En(7).Col(24, w[0]);
    h.Cerrar();
    h.En(8).Col(14, w[1]);
    h.Cerrar();
    // When the bank has no known name, its four-character code from the IBAN takes the place of
    // the name.
    const QString banco = d.NombreEntidad.isEmpty() ? d.IBAN.mid(4, 4) : d.NombreEntidad.left(20);
    h.En(10).Col(27, banco).Col(60, d.IBAN.mid(8, 4));
    h.Cerrar();
    h.En(12).Col(57, d.Cuenta);
    h.Cerrar();
    const TextosFijosRecibo fijos = TextosFijosRecibo1();
    Destinatario(h, 15, 14, d);
    // The fixed texts beside the name and the address.
    h.En(15).Col(50, fijos.Linea15);
    h.Cerrar();
    h.En(16).Col(50, fijos.Linea16);
    h.Hasta(22);
    return h.lineas;
}

// The bank name and account come as parameters because this layout shows those of the customer's
// record, not the ones stored with the receipt.
QStringList Layout15(const RDatosImpresionRecibo& d, const QString& numero, const QString& nomEnt,
                     const QString& ccc) {
    Hoja h;
    // The number is set between SI and DC2, and the amount after DC2 is back in normal width.
    h.En(2).Col(1, SI).Col(30, numero).Col(50, DC2).Ali(90, ImporteTexto(true, d.Importe), 10);
    h.Cerrar();
    h.En(4).Col(31, Fecha(d.FechaFactura)).Col(61, Fecha(d.FechaVencimiento));
    h.Cerrar();
    h.En(6).Col(36, nomEnt);
    h.Cerrar();
    h.En(8).Col(36, ccc);
    h.Cerrar();
    // An empty postal code, or one that is no number, becomes 0 and the town then prints alone. A
    // code of 8001 is written as "08001".
    const int postal = d.PostalCliente.toInt();
    QString poblacion = d.PoblacionCliente;
    if (postal != 0)
        poblacion = d.PoblacionCliente.isEmpty() ? NumeroConCeros(postal, 5)
                                                 : NumeroConCeros(postal, 5) + QStringLiteral(" - ") + poblacion;
    // The name keeps its line even if empty, while the other parts are left out when empty, so the
    // address closes up without gaps.
    QStringList bloque{d.NombreCliente};
    for (const QString& s : {d.DireccionCliente, d.Direccion2Cliente, poblacion, d.ProvinciaCliente})
        if (!s.isEmpty()) bloque << s;
    for (int i = 0; i < 13; ++i) {
        if (i < bloque.size()) h.En(12 + i).Col(18, SI + bloque[i] + DC2);
        else h.En(12 + i);
        h.Cerrar();
    }
    return h.lineas;
}

// Prints its own captions along with the values, most of them condensed, so moving a value means
// moving its caption too.
QStringList Layout114(const RDatosImpresionRecibo& d, const QString& numero) {
    Hoja h;
    const QStringList w = Letras(d.Importe, 60);
    h.En(2).Col(0, Blancos(8) + SI + QString::fromUtf8("RECIBO Nº") + Blancos(28) +
                       QStringLiteral("LUGAR DE LIBRAMIENTO") + Blancos(44) + QStringLiteral("IMPORTE") + DC2);
    h.Cerrar();
    const QString lugar = d.LugarLibramiento.left(30);
    // The place is centred on column 38: with 20 characters it starts at 28. The amount and its
    // euro sign are aligned together, to end just before column 71.
    h.En(3)
        .Col(8, numero.left(15))
        .Col(38 - int(lugar.size()) / 2, lugar)
        .Ali(54, ImporteTexto(true, d.Importe).left(20) + QString::fromUtf8("€"), 17);
    h.Cerrar();
    h.En(5).Col(8, SI + QStringLiteral("FECHA DE LIBRAMIENTO") + Blancos(60) + QStringLiteral("VENCIMIENTO") + DC2);
    h.Cerrar();
    h.En(6).Col(13, Fecha(d.FechaFactura)).Col(55, Fecha(d.FechaVencimiento));
    h.Cerrar();
    h.En(8).Col(8, SI + Blancos(71) + QString::fromUtf8("Pagará usted al vencimiento expresado") + DC2);
    h.Cerrar();
    h.En(9).Col(8, SI + QStringLiteral("a ") + DC2 + d.NombreEmpresa);
    h.Cerrar();
    h.En(10).Col(8, SI + QStringLiteral("la cantidad de ") + DC2 + w[0]);
    h.Cerrar();
    h.En(11).Col(8, w[1]);
    h.Cerrar();
    h.En(13).Col(16, QStringLiteral("En el domicilio de pago siguiente")).Col(63, QStringLiteral("C.C.C."));
    h.Cerrar();
    // The reference points to the sheet's working copy, so the parts that depend on a condition
    // must be added before Cerrar. The name is cut to 25 characters: from column 35 it ends before
    // column 60 and leaves a gap before the code at 61.
    Linea& l14 = h.En(14).Col(16, QStringLiteral("PERSONA O ENTIDAD:"));
    if (!d.NombreEntidad.isEmpty()) l14.Col(35, d.NombreEntidad.left(25));
    l14.Col(61, d.IBAN.mid(4, 4)).Col(69, QStringLiteral("DC"));
    h.Cerrar();
    h.En(15).Col(16, QStringLiteral("DIRECCION:")).Col(61, d.IBAN.mid(8, 4)).Col(69, d.DC);
    h.Cerrar();
    h.En(16).Col(42, QStringLiteral("NUM. DE CUENTA")).Col(61, d.Cuenta);
    h.Cerrar();
    h.En(17).Col(8, SI + QStringLiteral("CLAUSULAS") + DC2);
    h.Cerrar();
    Destinatario(h, 18, 8, d);
    h.Hasta(24);
    return h.lineas;
}

// Takes the parts of the number one by one, because this form has a box for the receipt and
// another for series and invoice.
QStringList Layout124(const RDatosImpresionRecibo& d, int Recibo, const QString& Serie, int Factura) {
    Hoja h;
    const QStringList w = Letras(d.Importe, 45);
    // Series and invoice are cut to 15 characters, so from column 24 they stay clear of the
    // amount.
    h.En(2)
        .Col(16, QString::number(Recibo))
        .Col(24, (Serie + QLatin1Char('.') + QString::number(Factura)).left(15))
        .Ali(56, ImporteTexto(true, d.Importe), 12);
    h.Cerrar();
    h.En(4).Col(19, Fecha(d.FechaFactura)).Col(49, Fecha(d.FechaVencimiento));
    h.Cerrar();
    h.En(6).Col(16, d.NombreEmpresa);
    h.Cerrar();
    h.En(8).Col(24, w[0]);
    h.Cerrar();
    h.En(9).Col(24, w[1]);
    h.Cerrar();
    // Opened even without a bank name, as the bank code at column 59 belongs to the same line.
    Linea& l11 = h.En(11);
    if (!d.NombreEntidad.isEmpty()) l11.Col(24, d.NombreEntidad.left(25));
    l11.Col(59, QString::number(d.Entidad));
    h.Cerrar();
    // The two control digits have a box each. With no account both are empty and the columns are
    // merely padded.
    h.En(12).Col(59, d.Sucursal).Col(64, d.DC.left(1)).Col(66, d.DC.mid(1, 1));
    h.Cerrar();
    h.En(13).Col(57, d.IBAN);
    h.Cerrar();
    Destinatario(h, 16, 15, d);
    h.Hasta(24);
    return h.lineas;
}

// Composes the whole job before sending it. A database error on the way discards the job, so no
// part of a receipt is left waiting, and both kinds of failure show a warning under the same
// title.
bool EnviarLineas(const QStringList& lineas) {
    const QString noImpreso = QStringLiteral("No se ha podido imprimir el recibo");
    try {
        AbrirTrabajoTexto();
        for (const QString& l : lineas) {
            PonerTextoColumna(0, l);
            EscribirLineaTexto();
        }
    } catch (const db::ErrorBD& e) {
        DescartarTrabajoTexto();
        ui::Avisos().Aviso(noImpreso, e.Mensaje());
        return false;
    }
    const TAplicacion* app = ObtenerAplicacion();
    // Sending reports its failure in the result and not as an ErrorBD, hence the separate test
    // below. Without an application object the printer index passed is -1.
    const ResultadoTrabajoTexto r = EnviarTrabajoTexto(app ? app->IMatricialIndice : -1);
    if (!r.Enviado) ui::Avisos().Aviso(noImpreso, r.Error);
    return r.Enviado;
}

// Sets one label of the report in progress, so it belongs between calls 0 and 3.
void Etiqueta(const char* nombre, const QString& texto) {
    ImprimirModeloRave(1, QString::fromLatin1(nombre), texto);
}

QString Euros(double x) { return ImporteTexto(true, x) + QString::fromUtf8(" €"); }

// Layout 2 and the standard layout share their labels.
void EtiquetasComunes(const RDatosImpresionRecibo& d, const QString& numero, bool ConVencimiento) {
    const QStringList w = Letras(d.Importe, 60);
    Etiqueta("EtiNumero", numero);
    Etiqueta("EtiLibramiento", d.LugarLibramiento);
    Etiqueta("EtiImporte", Euros(d.Importe));
    // Without an invoice date the label is not touched, whereas a due date of 0 is written as an
    // empty text.
    if (d.FechaFactura != 0) Etiqueta("EtiFecha", Fecha(d.FechaFactura));
    if (ConVencimiento) Etiqueta("EtiVencimiento", Fecha(d.FechaVencimiento));
    Etiqueta("EtiCantidad1", w[0]);
    Etiqueta("EtiCantidad2", w[1]);
    if (!d.NombreEntidad.isEmpty()) Etiqueta("EtiBanco", d.NombreEntidad);
    Etiqueta("EtiEntidad", QString::number(d.Entidad));
    Etiqueta("EtiSucursal", d.Sucursal);
    Etiqueta("EtiDC1", d.DC.left(1));
    Etiqueta("EtiDC2", d.DC.mid(1, 1));
    Etiqueta("EtiCuenta", d.Cuenta);
    Etiqueta("EtiCliente1", d.NombreCliente);
    Etiqueta("EtiCliente2", d.DireccionCliente);
    Etiqueta("EtiCliente3", PoblacionInforme(d));
    if (!d.NifCliente.isEmpty()) Etiqueta("EtiCliente4", QStringLiteral("N.I.F.: ") + d.NifCliente);
}

// Loads model 5 whatever model was asked for, as this is also the fallback of ReciboDisenado. The
// model and the data are both checked before call 0, so a receipt that does not exist starts no
// report.
bool ReciboEstandar(int Ano, const QString& Serie, int Factura, int Recibo) {
    if (!CargarInformeRave(5)) return false;
    if (!LeerDatosImpresionRecibo(Ano, Serie, Factura, Recibo)) return false;
    const RDatosImpresionRecibo& d = DatosImpresionRecibo();
    ImprimirModeloRave(0, QStringLiteral("ReciboEstandar"), QString());
    ImprimirModeloRave(7, QStringLiteral("Eti"), QString());
    EtiquetasComunes(d, Numero(Ano, Serie, Factura, Recibo, QLatin1Char('-')), true);
    // The company block needs both the setting of the print model and a series that does not
    // suppress it. Otherwise a neutral word stands where the company name would.
    if (ParametrosImpresion().ImprimirCabecera && d.ConCabecera) {
        Etiqueta("EtiDatosEmpresa1", d.NombreEmpresa);
        Etiqueta("EtiDatosEmpresa2", d.DireccionEmpresa);
        // The company's postal code was padded to five digits, so a missing one reads "00000";
        // turning it into a number catches that, where a comparison with "0" would not.
        Etiqueta("EtiDatosEmpresa3", d.PostalEmpresa.toInt() == 0
                                         ? d.PoblacionEmpresa
                                         : d.PostalEmpresa + QStringLiteral(" - ") + d.PoblacionEmpresa);
        Etiqueta("EtiDatosEmpresa4", d.ProvinciaEmpresa);
        Etiqueta("EtiDatosEmpresa5", QStringLiteral("C.I.F. - ") + d.NifEmpresa);
        Etiqueta("EtiEmpresa", d.NombreEmpresa);
        Etiqueta("EtiEmpresa2", d.NombreEmpresa);
    } else {
        Etiqueta("EtiEmpresa", QStringLiteral("Empresa"));
    }
    ImprimirModeloRave(3, QStringLiteral("ReciboEstandar"), QString());
    return true;
}

bool Recibo2(int Ano, const QString& Serie, int Factura, int Recibo) {
    if (!CargarInformeRave(2)) return false;
    bool sinVencimiento = false;
    ValoresFila f, fp;
    // Goes from the receipt to its payment method and hides the due date when VCCC is marked
    // there. If either row is missing, the date is printed.
    if (LeerFila(AbrirTablaFichero(28), {"PAG"}, {"ANO", "SER", "FAC", "COD"}, {Ano, Serie, Factura, Recibo}, f) &&
        LeerFila(AbrirTablaFichero(6), {"VCCC"}, {"COD"}, {EnteroDe(f.value("PAG"))}, fp))
        sinVencimiento = TextoDe(fp.value("VCCC")) == QLatin1String("*");
    if (!LeerDatosImpresionRecibo(Ano, Serie, Factura, Recibo)) return false;
    ImprimirModeloRave(0, QStringLiteral("Recibo2"), QString());
    ImprimirModeloRave(7, QStringLiteral("Eti"), QString());
    // This layout uses the first company label for the word of acceptance; the company data
    // themselves are not set here.
    Etiqueta("EtiDatosEmpresa1", QStringLiteral("Acepto"));
    EtiquetasComunes(DatosImpresionRecibo(), Numero(Ano, Serie, Factura, Recibo, QLatin1Char('-')), !sinVencimiento);
    ImprimirModeloRave(3, QStringLiteral("Recibo2"), QString());
    return true;
}

bool ReciboDisenado(int Ano, const QString& Serie, int Factura, int Recibo, int Modelo) {
    if (!CargarInformeRave(Modelo)) return false;
    // A model without a report "Recibo" prints the standard layout, quietly.
    bool conRecibo = false;
    // The model file is read to see which reports it holds, and the name is compared without
    // regard to case.
    for (const report::TInformeModelo& i : report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(Modelo))).Informes)
        conRecibo |= i.Nombre.compare(QLatin1String("Recibo"), Qt::CaseInsensitive) == 0;
    // ReciboEstandar loads its own model and reads the data itself, so nothing has to be prepared
    // before handing over.
    if (!conRecibo) return ReciboEstandar(Ano, Serie, Factura, Recibo);
    if (!LeerDatosImpresionRecibo(Ano, Serie, Factura, Recibo)) return false;
    const RDatosImpresionRecibo& d = DatosImpresionRecibo();
    ImprimirModeloRave(0, QStringLiteral("Recibo"), QString());
    ImprimirModeloRave(7, QStringLiteral("Eti"), QString());
    // These labels go through call 16, unlike those of Etiqueta, which use call 1; the two helpers
    // are not interchangeable.
    const auto poner = [](const char* n, const QString& t) { ImprimirModeloRave(16, QString::fromLatin1(n), t); };
    const QStringList w = Letras(d.Importe, 60);
    poner("EtiNumeroRecibo", Numero(Ano, Serie, Factura, Recibo, QLatin1Char('.')));
    poner("EtiImporte", Euros(d.Importe));
    if (d.FechaFactura != 0) poner("EtiFechaExpedicion", Fecha(d.FechaFactura));
    poner("EtiFechaVencimiento", Fecha(d.FechaVencimiento));
    poner("EtiCantidad1", w[0]);
    poner("EtiCantidad2", w[1]);
    poner("EtiCCC", d.IBAN);
    // Taken from the text of the IBAN, which keeps leading zeros: the number in Entidad would turn
    // "0012" into 12.
    poner("EtiCodigoEntidad", d.IBAN.mid(4, 4));
    poner("EtiNombreEntidad", d.NombreEntidad);
    poner("EtiCodigoSucursal", d.Sucursal);
    poner("EtiNombreSucursal", d.NombreSucursal);
    poner("EtiDC", d.DC);
    poner("EtiCuentaBancaria", d.Cuenta);
    poner("EtiDC1", d.DC.left(1));
    poner("EtiDC2", d.DC.mid(1, 1));
    poner("EtiNifCliente", d.NifCliente);
    poner("EtiCodCliente", QString::number(d.Cliente));
    poner("EtiNombreFiscalCliente", d.NombreCliente);
    poner("EtiNombreComercialCliente", d.NombreComercialCliente);
    poner("EtiDireccionCliente", d.DireccionCliente);
    // With no postal code the label is left as the model has it.
    if (d.PostalCliente.toInt() != 0) poner("EtiPostalCliente", NumeroConCeros(d.PostalCliente.toInt(), 5));
    poner("EtiPoblacionCliente", d.PoblacionCliente);
    poner("EtiProvinciaCliente", d.ProvinciaCliente);
    poner("EtiEmpresa2", d.NombreEmpresa);
    poner("EtiEmpresa", d.NombreEmpresa);
    ImprimirModeloRave(3, QStringLiteral("Recibo"), QString());
    return true;
}

// The company record the prints name: the print model's (124) with printing
// by series, else the company parameters (16, record 1).
bool LeerEmpresa(ValoresFila& f) {
    // The same columns are read from either file, so a field added here must exist in both.
    const QStringList campos{"NOM", "DIR", "POB", "POS", "PRO", "NIF", "REG"};
    if (ParametrosActual().SIImpresoPorSerie)
        return LeerFila(AbrirTablaFichero(124), campos, {"COD"}, {ParametrosImpresion().Codigo}, f);
    return LeerFila(AbrirTablaFichero(16), campos, {"COD"}, {1}, f);
}

}  // namespace

// One record for the whole program, created at the first call. Callers get a reference and not a
// copy, so they must finish with one receipt before another is read.
RDatosImpresionRecibo& DatosImpresionRecibo() {
    static RDatosImpresionRecibo d;
    return d;
}

// The texts are read anew at each call, so a changed setting shows on the next receipt. A database
// error is swallowed here, because a receipt can be printed without them.
TextosFijosRecibo TextosFijosRecibo1() {
    TextosFijosRecibo t;
    try {
        t.Linea15 = LeerValorConfiguracionAplicacion(QStringLiteral("CONFIG"), QStringLiteral("RECIBOTEXTO1")).trimmed();
        t.Linea16 = LeerValorConfiguracionAplicacion(QStringLiteral("CONFIG"), QStringLiteral("RECIBOTEXTO2")).trimmed();
    } catch (const db::ErrorBD&) {
        // An unreadable store leaves both texts empty, as when unset.
    }
    return t;
}

// Fails only when the receipt itself is not found. The place, company, customer and bank are
// extras: if one is missing, its fields keep their starting values and the receipt still prints.
bool LeerDatosImpresionRecibo(int Ano, const QString& Serie, int Factura, int Recibo) {
    RDatosImpresionRecibo& d = DatosImpresionRecibo();
    // Clears the shared record first, so that a lookup that finds nothing cannot leave the data of
    // the receipt before. After a failure the old data are gone as well.
    d = RDatosImpresionRecibo{};
    const int modelo = ParametrosActual().ModeloImpreso;
    ValoresFila s, r, p, e, c;
    // The series can suppress the heading for these print models alone; for the others the mark in
    // NOCAB is not even read.
    if ((modelo == 5 || modelo == 19 || modelo >= 100) &&
        LeerFila(AbrirTablaFichero(15), {"NOCAB"}, {"COD"}, {Serie}, s) &&
        TextoDe(s.value("NOCAB")) == QLatin1String("*"))
        d.ConCabecera = false;
    if (!LeerFila(AbrirTablaFichero(28), {"CLI", "TOT", "FVTO", "CCC"}, {"ANO", "SER", "FAC", "COD"},
                  {Ano, Serie, Factura, Recibo}, r))
        return false;
    // The place comes from the company parameters even when printing by series takes the name and
    // address from the print model.
    if (LeerFila(AbrirTablaFichero(16), {"LIB"}, {"COD"}, {1}, p)) d.LugarLibramiento = TextoDe(p.value("LIB"));
    if (LeerEmpresa(e)) {
        d.NombreEmpresa = TextoDe(e.value("NOM"));
        d.DireccionEmpresa = TextoDe(e.value("DIR"));
        d.PoblacionEmpresa = TextoDe(e.value("POB"));
        d.ProvinciaEmpresa = TextoDe(e.value("PRO"));
        d.NifEmpresa = TextoDe(e.value("NIF"));
        d.PostalEmpresa = NumeroConCeros(EnteroDe(e.value("POS")), 5);
    }
    const QStringList datos{"NIF", "NOM", "DIR", "DIR2", "POB", "PRO", "POS"};
    bool conDatos = false;
    // With an invoice, the name and address are those stored in the invoice, so the receipt agrees
    // with it even if the customer's record has changed. Number 0 means a receipt without invoice:
    // the data then come from the customer's record and no invoice date is set.
    if (Factura != 0) {
        QStringList campos = datos;
        campos << "FEC" << "CLI";
        conDatos = LeerFila(AbrirTablaFichero(19), campos, {"ANO", "SER", "COD"}, {Ano, Serie, Factura}, c);
        if (conDatos) {
            d.FechaFactura = EnteroDe(c.value("FEC"));
            d.Cliente = EnteroDe(c.value("CLI"));
        }
    } else {
        d.Cliente = EnteroDe(r.value("CLI"));
        conDatos = LeerFila(AbrirTablaFichero(10), datos, {"COD"}, {d.Cliente}, c);
    }
    if (conDatos) {
        d.NifCliente = TextoDe(c.value("NIF"));
        d.NombreCliente = TextoDe(c.value("NOM"));
        d.DireccionCliente = TextoDe(c.value("DIR"));
        d.Direccion2Cliente = TextoDe(c.value("DIR2"));
        d.PoblacionCliente = TextoDe(c.value("POB"));
        d.ProvinciaCliente = TextoDe(c.value("PRO"));
    }
    // Held as plain number text, so 08001 becomes "8001" and no data gives "0". The users of this
    // field pad it or test for 0 where they need to.
    d.PostalCliente = QString::number(conDatos ? EnteroDe(c.value("POS")) : 0);
    d.Importe = RealDe(r.value("TOT"));
    d.FechaVencimiento = EnteroDe(r.value("FVTO"));
    ValoresFila nc;
    // The trade name is read from the customer's record in both cases, so this must follow the
    // lines that set Cliente.
    if (LeerFila(AbrirTablaFichero(10), {"NOMCOM"}, {"COD"}, {d.Cliente}, nc))
        d.NombreComercialCliente = TextoDe(nc.value("NOMCOM"));
    const QString ccc = TextoDe(r.value("CCC"));
    if (!ccc.isEmpty()) {
        // The cuts below expect the Spanish form of 24 characters without blanks.
        // "ES0012345678901234567890" gives bank 1234, branch 5678, control digits 90 and account
        // 1234567890. A receipt without account skips all this and leaves the bank fields at their
        // starting values.
        d.IBAN = NormalizarIBAN(ccc, false);
        d.Entidad = d.IBAN.mid(4, 4).toInt();
        NombreEntidadBancaria(d.Entidad, d.NombreEntidad);
        QString suc;
        // Keeps the digits alone and fills up with zeros on the left, so the branch has four
        // digits even when the account is short: "12" becomes "0012".
        for (QChar ch : d.IBAN.mid(8, 4))
            if (ch.isDigit()) suc += ch;
        d.Sucursal = suc.rightJustified(4, QLatin1Char('0'));
        d.DC = d.IBAN.mid(12, 2);
        d.Cuenta = d.IBAN.mid(14, 10);
    }
    return true;
}

// Gives an empty list for a model that has no text layout and for a receipt that is not found. A
// sheet has at least one line, so ImprimirRecibo can take an empty list as failure.
QStringList LineasReciboTexto(int Ano, const QString& Serie, int Factura, int Recibo, int Modelo) {
    if (Modelo != 1 && Modelo != 15 && Modelo != 114 && Modelo != 124) return {};
    if (!LeerDatosImpresionRecibo(Ano, Serie, Factura, Recibo)) return {};
    const RDatosImpresionRecibo& d = DatosImpresionRecibo();
    switch (Modelo) {
    case 1: return Layout1(d, Numero(Ano, Serie, Factura, Recibo, QLatin1Char('-')));
    case 15: {
        ValoresFila r, c;
        QString nomEnt, ccc;
        // Follows the receipt to its customer for the bank name and account. If either row is
        // missing, both texts stay empty and their lines print blank.
        if (LeerFila(AbrirTablaFichero(28), {"CLI"}, {"ANO", "SER", "FAC", "COD"}, {Ano, Serie, Factura, Recibo}, r) &&
            LeerFila(AbrirTablaFichero(10), {"NOMENT", "CCC"}, {"COD"}, {EnteroDe(r.value("CLI"))}, c)) {
            nomEnt = TextoDe(c.value("NOMENT"));
            ccc = TextoDe(c.value("CCC"));
        }
        return Layout15(d, Numero(Ano, Serie, Factura, Recibo, QLatin1Char('-')), nomEnt, ccc);
    }
    case 114: return Layout114(d, Numero(Ano, Serie, Factura, Recibo, QLatin1Char('.')));
    // Stands for 124 alone, since the first line has turned away the other numbers. A new text
    // model needs its case here and its number in both lists.
    default: return Layout124(d, Recibo, Serie, Factura);
    }
}

// Returns false without a warning when a receipt is not found; a database error is shown here and
// goes no further.
bool ImprimirRecibo(int Ano, const QString& Serie, int Factura, int Recibo, int Modelo) {
    try {
        // The text models must be tested first, since 114 and 124 would otherwise pass the test
        // for 100 and above and be taken for designed models.
        if (Modelo == 1 || Modelo == 15 || Modelo == 114 || Modelo == 124) {
            const QStringList l = LineasReciboTexto(Ano, Serie, Factura, Recibo, Modelo);
            return !l.isEmpty() && EnviarLineas(l);
        }
        if (Modelo == 2) return Recibo2(Ano, Serie, Factura, Recibo);
        // Number 119 is left out and prints the standard layout, as do the numbers below 100 that
        // are not named above.
        if (Modelo >= 100 && Modelo != 119) return ReciboDisenado(Ano, Serie, Factura, Recibo, Modelo);
        return ReciboEstandar(Ano, Serie, Factura, Recibo);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el recibo"), e.Mensaje());
        return false;
    }
}

// Fills the letter step by step while the rows are read. The receipt is checked before call 0, but
// a customer or invoice that is not found only leaves its labels unset, and the letter is still
// printed.
bool ImprimirCartaDevolucion(int Ano, const QString& Serie, int Factura, int Recibo) {
    try {
        if (!CargarInformeRave(5)) return false;
        ValoresFila r;
        if (!LeerFila(AbrirTablaFichero(28), {"CLI", "FVTO", "TORIG", "COSDEV", "IMPPEN", "CDEV"},
                      {"ANO", "SER", "FAC", "COD"}, {Ano, Serie, Factura, Recibo}, r))
            return false;
        // The number of another receipt of the same invoice, used further down to find the account
        // for the transfer; 0 means there is none.
        const int cdev = EnteroDe(r.value("CDEV"));
        ImprimirModeloRave(0, QStringLiteral("CartaDevolucion"), QString());
        ImprimirModeloRave(7, QStringLiteral("Eti"), QString());
        const TAplicacion* app = ObtenerAplicacion();
        const QString logo = app ? app->RutaDatos + QStringLiteral("\\") + app->BDatos + QStringLiteral("_LOGO_1.JPG")
                                 : QString();
        // The test needs the real path, while the report is given the path as composed. Without a
        // file the logo is set to an empty name.
        if (!logo.isEmpty() && QFileInfo::exists(os::RutaReal(logo)))
            ImprimirModeloRave(2, QStringLiteral("Logo"), logo);
        else
            ImprimirModeloRave(2, QStringLiteral("Logo"), QString());
        Etiqueta("EtiCodigoCliente", QString::number(EnteroDe(r.value("CLI"))));
        ValoresFila c;
        if (LeerFila(AbrirTablaFichero(10), {"NOM", "DIR", "POS", "POB", "PRO", "TEL", "FAX"}, {"COD"},
                     {EnteroDe(r.value("CLI"))}, c)) {
            const int pos = EnteroDe(c.value("POS"));
            Etiqueta("EtiNombre", TextoDe(c.value("NOM")));
            Etiqueta("EtiDireccion", TextoDe(c.value("DIR")));
            Etiqueta("EtiPoblacion", pos != 0 ? NumeroConCeros(pos, 5) + QStringLiteral(" - ") + TextoDe(c.value("POB"))
                                              : TextoDe(c.value("POB")));
            Etiqueta("EtiProvincia", TextoDe(c.value("PRO")));
            Etiqueta("EtiTelefono", TextoDe(c.value("TEL")));
            Etiqueta("EtiFax", TextoDe(c.value("FAX")));
        }
        ValoresFila e, p;
        LeerEmpresa(e);
        const QString nombre = TextoDe(e.value("NOM")), pob = TextoDe(e.value("POB")), pro = TextoDe(e.value("PRO"));
        QString direccion = TextoDe(e.value("DIR"));
        // Each part brings its own dash, so a missing one leaves no gap: "Calle Mayor 1 - 08001 -
        // Barcelona" when there is no province.
        if (EnteroDe(e.value("POS")) != 0) direccion += QStringLiteral(" - ") + NumeroConCeros(EnteroDe(e.value("POS")), 5);
        if (!pob.isEmpty()) direccion += QStringLiteral(" - ") + pob;
        if (!pro.isEmpty()) direccion += QStringLiteral(" - ") + pro;
        const QDate hoy = QDate::currentDate();
        const QString fecha = QString::number(hoy.day()) + QStringLiteral(" de ") + NombreMes(hoy.month(), 1) +
                              QStringLiteral(" de ") + QString::number(hoy.year());
        // The town goes before the date, as usual in letters; without it the comma is dropped too.
        Etiqueta("EtiFecha", pob.isEmpty() ? fecha : pob + QStringLiteral(", ") + fecha);
        Etiqueta("EtiFactura", Numero(Ano, Serie, Factura, Recibo, QLatin1Char('.')));
        ValoresFila fac;
        if (LeerFila(AbrirTablaFichero(19), {"FEC", "TOT"}, {"ANO", "SER", "COD"}, {Ano, Serie, Factura}, fac)) {
            Etiqueta("EtiFechaFactura", Fecha(EnteroDe(fac.value("FEC"))));
            Etiqueta("EtiImporteFactura", Euros(RealDe(fac.value("TOT"))));
        }
        // The three amounts are read as stored and not added up here: the total is the pending
        // amount of the receipt.
        Etiqueta("EtiFechaVto", Fecha(EnteroDe(r.value("FVTO"))));
        Etiqueta("EtiTotalEfecto", Euros(RealDe(r.value("TORIG"))));
        Etiqueta("EtiTotalGasto", Euros(RealDe(r.value("COSDEV"))));
        Etiqueta("EtiTotal", Euros(RealDe(r.value("IMPPEN"))));
        // The telephone comes from the company parameters, even when the name beside it was taken
        // from the print model.
        LeerFila(AbrirTablaFichero(16), {"TEL"}, {"COD"}, {1}, p);
        ImprimirModeloRave(11, QStringLiteral("MemoPie1"),
                           QStringLiteral("Les rogamos se pongan en contacto con el Dpto. de Impagados de ") + nombre +
                               QString::fromUtf8(", en el Teléfono ") + TextoDe(p.value("TEL")) +
                               QString::fromUtf8(", para poder solucionar la cancelación de citada deuda, o aclarar "
                                                 "si se ha debido a un error por nuestra parte."));
        QString pie2;
        ValoresFila dev, rem;
        // Three links must hold: a number in CDEV, that receipt with its REM, and the row of file
        // 29 for it. The first that fails stops the chain, and the request for a transfer is left
        // out of the letter.
        if (cdev != 0 &&
            LeerFila(AbrirTablaFichero(28), {"REM"}, {"ANO", "SER", "FAC", "COD"}, {Ano, Serie, Factura, cdev}, dev) &&
            LeerFila(AbrirTablaFichero(29), {"CCC"}, {"COD"}, {EnteroDe(dev.value("REM"))}, rem)) {
            pie2 = QString::fromUtf8("Solicitamos de su amabilidad, que para la cancelación de esta devolución, "
                                     "realicen transferencia a nuestra cuenta");
            const QString ccc = TextoDe(rem.value("CCC"));
            if (!ccc.isEmpty()) {
                // The first four digits give the bank. If they make 0, the bank's name is skipped
                // but the account is still printed.
                const int entidad = ExtraerCCC(ccc, false).left(4).toInt();
                if (entidad != 0) {
                    QString banco;
                    NombreEntidadBancaria(entidad, banco);
                    pie2 += QStringLiteral(" en ") + banco;
                }
                pie2 += QString::fromUtf8(" Nº ") + NormalizarIBAN(ccc, true);
            }
            pie2 += QStringLiteral(" por el importe que se indica en TOTAL.");
        }
        // Sent even when empty, so the memo does not keep the model's own text.
        ImprimirModeloRave(11, QStringLiteral("MemoPie2"), pie2);
        const int n = int(nombre.size());
        // Pushes the company name to the right with blanks, and takes away 3 for each 4 characters
        // beyond 25, so that a longer name starts further left. A name of 28 still gets 60 blanks,
        // one of 29 gets 57 and one of 45 gets 45. From 105 characters on there are none left, as
        // Blancos treats a negative count as zero.
        Etiqueta("EtiNombreEmpresa", Blancos(n < 26 ? 60 : 60 - ((n - 25) / 4) * 3) + nombre);
        Etiqueta("EtiDepartamento", Blancos(60) + QStringLiteral("Departamento de Impagados"));
        Etiqueta("EtiPie1", direccion);
        Etiqueta("EtiPie2", TextoDe(e.value("REG")));
        // Closes the report begun with call 0 and must name the same one, after the last label has
        // been set.
        ImprimirModeloRave(3, QStringLiteral("CartaDevolucion"), QString());
        return true;
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir la carta"), x.Mensaje());
        return false;
    }
}

}  // namespace vkt
