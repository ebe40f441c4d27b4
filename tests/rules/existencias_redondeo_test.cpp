// Stock figures summed by the database equal the line-by-line figures, each
// addition rounded to 4 decimals at once, also for quantities with more
// decimals, halves at the fifth decimal, kits and per-warehouse count dates.
// Firebird keeps quantities at 4 decimals (a kit's units times a line's
// quantity still reach 8), the desktop tables as they are given.
#include <gtest/gtest.h>

#include <map>
#include <random>

#include "MovimientosStock.h"
#include "data/Textos.h"
#include "rules/Existencias.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class ExistenciasRedondeo : public EmpresaStock {
protected:
    void SetUp() override {
        VKT_PREPARAR(VKT_FICHEROS_STOCK);
        ParametrosActual() = RParametrosActual{};
        Almacenes({1, 2});
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaStock::TearDown();
    }
    std::vector<double> Stock() {
        TExistencias e;
        ExistenciasArticulo(7, 0, 0, e);
        std::vector<double> r;
        for (const RExistencias& x : e) r.push_back(x.Exi);
        return r;
    }
};

TEST_P(ExistenciasRedondeo, CadaSumaRedondeadaA4Decimales) {
    struct Caso {
        const char* nombre;
        std::vector<Mov> movs;
        std::vector<double> esperado;  // warehouses 1 and 2
        bool masDe4Decimales;          // quantities only the desktop tables keep
    };
    const int D = 20240510;
    const std::vector<Caso> casos = {
        // A sum of the quantities would give 0.0001.
        {"tres compras de 0.00004 no suman nada",
         {{Mov::Compra, 7, 1, D, 0.00004}, {Mov::Compra, 7, 1, D, 0.00004}, {Mov::Compra, 7, 1, D, 0.00004}},
         {0, 0}, true},
        // A sum would give 1.
        {"tres compras de 0.33333",
         {{Mov::Compra, 7, 1, D, 0.33333}, {Mov::Compra, 7, 1, D, 0.33333}, {Mov::Compra, 7, 2, D, 0.33333},
          {Mov::Compra, 7, 1, D, 0.33333}},
         {0.9999, 0.3333}, true},
        // 1 - 0.00005 is 0.99995, which rounds back to 1: twice.
        {"media en el quinto decimal se redondea sobre la cifra en curso",
         {{Mov::Inv, 7, 1, D, 1, 0, 3}, {Mov::Venta, 7, 1, D, 0.00005}, {Mov::Venta, 7, 1, D, 0.00005}},
         {1, 0}, true},
        // Purchases come before sales: 0.0002, then 0.00005 rounds to 0.0001.
        {"el orden de las fuentes decide el redondeo de la media",
         {{Mov::Venta, 7, 2, D, 0.00015}, {Mov::Compra, 7, 2, D, 0.00015}},
         {0, 0.0001}, true},
        {"devolución de más decimales resta al revés",
         {{Mov::Compra, 7, 1, D, 2.123456}, {Mov::Venta, 7, 1, D, -1.000049}, {Mov::Salida, 7, 2, D, 0.777777}},
         {3.1235, -0.7778}, true},
        // Warehouse 1 counted on D, warehouse 2 on D - 5: a line between
        // both dates counts only in 2.
        {"fecha de inventario de cada almacén",
         {{Mov::Inv, 7, 1, D, 10, 0, 1}, {Mov::Inv, 7, 2, D - 5, 20, 0, 2}, {Mov::Venta, 7, 1, D - 2, 1.11111},
          {Mov::Venta, 7, 2, D - 2, 1.11111}, {Mov::Venta, 7, 1, D, 0.12344}, {Mov::Traspaso, 7, 2, D - 1, 3.00006, 1},
          {Mov::Venta, 7, 2, D - 6, 99}},
         {9.8766, 15.8888}, false},
        // Kit 52 holds 0.3333 units: a line of 0.0002 kits lowers the
        // article by 0.0001 (a sum of two lines would give 0.0001 too).
        {"kits: cada línea por las unidades del kit, redondeada",
         {{Mov::Venta, 52, 1, D, 0.0002}, {Mov::Venta, 52, 1, D, 0.0002}, {Mov::Parte, 50, 2, D, 0.3333}},
         {-0.0002, -0.9999}, false},
        // Kit 53 holds half a unit: 0.0001 kits are 0.00005, a half.
        {"kits: media en el quinto decimal",
         {{Mov::Inv, 7, 1, D, 1, 0, 3}, {Mov::Venta, 53, 1, D, 0.0001}, {Mov::Parte, 53, 1, D, 0.0001},
          {Mov::Venta, 53, 2, D, 0.0003}},
         {1, -0.0002}, false},
    };
    const bool cuatroDecimales = GetParam() != MotorPrueba::Escritorio;
    for (const Caso& c : casos) {
        if (c.masDe4Decimales && cuatroDecimales) continue;
        SCOPED_TRACE(c.nombre);
        Vaciar({48, 26, 56, 58, 18, 408, 70, 34, 102});
        Componente(50, 7, 3);
        Componente(52, 7, 0.3333);
        Componente(53, 7, 0.5);
        ParametrosActual().SiKIT = true;
        for (const Mov& m : c.movs) Poner(m);
        const std::vector<double> r = Stock();
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i) EXPECT_DOUBLE_EQ(r[i], c.esperado[i]) << "almacén " << i + 1;
    }
}

