// The products in delivery notes (TF81) and the customer listing (TF38) on
// desktop tables and Firebird: a typed text searched for literally and with
// its case, in the description or in the memo, the delivery-note number in
// a spreadsheet, and the customers grouped with their captions and address.
#include <gtest/gtest.h>

#include <QProcess>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "listings/Listados.h"
#include "listings/TF38.h"
#include "listings/TF81.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Tests the text search of TF81 and the customer listing of TF38, on paper and in the spreadsheet.
// SetUp stores five lines of one delivery note, whose texts differ in case, wildcard characters
// and quotes, and two customers in different zones. The tests set a form's fields and call
// Barra1Funcion with 1 for the printed listing, read from runs, or 4 for the spreadsheet, read
// from the file named by hoja. Cell types matter for the postcode, so ColumnaHoja opens that file
// with openpyxl instead of comparing plain text.
class ProductosClientes : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 2, 3, 9, 10, 12, 18, 21})) GTEST_SKIP() << motivo_;
        RegistrarListados();
        int lin = 0;
        // The first two rows have the case of "torn" swapped between description and memo, so a
        // search in the wrong field returns the other row. "5000 dtoAx" is there to catch
        // wildcards: as a pattern, "50% dto_" would match it too.
        for (auto [des, memo] : {std::pair{"TORNILLO 5mm", "Caja de torn"}, {"tornillo 3mm", "Caja TORN grande"},
                                 {"50% dto_x", ""}, {"5000 dtoAx", ""}, {"O'Brien", ""}})
            Fila(18, {{"ANO", 2015}, {"SER", "A"}, {"COD", 12}, {"LIN", ++lin}, {"ART", 100}, {"FEC", 20150110},
                      {"CLI", 7}, {"DES", des}, {"DESEXT", memo}, {"CAN", 1.0}, {"TOT", 1.0}});
        Fila(1, {{"COD", 1}, {"NOM", "Norte"}});
        Fila(1, {{"COD", 2}, {"NOM", "Sur"}});
        Fila(10, {{"COD", 7}, {"NOM", "Ferretería Sol"}, {"DIR", "Calle Mayor 1"}, {"DIR2", "Bajo"}, {"ZON", 1}});
        // This customer has no second address line, unlike the previous one, so both forms of the
        // joined address are covered.
        Fila(10, {{"COD", 8}, {"NOM", "Bazar Luna"}, {"DIR", "Plaza 2"}, {"ZON", 2}});
    }
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) Mostrar(*f);
        return f;
    }
    // The descriptions listed by the last run.
    QStringList Descripciones() const {
        QStringList r;
        // Needs at least one run, since back() on an empty list is undefined; the callers check
        // the size of runs first. The description is the fourth column of the rows that start with
        // the note's number.
        for (const QString& l : runs.back().Filas)
            if (l.startsWith("2015/A/12 | ")) r << l.section(" | ", 3, 3);
        return r;
    }
};

TEST_P(ProductosClientes, TextoBuscadoTalCualSeEscribe) {
    struct {
        bool memo;
        const char* texto;
        QStringList descripciones;
    } casos[] = {
        {false, "TORN", {"TORNILLO 5mm"}},
        {false, "torn", {"tornillo 3mm"}},
        // "%" and "_" are plain characters, not wildcards.
        {false, "50% dto_", {"50% dto_x"}},
        {false, "0_", {}},
        {false, "O'B", {"O'Brien"}},
        {false, "", {"TORNILLO 5mm", "tornillo 3mm", "50% dto_x", "5000 dtoAx", "O'Brien"}},
        // In the memo, with its case: an empty memo never matches.
        {true, "TORN", {"tornillo 3mm"}},
        {true, "torn", {"TORNILLO 5mm"}},
        {true, "", {"TORNILLO 5mm", "tornillo 3mm", "50% dto_x", "5000 dtoAx", "O'Brien"}},
    };
    auto f = Abrir<TF81>(81);
    ASSERT_TRUE(f);
    for (const auto& c : casos) {
        // Changed while the form is open: the setting must be read at each run, not when the form
        // is created.
        ParametrosActual().VentasConMemo = c.memo;
        f->Descripcion->SetValor(QString(c.texto));
        runs.clear();
        f->Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        avisos.Mensajes.clear();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Titulo, "Informe de Texto Producto en Albaranes");
        EXPECT_EQ(Descripciones(), c.descripciones) << c.memo << " " << c.texto;
    }
}

TEST_P(ProductosClientes, NumeroDeAlbaranEnLaHoja) {
    auto f = Abrir<TF81>(81);
    ASSERT_TRUE(f);
    // The quote must reach the query as plain text here too, and it narrows the sheet to a single
    // line of the note.
    f->Descripcion->SetValor(QString("O'B"));
    f->FechaInicial->SetValor(20150101);
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    QStringList filas;
    for (const QString& l : FilasHoja(hoja))
        if (l.startsWith("2015/A/12")) filas << l;
    ASSERT_EQ(filas.size(), 1) << FilasHoja(hoja).join("\n").toStdString();
    EXPECT_TRUE(filas[0].contains("O'Brien"));
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    // With a start date and no end date the heading has just its first half, including the space
    // after it.
    EXPECT_EQ(runs[0].Lineas.section('|', 0, 0), "De 01/01/2015 ");
}

