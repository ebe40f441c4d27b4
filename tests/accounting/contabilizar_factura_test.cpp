// Invoices posted as complete entries: the lines of each kind in their order
// and on their side, the header's VAT-book data, the refusals that write
// nothing, and the counterparty's sub-account in the chart of its year.
#include "accounting/Asientos.h"
#include "accounting/ContabPrueba.h"
#include "accounting/ContabilizarFactura.h"
#include "accounting/CuentasIVA.h"
#include "platform/db/Conexion.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Facturas : public ConContabilidad {
protected:
    void SetUp() override {
        ConContabilidad::SetUp();
        if (!con) return;
        CargarCuentasIVA(false);
    }
    // Base 100 at 21 %, VAT 21, total 121, on income account 70000000.
    static RegistroFactura Emitida(int fecha = 20080315) {
        RegistroFactura f;
        InicializarRegistroFactura(f);
        f.Tipo = tfEmitida;
        f.Serie = "A";
        f.Fecha = fecha;
        f.Factura = "A-1";
        f.CuentaCP = "43000001";
        f.NombreCP = "Cliente Uno";
        f.SubcuentaGI[1] = "70000000";
        f.ImporteGI[1] = 100;
        f.BaseIVA[1] = 100;
        f.PorcentajeIVA[1] = 21;
        f.CuotaIVA[1] = 21;
        f.Total = 121;
        return f;
    }
    void Nada() {
        for (const char* t : {"CON006", "CON007", "CON059", "CON415", "CON005"}) EXPECT_EQ(Cuantas(t), 0) << t;
    }
};

TEST_P(Facturas, AsientosDeReferencia) {
    struct Caso {
        const char* nombre;
        std::function<void(RegistroFactura&)> preparar;
        std::vector<Apunte> lineas;
        double total;
    };
    const std::vector<Caso> casos = {
        {"emitida", [](RegistroFactura&) {},
         {{1, "70000000", 0, 100}, {2, "4770000021", 0, 21}, {3, "43000001", 121, 0}}, 121},
        {"pronto pago",
         [](RegistroFactura& f) {
             f.ImporteDtoPP = 2;
             f.SubcuentaDtoPP = "70600000";
         },
         {{1, "70000000", 0, 100}, {2, "70600000", 2, 0}, {3, "4770000021", 0, 21}, {4, "43000001", 119, 0}}, 121},
        {"intracomunitaria recibida",
         [](RegistroFactura& f) {
             f.Tipo = tfRecibida;
             f.Grupo = gfIntracomunitaria;
             f.CuentaCP = "40000001";
             f.SubcuentaGI[1] = "60000000";
             f.Total = 100;
         },
         {{1, "60000000", 100, 0}, {2, "4720000000", 21, 0}, {3, "4770000000", 0, 21}, {4, "40000001", 0, 100}}, 121},
        {"rectificativa",
         [](RegistroFactura& f) {
             f.Rectificativa = true;
             f.ImporteGI[1] = -100;
             f.BaseIVA[1] = -100;
             f.CuotaIVA[1] = -21;
             f.Total = -121;
         },
         {{1, "70000000", 100, 0}, {2, "4770000021", 21, 0}, {3, "43000001", 0, 121}}, 121},
        {"recargo y retencion",
         [](RegistroFactura& f) {
             f.BaseRecargo[1] = 100;
             f.PorcentajeRecargo[1] = 5.2;
             f.CuotaRecargo[1] = 5.2;
             f.TipoRetencion = trProfesionales;
             f.CuotaRetencion = 15;
             f.Total = 111.2;
         },
         {{1, "70000000", 0, 100}, {2, "4770000021", 0, 21}, {3, "4770000052", 0, 5.2}, {4, "4730000001", 15, 0},
          {5, "43000001", 111.2, 0}},
         126.2},
    };
    int documento = 0;
    for (const Caso& c : casos) {
        RegistroFactura f = Emitida();
        c.preparar(f);
        ASSERT_EQ(ContabilizarFactura(false, f), 0) << c.nombre << ": " << f.TextoIncidencias.toStdString();
        EXPECT_EQ(f.Periodo, "2008");
        EXPECT_EQ(f.Documento, ++documento);
        EXPECT_EQ(Lineas("2008", "A", f.Documento), c.lineas) << c.nombre;
        EXPECT_DOUBLE_EQ(f.TotalDebe, c.total) << c.nombre;
        EXPECT_DOUBLE_EQ(f.TotalHaber, c.total) << c.nombre;
        const auto h = con->Filas("SELECT DEB, HAB, ASITIP, TIPFAC, DES FROM CON006 WHERE COD = ?", {f.Documento});
        ASSERT_EQ(h.size(), 1u);
        EXPECT_DOUBLE_EQ(h[0][0].toDouble(), c.total) << c.nombre;
        EXPECT_DOUBLE_EQ(h[0][1].toDouble(), c.total) << c.nombre;
        EXPECT_EQ(h[0][2].toInt(), f.Tipo == tfEmitida ? 1 : 2);
        EXPECT_EQ(h[0][3].toInt(), f.Grupo == gfIntracomunitaria ? 2 : 1);
    }
    // Without a concept nor a series rule every line says the invoice's number.
    for (const auto& fila : con->Filas("SELECT DES FROM CON007 WHERE COD = 1"))
        EXPECT_EQ(fila[0].toString().trimmed(), "N/Factura Nº A-1");
    EXPECT_EQ(con->Filas("SELECT DES FROM CON007 WHERE COD = 3").at(0)[0].toString().trimmed(), "S/Factura Nº A-1");
}

