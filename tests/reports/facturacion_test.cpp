// The invoicing listing (TF170): the quarters of TGrupoFactura, and the
// listing on desktop tables and Firebird grouped by tax id (parties without
// one kept apart) or by number, the amount threshold on the absolute sum, a
// tax id with an apostrophe, deleted invoices and series kept apart from the
// books left out, received invoices by their VAT base, missing dates, and a
// cancelled computation listing nothing.
#include <gtest/gtest.h>

#include <QTimer>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF170.h"

using namespace vkt;
using namespace vkt::test;

namespace {

TEST(GrupoFactura, TrimestresDeLasFechas) {
    TGrupoFactura g(7, "Siete", "B7");
    struct {
        int fecha;
        double importe;
    } apuntes[] = {{20150110, 1}, {20150331, 2}, {20150515, 40}, {20150701, 800}, {20151231, 16000}, {20151301, 320000},
                   {20150001, 640000}};
    for (const auto& a : apuntes) g.Add(a.fecha, a.importe);
    EXPECT_DOUBLE_EQ(g.FT1, 3);
    EXPECT_DOUBLE_EQ(g.FT2, 40);  // May: the second quarter only
    EXPECT_DOUBLE_EQ(g.FT3, 800);
    EXPECT_DOUBLE_EQ(g.FT4, 16000);
    EXPECT_DOUBLE_EQ(g.SumaTrimestres(), 16843);  // months out of 1 to 12 add nothing
    const QChar s(0x00FF);
    EXPECT_EQ(g.AsString(false, true), QStringList({"Siete", "16843", "3", "40", "800", "16000", "B7"}).join(s));
    EXPECT_EQ(g.AsString(true, false), QStringList({"Siete", "16843", "3", "40", "800", "16000", "7"}).join(s));
    g.AsignarDatos(8, "Ocho", "");
    EXPECT_EQ(g.FCodigo, 8);
    EXPECT_DOUBLE_EQ(g.SumaTrimestres(), 0);
    g.Reiniciar();
    EXPECT_EQ(g.FCodigo, -1);
    EXPECT_TRUE(g.FNombre.isEmpty());
}

class Facturacion : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 10, 11, 15, 19, 35})) GTEST_SKIP() << motivo_;
        RegistrarInformesFiscales();
        Fila(15, {{"COD", "A"}, {"NOM", "General"}, {"TIP", 2}, {"TIPFAC", 1}});
        Fila(15, {{"COD", "D"}, {"NOM", "Aparte"}, {"TIP", 2}, {"TIPFAC", 1}, {"DOB", "*"}});
        auto factura = [this](const char* ser, int cod, int cli, const char* nom, const char* nif, int fec, double tot,
                              double bas, const char* bor = "") {
            Fila(19, {{"ANO", 2015}, {"SER", ser}, {"COD", cod}, {"CLI", cli}, {"NOM", nom}, {"NIF", nif}, {"FEC", fec},
                      {"TOT", tot}, {"TOTBAS", bas}, {"BOR", bor}});
        };
        factura("A", 1, 1, "Uno", "B1", 20150110, 121, 100);
        factura("A", 2, 1, "Uno", "B1", 20150515, 1210, 1000);
        factura("A", 3, 2, "Dos", "B1", 20151001, 363, 300);  // same tax id as customer 1
        factura("A", 4, 3, "Tres", "O'B", 20150301, -5000, -5000);
        factura("A", 5, 4, "Cuatro", "C4", 20150701, 3005, 3005);
        factura("A", 6, 5, "Cinco", "", 20150201, 10, 10);
        factura("A", 7, 6, "Seis", "", 20150202, 20, 20);
        factura("A", 8, 1, "Uno", "B1", 20150203, 99999, 99999, "*");  // deleted
        factura("D", 1, 1, "Uno", "B1", 20150204, 77777, 77777);       // series kept apart
        Fila(11, {{"COD", 7}, {"NOM", "Proveedor Siete"}, {"NIF", "P7"}});
        Fila(35, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"PRO", 7}, {"FEC", 20150801}, {"TOT", 242}, {"BASIVA", 200}});
    }
    std::unique_ptr<TF170> Abrir() {
        std::unique_ptr<TF170> f(dynamic_cast<TF170*>(CrearFormulario(170)));
        if (f) {
            Mostrar(*f);
            f->FechaInicial->SetValor(20150101);
            f->Fechafinal->SetValor(20151231);
        }
        return f;
    }
    // Each row of the work table: tax id, number, name, total and quarters.
    QStringList Filas() const {
        QStringList r;
        const RunListado& u = runs.back();
        for (int i = 0; i < u.Tabla.size(); ++i)
            r << QStringList{u.Campo(i, "CIF"), u.Campo(i, "COD"), u.Campo(i, "NOM"), u.Campo(i, "IMP"),
                             u.Campo(i, "IMP1"), u.Campo(i, "IMP2"), u.Campo(i, "IMP3"), u.Campo(i, "IMP4")}
                     .join(" ");
        return r;
    }
};

