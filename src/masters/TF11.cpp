/*
 * Runs the suppliers form: it builds the bar, the pages and the entry fields from a table,
 * connects the rules of the fields, and prepares the printed list. The constructor does the
 * wiring, the first showing applies the filter and sets the history year, and from then on the bar
 * calls back when a record is read, created, saved or deleted. Those callbacks share the current
 * filter, the current page and the marks that say which history lists are out of date. Options
 * read from the parameters decide which pages and fields can be seen.
 */
#include "masters/TF11.h"

#include <tuple>

#include <QDate>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "recordbar/BotonesBarra.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "platform/db/DataSet.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"
#include "masters/TF10.h"

namespace vkt {

namespace {

const BotonesBarra kBotonesProveedores{1, 2, 4, 3,
                                       {{1, "Diskette", "Grabar registro"},
                                        {2, "Borrado", "Borrar registro"},
                                        {3, "Nuevo", "Insertar nuevo registro"},
                                        {4, "Listado", "Emisión de Informes"},
                                        {6, "Listado", "Imprimir Ficha"}}};

// Gathers what the form may show before it is built. The flags of Historicos follow the order of
// the history tabs, since Barra1DespuesdeLeer indexes them by tab number.
ModulosProveedores ModulosParametros() {
    ModulosProveedores m;
    const RParametrosActual& p = ParametrosActual();
    m.Historico = p.SiHistoricoPro;
    m.Historicos = {p.VPedidosPro, p.VAlbaranesPro, p.VFActurasPro, p.VRecibosPro};
    // The VAT type of the supplier is shown only when record 1 of the
    // company parameters says so; a company without them hides it.
    try {
        // The field is read from the record that LeerRegistro1 has just found, so the two calls go
        // together and in this order. Only "*" turns the VAT type on.
        if (LeerRegistro1(16, 1)) {
            QVariant v;
            LeerCampoFichero(16, QStringLiteral("IVAPRO"), v);
            m.IvaProveedor = v.toString() == "*";
        }
    } catch (const db::ErrorBD& e) {
        // The VAT type stays hidden; the user is told the parameters could not be read.
        MostrarAviso(e.Mensaje(), QString());
    }
    return m;
}

}  // namespace

// The fields of the form in one table, built on the first call and shared afterwards. The first
// text is the name used with Controles, the second the database field; captions and buttons have
// none. A name changed here must be changed in the handlers and in the list given to Exigir as
// well.
const std::vector<CampoFormulario>& TF11::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, -1, TeEdit, Entero, 8, "Codigo", 1, true, {11, "NOM", "COD,NOM,NOMCOM,NIF", false, true}},
        {"Nombre", "NOM", 1, -1, TeEdit, Texto, 40, "Nombre", 0, true},
        {"NIF", "NIF", 1, -1, TeEdit, NIF, 15, "N.I.F."},
        {"NombreComercial", "NOMCOM", 1, -1, TeEdit, Texto, 40, "Nombre Comercial"},
        {"Domicilio", "DIR", 1, 1, TeEdit, Texto, 40, "Domicilio"},
        {"Domicilio2", "DIR2", 1, 1, TeEdit, Texto, 40, ""},
        {"Postal", "POS", 1, 1, TeEdit, Entero, 5, " C. Postal"},
        {"Poblacion", "POB", 1, 1, TeEdit, Texto, 30, "Población"},
        {"Provincia", "PRO", 1, 1, TeEdit, Texto, 30, "Provincia"},
        {"Mail", "MAIL", 1, 1, TeEdit, email, 60, "Correo Electrónico"},
        {"Telefonos", "TEL", 1, 1, TeEdit, Texto, 40, "Teléfonos"},
        {"Fax", "FAX", 1, 1, TeEdit, Texto, 12, "Fax"},
        {"Contacto", "PER1", 1, 1, TeEdit, Texto, 40, "Personas de contacto"},
        {"NoActivo", "NOACT", 1, 1, TeCheck, Texto, 1, "No activo"},
        {"CuentaContable", "CTA", 1, 1, TeEdit, Texto, 10, "Cuenta Contable"},
        {"FormaPago", "PAG", 1, 1, TeEdit, Entero, 3, "Forma Pago", 0, false, {6}},
        {"TituloFijos", "", 1, 1, TeEtiqueta, Texto, 0, "Días vencimiento fijo"},
        {"Fijo1", "FIJ1", 1, 1, TeEdit, Entero, 2, "   1"},
        {"Fijo2", "FIJ2", 1, 1, TeEdit, Entero, 2, "   2"},
        {"Fijo3", "FIJ3", 1, 1, TeEdit, Entero, 2, "   3"},
        CampoFormulario{"CriterioCaja", "CRICAJ", 1, 1, TeCheck, Texto, 1, "Acogido al Criterio de Caja"}.ConTitulo(152),
        {"TipoIVA", "IVA", 1, 1, TeEdit, Entero, 3, "Tipo I.V.A.", 0, false, {4, "NOM", "COD,NOM,IVA1,REC1"}},
        {"ConceptoGasto", "CONGAS", 1, 1, TeEdit, Texto, 12, "Concepto de Gasto"},
        {"Observaciones", "OBS", 1, 2, TeMemo, Texto, 0, ""},
        // The extended fiscal address is kept with the record, never shown.
        {"DireccionExtendida", "EXTFIS", 1, 1, TeMemo, Texto, 0, ""},
        // Beside the mail field: its caption and its widest entry box.
        CampoFormulario{"EnlaceMail", "", 0, 1, TeBoton, Texto, 0, "Enviar Correo al Proveedor"}.JuntoA("Mail", 320, -1),
        CampoFormulario{"GraficoObservaciones", "", 0, -1, TeBoton, Texto, 0, "Existen Observaciones para el Proveedor"}
            .EnPunto(700, 8)
            .Con(McOculto),
    };
    return t;
}


