// Two workstations invoicing the same delivery notes at once, each on its own
// connection to the server: the other workstation claims the notes in an open
// transaction while this one invoices them. Every note ends in exactly one
// invoice, and the loser is told which notes it could not take.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "einvoice/EmpresaProcesos.h"
#include "einvoice/FacturaAlbaran.h"
#include "platform/db/Conexion.h"
#include "sales/FacturaGrupo.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Each test starts the other workstation in a thread, waits until it holds its claims without
// having committed, and then invoices on the company's own connection, so that the two
// transactions overlap.
class DosPuestos : public EmpresaProcesos {
protected:
    void SetUp() override {
        // Checked before the base SetUp, so no company is prepared for an engine that will not run
        // the test.
        if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs two connections to the server";
        EmpresaProcesos::SetUp();
        if (IsSkipped()) return;
        Fila(6, {{"COD", 1}, {"FP1", 30}});
        Fila(10, {{"COD", 7}, {"NOM", "Cliente"}});
        Fila(15, {{"COD", "A"}, {"IVA", "*"}});
        for (int cod = 1; cod <= 5; ++cod) {
            Fila(17, {{"ANO", 2015}, {"SER", "AL"}, {"COD", cod}, {"CLI", 7}, {"PAG", 1}, {"TOTBAS", 100.0},
                      {"BIVA1", 100.0}, {"PIVA1", 21.0}, {"TOT", 121.0}});
            Fila(18, {{"ANO", 2015}, {"SER", "AL"}, {"COD", cod}, {"LIN", 1}, {"ART", 1}, {"TOT", 100.0}});
        }
    }
    // The other workstation: claims the notes for its invoice and inserts its
    // key in one transaction, says so, and commits a moment later.
    std::thread OtroPuestoReclama(std::vector<int> notas, int factura, std::promise<void>& reclamadas) {
        const auto s = ServidorFirebirdPruebas();
        // Read here, before the thread starts, and copied into it, so that the thread never
        // touches the fixture or its connection. Only the promise goes by reference, and it must
        // outlive the thread.
        const QString base = empresa.Conexion->Base(), albaranes = Tabla(17), facturas = Tabla(19);
        return std::thread([=, &reclamadas] {
            auto con = db::TConexion::Firebird(base, s.Usuario, s.Clave);
            con->IniciarTransaccion();
            // The key goes in first and stays uncommitted, so the invoice number is contested even
            // when notas is empty.
            con->Ejecutar("INSERT INTO " + facturas + " (ANO, SER, COD, CLI) VALUES (2015, 'A', ?, 7)", {factura});
            for (int n : notas)
                con->Ejecutar("UPDATE " + albaranes +
                                  " SET ANOFAC = 2015, SERFAC = 'A', FAC = ?, BLOCK = '*' WHERE ANO = 2015 AND "
                                  "SER = 'AL' AND COD = ? AND COALESCE(BLOCK, '') IN ('', ' ')",
                              {factura, n});
            // Signalled after the claims but before the commit; any earlier, the test could reach
            // the notes first and win them.
            reclamadas.set_value();
            // Keeps the transaction open long enough for the other side to run into the claimed
            // rows.
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            con->Confirmar();
        });
    }
    // The invoice each note ended in (0: none), and the invoices with lines.
    std::vector<int> FacturasDeLasNotas() {
        // Ordered by COD, so position 0 is note 1 and position 4 is note 5.
        std::vector<int> r;
        for (const auto& f : Filas("SELECT FAC FROM " + Tabla(17) + " ORDER BY COD")) r.push_back(EnteroDe(f[0]));
        return r;
    }
    std::vector<int> NotasEnLineas(int factura) {
        std::vector<int> r;
        // ART > 0 leaves out the heading lines and keeps those copied from the notes.
        for (const auto& f : Filas("SELECT CALB FROM " + Tabla(20) + " WHERE COD = ? AND ART > 0 ORDER BY LIN", {factura}))
            r.push_back(EnteroDe(f[0]));
        return r;
    }
};

TEST_P(DosPuestos, LaFacturaDeUnAlbaranQueOtroPuestoEstaFacturando) {
    std::promise<void> reclamada;
    std::thread otro = OtroPuestoReclama({3}, 2, reclamada);
    reclamada.get_future().wait();
    TErrores errores;
    const bool escrita = GenerarFacturaAlbaran(2015, "AL", 3, 2015, "A", 1, 20150301, errores);
    // Joined before any check: a fatal assertion returns from the test, and destroying a thread
    // that is still joinable ends the program.
    otro.join();
    EXPECT_FALSE(escrita);
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"El albaran Nº 2015.AL.3 no se facturará. / Ha sido facturado desde otro terminal"});
    EXPECT_EQ(FacturasDeLasNotas(), (std::vector<int>{0, 0, 2, 0, 0}));
    // The header of invoice 1 must not remain once its only note is lost. The other workstation
    // writes no lines, so file 20 has to be empty as well.
    EXPECT_EQ(Contar(19, "COD = 1"), 0);
    EXPECT_EQ(Contar(20), 0);
    // Free again, it is invoiced at once.
    avisos.Mensajes.clear();
    // Number 1 is used again, which shows that the failed attempt did not keep it.
    EXPECT_TRUE(GenerarFacturaAlbaran(2015, "AL", 4, 2015, "A", 1, 20150301, errores));
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
}

TEST_P(DosPuestos, ElNumeroQueOtroPuestoEstaGrabando) {
    std::promise<void> insertada;
    // No notes are claimed here, only invoice number 30, so the clash is over the key alone and
    // note 5 must end up free.
    std::thread otro = OtroPuestoReclama({}, 30, insertada);
    insertada.get_future().wait();
    TErrores errores;
    const bool escrita = GenerarFacturaAlbaran(2015, "AL", 5, 2015, "A", 30, 20150301, errores);
    otro.join();
    EXPECT_FALSE(escrita);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Error al generar la factura / La factura ya existe"});
    EXPECT_EQ(FacturasDeLasNotas(), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(Contar(20), 0);
}

TEST_P(DosPuestos, DosGruposQueSeSolapan) {
    std::promise<void> reclamadas;
    std::thread otro = OtroPuestoReclama({2, 3}, 20, reclamadas);
    reclamadas.get_future().wait();
    ListasFacturacion listas;
    std::vector<ClaveAlbaran> grupo;
    // Notes 2 and 3 are in both groups; 1 and 4 are free and must still be invoiced.
    for (int n : {1, 2, 3, 4}) grupo.push_back({2015, "AL", n});
    const bool escrita = EscribirFacturaGrupo(DatosSerieFacturacion(2015, "A", 10, 20150301, 0), grupo, listas);
    otro.join();
    ASSERT_TRUE(escrita);
    EXPECT_EQ(avisos.Mensajes,
              (QStringList{"El albaran Nº 2015.AL.2 no se facturará. / Ha sido facturado desde otro terminal",
                           "El albaran Nº 2015.AL.3 no se facturará. / Ha sido facturado desde otro terminal"}));
    EXPECT_EQ(FacturasDeLasNotas(), (std::vector<int>{10, 20, 20, 10, 0}));
    EXPECT_EQ(NotasEnLineas(10), (std::vector<int>{1, 4}));
    // Only the two notes kept count: 2 × 100 of base, and 242 with 21 % VAT.
    EXPECT_DOUBLE_EQ(Real(19, "TOTBAS", {2015, "A", 10}), 200);
    EXPECT_DOUBLE_EQ(Real(19, "TOT", {2015, "A", 10}), 242);
}

VKT_MOTORES(DosPuestos);

}  // namespace
