// The address dialog shown offscreen: the text handed in, edited and given
// back on Esc or the close box, the caption, and the address a document
// form proposes when it has none.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QTest>
#include <QTimer>
#include <functional>

#include "controls/Memoria.h"
#include "masters/FormularioDireccion.h"

using namespace vkt;

namespace {

// Execute blocks in the dialog's own event loop, so the action is queued beforehand: the
// zero-delay timer fires inside that loop, when the dialog is the active modal widget. The lambda
// may capture locals by reference because Execute does not return until the window closes. Execute
// is expected to give false, and the edited text is read from d.Direccion instead.
QString Abrir(const QString& direccion, const QString& titulo, std::function<void(TVentanaDireccion*)> accion) {
    bool visto = false;
    QTimer::singleShot(0, [&] {
        auto* v = dynamic_cast<TVentanaDireccion*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        visto = true;
        accion(v);
        // An action that left the window open would keep Execute from returning, so the failure is
        // recorded and the window closed to let the test end.
        if (v->isVisible()) {
            ADD_FAILURE() << "the window stayed open";
            v->close();
        }
    });
    TFormularioDireccion d;
    d.Direccion = direccion;
    d.Titulo = titulo;
    EXPECT_FALSE(d.Execute());
    EXPECT_TRUE(visto);
    return d.Direccion;
}

TEST(Direccion, EscDevuelveElTextoEditado) {
    const QString r = Abrir("C/ Mayor, 1\n28001 Madrid", "", [](TVentanaDireccion* v) {
        EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Datos dirección"));
        EXPECT_EQ(v->size(), QSize(433, 320));
        EXPECT_EQ(v->GrupoDireccion->geometry(), QRect(8, 8, 420, 302));
        EXPECT_EQ(v->Direccion->MaxLineas, 10);
        EXPECT_EQ(v->Direccion->MaxLongitud, 60);
        EXPECT_EQ(v->Direccion->Lines(), (QStringList{"C/ Mayor, 1", "28001 Madrid"}));
        v->Direccion->SetText("C/ Mayor, 3\n28001 Madrid\nMadrid");
        QTest::keyClick(v->Direccion, Qt::Key_Escape);
    });
    EXPECT_EQ(r, "C/ Mayor, 3\n28001 Madrid\nMadrid");
}

TEST(Direccion, TituloYTextosVacios) {
    // A caption of blanks counts as none and gives the default one, while a real caption is shown
    // as given. The flag cruz picks the way out, close box or Esc.
    const struct {
        const char* titulo;
        const char* caption;
        bool cruz;
    } casos[] = {{"   ", "Datos dirección", false}, {"Dirección de envío", "Dirección de envío", true}};
    for (const auto& c : casos) {
        const QString r = Abrir("", QString::fromUtf8(c.titulo), [&](TVentanaDireccion* v) {
            EXPECT_EQ(v->windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_TRUE(v->Direccion->Text().isEmpty());
            if (c.cruz) v->close();
            else QTest::keyClick(v, Qt::Key_Escape);
        });
        EXPECT_TRUE(r.isEmpty()) << c.titulo;
    }
}

TEST(Direccion, DireccionPropuestaDelDocumento) {
    // Parts are trimmed, and an empty part leaves no blank line. The postal code is padded to five
    // digits, so 4600 gives "04600 Alcañiz", and 0 leaves the town alone on its line.
    const struct {
        const char *calle, *poblacion, *provincia;
        int cp;
        const char* resultado;
    } casos[] = {
        {" C/ Mayor, 1 ", "Madrid ", "Madrid", 28001, "C/ Mayor, 1\n28001 Madrid\nMadrid"},
        {"Av. del Puerto", "Vigo", "", 0, "Av. del Puerto\nVigo"},
        {"", "Alcañiz", "Teruel", 4600, "04600 Alcañiz\nTeruel"},
        {"", "", "", 0, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ComponerDireccion(QString::fromUtf8(c.calle), c.cp, QString::fromUtf8(c.poblacion),
                                    QString::fromUtf8(c.provincia)),
                  QString::fromUtf8(c.resultado));
}

}  // namespace
