// Sales by product (TF25, an in-memory work table) and purchases by product
// (TF22, the workstation's temporary file 80) on desktop tables and
// Firebird: pending units of order lines, served flags and invoice numbers
// never written, state conditions through the header, totals per article
// and the spreadsheet conventions.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "listings/Listados.h"
#include "listings/TF22.h"
#include "listings/TF25.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Checks the product listings of TF22 and TF25 against order and delivery-note lines chosen for
// their edge cases: over-served units, flags and invoice numbers never written, a line without a
// header and quantities too small to survive rounding. SetUp stores both the purchase and the
// sales rows, so each test picks its documents through the form's fields. The tests run a table of
// cases on one open form, clearing runs before each listing and avisos after it, and read the rows
// by field name from runs; the spreadsheet test reads the file named by hoja instead.
class PorProducto : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 8, 9, 10, 11, 12, 13, 15, 17, 18, 23, 24, 25, 26})) GTEST_SKIP() << motivo_;
        // TF22 gathers its rows in this temporary file, so it has to exist before the form runs.
        PrepararTemporal(TF22::kTemporal);
        RegistrarListados();
        Fila(9, {{"COD", 100}, {"NOM", "Tornillo"}, {"FAM", 1}, {"MAR", 3}});
        Fila(9, {{"COD", 101}, {"NOM", "Tuerca"}, {"FAM", 2}});
        Fila(12, {{"COD", 1}, {"NOM", "Ferretería"}});
        // The two series differ in TIP: AL is for delivery notes and A for invoices. The refusal
        // at the end of the purchase notes test depends on this difference.
        Fila(15, {{"COD", "AL"}, {"NOM", "Albaranes"}, {"TIP", 1}});
        Fila(15, {{"COD", "A"}, {"NOM", "Facturas"}, {"TIP", 2}});
        Fila(11, {{"COD", 3}, {"NOM", "Maderas Norte"}});
        // A purchase order: 10 ordered, 4 served; 10 ordered, 12 served; a flag never written.
        Fila(23, {{"ANO", 2015}, {"COD", 1}, {"FEC", 20150110}, {"PRO", 3}, {"SPED", "S-1"}});
        for (auto [lin, art, can, canser, alb] : {std::tuple{1, 100, 10.0, 4.0, QVariant("")}, {2, 101, 10.0, 12.0, QVariant("*")},
                                                  {3, 100, 5.0, 0.0, QVariant()}})
            Fila(24, {{"ANO", 2015}, {"COD", 1}, {"LIN", lin}, {"ART", art}, {"DES", "texto de la línea"}, {"CAN", can},
                      {"CANSER", canser}, {"FEC", 20150110}, {"PRO", 3}, {"ALB", alb}});
        // Purchase delivery notes: invoiced, invoice 0, invoice never written, and a line without header.
        Fila(25, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 1}, {"FEC", 20150110}, {"PRO", 3}, {"CODFAC", 4}, {"SALB", "R1"}});
        Fila(25, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 2}, {"FEC", 20150111}, {"PRO", 3}, {"CODFAC", 0}});
        Fila(25, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 3}, {"FEC", 20150112}, {"PRO", 3}});
        // Code 4 has no row in table 25, which makes it the line without a header. The amount
        // agrees with the other fields: 2 units at 1.5 less 10 % is 2.7.
        for (int cod : {1, 2, 3, 4})
            Fila(26, {{"ANO", 2015}, {"SER", "AL"}, {"COD", cod}, {"LIN", 1}, {"ART", 100}, {"DES", "otro"}, {"PRO", 3},
                      {"FEC", 20150110 + cod}, {"CAN", 2.0}, {"PREBRU", 1.5}, {"DTO1", 10.0}, {"TOT", 2.7}});
        // Sales: note 2015/A/12 invoiced, 2015/A/13 not.
        Fila(10, {{"COD", 7}, {"NOM", "Ferretería Sol"}});
        Fila(17, {{"ANO", 2015}, {"SER", "A"}, {"COD", 12}, {"FEC", 20150110}, {"CLI", 7}, {"NOM", "Ferretería Sol"},
                  {"FAC", 5}});
        Fila(17, {{"ANO", 2015}, {"SER", "A"}, {"COD", 13}, {"FEC", 20150111}, {"CLI", 7}, {"NOM", "Ferretería Sol"}});
        for (auto [cod, lin, art, can, tot] : {std::tuple{12, 3, 100, 0.0004, 10.0}, {12, 4, 100, 0.0004, 5.5},
                                               {13, 1, 101, 2.0, 3.0}, {13, 2, 0, 1.0, 1.0}})
            Fila(18, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"LIN", lin}, {"ART", art}, {"FEC", 20150110},
                      {"CLI", 7}, {"DES", "línea"}, {"CAN", can}, {"PREBRU", tot}, {"TOT", tot}});
    }
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        // The unique_ptr owns the form, so it is destroyed when the test ends, whichever assertion
        // stops it.
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
};

