// The tariff listing: the ticked tariffs side by side from 720 with their
// titles, the orientation by their number, and the one-tariff listing with
// the VAT rate in force today, read back from its PDF; on desktop tables and
// Firebird.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QProcess>

#include "../rules/EmpresaReglas.h"
#include "masters/TF112.h"
#include "reporting/Informe.h"

using namespace vkt;

namespace {

// Replaces the preview and PDF services with hooks that keep the design or the file name, so the
// tests can inspect what the form produced.
class ListadoTarifas : public test::EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(4, 8, 9, 12, 13);
        empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        // The periods follow the clock because the listing uses today's rate. In a run during 2025
        // the first ends on 20241231 at 16 % and the second starts on 20250101 at 21 %.
        const int ano = QDate::currentDate().year();
        // Period 1 ended last year, period 2 open since.
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", (ano - 1) * 10000 + 1231}, {"IVA1", 16},
                 {"FINI2", ano * 10000 + 101}, {"FFIN2", 0}, {"IVA2", 21}});
        // PVP3 is PRE3 with the current VAT: 3.5 x 1.21 = 4.235, rounded to 4.24.
        Fila(9, {{"COD", 1}, {"NOM", "Cemento"}, {"IVA", 1}, {"PRE1", 1}, {"PRE2", 2}, {"PRE3", 3.5}, {"PRE5", 5},
                 {"PVP3", 4.24}});
        // A price of 0 in tariff 3 must keep this article out of that tariff's listing.
        Fila(9, {{"COD", 2}, {"NOM", "Arena"}, {"IVA", 1}, {"PRE1", 1}, {"PRE3", 0}});
        anterior = ServiciosListados();
        ServiciosListados().Previsualizar = [this](const report::TDocumento&, TInforme& i) {
            Disenos.push_back({i.DisenoListado, i.Horizontal, i.Titulo});
        };
        ServiciosListados().MostrarPDF = [this](const QString& f, const QString&) { Pdfs << f; };
    }
    void TearDown() override {
        // The hooks hold a pointer to this fixture, so they must be gone before it is destroyed.
        ServiciosListados() = anterior;
        EmpresaReglas::TearDown();
    }
    struct Diseno {
        QStringList Columnas;
        bool Horizontal;
        QString Titulo;
    };
    ServiciosInforme anterior;
    std::vector<Diseno> Disenos;
    QStringList Pdfs;
};

// The value of marker n of a design line.
QString Marca(const QString& linea, int n) {
    const QString m = QString("{%1}").arg(n);
    const int i = int(linea.indexOf(m));
    if (i < 0) return QString();
    const int desde = i + int(m.size());
    // The value ends at the next brace, or at the end of the line, where the length -1 makes mid
    // take the rest. In "{4}PRE2{7}720" marker 4 gives "PRE2" and marker 7 gives "720"; a marker
    // that is not there gives an empty string.
    return linea.mid(desde, linea.indexOf('{', desde) < 0 ? -1 : linea.indexOf('{', desde) - desde);
}

