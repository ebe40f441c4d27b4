// A customer typed but not saved holds the backup back until it is saved and
// its form closed; a customer changed by a second workstation while the form
// shows it is not written over. Only keys and clicks on what the windows
// show; the second workstation is a second connection to the company's
// database, which changes the name as that workstation's form would save it.
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>

#include "app/Aplicacion.h"
#include "journeys/Ventas.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

std::string Lista(const QStringList& l) { return l.join(" | ").toStdString(); }

// The names of the entries of a zip archive, one a line, read with Python's
// zipfile as any other program would; empty when it is no archive.
QStringList EntradasZip(const QString& Fichero) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, zipfile\nprint('\\n'.join(zipfile.ZipFile(sys.argv[1]).namelist()))\n"),
             Fichero});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class RecorridoCopias : public Recorridos {
protected:
    // Clicks "Realizar" of the backups in the system utilities.
    bool RealizarCopia() { return r->PulsarOpcion(QStringLiteral("Procesos"), QStringLiteral("Realizar")); }
    bool Modal() const { return Recorrido::VentanaModal() != nullptr; }
};

// ---------------------------------------------------------------------------
// 1. The backup waits for the unsaved customer: refused, saved, then made

TEST_F(RecorridoCopias, LaCopiaNoSeHaceConUnClienteSinGrabarYSeHaceTrasGrabarloYCerrarlo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const QString nombre = QStringLiteral("DROGUERIA LA COPIA");
    QWidget* f = TeclearCliente("801", nombre);
    ASSERT_NE(f, nullptr);
    r->Captura("cliente sin grabar");

    // The backup asks the form to close; the user keeps it open, and the
    // backup is refused while it stays.
    auto cerrar = r->EsperarMensaje("El registro se ha modificado pero no se ha realizado la grabación", "No");
    auto negada = r->EsperarMensaje("No se puede realizar la copia de seguridad");
    ASSERT_TRUE(RealizarCopia());
    EXPECT_TRUE(Recorrido::Esperar([&] { return negada->Atendida && !Modal(); }, 8000)) << Lista(r->Pendientes());
    EXPECT_TRUE(cerrar->Atendida);
    EXPECT_TRUE(negada->Textos.contains("Cierre antes todas las ventanas abiertas")) << Lista(negada->Textos);
    r->Captura("copia negada");
    ASSERT_TRUE(r->SigueVivo());
    EXPECT_EQ(r->TitulosFormularios(), QStringList{"Clientes"});
    EXPECT_EQ(TextoDe(r->Campo("Nombre")), nombre);

    // F1 saves the customer; with the form closed the backup is made where
    // the installation keeps its backups (the folder its window proposes).
    ASSERT_TRUE(r->Pulsar(r->Campo("Nombre")));
    r->Tecla(Qt::Key_F1);
    r->Captura("cliente grabado");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->TitulosFormularios().isEmpty());
    QString carpeta;
    auto generada = r->EsperarMensaje("Se ha generado correctamente el fichero de copia de seguridad");
    auto ventana = r->CuandoAparezcaTitulo("Realización de copia de seguridad", [&](QWidget& v) {
        if (auto* ruta = v.findChild<QLineEdit*>()) carpeta = ruta->text();
        if (!r->PulsarBoton("Realizar copia", &v)) ADD_FAILURE() << "the backup window has no button \"Realizar copia\"";
    });
    ASSERT_TRUE(RealizarCopia());
    EXPECT_TRUE(Recorrido::Esperar([&] { return generada->Atendida && !Modal(); }, 60000)) << Lista(r->Pendientes());
    EXPECT_TRUE(ventana->Atendida);
    r->Captura("copia realizada");
    ASSERT_FALSE(carpeta.isEmpty()) << "the backup window proposes no folder";
    carpeta = os::RutaReal(carpeta);
    EXPECT_TRUE(carpeta.startsWith(r->DiscoC())) << carpeta.toStdString();
    const QStringList copias = QDir(carpeta).entryList({"*.zip"}, QDir::Files);
    ASSERT_EQ(copias.size(), 1) << Lista(copias);
    // The message names the archive, which holds the company's database.
    const QString archivo = QDir(carpeta).filePath(copias.front());
    EXPECT_TRUE(generada->Textos.join(" ").contains(copias.front())) << Lista(generada->Textos);
    const QStringList entradas = EntradasZip(archivo);
    EXPECT_TRUE(std::any_of(entradas.begin(), entradas.end(),
                            [](const QString& e) { return e.endsWith(".GDB", Qt::CaseInsensitive) || e.endsWith(".DB3", Qt::CaseInsensitive); }))
        << Lista(entradas);

    // The data are back in use after the copy: the customer reads again.
    f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(LeerPorCodigo("801", nombre)) << TextoDe(r->Campo("Nombre")).toStdString();
}

// ---------------------------------------------------------------------------
// 2. Two workstations on one customer: the other's change is kept

TEST_F(RecorridoCopias, UnClienteCambiadoDesdeOtroPuestoNoSeSobrescribe) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    TAplicacion* app = r->Principal()->Aplicacion1();
    ASSERT_NE(app, nullptr);
    ASSERT_EQ(app->MotorDatos(), db::MfInterBase) << "the default installation is not on Firebird";
    ASSERT_TRUE(app->BasedeDatosIB);
    QWidget* f = TeclearCliente("802", "NOMBRE PRIMERO");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(LeerPorCodigo("802", "NOMBRE PRIMERO"));
    r->Captura("cliente leido");

    // The second workstation changes the customer's name on its own machine.
    auto segundoPuesto = r->SegundoPuesto();
    ASSERT_TRUE(segundoPuesto);
    const QString tabla = app->NombreTabla(10);
    auto nombreGuardado = [&] {
        const auto filas = segundoPuesto->LeerFilas("SELECT NOM FROM " + tabla + " WHERE COD=?", {802});
        return filas.empty() ? QString() : filas[0][0].toString().trimmed();
    };
    ASSERT_EQ(segundoPuesto->Ejecutar("UPDATE " + tabla + " SET NOM=? WHERE COD=?", {QStringLiteral("DEL OTRO PUESTO"), 802}), 1);

    ASSERT_TRUE(r->EscribirEn("Nombre", "DE ESTE PUESTO"));
    auto aviso = r->EsperarMensaje("El registro ha sido modificado desde otro terminal");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida && !Modal(); }, 5000));
    r->Captura("modificado desde otro terminal");
    EXPECT_EQ(nombreGuardado(), "DEL OTRO PUESTO");
    // The form keeps what this user typed.
    EXPECT_EQ(TextoDe(r->Campo("Nombre")), "DE ESTE PUESTO");

    // Read again, it shows the other's name, and this one's change saves.
    auto descartar = r->EsperarMensaje("El registro se ha modificado pero no se ha realizado la grabación", "Sí");
    ASSERT_TRUE(LeerPorCodigo("802", "DEL OTRO PUESTO")) << TextoDe(r->Campo("Nombre")).toStdString();
    r->Retirar(descartar);
    r->Captura("leido de nuevo");
    ASSERT_TRUE(r->EscribirEn("Nombre", "DE ESTE PUESTO"));
    r->Tecla(Qt::Key_F1);
    r->Captura("grabado tras leer");
    EXPECT_EQ(nombreGuardado(), "DE ESTE PUESTO");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << Lista(r->Imprevistos());
}

}  // namespace
