// The delivery reports on desktop tables and Firebird: TF126 "Informe
// Reparto" (title, filters by period, route, article or family, state and
// what is included, the columns moved, group captions) and TF128 "Listado de
// Reparto del clientes" (one customer's schedule by article).
#include <gtest/gtest.h>

#include "reporting/MarcoListadoPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "works/Obras.h"
#include "works/TF126.h"
#include "works/TF128.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Fixture for the two delivery reports. Its few rows are chosen so that each filter lets a
// different set through, and the tests read the result from the last entry of runs.
class InformesReparto : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({9, 10, 12, 13, 104, 105, 106, 107})) GTEST_SKIP() << motivo_;
        // The forms are registered here, before Abrir asks CrearFormulario for them by number.
        RegistrarRutas();
        Fila(104, {{"COD", 3}, {"NOM", "Norte"}});
        Fila(105, {{"COD", 7}, {"NOM", "Luis"}});
        Fila(12, {{"COD", 1}, {"NOM", "Panes"}});
        Fila(13, {{"FAM", 1}, {"SUB", 2}, {"NOM", "Integrales"}});
        Fila(9, {{"COD", 101}, {"NOM", "Barra"}, {"FAM", 1}, {"SUBFAM", 2}});
        // Family 5 has no row in table 12, and this article has no subfamily, so the family filter
        // of the tests leaves it out.
        Fila(9, {{"COD", 102}, {"NOM", "Bollo"}, {"FAM", 5}});
        Fila(10, {{"COD", 12}, {"NOM", "Bar Central"}});
        Fila(10, {{"COD", 13}, {"NOM", "Kiosco"}});
        Fila(107, {{"FEC", 20240310}, {"RUTA", 3}, {"REPAR", 7}, {"CLI", 12}, {"ART", 101}, {"ENT", 4.0}, {"REC", 1.0},
                   {"AALB", 2024}, {"SALB", "AL"}, {"CALB", 17}});
        // This record sets no CALB and the next one sets 0. Both count as not taken, which is why
        // the filter for that state has to test for 0 and for NULL.
        Fila(107, {{"FEC", 20240310}, {"RUTA", 3}, {"REPAR", 7}, {"CLI", 13}, {"ART", 102}, {"ENT", 0.0}, {"REC", 2.0}});
        Fila(107, {{"FEC", 20240311}, {"RUTA", 3}, {"REPAR", 7}, {"CLI", 12}, {"ART", 102}, {"ENT", 3.0}, {"REC", 0.0},
                   {"CALB", 0}});
        // Article 102 is written before 101 on purpose for the order check: a listing in insertion
        // order would put Bollo first.
        Fila(106, {{"CLI", 12}, {"ART", 102}, {"LUN", 3.0}, {"DOM", 1.5}});
        Fila(106, {{"CLI", 12}, {"ART", 101}, {"MAR", 2.0}});
        Fila(106, {{"CLI", 13}, {"ART", 101}, {"VIE", 7.0}});
    }
    template <class T>
    std::unique_ptr<T> Abrir(int n) {
        // Returns null if the form cannot be created or is of another type, so the tests assert
        // the pointer before using it.
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(n)));
        if (f) Mostrar(*f);
        return f;
    }
};

