/*
 * Runs the window that ends a sale: it shows the ticket's total, takes up to three payments,
 * vouchers, a loyalty card and the customer of an invoice, and gives the result back to the till
 * window. FormActivate loads the fields once from the till's DatosCerrarVenta; after that the
 * field handlers write discounts and redeemed points straight into the till's hidden header
 * fields, have the till compute its total again and refresh the change and the points. The total
 * itself lives in the till, not here. Validar checks the payments, goes through the card terminal
 * when a method asks for it, copies the fields into the till and closes, while Cancel closes and
 * raises the till's EscapeVentana flag instead.
 */
#include "pos/TF105A.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/Poblaciones.h"
#include "data/SiguienteCodigo.h"
#include "platform/os/Regional.h"
#include "platform/ui/Avisos.h"
#include "pos/ImpresionClub.h"
#include "pos/TF105.h"
#include "pos/TF105B.h"
#include "pos/VisorTPV.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ParametrosActual.h"
#include "rules/ParametrosEmpresa.h"
#include "rules/Puntos.h"
#include "rules/TextosImpresion.h"
#include "sales/FormularioAvisos.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kPanel = -1;
// The kind of password asked for by ContrasenaTPVAceptada; it is passed unchanged to the
// application's password form.
constexpr int kContrasenaOperacion = 7;
const QChar kSep(0x00FF);
// The width of a payment method's name, and the room around the change's panel.
constexpr int kSalidaFormaPago = 140, kMargen = 8, kHuecoCambio = 16, kHuecoFilaCambio = 4;

// The terminal callbacks sit in function-local statics, which C++ builds on first use, so
// registering them does not depend on the order in which other globals are initialised. Until
// EstablecerTerminalTarjeta runs they are empty, a state AbreVentas and AbreDevoluciones test
// before calling.
TerminalVentas& Ventas() {
    static TerminalVentas f;
    return f;
}
TerminalDevoluciones& Devoluciones() {
    static TerminalDevoluciones f;
    return f;
}

// Rounds before formatting, so the captions show the same rounding that is applied to stored
// amounts, such as the proposed payment in RecalcularTotal.
QString TextoEuros(double v) { return ImporteTexto(true, RedondearImporte(v)) + QString::fromUtf8(" €"); }

// The amount an amount field holds, as typed so far while the cashier is in
// it; what it last took otherwise (or when the text is no plain amount yet).
double ImporteTecleado(const TEntrada* e) {
    // With the cursor in the field the text is read directly, because Valor may not have taken it
    // yet. Dots are removed as thousands separators and the comma becomes the decimal point:
    // "1.234,50" turns into "1234.50" and gives 1234.5. An emptied field counts as 0, while a text
    // such as a lone "-" fails to convert and falls through to Valor.
    if (e->Edicion && e->Edicion->hasFocus()) {
        QString t = e->Edicion->text().trimmed();
        if (t.isEmpty()) return 0;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (ok) return v;
    }
    return e->Valor().toDouble();
}

// An entry holds its own line editor, and that inner widget is the one Qt reports as focused.
// Comparing with w alone would miss it, hence the test for an ancestor as well.
bool TieneFoco(QWidget* w) {
    QWidget* f = QApplication::focusWidget();
    return f && (f == w || w->isAncestorOf(f));
}

}  // namespace

// Replaces both callbacks together. Passing an empty one is allowed: the operation is then
// answered as accepted without a call being made.
void EstablecerTerminalTarjeta(TerminalVentas v, TerminalDevoluciones d) {
    Ventas() = std::move(v);
    Devoluciones() = std::move(d);
}

