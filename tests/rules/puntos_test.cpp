// Loyalty points still available on a card, their expiry, and the small
// helpers beside them.
#include <gtest/gtest.h>

#include "EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/Puntos.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Points come from three tables: 120 holds the cardholder with the joining date, 122 the manual
// entries and 407 the tickets, which can both earn and redeem. The parameters are reset before and
// after each test because they are shared with tests outside this fixture.
class Puntos : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(120, 122, 407);
        ParametrosActual() = RParametrosActual{};
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // The cardholder, under the next customer code.
    void Tarjeta(const QString& bar, int fec) {
        // The counter is not reset when a case clears the tables, so codes go on rising through
        // the loop without colliding.
        Insertar("INSERT INTO " + Tabla(120) + " (COD, BAR, FEC) VALUES (?,?,?)", {++titulares_, bar, fec});
    }
    int titulares_ = 0;
    void Manual(const QString& cli, int fec, int hor, double pun) {
        // CLI receives the card text, the same value that Tarjeta stores in BAR, not the customer
        // code.
        Insertar("INSERT INTO " + Tabla(122) + " (CLI, LIN, FEC, HOR, PUN) VALUES (?,?,?,?,?)", {cli, ++lineas_, fec, hor, pun});
    }
    int lineas_ = 0;
    // The hour is in minutes since midnight, so 10:30 is 630. The year is fixed at 2015 to match
    // the one passed to the calculation. pcon is what the ticket earns and pcan what it redeems; a
    // negative pcan gives points back.
    void Tique(int tie, const QString& ser, int cod, int fec, int hor, const QString& club, double pcon, double pcan) {
        Insertar("INSERT INTO " + Tabla(407) + " (TIE, ANO, SER, COD, FEC, HOR, CCLUB, PCON, PCAN) VALUES (?,2015,?,?,?,?,?,?,?)",
                 {tie, ser, cod, fec, hor, club, pcon, pcan});
    }
};

TEST_P(Puntos, Disponibles) {
    // The first three values after the name go into the shared parameters; those after datos are
    // arguments of the call, and the last is the expected balance.
    struct Caso {
        const char* nombre;
        double iniciales;
        int caducidad;
        bool multitienda;
        std::function<void()> datos;
        int fecha, tienda;
        QString serie;
        int codigo, hora;
        double esperado;
    };
    // The quote makes the card number a test of how the queries pass it.
    const QString T = "CARD'1";
    // Expiry is inclusive: points of 20150110 with 12 months still count on 20160110. Redemptions
    // use up the oldest entries first, so 60 against 50 and 30 leaves 20. With one month of
    // validity, the 50 of 20150101 have lapsed by the ticket of 20150310, whose 10 come off the 30
    // of 20150301, again leaving 20. The ticket in progress is skipped, but with several stores
    // the same number in store 2 is another ticket: 50 + 9 - 20 = 39.
    const std::vector<Caso> casos = {
        {"bienvenida vale el último día", 100, 12, false, [&] { Tarjeta(T, 20150110); }, 20160110, 0, "", 0, 0, 100},
        {"bienvenida caducada al día siguiente", 100, 12, false, [&] { Tarjeta(T, 20150110); }, 20160111, 0, "", 0, 0, 0},
        {"sin caducidad vale siempre", 100, 0, false, [&] { Tarjeta(T, 20150110); }, 20300101, 0, "", 0, 0, 100},
        {"fecha anterior al alta: sin bienvenida", 100, 12, false, [&] { Tarjeta(T, 20150110); }, 20150105, 0, "", 0, 0, 0},
        {"entradas anteriores al alta ignoradas con bienvenida", 100, 0, false,
         [&] { Tarjeta(T, 20150110); Manual(T, 20150101, 0, 7); Manual(T, 20150111, 0, 5); }, 20150201, 0, "", 0, 0, 105},
        {"y contadas sin bienvenida", 0, 0, false,
         [&] { Tarjeta(T, 20150110); Manual(T, 20150101, 0, 7); Manual(T, 20150111, 0, 5); }, 20150201, 0, "", 0, 0, 12},
        {"tique de las 10:30 fuera con hora 10:00", 0, 0, false,
         [&] { Tique(1, "A", 1, 20150301, 630, T, 9, 0); Tique(1, "A", 2, 20150301, 500, T, 1, 0); }, 20150301, 0, "", 0, 600, 1},
        {"y dentro con hora 0", 0, 0, false,
         [&] { Tique(1, "A", 1, 20150301, 630, T, 9, 0); Tique(1, "A", 2, 20150301, 500, T, 1, 0); }, 20150301, 0, "", 0, 0, 10},
        {"el tique en curso no gana ni canjea", 0, 0, false,
         [&] { Manual(T, 20150101, 0, 50); Tique(1, "A", 5, 20150301, 0, T, 9, 20); }, 20150301, 1, "A", 5, 0, 50},
        {"multitienda: el mismo número en otra tienda cuenta", 0, 0, true,
         [&] { Manual(T, 20150101, 0, 50); Tique(2, "A", 5, 20150301, 0, T, 9, 20); }, 20150301, 1, "A", 5, 0, 39},
        {"canje de 60 sobre 50 y 30: queda 20", 0, 0, false,
         [&] { Manual(T, 20150110, 0, 50); Manual(T, 20150310, 0, 30); Tique(1, "A", 1, 20150401, 0, T, 0, 60); },
         20150501, 0, "", 0, 0, 20},
        {"canje mayor que todo: 0, nunca negativo", 0, 0, false,
         [&] { Manual(T, 20150110, 0, 50); Tique(1, "A", 1, 20150401, 0, T, 0, 80); }, 20150501, 0, "", 0, 0, 0},
        {"canje solo de tandas vigentes el día del tique", 0, 1, false,
         [&] { Manual(T, 20150101, 0, 50); Manual(T, 20150301, 0, 30); Tique(1, "A", 1, 20150310, 0, T, 0, 10); },
         20150315, 0, "", 0, 0, 20},
        {"devolución de puntos suma a la tanda más antigua", 0, 0, false,
         [&] { Manual(T, 20150101, 0, 5); Tique(1, "A", 1, 20150310, 0, T, 0, -3); }, 20150315, 0, "", 0, 0, 8},
        {"otra tarjeta no cuenta", 0, 0, false, [&] { Manual("OTRA", 20150101, 0, 5); }, 20150315, 0, "", 0, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        for (int n : {120, 122, 407}) empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(n));
        // All three settings are assigned for every case, so none carries over from the case
        // before.
        ParametrosActual().PuntosIniciales = c.iniciales;
        ParametrosActual().CaducidadPuntos = c.caducidad;
        ParametrosActual().SiMultiTienda = c.multitienda;
        c.datos();
        // An hour of 0 means no cut-off within the day, while 600 drops the ticket at 630 and
        // keeps the one at 500.
        EXPECT_DOUBLE_EQ(CalcularPuntosDisponibles(T, c.fecha, c.tienda, 2015, c.serie, c.codigo, c.hora), c.esperado);
    }
    EXPECT_DOUBLE_EQ(CalcularPuntosDisponibles("   ", 0, 0, 0, "", 0, 0), 0);
}

