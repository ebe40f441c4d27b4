/*
 * Provides the strip of 27 quick buttons in the main window. Buttons 1 to 20 are slots filled from
 * the menu definition and the quick key lines of the program; 21 to 27 have fixed actions.
 * AsignarBotones fills the slots and keeps the option of each in NumeroBoton, which ClickenBoton
 * later reads to enter that option. MontarBotonesPrincipal does the whole sequence: it finds or
 * creates the strip in its tool bar and then assigns the buttons.
 */
#include "shell/BotonesRapidos.h"

#include <QAction>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "shell/Cinta.h"
#include "shell/DefinicionMenu.h"
#include "shell/BotonesRapidosParametros.h"

namespace vkt {

namespace {

// The hint of button 23 is blank here because it depends on the brand; AsignarBotones supplies it.
struct Fijo { int boton; const char* glifo; const char* pista; };
const Fijo kFijos[] = {{21, "NUE147", "Cambiar Base de Datos"},
                       {22, "NUE1", "Configurar parámetros de la aplicación"},
                       {23, "NUE32", ""},
                       {24, "NUE13", "Calculadora"},
                       {25, "NUE14", "Manual del programa"},
                       {26, "NUE128", "Impresion de pantalla"},
                       {27, "NUE12", "Salida del programa"}};

void Glifo(QToolButton* b, int numero) {
    b->setIcon(numero == 0 ? QIcon() : QIcon(ImagenRecurso(QStringLiteral("NUE") + QString::number(numero))));
}

}  // namespace

// The left edge of each button, indexed by its number, with place 0 unused. Slots 1 to 17 are 46
// apart, so slot 17 is at 738. Only the fixed group depends on the width: exactly 800 takes the
// narrowest set, 801 to 1279 the middle one and 1280 the widest.
std::array<int, 28> PosicionesBotones(int Anchura) {
    std::array<int, 28> x{};
    for (int n = 1; n <= 17; ++n) x[size_t(n)] = 2 + 46 * (n - 1);
    x[18] = 780;
    x[19] = 822;
    x[20] = 864;
    std::array<int, 7> fijos = {906, 1020, 1062, 1104, 1146, 1188, 1230};
    if (Anchura <= 800) fijos = {462, 508, 554, 600, 646, 692, 751};
    else if (Anchura < 1280) fijos = {692, 738, 784, 830, 876, 922, 978};
    for (int i = 0; i < 7; ++i) x[size_t(21 + i)] = fijos[size_t(i)];
    return x;
}

TBotones::TBotones(TAplicacion& Aplicacion, QWidget* Padre) : QFrame(Padre), aplicacion_(Aplicacion) {
    setObjectName(QStringLiteral("Botones1"));
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedHeight(49);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Provisional places for a wide screen; AsignarBotones moves the fixed group once it reads the
    // real width.
    const auto x = PosicionesBotones(1280);
    for (int n = 1; n <= 27; ++n) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Iconos%1").arg(n));
        b->setProperty("Tag", n);
        b->setGeometry(x[size_t(n)], 2, 45, 45);
        b->setIconSize(QSize(40, 40));
        // Button 21 starts disabled with the slots, because it needs more than one database and
        // that is counted later.
        b->setEnabled(n >= 22);
        b->setFocusPolicy(Qt::NoFocus);  // the keyboard stays on the forms
        connect(b, &QToolButton::clicked, this, [this, n] {
            // An error of the action is shown; it never leaves the event.
            try {
                ClickenBoton(n);
            } catch (const std::exception& e) {
                ui::Avisos().Aviso(QString::fromUtf8(e.what()), QString());
            }
        });
        iconos_[size_t(n)] = b;
    }
    hide();
}

// Uses ContarBasesDatos when it is set and otherwise counts the rows of a query. A query that
// gives nothing or fails falls back on NumeroBD, so the strip can still be set up.
int TBotones::BasesDatos() const {
    if (ContarBasesDatos) return ContarBasesDatos();
    try {
        auto filas = AbrirConsultaFichero(921, QStringLiteral("DAT"), QStringLiteral("DAT"),
                                          QStringLiteral("PRG=") + QString::number(aplicacion_.NumeroAplicacion921));
        if (!filas) return aplicacion_.NumeroBD;
        int n = 0;
        for (; !filas->Eof(); filas->Next()) ++n;
        return n;
    } catch (const std::exception&) {
        return aplicacion_.NumeroBD;
    }
}

