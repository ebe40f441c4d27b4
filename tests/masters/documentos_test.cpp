// The output-choice dialog shown offscreen: the output each key or button
// gives, the e-mail refusals that keep the window open, the layouts the
// callers' switches produce and what the wrapper copies back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <iostream>

#include "comun/EmpresaPrueba.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "masters/FormularioDocumentos_2015.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;

namespace {

using Ventana = TVentanaDocumentos_2015;

// Runs `accion` on the modal window once it is up.
void AlAbrirse(std::function<void(Ventana*)> accion) {
    // When another widget or none is modal at that moment, the function queues itself again and
    // retries on the next pass of the event loop. The action is captured by value because the
    // timer fires after this call has returned.
    QTimer::singleShot(0, [accion] {
        auto* v = dynamic_cast<Ventana*>(QApplication::activeModalWidget());
        if (!v) {
            AlAbrirse(accion);
            return;
        }
        accion(v);
    });
}

class Documentos : public testing::Test {
public:
    // The mail settings, destination and subject are all filled in, so output 4 is accepted unless
    // a test spoils one of them. Copies are switched off here, and the tests that need them switch
    // them on again.
    void SetUp() override {
        QString motivo;
        ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) << motivo.toStdString();
        empresa.App->ServidorSMTP = "smtp.empresa.es";
        empresa.App->OrigenSMTP = "facturas@empresa.es";
        empresa.App->EMailEnvioDefecto = "contabilidad@empresa.es";
        f.Mail = "cliente@correo.es";
        f.Asunto = "Factura 2024/15";
        f.NoCopias = true;
    }
    // Opens the window, runs `accion` on it and gives Execute's result.
    bool Abrir(std::function<void(Ventana*)> accion) {
        bool visto = false;
        // Capturing visto by reference works because Execute stays in its loop until the window
        // closes. It tells a window that never appeared from an action that ran without finding
        // faults.
        AlAbrirse([&visto, accion](Ventana* v) {
            visto = true;
            accion(v);
            if (v->isVisible()) v->close();  // never leave the test hanging
        });
        const bool r = f.Execute();
        EXPECT_TRUE(visto);
        // No modal window may remain, or the next opening in the same test could run its action on
        // the old one.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        return r;
    }
    test::EmpresaPrueba empresa;
    test::AvisosFormulario avisos;
    TFormularioDocumentos_2015 f;
};

TEST_F(Documentos, LasTeclasDeFuncionEligenCadaSalidaYEscNinguna) {
    // Word and Excel are offered only on request, and F5 and F6 do nothing without these switches.
    f.SIWord = f.SiExcel = true;
    const struct {
        Qt::Key tecla;
        int tipo;
    } casos[] = {{Qt::Key_F1, 1}, {Qt::Key_F2, 2}, {Qt::Key_F3, 3}, {Qt::Key_F4, 4},
                 {Qt::Key_F5, 5}, {Qt::Key_F6, 6}, {Qt::Key_Escape, 0}};
    for (const auto& c : casos) {
        f.TipoSalida = 99;  // Execute starts from 0
        // Execute gives false even when an output was chosen. The choice travels back through
        // TipoSalida alone, with 0 meaning none.
        EXPECT_FALSE(Abrir([&](Ventana* v) {
            // The keys reach the window from any of its fields.
            QTest::keyClick(v->Asunto->Edicion, c.tecla);
            EXPECT_FALSE(v->isVisible());
        }));
        EXPECT_EQ(f.TipoSalida, c.tipo) << c.tecla;
    }
    EXPECT_TRUE(avisos.mensajes.isEmpty());
}

TEST_F(Documentos, UnaPulsacionEnLaImagenEligeSuSalida) {
    // The normal and highlighted images of a button share one position and take turns being shown,
    // so a click on either must give the same output.
    for (bool encendida : {false, true}) {
        Abrir([&](Ventana* v) {
            auto* i = encendida ? v->ImagenON[2] : v->ImagenOFF[2];
            QTest::mouseClick(i, Qt::LeftButton);
        });
        EXPECT_EQ(f.TipoSalida, 2);
    }
}

