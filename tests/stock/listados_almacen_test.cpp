// The warehouse movement listings on desktop tables and Firebird, over a few
// entries, one exit and two transfers where one article is typed by its code,
// its reference and its barcode: the captions, the PDF text (title, heading
// lines, group headings, subtotals and totals), the columns kept with and
// without lots and expiry dates, and the spreadsheet cells without caption
// words.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include "comun/Entorno.h"
#include "reporting/Informe.h"
#include "stock/MovimientosPrueba.h"
#include "stock/TF53.h"
#include "stock/TF86.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class ListadosAlmacen : public EmpresaAlmacen {
protected:
    void SetUp() override {
        EmpresaAlmacen::SetUp();
        if (IsSkipped()) return;
        guardados = ServiciosListados();
        // Listings written in this company's own folder, apart from runs of
        // other tests at the same time.
        empresa.App->RutaTemporalesC = "C:\\LOCAL\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL/TEMP");
        // The files the listing windows' bars are bound to.
        for (int n : {1, 6})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                         CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        Fila(9, {{"COD", 40}, {"NOM", "Leche"}, {"BAR", "8410000000401"}});
        // Entries 1 (Central) and 2 (Norte), one exit; article 12 typed by code
        // and reference, article 40 by barcode and code.
        Linea(56, 1, 1, 20240110, 1, 12, "12", 5, "L1", 20301231, "Caja rota");
        Linea(56, 1, 2, 20240110, 1, 40, "8410000000401", 2);
        Linea(56, 2, 1, 20240220, 2, 12, "T-12", 3);
        Linea(56, 2, 2, 20240220, 2, 40, "40", 4);
        Linea(58, 7, 1, 20240115, 1, 12, "12", 1, "", 0, "Rotura");
        Traspaso(1, 1, 20240301, 1, 2, 12, "12", 2);
        Traspaso(1, 2, 20240301, 1, 2, 40, "8410000000401", 1);
        Traspaso(2, 1, 20240305, 2, 9, 40, "40", 6);
        ServiciosListados().Previsualizar = [this](const report::TDocumento&, TInforme& i) {
            lineas = QStringList{i.Linea1, i.Linea2, i.Linea3, i.Linea4};
            titulo = i.Titulo;
        };
        ServiciosListados().MostrarPDF = [this](const QString& f, const QString&) { pdf = f; };
        ServiciosListados().AbrirFichero = [this](const QString& f) {
            hoja = f;
            return true;
        };
    }
    void TearDown() override {
        ServiciosListados() = guardados;
        EmpresaAlmacen::TearDown();
    }
    void Linea(int fichero, int cod, int lin, int fec, int alm, int art, const char* numcla, double uni,
               const char* lote = "", int fcad = 0, const char* obs = "") {
        Fila(fichero, {{"COD", cod}, {"LIN", lin}, {"FEC", fec}, {"ALM", alm}, {"ART", art}, {"NUMCLA", numcla},
                       {"UNI", uni}, {"LOTE", lote}, {"FCAD", fcad}, {"OBS", obs}, {"SILOTE", *lote ? "*" : ""}});
    }
    void Traspaso(int cod, int lin, int fec, int almo, int almd, int art, const char* numcla, double uni) {
        Fila(34, {{"COD", cod}, {"LIN", lin}, {"FEC", fec}, {"ALMO", almo}, {"ALMD", almd}, {"ART", art},
                  {"NUMCLA", numcla}, {"UNI", uni}});
    }
    // The PDF text of a run to a PDF file (function 3).
    template <class F>
    QString Pdf(F& f) {
        pdf.clear();
        f.Barra1Funcion(3);
        EXPECT_TRUE(av.Mensajes.isEmpty()) << Mensajes().toStdString();
        EXPECT_FALSE(pdf.isEmpty());
        return pdf.isEmpty() ? QString() : TextoPdf(pdf);
    }
    // Every text of the spreadsheet a run wrote (function 4).
    template <class F>
    QString Hoja(F& f) {
        hoja.clear();
        f.Barra1Funcion(4);
        EXPECT_TRUE(av.Mensajes.isEmpty()) << Mensajes().toStdString();
        QProcess p;
        p.start("/usr/bin/python3",
                {"-c",
                 "import sys, zipfile\n"
                 "z = zipfile.ZipFile(sys.argv[1])\n"
                 "print(''.join(z.read(n).decode('utf-8') for n in z.namelist() if n.startswith('xl/')))",
                 hoja});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The units lines of a listing text: subtotal lines (a bare number) and
    // the end total, blanks collapsed.
    static QString Sumas(const QString& texto) {
        static const QRegularExpression numero("^[0-9][0-9.,]*$");
        QStringList r;
        for (const QString& l : texto.split('\n')) {
            const QString t = l.simplified();
            if (numero.match(t).hasMatch() || t.startsWith("Total")) r << t;
        }
        return r.join("|");
    }
    static bool SinPdfToText() { return QStandardPaths::findExecutable("pdftotext").isEmpty(); }

    ServiciosInforme guardados;
    QStringList lineas;
    QString titulo, pdf, hoja;
};

