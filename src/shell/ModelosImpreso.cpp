/*
 * Form for keeping the print models: a record bar, a grid of records, a header and a notebook
 * whose tabs and options depend on the model being edited. Campos describes the fields, and the
 * constructor builds the controls from it, adds the picture groups and connects the bar's events.
 * ModeloImpresionChange first sets what the kind of model allows; for a customised model with a
 * form number, LeerCodigoModeloRave then fills the three Si flags, from which
 * MostrarOpcionesModelo opens further pages. That order matters, because the first step hides what
 * the second may show again. Hidden tabs keep their place, so page numbers hold throughout.
 */
#include "shell/ModelosImpreso.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "controls/Imagen.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ModelosImpresion.h"

namespace vkt {

namespace {

const BotonesBarra kBotonesModelos{1, 2, 4, 3,
                                    {{1, "Diskette", "Grabar registro"},
                                     {2, "Borrado", "Borrar registro"},
                                     {3, "Nuevo", "Insertar nuevo registro"}}};

// The models whose documents can be sent by mail from the program.
bool ModeloConEnvio(int n) { return n == 5 || n == 7 || n == 8 || (n >= 14 && n <= 17) || n == 19 || n >= 100; }
// Decides where the option "No Imprimir Membrete" is offered on a customised model: for number 19
// and from 100 up, so 18 or 99 does not get it.
bool ModeloConMembrete(int n) { return n == 19 || n >= 100; }

// Makes a picture box tied to the record field named by campo. The 1 in Barra is the number the
// constructor gives to Barra1, the same that the rows of Campos carry. The box belongs to padre,
// but the caller still has to put it in a layout.
TImagen* NuevaImagen(QWidget* padre, const char* nombre, const char* campo) {
    auto* i = new TImagen(padre);
    i->setObjectName(nombre);
    i->Field = campo;
    i->Barra = 1;
    i->setMinimumSize(135, 60);
    return i;
}

}  // namespace

// The table is built once, at the first call, and the reference returned stays valid until the
// program ends. The first text of each row is the name under which the constructor and the
// handlers look the control up in Controles, so renaming a row means changing those lookups too.
const std::vector<CampoFormulario>& TF158::Campos() {
    // The country heads the second column of the general data, beside the other twelve.
    static const std::vector<CampoFormulario> t = [] {
    // The fourth value of a row is its page: 0, 1 and 3 are tabs of the notebook, in the order the
    // constructor adds them, and -1 marks the four rows that belong to no tab. Page 2 has no rows,
    // as it holds only the background pictures.
    std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, -1, TeEdit, Entero, 3, "Código", 1, true},
        {"Descripcion", "DES", 1, -1, TeEdit, Texto, 40, "Descripción", 0, true},
        {"ModeloImpresion", "MODIMP", 1, -1, TeOpciones, Entero, 0, "Modelo Impresión"},
        {"NumeroImpreso", "NIMP", 1, -1, TeEdit, Entero, 3, "Nº Impreso"},
        {"NIF", "NIF", 1, 0, TeEdit, Texto, 14, "N.I.F."},
        {"Nombre", "NOM", 1, 0, TeEdit, Texto, 50, "Nombre"},
        {"Direccion", "DIR", 1, 0, TeEdit, Texto, 40, "Dirección"},
        {"Postal", "POS", 1, 0, TeEdit, Entero, 5, "C.Postal"},
        {"Poblacion", "POB", 1, 0, TeEdit, Texto, 40, "Población"},
        {"Provincia", "PRO", 1, 0, TeEdit, Texto, 30, "Provincia"},
        {"Telefono", "TEL", 1, 0, TeEdit, Texto, 40, "Teléfonos"},
        {"Fax", "FAX", 1, 0, TeEdit, Texto, 30, "Fax"},
        {"RegistroMercantil", "REG", 1, 0, TeEdit, Texto, 130, "Registro Mercantil"},
        {"NombreComercial", "NCOM", 1, 0, TeEdit, Texto, 50, "Nombre Comercial"},
        {"mail", "MAIL", 1, 0, TeEdit, Texto, 80, "Mail"},
        {"Web", "WEB", 1, 0, TeEdit, Texto, 80, "Página Web"},
        CampoFormulario{"Pais", "PAIS", 1, 0, TeEdit, Texto, 30, "País"}.En(0, 338, 0, 130),
        {"AlbaranValorado", "ALBVAL", 1, 1, TeCheck, Texto, 1, "Albarán Valorado"},
        {"PedidoValorado", "PEDVAL", 1, 1, TeCheck, Texto, 1, "Pedido Valorado"},
        {"NoCabecera", "NOCAB", 1, 1, TeCheck, Texto, 1, "No Imprimir Membrete"},
        {"EnvioOutlook", "SIOUT", 1, 1, TeCheck, Texto, 1, "Envíos a través de OutLook"},
        {"AutoEnviar", "AUTENV", 1, 1, TeCheck, Texto, 1, "AutoEnviar mensaje"},
        {"ImprimirRepresentante", "IREPRE", 1, 1, TeCheck, Texto, 1, "Imprimir Representante"},
        {"ImprimirLotesenFactura", "ILOTF", 1, 1, TeCheck, Texto, 1, "Imprimir Nº Lotes en Factura"},
        {"NoImpCantidadLotes", "NCANL", 1, 1, TeCheck, Texto, 1, "No Imprimir Cantidad de Lotes"},
        {"CopiasAlbaran", "COPALB", 1, 1, TeEdit, Entero, 2, "Nº Copias de Albaranes"},
        {"CopiasFacturas", "COPFAC", 1, 1, TeEdit, Entero, 2, "Nº Copias de Facturas"},
        {"CopiasPresupuestos", "COPPRE", 1, 1, TeEdit, Entero, 2, "Nº Copias Presupuestos"},
        {"CopiasPedidos", "COPPED", 1, 1, TeEdit, Entero, 2, "Nº Copias de Pedidos"},
        {"NombreFirma", "NOMFIR", 1, 3, TeEdit, Texto, 40, "Firma Presupuesto"},
        CampoFormulario{"DesCartaPresupuesto", "DESPRE", 1, 3, TeMemo, Texto, 0, "Descripción"}
            .En(2, 8, 500)
            .Con(McTituloArriba)
            .ConAlto(8),
    };
    // The printing options' captions whole ("No Imprimir Cantidad de Lotes").
    for (CampoFormulario& c : t)
        if (c.Pagina == 1) c.AnchoTitulo = 180;
    return t;
    }();
    return t;
}

