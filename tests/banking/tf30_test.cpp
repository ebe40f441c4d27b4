// The remittance form on every engine: option 30 opens it, the pending
// receipts are searched, ticked and saved as one transaction, released and
// deleted, and the bank file of each norm is written from the saved
// remittance; two workstations on the Firebird server never remit one
// receipt twice.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <chrono>
#include <future>
#include <thread>

#include "banking/LectorRemesas.h"
#include "banking/Remesas.h"
#include "banking/SEPA.h"
#include "data/Configuracion.h"
#include "banking/TF30.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Paneles.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

const QString S = QStringLiteral("*");

// The pending receipts of 2026 for remittance n.
BusquedaRemesa Pendientes(int n) {
    BusquedaRemesa b;
    b.Remesa = n;
    b.Ano = 2026;
    return b;
}

class RemesasPrueba : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(5, 7, 10, 15, 16, 19, 28, 29, 30);
        empresa.App->Moneda = MoEuros;
        QDir(empresa.Carpeta.Ruta()).mkpath("Q19");
        QDir(empresa.Carpeta.Ruta()).mkpath("Q58");
        Fila(16, {{"COD", 1}, {"NIF", "B-12.345.678"}, {"NOM", "Mi Empresa"}, {"DIR", "Calle Mayor 1"},
                  {"POB", "Valencia"}, {"PRO", "Valencia"}, {"RUTN19", "C:\\Q19"}, {"RUTN58", "C:\\Q58\\"}});
        Fila(7, {{"COD", 3}, {"NOM", "Banco"}, {"CCC", "ES7921000813610123456789"}, {"SWIFT", "CAIXESBBXXX"},
                 {"CTACON", "5720001"}, {"SUF", 1}, {"NOMENT", "CAIXA"}});
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}, {"TIP", 2}});
        Fila(15, {{"COD", "P"}, {"NOM", "Pedidos"}, {"TIP", 1}});
        for (auto [cod, nom, nif, ccc] :
             {std::tuple{7, "Ana Ruiz", "12345678Z", "ES4800490001512345678901"}, {8, "Luis Gil", "", ""}})
            Fila(10, {{"COD", cod}, {"NOM", nom}, {"NIF", nif}, {"CCC", ccc}, {"SWIFT", "BSCHESMMXXX"}});
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 1}, {"CLI", 7}, {"NOM", "Ana Ruiz"}, {"FEC", 20260105}});
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 2}, {"CLI", 8}, {"NOM", "Luis Gil"}, {"FEC", 20260106}});
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 3}, {"CLI", 7}, {"BOR", S}});
        // Pending 1/1, 1/2 (type 2) and 2/1; collected 1/3; grouped 1/4; an advance 1/5; removed invoice 3/1.
        Recibo(1, 1, 7, 100.00, 20260210, {});
        Recibo(1, 2, 7, 50.25, 20260310, {{"TIP", 2}});
        Recibo(2, 1, 8, 10.00, 20260210, {});
        Recibo(1, 3, 7, 5.00, 20260210, {{"COB", S}});
        Recibo(1, 4, 7, 5.00, 20260210, {{"TEXTO", "2026A    0000000100001"}});
        Recibo(1, 5, 7, 5.00, 20260210, {{"ANT", S}});
        Recibo(3, 1, 7, 7.00, 20260210, {});
    }
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Recibo(int fac, int cod, int cli, double tot, int fvto, std::vector<std::pair<const char*, QVariant>> mas) {
        std::vector<std::pair<const char*, QVariant>> c{{"ANO", 2026}, {"SER", "A"},   {"FAC", fac},    {"COD", cod},
                                                        {"CLI", cli},  {"TOT", tot},   {"IMPPEN", tot}, {"FVTO", fvto},
                                                        {"TIP", 1},    {"CCC", cli == 7 ? "ES4800490001512345678901" : ""}};
        for (auto& m : mas) {
            for (auto& x : c)
                if (QString(x.first) == m.first) x.second = m.second, m.first = nullptr;
            if (m.first) c.push_back(m);
        }
        Fila(28, c);
    }
    void Abrir() {
        RegistrarRemesas();
        forma.reset(static_cast<TF30*>(CrearFormulario(30)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    TEntrada* E(const char* n) { return forma->Controles[n]; }
    // A new remittance with the receipts the search finds.
    void Buscar(int cuenta = 3) {
        E("CuentaDeCargo")->SetVe(cuenta);
        forma->CuentadeCargoSalidaconCambio();
        forma->Barra1Funcion(5);
    }
    void Pulsar(int lin) {
        E("Linea")->SetVe(lin);
        forma->Barra1->SalidaCampoClave(1, E("Linea"));
    }
    QVariantList Rec(int fac, int cod, const QString& campos) {
        const auto f = Filas("SELECT " + campos + " FROM " + Tabla(28) + " WHERE FAC = ? AND COD = ?", {fac, cod});
        return f.empty() ? QVariantList() : f[0];
    }
    QStringList Claves() {
        QStringList r;
        db::TTablaMemoria& t = *forma->Lineas;
        for (t.First(); !t.Eof(); t.Next())
            r << t.Valor("FAC").toString() + "." + t.Valor("REC").toString() + (t.Valor("INCLU").toString() == S ? "*" : "");
        return r;
    }
    QString Fichero(const QString& carpeta, int n, const QString& ext) {
        return empresa.Carpeta.Ruta() + "/" + carpeta + "/" + empresa.App->BDatos +
               QString::number(n).rightJustified(5, '0') + ext;
    }
    void Captura(const char* nombre) {
        const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS");
        const QString ruta = carpeta.isEmpty() ? empresa.Carpeta.Fichero(QString::fromLatin1(nombre) + ".png")
                                               : QDir(carpeta).filePath(QString::fromLatin1(nombre) + ".png");
        EXPECT_TRUE(forma->grab().save(ruta));
    }
    std::unique_ptr<TF30> forma;
};

TEST_P(RemesasPrueba, LaOpcion30BuscaMarcaYGrabaLaRemesa) {
    Abrir();
    EXPECT_EQ(forma->windowTitle(), "Remesas Bancarias");
    // First activation with NOR 0: norm 58 and its charge date.
    EXPECT_EQ(E("Norma")->Ve(), 1);
    EXPECT_EQ(E("TipoCargo")->Ve(), 2);
    EXPECT_EQ(E("Remesa")->Ve(), 1);
    Buscar();
    EXPECT_EQ(E("Cuenta")->Text(), "ES7921000813610123456789");
    EXPECT_EQ(forma->Controles.Consulta("CuentaDeCargo")->Salida->text().trimmed(), "Banco");
    // Neither collected, grouped, advanced nor of a removed invoice.
    EXPECT_EQ(Claves(), (QStringList{"1.1*", "1.2*", "2.1*"}));
    EXPECT_EQ(E("TotalRecibos")->Ve(), 3);
    EXPECT_DOUBLE_EQ(E("Total")->V(), 160.25);
    Pulsar(2);  // clicking a line unticks it
    EXPECT_EQ(Claves(), (QStringList{"1.1*", "1.2", "2.1*"}));
    EXPECT_DOUBLE_EQ(E("Total")->V(), 110.00);
    // Unsaved: moving away asks, and No stays.
    forma->Barra1Funcion(11);
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(
                                   "El Registro se ha modificado y no ha realizar la grabación / ¿Confirma ir al registro "
                                   "siguiente?")});
    EXPECT_EQ(forma->Lineas->RecordCount(), 3);
    Captura("tf30_remesa");
    forma->Barra1Funcion(1);
    EXPECT_EQ(Rec(1, 1, "REM, COB, IMPCOB, IMPPEN, BAN, CTACOB, FPAG"),
              (QVariantList{1, "*", 100.0, 0.0, 3, "5720001", Hoy()}));
    EXPECT_EQ(Rec(1, 2, "REM, COB")[0].toInt(), 0);
    EXPECT_EQ(Filas("SELECT REC, TOT, NOMENT, MOD, NOR FROM " + Tabla(29) + " WHERE COD = 1")[0],
              (QVariantList{2, 110.0, "CAIXA", "*", 1}));
    EXPECT_EQ(Filas("SELECT LIN, FAC, REC FROM " + Tabla(30) + " WHERE COD = 1 ORDER BY LIN"),
              (std::vector<QVariantList>{{1, 1, 1}, {2, 2, 1}}));
    EXPECT_EQ(Filas("SELECT BLOCK FROM " + Tabla(19) + " WHERE COD = 1")[0][0].toString(), "*");
    // A blank new remittance follows: no account, and no bank name beside it.
    EXPECT_EQ(E("Remesa")->Ve(), 2);
    EXPECT_EQ(forma->Lineas->RecordCount(), 0);
    EXPECT_EQ(E("CuentaDeCargo")->Ve(), 0);
    EXPECT_EQ(forma->Controles.Consulta("CuentaDeCargo")->Salida->text().trimmed(), "");
    EXPECT_EQ(E("Cuenta")->Text().trimmed(), "");
}