TEST_P(PorProducto, PedidosConSusUnidadesPendientes) {
    auto f = Abrir<TF22>(22);
    ASSERT_TRUE(f);
    struct {
        int estado;
        QStringList filtrado;
        QStringList lineas;  // LIN|PEN|ALB of the rows, in listing order (by article)
    } casos[] = {
        {1, {}, {"1|6|", "3|5|", "2|0|*"}},
        {2, {"ALB='*'"}, {"2|0|*"}},
        // Not served: the flag never written stays listed.
        {3, {"ALB=''"}, {"1|6|", "3|5|"}},
    };
    for (const auto& c : casos) {
        f->Estado->SetVe(c.estado);
        runs.clear();
        f->Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        avisos.Mensajes.clear();
        ASSERT_EQ(runs.size(), 1u);
        const RunListado& r = runs[0];
        EXPECT_EQ(r.Titulo, "Relación de Pedidos por Producto");
        EXPECT_EQ(r.Filtrado, c.filtrado);
        QStringList lineas;
        for (int i = 0; i < r.Tabla.size(); ++i) {
            // PEN goes through a double so that the comparison does not depend on how many
            // decimals the table stores.
            lineas << r.Campo(i, "LIN") + "|" + QString::number(r.Campo(i, "PEN").toDouble()) + "|" + r.Campo(i, "ALB");
            // The article's own name, not the line's text; the supplier's order reference.
            EXPECT_EQ(r.Campo(i, "DES"), r.Campo(i, "ART") == "100" ? "Tornillo" : "Tuerca");
            EXPECT_EQ(r.Campo(i, "SPED"), "S-1");
            // The orders were stored without a series, yet their rows must show 1.
            EXPECT_EQ(r.Campo(i, "SER"), "1");
        }
        EXPECT_EQ(lineas, c.lineas) << c.estado;
    }
}

TEST_P(PorProducto, AlbaranesFacturadosYNoFacturados) {
    auto f = Abrir<TF22>(22);
    ASSERT_TRUE(f);
    f->Tipo->SetVe(2);
    f->TipoSalidaconCambio();
    struct {
        int estado;
        const char* serie;
        QStringList codigos;
        const char* linea4;
    } casos[] = {
        {1, "", {"1", "2", "3", "4"}, "Todos"},
        {2, "AL", {"1"}, "Serie: AL Facturados"},
        // 0 and never written alike, and a line whose header is missing.
        {3, "", {"2", "3", "4"}, "No Facturados"},
    };
    for (const auto& c : casos) {
        f->Estado->SetVe(c.estado);
        // Set in each case, also when empty, so that the AL of the second case does not stay on as
        // a filter in the third.
        f->Serie->SetValor(QString(c.serie));
        runs.clear();
        f->Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        avisos.Mensajes.clear();
        ASSERT_EQ(runs.size(), 1u);
        QStringList codigos;
        for (int i = 0; i < runs[0].Tabla.size(); ++i) codigos << runs[0].Campo(i, "COD");
        EXPECT_EQ(codigos, c.codigos) << c.estado;
        EXPECT_EQ(runs[0].Lineas.section('|', 3, 3), c.linea4);
        // The supplier's reference is stored in the header of note 1, so finding it in the row
        // shows that the line was joined to its header. The empty check comes first because
        // codigos[0] needs an element.
        if (!codigos.isEmpty() && codigos[0] == "1") EXPECT_EQ(runs[0].Campo(0, "SALB"), "R1");
    }
    // A series of invoices is refused.
    f->Serie->SetValor(QString("A"));
    // Series A exists but is of the other type, so the handler must warn and blank the field.
    f->SerieSalidaconCambio();
    EXPECT_EQ(avisos.Mensajes, QStringList{"La serie no es de albaranes / "});
    EXPECT_EQ(f->Serie->Valor().toString(), "");
}

