// The monthly sales and purchase charts (TF136, TF137) on desktop tables and
// Firebird: one product's March of two years in amounts and units, the
// picture of the chart with its two series, a redraw in another kind that
// reads no document again, a customer's delivery notes and till tickets in
// one figure, one year alone, the totals drawn on opening, the purchase
// twin's supplier invoices, and the chart with its figures on the print model.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QBarSeries>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineSeries>
#include <QTemporaryDir>

#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Importes.h"
#include "platform/report/VentanaVisorPDF.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reporting/VisorPDF.h"
#include "reports/Informes.h"
#include "rules/ServiciosReglas.h"
#include "reports/TF136.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The fixture seeds one product, one customer and one supplier with a few dated documents, opens a
// chart form and reads back its grid, its Datos figures, its chart and its printed PDF. Opening
// the form already calculates once, so tests clear the notices or set the whole selection before
// their own run with Barra1Funcion(1). In the grid and in Datos, rows 1 to 4 are the chosen years,
// columns 1 to 12 the months and column 13 the total. Global services are replaced in SetUp and
// put back in TearDown.
class GraficaMensual : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 9, 10, 11, 12, 17, 18, 19, 20, 25, 26, 35, 407, 408})) GTEST_SKIP() << motivo_;
        empresa.App->Aplicacion = "VKTGES";
        // The last test finds the chart picture of this folder under LOCAL/TEMP in the test
        // company's own directory.
        empresa.App->RutaTemporales = "C:\\LOCAL\\TEMP";
        RegistrarInformesGestion();
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
        // The viewer services are global, so the current ones are kept here for TearDown before
        // the next lines replace them.
        visor_ = ServiciosVisor();
        // No viewer window opens; the hook only notes the file it was given. It captures this
        // fixture, so it must not outlive it.
        ServiciosVisor().Ejecutar = [this](report::TVentanaVisorPDF& v) { visto = v.Fichero(); };
        ServiciosVisor().AbrirExterno = [](const QString&) {};
        Fila(9, {{"COD", 5}, {"NOM", "Taladro"}, {"FAM", 3}});
        Fila(12, {{"COD", 3}, {"NOM", "Herramientas"}});
        Fila(10, {{"COD", 7}, {"NOM", "Bazar Luna"}});
        Fila(11, {{"COD", 4}, {"NOM", "Suministros Sur"}});
        // Delivery note lines, which feed the figures by product. Their amounts differ from the
        // header totals below, so a figure shows which table it came from: March 2015 is 60 by
        // product and 50 by customer.
        auto linea = [this](int ano, int cod, int fec, double can, double tot) {
            Fila(18, {{"ANO", ano}, {"SER", "A"}, {"COD", cod}, {"LIN", 1}, {"ART", 5}, {"FEC", fec}, {"CAN", can},
                      {"TOT", tot}, {"CLI", 7}});
        };
        // Units and amounts differ in each year, 10 and 100 against 5 and 60, so mixing up the
        // fields or the years would show.
        linea(2014, 1, 20140310, 10, 100);
        linea(2015, 1, 20150312, 5, 60);
        // A delivery note and a till ticket of the same month for the customer.
        Fila(17, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"FEC", 20150312}, {"CLI", 7}, {"TOTBAS", 50.0}});
        Fila(407, {{"TIE", 1}, {"ANO", 2015}, {"SER", "T"}, {"COD", 1}, {"FEC", 20150320}, {"CLI", 7}, {"IMPNET", 20.0}});
        Fila(35, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"FEC", 20150605}, {"PRO", 4}, {"BASIVA", 250.0}});
    }
    // Undoes the fixture's own hooks first and leaves the base teardown for last.
    void TearDown() override {
        ServiciosVisor() = visor_;
        EstablecerMotorModelos(nullptr);
        ServiciosReglas() = ServiciosReglasDef{};
        MarcoListadoPrueba::TearDown();
    }
    // For another form both the type and the number must be given, as in Abrir<TF137>(137); if
    // they do not match, the cast gives null.
    template <class T = TF136>
    std::unique_ptr<T> Abrir(int numero = 136) {
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
    // The selection of one product, years 2014 and 2015, on delivery notes.
    static void Producto(TF136& f, int campoDato) {
        f.TipoDatos->SetVe(1);
        f.Producto->SetValor(5);
        f.Calcular->SetVe(1);
        // 1 charts amounts and 2 charts units.
        f.CampoDato->SetVe(campoDato);
        f.Ano[0]->SetValor(2014);
        f.Ano[1]->SetValor(2015);
        // Opening fills in the last four years, so the two unused fields must be emptied or they
        // would add years to the chart.
        f.Ano[2]->SetValor(0);
        f.Ano[3]->SetValor(0);
        f.Barra1Funcion(1);
    }
    // Here ano is the row of a chosen year, from 1, not the calendar year, while the Ano fields
    // count from 0. Month 0 is the cell with the year's label.
    static QString Celda(const TF136& f, int ano, int mes) { return f.Mensual[size_t(ano)][size_t(mes)]->text(); }
    // Looks at every second pixel in both directions for an exact match. That is enough for filled
    // bars, but a line one pixel wide could be missed.
    static bool TieneColor(const QImage& img, const QColor& c) {
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2)
                if (img.pixelColor(x, y).rgb() == c.rgb()) return true;
        return false;
    }
    ServiciosVisorPDF visor_;
    QString visto;
};

