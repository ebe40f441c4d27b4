// The route notes of a generated day printed for real: the standard model
// file as a fresh installation ships it holds the report "NotaEntrega", and
// TF124 with "Imprimir Notas" sends the notes of the non-daily customers to
// the local CUPS queue (scripts/test.sh starts it) once the day is saved.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include "RepartoPrueba.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "printing/EmpresaImpresion.h"
#include "printing/Impresion.h"
#include "printing/Modelo5.h"
#include "rules/ModelosImpresion.h"
#include "works/TF124.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class ImpresionReparto : public RepartoPrueba {
protected:
    void SetUp() override {
        RepartoPrueba::SetUp();
        if (IsSkipped()) return;
        ImprimirNotaEntregaReparto() = original_;  // the real print
        empresa.App->RutaDatos = "C:\\DATOS";
        empresa.App->BDatos = "EMP";
        empresa.App->RutaTemporales = empresa.App->RutaTemporalesC = "C:\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("TEMP");
        QDir(empresa.Carpeta.Ruta()).mkpath("VKT/VKTGES");
        ParametrosActual().ImprimirCabecera = true;
        ParametrosActual().DatosEmpresa.Nombre = "Horno Ejemplo SL";
        Fila(16, {{"COD", 1}, {"NIF", "B12345678"}, {"NOM", "Horno Ejemplo SL"}, {"DIR", "Calle Mayor 1"}});
        Fila(106, {{"CLI", 12}, {"ART", 101}, {"DOM", 4.0}});
        Fila(106, {{"CLI", 13}, {"ART", 102}, {"DOM", 6.0}});
        servicios.emplace();
        RegistrarImpresion();
    }
    void TearDown() override {
        servicios.reset();
        RepartoPrueba::TearDown();
    }
    std::optional<ServiciosModelosPrueba> servicios;
};

TEST_P(ImpresionReparto, NotasDeEntregaEnLaColaDeImpresion) {
    ASSERT_TRUE(InstalarModeloEstandar());
    bool hay = false;
    for (const report::TInformeModelo& i :
         report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(5))).Informes)
        hay = hay || i.Nombre == "NotaEntrega";
    EXPECT_TRUE(hay);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    const auto cups = ServidorImpresionPruebas();
    if (!cups.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    const auto cerrojo = ReservarCola(cups.Cola);
    ASSERT_TRUE(cerrojo);
    empresa.App->IGrafica = cups.Cola;
    auto forma = Abrir<TF124>(124);
    ASSERT_TRUE(forma);

    // Unticked: the day is generated and nothing reaches the queue.
    QFile::resize(cups.Salida, 0);
    Salir(forma->Fecha, 20240310);
    forma->Ruta->SetValor(3);
    forma->Repartidor->SetValor(7);
    forma->ImprimirNotas->SetValor("");
    forma->Barra1Funcion(1);
    ASSERT_TRUE(EsperarColaVacia(cups.Cola));
    EXPECT_EQ(QFileInfo(cups.Salida).size(), 0);
    EXPECT_EQ(Contar(107), 2);

    // Ticked, the day generated again: the weekly customer's note is printed, the daily one's is not.
    Insertar("DELETE FROM " + Tabla(107), {});
    forma->ImprimirNotas->SetValor("*");
    forma->Barra1Funcion(1);
    ASSERT_TRUE(EsperarColaVacia(cups.Cola));
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    const QString trabajo = QDir(empresa.Carpeta.Ruta()).filePath("nota.pdf");
    ASSERT_TRUE(QFile::copy(cups.Salida, trabajo));
    EXPECT_TRUE(LeerBytes(trabajo).startsWith("%PDF"));
    const QString texto = TextoPdf(trabajo);
    for (const char* t : {"NOTA DE ENTREGA", "Cliente 12", "Pan 1", "Horno Ejemplo SL"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Cliente 13"));
}

INSTANTIATE_TEST_SUITE_P(Motores, ImpresionReparto, testing::Values(MotorPrueba::Escritorio), NombreMotorPrueba);

}  // namespace
