// Print data of documents: the party blocks, the header and footer with
// number texts, VAT rows, due dates, bank data and the totals box.
#include <gtest/gtest.h>

#include "EmpresaReglas.h"
#include "data/TablasMemoria.h"
#include "rules/DatosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Checks the data that a printed document is built from, starting at rows in the database and
// ending at the label values sent to the page. The fixture stores one complete customer, one
// sparse customer, a payment method, a representative and a series, and each test adds the
// documents it needs. The reading routines fill plain records for the document, the customer, the
// company and the footer, and later steps work on those records: the totals box is made from the
// footer and the page labels from the customer and company records. Parameters and services are
// shared state, reset around each test.
class DatosImpresion : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(6, 7, 10, 11, 15, 16, 17, 18, 19, 20, 21, 23, 24, 28, 40, 41, 42, 43, 64, 135, 404, 405, 407, 408, 409);
        ParametrosActual() = RParametrosActual{};
        empresa.App->Moneda = MoEuros;
        // The bank-entity reference file.
        empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
            if (n != 913) return nullptr;
            auto t = CrearTablaMemoria(QString(), "I_COD*,S40_NOM");
            t->Open();
            t->AnadirFila({2100, "CAIXABANK"});
            return t;
        };
        // Customer 42 with a bank account, payment method 3 printing the customer's account.
        Insertar("INSERT INTO " + Tabla(10) +
                     " (COD, NIF, NOM, NOMCOM, DIR, POS, POB, PRO, TEL, PAG, CCC, SWIFT, NUMPF) VALUES "
                     "(42,'B1','Cliente SA','Cliente SA','Calle 1',28001,'Madrid','Madrid','911',3,?,'CAIXESBB','*')",
                 {"ES9121000418450200051332"});
        // This customer has no payment method, representative, account or address, so values left
        // over from customer 42 would be seen.
        Insertar("INSERT INTO " + Tabla(10) + " (COD, NOM, NOMCOM, POB) VALUES (43,'Otro','Tienda Otro','Toledo')", {});
        Insertar("INSERT INTO " + Tabla(6) + " (COD, NOM, IMP, BAN) VALUES (3,'Giro 30 días',1,0)", {});
        Insertar("INSERT INTO " + Tabla(21) + " (COD, NOM) VALUES (5,'Rep Cinco')", {});
        // The mark in NOCAB turns off the letterhead for series A, and TIPFAC 6 is expected back
        // as the series type together with SujetoPasivo. Series B has no row here and so shows the
        // defaults.
        Insertar("INSERT INTO " + Tabla(15) + " (COD, NOCAB, TIPFAC) VALUES ('A','*',6)", {});
    }
    // The services may hold lambdas made by a test, so they go back to their defaults before the
    // base class closes the company.
    void TearDown() override {
        ServiciosReglas() = ServiciosReglasDef{};
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Amounts of a sales header with four VAT groups (21, 10, 4 and 0 with a base).
    QString Importes() const {
        // These 29 names pair by position with the values of ValoresImportes; a change in one list
        // needs the same change in the other.
        return "IMPBRU, DTOART, PORDTO, DTOCLI, IMPNET, TOTBAS, TOTIVA, TOTREC, TOT, "
               "BIVA1, PIVA1, CIVA1, PREC1, CREC1, BIVA2, PIVA2, CIVA2, PREC2, CREC2, "
               "BIVA3, PIVA3, CIVA3, PREC3, CREC3, BIVA4, PIVA4, CIVA4, PREC4, CREC4";
    }
    // The four bases of 100 make 400, VAT is 21 + 10 + 4 = 35 and the surcharge 5.2, which gives
    // the total of 440.2. With a discount of 10 the discount amount is 44, a tenth of the gross
    // 440.
    QVariantList ValoresImportes(double pordto) const {
        return {440, 0, pordto, pordto * 4.4, 440 - pordto * 4.4, 400, 35, 5.2, 440.2,
                100, 21, 21, 5.2, 5.2, 100, 10, 10, 0, 0, 100, 4, 4, 0, 0, 100, 0, 0, 0, 0};
    }
};

