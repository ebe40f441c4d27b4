// The suppliers' listing sent to a spreadsheet from the output choice of the
// record bar: the workbook the desktop is asked to open is an .xlsx whose
// sheet "Datos" another program reads with the listing's title, column
// titles and the supplier typed. Only keys and clicks.
#include "journeys/Ventas.h"
#include "platform/LibroOpenpyxl.h"
#include "platform/office/HojaCalc.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoHojaListado : public Recorridos {
protected:
    void TearDown() override {
        office::ServiciosHoja() = anterior;
        Recorridos::TearDown();
    }
    office::ServiciosHojaCalc anterior = office::ServiciosHoja();
};

TEST_F(RecorridoHojaListado, ElListadoEnviadoAExcelSeAbreComoXlsx) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    if (!test::HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed";
    // The desktop's spreadsheet program, as the program asks for it.
    QStringList abiertos;
    office::ServiciosHoja().AbrirFichero = [&](const QString& f) {
        abiertos << f;
        return true;
    };
    QWidget* f = AbrirFormulario("Proveedores", "Proveedores");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Codigo", "702"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "PROVEEDOR EN LA HOJA"));
    r->Tecla(Qt::Key_F1);

    r->PulsarPestana("Relación", f);
    QWidget* imprimir = r->BotonConPista("Emisión de Informes", f);
    ASSERT_NE(imprimir, nullptr) << "the record bar has no listing button";
    r->Pulsar(imprimir);
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->Boton("Fichero Excel", r->Principal()) != nullptr; }, 3000))
        << "the output choice offers no spreadsheet";
    r->PulsarBoton("Fichero Excel", r->Principal());
    ASSERT_TRUE(Recorrido::Esperar([&] { return !abiertos.isEmpty(); }, 10000)) << "no spreadsheet was opened";
    EXPECT_FALSE(Recorrido::VentanaModal()) << "a message was left open";

    ASSERT_EQ(abiertos.size(), 1);
    const QString hoja = abiertos.front();
    EXPECT_TRUE(hoja.endsWith(".xlsx")) << hoja.toStdString();
    const test::LibroOpenpyxl libro(hoja);
    ASSERT_EQ(libro.Hojas, QStringList{"Datos"});
    // The title in column A, bold, above the column titles and the records.
    int titulo = 0, proveedor = 0;
    const QJsonObject celdas = libro.Hoja("Datos")["celdas"].toObject();
    for (auto i = celdas.begin(); i != celdas.end(); ++i) {
        const QString valor = i.value().toObject()["valor"].toString();
        const int fila = QString(i.key()).remove(QRegularExpression("^[A-Z]+")).toInt();
        if (i.key().startsWith("A") && i.value().toObject()["tamano"].toDouble() == 14) titulo = fila;
        if (valor == "str:PROVEEDOR EN LA HOJA") proveedor = fila;
    }
    EXPECT_GT(titulo, 0) << "no title";
    EXPECT_GE(proveedor, titulo + 4) << "the supplier is not among the records";
    r->Captura("hoja del listado abierta");
}

}  // namespace
