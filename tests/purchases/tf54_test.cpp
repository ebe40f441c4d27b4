// The purchase-invoice form on real company databases, shown offscreen: its
// start, the save with due dates and delivery notes, paid payments, posted
// and unposted invoices deleted, and the reuse of a deleted number.
#include <gtest/gtest.h>

#include <QDate>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

#include "comun/GrabadoAlLeer.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/db/Conexion.h"
#include "platform/db/Dialecto.h"
#include "platform/ui/Avisos.h"
#include "platform/db/TablaMemoria.h"
#include "purchases/Compras.h"
#include "purchases/TF54.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

namespace vkt {
namespace {

using namespace test;

// Fixture for the form tests. Each test starts on a freshly seeded company, opens the form through
// Abrir, fills it with Teclear or Albaran, then saves or deletes through the bars and checks the
// stored rows with Pagos, Enlazados, Contar and Filas. SetValor only puts a value in a field, so
// the tests call the field's exit handler themselves, in the order a user would leave the fields.
class FacturaCompra : public test::EmpresaReglas {
protected:
    void SetUp() override {
        // The current parameters are global state that outlives a test. They are reset here and
        // again in TearDown, so a printing model or analytic flag set by one test does not reach
        // the next.
        ParametrosActual() = RParametrosActual{};
        // The company table numbers that the tests pass to Fila, Contar and Tabla are all in this
        // list. Tables 443, 447 and 26 of the other application are created by the analytic test
        // itself.
        VKT_PREPARAR(4, 6, 7, 11, 15, 16, 25, 35, 36, 37, 38, 39, 44, 109);
        empresa.App->Moneda = MoEuros;
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"IVA1", 21}, {"REC1", 5.2}, {"IGRID", 21}});
        Fila(6, {{"COD", 1}, {"NOM", "Transferencia"}, {"TIP", 3}});
        Fila(11, {{"COD", 7}, {"NOM", "Suministros Norte"}, {"PAG", 1}, {"FIJ1", 0}});
        Fila(11, {{"COD", 8}, {"NOM", "Otro proveedor"}});
        Fila(15, {{"COD", "C"}, {"TIP", 2}, {"IVA", "*"}, {"NOM", "Facturas de compra"}});
        Fila(39, {{"COD", 600}, {"NOM", "Compras"}, {"CTA", "600000000"}});
        Fila(16, {{"COD", 1}});
        // Notes 1 and 2 belong to supplier 7 and note 3 to supplier 8, all dated 1 March. The net
        // 50 and the total 60.5 differ on purpose in the checks: two notes add up to 100 net, the
        // base that Teclear types, while their totals would give 121.
        for (int cod : {1, 2, 3})
            Fila(25, {{"ANO", ano}, {"SER", "AC"}, {"COD", cod}, {"PRO", cod == 3 ? 8 : 7}, {"FEC", ano * 10000 + 301},
                      {"SALB", QString("S%1").arg(cod)}, {"TOT", 60.5}, {"IMPNET", 50}});
        // Has to be set before the form is opened, since the form starts with this series already
        // on screen.
        ParametrosActual().SerieFacturasProveedores = "C";
        RegistrarCompras();
    }
    void TearDown() override {
        // The form is destroyed first, while the company and its database still exist. As a member
        // it would otherwise live until the fixture's destructor, which runs after the base
        // TearDown.
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Abrir() {
        // The cast is unchecked: it relies on RegistrarCompras in SetUp having registered form 54
        // as a TF54. The fixture owns the form, and opening again replaces the previous one.
        forma.reset(static_cast<TF54*>(CrearFormulario(54)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    // Reads an invoice as a user does, by typing its number and leaving the last key field. The
    // year and the series are taken as the form holds them, so a test that changed them has to
    // restore them first.
    void Leer(int codigo) {
        forma->Codigo->SetValor(codigo);
        forma->Barra1->SalidaCampoClave(3, forma->Codigo);
    }
    // Supplier 7, base 100 at 21 %, one expense line, two due dates (30 and
    // 60 days) and delivery notes 1 and 2 of series AC.
    void Teclear() {
        TF54& f = *forma;
        f.Fecha->SetValor(ano * 10000 + 310);
        f.Proveedor->SetValor(7);
        f.ProveedorSalidaconCambio();
        f.Base[0]->SetValor(100.0);
        f.PorcentajeIVA[0]->SetValor(21.0);
        // The totals are worked out here from the base and the rate: 100 + 21 % = 121. This comes
        // before the expense line and the due dates, which take their amounts from the result.
        f.Calculos(1);
        f.ConceptoGasto->SetValor(600);
        f.ConceptoGastoSalidaconCambio();
        // No expense amount is typed. Leaving the concept proposes what is still to be assigned,
        // here the whole base of 100, and leaving the amount field stores the line.
        f.Barra2->SalidaCampoDetalle(f.ImporteGasto, true);
        // Each new due date shares the invoice total again among the lines, so two of them end
        // with 121 / 2 = 60.5 each.
        for (int dias : {30, 60}) {
            f.Dias->SetValor(dias);
            f.DiasSalidaconCambio();
        }
        // The notes come after the supplier because the form checks each one against the supplier
        // of the invoice.
        for (int alb : {1, 2}) Albaran(alb);
    }
    void Albaran(int cod) {
        TF54& f = *forma;
        f.AnoAlbaran->SetValor(ano);
        f.SerieAlbaran->SetValor("AC");
        f.CodAlbaran->SetValor(cod);
        f.CodAlbaranDetalle3SalidaconCambio();
        // The handler sets the number back to 0 when it refuses a note. The line is stored only if
        // the number survived, so a refused note adds nothing to the detail.
        if (f.CodAlbaran->Valor().toInt() != 0) f.Barra4->SalidaCampoDetalle(f.FechaAlbaran, true);
    }
    // Payments of invoice 1 of series C, by number. Callers use the column positions: 1 total, 2
    // pending, 3 deletion mark, 4 journal document. Rows marked as deleted are returned too, so an
    // empty result means that the payments are really gone and not just marked.
    std::vector<QVariantList> Pagos() {
        return Filas("SELECT COD, TOT, IMPPEN, BOR, DOCCON FROM " + Tabla(38) + " WHERE ANO = ? AND SER = 'C' AND FAC = 1 ORDER BY COD",
                     {ano});
    }
    // Counts the delivery notes whose link points to invoice 1. The link is kept in the note
    // itself, so this shows whether a save or a deletion also updated table 25.
    int Enlazados() { return Contar(25, QString("CODFAC = 1 AND SERFAC = 'C' AND ANOFAC = %1").arg(ano)); }

    // The current year, because the form opens with today's date and rejects dates outside the
    // invoice year. Dates are integers of the form yyyymmdd: year * 10000 + 310 is 10 March.
    const int ano = QDate::currentDate().year();
    std::unique_ptr<TF54> forma;
};

TEST_P(FacturaCompra, AbreConLaSerieElNumeroSiguienteYHoy) {
    // With number 4 stored in the series, the form has to offer 5.
    Fila(35, {{"ANO", ano}, {"SER", "C"}, {"COD", 4}, {"PRO", 7}, {"FEC", Hoy()}, {"FECEXP", Hoy()}});
    Abrir();
    EXPECT_EQ(forma->windowTitle(), QString::fromUtf8("Introducción de Facturas de Compra"));
    EXPECT_EQ(forma->Serie->Text().trimmed(), "C");
    EXPECT_EQ(forma->Codigo->Valor().toInt(), 5);
    EXPECT_EQ(forma->Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(forma->FechaExpedicion->Valor().toInt(), Hoy());
    EXPECT_FALSE(forma->Cuaderno->isTabVisible(2));
    // Without the received e-invoices folder the panel stays hidden.
    EXPECT_TRUE(forma->PanelFacturae->isHidden());
    // Page 2 needs both the accounting application and analytic accounting.
    for (const auto& [contabilidad, analitica, visible] :
         {std::tuple{true, true, true}, std::tuple{true, false, false}, std::tuple{false, true, false}}) {
        // The form is built anew for each combination, after the old one is gone, so the page's
        // visibility comes from the flags as they stand when it opens.
        forma.reset();
        empresa.App->ExisteAplicacion[8] = contabilidad;
        ParametrosActual().SiAnalitica = analitica;
        Abrir();
        EXPECT_EQ(forma->Cuaderno->isTabVisible(2), visible) << contabilidad << analitica;
    }
}

// The next number is stored by another workstation between the bar's read
// and the form's handlers: the screen still holds a new invoice with its
// dates and its 340 key.
TEST_P(FacturaCompra, NumeroGrabadoPorOtroPuestoMientrasSeLee) {
    Abrir();
    Teclear();
    // Storing invoice 1 makes 2 the next free number, the one read below.
    ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("\n").toStdString();
    auto otro = OtroPuesto();
    GrabarAlLeerNuevo(*forma->Barra1, [&] {
        // The other row has supplier 8 and dates of 2020. If the form picked up that row instead
        // of keeping its new invoice, the date checks below would find 20200101 and not today.
        otro->Ejecutar("INSERT INTO " + Tabla(35) + " (ANO, SER, COD, PRO, FEC, FECEXP) VALUES (?, 'C', ?, 8, 20200101, 20200101)",
                       {ano, forma->Codigo->Valor().toInt()});
    });
    Leer(2);
    EXPECT_TRUE(forma->Barra1->Insertar);
    EXPECT_EQ(forma->Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(forma->FechaExpedicion->Valor().toInt(), Hoy());
    EXPECT_EQ(forma->Clave340->Valor().toInt(), 1);
}

TEST_P(FacturaCompra, GrabarDosVecesDejaUnPagoPendientePorVencimientoYLosAlbaranesEnlazados) {
    Abrir();
    Teclear();
    TF54& f = *forma;
    EXPECT_DOUBLE_EQ(f.TotalFactura->Valor().toDouble(), 121);
    // The notes count by their net amount, 50 + 50, and not by their totals of 60.5.
    EXPECT_DOUBLE_EQ(f.TotalAlbaranes->Valor().toDouble(), 100);
    ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.Mensajes.join("\n").toStdString();
    Leer(1);
    // The second save works on an invoice that already has payments and linked notes. It has to
    // replace them: adding would leave four payments, and the checks below expect two.
    ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.Mensajes.join("\n").toStdString();
    const auto p = Pagos();
    ASSERT_EQ(p.size(), 2u);
    for (const QVariantList& r : p) {
        EXPECT_DOUBLE_EQ(r[1].toDouble(), 60.5);
        // Nothing has been paid, so the pending amount equals the payment's total.
        EXPECT_DOUBLE_EQ(r[2].toDouble(), r[1].toDouble());
    }
    EXPECT_EQ(Enlazados(), 2);
    EXPECT_EQ(Contar(36, "COD = 1"), 1);
    EXPECT_DOUBLE_EQ(Filas("SELECT IMP FROM " + Tabla(36) + " WHERE COD = 1")[0][0].toDouble(), 100);
    // The due dates carry the header's supplier and payment type.
    EXPECT_EQ(Contar(44, "FAC = 1 AND PRO = 7 AND PAG = 1 AND TIP = 3"), 2);
    EXPECT_EQ(Filas("SELECT FVTO FROM " + Tabla(44) + " WHERE FAC = 1 ORDER BY COD")[0][0].toInt(), ano * 10000 + 408);

    // A note removed from the invoice is released on the next save.
    Leer(1);
    // The bar keeps the lines of each detail in a memory table; index 3 holds the notes and index
    // 1 the expenses. Changes made there reach the database with the next save of the invoice.
    db::TTablaMemoria* notas = f.Barra1->FicheroDetalle[3].get();
    ASSERT_TRUE(notas && notas->Locate({"CODALB"}, {2}));
    // The line is chosen by its own number, not by the note's. Leaving the line key loads it into
    // the fields, so that the deletion acts on that line.
    f.LineaAlbaran->SetValor(notas->Valor("LIN"));
    f.Barra4->SalidaCampoClave(4, f.LineaAlbaran);
    f.Barra4->BorradoDetalle();
    EXPECT_DOUBLE_EQ(f.TotalAlbaranes->Valor().toDouble(), 50);
    // The bases no longer match the notes: the save asks, and goes on with Yes.
    avisos.Mensajes.clear();
    // The answer given to any question of the form from here on. Without Yes the save would stop,
    // because the base of 100 no longer equals the 50 left in notes.
    avisos.Respuesta = true;
    ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_TRUE(avisos.Mensajes.join("\n").contains("La suma de albaranes no coincide con la Base imponible de la factura"));
    EXPECT_EQ(Enlazados(), 1);
    // COALESCE accepts a released note whether its invoice number is null or 0.
    EXPECT_EQ(Contar(25, "COD = 2 AND COALESCE(CODFAC, 0) = 0"), 1);
}

TEST_P(FacturaCompra, AlbaranesQueLaFacturaNoAdmite) {
    // Note 2 is linked to invoice 9 of series C, so the form has to refuse it and name that
    // invoice in its message.
    Insertar("UPDATE " + Tabla(25) + " SET ANOFAC = ?, SERFAC = 'C', CODFAC = 9 WHERE COD = 2", {ano});
    Abrir();
    TF54& f = *forma;
    f.Proveedor->SetValor(7);
    f.ProveedorSalidaconCambio();
    const struct {
        int albaran;
        const char* aviso;
    } casos[] = {{2, "El albarán está facturado. / Factura Nº: %1/C/9"},
                 {3, "El albarán no pertenece al proveedor de la factura / "},
                 {5, "No existe el albarán / "}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.albaran);
        avisos.Mensajes.clear();
        Albaran(c.albaran);
        EXPECT_EQ(f.CodAlbaran->Valor().toInt(), 0);
        // replace leaves the texts without %1 as they are, so the same line serves the three
        // cases.
        const QString aviso = QString::fromUtf8(c.aviso).replace("%1", QString::number(ano));
        EXPECT_TRUE(avisos.Mensajes.join("\n").contains(aviso)) << avisos.Mensajes.join("\n").toStdString();
    }
    // After three refusals the detail is still empty, since Albaran leaves the line only when a
    // number remains in the field.
    EXPECT_EQ(f.Barra1->FicheroDetalle[3]->RecordCount(), 0);
}

// The page of the notes opened and left as it came holds no line to save:
// its new line came with the invoice year, which is no typing. A note line
// begun and left without its data is refused, naming its page and line.
TEST_P(FacturaCompra, LaPaginaDeAlbaranesAbiertaYVaciaNoImpideGrabar) {
    // Both passes share the same database. The first one stores invoice 1, so the second form
    // opens on number 2, and that is the number checked after the refused save.
    for (bool empezada : {false, true}) {
        SCOPED_TRACE(empezada);
        forma.reset();
        Abrir();
        TF54& f = *forma;
        f.Fecha->SetValor(ano * 10000 + 310);
        f.Proveedor->SetValor(7);
        f.ProveedorSalidaconCambio();
        f.Base[0]->SetValor(100.0);
        f.PorcentajeIVA[0]->SetValor(21.0);
        f.Calculos(1);
        f.ConceptoGasto->SetValor(600);
        f.ConceptoGastoSalidaconCambio();
        f.Barra2->SalidaCampoDetalle(f.ImporteGasto, true);
        // A real click on the page button, so the page opens by the user's route, with whatever
        // the form puts in the new note line at that moment.
        QTest::mouseClick(f.Pestanas[1], Qt::LeftButton);
        ASSERT_EQ(f.Cuaderno->currentIndex(), 1);
        f.Dias->SetValor(30);
        f.DiasSalidaconCambio();
        // A series without a note number is enough to count as a line begun.
        if (empezada) f.SerieAlbaran->SetValor("AC");
        avisos.Mensajes.clear();
        if (!empezada) {
            ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.Mensajes.join("\n").toStdString();
            EXPECT_EQ(Contar(35, "COD = 1"), 1);
            EXPECT_EQ(Contar(37), 0);
            EXPECT_EQ(Contar(44, "FAC = 1"), 1);
        } else {
            EXPECT_FALSE(f.Barra1->Grabacion());
            // contains on the list compares whole messages, so the page name and the line number
            // have to match exactly. The other tests join the messages and look for a fragment.
            EXPECT_TRUE(avisos.Mensajes.contains(
                QString::fromUtf8("Faltan datos para grabar la línea / Página \"Vencimiento - Albaranes\", línea 1")))
                << avisos.Mensajes.join("\n").toStdString();
            EXPECT_EQ(Contar(35, "COD = 2"), 0);
        }
    }
}

TEST_P(FacturaCompra, UnPagoPagadoImpideGrabarYBorrar) {
    Abrir();
    Teclear();
    ASSERT_TRUE(forma->Barra1->Grabacion());
    // Payment 2 becomes partly paid: 60.5 - 10 = 50.5 pending. One such payment blocks the whole
    // invoice, even though payment 1 is untouched.
    Insertar("UPDATE " + Tabla(38) + " SET IMPCOB = 10, IMPPEN = 50.5 WHERE FAC = 1 AND COD = 2", {});
    Leer(1);
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_TRUE(avisos.Mensajes.join("\n").contains("La factura tiene recibos total o parcialmente pagados.")) << avisos.Mensajes.join("\n").toStdString();
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->BorradoMaestro(false));
    EXPECT_TRUE(avisos.Mensajes.join("\n").contains("La factura tiene recibos total o parcialmente pagados."));
    // Both refusals have to come before anything is changed: the invoice, its two payments and the
    // two note links are all still there.
    EXPECT_EQ(Contar(35, "COD = 1"), 1);
    EXPECT_EQ(Pagos().size(), 2u);
    EXPECT_EQ(Enlazados(), 2);
}

TEST_P(FacturaCompra, FacturaSinContabilizarBorradaNoDejaNada) {
    Abrir();
    Teclear();
    ASSERT_TRUE(forma->Barra1->Grabacion());
    Leer(1);
    ASSERT_TRUE(forma->Barra1->BorradoMaestro(false)) << avisos.Mensajes.join("\n").toStdString();
    for (int fichero : {35, 36, 37, 44, 109}) EXPECT_EQ(Contar(fichero), 0) << fichero;
    // Pagos does not filter the deletion mark, so 0 proves that unposted payments are removed and
    // not kept with a mark.
    EXPECT_EQ(Pagos().size(), 0u);
    EXPECT_EQ(Enlazados(), 0);
}

TEST_P(FacturaCompra, FacturaContabilizadaQuedaBorradaYSuNumeroSeReutiliza) {
    Abrir();
    Teclear();
    ASSERT_TRUE(forma->Barra1->Grabacion());
    // The accounting link posted the invoice and its second payment.
    Insertar("UPDATE " + Tabla(35) + " SET PERCON = ?, SERCON = 'G', DOCCON = 321 WHERE COD = 1", {ano});
    Insertar("UPDATE " + Tabla(38) + " SET PERCON = ?, SERCON = 'G', DOCCON = 77 WHERE FAC = 1 AND COD = 2", {ano});
    Leer(1);
    // The result is false although the deletion takes effect: a posted invoice is not removed but
    // kept with its mark, as the next check shows. Here false does not mean that nothing happened.
    EXPECT_FALSE(forma->Barra1->BorradoMaestro(false));
    ASSERT_EQ(Contar(35, "COD = 1 AND BOR = '*'"), 1) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(Contar(37), 0);
    EXPECT_EQ(Enlazados(), 0);
    auto p = Pagos();
    // Payment 1 was not posted and disappears. Payment 2 carries journal document 77, so it stays,
    // marked as deleted.
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0][3].toString().trimmed(), "*");
    EXPECT_EQ(p[0][4].toInt(), 77);

    // Its number typed again opens an empty invoice; saved with one due
    // date, it replaces the deleted record and keeps its journal entry.
    Leer(1);
    TF54& f = *forma;
    EXPECT_EQ(f.Proveedor->Valor().toInt(), 0);
    EXPECT_EQ(f.Barra1->FicheroDetalle[2]->RecordCount(), 0);
    f.Fecha->SetValor(ano * 10000 + 310);
    f.Proveedor->SetValor(7);
    f.ProveedorSalidaconCambio();
    f.Base[0]->SetValor(200.0);
    // No rate is typed this time, so there is no VAT and the total equals the base of 200.
    f.Calculos(1);
    f.ConceptoGasto->SetValor(600);
    f.ConceptoGastoSalidaconCambio();
    f.Barra2->SalidaCampoDetalle(f.ImporteGasto, true);
    f.Dias->SetValor(30);
    f.DiasSalidaconCambio();
    avisos.Mensajes.clear();
    ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.Mensajes.join("\n").toStdString();
    // The row is the old one taken up again: the mark is gone and the total is new, but the
    // journal document 321 with its series and year is kept. A second row with number 1 would
    // break the size check.
    const auto cab = Filas("SELECT BOR, DOCCON, SERCON, PERCON, TOT FROM " + Tabla(35) + " WHERE COD = 1");
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_TRUE(cab[0][0].toString().trimmed().isEmpty());
    EXPECT_EQ(cab[0][1].toInt(), 321);
    EXPECT_EQ(cab[0][2].toString().trimmed(), "G");
    EXPECT_EQ(cab[0][3].toInt(), ano);
    EXPECT_DOUBLE_EQ(cab[0][4].toDouble(), 200);
    EXPECT_EQ(Contar(44, "FAC = 1"), 1);
    EXPECT_EQ(Contar(36, "COD = 1"), 1);
    p = Pagos();
    // Ordered by number, the first is the new payment for the whole 200 and the second is the old
    // posted one.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p[0][2].toDouble(), 200);
    EXPECT_TRUE(p[0][3].toString().trimmed().isEmpty());
    // The posted payment of the removed due date stays deleted.
    EXPECT_EQ(p[1][3].toString().trimmed(), "*");
    EXPECT_EQ(p[1][4].toInt(), 77);
}

// While the save asks its question, another workstation stores invoice 1 of
// the same series on its own connection: the form's invoice takes the next
// number and is stored whole, and the other one stays as it was.
struct OtroPuestoAlPreguntar : ui::ServicioAvisos {
    // Work to run in the middle of a save, at the moment the form asks its first question.
    std::function<void()> alPreguntar;
    QStringList mensajes;
    void Aviso(const QString& a, const QString& b) override { mensajes << a + " / " + b; }
    bool Confirmar(const QString& a, const QString& b, bool) override {
        mensajes << "? " + a + " / " + b;
        // exchange empties the callback before calling it, so it runs once however many questions
        // the save asks. A second run would insert invoice 1 again and fail on the duplicate key.
        if (alPreguntar) std::exchange(alPreguntar, nullptr)();
        return true;
    }
    void CerrarMensaje() override {}
};

TEST_P(FacturaCompra, DosPuestosGrabanFacturasDeLaMismaSerie) {
    Abrir();
    Teclear();
    ASSERT_EQ(forma->Codigo->Valor().toInt(), 1);
    // A rate no VAT type has: the save asks, and the other workstation saves meanwhile.
    forma->PorcentajeIVA[0]->SetValor(18.0);
    forma->Calculos(11);
    OtroPuestoAlPreguntar av;
    std::string fallo;
    // A database error inside the callback is kept as text and checked after the save. Left to
    // escape, it would pass through the form's own save and look like a failure of the form.
    av.alPreguntar = [&] {
        try {
            auto c = OtroPuesto();
            // The invoice, its due date and its payment are confirmed together, so the form finds
            // the other workstation's invoice either complete or not at all.
            c->IniciarTransaccion();
            c->Ejecutar("INSERT INTO " + Tabla(35) + " (ANO, SER, COD, PRO, FEC, FECEXP, TOT) VALUES (?, 'C', 1, 8, ?, ?, 50)",
                        {ano, Hoy(), Hoy()});
            c->Ejecutar("INSERT INTO " + Tabla(44) + " (ANO, SER, FAC, COD, FVTO, TOT, PRO) VALUES (?, 'C', 1, 1, ?, 50, 8)",
                        {ano, Hoy()});
            c->Ejecutar("INSERT INTO " + Tabla(38) + " (ANO, SER, FAC, COD, PRO, TOT, IMPPEN, REC) VALUES (?, 'C', 1, 1, 8, 50, 50, '*')",
                        {ano});
            c->Confirmar();
        } catch (const db::ErrorBD& e) {
            fallo = e.Mensaje().toStdString();
        }
    };
    ui::EstablecerServicioAvisos(&av);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << av.mensajes.join("\n").toStdString();
    ASSERT_TRUE(fallo.empty()) << fallo;
    // In number order, the first row is the other workstation's invoice, with supplier 8 and total
    // 50 unchanged, and the second is the form's, moved from 1 to 2.
    const auto cab = Filas("SELECT COD, PRO, TOT FROM " + Tabla(35) + " ORDER BY COD");
    ASSERT_EQ(cab.size(), 2u);
    EXPECT_EQ(cab[0][1].toInt(), 8);
    EXPECT_DOUBLE_EQ(cab[0][2].toDouble(), 50);
    EXPECT_EQ(cab[1][0].toInt(), 2);
    EXPECT_EQ(cab[1][1].toInt(), 7);
    EXPECT_EQ(Contar(44, "FAC = 1"), 1);
    EXPECT_EQ(Contar(44, "FAC = 2 AND PRO = 7"), 2);
    EXPECT_EQ(Contar(38, "FAC = 1 AND PRO = 8"), 1);
    EXPECT_EQ(Contar(38, "FAC = 2 AND PRO = 7"), 2);
    EXPECT_EQ(Contar(36, "COD = 2"), 1);
    // The notes have to point to the number finally stored. A link written with the number first
    // shown, 1, would tie them to the other supplier's invoice.
    EXPECT_EQ(Contar(25, QString("CODFAC = 2 AND ANOFAC = %1").arg(ano)), 2);
    // The clash of numbers is solved by the form, so no key violation text from the engine may
    // reach the user.
    for (const QString& m : av.mensajes) EXPECT_FALSE(m.contains("violation", Qt::CaseInsensitive)) << m.toStdString();
}

TEST_P(FacturaCompra, ProveedorConConceptoYRetencionSinTipo) {
    Insertar("UPDATE " + Tabla(11) + " SET CONGAS = '600' WHERE COD = 7", {});
    Abrir();
    TF54& f = *forma;
    // The base is typed before the supplier, so when the supplier brings its expense concept there
    // is already an amount to assign.
    f.Base[0]->SetValor(80.0);
    f.Calculos(1);
    f.Proveedor->SetValor(7);
    f.ProveedorSalidaconCambio();
    // One expense line of the supplier's concept, carrying the whole base,
    // and the supplier's payment method.
    db::TTablaMemoria* gastos = f.Barra1->FicheroDetalle[1].get();
    ASSERT_EQ(gastos->RecordCount(), 1);
    gastos->First();
    EXPECT_EQ(gastos->Valor("CON").toInt(), 600);
    EXPECT_EQ(f.FormaPago->Valor().toInt(), 1);
    f.Base[0]->SetValor(90.0);
    f.Calculos(1);
    // The single expense line follows the base from 80 to 90 without being touched. The table is
    // placed on its first row again before reading, because recalculating may have moved it.
    gastos->First();
    EXPECT_DOUBLE_EQ(gastos->Valor("IMP").toDouble(), 90);
    // A withholding typed without its type is refused and cleared.
    f.BaseRetencion->SetValor(90.0);
    f.PorcentajeRetencion->SetValor(15.0);
    f.SalidaRetencion();
    EXPECT_TRUE(avisos.Mensajes.join("\n").contains(QString::fromUtf8("Debe indicar el tipo de retención")));
    EXPECT_DOUBLE_EQ(f.CuotaRetencion->Valor().toDouble(), 0);
    EXPECT_DOUBLE_EQ(f.TotalFactura->Valor().toDouble(), 90);
    f.TipoRetencion->SetValor(1);
    // Base and rate are typed again because the refusal cleared them. With a type given, 90 * 15 %
    // = 13.50 is withheld and the total drops to 76.50.
    f.BaseRetencion->SetValor(90.0);
    f.PorcentajeRetencion->SetValor(15.0);
    f.SalidaRetencion();
    EXPECT_DOUBLE_EQ(f.CuotaRetencion->Valor().toDouble(), 13.50);
    EXPECT_DOUBLE_EQ(f.TotalFactura->Valor().toDouble(), 90 - 13.50);
}

TEST_P(FacturaCompra, ImprimirGuardaYAvisaDeQueNoHayModelo) {
    const QString sinModelo = "El modelo de impreso 12 no imprime facturas de compra";
    const struct {
        const char* nombre;
        int modelo;
        bool mesBloqueado;
        bool guardada, avisa;
    } casos[] = {{"sin el modelo 12 no hace nada", 1, false, false, false},
                 {"guarda y avisa", 12, false, true, true},
                 {"mes bloqueado: avisa sin guardar", 12, true, false, true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one database. Without emptying the invoices, the one saved by the second
        // case would be counted in the third; the next line removes the month lock in the same way
        // and keeps row 1.
        Insertar("DELETE FROM " + Tabla(35), {});
        Insertar("DELETE FROM " + Tabla(16) + " WHERE COD <> 1", {});
        // The purchase invoices of March locked for the year (document kind 3).
        if (c.mesBloqueado) Fila(16, {{"COD", ano}, {"DIR", "--*"}});
        ParametrosActual().ModeloImpreso = c.modelo;
        forma.reset();
        Abrir();
        Teclear();
        avisos.Mensajes.clear();
        // Function 5 prints, and printing saves the invoice first. Teclear dates it 10 March,
        // inside the month that the third case locks.
        forma->Barra1Funcion(5);
        EXPECT_EQ(Contar(35), c.guardada ? 1 : 0);
        // Counts whole messages, so the notice has to appear exactly once and not be repeated.
        EXPECT_EQ(int(avisos.Mensajes.count(sinModelo + " / ")), c.avisa ? 1 : 0) << avisos.Mensajes.join("\n").toStdString();
    }
}

TEST_P(FacturaCompra, UnFalloAlGrabarDejaAlbaranesYPagosComoEstaban) {
    Abrir();
    Teclear();
    ASSERT_TRUE(forma->Barra1->Grabacion());
    // The engine refuses every new payment from now on: the save fails after
    // the notes were unlinked and the old payments removed.
    if (GetParam() == test::MotorPrueba::Escritorio) {
        Insertar("CREATE TRIGGER SIN_PAGOS BEFORE INSERT ON " + Tabla(38) + " BEGIN SELECT RAISE(ABORT, 'sin pagos'); END", {});
    } else {
        Insertar("CREATE EXCEPTION SIN_PAGOS 'sin pagos'", {});
        Insertar("CREATE TRIGGER SIN_PAGOS FOR " + Tabla(38) + " BEFORE INSERT AS BEGIN EXCEPTION SIN_PAGOS; END", {});
    }
    Leer(1);
    // A changed base makes a half-done save visible: had the header been kept, its total would no
    // longer be 121. It also differs from the notes' 100, so the form asks, and Yes lets the save
    // go on to the failing insert.
    forma->Base[0]->SetValor(300.0);
    forma->Calculos(1);
    avisos.Respuesta = true;
    EXPECT_FALSE(forma->Barra1->Grabacion());
    // The whole save is one unit: when the payments fail, the links, the old payments of 60.5 and
    // the header all return to their earlier state.
    EXPECT_EQ(Enlazados(), 2);
    const auto p = Pagos();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_DOUBLE_EQ(p[0][1].toDouble(), 60.5);
    EXPECT_DOUBLE_EQ(Filas("SELECT TOT FROM " + Tabla(35) + " WHERE COD = 1")[0][0].toDouble(), 121);
    EXPECT_FALSE(avisos.Mensajes.isEmpty());
}

TEST_P(FacturaCompra, ReglasDeLaCabecera) {
    // Series X exists but has type 1, while the invoice series C has type 2. The rejection is
    // therefore about the type and not about an unknown series.
    Fila(15, {{"COD", "X"}, {"TIP", 1}, {"NOM", "Albaranes"}});
    Fila(35, {{"ANO", ano}, {"SER", "C"}, {"COD", 3}, {"PRO", 7}, {"SFAC", "F-9"}, {"FEC", Hoy()}, {"FECEXP", Hoy()}});
    Abrir();
    TF54& f = *forma;
    // Each case has an action, a fragment of the expected message and a check of the state left
    // behind. A null message means that no notice at all may appear. The cases run in order on the
    // same form and keep what earlier ones changed, such as the cleared date and series.
    const struct {
        const char* nombre;
        std::function<void()> hacer;
        const char* mensaje;
        std::function<bool()> despues;
    } casos[] = {
        {"fecha de otro año",
         [&] {
             f.Fecha->SetValor((ano - 1) * 10000 + 1215);
             f.FechaSalidaconCambio();
         },
         "La fecha no se encuentra dentro del año indicado", [&] { return f.Fecha->Valor().toInt() == 0; }},
        {"serie que no es de facturas, No",
         [&] {
             f.Serie->SetValor("X");
             f.SerieSalidaconCambio();
         },
         "La Serie Indicada no es Tipo Facturas", [&] { return f.Serie->Text().trimmed().isEmpty(); }},
        {"su número de factura ya está, también en la misma factura",
         [&] {
             f.Proveedor->SetValor(7);
             f.SuFactura->SetValor("F-9");
             f.SuFacturaSalidaconCambio();
         },
         "Ya existe el nº factura F-9", [] { return true; }},
        {"otro proveedor con ese número no cuenta",
         [&] {
             f.Proveedor->SetValor(8);
             f.SuFactura->SetValor("F-9");
             f.SuFacturaSalidaconCambio();
         },
         nullptr, [] { return true; }},
    };
    // The form is answered No, which is why the series of the wrong type is cleared.
    avisos.Respuesta = false;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.Mensajes.clear();
        c.hacer();
        const QString todo = avisos.Mensajes.join("\n");
        if (c.mensaje) EXPECT_TRUE(todo.contains(QString::fromUtf8(c.mensaje))) << todo.toStdString();
        else EXPECT_TRUE(todo.isEmpty()) << todo.toStdString();
        EXPECT_TRUE(c.despues());
    }
    // A new invoice of another year starts without an operation date.
    f.Ano->SetValor(ano - 1);
    // The series is typed again because the second case left it blank.
    f.Serie->SetValor("C");
    f.Barra1->SalidaCampoClave(2, f.Serie);
    // Today does not belong to the previous year, so the form leaves the date at 0 and does not
    // propose one that its own check would reject.
    EXPECT_EQ(f.Fecha->Valor().toInt(), 0);
}

TEST_P(FacturaCompra, AyudaDeAlbaranesDelProveedorSinFacturar) {
    // With these rows, supplier 7 has four notes. Note 9 is of the previous year and note 2 is
    // already invoiced, so the help may offer only 1 and 4; note 3 belongs to supplier 8.
    Fila(25, {{"ANO", ano}, {"SER", "BC"}, {"COD", 4}, {"PRO", 7}, {"FEC", ano * 10000 + 305}, {"TOT", 20}});
    Fila(25, {{"ANO", ano - 1}, {"SER", "AC"}, {"COD", 9}, {"PRO", 7}, {"FEC", (ano - 1) * 10000 + 305}, {"TOT", 20}});
    Insertar("UPDATE " + Tabla(25) + " SET ANOFAC = ?, SERFAC = 'C', CODFAC = 9 WHERE COD = 2", {ano});
    Abrir();
    TF54& f = *forma;
    f.Proveedor->SetValor(7);
    f.ProveedorSalidaconCambio();
    f.AnoAlbaran->SetValor(ano);
    const struct {
        const char* serie;
        // The expected notes in list order, since comparing vectors checks the order as well. An
        // empty series does not filter.
        std::vector<int> notas;
    } casos[] = {{"", {1, 4}}, {"AC", {1}}, {"BC", {4}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.serie);
        f.SerieAlbaran->SetValor(c.serie);
        f.CargarAyudaAlbaranes();
        std::vector<int> notas;
        for (f.FicAyudaAlb->First(); !f.FicAyudaAlb->Eof(); f.FicAyudaAlb->Next())
            notas.push_back(f.FicAyudaAlb->Valor("COD").toInt());
        EXPECT_EQ(notas, c.notas);
    }
    // The list shows the note's total; the line takes its net amount.
    f.SerieAlbaran->SetValor("");
    f.CargarAyudaAlbaranes();
    f.FicAyudaAlb->First();
    EXPECT_DOUBLE_EQ(f.FicAyudaAlb->Valor("TOT").toDouble(), 60.5);
    f.AyudaAlbaranes->SetValor(1);
    f.AyudaAlbaranesSalidaconCambio();
    EXPECT_EQ(f.CodAlbaran->Valor().toInt(), 1);
    // The line takes the net 50, although the list shows 60.5 for the same note.
    EXPECT_DOUBLE_EQ(f.TotalAlbaran->Valor().toDouble(), 50);
    // F12 offers the list itself: the note chosen there goes to the line.
    f.CodAlbaran->SetValor(0);
    f.SerieAlbaran->SetValor("");
    // The window hook is static and shared by all query fields, so the previous one is kept and
    // put back right after the call.
    const auto anterior = TEntradaConsulta::VentanaConsulta;
    // Stands in for the user's choice in the window. The value is the position in the list, not
    // the note's number: row 2 is note 4 of series BC, as the checks below confirm.
    TEntradaConsulta::VentanaConsulta = [](TEntradaConsulta&, DatosVentanaConsulta& d) { d.CodigoLeido = 2; };
    f.Barra1Funcion(12);
    TEntradaConsulta::VentanaConsulta = anterior;
    EXPECT_EQ(f.CodAlbaran->Valor().toInt(), 4);
    EXPECT_EQ(f.SerieAlbaran->Text().trimmed(), "BC");
}

TEST_P(FacturaCompra, AnaliticaDeLaFacturaConLaContabilidad) {
    // The accounting company with its analytic groups, subgroups and
    // distribution tables.
    auto contabilidad = empresa.CrearOtraAplicacion(8, "CON");
    using db::TipoDato;
    empresa.CrearTablaOtra(8, 443, {db::Columna("COD", TipoDato::Texto, 3, 1), db::Columna("NOM", TipoDato::Texto, 40)});
    empresa.CrearTablaOtra(8, 447, {db::Columna("GRU", TipoDato::Texto, 3, 1), db::Columna("SUB", TipoDato::Entero, 0, 2),
                                    db::Columna("NOM", TipoDato::Texto, 40)});
    empresa.CrearTablaOtra(8, 26, {db::Columna("COD", TipoDato::Texto, 5, 1), db::Columna("NOM", TipoDato::Texto, 40)});
    // Tables of the other application are named with its prefix and a number of three digits, so
    // table 26 is CON026.
    for (const auto& [tabla, cod] : std::vector<std::pair<const char*, const char*>>{{"CON443", "G1"}, {"CON026", "T1"}})
        contabilidad->Ejecutar(QStringLiteral("INSERT INTO %1 (COD, NOM) VALUES (?, ?)").arg(tabla), {cod, cod});
    contabilidad->Ejecutar("INSERT INTO CON447 (GRU, SUB, NOM) VALUES ('G1', 7, 'Siete')");
    // Both flags are needed before the form opens, because the analytic page is shown only with
    // the two of them.
    empresa.App->ExisteAplicacion[8] = true;
    ParametrosActual().SiAnalitica = true;
    Abrir();
    Teclear();
    TF54& f = *forma;
    f.Barra1Cuaderno(2);
    ASSERT_EQ(f.Cuaderno->currentIndex(), 2);
    // The group proposes what the single expense line still leaves.
    f.Grupo->SetValor(QString("G1"));
    f.GrupoSalidaconCambio();
    EXPECT_EQ(f.ConceptoExplotacion->Valor().toInt(), 600);
    EXPECT_DOUBLE_EQ(f.ImporteAnalitica->Valor().toDouble(), 100);
    f.Subgrupo->SetValor(7);
    // Only 60 of the proposed 100 is assigned, which leaves room for a second line.
    f.ImporteAnalitica->SetValor(60.0);
    f.Barra5->SalidaCampoDetalle(f.ImporteAnalitica, true);
    EXPECT_DOUBLE_EQ(f.TotalAnalitica->Valor().toDouble(), 60);
    // A distribution table goes only without group and subgroup.
    f.Grupo->SetValor(QString("G1"));
    f.TablaReparto->SetValor(QString("T1"));
    avisos.Mensajes.clear();
    f.TablaRepartoSalidaconCambio();
    // value(0) gives an empty text if there was no message, so the check fails cleanly where an
    // index would stop the program.
    EXPECT_EQ(avisos.Mensajes.value(0), "No se puede indicar una tabla de reparto / ");
    EXPECT_TRUE(f.TablaReparto->Text().isEmpty());
    f.Grupo->SetValor(QString());
    f.TablaReparto->SetValor(QString("T1"));
    f.ConceptoExplotacion->SetValor(600);
    f.ConceptoExplotacionSalidaconCambio();
    EXPECT_DOUBLE_EQ(f.ImporteAnalitica->Valor().toDouble(), 100);
    // The proposal with a distribution table is 100, so 40 is typed over it to complete the split:
    // 60 + 40 = 100, the invoice base.
    f.ImporteAnalitica->SetValor(40.0);
    f.Barra5->SalidaCampoDetalle(f.ImporteAnalitica, true);
    EXPECT_DOUBLE_EQ(f.TotalAnalitica->Valor().toDouble(), 100);
    ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(Contar(109, "COD = 1"), 2);
    EXPECT_DOUBLE_EQ(Filas("SELECT TOTEXP FROM " + Tabla(35) + " WHERE COD = 1")[0][0].toDouble(), 100);
    // An analytic split that no longer matches the bases asks before saving
    // (after the notes, which no longer match either).
    Leer(1);
    // The new base of 150 matches neither the notes nor the analytic split, both still at 100. The
    // form asks about each, and the fixed Yes lets the save finish.
    f.Base[0]->SetValor(150.0);
    f.Calculos(1);
    avisos.Mensajes.clear();
    avisos.Respuesta = true;
    EXPECT_TRUE(f.Barra1->Grabacion());
    EXPECT_TRUE(avisos.Mensajes.join("\n").contains("La suma de Total de Analitica no coincide con la base de la factura"))
        << avisos.Mensajes.join("\n").toStdString();
}

TEST_P(FacturaCompra, CuentaDeRetencionPropiaConLaContabilidad) {
    empresa.App->ExisteAplicacion[8] = true;
    // The accounting services are global functions. They are copied here and restored at the end,
    // so the replacements below do not reach other tests.
    const ServiciosReglasDef antes = ServiciosReglas();
    ServiciosReglas().DigitosContables = [] { return 9; };
    ServiciosReglas().CompletarCuenta = [](const QString& c) {
        if (!c.contains('.')) throw db::ErrorBD("sin punto");
        // Fills the number with zeros up to nine digits. For "4751.7" the point is at position 4,
        // so "7" is widened to 9 - 4 = 5 digits, "00007", giving "475100007".
        return c.section('.', 0, 0) + c.section('.', 1).rightJustified(9 - c.indexOf('.'), '0');
    };
    Abrir();
    TF54& f = *forma;
    for (const auto& [tipo, visible] : {std::pair{3, true}, std::pair{1, false}}) {
        f.TipoRetencion->SetValor(tipo);
        f.TipoRetencionSalidaconCambio();
        // isHidden reads the field's own state. isVisible would also depend on whether the page
        // that contains it is the one being shown.
        EXPECT_EQ(!f.CuentaRetencion->isHidden(), visible) << tipo;
    }
    f.TipoRetencion->SetValor(3);
    f.TipoRetencionSalidaconCambio();
    // "prefix.number" is expanded; a text the expansion refuses stays.
    for (const auto& [tecleado, queda] : {std::pair{"4751.7", "475100007"}, std::pair{"4751", "4751"}}) {
        f.CuentaRetencion->SetValor(QString(tecleado));
        f.CuentaRetencionSalidaconCambio();
        EXPECT_EQ(f.CuentaRetencion->Text().trimmed(), queda);
    }
    ServiciosReglas() = antes;
}

// Runs every test above once for each database engine. Without it the TEST_P cases would have no
// parameter and would not run.
VKT_MOTORES(FacturaCompra);

}  // namespace
}  // namespace vkt
