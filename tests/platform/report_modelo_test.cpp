// The data band of the model layout: rows laid out page by page over a data
// set, the fixed elements on every page, the closing sections on the last,
// and pages named bare or after their report.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "comun/Entorno.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Modelo.h"

using namespace vkt;
using namespace vkt::report;

namespace {

// Tipo is left at its default, which has to be the text type, because Textos keeps only elements
// of that type. An empty seccion ties the element to no band, so it counts as a fixed element of
// the page.
TElemento Texto(const QString& nombre, const QString& texto, double y, const QString& seccion = {}) {
    TElemento e;
    e.Nombre = nombre;
    e.Texto = texto;
    e.X = 20;
    e.Y = y;
    e.Ancho = 60;
    e.Alto = 5;
    e.Seccion = seccion;
    return e;
}

// A section and its contents are linked by name alone: the elements carry this nombre in their
// Seccion.
TElemento Seccion(const QString& nombre, double y, double alto) {
    TElemento e;
    e.Tipo = TipoElemento::Seccion;
    e.Nombre = nombre;
    e.Y = y;
    e.Alto = alto;
    return e;
}

// A page: a title, a detail band from 40 mm with rows of 10 mm printing
// field A and a fixed caption, a closing total at 100 mm and a page foot at
// 120 mm.
TPagina Pagina() {
    // Tests reach into this page by position as well as by name: index 0 is the title, 1 the band
    // and 2 the [A] field. Inserting an element before those breaks them.
    TPagina p;
    p.Alto = 130;
    TElemento banda = Seccion("BandaDetalle", 40, 10);
    banda.Datos = true;
    TElemento pie = Seccion("BandaPie", 100, 10);
    pie.AlFinal = true;
    // The foot is last in this list, yet the expected pages show it before the rows: the layout
    // puts out the fixed elements first, then the rows, then the closing section.
    p.Elementos = {Texto("Titulo", "FACTURA", 10),
                   banda,
                   Texto("", "[A]", 40, "BandaDetalle"),
                   Texto("", "uds.", 40, "BandaDetalle"),
                   pie,
                   Texto("EtiTotal", "TOTAL", 100, "BandaPie"),
                   Texto("Pie", "Hoja", 120)};
    return p;
}

// Rows count from 1, so row 2 holds "fila2" and 3.0. With n = 0 the table still exists with its
// fields, which is not the same case as passing no data set. The caller must keep the returned
// pointer alive while the layout reads from it.
std::unique_ptr<db::TTablaMemoria> Filas(int n, const QString& prefijo = "fila") {
    auto t = std::make_unique<db::TTablaMemoria>();
    t->AnadirCampo("A", db::TipoDato::Texto, 200);
    t->AnadirCampo("IMP", db::TipoDato::Real);
    t->CrearTabla();
    for (int i = 1; i <= n; ++i) t->AnadirFila({prefijo + QString::number(i), i * 1.5});
    return t;
}

// The texts of each page with their heights: "FACTURA@10".
std::vector<QStringList> Textos(const std::vector<TPagina>& paginas) {
    std::vector<QStringList> r;
    for (const TPagina& p : paginas) {
        QStringList l;
        // Sections and memos are left out, so the band itself never appears in the expected lists.
        for (const TElemento& e : p.Elementos)
            if (e.Tipo == TipoElemento::Texto) l << e.Texto + "@" + QString::number(e.Y);
        r.push_back(l);
    }
    return r;
}

// Comparing one joined string checks the number, order and height of the texts at once, and a
// failure prints the whole page.
std::string S(const QStringList& l) { return l.join(" ").toStdString(); }

}  // namespace

