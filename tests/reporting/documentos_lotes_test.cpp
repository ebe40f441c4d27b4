// The batch windows of receipts and of the sales documents on desktop tables
// and Firebird: every option opens its window with its caption; the receipt
// run's selections as a table of cases, the mark for printing again cleared
// only for a receipt that printed; and the delivery-note, quotation and
// order runs: the checks, the model of each document's series (or the
// document's own), copies, the valued and without-VAT flags, the messages of
// a missing model or address, and the e-mail button's rule.
#include <gtest/gtest.h>

#include <QToolButton>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/Barra.h"
#include "reporting/ImpresionLotes.h"
#include "reporting/LotesPrueba.h"
#include "reporting/TF46.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class VentanasLotes : public LotesPrueba {};

TEST_P(VentanasLotes, CadaOpcionAbreSuVentana) {
    const std::vector<std::pair<int, const char*>> ventanas{
        {45, "Impresión de facturas"},           {46, "Impresión de recibos"},
        {47, "Impresión de albaranes de Ventas"}, {56, "Informe de Pagos"},
        {57, "Impresión de Presupuestos de Ventas"}, {58, "Impresión de Pedidos de Ventas"},
        {63, "Listado de vencimientos de Cobro"}, {64, "Listado de vencimientos de Pago"}};
    for (const auto& [n, titulo] : ventanas) {
        std::unique_ptr<QWidget> w;
        Abrir(n, w);
        ASSERT_TRUE(w) << n;
        EXPECT_EQ(w->windowTitle().toStdString(), titulo);
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
}

class LoteRecibos : public LotesPrueba {
protected:
    void SetUp() override {
        LotesPrueba::SetUp();
        if (IsSkipped()) return;
        ParametrosActual().ModeloImpreso = 5;
        Factura("A", 1, 7);  // 20150111
        Factura("A", 2, 8);  // 20150112
        Factura("B", 1, 8);
        Factura("A", 1, 7, {}, 2014);
        Recibo(2015, "A", 1, 1, 7, {{"MODIMP", "*"}});
        Recibo(2015, "A", 1, 2, 7, {{"COB", "*"}});
        Recibo(2015, "A", 2, 1, 8, {{"ANUL", "*"}, {"MODIMP", "*"}});
        Recibo(2015, "A", 2, 2, 8, {{"TIP", 3}});
        Recibo(2015, "B", 1, 1, 8, {{"MODIMP", "*"}, {"TEXTO", "2015B    0000000900001"}});
        Recibo(2014, "A", 1, 1, 7, {{"MODIMP", "*"}});
        Recibo(2015, "A", 9, 1, 7);  // its invoice is gone
        Abrir(46, forma);
    }
    void TearDown() override {
        forma.reset();
        LotesPrueba::TearDown();
    }
    void Recibo(int ano, const char* ser, int fac, int cod, int cli, const Campos& extra = {}) {
        Campos c{{"ANO", ano}, {"SER", ser}, {"FAC", fac}, {"COD", cod}, {"CLI", cli}, {"FVTO", 20150201 + cod},
                 {"TOT", 60.5}, {"IMPPEN", 60.5}};
        for (const auto& e : extra) c.push_back(e);
        Fila(28, c);
    }
    QString Marcados() {
        QStringList r;
        for (const auto& f : Filas("SELECT ANO, SER, FAC, COD FROM " + Tabla(28) + " WHERE MODIMP = '*' ORDER BY ANO, SER, FAC, COD"))
            r << f[0].toString() + f[1].toString().trimmed() + f[2].toString() + "." + f[3].toString();
        return r.join(" ");
    }
    std::unique_ptr<TF46> forma;
};

TEST_P(LoteRecibos, SeleccionesYMarcaDeReimpresion) {
    TF46& f = *forma;
    EXPECT_EQ(f.Ano->Valor().toInt(), AnoActual());
    EXPECT_EQ(f.Condiciones->Ve(), 1);
    struct Caso {
        int ano;
        const char* serie;
        int condicion, fechaFactura, tipo;
        const char* impresos;
    } casos[] = {
        {2015, "A", 1, 0, 0, "2015/A/1.1 2015/A/2.2"},           // both conditions hold; cancelled and orphan out
        {0, "A", 4, 0, 0, "2014/A/1.1 2015/A/1.1 2015/A/1.2 2015/A/2.2"},  // every year; cancelled never
        {2015, "", 2, 0, 0, "2015/A/1.2"},
        {2015, "", 4, 20150112, 0, "2015/A/2.2"},                // the invoice date bounds the receipts
        {2015, "", 4, 0, 3, "2015/A/2.2"},
    };
    for (const Caso& c : casos) {
        llamadas.clear();
        f.Ano->SetValor(c.ano);
        f.Serie->SetValor(QString::fromLatin1(c.serie));
        f.Condiciones->SetVe(c.condicion);
        f.FechaFacturaInicial->SetValor(c.fechaFactura);
        f.Tipo->SetValor(c.tipo);
        f.Barra1Funcion(1);
        QStringList r;
        for (const auto& l : llamadas) {
            EXPECT_EQ(l.Modelo, 5);
            r << QString::number(l.Ano) + "/" + l.Serie + "/" + QString::number(l.Codigo) + "." + QString::number(l.Recibo);
        }
        EXPECT_EQ(r.join(" ").toStdString(), c.impresos) << c.ano << c.serie << c.condicion;
    }
    // Every printed receipt lost its mark; the grouped one keeps it.
    EXPECT_EQ(Marcados().toStdString(), "2015A2.1 2015B1.1");
    f.FechaFacturaInicial->SetValor(0);
    f.Tipo->SetValor(0);
    // A receipt whose print fails keeps its mark; printed again it loses it.
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 1}, {"COD", 3}, {"CLI", 7}, {"MODIMP", "*"}});
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 2}, {"COD", 3}, {"CLI", 8}, {"MODIMP", "*"}});
    Imprime = [](const LlamadaImpresion& l) { return l.Codigo != 2; };
    f.Ano->SetValor(2015);
    f.Serie->SetValor(QString());
    f.Condiciones->SetVe(3);
    llamadas.clear();
    f.Barra1Funcion(1);
    EXPECT_EQ(Llamadas().join(" | ").toStdString(), "recibo 2015/A/1.3 m5 c0 q0 s0 | recibo 2015/A/2.3 m5 c0 q0 s0");
    EXPECT_EQ(Marcados().toStdString(), "2015A2.1 2015A2.3 2015B1.1");
    Imprime = [](const LlamadaImpresion&) { return true; };
    llamadas.clear();
    f.Barra1Funcion(1);
    f.Barra1Funcion(1);
    EXPECT_EQ(Llamadas().join(" | ").toStdString(), "recibo 2015/A/2.3 m5 c0 q0 s0");
    EXPECT_EQ(Marcados().toStdString(), "2015A2.1 2015B1.1");
    // A series of delivery notes is refused.
    f.Serie->SetValor("AL");
    f.SerieSalidaconCambio();
    EXPECT_EQ(f.Serie->Valor().toString(), "");
    EXPECT_EQ(avisos.Mensajes, QStringList{"La serie no es de facturas / "});
    if (GetParam() == MotorPrueba::Escritorio) Captura(f, "tf46.png");
}

