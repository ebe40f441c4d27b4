#pragma once
// The company parameters window "Parámetros" (option 14): record 1 of data
// file 16 through its record bar, records 2 and 3 of the same file and the
// workstation parameter keys around it, on nine pages whose tabs are buttons
// (a hidden page hides its button). The fields are a field table
// (TF14::Campos) that the shared builder lays out; the fields kept outside
// record 1 say where in their row's `Guarda`. This file's .cpp holds the
// form's event handlers.
#include <QHash>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "controls/Entrada.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QVBoxLayout;
class QPushButton;
class QTabWidget;
class QLineEdit;

namespace vkt {

class TBarra;
class TEntradaConsulta;
class TImagen;
namespace db {
class TTablaMemoria;
}

class TF14 : public TFormulario {
public:
    static const std::vector<CampoFormulario>& Campos();
    static const char* const Paginas[9];

    explicit TF14(QWidget* padre = nullptr);
    ~TF14() override;

    TBarra* Barra1 = nullptr;
    TEntrada* Codigo = nullptr;
    QTabWidget* Cuaderno = nullptr;
    std::array<QPushButton*, 9> Pestanas{};
    // The four printer combos: ticket, loyalty card, product labels, postal labels.
    std::array<QComboBox*, 4> ComboImpresoras{};
    QPushButton *BotonHistoricoCli = nullptr, *BotonHistoricoPro = nullptr, *BotonTrazabilidad = nullptr,
                *Botonfacturae = nullptr, *BotonRegistroMercantil = nullptr,
                *BotonConfiguracion = nullptr;  // the print-layout designer
    // The name of the accounting database chosen: the name box beside the
    // code of the lookup the link kind shows (BdCon, or BDCloud for the cloud).
    QLineEdit* NombreBD = nullptr;
    // The print page's pictures: the logo group, and the notebook of the
    // model's backgrounds ("Fondos") and quotation letter ("Carta
    // Presupuesto"), shown as the model's layout file asks.
    QGroupBox* GrupoLogo = nullptr;
    QGroupBox* GrupoFirma = nullptr;
    QTabWidget* CuadernoImpresion = nullptr;
    TImagen* ImagenLogo = nullptr;
    // Quotation, order, delivery note, invoice and purchase order.
    std::array<TImagen*, 5> Fondos{};
    TImagen* ImagenFirmaPresupuesto = nullptr;
    // The seven pictures above.
    std::vector<TImagen*> Imagenes() const;

    // The control of a field by its object name (nullptr when none).
    TEntrada* Campo(const QString& Nombre) const { return Controles[Nombre]; }
    CamposCreados Controles;

    // ---- form state ----
    bool PrimerPaso = true;
    bool SiCambioMenu = false;
    int PaginaAnt = 0;
    bool SiCambioRedondeosBru = false, SiCambioRedondeosPVP = false;

