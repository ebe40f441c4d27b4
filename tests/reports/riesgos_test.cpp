// The customer risk listing (TF131) on desktop tables and Firebird: the
// granted risk with "Activos" at today or at a date, the used risk totalled
// and in detail, with and without a date, equal to the risk the documents
// check when saved (a cancelled or deleted receipt collected after the date
// counts in neither), the customer range and the activity.
#include <gtest/gtest.h>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF131.h"
#include "rules/AyudasDocumento.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Riesgos : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 2, 3, 10, 17, 19, 28})) GTEST_SKIP() << motivo_;
        RegistrarInformesFiscales();
        Fila(2, {{"COD", 1}, {"NOM", "Mayoristas"}});
        auto cliente = [this](int cod, const char* nom, double riesgo, int ini, int fin, int act) {
            Fila(10, {{"COD", cod}, {"NOM", nom}, {"RIESGO", riesgo}, {"INIRIE", ini}, {"FINRIE", fin}, {"ACT", act}});
        };
        cliente(10, "Diez", 1000, 20150101, 0, 1);
        cliente(11, "Once", 200, 20150101, Hoy(), 2);     // ends today
        cliente(12, "Doce", 500, 20150101, 20150630, 2);  // ended
        cliente(15, "Quince", 0, 20150101, 0, 2);         // no risk
        cliente(20, "Veinte", 300, 29990101, 0, 2);       // not yet begun
        cliente(25, "Veinticinco", 800, 20150101, 0, 2);
        // Delivery notes: pending 100 (day 10) and 50 (day 20) of customer
        // 10; invoiced and collected ones do not count; 40 of customer 12.
        auto albaran = [this](int cod, int cli, int fec, QVariant fac, QVariant cob, double tot) {
            Fila(17, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"CLI", cli}, {"FEC", fec}, {"FAC", fac}, {"COB", cob},
                      {"TOT", tot}});
        };
        albaran(1, 10, 20150310, 0, "", 100);
        albaran(2, 10, 20150320, QVariant(), QVariant(), 50);
        albaran(3, 10, 20150301, 7, "", 1000);
        albaran(4, 10, 20150301, 0, "*", 2000);
        albaran(5, 12, 20150301, 0, "", 40);
        Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"FEC", 20150305}, {"CLI", 10}});
        Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 2}, {"FEC", 20150325}, {"CLI", 10}});
        auto recibo = [this](int fac, int cod, const char* texto, const char* bor, const char* cob, const char* anul,
                             int fpag, double tot) {
            Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", fac}, {"COD", cod}, {"CLI", 10}, {"FVTO", 20150405},
                      {"TEXTO", texto}, {"BOR", bor}, {"COB", cob}, {"ANUL", anul}, {"FPAG", fpag}, {"TOT", tot}});
        };
        recibo(1, 1, "", "", "", "", 0, 10);            // open, invoice of day 5
        recibo(2, 1, "", "", "", "", 0, 20);            // open, invoice of day 25
        recibo(1, 2, "", "", "*", "", 20150318, 40);    // collected on day 18
        recibo(1, 3, "AGR1", "", "", "", 0, 160);       // merged into another
        recibo(1, 4, "", "*", "", "", 0, 320);          // deleted
        recibo(1, 5, "", "", "", "*", 0, 640);          // cancelled
        recibo(1, 6, "", "", "*", "*", 20150318, 1280); // cancelled, collected on day 18
        recibo(1, 7, "", "*", "*", "", 20150318, 2560); // deleted, collected on day 18
    }
    std::unique_ptr<TF131> Abrir() {
        std::unique_ptr<TF131> f(dynamic_cast<TF131*>(CrearFormulario(131)));
        if (f) Mostrar(*f);
        return f;
    }
    // The customers' names printed by the last run, in order.
    QStringList Nombres() const {
        QStringList r;
        for (const QString& l : runs.back().Filas)
            for (const char* n : {"Diez", "Once", "Doce", "Quince", "Veinte", "Veinticinco"})
                if (l.split(" | ").contains(QString(n))) r << n;
        return r;
    }
    // "customer:used risk" of each row of the work table listed.
    QStringList Consumos() const {
        QStringList r;
        for (int i = 0; i < runs.back().Tabla.size(); ++i)
            if (runs.back().Campo(i, "LIN") == "1")
                r << runs.back().Campo(i, "CLI") + ":" + runs.back().Campo(i, "RIECON");
        return r;
    }
};

