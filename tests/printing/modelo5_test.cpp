// The standard model 5: delivery notes and invoices of a company laid out as
// rows of the line-table work table (checked on the recording backend), their
// header and footer labels, and the real outputs: the PDF drawn on the page
// canvas (read back with pdftotext and pdftoppm), the PDF file written into a
// folder and the e-mail to the local mail server.
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QUuid>

#include "comun/CorreoPrueba.h"
#include "EmpresaImpresion.h"
#include "app/Aplicacion.h"
#include "platform/os/Rutas.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/net/Correo.h"
#include "printing/Impresion.h"
#include "sales/ServiciosImpresionVentas.h"
#include "reporting/EnvioCorreo.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Joins a list into one string, so that a single comparison checks content, number and order, and
// a failure shows the whole sequence. An empty list gives an empty string.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// The tests insert a document, print it and look either at the rows and operations recorded by the
// backend or at a real PDF or e-mail. The real outputs need EstablecerMotorModelos(nullptr) first,
// which replaces the recording backend by the page canvas.
class Modelo5 : public EmpresaImpresion {
protected:
    // One VAT group of 100 at 21 % gives the total of 121. An obra of 0 means that the note has no
    // work and prints no row for it.
    void Albaran(int codigo, int obra = 0) {
        Fila(17, "ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, NIF, OBR, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, "
                 "TOTIVA, TOT",
             {2024, "A", codigo, 20240310, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001, "Toledo",
              "A87654321", obra, 1, 100, 100, 100, 21, 21, 21, 121});
    }
    // The total is worked out from the arguments, for example 2 x 10 less 10 % = 18, so tests can
    // expect it in TEX5. The whole description goes to DESEXT even when it is short, and the first
    // 50 characters go to DES.
    void Linea(int fichero, int codigo, int lin, const QString& des, double can = 1, double pre = 10,
               double dto = 0) {
        // A description longer than DES goes to the extended description.
        Fila(fichero, "ANO, SER, COD, LIN, ART, DES, DESEXT, IVA, CAN, PREBRU, PORDTO, TOT",
             {2024, "A", codigo, lin, 7, des.left(50), des, 1, can, pre, dto, can * pre * (1 - dto / 100)});
    }
    // Invoice 7 with the VAT groups given as (base, rate) and withholding.
    void Factura(int codigo, const std::vector<std::pair<double, double>>& grupos, double retencion = 0) {
        // Column names and values grow side by side below, and each addition to one needs its
        // match in the other in the same order.
        QString columnas = "ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, NIF, PAG, IMPBRU, IMPNET, TOTIVA, TOT";
        double base = 0, iva = 0;
        // Both sums run over the groups: (100, 21), (50, 10), (20, 4) and (10, 5) give a base of
        // 180 and a VAT of 27.30.
        for (const auto& g : grupos) base += g.first, iva += g.first * g.second / 100;
        // The withholding is taken on the base and lowers the total: with 100 at 21 % and 15 %
        // withheld, 100 + 21 - 15 = 106.
        QVariantList v{2024, "A", codigo, 20240315, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001,
                       "Toledo", "A87654321", 1, base, base, iva, base + iva - base * retencion / 100};
        for (size_t i = 0; i < grupos.size(); ++i) {
            // The group columns are numbered from 1 and the vector from 0.
            const QString n = QString::number(i + 1);
            columnas += ", BIVA" + n + ", PIVA" + n + ", CIVA" + n;
            v << grupos[i].first << grupos[i].second << grupos[i].first * grupos[i].second / 100;
        }
        // Without withholding its three columns are left out of the insert instead of being
        // written as zero.
        if (retencion != 0) {
            columnas += ", PORRET, BASRET, CUORET";
            v << retencion << base << base * retencion / 100;
        }
        Fila(19, columnas, v);
    }
    // Paths are relative to the company's own folder, which is also where the document paths
    // beginning with "C:\" end up in the tests below.
    QString Ruta(const QString& relativa) const { return QDir(empresa.Carpeta.Ruta()).filePath(relativa); }
};

// ---- rows of the work table ----

