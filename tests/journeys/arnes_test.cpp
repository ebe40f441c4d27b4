// The harness of the journeys on the program as it is today: the start-up
// on a fresh home writes the default installation where a user's machine
// keeps it, the screenshots are written, the fixed "Procesos" tab is found
// and its windows open and close by keys, and message dialogs are answered
// by their buttons or caught when nobody expected them.
#include <gtest/gtest-spi.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <optional>

#include "app/Aplicacion.h"
#include "journeys/Comun.h"
#include "journeys/Marcos.h"
#include "journeys/Pantallas.h"
#include "platform/security/SecretoProtegido.h"
#include "shell/Puesto.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "shell/MarcoVentana.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;

namespace {

using Arnes = Journey;

TEST_F(Arnes, ArrancaEnUnaCasaNuevaConLaInstalacionPorDefecto) {
    // Drive C: of a user without settings: ~/.local/share/VKTGES/C.
    EXPECT_TRUE(QFileInfo::exists(r->DiscoC() + "/VKT/INSTALL.VKT"));
    EXPECT_TRUE(QFileInfo::exists(r->DiscoC() + "/VKT/VKTGES/VKTGES.VKT"));
    EXPECT_TRUE(r->Principal()->windowTitle().startsWith("Gestión Comercial"))
        << r->Principal()->windowTitle().toStdString();
    const QStringList pestanas = r->Pestanas();
    EXPECT_TRUE(pestanas.contains("Procesos")) << pestanas.join(",").toStdString();
    EXPECT_TRUE(pestanas.contains("Favoritos")) << pestanas.join(",").toStdString();
    EXPECT_TRUE(r->TitulosFormularios().isEmpty());
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join("\n").toStdString();

    // The start-up's screenshot is the main window's picture.
    const QString ruta = r->Captura("comprobacion");
    const QImage imagen(ruta);
    ASSERT_FALSE(imagen.isNull()) << ruta.toStdString();
    EXPECT_EQ(imagen.size(), r->Principal()->size());
    EXPECT_TRUE(QFileInfo::exists(r->CarpetaCapturas() + "/01_arranque.png"));
    EXPECT_TRUE(ruta.endsWith("/02_comprobacion.png")) << ruta.toStdString();
    // A screen at least as wide as the program asks for.
    EXPECT_GE(r->Principal()->width(), 1024);
}

TEST_F(Arnes, LaPestanaProcesosMuestraLasUtilidadesDelSistema) {
    ASSERT_TRUE(r->PulsarPestana("Procesos"));
    r->Captura("pestana procesos");
    QStringList textos;
    for (const OpcionCinta& o : r->OpcionesPestanaActual()) textos << o.Texto;
    for (const char* t : {"Informes", "Base Datos", "Realizar", "Restaurar", "Puesto", "Favoritos", "Acerca de"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t << " in " << textos.join(", ").toStdString();
    // Every other tab can be shown too, and shows its own options.
    ASSERT_TRUE(r->PulsarPestana("Favoritos"));
    EXPECT_EQ(r->OpcionesPestanaActual().empty() || r->OpcionesPestanaActual().front().Pestana == "Favoritos", true);
}

// The workstation settings written before the start are those the program
// starts with, the mail password in the protected form "Puesto" keeps.
class ArnesPuesto : public Journey {
protected:
    void Preparar(Recorrido& R) override {
        R.ConfigurarPuesto({"SERVIDORSMTP=smtp.tienda.example", "PUERTOSMTP=2526", "USUARIOSMTP=tienda",
                            "ORIGENSMTP=tienda@tienda.example", "PASSWORDSMTP=" + GuardarClavePuesto("Clave-1"),
                            "AUTENTIFICACIONSMTP=*", "ENCRIPTACIONSSL=*"});
    }
};

TEST_F(ArnesPuesto, LosAjustesDelPuestoEscritosAntesDelArranqueSonLosDelPrograma) {
    const TAplicacion& a = *r->Principal()->Aplicacion1();
    EXPECT_EQ(a.ServidorSMTP, "smtp.tienda.example");
    EXPECT_EQ(a.PuertoSMTP, 2526);
    EXPECT_EQ(a.UsuarioSMTP, "tienda");
    EXPECT_EQ(a.OrigenSMTP, "tienda@tienda.example");
    EXPECT_TRUE(a.AutentificadaSMTP);
    EXPECT_TRUE(a.SeguroSSLSMTP);
    EXPECT_EQ(security::LeerSecreto(a.PasswordSMTP), "Clave-1");
    // The installation kept the file and added nothing that undoes them.
    EXPECT_TRUE(QFileInfo::exists(r->DiscoC() + "/VKT/INSTALL.VKT"));
}

// The windows of "Procesos" open from their option and close by Escape (or
// their title bar), and the main window stays.
class VentanasProcesos : public Journey, public testing::WithParamInterface<const char*> {};

TEST_P(VentanasProcesos, SeAbrenYSeCierranYLaVentanaPrincipalSigue) {
    const QString opcion = QString::fromUtf8(GetParam());
    QString titulo;
    auto e = r->CuandoAparezca(
        opcion, [](QWidget& w) { return !w.windowTitle().isEmpty(); },
        [&](QWidget& v) {
            titulo = v.windowTitle();
            EXPECT_TRUE(r->Cerrar(&v));
        });
    ASSERT_TRUE(r->PulsarOpcion("Procesos", opcion));
    EXPECT_TRUE(Recorrido::Esperar([&] { return e->Atendida && !Recorrido::VentanaModal(); }))
        << opcion.toStdString() << " opened no window";
    r->Captura("cerrada");
    EXPECT_TRUE(r->SigueVivo());
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Opciones, VentanasProcesos, testing::Values("Acerca de", "Base Datos", "N.I.F."),
                         [](const testing::TestParamInfo<const char*>& i) {
                             return std::string(i.index == 0 ? "AcercaDe" : i.index == 1 ? "BaseDatos" : "NIF");
                         });

TEST_F(Arnes, PuestoSeAbreDesdeProcesosYSeCierraConEscape) {
    bool visto = false;
    auto e = r->CuandoAparezcaTitulo("Configuración del puesto de trabajo", [&](QWidget& v) {
        visto = true;
        // Its captions and entries are found as a user finds them: the mail
        // server is chosen from its list (the SMTP rows show only for
        // "Personalizado"), the installation data is typed.
        EXPECT_NE(r->Campo("Servidor de correo", &v), nullptr);
        EXPECT_NE(r->Campo("Dirección de correo origen", &v), nullptr);
        EXPECT_NE(r->Campo("Empresa", &v), nullptr);
        r->Captura("puesto abierto");
        EXPECT_TRUE(r->Cerrar(&v));
    });
    ASSERT_TRUE(r->PulsarOpcion("Procesos", "Puesto"));
    Recorrido::Esperar([&] { return e->Atendida && !Recorrido::VentanaModal(); }, 3000);
    ASSERT_TRUE(visto) << "the option \"Puesto\" of \"Procesos\" opens no window on this build "
                        "(the main window offers no \"TFormularioPuesto\")";
    r->Captura("puesto cerrado");
    EXPECT_TRUE(r->SigueVivo());
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join("\n").toStdString();
}

// A record typed by its captions in the N.I.F. window of "Procesos", saved
// by its button, and read back by its key after the window was closed.
TEST_F(Arnes, UnNIFSeTecleaPorSusTitulosSeGrabaYSeLeeAlVolver) {
    QString leido;
    auto alta = r->CuandoAparezcaTitulo("N.I.F.", [&](QWidget& v) {
        EXPECT_TRUE(r->EscribirEn("N.I.F.", "12345678Z", true, &v));
        EXPECT_TRUE(r->EscribirEn("Nombre", "ANA GARCIA LOPEZ", true, &v));
        EXPECT_TRUE(r->EscribirEn("Población", "MADRID", true, &v));
        r->Captura("nif tecleado");
        EXPECT_TRUE(r->PulsarBoton("Grabar Registro", &v));
        r->Captura("nif grabado");
        EXPECT_TRUE(r->Cerrar(&v));
    });
    ASSERT_TRUE(r->PulsarOpcion("Procesos", "N.I.F."));
    ASSERT_TRUE(Recorrido::Esperar([&] { return alta->Atendida && !Recorrido::VentanaModal(); }));
    auto lectura = r->CuandoAparezcaTitulo("N.I.F.", [&](QWidget& v) {
        EXPECT_TRUE(r->EscribirEn("N.I.F.", "12345678Z", true, &v));
        Recorrido::Esperar([&] { return qobject_cast<QLineEdit*>(r->Campo("Nombre", &v))->text() == "ANA GARCIA LOPEZ"; }, 3000);
        leido = qobject_cast<QLineEdit*>(r->Campo("Nombre", &v))->text();
        r->Captura("nif leido");
        EXPECT_TRUE(r->Cerrar(&v));
    });
    ASSERT_TRUE(r->PulsarOpcion("Procesos", "N.I.F."));
    ASSERT_TRUE(Recorrido::Esperar([&] { return lectura->Atendida && !Recorrido::VentanaModal(); }));
    EXPECT_EQ(leido, "ANA GARCIA LOPEZ");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join("\n").toStdString();
}

// A question of the program answered by its button, then a message nobody
// expected: it is written down, answered and the journey goes on.
TEST_F(Arnes, LosMensajesSeContestanPorSuBotonYLosImprevistosQuedanAnotados) {
    std::optional<bool> respuesta;
    auto pregunta = r->EsperarMensaje("¿Desea continuar?", "Sí");
    QTimer::singleShot(0, [&] { respuesta = Confirmar("¿Desea continuar?", "Segunda línea", false); });
    ASSERT_TRUE(Recorrido::Esperar([&] { return respuesta.has_value(); }));
    EXPECT_TRUE(pregunta->Atendida);
    EXPECT_TRUE(*respuesta);  // "Sí", though "No" was proposed
    EXPECT_TRUE(pregunta->Textos.contains("Segunda línea")) << pregunta->Textos.join("|").toStdString();

    bool mostrado = false;
    QTimer::singleShot(0, [&] {
        MostrarAviso("Error en proceso: prueba del arnés", "segunda línea");
        mostrado = true;
    });
    ASSERT_TRUE(Recorrido::Esperar([&] { return mostrado; }));
    ASSERT_EQ(r->Imprevistos().size(), 1);
    EXPECT_EQ(r->Imprevistos().front(), "Mensaje informativo: Error en proceso: prueba del arnés / segunda línea");
    EXPECT_EQ(Recorrido::VentanaModal(), nullptr);
    EXPECT_TRUE(QFileInfo::exists(r->CarpetaCapturas() + "/03_mensaje_imprevisto.png"));
    r->OlvidarImprevistos();  // expected here; any other journey would fail on it
    EXPECT_TRUE(r->SigueVivo());
}

// On the shop's screen the ribbon folds the groups of a tab that do not fit:
// a click on a folded option's own label is refused (it is out of sight, as
// any button outside its window or viewport), and the option is reached as
// a user reaches it, through its group's button.
TEST_F(Arnes, UnaOpcionPlegadaSoloSeAlcanzaPorElBotonDeSuGrupo) {
    std::optional<OpcionCinta> plegada;
    for (const QString& p : r->Pestanas()) {
        if (p == "Procesos" || p == "Favoritos" || !r->PulsarPestana(p)) continue;
        for (const OpcionCinta& o : r->OpcionesPestanaActual())
            if (o.Desplegable && !plegada) plegada = o;
        if (plegada) break;
    }
    ASSERT_TRUE(plegada) << "no group folds at " << r->Principal()->width() << " pixels";
    SCOPED_TRACE((plegada->Pestana + " / " + plegada->Texto).toStdString());
    EXPECT_FALSE(r->Pulsar(plegada->Boton));  // it is not shown

    // A button shown but scrolled out of its viewport is refused with a failure.
    QScrollArea marco;
    marco.resize(200, 100);
    auto* contenido = new QWidget;
    contenido->resize(200, 1000);
    auto* lejos = new QPushButton("Lejos", contenido);
    lejos->move(10, 900);
    marco.setWidget(contenido);
    marco.show();
    ASSERT_TRUE(Recorrido::Esperar([&] { return lejos->isVisible(); }, 2000));
    testing::TestPartResultArray fallos;
    bool pulsado = true;
    {
        testing::ScopedFakeTestPartResultReporter espia(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                        &fallos);
        pulsado = r->Pulsar(lejos);
    }
    EXPECT_FALSE(pulsado);
    ASSERT_EQ(fallos.size(), 1);
    EXPECT_TRUE(QString::fromUtf8(fallos.GetTestPartResult(0).message()).contains("out of sight"));
    marco.ensureWidgetVisible(lejos);
    EXPECT_TRUE(Recorrido::EnVista(lejos));
    marco.close();

    bool modal = false;
    r->AlVentanaImprevista = [&](QWidget& v) {
        modal = true;
        r->Cerrar(&v);
    };
    const int antes = int(r->TitulosFormularios().size());
    ASSERT_TRUE(r->PulsarOpcion(*plegada));
    EXPECT_TRUE(Recorrido::Esperar([&] { return modal || int(r->TitulosFormularios().size()) > antes; }, 3000));
    r->Captura("opcion plegada abierta");
    if (QWidget* f = r->FormularioActivo()) r->Cerrar(f);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join("\n").toStdString();
}

// A click goes where a user's goes: to the point of the screen at the
// control's middle, and so to whatever lies there. A plain widget laid over a
// form's button, or over its frame's title bar, takes the click: the press
// fails the journey, naming that widget, and the button or the frame never
// hears of it; with the widget gone the same presses work.
TEST_F(Arnes, UnWidgetEncimaDeUnBotonSeLlevaLaPulsacionYElRecorridoFalla) {
    auto* forma = new QWidget;
    forma->resize(400, 200);
    auto* boton = new QPushButton("Comenzar", forma);
    boton->setGeometry(10, 10, 120, 30);
    int pulsado = 0;
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsado; });
    // Framed as the main window frames its forms.
    QMdiSubWindow* marco = EnmarcarFormulario(r->AreaVentanas(), forma);
    // Over the button's left half, as a page no group uses lay over a bar.
    auto* encima = new QWidget(forma);
    encima->setObjectName("Encima");
    encima->setGeometry(0, 0, 100, 30);
    encima->show();
    // Over the frame's title bar, as a form shifted in its frame would be.
    auto* tapa = new QWidget(marco);
    tapa->setObjectName("Tapa");
    tapa->setGeometry(0, 0, marco->width(), marco->contentsRect().top());
    tapa->show();
    tapa->raise();
    ASSERT_TRUE(Recorrido::Esperar([&] { return encima->isVisible() && tapa->isVisible(); }, 2000));

    struct Caso {
        const char* Que;
        std::function<void()> Pulsar;
        std::function<bool()> Hecho;
        QWidget* Encima;
    };
    const Caso casos[] = {
        {"the button", [&] { r->Pulsar(boton); }, [&] { return pulsado > 0; }, encima},
        {"the frame's maximise button", [&] { marcos::PulsarBotonMarco(marco, QStyle::SC_TitleBarMaxButton); },
         [&] { return marco->isMaximized(); }, tapa},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.Que);
        testing::TestPartResultArray fallos;
        {
            testing::ScopedFakeTestPartResultReporter espia(
                testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &fallos);
            c.Pulsar();
        }
        Recorrido::Pausa(200);
        EXPECT_FALSE(c.Hecho());
        ASSERT_EQ(fallos.size(), 1);
        const QString mensaje = QString::fromUtf8(fallos.GetTestPartResult(0).message());
        EXPECT_TRUE(mensaje.contains(c.Encima->objectName())) << mensaje.toStdString();
        // Taken away, the same press does what it says.
        c.Encima->hide();
        c.Pulsar();
        EXPECT_TRUE(Recorrido::Esperar(c.Hecho, 3000));
    }
    marco->close();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join("\n").toStdString();
}

