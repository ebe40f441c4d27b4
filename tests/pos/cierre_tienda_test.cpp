// The shop cash closing TF169 on desktop tables and Firebird: its parameter
// checks and count, the report lines of a day, the bound date, the
// simulation (that writes nothing), the save and delete with their undo, the
// summaries through the shared grouping, and its printouts.
#include <gtest/gtest.h>

#include <QDir>
#include <QPointer>
#include <QTest>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "data/FicheroImpresion.h"
#include "platform/os/Impresora.h"
#include "platform/security/SecretoProtegido.h"
#include "pos/CierreCaja.h"
#include "pos/CierrePrueba.h"
#include "pos/TF169.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Drives the closing window, and once its calculation alone, against a small test company, then
// compares the rows left in the tables, the simulation's work file, the PDFs or the print jobs
// with fixed expectations. A test usually fills the tables with Dia or its own rows, has Cierre
// type the parameters, and then calls the save, delete, simulation or print action directly. The
// fixture shares one window, f169, which Cierre creates on first use and later calls reuse. A
// closing shows in the data as its date stamped on tickets, opening and withdrawals, with 0
// meaning pending, so most checks read those stamps through Sellos.
class CierreTienda : public EmpresaCierre {
protected:
    void SetUp() override {
        if (!PrepararCierre()) GTEST_SKIP() << motivo_;
        // The workstation's store of temporary files, with the simulation's
        // work file.
        TAplicacion& app = *empresa.App;
        app.BDatos = "EMP";
        app.RutaTemporalesC = "C:\\LOCAL\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL/TEMP");
        // The temporary store is a SQLite file of its own inside the company folder, whichever
        // engine the test runs on, which is why the table further down is created with this
        // connection's dialect and not the company's.
        app.ConexionTemporales = db::TConexion::SQLite(empresa.Carpeta.Fichero("temporales.db3"));
        app.FicherosTemporalesSqlIte.push_back(414);
        // Table 414 needs both a definition in the application, built here from the catalogue's
        // fields, and a real table in the temporary store, created below from that same field list
        // so the two cannot differ.
        auto f414 = std::make_unique<TFichero>();
        f414->Numero = 414;
        f414->Nombre = app.NombreTabla(414);
        f414->Temporal = true;
        for (const CampoCatalogo& c : CamposDeCatalogo(414))
            f414->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
        app.DefinicionFichero.push_back(std::move(f414));
        // Taken after the push, so that the count includes the definition just added.
        app.NumeroDefinicionesFicheros = int(app.DefinicionFichero.size());
        for (const QString& s : SentenciasCrearTabla(app.ConexionTemporales->Dialecto(), app.NombreTabla(414),
                                                     CamposDeCatalogo(414)))
            app.ConexionTemporales->Ejecutar(s);
        // Upper limit for one summary of tickets. Dia's tickets add up to 78 and fit in one;
        // ResumenesDelCierre builds its cases around this 100.
        ParametrosActual().ImporteMaximoAgrupacion = 100;
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}, {"CTA", "7000000001"}});
    }
    void TearDown() override {
        // The window is destroyed before the base class takes down the company it was working on.
        f169.reset();
        EmpresaCierre::TearDown();
    }

    // A day of shop 1 whose opening was the day before: a withdrawal, a sale
    // with change, one split card and cash, one paid partly with a voucher,
    // a return paid back in cash; and a ticket of shop 2.
    void Dia() {
        Fila(409, {{"COD", 1}, {"NOM", "Ana"}});
        Fila(12, {{"COD", 1}, {"NOM", "Ferretería"}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"FAM", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Suelto"}, {"FAM", 0}});
        // Dates are whole numbers in the form 20260101, so kDia - 1 is the day before only because
        // kDia, 05/01/2026, is not the first of a month.
        Fila(410, {{"TIE", 1}, {"FEC", kDia - 1}, {"IMP", 100}});
        Fila(411, {{"TIE", 1}, {"COD", 1}, {"FEC", kDia}, {"IMP", 5}, {"RAZ", "gasolina"}, {"VEN", 1}});
        // 50 handed over for a sale of 30: the 20 of change must not count, so cash sales gain 30.
        Tique(1, 30, {{50, 1}}, {{"VEN", 1}});
        LineaTique(1, 1, 1, 30);
        // Only the 10 paid with form 1 is cash; the 20 on form 2 shows up under TARJETA.
        Tique(2, 30, {{20, 2}, {10, 1}});
        LineaTique(2, 1, 2, 30);
        // The voucher covers 10 of the 30, so 20 of the 50 handed over stay in the till. With the
        // other tickets, cash is 30 + 10 + 20 - 12 = 48.
        Tique(3, 30, {{50, 1}}, {{"VEN", 1}, {"SVALP", "V"}, {"CVALP", 5}, {"IVALP", 10}});
        Tique(4, -12, {{-12, 1}});
        // The last argument puts this ticket in shop 2. Its 99 appears in no other row, so a leak
        // into shop 1's closing would be easy to see.
        Tique(1, 99, {{99, 1}}, {}, 2);
    }
    // Types the parameters as a user would and returns the shared window. Tests call it again to
    // reload the same key, and then read Barra1->Insertar to learn whether a closing is already
    // stored for it.
    TF169& Cierre(int Tie, int Fecha, int Apertura, double Importe) {
        if (!f169) {
            f169 = std::make_unique<TF169>();
            f169->show();
            // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot
            // be used in a function that returns a reference.
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f169.get()));
        }
        // Shop and date are the key, and leaving each one lets the bar look the closing up.
        // Opening and amount come after that, so that what was typed stands over what a stored
        // closing brings, as when 150 replaces a saved 140.
        f169->Controles["Tienda"]->SetValor(Tie);
        f169->Barra1->SalidaCampoClave(1, f169->Controles["Tienda"]);
        f169->Controles["Fecha"]->SetValor(Fecha);
        f169->Barra1->SalidaCampoClave(2, f169->Controles["Fecha"]);
        f169->Controles["FechaApertura"]->SetValor(Apertura);
        f169->Controles["ImporteEuros"]->SetValor(Importe);
        return *f169;
    }
    // Needs a window, so Cierre must have been called before.
    QStringList Simuladas() { return LineasSimuladas(*f169->FicSimulacion); }
    // Every row of the files a simulation must leave alone.
    QString Estado() {
        // Joins each value of these tables into one string, so comparing two calls detects a
        // changed stamp as well as an added or missing row.
        QString r;
        for (int n : {407, 410, 411, 412, 413})
            for (const auto& fila : Filas("SELECT * FROM " + Tabla(n)))
                for (const QVariant& v : fila) r += v.toString() + ";";
        return r;
    }

    // Null until Cierre or a test creates the window. After a reset, references obtained earlier
    // are dangling and must not be used again.
    std::unique_ptr<TF169> f169;
};

