// The listing-form frame on a tiny listing of purchase delivery notes, on
// desktop tables and Firebird: the bar's five buttons and keys (F6 does
// nothing), a table of selections giving the conditions and title lines of
// the run, two runs in a row sharing nothing, and one selection sent to the
// screen, a PDF and a spreadsheet with the composed document numbers and
// prefixes of the line conventions.
#include <gtest/gtest.h>

#include <QApplication>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "reporting/FormularioListado.h"
#include "reporting/Informe.h"
#include "reporting/MarcoListadoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

using C = CampoFormulario;

// A listing form as the listings write one: a field table, the groups, one
// layout and the run.
class TFPrueba : public TFormularioListado {
public:
    // The table is built once and shared by each instance. The names given here are the keys by
    // which the constructor looks up the controls, and the 15 and 11 of the last two fields are
    // the table numbers that Listado repeats when it composes the title lines.
    static const std::vector<CampoFormulario>& Campos() {
        static const std::vector<CampoFormulario> t = {
            C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 22, 140, 50),
            C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 80),
            C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(230, 22, 90, 20),
            C{"Serie", "", 0, kPaginaSeleccion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
                .EnPunto(10, 22, 50, 80)
                .ConSalida(200),
            C{"Proveedor", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Proveedor", 0, false, {11}}
                .EnPunto(10, 48, 80, 80)
                .ConSalida(200),
        };
        return t;
    }
    explicit TFPrueba(QWidget* padre = nullptr)
        : TFormularioListado(padre, 990, "Informe de Prueba", 480, Campos(),
                             {{"Opciones", "Opciones", kPaginaOpciones, 56},
                              {"Acotacion", "Acotación", kPaginaAcotacion, 56},
                              {"Seleccion", "Selección Individual", kPaginaSeleccion, 82}}) {
        // The base constructor has already made the controls from Campos(), so they can be looked
        // up here. A name changed in the table must be changed here too.
        Estado = Controles["Estado"];
        // Ve() counts these items from 1: Listado subtracts 1 to get the text and compares with 2
        // and 3 for the conditions, so the order of the three texts matters.
        Opciones(Estado, {"Todos", "Facturados", "No Facturados"});
        FechaInicial = Controles["FechaInicial"];
        FechaFinal = Controles["FechaFinal"];
        Serie = Controles.Consulta("Serie");
        Proveedor = Controles.Consulta("Proveedor");
        // The position in this list is the Tag the line handler tests: COD is 1 and PRO is 3. ANO
        // and SER are declared as well because the handler reads them by name to compose the
        // document number.
        NuevoInforme(25, "Relación de Albaranes",
                     {"{1}1{4}COD{5}Albarán{7}1{9}2", "{1}1{4}FEC{5}Fecha{7}120{9}4", "{1}1{4}PRO{5}Proveedor{7}200{9}2",
                      "{1}1{4}TOT{5}Total{7}300{9}14{25}*", "{1}1{4}ANO{7}2000{8}99{9}2",
                      "{1}1{4}SER{7}2000{8}99{9}1"});
    }
    // One run of the listing. Conditions are appended with <<, so Preparar has to come first and
    // give back a report whose list is empty; the case with empty fields after a filtered one
    // checks that.
    void Listado(int Funcion) override {
        ++listados;
        TInforme& inf = Preparar(*Informes[0]);
        // A date of 0 drops its half of the line: 20150101 and 20150131 give "Del 01/01/2015 Al
        // 31/01/2015", 0 and 20150131 give "Al 31/01/2015", and two zeros give an empty line.
        inf.Linea1 = LineaFechas(FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
        inf.Linea2 = Estado->Items().value(Estado->Ve() - 1);
        // The line carries the code and the name found in table 15, as in "Serie: O'B Obras". It
        // stays empty for an empty field and also for a code with no row, although the condition
        // is still added.
        inf.Linea3 = LineaSeleccion("Serie: ", 15, Serie->Valor());
        inf.Linea4 = LineaSeleccion("Proveedor: ", 11, Proveedor->Valor());
        // A value of 0 means no selection and adds no condition, so an open range gives just one
        // of the two date conditions.
        CondicionNumero(inf.Filtrado, "FEC", ">=", FechaInicial->Valor().toInt());
        CondicionNumero(inf.Filtrado, "FEC", "<=", FechaFinal->Valor().toInt());
        // The quote inside a value is doubled: O'B becomes SER='O''B'. An empty text adds nothing.
        CondicionCadena(inf.Filtrado, "SER", Serie->Valor().toString());
        CondicionNumero(inf.Filtrado, "PRO", "=", Proveedor->Valor().toInt());
        if (Estado->Ve() == 2) inf.Filtrado << "CODFAC>0";
        // In SQL a NULL is not equal to 0, so without the second half note 14, stored with a null
        // CODFAC, would be left out of the uninvoiced ones.
        if (Estado->Ve() == 3) inf.Filtrado << "(CODFAC=0 OR CODFAC IS NULL)";
        // The handler rewrites the text of a cell before it goes out, for the screen, the PDF and
        // the spreadsheet alike. Documento and Prefijo look at SiExcel themselves, so no test of
        // the output is needed here.
        inf.OnListaLinea = [this](report::TCelda& s, QString& v) {
            if (s.Tag == 1)
                v = Documento(InformeTratar->CampoInforme("ANO").toInt(), InformeTratar->CampoInforme("SER").toString(),
                              InformeTratar->CampoInforme("COD").toInt());
            if (s.Tag == 3) v = Prefijo("Prov: ") + v;
        };
        inf.Listar(Funcion, "ANO,SER,COD");
    }
    TEntrada *Estado, *FechaInicial, *FechaFinal;
    TEntradaConsulta *Serie, *Proveedor;
    // Counts the calls to Listado, which tells a function that was ignored from one that ran and
    // left nothing in runs.
    int listados = 0;
};

class MarcoListado : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        // Without its engine the test is skipped with the reason. The table numbers are those the
        // form uses, so the rows below must come after this call.
        if (!PrepararListado({1, 11, 15, 25})) GTEST_SKIP() << motivo_;
        Fila(11, {{"COD", 1}, {"NOM", "Proveedor Uno"}});
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}});
        Fila(15, {{"COD", "O'B"}, {"NOM", "Obras"}});
        auto nota = [this](const char* ser, int cod, int fec, int pro, QVariant codfac) {
            Fila(25, {{"ANO", 2015}, {"SER", ser}, {"COD", cod}, {"FEC", fec}, {"PRO", pro}, {"TOT", 10.0 * cod},
                      {"CODFAC", codfac}});
        };
        // The four notes differ so that each selection picks its own set: one is dated in
        // February, two belong to supplier 1, one has the series with a quote, and CODFAC is 0, 7,
        // NULL and 0.
        nota("A", 12, 20150110, 1, 0);
        nota("A", 13, 20150205, 1, 7);
        nota("A", 14, 20150120, 2, QVariant());
        nota("O'B", 1, 20150115, 2, 0);
    }
};

