// The record-lookup window: columns from the list and the field catalogue,
// the height, the type-ahead with its 2-second memory, the filter texts and
// their 250-row limit, choosing, Escape and Insert.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Busqueda.h"
#include "recordbar/VentanaConsulta.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// Each entry is field, type, length and caption. The list serves the column tests directly and
// fills the catalogue table of both window fixtures, so a changed length or caption moves the
// widths and titles expected there.
const std::vector<CampoCatalogoConsulta> kCatalogo = {
    {"COD", 2, 0, "Código"}, {"NOM", 1, 50, "Nombre"}, {"POB", 1, 25, "Población"}, {"SIG", 1, 2, "Siglas"},
    {"FEC", 4, 0, "Fecha"},  {"IMP", 14, 0, "Importe"}, {"ACT", 5, 0, "Activo"}};

// The total width is the sum of the column widths plus 40: 45 + 400 + 40 = 485. A width of -1
// becomes 0, while -5 is kept and subtracts: 0 - 5 + 40 = 35. A width of 1 stands for the default
// one, 260 for NOM, and an empty caption after the slash falls back to the catalogue's. Formats
// are pairs of zero-based column and letter: "1,F,2,M" marks FEC and IMP.
TEST(ColumnasConsulta, AnchosTitulosYFormatos) {
    struct Caso {
        QString campos;
        bool conCatalogo;
        QStringList titulos;
        QList<int> anchos;
        QString formatos;
        int anchura;
    };
    const Caso casos[] = {
        {"COD(45),NOM(400)", true, {"Código", "Nombre"}, {45, 400}, "", 485},
        {"COD(-1),NOM(300/Nombre)", true, {"Código", "Nombre"}, {0, 300}, "", 340},
        {"NOM(1/)", true, {"Nombre"}, {260}, "", 300},
        {"POB,SIG,COD", true, {"Población", "Siglas", "Código"}, {200, 40, 50}, "", 330},
        {"COD,FEC,IMP(90/Total),ACT", true, {"Código", "Fecha", "Total", "Activo"}, {50, 100, 90, 40}, "1,F,2,M", 320},
        {"COD(50/Código),NOM", false, {"Código", ""}, {50, 0}, "", 90},  // another application's file
        {"COD(-1),NOM(-5)", false, {"", ""}, {0, -5}, "", 35},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campos.toStdString());
        // An empty catalogue leaves columns without a caption of their own untitled, and one
        // without a width at 0.
        const DefinicionColumnasConsulta d =
            DefinirColumnasConsulta(c.campos, c.conCatalogo ? kCatalogo : std::vector<CampoCatalogoConsulta>{}, nullptr);
        QStringList titulos;
        QList<int> anchos;
        for (const ColumnaConsulta& col : d.Columnas) {
            titulos << col.Titulo;
            anchos << col.Ancho;
        }
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_EQ(anchos, c.anchos);
        EXPECT_EQ(d.Formatos, c.formatos);
        EXPECT_EQ(d.Anchura, c.anchura);
    }
    // At most 20 columns.
    QStringList muchas;
    for (int i = 0; i < 25; ++i) muchas << QString("C%1(10)").arg(i);
    EXPECT_EQ(DefinirColumnasConsulta(muchas.join(','), {}, nullptr).Columnas.size(), 20u);
}