void TBotones::AsignarBotones(const QString& Nombre) {
    TAplicacion& a = aplicacion_;
    if (a.Velmora) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xD5, 0xD5, 0xD5));  // 14013909
        setPalette(p);
    }
    show();
    const QString web = a.Zern      ? QStringLiteral("Acceso a página Web ZERN Software")
                        : a.Velmora ? QStringLiteral("Acceso a página Web Velmora Profesional")
                                    : QStringLiteral("Acceso a página Web VKT");
    // Place 0 of the array holds no button, hence the check.
    for (QToolButton* b : iconos_)
        if (b) b->setAutoRaise(true);
    iconos_[21]->setEnabled(BasesDatos() > 1);
    for (const Fijo& f : kFijos) {
        QToolButton* b = iconos_[size_t(f.boton)];
        b->setIcon(QIcon(ImagenRecurso(QString::fromLatin1(f.glifo))));
        b->setToolTip(f.boton == 23 ? web : QString::fromUtf8(f.pista));
        if (f.boton >= 22) b->setEnabled(true);
    }
    // Empties the slots first, so a second call leaves no icon, hint or option of the earlier
    // assignment.
    for (int n = 1; n <= 20; ++n) {
        QToolButton* b = iconos_[size_t(n)];
        b->setEnabled(false);
        b->setToolTip(QString());
        Glifo(b, 0);
        NumeroBoton[size_t(n)] = 0;
        Personalizado[size_t(n)] = false;
        b->show();
    }
    const QString programa = ProgramaMenu(a, Nombre);
    const std::vector<EntradaMenu> entradas = LeerDefinicionMenu(a, programa);
    const RanurasRapidas ranuras = CalcularRanuras(LineasClavesRapidas(programa), programa, entradas, ModoRapido::Menu);
    for (int n = 1; n <= 20; ++n) {
        const RanuraRapida& r = ranuras[size_t(n)];
        // Option 0 marks a free slot unless it is a custom one. A custom slot with option 0 is
        // enabled, but ClickenBoton ignores its click.
        if (r.Opcion == 0 && !r.Personalizada) continue;
        QToolButton* b = iconos_[size_t(n)];
        b->setEnabled(true);
        NumeroBoton[size_t(n)] = r.Opcion;
        Personalizado[size_t(n)] = r.Personalizada;
        Glifo(b, r.Grafico);
        if (!r.Personalizada) b->setToolTip(r.Texto);
        // An option whose window is not there would do nothing.
        b->setVisible(AccionesShell::OpcionDisponible(r.Opcion));
    }
    // A custom slot takes the window title of its option as hint.
    for (const EntradaMenu& e : entradas)
        for (int n = 1; n <= 20; ++n)
            if (Personalizado[size_t(n)] && NumeroBoton[size_t(n)] == e.NumeroPrograma)
                iconos_[size_t(n)]->setToolTip(e.TituloVentana);
    // Leaves the button in its place, without icon or hint. It has to run after the loop over
    // kFijos, which enables buttons 22 to 27.
    auto apagar = [&](int n) {
        iconos_[size_t(n)]->setEnabled(false);
        Glifo(iconos_[size_t(n)], 0);
        iconos_[size_t(n)]->setToolTip(QString());
    };
    if (a.SinBotonWeb || a.Tercero != 0) apagar(23);
    if (a.SinBotonAyuda) apagar(25);
    // The web page without its address and the calculator without its
    // program would do nothing; the screen print without a printer says so.
    iconos_[23]->setVisible(!AccionesShell::PaginaMarca(a).isEmpty());
    iconos_[24]->setVisible(AccionesShell::CalculadoraDisponible());
    const int anchura = a.AnchuraPantalla;
    // On narrower screens the fixed group sits on top of the last slots, which are therefore
    // disabled. At 800 it starts at 462, the place of slot 11; at 1024 it starts at 692, the place
    // of slot 16.
    if (anchura <= 800) {
        for (int n = 11; n <= 20; ++n) iconos_[size_t(n)]->setEnabled(false);
    } else if (anchura < 1280) {
        for (int n = 16; n <= 20; ++n) iconos_[size_t(n)]->setEnabled(false);
    }
    const auto x = PosicionesBotones(anchura <= 0 ? 1280 : anchura);
    for (int n = 21; n <= 27; ++n) iconos_[size_t(n)]->move(x[size_t(n)], 2);
}