namespace {
// The picture groups of the pages: the logo and the signature beside the
// pages' fields, the preprinted backgrounds across their page.
constexpr QRect kLugarLogo(560, 10, 300, 160), kLugarFondos(10, 10, 900, 200), kLugarFirma(560, 10, 300, 160);
}  // namespace

TF158::TF158(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Modelos de Impresos"));
    resize(953, 625);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    auto* cabecera = new QWidget(this);
    cabecera->setFixedHeight(70);
    auto* tabla = new TTabla(this);
    Cuaderno = new QTabWidget(this);
    // The order of these titles fixes the tab numbers on which the page column of Campos and the
    // Hoja constants rely; a new tab put in the middle would shift the fields and pictures of
    // those after it.
    for (const char* t : {"Datos Generales", "Impresión", "Otras configuraciones", "Presupuestos"})
        Cuaderno->addTab(new QWidget, QString::fromUtf8(t));
    Cuaderno->setMinimumHeight(330);
    capa->addWidget(Barra1);
    capa->addWidget(cabecera);
    capa->addWidget(tabla, 1);
    capa->addWidget(Cuaderno);

    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 124;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotonesModelos);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;
    for (auto [campo, titulo] : {std::pair{"COD", "Código"}, {"DES", "Descripción"}, {"MODIMP", "Modelo impreso"},
                                 {"NIMP", "Nº Impreso"}})
        tabla->AnadirColumna(campo, QString::fromUtf8(titulo), 140);
    Barra1->SetGrid(tabla);
    Barra1->SetCuaderno(Cuaderno);
    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Descripcion"];
    Controles["ModeloImpresion"]->SetItems({QStringLiteral("Modelo Estandar"), QStringLiteral("Modelo Personalizado")});
    Controles["ModeloImpresion"]->SetComboWidth(180);

    // The picture groups of the pages.
    QWidget* impresion = Cuaderno->widget(HojaImpresion);
    GrupoLogo = new QGroupBox(QStringLiteral("Logotipo (270 x 120 pixeles)"), impresion);
    GrupoLogo->setObjectName("GrupoLogo");
    // The group is placed by fixed coordinates, not by a layout, so it does not move or grow with
    // the page. Its right edge falls at 560 + 300 = 860, within the form's initial width of 953.
    GrupoLogo->setGeometry(kLugarLogo);
    (new QVBoxLayout(GrupoLogo))->addWidget(ImagenLogo = NuevaImagen(GrupoLogo, "ImagenLogo", "MLOGO"));
    QWidget* fondos = Cuaderno->widget(HojaFondos);
    GrupoFondosPreimpresos = new QGroupBox(QStringLiteral("Fondos para formato Preimpreso"), fondos);
    GrupoFondosPreimpresos->setObjectName("GrupoFondosPreimpresos");
    GrupoFondosPreimpresos->setGeometry(kLugarFondos);
    auto* filaFondos = new QHBoxLayout(GrupoFondosPreimpresos);
    const std::pair<const char*, const char*> kFondos[] = {{"Presupuesto", "MFONPRE"}, {"Pedido", "MFONPED"},
                                                           {"Albarán", "MFONALB"},     {"Factura", "MFONFAC"},
                                                           {"Pedido de Compra", "MFONPEDC"}};
    for (auto [titulo, campo] : kFondos) {
        auto* columna = new QVBoxLayout;
        columna->addWidget(new QLabel(QString::fromUtf8(titulo)));
        // The field name serves also as the object name, and Fondos keeps the order of kFondos.
        Fondos.push_back(NuevaImagen(GrupoFondosPreimpresos, campo, campo));
        columna->addWidget(Fondos.back());
        filaFondos->addLayout(columna);
    }
    QWidget* carta = Cuaderno->widget(HojaCarta);
    auto* grupoFirma = new QGroupBox(QString::fromUtf8("Gráfico firma"), carta);
    grupoFirma->setGeometry(kLugarFirma);
    (new QVBoxLayout(grupoFirma))
        ->addWidget(ImagenFirmaPrespuesto = NuevaImagen(grupoFirma, "ImagenFirmaPrespuesto", "MFIRPRE"));
    Controles["NoCabecera"]->hide();
    // A widget hidden explicitly stays hidden when its page is shown, so making the tab visible is
    // not enough: the group needs its own setVisible, done in MostrarOpcionesModelo and
    // Barra1DespuesdeLeer.
    GrupoFondosPreimpresos->hide();

    // The handlers are connected once the controls and picture groups exist, since they use them
    // without checking.
    Barra1->OnNuevo = [this](QObject*) { ModeloImpresionChange(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 3) ModeloImpresionChange();
    };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& NoGrabar) { Barra1AntesdeGrabar(NoGrabar); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnCuaderno = [this](QObject*, unsigned char Pagina) {
        // The bar may ask for a page whose tab is hidden for the current model; PrepararPestanas
        // then goes back to the general data.
        Cuaderno->setCurrentIndex(Pagina);
        PrepararPestanas();
    };
    Controles["Codigo"]->OnSalidaconCambio = [this](QObject*) { ModeloImpresionChange(); };
    Controles["ModeloImpresion"]->OnChange = [this](QObject*) { ModeloImpresionChange(); };
    Controles["NumeroImpreso"]->OnSalidaconCambio = [this](QObject*) { NumeroImpresoSalidaconCambio(); };
    Cuaderno->setCurrentIndex(HojaDatos);
    // Run by hand once, so that the tabs and options agree with the model's value before any
    // record is read.
    ModeloImpresionChange();
}

