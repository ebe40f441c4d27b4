/*
 * Loads an invoice into one process-wide print state: header, receipts, line count and the
 * customer orders behind it. LeerDatosFactura reads data file 19 first, because the line count
 * uses the work, the delivered text and the VAT groups of the state. Orders are reached in two
 * steps, from the invoice lines to their delivery notes and from the lines of those notes to the
 * orders.
 */
#include "printing/ProcesosFactura.h"

#include <QStringList>
#include <set>
#include <tuple>
#include <utility>

#include "data/Comprobaciones.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "printing/CabeceraImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt::ProcesosFactura {

using namespace cabecera;

TEstadoFactura& Estado() {
    static TEstadoFactura estado;
    return estado;
}

void LimpiarDatosCabecera() {
    TEstadoFactura& e = Estado();
    LimpiarCabeceraComun(e);
    TEstadoFactura limpio;
    // Only the shared part, already reset by LimpiarCabeceraComun, is carried over; the invoice's
    // own fields return to their defaults.
    static_cast<TEstadoImpresionComun&>(limpio) = std::move(static_cast<TEstadoImpresionComun&>(e));
    e = std::move(limpio);
}

void LimpiarDatosLinea() { LimpiarLineaComun(Estado()); }

namespace {

void LeerCabecera(TEstadoFactura& e, const QString& Serie) {
    const RParametrosActual& p = ParametrosActual();
    LeerCabeceraComun(19, e);
    e.CriterioCaja = Texto(19, "CRICAJ") == QLatin1String("*");
    const int pago = Entero(19, "PAG");
    const double porRetencion = Real(19, "PORRET");
    e.SiRetencion = porRetencion != 0;
    // The retention fields are filled only for a percentage other than zero; otherwise they keep
    // their previous values.
    if (e.SiRetencion) {
        e.BaseRetencion = Real(19, "BASRET");
        e.PorRetencion = porRetencion;
        e.CuotaRetencion = Real(19, "CUORET");
    }
    e.NumIvas = LeerGruposIva(19, e.TablaIva, &e.HayIva);

    // Both marks come from the same series record, and each can only change its flag one way.
    if (ModeloConMembreteSerie(p.ModeloImpreso) && LeerRegistro1(15, Serie)) {
        if (Texto(15, "NOCAB") == QLatin1String("*")) e.ImprimirCabecera = false;
        if (Entero(15, "TIPFAC") == 6) e.SerieTipo6 = true;
    }
    e.CtaContableCliente = CuentaContableCliente(e.CodCliente);
    if (LeerRegistro1(10, e.CodCliente)) {
        e.NombreComercialCliente = Texto(10, "NOMCOM");
        e.TelefonoCliente = Texto(10, "TEL");
        const QString ccc = Texto(10, "CCC");
        e.IBANCliente = NormalizarIBAN(ccc, false);
        e.IBANClienteAgrupado = NormalizarIBAN(ccc, true);
        e.NProveedor = Texto(10, "NPRO");
    }
    if (LeerRegistro1(21, e.CodRepresentante)) e.NomRepresentante = Texto(21, "NOM");
    if (LeerRegistro2(53, e.CodCliente, e.ObraCliente)) e.DesObraCliente = Texto(53, "NOM");
    if (LeerRegistro1(64, e.Obra)) e.DesObra = Texto(64, "NOM");
    if (LeerRegistro1(6, pago)) {
        e.FPagoDescripcion = Texto(6, "NOM");
        e.VerCCC = Texto(6, "VCCC") == QLatin1String("*");
        e.TipoCobro = Entero(6, "IMP");
        const int banco = Entero(6, "BAN");
        // The company's bank is looked up only for collection type 2; for other types both bank
        // IBAN fields stay as they were.
        if (e.TipoCobro == 2 && LeerRegistro1(7, banco)) {
            const QString ccc = Texto(7, "CCC");
            e.IBANBanco = NormalizarIBAN(ccc, false);
            e.IBANBancoAgrupado = NormalizarIBAN(ccc, true);
        }
    }
}

void LeerRecibos(TEstadoFactura& e, int Ano, const QString& Serie, int Codigo) {
    auto recibos = AbrirConsultaFichero(28, QStringLiteral("ANO,SER,FAC,COD"), QStringLiteral("TOT,FVTO,IMPPEN"),
                                        CondicionesClave(Ano, Serie, Codigo, "FAC"));
    for (; recibos && !recibos->Eof(); recibos->Next()) {
        // Every receipt is counted; the slots hold the first ones only.
        ++e.NVtos;
        if (e.NVtos > NVtosMaximo) continue;
        e.ImpVto[size_t(e.NVtos)] = recibos->Real(QStringLiteral("TOT"));
        e.FechaVto[size_t(e.NVtos)] = recibos->Entero(QStringLiteral("FVTO"));
    }
    CerrarConsulta(recibos);
}

// Counts the printed lines and collects the customer orders delivered by the
// invoiced delivery notes.
void LeerLineas(TEstadoFactura& e, int Ano, const QString& Serie, int Codigo) {
    const RParametrosActual& p = ParametrosActual();
    // A set keeps each delivery note once, so ten lines from the same note cause a single query
    // further down.
    std::set<std::tuple<int, QString, int>> albaranes;
    e.LineasDocumento = 0;
    auto lineas = AbrirConsultaFichero(20, QStringLiteral("ANO,SER,COD,LIN"),
                                       QStringLiteral("DESEXT,ANOALB,SERALB,CALB"),
                                       CondicionesClave(Ano, Serie, Codigo));
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        if (p.VentasConMemo) {
            QStringList l;
            e.LineasDocumento += LineasDescripcion(20, Ano, Serie, Codigo, lineas->Entero(QStringLiteral("LIN")), 40,
                                                   true, 100, l);
        } else {
            ++e.LineasDocumento;
        }
        const int calb = lineas->Entero(QStringLiteral("CALB"));
        // A line without a delivery note adds no order.
        if (calb != 0)
            albaranes.emplace(lineas->Entero(QStringLiteral("ANOALB")), lineas->Texto(QStringLiteral("SERALB")), calb);
    }
    CerrarConsulta(lineas);

