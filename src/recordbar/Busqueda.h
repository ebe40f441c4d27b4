#pragma once
// The search prompts "Localización de Registros": a choice of field and a
// text (the record bar's title search) and the text alone (the filter of the
// record-lookup window). Each Execute builds its modal window, shows it,
// reads the answer and frees the window.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QPushButton;

namespace vkt {

class TEntrada;
class TTablero;

class TVentanaBusqueda : public QDialog {
public:
    explicit TVentanaBusqueda(QWidget* padre = nullptr);
    TTablero* Tablero1 = nullptr;
    TEntrada* ComboCampos = nullptr;
    TEntrada* NombreBusqueda = nullptr;
    QPushButton* BotonBuscar = nullptr;
    QStringList CamposGrid, ColumnasGrid, TiposGrid;
    // Captions and types the text entry for the field at position (1-based).
    void PrepararBusqueda(int Posicion);
    void ComboCamposChange();
    void BotonBuscarClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

class TFormularioBusqueda {
public:
    QString Campos, Columnas, Tipos;  // in: ";"-separated lists
    QString Campo;                    // in: proposed field; out: the field chosen
    QString Busqueda;                 // out: the text entered
    bool Execute(QWidget* padre = nullptr);
    // Called with the window before it is shown modally (tests drive it).
    static std::function<void(TVentanaBusqueda& Ventana)> AlMostrar;
};

class TVentanaBusqueda2 : public QDialog {
public:
    explicit TVentanaBusqueda2(QWidget* padre = nullptr);
    TEntrada* NombreBusqueda = nullptr;
    QPushButton* BotonBuscar = nullptr;
    void BotonBuscarClick();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
};

class TFormularioBusqueda2 {
public:
    QString Busqueda;  // out
    bool Execute(QWidget* padre = nullptr);
    static std::function<void(TVentanaBusqueda2& Ventana)> AlMostrar;
    // Replaces the window while set (the lookup window's tests answer here).
    static std::function<bool(QString& Busqueda)> Sustituto;
};

}  // namespace vkt
