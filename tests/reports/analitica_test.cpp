// The analytic movements listing (TF132) on desktop tables and Firebird,
// with the names from the accounting application's database: every line
// without grouping, lines without group or table left out when grouped by
// them, a concept without account naming the line, a group and subgroup
// chosen, the dates in the title, and a new group emptying the subgroup.
#include <gtest/gtest.h>

#include "comun/ContabilidadPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF132.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Holds a small set of analytic lines, three received and one issued, whose names come from both
// the company's files and the accounting database. Each test opens window 132 on them and reads
// the outcome from runs.
class Analitica : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 15, 19, 35, 39, 109, 110})) GTEST_SKIP() << motivo_;
        // Built over the company that PrepararListado has just made ready, so it cannot come
        // before that call.
        con = std::make_unique<ContabilidadPrueba>(empresa);
        empresa.App->DiscoPrograma = "C:";
        RegistrarInformesFiscales();
        con->Ejecutar("INSERT INTO CON443 (COD, NOM) VALUES (?, ?)", {"VEN", "Ventas"});
        con->Ejecutar("INSERT INTO CON443 (COD, NOM) VALUES (?, ?)", {"ADM", "Administración"});
        con->Ejecutar("INSERT INTO CON447 (GRU, SUB, NOM) VALUES (?, ?, ?)", {"VEN", 1, "Tienda"});
        // Both groups have a subgroup 1, so a name looked up by SUB alone could give Tienda for
        // Oficina; GRU and SUB are needed together.
        con->Ejecutar("INSERT INTO CON447 (GRU, SUB, NOM) VALUES (?, ?, ?)", {"ADM", 1, "Oficina"});
        con->Ejecutar("INSERT INTO CON026 (COD, NOM) VALUES (?, ?)", {"T1", "Reparto uno"});
        // Accounts in no particular order.
        con->Ejecutar("INSERT INTO CON415 (COD, NOM, TIP) VALUES (?, ?, 0)", {"70000000", "Ventas mercaderías"});
        con->Ejecutar("INSERT INTO CON415 (COD, NOM, TIP) VALUES (?, ?, 0)", {"62800000", "Suministros"});
        Fila(15, {{"COD", "A"}, {"NOM", "Compras"}, {"TIP", 2}});
        // Concept 1 has an account, so its lines show the account's name, Suministros, and not
        // Luz. Concept 2 has none, and its line shows Varios with a blank account.
        Fila(39, {{"COD", 1}, {"NOM", "Luz"}, {"CTA", "62800000"}});
        Fila(39, {{"COD", 2}, {"NOM", "Varios"}, {"CTA", ""}});
        // The lines carry no date of their own; FEC comes from these headers, matched by year,
        // series and number.
        Fila(35, {{"ANO", 2015}, {"SER", "A"}, {"COD", 1}, {"FEC", 20150110}});
        Fila(35, {{"ANO", 2015}, {"SER", "A"}, {"COD", 2}, {"FEC", 20150220}});
        Fila(19, {{"ANO", 2015}, {"SER", "B"}, {"COD", 1}, {"FEC", 20150115}});
        // Writes one line of a received invoice, whose account is reached through its concept; the
        // issued line in file 110 gives its account directly in CTA.
        auto recibida = [this](int cod, int lin, const char* gru, int sub, const char* tab, int concepto, double imp) {
            Fila(109, {{"ANO", 2015}, {"SER", "A"}, {"COD", cod}, {"LIN", lin}, {"GRU", gru}, {"SUB", sub}, {"TABREP", tab},
                       {"CON", concepto}, {"IMP", imp}});
        };
        recibida(1, 1, "ADM", 1, "T1", 1, 100);
        recibida(1, 2, "", 0, "", 2, 30);  // no group; its concept has no account
        recibida(2, 1, "VEN", 1, "", 1, 40);
        Fila(110, {{"ANO", 2015}, {"SER", "B"}, {"COD", 1}, {"LIN", 1}, {"GRU", "VEN"}, {"SUB", 1}, {"TABREP", "T1"},
                   {"CTA", "70000000"}, {"IMP", 500}});
    }
    // Returns null when the window cannot be created as a TF132, so callers assert the result
    // before using it.
    std::unique_ptr<TF132> Abrir() {
        std::unique_ptr<TF132> f(dynamic_cast<TF132*>(CrearFormulario(132)));
        if (f) Mostrar(*f);
        return f;
    }
    // The chosen fields of each row of the work table, sorted.
    QStringList Movimientos(const QStringList& campos) const {
        QStringList r;
        // Needs at least one run, as back() on an empty list is undefined; the tests check
        // runs.size() before calling this.
        const RunListado& u = runs.back();
        for (int i = 0; i < u.Tabla.size(); ++i) {
            QStringList v;
            for (const QString& c : campos) v << u.Campo(i, c);
            r << v.join("|");
        }
        // Sorting makes the comparison independent of the listing's own order. It goes by text, so
        // in the expected rows of 2015.A.1 account 62800000 precedes the blank one: "6" sorts
        // before the separator "|".
        r.sort();
        return r;
    }
    std::unique_ptr<ContabilidadPrueba> con;
};

