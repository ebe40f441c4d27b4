// The listing component: column markers, the composed query on desktop tables
// and Firebird, cell formatting, the laid-out listing in a PDF, and the outputs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/VentanaPreview.h"
#include "platform/ui/Avisos.h"
#include "reporting/Informe.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// The services of a run, recorded; restored afterwards.
struct Salidas {
    // The constructor replaces the shared table returned by ServiciosListados() and keeps a copy
    // of it in anterior. The recorders capture this, so the object must stay in place and live
    // through each Listar call that it records.
    Salidas() {
        ServiciosInforme& s = ServiciosListados();
        anterior = s;
        s.Previsualizar = [this](const report::TDocumento& d, TInforme&) { Previstos.push_back(d); };
        s.MostrarPDF = [this](const QString& f, const QString&) { Mostrados << f; };
        s.DialogoCorreo = [this](QString& e, QString& a, QString& m) {
            Dialogos << e + "|" + a;
            e = "otro@ejemplo.es";
            m = "Adjunto";
            return ConfirmaDialogo;
        };
        // Only the file name is kept, because the folder belongs to the test company and is not a
        // fixed path to compare with.
        s.EnviarEMail = [this](const QString& d, const QString& a, const QString& m, const QString& f) {
            Correos << d + "|" + a + "|" + m + "|" + QFileInfo(f).fileName();
            return false;
        };
        s.GenerarExcel = [this](TInforme&, const QString& i) { Hojas << i; };
        // Counts pages, not calls: printing a listing of one page adds 1.
        s.Imprimir = [this](const report::TDocumento& d, const QString&) { Impresos += int(d.Paginas.size()); };
    }
    // Without this, later tests would call lambdas whose captured object no longer exists.
    ~Salidas() { ServiciosListados() = anterior; }
    ServiciosInforme anterior;
    std::vector<report::TDocumento> Previstos;
    QStringList Mostrados, Dialogos, Correos, Hojas;
    int Impresos = 0;
    bool ConfirmaDialogo = true;
};

std::vector<db::DefColumna> Recibos() {
    return {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2), Columna("FAC", T::Entero, 0, 3),
            Columna("COD", T::Entero, 0, 4), Columna("BAN", T::Entero),      Columna("FVTO", T::Entero),
            Columna("TOT", T::Real),         Columna("PRO", T::Entero),      Columna("HOR", T::Entero),
            Columna("EST", T::Entero),       Columna("ART", T::Entero),      Columna("NOM", T::Texto, 40)};
}

// One shape, code and name, serves each linked file, so that marker 14 or a condition can ask for
// NOM in any of them.
std::vector<db::DefColumna> Maestro() { return {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)}; }

// Lines of the SQL text of the listing.
QStringList Lineas(const SentenciaListado& s) { return s.Sql.split('\n'); }

// Each TEST_P of this fixture runs once per engine listed at INSTANTIATE_TEST_SUITE_P, with a
// company and a listing of its own.
class Listados : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // A skip in SetUp also keeps the test body from running, so an engine that cannot be
        // prepared does not count as a failure.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(28, Recibos());
        // File 9 gets a table but no rows. It is there for the links and joins that name it.
        for (int n : {7, 9, 11}) empresa.CrearTabla(n, Maestro());
        auto& c = *empresa.Conexion;
        c.Ejecutar("INSERT INTO EMP007 (COD, NOM) VALUES (?, ?)", {7, "Caja Rural"});
        c.Ejecutar("INSERT INTO EMP007 (COD, NOM) VALUES (?, ?)", {9, "Banco Norte"});
        c.Ejecutar("INSERT INTO EMP011 (COD, NOM) VALUES (?, ?)", {5, "Suministros Sur"});
        empresa.App->Moneda = MoEuros;
        // Texts 1 and 2 of option list 3. A column with {9}6{8}3 shows them in place of its
        // number, so EST 1 prints "Cobrado".
        empresa.App->Opciones[3][1] = "Cobrado";
        empresa.App->Opciones[3][2] = "Devuelto";
        // The path already ends in a slash and LasSalidasDelListado adds another before the file
        // name, which is why that test runs the expected path through cleanPath.
        empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
        empresa.App->Empresa = "Ferreteria Lopez";
        inf.Aplicacion = empresa.App.get();
        inf.Fichero = 28;
    }

    // Year, series and COD are constant, so fac is what tells receipts apart and each call in a
    // test passes a different one. PRO is fixed at 5, "Suministros Sur" in file 11. The default
    // hor of 90 is in minutes and prints as "01:30h".
    void Recibo(int fac, int ban, int fvto, double tot, int est, int hor = 90) {
        empresa.Conexion->Ejecutar(
            "INSERT INTO EMP028 (ANO, SER, FAC, COD, BAN, FVTO, TOT, PRO, HOR, EST) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {2015, "A", fac, 1, ban, fvto, tot, 5, hor, est});
    }

    // True for embedded Firebird too: it separates the engines whose linked names are joined in
    // the SQL from the desktop tables, where they are not.
    bool Servidor() const { return GetParam() != test::MotorPrueba::Escritorio; }

    test::EmpresaPrueba empresa;
    TInforme inf;
};

}  // namespace

// ---------------------------------------------------------------------------

