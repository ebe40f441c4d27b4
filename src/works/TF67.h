#pragma once
// TF67, "Introducción de Obras" (option 67): the works run as projects,
// data file 64, with their chapters (31), the subchapters of each chapter
// (32), the estimated materials (65) and the estimated hours by professional
// category (66); its print button saves the work and, once the save is
// committed, prints the work sheet "DetalleObra" of print model 5.
#include <QMap>
#include <QPair>
#include <QTabWidget>
#include <memory>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntradaConsulta;
namespace db {
class TTablaMemoria;
}

class TF67 : public TFormulario {
public:
    explicit TF67(QWidget* padre = nullptr);
    ~TF67() override;

    static const std::vector<CampoFormulario>& Campos();
    // Data files the work is still named in; none, when it may be deleted.
    static QString MotivoObraEnUso(int Obra, int Cliente);

    // The subchapters of every chapter of the work on screen, by chapter and
    // subchapter: what data file 32 receives at the next save.
    struct Subcapitulo {
        QString Nombre;
        double ImporteHora = 0, Horas = 0, Unidades = 0;
    };
    QMap<QPair<int, int>, Subcapitulo> Subcapitulos;
    // The chapter whose subchapters the subchapter grid shows (0 none).
    int CapituloAnterior = 0;

    // The grid's subchapters kept as those of Capitulo (nothing for 0).
    void GuardarSubcapitulos(int Capitulo);
    // The grid takes the subchapters kept for the chapter on screen.
    void CargarSubcapitulos();
    void ProductoAuxSalidaconCambio();
    // Gathers the work sheet and prints it (the progress window with its
    // cancel button open meanwhile); false when nothing was printed.
    bool ImprimirDetalleObra(int Obra);

    TBarra* Barra1 = nullptr;  // works, 64
    TBarra* Barra3 = nullptr;  // chapters, 31
    TBarra* Barra5 = nullptr;  // subchapters of the chapter in focus, in memory
    TBarra* Barra2 = nullptr;  // materials, 65
    TBarra* Barra4 = nullptr;  // estimated hours, 66
    QTabWidget* Cuaderno = nullptr;
    CamposCreados Controles;
    TEntradaConsulta* SeleccionArticulo = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicSeleccionArt;
    bool Resumen = false;  // a save started by the print button
    bool NoSeguir = false;

private:
    void LeerSubcapitulosObra(int Obra);
    void EscribirSubcapitulos(int Obra);
    void AceptarArticulo(int Articulo);
    void LimpiarArticulo();
};

}  // namespace vkt