TEST_P(RemesasPrueba, LosCasosQueNoGrabanYLosQueLiberan) {
    Abrir();
    // Every line unticked: nothing is written.
    Buscar();
    forma->BitBtn1Click();
    EXPECT_EQ(Claves(), (QStringList{"1.1", "1.2", "2.1"}));
    forma->Barra1Funcion(1);
    EXPECT_TRUE(avisos.Mensajes.contains("No ha seleccionado ningun recibo / "));
    EXPECT_EQ(Contar(29), 0);
    forma->BitBtn1Click();
    // The payment-type filter, and the removed invoice never shows.
    E("Tipo")->SetVe(2);
    forma->Barra1Funcion(5);
    EXPECT_EQ(Claves(), (QStringList{"1.2*"}));
    E("Tipo")->SetVe(0);
    forma->Barra1Funcion(5);
    forma->Barra1Funcion(1);
    ASSERT_EQ(Contar(29), 1);
    // The search on the number of a live remittance.
    E("Remesa")->SetVe(1);
    forma->Barra1Funcion(5);
    EXPECT_TRUE(avisos.Mensajes.contains(QString::fromUtf8("La remesa Nº 1 ya existe / ")));
    // Loaded, one line unticked and saved again: that receipt is released, the lines renumbered.
    forma->RemesaSalidaconCambio();
    EXPECT_EQ(Claves(), (QStringList{"1.1*", "1.2*", "2.1*"}));
    Pulsar(1);
    forma->Barra1Funcion(1);
    EXPECT_EQ(Rec(1, 1, "REM, COB, IMPPEN, IMPCOB"), (QVariantList{0, "", 100.0, 0.0}));
    EXPECT_EQ(Filas("SELECT LIN, FAC, REC FROM " + Tabla(30) + " ORDER BY LIN"),
              (std::vector<QVariantList>{{1, 1, 2}, {2, 2, 1}}));
    // Posted (DOCCON 12) and deleted: the header stays with BOR, the lines stay, the receipts go back.
    Insertar("UPDATE " + Tabla(29) + " SET DOCCON = 12, PERCON = '2026', SERCON = 'R' WHERE COD = 1", {});
    E("Remesa")->SetVe(1);
    forma->RemesaSalidaconCambio();
    avisos.Respuesta = true;
    forma->Barra1Funcion(2);
    avisos.Respuesta.reset();
    EXPECT_TRUE(avisos.Mensajes.contains(QString::fromUtf8("¿Confirma Eliminar la remesa Nº 1? / ")));
    EXPECT_EQ(Filas("SELECT BOR, DOCCON FROM " + Tabla(29))[0], (QVariantList{"*", 12}));
    EXPECT_EQ(Contar(30), 2);
    EXPECT_EQ(Contar(28, "REM <> 0"), 0);
    EXPECT_EQ(Rec(2, 1, "IMPPEN")[0].toDouble(), 10.0);
    // The navigation still reaches it, and a new remittance on its number keeps its references.
    E("Remesa")->SetVe(2);
    forma->Barra1Funcion(9);
    EXPECT_EQ(E("Remesa")->Ve(), 1);
    EXPECT_EQ(E("DocumentoCon")->Ve(), 12);
    EXPECT_TRUE(forma->NuevaRemesa);
    Buscar();
    forma->Barra1Funcion(1);
    EXPECT_EQ(Filas("SELECT COALESCE(BOR, ''), DOCCON, SERCON, REC FROM " + Tabla(29))[0], (QVariantList{"", 12, "R", 3}));
}