TEST_P(Modelo5, PaginasDeVeintisieteFilasConSaltoDeNueve) {
    struct Caso {
        int lineas, registros;
        std::vector<int> conTexto;  // 1-based records holding a document line, in order
    };
    std::vector<int> primeras;
    for (int i = 1; i <= 27; ++i) primeras.push_back(i);
    std::vector<int> segunda = primeras;
    segunda.push_back(37);
    // A page has 27 rows and nine blank ones separate it from the next. 27 lines fill one page.
    // With 28 there are 27 + 9 + 27 = 63 records and the last line is on record 37. A single line
    // is still padded to 27.
    const Caso casos[] = {{27, 27, primeras}, {28, 63, segunda}, {1, 27, {1}}};
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas);
        // Each case uses its own document number, so the lines inserted for an earlier case do not
        // join the next.
        ++codigo;
        Albaran(codigo);
        for (int l = 1; l <= c.lineas; ++l) Linea(18, codigo, l, QString("Linea %1").arg(l));
        motor->Paginas = {"Pagina1", "Pagina2"};
        ImprimirAlbaranModelo5(2024, "A", codigo, true, report::Salida::Impresora, {}, {}, {});
        // This has to stop the test on a mismatch, because the records are indexed further down by
        // positions taken from the expected values.
        ASSERT_EQ(int(motor->Filas.size()), c.registros);
        std::vector<int> vistos;
        for (size_t i = 0; i < motor->Filas.size(); ++i) {
            // The key runs on without gaps through text rows and blank rows alike, over the page
            // change too.
            EXPECT_EQ(motor->Filas[i]["LIN"], QString::number(i + 1));
            if (motor->Filas[i].contains("TEX6")) vistos.push_back(int(i) + 1);
        }
        EXPECT_EQ(vistos, c.conTexto);
        // Blank rows hold their key only.
        for (size_t i = 0; i < motor->Filas.size(); ++i)
            if (!motor->Filas[i].contains("TEX6")) EXPECT_EQ(motor->Filas[i].size(), 1) << i;
        // The positions count from 1, so the last one, 37 in the second case, is index 36.
        const FilaImpresa& ultima = motor->Filas[size_t(c.conTexto.back() - 1)];
        EXPECT_EQ(ultima["TEX6"], QString("Linea %1").arg(c.lineas));
        EXPECT_EQ(ultima["TEX1"], "7");
        EXPECT_EQ(ultima["TEX2"], "1");
        EXPECT_EQ(ultima["TEX3"], "10,00");
        EXPECT_EQ(ultima["TEX5"], "10,00");
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

