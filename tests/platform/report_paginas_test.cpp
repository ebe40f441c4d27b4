// A banded listing written to PDF a page at a time, as each page is laid
// out, gives the pages and the PDF text of the whole document written at
// the end; fonts and their metrics are told apart by every field.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include "comun/Entorno.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Regional.h"
#include "platform/report/Bandas.h"
#include "platform/report/VentanaPreview.h"

using namespace vkt;
using namespace vkt::report;

namespace {

std::unique_ptr<db::TTablaMemoria> Filas(int n) {
    auto t = std::make_unique<db::TTablaMemoria>();
    t->AnadirCampo("CLI", db::TipoDato::Entero);
    t->AnadirCampo("NOM", db::TipoDato::Texto, 40);
    t->AnadirCampo("IMP", db::TipoDato::Real);
    t->CrearTabla();
    for (int i = 0; i < n; ++i) t->AnadirFila({i / 7, QString::fromUtf8("Cliente número %1").arg(i), (i % 13) * 1.25});
    return t;
}

// A listing with groups, sums, a bold group header, a page footer with the
// page number and a title on the first page.
void Componer(TReportBandas& r) {
    r.Titulo = "Clientes";
    r.Titulo1.Activa = true;
    r.Titulo1.Alto = 60;
    r.Titulo1.Fuente.Tamano = 14;
    TCelda titulo;
    titulo.Texto = QString::fromUtf8("Listado de clientes y años");
    r.Titulo1.Anadir(titulo);
    r.Cabecera.Activa = true;
    r.Cabecera.Alto = 30;
    TCelda col;
    col.Texto = "Nombre";
    r.Cabecera.Anadir(col);
    r.Grupos[0].Activa = true;
    r.Grupos[0].Alto = 28;
    r.Grupos[0].Clave = {"CLI"};
    r.Grupos[0].Fuente.Negrita = true;
    TCelda cli;
    cli.Clase = ClaseCelda::Dato;
    cli.Campo = "CLI";
    r.Grupos[0].Anadir(cli);
    r.Detalle.Activa = true;
    r.Detalle.Alto = 25;
    TCelda nom = cli;
    nom.Campo = "NOM";
    nom.Izquierda = 60;
    r.Detalle.Anadir(nom);
    TCelda imp = cli;
    imp.Campo = "IMP";
    imp.Izquierda = 700;
    imp.Alin = Alineacion::Derecha;
    imp.FuentePropia = true;
    imp.Fuente.Cursiva = true;
    r.Detalle.Anadir(imp);
    r.Pies[0].Activa = true;
    r.Pies[0].Alto = 30;
    TCelda sub;
    sub.Clase = ClaseCelda::Suma;
    sub.Campo = "IMP";
    sub.Izquierda = 700;
    sub.Alin = Alineacion::Derecha;
    sub.ReiniciarTrasImprimir = true;
    r.Pies[0].Anadir(sub);
    r.Resumen.Activa = true;
    r.Resumen.Alto = 30;
    sub.ReiniciarTrasImprimir = false;
    r.Resumen.Anadir(sub);
    r.PiePagina.Activa = true;
    r.PiePagina.Alto = 30;
    TCelda pagina;
    pagina.Nombre = "Pag";
    pagina.Izquierda = 900;
    r.PiePagina.Anadir(pagina);
    r.AlIniciarPagina = [&r](int n) { r.PiePagina.Buscar("Pag")->Texto = QString::fromUtf8("Página %1").arg(n); };
}

QString Texto(const QString& pdf, const QString& modo = "-layout") {
    QProcess p;
    p.start("pdftotext", {modo, pdf, "-"});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The first page of a PDF as pdftoppm paints it (grey, 100 dpi).
QImage Pintada(const QString& pdf) {
    QProcess p;
    p.start("pdftoppm", {"-gray", "-r", "100", "-singlefile", "-png", pdf, pdf});
    p.waitForFinished(60000);
    return QImage(pdf + ".png");
}

// The width in mm the shaper gives a text in a font made as the canvas
// makes its fonts.
double AnchoDelTrazado(const TFuente& f, const QString& texto) {
    QFont q(f.Familia);
    q.setPixelSize(std::max(1, int(f.Tamano * 25.4 / 72.0 * 100 + 0.5)));
    q.setBold(f.Negrita);
    q.setItalic(f.Cursiva);
    q.setHintingPreference(QFont::PreferNoHinting);
    q.setKerning(false);
    QImage superficie(1, 1, QImage::Format_RGB32);
    superficie.setDotsPerMeterX(int(1200 / 0.0254));
    superficie.setDotsPerMeterY(int(1200 / 0.0254));
    return QFontMetricsF(q, &superficie).horizontalAdvance(texto) / 100;
}

TFuente Letra(const QString& familia, double tamano, bool negrita = false, bool cursiva = false) {
    TFuente f;
    f.Familia = familia;
    f.Tamano = tamano;
    f.Negrita = negrita;
    f.Cursiva = cursiva;
    return f;
}

TElemento TextoEn(const QString& texto, double x, double y, const TFuente& f = TFuente()) {
    TElemento e;
    e.Texto = texto;
    e.X = x;
    e.Y = y;
    e.Ancho = 60;
    e.Alto = 5;
    e.Fuente = f;
    return e;
}

}  // namespace

TEST(PaginasListado, PaginaAPaginaIgualQueElDocumentoEntero) {
    test::CarpetaTemporal dir;
    auto datos = Filas(400);

    TReportBandas entero;
    Componer(entero);
    const TDocumento documento = entero.Generar(datos.get());
    ASSERT_GT(documento.Paginas.size(), 3u);

    TReportBandas aPaginas;
    Componer(aPaginas);
    std::vector<TPagina> vistas;
    TEscritorPDF pdf(dir.Fichero("paginas.pdf"), aPaginas.Titulo);
    const TDocumento resto = aPaginas.Generar(datos.get(), [&](const TPagina& p) {
        vistas.push_back(p);
        pdf.Pagina(p);
    });
    pdf.Terminar();
    EXPECT_TRUE(resto.Paginas.empty());
    EXPECT_EQ(resto.Titulo, "Clientes");
    EXPECT_EQ(aPaginas.PaginaActual(), int(documento.Paginas.size()));

    // Every page handed over complete: the same elements in the same places.
    ASSERT_EQ(vistas.size(), documento.Paginas.size());
    for (size_t i = 0; i < vistas.size(); ++i) {
        const auto& a = vistas[i].Elementos;
        const auto& b = documento.Paginas[i].Elementos;
        ASSERT_EQ(a.size(), b.size()) << "página " << i + 1;
        for (size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(a[k].Texto, b[k].Texto);
            EXPECT_DOUBLE_EQ(a[k].X, b[k].X);
            EXPECT_DOUBLE_EQ(a[k].Y, b[k].Y);
            EXPECT_DOUBLE_EQ(a[k].Ancho, b[k].Ancho);
        }
    }

    EscribirPDF(documento, dir.Fichero("entero.pdf"));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    const QString texto = Texto(dir.Fichero("entero.pdf"));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Listado de clientes y años")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Cliente número 399")));
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Página %1").arg(documento.Paginas.size())));
    EXPECT_EQ(Texto(dir.Fichero("paginas.pdf")), texto);
}

