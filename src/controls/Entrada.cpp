/*
 * Runs a labelled form field whose editor is a text box, an option list, a check box or a date box
 * with a calendar button. The text lives in fText, and the number or packed date made from it in
 * fV or fVf. An event filter on the editor drives each visit: gaining the focus runs DoEnter,
 * which shows a plain form to edit, typed keys pass through FiltrarTecla, and losing the focus
 * runs SalirDelCampo and DoExit, which convert the text and call handlers. enCampo pairs entry
 * with exit, and CambiodeClave marks the field's own rewrites.
 */
#include "controls/Entrada.h"

#include <QDate>
#include <QFocusEvent>
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QPointer>
#include <algorithm>
#include <cmath>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Calendario.h"
#include "controls/ConversionesEntrada.h"
#include "data/Comprobaciones.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Instalacion.h"
#include "platform/os/Regional.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/CampoSiguiente.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FormularioDe.h"

namespace vkt {

using entrada::CuatroCifras;
using entrada::DosCifras;
using entrada::Reescritura;

namespace {

constexpr int kAnchoEdicionInicial = 121;  // a new edit box
constexpr int kAnchoBotonCal = 24;

// The field entered last, wherever it is.
QPointer<TEntrada>& UltimoCampo() {
    // A QPointer turns null when its field is destroyed, so Foco can test it without holding a
    // dead field.
    static QPointer<TEntrada> campo;
    return campo;
}

// The field's own colours while it takes input; a disabled field keeps the
// platform's disabled look, so that what takes no click does not look
// editable.
void PonerColores(QWidget* w, int fondo, int letra) {
    QPalette p = w->palette();
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(g, QPalette::Base, ui::ColorDesdeBGR(fondo));
        p.setColor(g, QPalette::Text, ui::ColorDesdeBGR(letra));
    }
    w->setPalette(p);
}

void PonerColorLetra(QLabel* l, int color) {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::ColorDesdeBGR(color));
    l->setPalette(p);
}

void Negrita(QWidget* w, bool si) {
    QFont f = w->font();
    f.setBold(si);
    w->setFont(f);
}

}  // namespace

// The order matters: SetTamano sizes the label and the editor, so both exist before it, and
// ColocarControles places them by the sizes it has set.
TEntrada::TEntrada(QWidget* padre) : QFrame(padre) {
    setFrameStyle(QFrame::NoFrame);
    Etiqueta = new QLabel(QStringLiteral("Título"), this);
    Etiqueta->setObjectName(QStringLiteral("Etiqueta"));
    Etiqueta->move(0, 3);
    PonerColorLetra(Etiqueta, ColorLabelNormal);
    CrearEdicion();
    SetTamano(TaNormal);
    fText.clear();
    ColocarControles();
    PonerProxyFoco();
}

void TEntrada::PonerProxyFoco() {
    // Focusing the field focuses its editor, never the panel around it
    // (where typed keys would be lost and Enter would only reach the editor).
    QWidget* editor = nullptr;
    switch (tipoEntrada) {
    case TeEdit:
    case TeFechaCalendar: editor = Edicion; break;
    case TeOpciones: editor = ComboBox; break;
    case TeCheck: editor = checkBox; break;
    default: break;  // no other kind is an entry field's
    }
    setFocusProxy(editor);
}

void TEntrada::CrearEdicion() {
    Edicion = new TEditVKT(this);
    Edicion->setObjectName(QStringLiteral("Edicion"));
    Edicion->resize(kAnchoEdicionInicial, Edicion->height());
    PonerColores(Edicion, ColorCampoNormal, ColorFontNormal);
    Negrita(Edicion, true);
    Edicion->setMaxLength(longitudEdit);
    Edicion->SetAlineacion(alineacion);
    Edicion->setText(fText);
    // textEdited comes from the user's editing and not from setText, so the setText inside does
    // not call this handler again. setText moves the cursor to the end, hence the saved position,
    // without which typing in the middle of a word would jump.
    QObject::connect(Edicion, &QLineEdit::textEdited, this, [this](const QString& t) {
        if ((mayusculas || MayusculasPorTipo()) && t != t.toUpper()) {
            const int cursor = Edicion->cursorPosition();
            Edicion->setText(t.toUpper());
            Edicion->setCursorPosition(cursor);
        }
    });
    QObject::connect(Edicion, &QLineEdit::textChanged, this, [this] { CambioEdicion(); });
    VigilarEditor(Edicion);
    Edicion->show();
}

void TEntrada::CrearCombo() {
    ComboBox = new QComboBox(this);
    ComboBox->setObjectName(QStringLiteral("ComboBox"));
    ComboBox->setEditable(false);
    ComboBox->setMaxVisibleItems(30);
    ComboBox->setFocusPolicy(Qt::StrongFocus);
    PonerColores(ComboBox, ColorCampoNormal, ColorFontNormal);
    Negrita(ComboBox, true);
    // A fixed width goes in before EntradaenCombo, which measures the options only when comboWidth
    // is 0.
    if (comboWidth) ComboBox->resize(comboWidth, ComboBox->height());
    EntradaenCombo();
    // activated comes from the user's choice, not from setCurrentIndex, and also when the same
    // option is chosen again.
    QObject::connect(ComboBox, QOverload<int>::of(&QComboBox::activated), this, [this](int i) {
        if (ComboBox->currentIndex() != i) ComboBox->setCurrentIndex(i);
        CambioOpcion();
    });
    VigilarEditor(ComboBox);
    ComboBox->show();
}

