// Quotation printing: the dispatcher's model table, the quotation print
// state read from a stored quotation, the standard layout, the built-in
// members and the designed layout on the recording backend, and the
// standard layout drawn to PDF.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <list>

#include "EmpresaPresupuestos.h"
#include "comun/AvisosPrueba.h"
#include "platform/os/Rutas.h"
#include "printing/Despachadores.h"
#include "printing/DisenoConfigurable.h"
#include "printing/ImpresionPresupuesto.h"
#include "printing/ImpresionPresupuestoCarta.h"
#include "printing/PresupuestoDatos.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// ---- the dispatcher ----

class DespachadorPresupuestos : public EmpresaPresupuestos {};

// Puts recorders in place of the print routines, so the test sees which routine the dispatcher
// picks, with what arguments and how many times, without printing.
TEST_P(DespachadorPresupuestos, ModeloCopiasYSalidaEligenRutinaYVeces) {
    Presupuesto(1, {{100, 21, 0}}, {{"PROFOR", "*"}});
    Presupuesto(2);
    // A copy, taken before the reference below is used to overwrite the table. The table is shared
    // by the whole process, so it is put back at the end.
    const TRutinasImpresion original = RutinasPresupuesto();
    QStringList llamadas;
    TRutinasImpresion& r = RutinasPresupuesto();
    // Each recorder keeps its own name by value and the call list by reference. An entry reads
    // routine/model/output/SinIVA, for example carta/112/3/1.
    auto apunte = [&](const QString& n) {
        return [&llamadas, n](const ArgumentosImpresion& a) {
            llamadas << n + "/" + QString::number(a.Modelo) + "/" + QString::number(report::NumeroImpresion(a.Salida)) + "/" +
                            QString::number(a.SinIVA);
        };
    };
    for (int m = 1; m < 20; ++m) r.Modelo[m] = apunte(QString::number(m));
    r.Impresora = apunte("texto");
    r.Disenado = apunte("disenado");
    r.Carta = apunte("carta");
    r.Foto = apunte("foto");
    struct Caso {
        int codigo, modelo, copias, salida;
        QString rutina;
        int veces;
    };
    // Model 112 uses the letter, also for quotation 9, which is not stored, but a proforma goes to
    // the designed layout. Model 114 takes the text routine once for output 2, whatever the
    // copies, and the designed one per copy for output 1. Models 119 and 124 share routine 5 and
    // run it once, with 3 copies or with 0, whereas model 5 itself with 0 copies does not run.
    // Models 0, 12 and 99 reach no routine.
    const Caso casos[] = {
        {1, 112, 2, 3, "disenado", 2}, {2, 112, 1, 3, "carta", 1},    {9, 112, 2, 1, "carta", 2},
        {2, 114, 3, 2, "texto", 1},    {2, 114, 3, 1, "disenado", 3}, {2, 119, 3, 2, "5", 1},
        {2, 124, 0, 3, "5", 1},        {2, 16, 3, 3, "16", 3},        {2, 5, 0, 3, {}, 0},
        {2, 12, 3, 2, {}, 0},          {2, 99, 1, 2, {}, 0},          {2, 0, 1, 2, {}, 0},
        {2, 150, 2, 4, "disenado", 2}, {2, 18, 1, 2, "18", 1},        {2, 7, 1, 9, "7", 1},
        {2, 15, 1, 3, "15", 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.modelo << " x" << c.copias << " salida " << c.salida);
        llamadas.clear();
        // The 1 after the copies is what arrives as SinIVA, hence the /1 that ends each expected
        // entry.
        const bool hecho = ProcesosPresupuesto::ImprimirPresupuesto(2015, c.codigo, c.modelo, c.copias, 1, report::SalidaImpresion(c.salida),
                                                                    {}, {}, {});
        EXPECT_EQ(int(llamadas.size()), c.veces) << S(llamadas);
        // The model in the entry is the one asked for, not the routine's: model 119 is recorded as
        // 5/119/2/1. An unusual output number such as 9 is passed on unchanged.
        for (const QString& l : llamadas)
            EXPECT_EQ(l, c.rutina + "/" + QString::number(c.modelo) + "/" + QString::number(c.salida) + "/1");
        // Here the result tells whether some routine ran. The refusal of a PDF just below returns
        // true as well, though nothing is printed.
        EXPECT_EQ(hecho, c.veces > 0);
    }
    // Model 7 asked for PDF: its message once, nothing printed.
    llamadas.clear();
    EXPECT_TRUE(ProcesosPresupuesto::ImprimirPresupuesto(2015, 2, 7, 3, 0, report::Salida::PDF, {}, {}, {}));
    EXPECT_TRUE(llamadas.isEmpty()) << S(llamadas);
    // The messages are not cleared in this test, so the equality also shows that none of the cases
    // above gave one, and that three copies do not repeat it.
    EXPECT_EQ(avisos.Mensajes, QStringList{"El modelo de impreso 7 no admite salida en PDF / "});
    // The photo variant acts on model 112 only.
    llamadas.clear();
    // The same arguments with another model return false and record nothing, so the two entries
    // expected below come from the two copies of model 112.
    EXPECT_FALSE(ProcesosPresupuesto::ImprimirPresupuestoFoto(2015, 2, 111, 2, 0, report::Salida::PDF, {}, {}, {}));
    EXPECT_TRUE(ProcesosPresupuesto::ImprimirPresupuestoFoto(2015, 2, 112, 2, 0, report::Salida::PDF, {}, {}, {}));
    EXPECT_EQ(llamadas, QStringList({"foto/112/3/0", "foto/112/3/0"}));

    // Every layout is in the start-up tables.
    RutinasPresupuesto() = RutinasPresupuestoIniciales();
    for (int m : {2, 6, 8, 9, 10, 11, 18}) EXPECT_TRUE(RutinasPresupuesto().Modelo[m]) << m << " is filled";
    EXPECT_TRUE(RutinasPresupuesto().Carta && RutinasPresupuesto().Foto) << "the letter layouts are filled";
    // With the start-up table this request finds no routine: the result is false and the engine
    // runs nothing, where the recorders above would have noted a call.
    EXPECT_FALSE(ProcesosPresupuesto::ImprimirPresupuesto(2015, 2, 114, 3, 0, report::Salida::Impresora, {}, {}, {}));
    EXPECT_TRUE(Ops("Ejecutar").isEmpty()) << S(Ops("Ejecutar"));
    // The recorders refer to a list local to this test, so none may outlive it. The checks above
    // are EXPECTs, which do not leave the function, so a failed one does not skip this line.
    RutinasPresupuesto() = original;
}