TEST_P(Modelo5, DescripcionEnVariasFilasLotesYObra) {
    ParametrosActual().VentasConMemo = true;
    ParametrosActual().SiTrazabilidad = true;
    ParametrosActual().SiFechaCadLotes = true;
    Fila(64, "COD, NOM", {3, "Reforma local"});
    Albaran(1, 3);
    // This description takes three rows of up to 40 characters. With the work on the first row and
    // a lot under each line, the table reads: work, three description rows, lot A1, "Tuerca", lot
    // B2, and blanks from index 7.
    Linea(18, 1, 1,
          "Tornillo de acero inoxidable de cabeza hexagonal con arandela incorporada para exteriores", 2, 10, 10);
    Linea(18, 1, 2, "Tuerca", 4, 1);
    // An expiry date of 0 means none, so this lot prints without the "F.Cad" part that the next
    // one has.
    Fila(113, "ANO, SER, COD, LIN, LOTE, CAN, FCAD", {2024, "A", 1, 1, "A1", 1.5, 0});
    Fila(113, "ANO, SER, COD, LIN, LOTE, CAN, FCAD", {2024, "A", 1, 2, "B2", 0.5, 20250131});

    // The setting removes only the lot's quantity in TEX7; the row with the lot number stays. The
    // second pass again expects 27 rows, so each run must replace the rows of the one before.
    for (bool noCantidad : {false, true}) {
        SCOPED_TRACE(noCantidad);
        ParametrosActual().NoImpCantidadLotes = noCantidad;
        ImprimirAlbaranModelo5(2024, "A", 1, true, report::Salida::Impresora, {}, {}, {});
        ASSERT_EQ(motor->Filas.size(), 27u);
        const auto& f = motor->Filas;
        EXPECT_EQ(f[0]["TEX6"], "OBRA: Reforma local");
        // The row of the work holds its key and its text, without code or figures.
        EXPECT_EQ(f[0].size(), 2);
        // Three description rows: the code on the first, the figures on the last.
        EXPECT_EQ(f[1]["TEX1"], "7");
        EXPECT_FALSE(f[1].contains("TEX2"));
        EXPECT_FALSE(f[2].contains("TEX1"));
        EXPECT_FALSE(f[2].contains("TEX2"));
        EXPECT_EQ(f[3]["TEX2"], "2");
        EXPECT_EQ(f[3]["TEX3"], "10,00");
        EXPECT_EQ(f[3]["TEX4"], "10%");
        EXPECT_EQ(f[3]["TEX5"], "18,00");
        // Justifying puts extra spaces between words, so simplified() reduces them before the
        // three rows are compared with the original text.
        EXPECT_EQ((f[1]["TEX6"] + " " + f[2]["TEX6"] + " " + f[3]["TEX6"]).simplified(),
                  "Tornillo de acero inoxidable de cabeza hexagonal con arandela incorporada para exteriores");
        EXPECT_EQ(f[1]["TEX6"].size(), 40);  // justified
        EXPECT_EQ(f[4]["TEX6"], "  Lote: A1");
        EXPECT_EQ(f[5]["TEX6"], "Tuerca");
        EXPECT_EQ(f[6]["TEX6"], "  Lote: B2 - F.Cad: 31/01/2025");
        // value() gives an empty string for a missing key, so this holds when the quantity is not
        // written at all.
        EXPECT_EQ(f[4].value("TEX7"), noCantidad ? "" : "1,5");
        EXPECT_EQ(f[6].value("TEX7"), noCantidad ? "" : "0,5");
        EXPECT_EQ(f[7].size(), 1);
    }
}

TEST_P(Modelo5, AlbaranSinValorar) {
    Albaran(1);
    Linea(18, 1, 1, "Tuerca", 4, 1.25, 5);
    ImprimirAlbaranModelo5(2024, "A", 1, false, report::Salida::Impresora, {}, {}, {});
    ASSERT_FALSE(motor->Filas.empty());
    // Comparing the whole row also proves that price, discount and total are absent, although the
    // line has a price of 1.25 and a discount of 5.
    EXPECT_EQ(motor->Filas[0], (FilaImpresa{{"LIN", "1"}, {"TEX1", "7"}, {"TEX6", "Tuerca"}, {"TEX2", "4"}}));
    EXPECT_TRUE(Ops("AsignarTexto EtiTxtPrecio").isEmpty());
    EXPECT_TRUE(Ops("AsignarTexto EtiSuma").isEmpty());
    // An unvalued note hides both footers. The valued run below hides just the one for withholding
    // and so keeps BandaPie.
    EXPECT_EQ(S(Ops("OcultarBanda")), "OcultarBanda BandaPieRetencion | OcultarBanda BandaPie");

    // The operations of the unvalued run must go, or the lists compared below would hold both
    // runs.
    motor->Operaciones.clear();
    ImprimirAlbaranModelo5(2024, "A", 1, true, report::Salida::Impresora, {}, {}, {});
    EXPECT_EQ(S(Ops("OcultarBanda")), "OcultarBanda BandaPieRetencion");
    EXPECT_EQ(S(Ops("AsignarTexto EtiTxtPrecio")), "AsignarTexto EtiTxtPrecio=Precio");
    // One VAT group goes to the labels ending in 2.
    EXPECT_EQ(S(Ops("AsignarTexto EtiBase")), "AsignarTexto EtiBase2=100,00");
    EXPECT_EQ(S(Ops("AsignarTexto EtiPorcIva")), "AsignarTexto EtiPorcIva2=21%");
    EXPECT_EQ(S(Ops("AsignarTexto EtiImporte")), "AsignarTexto EtiImporte=121,00");
    EXPECT_EQ(S(Ops("AsignarTexto EtiTxtDocumento")), "AsignarTexto EtiTxtDocumento=Nº ALBARAN.:");
    EXPECT_EQ(S(Ops("AsignarTexto EtiNumero")), "AsignarTexto EtiNumero=A/1");
    EXPECT_EQ(S(Ops("AsignarTexto EtiEmpresa1")), "AsignarTexto EtiEmpresa1=Ferreteria Ejemplo SL");
    EXPECT_TRUE(S(Ops("CargarGrafico jpeg Logo ")).ends_with("DATOS/EMP_LOGO_1.JPG"));
    EXPECT_EQ(S(Ops("EjecutarImpresora")), "EjecutarImpresora ModeloEstandar");
}

