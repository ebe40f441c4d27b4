/*
 * Builds the windows that edit article families and their subfamilies, and the window that lists
 * either of them. Disponer lays out the two editing forms, and their field tables supply the
 * controls that the handlers look up by name. From a family, Image1Click checks for the stored
 * record and opens the subfamily form with that family's code. Function 4 of either editing bar
 * opens the listing window, where Barra1Funcion picks one of two prepared reports, bounds it by
 * family and runs it. The subfamily and listing windows finish their set-up when first shown.
 */
#include "masters/TF12.h"

#include <QPushButton>
#include <QTabWidget>

#include "controls/Tabla.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "masters/VentanasMaestro.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// The bar, grid and bottom panel of the two forms.
QTabWidget* Disponer(TFormulario* f, TBarra*& barra, int fichero, const QList<std::pair<const char*, const char*>>& cols) {
    const DisposicionMaestro d = DisponerMaestro(f, fichero, kBotonesMaestroListado, 180);
    barra = d.Barra;
    for (auto [campo, titulo] : cols) d.Tabla->AnadirColumna(campo, QString::fromUtf8(titulo), 120);
    barra->SetGrid(d.Tabla);
    return d.Panel;
}

}  // namespace

// The first text of a row is the name used in Controles[...], so renaming one means changing the
// constructor and handlers too. The second is the data column, left empty for the Subfamilias
// button because it stores nothing.
const std::vector<CampoFormulario>& TF12::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
        {"Nombre", "NOM", 1, 0, TeEdit, Texto, 30, "Nombre", 0, true},
        {"Subcuenta", "CTA", 1, 0, TeEdit, Texto, 10, "Subcuenta de Ingresos"},
        {"Grupo", "GRU", 1, 0, TeEdit, Texto, 3, "Grupo"},
        {"Subgrupo", "SUB", 1, 0, TeEdit, Entero, 4, "Subgrupo"},
        {"TablaReparto", "TABREP", 1, 0, TeEdit, Texto, 5, "Tabla de Reparto"},
        CampoFormulario{"Subfamilias", "", 0, 0, TeBoton, Texto, 0, "Subfamilias"}.EnPunto(360, 8),
    };
    return t;
}

// Two key fields identify a subfamily: FAM first, then SUB. The constructor registers them with
// the bar under the same numbers, 1 and 2.
const std::vector<CampoFormulario>& TF12A::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Familia", "FAM", 1, 0, TeEdit, Entero, 3, "Familia", 1, false, {12}},
        {"Codigo", "SUB", 1, 0, TeEdit, Entero, 3, "Código", 2, true},
        {"Nombre", "NOM", 1, 0, TeEdit, Texto, 30, "Nombre", 0, true},
    };
    return t;
}

// Takes the analytic setting from the current parameters and leaves all the building to the other
// constructor.
TF12::TF12(QWidget* padre) : TF12(ParametrosActual().SiAnalitica, padre) {}

TF12::TF12(bool Analitica, QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Familias"));
    const TAplicacion* app = ObtenerAplicacion();
    // A null application counts as having no accounting.
    const bool contabilidad = app && app->ExisteAplicacion[8];
    // Without the accounting application the grid has no sub-account
    // column and the window is narrower.
    resize(contabilidad ? 600 : 450, 480);
    QList<std::pair<const char*, const char*>> columnas{{"COD", "Código"}, {"NOM", "Nombre"}};
    if (contabilidad) columnas.append(std::pair<const char*, const char*>{"CTA", "SubCuenta de Ingresos"});
    QTabWidget* panel = Disponer(this, Barra1, 12, columnas);
    Controles = CrearCampos(nullptr, panel, Campos());
    // The controls the handlers reach, checked while the form is built.
    Controles.Exigir({"Codigo", "Subcuenta", "Grupo", "Subgrupo", "TablaReparto"});
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    for (const char* n : {"Grupo", "TablaReparto"}) Controles[n]->SetMayusculas(true);
    Controles["Subcuenta"]->setVisible(contabilidad);
    // The analytic fields need both conditions. With accounting but no analytic setting, Subcuenta
    // shows and these three stay hidden.
    for (const char* n : {"Grupo", "Subgrupo", "TablaReparto"}) Controles[n]->setVisible(contabilidad && Analitica);
    Image1 = Controles.Boton("Subfamilias");
    connect(Image1, &QPushButton::clicked, this, [this] { Image1Click(); });
    Controles["Grupo"]->OnSalidaconCambio = [this](QObject*) { GrupoSalidaconCambio(); };
    Controles["TablaReparto"]->OnSalidaconCambio = [this](QObject*) { TablaRepartoSalidaconCambio(); };
    Controles["Subcuenta"]->OnSalidaconCambio = [this](QObject*) {
        CompletarCuentaCampo(*Controles["Subcuenta"],
                             QString::fromUtf8("No se ha indicado en contabilidad el nº de digitos contables"));
    };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 4) AbrirListadoFamilias(this);
    };
}

