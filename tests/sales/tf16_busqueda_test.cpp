// The sales-invoice form's search, copy, receipts page and batches, on
// desktop tables and Firebird: the search list cancelled midway keeps the
// invoices found so far; the copy of another invoice onto a new one keeps a
// customer already entered; the receipts page shows each receipt's state,
// amount, bank and remark, with the advance row of a liquidation; the
// batches of a line show their expiry date only with SiFechaCadLotes.
#include <gtest/gtest.h>

#include <QTimer>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "sales/TF16.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Fixture that gives each test its own form over freshly written rows. Fila's first argument is a
// table number, and the numbers used anywhere in the tests also appear in the list passed to
// Preparar, so a test that writes to another table needs it added there.
class BusquedaFacturas : public EmpresaReglas {
protected:
    void SetUp() override {
        // The parameters are global state, so they are reset before use here and again in
        // TearDown; otherwise SiFechaCadLotes, which one test changes, would carry over into the
        // next.
        ParametrosActual() = RParametrosActual{};
        // On a skip SetUp ends here and forma stays null; GoogleTest still calls TearDown, whose
        // reset copes with that.
        if (!Preparar({4, 6, 7, 9, 10, 14, 15, 16, 17, 19, 20, 21, 22, 28, 29, 46, 54, 64, 99, 110, 111, 113, 124}))
            GTEST_SKIP() << motivo_;
        empresa.App->Moneda = MoEuros;
        ParametrosActual().SerieFacturasClientes = "A";
        RegistrarVentas();
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
        Fila(7, {{"COD", 3}, {"NOM", "Banco Remesa"}});
        Fila(7, {{"COD", 4}, {"NOM", "Caja"}, {"CTACON", "5720001"}});
        Fila(10, {{"COD", 7}, {"NOM", "Ferretería Sol"}, {"PAG", 1}});
        Fila(10, {{"COD", 8}, {"NOM", "Bazar Luna"}, {"PAG", 1}});
        Fila(15, {{"COD", "A"}, {"TIP", 2}, {"IVA", "*"}});
        // Invoices 1 to 3 belong to customer 7 and carry withholding type 1. The tests depend on
        // these facts: three rows in an unfiltered list, 4 as the next free number, and customer 8
        // without invoices.
        for (int cod = 1; cod <= 3; ++cod)
            Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"CLI", 7}, {"NOM", "Ferretería Sol"}, {"FEC", 20150110},
                      {"PAG", 1}, {"TOT", 121.0}, {"TIPRET", 1}, {"PORRET", 15.0}});
        Fila(20, {{"ANO", 2015}, {"SER", "A"}, {"COD", 2}, {"LIN", 1}, {"ART", 0}, {"DES", "Tornillo"}, {"CAN", 2.0},
                  {"PREBRU", 50.0}, {"PRENET", 50.0}, {"TOT", 100.0}, {"IMPBRU", 100.0}, {"IVA", 1}});
        Fila(20, {{"ANO", 2015}, {"SER", "A"}, {"COD", 2}, {"LIN", 2}, {"ART", 0}, {"DES", "Tuerca"}, {"CAN", 1.0},
                  {"PREBRU", 20.0}, {"PRENET", 20.0}, {"TOT", 20.0}, {"IMPBRU", 20.0}, {"IVA", 1}, {"ANOALB", 2015},
                  {"SERALB", "AL"}, {"CALB", 4}, {"LALB", 1}, {"SILOTE", "*"}});
        forma.reset(static_cast<TF16*>(CrearFormulario(16)));
        ASSERT_TRUE(forma);
        forma->show();
    }
    void TearDown() override {
        // The hook is static and holds lambdas that capture locals of the test by reference. Those
        // locals are gone by now, so it is cleared before the form is destroyed.
        TEntradaConsulta::VentanaConsulta = nullptr;
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Fills the key fields and then reports leaving Codigo, the step the tests rely on to load the
    // invoice.
    void Leer(int cod) {
        forma->Ano->SetValor(2015);
        forma->Serie->SetValor("A");
        forma->Codigo->SetValor(cod);
        forma->Barra1->SalidaCampoClave(3, forma->Codigo);
    }
    std::unique_ptr<TF16> forma;
};

