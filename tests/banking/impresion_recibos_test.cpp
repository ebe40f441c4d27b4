// The printing of a receipt: the plain-text layouts position by position and
// the report layouts' labels through the recording backend of the
// print-model runner.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLockFile>

#include "comun/Entorno.h"
#include "data/FicheroImpresion.h"
#include "platform/os/Impresora.h"

#include "banking/ImpresionRecibos.h"
#include "data/Configuracion.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "reporting/EjecutorModelos.h"
#include "rules/EmpresaReglas.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

namespace vkt::test {
namespace {

const QString SI = QString(QChar(15)), DC2 = QString(QChar(18));

class ImpresionRecibosPrueba : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        ParametrosImpresion() = RParametrosImpresion{};
        VKT_PREPARAR(6, 10, 15, 16, 19, 28, 29, 124);
        empresa.App->Moneda = MoEuros;
        Fila(16, {{"COD", 1}, {"LIB", "Madrid"}, {"NOM", "Ferreteria Ejemplo SL"}, {"DIR", "Calle Mayor 1"},
                  {"POS", 8001}, {"POB", "Barcelona"}, {"PRO", "Barcelona"}, {"NIF", "B12345678"}, {"TEL", "910"}});
        Fila(10, {{"COD", 7}, {"NOM", "Ana Ruiz"}, {"NOMCOM", "Ana"}, {"DIR", "Sol 5"}, {"POS", 0}, {"POB", "Toledo"},
                  {"PRO", "Toledo"}, {"NIF", "1234Z"}, {"CCC", "ES7921000813610123456789"}, {"NOMENT", "Caixa"}});
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 3}, {"CLI", 7}, {"FEC", 20260105}, {"NOM", "Ana Ruiz Fiscal"},
                  {"DIR", "Sol 5"}, {"POS", 45001}, {"POB", "Toledo"}, {"PRO", "Toledo"}, {"TOT", 121.0}});
        Fila(15, {{"COD", "A"}, {"NOCAB", ""}});
        Fila(15, {{"COD", "N"}, {"NOCAB", "*"}});
        // Invoice receipt with a Spanish IBAN; one without invoice and without
        // account; one with a foreign IBAN.
        Recibo("A", 3, 1, 1234.5, "ES7921000813610123456789");
        Recibo("A", 0, 2, 50, "");
        Recibo("A", 3, 4, 10, "DE89370400440532013000");
        Recibo("N", 0, 1, 10, "");
        // The receipt models: the built-in model 5, and model 150 without a "Recibo".
        QDir(empresa.Carpeta.Ruta()).mkpath("VKT/VKTGES");
        ASSERT_TRUE(QFile::copy(":/modelos/VKTGES.RAV", os::RutaReal(RutaInformeRave(5))))
            << QFile::exists(":/modelos/VKTGES.RAV") << os::RutaReal(RutaInformeRave(5)).toStdString();
        report::TProyectoModelos p;
        p.Informes.push_back(report::TInformeModelo{"Otro", {}});
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(150)));
        auto m = std::make_unique<TMotorModelosGrabacion>();
        motor = m.get();
        EstablecerMotorModelos(std::move(m));
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
    }
    void TearDown() override {
        EstablecerMotorModelos(nullptr);
        ServiciosReglas().EstablecerProyectoModelos = nullptr;
        ParametrosActual() = RParametrosActual{};
        ParametrosImpresion() = RParametrosImpresion{};
        EmpresaReglas::TearDown();
    }
    void Recibo(const char* ser, int fac, int cod, double tot, const char* ccc) {
        Fila(28, {{"ANO", 2026}, {"SER", ser}, {"FAC", fac}, {"COD", cod}, {"CLI", 7}, {"TOT", tot},
                  {"FVTO", 20260305}, {"CCC", ccc}, {"PAG", 1}});
    }
    QStringList Textos() const {
        QStringList r;
        for (const QString& o : motor->Operaciones)
            if (o.startsWith("AsignarTexto ")) r << o.mid(13);
        return r;
    }
    TMotorModelosGrabacion* motor = nullptr;
};

