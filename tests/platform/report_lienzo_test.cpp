// The page canvas, the banded report over a dataset, PDF files, the model
// layout file and barcodes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "comun/Entorno.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "platform/report/Modelo.h"

using namespace vkt;
using namespace vkt::report;

namespace {

// Texts of the document page by page, in drawing order.
std::vector<QStringList> Textos(const TDocumento& d) {
    // A page without visible text still adds an empty list, so an index here is also the page
    // index in the document.
    std::vector<QStringList> r;
    for (const TPagina& p : d.Paginas) {
        QStringList l;
        for (const TElemento& e : p.Elementos)
            if (e.Tipo == TipoElemento::Texto && e.Visible) l << e.Texto;
        r.push_back(l);
    }
    return r;
}

// Fields come first, then the table is created, then rows go in, with values in the order A, B,
// IMP. The caller owns the table and must keep it alive while a report reads it through the raw
// pointer.
std::unique_ptr<db::TTablaMemoria> Datos(const std::vector<QVariantList>& filas) {
    auto t = std::make_unique<db::TTablaMemoria>();
    t->AnadirCampo("A", db::TipoDato::Texto, 5);
    t->AnadirCampo("B", db::TipoDato::Texto, 5);
    t->AnadirCampo("IMP", db::TipoDato::Real);
    t->CrearTabla();
    for (const auto& f : filas) t->AnadirFila(f);
    return t;
}

TCelda Dato(const QString& campo, double izq) {
    TCelda c;
    c.Clase = ClaseCelda::Dato;
    c.Campo = campo;
    c.Izquierda = izq;
    return c;
}

// With reinicia the sum starts again from zero once printed, as a group subtotal needs; without it
// the sum runs on to the end of the report.
TCelda Suma(const QString& campo, bool reinicia) {
    TCelda c;
    c.Clase = ClaseCelda::Suma;
    c.Campo = campo;
    c.Izquierda = 500;
    c.ReiniciarTrasImprimir = reinicia;
    return c;
}

}  // namespace

TEST(Bandas, LosGruposRompenPorLaClaveCompletaYLasSumasSeReinician) {
    auto t = Datos({{"x", "1", 1.5}, {"x", "1", 2.0}, {"x", "2", 4.0}, {"y", "2", 8.0}});
    TReportBandas r;
    r.Grupos[0].Activa = true;
    // The data changes one field at a time: from x,1 to x,2 only B differs, and from x,2 to y,2
    // only A does. Both must start a new group.
    r.Grupos[0].Clave = {"A", "B"};  // breaks on A+B together
    r.Grupos[0].Anadir(Dato("A", 0));
    r.Grupos[0].Anadir(Dato("B", 50));
    r.Grupos[0].Alto = 20;
    r.Detalle.Activa = true;
    r.Detalle.Alto = 20;
    r.Detalle.Anadir(Dato("IMP", 500));
    r.Pies[0].Activa = true;
    r.Pies[0].Alto = 20;
    r.Pies[0].Anadir(Suma("IMP", true));
    r.Resumen.Activa = true;
    r.Resumen.Alto = 20;
    r.Resumen.Anadir(Suma("IMP", false));
    int cabeceras = 0;
    // Returning false suppresses just that header. The group's detail and footer are still
    // printed, and its sum still counts.
    r.Grupos[0].AntesDeImprimir = [&] { return ++cabeceras != 2; };  // the second header is not printed
    const auto textos = Textos(r.Generar(t.get()));
    ASSERT_EQ(textos.size(), 1u);
    // Group x,1 prints its header, 1,5 and 2, then the subtotal 3,5. Group x,2 has no header, so
    // only 4 and its subtotal 4 appear. Group y,2 prints its header, 8 and 8. The summary closes
    // with 3,5 + 4 + 8 = 15,5.
    EXPECT_EQ(textos[0], (QStringList{"x", "1", "1,5", "2", "3,5", "4", "4", "y", "2", "8", "8", "15,5"}));
}

