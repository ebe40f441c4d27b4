#pragma once
// The about boxes: plain, of the maker brand and of the advisory brand. Their
// texts come from the version file of the running application (first line:
// description, version text, release date as yyyymmdd).
#include <QDialog>
#include <QString>

class QLabel;

namespace vkt {

class TAplicacion;

enum class MarcaAcercade { Propia, Zern, Velmora };

struct TextosAcercade {
    QString NombrePrograma1, NombrePrograma2, Version, Fecha;
    bool Imagenes = true;  // the brand pictures are shown
};

// The texts of a box for the version line read (empty: all texts empty).
TextosAcercade CalcularAcercade(const TAplicacion& a, MarcaAcercade Marca, const QString& LineaVersion);
// "dd/mm/yyyy" of a yyyymmdd number; empty for 0 or an impossible date.
QString FechaVersion(int Fecha);

class TVentanaAcercade : public QDialog {
    Q_OBJECT
public:
    TVentanaAcercade(TAplicacion& a, MarcaAcercade Marca, QWidget* Padre = nullptr);
    QLabel* NombrePrograma1;
    QLabel* NombrePrograma2;
    QLabel* Version;
    QLabel* Fecha;
    QLabel* ImagenLogo;
    // Advisory brand: the contact values.
    QLabel* Telefono = nullptr;
    QLabel* Direccion = nullptr;
    QLabel* Mail = nullptr;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    TAplicacion& aplicacion_;
};

class TFormularioAcercade {
public:
    TFormularioAcercade(TAplicacion& a, MarcaAcercade Marca = MarcaAcercade::Propia) : aplicacion_(a), marca_(Marca) {}
    bool Execute(QWidget* Padre = nullptr);

private:
    TAplicacion& aplicacion_;
    MarcaAcercade marca_;
};

}  // namespace vkt
