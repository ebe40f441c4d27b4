// The progress of the splash form, the background picture of the main window
// and the painting of the data-bound controls of a window.
#include "app/Splash.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QOperatingSystemVersion>
#include <QPalette>
#include <QProgressBar>
#include <QWidget>

#include "app/Aplicacion.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Colores.h"
#include "platform/ui/ControlPintable.h"

namespace vkt {

// Without the Windows7 mark 6.1 and 6.3 give true, while 6.0 and 10.0 give false.
bool WindowsNoPreparado(int Mayor, int Menor, bool Windows7) { return Mayor == 6 && Menor >= 1 && !Windows7; }

// The hooks stay installed when Splash is null; they then do nothing, because both members return
// early without a form.
void TAplicacion::EstablecerSplash(QWidget* Splash) {
    FormularioSplash = Splash;
    Servicios.Procesar = [this](int posicion) { Procesar(false, posicion); };
    Servicios.ProcesarLabelSplash = [this](int n, const QString& texto) { ProcesarLabelSplash(n, texto); };
}

void TAplicacion::Procesar(bool, int Cantidad) {
    // No progress is shown while Tag is not 0, nor before a form has been set.
    if (Tag != 0 || !FormularioSplash) return;
    // Position 0 starts the progress. The pictures are painted with repaint, which acts at once
    // instead of waiting for the event loop.
    if (Cantidad == 0) {
        for (const char* nombre : {"ImagenVKT", "ImagenZern", "ImagenVelmora", "ImagenOrvane", "ImagenSaaS"})
            if (auto* imagen = FormularioSplash->findChild<QWidget*>(QLatin1String(nombre))) imagen->repaint();
    }
    auto* barra = FormularioSplash->findChild<QProgressBar*>(QStringLiteral("Barra"));
    // The bar is the one required child: absent pictures and labels are skipped, but without it
    // the call ends in an error.
    if (!barra) throw db::ErrorBD(QStringLiteral("La ventana de inicio no tiene la barra de progreso \"Barra\""));
    // QProgressBar ignores a value outside its range, so the bar then stays where it was.
    barra->setValue(Cantidad);
}

void TAplicacion::ProcesarLabelSplash(int NumeroLabel, const QString& Texto) {
    if (Tag != 0 || !FormularioSplash) return;
    auto* etiqueta = FormularioSplash->findChild<QLabel*>(QStringLiteral("LabelProceso") + QString::number(NumeroLabel));
    if (!etiqueta) return;
    etiqueta->setText(Texto);
    etiqueta->repaint();
}

QString TAplicacion::FicheroImagen(const QString& ImagenFija) const {
    // The picture's name becomes part of a path: it must stay a plain name.
    if (!ImagenFija.isEmpty() && !os::EsNombreSeguro(ImagenFija))
        throw db::ErrorBD(QStringLiteral("Nombre de imagen no válido: %1").arg(ImagenFija));
    // The three letters after the first three of the application name: "VKTNOM" gives "NOM".
    const QString letras = Aplicacion.mid(3, 3);
    QString resto;
    // The first match wins, so the order matters when several marks are set. ImagenFija counts
    // only in the Zern edition and in the final default; the other branches use the letters. For
    // "VKTNOM" with no mark and no fixed picture the result ends in "\VKTNOM\VKTNOM.JPG".
    if (EsOrvane) resto = QStringLiteral("\\VKT") + letras + QStringLiteral("H.JPG");
    else if (Zern && !ImagenFija.isEmpty()) resto = QStringLiteral("\\ZERN") + ImagenFija + QStringLiteral(".JPG");
    else if (Zern) resto = QStringLiteral("\\ZERN") + letras + QStringLiteral(".JPG");
    else if (Velmora) resto = QStringLiteral("\\QVO") + letras + QStringLiteral(".JPG");
    else if (Tercero != 0) resto = QStringLiteral("\\TER") + letras + QStringLiteral(".JPG");
    else if (ProgramaWeb == 2 || ProgramaWeb == 4) resto = QStringLiteral("\\QVO") + letras + QStringLiteral(".JPG");
    else if (ProgramaWeb == 6 || ProgramaWeb == 7 || ProgramaWeb == 8 || ProgramaWeb == 10 || ProgramaWeb == 12 ||
             ProgramaWeb == 15)
        resto = QStringLiteral("\\ZERN") + letras + QStringLiteral(".JPG");
    else if (!ImagenFija.isEmpty()) resto = QStringLiteral("\\VKT") + ImagenFija + QStringLiteral(".JPG");
    else resto = QStringLiteral("\\VKT") + letras + QStringLiteral(".JPG");
    return os::RutaReal(DiscoPrograma + RutaRaiz + QStringLiteral("\\") + Aplicacion + resto);
}

void TAplicacion::PintarCampos(QObject* Sender) {
    if (!Sender) return;
    // The search takes in descendants at every depth, but not Sender itself.
    const QList<QObject*> componentes = Sender->findChildren<QObject*>();
    for (QObject* o : componentes)
        if (auto* control = dynamic_cast<ui::ControlPintable*>(o)) control->Pintar();
    if (!DisenoBlanco) return;
    const QColor blanco = ui::ColorDesdeBGR(ui::ColorRGB(255, 255, 255));
    for (QObject* o : componentes) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w) continue;
        auto* marco = qobject_cast<QFrame*>(w);
        const bool titulado = w->property("PanelTitulado").toBool();
        // The last test compares the exact class: QLabel and other controls also derive from
        // QFrame, and a qobject_cast alone would turn them white too.
        const bool panel = titulado || w->property("Panel").toBool() || qobject_cast<QGroupBox*>(w) ||
                           (marco && w->metaObject() == &QFrame::staticMetaObject);
        if (!panel) continue;
        if (titulado && marco) marco->setFrameStyle(QFrame::NoFrame);
        // The widget's own palette is copied and only its Window colour replaced, which keeps the
        // text and other colours.
        QPalette p = w->palette();
        p.setColor(QPalette::Window, blanco);
        w->setPalette(p);
        // Without this a child widget does not fill its background by default, and the white would
        // not show.
        w->setAutoFillBackground(true);
    }
}

bool TAplicacion::WindowsNoPreparado() const {
    const auto v = QOperatingSystemVersion::current();
    if (v.type() != QOperatingSystemVersion::Windows) return false;
    // The vkt:: prefix is needed: inside the class the member of the same name hides the free
    // function.
    return vkt::WindowsNoPreparado(v.majorVersion(), v.minorVersion(), Windows7);
}

}  // namespace vkt
