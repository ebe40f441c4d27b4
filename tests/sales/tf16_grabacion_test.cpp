// The save of a sales invoice against other workstations, on desktop tables
// and Firebird: every question of the save is asked with no transaction open,
// so another workstation saves its own invoice meanwhile; the print after a
// save that fails leaves the invoice stored and the form on the next number.
#include <gtest/gtest.h>

#include <QDate>
#include <QTest>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <stdexcept>

#include "comun/Puestos.h"
#include "controls/Entrada.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/ParametrosActual.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16.h"
#include "sales/FacturaPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Answers Yes to every question and, while it is open, lets another
// workstation save an invoice of its own.
struct PreguntasConOtroPuesto : ui::ServicioAvisos {
    struct Pregunta {
        QString texto;
        bool enTransaccion;
        QString otroPuesto;  // empty when the other workstation saved
    };
    std::function<Pregunta(const QString&)> alPreguntar;
    std::vector<Pregunta> preguntas;
    QStringList avisos;
    void Aviso(const QString& a, const QString& b) override { avisos << a + " / " + b; }
    bool Confirmar(const QString& a, const QString&, bool) override {
        preguntas.push_back(alPreguntar(a));
        return true;
    }
    void CerrarMensaje() override {}
};

class GrabacionFactura : public FacturaPrueba {
protected:
    void SetUp() override {
        VKT_PREPARAR_FACTURA();
        Insertar("INSERT INTO " + Tabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1, REC1) VALUES (1, 'General', 20000101, 0, 21, 5.2)", {});
        Insertar("INSERT INTO " + Tabla(6) + " (COD, NOM, FP1) VALUES (1, 'A 30 días', 30)", {});
        Insertar("INSERT INTO " + Tabla(10) + " (COD, NOM, PAG, TAR, RIESGO) VALUES (1, 'Ferretería Sol', 1, 1, 0)", {});
        Insertar("INSERT INTO " + Tabla(9) + " (COD, NOM, PRE1, IVA) VALUES (1, 'Tornillo', 2.5, 1)", {});
        Insertar("INSERT INTO " + Tabla(15) + " (COD, TIP, IVA) VALUES ('A', 2, '*')", {});
        ParametrosActual().SerieFacturasClientes = "A";
        RegistrarVentas();
        ui::EstablecerServicioAvisos(&av);
        av.alPreguntar = [this](const QString& texto) {
            return PreguntasConOtroPuesto::Pregunta{texto, empresa.Conexion->EnTransaccion(), GrabarEnOtroPuesto()};
        };
    }
    void TearDown() override {
        EstablecerImprimirFactura(nullptr);
        FacturaPrueba::TearDown();
    }
    // A connection of another workstation that shares nothing with the form's.
    std::shared_ptr<db::TConexion> OtroPuesto() {
        if (GetParam() == MotorPrueba::Escritorio)
            return db::TConexion::SQLite(empresa.Carpeta.Fichero("EMP") + "/" + db::TConexion::FicheroEscritorio);
        if (GetParam() == MotorPrueba::FirebirdEmbebido)
            return db::TConexion::Firebird(empresa.Conexion->Base(), "SYSDBA", "masterkey");
        const auto s = ServidorFirebirdPruebas();
        return db::TConexion::Firebird(empresa.Conexion->Base(), s.Usuario, s.Clave);
    }
    // Another workstation saves an invoice of series B with its line, in a
    // transaction of its own; the engine's refusal when it cannot.
    QString GrabarEnOtroPuesto() {
        try {
            auto c = OtroPuesto();
            c->IniciarTransaccion();
            ++otras_;
            c->Ejecutar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, CLI, TOT, PAG, FEC) VALUES (?, 'B', ?, 1, 5, 1, ?)",
                        {QDate::currentDate().year(), otras_, Hoy()});
            c->Ejecutar("INSERT INTO " + Tabla(20) + " (ANO, SER, COD, LIN, ART, CAN) VALUES (?, 'B', ?, 1, 1, 2)",
                        {QDate::currentDate().year(), otras_});
            c->Confirmar();
            return QString();
        } catch (const db::ErrorBD& e) {
            return e.Mensaje();
        }
    }
    // The user types an invoice of customer 1 with one line.
    void Teclear() {
        TF16& f = *forma;
        f.Cliente->SetValor(1);
        f.ClienteSalidaconCambio();
        f.ProductoAux->SetValor("1");
        f.ProductoAuxSalidaconCambio();
        f.Cantidad->SetValor(4);
        f.CantidadSalidaconCambio();
        f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
    }
    void Leer(int codigo) {
        forma->Codigo->SetValor(codigo);
        forma->Barra1->SalidaCampoClave(3, forma->Codigo);
    }
    int Contar(int fichero, const QString& donde) {
        return empresa.Conexion->LeerFilas("SELECT COUNT(*) FROM " + Tabla(fichero) + " WHERE " + donde)[0][0].toInt();
    }

    PreguntasConOtroPuesto av;
    int otras_ = 0;
};

