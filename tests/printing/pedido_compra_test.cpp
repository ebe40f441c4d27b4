// Purchase-order printing: the reading of a purchase order into the order
// print state, the dispatcher and the built-in purchase layouts on the
// recording backend (rows of the work table, labels, printer jobs), and the
// standard and designed layouts drawn to PDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "EmpresaCompras.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "printing/DisenoConfigurable.h"
#include "printing/PedidoCompra.h"
#include "rules/ModelosImpresion.h"

using namespace vkt;
using namespace vkt::test;

namespace {

std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// The prints here are of purchase order 1 of key year 2024, so a test creates it with Compra(1)
// and its lines before calling Imprimir.
class PedidoCompra : public EmpresaCompras {
protected:
    void SetUp() override {
        EmpresaCompras::SetUp();
        if (IsSkipped()) return;
        // Model 8 sends its three pages as one list, so the engine has to know the three names.
        motor->Paginas = {"Pagina1", "Pagina2", "Pagina3"};
        // The purchase report of model 15 sits beside the customer one.
        report::TProyectoModelos p = report::LeerProyectoModelos(":/modelos/VKTGES015.RAV");
        // Registers the named components of the first page with the engine, text ones as texto:
        // and the others as jpeg:. A project without the report adds nothing.
        if (const report::TInformeModelo* i = p.Informe("Modelo15Compra"))
            for (const report::TElemento& e : i->Paginas.front().Elementos)
                if (!e.Nombre.isEmpty())
                    motor->Elementos << (e.Tipo == report::TipoElemento::Texto ? "texto:" : "jpeg:") + e.Nombre;
    }
    // Operations and rows start empty on each call, but messages do not: they pile up, so a count
    // of them covers the earlier prints of the same test too.
    bool Imprimir(int modelo, int copias = 1, int salida = 2) {
        motor->Operaciones.clear();
        motor->Filas.clear();
        return ProcesosPedidoCompra::ImprimirPedidoCompra(2024, 1, modelo, copias, report::SalidaImpresion(salida), {}, {}, {});
    }
    // n counts printed rows from 1. It is unsigned, so 0 would wrap to a huge index; check the row
    // count before reading.
    QString Celda(size_t n, const char* campo) { return motor->Filas.at(n - 1).value(QString::fromLatin1(campo)); }
    bool Espacio(size_t n) { return motor->Filas.at(n - 1).size() == 1; }
    // The sample design of the tests, with layout code `codigo`, as model n.
    void Diseno(int n, int codigo) {
        QFile f(QStringLiteral(VKT_FUENTES "/tests/printing/modelos/PedidoDisenado.RAV"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString copia = Ruta("muestra.RAV");
        // QFile::copy refuses to overwrite, and a test may call this twice, so the copy of the
        // previous call goes first.
        QFile::remove(copia);
        ASSERT_TRUE(f.copy(copia));
        report::TProyectoModelos p = report::LeerProyectoModelos(copia);
        // Only the layout code changes; the project is then written under the file name of model
        // n, where the print looks for it.
        p.Codigo = codigo;
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(n)));
    }
};

// The header, its supplier and payment method, four VAT groups, the
// letterhead; the lines are counted on the order's key year although its
// date is of the year before.
TEST_P(PedidoCompra, LecturaDelPedidoDeCompra) {
    // Each pair is base and VAT percentage: 100 at 21 gives 21, 50 at 10 gives 5, 20 at 4 gives
    // 0.8 and 10 at 0 gives nothing.
    Compra(1, {{100, 21}, {50, 10}, {20, 4}, {10, 0}}, 20231230);
    LineasCompra(1, 3);
    // The print state is shared, so it is cleared first; otherwise values of an earlier print
    // could pass for values read here.
    LimpiarDatosPedido();
    LeerDatosPedidoCompra(2024, 1);
    const TDatosImpresionPedido& d = DatosPedido();
    EXPECT_EQ(d.CodigoProveedor, 8);
    EXPECT_EQ(d.NombreCliente, "Suministros Norte SL");
    EXPECT_EQ(d.DireccionCliente, "Poligono 3 ");
    EXPECT_EQ(d.PostalCliente, "8001");
    EXPECT_EQ(d.FormaPago, "Contado");
    EXPECT_EQ(d.SuOfertaProveedor, "OF-12");
    EXPECT_EQ(d.Fecha, 20231230);
    EXPECT_EQ(d.LineasDocumento, 3);
    EXPECT_EQ(d.NumIvas, 4);
    // The table counts from 0, so 1 is the 10% group. The 0% group at 3 keeps its row although it
    // has no VAT.
    EXPECT_DOUBLE_EQ(d.TablaIva[1].CuotaIva, 5);
    EXPECT_DOUBLE_EQ(d.TablaIva[3].BaseIva, 10);
    EXPECT_DOUBLE_EQ(d.Total, 100 + 21 + 50 + 5 + 20 + 0.8 + 10);
    EXPECT_EQ(d.PostalPoblacionEmpresa, "28001 - Madrid");
    EXPECT_EQ(d.CodigoCliente, 0);
}

TEST_P(PedidoCompra, ElModeloEligeElTrazado) {
    Compra(1);
    LineasCompra(1, 2);
    // Both models get the same design and layout code, so the difference in labels checked at the
    // end comes from the model number alone.
    Diseno(129, 25000401);
    Diseno(130, 25000401);
    struct Caso {
        int modelo, copias;
        QStringList trabajos;
    };
    const QStringList estandar{"EjecutarImpresora ModeloEstandar"};
    // Zero copies give no job, and several copies give that many separate jobs. Models 2, 12 and
    // 13 print nothing for a purchase order.
    const Caso casos[] = {{5, 0, {}},
                          {114, 3, estandar + estandar + estandar},
                          {119, 3, estandar + estandar + estandar},
                          {124, 3, estandar + estandar + estandar},
                          {16, 1, estandar},
                          {2, 1, {}},
                          {12, 1, {}},
                          {13, 1, {}},
                          {129, 1, {"EjecutarImpresora PedidoCompra"}},
                          {130, 2, {"EjecutarImpresora PedidoCompra", "EjecutarImpresora PedidoCompra"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        Imprimir(c.modelo, c.copias);
        EXPECT_EQ(Ops("Ejecutar"), c.trabajos);
    }
    // Model 129 puts the totals lines on its purchase labels.
    Imprimir(129);
    EXPECT_FALSE(TextosDe("EtiComprasTxtTotales1").isEmpty());
    EXPECT_TRUE(TextosDe("EtiTxtTotales1").isEmpty());
    Imprimir(130);
    EXPECT_TRUE(TextosDe("EtiComprasTxtTotales1").isEmpty());
    EXPECT_FALSE(TextosDe("EtiTxtTotales1").isEmpty());
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Standard layout: pages of 27 rows with 9 spacer rows between them; the
// supplier block and the totals.
TEST_P(PedidoCompra, EstandarEnPaginasDe27) {
    Compra(1);
    LineasCompra(1, 30);
    LineaCompra(1, 31, "");
    ParametrosActual().ComprasConIVA = true;
    Imprimir(5);
    ASSERT_EQ(motor->Filas.size(), 63u) << S(avisos.Mensajes);
    EXPECT_EQ(Celda(27, "TEX6"), "Linea 27");
    for (size_t n = 28; n <= 36; ++n) EXPECT_TRUE(Espacio(n)) << n;
    EXPECT_EQ(Celda(37, "TEX6"), "Linea 28");
    // The line without description still prints its figures.
    EXPECT_EQ(Celda(40, "TEX5"), "10,00");
    EXPECT_EQ(Celda(40, "TEX1"), "7");
    // Both pages get the header.
    EXPECT_EQ(TextosDe("EtiTxtCliente"), QStringList({"PROVEEDOR:", "PROVEEDOR:"}));
    EXPECT_EQ(TextosDe("EtiCodigoCliente").value(0), "8");
    EXPECT_EQ(TextosDe("EtiCliente3").value(0), "8001  Barcelona");
    EXPECT_EQ(TextosDe("EtiTxtDocumento").value(0), "Nº PEDIDO:");
    // One entry for two pages: unlike the header, the footer is filled only once.
    EXPECT_EQ(TextosDe("EtiTxtSuma"), QStringList{"SUMA"});
    EXPECT_EQ(TextosDe("EtiBase2"), QStringList{"100,00"});
    EXPECT_EQ(TextosDe("EtiCuotaIva2"), QStringList{"21,00"});
    EXPECT_EQ(TextosDe("EtiImporte"), QStringList{"121,00"});
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Without purchases with VAT only the total prints, in every footer variant.
TEST_P(PedidoCompra, SinIvaSoloElImporte) {
    Compra(1);
    LineasCompra(1, 2);
    // ComprasConIVA is left as the set-up has it, so the 121,00 appears without the base and tax
    // that make it up.
    for (int modelo : {5, 7, 14}) {
        SCOPED_TRACE(modelo);
        Imprimir(modelo);
        EXPECT_EQ(TextosDe("EtiTxtImporte"), QStringList{"IMPORTE"});
        EXPECT_EQ(TextosDe("EtiImporte"), QStringList{"121,00"});
        EXPECT_TRUE(TextosDe("EtiTxtSuma").isEmpty());
        EXPECT_TRUE(TextosDe("EtiSuma").isEmpty());
        EXPECT_TRUE(TextosDe("EtiCuotaIva2").isEmpty());
    }
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Work-table models: 7 in pages of 22 with 6 spacers, always on the
// printer; 14 in pages of 27 with its memo.
TEST_P(PedidoCompra, ModelosDeTablaDeTrabajo) {
    Compra(1);
    LineasCompra(1, 23);
    // Output 3 asks for a PDF, which model 14 below honours; model 7 goes to the printer all the
    // same and leaves a message.
    Imprimir(7, 1, 3);
    ASSERT_EQ(motor->Filas.size(), 50u) << S(avisos.Mensajes);
    EXPECT_EQ(Celda(22, "TEX6"), "Linea 22");
    for (size_t n = 23; n <= 28; ++n) EXPECT_TRUE(Espacio(n)) << n;
    EXPECT_EQ(Celda(29, "TEX6"), "Linea 23");
    for (size_t n = 30; n <= 50; ++n) EXPECT_TRUE(Espacio(n)) << n;
    EXPECT_EQ(Ops("Ejecutar"), QStringList{"EjecutarImpresora Modelo7"});
    EXPECT_EQ(avisos.Mensajes.filter("sólo se imprime en la impresora"),
              QStringList{"El modelo de impreso 7 sólo se imprime en la impresora / "});

    Imprimir(14, 1, 3);
    // The same 23 lines fit on one page here, filled up to 27 rows.
    ASSERT_EQ(motor->Filas.size(), 27u);
    ASSERT_EQ(Ops("Ejecutar").size(), 1);
    EXPECT_TRUE(Ops("Ejecutar")[0].startsWith("EjecutarPDF Modelo14")) << S(Ops("Ejecutar"));
    const QStringList memo = Ops("AsignarMemo MemoPie=");
    // The memo is assigned twice in one print, and the second text is the one that stays.
    ASSERT_EQ(memo.size(), 2);
    EXPECT_EQ(memo[1], "AsignarMemo MemoPie=ESTE PEDIDO SE CONSIDERA ACEPTADO SI NO HAY UNA NOTIFICACIÓN EN CONTRA "
                       "ANTES DE 24 HORAS\r\nROGAMOS INDIQUEN EL Nº DE PEDIDO EN TODA LA DOCUMENTACION RELACIONADA "
                       "(ALBARAN, FACTURA...)");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Row-label models: 6 prints a page as it fills, 8 fills three pages and
// prints them together.
TEST_P(PedidoCompra, ModelosDeEtiquetasPorHoja) {
    Compra(1);
    LineasCompra(1, 29);
    Imprimir(6);
    EXPECT_EQ(Ops("Ejecutar"), QStringList({"EjecutarImpresora Modelo6", "EjecutarImpresora Modelo6"}));
    EXPECT_EQ(TextosDe("EtiVendedor"), QStringList({"1", "2"}));
    EXPECT_EQ(TextosDe("EtiDescripcion28"), QStringList{"Linea 28"});
    EXPECT_EQ(TextosDe("EtiDescripcion1"), QStringList({"Linea 1", "Linea 29"}));
    // The supplier's code over its tax id, which goes to the sheet label.
    EXPECT_EQ(TextosDe("EtiNif"), QStringList({"B11111111", "8", "B11111111", "8"}));
    EXPECT_EQ(TextosDe("EtiHoja"), QStringList({"B11111111", "B11111111"}));
    EXPECT_EQ(TextosDe("EtiFormaPago"), QStringList{"Contado - C.C.C.: "});

    // Insertar also runs other statements; this one empties the purchase lines so that their
    // numbering can start again at 1.
    Insertar("DELETE FROM " + Tabla(24), {});
    LineasCompra(1, 60);
    Imprimir(8);
    EXPECT_EQ(Ops("Ejecutar"), QStringList{"EjecutarImpresora Modelo8"});
    EXPECT_EQ(Ops("ListaPaginas"), QStringList{"ListaPaginas Modelo8 Pagina1,Pagina2,Pagina3"});
    EXPECT_EQ(TextosDe("EtiHoja"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(TextosDe("EtiDescripcion4"), QStringList({"Linea 4", "Linea 32", "Linea 60"}));
    EXPECT_EQ(TextosDe("EtiDescripcion28").size(), 2);
    EXPECT_EQ(TextosDe("EtiCliente3").value(0), "8001  Barcelona");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Model 11 asks for the logo on every page; its footer has a caption and an
// amount for each VAT row.
TEST_P(PedidoCompra, Modelo11PreguntaPorHojaYDesglosaElIva) {
    Compra(1, {{100, 21}, {50, 10}});
    LineasCompra(1, 25);
    ParametrosActual().ComprasConIVA = true;
    // Answers no to each question. A graphic is still loaded for each sheet, the one ending in
    // 999.
    avisos.Respuesta = false;
    Imprimir(11);
    EXPECT_EQ(avisos.Mensajes.filter("¿Desea imprimir la hoja con logo?").size(), 2) << S(avisos.Mensajes);
    EXPECT_EQ(Ops("Ejecutar").size(), 2);
    // The trailing space keeps out components whose names merely begin with Logo.
    const QStringList logos = Ops("CargarGrafico jpeg Logo ");
    ASSERT_EQ(logos.size(), 2) << S(Ops("CargarGrafico"));
    for (const QString& l : logos) EXPECT_TRUE(l.endsWith("_LOGO_999.JPG")) << l.toStdString();
    EXPECT_EQ(TextosDe("EtiTxtIva1"), QStringList{"I.V.A. 21%"});
    EXPECT_EQ(TextosDe("EtiTxtIva2"), QStringList{"I.V.A. 10%"});
    EXPECT_EQ(TextosDe("EtiIva2"), QStringList{"5,00 €"});
    EXPECT_EQ(TextosDe("EtiTotal"), QStringList{"176,00 €"});
}

// Model 15: reference and unit on a line's first row, the summary after the
// lines, the postal code with its five digits.
TEST_P(PedidoCompra, Modelo15ConSuResumen) {
    Compra(1);
    // 4 at 2,50 less 10% is the 9,00 expected in TEX4. The summary shows 100,00 and 21,00 because
    // it takes the amounts of the order header, not the sum of its lines.
    LineaCompra(1, 1, "Arandela de goma", 4, 2.5, 10);
    ParametrosActual().ComprasConIVA = true;
    Imprimir(15, 1, 3);
    ASSERT_EQ(Ops("Ejecutar").size(), 1) << S(avisos.Mensajes);
    EXPECT_TRUE(Ops("Ejecutar")[0].startsWith("EjecutarPDF Modelo15Compra"));
    ASSERT_EQ(motor->Filas.size(), 31u);
    EXPECT_EQ(Celda(1, "TEX1"), "T-7");
    EXPECT_EQ(Celda(1, "TEX6"), "caja");
    EXPECT_EQ(Celda(1, "TEX5"), "10%");
    EXPECT_EQ(Celda(1, "TEX4"), "9,00");
    QStringList resumen;
    // The summary runs from row 2 to the first spacer. The row count is tested first, so Espacio
    // is not asked beyond the end.
    for (size_t n = 2; n <= motor->Filas.size() && !Espacio(n); ++n)
        resumen << Celda(n, "TEX8") + "=" + Celda(n, "TEX4");
    EXPECT_EQ(resumen, QStringList({"=----------", "IMPORTE NETO=100,00", "=----------", "BASE IMPONIBLE=100,00",
                                    "21 % I.V.A. S/ 100,00=21,00", "=----------", "TOTAL=121,00"}));
    EXPECT_EQ(Celda(10, "TEX8"), "Detalles Pago");
    EXPECT_EQ(Celda(12, "TEX8"), "Forma de Pago: Contado");
    EXPECT_EQ(Celda(13, "TEX8"), "S/Oferta: OF-12");
    // The stored 8001 gets its leading zero here; the standard layout prints it as it is.
    EXPECT_EQ(TextosDe("EtiCliente3"), QStringList{"08001 - Barcelona"});
    EXPECT_EQ(TextosDe("EtiTelefono"), QStringList{"930000000"});
    EXPECT_TRUE(TextosDe("EtiTxtFax").isEmpty());
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// The class of the canvas backend whose printer jobs become PDF files.
class LienzoPdf : public TMotorModelosLienzo {
public:
    explicit LienzoPdf(QString carpeta) : carpeta_(std::move(carpeta)) {}
    QStringList Trabajos;
    void EjecutarImpresora(const QString& i) override {
        // The count is taken before the append, so names start at trabajo1.pdf.
        const QString f = QDir(carpeta_).filePath(QString("trabajo%1.pdf").arg(Trabajos.size() + 1));
        EjecutarPDF(i, f);
        Trabajos << f;
    }

private:
    QString carpeta_;
};

TEST_P(PedidoCompra, EnPdfConSusTextos) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    Compra(1);
    LineaCompra(1, 1, "Arandela de goma", 4, 2.5);
    ParametrosActual().ComprasConIVA = true;
    Diseno(120, 25000401);
    // The designed model's detail band prints the rows on its connection.
    RegistrarConexionDatos(QStringLiteral("Conexion6"), [] { return Conexion6().DataSet; });
    const QString carpeta = Ruta("TRABAJOS");
    QDir().mkpath(carpeta);
    struct Caso {
        int modelo;
        QStringList textos;
    };
    const Caso casos[] = {{5, {"PROVEEDOR:", "Nº PEDIDO:", "Arandela de goma", "121,00", "2024/1"}},
                          {120, {"TOTAL PEDIDO", "121,00", "IVA 21%", "Contado", "Suministros Norte SL", "Arandela de goma"}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        auto m = std::make_unique<LienzoPdf>(carpeta);
        // Taken before the move, since the engine then belongs to EstablecerMotorModelos. A new
        // engine each round also starts with an empty job list.
        LienzoPdf* lienzo = m.get();
        EstablecerMotorModelos(std::move(m));
        ProcesosPedidoCompra::ImprimirPedidoCompra(2024, 1, c.modelo, 1, report::Salida::Impresora, {}, {}, {});
        ASSERT_EQ(lienzo->Trabajos.size(), 1) << S(avisos.Mensajes);
        const QString texto = TextoPdf(lienzo->Trabajos.back());
        for (const QString& t : c.textos) EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        // A purchase order must not carry the title of a quote.
        EXPECT_FALSE(texto.contains("PRESUPUESTO"));
        // With VKT_CAPTURAS set, the first page of each document is also kept as a PNG in that
        // folder; the test does not depend on the result.
        const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
        if (!capturas.isEmpty()) {
            QProcess p;
            p.start("pdftoppm", {"-png", "-r", "50", "-singlefile", lienzo->Trabajos.back(),
                                 QDir(capturas).filePath(QString("pedido_compra_%1").arg(c.modelo))});
            // pdftoppm reads the PDF that is removed below, so it has to end first; the wait gives
            // up after 60 seconds.
            p.waitForFinished(60000);
        }
        QFile::remove(lienzo->Trabajos.back());
    }
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

VKT_MOTORES(PedidoCompra);

}  // namespace