class LoteDocumentos : public LotesPrueba {
protected:
    void SetUp() override {
        LotesPrueba::SetUp();
        if (IsSkipped()) return;
        RParametrosActual& p = ParametrosActual();
        p.ModeloImpreso = 5;
        p.CopiasAlb = 1;
        p.CopiasPRE = 2;
        p.CopiasPED = 1;
        p.AlbaranValorado = true;
        Fila(15, {{"COD", "AM"}, {"NOM", "Albaranes M"}, {"TIP", 1}, {"MODIMP", 1}});
        Fila(15, {{"COD", "AX"}, {"NOM", "Albaranes X"}, {"TIP", 1}, {"MODIMP", 0}});
        for (auto [ser, cod, cli] : {std::tuple{"AL", 1, 7}, {"AL", 2, 8}, {"AL", 3, 9}, {"AM", 1, 8}, {"AX", 1, 7}})
            Fila(17, {{"ANO", 2015}, {"SER", ser}, {"COD", cod}, {"CLI", cli}, {"FEC", 20150110}});
        Fila(40, {{"ANO", 2015}, {"COD", 1}, {"CLI", 7}, {"SINIVA", "*"}, {"MODIMP", 1}, {"FEC", 20150110}});
        Fila(40, {{"ANO", 2015}, {"COD", 2}, {"CLI", 8}, {"MODIMP", 0}, {"FEC", 20150110}});
        Fila(42, {{"ANO", 2015}, {"COD", 1}, {"CLI", 8}, {"MODIMP", 2}, {"FEC", 20150110}});
        Fila(42, {{"ANO", 2016}, {"COD", 1}, {"CLI", 7}, {"MODIMP", 1}, {"FEC", 20160110}});
        Fila(42, {{"ANO", 2016}, {"COD", 2}, {"CLI", 9}, {"MODIMP", 1}, {"FEC", 20160110}});
    }
    template <class T>
    std::unique_ptr<TImpresionDocumentosLote> Ventana(int n) {
        std::unique_ptr<T> f;
        Abrir(n, f);
        return std::unique_ptr<TImpresionDocumentosLote>(f.release());
    }
    static bool CorreoActivo(TImpresionDocumentosLote& f) { return f.Barra1->Iconos[2]->isEnabled(); }
};