void TEntrada::CrearCheck() {
    checkBox = new QCheckBox(this);
    checkBox->setObjectName(QStringLiteral("CheckBox"));
    checkBox->resize(13, checkBox->sizeHint().height());
    checkBox->setFocusPolicy(stopenCheck ? Qt::StrongFocus : Qt::ClickFocus);
    checkBox->setChecked(fText == QStringLiteral("*"));
    // clicked does not come from setChecked, so marks set by SetText do not pass through
    // CambioCheck.
    QObject::connect(checkBox, &QCheckBox::clicked, this, [this] { CambioCheck(); });
    VigilarEditor(checkBox);
    checkBox->show();
}

void TEntrada::CrearBotonCalendario() {
    botonCal = new TBotonGrafico(this);
    botonCal->setObjectName(QStringLiteral("BotonCal"));
    botonCal->setIcon(QIcon(QStringLiteral(":/imagenes/CALENDARIO.png")));
    // Without focus of its own the button leaves it in the date box, so a click on it does not end
    // the visit before the calendar opens.
    botonCal->setFocusPolicy(Qt::NoFocus);
    // One pixel less than the 24 reserved: the button stands one pixel to the right of the box.
    botonCal->resize(kAnchoBotonCal - 1, Edicion ? Edicion->height() : 21);
    QObject::connect(botonCal, &QToolButton::clicked, this, [this] { PulsarCalendario(); });
    botonCal->show();
}

void TEntrada::SetTitulo(const QString& Valor) {
    if (Valor == Etiqueta->text()) return;
    Etiqueta->setText(Valor);
    Etiqueta->adjustSize();
}

void TEntrada::SetTituloPos(TTituloPos Valor) {
    if (Valor == tituloPos) return;
    tituloPos = Valor;
    ColocarControles();
}

void TEntrada::SetCentrarTitulo(bool Valor) {
    if (Valor == centrarTitulo) return;
    centrarTitulo = Valor;
    ColocarControles();
}

void TEntrada::SetTituloEsp(int Valor) {
    if (Valor == tituloEsp) return;
    tituloEsp = Valor;
    ColocarControles();
}

// Writes fText and the editor together. It leaves fV and fVf alone, so a caller that changes the
// value sets them itself. For a list the text is the option's number, for a check box "*" or
// nothing.
void TEntrada::SetText(const QString& Valor) {
    if (Valor == fText) return;
    fText = Valor;
    switch (tipoEntrada) {
    case TeEdit:
    case TeFechaCalendar:
        CambiodeClave = true;
        // The limit is widened first, because a line edit cuts a text longer than its maximum
        // length.
        AjustarLongitudMostrada(Valor);
        Edicion->MostrarTexto(Valor);
        CambiodeClave = false;
        break;
    case TeOpciones:
        if (ComboBox->count() == 0) EntradaenCombo();
        if (ComboBox->count() > 0) ComboBox->setCurrentIndex(Ve() < ComboBox->count() ? Ve() : -1);
        else ComboBox->setCurrentIndex(-1);
        break;
    case TeCheck: {
        const bool marcada = Valor == QStringLiteral("*");
        // After a click the box already agrees with the text, so this branch is left to writes by
        // program and CambioCheck calls MarcarCheck itself.
        if (checkBox->isChecked() != marcada) {
            // A mark set by program counts as a click on the box.
            checkBox->setChecked(marcada);
            MarcarCheck();
        }
        // PonerValorControl sets NoChequearCambios, so a mark it writes does not reach OnChange.
        if (!NoChequearCambios && OnChange) OnChange(this);
    } break;
        break;
    default: break;
    }
}

// permitidos holds one bit for each character code up to 255; code 8, the backspace, is set in
// every case, and characters of extra above 255 are passed over. With conservar the earlier bits
// stay.
void TEntrada::PonerPermitidos(const QString& extra, bool conservar) {
    if (!conservar) permitidos.reset();
    permitidos.set(8);
    for (QChar c : extra)
        if (c.unicode() <= 255) permitidos.set(c.unicode());
}

