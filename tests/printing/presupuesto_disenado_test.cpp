// The designed quotation layout: a quotation printed on a model whose layout
// file lies in the program folder, through the print-model runner on the
// recording backend, which lists the labels written and takes a copy of the
// rows on the designed layouts' data connection when the output runs; and
// the observations of the letter-style quotation.
#include <gtest/gtest.h>

#include <list>

#include "EmpresaPedidos.h"
#include "platform/os/Rutas.h"
#include "printing/DisenoConfigurable.h"
#include "printing/ImpresionPresupuesto.h"
#include "printing/ImpresionPresupuestoCarta.h"
#include "printing/PresupuestoDatos.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Joined with a visible separator, a mismatch prints as one readable line, and empty entries still
// show as gaps between the bars.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

report::TElemento Texto(const QString& nombre) {
    report::TElemento e;
    e.Tipo = report::TipoElemento::Texto;
    e.Nombre = nombre;
    return e;
}

// Adds to the base fixture a designed layout file written on the spot and the recording engine, so
// each test sets up a quotation, writes a model, prints, and reads back the labels and rows.
class PresupuestoDisenado : public EmpresaPedidos {
protected:
    void SetUp() override {
        EmpresaPedidos::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // tables would be created on a company that was not opened.
        if (IsSkipped()) return;
        for (int n : {11, 23, 40, 41})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        // The engine gets a function and not a pointer, because the connection's DataSet exists
        // while a job runs and is null again afterwards, as the first test checks.
        auto m = std::make_unique<MotorConFilas>([] { return Conexion6().DataSet; }, true);
        // Taken before the move: the unique_ptr is empty once the engine is handed over, and this
        // raw pointer, which owns nothing, is how the tests read the recording.
        motor = m.get();
        EstablecerMotorModelos(std::move(m));
    }
    // Quotation (2015, codigo) of customer 42: one VAT group of 100 at 21 %.
    void Presupuesto(int codigo, const std::vector<std::pair<const char*, QVariant>>& otros = {}) {
        std::vector<std::pair<const char*, QVariant>> c{
            {"ANO", 2015}, {"COD", codigo}, {"FEC", 20150310}, {"CLI", 42},     {"NOM", "Construcciones Lopez SA"},
            {"PAG", 1},    {"IMPBRU", 100}, {"IMPNET", 100},   {"BIVA1", 100},  {"PIVA1", 21},
            {"CIVA1", 21}, {"TOTBAS", 100}, {"TOTIVA", 21},    {"TOT", 121}};
        // Appended and not merged, so this is meant for columns outside the list above, such as
        // PROFOR.
        for (const auto& o : otros) c.push_back(o);
        EmpresaReglas::Fila(40, c);
    }
    // The amounts agree with each other: 2 units at 5 with no discount give 10. DES holds the
    // first 50 characters and DESEXT the whole text.
    void LineaP(int codigo, int lin, const QString& des) {
        EmpresaImpresion::Fila(41, "ANO, COD, LIN, ART, DES, DESEXT, IVA, CAN, PREBRU, PORDTO, TOT, IMPBRU, CLI",
                               {2015, codigo, lin, 7, des.left(50), des, 1, 2, 5, 0, 10, 10, 42});
    }
    // The layout file of model `numero` with its reports.
    void Modelo(int numero, int codigo, const std::vector<report::TElemento>& componentes = {},
                const QStringList& informes = {"Presupuesto"}) {
        // Builds one single-page report per name, all with the same elements. Tests call this
        // again for the same model number to change its layout between prints.
        report::TProyectoModelos p;
        p.Codigo = codigo;
        for (const QString& n : informes) {
            report::TInformeModelo i;
            i.Nombre = n;
            i.Paginas.emplace_back();
            i.Paginas.back().Nombre = "Pagina1";
            i.Paginas.back().Elementos = componentes;
            p.Informes.push_back(i);
        }
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(numero)));
    }
    // Empties the recording and the messages first, so that the checks after a call see that print
    // alone. The quotation year is fixed at 2015, as in the rows stored above.
    void Imprimir(int codigo, bool sinIva = false, int modelo = 150) {
        motor->Operaciones.clear();
        motor->Filas.clear();
        avisos.Mensajes.clear();
        ImprimirPresupuestoDisenado(2015, codigo, sinIva, modelo, report::Salida::Impresora, {}, {}, {});
    }
    // Gives one entry per printed row in print order. Blank rows count as empty texts, so the
    // position in the list is the position on paper.
    QStringList Columna(const QString& campo) const {
        QStringList r;
        for (const FilaImpresa& f : motor->Filas) r << f.value(campo);
        return r;
    }
    // The last text a label got.
    QString Ultimo(const QString& etiqueta) const { return TextosDe(etiqueta).value(TextosDe(etiqueta).size() - 1); }
};

