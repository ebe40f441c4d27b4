#include "shell/TF00.h"

#include <map>
#include <set>

#include <QCloseEvent>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QScreen>
#include <QGuiApplication>
#include <QTabWidget>
#include <algorithm>
#include <optional>

#include "app/Aplicacion.h"
#include "app/ChequeoFicheros.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "shell/Cinta.h"
#include "shell/CopiasSeguridad.h"
#include "shell/FabricaFormularios.h"
#include "shell/MarcoVentana.h"
#include "shell/OpcionesQuitadas.h"
#include "shell/TF14.h"
#include "shell/VentanasEntrada.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);
constexpr int kParametros = 16;

// A start-up step that failed with its own messages already shown.
struct PasoFallido {};

int Hoy() { return QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt(); }

QString FechaTexto(int fecha) {
    const QDate d(fecha / 10000, fecha / 100 % 100, fecha % 100);
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Every row of a result set as its values by field, the set closed.
std::vector<QVariantList> Filas(std::unique_ptr<db::TDataSet> consulta, const QStringList& campos) {
    std::vector<QVariantList> filas;
    for (; consulta && !consulta->Eof(); consulta->Next()) {
        QVariantList fila;
        for (const QString& c : campos) fila << consulta->Valor(c);
        filas.push_back(fila);
    }
    CerrarConsulta(consulta);
    return filas;
}

}  // namespace

int NuevaClaveOperacion(int Tipo, int Clave) {
    struct Fila {
        int antigua, emitidas, recibidas;
    };
    static const Fila tabla[] = {{6, 6, 0},    {7, 0, 6},    {8, 7, 7},    {9, 8, 8},    {10, 9, 9},
                                 {11, 10, 10}, {12, 11, 11}, {13, 0, 12},  {14, 12, 0},  {15, 13, 0},
                                 {16, 14, 0},  {17, 0, 13},  {18, 15, 14}, {19, 22, 19}, {20, 23, 20}};
    for (const Fila& f : tabla)
        if (f.antigua == Clave) return Tipo == 1 ? f.emitidas : f.recibidas;
    return 0;
}

TF00::TF00(QWidget* parent) : QMainWindow(parent), aplicacion_(new TAplicacion(this)), area_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("F00"));
    setWindowTitle(QStringLiteral("Gestión Comercial"));
    resize(1024, 700);
    area_->setObjectName(QStringLiteral("AreaVentanas"));
    // A window taller or wider than the area is scrolled to, never cut.
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // A window closed gives the activation back to the one active before it.
    area_->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    setCentralWidget(area_);
    aplicacion_->setObjectName(QStringLiteral("Aplicacion1"));
    aplicacion_->Aplicacion = QStringLiteral("VKTGES");
    aplicacion_->Moneda = MoPesetas;
    aplicacion_->SinBotonWeb = false;
    aplicacion_->SinBotonAyuda = false;
    aplicacion_->Manual = true;
    aplicacion_->OnAbrir = [this](const QString& BD) { Aplicacion1Abrir(BD); };
    // Backups and restores of the window menu (items 1024 and 1025).
    RegistrarVentanasCopias(*aplicacion_);
    // The ribbon ("Ribbon") and the quick-access buttons ("Botones1") are
    // added by their own units; the application object finds them by name
    // and uses the classic menu while there are none. The left menu starts
    // hidden.
    auto* izquierdo = new QTabWidget(this);
    izquierdo->setObjectName(QStringLiteral("MenuIzquierdo"));
    izquierdo->setTabPosition(QTabWidget::West);
    izquierdo->hide();
    // The report components the print routines of other subsystems find on
    // the main form by name.
    for (const char* nombre : {"Modelos", "RvSystem1", "RvRenderPDF1", "RvRenderRTF1", "Conexion1", "Conexion3",
                               "Conexion4", "Conexion5", "Conexion6", "Conexion7", "Conexion8", "ConexionPFotM1",
                               "ConexionPFotM2", "ConexionPFotD1", "ConexionPFotD2", "ReportPrincipal",
                               "frxPDFExport1", "frxRTFExport1", "DSDataset7"}) {
        auto* o = new QObject(this);
        o->setObjectName(QString::fromLatin1(nombre));
    }
    splash_ = new TFSplash();
    splash_->FormShow(TFSplash::CarpetaPrograma());
    menusAnteriores_ = ReconstruirMenusParametros();
    ReconstruirMenusParametros() = [this] { ReconstruirMenusOpciones(); };
}

