// A clerk whose account may not use the invoices: the shop has a customer
// with an invoice; the family's users tool gives the installation two users,
// and user 2 is kept away from form 16. User 2 signs in, opens the customer's
// card, picks the invoice on its history page, and no invoice form opens; the
// administrator, signing in after, opens it the same way.
#include <QAbstractItemView>
#include <QCheckBox>
#include <QTest>

#include "app/Aplicacion.h"
#include "controls/Tabla.h"
#include "journeys/Ventas.h"
#include "platform/db/Conexion.h"
#include "platform/security/ClaveSegura.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

const QString kFacturas = QStringLiteral("Introducción de Facturas");

class RecorridoRestricciones : public Recorridos {
protected:
    // Opens the invoices form from the ribbon.
    QWidget* AbrirFacturas() {
        if (!r->PulsarOpcion(kFacturas)) {
            for (const OpcionCinta& o : r->OpcionesCinta(kPestanasFijas)) {
                if (o.Texto != "Facturas") continue;
                r->PulsarPestana(o.Pestana);
                for (const OpcionCinta& p : r->OpcionesPestanaActual())
                    if (p.Texto == o.Texto) r->Pulsar(p.Boton);
                break;
            }
        }
        return r->EsperarFormulario(kFacturas);
    }
    // The sign-in: user Usuario with Clave, or the administrator (Usuario 0,
    // no password); the program's greeting is answered.
    std::vector<Espera> Entrar(int Usuario, const QString& Clave) {
        std::vector<Espera> e;
        e.push_back(r->CuandoAparezcaTitulo("Identificación de entrada en el sistema", [this, Usuario, Clave](QWidget& v) {
            r->Captura("identificacion");
            if (Usuario == 0) {
                auto* casilla = v.findChild<QCheckBox*>("CheckAdministrador");
                if (casilla) r->Pulsar(casilla);
                return;
            }
            r->EscribirEn("Número de usuario", QString::number(Usuario), true, &v);
            // The focus goes on to the user's password.
            r->Teclear(Clave);
            r->Tecla(Qt::Key_Return);
        }));
        if (Usuario == 0) {
            e.push_back(r->EsperarMensaje("Se va a acceder como Administrador del Sistema"));
        } else {
            e.push_back(r->EsperarMensaje("Se va a acceder como usuario " + QString::number(Usuario)));
        }
        return e;
    }
    // The customer's card on its history page, the invoices tab, its first
    // line clicked. False (with the failure added) when a step fails.
    bool ElegirFacturaDelHistorico() {
        QWidget* f = AbrirFormulario("Clientes", "Clientes");
        if (!f || !r->EscribirEn("Código", "1")) return false;
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 5000)) {
            ADD_FAILURE() << "customer 1 is not read";
            return false;
        }
        if (!r->PulsarPestana("Historico", f) || !r->PulsarPestana("Facturas", f)) return false;
        QAbstractItemView* lineas = nullptr;
        Recorrido::Esperar(
            [&] {
                for (auto* g : f->findChildren<QAbstractItemView*>())
                    if (!lineas && g->isVisible() && g->model() && g->model()->rowCount() == 1 &&
                        dynamic_cast<TTabla*>(g))
                        lineas = g;
                return lineas != nullptr;
            },
            5000);
        r->Captura("historico del cliente");
        if (!lineas) {
            ADD_FAILURE() << "the history shows no invoice: " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return false;
        }
        QTest::mouseClick(lineas->viewport(), Qt::LeftButton, {}, lineas->visualRect(lineas->model()->index(0, 1)).center());
        return true;
    }
};

