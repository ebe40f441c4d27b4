#include "journeys/Recorrido.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QToolTip>
#include <QWindow>
#include <QTimer>
#include <algorithm>
#include <mutex>

#include "Programa.h"
#include "app/Aplicacion.h"
#include "platform/db/Conexion.h"
#include "controls/Entrada.h"
#include "comun/CorreoPrueba.h"
#include "platform/net/Correo.h"
#include "platform/os/Cp1252.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "shell/Arranque.h"
#include "shell/Puesto.h"
#include "shell/Cinta.h"
#include "shell/TF00.h"

namespace vkt::recorrido {

namespace {

// A caption as compared: blanks folded, the accelerator mark and a final
// colon left out.
QString Normal(QString t) {
    t.remove(QLatin1Char('&'));
    t = t.simplified();
    if (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed();
}

bool Igual(const QString& a, const QString& b) { return Normal(a) == Normal(b); }

bool Visible(const QWidget* w) { return w && w->isVisible() && w->window()->isVisible(); }

QRect Global(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

}  // namespace

bool Recorrido::EsMensaje(const QWidget* w) {
    return qobject_cast<const QMessageBox*>(w) || dynamic_cast<const TVentanaAviso2*>(w) ||
           dynamic_cast<const TVentanaConfirmar*>(w) || dynamic_cast<const TVentanaAyuda*>(w);
}

namespace {

// Reading order: top to bottom, then left to right.
void OrdenarLectura(std::vector<QWidget*>& v) {
    std::stable_sort(v.begin(), v.end(), [](QWidget* a, QWidget* b) {
        const QRect ra = Global(a), rb = Global(b);
        if (std::abs(ra.top() - rb.top()) > 4) return ra.top() < rb.top();
        return ra.left() < rb.left();
    });
}

// The file name of a step: letters without accents, digits, '-' and '_'.
QString NombreFichero(const QString& paso, int largo = 60) {
    QString r;
    for (QChar c : paso.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) continue;
        if (c.isLetterOrNumber() && c.unicode() < 128) r += c;
        else if (!r.endsWith(QLatin1Char('_'))) r += QLatin1Char('_');
    }
    while (r.endsWith(QLatin1Char('_'))) r.chop(1);
    return r.left(largo);
}

// Where the keyboard's keys go: the focus widget, else the active window.
// When a modal window has closed and no window is active, a window manager
// gives the keyboard back to the main window (with the focus where its form
// left it); the offscreen platform and a bare X server have none, so that is
// done here, as the user's click on the window would.
QWidget* DestinoTeclas(QWidget* Principal) {
    // An open pop-up (a menu, a list box's list) takes the keyboard while it
    // is up: its own focus widget, else the pop-up itself.
    if (QWidget* emergente = QApplication::activePopupWidget())
        return emergente->focusWidget() ? emergente->focusWidget() : emergente;
    // A modal window that has just come up: a window manager hands it the
    // keyboard a moment after it shows, and a user types once it has it.
    // Where it does not arrive, the user's click on the window gives it.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
        const auto suyo = [modal] {
            const QWidget* f = QApplication::focusWidget();
            return QApplication::activeWindow() == modal && (!f || f->window() == modal);
        };
        if (!suyo()) {
            QDeadlineTimer limite(2000);
            while (!suyo() && !limite.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
            if (!suyo()) {
                modal->activateWindow();
                QDeadlineTimer activar(1000);
                while (!suyo() && !activar.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
            }
        }
    }
    if (QWidget* f = QApplication::focusWidget()) return f;
    if (QWidget* m = QApplication::activeModalWidget()) return m;
    // A window that was hidden (a closed dialog) holds no keyboard either.
    const QWidget* activa = QApplication::activeWindow();
    if ((!activa || !activa->isVisible()) && Principal && Principal->isVisible()) {
        Principal->activateWindow();
        QDeadlineTimer limite(1000);
        while (QApplication::activeWindow() != Principal && !limite.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        // The window area activates its sub-window and gives the focus back
        // to the field that last had it a little later: the keys wait.
        QDeadlineTimer asentar(100);
        while (!asentar.hasExpired()) QApplication::processEvents(QEventLoop::AllEvents, 20);
        if (QWidget* f = QApplication::focusWidget()) return f;
    }
    return QApplication::activeWindow();
}

const char* const kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "VKT_DISCOS",
                                  "VKT_PROGRAMA"};

}  // namespace

// ---------------------------------------------------------------------------
// The home, the installation and the start-up

Recorrido::Recorrido(const QString& Nombre) : nombre_(Nombre) {
    for (const char* v : kVariables) {
        std::optional<QByteArray> antes;
        if (qEnvironmentVariableIsSet(v)) antes = qgetenv(v);
        entorno_.emplace_back(QByteArray(v), antes);
    }
    const QString casa = casa_.Ruta();
    qputenv("HOME", QFile::encodeName(casa));
    qputenv("XDG_DATA_HOME", QFile::encodeName(casa + "/.local/share"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(casa + "/.config"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(casa + "/.cache"));
    // The default drives of a user's machine, not those of the test run.
    qunsetenv("VKT_DISCOS");
    qunsetenv("VKT_PROGRAMA");
    // The key of the fresh installation first, so that what a journey seals
    // before the start-up (the workstation's mail password) opens after it.
    QDir().mkpath(DiscoC() + "/VKT");
    security::EstablecerClaveInstalacion(security::CargarClaveInstalacion(DiscoC() + "/VKT", QString()));

    const QString raiz = qEnvironmentVariable("VKT_CAPTURAS");
    capturas_ = (raiz.isEmpty() ? casa + "/capturas" : raiz + "/recorridos") + "/" + NombreFichero(Nombre, 160);
    QDir().mkpath(capturas_);
    for (const QString& viejo : QDir(capturas_).entryList({"*.png"}, QDir::Files)) QFile::remove(capturas_ + "/" + viejo);

    reloj_ = new QTimer();
    reloj_->setInterval(25);
    QObject::connect(reloj_, &QTimer::timeout, [this] { Vigilar(); });
    reloj_->start();
}

Recorrido::~Recorrido() {
    reloj_->stop();
    // Nothing may stay open: a modal window left would block the next journey.
    for (int i = 0; i < 5; ++i) {
        QWidget* m = VentanaModal();
        if (!m) break;
        ADD_FAILURE() << "a modal window stayed open at the end: " << m->windowTitle().toStdString();
        m->close();
        Pausa(50);
    }
    for (const QString& t : imprevistos_) ADD_FAILURE() << "unexpected message: " << t.toStdString();
    principal_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    delete reloj_;
    ui::EstablecerServicioAvisos(nullptr);
    ui::OlvidarTerminacion();
    for (const auto& [v, antes] : entorno_) {
        if (antes) qputenv(v.constData(), *antes);
        else qunsetenv(v.constData());
    }
}

QString Recorrido::DiscoC() const { return casa_.Ruta() + "/.local/share/VKTGES/C"; }

void Recorrido::ConfigurarPuesto(const QStringList& Lineas) {
    const QString ruta = DiscoC() + "/VKT/CONFIG.VKT";
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QStringList todas;
    {
        QFile f(ruta);
        if (f.open(QIODevice::ReadOnly)) {
            const QString texto = os::DecodificarCp1252(f.readAll());
            for (const QString& l : texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) todas << l;
        }
    }
    todas << Lineas;
    test::EscribirBytes(ruta, os::CodificarCp1252(todas.join("\r\n") + "\r\n"));
}

bool Recorrido::ConfigurarCorreoPruebas(const QString& Origen) {
    if (!test::HayServidorCorreo()) return false;
    // The machine trusts the test server's authority, as a shop's machine
    // trusts its provider's.
    net::EstablecerFicheroCACorreo(qEnvironmentVariable("VKT_SMTP_CA"));
    ConfigurarPuesto({"SERVIDORSMTP=" + qEnvironmentVariable("VKT_SMTP_SERVIDOR"),
                      "PUERTOSMTP=" + qEnvironmentVariable("VKT_SMTP_PUERTO"),
                      "USUARIOSMTP=" + qEnvironmentVariable("VKT_SMTP_USUARIO"), "ORIGENSMTP=" + Origen,
                      "PASSWORDSMTP=" + GuardarClavePuesto(qEnvironmentVariable("VKT_SMTP_CLAVE")),
                      "AUTENTIFICACIONSMTP=*", "ENCRIPTACIONSSL=*"});
    return true;
}

bool Recorrido::Arrancar() {
    // Once per process, as the program does at its start.
    static std::once_flag registrado;
    std::call_once(registrado, [] { RegistrarPrograma(); });
    ui::OlvidarTerminacion();
    try {
        principal_ = ArrancarPrograma({});
    } catch (const std::exception& e) {
        ADD_FAILURE() << "the start-up threw: " << e.what();
        principal_.reset();
    }
    if (!principal_) {
        Captura("arranque fallido");
        ADD_FAILURE() << "the program ended during its start-up; messages: "
                      << imprevistos_.join(" | ").toStdString();
        return false;
    }
    Esperar([this] { return Visible(principal_.get()) && Pestanas().contains("Procesos"); }, 10000);
    principal_->activateWindow();
    Esperar([this] { return principal_->isActiveWindow(); }, 2000);
    Captura("arranque");
    return SigueVivo();
}

void Recorrido::Salir() {
    if (!principal_) return;
    Captura("salida");
    principal_->close();
    principal_.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

TF00* Recorrido::Principal() const { return principal_.get(); }

std::shared_ptr<db::TConexion> Recorrido::SegundoPuesto() const {
    const TAplicacion* app = principal_ ? principal_->Aplicacion1() : nullptr;
    if (!app || !app->BasedeDatosIB) {
        ADD_FAILURE() << "no company open on Firebird for a second workstation";
        return {};
    }
    auto puesto = db::TConexion::Firebird(app->BasedeDatosIB->Base(), QStringLiteral("SYSDBA"), app->ClaveInterBase);
    if (!puesto) ADD_FAILURE() << "the second workstation does not reach " << app->BasedeDatosIB->Base().toStdString();
    return puesto;
}

bool Recorrido::SigueVivo() {
    QString fallo;
    if (ui::TerminacionSolicitada()) fallo = "the program asked to end during the journey";
    else if (!principal_ || !principal_->isVisible()) fallo = "the main window is no longer shown";
    if (fallo.isEmpty()) return true;
    // Said once, with the step after which it happened.
    if (!muerto_) ADD_FAILURE() << fallo.toStdString() << " (after step " << paso_ << ")";
    muerto_ = true;
    return false;
}

// ---------------------------------------------------------------------------
// Finding

QMdiArea* Recorrido::AreaVentanas() const {
    return principal_ ? qobject_cast<QMdiArea*>(principal_->centralWidget()) : nullptr;
}

namespace {

// The ribbon's notebook: the visible tab widget of the main window outside
// its window area.
QTabWidget* Cinta(QMainWindow* principal, QMdiArea* area) {
    if (!principal) return nullptr;
    for (QTabWidget* t : principal->findChildren<QTabWidget*>()) {
        if (!Visible(t)) continue;
        if (area && area->isAncestorOf(t)) continue;
        return t;
    }
    return nullptr;
}

}  // namespace

QMenuBar* Recorrido::MenuClasico() const {
    if (!principal_) return nullptr;
    // The menu widget, never QMainWindow::menuBar(), which would make one.
    auto* barra = qobject_cast<QMenuBar*>(principal_->menuWidget());
    return barra && Visible(barra) ? barra : nullptr;
}

namespace {

// The titles of the classic menu a user sees.
QList<QAction*> TitulosMenu(QMenuBar* barra) {
    QList<QAction*> r;
    if (!barra) return r;
    for (QAction* a : barra->actions())
        if (a->isVisible() && !a->isSeparator() && a->menu() && !Normal(a->text()).isEmpty()) r << a;
    return r;
}

// The items of a menu that open a window or run a utility, with the
// sub-menus above each one: those a user sees and can choose, in menu order.
// A group's own number (300 to 999) runs nothing.
void HojasMenu(QMenu* Menu, QList<QAction*> Camino, std::vector<QList<QAction*>>& Hojas) {
    for (QAction* a : Menu->actions()) {
        if (!a->isVisible() || a->isSeparator() || !a->isEnabled()) continue;
        QList<QAction*> c = Camino;
        c << a;
        if (QMenu* sub = a->menu()) {
            HojasMenu(sub, c, Hojas);
            continue;
        }
        const int numero = a->data().toInt();
        if (numero == 0 || (numero >= 300 && numero < 1000)) continue;
        Hojas.push_back(c);
    }
}

// The system utilities: their caption on the ribbon and the classic menu's.
const std::pair<const char*, const char*> kUtilidadesMenu[] = {
    {"Informes", "Generador de informes"},
    {"Base Datos", "Información B.D."},
    {"N.I.F.", "Fichero común de N.I.F."},
    {"Empresas", "Fichero común de Empresas"},
    {"Realizar", "Realizar copia de seguridad"},
    {"Restaurar", "Restaurar copia de seguridad"},
    {"Puesto", "Configurar puesto de trabajo"},
    {"Acerca de", "Acerca de ..."},
};

// Whether the option is the one of this caption: the same caption, or, in
// the classic menu, the utility's item that the ribbon's caption names.
bool EsOpcion(const OpcionCinta& o, const QString& Texto) {
    if (Igual(o.Texto, Texto)) return true;
    if (!o.Accion) return false;
    for (const auto& [cinta, menu] : kUtilidadesMenu)
        if (Igual(Texto, QString::fromUtf8(cinta)) && Igual(o.Texto, QString::fromUtf8(menu))) return true;
    return false;
}

}  // namespace

QStringList Recorrido::Pestanas() const {
    QStringList r;
    if (QTabWidget* c = Cinta(principal_.get(), AreaVentanas()))
        for (int i = 0; i < c->count(); ++i) r << Normal(c->tabText(i));
    else
        for (QAction* a : TitulosMenu(MenuClasico())) r << Normal(a->text());
    return r;
}

std::vector<OpcionCinta> Recorrido::OpcionesPestanaActual() const {
    std::vector<OpcionCinta> r;
    QTabWidget* c = Cinta(principal_.get(), AreaVentanas());
    if (!c) {
        // The classic menu: the items under the title chosen.
        for (QAction* t : TitulosMenu(MenuClasico())) {
            if (!Igual(t->text(), menuElegido_)) continue;
            std::vector<QList<QAction*>> hojas;
            HojasMenu(t->menu(), {}, hojas);
            for (const QList<QAction*>& h : hojas) r.push_back({Normal(t->text()), Normal(h.back()->text()), {}, {}, h.back()});
            break;
        }
        return r;
    }
    if (!c->currentWidget()) return r;
    const QString pestana = Normal(c->tabText(c->currentIndex()));
    // The option captions: labels with the hand cursor; a large option's
    // second line stands right under its first one.
    // Those of a folded group lie in its drop-down, reached by its group button.
    const auto* ribbon = principal_ ? principal_->findChild<const TRibbonVKT*>(QStringLiteral("Ribbon")) : nullptr;
    auto plegada = [ribbon](const QLabel* l) -> QWidget* {
        QToolButton* b = ribbon ? ribbon->DesplegableDe(l) : nullptr;
        return b && Visible(b) ? b : nullptr;
    };
    std::vector<QLabel*> etiquetas;
    for (QLabel* l : c->currentWidget()->findChildren<QLabel*>())
        if ((Visible(l) || plegada(l)) && !l->text().trimmed().isEmpty() && l->cursor().shape() == Qt::PointingHandCursor)
            etiquetas.push_back(l);
    auto debajo = [](QLabel* arriba, QLabel* abajo) {
        const QRect a = Global(arriba), b = Global(abajo);
        return arriba->parentWidget() == abajo->parentWidget() && a.left() == b.left() && b.top() > a.top() &&
               b.top() - a.top() < 16;
    };
    for (QLabel* l : etiquetas) {
        if (std::any_of(etiquetas.begin(), etiquetas.end(), [&](QLabel* o) { return o != l && debajo(o, l); }))
            continue;  // a second line
        QString texto = l->text();
        for (QLabel* o : etiquetas)
            if (o != l && debajo(l, o)) texto += QLatin1Char(' ') + o->text();
        r.push_back({pestana, Normal(texto), l, Visible(l) ? nullptr : plegada(l)});
    }
    std::vector<QWidget*> orden;
    for (const OpcionCinta& o : r) orden.push_back(o.Boton);
    OrdenarLectura(orden);
    std::vector<OpcionCinta> ordenadas;
    for (QWidget* w : orden)
        for (const OpcionCinta& o : r)
            if (o.Boton == w) ordenadas.push_back(o);
    // Left to right by groups: the ribbon reads across, not down; a folded
    // group where its button stands.
    auto izquierda = [](const OpcionCinta& o) {
        return o.Desplegable ? Global(o.Desplegable).left() * 1000 + o.Boton->x() : Global(o.Boton).left() * 1000;
    };
    std::stable_sort(ordenadas.begin(), ordenadas.end(),
                     [&](const OpcionCinta& a, const OpcionCinta& b) { return izquierda(a) < izquierda(b); });
    return ordenadas;
}

std::vector<OpcionCinta> Recorrido::OpcionesCinta(const QStringList& Excepto) {
    std::vector<OpcionCinta> r;
    for (const QString& p : Pestanas()) {
        if (Excepto.contains(p)) continue;
        if (!PulsarPestana(p)) continue;
        for (const OpcionCinta& o : OpcionesPestanaActual()) r.push_back(o);
    }
    return r;
}

QTabBar* Recorrido::BarraConPestana(const QString& Texto, QWidget* Dentro) const {
    QWidget* raiz = Dentro ? Dentro : principal_.get();
    if (!raiz) return nullptr;
    QMdiArea* area = AreaVentanas();
    for (QTabBar* b : raiz->findChildren<QTabBar*>()) {
        // A notebook whose pages are chosen by buttons keeps a bar too small to see.
        if (!Visible(b) || b->width() <= 1 || b->height() <= 1) continue;
        // The ribbon is searched outside the window area; a form's pages inside it.
        if (!Dentro && area && area->isAncestorOf(b)) continue;
        for (int i = 0; i < b->count(); ++i)
            if (Igual(b->tabText(i), Texto)) return b;
    }
    return nullptr;
}

QWidget* Recorrido::FormularioActivo() const {
    QMdiArea* area = AreaVentanas();
    if (!area) return nullptr;
    QMdiSubWindow* s = area->activeSubWindow();
    if (!s) s = area->currentSubWindow();
    return s && s->isVisible() ? s->widget() : nullptr;
}

QStringList Recorrido::TitulosFormularios() const {
    QStringList r;
    if (QMdiArea* area = AreaVentanas())
        for (QMdiSubWindow* s : area->subWindowList())
            if (s->isVisible()) r << s->windowTitle();
    return r;
}

QWidget* Recorrido::VentanaModal() {
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
}

QWidget* Recorrido::Ambito() const {
    if (QWidget* m = VentanaModal()) return m;
    if (QWidget* f = FormularioActivo()) return f;
    return principal_.get();
}

QWidget* Recorrido::Campo(const QString& Titulo, QWidget* Dentro, int n) const {
    QWidget* raiz = Dentro ? Dentro : Ambito();
    if (!raiz) return nullptr;
    std::vector<QWidget*> editores, titulos;
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (!Visible(w) || !w->isEnabled()) continue;
        if (auto* e = qobject_cast<QLineEdit*>(w)) {
            if (!e->isReadOnly()) editores.push_back(w);
        } else if (qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                   qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w)) {
            editores.push_back(w);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            if (Igual(c->text(), Titulo) && !c->text().isEmpty()) titulos.push_back(w);  // the box is its own entry
            else editores.push_back(w);
        }
        if (auto* l = qobject_cast<QLabel*>(w); l && Igual(l->text(), Titulo)) titulos.push_back(w);
    }
    // A line edit inside a combo box or spin box is the same entry.
    editores.erase(std::remove_if(editores.begin(), editores.end(),
                                  [](QWidget* e) {
                                      QWidget* p = e->parentWidget();
                                      return qobject_cast<QLineEdit*>(e) &&
                                             (qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p));
                                  }),
                   editores.end());
    OrdenarLectura(titulos);
    int vistos = 0;
    for (QWidget* t : titulos) {
        QWidget* elegido = nullptr;
        if (qobject_cast<QCheckBox*>(t)) {
            elegido = t;
        } else {
            const QRect rt = Global(t);
            int mejor = 1 << 30;
            // On its row to the right...
            for (QWidget* e : editores) {
                const QRect re = Global(e);
                if (std::abs(re.center().y() - rt.center().y()) > std::max(rt.height(), re.height()) / 2 + 2) continue;
                const int dx = re.left() - rt.right();
                if (dx < -4 || dx > 400 || dx >= mejor) continue;
                mejor = dx;
                elegido = e;
            }
            // ... else right under it.
            if (!elegido)
                for (QWidget* e : editores) {
                    const QRect re = Global(e);
                    const int dy = re.top() - rt.bottom();
                    if (dy < -2 || dy > 40 || dy >= mejor) continue;
                    if (re.right() < rt.left() || re.left() > rt.right()) continue;
                    mejor = dy;
                    elegido = e;
                }
        }
        if (elegido && vistos++ == n) return elegido;
    }
    return nullptr;
}

QString Recorrido::TextoBoton(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return Normal(b->text());
    // The picture buttons of the message dialogs paint their caption from
    // the picture's name.
    const QString imagen = w->property("Imagen").toString();
    if (!imagen.isEmpty()) {
        QString resto = imagen;
        if (resto.startsWith("TIPO") && resto.size() > 4 && resto.at(4).isDigit()) resto = resto.mid(5);
        if (resto.startsWith("SI")) return QStringLiteral("Sí");
        if (resto.startsWith("NO")) return QStringLiteral("No");
        if (resto == "OK") return QStringLiteral("Aceptar");
        return QStringLiteral("Cancelar");
    }
    if (auto* l = qobject_cast<const QLabel*>(w)) return Normal(l->text());
    return {};
}

QWidget* Recorrido::Boton(const QString& Texto, QWidget* Dentro) const {
    QWidget* raiz = Dentro ? Dentro : Ambito();
    if (!raiz) return nullptr;
    std::vector<QWidget*> hallados;
    for (QWidget* w : raiz->findChildren<QWidget*>()) {
        if (!Visible(w) || !w->isEnabled()) continue;
        const bool boton = qobject_cast<QAbstractButton*>(w) || w->property("Imagen").isValid() ||
                           (qobject_cast<QLabel*>(w) && w->cursor().shape() == Qt::PointingHandCursor);
        if (boton && Igual(TextoBoton(w), Texto)) hallados.push_back(w);
    }
    OrdenarLectura(hallados);
    return hallados.empty() ? nullptr : hallados.front();
}

QWidget* Recorrido::BotonConPista(const QString& Pista, QWidget* Dentro) const {
    QWidget* raiz = Dentro ? Dentro : Ambito();
    if (!raiz) return nullptr;
    std::vector<QWidget*> hallados;
    for (QWidget* w : raiz->findChildren<QWidget*>())
        if (Visible(w) && w->isEnabled() && w->toolTip().contains(Pista, Qt::CaseInsensitive)) hallados.push_back(w);
    OrdenarLectura(hallados);
    return hallados.empty() ? nullptr : hallados.front();
}

QStringList Recorrido::TextosVisibles(QWidget* Ventana) {
    QStringList r;
    if (!Ventana) return r;
    if (!Ventana->windowTitle().isEmpty()) r << Ventana->windowTitle();
    for (QWidget* w : Ventana->findChildren<QWidget*>()) {
        if (!Visible(w)) continue;
        if (auto* l = qobject_cast<QLabel*>(w)) r << l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) r << e->text();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) r << b->text();
        else if (auto* c = qobject_cast<QComboBox*>(w)) r << c->currentText();
        else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) r << p->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w)) r << t->toPlainText();
        else if (auto* b = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < b->count(); ++i) r << b->tabText(i);
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w); v && v->model()) {
            const QAbstractItemModel* m = v->model();
            for (int f = 0; f < std::min(m->rowCount(), 300); ++f)
                for (int c = 0; c < std::min(m->columnCount(), 60); ++c) r << m->index(f, c).data().toString();
        }
    }
    r.removeAll(QString());
    for (QString& t : r) t = t.simplified();
    return r;
}

