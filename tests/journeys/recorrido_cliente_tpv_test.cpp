// The till's defaults in "Parámetros", set as a user sets them: two customers
// typed in "Clientes", the second marked "No activo"; on the till's page F12
// in "Cliente" lists the active customer and not the other, and the one
// chosen by its code and Enter shows its name; the inactive one typed asks
// whether to take it, and No leaves the field empty with the cursor there; a
// seller the file lacks is refused. The active customer and the series typed
// are saved, and the window opened again shows them with their names. Only
// keys and clicks on what the windows show.
#include "journeys/Maestros.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoClienteTPV : public maestros::RecorridosMaestros {
protected:
    // The name box beside the lookup of this caption shows Nombre (the box
    // and the name are the lookup's, the parent of the box typed in).
    bool MuestraNombre(const QString& Titulo, const QString& Nombre, QWidget* f) {
        QWidget* caja = r->Campo(Titulo, f);
        QWidget* campo = caja ? caja->parentWidget() : nullptr;
        const bool visto = campo && Recorrido::Esperar(
                                        [&] { return Recorrido::TextosVisibles(campo).contains(Nombre); }, 3000);
        if (!visto)
            ADD_FAILURE() << Titulo.toStdString() << " does not show " << Nombre.toStdString() << ": "
                          << (campo ? Recorrido::TextosVisibles(campo).join(" | ").toStdString() : "no field");
        return visto;
    }
};

TEST_F(RecorridoClienteTPV, ElClienteDelTPVSeEligeEntreLosActivos) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_FALSE(GrabarCliente({"2", "BAR LA ESQUINA", {}, {}, {}, {}}).isEmpty());
    {
        QWidget* f = TeclearCliente("3", "CLIENTE DE BAJA");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
        ASSERT_TRUE(r->Pulsar(r->Campo("No activo", f)));
        r->Tecla(Qt::Key_F1);
        ASSERT_TRUE(r->Cerrar(f));
    }

    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Parametrización", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Utilización de TPV", f)));
    ASSERT_TRUE(r->PulsarPestana("TPV", f));
    // F12 in the customer: the list of the active customers.
    ASSERT_TRUE(r->PulsarCampo("Cliente", f));
    QStringList lista;
    auto consulta = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& w) {
        lista = Recorrido::TextosVisibles(&w);
        r->Captura("lista de clientes activos");
        r->Teclear("2");
        r->Tecla(Qt::Key_Return);
    });
    r->Tecla(Qt::Key_F12);
    ASSERT_TRUE(Recorrido::Esperar([&] { return consulta->Atendida && !Recorrido::VentanaModal(); }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(lista.contains("BAR LA ESQUINA")) << lista.join(" | ").toStdString();
    EXPECT_FALSE(lista.contains("CLIENTE DE BAJA")) << lista.join(" | ").toStdString();
    EXPECT_TRUE(MuestraNombre("Cliente", "BAR LA ESQUINA", f));

    // The inactive customer typed: the question, and No empties the field.
    auto pregunta = r->EsperarMensaje("El cliente seleccionado no se encuentra activo", "No");
    ASSERT_TRUE(r->EscribirEn("Cliente", "3", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return pregunta->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(pregunta->Textos.contains(QString::fromUtf8("¿Desea seleccionarlo de todos modos?")))
        << pregunta->Textos.join(" | ").toStdString();
    EXPECT_EQ(TextoDe(r->Campo("Cliente", f)), "");
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Cliente", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    // The active one typed where the cursor stands, a seller the file lacks
    // refused, the series of the tickets.
    ASSERT_TRUE(r->Escribir("Cliente", "2", true, f));
    EXPECT_TRUE(MuestraNombre("Cliente", "BAR LA ESQUINA", f));
    auto rechazo = r->EsperarMensaje("Vendedor inexistente");
    ASSERT_TRUE(r->EscribirEn("Vendedor", "77", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return rechazo->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(TextoDe(r->Campo("Vendedor", f)), "");
    ASSERT_TRUE(r->EscribirEn("Serie", "T", true, f));
    EXPECT_TRUE(MuestraNombre("Serie", "Tiques TPV", f));
    r->Captura("tpv con su cliente");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("TPV", f));
    EXPECT_EQ(TextoDe(r->Campo("Cliente", f)), "2");
    EXPECT_TRUE(MuestraNombre("Cliente", "BAR LA ESQUINA", f));
    EXPECT_TRUE(MuestraNombre("Serie", "Tiques TPV", f));
    r->Captura("tpv leido de nuevo");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
