// The configurable designed layout: delivery notes and invoices of a company
// printed on a designed model whose layout file lies in the program folder,
// through the print-model runner on the recording backend. The backend lists
// what reached the page and takes a copy of the rows on the data connection
// when the output runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QRegularExpression>
#include <memory>
#include <tuple>
#include <vector>

#include "EmpresaImpresion.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "printing/DisenoConfigurable.h"
#include "printing/ProcesosAlbaran.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/VisorPDF.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Prints delivery notes and invoices on layout files written by the tests themselves and checks
// the rows, labels, bands and output that result. A test fills the tables with Fila, Albaran and
// LineaAlbaran, writes the layout with Modelo and prints. The layout code sets the rows per page,
// the gap between pages and the description width, and the components on the page switch further
// behaviour on. The recording backend keeps a copy of the rows when the output runs, since the
// table is gone from the connection afterwards. Parameters and the copy caption are global state,
// so the fixture resets them around the tests.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// Builds a bare layout element with type, name and text. That is enough for the recording backend,
// where only the presence of a name or a field in the text matters; the canvas test adds position
// and size itself.
report::TElemento Componente(report::TipoElemento tipo, const QString& nombre, const QString& texto = {}) {
    report::TElemento e;
    e.Tipo = tipo;
    e.Nombre = nombre;
    e.Texto = texto;
    return e;
}
constexpr auto kTexto = report::TipoElemento::Texto;
constexpr auto kMemo = report::TipoElemento::Memo;

class DisenoConfigurable : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(4, 6, 7, 9, 10, 11, 15, 16, 17, 18, 19, 20, 21, 23, 24, 28, 40, 41, 42, 43, 53, 64, 75, 113, 124,
                     135);
        // The parameters are global and outlive a test. Starting from fresh ones keeps a test from
        // seeing the memo, lot or mail switches another one turned on; TearDown resets them again.
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().ImprimirCabecera = true;
        empresa.App->Moneda = MoEuros;
        empresa.App->RutaDatos = "C:\\DATOS";
        // This name also starts the file names of mailed documents, as in
        // "EMP_2015_A_00000123.PDF", so changing it breaks those expectations.
        empresa.App->BDatos = "EMP";  // the company's table prefix too
        empresa.App->IGrafica = "Laser";
        empresa.App->RutaTemporales = empresa.App->RutaTemporalesC = "C:\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("VKT/VKTGES");

        // The backend is given a function and not the data set itself: the table is put on the
        // connection during a print and does not exist yet at this point.
        auto m = std::make_unique<MotorConFilas>([] { return Conexion6().DataSet; }, false);
        // The raw pointer is taken before ownership moves to the runner. It is good only while
        // this backend stays installed, so a test that installs another one must stop using it.
        motor = m.get();
        EstablecerMotorModelos(std::move(m));
        servicios.emplace();
        // The copy caption is static state of the delivery-note unit, and some tests here set it.
        // Left over, it would appear on the next test's print.
        ProcesosAlbaran::Estado().TextoCopia.clear();

        // Customer 42 with the surcharge regime, VAT type 1 (21 % and 5.2 %),
        // article 7, series A, work 3.
        Fila(10, "COD, NOM, REGFIS", {42, "Cliente SA", 2});
        Fila(4, "COD, NOM, FINI1, IVA1, REC1", {1, "General", 20000101, 21, 5.2});
        Fila(9, "COD, NOM, BAR, REF, UNIMED", {7, "Tornillo", "8412345678905", "T-7", "caja"});
        Fila(15, "COD, TIPFAC", {"A", 1});
        Fila(64, "COD, NOM", {3, "Reforma local"});
    }
    void TearDown() override {
        // The replaced services go before the base fixture is torn down, the reverse of the order
        // in which they were set up.
        servicios.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }

    void Fila(int fichero, const QString& columnas, const QVariantList& valores) {
        QString marcas;
        // One placeholder is added for each value, so three values give "?,?,?". The values are
        // bound and need no quoting, but there must be as many as columns named.
        for (int i = 0; i < valores.size(); ++i) marcas += i ? ",?" : "?";
        Insertar("INSERT INTO " + Tabla(fichero) + " (" + columnas + ") VALUES (" + marcas + ")", valores);
    }
    void Albaran(int codigo, const QString& serie = "A", int obra = 0) {
        // The totals are fixed at 100 net, 21 VAT and 121 in all, and do not follow the lines a
        // test adds. Footer checks can thus expect 121,00 whatever the lines hold.
        Fila(17, "ANO, SER, COD, FEC, CLI, NOM, OBR, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, TOTIVA, TOT",
             {2015, serie, codigo, 20150310, 42, "Cliente SA", obra, 100, 100, 100, 21, 21, 21, 121});
    }
    void LineaAlbaran(int codigo, int lin, const QString& des, double can = 1, double pre = 10, double dto = 0) {
        // The total follows from the arguments: 2 at 1234.5 less 10 % is 2469 gross and 2222.10
        // net. The line belongs to series A, article 7 and customer 42.
        Fila(18, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT, IMPBRU, CLI",
             {2015, "A", codigo, lin, 7, des, 1, can, pre, dto, can * pre * (1 - dto / 100), can * pre, 42});
    }
    // The layout file of model `numero`: layout code and the page's components.
    void Modelo(int numero, int codigo, const std::vector<report::TElemento>& componentes = {},
                const QString& informe = "Albaran") {
        report::TProyectoModelos p;
        p.Codigo = codigo;
        report::TInformeModelo i;
        // The report's name decides which document may use the layout: "Albaran" and "Factura"
        // serve their own kind, and "Unico" is accepted as well.
        i.Nombre = informe;
        i.Paginas.emplace_back();
        i.Paginas.back().Elementos = componentes;
        p.Informes.push_back(i);
        // The file is written where the print routine looks for the model of that number. Calling
        // this again with the same number gives the next case a new layout.
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(numero)));
    }
    const QStringList& Imprimir(int codigo, bool valorado = true, int salida = 2) {
        // Operations and rows of the previous print are dropped first. The list returned is the
        // backend's own, by reference, so a caller that prints again and still needs the old one
        // has to copy it.
        motor->Operaciones.clear();
        motor->Filas.clear();
        ImprimirAlbaranDisenado(2015, "A", codigo, valorado, 120, report::SalidaImpresion(salida), "", "", "");
        return motor->Operaciones;
    }
    QStringList Columna(const QString& campo) const {
        QStringList r;
        for (const FilaImpresa& f : motor->Filas) r << f.value(campo);
        return r;
    }
    // The row's non-empty fields as "FIELD=value", in field order of the work table.
    static QStringList Llenos(const FilaImpresa& f) {
        QStringList r;
        // LIN is left out of the list on purpose of the blank-row checks: filler rows have a line
        // key too, and with it no row would ever count as empty. The fixed order makes the joined
        // text comparable.
        for (const char* c : {"ART", "DES", "PRE", "CAN", "DTO", "TOT", "IVA", "REC", "CODBAR", "REFPRO", "MED",
                              "PREIVA", "IMPIVA", "OBSLIN", "CAND", "ALB", "FECALB", "LOTE", "FCAD", "IMPBRU",
                              "SIMMON", "PRED", "SIMMOD", "DTOD", "TOTD", "DESEXT"})
            if (!f.value(c).isEmpty()) r << QString(c) + "=" + f.value(c);
        return r;
    }

    MotorConFilas* motor = nullptr;
    std::optional<ServiciosModelosPrueba> servicios;
};

}  // namespace