TEST_P(ImpresionRecibosPrueba, LasDisposicionesDeTextoPonenCadaDatoEnSuColumna) {
    struct Caso {
        int modelo, fac, cod, linea, columna;
        QString texto;
    };
    const Caso casos[] = {
        // Layout 1: place and amount, dates, number, bank, customer block.
        {1, 3, 1, 2, 14, "Madrid"},
        {1, 3, 1, 2, 60, "  1.234,50"},
        {1, 3, 1, 4, 14, "05/01/2026"},
        {1, 3, 1, 4, 44, "05/03/2026"},
        {1, 3, 1, 6, 14, "2026-A-3-1"},
        {1, 3, 1, 10, 60, "0813"},
        {1, 3, 1, 12, 57, "0123456789"},
        {1, 3, 1, 15, 14, "Ana Ruiz Fiscal"},
        {1, 3, 1, 17, 14, "45001 Toledo"},
        // Without invoice: the customer's record, no invoice date, "0" town line.
        {1, 0, 2, 4, 14, QString(10, ' ')},
        {1, 0, 2, 15, 14, "Ana Ruiz"},
        {1, 0, 2, 17, 14, "0 Toledo"},
        // Layout 15: the customer's bank and account as stored.
        {15, 3, 1, 2, 1, SI},
        {15, 3, 1, 2, 30, "2026-A-3-1"},
        {15, 3, 1, 6, 36, "Caixa"},
        {15, 3, 1, 8, 36, "ES7921000813610123456789"},
        {15, 3, 1, 12, 18, SI + "Ana Ruiz Fiscal" + DC2},
        {15, 3, 1, 14, 18, SI + "45001 - Toledo" + DC2},
        // Layout 114: the bill of exchange.
        {114, 3, 1, 3, 8, "2026.A.3.1"},
        {114, 3, 1, 3, 35, "Madrid"},
        {114, 3, 1, 9, 8, SI + "a " + DC2 + "Ferreteria Ejemplo SL"},
        {114, 3, 1, 14, 61, "2100"},
        {114, 3, 1, 15, 61, "0813"},
        {114, 3, 1, 15, 69, "61"},
        // A foreign IBAN is split at the same positions.
        {114, 3, 4, 14, 61, "3704"},
        {114, 3, 4, 16, 61, "32013000"},
        // Layout 124.
        {124, 3, 1, 2, 16, "1"},
        {124, 3, 1, 2, 24, "A.3"},
        {124, 3, 1, 11, 59, "2100"},
        {124, 3, 1, 13, 57, "ES7921000813610123456789"},
        // Empty account: the bank code prints as 0.
        {124, 0, 2, 11, 59, "0"},
        {124, 0, 2, 13, 57, ""},
    };
    for (const Caso& k : casos) {
        const QStringList l = LineasReciboTexto(2026, "A", k.fac, k.cod, k.modelo);
        ASSERT_GE(l.size(), k.linea) << k.modelo;
        const QString linea = l[k.linea - 1];
        const QString trozo = linea.mid(k.columna, k.texto.size());
        EXPECT_EQ(trozo, k.texto) << k.modelo << " línea " << k.linea << ": [" << linea.toStdString() << "]";
    }
    // Layout 1's fixed texts come from the settings, empty until set.
    EXPECT_TRUE(LineasReciboTexto(2026, "A", 3, 1, 1)[14].mid(29).trimmed().isEmpty());
    EscribirValorConfiguracionAplicacion("CONFIG", "RECIBOTEXTO1", "Giros SL");
    EXPECT_EQ(LineasReciboTexto(2026, "A", 3, 1, 1)[14].mid(50), "Giros SL");
    // Line counts of each layout, the first line empty.
    for (auto [modelo, lineas] : {std::pair{1, 22}, {15, 24}, {114, 24}, {124, 24}}) {
        const QStringList l = LineasReciboTexto(2026, "A", 3, 1, modelo);
        EXPECT_EQ(l.size(), lineas) << modelo;
        EXPECT_TRUE(l.first().isEmpty());
    }
    // Layout 15 without a second address line: name, address, town,
    // province, then nine empty lines.
    const QStringList l15 = LineasReciboTexto(2026, "A", 3, 1, 15);
    EXPECT_TRUE(l15[15].isEmpty());
    EXPECT_EQ(l15[14].trimmed(), SI + "Toledo" + DC2);
}

TEST_P(ImpresionRecibosPrueba, CadaDisposicionLlegaTalCualALaColaDeLaImpresora) {
    const auto servidor = ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    // One test at a time prints on the queue's single device file.
    const auto cerrojo = test::ReservarCola(servidor.Cola);
    ASSERT_TRUE(cerrojo);
    empresa.App->IMatricialIndice = int(os::ListaImpresoras().indexOf(servidor.Cola));
    ASSERT_GE(empresa.App->IMatricialIndice, 0);
    for (int modelo : {1, 15, 114, 124}) {
        QFile::resize(servidor.Salida, 0);
        EXPECT_TRUE(ImprimirRecibo(2026, "A", 3, 4, modelo)) << modelo << avisos.Mensajes.join(" | ").toStdString();
        EsperarColaVacia(servidor.Cola);
        const QByteArray impreso = LeerBytes(RutaImpresionTexto());
        EXPECT_EQ(LeerBytes(servidor.Salida), impreso) << modelo;
        // The file holds the layout's lines, CR LF ended, SI and DC2 as bytes.
        EXPECT_EQ(impreso.count("\r\n"), LineasReciboTexto(2026, "A", 3, 4, modelo).size()) << modelo;
        if (modelo == 114) EXPECT_TRUE(impreso.contains("\x0f" "CLAUSULAS" "\x12"));
    }
}

