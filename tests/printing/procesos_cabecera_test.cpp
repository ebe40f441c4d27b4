// The print state of the delivery-note and invoice units: the reset and the
// loading of a document header (letterhead, customer, totals and VAT groups,
// accounting account, line count, receipts and the orders behind an invoice).
#include <gtest/gtest.h>

#include "EmpresaImpresion.h"
#include "app/Aplicacion.h"
#include "app/Fichero.h"
#include "data/Consultas.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Writes document rows and their related records into the test company's numbered files, reads a
// delivery note or invoice back through the print units and compares the state they fill. Estado()
// hands out a reference to state that outlives a single read, so the tests reset it with
// LimpiarDatosCabecera before reading a document. ModeloImpreso has to be set before the read,
// because it decides whether the series rules apply, whether long descriptions count as several
// lines and whether the grouping question is asked.
class ProcesosCabecera : public EmpresaImpresion {
protected:
    // Questions noted and answered as the test says.
    AvisosGrabados respuestas;

    // Header of file 17 or 19 with VAT groups (base, rate) 1 to 4, 0 base: unused.
    void Cabecera(int fichero, int codigo, const std::vector<std::pair<double, double>>& grupos,
                  const QString& extra = {}, const QVariantList& valores = {}) {
        // Columns and values are paired by position, so a column added here needs its value at the
        // same place in the list below.
        QString columnas = "ANO, SER, COD, FEC, CLI, NOM, DIR, DIR2, POB, PRO, POS, NIF, PORDTO, ENT, REM, REP, OBR, "
                           "PAG, IMPBRU, DTOART, DTOCLI, IMPNET, TOTIVA, TOT";
        // Customer 42, representative 5 and works 3 are the keys that Relacionados writes. The
        // amounts are fixed and do not follow grupos, so a test with other groups gets a header
        // whose totals do not add up with them.
        QVariantList v{2024,   "A",       codigo,      20240310, 42,  "Lopez SA", "Sol 5", "Nave 2", "Toledo",
                       "Toledo", 45001, "A87654321", 10,       "Obra", "Agencia", 5, 3, 1, 100.005, 0.001, 10, 90,
                       18.9,   108.9};
        for (size_t i = 0; i < grupos.size(); ++i) {
            // Vector index 0 becomes the columns ending in 1. The VAT amount is derived from the
            // pair, so (60, 21) stores 12.6, and the surcharge rate and amount stay zero.
            const QString n = QString::number(i + 1);
            columnas += ", BIVA" + n + ", PIVA" + n + ", CIVA" + n + ", PREC" + n + ", CREC" + n;
            v << grupos[i].first << grupos[i].second << grupos[i].first * grupos[i].second / 100 << 0 << 0;
        }
        // The extra columns go after the VAT groups. The values in valores are appended in either
        // case, so both arguments have to be given together, with one value per named column.
        if (!extra.isEmpty()) columnas += ", " + extra;
        Fila(fichero, columnas, v + valores);
    }
    void Relacionados() {
        Fila(21, "COD, NOM", {5, "Rep Cinco"});
        // Works code 3 is looked up twice: here together with customer 42, giving DesObraCliente,
        // and in file 64 by its code alone, giving DesObra.
        Fila(53, "CLI, COD, NOM", {42, 3, "Nave de Toledo"});
        Fila(64, "COD, NOM", {3, "Reforma local"});
    }
};