// The flag says which side was edited: true for the group here, false for the distribution table
// below. Both handlers share one rule, so the two fields cannot both stay filled.
void TF12::GrupoSalidaconCambio() { ExclusionAnalitica(Controles, true); }

void TF12::TablaRepartoSalidaconCambio() { ExclusionAnalitica(Controles, false); }

TF12A* TF12::Image1Click(bool Modal) {
    const int familia = Controles["Codigo"]->Ve();
    // The order of the tests matters: the record is read only for a non-zero code outside
    // insertion. A code typed for a new family therefore stops here before any read, since its
    // subfamilies would have no stored family to belong to.
    if (familia == 0 || Barra1->Insertar || !LeerRegistro1(12, familia)) {
        ui::Avisos().Aviso(QStringLiteral("Debe indicar el código de la familia"), QString());
        Controles["Codigo"]->Foco();
        return nullptr;
    }
    // This window is passed as the parent, which TF12A::FormActivate later uses to place the new
    // one.
    auto* f = new TF12A(familia, this);
    AbrirVentanaPropia(f, Modal);
    return f;
}

TF12A::TF12A(int Familia, QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Subfamilias"));
    resize(520, 420);
    QTabWidget* panel = Disponer(this, Barra1, 13, {{"SUB", "Código"}, {"NOM", "Nombre"}});
    Controles = CrearCampos(nullptr, panel, Campos());
    Barra1->SetCampoClave(1, Controles["Familia"]);
    Barra1->SetCampoClave(2, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    // Kept apart from the control so that FormActivate can write the family again when the window
    // is first shown.
    familia = Familia;
    Controles["Familia"]->SetVe(Familia);
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 4) AbrirListadoFamilias(this);
    };
}

void TF12A::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    FormActivate();
}

void TF12A::FormActivate() {
    // PrimerPaso starts false and is set on the first pass, so showing the window again neither
    // moves it nor resets the family.
    if (PrimerPaso) return;
    PrimerPaso = true;
    // The window goes to the parent's top left corner in screen coordinates, 20 pixels higher. A
    // parent whose origin maps to (300, 200) gives (300, 180).
    if (auto* p = parentWidget()) move(p->mapToGlobal(QPoint(0, 0)) - QPoint(0, 20));
    Controles["Familia"]->SetVe(familia);
    // Writing the value comes first, because this call treats the key field as just left and works
    // with the family it holds.
    Barra1->SalidaCampoClave(1, Controles["Familia"]);
}

// ---- the listing window ----------------------------------------------------------

namespace {

// The listing window's fields: the kind of list, and the range of families
// in the group "Acotación" (page -2).
const std::vector<CampoFormulario> kCamposListado = {
    CampoFormulario{"TipoListado", "", 0, -1, TeOpciones, Entero, 0, "Tipo Listado"}.EnPunto(10, 50, 110, 80),
    CampoFormulario{"FamiliaInicial", "", 0, -2, TeEdit, Entero, 3, "Familia"}.EnPunto(8, 20, 0, 50),
    CampoFormulario{"FamiliaFinal", "", 0, -2, TeEdit, Entero, 3, "Familia"}.EnPunto(8, 46, 0, 50),
};

}  // namespace

TF12B* AbrirListadoFamilias(QWidget* Propietario, bool Modal) {
    auto* f = new TF12B(Propietario);
    AbrirVentanaPropia(f, Modal);
    return f;
}

