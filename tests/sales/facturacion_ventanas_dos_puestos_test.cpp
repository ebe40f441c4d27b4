// The general run and the per-customer window while another workstation, on
// its own connection to the server, invoices some of the same delivery notes
// under the first number of the run: the other workstation keeps its claim
// open a moment and commits. Every note ends in exactly one invoice, the
// numbers differ and neither workstation overwrites the other's invoice.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "sales/FacturacionPrueba.h"
#include "sales/TF33.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class VentanasDosPuestos : public FacturacionPrueba {
protected:
    void SetUp() override {
        if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs two connections to the server";
        FacturacionPrueba::SetUp();
        if (IsSkipped()) return;
        for (int cod = 1; cod <= 6; ++cod) Nota("AL", cod, 7);
        for (int cod = 7; cod <= 8; ++cod) Nota("AL", cod, 8);
        Nota("AL", 9, 9);
    }
    // The other workstation: inserts the key of its invoice and claims the
    // notes for it in one transaction, says so, and commits a moment later.
    std::thread OtroPuestoFactura(std::vector<int> notas, int factura, int cliente, std::promise<void>& hecho) {
        auto con = OtroPuesto();
        const QString albaranes = Tabla(17), facturas = Tabla(19);
        return std::thread([=, &hecho] {
            con->IniciarTransaccion();
            con->Ejecutar("INSERT INTO " + facturas + " (ANO, SER, COD, CLI, NOM) VALUES (2015, 'A', ?, ?, 'OTRO')",
                          {factura, cliente});
            for (int n : notas)
                con->Ejecutar("UPDATE " + albaranes +
                                  " SET ANOFAC = 2015, SERFAC = 'A', FAC = ?, BLOCK = '*' WHERE ANO = 2015 AND "
                                  "SER = 'AL' AND COD = ? AND COALESCE(BLOCK, '') IN ('', ' ')",
                              {factura, n});
            hecho.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            con->Confirmar();
        });
    }
    QString NombreFactura(int factura) {
        const auto f = Filas("SELECT NOM FROM " + Tabla(19) + " WHERE COD = ?", {factura});
        return f.empty() ? QString() : TextoDe(f[0][0]);
    }
    std::vector<int> FacturasDeLasNotas() {
        std::vector<int> r;
        for (const auto& f : Filas("SELECT FAC FROM " + Tabla(17) + " ORDER BY COD")) r.push_back(EnteroDe(f[0]));
        return r;
    }
    // The notes whose lines invoice n holds, in line order.
    std::vector<int> NotasEnLineas(int factura) {
        std::vector<int> r;
        for (const auto& f : Filas("SELECT CALB FROM " + Tabla(20) + " WHERE COD = ? AND ART > 0 ORDER BY LIN", {factura}))
            r.push_back(EnteroDe(f[0]));
        return r;
    }
};

TEST_P(VentanasDosPuestos, LaFacturacionGeneralYLaDeUnClienteALaVez) {
    // The other workstation takes invoice 1 with notes 2 and 3 while the
    // run starts at number 1.
    std::promise<void> hecho;
    std::thread otro = OtroPuestoFactura({2, 3}, 1, 7, hecho);
    hecho.get_future().wait();
    SeleccionFacturacion s;
    s.Ano = 2015;
    s.Serie = "A";
    s.FacturaInicial = 1;
    s.FechaFactura = 20150301;
    s.ClienteFin = 8;
    const ResultadoFacturacion r = GenerarFacturasGeneral(s);
    otro.join();
    EXPECT_EQ(r.Listas.FacImprimir, (std::vector<int>{2, 3}));
    EXPECT_EQ(FacturasDeLasNotas(), (std::vector<int>{2, 1, 1, 2, 2, 2, 3, 3, 0}));
    EXPECT_EQ(NotasEnLineas(2), (std::vector<int>{1, 4, 5, 6}));
    EXPECT_EQ(NotasEnLineas(3), (std::vector<int>{7, 8}));
    EXPECT_TRUE(NotasEnLineas(1).empty());
    EXPECT_EQ(NombreFactura(1), "OTRO");
    EXPECT_DOUBLE_EQ(RealDe(Filas("SELECT TOTBAS FROM " + Tabla(19) + " WHERE COD = 2")[0][0]), 400);
    EXPECT_EQ(avisos.Mensajes,
              (QStringList{"El albaran Nº 2015.AL.2 no se facturará. / Ha sido facturado desde otro terminal",
                           "El albaran Nº 2015.AL.3 no se facturará. / Ha sido facturado desde otro terminal"}));
    EXPECT_EQ(r.SiguienteFactura, 4);

    // The window ticks note 9 while the other workstation invoices it.
    std::unique_ptr<TF33> f;
    AbrirFormulario(33, f);
    f->AnoAux->SetValor(2015);
    f->FechaFactura->SetValor(20150301);
    f->Factura->SetValor(4);
    f->Cliente->SetValor(9);
    f->Barra1Funcion(6);
    f->AlternarFila(1);
    std::promise<void> hecho9;
    std::thread otro9 = OtroPuestoFactura({9}, 10, 9, hecho9);
    hecho9.get_future().wait();
    avisos.Mensajes.clear();
    f->Factura->SetValor(4);
    f->Barra1Funcion(1);
    otro9.join();
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"El albaran Nº 2015.AL.9 no se facturará. / Ha sido facturado desde otro terminal"});
    EXPECT_EQ(FacturasDeLasNotas().back(), 10);
    EXPECT_EQ(Contar(19, "COD = 4"), 0);
    EXPECT_EQ(Contar(20, "COD = 4"), 0);
    EXPECT_EQ(NombreFactura(10), "OTRO");
}

VKT_MOTORES(VentanasDosPuestos);

}  // namespace
