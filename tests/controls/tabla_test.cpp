// The grid: height in lines, the display formats of its columns (dates,
// months, amounts, numbers, options, records of other files), its clicks, and
// that the painted cell shows the format's text.
#include <gtest/gtest.h>

#include <QTest>

#include <QDir>
#include <functional>
#include <QImage>
#include <QPainter>
#include <iostream>

#include "comun/EmpresaPrueba.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Regional.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// A grid over a one-row in-memory table with a column of the value's type.
struct Rejilla {
    Rejilla(const QString& formatos, const QVariant& valor, T tipo = T::Real) {
        datos.AnadirCampo("V", tipo, tipo == T::Texto ? 40 : 0);
        datos.AnadirCampo("W", T::Entero);
        datos.CrearTabla();
        datos.AnadirFila({valor, 8});
        grid.AnadirColumna("V", "Valor", 80, taRightJustify);
        grid.AnadirColumna("W", "Otro");
        grid.Columnas = formatos;
        grid.SetDataSet(&datos);
    }
    db::TTablaMemoria datos;
    TTabla grid;
};

TEST(Tabla, LaAlturaSigueALasLineas) {
    TTabla g;
    EXPECT_EQ(g.height(), 202);  // 10 lines by default
    g.resize(g.width(), 50);
    g.SetLineas(10);  // the same value changes nothing
    EXPECT_EQ(g.height(), 50);
    g.SetLineas(3);
    EXPECT_EQ(g.height(), 17 * 3 + 32);
}

TEST(Tabla, LosFormatosConviertenElValorEnSuTexto) {
    const auto anterior = os::Regional();
    os::Regional() = os::TRegional::Espana();
    struct Caso {
        const char* formato;
        QVariant valor;
        QString texto;
        bool derecha;
    };
    const QVariant nulo;
    const Caso casos[] = {
        {"0,A", 201503, "03/2015", true},
        {"0,A", 0, "", true},
        {"0,P", 1225, "25/12", true},
        {"0,F", 20150310, "10/03/2015", false},
        {"0,F", 0, "", false},
        {"0,H", 615, "10:15h", false},
        {"0,E0", 0, "", true},
        {"0,E0", 7, "7", true},
        {"0,E3", 7, "007", true},
        {"0,E3", 0, "000", true},
        {"0,E3", 1234, "1234", true},  // a longer number is shown whole
        {"0,E3", nulo, "", true},
        {"0,M1", 0, "", true},
        {"0,M", nulo, "0", true},
        {"0,M", 1234.5, "1.234,50", true},
        {"0,N1", 0, "", true},
        {"0,N", 0, "0", true},
        {"0,N", nulo, "0", true},
        {"0,N", 2.5, "2,5", true},
        {"0,X", 12, "12", true},  // the column is right-aligned
        {"25,E3,0,E3", 5, "005", true},  // an entry beyond column 20 is ignored
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.formato) + " " + c.valor.toString().toStdString());
        Rejilla r(c.formato, c.valor);
        bool derecha = false;
        EXPECT_EQ(r.grid.TextoCelda(0, 0, &derecha), c.texto);
        if (!c.texto.isEmpty()) EXPECT_EQ(derecha, c.derecha);
    }
    os::Regional() = anterior;
}

TEST(Tabla, OpcionesYTextosDeLaForma) {
    test::EmpresaPrueba empresa;
    QString motivo;
    ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo));
    empresa.App->Opciones[9][2] = "Segunda";
    struct Caso {
        QVariant valor;
        QString texto;
    };
    for (const Caso& c : {Caso{2, "Segunda"}, Caso{0, ""}, Caso{25, ""}}) {
        Rejilla r("0,O9", c.valor, T::Entero);
        EXPECT_EQ(r.grid.TextoCelda(0, 0), c.texto) << c.valor.toInt();
    }
    Rejilla x("0,X", "abc", T::Texto);
    x.grid.OnEscritura = [](TColumn& col, QString& texto) { texto = col.FieldName + ":" + texto.toUpper(); };
    EXPECT_EQ(x.grid.TextoCelda(0, 0), "V:ABC");
}