// A failure inside the save rolls back everything: header, lines, receipts, blocks.
TEST_P(RemesasPrueba, UnFalloEnLaGrabacionNoDejaNada) {
    auto t = CrearTablaMemoria(QString(), kEspecificacionRemesa73);
    t->CrearTabla();
    BuscarRecibosPendientes(*t, Pendientes(1));
    CabeceraRemesa c;
    c.Codigo = 1, c.Fecha = 20260201, c.Cuenta = 3;
    EXPECT_THROW(EscribirRemesa(c, *t, true, [] { throw db::ErrorBD("fallo a mitad"); }), db::ErrorBD);
    EXPECT_EQ(Contar(29) + Contar(30) + Contar(28, "REM <> 0"), 0);
    EXPECT_EQ(Contar(19, "BLOCK = '*'"), 0);
    EXPECT_EQ(EscribirRemesa(c, *t, true).Resultado, ResultadoRemesa::Grabada);
    EXPECT_EQ(Contar(28, "REM = 1"), 3);
}

// Two remittances built from the same pending receipts: the second save is
// refused whole and each receipt names one remittance.
TEST_P(RemesasPrueba, UnReciboYaRemesadoRechazaLaSegundaRemesa) {
    Abrir();
    auto otra = CrearTablaMemoria(QString(), kEspecificacionRemesa73);
    otra->CrearTabla();
    BuscarRecibosPendientes(*otra, Pendientes(2));
    Buscar();
    forma->Barra1Funcion(1);
    ASSERT_EQ(Contar(28, "REM = 1"), 3);
    CabeceraRemesa c;
    c.Codigo = 2, c.Fecha = 20260201, c.Cuenta = 3;
    const GrabacionRemesa g = EscribirRemesa(c, *otra, true);
    EXPECT_EQ(g.Resultado, ResultadoRemesa::ReciboTomado);
    EXPECT_EQ(g.Recibo, "2026.A.1.1");
    EXPECT_EQ(Contar(29, "COD = 2") + Contar(30, "COD = 2"), 0);
    EXPECT_EQ(Contar(28, "REM = 1"), 3);
    // Through the form: the message names the receipt.
    forma->Lineas->CopiarDatosDe(*otra);
    forma->Recontar();
    E("CuentaDeCargo")->SetVe(3);
    forma->GrabarRemesa(2);
    EXPECT_TRUE(avisos.Mensajes.contains(QString::fromUtf8(
        "El Recibo Nº 2026.A.1.1 / Ha sido incluido en otra remesa desde otro terminal")));
    EXPECT_EQ(Contar(29), 1);
}

