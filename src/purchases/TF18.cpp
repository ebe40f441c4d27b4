// TF18 "Introducción de Pedidos de Proveedores": the field table, creation,
// the defaults, the save and delete rules, printing and the functions.
#include "purchases/TF18.h"

#include <QApplication>
#include <QDate>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/ui/Avisos.h"
#include "printing/PedidoCompra.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "rules/AyudasDocumento.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;
using f16::TextoLeido;

namespace {

using C = CampoFormulario;
// Tells the field table where a row belongs: header, totals or line detail. The shared rows of
// FilasLineaCompra and FilasTotalesCompra are given the same values.
constexpr int kCabecera = -1, kTotales = -2, kDetalle = 0;
constexpr unsigned kOculto = McOculto, kDesactivado = McDesactivado, kArriba = McTituloArriba;
// Identifies purchase orders in the blocked-month check; save, delete and print must all pass the
// same value.
constexpr int kBloqueoPedidosCompra = 1;

// Packs today's date into one integer as year, month and day: 7 March 2024 gives 2024 * 10000 + 3
// * 100 + 7 = 20240307. Numbers in this form sort in date order.
int HoyNumero() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Adapts the shared purchase document form to orders: headers in data file 23, lines in 24. The
// constructor passes the result to TDocumentoCompra before any control of this form exists.
ConfiguracionCompra ConfiguracionPedidos() {
    ConfiguracionCompra c;
    c.FicheroCabecera = 23;
    c.FicheroLineas = 24;
    c.Clase = ClaseCompra::Pedido;
    c.SeleccionArticulos = "FicSeleccionArt_18";
    c.LargoDescripcion = 50;
    c.Columnas = {{"NUMCLA", "Artículo", 110}, {"DES", "Descripción", 330}, {"CANSER", "Cant.Servida", 80},
                  {"CAN", "Cantidad", 75},     {"PREBRU", "Precio bruto", 85}, {"DTO1", "% Dto", 50},
                  {"PRENET", "Precio Neto", 85}, {"TOT", "Importe", 90}};
    c.Botones1 = BotonesCabeceraCompra(2, "Imprimir Pedido", "Pedido Anterior", "Pedido Siguiente");
    c.Botones2 = BotonesLineasCompra();
    return c;
}

}  // namespace

// The table is built on the first call and kept for the life of the program, so the returned
// reference stays valid. The first name of a row is the key by which the constructor looks up its
// control, so renaming one means changing both places. The hidden rows tie columns such as CANSER
// and ALB to controls that the user does not see.
const std::vector<CampoFormulario>& TF18::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<C> t = {
            C{"Ano", "ANO", 1, kCabecera, TeEdit, Entero, 4, "Año", 1, true}.En(0, 8, 45, 35),
            C{"Codigo", "COD", 1, kCabecera, TeEdit, Entero, 8, "Nº Pedido", 2, true}.En(0, 100, 70, 68),
            C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha Pedido", 0, true}.En(0, 250, 80, 80),
            C{"ModeloImpreso", "MODIMP", 1, kCabecera, TeEdit, Entero, 3, "Modelo impreso", 0, false, {124, "DES", "COD,DES"}}
                .En(0, 600, 35, 100)
                .ConSalida(160),
            C{"Proveedor", "PRO", 1, kCabecera, TeEdit, Entero, 6, "Proveedor", 0, true, {11, "NOM", "COD,NOM,NOMCOM,NIF"}}
                .En(1, 8, 70, 60)
                .ConSalida(270),
            C{"SuPedido", "SPED", 1, kCabecera, TeEdit, Texto, 20, "S/Pedido"}.En(1, 600, 150, 70),
            C{"SuOferta", "SOFERT", 1, kCabecera, TeEdit, Texto, 20, "S/Oferta"}.En(2, 600, 150, 70),
            C{"Albaranado", "ALB", 1, kCabecera, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"AnoDetalle", "ANO", 2, kDetalle, TeEdit, Entero, 4, "", 1}.Con(kOculto),
            C{"CodigoDetalle", "COD", 2, kDetalle, TeEdit, Entero, 8, "", 2}.Con(kOculto),
            C{"Linea", "LIN", 2, kDetalle, TeEdit, Entero, 4, "", 3}.Con(kOculto),
            C{"FechaDetalle", "FEC", 2, kDetalle, TeEdit, TEntradaTipo::Fecha, 0, ""}.Con(kOculto),
            C{"ProveedorDetalle", "PRO", 2, kDetalle, TeEdit, Entero, 6, ""}.Con(kOculto),
            C{"AlbaranadaLinea", "ALB", 2, kDetalle, TeEdit, Texto, 1, ""}.Con(kOculto),
            C{"Servida", "CANSER", 2, kDetalle, TeEdit, Numero, 0, ""}.Con(kOculto),
        };
        // The 50 is the same figure as LargoDescripcion in ConfiguracionPedidos; keep the two in
        // step.
        for (const C& c : FilasLineaCompra(kDetalle, 50)) t.push_back(c);
        for (const C& c : FilasTotalesCompra(kTotales, "Total", "TOTAL PEDIDO")) t.push_back(c);
        return t;
    }();
    return t;
}

