// The VAT book (TF96) and the withholdings listing (TF146) on desktop tables
// and Firebird: one line per VAT group, the summary per operation type and
// rate with its totals equal to the documents listed, the layout chosen by
// the surcharge, the documents left out, the PDF; the withholding list that
// keeps each item's own code.
#include <gtest/gtest.h>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF146.h"
#include "reports/TF96.h"

using namespace vkt;
using namespace vkt::test;

// Texts in the failure messages as text.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of the printed type,
// which for Qt types is the global one. That is why both overloads stand before the unnamed
// namespace: inside it they would not be found and a failure would print raw contents.
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << '{' << l.join(", ").toStdString() << '}'; }

namespace {

// A VAT group of a document: base, rate, VAT, surcharge rate and amount.
struct Grupo {
    // The surcharge members default to zero, so {100, 21, 21} is a group without surcharge and
    // {10, 21, 2.1, 5.2, 0.52} one with it.
    double Base, Por, Cuota, PorRec = 0, CuotaRec = 0;
};

// Fixture of the VAT book. Factura and Agrupacion write documents, Abrir gives the form, and after
// Barra1Funcion the helpers Lineas and Resumen read the last entry of runs, so they must be called
// after the run they check.
class LibroIva : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({10, 11, 15, 19, 35, 415})) GTEST_SKIP() << motivo_;
        PrepararTemporal(TF96::kTemporal);
        RegistrarInformesFiscales();
        // The series decides the operation type the tests expect: TIPFAC 1 comes out as IN, TIPFAC
        // 3 as IE, and DOB "*" keeps the documents of the series out of the book.
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}, {"TIPFAC", 1}});
        Fila(15, {{"COD", "E"}, {"NOM", "Exportacion"}, {"TIPFAC", 3}});
        Fila(15, {{"COD", "D"}, {"NOM", "Doble"}, {"TIPFAC", 1}, {"DOB", "*"}});
        // Received invoices are stored with the supplier number alone, so the name and NIF
        // expected in their lines can only come from this record.
        Fila(11, {{"COD", 4}, {"NOM", "Aceros Norte"}, {"NIF", "B11111111"}});
    }
    // Issued (19) or received (35) invoice; groups 1 to 4 in that order.
    void Factura(int fichero, const char* serie, int cod, int fec, const std::vector<Grupo>& g, const char* bor = "") {
        // The year is fixed, so a document of series A with number 1 is expected in the listing as
        // 2015.A.1.
        std::vector<std::pair<const char*, QVariant>> c{{"ANO", 2015}, {"SER", serie}, {"COD", cod}, {"FEC", fec}, {"BOR", bor}};
        if (fichero == 19) {
            // An issued invoice carries its own customer name and NIF; this fixture adds no
            // customer record for number 7.
            c.insert(c.end(), {{"CLI", 7}, {"NOM", "Bazar Luna"}, {"NIF", "A22222222"}});
        } else {
            c.insert(c.end(), {{"PRO", 4}, {"SFAC", "F-88"}});
        }
        // One row of column names per VAT group. The pairs keep only the pointers, which is sound
        // because literals last for the whole program. The loop below indexes these rows by group
        // without a check, so a document may hold four groups at most.
        static const char* const kCampos[4][5] = {{"BIVA1", "PIVA1", "CIVA1", "PREC1", "CREC1"},
                                                  {"BIVA2", "PIVA2", "CIVA2", "PREC2", "CREC2"},
                                                  {"BIVA3", "PIVA3", "CIVA3", "PREC3", "CREC3"},
                                                  {"BIVA4", "PIVA4", "CIVA4", "PREC4", "CREC4"}};
        double tot = 0;
        for (size_t n = 0; n < g.size(); ++n) {
            c.insert(c.end(), {{kCampos[n][0], g[n].Base}, {kCampos[n][1], g[n].Por}, {kCampos[n][2], g[n].Cuota},
                               {kCampos[n][3], g[n].PorRec}, {kCampos[n][4], g[n].CuotaRec}});
            // The document total is the sum over its groups of base, VAT and surcharge: {100, 21,
            // 21} and {50, 10, 5} give 121 + 55 = 176.
            tot += g[n].Base + g[n].Cuota + g[n].CuotaRec;
        }
        c.push_back({"TOT", tot});
        Fila(fichero, c);
    }
    // A ticket grouping, with neither surcharge nor total written. The tests expect its NFAC as
    // the document number, and when that is empty the first and last ticket joined, as in T-1-T-9.
    void Agrupacion(const char* serie, int cod, const char* nfac, const std::vector<Grupo>& g) {
        std::vector<std::pair<const char*, QVariant>> c{{"TIE", 1},       {"FEC", 20150210},      {"COD", cod},
                                                        {"SER", serie},   {"TICINI", "T-1"},      {"TICFIN", "T-9"},
                                                        {"NFAC", nfac},   {"FIS", "Contado"},     {"NIF", ""},
                                                        {"CLI", 0}};
        const char* b[] = {"BIVA1", "BIVA2", "BIVA3", "BIVA4"};
        const char* p[] = {"PIVA1", "PIVA2", "PIVA3", "PIVA4"};
        const char* q[] = {"CIVA1", "CIVA2", "CIVA3", "CIVA4"};
        for (size_t n = 0; n < g.size(); ++n) c.insert(c.end(), {{b[n], g[n].Base}, {p[n], g[n].Por}, {q[n], g[n].Cuota}});
        Fila(415, c);
    }
    std::unique_ptr<TF96> Abrir() {
        // The cast gives null when the registry returns no form or one of another class, which is
        // why each test asserts the pointer before using it.
        std::unique_ptr<TF96> f(dynamic_cast<TF96*>(CrearFormulario(96)));
        if (f) Mostrar(*f);
        return f;
    }
    // The lines of the last run: the fields asked of each, joined by "|".
    QStringList Lineas(const QStringList& campos) const {
        QStringList r;
        // Without a run the list is empty, so a comparison fails instead of reading past the end
        // of runs.
        if (runs.empty()) return r;
        const RunListado& run = runs.back();
        for (int i = 0; i < run.Tabla.size(); ++i) {
            QStringList v;
            // An empty field keeps its place between the bars: the second line of an invoice reads
            // 2|||||50|10|5|55.
            for (const QString& c : campos) v << run.Campo(i, c);
            r << v.join('|');
        }
        return r;
    }
    // The summary lines (label, rate, base, VAT) and the totals line.
    QStringList Resumen() const {
        QStringList r;
        bool dentro = false;
        for (const QString& l : Lineas({"NOM", "CIF", "POR", "BAS", "CUO", "CUOREC", "TOT"})) {
            // The CIF column holds the customer's NIF in the document lines and the label in the
            // summary, so the flag is needed to tell them apart. It is raised before the test
            // below, which lets the heading's own row count if it carries a label.
            if (l.startsWith("RESUMEN PERIODO......")) dentro = true;
            // Rows without a label are skipped, and the second section call drops NOM, so a result
            // starts at the label: IN.- Op. Interiores|21|300|63|0|363.
            if (dentro && l.section('|', 1, 1) != "") r << l.section('|', 1);
        }
        return r;
    }
    // The sums of base, VAT and surcharge of the headers of a file that the
    // book takes (neither deleted nor of a series marked DOB).
    QStringList SumasCabeceras(int fichero) {
        QStringList s;
        for (const char* k : {"BIVA", "CIVA", "CREC"}) {
            QStringList partes;
            // Each sum is wrapped on its own because SUM over no rows, or over nulls only, is
            // null, and a single null term would make the whole addition null.
            for (int n = 1; n <= 4; ++n) partes << QString("COALESCE(SUM(F.%1%2), 0)").arg(k).arg(n);
            // The LEFT JOIN keeps documents whose series has no record; their S.DOB is then null,
            // which the last condition accepts. No date is filtered, so the figures match a run
            // only if its period covers every document.
            const auto v = Filas("SELECT " + partes.join(" + ") + " FROM " + Tabla(fichero) + " F LEFT JOIN " + Tabla(15) +
                                 " S ON S.COD = F.SER WHERE (F.BOR = '' OR F.BOR IS NULL) AND (S.DOB = '' OR S.DOB IS NULL)");
            s << QString::number(v[0][0].toDouble(), 'f', 2);
        }
        return s;
    }
};