// ---- invoices ----

TEST_P(Modelo5, FacturaConCuatroGruposDeIva) {
    // The four bases add up to the 180 of the single line. With several groups each one keeps its
    // own label number, unlike a lone group, which goes to number 2.
    Factura(7, {{100, 21}, {50, 10}, {20, 4}, {10, 5}});
    Linea(20, 7, 1, "Cemento", 1, 180);
    ImprimirFacturaModelo5(2024, "A", 7, report::Salida::Impresora, {}, {}, {});
    // Every VAT group of the header reaches the page.
    EXPECT_EQ(S(Ops("AsignarTexto EtiBase")),
              "AsignarTexto EtiBase1=100,00 | AsignarTexto EtiBase2=50,00 | AsignarTexto EtiBase3=20,00 | "
              "AsignarTexto EtiBase4=10,00");
    EXPECT_EQ(S(Ops("AsignarTexto EtiPorcIva")),
              "AsignarTexto EtiPorcIva1=21% | AsignarTexto EtiPorcIva2=10% | AsignarTexto EtiPorcIva3=4% | "
              "AsignarTexto EtiPorcIva4=5%");
    EXPECT_EQ(S(Ops("AsignarTexto EtiTxtDocumento")), "AsignarTexto EtiTxtDocumento=Nº FACTURA:");
    EXPECT_EQ(S(Ops("AsignarTexto EtiTxtBaseImponible")), "AsignarTexto EtiTxtBaseImponible=BASE IMPONIBLE");
    EXPECT_EQ(S(Ops("OcultarBanda")), "OcultarBanda BandaPieRetencion");
    // The signature line is switched off on an invoice with the normal footer. With withholding
    // that footer is hidden as a whole and no such call is expected.
    EXPECT_EQ(S(Ops("VisibleGrafico RayaFirma")), "VisibleGrafico RayaFirma 0");
    EXPECT_TRUE(Ops("AsignarTexto EtiRet").isEmpty());
    ASSERT_FALSE(motor->Filas.empty());
    EXPECT_EQ(motor->Filas[0]["TEX6"], "Cemento");
    EXPECT_EQ(motor->Filas[0]["TEX5"], "180,00");
}

TEST_P(Modelo5, FacturaConRetencion) {
    Factura(8, {{100, 21}}, 15);
    Linea(20, 8, 1, "Proyecto", 1, 100);
    ImprimirFacturaModelo5(2024, "A", 8, report::Salida::Impresora, {}, {}, {});
    // Withholding swaps the footers: the normal one is hidden, and the labels beginning with
    // EtiRet are filled in the other.
    EXPECT_EQ(S(Ops("OcultarBanda")), "OcultarBanda BandaPie");
    EXPECT_TRUE(Ops("VisibleGrafico RayaFirma").isEmpty());
    // The prefix matches two labels: the base of the VAT group, again under number 2 because it is
    // alone, and the base of the withholding.
    EXPECT_EQ(S(Ops("AsignarTexto EtiRetBase")),
              "AsignarTexto EtiRetBase2=100,00 | AsignarTexto EtiRetBaseRetencion=100,00");
    EXPECT_EQ(S(Ops("AsignarTexto EtiRetTxtRetencion")), "AsignarTexto EtiRetTxtRetencion=RETENCIÓN");
    EXPECT_EQ(S(Ops("AsignarTexto EtiRetPorcRet")), "AsignarTexto EtiRetPorcRet=15%");
    // The amount is 15 % of 100 and is printed without a sign, although it lowers the invoice
    // total.
    EXPECT_EQ(S(Ops("AsignarTexto EtiRetRetencion")), "AsignarTexto EtiRetRetencion=15,00");
    EXPECT_TRUE(Ops("AsignarTexto EtiSuma").isEmpty());
}