// Ordinary use takes the options from the parameters; the other constructor accepts them
// ready-made and does all the building.
TF11::TF11(QWidget* padre) : TF11(ModulosParametros(), padre) {}

TF11::TF11(const ModulosProveedores& m, QWidget* padre) : TFormulario(padre), Modulos(m) {
    setWindowTitle(QStringLiteral("Proveedores"));
    setFixedSize(994, 595);
    static const char* const paginas[] = {"Relación", "Datos Generales", "Observaciones", "Historico"};
    const MarcoMaestro marco = CrearMarcoMaestro(this, 11, kBotonesProveedores, paginas);
    Barra1 = marco.Barra;
    Cuaderno = marco.Cuaderno;
    QWidget* cabecera = marco.Cabecera;
    Barra1->Ultimo = true;
    TTabla* g = marco.Lista;
    g->setMaximumHeight(460);
    // The names take the room the grid has.
    for (auto [campo, titulo, ancho] : {std::tuple{"COD", "Código", 80}, {"NOM", "Nombre", 300},
                                        {"NOMCOM", "Nombre Comercial", 300}, {"NIF", "N.I.F.", 120}})
        g->AnadirColumna(campo, QString::fromUtf8(titulo), ancho);
    Barra1->SetGrid(g);
    FiltroLista = CrearFiltroActivos(Cuaderno->widget(0), g, [this](int Tipo) { FiltrarActivos(Tipo); });

    // From here on everything reaches the fields by name through Controles, so the fields must be
    // created before the handlers and the key field are set.
    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    // The controls the handlers reach, checked while the form is built.
    Controles.Exigir({"Codigo", "Nombre", "NIF", "TipoIVA", "DireccionExtendida", "CuentaContable", "Postal", "Poblacion",
                      "Mail", "NombreComercial", "Domicilio", "Observaciones", "Provincia"});
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    Controles["NIF"]->SetMayusculas(true);
    // The field is hidden, not left out, so the code can go on using it by name whatever the
    // options are.
    Controles["TipoIVA"]->setVisible(Modulos.IvaProveedor);
    Cuaderno->setTabVisible(3, Modulos.Historico);
    Controles.Memoria("DireccionExtendida")->hide();
    GraficoObservaciones = Controles.Boton("GraficoObservaciones");
    GraficoObservaciones->setFlat(true);
    // The icon leads to the remarks page by the same path as the bar. The sender is null because
    // Barra1Cuaderno does not use it.
    connect(GraficoObservaciones, &QPushButton::clicked, this, [this] { Barra1Cuaderno(nullptr, 2); });
    ConstruirHistorico();

    Barra1->OnCuaderno = [this](QObject* s, unsigned char pagina) { Barra1Cuaderno(s, pagina); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    // Saving or deleting may change which suppliers belong in the list, so the filter in use is
    // applied again.
    Barra1->OnDespuesdeGrabar = [this](QObject*) { FiltrarActivos(filtro); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { FiltrarActivos(filtro); };
    // The report is owned by the form and its callbacks use the form, so both live equally long.
    // It is set up once here and reused for every listing.
    Informe2 = std::make_unique<TInforme>();
    Informe2->Aplicacion = ObtenerAplicacion();
    Informe2->Fichero = 11;
    Informe2->Titulo = Informe2->Nombre = QStringLiteral("Proveedores");
    Informe2->Horizontal = true;
    Informe2->TipoLetra = QStringLiteral("Arial");
    Informe2->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"),
                                     "{1}1{4}NOM{5}Nombre{7}70{9}1",
                                     "{1}1{4}NIF{5}N.I.F.{7}450{9}1",
                                     "{1}1{4}DIR{5}Direccion{7}550{9}1",
                                     QString::fromUtf8("{1}1{4}POB{5}Población{7}1150{9}1"),
                                     "{1}1{4}POS{5}C. Postal{7}1350{8}5{9}2",
                                     QString::fromUtf8("{1}1{4}TEL{5}Teléfonos{7}1450{9}1"),
                                     "{1}1{4}DIR2{5}Direccion 2{7}2000{9}1"};
    // The two callbacks work as a pair through DirTemp: the first composes the address of the
    // line, and the second puts it in the address column. The text must therefore be ready before
    // the cells of that line are written.
    Informe2->OnChequeoLinea = [this](bool& si) { ComponerLineaDireccion(si); };
    Informe2->OnListaLinea = [this](report::TCelda& c, QString& t) { SustituirLineaDireccion(c.Tag, t); };

    Barra1->OnFuncion = [this](QObject*, unsigned char funcion) {
        // The list output is tried first, and a function it has dealt with ends here. Of the
        // remaining ones only 6, the card, is handled.
        if (ListarSalidaBarra(*Informe2, funcion, Barra1->Grid(), QStringLiteral("COD"))) return;
        if (funcion != 6) return;
        // F6 saves, and the card is printed once the save has been
        // committed; a refused save prints nothing.
        const int codigo = Controles["Codigo"]->Ve();
        Listado = true;
        const bool grabado = Barra1->Grabacion();
        Listado = false;
        if (grabado) ImprimirFicha(NumeroFormulario, codigo);
    };
    // Without the accounting application the account is neither shown nor expanded.
    const TAplicacion* app = ObtenerAplicacion();
    // The application pointer is tested before its table is used, so without an application the
    // account is simply hidden.
    Controles["CuentaContable"]->setVisible(app && app->ExisteAplicacion[8]);
    Controles["CuentaContable"]->OnSalidaconCambio = [this](QObject*) {
        CompletarCuentaCampo(*Controles["CuentaContable"],
                             QString::fromUtf8("No existe contabilidad relacionada para obtener nº de digitos contables"));
    };
    Controles["NIF"]->OnSalidaconCambio = [this](QObject*) { NifSalidaconCambio(); };
    // A postcode shows its five digits, 08001 with its zero.
    Controles["Postal"]->Ceros = true;
    Controles["Postal"]->OnSalidaconCambio = [this](QObject*) { CodigoPostalSalidaconCambio(); };
    Controles["Poblacion"]->OnSalidaconCambio = [this](QObject*) { PoblacionSalidaconCambio(); };
    EnlaceMail = Controles.Boton("EnlaceMail");
    connect(EnlaceMail, &QPushButton::clicked, this, [this] { EnlaceMailClick(); });
    // The trade name follows the name only while it is blank, so a different one typed by the user
    // is kept.
    Controles["Nombre"]->OnSalidaconCambio = [this](QObject*) {
        if (Controles["NombreComercial"]->Text().trimmed().isEmpty())
            Controles["NombreComercial"]->SetText(Controles["Nombre"]->Text());
    };
}

TF11::~TF11() = default;

void TF11::ComponerLineaDireccion(bool& Imprimir) {
    // Joins both address fields with a space: "Calle Mayor 1" and "Piso 2" are printed as "Calle
    // Mayor 1 Piso 2". Imprimir is set for every line, so none is dropped from the list here.
    DirTemp = Informe2->CampoInforme(QStringLiteral("DIR")).toString().trimmed() + QLatin1Char(' ') +
              Informe2->CampoInforme(QStringLiteral("DIR2")).toString().trimmed();
    Imprimir = true;
}

void TF11::SustituirLineaDireccion(int Columna, QString& Texto) {
    // Column 4 is DIR, the fourth entry of the Cabecera list in the constructor. Adding or moving
    // a column before it means changing this number too.
    if (Columna == 4) Texto = DirTemp;
}

int TF11::PaginaSaltada(int Pagina, const ModulosProveedores& m) {
    // Without the history module, page 3 falls back to page 2, the remarks; every other page is
    // returned unchanged. It depends on nothing but its arguments.
    return Pagina == 3 && !m.Historico ? 2 : Pagina;
}

void TF11::Barra1Cuaderno(QObject*, int Pagina) {
    // Page numbers outside 0 to 3 are ignored and the current page stays.
    if (Pagina < 0 || Pagina > 3) return;
    PaginaAnt = PaginaSaltada(Pagina, Modulos);
    // The page is raised before the focus is given, so that the field is already visible.
    // PaginaAnt holds the page really shown: asking for 3 without history stores 2 and puts the
    // cursor in the remarks. The history page takes no focus.
    Cuaderno->setCurrentIndex(PaginaAnt);
    if (PaginaAnt == 0) Controles["Nombre"]->setFocus();
    else if (PaginaAnt == 1) Controles["Domicilio"]->setFocus();
    else if (PaginaAnt == 2) Controles.Memoria("Observaciones")->setFocus();
}

void TF11::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // Qt sends this event each time the window is shown again, so PrimerPaso keeps the start-up
    // work to the first time. Without it, reopening the window would reset the user's filter and
    // history year.
    if (PrimerPaso) return;
    PrimerPaso = true;
    FiltrarActivos(1);
    // The hidden bars of the history lists show their tables in their grids.
    Historial.Inicializar();
    AnoHistorico = QDate::currentDate().year();
    MostrarAnoHistorico();
}

