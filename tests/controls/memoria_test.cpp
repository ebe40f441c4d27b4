// The memo field: the amount column (sum, pesetas to euros, F11), the
// justification of F8, related memos and the text-properties dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTextBlock>

#include "comun/Entorno.h"
#include "controls/Memoria.h"
#include "platform/db/Conexion.h"

using namespace vkt;

namespace {

// A line of width 60: text in the first 49 characters, the amount in the last 11.
QString Linea(const QString& texto, const QString& importe) {
    // Neither call truncates, so the 49 + 11 split holds only while the text and the amount fit; a
    // longer text would push the amount out of its column.
    return texto.leftJustified(49, ' ') + importe.rightJustified(11, ' ');
}

// Lines count from 0 and the cursor lands at the start of the line. The memo takes the position
// only through setTextCursor, since a QTextCursor built on the document moves on its own.
void CursorEnLinea(TMemoria& m, int linea) {
    QTextCursor c(m.document()->findBlockByNumber(linea));
    m.setTextCursor(c);
}

TEST(Memoria, ColumnaDeImportes) {
    TMemoria m;
    m.SetLines({Linea("Portes", "1.234,50"), Linea("Descuento", "-1.000,00"), Linea("Sin importe", ""),
                "corta", Linea("Otro", "12")});
    // The blank amount and the line too short to reach the amount column add nothing: 1234.5 -
    // 1000 + 12 = 246.5.
    EXPECT_DOUBLE_EQ(m.Calculo(), 1234.5 - 1000 + 12);

    // At 166.386 pesetas per euro, 16638,6 becomes 100,00 and 1.663.860 becomes 10.000,00. A blank
    // amount has to stay blank and not turn into 0,00.
    m.SetLines({Linea("Pesetas", "16638,6"), Linea("Nada", ""), Linea("Miles", "1.663.860")});
    m.DevolverEuros();
    const QStringList l = m.Lines();
    EXPECT_EQ(l[0], Linea("Pesetas", "100,00"));
    EXPECT_EQ(l[1], Linea("Nada", ""));
    EXPECT_EQ(l[2], Linea("Miles", "10.000,00"));

    m.SetLines({Linea("Con importe", "5,00"), "breve"});
    for (int i : {0, 1}) {
        CursorEnLinea(m, i);
        QTest::keyClick(&m, Qt::Key_F11);
    }
    // F11 leaves both lines exactly 49 characters long: the first loses its amount, the short one
    // is padded up to the column.
    EXPECT_EQ(m.Lines(), (QStringList{QString("Con importe").leftJustified(49, ' '), QString("breve").leftJustified(49, ' ')}));
}

TEST(Memoria, JustificarConF8) {
    struct Caso {
        int ancho;
        QString linea, justificada;
    };
    // The text is stretched to MaxLongitud less the 11 characters of the amount. Width 18 gives 7,
    // one more space in each gap; width 19 gives 8, and the odd space goes to the first gap. Width
    // 16 gives 5, which the text already fills. A single word has no gap to widen, and at width 12
    // the text is longer than the target, so both stay as they are.
    for (const Caso& c : {Caso{18, "a b c", "a  b  c"}, Caso{19, "a b c", "a   b  c"}, Caso{16, "a b c", "a b c"},
                          Caso{18, "abc", "abc"}, Caso{12, "a b c", "a b c"}}) {
        SCOPED_TRACE(c.ancho);
        TMemoria m;
        m.MaxLongitud = c.ancho;
        m.SetLines({"otra", c.linea});
        CursorEnLinea(m, 1);
        QTest::keyClick(&m, Qt::Key_F8);
        EXPECT_EQ(m.Lines(), (QStringList{"otra", c.justificada}));
    }
}

class MemoriasRelacionadas : public testing::Test {
protected:
    void SetUp() override {
        descripcion = new TMemoria(&ventana);
        descripcion->setObjectName("Descripcion");
        // The link is the object name of the other memo, which does not exist yet at this point,
        // so both names must match.
        descripcion->MemoRelacionado = "Importes";
        importes = new TMemoria(&ventana);
        importes->setObjectName("Importes");
        importes->move(0, 200);
        ventana.resize(600, 400);
        ventana.show();
        ventana.activateWindow();
        // Focus events need an active window; a failure here keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        descripcion->SetLines({"uno", "dos", "tres"});
        importes->SetLines({"1", "2", "3"});
    }
    QWidget ventana;
    TMemoria *descripcion = nullptr, *importes = nullptr;
};

TEST_F(MemoriasRelacionadas, LasLineasYElCursorVanALaPar) {
    descripcion->setFocus();
    CursorEnLinea(*descripcion, 1);
    QTest::keyClick(descripcion, Qt::Key_Down);
    EXPECT_EQ(descripcion->LineaCursor(), 2);
    EXPECT_EQ(importes->LineaCursor(), 2);

    CursorEnLinea(*descripcion, 1);
    QTest::keyClick(descripcion, Qt::Key_Return);
    EXPECT_EQ(importes->Lines(), (QStringList{"1", "", "2", "3"}));

    descripcion->SetLines({"uno", "", "tres"});
    importes->SetLines({"1", "2", "3"});
    CursorEnLinea(*descripcion, 1);
    QTest::keyClick(descripcion, Qt::Key_Delete);
    EXPECT_EQ(importes->Lines(), (QStringList{"1", "3"}));
}

TEST_F(MemoriasRelacionadas, SalirDeUnaMemoriaDeDetalle) {
    // A local child of the window: it is destroyed before the fixture's window and detaches
    // itself, so it is not deleted twice.
    QLineEdit otro(&ventana);
    otro.show();
    int detalle = 0, salidas = 0;
    for (TMemoria::TiposdeAcceso tipo : {TMemoria::meDetalle, TMemoria::meMaestro}) {
        detalle = 0;
        salidas = 0;
        descripcion->TipodeBarra = tipo;
        // A call with true adds 1 and one with false adds 100, so a total of 1 means a single
        // call, with true.
        descripcion->OnSalidaDetalle = [&](QObject*, bool como) { detalle += como ? 1 : 100; };
        descripcion->OnExit = [&](QObject*) { ++salidas; };
        descripcion->setFocus();
        QApplication::processEvents();
        CursorEnLinea(*descripcion, 1);
        otro.setFocus();
        QApplication::processEvents();
        EXPECT_EQ(detalle, tipo == TMemoria::meDetalle ? 1 : 0);
        EXPECT_EQ(salidas, 1);
        EXPECT_EQ(importes->LineaCursor(), 1);
    }
}

TEST(MemoriaPropiedades, ElDialogoAplicaSoloLoAceptado) {
    TMemoria m;
    m.SetLines({"texto de prueba"});
    QTextCursor c = m.textCursor();
    c.setPosition(0);
    c.setPosition(5, QTextCursor::KeepAnchor);
    m.setTextCursor(c);

    TMemoria::AlMostrarPropiedades = [](TForm_MemoriaPropiedades& d) {
        // PropiedadesTexto returns only once the dialog is closed, so the clicks are queued here
        // and run when the dialog processes its events.
        QTimer::singleShot(0, &d, [&d] {
            d.Negrita->setChecked(true);
            d.TipoLetra->setCurrentIndex(2);  // Arial
            d.Color->setCurrentIndex(2);      // red
            d.BitBtn1->click();
        });
    };
    m.PropiedadesTexto();
    EXPECT_TRUE(m.FNegrita);
    EXPECT_EQ(m.FFuente, "Arial");
    // The colour number keeps red in its lowest byte, so 255 is the QColor(255, 0, 0) checked
    // below.
    EXPECT_EQ(m.FColorFuente, 255);
    QTextCursor dentro(m.document());
    // A cursor reports the format of the character before it: 3 falls inside the selected "texto",
    // 10 in "prueba", outside the selection.
    dentro.setPosition(3);
    EXPECT_EQ(dentro.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(dentro.charFormat().foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(dentro.charFormat().fontFamilies().toStringList().value(0), "Arial");
    dentro.setPosition(10);
    EXPECT_NE(dentro.charFormat().fontWeight(), QFont::Bold);

    // F12 in the dialog closes it without taking anything.
    TMemoria::AlMostrarPropiedades = [](TForm_MemoriaPropiedades& d) {
        QTimer::singleShot(0, &d, [&d] {
            d.Cursiva->setChecked(true);
            QTest::keyClick(&d, Qt::Key_F12);
        });
    };
    m.PropiedadesTexto();
    EXPECT_FALSE(m.FCursiva);
    // The hook is static and would otherwise act on dialogs opened by later tests.
    TMemoria::AlMostrarPropiedades = nullptr;
}

TEST(Memoria, ElEuroYLosAcentosSobrevivenAUnaTablaSQLite) {
    test::CarpetaTemporal carpeta;
    auto c = db::TConexion::SQLite(carpeta.Fichero("trabajo.db3"));
    c->Ejecutar("CREATE TABLE T (COD INTEGER PRIMARY KEY, OBS TEXT)");
    // The euro sign and the long dash lie outside Latin-1, and the line break must come back as
    // two lines.
    const QString texto = QStringLiteral("Precio 10 € — año\nsegunda línea");
    TMemoria m;
    m.SetValor(texto);
    c->Ejecutar("INSERT INTO T (COD, OBS) VALUES (?, ?)", {1, m.Valor()});
    TMemoria leida;
    QVariantList fila;
    ASSERT_TRUE(c->LeerPrimeraFila("SELECT OBS FROM T WHERE COD = ?", {1}, fila));
    leida.SetValor(fila.value(0));
    EXPECT_EQ(leida.Valor().toString(), texto);
    EXPECT_EQ(leida.Lines(), (QStringList{QStringLiteral("Precio 10 € — año"), QStringLiteral("segunda línea")}));
}

}  // namespace