// The options are opened the same way on every screen: through the ribbon
// from 1280 points wide, through the classic menu the program shows below
// that (a till's 1024 x 768), its title, sub-menu and item each clicked as
// the one before opens it; a ribbon's short utility caption names the menu's
// item, and an option the menu lacks is refused.
using ArnesPantalla = Journey;

TEST_F(ArnesPantalla, CadaOpcionSeAbrePorLaCintaOPorElMenuSegunLaPantalla) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const QSize pantalla = r->Principal()->screen()->size();
    const bool clasico = pantalla.width() < 1280 || pantalla.height() < 768;
    SCOPED_TRACE(QString("%1x%2").arg(pantalla.width()).arg(pantalla.height()).toStdString());
    EXPECT_EQ(r->MenuClasico() != nullptr, clasico);
    const QStringList pestanas = r->Pestanas();
    for (const char* t : {"Ficheros", "Ventas", "Procesos"})
        EXPECT_TRUE(pestanas.contains(QString::fromUtf8(t))) << t << " in " << pestanas.join(", ").toStdString();
    // Favourites are a ribbon tab; the classic menu has quick buttons instead.
    EXPECT_EQ(pestanas.contains("Favoritos"), !clasico) << pestanas.join(", ").toStdString();

    struct Caso {
        const char* Pestana;
        const char* Opcion;
        const char* Titulo;
    };
    for (const Caso& c : {Caso{"Ficheros", "Clientes", "Clientes"}, Caso{"Ventas", "Facturas", "Introducción de Facturas"},
                          Caso{"Ficheros", "Formas de Pago", "Forma de Pago"}}) {
        SCOPED_TRACE(c.Opcion);
        ASSERT_TRUE(r->PulsarOpcion(QString::fromUtf8(c.Pestana), QString::fromUtf8(c.Opcion)));
        QWidget* f = r->EsperarFormulario(QString::fromUtf8(c.Titulo));
        ASSERT_NE(f, nullptr) << "open: " << r->TitulosFormularios().join(", ").toStdString();
        // Nothing of the menu stays up over the form, and the keys go to it.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(f->isAncestorOf(QApplication::focusWidget())) << Recorrido::TituloFoco().toStdString();
        if (clasico)
            EXPECT_FALSE(QDir(r->CarpetaCapturas()).entryList({QString("*_menu_%1_*.png").arg(c.Pestana)}).isEmpty())
                << "no screenshot of the open menu";
        ASSERT_TRUE(r->Cerrar(f));
    }
    // The short caption of a system utility on the ribbon.
    bool puesto = false;
    r->CuandoAparezcaTitulo("Configuración del puesto de trabajo", [&](QWidget& v) {
        puesto = true;
        EXPECT_TRUE(r->Cerrar(&v));
    });
    ASSERT_TRUE(r->PulsarOpcion("Procesos", "Puesto"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return puesto && !Recorrido::VentanaModal(); }, 3000));
    // An option of another tab, or none at all, is not found under this one.
    EXPECT_FALSE(r->PulsarOpcion("Procesos", "Clientes"));
    EXPECT_FALSE(r->PulsarOpcion("Ficheros", "No existe"));
    EXPECT_FALSE(r->PulsarPestana("No existe"));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_TRUE(r->TitulosFormularios().isEmpty()) << r->TitulosFormularios().join(", ").toStdString();
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join("\n").toStdString();
}

// The window area the width test measures every form in is the one the
// program leaves its forms on this screen of an X server: under a window
// manager the same rectangle; on a bare server the main window takes the
// title bar's rows too. (The offscreen platform draws a frame of its own,
// which no desktop has.)
TEST_F(ArnesPantalla, LaZonaDeVentanasEsLaQueMideLaPruebaDeAnchura) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "measured on an X server";
    QWidget* principal = r->Principal();
    const QSize pantalla = principal->screen()->size();
    const AreaPantalla* medida = AreaDePantalla(pantalla);
    if (!medida) GTEST_SKIP() << "the width test measures no screen of " << pantalla.width() << "x" << pantalla.height();
    const bool gestor = principal->frameGeometry().top() < principal->geometry().top();
    const QRect esperada = gestor ? medida->Area : medida->Area.adjusted(0, -kBarraTituloEscritorio, 0, 0);
    QWidget* vista = r->AreaVentanas()->viewport();
    const auto zona = [&] { return QRect(vista->mapToGlobal(QPoint(0, 0)), vista->size()); };
    Recorrido::Esperar([&] { return zona() == esperada; }, 3000);
    EXPECT_EQ(zona(), esperada) << (gestor ? "under a window manager" : "with no window manager");
}

}  // namespace
