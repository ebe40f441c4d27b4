/*
 * Prints in one run the receipts that match the ranges typed in the window. The bar's button
 * arrives at Barra1Funcion, which starts ImprimirGrupoRecibos; that turns the fields into
 * conditions on the receipts, checks the invoice date of each one found and hands it to the print
 * hook of ServiciosLotes. A receipt that printed has its MODIMP mark cleared. No list is kept
 * between runs, so each press reads the fields afresh.
 */
#include "reporting/TF46.h"

#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"

#include <QDate>
#include <QGroupBox>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Containers of the fields: -2 is the first box given to CrearCampos (recibos) and -3 the second
// (cliente), so the order of that list matters.
constexpr int kRecibos = -2, kCliente = -3;

const BotonesBarra kBotones{0, 0, 0, 0, {{1, "Impresora", "Imprimir Recibos"}}};

}  // namespace

const std::vector<CampoFormulario>& TF46::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Ano", "ANO", 0, kRecibos, TeEdit, Entero, 4, "Año"}.EnPunto(10, 22, 50, 130),
        C{"Serie", "SER", 0, kRecibos, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 48, 50, 130)
            .ConSalida(200)
            .Con(McMayusculas),
        C{"FacturaInicial", "", 0, kRecibos, TeEdit, Entero, 6, "Factura"}.EnPunto(10, 74, 70, 130),
        C{"FacturaFinal", "", 0, kRecibos, TeEdit, Entero, 6, "A"}.EnPunto(280, 74, 70, 20),
        C{"FechaFacturaInicial", "", 0, kRecibos, TeFechaCalendar, Fecha, 0, "Fecha Factura"}.EnPunto(10, 100, 90, 130),
        C{"FechaFacturaFinal", "", 0, kRecibos, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(280, 100, 90, 20),
        C{"FechaInicial", "", 0, kRecibos, TeFechaCalendar, Fecha, 0, "Fecha Vto."}.EnPunto(10, 126, 90, 130),
        C{"FechaFinal", "", 0, kRecibos, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(280, 126, 90, 20),
        C{"Tipo", "TIP", 0, kRecibos, TeEdit, Entero, 3, "Tipo Forma Pago", 0, false, {5}}
            .EnPunto(10, 152, 50, 130)
            .ConSalida(200),
        C{"Condiciones", "", 0, kRecibos, TeOpciones, Entero, 0, "Condiciones Recibos"}.EnPunto(10, 178, 170, 130),
        C{"Cliente", "", 0, kCliente, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NIF"}}
            .EnPunto(10, 22, 80, 130)
            .ConSalida(200),
    };
    return t;
}

TF46::TF46(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F46"));
    setWindowTitle(QString::fromUtf8("Impresión de recibos"));
    setFixedSize(480, 340);
    Barra1 = CrearBarraLote(this, 480, kBotones, [this](int f) { Barra1Funcion(f); });
    auto* recibos = new QGroupBox(QString::fromUtf8("Acotación por recibos"), this);
    recibos->setFixedSize(460, 212);
    auto* cliente = new QGroupBox(QString::fromUtf8("Acotación por cliente"), this);
    cliente->setFixedSize(460, 56);
    Controles = CrearCampos(this, nullptr, Campos(), {recibos, cliente});
    ApilarFilas(this, {{0, {Barra1}}, {5, {recibos}, 10}, {6, {cliente}, 10}});
    Ano = Controles["Ano"];
    Serie = Controles.Consulta("Serie");
    FacturaInicial = Controles["FacturaInicial"];
    FacturaFinal = Controles["FacturaFinal"];
    FechaFacturaInicial = Controles["FechaFacturaInicial"];
    FechaFacturaFinal = Controles["FechaFacturaFinal"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Tipo = Controles.Consulta("Tipo");
    Condiciones = Controles["Condiciones"];
    Cliente = Controles.Consulta("Cliente");
    Serie->SQLGrid = QStringLiteral("(TIP=2)");
    Serie->setToolTip(QStringLiteral("Serie Factura"));
    // The order of these texts fixes the numbers that ImprimirGrupoRecibos switches on: 1 pending,
    // 2 collected, 3 modified, 4 all.
    Condiciones->SetItems({QStringLiteral("Imprimir Pendientes"), QStringLiteral("Imprimir Cobrados"),
                           QStringLiteral("Imprimir Modificados"), QStringLiteral("Imprimir Todos")});
    Condiciones->EntradaenCombo();
    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
}

void TF46::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    // Starts on "Imprimir Pendientes" and the current year. This is done on the first showing
    // only, so later showings keep what the user typed.
    Condiciones->SetVe(1);
    Ano->SetValor(QDate::currentDate().year());
    const QString serie = ParametrosActual().SerieFacturasClientes.trimmed();
    // With a default series filled in, the cursor goes straight to the invoice number; otherwise
    // the series must be typed first.
    if (!serie.isEmpty()) {
        Serie->SetValor(serie);
        FacturaInicial->setFocus();
    } else {
        Serie->setFocus();
    }
}

void TF46::SerieSalidaconCambio() { ComprobarTipoSerie(*Serie, 2, "La serie no es de facturas"); }

void TF46::Barra1Funcion(int Funcion) {
    // The bar also hands on key codes of the field being typed in, so codes other than 1 must go
    // on being ignored.
    if (Funcion == 1) ImprimirGrupoRecibos();
}

void TF46::ImprimirGrupoRecibos() {
    QStringList c;
    // A year of 0 adds no condition, and neither do the other fields left empty: invoice 10 to 0
    // asks for FAC>=10 with no upper limit.
    CondicionEntero(c, "ANO", "=", Ano->Valor().toInt());
    CondicionTexto(c, "SER", Serie->Valor().toString());
    CondicionEntero(c, "FAC", ">=", FacturaInicial->Valor().toInt());
    CondicionEntero(c, "FAC", "<=", FacturaFinal->Valor().toInt());
    CondicionEntero(c, "FVTO", ">=", FechaInicial->Valor().toInt());
    CondicionEntero(c, "FVTO", "<=", FechaFinal->Valor().toInt());
    CondicionEntero(c, "CLI", "=", Cliente->Valor().toInt());
    CondicionEntero(c, "TIP", "=", Tipo->Valor().toInt());
    c << QStringLiteral("(ANUL='' OR ANUL IS NULL)");
    switch (Condiciones->Ve()) {
        // In SQL a comparison with NULL is not true, so without the second test receipts whose COB
        // was never filled would be missing from the pending ones.
        case 1: c << QStringLiteral("(COB<>'*' OR COB IS NULL)"); break;
        case 2: c << QStringLiteral("COB='*'"); break;
        // Both conditions must hold: marked as modified and with TEXTO empty.
        case 3: c << QStringLiteral("MODIMP='*'") << QStringLiteral("(TEXTO='' OR TEXTO IS NULL)"); break;
        default: break;
    }
    // These bounds concern the invoice's date, not the receipt's due date, so they are not in the
    // conditions above and are checked in the loop against the invoice record.
    const int desde = FechaFacturaInicial->Valor().toInt(), hasta = FechaFacturaFinal->Valor().toInt();
    const int modelo = ParametrosActual().ModeloImpreso;
    const FuncionLoteRecibo& imprimir = ServiciosLotes().ImprimirRecibo;
    AbrirMensaje(QStringLiteral("Generando recibos..."), false);
    try {
        // The loop changes MODIMP in this same file 28, and choice 3 selects by that field, so
        // receipts already printed stop meeting the condition while the result is still being
        // walked through.
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(28, QStringLiteral("ANO,SER,FAC,COD"),
                                                               QStringLiteral("ANO,SER,FAC,COD"), UnirCondiciones(c),
                                                               ocCargarTodo);
        for (; q && !q->Eof(); q->Next()) {
            const int ano = q->Valor("ANO").toInt(), fac = q->Valor("FAC").toInt(), cod = q->Valor("COD").toInt();
            const QString ser = q->Valor("SER").toString();
            const QString numero = QString::number(ano) + u'.' + ser + u'.' + QString::number(fac) + u'.' +
                                   QString::number(cod);
            // Each receipt has its own try: a database error is shown with its number and the run
            // goes on with the next.
            try {
                // The invoice is read by year, series and number; a receipt whose invoice is not
                // found is passed over.
                if (!LeerRegistro3(19, ano, ser, fac)) continue;
                QVariant v;
                LeerCampoFichero(19, QStringLiteral("FEC"), v);
                const int fecha = v.toInt();
                // A bound of 0 is no bound. From 20240101 with no end date, an invoice of 20231231
                // is skipped and one of 20240101 prints.
                if ((desde != 0 && fecha < desde) || (hasta != 0 && fecha > hasta)) continue;
                ActualizarMensaje(QStringLiteral("Recibo: ") + numero);
                // Only a receipt that printed loses its mark.
                if (imprimir && imprimir(ano, ser, fac, cod, modelo))
                    ModificarRegistroComprobado(
                        28, {QString::number(ano), ser, QString::number(fac), QString::number(cod)},
                        QStringLiteral("MODIMP"), {QString()});
            } catch (const db::ErrorBD& e) {
                MostrarAviso(e.Mensaje(), QStringLiteral("Recibo: ") + numero);
            }
        }
        CerrarConsulta(q);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
    }
    CerrarMensaje();
}

}  // namespace vkt