// The series rule gives the descriptions: the name for the counterparty,
// a posting concept for the income lines; a general rule stands in for a
// series without one.
TEST_P(Facturas, DescripcionesPorLaReglaDeLaSerie) {
    con->Ejecutar("INSERT INTO CON019 (COD, NOM) VALUES (5, 'Ventas del mes')");
    con->Ejecutar("INSERT INTO CON067 (COD, SER, CONCP, CONGI, NCONGI) VALUES (1, 'TE', 3, 4, '5')");
    con->Ejecutar("INSERT INTO CON067 (COD, SER, CONCP, CONGI, NCONGI) VALUES (1, 'B', 1, 4, '05')");
    // Read at each posting, or once for a run and passed in: the same.
    const DatosContabilizacion datos = LeerDatosContabilizacion(false);
    for (const DatosContabilizacion* d : {static_cast<const DatosContabilizacion*>(nullptr), &datos}) {
        for (const char* serie : {"A", "B"}) {
            RegistroFactura f = Emitida();
            f.Serie = serie;
            ASSERT_EQ(ContabilizarFactura(false, f, d), 0) << f.TextoIncidencias.toStdString();
            const auto l = con->Filas("SELECT LIN, DES FROM CON007 WHERE SER = ? AND COD = ? ORDER BY LIN",
                                      {serie, f.Documento});
            ASSERT_EQ(l.size(), 3u);
            EXPECT_EQ(l[0][1].toString().trimmed(), "Ventas del mes") << serie << bool(d);
            EXPECT_EQ(l[2][1].toString().trimmed(), QString(serie) == "A" ? "A-1-Cliente Uno" : "Cliente Uno")
                << serie << bool(d);
        }
    }
}

