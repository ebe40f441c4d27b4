// The till screen over a company on desktop tables and Firebird: the
// settings whose absence closes it, the numbering of tickets per shop, year
// and series (a free number typed, a number another workstation took
// meanwhile), codes scanned into lines and a loyalty card into the ticket,
// the price a new code replaces, the fifth VAT type refused, the seller's
// password and the function keys of its actions.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <optional>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "platform/db/Conexion.h"
#include "platform/security/ClaveSegura.h"
#include "platform/db/TablaMemoria.h"
#include "FinalVentaPrueba.h"
#include "pos/TF105.h"
#include "recordbar/Barra.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class TPV : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        RParametrosActual& p = ParametrosActual();
        p.SiUtilizacionTPV = true;
        p.SiUtilizacionTarjetaFidelizacion = true;
        p.NomImpresoraTicket = "TIQUES";
        p.SerieTpv = "T";
        p.FormaPagoTPV = 1;
        p.AlmacenDefecto = 1;
        VKT_PREPARAR(4, 6, 9, 12, 15, 16, 45, 101, 120, 121, 122, 406, 407, 408, 409, 47, 48, 25, 26, 56, 58, 18, 70, 34,
                     102, 112, 113, 114, 27);
        empresa.App->Moneda = MoEuros;
        int tipo = 0;
        for (double iva : {21.0, 10.0, 4.0, 5.0, 7.0})
            Fila(4, {{"COD", ++tipo}, {"NOM", "Tipo"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", iva}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"TPV", "*"}, {"CAJ", 1}, {"TIPEMI", 0}});
        Fila(6, {{"COD", 2}, {"NOM", "Recibo"}, {"TPV", ""}, {"TIPEMI", 0}});
        Fila(6, {{"COD", 3}, {"NOM", "Tarjeta"}, {"TPV", "*"}, {"CAJ", 2}, {"TIPEMI", 2}});
        Fila(6, {{"COD", 4}, {"NOM", "Cheque"}, {"TPV", "*"}, {"CAJ", 0}, {"TIPEMI", 0}});
        Fila(15, {{"COD", "T"}, {"NOM", "Tiques"}, {"TIP", 3}, {"IVA", "*"}});
        Fila(15, {{"COD", "U"}, {"NOM", "Otros tiques"}, {"TIP", 3}, {"IVA", "*"}});
        Fila(45, {{"COD", 1}, {"NOM", "Tienda"}});
        Fila(101, {{"COD", 1}, {"DES", "TIENDA GENERAL"}});
        Fila(16, {{"COD", 1}, {"TARTPV", 1}, {"UNO", "*"}, {"DES", "*"}, {"FUN1", 1}, {"FUN2", 2}, {"FUN4", 4},
                  {"FUN5", 0}, {"FUN7", 7}, {"FUN9", 9}});
        int art = 0;
        for (const auto& [bar, pvp, iva] : std::vector<std::tuple<const char*, double, int>>{
                 {"8410000000011", 12.10, 1}, {"8410000000028", 2.20, 2}, {"8410000000035", 10.40, 3},
                 {"8410000000042", 10.50, 4}, {"8410000000059", 10.70, 5}})
            Fila(9, {{"COD", ++art}, {"NOM", QString("Artículo %1").arg(art)}, {"BAR", bar}, {"PVP1", pvp}, {"IVA", iva}});
        Fila(409, {{"COD", 1}, {"NOM", "Ana"}, {"CONTRA", ""}});
        Fila(409, {{"COD", 2}, {"NOM", "Luis"}, {"CONTRA", security::CifrarClave("LUIS")}});
        Fila(409, {{"COD", 3}, {"NOM", "Eva"}, {"CONTRA", "EVA"}});  // kept in the clear by an older version
        Fila(120, {{"COD", 1}, {"BAR", "9999000000015"}, {"DTO", 5.0}, {"CALLIN", ""}});
        p.VendedorDefecto = 1;
        empresa.App->Servicios.FormularioContrasena = [this](int tipo) {
            preguntas.push_back(tipo);
            return respuesta;
        };
    }
    void TearDown() override {
        delete forma.data();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // False when the window closed itself (it is gone then).
    bool Abrir() {
        delete forma.data();
        forma = new TF105;
        forma->show();
        for (int i = 0; i < 5 && forma; ++i) QTest::qWait(10);
        return forma && forma->isVisible();
    }
    TF105& f() { return *forma; }
    int Numero() { return f().Numero->Valor().toInt(); }
    // A code scanned into the code field: typed, then the field is left.
    void Escanear(const QString& codigo) {
        f().Barras->SetText(codigo);
        f().BarrasExit();
        if (!f().Barras->Text().isEmpty()) f().ImporteExit();
        f().Barra2->SalidaCampoDetalle(f().Importe, true);
    }
    QString Mensajes() const { return avisos.Mensajes.join(" | "); }
    QPointer<TF105> forma;
    std::vector<int> preguntas;
    std::optional<QString> respuesta;
    // Closing a sale opens the end-of-sale window: validated as it stands.
    AtenderFinalVenta final;
};

TEST_P(TPV, CadaAjusteQueFaltaCierraLaVentanaConSuMensaje) {
    struct Caso {
        const char* que;
        std::function<void()> quitar;
        const char* mensaje;
    };
    const Caso casos[] = {
        {"impresora", [] { ParametrosActual().NomImpresoraTicket = "  "; },
         "Deberá Configurar la impresora de ticket en / Parametos del TPV"},
        {"registro 1", [this] { Insertar("DELETE FROM " + Tabla(16), {}); }, "Punto de venta no configurado / "},
        {"serie", [] { ParametrosActual().SerieTpv = ""; }, "Deberá especificar una serie / como serie por defecto"},
        {"tarifa", [this] { Insertar("UPDATE " + Tabla(16) + " SET TARTPV = 0", {}); },
         "No hay indicada niguna tarifa aplicable en TPV / "},
        {"serie sin ficha", [] { ParametrosActual().SerieTpv = "Z"; },
         "La serie de tiques \"Z\" no existe en el fichero de series / "
         "Dé de alta la serie o indique otra en los parámetros del TPV"},
    };
    const RParametrosActual guardados = ParametrosActual();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ParametrosActual() = guardados;
        c.quitar();
        avisos.Mensajes.clear();
        EXPECT_FALSE(Abrir());
        EXPECT_EQ(Mensajes(), QString::fromUtf8(c.mensaje));
        delete forma.data();
        Insertar("DELETE FROM " + Tabla(16), {});
        Fila(16, {{"COD", 1}, {"TARTPV", 1}});
    }
    // With everything set, one shop: shop 1, its fields hidden.
    ParametrosActual() = guardados;
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    EXPECT_EQ(f().Tienda->Valor().toInt(), 1);
    EXPECT_FALSE(f().Tienda->isVisible());
    EXPECT_EQ(f().windowTitle(), "Ventas");
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("0,00 €"));
}