TEST_P(PorProducto, VentasPorProductoSegunEstadoYModo) {
    auto f = Abrir<TF25>(25);
    ASSERT_TRUE(f);
    f->TipoListado->SetVe(3);
    f->TipoListadoSalidaconCambio();
    struct {
        int modo, estado;
        QStringList filas;  // ART|LIN|CAN|TOT
    } casos[] = {
        // Lines without an article never count; each line its own row.
        {1, 1, {"100|1|0.0004|10", "100|2|0.0004|5.5", "101|3|2|3"}},
        {1, 2, {"100|1|0.0004|10", "100|2|0.0004|5.5"}},
        {1, 3, {"101|1|2|3"}},
        // One row per article; units rounded to three decimals at each addition.
        {2, 1, {"100|0|0|15.5", "101|0|2|3"}},
    };
    for (const auto& c : casos) {
        f->Tipo->SetVe(c.modo);
        f->TipoSalidaconCambio();
        f->Estado->SetVe(c.estado);
        runs.clear();
        f->Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        avisos.Mensajes.clear();
        ASSERT_EQ(runs.size(), 1u);
        const RunListado& r = runs[0];
        QStringList filas;
        for (int i = 0; i < r.Tabla.size(); ++i)
            filas << r.Campo(i, "ART") + "|" + r.Campo(i, "LIN") + "|" + QString::number(r.Campo(i, "CAN").toDouble()) +
                         "|" + QString::number(r.Campo(i, "TOT").toDouble());
        // Sorted as text, so the test does not depend on the order in which the work table returns
        // its rows.
        filas.sort();
        EXPECT_EQ(filas, c.filas) << c.modo << " " << c.estado;
        EXPECT_EQ(r.Titulo, "Relación de Albaranes de venta por Producto");
        // The states run from 1 to 3 and the list from 0, hence the subtraction.
        EXPECT_EQ(r.Lineas.section('|', 3, 3), QStringList({"Todos", "Facturados", "No Facturados"})[c.estado - 1]);
    }
}

TEST_P(PorProducto, HojaDeVentasPorProductoSinPrefijos) {
    auto f = Abrir<TF25>(25);
    ASSERT_TRUE(f);
    f->TipoListado->SetVe(3);
    f->TipoListadoSalidaconCambio();
    f->Agrupado->SetVe(2);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(FilasCon("2015/A/12").isEmpty()) << runs[0].Filas.join("\n").toStdString();
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = FilasHoja(hoja);
    int numeros = 0;
    for (const QString& l : filas) {
        EXPECT_FALSE(l.contains("Familia:")) << l.toStdString();
        // The separators on both sides require the number to fill a whole cell, with no caption
        // before it. Note 12 has two lines and the number must be repeated on each, so two rows
        // are expected.
        if (l.contains(" | 2015/A/12 | ")) ++numeros;
    }
    EXPECT_EQ(numeros, 2) << filas.join("\n").toStdString();
}

VKT_MOTORES(PorProducto);

}  // namespace
