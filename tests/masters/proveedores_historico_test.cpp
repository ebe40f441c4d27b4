// The suppliers' history page over a company on desktop tables and on
// Firebird: the purchase orders with their state and delivery notes, the
// delivery notes, invoices and payments of one supplier and year, the year
// buttons, and the documents opened from a row.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTabWidget>

#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "masters/FormasPago.h"
#include "masters/TF04.h"
#include "masters/TF10.h"
#include "masters/TF11.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"
#include "recordbar/Formularios.h"
#include "recordbar/RegistroFormularios.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

using Avisos = test::AvisosFormulario;

// Holds one small set of purchase data built anew for each test. Supplier 5 is the one examined;
// supplier 6 and year 2023 are there so that a list that ignored the supplier or the year would
// show extra rows.
class HistoricoProveedores : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // A skip leaves SetUp here, before the form exists, so forma stays null. The test body is
        // then not run, but TearDown still is, which is why TearDown must not touch forma.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(11, ColumnasFichero(TF11::Campos(), 1));
        for (const DefTablaPequena& t : FormulariosPago()) empresa.CrearTabla(t.Fichero, ColumnasFichero(t.Campos, 1));
        empresa.CrearTabla(4, ColumnasFichero(TF04::Campos(), 1));
        empresa.CrearTabla(23, {Columna("ANO", T::Entero, 0, 1), Columna("COD", T::Entero, 0, 2), Columna("PRO", T::Entero),
                                Columna("FEC", T::Entero), Columna("SPED", T::Texto, 20), Columna("TOT", T::Real),
                                Columna("ALB", T::Texto, 1)});
        empresa.CrearTabla(26, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2), Columna("COD", T::Entero, 0, 3),
                                Columna("LIN", T::Entero, 0, 4), Columna("PRO", T::Entero), Columna("ANOPED", T::Entero),
                                Columna("CODPED", T::Entero)});
        empresa.CrearTabla(25, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2), Columna("COD", T::Entero, 0, 3),
                                Columna("PRO", T::Entero), Columna("FEC", T::Entero), Columna("SALB", T::Texto, 20),
                                Columna("TOT", T::Real), Columna("ANOFAC", T::Entero), Columna("SERFAC", T::Texto, 5),
                                Columna("CODFAC", T::Entero)});
        empresa.CrearTabla(35, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2), Columna("COD", T::Entero, 0, 3),
                                Columna("PRO", T::Entero), Columna("FEC", T::Entero), Columna("SFAC", T::Texto, 20),
                                Columna("TOT", T::Real)});
        empresa.CrearTabla(38, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 5, 2), Columna("FAC", T::Entero, 0, 3),
                                Columna("COD", T::Entero, 0, 4), Columna("PRO", T::Entero), Columna("COB", T::Texto, 1),
                                Columna("IMPPEN", T::Real), Columna("FVTO", T::Entero), Columna("FPAG", T::Entero),
                                Columna("IMPCOB", T::Real), Columna("PAG", T::Entero), Columna("BAN", T::Entero),
                                Columna("OBS", T::Memo), Columna("BOR", T::Texto, 1)});
        // Values are bound by position, so the order inside the braces must follow the column list
        // of the statement they go with.
        auto x = [this](const char* sql, const QVariantList& v) { empresa.Conexion->Ejecutar(sql, v); };
        x("INSERT INTO EMP011 (COD, NOM) VALUES (?, ?)", {5, "Aceros del Norte"});
        x("INSERT INTO EMP006 (COD, NOM) VALUES (?, ?)", {1, "Giro 30"});
        x("INSERT INTO EMP007 (COD, NOM) VALUES (?, ?)", {2, "Banco Norte"});
        const char* pedido = "INSERT INTO EMP023 (ANO, COD, PRO, FEC, SPED, TOT, ALB) VALUES (?, ?, ?, ?, ?, ?, ?)";
        x(pedido, {2024, 1, 5, 20240110, "P-1", 100.0, "*"});  // marked served, no delivery note
        // ALB is empty here, yet the order has delivery lines below. That pair gives "Servido
        // Parcial", whereas the "*" of order 1 gives "Servido" and order 3, with neither, gives
        // "Pendiente".
        x(pedido, {2024, 2, 5, 20240205, "P-2", 200.0, ""});
        x(pedido, {2024, 3, 5, 20240301, "", 50.0, ""});
        x(pedido, {2024, 4, 6, 20240301, "", 70.0, ""});  // another supplier
        x(pedido, {2023, 1, 5, 20230601, "P-0", 10.0, ""});
        const char* linea = "INSERT INTO EMP026 (ANO, SER, COD, LIN, PRO, ANOPED, CODPED) VALUES (?, ?, ?, ?, ?, ?, ?)";
        // Two lines of note A 1 and one of note B 3 point to order 2 of 2024. The list must name
        // each note once, "2024.A.1 | 2024.B.3", and not repeat A 1 for its second line.
        x(linea, {2024, "A", 1, 1, 5, 2024, 2});
        x(linea, {2024, "A", 1, 2, 5, 2024, 2});
        x(linea, {2024, "B", 3, 1, 5, 2024, 2});
        // The note is of 2024 but the order it serves is of 2023, so the match has to go by ANOPED
        // and CODPED, not by the note's own year. Note A 9 has no row in EMP025, so it appears
        // beside its order but not in the delivery notes tab.
        x(linea, {2024, "A", 9, 1, 5, 2023, 1});
        // Zero in ANOPED and CODPED is a line that comes from no order and must not be attached to
        // one.
        x(linea, {2024, "A", 9, 2, 5, 0, 0});
        const char* albaran =
            "INSERT INTO EMP025 (ANO, SER, COD, PRO, FEC, SALB, TOT, ANOFAC, SERFAC, CODFAC) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // The last three values point to invoice 2024 F 7, which makes the note "Facturado". The
        // next note has zeros there and is "No Facturado". Its date is the earlier of the two
        // although its key comes second, so the expected rows show that LIN does not follow the
        // date.
        x(albaran, {2024, "A", 1, 5, 20240206, "ALB-77", 150.0, 2024, "F", 7});
        x(albaran, {2024, "B", 3, 5, 20240101, "", 20.0, 0, "", 0});
        x("INSERT INTO EMP035 (ANO, SER, COD, PRO, FEC, SFAC, TOT) VALUES (?, ?, ?, ?, ?, ?, ?)",
          {2024, "F", 7, 5, 20240228, "FV-9", 181.5});
        const char* recibo = "INSERT INTO EMP038 (ANO, SER, FAC, COD, PRO, COB, IMPPEN, FVTO, FPAG, IMPCOB, PAG, BAN, OBS, BOR) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
        // The two live receipts split the invoice total: 90.75 + 90.75 = 181.50. The unpaid one
        // has its amount in IMPPEN and the paid one in IMPCOB, with IMPPEN at zero, yet both must
        // list 90.75.
        x(recibo, {2024, "F", 7, 1, 5, "", 90.75, 20240330, 0, 0.0, 1, 2, "primer plazo", ""});
        x(recibo, {2024, "F", 7, 2, 5, "*", 0.0, 20240430, 20240502, 90.75, 1, 2, "", ""});
        x(recibo, {2024, "F", 7, 3, 5, "", 5.0, 20240530, 0, 0.0, 1, 2, "", "*"});  // deleted

        forma = std::make_unique<TF11>(ModulosProveedores{.Historico = true});
        forma->show();
        forma->Barra1->Inicializar(false, false);
        // Fixes the year by hand so that the expected rows do not depend on the year the form
        // starts with. One step back from 2025 gives 2024, the year of most of the data.
        forma->AnoHistorico = 2025;
        forma->AtrasHistorialClick();  // no supplier on screen: the label only
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with the
        // wrong year.
        ASSERT_EQ(forma->EtiquetaHistorial->text(), QString::fromUtf8("Año 2024"));
    }
    // The permission check and the form openers are registered outside the fixture and would
    // outlive it. The openers capture local variables of a test by reference, so they have to be
    // removed before another test can call them.
    void TearDown() override {
        FijarPermisoFormularios(nullptr);
        RegistrarVisorRegistro(55, nullptr);
        for (int n : {18, 19, 54, 55}) RegistrarFormulario(n, nullptr);
    }
    // Sets the key field and then calls the bar's exit handler for key 1, as a user leaving the
    // field would. That exit is what reads the supplier and, through it, loads the history.
    void Proveedor(int cod) {
        forma->Controles["Codigo"]->SetVe(cod);
        forma->Barra1->SalidaCampoClave(1, forma->Controles["Codigo"]);
    }
    // The rows of history tab Tab by their running line, as "field=value"
    // texts of the fields asked for.
    QStringList Filas(int Tab, const QStringList& campos) {
        QStringList r;
        // Walks a cloned cursor, not the one returned by TablaHistorico.
        auto c = forma->TablaHistorico(Tab)->ClonarCursor();
        // The map puts the rows in LIN order whatever order the cursor gives them in, so the
        // expected lists can be written in a fixed order. Two rows with the same LIN would
        // collapse into one.
        std::map<int, QString> porLinea;
        for (c->First(); !c->Eof(); c->Next()) {
            QStringList v;
            for (const QString& f : campos) {
                const QVariant x = c->Valor(f);
                // Amounts get two decimals, so 100.0 reads "100.00", while whole numbers stay as
                // they are. Trimming removes padding, and an empty value still leaves its
                // separator: order 3 has "20240301 ;  ; 50.00".
                v << (x.typeId() == QMetaType::Double ? QString::number(x.toDouble(), 'f', 2) : x.toString().trimmed());
            }
            porLinea[c->Entero("LIN")] = v.join(" ; ");
        }
        for (const auto& [lin, t] : porLinea) r << t;
        return r;
    }

    test::EmpresaPrueba empresa;
    Avisos avisos;
    // Declared last so that it is destroyed first, while the company and the notice collector it
    // works with are still alive.
    std::unique_ptr<TF11> forma;
};