// Another workstation, on its own server connection, remits receipt 2.1 in
// an open transaction while this one saves a remittance holding it.
TEST_P(RemesasPrueba, DosPuestosGrabanRemesasConElMismoRecibo) {
    if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs two connections to the server";
    Abrir();
    Buscar();
    std::promise<void> tomado;
    auto con = OtroPuesto();
    const QString recibos = Tabla(28), cabeceras = Tabla(29), lineas = Tabla(30);
    std::thread otro([&] {
        con->IniciarTransaccion();
        con->Ejecutar("INSERT INTO " + cabeceras + " (COD, FEC, REC) VALUES (7, 20260201, 1)");
        con->Ejecutar("INSERT INTO " + lineas + " (COD, LIN, ANO, SER, FAC, REC) VALUES (7, 1, 2026, 'A', 2, 1)");
        con->Ejecutar("UPDATE " + recibos + " SET REM = 7, COB = '*' WHERE FAC = 2 AND COD = 1 AND COALESCE(REM, 0) = 0");
        tomado.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        con->Confirmar();
    });
    tomado.get_future().wait();
    forma->Barra1Funcion(1);
    otro.join();
    EXPECT_TRUE(avisos.Mensajes.contains(QString::fromUtf8(
        "El Recibo Nº 2026.A.2.1 / Ha sido incluido en otra remesa desde otro terminal")))
        << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(Rec(2, 1, "REM")[0].toInt(), 7);
    EXPECT_EQ(Contar(30, "FAC = 2 AND REC = 1"), 1);
    EXPECT_EQ(Contar(29, "COD = 1"), 0);
    EXPECT_EQ(Contar(28, "REM = 1"), 0);
}

// The number on screen saved by another workstation: asked before the save,
// which then takes the next number; a number found taken inside the save
// rolls it back untouched, for the form to ask again.
TEST_P(RemesasPrueba, ElNumeroTomadoPorOtroPuesto) {
    Abrir();
    Buscar();
    Fila(29, {{"COD", 1}, {"FEC", 20260101}});
    forma->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(
                                   "El Registro ha sido grabado desde otro terminal / ¿Desea que el programa le asigna "
                                   "otro Codigo?")});
    EXPECT_EQ(Contar(28, "REM = 2"), 3);
    auto t = CrearTablaMemoria(QString(), kEspecificacionRemesa73);
    t->CrearTabla();
    Recibo(9, 1, 7, 1.0, 20260210, {});
    BuscarRecibosPendientes(*t, Pendientes(3));
    ASSERT_EQ(t->RecordCount(), 1);
    Fila(29, {{"COD", 3}, {"FEC", 20260101}});
    CabeceraRemesa c;
    c.Codigo = 3, c.Fecha = 20260201, c.Cuenta = 3;
    EXPECT_EQ(EscribirRemesa(c, *t, true).Resultado, ResultadoRemesa::NumeroOcupado);
    EXPECT_EQ(Contar(28, "REM = 3") + Contar(30, "COD = 3"), 0);
    EXPECT_EQ(Contar(29, "COD = 3 AND FEC = 20260101"), 1);
}