// The table is built once and shared by all instances of the window. The constructor and the
// layout code look controls and groups up by these names as plain strings, so a rename here must
// be repeated there; the compiler does not notice a mismatch. NombreCliente and ImporteCambio1 are
// hidden and serve to carry values to the till.
const std::vector<CampoFormulario>& TF105A::Campos() {
    static const std::vector<CampoFormulario> t = {
        // Loyalty card.
        C{"TitClub", "", 1, kPanel, TeEtiqueta, Texto, 0, "Búsqueda Tarjeta Cliente"}.EnPunto(8, 4, 300).EnGrupo("TableroClub"),
        C{"CodigoClubcliente", "", 1, kPanel, TeEdit, Texto, 13, "Tarjeta Cliente"}.EnPunto(8, 24, 110, 100).EnGrupo("TableroClub"),
        C{"ClienteClub", "", 1, kPanel, TeEdit, Entero, 6, "Nº Tarjeta Cliente", 0, false,
          {120, "NOMCOM", "COD,NOMCOM,DNI", false, true}}
            .EnPunto(240, 24, 60, 110)
            .ConSalida(150)
            .EnGrupo("TableroClub"),
        C{"BusquedaTelefono", "", 1, kPanel, TeEdit, Texto, 9, "Teléfono"}.EnPunto(620, 24, 90, 60).EnGrupo("TableroClub"),
        C{"DescuentosTarjeta", "", 1, kPanel, TeEdit, Numero, 6, "% Dto Tarjeta"}.EnPunto(8, 52, 60, 100).EnGrupo("TableroClub"),
        C{"PuntosDisponibles", "", 1, kPanel, TeEdit, Numero, 12, "Disponibles"}.EnPunto(180, 52, 70, 80).Con(McDesactivado).EnGrupo("TableroClub"),
        C{"PuntosConseguidos", "", 1, kPanel, TeEdit, Numero, 12, "Conseguidos"}.EnPunto(340, 52, 70, 80).Con(McDesactivado).EnGrupo("TableroClub"),
        C{"PuntosCanjeados", "", 1, kPanel, TeEdit, Numero, 12, "Canjeados"}.EnPunto(500, 52, 70, 70).Con(McDesactivado).EnGrupo("TableroClub"),
        C{"ImporteDtoPuntos", "", 1, kPanel, TeEdit, Importe, 12, "Importe Dto"}.EnPunto(650, 52, 80, 80).Con(McDesactivado).EnGrupo("TableroClub"),
        C{"BotonCanjearPuntos", "", 1, kPanel, TeBoton, Texto, 0, "Canjear Puntos"}.EnPunto(8, 80, 180).EnGrupo("TableroClub"),
        // Document to issue and the ticket's key.
        C{"DocumentoaEmitir", "", 1, kPanel, TeOpciones, Entero, 3, "Emisión (F1. Cambiar)"}
            .EnPunto(8, 118, 160, 140)
            .EnGrupo("TableroSuperior"),
        C{"NAno", "", 1, kPanel, TeEdit, Entero, 4, "Año"}.EnPunto(330, 118, 45, 30).Con(McDesactivado).EnGrupo("TableroSuperior"),
        C{"NSerie", "", 1, kPanel, TeEdit, Texto, 5, "Serie"}.EnPunto(420, 118, 50, 40).Con(McDesactivado).EnGrupo("TableroSuperior"),
        C{"NTicket", "", 1, kPanel, TeEdit, Entero, 6, "Nº Ticket"}.EnPunto(520, 118, 70, 60).Con(McDesactivado).EnGrupo("TableroSuperior"),
        // Customer of an invoice.
        C{"TitCliente", "", 1, kPanel, TeEtiqueta, Texto, 0, "Venta a Cliente"}.EnPunto(8, 150, 300).EnGrupo("TableroCliente"),
        C{"Cliente", "", 1, kPanel, TeEdit, Entero, 6, "Cliente (F12. Lista)", 0, false,
          {10, "NOM", "COD,NOM,NOMCOM,NIF", false, true}}
            .EnPunto(8, 170, 60, 120)
            .ConSalida(1)
            .EnGrupo("TableroCliente"),
        C{"NombreFiscalCliente", "", 1, kPanel, TeEdit, Texto, 40, "Nombre"}.EnPunto(240, 170, 260, 60).EnGrupo("TableroCliente"),
        C{"NombreCliente", "", 1, kPanel, TeEdit, Texto, 40, ""}.Con(McOculto),
        C{"NifCliente", "", 1, kPanel, TeEdit, Texto, 14, "N.I.F. / C.I.F."}.EnPunto(580, 170, 110, 90).EnGrupo("TableroCliente"),
        C{"DireccionCliente", "", 1, kPanel, TeEdit, Texto, 40, "Dirección"}.EnPunto(8, 196, 260, 120).EnGrupo("TableroCliente"),
        C{"PostalCliente", "", 1, kPanel, TeEdit, Entero, 5, "C. Postal"}.EnPunto(420, 196, 50, 70).EnGrupo("TableroCliente"),
        C{"PoblacionCliente", "", 1, kPanel, TeEdit, Texto, 40, "Población"}.EnPunto(8, 222, 200, 120).EnGrupo("TableroCliente"),
        C{"ProvinciaCliente", "", 1, kPanel, TeEdit, Texto, 40, "Provincia"}.EnPunto(360, 222, 160, 70).EnGrupo("TableroCliente"),
        C{"DescuentoTotal", "", 1, kPanel, TeEdit, Numero, 6, "% Dto."}.EnPunto(620, 222, 50, 50).EnGrupo("TableroCliente"),
        // Payments: each amount and its method under their captions, the
        // change beside them on the right.
        C{"TitEntrega", "", 1, kPanel, TeEtiqueta, Texto, 0, "Entrega"}.EnPunto(8, 256, 200).EnGrupo("TableroEntrega"),
        C{"Importe1", "", 1, kPanel, TeEdit, Importe, 10, "Importe"}.EnPunto(8, 276, 90).Con(McTituloArriba).EnGrupo("TableroEntrega"),
        C{"FormaPago1", "", 1, kPanel, TeEdit, Entero, 3, "Forma de Pago (F12.  Lista de Formas de Pago )", 0, false, {6, "NOM"}}
            .EnPunto(106, 276, 40)
            .ConSalida(kSalidaFormaPago)
            .Con(McTituloArriba)
            .EnGrupo("TableroEntrega"),
        C{"Importe2", "", 1, kPanel, TeEdit, Importe, 10, "Importe"}.EnPunto(8, 314, 90).Con(McTituloArriba).EnGrupo("TableroEntrega"),
        C{"FormaPago2", "", 1, kPanel, TeEdit, Entero, 3, "Forma de Pago", 0, false, {6, "NOM"}}
            .EnPunto(106, 314, 40)
            .ConSalida(kSalidaFormaPago)
            .Con(McTituloArriba)
            .EnGrupo("TableroEntrega"),
        C{"Importe3", "", 1, kPanel, TeEdit, Importe, 10, "Importe"}.EnPunto(8, 352, 90).Con(McTituloArriba).EnGrupo("TableroEntrega"),
        C{"FormaPago3", "", 1, kPanel, TeEdit, Entero, 3, "Forma de Pago", 0, false, {6, "NOM"}}
            .EnPunto(106, 352, 40)
            .ConSalida(kSalidaFormaPago)
            .Con(McTituloArriba)
            .EnGrupo("TableroEntrega"),
        C{"ImporteCambio1", "", 1, kPanel, TeEdit, Importe, 10, ""}.Con(McOculto),
        // The voucher given as payment.
        C{"TitEntregaVale", "", 1, kPanel, TeEtiqueta, Texto, 0, "Entrega de Vales"}.EnPunto(8, 424, 200).EnGrupo("GrupoEntregaVale"),
        C{"TiendaValePago", "", 1, kPanel, TeEdit, Entero, 3, "Punto Venta", 0, false, {101, "DES"}}
            .EnPunto(8, 444, 40, 70)
            .ConSalida(1)
            .EnGrupo("GrupoEntregaVale"),
        C{"AnoValePago", "", 1, kPanel, TeEdit, Entero, 4, "Año"}.EnPunto(160, 444, 45, 30).EnGrupo("GrupoEntregaVale"),
        C{"SerieValePago", "", 1, kPanel, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM"}}
            .EnPunto(250, 444, 50, 40)
            .ConSalida(1)
            .Con(McMayusculas)
            .EnGrupo("GrupoEntregaVale"),
        C{"ValePago", "", 1, kPanel, TeEdit, Entero, 8, "Nº Vale"}.EnPunto(380, 444, 70, 50).EnGrupo("GrupoEntregaVale"),
        C{"ImporteValePago", "", 1, kPanel, TeEdit, Importe, 10, "Importe"}.EnPunto(510, 444, 80, 50).Con(McDesactivado).EnGrupo("GrupoEntregaVale"),
        // The voucher this sale issues.
        C{"TitValeAGenerar", "", 1, kPanel, TeEtiqueta, Texto, 0, "Datos Vale a generar"}.EnPunto(8, 472, 200).EnGrupo("GrupoValeAGenerar"),
        C{"TiendaVale", "", 1, kPanel, TeEdit, Entero, 3, "Punto Venta"}.EnPunto(8, 492, 40, 70).Con(McDesactivado).EnGrupo("GrupoValeAGenerar"),
        C{"AnoVale", "", 1, kPanel, TeEdit, Entero, 4, "Año"}.EnPunto(160, 492, 45, 30).Con(McDesactivado).EnGrupo("GrupoValeAGenerar"),
        C{"SerieVale", "", 1, kPanel, TeEdit, Texto, 5, "Serie"}.EnPunto(250, 492, 50, 40).Con(McDesactivado | McMayusculas).EnGrupo("GrupoValeAGenerar"),
        C{"Vale", "", 1, kPanel, TeEdit, Entero, 8, "Nº Vale"}.EnPunto(380, 492, 70, 50).Con(McDesactivado).EnGrupo("GrupoValeAGenerar"),
        C{"ImporteVale", "", 1, kPanel, TeEdit, Importe, 10, "Importe"}.EnPunto(510, 492, 80, 50).Con(McDesactivado).EnGrupo("GrupoValeAGenerar"),
        // OK and Cancel.
        C{"BotonOK", "", 1, kPanel, TeBoton, Texto, 0, "Aceptar"}.EnPunto(260, 526, 60).EnGrupo("TableroBotonesFinal"),
        C{"LabelOK", "", 1, kPanel, TeEtiqueta, Texto, 0, "Cerrar"}.EnPunto(330, 530, 120).EnGrupo("TableroBotonesFinal"),
        C{"BotonCancelar", "", 1, kPanel, TeBoton, Texto, 0, "Cancelar"}.EnPunto(470, 526, 80).EnGrupo("TableroBotonesFinal"),
        // The big captions; the panel stands right of the payments (placed
        // with the window's width).
        C{"TitCantidad", "", 1, kPanel, TeEtiqueta, Texto, 0, "Importe de Venta"}.EnPunto(440, 256, 200).EnGrupo("TableroCambio"),
        C{"Cantidad1", "", 1, kPanel, TeEtiqueta, Texto, 0, ""}.EnPunto(440, 272, 200).EnGrupo("TableroCambio"),
        C{"TitEntregado", "", 1, kPanel, TeEtiqueta, Texto, 0, "Entregado"}.EnPunto(440, 306, 200).EnGrupo("TableroCambio"),
        C{"Entrega1", "", 1, kPanel, TeEtiqueta, Texto, 0, ""}.EnPunto(440, 322, 200).EnGrupo("TableroCambio"),
        C{"TitCambio", "", 1, kPanel, TeEtiqueta, Texto, 0, "Cambio"}.EnPunto(440, 356, 200).EnGrupo("TableroCambio"),
        C{"Cambio1", "", 1, kPanel, TeEtiqueta, Texto, 0, ""}.EnPunto(440, 372, 200).EnGrupo("TableroCambio"),
    };
    return t;
}

// Builds the controls, caches pointers to them and wires the handlers. No sale data is read here;
// that waits for FormActivate, when the window is first shown. The window keeps a plain pointer to
// the till and uses it throughout, so the till has to outlive it.
TF105A::TF105A(TF105* t, QWidget* padre) : TFormulario(padre), Tpv(t) {
    setObjectName(QStringLiteral("F105A"));
    setWindowTitle(QStringLiteral("Final de Venta"));
    // Qt deletes the window after close() through a deferred delete, so the rest of the method
    // that called close() can still run, but no pointer to the window may be kept beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    // The hidden bar only delivers the keys: Enter from field to field and
    // every function key to Barra1Funcion.
    BotonesBarra teclas;
    // Each key is registered under its own number, 1 to 12, and Barra1Funcion receives that
    // number. It decides there what the key does, since most assignments come from the till's
    // configuration.
    for (int n = 1; n <= 12; ++n) teclas.Botones.push_back({n, "Proceso", "Función"});
    Barra1 = CrearBarraLote(this, 896, teclas, [this](int f) { Barra1Funcion(f); });
    Barra1->Fichero = 409;
    Barra1->hide();
    Controles = CrearCampos(this, nullptr, Campos());
    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    const auto q = [this](const char* n) { return Controles.Consulta(QString::fromLatin1(n)); };
    DocumentoaEmitir = e("DocumentoaEmitir"), NAno = e("NAno"), NSerie = e("NSerie"), NTicket = e("NTicket");
    Importe1 = e("Importe1"), Importe2 = e("Importe2"), Importe3 = e("Importe3"), ImporteCambio1 = e("ImporteCambio1");
    FormaPago1 = q("FormaPago1"), FormaPago2 = q("FormaPago2"), FormaPago3 = q("FormaPago3");
    Cliente = q("Cliente");
    NombreFiscalCliente = e("NombreFiscalCliente"), NombreCliente = e("NombreCliente"), NifCliente = e("NifCliente");
    DireccionCliente = e("DireccionCliente"), PoblacionCliente = e("PoblacionCliente");
    ProvinciaCliente = e("ProvinciaCliente"), PostalCliente = e("PostalCliente"), DescuentoTotal = e("DescuentoTotal");
    TiendaValePago = q("TiendaValePago"), SerieValePago = q("SerieValePago");
    AnoValePago = e("AnoValePago"), ValePago = e("ValePago"), ImporteValePago = e("ImporteValePago");
    TiendaVale = e("TiendaVale"), AnoVale = e("AnoVale"), SerieVale = e("SerieVale"), Vale = e("Vale");
    ImporteVale = e("ImporteVale");
    CodigoClubcliente = e("CodigoClubcliente"), ClienteClub = q("ClienteClub");
    BusquedaTelefono = e("BusquedaTelefono"), DescuentosTarjeta = e("DescuentosTarjeta");
    PuntosDisponibles = e("PuntosDisponibles"), PuntosConseguidos = e("PuntosConseguidos");
    PuntosCanjeados = e("PuntosCanjeados"), ImporteDtoPuntos = e("ImporteDtoPuntos");
    Cantidad1 = Controles.Etiqueta(QStringLiteral("Cantidad1"));
    Entrega1 = Controles.Etiqueta(QStringLiteral("Entrega1"));
    Cambio1 = Controles.Etiqueta(QStringLiteral("Cambio1"));
    LabelOK = Controles.Etiqueta(QStringLiteral("LabelOK"));
    BotonOK = Controles.Boton(QStringLiteral("BotonOK"));
    BotonCancelar = Controles.Boton(QStringLiteral("BotonCancelar"));
    BotonCanjearPuntos = Controles.Boton(QStringLiteral("BotonCanjearPuntos"));
    // Lists the groups that later code fetches by name to show, hide or resize them. A group added
    // to that code belongs in this list too.
    Controles.Exigir({"TableroClub", "TableroSuperior", "TableroCliente", "TableroEntrega", "GrupoEntregaVale",
                      "GrupoValeAGenerar", "TableroCambio", "TableroBotonesFinal"});
    BusquedaTelefono->SetCaracteres(QStringLiteral("0123456789"));
    NifCliente->SetMayusculas(true);
    DocumentoaEmitir->TabladeOpciones = 11;
    DocumentoaEmitir->EntradaenCombo();
    // The three method lists get the same condition, so a method offered for one payment is
    // offered for the other two.
    for (TEntradaConsulta* f : {FormaPago1, FormaPago2, FormaPago3}) f->SQLGrid = QStringLiteral("TPV='*'");
    QFont grande = Cantidad1->font();
    grande.setPointSize(20);
    grande.setBold(true);
    for (QLabel* l : {Cantidad1, Entrega1, Cambio1}) {
        l->setFont(grande);
        // The labels were created for the normal font; without a new height the 20-point digits
        // would be cut off.
        l->resize(l->width(), l->sizeHint().height());
    }
    {
        // Child widgets are clipped to their parent, so the panel has to grow with its taller
        // labels. QRect::bottom() is the last row inside the rectangle, hence the + 1: a label at
        // y 16 that is 32 high has bottom 47 and needs a panel 48 high.
        QFrame* cambio = Controles.Grupo(QStringLiteral("TableroCambio"));
        int fondo = 0;
        for (QLabel* l : cambio->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            fondo = std::max(fondo, l->geometry().bottom() + 1);
        cambio->resize(cambio->width(), std::max(cambio->height(), fondo));
    }
    // The methods' boxes as wide as the first one's whole caption.
    {
        // The name box is widened by whatever the caption lacks. With a caption of 300 pixels and
        // a field 190 wide it becomes 140 + 110 = 250; a caption that already fits leaves it at
        // 140. The three fields take the same width so that they stay aligned, although the
        // caption of the first one decides it.
        const int caption = QFontMetrics(FormaPago1->Etiqueta->font()).horizontalAdvance(FormaPago1->Titulo()) + 6;
        const int salida = kSalidaFormaPago + std::max(0, caption - FormaPago1->width());
        for (TEntradaConsulta* f : {FormaPago1, FormaPago2, FormaPago3}) f->SetWidthSalida(salida);
        QFrame* entrega = Controles.Grupo(QStringLiteral("TableroEntrega"));
        // The frame must contain the widened field. Its new width also matters later, because
        // DocumentoaEmitirSalidaconCambio places the change's panel from the right edge of this
        // frame.
        entrega->resize(std::max(entrega->width(), FormaPago1->x() + FormaPago1->width() + 2), entrega->height());
    }
    // The change follows every key typed in an amount.
    for (TEntrada* i : {Importe1, Importe2, Importe3})
        connect(i->Edicion, &QLineEdit::textEdited, this, [this] { CalcularCambio(); });
    // Without a focus policy a click leaves the cursor in the field being edited, so pressing a
    // button does not by itself set off that field's exit handler, and Tab skips the buttons.
    for (QPushButton* b : {BotonOK, BotonCancelar, BotonCanjearPuntos}) b->setFocusPolicy(Qt::NoFocus);

    connect(BotonOK, &QPushButton::clicked, this, [this] { BotonOKClick(); });
    connect(BotonCancelar, &QPushButton::clicked, this, [this] { BotonCancelarClick(); });
    connect(BotonCanjearPuntos, &QPushButton::clicked, this, [this] { FuncionPuntos(); });
    // The first amount has an exit handler of its own because it also fills in a missing payment
    // method; leaving the other amounts or the methods just computes the change again.
    Importe1->OnExit = [this](QObject*) { Importe1Exit(); };
    for (TEntrada* c : {Importe2, Importe3, static_cast<TEntrada*>(FormaPago1), static_cast<TEntrada*>(FormaPago2),
                        static_cast<TEntrada*>(FormaPago3)})
        c->OnExit = [this](QObject*) { CalcularCambio(); };
    FormaPago1->OnSalidaconCambio = [this](QObject*) { FormaPago1SalidaconCambio(); };
    DocumentoaEmitir->OnSalidaconCambio = [this](QObject*) { DocumentoaEmitirSalidaconCambio(); };
    Cliente->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    NombreFiscalCliente->OnSalidaconCambio = [this](QObject*) { NombreClienteSalidaconCambio(); };
    PostalCliente->OnSalidaconCambio = [this](QObject*) { PostalClienteSalidaconCambio(); };
    PoblacionCliente->OnSalidaconCambio = [this](QObject*) { PoblacionClienteSalidaconCambio(); };
    ValePago->OnSalidaconCambio = [this](QObject*) { ValePagoSalidaconCambio(); };
    CodigoClubcliente->OnSalidaconCambio = [this](QObject*) { CodigoClubclienteSalidaconCambio(); };
    ClienteClub->OnSalidaconCambio = [this](QObject*) { ClienteClubSalidaconCambio(); };
    BusquedaTelefono->OnSalidaconCambio = [this](QObject*) { BusquedaTelefonoSalidaconCambio(); };
    DescuentosTarjeta->OnExit = [this](QObject*) { DescuentosTarjetaExit(); };
    DescuentoTotal->OnExit = [this](QObject*) { DescuentoTotalExit(); };
    // Both discounts share this change handler, which passes the two of them to the till. The
    // password check is separate, in their OnExit handlers.
    DescuentosTarjeta->OnSalidaconCambio = [this](QObject*) { DescuentoTotalSalidaconCambio(); };
    DescuentoTotal->OnSalidaconCambio = [this](QObject*) { DescuentoTotalSalidaconCambio(); };
}

TF105A::~TF105A() = default;

// Qt sends a show event again when a hidden or minimised window returns. PrimerPaso keeps such an
// event from loading the till's data over what the cashier has typed.
void TF105A::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) FormActivate();
}

