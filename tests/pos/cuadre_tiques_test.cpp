// A café's day at the till, on desktop tables and Firebird, adds up to the
// cent wherever it is read: each ticket rung up and closed on the till
// prints VAT bases and VATs that add up to its printed total (two rates, three
// rates, one line, a customer discount, a return refunded with a voucher);
// after the cash closing has grouped the tickets into simplified invoices,
// the groupings' bases and VATs and the VAT book's totals come to the day's
// sales; and the payment listing's "Total Venta" equals the general
// listing's and the closing's sales, the return's row naming the voucher it
// issued.
#include <gtest/gtest.h>

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

#include "FinalVentaPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FicheroImpresion.h"
#include "pos/TF105.h"
#include "pos/TF105A.h"
#include "pos/TF109.h"
#include "pos/TF115.h"
#include "pos/TF118.h"
#include "printing/Tique.h"
#include "recordbar/Barra.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/TF96.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Cents of an amount as the program writes it ("1.234,56", "-0,38").
long long Centimos(QString Texto) {
    Texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return std::llround(Texto.toDouble() * 100);
}
long long Centimos(double Importe) { return std::llround(Importe * 100); }

// A ticket of the day: the articles rung up (code, units), the customer
// discount typed at the end of the sale and the VAT lines it prints.
struct TiqueDia {
    const char* Que;
    std::vector<std::pair<int, double>> Lineas;
    double Descuento;
    QStringList Iva;
    double Total;
};

// Articles 1 to 7 (code: price with VAT, VAT type 1 at 21 %, 2 at 10 %, 3 at
// 4 %): café 1,20 (2), bocadillo 1,70 (1), zumo 2,20 (1), bolsa 0,50 (1),
// pasta 1,15 (2), pan 0,50 (3), chicle 1,01 (1).
const std::vector<TiqueDia>& Dia() {
    static const std::vector<TiqueDia> d = {
        {"2 x 1,20 al 10 %, 1,70 y 2,20 al 21 %", {{1, 2}, {2, 1}, {3, 1}}, 0,
         {"Base IVA 21%: 3,22 IVA: 0,68", "Base IVA 10%: 2,18 IVA: 0,22"}, 6.30},
        {"tres tipos", {{4, 1}, {5, 1}, {6, 1}}, 0,
         {"Base IVA 21%: 0,41 IVA: 0,08", "Base IVA 10%: 1,05 IVA: 0,11", "Base IVA 4%: 0,48 IVA: 0,02"}, 2.15},
        {"una línea", {{7, 1}}, 0, {"Base IVA 21%: 0,83 IVA: 0,18"}, 1.01},
        {"descuento del 5 %", {{1, 2}, {2, 1}, {3, 1}}, 5,
         {"Base IVA 21%: 3,06 IVA: 0,65", "Base IVA 10%: 2,07 IVA: 0,21"}, 5.99},
        {"devolución con vale", {{3, -1}}, 0, {"Base IVA 21%: -1,82 IVA: -0,38"}, -2.20},
    };
    return d;
}