TEST(FechasPuntos, MesesYCaducidad) {
    // A plain TEST has no fixture to reset the parameters, so it does so itself, here and again
    // after the loop.
    ParametrosActual() = RParametrosActual{};
    // One month after 31 January is the last day of February, 29 in 2016. An expiry of 0 months or
    // a date of 0 gives 0, which stands for no expiry date.
    for (auto [meses, fecha, esperado] : {std::tuple{1, 20150131, 20150228}, std::tuple{1, 20160131, 20160229},
                                          std::tuple{2, 20151130, 20160130}, std::tuple{1, 0, 0}, std::tuple{0, 20150131, 0}}) {
        ParametrosActual().CaducidadPuntos = meses;
        EXPECT_EQ(FechaCaducidadPuntos(fecha), esperado) << meses << " " << fecha;
    }
    ParametrosActual() = RParametrosActual{};
    // Zero months gives 0 and not the same date, whereas a negative count returns the date
    // unchanged. For 25 months, 20150131 lands in February 2017 and is cut to day 28.
    for (auto [fecha, meses, esperado] : {std::tuple{20150131, 1, 20150228}, std::tuple{20151215, 1, 20160115},
                                          std::tuple{20150131, 0, 0}, std::tuple{0, 3, 0}, std::tuple{20150131, -2, 20150131},
                                          std::tuple{20150131, 25, 20170228}})
        EXPECT_EQ(SumarMesesFecha(fecha, meses), esperado) << fecha << " " << meses;
}

TEST(FormatoImpreso, DescomponerCodigo) {
    struct Caso {
        int codigo;
        RFormatoImpreso f;
    };
    // 18110650 splits into 18, 11 and 065, with the final digit apart from the width. Code 1 is
    // fixed and code 5 is not, while 0 and negative codes count as fixed with zero sizes.
    for (const Caso& c : {Caso{18110650, {false, 18, 11, 65}}, Caso{1, {true, 0, 0, 0}}, Caso{0, {true, 0, 0, 0}},
                          Caso{5, {false, 0, 0, 0}}, Caso{-3, {true, 0, 0, 0}}}) {
        // Filled with values that no case expects in the sizes, so a field left untouched by the
        // call shows up.
        RFormatoImpreso f{true, 9, 9, 9};
        DescomponerCodigo(c.codigo, f);
        EXPECT_EQ(f.Fijo, c.f.Fijo) << c.codigo;
        EXPECT_EQ(f.LineasDetalle, c.f.LineasDetalle) << c.codigo;
        EXPECT_EQ(f.LineasSalto, c.f.LineasSalto) << c.codigo;
        EXPECT_EQ(f.CaracteresDescripcion, c.f.CaracteresDescripcion) << c.codigo;
    }
    QString r;
    // Every point is replaced, with no regard for which one is the decimal mark.
    CambiarPuntoPorComa("1.234.5", r);
    EXPECT_EQ(r, "1,234,5");
}

VKT_MOTORES(Puntos);

}  // namespace