TEST_F(Documentos, CadaRechazoDelCorreoDejaLaVentanaAbierta) {
    const QString sinConfigurar = QString::fromUtf8("No se han configurado correctamente los parámetros de envio de correos");
    const struct {
        const char* nombre;
        // Both functions take the fixture as well as the window, because two rows spoil the fields
        // of the window and the other two the settings of the application.
        std::function<void(Documentos&, Ventana*)> estropear, arreglar;
        QString aviso;
    } casos[] = {
        {"sin destino", [](Documentos&, Ventana* v) { v->Mail->SetText("  "); },
         [](Documentos&, Ventana* v) { v->Mail->SetText("otro@correo.es"); },
         QString::fromUtf8("No se ha indicado la direccion de correo electrónico")},
        {"sin asunto", [](Documentos&, Ventana* v) { v->Asunto->SetText(""); },
         [](Documentos&, Ventana* v) { v->Asunto->SetText("Presupuesto"); },
         QString::fromUtf8("No se ha indicado el asunto del mesaje de correo electrónico")},
        {"sin servidor", [](Documentos& d, Ventana*) { d.empresa.App->ServidorSMTP.clear(); },
         [](Documentos& d, Ventana*) { d.empresa.App->ServidorSMTP = "smtp.empresa.es"; }, sinConfigurar},
        {"sin origen", [](Documentos& d, Ventana*) { d.empresa.App->OrigenSMTP.clear(); },
         [](Documentos& d, Ventana*) { d.empresa.App->OrigenSMTP = "facturas@empresa.es"; }, sinConfigurar},
    };
    // Each row tries three times. BotonPulsado(4) and F4 are both refused, which accounts for the
    // two equal messages expected, and after the repair F4 closes the window without adding a
    // third. The repair also restores the application settings, so the next row starts with one
    // thing wrong.
    for (const auto& c : casos) {
        avisos.mensajes.clear();
        Abrir([&](Ventana* v) {
            c.estropear(*this, v);
            v->BotonPulsado(4);
            EXPECT_TRUE(v->isVisible());
            // A refused output must leave TipoSalida at 0, so that closing the window afterwards
            // counts as choosing nothing.
            EXPECT_EQ(v->TipoSalida, 0);
            QTest::keyClick(v, Qt::Key_F4);
            EXPECT_TRUE(v->isVisible());
            c.arreglar(*this, v);
            QTest::keyClick(v, Qt::Key_F4);
            EXPECT_FALSE(v->isVisible());
        });
        EXPECT_EQ(f.TipoSalida, 4) << c.nombre;
        EXPECT_EQ(avisos.mensajes, (QStringList{c.aviso, c.aviso})) << c.nombre;
    }
    // The first failing check is the one shown.
    avisos.mensajes.clear();
    // With destination and subject both empty a single message is expected, the one about the
    // destination. The window is still open when the action ends, so Abrir closes it and the
    // output stays 0.
    Abrir([](Ventana* v) {
        v->Mail->SetText("");
        v->Asunto->SetText("");
        v->BotonPulsado(4);
    });
    EXPECT_EQ(avisos.mensajes, QStringList{QString::fromUtf8("No se ha indicado la direccion de correo electrónico")});
    EXPECT_EQ(f.TipoSalida, 0);
}

TEST_F(Documentos, DevuelveLoQueQuedaEnLosCamposAlCerrar) {
    // CopiasFin goes in as a switch and comes back as a count: any value but 0 shows the third
    // copies field, and since that field is left empty here, the 1 returns as 0.
    f.Mail.clear();
    f.NoCopias = false;
    f.CopiasFin = 1;
    Abrir([](Ventana* v) {
        // No destination given: the application's default one is proposed.
        EXPECT_EQ(v->Mail->Text(), "contabilidad@empresa.es");
        EXPECT_EQ(v->Origen->Text(), "facturas@empresa.es");
        EXPECT_FALSE(v->Origen->isEnabled());
        EXPECT_EQ(v->Asunto->Text(), "Factura 2024/15");
        v->Mail->SetText("gerencia@empresa.es");
        v->Asunto->SetText("Albarán 7");
        v->Mensaje->SetText("Adjuntamos el albarán.\nSaludos");
        v->CopiasTrabajador->SetText("2");
        v->close();  // the close box
    });
    // Closing without an output does not discard the edits: the texts and copies are copied back
    // all the same.
    EXPECT_EQ(f.TipoSalida, 0);
    EXPECT_EQ(f.Mail, "gerencia@empresa.es");
    EXPECT_EQ(f.Asunto, QString::fromUtf8("Albarán 7"));
    EXPECT_EQ(f.Mensaje, QString::fromUtf8("Adjuntamos el albarán.\nSaludos"));
    // Copies fields left empty give 0.
    EXPECT_EQ(f.CopiasEmp, 0);
    EXPECT_EQ(f.CopiasTra, 2);
    EXPECT_EQ(f.CopiasFin, 0);
}