void TF11::Barra1DespuesdeLeer() {
    // The icon is updated before the history test, because it is needed with or without that
    // module. Remarks made of blanks alone count as none.
    GraficoObservaciones->setVisible(!Controles.Memoria("Observaciones")->toPlainText().trimmed().isEmpty());
    if (!Modulos.Historico) return;
    // The lists belong to the previous supplier, so they are marked before the visible one is
    // requested. Their rows are not emptied, since a load will replace them. The remaining tabs
    // are not read here, which keeps moving from one supplier to the next quick.
    MarcarHistoricoNoCargado(false);
    const int tab = CuadernoHistorico->currentIndex();
    // currentIndex is -1 when there is no current tab, so the sign is checked before it is used as
    // an index.
    if (tab >= 0 && Modulos.Historicos[size_t(tab)]) CargarHistorico(tab);
}

void TF11::Barra1Nuevo() {
    // A new supplier has no documents, so the lists are emptied as well as marked, unlike after
    // reading a record.
    MarcarHistoricoNoCargado(true);
    GraficoObservaciones->hide();
}

void TF11::FiltrarActivos(int Tipo) {
    // An unknown type is ignored as a whole, so filtro always keeps a usable value for the calls
    // made after saving and deleting. The selector and the table are updated together so that they
    // agree.
    if (Tipo < 1 || Tipo > 3) return;
    filtro = Tipo;
    FiltroLista.Mostrar(Tipo);
    Barra1->AnadirFiltroTabla(FiltroActivos(Tipo));
}