// Dia's report as "text|amount|count", where "||" is a blank line. The till should hold 100 - 5 +
// 48 = 143; with 140 counted the difference is -3. Sales are 30 + 30 + 30 - 12 = 78 in 4 tickets.
// Ana has tickets 1 and 3, 60 in all, and the 18 without a seller is 30 - 12. Changing a row of
// Dia means working these lines out again.
const QStringList kDiaLineas = {
    "APERTURA DE CAJA|100|", "||", "SALIDAS DE CAJA|-5|", "||", "VENTAS DE CONTADO|48|", "IMPORTE EN CAJA|143|",
    "CIERRE DE CAJA|140|", "DIFERENCIA|-3|", "||", "TOTAL DE VENTAS|78|4", "||", "TOTAL VALES ENTREGADOS|0|0",
    "TOTAL VALES RECOGIDOS|10|1", "||", "** VALES RECOGIDOS **||", "V.5|10|", "||", "TOTAL DEVOLUCIONES|-12|1", "||",
    "** DEVOLUCIONES **||", "Ticket A/4 - 05/01/2026|-12|", "||", "** SALIDAS DE CAJA **||", "GASOLINA|5|", "||",
    "** FORMAS DE PAGO **||", "EFECTIVO|48|4", "TARJETA|20|1", "||", "** FAMILIAS **||", "FERRETERÍA|30|1",
    "SIN ESPEFICICAR|30|", "||", "** VENDEDORES **||", "ANA|60|2", "SIN ESPEFICICAR|18|"};

