// An invoice as a shop types it while other windows come and go: every line
// carries a VAT type that exists (a free line takes the default type, and a
// type the VAT file lacks refuses the save); the receipts window and the
// parameters opened and closed over a half-typed invoice, a quotation and a
// remittance leave each of them as typed; closing a window brings back the
// one active before it; and a form maximised and restored keeps its cursor.
// Only keys and clicks on what the windows show.
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>

#include "journeys/Cobros.h"
#include "journeys/Marcos.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;
using namespace vkt::recorrido::cobros;

namespace {

class RecorridoVentanasFactura : public RecorridosCobros {
protected:
    // The frame of a form on the window area.
    static QMdiSubWindow* Marco(QWidget* f) { return f ? qobject_cast<QMdiSubWindow*>(f->parentWidget()) : nullptr; }
    // Brings an open form forward by its ribbon option, as a user does.
    bool Volver(const QString& Opcion, QWidget* f) {
        if (!r->PulsarOpcion(Opcion)) return false;
        return Recorrido::Esperar([&] { return r->FormularioActivo() == f; }, 5000);
    }
    // A click on the frame's title-bar button: maximise, or restore once
    // maximised (at the classic menu's corner where the menu holds them).
    static void PulsarBotonMarco(QMdiSubWindow* m, QStyle::SubControl Boton) { marcos::PulsarBotonMarco(m, Boton); }
};

TEST_F(RecorridoVentanasFactura, CadaLineaLlevaSuTipoDeIVAYUnTipoInexistenteNoSeGraba) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Factura", f);
    ASSERT_NE(numero, nullptr);
    const int primera = TextoDe(numero).toInt();
    ASSERT_TRUE(EscribirAlLlegar("Cliente", "1", f));
    ASSERT_TRUE(r->IrA("Artículo", f));
    // A free line: no article, its description, units and price; Enter
    // after "% Dto." goes on to the next line.
    ASSERT_TRUE(r->EscribirEn("Descripción", "PORTES", true, f));
    ASSERT_TRUE(r->Escribir("Cantidad", "2", true, f));
    ASSERT_TRUE(r->Escribir("Precio", "5", true, f));
    ASSERT_TRUE(r->Escribir("% Dto.", "", true, f));
    // The article's line, by Enter only.
    ASSERT_TRUE(r->Escribir("Artículo", "77", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 3000));
    ASSERT_TRUE(r->Escribir("Cantidad", "10", true, f));
    ASSERT_TRUE(r->IrA("% Dto.", f));
    ASSERT_TRUE(r->Escribir("% Dto.", "", true, f));
    EXPECT_TRUE(r->FocoEn("Artículo", f)) << Recorrido::TituloFoco().toStdString();
    // Both lines at the default type 1 (21 %): 135,00 + 28,35.
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "163,35"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("dos lineas al 21");
    const QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    ASSERT_FALSE(texto.isEmpty());
    EXPECT_EQ(LineaCon(texto, "21%"), "135,00 21% 28,35") << texto.toStdString();
    EXPECT_EQ(LineaCon(texto, "163,35"), "135,00 163,35") << texto.toStdString();
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == primera + 1; }, 5000));

    // A line given the VAT type 9, which the VAT file lacks: its field
    // refuses it and keeps the cursor; left empty, Enter goes on to the next
    // line, and F1 is refused naming the line and its type.
    ASSERT_TRUE(r->IrA("Cliente", f));
    ASSERT_TRUE(r->Escribir("Cliente", "1", true, f));
    ASSERT_TRUE(r->IrA("Artículo", f));
    ASSERT_TRUE(r->Escribir("Artículo", "77", true, f));
    ASSERT_TRUE(r->Escribir("Cantidad", "1", true, f));
    auto inexistente = r->EsperarMensaje("I.V.A. inexistente");
    ASSERT_TRUE(r->EscribirEn("I.V.A.", "9", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return inexistente->Atendida && !Recorrido::VentanaModal(); }, 5000));
    ASSERT_TRUE(r->FocoEn("I.V.A.", f)) << Recorrido::TituloFoco().toStdString();
    r->Tecla(Qt::Key_Return);
    EXPECT_TRUE(r->FocoEn("Artículo", f)) << "Enter from the line's VAT type went to " << Recorrido::TituloFoco().toStdString();
    auto rechazo = r->EsperarMensaje("La línea 1 tiene el tipo de I.V.A. 0, que no existe");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return rechazo->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(TextoDe(numero).toInt(), primera + 1) << "the invoice was saved";
    r->Captura("tipo 9 rechazado");
}