TEST_P(Analitica, LineasConSusNombres) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Movimientos de Analitica");
    f->Barra1Funcion(1);
    ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(Movimientos({"DOC", "FEC", "CTA", "NOM", "GRU", "NOMGRU", "SUB", "NOMSUB", "TABREP", "NOMTAB", "IMP"}),
              (QStringList{"2015.A.1|20150110|62800000|Suministros|ADM|Administración|1|Oficina|T1|Reparto uno|100",
                           "2015.A.1|20150110||Varios|||0||||30",
                           "2015.A.2|20150220|62800000|Suministros|VEN|Ventas|1|Tienda|||40",
                           "2015.B.1|20150115|70000000|Ventas mercaderías|VEN|Ventas|1|Tienda|T1|Reparto uno|500"}))
        << Movimientos({"DOC", "FEC", "CTA", "NOM", "GRU", "NOMGRU", "SUB", "NOMSUB", "TABREP", "NOMTAB", "IMP"})
               .join("\n")
               .toStdString();
    EXPECT_EQ(runs[0].Titulo, "Movimientos Analitica ");

    // Grouping 2 or 3 drops the second line of A.1, which has no group, so A.1 appears once.
    // Grouping 4 also drops A.2, whose line has no distribution table.
    struct {
        int agrupacion;
        QStringList documentos;
    } casos[] = {{2, {"2015.A.1|1", "2015.A.2|1", "2015.B.1|1"}},
                 {3, {"2015.A.1|1", "2015.A.2|1", "2015.B.1|1"}},
                 {4, {"2015.A.1|1", "2015.B.1|1"}}};
    // Grouping 4 must stay last, because the check after the loop reads its run: 100 and 500 are
    // both under table T1, so 600,00 is at once the subtotal and the grand total.
    for (const auto& c : casos) {
        f->Agrupacion->SetVe(c.agrupacion);
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u);
        QStringList docs;
        for (const QString& m : Movimientos({"DOC", "LIN"})) docs << m.section('|', 0, 0) + "|1";
        EXPECT_EQ(docs, c.documentos) << c.agrupacion << " " << docs.join(",").toStdString();
    }
    // By table: the subtotal of its lines, and the grand total.
    EXPECT_EQ(FilasCon("600,00").size(), 2) << runs.back().Filas.join("\n").toStdString();
}

// Documents repeat once per line: up to 12 January only A.1 qualifies, and its two lines give it
// twice. Titles are compared with their exact spaces. In the header lines group, subgroup and
// table keep the second, third and fourth places, and stay blank when not chosen.
TEST_P(Analitica, SeleccionFechasYTitulos) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    struct {
        int desde, hasta;
        const char *grupo, *tabla;
        int sub;
        QStringList documentos;
        const char *titulo, *lineas;
    } casos[] = {
        {20150201, 0, "", "", 0, {"2015.A.2"}, "Movimientos Analitica  del 01/02/2015 ", "|||"},
        {0, 20150112, "", "", 0, {"2015.A.1", "2015.A.1"}, "Movimientos Analitica  hasta 12/01/2015", "|||"},
        {20150101, 20150131, "", "", 0, {"2015.A.1", "2015.A.1", "2015.B.1"},
         "Movimientos Analitica  del 01/01/2015  al 31/01/2015", "|||"},
        {0, 0, "VEN", "", 1, {"2015.A.2", "2015.B.1"}, "Movimientos Analitica ", "|Grupo: Ventas|SubGrupo: Tienda|"},
        {0, 0, "", "T1", 0, {"2015.A.1", "2015.B.1"}, "Movimientos Analitica ", "|||Tabla de Reparto: Reparto uno"},
    };
    for (const auto& c : casos) {
        // One window serves all the cases, so every criterion is set each time, blanks and zeros
        // included; otherwise the dates of one case would limit the next.
        f->FechaInicial->SetValor(c.desde);
        f->FechaFinal->SetValor(c.hasta);
        // The group goes before the subgroup, since a change of group is what empties the
        // subgroup.
        f->Grupo->SetValor(QString(c.grupo));
        f->Subgrupo->SetValor(c.sub);
        f->TablaReparto->SetValor(QString(c.tabla));
        // Leaves only this case's run, so that runs[0] and the runs.back() used by Movimientos are
        // the same one.
        runs.clear();
        f->Barra1Funcion(1);
        ASSERT_EQ(runs.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
        QStringList docs;
        for (const QString& m : Movimientos({"DOC"})) docs << m;
        EXPECT_EQ(docs, c.documentos) << c.titulo << " " << docs.join(",").toStdString();
        EXPECT_EQ(runs[0].Titulo.toStdString(), c.titulo);
        EXPECT_EQ(runs[0].Lineas.toStdString(), c.lineas);
    }
    // Another group empties the subgroup.
    f->Subgrupo->SetValor(1);
    f->Grupo->SetValor(QString("ADM"));
    // The handler is called directly, standing for the user leaving the field after a change.
    // Subgroup 1 exists under ADM too, so it is emptied for the change itself and not for being
    // unknown there.
    f->GrupoSalidaconCambio();
    EXPECT_EQ(f->Subgrupo->Valor().toInt(), 0);
}

VKT_MOTORES(Analitica);

}  // namespace
