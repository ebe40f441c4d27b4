// TF15: customer orders loaded into the note (the group "Pedido"), the
// warning when a linked line goes beyond what was ordered, and the search
// of the notes of the year and series on screen.
#include <QDate>
#include <QHash>
#include <QTimer>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"
#include "sales/TF15.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;
using f16::RealLeido;
using f16::TextoLeido;

namespace {

// An order that every delivery note has served.
constexpr int kPedidoServido = 3;
const QChar kSeparadorCondiciones(0x00FF);

QString FechaTexto(int f) {
    return f == 0 ? QString() : QDate(f / 10000, f / 100 % 100, f % 100).toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// ---- orders ------------------------------------------------------------------

void TF15::PedidoCabPulsaBoton() {
    // Orders not fully served, of the note's customer when there is one.
    auto* c = static_cast<TEntradaConsulta*>(PedidoCab);
    const int cli = Cliente->Valor().toInt();
    c->SQLGrid = QStringLiteral("EST<%1").arg(kPedidoServido);
    if (cli != 0) c->SQLGrid += kSeparadorCondiciones + QStringLiteral("CLI=%1").arg(cli);
    c->NoExiste = AnoPedidoCab->Valor().toInt() == 0;
}

void TF15::PedidoCabSalidaconCambio() {
    const int pedido = PedidoCab->Valor().toInt();
    if (pedido != 0 && AnoPedidoCab->Valor().toInt() == 0) AnoPedidoCab->SetValor(Ano->Valor());
    const int ano = AnoPedidoCab->Valor().toInt();
    if (ano == 0 || pedido == 0) return;
    const auto rechazo = [this](const char* Mensaje) {
        ui::Avisos().Aviso(QString::fromUtf8(Mensaje), QString());
        PedidoCab->SetValor(0);
        QTimer::singleShot(0, PedidoCab, [this] { PedidoCab->Foco(); });
    };
    if (!LeerRegistro2(42, ano, pedido)) return rechazo("Pedido inexistente");
    if (EnteroLeido(42, "EST") == kPedidoServido) return rechazo("El pedido indicado ya esta servido");
    const int cli = Cliente->Valor().toInt();
    if (cli != 0 && EnteroLeido(42, "CLI") != cli)
        return rechazo("El cliente del pedido no es el mismo que el cliente indicado");
    if (db::TTablaMemoria* d = LineasMemoria()) {
        auto c = d->ClonarCursor();
        c->SetFiltrado(false);
        for (c->First(); !c->Eof(); c->Next())
            if (EnteroDe(c->Valor("ANOPED")) == ano && EnteroDe(c->Valor("PED")) == pedido) {
                ui::Avisos().Aviso(QStringLiteral("El pedido indicado ya esta cargado en el albaran"), QString());
                return;
            }
    }
    CargarPedido(ano, pedido);
    Tabla1->Refrescar();
}

void TF15::CargarPedido(int AnoPedido, int Pedido) {
    db::TTablaMemoria* d = LineasMemoria();
    if (!d || !LeerRegistro2(42, AnoPedido, Pedido)) return;
    const RParametrosActual& p = ParametrosActual();
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();

    // Append to the lines there are, or replace them.
    int n = 0;
    if (d->RecordCount() > 0) {
        if (ui::Avisos().Confirmar(QStringLiteral("Ya existe otras lineas / pedido cargado,¿Confirma añadir el nuevo pedido?"),
                                   QStringLiteral("(no.- Carga solamente el ultimo pedido"), false)) {
            for (d->First(); !d->Eof(); d->Next()) n = std::max(n, EnteroDe(d->Valor("LIN")));
        } else {
            d->Vaciar();
            // The lots of the lines removed go with them: the new lines take
            // their numbers.
            FicTempGeneral->Vaciar();
            PonerLotesBarra({});
            LinAnterior = 0;
        }
        LeerRegistro2(42, AnoPedido, Pedido);  // the record read again after the question
    }

    // The header from the order; its date and reference for the lines.
    const int fechaPedido = EnteroLeido(42, "FEC");
    const QString suPedido = TextoLeido(42, "SPED").trimmed();
    CargarCabeceraDocumento(tdPedido, AnoPedido, Pedido);
    const int cli = Cliente->Valor().toInt();

    // The pending lines of the order.
    // With each line its article's lot flag, in the same read.
    const TablaFichero t = AbrirTablaFichero(43);
    const TablaFichero articulos = AbrirTablaFichero(9);
    const QStringList campos{"LIN",    "ART",    "KIT",    "DES",    "DESEXT", "CAN",    "CANSER", "PREBRU",
                             "PRENET", "PORDTO", "IVA",    "CODBAR", "NUMCLA", "PORECO", "FIJECO"};
    QStringList cols;
    for (const QString& c : campos) cols << "l." + t.Col(c);
    cols << "a." + articulos.Col("SILOTE");
    const auto filas = t.Filas(QStringLiteral("SELECT ") + cols.join(", ") + " FROM " + t.Nombre + " l LEFT JOIN " +
                                   articulos.Nombre + " a ON a." + articulos.Col("COD") + " = l." + t.Col("ART") +
                                   " WHERE l." + t.Col("ANO") + " = ? AND l." + t.Col("COD") + " = ? AND (l." +
                                   t.Col("ALB") + " = '' OR l." + t.Col("ALB") + " IS NULL) ORDER BY l." + t.Col("LIN"),
                               {AnoPedido, Pedido});
    const QVariant fecha = Fecha->Valor();
    const auto nueva = [&](int linea) {
        d->Append();
        d->SetValor("ANO", ano);
        d->SetValor("SER", ser);
        d->SetValor("COD", cod);
        d->SetValor("LIN", linea);
        d->SetValor("ANOPED", AnoPedido);
        d->SetValor("PED", Pedido);
        d->SetValor("FEC", fecha);
        d->SetValor("CLI", cli);
    };
    const auto texto = [&](const QString& t) {
        nueva(++n);
        d->SetValor("DES", t.left(50));
        d->SetValor("DESEXT", t);
        d->Post();
    };
    if (!filas.empty()) {
        texto(QStringLiteral("Pedido Nº ") + QString::number(AnoPedido) + u'/' + QString::number(Pedido) +
              QStringLiteral(" Fecha: ") + FechaTexto(fechaPedido));
        if (!suPedido.isEmpty()) texto(QStringLiteral("S/Pedido Nº: ") + suPedido);
    }
    // What this note's stored lines already take of each article.
    const auto guardado = [&](int art) {
        double q = 0;
        const TablaFichero l = AbrirTablaFichero(18);
        for (const QVariantList& f :
             l.Filas("SELECT " + l.Col("CAN") + " FROM " + l.Nombre + " WHERE " + l.Col("ANO") + " = ? AND " +
                         l.Col("SER") + " = ? AND " + l.Col("COD") + " = ? AND " + l.Col("ART") + " = ?",
                     {ano, ser, cod, art}))
            q = Redondear(4, q - RealDe(f.value(0)));
        return q;
    };
    bool sinMetodo = false;
    const LotesAlbaran::Reglas reglas = LotesAlbaran::ReglasActuales(FechaMinimaCaducidad);
    for (const QVariantList& f : filas) {
        ++n;
        const int art = EnteroDe(f.value(1));
        const double q = Redondear(4, RealDe(f.value(5)) - RealDe(f.value(6)));
        const double bruto = RealDe(f.value(7)), neto = RealDe(f.value(8));
        const double b = RedondearImporte(q * bruto), x = RedondearImporte(q * neto), dto = RedondearImporte(b - x);
        const double poreco = RealDe(f.value(13)), fijeco = RealDe(f.value(14));
        double eco = 0;
        if (p.SiEcotasa) eco = Redondear(4, poreco != 0 ? b * poreco / 100 : q * fijeco);
        const QString kit = TextoDe(f.value(2));
        if (ComprobarStock) {
            double enNota = 0;
            for (d->First(); !d->Eof(); d->Next())
                if (EnteroDe(d->Valor("ART")) == art) enNota = Redondear(4, enNota + RealDe(d->Valor("CAN")));
            if (!ComprobarExistenciasCantidad(art, kit, Redondear(4, enNota + guardado(art) + q))) continue;
        }
        const QString silote = TextoDe(f.value(15));
        nueva(n);
        const std::pair<const char*, QVariant> valores[] = {
            {"ART", art},       {"KIT", kit},        {"DES", TextoDe(f.value(3))}, {"DESEXT", TextoDe(f.value(4))},
            {"CAN", q},         {"CANPED", RealDe(f.value(5))}, {"PREBRU", bruto}, {"PRENET", neto},
            {"TOT", x},         {"PORECO", poreco},  {"FIJECO", fijeco}, {"ECOTAS", eco},
            {"PORDTO", RealDe(f.value(9))}, {"IMPDTO", dto}, {"IMPBRU", b}, {"IVA", EnteroDe(f.value(10))},
            {"CODBAR", TextoDe(f.value(11))}, {"NUMCLA", TextoDe(f.value(12))}, {"LINPED", EnteroDe(f.value(0))},
            {"SILOTE", silote}};
        for (const auto& [campo, valor] : valores) d->SetValor(campo, valor);
        d->Post();
        if (p.SiTrazabilidad && silote.trimmed() == QLatin1String("*") && q > 0 && p.SiLotesAutomaticos) {
            if (p.MetodoAsignacionLotes < 1)
                sinMetodo = true;
            else
                LotesAlbaran::AsignarLotesLineaPedido(*FicTempGeneral, NotaLotes(), {n, art, q}, TextoDe(f.value(3)),
                                                      reglas);
        }
    }
    Barra2->NuevoDetalle(true);
    CalcularTotales();
    if (sinMetodo)
        ui::Avisos().Aviso(QStringLiteral("Deberá indicar en parámentros el método de asignación de lotes"),
                           QStringLiteral("LOTES NO ASIGNADOS"));
}

void TF15::ComprobarCantidadServida() {
    const int anoPed = AnoPedidoDetalle->Valor().toInt(), ped = PedidoDetalle->Valor().toInt(),
              linPed = LineaPedidoDetalle->Valor().toInt();
    if (!LeerRegistro3(43, anoPed, ped, linPed)) return;
    const double servido = RealLeido(43, "CANSER");
    double guardada = 0;
    {
        const TablaFichero t = AbrirTablaFichero(18);
        for (const QVariantList& f :
             t.Filas("SELECT " + t.Col("CAN") + " FROM " + t.Nombre + " WHERE " + t.Col("ANO") + " = ? AND " +
                         t.Col("SER") + " = ? AND " + t.Col("COD") + " = ? AND " + t.Col("LIN") + " = ? AND " +
                         t.Col("ANOPED") + " = ? AND " + t.Col("PED") + " = ? AND " + t.Col("LINPED") + " = ?",
                     {Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt(), Linea->Valor().toInt(),
                      anoPed, ped, linPed}))
            guardada = RealDe(f.value(0));
    }
    const double cantidad = Cantidad->Valor().toDouble(), pedida = CantidadPedida->Valor().toDouble();
    double tope = 0;
    if (servido != 0) {
        // The other notes' units: what this line had is already in CANSER.
        if (Redondear(4, cantidad + servido - guardada) <= pedida) return;
        if (ui::Avisos().Confirmar(QStringLiteral("La Cantidad servida supera la Cantidad Pedida"),
                                   QStringLiteral("¿Desea continuar?"), false))
            return;
        tope = Redondear(4, pedida - (servido - guardada));
    } else {
        if (cantidad <= pedida) return;
        if (ui::Avisos().Confirmar(QStringLiteral("La Cantidad Servida supera la Cantidad Pedida"),
                                   QStringLiteral("¿Desea Continuar?"), false))
            return;
        tope = pedida;
    }
    Cantidad->SetValor(tope);
    QTimer::singleShot(0, Cantidad, [this] { Cantidad->Foco(); });
}

// ---- search ----------------------------------------------------------------------

void TF15::BusquedaAlbaranesPulsaBoton() {
    FicBusqueda.reset();
    FicBusqueda = CrearTablaMemoria(QStringLiteral("FicBusqueda_P15"),
                                    QStringLiteral("I_LIN*,I_ANO,S5_SER,I_COD,I_FEC,S40_CLI,S40_OBRA,R_TOT"));
    FicBusqueda->Open();
    SiBusqueda = true;
    BusquedaAlbaranes->FicheroDataSet = FicBusqueda.get();
    // The works column when the form shows the work.
    const bool obra = !Obra->isHidden();
    if (obra) {
        BusquedaAlbaranes->CamposGrid = QStringLiteral(
            "LIN(1),ANO(40/Año),SER(60/Serie),COD(70/Nº Albaran),FEC(75/Fecha),CLI(210/Cliente),OBRA(190/Obra),TOT(80/Total)");
        BusquedaAlbaranes->FormatosGrid = QStringLiteral("4,F,7,M1");
    } else {
        BusquedaAlbaranes->CamposGrid =
            QStringLiteral("LIN(1),ANO(40/Año),SER(60/Serie),COD(70/Nº Albaran),FEC(75/Fecha),CLI(280/Cliente),TOT(80/Total)");
        BusquedaAlbaranes->FormatosGrid = QStringLiteral("4,F,6,M1");
    }
    AbrirMensaje(QStringLiteral("Generando Busqueda de Albaranes..."), true);
    try {
        const TablaFichero t = AbrirTablaFichero(17);
        QString sql = QStringLiteral("SELECT ") + t.Col("ANO") + ", " + t.Col("SER") + ", " + t.Col("COD") + ", " +
                      t.Col("FEC") + ", " + t.Col("NOM") + ", " + t.Col("TOT") + ", " + t.Col("OBR") + " FROM " +
                      t.Nombre + " WHERE " + t.Col("ANO") + " = ? AND " + t.Col("SER") + " = ? ORDER BY " +
                      t.Col("ANO") + ", " + t.Col("SER") + ", " + t.Col("COD");
        const int ano = Ano->Valor().toInt();
        const QString ser = Serie->Text().trimmed();
        QHash<int, QString> obras;
        int lin = 0;
        for (const QVariantList& f : t.Filas(sql, {ano, ser})) {
            const int cod = EnteroDe(f.value(2));
            const bool cancelado = ActualizarMensaje(QStringLiteral("Albaran Nº: ") + QString::number(ano) + u'.' + ser +
                                                     u'.' + QString::number(cod));
            FicBusqueda->Append();
            FicBusqueda->SetValor("LIN", ++lin);
            FicBusqueda->SetValor("ANO", EnteroDe(f.value(0)));
            FicBusqueda->SetValor("SER", TextoDe(f.value(1)));
            FicBusqueda->SetValor("COD", cod);
            FicBusqueda->SetValor("FEC", EnteroDe(f.value(3)));
            FicBusqueda->SetValor("CLI", TextoDe(f.value(4)).left(40));
            FicBusqueda->SetValor("TOT", RealDe(f.value(5)));
            if (obra) {
                const int o = EnteroDe(f.value(6));
                if (o != 0 && !obras.contains(o)) obras.insert(o, LeerRegistro1(64, o) ? TextoLeido(64, "NOM") : QString());
                FicBusqueda->SetValor("OBRA", obras.value(o).left(40));
            }
            FicBusqueda->Post();
            if (cancelado) break;
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(QStringLiteral("No se ha podido generar la búsqueda de albaranes"), e.Mensaje());
        return;
    }
    CerrarMensaje();
}

void TF15::BusquedaAlbaranesExit() {
    if (!SiBusqueda || !FicBusqueda) return;
    const int elegido = BusquedaAlbaranes->Valor().toInt();
    if (elegido != 0 && FicBusqueda->Locate({QStringLiteral("LIN")}, {elegido})) {
        Ano->SetValor(EnteroDe(FicBusqueda->Valor("ANO")));
        Serie->SetValor(TextoDe(FicBusqueda->Valor("SER")));
        Codigo->SetValor(EnteroDe(FicBusqueda->Valor("COD")));
        Barra1->SalidaCampoClave(3, Codigo);
    }
    BusquedaAlbaranes->FicheroDataSet = nullptr;
    FicBusqueda.reset();
    SiBusqueda = false;
}

void TF15::BuscarAlbaran() {
    if ((Barra1->HayModificacion || Barra2->HayModificacion) &&
        !ui::Avisos().Confirmar(QStringLiteral("El registro se ha modificado pero no se ha realizado la grabación"),
                                QStringLiteral("Desea Continuar"), false))
        return;
    BusquedaAlbaranes->SetValor(0);
    BusquedaAlbaranes->ClickenBoton();
    BusquedaAlbaranesExit();
}

}  // namespace vkt
