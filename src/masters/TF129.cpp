/*
 * Prints postal labels for a range of customers or suppliers, two labels to a row, starting at a
 * chosen position on the sheet. Barra1Funcion checks the choices and calls ListadoEtiquetas, which
 * has LlenarHoja query the records and write their label texts into an in-memory table. The print
 * model reads that table through a registered data connection backed by one static pointer, set
 * only around the printing. Check boxes hold an asterisk when marked, and a selection other than 2
 * in Tipo means customers throughout the printing path.
 */
#include "masters/TF129.h"

#include <QGroupBox>
#include <QShowEvent>
#include <memory>

#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "data/TablasMemoria.h"
#include "masters/TF138.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"

namespace vkt {

namespace {

// The codes 1 and 2 are the ones Barra1Funcion accepts, and they are also cast to the output type.
const BotonesBarra kBotonesPostales{0, 0, 0, 0,
                                    {{1, "Listado", "Visualizar Etiquetas"}, {2, "Impresora", "Impresión de Etiquetas"}}};

// Returns a reference to the static pointer, so ListadoEtiquetas can assign through the call. It
// is one pointer for all windows of this class, and null when no sheet is being printed.
db::TDataSet*& HojaEnImpresion() {
    static db::TDataSet* hoja = nullptr;
    return hoja;
}

// FormActivate writes the same asterisk to mark the default boxes.
bool Marcado(const TEntrada* e) { return e->Text() == QLatin1String("*"); }

}  // namespace

// The negative pages -2 to -6 stand for the group boxes in the order the constructor passes them
// to CrearCampos: selection, customers, suppliers, data and address type. Changing that order
// would put the fields in the wrong groups.
const std::vector<CampoFormulario>& TF129::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 1, -2, TeOpciones, Entero, 0, ""}.EnPunto(10, 20, 150, 0),
        C{"ClienteInicial", "", 1, -3, TeEdit, Entero, 8, "Cliente Inicial", 0, false, {10}}
            .EnPunto(10, 22, 0, 95)
            .ConSalida(200),
        C{"ClienteFinal", "", 1, -3, TeEdit, Entero, 8, "Cliente Final", 0, false, {10}}
            .EnPunto(10, 47, 0, 95)
            .ConSalida(200),
        C{"ProveedorInicial", "", 1, -4, TeEdit, Entero, 8, "Proveedor Inicial", 0, false, {11}}
            .EnPunto(10, 22, 0, 95)
            .ConSalida(200),
        C{"ProveedorFinal", "", 1, -4, TeEdit, Entero, 8, "Proveedor Final", 0, false, {11}}
            .EnPunto(10, 47, 0, 95)
            .ConSalida(200),
        // The start position stands below the groups.
        C{"NumEtiqueta", "", 1, -1, TeEdit, Entero, 2, "Nº Etiqueta Inicial "}.EnPunto(20, 245, 0, 120),
        C{"NombreFiscal", "", 1, -5, TeCheck, Texto, 1, "Nombre Fiscal"}.EnPunto(10, 22),
        C{"NombreComercial", "", 1, -5, TeCheck, Texto, 1, "Nombre Comercial"}.EnPunto(10, 44),
        C{"Direccion", "", 1, -5, TeCheck, Texto, 1, "Dirección"}.EnPunto(10, 66),
        C{"Postal", "", 1, -5, TeCheck, Texto, 1, "Código Postal"}.EnPunto(180, 22),
        C{"Poblacion", "", 1, -5, TeCheck, Texto, 1, "Población"}.EnPunto(180, 44),
        C{"Provincia", "", 1, -5, TeCheck, Texto, 1, "Provincia"}.EnPunto(180, 66),
        C{"TipoDireccion", "", 1, -6, TeOpciones, Entero, 0, ""}.EnPunto(10, 20, 150, 0),
    };
    return t;
}

