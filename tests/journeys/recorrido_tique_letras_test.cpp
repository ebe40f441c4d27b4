// A shop whose names carry letters beyond Spanish ones: in "Parámetros" the
// trade name "Ferretería L'àncora i Cía" and the company name "Ștefan i
// Àngel SL" typed on "Datos Generales", the till put in use with its ticket
// printer (the raw queue of the local CUPS server); a sale rung up and paid;
// the ticket the queue's device received carries à as byte 0x85 and í as
// byte 161 of the printer's code page, and Ș and À, which that code page
// lacks, as the plain letters S and A.
#include <QLockFile>

#include "journeys/TPV.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::tpv;

namespace {

class RecorridoTiqueLetras : public RecorridosTPVImpresora {
protected:
    // The company's names in "Parámetros" ("Datos Generales").
    bool NombresEmpresa(const QString& Fiscal, const QString& Comercial) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Datos Generales", f) ||
            !r->EscribirEn(QString::fromUtf8("Razón social"), Fiscal, true, f) ||
            !r->EscribirEn("Nombre Comercial", Comercial, true, f))
            return false;
        r->Captura("nombres de la empresa");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
};

TEST_F(RecorridoTiqueLetras, LasLetrasDelNombreSalenConLosCodigosDeLaImpresora) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(NombresEmpresa(QString::fromUtf8("Ștefan i Àngel SL"), QString::fromUtf8("Ferretería L'àncora i Cía")))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(PrepararTPV("A", servidor_.Cola)) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(GrabarVendedorYTornillo());

    const auto tpv = AbrirTPV();
    QWidget* const f = tpv.first;
    QWidget* const numero = tpv.second;
    ASSERT_NE(f, nullptr);
    const QString tique = ventas::TextoDe(numero);
    Escanear("8410000000016");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "12,10 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    test::EscribirBytes(servidor_.Salida, {});
    bool finalVenta = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        finalVenta = true;
        r->PulsarBoton("Aceptar", &w);
    });
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return finalVenta && ventas::TextoDe(numero) != tique; }, 8000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(Recorrido::Esperar([&] { return QFileInfo(servidor_.Salida).size() > 0; }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    const QByteArray impreso = test::LeerBytes(servidor_.Salida);
    // The trade name, centred on its line; the company name under it.
    const QByteArray comercial = "Ferreter\xA1" "a L'\x85ncora i C\xA1" "a";
    EXPECT_TRUE(impreso.contains(QByteArray(8, ' ') + comercial + "\r\n")) << impreso.toStdString();
    EXPECT_TRUE(impreso.contains("\r\nStefan i Angel SL\r\n")) << impreso.toStdString();
    // No Windows byte of à (0xE0, α on the printer) nor of À (0xC0, └).
    EXPECT_FALSE(impreso.contains('\xE0'));
    EXPECT_FALSE(impreso.contains('\xC0'));
    EXPECT_TRUE(impreso.contains("TORNILLO DE PRUEBA"));
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
