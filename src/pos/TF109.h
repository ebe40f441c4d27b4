#pragma once
// TF109, "Cierre de Caja" (option 109): the cash closing of one shop for one
// closing date, data file 412. The user counts the drawer note by note and
// coin by coin; saving computes the closing (stamps, report lines in 413)
// and groups the closed tickets into simplified invoices (415 to 417), all
// in the save's one transaction. Deleting, or saving an existing closing
// again, first undoes all of it. F5, F6 and F8 show, print or send to the
// ticket printer the closing report, or a simulation of it while the
// closing is not saved.
#include <functional>
#include <memory>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
class TBarra;
class TTabla;
class TInforme;

class TF109 : public TFormulario {
public:
    explicit TF109(QWidget* padre = nullptr);
    ~TF109() override;
    static const std::vector<CampoFormulario>& Campos();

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

    // The closing computation: stamps and lines of 413 (Simulacion false, the
    // closing record stored), or the lines of FicSimulacion only.
    void GenerarCierre(bool Simulacion);
    void BorrarCierre(bool Avisar);
    int AgruparTickets();
    void BorrarAgrupaciones();
    void ListarSimulacion(int Funcion);
    void ListarCierre(int Funcion);
    void ImprimirCierreTicket(bool Simulacion);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<db::TTablaMemoria> FicSimulacion;  // "FicSimulacion_109"
    std::unique_ptr<TInforme> Informe1, Informe2;
    bool PrimerPaso = true;
    int FecCierreGenerado = 0;
    bool NoSeguir = false;
    bool Regenerar = false;     // the save replaces a stored closing
    int BancoDef = 0;
    // Where codes 5 and 6 list: 0 the screen and the printer; another
    // output kind of TInforme::Listar (26: a PDF at the listing's RutaPDF).
    int SalidaListado = 0;
    // The pauses between the ticket printer's jobs; tests run them at once.
    bool PausasTicket = true;
    // The ticket print under way, and how the last one ended.
    bool ImprimiendoTicket = false;
    bool TicketImpreso = false;
    std::function<void(int Trabajo)> AlEnviarTicket;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void BuscarAperturaPendiente();
    void MarcarDetalles();
    bool PedirContrasena(const QString& Guardada);
};

// The counted amount of the drawer from the counts of the notes and euro
// coins (500 ... 1) and the cent coins (50 ... 1), rounded to cents.
double ImporteRecuento(const int (&Euros)[9], const int (&Centimos)[6]);

}  // namespace vkt