TEST_P(LibroIva, AbreSusVentanas) {
    for (auto [opcion, titulo] : {std::pair{96, "Libro I.V.A."}, {146, "Listado de retenciones"}}) {
        std::unique_ptr<QWidget> f(CrearFormulario(opcion));
        ASSERT_TRUE(f) << opcion;
        EXPECT_EQ(f->windowTitle(), titulo);
    }
}

TEST_P(LibroIva, LineasPorGrupoResumenPorTipoYTipoDeListado) {
    Factura(19, "A", 1, 20150110, {{100, 21, 21}, {50, 10, 5}});
    Factura(19, "A", 2, 20150111, {{200, 21, 42}});
    Factura(19, "A", 3, 20150112, {{80, 0, 0}});
    Factura(19, "E", 1, 20150113, {{300, 0, 0}});
    // This invoice and the deleted one use 999 as a marker: the search for that text further down
    // shows that neither reached any row.
    Factura(19, "D", 1, 20150114, {{999, 21, 209.79}});        // a series of the double bookkeeping
    Factura(19, "A", 4, 20150115, {{999, 21, 209.79}}, "*");   // deleted
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->FechaInicial->SetValor(20150101);
    f->FechaFinal->SetValor(20150331);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Libro de I.V.A.");
    EXPECT_EQ(runs[0].Lineas, "De 01/01/2015 A 31/03/2015|Facturas Emitidas||");
    // Without surcharge: the portrait layout.
    EXPECT_EQ(f->InformeTratar, f->Informes[2].get());
    EXPECT_FALSE(f->InformeTratar->Horizontal);
    const QStringList l = Lineas({"LIN", "FAC", "TIP", "CLI", "NOM", "BAS", "POR", "CUO", "TOT"});
    ASSERT_GE(l.size(), 5);
    EXPECT_EQ(l.mid(0, 5), (QStringList{"1|2015.A.1|IN|7|Bazar Luna|100|21|21|121", "2|||||50|10|5|55",
                                        "3|2015.A.2|IN|7|Bazar Luna|200|21|42|242", "4|2015.A.3|IN|7|Bazar Luna|80|0|0|80",
                                        "5|2015.E.1|IE|7|Bazar Luna|300|0|0|300"}));
    EXPECT_FALSE(runs[0].Tabla.join("\n").contains("999")) << runs[0].Tabla.join("\n").toStdString();
    // Interior operations at 21 add 100 + 200 = 300 and 21 + 42 = 63. The zero rate appears twice
    // because the type is part of the grouping. The totals are 300 + 50 + 80 + 300 = 730 and 63 +
    // 5 = 68, together 798.
    EXPECT_EQ(Resumen(), (QStringList{"IN.- Op. Interiores|21|300|63|0|363", "IN.- Op. Interiores|10|50|5|0|55",
                                      "IN.- Op. Interiores|0|80|0|0|80", "IE.- Exportación|0|300|0|0|300",
                                      "TOTALES||730|68|0|798"}));

    // A final date alone; one invoice with surcharge turns the run landscape.
    f->FechaInicial->SetValor(0);
    // Only this invoice has a surcharge. It moves the totals from 730 to 740, from 68 to 70.1 and
    // from 0 to 0.52, which add up to 810.62.
    Factura(19, "A", 5, 20150120, {{10, 21, 2.1, 5.2, 0.52}});
    f->Barra1Funcion(1);
    EXPECT_EQ(runs.back().Lineas.section('|', 0, 0), "A 31/03/2015");
    EXPECT_EQ(f->InformeTratar, f->Informes[0].get());
    EXPECT_TRUE(f->InformeTratar->Horizontal);
    EXPECT_EQ(Resumen().last(), "TOTALES||740|70.1|0.52|810.62") << runs.back().Tabla.join("\n").toStdString();

    // Received: the supplier as its record names it, imports of series E.
    Factura(35, "E", 1, 20150201, {{500, 21, 105}});
    f->TipoFacturas->SetVe(2);
    f->Barra1Funcion(1);
    EXPECT_EQ(runs.back().Lineas.section('|', 1, 1), "Facturas Recibidas");
    EXPECT_EQ(Lineas({"FAC", "TIP", "CLI", "NOM", "CIF", "SFAC"}).value(0), "2015.E.1|IE|4|Aceros Norte|B11111111|F-88");
    // The same series E that reads Exportación among issued invoices reads Importación here, and
    // none of the issued amounts enter the totals.
    EXPECT_EQ(Resumen(), (QStringList{"IE.- Importación|21|500|105|0|605", "TOTALES||500|105|0|605"}));
}