// With no fixed height, the desktop engine asks for 19 per row plus 75, at least 300 and at most a
// limit set by the screen. Five rows give 170, raised to 300; thirty give 645, cut to 532 on a
// screen of 768 but whole on one of 900. The other engine takes the limit whatever the rows: 532,
// 694 or 950. A fixed height is cut to the limit too: 1000 becomes 950.
TEST(ColumnasConsulta, AlturaDeLaVentana) {
    struct Caso {
        int alturaGrid;
        bool escritorio;
        int filas, pantalla, altura;
        bool sinBarra;
    };
    for (const Caso& c : {Caso{400, true, 5, 768, 400, false}, Caso{0, true, 5, 768, 300, true},
                          Caso{0, true, 20, 768, 19 * 20 + 75, true}, Caso{0, true, 30, 768, 532, false},
                          Caso{0, true, 30, 900, 19 * 30 + 75, true}, Caso{0, false, 5, 768, 532, false},
                          Caso{0, false, 5, 900, 694, false}, Caso{0, false, 5, 1200, 950, false},
                          Caso{1000, true, 5, 1200, 950, false}}) {
        SCOPED_TRACE(c.filas * 10000 + c.pantalla);
        // The flag is an output of the call. It starts true so that the cases expecting false
        // prove that it is written.
        bool sinBarra = true;
        EXPECT_EQ(AlturaVentanaConsulta(c.alturaGrid, c.escritorio, c.filas, c.pantalla, sinBarra), c.altura);
        EXPECT_EQ(sinBarra, c.sinBarra);
    }
}

// Six records on the desktop engine, few enough for expected lists to be written by hand. A test
// adjusts `datos`, opens the window through Abrir, and reads the outcome from `datos` once the
// window has closed.
class VentanaConsulta : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its database.
        ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) << motivo.toStdString();
        empresa.CrearTabla(10, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 50),
                                Columna("POB", T::Texto, 25)});
        auto& c = *empresa.Conexion;
        // Three names begin with GA and two of them with GARCIA, one in each of two cities, so
        // typed prefixes and successive filters narrow the list one step at a time.
        const QList<QVariantList> filas = {{1, "GARCIA LOPEZ", "MADRID"}, {2, "ALONSO PEREZ", "SEVILLA"},
                                           {3, "GARCIA RUIZ", "SEVILLA"}, {4, "GALAN SOTO", "MADRID"},
                                           {5, "BENITO ARIAS", "VALENCIA"}, {6, "O'NEILL", "MADRID"}};
        for (const QVariantList& f : filas) c.Ejecutar("INSERT INTO EMP010 (COD, NOM, POB) VALUES (?, ?, ?)", f);
        auto cat = CrearTablaMemoria(QString(), "I_FIC*,S6_CAM*,I_TIP,I_LON,S40_ETI");
        cat->Open();
        // The 10 is the file number and must match `datos.Fichero`, since the catalogue lists
        // fields by file.
        for (const CampoCatalogoConsulta& f : kCatalogo) cat->AnadirFila({10, f.Cam, f.Tip, f.Lon, f.Eti});
        empresa.App->CDSCampos = std::move(cat);
        avisos.Respuesta = false;
        datos.Aplicacion = empresa.App.get();
        datos.Fichero = 10;
        datos.Campos = "COD(50),NOM(300),POB(100)";
        datos.CampoClavePrimera = "COD";
        datos.TipoPrimero = 1;
        // No record has the code 99, so finding it after the window closes shows that nothing was
        // chosen.
        datos.CodigoLeido = 99;
    }
    void TearDown() override {
        // Both hooks are static and may hold references to a finished test's locals, so they are
        // cleared after each test, failed ones included.
        TFormularioConsulta::AlMostrar = nullptr;
        TFormularioBusqueda2::Sustituto = nullptr;
    }
    // Opens the window and runs `pasos` on it once it is shown.
    bool Abrir(std::function<void(TVentanaConsulta&)> pasos) {
        // The steps are copied into the hook and again into the timer, which fires inside the
        // modal loop. Execute returns only when the window closes, so the steps must end by
        // choosing, escaping or rejecting; until then the test's locals they refer to are alive.
        TFormularioConsulta::AlMostrar = [pasos](TVentanaConsulta& v) {
            QTimer::singleShot(0, &v, [&v, pasos] { pasos(v); });
        };
        TFormularioConsulta f(datos);
        return f.Execute();
    }
    // Cell columns count from 0, so 1 is the second field of Campos, the name. `datos.Columna`
    // counts from 1, and there the name is 2.
    static QString NombreActual(TVentanaConsulta& v) { return v.TablaDatos->ValorCelda(v.FilaActual(), 1).toString(); }
    static QStringList Nombres(TVentanaConsulta& v) {
        QStringList l;
        for (int f = 0; f < v.NumeroFilas(); ++f) l << v.TablaDatos->ValorCelda(f, 1).toString();
        return l;
    }
    test::EmpresaPrueba empresa;
    test::EnServicio<test::AvisosEnLista> avisos;
    DatosVentanaConsulta datos;
};

