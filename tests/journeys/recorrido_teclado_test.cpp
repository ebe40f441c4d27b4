// The keyboard flow of the forms as an office worker types: each form opens
// with the cursor in its first field, Enter goes down the screen, a code
// picked from the lookup list reads its record as Enter does.
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "journeys/Ventas.h"
#include "platform/ui/FormularioDe.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoTeclado : public Recorridos {};

TEST_F(RecorridoTeclado, CadaFormularioSeAbreConElCursorEnSuPrimerCampo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    struct Caso {
        const char* opcion;
        const char* titulo;
        const char* campo;  // the caption of the field that holds the cursor
    };
    const Caso casos[] = {
        {"Clientes", "Clientes", "Nombre"},  // with the code the form proposes
        {"Artículos", "Artículos", "Nombre"},
        {"Proveedores", "Proveedores", "Nombre"},
        {"Formas de Pago", "Forma de Pago", "Nombre"},
        {"Cuentas Bancarias", "Cuentas Bancarias", "Nombre"},
        {"Facturas", "Introducción de Facturas", "Cliente"},
        {"Albaranes", "Introducción de Albaranes de Venta", "Cliente"},
        {"Pedidos", "Introducción de Pedidos de clientes", "Cliente"},
        {"Presupuestos", "Introducción de Presupuestos a clientes", "Cliente"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        QWidget* f = AbrirFormulario(QString::fromUtf8(c.opcion), QString::fromUtf8(c.titulo));
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn(QString::fromUtf8(c.campo), f); }, 2000))
            << "the cursor is in " << Recorrido::TituloFoco().toStdString();
        ASSERT_TRUE(r->Cerrar(f)) << r->Imprevistos().join(" | ").toStdString();
    }
}

TEST_F(RecorridoTeclado, IntroBajaPorLosCamposComoSeVen) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The bank accounts: name, IBAN, then the BIC under it.
    QWidget* f = AbrirFormulario("Cuentas Bancarias", "Cuentas Bancarias");
    ASSERT_NE(f, nullptr);
    // The code is the one proposed; the cursor waits in the name.
    ASSERT_TRUE(r->Escribir("Nombre", "BANCO DEL PUEBLO"));
    ASSERT_TRUE(r->Escribir("IBAN", "ES9121000418450200051332"));
    ASSERT_TRUE(r->Escribir("BIC / SWIFT", "CAIXESBBXXX", false));
    // The whole IBAN is in its box, and the box shows all of it.
    auto* iban = qobject_cast<QLineEdit*>(r->Campo("IBAN", f));
    ASSERT_NE(iban, nullptr);
    EXPECT_EQ(iban->text().remove(' '), "ES9121000418450200051332");
    EXPECT_GE(iban->width(), iban->fontMetrics().horizontalAdvance(iban->text()) + 4);
    r->Captura("cuenta bancaria tecleada");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f)) << r->Imprevistos().join(" | ").toStdString();

    // The customers: name, tax number, trade name.
    f = TeclearCliente("", "BAR PEPE");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("N.I.F.", "B12345674"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Nombre Comercial", f); }, 2000))
        << "after the tax number the cursor is in " << Recorrido::TituloFoco().toStdString();
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f)) << r->Imprevistos().join(" | ").toStdString();
}

// Enter goes down a form's fields and, after its last one, round to its
// first one: never to the window's title bar, nor nowhere.
TEST_F(RecorridoTeclado, IntroRecorreElFormularioYVuelveASuPrimerCampo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    struct Caso {
        const char* opcion;
        const char* titulo;
        const char* ultimo;  // the caption of the form's last field
    };
    const Caso casos[] = {
        {"Cuentas Bancarias", "Cuentas Bancarias", "BIC / SWIFT"},
        {"Formas de Pago", "Forma de Pago", "10"},  // the due days one after another
        {"Clientes", "Clientes", nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.titulo);
        QWidget* f = AbrirFormulario(QString::fromUtf8(c.opcion), QString::fromUtf8(c.titulo));
        ASSERT_NE(f, nullptr);
        QStringList pasados;
        for (int i = 0; i < 80 && !r->FocoEn("Código", f); ++i) {
            r->Tecla(Qt::Key_Return);
            QWidget* foco = QApplication::focusWidget();
            ASSERT_TRUE(foco && ui::EnFormulario(foco, f) && f->isAncestorOf(foco))
                << "after " << pasados.join(" > ").toStdString() << " the cursor is in "
                << Recorrido::TituloFoco().toStdString();
            pasados << Recorrido::TituloFoco();
        }
        ASSERT_TRUE(r->FocoEn("Código", f)) << pasados.join(" > ").toStdString();
        if (c.ultimo) {
            ASSERT_GE(pasados.size(), 2);
            EXPECT_TRUE(pasados[pasados.size() - 2].startsWith(QString::fromUtf8(c.ultimo) + " ("))
                << pasados.join(" > ").toStdString();
        }
        if (pasados.contains("1 (Dias1)"))
            EXPECT_EQ(pasados.indexOf("2 (Dias2)"), pasados.indexOf("1 (Dias1)") + 1) << pasados.join(" > ").toStdString();
        ASSERT_TRUE(r->Cerrar(f)) << r->Imprevistos().join(" | ").toStdString();
    }
}