// Pages laid into the page store (a long listing's preview) are read back as
// they were laid out: drawn alike, pictures, boxes and colours included; the
// PDF and the preview of the stored document are those of the whole one.
TEST(PaginasListado, LasPaginasGuardadasSeLeenComoSeCompusieron) {
    test::CarpetaTemporal dir;
    auto datos = Filas(400);
    TReportBandas entero;
    Componer(entero);
    TDocumento documento = entero.Generar(datos.get());

    // A page of the other kinds of element.
    TPagina otra;
    otra.Nombre = "Otra";
    otra.Ancho = 100;
    otra.Alto = 60;
    otra.Bandeja = 2;
    TElemento caja = TextoEn("Caja", 10, 10, Letra("Arial", 9, true));
    caja.Tipo = TipoElemento::Caja;
    caja.Ancho = 40;
    caja.Alto = 20;
    caja.Fondo = QColor(200, 230, 255);
    caja.Color = Qt::darkRed;
    caja.Grosor = 0.5;
    TElemento imagen = TextoEn("", 60, 10);
    imagen.Tipo = TipoElemento::Imagen;
    imagen.Ancho = imagen.Alto = 20;
    imagen.Imagen = QImage(8, 8, QImage::Format_RGB32);
    imagen.Imagen.fill(QColor(20, 160, 40));
    TElemento memo = TextoEn(QString::fromUtf8("Línea uno\nlínea dos, más larga que la caja"), 10, 35, Letra("Arial", 8));
    memo.Tipo = TipoElemento::Memo;
    memo.Ancho = 30;
    memo.Alto = 15;
    memo.Alin = Alineacion::Derecha;
    otra.Elementos = {caja, imagen, memo};
    documento.Paginas.push_back(otra);

    auto guardadas = std::make_shared<TPaginasGuardadas>();
    for (const TPagina& p : documento.Paginas) guardadas->Anadir(p);
    TDocumento guardado;
    guardado.Titulo = documento.Titulo;
    guardado.Guardadas = guardadas;
    ASSERT_EQ(guardado.NumeroPaginas(), int(documento.Paginas.size()));
    for (int i : {guardado.NumeroPaginas() - 1, 0, 2}) {  // in any order
        const TPagina leida = guardado.Pagina(i);
        const TPagina& original = documento.Paginas[size_t(i)];
        EXPECT_EQ(leida.Nombre, original.Nombre);
        EXPECT_EQ(leida.Bandeja, original.Bandeja);
        EXPECT_EQ(leida.Elementos.size(), original.Elementos.size());
        EXPECT_EQ(ImagenPagina(leida, 60), ImagenPagina(original, 60)) << "página " << i + 1;
    }
    EXPECT_TRUE(guardado.Pagina(guardado.NumeroPaginas()).Elementos.empty());

    TVentanaPreview vista(guardado);
    vista.Ultima();
    EXPECT_EQ(vista.Pagina(), guardado.NumeroPaginas());
    EXPECT_EQ(vista.Paginas(), guardado.NumeroPaginas());

    EscribirPDF(documento, dir.Fichero("entero.pdf"));
    EscribirPDF(guardado, dir.Fichero("guardado.pdf"));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    EXPECT_EQ(Texto(dir.Fichero("guardado.pdf")), Texto(dir.Fichero("entero.pdf")));
}