TF00::~TF00() {
    ReconstruirMenusParametros() = menusAnteriores_;
    if (aplicacion_) aplicacion_->LiberarBloqueoBaseDatos();
    delete splash_;
}

bool TF00::Terminar() {
    falloArranque_ = true;
    if (splash_) splash_->hide();
    ui::TerminarAplicacion();
    return true;
}

void TF00::MostrarSplash() {
    if (!splash_) return;
    splash_->Preparar(*aplicacion_);
    splash_->show();
    splash_->repaint();
}

bool TF00::FormCreate() {
    if (aplicacion_->Inicializar()) return Terminar();
    // The installation is known now: the look of its brand.
    if (splash_) splash_->FormShow(TFSplash::CarpetaPrograma());
    InstalarVentanasEntrada(*aplicacion_);
    // Ribbon, quick-access buttons and the navigation windows.
    InstalarVentanasNavegacion(*aplicacion_);
    // The background picture of the window area, stretched over it.
    const QString fondo = aplicacion_->FicheroImagen(QString());
    QPixmap imagen;
    if (!fondo.isEmpty() && QFileInfo::exists(fondo) && imagen.load(fondo)) {
        imagenFondo_ = new QLabel(area_->viewport());
        imagenFondo_->setObjectName(QStringLiteral("ImagenFondo"));
        imagenFondo_->setPixmap(imagen);
        imagenFondo_->setScaledContents(true);
        imagenFondo_->setGeometry(area_->viewport()->rect());
        imagenFondo_->lower();
    }
    if (QObject* modelos = findChild<QObject*>(QStringLiteral("Modelos"), Qt::FindDirectChildrenOnly))
        modelos->setProperty("ProjectFile", aplicacion_->DiscoPrograma + aplicacion_->RutaRaiz + QStringLiteral("\\") +
                                                aplicacion_->Aplicacion + QStringLiteral("\\") +
                                                aplicacion_->Aplicacion + QStringLiteral(".RAV"));
    return false;
}

bool TF00::FormShow() {
    try {
        return MostrarFormulario();
    } catch (const std::exception& e) {
        // A sign-in or a list of databases that cannot be read ends the start.
        MostrarAviso(QStringLiteral("Error en proceso: ") + aplicacion_->MensajeProceso, QString::fromUtf8(e.what()));
        MostrarAviso(QStringLiteral("La Aplicación se cerrará"), QString());
        return Terminar();
    }
}

bool TF00::MostrarFormulario() {
    if (aplicacion_->GestionarUsuarios()) return Terminar();
    if (ui::TerminacionSolicitada()) return Terminar();
    const int bases = aplicacion_->LeerBasesdeDatos();
    if (bases == 0 || ui::TerminacionSolicitada()) return Terminar();
    if (bases == 1) {
        MostrarSplash();
        return IniciarPrograma();
    }
    const QString bd = aplicacion_->Servicios.FormularioBD ? aplicacion_->Servicios.FormularioBD() : QString();
    return Aplicacion1Abrir(bd);
}

bool TF00::Aplicacion1Abrir(const QString& BD) {
    MostrarSplash();
    if (!aplicacion_->SalidaBasedeDatos(BD)) return Terminar();
    return IniciarPrograma();
}

bool TF00::IniciarPrograma() {
    aplicacion_->OnCrear = nullptr;
    QString detalle;
    try {
        if (aplicacion_->Abrir(false)) throw db::ErrorBD(QString());
        if (ConvertirDatos()) return Terminar();
        CargarOpcionesPrograma();
    } catch (const std::exception& e) {
        detalle = QString::fromUtf8(e.what());
        if (!aplicacion_->MensajeProceso.isEmpty())
            MostrarAviso(QStringLiteral("Error en proceso: ") + aplicacion_->MensajeProceso, detalle);
        // Without a step named the reason goes with the closing message.
        MostrarAviso(QStringLiteral("La Aplicación se cerrará"),
                     aplicacion_->MensajeProceso.isEmpty() ? detalle : QString());
        return Terminar();
    }
    aplicacion_->OnCrear = [this](int Formulario, const QString& Nombre, int Ayuda) {
        try {
            CrearFormulario(Formulario, Nombre, Ayuda);
        } catch (const std::exception& e) {
            // The window could not be made; the main form stays usable.
            MostrarAviso(QString::fromUtf8(e.what()), QString());
        }
    };
    if (splash_) splash_->hide();
    return false;
}