// The components of a kit: each line of the kit lowers a component by the
// line's quantity times the component's units, rounded at once.
TEST_P(ExistenciasRedondeo, ComponentesDeKit) {
    const int D = 20240510;
    Componente(50, 1, 0.3333);
    Componente(50, 2, 0.5);
    // 0.0002 kits: 0.00006666 of the first component (0.0001 each line),
    // 0.0001 of the second; 0.0001 kits are half of 0.0001 of the second,
    // which rounds back to the count of 1 in warehouse 2 twice.
    Poner({{Mov::Compra, 1, 1, D, 1}, {Mov::Venta, 50, 1, D, 0.0002}, {Mov::Venta, 50, 1, D, 0.0002},
           {Mov::Inv, 2, 2, D, 1, 0, 5}, {Mov::Venta, 50, 2, D, 0.0001}, {Mov::Parte, 50, 2, D, 0.0001}});
    int componentes = 0, almacenes = 0;
    double total = 0;
    TExistencias e;
    TExistenciasKit kit;
    ExistenciasKit(50, 0, 0, componentes, almacenes, total, e, kit);
    ASSERT_EQ(kit.size(), 2u);
    ASSERT_EQ(kit[0].Alm.size(), 2u);
    EXPECT_DOUBLE_EQ(kit[0].Alm[0].Exi, 0.9998);
    EXPECT_DOUBLE_EQ(kit[0].Alm[1].Exi, 0);
    EXPECT_DOUBLE_EQ(kit[1].Alm[0].Exi, -0.0002);
    EXPECT_DOUBLE_EQ(kit[1].Alm[1].Exi, 1);
}

// Many lines of six decimals over every source, against the same lines as
// stored, added one by one in the order of the sources.
TEST_P(ExistenciasRedondeo, IgualQueLineaALinea) {
    ParametrosActual().SiKIT = true;
    ParametrosActual().SiUtilizacionTPV = true;
    Componente(50, 7, 3);
    Componente(53, 7, 0.5);
    std::mt19937 azar(59);
    std::uniform_int_distribution<int> millonesimas(-3000000, 9000000), almacen(1, 2), dia(0, 9);
    const int D = 20240501;
    Poner({{Mov::Inv, 7, 1, D + 3, 5.5, 0, 1}});
    struct Linea {
        Mov m;
        int lin;
    };
    std::vector<Linea> lineas;
    const Mov::Tipo tipos[] = {Mov::Compra, Mov::Entrada, Mov::Salida, Mov::Venta, Mov::Tique, Mov::Parte, Mov::Traspaso};
    for (int i = 0; i < 300; ++i) {
        const Mov::Tipo t = tipos[i % 7];
        const bool deKit = (t == Mov::Venta || t == Mov::Parte || t == Mov::Tique) && i % 3 == 0;
        const int alm = almacen(azar);
        const Mov m{t, deKit ? (i % 2 ? 50 : 53) : 7, alm, D + dia(azar), millonesimas(azar) / 1e6, 3 - alm};
        lineas.push_back({m, lin_ + 1});
        Poner(m);
    }
    // The quantities as the engine keeps them, by line number.
    const auto guardadas = [&](int fichero, const char* cantidad) {
        std::map<int, double> r;
        for (const QVariantList& f : Filas(QString("SELECT LIN, %1 FROM %2").arg(cantidad, Tabla(fichero))))
            r[f[0].toInt()] = f[1].toDouble();
        return r;
    };
    const std::map<Mov::Tipo, std::map<int, double>> cantidades = {
        {Mov::Compra, guardadas(26, "CAN")},  {Mov::Entrada, guardadas(56, "UNI")}, {Mov::Salida, guardadas(58, "UNI")},
        {Mov::Venta, guardadas(18, "CAN")},   {Mov::Tique, guardadas(408, "CAN")},  {Mov::Parte, guardadas(70, "UNI")},
        {Mov::Traspaso, guardadas(34, "UNI")}};

    double esperado[3] = {0, 5.5, 0};  // by warehouse code
    const int fecInv[3] = {0, D + 3, 0};
    const auto sumar = [&](int alm, int fec, double can) {
        if (fec >= fecInv[alm]) esperado[alm] = Redondear(4, esperado[alm] + can);
    };
    const Mov::Tipo orden[] = {Mov::Compra, Mov::Entrada, Mov::Salida, Mov::Venta, Mov::Tique, Mov::Parte};
    for (Mov::Tipo t : orden)
        for (const Linea& l : lineas) {
            if (l.m.tipo != t) continue;
            double can = cantidades.at(t).at(l.lin);
            if (l.m.art == 50) can *= 3;
            if (l.m.art == 53) can *= 0.5;
            sumar(l.m.alm, l.m.fec, t == Mov::Compra || t == Mov::Entrada ? can : -can);
        }
    for (const Linea& l : lineas)
        if (l.m.tipo == Mov::Traspaso) sumar(l.m.alm, l.m.fec, -cantidades.at(Mov::Traspaso).at(l.lin));
    for (const Linea& l : lineas)
        if (l.m.tipo == Mov::Traspaso) sumar(l.m.almd, l.m.fec, cantidades.at(Mov::Traspaso).at(l.lin));

    const std::vector<double> r = Stock();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_DOUBLE_EQ(r[0], esperado[1]);
    EXPECT_DOUBLE_EQ(r[1], esperado[2]);
}

