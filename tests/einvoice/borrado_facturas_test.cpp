// Deleting and unlinking invoices: headers and lines of a range, receipts
// kept when posted, groups dissolved, delivery notes freed, e-invoice files of
// exactly one invoice, and the payments and delivery notes of purchase
// invoices, on every engine.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "EmpresaProcesos.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/DocumentoNumeros.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Seeds rows by table number, calls one deleting or linking function and reads the tables or the
// folder back, so every expectation is about stored state and not about a return value. Beside the
// rows that must change stand near misses: another series, another year, an invoice just past the
// range, or number 100 beside 10. A condition that is too wide therefore shows up as a lost or
// altered neighbour. Steps inside a test build on each other: the purchase payments, for instance,
// are generated first and then blanked.
class Borrado : public EmpresaProcesos {};

TEST_P(Borrado, FacturasDeUnRangoConSusLineas) {
    // Both ends of the range are included: 5 to 7 out of 4..8 leaves 4 and 8. An inverted range, 5
    // to 4, deletes nothing. Each case has its own year, so rows left by one case cannot disturb
    // the next.
    const struct {
        int ano, desde, hasta;
        std::vector<int> quedan;
    } casos[] = {
        {2015, 5, 7, {4, 8}},
        {2016, 5, 4, {4, 5, 6, 7, 8}},
        {2017, 6, 6, {4, 5, 7, 8}},
    };
    for (const auto& c : casos) {
        for (int cod = 4; cod <= 8; ++cod) {
            Fila(19, {{"ANO", c.ano}, {"SER", "A"}, {"COD", cod}});
            Fila(19, {{"ANO", c.ano}, {"SER", "B"}, {"COD", cod}});
            // Only series A gets lines, which is why the query on table 20 below can filter by
            // year alone. With two lines per invoice, a deletion that took just one of them would
            // still leave the number in the DISTINCT list.
            for (int lin : {1, 2}) Fila(20, {{"ANO", c.ano}, {"SER", "A"}, {"COD", cod}, {"LIN", lin}});
        }
        BorrarFacturas(c.ano, "A", c.desde, c.hasta);
        std::vector<int> cabeceras, conLineas;
        for (const auto& f : Filas("SELECT COD FROM " + Tabla(19) + " WHERE ANO = ? AND SER = 'A' ORDER BY COD", {c.ano}))
            cabeceras.push_back(EnteroDe(f[0]));
        for (const auto& f : Filas("SELECT DISTINCT COD FROM " + Tabla(20) + " WHERE ANO = ? ORDER BY COD", {c.ano}))
            conLineas.push_back(EnteroDe(f[0]));
        EXPECT_EQ(cabeceras, c.quedan) << c.ano;
        EXPECT_EQ(conLineas, c.quedan) << c.ano;
        EXPECT_EQ(Contar(19, "SER = 'B' AND ANO = " + QString::number(c.ano)), 5) << c.ano;
    }
}

