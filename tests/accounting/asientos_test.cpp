// The journal-entry writer on the accounting database of each storage kind:
// the refusals and their texts, the period search, the month marks, the
// analytic and works numbering, the removal of an entry and its numbering.
#include "accounting/Asientos.h"
#include "accounting/ContabilizarFactura.h"
#include "accounting/CuentasIVA.h"
#include "accounting/CuentasContables.h"
#include "accounting/ContabPrueba.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"

using namespace vkt;
using namespace vkt::test;

namespace {

RegistroMaestro Maestro(int fecha, const QString& serie = "A", int tipo = 0) {
    RegistroMaestro m;
    InicializarRegistroMaestro(m);
    m.Fecha = fecha;
    m.Serie = serie;
    m.Tipo = tipo;
    m.Concepto = "Cobro";
    m.Importe = 50;
    return m;
}

RegistroDetalle Detalle(const RegistroMaestro& m, int linea, const QString& cuenta, double debe, double haber) {
    RegistroDetalle d;
    InicializarRegistroDetalle(d);
    d.Periodo = m.Periodo;
    d.Serie = m.Serie;
    d.Documento = m.Documento;
    d.Linea = linea;
    d.Fecha = m.Fecha;
    d.Cuenta = cuenta;
    d.Debe = debe;
    d.Haber = haber;
    return d;
}

class Asientos : public ConContabilidad {};

// The checks in their order, with the reason given, and nothing written.
TEST_P(Asientos, LasNegativasDicenSuMotivoYNoEscribenNada) {
    con->Ejecutar("INSERT INTO CON020 (COD, INI, FIN, CER, MES) VALUES ('2009', 20090101, 20091231, '*', '')");
    con->Ejecutar("UPDATE CON020 SET MES = ? WHERE COD = '2008'", {"      P     "});
    const struct {
        int fecha;
        const char* periodo;
        const char* serie;
        int tipo;
        int resultado;
        const char* texto;
    } casos[] = {
        {0, "2008", "A", 0, 1, "No se ha indicado la fecha"},
        {20100105, "", "A", 0, 2, "El documento no se puede incluir en ningún periodo contable"},
        {20090105, "", "A", 0, 3, "El periodo contable o el mes está cerrado"},
        {20080705, "", "A", 1, 3, "El periodo contable o el mes está cerrado"},
        {20080705, "", "A", 2, 3, "El periodo contable o el mes está cerrado"},
        {20080305, "", "", 0, 4, "No se ha indicado la serie"},
    };
    for (const auto& c : casos) {
        RegistroMaestro m = Maestro(c.fecha, c.serie, c.tipo);
        m.Periodo = c.periodo;
        EXPECT_EQ(GrabarAsiento(false, m), c.resultado) << c.fecha;
        EXPECT_EQ(m.TextoIncidencias, QString::fromUtf8(c.texto)) << c.fecha;
        EXPECT_EQ(m.Documento, 0);
    }
    EXPECT_EQ(Cuantas("CON006"), 0);
    // A month marked "P" stops invoice entries only.
    for (int tipo : {0, 3}) {
        RegistroMaestro m = Maestro(20080705, "A", tipo);
        EXPECT_EQ(GrabarAsiento(false, m), 0) << tipo;
    }
    EXPECT_EQ(Cuantas("CON006"), 2);
}

// The first period in code order that holds the date; an unknown code is open;
// a simulation checks and draws no number.
TEST_P(Asientos, PeriodoDelAsientoYSimulacion) {
    con->Ejecutar("INSERT INTO CON020 (COD, INI, FIN) VALUES ('2008B', 20080601, 20091231)");
    con->Ejecutar("INSERT INTO CON020 (COD, INI, FIN) VALUES ('1999', 20080601, 20080630)");
    RegistroMaestro m = Maestro(20080615);
    m.Simulacion = true;
    EXPECT_EQ(GrabarAsiento(false, m), 0);
    EXPECT_EQ(m.Periodo, "1999");
    EXPECT_EQ(m.Documento, 0);
    EXPECT_EQ(Cuantas("CON006"), 0);
    m = Maestro(20080715);
    EXPECT_EQ(GrabarAsiento(false, m), 0);
    EXPECT_EQ(m.Periodo, "2008");
    EXPECT_EQ(m.Documento, 1);
    RegistroMaestro otro = Maestro(20080715);
    otro.Periodo = "NOEX";
    EXPECT_EQ(GrabarAsiento(false, otro), 0);
    EXPECT_EQ(otro.Documento, 1);
    const auto filas = con->Filas("SELECT EJE, COD, FEC, DEB, HAB, DES, ASITIP FROM CON006 WHERE EJE = '2008'");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0][2].toInt(), 20080715);
    EXPECT_DOUBLE_EQ(filas[0][3].toDouble(), 50);
    EXPECT_DOUBLE_EQ(filas[0][4].toDouble(), 50);
    EXPECT_EQ(filas[0][5].toString().trimmed(), "Cobro");
}