TEST_P(LibroIva, TotalesIgualesALasCabecerasConSieteTiposYEnEmitidasYAgrupaciones) {
    // Seven rates of one type: none is lost from the summary.
    const double tipos[] = {21, 10, 4, 7, 16, 12, 0};
    int cod = 0;
    // Each invoice has base 100, so its VAT equals the rate: the seven add up to 700 and 70.
    for (double t : tipos) Factura(19, "A", ++cod, 20150110, {{100, t, t}});
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->Barra1Funcion(1);
    QStringList r = Resumen();
    // Seven rates and the totals line. The size is asserted because r[6] is read below.
    ASSERT_EQ(r.size(), 8) << r.join("\n").toStdString();
    EXPECT_EQ(r.first(), "IN.- Op. Interiores|21|100|21|0|121");
    EXPECT_EQ(r[6], "IN.- Op. Interiores|0|100|0|0|100");
    QStringList sumas = SumasCabeceras(19);
    // The expected totals are taken from the stored headers, so the book must agree with the
    // documents themselves. Converting back to a number drops the trailing zeros: 700.00 becomes
    // 700, as the listing writes it.
    EXPECT_EQ(r.last(), "TOTALES||" + QString::number(sumas[0].toDouble()) + "|" + QString::number(sumas[1].toDouble()) + "|0|" +
                            QString::number(sumas[0].toDouble() + sumas[1].toDouble()));

    // Issued invoices of every type, a series type outside the known ones,
    // and ticket groupings, in one book.
    for (int tipfac : {4, 5, 6, 9})
        Fila(15, {{"COD", QString("T%1").arg(tipfac)}, {"NOM", "Tipo"}, {"TIPFAC", tipfac}});
    // Types 4, 5 and 6 have summary labels of their own (BI, IS, IP). Type 9 has none, so its
    // lines show an empty type and are summed under Otras operaciones.
    Factura(19, "T4", 1, 20150120, {{40, 21, 8.4}});
    Factura(19, "T5", 1, 20150120, {{50, 21, 10.5}});
    Factura(19, "T6", 1, 20150120, {{60, 0, 0}});
    Factura(19, "T9", 1, 20150120, {{70, 21, 14.7}});
    Agrupacion("A", 1, "FS-1", {{30, 21, 6.3}, {20, 10, 2}});
    // Covers two cases at once: no NFAC, so the ticket range is shown, and a series of the unknown
    // type.
    Agrupacion("T9", 2, "", {{10, 21, 2.1}});
    Agrupacion("D", 3, "FS-3", {{999, 21, 209.79}});  // double bookkeeping: out
    // Set before the form is created again, so that the new form opens with the parameter already
    // in force.
    ParametrosActual().SiUtilizacionTPV = true;
    f = Abrir();
    ASSERT_TRUE(f);
    f->TipoFacturas->SetVe(4);
    f->Barra1Funcion(1);
    EXPECT_EQ(runs.back().Lineas.section('|', 1, 1), "Facturas Emitidas y Agrupaciones");
    EXPECT_EQ(f->InformeTratar, f->Informes[1].get());
    const QStringList l = Lineas({"FAC", "TIP"});
    // These contains checks also support the order check below: indexOf gives -1 for a missing
    // text, which would pass as coming first.
    EXPECT_TRUE(l.contains("2015.T9.1|")) << l.join("\n").toStdString();
    EXPECT_TRUE(l.contains("FS-1|IN")) << l.join("\n").toStdString();
    EXPECT_TRUE(l.contains("T-1-T-9|")) << l.join("\n").toStdString();
    // The issued invoices come first, then the groupings, then one summary.
    EXPECT_LT(l.indexOf("2015.T9.1|"), l.indexOf("FS-1|IN"));
    r = Resumen();
    EXPECT_EQ(runs.back().Tabla.filter("RESUMEN PERIODO......").size(), 1);
    EXPECT_TRUE(r.contains("BI.- Interiores (B.I.)|21|40|8.4|0|48.4")) << r.join("\n").toStdString();
    EXPECT_TRUE(r.contains("IS.- Int. servicios|21|50|10.5|0|60.5")) << r.join("\n").toStdString();
    EXPECT_TRUE(r.contains("IP.- Inv.Suj.Pasivo|0|60|0|0|60")) << r.join("\n").toStdString();
    // Invoice and grouping of series T9 share one summary line: 70 + 10 = 80 and 14.7 + 2.1 =
    // 16.8.
    EXPECT_TRUE(r.contains("Otras operaciones|21|80|16.8|0|96.8")) << r.join("\n").toStdString();
    // The list is searched for whole elements, so the label here must come without the IN.- prefix
    // seen in the issued-only runs. The figures join both sources: 100 + 30 = 130 and 21 + 6.3 =
    // 27.3.
    EXPECT_TRUE(r.contains("Op. Interiores|21|130|27.3|0|157.3")) << r.join("\n").toStdString();
    EXPECT_TRUE(r.contains("Op. Interiores|10|120|12|0|132")) << r.join("\n").toStdString();
    sumas = SumasCabeceras(19);
    const QStringList grupos = SumasCabeceras(415);
    const double base = sumas[0].toDouble() + grupos[0].toDouble(), cuota = sumas[1].toDouble() + grupos[1].toDouble();
    // Invoices give 920 and 103.6, groupings 60 and 10.4, so the line ends in 980, 114 and 1094.
    // Grouping 3 is out on both sides, through its series.
    EXPECT_EQ(r.last(), QString("TOTALES||%1|%2|0|%3").arg(base).arg(cuota).arg(base + cuota)) << r.join("\n").toStdString();
}