void TEntrada::SetTipo(TEntradaTipo Valor) {
    tipo = Valor;
    if (tipoEntrada != TeEdit && tipoEntrada != TeFechaCalendar) return;
    const QString digitos = QStringLiteral("0123456789");
    bool password = false;
    TAlignment a = taLeftJustify;
    switch (Valor) {
    case Texto:
    case email: PonerPermitidos(caracteres, true); break;
    case Contrasena:
        PonerPermitidos(caracteres, true);
        password = true;
        break;
    case Entero:
    case EnteroLargo:
    // HorasNegativas is read here, as the set is built, and allows the minus in the two integer
    // types as well as in Hora.
    case Hora: PonerPermitidos(digitos + (HorasNegativas ? QStringLiteral("-") : QString()), false); break;
    case Fecha:
    case AnoMes:
    case MesDia: PonerPermitidos(digitos, false); break;
    case Numero:
    case NumeroCorto:
    case Cientifico: PonerPermitidos(digitos + QStringLiteral(",-."), false); break;
    case Importe:
        PonerPermitidos(digitos + QStringLiteral("*+,-./="), false);
        a = taRightJustify;
        break;
    case NIF:
        PonerPermitidos(digitos + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"), false);
        break;
    }
    Edicion->setEchoMode(password ? QLineEdit::Password : QLineEdit::Normal);
    alineacion = a;
    Edicion->SetAlineacion(a);
    if (MayusculasPorTipo()) Edicion->setText(Edicion->text().toUpper());
}

// Changes the kind of editor: the proxy is dropped first, since it may point to an editor about to
// go, then the editors the new kind does not use are deleted, the missing ones created, and the
// layout and proxy set again.
void TEntrada::SetTipoEntrada(TTipoEntrada Valor) {
    if (Valor == tipoEntrada || Valor > TeFechaCalendar) return;  // the other kinds are no entry field's
    const TTipoEntrada antes = tipoEntrada;
    tipoEntrada = Valor;
    setFocusProxy(nullptr);
    const auto liberar = [this](auto*& w) {
        // A focused editor that goes sends no exit to the field.
        if (w && reenvio) w->removeEventFilter(reenvio);
        // With enCampo cleared, the next focus counts as a new entry; left set, FiltroEditor would
        // skip DoEnter.
        if (w && w->hasFocus()) enCampo = false;
        delete w;
        w = nullptr;
    };
    switch (Valor) {
    case TeEdit:
        liberar(ComboBox), liberar(checkBox), liberar(botonCal);
        if (!Edicion) CrearEdicion();
        Edicion->resize(kAnchoEdicionInicial, Edicion->height());
        Edicion->show();
        // The length starts again at 5 for a field that was a list or a check box, so a caller
        // sets LongitudEdit after the kind.
        if (antes == TeOpciones || antes == TeCheck) SetLongitudEdit(5);
        break;
    case TeOpciones:
        liberar(checkBox), liberar(botonCal);
        if (!Edicion) CrearEdicion();
        // The text box stays alive under the list, hidden and without width, ready for a change
        // back.
        Edicion->hide();
        Edicion->resize(0, Edicion->height());
        CrearCombo();
        break;
    case TeCheck:
        liberar(Edicion), liberar(ComboBox), liberar(botonCal);
        CrearCheck();
        break;
    case TeFechaCalendar:
        liberar(ComboBox), liberar(checkBox);
        if (!Edicion) CrearEdicion();
        Edicion->resize(std::max(Edicion->width(), kAnchoEdicionInicial), Edicion->height());
        Edicion->show();
        CrearBotonCalendario();
        if (antes == TeOpciones || antes == TeCheck) SetLongitudEdit(5);
        SetTipo(Fecha);
        break;
    default: break;
    }
    ColocarControles();
    PonerProxyFoco();
}

void TEntrada::SetCaracteres(const QString& Valor) {
    permitidos.reset();
    PonerPermitidos(Valor, true);
    caracteres = Valor;
}

void TEntrada::SetMayusculas(bool Valor) {
    if (Valor == mayusculas) return;
    if (tipoEntrada == TeEdit && Valor) Edicion->setText(Edicion->text().toUpper());
    mayusculas = Valor && tipoEntrada == TeEdit;
}

void TEntrada::SetEdicionWidth(int Valor) {
    if (Valor == edicionWidth) return;
    if (tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar) {
        Edicion->resize(Valor, Edicion->height());
        edicionWidth = Valor;
        ColocarControles();
    }
}

void TEntrada::SetComboWidth(int Valor) {
    if (tipoEntrada != TeOpciones) return;
    ComboBox->resize(Valor, ComboBox->height());
    comboWidth = Valor;
    ColocarControles();
}

void TEntrada::SetAlineacion(TAlignment Valor) {
    if (Valor == alineacion) return;
    if (Edicion && (tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar)) Edicion->SetAlineacion(Valor);
    alineacion = Valor;
}

int TEntrada::ColorEtiquetaActual() const {
    static const int colores[] = {0, 255, 32768, 0, 8421504};
    return etiquetaColor == aeNormal ? ColorLabelNormal : colores[etiquetaColor];
}

void TEntrada::SetEtiquetaColor(ColoresEtiqueta Valor) {
    if (Valor == etiquetaColor) return;
    etiquetaColor = Valor;
    PonerColorLetra(Etiqueta, ColorEtiquetaActual());
}

void TEntrada::SetEtiquetaNegrita(bool Valor) {
    if (Valor == etiquetaNegrita) return;
    Negrita(Etiqueta, Valor);
    Etiqueta->adjustSize();
    etiquetaNegrita = Valor;
}

void TEntrada::SetLongitudEdit(int Valor) {
    if (Valor == longitudEdit) return;
    longitudEdit = Valor;
    if (Edicion && (tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar)) {
        Edicion->setMaxLength(Valor);
        AjustarLongitudMostrada(Edicion->text());
    }
}

void TEntrada::AjustarLongitudMostrada(const QString& Mostrado) {
    // Typing stops at LongitudEdit, but a number shown formatted (thousands
    // points, decimals) is longer than the digits typed: it is shown whole.
    // A text keeps its length, which is its data field's.
    if (!Edicion) return;
    const bool numero = tipo != Texto && tipo != Contrasena && tipo != NIF && tipo != email;
    // With longitudEdit 8, the shown amount "1.234.567,00" raises the limit to its 12 characters.
    Edicion->setMaxLength(numero ? std::max(longitudEdit, int(Mostrado.size())) : longitudEdit);
}

void TEntrada::SetTamano(TTamano Valor) {
    static const int altos[] = {21, 28, 19, 13};
    static const int puntos[] = {8, 12, 7, 7};
    QFont f(QStringLiteral("DejaVu Sans"));  // Verdana's free stand-in
    f.setPointSize(puntos[Valor]);
    QFont fe = f;
    fe.setBold(etiquetaNegrita);
    Etiqueta->setFont(fe);
    Etiqueta->adjustSize();
    for (QWidget* w : {static_cast<QWidget*>(Edicion), static_cast<QWidget*>(ComboBox)}) {
        if (!w) continue;
        QFont fw = f;
        // The new font takes over each editor's present weight, since Negrita and Pintar set it
        // apart from the size.
        fw.setBold(w->font().bold());
        w->setFont(fw);
        w->resize(w->width(), altos[Valor]);
    }
    if (Edicion) Edicion->setFrame(Valor != TaSuperpequeno);
    resize(width(), altos[Valor]);
    tamano = Valor;
}

void TEntrada::SetStopenCheck(bool Valor) {
    if (Valor == stopenCheck) return;
    if (checkBox) checkBox->setFocusPolicy(Valor ? Qt::StrongFocus : Qt::ClickFocus);
    stopenCheck = Valor;
}

void TEntrada::SetPosicionar(int Valor) {
    if (Valor != 0 && Edicion && (tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar)) {
        Edicion->setFocus();
        // Positions count from 1: 3 selects the third character, index 2.
        Edicion->setSelection(Valor - 1, 1);
    }
    posicionar = Valor;
}

bool TEntrada::Permitido(QChar c) const {
    // A text field without its own characters takes any key.
    if ((tipo == Texto || tipo == Contrasena || tipo == email) && caracteres.isEmpty()) return true;
    return c.unicode() <= 255 && permitidos.test(c.unicode());
}

void TEntrada::EntradaenCombo() {
    if (!ComboBox) return;
    if (tipoEntrada == TeOpciones && TabladeOpciones != 0) {
        items.clear();
        const TAplicacion* app = ObtenerAplicacion();
        if (app && TabladeOpciones >= 1 && TabladeOpciones <= TAplicacion::MaxOpciones) {
            const auto& lista = app->Opciones[TabladeOpciones];
            for (int k = 1; k <= 24 && k < int(lista.size()); ++k)
                if (!lista[k].isEmpty()) items << lista[k];
        }
    }
    ComboBox->clear();
    // The blank first entry makes the index equal the stored number: option 3 stands at index 3,
    // and 0 is no choice.
    ComboBox->addItem(QString());
    ComboBox->addItems(items);
    if (Ve() != 0) ComboBox->setCurrentIndex(Ve() < ComboBox->count() ? Ve() : -1);
    // A list the form gave no width shows its longest option whole.
    if (comboWidth == 0 && !items.isEmpty()) {
        const QFontMetrics m(ComboBox->font());
        int ancho = 0;
        for (const QString& t : std::as_const(items)) ancho = std::max(ancho, m.horizontalAdvance(t));
        // A longest option of 200 pixels makes 236: the open list gets that width, the box stops
        // at 180.
        ancho += 36;  // the frame and the arrow
        // The box grows up to the widest entry field of a column; the open
        // list always shows its options whole.
        ComboBox->view()->setMinimumWidth(ancho);
        ancho = std::min(ancho, 180);
        // Here the box is only widened, and a new width needs a new layout because the panel takes
        // its width from the editor.
        if (ancho > ComboBox->width()) {
            ComboBox->resize(ancho, ComboBox->height());
            ColocarControles();
        }
    }
}

void TEntrada::ColocarControles() {
    QWidget* editor = tipoEntrada == TeOpciones ? static_cast<QWidget*>(ComboBox)
                      : tipoEntrada == TeCheck  ? static_cast<QWidget*>(checkBox)
                                                : static_cast<QWidget*>(Edicion);
    if (!editor) return;
    const bool conEdicion = tipoEntrada == TeEdit || tipoEntrada == TeFechaCalendar;
    const int extra = botonCal ? kAnchoBotonCal : 0;
    if (tituloPos == Izquierda) {
        Etiqueta->move(0, 3);
        editor->move(tituloEsp, 0);
        // With tituloEsp 80 and a box 121 wide, the button starts at 202 and, being 23 wide, ends
        // at 225, the panel's width below.
        if (botonCal) botonCal->move(tituloEsp + Edicion->width() + 1, 0);
        static const int altos[] = {21, 29, 19, 13};
        int alto = altos[tamano];
        if (tamano == TaSuperpequeno && !conEdicion) alto = height();
        // A list box keeps to the row's height, so none of it is clipped.
        if (tipoEntrada == TeOpciones && editor->height() > alto) editor->resize(editor->width(), alto);
        resize(editor->width() + tituloEsp + extra, alto);
    } else {
        int x = 0;
        if (centrarTitulo && conEdicion) {
            const int texto = QFontMetrics(Etiqueta->font()).horizontalAdvance(Etiqueta->text());
            // A box of 121 and a title of 41 pixels put the title at 40.
            x = int(std::lround((Edicion->width() - texto) / 2.0));
        }
        Etiqueta->move(x, 0);
        editor->move(0, 14);
        if (botonCal) botonCal->move(Edicion->width() + 1, 14);
        resize(editor->width() + extra, 35);
    }
}

// Settles the colours that DoEnter and DoExit alternate between, and paints the editors in the
// resting one. FormatoAntiguo goes before the size, so its ColorEntrada also holds for the
// smallest fields.
void TEntrada::Pintar() {
    int activo = 12632256, normal = 16777215;
    const TAplicacion* app = ObtenerAplicacion();
    if (app && app->FormatoAntiguo) {
        activo = 16777215;
        normal = app->ColorEntrada;
    } else if (tamano == TaSuperpequeno) {
        normal = 16047304;
        activo = 16777215;
    }
    ColorCampoActivo = activo;
    ColorCampoNormal = normal;
    for (QWidget* w : {static_cast<QWidget*>(tipoEntrada == TeOpciones ? nullptr : Edicion), static_cast<QWidget*>(ComboBox)}) {
        if (!w) continue;
        PonerColores(w, ColorCampoNormal, ColorFontNormal);
        Negrita(w, false);
    }
    if (app && app->DisenoBlanco) {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, Qt::white);
        setPalette(p);
    }
}

