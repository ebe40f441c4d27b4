// The vouchers summary on desktop tables and Firebird: the state each
// voucher has today (a table of vouchers: pending, expired, used, cancelled,
// with no validity), the state filter numbering only the rows listed, the
// designs with and without the validity column, the heading lines, and the
// grouped listing on paper and in a spreadsheet.
#include <gtest/gtest.h>

#include <QDate>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "pos/TF114.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "reporting/MarcoListadoPrueba.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

int Dia(int dias) {
    const QDate d = QDate::currentDate().addDays(dias);
    return d.year() * 10000 + d.month() * 100 + d.day();
}

class ResumenVales : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 15, 16, 101, 406})) GTEST_SKIP() << motivo_;
        Fila(15, {{"COD", "T"}, {"NOM", "Tienda"}});
        Fila(101, {{"COD", 1}, {"DES", "Centro"}});
        Fila(101, {{"COD", 2}, {"DES", "Puerto"}});
        // Shop, number, amount, validity, ticket of use, cancelled.
        vale(1, 1, 10, Dia(0), 0, "");        // valid until today: pending
        vale(1, 2, 20, Dia(-1), 0, "");       // yesterday: expired
        vale(1, 3, 30, 0, 0, "");             // no validity date: pending for ever
        vale(1, 4, 40, Dia(-30), 9, "");      // used after it expired: used
        vale(2, 5, 50, Dia(-30), 8, "*");     // used and cancelled: cancelled
        vale(2, 6, 60, Dia(-2), 0, "");       // expired, in the other shop
    }
    void vale(int tie, int cod, double imp, int fval, int cvuti, const char* anu) {
        Fila(406, {{"TIE", tie}, {"ANO", 2026}, {"SER", "T"}, {"COD", cod}, {"CVEN", 100 + cod}, {"FEC", 20260105},
                   {"HOR", 600 + cod}, {"IMP", imp}, {"FVAL", fval}, {"TVUTI", tie}, {"AVUTI", 2026},
                   {"SVUTI", "T"}, {"CVUTI", cvuti}, {"FVUTI", cvuti ? 20260120 : 0}, {"ANU", anu},
                   {"FANU", *anu ? 20260125 : 0}, {"MOT", *anu ? "Error de caja" : ""}});
    }
    TF114& abrir(bool multitienda, int validez) {
        ParametrosActual().SiMultiTienda = multitienda;
        ParametrosActual().SerieTpv = "T";
        Insertar("DELETE FROM " + Tabla(16), {});
        Fila(16, {{"COD", 1}, {"MVVAL", validez}});
        forma = std::make_unique<TF114>();
        Mostrar(*forma);
        return *forma;
    }
    // The work table of the last run: voucher, state text, FEC2 and TXT of each row.
    QStringList estados() const {
        QStringList r;
        const RunListado& run = runs.back();
        for (int i = 0; i < run.Tabla.size(); ++i)
            r << run.Campo(i, "LIN") + " " + run.Campo(i, "VALE") + " " + run.Campo(i, "ESTTXT") + " " +
                     run.Campo(i, "FEC2") + " " + run.Campo(i, "TXT");
        return r;
    }
    std::unique_ptr<TF114> forma;
};

TEST_P(ResumenVales, VentanaYValoresIniciales) {
    TF114& f = abrir(false, 0);
    EXPECT_EQ(f.windowTitle(), "Resumen de Vales");
    EXPECT_EQ(f.Barra1->Iconos[1]->toolTip(), "Emisión de Extrado por pantalla (F1)");
    EXPECT_EQ(f.Serie->Valor().toString(), "T");
    EXPECT_EQ(f.Agrupacion->Items(), QStringList({"Sin Agrupacion", "Por Estado"}));
    EXPECT_EQ(f.EstadoVale->Items(), QStringList({"Todos", "Pendientes", "Caducados", "Utilizados", "Anulados"}));
    EXPECT_TRUE(f.SinValidez);
    EXPECT_TRUE(f.Tienda->isHidden() || !f.Tienda->isVisibleTo(&f));
    const int alto = f.height();
    ParametrosActual().TiendaDefecto = 2;
    TF114& g = abrir(true, 6);
    EXPECT_FALSE(g.SinValidez);
    EXPECT_TRUE(g.Tienda->isVisibleTo(&g));
    EXPECT_EQ(g.Tienda->Valor().toInt(), 2);
    EXPECT_GT(g.height(), alto);
}