VKT_MOTORES(DespachadorPresupuestos);

// ---- the print state ----

class LecturaPresupuesto : public EmpresaPresupuestos {};

TEST_P(LecturaPresupuesto, GruposCuentaLineasYNombreDeCorreo) {
    empresa.App->ExisteAplicacion[8] = true;
    int digitos = 8;
    // Reads the local by reference, so the loop can change the number of digits without installing
    // the function again.
    ServiciosReglas().DigitosContables = [&] { return digitos; };
    Fila(10, "COD, NOM, TEL, CCC", {57, "Cliente sin cuenta", "600100200", "ES12"});
    Fila(64, "COD, NOM", {9, "Nave Norte"});
    // The middle group has a base of zero, to show that it is left out and that the groups after
    // it move up.
    Presupuesto(57, {{10, 21, 0}, {0, 10, 0}, {30, 4, 0.5}}, {{"CLI", 57}, {"OBR", 9}, {"DTOART", 2}});
    LineaP(57, 1, QString());
    LineaP(57, 2, QStringList(11, "xxxxxxxxx").join(' '));  // 4, 4 and 3 words of 40 characters
    for (int dig : {8, 10}) {
        SCOPED_TRACE(dig);
        digitos = dig;
        // The print state is shared between documents, so it is cleared before each reading;
        // otherwise the values of the last one could remain.
        LimpiarDatosPresupuesto();
        LeerDatosPresupuesto(2015, 57);
        const TDatosImpresionPresupuesto& d = DatosPresupuesto();
        // The account starts with 43 and ends with the customer's code, with zeros filling up to
        // the number of digits in use: 43000057 for 8, two more zeros for 10.
        EXPECT_EQ(d.CuentaCliente, dig == 8 ? "43000057" : "4300000057");
        EXPECT_EQ(d.NumIvas, 2);
        EXPECT_DOUBLE_EQ(d.TablaIva[0].BaseIva, 10);
        // The third stored group stands here as the second row, because the group without a base
        // was dropped; its 0.5 surcharge moves with it.
        EXPECT_DOUBLE_EQ(d.TablaIva[1].BaseIva, 30);
        EXPECT_DOUBLE_EQ(d.TablaIva[1].PorRecargo, 0.5);
        // The bases 10 and 30 less the article discount of 2.
        EXPECT_DOUBLE_EQ(d.SumaNeta, 38);
        EXPECT_EQ(d.CCCCliente, "ES12");
        EXPECT_EQ(d.TelefonoCliente, "600100200");
        EXPECT_EQ(d.NombreObra, "Nave Norte");
        EXPECT_EQ(d.FormaPago, "Contado");
        EXPECT_EQ(d.PostalPoblacionEmpresa, "28001 - Madrid");
        // Without the memo every line counts 1, and the work 2.
        EXPECT_EQ(d.LineasDocumento, 4);
    }
    // With the memo an empty description adds nothing and one of three
    // wrapped lines adds 3.
    ParametrosActual().VentasConMemo = true;
    LimpiarDatosPresupuesto();
    LeerDatosPresupuesto(2015, 57);
    // Three wrapped lines, none for the empty description, and 2 for the work.
    EXPECT_EQ(DatosPresupuesto().LineasDocumento, 5);

    // The name carries the year and the code filled with zeros to eight digits.
    EXPECT_EQ(NombreCorreoPresupuesto(2015, 57), "EMP_2015-00000057");

    // A quotation that is not found after a printed one prints empty blocks.
    LimpiarDatosPresupuesto();
    LeerDatosPresupuesto(2015, 99);
    const TDatosImpresionPresupuesto& d = DatosPresupuesto();
    EXPECT_EQ(d.CodigoCliente, 0);
    EXPECT_TRUE(d.CCCCliente.isEmpty());
    EXPECT_TRUE(d.CuentaCliente.isEmpty());
    for (double x : {d.SumaNeta, d.ImporteBruto, d.DtoArticulos, d.Total})
        EXPECT_EQ(x, 0);
    EXPECT_EQ(d.NumIvas, 0);
    // The company's data are read even though the quotation is not found, so the heading still has
    // its name.
    EXPECT_EQ(d.NombreEmpresa, "Ferreteria Ejemplo SL");
    // The function refers to a local variable of this test and would dangle in the next one.
    ServiciosReglas().DigitosContables = nullptr;
}