TEST_P(MarcoListado, BarraDeCincoSalidasYTeclas) {
    TFPrueba f;
    Mostrar(f);
    const QStringList hints{"Visualizacion Pantalla (F1)", "Listado por Impresora (F2)",
                            "Generación de Fichero PDF (F3)", "Generación de Fichero Excel (F4)",
                            "Envío por Correo Electrónico (F5)"};
    // The icons are numbered from 1, like the functions, and the hints from 0.
    for (int n = 1; n <= 5; ++n) {
        ASSERT_TRUE(f.Barra1->Iconos[size_t(n)]) << n;
        EXPECT_TRUE(f.Barra1->Iconos[size_t(n)]->isEnabled()) << n;
        EXPECT_EQ(f.Barra1->Iconos[size_t(n)]->toolTip(), hints[n - 1]);
    }
    // A place above five may hold no icon at all or a disabled one; both are accepted.
    for (int n = 6; n <= 16; ++n)
        EXPECT_TRUE(!f.Barra1->Iconos[size_t(n)] || !f.Barra1->Iconos[size_t(n)]->isEnabled()) << n;
    EXPECT_EQ(f.windowTitle(), "Informe de Prueba");
    EXPECT_EQ(f.Estado->Ve(), 1);  // the first activation's default
    QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : &f;
    for (Qt::Key k : {Qt::Key_F6, Qt::Key_F7, Qt::Key_F11}) QTest::keyClick(foco, k);
    // Called directly, past the keys and icons, to check that the function itself ignores numbers
    // that are not one of the five outputs.
    f.Barra1Funcion(6);
    f.Barra1Funcion(0);
    EXPECT_EQ(f.listados, 0);
    EXPECT_TRUE(runs.empty());
    QTest::keyClick(foco, Qt::Key_F1);
    EXPECT_EQ(f.listados, 1);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Relación de Albaranes");
}

