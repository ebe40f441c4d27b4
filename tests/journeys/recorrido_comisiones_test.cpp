// A representative's commission by conditions: in "Parámetros" the sales
// representatives in use with the commission by conditions; a
// representative with a commission condition for an article; an invoice of
// that article with the representative; the commission listing over
// invoices printed to PDF shows the representative's sales and commission.
// Only keys and clicks.
#include <QComboBox>

#include "journeys/Listados.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::listados;
using vkt::recorrido::ventas::LineaCon;

namespace {

class RecorridoComisiones : public RecorridosListados {
protected:
    QComboBox* Lista(const QString& Titulo, QWidget* f) {
        QWidget* c = r->Campo(Titulo, f);
        auto* l = qobject_cast<QComboBox*>(c);
        return l || !c ? l : c->findChild<QComboBox*>();
    }
};

TEST_F(RecorridoComisiones, UnaCondicionDeComisionLlegaAlListado) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The company works with representatives and commission by conditions.
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Parametrización", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Utilización de representantes en ventas", f)));
    ASSERT_TRUE(ElegirEnLista(Lista(QString::fromUtf8("Cálculo de comisión de representante"), f), "Por condiciones"));
    r->Captura("parametros con representantes");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    f = TeclearCliente("1", "FERRETERIA DEL PEZ");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    f = AbrirFormulario(QString::fromUtf8("Artículos"), QString::fromUtf8("Artículos"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("Código"), "77"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "TORNILLO COMISIONADO"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("Tipo I.V.A."), "1"));
    ASSERT_TRUE(r->EscribirEn("Tarifa 1", "10,00"));
    auto codigoBarras = r->EsperarMensaje(QString::fromUtf8("genere automáticamente"), QString::fromUtf8("Sí"));
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(codigoBarras->Atendida);
    ASSERT_TRUE(r->Cerrar(f));

    // The representative, with 4 % on article 77 (his own percentage is hidden).
    f = AbrirFormulario("Representantes", "Representantes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Codigo", "3"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "ANA RUIZ"));
    // The conditions panel is on show by conditions.
    ASSERT_NE(r->Campo("Producto", f), nullptr) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->EscribirEn("Producto", "77"));
    ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("% Comisión"), "4"));
    r->Captura("representante con su condicion");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "ANA RUIZ"); }, 5000));
    ASSERT_TRUE(r->Cerrar(f));

    // An invoice of ten units of the article by that representative.
    f = AbrirFormulario("Facturas", QString::fromUtf8("Introducción de Facturas"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->EscribirEn("Representante", "3"));
    ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("Artículo"), "77"));
    ASSERT_TRUE(r->EscribirEn("Cantidad", "10"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "121,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura del representante");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return !Recorrido::MuestraTexto(f, "121,00"); }, 5000)) << "the invoice was not saved";
    ASSERT_TRUE(r->Cerrar(f));

    // The commission listing over invoices, to PDF.
    f = AbrirFormulario("Comisiones por representante", "Listado de comisiones por representante");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(ElegirEnLista(Lista("Calculado Sobre", f), "Facturas"));
    const QString texto = APdf();
    ASSERT_FALSE(texto.isEmpty()) << "no PDF was written";
    EXPECT_FALSE(LineaCon(texto, "ANA RUIZ").isEmpty()) << texto.toStdString();
    EXPECT_TRUE(LineaCon(texto, "ANA RUIZ").contains("100,00")) << texto.toStdString();
    EXPECT_TRUE(LineaCon(texto, "ANA RUIZ").contains("4,00")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Comisiones por Representante")) << texto.toStdString();
}

}  // namespace