// A counterparty whose name and address hold "ÿ": the entry header, its
// lines and the sub-account store every text whole and every later field
// (amounts, accounts) as given, with and without a series rule that puts the
// name in the descriptions.
TEST_P(Facturas, UnNombreConSeparadorSeContabilizaEntero) {
    const QString nombre = QString::fromUtf8("Cliente Maÿor");
    const QString direccion = QString::fromUtf8("Calle ÿ 5");
    for (const bool regla : {false, true}) {
        SCOPED_TRACE(regla);
        if (regla) con->Ejecutar("INSERT INTO CON067 (COD, SER, CONCP, CONGI, NCONGI) VALUES (1, 'A', 3, 0, '')");
        RegistroFactura f = Emitida();
        f.NombreCP = nombre;
        f.CifCP = "B1234567ÿ";
        f.DomicilioCP = direccion;
        f.PoblacionCP = QString::fromUtf8("Villaÿ");
        f.PostalCP = 39005;
        ASSERT_EQ(ContabilizarFactura(false, f), 0) << f.TextoIncidencias.toStdString();
        EXPECT_EQ(Lineas("2008", "A", f.Documento),
                  (std::vector<Apunte>{{1, "70000000", 0, 100}, {2, "4770000021", 0, 21}, {3, "43000001", 121, 0}}));
        const auto h = con->Filas("SELECT NOMCLI, CIFCLI, TOTFAC, DEB, HAB, CLIPRO FROM CON006 WHERE COD = ?",
                                  {f.Documento});
        ASSERT_EQ(h.size(), 1u);
        EXPECT_EQ(h[0][0].toString().trimmed(), nombre);
        EXPECT_EQ(h[0][1].toString().trimmed(), QString::fromUtf8("B1234567ÿ"));
        EXPECT_DOUBLE_EQ(h[0][2].toDouble(), 121);
        EXPECT_DOUBLE_EQ(h[0][3].toDouble(), 121);
        EXPECT_DOUBLE_EQ(h[0][4].toDouble(), 121);
        EXPECT_EQ(h[0][5].toString().trimmed(), "43000001");
        const auto d = con->Filas("SELECT DES FROM CON007 WHERE COD = ? AND LIN = 3", {f.Documento});
        ASSERT_EQ(d.size(), 1u);
        EXPECT_EQ(d[0][0].toString().trimmed(), regla ? "A-1-" + nombre : QString("N/Factura Nº A-1"));
        const auto c = con->Filas("SELECT NOM, NIF, DIR, POS, POB FROM CON415 WHERE COD = '43000001'");
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0][0].toString().trimmed(), nombre);
        EXPECT_EQ(c[0][1].toString().trimmed(), QString::fromUtf8("B1234567ÿ"));
        EXPECT_EQ(c[0][2].toString().trimmed(), direccion);
        EXPECT_EQ(c[0][3].toInt(), 39005);
        EXPECT_EQ(c[0][4].toString().trimmed(), QString::fromUtf8("Villaÿ"));
    }
}

// An entry to replace that lies in a closed month is left as it was.
TEST_P(Facturas, ElAsientoViejoEnMesCerradoSeQueda) {
    RegistroFactura f = Emitida();
    ASSERT_EQ(ContabilizarFactura(false, f), 0);
    con->Ejecutar("UPDATE CON020 SET MES = '  *' WHERE COD = '2008'");
    RegistroFactura otra = Emitida(20080415);
    otra.Documento = 1;
    EXPECT_EQ(ContabilizarFactura(false, otra), 3);
    EXPECT_EQ(otra.TextoIncidencias, "El periodo contable o el mes está cerrado");
    EXPECT_EQ(Lineas("2008", "A", 1).size(), 3u);
    RegistroFactura marzo = Emitida();
    EXPECT_EQ(ContabilizarFactura(false, marzo), 3);
    EXPECT_EQ(Cuantas("CON006"), 1);
}

// A posting again under its own number replaces the entry and keeps it; the
// sub-account goes into the chart of the invoice's year.
TEST_P(Facturas, RepostadaYPlanDeSuAno) {
    RegistroFactura f = Emitida(20071120);
    ASSERT_EQ(ContabilizarFactura(false, f), 0);
    EXPECT_EQ(f.Periodo, "2007");
    EXPECT_EQ(Cuantas("CON005"), 1);
    EXPECT_EQ(Cuantas("CON415"), 0);
    RegistroFactura g = Emitida(20071120);
    g.Documento = 1;
    g.ImporteGI[1] = 50;
    g.SubcuentaGI[2] = "70500000";
    g.ImporteGI[2] = 50;
    ASSERT_EQ(ContabilizarFactura(false, g), 0);
    EXPECT_EQ(g.Documento, 1);
    EXPECT_EQ(Lineas("2007", "A", 1).size(), 4u);
    EXPECT_EQ(Cuantas("CON006"), 1);
    RegistroFactura h = Emitida(20080110);
    ASSERT_EQ(ContabilizarFactura(false, h), 0);
    EXPECT_EQ(con->Tabla(415, "COD, NOM, TIP", "COD").at(0)[2].toInt(), 1);
    EXPECT_EQ(Cuantas("CON411"), 1);
}

// Entries 11 to 100 of the income list post lines and register records but
// are left out of GASING.
TEST_P(Facturas, ImportesOnceACienFueraDeGasing) {
    RegistroFactura f = Emitida();
    f.CuotaIVA[1] = 0;
    for (int i = 1; i <= 11; ++i) {
        f.SubcuentaGI[size_t(i)] = "7000000" + QString::number(i % 10);
        f.ImporteGI[size_t(i)] = 10;
    }
    f.Total = 110;
    ASSERT_EQ(ContabilizarFactura(false, f), 0);
    EXPECT_EQ(Lineas("2008", "A", 1).size(), 12u);
    EXPECT_EQ(Cuantas("CON059"), 11);
    EXPECT_DOUBLE_EQ(con->Filas("SELECT GASING FROM CON006").at(0)[0].toDouble(), 100);
}