// ---- editing behaviour: entering, keys, leaving (the value conversions and
// writes are in ConversionesEntrada.cpp) ----

namespace {

bool EsTipoEdicion(TTipoEntrada t) { return t == TeEdit || t == TeFechaCalendar; }

}  // namespace

TEntrada::~TEntrada() {
    // The editors go with the panel; no focus event of theirs may reach a
    // field that is being destroyed.
    for (QWidget* w : {static_cast<QWidget*>(Edicion), static_cast<QWidget*>(ComboBox), static_cast<QWidget*>(checkBox)})
        if (w && reenvio) w->removeEventFilter(reenvio);
    delete reenvio;
    reenvio = nullptr;
}

QWidget* TEntrada::EditorActual() const {
    switch (tipoEntrada) {
    case TeOpciones: return ComboBox;
    case TeCheck: return checkBox;
    default: return Edicion;
    }
}

// The bar is looked up at each call, so no pointer to a destroyed bar is kept, and a field with
// number 0 gets nullptr.
EnlaceBarra* TEntrada::BarraPropia() const { return BarraDelControl(this, Barra); }
EnlaceBarra* TEntrada::BarraPrimera() const { return Barra != 0 ? BarraDelControl(this, 1) : nullptr; }

bool TEntrada::BarraLeyendo() const {
    const EnlaceBarra* b = BarraPropia();
    return b && b->EstaLeyendo();
}

