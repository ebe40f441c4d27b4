#include "recordbar/Formularios.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QGuiApplication>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>

#include "app/Aplicacion.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FormularioDe.h"
#include "platform/ui/OrdenFoco.h"
#include "recordbar/Barra.h"

namespace vkt {

namespace {

QList<TBarra*> BarrasFormulario(QWidget* formulario) {
    QList<TBarra*> r;
    for (QWidget* w : formulario->findChildren<QWidget*>())
        if (auto* b = dynamic_cast<TBarra*>(w)) r << b;
    return r;
}

// The cursor a form opens with: where its master bar puts it (its first key
// still empty, else its focus field) or, on a form whose bar placed none,
// its first entry. What was typed before the form is shown then lands in a
// field, never nowhere.
void ColocarFoco(QWidget* formulario, const QList<TBarra*>& barras) {
    const auto colocado = [formulario] {
        QWidget* f = formulario->focusWidget();
        return f && f != formulario && !qobject_cast<QMdiSubWindow*>(f) && ui::EnFormulario(f, formulario) &&
               f->isVisible() && f->isEnabled();
    };
    if (colocado()) return;
    for (TBarra* b : barras)
        if (b->EsMaestro() && b->Tag == 1) {
            b->ColocarFocoClave();
            break;
        }
    if (colocado()) return;
    QWidget* primero = nullptr;
    for (QWidget* w = ui::SiguienteControlFormulario(formulario); w && w != primero;
         w = ui::SiguienteControlFormulario(w)) {
        if (!primero) primero = w;
        // A field: no button, and no notebook (its hidden tabs take no cursor).
        if (!qobject_cast<QAbstractButton*>(w) && !qobject_cast<QTabWidget*>(w) && !qobject_cast<QTabBar*>(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

// Whether the form is on view since the program last hid it.
constexpr const char* kMostrada = "vktMostrada";

// Tells the program's hide of a form from the others: hidden for real only
// when the form itself was hidden, not when its frame was (a sub-window
// hides itself around a maximise or a restore, and hides the form while
// minimised), nor when the window system unmapped it.
class VigiaOcultacion : public QObject {
public:
    explicit VigiaOcultacion(QWidget* Formulario) : QObject(Formulario), formulario_(Formulario) {
        setObjectName(QStringLiteral("VigiaOcultacion"));
        Formulario->installEventFilter(this);
    }
    bool eventFilter(QObject* Objeto, QEvent* Evento) override {
        if (Objeto != formulario_ || Evento->type() != QEvent::Hide || Evento->spontaneous()) return false;
        if (!formulario_->isHidden()) return false;
        if (auto* marco = qobject_cast<QMdiSubWindow*>(formulario_->parentWidget()); marco && marco->isMinimized())
            return false;
        formulario_->setProperty(kMostrada, false);
        return false;
    }

private:
    QWidget* formulario_;
};

// Keeps the cursor of a form while its frame hides it. A sub-window that
// hides (around a maximise or a restore, while a window closes over it)
// would hand the focus on to the form's next field, which runs the exit of
// the field the cursor was in and leaves the cursor one field on. Instead,
// the focus waits outside the frame, as when another window is activated
// (no field is left), and comes back to its field when the frame shows
// again.
class GuardaFocoMarco : public QObject {
public:
    GuardaFocoMarco(QWidget* Formulario, QMdiSubWindow* Marco)
        : QObject(Marco), formulario_(Formulario), marco_(Marco) {
        setObjectName(QStringLiteral("GuardaFocoMarco"));
        Marco->installEventFilter(this);
        Formulario->installEventFilter(this);
        // A press on the frame's title bar gives the frame the focus: the
        // press goes on to its button, and the cursor goes back to the field
        // it came from, which was not left.
        QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget* Antes, QWidget* Ahora) {
            if (!marco_ || Ahora != marco_ || !Antes || !formulario_ || !formulario_->isAncestorOf(Antes)) return;
            QTimer::singleShot(0, this, [this, campo = QPointer<QWidget>(Antes)] {
                if (campo && marco_ && QApplication::focusWidget() == marco_ && marco_->isVisible() &&
                    !marco_->isMinimized() && campo->isVisible() && campo->isEnabled())
                    campo->setFocus(Qt::ActiveWindowFocusReason);
            });
        });
    }
    bool eventFilter(QObject* Objeto, QEvent* Evento) override {
        if (Evento->spontaneous() || !marco_ || (Objeto != marco_ && Objeto != formulario_)) return false;
        // A minimised frame hides the form inside it, not itself.
        if (Objeto == formulario_ && Evento->type() == QEvent::Hide && !marco_->isMinimized()) return false;
        if (Evento->type() == QEvent::Hide) Ocultado();
        else if (Evento->type() == QEvent::Show) Mostrado();
        return false;
    }

private:
    void Ocultado() {
        QWidget* foco = QApplication::focusWidget();
        if (!foco || !formulario_ || !formulario_->isAncestorOf(foco)) return;
        QWidget* ventana = marco_->window();
        if (!ventana || ventana == marco_) return;
        auto* espera = ventana->findChild<QWidget*>(QStringLiteral("EsperaFoco"), Qt::FindDirectChildrenOnly);
        if (!espera) {
            espera = new QWidget(ventana);
            espera->setObjectName(QStringLiteral("EsperaFoco"));
            espera->setFocusPolicy(Qt::NoFocus);
            espera->setAttribute(Qt::WA_TransparentForMouseEvents);
            espera->setGeometry(0, 0, 0, 0);
            espera->show();
        }
        campo_ = foco;
        espera->setFocus(Qt::ActiveWindowFocusReason);
    }
    void Mostrado() {
        if (!campo_) return;
        // The frame takes the activation back after its show.
        QTimer::singleShot(0, this, [this] { Devolver(); });
        Devolver();
    }
    void Devolver() {
        QPointer<QWidget> campo = campo_;
        if (!campo || !marco_ || !marco_->isVisible() || marco_->isMinimized() || !campo->isVisible()) return;
        QWidget* foco = QApplication::focusWidget();
        // Only the focus that waited comes back: a cursor the user put
        // elsewhere meanwhile stays where it is.
        if (foco && foco != campo && foco->objectName() != QLatin1String("EsperaFoco") &&
            !(formulario_ && formulario_->isAncestorOf(foco)) && foco != marco_)
            return campo_.clear();
        if (foco != campo) campo->setFocus(Qt::ActiveWindowFocusReason);
        if (QApplication::focusWidget() == campo) campo_.clear();
    }

    QPointer<QWidget> formulario_;
    QPointer<QMdiSubWindow> marco_;
    QPointer<QWidget> campo_;
};

void Desmarcar(QAction* a) {
    if (a->isCheckable()) a->setChecked(false);
}

}  // namespace

void ColocarFocoInicial(QWidget* Formulario) {
    if (Formulario) ColocarFoco(Formulario, BarrasFormulario(Formulario));
}

void MostrarVentana(QWidget* Sender) {
    if (!Sender) return;
    if (TAplicacion* app = ObtenerAplicacion()) app->PintarCampos(Sender);
    for (TBarra* b : BarrasFormulario(Sender)) {
        if (!b->Aplicacion)
            ui::Avisos().Aviso(QStringLiteral("Propiedad Aplicacion no asignada en Barra ") + QString::number(b->Tag),
                               QString());
        if (!b->EsMaestro() || b->NoInicializar || b->Fichero == 0) continue;
        b->SetEstaLeyendo(false);
        try {
            b->Inicializar(false, false);
        } catch (const db::ErrorBD& e) {
            // A file or grid that cannot be opened is told to the user; the
            // bar stays uninitialised and the form opens empty.
            ui::Avisos().Aviso(QStringLiteral("No se ha podido abrir el fichero ") + QString::number(b->Fichero),
                               e.Mensaje());
            continue;
        }
        if (b->Cuaderno()) {
            b->Cuaderno()->setCurrentIndex(0);
            b->CambiodePagina();
        }
    }
    // Enter and Tab as the form is seen now that it is laid out.
    ui::OrdenarFocoComoSeVe(Sender);
    ColocarFoco(Sender, BarrasFormulario(Sender));
    // At the top, centred: a form of its own on the screen; a form that a
    // sub-window of the main window frames moves with its frame, on the
    // main window's document area (the form itself stays in its frame).
    QWidget* marco = ui::MarcoFormulario(Sender);
    if (marco != Sender && marco->parentWidget()) {
        // The frame takes the form's size only after it is shown: it is
        // centred once the events of the opening have run.
        QTimer::singleShot(0, marco, [marco] {
            if (marco->parentWidget())
                marco->move(std::max(0, (marco->parentWidget()->width() - marco->width()) / 2), 0);
        });
        return;
    }
    // A window of its own opened over the program's window (a dialog of a
    // form) stands at the top of that window's area, centred on it, never
    // over its title bar; with no such window, at the top of the screen.
    QRect area;
    if (const QScreen* s = QGuiApplication::primaryScreen()) area = s->availableGeometry();
    QWidget* sobre = QApplication::activeWindow();
    if (sobre == Sender || (sobre && !sobre->isVisible())) sobre = nullptr;
    if (!sobre)
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != Sender && w->isVisible() && qobject_cast<QMainWindow*>(w)) sobre = w;
    if (sobre) area = area.isValid() ? sobre->geometry().intersected(area) : sobre->geometry();
    if (!area.isValid()) {
        Sender->move(0, 2);
        return;
    }
    const int x = area.left() + std::max(0, (area.width() - Sender->width()) / 2);
    Sender->move(x, area.top() + 2);
}

void CerrarVentana(QWidget* Sender, TCloseAction& Action) {
    if (!Sender) return;
    for (TBarra* b : BarrasFormulario(Sender)) {
        if (!b->EsMaestro() || b->BotonGrabar == 0 || !b->HayModificacion) continue;
        if (!ui::Avisos().Confirmar(QStringLiteral("El registro se ha modificado pero no se ha realizado la grabación"),
                                    QStringLiteral("Confirme si desea cerrar la ventana"), false))
            return;
    }
    const int numero = ValorEntero(Sender->objectName().mid(1));
    if (TAplicacion* app = ObtenerAplicacion(); app && app->MenuAcceso && numero != 0) {
        for (QAction* superior : app->MenuAcceso->actions()) {
            QMenu* menu = superior->menu();
            if (!menu) continue;
            for (QAction* hijo : menu->actions()) {
                if (QMenu* sub = hijo->menu()) {
                    for (QAction* nieto : sub->actions())
                        if (nieto->data().toInt() == numero) {
                            Desmarcar(nieto);
                            break;
                        }
                } else if (hijo->data().toInt() == numero) {
                    Desmarcar(hijo);
                    break;
                }
            }
        }
    }
    for (TBarra* b : BarrasFormulario(Sender))
        if (b->EsMaestro()) b->Cerrar();
    Action = caFree;
}

TFormulario::TFormulario(QWidget* padre) : QWidget(padre) {
    OnShow = [](QWidget* s) { MostrarVentana(s); };
    OnClose = [](QWidget* s, TCloseAction& a) { CerrarVentana(s, a); };
    setFocusPolicy(Qt::ClickFocus);
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* Ahora) {
        if (Ahora && Ahora != this && isAncestorOf(Ahora) && ui::EnFormulario(Ahora, this)) ultimoControl_ = Ahora;
    });
}