TF129::TF129(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F129"));
    setWindowTitle(QStringLiteral("Etiquetas Postales"));
    resize(680, 400);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotonesPostales);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;

    auto* seleccion = new QGroupBox(QString::fromUtf8("Selección de Datos"), this);
    seleccion->setFixedSize(180, 75);
    auto* clientes = new QGroupBox(QStringLiteral("Seleccion Individual"), this);
    // Wide enough for the names of the range's ends.
    clientes->setFixedSize(460, 80);
    auto* proveedores = new QGroupBox(QStringLiteral("Seleccion Individual"), this);
    proveedores->setFixedSize(460, 80);
    auto* datos = new QGroupBox(QStringLiteral("Datos a incluir"), this);
    datos->setFixedSize(350, 95);
    auto* direccion = new QGroupBox(QString::fromUtf8("Tipo Dirección"), this);
    direccion->setFixedSize(180, 75);
    // The bar on top, then two rows of groups; the suppliers' range shows in
    // the customers' place, one of the two at a time.
    ApilarFilas(this, {{0, {Barra1}}, {11, {seleccion, clientes, proveedores}, 10, 0, 10}, {5, {datos, direccion}, 10, 0, 10}});
    Controles = CrearCampos(this, nullptr, Campos(), {seleccion, clientes, proveedores, datos, direccion});
    Tipo = Controles["Tipo"];
    ClienteInicial = Controles["ClienteInicial"];
    ClienteFinal = Controles["ClienteFinal"];
    ProveedorInicial = Controles["ProveedorInicial"];
    ProveedorFinal = Controles["ProveedorFinal"];
    NumEtiqueta = Controles["NumEtiqueta"];
    TipoDireccion = Controles["TipoDireccion"];
    NombreFiscal = Controles["NombreFiscal"];
    NombreComercial = Controles["NombreComercial"];
    Direccion = Controles["Direccion"];
    Postal = Controles["Postal"];
    Poblacion = Controles["Poblacion"];
    Provincia = Controles["Provincia"];
    Tipo->SetItems({QStringLiteral("Clientes"), QStringLiteral("Proveedores")});
    TipoDireccion->SetItems({QStringLiteral("Fiscal"), QStringLiteral("Envio de facturas")});
    Tipo->EntradaenCombo();
    TipoDireccion->EntradaenCombo();
    // TipoSalidaconCambio finds the groups by these names and uses the result without a null
    // check, so the texts must match in both places.
    clientes->setObjectName(QStringLiteral("GrupoClientes"));
    proveedores->setObjectName(QStringLiteral("GrupoProveedores"));
    direccion->setObjectName(QStringLiteral("GrupoDireccion"));

    Tipo->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
    TipoDireccion->OnSalidaconCambio = [this](QObject*) { TipoDireccionSalidaconCambio(); };
    NumEtiqueta->OnSalidaconCambio = [this](QObject*) { NumEtiquetaSalidaconCambio(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // The lambda captures nothing and reads the pointer when it is called, so one registration
    // serves every later sheet and does not depend on this window.
    RegistrarConexionDatos(QStringLiteral("Conexion7"), [] { return HojaEnImpresion(); });
}

void TF129::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // Here PrimerPaso is true until the first activation, so the defaults are set once and a later
    // showing keeps what the user chose.
    if (PrimerPaso) FormActivate();
}

void TF129::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Tipo->SetVe(1);
    NumEtiqueta->SetVe(1);
    TipoDireccion->SetVe(1);
    for (TEntrada* e : {NombreFiscal, Direccion, Postal, Poblacion, Provincia}) e->SetText(QStringLiteral("*"));
    NombreComercial->SetText(QString());
    // Called directly so that the groups match the initial choice of customers from the start.
    TipoSalidaconCambio();
}

void TF129::TipoSalidaconCambio() {
    if (Tipo->Ve() == 0) {
        Tipo->SetVe(1);
        // After 0 is replaced by 1, the second call passes the test and sets the groups, so the
        // recursion goes one level deep.
        TipoSalidaconCambio();
        return;
    }
    const bool clientes = Tipo->Ve() == 1;
    findChild<QGroupBox*>(QStringLiteral("GrupoClientes"))->setVisible(clientes);
    findChild<QGroupBox*>(QStringLiteral("GrupoDireccion"))->setVisible(clientes);
    findChild<QGroupBox*>(QStringLiteral("GrupoProveedores"))->setVisible(!clientes);
}