namespace {
// The keys that move the choice of a closed list: the arrows, the page and
// end keys, and a printable character (the list's search), all without Alt
// or Ctrl.
bool EligeEnLista(const QKeyEvent& e) {
    if (e.modifiers() & (Qt::AltModifier | Qt::ControlModifier)) return false;
    switch (e.key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: break;
    }
    const QString t = e.text();
    return t.size() == 1 && t[0].isPrint() && !t[0].isSpace();
}
}  // namespace

// One forwarder serves whichever editor the field has. It hands each watched event to
// FiltroEditor, whose result decides whether the editor still gets it.
class ReenvioEditor : public QObject {
public:
    explicit ReenvioEditor(TEntrada* campo) : QObject(campo), campo_(campo) {}
    bool eventFilter(QObject* objeto, QEvent* evento) override { return campo_->FiltroEditor(objeto, evento); }

private:
    TEntrada* campo_;
};

void TEntrada::VigilarEditor(QWidget* editor) {
    if (!reenvio) reenvio = new ReenvioEditor(this);
    editor->installEventFilter(reenvio);
}

// Returning true keeps the event from the editor; the breaks lead to the base class, which lets it
// through.
bool TEntrada::FiltroEditor(QObject* objeto, QEvent* evento) {
    if (objeto != Edicion && objeto != ComboBox && objeto != checkBox) return false;
    switch (evento->type()) {
    case QEvent::FocusIn:
        // Foco has already run the entry and set enCampo, so the focus event it causes must not
        // run it again.
        if (!enCampo) {
            enCampo = true;
            DoEnter();
        }
        break;
    case QEvent::FocusOut: {
        // The list opened to choose in takes the keys for a while: the field
        // is not left.
        if (objeto == ComboBox && ComboBox->view()->isVisible()) break;
        // The exit is also handed over as a callback; SalirDelCampo does nothing once enCampo is
        // false, so a second call has no effect.
        if (SaleDelCampo(*static_cast<QFocusEvent*>(evento), this, [this] { SalirDelCampo(); })) SalirDelCampo();
    } break;
    case QEvent::KeyPress: {
        auto* e = static_cast<QKeyEvent*>(evento);
        if (e->key() == Qt::Key_Delete) {
            // The field is told before the deletion happens; the key then goes on to the editor,
            // which does it.
            TeclaBorrar(objeto, 46, e->modifiers());
            break;
        }
        if (objeto == checkBox) break;
        if (objeto == ComboBox && ElegirSinSalir && !ComboBox->view()->isVisible() && EligeEnLista(*e)) {
            // The list takes the key as its own, and the choice stays here.
            QPointer<TEntrada> vivo(this);
            // While this is set CambioOpcion stores the choice but does not move on. Calling event
            // directly passes by the filter, so the key does not come back here.
            eligiendoEnLista = true;
            static_cast<QObject*>(ComboBox)->event(evento);
            if (vivo) eligiendoEnLista = false;
            return true;
        }
        QChar tecla = TeclaEscrita(*e);
        if (tecla.isNull()) break;  // navigation, Enter, Tab, Esc and shortcuts are not typed characters
        const QChar antes = tecla;
        FiltrarTecla(objeto, tecla);
        // Backspace has been answered by FiltrarTecla, which chose the blank option, so the list
        // does not get it.
        if (objeto == ComboBox) return antes == QChar(8);  // other keys are the list's own
        // An empty tecla means that the filter or OnValidar refused the key.
        if (tecla.isNull()) return true;
        if (tecla != antes && Edicion) {
            // The handler put another character in place of the typed one.
            if (tecla == QChar(8)) Edicion->backspace();
            else {
                Edicion->insert(QString(tecla));
                emit Edicion->textEdited(Edicion->text());
            }
            return true;
        }
    } break;
    default: break;
    }
    return QFrame::eventFilter(objeto, evento);
}