void TFormulario::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    QWidget* c = ultimoControl_;
    if (c && isAncestorOf(c) && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::ClickFocus))
        c->setFocus(e->reason() == Qt::MouseFocusReason ? Qt::OtherFocusReason : e->reason());
}

void TFormulario::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // OnShow runs when the form becomes visible: the first time, and again
    // only after the program hid the form itself. A frame hidden and shown
    // again around it (a maximise or a restore of its sub-window, a window
    // closed over it, a minimised window) is no new show: the record on
    // screen and its bar stay as they are.
    if (property(kMostrada).toBool()) return;
    setProperty(kMostrada, true);
    if (!findChild<QObject*>(QStringLiteral("VigiaOcultacion"), Qt::FindDirectChildrenOnly)) new VigiaOcultacion(this);
    if (auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
        marco && !marco->findChild<QObject*>(QStringLiteral("GuardaFocoMarco"), Qt::FindDirectChildrenOnly))
        new GuardaFocoMarco(this, marco);
    if (OnShow) OnShow(this);
}

bool TFormulario::focusNextPrevChild(bool next) {
    QWidget* foco = QApplication::focusWidget();
    if (ui::EnFormulario(foco, this) && isAncestorOf(foco))
        if (QWidget* w = ui::SiguienteControlFormulario(foco, !next)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    return QWidget::focusNextPrevChild(next);
}

void TFormulario::closeEvent(QCloseEvent* e) {
    TCloseAction accion = caHide;
    if (OnClose) OnClose(this, accion);
    if (accion == caFree) {
        e->accept();
        deleteLater();
    } else {
        e->ignore();
    }
}

}  // namespace vkt