TEST_P(ProcesosCabecera, AlbaranCabeceraYGruposDeIvaSinHuecos) {
    Relacionados();
    ParametrosActual().ModeloImpreso = 7;
    // Group 2 is zero: no gap. Group 4 is read too, so that its amounts print.
    Cabecera(17, 1, {{60, 21}, {0, 0}, {20, 10}, {10, 4}});
    auto& e = ProcesosAlbaran::Estado();
    ProcesosAlbaran::LimpiarDatosCabecera();
    ProcesosAlbaran::LeerDatosAlbaran(2024, "A", 1);
    // Four groups go in and the one with base 0 is dropped. The rest move up, so stored group 3
    // becomes entry 2 and stored group 4 becomes entry 3 with 10 * 4 / 100 = 0.4, while entry 4
    // keeps its reset value.
    EXPECT_EQ(e.NumIvas, 3);
    EXPECT_EQ(e.TablaIva[1].Base, 60);
    EXPECT_EQ(e.TablaIva[1].PorIva, 21);
    EXPECT_EQ(e.TablaIva[2].Base, 20);
    EXPECT_EQ(e.TablaIva[2].PorIva, 10);
    EXPECT_EQ(e.TablaIva[3].Base, 10);
    EXPECT_EQ(e.TablaIva[3].CuoIva, 0.4);
    EXPECT_EQ(e.TablaIva[4].Base, 0);
    EXPECT_EQ(e.Suma, 100);  // 100.005 - 0.001 rounded
    EXPECT_EQ(e.ImpDescuento, 10);
    EXPECT_EQ(e.Total, 108.9);
    EXPECT_EQ(e.NombreCliente, "Lopez SA");
    EXPECT_EQ(e.Direccion2Cliente, "Nave 2");
    EXPECT_EQ(e.PostalCliente, 45001);
    // Neither the header above nor Relacionados writes the telephone, the supplier number or the
    // payment text, so these checks rest on rows the base fixture supplies.
    EXPECT_EQ(e.TelefonoCliente, "925000000");
    EXPECT_EQ(e.NProveedor, "P-77");
    EXPECT_EQ(e.NomRepresentante, "Rep Cinco");
    EXPECT_EQ(e.DesObraCliente, "Nave de Toledo");
    EXPECT_EQ(e.DesObra, "Reforma local");
    EXPECT_EQ(e.FPagoDescripcion, "Contado");
    EXPECT_EQ(e.TextoEntregado, "Obra");
    EXPECT_EQ(e.FechaDocumento, 20240310);
    EXPECT_EQ(e.NombreEmpresa, "Ferreteria Ejemplo SL");
    EXPECT_EQ(e.Pos_PobEmpresa, "28001 - Madrid");
    EXPECT_EQ(e.RegistroEmpresa, "Reg. Merc. Madrid T.1");
    EXPECT_TRUE(e.ImprimirCabecera);
    EXPECT_EQ(e.LineasDocumento, 2);  // no lines, the works rows
}

TEST_P(ProcesosCabecera, CuentaContableDelCliente) {
    struct Caso {
        bool contabilidad;
        QString cta;
        int digitos, cliente;
        const char* cuenta;
    };
    // The last column serves as trace label and as a mark of whether an account is expected. When
    // cta is empty the loop rebuilds the number, since the customer code it stores differs from
    // the one listed here.
    const Caso casos[] = {
        {true, "", 10, 25, "4300000025"},
        {true, "", 6, 1234, "4301234"},  // never cut
        {true, "4300099", 10, 25, "4300099"},
        {true, "", 0, 25, ""},  // no accounting parameters
        {false, "", 10, 25, ""},
    };
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cuenta);
        // A new number per case gives its own invoice and its own customer. The three cases with
        // customer 25 and accounting parameters are stored as 1025, 3025 and 5025, so their rows
        // do not collide.
        ++codigo;
        empresa.App->ExisteAplicacion[8] = c.contabilidad;
        // The digit count is captured by value because the stored function outlives the loop's
        // reference to the case.
        ServiciosReglas().DigitosContables = [d = c.digitos] { return d; };
        Fila(10, "COD, NOM, CTA", {c.cliente + 1000 * codigo, "X", c.cta});
        Fila(19, "ANO, SER, COD, CLI", {2024, "A", codigo, c.cliente + 1000 * codigo});
        ProcesosFactura::LimpiarDatosCabecera();
        ProcesosFactura::LeerDatosFactura(2024, "A", codigo);
        // The code of the fixture's customer is cliente + 1000 * codigo: the
        // expected account is built for it.
        QString esperada = c.cuenta;
        // rightJustified pads but does not cut. With 10 digits customer 1025 fills 7 places and
        // gives 4300001025; with 6 digits customer 3234 is longer than its 3 places and is kept
        // whole, giving 4303234.
        if (c.cta.isEmpty() && !esperada.isEmpty())
            esperada = "430" + QString::number(c.cliente + 1000 * codigo).rightJustified(c.digitos - 3, '0');
        EXPECT_EQ(ProcesosFactura::Estado().CtaContableCliente, esperada);
    }
}