TEST_P(ListadoTarifas, LasTarifasMarcadasSeColocanDesde720) {
    struct Caso {
        const char* que;
        int agrupado;
        std::vector<int> tarifas;
        bool horizontal;
    };
    const Caso casos[] = {{"tariffs 2 and 5", 1, {2, 5}, false},
                          {"four tariffs, by brand", 2, {1, 2, 3, 6}, true},
                          {"tariff 4 alone, by brand, family and subfamily", 5, {4}, false}};
    TF112 f;
    f.show();
    // Each box stands right of its own caption and before the next one's.
    QWidget* grupo = f.findChild<QWidget*>("GrupoTarifas");
    ASSERT_NE(grupo, nullptr);
    grupo->show();
    // The window's rows place a group shown again when events run.
    QApplication::processEvents();
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        ASSERT_NE(f.Tar[i]->CheckBox(), nullptr);
        // Caption and box are both mapped to the group's coordinates, since positions within
        // different parents cannot be compared.
        const QRect titulo(f.Tar[i]->Etiqueta->mapTo(grupo, QPoint()), f.Tar[i]->Etiqueta->sizeHint());
        const QRect caja(f.Tar[i]->CheckBox()->mapTo(grupo, QPoint()), f.Tar[i]->CheckBox()->sizeHint());
        EXPECT_GE(caja.left(), titulo.left() + 4);
        EXPECT_TRUE(grupo->rect().contains(caja));
        // The last box has no caption after it; only the group's own edge limits it.
        if (i < 5) EXPECT_LT(caja.right(), f.Tar[i + 1]->Etiqueta->mapTo(grupo, QPoint()).x());
    }
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty())
        f.grab().save(qEnvironmentVariable("VKT_CAPTURAS") + "/tf112_varias.png");
    grupo->hide();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        Disenos.clear();
        f.Agrupado->SetVe(c.agrupado);
        // All six boxes are written for each case, so no tick is left from the case before. The
        // boxes count from 0 and the tariffs from 1.
        for (int i = 0; i < 6; ++i)
            f.Tar[i]->SetText(std::count(c.tarifas.begin(), c.tarifas.end(), i + 1) ? "*" : "");
        f.Barra1Funcion(1);
        ASSERT_EQ(Disenos.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
        EXPECT_EQ(Disenos[0].Horizontal, c.horizontal);
        // The number of columns before the prices depends on the grouping, so tariff i is found at
        // k + i.
        const int k = ColumnasAntesPrecios(c.agrupado);
        // Only a ticked tariff moves the position on: with 2 and 5 ticked, tariff 2 stands at 720
        // and tariff 5 at 830.
        int posicion = 720;
        for (int i = 1; i <= 6; ++i) {
            const QString col = Disenos[0].Columnas[k + i];
            EXPECT_EQ(Marca(col, 4), QString("PRE%1").arg(i)) << col.toStdString();
            if (std::count(c.tarifas.begin(), c.tarifas.end(), i)) {
                EXPECT_EQ(Marca(col, 7), QString::number(posicion)) << col.toStdString();
                EXPECT_EQ(Marca(col, 5), QString::fromUtf8("Tarifa %1ª").arg(i)) << col.toStdString();
                posicion += 110;
            } else {
                // An unticked tariff keeps its place in the column list and is put at 2000, so the
                // indexes hold for any choice.
                EXPECT_EQ(Marca(col, 7), "2000") << col.toStdString();
            }
        }
    }
    for (TEntrada* e : f.Tar) e->SetText("");
    avisos.Mensajes.clear();
    // Emptied first, so that an empty list afterwards proves this run made no preview.
    Disenos.clear();
    f.Barra1Funcion(1);
    EXPECT_TRUE(Disenos.empty());
    EXPECT_EQ(avisos.Mensajes, QStringList{"No ha seleccionado ninguna Tarifa / "});
}

TEST_P(ListadoTarifas, UnaTarifaConElIVADeHoyEnElPDF) {
    TF112 f;
    f.show();
    f.Incluir->SetVe(2);
    // The handler is called by hand after Incluir is set and before the tariff is chosen.
    f.IncluirSalidaconCambio();
    f.NTarifa->SetVe(3);
    f.TipoImportes2->SetVe(3);
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty())
        f.grab().save(qEnvironmentVariable("VKT_CAPTURAS") + "/tf112.png");
    f.Barra1Funcion(3);
    ASSERT_EQ(Pdfs.size(), 1) << avisos.Mensajes.join("\n").toStdString();
    QProcess p;
    // Needs pdftotext on the path; without it the wait returns false and the test fails. -layout
    // keeps a row's cells on one text line, which the search below relies on, and "-" writes to
    // standard output.
    p.start("pdftotext", {"-layout", Pdfs[0], "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Tarifa de Precios Nº 3"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Cemento")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Arena")) << texto.toStdString();  // no price in tariff 3
    QString linea;
    for (const QString& l : texto.split('\n'))
        if (l.contains("Cemento")) linea = l.simplified();
    // Price, VAT rate and price with VAT must stand in the same row, with decimal commas.
    EXPECT_TRUE(linea.contains("3,5") && linea.contains("21") && linea.contains("4,24")) << linea.toStdString();
    // 16 is the rate of the ended period, and none of the row's expected figures contains it.
    EXPECT_FALSE(linea.contains("16")) << linea.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Motores, ListadoTarifas,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
