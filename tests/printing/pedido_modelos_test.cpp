// The built-in order models other than the standard layout: the rows of the
// work-table models, the pages of the row-label and multi-page models, their
// header and footer labels (recording backend), each model drawn on the page
// canvas, and the e-mail of an order to the local mail server.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "EmpresaPedidos.h"
#include "LienzoCapturado.h"
#include "comun/CorreoPrueba.h"
#include "platform/net/Correo.h"
#include "printing/Despachadores.h"
#include "printing/ImpresionPedido.h"
#include "reporting/EnvioCorreo.h"

using namespace vkt;
using namespace vkt::test;

namespace {

std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// Shared by all the models below. Celda gives an empty text both for a field that is blank and for
// one the row lacks, so a comparison with "" does not tell the two apart.
class PedidoModelos : public EmpresaPedidos {
protected:
    // The TEX fields of row n (from 1) of the rows printed.
    QString Celda(size_t n, const char* campo) { return motor->Filas.at(n - 1).value(QString::fromLatin1(campo)); }
    // A row always keeps its number, so a blank row has exactly one field, not zero. Rows count
    // from 1 here, as on paper.
    bool Vacia(size_t n) { return motor->Filas.at(n - 1).size() == 1; }
};

// ---- row-label models ----

TEST_P(PedidoModelos, Modelo2EnDosHojasConSusTotales) {
    Pedido(1);
    Lineas(1, 26);
    ImprimirPedidoFilas(2, 2024, 1, true);
    // Each sheet is sent as a job of its own, unlike model 8, which puts its pages in a single
    // one.
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList({"EjecutarImpresora Modelo2", "EjecutarImpresora Modelo2"}));
    EXPECT_EQ(TextosDe("Etihoja"), QStringList({"Hoja: 1/2", "Hoja: 2/2"}));
    EXPECT_EQ(TextosDe("EtiDES25"), QStringList{"Linea 25"});
    EXPECT_EQ(TextosDe("EtiDES1"), QStringList({"Linea 1", "Linea 26"}));
    EXPECT_EQ(TextosDe("EtiCAN1"), QStringList({"1", "1"}));
    EXPECT_EQ(TextosDe("EtiTOT1"), QStringList({"10,00", "10,00"}));
    EXPECT_EQ(TextosDe("TxtPrecio"), QStringList({"Precio", "Precio"}));
    // The totals only once, after the last line.
    const QStringList titulos{"IMPORTE NETO:", "21 % I.V.A. S/ 100,00:", "TOTAL:", "TOTAL Ptas.:"};
    // The last amount is the total in pesetas at the fixed rate of 166,386 per euro: 121 x 166,386
    // = 20.132,7, printed as 20.133.
    const QStringList valores{"100,00 €", "21,00 €", "121,00 €", "20.133 Ptas."};
    for (int k = 0; k < titulos.size(); ++k) {
        // The expected list has a single element, which also proves that the first sheet wrote no
        // totals. The labels count from 1, hence k + 1.
        EXPECT_EQ(TextosDe(QString("EtiTituloTotal%1").arg(k + 1)), QStringList{titulos[k]});
        EXPECT_EQ(TextosDe(QString("EtiTotales%1").arg(k + 1)), QStringList{valores[k]});
    }
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoModelos, Modelo2DaSitioATodosLosTotales) {
    // The second discount is worked out on the sum of the three bases, 100 + 50 + 20 = 170. Rows 1
    // and 2 are the discounts, 3 the net amount and 4 to 9 the VAT and surcharge of each group, so
    // the total falls on row 10.
    Pedido(1, {{100, 21, 5.2}, {50, 10, 1.4}, {20, 4, 0.5}}, {{"DTOCLI", 5}, {"PORDTO", 2.5}});
    Linea(1, 1, "Tuerca");
    ImprimirPedidoFilas(2, 2024, 1, true);
    // Discount (2), net (1), three groups with surcharge (6), total and pesetas.
    EXPECT_EQ(TextosDe("EtiTituloTotal2").value(0), "2,5% Dto S/ 170,00:");
    EXPECT_EQ(TextosDe("EtiTituloTotal9").value(0), "0,5 % Rec.Eq. S/ 20,00:");
    EXPECT_EQ(TextosDe("EtiTituloTotal10").value(0), "TOTAL:");
    EXPECT_EQ(TextosDe("EtiTituloTotal11").value(0), "TOTAL Ptas.:");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoModelos, Modelo6ImprimeElRecargo) {
    Pedido(1, {{100, 21, 5.2}});
    Linea(1, 1, "Tuerca", 2, 50, 10);
    ImprimirPedidoFilas(6, 2024, 1, true);
    // As in the standard layout, a single VAT group uses the second row of the block. The
    // surcharge is 5,2% of 100, that is 5,20.
    EXPECT_EQ(TextosDe("EtiCuotaIva2"), QStringList{"21,00"});
    EXPECT_EQ(TextosDe("EtiPorcRecargo2"), QStringList{"5,2%"});
    EXPECT_EQ(TextosDe("EtiCuotaRecargo2"), QStringList{"5,20"});
    EXPECT_EQ(TextosDe("EtiFormaPago").last(), "Contado - C.C.C.: ");
    EXPECT_EQ(TextosDe("EtiDto1"), QStringList{"10%"});
    // The title of the discount column is printed because the line has a discount of 10%.
    EXPECT_EQ(TextosDe("EtiTxtSoloSiDto"), QStringList{"%Dto."});
    EXPECT_EQ(TextosDe("EtiRegistro"), QStringList{"Reg. Merc. Madrid T.1 - NIF: B12345678"});
    // The totals frame, hidden at the start, is drawn for the totals.
    EXPECT_TRUE(Ops("VisibleGrafico Cuadro2").contains("VisibleGrafico Cuadro2 0"));
    EXPECT_EQ(Ops("VisibleGrafico Cuadro2").last(), "VisibleGrafico Cuadro2 1");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoModelos, Modelo11PreguntaElLogoEnCadaHojaYUnIvaPorFila) {
    Pedido(1, {{100, 21, 0}, {50, 10, 0}});
    // Enough lines for two sheets, so the question about the logo has to come up twice.
    Lineas(1, 21);
    for (const bool logo : {true, false}) {
        SCOPED_TRACE(logo);
        motor->Operaciones.clear();
        avisos.Mensajes.clear();
        // The recorder gives this same answer to every question, so both sheets of a pass carry
        // the same logo: file 1 for yes and 999 for no.
        avisos.Respuesta = logo;
        ImprimirPedidoFilas(11, 2024, 1, true);
        EXPECT_EQ(avisos.Mensajes, QStringList({"¿Desea imprimir la hoja con logo? / ", "¿Desea imprimir la hoja con logo? / "}));
        const QString fichero = logo ? "EMP_LOGO_1.JPG" : "EMP_LOGO_999.JPG";
        const QStringList logos = Ops("CargarGrafico jpeg Logo");
        // Checked with an assertion that stops the test, as the loop that follows would pass with
        // no logos loaded.
        ASSERT_EQ(logos.size(), 2);
        for (const QString& l : logos) EXPECT_TRUE(l.endsWith(fichero)) << l.toStdString();
    }
    // The operations are emptied at the start of each pass, so from here on the checks see only
    // the last one, without the logo.
    EXPECT_EQ(Ops("EjecutarImpresora").size(), 2);
    // Each VAT group has a row of its own, written on the last sheet only: 21% of 100 is 21,00 and
    // 10% of 50 is 5,00.
    EXPECT_EQ(TextosDe("EtiTxtIva1"), QStringList{"I.V.A. 21%"});
    EXPECT_EQ(TextosDe("EtiIva1"), QStringList{"21,00 €"});
    EXPECT_EQ(TextosDe("EtiTxtIva2"), QStringList{"I.V.A. 10%"});
    EXPECT_EQ(TextosDe("EtiIva2"), QStringList{"5,00 €"});
    EXPECT_EQ(TextosDe("EtiImporte1"), QStringList({"10,00 €", "10,00 €"}));
    EXPECT_EQ(TextosDe("EtiNumDocumento").value(0), "CMD-2024/1");
}

