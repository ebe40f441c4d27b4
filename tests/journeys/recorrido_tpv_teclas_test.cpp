// The till driven by its function keys, on settings typed in their windows
// alone. A company made in "Empresas" gets its till in "Parámetros": the
// twelve keys F1 to F12 of the till's actions, the drawer opened after each
// sale, line discounts and saved sales left as they are, on "TPV", and the
// drawer's codes on "Periféricos". After a restart a ticket of three lines,
// the first with a discount, is closed by its keys alone and paid in two
// amounts, F12 filling the second and opening its methods' list; the ticket
// printer receives the drawer's codes before the ticket; the saved ticket,
// read back with F4, can neither be changed (F2) nor deleted (F8).
// On the shop the installation brings: the seller asked before the first
// line, the lines described by their family and the till opened by itself
// after the sign-in; and "Factura" chosen at the end of a sale, its customer
// typed and the amount typed and left keep the invoice, saved and printed as
// that customer's invoice, although the till's payment method issues
// simplified invoices by itself.
#include <QCheckBox>
#include <QComboBox>
#include <QDate>

#include "journeys/TPV.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::tpv;

namespace {

// The drawer's codes typed on "Periféricos" and the bytes they send.
const char* const kCodigosCajon[] = {"27", "112", "48", "55", "121"};
const QByteArray kBytesCajon("\x1bp07y", 5);
const char* const kNoModificar = "No se puede modificar una venta ya grabada";

class RecorridoTPVTeclas : public RecorridosTPVImpresora {
protected:
    // A payment method of the till of the kind Tipo ("Efectivo", "Otros
    // cobros"), with its document to issue when Emision is given, typed in
    // "Formas de Pago" and saved.
    bool GrabarFormaPagoTPV(const QString& Codigo, const QString& Nombre, const QString& Tipo,
                            const QString& Emision = {}) {
        QWidget* f = AbrirFormulario("Formas de Pago", "Forma de Pago");
        if (!f || !TeclearCodigo(f, Codigo)) return false;
        if (!Nombre.isEmpty() && !r->Escribir("Nombre", Nombre)) return false;
        auto* tpv = qobject_cast<QCheckBox*>(r->Campo("TPV", f));
        if (!tpv || (!tpv->isChecked() && !r->Pulsar(tpv)) ||
            !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Tipo de pago", f)), Tipo) ||
            (!Emision.isEmpty() && !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Tipo de Emisión", f)), Emision)))
            return false;
        r->Captura("forma de pago " + Codigo);
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // Boxes of the page "TPV" of "Parámetros" ticked (those not ticked yet),
    // and, with Teclas, the twelve function keys F1 to F12 and the drawer's
    // codes on "Periféricos"; saved.
    bool TeclearTPV(const QStringList& Casillas, bool Teclas) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("TPV", f)) return false;
        for (const QString& c : Casillas) {
            auto* casilla = qobject_cast<QCheckBox*>(r->Campo(c, f));
            if (!casilla) {
                ADD_FAILURE() << "no box " << c.toStdString() << " on the page TPV";
                return false;
            }
            if (!casilla->isChecked() && !r->Pulsar(casilla)) return false;
        }
        if (Teclas) {
            static const char* const acciones[] = {"Inicializar Venta", "Terminar venta", "Abrir cajón",
                                                   "Venta anterior",    "Venta siguiente", "Listado de  Artículos",
                                                   "Cambiar Modo Pago", "Borrar Venta",    "Cambiar Vendedor",
                                                   "Apertura de Caja",  "Cierre de Caja",  "Canje de Puntos"};
            for (int n = 0; n < 12; ++n)
                if (!r->EscribirEn(QString::fromUtf8(acciones[n]), QString::number(n + 1), true, f)) return false;
            r->Captura("teclas del tpv");
            if (!r->PulsarPestana("Periféricos", f) || !r->PulsarCampo("Códigos de apertura", f)) return false;
            for (int i = 0; i < 5; ++i) {
                if (CampoConFoco() != QStringLiteral("Cajon%1").arg(i + 1)) {
                    ADD_FAILURE() << "drawer code " << i + 1 << " is not where the cursor goes: "
                                  << Recorrido::TituloFoco().toStdString();
                    return false;
                }
                r->Teclear(QString::fromLatin1(kCodigosCajon[i]));
                r->Tecla(Qt::Key_Return);
            }
            r->Captura("codigos del cajon");
        }
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // An article with its bar code and, when given, its family.
    bool GrabarArticuloTPV(const QString& Codigo, const QString& Nombre, const QString& Precio, const QString& Barras,
                           const QString& Familia = {}) {
        QWidget* f = AbrirFormulario("Artículos", "Artículos");
        if (!f || !TeclearCodigo(f, Codigo) || !r->Escribir("Nombre", Nombre) ||
            !r->EscribirEn("Código Barras", Barras, true, f) || !r->PulsarPestana("Datos Generales", f) ||
            (!Familia.isEmpty() && !EscribirAlLlegar("Familia", Familia, f)) || !EscribirAlLlegar("Tipo I.V.A.", "1", f) ||
            !EscribirAlLlegar("Tarifa 1", Precio, f))
            return false;
        r->Tecla(Qt::Key_F1);
        r->Captura("articulo " + Codigo);
        return r->Cerrar(f);
    }
    // Waits until the cursor is in the field of this caption of w.
    bool CursorEn(const QString& Titulo, QWidget* w) {
        if (Recorrido::Esperar([&] { return r->FocoEn(Titulo, w); }, 3000)) return true;
        ADD_FAILURE() << "the cursor is not in " << Titulo.toStdString() << " but in "
                      << Recorrido::TituloFoco().toStdString();
        return false;
    }
};

TEST_F(RecorridoTPVTeclas, UnaEmpresaNuevaCierraSusVentasPorTeclas) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);