TEST_P(Riesgos, RiesgoContratadoActivos) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Listado de Riesgos");
    struct {
        int incluir, fecha, desde, hasta;
        QStringList nombres;
    } casos[] = {
        {1, 0, 0, 0, {"Diez", "Once", "Doce", "Quince", "Veinte", "Veinticinco"}},
        // Today: begun, and open or ending today or later; no risk is never active.
        {2, 0, 0, 0, {"Diez", "Once", "Veinticinco"}},
        {2, 20150315, 0, 0, {"Diez", "Once", "Doce", "Veinticinco"}},
        {1, 0, 10, 20, {"Diez", "Once", "Doce", "Quince", "Veinte"}},
    };
    for (const auto& c : casos) {
        f->TipoListado->SetVe(1);
        f->IncluirTipo1->SetVe(c.incluir);
        f->AfechaTipo1->SetValor(c.fecha);
        f->ClienteInicial->SetValor(c.desde);
        f->clienteFinal->SetValor(c.hasta);
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
        EXPECT_EQ(runs[0].Titulo, "Listado de Riesgo Contratado de Clientes");
        EXPECT_EQ(Nombres(), c.nombres) << Nombres().join(",").toStdString() << " " << c.incluir << " " << c.fecha << "\n" << runs[0].Filas.join("\n").toStdString();
    }
}

TEST_P(Riesgos, RiesgoConsumidoComoAlGrabar) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    struct {
        int fecha, incluir, desde, hasta;
        QStringList consumos;
    } casos[] = {
        // No date: notes 150 + open receipts 30; customers with risk only, whatever their dates.
        {0, 1, 0, 0, {"10:180", "11:0", "12:40", "20:0", "25:0"}},
        // Day 15: note of day 10, the receipt of the invoice of day 5 and the
        // one collected on day 18; nothing cancelled or deleted.
        {20150315, 1, 0, 0, {"10:150", "11:0", "12:40", "20:0", "25:0"}},
        {0, 2, 0, 0, {"10:180", "12:40"}},
        {0, 1, 10, 20, {"10:180", "11:0", "12:40", "20:0"}},
    };
    for (const auto& c : casos) {
        f->TipoListado->SetVe(2);
        f->TipoListadoSalidaconCambio();
        f->IncluirTipo2->SetVe(c.incluir);
        f->AFechaTipo2->SetValor(c.fecha);
        f->ClienteInicial->SetValor(c.desde);
        f->clienteFinal->SetValor(c.hasta);
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
        EXPECT_EQ(Consumos(), c.consumos) << c.fecha << " " << Consumos().join(",").toStdString();
        EXPECT_EQ(runs[0].Titulo, c.fecha ? QString("Listado de Importes de Riesgo Consumido 15/03/2015")
                                          : QString("Listado de Importes de Riesgo Consumido"));
        for (const QString& fila : Consumos()) {
            const int cli = fila.section(':', 0, 0).toInt();
            EXPECT_DOUBLE_EQ(RiesgoCliente(cli, c.fecha), fila.section(':', 1).toDouble()) << cli << " " << c.fecha;
        }
    }
}

TEST_P(Riesgos, ConsumidoDetalladoYActividad) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->TipoListado->SetVe(2);
    f->TipoListadoSalidaconCambio();
    f->Detallar->SetVe(2);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
    QStringList documentos;
    for (int i = 0; i < runs[0].Tabla.size(); ++i)
        documentos << runs[0].Campo(i, "CLI") + " " + runs[0].Campo(i, "DOC") + " " + runs[0].Campo(i, "IMP");
    // Customers without pending documents have no row in detail.
    EXPECT_EQ(documentos, (QStringList{"10 Albaran Nº: 2015.A.1 100", "10 Albaran Nº: 2015.A.2 50",
                                       "10 Recibo Nº: 2015.A.1/1 10", "10 Recibo Nº: 2015.A.2/1 20",
                                       "12 Albaran Nº: 2015.A.5 40"}))
        << documentos.join("\n").toStdString();
    EXPECT_EQ(Consumos(), (QStringList{"10:180", "12:40"}));
    EXPECT_FALSE(FilasCon("CLiente: 10").isEmpty()) << runs[0].Filas.join("\n").toStdString();
    EXPECT_FALSE(FilasCon("Riego Actual: ").isEmpty()) << runs[0].Filas.join("\n").toStdString();

    // The activity limits the customers and names itself.
    f->Detallar->SetVe(1);
    f->Actividad->SetValor(1);
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Consumos(), QStringList{"10:180"});
    EXPECT_EQ(runs[0].Lineas, "Act.: 1 Mayoristas|||");
    f->TipoListado->SetVe(1);
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(Nombres(), QStringList{"Diez"});
}

VKT_MOTORES(Riesgos);

}  // namespace
