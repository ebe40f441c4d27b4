/*
 * Lets the user maintain the local categories of file 130 and passes each change on to the shop.
 * LeerDatosTienda describes the table to SincronizarTabla, which does the comparing and writing,
 * and the handlers run before a save or delete carry the record to the shop through the connection
 * PrestaShop. Without that connection the form works on the local table alone. The registration of
 * the shop's forms by option number is here too.
 */
#include "shop/TF165.h"

#include "controls/Tabla.h"
#include "data/Escritura.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Consultas.h"
#include "data/SiguienteCodigo.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/DataSet.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"
#include "shop/ArticulosTienda.h"
#include "shop/Prestashop.h"
#include "shop/TF166.h"
#include "shop/TF167.h"

namespace vkt {

namespace {

constexpr int kFichero = 130;

const BotonesBarra kBotones{1, 2, 4, 3,
                            {{1, "Diskette", "Grabar registro"},
                             {2, "Borrado", "Borrar registro"},
                             {3, "Nuevo", "Insertar nuevo registro"},
                             {4, "Listado", "Selección de listados"}}};

}  // namespace

// The names in the first column are the keys under which the rest of the form finds its controls,
// through Controles. Renaming one means changing each such use, including the list given to
// Exigir.
const std::vector<CampoFormulario>& TF165::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, 0, TeEdit, Entero, 5, "Código", 1, true},
        {"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true},
        {"IdPrestashop", "IDCAT", 1, 0, TeEdit, Entero, 6, "Id de Prestashop"},
    };
    return t;
}

TF165::TF165(QWidget* padre) : TFormularioTienda(padre) {
    setWindowTitle(QStringLiteral("Categorias"));
    resize(520, 420);
    // Must come before any use of Controles or Barra1 below, since the handlers and the key field
    // are attached to what it lays out.
    DisponerTablaTienda(kFichero, kBotones, 90, Campos());
    Controles.Exigir({"Codigo", "Nombre", "IdPrestashop"});
    Barra1->SetCampoClave(1, Controles["Codigo"]);

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = kFichero;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Categorias tienda online");
    Informe1->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}1"), "{1}1{4}NOM{5}Nombre{7}100{9}1"};
    // The listing is ordered by COD and works from the same Tabla1 the form shows.
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        ListarSalidaBarra(*Informe1, f, Tabla1, QStringLiteral("COD"));
    };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& NoGrabar) { Barra1AntesdeGrabar(NoGrabar); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& NoBorrar) { Barra1AntesdeBorrar(NoBorrar); };
}

TF165::~TF165() = default;

void TF165::LeerDatosTienda() {
    if (!PrestaShop) return;
    AbrirMensaje(QStringLiteral("Leyendo datos de la tienda online"), false);
    // Condicion stays empty and Anadir keeps its default, so the whole file is walked and
    // categories missing locally are added.
    TablaSincronizada t;
    t.Fichero = kFichero;
    t.Claves = QStringLiteral("COD");
    t.CampoId = QStringLiteral("IDCAT");
    t.TextoActualizar = QStringLiteral("Actualizando Categoria ");
    t.TextoCrear = QStringLiteral("Creando Categoria ");
    // EstadoHttp has to be passed on with Error: SincronizarTabla marks a category deleted only on
    // a 404, and takes any other error as a failure.
    t.Leer = [this](int id) {
        const shop::TCategoriaPrestashop r = PrestaShop->Categorias->Get(id);
        return TablaSincronizada::Lectura{r.Error, r.EstadoHttp, r.Name};
    };
    // The key is the code alone, with no U+00FF in it, so SincronizarTabla takes the whole text as
    // the number and has no fixed key part.
    t.NuevaClave = [] {
        QVariant codigo{0};
        SiguienteCodigo(kFichero, QString(), codigo);
        return QString::number(codigo.toInt());
    };
    // GetAll runs first, and a failed listing arrives as the failure marker, which gives false
    // here before any record is touched.
    const bool bien = SincronizarTabla(PrestaShop->Categorias->GetAll(), t);
    CerrarMensaje();
    if (!bien) MostrarAviso(QStringLiteral("Se han producido errores al cargar los datos de la tienda online"), QString());
}

void TF165::Barra1AntesdeGrabar(bool& NoGrabar) {
    // With no connection, or with the shop off for the forms, the local save goes ahead without a
    // request.
    if (!PrestaShop || !TiendaActiva()) return;
    // Only the name is filled in from the form; the control with the shop id is handed over itself
    // rather than its value.
    if (!GrabarEnTienda(*PrestaShop->Categorias, *Controles["IdPrestashop"],
                        [this](shop::TCategoriaPrestashop& c) { c.Name = Controles["Nombre"]->Text(); }))
        NoGrabar = true;
}

void TF165::Barra1AntesdeBorrar(bool& NoBorrar) {
    if (!PrestaShop || !TiendaActiva()) return;
    if (!BorrarEnTienda(*PrestaShop->Categorias, *Controles["IdPrestashop"])) NoBorrar = true;
}

// Each number is the option under which a form is opened, and must match the one the rest of the
// program asks for.
void RegistrarTienda() {
    RegistrarFormulario(165, [](QWidget* p) { return new TF165(p); });
    RegistrarFormulario(166, [](QWidget* p) { return new TF166(p); });
    RegistrarFormulario(167, [](QWidget* p) { return new TF167(p); });
    RegistrarFormulario(168, [](QWidget* p) { return new TF168(p); });
    RegistrarArticulosTienda();
}

}  // namespace vkt
