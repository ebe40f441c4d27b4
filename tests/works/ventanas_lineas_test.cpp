// The document windows of stock, purchases and works with every module they
// show (several warehouses, lots with expiry dates, VAT and memo data): on
// each page every control is whole on the window and none covers another,
// the lots panel under the lines' grid and the work reports' grid under their
// concepts, or in the concepts' place when the company has none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTabWidget>

#include "purchases/Compras.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "sales/DocumentoVentaPrueba.h"
#include "stock/Almacenes.h"
#include "stock/TF34.h"
#include "works/Obras.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class VentanasLineas : public EmpresaReglas {
protected:
    void SetUp() override {
        if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "the layout does not depend on the engine";
        if (!Preparar({})) GTEST_SKIP() << motivo_;
        for (const QString& f : QDir(QStringLiteral(VKT_FUENTES "/catalog/ficheros")).entryList({"*.tsv"}, QDir::Files))
            if (const int n = QFileInfo(f).baseName().toInt(); n > 0 && n / 1000 != 8)
                for (const QString& s :
                     SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n), CamposDeCatalogo(n)))
                    empresa.Conexion->Ejecutar(s);
        RParametrosActual& p = ParametrosActual();
        p = RParametrosActual{};
        p.SiMultialmacen = p.SiTrazabilidad = p.SiFechaCadLotes = true;
        p.ComprasConIVA = true;
        RegistrarAlmacenes();
        RegistrarInventarios();
        RegistrarCompras();
        RegistrarObras();
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Form n shown on every page of its notebook, checked and saved as a picture.
    void Comprobar(int n, const QString& Nombre) {
        SCOPED_TRACE(Nombre.toStdString());
        QPointer<QWidget> w = CrearFormulario(n, nullptr);
        ASSERT_TRUE(w) << avisos.Mensajes.join("|").toStdString();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::processEvents();
        QTabWidget* cuaderno = w->findChild<QTabWidget*>(QStringLiteral("Cuaderno"));
        if (!cuaderno) cuaderno = w->findChild<QTabWidget*>();
        ASSERT_TRUE(cuaderno);
        ComprobarPaginas(*w, *cuaderno, [cuaderno](int p) { cuaderno->setCurrentIndex(p); }, Nombre);
        delete w;
        QApplication::processEvents();
    }
};

TEST_P(VentanasLineas, CadaControlSeVeEnteroYSinSolaparse) {
    const std::pair<int, const char*> ventanas[] = {
        {51, "entradas_almacen"}, {52, "salidas_almacen"}, {85, "traspasos"}, {34, "inventarios"},
        {54, "facturas_compra"}, {93, "certificaciones"}, {27, "obras_cliente"},
        {67, "obras"},
    };
    for (const auto& [n, nombre] : ventanas) Comprobar(n, nombre);
    // The work reports, without concepts and with them.
    Comprobar(69, "partes_sin_conceptos");
    for (int k = 1; k <= 4; ++k) Fila(60, {{"COD", k}, {"DES", "Concepto"}, {"TIT", QString("T%1").arg(k)}});
    Comprobar(69, "partes_con_conceptos");
}

VKT_MOTORES(VentanasLineas);

}  // namespace