TEST_P(HistoricoProveedores, CadaPestanaListaLosDocumentosDelProveedorYAno) {
    Proveedor(5);  // reading the supplier loads the selected tab
    // Tabs load on demand. Reading the supplier loads the selected tab 0 for 2024, and tab 1 keeps
    // year 0 until it is selected.
    EXPECT_EQ(forma->AnoHistoricoCargado[0], 2024);
    EXPECT_EQ(forma->AnoHistoricoCargado[1], 0);
    struct Caso {
        int tab;
        QStringList campos, filas;
    };
    // The rows are in LIN order. The three orders of tab 0 cover the three states, and order 4 is
    // missing because it belongs to supplier 6.
    const Caso casos[] = {
        {0, {"ANO", "COD", "FEC", "SPED", "TOT", "EST", "NALB"},
         {"2024 ; 1 ; 20240110 ; P-1 ; 100.00 ; Servido ; ", "2024 ; 2 ; 20240205 ; P-2 ; 200.00 ; Servido Parcial ; 2024.A.1 | 2024.B.3",
          "2024 ; 3 ; 20240301 ;  ; 50.00 ; Pendiente ; "}},
        {1, {"ANO", "SER", "COD", "FEC", "SALB", "TOT", "EST", "FAC"},
         {"2024 ; A ; 1 ; 20240206 ; ALB-77 ; 150.00 ; Facturado ; 2024.F.7",
          "2024 ; B ; 3 ; 20240101 ;  ; 20.00 ; No Facturado ; "}},
        {2, {"ANO", "SER", "COD", "FEC", "SFAC", "TOT"}, {"2024 ; F ; 7 ; 20240228 ; FV-9 ; 181.50"}},
        // A paid receipt shows what was paid; a deleted one is not listed.
        {3, {"FAC", "COD", "FVTO", "TOT", "FPAG", "PAG", "BAN", "OBS"},
         {"7 ; 1 ; 20240330 ; 90.75 ; 0 ; Giro 30 ; Banco Norte ; primer plazo",
          "7 ; 2 ; 20240430 ; 90.75 ; 20240502 ; Giro 30 ; Banco Norte ; "}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tab);
        // Selecting a tab is what loads it. For tab 0, already current, Qt signals no change, so
        // its rows are those loaded when the supplier was read.
        forma->CuadernoHistorico->setCurrentIndex(c.tab);
        EXPECT_EQ(Filas(c.tab, c.campos), c.filas) << avisos.mensajes.join("|").toStdString();
        TTabla* g = forma->Historial.Grids[size_t(c.tab)];
        EXPECT_EQ(g->ColumnaOrdenacion, c.tab == 0 ? 3 : c.tab == 3 ? 5 : 4);
        // Filas reads the table behind the tab, so the grid's own row count is checked as well.
        EXPECT_EQ(g->NumeroFilas(), c.filas.size());
    }
    const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
    // One engine is enough for the picture, and the file name does not carry the engine, so
    // further runs would overwrite it. The history page has to be brought to the front first,
    // because grab draws what is showing.
    if (!capturas.isEmpty() && GetParam() == test::MotorPrueba::Escritorio) {
        forma->Barra1Cuaderno(nullptr, 3);
        forma->CuadernoHistorico->setCurrentIndex(0);
        EXPECT_TRUE(forma->grab().save(capturas + "/proveedores_historico.png"));
    }
    // The previous year: the label, and the selected tab loaded again.
    forma->CuadernoHistorico->setCurrentIndex(0);
    forma->AtrasHistorialClick();
    EXPECT_EQ(forma->EtiquetaHistorial->text(), QString::fromUtf8("Año 2023"));
    // Order 1 exists in both years. The 2024 one is marked served and the 2023 one has just a line
    // of note A 9, so "Servido Parcial" proves that the row of the right year was read.
    EXPECT_EQ(Filas(0, {"COD", "EST", "NALB"}), QStringList{"1 ; Servido Parcial ; 2024.A.9"});
    // This tab was last loaded for 2024. Selecting it after the year has changed must load it
    // again, and 2023 has no invoices.
    forma->CuadernoHistorico->setCurrentIndex(2);
    EXPECT_TRUE(Filas(2, {"COD"}).isEmpty());
    // The year button reloads the tab in view without a tab change, so invoice 7 is back at once.
    forma->AdelanteHistorialClick();
    EXPECT_EQ(Filas(2, {"COD"}), QStringList{"7"});

    // A new supplier empties the lists; the year buttons then list nothing.
    forma->Barra1->NuevoMaestro();
    for (int tab = 0; tab < 4; ++tab) EXPECT_EQ(forma->TablaHistorico(tab)->RecordCount(), 0) << tab;
    // With no supplier the year still moves, from 2024 to 2023, but there is nothing to load.
    forma->AtrasHistorialClick();
    EXPECT_EQ(forma->EtiquetaHistorial->text(), QString::fromUtf8("Año 2023"));
    EXPECT_EQ(forma->TablaHistorico(2)->RecordCount(), 0);
}

