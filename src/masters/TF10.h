#pragma once
// TF10, "Clientes" (option 10): the customers of the company, data file 10,
// with five detail bars (special conditions 14, delivery addresses 22,
// weekday delivery breakdown 106, service flat fees 116 and administrative
// centres 135), a notebook of pages that follow the module switches, the
// notice flags, the risk figures, the field rules of the customer's own
// fields and a history page of the customer's documents of one year.
#include <QTabWidget>
#include <QUrl>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>

#include "masters/ClienteEnPantalla.h"
#include "masters/PiezasMaestros.h"
#include "recordbar/Formularios.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace vkt {

class BotonImagen;
class TBarra;
class TTabla;
class TEntradaConsulta;
namespace db {
class TTablaMemoria;
}

// The module switches that shape the form (read from the parameters).
struct ModulosClientes {
    bool Facturae = false, Panaderias = false, Igualas = false, Historico = false;
    bool Riesgos = false, Representantes = false, TPV = false, EDI = false, VentasConMemo = false;
    // The five history tabs (quotations, orders, delivery notes, invoices, receipts).
    std::array<bool, 5> Historicos{true, true, true, true, true};
};

class TF10 : public TFormulario, public ClienteEnPantalla {
public:
    explicit TF10(QWidget* padre = nullptr);
    explicit TF10(const ModulosClientes& Modulos, QWidget* padre = nullptr);
    ~TF10() override;

    // Numbers of the forms this form opens, in the table of forms.
    static constexpr int FormularioMandatoSEPA = kFormularioMandatoSEPA;
    // The personal tariff (TF145) is no option of the menu: only this form
    // opens it, for the customer on screen.
    static constexpr int FormularioTarifaPersonal = 145;
    static std::function<QWidget*(QWidget*)> CrearTarifaPersonal;
    static constexpr int FormularioPresupuestos = 43, FormularioPedidos = 17, FormularioAlbaranes = 15,
                         FormularioFacturas = 16, FormularioRecibos = 31;

    // The form's number: its record card is printed through the form
    // registry's ImprimirFicha (the document printing registers it). A
    // receipt of the history is shown on the receipts form through the
    // registry's MostrarRegistro with the keys (customer, year, series,
    // invoice, receipt); the receipts subsystem registers it.
    static constexpr int NumeroFormulario = 10;
    // The customer on screen, for the windows opened for it.
    int ClienteActual() const override;
    QString CorreoCliente() const override;
    bool GrabarCliente() override;
    void LeerCliente(int Codigo) override;

    // Opens an address in the desktop (mail program, browser).
    static std::function<void(const QUrl& Direccion)> AbrirDireccion;

    // The field table of the form.
    static const std::vector<CampoFormulario>& Campos();

    // Page logic: selects page Pagina, or the page the skip rules give when
    // it is hidden, and remembers it in PaginaAnt.
    void Barra1Cuaderno(QObject* Sender, int Pagina);
    // The page that asking for Pagina lands on, after page Anterior.
    static int PaginaSaltada(int Pagina, int Anterior, const ModulosClientes& m, bool Face);
    // Available risk: Riesgo minus Utilizado rounded, 0 when used exceeds it.
    static double RiesgoDisponible(double Riesgo, double Utilizado);
    // The notice flags as five ticks, and back ("*" ticked, "-" not).
    static std::array<bool, 5> RepartirAvisos(const QString& Avi);
    static QString ComponerAvisos(const std::array<bool, 5>& Marcas);
    // Active (1), inactive (2) or all (3) customers in the list.
    void FiltrarActivos(int Tipo);
    int FiltroActual() const { return filtro; }

    // ---- buttons ----
    void EnlaceMailClick();
    void ImagenMandatoSEPAClick();
    void ImagenAccesoTarifaPersonalizadaClick();
    void AccesoPaginaFaceClick();

    // ---- special conditions ----
    // The description of the condition on screen ("Art: ..." or the family,
    // subfamily and brand pieces joined by " - ").
    QString TextoCondicion() const;

    // ---- history page ----
    // Loads the list of history tab Tab (0 quotations ... 4 receipts) for the
    // customer on screen and the year AnoHistorico, unless it holds it already.
    void CargarHistorico(int Tab);
    void AtrasHistorialClick();
    void AdelanteHistorialClick();
    // Opens the document of row Lin of history tab Tab in its own form.
    void AbrirDocumentoHistorico(int Tab, int Lin);
    db::TTablaMemoria* TablaHistorico(int Tab) const { return Historial.Tablas[size_t(Tab)]; }