// Enter after a form's last field goes round to its first one; what was
// typed before stays, and F1 from there saves all of it.
TEST_F(RecorridoTeclado, IntroTrasElUltimoCampoVuelveAlPrimeroSinPerderLoTecleado) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = AbrirFormulario("Cuentas Bancarias", "Cuentas Bancarias");
    ASSERT_NE(f, nullptr);
    const QString codigo = TextoDe(r->Campo("Código", f));
    ASSERT_TRUE(r->Escribir("Nombre", "BANCO DEL PUEBLO"));
    ASSERT_TRUE(r->Escribir("IBAN", "ES9121000418450200051332"));
    ASSERT_TRUE(r->Escribir("BIC / SWIFT", "CAIXESBBXXX"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Código", f); }, 2000))
        << "after the last field the cursor is in " << Recorrido::TituloFoco().toStdString();
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f)) << r->Imprevistos().join(" | ").toStdString();
    f = AbrirFormulario("Cuentas Bancarias", "Cuentas Bancarias");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerPorCodigo(codigo, "BANCO DEL PUEBLO"));
    EXPECT_EQ(TextoDe(r->Campo("BIC / SWIFT", f)), "CAIXESBBXXX");
    EXPECT_EQ(TextoDe(r->Campo("IBAN", f)).remove(' '), "ES9121000418450200051332");
    ASSERT_TRUE(r->Cerrar(f)) << r->Imprevistos().join(" | ").toStdString();
}

TEST_F(RecorridoTeclado, UnClienteElegidoConF12EnSuCodigoSeLeeComoConIntro) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = TeclearCliente("27", "BAR PEPE");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f)) << r->Imprevistos().join(" | ").toStdString();

    f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarCampo("Código"));
    // The lookup list: the row of BAR PEPE is chosen with Enter.
    auto lista = r->CuandoAparezca(
        "the customers' lookup list", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
        [&](QWidget& v) {
            r->Captura("lista de clientes");
            auto* tabla = v.findChild<QAbstractItemView*>();
            if (!tabla || !tabla->model()) return;
            for (int fila = 0; fila < tabla->model()->rowCount(); ++fila)
                for (int col = 0; col < tabla->model()->columnCount(); ++col)
                    if (tabla->model()->index(fila, col).data().toString().trimmed() == "BAR PEPE") {
                        tabla->setCurrentIndex(tabla->model()->index(fila, col));
                        QTest::keyClick(tabla, Qt::Key_Return);
                        return;
                    }
        });
    r->Tecla(Qt::Key_F12);
    ASSERT_TRUE(Recorrido::Esperar([&] { return lista->Atendida && !Recorrido::VentanaModal(); }, 8000));
    // The record was read: its name in the name field, the cursor there.
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nombre", f)) == "BAR PEPE"; }, 3000))
        << TextoDe(r->Campo("Nombre", f)).toStdString();
    EXPECT_EQ(TextoDe(r->Campo("Código", f)), "27");
    r->Captura("cliente elegido en la lista");
    // A change saved is a change of that customer, not a clash with it.
    ASSERT_TRUE(r->Escribir("Nombre", "BAR PEPE E HIJOS"));
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f)) << r->Imprevistos().join(" | ").toStdString();
    f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(LeerPorCodigo("27", "BAR PEPE E HIJOS"));
}

}  // namespace

namespace {

class RecorridoTecladoFactura : public Recorridos {};

// Line after line by the keyboard: once a line is stored the cursor waits in
// the article code, and the code typed there is the next line's article.
TEST_F(RecorridoTecladoFactura, ElArticuloTecleadoTrasGuardarUnaLineaNoSePierde) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("Cliente", "1"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
    ASSERT_TRUE(r->EscribirEn("Artículo", "77"));
    ASSERT_TRUE(r->Escribir("Cantidad", "10"));
    // Enter through the rest of the line stores it and starts the next one.
    for (int i = 0; i < 6 && !r->FocoEn("Artículo", f); ++i) r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->FocoEn("Artículo", f)) << "the cursor is in " << Recorrido::TituloFoco().toStdString();
    ASSERT_TRUE(r->Escribir("Artículo", "77"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Cantidad", f); }, 3000))
        << "the cursor is in " << Recorrido::TituloFoco().toStdString();
    EXPECT_EQ(TextoDe(r->Campo("Artículo", f)), "77");
    ASSERT_TRUE(r->Escribir("Cantidad", "2"));
    for (int i = 0; i < 6 && !r->FocoEn("Artículo", f); ++i) r->Tecla(Qt::Key_Return);
    // Two lines: 12 x 12,50 = 150,00 + 21 % = 181,50.
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "181,50"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("dos lineas tecleadas");
}

}  // namespace