// Asks for the application twice so that a null one gives false instead of being dereferenced.
TF12B::TF12B(QWidget* padre) : TF12B(ObtenerAplicacion() && ObtenerAplicacion()->ExisteAplicacion[8], padre) {}

TF12B::TF12B(bool Contabilidad, QWidget* padre) : TFormulario(padre), contabilidad(Contabilidad) {
    setWindowTitle(QStringLiteral("Listado de Familias / Subfamilias"));
    resize(420, 200);
    const CamposCreados controles = CrearVentanaListadoRango(this, Barra1, 12, kCamposListado);
    TipoListado = controles["TipoListado"];
    TipoListado->SetItems({QStringLiteral("Familias"), QStringLiteral("Subfamilias")});
    TipoListado->EntradaenCombo();  // the list shows its two choices
    FamiliaInicial = controles["FamiliaInicial"];
    FamiliaFinal = controles["FamiliaFinal"];
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    // Both reports are prepared once and live as long as the window; Barra1Funcion reuses them for
    // each run.
    Informe1 = std::make_unique<TInforme>();
    Informe1->Fichero = 12;
    Informe1->Titulo = Informe1->Nombre = QString::fromUtf8("Familias de Artículos");
    // The sub-account's name comes from the accounting application's chart.
    Informe1->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"), "{1}1{4}NOM{5}Nombre{7}100{9}1",
                                     contabilidad ? "{1}1{4}CTA{5}Subcuenta Ingresos{7}500{9}1{13}8005{14}NOM"
                                                  : "{1}1{4}CTA{5}Subcuenta Ingresos{7}500{9}1"};
    Informe2 = std::make_unique<TInforme>();
    Informe2->Fichero = 13;
    Informe2->Titulo = Informe2->Nombre = QString::fromUtf8("Subfamilias de Artículos");
    Informe2->Cabecera = QStringList{"{1}1{3}1{4}FAM{5}Familia{7}1{9}2{13}12{14}NOM{33}*",
                                     "{1}1{4}SUB{5}Subfamilia{7}100{9}2", "{1}1{4}NOM{5}Nombre{7}250{9}1"};
    for (TInforme* i : {Informe1.get(), Informe2.get()}) i->Aplicacion = ObtenerAplicacion();
}

// Defined here, where Informe.h is included, because the header only declares TInforme and
// unique_ptr needs the complete type to delete it.
TF12B::~TF12B() = default;

void TF12B::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    FormActivate();
}

void TF12B::FormActivate() {
    if (PrimerPaso) return;
    PrimerPaso = true;
    // Starts on the first choice, Familias; Barra1Funcion compares with 2 for Subfamilias.
    TipoListado->SetVe(1);
}

void TF12B::Barra1Funcion(int Tipo) {
    if (Tipo < 1 || Tipo > 5) return;
    // Any value other than 2 gives the families list, so an empty choice still selects a report.
    const bool subfamilias = TipoListado->Ve() == 2;
    TInforme& inf = subfamilias ? *Informe2 : *Informe1;
    const QString orden = subfamilias ? QStringLiteral("FAM,SUB") : QStringLiteral("COD");
    // The range is always one of families, whichever list is chosen: the code is COD in file 12
    // but FAM in file 13. For Subfamilias with 3 to 5, the bounds apply to FAM and the rows come
    // out by FAM, then SUB.
    const QString campo = subfamilias ? QStringLiteral("FAM") : QStringLiteral("COD");
    try {
        // The report object is reused between runs, so it is initialised before this run's range
        // and marks are applied.
        inf.Inicializar();
        // The range bounds are whole numbers typed in integer fields.
        AcotarListadoRango(inf, campo, FamiliaInicial->Ve(), FamiliaFinal->Ve(), 12, "De Familia: ", "A Familia: ");
        if (!subfamilias && !contabilidad) inf.PonerMarca(2, 7, QStringLiteral("2000"));
        if (Tipo == 5) {
            inf.VentanaCorreo = true;
            inf.Asunto = inf.Titulo;
            // Recipient and message are emptied on each e-mail run, so nothing left from an
            // earlier one is carried over; the subject is the report's title.
            inf.EMail.clear();
            inf.Mensaje.clear();
        }
        inf.Listar(Tipo, orden);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

}  // namespace vkt