TEST_P(PresupuestoDisenado, FilasPorPaginaSaltoYUltimaPaginaLlena) {
    // 28 rows a page, 3 empty rows at a page change, 45 characters.
    Modelo(150, 28030451);
    Presupuesto(1);
    for (int l = 1; l <= 30; ++l) LineaP(1, l, QString("Linea %1").arg(l));
    Imprimir(1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora Presupuesto"});
    QStringList esperado;
    // The expected column has 28 lines, 3 gap rows, the 2 lines left over and 26 rows that fill
    // page 2 up to 28, which makes 59 rows.
    for (int l = 1; l <= 28; ++l) esperado << QString("Linea %1").arg(l);
    esperado << "" << "" << "" << "Linea 29" << "Linea 30";
    for (int i = 0; i < 26; ++i) esperado << "";
    EXPECT_EQ(S(Columna("DES")), S(esperado));
    // LIN numbers the printed rows and not the quotation's lines: the gap and the filling rows
    // count too, so the last one carries 59 although the quotation has 30 lines.
    EXPECT_EQ(motor->Filas.back().value("LIN"), QString::number(esperado.size()));
    EXPECT_EQ(Conexion6().DataSet, nullptr);
}

TEST_P(PresupuestoDisenado, InformeCodigoLibreYAvisos) {
    Presupuesto(1);
    LineaP(1, 1, "Tornillo de acero inoxidable de cabeza hexagonal");
    struct Caso {
        int codigo;
        QStringList informes;
        QString impreso, aviso;
    };
    // With both names present the report called Presupuesto is chosen, a lone Unico is accepted
    // with code 1, and a file with just Pedido prints nothing and gives no message. Read as in the
    // first test, 400 leaves the rows per page at zero and 27000000 the characters, so each stops
    // with its own message.
    const Caso casos[] = {
        {0, {"Unico", "Presupuesto"}, "Presupuesto", {}},
        {1, {"Unico"}, "Unico", {}},
        {0, {"Pedido"}, {}, {}},
        {400, {"Presupuesto"}, {}, "No se ha indicado el nº de Lineas de detalle del impreso / "},
        {27000000, {"Presupuesto"}, {}, "No se ha indicado el nº caracteres de descripción del impreso / "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Modelo(150, c.codigo, {}, c.informes);
        Imprimir(1);
        EXPECT_EQ(Ops("Ejecutar"), c.impreso.isEmpty() ? QStringList{} : QStringList{"EjecutarImpresora " + c.impreso});
        EXPECT_EQ(avisos.Mensajes, c.aviso.isEmpty() ? QStringList{} : QStringList{c.aviso});
        // Nothing was printed, so there are no rows to look at and the ASSERT below would end the
        // whole test before the remaining cases.
        if (c.impreso.isEmpty()) continue;
        // A free layout: one row with the whole description.
        ASSERT_EQ(motor->Filas.size(), 1u);
        EXPECT_EQ(motor->Filas[0].value("DESEXT"), "Tornillo de acero inoxidable de cabeza hexagonal");
        EXPECT_EQ(motor->Filas[0].value("CAND"), "2");
        EXPECT_EQ(motor->Filas[0].value("TOT"), "10,00");
    }
}

TEST_P(PresupuestoDisenado, IvaDeLaLineaPorRegimenYSinIva) {
    Modelo(150, 10000401);
    Presupuesto(1);
    LineaP(1, 1, "Tuerca");
    struct Caso {
        int regimen;
        bool sinIva;
        QString iva, recargo;
    };
    // Regime 0 prints the VAT rate, 2 adds the surcharge rate and 3 prints neither. Asking for no
    // VAT wins over the regime, as the last case shows with regime 2. The line total stays at
    // 10,00 throughout.
    const Caso casos[] = {{0, false, "21", ""}, {2, false, "21", "5,2"}, {3, false, "", ""}, {2, true, "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.regimen << " " << c.sinIva);
        // The regime is changed on the customer and not on the stored quotation, so the same
        // quotation prints differently each time.
        Insertar("UPDATE " + Tabla(10) + " SET REGFIS = ? WHERE COD = 42", {c.regimen});
        Imprimir(1, c.sinIva);
        // An ASSERT, since indexing row 0 of an empty list below would be undefined.
        ASSERT_FALSE(motor->Filas.empty()) << S(avisos.Mensajes);
        EXPECT_EQ(motor->Filas[0].value("IVA"), c.iva);
        EXPECT_EQ(motor->Filas[0].value("REC"), c.recargo);
        EXPECT_EQ(motor->Filas[0].value("TOT"), "10,00");
    }
}

TEST_P(PresupuestoDisenado, PieIvaEnLaCasillaDosProformaYSinIva) {
    Presupuesto(1);
    Presupuesto(2, {{"PROFOR", "*"}});
    LineaP(1, 1, "Tuerca");
    LineaP(2, 1, "Tuerca");
    // A single VAT row goes to slot 2 when the page has that slot.
    for (const bool dos : {false, true}) {
        SCOPED_TRACE(dos);
        // The element is named in capitals while the label is written as EtiBaseIva2: the slot is
        // found without regard to case.
        Modelo(150, 10000401, dos ? std::vector<report::TElemento>{Texto("ETIBASEIVA2")} : std::vector<report::TElemento>{});
        Imprimir(1);
        // The comparison with a one-entry list also checks that the base is written once, and the
        // next line that the other slot gets nothing.
        EXPECT_EQ(TextosDe(dos ? "EtiBaseIva2" : "EtiBaseIva1"), QStringList{"100,00"});
        EXPECT_TRUE(TextosDe(dos ? "EtiBaseIva1" : "EtiBaseIva2").isEmpty());
        EXPECT_EQ(Ultimo(dos ? "TituloPorIva2" : "TituloPorIva1"), "IVA 21%");
        EXPECT_EQ(Ultimo("TitTxtTotal"), "TOTAL PRESUPUESTO");
        EXPECT_EQ(Ultimo("EtiTotal"), "121,00");
        EXPECT_EQ(Ultimo("EtiTotalMasMoneda"), "121,00 €");
    }
    // An unnumbered proforma: "PROFORMA" in the number and every document text.
    Modelo(150, 10000401);
    Imprimir(2);
    EXPECT_EQ(Ultimo("EtiCodigoDocumento"), "PROFORMA");
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(Ultimo(QString("EtiTxtDocumento%1").arg(i)), "PROFORMA") << i;
    EXPECT_EQ(Ultimo("TitTxtTotal"), "TOTAL FACTURA");
    // Even for a proforma the prefix assigned is TituloPresupuesto; what marks the document as a
    // proforma is the texts checked above.
    EXPECT_TRUE(Ops("AsignarTextosPrefijo TituloPresupuesto").size() == 1) << S(motor->Operaciones);
    EXPECT_TRUE(Ops("AsignarTextosPrefijo TituloProforma").isEmpty());
    // Without VAT the total is the taxable base; model 112 leaves its sum blank.
    for (const int modelo : {150, 112}) {
        SCOPED_TRACE(modelo);
        Modelo(modelo, 10000401);
        Imprimir(1, true, modelo);
        EXPECT_EQ(Ultimo("EtiTotal"), "100,00");
        EXPECT_EQ(Ultimo("EtiTotalMasMoneda"), "100,00 €");
        EXPECT_TRUE(TextosDe("EtiBaseIva1").isEmpty());
        // Ultimo gives an empty text both for a label written blank and for one that got no text,
        // so either satisfies the check for model 112.
        EXPECT_EQ(Ultimo("EtiSuma"), modelo == 112 ? "" : "100,00");
    }
}

TEST(ObservacionesCarta, CuatroLineasPorDefectoOLasDelPresupuesto) {
    TDatosPie pie;
    pie.NumIvas = 1;
    // This table counts from 1: with one VAT row the rate is read from entry 1, unlike the table
    // of the quotation print state, whose first row is entry 0.
    pie.TablaIva[1].PorIva = 21;
    // The split gives exactly four entries, so the text has a line break between lines and none
    // after the last.
    EXPECT_EQ(ObservacionesCartaPresupuesto(pie).split("\r\n"),
              QStringList({"- 21% de IVA no incluido", "- Validez del Presupuesto: 60 días",
                           "- Plazo de instalación: reducido", "- Forma de pago: al finalizar obra"}));
    // The quotation's own remarks replace the four default lines altogether, the VAT remark
    // included; they are not added to them.
    pie.Observaciones = "Montaje incluido";
    EXPECT_EQ(ObservacionesCartaPresupuesto(pie), "Montaje incluido");
}

// A TEST_P suite runs once it is instantiated with parameters, so a new fixture needs its own line
// like this one.
VKT_MOTORES(PresupuestoDisenado);

}  // namespace
