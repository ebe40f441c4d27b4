#include "platform/device/Escaner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <csignal>
#include <optional>

#include "comun/Entorno.h"

namespace vkt {
namespace {

// The scanner library reads a configuration folder of this test that names
// only its "test" backend (two virtual scanners, test:0 and test:1).
class Escaner : public testing::Test {
protected:
    static void SetUpTestSuite() {
        carpeta = new test::CarpetaTemporal;
        test::EscribirBytes(carpeta->Fichero("dll.conf"), "test\n");
        // Without its settings the test backend scans a single pixel.
        test::EscribirBytes(carpeta->Fichero("test.conf"),
                            "number_of_devices 2\nmode Gray\ndepth 8\nresolution_min 1.0\nresolution_max 1200.0\n"
                            "resolution_quant 1.0\nresolution 50.0\ntest-picture \"Solid black\"\n"
                            "geometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\n"
                            "tl_x 0.0\ntl_y 0.0\nbr_x 80.0\nbr_y 100.0\n");
        qputenv("SANE_CONFIG_DIR", QFile::encodeName(carpeta->Ruta()));
    }
    static void TearDownTestSuite() {
        qunsetenv("SANE_CONFIG_DIR");
        delete carpeta;
        carpeta = nullptr;
    }
    static test::CarpetaTemporal* carpeta;
};
test::CarpetaTemporal* Escaner::carpeta = nullptr;

bool TodosLosPixeles(const QImage& img, QRgb color) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != color) return false;
    return true;
}

TEST_F(Escaner, VeLosDispositivosDePrueba) {
    const auto lista = device::ListarEscaneres();
    ASSERT_TRUE(lista.has_value());
    QStringList nombres;
    for (const auto& d : *lista) nombres << d.Nombre;
    EXPECT_TRUE(nombres.contains("test:0")) << nombres.join(',').toStdString();
    EXPECT_TRUE(nombres.contains("test:1"));
}

TEST_F(Escaner, GrisYLineaSeConviertenSinInvertir) {
    struct Caso {
        device::OpcionesEscaneo opciones;
        QImage::Format formato;
        QRgb color;
    };
    const Caso casos[] = {
        {{}, QImage::Format_Grayscale8, qRgb(0, 0, 0)},  // the device's default: grey, solid black
        {{{"mode", "Gray"}, {"depth", "8"}, {"test-picture", "Solid white"}}, QImage::Format_Grayscale8,
         qRgb(255, 255, 255)},
        {{{"mode", "Gray"}, {"depth", "1"}, {"test-picture", "Solid white"}}, QImage::Format_Grayscale8,
         qRgb(255, 255, 255)},
        {{{"mode", "Gray"}, {"depth", "1"}, {"test-picture", "Solid black"}}, QImage::Format_Grayscale8,
         qRgb(0, 0, 0)},
        {{{"mode", "Gray"}, {"depth", "16"}, {"test-picture", "Solid white"}}, QImage::Format_Grayscale8,
         qRgb(255, 255, 255)},
        {{{"mode", "Color"}, {"test-picture", "Solid white"}}, QImage::Format_RGB32, qRgb(255, 255, 255)},
        {{{"mode", "Color"}, {"depth", "16"}, {"test-picture", "Solid white"}}, QImage::Format_RGB32,
         qRgb(255, 255, 255)},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.opciones.empty() ? std::string("defecto") : c.opciones.back().second.toStdString());
        const auto r = device::EscanearPagina("test:0", c.opciones);
        ASSERT_EQ(r.Estado, device::EstadoEscaneo::Hecho) << r.Error.toStdString();
        EXPECT_GT(r.Imagen.width(), 10);
        EXPECT_GT(r.Imagen.height(), 10);
        EXPECT_EQ(r.Imagen.format(), c.formato);
        EXPECT_TRUE(TodosLosPixeles(r.Imagen, c.color));
    }
}