TEST_P(PedidoModelos, Modelo8RellenaCadaHojaEnSuPagina) {
    Pedido(1);
    Lineas(1, 30);
    // The model is given three pages but 30 lines need only two, so the page list must drop the
    // third before printing.
    motor->Paginas = {"Pagina1", "Pagina2", "Pagina3"};
    ImprimirPedidoModelo8(2024, 1, true, report::Salida::Impresora, {}, {}, {});
    EXPECT_TRUE(Ops("SeleccionarPagina").contains("SeleccionarPagina Modelo8.Pagina2"));
    EXPECT_EQ(TextosDe("EtiHoja"), QStringList({"1", "2"}));
    EXPECT_EQ(TextosDe("EtiDescripcion2"), QStringList({"Linea 2", "Linea 30"}));
    EXPECT_EQ(Ops("ListaPaginas"), QStringList{"ListaPaginas Modelo8 Pagina1,Pagina2"});
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora Modelo8"});
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoModelos, SalidasQueElModeloNoAdmite) {
    Pedido(1);
    Linea(1, 1, "Tuerca");
    // Model 10 prints on the printer anyway, once per copy, and says so once.
    ProcesosPedido::ImprimirPedido(2024, 1, 10, 2, true, report::Salida::PDF, {}, {}, {});
    // The PDF asked for becomes two printer jobs, one per copy, while the warning is given a
    // single time for the whole request.
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList({"EjecutarImpresora Modelo10", "EjecutarImpresora Modelo10"}));
    EXPECT_EQ(avisos.Mensajes, QStringList{"El modelo de impreso 10 sólo se imprime en la impresora / "});
    EXPECT_EQ(TextosDe("EtiTxtBaseImponible").value(0), "B. IMPONIBLE");
    // Models 7 and 8 print no PDF.
    for (int modelo : {7, 8}) {
        motor->Operaciones.clear();
        avisos.Mensajes.clear();
        ProcesosPedido::ImprimirPedido(2024, 1, modelo, 2, true, report::Salida::PDF, {}, {}, {});
        EXPECT_TRUE(Ops("Ejecutar").isEmpty()) << modelo;
        // The refusal comes before any copy is made, so asking for two copies still gives one
        // message.
        EXPECT_EQ(avisos.Mensajes, QStringList{QString("El modelo de impreso %1 no admite salida en PDF / ").arg(modelo)});
    }
}

