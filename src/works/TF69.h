#pragma once
// TF69, "Introducción de Partes de Trabajo" (option 69): what was spent on a
// work on one day, data file 68, with the hours of each worker (69, with the
// units of up to ten concepts of data file 60) and the materials taken (70),
// each going to a chapter and subchapter of the work. Material lines are
// stock exits: the units typed are checked against the article's stock when
// the company parameters ask for it.
#include <QTabWidget>
#include <array>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QPushButton;

namespace vkt {

class TBarra;
class TEntradaConsulta;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF69 : public TFormulario {
public:
    explicit TF69(QWidget* padre = nullptr);
    ~TF69() override;

    static const std::vector<CampoFormulario>& Campos();

    // The stock figures a material line is checked against: the sum of every
    // warehouse's stock and the figure of the line's warehouse (0 when the
    // article has no entry for that warehouse).
    struct Existencias {
        double Total = 0, Almacen = 0;
    };
    static Existencias ExistenciasLinea(int Articulo, int Fecha, int Almacen);

    void FormActivate();
    void Barra1Cuaderno(int Pagina);
    void Barra1AntesdeGrabar();
    void TrabajadorSalidaconCambio();
    void CapituloPulsaBoton();
    void SubCapituloPulsaBoton(bool Materiales);
    // The chapter of the hour line (or of the material line) is checked
    // against the work's chapters.
    void CapituloSalidaconCambio(bool Materiales);
    void SubCapituloSalidaconCambio();
    void SubcapituloMaterialesExit();
    void ProductoAuxSalidaconCambio();
    void ProductoSalidaconCambio();
    void DescripcionExtensaExit();
    void UnidadesSalidaconCambio();
    void CargarArticulo();
    void ComprobarExistencias();

    TBarra* Barra1 = nullptr;  // reports, 68
    TBarra* Barra2 = nullptr;  // hour lines, 69
    TBarra* Barra3 = nullptr;  // material lines, 70
    TTabla* Tabla1 = nullptr;
    TTabla* Tabla2 = nullptr;
    QTabWidget* Cuaderno = nullptr;
    std::vector<QPushButton*> Pestanas;
    CamposCreados Controles;
    TEntradaConsulta* SeleccionArticulo = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicSeleccionArt;
    db::TTablaMemoria* FicheroCapitulos = nullptr;
    db::TTablaMemoria* FicheroSubCapitulos = nullptr;
    int NFicheroCapitulos = 0, NFicheroSubCapitulos = 0;

    bool PrimerPaso = false;
    bool ComprobarStock = false, ComprobarStockMIN = false;
    std::array<int, 10> Conceptos{};
    int NumeroConceptos = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    // A chapter or subchapter list of the work (in-memory), by its table.
    std::unique_ptr<db::TTablaMemoria> capitulosPropio_, subcapitulosPropio_;
    bool envuelto_ = false, noCompletar_ = false;
    void LiberarTablas();
    void LlenarCapitulos(db::TTablaMemoria& Tabla, int Obra, int Capitulo, bool Subcapitulos);
    bool PreguntarSubcapitulo(const char* Campo, const char* CampoCapitulo);
    void ArticuloElegido(int Articulo);
};

}  // namespace vkt