// ---------------------------------------------------------------------------
// One-shot data conversions

bool TF00::Conversion(int Numero, const QString& Texto, const std::function<void()>& Convertir) {
    const int marcador = 12000 + Numero;
    // A marker with its date is a finished conversion. A marker without one
    // is a conversion that was cut short (the program killed half-way): it
    // runs again, which every conversion allows.
    try {
        if (LeerRegistro1(kParametros, marcador)) {
            QVariant fecha;
            LeerCampoFichero(kParametros, QStringLiteral("POS"), fecha);
            if (fecha.toInt() != 0) return false;
        } else if (!InsertarRegistro(kParametros, QString::number(marcador))) {
            throw db::ErrorBD(QStringLiteral("No se puede grabar el marcador de la conversión %1").arg(Numero));
        }
        Convertir();
        if (!ModificarRegistro(kParametros, QString::number(marcador), QStringLiteral("POS"), QString::number(Hoy())))
            throw db::ErrorBD(QStringLiteral("No se puede grabar el marcador de la conversión %1").arg(Numero));
        return false;
    } catch (const std::exception& e) {
        QString detalle = QString::fromUtf8(e.what());
        try {
            BorrarRegistro1(kParametros, marcador);
        } catch (const std::exception& borrado) {
            // The marker stays without a date, so the next start retries
            // anyway; the reason is shown with the conversion's.
            detalle += QStringLiteral(" / ") + QString::fromUtf8(borrado.what());
        }
        MostrarAviso(QStringLiteral("Error en proceso: ") + Texto, detalle);
        MostrarAviso(QStringLiteral("La Aplicación se cerrará"), QString());
        return true;
    }
}

bool TF00::ConvertirDatos() {
    return Conversion11() || Conversion12() || Conversion13() || Conversion14() || Conversion15() || Conversion16();
}

bool TF00::Conversion11() {
    return Conversion(11, QStringLiteral("Procesando 11"), [this] {
        aplicacion_->ProcesarLabelSplash(1, QStringLiteral("Procesando Nº 11..."));
        aplicacion_->ProcesarLabelSplash(2, QStringLiteral("..."));
        const QStringList campos = {QStringLiteral("TIE"), QStringLiteral("ANO"), QStringLiteral("SER"),
                                    QStringLiteral("COD"), QStringLiteral("LIN"), QStringLiteral("FECHA")};
        const auto filas =
            Filas(AbrirConsultaFichero(408, QStringLiteral("TIE,ANO,SER,COD,LIN"),
                                       QStringLiteral("TIE,ANO,SER,COD,LIN,FEC_407_TIE_ANO_SER_COD AS FECHA"),
                                       QStringLiteral("(FEC=0 OR FEC IS NULL)"), ocCargarTodo),
                  campos);
        const int n = int(filas.size());
        for (int i = 0; i < n; ++i) {
            aplicacion_->ProcesarLabelSplash(2, QStringLiteral("Registro %1 de %2").arg(i + 1).arg(n));
            const QVariantList& f = filas[size_t(i)];
            QStringList clave;
            for (int k = 0; k < 5; ++k) clave << f[k].toString();
            // The key as a list: the series is the user's text.
            ModificarRegistroComprobado(408, clave, QStringLiteral("FEC"), {QString::number(f[5].toInt())});
        }
    });
}

bool TF00::Conversion12() {
    return Conversion(12, QStringLiteral("Procesando ") + QStringLiteral("12"), [this] {
        aplicacion_->ProcesarLabelSplash(1, QStringLiteral("Realizando Cambio de Version Nº ") + QStringLiteral("12") +
                                                QStringLiteral("..."));
        aplicacion_->ProcesarLabelSplash(2, QStringLiteral("Nuevas Claves 340. Facturas"));
        for (int fichero : {19, 35})
            if (!EjecutarSentenciaFichero(fichero, QStringLiteral("UPDATE ** SET CLAOP=CLA340")))
                throw db::ErrorBD(QStringLiteral("No se pueden preparar las claves del fichero %1").arg(fichero));
        const QStringList campos = {QStringLiteral("ANO"), QStringLiteral("SER"), QStringLiteral("COD"),
                                    QStringLiteral("CLAOP"), QStringLiteral("FEC")};
        for (int tipo : {1, 2}) {
            const int fichero = tipo == 1 ? 19 : 35;
            const QString texto = tipo == 1 ? QStringLiteral("Nuevas Claves 340. Facturas Emitidas: ")
                                            : QStringLiteral("Nuevas Claves 340. Facturas Recibidas: ");
            const auto filas = Filas(AbrirConsultaFichero(fichero, QStringLiteral("FEC"), campos.join(QLatin1Char(',')),
                                                          QStringLiteral("CLAOP>5") + kSep +
                                                              QStringLiteral("CLAOP IS NOT NULL"),
                                                          ocCargarTodo),
                                     campos);
            for (const QVariantList& f : filas) {
                aplicacion_->ProcesarLabelSplash(2, texto + FechaTexto(f[4].toInt()));
                // The key as a list: the series is the user's text.
                ModificarRegistroComprobado(fichero, {f[0].toString(), f[1].toString(), f[2].toString()},
                                            QStringLiteral("CLAOP"),
                                            {QString::number(NuevaClaveOperacion(tipo, f[3].toInt()))});
            }
        }
    });
}