bool Recorrido::MuestraTexto(QWidget* Ventana, const QString& Texto) {
    const QStringList textos = TextosVisibles(Ventana);
    return std::any_of(textos.begin(), textos.end(), [&](const QString& t) { return t.contains(Texto); });
}

// ---------------------------------------------------------------------------
// Acting

bool Recorrido::EnVista(const QWidget* w) {
    if (!Visible(w)) return false;
    const QPoint centro = w->mapToGlobal(w->rect().center());
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (!QRect(p->mapToGlobal(QPoint(0, 0)), p->size()).contains(centro)) return false;
        // A scroll area shows only what lies in its viewport.
        if (auto* area = qobject_cast<const QAbstractScrollArea*>(p); area && area->viewport() && area->viewport()->isAncestorOf(w)) {
            const QWidget* v = area->viewport();
            if (!QRect(v->mapToGlobal(QPoint(0, 0)), v->size()).contains(centro)) return false;
        }
        if (p->isWindow()) break;
    }
    return true;
}

bool Recorrido::Pulsar(QWidget* w) {
    if (!w || !Visible(w)) return false;
    if (!EnVista(w)) {
        ADD_FAILURE() << "the button " << TextoBoton(w).toStdString() << " (" << w->objectName().toStdString()
                      << ") lies out of sight: a user cannot click it";
        return false;
    }
    const QPointer<QWidget> p(w);
    // A click on a window no one has activated (a closed dialog leaves none
    // active where no window manager runs) activates it, as a desktop does.
    if (QWidget* ventana = w->window(); !QApplication::activeWindow() && !QApplication::activeModalWidget()) {
        ventana->activateWindow();
        Esperar([&] { return QApplication::activeWindow() != nullptr; }, 1000);
        if (!p) return true;
    }
    // A check box is clicked on its box, as a user does: a box laid in a wide
    // cell takes no click in the empty middle of its row.
    QPoint punto = w->rect().center();
    if (auto* c = qobject_cast<QCheckBox*>(w)) {
        QStyleOptionButton o;
        o.initFrom(c);
        punto = c->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &o, c).center();
    }
    return PulsarEn(w, punto);
}