// Read from the till's TOT field at each call, so the value is current as soon as
// Tpv->CalcularTotal() has run and no copy has to be kept in step here.
double TF105A::TotalVenta() const { return Tpv->H("TOT")->Valor().toDouble(); }
// A total of exactly 0 counts as a sale, not as a return.
bool TF105A::Devolucion() const { return TotalVenta() < 0; }

// Voucher numbers run per shop, year and series. The lower limit of 1 matters because this window
// uses number 0 to mean that there is no voucher: an empty QVariant converts to 0 and so becomes
// voucher 1.
int TF105A::SiguienteVale(int Tienda, int Ano, const QString& Serie) const {
    QVariant v;
    SiguienteCodigoLista(406, {QString::number(Tienda), QString::number(Ano), Serie.trimmed()}, v);
    return std::max(1, v.toInt());
}

// Fills the window in a set order: till data first, then the voucher groups, the change and the
// layout, and the points last. CalcularCambio and the layout read fields and visibility set by the
// earlier steps, so moving a block can leave them working on empty values.
void TF105A::FormActivate() {
    if (PrimerPaso) return;
    // Set before the work begins, so a second call that arrives while the fields are being filled
    // returns at once.
    PrimerPaso = true;
    const RParametrosActual& p = ParametrosActual();
    const TDatosCerrarVenta& d = Tpv->DatosCerrarVenta;
    // The array counts from 0, so index 1 is the till's second configured function and index 11
    // its twelfth. The value found there is the number of the key that triggers it, with 0 meaning
    // that no key is assigned.
    const int funcion2 = Tpv->Funciones[1], funcion12 = Tpv->Funciones[11];
    Es4B = FaltaCliente = false;
    Cantidad1->setText(Tpv->Total1->text());
    LabelOK->setText(QStringLiteral("Cerrar (F%1)").arg(funcion2));
    QFont f9 = LabelOK->font();
    f9.setPointSize(9);
    LabelOK->setFont(f9);
    if (funcion12 != 0) BotonCanjearPuntos->setText(QStringLiteral("Canjear Puntos (F%1)").arg(funcion12));
    Entrega1->clear();
    Cambio1->clear();
    // F1 normally changes the document. If the configuration gives F1 to closing the sale, the
    // document moves to F2, so these two actions cannot share a key: closing on 1 gives 2, closing
    // on any other number gives 1.
    FuncionTipoEmision = 1;
    if (funcion2 == 1) {
        FuncionTipoEmision = 2;
        DocumentoaEmitir->SetTitulo(QString::fromUtf8("Emisión (F2. Cambiar)"));
    }
    // The customer's data and discount are restored together, and just when a customer was stored.
    // DescuentoTotalAnt takes the same discount, so passing through the field without changing it
    // does not ask for the password.
    if (d.Cliente != 0) {
        Cliente->SetValor(d.Cliente);
        NombreCliente->SetText(d.NombreCliente);
        NombreFiscalCliente->SetText(d.NombreFiscalCliente);
        NifCliente->SetText(d.NifCliente);
        PostalCliente->SetValor(d.PostalCliente);
        ProvinciaCliente->SetText(d.ProvinciaCliente);
        DireccionCliente->SetText(d.DireccionCliente);
        PoblacionCliente->SetText(d.PoblacionCliente);
        DescuentoTotal->SetValor(d.DescuentoTotal);
        DescuentoTotalAnt = d.DescuentoTotal;
    }
    CodigoClubcliente->SetText(d.CodigoClubcliente);
    PuntosCanjeados->SetValor(d.PuntosCanjeados);
    ImporteDtoPuntos->SetValor(d.ImporteDtoPuntos);
    DescuentosTarjeta->SetValor(d.DescuentosTarjeta);
    // The reference value for DescuentosTarjetaExit: the restored card discount is accepted as it
    // stands, and a password is due when it differs on leaving the field.
    DescuentosTarjetaAnt = d.DescuentosTarjeta;
    ClienteClub->SetValor(d.ClienteClub);
    PuntosDisponibles->SetValor(d.PuntosDisponibles);
    FormaPago3->SetValor(d.FormaPago3), Importe3->SetValor(d.Importe3);
    FormaPago2->SetValor(d.FormaPago2), Importe2->SetValor(d.Importe2);
    FormaPago1->SetValor(d.FormaPago1), Importe1->SetValor(d.Importe1);
    TiendaVale->SetValor(d.TiendaVale), AnoVale->SetValor(d.AnoVale), SerieVale->SetText(d.SerieVale);
    Vale->SetValor(d.Vale), ImporteVale->SetValor(d.ImporteVale);
    TiendaValePago->SetValor(d.TiendaValePago), AnoValePago->SetValor(d.AnoValePago);
    SerieValePago->SetText(d.SerieValePago), ValePago->SetValor(d.ValePago);
    ImporteValePago->SetValor(d.ImporteValePago);

    QWidget* entregaVale = Controles.Grupo(QStringLiteral("GrupoEntregaVale"));
    QWidget* valeGenerar = Controles.Grupo(QStringLiteral("GrupoValeAGenerar"));
    // With vouchers in use, a return goes out as a voucher, and a sale may be paid with one.
    // Without them both groups are hidden.
    if (p.SiVales) {
        if (!p.SiMultiTienda) {
            TiendaValePago->hide();
            TiendaVale->hide();
        }
        if (Devolucion()) {
            DevolucionComoVale();
        } else {
            // With a single shop the field is hidden and cannot be typed, yet the voucher is
            // looked up by shop, so the ticket's shop is filled in here. The year is a mere
            // suggestion, given when none was stored.
            if (!p.SiMultiTienda) TiendaValePago->SetValor(Tpv->Tienda->Valor().toInt());
            if (AnoValePago->Valor().toInt() == 0) AnoValePago->SetValor(Tpv->Ano->Valor().toInt());
            entregaVale->show();
            MostrarGrupoVale(Vale->Valor().toInt() != 0);
        }
    } else {
        entregaVale->hide();
        valeGenerar->hide();
    }
    // Has to come before the layout call below, since it may show or hide the group of the voucher
    // to issue and the layout measures what is visible.
    CalcularCambio();
    NAno->SetValor(Tpv->Ano->Valor().toInt());
    NSerie->SetText(Tpv->Serie->Text().trimmed());
    NTicket->SetValor(Tpv->Numero->Valor().toInt());
    // An older ticket's fourth document is the third one now.
    DocumentoaEmitir->SetValor(std::clamp(d.DocumentoAEmitir == 4 ? 3 : d.DocumentoAEmitir, 1, 3));
    // Called by hand to apply the restored document: it shows the matching groups and gives the
    // window its first size.
    DocumentoaEmitirSalidaconCambio();

    // The points offer and the points earned.
    const double disponibles = d.PuntosDisponibles, canjeados = d.PuntosCanjeados;
    // Points are offered on opening when there is a card with a balance, none were redeemed yet
    // and the total is positive. Asking again after a redemption would count it twice, and a
    // return or a zero total has nothing to discount.
    if (p.SiUtilizacionTarjetaFidelizacion && !d.CodigoClubcliente.isEmpty() && disponibles != 0 && canjeados == 0 &&
        TotalVenta() > 0) {
        PuntosDisponibles->SetValor(disponibles);
        CanjearPuntos(false);
    } else {
        // The stored balance is the one before redeeming, so what was redeemed is taken off for
        // display: 120 available with 100 redeemed shows 20. A negative result shows 0.
        PuntosDisponibles->SetValor(std::max(0.0, disponibles - canjeados));
    }
    CalcularPuntos();
    Importe1->Foco();
}