// ---- work-table models ----

TEST_P(PedidoModelos, Modelo17TotalesAlPieDeLaHoja) {
    struct Caso {
        int lineas;
        // The totals block takes five rows. With 30 lines it stays at the foot, on rows 34 to 38,
        // after three blank rows. With 36 lines that place is already taken, so it starts right
        // after the last line, on row 37.
        size_t primeraTotal;  // row of the first "=" row
    };
    for (const Caso c : {Caso{30, 34}, Caso{36, 37}}) {
        SCOPED_TRACE(c.lineas);
        motor->Operaciones.clear();
        // The number of lines serves as the order number too, so each case has an order of its
        // own.
        Pedido(c.lineas);
        Lineas(c.lineas, c.lineas);
        motor->Paginas = {"Pagina1", "Pagina2"};
        ImprimirPedidoModelo17(2024, c.lineas, true, report::Salida::Impresora, {}, {}, {});
        // Stops the test if rows are missing, as the checks below read up to the fourth row after
        // the first total.
        ASSERT_GE(motor->Filas.size(), c.primeraTotal + 4);
        EXPECT_EQ(Celda(1, "TEX9"), "Linea 1");
        // Figures are filled with spaces on the left up to ten characters, which keeps them
        // aligned on the right.
        EXPECT_EQ(Celda(1, "TEX3"), "         1");
        EXPECT_EQ(Celda(1, "TEX1"), "     10,00");
        // For 36 lines the loop does not run: the first total is already the row after the last
        // line.
        for (size_t r = size_t(c.lineas) + 1; r < c.primeraTotal; ++r) EXPECT_TRUE(Vacia(r)) << r;
        const size_t t = c.primeraTotal;
        EXPECT_EQ(Celda(t, "TEX1"), "================");
        EXPECT_EQ(Celda(t + 1, "TEX6"), "BASE IMPONIBLE");
        EXPECT_EQ(Celda(t + 1, "TEX1"), "    100,00");
        EXPECT_EQ(Celda(t + 2, "TEX6"), "IVA 21%");
        EXPECT_EQ(Celda(t + 3, "TEX1"), "================");
        EXPECT_EQ(Celda(t + 4, "TEX6"), "TOTAL PEDIDO");
        EXPECT_EQ(Celda(t + 4, "TEX1"), "    121,00");
        // The payment method goes on the last row.
        EXPECT_EQ(Celda(t + 4, "TEX8"), "F.PAGO: Contado");
    }
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoModelos, Modelo15FilasDeTotales) {
    // The figures hang together: the line is 11 x 10 = 110 gross, less 10 of article discount
    // leaves the base of 100, and 21% on it gives the final 121.
    Pedido(1, {{100, 21, 0}}, {{"IMPBRU", 110}, {"DTOART", 10}});
    Linea(1, 1, "Tuerca", 11, 10);
    ImprimirPedidoModelo15(2024, 1, true, report::Salida::Impresora, {}, {}, {});
    ASSERT_EQ(motor->Filas.size(), size_t(33));
    EXPECT_EQ(Celda(1, "TEX8"), "Tuerca");
    EXPECT_EQ(Celda(1, "TEX1"), "T-7");     // the article's reference
    EXPECT_EQ(Celda(1, "TEX6"), "caja");    // its unit
    EXPECT_EQ(Celda(1, "TEX4"), "110,00");  // the amount
    // Rows 2 to 9, right after the only line, hence i + 2 below. The first pair is the blank row
    // that separates the line from its totals. The grand total is not among them: it goes to a
    // label.
    const std::pair<QString, QString> totales[] = {{"", ""},
                                                   {"IMPORTE BRUTO", "110,00"},
                                                   {"DESCUENTO ARTÍCULOS", "-10,00"},
                                                   {"", "----------"},
                                                   {"SUMA", "100,00"},
                                                   {"", "----------"},
                                                   {"BASE IMPONIBLE", "100,00"},
                                                   {"21 % I.V.A. S/ 100,00", "21,00"}};
    for (size_t i = 0; i < std::size(totales); ++i) {
        EXPECT_EQ(Celda(i + 2, "TEX8"), totales[i].first) << i;
        EXPECT_EQ(Celda(i + 2, "TEX4"), totales[i].second) << i;
    }
    EXPECT_TRUE(Vacia(10));
    EXPECT_EQ(TextosDe("EtiTotal"), QStringList{"121,00"});
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoModelos, Modelos7_14y19PaginanSusFilas) {
    struct Caso {
        // Detail rows on a page, and blank rows between one page and the next.
        int modelo, porPagina, salto;
    };
    for (const Caso c : {Caso{7, 22, 6}, Caso{14, 27, 9}, Caso{19, 25, 8}}) {
        SCOPED_TRACE(c.modelo);
        motor->Operaciones.clear();
        Pedido(c.modelo);
        Lineas(c.modelo, c.porPagina + 1);
        motor->Paginas = {"Pagina1", "Pagina2"};
        // Goes through the dispatcher, so this also checks that each number leads to its model.
        // The order has the same number as the model.
        ProcesosPedido::ImprimirPedido(2024, c.modelo, c.modelo, 1, true, report::Salida::Impresora, {}, {}, {});
        ASSERT_EQ(int(motor->Filas.size()), 2 * c.porPagina + c.salto);
        EXPECT_EQ(Celda(size_t(c.porPagina), "TEX6"), QString("Linea %1").arg(c.porPagina));
        EXPECT_TRUE(Vacia(size_t(c.porPagina) + 1));
        const size_t siguiente = size_t(c.porPagina + c.salto + 1);
        EXPECT_EQ(Celda(siguiente, "TEX6"), QString("Linea %1").arg(c.porPagina + 1));
        EXPECT_EQ(Celda(siguiente, "TEX1"), c.modelo == 19 ? "8412345678905" : "7");
        EXPECT_EQ(Celda(siguiente, "TEX5"), "10,00");
        EXPECT_EQ(TextosDe("EtiImporte"), QStringList{"121,00"});
        EXPECT_EQ(Ops("EjecutarImpresora").size(), 1);
        EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    }
    // After the loop only the operations of the last pass remain, so these two titles are those of
    // model 19.
    EXPECT_EQ(TextosDe("EtiTxtCliente").last(), "COD. CLIENTE");
    EXPECT_EQ(TextosDe("EtiTxtImporte").value(0), "TOTAL");
}