void TEntrada::EstiloEtiqueta(bool activa) {
    QFont f = Etiqueta->font();
    f.setUnderline(activa);
    f.setBold(etiquetaNegrita);
    Etiqueta->setFont(f);
    Etiqueta->adjustSize();
    PonerColorLetra(Etiqueta, activa ? ColorLabelActiva : ColorEtiquetaActual());
}

void TEntrada::DoEnter() {
    enCampo = true;
    UltimoCampo() = this;
    if (EnlaceBarra* b = BarraPropia()) b->CerrarBarraListados();
    // The application's configurable button panel has no service here yet:
    // it stays as it is.
    QPointer<TEntrada> vivo(this);
    // OnEnter runs before the field is prepared, so a value it writes is the one shown for
    // editing.
    if (OnEnter) OnEnter(this);
    if (!vivo) return;
    // Cleared after OnEnter, so that what its handler changes does not count as a change made in
    // this visit.
    FCambiado = false;
    EstiloEtiqueta(true);
    if (EsTipoEdicion(tipoEntrada) && Edicion) {
        PonerColores(Edicion, ColorCampoActivo, ColorFontActivo);
        QString edicion;
        bool cambia = true;
        switch (tipo) {
        case Numero:
        case NumeroCorto:
        case Importe:
            // A shown "1.234,50" turns into "1234.5": without thousands marks and with a point, as
            // ConvertirImporte needs it. A 0 leaves the editor blank.
            if (fV != 0) edicion = FormatoGeneral(fV, 15, QLatin1Char('.'));
            break;
        case Fecha:
            if (fVf != 0) {
                int d, m, a;
                SepararFecha(fVf, d, m, a);
                // 20240305 is edited as "05032024", the digits that ConvertirFecha reads by
                // position.
                edicion = DosCifras(d) + DosCifras(m) + CuatroCifras(a);
            }
            break;
        case Hora:
            if (fVf != 0)
                edicion = (fVf < 0 ? QStringLiteral("-") : QString()) + DosCifras(std::abs(fVf) / 60) +
                          DosCifras(std::abs(fVf) % 60);
            break;
        case AnoMes:
            if (fVf != 0) {
                int m, a;
                DescomponerAnoMes(fVf, m, a);
                edicion = DosCifras(m) + CuatroCifras(a);
            }
            break;
        case MesDia:
            if (fVf != 0) {
                int d, m;
                DescomponerMesDia(fVf, d, m);
                edicion = DosCifras(d) + DosCifras(m);
            }
            break;
        // The other types are edited as shown, with the text neither rewritten nor selected here.
        default: cambia = false; break;
        }
        if (cambia) {
            Reescritura r(CambiodeClave);
            // SetText also puts the edit form in fText, so DoExit, comparing the two, finds a
            // difference only after real editing. Under the guard the rewrite does not fire
            // OnCambio.
            SetText(edicion);
            Edicion->selectAll();
        }
    } else if (tipoEntrada == TeOpciones && ComboBox) {
        PonerColores(ComboBox, ColorCampoActivo, ColorFontActivo);
    }
    if (EnlaceBarra* b1 = BarraPrimera()) b1->SetComponenteFoco(this);
}

void TEntrada::SalirDelCampo() {
    if (!enCampo) return;
    // Cleared before DoExit, because a message shown there takes the focus away and would start a
    // second exit.
    enCampo = false;
    DoExit();
}

// Ends a visit from the program. In the field, the ordinary exit finds out by itself whether the
// text changed; outside it, the caller says so through Cambiado.
void TEntrada::TerminarVisita(bool Cambiado) {
    if (enCampo) {
        SalirDelCampo();
        return;
    }
    FCambiado = Cambiado;
    DoExit();
}