// A user types the address and the subject and chooses the mail with F4
// from inside the field: what was typed is sent, not what was proposed.
TEST_F(Documentos, F4DesdeElCampoTomaLoQueSeEstaTecleando) {
    // An empty destination makes the window propose the default address, so there is a proposed
    // text that the typing has to replace.
    f.Mail.clear();
    Abrir([](Ventana* v) {
        v->activateWindow();
        // The subject comes first and the address last, so the focus is still in the address field
        // when F4 is pressed. Selecting the old text makes the first key replace it.
        for (auto [campo, texto] : {std::pair{v->Asunto, "Pedido 9"}, {v->Mail, "tienda@correo.es"}}) {
            campo->Edicion->setFocus();
            campo->Edicion->selectAll();
            QTest::keyClicks(campo->Edicion, texto);
        }
        // The key goes to the inner edit that still has the focus, so the typed address must be
        // taken without the field having been left.
        QTest::keyClick(v->Mail->Edicion, Qt::Key_F4);
    });
    EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join(" / ").toStdString();
    EXPECT_EQ(f.TipoSalida, 4);
    EXPECT_EQ(f.Mail, "tienda@correo.es");
    EXPECT_EQ(f.Asunto, "Pedido 9");
}

TEST_F(Documentos, DisposicionSegunLasSalidasOfrecidas) {
    // Without the mail part the height is 103. The width with copies is 92 for each output shown
    // plus the copies panel: screen and printer give 2 * 92 + 156 = 340, and five outputs with the
    // third copies field give 5 * 92 + 216 = 676. The mail-only window is 86 lower than the
    // complete one because the upper panel is gone.
    const struct {
        const char* nombre;
        std::function<void(TFormularioDocumentos_2015&)> preparar;
        QSize tamano;
        QStringList visibles, ocultos;
    } casos[] = {
        {"solo botones", [](auto& d) { d.NoMail = d.NoCopias = true; }, QSize(282, 103),
         {"PanelPantalla", "Panelimpresora", "PanelPDF", "PanelSuperior"},
         {"PanelWord", "PanelExcel", "PanelCopias", "PanelRaya", "PanelMail"}},
        {"botones y copias", [](auto& d) { d.NoMail = true, d.NoCopias = false, d.NoPDF = true; },
         QSize(2 * 92 + 156, 103), {"PanelCopias", "CopiasEmpresa", "CopiasTrabajador"},
         {"PanelPDF", "CopiasFiniquito"}},
        {"con finiquito y ficheros",
         [](auto& d) { d.NoMail = true, d.NoCopias = false, d.CopiasFin = 1, d.SIWord = d.SiExcel = true; },
         QSize(5 * 92 + 216, 103), {"PanelWord", "PanelExcel", "CopiasFiniquito"}, {}},
        {"completa", [](auto&) {}, QSize(678, 473),
         {"PanelSuperior", "PanelRaya", "PanelMail", "Mensaje", "PanelCopias"}, {"CopiasFiniquito"}},
        {"solo correo", [](auto& d) { d.SoloMail = true; }, QSize(678, 387), {"PanelMail"},
         {"PanelSuperior", "PanelRaya"}},
    };
    for (const auto& c : casos) {
        // A new form for each row keeps the switches of one layout out of the next. It also drops
        // what SetUp put in f, so copies and mail are offered by default here.
        f = TFormularioDocumentos_2015{};
        c.preparar(f);
        Abrir([&](Ventana* v) {
            EXPECT_EQ(v->size(), c.tamano) << c.nombre;
            for (const QString& n : c.visibles) {
                auto* w = v->findChild<QWidget*>(n);
                ASSERT_NE(w, nullptr) << n.toStdString();
                EXPECT_TRUE(w->isVisible()) << c.nombre << " " << n.toStdString();
            }
            for (const QString& n : c.ocultos) EXPECT_FALSE(v->findChild<QWidget*>(n)->isVisible()) << c.nombre << " " << n.toStdString();
            // The visible output panels stand side by side from the left.
            int x = 0;
            // x advances only past visible panels, so a hidden one must leave no gap. With the PDF
            // hidden, screen stands at 0, printer at 92 and the copies panel at 184.
            for (QFrame* p : {v->PanelPantalla, v->Panelimpresora, v->PanelPDF, v->PanelWord, v->PanelExcel})
                if (p->isVisible()) {
                    EXPECT_EQ(p->geometry(), QRect(x, 0, 92, 76)) << c.nombre;
                    x += 92;
                }
            if (v->PanelCopias->isVisible()) {
                EXPECT_EQ(v->PanelCopias->x(), x);
            }
            // The third copies field makes the group 60 wider, from 130 to 190, the same
            // difference as between the copies panels of 156 and 216.
            if (!f.NoCopias && !f.SoloMail) {
                EXPECT_EQ(v->GrupoCopias->width(), f.CopiasFin == 0 ? 130 : 190) << c.nombre;
            }
            EXPECT_EQ(v->PanelPantalla->frameStyle(), QFrame::NoFrame);
        });
    }
}

