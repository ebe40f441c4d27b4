// Print data of documents on the page: an invoice, an order, a delivery note
// and a quotation of a company read into the print records and put on the
// model through the runner, as the program wires it, with the recording
// backend listing what reached the page.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "../rules/EmpresaReglas.h"
#include "data/TablasMemoria.h"
#include "reporting/EjecutorModelos.h"
#include "rules/DatosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Joining a list into one string lets a single comparison check values, count and order, and makes
// a failed assertion print readable text. Two rows "a" and "b" give "a | b".
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// Each test writes rows to the tables, calls Imprimir, and checks the operations the recording
// engine noted. The rules reach that engine through the OperacionModelo hook, while Imprimir also
// calls the runner directly, so both kinds of call end up in the same ordered list.
class DatosImpresionModelo : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(6, 7, 10, 11, 15, 16, 17, 18, 19, 20, 21, 23, 24, 28, 40, 41, 42, 43, 64, 135, 404, 405, 407, 408, 409);
        // The parameters are shared by the whole process, so they start from defaults here and go
        // back to them in TearDown. Without that, a flag such as ProformasNumeradas would carry
        // over into the next test.
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().ImprimirCabecera = true;
        empresa.App->Moneda = MoEuros;
        empresa.App->RutaDatos = "C:\\DATOS";
        empresa.App->BDatos = "EMP";
        empresa.App->IGrafica = "Laser";
        // Stands in for the bank name table. The key is the bank code as a number, so an account
        // starting ES60 0049 is found under 49, and ES91 2100 under 2100. Those names open the
        // expected EtiBancoCCC texts.
        empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
            if (n != 913) return nullptr;
            auto t = CrearTablaMemoria(QString(), "I_COD*,S40_NOM");
            t->Open();
            t->AnadirFila({2100, "CAIXABANK"});
            t->AnadirFila({49, "SANTANDER"});
            return t;
        };

        // The runner on the recording backend, reached from the rules as the program does it.
        auto motor = std::make_unique<TMotorModelosGrabacion>();
        // The plain pointer has to be taken before the engine is moved into the runner, which owns
        // it from then on. It may be used until TearDown sets the engine to null.
        grabacion = motor.get();
        // The layout has none of the pictures the rules name (logo, background,
        // credit-insurance logo): they are simply not shown, with no warning.
        grabacion->Elementos = {};
        EstablecerMotorModelos(std::move(motor));
        proyecto = empresa.Carpeta.Ruta() + "/DOCUMENTOS.VKM";
        EstablecerProyectoModelos(proyecto);
        // Connects the rules to the runner. AsignarEtiquetasEmpresa and AsignarEtiquetasCliente
        // get no engine as an argument, so what they put on the page travels through this hook.
        ServiciosReglas().OperacionModelo = [](int Operacion, const QString& Nombre, const QString& Valor) {
            ImprimirModeloRave(Operacion, Nombre, Valor);
        };

        // Customer 42 with an account, customer 43 without; payment methods
        // printing the customer's account (3), the company's (4) and none (5).
        Insertar("INSERT INTO " + Tabla(10) +
                     " (COD, NIF, NOM, NOMCOM, DIR, POS, POB, PRO, TEL, CCC, SWIFT, NUMPF) VALUES "
                     "(42,'B1','Cliente SA','Cliente SA','Calle 1',28001,'Madrid','Madrid','911',?,'CAIXESBB','*')",
                 {"ES9121000418450200051332"});
        // Has no NUMPF mark, unlike customer 42. The quotation test needs the difference: with
        // numbered proformas switched on, 42 gets a plain "Proforma" and 43 gets "Proforma
        // 2015.28".
        Insertar("INSERT INTO " + Tabla(10) + " (COD, NOM, NOMCOM, POB) VALUES (43,'Otro','Tienda Otro','Toledo')", {});
        Insertar("INSERT INTO " + Tabla(6) + " (COD, NOM, IMP, BAN) VALUES (3,'Giro 30 días',1,0)", {});
        Insertar("INSERT INTO " + Tabla(6) + " (COD, NOM, IMP, BAN) VALUES (4,'Transferencia',2,1)", {});
        // BAN names account 1 here as well, yet no account is expected on the page. The row shows
        // that IMP 0 decides, even when a bank is filled in.
        Insertar("INSERT INTO " + Tabla(6) + " (COD, NOM, IMP, BAN) VALUES (5,'Contado',0,1)", {});
        Insertar("INSERT INTO " + Tabla(7) + " (COD, NOM, CCC, SWIFT) VALUES (1,'Cuenta principal',?,'BSCHESMM')",
                 {"ES6000491500051234567892"});
        Insertar("INSERT INTO " + Tabla(21) + " (COD, NOM) VALUES (5,'Rep Cinco')", {});
        Insertar("INSERT INTO " + Tabla(15) + " (COD, TIPFAC) VALUES ('A',1)", {});
    }
    // Undoes SetUp in reverse: first the hook that calls the runner, then the engine, then the
    // parameters. The base class comes last because the rest was built on its company.
    void TearDown() override {
        ServiciosReglas() = ServiciosReglasDef{};
        EstablecerMotorModelos(nullptr);
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }

    // Inserts a row from a list of column names and their values.
    void Fila(int fichero, const QString& columnas, const QVariantList& valores) {
        QString marcas;
        // Builds one placeholder per value, so three values give "?,?,?". The column list goes
        // into the SQL as written and must name exactly as many columns as there are values, in
        // the same order.
        for (int i = 0; i < valores.size(); ++i) marcas += i ? ",?" : "?";
        Insertar("INSERT INTO " + Tabla(fichero) + " (" + columnas + ") VALUES (" + marcas + ")", valores);
    }
    // Amounts of a sales header with four VAT groups: 21 % with 5.2 % surcharge,
    // 10 %, a 0 % base and 4 %.
    static QString Importes() {
        // These 25 names pair by position with the 25 numbers of ValoresImportes. A column added
        // or moved here needs the same change there, or amounts land in the wrong fields.
        return "IMPBRU, DTOART, PORDTO, DTOCLI, IMPNET, TOTBAS, TOTIVA, TOTREC, TOT, "
               "BIVA1, PIVA1, CIVA1, PREC1, CREC1, BIVA2, PIVA2, CIVA2, PREC2, CREC2, BIVA3, PIVA3, CIVA3, "
               "BIVA4, PIVA4, CIVA4";
    }
    // Only the discount and the net follow pordto: 10 gives 44 and 396, 0 gives 0 and 440. The
    // bases, taxes and total stay fixed, with 400 + 35 + 5.2 = 440.2, so both discounts expect the
    // same total row.
    static QVariantList ValoresImportes(double pordto) {
        return {440, 0, pordto, pordto * 4.4, 440 - pordto * 4.4, 400, 35, 5.2, 440.2,
                100, 21, 21, 5.2, 5.2, 100, 10, 10, 0, 0, 100, 0, 0, 100, 4, 4};
    }

    // The print process of a document: the model opened, the party blocks from
    // the rules, the header and footer fields put in their labels, printed.
    QStringList Imprimir(int tipo, const QString& serie, int codigo) {
        // Empties the recording so the returned list holds one document. Tests that print several
        // in a loop can then look at the first and last operation of each.
        grabacion->Operaciones.clear();
        // The first argument selects the operation: 0 opens the model, 16 sets a label, 21 fills a
        // memo and 3 prints. Opening comes first and printing last, which the invoice test checks
        // on the recorded list.
        ImprimirModeloRave(0, "Documento", "");
        TDatosEmpresa e;
        LeerDatosEmpresa(e);
        TDatosCliente c;
        LeerDatosCliente(tipo, 0, 2015, serie, codigo, c);
        TDatosDocumento d;
        // This is an input to the read, so it must be set before d is passed to
        // DatosImpresionDocumento.
        d.SiDatosSuPedido = true;
        TDatosPie p;
        DatosImpresionDocumento(tipo, 0, 2015, serie, codigo, 40, d, p);
        // Works on the footer that the previous call filled, and has to run before the EtiTotal
        // loop below reads its texts and amounts.
        TextosTotales(p, false);
        AsignarEtiquetasEmpresa(OpcionesFondo{}, tipo, report::Salida::Impresora, e, d);
        AsignarEtiquetasCliente(c);

        auto eti = [](const QString& n, const QString& v) { ImprimirModeloRave(16, n, v); };
        const QString num[] = {d.TxtDocumento1, d.TxtDocumento2, d.TxtDocumento3, d.TxtDocumento4,
                               d.TxtDocumento5, d.TxtDocumento6, d.TxtDocumento7, d.TxtDocumento8};
        for (int i = 0; i < 8; ++i) eti(QString("EtiNumero%1").arg(i + 1), num[i]);
        // Gives three outcomes: a numbered proforma carries the first form of the number, an
        // unnumbered one only the word, and any other document an empty label.
        eti("EtiProforma", d.Proforma ? (d.NumProforma ? "Proforma " + d.TxtDocumento1 : "Proforma") : "");
        eti("EtiTitulo", d.Titulo);
        eti("EtiSuPedido", d.SuPedido);
        eti("EtiSuPedidoFecha", d.SuPedidoFecha);
        eti("EtiEntregaPrevista", d.F_H_Prevista);
        eti("EtiEntregaReal", d.F_H_Real);
        eti("EtiAlbaranes", d.TxtAlbFactura1);
        eti("EtiFormaPago", p.FPagoDescripcion);
        eti("EtiBancoCCC", p.Banco_CCC);
        eti("EtiCCCAsteriscos", p.CCCAsteriscos);
        eti("EtiCCCFormatoAsteriscos", p.CCCFormatoAsteriscos);
        eti("EtiBIC", p.BIC);
        // The due date arrays are read from position 1, matching the label names. With NVtos at 0
        // the loop sets no label, so Texto would answer "(sin etiqueta)".
        for (int i = 1; i <= p.NVtos; ++i) {
            eti(QString("EtiFechaVto%1").arg(i), p.FechaVtoCorto[size_t(i)]);
            eti(QString("EtiConceptoVto%1").arg(i), p.ConceptoVto[size_t(i)]);
        }
        ImprimirModeloRave(21, "MemoVencimientos", p.CadenaVto);
        // QString::number writes a decimal point, while the percentage inside the text comes from
        // the rules with a comma. This is why one row reads "R.E. 5,2%: 5.2".
        for (int i = 1; i <= p.NTotales; ++i)
            eti(QString("EtiTotal%1").arg(i), p.TxtTotales[size_t(i)] + ": " + QString::number(p.ImpTotales[size_t(i)]));
        ImprimirModeloRave(3, "Documento", "");
        return grabacion->Operaciones;
    }

    // The values the page got for the labels of that prefix, in order.
    static QStringList Textos(const QStringList& ops, const QString& prefijo) {
        QStringList r;
        // Matches by prefix, so "EtiNumero" collects all eight number labels. Taking everything
        // after the first equals sign keeps a value that contains another one whole.
        for (const QString& o : ops)
            if (o.startsWith("AsignarTexto " + prefijo)) r << o.section('=', 1);
        return r;
    }
    static std::string Texto(const QStringList& ops, const QString& etiqueta) {
        // The equals sign in the search makes the name exact, so "EtiTotal1" cannot match a label
        // "EtiTotal10". The fallback text tells a label that was never set from one set to an
        // empty value.
        for (const QString& o : ops)
            if (o.startsWith("AsignarTexto " + etiqueta + "=")) return o.section('=', 1).toStdString();
        return "(sin etiqueta)";
    }

    TMotorModelosGrabacion* grabacion = nullptr;
    QString proyecto;
};