    // First activation: reads record 1 (also run by the first show).
    void Activar();
    // Reads record 1 again through the bar.
    void LeerRegistro();
    // Saves through the bar (records 1-3 and the workstation keys); true when written.
    bool Grabar();
    // Page change to page P, with the page-skip rules of the hidden pages.
    void Barra1Cuaderno(int P);
    void ActualizarParametrizacion();
    void ActualizarPaginaTPV();
    void PrepararPestanas();
    // Re-rounds the tariffs of data file 9 whose default rounding changed.
    void AjustarRedondeoTarifas();
    // The accounting databases offered by the lookups BdCon and BDCloud
    // (code COD, name NOM), registered with the application object under
    // slot NFicBdConta while the form lives.
    db::TTablaMemoria* FicBdConta = nullptr;
    int NFicBdConta = 0;
    // The list from the "BD" lines of the accounting application's settings
    // (on drive Unidad when given).
    void CargarBasesDatosContabilidad();
    // The list from the account service, for the cloud user and password;
    // Leyendo: the record as stored is being shown, so a list that cannot be
    // had keeps the stored values and says nothing.
    void CargarBasesDatosCloud(bool Leyendo = false);
    // Link kind left changed: shows the fields of the kind and reloads the list.
    void TipoBDContaSalidaconCambio(bool Leyendo = false);
    // Cloud user or password left changed: the database goes, the list reloads.
    void UsuarioBDCloudSalidaconCambio(bool Leyendo = false);
    // Accounting database left changed: its name, or the question when unknown.
    void BdConSalidaconCambio(TEntrada* Campo);
    // The name of code Codigo in the list (empty when it is not there).
    QString NombreBaseContable(const QString& Codigo) const;
    // The postal code fills town and province from the shared lists; a town
    // typed is kept for its postal code there.
    void PostalSalidaconCambio();
    void PoblacionSalidaconCambio();
    // Print model kind changed (0 none, 1 standard, 2 own number).
    void ModeloImpresionChange();
    // Model number left changed: checked, and its layout file looked for.
    void NumeroImpresoSalidaconCambio();
    bool SiPreimpreso = false, SiPresupuestoCarta = false;
    // The options of model N's layout file into SiPreimpreso and
    // SiPresupuestoCarta; false when the file is missing.
    bool LeerOpcionesModelo(int N);
    // The pages of a model whose layout file exists: its backgrounds and its
    // letter, the logo, the letterhead switch and the Outlook options.
    void ReglaPaginasModelo(int N);
    // The till's customer: its list offers the active customers; one typed
    // that is not active is kept only when the user says so.
    void ClientePulsaBoton();
    void ClienteSalidaconCambio();
    // Marks the record on screen as changed (a dialog closed with unsaved edits).
    void MarcarModificado();

    // The page that a request for page P shows (the page-skip rules).
    static int PaginaDestino(int P, int PaginaAnt, bool ImpresoPorSerie, bool TPV, bool TiendaOnline, bool EDI);

private:
    void Construir();
    void ConstruirImagenes();
    // Lays page Pagina's rows out in columns of rows, in the table's order.
    void ColocarColumnas(int Pagina);
    // Further rows under the page's fields (in a column of their own).
    QVBoxLayout* NuevaColumna(int Pagina);
    void AnadirFilas(int Pagina, const std::vector<QWidget*>& Filas, bool ColumnaNueva = false);
    void DespuesdeLeer();
    void ConservarLongitudes();
    void AntesdeGrabar(bool& NoGrabar);
    void OtrosProcesos();
    void DespuesdeGrabar();
    void MostrarValoresPuesto();
    void GrabarValoresPuesto();
    void TipoPersonaCambio();
    void ProtegerContrasena(TEntrada* e, const QString& Anterior);
    bool Marcado(const char* nombre) const;
    void Mostrar(const char* nombre, bool visible);
    void CrearListaBasesContables();
    void LiberarListaBasesContables();
    void AnadirBaseContable(const QString& Codigo, const QString& Nombre);
    void PonerNombreBD(const QString& Nombre);

    QHash<QString, QString> contrasenasAnt;
    // The lookups bound to no bar (the workstation's, record 2's).
    std::vector<TEntradaConsulta*> consultasSinBarra_;
    bool leyendo = false;
    QGridLayout* filaPestanas_ = nullptr;  // the page buttons, in one row or two
    // Each page's columns of rows and the rows its last column has left.
    std::array<std::vector<QVBoxLayout*>, 9> columnas_{};
    std::array<int, 9> filasLibres_{};
    std::unique_ptr<db::TTablaMemoria> basesPropias_;  // the list when no application object takes it
};

// Rebuilds the menus and removes the options the parameters switch off; run
// after a save that changed a module switch. The main window sets it; unset,
// the application object's menus are rebuilt.
std::function<void()>& ReconstruirMenusParametros();

// Registers the parameters form as form 14.
void RegistrarTF14();

}  // namespace vkt