// By name the first row is ALONSO PEREZ; Down moves to BENITO ARIAS, whose code 5 is the one
// returned. The code comes back as CodigoLeido and Codigo1, and the name as Codigo2.
TEST_F(VentanaConsulta, TitulosDelCatalogoYEleccionConEnter) {
    datos.Columna = 2;  // ordered by name
    QStringList titulos, nombres;
    int anchura = 0, columnas = 0;
    EXPECT_TRUE(Abrir([&](TVentanaConsulta& v) {
        for (const TColumn& c : v.TablaDatos->Columns()) titulos << c.Titulo;
        nombres = Nombres(v);
        anchura = v.width();
        for (int i = 0; i < 3; ++i) columnas += v.TablaDatos->columnWidth(i);
        QTest::keyClick(v.TablaDatos, Qt::Key_Down);
        QTest::keyClick(v.TablaDatos, Qt::Key_Return);
    }));
    EXPECT_EQ(titulos, (QStringList{"Código", "Nombre", "Población"}));
    EXPECT_EQ(nombres, (QStringList{"ALONSO PEREZ", "BENITO ARIAS", "GALAN SOTO", "GARCIA LOPEZ", "GARCIA RUIZ", "O'NEILL"}));
    // The window is as wide as its columns (those of 50, 300 and 100, a
    // caption that does not fit widening its own) and 40 more.
    EXPECT_GE(columnas, 450);
    EXPECT_EQ(anchura, columnas + 40);
    EXPECT_EQ(datos.CodigoLeido.toInt(), 5);
    EXPECT_EQ(datos.Codigo1.toInt(), 5);
    EXPECT_EQ(datos.Codigo2.toString(), "BENITO ARIAS");
    EXPECT_FALSE(datos.AccesoaFicha);
}

// A column narrower than its caption (a code of default width titled at
// length) widens to show the caption whole, and the window with it; the
// columns whose captions fit keep their widths.
TEST_F(VentanaConsulta, UnTituloLargoNoSeCortaYLaVentanaCrece) {
    datos.Campos = "COD(50),NOM(300),POB(40/Población de residencia)";
    int anchura = 0;
    std::vector<int> anchos;
    QStringList cortados;
    Abrir([&](TVentanaConsulta& v) {
        anchura = v.width();
        QHeaderView* cabecera = v.TablaDatos->horizontalHeader();
        for (int i = 0; i < 3; ++i) {
            anchos.push_back(v.TablaDatos->columnWidth(i));
            const QString t = v.TablaDatos->Columns()[size_t(i)].Titulo;
            // A caption is cut when its text, in the header's own font, is wider than its column.
            // Measuring it here keeps the test free of fixed pixel widths.
            if (cabecera->fontMetrics().horizontalAdvance(t) > v.TablaDatos->columnWidth(i)) cortados << t;
        }
        QTest::keyClick(v.TablaDatos, Qt::Key_Escape);
    });
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(", ").toStdString();
    ASSERT_EQ(anchos.size(), 3u);
    EXPECT_EQ(anchos[1], 300);
    EXPECT_GT(anchos[2], 40);
    // The first width is taken as measured instead of as 50, because the font in use may make
    // "Código" need more.
    EXPECT_EQ(anchura, anchos[0] + 300 + anchos[2] + 40);
}

