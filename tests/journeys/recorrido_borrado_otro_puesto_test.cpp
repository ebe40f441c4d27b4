// Two workstations of a shop on the company database on the Firebird
// server. The first has an invoice open in the invoices form; the second, a
// program of its own on the same installation, reads it and deletes it with
// F2. Then the first user adds a line and presses F1: the program says the
// record was deleted from another terminal and stores nothing, and F6's list
// of invoices no longer holds it. The program is set to keep its databases
// on the server through the workstation's files only (the installation
// settings and the drives); keys and clicks on what the windows show.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QUuid>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "data/TablasFichero.h"
#include "journeys/Servidor.h"
#include "journeys/Ventas.h"
#include "platform/os/Cp1252.h"
#include "shell/Puesto.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

// What the first workstation hands the second: its drives, and the invoice
// to delete as "series/number".
const char* const kDiscos = "VKT_BORRADO_OTRO_PUESTO_DISCOS";
const char* const kFactura = "VKT_BORRADO_OTRO_PUESTO_FACTURA";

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

    // The second workstation reads it and deletes it with F2.
    QProcessEnvironment otro;
    otro.insert(kDiscos, servidor::DiscosDelPuesto().join('\n'));
    otro.insert(kFactura, TextoDe(r->Campo("Serie")).trimmed() + "/" + QString::number(factura));
    ASSERT_TRUE(servidor::EjecutarOtroPuesto("RecorridoBorradoSegundoPuesto.*", otro));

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

// The second workstation of the test above, a program process of its own
// over the first one's installation and server; skipped in an ordinary run.
class RecorridoBorradoSegundoPuesto : public RecorridoBorradoOtroPuesto {
protected:
    void SetUp() override {
        if (qEnvironmentVariable(kFactura).isEmpty())
            GTEST_SKIP() << "only run by LaFacturaBorradaEnOtroPuestoNoSeVuelveAGrabar";
        RecorridoBorradoOtroPuesto::SetUp();
    }
    // The first workstation's drives: its installation and the server's share.
    void Preparar(Recorrido& R) override {
        servidor::MapearDiscos(R.Casa(), qEnvironmentVariable(kDiscos).split('\n', Qt::SkipEmptyParts));
    }
};

TEST_F(RecorridoBorradoSegundoPuesto, LeeLaFacturaYLaBorraConF2) {
    const QStringList factura = qEnvironmentVariable(kFactura).split('/');
    ASSERT_EQ(factura.size(), 2);
    f = AbrirFacturas();
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie")).trimmed() != factura[0]) ASSERT_TRUE(r->EscribirEn("Serie", factura[0]));
    ASSERT_TRUE(r->EscribirEn("Nº Factura", factura[1]));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 8000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    auto pregunta = r->EsperarMensaje("desea borrar", "Sí");
    r->Tecla(Qt::Key_F2);
    EXPECT_TRUE(Recorrido::Esperar([&] { return pregunta->Atendida && !Recorrido::VentanaModal(); }, 8000));
    r->Captura("borrada en el segundo puesto");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