TEST_P(DatosImpresionModelo, FacturaEnLaPagina) {
    Fila(19, "ANO, SER, COD, FEC, CLI, NOM, DIR, DIR2, POS, POB, PRO, REP, PAG, " + Importes(),
         QVariantList{2015, "A", 27, 20150310, 42, "Cliente SA", "Calle 1", "2º", 28001, "Madrid", "Madrid", 5, 3} +
             ValoresImportes(10));
    // Dates are stored as yyyymmdd integers, so 20150400 + r gives 1, 2 and 3 April. The amounts
    // come out as 10.5, 21 and 31.5.
    for (int r = 1; r <= 3; ++r)
        Fila(28, "ANO, SER, FAC, COD, CLI, FVTO, TOT", {2015, "A", 27, r, 42, 20150400 + r, 10.5 * r});
    for (int alb : {1, 2})
        Fila(20, "ANO, SER, COD, LIN, ANOALB, SERALB, CALB", {2015, "A", 27, alb, 2015, "A", alb});
    ParametrosActual().DatosEmpresa.Nombre = "Mi Empresa";

    const QStringList ops = Imprimir(tdFactura, "A", 27);
    // A fatal check, because first() and last() below may not be called on an empty list.
    ASSERT_GE(ops.size(), 3);
    EXPECT_EQ(ops.first(), "AbrirProyecto " + proyecto + " Laser") << S(ops);
    EXPECT_EQ(ops.value(1), "SeleccionarPagina Documento.Pagina1");
    EXPECT_EQ(ops.last(), "EjecutarImpresora Documento");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);

    // The third and sixth forms leave out the series, and the sixth also shortens the year to two
    // digits.
    EXPECT_EQ(S(Textos(ops, "EtiNumero")), S({"2015.A.27", "A.27", "2015 / 27", "2015/A/27", "A/27", "27/15", "A.27.2015", "A.27/2015"}));
    EXPECT_EQ(Texto(ops, "EtiEmpresa"), "Mi Empresa");
    // contains() on a list compares whole entries, so the line ends must match exactly, including
    // the one after the province.
    EXPECT_TRUE(ops.contains("AsignarMemo MemoCliente=Cliente SA\r\nCalle 1 2º\r\n28001 - Madrid\r\nMadrid\r\n"))
        << S(ops.filter("MemoCliente="));
    EXPECT_EQ(Texto(ops, "EtiAlbaranes"), "2015.A.1, 2015.A.2");
    // The customer's account, masked in both forms.
    EXPECT_EQ(Texto(ops, "EtiBancoCCC"), "CAIXABANK - IBAN: ES91 2100 0418 4502 0005 1332");
    // The first 14 and the last 4 of the 24 characters stay readable, and the six between them
    // become asterisks.
    EXPECT_EQ(Texto(ops, "EtiCCCAsteriscos"), "ES912100041845******1332");
    EXPECT_EQ(Texto(ops, "EtiCCCFormatoAsteriscos"), "ES91 2100 0418 450******1332");
    EXPECT_EQ(Texto(ops, "EtiBIC"), "CAIXESBB");
    // Due dates.
    EXPECT_EQ(S(Textos(ops, "EtiFechaVto")), S({"01/04/15", "02/04/15", "03/04/15"}));
    EXPECT_EQ(Texto(ops, "EtiConceptoVto3"), "Plazo Nº 3 - Fact.Nº: A/27");
    EXPECT_TRUE(ops.contains("AsignarMemo MemoVencimientos=1.-01/04/2015  10,50€  2.-02/04/2015  21,00€  "
                             "3.-03/04/2015  31,50€  "))
        << S(ops.filter("MemoVencimientos"));
    // The totals box: discount, the surcharge after its VAT row, a 0 % group
    // without a line, and the fourth group on the page too.
    EXPECT_EQ(S(Textos(ops, "EtiTotal")), S({"Suma: 440", "Descuento 10%: 44", "Suma: 396", "I.V.A. 21%: 21",
                                             "R.E. 5,2%: 5.2", "I.V.A. 10%: 10", "I.V.A. 4%: 4", "Total: 440.2"}));
}

