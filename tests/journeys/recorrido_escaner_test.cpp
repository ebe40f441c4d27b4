// A scanner whose driver hangs in the middle of the page, then a working
// one, on a new article typed by keys: "Escanear imagen" from the photo's menu
// says, within the scan's silence limit, that the scanner does not respond,
// and the article keeps what was typed and its empty photo; the second scan
// fills the photo and F1 saves the article with its picture. A driver whose
// reads bring nothing for ever: the scan's overall limit ends it with the
// same message and says so, and the same scan cancelled from its progress
// window ends at once; the article keeps what was typed.
#include <QElapsedTimer>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "comun/Entorno.h"
#include "controls/Imagen.h"
#include "recordbar/Dialogos.h"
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
        qunsetenv("VKT_ESCANER_LIMITE");
    }
    void Colgado(bool Si) { Fallo(Si ? "cuelga" : nullptr); }
    // The stand-in driver's fault ("cuelga", "vacio"; nullptr: none).
    void Fallo(const char* Cual) {
        if (Cual)
            qputenv("VKT_ESCANER_FALLO", Cual);
        else
            qunsetenv("VKT_ESCANER_FALLO");
    }
    // The longest a scan may take, in seconds.
    void Limite(int Segundos) { qputenv("VKT_ESCANER_LIMITE", QByteArray::number(Segundos)); }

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
    // The articles form with a new article typed by keys (its VAT type when
    // given), on the page of its photo: the photo, or nullptr.
    TImagen* NuevoArticulo(QWidget*& f, const char* Codigo, const char* Nombre, const char* Iva = nullptr) {
        f = AbrirFormulario("Artículos", "Artículos");
        if (!f || !r->EscribirEn("Código", Codigo) || !r->EscribirEn("Nombre", Nombre)) return nullptr;
        if (Iva && (!r->PulsarPestana("Datos Generales", f) || !r->EscribirEn("Tipo I.V.A.", Iva))) return nullptr;
        if (!r->PulsarPestana("Otros Datos", f)) return nullptr;
        auto* foto = f->findChild<TImagen*>(QStringLiteral("Fotografia"));
        return foto && foto->isVisible() ? foto : nullptr;
    }
};

TEST_F(RecorridoEscaner, UnEscanerQueNoRespondeNoPierdeLoTecleadoYElSiguienteEscanea) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    EscanerDelPuesto escaner;
    QWidget* f = nullptr;
    TImagen* foto = NuevoArticulo(f, "61", "ARTICULO ESCANEADO", "2");
    ASSERT_NE(foto, nullptr);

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

TEST_F(RecorridoEscaner, UnEscanerQueNoEnviaNadaTerminaEnSuLimiteOAlCancelarlo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    EscanerDelPuesto escaner;
    QWidget* f = nullptr;
    TImagen* foto = NuevoArticulo(f, "62", "ARTICULO SIN FOTO");
    ASSERT_NE(foto, nullptr);
    const auto guardado = [&] {
        EXPECT_TRUE(foto->Vacia());
        EXPECT_FALSE(foto->Modificado);
        ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
        EXPECT_EQ(TextoDe(r->Campo("Nombre", f)), "ARTICULO SIN FOTO");
        EXPECT_EQ(TextoDe(r->Campo("Código", f)), "62");
        ASSERT_TRUE(r->PulsarPestana("Otros Datos", f));
    };

    // The overall limit ends a scan whose driver keeps it waiting.
    escaner.Fallo("vacio");
    escaner.Limite(3);
    auto aviso = r->EsperarMensaje("El escáner no responde");
    ASSERT_TRUE(Escanear(foto));
    EXPECT_TRUE(Recorrido::Esperar([&] { return aviso->Atendida; }, 60000)) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(aviso->Textos.contains(QStringLiteral("No ha terminado la página en 3 segundos")))
        << aviso->Textos.join(" | ").toStdString();
    r->Retirar(aviso);
    guardado();

    // With a limit far off, the user cancels the scan from its window.
    escaner.Limite(240);
    auto cancelado = r->EsperarMensaje("Escaneo cancelado");
    bool pulsado = false;
    QTimer vigia;
    vigia.setInterval(200);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (pulsado) return;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* v = dynamic_cast<TVentanaMensaje*>(w);
            if (!v || !v->isVisible() || v->EtiquetaMensaje->text() != QStringLiteral("Escaneando imagen...")) continue;
            pulsado = true;
            r->Captura("escaneo en curso");
            EXPECT_TRUE(r->PulsarBoton("Cancelar", v));
            return;
        }
    });
    vigia.start();
    ASSERT_TRUE(Escanear(foto));
    EXPECT_TRUE(Recorrido::Esperar([&] { return cancelado->Atendida; }, 60000))
        << r->Imprevistos().join(" | ").toStdString();
    vigia.stop();
    EXPECT_TRUE(pulsado) << "the scan showed no progress window";
    r->Retirar(cancelado);
    r->Captura("tras cancelar el escaneo");
    guardado();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    // The article was never saved: closing asks, and Yes lets it go.
    auto cerrar = r->EsperarMensaje("El registro se ha modificado pero no se ha realizado la grabación", "Sí");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(cerrar->Atendida);
}

}  // namespace
