// Sales by customer and work (TF24) and purchases by supplier (TF21) on
// desktop tables and Firebird: the totals of a customer's works, delivery
// notes without an invoice whatever the stored empty value, the check of a
// work against the customer, and a cancelled computation listing nothing.
#include <gtest/gtest.h>

#include <QTimer>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "listings/Listados.h"
#include "listings/TF21.h"
#include "listings/TF24.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Runs TF24 and TF21 over a small fixed set of customers, works, suppliers and delivery notes, and
// compares what they list with results worked out by hand. SetUp skips the test when the tables
// cannot be prepared, then registers the forms and stores the rows. A test opens its form through
// Abrir, sets the fields, calls the change handlers itself and usually starts the listing with
// Barra1Funcion(1). The outcome is read from the fixture: runs holds the listings produced and
// avisos the messages shown, so a test with several listings clears runs before the next one.
class PorClienteProveedor : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 10, 11, 15, 17, 19, 21, 23, 25, 35, 40, 42, 64})) GTEST_SKIP() << motivo_;
        RegistrarListados();
        Fila(10, {{"COD", 7}, {"NOM", "Ferretería Sol"}});
        Fila(10, {{"COD", 8}, {"NOM", "Bazar Luna"}});
        Fila(64, {{"COD", 2}, {"NOM", "Nave dos"}, {"CLI", 7}});
        Fila(64, {{"COD", 5}, {"NOM", "Local cinco"}, {"CLI", 7}});
        Fila(64, {{"COD", 9}, {"NOM", "Obra de Luna"}, {"CLI", 8}});
        // Delivery notes of customer 7 for works 2, 5 and 2 again, in document order.
        int cod = 0;
        // The braced list is evaluated left to right, so ++cod takes effect before the date is
        // built: note 1 is dated 20150111 and note 4 20150114. TOTBAS is half of TOT, so the two
        // notes of work 2 give 5.25 + 2.125 = 7.375, which the totals test expects as 7.38.
        for (auto [cli, obr, tot] : {std::tuple{7, 2, 10.5}, {7, 5, 20.0}, {7, 2, 4.25}, {8, 9, 1.0}})
            Fila(17, {{"ANO", 2015}, {"SER", "AL"}, {"COD", ++cod}, {"FEC", 20150110 + cod}, {"CLI", cli},
                      {"NOM", cli == 7 ? "Ferretería Sol" : "Bazar Luna"}, {"OBR", obr}, {"TOT", tot},
                      {"TOTBAS", tot / 2}});
        Fila(11, {{"COD", 3}, {"NOM", "Maderas Norte"}});
        Fila(11, {{"COD", 4}, {"NOM", "Hierros Sur"}});
        // Purchase delivery notes: invoiced, invoice 0, and invoice never written.
        Fila(25, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 1}, {"FEC", 20150110}, {"PRO", 3}, {"IMPNET", 10.0},
                  {"TOT", 12.1}, {"ANOFAC", 2015}, {"SERFAC", "C"}, {"CODFAC", 4}});
        Fila(25, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 2}, {"FEC", 20150111}, {"PRO", 3}, {"IMPNET", 20.0},
                  {"TOT", 24.2}, {"CODFAC", 0}});
        Fila(25, {{"ANO", 2015}, {"SER", "AL"}, {"COD", 3}, {"FEC", 20150112}, {"PRO", 4}, {"IMPNET", 30.0},
                  {"TOT", 36.3}});
    }
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        // A form that is not a T gives a null pointer, and the ASSERT_TRUE(f) in the tests stops
        // there before a field is touched.
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
};

TEST_P(PorClienteProveedor, TotalesPorClienteYObra) {
    auto f = Abrir<TF24>(24);
    ASSERT_TRUE(f);
    f->Tipo->SetVe(3);
    f->TipoSalidaconCambio();
    f->TipoListado->SetVe(2);
    f->TipoListadoSalidaconCambio();
    f->Cliente->SetValor(7);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // COD, OBR, NOM, TOTBAS, TOT, NOMOBR: work 2 once with both notes added.
    EXPECT_EQ(runs[0].Tabla, (QStringList{"7|2|Ferretería Sol|7.38|14.75|Nave dos", "7|5|Ferretería Sol|10|20|Local cinco"}));
    // The parts are separated by bars: no date range, the state, the customer and no work, so the
    // empty parts still keep their place.
    EXPECT_EQ(runs[0].Lineas.toStdString(), "|Todos|Cliente: 7 Ferretería Sol|");
    EXPECT_TRUE(runs[0].Filtrado.isEmpty());
    // By amount the rows come by total first.
    f->Ordenado->SetVe(2);
    // With no customer set, the four notes fall into three rows: works 2 and 5 of customer 7, and
    // work 9 of customer 8. The check is on the number of rows, not on their order.
    f->Cliente->SetValor(QVariant());
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Tabla.size(), 3);
    // A range with no documents lists an empty table.
    f->FechaInicial->SetValor(20160101);
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_TRUE(runs[0].Tabla.isEmpty());
}

