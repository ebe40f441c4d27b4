/*
 * Carries what the posting windows share: opening checks, the limits the period sets on the dates,
 * and the run itself with its results listing. The first successful showEvent prepares the window
 * through FormActivate, which sets the accounting database, the default period, the series and the
 * VAT accounts. Ejecutar then takes the period's lock, creates the results table and calls
 * Pasadas, during which GrabarCabecera, QuitarAsientoBorrado and AnotarResultado add lines to it;
 * the report is printed from those lines. Simulacion, set at the start of each run, decides
 * whether entries stay written.
 */
#include "accounting/FormularioContabilizacion.h"

#include <QGroupBox>
#include <QTimer>

#include "accounting/Asientos.h"
#include "accounting/BloqueoPeriodo.h"
#include "accounting/CuentasContables.h"
#include "accounting/CuentasIVA.h"
#include "accounting/LecturaContable.h"
#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasMemoria.h"
#include "recordbar/BarraFunciones.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Derechos.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

using namespace contab;

namespace {
const QString kAst = QStringLiteral("*");
// The numbers 1 and 3 are the functions Ejecutar accepts: the real run and the simulation.
const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Proceso", "Generar Facturas"}, {3, "BAR5", "Simulación proceso contabilización"}}};
constexpr int kAncho = 380;
}

TFormularioContabilizacion::TFormularioContabilizacion(const Textos& Mensajes, QWidget* Propietario)
    : TFormulario(Propietario), textos_(Mensajes) {}

TFormularioContabilizacion::~TFormularioContabilizacion() = default;

void TFormularioContabilizacion::ConstruirVentana(const std::vector<CampoFormulario>& Campos, int Alto,
                                                  int AltoGrupo) {
    setFixedSize(kAncho, Alto);
    Barra1 = CrearBarraFunciones(this, kAncho, 3, kBotones);
    auto* grupo = new QGroupBox(QString::fromUtf8("Seleccionar contabilización"), this);
    grupo->setObjectName(QStringLiteral("GrupoSeleccion"));
    grupo->setFixedSize(kAncho - 12, AltoGrupo);
    // The period stands by its own point between the bar and the group.
    ApilarFilas(this, {{0, {Barra1}}, {35, {grupo}, 6}});
    // EnlazarControles looks its fields up in Controles, so the window must be built before it is
    // called.
    Controles = CrearCampos(this, nullptr, Campos, {grupo});
}

// True means the entry is written and Unidad is still open, so the caller goes on with the
// document and confirms. On false the unit has already been rolled back and the result line added,
// and the caller must do neither again.
bool TFormularioContabilizacion::GrabarCabecera(db::UnidadTrabajo& Unidad, RegistroMaestro& Maestro,
                                                int TipoDocumento, int Operacion, const QString& Etiqueta, int Fecha,
                                                QString& Referencia, const QString& Texto) {
    const int q = GrabarAsiento(false, Maestro);
    // Set before the outcome is examined, so that a refused or simulated entry is also listed with
    // its number when it got one.
    if (Maestro.Documento != 0) Referencia = contab::Referencia(Maestro.Periodo, Maestro.Serie, Maestro.Documento);
    if (q > 0) {
        Unidad.Deshacer();
        AnotarResultado(TipoDocumento, 4, Etiqueta, Fecha, Referencia, Maestro.TextoIncidencias);
        return false;
    }
    // A simulation goes through the same GrabarAsiento as a real run and is undone here, so it
    // meets the same refusals.
    if (Simulacion) {
        Unidad.Deshacer();
        AnotarResultado(TipoDocumento, Operacion, Etiqueta, Fecha, Referencia, Texto);
        return false;
    }
    return true;
}