TEST_P(ResumenVales, EstadosDeHoy) {
    struct Caso {
        bool multitienda;
        int estado, tienda;
        QStringList filas;
    } casos[] = {
        {false, 1, 0,
         {"1 2026.T/1 Pendiente 0 ", "2 2026.T/2 Caducado 0 ", "3 2026.T/3 Pendiente 0 ",
          "4 2026.T/4 Utilizado 20260120 2026.T/9", "5 2026.T/5 Anulado 20260125 Error de caja",
          "6 2026.T/6 Caducado 0 "}},
        // Only the expired ones, numbered over the rows listed.
        {false, 3, 0, {"1 2026.T/2 Caducado 0 ", "2 2026.T/6 Caducado 0 "}},
        {false, 2, 0, {"1 2026.T/1 Pendiente 0 ", "2 2026.T/3 Pendiente 0 "}},
        {true, 4, 0, {"1 1/2026.T/4 Utilizado 20260120 1/2026.T/9"}},
        {true, 1, 2, {"1 2/2026.T/5 Anulado 20260125 Error de caja", "2 2/2026.T/6 Caducado 0 "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.estado * 10 + c.tienda);
        TF114& f = abrir(c.multitienda, 0);
        f.EstadoVale->SetVe(c.estado);
        f.Tienda->SetValor(c.tienda);
        runs.clear();
        f.Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        avisos.Mensajes.clear();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(estados(), c.filas);
        EXPECT_EQ(runs[0].Titulo, "Informe Vales Generados");
    }
    // The generating ticket of a voucher: same shop, year and series.
    EXPECT_EQ(runs.back().Campo(0, "VEN"), "2/2026.T/105");
}

TEST_P(ResumenVales, LineasYColumnaDeValidez) {
    struct Caso {
        int validez, desde, hasta;
        const char* serie;
        const char* lineas;
        bool columna;
    } casos[] = {
        {0, 0, 20260131, "T", "Serie: T|Hasta 31/01/2026||", false},
        {6, 20260101, 20260131, "", "|Del 01/01/2026 Al 31/01/2026||", true},
        {6, 20260101, 0, "", "|Del 01/01/2026||", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas);
        TF114& f = abrir(false, c.validez);
        f.FechaInicial->SetValor(c.desde);
        f.FechaFinal->SetValor(c.hasta);
        f.Serie->SetValor(QString(c.serie));
        runs.clear();
        f.Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Lineas.toStdString(), c.lineas);
        EXPECT_EQ(runs[0].Filas.filter("Fec. Validez").size(), c.columna ? 1 : 0) << runs[0].Filas.join("\n").toStdString();
        EXPECT_EQ(runs[0].Tabla.size(), 6);
    }
}

TEST_P(ResumenVales, PorEstadoEnPdfYHoja) {
    TF114& f = abrir(false, 0);
    f.Agrupacion->SetVe(2);
    f.Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    // Subtotals per state (pending 10 + 30, expired 20 + 60) and the total.
    for (const char* t : {"Informe Vales Generados", "Pendiente", "40,00", "Caducado", "80,00", "Utilizado", "Anulado",
                          "210,00", "2026.T/5", "Error de caja"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_LT(texto.indexOf("2026.T/3"), texto.indexOf("2026.T/2"));  // pending before expired

    f.Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = FilasHoja(hoja);
    ASSERT_FALSE(filas.value(0).startsWith("ERROR")) << filas.value(0).toStdString();
    const QStringList vale = filas.filter("2026.T/4 |");
    ASSERT_EQ(vale.size(), 1) << filas.join("\n").toStdString();
    // The voucher and the tickets are texts, not taken for numbers or dates.
    EXPECT_TRUE(vale[0].contains("2026.T/4 | ")) << vale[0].toStdString();
    EXPECT_TRUE(vale[0].contains("2026.T/9")) << vale[0].toStdString();
}

VKT_MOTORES(ResumenVales);

}  // namespace