TEST_P(ProductosClientes, ClientesAgrupadosPorZona) {
    auto f = Abrir<TF38>(38);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Agrupado->Items().size(), 4);  // no representatives in the company
    EXPECT_FALSE(f->Representante->isVisible());
    f->Agrupado->SetVe(4);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Clientes");
    // One heading for each zone that has customers, Norte and Sur.
    EXPECT_EQ(FilasCon("Zona: ").size(), 2) << runs[0].Filas.join("\n").toStdString();
    EXPECT_EQ(FilasCon("Calle Mayor 1 Bajo").size(), 1);
    // The two address lines are joined with a space, so an empty second line leaves the space at
    // the end.
    EXPECT_EQ(FilasCon("Plaza 2 ").size(), 1);
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    // On paper the zone heading carries its caption; in the sheet the caption must not appear in
    // any row.
    for (const QString& l : FilasHoja(hoja)) EXPECT_FALSE(l.contains("Zona:")) << l.toStdString();
    // A zone that does not exist lists nobody.
    f->Zona->SetValor(9);
    runs.clear();
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Filtrado, QStringList{"ZON=9"});
    EXPECT_TRUE(FilasCon("Ferretería").isEmpty());
}

// Each data row of the column titled Titulo of the first sheet, beside the
// value of the column titled Clave: "clave=type:repr" as openpyxl reads it.
QStringList ColumnaHoja(const QString& fichero, const QString& clave, const QString& titulo) {
    QProcess p;
    // The arguments go to Python as a list, without a shell, so paths and titles with spaces
    // arrive whole. The script takes the first row that contains both titles as the header and
    // skips the rows below it whose key cell is empty.
    p.start("/usr/bin/python3",
            {"-c",
             "import sys, openpyxl\n"
             "ws = openpyxl.load_workbook(sys.argv[1]).worksheets[0]\n"
             "filas = list(ws.iter_rows(values_only=True))\n"
             "for i, r in enumerate(filas):\n"
             "    if sys.argv[2] in r and sys.argv[3] in r:\n"
             "        k, c = r.index(sys.argv[2]), r.index(sys.argv[3])\n"
             "        for d in filas[i + 1:]:\n"
             "            if d[k] is not None: print('%s=%s:%r' % (d[k], type(d[c]).__name__, d[c]))\n"
             "        break\n",
             fichero, clave, titulo});
    p.waitForFinished(30000);
    // A failed script gives a single "ERROR" entry with its error output, so the caller's check
    // fails and prints the cause.
    if (p.exitCode() != 0) return {"ERROR " + QString::fromUtf8(p.readAllStandardError())};
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

TEST_P(ProductosClientes, CodigoPostalConSusCerosYVacioSinEl) {
    // The postcode is stored as the number 8001, so the leading zero has to be restored by the
    // listing: five digits, 08001.
    Fila(10, {{"COD", 20}, {"NOM", "Papeleria Gracia"}, {"DIR", "Via Laietana 3"}, {"POS", 8001}});
    Fila(10, {{"COD", 21}, {"NOM", "Kiosco Sin Postal"}, {"DIR", "Plaza 4"}});
    auto f = Abrir<TF38>(38);
    ASSERT_TRUE(f);
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    const QStringList gracia = FilasCon("Papeleria Gracia"), kiosco = FilasCon("Kiosco Sin Postal");
    ASSERT_EQ(gracia.size(), 1) << runs[0].Filas.join("\n").toStdString();
    ASSERT_EQ(kiosco.size(), 1);
    EXPECT_TRUE(gracia[0].split(" | ").contains("08001")) << gracia[0].toStdString();
    // A cell fails when its zeros equal its length, as in "0" or "00000"; this catches a missing
    // postcode printed as a number. "Plaza 4" and the other texts pass because they contain other
    // characters.
    for (const QString& t : kiosco[0].split(" | ")) EXPECT_NE(t.count('0'), t.size()) << kiosco[0].toStdString();
    // To the spreadsheet: the postcode as text with its zero, none as an empty cell.
    f->Barra1Funcion(4);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList postales = ColumnaHoja(hoja, "Codigo", "C.Postal");
    // The type is part of the comparison: a numeric cell would come out as "20=int:8001" and fail,
    // even if the sheet displayed it with its zero.
    EXPECT_TRUE(postales.contains("20=str:'08001'")) << postales.join("\n").toStdString();
    EXPECT_TRUE(postales.contains("21=NoneType:None")) << postales.join("\n").toStdString();
}

VKT_MOTORES(ProductosClientes);

}  // namespace
