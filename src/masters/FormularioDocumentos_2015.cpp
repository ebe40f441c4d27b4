/*
 * Runs the modal window where the user picks how a document is issued: screen, printer, PDF,
 * e-mail, Word or Excel. An output number from 1 to 6 indexes the texts, the colours and both
 * picture arrays, and F1 to F6 map onto it. Execute hides what the caller's flags rule out, sizes
 * the window and waits. A click or a key ends in BotonPulsado, which stores the number in
 * TipoSalida and closes, or resets it to 0 and stays open when e-mail data is missing. Execute
 * then copies the choice and the fields back.
 */
#include "masters/FormularioDocumentos_2015.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <memory>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Dialogos.h"
#include "platform/report/Salida.h"

namespace vkt {

namespace {

constexpr int kAnchoPanelBoton = 92;
constexpr int kAltoSuperior = 76, kAltoMail = 358;
constexpr int kLado = 40;

// Titulo and Pista are read as UTF-8 and may hold accents; Panel and Nombre become object names
// through Latin-1. Panel stays empty for output 4, which gets no panel of its own in the top row.
struct Salida {
    const char* Panel;
    const char* Titulo;
    const char* Nombre;  // of the images: "Imagen" + Nombre + "OFF"/"ON"
    const char* Pista;
};

// By output number; the e-mail button sits on the mail panel.
const Salida kSalidas[7] = {
    {"", "", "", ""},
    {"PanelPantalla", "Pantalla", "Pantalla", "Emitir Informe por Pantalla"},
    {"Panelimpresora", "Impresora", "Impresora", "Emitir Informe por Impresora"},
    {"PanelPDF", "Fichero PDF", "PDF", "Generar fichero en formato PDF"},
    {"", "Enviar", "Email", "Enviar email"},
    {"PanelWord", "Fichero Word", "Word", "Generar fichero en formato Word"},
    {"PanelExcel", "Fichero Excel", "Excel", "Generar fichero en formato Excel"},
};

// Sizes are in pixels, not points, so the text keeps its proportion to the fixed pixel geometry
// used throughout the window.
QFont Fuente(const char* familia, int pixeles, bool negrita = false) {
    QFont f(QString::fromLatin1(familia));
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

// The name matters beyond lookup: Execute finds the frames to flatten by the prefix "Panel", so a
// panel named otherwise would keep its bevel.
QFrame* Panel(QWidget* padre, const char* nombre) {
    auto* p = new QFrame(padre);
    p->setObjectName(QString::fromLatin1(nombre));
    p->setFrameStyle(QFrame::Panel | QFrame::Raised);  // the bevel Execute removes
    return p;
}

// The fields of the window, captions above: the copies in the group
// "Copias" (page -2) and the message's addresses and subject on the mail
// panel (page -3).
const std::vector<CampoFormulario>& Campos() {
    using C = CampoFormulario;
    static const std::vector<C> t = {
        C{"CopiasEmpresa", "", 0, -2, TeEdit, Entero, 2, "Empresa"}.EnPunto(6, 18, 56).Con(McTituloArriba),
        C{"CopiasTrabajador", "", 0, -2, TeEdit, Entero, 2, "Trabajador"}.EnPunto(64, 18, 56).Con(McTituloArriba),
        C{"CopiasFiniquito", "", 0, -2, TeEdit, Entero, 2, "Finiquito"}.EnPunto(122, 18, 56).Con(McTituloArriba),
        C{"Origen", "", 0, -3, TeEdit, Texto, 80, "E-mail origen"}.EnPunto(110, 8, 480).Con(McTituloArriba | McDesactivado),
        C{"Mail", "", 0, -3, TeEdit, Texto, 80, "E-mail destino"}.EnPunto(110, 48, 480).Con(McTituloArriba),
        C{"Asunto", "", 0, -3, TeEdit, Texto, 100, "Asunto"}.EnPunto(110, 88, 540).Con(McTituloArriba),
    };
    return t;
}

// Where an output's two pictures and caption stand on their panel: the ON
// picture, the OFF one at design (beside it) and when shown (over it), the
// caption under them.
struct LugarSalida {
    QPoint On, Off, OffApilada;
    QRect Titulo;
};
const LugarSalida kLugarPanel{{26, 10}, {70, 10}, {26, 10}, {0, 52, 92, 16}};
const LugarSalida kLugarMail{{26, 14}, {70, 14}, {26, 14}, {0, 56, 92, 16}};
const LugarSalida& LugarDe(int Tag) { return Tag == 4 ? kLugarMail : kLugarPanel; }

// The copies group: its place on its panel, as wide as its fields, with and
// without "Finiquito".
const QRect kGrupoCopias{6, 6, 190, 62};
// Without the third field the last one ends at 64 + 56 = 120, so 130 still encloses it; with it
// the end is 122 + 56 = 178, inside the full 190.
constexpr int kAnchoCopiasSinFiniquito = 130;
// The message's group on the mail panel, under the addresses and the
// subject, and the message's memo in it.
const QRect kGrupoMensaje{8, 130, 656, 220}, kMensaje{10, 20, 636, 190};

// The glyph of an output on a 40 x 40 picture.
void DibujarSimbolo(QPainter& g, int tag, const QColor& tinta, const QColor& fondo) {
    g.setPen(QPen(tinta, 2));
    g.setBrush(Qt::NoBrush);
    switch (tag) {
    case 1:  // a monitor
        g.drawRoundedRect(QRectF(7, 8, 26, 18), 2, 2);
        g.drawLine(QPointF(20, 26), QPointF(20, 31));
        g.drawLine(QPointF(13, 32), QPointF(27, 32));
        break;
    case 2:  // a printer
        g.drawRect(QRectF(12, 7, 16, 8));
        g.drawRoundedRect(QRectF(6, 15, 28, 12), 2, 2);
        // The sheet is filled with the background colour so that it covers the lower edge of the
        // printer's body, which runs from 15 to 27 while the sheet starts at 23.
        g.setBrush(fondo);
        g.drawRect(QRectF(12, 23, 16, 10));
        break;
    case 4: {  // an envelope
        g.drawRect(QRectF(6, 11, 28, 19));
        QPainterPath solapa;
        solapa.moveTo(6, 11);
        solapa.lineTo(20, 22);
        solapa.lineTo(34, 11);
        g.drawPath(solapa);
        break;
    }
    default: {  // a page with the file kind written on it
        QPainterPath hoja;
        hoja.moveTo(10, 5);
        hoja.lineTo(25, 5);
        hoja.lineTo(31, 11);
        hoja.lineTo(31, 35);
        hoja.lineTo(10, 35);
        hoja.closeSubpath();
        g.drawPath(hoja);
        // "PDF" needs the smaller size to fit the 21-pixel width of the page; the single letters
        // of Word and Excel can be larger.
        g.setFont(Fuente("Liberation Sans", tag == 3 ? 9 : 13, true));
        g.drawText(QRectF(10, 12, 21, 22), Qt::AlignCenter,
                   tag == 3 ? QStringLiteral("PDF") : tag == 5 ? QStringLiteral("W") : QStringLiteral("X"));
    }
    }
}

}  // namespace

QPixmap ImagenBotonSalida(int Tag, bool Encendida) {
    static const QColor colores[7] = {QColor(90, 90, 90),  QColor(0, 84, 147),  QColor(64, 64, 64),
                                      QColor(192, 32, 32), QColor(0, 122, 94),  QColor(30, 80, 170),
                                      QColor(16, 124, 65)};
    // A number outside 1 to 6 takes the grey of entry 0 instead of reading past the table.
    const QColor color = colores[(Tag >= 1 && Tag <= 6) ? Tag : 0];
    QPixmap p(kLado, kLado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // OFF: the glyph in the output's colour on white; ON: white on that colour.
    const QColor fondo = Encendida ? color : QColor(Qt::white);
    g.setPen(QPen(color, 1.5));
    g.setBrush(fondo);
    // Inset by one pixel on each side, so the 1.5-pixel outline is not cut off at the edge of the
    // picture.
    g.drawRoundedRect(QRectF(1, 1, kLado - 2, kLado - 2), 6, 6);
    DibujarSimbolo(g, Tag, Encendida ? QColor(Qt::white) : color, fondo);
    return p;
}

// Tag indexes kSalidas directly, so it must be a valid output number. The OFF and ON pictures of
// an output differ in name and drawing but share the tooltip.
ImagenSalida::ImagenSalida(QWidget* padre, int Tag_, bool Encendida) : QLabel(padre), Tag(Tag_) {
    setObjectName(QStringLiteral("Imagen") + QString::fromLatin1(kSalidas[Tag].Nombre) +
                  (Encendida ? QStringLiteral("ON") : QStringLiteral("OFF")));
    setFixedSize(kLado, kLado);
    setPixmap(ImagenBotonSalida(Tag, Encendida));
    setCursor(Qt::PointingHandCursor);
    setToolTip(QString::fromUtf8(kSalidas[Tag].Pista));
}

// Counts as a click only if the left button is released inside the picture, so dragging out before
// releasing cancels it. The callback runs last because it may close the window.
void ImagenSalida::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && AlPulsar) AlPulsar();
}

// Hovering works through a pair of pictures: the window sets AlEntrar only on the OFF one and
// AlSalir only on the ON one, and an unset callback is skipped.
void ImagenSalida::enterEvent(QEnterEvent* e) {
    QLabel::enterEvent(e);
    if (AlEntrar) AlEntrar();
}

void ImagenSalida::leaveEvent(QEvent* e) {
    QLabel::leaveEvent(e);
    if (AlSalir) AlSalir();
}

// Creates every widget at its design position; which ones show and the final window size are
// decided later by Execute. The order matters at the end: the key filter and Colocar need all the
// widgets to exist.
TVentanaDocumentos_2015::TVentanaDocumentos_2015(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QString::fromUtf8("Generación de documentos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(Fuente("Liberation Sans", 11));
    setFixedSize(672, 446);

    PanelSuperior = Panel(this, "PanelSuperior");
    // Addresses of the panel members by output number, so the loop below can fill them. Entries 0
    // and 4 are null and must stay out of that loop.
    QFrame** paneles[7] = {nullptr, &PanelPantalla, &Panelimpresora, &PanelPDF, nullptr, &PanelWord, &PanelExcel};
    // Builds the two pictures and the caption of one output on the given panel and wires their
    // callbacks. It returns the caption because the e-mail one is kept in a member.
    auto boton = [this](QWidget* padre, int tag) {
        const LugarSalida& lugar = LugarDe(tag);
        ImagenOFF[size_t(tag)] = new ImagenSalida(padre, tag, false);
        ImagenON[size_t(tag)] = new ImagenSalida(padre, tag, true);
        ImagenON[size_t(tag)]->move(lugar.On);
        ImagenOFF[size_t(tag)]->move(lugar.Off);
        ImagenOFF[size_t(tag)]->AlEntrar = [this, tag] { BotonOFFMouseEnter(tag); };
        ImagenON[size_t(tag)]->AlSalir = [this] { BotonONMouseLeave(); };
        // Both pictures react to a click, since either may be the one showing when the button is
        // pressed.
        for (ImagenSalida* i : {ImagenOFF[size_t(tag)], ImagenON[size_t(tag)]})
            i->AlPulsar = [this, tag] { BotonPulsado(tag); };
        auto* titulo = new QLabel(QString::fromUtf8(kSalidas[tag].Titulo), padre);
        titulo->setGeometry(lugar.Titulo);
        titulo->setAlignment(Qt::AlignCenter);
        return titulo;
    };
    for (int tag : {1, 2, 3, 5, 6}) {
        QFrame* p = Panel(PanelSuperior, kSalidas[tag].Panel);
        p->resize(kAnchoPanelBoton, kAltoSuperior);
        *paneles[tag] = p;
        boton(p, tag);
    }
    PanelCopias = Panel(PanelSuperior, "PanelCopias");
    GrupoCopias = new QGroupBox(QStringLiteral("Copias"), PanelCopias);
    GrupoCopias->setObjectName(QStringLiteral("GrupoCopias"));
    GrupoCopias->setGeometry(kGrupoCopias);

    PanelRaya = Panel(this, "PanelRaya");
    Raya = new QFrame(PanelRaya);
    Raya->setObjectName(QStringLiteral("Raya"));
    Raya->setFrameStyle(QFrame::HLine | QFrame::Sunken);

    PanelMail = Panel(this, "PanelMail");
    EtiquetaEnviar = boton(PanelMail, 4);
    EtiquetaEnviar->setObjectName(QStringLiteral("EtiquetaEnviar"));
    // The containers follow the order of the pages in Campos: the copies group for page -2, then
    // the mail panel for page -3. The names looked up below must match that table.
    const CamposCreados campos = CrearCampos(nullptr, nullptr, Campos(), {GrupoCopias, PanelMail});
    CopiasEmpresa = campos["CopiasEmpresa"];
    CopiasTrabajador = campos["CopiasTrabajador"];
    CopiasFiniquito = campos["CopiasFiniquito"];
    Origen = campos["Origen"];
    Mail = campos["Mail"];
    Asunto = campos["Asunto"];
    PanelMensaje = new QGroupBox(QStringLiteral("Mensaje"), PanelMail);
    PanelMensaje->setObjectName(QStringLiteral("PanelMensaje"));
    PanelMensaje->setGeometry(kGrupoMensaje);
    Mensaje = new TMemoria(PanelMensaje);
    Mensaje->setObjectName(QStringLiteral("Mensaje"));
    Mensaje->MaxLineas = 10;
    Mensaje->MaxLongitud = 60;
    Mensaje->setFont(Fuente("Liberation Mono", 13));
    Mensaje->setGeometry(kMensaje);

    // Key preview: the window sees the keys of all its fields first.
    installEventFilter(this);
    // findChildren lists only the widgets existing now, including the inner editors of the fields.
    // A widget created after this line would not pass its keys through the window.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    Colocar();
}

// Lays out the panels from the current size and from which of them are hidden. It asks isHidden
// rather than isVisible because it also runs before the window is shown, when isVisible would be
// false for all of them.
void TVentanaDocumentos_2015::Colocar() {
    int arriba = 0, abajo = height();
    if (!PanelSuperior->isHidden()) {
        PanelSuperior->setGeometry(0, 0, width(), kAltoSuperior);
        arriba = kAltoSuperior;
        // The output panels from the left, the copies panel filling the rest.
        int x = 0;
        for (QFrame* p : {PanelPantalla, Panelimpresora, PanelPDF, PanelWord, PanelExcel})
            if (!p->isHidden()) {
                p->move(x, 0);
                x += kAnchoPanelBoton;
            }
        // With three output panels shown in a 678-pixel window, x is 3 * 92 = 276 and the copies
        // panel gets the remaining 402.
        PanelCopias->setGeometry(x, 0, std::max(0, width() - x), kAltoSuperior);
    }
    if (!PanelMail->isHidden()) {
        PanelMail->setGeometry(0, height() - kAltoMail, width(), kAltoMail);
        abajo = height() - kAltoMail;
    }
    // The dividing line's panel takes whatever is left between the top row and the mail panel: 473
    // - 76 - 358 = 39 pixels in the full window.
    PanelRaya->setGeometry(0, arriba, width(), std::max(0, abajo - arriba));
    Raya->setGeometry(4, PanelRaya->height() / 2, std::max(0, width() - 8), 2);
}

void TVentanaDocumentos_2015::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    Colocar();
}

// Resets all six outputs at once, so no picture stays lit. Showing a picture does not reveal it if
// its panel is hidden.
void TVentanaDocumentos_2015::MostrarOFF() {
    for (int tag = 1; tag <= 6; ++tag) {
        ImagenON[size_t(tag)]->hide();
        ImagenOFF[size_t(tag)]->show();
    }
}

// Puts each OFF picture exactly over its ON one, so that swapping them under the pointer looks
// like one button lighting up. At the design positions they stand side by side.
void TVentanaDocumentos_2015::ApilarImagenes() {
    for (int tag = 1; tag <= 6; ++tag) ImagenOFF[size_t(tag)]->move(LugarDe(tag).OffApilada);
}

void TVentanaDocumentos_2015::MostrarFiniquito(bool Mostrar) {
    CopiasFiniquito->setVisible(Mostrar);
    GrupoCopias->resize(Mostrar ? kGrupoCopias.width() : kAnchoCopiasSinFiniquito, kGrupoCopias.height());
}

// Everything is switched off first, so at most one output is lit even if the previous one never
// reported the pointer leaving.
void TVentanaDocumentos_2015::BotonOFFMouseEnter(int Tag) {
    MostrarOFF();
    ImagenOFF[size_t(Tag)]->hide();
    ImagenON[size_t(Tag)]->show();
}

void TVentanaDocumentos_2015::BotonONMouseLeave() { MostrarOFF(); }

// Records the chosen output and closes the window. E-mail must first pass three checks, in order:
// destination, subject, and the SMTP server and sender of the application. Only the first failure
// is reported, and it sets TipoSalida back to 0, which keeps the window open for correction.
void TVentanaDocumentos_2015::BotonPulsado(int Tag) {
    // What is being typed in an address or the subject counts, though its
    // field has not been left yet (a key chooses the output from inside it).
    for (TEntrada* e : {Origen, Mail, Asunto})
        if (e && e->Edicion && e->Edicion->text() != e->Text()) e->SetText(e->Edicion->text());
    TipoSalida = Tag;
    if (report::SalidaDocumento(Tag) == report::Salida::Correo) {
        const TAplicacion* app = ObtenerAplicacion();
        if (Mail->Text().trimmed().isEmpty()) {
            MostrarAviso(QString::fromUtf8("No se ha indicado la direccion de correo electrónico"), QString());
            TipoSalida = 0;
        } else if (Asunto->Text().trimmed().isEmpty()) {
            MostrarAviso(QString::fromUtf8("No se ha indicado el asunto del mesaje de correo electrónico"), QString());
            TipoSalida = 0;
        } else if (!app || app->ServidorSMTP.trimmed().isEmpty() || app->OrigenSMTP.trimmed().isEmpty()) {
            MostrarAviso(QString::fromUtf8("No se han configurado correctamente los parámetros de envio de correos"),
                         QString::fromUtf8("Debe configurarlo en 'Procesos','Configurar puesto de trabajo'"));
            TipoSalida = 0;
        }
    }
    if (TipoSalida != 0) close();
}

bool TVentanaDocumentos_2015::FormKeyDown(int Key) {
    if (Key == 27) {
        close();
        return true;
    }
    // F1 to F6 arrive as 112 to 117, so F4 is 115 - 111 = 4, the e-mail output.
    if (Key >= 112 && Key <= 117) {
        // An output the caller hid cannot be chosen by its key either.
        const int tag = Key - 111;
        // Asks about the panel, not the picture, because the OFF picture is itself hidden while
        // its output is lit. isVisibleTo also looks at the panels above, so hiding PanelSuperior
        // disables its five outputs. The key is consumed in either case.
        if (ImagenOFF[size_t(tag)]->parentWidget()->isVisibleTo(this)) BotonPulsado(tag);
        return true;
    }
    return false;
}

// Makes Enter move to the next field, except in the message, where returning false lets the memo
// have the key.
bool TVentanaDocumentos_2015::FormKeyPress(int Key) {
    if (Key != 13) return false;
    QWidget* foco = QApplication::focusWidget();
    // The focus may be on a widget inside the memo, so its chain of parents is walked instead of
    // comparing the focus widget alone.
    for (QWidget* w = foco; w; w = w->parentWidget())
        if (w == Mensaje) return false;  // a new line of the message
    focusNextChild();
    return true;
}

// Translates Qt keys into the Windows codes the two handlers expect. Keys without a translation
// keep code 0 and go on to the base class.
bool TVentanaDocumentos_2015::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(evento);
        int codigo = 0;
        switch (k->key()) {
        case Qt::Key_Escape: codigo = 27; break;
        case Qt::Key_Return:
        case Qt::Key_Enter: codigo = 13; break;
        default:
            if (k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F6) codigo = 112 + (k->key() - Qt::Key_F1);
        }
        // Enter goes to FormKeyPress alone and any other translated key to FormKeyDown; the event
        // is swallowed only if the handler took it.
        if (codigo == 13 ? FormKeyPress(codigo) : codigo != 0 && FormKeyDown(codigo)) return true;
    }
    return QDialog::eventFilter(objeto, evento);
}