TEST(PartesCodigo, DescomponerCodigo) {
    struct Caso {
        int codigo;
        bool fijo, salvoImpresora, siempre;
        int lineas, salto, caracteres;
    };
    // The code splits into pairs of digits. 40020601 gives 40 rows, 2 empty rows at a page change,
    // 06 for 60 characters, and 01 for a background everywhere but on the printer; 02 at the end
    // means always. Zero, one and negative codes stand for the fixed layout and leave the numbers
    // at 0.
    const Caso casos[] = {
        {0, true, false, false, 0, 0, 0},
        {1, true, true, false, 0, 0, 0},
        {-7, true, false, false, 0, 0, 0},
        {40020601, false, true, false, 40, 2, 60},
        {40000602, false, false, true, 40, 0, 60},
        {12030403, false, false, false, 12, 3, 40},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        PartesCodigo p;
        // A value no case expects is put in first, so a fixed code passes only if
        // DescomponerCodigo really writes the 0 and does not just leave the field alone.
        p.LineasDetalle = 99;
        DescomponerCodigo(c.codigo, p);
        EXPECT_EQ(p.Fijo, c.fijo);
        EXPECT_EQ(p.FondoSalvoImpresora, c.salvoImpresora);
        EXPECT_EQ(p.FondoSiempre, c.siempre);
        EXPECT_EQ(p.LineasDetalle, c.lineas);
        EXPECT_EQ(p.LineasSalto, c.salto);
        EXPECT_EQ(p.CaracteresDescripcion, c.caracteres);
    }
}

