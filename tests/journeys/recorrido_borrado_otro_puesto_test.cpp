// An invoice open in the invoices form while a second workstation, on a
// connection of its own to the company database on the Firebird server,
// deletes it: the user adds a line and presses F1, the program says the
// record was deleted from another terminal and stores nothing, and F6's list
// of invoices no longer holds it. The program is set to keep its databases
// on the server through the workstation's files only (the installation
// settings and the drives), between a first start and a second; keys and
// clicks on what the windows show; the second workstation's delete is the
// only statement of the test.
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QStandardPaths>
#include <QUuid>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "data/TablasFichero.h"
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
    // Leaves the program, moves its databases to the test's Firebird server
    // (a folder of its own there, so an earlier run's are not met), as a
    // shop moves its data to a server, points the installation at the server
    // and starts the program again.
    bool EnServidor() {
        const test::ServidorFirebird s = test::ServidorFirebirdPruebas();
        if (!s.Disponible()) {
            ADD_FAILURE() << "the Firebird server peer is not running (scripts/test.sh starts it)";
            return false;
        }
        r->Salir();
        const QString carpeta = QDir(s.Carpeta).filePath(QUuid::createUuid().toString(QUuid::Id128));
        if (!QDir().mkpath(carpeta)) {
            ADD_FAILURE() << "cannot create " << carpeta.toStdString();
            return false;
        }
        for (const char* datos : {"VKT/VKTGES/DATOS", "VKT/VKTVKT/DATOS"}) {
            const QString origen = r->DiscoC() + "/" + datos;
            const QString destino = carpeta + "/" + datos;
            QDirIterator it(origen, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString f = it.next();
                const QString copia = destino + "/" + QDir(origen).relativeFilePath(f);
                QDir().mkpath(QFileInfo(copia).absolutePath());
                if (!QFile::copy(f, copia)) {
                    ADD_FAILURE() << "cannot copy " << f.toStdString();
                    return false;
                }
            }
            if (!QDir(origen).removeRecursively()) {
                ADD_FAILURE() << "cannot remove " << origen.toStdString();
                return false;
            }
        }
        // The server's folder is the shared drive the program reaches it by.
        const QString recurso = QStringLiteral("\\\\") + s.Servidor + QStringLiteral("\\VKTDATOS");
        const QString discos = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
        QDir().mkpath(discos);
        QFile d(discos + "/discos.conf");
        if (!d.open(QIODevice::WriteOnly | QIODevice::Text)) {
            ADD_FAILURE() << "cannot write " << d.fileName().toStdString();
            return false;
        }
        d.write(QFile::encodeName("C:=" + r->DiscoC() + "\n" + recurso + "=" + carpeta + "\n"));
        d.close();
        const QString instalacion = r->DiscoC() + "/VKT/INSTALL.VKT";
        QFile i(instalacion);
        if (!i.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the first start wrote no " << instalacion.toStdString();
            return false;
        }
        QStringList lineas = os::DecodificarCp1252(i.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        i.close();
        lineas << "IBASE=*" << "SERVIDOR=" + s.Servidor << "TIPOSERVIDOR=2" << "CARPETASERVIDOR=" + carpeta
               << "CARPETAPARADOX=VKTDATOS" << "PASSWORDSYSDBA=" + GuardarClavePuesto(s.Clave);
        test::EscribirBytes(instalacion, os::CodificarCp1252(lineas.join("\r\n") + "\r\n"));
        // The administrator of the installation, named on the first start
        // without a password, enters on the next without a word.
        return r->Arrancar();
    }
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
        QWidget* f = r->EsperarFormulario(titulo);
        if (!f) ADD_FAILURE() << "no option opens the invoices form";
        return f;
    }
};

TEST_F(RecorridoBorradoOtroPuesto, LaFacturaBorradaEnOtroPuestoNoSeVuelveAGrabar) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(EnServidor());
    ASSERT_TRUE(GrabarClienteYTornillo());

    // The invoice: ten units of the article, saved with F1.
    QWidget* f = AbrirFacturas();
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Factura");
    ASSERT_NE(numero, nullptr);
    const int factura = TextoDe(numero).toInt();
    ASSERT_GT(factura, 0);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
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

}  // namespace
