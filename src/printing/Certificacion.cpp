// The certification invoice: header loading, the dispatcher and the
// line-table layouts of models 5 and 17 (model 18 is CertificacionTexto.cpp).
#include "printing/Certificacion.h"

#include "app/Aplicacion.h"
#include "data/Comprobaciones.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/CertificacionInterno.h"
#include "printing/ImpresionPedido.h"
#include "printing/ImpresionTextoComun.h"
#include "printing/ProcesosFactura.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

// ---------------------------------------------------------------------------
// Shared by the line-table layouts

namespace lineas {

// Zero becomes empty text, so the cell prints blank and PieModelo5 can skip the label by testing
// for emptiness. The comparison is with exact zero, made before formatting: a tiny residue would
// still print.
QString Importe(double x) { return x == 0 ? QString() : ImporteTexto(true, x); }
QString Numero(double x) { return x == 0 ? QString() : FormatearImporte(x); }
QString Tasa(double x) { return x == 0 ? QString() : FormatearImporte(x) + QLatin1Char('%'); }

QStringList Envolver(const QString& Texto, int Ancho) {
    QStringList l;
    // DividirTextoEnLineas returns how many lines count, and the list is cut to that number. The
    // result can be empty, which is why the row builders add a blank line of their own.
    const int n = DividirTextoEnLineas(Texto, Ancho, true, 100, l);
    return l.mid(0, n);
}

void Salida(const QString& Informe, const QString& Paginas, report::Salida Salida, const QString& Nombre, const QString& Mail,
            const QString& Asunto, const QString& Mensaje) {
    if (Salida == report::Salida::FicheroPDF) {
        // The PDF goes through the report runner with one text of three parts, pages, mail and
        // subject, separated by semicolons. With no page list the first part is "Pagina1", the
        // page that AbrirInforme records as current.
        const QString paginas = Paginas.isEmpty() ? QStringLiteral("Pagina1") : Paginas;
        ImprimirModeloRave(12, Informe, paginas + QLatin1Char(';') + Mail + QLatin1Char(';') + Asunto, true);
        return;
    }
    QString nombre, fichero, ruta;
    pedido::TCorreoDocumento correo{nombre, fichero, ruta};
    pedido::SalidaDocumento(Informe, Paginas, Salida, Nombre, correo, Mail, Asunto, Mensaje);
}

bool AbrirInforme(int Modelo, const QString& Informe) {
    // Opening comes before the two assignments, so a model that fails to open leaves the report
    // and page names of the shared state untouched. Callers must stop on false, before any label
    // is set.
    if (!pedido::AbrirModelo(Modelo, Informe)) return false;
    ProcesosFactura::Estado().InformeActual = Informe;
    ProcesosFactura::Estado().PaginaActual = Informe + QStringLiteral(".Pagina1");
    return true;
}

// Tells whether a designed model can go to this output. Refusing Ninguna is silent, since no
// output was asked for; other refusals show a notice. The dispatcher calls it before its copy
// loop, so several copies give a single notice.
bool SalidaAdmitida(int Modelo, report::Salida Salida, bool ConFichero) {
    if (report::SalidaDocumentoDisenado(Salida, ConFichero)) return true;
    if (Salida != report::Salida::Ninguna)
        ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 no admite esta salida").arg(Modelo), QString());
    return false;
}

void Proteger(const QString& Mensaje, const std::function<void()>& f) {
    // Database errors end here as a notice, other exceptions pass through. The wrapper covers one
    // copy: after a failure the dispatcher goes on to the next copy, and the half-filled state is
    // dealt with by the Reiniciar at its start.
    try {
        f();
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(Mensaje, x.Mensaje());
    }
}

void LeerEmpresaRegistro1() {
    TEstadoImpresionComun& e = ProcesosFactura::Estado();
    // Takes the firm from record 1 of file 16 whatever the print model, unlike
    // cabecera::LeerMembrete, which can switch to file 124. If the record is missing the function
    // leaves the state as it is.
    if (!LeerRegistro1(16, 1)) return;
    e.NifEmpresa = cabecera::Texto(16, "NIF");
    e.NombreEmpresa = cabecera::Texto(16, "NOM");
    e.DireccionEmpresa = cabecera::Texto(16, "DIR");
    const int postal = cabecera::Entero(16, "POS");
    const QString poblacion = cabecera::Texto(16, "POB");
    e.Pos_PobEmpresa = postal != 0 ? QString::number(postal) + QStringLiteral(" - ") + poblacion : poblacion;
    e.ProvinciaEmpresa = cabecera::Texto(16, "PRO");
    e.RegistroEmpresa = cabecera::Texto(16, "REG");
    e.TelefonoEmpresa = cabecera::Texto(16, "TEL");
}

QString IBANCuentaBanco(int Banco) {
    // Reads the bank's record, so the current record of file 7 changes. An unknown bank gives
    // empty text, which PieModelo5 takes as no IBAN to print.
    if (!LeerRegistro1(7, Banco)) return QString();
    return NormalizarIBAN(cabecera::Texto(7, "CCC"), false);
}

}  // namespace lineas

using namespace lineas;

TEstadoCertificacion& EstadoCertificacion() {
    // One instance for the whole process, shared by loader, row builders and headers. It outlives
    // each document, so Reiniciar has to replace it before the next load.
    static TEstadoCertificacion e;
    return e;
}

QString NombreCorreoCertificacion(int Obra, int Codigo) {
    // Database name, work and certification number: work 12 gives the database name followed by
    // "_12-" and the filtered number.
    return AplicacionObligatoria().BDatos + QLatin1Char('_') + QString::number(Obra) + QLatin1Char('-') +
           FiltrarCaracteres(QString::number(Codigo), 3, 8);
}

// ---------------------------------------------------------------------------
// Header loading