// A whole-entry analytic line takes number 1 and the line analytics follow
// it; entries without amount are skipped; works lines have their own count.
TEST_P(Asientos, AnaliticaYObrasNumeradasSinPisarse) {
    RegistroMaestro m = Maestro(20080310);
    m.SubcuentaExplotacion = "62900000";
    m.ImporteExplotacion = 50;
    m.GrupoExplotacion = "G1";
    ASSERT_EQ(GrabarAsiento(false, m), 0);
    RegistroDetalle d = Detalle(m, 1, "62900000", 50, 0);
    d.ImporteAnalitica[0] = 30;
    d.ImporteAnalitica[2] = 20;
    d.GrupoAnalitica[2] = "G3";
    d.ImporteObras[1] = 50;
    d.ObraObras[1] = 7;
    GrabarLineaAsiento(false, m, d);
    RegistroDetalle h = Detalle(m, 2, "57200000", 0, 50);
    h.ImporteAnalitica[0] = 50;
    h.ImporteObras[0] = 50;
    GrabarLineaAsiento(false, m, h);
    const auto a = con->Filas("SELECT LIN, CTA, GRU, IMPDEB, IMPHAB FROM CON025 ORDER BY LIN");
    ASSERT_EQ(a.size(), 4u);
    const struct {
        int lin;
        const char* cta;
        double deb, hab;
    } esperado[] = {{1, "62900000", 50, 0}, {2, "62900000", 30, 0}, {3, "62900000", 20, 0}, {4, "57200000", 0, 50}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(a[i][0].toInt(), esperado[i].lin);
        EXPECT_EQ(a[i][1].toString().trimmed(), esperado[i].cta);
        EXPECT_DOUBLE_EQ(a[i][3].toDouble(), esperado[i].deb) << i;
        EXPECT_DOUBLE_EQ(a[i][4].toDouble(), esperado[i].hab) << i;
    }
    EXPECT_EQ(a[2][2].toString().trimmed(), "G3");
    EXPECT_EQ(m.LineasAnalitica, 4);
    const auto o = con->Filas("SELECT LIN, OBR FROM CON078 ORDER BY LIN");
    ASSERT_EQ(o.size(), 2u);
    EXPECT_EQ(o[0][1].toInt(), 7);
    EXPECT_EQ(o[1][0].toInt(), 2);
}

// A line that asks for its account creates it once, in the 2008 chart, and
// leaves an existing one alone.
TEST_P(Asientos, LaLineaCreaSuCuentaSinTocarLaExistente) {
    con->Ejecutar("INSERT INTO CON415 (COD, NOM) VALUES ('57200001', 'Banco propio')");
    RegistroMaestro m = Maestro(20080310);
    ASSERT_EQ(GrabarAsiento(false, m), 0);
    for (const char* cuenta : {"57200001", "62900001"}) {
        RegistroDetalle d = Detalle(m, 1, cuenta, 50, 0);
        d.CrearCuenta = true;
        d.NombreCuenta = "Nueva";
        GrabarLineaAsiento(false, m, d);
    }
    const auto c = con->Filas("SELECT COD, NOM FROM CON415 ORDER BY COD");
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0][1].toString().trimmed(), "Banco propio");
    EXPECT_EQ(c[1][1].toString().trimmed(), "Nueva");
    EXPECT_EQ(Cuantas("CON413"), 1) << "the existing sub-account adds nothing";
}

