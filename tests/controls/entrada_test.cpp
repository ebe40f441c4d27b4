/*
 * Drives one entry field through its setters and reads back the result on the Qt child widgets it
 * owns: a line edit, a check box, a combo box or a calendar button, depending on the kind of
 * entry. The data type given to SetTipo decides which characters pass, how the editor looks and
 * what Valor returns. Colours and option lists come from a TAplicacion that the tests create
 * before the field and never hand to it. Some settings only count at the next SetTipo, so the
 * order of calls is part of what is checked.
 */
#include "controls/Entrada.h"

#include <gtest/gtest.h>
#include <QTest>

#include "app/Aplicacion.h"
#include "platform/ui/Colores.h"

namespace vkt {
namespace {

TEST(Entrada, UnCampoNuevo) {
    TEntrada e;
    EXPECT_EQ(e.Titulo(), QStringLiteral("Título"));
    EXPECT_EQ(e.Etiqueta->pos(), QPoint(0, 3));
    EXPECT_EQ(e.Edicion->x(), 50);
    EXPECT_EQ(e.height(), 21);
    EXPECT_EQ(e.width(), e.Edicion->width() + 50);
    EXPECT_EQ(e.Edicion->maxLength(), 10);
    EXPECT_EQ(e.Valor().toString(), QString());
}

TEST(Entrada, CaracteresPermitidosPorTipo) {
    struct Caso {
        TEntradaTipo tipo;
        QString caracteres;
        QChar c;
        bool si;
    };
    const Caso casos[] = {
        {Texto, {}, u'ñ', true},
        {Texto, QStringLiteral("AB"), u'A', true},
        {Texto, QStringLiteral("AB"), u'C', false},
        {Texto, QStringLiteral("AB"), QChar(8), true},
        {Entero, {}, u'7', true},
        {Entero, {}, u'-', false},
        {Fecha, {}, u'/', false},
        {Numero, {}, u',', true},
        {Importe, {}, u'*', true},
        {Importe, {}, u'=', true},
        {Importe, {}, u'a', false},
        {NIF, {}, u'z', true},
        {NIF, {}, u'-', false},
    };
    for (const Caso& c : casos) {
        TEntrada e;
        // The allowed set goes in before the type, so these rows also show that SetTipo(Texto)
        // keeps it. Control characters pass whatever the set: QChar(8), the backspace, is accepted
        // with "AB".
        if (!c.caracteres.isEmpty()) e.SetCaracteres(c.caracteres);
        e.SetTipo(c.tipo);
        EXPECT_EQ(e.Permitido(c.c), c.si) << int(c.tipo) << " " << QString(c.c).toStdString();
    }
}

TEST(Entrada, AjustesDelEditorPorTipo) {
    TEntrada e;
    e.SetTipo(Importe);
    // QLineEdit's alignment also carries vertical flags, so it is masked before the comparison.
    EXPECT_EQ(e.Edicion->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    e.SetTipo(Contrasena);
    EXPECT_EQ(e.Edicion->echoMode(), QLineEdit::Password);
    EXPECT_EQ(e.Edicion->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    e.SetTipo(Texto);
    EXPECT_EQ(e.Edicion->echoMode(), QLineEdit::Normal);
}

// The program's own passwords are typed in upper case; one another system
// checks (a mail server's) keeps the case the user types.
TEST(Entrada, UnaClaveAjenaConservaSusMayusculasYMinusculas) {
    for (const bool ajena : {false, true}) {
        TEntrada e;
        e.SetTipo(Contrasena);
        // The phrase has 18 characters and a new field takes 10, so without the longer limit it
        // would be cut.
        e.SetLongitudEdit(30);
        // Set after SetTipo and still obeyed while typing, unlike HorasNegativas, which waits for
        // the next SetTipo.
        e.ConservarMayusculas = ajena;
        e.show();
        e.Edicion->setFocus();
        QTest::keyClicks(e.Edicion, "Clave-de-pruebas-1");
        EXPECT_EQ(e.Edicion->text(), ajena ? "Clave-de-pruebas-1" : "CLAVE-DE-PRUEBAS-1") << ajena;
    }
}

TEST(Entrada, HorasNegativasEsperanAlSiguienteTipo) {
    TEntrada e;
    e.SetTipo(Hora);
    e.HorasNegativas = true;
    EXPECT_FALSE(e.Permitido(u'-'));
    e.SetTipo(Hora);
    EXPECT_TRUE(e.Permitido(u'-'));
}

TEST(Entrada, ValorDeUnEntero) {
    TEntrada e;
    e.SetTipo(Entero);
    // An empty integer field reads as 0, not as a null value.
    EXPECT_EQ(e.Valor(), QVariant(0));
    e.SetText(QStringLiteral("007"));
    EXPECT_EQ(e.Valor(), QVariant(7));
    EXPECT_EQ(e.Edicion->text(), QStringLiteral("007"));
}

TEST(Entrada, CasillaDeVerificacion) {
    TEntrada e;
    e.SetTipoEntrada(TeCheck);
    ASSERT_NE(e.CheckBox(), nullptr);
    EXPECT_EQ(e.Edicion, nullptr);
    int cambios = 0;
    e.OnChange = [&](QObject*) { ++cambios; };
    struct Caso {
        QString texto;
        bool marcada;
    };
    // Each text flips the box, starting from unchecked, so four texts give exactly four OnChange
    // calls. Only the asterisk checks it.
    for (const Caso& c : {Caso{QStringLiteral("*"), true}, Caso{QStringLiteral("x"), false},
                          Caso{QStringLiteral("*"), true}, Caso{QString(), false}}) {
        e.SetText(c.texto);
        EXPECT_EQ(e.CheckBox()->isChecked(), c.marcada) << c.texto.toStdString();
    }
    EXPECT_EQ(cambios, 4);
    // Silences OnChange but not the assignment, so the counter stays at 4.
    e.NoChequearCambios = true;
    e.SetText(QStringLiteral("*"));
    EXPECT_EQ(cambios, 4);
}

TEST(Entrada, ListaDeOpcionesDeLaAplicacion) {
    TAplicacion app;
    app.Opciones[7][1] = QStringLiteral("Contado");
    app.Opciones[7][2] = QStringLiteral("Giro");
    app.Opciones[7][4] = QStringLiteral("Transferencia");
    TEntrada e;
    e.TabladeOpciones = 7;
    e.SetTipoEntrada(TeOpciones);
    e.SetTipo(Entero);
    ASSERT_NE(e.ComboBox, nullptr);
    // Three options plus the blank entry at index 0. The gap at option 3 is closed up, so option 4
    // sits at index 3.
    ASSERT_EQ(e.ComboBox->count(), 4);
    EXPECT_EQ(e.ComboBox->itemText(0), QString());
    EXPECT_EQ(e.ComboBox->itemText(3), QStringLiteral("Transferencia"));
    // Qt emits activated only for a choice by the user, so the test emits it by hand. The value is
    // then the position in the list, 3, and not the option's number, 4.
    emit e.ComboBox->activated(3);
    EXPECT_EQ(e.Valor(), QVariant(3));
    e.SetText(QStringLiteral("2"));
    EXPECT_EQ(e.ComboBox->currentIndex(), 2);
}

TEST(Entrada, AlturasYColocacion) {
    TEntrada e;
    e.SetTamano(TaGrande);
    EXPECT_EQ(e.height(), 28);
    e.ColocarControles();
    EXPECT_EQ(e.height(), 29);

    TEntrada f;
    f.SetTipoEntrada(TeFechaCalendar);
    EXPECT_EQ(f.Tipo(), Fecha);
    f.SetEdicionWidth(80);
    // Editor, title and calendar button side by side: 80 + 50 + 24 = 154, with the button one
    // pixel after the editor. With the title above, its 50 leave the width and 14 are added to the
    // height, 21 + 14 = 35.
    EXPECT_EQ(f.width(), 80 + 50 + 24);
    EXPECT_EQ(f.BotonCal()->x(), 50 + 80 + 1);
    f.SetTituloPos(Arriba);
    EXPECT_EQ(f.height(), 35);
    EXPECT_EQ(f.Edicion->pos(), QPoint(0, 14));
    EXPECT_EQ(f.BotonCal()->pos(), QPoint(81, 14));
    EXPECT_EQ(f.width(), 80 + 24);
}

TEST(Entrada, ColoresDePintar) {
    struct Caso {
        bool antiguo;
        TTamano tamano;
        int normal, activo;
    };
    TAplicacion app;
    app.ColorEntrada = ui::ColorRGB(200, 255, 200);
    for (const Caso& c : {Caso{false, TaNormal, 16777215, 12632256}, Caso{false, TaSuperpequeno, 16047304, 16777215},
                          Caso{true, TaNormal, ui::ColorRGB(200, 255, 200), 16777215}}) {
        // The format is set before the field exists and Pintar is called by hand, so each case
        // paints a fresh field.
        app.FormatoAntiguo = c.antiguo;
        TEntrada e;
        e.SetTamano(c.tamano);
        e.Pintar();
        EXPECT_EQ(e.ColorCampoNormal, c.normal);
        EXPECT_EQ(e.ColorCampoActivo, c.activo);
        EXPECT_EQ(ui::BGRDesdeColor(e.Edicion->palette().color(QPalette::Base)), c.normal);
        EXPECT_FALSE(e.Edicion->font().bold());
    }
}

}  // namespace
}  // namespace vkt