TEST_F(VentanaConsulta, BusquedaAlTeclearOlvidaTrasDosSegundos) {
    datos.Columna = 2;
    QStringList pasos;
    Abrir([&](TVentanaConsulta& v) {
        // Letters add up while the memory lasts: "ga" stops at GALAN SOTO, and the "r" makes
        // "gar", which goes on to GARCIA LOPEZ.
        QTest::keyClicks(v.TablaDatos, "ga");
        pasos << NombreActual(v);
        QTest::keyClicks(v.TablaDatos, "r");
        pasos << NombreActual(v);
        // The wait must exceed the two seconds of memory. Without it the next letter would make
        // "garb", which no name begins with.
        QTest::qWait(2300);  // the typed text is forgotten
        EXPECT_TRUE(v.CadenaCaracteres.isEmpty());
        QTest::keyClicks(v.TablaDatos, "b");
        pasos << NombreActual(v);
        // Left moves to the code column (re-sorted): letters do nothing there, digits do.
        QTest::keyClick(v.TablaDatos, Qt::Key_Left);
        // The "b" must be forgotten before typing in the code column. The re-sort has left the
        // cursor on code 1, GARCIA LOPEZ, and "x" does not move it.
        QTest::qWait(2300);
        QTest::keyClicks(v.TablaDatos, "x");
        pasos << NombreActual(v);
        // The "3" follows "x" with no wait and still finds code 3, so a letter refused by the code
        // column is not kept in the typed text.
        QTest::keyClicks(v.TablaDatos, "3");
        pasos << NombreActual(v);
        QTest::keyClick(v.TablaDatos, Qt::Key_Escape);
    });
    EXPECT_EQ(pasos, (QStringList{"GALAN SOTO", "GARCIA LOPEZ", "BENITO ARIAS", "GARCIA LOPEZ", "GARCIA RUIZ"}));
    EXPECT_EQ(datos.CodigoLeido.toInt(), 99);  // Escape chooses nothing
}

// Each F12 filters what the earlier ones left, whichever column matches: "garcia" keeps codes 1
// and 3 by name, "madrid" keeps only 1 by town, and "nadie" keeps none.
TEST_F(VentanaConsulta, FiltrosAcumuladosSinCoincidenciaYRestaurar) {
    QStringList respuestas = {"garcia", "madrid", "nadie"};
    TFormularioBusqueda2::Sustituto = [&](QString& b) {
        // One answer is used up per F12, so the list must hold as many answers as there are
        // presses below.
        b = respuestas.takeFirst().toUpper();
        return true;
    };
    QList<QStringList> vistas;
    bool restaurarVisible = false;
    Abrir([&](TVentanaConsulta& v) {
        QTest::keyClick(v.TablaDatos, Qt::Key_F12);
        vistas << Nombres(v);
        QTest::keyClick(v.TablaDatos, Qt::Key_F12);
        vistas << Nombres(v);
        restaurarVisible = !v.ImagenRestaurar->isHidden();
        QTest::keyClick(v.TablaDatos, Qt::Key_F12);
        vistas << Nombres(v);
        // With no rows Enter must leave the window open, since the steps that follow still work on
        // it; the code stays at 99.
        QTest::keyClick(v.TablaDatos, Qt::Key_Return);  // nothing to choose
        v.ImagenRestaurarClick();
        vistas << QStringList{QString::number(v.NumeroFilas())};
        v.reject();
    });
    EXPECT_EQ(vistas[0], (QStringList{"GARCIA LOPEZ", "GARCIA RUIZ"}));
    EXPECT_EQ(vistas[1], (QStringList{"GARCIA LOPEZ"}));
    EXPECT_TRUE(restaurarVisible);
    EXPECT_TRUE(vistas[2].isEmpty());  // no match: an empty list, not the whole file
    EXPECT_EQ(vistas[3], QStringList{"6"});
    EXPECT_EQ(datos.CodigoLeido.toInt(), 99);
}