// Prepares the window from the caller's flags and texts, shows it and copies the outcome back.
// TipoSalida is cleared first, so 0 afterwards means that no output was chosen.
bool TFormularioDocumentos_2015::Execute() {
    TAplicacion* app = ObtenerAplicacion();
    auto v = std::make_unique<TVentanaDocumentos_2015>();
    if (app) app->PintarCampos(v.get());
    TipoSalida = 0;
    v->TipoSalida = 0;

    v->ApilarImagenes();
    v->MostrarOFF();

    v->Origen->SetText(app ? app->OrigenSMTP : QString());
    v->Asunto->SetText(Asunto);
    // An address given by the caller wins; the application's default is used only when there is
    // none.
    v->Mail->SetText(!Mail.isEmpty() ? Mail : app ? app->EMailEnvioDefecto : QString());

    // The separator keeps its frame because it is named "Raya", and labels, which are QFrames too,
    // are spared in the same way by their names.
    for (QFrame* p : v->findChildren<QFrame*>())
        if (p->objectName().startsWith(QLatin1String("Panel"))) p->setFrameStyle(QFrame::NoFrame);

    int ancho = 678, alto = 473;
    // SoloMail takes precedence: the other flags are read only in the other branch, so NoMail has
    // no effect with it.
    if (SoloMail) {
        v->PanelSuperior->hide();
        v->PanelRaya->hide();
        alto = 387;
    } else {
        if (NoMail) {
            v->PanelRaya->hide();
            v->PanelMail->hide();
            alto = 103;
        }
        // Screen, printer and PDF are offered unless refused, while Word and Excel appear only
        // when asked for.
        v->PanelPantalla->setVisible(!NoPantalla);
        v->Panelimpresora->setVisible(!NoImpresora);
        v->PanelPDF->setVisible(!NoPDF);
        v->PanelWord->setVisible(SIWord);
        v->PanelExcel->setVisible(SiExcel);
        v->PanelCopias->setVisible(!NoCopias);
        if (!NoCopias) v->MostrarFiniquito(CopiasFin != 0);
        if (NoMail) {
            const int botones = int(!NoPantalla) + int(!NoImpresora) + int(!NoPDF) + int(SIWord) + int(SiExcel);
            // Without the mail panel the window shrinks to its buttons. Three of them with copies
            // but no "Finiquito" give 92 * 3 + 156 = 432; with it 492, and without copies 282.
            ancho = kAnchoPanelBoton * botones + (NoCopias ? 6 : CopiasFin != 0 ? 216 : 156);
        }
    }
    v->setFixedSize(ancho, alto);
    // Called directly because panels were hidden or shown since the last layout, and a hidden
    // window gets its resize event only when it is shown.
    v->Colocar();
    if (QScreen* s = QGuiApplication::primaryScreen())
        v->move(s->availableGeometry().center() - QPoint(ancho / 2, alto / 2));

    int resultado = QDialog::Rejected;
    // Shared by the normal and the exception path: the window dies with this function, so its
    // values must be taken before leaving either way.
    auto copiar = [&] {
        TipoSalida = v->TipoSalida;
        CopiasFin = v->CopiasFiniquito->Ve();
        CopiasEmp = v->CopiasEmpresa->Ve();
        CopiasTra = v->CopiasTrabajador->Ve();
        Mail = v->Mail->Text();
        Asunto = v->Asunto->Text();
        Mensaje = v->Mensaje->Text();
    };
    try {
        resultado = v->exec();
    } catch (...) {
        copiar();
        throw;
    }
    copiar();
    // close() ends the dialog as rejected, so callers learn the choice from TipoSalida and not
    // from this result.
    return resultado == QDialog::Accepted;
}

}  // namespace vkt