TEST_P(ProcesosCabecera, MembreteDeLaSerieSegunModelo) {
    // Both documents below belong to series A, so this one row drives the letterhead of both units
    // and the type flag of the invoice.
    Insertar("UPDATE " + Tabla(15) + " SET NOCAB='*', TIPFAC=6 WHERE COD='A'", {});
    Cabecera(17, 1, {{100, 21}});
    Cabecera(19, 1, {{100, 21}});
    for (int modelo : {5, 19, 100, 7, 14}) {
        SCOPED_TRACE(modelo);
        // Models 7 and 14 ignore the series settings and keep the letterhead. They come after
        // models that suppress it, so they also show that the reset sets ImprimirCabecera back to
        // true between reads.
        const bool serie = modelo != 7 && modelo != 14;
        ParametrosActual().ModeloImpreso = modelo;
        ProcesosAlbaran::LimpiarDatosCabecera();
        ProcesosAlbaran::LeerDatosAlbaran(2024, "A", 1);
        EXPECT_EQ(ProcesosAlbaran::Estado().ImprimirCabecera, !serie);
        ProcesosFactura::LimpiarDatosCabecera();
        ProcesosFactura::LeerDatosFactura(2024, "A", 1);
        EXPECT_EQ(ProcesosFactura::Estado().ImprimirCabecera, !serie);
        EXPECT_EQ(ProcesosFactura::Estado().SerieTipo6, serie);
    }
}

TEST_P(ProcesosCabecera, LineasContadasYPedidoDeLaUltima) {
    Cabecera(17, 1, {{100, 21}});
    const QString larga = "Tornillo de acero inoxidable de cabeza hexagonal";  // 2 lines of 40
    // The order of the two lines matters: the first carries order 2024/8 and the last carries
    // none, so a value left over from the first would show up in the checks of AnoPedido and
    // NumeroPedido.
    Fila(18, "ANO, SER, COD, LIN, ART, DES, ANOPED, PED", {2024, "A", 1, 1, 7, larga, 2024, 8});
    Fila(18, "ANO, SER, COD, LIN, ART, DES, ANOPED, PED", {2024, "A", 1, 2, 7, "Tuerca", 0, 0});
    struct Caso {
        int modelo;
        int lineas;
    };
    // Model 5 wraps the descriptions; the works rows add 2.
    for (const Caso c : {Caso{5, 5}, Caso{7, 4}}) {
        SCOPED_TRACE(c.modelo);
        ParametrosActual().ModeloImpreso = c.modelo;
        ProcesosAlbaran::LimpiarDatosCabecera();
        ProcesosAlbaran::LeerDatosAlbaran(2024, "A", 1);
        // Model 5 counts 2 lines for the long description, 1 for the short one and 2 works rows, 5
        // in all. Model 7 counts each document line once, 1 + 1 + 2 = 4.
        EXPECT_EQ(ProcesosAlbaran::Estado().LineasDocumento, c.lineas);
        // The last line has no order: nothing of the first one's remains.
        EXPECT_EQ(ProcesosAlbaran::Estado().AnoPedido, 0);
        EXPECT_EQ(ProcesosAlbaran::Estado().NumeroPedido, 0);
    }
}

