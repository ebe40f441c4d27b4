/*
 * Posts purchase invoices and supplier payments from a chosen date range into accounting, and
 * takes back the entries of those marked as deleted. A run starts at the toolbar, goes through
 * Ejecutar, and makes one pass per ticked document kind over the series in TSeries. Each pass
 * selects pending rows, sends live ones to a posting method and deleted ones to
 * QuitarAsientoBorrado. The posted document is remembered in the source row's PERCON, SERCON and
 * DOCCON, which is how a later run knows there is an entry to replace. Entry and link are written
 * in one unit of work spanning both connections, and outcomes go to a results list.
 */
#include "accounting/TF89.h"

#include <QTimer>

#include "accounting/Asientos.h"
#include "accounting/BloqueoPeriodo.h"
#include "accounting/ContabilizarFactura.h"
#include "accounting/CuentasContables.h"
#include "accounting/CuentasIVA.h"
#include "accounting/LecturaContable.h"
#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Importes.h"
#include "data/TablasMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

using namespace contab;

namespace {
const char* const kEspecificacion = "I_LIN*,I_TIPDOC,I_TIPOPE,S25_DOC,I_FEC,S25_ASI,S200_TXT";
// The mark used both by ticked check boxes and by flag columns such as BOR and DOB. Comparisons
// are exact, so the selections and the form depend on this one character.
const QString kAst = QStringLiteral("*");
// A purchase invoice posts at most this many expense lines.
constexpr int kMaxGastos = 100;

// Joins the key parts with dots for progress messages and the results list: year 2024, series A,
// number 15 gives "2024.A.15".
QString Etiqueta(std::initializer_list<QVariant> partes) {
    QStringList r;
    for (const QVariant& p : partes) r << p.toString();
    return r.join(QLatin1Char('.'));
}

// The name of the supplier of a document row (its PRO).
QString NombreProveedor(const Fila& Documento) {
    return LeerUna(11, QStringLiteral("NOM"), QStringLiteral("COD = ?"), {Documento.E("PRO")}).T("NOM");
}

// The supplier's sub-account: its own, or 400 and the code, completed to the
// digits by the rule the transfer and the customers follow, so that one
// supplier's entries land on the sub-account the transfer made ("4000000007"
// at 8 digits is 40000007). Empty, with the reason, when it does not fit the
// digits.
QString CuentaProveedor(const Fila& Proveedor, int Codigo, int Digitos, QString& Motivo) {
    const QString cta = Proveedor.T("CTA");
    // The code is appended without padding, so supplier 7 gives "4007" and supplier 1234 gives
    // "4001234"; fitting the digits is left to CompletarCuenta below.
    const QString cuenta = SinCuenta(cta) ? QStringLiteral("400") + QString::number(Codigo) : cta;
    // The length is checked before completing. Motivo is written only on this path, so callers
    // test for an empty return before using it.
    if (CuentaExcedeDigitos(cuenta, Digitos)) {
        Motivo = TextoCuentaExcedeDigitos(cuenta);
        return QString();
    }
    return CompletarCuenta(cuenta, Digitos);
}
}  // namespace

// Rewrites a code of the results list as text, in place. Tag 1 is the document kind and Tag 2 the
// operation, with the same numbers the posting methods pass to AnotarResultado: kind 3 with
// operation 4 reads PAGOS, INCIDENCIAS. A new code has to be added in both places.
void ListaLineaResultadosRecibidas(int Tag, QString& Valor) {
    static const char* const operaciones[] = {"BORRADO", "MODIFICADO", "NUEVO", "INCIDENCIAS"};
    bool ok = false;
    const int n = Valor.trimmed().toInt(&ok);
    // Text that is not a whole number stays as it is, and so does a number outside the known
    // codes.
    if (!ok) return;
    if (Tag == 1 && n == 1) Valor = QStringLiteral("FACTURAS");
    else if (Tag == 1 && n == 3) Valor = QStringLiteral("PAGOS");
    else if (Tag == 2 && n >= 1 && n <= 4) Valor = QString::fromLatin1(operaciones[n - 1]);
}

