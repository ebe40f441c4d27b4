// The expense concepts of purchase invoices (TF147) on desktop tables and
// Firebird: grouped by invoice (three concepts under one header, with the
// invoice's own total and their subtotal) and by concept (an invoice under
// each of its concepts), a deleted invoice left out, a supplier that does not
// exist filtering without a title line, and a spreadsheet without prefixes.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF147.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class ConceptosGastos : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 11, 15, 35, 36, 39})) GTEST_SKIP() << motivo_;
        RegistrarInformesFiscales();
        Fila(11, {{"COD", 1}, {"NOM", "Eléctrica"}});
        Fila(11, {{"COD", 2}, {"NOM", "Aguas"}});
        Fila(39, {{"COD", 1}, {"NOM", "Luz"}});
        Fila(39, {{"COD", 2}, {"NOM", "Agua"}});
        Fila(39, {{"COD", 3}, {"NOM", "Teléfono"}});
        auto factura = [this](int cod, int pro, int fec, double tot, const char* bor) {
            Fila(35, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"PRO", pro}, {"FEC", fec}, {"TOT", tot}, {"BOR", bor}});
        };
        factura(1, 1, 20150110, 363, "");
        factura(2, 2, 20150210, 60.5, "");
        factura(3, 1, 20150220, 84.7, "*");  // deleted
        auto linea = [this](int cod, int con, double imp) {
            Fila(36, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"CON", con}, {"IMP", imp}});
        };
        linea(1, 1, 100);
        linea(1, 2, 150);
        linea(1, 3, 50);
        linea(2, 2, 50);
        linea(3, 1, 70);
    }
    std::unique_ptr<TF147> Abrir() {
        std::unique_ptr<TF147> f(dynamic_cast<TF147*>(CrearFormulario(147)));
        if (f) Mostrar(*f);
        return f;
    }
    // "document concept amount" of each row of the work table, in order.
    QStringList Lineas() const {
        QStringList r;
        const RunListado& u = runs.back();
        for (int i = 0; i < u.Tabla.size(); ++i)
            r << u.Campo(i, "FAC") + " " + u.Campo(i, "CON") + " " + u.Campo(i, "IMPGAS") + " " + u.Campo(i, "TOT");
        return r;
    }
};

TEST_P(ConceptosGastos, PorFacturaYPorConcepto) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Informe de conceptos de gastos en factura");
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(runs[0].Titulo, "Conceptos de gastos en facturas");
    EXPECT_EQ(Lineas(), (QStringList{"2015/A/1 1 100 363", "2015/A/1 2 150 363", "2015/A/1 3 50 363",
                                     "2015/A/2 2 50 60.5"}))
        << Lineas().join(",").toStdString();
    const QString impreso = runs[0].Filas.join("\n");
    // One header per invoice, with its own total; the concepts below with
    // their subtotal (beside it, the layout's sum of the invoice's total on
    // each line).
    ASSERT_EQ(FilasCon("Factura: 2015/A/1").size(), 1) << impreso.toStdString();
    const QString cabecera = FilasCon("Factura: 2015/A/1")[0];
    EXPECT_TRUE(cabecera.contains("Proveedor: 1")) << cabecera.toStdString();
    EXPECT_TRUE(cabecera.contains("Importe: 363,00")) << cabecera.toStdString();
    const int desde = int(runs[0].Filas.indexOf(cabecera));
    QStringList subtotales;
    for (int i = desde + 1; i < runs[0].Filas.size() && !runs[0].Filas[i].contains("Factura: "); ++i)
        if (runs[0].Filas[i].startsWith("300,00 | ")) subtotales << runs[0].Filas[i];
    EXPECT_EQ(subtotales.size(), 1) << impreso.toStdString();
    EXPECT_FALSE(impreso.contains("2015/A/3")) << impreso.toStdString();

    // By concept: the invoice with two concepts stands under each of them.
    f->Agrupacion->SetVe(2);
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Lineas(), (QStringList{"2015/A/1 1 100 363", "2015/A/1 2 150 363", "2015/A/2 2 50 60.5",
                                     "2015/A/1 3 50 363"}));
    EXPECT_EQ(FilasCon("Concepto de gasto: 2").size(), 1) << runs[0].Filas.join("\n").toStdString();

    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    for (const QString& fila : FilasHoja(hoja)) EXPECT_FALSE(fila.contains("Concepto de gasto:")) << fila.toStdString();
}

TEST_P(ConceptosGastos, SeleccionYSusLineas) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    struct {
        int proveedor, concepto, desde, hasta;
        QStringList lineas;
        const char* titulos;
    } casos[] = {
        {0, 2, 0, 0, {"2015/A/1 2 150 363", "2015/A/2 2 50 60.5"}, "|||Concepto gasto: 2 Agua"},
        {2, 0, 0, 0, {"2015/A/2 2 50 60.5"}, "||Proveedor: 2 Aguas|"},
        {0, 0, 20150201, 20150228, {"2015/A/2 2 50 60.5"}, "Del 01/02/2015 Al 28/02/2015|||"},
        // A supplier that does not exist filters, with no title line.
        {99, 0, 0, 0, {}, "|||"},
    };
    for (const auto& c : casos) {
        f->Proveedor->SetValor(c.proveedor);
        f->ConceptoGasto->SetValor(c.concepto);
        f->FechaInicial->SetValor(c.desde);
        f->FechaFinal->SetValor(c.hasta);
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
        EXPECT_EQ(Lineas(), c.lineas) << c.titulos << " " << Lineas().join(",").toStdString();
        EXPECT_EQ(runs[0].Lineas.toStdString(), c.titulos);
    }
}

VKT_MOTORES(ConceptosGastos);

}  // namespace