TEST_P(ProcesosCabecera, FacturaRecibosPedidosYRetencion) {
    Fila(7, "COD, NOM, CCC", {1, "Banco", "ES6000491500051234567892"});
    // BAN points to bank 1 written just above. The invoice reaches the bank's IBAN through its
    // payment method, so both rows are needed.
    Fila(6, "COD, NOM, IMP, BAN, VCCC", {2, "Transferencia", 2, 1, "*"});
    Insertar("UPDATE " + Tabla(10) + " SET CCC=? WHERE COD=42", {"ES9121000418450200051332"});
    Cabecera(19, 1, {{100, 0}, {50, 21}}, "CRICAJ, PORRET, BASRET, CUORET", {"*", 15, 150, 22.5});
    // Cabecera stores payment method 1, so the invoice is switched to method 2 here. The update
    // has no condition and relies on this being the sole invoice in the file.
    Insertar("UPDATE " + Tabla(19) + " SET PAG=2", {});
    // Eleven receipts: every one counted, ten kept.
    for (int r = 1; r <= 11; ++r)
        Fila(28, "ANO, SER, FAC, COD, TOT, FVTO", {2024, "A", 1, r, 10.0 * r, 20240400 + r});
    // Lines from two delivery notes of order 9 (one of them also of order 5)
    // and a line without a delivery note.
    Fila(20, "ANO, SER, COD, LIN, ANOALB, SERALB, CALB", {2024, "A", 1, 1, 2024, "A", 10});
    Fila(20, "ANO, SER, COD, LIN, ANOALB, SERALB, CALB", {2024, "A", 1, 2, 2024, "A", 11});
    Fila(20, "ANO, SER, COD, LIN, ANOALB, SERALB, CALB", {2024, "A", 1, 3, 0, "", 0});
    Fila(18, "ANO, SER, COD, LIN, ANOPED, PED", {2024, "A", 10, 1, 2024, 9});
    Fila(18, "ANO, SER, COD, LIN, ANOPED, PED", {2024, "A", 10, 2, 2024, 5});
    Fila(18, "ANO, SER, COD, LIN, ANOPED, PED", {2024, "A", 11, 1, 2024, 9});
    Fila(18, "ANO, SER, COD, LIN, ANOPED, PED", {2024, "A", 11, 2, 0, 0});

    ProcesosFactura::LimpiarDatosCabecera();
    ProcesosFactura::LeerDatosFactura(2024, "A", 1);
    const auto& e = ProcesosFactura::Estado();
    // NVtos may exceed the number of entries kept, so it is no upper bound for indexing ImpVto or
    // FechaVto. Receipt 10 is the last one stored, with 10.0 * 10 = 100.
    EXPECT_EQ(e.NVtos, 11);
    EXPECT_EQ(e.ImpVto[1], 10);
    EXPECT_EQ(e.ImpVto[10], 100);
    EXPECT_EQ(e.FechaVto[10], 20240410);
    // Order 9 comes from both delivery notes but is listed once, the line with order 0 adds
    // nothing, and the list is in ascending order although 9 was written before 5.
    EXPECT_EQ(e.Pedidos, "5,9");
    EXPECT_EQ(e.LineasDocumento, 3 + 2 + 2);  // lines, works rows, delivered-to rows
    EXPECT_TRUE(e.SiRetencion);
    EXPECT_EQ(e.BaseRetencion, 150);
    EXPECT_EQ(e.CuotaRetencion, 22.5);
    EXPECT_TRUE(e.CriterioCaja);
    EXPECT_TRUE(e.HayIva);  // the second group has a rate
    // The group at 0% still counts because its base is 100. It is a zero base that drops a group,
    // not a zero rate.
    EXPECT_EQ(e.NumIvas, 2);
    EXPECT_TRUE(e.VerCCC);
    EXPECT_EQ(e.TipoCobro, 2);
    EXPECT_EQ(e.IBANBanco, "ES6000491500051234567892");
    EXPECT_EQ(e.IBANBancoAgrupado, "ES60 0049 1500 0512 3456 7892");
    EXPECT_EQ(e.IBANCliente, "ES9121000418450200051332");
    // The header says "Lopez SA", so this longer name has to come from the customer's own record.
    EXPECT_EQ(e.NombreComercialCliente, "Construcciones Lopez SA");

    // An invoice without receipts, lines or header keeps the reset values.
    ProcesosFactura::LimpiarDatosCabecera();
    ProcesosFactura::LeerDatosFactura(2024, "A", 99);
    EXPECT_EQ(e.NVtos, 0);
    EXPECT_EQ(e.ImpVto[1], 0);
    EXPECT_EQ(e.Pedidos, "");
    EXPECT_FALSE(e.SiRetencion);
    EXPECT_TRUE(e.ImprimirCabecera);
    EXPECT_EQ(e.NombreEmpresa, "Ferreteria Ejemplo SL");  // the letterhead is still read
}