// A key or a button of the bar pressed with the cursor still in a field:
// the field stores what it holds and the cursor
// stays in it, so that what is typed on and run again is the new value.
TEST_P(MarcoListado, LaTeclaOElBotonGuardanElCampoDondeEstaElCursor) {
    Fila(11, {{"COD", 2}, {"NOM", "Proveedor Dos"}});
    TFPrueba f;
    Mostrar(f);
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    // The cursor sits in the inner editor of the field, not in the field widget, hence the test
    // for an ancestor.
    const auto enProveedor = [&] { return f.Proveedor->isAncestorOf(QApplication::focusWidget()); };
    f.Proveedor->Foco();
    // The rounds are key 1, key 2, button 1 and button 2 on the same form. Each code differs from
    // the one before, so a run made with the value stored earlier would show the wrong PRO
    // condition.
    for (const bool boton : {false, true}) {
        for (const char* codigo : {"1", "2"}) {
            SCOPED_TRACE(std::string(boton ? "button " : "key ") + codigo);
            ASSERT_TRUE(enProveedor());
            // Selecting the text makes the typed digit replace the old code instead of joining it.
            f.Proveedor->Edicion->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), codigo);
            runs.clear();
            if (boton)
                QTest::mouseClick(f.Barra1->Iconos[1], Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
            ASSERT_EQ(runs.size(), 1u);
            EXPECT_EQ(runs[0].Filtrado, QStringList{QStringLiteral("PRO=") + codigo});
            EXPECT_TRUE(enProveedor()) << "the cursor left the field";
        }
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
}

TEST_P(MarcoListado, SeleccionDaCondicionesYLineas) {
    struct Caso {
        int desde, hasta;
        const char* serie;
        int proveedor, estado;
        QStringList filtrado;
        const char* lineas;
        QStringList documentos;  // the first column of the rows, in order
    } casos[] = {
        {20150101, 20150131, "", 0, 1, {"FEC>=20150101", "FEC<=20150131"}, "Del 01/01/2015 Al 31/01/2015|Todos||",
         {"2015/A/12", "2015/A/14", "2015/O'B/1"}},
        {0, 20150131, "", 0, 1, {"FEC<=20150131"}, "Al 31/01/2015|Todos||", {"2015/A/12", "2015/A/14", "2015/O'B/1"}},
        {0, 0, "O'B", 0, 1, {"SER='O''B'"}, "|Todos|Serie: O'B Obras|", {"2015/O'B/1"}},
        // A supplier that does not exist filters, with no title line.
        {0, 0, "", 99, 1, {"PRO=99"}, "|Todos||", {}},
        {0, 0, "", 0, 3, {"(CODFAC=0 OR CODFAC IS NULL)"}, "|No Facturados||", {"2015/A/12", "2015/A/14", "2015/O'B/1"}},
        // Right after it, empty fields: nothing of the run before stays.
        {0, 0, "", 0, 1, {}, "|Todos||", {"2015/A/12", "2015/A/13", "2015/A/14", "2015/O'B/1"}},
        {0, 0, "", 1, 2, {"PRO=1", "CODFAC>0"}, "|Facturados||Proveedor: 1 Proveedor Uno", {"2015/A/13"}},
    };
    // One form serves all the cases, in order, so anything a run leaves behind appears in the next
    // comparison.
    TFPrueba f;
    Mostrar(f);
    for (const Caso& c : casos) {
        f.FechaInicial->SetValor(c.desde);
        f.FechaFinal->SetValor(c.hasta);
        f.Serie->SetValor(QString(c.serie));
        f.Proveedor->SetValor(c.proveedor);
        f.Estado->SetVe(c.estado);
        runs.clear();
        f.Barra1Funcion(1);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
        avisos.Mensajes.clear();
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs[0].Filtrado, c.filtrado) << c.lineas;
        EXPECT_EQ(runs[0].Lineas.toStdString(), c.lineas);
        QStringList documentos;
        // Headings and other rows of the page are left out by the "2015/" start; the section
        // before the first " | " is the composed number.
        for (const QString& fila : runs[0].Filas)
            if (fila.startsWith("2015/")) documentos << fila.section(" | ", 0, 0);
        EXPECT_EQ(documentos, c.documentos) << c.lineas;
    }
}