// Prepares the refund of a return as a voucher. A voucher number already present is kept, so
// reopening the window on the same return does not take another; otherwise the voucher gets the
// ticket's shop, year and series and the next number.
void TF105A::DevolucionComoVale() {
    if (Vale->Valor().toInt() == 0) {
        TiendaVale->SetValor(Tpv->Tienda->Valor().toInt());
        AnoVale->SetValor(Tpv->Ano->Valor().toInt());
        SerieVale->SetText(Tpv->Serie->Text().trimmed());
        Vale->SetValor(SiguienteVale(TiendaVale->Valor().toInt(), AnoVale->Valor().toInt(), SerieVale->Text()));
    }
    // A return has a negative total while the voucher carries a positive amount: a total of -25.40
    // gives a voucher of 25.40.
    ImporteVale->SetValor(RedondearImporte(-TotalVenta()));
    Controles.Grupo(QStringLiteral("TableroEntrega"))->hide();
    Controles.Grupo(QStringLiteral("GrupoEntregaVale"))->hide();
    Controles.Grupo(QStringLiteral("GrupoValeAGenerar"))->show();
}

void TF105A::MostrarGrupoVale(bool Mostrar) { Controles.Grupo(QStringLiteral("GrupoValeAGenerar"))->setVisible(Mostrar); }