void CargarCabeceraCertificacion(int Obra, int Codigo) {
    // Run Reiniciar before this load. Several fields are assigned only under a condition (invoice
    // key, withholding figures, IBANs, work name), so without the reset they would keep the values
    // of the document printed before.
    ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    TEstadoCertificacion& c = EstadoCertificacion();
    if (LeerRegistro2(96, Obra, Codigo)) {
        e.CodCliente = cabecera::Entero(96, "CLI");
        e.NombreCliente = cabecera::Texto(96, "NOM");
        e.DireccionCliente = cabecera::Texto(96, "DIR");
        e.PoblacionCliente = cabecera::Texto(96, "POB");
        e.ProvinciaCliente = cabecera::Texto(96, "PRO");
        e.PostalCliente = cabecera::Entero(96, "POS");
        e.NifCliente = cabecera::Texto(96, "NIF");
        // An asterisk in NOFAC marks a certification not invoiced; any other content, blank
        // included, counts as invoiced. Anteriores applies the same test to the earlier ones, and
        // the two must agree.
        c.CertificacionFacturada = cabecera::Texto(96, "NOFAC") != QLatin1String("*");
        if (c.CertificacionFacturada) {
            e.AnoDocumento = cabecera::Entero(96, "ANO");
            e.SerieDocumento = cabecera::Texto(96, "SER");
            e.CodigoDocumento = cabecera::Entero(96, "FAC");
        }
        c.TipoRetencion = cabecera::Entero(96, "APLRET");
        c.Referencia = cabecera::Texto(96, "REF");
        e.FechaDocumento = cabecera::Entero(96, "FEC");
        e.ImpDescuento = cabecera::Real(96, "DTOCLI");
        e.PorDescuento = cabecera::Real(96, "PORDTO");
        e.BaseImponibleTotal = cabecera::Real(96, "IMPNET");
        e.Total = cabecera::Real(96, "TOT");
        // The withholding rate decides whether its figures are loaded, while APLRET, read above,
        // decides where they print: 1 puts them among the lines, 2 with the totals.
        e.SiRetencion = cabecera::Real(96, "PORRET") != 0;
        if (e.SiRetencion) {
            e.BaseRetencion = cabecera::Real(96, "BASRET");
            e.PorRetencion = cabecera::Real(96, "PORRET");
            e.CuotaRetencion = cabecera::Real(96, "CUORET");
        }
        // Every group with a base, the fourth included, so the totals add up.
        e.NumIvas = cabecera::LeerGruposIva(96, e.TablaIva);
        const int pago = cabecera::Entero(96, "PAG");
        // The customer's record supplies just the IBAN. Name, address and NIF were taken from the
        // certification itself, so a later change to the customer does not alter them on the
        // document.
        if (LeerRegistro1(10, e.CodCliente)) e.IBANCliente = NormalizarIBAN(cabecera::Texto(10, "CCC"), false);
        if (LeerRegistro1(64, Obra)) e.DesObra = cabecera::Texto(64, "NOM");
        if (LeerRegistro1(6, pago)) {
            e.FPagoDescripcion = cabecera::Texto(6, "NOM");
            e.TipoCobro = cabecera::Entero(6, "IMP");
            // The bank's IBAN is looked up for collection type 2, the one case in which PieModelo5
            // prints it; type 1 prints the customer's instead.
            if (e.TipoCobro == 2) e.IBANBanco = IBANCuentaBanco(cabecera::Entero(6, "BAN"));
        }
    }
    // Outside the condition, so the firm's details are loaded even when the certification is not
    // found.
    LeerEmpresaRegistro1();
}

