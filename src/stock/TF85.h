#pragma once
// TF85 "Traspaso entre Almacenes" (option 85): goods moved from one
// warehouse to another. Headers in data file 33 (number, date, origin,
// destination, comment), lines in data file 34 (article, quantity, lot with
// its expiry and entry dates), the lines taking the header's date and
// warehouses on every save. Origin and destination differ; the quantity and
// the typed lot are checked against the origin's stock, counting what this
// transfer already stored and what its other lines on screen take, as the
// lot help "FicAyudaLotes_P15" does. Functions 5 and 6 save and, after the
// commit, print the transfer on screen or on the printer.
#include <memory>

#include "stock/MovimientoAlmacen.h"

class QPushButton;

namespace vkt {

class TInforme;

class TF85 : public TMovimientoAlmacen {
public:
    explicit TF85(QWidget* padre = nullptr);
    ~TF85() override;

    static std::vector<CampoFormulario> Campos();

    TEntradaConsulta *AlmacenOrigen = nullptr, *AlmacenDestino = nullptr;
    TEntrada *Cantidad = nullptr, *FechaEntrada = nullptr;
    QPushButton* BotonAyudaLotes = nullptr;
    TEntradaConsulta* AyudaLotes = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicAyudaLotes;
    bool SIAyudaLote = false;
    std::unique_ptr<TInforme> Informe1, Informe2;
    bool Pantalla = false, Listado = false;
    bool SiExcel = false;

    void ActivarLotes() override;
    void Barra1Nuevo();
    void Barra1DespuesdeLeer();
    void Barra1OtrosProcesos();
    void Barra1Funcion(int Funcion);
    void FechaTraspasoNuevo();
    void AlmacenOrigenSalidaconCambio();
    void AlmacenDestinoSalidaconCambio();
    void CantidadExit();
    void LoteExit();
    void LoteSalidaconCambio();
    void BotonAyudaLotesClick();
    void AyudaLotesPulsaBoton();
    // Prints the stored transfer: Tipo 1 on screen, 2 on the printer.
    void ImprimirTraspaso(int Codigo, int Tipo);
    void InformeListaLinea(int Columna, QString& Valor);

protected:
    void FormActivate() override;

private:
    void LimpiarLote();
    void LanzarLinea();
    void LiberarAyuda();
};

}  // namespace vkt