TEST_P(GrabacionFactura, CadaPreguntaSeHaceSinTransaccionYOtroPuestoGrabaMientras) {
    const struct {
        const char* pregunta;
        std::function<void()> preparar;  // before the form opens
        bool guardadaAntes;              // the question comes on the second save of invoice 1
        std::function<void()> antesDeGrabar;
    } casos[] = {
        {"Un registro con ese código ha sido grabado desde otro terminal", [] {}, false,
         [this] {
             OtroPuesto()->Ejecutar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, CLI, TOT, PAG, FEC) VALUES (?, 'A', 1, 1, 9, 1, ?)",
                                    {QDate::currentDate().year(), Hoy()});
         }},
        {"la factura electrónica ya esta generada", [] { ParametrosActual().SiFacturae = true; }, true,
         [this] {
             empresa.Conexion->Ejecutar("UPDATE " + Tabla(19) + " SET FECEDI = ? WHERE COD = 1", {Hoy()});
             Leer(1);
         }},
        {"La suma de Total de Analítica no coincide con la base de la factura",
         [this] {
             empresa.CrearOtraAplicacion(8, "CON");
             ParametrosActual().SiAnalitica = true;
         },
         false, [] {}},
        {"Se ha superado el riesgo, Riesgo Maximo : 5,00",
         [this] {
             empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET RIESGO = 5");
             ParametrosActual().SiRiesgos = true;
         },
         false, [] {}},
        {"La Factura tiene Recibos modificados manualmente", [] {}, true,
         [this] {
             empresa.Conexion->Ejecutar("UPDATE " + Tabla(28) + " SET MOD = '*' WHERE FAC = 1");
             Leer(1);
         }},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pregunta);
        otras_ = 0;
        for (int n : {19, 20, 28}) empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(n));
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET RIESGO = 0");
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SerieFacturasClientes = "A";
        c.preparar();
        Abrir();
        if (c.guardadaAntes) {
            Teclear();
            ASSERT_TRUE(forma->Barra1->Grabacion()) << av.avisos.join("|").toStdString();
            ASSERT_EQ(Contar(28, "FAC = 1"), 1);
        } else {
            Teclear();
        }
        c.antesDeGrabar();
        av.preguntas.clear();
        ASSERT_TRUE(forma->Barra1->Grabacion()) << av.avisos.join("|").toStdString();
        bool preguntada = false;
        for (const auto& p : av.preguntas) {
            SCOPED_TRACE(p.texto.toStdString());
            preguntada = preguntada || p.texto == QString::fromUtf8(c.pregunta);
            EXPECT_FALSE(p.enTransaccion);
            EXPECT_EQ(p.otroPuesto, QString());
        }
        EXPECT_TRUE(preguntada);
        EXPECT_FALSE(empresa.Conexion->EnTransaccion());
        EXPECT_EQ(Contar(19, "SER = 'A'"), c.guardadaAntes ? 1 : (QString(c.pregunta).startsWith("Un registro") ? 2 : 1));
        EXPECT_EQ(Contar(19, "SER = 'B'"), otras_);
    }
}