void TF158::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimeraPasada) return;
    PrimeraPasada = false;
    PrepararPestanas();
}

bool TF158::PaginaVisible(int Pagina) const { return Cuaderno->isTabVisible(Pagina); }

// Hiding a tab does not remove it, so the indexes of the others do not change. Callers follow it
// with PrepararPestanas, in case the hidden page was the current one.
void TF158::MostrarPagina(int Pagina, bool Visible) { Cuaderno->setTabVisible(Pagina, Visible); }

void TF158::PrepararPestanas() {
    // The page on screen must be one whose tab is shown.
    if (!Cuaderno->isTabVisible(Cuaderno->currentIndex())) Cuaderno->setCurrentIndex(HojaDatos);
}

// Sets the form for the kind of model: 1 standard, 2 customised, and any other value as no model
// chosen. Both extra pages are closed in all three cases; only MostrarOpcionesModelo opens them,
// once the form number has been looked up.
void TF158::ModeloImpresionChange() {
    TEntrada* numero = Controles["NumeroImpreso"];
    switch (Controles["ModeloImpresion"]->Ve()) {
    case 1:
        GrupoLogo->show();
        // Only a customised model keeps a form number. If 19 was typed and the model is then
        // changed to standard, the number returns to 0 and Barra1DespuesdeLeer looks nothing up.
        numero->SetVe(0);
        numero->hide();
        Controles["NoCabecera"]->show();
        MostrarPagina(HojaFondos, false);
        MostrarPagina(HojaCarta, false);
        break;
    case 2:
        Controles["NoCabecera"]->hide();
        Controles["ImprimirRepresentante"]->hide();
        GrupoLogo->show();
        MostrarPagina(HojaFondos, false);
        MostrarPagina(HojaCarta, false);
        numero->show();
        if (ModeloConMembrete(numero->Ve())) Controles["NoCabecera"]->show();
        // The focus is moved only on a visible form, as this also runs from the constructor and on
        // reading records.
        if (isVisible()) numero->Foco();
        break;
    default:
        GrupoLogo->hide();
        MostrarPagina(HojaFondos, false);
        MostrarPagina(HojaCarta, false);
        numero->SetVe(0);
        numero->hide();
        Controles["NoCabecera"]->hide();
        break;
    }
    PrepararPestanas();
}