TEST(PaginasListado, EscritorSinTerminarNoDejaFichero) {
    test::CarpetaTemporal dir;
    const QString ruta = dir.Fichero("listado.pdf");
    {
        QFile viejo(ruta);
        ASSERT_TRUE(viejo.open(QIODevice::WriteOnly));
        viejo.write("antes");
    }
    {
        TEscritorPDF pdf(ruta, "x");
        TPagina p;
        TElemento e;
        e.Texto = "a medias";
        p.Elementos.push_back(e);
        pdf.Pagina(p);
    }  // let go without Terminar: the old file stays
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "antes");
    EXPECT_EQ(QDir(dir.Ruta()).entryList(QDir::Files), QStringList{"listado.pdf"});
    EXPECT_THROW(TEscritorPDF(dir.Fichero("no/existe.pdf"), "x"), db::ErrorBD);
}

// The width of a text follows each field of its font, whichever was asked
// for just before.
TEST(PaginasListado, MetricasPorFuente) {
    std::vector<TFuente> fuentes(5);
    fuentes[1].Negrita = true;
    fuentes[2].Cursiva = true;
    fuentes[3].Tamano = 16;
    fuentes[4].Familia = "Courier";
    const QString t = "WWWW iiii 0000";
    std::vector<double> ancho;
    for (const TFuente& f : fuentes) ancho.push_back(AnchoTexto(f, t));
    EXPECT_GT(ancho[1], ancho[0]);
    EXPECT_NEAR(ancho[3], ancho[0] * 2, ancho[0] * 0.1);
    EXPECT_NE(ancho[4], ancho[0]);
    // Asked for again in another order, each font keeps its own width.
    for (int i : {3, 0, 1, 1, 4, 2, 0, 3})
        EXPECT_DOUBLE_EQ(AnchoTexto(fuentes[size_t(i)], t), ancho[size_t(i)]) << "fuente " << i;
}