namespace {

// A widget as a failure names it: its class, name and caption.
std::string Describir(const QWidget* w) {
    if (!w) return "nothing";
    std::string r = w->metaObject()->className();
    if (!w->objectName().isEmpty()) r += " " + w->objectName().toStdString();
    if (const QString t = Recorrido::TextoBoton(w); !t.isEmpty()) r += " \"" + t.toStdString() + "\"";
    else if (!w->toolTip().isEmpty()) r += " (" + w->toolTip().toStdString() + ")";
    return r;
}

bool EsVentanaEncima(const QWidget* t, const QPoint& Global) {
    return t && t->isVisible() && t->isWindow() && t->frameGeometry().contains(Global);
}

}  // namespace

QWidget* Recorrido::DebajoDe(const QPoint& Global, QWidget* Ventana) {
    QWidget* arriba = nullptr;
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        // The X server knows which window is on top at the point. A tool
        // tip shown there takes no click of a user's: it is put away first.
        arriba = QApplication::widgetAt(Global);
        if (arriba && arriba->window()->windowType() == Qt::ToolTip) {
            QToolTip::hideText();
            Esperar([&] { return !QToolTip::isVisible(); }, 1000);
            arriba = QApplication::widgetAt(Global);
        }
        return arriba;
    }
    // Elsewhere the windows that stand over the others: an open pop-up, a
    // modal window, then the window the journey means.
    QWidget* ventana = nullptr;
    if (EsVentanaEncima(QApplication::activePopupWidget(), Global)) ventana = QApplication::activePopupWidget();
    else if (EsVentanaEncima(QApplication::activeModalWidget(), Global)) ventana = QApplication::activeModalWidget();
    else if (Ventana && EsVentanaEncima(Ventana->window(), Global)) ventana = Ventana->window();
    if (!ventana) return nullptr;
    QWidget* hijo = ventana->childAt(ventana->mapFromGlobal(Global));
    return hijo ? hijo : ventana;
}