TEST_P(Borrado, RecibosContabilizadosQuedanBorradosYLosGruposSeDeshacen) {
    // Receipt 3 of invoice 10 heads a group, and its members carry this key in TEXTO: "2015A
    // 0000001000003".
    const QString grupo = ClaveAgrupacionRecibo(2015, "A", 10, 3);
    Fila(19, {{"ANO", 2015}, {"SER", "A"}, {"COD", 11}, {"BLOCK", "*"}});
    // The reference to an accounting entry (DOCCON, PERCON, SERCON) is what sets this receipt
    // apart from 2 and 3, which have none and are deleted outright. Its collection fields are
    // filled in so that clearing them can be seen.
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 10}, {"COD", 1}, {"TOT", 50.0}, {"DOCCON", 12}, {"PERCON", 2015},
              {"SERCON", "V"}, {"IMPCOB", 50.0}, {"COB", "*"}, {"FPAG", 20150301}, {"CTACOB", "5720001"},
              {"BAN", 2}, {"OBS", "cobrado"}});
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 10}, {"COD", 2}, {"TOT", 50.0}});
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 10}, {"COD", 3}, {"TOT", 80.0}});
    // Invoice 11 lies outside the range 10 to 10, yet its receipt belongs to the group headed by a
    // receipt that disappears. The deletion has to follow the key beyond its own range, or this
    // receipt would name a head that no longer exists.
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 11}, {"COD", 1}, {"TOT", 80.0}, {"TEXTO", grupo}});
    Fila(28, {{"ANO", 2015}, {"SER", "A"}, {"FAC", 9}, {"COD", 1}, {"TOT", 5.0}});  // outside the range

    BorrarRecibosFacturas(2015, "A", 10, 10);

    const auto r = Filas("SELECT COD, BOR, IMPCOB, DOCCON, PERCON, SERCON, TOT, COB, FPAG, CTACOB, BAN, OBS FROM " +
                         Tabla(28) + " WHERE FAC = 10 ORDER BY COD");
    // Of the three receipts of invoice 10 the posted one remains, marked as removed: the
    // collection is emptied while the accounting reference is kept.
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(EnteroDe(r[0][0]), 1);
    EXPECT_EQ(TextoDe(r[0][1]), "*");
    EXPECT_EQ(RealDe(r[0][2]), 0.0);
    EXPECT_EQ(EnteroDe(r[0][3]), 12);
    EXPECT_EQ(EnteroDe(r[0][4]), 2015);
    EXPECT_EQ(TextoDe(r[0][5]), "V");
    EXPECT_EQ(RealDe(r[0][6]), 50.0);  // its amount stays
    // Columns 7, 9 and 11 are COB, CTACOB and OBS; the numeric FPAG and BAN are checked after them
    // against 0.
    for (int i : {7, 9, 11}) EXPECT_EQ(TextoDe(r[0][i]), "") << i;
    EXPECT_EQ(EnteroDe(r[0][8]), 0);
    EXPECT_EQ(EnteroDe(r[0][10]), 0);
    // The group receipt 3 headed is gone: its member is free and its invoice unblocked.
    EXPECT_EQ(Texto(28, "TEXTO", {2015, "A", 11, 1}), "");
    EXPECT_EQ(Texto(19, "BLOCK", {2015, "A", 11}), "");
    EXPECT_EQ(Contar(28, "FAC = 9"), 1);
    // The inverted range 9 to 8 must be empty even though 9, an invoice with a receipt, is one of
    // its ends.
    BorrarRecibosFacturas(2015, "A", 9, 8);
    EXPECT_EQ(Contar(28, "FAC = 9"), 1);
}

TEST_P(Borrado, AlbaranesLiberadosSoloDeLasFacturasDelRango) {
    // Each note that must stay linked differs from the target in one field: 3 in the invoice, 4 in
    // the series, 5 in the invoice year, and 6 has invoice 100, which a comparison by text prefix
    // would confuse with 10. Note 5 is itself of 2015, so the match has to be on ANOFAC and not on
    // ANO.
    const struct {
        int cod, anofac;
        const char* serfac;
        int fac;
        bool libre;
    } notas[] = {
        {1, 2015, "A", 10, true}, {2, 2015, "A", 10, true}, {3, 2015, "A", 11, false},
        {4, 2015, "B", 10, false}, {5, 2014, "A", 10, false}, {6, 2015, "A", 100, false},
    };
    for (const auto& n : notas)
        Fila(17, {{"ANO", 2015}, {"SER", "AL"}, {"COD", n.cod}, {"ANOFAC", n.anofac}, {"SERFAC", n.serfac},
                  {"FAC", n.fac}, {"BLOCK", "*"}});
    DesvincularAlbaranesFacturas(2015, "A", 10, 10);
    for (const auto& n : notas) {
        const QVariantList k{2015, "AL", n.cod};
        // Freeing a note means clearing all four fields together; a note outside the range must
        // keep all four as they were.
        EXPECT_EQ(Texto(17, "BLOCK", k), n.libre ? "" : "*") << n.cod;
        EXPECT_EQ(Real(17, "FAC", k), n.libre ? 0 : n.fac) << n.cod;
        EXPECT_EQ(Texto(17, "SERFAC", k), n.libre ? "" : n.serfac) << n.cod;
        EXPECT_EQ(Real(17, "ANOFAC", k), n.libre ? 0 : n.anofac) << n.cod;
    }
}