// ---- pictures ----

TEST_P(PedidoModelos, ImagenesSoloDeLaCarpetaDeDatos) {
    // The firm's pictures and address lines of model 17 are settings.
    QDir().mkpath(Ruta("VKT/VKTGES/DATOS"));
    QFile ajustes(Ruta("VKT/VKTGES/DATOS/INSTALLIMPRESOS.VKT"));
    ASSERT_TRUE(ajustes.open(QIODevice::WriteOnly));
    // The settings are one name=value per line. The first picture is a plain name inside the data
    // folder, the second climbs two folders out of it, and the third entry replaces an address
    // line of the firm.
    ajustes.write("PEDIDO17_CABECERA=cabecera.jpg\r\nPEDIDO17_MARCAAGUA=..\\..\\secreto.jpg\r\n"
                  "PEDIDO17_DIRECCION1=Poligono Sur, nave 3\r\n");
    // Closing writes the buffered text to disk; the settings have to be there before the model
    // reads them.
    ajustes.close();
    Pedido(1);
    Linea(1, 1, "Tuerca");
    ImprimirPedidoModelo17(2024, 1, true, report::Salida::PDF, {}, {}, {});
    const QStringList cabecera = Ops("CargarGrafico jpeg LogoCabecera");
    ASSERT_EQ(cabecera.size(), 1);
    EXPECT_TRUE(cabecera[0].endsWith("/DATOS/cabecera.jpg")) << cabecera[0].toStdString();
    // A name that leaves the data folder loads nothing.
    EXPECT_TRUE(Ops("CargarGrafico jpeg LogoMarcaAgua").isEmpty());
    // The watermark without a picture is collapsed, so the rest of the layout doesn't depend on
    // the file being there.
    EXPECT_EQ(Ops("ColapsarGraficos LogoMarcaAgua").size(), 1);
    EXPECT_EQ(TextosDe("EtiDatosEmpresa1"), QStringList{"Poligono Sur, nave 3"});
    // On the printer the firm's pictures stay out.
    motor->Operaciones.clear();
    ImprimirPedidoModelo17(2024, 1, true, report::Salida::Impresora, {}, {}, {});
    EXPECT_TRUE(Ops("CargarGrafico").isEmpty());
    EXPECT_TRUE(TextosDe("EtiDatosEmpresa1").isEmpty());
    // A database prefix that would leave the folder gives no logo.
    motor->Operaciones.clear();
    // The prefix is the start of the logo's file name, as in EMP_LOGO_1.JPG, so a path inside it
    // would move the file to another folder.
    empresa.App->BDatos = "../EMP";
    ImprimirPedidoEstandar(2024, 1, true, report::Salida::Impresora, {}, {}, {});
    EXPECT_TRUE(Ops("CargarGrafico").isEmpty());
    EXPECT_EQ(Ops("ColapsarGraficos Logo").size(), 1);
    // Puts the prefix back so that whatever uses the company afterwards finds its usual one.
    empresa.App->BDatos = "EMP";
}