TF18::TF18(QWidget* padre) : TDocumentoCompra(padre, ConfiguracionPedidos()) {
    setObjectName(QStringLiteral("F18"));
    setWindowTitle(QStringLiteral("Introducción de Pedidos de Proveedores"));
    resize(1004, std::max(560, AlturaVentana(7, 0) - 28));
    // The lookups and event handlers below use the controls of the field table, so this has to
    // come before them.
    Construir(Campos());
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    SuPedido = e("SuPedido"), SuOferta = e("SuOferta"), ModeloImpreso = e("ModeloImpreso");
    Albaranado = e("Albaranado"), FechaDetalle = e("FechaDetalle"), ProveedorDetalle = e("ProveedorDetalle");
    // The model field is shown only when models go by series, the one case in which Imprimir5
    // reads it.
    ModeloImpreso->setVisible(ParametrosActual().SIImpresoPorSerie);

    BusquedaPedidos = new TEntradaConsulta(this);
    BusquedaPedidos->setObjectName(QStringLiteral("BusquedaPedidos"));
    BusquedaPedidos->SetTitulo(QStringLiteral("Pedido"));
    BusquedaPedidos->FicheroSalida = 23;
    BusquedaPedidos->CampoEntrada1 = QStringLiteral("ANO");
    BusquedaPedidos->CampoEntrada2 = QStringLiteral("COD");
    BusquedaPedidos->CampoSalida1 = QStringLiteral("SPED");
    BusquedaPedidos->EntradaSegundaCampo = Ano;
    BusquedaPedidos->CamposGrid =
        QStringLiteral("ANO(40),COD(70),FEC(75),SPED(120/S/Pedido),NOM_11_PRO(220/Proveedor),TOT(80)");
    // The lookup stays hidden as a field; function 6 opens it through its button, and its change
    // handler loads the order chosen.
    BusquedaPedidos->setVisible(false);

    // The parts of the line report that stay the same are set once here. ImprimirPedido sets the
    // filter and the title for each order, and uses this report only for versions below 5.
    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = 24;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Pedidos Clientes (Detalle)");
    Informe1->Cabecera = {QStringLiteral("{1}1{4}NUMCLA{5}Artículo{7}1{9}1"),
                          QStringLiteral("{1}1{4}DES{5}Descripción{7}200{9}1"),
                          QStringLiteral("{1}1{4}CAN{5}Cantidad{7}1100{9}3"),
                          QStringLiteral("{1}1{4}PREBRU{5}Precio bruto{7}1350{9}3"),
                          QStringLiteral("{1}1{4}DTO1{5}% Dto{7}1600{9}3"),
                          QStringLiteral("{1}1{4}TOT{5}Importe{7}1800{9}3")};

    // The bar drives the form through these handlers. The two that run before a save or a delete
    // can stop it by setting their flag, and after a delete the form is reset just as for a new
    // order.
    Barra1->OnNuevo = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Barra1->OnDespuesdeBorrar = [this](QObject*) { Barra1Nuevo(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // Of the line bar's functions only 12, the article query, is passed on; the others are ignored
    // here.
    Barra2->OnFuncion = [this](QObject*, unsigned char f) {
        if (f == 12) Barra1Funcion(12);
    };
    // The line is worked out before the totals, so that the totals take in the quantity just
    // typed.
    Cantidad->OnExit = [this](QObject*) {
        CalcularLinea();
        CalcularTotales();
    };
    PrecioBruto->OnSalidaconCambio = [this](QObject*) { CalcularTotales(); };
    SuPedido->OnSalidaconCambio = [this](QObject*) { SuPedidoSalidaconCambio(); };
    SuOferta->OnSalidaconCambio = [this](QObject*) { SuPedidoSalidaconCambio(); };
    BusquedaPedidos->OnSalidaconCambio = [this](QObject*) { BusquedaPedidosExit(); };
}

TF18::~TF18() = default;

void TF18::FormActivate() {
    // The current year is entered as if the user had typed it: the value is set first and then the
    // bar is told that key field 1 was left.
    Ano->SetValor(QDate::currentDate().year());
    Barra1->SalidaCampoClave(1, Ano);
    if (TAplicacion* app = ObtenerAplicacion(); app && !app->VersionRemota)
        for (const char* n : {"Producto", "Proveedor"}) Controles.Consulta(QString::fromLatin1(n))->NoInicializar = true;
}

void TF18::ValoresIniciales(bool Nuevo) {
    const int ano = Ano->Valor().toInt();
    // A stored document is the one the bar read: a number another workstation
    // stores after that read is still a new document on this screen, and its
    // save asks for another number.
    if (!Nuevo && !Barra1->Insertar) return;
    // Today is proposed only when the order belongs to the current year. For an order of 2023
    // entered in 2024 the date is set to 0, as today would not fall in the order's year.
    Fecha->SetValor(ano == QDate::currentDate().year() ? HoyNumero() : 0);
}

void TF18::Barra1Nuevo() {
    ValoresIniciales(true);
    // Clears the totals of the order shown before, which would otherwise remain until the next
    // calculation.
    Totales = {};
}

// Runs after each read by the bar. The default date is set only when the bar is inserting, so a
// stored order keeps its own. The "*" tested here is the header mark that ActualizarServidoPedidos
// writes once every line is served; it only brings up a notice and does not stop further editing.
void TF18::Barra1DespuesdeLeer() {
    ValoresIniciales();
    CalcularTotales();
    if (Albaranado->Text().trimmed() == QLatin1String("*"))
        ui::Avisos().Aviso(QStringLiteral("El pedido ya esta albaranado"), QString());
}

void TF18::SuPedidoSalidaconCambio() {
    // Accepting the question leaves the order on screen for the one that already has this
    // reference.
    IrAReferenciaRepetida("SPED", SuPedido->Text().trimmed(), {"ANO", "COD"},
                          QStringLiteral("Exite un Pedido con el mismo S/Pedido"),
                          QStringLiteral("¿Desea acceder al Pedido %1/%2?"), {Ano, Codigo});
}

void TF18::Barra1AntesdeGrabar(bool& NoGrabar) {
    // The blocked month is tested first, so a refused date ends the save before anything is
    // calculated.
    if (ComprobarMesBloqueado(kBloqueoPedidosCompra, Fecha->Valor().toInt(), 1)) {
        NoGrabar = true;
        return;
    }
    // Recalculated here so that the check below judges the lines as they are now, not as they were
    // at the last field change.
    CalcularTotales();
    if (!Totales.Correcto()) {
        ui::Avisos().Aviso(Totales.Mensaje, QString());
        NoGrabar = true;
    }
}

void TF18::Barra1OtrosProcesos() {
    // The stored lines take the header's date and supplier.
    const TablaFichero t = AbrirTablaFichero(24);
    // Each line keeps its own copy of date and supplier. Without this update, lines stored earlier
    // would keep the old values after a change in the header.
    t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ? AND %5 = ?")
                   .arg(t.Nombre, t.Col("FEC"), t.Col("PRO"), t.Col("ANO"), t.Col("COD")),
               {Fecha->Valor().toInt(), Proveedor->Valor().toInt(), Ano->Valor().toInt(), Codigo->Valor().toInt()});
    // Listado is set only while Imprimir5 is saving, so an ordinary save prints nothing. Year and
    // number are captured by value because the screen may show another order by the time the print
    // runs.
    if (Listado) {
        const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
        TrasConfirmar(QStringLiteral("El pedido se ha grabado, pero no se ha podido imprimir"),
                      [this, ano, cod] { ImprimirPedido(ano, cod); });
    }
}

void TF18::Barra1AntesdeBorrar(bool& NoBorrar) {
    // Deleting follows the same month rule as saving, so an order in a blocked month can be
    // neither changed nor removed.
    if (ComprobarMesBloqueado(kBloqueoPedidosCompra, Fecha->Valor().toInt(), 1)) NoBorrar = true;
}

void TF18::BusquedaPedidosExit() {
    const int elegido = BusquedaPedidos->Valor().toInt();
    // Zero means that no order was chosen; it is also the value function 6 sets before opening the
    // lookup.
    if (elegido == 0) return;
    Codigo->SetValor(elegido);
    // Leaving key field 2 makes the bar read the order, just as if its number had been typed.
    Barra1->SalidaCampoClave(2, Codigo);
}

void TF18::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 5: Imprimir5(); break;
    case 6:
        // The search may replace the order on screen, so it goes no further unless the user agrees
        // to leave unsaved changes.
        if (!SeguirSinGrabar()) return;
        // The order chosen is read by the lookup's own change handler.
        BusquedaPedidos->SetValor(0);
        // With the value back at 0, choosing the order already on screen also counts as a change
        // and reads it again.
        BusquedaPedidos->ClickenBoton();
        break;
    case 9:
    case 11:
        // The defaults are applied only when a neighbouring order was found; otherwise the screen
        // stays as it is.
        if (LeerDocumentoVecino(Funcion == 11)) ValoresIniciales();
        break;
    case 12: ConsultarArticuloLinea(); break;
    default: break;
    }
}