// A remittance read by two workstations: once one has saved it (or while
// it holds it), the other's save is refused and writes nothing.
TEST_P(RemesasPrueba, LaCabeceraModificadaDesdeOtroTerminal) {
    Abrir();
    Buscar();
    forma->Barra1Funcion(1);
    ASSERT_EQ(Contar(28, "REM = 1"), 3);
    // Both read remittance 1; the other workstation saves it first without
    // receipt 2.1.
    const QVariantList leida = VersionRemesa(1);
    ASSERT_FALSE(leida.isEmpty());
    E("Remesa")->SetVe(1);
    forma->RemesaSalidaconCambio();
    ASSERT_EQ(forma->Lineas->RecordCount(), 3);
    auto t = CrearTablaMemoria(QString(), kEspecificacionRemesa73);
    t->CrearTabla();
    t->CopiarDatosDe(*forma->Lineas);
    for (t->First(); !t->Eof(); t->Next())
        if (t->Valor("FAC").toInt() == 2) {
            t->Edit();
            t->SetValor("INCLU", QString());
            t->Post();
        }
    CabeceraRemesa otra = *LeerCabeceraRemesa(1);
    otra.Leida = leida;
    ASSERT_EQ(EscribirRemesa(otra, *t, false).Resultado, ResultadoRemesa::Grabada);
    ASSERT_EQ(Contar(30, "COD = 1"), 2);
    // The same save once more from what was read before: refused.
    CabeceraRemesa tarde = *LeerCabeceraRemesa(1);
    tarde.Leida = leida;
    EXPECT_EQ(EscribirRemesa(tarde, *forma->Lineas, false).Resultado, ResultadoRemesa::Modificada);
    // Through the form: the message, and the other's remittance stays.
    avisos.Mensajes.clear();
    E("Fecha")->SetVf(20260301);
    EXPECT_FALSE(forma->GrabarRemesa(1));
    EXPECT_EQ(avisos.Mensajes, QStringList{"El registro ha sido modificado desde otro terminal / "});
    EXPECT_EQ(Contar(30, "COD = 1"), 2);
    EXPECT_EQ(Rec(2, 1, "REM")[0].toInt(), 0);
    EXPECT_EQ(Contar(29, "COD = 1 AND FEC = 20260301"), 0);
    // Read again, it saves.
    forma->RemesaSalidaconCambio();
    E("Fecha")->SetVf(20260301);
    EXPECT_TRUE(forma->GrabarRemesa(1));
    EXPECT_EQ(Contar(29, "COD = 1 AND FEC = 20260301"), 1);
}

