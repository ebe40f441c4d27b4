// Several workstations (separate processes, each with its own named
// connection to the Firebird server) saving invoices through the invoice
// form at once: every invoice is stored once, the numbers have no gaps, no
// engine text is shown and no save needs the user to press F1 again; the
// question of a code taken is answered Yes.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <memory>
#include <set>

#include "comun/Puestos.h"
#include "controls/Entrada.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "sales/FacturaPrueba.h"
#include "platform/db/TablaMemoria.h"
#include "sales/TF16.h"

using namespace vkt;
using namespace vkt::test;

namespace {

const char* const kBase = "VKT_PUESTO_BASE";
const char* const kSalida = "VKT_PUESTO_SALIDA";
const char* const kFacturas = "VKT_PUESTO_FACTURAS";

constexpr int kPorPuesto = 100;

class PuestosFactura : public FacturaPrueba {
protected:
    void GrabanALaVez(int puestos);
    void Datos() {
        Insertar("INSERT INTO " + Tabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1, REC1) VALUES (1, 'General', 20000101, 0, 21, 5.2)", {});
        Insertar("INSERT INTO " + Tabla(6) + " (COD, NOM, FP1) VALUES (1, 'A 30 días', 30)", {});
        Insertar("INSERT INTO " + Tabla(10) + " (COD, NOM, PAG, TAR, RIESGO) VALUES (1, 'Ferretería Sol', 1, 1, 0)", {});
        Insertar("INSERT INTO " + Tabla(9) + " (COD, NOM, PRE1, IVA) VALUES (1, 'Tornillo', 2.5, 1)", {});
        Insertar("INSERT INTO " + Tabla(15) + " (COD, TIP, IVA) VALUES ('A', 2, '*')", {});
    }
    void Teclear(int cantidad) {
        TF16& f = *forma;
        f.Cliente->SetValor(1);
        f.ClienteSalidaconCambio();
        f.ProductoAux->SetValor("1");
        f.ProductoAuxSalidaconCambio();
        f.Cantidad->SetValor(cantidad);
        f.CantidadSalidaconCambio();
        f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
    }
};

// One workstation: run by the tests below as a process of its own.
TEST_P(PuestosFactura, PuestoHijo) {
    const QString base = qEnvironmentVariable(kBase);
    if (base.isEmpty() || GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "run by the crowded saves below";
    QString motivo;
    ASSERT_TRUE(PrepararPuesto(empresa, base, motivo)) << motivo.toStdString();
    empresa.App->Moneda = MoEuros;
    ParametrosActual() = RParametrosActual{};
    ParametrosActual().SerieFacturasClientes = "A";
    RegistrarVentas();
    AvisosDelPuesto av;
    ui::EstablecerServicioAvisos(&av);
    Abrir();
    QFile salida(qEnvironmentVariable(kSalida));
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&salida);
    const int n = qEnvironmentVariableIntValue(kFacturas);
    for (int i = 1; i <= n; ++i) {
        // The form offers a new invoice, never one another workstation stored.
        if (!forma->Barra1->Insertar) out << "STORED " << forma->Codigo->Valor().toInt() << "\n";
        Teclear(i);
        const bool hecho = forma->Barra1->Grabacion();
        for (const QString& m : std::exchange(av.mensajes, {})) out << m << "\n";
        out << (hecho ? "GRABADA " : "NO GRABADA ") << i << " " << forma->Codigo->Valor().toInt() << " "
            << forma->Cliente->Valor().toInt() << " " << forma->Barra1->FicheroDetalle[1]->RecordCount() << "\n";
        out.flush();
    }
    ui::EstablecerServicioAvisos(&avisos);
}

// Puestos workstations at once, each saving kPorPuesto invoices.
void PuestosFactura::GrabanALaVez(int puestos) {
    SCOPED_TRACE(puestos);
    const int total = puestos * kPorPuesto;
    const PuestosALaVez puesto{kBase, kSalida, kFacturas, "*PuestosFactura.PuestoHijo/FirebirdServidor", "GRABADA "};
    EXPECT_EQ(LanzarPuestos(puesto, empresa.Conexion->Base(), empresa.Carpeta, "puesto", puestos, kPorPuesto), total);
    // Every invoice once, numbered 1..total, each with its line and receipt.
    std::set<int> numeros;
    QStringList otras;
    for (const QVariantList& r : Filas("SELECT ANO, SER, COD, CLI FROM " + Tabla(19))) {
        if (r[0].toInt() == QDate::currentDate().year() && r[1].toString().trimmed() == "A" && r[3].toInt() == 1)
            numeros.insert(r[2].toInt());
        else
            otras << r[0].toString() + "/" + r[1].toString() + "/" + r[2].toString() + " cliente " + r[3].toString();
    }
    EXPECT_EQ(int(numeros.size()), total);
    EXPECT_EQ(Contar(19), total);
    EXPECT_TRUE(otras.isEmpty()) << otras.join(", ").toStdString();
    if (!numeros.empty()) {
        EXPECT_EQ(*numeros.begin(), 1);
        EXPECT_EQ(*numeros.rbegin(), total);
    }
    EXPECT_EQ(Contar(20), total);
    EXPECT_EQ(Contar(28), total);
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(19) + " f WHERE NOT EXISTS (SELECT 1 FROM " + Tabla(20) +
                    " l WHERE l.COD = f.COD AND l.SER = f.SER AND l.ANO = f.ANO)")[0][0]
                  .toInt(),
              0);
}

// The crowded saves run on the Firebird server only, from the parent process.
#define VKT_PUESTOS_FACTURA()                                                                           \
    do {                                                                                                \
        if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs the Firebird server";   \
        if (!qEnvironmentVariable(kBase).isEmpty()) GTEST_SKIP() << "a workstation runs its own part only"; \
        VKT_PREPARAR_FACTURA();                                                                         \
        Datos();                                                                                        \
    } while (0)

TEST_P(PuestosFactura, DosPuestosGrabanFacturas) {
    VKT_PUESTOS_FACTURA();
    GrabanALaVez(2);
}

TEST_P(PuestosFactura, CuatroPuestosGrabanFacturas) {
    VKT_PUESTOS_FACTURA();
    GrabanALaVez(4);
}

TEST_P(PuestosFactura, OchoPuestosGrabanFacturas) {
    VKT_PUESTOS_FACTURA();
    GrabanALaVez(8);
}

VKT_MOTORES(PuestosFactura);

}  // namespace