TEST_P(TPV, LosTiquesSeNumeranPorTiendaAnoYSerie) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f().Serie->Text(), "T");
    EXPECT_EQ(f().Vendedor->Valor().toInt(), 1);
    Escanear("8410000000011");
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("12,10 €"));
    f().ComprobarCierreVenta();
    ASSERT_EQ(Contar(407), 1) << Mensajes().toStdString();
    EXPECT_EQ(Numero(), 2);  // the save prepares the next ticket
    // Another series starts at 1; the same number may live in both.
    f().Serie->SetText("U");
    f().Serie->OnSalidaconCambio(f().Serie);
    EXPECT_EQ(Numero(), 1);
    Escanear("8410000000028");
    f().ComprobarCierreVenta();
    EXPECT_EQ(Contar(407, "SER = 'U' AND COD = 1"), 1);
    EXPECT_EQ(Contar(407, "SER = 'T' AND COD = 1"), 1);
    // A free number typed opens a new ticket under it, dated today.
    f().Serie->SetText("T");
    f().Serie->OnSalidaconCambio(f().Serie);
    EXPECT_EQ(Numero(), 2);
    f().Numero->SetValor(7);
    f().Barra1->SalidaCampoClave(4, f().Numero);
    EXPECT_TRUE(f().Ventautilizandohueco);
    EXPECT_EQ(f().Fecha->Valor().toInt(), Hoy());
    Escanear("8410000000011");
    f().ComprobarCierreVenta();
    EXPECT_EQ(Contar(407, "SER = 'T' AND COD = 7"), 1);
    EXPECT_EQ(Contar(407, "SER = 'T' AND COD = 7 AND FEC = " + QString::number(Hoy()) + " AND VEN = 1"), 1);
    EXPECT_EQ(Contar(408, "SER = 'T' AND COD = 7 AND ALM = 1"), 1);
    // Previous and next move among the stored tickets of the series.
    f().Numero->SetValor(7);
    f().Barra1->SalidaCampoClave(4, f().Numero);
    f().BotonPulsado(4);  // no key set: the button moves itself
    EXPECT_EQ(Numero(), 1);
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("12,10 €"));
    f().BotonPulsado(5);
    EXPECT_EQ(Numero(), 7);
}

