// The numbered-label models of delivery notes and invoices (2, 3, 4, 6, 8 to
// 11, 13) and model 7: their pages, rows, header and footer labels and
// outputs on the recording backend, and the real outputs: the printer job of
// model 6 on the test print queue, the PDF of model 8 drawn and read back, and
// model 8 mailed to the local mail server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>

#include "EmpresaPedidos.h"
#include "LienzoCapturado.h"
#include "comun/CorreoPrueba.h"
#include "comun/Entorno.h"
#include "data/Textos.h"
#include "platform/os/Rutas.h"
#include "platform/report/VentanaVisorPDF.h"
#include "platform/net/Correo.h"
#include "printing/Despachadores.h"
#include "printing/ModelosEtiquetas.h"
#include "reporting/EnvioCorreo.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Joins a list into one line for the failure messages, mostly the warnings gathered in avisos, so
// that a failed check also shows what the program said.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

using Grupos = std::vector<std::tuple<double, double, double>>;  // base, VAT rate, surcharge rate

// Fixture for all the tests here. Cabecera and LineaDoc write a document's records, Albaran and
// Factura print it through the program's own entry points, and Hojas, Ops and TextosDe read what
// the recorder behind motor noted. The header totals come from the VAT groups and not from the
// lines, so a document of 29 lines of 10,00 still shows 121,00 in its footer.
class ModelosEtiquetas : public EmpresaPedidos {
protected:
    // Gives the recorder the names of the labels in the model project, taken from the first page
    // of its first report, before a test prints anything.
    void SetUp() override {
        EmpresaPedidos::SetUp();
        // A skip raised in the base SetUp only returns from that function, so without this check
        // the rest would run on a fixture that was not set up.
        if (IsSkipped()) return;
        const report::TProyectoModelos p = report::LeerProyectoModelos(QStringLiteral(":/modelos/VKTGES013.RAV"));
        // Unnamed elements are left out, since a label is addressed by its name. The front() calls
        // need a project with at least one report that has at least one page.
        for (const report::TElemento& e : p.Informes.front().Paginas.front().Elementos)
            if (!e.Nombre.isEmpty()) motor->Elementos << QStringLiteral("texto:") + e.Nombre;
    }
    // Header of delivery note (fichero 17) or invoice (19) (2024, "A", codigo)
    // with its VAT groups and further fields.
    void Cabecera(int fichero, int codigo, const Grupos& grupos = {{100, 21, 0}},
                  const std::vector<std::pair<const char*, QVariant>>& otros = {}) {
        // Default fields of a header. Dates are whole numbers in year, month, day order: 20240310
        // is printed as 10/03/2024.
        std::vector<std::pair<const char*, QVariant>> c{
            {"ANO", 2024},        {"SER", "A"},       {"COD", codigo},   {"FEC", 20240310}, {"CLI", 42},
            {"NOM", "Construcciones Lopez SA"}, {"DIR", "Avenida Sol 5"}, {"POS", 45001}, {"POB", "Toledo"},
            {"PRO", "Toledo"},    {"NIF", "A87654321"}, {"PAG", 1}};
        // Running sums over the groups. The VAT sum leaves the surcharge out, while the total
        // takes it in.
        double base = 0, iva = 0, total = 0;
        for (size_t i = 0; i < grupos.size(); ++i) {
            const auto [b, p, r] = grupos[i];
            // One row of field names for each VAT group, so grupos may hold four entries at most.
            // The columns stand in the same order as the values in v.
            static const char* const campos[4][5] = {{"BIVA1", "PIVA1", "CIVA1", "PREC1", "CREC1"},
                                                     {"BIVA2", "PIVA2", "CIVA2", "PREC2", "CREC2"},
                                                     {"BIVA3", "PIVA3", "CIVA3", "PREC3", "CREC3"},
                                                     {"BIVA4", "PIVA4", "CIVA4", "PREC4", "CREC4"}};
            // Base, VAT rate, VAT amount, surcharge rate and surcharge amount, matching the
            // columns of campos. A group {100, 21, 5.2} gives 100, 21, 21, 5.2 and 5.2.
            const double v[5] = {b, p, b * p / 100, r, b * r / 100};
            for (int k = 0; k < 5; ++k) c.push_back({campos[i][k], v[k]});
            // The groups {100, 21, 5.2} and {50, 10, 0} add up to a base of 150, VAT of 26 and a
            // total of 126.20 + 55 = 181.20.
            base += b, iva += b * p / 100, total += b + b * p / 100 + b * r / 100;
        }
        // Gross and net are both the plain sum of the bases. A test that needs other figures
        // passes them in otros.
        c.push_back({"IMPBRU", base});
        c.push_back({"IMPNET", base});
        c.push_back({"TOTIVA", iva});
        c.push_back({"TOT", total});
        // A field in otros replaces the default of the same name, otherwise it is added at the
        // end. The names are compared as QByteArray because comparing two const char* would
        // compare addresses, not text.
        for (const auto& o : otros) {
            bool cambiado = false;
            for (auto& x : c)
                if (QByteArray(x.first) == QByteArray(o.first)) x.second = o.second, cambiado = true;
            if (!cambiado) c.push_back(o);
        }
        EmpresaReglas::Fila(fichero, c);
    }
    // Writes one document line. DES keeps the first 50 characters of des, while DESEXT takes the
    // long text that is printed when VentasConMemo is set. The line total is worked out here: 2
    // units at 10 with a 10 % discount give 18.
    void LineaDoc(int fichero, int codigo, int lin, const QString& des, const QString& desext, double can = 1,
                  double pre = 10, double dto = 0, int art = 7) {
        EmpresaImpresion::Fila(fichero, "ANO, SER, COD, LIN, ART, DES, DESEXT, IVA, CAN, PREBRU, PORDTO, TOT",
                               {2024, "A", codigo, lin, art, des.left(50), desext, 1, can, pre, dto,
                                can * pre * (1 - dto / 100)});
    }
    void LineasDoc(int fichero, int codigo, int n) {
        for (int l = 1; l <= n; ++l) LineaDoc(fichero, codigo, l, QStringLiteral("Linea %1").arg(l), QString());
    }
    // A description wrapping into n rows of 40 characters.
    static QString Renglones(int n) {
        // Each piece is 39 characters long for numbers up to 9: "renglon1 " has 9 and the filling
        // 30. The next word cannot fit in the same 40 characters, so every piece starts a row of
        // its own.
        QStringList l;
        for (int i = 1; i <= n; ++i) l << QStringLiteral("renglon%1 ").arg(i) + QString(30, QLatin1Char('x'));
        return l.join(QLatin1Char(' '));
    }
    // Prints delivery note 2024/A/codigo. In these tests output 2 is the printer, 1 the screen, 3
    // a PDF and 9 the viewer. The three empty arguments are the recipient, subject and body that
    // the e-mail tests fill in.
    void Albaran(int modelo, int codigo, bool valorado = true, int salida = 2, int copias = 1) {
        ProcesosAlbaran::ImprimirAlbaran(2024, "A", codigo, modelo, copias, valorado, report::SalidaImpresion(salida), {}, {}, {});
    }
    // The same for an invoice, which has no valued flag.
    void Factura(int modelo, int codigo, int salida = 2, int copias = 1) {
        ProcesosFactura::ImprimirFactura(2024, "A", codigo, modelo, copias, report::SalidaImpresion(salida), {}, {}, {});
    }
    // Forgets the recorded operations and warnings, so the next checks see just the next print.
    // The records already written stay, and a test can print the same document again with other
    // options.
    void Limpiar() {
        motor->Operaciones.clear();
        avisos.Mensajes.clear();
    }
    // The label texts of each page run (split at the outputs Salida names).
    std::vector<QHash<QString, QString>> Hojas(const QString& salida = "EjecutarImpresora") const {
        // Starts with one open page. Each output operation closes it and opens the next, so labels
        // always land on the page that is printed after they were set.
        std::vector<QHash<QString, QString>> r(1);
        for (const QString& o : motor->Operaciones) {
            if (o.startsWith(salida)) {
                r.emplace_back();
                continue;
            }
            if (!o.startsWith("AsignarTexto ")) continue;
            // The name starts after the 13 characters of "AsignarTexto " and ends at the first
            // equals sign, so a text may hold further ones. A label set twice on a page keeps its
            // last text, and one set to an empty text still counts as contained.
            const int igual = o.indexOf('=');
            r.back()[o.mid(13, igual - 13)] = o.mid(igual + 1);
        }
        // Drops the page left open after the last output. If nothing was output the result is
        // empty, and Hojas().at(0) then throws instead of giving an empty page.
        r.pop_back();
        return r;
    }
};

