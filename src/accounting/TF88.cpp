/*
 * Builds the posting form, runs the marked passes and carries out the one for issued invoices.
 * Barra1Funcion hands Ejecutar a lambda that goes through the passes in a fixed order. The invoice
 * pass selects by series and date the invoices that are deleted, changed or without an entry
 * number; a deleted one loses its entry and then its rows, and the others are turned into a
 * RegistroFactura and posted. While that pass runs, datos_ holds the readings its invoices share.
 * Each entry and the matching change on the invoice are confirmed in one UnidadTrabajo spanning
 * both connections. Outcomes reach the listing as numbers that ListaLineaResultados turns into
 * words.
 */
#include "accounting/TF88.h"

#include <QLabel>
#include <QTimer>
#include <map>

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
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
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
const char* const kEspecificacionResultados = "I_LIN*,I_TIPDOC,I_TIPOPE,S25_DOC,I_FEC,S25_ASI,S200_TXT,R_IMP";
const char* const kFueraPeriodo = "La fecha indicada no se encuentra dentro en el perido seleccionado";

// Blanks count as empty, so a series typed as spaces stops a pass just as a missing one does.
bool Vacio(const QString& s) { return s.trimmed().isEmpty(); }

// Joins the three key parts with dots: year 2024, series A and code 15 give "2024.A.15".
QString Etiqueta(int Ano, const QString& Serie, int Codigo) {
    return QString::number(Ano) + QLatin1Char('.') + Serie + QLatin1Char('.') + QString::number(Codigo);
}
}  // namespace

// The order of both arrays is tied to the first two numbers given to AnotarResultado: 3 and 4
// become COBROS and INCIDENCIAS. Valor is changed in place. Text that is not a number, a number
// outside 1 to 4, or a tag other than 1 and 2 leaves it as it came.
void ListaLineaResultados(int Tag, QString& Valor) {
    static const char* const tipos[] = {"FACTURAS", "REMESAS", "COBROS", "AGRUPACIONES DE TICKET"};
    static const char* const operaciones[] = {"BORRADO", "MODIFICADO", "NUEVO", "INCIDENCIAS"};
    bool ok = false;
    const int n = Valor.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 4) return;
    if (Tag == 1) Valor = QString::fromLatin1(tipos[n - 1]);
    else if (Tag == 2) Valor = QString::fromLatin1(operaciones[n - 1]);
}

