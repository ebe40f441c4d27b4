// The closing printouts: the listing of a closing and of a simulation as PDF
// text, and the closing report on a raw ticket printer (the local CUPS queue
// of scripts/test.sh) as its several jobs, byte for byte.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "data/FicheroImpresion.h"
#include "platform/os/Impresora.h"
#include "pos/CierrePrueba.h"
#include "reporting/Informe.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class ImpresionCierre : public EmpresaCierre {
protected:
    void SetUp() override {
        if (!PrepararCierre()) GTEST_SKIP() << motivo_;
    }
};

TEST_P(ImpresionCierre, ElListadoDelCierreYElDeLaSimulacion) {
    ParametrosActual().SiMultiTienda = true;
    Fila(410, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 75}});
    Tique(1, 12.5, {{12.5, 1}});
    Tique(2, 30, {{30, 1}}, {}, 2);
    TF109& f = Cierre(1, kDia, kDia, 87.5);
    f.SalidaListado = 26;
    // Not saved yet: a simulation.
    avisos.Mensajes.clear();
    f.Informe1->RutaPDF = empresa.Carpeta.Fichero("simulacion.pdf");
    f.Barra1Funcion(5);
    EXPECT_TRUE(avisos.Mensajes.contains("EL cierre no esta generado. / Se visualizar la simulación del cierre"))
        << Mensajes().toStdString();
    const QString simulado = TextoPdf(f.Informe1->RutaPDF);
    EXPECT_TRUE(simulado.contains("Simulacion de Cierre de Caja: 05/01/2026")) << simulado.toStdString();
    EXPECT_TRUE(simulado.contains("TOTAL DE VENTAS TPV")) << simulado.toStdString();

    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    f.Informe2->RutaPDF = empresa.Carpeta.Fichero("cierre.pdf");
    f.Barra1Funcion(6);
    const QString texto = TextoPdf(f.Informe2->RutaPDF);
    for (const char* t : {"Cierre de caja: 05/01/2026", "TIENDA: 1 Centro", "APERTURA DE CAJA", "75,00", "12,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The other shop's ticket is not in this closing.
    EXPECT_FALSE(texto.contains("30,00")) << texto.toStdString();

    f.Controles["FechaApertura"]->SetValor(0);
    avisos.Mensajes.clear();
    f.Barra1Funcion(5);
    EXPECT_EQ(Mensajes(), "No se ha indicado fecha de cierre o apertura / ");
}

// A report of 25 lines reaches the ticket printer as the head, two blocks of
// ten lines, the last five, the feed and the cut, each a job of its own.
TEST_P(ImpresionCierre, ElTicketLlegaALaImpresoraEnBloques) {
    const auto servidor = ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/test.sh starts it)";
    const int indice = int(os::ListaImpresoras().indexOf(servidor.Cola));
    ASSERT_GE(indice, 0) << "queue " << servidor.Cola.toStdString() << " not listed";
    const auto cerrojo = ReservarCola(servidor.Cola);
    ASSERT_TRUE(cerrojo);
    RParametrosActual& p = ParametrosActual();
    p.SiVales = false;
    p.IndiceimpresoraTicket = indice;
    p.CaracteresEscapeCorte = "\x1bm";

    Fila(410, {{"TIE", 1}, {"FEC", kDia}, {"IMP", 50}});
    Fila(411, {{"TIE", 1}, {"COD", 1}, {"FEC", kDia}, {"IMP", 1}, {"RAZ", "Razón"}, {"VEN", 1}});
    for (int i = 2; i <= 9; ++i)
        Fila(411, {{"TIE", 1}, {"COD", i}, {"FEC", kDia}, {"IMP", 1}, {"RAZ", "Gasto " + QString::number(i)}, {"VEN", 1}});
    TF109& f = Cierre(1, kDia, kDia, 41);
    for (const char* n : {"FormasPago", "Familias", "Vendedores"}) f.Controles[n]->SetText("");
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    ASSERT_EQ(LineasGuardadas(1, kDia).size(), 25);

    QList<QByteArray> trabajos, impresos;
    f.PausasTicket = false;
    f.AlEnviarTicket = [&](int) {
        trabajos << LeerBytes(RutaImpresionTexto());
        EsperarColaVacia(servidor.Cola);
        impresos << LeerBytes(servidor.Salida);
    };
    avisos.Mensajes.clear();
    f.Barra1Funcion(8);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.ImprimiendoTicket; }, 60000));
    EXPECT_TRUE(f.TicketImpreso) << Mensajes().toStdString();
    ASSERT_EQ(trabajos.size(), 6);
    EXPECT_EQ(impresos, trabajos);

    const auto linea = [](const QByteArray& texto, const QByteArray& imp = {}, const QByteArray& num = {}) {
        QByteArray l = " " + texto;
        if (!imp.isEmpty()) l = l.leftJustified(25, ' ') + imp.rightJustified(10, ' ');
        if (!num.isEmpty()) l = l.leftJustified(36, ' ') + num.rightJustified(4, ' ');
        return l + "\r\n";
    };
    // Without remarks the second rule follows the empty line.
    EXPECT_EQ(trabajos[0].toStdString(), ("        Cierre de caja: 05/01/2026\r\n      " + QByteArray(30, '-') +
                                          "\r\n\r\n" + QByteArray(31, '-') + "\r\n")
                                             .toStdString());
    EXPECT_EQ(trabajos[1].count("\r\n"), 10);
    EXPECT_TRUE(trabajos[1].startsWith(linea("APERTURA DE CAJA", "50,00") + linea("SALIDAS DE CAJA", "-9,00", "9") +
                                       linea("MOVIMIENTOS EFECTIVO")))
        << trabajos[1].toStdString();
    // A blank report line is its text column: one blank. The upper-cased reason keeps no accent the printer lacks: "RAZÓN"
    // prints as "RAZON".
    EXPECT_EQ(trabajos[2].toStdString(), QByteArray(linea("================") + linea("TOTAL DE VENTAS TPV") + linea("") + linea("TOTAL DEVOLUCIONES") +
                               linea("") + linea("** SALIDAS DE CAJA **") + linea("RAZON", "1,00") + linea("GASTO 2", "1,00") +
                               linea("GASTO 3", "1,00") + linea("GASTO 4", "1,00")).toStdString());
    EXPECT_EQ(trabajos[3].count("\r\n"), 5);
    EXPECT_TRUE(trabajos[3].endsWith(linea("GASTO 9", "1,00")));
    EXPECT_EQ(trabajos[4], QByteArray("\r\n").repeated(9));
    EXPECT_EQ(trabajos[5], "\x1bm");
}

