/*
 * Shows a page in a modal dialog: TFormularioWebBrowser picks the size, creates the window and
 * calls Navegar, which loads local files and turns other addresses into a link for the desktop's
 * browser.
 */
#include "shell/Navegador.h"

#include <QFileInfo>
#include <QFrame>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "shell/Cinta.h"

namespace vkt {

// One side left at 0 discards both. By screen height, 768 gives 900 x 570, 900 gives 900 x 734 and
// 1080 gives 900 x 840.
QSize TFormularioWebBrowser::Tamano(int Alto, int Ancho, int AlturaPantalla) {
    if (Alto != 0 && Ancho != 0) return {Ancho, Alto};
    const int alto = AlturaPantalla <= 800 ? 570 : AlturaPantalla > 1000 ? 840 : 734;
    return {900, alto};
}

TVentanaWebBrowser::TVentanaWebBrowser(TAplicacion& a, QWidget* Padre) : QDialog(Padre), aplicacion_(a) {
    setWindowTitle(QStringLiteral("Documento Web"));
    auto* capa = new QVBoxLayout(this);
    auto* panel = new QFrame(this);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* interior = new QVBoxLayout(panel);
    WebBrowser = new QTextBrowser(panel);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    // Stops the widget from following links itself; the handler below decides.
    WebBrowser->setOpenLinks(false);
    connect(WebBrowser, &QTextBrowser::anchorClicked, this, [this](const QUrl& u) {
        if (u.isLocalFile()) WebBrowser->setSource(u);
        else AccionesShell::AbrirPagina(aplicacion_, u.toString());
    });
    interior->addWidget(WebBrowser);
    capa->addWidget(panel);
    resize(900, 1000);
}

void TVentanaWebBrowser::Navegar(const QString& Pagina) {
    QUrl url = QUrl::fromUserInput(Pagina);
    // An existing file wins over the guess above, which could read a bare file name as a web host.
    if (QFileInfo::exists(Pagina)) url = QUrl::fromLocalFile(QFileInfo(Pagina).absoluteFilePath());
    if (url.isLocalFile()) {
        WebBrowser->setSource(url);
        return;
    }
    // Escaped because it goes into HTML, as attribute and as text.
    const QString texto = url.toString().toHtmlEscaped();
    WebBrowser->setHtml(QStringLiteral("<p><a href=\"%1\">%1</a></p>").arg(texto));
}

bool TFormularioWebBrowser::Execute(QWidget* Padre) {
    TVentanaWebBrowser v(aplicacion_, Padre);
    v.resize(Tamano(Alto, Ancho, aplicacion_.AlturaPantalla));
    v.Navegar(Pagina);
    return v.exec() == QDialog::Accepted;
}

}  // namespace vkt
