/*
 * Maintains the features of the shop's products, the values of each feature, and a listing of
 * both. TF166 works on file 131 and opens TF166A on file 132 for the feature on screen; TF166A in
 * turn opens TF166B to list. TF166A holds no feature of its own: it reads the code and the shop id
 * from the controls of the TF166 that opened it. Both maintenance forms synchronise through
 * SincronizarTabla and consult the shop before a local save or delete.
 */
#include "shop/TF166.h"

#include <QPushButton>

#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/SiguienteCodigo.h"
#include "masters/PiezasMaestros.h"
#include "masters/VentanasMaestro.h"
#include "platform/db/DataSet.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "shop/Prestashop.h"
#include "shop/SincronizarTienda.h"

namespace vkt {

namespace {

// Shared by the features form and the values form.
const QString kErrorCarga = QStringLiteral("Se han producido errores al cargar los datos de la tienda online");

}  // namespace

// ---- TF166, the features -----------------------------------------------------

const std::vector<CampoFormulario>& TF166::Campos() {
    // Image1 has an empty field name because it is a button and stores nothing in file 131.
    static const std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, 0, TeEdit, Entero, 5, "Código", 1, true},
        {"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true},
        {"IdPrestashop", "IDCAR", 1, 0, TeEdit, Entero, 6, "Id de Prestashop"},
        {"Image1", "", 0, 0, TeBoton, Texto, 0, "Valores"},
    };
    return t;
}

TF166::TF166(QWidget* padre) : TFormularioTienda(padre) {
    setWindowTitle(QStringLiteral("Caracteristicas"));
    resize(520, 420);
    // Creates what the following lines use, so Controles and Barra1 can't be touched before it.
    DisponerTablaTienda(131, kBotonesMaestroListado, 112, Campos());  // its four rows whole
    Controles.Exigir({"Codigo", "Nombre", "IdPrestashop", "Image1"});
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    connect(Controles.Boton("Image1"), &QPushButton::clicked, this, [this] { Image1Click(); });
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& NoGrabar) { Barra1AntesdeGrabar(NoGrabar); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& NoBorrar) { Barra1AntesdeBorrar(NoBorrar); };
}

TF166::~TF166() = default;

// Walks the whole of file 131, as no condition is set. TextoCrear is left empty, so features are
// added without a progress line of their own.
void TF166::LeerDatosTienda() {
    if (!PrestaShop) return;
    AbrirMensaje(QStringLiteral("Leyendo datos de la tienda online"), false);
    TablaSincronizada t;
    t.Fichero = 131;
    t.Claves = QStringLiteral("COD");
    t.CampoId = QStringLiteral("IDCAR");
    t.TextoActualizar = QStringLiteral("Actualizando Caracteristicas ");
    // The HTTP status travels with the error because only a 404 lets SincronizarTabla mark the
    // feature deleted; for example, an error with status 500 stops the pass and brings up the
    // warning below.
    t.Leer = [this](int id) {
        const shop::TProductFeaturePrestashop r = PrestaShop->ProductFeatures->Get(id);
        return TablaSincronizada::Lectura{r.Error, r.EstadoHttp, r.Name};
    };
    t.NuevaClave = [] {
        QVariant codigo{0};
        SiguienteCodigo(131, QString(), codigo);
        return QString::number(codigo.toInt());
    };
    const bool bien = SincronizarTabla(PrestaShop->ProductFeatures->GetAll(), t);
    CerrarMensaje();
    if (!bien) MostrarAviso(kErrorCarga, QString());
}

// A refusal by the shop sets NoGrabar, which holds back the local save; NoGrabar is otherwise left
// as it came. Only the name is sent from the form.
void TF166::Barra1AntesdeGrabar(bool& NoGrabar) {
    if (!PrestaShop || !TiendaActivaFormularios()) return;
    if (!GrabarEnTienda(*PrestaShop->ProductFeatures, *Controles["IdPrestashop"],
                        [this](shop::TProductFeaturePrestashop& c) { c.Name = Controles["Nombre"]->Text(); }))
        NoGrabar = true;
}

void TF166::Barra1AntesdeBorrar(bool& NoBorrar) {
    if (!PrestaShop || !TiendaActivaFormularios()) return;
    if (!BorrarEnTienda(*PrestaShop->ProductFeatures, *Controles["IdPrestashop"])) NoBorrar = true;
}

// Values hang from a feature's code, so a zero code or a record still being inserted gives a
// message and nullptr instead of a window.
TF166A* TF166::Image1Click(bool Modal) {
    if (Controles["Codigo"]->Ve() == 0 || Barra1->Insertar) {
        MostrarAviso(QStringLiteral("Debe indicar el código de la Caracteristica"), QString());
        Controles["Codigo"]->Foco();
        return nullptr;
    }
    // The new window has this form as its Qt parent, which owns it and outlives it; TF166A relies
    // on that, as it keeps a pointer to this form.
    auto* f = new TF166A(this);
    AbrirVentanaPropia(f, Modal);
    return f;
}

// ---- TF166A, the values of one feature -----------------------------------------