// The list is built on the first call and shared afterwards. The first text of each entry is the
// key the constructor uses to fetch the control, so a name changed here must be changed there too.
// The Cierres row is placed last, at 95, so that it can be hidden without leaving a gap between
// the others.
const std::vector<CampoFormulario>& TF88::Campos() {
    using C = CampoFormulario;
    const ConsultaCampo periodos{8020, "NOM", "COD,NOM"};
    static const std::vector<C> t{
        C{"Periodo", "", 0, -1, TeEdit, Texto, 5, "Periodo contable", 0, false, periodos}.EnPunto(10, 44, 60, 100).Con(
            McMayusculas),
        C{"FacturasEmitidas", "", 0, -2, TeCheck, Texto, 1, "Facturas"}.EnPunto(10, 20, 20, 95),
        C{"FecIniFacturas", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Inicial facturas"}.EnPunto(130, 20, 80, 0),
        C{"Label1", "", 0, -2, TeEtiqueta, Texto, 0, "A"}.EnPunto(240, 22, 15),
        C{"FecFinFacturas", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Final facturas"}.EnPunto(260, 20, 80, 0),
        C{"Remesas", "", 0, -2, TeCheck, Texto, 1, "Remesas"}.EnPunto(10, 45, 20, 95),
        C{"FecIniRemesas", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Inicial Remesas"}.EnPunto(130, 45, 80, 0),
        C{"Label2", "", 0, -2, TeEtiqueta, Texto, 0, "A"}.EnPunto(240, 47, 15),
        C{"FecFinRemesas", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Final Remesas"}.EnPunto(260, 45, 80, 0),
        C{"Cobros", "", 0, -2, TeCheck, Texto, 1, "Cobros"}.EnPunto(10, 70, 20, 95),
        C{"FecIniCobros", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Inicial Cobros"}.EnPunto(130, 70, 80, 0),
        C{"Label3", "", 0, -2, TeEtiqueta, Texto, 0, "A"}.EnPunto(240, 72, 15),
        C{"FecFinCobros", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Fina Cobros"}.EnPunto(260, 70, 80, 0),
        C{"Cierres", "", 0, -2, TeCheck, Texto, 1, "Agrupaciones"}.EnPunto(10, 95, 20, 95),
        C{"FecIniCierres", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Inicial Cierres"}.EnPunto(130, 95, 80, 0),
        C{"Label4", "", 0, -2, TeEtiqueta, Texto, 0, "A"}.EnPunto(240, 97, 15),
        C{"FecFinCierres", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha Final Cierres"}.EnPunto(260, 95, 80, 0),
    };
    return t;
}

// The texts are matched to the members of Textos by position alone, so moving one would show the
// wrong message without any error from the compiler.
static const TFormularioContabilizacion::Textos kTextos88{
    "Se han cambiado los datos de parámentros.",
    "Debera antes cerrar y volver a abrir la aplicación",
    "Deberá indicar en parametros de contabilidad el nº de digitos",
    "El periodo no tiene indicado fecha de inicio y fin",
    "Revise este dato en contabilidad",
    kFueraPeriodo,
    "El periodo contable indicado esta cerrado"};

// ConstruirVentana has to come first, because the controls fetched from Controles are made from
// the Campos list it receives. Until those lines have run, the TEntrada pointers are null and
// Fechas, MarcarSeleccion and FicherosMarcados cannot be used.
TF88::TF88(QWidget* Propietario) : TFormularioContabilizacion(kTextos88, Propietario) {
    setObjectName(QStringLiteral("F88"));
    setWindowTitle(QString::fromUtf8("Contabilización de Facturas emitidas y cobros"));
    const bool tpv = ParametrosActual().SiUtilizacionTPV;
    // Both measures differ by 25, the distance between two rows of the form (70 to 95), so the
    // window shrinks by just the till row when that row is hidden.
    ConstruirVentana(Campos(), tpv ? 273 : 248, tpv ? 130 : 105);
    FacturasEmitidas = Controles["FacturasEmitidas"];
    Remesas = Controles["Remesas"];
    Cobros = Controles["Cobros"];
    Cierres = Controles["Cierres"];
    FecIniFacturas = Controles["FecIniFacturas"];
    FecFinFacturas = Controles["FecFinFacturas"];
    FecIniRemesas = Controles["FecIniRemesas"];
    FecFinRemesas = Controles["FecFinRemesas"];
    FecIniCobros = Controles["FecIniCobros"];
    FecFinCobros = Controles["FecFinCobros"];
    FecIniCierres = Controles["FecIniCierres"];
    FecFinCierres = Controles["FecFinCierres"];
    // The till controls are hidden, not left out: their pointers stay valid, and the methods that
    // read or set them need no null test.
    if (!tpv) {
        for (QWidget* w : {static_cast<QWidget*>(Cierres), static_cast<QWidget*>(FecIniCierres),
                           static_cast<QWidget*>(FecFinCierres), static_cast<QWidget*>(Controles.Etiqueta("Label4"))})
            w->hide();
    }
    for (const char* l : {"Label1", "Label2", "Label3", "Label4"}) Controles.Etiqueta(l)->setFont(FecIniFacturas->font());
    EnlazarControles();
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

// Declared in the header and defined here, so only this source file knows its contents. Clientes
// fills as the pass goes: the first invoice of a customer stores the row, and later ones reuse it
// even if the customer was edited meanwhile.
struct TF88::DatosEmitidas {
    int Digitos = 0;
    // Handed by pointer to ContabilizarFactura for each invoice of the pass; outside the pass a
    // null pointer goes instead.
    DatosContabilizacion Contabilidad;
    std::map<QString, Fila> Series;  // data file 15 by code
    Fila Empresa;                    // record 1 of data file 16
    std::map<int, Fila> Clientes;    // data file 10, each read at its first invoice
};

// Defined here and not in the header because unique_ptr needs the complete DatosEmitidas to
// destroy it, and the header only declares that type.
TF88::~TF88() = default;

// Start and end dates alternate, pair by pair, in the order of the passes; a new pair should keep
// that pattern.
std::vector<TEntrada*> TF88::Fechas() const {
    return {FecIniFacturas, FecFinFacturas, FecIniRemesas, FecFinRemesas,
            FecIniCobros,   FecFinCobros,   FecIniCierres, FecFinCierres};
}

// Marks everything that can be posted. The till mark is blanked when the till is not in use, as
// its check box is then hidden and the user could not clear it.
void TF88::MarcarSeleccion() {
    FacturasEmitidas->SetText(QStringLiteral("*"));
    Remesas->SetText(QStringLiteral("*"));
    Cobros->SetText(QStringLiteral("*"));
    Cierres->SetText(ParametrosActual().SiUtilizacionTPV ? QStringLiteral("*") : QString());
}

// Gives the data files behind the marked kinds, details included. With invoices and collections
// marked the result is 19, 20 and 28, plus 103 when delivery notes can be collected. The numbers
// must follow those the passes open, so a pass that starts using another file needs it added here.
std::vector<int> TF88::FicherosMarcados() const {
    std::vector<int> r;
    const auto marcado = [](const TEntrada* e) { return e->Text() == QLatin1String("*"); };
    if (marcado(FacturasEmitidas)) r.insert(r.end(), {19, 20});
    if (marcado(Remesas)) r.insert(r.end(), {29, 30});
    if (marcado(Cobros)) {
        r.push_back(28);
        if (ParametrosActual().SiCobrosPorAlbaranes) r.push_back(103);
    }
    if (ParametrosActual().SiUtilizacionTPV && marcado(Cierres)) r.insert(r.end(), {415, 416, 417});
    return r;
}

// The passes are independent: a refused question or a missing series skips its own pass, and the
// following ones still run. The settings row is read once, before the first pass, for all these
// checks.
void TF88::Barra1Funcion(int Funcion) {
    Ejecutar(Funcion, QStringLiteral("FicResultados_P88"), kEspecificacionResultados, [this] {
        const auto emp = Leer(16, QStringLiteral("CTAECO,CTAPOR,SERREM,SERCOB"), QStringLiteral("COD = 1"), {});
        // A missing settings row counts as both accounts being blank, so the questions below are
        // still asked.
        const bool sinEco = emp.empty() || emp.front().T("CTAECO").isEmpty();
        const bool sinPor = emp.empty() || emp.front().T("CTAPOR").isEmpty();
        if (FacturasEmitidas->Text() == QLatin1String("*")) {
            bool seguir = true;
            if (ParametrosActual().SiEcotasa && sinEco)
                seguir = Confirmar(QStringLiteral("No se ha Indicado en paramentos la Cta. ingresos"),
                                   QString::fromUtf8(" para la Ecotadas, ¿Continuar?"), false);
            // Asked only if the first question was not refused. A missing account can be accepted
            // here, whereas a missing series for remittances or collections stops the pass
            // outright, since new entries take their series from it.
            if (seguir && ParametrosActual().SiTransporte && sinPor)
                seguir = Confirmar(QStringLiteral("No se ha Indicado en paramentos la Cta. ingresos"),
                                   QString::fromUtf8(" para los portes, ¿Continuar?"), false);
            if (seguir) {
                AbrirMensaje(QStringLiteral("Contabilizando Facturas Emitidas"), false);
                ContabilizarFacturasEmitidas();
                CerrarMensaje();
            }
        }
        if (Remesas->Text() == QLatin1String("*")) {
            if (emp.empty() || Vacio(emp.front().T("SERREM"))) {
                ui::Avisos().Aviso(QString::fromUtf8("No se ha configurado la serie de contabilización de remesas"),
                                   QString());
            } else {
                AbrirMensaje(QStringLiteral("Contabilizando remesas"), false);
                ContabilizarRemesas();
                CerrarMensaje();
            }
        }
        if (Cobros->Text() == QLatin1String("*")) {
            if (emp.empty() || Vacio(emp.front().T("SERCOB"))) {
                ui::Avisos().Aviso(QString::fromUtf8("No se ha configurado la serie de contabilización de cobros"),
                                   QString());
            } else {
                AbrirMensaje(QStringLiteral("Contabilizando Cobros"), false);
                ContabilizarCobros();
                CerrarMensaje();
            }
        }
        if (ParametrosActual().SiUtilizacionTPV && Cierres->Text() == QLatin1String("*")) {
            AbrirMensaje(QStringLiteral("Contabilizando Cierres"), false);
            ContabilizarCierres();
            CerrarMensaje();
        }
    }, ListaLineaResultados);
}
// Works series by series over TSeries and handles each invoice on its own, so an incidence in one
// does not hold back the rest. Invoices not marked as deleted go to ContabilizarFacturaEmitida;
// deleted ones are dealt with inside the loop.
void TF88::ContabilizarFacturasEmitidas() {
    int inicio = 0, final = 0;
    Rango(FecIniFacturas, FecFinFacturas, inicio, final);
    // Read once for the whole pass: nothing of it changes while it runs.
    datos_ = std::make_unique<DatosEmitidas>();
    datos_->Digitos = DigitosContables();
    datos_->Contabilidad = LeerDatosContabilizacion(false);
    // Keyed by COD as read, and looked up later with the trimmed series of the invoice. If a code
    // came twice, emplace would keep the first row.
    for (Fila& s : Leer(15, QStringLiteral("COD,CTA,SER,TIPFAC,MOD340,DOB"), QString(), {}))
        datos_->Series.emplace(s.T("COD"), s);
    datos_->Empresa = LeerUna(16, QStringLiteral("CTAECO,CTAPOR"), QStringLiteral("COD = 1"), {});
    // Drops the shared data on every way out, an exception included. Otherwise a later call for a
    // single invoice would find datos_ set and work with old settings and customers.
    struct Fin {
        std::unique_ptr<DatosEmitidas>& d;
        ~Fin() { d.reset(); }
    } fin{datos_};
    const TablaFichero t = AbrirTablaFichero(19);
    // The five question marks are bound in this order: series, first date, last date, and the
    // asterisk for BOR and for MOD. The last condition takes in invoices without an entry number,
    // so an unchanged invoice that is already posted is not read again.
    const QString seleccion =
        QStringLiteral("%1 = ? AND %2 >= ? AND %2 <= ? AND (%3 = ? OR %4 = ? OR %5 = 0 OR %5 IS NULL)")
            .arg(t.Col(QStringLiteral("SER")), t.Col(QStringLiteral("FEC")), t.Col(QStringLiteral("BOR")),
                 t.Col(QStringLiteral("MOD")), t.Col(QStringLiteral("DOCCON")));
    for (const QString& serie : TSeries) {
        const auto facturas =
            Leer(19, QStringLiteral("ANO,SER,COD,BOR,MOD,CLI,FEC,PERCON,SERCON,DOCCON,NOM,TOT"), seleccion,
                 {serie, inicio, final, QStringLiteral("*"), QStringLiteral("*")}, QStringLiteral("ANO,SER,COD"));
        for (const Fila& f : facturas) {
            // Set for each invoice found, before its outcome is known, so a run that yields
            // nothing but incidences counts as having results too.
            SiResultados = true;
            const int ano = f.E("ANO"), cod = f.E("COD");
            const QString ser = f.T("SER");
            const QString etiqueta = Etiqueta(ano, ser, cod);
            ActualizarMensaje(QStringLiteral("Factura ") + etiqueta);
            if (f.T("BOR") != QLatin1String("*")) {
                ContabilizarFacturaEmitida(ano, ser, cod);
                continue;
            }
            const QString per = f.T("PERCON"), sca = f.T("SERCON");
            const int doc = f.E("DOCCON");
            const QString ref = Referencia(per, sca, doc);
            const TablaFichero cab = AbrirTablaFichero(8006);
            // Looks for the header of the linked entry first. When it is not there the invoice is
            // reported with its total and keeps its rows, so a broken link stays visible and is
            // not purged.
            const bool existe =
                cab.Filas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(cab.Nombre, Igual(cab, {"EJE", "SER", "COD"})),
                          {per, sca, doc})
                    .front()
                    .value(0)
                    .toInt() > 0;
            if (!existe) {
                AnotarResultado(1, 4, etiqueta, f.E("FEC"), ref, QStringLiteral("El Asiento no existe en contabilidad"),
                                f.R("TOT"));
                continue;
            }
            // The entry and the invoice go together: both or neither.
            db::UnidadTrabajo unidad(ConexionContabilidad(false));
            unidad.Unir(t.Conexion);
            // A true result means the entry could not be removed because it is closed. The unit is
            // undone and the invoice stays marked as deleted, so a later run picks it up again.
            if (BorrarAsiento(false, per, sca, doc, Simulacion)) {
                unidad.Deshacer();
                AnotarResultado(1, 4, etiqueta, f.E("FEC"), ref, QString::fromUtf8(contab::kCerrado), 0);
                continue;
            }
            // A simulation gets as far as listing the invoice as BORRADO, but its rows must remain
            // for the real run.
            if (!Simulacion) PurgarFacturaBorrada(ano, ser, cod);
            unidad.Confirmar();
            AnotarResultado(1, 1, etiqueta, f.E("FEC"), ref, f.T("NOM"), 0);
        }
    }
}

// Lines go before the header, each by its full key. It opens no unit of work of its own: the
// caller holds one that takes in this connection, and without it a failure halfway could leave an
// invoice with part of its lines.
void TF88::PurgarFacturaBorrada(int Ano, const QString& Serie, int Codigo) {
    const TablaFichero l = AbrirTablaFichero(20);
    for (const auto& r : l.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                     .arg(l.Col(QStringLiteral("LIN")), l.Nombre, Igual(l, {"ANO", "SER", "COD"})),
                                 {Ano, Serie, Codigo}))
        l.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(l.Nombre, Igual(l, {"ANO", "SER", "COD", "LIN"})),
                   {Ano, Serie, Codigo, r.value(0)});
    const TablaFichero c = AbrirTablaFichero(19);
    c.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(c.Nombre, Igual(c, {"ANO", "SER", "COD"})),
               {Ano, Serie, Codigo});
}

// Works both inside the pass, with the readings in datos_, and alone, when it reads its own. It
// returns nothing: the outcome is seen in the results listing and in the link left on the invoice.
// An invoice that is not found ends it without a result line.
void TF88::ContabilizarFacturaEmitida(int Ano, const QString& Serie, int Codigo) {
    const auto cabs = Leer(19,
                           QStringLiteral("CLI,FEC,NOM,NIF,DIR,POS,POB,PRO,COBMET,CLAOP,BIVA1,BIVA2,BIVA3,BIVA4,PIVA1,"
                                          "PIVA2,PIVA3,PIVA4,CIVA1,CIVA2,CIVA3,CIVA4,PREC1,PREC2,PREC3,PREC4,CREC1,CREC2,"
                                          "CREC3,CREC4,PORDTO,DTOCLI,TOTECO,IMPPOR,TIPRET,CTARET,PORRET,BASRET,CUORET,TOT,"
                                          "PERCON,SERCON,DOCCON"),
                           QStringLiteral("ANO = ? AND SER = ? AND COD = ?"), {Ano, Serie, Codigo});
    if (cabs.empty()) return;
    const Fila& fac = cabs.front();
    const QString etiqueta = Etiqueta(Ano, Serie, Codigo);
    const int cli = fac.E("CLI");
    Fila cliente;
    if (datos_ && datos_->Clientes.count(cli)) {
        cliente = datos_->Clientes[cli];
    } else {
        cliente = LeerUna(10, QStringLiteral("CTA,NIF,NOM,NOMCOM,DIR,POS,POB,PRO,TEL"), QStringLiteral("COD = ?"), {cli});
        if (datos_) datos_->Clientes[cli] = cliente;
    }
    Fila serie, emp;
    int digitos = 0;
    if (datos_) {
        const auto it = datos_->Series.find(Serie.trimmed());
        if (it != datos_->Series.end()) serie = it->second;
        emp = datos_->Empresa;
        digitos = datos_->Digitos;
    } else {
        serie = LeerUna(15, QStringLiteral("CTA,SER,TIPFAC,MOD340,DOB"), QStringLiteral("COD = ?"), {Serie});
        emp = LeerUna(16, QStringLiteral("CTAECO,CTAPOR"), QStringLiteral("COD = 1"), {});
        digitos = DigitosContables();
    }
    const RParametrosActual& par = ParametrosActual();

    // Starts as 3, NUEVO, and becomes 2, MODIFICADO, when EnlaceAsiento finds an entry linked to
    // the invoice. The series from file 15 is put in the record beforehand so that a new entry has
    // one; for a linked invoice the period, series and number of the link are used.
    int operacion = 3;
    QString referencia;
    RegistroFactura r;
    InicializarRegistroFactura(r);
    r.Serie = serie.T("SER");
    if (EnlaceAsiento(fac, r.Periodo, r.Serie, r.Documento, referencia)) operacion = 2;
    // Captures by reference, so the message carries the value referencia has when it is called,
    // not when the lambda is made.
    auto incidencia = [&](const QString& texto) {
        AnotarResultado(1, 4, etiqueta, fac.E("FEC"), referencia, texto, 0);
    };
    // An account too long for the sub-account digits would be cut onto
    // another party's sub-account: refused as an incidence.
    const QString cuentaCliente = cliente.T("CTA");
    // Blank and "0" both mean no account of its own. Customer 57 then gets "43057", which
    // CuentaComprobada adapts to the configured digits.
    const bool propia = !cuentaCliente.isEmpty() && cuentaCliente != QLatin1String("0");
    const QString corta = propia ? cuentaCliente : QStringLiteral("430") + QString::number(cli);
    // The account checks are made inside the try so that an ErrorBD becomes the incidence of this
    // invoice and the pass can go on with the next.
    try {
        const QString defecto = CuentaComprobada(serie.T("CTA"), digitos);
        const QString ctaEco = emp.T("CTAECO"), ctaPor = emp.T("CTAPOR");
        r.Tipo = tfEmitida;
        r.Fecha = fac.E("FEC");
        r.Simulacion = Simulacion;
        // A type outside 1 to 6 keeps the group that InicializarRegistroFactura left.
        switch (serie.E("TIPFAC")) {
            case 1: r.Grupo = gfInterior; break;
            case 2: r.Grupo = gfIntracomunitaria; break;
            case 3: r.Grupo = gfImporExpor; break;
            case 4: r.Grupo = gfBienesInversion; break;
            case 5: r.Grupo = gfIntraBInversion; break;
            case 6: r.Grupo = gfSujetoPasivo; break;
            default: break;
        }
        r.Metalico = fac.T("COBMET") == QLatin1String("*");
        r.ClaveOper = fac.E("CLAOP");
        r.Intra340 = serie.T("MOD340") == QLatin1String("*");
        r.CuentaCP = CuentaComprobada(corta, digitos);
        // The invoice counts as made out to an occasional buyer only when it carries both a tax
        // number and a name, and the number differs as text from the customer's. With either one
        // blank, the customer's file supplies the data.
        const bool ocasional = !fac.T("NIF").isEmpty() && !fac.T("NOM").isEmpty() && fac.T("NIF") != cliente.T("NIF");
        const Fila& datos = ocasional ? fac : cliente;
        r.NombreCP = datos.T("NOM");
        r.CifCP = datos.T("NIF");
        r.DomicilioCP = datos.T("DIR");
        r.PostalCP = datos.E("POS");
        r.PoblacionCP = datos.T("POB");
        r.ProvinciaCP = datos.T("PRO");
        // The invoice row read above has no trade name or telephone, so for an occasional buyer
        // both stay as initialised and the customer's are not mixed with another person's data.
        if (!ocasional) {
            r.ComercialCP = cliente.T("NOMCOM");
            r.TelefonoCP = cliente.T("TEL");
        }
        // An occasional buyer's data go into the entry only: the customer's
        // sub-account keeps the customer's own (made further down when missing).
        r.NoCrearCuenta = ocasional;
        QString numero = NumeroConCeros(Codigo, 8);
        r.Factura = Serie + QLatin1Char('.') + numero.left(8);
        r.Doble = serie.T("DOB") == QLatin1String("*");
        // Slots run from 1 to 4 and slot 0 is not used. Tax and surcharge are tested apart, so
        // each leaves its slot as initialised when it is zero; the surcharge takes the same base
        // as the tax of its number.
        for (int k = 1; k <= 4; ++k) {
            const QByteArray n = QByteArray::number(k);
            const double base = fac.R(("BIVA" + n).constData());
            if (base != 0) {
                r.BaseIVA[k] = base;
                r.PorcentajeIVA[k] = fac.R(("PIVA" + n).constData());
                r.CuotaIVA[k] = fac.R(("CIVA" + n).constData());
            }
            const double recargo = fac.R(("CREC" + n).constData());
            if (recargo != 0) {
                r.BaseRecargo[k] = base;
                r.PorcentajeRecargo[k] = fac.R(("PREC" + n).constData());
                r.CuotaRecargo[k] = recargo;
            }
        }

        // Income by family, the default account last.
        struct Ingreso {
            // One amount per family, with family 0 for the default account. Lines are grouped by
            // family and not by account, so two families that share an account give two entries.
            int familia;
            QString cuenta;
            double importe;
        };
        std::vector<Ingreso> ingresos;
        double sinFamilia = 0;
        for (const Fila& l : Leer(20, QStringLiteral("ART,TOT"), QStringLiteral("ANO = ? AND SER = ? AND COD = ?"),
                                  {Ano, Serie, Codigo}, QStringLiteral("ANO,SER,COD,LIN"))) {
            const int art = l.E("ART");
            QString ctaFam;
            int fam = 0;
            if (art != 0) {
                const auto a = Leer(9, QStringLiteral("FAM"), QStringLiteral("COD = ?"), {art});
                fam = a.empty() ? 0 : a.front().E("FAM");
                const auto fm = Leer(12, QStringLiteral("CTA"), QStringLiteral("COD = ?"), {fam});
                if (!fm.empty()) ctaFam = fm.front().T("CTA");
            }
            // Lines without an article, or whose family has no account, are added together for the
            // default account. Lines of 100 and 20 in family 3 and a loose one of 5 give 120 for
            // the family's account and 5 for the default.
            if (art == 0 || ctaFam.isEmpty() || ctaFam == QLatin1String("0")) {
                sinFamilia += l.R("TOT");
                continue;
            }
            auto it = std::find_if(ingresos.begin(), ingresos.end(), [&](const Ingreso& i) { return i.familia == fam; });
            if (it != ingresos.end()) it->importe += l.R("TOT");
            else if (ingresos.size() < 100) ingresos.push_back({fam, ctaFam, l.R("TOT")});
        }
        if (sinFamilia != 0) ingresos.push_back({0, defecto, sinFamilia});
        // The customer discount, spread by its rate, the rest on the last entry.
        const double dtocli = fac.R("DTOCLI"), pordto = fac.R("PORDTO");
        // With entries of 100 and 50, a rate of 10 and a discount of 15, the first loses 10 and
        // becomes 90, and the last takes the other 5 and becomes 45. Taking the remainder on the
        // last entry makes the total removed equal DTOCLI to the cent, however the shares were
        // rounded.
        if (dtocli != 0 && !ingresos.empty()) {
            double suma = 0;
            for (size_t k = 0; k + 1 < ingresos.size(); ++k) {
                const double d = RedondearImporte(ingresos[k].importe * pordto / 100);
                ingresos[k].importe = RedondearImporte(ingresos[k].importe - d);
                suma += d;
            }
            ingresos.back().importe = RedondearImporte(ingresos.back().importe - (dtocli - suma));
        }
        // A rounding difference against the VAT bases goes on the first entry.
        if (!ingresos.empty()) {
            // Entries adding up to 135.01 against bases of 135.00 take 0.01 off the first one.
            // This must come after the discount, because the bases are compared with the net
            // income.
            double suma = 0, bases = 0;
            for (const Ingreso& i : ingresos) suma += i.importe;
            for (int k = 1; k <= 4; ++k) bases += r.BaseIVA[k];
            const double diff = RedondearImporte(RedondearImporte(suma) - RedondearImporte(bases));
            if (diff != 0) ingresos.front().importe = RedondearImporte(ingresos.front().importe - diff);
        }
        const double toteco = fac.R("TOTECO");
        // The amount is taken out of the first entry larger than it, with the sign respected,
        // because it gets a line of its own below. With 6 to take from entries of 5 and 100, the 5
        // is passed over and the 100 becomes 94; for a credit, -50 less -6 leaves -44.
        if (par.SiEcotasa && par.TipoEcotasa == 1 && toteco != 0)
            for (Ingreso& i : ingresos)
                if ((i.importe > 0 && i.importe > toteco) || (i.importe < 0 && i.importe < toteco)) {
                    i.importe = RedondearImporte(i.importe - toteco);
                    break;
                }
        std::vector<std::pair<QString, double>> lineas;
        for (const Ingreso& i : ingresos) lineas.emplace_back(i.cuenta, RedondearImporte(i.importe));
        if (par.SiEcotasa && toteco != 0) lineas.emplace_back(ctaEco, toteco);
        if (par.SiTransporte && fac.R("IMPPOR") != 0) lineas.emplace_back(ctaPor, fac.R("IMPPOR"));
        // Counted after the eco-tax and transport lines have been added, since they take slots as
        // well. The copy below uses slots 1 to 100, so this check has to stay ahead of it.
        if (lineas.size() > 100)
            return incidencia(QString::fromUtf8("La factura tiene más de 100 líneas de ingresos"));
        for (size_t k = 0; k < lineas.size(); ++k) {
            r.SubcuentaGI[k + 1] = lineas[k].first;
            r.ImporteGI[k + 1] = lineas[k].second;
        }
        // Zero means no withholding. Types 1 and 2 become enumeration values 2 and 3 by adding
        // one, so this depends on the order of TiposdeRetencion; type 3 is set by name. Only type
        // 2 brings its own account from the invoice.
        const int tipret = fac.E("TIPRET");
        if (tipret != 0) {
            if (tipret == 1 || tipret == 2) r.TipoRetencion = TiposdeRetencion(tipret + 1);
            else if (tipret == 3) r.TipoRetencion = trModulos;
            if (tipret == 2) r.CuentaRetencion = fac.T("CTARET");
            r.PorcentajeRetencion = fac.R("PORRET");
            r.BaseRetencion = fac.R("BASRET");
            r.CuotaRetencion = fac.R("CUORET");
            r.DesglosarRetencion = DesgloseAsientoRetencion;
        }
        r.Total = fac.R("TOT");
        if (par.SiAnalitica) {
            int k = 0;
            for (const Fila& a : Leer(110, QStringLiteral("GRU,SUB,TABREP,CTA,IMP"),
                                      QStringLiteral("ANO = ? AND SER = ? AND COD = ?"), {Ano, Serie, Codigo},
                                      QStringLiteral("ANO,SER,COD,LIN"))) {
                // The analytic slots run from 1 to 20, and reading stops at the twenty-first row.
                if (++k > 20) break;
                r.GrupoExplotacion[k] = a.T("GRU").left(3);
                r.SubgrupoExplotacion[k] = a.E("SUB");
                r.TablaExplotacion[k] = a.T("TABREP").left(5);
                r.SubcuentaExplotacion[k] = a.T("CTA");
                r.ImporteExplotacion[k] = a.R("IMP");
            }
        }

        // The entry, the customer's sub-account and the link on the invoice
        // are written together, or none of them.
        db::UnidadTrabajo unidad(ConexionContabilidad(false));
        unidad.Unir(AbrirTablaFichero(19).Conexion);
        // Outside the pass the null pointer says that there are no shared accounting data to hand
        // over.
        const int resultado = ContabilizarFactura(false, r, datos_ ? &datos_->Contabilidad : nullptr);
        // Refreshed before the result is looked at, so that an incidence can also show the number
        // the entry had received.
        if (r.Documento != 0) referencia = Referencia(r.Periodo, r.Serie, r.Documento);
        if (resultado > 0) {
            unidad.Deshacer();
            return incidencia(r.TextoIncidencias);
        }
        if (!Simulacion) {
            // The posting was told not to create the sub-account, because the record holds the
            // buyer's data. It is created here from the customer's file instead, inside the same
            // unit. NoRegrabar is set so that a sub-account already there keeps its data.
            if (ocasional) {
                RegistroCuenta c;
                InicializarRegistroCuenta(c);
                c.NCuenta = r.CuentaCP;
                c.Nombre = cliente.T("NOM");
                c.Nif = cliente.T("NIF");
                c.Comercial = cliente.T("NOMCOM");
                c.Direccion = cliente.T("DIR");
                c.Postal = cliente.E("POS");
                c.Poblacion = cliente.T("POB");
                c.Provincia = cliente.T("PRO");
                c.Telefono = cliente.T("TEL");
                c.Tipo = ctCliente;
                c.NoRegrabar = true;
                // Dates are whole numbers in year, month, day order: 20240315 divided by 10000
                // gives 2024. The comparison yields true from 2008 on.
                CrearSubcuenta(false, r.Fecha / 10000 >= 2008, c);
            }
            // Saving the link and blanking MOD together takes the invoice out of the next
            // selection. If only one were written, it would be posted again or lose its entry
            // number.
            Modificar(19, {QStringLiteral("PERCON"), QStringLiteral("SERCON"), QStringLiteral("DOCCON"), QStringLiteral("MOD")},
                      {r.Periodo, r.Serie, r.Documento, QString()}, {"ANO", "SER", "COD"}, {Ano, Serie, Codigo});
        }
        unidad.Confirmar();
        AnotarResultado(1, operacion, etiqueta, r.Fecha, referencia, r.NombreCP, r.Total);
    } catch (const db::ErrorBD& e) {
        // A new entry undone has no number to show.
        if (operacion == 3) referencia.clear();
        incidencia(e.Mensaje());
    }
}

}  // namespace vkt