TEST_P(Modelo5, ObservacionesDeLaSerieAcabanEnLaUltimaFila) {
    // The text has three lines and ends in an empty one. That ending must be dropped: counted as
    // rows, it would push "Tercera" up from the last row.
    Insertar("UPDATE " + Tabla(15) + " SET OBS=? WHERE COD='A'", {"Primera linea\r\nSegunda linea\r\nTercera\r\n\r\n"});
    Factura(9, {{100, 21}});
    for (int l = 1; l <= 10; ++l) Linea(20, 9, l, QString("Linea %1").arg(l));
    ImprimirFacturaModelo5(2024, "A", 9, report::Salida::Impresora, {}, {}, {});
    ASSERT_EQ(motor->Filas.size(), 27u);
    // The ten lines take indexes 0 to 9 and the three notes 24 to 26, that is 27 - 3 onwards. The
    // rows between them stay blank with just their key.
    for (int i = 10; i < 24; ++i) EXPECT_EQ(motor->Filas[size_t(i)].size(), 1) << i;
    EXPECT_EQ(motor->Filas[24]["TEX6"], "Primera linea");
    EXPECT_EQ(motor->Filas[25]["TEX6"], "Segunda linea");
    EXPECT_EQ(motor->Filas[26]["TEX6"], "Tercera");
}

// Electronic invoicing and a customer with administrative centres: the
// report with the centres and 24 rows a page.
TEST_P(Modelo5, FacturaConCentrosAdministrativos) {
    ParametrosActual().SiFacturae = true;
    // The customer has centres for roles 1 and 3 but none for 2 and 4, so the test covers both
    // filled and hidden boxes.
    Fila(135, "CLI, ROL, CEN", {42, 1, "L01234567"});
    Fila(135, "CLI, ROL, CEN", {42, 3, "L07654321"});
    Factura(7, {{100, 21}});
    for (int l = 1; l <= 25; ++l) Linea(20, 7, l, QString("Linea %1").arg(l));
    motor->Paginas = {"Pagina1", "Pagina2"};
    ImprimirFacturaModelo5(2024, "A", 7, report::Salida::Impresora, {}, {}, {});
    EXPECT_EQ(S(Ops("EjecutarImpresora")), "EjecutarImpresora ModeloEstandarAdm");
    ASSERT_EQ(motor->Filas.size(), 24u + 9 + 24);
    EXPECT_EQ(motor->Filas[23]["TEX6"], "Linea 24");
    EXPECT_EQ(motor->Filas[33]["TEX6"], "Linea 25");
    // Centres 1 and 3 are shown; the boxes and titles of 2 and 4 are not
    // (on both pages).
    EXPECT_EQ(S(Ops("AsignarTexto EtiCentroAdm")),
              "AsignarTexto EtiCentroAdm1=L01234567 | AsignarTexto EtiCentroAdm3=L07654321 | "
              "AsignarTexto EtiCentroAdm1=L01234567 | AsignarTexto EtiCentroAdm3=L07654321");
    EXPECT_EQ(S(Ops("VisibleGrafico CuadroCentroAdm")),
              "VisibleGrafico CuadroCentroAdm2 0 | VisibleGrafico CuadroCentroAdm4 0 | "
              "VisibleGrafico CuadroCentroAdm2 0 | VisibleGrafico CuadroCentroAdm4 0");
    EXPECT_EQ(Ops("AsignarTextosPrefijo TitCentroAdm2*=").size(), 2);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);

    // Without electronic invoicing the centres are not looked at.
    ParametrosActual().SiFacturae = false;
    motor->Operaciones.clear();
    ImprimirFacturaModelo5(2024, "A", 7, report::Salida::Impresora, {}, {}, {});
    // The centres are still in the database, so the setting alone decides the return to the normal
    // report.
    EXPECT_EQ(S(Ops("EjecutarImpresora")), "EjecutarImpresora ModeloEstandar");
    EXPECT_TRUE(Ops("AsignarTexto EtiCentroAdm").isEmpty());
}