// Describes the form's controls. The table is built on the first call and lives until the program
// ends, so the returned reference stays valid. The constructor looks controls up by these names,
// so a renamed entry must be renamed there too.
const std::vector<CampoFormulario>& TF89::Campos() {
    using C = CampoFormulario;
    const ConsultaCampo periodos{8020, "NOM", "COD,NOM"};
    static const std::vector<C> t{
        C{"Periodo", "", 0, -1, TeEdit, Texto, 5, "Periodo contable", 0, false, periodos}.EnPunto(10, 44, 60, 100).Con(
            McMayusculas),
        C{"FacturasRecibidas", "", 0, -2, TeCheck, Texto, 1, "Facturas"}.EnPunto(10, 20, 20, 95),
        C{"FecIniFacturas", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Inicial facturas"}.EnPunto(130, 20, 80, 0),
        C{"Label1", "", 0, -2, TeEtiqueta, Texto, 0, "A"}.EnPunto(240, 22, 15),
        C{"FecFinFacturas", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Final facturas"}.EnPunto(260, 20, 80, 0),
        C{"Pagos", "", 0, -2, TeCheck, Texto, 1, "Pagos"}.EnPunto(10, 45, 20, 95),
        C{"FecIniPagos", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Inicial Pagos"}.EnPunto(130, 45, 80, 0),
        C{"Label2", "", 0, -2, TeEtiqueta, Texto, 0, "A"}.EnPunto(240, 47, 15),
        C{"FecFinPagos", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Final Pagos"}.EnPunto(260, 45, 80, 0),
    };
    return t;
}

// Passed to the base form by the constructor. The texts are matched to the members of Textos by
// position, so their order is significant.
static const TFormularioContabilizacion::Textos kTextos89{
    "Se han cambiado los datos de paramentros",
    "Debera antes Cerrar y volver a abrir la aplicación",
    "Deberá indicar en parametros de contabilidad el Nº de digitos",
    "El perido no tiene indicado fecha de inicio y fin",
    "Revise esta dato en contabilidad",
    "La fecha indicada no se encuentra dentro en el perido seleccionado",
    "El periodo contable indicado está cerrado"};

// The window is built from Campos() before the controls are fetched by name; the pointers kept
// here are what the remaining methods read.
TF89::TF89(QWidget* Propietario) : TFormularioContabilizacion(kTextos89, Propietario) {
    setObjectName(QStringLiteral("F89"));
    setWindowTitle(QString::fromUtf8("Contabilización de Facturas Recibidas"));
    ConstruirVentana(Campos(), 198, 80);
    FacturasRecibidas = Controles["FacturasRecibidas"];
    Pagos = Controles["Pagos"];
    FecIniFacturas = Controles["FecIniFacturas"];
    FecFinFacturas = Controles["FecFinFacturas"];
    FecIniPagos = Controles["FecIniPagos"];
    FecFinPagos = Controles["FecFinPagos"];
    for (const char* l : {"Label1", "Label2"}) Controles.Etiqueta(l)->setFont(FecIniFacturas->font());
    EnlazarControles();
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

TF89::~TF89() = default;

std::vector<TEntrada*> TF89::Fechas() const { return {FecIniFacturas, FecFinFacturas, FecIniPagos, FecFinPagos}; }

// Ticks both document kinds by writing the same mark that Barra1Funcion and FicherosMarcados test
// for.
void TF89::MarcarSeleccion() {
    FacturasRecibidas->SetText(kAst);
    Pagos->SetText(kAst);
}

// Gives the file numbers behind the ticked kinds: 35 and 36 for invoices and their expense lines,
// 38 for payments. Both ticked gives 35, 36, 38; none ticked gives an empty list.
std::vector<int> TF89::FicherosMarcados() const {
    std::vector<int> r;
    if (FacturasRecibidas->Text() == kAst) r.insert(r.end(), {35, 36});
    if (Pagos->Text() == kAst) r.push_back(38);
    return r;
}

// Hands Ejecutar the work as a callback, along with the results table and the function that turns
// its codes into text. The check boxes are read when the callback runs, and invoices are handled
// before payments.
void TF89::Barra1Funcion(int Funcion) {
    Ejecutar(Funcion, QStringLiteral("FicResultados_P89"), kEspecificacion, [this] {
        if (FacturasRecibidas->Text() == kAst) {
            AbrirMensaje(QStringLiteral("Contabilizando Facturas Recibidas"), false);
            ContabilizarFacturasRecibidas();
            CerrarMensaje();
        }
        // Payments are posted under the series in SERPAG. Without one only the payments are left
        // out, with a notice; the invoices have already been dealt with by then.
        const Fila emp = LeerUna(16, QStringLiteral("SERPAG"), QStringLiteral("COD = 1"), {});
        if (Pagos->Text() == kAst) {
            if (emp.T("SERPAG").isEmpty()) {
                ui::Avisos().Aviso(QString::fromUtf8("No se ha configurado la serie de contabilización de Pagos"),
                                   QString());
            } else {
                AbrirMensaje(QStringLiteral("Contabilizando Pagos"), false);
                ContabilizarPagos();
                CerrarMensaje();
            }
        }
    }, ListaLineaResultadosRecibidas);
}

void TF89::ContabilizarFacturasRecibidas() {
    int inicio = 0, final = 0;
    Rango(FecIniFacturas, FecFinFacturas, inicio, final);
    const TablaFichero t = AbrirTablaFichero(35);
    // Takes the rows of one series within the dates that are deleted, modified or without a linked
    // document. An invoice with DOCCON 57 and neither mark is already up to date and is passed
    // over. The question marks are bound in the order series, start, end.
    const QString donde = QStringLiteral("%1 = ? AND %2 >= ? AND %2 <= ? AND (%3 = '*' OR %4 = '*' OR %5 = 0 OR %5 IS NULL)")
                              .arg(t.Col(QStringLiteral("SER")), t.Col(QStringLiteral("FEC")), t.Col(QStringLiteral("BOR")),
                                   t.Col(QStringLiteral("MOD")), t.Col(QStringLiteral("DOCCON")));
    for (const QString& serie : TSeries) {
        for (const Fila& f : Leer(35, QStringLiteral("ANO,SER,COD,BOR,FEC,PRO,PERCON,SERCON,DOCCON"), donde,
                                  {serie, inicio, final}, QStringLiteral("ANO,SER,COD"))) {
            // Set as soon as one row is found, so an invoice that ends in an incidence counts as a
            // result too.
            SiResultados = true;
            const int ano = f.E("ANO"), cod = f.E("COD");
            const QString ser = f.T("SER");
            const QString etiqueta = Etiqueta({ano, ser, cod});
            ActualizarMensaje(QStringLiteral("Factura ") + etiqueta);
            if (f.T("BOR") != kAst) {
                ContabilizarFacturaRecibida(ano, ser, cod);
                continue;
            }
            // The purge is handed over as a callback instead of being run here, so the rows are
            // not deleted ahead of the handling of their entry.
            QuitarAsientoBorrado(f, t.Conexion, 1, etiqueta, f.E("FEC"), [&] { return NombreProveedor(f); }, 0,
                                 [&] { PurgarFacturaBorrada(ano, ser, cod); });
        }
    }
}

// Deletes the expense lines before the header, because the header carries the mark by which a
// later run would find the invoice again.
void TF89::PurgarFacturaBorrada(int Ano, const QString& Serie, int Numero) {
    Borrar(36, {"ANO", "SER", "COD"}, {Ano, Serie, Numero});
    Borrar(35, {"ANO", "SER", "COD"}, {Ano, Serie, Numero});
}

// Reads the invoice afresh by key, fills a RegistroFactura from it and its supplier, series and
// lines, and lets ContabilizarFactura write the entry. Refusals and database errors inside the try
// block become incidences, so the caller's loop goes on to the next invoice.
void TF89::ContabilizarFacturaRecibida(int Ano, const QString& Serie, int Numero) {
    const QString clave = QStringLiteral("ANO = ? AND SER = ? AND COD = ?");
    const Fila fac = LeerUna(35,
                             QStringLiteral("FEC,PRO,PERCON,SERCON,DOCCON,SFAC,FECEXP,CLAOP,BIVA1,BIVA2,BIVA3,BIVA4,PIVA1,"
                                            "PIVA2,PIVA3,PIVA4,CIVA1,CIVA2,CIVA3,CIVA4,PREC1,PREC2,PREC3,PREC4,CREC1,CREC2,"
                                            "CREC3,CREC4,TOT,TOTIVA,TIPRET,CTARET,PORRET,BASRET,CUORET"),
                             clave, {Ano, Serie, Numero});
    const QString etiqueta = Etiqueta({Ano, Serie, Numero});
    const int pro = fac.E("PRO");
    const Fila proveedor =
        LeerUna(11, QStringLiteral("CTA,NOM,NIF,NOMCOM,DIR,POS,POB,PRO,TEL"), QStringLiteral("COD = ?"), {pro});
    const Fila serie = LeerUna(15, QStringLiteral("CTA,SER,TIPFAC,MOD340,DOB"), QStringLiteral("COD = ?"), {Serie});
    // Operation 3 is a new entry; it becomes 2, a modified one, when EnlaceAsiento finds that the
    // invoice already has a link.
    int operacion = 3;
    QString referencia;
    RegistroFactura r;
    InicializarRegistroFactura(r);
    // The accounting series configured for the invoice's series is set first; EnlaceAsiento then
    // receives it together with the period and document fields.
    r.Serie = serie.T("SER");
    if (EnlaceAsiento(fac, r.Periodo, r.Serie, r.Documento, referencia)) operacion = 2;
    // Captures by reference, so it reports the value referencia has at the time of the call: the
    // earlier link at first, the document just attempted once that is known.
    auto incidencia = [&](const QString& texto) { AnotarResultado(1, 4, etiqueta, fac.E("FEC"), referencia, texto); };
    try {
        const int digitos = DigitosContables();
        QString motivo;
        r.CuentaCP = CuentaProveedor(proveedor, pro, digitos, motivo);
        if (r.CuentaCP.isEmpty()) return incidencia(motivo);
        // Fallback account for expense lines whose concept has none, and for the whole expense
        // when the invoice has no lines.
        const QString cuentaSerie = CuentaComprobada(serie.T("CTA"), digitos);
        r.Tipo = tfRecibida;
        r.Fecha = fac.E("FEC");
        r.Simulacion = Simulacion;
        // A value outside 1 to 6 leaves the group as InicializarRegistroFactura set it.
        switch (serie.E("TIPFAC")) {
            case 1: r.Grupo = gfInterior; break;
            case 2: r.Grupo = gfIntracomunitaria; break;
            case 3: r.Grupo = gfImporExpor; break;
            case 4: r.Grupo = gfBienesInversion; break;
            case 5: r.Grupo = gfIntraBInversion; break;
            case 6: r.Grupo = gfSujetoPasivo; break;
            default: break;
        }
        r.FechaFactura = fac.E("FECEXP");
        r.ClaveOper = fac.E("CLAOP");
        r.Intra340 = serie.T("MOD340") == kAst;
        r.NombreCP = proveedor.T("NOM");
        r.CifCP = proveedor.T("NIF");
        r.ComercialCP = proveedor.T("NOMCOM");
        r.DomicilioCP = proveedor.T("DIR");
        r.PostalCP = proveedor.E("POS");
        r.PoblacionCP = proveedor.T("POB");
        r.ProvinciaCP = proveedor.T("PRO");
        r.TelefonoCP = proveedor.T("TEL");
        // Without a number in SFAC the invoice is identified by series and number, such as "A.15";
        // unlike the label, this has no year.
        r.Factura = fac.T("SFAC").isEmpty() ? Serie + QLatin1Char('.') + QString::number(Numero) : fac.T("SFAC");
        r.Doble = serie.T("DOB") == kAst;
        // The four tax slots keep their position: with bases in 1 and 3 only, slot 2 stays as
        // initialised instead of slot 3 moving up. The column names are made from the slot number,
        // such as BIVA3.
        for (int k = 1; k <= 4; ++k) {
            const QByteArray n = QByteArray::number(k);
            const double base = fac.R(("BIVA" + n).constData());
            if (base == 0) continue;
            r.BaseIVA[k] = base;
            r.PorcentajeIVA[k] = fac.R(("PIVA" + n).constData());
            r.CuotaIVA[k] = fac.R(("CIVA" + n).constData());
            const double recargo = fac.R(("CREC" + n).constData());
            // The surcharge shares the base of its tax slot and is filled in only when its amount
            // is not zero.
            if (recargo != 0) {
                r.BaseRecargo[k] = base;
                r.PorcentajeRecargo[k] = fac.R(("PREC" + n).constData());
                r.CuotaRecargo[k] = recargo;
            }
        }
        // Every expense line goes into the entry: one that cannot is refused
        // whole rather than posted short.
        const auto gastos = Leer(36, QStringLiteral("CON,IMP"), clave, {Ano, Serie, Numero}, QStringLiteral("ANO,SER,COD,CON"));
        // Exactly 100 lines are accepted and 101 are refused. The test must precede the loop,
        // which writes one slot per line without checking the limit.
        if (static_cast<int>(gastos.size()) > kMaxGastos)
            return incidencia(QString::fromUtf8("La factura tiene más de 100 líneas de gastos"));
        // Slots are numbered from 1: k is raised before it is used.
        int k = 0;
        for (const Fila& g : gastos) {
            const QString cta = LeerUna(39, QStringLiteral("CTA"), QStringLiteral("COD = ?"), {g.E("CON")}).T("CTA");
            ++k;
            r.SubcuentaGI[k] = SinCuenta(cta) ? cuentaSerie : cta;
            r.ImporteGI[k] = g.R("IMP");
        }
        // Without lines the expense is worked back from the totals. The retention was taken off
        // the total, so it is added again before the tax is removed: base 100, tax 21 and
        // retention 15 give a total of 106, and 106 + 15 - 21 = 100.
        if (gastos.empty()) {
            r.SubcuentaGI[1] = cuentaSerie;
            r.ImporteGI[1] = RedondearImporte(fac.R("TOT") + fac.R("CUORET") - fac.R("TOTIVA"));
        }
        // Type 3 is the one that takes its retention account from the invoice itself.
        switch (fac.E("TIPRET")) {
            case 0: break;
            case 1: r.TipoRetencion = trProfesionales; break;
            case 2: r.TipoRetencion = trAlquileres; break;
            case 3:
                r.TipoRetencion = trOtras;
                r.CuentaRetencion = fac.T("CTARET");
                break;
            case 4: r.TipoRetencion = trModulos; break;
            default: break;
        }
        if (fac.E("TIPRET") != 0) {
            r.PorcentajeRetencion = fac.R("PORRET");
            r.BaseRetencion = fac.R("BASRET");
            r.CuotaRetencion = fac.R("CUORET");
            r.DesglosarRetencion = DesgloseAsientoRetencion;
        }
        r.Total = fac.R("TOT");
        if (ParametrosActual().SiAnalitica) {
            int a = 0;
            for (const Fila& l : Leer(109, QStringLiteral("GRU,SUB,TABREP,CON,IMP"), clave, {Ano, Serie, Numero},
                                      QStringLiteral("ANO,SER,COD,LIN"))) {
                // The counter is raised before the test, so the slots written run from 1 to 20.
                if (++a > 20) break;
                r.GrupoExplotacion[a] = l.T("GRU").left(3);
                r.SubgrupoExplotacion[a] = l.E("SUB");
                r.TablaExplotacion[a] = l.T("TABREP").left(5);
                r.SubcuentaExplotacion[a] =
                    LeerUna(39, QStringLiteral("CTA"), QStringLiteral("COD = ?"), {l.E("CON")}).T("CTA");
                r.ImporteExplotacion[a] = l.R("IMP");
            }
        }
        // The entry, the supplier's sub-account and the link go together.
        db::UnidadTrabajo unidad(ConexionContabilidad(false));
        // Joining the invoice's connection makes Deshacer and Confirmar cover the link as well as
        // the entry. The earlier refusals return before this unit is opened.
        unidad.Unir(AbrirTablaFichero(35).Conexion);
        const int resultado = ContabilizarFactura(false, r);
        // Set before the result is examined, so that a refusal also names the document concerned.
        if (r.Documento != 0) referencia = Referencia(r.Periodo, r.Serie, r.Documento);
        if (resultado > 0) {
            unidad.Deshacer();
            return incidencia(r.TextoIncidencias);
        }
        // A simulation leaves the invoice unlinked and still pending. Otherwise MOD is blanked
        // along with storing the link, or the next run would select the invoice again.
        if (!Simulacion)
            Modificar(35, {QStringLiteral("PERCON"), QStringLiteral("SERCON"), QStringLiteral("DOCCON"), QStringLiteral("MOD")},
                      {r.Periodo, r.Serie, r.Documento, QString()}, {"ANO", "SER", "COD"}, {Ano, Serie, Numero});
        unidad.Confirmar();
        // Recorded after Confirmar, so the list does not show as posted an entry whose
        // confirmation failed.
        AnotarResultado(1, operacion, etiqueta, r.Fecha, referencia, r.NombreCP);
    } catch (const db::ErrorBD& e) {
        // The exception has left the block without reaching Confirmar, and the invoice is listed
        // with the database's own message.
        incidencia(e.Mensaje());
    }
}

// Follows the same course as the invoice pass, on file 38, whose key also includes the invoice:
// payment 2 of invoice 15 is labelled "2024.A.15.2".
void TF89::ContabilizarPagos() {
    int inicio = 0, final = 0;
    Rango(FecIniPagos, FecFinPagos, inicio, final);
    const TablaFichero t = AbrirTablaFichero(38);
    auto c = [&](const char* n) { return t.Col(QLatin1String(n)); };
    // A payment made of the range, never posted or changed; or a posted one
    // the user deleted, whose delete blanked its date and accounts: its
    // entry goes.
    const QString donde = QStringLiteral("%1 = ? AND ((%2 = '*' AND %3 > 0) OR (%4 >= ? AND %4 <= ? AND (%5 = '*' OR %2 = '*') "
                                         "AND (%6 = '*' OR %3 = 0 OR %3 IS NULL)))")
                              .arg(c("SER"), c("BOR"), c("DOCCON"), c("FPAG"), c("COB"), c("MOD"));
    // The values are bound as series, start, end. The dates belong to the second branch of the
    // condition only, so a deleted payment with DOCCON 41 is taken whatever range was entered.
    for (const QString& serie : TSeries) {
        for (const Fila& f : Leer(38, QStringLiteral("ANO,SER,FAC,COD,PRO,FPAG,BOR,PERCON,SERCON,DOCCON"), donde,
                                  {serie, inicio, final}, QStringLiteral("ANO,SER,FAC,COD"))) {
            SiResultados = true;
            const int ano = f.E("ANO"), fac = f.E("FAC"), cod = f.E("COD");
            const QString ser = f.T("SER");
            const QString etiqueta = Etiqueta({ano, ser, fac, cod});
            ActualizarMensaje(QStringLiteral("Pago ") + etiqueta);
            if (f.T("BOR") != kAst) {
                ContabilizarPago(ano, ser, fac, cod);
                continue;
            }
            // Only this payment's row is removed by the callback; the invoice it belongs to is not
            // touched.
            QuitarAsientoBorrado(f, t.Conexion, 3, etiqueta, f.E("FPAG"), [&] { return NombreProveedor(f); }, 0,
                                 [&] { Borrar(38, {"ANO", "SER", "FAC", "COD"}, {ano, ser, fac, cod}); });
        }
    }
}

// Posts one payment as a transfer between the supplier's sub-account and the account it was paid
// from. The accounts are settled before the unit of work opens, so a missing one is reported with
// nothing written.
void TF89::ContabilizarPago(int Ano, const QString& Serie, int Factura, int Numero) {
    const Fila emp = LeerUna(16, QStringLiteral("SERPAG"), QStringLiteral("COD = 1"), {});
    const Fila pago = LeerUna(38, QStringLiteral("PRO,FPAG,IMPCOB,CTAPAG,BAN,PERCON,SERCON,DOCCON"),
                              QStringLiteral("ANO = ? AND SER = ? AND FAC = ? AND COD = ?"), {Ano, Serie, Factura, Numero});
    const int pro = pago.E("PRO"), fecha = pago.E("FPAG");
    const Fila proveedor = LeerUna(11, QStringLiteral("CTA,NOM"), QStringLiteral("COD = ?"), {pro});
    // Whether the entry is marked Doble depends on the invoice's series, not on the payment series
    // in SERPAG.
    const Fila serie = LeerUna(15, QStringLiteral("DOB"), QStringLiteral("COD = ?"), {Serie});
    const QString etiqueta = Etiqueta({Ano, Serie, Factura, Numero});
    QString referencia;
    try {
        const int digitos = DigitosContables();
        QString cuentaPago = SinCuenta(pago.T("CTAPAG")) ? QString() : pago.T("CTAPAG");
        const QString banco = LeerUna(7, QStringLiteral("CTACON"), QStringLiteral("COD = ?"), {pago.E("BAN")}).T("CTACON");
        // The bank's account takes precedence over the payment's own CTAPAG, which is used when
        // the bank has none. With neither, the payment is listed as an incidence.
        if (!SinCuenta(banco)) cuentaPago = CuentaComprobada(banco, digitos);
        if (cuentaPago.isEmpty()) {
            AnotarResultado(3, 4, etiqueta, fecha, QString(),
                            QStringLiteral("La Cuenta de cobro no tiene asignado Subcuenta contable"));
            return;
        }
        QString motivo;
        // Uses the same rule as the invoices, so the payment lands on the sub-account where the
        // invoice was posted as long as the supplier's account has not changed.
        const QString cuentaProveedor = CuentaProveedor(proveedor, pro, digitos, motivo);
        if (cuentaProveedor.isEmpty()) {
            AnotarResultado(3, 4, etiqueta, fecha, QString(), motivo);
            return;
        }
        int operacion = 3;
        RegistroMaestro m;
        InicializarRegistroMaestro(m);
        m.Serie = emp.T("SERPAG").trimmed();
        // As with invoices, the configured series goes in first and an existing link turns the
        // operation from new into modified.
        if (EnlaceAsiento(pago, m.Periodo, m.Serie, m.Documento, referencia)) operacion = 2;
        m.Fecha = fecha;
        m.Concepto = QStringLiteral("Recibo ") + etiqueta;
        m.Simulacion = Simulacion;
        m.Importe = pago.R("IMPCOB");
        m.Doble = serie.T("DOB") == kAst;
        db::UnidadTrabajo unidad(ConexionContabilidad(false));
        unidad.Unir(AbrirTablaFichero(38).Conexion);
        // A false result ends the payment here, with no lines, no link and no Confirmar.
        if (!GrabarCabecera(unidad, m, 3, operacion, etiqueta, fecha, referencia, proveedor.T("NOM"))) return;
        GrabarLineasTraspaso(false, m, cuentaProveedor, cuentaPago);
        // Comes after the header because the link needs the period, series and document held in m
        // by then. Clearing MOD keeps the payment from being selected again until it changes.
        Modificar(38, {QStringLiteral("PERCON"), QStringLiteral("SERCON"), QStringLiteral("DOCCON"), QStringLiteral("MOD")},
                  {m.Periodo, m.Serie, m.Documento, QString()}, {"ANO", "SER", "FAC", "COD"}, {Ano, Serie, Factura, Numero});
        unidad.Confirmar();
        AnotarResultado(3, operacion, etiqueta, fecha, referencia, proveedor.T("NOM"));
    } catch (const db::ErrorBD& e) {
        AnotarResultado(3, 4, etiqueta, fecha, referencia, e.Mensaje());
    }
}

}  // namespace vkt
