// Stock by batch: per warehouse and batch, with expiry and entry dates.
#include <gtest/gtest.h>

#include "MovimientosStock.h"
#include "data/TablasMemoria.h"
#include "rules/ConsultasReglas.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Checks stock per warehouse and batch by storing small sets of movements and comparing what the
// rules compute from them. Each MovLote describes one line, and Poner turns it into rows of the
// matching numbered table, after SetUp has reset the shared parameters and created warehouses 1
// and 2. The tests then read back the per-batch table, the single-batch list, the names of an
// article's batches and the number of queries opened. Movements must be stored before the routine
// is called, since its figures come from those rows.
struct MovLote {
    enum Tipo { Inv, Compra, Venta, Entrada, Salida, Traspaso } tipo;
    int alm;
    QString lote;
    int fec;
    double can;
    // Expiry and entry date, 0 when the line gives none. The statements for purchases, entries and
    // issues have no FENT column, so fent is not stored for them.
    int fcad = 0, fent = 0;
    int almd = 0;   // transfers
    int inv = 0;    // inventories
};

class Lotes : public EmpresaStock {
protected:
    void SetUp() override {
        VKT_PREPARAR(VKT_FICHEROS_STOCK);
        ParametrosActual() = RParametrosActual{};
        Almacenes({1, 2});
    }
    void Poner(const MovLote& m, int art = 7) {
        // One counter numbers the lines of every kind, so movements under the same fixed document
        // number, such as the two purchases of L1 in the zero case, still get different LIN
        // values.
        const int k = ++lin_;
        switch (m.tipo) {
        case MovLote::Inv:
            Insertar("INSERT INTO " + Tabla(114) +
                         " (COD, NUM, LIN, ART, ALM, FEC, LOTE, CAN, FCAD, FENT) VALUES (?,1,?,?,?,?,?,?,?,?)",
                     {m.inv, k, art, m.alm, m.fec, m.lote, m.can, m.fcad, m.fent});
            // The count's line of the article in data file 48.
            Insertar("INSERT INTO " + Tabla(48) + " (COD, NUM, LIN, ART, ALM, FEC, UNI) VALUES (?,1,?,?,?,?,?)",
                     {m.inv, k, art, m.alm, m.fec, m.can});
            break;
        case MovLote::Compra:
            Insertar("INSERT INTO " + Tabla(112) +
                         " (ANO, SER, COD, LIN, ART, ALM, LOTE, FEC, CAN, FCAD) VALUES (2024,'A',1,?,?,?,?,?,?,?)",
                     {k, art, m.alm, m.lote, m.fec, m.can, m.fcad});
            break;
        case MovLote::Venta:
            Insertar("INSERT INTO " + Tabla(113) +
                         " (ANO, SER, COD, LIN, ART, ALM, LOTE, FEC, CAN, FCAD, FENT) VALUES (2024,'A',1,?,?,?,?,?,?,?,?)",
                     {k, art, m.alm, m.lote, m.fec, m.can, m.fcad, m.fent});
            break;
        case MovLote::Entrada:
        case MovLote::Salida:
            Insertar("INSERT INTO " + Tabla(m.tipo == MovLote::Entrada ? 56 : 58) +
                         " (COD, LIN, ART, FEC, UNI, ALM, LOTE, FCAD) VALUES (1,?,?,?,?,?,?,?)",
                     {k, art, m.fec, m.can, m.alm, m.lote, m.fcad});
            break;
        case MovLote::Traspaso:
            Insertar("INSERT INTO " + Tabla(34) +
                         " (COD, LIN, ART, FEC, UNI, ALMO, ALMD, LOTE, FCAD, FENT) VALUES (1,?,?,?,?,?,?,?,?,?)",
                     {k, art, m.fec, m.can, m.alm, m.almd, m.lote, m.fcad, m.fent});
            break;
        }
    }
    struct Fila {
        int alm;
        QString lote;
        double exi;
        int fcad, fent;
        bool operator==(const Fila&) const = default;
    };
    std::vector<Fila> Filas(db::TTablaMemoria& t) {
        std::vector<Fila> r;
        for (t.First(); !t.Eof(); t.Next())
            r.push_back({t.Entero("ALM"), t.Texto("LOTE"), t.Real("EXI"), t.Entero("FCAD"), t.Entero("FENT")});
        return r;
    }
};