bool TF00::Conversion13() {
    return Conversion(13, QStringLiteral("Procesando 13"), [this] {
        aplicacion_->ProcesarLabelSplash(1, QStringLiteral("Procesando Nº 13..."));
        aplicacion_->ProcesarLabelSplash(2, QStringLiteral("Lotes de albaranes de proveedores"));
        // The lots of purchase delivery-note lines are kept by line and lot.
        RehacerClaveFichero(*aplicacion_, 112);
    });
}

bool TF00::Conversion14() {
    return Conversion(14, QStringLiteral("Procesando 14"), [this] {
        aplicacion_->ProcesarLabelSplash(1, QStringLiteral("Procesando Nº 14..."));
        aplicacion_->ProcesarLabelSplash(2, QStringLiteral("Clientes fidelizados"));
        // The cardholders, once keyed by card number, get a customer code:
        // the rows without one are numbered after the highest code, in card
        // order, and the table then takes the code as its key.
        // The opening's table check has given the table its code column.
        {
            const auto filas = Filas(AbrirConsultaFichero(120, QStringLiteral("BAR"), QStringLiteral("BAR"),
                                                          QStringLiteral("(COD=0 OR COD IS NULL)"), ocCargarTodo),
                                     {QStringLiteral("BAR")});
            std::vector<QString> tarjetas;
            for (const QVariantList& f : filas) tarjetas.push_back(f[0].toString());
            std::sort(tarjetas.begin(), tarjetas.end());
            int siguiente = 1;
            for (const QVariantList& f : Filas(AbrirConsultaFichero(120, QStringLiteral("COD"), QStringLiteral("COD"),
                                                                    QStringLiteral("COD>0"), ocCargarTodo),
                                               {QStringLiteral("COD")}))
                siguiente = std::max(siguiente, f[0].toInt() + 1);
            for (const QString& t : tarjetas)
                if (!EjecutarSentenciaFichero(120, QStringLiteral("UPDATE ** SET COD=? WHERE BAR=?"), {siguiente++, t}))
                    throw db::ErrorBD(QStringLiteral("No se puede numerar la tarjeta %1").arg(t));
        }
        RehacerClaveFichero(*aplicacion_, 120);
    });
}

bool TF00::Conversion15() {
    return Conversion(15, QStringLiteral("Procesando 15"), [this] {
        aplicacion_->ProcesarLabelSplash(1, QStringLiteral("Procesando Nº 15..."));
        aplicacion_->ProcesarLabelSplash(2, QStringLiteral("Lotes de inventarios"));
        // The lots of stock-count lines are kept by line and lot.
        RehacerClaveFichero(*aplicacion_, 114);
    });
}

