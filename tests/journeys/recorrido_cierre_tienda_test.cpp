// A shop's closing day: in "Parámetros" the till with its ticket printer,
// the default till customer and the grouping limit of simplified invoices;
// the cash opened, two tickets sold by scanning. The shop closing window
// (reached through the form factory: the menu does not offer it) generates
// the day's closing, deletes it, prints the simulation of the deleted day to
// the listing printer (the local CUPS queue, which keeps the PDF), and
// generates it again with its report printed the same way.
#include <QDate>
#include <QPointer>

#include "data/LecturaClave.h"
#include "journeys/Caja.h"
#include "shell/FabricaFormularios.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::caja;

namespace {

class RecorridoCierreTienda : public RecorridosCajaImpresa {
protected:
    // The grouping limit of the till's simplified invoices ("TPV" of
    // "Parámetros").
    bool LimiteAgrupacion(const QString& Importe) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("TPV", f) ||
            !r->EscribirEn(QString::fromUtf8("Importe Maximo agrupación de tiques para contabilizar"), Importe, true, f))
            return false;
        r->Captura("limite de agrupacion");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // The shop closing window, opened by the form factory as a later menu
    // entry would open it.
    QWidget* AbrirCierreTienda() {
        if (!AbreVentana(169) || !r->Principal()->CrearFormulario(169, QStringLiteral("Cierre de Caja"), 0)) {
            ADD_FAILURE() << "the form factory did not open option 169";
            return nullptr;
        }
        QPointer<QWidget> f = r->EsperarFormulario("Cierre de Caja");
        // A missing setting closes it once its message is read.
        Recorrido::Pausa(500);
        if (!f) ADD_FAILURE() << "the closing window closed: " << r->Imprevistos().join(" | ").toStdString();
        if (f) r->Captura("cierre de tienda abierto");
        return f;
    }
};

TEST_F(RecorridoCierreTienda, GenerarBorrarSimularYGenerarOtraVez) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararTPV("A", servidor_.Cola));
    ASSERT_TRUE(ClienteTPV("1"));
    ASSERT_TRUE(LimiteAgrupacion("100")) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(GrabarVendedor("ANA"));
    ASSERT_TRUE(GrabarArticuloConBarras("77", "TORNILLO DE PRUEBA", "10", "8410000000016"));
    ASSERT_TRUE(GrabarArticuloConBarras("78", "TUERCA DE PRUEBA", "2", "8410000000023"));
    ASSERT_TRUE(AbrirCaja("100")) << r->Imprevistos().join(" | ").toStdString();
    QWidget* f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Vender(f, {"8410000000016"})) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Vender(f, {"8410000000023"})) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));

    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    const QDate d = QDate::currentDate();
    const int fecha = d.year() * 10000 + d.month() * 100 + d.day();

    // Generated: both tickets in one simplified invoice of the day.
    f = AbrirCierreTienda();
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(ventas::TextoDe(r->Campo("Fecha Cierre", f)), hoy) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(GenerarCierre(f, "114,52")) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(LeerRegistro3(415, 1, fecha, 1));
    EXPECT_EQ(campo::Ent(415, "NTIC"), 2);
    EXPECT_DOUBLE_EQ(campo::Rea(415, "TOT"), 14.52);

    // Deleted with F2: the summaries go with it.
    const Espera pregunta = r->EsperarMensaje("desea borrar", QString::fromUtf8("Sí"));
    const Espera borrado = r->EsperarMensaje("Cierre Borrado");
    r->Tecla(Qt::Key_F2);
    ASSERT_TRUE(Recorrido::Esperar([&] { return pregunta->Atendida && borrado->Atendida; }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Captura("cierre borrado");
    EXPECT_FALSE(LeerRegistro2(412, 1, fecha));
    EXPECT_FALSE(LeerRegistro3(415, 1, fecha, 1));
    ASSERT_TRUE(r->Cerrar(f));

    // The day open again: its simulation printed, nothing written.
    f = AbrirCierreTienda();
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    const Espera aviso = r->EsperarMensaje("EL cierre no esta generado.");
    const QString simulacion = ImprimirAlaCola();
    EXPECT_TRUE(aviso->Atendida);
    for (const QString& t : {"Simulacion de Cierre de Caja: " + hoy, QString("100,00"), QString("14,52")})
        EXPECT_TRUE(simulacion.contains(t)) << t.toStdString() << "\n" << simulacion.toStdString();
    EXPECT_FALSE(LeerRegistro2(412, 1, fecha));
    EXPECT_FALSE(LeerRegistro3(415, 1, fecha, 1));

    // Generated again, and its report printed: the same day as simulated.
    ASSERT_TRUE(GenerarCierre(f, "114,52")) << r->Imprevistos().join(" | ").toStdString();
    const QString cierre = ImprimirAlaCola();
    for (const QString& t : {"Cierre de caja: " + hoy, QString("100,00"), QString("14,52")})
        EXPECT_TRUE(cierre.contains(t)) << t.toStdString() << "\n" << cierre.toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(LeerRegistro3(415, 1, fecha, 1));
    EXPECT_EQ(campo::Ent(415, "NTIC"), 2);
    EXPECT_FALSE(LeerRegistro3(415, 1, fecha, 2));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
