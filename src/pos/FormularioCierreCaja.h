#pragma once
// What the two cash-closing windows share (TF109 and the shop closing
// TF169): the closing of one shop for one closing date in data file 412,
// the drawer counted note by note and coin by coin, the first activation's
// checks, and the record bar's save, delete and function keys. Saving an
// existing closing again, or deleting one, first undoes its stamps and its
// groupings; the passwords are asked before any transaction opens. Each
// window computes, lists and prints its own report.
#include <functional>
#include <memory>
#include <vector>

#include "pos/CierreCaja.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
class TBarra;
class TTabla;
class TInforme;
struct TicketEnBloques;

// The counted amount of the drawer from the counts of the notes and euro
// coins (500 ... 1) and the cent coins (50 ... 1), rounded to cents.
double ImporteRecuento(const int (&Euros)[9], const int (&Centimos)[6]);

class TFormularioCierreCaja : public TFormulario {
public:
    TFormularioCierreCaja(const std::vector<CampoFormulario>& Campos, QWidget* padre);
    ~TFormularioCierreCaja() override;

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

    // The closing computation: stamps and report lines (Simulacion false,
    // the closing record stored), or the simulated lines only.
    virtual void GenerarCierre(bool Simulacion) = 0;
    // The closing on screen for the computation: its shop, date, breakdowns
    // and, for a simulation, the amount and opening date typed.
    DatosCierre DatosDePantalla(bool Simulacion) const;
    void BorrarCierre(bool Avisar);
    int AgruparTickets();
    void BorrarAgrupaciones();
    virtual void ListarSimulacion(int Funcion) = 0;
    // The stored report of the closing on screen (Informe2, data file 413),
    // with its shop under several shops.
    virtual void ListarCierre(int Funcion);
    virtual void ImprimirCierreTicket(bool Simulacion) = 0;

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<db::TTablaMemoria> FicSimulacion;  // the simulated report lines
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
    // The ticket print under way, and how the last one ended.
    bool ImprimiendoTicket = false;
    bool TicketImpreso = false;
    std::function<void(int Trabajo)> AlEnviarTicket;

protected:
    void showEvent(QShowEvent* e) override;
    // The window's check of the grouping limit at the first activation;
    // false when the window must close.
    virtual bool ComprobarAgrupacion() = 0;
    // The password asked to save a closing again and to simulate one.
    virtual QString ContrasenaCierre() const = 0;
    // The amount up to which closed tickets group into one invoice.
    virtual double ImporteLimite() const = 0;
    // Sends Ticket (its head and lines) to the till's ticket printer, with
    // the company's cut and the pauses unless PausasTicket is off; the
    // print under way until it ends (TicketImpreso how it did).
    void EnviarTicketCierre(TicketEnBloques& Ticket);
    // Where codes 5 and 6 of the bar list: SalidaListado, else 5 on the
    // screen and 6 on the printer.
    int SalidaCierre(int Funcion) const { return SalidaListado != 0 ? SalidaListado : (Funcion == 5 ? 1 : 2); }
    // The password of the company's closings (data file 16), asked to delete.
    static QString ContrasenaBorrado();
    bool PedirContrasena(const QString& Guardada);

private:
    void BuscarAperturaPendiente();
    void MarcarDetalles();
};

}  // namespace vkt