// Converts the text by type first, so that the handlers find the new value, then calls OnExit,
// OnSalidaDetalle, OnSalida and, after a change, OnSalidaModificada and OnSalidaconCambio, in that
// order. A handler can destroy the field, hence the tests of vivo between them.
void TEntrada::DoExit() {
    enCampo = false;
    QPointer<TEntrada> vivo(this);
    if (EsTipoEdicion(tipoEntrada) && Edicion) {
        PonerColores(Edicion, ColorCampoNormal, ColorFontNormal);
        // This catches changes that set no FCambiado on the way, such as a paste from the mouse
        // menu.
        if (Edicion->text() != fText) FCambiado = true;
        fText = Edicion->text();
        Reescritura r(CambiodeClave);
        const bool vacio = fText.isEmpty();
        switch (tipo) {
        case Entero: {
            bool ok = true;
            // toInt fails on text that is no integer or does not fit one, and both are refused.
            const int n = vacio ? 0 : fText.trimmed().toInt(&ok);
            if (!ok) {
                Rechazar(QStringLiteral(" Número incorrecto "), false);
                break;
            }
            if (vacio || (n == 0 && !ValorCero)) SetText(QString());
            else SetText(Ceros ? NumeroConCeros(n, longitudEdit) : QString::number(n));
        } break;
        case Numero:
        case NumeroCorto: fV = vacio ? 0 : ConvertirNumero(); break;
        case Cientifico: fV = vacio ? 0 : ConvertirCientifico(); break;
        case Importe: fV = vacio ? 0 : ConvertirImporte(); break;
        case EnteroLargo: {
            double x = 0;
            if (!vacio && !LeerReal(fText, x)) {
                Rechazar(QStringLiteral(" Número incorrecto "), false);
                x = 0;
            }
            fV = x;
        } break;
        case Fecha: fVf = vacio ? 0 : ConvertirFecha(); break;
        case Hora: fVf = vacio ? 0 : ConvertirHora(); break;
        case AnoMes: fVf = vacio ? 0 : ConvertirAnoMes(); break;
        case MesDia: fVf = vacio ? 0 : ConvertirMesDia(); break;
        case NIF: {
            const QString t = ComprobarNIFEntrada();
            SetText(t);
        } break;
        case email: {
            const QString t = ComprobarEmailEntrada();
            SetText(t);
        } break;
        default: break;
        }
    } else if (tipoEntrada == TeOpciones && ComboBox) {
        PonerColores(ComboBox, ColorCampoNormal, ColorFontNormal);
    }
    if (!vivo) return;
    if (OnExit) OnExit(this);
    if (!vivo) return;
    EstiloEtiqueta(false);
    if (TipodeBarra == Detalle && OnSalidaDetalle) {
        OnSalidaDetalle(this, true);
        if (!vivo) return;
    }
    if (OnSalida) {
        OnSalida(this);
        if (!vivo) return;
    }
    if (FCambiado) {
        if (OnSalidaModificada) {
            OnSalidaModificada(this, NumerodeClave);
            if (!vivo) return;
        }
        if (OnSalidaconCambio) {
            OnSalidaconCambio(this);
            if (!vivo) return;
        }
    }
    // The flag is lowered last, so the handlers above can still see that the move went backwards.
    if (EnlaceBarra* b1 = BarraPrimera())
        if (b1->CampoAtras()) b1->SetCampoAtras(false);
}

void TEntrada::FiltrarTecla(QObject* Sender, QChar& Key) {
    if (tipoEntrada == TeOpciones) {
        if (Key == QChar(8) && ComboBox) {
            ComboBox->setCurrentIndex(0);
            CambioOpcion();
        }
        return;
    }
    // The set is consulted before OnValidar, which then gets an empty Key for a refused character
    // and may still put another in its place. Text types without characters of their own skip the
    // set.
    const bool filtrado = !(tipo == Texto || tipo == Contrasena || tipo == email) || !caracteres.isEmpty();
    if (filtrado && (Key.unicode() > 255 || !permitidos.test(Key.unicode()))) Key = QChar();
    if (OnValidar) OnValidar(Sender, Key);
    if (!Key.isNull()) {
        // At this point the character is not yet in the editor, so an OnChange handler that reads
        // the field finds the text before it.
        FCambiado = true;
        if (OnChange) OnChange(this);
    }
}

void TEntrada::TeclaBorrar(QObject* Sender, int Key, Qt::KeyboardModifiers) {
    if (!EsTipoEdicion(tipoEntrada) || Key != 46) return;
    FCambiado = true;
    QChar copia(127);  // the handler sees the deletion but cannot stop it
    if (OnValidar) OnValidar(Sender, copia);
    if (OnChange) OnChange(this);
}

void TEntrada::CambioEdicion() {
    if (!CambiodeClave && OnCambio) OnCambio(this);
}

void TEntrada::CambioOpcion() {
    if (!ComboBox) return;
    // No selection, index -1, counts as the blank option 0.
    const int elegido = std::max(ComboBox->currentIndex(), 0);
    if (elegido != Ve()) {
        SetVe(elegido);
        FCambiado = true;
    }
    // Choosing ends the work in a list, so the focus goes on, also when the same option was
    // chosen; with ElegirSinSalir the arrows and search keys of a closed list stay in it.
    if (!eligiendoEnLista) SiguienteControl(ComboBox);
    if (OnChange) OnChange(this);
}