// Follows one invoice through all its related files: receipts, delivery notes, the orders behind
// them, the series, the payment method and the bank account.
TEST_P(DatosImpresion, FacturaConVencimientosCuentaYTotales) {
    QString cols = "ANO, SER, COD, FEC, CLI, REP, PAG, PORRET, BASRET, CUORET, CRICAJ, " + Importes();
    QVariantList v{2015, "A", 27, 20150310, 42, 5, 3, 15, 100, 15, "*"};
    v += ValoresImportes(10);
    QString marcas;
    // One placeholder is made for each value, 11 + 29 = 40 here, so the column text must name as
    // many columns as there are values.
    for (int i = 0; i < v.size(); ++i) marcas += i ? ",?" : "?";
    Insertar("INSERT INTO " + Tabla(19) + " (" + cols + ") VALUES (" + marcas + ")", v);
    // Twelve receipts: ten are listed.
    for (int r = 1; r <= 12; ++r)
        Insertar("INSERT INTO " + Tabla(28) + " (ANO, SER, FAC, COD, CLI, FVTO, TOT) VALUES (2015,'A',27,?,42,?,?)",
                 {r, 20150400 + r, 10.5 * r});
    // Lines from three delivery notes, one with a discount; the notes' lines come from two orders.
    int lin = 0;
    for (auto [alb, dto] : {std::pair{1, 0.0}, std::pair{2, 5.0}, std::pair{3, 0.0}, std::pair{1, 0.0}}) {
        Insertar("INSERT INTO " + Tabla(20) + " (ANO, SER, COD, LIN, ANOALB, SERALB, CALB, PORDTO) VALUES (2015,'A',27,?,2015,'A',?,?)",
                 {++lin, alb, dto});
        // The series table serves as a source of exactly one row, so the select can carry the NOT
        // EXISTS test. The header of note 1 is stored at the first line and skipped at the fourth.
        Insertar("INSERT INTO " + Tabla(17) + " (ANO, SER, COD, ANOFAC, SERFAC, FAC) SELECT 2015,'A',?,2015,'A',27 FROM " +
                     Tabla(15) + " WHERE COD='A' AND NOT EXISTS (SELECT 1 FROM " + Tabla(17) + " WHERE COD=?)",
                 {alb, alb});
        // Notes 1 and 2 come from order 8 and note 3 from order 9, so three lines share an order
        // whose reference must print once.
        Insertar("INSERT INTO " + Tabla(18) + " (ANO, SER, COD, LIN, ANOPED, PED) VALUES (2015,'A',?,?,2015,?)",
                 {alb, lin, alb == 3 ? 9 : 8});
    }
    Insertar("INSERT INTO " + Tabla(42) + " (ANO, COD, FEC, SPED) VALUES (2015,8,20150201,'P-1')", {});
    Insertar("INSERT INTO " + Tabla(42) + " (ANO, COD, FEC, SPED) VALUES (2015,9,20150202,'P-2')", {});

    TDatosDocumento d;
    // This flag is an input and has to be set before the call. The text in the next line is
    // leftover data that the call must replace.
    d.SiDatosSuPedido = true;
    d.TxtDocumento1 = "resto anterior";
    TDatosPie pie;
    DatosImpresionDocumento(tdFactura, 0, 2015, "A", 27, 40, d, pie);

    // The eight texts are fixed layouts of year, series and number. The third and sixth leave out
    // the series, and the sixth shortens the year as well: 27/15.
    const QStringList textos{d.TxtDocumento1, d.TxtDocumento2, d.TxtDocumento3, d.TxtDocumento4,
                             d.TxtDocumento5, d.TxtDocumento6, d.TxtDocumento7, d.TxtDocumento8};
    EXPECT_EQ(textos, QStringList({"2015.A.27", "A.27", "2015 / 27", "2015/A/27", "A/27", "27/15", "A.27.2015", "A.27/2015"}));
    EXPECT_TRUE(d.HayDtoDetalle);
    EXPECT_FALSE(d.ImpCabSerie);
    EXPECT_TRUE(d.SujetoPasivo);
    EXPECT_EQ(d.TipoSerie, 6);
    EXPECT_TRUE(d.CriterioCaja);
    EXPECT_EQ(d.NomRepresentante, "Rep Cinco");
    // The lists of notes use the layouts of the document number with the same index: the first
    // gives 2015.A.1 and the sixth 1/15.
    EXPECT_EQ(d.TxtAlbFactura1, "2015.A.1, 2015.A.2, 2015.A.3");
    EXPECT_EQ(d.TxtAlbFactura6, "1/15, 2/15, 3/15");
    EXPECT_EQ(d.SuPedido, "P-1 | P-2");
    EXPECT_EQ(d.SuPedidoFecha, "01/02/2015 | 02/02/2015");

    EXPECT_EQ(pie.NVtos, 10);
    // The footer arrays count from 1. Receipt r is due on 20150400 + r, so the tenth and last one
    // listed is due on 20150410.
    EXPECT_EQ(pie.FechaVto[10], 20150410);
    EXPECT_EQ(pie.FechaVtoCorto[1], "01/04/15");
    EXPECT_EQ(pie.ConceptoVto[2], "Plazo Nº 2 - Fact.Nº: A/27");
    // Only the start is compared: number, date and amount of each receipt, with two decimals after
    // a comma and two spaces between receipts.
    EXPECT_TRUE(pie.CadenaVto.startsWith("1.-01/04/2015  10,50€  2.-02/04/2015  21,00€  ")) << pie.CadenaVto.toStdString();
    EXPECT_TRUE(pie.CadenaVtoSinEuro.startsWith("1.-01/04/2015  10,50  2.-")) << pie.CadenaVtoSinEuro.toStdString();
    EXPECT_TRUE(pie.SiRetencion);
    EXPECT_DOUBLE_EQ(pie.CuotaRetencion, 15);
    EXPECT_EQ(pie.FPagoDescripcion, "Giro 30 días");
    EXPECT_EQ(pie.ImpCCC, 1);
    EXPECT_EQ(pie.CCC, "ES9121000418450200051332");
    // The plain mask keeps the first 14 characters and the last 4, with six asterisks between
    // them, 24 in all.
    EXPECT_EQ(pie.CCCAsteriscos, "ES912100041845******1332");
    EXPECT_EQ(pie.CCCFormatoAsteriscos, "ES91 2100 0418 450******1332");
    // The grouped mask keeps 18 characters with their spaces, then six asterisks and the last 4,
    // which makes 28. That is one less than the 29 of the unmasked grouped account, and it shows
    // one more digit than the plain mask.
    EXPECT_EQ(pie.CCCFormatoAsteriscos.size(), 28);
    // After the four leading characters the account splits into entity 2100, branch 0418, check
    // digits 45 and the ten digits of the account itself.
    EXPECT_EQ(pie.Entidad, "2100");
    EXPECT_EQ(pie.NombreEntidad, "CAIXABANK");
    EXPECT_EQ(pie.Banco_CCC, "CAIXABANK - IBAN: ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(pie.Sucursal, "0418");
    EXPECT_EQ(pie.DC, "45");
    EXPECT_EQ(pie.CuentaBancaria, "0200051332");
    EXPECT_EQ(pie.BIC, "CAIXESBB");
    EXPECT_EQ(pie.DCAsteriscos, "**");
    // All four VAT groups reach the print.
    ASSERT_EQ(pie.NumIvas, 4);
    EXPECT_DOUBLE_EQ(pie.TablaIva[4].PorIva, 0);
    EXPECT_DOUBLE_EQ(pie.TablaIva[3].CuoIva, 4);

    TextosTotales(pie, false);
    QStringList captions;
    for (int i = 1; i <= pie.NTotales; ++i) captions << pie.TxtTotales[size_t(i)];
    // The group at 0 % stays in the VAT table but gets no line in the box, and neither does a
    // surcharge of zero. The eight lines end with the total, so the amount at NTotales is 440.2,
    // and the fifth amount is the surcharge of the 21 % group.
    EXPECT_EQ(captions, QStringList({"Suma", "Descuento 10%", "Suma", "I.V.A. 21%", "R.E. 5,2%", "I.V.A. 10%", "I.V.A. 4%", "Total"}));
    EXPECT_DOUBLE_EQ(pie.ImpTotales[size_t(pie.NTotales)], 440.2);
    EXPECT_DOUBLE_EQ(pie.ImpTotales[5], 5.2);
}

TEST_P(DatosImpresion, PresupuestoPedidoYAlbaran) {
    // With this on, the customer decides: 42 carries the NUMPF mark and gets a proforma without
    // number, 43 has no mark and gets a numbered one.
    ParametrosActual().ProformasNumeradas = true;
    Insertar("INSERT INTO " + Tabla(40) + " (ANO, COD, FEC, CLI, PROFOR, DES, PAG) VALUES (2015,27,20150101,42,'*','Oferta',3)", {});
    Insertar("INSERT INTO " + Tabla(40) + " (ANO, COD, FEC, CLI, PROFOR, DES) VALUES (2015,28,20150101,43,'*','Oferta 2')", {});
    // The planned delivery has a date and no hour, and prints the date alone. The real one has an
    // hour and no date, and prints nothing.
    Insertar("INSERT INTO " + Tabla(42) + " (ANO, COD, FEC, CLI, FENTP, HENTP, FENTR, HENTR, SPED, REP, PAG) VALUES "
             "(2015,5,20150110,42,20150120,0,0,600,'REF',5,3)", {});
    Insertar("INSERT INTO " + Tabla(17) + " (ANO, SER, COD, FEC, CLI, ENT, REM) VALUES (2015,'B',9,20150111,42,'Juan','Ana')", {});
    // Two lines share order 5, whose reference must come out once. Order 6 has a reference of
    // blanks and adds neither a reference nor its date.
    for (auto [lin, ped] : {std::pair{1, 5}, std::pair{2, 5}, std::pair{3, 6}})
        Insertar("INSERT INTO " + Tabla(18) + " (ANO, SER, COD, LIN, ANOPED, PED) VALUES (2015,'B',9,?,2015,?)", {lin, ped});
    Insertar("INSERT INTO " + Tabla(42) + " (ANO, COD, FEC, SPED) VALUES (2015,6,20150105,'  ')", {});

    struct Caso {
        const char* nombre;
        int tipo, codigo;
        QString serie;
        std::function<void(const TDatosDocumento&, const TDatosPie&)> comprobar;
    };
    const std::vector<Caso> casos = {
        {"proforma de un cliente marcado: sin número", tdPresupuesto, 27, "",
         [](const TDatosDocumento& d, const TDatosPie& p) {
             EXPECT_TRUE(d.Proforma);
             EXPECT_FALSE(d.NumProforma);
             EXPECT_EQ(d.Titulo, "Oferta");
             const QStringList t{d.TxtDocumento1, d.TxtDocumento2, d.TxtDocumento3, d.TxtDocumento4,
                                 d.TxtDocumento5, d.TxtDocumento6, d.TxtDocumento7, d.TxtDocumento8};
             // Without a series its separator goes too, so the second and fifth texts are the bare
             // number, while the third and sixth are the same as for a document with a series.
             EXPECT_EQ(t, QStringList({"2015.27", "27", "2015 / 27", "2015/27", "27", "27/15", "27.2015", "27/2015"}));
             EXPECT_EQ(p.ImpCCC, 0) << "only orders and invoices print an account";
         }},
        {"proforma de un cliente sin marca: numerada", tdPresupuesto, 28, "",
         [](const TDatosDocumento& d, const TDatosPie&) {
             EXPECT_TRUE(d.Proforma);
             EXPECT_TRUE(d.NumProforma);
         }},
        {"pedido: entrega prevista sin hora y real sin fecha", tdPedido, 5, "",
         [](const TDatosDocumento& d, const TDatosPie& p) {
             EXPECT_EQ(d.F_H_Prevista, "20/01/2015");
             EXPECT_EQ(d.F_H_Real, "");
             EXPECT_EQ(d.SuPedido, "REF");
             EXPECT_EQ(d.SuPedidoFecha, "10/01/2015");
             EXPECT_EQ(d.NomRepresentante, "Rep Cinco");
             EXPECT_EQ(p.CCC, "ES9121000418450200051332");
         }},
        {"albarán: un pedido una vez, referencia en blanco nada", tdAlbaran, 9, "B",
         [](const TDatosDocumento& d, const TDatosPie&) {
             EXPECT_EQ(d.SuPedido, "REF");
             EXPECT_EQ(d.SuPedidoFecha, "10/01/2015");
             EXPECT_EQ(d.TextoEntregado, "Juan");
             EXPECT_EQ(d.DocumentoEmitirTIcket, 3);
             EXPECT_TRUE(d.ImpCabSerie);
             EXPECT_EQ(d.TxtDocumento1, "2015.B.9");
         }},
        {"documento que no existe: registros vacíos", tdFactura, 99, "A",
         [](const TDatosDocumento& d, const TDatosPie& p) {
             EXPECT_TRUE(d.TxtDocumento1.isEmpty());
             EXPECT_TRUE(d.ImpCabSerie);
             EXPECT_EQ(p.DCAsteriscos, "**");
             EXPECT_EQ(p.NumIvas, 0);
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        TDatosDocumento d;
        TDatosPie p;
        // A leftover count, which the document that does not exist must bring back to 0. The call
        // therefore has to reset the records even when it finds nothing.
        p.NumIvas = 7;
        DatosImpresionDocumento(c.tipo, 0, 2015, c.serie, c.codigo, 40, d, p);
        c.comprobar(d, p);
    }
}

// The box leaves out what has no amount: without discount or VAT the total stands alone. A
// discount of 12.5 prints with a decimal comma, while 10 in the invoice test prints without
// decimals.
TEST_P(DatosImpresion, TotalesSinDescuentoNiIVA) {
    TDatosPie p;
    p.Total = 100;
    p.BaseImponibleTotal = 100;
    TextosTotales(p, false);
    ASSERT_EQ(p.NTotales, 1);
    EXPECT_EQ(p.TxtTotales[1], "Total");
    p.NTotales = 0;
    p.PorDescuento = 12.5;
    TextosTotales(p, true);
    ASSERT_EQ(p.NTotales, 3);
    EXPECT_EQ(p.TxtTotales[2], "Descuento 12,5%");
}

TEST_P(DatosImpresion, ClienteYCentrosAdministrativos) {
    ParametrosActual().SiFacturae = true;
    Insertar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, CLI, NIF, NOM, DIR, DIR2, POS, POB, PRO, TEL, REP) VALUES "
             "(2015,'A',1,42,'B1','Cliente SA','Calle 1','2º',28001,'Madrid','Madrid','911',5)", {});
    Insertar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, CLI, NOM, POB) VALUES (2015,'A',2,43,'Otro','Toledo')", {});
    // The role is the index of the centre in the record. Roles 1 and 3 are checked in their
    // places, and the row for role 12 must not disturb them.
    for (auto [rol, cen] : {std::pair{1, "OF1"}, std::pair{3, "UT3"}, std::pair{12, "FUERA"}})
        Insertar("INSERT INTO " + Tabla(135) + " (CLI, ROL, CEN) VALUES (42,?,?)", {rol, cen});
    TDatosCliente c;
    // Set by the caller and expected back unchanged, so the reading must not clear the whole
    // record. The centres, by contrast, are emptied for each customer.
    c.EANCliente = "EAN del llamante";
    LeerDatosCliente(tdFactura, 0, 2015, "A", 1, c);
    EXPECT_EQ(c.CodCliente, 42);
    EXPECT_EQ(c.DireccionCliente, "Calle 1 2º");
    EXPECT_EQ(c.NomRepresentante, "Rep Cinco");
    // The invoice was stored without a payment method, so this description comes from the one in
    // the customer's record.
    EXPECT_EQ(c.FPagoDescripcion, "Giro 30 días");
    EXPECT_EQ(c.EANCliente, "EAN del llamante");
    // The trade name equal to the fiscal name is listed once.
    EXPECT_EQ(c.MemoCompletoCliente_CIF_TEL, "Cliente SA\r\nCalle 1 2º\r\n28001 - Madrid\r\nMadrid\r\nB1\r\nTelf: 911\r\n");
    EXPECT_EQ(c.CentrosAdministrativos[1], "OF1");
    EXPECT_EQ(c.CentrosAdministrativos[3], "UT3");
    // The next customer has no centres: none of the first remain.
    LeerDatosCliente(tdFactura, 0, 2015, "A", 2, c);
    EXPECT_EQ(c.CodCliente, 43);
    for (const QString& cen : c.CentrosAdministrativos) EXPECT_TRUE(cen.isEmpty());
    // The two names differ here, so both are listed. Address and second address are joined by a
    // space, and with both empty the line is that single space.
    EXPECT_EQ(c.MemoCompletoCliente, "Tienda Otro\r\nOtro\r\n \r\nToledo\r\n");
    EXPECT_TRUE(c.NomRepresentante.isEmpty());
}