TEST_P(CierreTienda, UnDiaDaLasLineasDelInformeLineaALinea) {
    Dia();
    TF169& f = Cierre(1, kDia, kDia - 1, 140);
    // Drops what opening the window and typing the key may have said, so the message found below
    // comes from the save.
    avisos.Mensajes.clear();
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(LineasGuardadas(1, kDia), kDiaLineas);
    EXPECT_TRUE(avisos.Mensajes.contains("Cierre generado / ")) << Mensajes().toStdString();
    // Ordered by shop and ticket: the four of shop 1 carry the closing's date, and the last, of
    // shop 2, stays pending.
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{kDia, kDia, kDia, kDia, 0}));
    EXPECT_EQ(Sellos(410, "TIE"), std::vector<int>{kDia});
    EXPECT_EQ(Sellos(411, "TIE"), std::vector<int>{kDia});
    // 30 + 30 + 30 − 12 stay within 100: one summary.
    EXPECT_EQ(Contar(415), 1);
}

// The shop's closing computed without its window: the same lines, totals
// and stamps as the form's save.
TEST_P(CierreTienda, ElCalculoSinVentanaDaLoMismoQueElFormulario) {
    Dia();
    // The closing's own row is stored by hand, since the form's save, which would leave one, is
    // not run in this test.
    Fila(412, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 140}, {"FECAPE", kDia - 1}});
    TF169& f = Cierre(1, kDia, kDia - 1, 140);
    DatosCierre d = f.DatosDePantalla(false);
    EXPECT_EQ(d.Tienda, 1);
    // The report's optional sections are switched on in a window nobody has touched, which is why
    // kDiaLineas contains them all.
    EXPECT_TRUE(d.FormasPago && d.Familias && d.Vendedores && d.Salidas && d.Devoluciones && d.Vales);
    const TotalesCierreTienda t = CalcularCierreTienda(d, nullptr);
    EXPECT_EQ(LineasGuardadas(1, kDia), kDiaLineas);
    EXPECT_DOUBLE_EQ(t.Apertura, 100);
    EXPECT_DOUBLE_EQ(t.Cierre, 140);
    // The cash sales alone, 48, and not the 143 of the IMPORTE EN CAJA line, which also takes in
    // the opening and the withdrawal.
    EXPECT_DOUBLE_EQ(t.ImporteCaja, 48);
    EXPECT_EQ(t.NumeroTotalVentas, 4);
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{kDia, kDia, kDia, kDia, 0}));
    EXPECT_EQ(Sellos(410, "TIE"), std::vector<int>{kDia});
}

TEST_P(CierreTienda, UnDiaVacioYLaFechaDeAcotacion) {
    // Opened and closed on the same day with 20 in and 20 counted, so the difference is 0 although
    // nothing was sold.
    Fila(410, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 20}});
    TF169& f = Cierre(1, kDia, kDia, 20);
    f.SimularCierre();
    // With no entries the detail sections disappear together with their titles and separators,
    // while the totals remain and show 0.
    EXPECT_EQ(Simuladas(), (QStringList{"APERTURA DE CAJA|20|", "||", "SALIDAS DE CAJA|0|", "||", "VENTAS DE CONTADO|0|",
                                        "IMPORTE EN CAJA|20|", "CIERRE DE CAJA|20|", "DIFERENCIA|0|", "||",
                                        "TOTAL DE VENTAS|0|0", "||", "TOTAL VALES ENTREGADOS|0|0",
                                        "TOTAL VALES RECOGIDOS|0|0", "||", "TOTAL DEVOLUCIONES|0|0"}));

    // Bound to one date, the tickets and withdrawals of others stay pending.
    Tique(1, 10, {{10, 1}});
    // Two days older than the closing, so only the bound date set below keeps it out.
    Tique(2, 15, {{15, 1}}, {{"FEC", kDia - 2}});
    Fila(411, {{"TIE", 1}, {"COD", 1}, {"FEC", kDia - 2}, {"IMP", 3}, {"RAZ", "Antes"}, {"VEN", 1}});
    f.Controles["FechaAcotacion"]->SetValor(kDia);
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    // Ticket 1, of the bound date, is stamped; ticket 2 and the older withdrawal keep their 0 and
    // wait for another closing.
    EXPECT_EQ(Sellos(407, "COD"), (std::vector<int>{kDia, 0}));
    EXPECT_EQ(Sellos(411, "COD"), std::vector<int>{0});
}

