// The receipts of the shop from the ribbon: option "Recibos" opens "Acceso a
// Recibos" with the year search on the current year, and the list loads with
// F4 without a message. Only keys and clicks.
#include <QDate>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoRecibos : public Recorridos {};

TEST_F(RecorridoRecibos, LosRecibosSeAbrenDesdeLaCintaYCarganLaLista) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(f, nullptr);
    // The year search starts at the current year.
    QWidget* ano = r->Campo(QString::fromUtf8("Año"), f);
    ASSERT_NE(ano, nullptr);
    EXPECT_EQ(TextoDe(ano), QString::number(QDate::currentDate().year()));
    r->Tecla(Qt::Key_F4);
    r->Captura("recibos cargados");
    EXPECT_TRUE(r->SigueVivo());
    EXPECT_EQ(Recorrido::VentanaModal(), nullptr) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Cerrar(f));
}

}  // namespace
