#pragma once
// The main form. It owns the application object "Aplicacion1".
#include <QMainWindow>

namespace vkt {

class TAplicacion;

class TF00 : public QMainWindow {
    Q_OBJECT
public:
    explicit TF00(QWidget* parent = nullptr);
    TAplicacion* Aplicacion1() const { return aplicacion_; }

private:
    TAplicacion* aplicacion_;
};

}  // namespace vkt