TEST_P(BusquedaFacturas, BusquedaCanceladaYCopiaDeOtraFactura) {
    TF16& f = *forma;
    f.Ano->SetValor(2015);
    f.Serie->SetValor("A");
    // The search: cancelled at its first invoice, it keeps that one.
    int filas = -1;
    // The hook stands in for the search window: it looks at the list offered and chooses by
    // writing CodigoLeido. As filas starts at -1, a hook that never ran can't pass for an empty
    // list.
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        filas = d.FicheroDataSet->RecordCount();
        d.CodigoLeido = 1;
    };
    // Queued before the search because Barra1Funcion does not return until the search is over; the
    // timer fires when events are processed inside it, while the progress message is open. With no
    // message open it would cancel nothing and the list would hold 3 rows, not 1.
    QTimer::singleShot(0, [] {
        if (TFormularioMensaje* m = MensajeAbierto()) m->CancelacionPulsada();
    });
    f.Barra1Funcion(6);
    EXPECT_EQ(filas, 1);
    EXPECT_EQ(f.Codigo->Valor().toInt(), 1);
    // The searching flag must be down again even after a cancelled search.
    EXPECT_FALSE(f.SiBusqueda);
    // Uncancelled it lists the three, and the chosen one is read.
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        filas = d.FicheroDataSet->RecordCount();
        d.CodigoLeido = 3;
    };
    f.Barra1Funcion(6);
    EXPECT_EQ(filas, 3);
    EXPECT_EQ(f.Codigo->Valor().toInt(), 3);
    EXPECT_EQ(f.Cliente->Valor().toInt(), 7);

    // F8 on a new invoice with customer 8 entered: the lines and the
    // withholding of invoice 2 come, the customer stays.
    f.Barra1->NuevoMaestro();
    f.Cliente->SetValor(8);
    // Zero counts as not entered, so the copy may fill it with the source's type 1.
    f.TipoRetencion->SetValor(0);
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        filas = d.FicheroDataSet->RecordCount();
        d.CodigoLeido = 0;
        // What is chosen is the row's LIN in the list, not the invoice number, so the row with COD
        // 2 is looked up first. With no such row CodigoLeido stays 0 and nothing is chosen.
        for (d.FicheroDataSet->First(); !d.FicheroDataSet->Eof(); d.FicheroDataSet->Next())
            if (d.FicheroDataSet->Valor("COD").toInt() == 2) d.CodigoLeido = d.FicheroDataSet->Valor("LIN");
    };
    f.Barra1Funcion(8);
    EXPECT_EQ(filas, 0) << "no invoice of customer 8 to copy from";
    // Without a customer the list is no longer filtered, and customer 7's three invoices appear.
    f.Cliente->SetValor(0);
    f.Barra1Funcion(8);
    EXPECT_EQ(filas, 3);
    db::TTablaMemoria& lineas = *f.Barra1->FicheroDetalle[1];
    QStringList copiadas;
    for (lineas.First(); !lineas.Eof(); lineas.Next())
        copiadas << lineas.Valor("DES").toString() + " " + QString::number(lineas.Valor("TOT").toDouble()) + " " +
                        QString::number(lineas.Valor("COD").toInt());
    // The copied lines carry the new invoice's number 4, not the source's 2.
    EXPECT_EQ(copiadas, (QStringList{"Tornillo 100 4", "Tuerca 20 4"}));
    EXPECT_EQ(f.Cliente->Valor().toInt(), 7) << "an empty customer takes the source's";
    EXPECT_EQ(f.TipoRetencion->Valor().toInt(), 1);

    // A customer entered stays with the data typed, and so does a
    // withholding; the copy lists that customer's invoices only.
    Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 5}, {"CLI", 8}, {"NOM", "Otro nombre"}, {"PAG", 1}, {"TOT", 10.0},
              {"TIPRET", 2}, {"PORRET", 7.0}});
    Fila(20, {{"ANO", 2015}, {"SER", "A"}, {"COD", 5}, {"LIN", 1}, {"ART", 0}, {"DES", "Arandela"}, {"CAN", 1.0},
              {"TOT", 10.0}, {"IVA", 1}});
    f.Barra1->NuevoMaestro();
    f.Cliente->SetValor(8);
    // The name and the withholding type typed here differ from invoice 5's "Otro nombre" and 2, so
    // an overwrite by the copy would show.
    f.NombreCliente->SetValor("Bazar Luna");
    f.TipoRetencion->SetValor(1);
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        filas = d.FicheroDataSet->RecordCount();
        // Row 1 of the filtered list, which is invoice 5.
        d.CodigoLeido = 1;
    };
    f.Barra1Funcion(8);
    EXPECT_EQ(filas, 1);
    copiadas.clear();
    for (lineas.First(); !lineas.Eof(); lineas.Next()) copiadas << lineas.Valor("DES").toString();
    // One line only: nothing remains of the two lines copied before.
    EXPECT_EQ(copiadas, QStringList{"Arandela"});
    EXPECT_EQ(f.Cliente->Valor().toInt(), 8);
    EXPECT_EQ(f.NombreCliente->Text(), "Bazar Luna");
    EXPECT_EQ(f.TipoRetencion->Valor().toInt(), 1);
}