TEST_F(Escaner, ColorEnUnaOTresPasadasYCualquierProfundidadDaLaMismaImagen) {
    const device::OpcionesEscaneo base{{"mode", "Color"}, {"test-picture", "Color pattern"}};
    int esperas = 0;
    const auto referencia = device::EscanearPagina("test:0", base, [&] {
        ++esperas;
        return false;
    });
    ASSERT_EQ(referencia.Estado, device::EstadoEscaneo::Hecho) << referencia.Error.toStdString();
    EXPECT_GT(esperas, 0);
    // A colour pattern: some pixels of each dominant colour.
    bool rojo = false, verde = false, azul = false;
    for (int y = 0; y < referencia.Imagen.height(); ++y)
        for (int x = 0; x < referencia.Imagen.width(); ++x) {
            const QColor c = referencia.Imagen.pixelColor(x, y);
            rojo |= c.red() > 200 && c.green() < 50 && c.blue() < 50;
            verde |= c.green() > 200 && c.red() < 50 && c.blue() < 50;
            azul |= c.blue() > 200 && c.red() < 50 && c.green() < 50;
        }
    EXPECT_TRUE(rojo && verde && azul);

    // The three passes of a colour scan make the picture of one pass, at
    // either depth (the test device draws its pattern differently at 16 bits).
    for (const char* profundidad : {"8", "16"}) {
        SCOPED_TRACE(profundidad);
        device::OpcionesEscaneo una = base, tres = base;
        una.push_back({"depth", profundidad});
        tres.push_back({"depth", profundidad});
        tres.push_back({"three-pass", "1"});
        const auto a = device::EscanearPagina("test:0", una);
        const auto b = device::EscanearPagina("test:0", tres);
        ASSERT_EQ(a.Estado, device::EstadoEscaneo::Hecho) << a.Error.toStdString();
        ASSERT_EQ(b.Estado, device::EstadoEscaneo::Hecho) << b.Error.toStdString();
        EXPECT_FALSE(TodosLosPixeles(a.Imagen, a.Imagen.pixel(0, 0)));
        EXPECT_EQ(a.Imagen, b.Imagen);
        if (std::string(profundidad) == "8") {
            EXPECT_EQ(a.Imagen, referencia.Imagen);
        }
    }
    // A hand scanner tells its height only at the end.
    device::OpcionesEscaneo mano = base;
    mano.push_back({"hand-scanner", "1"});
    const auto r = device::EscanearPagina("test:0", mano);
    ASSERT_EQ(r.Estado, device::EstadoEscaneo::Hecho) << r.Error.toStdString();
    EXPECT_GT(r.Imagen.height(), 10);
}

TEST_F(Escaner, FallosDelDispositivoYDeLasOpciones) {
    const auto nada = device::EscanearPagina("nada:0");
    EXPECT_EQ(nada.Estado, device::EstadoEscaneo::SinDispositivo);
    EXPECT_TRUE(nada.Imagen.isNull());
    struct Caso {
        device::OpcionesEscaneo opciones;
    };
    const Caso casos[] = {
        {{{"no-existe", "1"}}},
        {{{"mode", "Infrarrojo"}}},
        {{{"depth", "ocho"}}},
        {{{"mode", "Gray"}, {"three-pass", "1"}}},  // only active in colour
    };
    for (const Caso& c : casos) {
        const auto r = device::EscanearPagina("test:1", c.opciones);
        EXPECT_EQ(r.Estado, device::EstadoEscaneo::Error) << c.opciones.back().first.toStdString();
        EXPECT_FALSE(r.Error.isEmpty());
        EXPECT_TRUE(r.Imagen.isNull());
    }
    // The device is still usable afterwards.
    EXPECT_EQ(device::EscanearPagina("test:1").Estado, device::EstadoEscaneo::Hecho);
}

// The scanning program's stand-in drivers read the first block of a page and
// then hang, crash or write nonsense: each scan ends within the silence limit
// with NoResponde, the caller's window kept painting meanwhile, and the next
// scan on the working device succeeds.
TEST_F(Escaner, UnControladorQueCuelgaOReventaTerminaEnElProgramaDeEscaneo) {
    constexpr int kLimite = 2;
    device::EstablecerProgramaEscaner({}, kLimite);
    EXPECT_EQ(device::SegundosSinRespuestaEscaner(), kLimite);
    const device::OpcionesEscaneo color{{"mode", "Color"}, {"test-picture", "Color pattern"}};
    for (const char* fallo : {"cuelga", "revienta", "basura"}) {
        SCOPED_TRACE(fallo);
        qputenv("VKT_ESCANER_FALLO", fallo);
        int esperas = 0;
        QElapsedTimer reloj;
        reloj.start();
        const auto r = device::EscanearPagina("test:0", color, [&] {
            ++esperas;
            return false;
        });
        const qint64 ms = reloj.elapsed();
        qunsetenv("VKT_ESCANER_FALLO");
        EXPECT_EQ(r.Estado, device::EstadoEscaneo::NoResponde) << r.Error.toStdString();
        EXPECT_TRUE(r.Imagen.isNull());
        EXPECT_LT(ms, (kLimite + 3) * 1000);
        if (std::string(fallo) == "cuelga") {
            EXPECT_GE(ms, kLimite * 1000);
            EXPECT_GE(esperas, 10);  // at least every tenth of a second while it hangs
        }
        const auto bien = device::EscanearPagina("test:0", color);
        ASSERT_EQ(bien.Estado, device::EstadoEscaneo::Hecho) << bien.Error.toStdString();
        EXPECT_FALSE(TodosLosPixeles(bien.Imagen, bien.Imagen.pixel(0, 0)));
    }
    // No scanning program at all: the scanner system is missing.
    device::EstablecerProgramaEscaner(carpeta->Fichero("no-existe"), kLimite);
    EXPECT_EQ(device::EscanearPagina("test:0").Estado, device::EstadoEscaneo::SinSistema);
    EXPECT_FALSE(device::ListarEscaneres().has_value());
    device::EstablecerProgramaEscaner({}, 0);
    EXPECT_EQ(device::SegundosSinRespuestaEscaner(), 60);
    EXPECT_TRUE(device::ListarEscaneres().has_value());
}

