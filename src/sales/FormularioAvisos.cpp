/*
 * Decides whether a customer's notice applies to a kind of document and shows it in a fixed-size
 * modal window. MostrarAvisoCliente is the entry: it gets the text from TextoAvisoDocumento, stops
 * if that is empty, and otherwise hands it to a TFormularioAvisos, whose Execute builds the
 * window, fills it and waits until it closes.
 */
#include "sales/FormularioAvisos.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "controls/Paneles.h"

namespace vkt {

namespace {

// The text takes the height that is left: 301 - 2 - 12 - 29 - 11 = 247 pixels.
constexpr int kAncho = 682, kAlto = 301, kBorde = 2, kSobreBoton = 12, kBajoBoton = 11;
constexpr int kAnchoBoton = 75, kAltoBoton = 29;

}  // namespace

TVentanaAvisos::TVentanaAvisos(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Aviso"));
    setFixedSize(kAncho, kAlto);  // a dialog border: not resizable
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPixelSize(11);
    setFont(letra);
    Tablero1 = new TTablero(this);
    TextoAviso = new QTextEdit(Tablero1);
    TextoAviso->setReadOnly(true);
    // Keeps pasted or loaded text free of formatting; Execute also sets it as plain text, so
    // markup characters show literally.
    TextoAviso->setAcceptRichText(false);
    TextoAviso->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont letraTexto(QStringLiteral("MS Sans Serif"));
    letraTexto.setPixelSize(13);
    TextoAviso->setFont(letraTexto);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Tablero1);
    BitBtn1->setFixedSize(kAnchoBoton, kAltoBoton);
    // The text over the whole panel but a thin border, the button centred under it.
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->addWidget(Tablero1);
    auto* panel = new QVBoxLayout(Tablero1);
    panel->setContentsMargins(kBorde, kBorde, kBorde, kBajoBoton);
    panel->setSpacing(kSobreBoton);
    panel->addWidget(TextoAviso, 1);
    panel->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TVentanaAvisos::BitBtn1Click() { close(); }

TFormularioAvisos::TFormularioAvisos(QObject* propietario) : QObject(propietario) {}

bool TFormularioAvisos::Execute() {
    // Made without an owner and centred over the window in front.
    auto ventana = std::make_unique<TVentanaAvisos>();
    // With no active window there is nothing to centre on and the default placement stays.
    if (QWidget* delante = QApplication::activeWindow())
        ventana->move(delante->frameGeometry().center() - ventana->rect().center());
    ventana->TextoAviso->clear();
    ventana->TextoAviso->setPlainText(TextoAviso);
    return ventana->exec() == QDialog::Accepted;
}

QString TextoAvisoDocumento(const QString& AVI, int Posicion, const QString& TXTAVI) {
    QString avisos = AVI;
    while (avisos.size() < 5) avisos += QLatin1Char('-');
    // Posicion counts from 1. An AVI of "-*" becomes "-*---": position 2 shows the notice,
    // position 3 does not.
    if (Posicion < 1 || Posicion > avisos.size() || avisos.at(Posicion - 1) != QLatin1Char('*')) return QString();
    // Line ends are unified first so that no stray carriage return stays on a line. Blank lines in
    // the middle survive; a text of blank lines alone ends up empty and opens no window.
    QStringList lineas = QString(TXTAVI).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(QLatin1Char('\n'));
    while (!lineas.isEmpty() && lineas.last().trimmed().isEmpty()) lineas.removeLast();
    return lineas.join(QLatin1Char('\n'));
}

bool MostrarAvisoCliente(QObject* Formulario, const QString& AVI, int Posicion, const QString& TXTAVI) {
    const QString texto = TextoAvisoDocumento(AVI, Posicion, TXTAVI);
    if (texto.isEmpty()) return false;
    (void)Formulario;  // the wrapper lives for this call only
    TFormularioAvisos avisos;
    avisos.TextoAviso = texto;
    // The result is ignored: the caller learns that the notice was shown, not how it was closed.
    avisos.Execute();
    return true;
}

}  // namespace vkt