// Person type 1 adds the surnames and titles the number as NIF; type 0 uses the name alone and
// CIF. A number of blanks gives no titled text. A postal code of 0 drops the code and its dash,
// but an empty province still leaves its brackets.
TEST_P(DatosImpresion, Empresa) {
    struct Caso {
        int tipoPersona, postal;
        QString nif, apellido2, provincia;
        QString fiscal, conTitulo, posPob, posPobPro;
    };
    for (const Caso& c : {Caso{1, 0, "123X", "", "", "Ana Ruiz", "NIF.: 123X", "Soria", "Soria ()"},
                          Caso{0, 42001, "B9", "", "Soria", "Ana", "CIF.: B9", "42001 - Soria", "42001 - Soria (Soria)"},
                          Caso{1, 0, "   ", "Gil", "S", "Ana Ruiz Gil", "", "Soria", "Soria (S)"}}) {
        RDatosEmpresa& d = ParametrosActual().DatosEmpresa;
        // The record is shared, so it is cleared to keep the fields of the previous case out of
        // this one.
        d = RDatosEmpresa{};
        d.TipoPersona = c.tipoPersona;
        d.NIF = c.nif;
        d.Nombre = "Ana";
        d.Apellido1 = "Ruiz";
        d.Apellido2 = c.apellido2;
        d.Postal = c.postal;
        d.Poblacion = "Soria";
        d.Provincia = c.provincia;
        TDatosEmpresa e;
        LeerDatosEmpresa(e);
        EXPECT_EQ(e.NombreFiscalEmpresa, c.fiscal);
        EXPECT_EQ(e.NifEmpresaConTitulo, c.conTitulo);
        EXPECT_EQ(e.Pos_PobEmpresa, c.posPob);
        EXPECT_EQ(e.Pos_Pob_ProEmpresa, c.posPobPro);
        EXPECT_TRUE(e.LineaPieDirEmpresa.startsWith("NIF/CIF: "));
    }
}