TEST_P(DatosImpresionModelo, CuentaQueImprimeLaFormaDePago) {
    struct Caso {
        const char* nombre;
        int pago;
        QString banco, asteriscos, bic;
    };
    // The order rows share customer 42 and differ in the payment method, so a change in the
    // printed account can only come from that method.
    const Caso casos[] = {
        {"cuenta del cliente", 3, "CAIXABANK - IBAN: ES91 2100 0418 4502 0005 1332", "ES912100041845******1332",
         "CAIXESBB"},
        {"cuenta de la empresa", 4, "SANTANDER - IBAN: ES60 0049 1500 0512 3456 7892", "ES600049150005******7892",
         "BSCHESMM"},
        {"sin cuenta", 5, "", "", ""},
    };
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Every case inserts an order of its own, and the number keeps the new row apart from
        // those of earlier cases in the same table.
        ++codigo;
        Fila(42, "ANO, COD, FEC, CLI, PAG", {2015, codigo, 20150110, 42, c.pago});
        const QStringList ops = Imprimir(tdPedido, "", codigo);
        EXPECT_EQ(Texto(ops, "EtiBancoCCC"), c.banco.toStdString());
        EXPECT_EQ(Texto(ops, "EtiCCCAsteriscos"), c.asteriscos.toStdString());
        EXPECT_EQ(Texto(ops, "EtiBIC"), c.bic.toStdString());
    }
}

