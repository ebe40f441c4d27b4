// The listing of an e-invoice error list: a real PDF whose text shows the
// title and the numbered messages.
#include <gtest/gtest.h>

#include <QDir>

#include "comun/EmpresaPrueba.h"
#include "comun/Entorno.h"
#include "einvoice/ListadoErroresFacturae.h"
#include "reporting/Informe.h"

using namespace vkt;
using namespace vkt::test;

namespace {

TEST(ListadoErroresFacturae, TituloYFilasNumeradas) {
    EmpresaPrueba empresa;
    QString motivo;
    if (!empresa.Preparar(MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
    QDir(empresa.Carpeta.Ruta()).mkpath("TEMP");
    empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
    QStringList pdfs;
    const auto anterior = ServiciosListados().MostrarPDF;
    ServiciosListados().MostrarPDF = [&](const QString& f, const QString&) { pdfs << f; };
    ListarErroresFacturae("Errores en la generación de la factura electronica (XML)",
                          {"No se ha indicado Nombre del Comprador", "El vencimiento de fecha 10/04/2015 no tiene "
                                                                     "indicado medio de pago",
                           QString(260, 'x')});
    ServiciosListados().MostrarPDF = anterior;
    ASSERT_EQ(pdfs.size(), 1);
    const QString texto = TextoPdf(pdfs[0]);
    EXPECT_TRUE(texto.contains("Errores en la generación de la factura electronica (XML)")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Texto Error"));
    // The number column is hidden by the design: the rows are the messages
    // in their order, a long one cut to its field.
    QStringList filas;
    for (const QString& l : texto.split('\n'))
        if (!l.trimmed().isEmpty()) filas << l.trimmed();
    const int t = int(filas.indexOf("Texto Error"));
    ASSERT_GE(t, 0) << texto.toStdString();
    ASSERT_GE(filas.size(), t + 4) << texto.toStdString();
    EXPECT_EQ(filas[t + 1].toStdString(), "No se ha indicado Nombre del Comprador");
    EXPECT_EQ(filas[t + 2].toStdString(), "El vencimiento de fecha 10/04/2015 no tiene indicado medio de pago");
    EXPECT_TRUE(filas[t + 3].startsWith("xxxxxxxxxx")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Total (3 registros)"));
}

}  // namespace
