// A work certified: the work typed in "Introducción de obras", a day's
// report on it in "Partes de trabajo", its first certification typed in
// "Certificaciones" with one line, the save writing the certification's
// invoice, and that invoice read in "Facturas". Only keys and clicks on what
// the windows show.
#include <QAbstractItemView>

#include "journeys/Ventas.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoCertificacion : public Recorridos {};

TEST_F(RecorridoCertificacion, LaCertificacionEscribeSuFactura) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());

    // The work type the work needs.
    QWidget* f = AbrirFormulario("Tipos de obras", "Tipos de Obras");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("Descripción", "REFORMA", true, f));
    r->Tecla(Qt::Key_F1);
    Recorrido::Pausa(300);
    ASSERT_TRUE(r->Cerrar(f));

    // Work 1 of customer 1.
    f = AbrirFormulario("Introducción de obras", "Introducción de Obras");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("Nombre", "NAVE DEL PUERTO", true, f));
    ASSERT_TRUE(r->EscribirEn("Tipo de Obra", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("Cliente", "1", true, f));
    r->Captura("obra tecleada");
    r->Tecla(Qt::Key_F1);
    Recorrido::Pausa(300);
    ASSERT_TRUE(r->Cerrar(f));

    // The day's report on the work: two screws taken.
    f = AbrirFormulario("Partes de trabajo", QString::fromUtf8("Introducción de Partes de Trabajo"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Fecha", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->Escribir("Obra", "1", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "NAVE DEL PUERTO"); }, 3000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->PulsarPestana("Materiales", f));
    // The company may warn of taking more than the stock: the user goes on.
    auto aviso = r->EsperarMensaje("Unidades por debajo", QString::fromUtf8("Sí"));
    ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("Artículo"), "77", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Unidades", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    ASSERT_TRUE(r->Escribir("Unidades", "2", true, f));
    ASSERT_TRUE(r->IrA(QString::fromUtf8("Subcapítulo"), f));
    r->Tecla(Qt::Key_Return);
    auto* materiales = f->findChild<QAbstractItemView*>("Tabla2");
    ASSERT_NE(materiales, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(materiales, "TORNILLO DE PRUEBA"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("parte tecleado");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return !Recorrido::MuestraTexto(materiales, "TORNILLO DE PRUEBA"); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // Its first certification: ten screws at 12,50.
    f = AbrirFormulario("Certificaciones", "Introducción de certificaciones");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Obra", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("Certificación", "1", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000))
        << "the work's customer is not shown: " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    const QString factura = TextoDe(r->Campo("Nº", f));
    ASSERT_FALSE(factura.isEmpty()) << "no invoice number proposed";
    ASSERT_TRUE(r->EscribirEn("Artículo", "77", true, f));
    ASSERT_TRUE(r->EscribirEn("Unidades", "10", true, f));
    ASSERT_TRUE(r->EscribirEn("Precio bruto", "12,50", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("certificacion tecleada");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return !Recorrido::MuestraTexto(f, "151,25"); }, 5000))
        << "the certification was not saved: " << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The invoice the save wrote, in cash: collected as it was written, which
    // the form says as it reads it.
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerFacturaCobrada(f, factura));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "151,25")) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura de la certificacion");
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