bool TF00::Conversion16() {
    return Conversion(16, QStringLiteral("Procesando 16"), [this] {
        aplicacion_->ProcesarLabelSplash(1, QStringLiteral("Procesando Nº 16..."));
        aplicacion_->ProcesarLabelSplash(2, QStringLiteral("Condiciones y puntos de tarjetas"));
        // The special conditions, once kept by card number, belong to the
        // member who holds the card: they take its code and are keyed by
        // code and line. Conditions of a card no member holds never reached
        // a sale and are dropped.
        std::map<QString, int> socios;
        for (const QVariantList& f : Filas(AbrirConsultaFichero(120, QStringLiteral("COD"), QStringLiteral("COD,BAR"),
                                                                QStringLiteral("(BAR<>'' AND BAR IS NOT NULL)"), ocCargarTodo),
                                           {QStringLiteral("COD"), QStringLiteral("BAR")}))
            socios.emplace(f[1].toString().trimmed(), f[0].toInt());
        std::set<QString> tarjetas;
        for (const QVariantList& f :
             Filas(AbrirConsultaFichero(121, QStringLiteral("BAR"), QStringLiteral("BAR"), QString(), ocCargarTodo),
                   {QStringLiteral("BAR")}))
            tarjetas.insert(f[0].toString().trimmed());
        for (const QString& t : tarjetas) {
            const auto s = socios.find(t);
            const bool hecho = s == socios.end()
                                   ? EjecutarSentenciaFichero(121, QStringLiteral("DELETE FROM ** WHERE BAR=? OR BAR IS NULL"), {t})
                                   : EjecutarSentenciaFichero(121, QStringLiteral("UPDATE ** SET COD=? WHERE BAR=?"), {s->second, t});
            if (!hecho) throw db::ErrorBD(QStringLiteral("No se pueden asignar las condiciones de la tarjeta %1").arg(t));
        }
        RehacerClaveFichero(*aplicacion_, 121);
        // The manual points, once keyed by card, date and time (two lines of
        // one card in one minute collided), are numbered per card in the
        // order of their date and time; the numbers pass above any the table
        // holds first, so no two rows ever meet on one.
        {
            constexpr int kPaso = 1000000000;
            const auto filas = Filas(AbrirConsultaFichero(122, QStringLiteral("CLI,FEC,HOR"), QStringLiteral("CLI,FEC,HOR"),
                                                          QString(), ocCargarTodo),
                                     {QStringLiteral("CLI"), QStringLiteral("FEC"), QStringLiteral("HOR")});
            QString tarjeta;
            int linea = 0;
            for (const QVariantList& f : filas) {
                if (f[0].toString() != tarjeta) tarjeta = f[0].toString(), linea = 0;
                if (!EjecutarSentenciaFichero(122, QStringLiteral("UPDATE ** SET LIN=? WHERE CLI=? AND FEC=? AND HOR=?"),
                                              {kPaso + ++linea, f[0], f[1], f[2]}))
                    throw db::ErrorBD(QStringLiteral("No se pueden numerar los puntos de la tarjeta %1").arg(tarjeta));
            }
            if (!EjecutarSentenciaFichero(122, QStringLiteral("UPDATE ** SET LIN=LIN-? WHERE LIN>?"), {kPaso, kPaso}))
                throw db::ErrorBD(QStringLiteral("No se pueden numerar los puntos de las tarjetas"));
        }
        RehacerClaveFichero(*aplicacion_, 122);
    });
}

// ---------------------------------------------------------------------------
// Parameters, options and restrictions

void TF00::CargarOpcionesPrograma() {
    aplicacion_->MensajeProceso = QStringLiteral("Leyendo parametros del Programa");
    aplicacion_->MensajeProceso = QStringLiteral("Cargado Parametros Generales");
    for (bool* f : {&ExisteF95, &ExisteF18, &ExisteF19, &ExisteF54, &ExisteF43, &ExisteF17, &ExisteF15, &ExisteF16,
                    &ExisteF31, &ExisteF55, &ExisteF138})
        *f = false;
    ServiciosArranque& s = ServiciosDeArranque();
    ParametrosActuales = s.CargarParametrosPrograma ? s.CargarParametrosPrograma(*aplicacion_) : InterruptoresPrograma();
    DesactivarOpciones();
    CargarRestricciones();
    if (s.ActualizarIVAVigente) s.ActualizarIVAVigente(*aplicacion_);
    if (ParametrosActuales.DirectoTPV) CrearFormulario(105, QStringLiteral("Introducción de ventas TPV"), 0);
}

void TF00::DesactivarOpciones() {
    TAplicacion& a = *aplicacion_;
    const InterruptoresPrograma& p = ParametrosActuales;
    a.OpcionesRibbon.NumOpcEliminadas = 0;
    const ServiciosArranque& s = ServiciosDeArranque();
    bool contabilidad = false;
    if (s.ContabilidadInstalada) {
        contabilidad = s.ContabilidadInstalada(a);
    } else {
        const int n = a.NumeroDeAplicacion(QStringLiteral("VKTCON"));
        contabilidad = n > 0 && n <= TAplicacion::MaxAplicaciones && a.ExisteAplicacion[size_t(n)];
    }
    for (const OpcionesQuitadas& fila : TablaOpcionesQuitadas())
        if (fila.Quitar(p, contabilidad))
            for (int o : fila.Opciones) a.QuitarOpcionMenu(o);

    if (a.MenuoRibbon) {
        const auto filas = Filas(AbrirConsultaFichero(921, QStringLiteral("DAT"), QStringLiteral("DAT"),
                                                      QStringLiteral("PRG=") + QString::number(a.NumeroAplicacion921)),
                                 {QStringLiteral("DAT")});
        if (s.ConstruirRibbon) s.ConstruirRibbon(a, int(filas.size()));
    }
}