// The tests are independent, not alternatives, so a number assigned to more than one of these
// actions runs them in this order. F12 is fixed; the closing and points keys come from the
// configuration.
void TF105A::Barra1Funcion(int Funcion) {
    if (Funcion == FuncionTipoEmision) {
        const int d = DocumentoaEmitir->Valor().toInt();
        // Steps through the documents 1, 2, 3 and back to 1. A value outside that range also
        // restarts at 1.
        DocumentoaEmitir->SetValor(d >= 3 || d < 1 ? 1 : d + 1);
        DocumentoaEmitirSalidaconCambio();
    }
    if (Funcion == Tpv->Funciones[1]) Validar();
    if (Funcion == 12) ImporteRestanteFoco();
    if (Tpv->Funciones[11] != 0 && Funcion == Tpv->Funciones[11]) FuncionPuntos();
}

void TF105A::BotonOKClick() { Validar(); }

// EscapeVentana tells the till that the sale was not finished; Validar sets the same flag to false
// when it was. The pole display or total is refreshed through the till, and the sale fields of
// this window are not handed back.
void TF105A::BotonCancelarClick() {
    Tpv->EscapeVentana = true;
    Tpv->VisualizarTotal();
    close();
}

// Runs on each key typed in an amount as well as on leaving fields, which is why it takes the
// amounts through ImporteTecleado. It changes the captions and the voucher to issue, but leaves
// the payments themselves alone.
void TF105A::CalcularCambio() {
    const RParametrosActual& p = ParametrosActual();
    EntradaCambio e;
    e.Total = TotalVenta();
    e.Importes = {ImporteTecleado(Importe1), ImporteTecleado(Importe2), ImporteTecleado(Importe3)};
    e.SiVales = p.SiVales;
    e.ImporteValePago = ImporteValePago->Valor().toDouble();
    const ResultadoCambio r = CalcularCambioVenta(e);
    if (!r.Calculado) return;  // a return refunded as a voucher
    Entrega1->setText(TextoEuros(r.Entregado));
    if (p.SiVales && e.Total >= 0) {
        // When the result calls for a voucher, a number is assigned just once: later keystrokes
        // change its amount and keep the number. As soon as the payments no longer call for one,
        // the whole key goes back to 0, and Validar takes that zero number as no voucher to hand
        // over.
        if (r.GenerarVale) {
            MostrarGrupoVale(true);
            if (Vale->Valor().toInt() == 0) {
                TiendaVale->SetValor(Tpv->Tienda->Valor().toInt());
                AnoVale->SetValor(Tpv->Ano->Valor().toInt());
                SerieVale->SetText(Tpv->Serie->Text().trimmed());
                Vale->SetValor(SiguienteVale(TiendaVale->Valor().toInt(), AnoVale->Valor().toInt(), SerieVale->Text()));
            }
            ImporteVale->SetValor(r.ImporteVale);
        } else {
            MostrarGrupoVale(false);
            TiendaVale->SetValor(0), AnoVale->SetValor(0), SerieVale->SetText(QString());
            Vale->SetValor(0), ImporteVale->SetValor(0);
        }
    }
    // The hidden field holds the change as a number, which is what reaches the till's CAM field;
    // the caption beside it is text for the cashier.
    ImporteCambio1->SetValor(r.Cambio);
    Cambio1->setText(TextoEuros(r.Cambio));
}

// To be used after something has altered what the till charges. The caption is set before
// TotalVisor because the display is sent that caption's text.
void TF105A::RecalcularTotal() {
    Tpv->CalcularTotal();
    Cantidad1->setText(TextoEuros(TotalVenta()));
    if (Tpv->Visor) TotalVisor();
    // With no payment entered, the whole total is proposed as the first one. An amount in any of
    // the three stops this, so what the cashier has typed is not overwritten. PagoUnico relies on
    // it by setting the first amount to 0.
    if (Importe2->Valor().toDouble() == 0 && Importe3->Valor().toDouble() == 0 && Importe1->Valor().toDouble() == 0) {
        Importe1->SetValor(RedondearImporte(TotalVenta()));
        // The single payment takes the ticket's method, as typing it would.
        if (Importe1->Valor().toDouble() != 0 && FormaPago1->Valor().toInt() == 0)
            FormaPago1->SetValor(Tpv->Pago->Valor().toInt());
    }
    CalcularCambio();
}

void TF105A::TotalVisor() {
    if (Tpv->Visor) Tpv->EnviarVisor(TramaTotalFinalVenta(Cantidad1->text()));
}

void TF105A::Importe1Exit() {
    // The till's method goes in as it is: the document the cashier chose
    // stays; only a method typed brings its own kind of document.
    if (Importe1->Valor().toDouble() != 0 && FormaPago1->Valor().toInt() == 0)
        FormaPago1->SetValor(Tpv->Pago->Valor().toInt());
    CalcularCambio();
}

// A payment method may bring its own kind of document, for example an invoice when TIPEMI is 2. A
// value of 0 states no preference and leaves the cashier's choice, as does a method that cannot be
// read. LeerRegistro1 must come first, since campo::Ent reads from the record it loaded.
void TF105A::FormaPago1SalidaconCambio() {
    const int f = FormaPago1->Valor().toInt();
    if (f == 0 || !LeerRegistro1(6, f)) return;
    if (const int t = campo::Ent(6, "TIPEMI"); t != 0) {
        DocumentoaEmitir->SetValor(t);
        DocumentoaEmitirSalidaconCambio();
    }
}

// Shows the groups that the chosen document needs and then sizes the window around them. The order
// matters: visibility is settled first, because both the width and the final height are taken from
// what is visible.
void TF105A::DocumentoaEmitirSalidaconCambio() {
    const RParametrosActual& p = ParametrosActual();
    const bool club = p.SiUtilizacionTarjetaFidelizacion, factura = DocumentoaEmitir->Valor().toInt() == 2;
    Controles.Grupo(QStringLiteral("TableroClub"))->setVisible(club);
    Controles.Grupo(QStringLiteral("TableroCliente"))->setVisible(factura);
    // isVisibleTo(this) tells whether a group would show once the window does. Plain isVisible()
    // is false for all children while the window itself is hidden, which would give the wrong
    // width at that point.
    const bool vales = Controles.Grupo(QStringLiteral("GrupoEntregaVale"))->isVisibleTo(this) &&
                       Controles.Grupo(QStringLiteral("GrupoValeAGenerar"))->isVisibleTo(this);
    // A minimum height built from the active parts. A sale with vouchers and loyalty cards but no
    // invoice gives 75 + 246 + 110 = 431; making it an invoice adds 110, so 541.
    int alto = 75 + (p.SiVales ? (Devolucion() ? 150 : 246) : 180) + (club ? 110 : 0) + (factura ? 110 : 0);
    // The loyalty or customer group, or the shop fields of several shops, need the full 896.
    // Otherwise it is 780 with both voucher groups on screen and 670 without.
    int ancho = (club || factura) ? 896 : p.SiMultiTienda ? 896 : vales ? 780 : 670;
    // The change's panel on the right of the payments, as wide as the
    // window leaves it.
    QFrame* entrega = Controles.Grupo(QStringLiteral("TableroEntrega"));
    QFrame* cambio = Controles.Grupo(QStringLiteral("TableroCambio"));
    const int x = entrega->x() + entrega->width() + kHuecoCambio;
    // What is left between the payments and the right margin, held at 0 so that a wide payment
    // frame cannot lead to a negative width.
    const int anchoCambio = std::max(0, ancho - kMargen - x);
    // Each title over its amount, each as tall as its font.
    int y = 0;
    for (const char* n : {"TitCantidad", "Cantidad1", "TitEntregado", "Entrega1", "TitCambio", "Cambio1"}) {
        QLabel* l = Controles.Etiqueta(QString::fromLatin1(n));
        l->setGeometry(0, y, anchoCambio, l->sizeHint().height());
        // Stacks the labels by their real heights. The gap is added after an amount and not after
        // a title, so each title stays close to the figure it belongs to.
        y = l->geometry().bottom() + 1 + (l == Cantidad1 || l == Entrega1 ? kHuecoFilaCambio : 0);
    }
    cambio->setGeometry(x, cambio->y(), anchoCambio, y);
    // As tall as the formula, and never shorter than what shows.
    int fondo = 0;
    // Looks at the direct children, which are the groups, and leaves out the key bar, which takes
    // no part in the layout. The lowest visible edge decides when it lies below the formula's
    // height.
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(this) && w != Barra1) fondo = std::max(fondo, w->geometry().bottom() + 1);
    // The size is fixed, so the cashier cannot drag it, but it is set anew each time the document
    // changes.
    setFixedSize(ancho, std::max(alto, fondo + kMargen));
}