// Whatever the driver does, the scan ends within its limits and at its
// caller's cancel: a driver whose reads succeed with nothing for ever (the
// stand-in "vacio") is ended at the overall limit, a scanning program that
// repeats a progress record without new bytes counts as silent, and a
// cancel ends a scan that waits on either stand-in at once; the working
// device scans afterwards.
TEST_F(Escaner, UnEscaneoTerminaEnSusLimitesOAlCancelarlo) {
    const QString repetidor = carpeta->Fichero("repite.sh");
    test::EscribirBytes(repetidor, "#!/bin/sh\nprintf 'VKTESC1\\n'\nwhile :; do printf 'P\\001\\000\\000\\000'; done\n");
    ASSERT_TRUE(QFile(repetidor).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const struct {
        const char* Caso;
        const char* Fallo;
        QString Programa;
        int Silencio, Maximo;
        int CancelarTras;  // calls of AlEsperar; 0 never
        device::EstadoEscaneo Estado;
        const char* Error;
    } casos[] = {
        {"empty reads", "vacio", {}, 60, 2, 0, device::EstadoEscaneo::NoResponde, device::kFueraDeTiempo},
        {"repeated progress", nullptr, repetidor, 1, 120, 0, device::EstadoEscaneo::NoResponde, device::kSinRespuesta},
        {"empty reads cancelled", "vacio", {}, 60, 120, 5, device::EstadoEscaneo::Cancelado, device::kCancelado},
        {"hung driver cancelled", "cuelga", {}, 60, 120, 5, device::EstadoEscaneo::Cancelado, device::kCancelado},
    };
    const device::OpcionesEscaneo color{{"mode", "Color"}, {"test-picture", "Color pattern"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.Caso);
        device::EstablecerProgramaEscaner(c.Programa, c.Silencio, c.Maximo);
        EXPECT_EQ(device::SegundosMaximosEscaneo(), c.Maximo);
        if (c.Fallo) qputenv("VKT_ESCANER_FALLO", c.Fallo);
        int esperas = 0;
        const auto r = device::EscanearPagina("test:0", color, [&] { return ++esperas == c.CancelarTras; });
        qunsetenv("VKT_ESCANER_FALLO");
        EXPECT_EQ(r.Estado, c.Estado) << r.Error.toStdString();
        EXPECT_EQ(r.Error.toStdString(), c.Error);
        EXPECT_TRUE(r.Imagen.isNull());
        if (c.CancelarTras) EXPECT_EQ(esperas, c.CancelarTras);
        EXPECT_TRUE(test::ProgramasHijos("vktescaner").isEmpty());
    }
    device::EstablecerProgramaEscaner({}, 0);
    EXPECT_EQ(device::SegundosMaximosEscaneo(), 300);
    const auto bien = device::EscanearPagina("test:0", color);
    ASSERT_EQ(bien.Estado, device::EstadoEscaneo::Hecho) << bien.Error.toStdString();
}

// The scanning program starts with no signal blocked, though the program
// blocks SIGTERM in its threads: a child hung in its driver ends on
// SIGTERM, and the scan says its program ended without the page (not the
// silence, which is far off).
TEST_F(Escaner, UnProgramaDeEscaneoColgadoTerminaConSIGTERM) {
    test::SenalesComoElPrograma senales;
    device::EstablecerProgramaEscaner({}, 60, 120);
    qputenv("VKT_ESCANER_FALLO", "cuelga");
    qint64 hijo = 0;
    quint64 bloqueadas = ~quint64(0);
    const auto r = device::EscanearPagina("test:0", {}, [&] {
        if (hijo == 0)
            for (const qint64 pid : test::ProgramasHijos("vktescaner")) {
                hijo = pid;
                bloqueadas = test::SenalesBloqueadas(pid);
                ::kill(pid_t(pid), SIGTERM);
            }
        return false;
    });
    qunsetenv("VKT_ESCANER_FALLO");
    device::EstablecerProgramaEscaner({}, 0);
    ASSERT_NE(hijo, 0);
    EXPECT_EQ(bloqueadas & (quint64(1) << (SIGTERM - 1)), 0u);
    EXPECT_EQ(r.Estado, device::EstadoEscaneo::NoResponde);
    EXPECT_EQ(r.Error.toStdString(), device::kTerminado);
}

}  // namespace
}  // namespace vkt