// ---- model 6: the page mechanism ----

TEST_P(ModelosEtiquetas, Modelo6PaginasDeVeintiochoFilas) {
    struct Caso {
        int lineas, hojas;
    };
    int codigo = 0;
    for (const Caso c : {Caso{0, 1}, Caso{28, 1}, Caso{29, 2}}) {
        SCOPED_TRACE(c.lineas);
        Limpiar();
        // Each case takes a new number, because the lines of the earlier cases stay in the file.
        Cabecera(17, ++codigo);
        LineasDoc(18, codigo, c.lineas);
        Albaran(6, codigo);
        const auto hojas = Hojas();
        // A fatal check, as the loop below indexes the pages and would read past the end if there
        // were fewer.
        ASSERT_EQ(int(hojas.size()), c.hojas);
        for (int h = 0; h < c.hojas; ++h) {
            EXPECT_EQ(hojas[size_t(h)].value("EtiHoja"), QString::number(h + 1));
            EXPECT_EQ(hojas[size_t(h)].value("EtiNumero"), QString("A/%1").arg(codigo));
            // The footer on the last page only.
            EXPECT_EQ(hojas[size_t(h)].contains("EtiImporte"), h == c.hojas - 1);
        }
        if (c.lineas == 29) {
            EXPECT_EQ(hojas[0].value("EtiDescripcion28"), "Linea 28");
            EXPECT_EQ(hojas[1].value("EtiDescripcion1"), "Linea 29");
            EXPECT_FALSE(hojas[1].contains("EtiDescripcion2"));
        }
        // These figures come from the header, 100 plus 21 % VAT, which is why they are the same
        // for 0, 28 and 29 lines.
        EXPECT_EQ(hojas.back().value("EtiImporte"), "121,00");
        EXPECT_EQ(hojas.back().value("EtiTxtFondo2"), "ALBARÁN");
        EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    }
}