// A grid over a memory table follows the rows stored and removed since its
// last reading without reading the others again: it shows what a fresh
// reading would show, in the table's order and through its filter, keeps
// the table's current row selected, and reads every row again when the
// order, the filter or the table itself change.
TEST(Tabla, SigueLosCambiosDeUnaTablaEnMemoria) {
    db::TTablaMemoria datos;
    datos.AnadirCampo("COD", T::Entero);
    datos.AnadirCampo("NOM", T::Texto, 20);
    datos.AnadirIndice("Nombre", "NOM");
    datos.CrearTabla();
    for (const auto& [cod, nom] : {std::pair{1, "delta"}, {2, "alfa"}, {3, "eco"}, {4, "charlie"}})
        datos.AnadirFila({cod, nom});
    datos.SetIndiceActivo("Nombre");
    datos.SetFiltro("COD <> 99");
    datos.SetFiltrado(true);
    TTabla grid;
    grid.AnadirColumna("NOM", "Nombre");
    grid.AnadirColumna("COD", "Código");
    grid.SetDataSet(&datos);

    int reinicios = 0, puestas = 0, quitadas = 0, cambiadas = 0;
    QAbstractItemModel* m = grid.model();
    QObject::connect(m, &QAbstractItemModel::modelReset, [&] { ++reinicios; });
    QObject::connect(m, &QAbstractItemModel::rowsInserted, [&] { ++puestas; });
    QObject::connect(m, &QAbstractItemModel::rowsRemoved, [&] { ++quitadas; });
    QObject::connect(m, &QAbstractItemModel::dataChanged, [&] { ++cambiadas; });
    const auto mostrado = [&] {
        QStringList r;
        for (int f = 0; f < grid.NumeroFilas(); ++f) r << grid.ValorCelda(f, 0).toString() + grid.ValorCelda(f, 1).toString();
        return r.join(' ');
    };
    const auto leido = [&] {
        auto c = datos.ClonarCursor();
        QStringList r;
        for (c->First(); !c->Eof(); c->Next()) r << c->Valor("NOM").toString() + c->Valor("COD").toString();
        return r.join(' ');
    };
    const auto editar = [&](int cod, const QVariant& nom, const QVariant& nuevoCod = {}) {
        auto c = datos.ClonarCursor();  // another cursor: the grid's own stays put
        c->SetFiltrado(false);
        ASSERT_TRUE(c->Locate({"COD"}, {cod}));
        c->Edit();
        if (nom.isValid()) c->SetValor("NOM", nom);
        if (nuevoCod.isValid()) c->SetValor("COD", nuevoCod);
        c->Post();
    };
    struct Caso {
        const char* que;
        std::function<void()> hacer;
        QString filas;
        int reinicios, puestas, quitadas, cambiadas;
    };
    const Caso casos[] = {
        {"a new row in the middle", [&] { datos.AnadirFila({5, "bravo"}); }, "alfa2 bravo5 charlie4 delta1 eco3", 0, 1, 0, 0},
        {"a value changed in place", [&] { editar(4, "charlie", 40); }, "alfa2 bravo5 charlie40 delta1 eco3", 0, 0, 0, 1},
        {"a row moved by its key", [&] { editar(2, "foxtrot"); }, "bravo5 charlie40 delta1 eco3 foxtrot2", 0, 1, 1, 0},
        {"a row removed", [&] {
             ASSERT_TRUE(datos.Locate({"COD"}, {1}));
             datos.Delete();
         }, "bravo5 charlie40 eco3 foxtrot2", 0, 0, 1, 0},
        {"a row the filter hides", [&] { editar(3, QVariant(), 99); }, "bravo5 charlie40 foxtrot2", 0, 0, 1, 0},
        {"several rows at once", [&] {
             editar(99, "alfa", 3);
             editar(5, "golf");
             datos.AnadirFila({6, "delta"});
         }, "alfa3 charlie40 delta6 foxtrot2 golf5", 0, 3, 1, 0},
        {"nothing changed", [] {}, "alfa3 charlie40 delta6 foxtrot2 golf5", 0, 0, 0, 0},
        {"another order", [&] { datos.SetIndiceActivo(""); }, "foxtrot2 alfa3 charlie40 golf5 delta6", 1, 0, 0, 0},
        {"another filter", [&] { datos.SetFiltro("COD < 10"); }, "foxtrot2 alfa3 golf5 delta6", 1, 0, 0, 0},
        {"every row removed", [&] {
             datos.Vaciar();
             datos.AnadirFila({7, "hotel"});
         }, "hotel7", 1, 0, 0, 0},
    };
    for (const Caso& c : casos) {
        reinicios = puestas = quitadas = cambiadas = 0;
        c.hacer();
        grid.Refrescar();
        EXPECT_EQ(mostrado(), c.filas) << c.que;
        EXPECT_EQ(leido(), c.filas) << c.que;
        EXPECT_EQ(std::vector<int>({reinicios, puestas, quitadas, cambiadas}),
                  std::vector<int>({c.reinicios, c.puestas, c.quitadas, c.cambiadas}))
            << c.que;
        if (datos.RecNo() > 0) EXPECT_EQ(grid.currentIndex().row(), datos.RecNo() - 1) << c.que;
    }
    // The grid's cursor moved to a row: after a change the row it stands on
    // is the one selected.
    datos.AnadirFila({8, "alfa"});
    datos.Last();
    grid.Refrescar();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(grid.ValorCelda(1, 1).toInt(), 8);
}

