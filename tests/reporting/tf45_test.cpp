// The invoice batch window on desktop tables and Firebird: the load (no year
// criterion, rows numbered from 1 on every load, deleted invoices left out,
// the copies of each row), ticking by clicking and inverting, the address
// change's guard, printing each invoice on its own series' model (a series
// without one reported and skipped), the Facturae files with their error
// listing, and the checks before an e-mail run.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QApplication>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "reporting/LotesPrueba.h"
#include "reporting/TF45.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class LoteFacturas : public LotesPrueba {
protected:
    void SetUp() override {
        LotesPrueba::SetUp();
        if (IsSkipped()) return;
        ParametrosActual().CopiasFac = 2;
        Factura("A", 1, 7, {{"FECEDI", 20150201}});
        Factura("A", 2, 8);
        Factura("B", 1, 8);
        Factura("C", 5, 9);
        Factura("A", 3, 7, {{"BOR", "*"}});
        Factura("A", 1, 9, {}, 2016);
        Abrir(45, forma);
    }
    void TearDown() override {
        forma.reset();
        LotesPrueba::TearDown();
    }
    // The rows as "LIN:NFAC:COPFAC", ticked ones with a "*".
    QStringList Filas45() {
        QStringList r;
        db::TTablaMemoria& t = *forma->FicBarra;
        for (t.First(); !t.Eof(); t.Next())
            r << t.Valor("LIN").toString() + ":" + t.Valor("NFAC").toString() + ":" + t.Valor("COPFAC").toString() +
                     (t.Valor("INCLU").toString() == "*" ? "*" : "");
        return r;
    }
    void Marcar(std::initializer_list<int> lineas) {
        for (int l : lineas) forma->Barra1DespuesdeLeer(l);
    }
    std::unique_ptr<TF45> forma;
};

TEST_P(LoteFacturas, CargaMarcasEInversion) {
    TF45& f = *forma;
    EXPECT_EQ(f.windowTitle(), "Impresión de facturas");
    f.Barra1Funcion(1);
    const QStringList todas{"1:2015.A.1:2", "2:2015.A.2:3", "3:2015.B.1:3", "4:2015.C.5:2", "5:2016.A.1:2"};
    EXPECT_EQ(Filas45(), todas);
    // A second load starts again from an empty table and row 1.
    f.Barra1Funcion(1);
    EXPECT_EQ(Filas45(), todas);
    // A number range without a series takes every year and every series.
    f.FacturaInicial->SetValor(1);
    f.FacturaFinal->SetValor(1);
    f.Barra1Funcion(1);
    EXPECT_EQ(Filas45(), (QStringList{"1:2015.A.1:2", "2:2015.B.1:3", "3:2016.A.1:2"}));
    // Clicking a row ticks it and puts its series and customer in the
    // criteria; clicking it again unticks it.
    Marcar({2});
    EXPECT_EQ(Filas45()[1], "2:2015.B.1:3*");
    EXPECT_EQ(f.Serie->Valor().toString(), "B");
    EXPECT_EQ(f.Cliente->Valor().toInt(), 8);
    Marcar({2});
    EXPECT_EQ(Filas45()[1], "2:2015.B.1:3");
    f.Barra1Funcion(1);
    EXPECT_EQ(Filas45(), (QStringList{"1:2015.B.1:3"}));
    // Inverting with nothing ticked ticks all and forgets the clicked row.
    f.Serie->SetValor(QString());
    f.Cliente->SetValor(0);
    f.Barra1Funcion(1);
    Marcar({1});
    Marcar({1});
    f.PanelInvertirSeleccionBotonPulsado();
    EXPECT_EQ(Filas45(), (QStringList{"1:2015.A.1:2*", "2:2015.B.1:3*", "3:2016.A.1:2*"}));
    f.PanelCambiarEmailBotonPulsado();
    EXPECT_EQ(avisos.Mensajes, QStringList{"Seleccion una Factura / "});
    // Without default copies an invoice of a customer without his own prints once.
    ParametrosActual().CopiasFac = 0;
    f.Barra1Funcion(1);
    EXPECT_EQ(Filas45()[0], "1:2015.A.1:1");
    if (GetParam() == MotorPrueba::Escritorio) Captura(f, "tf45.png");
}

