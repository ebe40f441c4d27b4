// An article taken from its list on a document's line, by keys alone: on the
// delivery notes, orders, quotations and certifications forms, F12 in
// "Artículo" opens the list of the articles, the screw's code typed there and
// Enter choose it, and the line holds the screw as a typed code gives it (its
// code, description and price) with the cursor gone on to "Unidades".
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoArticuloDeLaLista : public Recorridos {
protected:
    // Work 1 of customer 1, of the work type 1 it needs.
    bool GrabarObra() {
        QWidget* f = AbrirFormulario("Tipos de obras", "Tipos de Obras");
        if (!f || !r->EscribirEn("Código", "1", true, f) || !r->EscribirEn("Descripción", "REFORMA", true, f))
            return false;
        r->Tecla(Qt::Key_F1);
        Recorrido::Pausa(300);
        if (!r->Cerrar(f)) return false;
        f = AbrirFormulario("Introducción de obras", "Introducción de Obras");
        if (!f || !r->EscribirEn("Código", "1", true, f) || !r->EscribirEn("Nombre", "NAVE DEL PUERTO", true, f) ||
            !r->EscribirEn("Tipo de Obra", "1", true, f) || !r->EscribirEn("Cliente", "1", true, f))
            return false;
        r->Tecla(Qt::Key_F1);
        Recorrido::Pausa(300);
        return r->Cerrar(f);
    }
};

TEST_F(RecorridoArticuloDeLaLista, F12EnElArticuloDeCadaDocumentoCargaElElegido) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    ASSERT_TRUE(GrabarObra());
    struct Documento {
        const char* Opcion;
        const char* Titulo;
        // The header typed by keys, up to the line's first field.
        std::function<bool(QWidget*)> Cabecera;
    };
    const auto cliente = [this](QWidget* f) {
        if (TextoDe(r->Campo("Serie", f)).trimmed().isEmpty() && r->Campo("Serie", f) && !r->EscribirEn("Serie", "A", true, f))
            return false;
        return r->EscribirEn("Cliente", "1", true, f) &&
               Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000);
    };
    const Documento documentos[] = {
        {"Albaranes", "Introducción de Albaranes de Venta", cliente},
        {"Pedidos", "Introducción de Pedidos de clientes", cliente},
        {"Presupuestos", "Introducción de Presupuestos a clientes", cliente},
        {"Certificaciones", "Introducción de certificaciones",
         [this](QWidget* f) {
             return r->EscribirEn("Obra", "1", true, f) && r->EscribirEn("Certificación", "1", true, f) &&
                    Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000);
         }},
    };
    for (const Documento& d : documentos) {
        SCOPED_TRACE(d.Titulo);
        QWidget* f = AbrirFormulario(QString::fromUtf8(d.Opcion), QString::fromUtf8(d.Titulo));
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(d.Cabecera(f)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
        ASSERT_TRUE(r->PulsarCampo(QString::fromUtf8("Artículo"), f));
        bool lista = false;
        auto consulta = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& w) {
            lista = Recorrido::MuestraTexto(&w, "TORNILLO DE PRUEBA");
            r->Captura(QString::fromUtf8(d.Opcion) + " lista de articulos");
            r->Teclear("77");
            r->Tecla(Qt::Key_Return);
        });
        r->Tecla(Qt::Key_F12);
        ASSERT_TRUE(Recorrido::Esperar([&] { return consulta->Atendida && !Recorrido::VentanaModal(); }, 10000))
            << r->Imprevistos().join(" | ").toStdString();
        EXPECT_TRUE(lista);
        // The window's cursor: where the keys go once the window is active
        // again (a screen without a desktop activates none by itself).
        QWidget* unidades = r->Campo("Unidades", f);
        ASSERT_NE(unidades, nullptr);
        EXPECT_TRUE(Recorrido::Esperar([&] { return unidades->isAncestorOf(f->window()->focusWidget()); }, 3000))
            << "the cursor is in " << Recorrido::TituloFoco().toStdString();
        EXPECT_EQ(TextoDe(r->Campo(QString::fromUtf8("Artículo"), f)).trimmed(), "77");
        EXPECT_TRUE(Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA")) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
        EXPECT_TRUE(Recorrido::MuestraTexto(f, "12,50")) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
        r->Captura(QString::fromUtf8(d.Opcion) + " articulo elegido");
        EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
        // The line is left unsaved: the window asks before it closes.
        auto pregunta = r->EsperarMensaje("El registro se ha modificado", QString::fromUtf8("Sí"));
        ASSERT_TRUE(r->Cerrar(f));
        r->Retirar(pregunta);
    }
}

}  // namespace