    // ---- the company and its masters ----
    ASSERT_TRUE(CrearEmpresaConIVA("TPV3", "FERRETERIA DE TECLAS SL")) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(GrabarSerieTiques());
    ASSERT_TRUE(EncenderTPV("T", servidor_.Cola));
    ASSERT_TRUE(GrabarFormaPagoTPV("1", "CONTADO", "Efectivo"));
    ASSERT_TRUE(GrabarFormaPagoTPV("2", "TARJETA", "Otros cobros"));
    ASSERT_TRUE(TeclearTPV({QString::fromUtf8("Apertura Cajón tras venta"), "Descuentos en Ventas", "No modificar ventas"},
                           true));
    ASSERT_TRUE(GrabarVendedor("ANA"));
    // the method and the seller that now exist, the till's defaults
    ASSERT_TRUE(DefectosTPV("1", "1"));
    // 10, 2 and 1 before VAT ring 12,10, 2,42 and 1,21.
    ASSERT_TRUE(GrabarArticuloTPV("77", "TORNILLO DE PRUEBA", "10", "8410000000016"));
    ASSERT_TRUE(GrabarArticuloTPV("78", "TUERCA DE PRUEBA", "2", "8410000000023"));
    ASSERT_TRUE(GrabarArticuloTPV("79", "ARANDELA DE PRUEBA", "1", "8410000000030"));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();