bool Recorrido::PulsarEn(QWidget* w, const QPoint& Punto, Qt::MouseButton Boton, int Clics, bool Exacto) {
    if (!w) return false;
    const QPointer<QWidget> p(w);
    QPoint global;
    QPointer<QWidget> debajo;
    const auto alcanza = [&] {
        if (!p) return false;
        global = p->mapToGlobal(Punto);
        debajo = DebajoDe(global, p);
        return debajo && (debajo == p || (!Exacto && p->isAncestorOf(debajo)));
    };
    // A window that has just been shown or moved may still be on its way to
    // its place on the screen: it is given a moment to settle.
    if (!alcanza() && !Esperar(alcanza, 1000)) {
        if (!p) return false;
        ADD_FAILURE() << "the click meant for " << Describir(w) << " at (" << global.x() << "," << global.y()
                      << ") of the screen reaches " << Describir(debajo)
                      << (debajo && debajo->parentWidget() ? " in " + Describir(debajo->parentWidget()) : std::string())
                      << ", which lies there: a user's click never gets to it";
        return false;
    }
    const QPoint punto = debajo->mapFromGlobal(global);
    try {
        // The pointer arrives there (a move to the point it already stands
        // at moves nothing, and a control lit by the pointer would not see it).
        if (QCursor::pos() == global) QTest::mouseMove(debajo, punto + QPoint(1, 1));
        QTest::mouseMove(debajo, punto);
        if (!debajo) return true;
        QWindow* ventana = debajo->window()->windowHandle();
        if (Clics == 2) {
            QTest::mouseDClick(debajo, Boton, Qt::NoModifier, punto);
        } else if (Boton == Qt::RightButton && ventana) {
            // Through its window, which turns the right button into the
            // context menu's request of the widget under the pointer.
            QTest::mouseClick(ventana, Boton, Qt::NoModifier, ventana->mapFromGlobal(global));
        } else {
            QTest::mouseClick(debajo, Boton, Qt::NoModifier, punto);
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << "an exception left the click: " << e.what();
    }
    QApplication::processEvents();
    return true;
}

bool Recorrido::PulsarPestana(const QString& Texto, QWidget* Dentro) {
    if (!SigueVivo()) return false;
    QTabBar* b = BarraConPestana(Texto, Dentro);
    // The classic menu: its title of that text is chosen.
    if (!b && !Dentro && !Cinta(principal_.get(), AreaVentanas())) {
        for (QAction* t : TitulosMenu(MenuClasico()))
            if (Igual(t->text(), Texto)) {
                menuElegido_ = Normal(t->text());
                return true;
            }
        return false;
    }
    // A form whose pages are chosen by a strip of buttons.
    if (!b) return Dentro && PulsarBoton(Texto, Dentro);
    int i = 0;
    while (i < b->count() && !Igual(b->tabText(i), Texto)) ++i;
    const QRect r = b->tabRect(i);
    if (!b->rect().contains(r.center())) {
        ADD_FAILURE() << "the tab " << Texto.toStdString() << " is outside its bar: tab (" << r.x() << "," << r.y() << " "
                      << r.width() << "x" << r.height() << "), bar " << b->width() << "x" << b->height() << " "
                      << b->metaObject()->className() << " in " << b->parentWidget()->metaObject()->className();
        return false;
    }
    const QPointer<QTabBar> p(b);
    if (!PulsarEn(b, r.center())) return false;
    return Esperar([&] { return p && p->currentIndex() == i; }, 2000);
}

bool Recorrido::PulsarOpcion(const QString& Pestana, const QString& Texto) {
    if (!PulsarPestana(Pestana)) return false;
    for (const OpcionCinta& o : OpcionesPestanaActual())
        if (EsOpcion(o, Texto)) return PulsarOpcion(o);
    return false;
}

bool Recorrido::PulsarOpcion(const QString& Texto) {
    if (!SigueVivo()) return false;
    for (const QString& p : Pestanas()) {
        if (!PulsarPestana(p)) continue;
        for (const OpcionCinta& o : OpcionesPestanaActual())
            if (EsOpcion(o, Texto)) return PulsarOpcion(o);
    }
    return false;
}

bool Recorrido::PulsarOpcion(const OpcionCinta& Opcion) {
    if (Opcion.Accion) return PulsarEnMenu(Opcion);
    if (!Opcion.Boton) return false;
    if (Opcion.Desplegable && !Visible(Opcion.Boton)) {
        // The group is folded: its button drops its options down.
        if (!Pulsar(Opcion.Desplegable)) return false;
        if (!Esperar([&] { return Opcion.Boton && Visible(Opcion.Boton); }, 2000)) {
            ADD_FAILURE() << "the group button did not show the option " << Opcion.Texto.toStdString();
            return false;
        }
        Captura("grupo desplegado " + Opcion.Texto);
    }
    return Pulsar(Opcion.Boton);
}

bool Recorrido::PulsarFila(QWidget* f, const char* Tabla, int Fila) {
    auto* g = f->findChild<QAbstractItemView*>(QString::fromLatin1(Tabla));
    if (!g || !g->model() || g->model()->rowCount() <= Fila) return false;
    return PulsarEn(g->viewport(), g->visualRect(g->model()->index(Fila, 2)).center());
}

bool Recorrido::PulsarEnMenu(const OpcionCinta& Opcion) {
    QMenuBar* barra = MenuClasico();
    if (!barra || !SigueVivo()) return false;
    // The way down from the bar's title to the item.
    QList<QAction*> camino;
    for (QAction* t : TitulosMenu(barra)) {
        std::vector<QList<QAction*>> hojas;
        HojasMenu(t->menu(), {t}, hojas);
        for (const QList<QAction*>& h : hojas)
            if (h.back() == Opcion.Accion) camino = h;
        if (!camino.isEmpty()) break;
    }
    if (camino.size() < 2) {
        ADD_FAILURE() << "the classic menu does not reach the item " << Opcion.Texto.toStdString();
        return false;
    }
    QStringList ruta;
    for (QAction* a : camino) ruta << Normal(a->text());
    const std::string nombre = ruta.join(" > ").toStdString();
    // Whatever is open is left first: a click on the bar toggles its menu.
    auto cerrarMenus = [] {
        for (int i = 0; i < 8 && QApplication::activePopupWidget(); ++i) {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            Pausa(20);
        }
    };
    cerrarMenus();
    // The bar takes the click of a window nobody activated as a desktop gives it.
    if (QWidget* ventana = barra->window(); !QApplication::activeWindow() && !QApplication::activeModalWidget()) {
        ventana->activateWindow();
        Esperar([&] { return QApplication::activeWindow() != nullptr; }, 1000);
    }
    // The title: where the bar draws it, inside the bar (a title that does
    // not fit goes to the bar's overflow button and is out of sight).
    const QRect titulo = barra->actionGeometry(camino.front());
    if (titulo.isEmpty() || !barra->rect().contains(titulo.center())) {
        ADD_FAILURE() << "the menu title " << ruta.front().toStdString() << " lies out of sight on the bar ("
                      << barra->width() << " wide)";
        return false;
    }
    try {
        if (!PulsarEn(barra, titulo.center())) {
            cerrarMenus();
            return false;
        }
        for (int i = 1; i < camino.size(); ++i) {
            QAction* a = camino[i];
            QMenu* menu = camino[i - 1]->menu();
            if (!Esperar([&] { return menu && menu->isVisible(); }, 2000)) {
                ADD_FAILURE() << "the menu " << Normal(camino[i - 1]->text()).toStdString() << " did not open on the way to "
                              << nombre;
                cerrarMenus();
                return false;
            }
            const QRect r = menu->actionGeometry(a);
            const QRect pantalla = menu->screen() ? menu->screen()->geometry() : QRect();
            const QPoint centro = menu->mapToGlobal(r.center());
            if (r.isEmpty() || !menu->rect().contains(r.center()) || (pantalla.isValid() && !pantalla.contains(centro))) {
                ADD_FAILURE() << "the menu item " << Normal(a->text()).toStdString() << " lies out of sight on the way to "
                              << nombre;
                cerrarMenus();
                return false;
            }
            if (i + 1 == camino.size()) Captura("menu " + ruta.join(" - "));
            if (!PulsarEn(menu, r.center())) {
                cerrarMenus();
                return false;
            }
        }
    } catch (const std::exception& e) {
        ADD_FAILURE() << "an exception left the menu " << nombre << ": " << e.what();
    }
    QApplication::processEvents();
    if (QApplication::activePopupWidget()) {
        ADD_FAILURE() << "the item " << nombre << " left its menu open";
        cerrarMenus();
        return false;
    }
    return true;
}

bool Recorrido::PulsarBoton(const QString& Texto, QWidget* Dentro) { return Pulsar(Boton(Texto, Dentro)); }

namespace {
bool Contiene(const QWidget* campo, const QWidget* foco) {
    return campo && foco && (campo == foco || campo->isAncestorOf(foco));
}
}  // namespace

bool Recorrido::FocoEn(const QString& Titulo, QWidget* Dentro) const {
    QWidget* foco = QApplication::focusWidget();
    if (!foco) return false;
    QWidget* raiz = Dentro ? Dentro : Ambito();
    if (raiz && !raiz->isAncestorOf(foco)) return false;
    // The entry field that holds the focus, by its own caption...
    for (QWidget* w = foco; w && w != raiz; w = w->parentWidget())
        if (auto* e = dynamic_cast<TEntrada*>(w)) {
            if (Igual(e->Titulo(), Titulo)) return true;
            break;
        }
    // ... or the entry next to a label of that caption.
    for (int n = 0; n < 8; ++n) {
        QWidget* campo = Campo(Titulo, Dentro, n);
        if (!campo) return false;
        if (Contiene(campo, foco)) return true;
    }
    return false;
}

QString Recorrido::TituloFoco() {
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        if (auto* e = dynamic_cast<TEntrada*>(w)) return e->Titulo() + " (" + e->objectName() + ")";
        if (auto* c = qobject_cast<QCheckBox*>(w); c && !c->text().isEmpty()) return c->text();
        if (w->isWindow()) break;
    }
    QWidget* foco = QApplication::focusWidget();
    if (!foco) return QString();
    // An unnamed one by the nearest named widget that holds it.
    QWidget* nombrado = foco->parentWidget();
    while (foco->objectName().isEmpty() && nombrado && nombrado->objectName().isEmpty()) nombrado = nombrado->parentWidget();
    QString texto = QStringLiteral("(%1 %2").arg(QString::fromLatin1(foco->metaObject()->className()), foco->objectName());
    if (auto* b = qobject_cast<QAbstractButton*>(foco); b && !b->text().isEmpty()) texto += " \"" + b->text() + "\"";
    if (foco->objectName().isEmpty() && nombrado) texto += " in " + nombrado->objectName();
    return texto + ")";
}

