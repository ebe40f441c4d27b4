// The article lookup of a shop with 100,000 articles: a customer and one
// article typed in their forms, then, while the program is closed, the rest
// of the catalogue loaded into the company database as a shop's import
// would; after the new start, on an order's line, F12 in "Artículo" opens the
// lookup, the user types a code there and Enter puts that article's code on
// the line. The time from F12 to the lookup on screen is printed (what the user
// waits for).
#include <QElapsedTimer>
#include <cstdio>

#include "app/Aplicacion.h"
#include "journeys/Ventas.h"
#include "platform/db/Conexion.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoConsultaArticulos : public Recorridos {};

TEST_F(RecorridoConsultaArticulos, LaConsultaDeCienMilArticulosSeAbreSinEsperaYElige) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());
    const TAplicacion& a = *r->Principal()->Aplicacion1();
    ASSERT_TRUE(a.BasedeDatosIB) << "the company is not on Firebird";
    const QString base = a.BasedeDatosIB->Base();
    const QString clave = a.ClaveInterBase;
    const QString articulos = a.NombreTabla(9);
    r->Salir();
    {
        auto importacion = db::TConexion::Firebird(base, "SYSDBA", clave);
        ASSERT_TRUE(importacion);
        importacion->IniciarTransaccion();
        for (int i = 1000; i < 100999; ++i)
            importacion->Ejecutar("INSERT INTO " + articulos + " (COD, NOM, PVP1) VALUES (?, ?, ?)",
                                  {i, QStringLiteral("ARTICULO IMPORTADO %1").arg(i), 1 + (i % 500) * 0.5});
        importacion->Confirmar();
    }
    // The administrator of the installation, named on the first start
    // without a password, is told so on the next.
    const auto aviso = r->EsperarMensaje(QStringLiteral("El administrador no tiene contraseña"));
    ASSERT_TRUE(r->Arrancar());
    r->Retirar(aviso);

    QWidget* f = AbrirFormulario("Pedidos", "Introducción de Pedidos de clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Cliente", "1"));
    ASSERT_TRUE(r->PulsarCampo("Artículo"));
    QElapsedTimer reloj;
    qint64 espera = -1;
    bool primeroVisto = false;
    auto consulta = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& w) {
        espera = reloj.elapsed();
        primeroVisto = Recorrido::MuestraTexto(&w, "TORNILLO DE PRUEBA");
        r->Captura("consulta de articulos");
        r->Teclear("50000");
        r->Tecla(Qt::Key_Return);
    });
    reloj.start();
    r->Tecla(Qt::Key_F12);
    ASSERT_TRUE(Recorrido::Esperar([&] { return consulta->Atendida && !Recorrido::VentanaModal(); }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    std::printf("[ step ] F12 to the lookup of 100,000 articles on screen: %lld ms\n", static_cast<long long>(espera));
    EXPECT_TRUE(primeroVisto);
    // The chosen article's code is on the line.
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "50000"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("articulo elegido");
}

}  // namespace
