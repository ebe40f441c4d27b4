#pragma once
// TF33 "Generación facturas por cliente" (option 33): the open delivery
// notes of one customer listed (file 85, the workstation's own list),
// ticked one by one or all inverted, and invoiced together into one sales
// invoice with the number, year, series and date on screen. The invoice is
// written by the group writer of the invoicing runs; the print and
// e-invoice questions come after its commit. TF33Generar.cpp holds the run.
#include <QString>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QPushButton;

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF33 : public TFormulario {
public:
    explicit TF33(QWidget* padre = nullptr);
    ~TF33() override;

    static const std::vector<CampoFormulario>& Campos();
    // The fields of file 85 as a work-table specification.
    static const char* const kEspecificacion;

    void Barra1Funcion(int Funcion);
    // Ticks an unticked row and unticks a ticked one (row Lin of the list).
    void AlternarFila(int Lin);
    void BitBtn1Click();  // inverts every row
    void LeerAlbaranesPendientes();
    void InicializarPantalla();
    void GenerarFacturaCliente();

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    QPushButton* BotonGrafico1 = nullptr;
    CamposCreados Controles;
    TEntradaConsulta *Cliente = nullptr, *ObraCabecera = nullptr, *SerieFacturaAux = nullptr;
    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *AnoAux = nullptr, *Factura = nullptr,
             *FechaFactura = nullptr, *TotalFactura = nullptr;
    db::TTablaMemoria* Fichero85 = nullptr;  // the list, held by the application's open-file table
    int TipoRetGen = 0;
    double PorRetGen = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void ConservarCabecera(bool Guardar);
    void CalcularTotal();
    void FacturaSalidaconCambio();
    void SerieFacturaAuxSalidaconCambio();
    void FechaFacturaSalidaconCambio();
    void ObraCabeceraSalidaconCambio();
    void VaciarLista();
    void ImprimirFacturaGenerada(int Ano, const QString& Serie, int Codigo);
    bool PrimerPaso = true;
    int NFichero85 = 0;
    std::unique_ptr<db::TTablaMemoria> propio_;  // without an application object
    int FecIniCab = 0, FecFinCab = 0, AnoCab = 0, FacCab = 0, FecCab = 0, ObraCab = 0;
    QString SerCab;
};

void RegistrarFacturacionCliente();

}  // namespace vkt
