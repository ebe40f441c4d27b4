#pragma once
// TBarra: the record bar of the maintenance forms. A panel along the top of a
// form (a detail bar may stand at the left of its lines) bound to a numbered
// data file. It carries up to 16 function buttons and a help button and
// drives the record on screen: cleared for a new record, read by its key
// fields, shown in the bar's grid. Its controls are the entry and lookup
// fields of its form whose Barra number is the bar's Tag; its object name is
// "Barra" followed by that number, so the fields find it.
#include <QFrame>
#include <QHash>
#include <QPointer>
#include <QToolButton>
#include <array>
#include <functional>
#include <memory>

#include "app/Aplicacion.h"
#include "controls/EnlaceBarra.h"
#include "controls/Paneles.h"
#include "controls/Tabla.h"
#include "recordbar/ConsultasRejilla.h"

class QTabWidget;

namespace vkt {

namespace db {
class TConsulta;
class TDataSet;
class TTablaBD;
class TTablaMemoria;
}  // namespace db

class TEntrada;
class TEntradaConsulta;

enum TiposdeBarra { TbMaestro, TbDetalle, Detalle1, Detalle2, Detalle3, Detalle4, Detalle5, Detalle6 };

using TEvento = std::function<void(QObject* Sender, unsigned char Funcion)>;
using TEventoCuaderno = std::function<void(QObject* Sender, unsigned char Pagina)>;
using EventoLeer = std::function<void(QObject* Sender, bool& NoLeer)>;
using EventoGrabar = std::function<void(QObject* Sender, bool& NoGrabar)>;
using EventoBorrar = std::function<void(QObject* Sender, bool& NoBorrar)>;
using EventoComprobarListado = std::function<void(QObject* Sender, bool& SiListar)>;

class TBarra : public QFrame, public EnlaceBarra {
public:
    static constexpr int MaxClaves = 6;
    static constexpr int MaxDetalles = 6;
    static constexpr int MaxBotones = 16;

    // A bar of number `Numero` (its Tag) on `padre`; named "Barra" + Numero.
    explicit TBarra(QWidget* padre = nullptr, int Numero = 1);
    ~TBarra() override;

    // ---- design properties ----
    int Tag = 1;
    int Fichero = 0;
    int FicheroPrincipal = 0;
    TAplicacion* Aplicacion = nullptr;
    QStringList Botones;  // button lines; write Construir to rebuild
    std::array<TBarra*, MaxDetalles + 1> BarraRelacionada{};  // 1..6
    bool DesactivarEscape = false;
    QWidget* CampoFoco = nullptr;
    bool Ultimo = false;
    bool NoFiltrar = false;
    QWidget* Pagina = nullptr;
    QWidget* PanelPrincipal = nullptr;
    QObject* Listado1 = nullptr;
    bool NoInicializar = false;
    bool VisualizarTodos = false;
    bool NoBorrarMaestro = false;
    bool NoExcel = false, NoPantalla = false, NoImpresora = false, NoPDF = false, NoEMail = false;
    bool NoGrabarDetalle = false;
    bool NoDejarOrdenarGrid = false;

    TiposdeBarra TipoBarra() const { return tipoBarra; }
    void SetTipoBarra(TiposdeBarra Valor);
    bool CambiarPosicion() const { return cambiarPosicion; }
    void SetCambiarPosicion(bool Valor);
    TTabla* Grid() const { return grid.data(); }
    void SetGrid(TTabla* Valor);
    QTabWidget* Cuaderno() const { return cuaderno; }
    void SetCuaderno(QTabWidget* Valor);
    bool Construir() const { return construir; }
    void SetConstruir(bool Valor);
    // Key field n (1..6): a TEntrada or a TEntradaConsulta.
    QWidget* CampoClave(int n) const { return (n >= 1 && n <= MaxClaves) ? claves[size_t(n)] : nullptr; }
    void SetCampoClave(int n, QWidget* Campo);
    int NumeroClaves() const;
    bool EsMaestro() const { return tipoBarra == TbMaestro; }

    // ---- events ----
    TEvento OnFuncion;
    TEventoCuaderno OnCuaderno;
    EventoLeer OnAntesdeLeer;
    EventoGrabar OnAntesdeGrabar;
    TNotifyEvent OnGrabar, OnDespuesdeGrabar;
    EventoBorrar OnAntesdeBorrar;
    TNotifyEvent OnBorrar, OnDespuesdeBorrar, OnDespuesdeLeer, OnOtrosProcesos, OnNuevo, OnImprimir;
    EventoComprobarListado OnComprobarListado;