// The removal takes every row of the entry, works and justification lines
// included, and nothing of another entry; series and period stay values.
TEST_P(Asientos, BorrarAsientoQuitaTodoLoSuyo) {
    for (const char* serie : {"O'B", "OB"}) {
        RegistroMaestro m = Maestro(20080310, serie);
        ASSERT_EQ(GrabarAsiento(false, m), 0);
        RegistroDetalle d = Detalle(m, 1, "62900000", 50, 0);
        d.ImporteAnalitica[0] = 50;
        d.ImporteObras[0] = 50;
        GrabarLineaAsiento(false, m, d);
        for (const char* t : {"CON059", "CON076", "CON027"})
            con->Ejecutar(QString("INSERT INTO %1 (EJE, SER, DOC, NUM) VALUES ('2008', ?, 1, 1)").arg(t), {serie});
        con->Ejecutar("INSERT INTO CON080 (EJE, SER, COD, LIN) VALUES ('2008', ?, 1, 1)", {serie});
    }
    EXPECT_FALSE(BorrarAsiento(false, "2008", "O'B", 1, true)) << "simulation";
    EXPECT_EQ(Cuantas("CON007"), 2);
    EXPECT_FALSE(BorrarAsiento(false, "2008", "O'B", 1, false));
    for (const char* t : {"CON006", "CON007", "CON025", "CON078", "CON059", "CON076", "CON027", "CON080"}) {
        const auto f = con->Filas(QString("SELECT SER FROM %1").arg(t));
        ASSERT_EQ(f.size(), 1u) << t;
        EXPECT_EQ(f[0][0].toString().trimmed(), "OB") << t;
    }
    // In a closed month the entry stays and the answer says so.
    con->Ejecutar("UPDATE CON020 SET MES = '  *' WHERE COD = '2008'");
    EXPECT_TRUE(BorrarAsiento(false, "2008", "OB", 1, false));
    EXPECT_EQ(Cuantas("CON007"), 1);
    EXPECT_FALSE(BorrarAsiento(false, "2008", "NADA", 9, false)) << "nothing to delete";
}

// Posting again under its own number keeps it and replaces the lines; an
// error inside the unit of the entry leaves nothing of it.
TEST_P(Asientos, RepostarConSuNumeroYDeshacerUnAsientoACaballo) {
    RegistroMaestro m = Maestro(20080310);
    ASSERT_EQ(GrabarAsiento(false, m), 0);
    GrabarLineaAsiento(false, m, Detalle(m, 1, "62900000", 50, 0));
    GrabarLineaAsiento(false, m, Detalle(m, 2, "57200000", 0, 50));
    RegistroMaestro segunda = Maestro(20080311);
    ASSERT_EQ(GrabarAsiento(false, segunda), 0);
    RegistroMaestro otra = Maestro(20080312);
    ASSERT_FALSE(BorrarAsiento(false, "2008", "A", 1, false));
    otra.Documento = 1;
    ASSERT_EQ(GrabarAsiento(false, otra), 0);
    EXPECT_EQ(otra.Documento, 1);
    GrabarLineaAsiento(false, otra, Detalle(otra, 1, "62800000", 50, 0));
    EXPECT_EQ(Lineas("2008", "A", 1), (std::vector<Apunte>{{1, "62800000", 50, 0}}));
    EXPECT_EQ(SiguienteAsiento(false, "2008", "A"), 3);
    try {
        db::UnidadTrabajo u(ConexionContabilidad(false));
        RegistroMaestro t = Maestro(20080313);
        ASSERT_EQ(GrabarAsiento(false, t), 0);
        GrabarLineaAsiento(false, t, Detalle(t, 1, "62900000", 50, 0));
        throw db::ErrorBD("corte");
    } catch (const db::ErrorBD&) {
    }
    EXPECT_EQ(Cuantas("CON006"), 2);
    EXPECT_EQ(Cuantas("CON007"), 1);
}

VKT_MOTORES_CONTABILIDAD(Asientos);

// Two workstations posting into one period and series: the number drawn by
// one and taken meanwhile by the other moves on to the next, and each entry
// keeps its own lines.
class DosPuestos : public ConContabilidad {};

TEST_P(DosPuestos, UnNumeroTomadoPorOtroPuestoPasaAlSiguiente) {
    auto s = ServidorFirebirdPruebas();
    const bool servidor = GetParam() == MotorPrueba::FirebirdServidor;
    auto otro = servidor ? db::TConexion::Firebird(con->Conexion->Base(), s.Usuario, s.Clave)
                         : db::TConexion::Firebird(con->Conexion->Base(), "SYSDBA", "masterkey");
    db::UnidadTrabajo u(ConexionContabilidad(false));
    // This workstation draws number 1; the other takes it and commits before
    // this one inserts its header.
    int numero = SiguienteAsiento(false, "2008", "A");
    EXPECT_EQ(numero, 1);
    otro->IniciarTransaccion();
    otro->Ejecutar("INSERT INTO CON006 (EJE, SER, COD, DES) VALUES ('2008', 'A', 1, 'Del otro puesto')");
    otro->Ejecutar("INSERT INTO CON007 (EJE, SER, COD, LIN, CTA, DEB) VALUES ('2008', 'A', 1, 1, '57000000', 9)");
    otro->Confirmar();
    contab::InsertarCabecera(false, "2008", "A", numero, true);
    EXPECT_EQ(numero, 2);
    RegistroMaestro m = Maestro(20080310);
    m.Documento = numero;
    ASSERT_EQ(GrabarAsiento(false, m), 0);
    EXPECT_EQ(m.Documento, 2);
    GrabarLineaAsiento(false, m, Detalle(m, 1, "62900000", 50, 0));
    RegistroMaestro tercera = Maestro(20080311);
    ASSERT_EQ(GrabarAsiento(false, tercera), 0);
    EXPECT_EQ(tercera.Documento, 3);
    u.Confirmar();
    EXPECT_EQ(Lineas("2008", "A", 1), (std::vector<Apunte>{{1, "57000000", 9, 0}}));
    EXPECT_EQ(Lineas("2008", "A", 2), (std::vector<Apunte>{{1, "62900000", 50, 0}}));
    const auto d = con->Filas("SELECT DES FROM CON006 ORDER BY COD");
    ASSERT_EQ(d.size(), 3u);
    EXPECT_EQ(d[0][0].toString().trimmed(), "Del otro puesto");
    EXPECT_EQ(d[1][0].toString().trimmed(), "Cobro");
}