namespace {
// The open list of a drop-down box, where a click on the box puts the keys.
bool EnListaDe(const QWidget* campo, const QWidget* foco) {
    const auto* lista = qobject_cast<const QComboBox*>(campo);
    return lista && lista->view() && Contiene(lista->view()->window(), foco);
}
}  // namespace

bool Recorrido::PulsarCampo(const QString& Titulo, QWidget* Dentro) {
    QWidget* campo = Campo(Titulo, Dentro);
    if (!campo) {
        ADD_FAILURE() << "no field captioned " << Titulo.toStdString();
        return false;
    }
    Pulsar(campo);
    if (!Esperar([&] { return Contiene(campo, QApplication::focusWidget()) || EnListaDe(campo, QApplication::focusWidget()); },
                 1000)) {
        ADD_FAILURE() << "the field " << Titulo.toStdString() << " does not take the focus; it is in "
                      << TituloFoco().toStdString();
        return false;
    }
    return true;
}

bool Recorrido::Escribir(const QString& Titulo, const QString& Texto, bool Intro, QWidget* Dentro) {
    // The focus may still be on its way (a field's exit places it, a window
    // that closed gives the activation back).
    DestinoTeclas(principal_.get());
    if (!Esperar([&] { return FocoEn(Titulo, Dentro); }, 1000)) {
        ADD_FAILURE() << "typing \"" << Texto.toStdString() << "\" into " << Titulo.toStdString()
                      << ", but the focus is in " << TituloFoco().toStdString();
        return false;
    }
    QWidget* campo = QApplication::focusWidget();
    // What it holds is replaced.
    if (qobject_cast<QLineEdit*>(campo) || qobject_cast<QComboBox*>(campo)) {
        Tecla(Qt::Key_End);
        Tecla(Qt::Key_Home, Qt::ShiftModifier);
    }
    Teclear(Texto);
    if (Intro) Tecla(Qt::Key_Return);
    return true;
}