// Applies the options of form n, with the Si flags already filled by LeerCodigoModeloRave. It can
// show NoCabecera but never hides it, so callers hide it beforehand. Number 18 closes both extra
// pages and offers neither logo nor mail options.
void TF158::MostrarOpcionesModelo(int n) {
    if (n == 18) {
        MostrarPagina(HojaFondos, false);
        MostrarPagina(HojaCarta, false);
        GrupoLogo->hide();
        Controles["EnvioOutlook"]->hide();
        Controles["AutoEnviar"]->hide();
        return;
    }
    MostrarPagina(HojaFondos, SiPreimpreso);
    MostrarPagina(HojaCarta, SiPresupuestoCarta);
    GrupoLogo->show();
    if (ModeloConMembrete(n)) Controles["NoCabecera"]->show();
    Controles["EnvioOutlook"]->setVisible(ModeloConEnvio(n));
    Controles["AutoEnviar"]->setVisible(ModeloConEnvio(n));
    GrupoFondosPreimpresos->setVisible(SiPreimpreso);
}

void TF158::Barra1DespuesdeLeer() {
    ModeloImpresionChange();
    // Read after ModeloImpresionChange, which sets the number to 0 unless the model is customised;
    // a zero skips the lookup.
    const int n = Controles["NumeroImpreso"]->Ve();
    if (n != 0 && LeerCodigoModeloRave(n, SiPreimpreso, SiPresupuestoFoto, SiPresupuestoCarta))
        MostrarOpcionesModelo(n);
    else
        GrupoFondosPreimpresos->setVisible(SiPreimpreso);
    PrepararPestanas();
}

void TF158::NumeroImpresoSalidaconCambio() {
    TEntrada* numero = Controles["NumeroImpreso"];
    const int n = numero->Ve();
    // Accepts 2 and everything from 6 up; 0, 1, 3, 4, 5 and negative numbers are refused and
    // cleared.
    if (n != 2 && n < 6) {
        ui::Avisos().Aviso(QString::fromUtf8("Número de impreso no válido"), QString());
        numero->SetVe(0);
        if (isVisible()) numero->Foco();
        PrepararPestanas();
        return;
    }
    if (LeerCodigoModeloRave(n, SiPreimpreso, SiPresupuestoFoto, SiPresupuestoCarta)) {
        Controles["NoCabecera"]->hide();
        MostrarOpcionesModelo(n);
    } else {
        ui::Avisos().Aviso(QString::fromUtf8("El impreso indicado no está instalado."),
                           QString::fromUtf8("Póngase en contacto con su proveedor"));
        numero->SetVe(0);
        // The nested call finds 0, stops in the check above and returns, so it goes only one level
        // deep. A number of 6 or more that is not installed thus gives two notices, one after the
        // other.
        NumeroImpresoSalidaconCambio();  // the cleared number is then reported as not valid
        if (isVisible()) numero->Foco();
    }
    PrepararPestanas();
}

// Stops the saving of a customised model without a form number, including one whose number was
// refused and cleared to 0. Standard models pass with 0, their normal value.
void TF158::Barra1AntesdeGrabar(bool& NoGrabar) {
    if (Controles["ModeloImpresion"]->Ve() == 2 && Controles["NumeroImpreso"]->Ve() == 0) {
        ui::Avisos().Aviso(QStringLiteral("Debe indicar el número de impreso"), QString());
        if (isVisible()) Controles["NumeroImpreso"]->Foco();
        NoGrabar = true;
    }
}

void TF158::Barra1OtrosProcesos() {
    // The model loaded for printing no longer holds what was saved: it is
    // read again at its next load.
    if (Controles["Codigo"]->Ve() == ParametrosImpresion().Codigo) ParametrosImpresion().Cargado = false;
}

// Registers the form under number 158; each call of the function makes a new form with propietario
// as its parent.
void RegistrarFormularioModelosImpreso() {
    RegistrarFormulario(158, [](QWidget* propietario) { return new TF158(propietario); });
}

}  // namespace vkt
