#include "shell/TF00.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "app/Aplicacion.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "shell/Splash.h"
#include "shell/VentanasEntrada.h"

namespace vkt {

TF00::TF00(QWidget* parent) : QMainWindow(parent), aplicacion_(new TAplicacion(this)), area_(new QMdiArea(this)) {
    setObjectName(QStringLiteral("F00"));
    setWindowTitle(QStringLiteral("Gestión Comercial"));
    resize(1024, 700);
    area_->setObjectName(QStringLiteral("AreaVentanas"));
    setCentralWidget(area_);
    aplicacion_->OnAbrir = [this](const QString& BD) { Aplicacion1Abrir(BD); };
    splash_ = new TSplash();
}

TF00::~TF00() {
    if (aplicacion_) aplicacion_->LiberarBloqueoBaseDatos();
    delete splash_;
}

bool TF00::Terminar() {
    if (splash_) splash_->hide();
    ui::TerminarAplicacion();
    return true;
}

bool TF00::FormCreate() {
    if (aplicacion_->Inicializar()) return Terminar();
    InstalarVentanasEntrada(*aplicacion_);
    return false;
}

bool TF00::FormShow() {
    try {
        return MostrarFormulario();
    } catch (const std::exception& e) {
        // A sign-in or a list of databases that cannot be read ends the start.
        MostrarAviso(QStringLiteral("Error en proceso: ") + aplicacion_->MensajeProceso, QString::fromUtf8(e.what()));
        MostrarAviso(QStringLiteral("La Aplicación se cerrará"), QString());
        return Terminar();
    }
}

bool TF00::MostrarFormulario() {
    if (aplicacion_->GestionarUsuarios()) return Terminar();
    if (ui::TerminacionSolicitada()) return true;
    if (aplicacion_->LeerBasesdeDatos() == 1) {
        if (ui::TerminacionSolicitada()) return true;
        if (splash_) {
            splash_->Preparar(*aplicacion_);
            splash_->show();
        }
        return SecuenciaArranque();
    }
    if (ui::TerminacionSolicitada()) return true;
    const QString bd = aplicacion_->Servicios.FormularioBD ? aplicacion_->Servicios.FormularioBD() : QString();
    Aplicacion1Abrir(bd);
    return ui::TerminacionSolicitada();
}

bool TF00::SecuenciaArranque() {
    QString detalle;
    bool fallo = false;
    try {
        fallo = aplicacion_->Abrir(false);
        if (!fallo && PasosArranque) {
            if (PasosArranque(*this)) return Terminar();
        }
    } catch (const std::exception& e) {
        fallo = true;
        detalle = QString::fromUtf8(e.what());
    }
    if (fallo) {
        if (!aplicacion_->MensajeProceso.isEmpty())
            MostrarAviso(QStringLiteral("Error en proceso: ") + aplicacion_->MensajeProceso, detalle);
        MostrarAviso(QStringLiteral("La Aplicación se cerrará"), QString());
        return Terminar();
    }
    if (splash_) splash_->hide();
    return false;
}

void TF00::Aplicacion1Abrir(const QString& BD) {
    if (splash_) {
        splash_->Preparar(*aplicacion_);
        splash_->show();
    }
    if (aplicacion_->SalidaBasedeDatos(BD)) SecuenciaArranque();
    else Terminar();
}

void TF00::closeEvent(QCloseEvent* evento) {
    aplicacion_->LiberarBloqueoBaseDatos();
    QMainWindow::closeEvent(evento);
}

}  // namespace vkt