TEST(BandaDatos, LasFilasLlenanLaBandaYPasanDePagina) {
    struct Caso {
        const char* caso;
        int filas;
        double hasta;  // 0: up to the closing total at 100 mm
        bool oculta;
        std::vector<QStringList> esperado;
    };
    const QStringList sinFilas = {"FACTURA@10", "Hoja@120"};
    // With the limit at the total, rows have 100 - 40 = 60 mm, which is 6 rows of 10 mm at heights
    // 40 to 90. Eight rows therefore give 6 + 2, and the total is printed only on the second page.
    // Six rows fill the band exactly and must not open another page.
    const Caso casos[] = {
        {"no rows: the page with its total", 0, 0, false, {{"FACTURA@10", "Hoja@120", "TOTAL@100"}}},
        {"rows up to the total, then a new page carrying the fixed elements",
         8,
         0,
         false,
         {{"FACTURA@10", "Hoja@120", "fila1@40", "uds.@40", "fila2@50", "uds.@50", "fila3@60", "uds.@60", "fila4@70",
           "uds.@70", "fila5@80", "uds.@80", "fila6@90", "uds.@90"},
          {"FACTURA@10", "Hoja@120", "fila7@40", "uds.@40", "fila8@50", "uds.@50", "TOTAL@100"}}},
        {"a page exactly full takes no empty page",
         6,
         0,
         false,
         {{"FACTURA@10", "Hoja@120", "fila1@40", "uds.@40", "fila2@50", "uds.@50", "fila3@60", "uds.@60", "fila4@70",
           "uds.@70", "fila5@80", "uds.@80", "fila6@90", "uds.@90", "TOTAL@100"}}},
        {"the band's own limit",
         3,
         60,
         false,
         {{"FACTURA@10", "Hoja@120", "fila1@40", "uds.@40", "fila2@50", "uds.@50"},
          {"FACTURA@10", "Hoja@120", "fila3@40", "uds.@40", "TOTAL@100"}}},
        {"a hidden band prints no rows", 3, 0, true, {{"FACTURA@10", "Hoja@120", "TOTAL@100"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        TPagina p = Pagina();
        // A limit of 60 leaves 60 - 40 = 20 mm, so two rows fit and the third moves to a new page.
        p.Buscar("BandaDetalle")->Hasta = c.hasta;
        p.Buscar("BandaDetalle")->Visible = !c.oculta;
        auto t = Filas(c.filas);
        const auto r = Textos(PaginasConDatos(p, t.get()));
        // This has to stop the test on a mismatch, since the loop below indexes both lists by the
        // same position.
        ASSERT_EQ(r.size(), c.esperado.size());
        for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(S(r[i]), S(c.esperado[i])) << "page " << i + 1;
    }
    // No data attached: the page without rows and without the field names.
    EXPECT_EQ(S(Textos(PaginasConDatos(Pagina(), nullptr))[0]), "FACTURA@10 Hoja@120 TOTAL@100");
    // A page without a data band is printed as it is.
    TPagina simple;
    // Rows are passed here too, which shows that a field name is replaced through a data band and
    // not merely because data is present.
    simple.Elementos = {Texto("", "[A]", 40)};
    auto t = Filas(3);
    EXPECT_EQ(S(Textos(PaginasConDatos(simple, t.get()))[0]), "[A]@40");
}

TEST(BandaDatos, ValoresFormatosYMemosQueCrecen) {
    TPagina p = Pagina();
    TElemento importe = Texto("", "[IMP]", 40, "BandaDetalle");
    importe.Formato = "importe";
    TElemento falta = Texto("", "[NOEXISTE]", 40, "BandaDetalle");
    TElemento memo = Texto("", "[A]", 40, "BandaDetalle");
    memo.Tipo = TipoElemento::Memo;
    memo.Ancho = 30;
    // The closing section and the foot are dropped, leaving room below the band for the tall row;
    // the three rows must stay on one page.
    p.Elementos = {p.Elementos[0], p.Elementos[1], importe, falta, memo};
    auto t = Filas(0);
    t->AnadirFila({"corto", 2.0});
    // The sentence has 61 characters, so three copies make 183 and fit the 200 of field A while
    // still needing several lines in a memo 30 mm wide.
    t->AnadirFila({QString("una descripción larga que no cabe en una sola línea del memo ").repeated(3), 1234.5});
    t->AnadirFila({"fin", 3.25});
    QStringList formatos;
    // The callback puts the format name before the value, so the text itself shows which format
    // was passed: 1234.5 under "importe" becomes "importe:1234.5".
    const auto paginas = PaginasConDatos(p, t.get(), [&](const QVariant& v, const QString& f) {
        formatos << f;
        return f + ":" + v.toString();
    });
    ASSERT_EQ(paginas.size(), 1u);
    std::vector<const TElemento*> importes, memos;
    for (const TElemento& e : paginas[0].Elementos) {
        if (e.Tipo == TipoElemento::Memo) memos.push_back(&e);
        if (e.Tipo == TipoElemento::Texto && e.Texto.startsWith("importe:")) importes.push_back(&e);
        // This also covers the field that is not in the table: its bracketed name must not reach
        // the paper.
        EXPECT_FALSE(e.Texto.startsWith("[")) << e.Texto.toStdString();
    }
    ASSERT_EQ(importes.size(), 3u);
    EXPECT_EQ(importes[1]->Texto, "importe:1234.5");
    EXPECT_TRUE(formatos.contains(""));  // a field without format: its own text
    // The long memo grows past its 5 mm, and the row after it starts below it.
    ASSERT_EQ(memos.size(), 3u);
    EXPECT_DOUBLE_EQ(memos[0]->Alto, 5);
    // More than 10 mm is needed here, not just more than 5: a memo that stayed within the row
    // height would not push the next row down.
    EXPECT_GT(memos[1]->Alto, 10);
    // The first row's memo is shorter than the band, so the row still takes the full 10 mm: 40 +
    // 10 = 50.
    EXPECT_DOUBLE_EQ(importes[1]->Y, 50);
    EXPECT_NEAR(importes[2]->Y, memos[1]->Y + memos[1]->Alto, 1e-9);
}

TEST(BandaDatos, LaBandaSeGuardaYLasPaginasSeNombranDeLasDosFormas) {
    test::CarpetaTemporal dir;
    TProyectoModelos proyecto;
    TInformeModelo inf;
    inf.Nombre = "Factura";
    TPagina p1 = Pagina();
    // From 40 to 95 mm there are 55 mm, which hold five whole rows; a sixth would end at 100.
    p1.Buscar("BandaDetalle")->Hasta = 95;
    p1.Buscar("BandaDetalle")->Conexion = "Conexion6";
    p1.Elementos[2].Formato = "numero";
    TPagina p2;
    p2.Nombre = "Pagina2";
    p2.Elementos = {Texto("", "Condiciones", 10)};
    inf.Paginas = {p1, p2};
    proyecto.Informes = {inf};
    EscribirProyectoModelos(proyecto, dir.Fichero("M.RAV"));
    TProyectoModelos leido = LeerProyectoModelos(dir.Fichero("M.RAV"));
    // f refers into leido, and banda and the page addresses compared below point into it too, so
    // leido must stay alive and its pages must not be moved.
    TInformeModelo& f = *leido.Informe("Factura");
    const TElemento* banda = BandaDatos(f.Paginas[0]);
    ASSERT_NE(banda, nullptr);
    EXPECT_EQ(banda->Nombre, "BandaDetalle");
    EXPECT_DOUBLE_EQ(banda->Hasta, 95);
    EXPECT_EQ(banda->Conexion, "Conexion6");
    EXPECT_TRUE(f.Paginas[0].Buscar("BandaPie")->AlFinal);
    EXPECT_EQ(f.Paginas[0].Elementos[2].Formato, "numero");

    // Addresses are compared, so the lookup must return the report's own page and not an equal
    // copy. The lower-case name below shows that case is ignored, and a prefix naming another
    // report finds nothing.
    EXPECT_EQ(f.Pagina("Pagina2"), &f.Paginas[1]);
    EXPECT_EQ(f.Pagina("Factura.Pagina2"), &f.Paginas[1]);
    EXPECT_EQ(f.Pagina("factura.pagina1"), &f.Paginas[0]);
    EXPECT_EQ(f.Pagina("Albaran.Pagina1"), nullptr);

    // The document asks for the rows of the band's connection; a page list
    // in either form picks the same pages.
    auto t = Filas(12);
    QStringList pedidas;
    // The return type is spelled out because the lambda must give the base data set pointer; t
    // keeps ownership.
    auto datos = [&](const QString& c) -> db::TDataSet* {
        pedidas << c;
        return t.get();
    };
    f.ListaPaginas = {"Factura.Pagina2", "Factura.Pagina1"};
    const TDocumento d = f.Documento(datos);
    // One request in total: the page without a band asks for no data.
    EXPECT_EQ(pedidas, QStringList{"Conexion6"});
    // The list also sets the order, so the single page of Pagina2 comes first, followed by the
    // three pages of rows.
    ASSERT_EQ(d.Paginas.size(), 4u);  // 5 rows a page until 95 mm: 5 + 5 + 2
    EXPECT_EQ(d.Paginas[0].Elementos[0].Texto, "Condiciones");
    // The same table serves a second run, so the layout has to start again from its first row to
    // reach four pages.
    f.ListaPaginas = {"Pagina2", "Pagina1"};
    EXPECT_EQ(f.Documento(datos).Paginas.size(), 4u);
    // A list that matches no page gives an empty document; it does not fall back to printing every
    // page.
    f.ListaPaginas = {"Albaran.Pagina1"};
    EXPECT_TRUE(f.Documento(datos).Paginas.empty());
}

// Measures no printer or screen can hold are refused when the file is read,
// naming the file; the program's own model still reads and prints its texts.
TEST(LeerModelo, LasMedidasFueraDeLoSensatoSeRechazan) {
    test::CarpetaTemporal dir;
    // The cases below replace exact pieces of this text, spaces included, so changing its layout
    // means changing them too.
    const QByteArray valido = R"({"codigo": 0, "informes": [{"nombre": "F", "paginas": [{"nombre": "Pagina1",
        "ancho": 210, "alto": 297, "elementos": [{"tipo": "texto", "nombre": "T", "x": 20, "y": 20,
        "ancho": 80, "alto": 6, "texto": "Fecha:", "tamano": 10}]}]}]})";
    struct Caso {
        const char* nombre;
        QByteArray de, a;
    } casos[] = {
        {"página de 5000 mm", R"("ancho": 210, "alto": 297)", R"("ancho": 5000, "alto": 5000)"},
        {"página negativa", R"("ancho": 210)", R"("ancho": -210)"},
        {"fuente de 10000 puntos", R"("tamano": 10)", R"("tamano": 10000)"},
        {"fuente negativa", R"("tamano": 10)", R"("tamano": -3)"},
        {"posición enorme", R"("x": 20)", R"("x": 1e300)"},
        {"alto enorme", R"("alto": 6)", R"("alto": -1e12)"},
        {"medida que no es número", R"("y": 20)", R"("y": "20")"},
        {"copias sin fin", R"("nombre": "F",)", R"("nombre": "F", "copias": 2000000000,)"},
    };
    const QString ruta = dir.Fichero("M.RAV");
    // The file is closed when the lambda returns, so its bytes are on disk before it is read. The
    // ASSERT leaves only the lambda, not the test.
    auto escribir = [&](const QByteArray& datos) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(datos);
    };
    for (const Caso& c : casos) {
        QByteArray datos = valido;
        // Without this check, a piece that is not found would leave the valid text unchanged, and
        // the case would fail as if the reader had accepted a bad measure.
        ASSERT_TRUE(datos.contains(c.de)) << c.nombre;
        datos.replace(c.de, c.a);
        escribir(datos);
        try {
            LeerProyectoModelos(ruta);
            ADD_FAILURE() << c.nombre;
        } catch (const db::ErrorBD& e) {
            EXPECT_TRUE(e.Mensaje().contains(ruta)) << c.nombre << ": " << e.Mensaje().toStdString();
        }
    }
    escribir(valido);
    // The unchanged text must still be read, which shows that the refusals above come from the
    // replaced values.
    EXPECT_EQ(LeerProyectoModelos(ruta).Informes.at(0).Paginas.at(0).Elementos.at(0).Fuente.Tamano, 10);

    TProyectoModelos programa = LeerProyectoModelos(QStringLiteral(VKT_FUENTES "/resources/modelos/VKTGES.RAV"));
    ASSERT_FALSE(programa.Informes.empty());
    // The skip comes after the refusal checks, so those run even where the tool is missing.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    const QString pdf = dir.Fichero("modelo.pdf");
    EscribirPDF(programa.Informes[0].Documento(), pdf);
    QProcess p;
    p.start("pdftotext", {"-layout", pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"Fecha:", "Código", "Descripción", "Cantidad"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
}