TEST_P(PorClienteProveedor, DetalladoAgrupaPorClienteYObra) {
    auto f = Abrir<TF24>(24);
    ASSERT_TRUE(f);
    f->Tipo->SetVe(3);
    f->TipoSalidaconCambio();
    f->Obra->SetValor(2);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Filtrado, QStringList{"OBR=2"});
    // The work was set without calling its change handler, so the customer part stays empty here.
    EXPECT_EQ(runs[0].Lineas.toStdString(), "|Todos||Obra: 2 Nave dos");
    QStringList documentos;
    // The printed lines also hold headings and totals. Those that start with the year and series
    // are the documents, and the first column is their number.
    for (const QString& l : runs[0].Filas)
        if (l.startsWith("2015/AL/")) documentos << l.section(" | ", 0, 0);
    EXPECT_EQ(documentos, (QStringList{"2015/AL/1", "2015/AL/3"}));
}

TEST_P(PorClienteProveedor, ObraDeOtroClienteSeRechaza) {
    auto f = Abrir<TF24>(24);
    ASSERT_TRUE(f);
    f->Cliente->SetValor(7);
    f->ObraPulsaBoton();
    // The work's search grid is limited to the customer entered, so work 9, which belongs to
    // customer 8, is not offered for customer 7. Setting it directly imitates typing the code,
    // which the change handler must reject by resetting the field to 0.
    EXPECT_EQ(f->Obra->SQLGrid, "CLI=7");
    f->Obra->SetValor(9);
    f->ObraSalidaconCambio();
    EXPECT_EQ(avisos.Mensajes, QStringList{"La obra indicada no pertenece al cliente / "});
    EXPECT_EQ(f->Obra->Valor().toInt(), 0);
    avisos.Mensajes.clear();
    // Without a customer the work brings its own.
    f->Cliente->SetValor(QVariant());
    f->ObraPulsaBoton();
    EXPECT_EQ(f->Obra->SQLGrid, "");
    f->Obra->SetValor(9);
    f->ObraSalidaconCambio();
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
    EXPECT_EQ(f->Cliente->Valor().toInt(), 8);
}

TEST_P(PorClienteProveedor, NoFacturadosConCeroOSinFactura) {
    auto f = Abrir<TF21>(21);
    ASSERT_TRUE(f);
    f->Tipo->SetVe(2);
    f->TipoSalidaconCambio();
    // State 2 is invoiced and 3 not invoiced; listing 1 is detailed and 2 totalized. Only note 1
    // has an invoice number above 0, so supplier 3 totals 12.1 under state 2 and 24.2 under state
    // 3, where note 2 counts alone.
    struct {
        int listado, estado;
        QStringList tabla;       // totalized rows: COD|NOM|IMPNET|TOTIVA|TOT (TOTIVA unset)
        QStringList documentos;  // detailed rows
    } casos[] = {
        {1, 3, {}, {"2015/AL/2", "2015/AL/3"}},
        {1, 2, {}, {"2015/AL/1"}},
        {2, 3, {"3|Maderas Norte|20|0|24.2", "4|Hierros Sur|30|0|36.3"}, {}},
        {2, 2, {"3|Maderas Norte|10|0|12.1"}, {}},
    };
    for (const auto& c : casos) {
        f->TipoListado->SetVe(c.listado);
        f->Estado->SetVe(c.estado);
        runs.clear();
        f->Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        avisos.Mensajes.clear();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Lineas.section('|', 1, 1), c.estado == 3 ? "No Facturados" : "Facturados");
        if (c.listado == 2) {
            EXPECT_EQ(runs[0].Tabla, c.tabla);
            continue;
        }
        // The filter is compared with the form's own condition, so its wording is not fixed here.
        // The documents checked below show whether that condition picks the right rows.
        EXPECT_EQ(runs[0].Filtrado, QStringList{TF21::CondicionEstado(2, c.estado)});
        QStringList documentos;
        for (const QString& l : runs[0].Filas)
            if (l.startsWith("2015/AL/")) documentos << l.section(" | ", 0, 0);
        EXPECT_EQ(documentos, c.documentos) << c.estado << "\n" << runs[0].Filas.join("\n").toStdString();
    }
}

TEST_P(PorClienteProveedor, CalculoCanceladoNoLista) {
    auto f = Abrir<TF21>(21);
    ASSERT_TRUE(f);
    f->TipoListado->SetVe(2);
    f->Tipo->SetVe(2);
    f->TipoSalidaconCambio();
    // The cancel button, pressed as the first row is shown.
    bool pulsado = false;
    // Barra1Funcion does not return until the computation ends, so the press has to be queued
    // beforehand; it runs when events are processed during the call. If no message window is open
    // at that moment, pulsado stays false and the test fails instead of passing without having
    // cancelled anything.
    QTimer::singleShot(0, [&pulsado] {
        if (TFormularioMensaje* m = MensajeAbierto()) {
            m->CancelacionPulsada();
            pulsado = true;
        }
    });
    f->Barra1Funcion(1);
    EXPECT_TRUE(pulsado);
    EXPECT_TRUE(f->NoSeguir);
    EXPECT_TRUE(runs.empty());
    // A cancelled computation must also close its message window.
    EXPECT_EQ(MensajeAbierto(), nullptr);
}

VKT_MOTORES(PorClienteProveedor);

}  // namespace