// Here the rows come from a table handed over by the caller and not from the database. The filter
// matches inside the text as well as at its start: "GARCIA" keeps RUIZ GARCIA too.
TEST_F(VentanaConsulta, ElFiltroSobreLosDatosDelLlamadorYRestaurar) {
    auto t = CrearTablaMemoria(QString(), "I_COD*,S50_NOM,S25_POB");
    t->Open();
    for (const QVariantList& f : QList<QVariantList>{{7, "RUIZ GARCIA", "LUGO"}, {8, "PEREZ SOTO", "VIGO"},
                                                      {9, "GARCIA SOTO", "MADRID"}})
        t->AnadirFila(f);
    // Only a plain pointer is passed. The test keeps the ownership, so the table must outlive the
    // window.
    datos.FicheroDataSet = t.get();
    datos.Columna = 2;
    TFormularioBusqueda2::Sustituto = [](QString& b) {
        b = "GARCIA";
        return true;
    };
    QStringList filtrados, todos;
    Abrir([&](TVentanaConsulta& v) {
        QTest::keyClick(v.TablaDatos, Qt::Key_F12);
        filtrados = Nombres(v);
        v.ImagenRestaurarClick();
        todos = Nombres(v);
        QTest::keyClick(v.TablaDatos, Qt::Key_Return);
    });
    EXPECT_EQ(filtrados, (QStringList{"GARCIA SOTO", "RUIZ GARCIA"}));
    EXPECT_EQ(todos, (QStringList{"GARCIA SOTO", "PEREZ SOTO", "RUIZ GARCIA"}));
    EXPECT_EQ(datos.CodigoLeido.toInt(), 9);
    EXPECT_EQ(t->RecordCount(), 3);  // the caller's rows stay as they were
}

TEST_F(VentanaConsulta, ElLimiteDeFilasDelFiltroAvisa) {
    auto& c = *empresa.Conexion;
    c.IniciarTransaccion();
    // Codes 100 to 359 make 260 records in LUGO, ten over the limit; none of the fixture's six is
    // there, so the count is theirs alone.
    for (int i = 100; i < 360; ++i)
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM, POB) VALUES (?, ?, ?)", {i, QString("CLIENTE %1").arg(i), "LUGO"});
    c.Confirmar();
    TFormularioBusqueda2::Sustituto = [](QString& b) {
        b = "LUGO";
        return true;
    };
    int filas = 0;
    Abrir([&](TVentanaConsulta& v) {
        v.ImagenFiltrarClick();
        filas = v.NumeroFilas();
        v.reject();
    });
    EXPECT_EQ(filas, 250);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Filtro demasiado genérico / No se han incluido todos los registros"});
}

TEST_F(VentanaConsulta, InsertarPideLaFichaSoloSiHayFicha) {
    for (int ficha : {0, 7}) {
        SCOPED_TRACE(ficha);
        datos.FichaAcceso = ficha;
        // The fixture's `datos` lives through both rounds, so the flag is cleared before each
        // opening.
        datos.AccesoaFicha = false;
        bool imagen = false;
        Abrir([&](TVentanaConsulta& v) {
            imagen = !v.ImagenInsertar->isHidden();
            QTest::keyClick(v.TablaDatos, Qt::Key_Insert);
            // With no ficha, Insert leaves the window open and it has to be closed here, or
            // Execute would not return. With ficha 7 Insert has closed it already.
            if (v.isVisible()) v.reject();
        });
        EXPECT_EQ(imagen, ficha != 0);
        EXPECT_EQ(datos.AccesoaFicha, ficha != 0);
        EXPECT_EQ(datos.CodigoLeido.toInt(), 99);
    }
}

