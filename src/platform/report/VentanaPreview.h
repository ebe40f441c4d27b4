#pragma once
// The preview window of a laid-out document: the page at a zoom, zoom and
// page buttons, and the actions the caller gives (print, save as PDF, mail,
// spreadsheet, external reader). A button whose action is not given is hidden.

#include <QDialog>
#include <functional>

#include "platform/report/BotonesNavegacion.h"
#include "platform/report/Lienzo.h"

class QLabel;
class QScrollArea;

namespace vkt::report {

class TVentanaPreview : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaPreview(TDocumento documento, QWidget* padre = nullptr);

    using Accion = std::function<void(const TDocumento&)>;
    Accion AlImprimir, AlGuardarPDF, AlEnviar, AlExportar, AlAbrirExterno;
    // Shows the buttons of the actions given (call after setting them).
    void ActualizarBotones();

    int Zoom() const { return zoom_; }
    bool Total() const { return total_; }
    int Pagina() const { return pagina_; }  // 1-based
    int Paginas() const { return doc_.NumeroPaginas(); }
    const TDocumento& Documento() const { return doc_; }

    void ZoomA100();
    void ZoomCompleto();
    void MenosZoom();
    void MasZoom();
    void Primera();
    void Anterior();
    void Siguiente();
    void Ultima();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void PonerZoom(int zoom);
    void IrA(int pagina);
    void Pintar();
    const TPagina& PaginaActual();

    TDocumento doc_;
    TPagina actual_;     // the page shown, read once
    int leida_ = 0;      // its number (0: none read yet)
    int zoom_ = 91;
    bool total_ = false;
    int pagina_ = 1;
    QScrollArea* area_ = nullptr;
    QLabel* imagen_ = nullptr;
    QLabel* etiquetaZoom_ = nullptr;
    QLabel* etiquetaPagina_ = nullptr;
    QLabel* estado_ = nullptr;
    BotonesNavegacion nav_;
    QToolButton *imprimir_ = nullptr, *guardar_ = nullptr, *enviar_ = nullptr, *exportar_ = nullptr,
                *externo_ = nullptr;
};

}  // namespace vkt::report
