#pragma once
// TF31, "Acceso a Recibos" (option 31): the customer receipts found by a
// search, one grid line each, and one operation at a time on the chosen
// line: full or partial collection, change of conditions, a new receipt, an
// advance, back to pending and the return by the bank. The list lives in the
// work table "FicBarra_31"; saving writes the line back to file 28 or 103.
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "banking/Recibos.h"
#include "masters/PiezasMaestros.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace vkt {

class TBarra;
class TTabla;

class TF31 : public TFormulario {
public:
    explicit TF31(QWidget* padre = nullptr);
    ~TF31() override;

    static const std::vector<CampoFormulario>& Campos();
    // The forms the buttons open, by number: the breakdown of a grouped
    // receipt and the customer settlements.
    static constexpr int FormularioAgrupacion = 311, FormularioLiquidaciones = 95;

    void VisualizarRecibos();
    void CambiarOrdenacion();
    void BuscarRecibo();
    void Barra1Funcion(int Funcion);
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void ControlarCheks();
    void InicializarChecks();
    void InicializarPantalla();
    int UltimaLinea() const;
    // Selects operation Op (its button) and runs its set-up.
    void Elegir(OperacionRecibo Op);
    OperacionRecibo Elegida() const;
    void BorrarRecibo();
    // Shows receipt (Ano, Serie, Factura, Recibo) of customer Cliente among
    // all the receipts of its invoice; the customer form calls it.
    void Visualizar(int Cliente, int Ano, const QString& Serie, int Factura, int Recibo);

    TBarra* Barra1 = nullptr;
    TTabla* TablaRecibos = nullptr;
    CamposCreados Controles;
    // The work table, in the application's table of in-memory files (slot
    // NFicBarra), so that the bar binds every field of the panels to it.
    db::TTablaMemoria* FicBarra = nullptr;
    int NFicBarra = 0;
    CondicionesRecibos Busqueda;
    bool CobrosPorAlbaranes = false;
    bool Listado = false, SIImpresoCarta = false, BuscarTrasCargar = false;
    int AnoLocalizar = 0, FacturaLocalizar = 0, ReciboLocalizar = 0;
    QString SerieLocalizar;
    QPushButton *Boton = nullptr, *Boton2 = nullptr;
    QLabel* EtiquetaOriginal = nullptr;
    QGroupBox *GrupoRecibo = nullptr, *GrupoCobro = nullptr, *GrupoSeleccion = nullptr;
    // Completo, Parcial, Cambio, Nuevo, Anticipo, Pendiente, Devuelto.
    std::array<QRadioButton*, 7> Operaciones{};

protected:
    void showEvent(QShowEvent* e) override;

private:
    // CuentaCobro := Banco, with the bank's name shown beside it.
    void PonerCuentaCobro(int Banco);
    void SeriePanelSalida();
    void ReciboPanelSalida();
    void ClientePanelSalida();
    void CosteDevolucionSalida();
    // Shows the original total and the cost of a returned receipt, or hides
    // them, and puts the receipt's amount in its place for either.
    void MostrarDevolucion(bool Devuelto);
    void DatosReciboDevuelto();
    void Habilitar(std::initializer_list<OperacionRecibo> Ops);
    void SoloElegida();
    void CondicionesDeBusqueda();
    void PonerBusqueda();
    // Prints the letter or the receipt of the line saved; false when nothing
    // printed (the user told why). MODIMP is emptied after a printed receipt.
    bool ImprimirLinea(const LineaRecibo& l, bool Carta, bool ComprobarModelo);
    void FormActivate();
    TEntrada* E(const char* n) const { return Controles[QString::fromLatin1(n)]; }
    bool PrimerPaso = true;
    TablaTrabajo trabajo_{QString(), kEspecificacionRecibos31};
    bool preparandoGrabacion_ = false;
    GrabacionRecibo grabacion_;
};

// Opens form Numero where the menu opens it (the main window's document
// area) when there is one, else as a window owned by Propietario; the window
// shown, or nullptr. With Nueva a new window is opened even when one is open.
QWidget* AbrirFormularioRecibos(int Numero, QWidget* Propietario, bool Nueva);

// Registers option 31 with the forms it opens (the breakdown of a group
// receipt, the settlements), the grouping (94) and the reports of groupings
// (98) and settlements (97), and fills the customer form's hook.
void RegistrarRecibos();

}  // namespace vkt