VKT_MOTORES(LecturaPresupuesto);

// ---- the standard layout ----

class PresupuestoEstandar : public EmpresaPresupuestos {};

TEST_P(PresupuestoEstandar, TreintaFilasEnDosPaginasDeVeintisiete) {
    Presupuesto(1);
    LineasP(1, 30);
    motor->Paginas = {"Pagina1", "Pagina2"};
    ImprimirPresupuestoEstandar(2015, 1, false, report::Salida::Impresora, {}, {}, {});
    // Page 1 has 27 item rows and 9 gap rows; page 2 has the 3 lines left and 24 blank rows that
    // complete its 27. That makes 63.
    ASSERT_EQ(int(motor->Filas.size()), 27 + 9 + 3 + 24);
    EXPECT_EQ(FilasConTexto(), Tramo(37, 39, Tramo(1, 27)));
    EXPECT_EQ(motor->Filas[38]["TEX6"], "Linea 30");
    EXPECT_EQ(motor->Filas[38]["TEX5"], "10,00");
    EXPECT_EQ(TextosDe("EtiTxtDocumento"), QStringList({"Nº PRESUP.:", "Nº PRESUP.:"}));
    EXPECT_EQ(TextosDe("EtiNumero").value(0), "2015/1");
    // The number's caption is written for both pages, but the signature caption once, as part of
    // the footer.
    EXPECT_EQ(TextosDe("EtiFirmaAceptacion"), QStringList{"Firma de Aceptación:"});
    EXPECT_TRUE(TextosDe("EtiTitProforma").isEmpty());
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora ModeloEstandar"});
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PresupuestoEstandar, ObraEnLaPrimeraPaginaYDescripcionEnTresFilas) {
    ParametrosActual().VentasConMemo = true;
    Fila(64, "COD, NOM", {9, "Nave Norte"});
    Presupuesto(1, {{100, 21, 0}}, {{"OBR", 9}});
    LineaP(1, 1, "Tornillo de acero inoxidable con cabeza hexagonal y arandela incluida para montajes exteriores",
           3, 2, 10);
    for (int l = 2; l <= 25; ++l) LineaP(1, l, QStringLiteral("Linea %1").arg(l));
    ImprimirPresupuestoEstandar(2015, 1, false, report::Salida::Impresora, {}, {}, {});
    // The work row and the three rows of line 1 and 24 more lines: 28 rows,
    // the last past the 27 of page 1.
    EXPECT_EQ(FilasConTexto(), Tramo(37, 37, Tramo(1, 27)));
    ASSERT_GE(motor->Filas.size(), size_t(4));
    EXPECT_EQ(motor->Filas[0]["TEX6"], "OBRA: Nave Norte");
    // A wrapped line has its code on its first row and its figures on its last. Row 2 holds the
    // code without a quantity, row 3 has no code, and row 4 holds the quantity, price, discount
    // and total.
    EXPECT_EQ(motor->Filas[1]["TEX1"], "7");
    EXPECT_FALSE(motor->Filas[1].contains("TEX2"));
    EXPECT_FALSE(motor->Filas[2].contains("TEX1"));
    EXPECT_EQ(motor->Filas[3]["TEX2"], "3");
    EXPECT_EQ(motor->Filas[3]["TEX3"], "2,00");
    EXPECT_EQ(motor->Filas[3]["TEX4"], "10%");
    // 3 units at 2,00 give 6,00, and the 10 % discount leaves 5,40.
    EXPECT_EQ(motor->Filas[3]["TEX5"], "5,40");
}