void TF129::TipoDireccionSalidaconCambio() {
    if (TipoDireccion->Ve() == 0) TipoDireccion->SetVe(1);
}

// Accepts 1 to 16. Anything else, 0 included, brings the message and goes back to 1, so LlenarHoja
// never has more than 15 positions to skip.
void TF129::NumEtiquetaSalidaconCambio() {
    const int n = NumEtiqueta->Ve();
    if (n >= 1 && n <= 16) return;
    ui::Avisos().Aviso(QStringLiteral("la etiquetas de comienzo no es valida"),
                       QStringLiteral("tienes que estar comprendida entre 1 y 16"));
    NumEtiqueta->SetVe(1);
}

void TF129::Barra1Funcion(int Funcion) {
    if (Funcion != 1 && Funcion != 2) return;
    // An empty start position becomes 1 silently here, without the message of the exit handler.
    if (NumEtiqueta->Ve() == 0) NumEtiqueta->SetVe(1);
    const bool clientes = Tipo->Ve() != 2;
    const int desde = (clientes ? ClienteInicial : ProveedorInicial)->Ve();
    const int hasta = (clientes ? ClienteFinal : ProveedorFinal)->Ve();
    // Only a range with both ends at 0 means everyone and asks first. With one end filled, the
    // range is open on the other side and runs without a question.
    if (desde == 0 && hasta == 0 &&
        !ui::Avisos().Confirmar(clientes ? QStringLiteral("Confirma Imprimir las etiquetas de Todos los clientes")
                                         : QStringLiteral("Confirma Imprimir las etiquetas de Todos los Proveedores"),
                                QString(), false))
        return;
    bool alguna = false;
    for (const TEntrada* e : {NombreFiscal, NombreComercial, Direccion, Postal, Poblacion, Provincia})
        alguna = alguna || Marcado(e);
    if (!alguna) {
        ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar los datos a incluir en la etiquetas"), QString());
        return;
    }
    // Suppliers have no separate delivery address, so the hidden address choice goes back to
    // fiscal.
    if (!clientes) TipoDireccion->SetVe(1);
    // The bar's functions 1 and 2: the screen and the printer.
    ListadoEtiquetas(report::SalidaListado(Funcion));
}

// Builds one label from the marked boxes, each line ending in a carriage return and line feed, the
// last included. The record must hold the columns LlenarHoja selects.
QString TF129::TextoEtiqueta(const db::TDataSet& r) const {
    QStringList lineas;
    if (Marcado(NombreFiscal)) lineas << r.Texto("NOM");
    if (Marcado(NombreComercial)) lineas << r.Texto("NOMCOM");
    // The invoice-delivery address of a customer, when it has one.
    const bool cobro = Tipo->Ve() != 2 && TipoDireccion->Ve() == 2 &&
                       !(r.Texto("DIRCOB").isEmpty() && r.Texto("POBCOB").isEmpty() && r.Texto("PROCOB").isEmpty() &&
                         r.Entero("POSCOB") == 0);
    const QString sufijo = cobro ? QStringLiteral("COB") : QString();
    if (Marcado(Direccion)) lineas << r.Texto(cobro ? QStringLiteral("DIRCOB") : QStringLiteral("DIR"));
    // Postal code and town share a line. Code 3001 with town Elche gives "03001  Elche"; a code of
    // 0 is left out, and the town stands alone.
    if (Marcado(Postal) || Marcado(Poblacion)) {
        QString linea;
        const int postal = r.Entero("POS" + sufijo);
        if (Marcado(Postal) && postal != 0) linea += QStringLiteral("%1  ").arg(postal, 5, 10, QLatin1Char('0'));
        if (Marcado(Poblacion)) linea += r.Texto("POB" + sufijo);
        lineas << linea;
    }
    if (Marcado(Provincia)) lineas << r.Texto("PRO" + sufijo);
    QString texto;
    for (const QString& l : lineas) texto += l + QStringLiteral("\r\n");
    return texto;
}