const std::vector<CampoFormulario>& TF166A::Campos() {
    // Caracteristica is the first part of the key and is disabled, because Activar fills it from
    // the features form. The user enters only the second part, Codigo.
    static const std::vector<CampoFormulario> t = {
        CampoFormulario{"Caracteristica", "CAR", 1, 0, TeEdit, Entero, 3, "Caracteristica", 1, false, {131}}.Con(
            McDesactivado),
        {"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código", 2, true},
        {"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true},
        {"IdPrestashop", "IDTIE", 1, 0, TeEdit, Entero, 6, "Id de Prestashop"},
    };
    return t;
}

TF166A::TF166A(TF166* Caracteristicas) : TFormularioTienda(Caracteristicas), caracteristicas(Caracteristicas) {
    setWindowTitle(QStringLiteral("Valores Caracteristicas Tienda online"));
    resize(520, 420);
    DisponerTablaTienda(132, kBotonesMaestroListado, 110, Campos());
    Controles.Exigir({"Caracteristica", "Codigo", "Nombre", "IdPrestashop"});
    // The key positions follow the order CAR, COD that LeerDatosTienda also uses in Claves.
    Barra1->SetCampoClave(1, Controles["Caracteristica"]);
    Barra1->SetCampoClave(2, Controles["Codigo"]);
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& NoGrabar) { Barra1AntesdeGrabar(NoGrabar); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& NoBorrar) { Barra1AntesdeBorrar(NoBorrar); };
}

TF166A::~TF166A() = default;

// Read from the other form's controls at each call, so the answer follows the record shown there
// at that moment.
int TF166A::CaracteristicaActual() const { return caracteristicas->Controles["Codigo"]->Ve(); }
int TF166A::IdCaracteristicaTienda() const { return caracteristicas->Controles["IdPrestashop"]->Ve(); }

// The feature code is set and its key field left before the base class activates the form, so that
// the form starts with the first key part in place. The window goes 20 pixels above the top left
// corner of the features form: a corner at (300, 200) gives (300, 180).
bool TF166A::Activar() {
    move(caracteristicas->mapToGlobal(QPoint(0, 0)) - QPoint(0, 20));
    Controles["Caracteristica"]->SetVe(CaracteristicaActual());
    Barra1->SalidaCampoClave(1, Controles["Caracteristica"]);
    return TFormularioTienda::Activar();
}

void TF166A::LeerDatosTienda() {
    if (!PrestaShop) return;
    AbrirMensaje(QStringLiteral("Leyendo datos de la tienda online"), false);
    // Two different numbers for one feature: car is the local code, which selects and keys the
    // records of file 132, and idCar is the shop's id, used in requests. Taking each once keeps
    // the whole synchronisation on the same feature.
    const int car = CaracteristicaActual();
    const int idCar = IdCaracteristicaTienda();
    TablaSincronizada t;
    t.Fichero = 132;
    t.Claves = QStringLiteral("CAR,COD");
    t.CampoId = QStringLiteral("IDTIE");
    // Limits the first pass to this feature, for example "CAR=7"; without it the values of all
    // features would be checked against the shop.
    t.Condicion = QStringLiteral("CAR=") + QString::number(car);
    t.TextoActualizar = QStringLiteral("Actualizando valores de caracteristicas ");
    // A feature without shop id gets no value from the shop.
    t.Anadir = idCar != 0;
    // The last member matters only when adding. The first pass looks at the error and status
    // alone, so it doesn't mark a local value for belonging to another feature in the shop.
    t.Leer = [this, idCar](int id) {
        const shop::TProductoFeatureValuePrestashop r = PrestaShop->ProductFeaturesValues->Get(id);
        // The values of another feature are never added to this one.
        return TablaSincronizada::Lectura{r.Error, r.EstadoHttp, r.Descripcion, r.IdFeature == idCar};
    };
    // The next code is sought within the feature. With feature 7 and next code 12 the result is
    // "7ÿ12", from which SincronizarTabla keeps 7 as the fixed part and proposes 12 as the number.
    t.NuevaClave = [car] {
        QVariant codigo{0};
        SiguienteCodigo(132, QString::number(car), codigo);
        return QString::number(car) + QChar(0xFF) + QString::number(codigo.toInt());
    };
    const bool bien = SincronizarTabla(PrestaShop->ProductFeaturesValues->GetAll(idCar), t);
    CerrarMensaje();
    if (!bien) MostrarAviso(kErrorCarga, QString());
}

void TF166A::Barra1AntesdeGrabar(bool& NoGrabar) {
    if (!PrestaShop || !TiendaActivaFormularios()) return;
    if (!GrabarEnTienda(*PrestaShop->ProductFeaturesValues, *Controles["IdPrestashop"],
                        [this](shop::TProductoFeatureValuePrestashop& c) {
                            c.Descripcion = Controles["Nombre"]->Text();
                            // Ties the value to its feature by the shop's id; the local code in
                            // Caracteristica would mean nothing to the shop.
                            c.IdFeature = IdCaracteristicaTienda();
                        }))
        NoGrabar = true;
}