TEST(DisenoListado, MarcasYAjustesDeColumnas) {
    // A design line is a chain of {number}value markers. The reading calls below count columns
    // from 1, so column 3 is the CLI line.
    TInforme i;
    i.Cabecera = QStringList{"{1}1{4}BAN{5}Banco{7}100{9}2", "{1}1{4}NOM{7}300{9}1", "{1}1{4}CLI{7}500{9}2{16}x",
                             "{1}1{4}TOT{7}700{9}14{16}*"};
    // Typed reads: missing markers read empty, 0 or False; only "*" is True.
    EXPECT_EQ(i.ValorMarca(1, 5), QVariant(QString()));  // no working copy yet
    // The design does hold {7}100, but reads go to the working copy, which stays empty until
    // Inicializar fills it from Cabecera.
    EXPECT_EQ(i.ValorMarca(1, 7), QVariant(0));
    i.Inicializar();
    EXPECT_EQ(i.ValorMarca(1, 7), QVariant(100));
    EXPECT_EQ(i.ValorMarca(1, 20), QVariant(QString()));
    EXPECT_EQ(i.ValorMarca(1, 34), QVariant(0));
    // The marker is present with the value "x", so it is the value and not the mere presence that
    // decides.
    EXPECT_EQ(i.ValorMarca(3, 16), QVariant(false));
    EXPECT_EQ(i.ValorMarca(4, 16), QVariant(true));
    EXPECT_EQ(i.ValorMarca(2, 25), QVariant(false));

    // PonerMarca, QuitarMarca and AsignarTitulo take the line index from 0, unlike ValorMarca and
    // MarcaTexto: the title set below with index 1 is read back as column 2.
    i.PonerMarca(0, 7, "2000");  // the old marker goes, the new one is appended
    EXPECT_EQ(i.DisenoListado[0], "{1}1{4}BAN{5}Banco{9}2{7}2000");
    i.QuitarMarca(0, 7);  // the last marker: the line is cut before it
    EXPECT_EQ(i.DisenoListado[0], "{1}1{4}BAN{5}Banco{9}2");
    i.QuitarMarca(0, 4);  // a middle one: the rest stays
    EXPECT_EQ(i.DisenoListado[0], "{1}1{5}Banco{9}2");
    // Removing a marker that the line does not have leaves it unchanged.
    i.QuitarMarca(0, 33);
    EXPECT_EQ(i.DisenoListado[0], "{1}1{5}Banco{9}2");
    // A "{" opens a marker, so one inside a title would break the line when it is read again. The
    // closing brace does no harm alone and stays.
    i.AsignarTitulo(1, "Nombre {x}");  // a "{" cannot enter a value
    EXPECT_EQ(i.MarcaTexto(2, 5), "Nombre x}");
    EXPECT_EQ(i.Cabecera[0], "{1}1{4}BAN{5}Banco{7}100{9}2");  // the design is untouched

    i.Inicializar();
    // Making BAN the level 1 group writes its level in marker 3 and moves its position, marker 7,
    // from 100 to 1.
    i.AsignarCabecera(1, "", "BAN");
    EXPECT_EQ(i.MarcaTexto(1, 3), "1");
    EXPECT_EQ(i.MarcaEntero(1, 7), 1);
    // The two field names get opposite values in marker 21: 0 for the column in the second
    // argument, 1 for the one in the third. Level 2 also moves CLI from position 500 to 30.
    i.AsignarCabecera(2, "NOM", "CLI");
    EXPECT_EQ(i.MarcaTexto(2, 21), "0");
    EXPECT_EQ(i.MarcaTexto(3, 21), "1");
    EXPECT_EQ(i.MarcaEntero(3, 7), 30);
    // With several fields the order in the list gives the level: CLI is first and gets 1, BAN is
    // second and gets 2. BAN keeps position 1 and does not take the 30 that the level 2 call gave
    // to CLI.
    i.AsignarCabecera(1, "", "CLI,BAN");  // the level is moved: BAN becomes second
    EXPECT_EQ(i.MarcaTexto(3, 3), "1");
    EXPECT_EQ(i.MarcaTexto(1, 3), "2");
    EXPECT_EQ(i.MarcaEntero(1, 7), 1);
    i.AsignarCabecera(4, "", "TOT");
    EXPECT_EQ(i.MarcaEntero(4, 7), 700);  // level 4 keeps its position

    // AcotarCampo finds the line by its field name and writes the limits as markers 11 and 12 in
    // Cabecera itself, not in the working copy, so they outlast Inicializar. A second call
    // replaces both values and does not append another pair.
    i.AcotarCampo("CLI", 10, 20);
    EXPECT_EQ(i.Cabecera[2], "{1}1{4}CLI{7}500{9}2{16}x{11}10{12}20");
    i.AcotarCampo("CLI", 1, 2);
    EXPECT_EQ(i.Cabecera[2], "{1}1{4}CLI{7}500{9}2{16}x{11}1{12}2");
    const QStringList antes = i.Cabecera;
    // An unknown field name is ignored, without an error or a new line.
    i.AcotarCampo("XYZ", 1, 2);
    EXPECT_EQ(i.Cabecera, antes);
}