// By the keyboard and the mouse, as the user picks invoices: F1 fills the
// list, a click on a row ticks it and a second click unticks it, Space on the
// current row does the same; no message is shown.
TEST_P(LoteFacturas, ClicYEspacioMarcanLaFila) {
    TF45& f = *forma;
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QWidget* foco = QApplication::focusWidget();
    QTest::keyClick(foco ? foco : static_cast<QWidget*>(&f), Qt::Key_F1);
    QCoreApplication::processEvents();
    ASSERT_EQ(Filas45().size(), 5);
    const auto pulsar = [&](int fila) {
        const QRect r = f.Tabla1->visualRect(f.Tabla1->model()->index(fila, 2));
        QTest::mouseClick(f.Tabla1->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    };
    pulsar(1);
    EXPECT_EQ(Filas45()[1], "2:2015.A.2:3*");
    pulsar(2);
    EXPECT_EQ(Filas45()[2], "3:2015.B.1:3*");
    pulsar(1);
    EXPECT_EQ(Filas45()[1], "2:2015.A.2:3");
    // Space on the current row, the one last clicked.
    QTest::keyClick(f.Tabla1, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(Filas45()[1], "2:2015.A.2:3*");
    QTest::keyClick(f.Tabla1, Qt::Key_Down);
    QTest::keyClick(f.Tabla1, Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(Filas45()[2], "3:2015.B.1:3");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
}

// The window reads top to bottom: the bar, the range, the invoices' grid and
// the panel's buttons, none over another and all inside the window.
TEST_P(LoteFacturas, LaBarraLaAcotacionLaRejillaYLosBotonesVanUnoBajoOtro) {
    TF45& f = *forma;
    f.show();
    QCoreApplication::processEvents();
    const auto* acotacion = f.findChild<QGroupBox*>();
    ASSERT_NE(acotacion, nullptr);
    const QWidget* filas[] = {f.Barra1, acotacion, f.Tabla1, f.PanelBarraEmitir};
    for (size_t i = 0; i < std::size(filas); ++i) {
        const QRect r(filas[i]->mapTo(&f, QPoint()), filas[i]->size());
        EXPECT_TRUE(f.rect().contains(r)) << i;
        if (i > 0) {
            const QRect antes(filas[i - 1]->mapTo(&f, QPoint()), filas[i - 1]->size());
            EXPECT_GT(r.top(), antes.bottom()) << i;
        }
    }
    EXPECT_GE(f.Tabla1->height(), 300);
}

TEST_P(LoteFacturas, CadaFacturaSeImprimeConElModeloDeSuSerie) {
    TF45& f = *forma;
    f.Barra1Funcion(1);
    f.PanelBarraEmitirBotonPulsado(22);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Debé seleccionar las facturas a imprimir / "});
    avisos.Mensajes.clear();
    ParametrosActual().ModeloImpreso = 5;
    f.PanelInvertirSeleccionBotonPulsado();
    f.PanelBarraEmitirBotonPulsado(22);
    EXPECT_EQ(Llamadas(), (QStringList{"factura 2015/A/1 m5 c2 q0 s2", "factura 2015/A/2 m5 c3 q0 s2",
                                       "factura 2015/B/1 m5 c3 q0 s2", "factura 2015/C/5 m5 c2 q0 s2",
                                       "factura 2016/A/1 m5 c2 q0 s2"}));
    // By series: B prints on 8 and the A after it on 7 again; C has no model.
    llamadas.clear();
    ParametrosActual().SIImpresoPorSerie = true;
    f.PanelBarraEmitirBotonPulsado(22);
    EXPECT_EQ(Llamadas(), (QStringList{"factura 2015/A/1 m7 c2 q0 s2", "factura 2015/A/2 m7 c3 q0 s2",
                                       "factura 2015/B/1 m8 c3 q0 s2", "factura 2016/A/1 m7 c2 q0 s2"}));
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"Nº Factura : 2015.C.5 / No se ha configurado el modelo impreso en la serie"});
}

TEST_P(LoteFacturas, FicherosFacturaeYSusErrores) {
    TF45& f = *forma;
    f.Barra1Funcion(1);
    f.PanelGenerarFacturaeBotonPulsado();
    EXPECT_EQ(avisos.Mensajes, QStringList{"No se ha configurado la ruta para los fichero de factura electrónica / "
                                           "Revise los parámetros"});
    f.SiRutaFacturas = true;
    Marcar({2, 3});  // customer 8 takes no e-invoices
    avisos.Mensajes.clear();
    f.PanelGenerarFacturaeBotonPulsado();
    EXPECT_EQ(avisos.Mensajes, QStringList{"No ha seleccionado ningun cliente con factura elecctrónica / "});
    EXPECT_TRUE(facturae.isEmpty());
    // Ticked e-invoice rows are written whatever their state; a failure is
    // listed with the invoice in front and leaves its row as it was.
    Marcar({1});
    {
        db::TTablaMemoria& t = *f.FicBarra;
        ASSERT_TRUE(t.Locate({"LIN"}, {1}));
        t.Edit();
        t.SetValor("MODFAE", "*");
        t.Post();
    }
    f.PanelGenerarFacturaeBotonPulsado();
    EXPECT_EQ(facturae, QStringList{"2015.A.1"});
    ASSERT_TRUE(f.FicBarra->Locate({"LIN"}, {1}));
    EXPECT_EQ(f.FicBarra->Valor("FACTUE").toInt(), Hoy());
    EXPECT_EQ(f.FicBarra->Valor("MODFAE").toString(), "");
    erroresFacturae = {"Sin certificado"};
    f.FicBarra->Edit();
    f.FicBarra->SetValor("FACTUE", 0);
    f.FicBarra->Post();
    f.PanelGenerarFacturaeBotonPulsado();
    EXPECT_EQ(listadoErrores, "Errores en la Generación de los fichero XML: Fac. Nº: 2015.A.1 - Sin certificado");
    ASSERT_TRUE(f.FicBarra->Locate({"LIN"}, {1}));
    EXPECT_EQ(f.FicBarra->Valor("FACTUE").toInt(), 0);
}

TEST_P(LoteFacturas, ComprobacionesAntesDelEnvio) {
    TF45& f = *forma;
    f.Barra1Funcion(1);
    f.PanelBarraEmitirBotonPulsado(24);
    Marcar({1});
    f.PanelBarraEmitirBotonPulsado(24);
    // An e-invoice customer whose file is not written: the question, No ends it.
    ParametrosActual().SiFacturae = true;
    avisos.Respuesta = false;
    Marcar({4});
    {
        db::TTablaMemoria& t = *f.FicBarra;
        ASSERT_TRUE(t.Locate({"LIN"}, {4}));
        t.Edit();
        t.SetValor("SIFACE", "*");
        t.SetValor("FACTUE", 0);
        t.Post();
    }
    f.PanelBarraEmitirBotonPulsado(24);
    EXPECT_EQ(avisos.Mensajes,
              (QStringList{"Debera Seleccionar las Factura a Enviar / ",
                           "No se han configurado los parámetros para realizar envíos por e-mail / ",
                           "Existen clientes seleccionados con factura electronica no generada y/o modificada / "
                           "¿Desea Continuar con el Envio? (las no generadas/modificadas solo se enviaran los "
                           "ficheros PDF)"}));
    EXPECT_TRUE(llamadas.empty());
}

VKT_MOTORES(LoteFacturas);

}  // namespace