class CuadreTiques : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 4, 6, 7, 9, 10, 11, 12, 15, 16, 17, 18, 19, 25, 26, 27, 28, 34, 35, 45, 47, 48, 56, 58, 70,
                              101, 102, 103, 112, 113, 114, 120, 121, 122, 124, 134, 406, 407, 408, 409, 410, 411, 412,
                              413, 415, 416, 417}))
            GTEST_SKIP() << motivo_;
        PrepararTemporal(TF96::kTemporal);
        RParametrosActual& p = ParametrosActual();
        ParametrosCajaPrueba(p);
        p.ClienteDefectoTPV = 1;
        // Every ticket a grouping of its own, as with the accounting application.
        p.ImporteMaximoAgrupacion = 0.01;
        for (const auto& [tipo, iva] : {std::pair{1, 21.0}, {2, 10.0}, {3, 4.0}})
            Fila(4, {{"COD", tipo}, {"NOM", "Tipo"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", iva}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"TPV", "*"}, {"CAJ", 1}, {"TIPEMI", 0}});
        Fila(10, {{"COD", 1}, {"NOM", "Clientes contado"}});
        Fila(15, {{"COD", "T"}, {"NOM", "Tiques"}, {"TIP", 3}, {"IVA", "*"}, {"TIPFAC", 1}});
        Fila(45, {{"COD", 1}, {"NOM", "Cafetería"}});
        Fila(101, {{"COD", 1}, {"DES", "TIENDA GENERAL"}});
        Fila(16, {{"COD", 1}, {"TARTPV", 1}, {"UNO", "*"}, {"FUN2", 2}});
        Fila(409, {{"COD", 1}, {"NOM", "Ana"}, {"CONTRA", ""}});
        const std::tuple<const char*, double, int> articulos[] = {
            {"Café con leche", 1.20, 2}, {"Bocadillo", 1.70, 1}, {"Zumo", 2.20, 1}, {"Bolsa", 0.50, 1},
            {"Pasta", 1.15, 2},          {"Pan", 0.50, 3},       {"Chicle", 1.01, 1}};
        int cod = 0;
        for (const auto& [nom, pvp, iva] : articulos)
            Fila(9, {{"COD", ++cod}, {"NOM", QString::fromUtf8(nom)}, {"BAR", QString("84100000000%1").arg(cod, 2, 10, QChar('0'))},
                     {"PVP1", pvp}, {"IVA", iva}});
    }
    void TearDown() override {
        delete tpv.data();
        MarcoListadoPrueba::TearDown();
    }

    // The day rung up on the till, ticket by ticket, each closed as the
    // end-of-sale window proposes (its discount typed there).
    void Vender() {
        tpv = new TF105;
        tpv->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tpv.data()));
        for (const TiqueDia& t : Dia()) {
            for (const auto& [art, unidades] : t.Lineas) {
                tpv->Barras->SetText(QString("84100000000%1").arg(art, 2, 10, QChar('0')));
                tpv->BarrasExit();
                if (unidades != 1) {
                    tpv->Unidades->SetValor(unidades);
                    tpv->UnidadesExit();
                }
                tpv->ImporteExit();
                tpv->Barra2->SalidaCampoDetalle(tpv->Importe, true);
            }
            final.Accion = [&t](TF105A& a) {
                if (t.Descuento != 0) {
                    a.DescuentoTotal->SetValor(t.Descuento);
                    a.DescuentoTotal->OnExit(a.DescuentoTotal);
                    a.DescuentoTotal->OnSalidaconCambio(a.DescuentoTotal);
                }
                a.Validar();
            };
            tpv->ComprobarCierreVenta();
            ASSERT_FALSE(final.Cancelada) << t.Que << ": " << avisos.Mensajes.join(" | ").toStdString();
        }
        ASSERT_EQ(Contar(407), int(Dia().size())) << avisos.Mensajes.join(" | ").toStdString();
    }
    static int Ano() { return QDate::currentDate().year(); }
    double Ventas() { return Filas("SELECT SUM(TOT) FROM " + Tabla(407))[0][0].toDouble(); }

    // The day's cash closing saved: its tickets stamped and grouped.
    void Cerrar() {
        cierre = std::make_unique<TF109>();
        Mostrar(*cierre);
        cierre->Controles["Tienda"]->SetValor(1);
        cierre->Barra1->SalidaCampoClave(1, cierre->Controles["Tienda"]);
        cierre->Controles["Fecha"]->SetValor(Hoy());
        cierre->Barra1->SalidaCampoClave(2, cierre->Controles["Fecha"]);
        cierre->Controles["FechaApertura"]->SetValor(Hoy());
        cierre->Controles["ImporteEuros"]->SetValor(15.45);
        ASSERT_TRUE(cierre->Barra1->Grabacion()) << avisos.Mensajes.join(" | ").toStdString();
        ASSERT_EQ(Contar(407, "CIE = " + QString::number(Hoy())), int(Dia().size()));
    }

    QPointer<TF105> tpv;
    std::unique_ptr<TF109> cierre;
    AtenderFinalVenta final;
};