// ---- drawn on the page canvas ----

TEST_P(PedidoModelos, CadaModeloSeDibujaConSuCabecera) {
    Pedido(1, {{100, 21, 5.2}, {50, 10, 0}});
    Lineas(1, 3);
    // Each model is recognised by a label of its own header, since the wording differs from one to
    // another.
    const std::pair<int, const char*> modelos[] = {{5, "Nº PEDIDO:"}, {2, "Nº Pedido:"}, {6, "VENDEDOR:"},
                                                   {7, "Nº PEDIDO:"}, {8, "Nº PEDIDO:"}, {9, "Nº PEDIDO:"},
                                                   {10, "Nº PEDIDO:"}, {11, "PEDIDO Nº"}, {14, "Nº PEDIDO:"},
                                                   {15, "PED. Nº"}, {17, "Nº PEDIDO:"}, {19, "COD. CLIENTE"}};
    const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
    for (const auto& [modelo, etiqueta] : modelos) {
        SCOPED_TRACE(modelo);
        const QString carpeta = Ruta(QString("TRABAJOS%1").arg(modelo));
        QDir().mkpath(carpeta);
        auto m = std::make_unique<LienzoCapturado>(carpeta);
        // The engine passes to the program in the next line, so a plain pointer is kept to read
        // the jobs. It is used only within this pass, before another engine is installed.
        LienzoCapturado* lienzo = m.get();
        EstablecerMotorModelos(std::move(m));
        ProcesosPedido::ImprimirPedido(2024, 1, modelo, 1, true, report::Salida::Impresora, {}, {}, {});
        // Each model must give one job for a three-line order. The test stops here otherwise, as
        // the first job is read next.
        ASSERT_EQ(lienzo->Trabajos.size(), 1) << S(avisos.Mensajes);
        const QString texto = TextoPdf(lienzo->Trabajos[0]);
        EXPECT_TRUE(texto.contains(QString::fromUtf8(etiqueta))) << texto.toStdString();
        EXPECT_TRUE(texto.contains("Linea 3")) << texto.toStdString();
        EXPECT_TRUE(texto.contains("10/03/2024")) << texto.toStdString();
        QProcess p;
        // The picture goes to the captures folder when one is set and otherwise stays with the
        // working files of the test.
        const QString png = capturas.isEmpty() ? QDir(carpeta).filePath("pagina")
                                               : QDir(capturas).filePath(QString("pedido_modelo%1").arg(modelo));
        // Turning the job into a picture shows that the PDF can be opened and drawn, not just
        // searched for text. With -singlefile the name gets no page number, so the file is exactly
        // the given name plus .png.
        p.start("pdftoppm", {"-png", "-r", "40", "-singlefile", lienzo->Trabajos[0], png});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        EXPECT_TRUE(QFileInfo::exists(png + ".png"));
    }
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Page by page on the printer, and all pages in one job.
TEST_P(PedidoModelos, VariasHojasEnElLienzo) {
    Pedido(1);
    // Needs two sheets in both models, but split differently: model 2 puts 25 lines on the first
    // and 5 on the second, model 8 puts 28 and 2.
    Lineas(1, 30);
    struct Caso {
        int modelo;
        std::vector<QStringList> trabajos;  // texts of each printer job, by page
    };
    // Model 2 gives two jobs of one page, so there are two lists. Model 8 gives one job, where the
    // form feed among the expected texts proves that it has more than one page.
    const Caso casos[] = {{2, {{"Hoja: 1/2", "Linea 25"}, {"Hoja: 2/2", "Linea 30", "TOTAL:"}}},
                          {8, {{"Linea 28", "\f", "Linea 30", "BASE IMPONIBLE"}}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        const QString carpeta = Ruta(QString("HOJAS%1").arg(c.modelo));
        QDir().mkpath(carpeta);
        auto m = std::make_unique<LienzoCapturado>(carpeta);
        LienzoCapturado* lienzo = m.get();
        EstablecerMotorModelos(std::move(m));
        ProcesosPedido::ImprimirPedido(2024, 1, c.modelo, 1, true, report::Salida::Impresora, {}, {}, {});
        // The number of jobs is what tells sheet-by-sheet printing from a single job, and the loop
        // below needs as many as it has lists.
        ASSERT_EQ(lienzo->Trabajos.size(), c.trabajos.size()) << S(avisos.Mensajes);
        for (size_t i = 0; i < c.trabajos.size(); ++i) {
            const QString texto = TextoPdf(lienzo->Trabajos[int(i)]);
            for (const QString& t : c.trabajos[i]) EXPECT_TRUE(texto.contains(t)) << i << " " << t.toStdString();
        }
    }
    // Model 2's first page keeps its totals for the last.
    EXPECT_FALSE(TextoPdf(Ruta("HOJAS2/trabajo1.pdf")).contains("TOTAL:"));
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// The mail server of scripts/peers/smtp.sh.
TEST_P(PedidoModelos, CorreoDelPedidoAlServidor) {
    const test::BuzonPrueba buzon("empresa");
    // Without the local server the test is skipped, not failed, so the rest can run on a machine
    // where it hasn't been started.
    if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    // The attachment has to be a real PDF, so the recording engine is taken out and the page
    // canvas does the drawing.
    EstablecerMotorModelos(nullptr);
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    EnvioSilencioso = true;
    Pedido(7);
    Linea(7, 1, "Tuerca", 4, 1);
    ProcesosPedido::ImprimirPedido(2024, 7, 5, 1, true, report::Salida::Correo, "cliente@uno.example", "Su pedido", "Adjunto el pedido.");
    const QList<QByteArray> m = buzon.Nuevos(0, 1);
    // This flag and the certificate file are global. They are put back before the first assertion
    // that can end the test, so a missing message doesn't leave them set for the tests that
    // follow.
    EnvioSilencioso = false;
    net::EstablecerFicheroCACorreo(QString());
    ASSERT_EQ(m.size(), 1) << S(avisos.Mensajes);
    // Checks who the server was told to deliver to, apart from the subject and attachment of the
    // message itself.
    EXPECT_TRUE(m[0].contains("X-Envelope-To: cliente@uno.example"));
    EXPECT_TRUE(m[0].contains("Subject: Su pedido"));
    // The attachment is named with the database prefix, the year and the order number.
    EXPECT_TRUE(m[0].contains("filename=\"EMP_2024-7.PDF\""));
}

// Runs all the PedidoModelos tests, those that draw and send mail included, once for each
// parameter of the suite.
VKT_MOTORES(PedidoModelos);

}  // namespace