    if (e.Obra != 0) e.LineasDocumento += 2;
    if (!e.TextoEntregado.isEmpty()) e.LineasDocumento += 2;
    // On model 15 the VAT block takes one line plus two per group: two groups add 5.
    if (p.ModeloImpreso == 15 && e.NumIvas != 0) e.LineasDocumento += 1 + 2 * e.NumIvas;

    // Pairs of year and number, without duplicates and sorted by year first. Only the number is
    // printed: orders 15 of 2023 and 3 of 2024 give "15,3", and the same number in two years
    // appears twice.
    std::set<std::pair<int, int>> pedidos;
    for (const auto& [ano, serie, alb] : albaranes) {
        auto l = AbrirConsultaFichero(18, QStringLiteral("ANO,SER,COD,LIN"), QStringLiteral("ANOPED,PED"),
                                      CondicionesClave(ano, serie, alb));
        for (; l && !l->Eof(); l->Next()) {
            const int ped = l->Entero(QStringLiteral("PED"));
            if (ped != 0) pedidos.emplace(l->Entero(QStringLiteral("ANOPED")), ped);
        }
        CerrarConsulta(l);
    }
    QStringList numeros;
    for (const auto& par : pedidos) numeros << QString::number(par.second);
    e.Pedidos = numeros.join(QLatin1Char(','));
}

}  // namespace

void LeerDatosFactura(int Ano, const QString& Serie, int Codigo) {
    TEstadoFactura& e = Estado();
    if (LeerRegistro3(19, Ano, Serie, Codigo)) {
        LeerCabecera(e, Serie);
    }
    // Receipts and lines are read even when the header is missing. NVtos goes on from the value it
    // finds, while LineasDocumento is set to zero by LeerLineas itself.
    LeerRecibos(e, Ano, Serie, Codigo);
    LeerLineas(e, Ano, Serie, Codigo);
    LeerMembrete(e);
}

}  // namespace vkt::ProcesosFactura