// A stand-in for a purchase document form: a window named after its number
// whose master bar reads the document by its keys.
class Documento : public TFormulario {
public:
    // Claves gives the key fields in key order, and Campo is a further field whose content shows
    // that the record was really read. The bar and the entries have this window as parent and are
    // deleted with it.
    Documento(int Numero, int Fichero, const QStringList& Claves, const QString& Campo) {
        setObjectName(QStringLiteral("F%1").arg(Numero));
        setWindowFlag(Qt::Window);
        Barra1 = new TBarra(this, 1);
        Barra1->Aplicacion = ObtenerAplicacion();
        Barra1->Fichero = Fichero;
        Barra1->SetTipoBarra(TbMaestro);
        int n = 0;
        for (const QString& c : Claves) {
            auto* e = new TEntrada(this);
            // The series is the one text key; the others are whole numbers, and the test reads
            // them back by the same distinction.
            e->SetTipo(c == "SER" ? Texto : Entero);
            e->Field = c;
            e->Barra = 1;
            // Key positions count from 1, so {"ANO", "SER", "COD"} become keys 1, 2 and 3.
            Barra1->SetCampoClave(++n, e);
            claves << e;
        }
        dato = new TEntrada(this);
        dato->SetTipo(Texto);
        dato->Field = Campo;
        dato->Barra = 1;
        Barra1->Inicializar(false, false);
    }
    TBarra* Barra1;
    QList<TEntrada*> claves;
    TEntrada* dato;
};