// Copies the customer's record into the fields, where they can still be edited for this sale. Code
// 0 copies nothing but still reaches the recalculation at the end, so the till receives the
// discount now in the field.
void TF105A::ClienteSalidaconCambio() {
    const int c = Cliente->Valor().toInt();
    if (c != 0 && LeerRegistro1(10, c)) {
        NombreCliente->SetText(campo::Txt(10, "NOMCOM").trimmed());
        NombreFiscalCliente->SetText(campo::Txt(10, "NOM").trimmed());
        NifCliente->SetText(campo::Txt(10, "NIF").trimmed());
        DireccionCliente->SetText(campo::Txt(10, "DIR").trimmed());
        PoblacionCliente->SetText(campo::Txt(10, "POB").trimmed());
        ProvinciaCliente->SetText(campo::Txt(10, "PRO").trimmed());
        PostalCliente->SetValor(campo::Ent(10, "POS"));
        DescuentoTotal->SetValor(campo::Rea(10, "DTO"));
        // The discount comes from the customer's record and not from the cashier, so it becomes
        // the accepted value and DescuentoTotalExit asks no password for it.
        DescuentoTotalAnt = DescuentoTotal->Valor().toDouble();
        // The fifth mark decides whether the notice is shown at the till. Padding to five
        // characters makes at(4) valid for shorter texts: "**" becomes "**---", whose fifth mark
        // is "-", and no notice appears.
        const QString avisos = campo::Txt(10, "AVI").leftJustified(5, QLatin1Char('-'));
        if (avisos.at(4) == QLatin1Char('*')) {
            QString memo;
            LeerCampoMemo(10, QStringLiteral("TXTAVI"), memo);
            memo = QuitarLineasFinales(memo);
            // A customer marked for a notice but with a blank text does not interrupt the sale
            // with an empty window.
            if (!memo.trimmed().isEmpty()) {
                TFormularioAvisos a;
                a.TextoAviso = memo;
                a.Execute();
            }
        }
    } else if (c != 0) {
        // An unknown code does not block the sale: the names are replaced by a visible remark and
        // the other fields stay as they were, ready to be typed.
        NombreCliente->SetText(QStringLiteral("CLIENTE NO CODIFICADO"));
        NombreFiscalCliente->SetText(QStringLiteral("CLIENTE NO CODIFICADO"));
    }
    DescuentoTotalSalidaconCambio();
}

// Attached to the visible name field. If the cashier empties it, it gets the hidden NombreCliente
// back.
void TF105A::NombreClienteSalidaconCambio() {
    if (NombreFiscalCliente->Text().trimmed().isEmpty()) NombreFiscalCliente->SetText(NombreCliente->Text());
}

// A new postal code replaces both the town and the province, including anything typed there
// before, so they have to be corrected after the code and not before it.
void TF105A::PostalClienteSalidaconCambio() {
    const LugarPostal l = PoblacionProvincia(PostalCliente->Valor().toInt());
    PoblacionCliente->SetText(l.Poblacion);
    ProvinciaCliente->SetText(l.Provincia);
}

void TF105A::PoblacionClienteSalidaconCambio() {
    try {
        GrabarMunicipio(PostalCliente->Valor().toInt(), 0, PoblacionCliente->Text().trimmed());
    } catch (...) {
        // The reference of towns is a help for later typing; the sale goes on.
    }
}

// Fills the focused amount with what the other payments and the voucher leave to be paid, then
// moves on to its method and opens that field's list. If the cursor is not in one of the three
// amounts, nothing happens.
void TF105A::ImporteRestanteFoco() {
    const bool vales = ParametrosActual().SiVales;
    const double vale = ImporteValePago->Valor().toDouble(), total = TotalVenta();
    TEntrada* importes[3] = {Importe1, Importe2, Importe3};
    TEntradaConsulta* formas[3] = {FormaPago1, FormaPago2, FormaPago3};
    for (int i = 0; i < 3; ++i) {
        if (!TieneFoco(importes[i])) continue;
        // The remainder of the division wraps around to reach the two other payments: for the
        // second amount, i = 1, they are indexes 2 and 0.
        const double a = importes[(i + 1) % 3]->Valor().toDouble(), b = importes[(i + 2) % 3]->Valor().toDouble();
        importes[i]->SetValor(ImporteRestante(total, a, b, vales, vale));
        CalcularCambio();
        formas[i]->Foco();
        formas[i]->ClickenBoton();
        return;
    }
}