// Fills the sheet and returns its number of rows, or 0 when no record was found, even if blank
// positions had already been stored as rows.
int TF129::LlenarHoja(db::TTablaMemoria& Hoja) {
    const bool clientes = Tipo->Ve() != 2;
    const int desde = (clientes ? ClienteInicial : ProveedorInicial)->Ve();
    const int hasta = (clientes ? ClienteFinal : ProveedorFinal)->Ve();
    QStringList condiciones;
    // An end left at 0 adds no condition: 5 and 0 give just COD>=5, and two zeros select the whole
    // file.
    if (desde != 0) condiciones << QStringLiteral("COD>=%1").arg(desde);
    if (hasta != 0) condiciones << QStringLiteral("COD<=%1").arg(hasta);
    QString campos = QStringLiteral("NOM,NOMCOM,DIR,POB,POS,PRO");
    if (clientes) campos += QStringLiteral(",DIRCOB,POSCOB,POBCOB,PROCOB");
    int filas = 0, posicion = 0;
    QString etiquetas[2];
    // Stores the current pair under the next row number, counted from 1, and empties both places
    // for the next row.
    auto guardar = [&] {
        Hoja.AnadirFila({++filas, etiquetas[0], etiquetas[1]});
        etiquetas[0].clear();
        etiquetas[1].clear();
        posicion = 0;
    };
    auto poner = [&](const QString& texto) {
        // A full row is stored only when another label arrives, so the last row, full or half
        // full, is still pending after the loop.
        if (posicion == 2) guardar();
        etiquetas[posicion++] = texto;
    };
    // Blank labels cover the positions already used on the sheet. Starting at 4 puts in three: two
    // fill row 1, the third takes the left of row 2, and the first real label lands on its right.
    for (int i = 1; i < NumEtiqueta->Ve(); ++i) poner(QString());
    bool alguno = false;
    auto ds = AbrirConsultaFichero(clientes ? 10 : 11, QStringLiteral("COD"), campos, condiciones.join(QChar(0xFF)));
    // A null query skips the loop and ends as an empty result.
    for (; ds && !ds->Eof(); ds->Next()) {
        ActualizarMensaje(ds->Texto("NOM"));
        poner(TextoEtiqueta(*ds));
        alguno = true;
    }
    CerrarConsulta(ds);
    // The pending row is stored whenever it holds a label.
    if (alguno && posicion > 0) guardar();
    return alguno ? filas : 0;
}

// Returns true only when the sheet was printed; an empty range, a model that does not load or a
// database error gives false. The progress message is closed on both the normal and the error
// path.
bool TF129::ListadoEtiquetas(report::Salida Salida) {
    AbrirMensaje(QStringLiteral("Generando Etiquetas postalles..."), false);
    std::unique_ptr<db::TTablaMemoria> hoja =
        CrearTablaMemoria(QStringLiteral("EtiquetaClientes"), QString::fromLatin1(kEspecificacionHoja129));
    hoja->Open();
    bool impreso = false;
    try {
        const int filas = LlenarHoja(*hoja);
        CerrarMensaje();
        if (filas > 0 && CargarModeloEtiquetas()) {
            // Must be set before the model is run, since the registered connection hands out
            // whatever this pointer holds at that moment.
            HojaEnImpresion() = hoja.get();
            ImprimirModeloRave(0, QStringLiteral("EtiquetasPostales"), QString());
            ImprimirModeloRave(Salida == report::Salida::Pantalla ? 5 : 3, QStringLiteral("EtiquetasPostales"), QString());
            impreso = true;
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    // Cleared before the table is closed and destroyed on return, so the connection does not keep
    // a pointer to a sheet that is gone. This also runs after a caught database error.
    HojaEnImpresion() = nullptr;
    hoja->Close();
    return impreso;
}

}  // namespace vkt