    // ---- flat fees ----
    // Function 3 of the flat-fee bar: the delivery notes made from the line on screen.
    void VerAlbaranesIgualas();
    void VerAlbaranesIgualasExit();

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;   // special conditions, data file 14
    TBarra* Barra3 = nullptr;   // delivery addresses, data file 22
    TBarra* Barra8 = nullptr;   // weekday breakdown, data file 106
    TBarra* Barra10 = nullptr;  // service flat fees, data file 116
    TBarra* Barra11 = nullptr;  // administrative centres, data file 135
    PaginaHistorico Historial;
    std::array<TBarra*, 5> BarrasHistorico{};  // Barra4, Barra5, Barra6, Barra7, Barra9
    std::array<TTabla*, 5> GridsHistorico{};
    QTabWidget* Cuaderno = nullptr;
    // The tabs of the notebook's pages, drawn as a strip below it ("Pestana0" ...).
    std::array<QToolButton*, 10> Pestanas{};
    QTabWidget* CuadernoHistorico = nullptr;
    QLabel* EtiquetaHistorial = nullptr;
    BotonImagen* GraficoObservaciones = nullptr;
    // The list filter strip: click areas Tag 1 active, 2 inactive, 3 all,
    // over the state image of the filter in force.
    FiltroActivosPagina FiltroLista;
    std::array<BotonImagen*, 3> BotonesFiltro{};  // BotonActivos, BotonNoActivos, BotonTodos
    std::array<QLabel*, 3> BarrasFiltro{};        // BarraActivos, BarraNoActivos, BarraTodos
    QPushButton *AtrasHistorial = nullptr, *AdelanteHistorial = nullptr;
    QPushButton *EnlaceMail = nullptr, *ImagenMandatoSEPA = nullptr, *ImagenAccesoTarifaPersonalizada = nullptr,
                *AccesoPaginaFace = nullptr;
    TEntradaConsulta* VerAlbaranesIgualasConsulta = nullptr;
    db::TTablaMemoria* FicTemp = nullptr;
    CamposCreados Controles;
    ModulosClientes Modulos;
    int PaginaAnt = 0;
    bool Listado = false;  // while the save of function 6 runs
    double RiesgoUtilizado = 0;
    int AnoHistorico = 0;
    std::array<int, 5> AnoHistoricoCargado{};
    QString CentroAnt;

private:
    void Construir();
    void ConstruirBotones();
    void ConstruirDetalles();
    void ConstruirHistorico();
    void EnlazarReglas();
    void EnlazarReglasDetalles();
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1Nuevo();
    void ValoresClienteNuevo();
    void NIFSalidaconCambio();
    void CuentaBancariaSalidaconCambio();
    void NombreSalidaconCambio();
    void CPostalSalidaconCambio(int Grupo);
    void PoblacionSalidaconCambio(int Grupo);
    void TipoPersonaSalidaconCambio();
    void TipoResidenciaSalidaconCambio();
    void FacturaeChange();
    void AdministracionpublicaChange();
    void ImporteRiesgoSalidaconCambio();
    void FechasRiesgoSalidaconCambio(bool Inicio);
    void FijoSalidaconCambio(TEntrada* Fijo);
    void RepresentanteSalidaconCambio();
    void CuentaContableSalidaconCambio();
    void CalcularRiesgo();
    void AplicarFacturae();
    // Shows the tab of each page that is shown, the current one pressed.
    void PrepararPestanas();
    void ConfigurarCentros();
    void NumeroCentroSalidaconCambio();
    void ArticuloSalidaconCambio(const char* Articulo, const char* Siguiente);
    void AsignarValorCampoOculto();
    void AvisoCondicionProducto(const char* Campo, const QString& Mensaje);
    void LunesExit();
    void ServicioSalidaconCambio();
    void PrecioIgualaSalidaconCambio();
    void DescripcionServicioExit();
    void DiaFacturacionSalidaconCambio();
    void Barra10Borrar();
    void MarcarHistoricoNoCargado(bool Vaciar);
    void MostrarAnoHistorico();
    int filtro = 1;
    bool PrimerPaso = false;
    int nFicTemp = 0;
    // The tables kept here when there is no application object to hold them.
    std::vector<std::unique_ptr<db::TTablaMemoria>> propias;

protected:
    // First activation: the list starts with the active records.
    void showEvent(QShowEvent* e) override;
};

}  // namespace vkt