TEST_P(Lotes, ExistenciasLotesPorAlmacenYLote) {
    struct Caso {
        const char* nombre;
        std::vector<MovLote> movs;
        std::vector<std::tuple<int, QString, double, int, int>> filas;
        std::vector<double> totales;  // Exi of warehouses 1 and 2
    };
    // Dates are plain yyyymmdd integers, so adding or taking days works only inside the month: D -
    // 9 is 20240501, and D - 10 would no longer be a day.
    const int D = 20240510;
    // In the count case, count 3 on D lists only L2, with 4. L1 therefore restarts from 0: its
    // purchase of 50 and the issue of 10 on D - 1 fall before the count and drop out, the issue of
    // 1 on D stays, and L1 ends at -1. The warehouse total is 4 - 1 = 3.
    const std::vector<Caso> casos = {
        {"compra 5 con caducidad, venta 2 sin ella",
         {{MovLote::Compra, 1, "L1", D, 5, 20251231}, {MovLote::Venta, 1, "L1", D + 1, 2}},
         {{1, "L1", 3, 20251231, D}}, {3, 0}},
        {"vendido y nunca comprado: negativo, y suma al almacén",
         {{MovLote::Venta, 1, "L2", D, 2}, {MovLote::Compra, 1, "L1", D, 5}},
         {{1, "L1", 5, 0, D}, {1, "L2", -2, 0, 0}}, {3, 0}},
        {"vuelve a 0 exacto: fuera de la tabla",
         {{MovLote::Compra, 1, "L1", D, 0.1}, {MovLote::Compra, 1, "L1", D, 0.2}, {MovLote::Venta, 1, "L1", D, 0.3}},
         {}, {0, 0}},
        {"sin lote no cuenta", {{MovLote::Compra, 1, "  ", D, 5}, {MovLote::Entrada, 2, "", D, 5}}, {}, {0, 0}},
        {"traspaso: el lote nuevo toma la entrada de la línea",
         {{MovLote::Compra, 1, "L1", D, 5, 20260101}, {MovLote::Traspaso, 1, "L1", D + 2, 2, 20260101, 20240101, 2}},
         {{1, "L1", 3, 20260101, D}, {2, "L1", 2, 20260101, 20240101}}, {3, 2}},
        {"lote no listado en el último inventario parte de 0",
         {{MovLote::Compra, 1, "L1", D - 9, 50}, {MovLote::Compra, 1, "L2", D - 9, 8},
          {MovLote::Inv, 1, "L2", D, 4, 0, 0, 0, 3}, {MovLote::Salida, 1, "L1", D, 1}, {MovLote::Salida, 1, "L1", D - 1, 10}},
         {{1, "L1", -1, 0, D}, {1, "L2", 4, 0, 0}}, {3, 0}},
        {"entrada y salida de otro almacén", {{MovLote::Entrada, 2, "L9", D, 6}, {MovLote::Salida, 1, "L9", D, 1}},
         {{1, "L9", -1, 0, D}, {2, "L9", 6, 0, D}}, {-1, 6}},
    };
    // One table serves every case, so each call has to replace the rows of the one before: the
    // case that ends with no rows runs right after one that leaves two.
    auto tabla = CrearTablaMemoria("", "I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT");
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Vaciar({48, 114, 112, 113, 56, 58, 34});
        for (const MovLote& m : c.movs) Poner(m);
        TExistencias e;
        ASSERT_EQ(ExistenciasLotes(7, 0, 0, e, *tabla), 2);
        std::vector<Fila> esperadas;
        for (auto [a, l, x, fc, fe] : c.filas) esperadas.push_back({a, l, x, fc, fe});
        const std::vector<Fila> filas = Filas(*tabla);
        ASSERT_EQ(filas.size(), esperadas.size());
        // Rows are matched by position, so they must come by warehouse and then batch; the second
        // case stores L2 before L1 and still expects L1 first.
        for (size_t i = 0; i < filas.size(); ++i) {
            EXPECT_EQ(filas[i].alm, esperadas[i].alm);
            EXPECT_EQ(filas[i].lote, esperadas[i].lote);
            EXPECT_DOUBLE_EQ(filas[i].exi, esperadas[i].exi) << filas[i].lote.toStdString();
            EXPECT_EQ(filas[i].fcad, esperadas[i].fcad) << filas[i].lote.toStdString();
            EXPECT_EQ(filas[i].fent, esperadas[i].fent) << filas[i].lote.toStdString();
        }
        EXPECT_DOUBLE_EQ(e[0].Exi, c.totales[0]);
        EXPECT_DOUBLE_EQ(e[1].Exi, c.totales[1]);
    }
}