// Without a cut string no cut job is sent; a closing with remarks prints
// them between the rules; an empty report prints nothing.
TEST_P(ImpresionCierre, ObservacionesSinCorteYSinLineas) {
    const auto servidor = ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = ReservarCola(servidor.Cola);
    ASSERT_TRUE(cerrojo);
    ParametrosActual().IndiceimpresoraTicket = int(os::ListaImpresoras().indexOf(servidor.Cola));
    TF109& f = Cierre(1, kDia, kDia, 0);
    f.PausasTicket = false;
    QList<QByteArray> trabajos;
    f.AlEnviarTicket = [&](int) { trabajos << LeerBytes(RutaImpresionTexto()); };
    f.ImprimirCierreTicket(true);  // no simulation made: nothing to print
    EXPECT_FALSE(f.ImprimiendoTicket);
    EXPECT_TRUE(trabajos.isEmpty());

    f.Controles["Observaciones"]->SetValor("Caja revisada");
    f.GenerarCierre(true);
    f.ImprimirCierreTicket(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.ImprimiendoTicket; }, 60000));
    EXPECT_TRUE(f.TicketImpreso) << Mensajes().toStdString();
    ASSERT_EQ(trabajos.size(), 4);  // head, 10, the last 8, the feed
    EXPECT_TRUE(trabajos[0].endsWith("\r\n\r\nCaja revisada\r\n" + QByteArray(31, '-') + "\r\n"));
    EsperarColaVacia(servidor.Cola);
}

VKT_MOTORES(ImpresionCierre);

}  // namespace