// Returns true once the sale has been handed to the till and the window is closing. False covers a
// failed check, a refusal by the terminal, a cancelled refund dialog and also the normal pause
// after the terminal approves, so a caller cannot read it as an error.
bool TF105A::Validar() {
    const RParametrosActual& p = ParametrosActual();
    FaltaCliente = false;
    ImportePagado = 0;
    Suma = 0;
    NoCerrar = false;
    EntradaValidacion e;
    e.Documento = DocumentoaEmitir->Valor().toInt();
    e.Cliente = Cliente->Valor().toInt();
    e.Pagos = {PagoVenta{FormaPago1->Valor().toInt(), Importe1->Valor().toDouble()},
               PagoVenta{FormaPago2->Valor().toInt(), Importe2->Valor().toDouble()},
               PagoVenta{FormaPago3->Valor().toInt(), Importe3->Valor().toDouble()}};
    e.Total = TotalVenta();
    e.SiVales = p.SiVales;
    e.ImporteValePago = ImporteValePago->Valor().toDouble();
    e.PagoTicket = Tpv->Pago->Valor().toInt();
    // The rules work on plain values and return corrected payments with the change. The ticket's
    // own method is supplied too, which is why the first payment is taken from the result below
    // and not from its field.
    const ResultadoValidacion r = ValidarFinalVenta(e);
    switch (r.Error) {
    case ErrorValidacion::FaltaCliente:
        ui::Avisos().Aviso(MensajeValidacion(r.Error), QString());
        FaltaCliente = true;
        Cliente->Foco();
        return false;
    case ErrorValidacion::FormasPago:
        ui::Avisos().Aviso(MensajeValidacion(r.Error), QString());
        FormaPago1->Foco();
        NoCerrar = true;
        return false;
    case ErrorValidacion::ImporteMenor:
        ui::Avisos().Aviso(MensajeValidacion(r.Error), QString());
        NoCerrar = true;
        return false;
    case ErrorValidacion::Ninguno: break;
    }
    // Every method the sale is paid with has its kind of payment, which the
    // cash closing counts.
    {
        TEntradaConsulta* formas[3] = {FormaPago1, FormaPago2, FormaPago3};
        for (int i = 0; i < 3; ++i) {
            const int f = i == 0 ? r.Pagos[0].Forma : formas[i]->Valor().toInt();
            // A payment without a method is skipped, as is one whose record cannot be read; the
            // rest need CAJ above 0. The first payment is checked with the method from the result,
            // which may not be on screen yet.
            if (f == 0 || !LeerRegistro1(6, f) || campo::Ent(6, "CAJ") > 0) continue;
            const AvisoFormaPagoTPV a = ComprobarFormaPagoTPV(f, false);
            ui::Avisos().Aviso(a.Linea1, a.Linea2);
            formas[i]->Foco();
            NoCerrar = true;
            return false;
        }
    }
    // Written back after the method checks have passed, so a rejected validation leaves the
    // cashier's first payment as it was typed.
    FormaPago1->SetValor(r.Pagos[0].Forma), Importe1->SetValor(r.Pagos[0].Importe);
    ImportePagado = r.ImportePagado;
    ImporteCambio1->SetValor(r.Cambio);
    Cambio1->setText(TextoEuros(r.Cambio));

    // The card terminal: the first validation hands the card amount to it,
    // the second one completes the sale once it has approved.
    bool esperarTerminal = false;
    EscapeVentana = false;
    // Pulsado4B is set once the terminal approves. The next validation then skips this block, so
    // the card is not charged a second time; after a refusal it is still false and another attempt
    // goes to the terminal again.
    if (!Pulsado4B) {
        double tarjeta = 0;
        for (const PagoVenta& pv : r.Pagos)
            if (pv.Forma != 0 && LeerRegistro1(6, pv.Forma) && campo::Ent(6, "COBDIR") == 2) {
                // All payments with a card method go to the terminal as one operation: 20.00 and
                // 15.50 by card plus 10.00 in cash send 35.50. Rounding at each step keeps binary
                // fractions from building up in the sum.
                tarjeta = RedondearImporte(tarjeta + pv.Importe);
                Es4B = true;
            }
        // With no card amount the terminal is left out and the sale is handed over on this first
        // press.
        if (tarjeta != 0) {
            const QString usuario = LeerCampoParametros(1, QStringLiteral("USUTPV")).trimmed();
            const QString clave = LeerCampoParametros(1, QStringLiteral("PASTPV"));
            const QString importe = ImporteTexto(false, tarjeta);
            RespuestaTerminal resp;
            if (tarjeta > 0) {
                // The reference joins series and number with a dot, for example "A.152", so the
                // operation can be matched with its ticket.
                resp = AbreVentas(usuario, clave, importe,
                                  Tpv->Serie->Text().trimmed() + QLatin1Char('.') + Tpv->Numero->Text().trimmed());
            } else {
                // Emptied before the dialog opens, so the identification of an earlier attempt
                // cannot be sent with this refund. If EscapeVentana is set when the dialog
                // returns, nothing is sent to the terminal.
                CodigoDevolucion.clear();
                FechaDevolucion.clear();
                auto* b = new TF105B(this);
                MostrarModal(b);
                if (EscapeVentana) return false;
                resp = AbreDevoluciones(usuario, clave, importe, CodigoDevolucion, QString(), FechaDevolucion);
            }
            if (!resp.Aceptada) {
                ui::Avisos().Aviso(QStringLiteral("La operación con tarjeta no ha sido aceptada"), resp.Mensaje);
                NoCerrar = true;
                return false;
            }
            // A refund's label is the identification dialog's.
            if (tarjeta > 0) LabelOK->setText(QStringLiteral("Validar (F8)"));
            Pulsado4B = true;
            esperarTerminal = true;
        }
    }
    // After an approval the method stops here with the window open, and the cashier validates
    // again to finish. That second pass repeats the checks above and then reaches the hand-back.
    if (EscapeVentana || esperarTerminal) return false;

    // Hand-back.
    TF105& t = *Tpv;
    // From here on the till's fields are written. This stays below every early return, so a sale
    // that is not completed does not leave payments or customer data half copied.
    t.H("DOCEMI")->SetValor(DocumentoaEmitir->Valor().toInt());
    t.H("PORDTO")->SetValor(DescuentoTotal->Valor().toDouble());
    t.H("CLI")->SetValor(Cliente->Valor().toInt());
    t.Controles["NombreCliente"]->SetText(NombreCliente->Text());
    t.H("FIS")->SetText(NombreFiscalCliente->Text());
    t.H("CIF")->SetText(NifCliente->Text());
    t.H("POS")->SetValor(PostalCliente->Valor().toInt());
    t.H("PRO")->SetText(ProvinciaCliente->Text());
    t.H("DIR")->SetText(DireccionCliente->Text());
    t.H("POB")->SetText(PoblacionCliente->Text());
    t.H("PCON")->SetValor(PuntosConseguidos->Valor().toDouble());
    t.H("PAG1")->SetValor(FormaPago1->Valor().toInt()), t.H("IMP1")->SetValor(Importe1->Valor().toDouble());
    t.H("PAG2")->SetValor(FormaPago2->Valor().toInt()), t.H("IMP2")->SetValor(Importe2->Valor().toDouble());
    t.H("PAG3")->SetValor(FormaPago3->Valor().toInt()), t.H("IMP3")->SetValor(Importe3->Valor().toDouble());
    t.H("CAM")->SetValor(ImporteCambio1->Valor().toDouble());
    t.H("IMPPAG")->SetValor(ImportePagado);
    // The voucher number decides for its whole key. With number 0 the shop, year, series and
    // amount are cleared as well, so the year or shop suggested on screen does not reach the till
    // as part of a voucher that does not exist. The voucher given as payment is treated the same
    // way below.
    const bool conVale = Vale->Valor().toInt() != 0;
    t.Controles["TiendaVale"]->SetValor(conVale ? TiendaVale->Valor().toInt() : 0);
    t.Controles["AnoVale"]->SetValor(conVale ? AnoVale->Valor().toInt() : 0);
    t.Controles["SerieVale"]->SetText(conVale ? SerieVale->Text().trimmed() : QString());
    t.Controles["Vale"]->SetValor(conVale ? Vale->Valor().toInt() : 0);
    t.Controles["ImporteVale"]->SetValor(conVale ? ImporteVale->Valor().toDouble() : 0.0);
    const bool conPago = ValePago->Valor().toInt() != 0;
    t.H("TVALP")->SetValor(conPago ? TiendaValePago->Valor().toInt() : 0);
    t.H("AVALP")->SetValor(conPago ? AnoValePago->Valor().toInt() : 0);
    t.H("SVALP")->SetText(conPago ? SerieValePago->Text().trimmed() : QString());
    t.H("CVALP")->SetValor(conPago ? ValePago->Valor().toInt() : 0);
    t.H("IVALP")->SetValor(conPago ? ImporteValePago->Valor().toDouble() : 0.0);
    t.EscapeVentana = false;
    // Set before close(), so anything that runs during closing already sees the sale as completed.
    Completada = true;
    close();
    return true;
}

// Looks the voucher up by shop, year, series and number and checks it against the ticket's date.
// The amount comes from the voucher itself, as the field cannot be typed in. A rejected voucher
// goes back to number 0 and amount 0, so it counts neither in the change nor in the hand-over.
void TF105A::ValePagoSalidaconCambio() {
    if (ValePago->Valor().toInt() != 0) {
        const EstadoVale v = LeerEstadoVale(TiendaValePago->Valor().toInt(), AnoValePago->Valor().toInt(),
                                            SerieValePago->Text(), ValePago->Valor().toInt());
        const AvisoVale a = ComprobarValePago(v, Tpv->Fecha->Valor().toInt());
        if (a.Valido()) {
            ImporteValePago->SetValor(v.IMP);
        } else {
            ui::Avisos().Aviso(a.Linea1, a.Linea2);
            ValePago->SetValor(0);
            ImporteValePago->SetValor(0);
            ValePago->Foco();
        }
    } else {
        ImporteValePago->SetValor(0);
    }
    CalcularCambio();
}

// ---------------------------------------------------------------------------
// Loyalty card

void TF105A::CodigoClubclienteSalidaconCambio() {
    // Clears the previous card's points mode and discount before the lookup, so an unknown or
    // emptied code does not inherit them.
    Tpv->CalculoPuntoPorLinea = false;
    DescuentosTarjeta->SetValor(0);
    const QString tarjeta = CodigoClubcliente->Text().trimmed();
    // The card is searched by its BAR code, and the code as stored then replaces what was typed.
    // One that is not found is erased, which the points methods treat as having no card.
    if (!tarjeta.isEmpty() && LeerRegistroTexto(120, QStringLiteral("BAR"), tarjeta)) {
        CodigoClubcliente->SetText(campo::Txt(120, "BAR").trimmed());
        DescuentosTarjeta->SetValor(campo::Rea(120, "DTO"));
        ClienteClub->SetValor(campo::Ent(120, "COD"));
        Tpv->CalculoPuntoPorLinea = campo::Marca(120, "CALLIN");
    } else {
        CodigoClubcliente->SetText(QString());
    }
    // The discount set by the card is the accepted one, so leaving the field does not ask for a
    // password.
    DescuentosTarjetaAnt = DescuentosTarjeta->Valor().toDouble();
    // The till must have the card and its discount before it computes the total, because redeeming
    // points works on that total. The points earned come last, after any redemption has changed
    // the amount to pay.
    Tpv->CodigoClubCliente->SetText(CodigoClubcliente->Text());
    Tpv->H("DTOTAR")->SetValor(DescuentosTarjeta->Valor().toDouble());
    Tpv->CalcularTotal();
    FuncionPuntos();
    CalcularPuntos();
}

// Turns a card number into its BAR code and continues as if that code had been entered. Number 0
// or an unknown one gives an empty code, which removes the card from the sale.
void TF105A::ClienteClubSalidaconCambio() {
    const int c = ClienteClub->Valor().toInt();
    const QString bar = c != 0 && LeerRegistro1(120, c) ? campo::Txt(120, "BAR").trimmed() : QString();
    CodigoClubcliente->SetText(bar);
    Tpv->CodigoClubCliente->SetText(bar);
    CodigoClubclienteSalidaconCambio();
}