TEST_P(PresupuestoEstandar, ProformaIvaUnicoYSinIva) {
    struct Caso {
        const char* nombre;
        std::vector<std::tuple<double, double, double>> grupos;
        std::vector<std::pair<const char*, QVariant>> otros;
        bool sinIva;
        QStringList numero, firma, proforma, bases, importe, sinIvaTexto;
    };
    // A single VAT group goes to slot 2, even when it is stored as the third; two groups fill
    // slots 1 and 2. The totals follow: 50 at 4 % gives 52, and 121 plus 55 gives 176. Without VAT
    // no base is written and the amount is the net 100, but a stored total of 0 leaves out both
    // the amount and the remark. An empty list means the label gets no text.
    const Caso casos[] = {
        {"proforma", {{100, 21, 0}}, {{"PROFOR", "*"}}, false, {"Nº FACTURA:", "PROFORMA"}, {}, {"FACTURA PROFORMA"},
         {"EtiBase2=100,00"}, {"121,00"}, {}},
        {"grupo 3 solo", {{0, 21, 0}, {0, 10, 0}, {50, 4, 0}}, {}, false, {"Nº PRESUP.:", "2015/1"},
         {"Firma de Aceptación:"}, {}, {"EtiBase2=50,00"}, {"52,00"}, {}},
        {"dos grupos", {{100, 21, 0}, {50, 10, 0}}, {}, false, {"Nº PRESUP.:", "2015/1"}, {"Firma de Aceptación:"},
         {}, {"EtiBase1=100,00", "EtiBase2=50,00"}, {"176,00"}, {}},
        {"sin iva", {{100, 21, 0}}, {}, true, {"Nº PRESUP.:", "2015/1"}, {"Firma de Aceptación:"}, {}, {},
         {"100,00"}, {"Precios IVA no incluido"}},
        {"sin iva total 0", {{100, 21, 0}}, {{"TOT", 0}}, true, {"Nº PRESUP.:", "2015/1"}, {"Firma de Aceptación:"},
         {}, {}, {}, {}}};
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case stores a quotation under a new code, so rows of an earlier case are not
        // printed with it.
        Presupuesto(++codigo, c.grupos, c.otros);
        LineaP(codigo, 1, "Tuerca");
        motor->Operaciones.clear();
        ImprimirPresupuestoEstandar(2015, codigo, c.sinIva, report::Salida::Impresora, {}, {}, {});
        QStringList numero = TextosDe("EtiTxtDocumento") + TextosDe("EtiNumero");
        // The code differs from case to case, so it is turned back into 1 to let the table hold
        // one expected number.
        numero.replaceInStrings(QString("2015/%1").arg(codigo), "2015/1");
        EXPECT_EQ(numero, c.numero);
        EXPECT_EQ(TextosDe("EtiFirmaAceptacion"), c.firma);
        EXPECT_EQ(TextosDe("EtiTitProforma"), c.proforma);
        // Takes all labels that begin with EtiBase, in the order written, so a base in an
        // unexpected slot shows up as well as a missing one.
        EXPECT_EQ(Ops("AsignarTexto EtiBase").replaceInStrings("AsignarTexto ", ""), c.bases);
        EXPECT_EQ(TextosDe("EtiImporte"), c.importe);
        EXPECT_EQ(TextosDe("EtiSinIva"), c.sinIvaTexto);
    }
    // The messages are not cleared between cases, so one check at the end covers them all.
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PresupuestoEstandar, PdfConLosTitulosDelPresupuesto) {
    EstablecerMotorModelos(nullptr);  // the page canvas
    ParametrosActual().EnvioOutLook = true;
    QString pdf;
    // Stands in for the mail program: instead of sending, it keeps the path of the first
    // attachment, which is the PDF the test then reads.
    ServiciosModelosImpresion().EnviarEMailOutlook = [&](const QString&, const QString&, const QString&,
                                                         const QStringList& a, bool) { pdf = a.value(0); };
    for (const bool proforma : {false, true}) {
        SCOPED_TRACE(proforma);
        const int codigo = proforma ? 58 : 57;
        Presupuesto(codigo, {{100, 21, 0}, {50, 10, 0}},
                    proforma ? std::vector<std::pair<const char*, QVariant>>{{"PROFOR", "*"}}
                             : std::vector<std::pair<const char*, QVariant>>{});
        LineasP(codigo, 3);
        // Without this, the file of the previous round would satisfy the existence check even if
        // no new one were made.
        pdf.clear();
        ImprimirPresupuestoEstandar(2015, codigo, false, report::Salida::Correo, "a@b.example", "Presupuesto", "");
        // The text is extracted from this file further down, so the test stops here if it was not
        // made.
        ASSERT_TRUE(QFileInfo::exists(pdf)) << S(avisos.Mensajes);
        EXPECT_EQ(QFileInfo(pdf).fileName(), QString("EMP_2015-000000%1.PDF").arg(codigo));
        const QString texto = TextoPdf(pdf);
        const QStringList con = proforma ? QStringList{"Nº FACTURA:", "PROFORMA", "FACTURA PROFORMA"}
                                         : QStringList{"Nº PRESUP.:", "2015/57", "Firma de Aceptación:"};
        for (const QString& t : con + QStringList{"CLIENTE:", "Linea 3", "BASE IMPONIBLE", "176,00", "Contado"})
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        if (proforma) {
            EXPECT_FALSE(texto.contains("Firma de Aceptación:"));
        }
        // An optional picture for looking at by eye. The outcome of the conversion is not checked,
        // so it cannot make the test fail.
        if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty()) {
            QProcess p;
            p.start("pdftoppm", {"-png", "-r", "60", pdf,
                                 QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath(proforma ? "presupuesto_proforma" : "presupuesto_estandar")});
            p.waitForFinished(60000);
        }
    }
}