bool Recorrido::IrA(const QString& Titulo, QWidget* Dentro, bool Atras, int Maximo) {
    QStringList pasados;
    for (int i = 0;; ++i) {
        DestinoTeclas(principal_.get());
        if (Esperar([&] { return FocoEn(Titulo, Dentro); }, i == 0 ? 300 : 600)) return true;
        pasados << TituloFoco();
        if (i == Maximo || VentanaModal()) break;
        if (Atras) Tecla(Qt::Key_Tab, Qt::ShiftModifier);
        else Tecla(Qt::Key_Return);
    }
    ADD_FAILURE() << "the cursor did not reach " << Titulo.toStdString() << " by "
                  << (Atras ? "Shift+Tab" : "Return") << "; it went " << pasados.join(" > ").toStdString();
    return false;
}

bool Recorrido::EscribirEn(const QString& Titulo, const QString& Texto, bool Intro, QWidget* Dentro) {
    QWidget* campo = Campo(Titulo, Dentro);
    if (!PulsarCampo(Titulo, Dentro)) return false;
    // A drop-down box opened its list: the keys choose in it, searching from
    // its first entry (on a real display the entry under the pointer may be
    // the current one, and a search starts after it).
    if (EnListaDe(campo, QApplication::focusWidget())) {
        Tecla(Qt::Key_Home);
        Teclear(Texto);
        if (Intro) Tecla(Qt::Key_Return);
        return true;
    }
    return Escribir(Titulo, Texto, Intro, Dentro);
}