TEST_P(Listados, LaConsultaSeComponeConSusEnlacesYValoresLigados) {
    // Markers 13 and 14 name a linked file and the field to take from it, selected under an alias
    // such as EMP007NOM. TOT fills two columns but must be selected once.
    inf.Cabecera = QStringList{"{1}1{4}BAN{7}1{9}2{13}7{14}NOM", "{1}1{4}ANO{7}100{9}2", "{1}1{4}SER{7}150{9}1",
                               "{1}1{4}FAC{7}200{9}2",           "{1}1{4}FVTO{7}300{9}4", "{1}1{4}TOT{7}400{9}14",
                               "{1}1{4}PRO{7}500{9}2{13}11{14}NOM", "{1}1{4}TOT{7}600{9}14"};
    inf.Inicializar();
    // Each term is a field, an operator and a value. The field is qualified with its table in the
    // WHERE, and the value leaves the text for a "?".
    inf.Filtrado << "BAN=7" << "FVTO>=20150101";
    const SentenciaListado s = inf.ComponerSQL("BAN,ANO,SER,FAC");
    if (Servidor()) {
        EXPECT_EQ(Lineas(s), (QStringList{
                                 "SELECT EMP028.BAN,EMP028.ANO,EMP028.SER,EMP028.FAC,EMP028.FVTO,EMP028.TOT,EMP028.PRO,"
                                 "EMP007.NOM AS EMP007NOM,EMP011.NOM AS EMP011NOM FROM EMP028",
                                 "LEFT JOIN EMP007 ON EMP028.BAN=EMP007.COD",
                                 "LEFT JOIN EMP011 ON EMP028.PRO=EMP011.COD",
                                 "WHERE EMP028.BAN=? AND EMP028.FVTO>=?",
                                 "ORDER BY EMP028.BAN,EMP028.ANO,EMP028.SER,EMP028.FAC"}));
    } else {
        // Desktop tables are quoted, and their links are read row by row.
        EXPECT_EQ(Lineas(s), (QStringList{
                                 "SELECT \"EMP028\".BAN,\"EMP028\".ANO,\"EMP028\".SER,\"EMP028\".FAC,\"EMP028\".FVTO,"
                                 "\"EMP028\".TOT,\"EMP028\".PRO FROM \"EMP028\"",
                                 "WHERE \"EMP028\".BAN=? AND \"EMP028\".FVTO>=?",
                                 "ORDER BY \"EMP028\".BAN,\"EMP028\".ANO,\"EMP028\".SER,\"EMP028\".FAC"}));
    }
    // The values follow the order of the "?" signs, and unquoted numbers are bound as numbers.
    EXPECT_EQ(s.Parametros, (QVariantList{7, 20150101}));

    // An ordering field outside the design is selected; a link of the same
    // file twice joins once; marker 33 keeps a link out of the query; a
    // linked term of a condition joins its file by the fields it names.
    inf.Cabecera = QStringList{"{1}1{4}ART{7}1{9}2{13}9{14}NOM", "{1}1{4}BAN{7}100{9}2{13}9{14}NOM",
                               "{1}1{4}PRO{7}200{9}2{13}11{14}NOM{33}*"};
    inf.Inicializar();
    // NOM_7_BAN reads as field NOM of file 7, reached through BAN. The WHERE needs that table, so
    // this join is written for desktop tables as well, where the design's own links are not.
    inf.Filtrado << "NOM_7_BAN='Caja Rural'";
    const SentenciaListado t = inf.ComponerSQL("FVTO");
    if (Servidor()) {
        EXPECT_EQ(Lineas(t), (QStringList{"SELECT EMP028.ART,EMP028.BAN,EMP028.PRO,EMP028.FVTO,EMP009.NOM AS EMP009NOM "
                                          "FROM EMP028",
                                          "LEFT JOIN EMP007 ON EMP007.COD=EMP028.BAN",
                                          "LEFT JOIN EMP009 ON EMP028.ART=EMP009.COD",
                                          "WHERE EMP007.NOM=?", "ORDER BY EMP028.FVTO"}));
    } else {
        EXPECT_EQ(Lineas(t), (QStringList{"SELECT \"EMP028\".ART,\"EMP028\".BAN,\"EMP028\".PRO,\"EMP028\".FVTO FROM \"EMP028\"",
                                          "LEFT JOIN \"EMP007\" ON \"EMP007\".COD=\"EMP028\".BAN",
                                          "WHERE \"EMP007\".NOM=?", "ORDER BY \"EMP028\".FVTO"}));
    }
    // The quotes around the text are stripped before binding; left in, they would be compared as
    // part of the name.
    EXPECT_EQ(t.Parametros, QVariantList{"Caja Rural"});

    // The statement runs, and a value that tries to change it is only a value.
    Recibo(1, 7, 20150310, 10, 1);
    // Bank 9 is "Banco Norte", so of the two receipts only the first can satisfy the condition on
    // "Caja Rural".
    Recibo(2, 9, 20150310, 20, 1);
    // In the second condition the doubled quotes keep the whole of it one text value. Bound as a
    // parameter it matches no bank name and gives 0 rows; pasted into the SQL it would be true for
    // both receipts.
    for (const QString& cond : {QString("NOM_7_BAN='Caja Rural'"), QString("NOM_7_BAN='x'' OR ''1''=''1'")}) {
        // The term is added after Inicializar, so each pass runs with its own condition and not
        // with that of the previous one.
        inf.Inicializar();
        inf.Filtrado << cond;
        const SentenciaListado u = inf.ComponerSQL("FVTO");
        auto q = empresa.Conexion->Consulta(u.Sql, u.Parametros);
        int filas = 0;
        for (q->First(); !q->Eof(); q->Next()) ++filas;
        EXPECT_EQ(filas, cond.contains("OR") ? 0 : 1) << cond.toStdString();
    }

    // Names that are not fields of their files are refused before any query.
    struct Malo {
        QString linea, filtro, indice;
    };
    // Each case spoils one thing: a design field, the value of a condition, a word after an
    // ordering field, a linked ordering field, the linked field in marker 14, and a linked file
    // number, 99, that this company has no table for.
    for (const Malo& m : {Malo{"{1}1{4}XYZ", "", ""}, Malo{"{1}1{4}BAN", "BAN=1; DROP TABLE EMP028", ""},
                          Malo{"{1}1{4}BAN", "", "BAN DESC"}, Malo{"{1}1{4}BAN", "", "XYZ_7_BAN"},
                          Malo{"{1}1{4}BAN{13}7{14}XYZ", "", ""}, Malo{"{1}1{4}BAN", "NOM_99_BAN=1", ""}}) {
        inf.Cabecera = QStringList{m.linea};
        inf.Inicializar();
        if (!m.filtro.isEmpty()) inf.Filtrado << m.filtro;
        if (m.linea.contains("{13}") && !Servidor()) continue;  // not joined on desktop tables
        // The error must come from composing the text, so that nothing reaches the database.
        EXPECT_THROW(inf.ComponerSQL(m.indice), db::ErrorBD) << m.linea.toStdString() << m.filtro.toStdString();
    }
}

