/*
 * Shows one PDF file a page at a time, with a bar of action, zoom and page buttons. Cargar opens
 * the file and sets cargado_; until then Pagina and Paginas give 0 and IrA does nothing. The zoom
 * methods and IrA change the view and then call Actualizar, which brings the labels and page
 * buttons in line with it. The caller sets the four visibility flags before showing the window,
 * because showEvent reads them.
 */
#include "platform/report/VentanaVisorPDF.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace vkt::report {

TVentanaVisorPDF::TVentanaVisorPDF(QWidget* padre) : QDialog(padre), nav_(this) {
    setObjectName(QStringLiteral("VentanaVisorPDF"));
    setWindowTitle(QStringLiteral("Visualización de PDF"));
    resize(900, 700);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    grabar_ = BotonBarra(this, QStringLiteral("BotonGuardar"), QStringLiteral("Guardar"),
                         QStringLiteral("Guardar informe en formato PDF"));
    imprimir_ = BotonBarra(this, QStringLiteral("BotonImprimir"), QStringLiteral("Imprimir"),
                           QStringLiteral("Imprimir Listado"));
    enviar_ = BotonBarra(this, QStringLiteral("BotonEMail"), QStringLiteral("E-mail"),
                         QStringLiteral("Enviar informe por email"));
    externo_ = BotonBarra(this, QStringLiteral("BotonVisorExterno"), QStringLiteral("Visor"),
                          QStringLiteral("Abrir informe con visor de PDF externo"));
    for (QToolButton* b : {grabar_, imprimir_, enviar_, externo_, nav_.Completo, nav_.Cien, nav_.Menos, nav_.Mas,
                           nav_.Primera, nav_.Anterior, nav_.Siguiente, nav_.Ultima})
        barra->addWidget(b);
    etiquetaZoom_ = new QLabel(QStringLiteral("Zoom: 91 %"), this);
    etiquetaZoom_->setObjectName(QStringLiteral("EtiquetaZoom"));
    // Reserves the width of the largest zoom MasZoom can reach, so the page label beside it does
    // not shift as the digits change.
    etiquetaZoom_->setMinimumWidth(etiquetaZoom_->fontMetrics().horizontalAdvance(QStringLiteral("Zoom: 400 %")) + 8);
    etiquetaPagina_ = new QLabel(this);
    etiquetaPagina_->setObjectName(QStringLiteral("EtiquetaPagina"));
    barra->addWidget(etiquetaZoom_);
    barra->addWidget(etiquetaPagina_);
    barra->addStretch();
    doc_ = new QPdfDocument(this);
    vista_ = new QPdfView(this);
    vista_->setDocument(doc_);
    vista_->setPageMode(QPdfView::PageMode::SinglePage);
    raiz->addWidget(vista_, 1);
    nav_.Conectar(this);
    // The view can change page or zoom by itself, so its signals refresh the labels too.
    connect(vista_->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, [this] { Actualizar(); });
    connect(vista_, &QPdfView::zoomFactorChanged, this, [this] { Actualizar(); });
    // Takes a pointer to the member, not a copy of the function, so a handler assigned after
    // construction is found at click time. With `cierra` the click works without a loaded file and
    // closes the window afterwards.
    auto accion = [this](QToolButton* b, std::function<void(const QString&)> TVentanaVisorPDF::*a, bool cierra) {
        connect(b, &QToolButton::clicked, this, [this, a, cierra] {
            if (!cargado_ && !cierra) return;
            if (this->*a) (this->*a)(fichero_);
            if (cierra) close();
        });
    };
    accion(grabar_, &TVentanaVisorPDF::AlGrabar, false);
    accion(imprimir_, &TVentanaVisorPDF::AlImprimir, false);
    accion(enviar_, &TVentanaVisorPDF::AlEnviar, false);
    accion(externo_, &TVentanaVisorPDF::AlAbrirExterno, true);
    Actualizar();
}

void TVentanaVisorPDF::showEvent(QShowEvent* e) {
    grabar_->setVisible(Grabar);
    imprimir_->setVisible(Impresora);
    enviar_->setVisible(Mail);
    externo_->setVisible(Acrobat);
    QDialog::showEvent(e);
}

