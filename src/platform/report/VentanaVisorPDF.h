#pragma once
// The internal PDF viewer: one PDF file with zoom and page buttons, and the
// save, print, mail and external-reader buttons the caller switches on.

#include <QDialog>
#include <functional>

#include "platform/report/BotonesNavegacion.h"

class QLabel;
class QPdfDocument;
class QPdfView;

namespace vkt::report {

class TVentanaVisorPDF : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaVisorPDF(QWidget* padre = nullptr);

    // Buttons shown (zoom and page buttons are always there).
    bool Grabar = false, Impresora = false, Mail = false, Acrobat = false;
    std::function<void(const QString& fichero)> AlGrabar, AlImprimir, AlEnviar, AlAbrirExterno;
    // The message shown when the file cannot be loaded (the window then closes).
    std::function<void(const QString& texto)> AlError;

    // Loads the file; false (after AlError) when it cannot be read.
    bool Cargar(const QString& fichero);
    QString Fichero() const { return fichero_; }
    int Paginas() const;
    int Pagina() const;  // 1-based
    int Zoom() const;    // percent, rounded up
    bool ZoomA100Activo() const { return zoomA100_; }

    void ZoomA100();
    void ZoomCompleto();
    void MasZoom();
    void MenosZoom();
    void Primera();
    void Anterior();
    void Siguiente();
    void Ultima();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void IrA(int pagina);
    void Actualizar();

    QString fichero_;
    QPdfDocument* doc_ = nullptr;
    QPdfView* vista_ = nullptr;
    bool cargado_ = false;
    bool zoomA100_ = false;
    QLabel *etiquetaZoom_ = nullptr, *etiquetaPagina_ = nullptr;
    BotonesNavegacion nav_;
    QToolButton *grabar_ = nullptr, *imprimir_ = nullptr, *enviar_ = nullptr, *externo_ = nullptr;
};

}  // namespace vkt::report