TEST_P(DatosImpresion, PedidoDeProveedor) {
    // The fiscal address in EXTFIS is used in place of street, postal code and town, and its empty
    // closing lines are dropped: the memo has Polígono 4 and Ávila but not Av 2.
    Insertar("INSERT INTO " + Tabla(11) + " (COD, NIF, NOM, NOMCOM, DIR, POS, POB, TEL, PAG, EXTFIS) VALUES "
             "(7,'A7','Prov SL','Marca','Av 2',5001,'Ávila','920',3,?)",
             {"Polígono 4\r\nÁvila\r\n\r\n"});
    // Groups 1 and 3 are filled and group 2 is not. The print table closes the gap, so its second
    // row holds the third group with base 40.
    Insertar("INSERT INTO " + Tabla(23) + " (ANO, COD, FEC, PRO, IMPBRU, IMPDTO, IMPNET, BIVA1, PIVA1, CIVA1, "
             "BIVA3, PIVA3, CIVA3, TOTIVA, TOT) VALUES (2015,3,20150101,7,110,10,100,60,21,12.6,40,10,4,16.6,116.6)", {});
    empresa.App->ExisteAplicacion[8] = true;
    ServiciosReglas().DigitosContables = [] { return 8; };
    // Keeps the first three characters and fills the rest with zeros up to five, so 4007 would
    // become 40000007, the account expected for supplier 7.
    ServiciosReglas().CompletarCuenta = [](const QString& c) { return c.left(3) + c.mid(3).rightJustified(5, '0'); };
    TDatosCliente c;
    c.NProveedor = "del llamante";
    LeerDatosProveedor(2015, 3, c);
    EXPECT_EQ(c.CodCliente, 7);
    EXPECT_EQ(c.CtaContableCliente, "40000007");
    EXPECT_EQ(c.NProveedor, "del llamante");
    EXPECT_EQ(c.FPagoDescripcion, "Giro 30 días");
    EXPECT_EQ(c.MemoCompletoCliente, "Marca\r\nProv SL\r\nPolígono 4\r\nÁvila\r\n");
    EXPECT_TRUE(c.MemoCompletoEnvio.isEmpty());

    TDatosDocumento d;
    TDatosPie p;
    DatosImpresionDocumento(tdPedidoProveedor, 0, 2015, "", 3, 40, d, p);
    EXPECT_EQ(d.TxtDocumento1, "2015.3");
    EXPECT_DOUBLE_EQ(p.Suma, 100);
    EXPECT_DOUBLE_EQ(p.BaseImponibleTotal, 100);
    EXPECT_DOUBLE_EQ(p.ImpDtoDetalle, 10);
    ASSERT_EQ(p.NumIvas, 2);
    EXPECT_DOUBLE_EQ(p.TablaIva[2].Base, 40);
    EXPECT_DOUBLE_EQ(p.TablaIva[2].PorRec, 0);
    EXPECT_EQ(p.FPagoDescripcion, "Giro 30 días");
}

