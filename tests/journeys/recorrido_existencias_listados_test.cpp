// Stock listings from the menu: stock per warehouse, negative valuations and
// the commercial percentage set in the parameters, a second warehouse typed
// in its window, an article sold from warehouse 1; then the product listing
// at today and the stock by warehouse sent to PDF show the stock the
// articles form shows, and the commercial report the percentage typed.
// Only keys and clicks on what the windows show.
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QDate>

#include "journeys/Listados.h"

using namespace vkt;
using namespace vkt::recorrido;
using ventas::TextoDe;

namespace {

class RecorridoExistencias : public listados::RecorridosListados {};

TEST_F(RecorridoExistencias, ExistenciasAFechaYPorAlmacenEnPdf) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(MarcarParametro("Control de existencias con desglose de almacén", [&](QWidget* f) {
        QWidget* negativas = r->Campo("Incluir valoraciones negativa en informes", f);
        if (!negativas) {
            ADD_FAILURE() << "no box for negative valuations";
            return false;
        }
        r->Pulsar(negativas);
        return r->EscribirEn("% Informe comercial", "25", true, f);
    }));
    // The second warehouse.
    {
        QWidget* f = AbrirFormulario("Almacenes", "Almacenes");
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(r->EscribirEn("Código", "2"));
        ASSERT_TRUE(r->EscribirEn("Nombre", "NORTE"));
        r->Tecla(Qt::Key_F1);
        ASSERT_TRUE(Recorrido::Esperar(
            [&] { return Recorrido::MuestraTexto(f->findChild<QAbstractItemView*>("Tabla1"), "NORTE"); }, 5000));
        ASSERT_TRUE(r->Cerrar(f));
    }
    ASSERT_TRUE(GrabarClienteYTornillo());
    // Ten sold from warehouse 1.
    QWidget* f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
    ASSERT_NE(f, nullptr);
    if (TextoDe(r->Campo("Serie")).trimmed().isEmpty()) ASSERT_TRUE(r->EscribirEn("Serie", "A"));
    QWidget* numero = r->Campo("Nº Albarán");
    ASSERT_NE(numero, nullptr);
    const int nota = TextoDe(numero).toInt();
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->EscribirEn("Unidades", "10"));
    for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == nota + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // What the articles form shows.
    QStringList ficha;
    {
        QWidget* a = AbrirFormulario(QStringLiteral("Artículos"), QStringLiteral("Artículos"));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(LeerPorCodigo("77", "TORNILLO DE PRUEBA"));
        ASSERT_TRUE(r->PulsarPestana(QStringLiteral("Almacén"), a));
        for (QAbstractItemView* v : a->findChildren<QAbstractItemView*>())
            if (ficha.isEmpty() && v->isVisible() && v->model() && v->model()->columnCount() >= 3 &&
                v->model()->headerData(2, Qt::Horizontal).toString() == QStringLiteral("Existencias")) {
                Recorrido::Esperar([&] { return v->model()->rowCount() > 0; }, 3000);
                for (int i = 0; i < v->model()->rowCount(); ++i)
                    ficha << v->model()->index(i, 0).data().toString().trimmed() + "=" +
                                 v->model()->index(i, 2).data().toString().trimmed();
            }
        ASSERT_TRUE(r->Cerrar(a));
    }
    ASSERT_EQ(ficha, (QStringList{"1=-10", "2=0"}));

    // The product listing at today's date, to PDF.
    QWidget* p = AbrirListado("Ventas", "Listado de productos", "Listado de Productos");
    ASSERT_NE(p, nullptr);
    QString pdf = APdf().simplified();
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("Informe de Artículos A Fecha ") + QDate::currentDate().toString("dd/MM/yyyy")))
        << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("77 TORNILLO DE PRUEBA")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("-10")) << pdf.toStdString();
    EXPECT_TRUE(r->Cerrar(p));

    // The stock by warehouse: one column per warehouse and the total.
    QWidget* w = AbrirListado(QString::fromUtf8("Almacén"), QString::fromUtf8("Existencias por almacén"),
                              QString::fromUtf8("Listado de Existencias por Almacén"));
    ASSERT_NE(w, nullptr);
    pdf = APdf().simplified();
    EXPECT_TRUE(pdf.contains(QString::fromUtf8("Almacén 1 Almacén 2 Total"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("77 TORNILLO DE PRUEBA -10 -10")) << pdf.toStdString();
    EXPECT_TRUE(r->Cerrar(w));

    // The commercial percentage typed in the parameters prices the article.
    QWidget* c = AbrirListado("Ventas", "Informe comercial", "Informe Comercial");
    ASSERT_NE(c, nullptr);
    QString linea;
    for (const QString& l : APdf().split('\n'))
        if (l.contains("TORNILLO DE PRUEBA")) linea = l.simplified();
    EXPECT_TRUE(linea.endsWith(" 25")) << linea.toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Cerrar(c));
}

}  // namespace
