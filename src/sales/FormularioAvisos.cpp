#include "sales/FormularioAvisos.h"

#include <QApplication>
#include <QFont>
#include <QPushButton>
#include <QTextEdit>
#include <memory>

#include "controls/Paneles.h"

namespace vkt {

TVentanaAvisos::TVentanaAvisos(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Aviso"));
    setFixedSize(682, 301);  // a dialog border: not resizable
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPixelSize(11);
    setFont(letra);
    Tablero1 = new TTablero(this);
    Tablero1->setGeometry(0, 0, 682, 301);
    TextoAviso = new QTextEdit(Tablero1);
    TextoAviso->setGeometry(2, 2, 678, 247);
    TextoAviso->setReadOnly(true);
    TextoAviso->setAcceptRichText(false);
    TextoAviso->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont letraTexto(QStringLiteral("MS Sans Serif"));
    letraTexto.setPixelSize(13);
    TextoAviso->setFont(letraTexto);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), Tablero1);
    BitBtn1->setGeometry(304, 261, 75, 29);
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TVentanaAvisos::BitBtn1Click() { close(); }

TFormularioAvisos::TFormularioAvisos(QObject* propietario) : QObject(propietario) {}

bool TFormularioAvisos::Execute() {
    // Made without an owner and centred over the window in front.
    auto ventana = std::make_unique<TVentanaAvisos>();
    if (QWidget* delante = QApplication::activeWindow())
        ventana->move(delante->frameGeometry().center() - ventana->rect().center());
    ventana->TextoAviso->clear();
    ventana->TextoAviso->setPlainText(TextoAviso);
    return ventana->exec() == QDialog::Accepted;
}

QString TextoAvisoDocumento(const QString& AVI, int Posicion, const QString& TXTAVI) {
    QString avisos = AVI;
    while (avisos.size() < 5) avisos += QLatin1Char('-');
    if (Posicion < 1 || Posicion > avisos.size() || avisos.at(Posicion - 1) != QLatin1Char('*')) return QString();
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
    avisos.Execute();
    return true;
}

}  // namespace vkt