void TF105A::BusquedaTelefonoSalidaconCambio() {
    const QString tel = BusquedaTelefono->Text().trimmed();
    if (tel.isEmpty()) return;
    // The phone goes as a quoted value that the data layer binds, never
    // into the statement's text.
    auto q = AbrirConsultaFichero(120, QStringLiteral("COD"), QStringLiteral("COD,BAR"),
                                  QStringLiteral("TELFIJ=") + TextoCondicion(tel) + QStringLiteral(" OR TELMOV=") +
                                      TextoCondicion(tel));
    // A failed query and one without rows are treated alike: the cashier is told, and the field is
    // emptied and focused for another try.
    if (!q || q->Eof()) {
        CerrarConsulta(q);
        ui::Avisos().Aviso(QString::fromUtf8("No existe ningún Nº de Tarjeta asociado al teléfono indicado"), QString());
        BusquedaTelefono->SetText(QString());
        BusquedaTelefono->Foco();
        return;
    }
    // The phone may be on several cards; the query is ordered by COD and its first row is used.
    // The values are copied out and the query closed before the card handler starts reads of its
    // own.
    const int cod = q->Entero(QStringLiteral("COD"));
    const QString bar = q->Texto(QStringLiteral("BAR")).trimmed();
    CerrarConsulta(q);
    ClienteClub->SetValor(cod);
    CodigoClubcliente->SetText(bar);
    Tpv->CodigoClubCliente->SetText(bar);
    CodigoClubclienteSalidaconCambio();
}

namespace {
// An empty optional means that the password could not be asked, which is different from an empty
// password having been typed.
std::optional<QString> PreguntarContrasena(int Tipo) {
    TAplicacion* app = ObtenerAplicacion();
    if (!app || !app->Servicios.FormularioContrasena) return std::nullopt;
    return app->Servicios.FormularioContrasena(Tipo);
}
// With no password configured the change is accepted without asking. If one is configured but the
// form is not available, the answer is a refusal. The comparison is exact, capitals included.
bool ContrasenaTPVAceptada() {
    const QString clave = ParametrosActual().ContrasenaTPV;
    if (clave.isEmpty()) return true;
    const std::optional<QString> t = PreguntarContrasena(kContrasenaOperacion);
    return t && *t == clave;
}
}  // namespace

// The password is requested when the value differs from the last accepted one, as && does not
// evaluate its right side otherwise. If refused, the old discount returns to the field; either way
// the value left there becomes the new reference. DescuentoTotalExit does the same for the
// customer's discount.
void TF105A::DescuentosTarjetaExit() {
    if (DescuentosTarjeta->Valor().toDouble() != DescuentosTarjetaAnt && !ContrasenaTPVAceptada())
        DescuentosTarjeta->SetValor(DescuentosTarjetaAnt);
    DescuentosTarjetaAnt = DescuentosTarjeta->Valor().toDouble();
}

void TF105A::DescuentoTotalExit() {
    if (DescuentoTotal->Valor().toDouble() != DescuentoTotalAnt && !ContrasenaTPVAceptada())
        DescuentoTotal->SetValor(DescuentoTotalAnt);
    DescuentoTotalAnt = DescuentoTotal->Valor().toDouble();
}

// The till's two discount fields are set before CalcularTotal, which works on the till's data. The
// caption, display, change and points then follow from the new total.
void TF105A::DescuentoTotalSalidaconCambio() {
    Tpv->H("PORDTO")->SetValor(DescuentoTotal->Valor().toDouble());
    Tpv->H("DTOTAR")->SetValor(DescuentosTarjeta->Valor().toDouble());
    Tpv->CalcularTotal();
    Cantidad1->setText(TextoEuros(TotalVenta()));
    if (Tpv->Visor) TotalVisor();
    CalcularCambio();
    CalcularPuntos();
}

// Keeps a single exact payment in step with a changing total. With a total of 40 and a first
// payment of 40, the payment is emptied, and if the new total is 35 RecalcularTotal proposes 35. A
// payment of 50 differs from the total and is kept as money handed over. The comparison needs the
// total from before the recalculation, so it has to come first.
void TF105A::PagoUnico() {
    if (Importe2->Valor().toDouble() == 0 && Importe3->Valor().toDouble() == 0 &&
        RedondearImporte(Importe1->Valor().toDouble()) == RedondearImporte(TotalVenta()))
        Importe1->SetValor(0);
    RecalcularTotal();
}

// Offers to turn the balance into a discount and changes nothing unless the cashier confirms.
// DesdeFuncion tells who called: FuncionPuntos places the cursor itself afterwards, while on
// opening the window it is done here.
void TF105A::CanjearPuntos(bool DesdeFuncion) {
    const double d = PuntosDisponibles->Valor().toDouble();
    const CanjePuntos c = CalcularCanjePuntos(d, ParametrosActual().EurosPorPunto, TotalVenta());
    // The balance in the program's number format, two decimals as on the card.
    const QString saldo = QString::number(d, 'f', 2).replace(QLatin1Char('.'), os::Regional().SeparadorDecimal);
    const QString l1 = (DesdeFuncion ? QStringLiteral("Confirma Canjear los puntos de la ")
                                     : QStringLiteral("Confirma canjear los puntos de la ")) +
                       QStringLiteral("\"Tarjeta Cliente\"");
    const QString l2 = QStringLiteral("Saldo Puntos: ") + saldo + QStringLiteral(", Importe Descuento: ") +
                       ImporteTexto(true, c.Valor) + QString::fromUtf8(" €");
    if (!ui::Avisos().Confirmar(l1, l2, false)) return;
    PuntosCanjeados->SetValor(c.Canjeados);
    ImporteDtoPuntos->SetValor(c.Descuento);
    PuntosDisponibles->SetValor(c.Disponibles);
    // The points and their discount must be in the till before PagoUnico, which makes the till
    // compute the total from its own fields.
    Tpv->H("PCAN")->SetValor(c.Canjeados);
    Tpv->H("IMPPUN")->SetValor(c.Descuento);
    PagoUnico();
    if (!DesdeFuncion) Importe1->Foco();
}

// Withdraws an earlier redemption before offering a new one, so pressing the key twice does not
// add up two discounts. PagoUnico brings the total back to its value without points, and the offer
// is then worked out on that. If the cashier declines, the sale stays without redeemed points.
void TF105A::FuncionPuntos() {
    const QString tarjeta = CodigoClubcliente->Text().trimmed();
    if (tarjeta.isEmpty()) return;
    PuntosCanjeados->SetValor(0);
    ImporteDtoPuntos->SetValor(0);
    Tpv->H("PCAN")->SetValor(0);
    Tpv->H("IMPPUN")->SetValor(0);
    // The balance is computed again for the card with the ticket's date, key and hour, instead of
    // trusting the figure on screen, from which redeemed points may already have been subtracted.
    const double disponibles = CalcularPuntosDisponibles(
        tarjeta, Tpv->Fecha->Valor().toInt(), Tpv->Tienda->Valor().toInt(), Tpv->Ano->Valor().toInt(),
        Tpv->Serie->Text().trimmed(), Tpv->Numero->Valor().toInt(), Tpv->Hora->Valor().toInt());
    PuntosDisponibles->SetValor(disponibles);
    PagoUnico();
    if (disponibles != 0 && PuntosCanjeados->Valor().toDouble() == 0 && TotalVenta() > 0) CanjearPuntos(true);
    Importe1->Foco();
}

void TF105A::CalcularPuntos() {
    const RParametrosActual& p = ParametrosActual();
    // Set to 0 first, so the early return for a missing card or a disabled loyalty scheme leaves
    // no points from a previous card to be handed over.
    PuntosConseguidos->SetValor(0);
    const QString tarjeta = CodigoClubcliente->Text().trimmed();
    if (!p.SiUtilizacionTarjetaFidelizacion || tarjeta.isEmpty()) return;
    // The till does the counting because it holds the lines; the discounts are passed from this
    // window, as they may have just been changed here.
    PuntosConseguidos->SetValor(Tpv->PuntosVenta(tarjeta, DescuentoTotal->Valor().toDouble(),
                                                 DescuentosTarjeta->Valor().toDouble()));
}

RespuestaTerminal TF105A::AbreVentas(const QString& Usuario, const QString& Contrasena, const QString& Importe,
                                     const QString& Referencia) {
    const QString importe = NormalizarImporteTerminal(Importe);
    // With no terminal registered the operation counts as accepted, so a till without this
    // integration can still take card payments. The same holds for refunds in AbreDevoluciones.
    if (!Ventas()) return {true, QString()};
    return Ventas()(Usuario, Contrasena, importe, Referencia);
}

RespuestaTerminal TF105A::AbreDevoluciones(const QString& Usuario, const QString& Contrasena, const QString& Importe,
                                           const QString& CodigoDev, const QString& Sexto, const QString& FechaDev) {
    // Brings the amount into the terminal's form, the same conversion used for sales; the
    // identification of the original operation is passed on untouched.
    const QString importe = NormalizarImporteTerminal(Importe);
    if (!Devoluciones()) return {true, QString()};
    return Devoluciones()(Usuario, Contrasena, importe, CodigoDev, Sexto, FechaDev);
}

}  // namespace vkt