void TF11::CodigoPostalSalidaconCambio() {
    // The fiscal address only: the town and the province of the postal code.
    const int postal = Controles["Postal"]->Ve();
    const auto [poblacion, provincia] = PoblacionProvincia(postal);
    // Both fields are replaced with the result of the lookup, whatever they held before.
    Controles["Poblacion"]->SetText(poblacion);
    Controles["Provincia"]->SetText(provincia);
}

void TF11::PoblacionSalidaconCambio() {
    try {
        // Stores the town typed for this postal code. Only a database error is caught, and it
        // becomes a notice, so editing continues.
        GrabarMunicipio(Controles["Postal"]->Ve(), 0, Controles["Poblacion"]->Text().trimmed());
    } catch (const db::ErrorBD& e) {
        // Remembering the town is a convenience: the supplier keeps it anyway.
        MostrarAviso(QStringLiteral("No se ha podido guardar la población"), e.Mensaje());
    }
}

// The function that opens addresses belongs to the customers form and is shared, so replacing it
// there changes both forms.
void TF11::EnlaceMailClick() { EnviarCorreoA(*Controles["Mail"], TF10::AbrirDireccion); }

void TF11::NifSalidaconCambio() {
    const QString nif = Controles["NIF"]->Text().trimmed();
    if (nif.isEmpty()) return;
    // The supplier's own code is given so that its own record does not count as a duplicate.
    // Declining the question leaves the number in place.
    const std::optional<int> otro = OtroConMismoNIF(11, nif, Controles["Codigo"]->Ve());
    if (!otro) return;
    if (!Confirmar(QStringLiteral("Hay un proveedor con el mismo N.I.F."),
                   QString::fromUtf8("¿Desea acceder al proveedor?"), true))
        return;
    // Sets the code and then reports the key field as left, the same path as a code typed by hand.
    // Setting the value alone would change the number on screen without going through the reading
    // of that supplier.
    Controles["Codigo"]->SetVe(*otro);
    Barra1->SalidaCampoClave(1, Controles["Codigo"]);
}

}  // namespace vkt
