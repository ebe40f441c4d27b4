#pragma once
// "Documento Web": a page shown in a modal window. Local pages and files are
// shown inside the window; a web address is shown as a link that opens in the
// desktop's browser (no embedded web engine is installed).
#include <QDialog>
#include <QSize>
#include <QString>

class QTextBrowser;

namespace vkt {

class TAplicacion;

class TVentanaWebBrowser : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaWebBrowser(TAplicacion& a, QWidget* Padre = nullptr);
    void Navegar(const QString& Pagina);
    QTextBrowser* WebBrowser;

private:
    TAplicacion& aplicacion_;
};

class TFormularioWebBrowser {
public:
    explicit TFormularioWebBrowser(TAplicacion& a) : aplicacion_(a) {}
    QString Pagina;
    int Alto = 0, Ancho = 0;
    // Width and height of the window: Alto and Ancho when both are set,
    // otherwise 900 wide and by the screen height 570 (up to 800), 840
    // (above 1000) or 734.
    static QSize Tamano(int Alto, int Ancho, int AlturaPantalla);
    bool Execute(QWidget* Padre = nullptr);

private:
    TAplicacion& aplicacion_;
};

}  // namespace vkt