TEST_P(GraficaMensual, ProductoEnDosAnosImportesYUnidades) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Ventas Mensuales");
    // No document in the last four years: it says so and opens on no chart.
    EXPECT_EQ(avisos.Mensajes, QStringList{"No hay datos que Mostrar / "});
    EXPECT_FALSE(f->Grafica->isVisible());
    avisos.Mensajes.clear();
    Producto(*f, 1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    ASSERT_TRUE(f->SiDatosCargados);
    EXPECT_EQ(f->EtiTitulo->text(), QString::fromUtf8("VENTAS PRODUCTO - 5.- Taladro - Años: 2014, 2015"));
    EXPECT_EQ(Celda(*f, 1, 0), "2014");
    EXPECT_EQ(Celda(*f, 1, 3), ImporteTexto(true, 100.0));
    EXPECT_EQ(Celda(*f, 2, 3), ImporteTexto(true, 60.0));
    // The checks above compare with the same formatter the test calls; this one pins the digits,
    // with either decimal sign.
    EXPECT_TRUE(Celda(*f, 2, 3).endsWith("60,00") || Celda(*f, 2, 3).endsWith("60.00")) << Celda(*f, 2, 3).toStdString();
    // March is the only month with documents, so the yearly total must equal it.
    EXPECT_EQ(Celda(*f, 1, 13), Celda(*f, 1, 3));
    EXPECT_EQ(Celda(*f, 2, 13), Celda(*f, 2, 3));
    // A month without documents shows a blank cell, not a zero.
    for (int m : {1, 2, 4, 12}) EXPECT_TRUE(Celda(*f, 1, m).isEmpty() && Celda(*f, 2, m).isEmpty()) << m;
    // Two years need 65; the test with one year expects 44, so a row takes 21.
    EXPECT_EQ(f->TableroMensual->height(), 65);
    Producto(*f, 2);
    EXPECT_EQ(Celda(*f, 1, 3), "10");
    EXPECT_EQ(Celda(*f, 2, 3), "5");
    EXPECT_EQ(f->Datos[1][3], 10);
    EXPECT_EQ(f->Datos[2][13], 5);
}