// Code 8 for each norm: the file of the saved remittance, NUMID one higher each time.
TEST_P(RemesasPrueba, ElSoporteDeCadaNorma) {
    Abrir();
    struct Caso {
        int norma;
        const char* carpeta;
        const char* ext;
        int largo;  // 0: XML
        const char* aviso;
    };
    const std::vector<Caso> casos = {
        {1, "Q58", ".Q58", 162, "Fichero Remesa Generado "},
        {2, "Q19", ".Q19", 162, "Fichero de remesa generado"},
        {3, "Q19", ".TXT", 600, "Generada la remesa \"Formato SEPA 19.14 (CORE)(TXT)\""},
        {4, "Q19", ".XML", 0, "Generada la remesa \"Formato SEPA 19.14 (CORE)(XML)\""},
        {5, "Q19", ".TXT", 600, "Generada la remesa \"Formato SEPA 19.15 (COR1)(TXT)\""},
        {6, "Q19", ".XML", 0, "Generada la remesa \"Formato SEPA 19.15 (COR1)(XML)\""},
    };
    Buscar();
    Pulsar(3);  // the customer without tax id nor account stays out
    forma->Barra1Funcion(1);
    int numid = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.norma);
        QFile::remove(Fichero(c.carpeta, 1, c.ext));
        avisos.Mensajes.clear();
        E("Remesa")->SetVe(1);
        forma->RemesaSalidaconCambio();
        E("Norma")->SetVe(c.norma);
        forma->NormaSalidaconCambio();
        forma->Barra1Funcion(8);
        EXPECT_EQ(Filas("SELECT NUMID FROM " + Tabla(29))[0][0].toInt(), ++numid);
        ASSERT_EQ(avisos.Mensajes.size(), 1) << avisos.Mensajes.join("\n").toStdString();
        EXPECT_TRUE(avisos.Mensajes[0].startsWith(QString::fromUtf8(c.aviso))) << avisos.Mensajes[0].toStdString();
        const QString f = Fichero(c.carpeta, 1, c.ext);
        ASSERT_TRUE(QFile::exists(f)) << f.toStdString();
        if (c.largo) {
            EXPECT_GE(RegistrosFijos(f, c.largo).size(), 6);
        } else {
            const QString fallo = ValidarPain008(f);
            EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
            EXPECT_EQ(Textos(f, "EndToEndId"), (QStringList{"2026.A.1.1", "2026.A.1.2"}));
            EXPECT_EQ(Textos(f, "MndtId"), (QStringList{"000000000007", "000000000007"}));
        }
    }
    EXPECT_EQ(Pos(RegistrosFijos(Fichero("Q58", 1, ".Q58"), 162)[0], 5, 12), "B12345678001");
    // Again: norm 58 replaces its file unasked, norm 19 asks and No keeps it.
    avisos.Respuesta = false;
    for (int norma : {1, 2}) {
        avisos.Mensajes.clear();
        E("Remesa")->SetVe(1);
        forma->RemesaSalidaconCambio();
        E("Norma")->SetVe(norma);
        forma->Barra1Funcion(8);
        EXPECT_EQ(avisos.Mensajes.size(), norma == 1 ? 1 : 2) << avisos.Mensajes.join("\n").toStdString();
    }
    EXPECT_TRUE(avisos.Mensajes.last().startsWith("No se ha generado soporte magnetico"));
    EXPECT_EQ(Filas("SELECT NUMID FROM " + Tabla(29))[0][0].toInt(), 8);
}

// A receipt whose IBAN has wrong check digits: named with its customer, no
// file, the remittance not called generated; mended, the file validates.
TEST_P(RemesasPrueba, UnIBANConDigitosDeControlMalosNoDaFicheroYLoDiceConSuCliente) {
    Abrir();
    Buscar();
    Pulsar(3);
    forma->Barra1Funcion(1);
    Insertar("UPDATE " + Tabla(30) + " SET CCC = 'ES4900490001512345678901' WHERE FAC = 1 AND REC = 2", {});
    avisos.Mensajes.clear();
    E("Remesa")->SetVe(1);
    forma->RemesaSalidaconCambio();
    E("Norma")->SetVe(4);
    forma->NormaSalidaconCambio();
    forma->Barra1Funcion(8);
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(
                                   "Error Al Genera la Remesa / El recibo 2026.A.1.2 del cliente Ana Ruiz no tiene un "
                                   "IBAN válido")});
    EXPECT_FALSE(QFile::exists(Fichero("Q19", 1, ".XML")));
    Insertar("UPDATE " + Tabla(30) + " SET CCC = 'ES4800490001512345678901' WHERE FAC = 1 AND REC = 2", {});
    avisos.Mensajes.clear();
    E("Remesa")->SetVe(1);
    forma->RemesaSalidaconCambio();
    E("Norma")->SetVe(4);
    forma->NormaSalidaconCambio();
    forma->Barra1Funcion(8);
    ASSERT_EQ(avisos.Mensajes.size(), 1);
    EXPECT_TRUE(avisos.Mensajes[0].startsWith("Generada la remesa")) << avisos.Mensajes[0].toStdString();
    EXPECT_EQ(ValidarPain008(Fichero("Q19", 1, ".XML")), QString());
}

// A folder of the parameters that does not exist: its message, and no file
// anywhere (the user makes the folder from the parameters' "...").
TEST_P(RemesasPrueba, UnaCarpetaQueNoExisteLoDiceYNoEscribe) {
    Abrir();
    Insertar("UPDATE " + Tabla(16) + " SET RUTN19 = 'C:\\NOEXISTE' WHERE COD = 1", {});
    Buscar();
    forma->Barra1Funcion(1);
    avisos.Mensajes.clear();
    E("Remesa")->SetVe(1);
    forma->RemesaSalidaconCambio();
    E("Norma")->SetVe(4);
    forma->NormaSalidaconCambio();
    forma->Barra1Funcion(8);
    EXPECT_TRUE(avisos.Mensajes.join("\n").contains("No existe la ruta indicada \"C:\\NOEXISTE\\\""))
        << avisos.Mensajes.join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(Fichero("Q19", 1, ".XML")));
    EXPECT_FALSE(QDir(empresa.Carpeta.Fichero("NOEXISTE")).exists());
    EXPECT_FALSE(avisos.Mensajes.join("\n").contains("Generada la remesa"));
}