void Recorrido::Teclear(const QString& Texto) {
    for (QChar c : Texto) {
        QWidget* w = DestinoTeclas(principal_.get());
        if (!w) return;
        try {
            if (c.unicode() < 128 && c.isPrint()) QTest::keyClick(w, char(c.unicode()));
            else QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
        } catch (const std::exception& e) {
            ADD_FAILURE() << "an exception left a key: " << e.what();
        }
    }
    QApplication::processEvents();
}

void Recorrido::Tecla(Qt::Key Tecla, Qt::KeyboardModifiers Modificadores) {
    QWidget* w = DestinoTeclas(principal_.get());
    if (!w) return;
    try {
        QTest::keyClick(w, Tecla, Modificadores);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "an exception left the key: " << e.what();
    }
    QApplication::processEvents();
}

bool Recorrido::Cerrar(QWidget* Ventana) {
    const QPointer<QWidget> p(Ventana);
    if (!p || !p->isVisible()) return true;
    QWidget* destino = p->focusWidget() ? p->focusWidget() : p.data();
    try {
        QTest::keyClick(destino, Qt::Key_Escape);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "an exception left Escape: " << e.what();
    }
    if (Esperar([&] { return !p || !p->isVisible(); }, 1000)) return true;
    // The close button of its title bar.
    QWidget* marco = p;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(p->parentWidget())) marco = sub;
    marco->close();
    if (Esperar([&] { return !p || !p->isVisible(); }, 1000)) return true;
    // A modal window that refuses both would hold the journey for ever: it
    // is ended, and the journey told.
    if (auto* d = qobject_cast<QDialog*>(p.data()); d && d->isModal()) {
        ADD_FAILURE() << "the window " << d->windowTitle().toStdString() << " closes neither by Escape nor by its title bar";
        d->reject();
    }
    return false;
}

// ---------------------------------------------------------------------------
// Waiting

