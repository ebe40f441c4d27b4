// A till day: in "Parámetros" the till in use with its ticket printer and the
// default till customer; the cash opened with 100, two tickets sold by
// scanning, 20 taken out of the drawer; the day closed in "Cierre de Caja"
// with the counted amount, its report printed to the listing printer (the
// local CUPS queue, which keeps the PDF) showing the day's totals, and the
// two tickets grouped into one simplified invoice.
#include <QDate>
#include <QLockFile>

#include "data/LecturaClave.h"
#include "data/FechasHoras.h"
#include "journeys/Caja.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::caja;

namespace {

class RecorridoCierreCaja : public RecorridosCajaImpresa {};

TEST_F(RecorridoCierreCaja, AbrirVenderSacarYCerrarElDia) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararTPV("A", servidor_.Cola));
    ASSERT_TRUE(ClienteTPV("1"));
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
    ASSERT_TRUE(SacarDeCaja("20", "Cambio", "1")) << r->Imprevistos().join(" | ").toStdString();

    // The closing opens on today with today's opening pending.
    f = AbrirFormulario("Cierre de caja", "Cierre de Caja");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_TRUE(Recorrido::MuestraTexto(f, hoy)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(GenerarCierre(f, "94,52")) << r->Imprevistos().join(" | ").toStdString();

    // The report to the listing printer: the queue keeps its PDF.
    const QString texto = ImprimirAlaCola();
    ASSERT_FALSE(texto.isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    for (const QString& t : {"Cierre de caja: " + hoy, QString("APERTURA DE CAJA"), QString("100,00"),
                             QString("SALIDAS DE CAJA"), QString("-20,00"), QString("IMPORTE EN CAJA"),
                             QString("94,52"), QString("TOTAL DE VENTAS TPV"), QString("14,52"), QString("CAMBIO")})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The two tickets are one simplified invoice of the day.
    const int fecha = QDate::currentDate().year() * 10000 + QDate::currentDate().month() * 100 + QDate::currentDate().day();
    ASSERT_TRUE(LeerRegistro3(415, 1, fecha, 1));
    EXPECT_EQ(campo::Ent(415, "NTIC"), 2);
    EXPECT_DOUBLE_EQ(campo::Rea(415, "TOT"), 14.52);
    EXPECT_FALSE(LeerRegistro3(415, 1, fecha, 2));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