TEST_P(RemesasPrueba, ElSoporteSEPASinNIFYNorma58SinLineasNoPositivas) {
    Abrir();
    Insertar("UPDATE " + Tabla(28) + " SET TOT = 0, IMPPEN = 0 WHERE FAC = 1 AND COD = 2", {});
    Buscar();
    forma->Barra1Funcion(1);
    Insertar("UPDATE " + Tabla(30) + " SET TOT = -5 WHERE FAC = 1 AND REC = 1", {});
    // SEPA with the customer without tax id in a line: no file, NUMID raised.
    E("Remesa")->SetVe(1);
    forma->RemesaSalidaconCambio();
    E("Norma")->SetVe(4);
    forma->Barra1Funcion(8);
    EXPECT_TRUE(avisos.Mensajes.contains("El cliente Luis Gil / no tienen indicado NIF"));
    EXPECT_FALSE(QFile::exists(Fichero("Q19", 1, ".XML")));
    EXPECT_EQ(Filas("SELECT NUMID FROM " + Tabla(29))[0][0].toInt(), 1);
    // Norm 58: the lines of 0 and -5 are left out.
    E("Remesa")->SetVe(1);
    forma->RemesaSalidaconCambio();
    Insertar("UPDATE " + Tabla(30) + " SET TOT = -5 WHERE FAC = 1 AND REC = 1", {});
    E("Norma")->SetVe(1);
    forma->GenerarSoporte();
    const QStringList r = RegistrosFijos(Fichero("Q58", 1, ".Q58"), 162);
    ASSERT_FALSE(r.isEmpty());
    EXPECT_EQ(Pos(r[r.size() - 2], 105, 10).toInt(), 1);
    EXPECT_EQ(Pos(r[r.size() - 2], 89, 10), "0000001000");
}