bool Recorrido::Esperar(const std::function<bool()>& Condicion, int Ms) {
    QDeadlineTimer limite(Ms);
    while (true) {
        if (Condicion()) return true;
        if (limite.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QTest::qSleep(5);
    }
}

void Recorrido::Pausa(int Ms) {
    QDeadlineTimer limite(Ms);
    while (!limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(2);
    }
}

QWidget* Recorrido::EsperarFormulario(const QString& Titulo, int Ms) {
    QWidget* hallado = nullptr;
    Esperar(
        [&] {
            QWidget* f = FormularioActivo();
            if (f && (Igual(f->windowTitle(), Titulo) || Igual(f->parentWidget()->windowTitle(), Titulo))) hallado = f;
            return hallado != nullptr;
        },
        Ms);
    return hallado;
}

// ---------------------------------------------------------------------------
// Modal windows

Espera Recorrido::CuandoAparezca(const QString& Descripcion, std::function<bool(QWidget&)> Coincide,
                                 std::function<void(QWidget&)> Guion) {
    auto e = std::make_shared<Expectativa>();
    e->Descripcion = Descripcion;
    e->Coincide = std::move(Coincide);
    e->Guion = std::move(Guion);
    esperas_.push_back(e);
    return e;
}

Espera Recorrido::CuandoAparezcaTitulo(const QString& Titulo, std::function<void(QWidget&)> Guion) {
    return CuandoAparezca(
        "the window " + Titulo, [Titulo](QWidget& w) { return Igual(w.windowTitle(), Titulo); }, std::move(Guion));
}

Espera Recorrido::EsperarMensaje(const QString& Texto, const QString& Boton) {
    return CuandoAparezca(
        "the message " + Texto, [Texto](QWidget& w) { return EsMensaje(&w) && MuestraTexto(&w, Texto); },
        [this, Boton](QWidget& w) {
            if (!PulsarBoton(Boton, &w)) ADD_FAILURE() << "the message has no button " << Boton.toStdString();
        });
}

void Recorrido::Retirar(const Espera& E) { esperas_.erase(std::remove(esperas_.begin(), esperas_.end(), E), esperas_.end()); }

QStringList Recorrido::Pendientes() const {
    QStringList r;
    for (const Espera& e : esperas_)
        if (!e->Atendida) r << e->Descripcion;
    return r;
}

void Recorrido::Vigilar() {
    atendidas_.erase(std::remove_if(atendidas_.begin(), atendidas_.end(), [](const QPointer<QWidget>& p) { return !p; }),
                     atendidas_.end());
    QWidget* w = VentanaModal();
    if (!w) {
        candidata_ = nullptr;
        vistas_ = 0;
        return;
    }
    if (std::any_of(atendidas_.begin(), atendidas_.end(), [w](const QPointer<QWidget>& p) { return p == w; })) return;
    // Seen on two ticks: its own start (layout, first paint) is over.
    if (candidata_ != w) {
        candidata_ = w;
        vistas_ = 1;
        return;
    }
    if (++vistas_ < 2) return;
    atendidas_.emplace_back(w);
    // Its script runs from the window's own event loop, not from this tick,
    // so the watch goes on while the script waits or opens further windows.
    const QPointer<QWidget> p(w);
    QTimer::singleShot(0, w, [this, p] {
        if (p) Atender(p);
    });
}

void Recorrido::Atender(QWidget* w) {
    const QPointer<QWidget> p(w);
    for (const Espera& e : esperas_) {
        if (e->Atendida || !e->Coincide(*w)) continue;
        e->Atendida = true;
        e->Textos = TextosVisibles(w);
        Captura(e->Descripcion);
        try {
            e->Guion(*w);
        } catch (const std::exception& ex) {
            ADD_FAILURE() << "an exception left the script of " << e->Descripcion.toStdString() << ": " << ex.what();
        }
        if (p && p->isVisible() && !Esperar([&] { return !p || !p->isVisible(); }, 1500)) {
            ADD_FAILURE() << "the script left " << e->Descripcion.toStdString() << " open";
            Cerrar(p);
        }
        return;
    }
    Imprevisto(w);
}

void Recorrido::Imprevisto(QWidget* w) {
    const QPointer<QWidget> p(w);
    if (EsMensaje(w)) {
        QStringList textos = TextosVisibles(w);
        textos.removeAll(w->windowTitle());
        imprevistos_ << w->windowTitle() + ": " + textos.join(" / ");
        Captura("mensaje imprevisto");
        // Its default answer: "Aceptar", or "No" to a question.
        if (!PulsarBoton(QStringLiteral("Aceptar"), w) && p) PulsarBoton(QStringLiteral("No"), w);
        if (p && p->isVisible()) Cerrar(p);
        return;
    }
    if (AlVentanaImprevista) {
        AlVentanaImprevista(*w);
        if (p && p->isVisible()) Cerrar(p);
        return;
    }
    imprevistos_ << "unexpected window " + w->windowTitle();
    Captura("ventana imprevista");
    Cerrar(p);
}

// ---------------------------------------------------------------------------
// Screenshots

QString Recorrido::Captura(const QString& Paso) {
    QPixmap imagen;
    QPoint origen;
    if (principal_ && principal_->isVisible()) {
        imagen = principal_->grab();
        origen = principal_->geometry().topLeft();
    }
    std::vector<QWidget*> encima;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t != principal_.get() && t->isVisible() && t->windowType() != Qt::ToolTip) encima.push_back(t);
    // The modal window last: it is on top.
    std::stable_partition(encima.begin(), encima.end(), [](QWidget* t) { return !t->isModal(); });
    // Of several modal windows, the one that takes the input is the top one.
    if (QWidget* arriba = QApplication::activeModalWidget())
        std::stable_partition(encima.begin(), encima.end(), [arriba](QWidget* t) { return t != arriba; });
    if (imagen.isNull()) {
        if (encima.empty()) return {};
        imagen = encima.back()->grab();
        origen = encima.back()->geometry().topLeft();
        encima.pop_back();
    }
    {
        QPainter pintor(&imagen);
        for (QWidget* t : encima) pintor.drawPixmap(t->geometry().topLeft() - origen, t->grab());
    }
    const QString ruta =
        QStringLiteral("%1/%2_%3.png").arg(capturas_).arg(++paso_, 2, 10, QLatin1Char('0')).arg(NombreFichero(Paso));
    if (!imagen.save(ruta)) ADD_FAILURE() << "cannot write the screenshot " << ruta.toStdString();
    return ruta;
}

}  // namespace vkt::recorrido