TEST_P(Borrado, FicherosFacturaeDeUnaSolaFactura) {
    empresa.App->BDatos = "EMP";
    ParametrosActual().RutaFacturaeEmitidas = "C:\\FE\\EMITIDAS";
    ParametrosActual().RutafacturaeRecibidas = "C:\\FE\\RECIBIDAS";
    // The year is joined straight to the configured path, which ends without a separator here, so
    // the folder is EMITIDAS2015 and not EMITIDAS/2015.
    const QString emitidas = empresa.Carpeta.Ruta() + "/FE/EMITIDAS2015";
    const QString recibidas = empresa.Carpeta.Ruta() + "/FE/RECIBIDAS2015";
    QDir().mkpath(emitidas + "/SUB");
    QDir().mkpath(recibidas);
    // For invoice 12 the XML, the XSIG and their variants ending in C go. Names that merely begin
    // alike (120, 120C, 12X), another series, a subfolder, and an E file lying in the folder of
    // received invoices stay.
    const struct {
        QString carpeta, nombre;
        bool queda;
    } ficheros[] = {
        {emitidas, "EMP_E_2015_A_12.XML", false},   {emitidas, "EMP_E_2015_A_12.XSIG", false},
        {emitidas, "EMP_E_2015_A_12C.XML", false},  {emitidas, "EMP_E_2015_A_12C.XSIG", false},
        {emitidas, "EMP_E_2015_A_120.XML", true},   {emitidas, "EMP_E_2015_A_120C.XML", true},
        {emitidas, "EMP_E_2015_B_12.XML", true},    {emitidas, "EMP_E_2015_A_12X.XML", true},
        {emitidas + "/SUB", "EMP_E_2015_A_12.XML", true},
        {recibidas, "EMP_R_2015_A_12.XML", false},  {recibidas, "EMP_R_2015_A_120.XML", true},
        {recibidas, "EMP_E_2015_A_12.XML", true},
    };
    for (const auto& f : ficheros) {
        QFile q(f.carpeta + "/" + f.nombre);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    }
    // These three calls come before the real deletions, while every file still exists, so that any
    // file they removed would be noticed.
    BorrarFicherosFacturae(3, 2015, "A", 12);           // no such kind
    BorrarFicherosFacturae(1, 2015, "A/../A", 12);     // a series that is a path
    BorrarFicherosFacturae(1, 2016, "A", 12);           // no folder for the year
    for (const auto& f : ficheros) EXPECT_TRUE(QFile::exists(f.carpeta + "/" + f.nombre)) << f.nombre.toStdString();
    BorrarFicherosFacturae(1, 2015, "A", 12);
    BorrarFicherosFacturae(2, 2015, "A", 12);
    for (const auto& f : ficheros)
        EXPECT_EQ(QFile::exists(f.carpeta + "/" + f.nombre), f.queda) << f.nombre.toStdString();
    ParametrosActual().RutaFacturaeEmitidas.clear();
    BorrarFicherosFacturae(1, 2015, "A", 120);  // no setting: nothing
    EXPECT_TRUE(QFile::exists(emitidas + "/EMP_E_2015_A_120.XML"));
}