void TF00::ReconstruirMenusOpciones() {
    TAplicacion& a = *aplicacion_;
    if (a.MenuAcceso) {
        a.ConstruirMenuAcceso(QString(), QString());
        a.ConstruirMenuUtilidades();
    }
    // The switches as just saved, not those of the start-up.
    const ServiciosArranque& s = ServiciosDeArranque();
    if (s.CargarParametrosPrograma) ParametrosActuales = s.CargarParametrosPrograma(a);
    DesactivarOpciones();
}

void TF00::CargarRestricciones() {
    RestriccionesUsuario.clear();
    const TAplicacion& a = *aplicacion_;
    if (a.VersionRemota) {
        for (int i = 1; i <= a.MenusSaaS && i < int(a.MenuSaaS.size()); ++i) RestriccionesUsuario.push_back(a.MenuSaaS[size_t(i)]);
    } else if (a.NumeroUsuario > 0 && a.HayVKTComun) {
        const auto filas =
            Filas(AbrirConsultaFichero(45012, QStringLiteral("USU"), QStringLiteral("FIC"),
                                       QStringLiteral("USU=") + QString::number(a.NumeroUsuario) + kSep +
                                           QStringLiteral("PRO='") + a.Aplicacion + QStringLiteral("'")),
                  {QStringLiteral("FIC")});
        for (const QVariantList& f : filas) RestriccionesUsuario.push_back(f[0].toInt());
    }
    NRestricciones = int(RestriccionesUsuario.size());
}

bool TF00::ComprobarRestricciones(int Ficha) const {
    for (int i = 0; i < NRestricciones && i < int(RestriccionesUsuario.size()); ++i)
        if (RestriccionesUsuario[size_t(i)] == Ficha) return true;
    return false;
}

int TF00::CalcularAlturaPantalla(int Tipo) { return Tipo == 2 ? 590 : 575; }

int TF00::Arrancar() {
    // The splash stays up through the sign-in and the choice of database; the
    // start goes on even when it cannot be shown.
    try {
        if (splash_) {
            splash_->show();
            splash_->repaint();
        }
    } catch (const std::exception& e) {
        if (splash_) splash_->hide();
        MostrarAviso(QString::fromUtf8(e.what()), QString());
    }
    if (FormCreate()) return 1;
    // The whole screen even where no window manager maximises a window.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen()) setGeometry(pantalla->availableGeometry());
    showMaximized();
    if (FormShow() || ui::TerminacionSolicitada()) return 1;
    return 0;
}

// ---------------------------------------------------------------------------
// Form factory

QWidget* TF00::CrearFormulario(int Formulario, const QString& Nombre, int Ayuda) {
    Q_UNUSED(Ayuda);  // the help button of the master bars comes with the record bar
    if (!AbreVentana(Formulario)) return nullptr;
    QWidget* ventana = vkt::CrearFormulario(Formulario, area_);
    if (!ventana) return nullptr;
    const QString nombre = NombreFormulario(Formulario);
    QWidget* hallada = nombre.isEmpty() ? nullptr
                       : ventana->objectName() == nombre ? ventana
                                                         : area_->findChild<QWidget*>(nombre);
    QMdiSubWindow* marco = EnmarcarFormulario(area_, ventana, [&](QMdiSubWindow* m) {
        if (hallada && !Nombre.isEmpty()) {
            hallada->setWindowTitle(Nombre);
            m->setWindowTitle(Nombre);
        }
    });
    area_->setActiveSubWindow(marco);
    return ventana;
}

void TF00::closeEvent(QCloseEvent* evento) {
    // Each child window is asked first, so unsaved edits are not lost.
    area_->closeAllSubWindows();
    if (!area_->subWindowList().isEmpty()) {
        evento->ignore();
        return;
    }
    aplicacion_->LiberarBloqueoBaseDatos();
    QMainWindow::closeEvent(evento);
}

}  // namespace vkt
