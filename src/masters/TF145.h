#pragma once
// TF145, "Informe de tarifas personal de cliente": the personal tariff of
// the customer shown by the customers form, opened modally from it: the
// articles found by family, subfamily, brand and the year's invoices with
// the customer's prices at the calculation date, its dates and columns,
// stored in data file 119 and written as a workbook.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntradaConsulta;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF145 : public TFormulario {
public:
    explicit TF145(QWidget* padre = nullptr);
    ~TF145() override;

    static const std::vector<CampoFormulario>& Campos();

    // The customer, its tariff number and name (from the customers form that
    // opened this one when there is one).
    void CargarCliente(int Codigo, int NumeroTarifa, const QString& Nombre);
    void Barra1Funcion(int Funcion);
    // Function 7; false when it stopped or was cancelled.
    bool BuscarProductos();
    void ActualizarTarifas();
    // Function 6 (after its question).
    void BorrarLineas();
    bool GrabarTarifa();
    bool BorrarTarifa();
    // Function 10: the stored tariff as a workbook, then opened on the desktop.
    bool GenerarHojaTarifa();
    void CargarColumnas(const QString& Tarcol);
    // Line entry: the article named by the typed code or chosen in the
    // lookup gets its line (a new one, or the one being entered), or the
    // cursor moves to the line it already has.
    void SeleccionarProducto(int Articulo);
    // The line under the cursor into the entry fields; 0 a new line.
    void EditarLinea(int Linea);
    // The line under the cursor removed, after the question.
    void BorrarLineaActual();
    QString ColumnasElegidas() const;

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    db::TTablaMemoria* Lineas = nullptr;
    int Cliente = 0, NumeroTarifa = 0;
    QString NombreCliente;
    // Asked before each article of a search or update; true cancels.
    std::function<bool()> Cancelado;
    // The workbook written and how it is opened (the desktop's program by default).
    QString FicheroHoja;
    std::function<void(const QString&)> AbrirHoja;
    QString Logo;  // the company's logo; none when empty or missing
    int LineaActual = 0;  // the line the entry fields show; 0 a new one
    TEntradaConsulta* SeleccionArticulo = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicSeleccionArt;

private:
    void AnadirLinea(int Articulo, const QVariantList& Fila, bool DesdeBusqueda);
    bool Cancelar();
    void ProductoAuxSalidaconCambio();
    void ProductoSalidaconCambio();
    void DescripcionSalida();
    void NuevaLinea(bool Foco);
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    std::unique_ptr<db::TTablaMemoria> propia_;
    bool primerPaso_ = false;
    bool salidaConTecla_ = false;  // the description left by Enter or Tab
};

}  // namespace vkt
