#pragma once
// TF169, "Cierre de Caja" (option 169): the cash closing of one shop for one
// closing date, data file 412, with its own report layout. Saving stamps the
// opening, the pending withdrawals and tickets of the shop with the closing
// date, writes the report lines (413) and groups the stamped tickets into
// closing summaries (415 to 417), all in the save's one transaction; saving
// again or deleting first undoes all of it. Before the closing is saved, F5,
// F6 and F8 show, print or send to the ticket printer a simulation of it,
// which writes nothing but the work file 414.
#include <functional>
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
class TInforme;

class TF169 : public TFormulario {
public:
    explicit TF169(QWidget* padre = nullptr);
    ~TF169() override;
    static const std::vector<CampoFormulario>& Campos();

    // One row of a list of the closing.
    struct Entrada {
        QString Codigo;
        QString Nombre;
        double Importe = 0;
        int Numero = 0;
    };
    // The working totals of the last generation or simulation.
    struct Totales {
        double Apertura = 0, Cierre = 0;
        double Salidas = 0, ImporteCaja = 0, Entradas = 0, ImporteCajaEntradas = 0;
        double ImporteTotalVentas = 0, ImporteTotaldevoluciones = 0;
        int NumeroTotalVentas = 0, NumeroTotalDevoluciones = 0;
        double ImpValesEntregados = 0, ImpValesRecogidos = 0;
        double OtrasFamilias = 0, OtrosVendedores = 0;
        std::vector<Entrada> GrupoSalidas, GrupoFp, GrupoFamilia, GrupoVendedor, ValesEnt, ValesRec, Devoluciones;
    };

    // First activation: the parameter checks, the shop and the pending
    // opening; false when the window must close.
    bool FormActivate();
    void TiendaSalidaconCambio();
    void E1SalidaconCambio();
    void Barra1PreguntasGrabar(bool& NoGrabar);
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1DespuesdeGrabar();
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void Barra1Borrar();
    void Barra1Funcion(int Funcion);

    void GenerarCierre();
    // The same totals and lines over the pending records, written only into
    // FicSimulacion; empties the work file 414.
    void SimularCierre();
    void BorrarResumenes();
    void BorrarCierre(bool Avisar);
    int AgruparTickets();
    void ImprimirSimulacion(int Funcion);
    void ImprimirCierre(int Funcion);
    void ImprimirSimulacionTicket();
    void ImprimirCierreTicket();

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    Totales T;
    std::unique_ptr<db::TTablaMemoria> FicSimulacion;  // the simulated report lines
    std::unique_ptr<db::TTablaMemoria> FicListado;     // the rows of 414, as listed
    std::unique_ptr<TInforme> Informe1, Informe2;
    bool PrimerPaso = true;
    int FecCierreGenerado = 0;
    bool NoSeguir = false;
    bool Regenerar = false;  // the save replaces a stored closing
    int BancoDef = 0;
    // Where codes 5 and 6 list: 0 the screen and the printer; another
    // output kind of TInforme::Listar (26: a PDF at the listing's RutaPDF).
    int SalidaListado = 0;
    // The pauses between the ticket printer's jobs; tests run them at once.
    bool PausasTicket = true;
    bool ImprimiendoTicket = false;
    bool TicketImpreso = false;
    std::function<void(int Trabajo)> AlEnviarTicket;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void Calcular(bool Simulacion);
    void BuscarAperturaPendiente();
    void MarcarDetalles();
    bool PedirContrasena();
    struct LineaTicket {
        int Columna = -1;  // -1: a line written with an empty buffer
        QString Texto;
        double Importe = 0;
        int Numero = 0;
        int ColumnaImporte = 25;
    };
    void EnviarTicket(std::shared_ptr<std::vector<LineaTicket>> Cabecera, std::shared_ptr<std::vector<LineaTicket>> Lineas,
                      int PausaBloque);
};

}  // namespace vkt