TEST_P(TPV, UnCodigoAnadeUnaLineaYUnaTarjetaSeUneAlTique) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011");
    Escanear("8410000000028");
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("14,30 €"));
    EXPECT_EQ(f().Tabla1->NumeroFilas(), 2);
    Escanear("9999000000015");
    EXPECT_TRUE(f().TitClub->isVisible());
    EXPECT_EQ(f().TitClub->text(), "Tarjeta Cliente");
    EXPECT_EQ(f().TitCodigoClub->text(), "9999000000015");
    EXPECT_EQ(f().Tabla1->NumeroFilas(), 2);  // no line for the card
    // The card's 5 % comes off the total.
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("13,59 €"));
    avisos.Mensajes.clear();
    Escanear("123456789");
    EXPECT_EQ(Mensajes(), QString::fromUtf8("Artículo no referenciado / "));
    EXPECT_TRUE(f().Barras->Text().isEmpty());
    f().ComprobarCierreVenta();
    const auto cab = Filas("SELECT TOT, CCLUB, DTOTAR, PCON, PAG1, IMP1 FROM " + Tabla(407));
    ASSERT_EQ(cab.size(), 1u) << Mensajes().toStdString();
    EXPECT_DOUBLE_EQ(cab[0][0].toDouble(), 13.59);
    EXPECT_EQ(cab[0][1].toString().trimmed(), "9999000000015");
    EXPECT_DOUBLE_EQ(cab[0][2].toDouble(), 5);
    // The card's points: the whole part of the total at one point per euro.
    EXPECT_DOUBLE_EQ(cab[0][3].toDouble(), 13);
    EXPECT_EQ(cab[0][4].toInt(), 1);
    EXPECT_DOUBLE_EQ(cab[0][5].toDouble(), 13.59);
    EXPECT_EQ(Contar(408), 2);
}

// With "Descripción por familia" a line reads its article's family name
// (the article's own name when the family does not exist); without it, the
// article's name.
TEST_P(TPV, LaDescripcionPorFamiliaNombraLaFamiliaDelArticulo) {
    Fila(12, {{"COD", 3}, {"NOM", "Tornillería"}});
    Insertar("UPDATE " + Tabla(9) + " SET FAM = 3 WHERE COD = 1", {});
    Insertar("UPDATE " + Tabla(9) + " SET FAM = 8 WHERE COD = 2", {});
    for (const bool familia : {false, true}) {
        SCOPED_TRACE(familia);
        Insertar("DELETE FROM " + Tabla(408), {});
        Insertar("UPDATE " + Tabla(16) + " SET DESFAM = ?", {familia ? QStringLiteral("*") : QString()});
        ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
        Escanear("8410000000011");
        Escanear("8410000000028");
        f().ComprobarCierreVenta();
        QStringList des;
        for (const auto& l : Filas("SELECT DES FROM " + Tabla(408) + " ORDER BY LIN")) des << l[0].toString().trimmed();
        EXPECT_EQ(des, familia ? QStringList({QString::fromUtf8("Tornillería"), QString::fromUtf8("Artículo 2")})
                               : QStringList({QString::fromUtf8("Artículo 1"), QString::fromUtf8("Artículo 2")}))
            << Mensajes().toStdString();
    }
}

TEST_P(TPV, UnCodigoNuevoCambiaElPrecioDeTarifaPeroNoElTecleado) {
    ParametrosActual().SiUtilizacionTarjetaFidelizacion = false;
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    f().Barras->SetText("8410000000011");
    f().BarrasExit();
    EXPECT_DOUBLE_EQ(f().Importe->Valor().toDouble(), 12.10);
    f().Barras->SetText("8410000000028");  // another code on the same line
    f().BarrasExit();
    EXPECT_DOUBLE_EQ(f().Importe->Valor().toDouble(), 2.20);
    f().Importe->SetValor(3.0);  // typed by hand
    f().Importe->OnSalidaconCambio(f().Importe);
    f().ImporteExit();
    f().Barras->SetText("8410000000011");
    f().BarrasExit();
    EXPECT_DOUBLE_EQ(f().Importe->Valor().toDouble(), 3.0);
}

