/*
 * Builds the start-up window as a column of hidden pictures, two text labels and a progress bar,
 * then shows the one picture that fits the application's flags. Widgets are identified by object
 * name, so the names set in the constructor must match those used later.
 */
#include "shell/Splash.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include "app/Aplicacion.h"

namespace vkt {

TSplash::TSplash(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("FormularioSplash"));
    auto* capa = new QVBoxLayout(this);
    // Preparar picks out the pictures by the common start of these names; each stays hidden until
    // then.
    for (const char* nombre : {"ImagenVKT", "ImagenZern", "ImagenVelmora", "ImagenOrvane", "ImagenSaaS"}) {
        auto* imagen = new QLabel(QStringLiteral("Gestión Comercial"), this);
        imagen->setObjectName(QString::fromLatin1(nombre));
        imagen->setAlignment(Qt::AlignCenter);
        imagen->setMinimumSize(400, 120);
        imagen->hide();
        capa->addWidget(imagen);
    }
    auto* etiqueta1 = new QLabel(this);
    etiqueta1->setObjectName(QStringLiteral("LabelProceso1"));
    capa->addWidget(etiqueta1);
    auto* etiqueta2 = new QLabel(this);
    etiqueta2->setObjectName(QStringLiteral("LabelProceso2"));
    capa->addWidget(etiqueta2);
    auto* barra = new QProgressBar(this);
    barra->setObjectName(QStringLiteral("Barra"));
    barra->setRange(0, 100);
    barra->setValue(0);
    capa->addWidget(barra);
}

void TSplash::Preparar(TAplicacion& Aplicacion) {
    // The first flag that is set wins: with VersionRemota and Zern both true, ImagenSaaS is shown.
    const char* visible = Aplicacion.VersionRemota ? "ImagenSaaS"
                          : Aplicacion.Zern        ? "ImagenZern"
                          : Aplicacion.Velmora     ? "ImagenVelmora"
                          : Aplicacion.EsOrvane    ? "ImagenOrvane"
                                                   : "ImagenVKT";
    // The search also returns the two process labels; the prefix test keeps them from being
    // hidden.
    for (QLabel* l : findChildren<QLabel*>())
        if (l->objectName().startsWith(QLatin1String("Imagen")))
            l->setVisible(l->objectName() == QLatin1String(visible));
    Aplicacion.EstablecerSplash(this);
}

}  // namespace vkt