// The print model is checked before anything is saved, so a missing model does not leave a save
// behind that the user only wanted for printing. With models by series it comes from the order's
// own field, otherwise from the general parameters.
void TF18::Imprimir5() {
    const RParametrosActual& p = ParametrosActual();
    if (p.SIImpresoPorSerie) {
        const int modelo = ModeloImpreso->Valor().toInt();
        if (modelo == 0) {
            ui::Avisos().Aviso(QStringLiteral("No se ha indicado el modelo de impreso"), QString());
            return;
        }
        CargarParametrosImpresion(modelo);
        if (ParametrosImpresion().ModeloImpreso == 0) {
            ui::Avisos().Aviso(QStringLiteral("No se ha configurado el modelo de impreso en la serie"), QString());
            return;
        }
    } else if (p.ModeloImpreso == 0) {
        ui::Avisos().Aviso(QStringLiteral("No se ha configurado el modelo de impreso"), QString());
        return;
    }
    // Barra1AntesdeGrabar would refuse to save a stored order in a blocked month, so the order is
    // printed directly from what is stored, without any changes made on screen.
    if (!Barra1->Insertar && ComprobarMesBloqueado(kBloqueoPedidosCompra, Fecha->Valor().toInt(), 0)) {
        ImprimirPedido(Ano->Valor().toInt(), Codigo->Valor().toInt());
        return;
    }
    // Saved first, so that what is printed is what is stored; the print
    // follows the commit.
    Listado = true;
    // The save reaches Barra1OtrosProcesos, which sees Listado and leaves the print waiting for
    // the commit. If the save is refused on the way, nothing is printed.
    Barra1->Grabacion();
    // Reset whether or not the save went through, or the next ordinary save would print as well.
    Listado = false;
}