TEST_P(HistoricoProveedores, UnaFilaAbreSuDocumento) {
    // Each opener stores the window it builds here. The windows get no parent, so the test has to
    // delete them itself.
    Documento* abierto = nullptr;
    RegistrarFormulario(18, [&](QWidget*) { return abierto = new Documento(18, 23, {"ANO", "COD"}, "SPED"); });
    RegistrarFormulario(19, [&](QWidget*) { return abierto = new Documento(19, 25, {"ANO", "SER", "COD"}, "SALB"); });
    QStringList pagos;
    RegistrarFormulario(55, [&](QWidget*) { return abierto = new Documento(55, 38, {"ANO"}, "OBS"); });
    // The payments form gets its keys through this viewer: supplier, year, series, invoice and
    // payment number. value() gives an empty variant when the list is too short, so a missing key
    // shows up as 0 or blank in the text compared.
    RegistrarVisorRegistro(55, [&](QWidget* w, const QVariantList& k) {
        pagos << QStringLiteral("%1 %2 %3 %4.%5 %6")
                     .arg(w->objectName())
                     .arg(k.value(0).toInt())
                     .arg(k.value(1).toInt())
                     .arg(k.value(2).toString())
                     .arg(k.value(3).toInt())
                     .arg(k.value(4).toInt());
    });
    Proveedor(5);
    // Finds the running line of the first row whose field has the given value, comparing both as
    // text so that the number 2 matches "2". Returns 0 when no row matches.
    auto lineaDe = [&](int tab, const char* campo, const QVariant& valor) {
        auto c = forma->TablaHistorico(tab)->ClonarCursor();
        for (c->First(); !c->Eof(); c->Next())
            if (c->Valor(campo).toString().trimmed() == valor.toString()) return c->Entero("LIN");
        return 0;
    };
    struct Caso {
        int tab;
        const char* campo;
        QVariant valor;
        QVariantList claves;
        QString leido;  // the document's field after the read
    };
    const Caso casos[] = {{0, "COD", 2, {2024, 2}, "P-2"}, {1, "SALB", "ALB-77", {2024, "A", 1}, "ALB-77"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tab);
        forma->CuadernoHistorico->setCurrentIndex(c.tab);
        // Cleared in each round, so that the check below cannot pass on the window of the previous
        // case.
        abierto = nullptr;
        forma->AbrirDocumentoHistorico(c.tab, lineaDe(c.tab, c.campo, c.valor));
        ASSERT_NE(abierto, nullptr);
        QVariantList claves;
        for (TEntrada* e : abierto->claves) claves << (e->Tipo() == Texto ? QVariant(e->Text().trimmed()) : QVariant(e->Ve()));
        EXPECT_EQ(claves, c.claves);
        EXPECT_EQ(abierto->dato->Text().trimmed(), c.leido);
        delete abierto;
    }
    // A payment opens the payments form on all the payments of its invoice.
    forma->CuadernoHistorico->setCurrentIndex(3);
    // Row 2 is the paid receipt, and its keys must arrive as supplier 5, year 2024, invoice F.7
    // and payment 2.
    forma->AbrirDocumentoHistorico(3, lineaDe(3, "COD", 2));
    EXPECT_EQ(pagos, QStringList{"F55 5 2024 F.7 2"});
    delete abierto;
    // A row that is not there, and a form the user may not open, open nothing.
    abierto = nullptr;
    forma->AbrirDocumentoHistorico(0, 99);
    FijarPermisoFormularios([](int n) { return n != 18; });
    forma->CuadernoHistorico->setCurrentIndex(0);
    // This row does exist, so the refusal of form 18 is the one thing that can keep the document
    // closed.
    forma->AbrirDocumentoHistorico(0, lineaDe(0, "COD", 1));
    EXPECT_EQ(abierto, nullptr);
}

// Runs both tests on the three engines; SetUp skips those that cannot be prepared.
INSTANTIATE_TEST_SUITE_P(Motores, HistoricoProveedores,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