// The first key is fixed at SEVILLA and limits the rows; the choice returns the second key, code 2
// for ALONSO PEREZ, although the code is not among the columns shown.
TEST_F(VentanaConsulta, SegundaClaveAcotadaPorLaPrimeraYRegistro) {
    datos.Campos = "NOM(300)";
    datos.CampoClavePrimera = "POB";
    datos.TipoPrimero = 0;
    datos.ValorPrimero = "SEVILLA";
    datos.CampoClaveSegunda = "COD";
    datos.TipoSegundo = 1;
    QStringList nombres;
    Abrir([&](TVentanaConsulta& v) {
        nombres = Nombres(v);
        // This list shows a single column, so the name is in cell 0. The helper's result, which
        // reads cell 1, only gives the list its length.
        for (int f = 0; f < v.NumeroFilas(); ++f) nombres[f] = v.TablaDatos->ValorCelda(f, 0).toString();
        QTest::keyClick(v.TablaDatos, Qt::Key_Return);
    });
    EXPECT_EQ(nombres, (QStringList{"ALONSO PEREZ", "GARCIA RUIZ"}));
    EXPECT_EQ(datos.CodigoLeido.toInt(), 2);

    // The hook is emptied first so that only the registration can have filled it, and again at the
    // end so that it does not reach later tests.
    TEntradaConsulta::VentanaConsulta = nullptr;
    RegistrarVentanaConsulta();
    EXPECT_TRUE(bool(TEntradaConsulta::VentanaConsulta));
    TEntradaConsulta::VentanaConsulta = nullptr;
}

// A file of a thousand records on each engine: the window reads it a screen
// at a time, so what the user walks, types and filters runs on the engine.
class ConsultaPaginada : public testing::TestWithParam<test::MotorPrueba> {
protected:
    struct Fila {
        int cod;
        QString nom, pob;
    };
    void SetUp() override {
        QString motivo;
        // An engine that cannot be prepared skips its tests instead of failing them, so one
        // engine's absence does not hide the other's results.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(10, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 50),
                                Columna("POB", T::Texto, 25)});
        auto& c = *empresa.Conexion;
        c.IniciarTransaccion();
        for (int i = 1; i <= 1000; ++i) {
            // The letter moves seven places per record, so names and codes run in different
            // orders: 1 is "H 0001", 2 is "O 0002", 3 is "V 0003". Four padded digits make names
            // of one letter sort by code, and the code makes each name unique. Multiples of 3 are
            // in LUGO: 333 of the 1000.
            const Fila f{i, QString("%1 %2").arg(QChar('A' + (i * 7) % 26)).arg(i, 4, 10, QChar('0')),
                         i % 3 == 0 ? "LUGO" : "VIGO"};
            c.Ejecutar("INSERT INTO EMP010 (COD, NOM, POB) VALUES (?, ?, ?)", {f.cod, f.nom, f.pob});
            // The same rows are kept in memory in code order. The tests work out from them what
            // the window should show, independently of the engine.
            filas.push_back(f);
        }
        c.Confirmar();
        auto cat = CrearTablaMemoria(QString(), "I_FIC*,S6_CAM*,I_TIP,I_LON,S40_ETI");
        cat->Open();
        for (const CampoCatalogoConsulta& f : kCatalogo) cat->AnadirFila({10, f.Cam, f.Tip, f.Lon, f.Eti});
        empresa.App->CDSCampos = std::move(cat);
        datos.Aplicacion = empresa.App.get();
        datos.Fichero = 10;
        datos.Campos = "COD(50),NOM(300),POB(100)";
        datos.CampoClavePrimera = "COD";
        datos.TipoPrimero = 1;
        // Codes reach 1000 here, so 99 is a real record and does not mark "nothing chosen" as it
        // does with six rows.
        datos.CodigoLeido = 99;
    }
    void TearDown() override {
        TFormularioConsulta::AlMostrar = nullptr;
        TFormularioBusqueda2::Sustituto = nullptr;
    }
    bool Abrir(std::function<void(TVentanaConsulta&)> pasos) {
        TFormularioConsulta::AlMostrar = [pasos](TVentanaConsulta& v) {
            QTimer::singleShot(0, &v, [&v, pasos] { pasos(v); });
        };
        TFormularioConsulta f(datos);
        return f.Execute();
    }
    // The records in the order of a column (1 code, 2 name).
    std::vector<Fila> Ordenadas(int columna, bool descendente) const {
        std::vector<Fila> r = filas;
        std::stable_sort(r.begin(), r.end(), [&](const Fila& a, const Fila& b) {
            const bool menor = columna == 1 ? a.cod < b.cod : a.nom < b.nom;
            // Descending order has its own comparison because negating the ascending one would be
            // true for equal values, which std::stable_sort does not allow.
            const bool mayor = columna == 1 ? a.cod > b.cod : a.nom > b.nom;
            return descendente ? mayor : menor;
        });
        return r;
    }
    test::EmpresaPrueba empresa;
    test::EnServicio<test::AvisosEnLista> avisos;
    DatosVentanaConsulta datos;
    std::vector<Fila> filas;
};