// The version decides the route: above 5 there is only a notice, below 5 the line report is
// listed, and 5 prints the order form. It reads the stored order by its key and not the screen, so
// it works after the commit whatever is shown.
void TF18::ImprimirPedido(int AnoPedido, int CodigoPedido) {
    TAplicacion* app = ObtenerAplicacion();
    // Without an application object the version counts as 1, which leads to the line report.
    const int version = app ? app->Version : 1;
    if (version > 5) {
        // The notice appears once for each open form, however often printing is tried.
        if (!avisadaVersion_) ui::Avisos().Aviso(QStringLiteral("Esta versión no imprime pedidos"), QString());
        avisadaVersion_ = true;
        return;
    }
    if (version < 5) {
        int fecha = 0;
        if (LeerRegistro2(23, AnoPedido, CodigoPedido)) fecha = EnteroLeido(23, "FEC");
        Informe1->Inicializar();
        Informe1->Filtrado.clear();
        Informe1->Filtrado << QStringLiteral("ANO=") + QString::number(AnoPedido)
                           << QStringLiteral("COD=") + QString::number(CodigoPedido);
        Informe1->Titulo = QStringLiteral("Pedido Nº ") + QString::number(AnoPedido) + u'/' + QString::number(CodigoPedido) +
                           QStringLiteral(" a Fecha ") + FechaTexto(fecha);
        Informe1->Listar(2, QStringLiteral("PRO"));
        return;
    }
    const RParametrosActual& p = ParametrosActual();
    // Cleared first, so that an order whose supplier cannot be read does not keep the address of
    // the one printed before.
    Mail.clear();
    Asunto = QStringLiteral("Pedido - ") + QString::number(AnoPedido) + u'/' + QString::number(CodigoPedido);
    int proveedor = 0, modeloPedido = 0;
    if (LeerRegistro2(23, AnoPedido, CodigoPedido)) {
        // The fields come from the record that LeerRegistro2 has just read, so they are copied
        // before other records are needed.
        proveedor = EnteroLeido(23, "PRO");
        modeloPedido = EnteroLeido(23, "MODIMP");
    }
    if (proveedor != 0 && LeerRegistro1(11, proveedor)) Mail = TextoLeido(11, "MAIL");
    int modelo = p.ModeloImpreso;
    bool siMail = p.SiMail;
    if (p.SIImpresoPorSerie) {
        // The model stored with the order counts here, not the one in the screen field, and the
        // mail setting is replaced along with it.
        CargarParametrosImpresion(modeloPedido);
        modelo = ParametrosImpresion().ModeloImpreso;
        siMail = ParametrosImpresion().SiMail;
    }
    // Models 16, 17 and 18 print as model 5 and therefore also go through the output dialog.
    if (modelo == 16 || modelo == 17 || modelo == 18) modelo = 5;
    if (modelo == 5 || siMail) {
        TFormularioDocumentos_2015 d;
        d.Asunto = Asunto;
        d.Mail = Mail;
        d.NoCopias = true;
        int copias = 1;
        // The dialog starts with the address and subject prepared above; what it holds when it
        // closes is what gets printed or sent. Choosing no output cancels the print.
        const report::Salida salida = ElegirSalidaDocumento(d, DialogoSalida, copias);
        if (salida == report::Salida::Ninguna) return;
        ProcesosPedidoCompra::ImprimirPedidoCompra(AnoPedido, CodigoPedido, modelo, 1, salida, d.Mail, d.Asunto, d.Mensaje);
        return;
    }
    // Other models without mail go straight to the screen, with no address, subject or message.
    ProcesosPedidoCompra::ImprimirPedidoCompra(AnoPedido, CodigoPedido, modelo, 1, report::Salida::Pantalla, QString(), QString(),
                                               QString());
}

}  // namespace vkt