// A real prints as its 15 significant digits with the regional separator,
// whether it is a short decimal (written straight) or any other real.
TEST(PaginasListado, RealesConQuinceCifras) {
    const auto general = [](double d, QChar sep) {
        QString t = QString::number(d, 'g', 15);
        if (t.contains('e')) t = QString::number(d, 'f', 6);
        return t.replace('.', sep);
    };
    std::vector<double> reales = {0.0,   -0.0,    1.25,         -1.25,      0.1,     0.07,     0.1 + 0.2,
                                  2.675, 1234.5678, 0.0001,     -0.0005,    0.00001, 5e-5,     1.0 / 3,
                                  -7,    1e10 + 0.5, 99999999999.9999, 1e11, 123456789012.25, 1e15, 1e20,
                                  -1e11 + 0.0001, 12.30001, 0.99995, 4503599627370497.0, 0.1f};
    for (int i = -2000; i <= 2000; ++i) reales.insert(reales.end(), {i * 0.01, i * 0.0001, i * 1.25, i / 7.0});
    const os::TRegional antes = os::Regional();
    for (QChar sep : {QChar(','), QChar('.')}) {
        os::Regional().SeparadorDecimal = sep;
        for (double d : reales) EXPECT_EQ(TextoValorInforme(d), general(d, sep)) << d;
        EXPECT_EQ(TextoValorInforme(QVariant(1.5f)), general(1.5, sep));
    }
    os::Regional() = antes;
    EXPECT_EQ(TextoValorInforme(QVariant(std::nan(""))), "0");
    EXPECT_EQ(TextoValorInforme(QVariant(42)), "42");
}

// Texts are as wide as the shaper makes them, in fonts that only kern and
// in fonts that substitute glyphs, for plain Latin-1 and for the characters
// that only shaping places (soft hyphen, combining accent, other scripts).
TEST(PaginasListado, AnchosDelTrazado) {
    const std::vector<TFuente> fuentes = {Letra("Arial", 8), Letra("Arial", 10, true), Letra("Courier", 9, false, true),
                                          Letra("Times New Roman", 8), Letra("DejaVu Sans", 8)};
    const QStringList textos = {QString::fromUtf8("Cliente número 1234"),
                                "AVAWAY To Ta, LT Wa.",
                                "office fifty ffl",
                                QString::fromUtf8("ÀÉÎÕÜ ñç ¿¡ «» ½ ×÷ ÿ"),
                                QString::fromUtf8("precio 3 €"),
                                QString::fromUtf8("co\u00ADmún"),
                                QString::fromUtf8("nu\u0301mero"),
                                QString::fromUtf8("1\u00A0000,25"),
                                QString::fromUtf8("Ωμέγα"),
                                "",
                                " "};
    for (const TFuente& f : fuentes)
        for (const QString& t : textos) {
            EXPECT_DOUBLE_EQ(AnchoTexto(f, t), AnchoDelTrazado(f, t))
                << f.Familia.toStdString() << " " << t.toStdString();
            TElemento e = TextoEn(t, 0, 0, f);
            EXPECT_DOUBLE_EQ(MedirTexto(e), AnchoDelTrazado(f, t));
        }
}

