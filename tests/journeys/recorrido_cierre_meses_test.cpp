// The monthly locks as a shop keeps them, by keys and clicks: last year's
// March of purchase orders and this year's December of sales invoices each
// ticked and saved with F1. Every save, and F3, clears the screen for a year
// to be typed (the year empty, every month open); a year typed and confirmed
// with Return shows that year's own locks.
#include <QCheckBox>
#include <QDate>

#include "controls/Entrada.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoCierreMeses : public Recorridos {
protected:
    // The box of a month in the row of a document kind ("FacturasVenta12").
    static QCheckBox* Mes(QWidget* f, const QString& Nombre) {
        auto* e = dynamic_cast<TEntrada*>(f->findChild<QWidget*>(Nombre));
        return e ? e->CheckBox() : nullptr;
    }
    // The names of the ticked months of the screen.
    static QStringList Marcados(QWidget* f) {
        QStringList r;
        for (QWidget* w : f->findChildren<QWidget*>())
            if (auto* e = dynamic_cast<TEntrada*>(w); e && e->CheckBox() && e->CheckBox()->isChecked()) r << e->objectName();
        r.sort();
        return r;
    }
    // Year typed in "Año" and confirmed with Return: its locks on show.
    bool LeerAno(QWidget* f, int Ano, const QStringList& Esperados) {
        if (!r->IrA(QString::fromUtf8("Año"), f, true) || !r->Escribir(QString::fromUtf8("Año"), QString::number(Ano), true, f))
            return false;
        const bool visto = Recorrido::Esperar([&] { return Marcados(f) == Esperados; }, 3000);
        EXPECT_TRUE(visto) << Ano << ": " << Marcados(f).join(", ").toStdString();
        r->Captura(QStringLiteral("cierres de %1").arg(Ano));
        return visto;
    }
    // The month ticked by a click and the year saved with F1: the screen is
    // cleared for another year.
    bool GrabarMes(QWidget* f, const QString& Nombre) {
        QCheckBox* casilla = Mes(f, Nombre);
        if (!casilla || !r->Pulsar(casilla)) {
            ADD_FAILURE() << "no box " << Nombre.toStdString();
            return false;
        }
        EXPECT_TRUE(casilla->isChecked()) << Nombre.toStdString();
        r->Tecla(Qt::Key_F1);
        QWidget* ano = r->Campo(QString::fromUtf8("Año"), f);
        const bool limpia =
            Recorrido::Esperar([&] { return TextoDe(ano).trimmed().isEmpty() && Marcados(f).isEmpty(); }, 3000);
        EXPECT_TRUE(limpia) << "after the save the year shows \"" << TextoDe(ano).toStdString() << "\" and "
                            << Marcados(f).join(", ").toStdString();
        EXPECT_TRUE(r->FocoEn(QString::fromUtf8("Año"), f)) << Recorrido::TituloFoco().toStdString();
        r->Captura("grabado " + Nombre);
        return limpia;
    }
};

TEST_F(RecorridoCierreMeses, CadaGrabacionDejaElAnoPorTeclearYCadaAnoMuestraSusCierres) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const int ano = QDate::currentDate().year();
    QWidget* f = AbrirFormulario("Cierre de meses", "Cierre de Movimientos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(LeerAno(f, ano - 1, {}));
    ASSERT_TRUE(GrabarMes(f, "PedidosCompra3"));
    ASSERT_TRUE(LeerAno(f, ano, {}));
    ASSERT_TRUE(GrabarMes(f, "FacturasVenta12"));
    EXPECT_TRUE(LeerAno(f, ano, {"FacturasVenta12"}));
    EXPECT_TRUE(LeerAno(f, ano - 1, {"PedidosCompra3"}));
    // A year without locks shows every month open, and so does the new screen.
    EXPECT_TRUE(LeerAno(f, ano + 1, {}));
    EXPECT_TRUE(LeerAno(f, ano - 1, {"PedidosCompra3"}));
    r->Tecla(Qt::Key_F3);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Marcados(f).isEmpty(); }, 3000)) << Marcados(f).join(", ").toStdString();
    EXPECT_TRUE(TextoDe(r->Campo(QString::fromUtf8("Año"), f)).trimmed().isEmpty());
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