namespace {

// Clears both shared states, the invoice one and the certification one. Each layout calls it
// immediately before CargarCabeceraCertificacion, which relies on finding them empty.
void Reiniciar() {
    ProcesosFactura::LimpiarDatosCabecera();
    EstadoCertificacion() = TEstadoCertificacion{};
}

const QString kSep = QString(QChar(0x00FF));
const QString kNoImpresa = QStringLiteral("No se ha podido imprimir la certificación");

QString Condiciones(int Obra, int Codigo, const char* Operador = "=") {
    // The operator applies to the code alone; the work is matched by equality. For work 12 and
    // code 3, "<" asks for OBR=12 and COD<3, the certifications before the third of that work.
    return QStringLiteral("OBR=") + QString::number(Obra) + kSep + QStringLiteral("COD") +
           QString::fromLatin1(Operador) + QString::number(Codigo);
}

void Op(int o, const QString& n, const QString& v = QString()) { ImprimirModeloRave(o, n, v); }
void Etiqueta(const QString& n, const QString& v) { Op(1, n, v); }

// The heading rows written before the first line (texts and their "="
// underlines), in the order they print.
QStringList Encabezados(int Obra, int Codigo) {
    const TEstadoCertificacion& c = EstadoCertificacion();
    QStringList r;
    // Each heading makes two rows, the text and an underline of equal length: "REF.: 45" has 8
    // characters and gets 8 equals signs. These rows count as body rows when a page is filled.
    auto con = [&](const QString& t) { r << t << QString(t.size(), QLatin1Char('=')); };
    if (!c.Referencia.isEmpty()) con(QStringLiteral("REF.: ") + c.Referencia);
    if (Obra != 0) con(QStringLiteral("OBRA: ") + ProcesosFactura::Estado().DesObra);
    if (c.CertificacionFacturada) con(QString::number(Codigo) + QStringLiteral("ª CERTIFICACIÓN"));
    return r;
}

// The description of a certification line: DES, or the extended one with
// VentasConMemo (empty when the line cannot be read again).
QString Descripcion(int Obra, int Codigo, const db::TDataSet& l) {
    if (!ParametrosActual().VentasConMemo) return l.Texto(QStringLiteral("DES"));
    // LeerCampoMemo takes no key, so the line must first become the current record of file 97. The
    // query row in l does not do that.
    if (!LeerRegistro3(97, Obra, Codigo, l.Entero(QStringLiteral("LIN")))) return QString();
    QString memo;
    LeerCampoMemo(97, QStringLiteral("DESEXT"), memo);
    return QuitarLineasFinales(memo);
}

// One earlier certification of the same work.
struct TAnterior {
    int Codigo, Fecha;
    // IMPNET with its own sign; the layouts subtract it when they write the row.
    double Neto;
    bool Facturada;
    QString Factura;  // year/series/number
};
// Collects the certifications of the work with a lower code, whatever their dates: for code 3 the
// candidates are 1 and 2. They are copied to a vector so the query can be closed before printing,
// and a query that did not open gives an empty one.
std::vector<TAnterior> Anteriores(int Obra, int Codigo) {
    std::vector<TAnterior> r;
    auto q = AbrirConsultaFichero(96, QStringLiteral("OBR,COD"), QStringLiteral("COD,FEC,IMPNET,ANO,SER,FAC,NOFAC"),
                                  Condiciones(Obra, Codigo, "<"));
    for (; q && !q->Eof(); q->Next())
        r.push_back({q->Entero(QStringLiteral("COD")), q->Entero(QStringLiteral("FEC")),
                     q->Real(QStringLiteral("IMPNET")), q->Texto(QStringLiteral("NOFAC")) != QLatin1String("*"),
                     q->Texto(QStringLiteral("ANO")) + QLatin1Char('/') + q->Texto(QStringLiteral("SER")) +
                         QLatin1Char('/') + q->Texto(QStringLiteral("FAC"))});
    CerrarConsulta(q);
    return r;
}

// ---- model 5 ----

void FilasModelo5(TFilasPagina& f, int Obra, int Codigo) {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    auto l = AbrirConsultaFichero(97, QStringLiteral("OBR,COD,LIN"), QStringLiteral("LIN,ART,DES,CAN,PREBRU,PORDTO,TOT"),
                                  Condiciones(Obra, Codigo));
    bool primera = true;
    for (; l && !l->Eof(); l->Next()) {
        // The headings are written on reaching the first line, so a certification without lines
        // has none.
        if (primera)
            for (const QString& t : Encabezados(Obra, Codigo)) f.Fila({{"TEX6", t}});
        primera = false;
        const int art = l->Entero(QStringLiteral("ART"));
        // Wraps to 40 columns, the width of the text cell in this layout.
        QStringList texto = Envolver(Descripcion(Obra, Codigo, *l), 40);
        // A line without text still prints its code and figures.
        if (texto.isEmpty()) texto << QString();
        for (int i = 0; i < texto.size(); ++i) {
            // The article code goes on the first row of the text and the figures on the last. A
            // description of three rows has its code on row 1 and quantity, price, discount and
            // total on row 3; with a single row, both conditions hold and it carries everything.
            const bool ultima = i == texto.size() - 1;
            f.Fila({{"TEX6", texto[i]},
                    {"TEX1", i == 0 && art != 0 ? QString::number(art) : QString()},
                    {"TEX2", ultima ? Numero(l->Real(QStringLiteral("CAN"))) : QString()},
                    {"TEX3", ultima ? Importe(l->Real(QStringLiteral("PREBRU"))) : QString()},
                    {"TEX4", ultima ? Tasa(l->Real(QStringLiteral("PORDTO"))) : QString()},
                    {"TEX5", ultima ? Importe(l->Real(QStringLiteral("TOT"))) : QString()}});
        }
    }
    CerrarConsulta(l);
    // Type 1 withholding is a body row with a negative amount. Type 2 is left to PieModelo5, which
    // shows it after the VAT.
    if (EstadoCertificacion().TipoRetencion == 1) {
        f.Blanca();
        f.Fila({{"TEX6", FormatearImporte(e.PorRetencion) + QStringLiteral("% DE RETENCIÓN")},
                {"TEX5", Importe(-e.CuotaRetencion)}});
    }
    const std::vector<TAnterior> anteriores = Anteriores(Obra, Codigo);
    if (!anteriores.empty()) {
        f.Blanca();
        f.Fila({{"TEX6", QStringLiteral("DESCUENTO CERTIFICACIONES EFECTUADAS:")}});
        // The caption above has 37 characters; the underline must change with it.
        f.Fila({{"TEX6", QString(37, QLatin1Char('='))}});
    }
    for (const TAnterior& a : anteriores) {
        const QString t = QString::number(a.Codigo) + QStringLiteral("ª CERTIFICACIÓN DE FECHA ") + FechaTexto(a.Fecha);
        // An earlier certification not yet invoiced takes one row with its amount. An invoiced one
        // takes two, and the amount goes on the second beside the invoice number.
        if (!a.Facturada) {
            f.Fila({{"TEX6", t}, {"TEX5", Importe(-a.Neto)}});
            continue;
        }
        f.Fila({{"TEX6", t}});
        f.Fila({{"TEX6", QStringLiteral("   N/FRA.: ") + a.Factura}, {"TEX5", Importe(-a.Neto)}});
    }
}

QString PostalPoblacion(int Postal, const QString& Poblacion, const QString& Separador) {
    // A postal code of 0 means none: the town then stands alone, without the separator.
    return Postal != 0 ? NumeroConCeros(Postal, 5) + Separador + Poblacion : Poblacion;
}

// Customer block and document number, shared by models 5 and 17.
void ClienteYNumero(int Codigo, bool SoloFactura) {
    // Reads the loaded state, so it must follow CargarCabeceraCertificacion. Without an invoice,
    // the number shown is the certification code passed in.
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    Etiqueta(QStringLiteral("EtiTxtCliente"), QStringLiteral("CLIENTE:"));
    Etiqueta(QStringLiteral("EtiCodigoCliente"), QString::number(e.CodCliente));
    Etiqueta(QStringLiteral("EtiCliente1"), e.NombreCliente);
    Etiqueta(QStringLiteral("EtiCliente2"), e.DireccionCliente);
    Etiqueta(QStringLiteral("EtiCliente3"), PostalPoblacion(e.PostalCliente, e.PoblacionCliente, QStringLiteral(" ")));
    Etiqueta(QStringLiteral("EtiCliente4"), e.ProvinciaCliente);
    if (!e.NifCliente.isEmpty()) Etiqueta(QStringLiteral("EtiNif"), e.NifCliente);
    if (EstadoCertificacion().CertificacionFacturada) {
        Etiqueta(QStringLiteral("EtiTxtDocumento"), QStringLiteral("Nº FACTURA:"));
        // Model 5 prints series and number, such as A/123; model 17 passes true and prints 123.
        Etiqueta(QStringLiteral("EtiNumero"), SoloFactura ? QString::number(e.CodigoDocumento)
                                                         : e.SerieDocumento + QLatin1Char('/') +
                                                               QString::number(e.CodigoDocumento));
    } else {
        Etiqueta(QStringLiteral("EtiTxtDocumento"), QStringLiteral("Nº CERTIFIC.:"));
        Etiqueta(QStringLiteral("EtiNumero"), QString::number(Codigo));
    }
    Etiqueta(QStringLiteral("EtiFecha"), FechaTexto(e.FechaDocumento));
}

void CabeceraModelo5(int Codigo) {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    // The same test that picks the report in ImprimirCertificacionModelo5: this step belongs to
    // "ModeloEstandar" and is left out for "FacturaEstandarRet".
    if (EstadoCertificacion().TipoRetencion != 2) Op(8, QStringLiteral("RayaFirma"), QStringLiteral("0"));
    Op(21, QStringLiteral("MemoSujetoPasivo"));
    Op(21, QStringLiteral("MemoRetSujetoPasivo"));
    if (ParametrosActual().ImprimirCabecera) {
        // The position in the array gives the label number: the name goes to EtiEmpresa1 and the
        // NIF to EtiEmpresa6. Reordering the values moves them on the paper.
        const QString v[] = {e.NombreEmpresa,    e.DireccionEmpresa, e.Pos_PobEmpresa,
                             e.ProvinciaEmpresa, e.TelefonoEmpresa,  e.NifEmpresa};
        for (int i = 0; i < 6; ++i) Etiqueta(QStringLiteral("EtiEmpresa%1").arg(i + 1), v[i]);
        Etiqueta(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
        const TAplicacion& app = AplicacionObligatoria();
        Op(2, QStringLiteral("Logo"), app.RutaDatos + QLatin1Char('\\') + app.BDatos + QStringLiteral("_LOGO_1.JPG"));
    } else {
        // "jpg" alone stands for no picture, as in ImagenModelo17. The label is set in both
        // branches.
        Op(2, QStringLiteral("Logo"), QStringLiteral("jpg"));
    }
    Op(21, QStringLiteral("MemoCliente"));
    ClienteYNumero(Codigo, false);
    Etiqueta(QStringLiteral("EtiTxtPrecio"), QStringLiteral("Precio"));
    Etiqueta(QStringLiteral("EtiTxtDto"), QStringLiteral("%Dto."));
    Etiqueta(QStringLiteral("EtiTxtTotal"), QStringLiteral("Total"));
}

void PieModelo5() {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    // True when the report is "FacturaEstandarRet". Its withholding labels are set under this
    // flag, and the last step uses it to choose the band.
    const bool despues = EstadoCertificacion().TipoRetencion == 2;
    Etiqueta(QStringLiteral("EtiTxtSuma"), QStringLiteral("SUMA"));
    Etiqueta(QStringLiteral("EtiTxtDescuentos"), QStringLiteral("DESCUENTOS"));
    if (despues) {
        Etiqueta(QStringLiteral("EtiTxtBaseImponible"), QStringLiteral("B. IMPONIBLE"));
        Etiqueta(QStringLiteral("EtiTxtRetencion"), QStringLiteral("RETENCIÓN"));
    } else {
        Etiqueta(QStringLiteral("EtiTxtBaseImponible"), QStringLiteral("BASE IMPONIBLE"));
    }
    Etiqueta(QStringLiteral("EtiTxtIva"), QStringLiteral("I.V.A."));
    Etiqueta(QStringLiteral("EtiTxtRecargo"), QStringLiteral("RECARGO"));
    Etiqueta(QStringLiteral("EtiTxtImporte"), QStringLiteral("IMPORTE"));
    Etiqueta(QStringLiteral("EtiTxtFormaPago"), QStringLiteral("Forma de Pago :"));
    // Importe and Tasa return empty text for zero, so a zero figure sets no label at all.
    auto siHay = [](const QString& n, const QString& v) {
        if (!v.isEmpty()) Etiqueta(n, v);
    };
    siHay(QStringLiteral("EtiSuma"), Importe(e.BaseImponibleTotal));
    if (e.ImpDescuento != 0) {
        Etiqueta(QStringLiteral("EtiPorcDto"), FormatearImporte(e.PorDescuento) + QLatin1Char('%'));
        Etiqueta(QStringLiteral("EtiDescuento"), Importe(e.ImpDescuento));
    }
    // Copies one VAT group to the labels ending in a given number; slot and label number are
    // separate because a lone group is moved.
    auto grupo = [&](int slot, int etiqueta) {
        const RDesgloseIVA& g = e.TablaIva[size_t(slot)];
        const QString n = QString::number(etiqueta);
        siHay(QStringLiteral("EtiBase") + n, Importe(g.Base));
        siHay(QStringLiteral("EtiPorcIva") + n, Tasa(g.PorIva));
        siHay(QStringLiteral("EtiCuotaIva") + n, Importe(g.CuoIva));
        siHay(QStringLiteral("EtiPorcRecargo") + n, Tasa(g.PorRec));
        siHay(QStringLiteral("EtiCuotaRecargo") + n, Importe(g.CuoRec));
    };
    // A single group prints in the second row of labels, while two or more use the row of their
    // own slot. With no groups, slot 1 is empty after the load and siHay sets nothing.
    if (e.NumIvas <= 1)
        grupo(1, 2);
    else
        for (int j = 1; j <= std::min(e.NumIvas, MaxFilasIVA); ++j) grupo(j, j);
    siHay(QStringLiteral("EtiImporte"), Importe(e.Total));
    if (!e.FPagoDescripcion.isEmpty()) {
        QString t = e.FPagoDescripcion;
        // The IBAN follows the collection type: 1 shows the customer's account, 2 the firm's bank.
        // Other types print the payment name alone.
        if (e.TipoCobro == 1 && !e.IBANCliente.isEmpty()) t += QStringLiteral(" - IBAN: ") + e.IBANCliente;
        if (e.TipoCobro == 2 && !e.IBANBanco.isEmpty()) t += QStringLiteral(" - IBAN: ") + e.IBANBanco;
        Etiqueta(QStringLiteral("EtiFormaPago"), t);
    }
    if (despues) {
        siHay(QStringLiteral("EtiBaseRetencion"), Importe(e.BaseRetencion));
        siHay(QStringLiteral("EtiPorcRet"), Tasa(e.PorRetencion));
        siHay(QStringLiteral("EtiRetencion"), Importe(e.CuotaRetencion));
    }
    // "ModeloEstandar" keeps these labels in "BandaPie"; "FacturaEstandarRet"
    // carries them, with the withholding, in "BandaPieRetencion".
    Op(23, despues ? QStringLiteral("BandaPie") : QStringLiteral("BandaPieRetencion"));
}

// ---- model 17 ----

// Right-aligned in 10 characters by leading blanks.
QString Diez(const QString& t) { return t.isEmpty() ? t : t.rightJustified(10, QLatin1Char(' ')); }

// The totals rows of model 17 and 18: their count and whether each kind
// prints.
bool ConRetencionDespues() {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    // Type 2 is not enough: rate and amount must both be non-zero. The row count and the list of
    // totals both ask this function, so that they agree about the row.
    return EstadoCertificacion().TipoRetencion == 2 && e.PorRetencion != 0 && e.CuotaRetencion != 0;
}

QString TituloTotal(bool Texto) {
    // FilasModelo17 and TModelo18::Totales recognise the total row by comparing its caption with
    // this text, so the caption has to come from here. A literal typed elsewhere could lose the
    // rule drawn above the total.
    return Texto ? QStringLiteral("TOTAL FACTURA ") : QStringLiteral("TOTAL CERTIFICACION");
}

int FilasTotalesCertificacion() {
    // Counts the rows before they are written, because the padding above them depends on the
    // number. One group with surcharge and a total gives 6: opening rule, base, VAT, surcharge,
    // second rule and total. A change in TotalesCertificacion must be matched here.
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    int f = 0;
    bool base = false;
    for (int k = 1; k <= MaxFilasIVA; ++k) {
        const RDesgloseIVA& g = e.TablaIva[size_t(k)];
        if (g.Base != 0) f += 2, base = true;
        if (g.Base != 0 && g.PorRec != 0) f += 1;
    }
    // The opening rule counts once, however many groups have a base.
    if (base) f += 1;
    if (ConRetencionDespues()) f += 1;
    // Two rows, the total and the rule above it.
    if (e.Total != 0) f += 2;
    return f;
}

// The totals rows (caption, amount) of models 17 and 18: per VAT group its
// base, VAT and surcharge, the withholding after the base and the total;
// Texto gives the captions of the plain-text form.
std::vector<std::pair<QString, double>> TotalesCertificacion(bool Texto) {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    const QString tanto = Texto ? QStringLiteral(" % ") : QStringLiteral("%");
    std::vector<std::pair<QString, double>> r;
    for (int k = 1; k <= MaxFilasIVA; ++k) {
        const RDesgloseIVA& g = e.TablaIva[size_t(k)];
        // Groups without a base are skipped, the same condition that FilasTotalesCertificacion
        // counts by.
        if (g.Base == 0) continue;
        r.push_back({Texto ? QStringLiteral("BASE IMPONIBLE ") : QStringLiteral("BASE IMPONIBLE"), g.Base});
        r.push_back({QStringLiteral("IVA ") + FormatearImporte(g.PorIva) + tanto, g.CuoIva});
        if (g.PorRec != 0) r.push_back({QStringLiteral("RECARGO ") + FormatearImporte(g.PorRec) + tanto, g.CuoRec});
    }
    if (ConRetencionDespues())
        r.push_back({FormatearImporte(e.PorRetencion) + QStringLiteral("% DE RETENCIÓN"), -e.CuotaRetencion});
    if (e.Total != 0) r.push_back({TituloTotal(Texto), e.Total});
    return r;
}

void FilasModelo17(pedido::TFilasPedido& f, int Obra, int Codigo, int F) {
    // F is the number of rows the totals will need, computed by the caller with the payment row
    // included where it has its own. The function writes lines, withholding and earlier
    // certifications first, then pads, then adds the totals to the same table.
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    auto l = AbrirConsultaFichero(97, QStringLiteral("OBR,COD,LIN"),
                                  QStringLiteral("LIN,ART,DES,CAN,CANANT,PRE,PORDTO,TOT"), Condiciones(Obra, Codigo));
    bool primera = true;
    for (; l && !l->Eof(); l->Next()) {
        if (primera)
            for (const QString& t : Encabezados(Obra, Codigo)) f.Fila({{"TEX9", t}});
        primera = false;
        const QString can = Diez(Numero(l->Real(QStringLiteral("CAN")))),
                      pre = Diez(Importe(l->Real(QStringLiteral("PRE")))),
                      tot = Diez(Importe(l->Real(QStringLiteral("TOT"))));
        // Without extended descriptions a line is a single row with DES unwrapped, so the
        // splitting below is skipped.
        if (!ParametrosActual().VentasConMemo) {
            f.Fila({{"TEX9", l->Texto(QStringLiteral("DES"))}, {"TEX3", can}, {"TEX2", pre}, {"TEX1", tot}});
            continue;
        }
        QStringList texto;
        const int n = LineasDescripcion(97, Obra, QString(), Codigo, l->Entero(QStringLiteral("LIN")), 48, true, 100,
                                        texto);
        texto = texto.mid(0, n);
        // A line without text (or that cannot be read) keeps its figures.
        if (texto.isEmpty()) texto << QString();
        for (int i = 0; i < texto.size(); ++i) {
            // Quantity stays beside the first row of the text, price and amount go beside the
            // last. In model 5 the quantity goes on the last row too.
            const bool ultima = i == texto.size() - 1;
            f.Fila({{"TEX9", texto[i]},
                    {"TEX3", i == 0 ? can : QString()},
                    {"TEX2", ultima ? pre : QString()},
                    {"TEX1", ultima ? tot : QString()}});
        }
    }
    CerrarConsulta(l);
    // Here the amount must be non-zero as well: the text is built with a leading minus instead of
    // through Importe, and would show a zero.
    if (EstadoCertificacion().TipoRetencion == 1 && e.CuotaRetencion != 0) {
        f.Blanca();
        f.Fila({{"TEX9", FormatearImporte(e.PorRetencion) + QStringLiteral("% DE RETENCIÓN")},
                {"TEX1", Diez(QStringLiteral("-") + ImporteTexto(true, e.CuotaRetencion))}});
    }
    const std::vector<TAnterior> anteriores = Anteriores(Obra, Codigo);
    if (!anteriores.empty()) {
        f.Blanca();
        f.Fila({{"TEX9", QStringLiteral("DESCUENTO CERTIFICACIONES EFECTUADAS:")}});
        f.Fila({{"TEX9", QString(37, QLatin1Char('='))}});
    }
    for (const TAnterior& a : anteriores) {
        QString t = QString::number(a.Codigo) + QStringLiteral("ª CERTIF. ") + FechaTexto(a.Fecha);
        // Unlike model 5, the invoice number shares the row, so each earlier certification takes
        // exactly one.
        if (a.Facturada) t += QStringLiteral(" - N/FRA: ") + a.Factura;
        f.Fila({{"TEX9", t}, {"TEX1", Diez(QStringLiteral("-") + ImporteTexto(true, a.Neto))}});
    }
    // The totals end at the foot of a 38-row page.
    const int L = f.Filas();
    // The blank rows go between body and totals. With 30 rows written and F = 6, P is 2 and the
    // totals fill rows 33 to 38; with 50 rows, 12 are on the second page and P is 20. If body and
    // totals already end on a page boundary, nothing is added.
    if ((L + F) % 38 != 0) {
        const int P = 38 - (L % 38) - F;
        for (int i = 0; i < P; ++i) f.Blanca();
    }
    if (F > 2) f.Fila({{"TEX1", QString(16, QLatin1Char('='))}});
    const QString pago = e.FPagoDescripcion.isEmpty() ? QString() : QStringLiteral("F.PAGO: ") + e.FPagoDescripcion;
    // A payment name of up to 20 characters shares the total's row; a longer one, or a document
    // without a total row, needs a row of its own. ImprimirCertificacionModelo17 repeats the limit
    // of 20 when it reserves rows, so change both together.
    const bool pagoAparte = e.FPagoDescripcion.size() > 20 || e.Total == 0;
    for (const auto& [titulo, importe] : TotalesCertificacion(false)) {
        const bool total = titulo == TituloTotal(false);
        if (total) f.Fila({{"TEX1", QString(16, QLatin1Char('='))}});
        // The minus is added to the formatted positive amount before the padding to 10, so it
        // counts within the width.
        const QString imp = importe < 0 ? Diez(QStringLiteral("-") + ImporteTexto(true, -importe))
                                        : Diez(ImporteTexto(true, importe));
        f.Fila({{"TEX6", titulo}, {"TEX1", imp}, {"TEX8", total && !pagoAparte ? pago : QString()}});
    }
    if (!pago.isEmpty() && pagoAparte) f.Fila({{"TEX8", pago}});
}

// A fixed picture of the firm's model 17, a plain file name of the program's
// logos folder; empty (no picture) for any other name.
QString ImagenModelo17(const QString& Clave) {
    const QString n = pedido::Ajuste(Clave);
    // Names with a separator, a colon or two dots are turned away, since the name is appended to
    // the folder path below. A setting of "a/b.jpg" therefore prints no picture.
    if (n.isEmpty() || n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) ||
        n.contains(QLatin1Char(':')) || n.contains(QStringLiteral("..")))
        return QStringLiteral("jpg");
    return AplicacionObligatoria().DiscoPrograma + QStringLiteral("\\VKT\\VKTGES\\LOGOS\\") + n;
}

void CabeceraModelo17(int Codigo, report::Salida SalidaDoc) {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    // This parameter governs the firm's texts only. The pictures below depend on the output
    // instead, so a document not sent to the printer can have them even with the texts off.
    if (ParametrosActual().ImprimirCabecera) {
        Etiqueta(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
        Etiqueta(QStringLiteral("EtiDatosEmpresa1"), pedido::Ajuste(QStringLiteral("CERTIFICACION17_EMPRESA1")));
        Etiqueta(QStringLiteral("EtiDatosEmpresa2"), pedido::Ajuste(QStringLiteral("CERTIFICACION17_EMPRESA2")));
    }
    // On paper the stationery carries both pictures.
    const bool papel = SalidaDoc == report::Salida::Impresora;
    Op(2, QStringLiteral("LogoCabecera"),
       papel ? QStringLiteral("jpg") : ImagenModelo17(QStringLiteral("CERTIFICACION17_CABECERA")));
    Op(2, QStringLiteral("LogoMarcaAgua"),
       papel ? QStringLiteral("jpg") : ImagenModelo17(QStringLiteral("CERTIFICACION17_MARCAAGUA")));
    ClienteYNumero(Codigo, true);
    Etiqueta(QStringLiteral("EtiTxtPrecio1"), QStringLiteral("PRECIO"));
    Etiqueta(QStringLiteral("EtiTxtPrecio2"), QStringLiteral("UNIDAD"));
    Etiqueta(QStringLiteral("EtiTxtTotal"), QStringLiteral("IMPORTE"));
}


// ---- model 18 ----

constexpr int kCuerpo18 = 38;  // body lines of the form

// At most 35 characters reach the form, so a long name or address starting at column 40 does not
// go past column 74.
QString Ajustado(const QString& t) { return RellenarDerecha(t.left(35), 35); }

// Writes the text form from top to bottom; nothing already written can be changed, so page breaks
// are decided before each line. Cabecera comes first, then the Cuerpo calls, and Totales ends the
// form. LineaPagina counts the body lines used on the current form, which both Cuerpo and Totales
// test against kCuerpo18.
class TModelo18 {
public:
    explicit TModelo18(int Codigo) : codigo_(Codigo) {}
    void Cabecera() {
        using namespace texto;
        const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
        // The heading takes 28 lines: 12 blank, 5 with customer, date and number, 4 blank, the
        // customer code, 1 blank, the sheet number and 4 blank. Adding a line here moves the body
        // down the form.
        Blancas(12);
        Col(40, Ajustado(e.NombreCliente));
        Linea();
        Col(17, Fecha(e.FechaDocumento));
        Col(40, Ajustado(e.DireccionCliente));
        Linea();
        Col(40, Ajustado(texto::PostalPoblacion(e.PostalCliente, e.PoblacionCliente)));
        Linea();
        Col(40, Ajustado(e.ProvinciaCliente));
        Linea();
        Col(16, EstadoCertificacion().CertificacionFacturada ? QString::number(e.CodigoDocumento)
                                                             : QStringLiteral("Nº Cert: ") + QString::number(codigo_));
        Linea();
        Blancas(4);
        Col(5, QStringLiteral("Cód.Cliente: ") + FormatearImporte(e.CodCliente));
        Col(52, e.NifCliente);
        Linea();
        Blancas(1);
        Col(5, QStringLiteral("Hoja Nº : ") + QString::number(pagina_));
        Linea();
        Blancas(4);
        // The body of the new form starts empty; without this reset Cuerpo would break the page
        // again at once.
        LineaPagina = 0;
    }
    // A body line: on a full form the page breaks first, so nothing prints
    // past the form and no page is left without a line.
    void Cuerpo(const QString& Texto, const QString& Importe = QString()) {
        if (LineaPagina >= kCuerpo18) Salto();
        texto::Col(4, Texto);
        texto::Der(65, Importe, 10);
        texto::Linea();
        ++LineaPagina;
    }
    void Salto() {
        // Expects the body to be full: Cuerpo calls it at 38 lines and Totales pads up to 38
        // first. From a shorter body the next heading would land too high.
        texto::Blancas(2);
        // Raised before the heading is written, because Cabecera prints the sheet number.
        ++pagina_;
        Cabecera();
    }
    // The totals end on the last line of the form; when they no longer fit
    // they go to the foot of the next page.
    void Totales(int F) {
        if (LineaPagina + F > kCuerpo18) {
            texto::Blancas(kCuerpo18 - LineaPagina);
            Salto();
        }
        texto::Blancas(kCuerpo18 - LineaPagina - F);
        auto regla = [] {
            texto::Col(63, QString(13, QLatin1Char('=')));
            texto::Linea();
        };
        if (F > 2) regla();
        for (const auto& [titulo, importe] : TotalesCertificacion(true)) {
            if (titulo == TituloTotal(true)) regla();
            // Dots fill the caption to 19 characters: "BASE IMPONIBLE " has 15 and gets 4. Longer
            // captions print whole.
            texto::Col(43, titulo.size() < 19 ? titulo + QString(19 - titulo.size(), QLatin1Char('.')) : titulo);
            texto::Der(65, importe < 0 ? QStringLiteral("-") + ImporteTexto(true, -importe) : ImporteTexto(true, importe),
                       10);
            texto::Linea();
        }
        texto::Blancas(4);
    }
    // From 0 to kCuerpo18; Cabecera sets it to 0 and Cuerpo adds one per line.
    int LineaPagina = 0;

private:
    int codigo_;
    int pagina_ = 1;
};

}  // namespace

void ImprimirCertificacionModelo18(int Obra, int Codigo) {
    // Everything, loading included, runs inside the text job. The state must be loaded before the
    // heading, which prints customer and number from it.
    texto::EjecutarTrabajo([&] {
        Reiniciar();
        CargarCabeceraCertificacion(Obra, Codigo);
        const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
        TModelo18 m(Codigo);
        m.Cabecera();
        auto l = AbrirConsultaFichero(97, QStringLiteral("OBR,COD,LIN"), QStringLiteral("LIN,ART,DES,CAN,PRE,PORDTO,TOT"),
                                      Condiciones(Obra, Codigo));
        bool primera = true;
        for (; l && !l->Eof(); l->Next()) {
            // As in the other layouts, the headings depend on there being at least one line; here
            // they go through Cuerpo, so they can break the page too.
            if (primera)
                for (const QString& t : Encabezados(Obra, Codigo)) m.Cuerpo(t);
            primera = false;
            QStringList texto;
            if (ParametrosActual().VentasConMemo) {
                const int n = LineasDescripcion(97, Obra, QString(), Codigo, l->Entero(QStringLiteral("LIN")), 58, true,
                                                100, texto);
                texto = texto.mid(0, n);
            } else {
                // The plain description is wrapped to 58 columns as well. Trailing blank pieces
                // are dropped so they do not use up body lines, and a single blank piece empties
                // the list, leaving the case without text to one test below.
                DividirTextoLineas(l->Texto(QStringLiteral("DES")), 58, 2, texto);
                while (texto.size() > 1 && texto.last().trimmed().isEmpty()) texto.removeLast();
                if (texto.size() == 1 && texto.first().trimmed().isEmpty()) texto.clear();
            }
            // A line without text still prints its amount.
            if (texto.isEmpty()) texto << QString();
            // The amount goes beside the first row of the text, whereas models 5 and 17 put it
            // beside the last.
            for (int i = 0; i < texto.size(); ++i)
                m.Cuerpo(texto[i], i == 0 ? Importe(l->Real(QStringLiteral("TOT"))) : QString());
        }
        CerrarConsulta(l);
        if (EstadoCertificacion().TipoRetencion == 1) {
            m.Cuerpo(QString());
            m.Cuerpo(FormatearImporte(e.PorRetencion) + QStringLiteral("% DE RETENCIÓN"),
                     QStringLiteral("-") + ImporteTexto(true, e.CuotaRetencion));
        }
        const std::vector<TAnterior> anteriores = Anteriores(Obra, Codigo);
        if (!anteriores.empty()) {
            m.Cuerpo(QString());
            m.Cuerpo(QStringLiteral("DESCUENTO CERTIFICACIONES EFECTUADAS:"));
            m.Cuerpo(QString(37, QLatin1Char('=')));
        }
        for (const TAnterior& a : anteriores) {
            QString t = QString::number(a.Codigo) + QStringLiteral("ª CERTIFICACIÓN FECHA ") + FechaTexto(a.Fecha);
            if (a.Facturada) t += QStringLiteral(" - N/FRA.: ") + a.Factura;
            // Date, invoice and amount share one body line, with the minus written by hand before
            // the net amount.
            m.Cuerpo(t, QStringLiteral("-") + ImporteTexto(true, a.Neto));
        }
        // Comes last because it pads by the body lines used so far; a later Cuerpo would print
        // below the totals.
        m.Totales(FilasTotalesCertificacion());
    });
}


// ---------------------------------------------------------------------------
// The layouts and the dispatcher

void ImprimirCertificacionModelo5(int Obra, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                  const QString& Mensaje) {
    Proteger(kNoImpresa, [&] {
        Reiniciar();
        CargarCabeceraCertificacion(Obra, Codigo);
        // Withholding of type 2 has its own report, with a different footer band. CabeceraModelo5
        // and PieModelo5 test the same type, so the three must stay in step.
        const QString informe = EstadoCertificacion().TipoRetencion == 2 ? QStringLiteral("FacturaEstandarRet")
                                                                          : QStringLiteral("ModeloEstandar");
        if (!AbrirInforme(5, informe)) return;
        constexpr int kFilas = 27, kSalto = 9;
        pedido::TFilasPedido tabla;
        // The two page measures go to the row builder here and to the job below; different values
        // would paginate the table one way and print it another.
        TFilasPagina filas(tabla, kFilas, kSalto);
        FilasModelo5(filas, Obra, Codigo);
        filas.Completar();
        pedido::EjecutarTrabajoDocumento(
            5, informe, tabla, kFilas, kSalto, {QStringLiteral("BandaPie"), QStringLiteral("BandaPieRetencion")},
            [&](int, int) { CabeceraModelo5(Codigo); }, [&] { PieModelo5(); },
            [&](const QString& Paginas) {
                // Needs the qualified name: inside this function Salida is the parameter and hides
                // lineas::Salida.
                lineas::Salida(informe, Paginas, Salida, NombreCorreoCertificacion(Obra, Codigo), Mail, Asunto,
                               Mensaje);
            });
    });
}

void ImprimirCertificacionModelo17(int Obra, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto,
                                   const QString& Mensaje) {
    Proteger(kNoImpresa, [&] {
        Reiniciar();
        CargarCabeceraCertificacion(Obra, Codigo);
        const QString informe = QStringLiteral("Modelo17");
        if (!AbrirInforme(17, informe)) return;
        const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
        // Rows to reserve at the foot. One group without surcharge and a total need 5; a payment
        // name of 30 characters makes it 6, while a short one shares the total's row and leaves 5.
        // With no totals at all, a short payment name still needs its single row.
        int F = FilasTotalesCertificacion();
        if (e.FPagoDescripcion.size() > 20)
            F += 1;
        else if (!e.FPagoDescripcion.isEmpty() && F == 0)
            F = 1;
        pedido::TFilasPedido tabla;
        FilasModelo17(tabla, Obra, Codigo, F);
        // The 38 rows per page are the figure FilasModelo17 pads to. No bands are named and the
        // footer step is empty, because this layout writes its totals as rows of the table.
        pedido::EjecutarTrabajoDocumento(
            17, informe, tabla, 38, 0, {}, [&](int, int) { CabeceraModelo17(Codigo, Salida); }, [] {},
            [&](const QString& Paginas) {
                lineas::Salida(informe, Paginas, Salida, NombreCorreoCertificacion(Obra, Codigo), Mail, Asunto,
                               Mensaje);
            });
    });
}

void ImprimirFacturaCertificacion(int Obra, int Codigo, int Modelo, int Copias, report::Salida Salida, const QString& Mail,
                                  const QString& Asunto, const QString& Mensaje) {
    // Fewer than one copy does nothing, before any notice about the output can appear.
    if (Copias < 1) return;
    if ((Modelo == 5 || Modelo == 17) && !SalidaAdmitida(Modelo, Salida, true)) return;
    switch (Modelo) {
    case 5:
        // Each copy is a complete run that clears the state, reads the data and builds the rows
        // again.
        for (int i = 0; i < Copias; ++i) ImprimirCertificacionModelo5(Obra, Codigo, Salida, Mail, Asunto, Mensaje);
        break;
    case 17:
        for (int i = 0; i < Copias; ++i) ImprimirCertificacionModelo17(Obra, Codigo, Salida, Mail, Asunto, Mensaje);
        break;
    case 18:
        // Told once, however many copies: the form printer is its only output.
        if (Salida != report::Salida::Impresora)
            ui::Avisos().Aviso(QStringLiteral("El modelo de impreso 18 sólo se imprime en la impresora"), QString());
        // The notice above does not stop the printing: the copies follow it whatever output was
        // requested.
        for (int i = 0; i < Copias; ++i) ImprimirCertificacionModelo18(Obra, Codigo);
        break;
    // Other model numbers print nothing and show no notice.
    default: break;
    }
}

}  // namespace vkt
