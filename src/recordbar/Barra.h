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
#include <optional>
#include <vector>

#include "app/Aplicacion.h"
#include "controls/CampoEnlazado.h"
#include "controls/EnlaceBarra.h"
#include "controls/Paneles.h"
#include "controls/Tabla.h"
#include "platform/ui/FormularioDe.h"
#include "recordbar/ConsultasRejilla.h"
#include "recordbar/Derechos.h"

class QTabWidget;

namespace vkt {

namespace db {
class TConexion;
class TConsulta;
class TDataSet;
class TTablaBD;
class TTablaMemoria;
class UnidadTrabajo;
}  // namespace db

class TBarraListados;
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
    // The data files whose save and delete rights hold on this bar's form,
    // when they are not the bar's own file (a bar on a work table, a form
    // that writes other files). Unset: the bar's file.
    std::function<std::vector<int>()> FicherosDerechos;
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
    // A detail bar on no data file whose rows live only in memory while the
    // master is on screen: their fields by specification ("I_ANO*,S20_LOTE*,
    // R_CAN"). The master neither reads nor writes them.
    QString EspecificacionMemoria;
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
    // The question phase of a save: fired after the mandatory fields and the
    // check of a new code, for the form to ask its questions and keep the
    // answers for its writes; NoGrabar stops the save. OnAntesdeGrabar
    // follows for the veto and the last changes; both run before the
    // transaction of the writes begins.
    EventoGrabar OnPreguntasGrabar;
    TNotifyEvent OnGrabar, OnDespuesdeGrabar;
    EventoBorrar OnAntesdeBorrar;
    TNotifyEvent OnBorrar, OnDespuesdeBorrar, OnDespuesdeLeer, OnOtrosProcesos, OnNuevo, OnImprimir;
    EventoComprobarListado OnComprobarListado;
    // Fired inside the transaction of a save, before its first write (and
    // again on every attempt after a conflict): the form takes there the
    // rows its rules are guarded by. An exception stops the save; the
    // engine's conflict is retried like the writes'.
    TNotifyEvent OnAntesdeEscribir;
    // The unit of work of the save or delete under way (null outside one).
    // Every handler of the writes (OnOtrosProcesos, OnGrabar, OnBorrar and
    // the helpers they call) registers with it, through Despues, what must
    // follow the commit; a rolled-back save runs none of it.
    db::UnidadTrabajo* Unidad() const { return unidad_; }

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

    // ---- save and delete of the master record ----
    // Saves the record on screen with its lines as one transaction of the
    // bar's connection; true when it was committed. Any failure before the
    // commit (of the database or of a form's handler) undoes every write of
    // the save, is shown to the user and gives false; so does a stored row
    // changed by another workstation since it was read. A step after the
    // commit that fails is shown and the save still gives true.
    bool Grabacion();
    // The same save, asking the delete right instead of the save right: a
    // form whose delete is a save of the record marked as deleted.
    bool GrabacionBorrado();
    // The user's right for the operation on the form's data files, read
    // again now; a refusal is shown and gives false. The save, the delete
    // and every road of a form that writes outside the bar ask it first.
    bool ConDerecho(OperacionDerecho Operacion);
    // The same for the data files a process of the form writes (all of them
    // checked before it starts).
    bool ConDerecho(OperacionDerecho Operacion, const std::vector<int>& Ficheros);
    // Deletes the record on screen with its stored lines and attachments;
    // false on No, a veto, a record another workstation deleted meanwhile or
    // a failure before the commit (undone and shown).
    bool BorradoMaestro(bool Confirmar);