class TablaEnlazada : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(45, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
        empresa.CrearTabla(13, {Columna("FAM", T::Entero, 0, 1), Columna("SUB", T::Entero, 0, 2),
                                Columna("NOM", T::Texto, 30)});
        empresa.Conexion->Ejecutar("INSERT INTO EMP045 (COD, NOM) VALUES (1, 'Central')");
        empresa.Conexion->Ejecutar("INSERT INTO EMP013 (FAM, SUB, NOM) VALUES (8, 2, 'Tornillos')");
        empresa.Conexion->Ejecutar("INSERT INTO EMP013 (FAM, SUB, NOM) VALUES (5, 2, 'Tuercas')");
    }
    test::EmpresaPrueba empresa;
};

TEST_P(TablaEnlazada, LasColumnasCyRLeenElRegistroDeOtroFichero) {
    db::TTablaMemoria datos;
    datos.AnadirCampo("ALM", T::Entero);
    datos.AnadirCampo("FAM", T::Entero);
    datos.AnadirCampo("SUB", T::Entero);
    datos.CrearTabla();
    datos.AnadirFila({1, 8, 2});
    datos.AnadirFila({7, 5, 2});
    TTabla g;
    g.AnadirColumna("ALM", "Almacén");
    g.AnadirColumna("FAM", "Familia");
    g.AnadirColumna("SUB", "Subfamilia");
    g.AnadirColumna("SUB", "Nombre");
    g.AnadirColumna("SUB", "Constante");
    g.Columnas = "0,C(45-NOM),3,R(13-/1/-NOM),4,R(13-/V5/-NOM)";
    g.SetDataSet(&datos);
    EXPECT_EQ(g.TextoCelda(0, 0), "Central");
    EXPECT_EQ(g.TextoCelda(1, 0), "");  // no warehouse 7
    EXPECT_EQ(g.TextoCelda(0, 3), "Tornillos");
    EXPECT_EQ(g.TextoCelda(1, 3), "Tuercas");
    EXPECT_EQ(g.TextoCelda(0, 4), "Tuercas");  // constant family 5
    empresa.App->PuestoRemoto = true;  // a remote workstation reads nothing for C cells
    EXPECT_EQ(g.TextoCelda(0, 0), "");
}

INSTANTIATE_TEST_SUITE_P(Motores, TablaEnlazada,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido),
                         test::NombreMotorPrueba);

TEST(Tabla, SeDibujaElTextoDelFormatoYNadaSinRegistro) {
    Rejilla r("0,F", 20150310);
    r.grid.resize(300, 100);
    r.grid.show();
    const auto pintar = [&] {
        QImage imagen(r.grid.viewport()->size(), QImage::Format_ARGB32);
        imagen.fill(Qt::white);
        r.grid.viewport()->render(&imagen);
        return imagen;
    };
    // The painted cell differs from an empty one only when a record is shown.
    const QImage conTexto = pintar();
    r.grid.HayRegistro = [] { return false; };
    const QImage sinTexto = pintar();
    EXPECT_NE(conTexto, sinTexto);
    EXPECT_EQ(r.grid.TextoCelda(0, 0), "");
}