TEST_F(RecorridoVentanasFactura, LasVentanasAbiertasYCerradasEncimaNoCambianLasDemas) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarCuentaBancaria("9", "BANCO DE PRUEBA", "ES7921000813610123456789", "CAIXESBBXXX", "1"));
    ASSERT_TRUE(GrabarFormaPago("2", "A 30 DIAS", {"30"}));
    ASSERT_EQ(GrabarCliente({"901", "FERRETERIA DEL PEZ", "A28000008", "", "ES2100490001532345678901", "BSCHESMMXXX"}),
              "901");
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));
    QWidget* factura = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(factura, nullptr);
    ASSERT_FALSE(TeclearFactura(factura, "901", "77", "10", "151,25", "2").isEmpty());

    // A remittance of the invoice's receipt, saved and read again.
    QWidget* remesa = AbrirFormulario("Remesas", "Remesas Bancarias");
    ASSERT_NE(remesa, nullptr);
    const QString n = GrabarRemesa(remesa, "9", {"FERRETERIA DEL PEZ"});
    ASSERT_FALSE(n.isEmpty());
    ASSERT_TRUE(r->IrA("Remesa", remesa, true));
    ASSERT_TRUE(r->Escribir("Remesa", n, true, remesa));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(remesa, "FERRETERIA DEL PEZ"); }, 5000));
    ASSERT_EQ(TextoDe(r->Campo("Remesa", remesa)), n);

    // A quotation half typed: its customer and one line.
    QWidget* presupuesto = AbrirFormulario("Presupuestos", "Introducción de Presupuestos a clientes");
    ASSERT_NE(presupuesto, nullptr);
    ASSERT_TRUE(EscribirAlLlegar("Cliente", "901", presupuesto));
    ASSERT_TRUE(EscribirAlLlegar("Artículo", "77", presupuesto));
    ASSERT_TRUE(EscribirAlLlegar("Unidades", "2", presupuesto));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(presupuesto, "30,25"); }, 5000));

    // Back to the invoices: a new invoice half typed, the cursor on its line.
    ASSERT_TRUE(Volver("Facturas", factura));
    QWidget* numero = r->Campo("Nº Factura", factura);
    const QString segunda = TextoDe(numero);
    ASSERT_TRUE(r->IrA("Cliente", factura));
    ASSERT_TRUE(r->Escribir("Cliente", "901", true, factura));
    ASSERT_TRUE(r->IrA("Artículo", factura));
    ASSERT_TRUE(r->Escribir("Artículo", "77", true, factura));
    ASSERT_TRUE(r->Escribir("Cantidad", "4", true, factura));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(factura, "60,50"); }, 5000));
    r->Captura("factura a medias");

    // What each window shows of its header, lines and totals (the field
    // that holds the cursor shows its number as typed, so whole texts are
    // compared on the windows without one).
    const QStringList facturaTextos{"901", "FERRETERIA DEL PEZ", "TORNILLO DE PRUEBA", "50,00", "10,50", "60,50"};
    const QStringList presupuestoTextos{"2026", "901", "FERRETERIA DEL PEZ", "TORNILLO DE PRUEBA", "5,25", "30,25"};
    const auto intactas = [&](const char* paso) {
        for (const auto& [ventana, textos] : {std::pair{factura, facturaTextos}, {presupuesto, presupuestoTextos}})
            for (const QString& t : textos)
                EXPECT_TRUE(Recorrido::MuestraTexto(ventana, t))
                    << paso << ": " << ventana->windowTitle().toStdString() << " lost " << t.toStdString() << ": "
                    << Recorrido::TextosVisibles(ventana).join(" | ").toStdString();
        for (const QString& t : {QStringLiteral("BANCO DE PRUEBA"), QStringLiteral("FERRETERIA DEL PEZ"), QStringLiteral("151,25")})
            EXPECT_TRUE(Recorrido::MuestraTexto(remesa, t)) << paso << ": the remittance lost " << t.toStdString();
        EXPECT_EQ(TextoDe(r->Campo("Remesa", remesa)), n) << paso;
        EXPECT_EQ(TextoDe(numero), segunda) << paso;
    };
    intactas("antes");
    // "Acceso a Recibos" opened and closed over the invoice, then over the
    // quotation; the parameters opened and closed over the remittance.
    QWidget* recibos = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(recibos, nullptr);
    ASSERT_TRUE(r->Cerrar(recibos));
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FormularioActivo() == factura; }, 3000))
        << "closing the receipts did not bring back the invoice";
    intactas("recibos sobre la factura");
    ASSERT_TRUE(Volver("Presupuestos", presupuesto));
    recibos = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(recibos, nullptr);
    ASSERT_TRUE(r->Cerrar(recibos));
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FormularioActivo() == presupuesto; }, 3000))
        << "closing the receipts did not bring back the quotation";
    intactas("recibos sobre el presupuesto");
    ASSERT_TRUE(Volver("Remesas", remesa));
    QWidget* parametros = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(parametros, nullptr);
    ASSERT_TRUE(r->Cerrar(parametros));
    // The window active before the parameters is the one brought back.
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FormularioActivo() == remesa; }, 3000))
        << "closing the parameters brought " << (r->FormularioActivo() ? r->FormularioActivo()->windowTitle().toStdString() : "nothing");
    intactas("parametros sobre la remesa");
    r->Captura("ventanas como estaban");

    // The invoice saves as it was typed.
    ASSERT_TRUE(Volver("Facturas", factura));
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == segunda.toInt() + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