TEST_P(Modelo5, OtrasSalidasNoImprimen) {
    Factura(7, {{100, 21}});
    for (int salida : {0, 5, 6}) {
        // The search for "Ejecutar" below is by prefix and catches any kind of run, so leftovers
        // of an earlier output would spoil it.
        motor->Operaciones.clear();
        ImprimirFacturaModelo5(2024, "A", 7, report::SalidaImpresion(salida), {}, {}, {});
        EXPECT_TRUE(Ops("Ejecutar").isEmpty()) << salida;
    }
    // The delivery note has no folder output.
    Albaran(1);
    motor->Operaciones.clear();
    ImprimirAlbaranModelo5(2024, "A", 1, true, report::Salida::FicheroPDF, Ruta("SALIDA"), "X", {});
    EXPECT_TRUE(Ops("Ejecutar").isEmpty());
}

// ---- real outputs ----

QString TextoPdf(const QString& pdf) {
    QProcess p;
    // The "-" sends the text to standard output, and -layout keeps the columns in their places. If
    // the tool cannot start, the result is empty and the searches of the callers fail.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_P(Modelo5, PdfEnCarpetaConSuTexto) {
    EstablecerMotorModelos(nullptr);  // the page canvas
    Factura(7, {{100, 21}, {50, 10}, {20, 4}, {10, 5}});
    for (int l = 1; l <= 28; ++l) Linea(20, 7, l, QString("Articulo numero %1").arg(l), l, 2);
    // The folder has to exist beforehand: printing into one that is missing must return false, as
    // checked at the end with NOEXISTE.
    QDir().mkpath(Ruta("SALIDA"));
    // ImprimirFactura reaches the printing code through a hook, and this call installs it.
    RegistrarImpresion();
    // Through the invoice hook of the sales documents, as the e-invoice sending calls it.
    EXPECT_TRUE(ImprimirFactura(2024, "A", 7, 5, 1, report::Salida::FicheroPDF, "C:\\SALIDA", "Factura_A_7", {}));
    // The given name has no extension, and the output adds ".PDF" in capitals. The case matters
    // where file names distinguish it.
    const QString pdf = Ruta("SALIDA/Factura_A_7.PDF");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(avisos.Mensajes);
    const QString texto = TextoPdf(pdf);
    // The texts are UTF-8 literals, and fromUtf8 is needed for "Nº" to match. They cover header,
    // lines of both pages, the four VAT rates, footer and payment method.
    for (const char* t : {"Ferreteria Ejemplo SL", "Construcciones Lopez SA", "Avenida Sol 5", "45001 Toledo",
                          "Nº FACTURA:", "A/7", "15/03/2024", "Articulo numero 1", "Articulo numero 27",
                          "Articulo numero 28", "100,00", "21%", "10%", "4%", "5%", "SUMA", "IMPORTE", "Contado"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t;
    // The 28th line goes to the second page, with the footer.
    const QStringList paginas = texto.split('\f', Qt::SkipEmptyParts);
    // Two pages must exist before they are indexed. This also keeps an empty text from passing the
    // negative checks that follow.
    ASSERT_GE(paginas.size(), 2);
    EXPECT_FALSE(paginas[0].contains("Articulo numero 28"));
    // The footer belongs to the last page alone; the first one ends with its lines.
    EXPECT_FALSE(paginas[0].contains("IMPORTE"));
    EXPECT_TRUE(paginas[1].contains("Articulo numero 28"));
    EXPECT_TRUE(paginas[1].contains("IMPORTE"));
    // The pages render.
    const QString destino = qEnvironmentVariable("VKT_CAPTURAS").isEmpty()
                                ? Ruta("SALIDA/pagina")
                                : QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath("modelo5_factura");
    QProcess p;
    // A low resolution is enough here, as the test asks whether the pages can be drawn and not how
    // they look. destino is the start of the image names, to which pdftoppm adds the page number.
    p.start("pdftoppm", {"-png", "-r", "50", pdf, destino});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    // pdftoppm may pad the page number with zeros, so both spellings are accepted.
    EXPECT_TRUE(QFileInfo::exists(destino + "-1.png") || QFileInfo::exists(destino + "-01.png"));
    // The run's copy of the model is gone and the model stays the project.
    EXPECT_TRUE(QDir(Ruta("TEMP")).entryList({"ModeloEstandar_*"}).isEmpty());
    EXPECT_TRUE(ProyectoModelos().endsWith("VKTGES.RAV"));
    // A file that could not be written is no success for the caller.
    EXPECT_FALSE(ImprimirFactura(2024, "A", 7, 5, 1, report::Salida::FicheroPDF, "C:\\NOEXISTE", "Factura_A_7", {}));
    // The hook is shared by the whole process and would otherwise stay installed after this test.
    EstablecerImprimirFactura(nullptr);
}

// The mail server of scripts/peers/smtp.sh.
// The quantity column holds the longest quantity a line takes, whole, beside
// a description that fills its own column.
TEST_P(Modelo5, LaCantidadMasLargaSeImprimeEntera) {
    EstablecerMotorModelos(nullptr);  // the page canvas
    Factura(8, {{1000, 21}});
    // A billion units at 0.000001 come to 1000, the base of the invoice, so the large quantity
    // leaves the amounts ordinary. The description has exactly 50 characters, so DES holds it
    // uncut.
    Linea(20, 8, 1, "DESCRIPCION MUY LARGA DEL ARTICULO DE LA LINEA UNO", 1000000000, 0.000001);
    QDir().mkpath(Ruta("SALIDA"));
    RegistrarImpresion();
    EXPECT_TRUE(ImprimirFactura(2024, "A", 8, 5, 1, report::Salida::FicheroPDF, "C:\\SALIDA", "Factura_A_8", {}));
    const QString pdf = Ruta("SALIDA/Factura_A_8.PDF");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(avisos.Mensajes);
    const QString texto = TextoPdf(pdf);
    // The figure must come out in one piece with its thousands points. If it were cut or split
    // over two lines, this search would not find it.
    EXPECT_TRUE(texto.contains("1.000.000.000")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("DESCRIPCION MUY LARGA DEL ARTICULO")) << texto.toStdString();
}

TEST_P(Modelo5, CorreoConElPdfAlServidor) {
    const test::BuzonPrueba buzon("empresa");
    // Without the local mail server the test is skipped and not failed, so the rest of the suite
    // can run without it.
    if (!buzon.Disponible())
        GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    EstablecerMotorModelos(nullptr);
    TAplicacion& app = *empresa.App;
    // The settings point to the test mailbox before anything is sent, so the message stays on the
    // local server.
    UsarServidorCorreo(app, buzon.Origen);
    EnvioSilencioso = true;
    Albaran(7);
    Linea(18, 7, 1, "Tuerca", 4, 1);
    ImprimirAlbaranModelo5(2024, "A", 7, true, report::Salida::Correo, "cliente@uno.example", "Su albaran", "Adjunto el albaran.");
    const QList<QByteArray> m = buzon.Nuevos(0, 1);
    // The global settings are put back before the assertion, because a failed ASSERT leaves the
    // function at once and later tests would inherit them.
    EnvioSilencioso = false;
    net::EstablecerFicheroCACorreo(QString());
    ASSERT_EQ(m.size(), 1) << S(avisos.Mensajes);
    const QByteArray correo = m[0];
    // The envelope recipient is checked, which is the address handed to the server and not just
    // the one written in the message.
    EXPECT_TRUE(correo.contains("X-Envelope-To: cliente@uno.example"));
    EXPECT_TRUE(correo.contains("Subject: Su albaran"));
    // The attachment is named from year, series and number, with the number padded to eight
    // digits: note 7 becomes 00000007.
    EXPECT_TRUE(correo.contains("filename=\"EMP_2024_A_00000007.PDF\""));
}

VKT_MOTORES(Modelo5);

}  // namespace