TEST_P(ModelosEtiquetas, Modelo6MemoEmpezandoEnLaFila27) {
    // With this setting the long text in DESEXT is printed instead of DES, so "Corta", "Larga" and
    // "Vacia" should not appear on the pages.
    ParametrosActual().VentasConMemo = true;
    Cabecera(19, 1);
    for (int l = 1; l <= 26; ++l) LineaDoc(20, 1, l, "Corta", QString("Linea %1").arg(l));
    // The 26 lines before it take one row each, so its three rows are 27 and 28 of the first page
    // and 1 of the second.
    LineaDoc(20, 1, 27, "Larga", Renglones(3), 2, 10, 0, 55);
    LineaDoc(20, 1, 28, "Vacia", "", 3, 10);
    Factura(6, 1);
    const auto hojas = Hojas();
    ASSERT_EQ(hojas.size(), 2u);
    EXPECT_TRUE(hojas[0].value("EtiDescripcion27").startsWith("renglon1"));
    EXPECT_TRUE(hojas[0].value("EtiDescripcion28").startsWith("renglon2"));
    // In model 6 the article code goes on the first row of a description and the figures on the
    // last, here across a page break.
    EXPECT_EQ(hojas[0].value("EtiCodigo27"), "55");
    EXPECT_FALSE(hojas[0].contains("EtiUnidades27"));
    // The third row and the figures on row 1 of the next page.
    EXPECT_TRUE(hojas[1].value("EtiDescripcion1").startsWith("renglon3"));
    EXPECT_EQ(hojas[1].value("EtiUnidades1"), "2");
    EXPECT_EQ(hojas[1].value("EtiTotal1"), "20,00");
    // An empty memo keeps its line on its own row.
    EXPECT_FALSE(hojas[1].contains("EtiDescripcion2"));
    EXPECT_EQ(hojas[1].value("EtiUnidades2"), "3");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(ModelosEtiquetas, Modelo6CerosSinValorarYGruposDeIva) {
    // Zero values leave their labels empty; unvalued has no prices or footer.
    Cabecera(17, 1);
    LineaDoc(18, 1, 1, "Regalo", "", 0, 0, 0, 0);
    LineaDoc(18, 1, 2, "Tornillo", "", 2, 10, 10);
    Albaran(6, 1, false);
    auto h = Hojas().at(0);
    EXPECT_FALSE(h.contains("EtiCodigo1") || h.contains("EtiUnidades1") || h.contains("EtiTotal1"));
    EXPECT_EQ(h.value("EtiUnidades2"), "2");
    EXPECT_FALSE(h.contains("EtiPrecio2") || h.contains("EtiTxtPrecio") || h.contains("EtiImporte"));
    // The frame around the amounts is switched on for a valued note alone; the second print below,
    // of the same records, must show it.
    EXPECT_FALSE(motor->Operaciones.contains("VisibleGrafico Cuadro1 1"));
    Limpiar();
    Albaran(6, 1, true);
    h = Hojas().at(0);
    EXPECT_EQ(h.value("EtiDto2"), "10%");
    EXPECT_EQ(h.value("EtiTxtPrecio"), "Precio");
    EXPECT_TRUE(motor->Operaciones.contains("VisibleGrafico Cuadro1 1"));

    struct Caso {
        Grupos grupos;
        QStringList conBase;  // labels with a base
    };
    // A single VAT group is placed in the second label, not the first. Two groups use labels 1 and
    // 2, and four use them all.
    const Caso casos[] = {{{{100, 21, 0}}, {"EtiBase2"}},
                          {{{100, 21, 0}, {50, 10, 0}}, {"EtiBase1", "EtiBase2"}},
                          {{{100, 21, 5.2}, {50, 10, 1.4}, {20, 4, 0.5}, {10, 5, 0}},
                           {"EtiBase1", "EtiBase2", "EtiBase3", "EtiBase4"}}};
    int codigo = 10;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupos.size());
        Limpiar();
        Cabecera(19, ++codigo, c.grupos);
        LineaDoc(20, codigo, 1, "Tuerca", "");
        Factura(6, codigo);
        h = Hojas().at(0);
        // Gathers the base labels that were set, in a fixed order, so one comparison finds both a
        // missing label and one too many.
        QStringList bases;
        for (const QString& k : {"EtiBase1", "EtiBase2", "EtiBase3", "EtiBase4"})
            if (h.contains(k)) bases << k;
        EXPECT_EQ(bases, c.conBase);
        if (c.grupos.size() == 4) {
            // The surcharge rate belongs to the third group, and 0,50 is the VAT of the fourth: 10
            // at 5 %.
            EXPECT_EQ(h.value("EtiPorcRecargo3"), "0,5%");
            EXPECT_EQ(h.value("EtiCuotaIva4"), "0,50");
        }
        EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    }
}

TEST_P(ModelosEtiquetas, Modelo6CopiasYSalidaNoAdmitida) {
    Cabecera(17, 1);
    LineasDoc(18, 1, 29);
    // Twenty-nine lines take two pages, so three copies give six. The page number starts again at
    // 1 in each copy, hence the checks on pages 0, 2 and 4.
    Albaran(6, 1, true, 2, 3);
    const auto hojas = Hojas();
    ASSERT_EQ(hojas.size(), 6u);
    for (int copia = 0; copia < 3; ++copia) EXPECT_EQ(hojas[size_t(2 * copia)].value("EtiHoja"), "1");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    // Asked for a PDF: said once, printed on paper.
    Limpiar();
    // Model 6 falls back to the printer when a PDF is asked for. Two copies of two pages make four
    // outputs, but the warning must come once, not once per copy.
    Albaran(6, 1, true, 3, 2);
    EXPECT_EQ(avisos.Mensajes, QStringList{"El modelo de impreso 6 sólo se imprime en la impresora / "});
    EXPECT_EQ(Ops("EjecutarImpresora").size(), 4);
    EXPECT_TRUE(Ops("EjecutarPDF").isEmpty());
}

// ---- models 2, 3 and 4 ----