TEST_P(DisenoConfigurable, FilasDePaginaYSalto) {
    // 10 rows per page, 2 empty rows at a page change, 40 characters.
    Modelo(120, 10020401);
    Albaran(1);
    // Twelve lines on pages of ten fill the first page and leave two for the second.
    for (int l = 1; l <= 12; ++l) LineaAlbaran(1, l, QString("Linea %1").arg(l));
    const QStringList ops = Imprimir(1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    EXPECT_EQ(ops.last(), "EjecutarImpresora Albaran");
    ASSERT_TRUE(motor->ConTabla);
    QStringList esperado;
    for (int l = 1; l <= 10; ++l) esperado << QString("Linea %1").arg(l);
    esperado << "" << "" << "Linea 11" << "Linea 12";
    // The last page is filled up to ten rows: 10 + 2 + 2 + 8 makes the 22 rows expected.
    for (int i = 0; i < 8; ++i) esperado << "";
    EXPECT_EQ(S(Columna("DES")), S(esperado));
    QStringList claves, articulos;
    for (int i = 1; i <= 22; ++i) {
        // The key runs on from 1 to 22 through blank rows and page change alike, while the article
        // stands only on rows that hold a line.
        claves << QString::number(i);
        articulos << (esperado[i - 1].isEmpty() ? "" : "7");
    }
    EXPECT_EQ(S(Columna("LIN")), S(claves));
    EXPECT_EQ(S(Columna("ART")), S(articulos));
    // The table leaves the connection with the run.
    EXPECT_EQ(Conexion6().DataSet, nullptr);
}

TEST_P(DisenoConfigurable, DescripcionEnvueltaYCifras) {
    Modelo(120, 10000201);  // 10 rows, 20 characters
    // Work 3 is set here so that the note's first row becomes "OBRA: Reforma local"; with the
    // default work 0 the lines start at once.
    Albaran(2, "A", 3);
    LineaAlbaran(2, 1, "Tornillo de acero inoxidable de cabeza hexagonal", 2, 1234.5, 10);
    LineaAlbaran(2, 2, "", 1, 5);
    Imprimir(2);
    ASSERT_EQ(motor->Filas.size(), 10u);
    const auto& f = motor->Filas;
    // The work goes first; the figures marked "D" on the first row of the
    // line, the plain ones on its last row, the middle row holds text only.
    EXPECT_EQ(S(Llenos(f[0])), "DES=OBRA: Reforma local");
    const QStringList primera = Llenos(f[1]);
    // "Tornillo de acero" has 17 characters, since the next word no longer fits in 20. The row
    // still comes out 20 long, so its length and its start are checked and the spacing is not.
    EXPECT_EQ(f[1].value("DES").size(), 20) << S(primera);
    EXPECT_TRUE(f[1].value("DES").startsWith("Tornillo")) << S(primera);
    EXPECT_EQ(S(primera.filter(QRegularExpression("^(?!DES=)"))),
              "ART=7 | CODBAR=8412345678905 | REFPRO=T-7 | MED=caja | CAND=2 | PRED=1.234,50 | SIMMOD=€ | "
              "DTOD=10 | TOTD=2.222,10");
    EXPECT_EQ(S(Llenos(f[2])), "DES=inoxidable de cabeza");
    // With the surcharge regime: 1234.50 less 10 %, 21 % VAT and 5.2 % surcharge.
    EXPECT_EQ(S(Llenos(f[3])), "DES=hexagonal | PRE=1.234,50 | CAN=2 | DTO=10 | TOT=2.222,10 | IVA=21 | REC=5,2 | "
                               "PREIVA=1.414,28 | IMPIVA=2.828,56 | IMPBRU=2.469,00 | SIMMON=€");
    // A line without description still prints its figures, on one row.
    EXPECT_EQ(S(Llenos(f[4])), "ART=7 | PRE=5,00 | CAN=1 | TOT=5,00 | IVA=21 | REC=5,2 | CODBAR=8412345678905 | "
                               "REFPRO=T-7 | MED=caja | PREIVA=6,36 | IMPIVA=6,36 | CAND=1 | IMPBRU=5,00 | "
                               "SIMMON=€ | PRED=5,00 | SIMMOD=€ | TOTD=5,00");
    // One row for the work, three for the wrapped line and one for the line without text make
    // five; the other five only fill the page.
    for (size_t i = 5; i < f.size(); ++i) EXPECT_TRUE(Llenos(f[i]).isEmpty()) << i;
}

TEST_P(DisenoConfigurable, DescripcionExtensa) {
    // With this switch on, the printed text comes from DESEXT and not from DES, which is why
    // neither "corto" nor "sin memo" appears in the rows.
    ParametrosActual().VentasConMemo = true;
    Modelo(120, 10000201);
    Albaran(9);
    LineaAlbaran(9, 1, "corto");
    Insertar("UPDATE " + Tabla(18) + " SET DESEXT=? WHERE COD=9 AND LIN=1", {"Primera linea\r\nSegunda\r\n\r\n"});
    LineaAlbaran(9, 2, "sin memo");
    Imprimir(9);
    // The memo's paragraphs, its trailing empty lines left out; a line
    // without memo prints no description.
    EXPECT_EQ(S(Columna("DES").mid(0, 4)), "Primera linea | Segunda |  | ");
    // CAN stands on the last row of a line and CAND on its first. The first line takes rows 0 and
    // 1, so the two columns part there; the second line has one row, which holds both.
    EXPECT_EQ(S(Columna("CAN").mid(0, 4)), " | 1 | 1 | ");
    EXPECT_EQ(S(Columna("CAND").mid(0, 4)), "1 |  | 1 | ");
}

TEST_P(DisenoConfigurable, LaDescripcionExtensaAgrupadaEsLaDelFicheroAgrupado) {
    // The grouped file numbers its lines itself: text lines go first, so its
    // line 1 is the note's line 2 and the memo printed on the first row is
    // the one the file holds, not that of the note's line 1.
    AbrirAlmacenTemporal75(empresa);
    ParametrosActual().VentasConMemo = true;
    Albaran(11);
    LineaAlbaran(11, 1, "Tornillo");
    LineaAlbaran(11, 2, "Portes");
    Insertar("UPDATE " + Tabla(18) + " SET ART=0 WHERE COD=11 AND LIN=2", {});
    Insertar("UPDATE " + Tabla(18) + " SET DESEXT=? WHERE COD=11 AND LIN=1", {"Tornillo agrupado\r\n\r\n"});
    Insertar("UPDATE " + Tabla(18) + " SET DESEXT=? WHERE COD=11 AND LIN=2", {"Memo de los portes"});
    Modelo(129, 10000201);
    ImprimirAlbaranAgrupado(2015, "A", 11, true, 129, report::Salida::Impresora, "", "", "");
    EXPECT_EQ(Columna("DES").value(0), "Memo de los portes");
    EXPECT_EQ(Columna("DES").value(1), "Tornillo agrupado");
}

TEST_P(DisenoConfigurable, ValoradoYSinValorar) {
    Modelo(120, 10000401);
    Albaran(3);
    // The discount of 5 % is needed: without one DTO and DTOD would be empty on the valued note
    // too, and the check on the figures would fail. The description fits in 40 characters, so one
    // row carries both the first-row and the last-row figures.
    LineaAlbaran(3, 1, "Caja de tornillos", 3, 10, 5);
    struct Caso {
        bool valorado;
        QStringList bandasOcultas;
        bool pie;
    };
    // One of the two delivery-note footers is hidden in each case, while the footers of other
    // documents are hidden in both. The total is written only with the valued footer.
    const Caso casos[] = {
        {true, {"BandaPieSinValorar", "BandaPieRetencion", "BandaPieCompras", "BandaPieFacturas"}, true},
        {false, {"BandaPie", "BandaPieRetencion", "BandaPieCompras", "BandaPieFacturas"}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valorado);
        const QStringList ops = Imprimir(3, c.valorado);
        QStringList bandas;
        for (const QString& o : ops)
            if (o.startsWith("OcultarBanda ")) bandas << o.mid(13);
        EXPECT_EQ(S(bandas), S(c.bandasOcultas));
        EXPECT_EQ(ops.contains("AsignarTexto EtiTotal=121,00"), c.pie) << S(ops);
        EXPECT_EQ(ops.contains("AsignarTextosPrefijo Det*="), !c.valorado);
        ASSERT_FALSE(motor->Filas.empty());
        const QString figuras = S(Llenos(motor->Filas[0])).c_str();
        // An unvalued note still tells the quantity; only the prices, discounts, taxes, amounts
        // and currency signs in the list below go blank.
        EXPECT_TRUE(figuras.contains("CAN=3") && figuras.contains("CAND=3")) << figuras.toStdString();
        for (const char* campo : {"PRE", "PRED", "DTO", "DTOD", "TOT", "TOTD", "IVA", "REC", "PREIVA", "IMPIVA",
                                  "IMPBRU", "SIMMON", "SIMMOD"})
            EXPECT_EQ(motor->Filas[0].value(campo).isEmpty(), !c.valorado) << campo;
    }
}

TEST_P(DisenoConfigurable, Lotes) {
    ParametrosActual().SiTrazabilidad = true;
    ParametrosActual().SiFechaCadLotes = true;
    Albaran(4);
    // This description has 44 characters and the layouts allow 40, so it takes two rows. Its lot
    // then has to land on the second one when lots have a column.
    LineaAlbaran(4, 1, "Pintura plástica blanca mate para exteriores");
    LineaAlbaran(4, 3, "Barniz");
    // The lot of line 1, one of a line that is not on the note, and the lot of line 3.
    for (const auto& [lin, lote, fcad] :
         std::vector<std::tuple<int, QString, int>>{{1, "L1", 20251231}, {2, "X9", 0}, {3, "M1", 0}})
        Fila(113, "ANO, SER, COD, LIN, LOTE, CAN, FCAD", {2015, "A", 4, lin, lote, 1, fcad});

    struct Caso {
        const char* nombre;
        int codigo;
        bool columna;
        QStringList filas;  // what each row holds of the lots
    };
    const Caso casos[] = {
        // The lot on the last row of its line (the second row of the wrapped description).
        {"lotes en columna", 10000401, true, {"", "LOTE=L1 | FCAD=31/12/2025", "LOTE=M1"}},
        {"lotes como texto", 10000401, false, {"", "", "DES=  Lote: L1 - F.Cad: 31/12/2025", "", "DES=  Lote: M1"}},
        {"formato libre", 0, false, {"", "DESEXT=  Lote: L1 - F.Cad: 31/12/2025", "", "DESEXT=  Lote: M1"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Modelo(120, c.codigo,
               c.columna ? std::vector{Componente(kTexto, "DataText3", "[lote]")} : std::vector<report::TElemento>{});
        Imprimir(4);
        QStringList filas;
        for (const FilaImpresa& f : motor->Filas)
            filas << Llenos(f).filter(QRegularExpression("^(LOTE=|FCAD=|DES=  Lote|DESEXT=  Lote)")).join(" | ");
        // The designed layouts fill the page to ten rows, so only the rows of interest are
        // compared. The free layout is not cut, so that an added row would fail the case.
        if (c.codigo != 0) filas = filas.mid(0, c.filas.size());
        EXPECT_EQ(S(filas), S(c.filas));
    }
    // The free layout: the description whole, one row per line, no rows added.
    ASSERT_EQ(motor->Filas.size(), 4u);
    // These checks read the rows of the last case in the loop, so the free layout has to stay at
    // the end of the list.
    EXPECT_EQ(motor->Filas[0].value("DESEXT").toStdString(), "Pintura plástica blanca mate para exteriores");
    EXPECT_EQ(motor->Filas[0].value("TOT").toStdString(), "10,00");
    EXPECT_EQ(motor->Filas[0].value("DES").toStdString(), "");
}

TEST_P(DisenoConfigurable, ObservacionesFijas) {
    // The fixed remarks belong to the series, so a note of series A prints them without holding
    // any text of its own. The line break at the end of the memo must not add a row.
    Insertar("UPDATE " + Tabla(15) + " SET OBS=? WHERE COD='A'", {"Obs uno\r\nObs dos\r\nObs tres\r\n"});
    Albaran(5);
    for (int l = 1; l <= 3; ++l) LineaAlbaran(5, l, QString("Linea %1").arg(l));
    struct Caso {
        const char* nombre;
        std::vector<report::TElemento> componentes;
        QStringList obslin;
        bool memo;
    };
    // Three lines on a page of ten leave room, and the remarks go to rows 8 to 10, at the foot of
    // the page. When the layout has the element MemoOBSFijas the text goes there whole and OBSLIN
    // stays blank.
    const Caso casos[] = {
        {"al final de la página", {}, {"", "", "", "", "", "", "", "Obs uno", "Obs dos", "Obs tres"}, false},
        {"en su memo", {Componente(kMemo, "MemoOBSFijas")}, {"", "", "", "", "", "", "", "", "", ""}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Modelo(120, 10000401, c.componentes);
        const QStringList ops = Imprimir(5);
        EXPECT_EQ(S(Columna("OBSLIN")), S(c.obslin));
        EXPECT_EQ(ops.contains("AsignarMemo MemoOBSFijas=Obs uno\r\nObs dos\r\nObs tres"), c.memo)
            << S(ops.filter("Memo"));
    }
}

TEST_P(DisenoConfigurable, CabeceraDelAlbaran) {
    // Notes 6 and 7 differ in the discount of their line. A single line with one is enough to
    // bring out the "%Dto." title; with none the title is blanked and the rules beside the column
    // are hidden.
    Albaran(6);
    LineaAlbaran(6, 1, "Con descuento", 1, 10, 5);
    Albaran(7);
    LineaAlbaran(7, 1, "Sin descuento");
    Modelo(120, 10000401);
    ProcesosAlbaran::Estado().TextoCopia = "Copia Almacen";
    QStringList ops = Imprimir(6);
    // Only the name of the operation is compared, because the rest depends on where the layout
    // file lies.
    EXPECT_EQ(ops.value(0).section(' ', 0, 0), "AbrirProyecto");
    EXPECT_EQ(ops.value(1), "SeleccionarPagina Albaran.Pagina1");
    // The labels are blanked before any is filled. In the other order this step would wipe the
    // values just written.
    EXPECT_EQ(ops.value(2), "AsignarTextosPrefijo Eti*=");
    for (const char* o : {"AsignarTexto EtiTextoCopia=Copia Almacen", "AsignarTexto EtiFecha=10/03/2015",
                          "AsignarTexto EtiTxtDocumento1=2015.A.6", "AsignarTexto DetTituloDescuentoSiHay=%Dto.",
                          "AsignarTextosPrefijo TituloFactura*=", "AsignarTextosPrefijo Fondo*=",
                          "AsignarTexto TitTxtTotal=TOTAL ALBARAN"})
        EXPECT_TRUE(ops.contains(o)) << o;
    // On a delivery note the titles that belong to invoices are blanked, so its own titles must be
    // left alone.
    EXPECT_FALSE(ops.contains("AsignarTextosPrefijo TituloAlbaran*="));
    EXPECT_FALSE(ops.contains("VisibleGrafico LineaDtoCabDetalle 0"));
    EXPECT_EQ(ProcesosAlbaran::Estado().InformeActual, "Albaran");
    // The print leaves the report's name and the document's code in the unit's state; both are
    // checked after the run.
    EXPECT_EQ(ProcesosAlbaran::Estado().DatosDocumento.CodigoDocumento, 6);

    ops = Imprimir(7);
    EXPECT_TRUE(ops.contains("AsignarTexto DetTituloDescuentoSiHay="));
    EXPECT_TRUE(ops.contains("VisibleGrafico LineaDtoCabDetalle 0"));
    EXPECT_TRUE(ops.contains("VisibleGrafico LineaDtoDetDetalle 0"));
}

TEST_P(DisenoConfigurable, ModelosQueNoSeImprimen) {
    Albaran(8);
    LineaAlbaran(8, 1, "Algo");
    struct Caso {
        const char* nombre;
        int codigo;
        QString informe;
        bool fichero;
        QString mensaje;
        QString salida;
    };
    // Code 5 yields no rows per page, and 10000001 yields ten rows but a width of 0. Both stop
    // with a notice before the backend is asked for anything. A layout with no report for this
    // document prints nothing and says nothing, whereas one named "Unico" serves for it.
    const Caso casos[] = {
        {"sin filas por página", 5, "Albaran", true,
         "No se ha indicado el nº de Lineas de detalle del impreso / ", ""},
        {"sin ancho de descripción", 10000001, "Albaran", true,
         "No se ha indicado el nº caracteres de descripción del impreso / ", ""},
        {"sin informe del documento", 10000401, "Pedido", true, "", ""},
        {"sin fichero del modelo", 10000401, "Albaran", false,
         "No se puede cargar el fichero de impresión / Pongase en Contacto con su proveedor", ""},
        {"informe único", 10000401, "Unico", true, "", "EjecutarImpresora Unico"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The layout of the previous case is deleted first; otherwise the case without a file
        // would print on that one.
        QFile::remove(os::RutaReal(RutaInformeRave(120)));
        if (c.fichero) Modelo(120, c.codigo, {}, c.informe);
        avisos.Mensajes.clear();
        const QStringList ops = Imprimir(8);
        EXPECT_EQ(S(avisos.Mensajes), c.mensaje.isEmpty() ? "" : c.mensaje.toStdString());
        if (c.salida.isEmpty()) {
            EXPECT_TRUE(ops.isEmpty()) << S(ops);
        } else {
            EXPECT_EQ(ops.value(ops.size() - 1), c.salida);
        }
    }
}

TEST_P(DisenoConfigurable, Salidas) {
    Modelo(120, 10000401);
    Modelo(121, 10000401, {}, "Factura");
    // The code 123 shows the padding to eight digits in the mailed file's name, 00000123. The
    // invoice below has the same code, so both documents yield the same name.
    Albaran(123);
    LineaAlbaran(123, 1, "Algo");
    Fila(19, "ANO, SER, COD, FEC, CLI, TOT", {2015, "A", 123, 20150310, 42, 10});
    QStringList adjuntos;
    ServiciosModelosImpresion().EnviarEMailOutlook = [&](const QString&, const QString&, const QString&,
                                                         const QStringList& a, bool) { adjuntos << a; };
    const QString carpeta = empresa.Carpeta.Fichero("ENVIO");
    QDir().mkpath(carpeta);
    struct Caso {
        const char* nombre;
        bool factura;
        int salida;
        bool outlook;
        QString ejecucion;  // the output run; empty: none
    };
    // The same print is tried on each output. Screen and PDF share one temporary name, mail uses
    // the document's own, and Word and spreadsheet run nothing. Output 12 is given for invoices
    // but not for delivery notes.
    const Caso casos[] = {
        {"pantalla", false, 1, false, "EjecutarPDF Albaran TPDF.PDF"},
        {"impresora", false, 2, false, "EjecutarImpresora Albaran"},
        {"PDF", false, 3, false, "EjecutarPDF Albaran TPDF.PDF"},
        {"PDF de vista 9", false, 9, false, "EjecutarPDF Albaran TPDF.PDF"},
        {"correo", false, 4, false, "EjecutarPDF Albaran EMP_2015_A_00000123.PDF"},
        {"correo por el cliente de correo", false, 4, true, "EjecutarPDF Albaran EMP_2015_A_00000123.PDF"},
        {"Word", false, 5, false, ""},
        {"hoja de cálculo", false, 6, false, ""},
        {"carpeta: albarán", false, 12, false, ""},
        {"carpeta: factura", true, 12, false, "EjecutarPDF Factura F123.PDF"},
        {"correo de factura", true, 4, false, "EjecutarPDF Factura EMP_2015_A_00000123.PDF"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ParametrosActual().EnvioOutLook = c.outlook;
        adjuntos.clear();
        motor->Operaciones.clear();
        // For output 12 the invoice routine takes the folder in the mail argument and the file
        // name in the subject, so the same call passes different things depending on the case.
        if (c.factura)
            ImprimirFacturaDisenado(2015, "A", 123, 121, report::SalidaImpresion(c.salida), c.salida == 12 ? carpeta : "a@b.es",
                                    c.salida == 12 ? "F123" : "Factura", "Adjunta", false);
        else
            ImprimirAlbaranDisenado(2015, "A", 123, true, 120, report::SalidaImpresion(c.salida), "a@b.es", "Albarán", "Adjunto");
        const QStringList salidas = motor->Operaciones.filter(QRegularExpression("^Ejecutar"));
        EXPECT_EQ(S(salidas), c.ejecucion.toStdString());
        // The rows are on the connection while the output runs.
        if (!c.ejecucion.isEmpty()) {
            EXPECT_TRUE(motor->ConTabla);
        }
        // Only the case with the mail-client switch on reaches the replaced service. It must be
        // handed exactly one file, taken from the temporary folder.
        if (c.outlook) {
            ASSERT_EQ(adjuntos.size(), 1);
            EXPECT_TRUE(adjuntos[0].endsWith("/TEMP/EMP_2015_A_00000123.PDF")) << adjuntos[0].toStdString();
        }
    }
    // The name was given as "F123"; the extension is added by the print.
    EXPECT_TRUE(QFileInfo::exists(carpeta + "/F123.PDF"));
}

TEST_P(DisenoConfigurable, SerieConApostrofo) {
    // The series is one value of the conditions, and in the mail's file name
    // it keeps only what a file name may hold.
    Modelo(120, 10000401);
    Fila(17, "ANO, SER, COD, FEC, CLI", {2015, "A'B/", 1, 20150310, 42});
    Fila(18, "ANO, SER, COD, LIN, ART, DES, CAN", {2015, "A'B/", 1, 1, 7, "Algo", 1});
    // A note with the same year and code but another series stands beside it. Were the series
    // dropped or misread in the conditions, its line "Otra serie" would appear in the rows.
    Albaran(1);
    LineaAlbaran(1, 1, "Otra serie");
    ImprimirAlbaranDisenado(2015, "A'B/", 1, true, 120, report::Salida::Correo, "a@b.es", "Albarán", "");
    // The apostrophe and the slash each turn into an underscore, so "A'B/" becomes "A_B_".
    // Together with the separator this gives the two underscores before the number.
    EXPECT_EQ(S(motor->Operaciones.filter(QRegularExpression("^Ejecutar"))),
              "EjecutarPDF Albaran EMP_2015_A_B__00000001.PDF");
    EXPECT_EQ(S(Columna("DES").mid(0, 2)), "Algo | ");
}

TEST_P(DisenoConfigurable, PieDeFactura) {
    Fila(17, "ANO, SER, COD, FEC, CLI", {2015, "A", 7, 20150305, 42});
    // Series B has invoice type 6, and this is what brings the "(*)" marks and the reverse-charge
    // text in the third case; the invoices of series A do not have them.
    Fila(15, "COD, TIPFAC", {"B", 6});
    struct Caso {
        const char* nombre;
        QString serie;
        double retencion;
        double tasa;
        bool etiqueta2;  // the model has "EtiBaseIva2"
        QStringList escritos, ausentes;
        QString bandaOculta;
    };
    // The three cases take different footers. A withholding moves the figures to the EtiRet labels
    // and hides the plain footer; without one the withholding footer is hidden instead.
    const Caso casos[] = {
        {"un grupo bajo la etiqueta 2", "A", 0, 21, true,
         {"AsignarTexto EtiBaseIva2=100,00", "AsignarTexto EtiPorIva2=21%", "AsignarTexto EtiTituloPorIva2=IVA 21%",
          "AsignarTexto EtiTitTxtTotal=TOTAL FACTURA", "AsignarTexto EtiTotalMasMoneda=121,00 €",
          "AsignarTexto EtiNumVto1=1)", "AsignarTexto EtiImpVto1=121,00€",
          "AsignarTexto EtiCad1Vencimiento1=1)  10/04/2015  121,00€"},
         {"AsignarTexto EtiBaseIva1=100,00"},
         "BandaPieRetencion"},
        {"con retención", "A", 15, 21, false,
         {"AsignarTexto EtiRetBaseIva1=100,00", "AsignarTexto EtiRetPorRetencion=15%",
          "AsignarTexto EtiRetTitTxtTotal=TOTAL FACTURA"},
         {"AsignarTexto EtiBaseIva1=100,00"},
         "BandaPie"},
        {"inversión del sujeto pasivo", "B", 0, 0, false,
         {"AsignarTexto EtiPorIva1=0%(*)", "AsignarTexto EtiTituloPorIva1=IVA 0%(*)",
          "AsignarMemo MemoSujetoPasivo=(*) \"Factura no sujeta a IVA por inversión del sujeto pasivo, en virtud "
          "del artículo 5. cuatro.f). De la Ley 7/2012\""},
         {},
         "BandaPieRetencion"},
    };
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ++codigo;
        std::vector<report::TElemento> componentes;
        // The name is given in capitals while the label written is "EtiBaseIva2": elements are
        // found whatever the case of their letters. Having this label makes a single VAT group go
        // under number 2.
        if (c.etiqueta2) componentes.push_back(Componente(kTexto, "ETIBASEIVA2"));
        Modelo(121, 10000401, componentes, "Factura");
        Fila(19, "ANO, SER, COD, FEC, CLI, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, TOTIVA, TOT, PORRET, BASRET, CUORET",
             {2015, c.serie, codigo, 20150310, 42, 100, 100, 100, c.tasa, c.tasa, c.tasa, 100 + c.tasa,
              c.retencion, c.retencion ? 100 : 0, c.retencion});
        // The due date of 10 April 2015 carries the invoice's whole total. From this row come the
        // texts "1)" and "121,00€" of the first case.
        Fila(28, "ANO, SER, FAC, COD, CLI, FVTO, TOT", {2015, c.serie, codigo, 1, 42, 20150410, 100 + c.tasa});
        // One line from delivery note A/7, one without a delivery note.
        Fila(20, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, TOT, CLI, ANOALB, SERALB, CALB",
             {2015, c.serie, codigo, 1, 7, "Servido", 1, 1, 60, 60, 42, 2015, "A", 7});
        Fila(20, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, TOT, CLI",
             {2015, c.serie, codigo, 2, 7, "Suelto", 1, 1, 40, 40, 42});
        motor->Operaciones.clear();
        ImprimirFacturaDisenado(2015, c.serie, codigo, 121, report::Salida::Impresora, "", "", "", false);
        const QStringList& ops = motor->Operaciones;
        for (const QString& o : c.escritos) EXPECT_TRUE(ops.contains(o)) << o.toStdString();
        for (const QString& o : c.ausentes) EXPECT_FALSE(ops.contains(o)) << o.toStdString();
        EXPECT_TRUE(ops.contains("OcultarBanda " + c.bandaOculta));
        EXPECT_TRUE(ops.contains("AsignarTexto CabFacCopia="));
        ASSERT_GE(motor->Filas.size(), 2u);
        // The first line names delivery note A/7, and the date shown beside it is the note's own,
        // 5 March, not the invoice's of 10 March. The line with no note leaves both columns blank.
        EXPECT_EQ(motor->Filas[0].value("ALB") + " " + motor->Filas[0].value("FECALB"), "A.7 05/03/2015");
        EXPECT_EQ(motor->Filas[1].value("ALB") + motor->Filas[1].value("FECALB"), "");
    }
    // A further copy keeps the copy caption of the model.
    motor->Operaciones.clear();
    // The last argument marks a further copy. The first copy blanks the label CabFacCopia, as
    // checked in the loop; here it has to be left as the layout has it.
    ImprimirFacturaDisenado(2015, "A", 1, 121, report::Salida::Impresora, "", "", "", true);
    EXPECT_FALSE(motor->Operaciones.contains("AsignarTexto CabFacCopia="));
}

TEST_P(DisenoConfigurable, PedidosDelClienteEnLaFactura) {
    // Invoice A/1 comes from delivery note A/7, which served the customer's order "P-55".
    Fila(19, "ANO, SER, COD, FEC, CLI, TOT", {2015, "A", 1, 20150310, 42, 10});
    Fila(20, "ANO, SER, COD, LIN, ART, DES, CAN, TOT, CLI, ANOALB, SERALB, CALB",
         {2015, "A", 1, 1, 7, "Servido", 1, 10, 42, 2015, "A", 7});
    // The order is reached step by step: the invoice line names note A/7, the note's line names
    // order 5 of 2015, and that order holds the customer's own reference "P-55".
    Fila(17, "ANO, SER, COD, FEC, CLI, ANOFAC, SERFAC, FAC", {2015, "A", 7, 20150305, 42, 2015, "A", 1});
    Fila(18, "ANO, SER, COD, LIN, ART, ANOPED, PED", {2015, "A", 7, 1, 7, 2015, 5});
    Fila(42, "ANO, COD, FEC, CLI, SPED", {2015, 5, 20150301, 42, "P-55"});
    struct Caso {
        const char* componente;  // the model's text asking for the orders; empty: none
        QString pedido;
    };
    // Either element makes the print look up the orders. With neither on the page the label is
    // still written, but empty.
    const Caso casos[] = {{"EtiSuPedido", "P-55"}, {"EtiSuPedidoFecha", "P-55"}, {"", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.componente);
        std::vector<report::TElemento> componentes;
        if (*c.componente) componentes.push_back(Componente(kTexto, c.componente));
        Modelo(121, 10000401, componentes, "Factura");
        motor->Operaciones.clear();
        ImprimirFacturaDisenado(2015, "A", 1, 121, report::Salida::Impresora, "", "", "", false);
        EXPECT_TRUE(motor->Operaciones.contains("AsignarTexto EtiSuPedido=" + c.pedido))
            << S(motor->Operaciones.filter("SuPedido"));
    }
}

TEST_P(DisenoConfigurable, AlbaranAgrupado) {
    // The grouped line file as the header loading leaves it: a text line and
    // an article merged from two lines.
    AbrirAlmacenTemporal75(empresa);
    ParametrosActual().SiTrazabilidad = true;
    Albaran(10);
    LineaAlbaran(10, 2, "Tornillo", 1, 10);
    Fila(113, "ANO, SER, COD, LIN, LOTE, CAN", {2015, "A", 10, 2, "L1", 1});
    // Two lines of article 7 merged by the header loading, after the text line.
    LineaAlbaran(10, 3, "Tornillo", 2.5, 10);
    LineaAlbaran(10, 4, "Portes", 0, 0);
    // Article 0 turns "Portes" into a text line, so it comes before the articles although it is
    // the last line of the note.
    Insertar("UPDATE " + Tabla(18) + " SET ART=0 WHERE COD=10 AND LIN=4", {});
    Modelo(129, 10000401, {Componente(kTexto, "DataText1", "[LOTE]")});
    // A caption is set so that the check further down means something: the grouped print must not
    // write it even when there is one.
    ProcesosAlbaran::Estado().TextoCopia = "Copia Cliente";
    motor->Operaciones.clear();
    ImprimirAlbaranAgrupado(2015, "A", 10, true, 129, report::Salida::Impresora, "", "", "");
    const QStringList& ops = motor->Operaciones;
    // Model 129 asks whether to merge the lines by article (yes here).
    EXPECT_EQ(S(avisos.Mensajes), "¿Desea imprimir los productos agrupados? / ");
    ASSERT_EQ(motor->Filas.size(), 10u);
    // No VAT, barcode, gross amount, prices with VAT or lots.
    EXPECT_EQ(S(Llenos(motor->Filas[0])), "DES=Portes");
    // The two lines of article 7 become one: 1 + 2.5 = 3.5 units at 10, which makes 35,00.
    EXPECT_EQ(S(Llenos(motor->Filas[1])), "ART=7 | DES=Tornillo | PRE=10,00 | CAN=3,5 | TOT=35,00 | REFPRO=T-7 | "
                                          "MED=caja | CAND=3,5 | SIMMON=€ | PRED=10,00 | SIMMOD=€ | TOTD=35,00");
    EXPECT_TRUE(Llenos(motor->Filas[2]).isEmpty());
    // No copy caption; the discount rules stay, its footer titles too.
    EXPECT_TRUE(ops.filter("EtiTextoCopia").isEmpty()) << S(ops.filter("EtiTextoCopia"));
    EXPECT_TRUE(ops.contains("AsignarTexto DetTituloDescuentoSiHay="));
    EXPECT_TRUE(ops.filter("VisibleGrafico LineaDto").isEmpty());
    EXPECT_FALSE(ops.contains("AsignarTextosPrefijo PieTituloDescuentoSiHay*="));
    EXPECT_TRUE(ops.contains("AsignarTexto EtiTotal=121,00"));
    EXPECT_TRUE(ops.filter("EtiTotalMasMoneda").isEmpty());
    EXPECT_EQ(ops.last(), "EjecutarImpresora Albaran");
}

TEST_P(DisenoConfigurable, DocumentoEnPDFSobreElLienzo) {
    // The check reads the drawn text with an external tool; where it is not installed the test is
    // skipped and does not fail.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    // The model drawn on the page canvas: its labels filled, the titles of
    // the other kind and the band of unvalued notes left out.
    auto texto = [](const QString& nombre, const QString& t, double y, const QString& seccion = {}) {
        report::TElemento e = Componente(kTexto, nombre, t);
        e.X = 20, e.Y = y, e.Ancho = 150, e.Alto = 8, e.Fuente.Tamano = 11;
        e.Seccion = seccion;
        return e;
    };
    // The section element declares the band, and "Aviso" belongs to it through its Seccion name.
    // Hiding the band on a valued note must therefore take the text "Sin valorar" off the page.
    report::TElemento banda = Componente(report::TipoElemento::Seccion, "BandaPieSinValorar");
    const std::vector<report::TElemento> pagina = {
        texto("TituloFactura", "FACTURA", 10), texto("TituloAlbaran", "ALBARAN", 20), texto("EtiFecha", "", 30),
        texto("TitTxtTotal", "", 40), texto("EtiTitTxtTotal", "", 45), texto("EtiTotal", "", 50), banda,
        texto("Aviso", "Sin valorar", 60, "BandaPieSinValorar")};
    // Both models share one page design with both titles on it. The word that remains is decided
    // by the print, which blanks the title of the other document.
    Modelo(120, 10000401, pagina, "Albaran");
    Modelo(121, 10000401, pagina, "Factura");
    Albaran(1);
    LineaAlbaran(1, 1, "Algo");
    // The date and the total differ from the note's (11 March and 90,50 against 10 March and
    // 121,00), so one document's figures cannot pass for the other's.
    Fila(19, "ANO, SER, COD, FEC, CLI, TOT", {2015, "A", 1, 20150311, 42, 90.5});
    // From here on the recorder is no longer installed, so the rest of the test works on the PDF
    // files alone and leaves motor untouched.
    EstablecerMotorModelos(std::make_unique<TMotorModelosLienzo>());
    const QString carpeta = empresa.Carpeta.Fichero("ENVIO");
    QDir().mkpath(carpeta);

    ImprimirAlbaranDisenado(2015, "A", 1, true, 120, report::Salida::Correo, "a@b.es", "Albarán", "");
    ImprimirFacturaDisenado(2015, "A", 1, 121, report::Salida::FicheroPDF, carpeta, "F1", "", false);
    struct Caso {
        QString pdf;
        QStringList hay, falta;
    };
    // The mailed note is looked for in the temporary folder under its composed name, and the
    // invoice in the folder and under the name passed to output FicheroPDF.
    const Caso casos[] = {
        {os::RutaReal("C:\\VKT\\VKTGES\\TEMP\\EMP_2015_A_00000001.PDF"),
         {"ALBARAN", "10/03/2015", "TOTAL ALBARAN", "121,00"},
         {"FACTURA", "Sin valorar"}},
        {carpeta + "/F1.PDF", {"FACTURA", "11/03/2015", "TOTAL FACTURA", "90,50"}, {"ALBARAN"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pdf.toStdString());
        // The file has to exist before pdftotext is started; stopping here tells a print that
        // wrote nothing from one that wrote the wrong text.
        ASSERT_TRUE(QFileInfo::exists(c.pdf));
        QProcess t;
        t.start("pdftotext", {c.pdf, "-"});
        ASSERT_TRUE(t.waitForFinished(30000));
        const QString txt = QString::fromUtf8(t.readAllStandardOutput());
        for (const QString& h : c.hay) EXPECT_TRUE(txt.contains(h)) << h.toStdString() << "\n" << txt.toStdString();
        for (const QString& f : c.falta) EXPECT_FALSE(txt.contains(f)) << f.toStdString();
    }
}

VKT_MOTORES(DisenoConfigurable);