TEST_F(RecorridoVentanasFactura, MaximizarYRestaurarDejanElCursorEnSuCampo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    QMdiSubWindow* m = Marco(f);
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(r->IrA("Cliente", f));
    r->Captura("cursor en cliente");
    PulsarBotonMarco(m, QStyle::SC_TitleBarMaxButton);
    ASSERT_TRUE(Recorrido::Esperar([&] { return m->isMaximized(); }, 3000));
    EXPECT_TRUE(r->FocoEn("Cliente", f)) << "maximised, the cursor went to " << Recorrido::TituloFoco().toStdString();
    r->Captura("maximizada");
    // Maximised, the frame's buttons stand on its title bar, or at the
    // corner of the main window's menu bar when it has one.
    QMenuBar* menu = r->Principal()->findChild<QMenuBar*>();
    QWidget* esquina = menu && menu->isVisible() ? menu->cornerWidget(Qt::TopRightCorner) : nullptr;
    if (esquina && esquina->isVisible()) {
        QStyleOptionComplex o;
        o.initFrom(esquina);
        o.subControls = QStyle::SC_All;
        const QRect b = esquina->style()->subControlRect(QStyle::CC_MdiControls, &o, QStyle::SC_MdiNormalButton, esquina);
        QTest::mouseMove(esquina, b.center());
        Recorrido::Pausa(150);
        QTest::mouseClick(esquina, Qt::LeftButton, {}, b.center());
        Recorrido::Pausa(300);
    } else {
        PulsarBotonMarco(m, QStyle::SC_TitleBarNormalButton);
    }
    ASSERT_TRUE(Recorrido::Esperar([&] { return !m->isMaximized(); }, 3000));
    EXPECT_TRUE(r->FocoEn("Cliente", f)) << "restored, the cursor went to " << Recorrido::TituloFoco().toStdString();
    // No exit ran: the empty customer's exit would have said so.
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(Recorrido::VentanaModal(), nullptr);
    // Another form opened over it and closed: back in the customer.
    QWidget* recibos = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(recibos, nullptr);
    ASSERT_TRUE(r->Cerrar(recibos));
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Cliente", f); }, 3000))
        << "the cursor went to " << Recorrido::TituloFoco().toStdString();
    r->Captura("restaurada");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

// A field typed in and not left keeps what it holds, and runs no exit, while
// other windows open and close over its form and while the frame's title-bar
// buttons maximise and restore it; the exit runs once the user leaves the
// field. A customer code that does not exist says so only then, and a
// line's discount changes the totals only then.
TEST_F(RecorridoVentanasFactura, UnCampoSinDejarNoSaleAlAbrirOtraVentanaNiAlMaximizar) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    QMdiSubWindow* m = Marco(f);
    ASSERT_NE(m, nullptr);
    QWidget* cliente = r->Campo("Cliente", f);
    ASSERT_NE(cliente, nullptr);
    ASSERT_TRUE(r->IrA("Cliente", f));
    ASSERT_TRUE(r->Escribir("Cliente", "99", false, f));
    const auto sigue = [&](const char* paso) {
        EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Cliente", f); }, 3000))
            << paso << ": the cursor went to " << Recorrido::TituloFoco().toStdString();
        EXPECT_EQ(TextoDe(cliente), "99") << paso;
        EXPECT_EQ(Recorrido::VentanaModal(), nullptr) << paso;
        EXPECT_TRUE(r->Imprevistos().isEmpty()) << paso << ": " << r->Imprevistos().join(" | ").toStdString();
    };
    // The receipts opened from the ribbon and closed.
    QWidget* recibos = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(recibos, nullptr);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(recibos));
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FormularioActivo() == f; }, 3000));
    sigue("recibos abiertos y cerrados");
    // Maximised and restored by the frame's buttons: each press reaches it.
    PulsarBotonMarco(m, QStyle::SC_TitleBarMaxButton);
    EXPECT_TRUE(Recorrido::Esperar([&] { return m->isMaximized(); }, 3000)) << "the press did not maximise the frame";
    r->Captura("maximizada con el cliente a medias");
    sigue("maximizada");
    PulsarBotonMarco(m, QStyle::SC_TitleBarNormalButton);
    EXPECT_TRUE(Recorrido::Esperar([&] { return !m->isMaximized(); }, 3000)) << "the press did not restore the frame";
    sigue("restaurada");
    // Left now: the customer that does not exist is told, and the field is
    // emptied for another.
    auto inexistente = r->EsperarMensaje("Cliente no codificado");
    r->Tecla(Qt::Key_Return);
    EXPECT_TRUE(Recorrido::Esperar([&] { return inexistente->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << "leaving the customer said nothing; " << r->Imprevistos().join(" | ").toStdString();
    r->Retirar(inexistente);
    r->Captura("cliente no codificado");

    // A line of the article, its discount typed and not left: the receipts
    // opened and closed over it leave the totals as they were.
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Cliente", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    ASSERT_TRUE(r->Escribir("Cliente", "1", true, f));
    ASSERT_TRUE(r->IrA("Artículo", f));
    ASSERT_TRUE(r->Escribir("Artículo", "77", true, f));
    ASSERT_TRUE(r->Escribir("Cantidad", "10", true, f));
    ASSERT_TRUE(r->IrA("% Dto.", f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->Escribir("% Dto.", "5", false, f));
    recibos = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(recibos, nullptr);
    ASSERT_TRUE(r->Cerrar(recibos));
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FormularioActivo() == f; }, 3000));
    EXPECT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("% Dto.", f); }, 3000)) << Recorrido::TituloFoco().toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "151,25")) << "the totals changed before the discount was left: "
                                                      << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_FALSE(Recorrido::MuestraTexto(f, "143,69")) << "the discount was taken before it was left";
    // Left: 125,00 less 5 % is 118,75, with 21 % VAT 143,69.
    r->Tecla(Qt::Key_Return);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "143,69"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("descuento tomado al salir");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
