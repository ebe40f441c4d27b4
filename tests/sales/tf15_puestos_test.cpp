// Several workstations (separate processes, each with its own connection to
// the Firebird server) serving one order line with delivery notes through
// the delivery notes form at once: every note is stored once, the numbers
// have no gaps, the line's served units are the sum of the notes' units, no
// engine text is shown and no save needs the user to press F1 again.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QFile>
#include <QProcess>
#include <QTextStream>
#include <memory>
#include <set>

#include "controls/Entrada.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "comun/Puestos.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "sales/TF15.h"

using namespace vkt;
using namespace vkt::test;

namespace {

const char* const kBase = "VKT_PUESTO_BASE_ALBARAN";
const char* const kSalida = "VKT_PUESTO_SALIDA_ALBARAN";
const char* const kNotas = "VKT_PUESTO_ALBARANES";

constexpr int kPorPuesto = 100;

class PuestosAlbaran : public EmpresaReglas {
protected:
    void DatosCentral();
    void SirvenALaVez(int puestos);
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    static void Parametros() {
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SerieAlbaranesClientes = QStringLiteral("A");
        ParametrosActual().AlmacenDefecto = 2;
    }
    void Abrir() {
        RegistrarAlbaranes();
        forma.reset(static_cast<TF15*>(CrearFormulario(15)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    std::unique_ptr<TF15> forma;
};

// One workstation: run by the tests below as a process of its own.
TEST_P(PuestosAlbaran, PuestoHijo) {
    const QString base = qEnvironmentVariable(kBase);
    if (base.isEmpty() || GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "run by the crowded saves below";
    QString motivo;
    ASSERT_TRUE(PrepararPuesto(empresa, base, motivo)) << motivo.toStdString();
    empresa.App->Moneda = MoEuros;
    Parametros();
    AvisosDelPuesto av;
    ui::EstablecerServicioAvisos(&av);
    Abrir();
    QFile salida(qEnvironmentVariable(kSalida));
    ASSERT_TRUE(salida.open(QIODevice::WriteOnly | QIODevice::Text));
    QTextStream out(&salida);
    const int n = qEnvironmentVariableIntValue(kNotas);
    TF15& f = *forma;
    for (int i = 1; i <= n; ++i) {
        // The form offers a new note, never one another workstation stored.
        if (!f.Barra1->Insertar) out << "STORED " << f.Codigo->Valor().toInt() << "\n";
        f.Cliente->SetValor(1);
        f.ClienteSalidaconCambio();
        f.AnoPedidoCab->SetValor(AnoActual());
        f.PedidoCab->SetValor(7);
        f.PedidoCabSalidaconCambio();
        f.Linea->SetValor(2);
        f.Barra2->SalidaCampoClave(4, f.Linea);
        f.Cantidad->SetValor(1.0);
        f.Barra2->SalidaCampoDetalle(f.Cantidad, false);
        // The number on screen as the save starts; a new one the program
        // assigns is in its message.
        out << "PROPUESTO " << f.Codigo->Valor().toInt() << "\n";
        const bool hecho = f.Barra1->Grabacion();
        for (const QString& m : std::exchange(av.mensajes, {})) out << m << "\n";
        out << (hecho ? "GRABADO " : "NO GRABADO ") << i << "\n";
        if (!hecho)
            if (db::TTablaMemoria* d = f.LineasMemoria()) {
                // What the note held when it could not be stored.
                auto c = d->ClonarCursor();
                c->SetFiltrado(false);
                for (c->First(); !c->Eof(); c->Next())
                    out << "LINEA " << c->Valor("LIN").toString() << " PED " << c->Valor("PED").toString() << " DES '"
                        << c->Valor("DES").toString() << "' CAN " << c->Valor("CAN").toString() << "\n";
            }
        out.flush();
    }
    ui::EstablecerServicioAvisos(&avisos);
}

// The company of the crowded saves: one order line of 10,000 units that
// every workstation serves.
void PuestosAlbaran::DatosCentral() {
    Parametros();
    VKT_PREPARAR(4, 6, 7, 107, 117, 9, 10, 14, 15, 16, 17, 18, 21, 22, 42, 43, 45, 46, 54, 64, 103, 111, 113, 124, 125, 47,
                 48, 25, 26, 56, 58, 408, 70, 34, 102, 112, 114, 27, 28, 19, 20);
    empresa.App->Moneda = MoEuros;
    Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
    Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
    Fila(15, {{"COD", "A"}, {"NOM", "Albaranes"}, {"TIP", 1}, {"IVA", "*"}});
    Fila(45, {{"COD", 1}, {"NOM", "Central"}});
    Fila(45, {{"COD", 2}, {"NOM", "Tienda"}});
    Fila(10, {{"COD", 1}, {"NOM", "Ferretería Sol"}, {"PAG", 1}, {"TAR", 1}, {"RIESGO", 0.0}});
    Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"PRE1", 2.5}, {"IVA", 1}});
    const int ano = AnoActual();
    Fila(42, {{"ANO", ano}, {"COD", 7}, {"CLI", 1}, {"EST", 0}});
    Fila(43, {{"ANO", ano}, {"COD", 7}, {"LIN", 1}, {"ART", 1}, {"DES", "Tornillo"}, {"CAN", 10000.0}, {"CANSER", 0.0},
              {"PREBRU", 2.5}, {"PRENET", 2.5}, {"IVA", 1}});
}

// Puestos workstations at once, each saving kPorPuesto notes that serve one
// unit of the line.
void PuestosAlbaran::SirvenALaVez(int puestos) {
    const int ano = AnoActual();
    const int total = puestos * kPorPuesto;
    SCOPED_TRACE(puestos);
    const PuestosALaVez puesto{kBase, kSalida, kNotas, "*PuestosAlbaran.PuestoHijo/FirebirdServidor", "GRABADO "};
    EXPECT_EQ(LanzarPuestos(puesto, empresa.Conexion->Base(), empresa.Carpeta, "albaranes", puestos, kPorPuesto), total);
    std::set<int> numeros;
    for (const QVariantList& r : Filas("SELECT COD FROM " + Tabla(17) + " WHERE SER = 'A'")) numeros.insert(r[0].toInt());
    EXPECT_EQ(int(numeros.size()), total);
    const int guardados = Contar(17);
    EXPECT_EQ(guardados, total);
    if (guardados != total || int(numeros.size()) != total) {
        // What the extra or missing notes are: every header out of series A or
        // sharing its number with another, and what each workstation did.
        std::string detalle;
        for (const QVariantList& r :
             Filas("SELECT ANO, SER, COD, CLI, FEC, TOT, OCTET_LENGTH(SER), RDB$DB_KEY, RDB$RECORD_VERSION FROM " + Tabla(17) + " WHERE SER IS NULL OR SER <> 'A' OR COD IN "
                   "(SELECT COD FROM " + Tabla(17) + " WHERE SER = 'A' GROUP BY COD HAVING COUNT(*) > 1) ORDER BY COD, ANO")) {
            QStringList campos;
            for (const QVariant& v : r)
                campos << (v.isNull()                               ? QStringLiteral("NULL")
                           : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                                  : "'" + v.toString() + "'");
            detalle += "ANO, SER, COD, CLI, FEC, TOT, length of SER, row, transaction: " + campos.join(", ").toStdString() + "\n";
        }
        detalle += "tables with a primary key:";
        for (const QVariantList& r : Filas("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATION_CONSTRAINTS WHERE "
                                           "RDB$CONSTRAINT_TYPE = 'PRIMARY KEY'"))
            detalle += " " + r[0].toString().toStdString();
        detalle += "\n";
        for (int p = 1; p <= puestos; ++p) {
            QFile f(empresa.Carpeta.Fichero(QStringLiteral("albaranes%1-%2.txt").arg(puestos).arg(p)));
            if (f.open(QIODevice::ReadOnly | QIODevice::Text))
                detalle += "workstation " + std::to_string(p) + ":\n" + f.readAll().toStdString();
        }
        ADD_FAILURE() << detalle;
    }
    if (!numeros.empty()) {
        EXPECT_EQ(*numeros.begin(), 1);
        EXPECT_EQ(*numeros.rbegin(), total);
    }
    // The line's served units: the sum of the notes' units, one each.
    const auto servido = Filas("SELECT CANSER FROM " + Tabla(43) + " WHERE ANO = ? AND COD = 7 AND LIN = 1", {ano});
    const auto suma = Filas("SELECT SUM(CAN), COUNT(*) FROM " + Tabla(18) + " WHERE PED = 7 AND LINPED = 1");
    ASSERT_EQ(servido.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(servido[0][0]), double(total));
    EXPECT_DOUBLE_EQ(RealDe(suma[0][0]), double(total));
    EXPECT_EQ(EnteroDe(suma[0][1]), total);
}

// The crowded saves run on the Firebird server only, from the parent process.
#define VKT_PUESTOS_ALBARAN()                                                                           \
    do {                                                                                                \
        if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "needs the Firebird server";   \
        if (!qEnvironmentVariable(kBase).isEmpty()) GTEST_SKIP() << "a workstation runs its own part only"; \
        DatosCentral();                                                                                 \
        if (IsSkipped() || HasFatalFailure()) return;                                                   \
    } while (0)

TEST_P(PuestosAlbaran, DosPuestosSirvenUnaLinea) {
    VKT_PUESTOS_ALBARAN();
    SirvenALaVez(2);
}

TEST_P(PuestosAlbaran, CuatroPuestosSirvenUnaLinea) {
    VKT_PUESTOS_ALBARAN();
    SirvenALaVez(4);
}

TEST_P(PuestosAlbaran, OchoPuestosSirvenUnaLinea) {
    VKT_PUESTOS_ALBARAN();
    SirvenALaVez(8);
}

VKT_MOTORES(PuestosAlbaran);

}  // namespace