// Off until mended: the history settings window lays its boxes apart from
// their captions now, and the "Facturas" box the journey ticks does not stay
// ticked, so the customer card shows no history page.
TEST_F(RecorridoRestricciones, UnUsuarioSinFacturasNoLasAbreDesdeElHistoricoDelCliente) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The customer card shows the invoices on its history page.
    ASSERT_TRUE(MarcarParametro("Histórico en la ficha del cliente", [&](QWidget* f) {
        auto h = r->CuandoAparezcaTitulo("Parametrización del historico", [&](QWidget& v) {
            // The box beside its caption "Facturas".
            QWidget* campo = r->Campo("Facturas", &v);
            QCheckBox* caja = campo ? qobject_cast<QCheckBox*>(campo) : nullptr;
            if (campo && !caja) caja = campo->findChild<QCheckBox*>();
            EXPECT_TRUE(caja && r->Pulsar(caja)) << "no box for \"Facturas\"";
            r->Captura("historico de facturas");
            r->Tecla(Qt::Key_F1);
            r->Cerrar(&v);
        });
        return r->PulsarBoton("Histórico clientes", f) && h->Atendida;
    }));
    // Customer 1 and an invoice of ten screws (151,25).
    ASSERT_TRUE(GrabarClienteYTornillo());
    QWidget* f = AbrirFacturas();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "10"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    r->Tecla(Qt::Key_F1);
    r->Captura("factura grabada");
    ASSERT_TRUE(r->Cerrar(f));

    // The family's users tool, while the program is closed: users 1 and 2,
    // and user 2 may not use the invoices. Users and their restrictions are
    // kept by that tool, a program of its own on the common database with a
    // connection of its own; this program has no window for them.
    {
        const Recorrido::ProgramaUsuarios herramienta = r->HerramientaUsuarios();
        r->Salir();
        ASSERT_TRUE(herramienta.Conexion);
        const auto& herramientaUsuarios = herramienta.Conexion;
        const QString& prefijo = herramienta.Prefijo;
        for (auto [cod, nom, clave] : {std::tuple{1, "ANA", "A1"}, {2, "LUIS", "L2"}})
            herramientaUsuarios->Ejecutar("INSERT INTO " + prefijo + "002 (COD, NOM, CLA, CAD, CAM) VALUES (?, ?, ?, ?, ?)",
                        {cod, nom, security::CifrarClave(clave), 99991231, 20260101});
        herramientaUsuarios->Ejecutar("INSERT INTO " + prefijo + "012 (USU, PRO, FIC) VALUES (?, ?, ?)", {2, "VKTGES", 16});
        // The administrator the installation names, without a password.
        if (herramientaUsuarios->LeerFilas("SELECT COUNT(*) FROM " + prefijo + "004")[0][0].toInt() == 0)
            herramientaUsuarios->Ejecutar("INSERT INTO " + prefijo + "004 (COD, ADMINI) VALUES (?, ?)", {1, "ADMINISTRADOR"});
    }

    // User 2: the invoice of the history opens nothing.
    auto entrada = Entrar(2, "L2");
    ASSERT_TRUE(r->Arrancar());
    for (const Espera& e : entrada) EXPECT_TRUE(e->Atendida) << e->Descripcion.toStdString();
    ASSERT_TRUE(ElegirFacturaDelHistorico());
    EXPECT_EQ(r->EsperarFormulario(kFacturas, 2000), nullptr) << "user 2 got the invoice form";
    EXPECT_FALSE(r->TitulosFormularios().contains(kFacturas));
    r->Captura("usuario 2 sin factura");

    // The administrator opens it; paid in cash, it was collected as it was
    // saved, which the form says as it reads it.
    r->Salir();
    entrada = Entrar(0, QString());
    ASSERT_TRUE(r->Arrancar());
    for (const Espera& e : entrada) EXPECT_TRUE(e->Atendida) << e->Descripcion.toStdString();
    auto cobrada = r->EsperarMensaje("La factura tiene recibos cobrados, no se podrá modificar.");
    ASSERT_TRUE(ElegirFacturaDelHistorico());
    f = r->EsperarFormulario(kFacturas, 5000);
    ASSERT_NE(f, nullptr) << "the administrator does not get the invoice form";
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    EXPECT_TRUE(Recorrido::Esperar([&] { return cobrada->Atendida && !Recorrido::VentanaModal(); }, 5000));
    r->Captura("administrador con la factura");
}

}  // namespace