TEST(Tabla, LosClicsAvisanAlaFormaYMuevenElDataSet) {
    Rejilla r("", 1);
    r.datos.AnadirFila({2, 9});
    r.grid.Refrescar();
    QStringList eventos;
    r.grid.OnEntrada = [&](TColumn& c) { eventos << "entrada " + c.FieldName; };
    r.grid.OnTitulo = [&](TColumn& c, bool no) { eventos << "titulo " + c.FieldName + (no ? " sin activar" : ""); };
    r.grid.CellClick(1);
    r.grid.DesactivarGrid = true;
    r.grid.TitleClick(0);
    r.grid.TitleClick(0);
    EXPECT_EQ(eventos, (QStringList{"entrada W", "titulo V sin activar", "titulo V"}));
    EXPECT_EQ(r.grid.NumeroFilas(), 2);
    r.datos.Last();
    r.grid.SeguirDataSet();
    EXPECT_EQ(r.grid.currentIndex().row(), 1);
}

// A grid whose rows are ticked by a click takes Space as that click on its
// current row, the dataset following it; any other grid leaves Space alone
// and takes no focus by Tab.
TEST(Tabla, ElEspacioPulsaLaFilaActualDeUnaRejillaQueMarca) {
    for (bool marca : {true, false}) {
        SCOPED_TRACE(marca);
        Rejilla r("", 1);
        r.datos.AnadirFila({2, 9});
        r.grid.Refrescar();
        QList<int> pulsadas;
        r.grid.OnEntrada = [&](TColumn&) { pulsadas << r.datos.Valor(0).toInt(); };
        r.grid.SetMarcarConEspacio(marca);
        EXPECT_EQ(bool(r.grid.focusPolicy() & Qt::TabFocus), marca);
        r.grid.setCurrentIndex(r.grid.model()->index(1, 0));
        QTest::keyClick(&r.grid, Qt::Key_Space);
        EXPECT_EQ(pulsadas, marca ? QList<int>{2} : QList<int>{});
    }
}

// Columns without a format of their own show their values as the fields do,
// by the dictionary type of the field of the grid's file (or of the file a
// linked column names); a format of the column wins over the type.
TEST(Tabla, SinFormatoElTipoDelCampoDaElTexto) {
    const auto anterior = os::Regional();
    os::Regional() = os::TRegional::Espana();
    test::EmpresaPrueba empresa;
    QString motivo;
    ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) << motivo.toStdString();
    empresa.App->Moneda = MoEuros;
    struct Caso {
        const char* campo;
        int tip;  // 0: not in the dictionary
        QVariant valor;
        QString texto;
        bool derecha;
    };
    const QVariant nulo;
    const Caso casos[] = {
        {"FEC", 4, 20261227, "27/12/2026", false},
        {"FEA", 4, 0, "", false},
        {"IMP", 14, 1234.56, "1.234,56", true},
        {"IMB", 14, 12.5, "12,50", true},
        {"IMC", 14, nulo, "", true},
        {"IMD", 14, -3, "-3,00", true},
        {"PRE", 3, 12.5, "12,5", true},
        {"PRT", 3, "12.5", "12,5", true},  // a decimal a text column holds
        {"UDS", 15, 2.25, "2,25", true},
        {"LAR", 13, 1234567890123.0, "1234567890123", true},
        {"COD", 2, 42, "42", false},
        {"HOR", 8, 90, "01:30h", false},
        {"ANM", 9, 201503, "03/2015", true},
        {"MED", 10, 1225, "25/12", true},
        {"NOM", 1, "Tornillos 3.5", "Tornillos 3.5", false},
        {"OTR", 0, 20261227, "20261227", false},  // no type known: the value as it is
        {"FEC_5_COD", 0, 20150310, "10/03/2015", false},  // file 5's FEC is a date
    };
    auto cat = CrearTablaMemoria(QString(), "I_FIC*,S6_CAM*,I_TIP,I_LON");
    cat->Open();
    for (const Caso& c : casos)
        if (c.tip != 0) cat->AnadirFila({40, c.campo, c.tip, 0});
    cat->AnadirFila({5, "FEC", 4, 0});
    empresa.App->CDSCampos = std::move(cat);

    db::TTablaMemoria datos;
    QVariantList fila;
    TTabla grid;
    for (const Caso& c : casos) {
        const bool texto = c.valor.typeId() == QMetaType::QString;
        datos.AnadirCampo(c.campo, texto ? T::Texto : c.valor.typeId() == QMetaType::Double ? T::Real : T::Entero,
                          texto ? 40 : 0);
        fila << c.valor;
        grid.AnadirColumna(c.campo, c.campo, 70);
    }
    datos.CrearTabla();
    datos.AnadirFila(fila);
    grid.FicheroDatos = [] { return 40; };
    grid.SetDataSet(&datos);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const Caso& c = casos[i];
        SCOPED_TRACE(c.campo);
        bool derecha = false;
        EXPECT_EQ(grid.TextoCelda(0, i, &derecha), c.texto);
        EXPECT_EQ(derecha, c.derecha);
        // What the grid paints: the model's text and alignment.
        const QModelIndex m = grid.model()->index(0, i);
        EXPECT_EQ(grid.model()->data(m, Qt::DisplayRole).toString(), c.texto);
        EXPECT_EQ(bool(grid.model()->data(m, Qt::TextAlignmentRole).toInt() & Qt::AlignRight), c.derecha);
    }

    // Without the grid's file only linked columns know their type.
    grid.FicheroDatos = nullptr;
    grid.BorrarColumnas();
    grid.AnadirColumna("FEC", "Fecha");
    grid.AnadirColumna("FEC_5_COD", "Otra");
    grid.Refrescar();
    EXPECT_EQ(grid.TextoCelda(0, 0), "20261227");
    EXPECT_EQ(grid.TextoCelda(0, 1), "10/03/2015");

    // The column's own format wins.
    TTabla conFormato;
    conFormato.FicheroDatos = [] { return 40; };
    conFormato.AnadirColumna("IMP", "Importe", 80);
    conFormato.AnadirColumna("FEC", "Fecha", 80);
    conFormato.Columnas = "0,N,1,E0";
    conFormato.SetDataSet(&datos);
    EXPECT_EQ(conFormato.TextoCelda(0, 0), "1234,56");
    EXPECT_EQ(conFormato.TextoCelda(0, 1), "20261227");
    os::Regional() = anterior;
}