TEST_P(DatosImpresionModelo, PresupuestoPedidoYAlbaranEnLaPagina) {
    ParametrosActual().ProformasNumeradas = true;
    Fila(40, "ANO, COD, FEC, CLI, PROFOR, DES", {2015, 27, 20150101, 42, "*", "Oferta"});
    Fila(40, "ANO, COD, FEC, CLI, PROFOR, DES", {2015, 28, 20150101, 43, "*", "Oferta 2"});
    Fila(40, "ANO, COD, FEC, CLI, DES", {2015, 29, 20150101, 42, "Oferta 3"});
    // Hours are minutes since midnight: 600 prints as 10:00h. The actual delivery has an hour but
    // date 0, and its label is expected empty.
    Fila(42, "ANO, COD, FEC, CLI, FENTP, HENTP, FENTR, HENTR, SPED, REP, PAG, " + Importes(),
         QVariantList{2015, 5, 20150110, 42, 20150120, 600, 0, 600, "P-1", 5, 3} + ValoresImportes(0));
    Fila(42, "ANO, COD, FEC, CLI, SPED", {2015, 6, 20150112, 42, "P-2"});
    // A reference made only of spaces counts as empty. Neither it nor this order's date,
    // 13/01/2015, may appear on the delivery note.
    Fila(42, "ANO, COD, FEC, CLI, SPED", {2015, 7, 20150113, 42, "  "});
    Fila(17, "ANO, SER, COD, FEC, CLI, ENT", {2015, "B", 9, 20150115, 42, "Juan"});
    int lin = 0;
    // Order 5 appears on the first and last line, with 7 and 6 between. The expected text is "P-1
    // | P-2": each reference once, in order of first appearance, with the dates in step.
    for (int ped : {5, 7, 6, 5}) Fila(18, "ANO, SER, COD, LIN, ANOPED, PED", {2015, "B", 9, ++lin, 2015, ped});

    struct Caso {
        const char* nombre;
        int tipo, codigo;
        QString serie;
        std::vector<std::pair<QString, QString>> etiquetas;
    };
    // Only the labels listed in a case are checked. The order skips EtiTotal4, the 10% row, and
    // the delivery note, stored without amounts or payment method, expects just a zero total and
    // no account.
    const std::vector<Caso> casos = {
        {"proforma de un cliente marcado: la marca invierte la numeración", tdPresupuesto, 27, "",
         {{"EtiProforma", "Proforma"}, {"EtiTitulo", "Oferta"}, {"EtiNumero1", "2015.27"}, {"EtiNumero7", "27.2015"}}},
        {"proforma de un cliente sin marca: numerada", tdPresupuesto, 28, "",
         {{"EtiProforma", "Proforma 2015.28"}, {"EtiTitulo", "Oferta 2"}}},
        {"presupuesto que no es proforma", tdPresupuesto, 29, "", {{"EtiProforma", ""}, {"EtiTitulo", "Oferta 3"}}},
        {"pedido: entregas con hora, real sin fecha", tdPedido, 5, "",
         {{"EtiEntregaPrevista", "20/01/2015 10:00h"},
          {"EtiEntregaReal", ""},
          {"EtiSuPedido", "P-1"},
          {"EtiSuPedidoFecha", "10/01/2015"},
          {"EtiNumero2", "5"},
          {"EtiCCCAsteriscos", "ES912100041845******1332"},
          {"EtiTotal1", "Suma: 440"},
          {"EtiTotal2", "I.V.A. 21%: 21"},
          {"EtiTotal3", "R.E. 5,2%: 5.2"},
          {"EtiTotal5", "I.V.A. 4%: 4"},
          {"EtiTotal6", "Total: 440.2"}}},
        {"albarán de dos pedidos: cada referencia una vez, la vacía nada", tdAlbaran, 9, "B",
         {{"EtiSuPedido", "P-1 | P-2"},
          {"EtiSuPedidoFecha", "10/01/2015 | 12/01/2015"},
          {"EtiNumero1", "2015.B.9"},
          {"EtiNumero6", "9/15"},
          {"EtiBancoCCC", ""},
          {"EtiTotal1", "Total: 0"}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const QStringList ops = Imprimir(c.tipo, c.serie, c.codigo);
        for (const auto& [etiqueta, valor] : c.etiquetas) EXPECT_EQ(Texto(ops, etiqueta), valor.toStdString()) << etiqueta.toStdString();
        EXPECT_EQ(ops.last(), "EjecutarImpresora Documento");
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// Parameterised tests run only once they are instantiated, so a new fixture of this kind needs its
// own line like this.
VKT_MOTORES(DatosImpresionModelo);

}  // namespace