TEST_P(Facturacion, AgrupadoImporteYNIF) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Listado de Facturación");
    EXPECT_EQ(f->AgruparNIF->Valor().toString(), "*");
    EXPECT_EQ(f->TituloListado->Valor().toString(), "Listado de facturación");
    struct {
        bool porNIF, conIVA;
        double importe;
        const char* cif;
        QStringList filas;
    } casos[] = {
        // Two customers with one tax id give one row, with the first invoice's
        // name and number; those without a tax id stay apart.
        {true, true, 0, "",
         {"B1 1 Uno 1694 121 1210 0 363", "C4 4 Cuatro 3005 0 0 3005 0", "O'B 3 Tres -5000 -5000 0 0 0",
          " 5 Cinco 10 10 0 0 0", " 6 Seis 20 20 0 0 0"}},
        // Above 3005 by the absolute sum: -5000 stays, 3005 itself does not.
        {true, true, 3005, "", {"O'B 3 Tres -5000 -5000 0 0 0"}},
        {true, true, 0, "O'B", {"O'B 3 Tres -5000 -5000 0 0 0"}},
        // By number and without VAT: the base totals.
        {false, false, 1000, "", {"B1 1 Uno 1100 100 1000 0 0", "C4 4 Cuatro 3005 0 0 3005 0",
                                  "O'B 3 Tres -5000 -5000 0 0 0"}},
    };
    for (const auto& c : casos) {
        f->AgruparNIF->SetValor(c.porNIF ? "*" : "");
        f->ConIVA->SetValor(c.conIVA ? "*" : "");
        f->Importe->SetValor(c.importe);
        f->CIF->SetValor(QString(c.cif));
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
        QStringList filas = Filas();
        filas.sort();
        QStringList esperadas = c.filas;
        esperadas.sort();
        EXPECT_EQ(filas, esperadas) << c.porNIF << " " << c.importe << " " << c.cif << "\n"
                                    << filas.join("\n").toStdString();
        EXPECT_EQ(runs[0].Lineas, QString("Facturas Expedidas|Del 01/01/2015 al 31/12/2015|") +
                                      (c.conIVA ? "Importes con I.V.A." : "Importes sin I.V.A.") + "|");
    }
    // Ordered by amount: the smallest first.
    f->Ordenacion->SetVe(4);
    f->Importe->SetValor(0);
    f->CIF->SetValor(QString());
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    const QStringList tres = FilasCon("Tres"), cuatro = FilasCon("Cuatro");
    ASSERT_FALSE(tres.isEmpty());
    ASSERT_FALSE(cuatro.isEmpty());
    EXPECT_LT(runs[0].Filas.indexOf(tres[0]), runs[0].Filas.indexOf(cuatro[0]));
}

TEST_P(Facturacion, RecibidasFechasYCancelacion) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->TipoFacturas->SetVe(2);
    f->TipoFacturasSalidaconCambio();
    EXPECT_FALSE(f->Cliente->isVisible());
    EXPECT_TRUE(f->Proveedor->isVisible());
    f->AgruparNIF->SetValor("");
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(Filas(), QStringList{"P7 7 Proveedor Siete 200 0 0 200 0"}) << Filas().join("\n").toStdString();
    EXPECT_EQ(runs[0].Lineas.section('|', 0, 0), "Facturas Recibidas");

    f->Fechafinal->SetValor(0);
    runs.clear();
    f->Barra1Funcion(1);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(avisos.Mensajes, QStringList{"Debe indicar las fechas de inicio y final para generar el listado / "})
        << avisos.Mensajes.join("\n").toStdString();

    // The cancel button, pressed as the first invoice is read: nothing listed.
    f->Fechafinal->SetValor(20151231);
    f->TipoFacturas->SetVe(1);
    bool pulsado = false;
    QTimer::singleShot(0, [&pulsado] {
        if (TFormularioMensaje* m = MensajeAbierto()) {
            m->CancelacionPulsada();
            pulsado = true;
        }
    });
    f->Barra1Funcion(1);
    EXPECT_TRUE(pulsado);
    EXPECT_TRUE(runs.empty());
    EXPECT_EQ(MensajeAbierto(), nullptr);
}

VKT_MOTORES(Facturacion);

}  // namespace