    // ---- the lines of a detail bar ----
    void LecturaDetalle();
    void SalidaCampoDetalle(QObject* Sender, bool Como);
    void BorradoDetalle();
    // Form operations on the master's detail data sets; Clave and ValorDatos
    // are value lists joined by U+00FF, Campos column names joined by ",".
    void InsertarRegistroDetalle(int NumeroDetalle, const QString& Clave);
    void AsignarCamposDetalle(int NumeroDetalle, const QString& Clave, const QString& Campos, const QString& ValorDatos);
    // The same with the values as a list: a value holding U+00FF stays whole.
    void AsignarCamposDetalle(int NumeroDetalle, const QString& Clave, const QString& Campos, const QStringList& Valores);
    void BorrarRegistroDetalle(int NumeroDetalle, const QString& Clave);
    // The detail data set of this detail bar (on its master); null when none.
    db::TTablaMemoria* DatosDetalle() const;
    int SiguienteLineaDetalle(int NumeroDetalle);
    // Loads the stored lines of the master record on screen into detail
    // data set n (bound conditions on the master keys, ordered by line).
    void LeerLineasDetalle(int NumeroDetalle);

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
    // The glyph of button Numero (100: the help button) by its icon name; the
    // resource name is kept in the button's "Glifo" property.
    void SacarGraficoIcono(int Numero, const QString& Icono);
    // The resource of an icon name ("BAR" + number); empty for a name that is
    // not in the glyph table.
    static QString RecursoIcono(const QString& Icono);
    // The picture of a glyph resource (ui::Dibujo, 24 pixels); a null
    // icon when the program has no such picture.
    static QIcon GlifoBarra(const QString& Recurso);
    void ColocarBotonAyuda();

    // ---- keys (Windows key codes) ----
    // The bar's key handler; Key becomes 0 when the key was taken. The master
    // bar "Barra1" receives the key presses of its whole form.
    void SetOnTeclado(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift);
    // The Windows key code of a key press (0 for a key the bar never handles).
    static int CodigoTecla(int QtKey, Qt::KeyboardModifiers Modificadores);

    // ---- the output bar ----
    TBarraListados* BarraListar = nullptr;
    void CrearBarraListados();
    // The output chooser window; its output kind (0 when cancelled).
    int AbrirListado();

    // ---- navigation and title search ----
    QString BusquedaEncontrada, BusquedaParcial;
    // A click on a column title: orders the grid by the column, or, on the
    // column that already orders a master grid, asks for a search.
    void ClickenTitulo(TColumn& Column, bool NoActivarGrid);
    // Positions the grid on the first row after Desde (in the order of
    // Campo) whose Campo contains Texto; nothing when none does.
    void BuscarSiguiente(const QString& Campo, const QString& Desde, const QString& Texto);
    // The record before or after the one on screen in the order of the bar's
    // keys, on every storage kind; nothing at either end.
    void RegistroAnterior();
    void RegistroSiguiente();

    // ---- bars on SQLite work stores ----
    // First initialisation of a bar whose file is a work store of the
    // workstation's SQLite store: bindings and the grid query on it.
    void InicializarBarraTemporalSqlIte(bool EsLectura, bool NoActivarGrid);
    // Writes the record on screen into the work store (insert or update by
    // Insertar) with bound values; false when there was nothing to write.
    bool GrabacionTemporalesSQLIte();
    bool EsBarraTemporal() const;


    // The field a control is bound to on the bar's file; empty when none.
    QString CampoEnlazado(const QWidget* Control) const;
    // The bar's entry fields (lookup fields not included) and lookup
    // fields, in the form's order; every lookup field of the form.
    QList<TEntrada*> Entradas() const;
    QList<TEntradaConsulta*> Consultas() const;
    QList<TEntradaConsulta*> ConsultasFormulario() const;
    // The bar's bound controls (with TodoElFormulario, those of every bar of
    // the form), one class after another in the order given, each class in
    // the form's order; classes not given are left out.
    QList<ControlEnlazado*> ControlesEnlazados(std::initializer_list<TTipoEntrada> Orden,
                                               bool TodoElFormulario = false) const;
    // The bar's controls of class C (its attachment controls), in the form's order.
    template <class C>
    QList<C*> ControlesBarra() const {
        QList<C*> r;
        // The controls have no meta-object of their own: told apart by class.
        for (QWidget* w : ui::FormularioDe(this)->findChildren<QWidget*>())
            if (C* c = dynamic_cast<C*>(w); c && c->Barra == Tag) r << c;
        return r;
    }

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
    void PasarRegistro(bool Adelante);
    // Shows a glyph on a button and notes its resource name in "Glifo".
    void PonerGlifo(QToolButton* Boton, const QString& Recurso);
    void ClickenGrid();
    void BusquedaTitulo(TColumn& Column);
    void ClickenListado(QObject* Sender, bool PorClic);
    void CerrarFlotantes();
    bool eventFilter(QObject* o, QEvent* e) override;
    // The code-3 road: asks before unsaved changes are lost.
    void NuevoConPregunta();
    QStringList ClavesTemporal() const;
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