TEST_P(ImpresionRecibosPrueba, LosModelosDeInformeLlenanSusEtiquetas) {
    ParametrosImpresion().ImprimirCabecera = true;
    for (int modelo : {119, 5, 42, 150}) {
        motor->Operaciones.clear();
        ParametrosActual().ModeloImpreso = modelo;
        EXPECT_TRUE(ImprimirRecibo(2026, "A", 3, 1, modelo)) << modelo << avisos.Mensajes.join("\n").toStdString();
        EXPECT_TRUE(motor->Operaciones.contains("SeleccionarPagina ReciboEstandar.Pagina1")) << modelo;
        const QStringList t = Textos();
        EXPECT_TRUE(t.contains("EtiNumero=2026-A-3-1")) << modelo;
        EXPECT_TRUE(t.contains(QString::fromUtf8("EtiImporte=1.234,50 €"))) << modelo;
        EXPECT_TRUE(t.contains("EtiEmpresa=Ferreteria Ejemplo SL")) << modelo;
        EXPECT_TRUE(t.contains("EtiDatosEmpresa3=08001 - Barcelona")) << modelo;
        EXPECT_TRUE(t.contains("EtiEntidad=2100")) << modelo;
        EXPECT_TRUE(t.contains("EtiCliente3=45001 - Toledo")) << modelo;
        EXPECT_TRUE(motor->Operaciones.contains("EjecutarImpresora ReciboEstandar") ||
                    motor->Operaciones.filter("ReciboEstandar").size() >= 2)
            << modelo;
    }
    // No invoice: no date label; the town alone without postal code; an
    // empty account prints the bank code as 0.
    motor->Operaciones.clear();
    EXPECT_TRUE(ImprimirRecibo(2026, "A", 0, 2, 5));
    QStringList t = Textos();
    EXPECT_TRUE(t.filter("EtiFecha=").isEmpty());
    EXPECT_TRUE(t.contains("EtiCliente3=Toledo"));
    EXPECT_TRUE(t.contains("EtiEntidad=0"));
    // A series without header under model 19: only "Empresa".
    motor->Operaciones.clear();
    ParametrosActual().ModeloImpreso = 19;
    EXPECT_TRUE(ImprimirRecibo(2026, "N", 0, 1, 19));
    t = Textos();
    EXPECT_TRUE(t.contains("EtiEmpresa=Empresa"));
    EXPECT_TRUE(t.filter("EtiDatosEmpresa").isEmpty());
}

TEST_P(ImpresionRecibosPrueba, LaCartaDeDevolucionSangraElNombreDeLaEmpresa) {
    const QString nombre = QString(45, 'N');
    Insertar("UPDATE " + Tabla(16) + " SET NOM = ?", {nombre});
    Insertar("UPDATE " + Tabla(28) + " SET TORIG = 1200, COSDEV = 34.5, IMPPEN = 1234.5 WHERE COD = 1", {});
    EXPECT_TRUE(ImprimirCartaDevolucion(2026, "A", 3, 1));
    const QStringList t = Textos();
    EXPECT_TRUE(t.contains("EtiNombreEmpresa=" + QString(45, ' ') + nombre));
    EXPECT_TRUE(t.contains(QString::fromUtf8("EtiTotalGasto=34,50 €")));
    EXPECT_TRUE(t.contains("EtiFactura=2026.A.3.1"));
    EXPECT_TRUE(motor->Operaciones.filter("AsignarMemo MemoPie1=Les rogamos").size() == 1);
    // A receipt that does not exist prints nothing.
    motor->Operaciones.clear();
    EXPECT_FALSE(ImprimirCartaDevolucion(2026, "A", 3, 99));
    EXPECT_TRUE(motor->Operaciones.filter("EjecutarImpresora").isEmpty());
}

// The layouts read the data files through the one data layer: one engine.
INSTANTIATE_TEST_SUITE_P(Escritorio, ImpresionRecibosPrueba, testing::Values(MotorPrueba::Escritorio),
                         NombreMotorPrueba);

}  // namespace
}  // namespace vkt::test