// The workstation's method is checked as a typed one, before the first
// sale: the message names it and where to complete it, and the till does not
// propose it.
TEST_P(TPV, LaFormaDePagoDelPuestoQueNoSirveSeNombraAlAbrir) {
    struct Caso {
        int Pago;
        const char* Mensaje;
    };
    for (const Caso& c : {Caso{2, "Forma de Pago no Asignada a TPV / Marque TPV en la forma de pago 2 Recibo, en Formas de Pago"},
                          Caso{4, "La forma de pago 4 Cheque no tiene indicado el Tipo de pago / Indíquelo en Formas de "
                                  "Pago, recuadro TPV (Efectivo u Otros cobros)"},
                          Caso{9, "La forma de pago 9 indicada para el TPV no existe / Indique otra en Parámetros, "
                                  "pestaña TPV, o créela en Formas de Pago"},
                          Caso{1, ""}}) {
        SCOPED_TRACE(c.Pago);
        ParametrosActual().FormaPagoTPV = c.Pago;
        avisos.Mensajes.clear();
        ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
        EXPECT_EQ(Mensajes(), QString::fromUtf8(c.Mensaje));
        EXPECT_EQ(f().Pago->Valor().toInt(), c.Pago == 1 ? 1 : 0);
        // A new ticket shows the names of its seller and method.
        const QStringList textos = [&] {
            QStringList t;
            for (const QLineEdit* e : f().findChildren<QLineEdit*>())
                if (e->isVisible()) t << e->text();
            return t;
        }();
        EXPECT_TRUE(textos.contains("Ana")) << textos.join(" | ").toStdString();
        EXPECT_EQ(textos.contains("Contado"), c.Pago == 1) << textos.join(" | ").toStdString();
    }
}

// A line left forward from its price without a code is refused with its
// message, the cursor back on the code and the price gone, so that the next
// article charges its own; a price typed before the code of a line the cashier
// goes back to is the one charged.
TEST_P(TPV, UnaLineaSinCodigoSeRechazaSinDejarSuPrecio) {
    ParametrosActual().SiUtilizacionTarjetaFidelizacion = false;
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    forma->activateWindow();
    QApplication::setActiveWindow(forma);
    const auto teclearPrecio = [&](const char* precio) {
        f().Importe->Foco();
        f().Importe->Edicion->selectAll();
        QTest::keyClicks(f().Importe->Edicion, precio);
    };
    teclearPrecio("2,50");
    avisos.Mensajes.clear();
    f().Ano->Edicion->setFocus(Qt::TabFocusReason);  // Enter on the price goes on to the header
    QApplication::processEvents();
    EXPECT_EQ(Mensajes(), QString::fromUtf8("Indique el código del artículo / "));
    EXPECT_DOUBLE_EQ(f().Importe->Valor().toDouble(), 0);
    EXPECT_TRUE(f().Barras->Edicion->hasFocus());
    Escanear("8410000000011");
    EXPECT_EQ(f().Tabla1->NumeroFilas(), 1);
    f().CalcularTotal();
    f().VisualizarTotal();
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("12,10 €"));
    // A fresh line: the price first, then back to the code.
    teclearPrecio("9");
    avisos.Mensajes.clear();
    f().Barras->Edicion->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(Mensajes(), "");
    EXPECT_DOUBLE_EQ(f().Importe->Valor().toDouble(), 9);
    Escanear("8410000000011");
    f().CalcularTotal();
    f().VisualizarTotal();
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("21,10 €"));
}

TEST_P(TPV, UnQuintoTipoDeIVASeRechazaEnSuLinea) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    for (const char* c : {"8410000000011", "8410000000028", "8410000000035", "8410000000042"}) Escanear(c);
    avisos.Mensajes.clear();
    Escanear("8410000000059");
    EXPECT_EQ(Mensajes(), QString::fromUtf8("El ticket no admite más de 4 tipos de I.V.A. / "));
    EXPECT_EQ(f().Tabla1->NumeroFilas(), 4);
    f().ComprobarCierreVenta();
    EXPECT_EQ(Contar(408), 4);
    EXPECT_EQ(Contar(408, "IVA = 5"), 0);
    const auto cab = Filas("SELECT TOT, TOTIVA, IMPNET FROM " + Tabla(407));
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_DOUBLE_EQ(cab[0][0].toDouble(), 12.10 + 2.20 + 10.40 + 10.50);
    EXPECT_DOUBLE_EQ(RedondearImporte(cab[0][1].toDouble() + cab[0][2].toDouble()), cab[0][0].toDouble());
}