TEST_P(ModelosEtiquetas, Modelo2PaginasYMemo) {
    Cabecera(17, 1);
    // One line more than the 25 rows of a model 2 page. Its page label also shows the number of
    // pages, so that must be known before the first page is output.
    LineasDoc(18, 1, 26);
    Albaran(2, 1);
    auto hojas = Hojas();
    ASSERT_EQ(hojas.size(), 2u);
    EXPECT_EQ(hojas[0].value("EtiDES25"), "Linea 25");
    EXPECT_EQ(hojas[1].value("EtiDES1"), "Linea 26");
    EXPECT_EQ(hojas[1].value("Etihoja"), "Hoja: 2/2");
    EXPECT_FALSE(hojas[0].contains("EtiTituloTotal1"));
    Limpiar();
    ParametrosActual().VentasConMemo = true;
    Cabecera(17, 2);
    for (int l = 1; l <= 24; ++l) LineaDoc(18, 2, l, "Corta", QString("Linea %1").arg(l));
    // The lines before it fill 24 rows, so its first row is the last of page 1 and its second
    // opens page 2. This shows which row carries the quantity and which the total of 4 x 10 =
    // 40,00.
    LineaDoc(18, 2, 25, "Larga", Renglones(2), 4, 10);
    Albaran(2, 2);
    hojas = Hojas();
    ASSERT_EQ(hojas.size(), 2u);
    // The quantity on the first row, the amounts on the last.
    EXPECT_EQ(hojas[0].value("EtiCAN25"), "4");
    EXPECT_FALSE(hojas[0].contains("EtiTOT25"));
    EXPECT_TRUE(hojas[1].value("EtiDES1").startsWith("renglon2"));
    EXPECT_EQ(hojas[1].value("EtiTOT1"), "40,00");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(ModelosEtiquetas, Modelo2PieConTodasLasFilas) {
    struct Caso {
        Grupos grupos;
        std::vector<std::pair<const char*, QVariant>> otros;
        QStringList titulos;
    };
    // Expected footer titles from top to bottom. Without a discount the list starts at the net
    // amount. With PORDTO it gains the sum and a discount row on 100 + 50 + 20 + 10 = 180,00, and
    // each VAT group adds a VAT and a surcharge row, 13 titles in all.
    const Caso casos[] = {
        {{{100, 21, 5.2}}, {}, {"IMPORTE NETO:", "21 % I.V.A. S/ 100,00:", "5,2 % Rec.Eq. S/ 100,00:", "TOTAL:", "TOTAL Ptas.:"}},
        {{{100, 21, 5.2}, {50, 10, 1.4}, {20, 4, 0.5}, {10, 5, 0.5}},
         {{"DTOCLI", 4.5}, {"PORDTO", 2.5}},
         {"SUMA:", "2,5% Dto S/ 180,00:", "IMPORTE NETO:", "21 % I.V.A. S/ 100,00:", "5,2 % Rec.Eq. S/ 100,00:",
          "10 % I.V.A. S/ 50,00:", "1,4 % Rec.Eq. S/ 50,00:", "4 % I.V.A. S/ 20,00:", "0,5 % Rec.Eq. S/ 20,00:",
          "5 % I.V.A. S/ 10,00:", "0,5 % Rec.Eq. S/ 10,00:", "TOTAL:", "TOTAL Ptas.:"}}};
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulos.size());
        Limpiar();
        Cabecera(17, ++codigo, c.grupos, c.otros);
        LineaDoc(18, codigo, 1, "Tuerca", "");
        Albaran(2, codigo);
        const auto h = Hojas().at(0);
        QStringList titulos;
        // Reads the titles from 1 up to the first label not set, so a gap in the numbering cuts
        // the list short and fails the comparison.
        for (int k = 1; h.contains(QString("EtiTituloTotal%1").arg(k)); ++k) titulos << h.value(QString("EtiTituloTotal%1").arg(k));
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    }
    // The pesetas: the total times 166.386 rounded to whole units.
    Limpiar();
    // The total is given directly, in place of the computed 121, because its decimals make the
    // rounding visible: 121.01 x 166.386 is about 20134.37 and becomes 20134.
    Cabecera(17, 9, {{100, 21, 0}}, {{"TOT", 121.01}});
    LineaDoc(18, 9, 1, "Tuerca", "");
    Albaran(2, 9);
    const auto h = Hojas().at(0);
    EXPECT_EQ(h.value("EtiTotales3"), "121,01 €");
    EXPECT_EQ(h.value("EtiTotales4"), FormatearImporte(std::round(121.01 * 166.386)) + " Ptas.");
}

