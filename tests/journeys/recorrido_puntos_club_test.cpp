// The points of a loyalty-club member on paper: in "Parámetros" the till and
// the loyalty cards in use; a cardholder typed and saved; points given to the
// card by hand; the card's points statement and the pending points listing,
// each printed to PDF from its own window.
#include "journeys/Club.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::club;

namespace {

class RecorridoPuntosClub : public RecorridosClub {};

TEST_F(RecorridoPuntosClub, ExtractoYPuntosPendientesEnPDF) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(PrepararClub(QString())) << r->Imprevistos().join(" | ").toStdString();
    QWidget* f = TeclearSocio("1", "ANA", "9999000000022");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(DarPuntos("9999000000022", "REGALO", "12,99", "12"));

    const QString extracto = ListadoClubAPdf("Extracto de puntos", "Extracto de puntos del club cliente", "9999000000022");
    for (const char* t : {"EXTRACTO DE PUNTOS TARJETA CLIENTE", "9999000000022", "ANA", "Asignación manual", "12,99"})
        EXPECT_TRUE(extracto.contains(QString::fromUtf8(t))) << t << "\n" << extracto.toStdString();

    const QString pendientes = ListadoClubAPdf("Puntos pendientes", "Puntos Pendientes de Canjeare", QString());
    for (const char* t : {"Informe de Puntos Pendientes de Canjear", "9999000000022", "ANA", "0,12"})
        EXPECT_TRUE(pendientes.contains(QString::fromUtf8(t))) << t << "\n" << pendientes.toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
