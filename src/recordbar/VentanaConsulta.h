#pragma once
// The record-lookup window: lists the records of a data file so that the user
// picks one. Columns come from the caller's list and the field catalogue; a
// type-ahead search moves on the current column (forgotten 2 seconds after
// the last key); filter texts keep the records that contain every text (at
// most 250 of them); Insert asks for the file's maintenance form.
#include <QDialog>
#include <QTimer>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

#include "controls/EntradaConsulta.h"

class QLabel;

namespace vkt {

namespace db {
class TDataSet;
class TTablaMemoria;
}  // namespace db
class TTabla;
class TTablero;
class TFilasConsulta;
class TAplicacion;

// One row of the field catalogue as the window reads it.
struct CampoCatalogoConsulta {
    QString Cam;
    int Tip = 0;
    int Lon = 0;
    QString Eti;
};

struct ColumnaConsulta {
    QString Campo;
    QString Titulo;
    int Ancho = 0;
    int Tipo = 0;          // field type code (1 text, 2 integer, ...); 0 unknown
    int TipoBusqueda = 0;  // 0 none, 1 text, 2 integer, 3 number, 4 date, 5 amount
    bool CentrarTitulo = false;
    bool CentrarCeldas = false;
};

struct DefinicionColumnasConsulta {
    std::vector<ColumnaConsulta> Columnas;
    QString Formatos;  // the grid's column formats ("2,F,4,M")
    int Anchura = 0;   // window width: the widths + 40
};

// The columns of a column list ("COD(50/Código),NOM(300),NIF"); Catalogo
// gives kinds, lengths and titles; Copia, when given, gives the kinds instead.
DefinicionColumnasConsulta DefinirColumnasConsulta(const QString& Campos,
                                                   const std::vector<CampoCatalogoConsulta>& Catalogo,
                                                   const db::TDataSet* Copia);
// The catalogue rows of a file (at most 300); none for files of other
// applications (1000 and above) and for the utility application.
std::vector<CampoCatalogoConsulta> LeerCatalogoConsulta(const TAplicacion& App, int Fichero);

// The window height for the rows listed (a step of Execute): AlturaGrid set and
// not 1000 wins; a fitted list (desktop tables, AlturaGrid 0) of few rows
// is cut to them. SinBarra tells that the scroll bar is not needed.
int AlturaVentanaConsulta(int AlturaGrid, bool Escritorio, int Filas, int AlturaPantalla, bool& SinBarra);

// The rows of Datos that hold every text of Textos (upper case) in one of
// Campos (their values as text); at most Limite; Limitado tells that more
// qualified.
std::vector<int> FilasFiltradas(db::TDataSet& Datos, const QStringList& Campos, const QStringList& Textos,
                                int Limite, bool& Limitado);

class TVentanaConsulta : public QDialog {
public:
    explicit TVentanaConsulta(DatosVentanaConsulta& Datos, QWidget* padre = nullptr);
    ~TVentanaConsulta() override;

    TTablero* TableroBusqueda = nullptr;
    QLabel *ImagenFiltrar = nullptr, *ImagenRestaurar = nullptr, *ImagenInsertar = nullptr;
    TTabla* TablaDatos = nullptr;
    QTimer Timer1;

    int ColumnaActual = 0;
    QString CadenaCaracteres;
    QStringList Busquedas;
    bool AccederaFicha = false;
    bool SiBarra = true;
    DefinicionColumnasConsulta Definicion;

    // The row chosen (-1 none) and its values.
    int FilaElegida = -1;
    QVariant ClaveElegida, ValorColumna1, ValorColumna2;

    // Key handling with Windows key codes; True when the key was taken.
    bool Tecla(int Codigo);
    void TeclearCaracter(QChar c);
    void SituarColumnaOrden(int Columna);
    void Filtrar(const QString& Texto);
    void ImagenFiltrarClick();
    void ImagenRestaurarClick();
    void ImagenInsertarClick();
    void Elegir(int Fila);
    int FilaActual() const;
    int NumeroFilas() const;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void Cargar();
    void Mostrar();
    void MostrarPaginas();
    bool BuscarEnPaginas(const QString& Campo, int Tipo);
    void FiltrarPaginas(const QStringList& Campos, bool& Limitado);
    DatosVentanaConsulta& datos_;
    QStringList claves_;
    // A data file on a database is read a screen at a time from a query in
    // the order shown; other rows (a caller's dataset, in-memory files) are
    // copied whole into base_.
    bool paginas_ = false;
    QStringList campos_;  // the fields read: the columns, then the keys
    QString condicion_;   // the base condition
    std::unique_ptr<TFilasConsulta> fuente_;     // the rows shown, by screens
    std::unique_ptr<db::TTablaMemoria> base_;    // every row under the base condition
    std::unique_ptr<db::TTablaMemoria> vista_;   // the rows shown, in the current order
    std::unique_ptr<db::TTablaMemoria> filtro_;  // the filtered rows of a paged file
    std::vector<int> filtradas_;
    bool filtrado_ = false;
};

// The non-visual wrapper: fills the window from the caller's data, shows it
// modally and hands back the chosen key and the first two column values.
class TFormularioConsulta {
public:
    explicit TFormularioConsulta(DatosVentanaConsulta& Datos) : datos_(Datos) {}
    bool Execute(QWidget* padre = nullptr);
    // Called with the window before it is shown modally (tests drive it).
    static std::function<void(TVentanaConsulta& Ventana)> AlMostrar;

private:
    DatosVentanaConsulta& datos_;
};

// Makes the lookup fields open this window.
void RegistrarVentanaConsulta();

}  // namespace vkt