TEST_P(Borrado, PagosYAlbaranesDeFacturasDeCompra) {
    // Three due dates of purchase invoice 3; payment 2 was posted.
    const int dias[] = {30, 60, 90};
    for (int k = 1; k <= 3; ++k)
        Fila(44, {{"ANO", 2015}, {"SER", "P"}, {"FAC", 3}, {"COD", k}, {"DIAPLA", dias[k - 1]},
                  {"FVTO", 20150200 + k}, {"TOT", 100.0 * k}, {"PRO", 7}, {"PAG", 4}, {"TIP", 2}});
    // Payment 2 already occupies its key in table 38, marked as removed. Generating must bring
    // that row back instead of adding another: three rows result, BOR is blank, entry 77 is kept
    // and the pending amount is the full 200 despite the 200 collected before.
    Fila(38, {{"ANO", 2015}, {"SER", "P"}, {"FAC", 3}, {"COD", 2}, {"PERCON", 2015}, {"SERCON", "C"}, {"DOCCON", 77},
              {"IMPCOB", 200.0}, {"BOR", "*"}});
    GenerarPagosFacturasCompra(2015, "P", 3, 3);
    const auto p = Filas("SELECT COD, REC, TOT, IMPPEN, PRO, PAG, TIP, PERCON, SERCON, DOCCON, DIAPLA, FVTO, BOR FROM " +
                         Tabla(38) + " WHERE FAC = 3 ORDER BY COD");
    ASSERT_EQ(p.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(TextoDe(p[k][1]), "*");
        EXPECT_EQ(RealDe(p[k][2]), 100.0 * (k + 1));
        EXPECT_EQ(RealDe(p[k][3]), 100.0 * (k + 1));
        EXPECT_EQ(EnteroDe(p[k][4]), 7);
        EXPECT_EQ(EnteroDe(p[k][5]), 4);
        EXPECT_EQ(EnteroDe(p[k][6]), 2);
        EXPECT_EQ(EnteroDe(p[k][9]), k == 1 ? 77 : 0);
        EXPECT_EQ(TextoDe(p[k][8]), k == 1 ? "C" : "");
        EXPECT_EQ(EnteroDe(p[k][10]), dias[k]);
        EXPECT_EQ(EnteroDe(p[k][11]), 20150201 + k);
        EXPECT_EQ(TextoDe(p[k][12]), "");
    }
    // Blanking them again: the posted one stays removed with its collection cleared.
    Insertar("UPDATE " + Tabla(38) + " SET IMPCOB = 10, COB = '*', CTAPAG = '400', FPAG = 20150303", {});
    BlanquearPagosFacturasCompra(2015, "P", 3, 3);
    const auto b = Filas("SELECT COD, BOR, IMPCOB, COB, CTAPAG, FPAG, DIAPLA, DOCCON FROM " + Tabla(38));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(EnteroDe(b[0][0]), 2);
    EXPECT_EQ(TextoDe(b[0][1]), "*");
    EXPECT_EQ(RealDe(b[0][2]), 0.0);
    EXPECT_EQ(TextoDe(b[0][3]) + TextoDe(b[0][4]), "");
    EXPECT_EQ(EnteroDe(b[0][5]) + EnteroDe(b[0][6]), 0);
    EXPECT_EQ(EnteroDe(b[0][7]), 77);

    // Delivery notes of purchase invoice 3: 1 and 2 listed (and 99, missing), 3 linked before.
    for (int cod : {1, 2, 3, 4})
        Fila(25, {{"ANO", 2015}, {"SER", "AP"}, {"COD", cod}, {"ANOFAC", cod == 3 ? 2015 : 0},
                  {"SERFAC", cod == 3 ? "P" : ""}, {"CODFAC", cod == 3 ? 3 : 0}});
    int lin = 0;
    for (int alb : {1, 99, 2})
        Fila(37, {{"ANO", 2015}, {"SER", "P"}, {"COD", 3}, {"LIN", ++lin}, {"ANOALB", 2015}, {"SERALB", "AP"},
                  {"CODALB", alb}});
    // Unlinking goes first because note 3 is linked to the invoice but appears in none of its
    // lines; linking works from the lines and is not expected to release it.
    DesvincularAlbaranesCompra(2015, "P", 3, 3);
    EXPECT_EQ(Contar(25, "CODFAC <> 0"), 0);
    VincularAlbaranesCompra(2015, "P", 3, 3);
    std::vector<int> ligados;
    for (const auto& f : Filas("SELECT COD FROM " + Tabla(25) + " WHERE ANOFAC = 2015 AND SERFAC = 'P' AND CODFAC = 3 "
                               "ORDER BY COD"))
        ligados.push_back(EnteroDe(f[0]));
    // Note 99 is listed but does not exist, so it links nothing, and the count of four shows that
    // no row was created for it.
    EXPECT_EQ(ligados, (std::vector<int>{1, 2}));
    EXPECT_EQ(Contar(25), 4);
}

VKT_MOTORES(Borrado);

}  // namespace
