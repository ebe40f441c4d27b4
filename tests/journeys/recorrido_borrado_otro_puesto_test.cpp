// A second workstation, on a connection of its own to the company database
// on the Firebird server, beside the invoices form. It deletes an invoice
// open there: the user adds a line and presses F1, the program says the
// record was deleted from another terminal and stores nothing, and F6's list
// of invoices no longer holds it. The program is set to keep its databases
// on the server through the workstation's files only (the installation
// settings and the drives), between a first start and a second; keys and
// clicks on what the windows show; the second workstation's delete is the
// only statement of that test. Or its save holds the next invoice numbers
// while the user saves one (below).
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QUuid>
#include <chrono>
#include <future>
#include <thread>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "data/TablasFichero.h"
#include "journeys/Servidor.h"
#include "journeys/Ventas.h"
#include "platform/db/Conexion.h"
#include "platform/os/Cp1252.h"
#include "shell/Puesto.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoBorradoOtroPuesto : public Recorridos {
protected:
    bool EnServidor() { return servidor::PasarAlServidor(*r); }
    QWidget* AbrirFacturas() {
        const QString titulo = QStringLiteral("Introducción de Facturas");
        if (!r->PulsarOpcion(titulo)) {
            for (const OpcionCinta& o : r->OpcionesCinta(kPestanasFijas)) {
                if (o.Texto != "Facturas") continue;
                r->PulsarPestana(o.Pestana);
                for (const OpcionCinta& p : r->OpcionesPestanaActual())
                    if (p.Texto == o.Texto) r->Pulsar(p.Boton);
                if (r->EsperarFormulario(titulo, 3000)) break;
                if (QWidget* otro = r->FormularioActivo()) r->Cerrar(otro);
            }
        }
        QWidget* formulario = r->EsperarFormulario(titulo);
        if (!formulario) ADD_FAILURE() << "no option opens the invoices form";
        return formulario;
    }
    // On the server, with the customer and the article saved: the invoices
    // form f on a new invoice of customer 1 paid by direct debit (its
    // receipt pending, so the invoice stays open to changes), its number
    // field and the number it offers; false (with the failure added) when a
    // step fails.
    bool AbrirNuevaFactura() {
        if (!EnServidor() || !GrabarClienteYTornillo()) return false;
        f = AbrirFacturas();
        numero = f ? r->Campo("Nº Factura") : nullptr;
        factura = numero ? TextoDe(numero).toInt() : 0;
        if (factura > 0) return r->EscribirEn("Cliente", "1") && r->EscribirEn("Forma de Pago", "2");
        ADD_FAILURE() << "the invoices form offers no number";
        return false;
    }
    QWidget* f = nullptr;
    QWidget* numero = nullptr;
    int factura = 0;
};

