// A scanner whose driver hangs in the middle of the page, then a working
// one, on a new article typed by keys: "Escanear imagen" from the photo's menu
// says, within the scan's silence limit, that the scanner does not respond,
// and the article keeps what was typed and its empty photo; the second scan
// fills the photo and F1 saves the article with its picture.
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QWindow>

#include "comun/Entorno.h"
#include "controls/Imagen.h"
#include "journeys/Ventas.h"
#include "platform/device/Escaner.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

// The scanner of this workstation: the test device of the scanner library,
// and the switch that makes its driver hang, for the life of the object.
class EscanerDelPuesto {
public:
    EscanerDelPuesto() {
        test::EscribirBytes(carpeta_.Fichero("dll.conf"), "test\n");
        test::EscribirBytes(carpeta_.Fichero("test.conf"),
                            "number_of_devices 1\nmode Color\ndepth 8\nresolution 50.0\n"
                            "test-picture \"Color pattern\"\ngeometry_min 0.0\ngeometry_max 200.0\n"
                            "geometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n"
                            "resolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\n");
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(carpeta_.Ruta()));
    }
    ~EscanerDelPuesto() {
        qunsetenv("SANE_CONFIG_DIR");
        qunsetenv("VKT_ESCANER_FALLO");
    }
    void Colgado(bool Si) {
        if (Si)
            qputenv("VKT_ESCANER_FALLO", "cuelga");
        else
            qunsetenv("VKT_ESCANER_FALLO");
    }

private:
    test::CarpetaTemporal carpeta_;
};

class RecorridoEscaner : public Recorridos {
protected:
    // A right click on the photo, then a click on "Escanear imagen" in the
    // menu it opens; back when the scan has ended.
    bool Escanear(TImagen* foto) {
        if (!Recorrido::PulsarEn(foto, foto->rect().center(), Qt::RightButton)) return false;
        QMenu* menu = nullptr;
        Recorrido::Esperar(
            [&] {
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible()) menu = m;
                return menu != nullptr;
            },
            5000);
        if (!menu) {
            ADD_FAILURE() << "the photo shows no menu";
            return false;
        }
        r->Captura("menú de la foto");
        for (QAction* a : menu->actions())
            if (a->text() == QStringLiteral("Escanear imagen")) {
                return Recorrido::PulsarEn(menu, menu->actionGeometry(a).center());
            }
        ADD_FAILURE() << "the photo's menu has no \"Escanear imagen\"";
        return false;
    }
};

TEST_F(RecorridoEscaner, UnEscanerQueNoRespondeNoPierdeLoTecleadoYElSiguienteEscanea) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    EscanerDelPuesto escaner;
    QWidget* f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", "61"));
    ASSERT_TRUE(r->EscribirEn("Nombre", "ARTICULO ESCANEADO"));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "2"));
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    auto* foto = f->findChild<TImagen*>(QStringLiteral("Fotografia"));
    ASSERT_NE(foto, nullptr);
    ASSERT_TRUE(foto->isVisible());

    escaner.Colgado(true);
    auto aviso = r->EsperarMensaje("El escáner no responde");
    QElapsedTimer reloj;
    reloj.start();
    ASSERT_TRUE(Escanear(foto));
    EXPECT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida; },
                                   (device::SegundosSinRespuestaEscaner() + 30) * 1000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_LT(reloj.elapsed(), (device::SegundosSinRespuestaEscaner() + 30) * 1000);
    r->Retirar(aviso);
    r->Captura("tras el escáner colgado");
    EXPECT_TRUE(foto->Vacia());
    EXPECT_FALSE(foto->Modificado);
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    EXPECT_EQ(TextoDe(r->Campo("Nombre", f)), "ARTICULO ESCANEADO");
    EXPECT_EQ(TextoDe(r->Campo("Código", f)), "61");

    escaner.Colgado(false);
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    ASSERT_TRUE(Escanear(foto));
    EXPECT_TRUE(Recorrido::Esperar([&] { return !foto->Vacia(); }, 30000)) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(foto->Modificado);
    r->Captura("foto escaneada");

    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    auto barras = r->EsperarMensaje("genere automáticamente", "No");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return barras->Atendida; }, 10000));
    r->Retirar(barras);
    QStringList fotos;
    for (const QString& j : FicherosNuevos(r->Casa(), {".jpg"}, antes))
        if (QFileInfo(j).fileName().endsWith("_ART_61.JPG")) fotos << j;
    EXPECT_EQ(fotos.size(), 1) << FicherosNuevos(r->Casa(), {".jpg"}, antes).join(", ").toStdString();
    // The form is cleared for the next article, its photo with it; the
    // article read again shows the photo it was saved with.
    EXPECT_TRUE(foto->Vacia());
    EXPECT_FALSE(foto->Modificado);
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->EscribirEn("Código", "61"));
    EXPECT_EQ(TextoDe(r->Campo("Nombre", f)), "ARTICULO ESCANEADO");
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    EXPECT_FALSE(foto->Vacia());
    EXPECT_FALSE(foto->Imagen().isNull());
    EXPECT_FALSE(foto->Modificado);
    r->Captura("artículo leído con su foto");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