// A remittance number of six digits does not fit the file names: no file
// of any norm is written, and the remittance stays saved.
TEST_P(RemesasPrueba, UnNumeroDeSeisCifrasNoDaFichero) {
    Abrir();
    for (int norma : {1, 2, 3, 4}) {
        SCOPED_TRACE(norma);
        avisos.Mensajes.clear();
        E("Remesa")->SetVe(100000);
        forma->RemesaSalidaconCambio();
        if (forma->NuevaRemesa) Buscar();
        E("Norma")->SetVe(norma);
        forma->NormaSalidaconCambio();
        forma->Barra1Funcion(8);
        EXPECT_TRUE(avisos.Mensajes.contains(QString::fromUtf8(
            "No se ha generado soporte magnetico / El número de remesa no cabe en el nombre del fichero")))
            << avisos.Mensajes.join("\n").toStdString();
    }
    EXPECT_TRUE(QDir(empresa.Carpeta.Fichero("Q19")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(empresa.Carpeta.Fichero("Q58")).entryList(QDir::Files).isEmpty());
    EXPECT_EQ(Contar(28, "REM = 100000"), 3);
}

// The listing "Remesas (Detalle)", read back from its PDF; the totals cell
// bare for a spreadsheet.
TEST_P(RemesasPrueba, ElListadoDeLaRemesa) {
    empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
    QDir().mkpath(empresa.Carpeta.Fichero("TEMP"));
    const ServiciosInforme anterior = ServiciosListados();
    QStringList pdfs;
    ServiciosListados().MostrarPDF = [&](const QString& f, const QString&) { pdfs << f; };
    Abrir();
    Buscar();
    forma->Barra1Funcion(23);
    ServiciosListados() = anterior;
    ASSERT_EQ(pdfs.size(), 1) << avisos.Mensajes.join("\n").toStdString();
    const QString texto = TextoPdf(pdfs[0]);
    for (const QString& t : {QString::fromUtf8("Remesa Nº 1"), "Fecha : " + QDate::currentDate().toString("dd/MM/yyyy"),
                             QString("IBAN: ES79 2100 0813 6101 2345 6789"), QString("ES48 0049 0001 5123 4567 8901"),
                             QString("3 Recibos"), QString("Luis Gil"), QString("160,25")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    // Listed after it was saved; a blank remittance follows.
    EXPECT_EQ(Contar(28, "REM = 1"), 3);
    EXPECT_EQ(E("Remesa")->Ve(), 2);
    forma->RemesaCab = 1;
    report::TCelda celda;
    celda.Tag = 103;
    for (auto [excel, esperado] : {std::pair{false, "3 Recibos "}, {true, "3"}}) {
        forma->SiExcel = excel;
        QString v;
        forma->Informe1->OnListaTotales(celda, v);
        EXPECT_EQ(v, esperado);
    }
}

// The workstation settings of the SEPA files in CONFIG.VKT.
TEST_P(RemesasPrueba, LosAjustesSEPADelPuesto) {
    RNorma19SEPA r;
    InicializarNorma19SEPA(r);
    EXPECT_FALSE(r.PonerEtiquetaBIC || r.PonerCatProposito);
    EXPECT_EQ(r.ValorProposito, "OTHR");
    EscribirValorConfiguracionAplicacion("CONFIG", "VKTGES_BIC", "*");
    EscribirValorConfiguracionAplicacion("CONFIG", "VKTGES_CATPROP", "*");
    EscribirValorConfiguracionAplicacion("CONFIG", "VKTGES_VALORCATPROP", "TRAD");
    InicializarNorma19SEPA(r);
    EXPECT_TRUE(r.PonerEtiquetaBIC && r.PonerCatProposito);
    EXPECT_EQ(r.ValorProposito, "TRAD");
    ReemplazarValorConfiguracionAplicacion("CONFIG", "VKTGES_VALORCATPROP", "   ");
    ReemplazarValorConfiguracionAplicacion("CONFIG", "VKTGES_BIC", "S");
    InicializarNorma19SEPA(r);
    EXPECT_FALSE(r.PonerEtiquetaBIC);
    EXPECT_EQ(r.ValorProposito, "OTHR");
    EXPECT_EQ(r.FechaCreacion, Hoy());
}

// The window fits a 1366 x 768 screen with the accounting application and
// without it, the search shown and hidden: every field, group, grid and the
// norm's explanation stand whole on the window, none over another, and each
// norm's explanation is read whole.
TEST_P(RemesasPrueba, LaVentanaCabeYNingunControlTapaOtro) {
    for (const bool contabilidad : {true, false}) {
        SCOPED_TRACE(contabilidad ? "with accounting" : "without accounting");
        empresa.App->ExisteAplicacion[8] = contabilidad;
        Abrir();
        EXPECT_LE(forma->frameGeometry().width(), 1366);
        EXPECT_LE(forma->frameGeometry().height(), 738);  // above the task bar
        for (const bool busqueda : {true, false}) {
            forma->GrupoBusqueda->setVisible(busqueda);
            QApplication::processEvents();
            std::vector<std::pair<QWidget*, QRect>> vistos;
            for (QWidget* w : forma->findChildren<QWidget*>()) {
                if (!w->isVisible()) continue;
                const bool control = dynamic_cast<TEntrada*>(w) || dynamic_cast<TTabla*>(w) ||
                                     dynamic_cast<TBarra*>(w) || qobject_cast<QGroupBox*>(w) ||
                                     w == forma->EtiExplicacion;
                bool dentro = false;
                for (QWidget* a = w->parentWidget(); a && a != forma.get() && !dentro; a = a->parentWidget())
                    dentro = dynamic_cast<TEntrada*>(a) || dynamic_cast<TBarra*>(a) || dynamic_cast<TTabla*>(a);
                if (!control || dentro) continue;
                const QRect r(w->mapTo(forma.get(), QPoint()), w->size());
                EXPECT_TRUE(forma->rect().contains(r)) << w->objectName().toStdString();
                EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << w->objectName().toStdString();
                vistos.emplace_back(w, r);
            }
            for (size_t i = 0; i < vistos.size(); ++i)
                for (size_t j = i + 1; j < vistos.size(); ++j) {
                    QWidget *a = vistos[i].first, *b = vistos[j].first;
                    if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
                    EXPECT_FALSE(vistos[i].second.intersects(vistos[j].second))
                        << a->objectName().toStdString() << " over " << b->objectName().toStdString();
                }
        }
        forma->GrupoBusqueda->show();
        for (int norma = 1; norma <= 6; ++norma) {
            E("Norma")->SetVe(norma);
            forma->NormaSalidaconCambio();
            const QLabel* l = forma->EtiExplicacion;
            EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->width()) << norma;
        }
        Captura(contabilidad ? "tf30_con_contabilidad" : "tf30_sin_contabilidad");
        forma.reset();
    }
}

VKT_MOTORES(RemesasPrueba);

}  // namespace
}  // namespace vkt::test