// Simulations write nothing and agree with each other and with the report
// the save writes; deleting opens again what the closing stamped, its
// opening of the day before included, keeps the posted summaries marked and
// the simulation made then equals the deleted report.
TEST_P(CierreTienda, SimularGrabarBorrarYSimularOtraVez) {
    Dia();
    TF169& f = Cierre(1, kDia, kDia - 1, 140);
    // Taken before the first simulation and compared after the second, so a write made by either
    // of them would show.
    const QString antes = Estado();
    f.SimularCierre();
    const QStringList primera = Simuladas();
    f.SimularCierre();
    EXPECT_EQ(Simuladas(), primera);
    EXPECT_EQ(primera, kDiaLineas);
    EXPECT_EQ(Estado(), antes);

    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    const QStringList guardadas = LineasGuardadas(1, kDia);
    // Insertar runs whatever statement it is given, here an update. DOCCON links the summary to a
    // posted document, and that is what makes the delete mark it instead of removing it.
    Insertar("UPDATE " + Tabla(415) + " SET DOCCON = 12", {});
    Insertar("UPDATE " + Tabla(416) + " SET DOCCON = 12 WHERE LIN = 1", {});
    const int cobros = Contar(416);
    ASSERT_GE(cobros, 2);

    // Typing the key again loads the closing just saved; Insertar being false confirms that the
    // delete acts on a stored record.
    Cierre(1, kDia, kDia - 1, 140);
    ASSERT_FALSE(f.Barra1->Insertar);
    avisos.Mensajes.clear();
    ASSERT_TRUE(f.Barra1->BorradoMaestro(false)) << Mensajes().toStdString();
    EXPECT_TRUE(avisos.Mensajes.contains("Cierre Borrado / ")) << Mensajes().toStdString();
    EXPECT_EQ(Contar(412), 0);
    EXPECT_EQ(Contar(413), 0);
    // The linked summary and its linked line survive with BOR = '*', the unlinked lines are gone,
    // and 417 is left empty.
    EXPECT_EQ(Contar(415, "BOR = '*'"), 1);
    EXPECT_EQ(Contar(416), 1);
    EXPECT_EQ(Contar(416, "BOR = '*'"), 1);
    EXPECT_EQ(Contar(417), 0);
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Sellos(410, "TIE"), std::vector<int>{0});
    EXPECT_EQ(Sellos(411, "TIE"), std::vector<int>{0});

    // The same key finds no closing now, so the window is back to inserting and the next save
    // counts as a first one.
    Cierre(1, kDia, kDia - 1, 140);
    ASSERT_TRUE(f.Barra1->Insertar);
    f.SimularCierre();
    EXPECT_EQ(Simuladas(), guardadas);
    // Generated again, the posted summary keeps its number and link.
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(LineasGuardadas(1, kDia), guardadas);
    // Still one row: the marked summary was taken up again, its mark cleared and its link 12 kept,
    // and no second one was added beside it.
    EXPECT_EQ(Contar(415), 1);
    EXPECT_EQ(Contar(415, "DOCCON = 12 AND (BOR IS NULL OR BOR = '')"), 1);
}

// A write refused anywhere in a save rolls all of it back, and no message
// says the closing was generated: a first save leaves everything pending, a
// save again leaves the previous closing as it was.
TEST_P(CierreTienda, UnaEscrituraRechazadaDeshaceTodoElGrabado) {
    Dia();
    RechazarEscritura(413, "INSERT", "NEW.LIN = 20");
    TF169& f = Cierre(1, kDia, kDia - 1, 140);
    avisos.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_FALSE(avisos.Mensajes.contains("Cierre generado / ")) << Mensajes().toStdString();
    EXPECT_EQ(Contar(412) + Contar(413) + Contar(415), 0);
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Sellos(410, "TIE"), std::vector<int>{0});

    AdmitirEscritura(413, "INSERT");
    // A fresh window for the second half. From here f refers to a destroyed form, so g is used.
    f169.reset();
    TF169& g = Cierre(1, kDia, kDia - 1, 140);
    ASSERT_TRUE(g.Barra1->Grabacion()) << Mensajes().toStdString();
    // The second save fails at another table, 416, and this time over an existing closing: its
    // former rows must come back, not just the new ones vanish.
    RechazarEscritura(416, "INSERT");
    // Returns the same window as g, now asking for 150. The stored lines must go on saying 140.
    Cierre(1, kDia, kDia - 1, 150);
    avisos.Mensajes.clear();
    EXPECT_FALSE(g.Barra1->Grabacion());
    EXPECT_FALSE(avisos.Mensajes.contains("Cierre generado / ")) << Mensajes().toStdString();
    EXPECT_EQ(LineasGuardadas(1, kDia), kDiaLineas);
    EXPECT_EQ(Contar(415), 1);
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{kDia, kDia, kDia, kDia, 0}));
    EXPECT_EQ(Sellos(410, "TIE"), std::vector<int>{kDia});
}

