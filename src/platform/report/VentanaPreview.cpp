/*
 * Shows a document one page at a time as a picture in a scroll area, under a bar of zoom, page and
 * output buttons. Page moves end in IrA and zoom changes in PonerZoom; both call Pintar, which
 * draws the page PaginaActual gives it. pagina_ counts from 1, while the document counts from 0.
 * The output buttons run the handlers held in members such as AlImprimir, and a button without a
 * handler is hidden.
 */
#include "platform/report/VentanaPreview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"

namespace vkt::report {

TVentanaPreview::TVentanaPreview(TDocumento documento, QWidget* padre)
    : QDialog(padre), doc_(std::move(documento)), nav_(this) {
    setObjectName(QStringLiteral("VentanaPreview"));
    setWindowTitle(QStringLiteral("Previsualización del Informe"));
    resize(900, 700);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    imprimir_ = BotonBarra(this, QStringLiteral("BotonImprimir"), QStringLiteral("Imprimir"),
                           QStringLiteral("Imprimir Listado"));
    guardar_ = BotonBarra(this, QStringLiteral("BotonGuardar"), QStringLiteral("PDF"),
                          QStringLiteral("Guardar informe en formato PDF"));
    exportar_ = BotonBarra(this, QStringLiteral("BotonExcel"), QStringLiteral("Excel"),
                           QStringLiteral("Guardar informe en formato Excel"));
    enviar_ = BotonBarra(this, QStringLiteral("BotonEMail"), QStringLiteral("E-mail"),
                         QStringLiteral("Enviar informe por email"));
    externo_ = BotonBarra(this, QStringLiteral("BotonVisorExterno"), QStringLiteral("Visor"),
                          QStringLiteral("Abrir informe con visor de PDF externo"));
    for (QToolButton* b : {nav_.Completo, nav_.Cien, nav_.Menos, nav_.Mas, nav_.Primera, nav_.Anterior, nav_.Siguiente,
                           nav_.Ultima, imprimir_, guardar_, exportar_, enviar_, externo_})
        barra->addWidget(b);
    etiquetaZoom_ = new QLabel(this);
    etiquetaZoom_->setObjectName(QStringLiteral("EtiquetaZoom"));
    etiquetaZoom_->setMinimumWidth(etiquetaZoom_->fontMetrics().horizontalAdvance(QStringLiteral("Zoom: 400 %")) + 8);
    etiquetaPagina_ = new QLabel(this);
    etiquetaPagina_->setObjectName(QStringLiteral("EtiquetaPagina"));
    estado_ = new QLabel(this);
    estado_->setObjectName(QStringLiteral("EtiquetaEstado"));
    barra->addWidget(etiquetaZoom_);
    barra->addWidget(etiquetaPagina_);
    barra->addStretch();
    barra->addWidget(estado_);
    area_ = new QScrollArea(this);
    area_->setAlignment(Qt::AlignHCenter);
    area_->setBackgroundRole(QPalette::Dark);
    imagen_ = new QLabel;
    area_->setWidget(imagen_);
    raiz->addWidget(area_, 1);

    nav_.Conectar(this);
    // An action that fails (no printer, a file that cannot be written) is
    // shown in the message dialog; the preview stays open.
    auto accion = [this](QToolButton* b, Accion TVentanaPreview::*a) {
        // The member is captured, not its value, so a handler assigned after construction is found
        // at the click.
        connect(b, &QToolButton::clicked, this, [this, a] {
            if (!(this->*a)) return;
            // A copy keeps the handler alive while it runs, even if the member is replaced
            // meanwhile.
            const Accion hacer = this->*a;
            try {
                hacer(doc_);
            } catch (const db::ErrorBD& e) {
                ui::Avisos().Aviso(e.Mensaje(), QString());
            } catch (const std::exception& e) {
                ui::Avisos().Aviso(QString::fromLocal8Bit(e.what()), QString());
            }
        });
    };
    accion(imprimir_, &TVentanaPreview::AlImprimir);
    accion(guardar_, &TVentanaPreview::AlGuardarPDF);
    accion(enviar_, &TVentanaPreview::AlEnviar);
    accion(exportar_, &TVentanaPreview::AlExportar);
    accion(externo_, &TVentanaPreview::AlAbrirExterno);
    ActualizarBotones();
    PonerZoom(91);
    IrA(1);
}

void TVentanaPreview::ActualizarBotones() {
    imprimir_->setVisible(bool(AlImprimir));
    guardar_->setVisible(bool(AlGuardarPDF));
    enviar_->setVisible(bool(AlEnviar));
    exportar_->setVisible(bool(AlExportar));
    externo_->setVisible(bool(AlAbrirExterno));
}

// Handlers assigned after the constructor get their buttons here; one set while the window is open
// needs another ActualizarBotones.
void TVentanaPreview::showEvent(QShowEvent* e) {
    ActualizarBotones();
    QDialog::showEvent(e);
}

void TVentanaPreview::PonerZoom(int zoom) {
    zoom_ = zoom;
    etiquetaZoom_->setText(QStringLiteral("Zoom: %1 %").arg(zoom_));
    Pintar();
}

void TVentanaPreview::ZoomA100() {
    // total_ marks the 100 % view set here; the other zoom commands clear it, and keyPressEvent
    // passes it to TeclaNavegacion.
    total_ = true;
    PonerZoom(100);
}

void TVentanaPreview::ZoomCompleto() {
    total_ = false;
    if (Paginas() == 0) return;
    const TPagina& p = PaginaActual();
    // Pixels per mm at 96 dpi, the base Pintar uses for 100 %; the two must stay equal or the page
    // would not fit. An A4 page takes about 794 x 1123 px, so a view of 880 x 620 gives 1.11 and
    // 0.55: the smaller wins and the zoom is 55.
    const double pxMm100 = 96.0 / 25.4;
    const QSize vista = area_->viewport()->size();
    const double zx = vista.width() / (p.Ancho * pxMm100);
    const double zy = vista.height() / (p.Alto * pxMm100);
    PonerZoom(std::clamp(int(std::min(zx, zy) * 100), 1, 400));
}

void TVentanaPreview::MenosZoom() {
    total_ = false;
    if (zoom_ > 10) PonerZoom(std::max(zoom_ - 10, 1));
}

void TVentanaPreview::MasZoom() {
    total_ = false;
    if (zoom_ < 400) PonerZoom(zoom_ + 10);
}

void TVentanaPreview::Primera() { IrA(1); }
// IrA limits the number, so a step beyond either end stays on that page.
void TVentanaPreview::Anterior() { IrA(pagina_ - 1); }
void TVentanaPreview::Siguiente() { IrA(pagina_ + 1); }
void TVentanaPreview::Ultima() { IrA(Paginas()); }

void TVentanaPreview::IrA(int pagina) {
    const int n = Paginas();
    // std::clamp needs an upper limit not below the lower one, hence the 1 for an empty document.
    pagina_ = std::clamp(pagina, 1, std::max(n, 1));
    etiquetaPagina_->setText(QStringLiteral("Página: %1/%2").arg(pagina_).arg(n));
    nav_.Habilitar(pagina_, n);
    // Cleared before Pintar, since PaginaActual may write a read error here that a later clearing
    // would wipe.
    estado_->setText(QString());
    Pintar();
}

void TVentanaPreview::Pintar() {
    if (Paginas() == 0 || !imagen_) return;
    const TPagina& p = PaginaActual();
    const QImage img = ImagenPagina(p, 96.0 * zoom_ / 100.0);
    imagen_->setPixmap(QPixmap::fromImage(img));
    // The scroll area is not set to resize its widget, so the label takes the picture's size
    // itself.
    imagen_->resize(img.size());
}

// Keeps the last page read, so a zoom change does not read it again. The number is noted after a
// failure too: a blank default page then stands in, and the read is not repeated at each repaint.
// The reference shows another page once pagina_ changes and this is called again.
const TPagina& TVentanaPreview::PaginaActual() {
    if (leida_ != pagina_) {
        try {
            actual_ = doc_.Pagina(pagina_ - 1);
        } catch (const db::ErrorBD& e) {
            actual_ = TPagina();
            if (estado_) estado_->setText(e.Mensaje());
        }
        leida_ = pagina_;
    }
    return actual_;
}

void TVentanaPreview::keyPressEvent(QKeyEvent* e) {
    if (TeclaNavegacion(*this, e, total_)) return;
    switch (e->key()) {
    case Qt::Key_Up: area_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Down: area_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Left: area_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Right: area_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace vkt::report
