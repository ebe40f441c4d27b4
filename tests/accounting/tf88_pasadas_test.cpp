// The remittance, collection and till-summary passes of the issued-documents
// posting run, and the hold on the period that keeps a second workstation's
// run out, over a company and its accounting database.
#include "accounting/BloqueoPeriodo.h"
#include "accounting/PasadasPrueba.h"
#include "accounting/TF88.h"
#include "banking/Remesas.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasFichero.h"
#include "einvoice/BorradoFacturas.h"
#include "platform/db/Conexion.h"

#include <QDate>

using namespace vkt;
using namespace vkt::test;

namespace {

class Pasadas : public ConPasadas {
protected:
    void SetUp() override {
        ConPasadas::SetUp();
        if (!con) return;
        Cambiar(16, "BDCON = ?", "COD = 1", {"EMP"});
    }
    // Remittance cod of bank banco on fecha with its lines (customer, total),
    // each carrying a receipt of invoice 2008.A.<cod> numbered as the line.
    void Remesa(int cod, int fecha, std::vector<std::pair<int, double>> lineas, int banco = 1) {
        double tot = 0;
        int lin = 0;
        for (auto [cli, t] : lineas) {
            tot += t;
            ++lin;
            Fila(30, {{"COD", cod}, {"LIN", lin}, {"ANO", 2008}, {"SER", "A"}, {"FAC", cod}, {"REC", lin}, {"CLI", cli},
                      {"TOT", t}, {"FVTO", 20080530}});
            Fila(28, {{"ANO", 2008}, {"SER", "A"}, {"FAC", cod}, {"COD", lin}, {"CLI", cli}, {"TOT", t}, {"REM", cod},
                      {"COB", "*"}, {"FPAG", fecha}, {"IMPCOB", t}, {"BAN", 1}, {"DOCCON", 0}});
        }
        Fila(29, {{"COD", cod}, {"FEC", fecha}, {"CODENT", banco}, {"TOT", tot}, {"BDCON", "EMP"}, {"DOCCON", 0},
                  {"BOR", ""}, {"MOD", ""}});
    }
    std::unique_ptr<TF88> Emision(bool soloDe = true) {
        auto f = Abrir<TF88>();
        if (soloDe) {
            f->FacturasEmitidas->SetText("");
            f->Cierres->SetText("");
        }
        return f;
    }
};

// A remittance of three receipts: the bank debited with the total, each
// customer credited on the line after its own; bank without sub-account and
// remittance without accounting database are incidences.
TEST_P(Pasadas, RemesaDeTresRecibos) {
    Remesa(1, 20080410, {{1, 10}, {12, 20}, {1, 30}});
    Remesa(2, 20080411, {{1, 5}}, 2);
    Remesa(3, 20080412, {{1, 7}});
    Cambiar(29, "BDCON = ''", "COD = 3");
    auto f = Emision();
    f->Barra1Funcion(1);
    EXPECT_EQ(Lineas("2008", "R", 1), (std::vector<Apunte>{{1, "57200000", 60, 0},
                                                            {2, "43000001", 0, 10},
                                                            {3, "43000012", 0, 20},
                                                            {4, "43000001", 0, 30}}))
        << Listado.join("\n").toStdString();
    EXPECT_EQ(Contab("SELECT DES FROM CON007 WHERE SER = 'R' AND LIN = 2"),
              QStringList({QString::fromUtf8("Remesa Nº 1. Vencimiento 30/05/2008")}));
    EXPECT_EQ(Grupo("REMESAS", "NUEVO"), QStringList({QString::fromUtf8("1 | 10/04/2008 | 2008.R.1 | Remesa Nº 1")}));
    EXPECT_EQ(Grupo("REMESAS", "INCIDENCIAS"),
              QStringList({"2 | 11/04/2008 | No se ha definido la cuenta contable del Banco",
                           QString::fromUtf8("3 | 12/04/2008 | La remesa no tiene indicado Base de Datos de "
                                             "Contabilización")}));
    EXPECT_EQ(Texto("SELECT COD, PERCON, SERCON, DOCCON FROM F29 ORDER BY COD"),
              QStringList({"1/2008/R/1", "2///0", "3///0"}));
    EXPECT_TRUE(Grupo("COBROS", "NUEVO").isEmpty()) << "remitted receipts are posted by their remittance";
}

// The customers' full-length accounts complete to the digits in the
// remittance and collection passes; a rest longer than the digits refuses the
// document, which keeps no entry.
TEST_P(Pasadas, CuentaCompletaEnRemesasYCobros) {
    Cambiar(10, "CTA = ?", "COD = 12", {"4300000012"});
    Fila(10, {{"COD", 13}, {"NOM", "Cliente Largo"}, {"CTA", "4300123456"}});
    Remesa(1, 20080410, {{12, 20}});
    Remesa(2, 20080411, {{13, 5}});
    Fila(28, {{"ANO", 2008}, {"SER", "A"}, {"FAC", 9}, {"COD", 1}, {"CLI", 12}, {"TOT", 50.0}, {"IMPCOB", 50.0},
              {"COB", "*"}, {"FPAG", 20080420}, {"CTACOB", "57000001"}, {"DOCCON", 0}, {"REM", 0}});
    Fila(28, {{"ANO", 2008}, {"SER", "A"}, {"FAC", 9}, {"COD", 2}, {"CLI", 13}, {"TOT", 50.0}, {"IMPCOB", 50.0},
              {"COB", "*"}, {"FPAG", 20080420}, {"CTACOB", "57000001"}, {"DOCCON", 0}, {"REM", 0}});
    auto f = Emision();
    f->Barra1Funcion(1);
    EXPECT_EQ(Lineas("2008", "R", 1), (std::vector<Apunte>{{1, "57200000", 20, 0}, {2, "43000012", 0, 20}}))
        << Listado.join("\n").toStdString();
    EXPECT_EQ(Lineas("2008", "C", 1), (std::vector<Apunte>{{1, "57000001", 50, 0}, {2, "43000012", 0, 50}}));
    const QString excede = QString::fromUtf8("La cuenta 4300123456 excede los dígitos contables");
    EXPECT_EQ(Grupo("REMESAS", "INCIDENCIAS"), QStringList({"2 | 11/04/2008 | " + excede}));
    EXPECT_EQ(Grupo("COBROS", "INCIDENCIAS"), QStringList({"2008.A.9.2 | 20/04/2008 | " + excede}));
    EXPECT_EQ(Cuantas("CON006"), 2);
    EXPECT_EQ(Texto("SELECT COD, DOCCON FROM F29 ORDER BY COD"), QStringList({"1/1", "2/0"}));
}

// A changed remittance loses its old entry; dated on its period's first or
// last day it takes a new number, inside it keeps its own.
TEST_P(Pasadas, RemesaModificadaPorSuFecha) {
    const struct {
        int fecha;
        int numero;
    } casos[] = {{20080101, 3}, {20080615, 1}, {20081231, 3}};
    for (const auto& c : casos) {
        con->Ejecutar("DELETE FROM CON006");
        con->Ejecutar("DELETE FROM CON007");
        Empresa("DELETE FROM F28 ");
        Empresa("DELETE FROM F29 ");
        Empresa("DELETE FROM F30 ");
        Remesa(1, 20080410, {{1, 10}});
        Remesa(2, 20080411, {{1, 20}});
        auto f = Emision();
        f->Barra1Funcion(1);
        Cambiar(29, "MOD = '*', FEC = ?, TOT = 15", "COD = 1", {c.fecha});
        Cambiar(30, "TOT = 15", "COD = 1");
        Listado.clear();
        f->Barra1Funcion(1);
        // The old entry is gone either way; the other remittance keeps number 2.
        EXPECT_EQ(Contab("SELECT FEC, DEB FROM CON006 WHERE COD = ?", {c.numero}),
                  QStringList({QString("%1/15").arg(c.fecha)}))
            << c.fecha;
        EXPECT_EQ(Cuantas("CON006"), 2) << c.fecha;
        EXPECT_EQ(Texto("SELECT DOCCON, MOD FROM F29 WHERE COD = 1"), QStringList({QString("%1/").arg(c.numero)})) << c.fecha;
        EXPECT_EQ(Grupo("REMESAS", "MODIFICADO").size(), 1) << c.fecha << Listado.join("\n").toStdString();
    }
}

// A posted remittance deleted by the remittance's own delete: the entry goes,
// its lines and header are purged, and its receipts keep what the delete
// left them (freed, so the collection pass posts them on their own).
TEST_P(Pasadas, RemesaBorradaSePurga) {
    Remesa(1, 20080410, {{1, 10}, {12, 20}});
    auto f = Emision();
    f->Barra1Funcion(1);
    ASSERT_EQ(Cuantas("CON006"), 1);
    EliminarRemesa(1);
    const auto recibos = Texto("SELECT FAC, COD, REM FROM F28 ORDER BY COD");
    const int antes = Cuantas("CON007");
    Listado.clear();
    f->Barra1Funcion(3);
    EXPECT_EQ(Cuantas("CON007"), antes) << "the simulation removes nothing";
    EXPECT_EQ(Grupo("REMESAS", "BORRADO"), QStringList({"1 | 10/04/2008 | 2008.R.1"}));
    Listado.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(Grupo("REMESAS", "BORRADO"), QStringList({"1 | 10/04/2008 | 2008.R.1"})) << Listado.join("\n").toStdString();
    EXPECT_EQ(Contab("SELECT COUNT(*) FROM CON007 WHERE SER = 'R'"), QStringList({"0"}));
    EXPECT_TRUE(Texto("SELECT COD FROM F29").isEmpty());
    EXPECT_TRUE(Texto("SELECT COD FROM F30").isEmpty());
    EXPECT_EQ(Texto("SELECT FAC, COD, REM FROM F28 ORDER BY COD"), recibos) << "the purge leaves the receipts alone";
}

// Which receipts the collection pass takes, and against which account; a
// posted receipt deleted through the invoice's delete loses its entry and
// is purged, whatever the delete blanked.
TEST_P(Pasadas, CobrosSeleccionYCuenta) {
    const struct {
        int cod;
        Campos campos;
    } recibos[] = {
        {1, {{"CTACOB", "57000001"}}},                  // its own account
        {2, {{"CTACOB", "57000001"}, {"BAN", 1}}},      // the bank's wins
        {3, {{"CTACOB", "57000001"}, {"REM", 7}}},      // in a remittance
        {4, {{"CTACOB", "57000001"}, {"COB", ""}}},     // not collected
        {5, {{"CTACOB", "57000001"}, {"TEXTO", "AG"}}}, // member of a group
        {6, {}},                                         // neither bank nor account
        {7, {{"CTACOB", "57000001"}, {"FPAG", 20090105}}},  // outside the period
    };
    for (const auto& r : recibos) {
        Campos c{{"ANO", 2008}, {"SER", "A"}, {"FAC", 1}, {"COD", r.cod}, {"CLI", 1}, {"TOT", 50.0}, {"IMPCOB", 50.0},
                 {"COB", "*"}, {"FPAG", 20080420}, {"DOCCON", 0}, {"REM", 0}, {"BOR", ""}, {"MOD", ""}};
        for (const auto& e : r.campos) {
            auto it = std::find_if(c.begin(), c.end(), [&](auto& x) { return QString(x.first) == e.first; });
            if (it != c.end()) it->second = e.second;
            else c.push_back(e);
        }
        Fila(28, c);
    }
    auto f = Emision();
    f->Barra1Funcion(1);
    EXPECT_EQ(Grupo("COBROS", "NUEVO"), QStringList({"2008.A.1.1 | 20/04/2008 | 2008.C.1 | Cliente Uno",
                                                       "2008.A.1.2 | 20/04/2008 | 2008.C.2 | Cliente Uno"}))
        << Listado.join("\n").toStdString();
    EXPECT_EQ(Lineas("2008", "C", 1), (std::vector<Apunte>{{1, "57000001", 50, 0}, {2, "43000001", 0, 50}}));
    EXPECT_EQ(Lineas("2008", "C", 2), (std::vector<Apunte>{{1, "57200000", 50, 0}, {2, "43000001", 0, 50}}));
    EXPECT_EQ(Contab("SELECT DES FROM CON006 WHERE COD = 1"), QStringList({"Recibo 2008.A.1.1"}));

    // The invoice's delete keeps its posted receipts as removed, blanking
    // their collection; the next run removes their entries and purges them.
    BorrarRecibosFacturas(2008, "A", 1, 1);
    const auto simulado = Texto("SELECT COD, BOR, DOCCON FROM F28 ORDER BY COD");
    Listado.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(Grupo("COBROS", "BORRADO"),
              QStringList({"2008.A.1.1 | 2008.C.1 | Cliente Uno", "2008.A.1.2 | 2008.C.2 | Cliente Uno"}))
        << Listado.join("\n").toStdString();
    EXPECT_EQ(Cuantas("CON006"), 0);
    EXPECT_TRUE(Texto("SELECT COD FROM F28 WHERE COD IN (1, 2)").isEmpty()) << simulado.join(" ").toStdString();
}

class CierresTienda : public Pasadas {
protected:
    void SetUp() override {
        Pasadas::SetUp();
        if (!con) return;
        ParametrosActual().SiUtilizacionTPV = true;
    }
    // Summary cod of shop 1 on fecha, 100 at 21 %, one income line and its
    // collections (account).
    void Cierre(int cod, int fecha, Campos extra, std::vector<QString> cobros) {
        Campos c{{"TIE", 1},       {"FEC", fecha},     {"COD", cod},      {"SER", "A"},    {"CLI", 1},
                 {"TICINI", "T/15"}, {"TICFIN", "T/42"}, {"NTIC", 28},      {"BIVA1", 100.0}, {"PIVA1", 21.0},
                 {"CIVA1", 21.0},  {"TOT", 121.0},    {"DOCCON", 0},     {"BOR", ""},     {"MOD", ""}};
        for (const auto& e : extra) {
            auto it = std::find_if(c.begin(), c.end(), [&](auto& x) { return QString(x.first) == e.first; });
            if (it != c.end()) it->second = e.second;
            else c.push_back(e);
        }
        Fila(415, c);
        Fila(417, {{"TIE", 1}, {"FEC", fecha}, {"COD", cod}, {"LIN", 1}, {"CTAING", "70500000"}, {"IMP", 100.0}});
        int lin = 0;
        for (const QString& cta : cobros)
            Fila(416, {{"TIE", 1}, {"FEC", fecha}, {"COD", cod}, {"LIN", ++lin}, {"TOT", 121.0 / cobros.size()},
                       {"FPAG", fecha}, {"CTACOB", cta}, {"DOCCON", 0}, {"BOR", ""}});
    }
    std::unique_ptr<TF88> Tpv() {
        auto f = Abrir<TF88>();
        f->FacturasEmitidas->SetText("");
        f->Remesas->SetText("");
        f->Cobros->SetText("");
        return f;
    }
};

// A summary without invoice posts the ticket range with key 3 and the count
// of tickets, one invoiced posts that invoice with key 11; each collection
// gets its two-line entry.
TEST_P(CierresTienda, TiquesOFacturaYSusCobros) {
    Cierre(1, 20080505, {}, {"57000001"});
    Cierre(2, 20080506, {{"NFAC", "F-9"}}, {"57000001"});
    auto f = Tpv();
    EXPECT_TRUE(f->Cierres->isVisible());
    f->Barra1Funcion(1);
    EXPECT_EQ(Contab("SELECT FAC, DES, CLAVE, TOTFAC FROM CON006 WHERE SER = 'V' ORDER BY COD"),
              QStringList({"T/15-42/Venta tiques T/15 al 42/3/121", "/Cobro tiques T/15 al 42//",
                           QString::fromUtf8("F-9/Factura tique Nº F-9/11/121"),
                           QString::fromUtf8("/Cobro factura tique Nº F-9//")}))
        << Listado.join("\n").toStdString();
    EXPECT_EQ(Grupo("AGRUPACIONES DE TICKET", "NUEVO"),
              QStringList({"05/05/2008.1 | 05/05/2008 | 2008.V.1 | Venta tiques T/15 al 42",
                           "05/05/2008.1 | 05/05/2008 | 2008.V.2 |    Cobro Venta tiques T/15 al 42",
                           QString::fromUtf8("06/05/2008.2 | 06/05/2008 | 2008.V.3 | Factura tique Nº F-9"),
                           QString::fromUtf8("06/05/2008.2 | 06/05/2008 | 2008.V.4 |    Cobro Factura tique Nº F-9")}));
    EXPECT_EQ(Lineas("2008", "V", 2), (std::vector<Apunte>{{1, "57000001", 121, 0}, {2, "43000001", 0, 121}}));
    EXPECT_EQ(Texto("SELECT COD, LIN, DOCCON FROM F416 ORDER BY COD, LIN"), QStringList({"1/1/2", "2/1/4"}));
    EXPECT_EQ(Texto("SELECT COD, DOCCON, MOD FROM F415 ORDER BY COD"), QStringList({"1/1/", "2/3/"}));
}

// One collection without account: reported, and the summary stays selected
// until it has its entry; then the summary is posted again under its number.
TEST_P(CierresTienda, CobroSinCuentaDejaElCierreSeleccionado) {
    Cierre(1, 20080505, {}, {"57000001", ""});
    auto f = Tpv();
    f->Barra1Funcion(1);
    EXPECT_EQ(Grupo("AGRUPACIONES DE TICKET", "INCIDENCIAS"),
              QStringList({"05/05/2008.1 | 05/05/2008 | el Cobro no tiene asignado Subcuenta contable"}))
        << Listado.join("\n").toStdString();
    EXPECT_EQ(Texto("SELECT DOCCON, MOD FROM F415"), QStringList({"1/*"}));
    Cambiar(416, "CTACOB = '57000002'", "LIN = 2");
    Listado.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(Texto("SELECT DOCCON, MOD FROM F415"), QStringList({"1/"}));
    EXPECT_EQ(Texto("SELECT LIN, DOCCON FROM F416 ORDER BY LIN"), QStringList({"1/2", "2/3"}));
    EXPECT_EQ(Grupo("AGRUPACIONES DE TICKET", "MODIFICADO").size(), 2) << Listado.join("\n").toStdString();
    EXPECT_EQ(Contab("SELECT COUNT(*) FROM CON006"), QStringList({"3"}));
}

// The shop in the label only with several shops; the generic mark read in
// the chart of the summary's date keeps a generic sub-account as it is.
TEST_P(CierresTienda, EtiquetaYCuentaGenerica) {
    for (const char* t : {"CON005", "CON415"})
        con->Ejecutar(QString("INSERT INTO %1 (COD, NOM, GEN) VALUES ('43000001', 'Generico', ?)").arg(t),
                      {QString(t) == "CON005" ? "*" : ""});
    Cierre(1, 20071231, {}, {});
    Cierre(2, 20080101, {}, {});
    ParametrosActual().SiMultiTienda = true;
    auto f = Tpv();
    f->Periodo->SetText("2007");
    f->PeriodoSalidaconCambio();
    f->Barra1Funcion(1);
    EXPECT_EQ(Grupo("AGRUPACIONES DE TICKET", "NUEVO"),
              QStringList({"1.31/12/2007.1 | 31/12/2007 | 2007.V.1 | Venta tiques T/15 al 42"}));
    Listado.clear();
    f->Periodo->SetText("2008");
    f->PeriodoSalidaconCambio();
    f->Barra1Funcion(1);
    EXPECT_EQ(Grupo("AGRUPACIONES DE TICKET", "NUEVO"),
              QStringList({"1.01/01/2008.2 | 01/01/2008 | 2008.V.1 | Venta tiques T/15 al 42"}));
    EXPECT_EQ(Contab("SELECT NOM FROM CON005"), QStringList({"Generico"})) << "generic in the 1990 chart";
    EXPECT_EQ(Contab("SELECT NOM FROM CON415"), QStringList({"Cliente Uno"}));
}

// A deleted summary: its entry and its collections' entries go, with its
// collection and income rows.
TEST_P(CierresTienda, CierreBorradoSePurga) {
    Cierre(1, 20080505, {}, {"57000001"});
    auto f = Tpv();
    f->Barra1Funcion(1);
    Cambiar(415, "BOR = '*'", "COD = 1");
    Listado.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(Grupo("AGRUPACIONES DE TICKET", "BORRADO"), QStringList({"05/05/2008.1 | 05/05/2008 | 2008.V.1"}));
    EXPECT_EQ(Cuantas("CON006"), 0);
    for (const char* t : {"F415", "F416", "F417"}) EXPECT_TRUE(Texto(QString("SELECT COD FROM %1").arg(t)).isEmpty()) << t;
}

// A second workstation posting the period: this one's run names the holder
// and the time and offers to release the hold, No proposed; No posts nothing
// and keeps the hold; the run goes once the other has finished.
TEST_P(Pasadas, OtroPuestoContabilizandoElPeriodo) {
    Remesa(1, 20080410, {{1, 10}});
    std::shared_ptr<db::TConexion> otra;
    if (GetParam() == MotorPrueba::Escritorio)
        otra = db::TConexion::Escritorio(empresa.Carpeta.Fichero("EMP"));
    else if (GetParam() == MotorPrueba::FirebirdEmbebido)
        GTEST_SKIP() << "the embedded engine serves one workstation";
    else {
        const auto s = ServidorFirebirdPruebas();
        otra = db::TConexion::Firebird(empresa.Conexion->Base(), s.Usuario, s.Clave);
    }
    TablaFichero t = AbrirTablaFichero(460);
    t.Conexion = otra.get();
    auto f = Emision();
    {
        auto suyo = BloqueoPeriodo::Tomar(t, "2008", "OTRO-PUESTO:1");
        ASSERT_TRUE(suyo);
        const auto fila = Empresa("SELECT FEC, HOR FROM F460");
        ASSERT_EQ(fila.size(), 1u);
        const QString desde = QDate::fromString(fila[0][0].toString(), "yyyyMMdd").toString("dd/MM/yyyy") + " " +
                              fila[0][1].toString().trimmed();
        f->Barra1Funcion(1);
        ASSERT_EQ(avisos.Preguntas.size(), 1u);
        EXPECT_EQ(avisos.Preguntas[0].Linea1, QString::fromUtf8("Otro puesto está contabilizando este periodo"));
        EXPECT_EQ(avisos.Preguntas[0].Linea2, "Equipo OTRO-PUESTO, desde " + desde + QString::fromUtf8(". ¿Desea liberar el periodo?"));
        EXPECT_FALSE(avisos.Preguntas[0].SiPropuesto);
        EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join("; ").toStdString();
        EXPECT_TRUE(Titulos.isEmpty());
        EXPECT_EQ(Cuantas("CON006"), 0);
        EXPECT_EQ(Texto("SELECT PUE FROM F460"), QStringList({"OTRO-PUESTO:1"})) << "No keeps the hold";
        EXPECT_FALSE(BloqueoPeriodo::Tomar(t, "2008", "TERCERO:1")) << "one holder at a time";
        EXPECT_TRUE(BloqueoPeriodo::Tomar(t, "2007", "TERCERO:1")) << "other periods are free";
    }
    avisos.Lineas.clear();
    avisos.Preguntas.clear();
    f->Barra1Funcion(1);
    EXPECT_EQ(Cuantas("CON006"), 1) << avisos.Lineas.join("; ").toStdString();
    EXPECT_TRUE(avisos.Preguntas.empty());
    // Released after the run, the refused one too.
    EXPECT_TRUE(Texto("SELECT PER FROM F460").isEmpty());
    EXPECT_TRUE(BloqueoPeriodo::Tomar(t, "2008", "OTRO-PUESTO:1"));
}

// A hold left by another computer that stopped: Yes releases it, the release
// is logged, and the run posts; a hold taken again meanwhile is not released.
TEST_P(Pasadas, BloqueoDeOtroEquipoSeLibera) {
    using T = db::TipoDato;
    auto comun = empresa.CrearOtraAplicacion(45, "COM");
    std::vector<db::DefColumna> log{Columna("COD", T::Entero, 0, 1), Columna("FEC", T::Entero), Columna("HOR", T::Entero),
                                    Columna("USU", T::Entero), Columna("BDAT", T::Texto, 6), Columna("OPE", T::Entero),
                                    Columna("APL", T::Texto, 6), Columna("FIC", T::Entero)};
    for (int i = 1; i <= 6; ++i) log.push_back(Columna(QStringLiteral("CLA%1").arg(i), T::Texto, 40));
    empresa.CrearTablaOtra(45, 15, log);
    empresa.CrearTablaOtra(45, 13, {Columna("USU", T::Entero, 0, 1), Columna("PRO", T::Texto, 6, 2),
                                    Columna("FIC", T::Entero, 0, 3), Columna("GRA", T::Texto, 1),
                                    Columna("BOR", T::Texto, 1)});
    empresa.App->HayVKTComun = true;
    empresa.App->NumeroUsuario = 7;
    Remesa(1, 20080410, {{1, 10}});
    Fila(460, {{"PER", "2008"}, {"PUE", "equipo-parado:4242"}, {"FEC", 20081230}, {"HOR", "17:05:09"}});
    AvisosGrabados respuestas;
    ui::EstablecerServicioAvisos(&respuestas);
    auto f = Emision();
    respuestas.cola = {true};
    respuestas.respuesta = false;
    f->Barra1Funcion(1);
    ui::EstablecerServicioAvisos(&avisos);
    EXPECT_EQ(respuestas.preguntas,
              QStringList({QString::fromUtf8("Otro puesto está contabilizando este periodo|Equipo equipo-parado, desde "
                                             "30/12/2008 17:05:09. ¿Desea liberar el periodo?")}));
    EXPECT_EQ(respuestas.propuestos, std::vector<bool>({false}));
    EXPECT_EQ(Cuantas("CON006"), 1) << respuestas.avisos.join("; ").toStdString();
    EXPECT_TRUE(Texto("SELECT PER FROM F460").isEmpty());
    EXPECT_EQ(Textos(comun->LeerFilas("SELECT USU, OPE, FIC, CLA1, CLA2, CLA3, CLA4 FROM COM015")),
              QStringList({"7/2/460/2008/equipo-parado:4242/20081230/17:05:09"}));
    // A release for a hold that changed hands meanwhile removes nothing.
    Fila(460, {{"PER", "2008"}, {"PUE", "equipo-nuevo:7"}, {"FEC", 20081231}, {"HOR", "09:00:00"}});
    EXPECT_FALSE(BloqueoPeriodo::Liberar("2008", TitularBloqueo{"equipo-parado:4242", 20081230, "17:05:09"}));
    EXPECT_EQ(Texto("SELECT PUE FROM F460"), QStringList({"equipo-nuevo:7"}));
    empresa.App->HayVKTComun = false;
}

// A user without the save right on the files a run marks as posted: the run
// writes nothing and says so, for TF88's invoices and remittances.
TEST_P(Pasadas, SinDerechoDeGrabarNoContabiliza) {
    Remesa(1, 20080410, {{1, 10}});
    for (int fichero : {29, 19}) {
        SinDerecho(fichero);
        avisos.Lineas.clear();
        auto f = Emision(false);
        f->Barra1Funcion(1);
        EXPECT_EQ(avisos.Lineas, QStringList({AvisoSinGrabar()})) << fichero;
        EXPECT_EQ(Cuantas("CON006"), 0) << fichero;
        EXPECT_EQ(Texto("SELECT DOCCON FROM F29"), QStringList({"0"})) << fichero;
        EXPECT_TRUE(Texto("SELECT PER FROM F460").isEmpty()) << fichero;
    }
    // The simulation writes nothing of the program's: it runs.
    avisos.Lineas.clear();
    auto f = Emision();
    f->Barra1Funcion(3);
    EXPECT_FALSE(avisos.Lineas.contains(AvisoSinGrabar()));
    EXPECT_EQ(Titulos, QStringList({QString::fromUtf8("Resultado de la simulación")}));
}

VKT_MOTORES_CONTABILIDAD(Pasadas);
VKT_MOTORES_CONTABILIDAD(CierresTienda);

}  // namespace