// Changing or deleting a stored closing asks the closing password before
// anything is written; the simulation keys ask it too.
TEST_P(CierreTienda, LaContrasenaDelCierre) {
    Dia();
    // ProtegerSecreto needs the installation key. It is set only if there is none, so a key
    // already in place is not replaced.
    if (!security::HayClaveInstalacion()) security::EstablecerClaveInstalacion(QByteArray(32, 'k'));
    Insertar("INSERT INTO " + Tabla(16) + " (COD, CLACIE) VALUES (1, ?)", {security::ProtegerSecreto("CIERRA")});
    TF169& f = Cierre(1, kDia, kDia - 1, 140);
    f.SalidaListado = 26;
    // The simulation would be printed to this path, so the missing file shows that the wrong
    // password stopped it before any output.
    f.Informe1->RutaPDF = empresa.Carpeta.Fichero("simulacion.pdf");
    respuesta = "MAL";
    f.Barra1Funcion(5);
    EXPECT_EQ(preguntas, std::vector<int>{0});
    EXPECT_FALSE(QFile::exists(f.Informe1->RutaPDF));
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();  // the first save asks nothing
    // The number of questions accumulates over the test: 1 from the simulation key, still 1 after
    // the first save, and 3 once the second save and the delete have each asked.
    EXPECT_EQ(preguntas.size(), 1u);
    const QStringList guardadas = LineasGuardadas(1, kDia);
    Cierre(1, kDia, kDia - 1, 150);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_FALSE(f.Barra1->BorradoMaestro(false));
    EXPECT_EQ(preguntas.size(), 3u);
    EXPECT_EQ(LineasGuardadas(1, kDia), guardadas);
    respuesta = "CIERRA";
    // The amount is typed again so that the accepted save has a visible effect: the stored line
    // changes from 140 to 150.
    Cierre(1, kDia, kDia - 1, 150);
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_TRUE(LineasGuardadas(1, kDia).contains("CIERRE DE CAJA|150|"));
    EXPECT_EQ(Sellos(407, "TIE, COD"), (std::vector<int>{kDia, kDia, kDia, kDia, 0}));
}

// The summaries the save writes through the shared grouping, with the
// parameters' maximum amount as the limit.
TEST_P(CierreTienda, ResumenesDelCierre) {
    struct Caso {
        const char* nombre;
        std::function<void()> tiques;
        QStringList esperados;  // TICINI-TICFIN:TOT
    };
    // Splits a total with 21% VAT included into base and tax, so the two always add up to the
    // ticket: 121 would give 100 and 21, and 50 gives about 41.32 and 8.68.
    const auto iva = [](double tot) {
        return std::vector<std::pair<const char*, QVariant>>{
            {"BIVA1", tot / 1.21}, {"PIVA1", 21}, {"CIVA1", tot - tot / 1.21}, {"IMPNET", tot / 1.21}};
    };
    // Tickets are joined in order while the sum does not exceed 100: 40 + 50 = 90 fits, and 30
    // more would make 120, so it starts another summary. Exactly 100 is still allowed. A ticket
    // with a customer also closes the running group: the 10 after it does not go back to the 40,
    // although 50 would fit.
    const std::vector<Caso> casos = {
        {"40 y 50 juntos, 30 aparte", [&] { Tique(1, 40, {{40, 1}}, iva(40)), Tique(2, 50, {{50, 1}}, iva(50)), Tique(3, 30, {{30, 1}}, iva(30)); },
         {"2026.A/1-2026.A/2:90", "2026.A/3-2026.A/3:30"}},
        {"50 y 50 llegan justo al límite", [&] { Tique(1, 50, {{50, 1}}, iva(50)), Tique(2, 50, {{50, 1}}, iva(50)); },
         {"2026.A/1-2026.A/2:100"}},
        {"un tique con cliente va solo",
         [&] {
             Tique(1, 40, {{40, 1}}, iva(40));
             auto c = iva(25);
             c.push_back({"CLI", 7});
             Tique(2, 25, {{25, 1}}, c);
             Tique(3, 10, {{10, 1}}, iva(10));
         },
         {"2026.A/1-2026.A/1:40", "2026.A/2-2026.A/2:25", "2026.A/3-2026.A/3:10"}},
    };
    Fila(410, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 0}});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // The cases share one company, so the previous tickets, closing and summaries are cleared.
        // The opening row is kept, and the next statement only removes its stamp to make it
        // pending again.
        for (int n : {407, 412, 413, 415, 416, 417}) Insertar("DELETE FROM " + Tabla(n), {});
        Insertar("UPDATE " + Tabla(410) + " SET CIE = 0", {});
        c.tiques();
        f169.reset();
        TF169& f = Cierre(1, kDia, kDia, 0);
        ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
        QStringList r;
        // Ordered by COD to compare the summaries in the order of their numbers; the ticket
        // references are trimmed because the column may come back padded.
        for (const auto& x : Filas("SELECT TICINI, TICFIN, TOT FROM " + Tabla(415) + " ORDER BY COD"))
            r << x[0].toString().trimmed() + "-" + x[1].toString().trimmed() + ":" + QString::number(x[2].toDouble());
        EXPECT_EQ(r, c.esperados);
    }
}