    // ---- after a restart, on the new company ----
    r->Salir();
    auto empresa = r->CuandoAparezca(
        "la eleccion de empresa", [](QWidget& w) { return w.windowTitle().startsWith(QString::fromUtf8("Selección de Empresa")); },
        [&](QWidget&) {
            r->Teclear("TPV3");
            r->Tecla(Qt::Key_Return);
        });
    ASSERT_TRUE(r->Arrancar());
    r->Retirar(empresa);
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->Principal()->windowTitle().contains("[TPV3]"); }, 20000))
        << r->Principal()->windowTitle().toStdString();

    // ---- three lines, the first with a discount, by keys ----
    QWidget* f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    for (const char* boton : {"Inicializar (F1)", "Cerrar (F2)", "Cajón (F3)", "Anterior (F4)", "Siguiente (F5)",
                              "Búsqueda (F6)", "Borrar (F8)"})
        EXPECT_NE(r->Boton(QString::fromUtf8(boton), f), nullptr) << boton;
    QWidget* numero = r->Campo("Nº Ticket", f);
    ASSERT_NE(numero, nullptr);
    EXPECT_EQ(ventas::TextoDe(numero), "1");
    ASSERT_TRUE(CursorEn("Código Barras", f));
    Escanear("8410000000016");
    ASSERT_TRUE(CursorEn("% Dto.", f));
    ASSERT_TRUE(r->Escribir("% Dto.", "10", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "10,89 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->IrA("Código Barras", f));
    for (const char* barras : {"8410000000023", "8410000000030"}) {
        Escanear(barras);
        ASSERT_TRUE(r->IrA("Código Barras", f));
    }
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "14,52 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("tique de tres lineas");

    // ---- F2 closes: 10,00 in cash, F12 puts the 4,52 left in the second amount ----
    bool lista = false, rellenado = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        if (!CursorEn("Importe", &w)) return;
        r->Teclear("10");
        r->Tecla(Qt::Key_Return);
        if (!CursorEn("Forma de Pago (F12.  Lista de Formas de Pago )", &w)) return;
        r->Tecla(Qt::Key_Return);
        if (!CursorEn("Importe", &w)) return;
        auto formas = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& l) {
            lista = Recorrido::MuestraTexto(&l, "TARJETA");
            r->Teclear("2");
            r->Tecla(Qt::Key_Return);
        });
        r->Tecla(Qt::Key_F12);
        Recorrido::Esperar([&] { return formas->Atendida && Recorrido::VentanaModal() == &w; }, 8000);
        rellenado = Recorrido::MuestraTexto(&w, "4,52") && Recorrido::MuestraTexto(&w, "TARJETA");
        r->Captura("segundo importe rellenado con F12");
        r->Tecla(Qt::Key_F2);
    });
    test::TrabajosRetenidos cola(servidor_);
    r->Tecla(Qt::Key_F2);
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "2"; }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(lista);
    EXPECT_TRUE(rellenado);
    // The drawer opens first, then the ticket prints.
    QList<QByteArray> trabajos;
    Recorrido::Esperar([&] { return (trabajos = cola.Trabajos()).size() >= 2; }, 20000);
    ASSERT_GE(trabajos.size(), 2) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(trabajos[0], kBytesCajon);
    EXPECT_TRUE(trabajos[1].contains("TORNILLO DE PRUEBA")) << trabajos[1].toStdString();
    EXPECT_TRUE(trabajos[1].contains("14,52")) << trabajos[1].toStdString();

    // ---- the saved ticket stays as it was saved ----
    r->Tecla(Qt::Key_F4);
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "1"; }, 5000));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "14,52 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    for (Qt::Key tecla : {Qt::Key_F2, Qt::Key_F8}) {
        SCOPED_TRACE(tecla == Qt::Key_F2 ? "F2" : "F8");
        Espera aviso = r->EsperarMensaje(QString::fromLatin1(kNoModificar));
        r->Tecla(tecla);
        EXPECT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida && !Recorrido::VentanaModal(); }, 5000))
            << r->Imprevistos().join(" | ").toStdString();
        r->Retirar(aviso);
    }
    r->Captura("tique guardado intacto");
    // Read again after the refusals, from a new ticket (F1): still there, whole.
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "2"; }, 5000));
    r->Tecla(Qt::Key_F4);
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) == "1"; }, 5000));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "14,52 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "ARANDELA DE PRUEBA"));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
}