TEST_P(ProcesosCabecera, ElReinicioGuardaInformeYLeyenda) {
    auto& a = ProcesosAlbaran::Estado();
    // The report name, the copy legend and the customer data are set before the header is read,
    // and the reset has to leave them alone. The fields from NombreCliente onwards belong to the
    // document and must go.
    a.InformeActual = "ModeloEstandar";
    a.TextoCopia = "Copia Cliente";
    a.DatosCliente.CodCliente = 42;
    a.NombreCliente = "X";
    a.ImprimirCabecera = false;
    a.TablaIva[2].Base = 5;
    a.NumeroPedido = 3;
    ProcesosAlbaran::LimpiarDatosCabecera();
    EXPECT_EQ(a.InformeActual, "ModeloEstandar");
    EXPECT_EQ(a.TextoCopia, "Copia Cliente");
    EXPECT_EQ(a.DatosCliente.CodCliente, 42);
    EXPECT_EQ(a.NombreCliente, "");
    EXPECT_TRUE(a.ImprimirCabecera);
    EXPECT_EQ(a.TablaIva[2].Base, 0);
    EXPECT_EQ(a.NumeroPedido, 0);

    auto& f = ProcesosFactura::Estado();
    // Entry 10 is the last receipt slot in use, so a reset loop that stopped one short would fail
    // the check below.
    f.FechaVto[10] = 20240101;
    f.Pedidos = "1,2";
    f.TextoLinea = "fila";
    f.CantidadLote = 2;
    ProcesosFactura::LimpiarDatosLinea();
    EXPECT_EQ(f.TextoLinea, "");
    EXPECT_EQ(f.CantidadLote, 0);
    EXPECT_EQ(f.Pedidos, "1,2");  // the row reset leaves the header
    ProcesosFactura::LimpiarDatosCabecera();
    EXPECT_EQ(f.FechaVto[10], 0);
    EXPECT_EQ(f.Pedidos, "");
}

