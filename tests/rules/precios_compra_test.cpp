// Purchase prices at a date, the last-purchase data per supplier and the EAN
// check digit.
#include <gtest/gtest.h>

#include <QDate>

#include "MovimientosStock.h"
#include "platform/db/UnidadTrabajo.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosCompra.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Builds the date as one yyyymmdd number, the form the FEC columns hold: 5 March 2024 gives 2024 *
// 10000 + 3 * 100 + 5 = 20240305.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Compra writes purchase lines to table 26, and Cuenta writes stock counts to 47 and 48. Both
// number their lines from the shared counter lin_, so LIN keeps rising across the two helpers and
// across the cases of one test.
class Precios : public EmpresaStock {
protected:
    void SetUp() override {
        VKT_PREPARAR(VKT_FICHEROS_STOCK);
        // The parameters are shared state reached through a reference, so they go back to their
        // defaults before the six-month window is set. For the date 20240501 that window leaves
        // out a purchase of 20230101.
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().NumMesesPMedio = 6;
        empresa.App->Moneda = MoEuros;
    }
    void TearDown() override {
        // UltimasCompras installs callbacks that hold a reference to a local list. They are
        // dropped here so that no later test calls into a list that is gone.
        ServiciosReglas() = ServiciosReglasDef{};
        EmpresaStock::TearDown();
    }
    // A purchase line of delivery note (2024, ser, cod).
    void Compra(int cod, int art, int pro, int fec, double can, double neto, double bruto = 0, double dto = 0,
                const QString& ser = "A") {
        // The values follow the column list, not the parameter list: gross price and discount are
        // bound before the net price, although the helper takes the net price first.
        Insertar("INSERT INTO " + Tabla(26) +
                     " (ANO, SER, COD, LIN, ART, DES, PRO, FEC, ALM, CAN, PREBRU, DTO1, PRENET)"
                     " VALUES (2024,?,?,?,?,'Art',?,?,1,?,?,?,?)",
                 {ser, cod, ++lin_, art, pro, fec, can, bruto, dto, neto});
    }
    // Adds a header and a single line under NUM 1, so a second count needs another cod. CABPRE '*'
    // marks the count as valued; a count without it is ignored by the price calculation.
    void Cuenta(int cod, int art, int fec, double uni, double pre, bool valorada) {
        Insertar("INSERT INTO " + Tabla(47) + " (COD, NUM, CABPRE) VALUES (?,1,?)", {cod, valorada ? "*" : ""});
        Insertar("INSERT INTO " + Tabla(48) + " (COD, NUM, LIN, ART, ALM, FEC, UNI, PRE) VALUES (?,1,?,?,1,?,?,?)",
                 {cod, ++lin_, art, fec, uni, pre});
    }
};