void TEntrada::MarcarCheck() {
    FCambiado = true;
    if (Barra != 0) {
        EnlaceBarra* b = BarraPropia();
        // A mark that comes from loading a record is no modification by the user.
        if (b && !b->EstaLeyendo()) b->SetHayModificacion(true);
    }
}

void TEntrada::CambioCheck() {
    if (!checkBox) return;
    SetText(checkBox->isChecked() ? QStringLiteral("*") : QString());
    MarcarCheck();
}

void TEntrada::SiguienteControl(QWidget* desde) {
    // The next control of this field's own form, never one of another form.
    if (QWidget* w = ui::SiguienteCampoFormulario(desde)) w->setFocus(Qt::TabFocusReason);
}

void TEntrada::PulsarCalendario() {
    if (!Edicion || !botonCal) return;
    TAplicacion* app = ObtenerAplicacion();
    const int altoPantalla = app && app->AlturaPantalla > 0 ? app->AlturaPantalla : os::AlturaPantalla();
    const int anchoPantalla = app && app->AnchuraPantalla > 0 ? app->AnchuraPantalla : os::AnchuraPantalla();
    const QPoint esquina = botonCal->mapToGlobal(QPoint(0, 0));
    TFormularioCalendario calendario;
    calendario.Left = esquina.x() + botonCal->width() + 1;
    calendario.Top = esquina.y() + botonCal->height() + 1;
    // The calendar is kept on the screen: with 1080 of height and a top of 900, 900 + 235 passes
    // the edge and the top becomes 845.
    if (altoPantalla < calendario.Top + 235) calendario.Top = altoPantalla - 235;
    if (anchoPantalla < calendario.Left + 181) calendario.Left = anchoPantalla - 181;
    if (Valor().toInt() != 0) {
        int d, m, a;
        SepararFecha(fVf, d, m, a);
        calendario.Fecha = DosCifras(d) + DosCifras(m) + CuatroCifras(a);
    }
    QPointer<TEntrada> vivo(this);
    if (!calendario.Execute() || !vivo) return;
    // The focus goes in before the date is written: the entry it causes rewrites the text from the
    // old fVf and would otherwise wipe the chosen date.
    if (!Edicion->hasFocus()) Edicion->setFocus(Qt::OtherFocusReason);
    {
        Reescritura r(CambiodeClave);
        Edicion->setText(calendario.Fecha);
        // ConvertirFecha reads fText, so the digits go there too and not only into the box.
        fText = calendario.Fecha;
        fVf = ConvertirFecha();
    }
    // A date picked here counts as a finished change, so the exit handlers are called at once,
    // with no test of FCambiado, and then the focus moves on.
    if (TipodeBarra == Detalle && OnSalidaDetalle) OnSalidaDetalle(this, true);
    if (!vivo) return;
    if (OnSalida) OnSalida(this);
    if (!vivo) return;
    if (OnSalidaModificada) OnSalidaModificada(this, NumerodeClave);
    if (!vivo) return;
    if (OnSalidaconCambio) OnSalidaconCambio(this);
    if (!vivo) return;
    SiguienteControl(Edicion);
}

// ---- conversions ----

void TEntrada::Foco() {
    // A field of this form left while another window was active (a question
    // the save asked) got no exit then; the program moving the focus on is
    // that exit.
    QPointer<TEntrada> anterior = UltimoCampo();
    if (anterior && anterior != this && anterior->enCampo && ui::FormularioDe(anterior) == ui::FormularioDe(this)) {
        QPointer<TEntrada> vivo(this);
        anterior->SalirDelCampo();
        if (!vivo) return;
    }
    switch (tipoEntrada) {
    case TeEdit:
    case TeFechaCalendar:
        if (!Edicion) return;
        enCampo = true;  // the focus event that follows is this same visit
        Edicion->setFocus(Qt::OtherFocusReason);
        // Called outright, since a box that already has the focus, as after a refused text, gets
        // no focus event.
        DoEnter();
        Edicion->selectAll();
        break;
    case TeOpciones:
        if (ComboBox) ComboBox->setFocus(Qt::OtherFocusReason);
        break;
    case TeCheck: break;
    default: break;
    }
}

// ---- bound control ----

bool TEntrada::ValorTexto() const { return tipo == Texto || tipo == Contrasena || tipo == NIF || tipo == email; }

// The flag keeps the OnChange of a check box quiet; the other editors do not look at it in
// SetText.
void TEntrada::PonerValorControl(const QVariant& Valor) {
    NoChequearCambios = true;
    SetValor(Valor);
    NoChequearCambios = false;
}

// Blank needs -1 in an integer field with ValorCero, since SetVe would show 0 there as a number.
void TEntrada::VaciarControl() {
    if (ValorTexto())
        PonerValorControl(QString());
    else if (tipo == Entero)
        SetValor(ValorCero ? -1 : 0);
    else
        SetValor(0);
}

// A null becomes an empty text only for the text types; the others leave null to
// MostrarNumeroLeido.
void TEntrada::MostrarLeido(const QVariant& Valor) {
    if (ValorTexto())
        PonerValorControl(db::EsValorNulo(Valor) ? QVariant(QString()) : Valor);
    else
        entrada::MostrarNumeroLeido(*this, Valor, tipo == Entero);
}

}  // namespace vkt