TEST_P(TPV, UnVendedorProtegidoConContrasenaErroneaSeBorra) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    respuesta = "MAL";
    f().Vendedor->SetValor(2);
    f().VendedorSalidaconCambio();
    EXPECT_EQ(f().Vendedor->Valor().toInt(), 0);
    EXPECT_EQ(preguntas, std::vector<int>{5});
    respuesta = "LUIS";
    f().Vendedor->SetValor(2);
    f().VendedorSalidaconCambio();
    EXPECT_EQ(f().Vendedor->Valor().toInt(), 2);
    // A clear password of an older database opens once and is stored hashed.
    respuesta = "EVA";
    f().Vendedor->SetValor(3);
    f().VendedorSalidaconCambio();
    EXPECT_EQ(f().Vendedor->Valor().toInt(), 3);
    EXPECT_EQ(Contar(409, "CONTRA = 'EVA' OR CONTRA = 'LUIS'"), 0);
    EXPECT_TRUE(security::ComprobarClave("EVA", Filas("SELECT CONTRA FROM " + Tabla(409) + " WHERE COD = 3")[0][0].toString()));
    // Closing without a seller keeps the ticket open.
    f().Vendedor->SetValor(0);
    Escanear("8410000000011");
    avisos.Mensajes.clear();
    f().ComprobarCierreVenta();
    EXPECT_EQ(Mensajes(), QString::fromUtf8("Deberá indicar un vendedor / "));
    EXPECT_EQ(Contar(407), 0);
}

TEST_P(TPV, LasTeclasLanzanSusAcciones) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    EXPECT_EQ(f().findChild<QPushButton*>("BotonAnterior")->text(), "Anterior (F4)");
    EXPECT_EQ(f().findChild<QPushButton*>("BotonSiguiente")->text(), "Siguiente ");
    // F9: the next seller; the last one goes back to the first.
    respuesta = "LUIS";
    f().Barra1Funcion(9);
    EXPECT_EQ(f().Vendedor->Valor().toInt(), 2);
    f().Vendedor->SetValor(3);
    f().Barra1Funcion(9);
    EXPECT_EQ(f().Vendedor->Valor().toInt(), 1);
    // F7: the next till payment method, with its document to issue.
    f().Barra1Funcion(7);
    EXPECT_EQ(f().Pago->Valor().toInt(), 3);
    f().Barra1Funcion(7);
    EXPECT_EQ(f().Pago->Valor().toInt(), 1);
    // A method not for the till is refused.
    avisos.Mensajes.clear();
    f().Pago->SetValor(2);
    f().PagoSalidaconCambio();
    EXPECT_EQ(f().Pago->Valor().toInt(), 0);
    EXPECT_EQ(Mensajes(), "Forma de Pago no Asignada a TPV / Marque TPV en la forma de pago 2 Recibo, en Formas de Pago");
    // Nor one without its kind of payment, which F7 passes over.
    avisos.Mensajes.clear();
    f().Pago->SetValor(4);
    f().PagoSalidaconCambio();
    EXPECT_EQ(f().Pago->Valor().toInt(), 0);
    EXPECT_EQ(Mensajes(), QString::fromUtf8("La forma de pago 4 Cheque no tiene indicado el Tipo de pago / Indíquelo en "
                                            "Formas de Pago, recuadro TPV (Efectivo u Otros cobros)"));
    f().Pago->SetValor(3);
    f().Barra1Funcion(7);
    EXPECT_EQ(f().Pago->Valor().toInt(), 1);
    f().Pago->SetValor(1);
    // Control deletes the line on screen; the button with its key set sends it.
    Escanear("8410000000011");
    Escanear("8410000000028");
    f().Barra1Funcion(43);
    EXPECT_EQ(f().Barras->Text(), "8410000000028");
    f().Barra1Funcion(17);
    EXPECT_EQ(f().Tabla1->NumeroFilas(), 1);
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("12,10 €"));
    f().BotonPulsado(2);  // FUN2 = 2: the close key
    EXPECT_EQ(Contar(407), 1) << Mensajes().toStdString();
    EXPECT_EQ(Numero(), 2);
    // The keys themselves, where the cursor stands: F2 closes, F1 clears.
    Escanear("8410000000011");
    f().Barras->Foco();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    EXPECT_EQ(Contar(407), 2) << Mensajes().toStdString();
    EXPECT_EQ(Numero(), 3);
    Escanear("8410000000028");
    f().Barras->Foco();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F1);
    EXPECT_EQ(f().Tabla1->NumeroFilas(), 0);
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("0,00 €"));
    EXPECT_EQ(Contar(407), 2);
    EXPECT_EQ(Numero(), 3);
}