// The shop is asked first, and its refusal keeps the local value by setting NoBorrar.
void TF166A::Barra1AntesdeBorrar(bool& NoBorrar) {
    if (!PrestaShop || !TiendaActivaFormularios()) return;
    if (!BorrarEnTienda(*PrestaShop->ProductFeaturesValues, *Controles["IdPrestashop"])) NoBorrar = true;
}

// Function 4 opens the listing window; any other returns nullptr without doing anything.
TF166B* TF166A::Barra1Funcion(int Funcion, bool Modal) {
    if (Funcion != 4) return nullptr;
    auto* f = new TF166B(this);
    AbrirVentanaPropia(f, Modal);
    return f;
}

// ---- TF166B, the listing ---------------------------------------------------------

const std::vector<CampoFormulario>& TF166B::Campos() {
    // The empty field names leave these controls untied to any stored record: they only hold the
    // choices for one listing. Both range fields look up their feature in file 131.
    static const std::vector<CampoFormulario> t = {
        CampoFormulario{"TipoListado", "", 0, -1, TeOpciones, Entero, 0, "Tipo Listado"}.EnPunto(10, 50, 110, 80),
        CampoFormulario{"CaracteristicaInicial", "", 0, -2, TeEdit, Entero, 3, "Caracteristica", 0, false,
                        {131, "NOM", "COD(50),NOM(250)"}}
            .EnPunto(8, 20, 0, 90),
        CampoFormulario{"CaracteristicaFinal", "", 0, -2, TeEdit, Entero, 3, "Caracteristica", 0, false,
                        {131, "NOM", "COD(50),NOM(250)"}}
            .EnPunto(8, 46, 0, 90),
    };
    return t;
}

TF166B::TF166B(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Listado de Caracteristicas"));
    resize(460, 200);
    // Fills Barra1 as well as returning the controls, so OnFuncion can be set only after it.
    Controles = CrearVentanaListadoRango(this, Barra1, 131, Campos());
    Controles.Exigir({"TipoListado", "CaracteristicaInicial", "CaracteristicaFinal"});
    Controles["TipoListado"]->SetItems({QStringLiteral("Nomal"), QStringLiteral("Detallado")});
    Controles["TipoListado"]->EntradaenCombo();
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    // Two reports are prepared once and chosen between at listing time: Informe1 lists the
    // features of file 131, and Informe2 the values of file 132 under their feature.
    Informe1 = std::make_unique<TInforme>();
    Informe1->Fichero = 131;
    Informe1->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"), "{1}1{4}NOM{5}Nombre{7}100{9}1"};
    Informe2 = std::make_unique<TInforme>();
    Informe2->Fichero = 132;
    Informe2->Cabecera = QStringList{"{1}1{3}1{4}CAR{5}Caracteristica{7}1{9}2{13}131{14}NOM{33}*",
                                     "{1}1{4}COD{5}Valor{7}100{9}2", "{1}1{4}NOM{5}Nombre{7}250{9}1"};
    for (TInforme* i : {Informe1.get(), Informe2.get()}) {
        i->Aplicacion = ObtenerAplicacion();
        i->Titulo = i->Nombre = QString::fromUtf8("Caracteristicas de Artículos");
    }
}

TF166B::~TF166B() = default;

// Runs each time the window is shown; FormActivate itself makes sure that its work is done once.
void TF166B::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    FormActivate();
}

void TF166B::FormActivate() {
    if (PrimerPaso) return;
    // Set at the first showing, so a later one doesn't put the user's choice of listing back to
    // the first option.
    PrimerPaso = true;
    Controles["TipoListado"]->SetVe(1);
}

void TF166B::Barra1Funcion(int Funcion) {
    // Function numbers outside 1 to 5 are ignored before any report is touched.
    if (Funcion < 1 || Funcion > 5) return;
    const bool detallado = Controles["TipoListado"]->Ve() == 2;
    // Only points at one of the two reports, which stay owned by Informe1 and Informe2.
    InformeTratar = detallado ? Informe2.get() : Informe1.get();
    TInforme& inf = *InformeTratar;
    // The feature code is called COD in file 131 and CAR in file 132. A range from 3 to 7 thus
    // limits COD in the plain listing and CAR in the detailed one, and covers the same features in
    // both.
    const QString campo = detallado ? QStringLiteral("CAR") : QStringLiteral("COD");
    try {
        inf.Inicializar();
        AcotarListadoRango(inf, campo, Controles["CaracteristicaInicial"]->Ve(), Controles["CaracteristicaFinal"]->Ve(),
                           131, "De: ", "A: ");
        // The detailed listing is ordered by CAR first so that the values of one feature come out
        // together.
        inf.Listar(Funcion, detallado ? QStringLiteral("CAR,COD") : QStringLiteral("COD"));
    } catch (const db::ErrorBD& e) {
        // A database error ends this listing with a message and goes no further, so the window
        // stays open for another try.
        MostrarAviso(e.Mensaje(), QString());
    }
}

}  // namespace vkt
