// VAT and surcharge by type and date: the period rule, the keyed reads of
// IVAFecha, the check of a document's VAT groups and the display copies.
#include <gtest/gtest.h>

#include "EmpresaReglas.h"
#include "platform/os/Regional.h"
#include "rules/IVAFecha.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// PeriodoVigente takes three periods and a date written as yyyymmdd, and answers with the number
// of the period in force, 1 to 3, or 0 when none applies. The rows fix the borders: both the first
// and the last day count as inside.
TEST(PeriodoIVA, ReglaDelPeriodoVigente) {
    struct Caso {
        const char* nombre;
        // Each period is start, end and rate. {} leaves the three at zero, which marks an empty
        // slot, while a zero end beside a real start means the period stays open.
        PeriodoIVA p[3];
        int fecha;
        int vigente;
    };
    // Overlaps are settled by position, not by length. On 20130101 periods 1 (from 20100101) and 2
    // (from 20120901) both apply and 2 wins; on 20120831 the second has not begun, so the answer
    // is 1.
    const Caso casos[] = {
        {"todos vacíos", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 20240101, 0},
        {"sin fechas y con valor: siempre", {{0, 0, 21}, {}, {}}, 19000101, 1},
        {"sin fechas ni valor: se ignora", {{20200101, 0, 21}, {0, 0, 0}, {}}, 20240101, 1},
        {"el día de inicio", {{20240101, 20241231, 21}, {}, {}}, 20240101, 1},
        {"el día final", {{20240101, 20241231, 21}, {}, {}}, 20241231, 1},
        {"el día después del final", {{20240101, 20241231, 21}, {}, {}}, 20250101, 0},
        {"el día antes del inicio", {{20240101, 0, 21}, {}, {}}, 20231231, 0},
        {"fin abierto", {{20240101, 0, 21}, {}, {}}, 20991231, 1},
        {"solapados: gana el más alto", {{20100101, 0, 18}, {20120901, 0, 21}, {}}, 20130101, 2},
        {"solapados antes del segundo", {{20100101, 0, 18}, {20120901, 0, 21}, {}}, 20120831, 1},
        {"periodo 3 dentro del 1", {{0, 0, 21}, {}, {20230101, 20231231, 5}}, 20230601, 3},
        {"periodo con fechas y valor 0 cuenta", {{0, 0, 21}, {20230101, 20231231, 0}, {}}, 20230601, 2},
    };
    for (const Caso& c : casos) EXPECT_EQ(PeriodoVigente(c.p, c.fecha), c.vigente) << c.nombre;
}

class IVA : public EmpresaReglas {
protected:
    // The four types are inserted afresh for each test, and the expected figures in the tests
    // below rest on them, so a changed rate or date here has to be followed there.
    void SetUp() override {
        VKT_PREPARAR(4, 19);
        // 1: general 18 % then 21 % from 2012-09-01; 2: all empty;
        // 3: always 10 % except a reduced 5 % in 2023 with no surcharge;
        // 4: a dated period with 0 % and 0 %.
        Tipo(1, {20100701, 20120831, 18, 4, 7}, {20120901, 0, 21, 5.2, 0}, {});
        Tipo(2, {}, {}, {});
        Tipo(3, {0, 0, 10, 1.4, 3}, {20230101, 20231231, 5, 0, 0}, {});
        Tipo(4, {20200101, 20201231, 0, 0, 9}, {}, {});
    }
    // The member order is the order of the braces in SetUp, and the zero defaults let {} stand for
    // an unused period.
    struct P {
        int ini = 0, fin = 0;
        double iva = 0, rec = 0;
        int id = 0;
    };
    void Tipo(int cod, P a, P b, P c) {
        QVariantList v{cod};
        // Three periods of five values plus the code make the 16 values bound to the 16 marks, so
        // this order must match the column list of the INSERT.
        for (const P& p : {a, b, c}) v << p.ini << p.fin << p.iva << p.rec << p.id;
        Insertar("INSERT INTO " + Tabla(4) +
                     " (COD, FINI1, FFIN1, IVA1, REC1, IDTIE1, FINI2, FFIN2, IVA2, REC2, IDTIE2, FINI3, FFIN3, IVA3, REC3, "
                     "IDTIE3) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
                 v);
    }
};