TEST(Bandas, LasPaginasLlevanCabeceraPieYTituloRepetido) {
    std::vector<QVariantList> filas;
    for (int i = 0; i < 120; ++i) filas.push_back({QString::number(i), "", 1.0});
    auto t = Datos(filas);
    TReportBandas r;
    r.Titulo1.Activa = true;
    r.Titulo1.Alto = 100;
    TCelda titulo;
    titulo.Texto = "Listado";
    r.Titulo1.Anadir(titulo);
    TCelda repetido;
    repetido.Texto = "Listado (sigue)";
    // The repeated title gets its content here but stays inactive, so the first page carries only
    // the main title.
    r.TituloPagina.Anadir(repetido);
    r.TituloPagina.Alto = 20;
    r.Cabecera.Activa = true;
    r.Cabecera.Alto = 20;
    TCelda col;
    col.Texto = "Numero";
    r.Cabecera.Anadir(col);
    r.Detalle.Activa = true;
    r.Detalle.Alto = 25;
    r.Detalle.Anadir(Dato("A", 0));
    r.PiePagina.Activa = true;
    r.PiePagina.Alto = 20;
    TCelda pagina;
    pagina.Nombre = "Pag";
    r.PiePagina.Anadir(pagina);
    // Runs during Generar, before the footer of that page is drawn, so each page shows its own
    // number. The cell is found by the name it was given above.
    r.AlIniciarPagina = [&](int n) { r.PiePagina.Buscar("Pag")->Texto = QString("Pag %1").arg(n); };
    // Switching the band on when a page ends makes it appear from the second page onwards.
    r.AlTerminarPagina = [&](int) { r.TituloPagina.Activa = true; };
    const TDocumento d = r.Generar(t.get());
    const auto textos = Textos(d);
    // Three pages guarantee one in the middle, which is neither the first nor the last.
    ASSERT_GE(textos.size(), 3u);
    int filasVistas = 0;
    for (size_t i = 0; i < textos.size(); ++i) {
        const QStringList& p = textos[i];
        EXPECT_EQ(p.front(), i == 0 ? "Listado" : "Listado (sigue)");
        EXPECT_EQ(p.last(), QString("Pag %1").arg(i + 1));
        EXPECT_EQ(p.count("Numero"), 1);
        // Three texts on each page are not rows: the title, the column heading and the page
        // number. What remains must add up to the 120 rows, so a row lost or repeated at a page
        // break changes the total.
        filasVistas += int(p.size()) - 3;
        // Nothing is drawn below the bottom margin.
        for (const TElemento& e : d.Paginas[i].Elementos) EXPECT_LE(e.Y, 297 - 15 + 0.01);
    }
    EXPECT_EQ(filasVistas, 120);
}

TEST(Lienzo, ElPdfSeEscribeEnteroONoSeEscribe) {
    test::CarpetaTemporal dir;
    TDocumento d;
    d.Titulo = "Prueba";
    for (int i = 1; i <= 2; ++i) {
        TPagina p;
        TElemento e;
        e.Texto = QString::fromUtf8("Página %1 año").arg(i);
        e.X = 20;
        e.Y = 20;
        e.Ancho = 100;
        e.Alto = 10;
        e.Fuente.Tamano = 12;
        p.Elementos.push_back(e);
        d.Paginas.push_back(p);
    }
    // The second page is turned to landscape, so one document holds two page sizes.
    d.Paginas[1].Ancho = 297;
    d.Paginas[1].Alto = 210;
    const QString ruta = dir.Fichero("doc.pdf");
    EscribirPDF(d, ruta);
    const QString texto = test::TextoPdf(ruta);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Página 1 año")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Página 2 año")));

    // A folder that does not exist, and a target that cannot be replaced:
    // ErrorBD, and the old file (if any) is left as it was.
    EXPECT_THROW(EscribirPDF(d, dir.Fichero("no/existe.pdf")), db::ErrorBD);
    // Puts a folder with another folder inside where the PDF should go, so the finished file
    // cannot take that name.
    QDir().mkpath(dir.Fichero("ocupado.pdf/x"));
    EXPECT_THROW(EscribirPDF(d, dir.Fichero("ocupado.pdf")), db::ErrorBD);
    // Only doc.pdf from the first write may remain. The blocking folder is not listed, because the
    // filter takes files only.
    EXPECT_EQ(QDir(dir.Ruta()).entryList(QDir::Files), QStringList{"doc.pdf"});
}

