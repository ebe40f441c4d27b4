// An invoice made from a delivery note, deleted in the invoices form: the
// note typed and saved in the delivery notes form, invoiced with F8 in its
// invoicing window, shown with its invoice in the delivery notes form,
// the invoice read and deleted with F2 in the invoices form, and the note
// free again when the delivery notes form reads it. Only keys and clicks on
// what the windows show.
#include <QLabel>
#include <QLineEdit>

#include "data/TablasFichero.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoBorradoFactura : public Recorridos {
protected:
    // The invoices form, from the ribbon option whose window it is.
    QWidget* AbrirFacturas() {
        const QString titulo = QStringLiteral("Introducción de Facturas");
        if (!r->PulsarOpcion(titulo)) {
            for (const OpcionCinta& o : r->OpcionesCinta(kPestanasFijas)) {
                if (o.Texto != "Facturas") continue;
                r->PulsarPestana(o.Pestana);
                for (const OpcionCinta& p : r->OpcionesPestanaActual())
                    if (p.Texto == o.Texto) r->PulsarOpcion(p);
                if (r->EsperarFormulario(titulo, 3000)) break;
                if (QWidget* otro = r->FormularioActivo()) r->Cerrar(otro);
            }
        }
        QWidget* f = r->EsperarFormulario(titulo);
        if (!f) ADD_FAILURE() << "no option opens the invoices form";
        return f;
    }
    // The invoice a note shows on its page "Otros Datos": the (disabled) box
    // right of the caption "Nº Factura", as the user reads it.
    static QString FacturaMostrada(QWidget* f) {
        for (QLabel* l : f->findChildren<QLabel*>()) {
            if (!l->isVisible() || l->text() != "Nº Factura") continue;
            const QRect rl(l->mapToGlobal(QPoint(0, 0)), l->size());
            QLineEdit* mejor = nullptr;
            int dx = 1 << 30;
            for (QLineEdit* e : f->findChildren<QLineEdit*>()) {
                const QRect re(e->mapToGlobal(QPoint(0, 0)), e->size());
                if (!e->isVisible() || std::abs(re.center().y() - rl.center().y()) > rl.height()) continue;
                if (re.left() >= rl.right() && re.left() - rl.right() < dx) {
                    dx = re.left() - rl.right();
                    mejor = e;
                }
            }
            if (mejor) return mejor->text().trimmed();
        }
        return QStringLiteral("(no box)");
    }
    // The delivery notes form on note Numero of Serie, showing page "Otros Datos".
    QWidget* LeerAlbaran(const QString& Serie, int Numero) {
        QWidget* f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
        if (!f) return nullptr;
        if (TextoDe(r->Campo("Serie")).trimmed() != Serie && !r->EscribirEn("Serie", Serie)) return nullptr;
        if (!r->EscribirEn("Nº Albarán", QString::number(Numero))) return nullptr;
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 5000)) return nullptr;
        if (!r->PulsarPestana("Otros Datos", f)) return nullptr;
        return f;
    }
};

TEST_F(RecorridoBorradoFactura, AlBorrarLaFacturaElAlbaranQuedaLibre) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    // The delivery note: ten units of the article, paid by direct debit (a
    // receipt left pending, so its invoice may be deleted), saved and read
    // again.
    int albaran = 0;
    QWidget* f = GrabarAlbaranLeido("FERRETERIA DEL PEZ", albaran, "2");
    ASSERT_NE(f, nullptr);
    const QString serieAlbaran = TextoDe(r->Campo("Serie")).trimmed();

    // F8 invoices it on the invoice its window proposes: the next one of
    // the invoices form.
    QString serieFactura;
    int factura = 0;
    ASSERT_TRUE(FacturarAlbaranConF8(serieFactura, factura));
    r->Captura("albaran facturado con F8");
    ASSERT_TRUE(r->Cerrar(f));

    // Read in the delivery notes form, the note says it is invoiced, and by which invoice.
    auto facturado = r->EsperarMensaje("está facturado");
    f = LeerAlbaran(serieAlbaran, albaran);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Recorrido::Esperar([&] { return facturado->Atendida; }, 3000));
    EXPECT_TRUE(Recorrido::Esperar([&] { return FacturaMostrada(f) == QString::number(factura); }, 3000))
        << "shown: " << FacturaMostrada(f).toStdString();
    r->Captura("albaran facturado");
    ASSERT_TRUE(r->Cerrar(f));

    // The invoice, read by its number and deleted with F2.
    f = AbrirFacturas();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Nº Factura", QString::number(factura)));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "TORNILLO DE PRUEBA"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura del albaran");
    auto pregunta = r->EsperarMensaje("desea borrar", "Sí");
    r->Tecla(Qt::Key_F2);
    EXPECT_TRUE(Recorrido::Esperar([&] { return pregunta->Atendida && !Recorrido::VentanaModal(); }, 5000));
    r->Captura("factura borrada");
    ASSERT_TRUE(r->Cerrar(f));
    const TablaFichero fac = AbrirTablaFichero(19);
    EXPECT_TRUE(fac.Filas("SELECT " + fac.Col("COD") + " FROM " + fac.Nombre + " WHERE " + fac.Col("SER") + " = ? AND " +
                              fac.Col("COD") + " = ?",
                          {serieFactura, factura})
                    .empty());

    // The note again: no invoice, and free to be changed (no message this time).
    f = LeerAlbaran(serieAlbaran, albaran);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(Recorrido::Esperar([&] { return FacturaMostrada(f).isEmpty() || FacturaMostrada(f) == "0"; }, 3000))
        << "shown: " << FacturaMostrada(f).toStdString();
    r->Captura("albaran libre");
    ASSERT_TRUE(r->Cerrar(f));
    const TablaFichero t = AbrirTablaFichero(17);
    const auto marca = t.Filas("SELECT " + t.Col("BLOCK") + " FROM " + t.Nombre + " WHERE " + t.Col("SER") +
                                   " = ? AND " + t.Col("COD") + " = ?",
                               {serieAlbaran, albaran});
    ASSERT_EQ(marca.size(), 1u);
    EXPECT_EQ(TextoDe(marca[0][0]), "");
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