// An invoice posted while the other workstation (or the accounting
// application) commits an entry at the number this one has just drawn, and
// a number whose lines stand without header: every entry stays, the invoice
// takes the next free number.
TEST_P(DosPuestos, LaFacturaNoBorraElAsientoDelOtroPuesto) {
    auto s = ServidorFirebirdPruebas();
    const bool servidor = GetParam() == MotorPrueba::FirebirdServidor;
    auto otro = servidor ? db::TConexion::Firebird(con->Conexion->Base(), s.Usuario, s.Clave)
                         : db::TConexion::Firebird(con->Conexion->Base(), "SYSDBA", "masterkey");
    CargarCuentasIVA(false);
    con->Ejecutar("INSERT INTO CON007 (EJE, SER, COD, LIN, CTA, DEB) VALUES ('2008', 'A', 2, 1, '55500000', 4)");
    std::vector<int> sacados;
    AlSacarNumeroAsiento() = [&](const QString& periodo, const QString& serie, int numero) {
        sacados.push_back(numero);
        otro->IniciarTransaccion();
        otro->Ejecutar("INSERT INTO CON006 (EJE, SER, COD, DES) VALUES (?, ?, ?, 'Del otro puesto')",
                       {periodo, serie, numero});
        otro->Ejecutar("INSERT INTO CON007 (EJE, SER, COD, LIN, CTA, DEB) VALUES (?, ?, ?, 1, '57000000', 9)",
                       {periodo, serie, numero});
        otro->Confirmar();
    };
    RegistroFactura f;
    InicializarRegistroFactura(f);
    f.Tipo = tfEmitida;
    f.Serie = "A";
    f.Fecha = 20080315;
    f.Factura = "A-1";
    f.CuentaCP = "43000001";
    f.NombreCP = "Cliente Uno";
    f.SubcuentaGI[1] = "70000000";
    f.ImporteGI[1] = 100;
    f.BaseIVA[1] = 100;
    f.PorcentajeIVA[1] = 21;
    f.CuotaIVA[1] = 21;
    f.Total = 121;
    for (int vez = 0; vez < 2; ++vez) {
        RegistroFactura g = f;
        const int r = ContabilizarFactura(false, g);
        EXPECT_EQ(r, 0) << g.TextoIncidencias.toStdString();
        EXPECT_EQ(g.Documento, vez == 0 ? 3 : 5) << "the next free number";
    }
    AlSacarNumeroAsiento() = nullptr;
    EXPECT_EQ(sacados, (std::vector<int>{1, 4}));
    for (int n : {1, 4}) EXPECT_EQ(Lineas("2008", "A", n), (std::vector<Apunte>{{1, "57000000", 9, 0}})) << n;
    EXPECT_EQ(Lineas("2008", "A", 2), (std::vector<Apunte>{{1, "55500000", 4, 0}}));
    for (int n : {3, 5}) EXPECT_EQ(Lineas("2008", "A", n).back(), (Apunte{3, "43000001", 121, 0})) << n;
    const auto d = con->Filas("SELECT COD, DES FROM CON006 ORDER BY COD");
    ASSERT_EQ(d.size(), 4u);
    EXPECT_EQ(d[0][1].toString().trimmed(), "Del otro puesto");
    EXPECT_EQ(d[2][1].toString().trimmed(), "Del otro puesto");
    EXPECT_EQ(d[2][0].toInt(), 4);
}

INSTANTIATE_TEST_SUITE_P(Motores, DosPuestos,
                         testing::Values(MotorPrueba::FirebirdEmbebido, MotorPrueba::FirebirdServidor),
                         NombreMotorPrueba);

}  // namespace