TEST_P(Precios, PrecioCompraFecha) {
    struct Caso {
        const char* nombre;
        std::function<void()> datos;
        int fecha, metodo;
        double ultimo, medio;
    };
    // The mean is weighted by units: 10 at 2 and 30 at 3 give (20 + 90) / 40 = 2.75. The last
    // price comes from the purchase with the latest date, whatever the order of insertion, and a
    // purchase at price 0 does not replace it.
    const std::vector<Caso> casos = {
        {"media ponderada 10 a 2 y 30 a 3",
         [&] { Compra(1, 7, 1, 20240301, 10, 2); Compra(1, 7, 1, 20240401, 30, 3); }, 20240501, 2, 3, 2.75},
        {"cuenta valorada en la ventana: la media empieza en ella",
         [&] {
             // Dated before the valued count, so its 100 units at 9 stay out of the mean.
             Compra(1, 7, 1, 20240201, 100, 9);
             Cuenta(1, 7, 20240301, 20, 1, true);
             // Same day as the count and still included: (20 * 1 + 20 * 2) / 40 = 1.5. The last
             // price is the purchase's 2, not the count's 1.
             Compra(1, 7, 1, 20240301, 20, 2);
         },
         20240501, 2, 2, 1.5},
        {"compra anterior a la cuenta, pero la última: fija el último precio",
         [&] { Cuenta(1, 7, 20240301, 20, 1, true); Compra(1, 7, 1, 20240201, 5, 4); }, 20240501, 2, 4, 1},
        {"cuenta sin valorar no cuenta",
         [&] { Cuenta(1, 7, 20240301, 20, 1, false); Compra(1, 7, 1, 20240302, 20, 2); }, 20240501, 2, 2, 2},
        {"método 2 sin compras en la ventana: media = último",
         [&] { Compra(1, 7, 1, 20230101, 5, 4.5); }, 20240501, 2, 4.5, 4.5},
        {"método 1: medio 0, último de la fecha mayor",
         [&] { Compra(1, 7, 1, 20240401, 5, 4.5); Compra(1, 7, 1, 20240301, 5, 9); Compra(1, 7, 1, 20240402, 1, 0); },
         20240501, 1, 4.5, 0},
        {"compras posteriores a la fecha no cuentan",
         [&] { Compra(1, 7, 1, 20240401, 5, 4.5); Compra(1, 7, 1, 20240601, 5, 9); }, 20240501, 1, 4.5, 0},
        {"otro método: solo la cuenta", [&] { Cuenta(1, 7, 20240301, 20, 1.25, true); Compra(1, 7, 1, 20240401, 5, 4); },
         20240501, 3, 1.25, 0},
        {"sin nada", [] {}, 20240501, 2, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases reuse the same article and note codes, so rows left from one case would change
        // the next one's mean.
        Vaciar({26, 47, 48});
        c.datos();
        // Starting at -1 exposes an output that is not written, since the case without data
        // expects both to come back as 0.
        double u = -1, m = -1;
        PrecioCompraFecha(7, c.fecha, c.metodo, u, m);
        EXPECT_DOUBLE_EQ(u, c.ultimo);
        EXPECT_DOUBLE_EQ(m, c.medio);
    }
}

TEST_P(Precios, RetrocederMeses) {
    // A day that the target month lacks falls back to that month's last day: one month before 31
    // March is 29 February in 2024 and 28 February in 2023. Zero months leaves the date as it is,
    // and 15 months crosses the year.
    for (auto [fecha, meses, esperado] : {std::tuple{20240331, 1, 20240229}, std::tuple{20230331, 1, 20230228},
                                          std::tuple{20240115, 2, 20231115}, std::tuple{20240131, 0, 20240131},
                                          std::tuple{20240531, 15, 20230228}})
        EXPECT_EQ(RetrocederMeses(fecha, meses), esperado) << fecha << " " << meses;
}

TEST_P(Precios, UltimasCompras) {
    // Read once, so the rows inserted and the later check of FECULT use the same day even if
    // midnight passes in between.
    const int hoy = Hoy();
    Insertar("INSERT INTO " + Tabla(9) + " (COD, COSMAN) VALUES (7,'')", {});
    // COSMAN '*' keeps article 8 out of the update: it is bought on note 1 like article 7, yet
    // must get no record.
    Insertar("INSERT INTO " + Tabla(9) + " (COD, COSMAN) VALUES (8,'*')", {});
    Insertar("INSERT INTO " + Tabla(16) + " (COD) VALUES (1)", {});
    // The quote in series B'X would break a statement that pasted the series in as text.
    for (auto [ser, cod, pro] : {std::tuple{"A", 1, 5}, std::tuple{"A", 2, 5}, std::tuple{"B'X", 3, 6}})
        Insertar("INSERT INTO " + Tabla(25) + " (ANO, SER, COD, PRO) VALUES (2024,?,?,?)", {ser, cod, pro});
    Compra(1, 7, 5, hoy, 10, 2, 2.5, 20);
    Compra(1, 8, 5, hoy, 10, 2);
    // Notes 1 and 2 share a date, so this also settles the tie: the last-purchase data come from
    // note 2, while the mean takes both, (10 * 2 + 30 * 3) / 40 = 2.75.
    Compra(2, 7, 5, hoy, 30, 3, 3.5, 10);
    Compra(3, 7, 6, hoy, 4, 1, 1, 0, "B'X");
    QStringList progreso;
    // All three callbacks append to one list, so its first and last entries show that the message
    // is opened first and closed at the end.
    ServiciosReglas().AbrirMensaje = [&](const QString& t) { progreso << t; };
    ServiciosReglas().ActualizarMensaje = [&](const QString& t) { progreso << t; };
    ServiciosReglas().CerrarMensaje = [&] { progreso << "cerrado"; };
    // Reads the record of an article and supplier. The indexes used below follow this column
    // order: 0 is PREMED, 3 is UNIULT and 5 is DTO.
    auto registro = [&](int art, int pro) {
        auto f = empresa.Conexion->LeerFilas(
            "SELECT PREMED, PRE, PREBRU, UNIULT, FECULT, DTO FROM " + Tabla(27) + " WHERE ART=? AND PRO=?", {art, pro});
        return f;
    };

    ActualizarUltimasCompras(2024, "A", 2, false);
    auto r = registro(7, 5);
    // ASSERT rather than EXPECT, because the lines below index the first row and must not run on
    // an empty result.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].toDouble(), 2.75);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 3);
    EXPECT_DOUBLE_EQ(r[0][2].toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(r[0][3].toDouble(), 30);
    EXPECT_EQ(r[0][4].toInt(), hoy);
    EXPECT_DOUBLE_EQ(r[0][5].toDouble(), 10);
    EXPECT_TRUE(registro(8, 5).empty()) << "costes a mano: intacto";
    EXPECT_EQ(progreso.first(), "Actualizando datos ultimas compras...");
    EXPECT_EQ(progreso.last(), "cerrado");

    // Deleting one of two notes recomputes from the other; the only one removes the record.
    ActualizarUltimasCompras(2024, "A", 2, true);
    // The lines of note 2 are still in table 26; the true flag alone makes the update leave them
    // out. What remains is note 1, with mean 2 and discount 20.
    r = registro(7, 5);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][0].toDouble(), 2);
    EXPECT_DOUBLE_EQ(r[0][5].toDouble(), 20);
    ActualizarUltimasCompras(2024, "B'X", 3, false);
    // The record has to exist at this point, or the empty result after the deletion would prove
    // nothing.
    EXPECT_EQ(registro(7, 6).size(), 1u);
    ActualizarUltimasCompras(2024, "B'X", 3, true);
    EXPECT_TRUE(registro(7, 6).empty());

    // Without the discount: DTO 0, the net price kept.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(16) + " SET SINDTO='*' WHERE COD=1");
    // Updating through note 1 still yields price 3, from note 2: the record is recomputed from the
    // stored purchases, not copied from the note passed in.
    ActualizarUltimasCompras(2024, "A", 1, false);
    r = registro(7, 5);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0][5].toDouble(), 0);
    EXPECT_DOUBLE_EQ(r[0][1].toDouble(), 3);
    // A note that does not exist changes nothing.
    ActualizarUltimasCompras(2024, "Z", 99, true);
    EXPECT_EQ(registro(7, 5).size(), 1u);
}

