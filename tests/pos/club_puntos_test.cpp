// The points ledger of the loyalty club and its two listings, the pending
// points and the card statement, over one small company on desktop tables
// and Firebird: a card with opening points, manual points (one negative,
// one before its registration, one after the listing's date), tickets that
// earn, a ticket that only redeems, two redemptions drawn on one row, an
// expired row and a redemption beyond what is left; a card with nothing but
// its opening points; tickets of a card nobody holds.
#include <gtest/gtest.h>

#include "ListadosClubPrueba.h"
#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "pos/MovimientosPuntos.h"
#include "pos/TF155.h"
#include "pos/TF156.h"

using namespace vkt;
using namespace vkt::test;

namespace {

const QString kAna = "9999000000015", kBlas = "9999000000022", kNadie = "9999000000039";

class PuntosClub : public ListadosClubPrueba {
protected:
    void SetUp() override {
        ListadosClubPrueba::SetUp();
        if (IsSkipped()) return;
        RParametrosActual& p = ParametrosActual();
        p.PuntosIniciales = 10;
        p.CaducidadPuntos = 12;
        p.EurosPorPunto = 0;  // taken as 0.01
        Socio(1, kAna, "Ana Sol", 20150101);
        Socio(2, kBlas, "Blas Luna", 20150601);
        Socio(3, "", "Sin Tarjeta", 20150101);
        Manual(kAna, 1, 20141201, 0, 0, 99);  // before the registration: ignored
        Manual(kAna, 2, 20150201, 600, 25, 50);
        Manual(kAna, 3, 20150301, 0, 0, -3);
        Manual(kAna, 4, 20160115, 0, 0, 7);
        Manual(kNadie, 1, 20150201, 0, 0, 500);
        Tique(1, 2015, "A", 1, 20150310, 700, kAna, 40, 40);
        Tique(1, 2015, "A", 2, 20150401, 600, kAna, 20, 0, 30);   // 10 of the opening, 20 of the manual 50
        Tique(1, 2015, "A", 3, 20150501, 600, kAna, 15, 0, 25);   // 25 more of the manual 50
        Tique(1, 2016, "A", 4, 20160305, 600, kAna, 90, 0, 100);  // the 50 have expired: 40 + 7, the rest lost
        Tique(1, 2015, "A", 5, 20150310, 700, kNadie, 80, 80);
        Tique(1, 2015, "A", 6, 20150310, 700, "", 80, 80);
    }
    // The ledger of the pass, row by row as "LIN TICKET FEC PCON FCAD PCAN FCAN TICCAN PTEM".
    QStringList Libro(const QString& tarjeta, int fechaFinal) {
        auto t = CrearTablaMemoria("FicTemp_155", kDefinicionMovimientosPuntos);
        t->CrearTabla();
        EXPECT_FALSE(CargarMovimientosPuntos(*t, tarjeta, fechaFinal, nullptr));
        QStringList r;
        t->SetCamposIndice("COD;LIN");
        for (t->First(); !t->Eof(); t->Next()) {
            QStringList v;
            for (const char* c : {"COD", "LIN", "TICKET", "FEC", "PCON", "FCAD", "PCAN", "FCAN", "TICCAN", "PTEM"})
                v << t->Valor(c).toString();
            r << v.join(' ');
        }
        return r;
    }
};

TEST_P(PuntosClub, ElLibroReparteLosCanjesEntreLasFilasMasAntiguas) {
    const QString a = kAna + " ", b = kBlas + " ";
    EXPECT_EQ(Libro("", 0), QStringList({
                                // Two redemptions on the manual 50: PCAN holds both, the row names the last.
                                a + "1 Saldo Inicial  20150101 10 20160101 10 20150401 2015.A.2 0",
                                a + "2 Asignación manual 20150201 50 20160201 45 20150501 2015.A.3 5",
                                a + "3 Asignación manual 20150301 -3 20160301 0 0  -3",
                                a + "4 Asignación manual 20160115 7 20170115 7 20160305 2016.A.4 0",
                                a + "5 2015.A.1 20150310 40 20160310 40 20160305 2016.A.4 0",
                                a + "6 2015.A.2 20150401 0 20160401 0 0  0",
                                a + "7 2015.A.3 20150501 0 20160501 0 0  0",
                                a + "8 2016.A.4 20160305 0 20170305 0 0  0",
                                b + "1 Saldo Inicial  20150601 10 20160601 0 0  10",
                            }))
        << Libro("", 0).join("\n").toStdString();
    // "A Fecha" bounds the tickets only; one card, and several shops in the references.
    ParametrosActual().SiMultiTienda = true;
    EXPECT_EQ(Libro(" " + kAna + " ", 20151231),
              QStringList({a + "1 Saldo Inicial  20150101 10 20160101 10 20150401 1-2015.A.2 0",
                           a + "2 Asignación manual 20150201 50 20160201 45 20150501 1-2015.A.3 5",
                           a + "3 Asignación manual 20150301 -3 20160301 0 0  -3",
                           a + "4 Asignación manual 20160115 7 20170115 0 0  7",
                           a + "5 1-2015.A.1 20150310 40 20160310 0 0  40",
                           a + "6 1-2015.A.2 20150401 0 20160401 0 0  0",
                           a + "7 1-2015.A.3 20150501 0 20160501 0 0  0"}));
    // Points that never expire: the redemption of 2016 takes the manual 50's last 5 first.
    ParametrosActual().SiMultiTienda = false;
    ParametrosActual().CaducidadPuntos = 0;
    const QStringList l = Libro(kAna, 0);
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(l[1], a + "2 Asignación manual 20150201 50 0 50 20160305 2016.A.4 0");
    EXPECT_EQ(l[3], a + "4 Asignación manual 20160115 7 0 7 20160305 2016.A.4 0");
    EXPECT_EQ(l[4], a + "5 2015.A.1 20150310 40 0 40 20160305 2016.A.4 0");
    // No opening points: a card without movements has no row.
    ParametrosActual().PuntosIniciales = 0;
    EXPECT_TRUE(Libro(kBlas, 0).isEmpty());
}

TEST_P(PuntosClub, PuntosPendientesPorTarjeta) {
    std::unique_ptr<TF155> f;
    Abrir(155, f);
    EXPECT_EQ(f->windowTitle(), "Puntos Pendientes de Canjeare");
    const QStringList campos{"COD", "NOM", "PCON", "FCAD", "IMPDTO"};
    f->Barra1Funcion(1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(titulo, "Informe de Puntos Pendientes de Canjear");
    EXPECT_EQ(lineas[0], "");
    // The negative manual points lower the pending ones; the oldest expiry is that of the manual 50.
    EXPECT_EQ(Filas(campos), QStringList({kAna + "|Ana Sol|2|20160201|0.02", kBlas + "|Blas Luna|10|20160601|0.1"}));
    EXPECT_EQ(ParametrosActual().EurosPorPunto, 0);  // the loaded parameters stay as they were
    f->FechaFinal->SetValor(20151231);
    ParametrosActual().EurosPorPunto = 0.05;
    f->Barra1Funcion(1);
    EXPECT_EQ(lineas[0], "Hasta 31/12/2015");
    EXPECT_EQ(Filas(campos), QStringList({kAna + "|Ana Sol|49|20160201|2.45", kBlas + "|Blas Luna|10|20160601|0.5"}));
    f->Controles["ClienteClub"]->SetValor(kBlas);
    f->Barra1Funcion(1);
    EXPECT_EQ(Filas(campos), QStringList({kBlas + "|Blas Luna|10|20160601|0.5"}));
    f->Barra1Funcion(7);  // not an output
    EXPECT_EQ(vistas, 3);
}

TEST_P(PuntosClub, ExtractoConSaldoAcumuladoYSaldoAFecha) {
    std::unique_ptr<TF156> f;
    Abrir(156, f);
    EXPECT_EQ(f->windowTitle(), "Extracto de puntos del club cliente");
    const QStringList campos{"COD", "LIN", "TICKET", "FEC", "PCON", "FCAD", "PCAN", "SALDO"};
    f->Barra1Funcion(1);
    EXPECT_EQ(titulo, "EXTRACTO DE PUNTOS TARJETA CLIENTE");
    const QString a = kAna + "|", b = kBlas + "|";
    // The running balance ends at the pending points: each row subtracts all it gave.
    EXPECT_EQ(Filas(campos), QStringList({
                                 a + "1|Saldo Inicial |20150101|10|20160101|10|0",
                                 a + "2|Asignación manual|20150201|50|20160201|45|5",
                                 a + "3|Asignación manual|20150301|-3|20160301|0|2",
                                 a + "5|2015.A.1|20150310|40|20160310|40|2",
                                 a + "6|2015.A.2|20150401|0|20160401|0|2",
                                 a + "7|2015.A.3|20150501|0|20160501|0|2",
                                 a + "4|Asignación manual|20160115|7|20170115|7|2",
                                 a + "8|2016.A.4|20160305|0|20170305|0|2",
                                 b + "1|Saldo Inicial |20150601|10|20160601|0|10",
                             }))
        << Filas(campos).join("\n").toStdString();
    // From 5 March 2015: what came before is one "Saldo a Fecha" row with no balance of its own.
    f->FechaInicial->SetValor(20150305);
    f->FechaFinal->SetValor(20151231);
    f->Barra1Funcion(1);
    EXPECT_EQ(lineas[0], "Desde 05/03/2015 al 31/12/2015");
    EXPECT_EQ(Filas(campos), QStringList({
                                 a + "0|Saldo a Fecha|20150305|2|20160101|0|",
                                 a + "5|2015.A.1|20150310|40|20160310|0|42",
                                 a + "6|2015.A.2|20150401|0|20160401|0|42",
                                 a + "7|2015.A.3|20150501|0|20160501|0|42",
                                 a + "4|Asignación manual|20160115|7|20170115|0|49",
                                 b + "1|Saldo Inicial |20150601|10|20160601|0|10",
                             }))
        << Filas(campos).join("\n").toStdString();
    // Blas, the last card, folded whole with a nil balance: its row shows no expiry.
    f->FechaInicial->SetValor(20150701);
    f->FechaFinal->SetValor(0);
    Tique(1, 2015, "B", 1, 20150610, 0, kBlas, 0, 0, 10);
    f->Barra1Funcion(1);
    const QStringList l = Filas(campos);
    ASSERT_FALSE(l.isEmpty());
    EXPECT_EQ(l.first(), a + "0|Saldo a Fecha|20150701|2|20160101|0|");
    EXPECT_EQ(l.last(), b + "0|Saldo a Fecha|20150701|0|0|0|");
}

TEST_P(PuntosClub, CancelarNoListaNada) {
    auto t = CrearTablaMemoria("FicTemp_156", kDefinicionMovimientosPuntos);
    t->CrearTabla();
    int llamadas = 0;
    EXPECT_TRUE(CargarMovimientosPuntos(*t, "", 0, [&](const QString&) { return ++llamadas == 3; }));
    EXPECT_EQ(llamadas, 3);
    t->Vaciar();
    ASSERT_FALSE(CargarMovimientosPuntos(*t, "", 0, nullptr));
    EXPECT_TRUE(CalcularSaldosPuntos(*t, 0, [](const QString&) { return true; }));
    // The pending points stop at any of their passes' lines: Ana's rows
    // left out (her fully redeemed ones) and summed, as they come.
    for (const char* linea : {"Ana Sol", "Reorganizando saldo - Ana Sol", "Calculado saldo - Ana Sol"}) {
        SCOPED_TRACE(linea);
        auto libro = CrearTablaMemoria("FicTemp_155", kDefinicionMovimientosPuntos);
        auto resumen = CrearTablaMemoria("FicListado_155", kDefinicionPuntosPendientes);
        libro->CrearTabla();
        resumen->CrearTabla();
        QStringList vistas;
        EXPECT_TRUE(CargarPuntosPendientes(*libro, *resumen, "", 0, [&](const QString& l) {
            vistas << l;
            return l == linea;
        }));
        EXPECT_EQ(vistas.last(), linea);
        EXPECT_EQ(resumen->RecordCount(), 0);
    }
}

// Card numbers are compared as texts by character code, as both engines
// order them: an upper-case letter sorts before a lower-case one.
TEST_P(PuntosClub, TarjetasEnOrdenDeCodigo) {
    ParametrosActual().PuntosIniciales = 0;
    for (auto [cod, bar] : {std::pair{10, "9999000000a01"}, {11, "9999000000B01"}, {12, "9999000000b01"}}) {
        Socio(cod, bar, QString("Socio ") + bar, 20150101);
        Tique(2, 2015, "C", cod, 20150201, 0, bar, 1, cod);
    }
    const QStringList l = Libro("", 0);
    QStringList otras;
    for (const QString& x : l)
        if (x.contains(" 2015.C.")) otras << x.section(' ', 0, 0) + " " + x.section(' ', 4, 4);
    EXPECT_EQ(otras, QStringList({"9999000000B01 11", "9999000000a01 10", "9999000000b01 12"}));
}

VKT_MOTORES(PuntosClub);

}  // namespace