// Removes the entry of a document that has been deleted, using the period, series and number the
// document still keeps. Purgar is the caller's own clean-up and runs only in a real run, once the
// deletion has been accepted.
void TFormularioContabilizacion::QuitarAsientoBorrado(const contab::Fila& Documento, db::TConexion* Conexion,
                                                      int TipoDocumento, const QString& Etiqueta, int Fecha,
                                                      const std::function<QString()>& Texto, double Importe,
                                                      const std::function<void()>& Purgar) {
    const QString per = Documento.T("PERCON"), sca = Documento.T("SERCON");
    const int doc = Documento.E("DOCCON");
    const QString ref = Referencia(per, sca, doc);
    if (!ExisteAsiento(per, sca, doc)) {
        AnotarResultado(TipoDocumento, 4, Etiqueta, Fecha, ref, QString::fromUtf8(kAsientoNoExiste));
        return;
    }
    // Built before the deletion, while whatever the text is drawn from is still there.
    const QString texto = Texto ? Texto() : QString();
    db::UnidadTrabajo unidad(ConexionContabilidad(false));
    // The document's connection joins the accounting unit, so the deletion and what Purgar does
    // are confirmed together.
    unidad.Unir(Conexion);
    // A true result is the refusal: the entry stays, and the line carries the closed-period text.
    if (BorrarAsiento(false, per, sca, doc, Simulacion)) {
        unidad.Deshacer();
        AnotarResultado(TipoDocumento, 4, Etiqueta, Fecha, ref, QString::fromUtf8(kCerrado));
        return;
    }
    if (!Simulacion) Purgar();
    unidad.Confirmar();
    AnotarResultado(TipoDocumento, 1, Etiqueta, Fecha, ref, texto, Importe);
}

void TFormularioContabilizacion::EnlazarControles() {
    Periodo = Controles.Consulta(QStringLiteral("Periodo"));
    Periodo->OnSalidaconCambio = [this](QObject*) { PeriodoSalidaconCambio(); };
    for (TEntrada* f : Fechas()) {
        // The field pointer is captured by value, as the loop variable is gone by the time the
        // event fires.
        f->OnSalidaconCambio = [this, f](QObject*) { FechaSalidaconCambio(f); };
        // A date's title is its hint: the check box before the pair and the
        // "A" between them name it on the window.
        f->setToolTip(f->Titulo());
        f->Etiqueta->hide();
    }
    Barra1->CampoFoco = Periodo;
    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Titulo = QStringLiteral("Informe de resultados");
    // The field names in these columns are those AnotarResultado fills; a renamed field must be
    // changed in both places.
    Informe1->Cabecera = QStringList{
        QStringLiteral("{1}1{3}1{4}TIPDOC{5}Tipo Documento{7}1{9}2"),
        QStringLiteral("{1}1{4}TIPOPE{5}Tipo Operacion{7}20{9}2{21}1"),
        QString::fromUtf8("{1}1{4}DOC{5}Nº Documento{7}1{9}1"),
        QStringLiteral("{1}1{4}FEC{5}Fecha{7}220{8}99{9}4"),
        QString::fromUtf8("{1}1{4}ASI{5}Nº Asiento{7}320{9}1"),
        QStringLiteral("{1}1{4}TXT{5}Observaciones{7}600{9}1")};
}

void TFormularioContabilizacion::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // PrimerPaso is set only once FormActivate has passed its checks, so showing the window again
    // keeps the period and dates chosen.
    if (PrimerPaso) return;
    bool ok = false;
    try {
        ok = FormActivate();
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(x.Mensaje(), QString());
    }
    // Closing waits for the event loop, so the window is not closed from inside its own show
    // event. An error and a refused check both end here.
    if (!ok) QTimer::singleShot(0, this, [this] { close(); });
}

// Turns each failure into a message and a false result, so callers need not catch the read error.
// No connection and no digits give different messages, the second one worded by the caller.
bool ContabilidadDisponible(const char* SinDigitos) {
    const TAplicacion* app = ObtenerAplicacion();
    if (!app || !app->ExisteAplicacion[8]) {
        ui::Avisos().Aviso(QStringLiteral("No se puede conectar con contabilidad"), QString());
        return false;
    }
    int digitos = 0;
    try {
        digitos = DigitosContables();
    } catch (const db::ErrorBD&) {
        ui::Avisos().Aviso(QStringLiteral("No se puede conectar con contabilidad"), QString());
        return false;
    }
    if (digitos == 0) {
        ui::Avisos().Aviso(QString::fromUtf8(SinDigitos), QString());
        return false;
    }
    return true;
}