TEST_P(Lotes, UnLote) {
    const int D = 20240510;
    // The quotes and the semicolon have to be matched as part of the code. Batch O, the text
    // before the first quote, holds 99 in the same warehouse, so a code cut there would not give
    // the expected 5 - 1 = 4.
    const QString raro = "O'Brien'; DROP";
    for (const MovLote& m : std::vector<MovLote>{
             {MovLote::Compra, 1, "L1", D - 9, 50, 20250101}, {MovLote::Inv, 1, "L1", D - 5, 10, 20250202, 20240401, 0, 3},
             {MovLote::Inv, 1, "L2", D, 4, 0, 0, 0, 4}, {MovLote::Venta, 1, "L1", D - 5, 3, 0, 0},
             {MovLote::Compra, 2, raro, D, 5, 20270101}, {MovLote::Venta, 2, raro, D, 1},
             {MovLote::Compra, 2, "O", D, 99}})
        Poner(m);
    struct Caso {
        QString lote;
        bool existe;
        std::vector<std::tuple<double, int, int, int>> almacenes;  // Exi, FCAD, FENT, CodInv
    };
    const std::vector<Caso> casos = {
        // The last count that listed L1 (number 3) is its start, whatever later counts did.
        {"L1", true, {{7, 20250202, 20240401, 3}, {0, 0, 0, 0}}},
        {raro, true, {{0, 0, 0, 0}, {4, 20270101, D, 0}}},
        {"NADIE", false, {{0, 0, 0, 0}, {0, 0, 0, 0}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lote.toStdString());
        TExistenciasLOTE l;
        // The result tells whether the batch was found at all, while the list is filled either
        // way: NADIE returns false and still gives two warehouses with zeros.
        EXPECT_EQ(ExistenciasLote(7, 0, 0, l, c.lote), c.existe);
        ASSERT_EQ(l.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            auto [exi, fcad, fent, inv] = c.almacenes[i];
            EXPECT_EQ(l[i].Alm, int(i) + 1);
            EXPECT_DOUBLE_EQ(l[i].Exi, exi);
            EXPECT_EQ(l[i].FCAD, fcad);
            EXPECT_EQ(l[i].FENT, fent);
            EXPECT_EQ(l[i].CodInv, inv);
        }
    }
    // The same batch as the batch table sees it: L1 was not in the last count
    // of warehouse 1 (number 4), so it starts there from 0.
    auto tabla = CrearTablaMemoria("", "I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT");
    TExistencias e;
    ExistenciasLotes(7, 0, 0, e, *tabla);
    // The sale of 3 on D - 5 also falls before count 4, so nothing changes that 0 and L1 gets no
    // row, although the single-batch routine gives 7.
    EXPECT_FALSE(tabla->Locate({"ALM", "LOTE"}, {1, "L1"}));
    ASSERT_TRUE(tabla->Locate({"ALM", "LOTE"}, {2, raro}));
    EXPECT_DOUBLE_EQ(tabla->Real("EXI"), 4);
}

// A batch is listed once if something brought it in: a purchase, an entry, a count or a sale with
// negative quantity. VENTA has only a sale of 1 and stays out, OTRO belongs to article 8, and the
// two purchases of COMPRA give one name.
TEST_P(Lotes, LotesDelArticulo) {
    const int D = 20240510;
    Poner({MovLote::Compra, 1, "COMPRA", D, 1});
    Poner({MovLote::Compra, 1, "COMPRA", D, 1});
    Poner({MovLote::Venta, 1, "VENTA", D, 1});
    Poner({MovLote::Venta, 1, "DEVUELTO", D, -1});
    Poner({MovLote::Entrada, 1, "ENTRADA", D, 1});
    Poner({MovLote::Inv, 1, "CONTADO", D, 1, 0, 0, 0, 1});
    Poner({MovLote::Compra, 1, "OTRO", D, 1}, 8);
    auto tabla = CrearTablaMemoria("", "S20_LOTE*,R_EXI,I_FCAD,I_FENT");
    LotesArticulo(7, *tabla);
    QStringList lotes;
    for (tabla->First(); !tabla->Eof(); tabla->Next()) lotes << tabla->Texto("LOTE");
    lotes.sort();
    EXPECT_EQ(lotes, QStringList({"COMPRA", "CONTADO", "DEVUELTO", "ENTRADA"}));
}

// The batch routines read a fixed number of queries, whatever the warehouses.
TEST_P(Lotes, ConsultasFijas) {
    ParametrosActual().SiUtilizacionTPV = true;
    auto tabla = CrearTablaMemoria("", "I_ALM*,S20_LOTE*,R_EXI,I_FCAD,I_FENT");
    auto consultas = [&](int almacenes) {
        Vaciar({45, 114, 48, 112});
        for (int a = 1; a <= almacenes; ++a) {
            Almacenes({a});
            // Each warehouse gets its own count number, a, so the last count differs from one to
            // the next; 2 counted plus 3 bought later gives the 5 expected below.
            Poner({MovLote::Inv, a, "L1", 20240101, 2, 0, 0, 0, a});
            Poner({MovLote::Compra, a, "L1", 20240201, 3});
        }
        TExistencias e;
        TExistenciasLOTE l;
        // The counter keeps running, so each routine is measured as a difference; the second
        // figure also takes away the first routine's queries.
        const long long antes = ConsultasReglasAbiertas();
        ExistenciasLotes(7, 0, 0, e, *tabla);
        const long long lotes = ConsultasReglasAbiertas() - antes;
        EXPECT_EQ(tabla->RecordCount(), almacenes);
        EXPECT_TRUE(ExistenciasLote(7, 0, 0, l, "L1"));
        for (const RExistenciasLOTE& x : l) EXPECT_DOUBLE_EQ(x.Exi, 5);
        return std::pair{lotes, ConsultasReglasAbiertas() - antes - lotes};
    };
    EXPECT_EQ(consultas(2), consultas(15));
}

VKT_MOTORES(Lotes);

}  // namespace