// A picture of a grid of invoices: dates, amounts, a decimal and a time.
TEST(Tabla, CapturaDeUnaRejillaConFechasEImportes) {
    const auto anterior = os::Regional();
    os::Regional() = os::TRegional::Espana();
    test::EmpresaPrueba empresa;
    QString motivo;
    ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) << motivo.toStdString();
    empresa.App->Moneda = MoEuros;
    auto cat = CrearTablaMemoria(QString(), "I_FIC*,S6_CAM*,I_TIP,I_LON");
    cat->Open();
    for (auto [campo, tip] : {std::pair{"COD", 2}, {"FEC", 4}, {"NOM", 1}, {"UDS", 3}, {"HOR", 8}, {"TOT", 14}})
        cat->AnadirFila({40, campo, tip, 0});
    empresa.App->CDSCampos = std::move(cat);
    auto datos = CrearTablaMemoria(QString(), "I_COD*,I_FEC,S40_NOM,R_UDS,I_HOR,R_TOT");
    datos->Open();
    datos->AnadirFila({1, 20261227, "Ferretería López", 12.5, 90, 1234.56});
    datos->AnadirFila({2, 20270102, "Pinturas del Sur", 3, 615, 12.5});
    datos->AnadirFila({3, 20270115, "Suministros Norte", 0.75, 0, 0});
    TTabla grid;
    grid.FicheroDatos = [] { return 40; };
    grid.AnadirColumna("COD", "Código", 50, taRightJustify);
    grid.AnadirColumna("FEC", "Fecha", 80);
    grid.AnadirColumna("NOM", "Cliente", 150);
    grid.AnadirColumna("UDS", "Unidades", 70);
    grid.AnadirColumna("HOR", "Hora", 60);
    grid.AnadirColumna("TOT", "Total", 90);
    grid.AplicarEstilo(14805187);
    grid.SetDataSet(datos.get());
    grid.resize(520, 110);
    grid.show();
    EXPECT_EQ(grid.TextoCelda(0, 5), "1.234,56");
    const QString carpeta =
        qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
    const QString captura = carpeta + "/rejilla_fechas_importes.png";
    ASSERT_TRUE(grid.grab().save(captura));
    std::cout << "screenshot: " << captura.toStdString() << std::endl;
    os::Regional() = anterior;
}

}  // namespace