TEST_P(ListadosAlmacen, TitulosYUnSoloAlmacen) {
    EXPECT_EQ(Abrir<TF53>(53).windowTitle(), QString::fromUtf8("Listado de Entradas / Salidas de Almacén"));
    EXPECT_EQ(Abrir<TF86>(86).windowTitle(), "Listado de  Traspaso entre Almacenes");
    ParametrosActual().SiMultialmacen = false;
    TF53& f = Abrir<TF53>(53);
    EXPECT_TRUE(f.Almacen->isHidden());
    // The by-warehouse choice does not exist: a stale value lists by movement.
    f.Clasificacion->SetVe(3);
    f.Barra1Funcion(1);
    EXPECT_EQ(f.InformeTratar, f.Informes[0].get());
}

// Entries and exits to PDF: each classification with its title, heading
// lines, group headings and units; an article typed as code, reference and
// barcode is one group headed by its code and name.
TEST_P(ListadosAlmacen, EntradasYSalidasEnPdf) {
    if (SinPdfToText()) GTEST_SKIP() << "pdftotext not installed";
    struct Caso {
        int tipo, clase, desde, hasta, producto, almacen;
        std::vector<const char*> hay, falta;
        std::vector<std::pair<const char*, int>> veces;  // text and how often it shows
        const char* sumas;
    } casos[] = {
        {1, 1, 0, 0, 0, 0,
         {"Entradas de Almacén", "Entrada: 1", "Entrada: 2", "Fecha: 10/01/2024", "Almacén: 1 Central", "Tornillo",
          "Leche", "Nº Lote", "L1", "F. Caducidad", "31/12/2030", "Caja rota", "8410000000401", "T-12"},
         {"Rotura", "Producto: "},
         {},
         "7|7|Total (4 registros) 14"},
        // Exits: their own file and title, the movement headed "Salida: ".
        {2, 1, 0, 0, 0, 0, {"Salidas de Regularización", "Salida: 7", "Rotura"}, {"Caja rota", "Entrada: "}, {},
         "1|Total (1 registro) 1"},
        {1, 2, 0, 0, 0, 0,
         {"Producto: 12 Tornillo", "Producto: 40 Leche"},
         {"Producto: T-12", "Producto: 8410000000401"},
         {{"Producto: 12 Tornillo", 1}, {"Producto: 40 Leche", 1}},
         "8|6|Total (4 registros) 14"},
        {1, 3, 0, 0, 0, 0,
         {"Almacén: 1 Central", "Almacén: 2 Norte", "Producto: 12 Tornillo", "Producto: 40 Leche"},
         {"Producto: 8410000000401"},
         {{"Producto: 12 Tornillo", 2}, {"Producto: 40 Leche", 2}},
         "5|2|7|3|4|7|Total (4 registros) 14"},
        // The selection narrows the rows and is told in the heading lines.
        {1, 2, 20240101, 20240131, 12, 1,
         {"De 01/01/2024 A 31/01/2024", "Producto: 12 Tornillo", "Almacén: 1 Central"},
         {"Leche", "Norte"},
         {},
         "5|Total (1 registro) 5"},
    };
    for (const Caso& c : casos) {
        TF53& f = Abrir<TF53>(53);
        f.Tipo->SetVe(c.tipo);
        f.Clasificacion->SetVe(c.clase);
        if (c.desde) f.FechaInicial->SetValor(c.desde);
        if (c.hasta) f.FechaFinal->SetValor(c.hasta);
        if (c.producto) f.Producto->SetValor(c.producto);
        if (c.almacen) f.Almacen->SetValor(c.almacen);
        const QString texto = Pdf(f);
        const std::string donde = "tipo " + std::to_string(c.tipo) + " clase " + std::to_string(c.clase) + "\n" +
                                  texto.toStdString();
        const QString junto = texto.simplified();
        for (const char* t : c.hay) EXPECT_TRUE(junto.contains(QString::fromUtf8(t))) << t << " en " << donde;
        for (const char* t : c.falta) EXPECT_FALSE(junto.contains(QString::fromUtf8(t))) << t << " en " << donde;
        for (auto [t, n] : c.veces) EXPECT_EQ(texto.count(QString::fromUtf8(t)), n) << t << " en " << donde;
        EXPECT_EQ(Sumas(texto), QString::fromUtf8(c.sumas)) << donde;
        av.Mensajes.clear();
    }
    // The typed codes reach the statement as bound values.
    TF53& f = Abrir<TF53>(53);
    f.Producto->SetValor(12);
    f.Barra1Funcion(1);
    const SentenciaListado s = f.InformeTratar->ComponerSQL("COD,NUMCLA");
    EXPECT_FALSE(s.Sql.contains("12")) << s.Sql.toStdString();
    EXPECT_TRUE(s.Parametros.contains(QVariant(12)) || s.Parametros.contains(QVariant(qlonglong(12))));
}