TEST_P(ProcesosCabecera, LineasAgrupadasPorArticulo) {
    // The workstation's temporary store with data file 75.
    TAplicacion& app = *empresa.App;
    app.ConexionTemporales = db::TConexion::SQLite(empresa.Carpeta.Ruta() + "/TEMP/EMP.sdb");
    app.FicherosTemporalesSqlIte.push_back(75);
    auto f = std::make_unique<TFichero>();
    f->Numero = 75;
    f->Nombre = app.NombreTabla(75);
    f->Temporal = true;
    for (const CampoCatalogo& c : CamposDeCatalogo(75))
        f->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
    app.DefinicionFichero.push_back(std::move(f));
    // The count is held apart from the vector and has to be brought up to date after the
    // definition is added.
    app.NumeroDefinicionesFicheros = int(app.DefinicionFichero.size());
    // The table is created in the dialect of the temporary SQLite connection, whatever engine
    // holds the company's data.
    for (const QString& s : SentenciasCrearTabla(app.ConexionTemporales->Dialecto(),
                                                 app.NombreTabla(75), CamposDeCatalogo(75)))
        app.ConexionTemporales->Ejecutar(s);
    Fila(9, "COD, NOM, REF, UNIMED", {12, "Arena", "AR-12", "saco"});
    Cabecera(17, 1, {{100, 21}});
    const char* columnas = "ANO, SER, COD, LIN, ART, DES, CAN, PREBRU, PORDTO, TOT";
    Fila(18, columnas, {2024, "A", 1, 1, 12, "Arena fina", 1, 10, 0, 10});
    Fila(18, columnas, {2024, "A", 1, 2, 0, "Portes", 1, 5, 0, 5});
    Fila(18, columnas, {2024, "A", 1, 3, 12, "Arena gruesa", 2.5, 11, 0, 27.5});
    Fila(18, columnas, {2024, "A", 1, 4, 7, "Tornillo", 3, 1, 0, 3});
    // The total is the rounded 0.333 * 12 = 3.996. Grouped, article 12 has 1 + 2.5 + 0.333, shown
    // as 3.83, and 10 + 27.5 + 4 = 41.5. That is not 3.83 times the price of 10, which is the
    // first line's.
    Fila(18, columnas, {2024, "A", 1, 5, 12, "Arena", 0.333, 12, 0, 4});
    auto leer = [&] {
        QStringList r;
        // Reading in key order makes the string show the numbering too. Empty reference and unit
        // leave their separating spaces, hence the three spaces after the text line's total.
        auto t = AbrirConsultaFichero(75, "ANO,SER,COD,LIN", "ART,DES,CAN,PRE,TOT,REF,UNIMED", "");
        for (; t && !t->Eof(); t->Next())
            r << QString("%1 %2 %3 %4 %5 %6 %7 %8")
                     .arg(t->Entero("LIN"))
                     .arg(t->Entero("ART"))
                     .arg(t->Texto("DES"))
                     .arg(t->Real("CAN"))
                     .arg(t->Real("PRE"))
                     .arg(t->Real("TOT"))
                     .arg(t->Texto("REF"), t->Texto("UNIMED"));
        return r.join(" | ").toStdString();
    };
    ParametrosActual().ModeloImpreso = 129;
    auto& e = ProcesosAlbaran::Estado();

    // The question is asked while the document is being read, so the recorder and its answer have
    // to be in place before LeerDatosAlbaran.
    ui::EstablecerServicioAvisos(&respuestas);
    respuestas.respuesta = true;
    ProcesosAlbaran::LimpiarDatosCabecera();
    ProcesosAlbaran::LeerDatosAlbaran(2024, "A", 1);
    EXPECT_EQ(respuestas.preguntas, QStringList{"¿Desea imprimir los productos agrupados?|"});
    // Text lines first; article 12 once, its quantity summed and its total
    // what its lines amount to.
    EXPECT_EQ(leer(), "1 0 Portes 1 5 5   | 2 7 Tornillo 3 1 3 T-7 caja | 3 12 Arena fina 3.83 10 41.5 AR-12 saco");
    EXPECT_EQ(e.LineasDocumento, 3 + 1 + 1 + 2);  // rows, VAT rows, works rows

    // Not grouped: the lines as they are, under their own numbers; the file
    // is emptied first.
    respuestas.respuesta = false;
    ProcesosAlbaran::LimpiarDatosCabecera();
    ProcesosAlbaran::LeerDatosAlbaran(2024, "A", 1);
    EXPECT_EQ(leer(), "1 12 Arena fina 1 10 10 AR-12 saco | 2 0 Portes 1 5 5   | 3 12 Arena gruesa 2.5 11 27.5 AR-12 saco | "
                      "4 7 Tornillo 3 1 3 T-7 caja | 5 12 Arena 0.333 12 4 AR-12 saco");
    EXPECT_EQ(e.LineasDocumento, 2);
}

VKT_MOTORES(ProcesosCabecera);

}  // namespace