bool TFormularioContabilizacion::FormActivate() {
    if (ParametrosActual().NuevoEnlace) {
        ui::Avisos().Aviso(QString::fromUtf8(textos_.ParametrosCambiados), QString::fromUtf8(textos_.CerrarYAbrir));
        return false;
    }
    if (!ContabilidadDisponible(textos_.SinDigitos)) return false;
    // Not null here: ContabilidadDisponible has already refused a missing application.
    TAplicacion* app = ObtenerAplicacion();
    const Fila emp = LeerUna(16, QStringLiteral("BDCON,BDSAS"), QStringLiteral("COD = 1"), {});
    // BDCon must be settled before CargarSeries, which compares each series' database with it.
    // Outside the web link a blank BDCON means the application's own database.
    if (ParametrosActual().EnlaceContabilidadWeb) BDCon = emp.T("BDSAS");
    else BDCon = emp.T("BDCON").isEmpty() ? app->BDatos : emp.T("BDCON");
    Periodo->SetText(QString());
    Ini = Fin = 0;
    // Read in code order, so the lowest code wins if several periods are marked as default.
    const auto defecto = Leer(8020, QStringLiteral("COD,INI,FIN"), QStringLiteral("DEF = ?"), {kAst}, QStringLiteral("COD"));
    if (!defecto.empty() && (defecto.front().E("INI") != 0 || defecto.front().E("FIN") != 0)) {
        Periodo->SetText(defecto.front().T("COD"));
        Ini = defecto.front().E("INI");
        Fin = defecto.front().E("FIN");
    }
    MarcarSeleccion();
    DesgloseAsientoRetencion = LeerUna(8012, QStringLiteral("ASIRET"), QStringLiteral("COD = 1"), {}).T("ASIRET") == kAst;
    PrimerPaso = true;
    CargarSeries();
    CargarCuentasIVA(false);
    return true;
}

void TFormularioContabilizacion::CargarSeries() {
    // Emptied first because each run loads the list again.
    TSeries.clear();
    // Every series of the accounting database is posted, however many there are.
    for (const Fila& s : Leer(15, QStringLiteral("COD,BD,SER"), QString(), {}, QStringLiteral("COD"))) {
        const QString bd = s.T("BD");
        // A series that names no database is kept; one that names another database is left out.
        if (!bd.isEmpty() && bd != BDCon.trimmed()) continue;
        if (s.T("SER").isEmpty()) continue;
        TSeries << s.T("COD");
    }
}

void TFormularioContabilizacion::PeriodoSalidaconCambio() {
    // Cleared first, so an unknown period or one without dates does not leave the previous
    // period's limits in force.
    Ini = Fin = 0;
    const auto p = Leer(8020, QStringLiteral("INI,FIN"), QStringLiteral("COD = ?"), {Periodo->Text().trimmed()});
    if (p.empty()) return;
    if (p.front().E("INI") == 0 || p.front().E("FIN") == 0) {
        ui::Avisos().Aviso(QString::fromUtf8(textos_.PeriodoSinFechas), QString::fromUtf8(textos_.ReviseContabilidad));
        Periodo->SetText(QString());
        return;
    }
    Ini = p.front().E("INI");
    Fin = p.front().E("FIN");
    for (TEntrada* f : Fechas()) {
        const int v = f->Vf();
        // Dates already typed that fall outside the new period are emptied without a message;
        // blank ones (0) stay as they are.
        if (v != 0 && (v < Ini || v > Fin)) f->SetValor(QVariant());
    }
}

void TFormularioContabilizacion::FechaSalidaconCambio(TEntrada* Campo) {
    // Without a period there are no limits to hold the date against.
    if (Periodo->Text().trimmed().isEmpty()) return;
    const int v = Campo->Vf();
    if (v >= Ini && v <= Fin) return;
    ui::Avisos().Aviso(QString::fromUtf8(textos_.FueraPeriodo), QString());
    Campo->SetValor(QVariant());
    Campo->Foco();
}

// A blank end takes the period's own limit: with Ini 100 and Fin 200, a blank Desde and a Hasta of
// 150 give 100 to 150.
void TFormularioContabilizacion::Rango(TEntrada* Desde, TEntrada* Hasta, int& Inicio, int& Final) const {
    Inicio = Desde->Vf() != 0 ? Desde->Vf() : Ini;
    Final = Hasta->Vf() != 0 ? Hasta->Vf() : Fin;
}

void TFormularioContabilizacion::AnotarResultado(int TipoDocumento, int TipoOperacion, const QString& Documento,
                                                 int Fecha, const QString& Asiento, const QString& Texto,
                                                 double Importe) {
    // FicResultado exists only while Ejecutar is running, so this may be called only from within
    // Pasadas.
    db::TTablaMemoria& t = *FicResultado;
    // Lines are only added here, so the highest number is the last one given.
    t.Append();
    // Ejecutar sets the counter to 0 for each run, so the first line is number 1.
    t.SetValor("LIN", ++UltimaLinea);
    t.SetValor("TIPDOC", TipoDocumento);
    t.SetValor("TIPOPE", TipoOperacion);
    t.SetValor("DOC", Documento);
    t.SetValor("FEC", Fecha);
    t.SetValor("ASI", Asiento);
    t.SetValor("TXT", Texto.left(200));
    // IMP is written only when the table's specification has that field; otherwise Importe is
    // dropped.
    if (conImporte_) t.SetValor("IMP", Importe);
    t.Post();
    // Tells Ejecutar that there is something to print; without it the run ends with the message
    // that there are no data.
    SiResultados = true;
}