TEST_P(Listados, LasCeldasSeFormateanPorSuTipo) {
    // A cell's Tag is the column number noted beside each line. Marker 9 picks the format and
    // marker 8 adjusts it: 99 blanks a zero or, on a linked column, drops the code before the
    // name; on the padded integers it is the width, and with format 6 it is the option list.
    inf.Cabecera = QStringList{
        "{1}1{4}TOT{9}14{8}99",  // 1
        "{1}1{4}TOT{9}14",       // 2
        "{1}1{4}HOR{9}8",        // 3
        "{1}1{4}HOR{9}8{8}99",   // 4
        "{1}1{4}FVTO{9}9",       // 5
        "{1}1{4}FAC{9}2{8}5",    // 6
        "{1}1{4}FVTO{9}4",       // 7
        "{1}1{4}TOT{9}3{34}2",   // 8
        "{1}1{4}EST{9}6{8}3",    // 9
        "{1}4{4}X{9}14{25}*",    // 10
        "{1}1{4}BAN{9}2{13}7{14}NOM{33}*",        // 11
        "{1}1{4}BAN{9}2{13}7{14}NOM{33}*{8}99",   // 12
        "{1}1{4}FAC{9}2{8}99",   // 13
        "{1}1{4}FAC{9}10{8}4",   // 14
        "{1}1{4}POS{9}2{8}5",    // 15
        "{1}1{4}FAC{9}2{8}4",    // 16
        "{1}1{4}POSENV{9}2{8}5", // 17: a customer's postcode for deliveries
    };
    inf.Inicializar();
    // Column 10 has no stored value, so its total is supplied here: Tag 110 is 100 plus the
    // column. The handler must run before the formatting, since its "12,5" is expected back as
    // "12,50".
    inf.OnListaTotales = [](report::TCelda& c, QString& v) {
        if (c.Tag == 110) v = "12,5";
    };
    struct Caso {
        report::ClaseCelda clase;
        int tag;
        QString valor, esperado;
    };
    using C = report::ClaseCelda;
    // Hours are minutes: 6000 / 60 gives "100:00h", with no wrap at 24. Format 9 takes year and
    // month, so 201503 becomes "03/2015". Halves round away from zero: 2,345 gives 2,35 and -2,345
    // gives -2,35. Code 8 has no row in file 7 and shows "Inexistente". A total that is not a
    // number counts as 0. Tags 101 and 1102 are sums that use the formats of columns 1 and 2.
    const Caso casos[] = {
        {C::Dato, 1, "0", ""},                  {C::Suma, 101, "0", "0,00"},  // totals are not blanked
        {C::Dato, 2, "1234,5", "1.234,50"},     {C::Dato, 2, "", ""},
        {C::Suma, 102, "abc", "0,00"},          {C::Dato, 3, "6000", "100:00h"},
        {C::Dato, 3, "59", "00:59h"},           {C::Dato, 3, "90", "01:30h"},
        {C::Dato, 4, "0", ""},                  {C::Dato, 5, "201503", "03/2015"},
        {C::Dato, 5, "0", "0"},                 {C::Dato, 6, "7", "00007"},
        {C::Dato, 7, "20150310", "10/03/2015"}, {C::Dato, 7, "0", ""},
        {C::Dato, 8, "2,345", "2,35"},          {C::Dato, 8, "-2,345", "-2,35"},
        {C::Dato, 9, "1", "Cobrado"},           {C::Suma, 110, "", "12,50"},
        {C::Dato, 11, "7", "7 Caja Rural"},     {C::Dato, 11, "8", "8 Inexistente"},
        {C::Dato, 12, "7", "Caja Rural"},       {C::Dato, 12, "8", "Inexistente"},
        {C::Dato, 11, "0", "0"},                {C::Dato, 13, "0", ""},
        // An integer padded with zeros shows them, a 0 too; a padded
        // month-day as well. A postcode of 0 is none: blank.
        {C::Dato, 6, "0", "00000"},             {C::Dato, 16, "0", "0000"},
        {C::Dato, 16, "42", "0042"},            {C::Dato, 14, "105", "0105"},
        {C::Dato, 14, "0", "0000"},             {C::Dato, 15, "8001", "08001"},
        {C::Dato, 15, "0", ""},                 {C::Dato, 15, "", ""},
        {C::Dato, 17, "0", ""},                 {C::Dato, 17, "8001", "08001"},
        {C::Dato, 40, "20150310", "20150310"},  // beyond the design: unchanged
        {C::Suma, 1102, "1663,86", "1.663,86"},
    };
    for (const Caso& c : casos) {
        report::TCelda celda;
        celda.Clase = c.clase;
        celda.Tag = c.tag;
        QString v = c.valor;
        // The text is rewritten in place, so a copy is passed and c.valor remains for the failure
        // message.
        inf.FormatearValorColumna(celda, v);
        EXPECT_EQ(v, c.esperado) << "tag " << c.tag << " value " << c.valor.toStdString();
    }
    // Peseta amounts shown in euros.
    inf.Moneda = MiaEuros;
    report::TCelda celda;
    celda.Clase = report::ClaseCelda::Dato;
    celda.Tag = 2;
    QString v = "1663,86";
    inf.FormatearValorColumna(celda, v);
    EXPECT_EQ(v, "10,00");
    // Here the text is returned untouched, even without the thousands point that column 2
    // otherwise adds. The application currency is the MoEuros set in SetUp.
    inf.Moneda = MiPesetas;  // a euro application leaves them as they are
    v = "1663,86";
    inf.FormatearValorColumna(celda, v);
    EXPECT_EQ(v, "1663,86");
}