TEST_P(CierreTienda, AperturaPendienteYRecuento) {
    ParametrosActual().SiMultiTienda = true;
    struct Caso {
        const char* nombre;
        std::vector<std::vector<std::pair<const char*, QVariant>>> aperturas;
        // The opening date the window should propose, or 0 when there is none to close; aviso
        // tells whether it must also say so.
        int propuesta;
        bool aviso;
    };
    // Read once, so that the opening row and the expected proposal hold the same date.
    const int hoy = Hoy();
    // An opening of today is proposed even if already closed. Failing that, only the shop's latest
    // one counts, and only while pending; a later opening of shop 2 neither wins nor hides shop
    // 1's.
    const std::vector<Caso> casos = {
        {"la de hoy, aunque esté cerrada", {{{"TIE", 1}, {"FEC", hoy}, {"CIE", hoy}}}, hoy, false},
        {"la última de la tienda, pendiente", {{{"TIE", 1}, {"FEC", 20260101}}, {{"TIE", 2}, {"FEC", 20260102}}}, 20260101,
         false},
        {"la de otra tienda nunca", {{{"TIE", 2}, {"FEC", 20260102}}}, 0, true},
        {"la última de la tienda ya cerrada", {{{"TIE", 1}, {"FEC", 20260101}, {"CIE", 20260101}}}, 0, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Insertar("DELETE FROM " + Tabla(410), {});
        for (const auto& a : c.aperturas) Fila(410, a);
        f169.reset();
        // Built here and not through Cierre, which would fill in the opening date that this test
        // expects the window to propose by itself.
        f169 = std::make_unique<TF169>();
        f169->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f169.get()));
        TF169& f = *f169;
        f.Controles["Tienda"]->SetValor(1);
        avisos.Mensajes.clear();
        f.TiendaSalidaconCambio();
        EXPECT_EQ(f.Controles["FechaApertura"]->Valor().toInt(), c.propuesta);
        EXPECT_EQ(f.Controles["Fecha"]->Valor().toInt(), hoy);
        EXPECT_EQ(avisos.Mensajes.contains("No existe ninguna apertura pendiente de cierre / "), c.aviso)
            << Mensajes().toStdString();
    }
    // Goes on with the window left by the last case, since the count does not depend on the
    // openings.
    TF169& f = *f169;
    f.Controles["E4"]->SetValor(3);
    f.Controles["E8"]->SetValor(4);
    f.Controles["C4"]->SetValor(3);
    f.E1SalidaconCambio();
    // Compared exactly and not within a tolerance, so the count must arrive as the double nearest
    // to 158.15, without leftovers from adding cents.
    EXPECT_EQ(f.Controles["ImporteEuros"]->Valor().toDouble(), 158.15);
}