// The lot, expiry and remark columns by movement and by product, with one or
// several warehouses: the columns not kept are off the page (2000) and those
// after them close up.
TEST_P(ListadosAlmacen, ColumnasSegunLotesYCaducidad) {
    struct Caso {
        bool varios, lotes, caducidad;
        int clase;
        int almacen, unidades, lote, cad, obs;  // left positions of those columns
    } casos[] = {
        {true, true, true, 1, 320, 490, 610, 750, 850},
        {true, true, false, 1, 320, 490, 610, 2000, 750},
        {true, false, false, 1, 320, 490, 2000, 2000, 640},
        {false, true, true, 1, 2000, 490, 610, 750, 850},
        {true, true, true, 2, 210, 490, 600, 750, 850},
        {true, true, false, 2, 210, 490, 600, 2000, 750},
        {true, false, false, 2, 210, 490, 2000, 2000, 640},
        {false, true, true, 2, 2000, 210, 350, 500, 600},
        {false, true, false, 2, 2000, 210, 350, 2000, 500},
        {false, false, false, 2, 2000, 210, 2000, 2000, 350},
    };
    for (const Caso& c : casos) {
        RParametrosActual& p = ParametrosActual();
        p.SiMultialmacen = c.varios;
        p.SiTrazabilidad = c.lotes;
        p.SiFechaCadLotes = c.caducidad;
        TF53& f = Abrir<TF53>(53);
        f.Clasificacion->SetVe(c.clase);
        f.Barra1Funcion(1);
        ASSERT_TRUE(f.InformeTratar);
        const TInforme& i = *f.InformeTratar;
        // 1-based columns of warehouse, units, lot, expiry and remarks.
        const std::array<int, 5> col = c.clase == 1 ? std::array<int, 5>{3, 6, 7, 8, 9} : std::array<int, 5>{4, 5, 6, 7, 8};
        const std::array<int, 5> esperado{c.almacen, c.unidades, c.lote, c.cad, c.obs};
        for (size_t k = 0; k < col.size(); ++k)
            EXPECT_EQ(i.MarcaEntero(col[k], 7), esperado[k])
                << "clase " << c.clase << " varios " << c.varios << " lotes " << c.lotes << " cad " << c.caducidad
                << " columna " << col[k];
    }
    if (SinPdfToText()) return;
    ParametrosActual().SiTrazabilidad = false;
    TF53& f = Abrir<TF53>(53);
    f.Clasificacion->SetVe(2);
    const QString texto = Pdf(f);
    EXPECT_FALSE(texto.contains(QString::fromUtf8("Nº Lote"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Observaciones")) << texto.toStdString();
}

// Transfers by transfer and by product, and the heading lines of the selection.
TEST_P(ListadosAlmacen, TraspasosEnPdf) {
    if (SinPdfToText()) GTEST_SKIP() << "pdftotext not installed";
    TF86& f = Abrir<TF86>(86);
    QString texto = Pdf(f);
    for (const char* t : {"Listado de Traspaso entre Almacenes", "Traspaso: 1", "Traspaso: 2", "Fecha: 01/03/2024",
                          "Origen: 1", "Destino: 2", "Tornillo", "Leche"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The plain listing has no unit totals.
    EXPECT_EQ(Sumas(texto), QString("Total (3 registros)")) << texto.toStdString();

    f.Clasificacion->SetVe(2);
    texto = Pdf(f);
    // Every line names both warehouses (the unknown 9 only its code).
    for (const char* t : {"Listado de Traspaso entre Almacenes (Por Producto)", "Producto: 12 Tornillo",
                          "Producto: 40 Leche", "1 Central 2 Norte 1", "2 Norte 9 6"})
        EXPECT_TRUE(texto.simplified().contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_EQ(texto.count("Producto: 40 Leche"), 1) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Producto: 8410000000401")) << texto.toStdString();
    // By product: a subtotal per article, no end total.
    EXPECT_EQ(Sumas(texto), QString("2|7|Total (3 registros)")) << texto.toStdString();

    // Heading lines: dates, both warehouses and the article; an unknown
    // warehouse narrows the rows without a line of its own.
    const struct {
        int desde, hasta, origen, destino, producto;
        const char* lineas;
    } casos[] = {
        {20240301, 20240331, 1, 2, 12, "Del 01/03/2024 Al 31/03/2024|A.Origen.: 1 Central|A.Destino.: 2 Norte|Producto: 12 Tornillo"},
        {0, 20240331, 0, 0, 0, "Al 31/03/2024|||"},
        {0, 0, 0, 9, 0, "|||"},
    };
    for (const auto& c : casos) {
        TF86& g = Abrir<TF86>(86);
        if (c.desde) g.FechaInicial->SetValor(c.desde);
        if (c.hasta) g.FechaFinal->SetValor(c.hasta);
        if (c.origen) g.AlmacenOrigen->SetValor(c.origen);
        if (c.destino) g.AlmacenDestino->SetValor(c.destino);
        if (c.producto) g.Producto->SetValor(c.producto);
        g.Barra1Funcion(1);
        EXPECT_EQ(lineas.join("|"), QString::fromUtf8(c.lineas));
    }
    TF86& g = Abrir<TF86>(86);
    g.Clasificacion->SetVe(2);
    g.AlmacenDestino->SetValor(9);
    texto = Pdf(g);
    EXPECT_EQ(Sumas(texto), QString("6|Total (1 registro)")) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Tornillo")) << texto.toStdString();
}

// In a spreadsheet the group cells hold bare values: no caption words.
TEST_P(ListadosAlmacen, HojaSinPalabrasDeCabecera) {
    TF53& f = Abrir<TF53>(53);
    f.Clasificacion->SetVe(2);
    QString celdas = Hoja(f);
    for (const char* t : {"Caja rota", "12 Tornillo", "40 Leche"})
        EXPECT_TRUE(celdas.contains(t)) << t << celdas.toStdString();
    EXPECT_FALSE(celdas.contains("Producto: ")) << celdas.toStdString();
    f.Clasificacion->SetVe(1);
    celdas = Hoja(f);
    EXPECT_TRUE(celdas.contains("Caja rota")) << celdas.toStdString();
    for (const char* t : {"Entrada: ", "Fecha: ", "Almacén: "})
        EXPECT_FALSE(celdas.contains(QString::fromUtf8(t))) << t << celdas.toStdString();
    TF86& g = Abrir<TF86>(86);
    celdas = Hoja(g);
    EXPECT_TRUE(celdas.contains("Central")) << celdas.toStdString();
    g.Clasificacion->SetVe(2);
    celdas = Hoja(g);
    EXPECT_TRUE(celdas.contains("40 Leche")) << celdas.toStdString();
    EXPECT_FALSE(celdas.contains("Producto: ")) << celdas.toStdString();
    for (const char* t : {"Traspaso: ", "Origen: ", "Destino: "})
        EXPECT_FALSE(celdas.contains(t)) << t << celdas.toStdString();
}

}  // namespace

VKT_MOTORES(ListadosAlmacen);