// One form runs all the cases in turn. Each case sets every filter again, because a value left
// from the previous one would add a condition to Filtrado.
TEST_P(InformesReparto, FiltrosYTitulo) {
    auto f = Abrir<TF126>(126);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Agrupado->Ve(), 1);
    struct Caso {
        int desde, hasta, ruta, articulo, familia, subfamilia, estado, incluir;
        const char* titulo;
        QStringList filtrado;
        // Traced on the three records: pending ones between both dates are Kiosco on the 10th and
        // Bar Central on the 11th, so 2. Article 102 with deliveries leaves only the 11th, since
        // the record of the 10th delivers 0. Family 1, subfamily 2, taken and with collections
        // leaves only the record with CALB 17.
        int filas;  // detail rows printed (a customer in each)
    } casos[] = {
        {0, 0, 0, 0, 0, 0, 1, 1, "Repartos", {}, 3},
        {0, 20240310, 3, 0, 0, 0, 1, 1, "Repartos Hasta 10/03/2024 - Ruta: 3 Norte", {"FEC<=20240310", "RUTA=3"}, 2},
        {20240310, 20240311, 0, 0, 0, 0, 3, 1, "Repartos Del 10/03/2024 al 11/03/2024",
         {"FEC>=20240310", "FEC<=20240311", "(CALB=0 OR CALB IS NULL)"}, 2},
        // An article wins over the family.
        {0, 0, 0, 102, 1, 0, 1, 2, "Repartos", {"ART=102", "ENT<>0"}, 1},
        {0, 0, 0, 0, 1, 2, 2, 3, "Repartos", {"FAM_9_ART=1", "SUBFAM_9_ART=2", "CALB>0", "REC<>0"}, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        f->FechaInicial->SetValor(c.desde);
        f->FechaFinal->SetValor(c.hasta);
        f->Ruta->SetValor(c.ruta);
        f->Articulo->SetValor(c.articulo);
        f->Familia->SetValor(c.familia);
        f->Subfamilia->SetValor(c.subfamilia);
        f->Estado->SetVe(c.estado);
        f->Incluir->SetVe(c.incluir);
        f->Barra1Funcion(1);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.back().Titulo, QString::fromUtf8(c.titulo));
        EXPECT_EQ(runs.back().Filtrado, c.filtrado);
        // Counts printed lines by customer name, which works because each detail row carries one
        // of the two names.
        EXPECT_EQ(FilasCon("Bar Central").size() + FilasCon("Kiosco").size(), size_t(c.filas))
            << runs.back().Filas.join("\n").toStdString();
    }
    // Checks the last case only: family, subfamily and state go to the caption lines, while the
    // title stays a plain "Repartos".
    EXPECT_EQ(runs.back().Lineas, "|Familia: 1 Panes|SubFamilia: 2 Integrales|Albaranados");
}

TEST_P(InformesReparto, ColumnasYCabeceras) {
    auto f = Abrir<TF126>(126);
    ASSERT_TRUE(f);
    // By customer, deliveries only: the delivered column at the collected one's place.
    f->Agrupado->SetVe(2);
    // Value 2 keeps the records with ENT<>0, as the filter cases above show, and also takes the
    // collected column off the listing.
    f->Incluir->SetVe(2);
    f->Barra1Funcion(1);
    ASSERT_FALSE(runs.empty());
    const QStringList cabecera = FilasCon("Cliente: ");
    ASSERT_FALSE(cabecera.isEmpty()) << runs.back().Filas.join("\n").toStdString();
    EXPECT_TRUE(cabecera[0].contains("Bar Central")) << cabecera[0].toStdString();
    EXPECT_FALSE(FilasCon("Entregado").isEmpty());
    EXPECT_TRUE(FilasCon("Recogido").isEmpty()) << runs.back().Filas.join("\n").toStdString();
    EXPECT_TRUE(FilasCon("Kiosco").isEmpty());  // its only record collects, delivers nothing
}

TEST_P(InformesReparto, EscandalloDeUnCliente) {
    auto f = Abrir<TF128>(128);
    ASSERT_TRUE(f);
    f->Cliente->SetValor(12);
    f->Barra1Funcion(1);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().Titulo, "Escandallo de Reparto de clientes");
    EXPECT_EQ(runs.back().Filtrado, QStringList{"CLI=12"});
    const QStringList barra = FilasCon("Barra"), bollo = FilasCon("Bollo");
    ASSERT_EQ(barra.size(), 1) << runs.back().Filas.join("\n").toStdString();
    ASSERT_EQ(bollo.size(), 1);
    // Position in the printed lines proves the order: 101 comes before 102. Each article must
    // appear exactly once for the comparison to mean anything, hence the size checks first.
    EXPECT_LT(runs.back().Filas.indexOf(barra[0]), runs.back().Filas.indexOf(bollo[0]));  // by article
    EXPECT_TRUE(FilasCon("Kiosco").isEmpty());
}

// Instantiates the suite for the database engines; without it the TEST_P bodies would not run.
VKT_MOTORES(InformesReparto);

}  // namespace