// Warehouse 1 counted on D, 3 and 4 on D - 4, 2 never: at each requested
// date a line counts in its warehouse from that warehouse's count on, be it
// later than every count, between two counts or before them; a line of a
// warehouse off the list counts nowhere, though a transfer from it adds to
// its destination.
TEST_P(ExistenciasRedondeo, FechaDeInventarioDeCadaAlmacen) {
    ParametrosActual().SiKIT = true;
    ParametrosActual().SiUtilizacionTPV = true;
    Componente(50, 7, 3);
    Almacenes({3, 4});
    const int D = 20240510;
    const std::map<int, std::pair<int, double>> cuentas = {{1, {D, 10}}, {3, {D - 4, 30}}, {4, {D - 4, 40}}};
    for (const auto& [alm, c] : cuentas) Poner({Mov::Inv, 7, alm, c.first, c.second, 0, alm});
    const Mov::Tipo tipos[] = {Mov::Compra, Mov::Entrada, Mov::Salida, Mov::Venta, Mov::Tique, Mov::Parte, Mov::Traspaso};
    std::vector<Mov> lineas;
    int k = 0;
    for (Mov::Tipo t : tipos)
        for (int alm : {1, 2, 3, 4, 9})
            for (int fec : {D - 6, D - 4, D - 2, D, D + 3}) {
                const bool deKit = t == Mov::Venta && alm == 3;
                lineas.push_back({t, deKit ? 50 : 7, alm, fec, 1 + 0.0137 * ++k, alm == 9 ? 1 : alm % 4 + 1});
                Poner(lineas.back());
            }
    for (int fecha : {0, D - 5, D - 1, D + 1}) {
        SCOPED_TRACE(fecha);
        std::map<int, double> esperado{{1, 0}, {2, 0}, {3, 0}, {4, 0}};
        std::map<int, int> fecInv;
        for (const auto& [alm, c] : cuentas)
            if (fecha == 0 || c.first <= fecha) {
                fecInv[alm] = c.first;
                esperado[alm] = c.second;
            }
        const auto sumar = [&](int alm, int fec, double can) {
            if (!esperado.count(alm) || (fecha != 0 && fec > fecha) || fec < fecInv[alm]) return;
            esperado[alm] = Redondear(4, esperado[alm] + can);
        };
        for (const Mov& m : lineas) {
            const double can = m.art == 50 ? 3 * m.can : m.can;
            sumar(m.alm, m.fec, m.tipo == Mov::Compra || m.tipo == Mov::Entrada ? can : -can);
            if (m.tipo == Mov::Traspaso) sumar(m.almd, m.fec, can);
        }
        TExistencias e;
        ASSERT_EQ(ExistenciasArticulo(7, fecha, 0, e), 4);
        for (const RExistencias& x : e) {
            EXPECT_EQ(x.FecInv, fecInv[x.Alm]) << "almacén " << x.Alm;
            EXPECT_NEAR(x.Exi, esperado[x.Alm], 1e-9) << "almacén " << x.Alm;
        }
    }
}

}  // namespace

VKT_MOTORES(ExistenciasRedondeo);
