#pragma once
// TF39 "Reorganizar datos relacionados en contabilidad" (option 39): lists
// the posted documents of one kind and range, lets the user tick them, and
// clears the accounting link of each ticked one so that the posting runs post
// it again; a ticked document marked deleted is purged. The accounting
// application's entries are not touched. The list is the workstation's work
// table of data file 403's fields.
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
class TBarra;
class TTabla;
class TEntradaConsulta;

class TF39 : public TFormulario {
public:
    static constexpr int NumeroFormulario = 39;
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    explicit TF39(QWidget* Propietario = nullptr);
    ~TF39() override;

    // F1 clear the ticked links, F3 reset, F6 search.
    void Barra1Funcion(int Funcion);
    // Flips the tick of the line read.
    void Barra1DespuesdeLeer(int Linea);
    // Inverts every tick.
    void BitBtn1Click();
    void TipoDocumentoSalidaconCambio();
    void TipoBorradoSalidaconCambio();

    bool HayDocumentos() const;
    void BorrarEnlaces();
    void PurgarFacturaEmitida(int Ano, const QString& Serie, int Numero);
    void PurgarFacturaRecibida(int Ano, const QString& Serie, int Numero);
    // The remittance's lines and header; its receipts keep their remittance
    // number (the remittance's delete already freed those still in it).
    void PurgarRemesa(int Numero);
    void CargarFacturasEmitidas();
    void CargarRecibosClientes();
    void CargarRemesas();
    void CargarFacturasRecibidas();
    void CargarPagosProveedores();
    void CargarAgrupacionesTicket();

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    TEntrada* TipoDocumento = nullptr;
    TEntrada* TipoBorrado = nullptr;
    TEntrada* Ano = nullptr;
    TEntradaConsulta* Serie = nullptr;
    TEntrada *FechaIni = nullptr, *FechaFin = nullptr;
    TEntrada *CodigoIni = nullptr, *CodigoFin = nullptr;
    TEntradaConsulta* Tienda = nullptr;
    QWidget* BotonGrafico1 = nullptr;
    db::TTablaMemoria* Trabajo = nullptr;  // the work table, held by the open-file table
    int TipoAnt = 0;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void VaciarTrabajo();
    // Appends a row of the kind with the document's values; false when the
    // user cancelled the load.
    bool Anadir(int Tipo, int AnoTie, const QString& Ser, int Fac, int Rec, int Fec, int CliPro, const QString& Nom,
                const QString& Doc, const QString& Asi, const QString& Bor, const QString& Progreso);
    bool PrimerPaso = true;
    int NTrabajo = 0;
    int Lineas = 0;
    std::unique_ptr<db::TTablaMemoria> propio_;
};

}  // namespace vkt
