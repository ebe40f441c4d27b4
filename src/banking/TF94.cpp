#include "banking/TF31.h"
#include "banking/TF94.h"

#include <QDate>
#include <QGroupBox>
#include <QPushButton>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "banking/Agrupacion.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/RegistroFormularios.h"
#include "einvoice/FilasFichero.h"

namespace vkt {

namespace {

const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Diskette", "Realizar Agrupación"},
                             {3, "Nuevo", "Nueva Agrupacion"},
                             {5, "Lupa", "Visualizar Recibos pendientes"},
                             {7, "BAR4", "Listado por Impresora"}}};

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }

}  // namespace

const std::vector<CampoFormulario>& TF94::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"Cliente", "", 0, -2, TeEdit, Entero, 10, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 22, 0, 70)
            .ConSalida(300),
        C{"AnoNuevo", "", 0, -3, TeEdit, Entero, 4, "Año"}.EnPunto(10, 22, 0, 80),
        C{"Serie", "", 0, -3, TeEdit, Texto, 5, "Serie", 0, false, {15}}.EnPunto(10, 47, 0, 80).Con(McMayusculas),
        C{"Factura", "", 0, -3, TeEdit, EnteroLargo, 6, "Factura"}.EnPunto(10, 72, 0, 80),
        C{"Recibo", "", 0, -3, TeEdit, Entero, 8, "Nº Recibo"}.EnPunto(200, 72, 0, 70),
        C{"Iban1", "", 0, -3, TeEdit, Texto, 34, "IBAN"}.EnPunto(10, 97, 260, 80),
        C{"FPago", "", 0, -3, TeEdit, Entero, 3, "Forma Pago", 0, false, {6}}.EnPunto(10, 122, 0, 80).ConSalida(200),
        C{"FechaVto", "", 0, -3, TeFechaCalendar, Fecha, 0, "Fecha Vto"}.EnPunto(10, 147, 80, 80),
        C{"Importe", "", 0, -3, TeEdit, Importe, 0, "Total Recibo"}.EnPunto(200, 147, 90, 80).Con(McDesactivado),
    };
    return t;
}

TF94::TF94(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F94"));
    setWindowTitle(QStringLiteral("Acceso a Recibos"));
    setFixedSize(900, 560);
    // The grouping writes the receipts.
    Barra1 = CrearBarraMarcas(this, kBotones, {28});
    auto* busqueda = new QGroupBox(QStringLiteral("Datos Busqueda recibos"), this);
    busqueda->setFixedHeight(52);
    auto* nuevo = new QGroupBox(QStringLiteral("Datos Recibo Agrupado"), this);
    nuevo->setFixedHeight(180);
    Controles = CrearCampos(this, nullptr, Campos(), {busqueda, nuevo});
    Controles.Exigir({"Cliente", "AnoNuevo", "Serie", "Factura", "Recibo", "Iban1", "FPago", "FechaVto", "Importe"});

    // The receipts are ticked by the keyboard too: Space on the current row.
    Tabla1 = CrearTablaMarcas(this,
                              {{"LIN", "", 1}, {"ANO", "Año", 40}, {"SER", "Serie", 50}, {"FAC", "Factura", 70},
                               {"FFAC", "Fecha Fact.", 80}, {"COD", "Recibo", 50}, {"PAG", "Forma Pago", 230},
                               {"FVTO", "Fecha Vto.", 80}, {"TOT", "Total", 90}, {"INCLU", "", 30}},
                              QStringLiteral("1,E0,3,E0,4,F,5,E0,6,C(6-NOM),7,F,8,M1"), [this] { Barra1DespuesdeLeer(); });
    Tabla1->setFixedHeight(272);
    BotonGrafico1 = CrearBotonInvertir(this, [this] { BitBtn1Click(); });
    // The search, the receipts' grid with the selection button beside it, and
    // the grouped receipt under them.
    ApilarFilas(this, {{0, {Barra1}}, {3, {busqueda}, 4, 4}, {4, {Tabla1, BotonGrafico1}, 4, 6, 2}, {4, {nuevo}, 4, 4}});

    FicTemporal = trabajo_.Tabla;
    NumFicTemporal = trabajo_.Slot;
    Tabla1->SetDataSet(FicTemporal);

    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    E("Cliente")->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    E("Serie")->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    E("Recibo")->OnSalidaconCambio = [this](QObject*) { ReciboSalidaconCambio(); };
}

TF94::~TF94() {
    Tabla1->SetDataSet(nullptr);
}

void TF94::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    LimpiarDatos();
}

void TF94::LimpiarDatos() {
    E("AnoNuevo")->SetVe(QDate::currentDate().year());
    E("Serie")->SetText(QString());
    for (const char* n : {"Factura", "Recibo", "Cliente", "FPago"}) E(n)->SetVe(0);
    E("FechaVto")->SetVf(0);
    E("Importe")->SetV(0);
    E("Iban1")->SetText(QString());
    FicTemporal->Vaciar();
    Tabla1->Refrescar();
    ClienteAnt = 0;
    E("Cliente")->Foco();
    Barra1->HayModificacion = false;
}

