#include "platform/report/VentanaPreview.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vkt::report {

TVentanaPreview::TVentanaPreview(TDocumento documento, QWidget* padre) : QDialog(padre), doc_(std::move(documento)) {
    setObjectName(QStringLiteral("VentanaPreview"));
    setWindowTitle(QStringLiteral("Previsualización del Informe"));
    resize(900, 700);
    auto* raiz = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout;
    raiz->addLayout(barra);
    auto* completo = Boton(QStringLiteral("BotonZoomCompleto"), QStringLiteral("[ ]"), QStringLiteral("Zoom vista Completa"));
    auto* cien = Boton(QStringLiteral("BotonZoom100"), QStringLiteral("100"), QStringLiteral("Zoom vista 100%"));
    auto* menos = Boton(QStringLiteral("BotonMenosZoom"), QStringLiteral("-"), QStringLiteral("Menos Zoom"));
    auto* mas = Boton(QStringLiteral("BotonMasZoom"), QStringLiteral("+"), QStringLiteral("Mas Zoom"));
    primera_ = Boton(QStringLiteral("BotonPrimera"), QStringLiteral("|<"), QStringLiteral("Ir a la primera Página"));
    anterior_ = Boton(QStringLiteral("BotonAnterior"), QStringLiteral("<"), QStringLiteral("Ir a la Página anterior"));
    siguiente_ = Boton(QStringLiteral("BotonSiguiente"), QStringLiteral(">"), QStringLiteral("Ir a la siguiente Página"));
    ultima_ = Boton(QStringLiteral("BotonUltima"), QStringLiteral(">|"), QStringLiteral("Ir a la ultima Página"));
    imprimir_ = Boton(QStringLiteral("BotonImprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir Listado"));
    guardar_ = Boton(QStringLiteral("BotonGuardar"), QStringLiteral("PDF"), QStringLiteral("Guardar informe en formato PDF"));
    exportar_ = Boton(QStringLiteral("BotonExcel"), QStringLiteral("Excel"), QStringLiteral("Guardar informe en formato Excel"));
    enviar_ = Boton(QStringLiteral("BotonEMail"), QStringLiteral("E-mail"), QStringLiteral("Enviar informe por email"));
    externo_ = Boton(QStringLiteral("BotonVisorExterno"), QStringLiteral("Visor"),
                     QStringLiteral("Abrir informe con visor de PDF externo"));
    for (QToolButton* b : {completo, cien, menos, mas, primera_, anterior_, siguiente_, ultima_, imprimir_, guardar_,
                           exportar_, enviar_, externo_})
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

    connect(completo, &QToolButton::clicked, this, &TVentanaPreview::ZoomCompleto);
    connect(cien, &QToolButton::clicked, this, &TVentanaPreview::ZoomA100);
    connect(menos, &QToolButton::clicked, this, &TVentanaPreview::MenosZoom);
    connect(mas, &QToolButton::clicked, this, &TVentanaPreview::MasZoom);
    connect(primera_, &QToolButton::clicked, this, &TVentanaPreview::Primera);
    connect(anterior_, &QToolButton::clicked, this, &TVentanaPreview::Anterior);
    connect(siguiente_, &QToolButton::clicked, this, &TVentanaPreview::Siguiente);
    connect(ultima_, &QToolButton::clicked, this, &TVentanaPreview::Ultima);
    auto accion = [this](QToolButton* b, Accion TVentanaPreview::*a) {
        connect(b, &QToolButton::clicked, this, [this, a] {
            if (this->*a) (this->*a)(doc_);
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

QToolButton* TVentanaPreview::Boton(const QString& nombre, const QString& texto, const QString& ayuda) {
    auto* b = new QToolButton(this);
    b->setObjectName(nombre);
    b->setText(texto);
    b->setToolTip(ayuda);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

void TVentanaPreview::ActualizarBotones() {
    imprimir_->setVisible(bool(AlImprimir));
    guardar_->setVisible(bool(AlGuardarPDF));
    enviar_->setVisible(bool(AlEnviar));
    exportar_->setVisible(bool(AlExportar));
    externo_->setVisible(bool(AlAbrirExterno));
}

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
    total_ = true;
    PonerZoom(100);
}

void TVentanaPreview::ZoomCompleto() {
    total_ = false;
    if (doc_.Paginas.empty()) return;
    const TPagina& p = doc_.Paginas[size_t(pagina_ - 1)];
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
void TVentanaPreview::Anterior() { IrA(pagina_ - 1); }
void TVentanaPreview::Siguiente() { IrA(pagina_ + 1); }
void TVentanaPreview::Ultima() { IrA(Paginas()); }

void TVentanaPreview::IrA(int pagina) {
    const int n = Paginas();
    pagina_ = std::clamp(pagina, 1, std::max(n, 1));
    etiquetaPagina_->setText(QStringLiteral("Página: %1/%2").arg(pagina_).arg(n));
    primera_->setEnabled(n > 1 && pagina_ > 1);
    anterior_->setEnabled(n > 1 && pagina_ > 1);
    siguiente_->setEnabled(n > 1 && pagina_ < n);
    ultima_->setEnabled(n > 1 && pagina_ < n);
    estado_->setText(QString());
    Pintar();
}

void TVentanaPreview::Pintar() {
    if (doc_.Paginas.empty() || !imagen_) return;
    const TPagina& p = doc_.Paginas[size_t(pagina_ - 1)];
    const QImage img = ImagenPagina(p, 96.0 * zoom_ / 100.0);
    imagen_->setPixmap(QPixmap::fromImage(img));
    imagen_->resize(img.size());
}

void TVentanaPreview::keyPressEvent(QKeyEvent* e) {
    const bool teclado = e->modifiers() & Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (total_) ZoomCompleto(); else ZoomA100();
        return;
    case Qt::Key_Escape: close(); return;
    case Qt::Key_PageDown: Siguiente(); return;
    case Qt::Key_PageUp: Anterior(); return;
    case Qt::Key_Home: Primera(); return;
    case Qt::Key_End: Ultima(); return;
    case Qt::Key_Minus: if (teclado) { MenosZoom(); return; } break;
    case Qt::Key_Plus: if (teclado) { MasZoom(); return; } break;
    case Qt::Key_Up: area_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Down: area_->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    case Qt::Key_Left: area_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub); return;
    case Qt::Key_Right: area_->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd); return;
    default: break;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace vkt::report