TEST_P(LoteDocumentos, Albaranes) {
    auto f = Ventana<TF47>(47);
    EXPECT_FALSE(CorreoActivo(*f));  // model 5 mails nothing from here
    f->Serie->SetValor(QString());
    f->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Faltan datos para comenzar el proceso / "});
    avisos.Mensajes.clear();
    f->Serie->SetValor("AL");
    f->Ano->SetValor(2015);
    f->Barra1Funcion(1);
    EXPECT_EQ(Llamadas().join(" | ").toStdString(),
              "albaran 2015/AL/1 m5 c1 q1 s2 | albaran 2015/AL/2 m5 c3 q0 s2 | albaran 2015/AL/3 m5 c1 q1 s2");
    // By series: each note on its own series' record, the customer's mark
    // inverting that record's valued default; a series without a model is
    // reported and the run goes on.
    ParametrosActual().SIImpresoPorSerie = true;
    for (const char* ser : {"AM", "AX", "AL"}) {
        llamadas.clear();
        f->Serie->SetValor(ser);
        f->Inicial->SetValor(ser == QLatin1String("AL") ? 2 : 0);
        f->Barra1Funcion(1);
        if (ser == QLatin1String("AM")) EXPECT_EQ(Llamadas().join(" | ").toStdString(), "albaran 2015/AM/1 m7 c3 q0 s2");
        if (ser == QLatin1String("AX")) EXPECT_TRUE(llamadas.empty());
        if (ser == QLatin1String("AL"))
            EXPECT_EQ(Llamadas().join(" | ").toStdString(), "albaran 2015/AL/2 m8 c3 q1 s2 | albaran 2015/AL/3 m8 c4 q0 s2");
    }
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"El Albarán 2015-AX-1 no ha podido Generar / No se ha configurado el modelo impreso"});
    // The e-mail run: one copy to the customer's address; none without one.
    avisos.Mensajes.clear();
    llamadas.clear();
    ParametrosActual().SIImpresoPorSerie = false;
    ParametrosActual().ModeloImpreso = 7;
    f->Inicial->SetValor(0);
    f->Barra1Funcion(2);
    EXPECT_EQ(Llamadas().join(" | ").toStdString(),
              "albaran 2015/AL/1 m7 c1 q1 s4 sol@vkt.example [Albarán - 2015/AL/1] | "
              "albaran 2015/AL/2 m7 c1 q0 s4 luna@vkt.example [Albarán - 2015/AL/2]");
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"El Albarán 2015-AL-3 no ha podido ser enviado / el cliente no tiene email"});
    // A series of invoices is refused.
    avisos.Mensajes.clear();
    f->Serie->SetValor("A");
    f->SerieSalidaconCambio();
    EXPECT_EQ(avisos.Mensajes, QStringList{"La serie no es de albaranes / "});
    if (GetParam() == MotorPrueba::Escritorio) Captura(*f, "tf47.png");
}

TEST_P(LoteDocumentos, PresupuestosYPedidos) {
    ParametrosActual().ModeloImpreso = 8;
    auto q = Ventana<TF57>(57);
    EXPECT_TRUE(CorreoActivo(*q));
    q->Ano->SetValor(0);
    q->Barra1Funcion(1);
    q->Barra1Funcion(2);
    // Without VAT prints and mails with 1; the customer's copies win.
    EXPECT_EQ(Llamadas().join(" | ").toStdString(),
              "presupuesto 2015//1 m8 c2 q1 s2 | presupuesto 2015//2 m8 c5 q0 s2 | "
              "presupuesto 2015//1 m8 c1 q1 s4 sol@vkt.example [Presupuesto - 2015/1] | "
              "presupuesto 2015//2 m8 c1 q0 s4 luna@vkt.example [Presupuesto - 2015/2]");
    // By the quotation's own model: one without it is reported.
    llamadas.clear();
    ParametrosActual().SIImpresoPorSerie = true;
    q->Barra1Funcion(1);
    EXPECT_EQ(Llamadas().join(" | ").toStdString(), "presupuesto 2015//1 m7 c0 q1 s2");
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"El presupuesto 2015-2 no ha podido ser generado / No se ha configurado modelo de impreso"});
    // Orders have no year: the number range takes every year.
    avisos.Mensajes.clear();
    llamadas.clear();
    ParametrosActual().SIImpresoPorSerie = false;
    ParametrosActual().PedidoValorado = false;
    auto p = Ventana<TF58>(58);
    p->Inicial->SetValor(1);
    p->Final->SetValor(1);
    p->Barra1Funcion(1);
    EXPECT_EQ(Llamadas().join(" | ").toStdString(), "pedido 2015//1 m8 c1 q1 s2 | pedido 2016//1 m8 c1 q0 s2");
    p->Final->SetValor(2);
    llamadas.clear();
    p->Barra1Funcion(2);
    EXPECT_EQ(Llamadas().join(" | ").toStdString(),
              "pedido 2015//1 m8 c1 q1 s4 luna@vkt.example [Pedido - 2015/1] | "
              "pedido 2016//1 m8 c1 q0 s4 sol@vkt.example [Pedido - 2016/1]");
    EXPECT_EQ(avisos.Mensajes, QStringList{"El pedido 2016-2 no ha podido ser enviado / el cliente no tiene email"});
}

VKT_MOTORES(VentanasLotes);
VKT_MOTORES(LoteRecibos);
VKT_MOTORES(LoteDocumentos);

}  // namespace