    // save cycle (BarraGrabacion.cpp)
    bool GrabacionConDerecho();
    bool GrabacionInterna();
    // The writes of a save, in one unit of work, up to its commit; the keys
    // and key texts of the stored record come back in the arguments.
    void EscrituraGrabacion(std::array<QVariant, MaxClaves + 1>& Guardados, QStringList& Textos);
    db::UnidadTrabajo* unidad_ = nullptr;
    bool BorradoMaestroInterno(bool Confirmar);
    void PrepararTrasBorrado(const std::array<QVariant, MaxClaves + 1>& Guardados);
    // The web-queue entry and the log line of a committed save (1) or delete
    // (2), each in its own transaction; a failure is shown after `Hecho`.
    void AnotarOperacion(int Tipo, const QStringList& Textos, const QString& Hecho);
    // The stored values of the record on screen as it was read (its key and
    // its plain columns), kept for the write condition of the save.
    struct Leido {
        bool Valido = false;
        QVariantList Clave;
        QStringList Columnas;
        QVariantList Valores;
        std::array<std::optional<std::vector<QVariantList>>, MaxDetalles + 1> Lineas;  // 1..6, as read
        bool Comprobado = false;  // the save found the row as read: its lines are checked too
    };
    Leido leido_;
    void AnotarLeido();
    // The stored lines of detail n of the record on screen, plain columns in
    // key order; nothing when the detail is not kept in a database.
    std::optional<std::vector<QVariantList>> LineasGuardadas(int NumeroDetalle);
    // The new record's code, checked free before the save: a code another
    // workstation has stored asks once per save (Preguntado) whether another
    // is looked for; after the Yes, a further clash takes the next free code
    // without asking. Asignado is the code taken (0: none).
    bool ComprobarCodigoNuevo(bool& Preguntado, int& Asignado);
    // The new record takes the code Nuevo: the last key field, the related
    // bars' key field and the unsaved lines.
    void RenumerarCodigo(int Nuevo);
    // The code the save took in place of one another workstation's save
    // holds or stored (0: none), said once the save has committed; and
    // whether the user has been asked, in this save, to let the program
    // look for another code (after the Yes, a code stored meanwhile is
    // passed without asking again).
    int codigoTomado_ = 0;
    bool codigoPreguntado_ = false;
    bool PuedeGrabarse() const;
    // A line on screen with a value in a field other than its keys.
    bool LineaConDatos() const;
    void EscribirMaestro();
    void GrabacionDetalle(int NumeroDetalle);
    void BorradoLineasDetalle(int NumeroDetalle);
    void RegistrarOperacionRegistro(int Tipo, int Fichero, const QStringList& Claves);
    void PrepararSiguiente(const std::array<QVariant, MaxClaves + 1>& Guardados);
    void RefrescarGridGuardado(const std::array<QVariant, MaxClaves + 1>& Guardados, bool Posicionar);
    QString TextoValorClave(int n) const { return TextoClave(n); }
    QList<QWidget*> ControlesObligatoriosVacios() const;
    // detail lines (BarraDetalle.cpp)
    int NumeroDetalle() const { return tipoBarra >= Detalle1 ? int(tipoBarra) - 1 : 0; }
    QVariantList ValoresClaveLinea(db::TTablaMemoria& d, const QString& Clave) const;
    void RefrescarEnlaces(db::TTablaMemoria& d, const QHash<QString, QVariantList>& Anteriores, bool Nueva);
    QVariantList ValoresEnlace(const db::TTablaMemoria& d, const QStringList& partes) const;
    void RefrescarGridDetalle();
    // Line attachments: the controls of this detail bar, the names of the
    // lines written by the save (stored once the save has committed), and
    // the work copies made when the lines are loaded.
    QList<class TImagen*> ImagenesBarra() const;
    void GuardarAdjuntosLineas();
    void CopiarAdjuntosLinea(TBarra& Detalle, const QVariantList& Claves);
    QStringList adjuntosPendientes;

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
