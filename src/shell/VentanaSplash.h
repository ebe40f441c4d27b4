#pragma once
// The splash window shown while the program starts and opens a database: the
// panel "Tablero1" with one picture per brand look ("ImagenVKT", "ImagenZERN",
// "ImagenVelmora", "ImagenOrvane", "ImagenSaaS", "ImagenTercero"), the
// progress gauge "Barra" (0 to 100) and the labels "LabelProceso1" and
// "LabelProceso2", which the application object writes by these names.
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QProgressBar;

namespace vkt {

class TAplicacion;

enum class AspectoSplash { Velmora, Producto, SaaS, Orvane, Fabricante, Tercero, SinIcono };

class TFSplash : public QWidget {
    Q_OBJECT
public:
    explicit TFSplash(QWidget* parent = nullptr);

    // Chooses the look by the first icon file of the program folder, in this
    // order: "Velmora.ICO", "VKT.ICO", "SAAS.ICO", "Orvane.ICO", "ZERN.ICO",
    // "TERCERO.ICO" (names matched without regard to case); that icon also
    // becomes the application icon. Without any, the product look with white
    // labels and the icon unchanged.
    AspectoSplash FormShow(const QString& CarpetaPrograma);
    AspectoSplash Aspecto() const { return aspecto_; }
    // Hands the window to the application object (gauge and labels).
    void Preparar(TAplicacion& Aplicacion);

    // The program folder of this machine (where the icon and picture files lie).
    static QString CarpetaPrograma();

    QFrame* Tablero1 = nullptr;
    QProgressBar* Barra = nullptr;
    QLabel *LabelProceso1 = nullptr, *LabelProceso2 = nullptr;
    QWidget* PanelProceso = nullptr;  // the gauge and the labels, over the picture

private:
    QLabel* imagen(const char* nombre);
    AspectoSplash aspecto_ = AspectoSplash::SinIcono;
};

}  // namespace vkt