TEST_F(RecorridoBorradoOtroPuesto, LaFacturaBorradaEnOtroPuestoNoSeVuelveAGrabar) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The invoice: ten units of the article, saved with F1.
    ASSERT_TRUE(AbrirNuevaFactura());
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "10"));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == factura + 1; }, 5000));

    // Read again by its number.
    ASSERT_TRUE(r->EscribirEn("Nº Factura", QString::number(factura)));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura abierta");
    // F6's list of invoices holds it.
    bool listada = false;
    auto antes = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& w) {
        listada = Recorrido::MuestraTexto(&w, "FERRETERIA DEL PEZ");
        r->Tecla(Qt::Key_Escape);
    });
    r->Tecla(Qt::Key_F6);
    EXPECT_TRUE(Recorrido::Esperar([&] { return antes->Atendida && !Recorrido::VentanaModal(); }, 10000));
    EXPECT_TRUE(listada);
    EXPECT_EQ(TextoDe(numero).toInt(), factura);

    // The second workstation deletes it, with its lines and receipts.
    {
        const TablaFichero fac = AbrirTablaFichero(19);
        const TablaFichero lin = AbrirTablaFichero(20);
        const TablaFichero rec = AbrirTablaFichero(28);
        ASSERT_TRUE(fac.Conexion->Base().startsWith(test::ServidorFirebirdPruebas().Servidor + ":"))
            << fac.Conexion->Base().toStdString();
        auto segundoPuesto = r->SegundoPuesto();
        ASSERT_TRUE(segundoPuesto);
        ASSERT_EQ(segundoPuesto->Base(), fac.Conexion->Base());
        segundoPuesto->IniciarTransaccion();
        const QString serie = TextoDe(r->Campo("Serie")).trimmed();
        for (const TablaFichero* t : {&lin, &fac})
            segundoPuesto->Ejecutar("DELETE FROM " + t->Nombre + " WHERE " + t->Col("SER") + " = ? AND " + t->Col("COD") + " = ?",
                                    {serie, factura});
        segundoPuesto->Ejecutar("DELETE FROM " + rec.Nombre + " WHERE " + rec.Col("SER") + " = ? AND " + rec.Col("FAC") + " = ?",
                                {serie, factura});
        segundoPuesto->Confirmar();
    }

    // The user adds a line of two more units and presses F1.
    auto borrado = r->EsperarMensaje("El registro ha sido borrado desde otro terminal");
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "2"));
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return borrado->Atendida && !Recorrido::VentanaModal(); }, 5000));
    r->Captura("borrada desde otro terminal");
    // What was typed stays on the form.
    EXPECT_EQ(TextoDe(numero).toInt(), factura);
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"));

    // F6's list of invoices no longer holds it (what is typed on the form
    // is left, as the user answers).
    auto seguir = r->EsperarMensaje("El registro se ha modificado pero no se ha realizado la grabación", "Sí");
    bool mostrada = true;
    auto lista = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& w) {
        mostrada = Recorrido::MuestraTexto(&w, "FERRETERIA DEL PEZ");
        r->Captura("lista de facturas");
        r->Tecla(Qt::Key_Escape);
    });
    r->Tecla(Qt::Key_F6);
    EXPECT_TRUE(Recorrido::Esperar([&] { return lista->Atendida && !Recorrido::VentanaModal(); }, 10000));
    EXPECT_FALSE(mostrada);
    ASSERT_TRUE(r->SigueVivo());
}

// An invoice saved while the second workstation's save holds the next 60
// invoice numbers (its inserts, on a thread of its own, not yet committed):
// the user types the invoice and presses F1; the program takes the first
// number free past them at once, asks nothing (nothing was stored under its
// number), says which number it took, and the form moves on to the next.
// The hold ends as soon as the save is seen.
TEST_F(RecorridoBorradoOtroPuesto, LaFacturaTomaElPrimerNumeroLibreTrasLosRetenidos) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(AbrirNuevaFactura());
    const int ano = TextoDe(r->Campo("Año")).toInt();
    const QString serie = TextoDe(r->Campo("Serie")).trimmed();
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "3"));

    const TablaFichero fac = AbrirTablaFichero(19);
    auto segundoPuesto = r->SegundoPuesto();
    ASSERT_TRUE(segundoPuesto);
    std::promise<void> retenidos, visto;
    std::thread puesto([&] {
        segundoPuesto->IniciarTransaccion();
        for (int n = 0; n < 60; ++n)
            segundoPuesto->Ejecutar("INSERT INTO " + fac.Nombre + " (" + fac.Col("ANO") + ", " + fac.Col("SER") + ", " +
                                        fac.Col("COD") + ", " + fac.Col("CLI") + ") VALUES (?, ?, ?, 1)",
                                    {ano, serie, factura + n});
        retenidos.set_value();
        visto.get_future().wait_for(std::chrono::seconds(120));
        segundoPuesto->Deshacer();
    });
    retenidos.get_future().wait();
    const int tomado = factura + 60;
    auto asignado = r->EsperarMensaje("El programa ha asignado como nuevo código el número " + QString::number(tomado));
    r->Tecla(Qt::Key_F1);
    const bool visto60 = Recorrido::Esperar([&] { return asignado->Atendida && !Recorrido::VentanaModal(); }, 10000);
    visto.set_value();
    puesto.join();
    ASSERT_TRUE(visto60) << r->Imprevistos().join(" | ").toStdString();
    r->Captura("numero asignado tras los retenidos");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == tomado + 1; }, 5000)) << TextoDe(numero).toStdString();

    // Read again by its number: the invoice typed, under the number said.
    ASSERT_TRUE(r->EscribirEn("Nº Factura", QString::number(tomado)));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->SigueVivo());
}

}  // namespace