TEST_P(ModelosEtiquetas, Modelo2DiezVencimientosImprimenNueve) {
    Cabecera(19, 1);
    LineaDoc(20, 1, 1, "Tuerca", "");
    // Adds ten due dates for the invoice, from 1 to 10 April 2024: the date is the number 20240400
    // plus r. Model 2 has room for nine.
    for (int r = 1; r <= 10; ++r)
        EmpresaImpresion::Fila(28, "ANO, SER, FAC, COD, TOT, FVTO", {2024, "A", 1, r, 12.1, 20240400 + r});
    Factura(2, 1);
    const auto h = Hojas().at(0);
    EXPECT_EQ(h.value("EtiVencimiento"), "Vencimiento:");
    EXPECT_EQ(h.value("EtiVto1"), "1.- 12,10 €   01/04/2024");
    EXPECT_EQ(h.value("EtiVto9"), "9.- 12,10 €   09/04/2024");
    EXPECT_FALSE(h.contains("EtiVto10"));
    EXPECT_EQ(h.value("EtiDocumento"), "Nº Factura:");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Zeros as the footers say: model 2 writes every amount of its list, a zero
// one too; model 3 writes no group row for a document without VAT groups.
TEST_P(ModelosEtiquetas, Modelos2Y3ConCerosYSinGrupos) {
    Cabecera(17, 1, {{100, 0, 0}});  // exempt: a VAT amount of 0
    LineaDoc(18, 1, 1, "Tuerca", "");
    Albaran(2, 1);
    auto h = Hojas().at(0);
    EXPECT_EQ(h.value("EtiTituloTotal2"), "0 % I.V.A. S/ 100,00:");
    EXPECT_EQ(h.value("EtiTotales2"), "0,00 €");
    EXPECT_EQ(h.value("EtiTotales3"), "100,00 €");
    Limpiar();
    // With no groups the header has no VAT fields at all, and its sums are zero.
    Cabecera(17, 2, {});
    LineaDoc(18, 2, 1, "Tuerca", "", 1, 0);
    Albaran(3, 2);
    h = Hojas().at(0);
    EXPECT_EQ(h.value("EtiSuma"), "0,00");
    // Twelve labels in all, four for each of the three names. None may be set, not even to an
    // empty text.
    for (const char* n : {"EtiBaseImponible", "EtiPorcIva", "EtiCuotaIva"})
        for (int k = 1; k <= 4; ++k) EXPECT_FALSE(h.contains(n + QString::number(k))) << n << k;
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(ModelosEtiquetas, Modelos3Y4) {
    // Model 3: 24 rows, the fixed picture, the frame when valued.
    Cabecera(17, 1, {{100, 21, 0}}, {{"DTOCLI", 2.5}, {"PORDTO", 2.5}});
    // One line more than the 24 rows of a model 3 page, so the second page holds a single line and
    // the totals.
    LineasDoc(18, 1, 25);
    Albaran(3, 1);
    auto hojas = Hojas();
    ASSERT_EQ(hojas.size(), 2u);
    EXPECT_EQ(hojas[0].value("EtiConcepto24"), "Linea 24");
    EXPECT_EQ(hojas[1].value("EtiConcepto1"), "Linea 25");
    EXPECT_EQ(hojas[1].value("EtiDtoCliente"), "2,5%");
    // As in model 6, a single VAT group goes to the second label.
    EXPECT_EQ(hojas[1].value("EtiBaseImponible2"), "100,00");
    EXPECT_EQ(hojas[0].value("TxtImporte"), "IMPORTE");
    const QStringList logos = Ops("CargarGrafico jpeg Logo");
    ASSERT_FALSE(logos.isEmpty());
    EXPECT_TRUE(logos[0].endsWith("LOGOVER3.JPG")) << logos[0].toStdString();
    // The program path is written with backslashes and turned into a real path here, so this also
    // checks that the picture is where the model looks for it.
    EXPECT_TRUE(QFileInfo::exists(os::RutaReal(empresa.App->DiscoPrograma + "\\VKT\\VKTGES\\LOGOS\\LOGOVER3.JPG")));
    Limpiar();
    Albaran(3, 1, false);
    // An unvalued note may leave the heading unset or set it to an empty text; both are accepted.
    EXPECT_FALSE(Hojas().at(0).contains("TxtImporte") && !Hojas().at(0).value("TxtImporte").isEmpty());
    EXPECT_TRUE(motor->Operaciones.contains("VisibleGrafico Cuadro3 0"));
    // Model 4 delivery note: 7 rows, no totals.
    Limpiar();
    Albaran(4, 1);
    hojas = Hojas();
    ASSERT_EQ(hojas.size(), 4u);
    EXPECT_EQ(hojas[3].value("EtiProducto4"), "Linea 25");
    EXPECT_FALSE(hojas[3].contains("EtiTotalFactura"));
    // Model 4 invoice: 23 rows and every VAT group.
    Limpiar();
    Cabecera(19, 2, {{100, 21, 0}, {50, 10, 0}, {20, 4, 0}});
    LineasDoc(20, 2, 3);
    Factura(4, 2);
    const auto h = Hojas().at(0);
    EXPECT_EQ(h.value("EtiBaseImponible3"), "20,00");
    // VAT of the third group: 20 at 4 % is 0,80.
    EXPECT_EQ(h.value("EtiCuotaIva3"), "0,80");
    EXPECT_EQ(h.value("EtiCliente25"), "NIF: A87654321");
    EXPECT_EQ(h.value("EtiImporte3"), "10,00");
    // Its due dates: the first six with an amount.
    Limpiar();
    // Seven due dates, of which the second has a zero amount. It keeps its place: labels 2 stay
    // unset and label 6 shows 06/04/2024, so the later ones do not move up. The seventh has no
    // label.
    for (int r = 1; r <= 7; ++r)
        EmpresaImpresion::Fila(28, "ANO, SER, FAC, COD, TOT, FVTO", {2024, "A", 2, r, r == 2 ? 0.0 : 20.5, 20240400 + r});
    Factura(4, 2);
    const auto v = Hojas().at(0);
    EXPECT_EQ(v.value("EtiImpVto1"), "20,50");
    EXPECT_EQ(v.value("EtiFecVto1"), "01/04/2024");
    EXPECT_FALSE(v.contains("EtiImpVto2"));
    EXPECT_FALSE(v.contains("EtiFecVto2"));
    EXPECT_EQ(v.value("EtiFecVto6"), "06/04/2024");
    EXPECT_FALSE(v.contains("EtiImpVto7"));
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// ---- models 11 and 13 ----

TEST_P(ModelosEtiquetas, Modelo11PreguntaElLogoEnCadaHoja) {
    Cabecera(19, 1, {{100, 21, 0}, {50, 10, 0}});
    // At 20 rows a page, 45 lines take three pages, the last one with 5 rows.
    LineasDoc(20, 1, 45);
    // The answer given to every question. With "no", the picture loaded must be the one ending in
    // EMP_LOGO_999.JPG.
    avisos.Respuesta = false;
    Factura(11, 1, 2, 2);
    // The question is asked for each sheet, not once per print: three pages in two copies make
    // six.
    EXPECT_EQ(avisos.Mensajes.count("¿Desea imprimir la hoja con logo? / "), 6);
    const auto hojas = Hojas();
    ASSERT_EQ(hojas.size(), 6u);
    EXPECT_EQ(hojas[1].value("EtiConcepto20"), "Linea 40");
    EXPECT_EQ(hojas[2].value("EtiConcepto5"), "Linea 45");
    EXPECT_FALSE(hojas[2].contains("EtiConcepto6"));
    for (const QString& l : Ops("CargarGrafico jpeg Logo")) EXPECT_TRUE(l.endsWith("EMP_LOGO_999.JPG"));
    EXPECT_FALSE(hojas[2].contains("EtiRegistro"));
    EXPECT_EQ(hojas[2].value("EtiTxtIva1"), "I.V.A. 21%");
    EXPECT_EQ(hojas[2].value("EtiIva1"), "21,00 €");
    EXPECT_EQ(hojas[2].value("EtiTxtIva2"), "I.V.A. 10%");
    EXPECT_EQ(hojas[2].value("EtiIva2"), "5,00 €");
    EXPECT_EQ(hojas[2].value("EtiNumDocumento"), "CMD-2024/A/1");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(ModelosEtiquetas, Modelo13EnPantalla) {
    // The invoice carries the reference of a delivery note, which the model prints as 2024/B/7. A
    // delivery note printed with the same model shows its own number there.
    Cabecera(19, 1, {{100, 21, 0}, {50, 10, 0}}, {{"ANOALB", 2024}, {"SERALB", "B"}, {"ALB", 7}});
    LineasDoc(20, 1, 30);
    LineaDoc(20, 1, 31, "Con dto", "", 1, 10, 12.5);
    Factura(13, 1, 1);
    // Shown on screen, the model is output as a PDF, so the pages must be split at EjecutarPDF and
    // not at the default printer output.
    const auto hojas = Hojas("EjecutarPDF");
    ASSERT_EQ(hojas.size(), 2u);
    EXPECT_TRUE(Ops("EjecutarImpresora").isEmpty());
    EXPECT_EQ(hojas[0].value("EtiDES30"), "Linea 30");
    EXPECT_EQ(hojas[1].value("EtiDTO1"), "12,5");
    EXPECT_EQ(hojas[1].value("EtiAlbaran"), "2024/B/7");
    // The single base is the sum of both groups, 100 + 50, and is set along with the base of each
    // group.
    EXPECT_EQ(hojas[1].value("EtiBaseUnica"), "150,00");
    EXPECT_EQ(hojas[1].value("EtiBase2"), "50,00");
    EXPECT_EQ(hojas[1].value("EtiIva1"), "21 %");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    // A delivery note of 30 lines is one page; printing still shows it.
    Limpiar();
    Cabecera(17, 2);
    LineasDoc(18, 2, 30);
    Albaran(13, 2, true, 2);
    EXPECT_EQ(Hojas("EjecutarPDF").size(), 1u);
    EXPECT_EQ(Hojas("EjecutarPDF")[0].value("EtiAlbaran"), "2024/A/2");
    EXPECT_EQ(avisos.Mensajes, QStringList{"El modelo de impreso 13 sólo se muestra en pantalla / "});
}

// ---- model 7 ----

TEST_P(ModelosEtiquetas, Modelo7FilasDeVeintidos) {
    motor->Paginas = {"Pagina1", "Pagina2", "Pagina3"};
    struct Caso {
        int lineas, filas;
    };
    int codigo = 0;
    // A single page has 22 rows. When there are more lines, the first page is padded to 28 and the
    // last holds 22, so both 23 and 44 lines give 28 + 22 = 50 rows.
    for (const Caso c : {Caso{22, 22}, Caso{23, 50}, Caso{44, 50}}) {
        SCOPED_TRACE(c.lineas);
        Limpiar();
        Cabecera(19, ++codigo);
        LineasDoc(20, codigo, c.lineas);
        Factura(7, codigo, 2);
        // Model 7 is checked through the rows it hands to the report rather than through labels.
        // The check is fatal because the rows are indexed below.
        ASSERT_EQ(int(motor->Filas.size()), c.filas);
        EXPECT_EQ(motor->Filas[21].value("TEX6"), "Linea 22");
        if (c.lineas > 22) {
            for (int f = 22; f < 28; ++f) EXPECT_EQ(motor->Filas[size_t(f)].size(), 1) << f;
            EXPECT_EQ(motor->Filas[28].value("TEX6"), "Linea 23");
        }
        EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    }
}

TEST_P(ModelosEtiquetas, Modelo7LineasSinDescripcionYSalidas) {
    ParametrosActual().VentasConMemo = true;
    Cabecera(17, 1);
    // Takes the rows with index 0 to 2, the code on the first and the figures on the last. The
    // next line therefore falls on index 3, and padding brings the page to 22 rows.
    LineaDoc(18, 1, 1, "Larga", Renglones(3), 2, 10, 0, 55);
    LineaDoc(18, 1, 2, "Vacia", "", 3, 10, 0, 56);
    Albaran(7, 1, true, 2);
    ASSERT_EQ(motor->Filas.size(), 22u);
    EXPECT_EQ(motor->Filas[0].value("TEX1"), "55");
    EXPECT_FALSE(motor->Filas[0].contains("TEX2"));
    EXPECT_EQ(motor->Filas[2].value("TEX2"), "2");
    EXPECT_EQ(motor->Filas[2].value("TEX5"), "20,00");
    // The line with no description keeps its row.
    EXPECT_EQ(motor->Filas[3].value("TEX1"), "56");
    EXPECT_EQ(motor->Filas[3].value("TEX2"), "3");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    // No PDF: said once, nothing printed.
    Limpiar();
    Albaran(7, 1, true, 3, 2);
    // "Ejecutar" covers both the printer and the PDF output. Unlike model 6, model 7 does not turn
    // to the printer when a PDF is asked for.
    EXPECT_TRUE(Ops("Ejecutar").isEmpty());
    EXPECT_EQ(avisos.Mensajes, QStringList{"El modelo de impreso 7 no admite salida en PDF / "});
}

// ---- models 8 to 10 ----

TEST_P(ModelosEtiquetas, Modelo8UnaEjecucionConLasHojasRellenas) {
    // One page more than the 60 lines need at 28 rows each, so the test can see that the unused
    // fourth page is left out of the list.
    motor->Paginas = {"Pagina1", "Pagina2", "Pagina3", "Pagina4"};
    Cabecera(19, 1);
    LineasDoc(20, 1, 60);
    Factura(8, 1, 9);
    EXPECT_EQ(Ops("ListaPaginas"), QStringList{"ListaPaginas Modelo8 Pagina1,Pagina2,Pagina3"});
    EXPECT_EQ(Ops("EjecutarPDF").size(), 1);
    // All pages go out in a single run, so Hojas would merge them into one. TextosDe gives every
    // text set on a label, in order, and last() is then the one from the last page.
    EXPECT_EQ(TextosDe("EtiHoja"), QStringList({"1", "2", "3"}));
    EXPECT_EQ(TextosDe("EtiDescripcion4").last(), "Linea 60");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    // Lines the header count leaves out (empty memos) still get their pages.
    Limpiar();
    ParametrosActual().VentasConMemo = true;
    Cabecera(17, 2);
    // Thirty lines with an empty memo take a row each, and the last line takes two. Those are rows
    // 31 and 32, which are 3 and 4 of the second page.
    for (int l = 1; l <= 30; ++l) LineaDoc(18, 2, l, "", "", 1, 10);
    LineaDoc(18, 2, 31, "", Renglones(2), 5, 10);
    Albaran(8, 2, true, 1);
    EXPECT_EQ(Ops("ListaPaginas"), QStringList{"ListaPaginas Modelo8 Pagina1,Pagina2"});
    // Figures on the first description row.
    EXPECT_EQ(TextosDe("EtiUnidades3").last(), "5");
    EXPECT_TRUE(TextosDe("EtiDescripcion4").last().startsWith("renglon2"));
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(ModelosEtiquetas, Modelos9Y10) {
    // The header names work 3, whose record in file 64 gives the text that model 10 prints above
    // the lines.
    Cabecera(17, 1, {{100, 21, 0}}, {{"OBR", 3}});
    EmpresaImpresion::Fila(64, "COD, NOM", {3, "Reforma nave"});
    LineasDoc(18, 1, 28);
    Albaran(9, 1);
    auto hojas = Hojas();
    ASSERT_EQ(hojas.size(), 2u);
    EXPECT_EQ(hojas[1].value("EtiDescripcion1"), "Linea 25");
    EXPECT_FALSE(hojas[0].contains("EtiRegistro"));
    Limpiar();
    Albaran(10, 1);
    hojas = Hojas();
    ASSERT_EQ(hojas.size(), 2u);
    EXPECT_EQ(hojas[0].value("EtiDescripcion1"), "OBRA: Reforma nave");
    EXPECT_EQ(hojas[0].value("EtiDescripcion2"), "Linea 1");
    EXPECT_EQ(hojas[0].value("EtiDescripcion28"), "Linea 27");
    EXPECT_EQ(hojas[1].value("EtiDescripcion1"), "Linea 28");
    EXPECT_EQ(hojas[1].value("EtiTxtBaseImponible"), "B. IMPONIBLE");
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// ---- the real outputs ----

// The printer job of model 6 reaches the test print queue as a PDF.
TEST_P(ModelosEtiquetas, Modelo6EnLaColaDeImpresion) {
    const auto cups = ServidorImpresionPruebas();
    if (!cups.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    // Reserves the print queue until the test ends, so that a job of another test does not get
    // mixed with this one.
    const auto cerrojo = test::ReservarCola(cups.Cola);
    ASSERT_TRUE(cerrojo);
    // Empties the output file of the queue before printing, so whatever is read below was printed
    // by this test.
    QFile::resize(cups.Salida, 0);
    empresa.App->IGrafica = cups.Cola;
    // Takes the recorder away, so the model is really printed. From here on the checks must read
    // the output and not motor.
    EstablecerMotorModelos(nullptr);
    Cabecera(17, 1);
    LineasDoc(18, 1, 3);
    Albaran(6, 1);
    // The job is finished after the print call returns, so the file may be copied only once the
    // queue is empty.
    ASSERT_TRUE(EsperarColaVacia(cups.Cola));
    const QString trabajo = Ruta("trabajo6.pdf");
    ASSERT_TRUE(QFile::copy(cups.Salida, trabajo));
    EXPECT_TRUE(LeerBytes(trabajo).startsWith("%PDF")) << S(avisos.Mensajes);
    const QString texto = TextoPdf(trabajo);
    for (const char* t : {"Nº ALBARAN.:", "Construcciones Lopez SA", "Linea 3", "121,00", "Ferreteria Ejemplo SL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Model 8 shown (output 9) is one PDF of its pages, drawn and read back.
TEST_P(ModelosEtiquetas, Modelo8EnPdfDibujado) {
    EstablecerMotorModelos(nullptr);
    const QString pdf = Ruta("modelo8.pdf");
    // Runs in place of the viewer window and copies its file during the call, while the viewer is
    // still there. If it is never called, no copy exists and the next fatal check stops the test.
    ServiciosVisor().Ejecutar = [&](report::TVentanaVisorPDF& v) { QFile::copy(v.Fichero(), pdf); };
    Cabecera(19, 1, {{100, 21, 0}, {50, 10, 0}});
    LineasDoc(20, 1, 30);
    Factura(8, 1, 9);
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(avisos.Mensajes);
    const QString texto = TextoPdf(pdf);
    // The form feed marks a page break in the extracted text: 30 lines need two pages of 28 rows.
    // The total is 100 + 21 + 50 + 5 = 176,00.
    for (const char* t : {"Nº FACTURA:", "Linea 28", "\f", "Linea 30", "BASE IMPONIBLE", "176,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // When VKT_CAPTURAS is set, the pictures go to that folder, where they can be looked at
    // afterwards; otherwise they go to the test's own path.
    const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
    const QString png = capturas.isEmpty() ? Ruta("modelo8") : QDir(capturas).filePath("factura_modelo8");
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "40", pdf, png});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    // pdftoppm adds the page number to the name it is given, so both files show that two pages
    // were drawn.
    EXPECT_TRUE(QFileInfo::exists(png + "-1.png") && QFileInfo::exists(png + "-2.png"));
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Model 4 invoices drawn on the printer (its only output; the job kept as a
// PDF file) show each due date beside its amount.
TEST_P(ModelosEtiquetas, Modelo4DibujadoConSusVencimientos) {
    const QString carpeta = Ruta("TRABAJOS_VTOS");
    QDir().mkpath(carpeta);
    auto m = std::make_unique<LienzoCapturado>(carpeta);
    // The engine takes ownership on the next line, so a plain pointer is kept to read the captured
    // jobs. It is valid while that engine stays installed.
    LienzoCapturado* lienzo = m.get();
    EstablecerMotorModelos(std::move(m));
    Cabecera(19, 1);
    LineasDoc(20, 1, 2);
    for (int r = 1; r <= 2; ++r)
        EmpresaImpresion::Fila(28, "ANO, SER, FAC, COD, TOT, FVTO", {2024, "A", 1, r, 60.5, 20240410 + r * 100});
    // Adding r * 100 moves the date by whole months: 10/05/2024 and 10/06/2024.
    Factura(4, 1, 2);
    ASSERT_EQ(lienzo->Trabajos.size(), 1) << S(avisos.Mensajes);
    const QStringList filas = TextoPdf(lienzo->Trabajos[0]).split('\n');
    EXPECT_FALSE(filas.filter(QRegularExpression(R"(Vencimientos:)")).isEmpty()) << S(filas);
    // The pattern needs both dates and amounts on one text row and in this order, which proves
    // that each date stands beside its own amount.
    EXPECT_FALSE(filas.filter(QRegularExpression(R"(10/05/2024\s+60,50\s+10/06/2024\s+60,50)")).isEmpty()) << S(filas);
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// Every model drawn from its model file with its header, lines and totals.
TEST_P(ModelosEtiquetas, CadaModeloSeDibuja) {
    Cabecera(19, 1, {{100, 21, 5.2}, {50, 10, 0}});
    LineasDoc(20, 1, 3);
    const std::pair<int, const char*> modelos[] = {{2, "Nº Factura:"}, {3, "Factura número:"}, {4, "NIF: A87654321"},
                                                   {6, "VENDEDOR:"},   {9, "Nº FACTURA:"},     {10, "Nº FACTURA:"},
                                                   {11, "FACTURA Nº"}, {13, "NIF: A87654321"}};
    const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
    for (const auto& [modelo, etiqueta] : modelos) {
        SCOPED_TRACE(modelo);
        const QString carpeta = Ruta(QString("TRABAJOS%1").arg(modelo));
        QDir().mkpath(carpeta);
        auto m = std::make_unique<LienzoCapturado>(carpeta);
        LienzoCapturado* lienzo = m.get();
        // Each model gets a new engine and a folder of its own, so the single job expected below
        // cannot come from the model before it.
        EstablecerMotorModelos(std::move(m));
        // Model 13 is only shown on screen, so its file arrives through the viewer. Adding it to
        // the same list lets the checks below treat all models alike. The function holds
        // references to locals of this turn and must be set again for each model.
        ServiciosVisor().Ejecutar = [&](report::TVentanaVisorPDF& v) { lienzo->Trabajos << v.Fichero(); };
        Factura(modelo, 1, modelo == 13 ? 1 : 2);
        ASSERT_EQ(lienzo->Trabajos.size(), 1) << S(avisos.Mensajes);
        const QString texto = TextoPdf(lienzo->Trabajos[0]);
        for (const char* t : {etiqueta, "Linea 3", "10/03/2024"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        // 100 + 21 + 5,20 of surcharge, plus 50 + 5, is 181,20.
        EXPECT_TRUE(texto.contains("181,20") || texto.contains("181,20 €")) << texto.toStdString();
        QProcess p;
        const QString png = capturas.isEmpty() ? QDir(carpeta).filePath("pagina")
                                               : QDir(capturas).filePath(QString("factura_modelo%1").arg(modelo));
        p.start("pdftoppm", {"-png", "-r", "40", "-singlefile", lienzo->Trabajos[0], png});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
    }
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

// The delivery-note e-mail of models 7 and 8 follows the Outlook setting as
// the invoices do: the invoice's document name, the temporary folder and the
// send flag.
TEST_P(ModelosEtiquetas, CorreoDeAlbaranPorOutlookComoLasFacturas) {
    ParametrosActual().EnvioOutLook = true;
    ParametrosActual().AutoEnviar = true;
    Cabecera(17, 3);
    LineasDoc(18, 3, 2);
    for (int modelo : {7, 8}) {
        SCOPED_TRACE(modelo);
        Limpiar();
        // Declared anew for each model, so the second one cannot pass with the attachment of the
        // first.
        QStringList adjuntos;
        bool auto_ = false;
        // Stands in for the call to Outlook and keeps the attachments and the send flag, so no
        // mail client is needed.
        ServiciosModelosImpresion().EnviarEMailOutlook = [&](const QString&, const QString&, const QString&,
                                                             const QStringList& a, bool envio) {
            adjuntos = a;
            auto_ = envio;
        };
        // Model 7 refuses the plain PDF output, yet by e-mail it has to make one, since that is
        // what gets attached.
        ProcesosAlbaran::ImprimirAlbaran(2024, "A", 3, modelo, 1, true, report::Salida::Correo, "c@uno.example", "Albaran", "Adjunto.");
        ASSERT_EQ(adjuntos.size(), 1) << S(avisos.Mensajes);
        // The document number is padded to eight digits in the name, so 3 becomes 00000003.
        EXPECT_TRUE(adjuntos[0].endsWith("EMP_2024_A_00000003.PDF")) << adjuntos[0].toStdString();
        EXPECT_TRUE(auto_);
        EXPECT_EQ(Ops("EjecutarPDF").size(), 1);
        EXPECT_TRUE(Ops("EjecutarPDF").value(0).endsWith("EMP_2024_A_00000003.PDF"));
    }
    // Without it, our own sender (no desktop mail client).
    ParametrosActual().EnvioOutLook = false;
    bool escritorio = false;
    // With the setting off this must not be called; the flag would show it.
    ServiciosModelosImpresion().EnviarEMailOutlook = [&](const QString&, const QString&, const QString&,
                                                         const QStringList&, bool) { escritorio = true; };
    Limpiar();
    ProcesosAlbaran::ImprimirAlbaran(2024, "A", 3, 7, 1, true, report::Salida::Correo, "c@uno.example", "Albaran", "Adjunto.");
    EXPECT_FALSE(escritorio);
}

// The e-mail of model 8 through our sender, delivery notes as invoices.
TEST_P(ModelosEtiquetas, Modelo8PorCorreoAlServidor) {
    const test::BuzonPrueba buzon("empresa");
    if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    EstablecerMotorModelos(nullptr);
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    // Shared by the whole program, so it has to be put back after the send.
    EnvioSilencioso = true;
    Cabecera(17, 7);
    LineasDoc(18, 7, 2);
    ProcesosAlbaran::ImprimirAlbaran(2024, "A", 7, 8, 1, true, report::Salida::Correo, "cliente@uno.example", "Su albaran", "Adjunto.");
    const QList<QByteArray> m = buzon.Nuevos(0, 1);
    // Restored before the fatal check below, because a failed ASSERT leaves the test at once and
    // would pass the silent mode and the mail certificate on to later tests.
    EnvioSilencioso = false;
    net::EstablecerFicheroCACorreo(QString());
    ASSERT_EQ(m.size(), 1) << S(avisos.Mensajes);
    EXPECT_TRUE(m[0].contains("X-Envelope-To: cliente@uno.example"));
    EXPECT_TRUE(m[0].contains("Subject: Su albaran"));
    EXPECT_TRUE(m[0].contains("filename=\"EMP_2024_A_00000007.PDF\""));
}

// Tests written with TEST_P run only when their suite is instantiated with parameter values, which
// is done here for the whole fixture.
VKT_MOTORES(ModelosEtiquetas);

}  // namespace