TEST_P(ConsultaPaginada, SeRecorreHastaElFinalYSeEligeLaUltima) {
    datos.Columna = 2;
    int alAbrir = 0;
    QStringList nombres;
    Abrir([&](TVentanaConsulta& v) {
        alAbrir = v.NumeroFilas();
        // Ctrl+End walks to the last row the grid knows of, which reads the next screen.
        for (int i = 0; i < 100 && v.FilaActual() < 999; ++i)
            QTest::keyClick(v.TablaDatos, Qt::Key_End, Qt::ControlModifier);
        for (int f = 0; f < v.NumeroFilas(); ++f) nombres << v.TablaDatos->ValorCelda(f, 1).toString();
        QTest::keyClick(v.TablaDatos, Qt::Key_Return);
    });
    EXPECT_GT(alAbrir, 30);  // a screen, not the file
    EXPECT_LT(alAbrir, 1000);
    QStringList esperados;
    for (const Fila& f : Ordenadas(2, false)) esperados << f.nom;
    EXPECT_EQ(nombres, esperados);
    // The last by name is "Z 0999", code 999, so the choice is made on a row that was not read on
    // opening.
    EXPECT_EQ(datos.CodigoLeido.toInt(), Ordenadas(2, false).back().cod);
}

TEST_P(ConsultaPaginada, LaBusquedaAlTeclearSaltaAFilasAunNoLeidas) {
    struct Caso {
        int columna;
        bool descendente;
        QString tecleado;
        bool mueve;
    };
    for (const Caso& c : {Caso{2, false, "T", true}, Caso{2, false, "W 09", true}, Caso{2, true, "C", true},
                          Caso{1, false, "75", true}, Caso{1, false, "6", true}, Caso{1, true, "9", true},
                          Caso{1, false, "0", false}, Caso{2, false, "#", false}}) {
        SCOPED_TRACE(c.tecleado.toStdString() + (c.descendente ? " desc" : ""));
        datos.Columna = c.columna;
        datos.Descendente = c.descendente;
        const std::vector<Fila> orden = Ordenadas(c.columna, c.descendente);
        int esperada = 0;
        // The expected row is the first in the chosen order that begins with the typed text: "75"
        // by code is row 74, "W 09" by name is "W 0902", and "9" by descending code is row 1,
        // after 1000. With no match it stays at 0, where the cursor starts.
        for (size_t i = 0; i < orden.size(); ++i)
            if ((c.columna == 1 ? QString::number(orden[i].cod) : orden[i].nom).startsWith(c.tecleado)) {
                esperada = int(i);
                break;
            }
        int fila = -1;
        QString nombre;
        Abrir([&](TVentanaConsulta& v) {
            QTest::keyClicks(v.TablaDatos, c.tecleado);
            fila = v.FilaActual();
            nombre = v.TablaDatos->ValorCelda(fila, 1).toString();
            QTest::keyClick(v.TablaDatos, Qt::Key_Return);
        });
        EXPECT_EQ(fila, esperada);
        EXPECT_EQ(nombre, orden[size_t(esperada)].nom);
        // This checks the test's own data: a case meant to move must have its target away from row
        // 0, or it would pass without a search.
        EXPECT_EQ(esperada != 0, c.mueve);
        EXPECT_EQ(datos.CodigoLeido.toInt(), orden[size_t(esperada)].cod);
    }
}