// Opened by number through the form factory; each missing parameter closes
// it with its message.
TEST_P(CierreTienda, PrimeraActivacionCompruebaLosParametros) {
    struct Caso {
        const char* nombre;
        std::function<void()> parametros;
        bool abierta;
        QString mensaje;
    };
    // A copy, not a reference: each case starts from it, so the parameter zeroed by one case does
    // not reach the next.
    const RParametrosActual guardados = ParametrosActual();
    const std::vector<Caso> casos = {
        {"completo", [] {}, true, ""},
        {"sin cliente", [] { ParametrosActual().ClienteDefectoTPV = 0; }, false,
         "Deberá indicar en parámetros un clientes por defecto para TPV / "},
        {"sin importe máximo", [] { ParametrosActual().ImporteMaximoAgrupacion = 0; }, false,
         "Deberá indicar en parámetros un importe máximo / de agrupación de Facturas Simplificadas"},
    };
    RegistrarFormulario(169, [](QWidget* p) {
        auto* w = new TF169(p);
        w->setWindowFlag(Qt::Window);
        return w;
    });
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ParametrosActual() = guardados;
        c.parametros();
        avisos.Mensajes.clear();
        // A window that closes itself may also be destroyed. QPointer turns null in that case,
        // which the loop and the checks below rely on.
        QPointer<QWidget> f = CrearFormulario(169);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), "Cierre de Caja");
        f->show();
        // Gives the event loop up to five turns of 10 ms, in which the first activation can check
        // the parameters and close the window.
        for (int i = 0; i < 5 && f; ++i) QTest::qWait(10);
        EXPECT_EQ(f && f->isVisible(), c.abierta);
        if (!c.mensaje.isEmpty()) {
            EXPECT_TRUE(avisos.Mensajes.contains(c.mensaje)) << Mensajes().toStdString();
        }
        // Harmless if the form has already gone, as deleting a null pointer does nothing.
        delete f.data();
    }
}