TEST_F(Documentos, UnaSalidaOcultaNoSeEligePorSuTecla) {
    // F1 and F4 are disabled by these two switches, F5 and F6 by SIWord and SiExcel being left
    // off. A key without its output is ignored without a message, and F3 then shows that the
    // window still answers keys.
    f.NoPantalla = true;
    f.NoMail = true;
    Abrir([](Ventana* v) {
        for (Qt::Key k : {Qt::Key_F1, Qt::Key_F4, Qt::Key_F5, Qt::Key_F6}) {
            QTest::keyClick(v, k);
            EXPECT_TRUE(v->isVisible()) << k;
        }
        QTest::keyClick(v, Qt::Key_F3);
    });
    EXPECT_EQ(f.TipoSalida, 3);
    EXPECT_TRUE(avisos.mensajes.isEmpty());
}

TEST_F(Documentos, ElPunteroResaltaUnSoloBoton) {
    Abrir([](Ventana* v) {
        // The image arrays are indexed by output number, 1 to 6. The check uses isHidden, which
        // reads the image's own state, because isVisible would also be false for an image whose
        // panel is not shown, as with Word and Excel here.
        for (int t = 1; t <= 6; ++t) {
            EXPECT_EQ(v->ImagenOFF[size_t(t)]->pos(), v->ImagenON[size_t(t)]->pos());
            EXPECT_TRUE(v->ImagenON[size_t(t)]->isHidden());
            EXPECT_EQ(v->ImagenOFF[size_t(t)]->size(), QSize(40, 40));
        }
        EXPECT_EQ(v->ImagenOFF[1]->toolTip(), "Emitir Informe por Pantalla");
        // The pointer enters button 3 with no leave event from button 2 in between. Entering must
        // therefore take away the previous highlight by itself, leaving ImagenON[3] as the one
        // shown.
        v->BotonOFFMouseEnter(2);
        v->BotonOFFMouseEnter(3);
        for (int t = 1; t <= 6; ++t) EXPECT_EQ(v->ImagenON[size_t(t)]->isHidden(), t != 3) << t;
        EXPECT_TRUE(v->ImagenOFF[3]->isHidden());
        v->BotonONMouseLeave();
        for (int t = 1; t <= 6; ++t) EXPECT_FALSE(v->ImagenOFF[size_t(t)]->isHidden()) << t;
    });
}

TEST_F(Documentos, IntroPasaAlCampoSiguienteSalvoEnElMensaje) {
    Abrir([](Ventana* v) {
        v->activateWindow();
        // hasFocus is true only in an active window, so the focus checks below have to wait for
        // the activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(v));
        v->Mail->Edicion->setFocus();
        QTest::keyClick(v->Mail->Edicion, Qt::Key_Return);
        EXPECT_TRUE(v->Asunto->Edicion->hasFocus());
        v->Mensaje->setFocus();
        v->Mensaje->SetText("Linea");
        // The cursor goes to the end so that Return opens a line after "Linea". Lines counts that
        // empty line too, which gives 2.
        v->Mensaje->moveCursor(QTextCursor::End);
        QTest::keyClick(v->Mensaje, Qt::Key_Return);
        EXPECT_TRUE(v->Mensaje->hasFocus());
        EXPECT_EQ(v->Mensaje->Lines().size(), 2);
    });
}

// A picture of the whole window with the printer button highlighted, for
// review: written to VKT_CAPTURAS when set, else to a temporary folder.
TEST_F(Documentos, Captura) {
    test::CarpetaTemporal tmp;
    const QString carpeta = qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS") : tmp.Ruta();
    ASSERT_TRUE(QDir().mkpath(carpeta));
    // Copies with the third field, Word and Excel are all switched on, so the picture shows every
    // output panel together with the mail part.
    f.NoCopias = false;
    f.CopiasFin = 1;
    f.SIWord = f.SiExcel = true;
    const QString fichero = QDir(carpeta).filePath("generacion_documentos.png");
    Abrir([&](Ventana* v) {
        v->BotonOFFMouseEnter(2);
        v->Mensaje->SetText("Adjuntamos la factura.");
        EXPECT_TRUE(v->grab().save(fichero));
    });
    std::cout << fichero.toStdString() << "\n";
}

}  // namespace