TEST_P(CuadreTiques, LoImpresoLasAgrupacionesYElLibroDeIVASumanLasVentas) {
    ASSERT_NO_FATAL_FAILURE(Vender());
    // Each ticket as printed: its VAT lines, whose bases and VATs add up to
    // the printed total.
    static const QRegularExpression lineaIva("^Base IVA.*: (-?[\\d.,]+) IVA: (-?[\\d.,]+)$");
    static const QRegularExpression lineaTotal("^Importe Total: (-?[\\d.,]+) Euros$");
    int cod = 0;
    for (const TiqueDia& t : Dia()) {
        SCOPED_TRACE(t.Que);
        ImprimirFacturaSimplificadaTexto(1, Ano(), "T", ++cod, false);
        QFile impreso(RutaImpresionTexto());
        ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
        QStringList iva;
        long long desglose = 0, total = 0;
        for (const QByteArray& l : impreso.readAll().split('\n')) {
            const QString x = QString::fromLatin1(l).simplified();
            if (const auto m = lineaIva.match(x); m.hasMatch()) {
                iva << x;
                desglose += Centimos(m.captured(1)) + Centimos(m.captured(2));
            }
            if (const auto m = lineaTotal.match(x); m.hasMatch()) total = Centimos(m.captured(1));
        }
        EXPECT_EQ(iva.join(" | ").toStdString(), t.Iva.join(" | ").toStdString());
        EXPECT_EQ(total, Centimos(t.Total));
        EXPECT_EQ(desglose, total);
    }
    const long long ventas = Centimos(Ventas());
    ASSERT_EQ(ventas, Centimos(13.25));

    // The closing groups them: every grouping's bases and VATs are its
    // total, and the groupings come to the day's sales.
    ASSERT_NO_FATAL_FAILURE(Cerrar());
    long long agrupado = 0, totales = 0;
    for (const QVariantList& g : Filas("SELECT BIVA1, BIVA2, BIVA3, BIVA4, CIVA1, CIVA2, CIVA3, CIVA4, TOT FROM " +
                                       Tabla(415) + " ORDER BY COD")) {
        long long suma = 0;
        for (int i = 0; i < 8; ++i) suma += Centimos(g[i].toDouble());
        EXPECT_EQ(suma, Centimos(g[8].toDouble()));
        agrupado += suma;
        totales += Centimos(g[8].toDouble());
    }
    EXPECT_GE(Contar(415), 4);
    EXPECT_EQ(agrupado, ventas);
    EXPECT_EQ(totales, ventas);

    // The VAT book of the issued invoices and the groupings: its totals are
    // the day's sales.
    TF96 libro;
    Mostrar(libro);
    libro.TipoFacturas->SetVe(4);
    libro.Barra1Funcion(1);
    ASSERT_FALSE(libro.Lineas.empty()) << avisos.Mensajes.join(" | ").toStdString();
    const TF96::LineaLibro& t = libro.Lineas.back();
    ASSERT_TRUE(t.Totales);
    EXPECT_EQ(Centimos(t.BAS) + Centimos(t.CUO), ventas);
    EXPECT_EQ(Centimos(t.TOT), ventas);
}

TEST_P(CuadreTiques, LosListadosYElCierreDanLasMismasVentas) {
    ASSERT_NO_FATAL_FAILURE(Vender());
    const std::string ventas = "13,25";
    // The payment breakdown counts the return refunded with a voucher, and
    // names the voucher on its row.
    TF118 cobros;
    Mostrar(cobros);
    cobros.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join(" | ").toStdString();
    EXPECT_EQ(FilasCon("Total (").value(0).section(" | ", -3, -3).toStdString(), ventas)
        << runs[0].Filas.join("\n").toStdString();
    const QString devolucion = QString("%1.T/5").arg(Ano());
    const QStringList filas = runs[0].Tabla.filter(devolucion);
    ASSERT_EQ(filas.size(), 1) << runs[0].Tabla.join("\n").toStdString();
    const int fila = int(runs[0].Tabla.indexOf(filas[0]));
    EXPECT_EQ(runs[0].Campo(fila, "TXT").toStdString(), QString::fromUtf8("VALE EMITIDO Nº: %1.T/1").arg(Ano()).toStdString());
    EXPECT_DOUBLE_EQ(runs[0].Campo(fila, "CAM").toDouble(), 2.20);
    EXPECT_DOUBLE_EQ(runs[0].Campo(fila, "TOT").toDouble(), -2.20);

    // The general listing of the same tickets.
    TF115 general;
    Mostrar(general);
    general.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(FilasCon("Total (").value(0).section(" | ", -1).toStdString(), ventas)
        << runs[1].Filas.join("\n").toStdString();

    // The closing's sales.
    ASSERT_NO_FATAL_FAILURE(Cerrar());
    const auto linea = Filas("SELECT IMP, NUM FROM " + Tabla(413) + " WHERE TEXTO = 'TOTAL DE VENTAS TPV'");
    ASSERT_EQ(linea.size(), 1u);
    EXPECT_EQ(Centimos(linea[0][0].toDouble()), Centimos(13.25));
    EXPECT_EQ(linea[0][1].toInt(), int(Dia().size()));
}

VKT_MOTORES(CuadreTiques);

}  // namespace