VKT_MOTORES(PresupuestoEstandar);

// ---- the work-table members ----

class PresupuestoModelos : public EmpresaPresupuestos {};

TEST_P(PresupuestoModelos, CadaModeloConSusTitulosYSusFilas) {
    Fila(64, "COD, NOM", {9, "Nave Norte"});
    Presupuesto(1, {{100, 21, 5.2}}, {{"OBR", 9}});
    LineasP(1, 30);
    // The quotation's 30 lines do not fit on the first page of some of these models, so the layout
    // is given a second one.
    motor->Paginas = {"Pagina1", "Pagina2"};
    using Imprime = void (*)(int, int, bool, report::Salida, const QString&, const QString&, const QString&);
    struct Caso {
        int modelo;
        Imprime f;
        QString etiqueta, titulo;
        const char* columna;   // where the description goes
        const char* obra;      // where the work row goes, none when empty
        int primera;           // the row of the first line
        int porPagina, salto;  // item rows of page 1 and the gap after them
    };
    const Caso casos[] = {
        {7, ImprimirPresupuestoModelo7, "EtiTxtDocumento", "Nº PRESUP.:", "TEX6", "", 0, 22, 6},
        {14, ImprimirPresupuestoModelo14, "EtiTxtDocumento", "PTO. Nº:", "TEX6", "TEX2", 1, 27, 9},
        {15, ImprimirPresupuestoModelo15, "EtiTxtDoc", "PRESU.Nº", "TEX8", "", 0, 33, 6},
        {17, ImprimirPresupuestoModelo17, "EtiTxtDocumento", "PRESUP. Nº:", "TEX9", "TEX9", 2, 38, 0},
        {19, ImprimirPresupuestoModelo19, "EtiTxtDocumento", "PRESUPUESTO", "TEX6", "TEX2", 1, 25, 8}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        motor->Operaciones.clear();
        motor->Filas.clear();
        avisos.Mensajes.clear();
        // Calls the layout directly and not through the dispatcher, so copies and the choice of
        // routine play no part.
        c.f(2015, 1, false, report::Salida::Impresora, {}, {}, {});
        EXPECT_EQ(TextosDe(c.etiqueta).value(0), c.titulo);
        // The loops below index up to the end of the gap, so a shorter list has to stop the test
        // here.
        ASSERT_GE(int(motor->Filas.size()), c.porPagina + c.salto);
        // TEX2 is a narrow column: the work's name may be cut there.
        if (*c.obra) {
            EXPECT_TRUE(motor->Filas[0][c.obra].startsWith("OBRA: Nave")) << motor->Filas[0][c.obra].toStdString();
        }
        EXPECT_EQ(motor->Filas[size_t(c.primera)][c.columna], "Linea 1");
        // The rows after the first page's item rows are the gap.
        for (int i = c.porPagina; i < c.porPagina + c.salto; ++i)
            EXPECT_EQ(motor->Filas[size_t(i)].size(), 1) << "row " << i + 1;
        EXPECT_EQ(Ops("EjecutarImpresora").size(), 1);
        EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    }
    // Model 15's totals rows and model 17's total caption.
    motor->Operaciones.clear();
    ImprimirPresupuestoModelo17(2015, 1, false, report::Salida::Impresora, {}, {}, {});
    bool total = false;
    // Looks through all the rows, since the position of the total depends on how many lines come
    // before it.
    for (const FilaImpresa& f : motor->Filas) total = total || f.value("TEX6") == "TOTAL PRESUPUESTO";
    EXPECT_TRUE(total);
    ImprimirPresupuestoModelo15(2015, 1, false, report::Salida::Impresora, {}, {}, {});
    QStringList titulos;
    // Item rows carry the code in TEX1; a row with TEX4 but no TEX1 is taken as a totals row, and
    // its caption is in TEX8.
    for (const FilaImpresa& f : motor->Filas)
        if (f.contains("TEX4") && !f.contains("TEX1")) titulos << f.value("TEX8");
    EXPECT_TRUE(titulos.contains("BASE IMPONIBLE")) << S(titulos);
    EXPECT_TRUE(titulos.contains("21 % I.V.A. S/ 100,00")) << S(titulos);
    // Model 7 has no PDF output.
    motor->Operaciones.clear();
    // The refusal is in the layout itself too: called without the dispatcher, it still runs no
    // output for a PDF.
    ImprimirPresupuestoModelo7(2015, 1, false, report::Salida::PDF, {}, {}, {});
    EXPECT_TRUE(Ops("Ejecutar").isEmpty());
}

VKT_MOTORES(PresupuestoModelos);

}  // namespace