// The refusals write nothing: no date, no period, no series, a VAT or
// surcharge group without its sub-account, an entry that does not balance;
// a simulation writes nothing either.
TEST_P(Facturas, LasNegativasNoEscribenNada) {
    con->Ejecutar("DELETE FROM CON401 WHERE NUM = 2");
    CargarCuentasIVA(false);
    const struct {
        const char* nombre;
        std::function<void(RegistroFactura&)> preparar;
        int resultado;
        const char* texto;
    } casos[] = {
        {"sin fecha", [](RegistroFactura& f) { f.Fecha = 0; }, 1, "No se ha indicado la fecha"},
        {"sin periodo", [](RegistroFactura& f) { f.Fecha = 20100101; }, 2,
         "El documento no se puede incluir en ningún periodo contable"},
        {"sin serie", [](RegistroFactura& f) { f.Serie.clear(); }, 4, "No se ha indicado la serie"},
        {"iva sin cuenta",
         [](RegistroFactura& f) {
             f.PorcentajeIVA[1] = 10;
             f.CuotaIVA[1] = 10;
             f.Total = 110;
         },
         5, "Falta la subcuenta de I.V.A. del tipo 10 %"},
        {"recargo sin cuenta",
         [](RegistroFactura& f) {
             f.PorcentajeRecargo[1] = 1.4;
             f.CuotaRecargo[1] = 1.4;
             f.Total = 122.4;
         },
         5, "Falta la subcuenta de recargo del tipo 1,4 %"},
        {"descuadrado", [](RegistroFactura& f) { f.Total = 120; }, 5, "El asiento no cuadra"},
    };
    for (const auto& c : casos) {
        RegistroFactura f = Emitida();
        c.preparar(f);
        EXPECT_EQ(ContabilizarFactura(false, f), c.resultado) << c.nombre;
        EXPECT_EQ(f.TextoIncidencias, QString::fromUtf8(c.texto)) << c.nombre;
        EXPECT_EQ(f.Documento, 0) << c.nombre;
    }
    RegistroFactura s = Emitida();
    s.Simulacion = true;
    EXPECT_EQ(ContabilizarFactura(false, s), 0);
    EXPECT_EQ(s.Documento, 0);
    Nada();
}

// Addressed by their own numbers the tables are those of the accounting
// application itself, and the withholding accounts come from ParametrosCon.
TEST_P(Facturas, ConLosNumerosPropiosDeLaContabilidad) {
    con->CrearTablasPropias();
    CargarCuentasIVA(true);
    ParametrosCon().CuentaRetenProfesionalesEmi = "4730000009";
    RegistroFactura f = Emitida();
    f.TipoRetencion = trProfesionales;
    f.CuotaRetencion = 15;
    f.Total = 106;
    ASSERT_EQ(ContabilizarFactura(true, f), 0) << f.TextoIncidencias.toStdString();
    ParametrosCon() = RegistroParametrosCon{};
    EXPECT_EQ(f.Documento, 1);
    std::vector<Apunte> lineas;
    for (const auto& r : empresa.Conexion->LeerFilas("SELECT LIN, CTA, DEB, HAB FROM " + empresa.App->NombreTabla(7) +
                                                     " ORDER BY LIN"))
        lineas.emplace_back(r[0].toInt(), r[1].toString().trimmed(), r[2].toDouble(), r[3].toDouble());
    EXPECT_EQ(lineas, (std::vector<Apunte>{{1, "70000000", 0, 100}, {2, "4770000021", 0, 21},
                                           {3, "4730000009", 15, 0}, {4, "43000001", 106, 0}}));
    EXPECT_EQ(empresa.Conexion->LeerFilas("SELECT COD FROM " + empresa.App->NombreTabla(415)).size(), 1u);
    EXPECT_EQ(Cuantas("CON006"), 0);
    EXPECT_EQ(Cuantas("CON007"), 0);
}

VKT_MOTORES_CONTABILIDAD(Facturas);

}  // namespace