void TFormularioContabilizacion::Ejecutar(int Funcion, const QString& Resultados, const char* Especificacion,
                                          const std::function<void()>& Pasadas, void (*ListaLinea)(int, QString&)) {
    if (Funcion != 1 && Funcion != 3) return;
    const QString periodo = Periodo->Text().trimmed();
    if (periodo.isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Debe indicar el periodo contable"), QString());
        return;
    }
    // A real run writes the documents' links: the user's save right on
    // those files first, as the bar asks it for a save.
    if (Funcion == 1) {
        // Must be assigned before ConDerecho, and gives the files marked at that moment. A
        // simulation skips the question.
        Barra1->FicherosDerechos = [this] { return FicherosMarcados(); };
        if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return;
    }
    try {
        // Set before anything else in the run, since the entry methods and the report title depend
        // on it.
        Simulacion = Funcion == 3;
        CargarSeries();
        // The closing mark is read at each run, as the period may have been closed since it was
        // chosen.
        if (LeerUna(8020, QStringLiteral("CER"), QStringLiteral("COD = ?"), {periodo}).T("CER") == kAst) {
            ui::Avisos().Aviso(QString::fromUtf8(textos_.PeriodoCerrado), QString());
            return;
        }
        // Held from before the first question to every way out of the run.
        TitularBloqueo titular;
        auto bloqueo = BloqueoPeriodo::Tomar(periodo, PuestoContabilizacion(), &titular);
        // An empty Puesto means that the lock failed without a known holder, so there is nobody to
        // name and nothing to offer to release.
        if (!bloqueo && !titular.Puesto.isEmpty()) {
            // Another computer's hold, perhaps left by one that stopped: who
            // and since when, and the offer to release it (No proposed). No
            // transaction is open here.
            if (!Confirmar(QString::fromUtf8(kOtroPuestoContabilizando),
                           titular.Texto() + QString::fromUtf8(". ¿Desea liberar el periodo?"), false))
                return;
            // Liberar is given the holder the user was shown, so the release refers to that hold.
            BloqueoPeriodo::Liberar(periodo, titular);
            // Emptied so that a second failure does not name the holder just released. The lock is
            // then asked for again, since another computer may have taken it in between.
            titular = TitularBloqueo{};
            bloqueo = BloqueoPeriodo::Tomar(periodo, PuestoContabilizacion(), &titular);
        }
        if (!bloqueo) {
            ui::Avisos().Aviso(QString::fromUtf8(kOtroPuestoContabilizando), titular.Puesto.isEmpty() ? QString() : titular.Texto());
            return;
        }
        SiResultados = false;
        UltimaLinea = 0;
        FicResultado = CrearTablaMemoria(Resultados, QLatin1String(Especificacion));
        FicResultado->CrearTabla();
        // AnotarResultado relies on this flag, so it is settled before Pasadas adds the first
        // line.
        conImporte_ = QLatin1String(Especificacion).contains(QLatin1String("_IMP"));
        Pasadas();
        if (SiResultados) {
            Informe1->Inicializar();
            Informe1->Titulo = Informe1->Nombre = Simulacion ? QString::fromUtf8("Resultado de la simulación")
                                                             : QString::fromUtf8("Resultado de Contabilización");
            Informe1->FicheroDataSet = FicResultado.get();
            Informe1->OnListaLinea = [ListaLinea](report::TCelda& c, QString& v) { ListaLinea(c.Tag, v); };
            Informe1->Listar(1, QStringLiteral("TIPDOC,TIPOPE,LIN,FEC"));
            // The report holds a bare pointer to the table, which is destroyed at the end of this
            // method, so it is detached here and in the error path.
            Informe1->FicheroDataSet = nullptr;
        } else {
            ui::Avisos().Aviso(QStringLiteral("No hay datos que contabilizar"), QString());
        }
    } catch (const db::ErrorBD& e) {
        // The lock's variable belongs to the try block, so its lifetime has ended before this
        // message waits for the user.
        CerrarMensaje();
        if (Informe1) Informe1->FicheroDataSet = nullptr;
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    // Reached after a finished run and after an error alike; the early returns above all come
    // before the table is created.
    FicResultado.reset();
}

}  // namespace vkt