TEST_P(GraficaMensual, ImagenConDosSeriesYOtroTipoSinLeerDocumentos) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    Producto(*f, 1);
    ASSERT_EQ(f->SeriesDibujadas(), 2);
    QTemporaryDir dir;
    const QString png = dir.filePath("grafica.png");
    ASSERT_TRUE(f->GuardarGrafica(png));
    QImage img(png);
    ASSERT_FALSE(img.isNull());
    // The bars of each year in their year's colour.
    EXPECT_TRUE(TieneColor(img, QColor(60, 129, 178)));
    EXPECT_TRUE(TieneColor(img, QColor(249, 59, 60)));
    // Pictures are kept for viewing only when the variable names a folder; the checks do not
    // depend on it.
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty()) {
        img.save(qEnvironmentVariable("VKT_CAPTURAS") + "/grafica_mensual.png");
        f->grab().save(qEnvironmentVariable("VKT_CAPTURAS") + "/ventas_mensuales.png");
    }

    // The count of document reads is taken before the change of kind, and must be the same after
    // the redraw.
    const int leidas = f->ConsultasLeidas();
    f->TipoGrafica->SetVe(3);  // "Areas"
    f->TipoGraficaChange();
    EXPECT_EQ(f->ConsultasLeidas(), leidas);
    const QList<QAbstractSeries*> series = f->Grafica->chart()->series();
    // Guards the access to series[1], the second chosen year.
    ASSERT_EQ(series.size(), 2);
    auto* area = qobject_cast<QAreaSeries*>(series[1]);
    ASSERT_TRUE(area);
    EXPECT_EQ(area->name(), QString::fromUtf8("Año 2015"));
    const QList<QPointF> puntos = area->upperSeries()->points();
    // Points count months from 0, so March is x = 2 here but column 3 in Datos.
    ASSERT_EQ(puntos.size(), 12);
    EXPECT_EQ(puntos.front().x(), 0);
    EXPECT_EQ(puntos.back().x(), 11);
    EXPECT_EQ(puntos[2].y(), 60);
}

TEST_P(GraficaMensual, AlbaranesYTiquesDeUnClienteEnUnaCifra) {
    // Set before opening, because the choices with TPV and the preset 4 are checked as soon as the
    // form is shown.
    ParametrosActual().SiUtilizacionTPV = true;
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Calcular->Items(), (QStringList{"Albaranes", "Facturas", "TPV", "ALB + TPV"}));
    EXPECT_EQ(f->Calcular->Ve(), 4);
    f->TipoDatos->SetVe(3);
    f->Tercero->SetValor(7);
    // Only the third field has a year, yet its figures land in row 1: empty fields are skipped,
    // not kept as blank rows.
    for (int i = 0; i < 4; ++i) f->Ano[size_t(i)]->SetValor(i == 2 ? 2015 : 0);
    f->Barra1Funcion(1);
    ASSERT_TRUE(f->SiDatosCargados) << avisos.Mensajes.join("\n").toStdString();
    // Only the third year field: one series, one row.
    EXPECT_EQ(f->NAnos, 1);
    EXPECT_EQ(f->SeriesDibujadas(), 1);
    EXPECT_EQ(f->TableroMensual->height(), 44);
    // 50 from the delivery note header plus 20 from the till ticket.
    EXPECT_EQ(f->Datos[1][3], 70);
    EXPECT_TRUE(f->EtiTitulo->text().startsWith("VENTAS CLIENTE - 7.- Bazar Luna"));
    // On delivery notes alone the ticket is left out.
    f->Calcular->SetVe(1);
    f->Barra1Funcion(1);
    EXPECT_EQ(f->Datos[1][3], 50);
}