TEST_P(DatosImpresion, BloquesEnLaPagina) {
    QStringList ops;
    // Records each page operation as one text, so a check can look for a complete operation. The
    // two values go into a single arg call, so a percent sign inside a name or value is not taken
    // as a placeholder.
    ServiciosReglas().OperacionModelo = [&](int op, const QString& n, const QString& v) {
        ops << QString("%1 %2=%3").arg(op).arg(n, v);
    };
    empresa.App->RutaDatos = "C:\\DATOS";
    empresa.App->BDatos = "EMP";
    auto tiene = [&](const QString& op) { return ops.contains(op); };
    // Used to prove that a label was not sent at all, whatever its value would have been.
    auto conPrefijo = [&](const QString& p) {
        for (const QString& o : ops)
            if (o.startsWith(p)) return true;
        return false;
    };

    // The customer block: a distinct trade name, the code padded by the model.
    TDatosCliente c;
    c.CodCliente = 42;
    c.NombreFiscalCliente = "Fiscal";
    c.NombreComercialCliente = "Fiscal";
    c.PoblacionCliente = "Soria";
    for (auto [modelo, ceros] : {std::pair{107, "000042"}, std::pair{5, "00000042"}}) {
        ops.clear();
        ParametrosActual().ModeloImpreso = modelo;
        AsignarEtiquetasCliente(c);
        EXPECT_TRUE(tiene(QString("16 EtiCodClienteCeros=") + ceros)) << modelo;
        EXPECT_FALSE(conPrefijo("16 EtiNombreComercialClienteDistinto=")) << "same names";
        EXPECT_TRUE(tiene("16 EtiPosPobCliente=Soria"));
        // The postal code and the representative are empty in this record, so their labels are
        // left out and not sent as blanks.
        EXPECT_FALSE(conPrefijo("16 EtiPostalCliente="));
        EXPECT_FALSE(conPrefijo("16 EtiRepresentante="));
    }

    // Letterhead and background: to the printer the first option alone prints none.
    ParametrosActual().ImprimirCabecera = true;
    TDatosEmpresa e;
    e.NombreFiscalEmpresa = "Mi Empresa";
    TDatosDocumento d;
    struct Caso {
        int salida;
        OpcionesFondo partes;
        bool cabSerie;
        QString fondo;
    };
    // A background of jpg stands for no picture. With the first option alone, output 2 gets none
    // and output 1 gets the file; the second option gives it to output 2 as well. In the last case
    // both options are on, but the series without letterhead suppresses the background.
    for (const Caso& k : {Caso{2, {true, false}, true, "jpg"}, Caso{1, {true, false}, true, "C:\\DATOS\\EMP_FONFAC_1.JPG"},
                          Caso{2, {false, true}, true, "C:\\DATOS\\EMP_FONFAC_1.JPG"}, Caso{1, {true, true}, false, "jpg"}}) {
        ops.clear();
        d.ImpCabSerie = k.cabSerie;
        AsignarEtiquetasEmpresa(k.partes, tdFactura, report::SalidaImpresion(k.salida), e, d);
        EXPECT_TRUE(tiene("22 Fondo=" + k.fondo)) << ops.join(" | ").toStdString();
        // Comparing with the flag checks both ways: the company label is there with the letterhead
        // and missing without it.
        EXPECT_EQ(tiene("16 EtiEmpresa=Mi Empresa"), k.cabSerie);
        EXPECT_EQ(tiene("22 Logo=C:\\DATOS\\EMP_LOGO_1.JPG"), k.cabSerie);
        EXPECT_FALSE(conPrefijo("22 LogoCreditoCaucion=")) << "invoices keep it";
    }
    // The recorder refers to a local list, so it is taken out before that list goes away at the
    // end of the test.
    ServiciosReglas() = ServiciosReglasDef{};
}

VKT_MOTORES(DatosImpresion);

}  // namespace