TEST_P(LibroIva, PdfConSuResumen) {
    Factura(19, "A", 1, 20150110, {{100, 21, 21}});
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    EXPECT_TRUE(texto.contains("RESUMEN PERIODO......")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("TOTALES")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2015.A.1")) << texto.toStdString();
    // The page prints amounts with a decimal comma and two decimals, while the rows checked in the
    // other tests hold plain numbers such as 121.
    EXPECT_TRUE(texto.contains("121,00")) << texto.toStdString();
}

VKT_MOTORES(LibroIva);

class Retenciones : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({10, 11, 15, 19, 35})) GTEST_SKIP() << motivo_;
        RegistrarInformesFiscales();
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}});
        Fila(15, {{"COD", "D"}, {"NOM", "Doble"}, {"DOB", "*"}});
        Fila(11, {{"COD", 4}, {"NOM", "Aceros Norte"}});
        // A gap in the option table: code 2 has no text.
        auto& o = empresa.App->Opciones;
        // The second index is the withholding code. Row 10 names the codes of issued invoices and
        // row 7 those of received ones, so code 1 reads A in one and Profesional in the other.
        o[10][1] = "A";
        o[10][2] = "";
        o[10][3] = "C";
        o[7][1] = "Profesional";
    }
    void Factura(int fichero, const char* serie, int cod, int tipret, double base, const char* bor = "") {
        std::vector<std::pair<const char*, QVariant>> c{
            {"ANO", 2015},     {"SER", serie},   {"COD", cod},   {"FEC", 20150110 + cod}, {"TIPRET", tipret},
            {"BASRET", base},  {"PORRET", 15},   {"CUORET", base * 0.15}, {"TOT", base * 1.06}, {"BOR", bor}};
        if (fichero == 19) c.insert(c.end(), {{"CLI", 7}, {"NOM", "Bazar Luna"}});
        else c.push_back({"PRO", 4});
        Fila(fichero, c);
    }
    std::unique_ptr<TF146> Abrir() {
        std::unique_ptr<TF146> f(dynamic_cast<TF146*>(CrearFormulario(146)));
        if (f) Mostrar(*f);
        return f;
    }
    // Inside this fixture and its tests this name hides the Filas that takes a query, used by the
    // other fixture; here it reads the rows of the last run.
    QStringList Filas(const QStringList& campos) const {
        QStringList r;
        if (runs.empty()) return r;
        for (int i = 0; i < runs.back().Tabla.size(); ++i) {
            QStringList v;
            for (const QString& c : campos) v << runs.back().Campo(i, c);
            r << v.join('|');
        }
        return r;
    }
};

