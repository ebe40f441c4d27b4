// A bakery round: "Utilización de gestión de reparto panadería" ticked in "Parámetros"; a route and a
// deliverer typed in their windows; a customer of that route with daily
// delivery notes and a standing quantity of bread every day of the week;
// today's round generated ("Generar reparto", F1) and its delivery notes made
// ("Albaranes de reparto", F1): the customer's note holds the day's bread.
#include <QComboBox>

#include "data/TablasFichero.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;

namespace {

class RecorridoReparto : public ventas::Recorridos {};

TEST_F(RecorridoReparto, DelRepartoDelDiaAlAlbaran) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(MarcarParametro(QString::fromUtf8("Utilización de gestión de reparto panadería")));
    ASSERT_TRUE(GrabarArticulo("77", "PAN DE PUEBLO", "1,20"));

    QWidget* f = AbrirFormulario("Rutas de reparto", QString::fromUtf8("Definición de Rutas de Reparto"));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(r->Escribir(QString::fromUtf8("Descripción"), "RUTA NORTE"));
    r->Tecla(Qt::Key_F1);
    r->Captura("ruta grabada");
    ASSERT_TRUE(r->Cerrar(f));
    f = AbrirFormulario("Repartidores", "Repartidores");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(r->Escribir("Nombre", "LUIS"));
    r->Tecla(Qt::Key_F1);
    r->Captura("repartidor grabado");
    ASSERT_TRUE(r->Cerrar(f));

    // The customer: route and deliverer, daily notes, two loaves every day.
    f = TeclearCliente("1", "BAR CENTRAL");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Ruta", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("Repartidor", "1", true, f));
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    ASSERT_TRUE(ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Albaranes de reparto", f)), "Diario"));
    r->Captura("cliente de la ruta");
    ASSERT_TRUE(r->PulsarPestana("Escandallo Reparto", f));
    ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("Artículo"), "77", true, f));
    for (const char* dia : {"Lunes", "Martes", "Miércoles", "Jueves", "Viernes", "Sábado", "Domingo"})
        ASSERT_TRUE(r->EscribirEn(QString::fromUtf8(dia), "2", true, f)) << dia;
    r->Captura("escandallo del cliente");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // Today's round of route 1 and deliverer 1.
    f = AbrirFormulario("Generar reparto", "Generar Reparto de dia");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Ruta", "1", true, f));
    ASSERT_TRUE(r->EscribirEn("Repartidor", "1", true, f));
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "RUTA NORTE"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString() << r->Imprevistos().join(" | ").toStdString();
    r->Captura("reparto generado");
    ASSERT_TRUE(r->Cerrar(f));

    // Its delivery notes: the daily customers', today, on the proposed number.
    f = AbrirFormulario("Albaranes de reparto", QString::fromUtf8("Generación de Albaranes de Reparto"));
    ASSERT_NE(f, nullptr);
    const int numero = ventas::TextoDe(r->Campo(QString::fromUtf8("Nº 1º Albaran"), f)).toInt();
    const QString serie = ventas::TextoDe(r->Campo("Serie de Albaran", f)).trimmed();
    ASSERT_GT(numero, 0);
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar(
        [&] { return ventas::TextoDe(r->Campo(QString::fromUtf8("Nº 1º Albaran"), f)).toInt() == numero + 1; }, 8000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Captura("albaranes generados");
    ASSERT_TRUE(r->Cerrar(f));
    const TablaFichero lin = AbrirTablaFichero(18);
    const auto filas = lin.Filas(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND %6 = ?")
                                     .arg(lin.Col("ART"), lin.Col("CAN"), lin.Col("CLI"), lin.Nombre, lin.Col("SER"),
                                          lin.Col("COD")),
                                 {serie, numero});
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(EnteroDe(filas[0][0]), 77);
    EXPECT_DOUBLE_EQ(RealDe(filas[0][1]), 2.0);
    EXPECT_EQ(EnteroDe(filas[0][2]), 1);
}

}  // namespace