// The lines' grid stands under the line being entered, and under the lot
// row too where lots are traced, inside its page.
TEST_P(TPV, LaRejillaBajoLaLineaYSusLotes) {
    for (const bool lotes : {false, true}) {
        ParametrosActual().SiTrazabilidad = lotes;
        ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
        QApplication::processEvents();
        const QWidget* pagina = f().Tabla1->parentWidget();
        EXPECT_LT(f().Barras->geometry().bottom(), f().Tabla1->y()) << lotes;
        if (lotes) EXPECT_LT(f().Lote->geometry().bottom(), f().Tabla1->y());
        EXPECT_TRUE(pagina->rect().contains(f().Tabla1->geometry())) << lotes;
        EXPECT_TRUE(f().Tabla1->isVisible());
    }
}

// The keys of the previous and the next line walk the ticket's lines: back
// to the first and no further, forward past the last to a new line.
TEST_P(TPV, LineaAnteriorYSiguienteRecorrenElTique) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    for (const char* c : {"8410000000011", "8410000000028", "8410000000035"}) Escanear(c);
    const struct {
        int Tecla;
        const char* Codigo;  // the line on screen after the key; empty a new line
        int Linea;
    } pasos[] = {{43, "8410000000035", 3}, {43, "8410000000028", 2}, {43, "8410000000011", 1},
                 {43, "8410000000011", 1}, {44, "8410000000028", 2}, {44, "8410000000035", 3},
                 {44, "", 0}};
    for (const auto& p : pasos) {
        f().Barra1Funcion(p.Tecla);
        EXPECT_EQ(f().Barras->Text(), QString::fromLatin1(p.Codigo)) << p.Tecla << " to line " << p.Linea;
        if (p.Linea) EXPECT_EQ(f().LineaDetalle->Valor().toInt(), p.Linea);
    }
    EXPECT_EQ(f().Tabla1->NumeroFilas(), 3);
}

// Two workstations on one shop, year and series: the ticket this one shows
// as number 1 is stored meanwhile by the other; asked, this one stores its
// own under the next number, with its lines.
TEST_P(TPV, UnNumeroTomadoPorOtroPuestoPasaAlSiguiente) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    ASSERT_EQ(Numero(), 1);
    Escanear("8410000000011");
    Escanear("8410000000028");
    {
        auto otro = OtroPuesto();
        const int ano = AnoActual();
        otro->Ejecutar("INSERT INTO " + Tabla(407) + " (TIE, ANO, SER, COD, FEC, TOT) VALUES (1, ?, 'T', 1, ?, 4.4)",
                       {ano, Hoy()});
        otro->Ejecutar("INSERT INTO " + Tabla(408) +
                           " (TIE, ANO, SER, COD, LIN, NUMCLA, ART, CAN, PVP, NETLIN) VALUES (1, ?, 'T', 1, 1, '8410000000028', 2, 2, 2.2, 4.4)",
                       {ano});
    }
    avisos.Mensajes.clear();
    avisos.Respuesta = true;
    f().ComprobarCierreVenta();
    EXPECT_TRUE(Mensajes().contains(QString::fromUtf8(
        "Un registro con ese código ha sido grabado desde otro terminal / ¿Desea que el programa localice otro código?")))
        << Mensajes().toStdString();
    EXPECT_EQ(Contar(407), 2);
    EXPECT_EQ(Contar(408, "COD = 1"), 1);
    EXPECT_EQ(Contar(408, "COD = 2"), 2);
    EXPECT_DOUBLE_EQ(Filas("SELECT TOT FROM " + Tabla(407) + " WHERE COD = 2")[0][0].toDouble(), 14.30);
    EXPECT_DOUBLE_EQ(Filas("SELECT TOT FROM " + Tabla(407) + " WHERE COD = 1")[0][0].toDouble(), 4.4);
    EXPECT_EQ(Numero(), 3);
}

