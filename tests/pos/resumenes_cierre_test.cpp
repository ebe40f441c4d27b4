// The closing summaries window TF110 on desktop tables and Firebird: a
// summary marked deleted is never shown nor found, the steps across dates,
// the search of one date, and the marks a change of its lines leaves for the
// accounting link.
#include <gtest/gtest.h>

#include <QTest>

#include "controls/Entrada.h"
#include "platform/db/TablaMemoria.h"
#include "pos/CierrePrueba.h"
#include "pos/TF110.h"
#include "recordbar/Barra.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Dates are stored as yyyymmdd integers. The two lie a day apart from being consecutive, so a step
// from the last summary of 20260105 has to pass over a day with no summaries to reach 20260107.
constexpr int kD1 = 20260105, kD2 = 20260107;

// SetUp stores the summaries and opens the window on them. A test then puts one on screen with
// Leer, acts on the window or its bars, and compares EnPantalla with what is shown or Marcas with
// what is stored.
class ResumenesCierre : public EmpresaCierre {
protected:
    void SetUp() override {
        if (!PrepararCierre()) GTEST_SKIP() << motivo_;
        // Shop 1 has summaries 1 and 2 on both dates, the second of kD2 being the deleted one.
        // Shop 2 repeats the key date and number of shop 1's first, so a lookup that ignored the
        // shop would find too many. Only the first element spells out std::tuple; the bare braces
        // take their type from it.
        for (auto [tie, fec, cod, bor] : {std::tuple{1, kD1, 1, ""}, {1, kD1, 2, ""}, {1, kD2, 1, ""}, {1, kD2, 2, "*"},
                                          {2, kD1, 1, ""}})
            Fila(415, {{"TIE", tie}, {"FEC", fec}, {"COD", cod}, {"DES", QString("Venta Tiques %1").arg(cod)},
                       {"TOT", 10 * cod}, {"FIS", "Fiscal"}, {"BOR", bor}});
        // Lines of 6 and 4 add up to the 10 of summary 1, as does the single income line in 417.
        Fila(416, {{"TIE", 1}, {"FEC", kD1}, {"COD", 1}, {"LIN", 1}, {"TOT", 6}, {"PAG", 1}});
        Fila(416, {{"TIE", 1}, {"FEC", kD1}, {"COD", 1}, {"LIN", 2}, {"TOT", 4}, {"PAG", 2}});
        Fila(417, {{"TIE", 1}, {"FEC", kD1}, {"COD", 1}, {"LIN", 1}, {"CTAING", "7000000001"}, {"IMP", 10}});
        f = std::make_unique<TF110>();
        f->show();
        // The visibility checks need a window really on screen; a failure here keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
    }
    void TearDown() override {
        // The window goes before the base class takes down the company it works on. After a
        // skipped SetUp the pointer is still null and reset does nothing.
        f.reset();
        EmpresaCierre::TearDown();
    }
    // Fills the three key fields in order and then leaves the last one, which is what reads the
    // summary.
    void Leer(int Tie, int Fec, int Cod) {
        f->Controles["Tienda"]->SetValor(Tie);
        f->Controles["Fecha"]->SetValor(Fec);
        f->Controles["Agrupacion"]->SetValor(Cod);
        f->Barra1->SalidaCampoClave(3, f->Controles["Agrupacion"]);
    }
    QString EnPantalla() {
        return QString::number(f->Controles["Fecha"]->Valor().toInt()) + "/" +
               QString::number(f->Controles["Agrupacion"]->Valor().toInt()) + ":" +
               f->Controles["Descripcion"]->Text().trimmed();
    }
    QStringList Marcas(int Fichero) {
        QStringList r;
        for (const auto& x : Filas("SELECT MOD FROM " + Tabla(Fichero) + " WHERE TIE = 1 AND FEC = ? AND COD = 1 ORDER BY " +
                                       (Fichero == 415 ? QString("COD") : QString("LIN")),
                                   {kD1}))
            r << x[0].toString().trimmed();
        return r;
    }
    std::unique_ptr<TF110> f;
};

TEST_P(ResumenesCierre, TituloDatosDeFacturaYUnResumenBorradoNoSeMuestra) {
    EXPECT_EQ(f->windowTitle(), "Resumenes de Cierre");
    Leer(1, kD1, 2);
    EXPECT_EQ(EnPantalla(), "20260105/2:Venta Tiques 2");
    EXPECT_FALSE(f->Controles["NombreFiscal"]->isVisible());
    // Every row already has a FIS name, so it is NFAC that makes the box appear. The update must
    // precede Leer, which brings the row to the window.
    Insertar("UPDATE " + Tabla(415) + " SET NFAC = 'F-7' WHERE COD = 1", {});
    Leer(1, kD1, 1);
    EXPECT_TRUE(f->Controles["NombreFiscal"]->isVisible());
    EXPECT_EQ(f->Controles["NombreFiscal"]->Text().trimmed(), "Fiscal");
    Leer(1, kD2, 2);
    EXPECT_EQ(f->Controles["Descripcion"]->Text().trimmed(), "");
}