// The path is replaced even when loading fails. cargado_ drops first, so a refresh during the
// change sees no document.
bool TVentanaVisorPDF::Cargar(const QString& fichero) {
    fichero_ = fichero;
    cargado_ = false;
    doc_->close();
    // A file that opens but has no pages counts as a failure, since page 1 must exist for IrA.
    if (doc_->load(fichero) != QPdfDocument::Error::None || doc_->pageCount() < 1) {
        if (AlError) AlError(QStringLiteral("Error al cargar el documento"));
        close();
        return false;
    }
    cargado_ = true;
    zoomA100_ = false;
    // The factor applies in Custom mode only; a window left in FitInView by the previous file
    // would ignore it.
    vista_->setZoomMode(QPdfView::ZoomMode::Custom);
    vista_->setZoomFactor(0.91);
    IrA(1);
    return true;
}

int TVentanaVisorPDF::Paginas() const { return cargado_ ? doc_->pageCount() : 0; }
int TVentanaVisorPDF::Pagina() const { return cargado_ ? vista_->pageNavigator()->currentPage() + 1 : 0; }
// The small subtraction keeps floating-point noise from adding a point: 1.1 * 100 comes out
// slightly above 110 and would show 111. A true fraction still rounds up, as 113.75 to 114.
int TVentanaVisorPDF::Zoom() const { return int(std::ceil(vista_->zoomFactor() * 100 - 1e-9)); }

// zoomA100_ records that this method was the last zoom chosen, not that the factor is 1.0:
// stepping from 0.8 to 1.0 with MasZoom leaves it false.
void TVentanaVisorPDF::ZoomA100() {
    zoomA100_ = true;
    vista_->setZoomMode(QPdfView::ZoomMode::Custom);
    vista_->setZoomFactor(1.0);
    Actualizar();
}

void TVentanaVisorPDF::ZoomCompleto() {
    zoomA100_ = false;
    vista_->setZoomMode(QPdfView::ZoomMode::FitInView);
    Actualizar();
}

void TVentanaVisorPDF::MasZoom() {
    zoomA100_ = false;
    vista_->setZoomMode(QPdfView::ZoomMode::Custom);
    // From the initial 0.91 one step gives 1.1375, shown as 114 %; the factor stops at 4.0.
    vista_->setZoomFactor(std::min(vista_->zoomFactor() * 1.25, 4.0));
    Actualizar();
}

void TVentanaVisorPDF::MenosZoom() {
    zoomA100_ = false;
    vista_->setZoomMode(QPdfView::ZoomMode::Custom);
    vista_->setZoomFactor(std::max(vista_->zoomFactor() / 1.25, 0.1));
    Actualizar();
}

void TVentanaVisorPDF::Primera() { IrA(1); }
// Page 0 asked from page 1 is brought back to 1 by IrA; Siguiente relies on the same clamp at the
// end.
void TVentanaVisorPDF::Anterior() { IrA(Pagina() - 1); }
void TVentanaVisorPDF::Siguiente() { IrA(Pagina() + 1); }
void TVentanaVisorPDF::Ultima() { IrA(Paginas()); }

void TVentanaVisorPDF::IrA(int pagina) {
    // Must come before the clamp: without a document Paginas() is 0, and std::clamp is undefined
    // when the upper bound is below the lower.
    if (!cargado_) return;
    const int p = std::clamp(pagina, 1, Paginas());
    vista_->pageNavigator()->jump(p - 1, QPointF(), vista_->zoomFactor());
    Actualizar();
}

// Without a document the page label is blank and the page buttons get 0 of 0.
void TVentanaVisorPDF::Actualizar() {
    const int n = Paginas(), p = Pagina();
    etiquetaZoom_->setText(QStringLiteral("Zoom: %1 %").arg(Zoom()));
    etiquetaPagina_->setText(cargado_ ? QStringLiteral("Página: %1/%2").arg(p).arg(n) : QString());
    nav_.Habilitar(p, n);
}

void TVentanaVisorPDF::keyPressEvent(QKeyEvent* e) {
    // Keys not taken here go on to QDialog, which closes the window on Escape.
    if (TeclaNavegacion(*this, e, zoomA100_)) return;
    QDialog::keyPressEvent(e);
}

}  // namespace vkt::report