// What keeps a sale from closing, and the till password on a price or a
// discount changed by hand.
TEST_P(TPV, ElCierreSeNiegaSinLoQueFaltaYLosPreciosPidenLaContrasena) {
    Insertar("UPDATE " + Tabla(16) + " SET ENTVEN = '*', NOMOD = '*'", {});
    ParametrosActual().SiMultialmacen = true;
    ParametrosActual().ContrasenaTPV = "SECRETA";
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    // The seller first: none proposed, and leaving it empty is refused.
    EXPECT_EQ(f().Vendedor->Valor().toInt(), 0);
    avisos.Mensajes.clear();
    EXPECT_FALSE(f().VendedorExit());
    EXPECT_EQ(Mensajes(), "Debe de especificar obligatoriamente un vendedor / ");
    // A ticket without lines only goes back to the code field.
    f().Vendedor->SetValor(1);
    avisos.Mensajes.clear();
    f().ComprobarCierreVenta();
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << Mensajes().toStdString();
    EXPECT_EQ(Contar(407), 0);
    // The price typed asks for the till password: a wrong one puts the
    // tariff's back, the right one keeps it.
    f().Barras->SetText("8410000000011");
    f().BarrasExit();
    respuesta = "MAL";
    f().Importe->SetValor(9.0);
    f().ImporteExit();
    EXPECT_EQ(preguntas, std::vector<int>{7});
    EXPECT_DOUBLE_EQ(f().Importe->Valor().toDouble(), 12.10);
    respuesta = "SECRETA";
    f().Importe->SetValor(9.0);
    f().ImporteExit();
    EXPECT_DOUBLE_EQ(f().Importe->Valor().toDouble(), 9.0);
    EXPECT_EQ(f().Total1->text(), QString::fromUtf8("9,00 €"));
    respuesta = "MAL";
    f().Descuento->SetValor(50.0);
    f().DescuentoExit();
    EXPECT_DOUBLE_EQ(f().Descuento->Valor().toDouble(), 0);
    f().Barra2->SalidaCampoDetalle(f().Importe, true);
    // Several warehouses: none chosen is refused.
    f().Almacen->SetValor(0);
    avisos.Mensajes.clear();
    f().ComprobarCierreVenta();
    EXPECT_EQ(Mensajes(), "Deberá indicar un almacen obligatoriamente / ");
    f().Almacen->SetValor(1);
    f().ComprobarCierreVenta();
    ASSERT_EQ(Contar(407), 1) << Mensajes().toStdString();
    EXPECT_DOUBLE_EQ(Filas("SELECT TOT FROM " + Tabla(407))[0][0].toDouble(), 9.0);
    // A stored ticket cannot be changed when the settings say so.
    f().Numero->SetValor(1);
    f().Barra1->SalidaCampoClave(4, f().Numero);
    avisos.Mensajes.clear();
    f().ComprobarCierreVenta();
    EXPECT_EQ(Mensajes(), "No se puede modificar una venta ya grabada / Inicialice la pantalla y realice una venta nueva");
    // Nor deleted: the ticket and its lines stay.
    avisos.Mensajes.clear();
    f().BorrarVenta();
    EXPECT_EQ(Mensajes(), "No se puede modificar una venta ya grabada / Inicialice la pantalla y realice una venta nueva");
    EXPECT_EQ(Contar(407), 1);
    EXPECT_EQ(Contar(408), 1);
}