void TF94::ClienteSalidaconCambio() {
    const int cliente = E("Cliente")->Ve();
    if (ClienteAnt != 0 && ClienteAnt != cliente) {
        if (ui::Avisos().Confirmar(QStringLiteral("el cliente ha sido cambido"), QString::fromUtf8("¿Continuar?"), false)) {
            ClienteAnt = cliente;
            FicTemporal->Vaciar();
            Tabla1->Refrescar();
            E("Importe")->SetV(0);
        } else {
            E("Cliente")->SetVe(ClienteAnt);
        }
    }
    try {
        ValoresFila f;
        if (LeerFila(AbrirTablaFichero(10), {"CCC"}, {"COD"}, {E("Cliente")->Ve()}, f))
            E("Iban1")->SetText(TextoDe(f.value("CCC")));
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
    ClienteAnt = E("Cliente")->Ve();
}

void TF94::SerieSalidaconCambio() {
    E("Factura")->SetVe(0);
    try {
        E("Recibo")->SetVe(SiguienteNumeroRecibo(E("AnoNuevo")->Ve(), E("Serie")->Text().trimmed(), 0));
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
}

void TF94::ReciboSalidaconCambio() {
    const ClaveRecibo c{E("AnoNuevo")->Ve(), E("Serie")->Text().trimmed(), E("Factura")->Ve(), E("Recibo")->Ve()};
    try {
        if (c.Recibo > kMaximoReciboAgrupado) {
            Aviso(QString::fromUtf8("El número de recibo no puede superar ") + QString::number(kMaximoReciboAgrupado));
            E("Recibo")->SetVe(0);
            E("Recibo")->Foco();
            return;
        }
        if (!ExisteRecibo(c)) return;
        Aviso(QStringLiteral("El recibo ya existe"));
        E("Recibo")->SetVe(SiguienteNumeroRecibo(c.Ano, c.Serie, c.Factura));
        E("Recibo")->Foco();
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
}

void TF94::LeerRecibos() {
    try {
        LeerRecibosAgrupables(*FicTemporal, E("Cliente")->Ve());
    } catch (const db::ErrorBD& e) {
        Aviso(e.Mensaje());
    }
    E("Importe")->SetV(0);
    Tabla1->Refrescar();
}

void TF94::MarcarLinea(int Lin) {
    if (!CambiarMarca(*FicTemporal, Lin)) return;
    E("Importe")->SetV(TotalMarcado(*FicTemporal));
    Tabla1->Refrescar();
}

void TF94::Barra1DespuesdeLeer() {
    const int fila = Tabla1->currentIndex().row();
    if (fila < 0) return;
    MarcarLinea(Tabla1->ValorCelda(fila, 0).toInt());
    Tabla1->selectRow(fila);
}

void TF94::BitBtn1Click() {
    AbrirMensaje(QString::fromUtf8("invirtiendo Selección..."), false);
    const double total = InvertirMarcas(*FicTemporal);
    E("Importe")->SetV(total);
    CerrarMensaje();
    Tabla1->Refrescar();
}

void TF94::Agrupar() {
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return;
    const std::vector<ClaveRecibo> marcados = RecibosMarcados(*FicTemporal);
    if (marcados.empty()) {
        Aviso(QStringLiteral("No ha seleccionado ningun recibos para agrupar"));
        return;
    }
    NuevoReciboAgrupado r;
    r.Clave = ClaveRecibo{E("AnoNuevo")->Ve(), E("Serie")->Text().trimmed(), E("Factura")->Ve(), E("Recibo")->Ve()};
    r.Cliente = E("Cliente")->Ve();
    r.Iban = E("Iban1")->Text().trimmed();
    r.FormaPago = E("FPago")->Ve();
    r.FechaVto = E("FechaVto")->Vf();
    r.Importe = E("Importe")->V();
    if (r.Clave.Ano == 0 || r.Clave.Serie.isEmpty() || r.Clave.Recibo == 0 || r.FormaPago == 0 || r.FechaVto == 0) {
        Aviso(QStringLiteral("Faltan datos nuevo recibo a generar"));
        return;
    }
    // The key keeps five digits of the receipt number and eight of the invoice.
    if (r.Clave.Recibo > kMaximoReciboAgrupado || r.Clave.Factura > 99999999 || r.Clave.Ano > 9999) {
        Aviso(QString::fromUtf8("El número de recibo no puede superar ") + QString::number(kMaximoReciboAgrupado));
        E("Recibo")->Foco();
        return;
    }
    if (!ui::Avisos().Confirmar(QString::fromUtf8("¿Confirmar Agrupar los Recibos?"), QString(), false)) return;
    ResultadoAgrupacion res;
    int libre = 0;
    try {
        if (ExisteRecibo(r.Clave)) {
            r.Clave.Recibo = SiguienteNumeroRecibo(r.Clave.Ano, r.Clave.Serie, r.Clave.Factura);
            E("Recibo")->SetVe(r.Clave.Recibo);
        }
        res = AgruparRecibos(r, marcados, libre);
    } catch (const db::ErrorBD& e) {
        Aviso(QStringLiteral("Error al Agrupar los recibos"), e.Mensaje());
        return;
    }
    // Told after the rollback; what was typed stays on screen.
    if (res == ResultadoAgrupacion::ReciboExiste) {
        Aviso(QStringLiteral("El recibo ya existe"));
        E("Recibo")->SetVe(libre);
        E("Recibo")->Foco();
        return;
    }
    if (res == ResultadoAgrupacion::SinMarcar) {
        Aviso(QStringLiteral("Error al Agrupar los recibos"));
        return;
    }
    LimpiarDatos();
}

void TF94::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 1: Agrupar(); return;
    case 3: LimpiarDatos(); return;
    case 5:
        if (E("Cliente")->Ve() == 0) {
            Aviso(QStringLiteral("Faltan datos para comenzar el proceso"), QStringLiteral("Introduzca el cliente"));
            E("Cliente")->Foco();
            return;
        }
        LeerRecibos();
        return;
    case 7:
        // A new report window on every press.
        AbrirFormularioRecibos(FormularioInforme, this, true);
        return;
    default: return;
    }
}

}  // namespace vkt