TEST_P(ResumenesCierre, AnteriorYSiguienteEntreFechas) {
    struct Caso {
        const char* nombre;
        int fec, cod;  // on screen before the step (0 0: empty)
        bool siguiente;
        QString esperado;
    };
    const std::vector<Caso> casos = {
        {"siguiente en blanco: el primero de la primera fecha", 0, 0, true, "20260105/1:Venta Tiques 1"},
        {"siguiente dentro de la fecha", kD1, 1, true, "20260105/2:Venta Tiques 2"},
        {"siguiente salta a la fecha siguiente", kD1, 2, true, "20260107/1:Venta Tiques 1"},
        {"anterior salta al último de la fecha anterior", kD2, 1, false, "20260105/2:Venta Tiques 2"},
        {"anterior en el primero no cambia nada", kD1, 1, false, "20260105/1:Venta Tiques 1"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case starts from an empty window, and the shop is set apart because the blank case
        // never calls Leer.
        f->Barra1->NuevoMaestro(true);
        f->Controles["Tienda"]->SetValor(1);
        if (c.fec != 0) Leer(1, c.fec, c.cod);
        f->Barra1Funcion(c.siguiente ? 11 : 9);
        EXPECT_EQ(EnPantalla(), c.esperado);
    }
    // The last one of the last date is the deleted summary: it is refused.
    Leer(1, kD2, 1);
    f->Barra1Funcion(11);
    EXPECT_EQ(f->Controles["Descripcion"]->Text().trimmed(), "");
}

TEST_P(ResumenesCierre, BusquedaDeUnaFecha) {
    f->Controles["Tienda"]->SetValor(1);
    f->Controles["Fecha"]->SetValor(kD2);
    f->BusquedaPulsaBoton();
    ASSERT_TRUE(f->SiBusqueda);
    QStringList filas;
    for (f->FicBusqueda->First(); !f->FicBusqueda->Eof(); f->FicBusqueda->Next())
        filas << f->FicBusqueda->Valor("LIN").toString() + ":" + f->FicBusqueda->Valor("FEC").toString() + "/" +
                     f->FicBusqueda->Valor("COD").toString() + " " + f->FicBusqueda->Valor("CLI").toString();
    EXPECT_EQ(filas, QStringList{"1:20260107/1 Fiscal"});  // the deleted one is not found

    f->Controles["Fecha"]->SetValor(kD1);
    f->BusquedaPulsaBoton();
    // Two, not three: shop 2's summary of the same date stays out.
    EXPECT_EQ(f->FicBusqueda->RecordCount(), 2);
    f->Controles["Busqueda"]->SetValor(2);
    f->BusquedaExit();
    EXPECT_FALSE(f->SiBusqueda);
    EXPECT_EQ(EnPantalla(), "20260105/2:Venta Tiques 2");
}

// A changed collection line is marked with its summary; a deleted one
// marks the summary; a changed income line marks the summary only.
TEST_P(ResumenesCierre, CambiosDeLineasMarcanParaContabilizar) {
    struct Caso {
        const char* nombre;
        std::function<void()> cambio;
        QStringList resumen, cobros;
    };
    const std::vector<Caso> casos = {
        {"cobro cambiado",
         [this] {
             f->Controles["Apunte"]->SetValor(2);
             f->Barra2->LecturaDetalle();
             f->Controles["TotalDetalle"]->SetValor(5);
             f->Barra2->SalidaCampoDetalle(f->Controles["TotalDetalle"], false);
         },
         {"*"}, {"", "*"}},
        {"cobro borrado",
         [this] {
             f->Controles["Apunte"]->SetValor(2);
             f->Barra2->LecturaDetalle();
             f->Barra2->BorradoDetalle();
         },
         {"*"}, {""}},
        {"ingreso cambiado",
         [this] {
             f->Controles["LineaDetIngresos"]->SetValor(1);
             f->Barra3->LecturaDetalle();
             f->Controles["Entrada8"]->SetValor(11);
             f->Barra3->SalidaCampoDetalle(f->Controles["Entrada8"], false);
         },
         {"*"}, {"", ""}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The earlier cases change or delete these lines, so they are stored afresh. The income
        // line is not, since only the last case changes it.
        Insertar("DELETE FROM " + Tabla(416), {});
        Fila(416, {{"TIE", 1}, {"FEC", kD1}, {"COD", 1}, {"LIN", 1}, {"TOT", 6}, {"PAG", 1}});
        Fila(416, {{"TIE", 1}, {"FEC", kD1}, {"COD", 1}, {"LIN", 2}, {"TOT", 4}, {"PAG", 2}});
        Insertar("UPDATE " + Tabla(415) + " SET MOD = ''", {});
        // Drops what the previous case left on screen before reading the rows just rewritten.
        f->Barra1->NuevoMaestro(true);
        Leer(1, kD1, 1);
        // Confirms that the stored summary was found, so the save below updates it instead of
        // adding one.
        ASSERT_FALSE(f->Barra1->Insertar);
        c.cambio();
        ASSERT_TRUE(f->Barra1->Grabacion()) << Mensajes().toStdString();
        EXPECT_EQ(Marcas(415), c.resumen);
        EXPECT_EQ(Marcas(416), c.cobros);
        // Another summary is left alone.
        EXPECT_EQ(Contar(415, "MOD = '*'"), 1);
    }
}

VKT_MOTORES(ResumenesCierre);

}  // namespace