TEST_P(Listados, ElListadoEnPdfMuestraGruposSubtotalesYTotales) {
    // The text is read back with an external tool, so the test is skipped where it is not
    // installed.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    // Bank 7 adds up to 1234,50 + 10 + 0,25 = 1.244,75 over 3 receipts.
    Recibo(15, 7, 20150310, 1234.5, 1);
    Recibo(16, 7, 20150311, 10, 2, 6000);
    Recibo(17, 7, 20150312, 0.25, 1, 59);
    // Sixty receipts of 1 give bank 9 its 60,00, bring the listing to 63 records and 1.304,75, and
    // push it onto a second page.
    for (int i = 0; i < 60; ++i) Recibo(100 + i, 9, 20150401, 1, 1);
    // Marker 3 makes BAN the group field. TOT is the only column with marker 25, and the sums
    // checked below are its sums.
    inf.Cabecera = QStringList{
        "{1}1{3}1{4}BAN{5}Banco{7}1{9}2{13}7{14}NOM{33}*",
        "{1}1{4}FAC{5}Factura{7}200{9}2{8}6",
        "{1}1{4}FVTO{5}Vencimiento{7}320{9}4",
        "{1}1{4}HOR{5}Hora{7}450{9}8",
        "{1}1{4}EST{5}Estado{7}530{9}6{8}3",
        "{1}1{4}PRO{5}Proveedor{7}650{9}2{13}11{14}NOM",
        "{1}1{4}TOT{5}Importe{7}900{9}14{16}*{25}*",
    };
    inf.Titulo = "Recibos por banco";
    inf.SiLineasGrupos = true;
    // Called by hand so that the line and the filter set next belong to the prepared run; Listar
    // must not reset them. The tests that set neither can call Listar directly.
    inf.Inicializar();
    inf.Linea1 = "Del 01/03/2015";
    inf.Filtrado << "FVTO>=20150101";
    inf.RutaPDF = empresa.Carpeta.Fichero("recibos.pdf");
    // Declared before Listar so that no real viewer, printer or mail service can be started by the
    // run.
    Salidas salidas;
    inf.Listar(26, "BAN,FAC");
    const QString texto = test::TextoPdf(inf.RutaPDF);
    ASSERT_FALSE(texto.isEmpty());
    // Copies the PDF out for viewing when VKT_CAPTURAS names a folder, from one engine only since
    // they would all write the same name. QFile::copy does not overwrite, hence the removal first.
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty() && GetParam() == test::MotorPrueba::FirebirdEmbebido) {
        const QString copia = qEnvironmentVariable("VKT_CAPTURAS") + "/listado_recibos.pdf";
        QFile::remove(copia);
        QFile::copy(inf.RutaPDF, copia);
        std::cout << "listing: " << copia.toStdString() << std::endl;
    }
    for (const char* esperado :
         {"Ferreteria Lopez", "Recibos por banco", "Del 01/03/2015", "7 Caja Rural", "9 Banco Norte", "000015",
          "10/03/2015", "01:30h", "100:00h", "00:59h", "Cobrado", "Devuelto", "Suministros Sur", "1.234,50", "0,25",
          "(3 registros)", "1.244,75", "(60 registros)", "60,00", "Total (63 registros)", "1.304,75", "Página 1",
          "Página 2"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
    // "Banco" also appears in "9 Banco Norte", followed by one space; the run of four spaces tells
    // a column title from the name.
    EXPECT_FALSE(texto.contains("Banco    ")) << "a group field has no column title";
    EXPECT_GE(inf.TotalPaginas, 2);
    // The run ends its own preparation, so the next Listar starts again from Cabecera.
    EXPECT_FALSE(inf.Inicializado);
    EXPECT_EQ(inf.NumLineas, 0);  // the summary resets the count
    // The group count is left at that of the last group, bank 9.
    EXPECT_EQ(inf.NumLineasGrupo1, 60);
}

TEST_P(Listados, LasSalidasDelListado) {
    Recibo(1, 7, 20150310, 10, 1);
    inf.Cabecera = QStringList{"{1}1{4}FAC{5}Factura{7}1{9}2", "{1}1{4}TOT{5}Importe{7}300{9}14{25}*"};
    inf.Titulo = "Recibos: marzo/2015 (todos los bancos)";
    Salidas s;
    // Preview kinds.
    for (int tipo : {1, 21, 10}) inf.Listar(tipo, "FAC");
    EXPECT_EQ(s.Previstos.size(), 3u);
    // Kind 2 goes straight to the printer. An empty ordering is accepted, and the single receipt
    // makes one page.
    inf.Listar(2, "");
    EXPECT_EQ(s.Impresos, 1);
    // The spreadsheet service receives the ordering fields, not a laid-out document.
    inf.Listar(25, "FAC");
    EXPECT_EQ(s.Hojas, QStringList{"FAC"});

    // PDF, with the reader setting or without it: the title-named file in
    // the temporary folder, shown; never the preview.
    for (bool lector : {false, true}) {
        empresa.App->PDFReader = lector;
        inf.Listar(lector ? 3 : 23, "FAC");
    }
    EXPECT_EQ(s.Previstos.size(), 3u);
    // The title keeps the characters of filter class 10 and 20 of them.
    EXPECT_EQ(inf.FicheroPDFTemporal().toStdString(),
              QDir::cleanPath(empresa.App->RutaTemporalesC + "/Recibos: marzo todos.PDF").toStdString());
    // Both runs write the same path, so the second has to replace the file left by the first.
    ASSERT_EQ(s.Mostrados.size(), 2);
    EXPECT_EQ(s.Mostrados[0], inf.FicheroPDFTemporal());
    EXPECT_TRUE(QFileInfo::exists(s.Mostrados[0]));
    s.Mostrados.removeFirst();

    // Mail: the dialog proposes the default sender and the title; a cancelled
    // dialog sends nothing but keeps the PDF.
    empresa.App->EMailEnvioDefecto = "yo@ejemplo.es";
    s.ConfirmaDialogo = false;
    // The file is deleted first, so its existence after the cancelled dialog proves that this run
    // wrote it.
    QFile::remove(s.Mostrados[0]);
    inf.Listar(5, "FAC");
    EXPECT_EQ(s.Dialogos, QStringList{"yo@ejemplo.es|Recibos: marzo/2015 (todos los bancos)"});
    EXPECT_TRUE(s.Correos.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(inf.FicheroPDFTemporal()));
    s.ConfirmaDialogo = true;
    // The address and message come from the dialog's answers and the subject is still the title.
    inf.Listar(24, "FAC");
    EXPECT_EQ(s.Correos.join(" ; ").toStdString(),
              "otro@ejemplo.es|Recibos: marzo/2015 (todos los bancos)|Adjunto|Recibos: marzo todos.PDF");
    // Without the dialog the address and subject are taken from the listing's fields. The message
    // is still "Adjunto", kept from the dialog of the previous run.
    inf.VentanaCorreo = false;
    inf.EMail = "a@b.es";
    inf.Asunto = "Recibos";
    inf.Listar(27, "FAC");
    EXPECT_EQ(s.Correos.last().toStdString(), "a@b.es|Recibos|Adjunto|Recibos: marzo todos.PDF");

    // A target that cannot be replaced stops the output, and says so.
    QFile::remove(inf.FicheroPDFTemporal());
    // A folder now stands where the PDF should go, and the folder inside it keeps it from being
    // removed as an empty one.
    QDir().mkpath(inf.FicheroPDFTemporal() + "/ocupado");
    const int correos = int(s.Correos.size());
    test::AvisosAnotados avisos;
    // The notices are recorded instead of shown. The service must be set back to nullptr before
    // avisos goes out of scope, as only its address is handed over.
    ui::EstablecerServicioAvisos(&avisos);
    inf.Listar(27, "FAC");
    inf.Listar(3, "FAC");
    ui::EstablecerServicioAvisos(nullptr);
    EXPECT_EQ(s.Correos.size(), correos);
    EXPECT_EQ(s.Mostrados.size(), 1);
    // One notice for each of the two failed runs, the mail one and the PDF one.
    ASSERT_EQ(avisos.Lineas.size(), 2);
    EXPECT_TRUE(avisos.Lineas[0].startsWith("No se ha podido crear el documento PDF|No se puede sustituir"))
        << avisos.Lineas[0].toStdString();

    // The form can cancel the report.
    inf.OnInicioInforme = [](bool& si) { si = false; };
    inf.Listar(1, "FAC");
    EXPECT_EQ(s.Previstos.size(), 3u);
}

TEST_P(Listados, UnFicheroDeOtraAplicacionSeListaEnSuBaseTambienLaSegundaVez) {
    empresa.CrearTabla(45, Maestro());
    // Both databases hold code 1 with different names, so the name alone tells which one was read.
    empresa.Conexion->Ejecutar("INSERT INTO EMP045 (COD, NOM) VALUES (?, ?)", {1, "de la empresa"});
    empresa.CrearOtraAplicacion(8, "CON");
    empresa.CrearTablaOtra(8, 45, Maestro());
    // The number joins application and file: 8 * 1000 + 45.
    inf.Fichero = 8045;
    inf.Cabecera = QStringList{"{1}1{4}COD{5}Codigo{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}100{9}1"};
    // Each call composes the listing anew, so two calls to textos() are two runs of the same
    // object.
    auto textos = [&] {
        QStringList t;
        for (const auto& p : inf.Componer("COD").Paginas)
            for (const auto& e : p.Elementos) t << e.Texto;
        return t;
    };
    // The rows are written through the application's own access to file 8045.
    int slot = 0;
    // False is the successful result here. The slot it fills in is then used to reach the open
    // table.
    ASSERT_FALSE(empresa.App->AbrirFicheroAplicacion(8045, slot));
    auto* tabla = dynamic_cast<db::TTablaBD*>(empresa.App->DataSetDeSlot(slot));
    ASSERT_NE(tabla, nullptr);
    // The table name is quoted by the connection's own dialect, so the same insert works on each
    // engine.
    tabla->Conexion().Ejecutar("INSERT INTO " + tabla->Conexion().Dialecto().Identificador(tabla->Tabla()) +
                                   " (COD, NOM) VALUES (?, ?)",
                               {1, "de contabilidad"});
    EXPECT_TRUE(textos().contains("de contabilidad"));
    // Composing splits 8045 into file 45 and application 8. The next run starts from 45 alone and
    // has to go by NumAplicacion, or it would list the company's own table.
    EXPECT_EQ(inf.Fichero, 45);
    EXPECT_EQ(inf.NumAplicacion, 8);
    // A second run still lists the other application's file.
    EXPECT_TRUE(textos().contains("de contabilidad"));
    EXPECT_FALSE(textos().contains("de la empresa"));
}

// The preview lays its pages out from the query read once, forward, into
// kept pages: they are the whole document's, with its groups, linked names,
// subtotals and total, page by page.
TEST_P(Listados, LaVistaPreviaLeeLaConsultaUnaVezYComponeLasMismasPaginas) {
    // One receipt in three goes to bank 9, giving groups of 50 and 100 rows. The amounts are
    // multiples of 1,25, which a double holds exactly, so sums cannot differ by rounding.
    for (int i = 0; i < 150; ++i) Recibo(i + 1, i % 3 ? 7 : 9, 20150101 + i % 28, 1.25 * (i % 13), i % 3);
    inf.Cabecera = QStringList{"{1}1{4}BAN{5}Banco{7}1{9}2{13}7{14}NOM", "{1}1{4}FAC{5}Factura{7}300{9}2",
                               "{1}1{4}TOT{5}Importe{7}500{9}14{25}*"};
    inf.Inicializar();
    inf.AsignarCabecera(1, "", "BAN");
    const report::TDocumento entero = inf.Componer("BAN,FAC");
    const report::TDocumento guardado = inf.ComponerGuardado("BAN,FAC");
    // More than two pages are needed for the comparison to cover page breaks within the groups.
    ASSERT_GT(entero.NumeroPaginas(), 2);
    ASSERT_EQ(guardado.NumeroPaginas(), entero.NumeroPaginas());
    // The kept document does not fill Paginas; its pages have to be asked for through Pagina(p),
    // and counted with NumeroPaginas().
    EXPECT_TRUE(guardado.Paginas.empty());
    QStringList todos;
    for (int p = 0; p < entero.NumeroPaginas(); ++p) {
        QStringList a, b;
        // The position goes with the text, so a line that moves is caught as well as one that
        // changes.
        for (const auto& e : entero.Pagina(p).Elementos) a << QString("%1@%2,%3").arg(e.Texto).arg(e.X).arg(e.Y);
        for (const auto& e : guardado.Pagina(p).Elementos) b << QString("%1@%2,%3").arg(e.Texto).arg(e.X).arg(e.Y);
        EXPECT_EQ(b, a) << "page " << p + 1;
        todos << a;
    }
    // Both banks' groups, by their linked names.
    for (const char* t : {"Caja Rural", "Banco Norte"}) EXPECT_TRUE(todos.join(' ').contains(t)) << t;

    // A query without rows: its one page, as the whole document's.
    inf.Filtrado << "BAN=99";
    const report::TDocumento vacio = inf.ComponerGuardado("BAN,FAC");
    ASSERT_EQ(vacio.NumeroPaginas(), inf.Componer("BAN,FAC").NumeroPaginas());
    EXPECT_GE(vacio.NumeroPaginas(), 1);
}

INSTANTIATE_TEST_SUITE_P(Motores, Listados,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

// ---------------------------------------------------------------------------

TEST(ListadoMemoria, CadaLineaDelMembreteTieneSuAltura) {
    TAplicacion app;
    app.Empresa = QString::fromUtf8("FERRETERÍA GÓMEZ Y HIJOS SL");
    app.Direccion = "CALLE MAYOR 12";
    app.Poblacion = "08001 BARCELONA";
    app.Provincia = "BARCELONA";
    app.Cif = "B12345678";
    // With FicheroDataSet set, the rows come from this table in memory and no database is opened.
    // The table is declared before the listing that points to it, so it is destroyed after it.
    db::TTablaMemoria t;
    t.AnadirCampo("COD", T::Entero);
    t.CrearTabla();
    t.AnadirFila({1});
    TInforme inf;
    inf.Aplicacion = &app;
    inf.Fichero = 950;
    inf.FicheroDataSet = &t;
    inf.Cabecera = QStringList{"{1}1{4}COD{5}Código{7}1{9}2"};
    inf.Titulo = "Stock por Almacenes";
    inf.Inicializar();
    inf.Linea1 = "Del 01/01/2026";
    inf.Linea2 = "Al 31/12/2026";
    const report::TDocumento d = inf.Componer("COD");
    ASSERT_FALSE(d.Paginas.empty());
    const report::TPagina& p = d.Paginas[0];
    // Ink of a line of text: its top plus its font's line height.
    auto fondo = [](const report::TElemento& e) { return e.Y + report::AltoTexto(e.Fuente, 1000, "Ág"); };
    // Takes element names from top to bottom and checks each against the next: the bottom of one
    // may touch but not pass the top of the following one. The 1e-6 absorbs rounding in the sums.
    auto lineas = [&](const QStringList& nombres) {
        for (int k = 0; k + 1 < nombres.size(); ++k) {
            const report::TElemento* a = p.Buscar(nombres[k]);
            const report::TElemento* b = p.Buscar(nombres[k + 1]);
            ASSERT_NE(a, nullptr) << nombres[k].toStdString();
            ASSERT_NE(b, nullptr) << nombres[k + 1].toStdString();
            EXPECT_LE(fondo(*a), b->Y + 1e-6) << nombres[k].toStdString() << " covers " << nombres[k + 1].toStdString();
        }
    };
    lineas({"LEmpresa", "LDireccion", "LPoblacion", "LProvincia", "LCIF", "LTitulo1"});
    lineas({"LLinea1", "LLinea2"});
    EXPECT_TRUE(p.Buscar("LEmpresa")->Fuente.Negrita);
    EXPECT_EQ(p.Buscar("LEmpresa")->Fuente.Tamano, 10);
    // The title and its rule stay inside the title band, above the column titles.
    const report::TElemento* titulo = p.Buscar("LTitulo1");
    // The column title is found by its text; the letterhead lines have names to search by.
    for (const auto& e : p.Elementos)
        if (e.Texto == QString::fromUtf8("Código")) EXPECT_LE(fondo(*titulo), e.Y);
}

TEST(ListadoMemoria, OrdenGruposYVistaPrevia) {
    TAplicacion app;
    app.Moneda = MoEuros;
    db::TTablaMemoria t;
    t.AnadirCampo("FEC", T::Entero);
    t.AnadirCampo("CLI", T::Entero);
    t.AnadirCampo("IMP", T::Real);
    t.CrearTabla();
    // The rows are in neither of the orders asked for below, so an unsorted listing fails both
    // checks. The amounts add up to 7.
    for (const QVariantList& f : std::vector<QVariantList>{{20150101, 1, 1.0}, {20150301, 1, 2.0}, {20150201, 2, 4.0}})
        t.AnadirFila(f);
    TInforme inf;
    inf.Aplicacion = &app;
    inf.Fichero = 950;
    inf.FicheroDataSet = &t;
    inf.Cabecera = QStringList{"{1}1{4}FEC{5}Fecha{7}1{9}4", "{1}1{4}CLI{5}Cliente{7}200{9}2",
                               "{1}1{4}IMP{5}Importe{7}400{9}14{25}*"};
    inf.Titulo = "Ventas";
    QStringList fechas;
    // The handler sees the text already formatted, so the dates arrive as "01/03/2015". It stays
    // connected for the rest of the test, which is why fechas is cleared before the second
    // comparison.
    inf.OnListaLinea = [&](report::TCelda& c, QString& v) {
        if (c.Tag == 1) fechas << v;
    };
    // Descending by date; then by client and date.
    inf.Componer("-FEC");
    EXPECT_EQ(fechas, (QStringList{"01/03/2015", "01/02/2015", "01/01/2015"}));
    fechas.clear();
    // The client decides first, so the date of client 2 comes last although it falls between the
    // other two.
    inf.Componer("CLI,FEC");
    EXPECT_EQ(fechas, (QStringList{"01/01/2015", "01/03/2015", "01/02/2015"}));

    // Landscape with a new page per group: rules 1540 wide, the date at 1400.
    app.FechaListado = true;
    inf.Fecha = "31/12/2015";
    inf.Horizontal = true;
    inf.SaltoGrupo = true;
    inf.Inicializar();
    inf.AsignarCabecera(1, "", "CLI");
    const report::TDocumento h = inf.Componer("CLI,FEC");
    // Two clients, each on a page of its own.
    ASSERT_EQ(h.Paginas.size(), 2u);
    // The width of A4 on its side, in millimetres.
    EXPECT_EQ(h.Paginas[0].Ancho, 297);
    const report::TElemento* fecha = h.Paginas[0].Buscar("LFecha");
    ASSERT_NE(fecha, nullptr);
    EXPECT_EQ(fecha->Texto, "31/12/2015");
    // 10 mm of margin plus 1400 design units converted to millimetres.
    EXPECT_NEAR(fecha->X, 10 + 1400 * report::kMmPorUnidad, 0.01);
    for (const auto& e : h.Paginas[1].Elementos)
        if (e.Tipo == report::TipoElemento::Linea) EXPECT_NEAR(e.Ancho, 1540 * report::kMmPorUnidad, 0.01);
    inf.Horizontal = false;
    inf.SaltoGrupo = false;
    app.FechaListado = false;
    // Rebuilds the working copy from Cabecera, which removes the group set on CLI; the next parts
    // expect a listing without groups.
    inf.Inicializar();

    // Pajama rows alternate white and the listing colour over the whole listing.
    app.EfectoPijama = true;
    const report::TDocumento d = inf.Componer("FEC");
    QStringList fondos;
    // Of three rows, the first and third are white and draw no filled box, so one colour is
    // expected.
    for (const auto& e : d.Paginas[0].Elementos)
        if (e.Tipo == report::TipoElemento::Caja && e.Fondo.isValid()) fondos << e.Fondo.name();
    EXPECT_EQ(fondos, QStringList{"#e2e8fc"});  // only the second row has a background

    // The real preview window through Listar, on the offscreen platform.
    inf.Pagina1 = 5;
    bool visto = false;
    // Listar does not return while the preview is open, so the checks are queued beforehand and
    // run inside the window's own event loop. Closing the window at the end lets Listar return.
    // The flag visto shows that they really ran.
    QTimer::singleShot(200, [&] {
        auto* v = qobject_cast<report::TVentanaPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        visto = true;
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Previsualización del Informe"));
        EXPECT_EQ(v->Paginas(), 1);
        // With a single page there is nowhere to move to, so the four page buttons are disabled.
        for (const char* b : {"BotonPrimera", "BotonAnterior", "BotonSiguiente", "BotonUltima"})
            EXPECT_FALSE(v->findChild<QToolButton*>(b)->isEnabled()) << b;
        EXPECT_EQ(v->findChild<QLabel*>("EtiquetaZoom")->text(), "Zoom: 91 %");
        QStringList textos;
        for (const auto& e : v->Documento().Pagina(0).Elementos) textos << e.Texto;
        EXPECT_TRUE(textos.contains(QString::fromUtf8("Página 5")));
        EXPECT_TRUE(textos.contains("Total (3 registros)"));
        EXPECT_TRUE(textos.contains("7,00"));
        const QString carpeta =
            qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
        const QString captura = carpeta + "/preview_informe.png";
        v->grab().save(captura);
        std::cout << "screenshot: " << captura.toStdString() << std::endl;
        v->close();
    });
    inf.Listar(1, "FEC");
    EXPECT_TRUE(visto);

    // The buttons follow the output kind: 1 print only, 10 all of them.
    auto botones = [&](int tipo) {
        QString r;
        QTimer::singleShot(100, [&] {
            auto* v = qobject_cast<report::TVentanaPreview*>(QApplication::activeModalWidget());
            if (!v) return;
            for (const char* b : {"BotonImprimir", "BotonGuardar", "BotonEMail", "BotonExcel", "BotonVisorExterno"})
                r += v->findChild<QToolButton*>(b)->isVisible() ? '1' : '0';
            v->close();
        });
        inf.Listar(tipo, "FEC");
        return r.toStdString();
    };
    EXPECT_EQ(botones(21), "10000");
    EXPECT_EQ(botones(10), "11111");
}