    // ---- state ----
    QWidget* ComponenteFoco = nullptr;
    int EsParadox = MfInterBase;
    std::array<int, MaxDetalles + 1> EsParadoxDetalle{};
    int ColorGrid = 16777215, ColorGridOrden = 11657725;
    db::TTablaBD* FicherodeAcceso = nullptr;     // desktop kind
    db::TTablaBD* FicherodeAccesoIB = nullptr;   // InterBase kind
    db::TTablaBD* FicherodeAccesoSQL = nullptr;  // SQL Server kind
    db::TTablaBD* FicheroClavePrincipal = nullptr;
    bool BarraConsulta = false;
    bool TipoEntradaConsulta = false;
    db::TTablaMemoria* FicheroDataSet = nullptr;  // not owned
    TFichero* DefinicionFichero = nullptr;
    std::array<std::unique_ptr<db::TTablaMemoria>, MaxDetalles + 1> FicheroDetalle;  // 1..6
    std::unique_ptr<db::TConsulta> QueryGrid;
    db::TDataSet* QueryComun = nullptr;
    ConsultaRejilla LineasGrid;  // the grid query as last composed
    std::array<QToolButton*, MaxBotones + 1> Iconos{};  // 1..16
    QToolButton* IconoAyuda = nullptr;
    int BotonGrabar = 0, BotonBorrar = 0, BotonNuevo = 0, BotonImprimir = 0;
    const int FuncionGrabar = 1, FuncionBorrar = 2, FuncionNuevo = 3;
    bool HayModificacion = false;
    bool BarraListadosAbierta = false;
    QString FiltroConsulta;
    bool TodosRegistros = false;
    bool NoLeer = false;
    bool Insertar = false;
    bool Inicializado = false;
    int Asignado = 0;
    bool SalidaImagen = false;
    bool NoCambiarPagina = false;
    int TotalClaves = 0;

    // ---- the record cycle ----
    void Inicializar(bool EsLectura, bool NoActivarGrid);
    void NuevoMaestro(bool ColocarFoco = true);
    void NuevoDetalle(bool ColocarFoco);
    void CambiodePagina();
    void SalidaCampoClave(int Numero, QObject* Sender);
    void LecturaMaestro();
    void Cerrar();
    double Calculo(int NumeroDetalle, TEntrada* Columna);
    void ColocarFocoClave();
    void BorrarTemporal(int n);

    // ---- the grid ----
    void ActualizarGrid();
    void AnadirFiltroTabla(const QString& Filtro);
    bool AcotarFicheroPrimera();
    void AcotarFicheroSegunda();
    void AcotarFicheroTercera();
    int SiguienteClave();
    // The select, join and order lines of the bar's grid, with an empty
    // condition and filter (nothing is opened).
    ConsultaRejilla ComponerGrid();
    // The upper-key conditions of keys 1..n.
    std::vector<CondicionClave> CondicionesClaves(int n);

    // ---- buttons ----
    void ConstruirBarradeBotones();
    void ActivarIcono(int Numero);
    void DesactivarIcono(int Numero);
    void CambiarTextoFuncion(int Numero, const QString& Texto);

    // The field a control is bound to on the bar's file; empty when none.
    QString CampoEnlazado(const QWidget* Control) const;
    // The bar's entry fields (lookup fields not included) and lookup
    // fields, in the form's order; every lookup field of the form.
    QList<TEntrada*> Entradas() const;
    QList<TEntradaConsulta*> Consultas() const;
    QList<TEntradaConsulta*> ConsultasFormulario() const;

    // ---- what the bound controls need ----
    bool EstaLeyendo() const override { return estaLeyendo; }
    void SetEstaLeyendo(bool valor) override { estaLeyendo = valor; }
    void SetHayModificacion(bool valor) override { HayModificacion = valor; }
    bool DesactivarEventos() const override { return desactivarEventos; }
    void SetDesactivarEventos(bool valor) { desactivarEventos = valor; }
    void SetComponenteFoco(QWidget* control) override { ComponenteFoco = control; }
    bool CampoAtras() const override { return campoAtras; }
    void SetCampoAtras(bool valor) override { campoAtras = valor; }
    void CerrarBarraListados() override;

private:
    void Disponer();
    void ClickenIcono(int Numero);
    void ClickenGrid();
    void ClickenTitulo();
    void AbrirGrid();
    void AbrirGrid(const LineaSQL& Condicion);
    std::shared_ptr<db::TConexion> ConexionGrid() const;
    QString Prefijo() const;
    db::TTablaBD* TablaAcceso() const;
    db::TipoDato TipoCampoBarra(const QString& Campo) const;
    QString TextoClave(int n) const;
    void PonerClave(QWidget* campo, const QVariant& valor);
    void PonerClaveRelacionadas(int k, const QVariant& valor);
    void VaciarControles();
    void RellenarControles();
    void ActivarBoton(int numero, bool activo);
    void SalidaCampoClaveInterna(int Numero, QObject* Sender);
    void LecturaMaestroInterna();

    TiposdeBarra tipoBarra = TbMaestro;
    bool cambiarPosicion = false;
    bool construir = false;
    bool enConstruccion = false;
    bool estaLeyendo = false;
    bool desactivarEventos = false;
    bool campoAtras = false;
    QPointer<TTabla> grid;
    std::vector<QPointer<TTabla>> gridsDetalle;  // grids showing this bar's detail data sets
    QTabWidget* cuaderno = nullptr;
    std::array<QWidget*, MaxClaves + 1> claves{};
    QHash<const QWidget*, QString> enlaces;  // control -> field of the bar's file
};

// The key value of a key field (a TEntrada or TEntradaConsulta); Null for none.
QVariant ValorCampoClave(const QWidget* Campo);
// Writes a value into an entry or lookup field.
void AsignarValorCampo(QWidget* Campo, const QVariant& Valor);

}  // namespace vkt