// The lot help lists the lots of the line's article with stock in the
// ticket's warehouse; the lot chosen brings its expiry date.
TEST_P(TPV, LaAyudaDeLotesListaLosLotesConExistenciasDelAlmacen) {
    ParametrosActual().SiTrazabilidad = true;
    ParametrosActual().SiFechaCadLotes = true;
    Fila(9, {{"COD", 6}, {"NOM", "Yogur"}, {"BAR", "8410000000066"}, {"PVP1", 1.10}, {"IVA", 2}, {"SILOTE", "*"}});
    int lin = 0;
    for (const auto& [alm, lote, can, fcad] : std::vector<std::tuple<int, const char*, double, int>>{
             {1, "L1", 5, 20271231}, {1, "L2", 3, 20270630}, {2, "L3", 4, 20271130}})
        Fila(112, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"LIN", ++lin}, {"ART", 6}, {"ALM", alm}, {"LOTE", lote},
                   {"FEC", 20240105}, {"CAN", can}, {"FCAD", fcad}});
    Fila(113, {{"ANO", 2024}, {"SER", "A"}, {"COD", 2}, {"LIN", 1}, {"ART", 6}, {"ALM", 1}, {"LOTE", "L2"},
               {"FEC", 20240201}, {"CAN", 3.0}, {"FCAD", 20270630}, {"FENT", 0}});
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    f().Barras->SetText("8410000000066");
    f().BarrasExit();
    EXPECT_TRUE(f().Lote->isEnabled());
    EXPECT_TRUE(f().Lote->Obligatorio);
    f().AyudaLotesPulsaBoton();
    ASSERT_NE(f().FicAyudaLotes, nullptr);
    std::vector<std::tuple<QString, double, int>> lotes;
    for (f().FicAyudaLotes->First(); !f().FicAyudaLotes->Eof(); f().FicAyudaLotes->Next())
        lotes.emplace_back(f().FicAyudaLotes->Texto("LOTE").trimmed(), f().FicAyudaLotes->Real("EXI"),
                           f().FicAyudaLotes->Entero("FECCAD"));
    EXPECT_EQ(lotes, (std::vector<std::tuple<QString, double, int>>{{"L1", 5, 20271231}}));
    f().AyudaLotesSalidaconCambio("L1");
    EXPECT_EQ(f().Lote->Text(), "L1");
    EXPECT_EQ(f().FecCaducidad->Valor().toInt(), 20271231);
}

VKT_MOTORES(TPV);

}  // namespace

// The window on the screens of a till, 1366 × 768 and 1280 × 800: its height
// by the screen, both header rows shown with their captions, the seller's box
// on screen and the large total whole, every part inside the window.
TEST_P(TPV, LaVentanaCabeEnLaPantallaConSuCabeceraYSuTotal) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "the layout does not depend on the database";
    struct Pantalla {
        int ancho, alto, altoVentana;
    };
    for (const Pantalla& s : {Pantalla{1024, 768, 560}, Pantalla{1366, 768, 560}, Pantalla{1280, 800, 593}}) {
        SCOPED_TRACE(s.alto);
        empresa.App->AnchuraPantalla = s.ancho, empresa.App->AlturaPantalla = s.alto;
        ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
        Escanear("8410000000011");
        Escanear("8410000000028");
        f().VisualizarTotal();
        ASSERT_EQ(f().Total1->text(), QString::fromUtf8("14,30 €"));
        EXPECT_EQ(f().height(), s.altoVentana);
        EXPECT_LE(f().width(), s.ancho);
        const QRect ventana = f().rect();
        const auto dentro = [&](QWidget* w) {
            return w->isVisible() && w->height() > 0 && ventana.contains(QRect(w->mapTo(forma.data(), QPoint()), w->size()));
        };
        for (TEntrada* e : {f().Numero, f().Vendedor, f().Fecha, f().Pago}) {
            SCOPED_TRACE(e->Titulo().toStdString());
            EXPECT_TRUE(dentro(e));
            EXPECT_TRUE(dentro(e->Etiqueta));
            EXPECT_GE(e->Etiqueta->height(), e->Etiqueta->fontMetrics().height());
        }
        EXPECT_EQ(f().Numero->Titulo(), QString::fromUtf8("Nº Ticket"));
        EXPECT_EQ(f().Pago->Titulo(), "Forma de Pago");
        // The total: as tall as its font, its text within the label.
        QLabel* total = f().Total1;
        EXPECT_TRUE(dentro(total));
        EXPECT_GE(total->height(), total->fontMetrics().height());
        EXPECT_LE(total->fontMetrics().horizontalAdvance(total->text()), total->width());
        // What a screenshot shows: the total's pixels are not all the background.
        const QImage imagen = forma->grab().toImage();
        const QRect r(total->mapTo(forma.data(), QPoint()), total->size());
        const QRgb fondo = imagen.pixel(r.topLeft());
        int tinta = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) tinta += imagen.pixel(x, y) != fondo;
        EXPECT_GT(tinta, 100);
        // The grid of lines and the line being typed too.
        EXPECT_TRUE(dentro(f().Tabla1));
        EXPECT_TRUE(dentro(f().Barras));
    }
}
