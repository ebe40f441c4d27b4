#pragma once
// The splash form shown while the program starts and opens a database: the
// brand pictures "ImagenVKT", "ImagenZern", "ImagenVelmora", "ImagenOrvane"
// and "ImagenSaaS" (the one of the copy in use is shown), the progress bar
// "Barra" (0 to 100) and the labels "LabelProceso1" and "LabelProceso2",
// which TAplicacion::Procesar and ProcesarLabelSplash write.
#include <QWidget>

namespace vkt {

class TAplicacion;

class TSplash : public QWidget {
    Q_OBJECT
public:
    explicit TSplash(QWidget* parent = nullptr);
    // Shows the picture of the copy (hosted, maker brand, advisory brand,
    // other brand or the plain one) and hands the form to the application.
    void Preparar(TAplicacion& Aplicacion);
};

}  // namespace vkt