// Another workstation's save holds the invoice numbers this one is about to
// take (its inserts not yet committed), on a thread of its own, for up to
// 120 s: one number, then rolled back or committed; 60 numbers from the next
// on. The save takes the first number free past them at once, asks nothing
// (nothing was stored under its number), says which number it took and
// never refuses; the other's invoices stay as it wrote them. The hold ends
// as soon as the save is seen.
TEST_P(GrabacionFactura, NumerosRetenidosPorOtroPuesto) {
    if (GetParam() == MotorPrueba::Escritorio) GTEST_SKIP() << "one writer at a time on a desktop file";
    const int ano = QDate::currentDate().year();
    Abrir();
    const struct {
        const char* nombre;
        int retenidos;
        bool confirma;
    } casos[] = {{"one held, rolled back", 1, false}, {"one held, committed", 1, true}, {"sixty held", 60, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        Teclear();
        const auto maximo = empresa.Conexion->LeerFilas("SELECT MAX(COD) FROM " + Tabla(19) + " WHERE ANO = ? AND SER = 'A'", {ano});
        const int numero = (maximo.empty() ? 0 : maximo[0][0].toInt()) + 1;
        ASSERT_EQ(forma->Codigo->Valor().toInt(), numero);
        auto otro = OtroPuesto();
        std::promise<void> retenidos, visto;
        std::thread puesto([&] {
            otro->IniciarTransaccion();
            for (int n = 0; n < c.retenidos; ++n)
                otro->Ejecutar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, CLI, TOT, PAG, FEC) VALUES (?, 'A', ?, 1, 77, 1, ?)",
                               {ano, numero + n, Hoy()});
            retenidos.set_value();
            visto.get_future().wait_for(std::chrono::seconds(120));
            if (c.confirma)
                otro->Confirmar();
            else
                otro->Deshacer();
        });
        retenidos.get_future().wait();
        av.avisos.clear();
        av.preguntas.clear();
        const bool hecho = forma->Barra1->Grabacion();
        visto.set_value();
        puesto.join();
        EXPECT_TRUE(hecho) << av.avisos.join("|").toStdString();
        EXPECT_TRUE(av.preguntas.empty()) << av.preguntas.front().texto.toStdString();
        const int tomado = numero + c.retenidos;
        EXPECT_EQ(av.avisos, QStringList{"El programa ha asignado como nuevo código el número " + QString::number(tomado) + " / "});
        const auto facturas = empresa.Conexion->LeerFilas(
            "SELECT COD, TOT FROM " + Tabla(19) + " WHERE ANO = ? AND SER = 'A' AND COD >= ? ORDER BY COD", {ano, numero});
        ASSERT_EQ(facturas.size(), c.confirma ? 2u : 1u);
        if (c.confirma) EXPECT_EQ(facturas[0][1].toDouble(), 77.0);  // the other's invoice, as it wrote it
        EXPECT_EQ(facturas.back()[0].toInt(), tomado);
        EXPECT_NE(facturas.back()[1].toDouble(), 77.0);
        EXPECT_EQ(Contar(20, "SER = 'A' AND COD = " + QString::number(tomado)), 1);
        EXPECT_EQ(Contar(20, "SER = 'A' AND COD <> " + QString::number(tomado) + " AND COD >= " + QString::number(numero)), 0);
    }
}

TEST_P(GrabacionFactura, UnaImpresionQueFallaTrasGrabarDejaLaFacturaGuardada) {
    ParametrosActual().ModeloImpreso = 1;
    ParametrosActual().CopiasFac = 1;
    int impresiones = 0;
    EstablecerImprimirFactura([&](int, const QString&, int, int, int, report::Salida, const QString&, const QString&,
                                  const QString&) -> bool {
        ++impresiones;
        throw std::runtime_error("impresora apagada");
    });
    Abrir();
    Teclear();
    forma->Barra1Funcion(5);  // F5 saves a new invoice, then prints it
    EXPECT_EQ(impresiones, 1);
    EXPECT_EQ(av.avisos, QStringList{"La factura se ha grabado, pero no se ha podido imprimir / impresora apagada"});
    EXPECT_EQ(Contar(19, "SER = 'A' AND COD = 1"), 1);
    EXPECT_EQ(Contar(20, "SER = 'A' AND COD = 1"), 1);
    EXPECT_EQ(forma->Codigo->Valor().toInt(), 2);
    EXPECT_FALSE(forma->Listado);
    EXPECT_FALSE(empresa.Conexion->EnTransaccion());
}

VKT_MOTORES(GrabacionFactura);

}  // namespace