TEST_P(Retenciones, CadaElementoFiltraSuPropioCodigo) {
    Factura(19, "A", 1, 1, 100);
    Factura(19, "A", 2, 2, 200);
    Factura(19, "A", 3, 3, 300);
    Factura(19, "A", 4, 0, 400);        // without withholding
    Factura(19, "A", 5, 3, 500, "*");   // deleted
    Factura(19, "D", 1, 3, 600);        // double bookkeeping
    auto f = Abrir();
    ASSERT_TRUE(f);
    // The blank code 2 gets no entry, so from there on the position in the list and the code
    // differ: C is second but has code 3.
    EXPECT_EQ(f->TipoRetencionEmitidas->Items(), (QStringList{"A", "C", "Todas"}));
    // "Todas" is chosen at the start: every type, each its own group.
    EXPECT_EQ(f->TipoRetencionEmitidas->Ve(), 3);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Listado de retenciones");
    EXPECT_EQ(runs[0].Lineas, "|Facturas Emitidas||" + QString::fromUtf8("Tipo Retención: Todas"));
    // Code 2 has no entry to choose, yet its invoice is listed under Todas with an empty
    // description. Invoices 4 and 5 and the one of series D are missing: no withholding, deleted,
    // and a DOB series.
    EXPECT_EQ(Filas({"TIPRET", "DESRET", "FAC", "BASRET"}),
              (QStringList{"1|A|2015.A.1|100", "2||2015.A.2|200", "3|C|2015.A.3|300"}));
    // "C" stands second in the list and filters its own code, 3.
    f->TipoRetencionEmitidas->SetVe(2);
    f->SerieBuscar->SetValor("A");
    f->ClienteFin->SetValor(9);
    f->Barra1Funcion(1);
    // Taking the position as the code would bring invoice 2 instead of invoice 3. Customer 7 lies
    // within the limit of 9.
    EXPECT_EQ(Filas({"TIPRET", "DESRET", "FAC"}), QStringList{"3|C|2015.A.3"});
    EXPECT_EQ(runs.back().Lineas,
              "|Facturas Emitidas (Serie: A)|Cliente: Hasta 9|" + QString::fromUtf8("Tipo Retención: C"));

    // Received invoices: their own list, the supplier's name.
    Factura(35, "A", 1, 1, 50);
    f->TipoFacturas->SetVe(2);
    // The test calls the change handler itself; the checks that follow cover the fields it leaves
    // on view for received invoices.
    f->TipoFacturasSalidaconCambio();
    EXPECT_TRUE(f->TipoRetencionRecibidas->isVisible());
    EXPECT_FALSE(f->TipoRetencionEmitidas->isVisible());
    EXPECT_FALSE(f->ClienteIni->isVisible());
    f->Barra1Funcion(1);
    // The issued list still stands at C, but an invoice of code 1 comes out, so that choice does
    // not filter received invoices. The description comes from row 7 of the options.
    EXPECT_EQ(Filas({"TIPRET", "DESRET", "CLIPRO", "NOM"}), QStringList{"1|Profesional|4|Aceros Norte"});
}

VKT_MOTORES(Retenciones);

}  // namespace