TEST_P(ConsultaPaginada, LosFiltrosMiranNumerosYTextosDeTodoElFichero) {
    struct Caso {
        QStringList textos;
        bool limitado;
    };
    // "75" is found in 20 codes, from 75 to 975 and from 750 to 759. "K 0" and "VIGO" must both
    // match, one in the name and the other in the town. "LUGO" matches 333 records and goes over
    // the limit.
    for (const Caso& c : {Caso{{"75"}, false}, Caso{{"K 0", "VIGO"}, false}, Caso{{"LUGO"}, true}}) {
        SCOPED_TRACE(c.textos.join('+').toStdString());
        avisos.Mensajes.clear();
        QStringList respuestas = c.textos;
        TFormularioBusqueda2::Sustituto = [&](QString& b) {
            b = respuestas.takeFirst();
            return true;
        };
        QStringList vistos, reordenados;
        Abrir([&](TVentanaConsulta& v) {
            for (int i = 0; i < c.textos.size(); ++i) QTest::keyClick(v.TablaDatos, Qt::Key_F12);
            for (int f = 0; f < v.NumeroFilas(); ++f) vistos << v.TablaDatos->ValorCelda(f, 1).toString();
            // Sorting acts on the rows already kept. For "LUGO" these are the first 250 by code, 3
            // to 750, now put in name order; they are not the first 250 names of the 333.
            QTest::keyClick(v.TablaDatos, Qt::Key_Right);  // the filtered rows by name
            for (int f = 0; f < v.NumeroFilas(); ++f) reordenados << v.TablaDatos->ValorCelda(f, 1).toString();
            v.reject();
        });
        QStringList esperados;
        for (const Fila& f : filas) {
            bool todos = true;
            for (const QString& t : c.textos)
                todos = todos && (QString::number(f.cod).contains(t) || f.nom.contains(t) || f.pob.contains(t));
            // The cut at 250 copies the window's own limit and relies on `filas` being in code
            // order, the order in which the window keeps them.
            if (todos && esperados.size() < 250) esperados << f.nom;
        }
        EXPECT_EQ(vistos, esperados);
        esperados.sort();
        EXPECT_EQ(reordenados, esperados);
        EXPECT_EQ(avisos.Mensajes.size(), c.limitado ? 1 : 0) << avisos.Mensajes.join(" | ").toStdString();
    }
}

TEST_P(ConsultaPaginada, UnaColumnaDeOtroFicheroOrdenaYBusca) {
    // File 11 gives each town a description. The column DES_11_POB shows the DES of the record in
    // file 11 whose COD equals this row's POB, so sorting and searching by it need both files.
    empresa.CrearTabla(11, {Columna("COD", T::Texto, 10, 1), Columna("DES", T::Texto, 40)});
    empresa.Conexion->Ejecutar("INSERT INTO EMP011 (COD, DES) VALUES ('LUGO', 'LUGO (GALICIA)')");
    empresa.Conexion->Ejecutar("INSERT INTO EMP011 (COD, DES) VALUES ('VIGO', 'VIGO (GALICIA)')");
    datos.Campos = "COD(50),NOM(200),DES_11_POB(150)";
    datos.Columna = 3;
    int fila = -1;
    QString ciudad, antes;
    Abrir([&](TVentanaConsulta& v) {
        antes = v.TablaDatos->ValorCelda(v.NumeroFilas() - 1, 2).toString();
        QTest::keyClicks(v.TablaDatos, "VI");
        fila = v.FilaActual();
        ciudad = v.TablaDatos->ValorCelda(fila, 2).toString();
        v.reject();
    });
    EXPECT_EQ(antes, "LUGO (GALICIA)");  // the first screen holds Lugo's records
    // The 333 LUGO records fill rows 0 to 332, so the first VIGO is row 333, beyond what had been
    // read when "VI" was typed.
    EXPECT_EQ(fila, 333);                // after every one of them
    EXPECT_EQ(ciudad, "VIGO (GALICIA)");
}

// Each paged test runs once per engine, so a sort, search or filter that works on only one of them
// shows up under that engine's name.
INSTANTIATE_TEST_SUITE_P(Motores, ConsultaPaginada,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido),
                         test::NombreMotorPrueba);

}  // namespace