TEST_P(GraficaMensual, AlAbrirLosTotalesDeCuatroAnosYSinDatosNada) {
    // 1 January of the current year, for instance 2030 * 10000 + 101 = 20300101, so the
    // calculation on opening has something to find whenever the test runs.
    Fila(17, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 9}, {"FEC", AnoActual() * 10000 + 101}, {"CLI", 7},
              {"TOTBAS", 12.5}});
    auto f = Abrir();
    ASSERT_TRUE(f);
    const int a = AnoActual();
    EXPECT_EQ(f->TipoDatos->Ve(), 4);
    EXPECT_EQ(f->EtiTitulo->text(),
              QString::fromUtf8("TOTAL VENTAS - Años: %1, %2, %3, %4").arg(a - 3).arg(a - 2).arg(a - 1).arg(a));
    // Years without documents still get their series as long as one of the four has data.
    EXPECT_EQ(f->SeriesDibujadas(), 4);
    // The years run from oldest to newest, so the current one is row 4, and January is column 1.
    EXPECT_EQ(f->Datos[4][1], 12.5);
    // Years without documents: the message, and nothing left to print.
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    for (int i = 0; i < 4; ++i) f->Ano[size_t(i)]->SetValor(i == 0 ? 1999 : 0);
    avisos.Mensajes.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes.value(0), "No hay datos que Mostrar / ");
    EXPECT_EQ(f->SeriesDibujadas(), 0);
    f->SiDatosCargados = false;
    f->PanelBarra1BotonPulsado(21);
    EXPECT_EQ(avisos.Mensajes.value(1), "No hay datos que imprimir / ");
    // The checks in order, each with its message.
    f->Barra1Funcion(3);
    f->TipoDatos->SetVe(1);
    f->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes.back(), QString::fromUtf8("Deberá indicar un Producto / "));
    // With the product given, the next check to stop the run is the one on the years.
    f->Producto->SetValor(5);
    f->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes.back(), QString::fromUtf8("Deberá indicar algun año de calculo / "));
}

TEST_P(GraficaMensual, ComprasDeUnProveedorEnFacturas) {
    auto f = Abrir<TF137>(137);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Comparativa interanual de compras");
    // Items counts from 0 and SetVe from 1, so "Proveedores" at index 2 is the choice 3 set below.
    EXPECT_EQ(f->TipoDatos->Items().value(2), "Proveedores");
    f->TipoDatos->SetVe(3);
    f->Tercero->SetValor(4);
    f->Calcular->SetVe(2);
    for (int i = 0; i < 4; ++i) f->Ano[size_t(i)]->SetValor(i == 0 ? 2015 : 0);
    f->Barra1Funcion(1);
    ASSERT_TRUE(f->SiDatosCargados) << avisos.Mensajes.join("\n").toStdString();
    // The invoice is dated 20150605, so its VAT base of 250 stands in column 6.
    EXPECT_EQ(f->Datos[1][6], 250);
    EXPECT_TRUE(f->EtiTitulo->text().startsWith("COMPRAS PROVEEDOR - 4.- Suministros Sur"));
}

TEST_P(GraficaMensual, LaGraficaLlegaAlModeloConSusCifras) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    Producto(*f, 1);
    ASSERT_TRUE(f->SiDatosCargados);
    avisos.Mensajes.clear();
    // Prints through the model: the chart is saved as a picture in the temporary folder and the
    // finished PDF reaches the viewer hook, which fills visto.
    f->PanelBarra1BotonPulsado(23);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_TRUE(QFile::exists(empresa.Carpeta.Fichero("LOCAL/TEMP/GraficaVentas.png")));
    ASSERT_FALSE(visto.isEmpty());
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty())
        QFile::copy(visto, qEnvironmentVariable("VKT_CAPTURAS") + "/grafica_mensual.pdf");
    const QString texto = TextoPDF(visto);
    // Title, source of the figures, year, amount and month name must all be in the PDF as text,
    // not only inside the picture.
    for (const QString& t : {QString("VENTAS PRODUCTO - 5.- Taladro"), QString("(Calculado sobre Albaranes)"),
                             QString("2014"), ImporteTexto(true, 100.0), QString("Marzo")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
}

VKT_MOTORES(GraficaMensual);

}  // namespace