TEST_P(MarcoListado, PantallaPdfYHojaConLasConvenciones) {
    TFPrueba f;
    Mostrar(f);
    f.Serie->SetValor(QString("A"));
    f.Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u);
    const QStringList pantalla = FilasCon("2015/A/");
    ASSERT_EQ(pantalla.size(), 3) << runs[0].Filas.join("\n").toStdString();
    EXPECT_TRUE(pantalla[0].startsWith("2015/A/12 | 10/01/2015 | Prov: 1")) << pantalla[0].toStdString();

    f.Barra1Funcion(3);
    ASSERT_FALSE(pdf.isEmpty());
    const QString texto = TextoPDF(pdf);
    EXPECT_TRUE(texto.contains("Relación de Albaranes")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("2015/A/13")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Prov: 1")) << texto.toStdString();
    // SiExcel decides the apostrophe and the prefix. The PDF run has to leave it off and the
    // spreadsheet run turn it on, which is why both are checked in this order.
    EXPECT_FALSE(f.SiExcel);

    f.Barra1Funcion(4);
    EXPECT_TRUE(f.SiExcel);
    ASSERT_FALSE(hoja.isEmpty());
    const QStringList filas = FilasHoja(hoja);
    QStringList documentos;
    for (const QString& fila : filas) {
        // In the spreadsheet Prefijo gives an empty text, so the supplier cell holds the bare
        // value that the screen shows after "Prov: ".
        EXPECT_FALSE(fila.contains("Prov:")) << fila.toStdString();
        EXPECT_FALSE(fila.startsWith("'")) << fila.toStdString();
        if (fila.startsWith("2015/A/")) documentos << fila;
    }
    // The cell holds the text itself: the writer takes the apostrophe as the text mark.
    ASSERT_EQ(documentos.size(), 3) << filas.join("\n").toStdString();
    EXPECT_TRUE(documentos[0].startsWith("2015/A/12 | ")) << documentos[0].toStdString();
    // Same rows as the screen: number, date and supplier of each note.
    EXPECT_TRUE(documentos[2].startsWith("2015/A/14 | ")) << documentos[2].toStdString();
}

// The frame's pieces that need no window.
TEST_P(MarcoListado, ConvencionesYAcumulacion) {
    TFPrueba f;
    EXPECT_EQ(f.Documento(2015, "A", 12), "2015/A/12");
    EXPECT_EQ(f.Documento(2015, 4), "2015/4");
    EXPECT_EQ(f.Documento(2015, "A", 0), "");
    f.SiExcel = true;
    EXPECT_EQ(f.Documento(2015, "A", 12), "'2015/A/12");
    EXPECT_EQ(f.Prefijo("Actividad: "), "");
    struct {
        const char* texto;
        // The typed "%_" between 50 and x comes out as a single "%", the quote is doubled, and a
        // text of nothing but "%" adds no condition, since it would select nothing in particular.
        const char* condicion;
    } contiene[] = {{"TORN", "DES LIKE '%TORN%'"}, {"50%_x", "DES LIKE '%50%x%'"}, {"O'B", "DES LIKE '%O''B%'"},
                    {"%", nullptr}};
    for (const auto& c : contiene) {
        QStringList l;
        TFormularioListado::CondicionContiene(l, "DES", c.texto);
        EXPECT_EQ(l, c.condicion ? QStringList{c.condicion} : QStringList{}) << c.texto;
    }
    std::unique_ptr<db::TTablaMemoria> t = CrearTablaMemoria("", "I_COD*,S40_NOM,R_TOT");
    t->CrearTabla();
    // Code 2 comes back after code 5, so its row has to be found again by key and not taken as the
    // current one. Adding 0.105 twice without rounding each time would give 0.21.
    for (auto [cod, tot] : {std::pair{2, 0.105}, {5, 1.0}, {2, 0.105}})
        TFormularioListado::Acumular(*t, {"COD"}, {cod}, {"TOT"}, {tot}, {"NOM"}, {"Obra"});
    ASSERT_EQ(t->RecordCount(), 2);
    ASSERT_TRUE(t->Locate({"COD"}, {2}));
    EXPECT_DOUBLE_EQ(t->Valor("TOT").toDouble(), 0.22);  // 0.11 + 0.11, rounded after each addition
    EXPECT_EQ(t->Valor("NOM").toString(), "Obra");
}

VKT_MOTORES(MarcoListado);

}  // namespace