TEST_P(BusquedaFacturas, PaginaDeCobrosYLotesDeUnaLinea) {
    // Receipt 3 has REM 5, and this row leads from 5 to bank 3, whose name the page shows.
    Fila(29, {{"COD", 5}, {"CODENT", 3}});
    Fila(99, {{"ANO", 2015}, {"COD", 7}, {"FEC", 20150315}});
    const QString grupo = ClaveAgrupacionRecibo(2015, "A", 9, 2);
    // Each receipt sets up one case. The last, with BOR set, must not appear on the page at all.
    const std::vector<std::vector<std::pair<const char*, QVariant>>> recibos = {
        {{"COD", 1}, {"TOT", 10.0}, {"TEXTO", grupo}},
        {{"COD", 2}, {"TOT", 10.0}, {"DEV", "*"}, {"IMPPEN", 10.0}},
        {{"COD", 3}, {"TOT", 10.0}, {"REM", 5}},
        {{"COD", 4}, {"TOT", 50.0}, {"IMPCOB", 40.0}, {"CTACOB", "5720001"}},
        {{"COD", 5}, {"TOT", 10.0}, {"BAN", 3}, {"OBS", "Llamar"}},
        {{"COD", 6}, {"TOT", 100.0}, {"CODLIQ", 7}, {"ANOLIQ", 2015}, {"IMPLIQ", 150.0}},
        {{"COD", 7}, {"TOT", 10.0}, {"BOR", "*"}},
    };
    // Taken by value because the shared key fields are inserted into each row and the list is
    // const.
    for (auto r : recibos) {
        r.insert(r.begin(), {{"ANO", 2015}, {"SER", "A"}, {"FAC", 1}, {"CLI", 7}, {"FVTO", 20150210}});
        Fila(28, r);
    }
    Leer(1);
    db::TTablaMemoria& c = *forma->FicCobros;
    QStringList filas;
    for (c.First(); !c.Eof(); c.Next())
        filas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                     .arg(c.Valor("LIN").toInt())
                     .arg(c.Valor("COD").toInt())
                     .arg(c.Valor("FPAG").toInt())
                     .arg(c.Valor("TOT").toDouble())
                     .arg(c.Valor("EST").toString(), c.Valor("BAN").toString(), c.Valor("OBS").toString());
    // Receipt 4 shows the 40 collected, not its total of 50, and finds "Caja" through account
    // 5720001. Receipt 6 yields two rows: first the advance, with COD 0, the liquidation's date
    // and 150 - 100 = 50, then the receipt itself with 100. From there LIN runs one ahead of COD.
    EXPECT_EQ(filas, (QStringList{"1 1 0 10 Agrupado  Recibo agrupación: 2015.A.9.2",
                                  "2 2 0 10 Devuelto  ",
                                  "3 3 0 10 Remesado Banco Remesa ",
                                  "4 4 0 40 Cobrado Caja ",
                                  "5 5 0 10 Pendiente Banco Remesa Llamar",
                                  "6 0 20150315 50 Anticipo  LIQUIDACION Nº 2015.7",
                                  "7 6 0 100 Pendiente  "}))
        << filas.join("\n").toStdString();
    forma->Barra1->NuevoMaestro();
    EXPECT_EQ(c.RecordCount(), 0);

    // The batches of line 2, from its delivery note's line.
    Fila(113, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 4}, {"LIN", 1}, {"LOTE", "L7"}, {"FCAD", 20161231}, {"CAN", 1.0}});
    Leer(2);
    forma->Linea->SetValor(2);
    for (bool caducidad : {true, false}) {
        ParametrosActual().SiFechaCadLotes = caducidad;
        QString columnas, lotes;
        TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta& e, DatosVentanaConsulta& d) {
            columnas = e.CamposGrid + " " + e.FormatosGrid;
            // Batches are joined without a separator, so a second one would also break the
            // comparison below.
            for (d.FicheroDataSet->First(); !d.FicheroDataSet->Eof(); d.FicheroDataSet->Next())
                lotes += d.FicheroDataSet->Valor("LOTE").toString() + " " + d.FicheroDataSet->Valor("FCAD").toString();
        };
        forma->Barra2Funcion(4);
        // The number before each format is the column's position from zero: CAN is 2 after FCAD,
        // and moves to 1 when the date is left out.
        EXPECT_EQ(columnas, caducidad ? "LOTE(170/Nº de Lote),FCAD(100/Fecha Caducidad),CAN(80/Cantidad) 1,F,2,N1"
                                      : "LOTE(170/Nº de Lote),CAN(80/Cantidad) 1,N1");
        // The parameter hides only the column; the expiry date is still in the data.
        EXPECT_EQ(lotes, "L7 20161231");
    }
}

// GoogleTest runs TEST_P bodies only for an instantiated suite, so both tests depend on this line.
VKT_MOTORES(BusquedaFacturas);

}  // namespace
