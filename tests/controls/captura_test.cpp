// A picture of a form with each editor kind of the entry field, for review:
// written to the folder in VKT_CAPTURAS when it is set, else to the test's
// temporary folder; the path is printed.
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>
#include <iostream>

#include "comun/Entorno.h"
#include "controls/Calendario.h"
#include "controls/Entrada.h"

namespace vkt {
namespace {

// Builds one window with a row for each kind of editor, saves its picture, then checks the state
// of the widgets themselves, and does the same for the calendar window. The pictures are not
// compared with stored ones.
TEST(Captura, FormularioConCadaEditor) {
    test::CarpetaTemporal tmp;
    const QString carpeta = qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS") : tmp.Ruta();
    ASSERT_TRUE(QDir().mkpath(carpeta));

    QWidget ventana;
    ventana.resize(420, 330);
    ventana.setAutoFillBackground(true);
    int y = 10;
    std::vector<TEntrada*> campos;
    // Makes one field in the next row. The window owns it as its parent, and the list keeps the
    // order of creation, which the checks further down rely on.
    const auto campo = [&](const QString& titulo, TTipoEntrada kind, TEntradaTipo tipo, int ancho) {
        auto* e = new TEntrada(&ventana);
        e->SetTipoEntrada(kind);
        // A calendar date field is not given a type here, so the type passed in its call has no
        // effect.
        if (kind != TeFechaCalendar) e->SetTipo(tipo);
        e->SetTitulo(titulo);
        e->SetTituloEsp(110);
        // An option field shows a combo box, so the width goes to that instead of the edit box.
        if (kind == TeOpciones) e->SetComboWidth(ancho);
        else e->SetEdicionWidth(ancho);
        e->Moneda = MEEuros;
        e->SetLongitudEdit(30);
        e->move(10, y);
        // Rows are 30 pixels apart from y = 10, so the ninth and last field stands at 10 + 8 × 30
        // = 250, inside the window's height of 330.
        y += 30;
        campos.push_back(e);
        return e;
    };
    campo(QStringLiteral("Nombre"), TeEdit, Texto, 200)->SetValor(QStringLiteral("Ferretería López"));
    campo(QStringLiteral("Código"), TeEdit, Entero, 60)->SetValor(42);
    campo(QStringLiteral("Importe"), TeEdit, Importe, 100)->SetValor(1234.5);
    // A date value is a whole number in the order year, month, day: 20150105 is shown as
    // 05/01/2015, as checked below.
    campo(QStringLiteral("Fecha"), TeFechaCalendar, Fecha, 90)->SetValor(20150105);
    campo(QStringLiteral("Hora"), TeEdit, Hora, 60)->SetValor(570);
    campo(QStringLiteral("Contraseña"), TeEdit, Contrasena, 100)->SetText(QStringLiteral("SECRETO"));
    TEntrada* opciones = campo(QStringLiteral("Forma de pago"), TeOpciones, Entero, 150);
    opciones->SetItems({QStringLiteral("Contado"), QStringLiteral("Giro"), QStringLiteral("Transferencia")});
    opciones->EntradaenCombo();
    // Options count from 1, so 3 is the third item, Transferencia.
    opciones->SetValor(3);
    TEntrada* marca = campo(QStringLiteral("Exento de IVA"), TeCheck, Texto, 0);
    // An asterisk as text is what ticks the box of a check field.
    marca->SetText(QStringLiteral("*"));
    TEntrada* grande = campo(QStringLiteral("Grande"), TeEdit, Texto, 200);
    grande->SetTamano(TaGrande);
    grande->ColocarControles();
    grande->SetText(QStringLiteral("Texto grande"));
    for (TEntrada* e : campos) e->Pintar();
    ventana.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));

    const QString ruta = QDir(carpeta).filePath(QStringLiteral("entrada_editores.png"));
    const QImage imagen = ventana.grab().toImage();
    ASSERT_TRUE(imagen.save(ruta));
    std::cout << "Captura: " << ruta.toStdString() << std::endl;

    // The picture holds what the form shows: the check mark, the chosen
    // option and the calendar button's glyph.
    EXPECT_EQ(QImage(ruta).size(), imagen.size());
    EXPECT_TRUE(marca->CheckBox()->isChecked());
    EXPECT_EQ(opciones->ComboBox->currentText(), QStringLiteral("Transferencia"));
    // Index 3 is the fourth field created, Fecha; a field added before it would shift this index.
    TEntrada* fecha = campos[3];
    ASSERT_NE(fecha->BotonCal(), nullptr);
    EXPECT_FALSE(fecha->BotonCal()->icon().isNull());
    EXPECT_EQ(fecha->Text(), QStringLiteral("05/01/2015"));

    TVentanaCalendario calendario;
    calendario.Ajustar();
    // A fixed date keeps the selected day of the picture the same whatever day the test runs. The
    // window is opened with show, not through Execute, so no modal loop holds the test.
    calendario.Calendario->setSelectedDate(QDate(2015, 1, 5));
    calendario.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendario));
    const QString rutaCalendario = QDir(carpeta).filePath(QStringLiteral("calendario.png"));
    ASSERT_TRUE(calendario.grab().save(rutaCalendario));
    std::cout << "Captura: " << rutaCalendario.toStdString() << std::endl;
}

}  // namespace
}  // namespace vkt
