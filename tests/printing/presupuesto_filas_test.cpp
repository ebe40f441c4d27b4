// The page-by-page quotation models 2, 6, 8, 9, 10 and 11 on the recording
// backend: the page change, the captions of each model, the stacked totals of
// model 2, model 11's logo question and VAT rows, model 8's page list, model
// 6's moved and coloured captions; and model 6 drawn on the page canvas.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QProcess>

#include "EmpresaPresupuestos.h"
#include "LienzoCapturado.h"
#include "printing/Despachadores.h"
#include "printing/PresupuestoModelos.h"

using namespace vkt;
using namespace vkt::test;

namespace {

std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

class PresupuestoFilas : public EmpresaPresupuestos {
protected:
    // Where the first recorded operation beginning with Prefijo stands; -1
    // when none does.
    qsizetype Posicion(const QString& Prefijo) const {
        for (qsizetype i = 0; i < motor->Operaciones.size(); ++i)
            if (motor->Operaciones[i].startsWith(Prefijo)) return i;
        return -1;
    }
    void Limpiar() {
        motor->Operaciones.clear();
        avisos.Mensajes.clear();
    }
};

// One line more than a page holds: page 1 goes to the printer full, the last
// line is row 1 of page 2, which carries its page number, and the footer is
// written on page 2 only.
TEST_P(PresupuestoFilas, CadaModeloPasaDeHojaConSusTitulos) {
    struct Caso {
        int modelo, filas;
        const char* descripcion;
        const char* etiqueta;  // the label of the number's caption
        QString titulo;
        const char* hoja;      // the page number's label, none for model 11
        QStringList hojas;
        const char* pie;       // a caption of the footer
        QString valorPie;
    };
    const Caso casos[] = {
        {2, 25, "EtiDES", "EtiDocumento", "Nº PRESUP.:", "Etihoja", {"Hoja: 1/2", "Hoja: 2/2"}, "EtiTituloTotal1",
         "IMPORTE NETO:"},
        {6, 28, "EtiDescripcion", "EtiTxtCliente", "Nº PRESUP.:", "EtiVendedor", {"1", "2"}, "EtiTxtBaseImponible",
         "BASE IMPONIBLE"},
        {9, 24, "EtiDescripcion", "EtiTxtDocumento", "Nº PRESUP.:", "EtiHoja", {"1", "2"}, "EtiTxtBaseImponible",
         "BASE IMPONIBLE"},
        {10, 28, "EtiDescripcion", "EtiTxtDocumento", "Nº PRESUP.:", "EtiHoja", {"1", "2"}, "EtiTxtBaseImponible",
         "B. IMPONIBLE"},
        {11, 20, "EtiConcepto", "EtiTxtDocumento", "PRESUPUESTO Nº", nullptr, {}, "EtiTxtSuma", "SUBTOTAL:"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        Limpiar();
        Presupuesto(c.modelo);
        LineasP(c.modelo, c.filas + 1);
        ImprimirPresupuestoFilas(c.modelo, 2015, c.modelo, false);
        const QString job = QString("EjecutarImpresora Modelo%1").arg(c.modelo);
        EXPECT_EQ(Ops("EjecutarImpresora"), QStringList({job, job}));
        const QString d = QString::fromLatin1(c.descripcion);
        EXPECT_EQ(TextosDe(d + "1"), QStringList({"Linea 1", QString("Linea %1").arg(c.filas + 1)}));
        EXPECT_EQ(TextosDe(d + QString::number(c.filas)), QStringList{QString("Linea %1").arg(c.filas)});
        EXPECT_EQ(TextosDe(c.etiqueta).value(0), c.titulo);
        if (c.hoja) EXPECT_EQ(TextosDe(c.hoja), c.hojas);
        EXPECT_EQ(TextosDe(c.pie), QStringList{c.valorPie});
        EXPECT_GT(Posicion("AsignarTexto " + QString::fromLatin1(c.pie) + "="), Posicion("EjecutarImpresora"));
        EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    }
}

// A work opens model 10 on row 1; with the extended descriptions the code
// stands on a line's first row and its figures on its last, and a line with
// no description keeps its figures on a row of its own.
TEST_P(PresupuestoFilas, Modelo10ConObraYDescripcionesLargas) {
    ParametrosActual().VentasConMemo = true;
    Fila(64, "COD, NOM", {9, "Nave Norte"});
    Presupuesto(1, {{100, 21, 0}}, {{"OBR", 9}});
    LineaP(1, 1, "Tuerca\r\nM8", 2, 5);
    LineaP(1, 2, "", 4, 3);
    ImprimirPresupuestoFilas(10, 2015, 1, false);
    EXPECT_EQ(TextosDe("EtiDescripcion1"), QStringList{"OBRA: Nave Norte"});
    EXPECT_EQ(TextosDe("EtiCodigo2"), QStringList{"7"});
    EXPECT_EQ(TextosDe("EtiDescripcion2"), QStringList{"Tuerca"});
    EXPECT_EQ(TextosDe("EtiDescripcion3"), QStringList{"M8"});
    EXPECT_TRUE(TextosDe("EtiUnidades2").isEmpty());
    EXPECT_EQ(TextosDe("EtiUnidades3"), QStringList{"2"});
    EXPECT_EQ(TextosDe("EtiTotal3"), QStringList{"10,00"});
    EXPECT_EQ(TextosDe("EtiUnidades4"), QStringList{"4"});
    EXPECT_EQ(TextosDe("EtiPrecio4"), QStringList{"3,00"});
    EXPECT_EQ(TextosDe("EtiTotal4"), QStringList{"12,00"});
    EXPECT_EQ(Ops("EjecutarImpresora").size(), 1);
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Model 2's stacked totals: the customer discount, every VAT row with its
// surcharge, the total and the total in pesetas; without VAT the net amount
// and the remark only.
TEST_P(PresupuestoFilas, Modelo2TotalesApilados) {
    Presupuesto(1, {{100, 21, 5.2}, {50, 10, 0}}, {{"DTOCLI", 5}, {"PORDTO", 2.5}});
    LineasP(1, 60);
    struct Caso {
        bool sinIva;
        std::vector<std::pair<QString, QString>> totales;
        QString remark;
    };
    const Caso casos[] = {{false,
                           {{"SUMA:", "150,00 €"},
                            {"2,5% Dto S/ 150,00:", "5,00 €"},
                            {"IMPORTE NETO:", "150,00 €"},
                            {"21 % I.V.A. S/ 100,00:", "21,00 €"},
                            {"5,2 % Rec.Eq. S/ 100,00:", "5,20 €"},
                            {"10 % I.V.A. S/ 50,00:", "5,00 €"},
                            {"TOTAL:", "181,20 €"},
                            {"TOTAL Ptas.:", "30.149 Ptas."}},
                           ""},
                          {true,
                           {{"SUMA:", "150,00 €"}, {"2,5% Dto S/ 150,00:", "5,00 €"}, {"IMPORTE NETO:", "150,00 €"}},
                           "Precios IVA no incluido"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.sinIva);
        Limpiar();
        ImprimirPresupuestoFilas(2, 2015, 1, c.sinIva);
        EXPECT_EQ(TextosDe("Etihoja"), QStringList({"Hoja: 1/3", "Hoja: 2/3", "Hoja: 3/3"}));
        for (size_t k = 0; k < c.totales.size(); ++k) {
            EXPECT_EQ(TextosDe(QString("EtiTituloTotal%1").arg(k + 1)), QStringList{c.totales[k].first}) << k;
            EXPECT_EQ(TextosDe(QString("EtiTotales%1").arg(k + 1)), QStringList{c.totales[k].second}) << k;
        }
        EXPECT_TRUE(TextosDe(QString("EtiTituloTotal%1").arg(c.totales.size() + 1)).isEmpty());
        EXPECT_EQ(TextosDe("EtiSinIva"), c.remark.isEmpty() ? QStringList{} : QStringList{c.remark});
        // Every page hides the totals boxes and draws the price columns.
        EXPECT_EQ(Ops("VisibleGrafico Cuadro3").size(), 3);
        EXPECT_EQ(Ops("VisibleGrafico VLine5 1").size(), 3);
        EXPECT_EQ(TextosDe("TxtPrecio"), QStringList({"Precio", "Precio", "Precio"}));
        EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    }
}

// Model 11 asks for the logo on every page and prints a caption and amount
// per VAT row; without VAT the remark and the net amount.
TEST_P(PresupuestoFilas, Modelo11LogoPorHojaYUnIvaPorFila) {
    Presupuesto(1, {{100, 21, 0}, {50, 10, 0}});
    LineasP(1, 21);
    avisos.Respuesta = false;
    ImprimirPresupuestoFilas(11, 2015, 1, false);
    EXPECT_EQ(avisos.Mensajes,
              QStringList({"¿Desea imprimir la hoja con logo? / ", "¿Desea imprimir la hoja con logo? / "}));
    const QStringList logos = Ops("CargarGrafico jpeg Logo");
    ASSERT_EQ(logos.size(), 2);
    for (const QString& l : logos) EXPECT_TRUE(l.endsWith("EMP_LOGO_999.JPG")) << l.toStdString();
    EXPECT_EQ(TextosDe("EtiNumDocumento"), QStringList({"CMD-2015/1", "CMD-2015/1"}));
    EXPECT_EQ(TextosDe("EtiTxtIva1"), QStringList{"I.V.A. 21%"});
    EXPECT_EQ(TextosDe("EtiIva1"), QStringList{"21,00 €"});
    EXPECT_EQ(TextosDe("EtiTxtIva2"), QStringList{"I.V.A. 10%"});
    EXPECT_EQ(TextosDe("EtiIva2"), QStringList{"5,00 €"});
    EXPECT_EQ(TextosDe("EtiTotal"), QStringList{"176,00 €"});
    EXPECT_EQ(TextosDe("EtiImporte1"), QStringList({"10,00 €", "10,00 €"}));

    Limpiar();
    ImprimirPresupuestoFilas(11, 2015, 1, true);
    EXPECT_EQ(TextosDe("EtiSinIva"), QStringList{"I.V.A. No incluido"});
    EXPECT_TRUE(TextosDe("EtiTxtIva1").isEmpty());
    EXPECT_EQ(TextosDe("EtiTotal"), QStringList{"150,00 €"});
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Model 6: the number block's captions moved one place on, the column
// captions green, two graphics hidden and the bank account after the payment
// method.
TEST_P(PresupuestoFilas, Modelo6TitulosMovidosYVerdes) {
    Presupuesto(1);
    LineaP(1, 1, "Tuerca", 2, 50, 10);
    ImprimirPresupuestoFilas(6, 2015, 1, false);
    const std::pair<const char*, const char*> movidas[] = {
        {"EtiTxtDocumento", "FECHA.:"}, {"EtiNumero", "10/03/2015"},  {"EtiTxtCliente", "Nº PRESUP.:"},
        {"EtiCodigoCliente", "2015/1"}, {"EtiTxtNif", "CLIENTE:"},    {"EtiNif", "42"},
        {"EtiTxtHoja", "N.I.F.:"},      {"EtiHoja", "A87654321"},     {"EtiTxtVendedor", "HOJA.:"},
        {"EtiVendedor", "1"},           {"EtiCliente5", "Tfno.: 925000000"}};
    for (const auto& [etiqueta, texto] : movidas)
        EXPECT_EQ(TextosDe(etiqueta), QStringList{QString::fromUtf8(texto)}) << etiqueta;
    EXPECT_TRUE(TextosDe("EtiTxtFecha").isEmpty());
    EXPECT_EQ(Ops("ColorTexto"), QStringList({"ColorTexto TxtCodigo #008000", "ColorTexto TxtDescripcion #008000",
                                              "ColorTexto TxtUnidades #008000", "ColorTexto EtiTxtPrecio #008000",
                                              "ColorTexto EtiTxtDto #008000", "ColorTexto EtiTxtTotal #008000"}));
    EXPECT_EQ(Ops("VisibleGrafico Rectangle2"), QStringList{"VisibleGrafico Rectangle2 0"});
    EXPECT_EQ(Ops("VisibleGrafico VLine100"), QStringList{"VisibleGrafico VLine100 0"});
    EXPECT_EQ(TextosDe("EtiRegistro"), QStringList{"Reg. Merc. Madrid T.1 - NIF: B12345678"});
    EXPECT_EQ(TextosDe("EtiFormaPago").last(), "Contado - C.C.C.: ");
    EXPECT_EQ(TextosDe("EtiDto1"), QStringList{"10%"});
    EXPECT_EQ(TextosDe("EtiCuotaIva2"), QStringList{"21,00"});
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Model 8 fills one report page per sheet and outputs them as one list; it
// gives no PDF, and says so once.
TEST_P(PresupuestoFilas, Modelo8UnaListaDePaginasYSinPdf) {
    Presupuesto(1);
    LineasP(1, 30);
    motor->Paginas = {"Pagina1", "Pagina2", "Pagina3"};
    ImprimirPresupuestoModelo8(2015, 1, false, report::Salida::Impresora, {}, {}, {});
    EXPECT_TRUE(Ops("SeleccionarPagina").contains("SeleccionarPagina Modelo8.Pagina2"));
    EXPECT_EQ(TextosDe("EtiHoja"), QStringList({"1", "2"}));
    EXPECT_EQ(TextosDe("EtiDescripcion2"), QStringList({"Linea 2", "Linea 30"}));
    EXPECT_EQ(TextosDe("EtiTxtDocumento"), QStringList({"Nº PRESUP.:", "Nº PRESUP.:"}));
    EXPECT_EQ(TextosDe("EtiTxtBaseImponible"), QStringList{"BASE IMPONIBLE"});
    EXPECT_EQ(Ops("ListaPaginas"), QStringList{"ListaPaginas Modelo8 Pagina1,Pagina2"});
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora Modelo8"});
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);

    Limpiar();
    EXPECT_TRUE(ProcesosPresupuesto::ImprimirPresupuesto(2015, 1, 8, 2, 0, report::Salida::PDF, {}, {}, {}));
    EXPECT_TRUE(Ops("Ejecutar").isEmpty());
    EXPECT_EQ(avisos.Mensajes, QStringList{"El modelo de impreso 8 no admite salida en PDF / "});
}

// Asked for another output, the models print on the printer, once per copy,
// and say so once.
TEST_P(PresupuestoFilas, SoloEnLaImpresora) {
    Presupuesto(1);
    LineaP(1, 1, "Tuerca");
    avisos.Respuesta = true;
    for (int modelo : {2, 6, 9, 10, 11}) {
        SCOPED_TRACE(modelo);
        for (const int salida : {1, 2}) {
            Limpiar();
            EXPECT_TRUE(ProcesosPresupuesto::ImprimirPresupuesto(2015, 1, modelo, 2, 0, report::SalidaImpresion(salida), {}, {}, {}));
            const QString job = QString("EjecutarImpresora Modelo%1").arg(modelo);
            EXPECT_EQ(Ops("Ejecutar"), QStringList({job, job}));
            const QString aviso = QString("El modelo de impreso %1 sólo se imprime en la impresora / ").arg(modelo);
            EXPECT_EQ(avisos.Mensajes.count(aviso), salida == 2 ? 0 : 1);
        }
    }
}

// Model 6 drawn on the page canvas: the moved captions read on the page and
// the column captions are green.
TEST_P(PresupuestoFilas, Modelo6EnElLienzo) {
    class LienzoColores : public LienzoCapturado {
    public:
        using LienzoCapturado::LienzoCapturado;
        QColor Codigo;
        void EjecutarImpresora(const QString& i) override {
            if (const report::TPagina* p = PaginaActual())
                if (const report::TElemento* e = p->Buscar("TxtCodigo")) Codigo = e->Color;
            LienzoCapturado::EjecutarImpresora(i);
        }
    };
    Presupuesto(1, {{100, 21, 5.2}});
    LineasP(1, 3);
    const QString carpeta = Ruta("TRABAJOS6");
    QDir().mkpath(carpeta);
    auto m = std::make_unique<LienzoColores>(carpeta);
    LienzoColores* lienzo = m.get();
    EstablecerMotorModelos(std::move(m));
    ProcesosPresupuesto::ImprimirPresupuesto(2015, 1, 6, 1, 0, report::Salida::Impresora, {}, {}, {});
    ASSERT_EQ(lienzo->Trabajos.size(), 1) << S(avisos.Mensajes);
    EXPECT_EQ(lienzo->Codigo, QColor(0, 128, 0));
    const QString texto = TextoPdf(lienzo->Trabajos[0]);
    for (const char* t : {"FECHA.:", "10/03/2015", "Nº PRESUP.:", "2015/1", "Código", "Linea 3", "BASE IMPONIBLE"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
    const QString png = capturas.isEmpty() ? QDir(carpeta).filePath("pagina")
                                           : QDir(capturas).filePath("presupuesto_modelo6");
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "60", "-singlefile", lienzo->Trabajos[0], png});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_TRUE(QFileInfo::exists(png + ".png"));
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

VKT_MOTORES(PresupuestoFilas);

}  // namespace