TEST_P(CierreTienda, ListadosEnPdf) {
    Dia();
    ParametrosActual().SiMultiTienda = true;
    TF169& f = Cierre(1, kDia, kDia - 1, 140);
    f.SalidaListado = 26;
    f.Informe1->RutaPDF = empresa.Carpeta.Fichero("simulacion.pdf");
    avisos.Mensajes.clear();
    // Nothing is saved yet, so this key prints the simulation and first warns that the closing has
    // not been generated.
    f.Barra1Funcion(5);
    EXPECT_TRUE(avisos.Mensajes.contains("EL cierre no esta generado. / Se visualizar la simulación del cierre"))
        << Mensajes().toStdString();
    const QString simulado = TextoPdf(f.Informe1->RutaPDF);
    for (const char* t : {"Simulacion de Cierre de Caja: 05/01/2026", "VENTAS DE CONTADO", "GASOLINA", "143,00"})
        EXPECT_TRUE(simulado.contains(QString::fromUtf8(t))) << t << "\n" << simulado.toStdString();

    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    f.Informe2->RutaPDF = empresa.Carpeta.Fichero("cierre.pdf");
    // After the save, the stored closing is printed through the second report, Informe2, with its
    // own output path.
    f.Barra1Funcion(6);
    const QString texto = TextoPdf(f.Informe2->RutaPDF);
    for (const char* t : {"Cierre de caja: 05/01/2026", "TIENDA: 1 Centro", "** VENDEDORES **", "-12,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // 99 is the ticket of shop 2, which must not reach shop 1's printout.
    EXPECT_FALSE(texto.contains("99,00")) << texto.toStdString();
}

// Both ticket formats reach the raw queue in blocks of ten lines, byte for
// byte what the print file held.
TEST_P(CierreTienda, TicketsEnBloquesDeDiez) {
    const auto servidor = ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/test.sh starts it)";
    const int indice = int(os::ListaImpresoras().indexOf(servidor.Cola));
    ASSERT_GE(indice, 0);
    // Held until the test ends, so that no other test's output gets into the file the jobs are
    // read back from.
    const auto cerrojo = ReservarCola(servidor.Cola);
    ASSERT_TRUE(cerrojo);
    RParametrosActual& p = ParametrosActual();
    p.SiVales = false;
    p.IndiceimpresoraTicket = indice;
    p.CaracteresEscapeCorte = "\x1bm";
    Fila(410, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 50}});
    Fila(411, {{"TIE", 1}, {"COD", 1}, {"FEC", kDia}, {"IMP", 1}, {"RAZ", "Razón de una salida larguísima"}, {"VEN", 1}});
    Tique(1, 12, {{12, 1}});
    // 61 is 50 - 1 + 12, the exact content of the till.
    TF169& f = Cierre(1, kDia, kDia, 61);
    // Switches off two optional sections to keep the ticket short, which the expected blocks below
    // depend on.
    for (const char* n : {"Familias", "Vendedores"}) f.Controles[n]->SetText("");
    QList<QByteArray> trabajos, impresos;
    f.PausasTicket = false;
    // Called for each block sent. It keeps the bytes of the print file and, once the queue is
    // empty, those the printer received; both are read at once because the next block replaces
    // them. It captures locals by reference, so no ticket may still be printing when the test
    // returns.
    f.AlEnviarTicket = [&](int) {
        trabajos << LeerBytes(RutaImpresionTexto());
        EsperarColaVacia(servidor.Cola);
        impresos << LeerBytes(servidor.Salida);
    };
    // Builds one expected line: a leading space and the text, the amount right-aligned in 10
    // columns from col, and the count in 4 columns from 36. "EFECTIVO", "12,00", "1" thus ends at
    // column 40. Long text is not cut here, so the 26-character reason needs col 28.
    const auto linea = [](const QByteArray& texto, const QByteArray& imp = {}, const QByteArray& num = {}, int col = 25) {
        QByteArray l = " " + texto;
        if (!imp.isEmpty()) l = l.leftJustified(col, ' ') + imp.rightJustified(10, ' ');
        if (!num.isEmpty()) l = l.leftJustified(36, ' ') + num.rightJustified(4, ' ');
        return l + "\r\n";
    };

    // The simulation: every line counts for the blocks, the head included.
    f.Barra1Funcion(8);
    // The key only starts the ticket; the blocks go out while the event loop runs, so the test
    // waits here for the flag to drop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.ImprimiendoTicket; }, 60000));
    EXPECT_TRUE(f.TicketImpreso) << Mensajes().toStdString();
    ASSERT_EQ(trabajos.size(), 5);  // 10, 10, the last 7, the feed, the cut
    EXPECT_EQ(impresos, trabajos);
    EXPECT_EQ(trabajos[0].toStdString(),
              QByteArray("Simulacion Cierre de Caja: 05/01/2026\r\n" + QByteArray(37, '-') + "\r\n\r\n" + QByteArray(31, '-') +
                         "\r\n" + linea("APERTURA DE CAJA", "50,00") + "\r\n" + linea("SALIDAS DE CAJA", "-1,00") + "\r\n" +
                         linea("TOTAL ENTRADAS") + linea("ENTRADAS EN EFECTIVO"))
                  .toStdString());
    EXPECT_EQ(trabajos[1].count("\r\n"), 10);
    // The upper-cased reason is cut to 26 characters and its accent folded
    // for the printer: "RAZÓN" prints as "RAZON".
    EXPECT_EQ(trabajos[2].toStdString(),
              QByteArray("\r\n" + linea("RAZON DE UNA SALIDA LARGUI", "1,00", {}, 28) + "\r\n" +
                         linea("** FORMAS DE PAGO **") + "\r\n" + linea("EFECTIVO", "12,00", "1") + "\r\n")
                  .toStdString());
    // The paper feed travels as a job of its own, ahead of the cut, so that the last printed lines
    // clear the blade.
    EXPECT_EQ(trabajos[3], QByteArray("\r\n").repeated(9));
    EXPECT_EQ(trabajos[4], "\x1bm");

    // The stored closing: the head, then its report lines in tens.
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    const int lineas = int(LineasGuardadas(1, kDia).size());
    // The hook only appends, so both lists are emptied before the second ticket is counted.
    trabajos.clear();
    impresos.clear();
    f.Barra1Funcion(8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.ImprimiendoTicket; }, 60000));
    EXPECT_TRUE(f.TicketImpreso) << Mensajes().toStdString();
    // One job for the head, the report lines in tens rounded up, then the feed and the cut: 23
    // lines would give 1 + 3 + 2 = 6.
    ASSERT_EQ(trabajos.size(), 1 + (lineas + 9) / 10 + 2);
    EXPECT_EQ(impresos, trabajos);
    EXPECT_TRUE(trabajos[0].startsWith("        Cierre de caja: 05/01/2026\r\n"));
    // A blank report line is printed here as a space and a line end, while the simulation above
    // sends the line end alone.
    EXPECT_TRUE(trabajos[1].startsWith(linea("APERTURA DE CAJA", "50,00") + linea("")));
    EXPECT_EQ(trabajos[1].count("\r\n"), 10);
    EXPECT_TRUE(trabajos.last() == "\x1bm");
}

// TEST_P only defines the cases; they run once the suite is instantiated, which gives each of them
// its engine as the parameter.
VKT_MOTORES(CierreTienda);

}  // namespace
