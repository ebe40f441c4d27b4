// A company's first day on an ordinary screen, from a fresh installation:
// the company created in "Empresas" (the program moves to it), its
// "Parámetros" opened maximised over another form, its postal code typed
// (the province proposed) and its print model chosen by keys and saved with
// F1, shown again, a VAT type, a payment term, an invoice
// series, a customer and an article typed in their forms; then an invoice of
// a thousand million units at 4,20 and a line of 46,50 typed where the
// cursor goes, saved, maximised and restored with its figures on screen,
// printed to PDF on the model chosen with its totals whole and the company's
// postal code, and ticked by a
// click in "Impresión de facturas". Only keys and clicks on what the windows
// show.
#include <QApplication>
#include <QComboBox>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTableView>
#include <QTest>

#include "journeys/Maestros.h"
#include "journeys/Marcos.h"
#include "platform/ui/FormularioDe.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;
using namespace vkt::recorrido::maestros;
using namespace vkt::recorrido::marcos;

namespace {

class RecorridoEmpresaNueva : public RecorridosMaestros {
protected:
    // A click on the restore button of a maximised frame, where the user
    // finds it (on its title bar, or at the classic menu bar's corner).
    bool PulsarRestaurar(QWidget* f) {
        QMdiSubWindow* marco = Marco(f);
        if (!marco || !marco->isMaximized()) {
            ADD_FAILURE() << "the form's frame is not maximised";
            return false;
        }
        PulsarBotonMarco(marco, QStyle::SC_TitleBarNormalButton);
        return Recorrido::Esperar([&] { return !marco->isMaximized(); }, 3000);
    }
    // The item Texto of the list box of this caption chosen by keys: Return
    // down to the box, the arrow keys up to the item.
    bool ElegirConTeclas(const QString& Titulo, const QString& Texto, QWidget* f) {
        if (!r->IrA(Titulo, f, false, 60)) return false;
        QWidget* campo = r->Campo(Titulo, f);
        auto* lista = qobject_cast<QComboBox*>(campo);
        if (!lista && campo) lista = campo->findChild<QComboBox*>();
        if (!lista) {
            ADD_FAILURE() << "no list box " << Titulo.toStdString();
            return false;
        }
        const int destino = lista->findText(Texto);
        if (destino < 0) {
            ADD_FAILURE() << "the list box offers no " << Texto.toStdString();
            return false;
        }
        // Alt+Down drops the list; the arrows go up to the item, Return takes it.
        r->Tecla(Qt::Key_Down, Qt::AltModifier);
        const auto actual = [lista] {
            return lista->view()->isVisible() ? lista->view()->currentIndex().row() : lista->currentIndex();
        };
        for (int i = 0; i <= lista->count() && actual() != destino; ++i)
            r->Tecla(actual() < destino ? Qt::Key_Down : Qt::Key_Up);
        if (lista->view()->isVisible()) r->Tecla(Qt::Key_Return);
        if (lista->currentText() != Texto) {
            ADD_FAILURE() << "the list box shows " << lista->currentText().toStdString();
            return false;
        }
        return true;
    }
};

TEST_F(RecorridoEmpresaNueva, SeCreaSeParametrizaYFacturaCifrasGrandesEnUnaPantallaCorriente) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // ---- the company, created from "Empresas": Shift+Tab back to the code ----
    QWidget* f = AbrirFormulario("Empresas", "Mantenimiento de empresas");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->IrA("Código", f, true));
    ASSERT_TRUE(r->Escribir("Código", "EMP2", true, f));
    ASSERT_TRUE(EscribirAlLlegar("N.I.F.", "B12345674", f));
    ASSERT_TRUE(EscribirAlLlegar("Empresa", "PRIMER DIA SL", f));
    r->Captura("empresa nueva tecleada");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->Principal()->windowTitle().contains("[EMP2]"); }, 60000))
        << r->Principal()->windowTitle().toStdString() << "; " << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Recorrido::Esperar([&] { return !Recorrido::VentanaModal(); }, 10000));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();

    // ---- "Parámetros" opened over a maximised form: it comes maximised, its
    // print model is chosen by keys and F1 saves it ----
    QWidget* debajo = AbrirFormulario("Formas de Pago", "Forma de Pago");
    ASSERT_NE(debajo, nullptr);
    ASSERT_TRUE(DobleClicTitulo(debajo));
    QWidget* p = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Maximizada(p));
    // The company's postal code: the province of the code is proposed, the
    // town typed is kept with it.
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", p));
    ASSERT_TRUE(r->EscribirEn("C.Postal", "08001", true, p));
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Provincia", p)).compare("Barcelona", Qt::CaseInsensitive) == 0; }, 5000))
        << TextoDe(r->Campo("Provincia", p)).toStdString();
    ASSERT_TRUE(r->EscribirEn("Población", "BARCELONA", true, p));
    r->Captura("codigo postal de la empresa");
    ASSERT_TRUE(r->PulsarPestana("Parámetros de Impresión", p));
    ASSERT_TRUE(ElegirConTeclas("Modelo Impresión", "Modelo Estandar", p));
    r->Captura("modelo de impresion de la empresa nueva");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(p)) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(debajo));
    // Opened again, the parameters show the postal code saved.
    p = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", p));
    EXPECT_EQ(TextoDe(r->Campo("C.Postal", p)).toInt(), 8001) << TextoDe(r->Campo("C.Postal", p)).toStdString();
    EXPECT_EQ(TextoDe(r->Campo("Población", p)), "BARCELONA");
    ASSERT_TRUE(r->Cerrar(p));

    // ---- the masters a first invoice needs ----
    ASSERT_TRUE(GrabarTipoIVA("1", "GENERAL", "21", "5,2")) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(GrabarFormaPago("1", "CONTADO", {"0"}));
    f = AbrirFormulario("Series", "Introducción Series");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "A"));
    ASSERT_TRUE(r->Escribir("Nombre", "SERIE GENERAL", true, f));
    ASSERT_TRUE(ElegirConTeclas("Tipo de Serie", "Facturas", f));
    // A check box is no stop of Enter: it is clicked.
    ASSERT_TRUE(r->Pulsar(r->Campo("Aplicar I.V.A.", f)));
    r->Captura("serie tecleada");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    const QString cliente = GrabarCliente({"", "FERRETERIA DEL PEZ", "A28000008", "1", {}, {}});
    ASSERT_FALSE(cliente.isEmpty());
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "4,20"));

    // ---- the invoice, typed where the cursor goes ----
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Nº Factura", f);
    ASSERT_NE(numero, nullptr);
    if (TextoDe(r->Campo("Serie", f)) != "A") {
        ASSERT_TRUE(r->IrA("Serie", f, true));
        ASSERT_TRUE(r->Escribir("Serie", "A", true, f));
    }
    ASSERT_TRUE(EscribirAlLlegar("Cliente", cliente, f));
    QStringList pasados;
    for (int i = 0; i < 30 && CampoConFoco() != "ProductoAux"; ++i) {
        pasados << CampoConFoco();
        r->Tecla(Qt::Key_Return);
    }
    ASSERT_EQ(CampoConFoco(), "ProductoAux") << pasados.join(" > ").toStdString();
    for (const char* n : {"TipoRetencion", "PorcentajeRetencion", "BaseRetencion"})
        EXPECT_FALSE(pasados.contains(n)) << pasados.join(" > ").toStdString();
    const QString factura = TextoDe(numero);
    ASSERT_TRUE(r->Escribir("Artículo", "77", true, f));
    ASSERT_TRUE(r->Escribir("Cantidad", "1000000000", true, f));
    ASSERT_TRUE(EscribirAlLlegar("Artículo", "77", f));
    ASSERT_TRUE(r->Escribir("Cantidad", "1", true, f));
    ASSERT_TRUE(r->Escribir("Precio", "46,50", true, f));
    for (int i = 0; i < 10 && CampoConFoco() != "ProductoAux"; ++i) r->Tecla(Qt::Key_Return);
    ASSERT_EQ(CampoConFoco(), "ProductoAux");
    const QStringList cifras{"4.200.000.046,50", "882.000.009,77", "5.082.000.056,27"};
    const auto muestraCifras = [&] {
        for (const QString& c : cifras)
            if (!Recorrido::MuestraTexto(f, c)) return false;
        return true;
    };
    ASSERT_TRUE(Recorrido::Esperar(muestraCifras, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == factura.toInt() + 1; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();

    // Read again, maximised and restored: it stays on screen.
    ASSERT_TRUE(r->EscribirEn("Nº Factura", factura));
    ASSERT_TRUE(Recorrido::Esperar(muestraCifras, 5000)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(DobleClicTitulo(f));
    EXPECT_TRUE(muestraCifras()) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura maximizada");
    ASSERT_TRUE(PulsarRestaurar(f));
    EXPECT_FALSE(Maximizada(f));
    EXPECT_TRUE(muestraCifras()) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_EQ(TextoDe(numero), factura);
    r->Captura("factura restaurada");

    // Printed on the model the parameters chose, its totals whole.
    const QString pdf = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
    for (const QString& c : cifras) EXPECT_TRUE(pdf.contains(c)) << c.toStdString() << " not in\n" << pdf.toStdString();
    // The company block carries the postal code of the parameters.
    EXPECT_TRUE(pdf.contains("08001")) << pdf.toStdString();
    EXPECT_FALSE(r->Imprevistos().join(" ").contains("modelo impreso")) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // ---- "Impresión de facturas": F1 lists it, a click ticks it ----
    f = AbrirFormulario("Impresión de facturas", "Impresión de facturas");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    auto* tabla = f->findChild<QTableView*>("Tabla1");
    ASSERT_NE(tabla, nullptr);
    ASSERT_TRUE(Recorrido::Esperar([&] { return tabla->model()->rowCount() > 0; }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    const auto marcada = [&] {
        const QVariant v = tabla->model()->index(0, 1).data();
        return v.toString() == "*" || v.toBool();
    };
    EXPECT_FALSE(marcada());
    const QRect celda = tabla->visualRect(tabla->model()->index(0, 2));
    Recorrido::PulsarEn(tabla->viewport(), celda.center());
    EXPECT_TRUE(Recorrido::Esperar(marcada, 3000));
    r->Captura("factura marcada");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