TEST(Lienzo, ElModeloSeGuardaYSeLee) {
    test::CarpetaTemporal dir;
    TProyectoModelos p;
    p.Codigo = 114;
    TInformeModelo inf;
    inf.Nombre = "Factura";
    TPagina pg;
    TElemento t;
    t.Nombre = "EtiFecha";
    t.Texto = "01/02/2024";
    t.Alin = Alineacion::Derecha;
    t.Seccion = "Cabecera";
    t.Fuente.Negrita = true;
    TElemento s;
    s.Tipo = TipoElemento::Seccion;
    s.Nombre = "Cabecera";
    // Elements are visible unless told otherwise, so a flag lost while saving would come back as
    // true and be noticed.
    s.Visible = false;
    TElemento j;
    j.Tipo = TipoElemento::Imagen;
    // No image data is set, so the flag has to survive on its own.
    j.Jpeg = true;
    j.Nombre = "Logo";
    TElemento b;
    b.Tipo = TipoElemento::CodigoBarras;
    b.Nombre = "EAN";
    b.Texto = "1234";
    pg.Elementos = {t, s, j, b};
    inf.Paginas = {pg};
    p.Informes = {inf};
    EscribirProyectoModelos(p, dir.Fichero("m.vkm"));
    TProyectoModelos l = LeerProyectoModelos(dir.Fichero("m.vkm"));
    // Saved as "Factura" and asked for in lower case: the lookup by name ignores case. Null means
    // not found, hence the ASSERT before the result is used.
    ASSERT_NE(l.Informe("factura"), nullptr);
    EXPECT_EQ(l.Codigo, 114);
    // The page was never given a name, yet after reading it answers to "Pagina1".
    TPagina* lp = l.Informe("Factura")->Pagina("Pagina1");
    ASSERT_NE(lp, nullptr);
    const TElemento* lt = lp->Buscar("EtiFecha");
    ASSERT_NE(lt, nullptr);
    EXPECT_EQ(lt->Texto, "01/02/2024");
    EXPECT_EQ(lt->Alin, Alineacion::Derecha);
    EXPECT_TRUE(lt->Fuente.Negrita);
    EXPECT_EQ(lt->Seccion, "Cabecera");
    EXPECT_FALSE(lp->Buscar("Cabecera")->Visible);
    EXPECT_TRUE(lp->Buscar("Logo")->Jpeg);
    EXPECT_EQ(lp->Buscar("EAN")->Tipo, TipoElemento::CodigoBarras);

    // Three ways to fail with one outcome: valid JSON with an unknown element type, text that is
    // not JSON, and a file that does not exist. Callers need to handle only ErrorBD.
    test::EscribirBytes(dir.Fichero("malo.vkm"), "{\"informes\": [{\"paginas\": [{\"elementos\": [{\"tipo\": \"x\"}]}]}]}");
    test::EscribirBytes(dir.Fichero("roto.vkm"), "no es json");
    for (const char* f : {"malo.vkm", "roto.vkm", "falta.vkm"})
        EXPECT_THROW(LeerProyectoModelos(dir.Fichero(f)), db::ErrorBD) << f;
}

TEST(Lienzo, UnaSeccionOcultaNoDibujaSusElementos) {
    TPagina p;
    TElemento caja;
    caja.Tipo = TipoElemento::Caja;
    caja.X = 10;
    caja.Y = 10;
    caja.Ancho = 50;
    caja.Alto = 50;
    caja.Fondo = Qt::black;
    // The box belongs to the section by name alone; this text has to match the section's Nombre.
    caja.Seccion = "S";
    TElemento s;
    s.Tipo = TipoElemento::Seccion;
    s.Nombre = "S";
    p.Elementos = {s, caja};
    // Taking 50 as dots per inch and the coordinates as millimetres, pixel 70 falls at 70 × 25.4 /
    // 50 = 35.56, well inside the box, which spans 10 to 60.
    EXPECT_EQ(QColor(ImagenPagina(p, 50).pixel(70, 70)), QColor(Qt::black));
    // The list holds copies, so the section is changed through its index and not through s. The
    // box itself stays visible, and the white pixel shows that hiding its section is enough.
    p.Elementos[0].Visible = false;
    EXPECT_EQ(QColor(ImagenPagina(p, 50).pixel(70, 70)), QColor(Qt::white));
}

TEST(Lienzo, CodigosDeBarras) {
    QString error;
    // A symbology that accepts letters and a hyphen as well as digits. Failure is reported by a
    // null image and a text in error, not by an exception.
    const QImage img = ImagenCodigoBarras(20, "VKT-0001", &error);
    ASSERT_FALSE(img.isNull()) << error.toStdString();
    EXPECT_GT(img.width(), 50);
    // EAN-13 (symbology 13) takes digits only.
    EXPECT_TRUE(ImagenCodigoBarras(13, "ABC", &error).isNull());
    EXPECT_FALSE(error.isEmpty());
}