TEST_F(RecorridoTPVTeclas, VendedorPrimeroFamiliaYElTPVAlEntrar) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararTPV("T", servidor_.Cola));
    ASSERT_TRUE(TeclearTPV({"Especificar vendedor", QString::fromUtf8("Descripción por familia"),
                            "Entrada directa a ventas"},
                           false));
    QWidget* f = AbrirFormulario("Familias", "Familias");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "5"));
    ASSERT_TRUE(r->Escribir("Nombre", "TORNILLERIA", true, f));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarVendedor("ANA"));
    ASSERT_TRUE(GrabarArticuloTPV("77", "TORNILLO DE PRUEBA", "10", "8410000000016", "5"));

    // ---- the sign-in opens the till ----
    r->Salir();
    ASSERT_TRUE(r->Arrancar());
    f = r->EsperarFormulario("Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << "open: " << r->TitulosFormularios().join(", ").toStdString();
    r->Captura("el tpv al entrar");

    // ---- the seller before the first line ----
    ASSERT_TRUE(CursorEn("Vendedor", f));
    EXPECT_TRUE(ventas::TextoDe(r->Campo("Vendedor", f)).trimmed().isEmpty());
    Espera aviso = r->EsperarMensaje("Debe de especificar obligatoriamente un vendedor");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(CursorEn("Vendedor", f));
    ASSERT_TRUE(r->Escribir("Vendedor", "2", true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "ANA"); }, 3000));

    // ---- the line reads its family ----
    ASSERT_TRUE(CursorEn("Código Barras", f));
    Escanear("8410000000016");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "12,10 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "TORNILLERIA")) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_FALSE(Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"));
    r->Captura("linea con su familia");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

TEST_F(RecorridoTPVTeclas, LaFacturaElegidaSeGrabaEImprimeConSuCliente) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararTPV("T", servidor_.Cola));
    // Invoices printed on the ticket printer; the cash method issues
    // simplified invoices.
    ASSERT_TRUE(TeclearTPV({"Factura formato tique"}, false));
    ASSERT_TRUE(GrabarFormaPagoTPV("1", {}, "Efectivo", "Factura simplificada"));
    QWidget* f = TeclearCliente("2", "OBRAS RIBERA SL");
    ASSERT_NE(f, nullptr);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(GrabarVendedorYTornillo());

    f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    QWidget* numero = r->Campo("Nº Ticket", f);
    ASSERT_NE(numero, nullptr);
    const QString antes = ventas::TextoDe(numero);
    Escanear("8410000000016");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "12,10 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    bool cliente = false, factura = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        // F1 changes the document: the invoice, with its customer's panel.
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(&w, "Venta a Cliente"); }, 3000)) return;
        if (!r->EscribirEn("Cliente (F12. Lista)", "2", true, &w)) return;
        cliente = Recorrido::Esperar([&] { return Recorrido::MuestraTexto(&w, "OBRAS RIBERA SL"); }, 3000);
        if (!r->EscribirEn("Importe", "20", false, &w)) return;
        r->Tecla(Qt::Key_Tab);
        // the amount left: its exit has run
        if (!Recorrido::Esperar([&] { return !r->FocoEn("Importe", &w); }, 3000)) return;
        factura = Recorrido::MuestraTexto(&w, "Venta a Cliente") && Recorrido::MuestraTexto(&w, "OBRAS RIBERA SL");
        r->Captura("factura con su cliente tras el importe");
        r->PulsarBoton("Aceptar", &w);
    });
    test::EscribirBytes(servidor_.Salida, {});
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return ventas::TextoDe(numero) != antes; }, 8000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(cliente);
    EXPECT_TRUE(factura);
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    ASSERT_TRUE(Recorrido::Esperar([&] { return QFileInfo(servidor_.Salida).size() > 0; }, 20000));
    const QByteArray tique = test::LeerBytes(servidor_.Salida);
    EXPECT_TRUE(tique.contains("OBRAS RIBERA SL")) << tique.toStdString();
    EXPECT_TRUE(tique.contains("Factura N")) << tique.toStdString();
    EXPECT_FALSE(tique.contains("Factura simplificada")) << tique.toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