// Runs the button with this number; one outside 1 to 27 does nothing.
void TBotones::ClickenBoton(int Tag) {
    TAplicacion& a = aplicacion_;
    auto salir = [&] {
        // Closing the main window asks every open window first; a window
        // that refuses keeps the program running.
        if (QWidget* principal = window(); principal && principal != this) {
            // The operation is recorded only when the close was accepted. A failure to record it
            // is shown and does not undo the close.
            if (principal->close()) {
                try {
                    a.RegistrarOperacion(3, QString(), QString());
                } catch (const std::exception& e) {
                    ui::Avisos().Aviso(QStringLiteral("Error en proceso"), QString::fromUtf8(e.what()));
                }
            }
        }
    };
    if (Tag >= 1 && Tag <= 20) {
        const int opcion = NumeroBoton[size_t(Tag)];
        if (opcion == 0) return;
        try {
            a.EntrarenOpcion(opcion);
        } catch (const std::exception& e) {
            ui::Avisos().Aviso(QStringLiteral("Error en proceso"), QString::fromUtf8(e.what()));
        }
        return;
    }
    switch (Tag) {
    case 21: AccionesShell::Utilidad(a, 1007); break;
    case 22:
        // The hook, when set, takes the place of the built-in settings form.
        if (AbrirParametros) AbrirParametros();
        else TFormularioParametros(a).Execute();
        break;
    case 23:
        AccionesShell::AbrirPagina(a, AccionesShell::PaginaMarca(a));
        // Opening the web page also closes the program, except with the values 4, 5 and 6 of
        // ProgramaWeb or in the remote version.
        if (!(a.ProgramaWeb == 4 || a.ProgramaWeb == 5 || a.ProgramaWeb == 6 || a.VersionRemota)) salir();
        break;
    case 24: AccionesShell::AbrirCalculadora(); break;
    case 25: AccionesShell::MostrarManual(a); break;
    case 26: AccionesShell::ImprimirPantalla(this); break;
    case 27: salir(); break;
    default: break;
    }
}

// show and hide also come through here. Changing the action makes the tool bar call this method
// again, so each step first compares with the present state, which ends the recursion.
void TBotones::setVisible(bool Visible) {
    QFrame::setVisible(Visible);
    // In the main window's tool bar the action carries the visibility, and
    // the tool bar shows and hides with it.
    if (auto* barra = qobject_cast<QToolBar*>(parentWidget())) {
        for (QAction* accion : barra->actions())
            if (barra->widgetForAction(accion) == this && accion->isVisible() != Visible) accion->setVisible(Visible);
        // isVisibleTo tells whether the bar would show once its parent does, so the comparison
        // also holds before the main window is on screen.
        if (barra->isVisibleTo(barra->parentWidget()) != Visible) barra->setVisible(Visible);
    }
}

// The strip is looked up by object name, so repeated calls return the same one. The main window
// owns the tool bar and the tool bar owns the strip; without a main window it throws.
TBotones* CrearBotonesPrincipal(TAplicacion& Aplicacion) {
    auto* principal = qobject_cast<QMainWindow*>(Aplicacion.parent());
    if (!principal) throw db::ErrorBD(QStringLiteral("No existe la ventana principal de la aplicación"));
    auto* botones = principal->findChild<TBotones*>(QStringLiteral("Botones1"));
    if (!botones) {
        auto* barra = new QToolBar(principal);
        barra->setObjectName(QStringLiteral("BarraBotones"));
        barra->setMovable(false);
        barra->setFloatable(false);
        botones = new TBotones(Aplicacion, barra);
        barra->addWidget(botones);
        principal->addToolBar(Qt::TopToolBarArea, barra);
        // The constructor hid the strip before addWidget had made its action. Hiding it again
        // carries the state to that action, and the strip stays out of sight until AsignarBotones
        // shows it.
        botones->hide();
    }
    return botones;
}

// Calling it again, for example after the menu has changed, assigns the existing buttons anew.
TBotones* MontarBotonesPrincipal(TAplicacion& Aplicacion) {
    TBotones* botones = CrearBotonesPrincipal(Aplicacion);
    botones->AsignarBotones();
    return botones;
}

}  // namespace vkt