// A record that the engine refuses stops the update with its reason, and the
// transaction around it takes back the records written before it.
TEST_P(Precios, UnRegistroRechazadoDetieneLaActualizacion) {
    const int hoy = Hoy();
    for (int art : {6, 7}) Insertar("INSERT INTO " + Tabla(9) + " (COD, COSMAN) VALUES (?,'')", {art});
    Insertar("INSERT INTO " + Tabla(16) + " (COD) VALUES (1)", {});
    Insertar("INSERT INTO " + Tabla(25) + " (ANO, SER, COD, PRO) VALUES (2024,'A',1,5)", {});
    Compra(1, 6, 5, hoy, 4, 1);
    Compra(1, 7, 5, hoy, 10, 2);
    // The condition lets the insert for article 6 through and refuses the one for article 7, so
    // the failure names a known product.
    RechazarEscritura(27, "INSERT", "NEW.ART = 7");
    try {
        // Declared inside the try block so that an exception destroys it, unconfirmed, before the
        // handler and the final count run.
        db::UnidadTrabajo tr(*empresa.Conexion);
        ActualizarUltimasCompras(2024, "A", 1, false);
        tr.Confirmar();
        ADD_FAILURE() << "la actualización no avisó del rechazo";
    } catch (const db::ErrorBD& e) {
        // Which record, and the engine's own reason after it.
        EXPECT_TRUE(e.Mensaje().startsWith("No se han podido grabar los datos de la última compra del producto 7 al "
                                           "proveedor 5: "))
            << e.Mensaje().toStdString();
        EXPECT_TRUE(e.Mensaje().contains("rechazada")) << e.Mensaje().toStdString();
    }
    // Zero also covers article 6, whose own insert was not refused.
    EXPECT_EQ(Contar(27), 0);
}

TEST(DigitoEAN, Casos) {
    // Weights alternate 1 and 3 from the left: 123456789012 gives 26 + 3 * 22 = 92, and 8
    // completes the ten. A letter counts as 0 but keeps its place, so A instead of 6 takes off 18:
    // 74 gives 6. A sum of 0 gives 0, not 10.
    for (auto [codigo, digito] : {std::pair{"123456789012", "8"}, std::pair{"000000000000", "0"},
                                  std::pair{"400638133393", "1"}, std::pair{"12345A789012", "6"}, std::pair{"", "0"}})
        EXPECT_EQ(DigitoControlEAN(codigo), digito) << codigo;
}

VKT_MOTORES(Precios);

}  // namespace