// A page written by the PDF writer, which sends runs of plain texts as one
// text object, reads and paints as the same page drawn text by text: fonts
// and colours changing, texts aligned, clipped or on a background, lines and
// a box painted over a text in between, texts the shaper must place.
TEST(PaginasListado, ElPdfDiceYPintaLoQueCadaTexto) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty() || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        GTEST_SKIP() << "pdftotext or pdftoppm not installed";
    test::CarpetaTemporal dir;
    TPagina p;
    double y = 10;
    const auto fila = [&](const QString& texto, double x, const TFuente& f = TFuente()) -> TElemento& {
        p.Elementos.push_back(TextoEn(texto, x, y, f));
        return p.Elementos.back();
    };
    for (int i = 0; i < 12; ++i, y += 5) {
        fila(QString::fromUtf8("Cliente número %1").arg(i), 15);
        TElemento& imp = fila(QString::number(i * 1.25, 'f', 2), 100);
        imp.Alin = Alineacion::Derecha;
        imp.Ancho = 30;
        if (i % 4 == 1) fila(QString::fromUtf8("Año %1").arg(2020 + i), 140, Letra("Arial", 10, true));
        if (i % 4 == 2) fila(QString::fromUtf8("Rojo ñú"), 140).Color = Qt::red;
        if (i % 4 == 3) fila(QString::fromUtf8("Times: señal €"), 140, Letra("Times New Roman", 9));
    }
    fila("Centrado", 15).Alin = Alineacion::Centro;
    fila("Un texto demasiado largo para su caja estrecha", 80).Ancho = 12;
    fila("Con fondo", 150).Fondo = QColor(0xE0, 0xE0, 0xE0);
    y += 6;
    TElemento raya;
    raya.Tipo = TipoElemento::Linea;
    raya.X = 10;
    raya.Y = y;
    raya.Ancho = 180;
    p.Elementos.push_back(raya);
    fila("Bajo la caja", 15);
    TElemento caja;
    caja.Tipo = TipoElemento::Caja;
    caja.X = 14;
    caja.Y = y - 1;
    caja.Ancho = 20;
    caja.Alto = 6;
    caja.Fondo = Qt::white;
    p.Elementos.push_back(caja);
    fila("Sobre la caja", 40);
    fila(QString::fromUtf8("nu\u0301mero Ωμέγα co\u00ADmún"), 100);

    const QString tanda = dir.Fichero("tanda.pdf");
    {
        TEscritorPDF escritor(tanda, "x");
        escritor.Pagina(p);
        escritor.Terminar();
    }
    const QString uno = dir.Fichero("uno.pdf");
    {
        QPdfWriter pdf(uno);
        pdf.setResolution(600);
        pdf.setPageLayout(QPageLayout(QPageSize(QSizeF(p.Ancho, p.Alto), QPageSize::Millimeter, QString(),
                                                QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QPainter pintor(&pdf);
        DibujarPagina(pintor, p, pdf.resolution() / 25.4);
    }
    const QString texto = Texto(uno);
    EXPECT_TRUE(texto.contains(QString::fromUtf8("Cliente número 11"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromUtf8("señal €")));
    EXPECT_EQ(Texto(tanda), texto);
    EXPECT_EQ(Texto(tanda, "-raw"), Texto(uno, "-raw"));
    const QImage a = Pintada(tanda), b = Pintada(uno);
    ASSERT_FALSE(a.isNull());
    ASSERT_EQ(a.size(), b.size());
    int distintos = 0;
    for (int py = 0; py < a.height(); ++py)
        for (int px = 0; px < a.width(); ++px) distintos += a.pixel(px, py) != b.pixel(px, py);
    EXPECT_EQ(distintos, 0);
    if (const QString capturas = qEnvironmentVariable("VKT_CAPTURAS"); !capturas.isEmpty())
        a.save(capturas + "/listado_pdf_tanda.png");
}