// Each call must add exactly one to the read counter, for a missing type such as 99 as well, and a
// rate such as 5.2 must come back the same under either decimal separator.
TEST_P(IVA, IVAFechaUnaLecturaPorLlamadaYSinDependerDeLaConfiguracionRegional) {
    struct Caso {
        int tipo, fecha;
        double iva, rec;
    };
    const Caso casos[] = {
        {1, 20100701, 18, 4}, {1, 20120831, 18, 4}, {1, 20120901, 21, 5.2}, {1, 20991231, 21, 5.2},
        {1, 20100630, 0, 0},  {2, 20240101, 0, 0},  {3, 20220101, 10, 1.4}, {3, 20230615, 5, 0},
        {4, 20200601, 0, 0},  {99, 20240101, 0, 0},
    };
    // The separator is shared by the whole process, so it is kept here and put back after the
    // loop; the EXPECT checks do not leave the test early.
    const QChar marca = os::Regional().SeparadorDecimal;
    for (QChar separador : {QChar(','), QChar('.')}) {
        os::Regional().SeparadorDecimal = separador;
        for (const Caso& c : casos) {
            const long antes = LecturasTiposIVA();
            // Starting from -1 shows that a zero result was really written and not just left over.
            double iva = -1, rec = -1;
            IVAFecha(c.tipo, c.fecha, iva, rec);
            EXPECT_EQ(LecturasTiposIVA() - antes, 1);
            EXPECT_DOUBLE_EQ(iva, c.iva) << c.tipo << " " << c.fecha;
            EXPECT_DOUBLE_EQ(rec, c.rec) << c.tipo << " " << c.fecha;
        }
    }
    os::Regional().SeparadorDecimal = marca;

    // The shop identifier: a later period in force with IDTIE 0 gives 0.
    struct CasoId {
        int tipo, fecha, id;
    };
    // Type 3 on 20240101 falls back to its undated first period and gives 3, because the second
    // ended on 20231231. Type 4 gives 9 in 2020 although its rate is 0, and 0 once that period is
    // over.
    for (const CasoId& c : {CasoId{1, 20110101, 7}, CasoId{1, 20130101, 0}, CasoId{3, 20230615, 0},
                            CasoId{3, 20240101, 3}, CasoId{4, 20200601, 9}, CasoId{4, 20210101, 0}}) {
        int id = -1;
        IdTiendaIVAFecha(c.tipo, c.fecha, id);
        EXPECT_EQ(id, c.id) << c.tipo << " " << c.fecha;
    }
}

TEST_P(IVA, ComprobarIVADocumento) {
    // Only the columns of the groups passed in are named in the INSERT, numbered from 1, so a
    // document may have fewer than four groups.
    auto factura = [this](int cod, int fecha, std::vector<std::array<double, 3>> grupos) {
        QVariantList v{2024, "A'", cod, fecha};
        QStringList campos{"ANO", "SER", "COD", "FEC"};
        for (size_t g = 0; g < grupos.size(); ++g) {
            const QString n = QString::number(g + 1);
            campos << "BIVA" + n << "PIVA" + n << "PREC" + n;
            v << grupos[g][0] << grupos[g][1] << grupos[g][2];
        }
        QStringList marcas;
        for (int i = 0; i < campos.size(); ++i) marcas << "?";
        Insertar("INSERT INTO " + Tabla(19) + " (" + campos.join(",") + ") VALUES (" + marcas.join(",") + ")", v);
    };
    factura(1, 20240301, {{100, 21, 5.2}, {50, 10, 0}, {0, 7, 0}, {0, 0, 0}});  // group 3 has no base
    factura(2, 20240301, {{100, 21, 5.2}, {50, 10, 1.4}, {10, 5, 0}, {20, 0, 0}});  // 5 % is not in force in 2024
    factura(3, 20230301, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {10, 5, 0}});  // ... but it is in 2023
    factura(4, 20240301, {{100, 21, 4}});  // the surcharge of 21 % is 5.2
    factura(5, 20110301, {{100, 21, 0}});  // 21 % is not in force in 2011
    factura(6, 20240301, {{100, 10, 0}, {0, 0, 0}, {0, 0, 0}, {30, 16, 0}});  // group 4 fails alone
    struct Caso {
        int cod;
        bool bien;
    };
    // Document 1 passes with 10 % and no surcharge although type 3 carries 1.4 then, so a zero
    // surcharge is accepted. Document 99 does not exist and counts as correct.
    for (const Caso& c : {Caso{1, true}, Caso{2, false}, Caso{3, true}, Caso{4, false}, Caso{5, false},
                          Caso{6, false}, Caso{99, true}})
        EXPECT_EQ(ComprobarIVADocumento(19, 2024, "A'", c.cod), c.bien) << c.cod;
}

TEST_P(IVA, ActualizarIVAVigenteCopiaElPeriodoDeHoy) {
    // These marks show whether a row was touched: types 2 and 4 have no period in force on
    // 20230615 and must keep 99, 9, 1 and 2.
    Insertar("UPDATE " + Tabla(4) + " SET IGRID = 99, RGRID = 9, FIGRID = 1, FFGRID = 2 WHERE COD IN (2, 4)", {});
    const QChar marca = os::Regional().SeparadorDecimal;
    os::Regional().SeparadorDecimal = ',';
    ActualizarIVAVigente(20230615);
    os::Regional().SeparadorDecimal = marca;
    struct Caso {
        int cod;
        double iva, rec;
        int ini, fin;
    };
    // Type 1 takes its second period, so the copied end is 0 (open); type 3 takes the reduced 2023
    // period instead of the undated one.
    for (const Caso& c : {Caso{1, 21, 5.2, 20120901, 0}, Caso{2, 99, 9, 1, 2}, Caso{3, 5, 0, 20230101, 20231231},
                          Caso{4, 99, 9, 1, 2}}) {
        const auto f = empresa.Conexion->LeerFilas("SELECT IGRID, RGRID, FIGRID, FFGRID FROM " + Tabla(4) +
                                                   " WHERE COD = ?", {c.cod});
        ASSERT_EQ(f.size(), 1u);
        EXPECT_DOUBLE_EQ(f[0][0].toDouble(), c.iva) << c.cod;
        EXPECT_DOUBLE_EQ(f[0][1].toDouble(), c.rec) << c.cod;
        EXPECT_EQ(f[0][2].toInt(), c.ini) << c.cod;
        EXPECT_EQ(f[0][3].toInt(), c.fin) << c.cod;
    }
}

VKT_MOTORES(IVA);

}  // namespace
