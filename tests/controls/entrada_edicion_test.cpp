// Editing an entry field: the conversions of what is typed, the order of the
// exit events, the keys, the program writes and the calendar button.
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include "app/Aplicacion.h"
#include "comun/AvisosPrueba.h"
#include "controls/Calendario.h"
#include "controls/EnlaceBarra.h"
#include "controls/Entrada.h"
#include "platform/os/Regional.h"
#include "platform/ui/Colores.h"
#include "platform/ui/Avisos.h"

// Readable values in the failure messages.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
static void PrintTo(const QStringList& l, std::ostream* os) { *os << l.join(" | ").toStdString(); }
// The type name goes first because two variants can print the same figure while holding different
// types, which the text alone would not show.
static void PrintTo(const QVariant& v, std::ostream* os) { *os << v.typeName() << " " << v.toString().toStdString(); }

namespace vkt {
namespace {

// The form's bar as the fields see it.
class BarraPrueba : public QObject, public EnlaceBarra {
public:
    // The tests never hand this object to the field. It is a child of the window, carries the name
    // "Barra1", and the tests that need it set campo->Barra = 1; without that they run the field
    // on its own.
    explicit BarraPrueba(QObject* padre) : QObject(padre) { setObjectName(QStringLiteral("Barra1")); }
    bool EstaLeyendo() const override { return leyendo; }
    void SetEstaLeyendo(bool v) override { leyendo = v; }
    void SetHayModificacion(bool v) override { modificado = v; }
    bool DesactivarEventos() const override { return desactivar; }
    void SetComponenteFoco(QWidget* c) override { foco = c; }
    bool CampoAtras() const override { return atras; }
    void SetCampoAtras(bool v) override { atras = v; }
    void CerrarBarraListados() override { listadosCerrados = true; }
    // The tests set leyendo, desactivar and atras to put the bar in a state, and read modificado,
    // foco and listadosCerrados to see what the field told it. The field also writes leyendo and
    // atras, so they are checked afterwards too.
    bool leyendo = false, modificado = false, desactivar = false, atras = false, listadosCerrados = false;
    QWidget* foco = nullptr;
};

// A shown, active form with the field under test, a second control to move
// the focus to, and bar 1.
class Formulario : public ::testing::Test {
public:
    // Builds the window under Spanish regional settings and ends with the focus outside the field,
    // so that the first Entrar of a test is a real change of focus.
    void SetUp() override {
        // The regional settings are global to the process: a copy is kept before they are
        // replaced, and TearDown puts it back so that later tests do not inherit the Spanish
        // formats.
        regional = os::Regional();
        os::Regional() = os::TRegional::Espana();
        ventana.resize(400, 200);
        barra = new BarraPrueba(&ventana);
        campo = new TEntrada(&ventana);
        campo->move(10, 10);
        otro = new QLineEdit(&ventana);
        otro->move(10, 60);
        ventana.show();
        ventana.activateWindow();
        // Qt gives keyboard focus only inside the active window, and activation arrives
        // asynchronously. Without this wait the setFocus calls of the tests could produce no focus
        // events at all.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        otro->setFocus();
    }
    void TearDown() override { os::Regional() = regional; }

    // The Tab reason stands for keyboard entry, on which a QLineEdit selects its whole content.
    // Calling it with the focus already in the field does nothing, so a test must leave before it
    // can enter again.
    void Entrar() { campo->Edicion->setFocus(Qt::TabFocusReason); }
    void Salir() { otro->setFocus(Qt::TabFocusReason); }
    // The user writes the text over what the field shows and leaves it.
    void Escribir(const QString& texto) {
        // setText sends no key events, so the text gets in whole, even one such as "4-2" in an
        // integer field, and it is the conversion on exit that has to deal with it. Tests about
        // single keys use QTest::keyClicks instead.
        Entrar();
        campo->Edicion->setText(texto);
        Salir();
    }
    // Hangs a recorder on the field's events. Arguments become part of the recorded name, so a
    // whole sequence, values included, is compared as one list of strings. The handlers stay
    // installed until a test replaces them, and eventos grows until it is cleared.
    void Anotar() {
        campo->OnExit = [this](QObject*) { eventos.push_back("OnExit"); };
        campo->OnChange = [this](QObject*) { eventos.push_back("OnChange"); };
        campo->OnSalida = [this](QObject*) { eventos.push_back("OnSalida"); };
        campo->OnSalidaconCambio = [this](QObject*) { eventos.push_back("OnSalidaconCambio"); };
        campo->OnTexto = [this](QObject*) { eventos.push_back("OnTexto"); };
        campo->OnSalidaDetalle = [this](QObject*, bool como) { eventos.push_back((como ? "OnSalidaDetalle(1)" : "OnSalidaDetalle(0)")); };
        campo->OnSalidaModificada = [this](QObject*, int n) { eventos.push_back("OnSalidaModificada(" + std::to_string(n) + ")"); };
        // The key is recorded by its code and left unchanged: '5' is 53, Delete 127, and 0 means
        // the key had already been discarded when the handler was called.
        campo->OnValidar = [this](QObject*, QChar& k) { eventos.push_back("OnValidar(" + std::to_string(k.unicode()) + ")"); };
    }

    os::TRegional regional;
    // Owns the bar, the field and the second control as Qt children, so the raw pointers below are
    // never deleted by hand.
    QWidget ventana;
    BarraPrueba* barra = nullptr;
    TEntrada* campo = nullptr;
    QLineEdit* otro = nullptr;
    // Collects the messages the field shows and answers its questions with respuesta. The messages
    // accumulate, so a test clears them before the step it wants to check.
    test::EnServicio<test::AvisosPrimeraLinea> avisos;
    std::vector<std::string> eventos;
};

using Conversiones = Formulario;

TEST_F(Conversiones, LoEscritoSeConvierteAlValorDeSuTipo) {
    const int ano = QDate::currentDate().year();
    // Integer division drops the last two digits: 2031 / 100 * 100 gives 2000. Expected values
    // depend on today's date because a date typed without a year takes the current one, and years
    // 00 to 49 the current century.
    const int siglo = ano / 100 * 100;
    const QString y = QString::number(ano);
    // One row of the table. The last members have defaults, but rows are filled by position, so a
    // row that needs ceros or valorCero must also spell out salida and moneda.
    struct Caso {
        TEntradaTipo tipo;
        QString escrito;
        QString mostrado;
        QVariant valor;
        QString mensaje;  // empty: none
        SalidasFecha salida = TeNormal;
        TMoneda moneda = MEEuros;
        bool ceros = false, valorCero = false;
    };
    // Messages are compared exactly, including the blanks at their ends. The same text serves for
    // 2100, which is divisible by 100 but not by 400 and so has no 29 February, unlike 2000.
    const QString febrero28 = QStringLiteral("El mes de Febrero tiene 28 días ");
    // Values are packed integers for dates: 5 January 2015 is 20150105, March 2015 is 201503 and
    // 29 February is 2 * 100 + 29 = 229. Hours are minutes, so 09:30 is 9 * 60 + 30 = 570 and
    // -01:30 is -90. A refused text leaves the field empty with value 0. Years from 50 up belong
    // to the 1900s, so "50" gives 1950.
    const Caso casos[] = {
        // dates, leap years and two-digit years
        {Fecha, "050115", "05/01/2015", 20150105, {}},
        {Fecha, "0501", "05/01/" + y, ano * 10000 + 105, {}},
        {Fecha, "31022015", "", 0, febrero28},
        {Fecha, "29022000", "29/02/2000", 20000229, {}},
        {Fecha, "29022100", "", 0, febrero28},
        {Fecha, "29022024", "29/02/2024", 20240229, {}},
        {Fecha, "010149", "01/01/" + QString::number(siglo + 49), (siglo + 49) * 10000 + 101, {}},
        {Fecha, "010150", "01/01/1950", 19500101, {}},
        {Fecha, "011315", "", 0, " Mes incorrecto "},
        {Fecha, "310415", "", 0, "El mes de Abril tiene 30 días "},
        {Fecha, "050115", "5-ene-2015", 20150105, {}, TeCorta},
        {Fecha, "7-mar-2016", "7-mar-2016", 20160307, {}, TeCorta},
        {Fecha, "5 de Enero de 2015", "5 de Enero de 2015", 20150105, {}, TeLarga},
        // hours
        {Hora, "0930", "09:30h", 570, {}},
        {Hora, "2400", "", 0, " Hora incorrecta "},
        {Hora, "0960", "", 0, " Minutos incorrectos "},
        {Hora, "-0130", "-01:30h", -90, {}},
        {MesDia, "2902", "29/02", 229, {}},
        {MesDia, "3104", "", 0, "El mes de Abril tiene 30 días "},
        {AnoMes, "0315", "03/2015", 201503, {}},
        {AnoMes, "1315", "", 0, " Mes incorrecto "},
        // amounts in euros; operators are worked out, never run together
        {Importe, "1234.5", "1.234,50", 1234.5, {}},
        {Importe, "1234,5", "1.234,50", 1234.5, {}},
        {Importe, "-7", "-7,00", -7.0, {}},
        {Importe, "0", "", 0.0, {}},
        {Importe, "1,2,3", "", 0.0, " Importe incorrecto "},
        {Importe, "12*3", "36,00", 36.0, {}},
        {Importe, "=10/4", "2,50", 2.5, {}},
        {Importe, "100-2.5", "97,50", 97.5, {}},
        {Importe, "=", "", 0.0, " Importe incorrecto "},
        {Importe, "5/0", "", 0.0, " Importe incorrecto "},
        {Importe, "-", "", 0.0, " Importe incorrecto "},
        {Importe, "1234567", "1.234.567", 1234567.0, {}, TeNormal, MEPesetas},
        // numbers
        {Numero, "3.5", "3,5", 3.5, {}},
        {Numero, "-2,25", "-2,25", -2.25, {}},
        {Numero, "1.2,3", "", 0.0, " Número incorrecto "},
        {Numero, "-", "", 0.0, " Número incorrecto "},
        {Cientifico, "3.5", "3,500000", 4500000.0, {}},
        {Cientifico, "-3.5", "-3,500000", -4500000.0, {}},
        // integers with zeros
        {Entero, "42", "000042", 42, {}, TeNormal, MEEuros, true},
        {Entero, "0", "", 0, {}},
        {Entero, "0", "0", 0, {}, TeNormal, MEEuros, false, true},
        {Entero, "4-2", "", 0, " Número incorrecto "},
        {EnteroLargo, "123456789012", "123456789012", 123456789012.0, {}},
        // checked texts
        {email, "ana@correo.es", "ana@correo.es", "ana@correo.es", {}},
        {email, "ana@", "", "", "Formato de e-mail incorrecto"},
        {NIF, "12345678Z", "12345678Z", "12345678Z", {}},
    };
    for (const Caso& c : casos) {
        const std::string nombre = std::to_string(int(c.tipo)) + " '" + c.escrito.toStdString() + "'";
        // Type, format and length are set before writing, because the conversion that uses them
        // runs when Escribir leaves the field.
        campo->SetTipo(c.tipo);
        campo->SalidaFecha = c.salida;
        campo->Moneda = c.moneda;
        campo->Ceros = c.ceros;
        campo->ValorCero = c.valorCero;
        // Six is the width up to which 42 is padded, giving "000042". Twenty leaves room for the
        // longest text of the table, "5 de Enero de 2015", with 18 characters.
        campo->SetLongitudEdit(c.ceros ? 6 : 20);
        avisos.mensajes.clear();
        Escribir(c.escrito);
        EXPECT_EQ(campo->Text(), c.mostrado) << nombre;
        EXPECT_EQ(campo->Edicion->text(), c.mostrado) << nombre;
        EXPECT_EQ(campo->Valor(), c.valor) << nombre;
        EXPECT_EQ(avisos.mensajes, c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje}) << nombre;
        // A refused text puts the focus back in the field.
        EXPECT_EQ(campo->Edicion->hasFocus(), !c.mensaje.isEmpty()) << nombre;
        // After a refused text the focus is back in the field, and the next Escribir would not
        // enter it anew. For the accepted rows the focus is already outside and this does nothing.
        Salir();
        // A null value empties the field, so a row does not start from the result of the one
        // before.
        campo->SetValor(QVariant());
        campo->SetLongitudEdit(10);
    }
}

TEST_F(Conversiones, UnNIFErroneoSeConservaOSeVaciaSegunLaRespuesta) {
    campo->SetTipo(NIF);
    for (bool mantener : {true, false}) {
        // The reply given to the confirmation question: true keeps the wrong number, false empties
        // the field.
        avisos.respuesta = mantener;
        avisos.mensajes.clear();
        Escribir(QStringLiteral("12345678A"));
        // Stops the test here if there is no message, since the next line reads the first one.
        ASSERT_EQ(avisos.mensajes.size(), 1);
        EXPECT_TRUE(avisos.mensajes[0].endsWith(QStringLiteral(" / Confirme si desea mantener el N.I.F. que ha indicado")));
        EXPECT_EQ(campo->Text(), mantener ? QStringLiteral("12345678A") : QString());
        Salir();
    }
    // While the bar reads a record nothing is checked.
    campo->Barra = 1;
    // The reply left by the loop is false, so if the question were still asked the text would be
    // emptied and the last check would fail.
    barra->leyendo = true;
    avisos.mensajes.clear();
    Escribir(QStringLiteral("12345678A"));
    EXPECT_TRUE(avisos.mensajes.isEmpty());
    EXPECT_EQ(campo->Text(), QStringLiteral("12345678A"));
}

TEST_F(Conversiones, AlEntrarSeEditaLaFormaSinSeparadores) {
    struct Caso {
        TEntradaTipo tipo;
        QString escrito, edicion;
    };
    // The edited form differs from both the typed and the shown one. "050115" shows 05/01/2015 and
    // is edited as 05012015, with the century filled in; "1234,5" shows 1.234,50 and is edited as
    // 1234.5, with a decimal point and no padding zero.
    for (const Caso& c : {Caso{Fecha, "050115", "05012015"}, Caso{Hora, "-0130", "-0130"}, Caso{AnoMes, "0315", "032015"},
                          Caso{MesDia, "2902", "2902"}, Caso{Importe, "1234,5", "1234.5"}, Caso{Numero, "-2,25", "-2.25"}}) {
        campo->SetTipo(c.tipo);
        campo->HorasNegativas = true;
        Escribir(c.escrito);
        const QVariant valor = campo->Valor();
        Entrar();
        EXPECT_EQ(campo->Edicion->text(), c.edicion) << c.escrito.toStdString();
        // The whole text is selected on entry, so the first key typed replaces it.
        EXPECT_EQ(campo->Edicion->selectedText(), c.edicion);
        // Leaving again without touching it keeps value and display.
        Salir();
        EXPECT_EQ(campo->Valor(), valor) << c.escrito.toStdString();
        campo->SetValor(QVariant());
    }
}

TEST_F(Formulario, EscriturasPorProgramaYVueltaCientifica) {
    struct Caso {
        TEntradaTipo tipo;
        QVariant valor;
        QString mostrado;
        // What is read back, kept apart from the value written because they differ when the write
        // is not accepted: 6000 minutes reads back as 0.
        QVariant leido;
    };
    campo->Moneda = MEEuros;
    // In the Cientifico rows the shown figure is the value in millions less one, with the sign put
    // back: 4500000 gives 4.5 - 1 = 3.5, and 1234567 gives 0.234567. MesDia keeps the month first,
    // so 1231 shows as 31/12.
    const Caso casos[] = {
        {Cientifico, 4500000.0, "3,500000", 4500000.0},
        {Cientifico, -4500000.0, "-3,500000", -4500000.0},
        {Cientifico, 1234567.0, "0,234567", 1234567.0},
        {Importe, 1234.5, "1.234,50", 1234.5},
        {Numero, 0.1, "0,1", 0.1},
        {Fecha, 20240229, "29/02/2024", 20240229},
        {Hora, -90, "-01:30h", -90},
        {Hora, 6000, "", 0},  // 100 hours cannot be a time of day
        {AnoMes, 201503, "03/2015", 201503},
        {MesDia, 1231, "31/12", 1231},
        {Entero, 7, "7", 7},
        {Texto, "abc", "abc", "abc"},
    };
    for (const Caso& c : casos) {
        campo->SetTipo(c.tipo);
        campo->SetValor(c.valor);
        EXPECT_EQ(campo->Text(), c.mostrado) << c.mostrado.toStdString();
        EXPECT_EQ(campo->Valor(), c.leido) << c.mostrado.toStdString();
        // Entering and leaving untouched gives the same value back.
        Entrar();
        Salir();
        EXPECT_EQ(campo->Valor(), c.leido) << c.mostrado.toStdString();
        EXPECT_EQ(campo->Text(), c.mostrado);
        campo->SetValor(QVariant());
        EXPECT_EQ(campo->Text(), QString());
    }
    // Integers: zeros up to the edit length; with ValorCero 0 shows and -1 empties.
    campo->SetTipo(Entero);
    campo->Ceros = true;
    campo->SetLongitudEdit(6);
    campo->SetVe(42);
    EXPECT_EQ(campo->Text(), QStringLiteral("000042"));
    campo->Ceros = false;
    campo->ValorCero = true;
    campo->SetVe(0);
    EXPECT_EQ(campo->Text(), QStringLiteral("0"));
    campo->SetVe(-1);
    EXPECT_EQ(campo->Text(), QString());
}

// What the field shows is whole: an amount formatted longer than the digits
// typed, a long text from its start; typing stops at the field's length and
// a paste that would pass it is refused, the text left as it was.
TEST_F(Formulario, LoMostradoCabeEnteroYLoPegadoQueNoCabeSeRechaza) {
    campo->Moneda = MEEuros;
    campo->SetTipo(Importe);
    // The length limits what is typed, not what is shown: the formatted amount below takes 17
    // characters in a field of 10.
    campo->SetLongitudEdit(10);
    campo->SetValor(15125000000.0);
    EXPECT_EQ(campo->Text(), QStringLiteral("15.125.000.000,00"));
    EXPECT_EQ(campo->Edicion->text(), QStringLiteral("15.125.000.000,00"));
    // Even without separators the amount has 11 digits, one more than the length. If the edited
    // form were cut to 10, leaving untouched would store a different amount.
    Entrar();
    Salir();
    EXPECT_DOUBLE_EQ(campo->V(), 15125000000.0);

    campo->SetTipo(Texto);
    campo->SetLongitudEdit(40);
    campo->SetValor(QStringLiteral("FERRETERIA Y SUMINISTROS DE MARIA GARCIA SL").left(40));
    // Makes the box narrower than the text. A QLineEdit scrolls to keep its cursor in view, so the
    // cursor position decides which part is seen.
    campo->Edicion->resize(80, campo->Edicion->height());
    EXPECT_EQ(campo->Edicion->cursorPosition(), 0);  // the start shows, not "RIA GARCIA SL"
    // Typing stops at the length.
    campo->SetValor(QString());
    campo->SetLongitudEdit(5);
    Entrar();
    QTest::keyClicks(campo->Edicion, QStringLiteral("1234567"));
    EXPECT_EQ(campo->Edicion->text(), QStringLiteral("12345"));
    // A paste that does not fit changes nothing and says so; one that fits goes in.
    campo->Edicion->setText(QStringLiteral("AB"));
    // "AB" plus these five characters makes 7, over the limit of 5. A paste cut to fit would have
    // left "ABCDE", so finding "AB" afterwards proves it was refused whole.
    QGuiApplication::clipboard()->setText(QStringLiteral("CDEFG"));
    avisos.mensajes.clear();
    QTest::keySequence(campo->Edicion, QKeySequence::Paste);
    EXPECT_EQ(campo->Edicion->text(), QStringLiteral("AB"));
    EXPECT_EQ(avisos.mensajes, QStringList{QStringLiteral("El valor no cabe en el campo")});
    // Two characters plus three reach the limit of 5 exactly, which is still accepted.
    QGuiApplication::clipboard()->setText(QStringLiteral("CDE"));
    avisos.mensajes.clear();
    QTest::keySequence(campo->Edicion, QKeySequence::Paste);
    EXPECT_EQ(campo->Edicion->text(), QStringLiteral("ABCDE"));
    EXPECT_TRUE(avisos.mensajes.isEmpty());
    Salir();
}

TEST_F(Formulario, UnaEscrituraDeNumeroAvisaALaBarraSalvoSiEsElMismoValor) {
    // The handlers are installed before the field is set up, and eventos is not cleared before the
    // first check, so it also requires that SetTipo fires nothing.
    Anotar();
    campo->SetTipo(Importe);
    campo->Moneda = MEEuros;
    campo->Barra = 1;
    campo->TipodeBarra = Detalle;
    campo->SetValor(12.5);
    campo->SetValor(12.5);  // the same value: nothing happens
    // One pair of events for two equal writes. The 0 marks a write by program; leaving a detail
    // field by keyboard gives OnSalidaDetalle(1).
    EXPECT_EQ(eventos, (std::vector<std::string>{"OnSalidaDetalle(0)", "OnTexto"}));
    eventos.clear();
    // With events disabled in the bar the handlers stay silent, but the text must still follow the
    // value.
    barra->desactivar = true;
    campo->SetValor(13.0);
    EXPECT_TRUE(eventos.empty());
    EXPECT_EQ(campo->Text(), QStringLiteral("13,00"));
}

using Salida = Formulario;

TEST_F(Salida, OrdenDeLosEventosAlSalir) {
    struct Caso {
        const char* nombre;
        TEntradaTipo tipo;
        TiposdeAcceso acceso;
        std::function<void(Formulario&)> accion;  // while in the field
        std::vector<std::string> esperados;
    };
    // The lambda returned keeps only the pointer, so the text must outlive it; the string literals
    // of the table do.
    const auto teclas = [](const char* t) { return [t](Formulario& f) { QTest::keyClicks(f.campo->Edicion, t); }; };
    // Each accepted key gives OnValidar and then OnChange. OnSalidaModificada and
    // OnSalidaconCambio follow only when the exit leaves a changed value: the date 31/02/15 is
    // refused, so they are missing although every key changed the text. A letter in an integer
    // field reaches OnValidar as 0 and counts as untouched.
    const Caso casos[] = {
        {"sin tocar", Texto, Maestro, [](Formulario&) {}, {"OnExit", "OnSalida"}},
        {"sin tocar en detalle", Texto, Detalle, [](Formulario&) {}, {"OnExit", "OnSalidaDetalle(1)", "OnSalida"}},
        {"una cifra", Entero, Maestro, teclas("5"),
         {"OnValidar(53)", "OnChange", "OnExit", "OnSalida", "OnSalidaModificada(2)", "OnSalidaconCambio"}},
        {"tecla Supr", Texto, Maestro, [](Formulario& f) { QTest::keyClick(f.campo->Edicion, Qt::Key_Delete); },
         {"OnValidar(127)", "OnChange", "OnExit", "OnSalida", "OnSalidaModificada(2)", "OnSalidaconCambio"}},
        {"letra en entero", Entero, Maestro, teclas("a"), {"OnValidar(0)", "OnExit", "OnSalida"}},
        {"fecha rechazada", Fecha, Detalle, teclas("310215"),
         {"OnValidar(51)", "OnChange", "OnValidar(49)", "OnChange", "OnValidar(48)", "OnChange", "OnValidar(50)",
          "OnChange", "OnValidar(49)", "OnChange", "OnValidar(53)", "OnChange", "OnExit", "OnSalidaDetalle(1)",
          "OnSalida"}},
    };
    for (const Caso& c : casos) {
        campo->SetTipo(c.tipo);
        campo->TipodeBarra = c.acceso;
        // This number comes back as the argument of OnSalidaModificada, hence the (2) in the
        // expected lists.
        campo->NumerodeClave = 2;
        Entrar();
        // Repeated for each case because OnValidar is removed at the end of the previous one. The
        // other handlers stay, so from the second case on the comparison also covers the cleanup,
        // SetTipo and Entrar, which must fire nothing.
        Anotar();
        c.accion(*this);
        Salir();
        EXPECT_EQ(eventos, c.esperados) << c.nombre;
        eventos.clear();
        campo->OnValidar = nullptr;
        // The refused date has put the focus back in the field; it must be outside before the
        // value is emptied.
        Salir();
        campo->SetValor(QVariant());
    }
    // The letter never reached the edit box.
    campo->SetTipo(Entero);
    Entrar();
    QTest::keyClicks(campo->Edicion, "1a2");
    EXPECT_EQ(campo->Edicion->text(), QStringLiteral("12"));
}

TEST_F(Salida, OtraVentanaActivaNoSacaDelCampo) {
    Entrar();
    Anotar();
    QWidget dialogo;
    dialogo.show();
    dialogo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    dialogo.close();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    // Activating another window takes the keyboard focus away, yet the user has not left the
    // field, so no exit event may fire. The exit comes once, with the real change of focus below.
    EXPECT_TRUE(eventos.empty());
    ASSERT_TRUE(campo->Edicion->hasFocus());
    Salir();
    EXPECT_EQ(eventos, (std::vector<std::string>{"OnExit", "OnSalida"}));
}

TEST_F(Salida, ElProgramaMueveElFocoMientrasOtraVentanaEstaActivaYElCampoSale) {
    Entrar();
    Anotar();
    // Children added to a window that is already visible have to be shown explicitly. This field
    // has no handlers, so the events recorded belong to the first one alone.
    auto* segundo = new TEntrada(&ventana);
    segundo->move(10, 110);
    segundo->show();
    QWidget dialogo;
    dialogo.show();
    dialogo.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialogo));
    // The first field has already lost the keyboard to the dialog without counting as left. When
    // its window becomes active again the focus goes to the second field, so the pending exit must
    // still be delivered, once, and the entry highlight removed.
    segundo->Foco();  // the save, after its question, goes to the next record's first field
    dialogo.close();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    EXPECT_EQ(eventos, (std::vector<std::string>{"OnExit", "OnSalida"}));
    EXPECT_FALSE(campo->Etiqueta->font().underline());
    EXPECT_TRUE(segundo->Etiqueta->font().underline());
    EXPECT_EQ(campo->Edicion->palette().color(QPalette::Base), ui::ColorDesdeBGR(campo->ColorCampoNormal));
}

TEST_F(Salida, EntrarAvisaALaBarraYSalirLimpiaElCampoAtras) {
    campo->Barra = 1;
    barra->atras = true;
    Entrar();
    EXPECT_TRUE(barra->listadosCerrados);
    // The bar is given the whole field, not the edit box inside it that holds the Qt focus.
    EXPECT_EQ(barra->foco, campo);
    EXPECT_TRUE(campo->Etiqueta->font().underline());
    Salir();
    EXPECT_FALSE(barra->atras);
    EXPECT_FALSE(campo->Etiqueta->font().underline());
}

TEST_F(Salida, ElValidadorPuedeCambiarLaTecla) {
    campo->SetTipo(Texto);
    // The key comes by reference and whatever the handler leaves in it is what gets written; a
    // null character drops it. So "axbz" ends as "ayb".
    campo->OnValidar = [](QObject*, QChar& k) {
        if (k == u'x') k = u'y';
        if (k == u'z') k = QChar();
    };
    Entrar();
    QTest::keyClicks(campo->Edicion, "axbz");
    EXPECT_EQ(campo->Edicion->text(), QStringLiteral("ayb"));
}

TEST_F(Formulario, CasillaYListaDeOpciones) {
    campo->Barra = 1;
    campo->SetTipoEntrada(TeCheck);
    // A click by the user marks the record modified, unless the bar reads.
    QTest::mouseClick(campo->CheckBox(), Qt::LeftButton, {}, QPoint(6, campo->CheckBox()->height() / 2));
    // A ticked box has the text "*" and an unticked one the empty text.
    EXPECT_EQ(campo->Text(), QStringLiteral("*"));
    EXPECT_TRUE(campo->Cambiado());
    EXPECT_TRUE(barra->modificado);
    barra->modificado = false;
    // The second click unticks the box, so the text does change; it is the reading flag alone that
    // keeps the record from being marked.
    barra->leyendo = true;
    QTest::mouseClick(campo->CheckBox(), Qt::LeftButton, {}, QPoint(6, campo->CheckBox()->height() / 2));
    EXPECT_EQ(campo->Text(), QString());
    EXPECT_FALSE(barra->modificado);
    // A program write of the value does not mark it either, and the bar's
    // reading flag comes back as it was.
    barra->leyendo = false;
    campo->SetValor(QStringLiteral("*"));
    EXPECT_TRUE(campo->CheckBox()->isChecked());
    EXPECT_FALSE(barra->modificado);
    EXPECT_FALSE(barra->leyendo);

    // Lives on the stack although it has a parent: it is destroyed at the end of the test, before
    // the window, and Qt then takes it off the parent's list.
    TEntrada opciones(&ventana);
    opciones.SetTipoEntrada(TeOpciones);
    opciones.SetTipo(Entero);
    opciones.SetItems({QStringLiteral("Uno"), QStringLiteral("Dos")});
    opciones.EntradaenCombo();
    opciones.show();
    // Starts on a real option, so that Backspace has something to change when it moves to the
    // empty item at index 0.
    opciones.SetText(QStringLiteral("2"));
    opciones.ComboBox->setFocus();
    // Backspace takes the empty first item.
    QTest::keyClick(opciones.ComboBox, Qt::Key_Backspace);
    EXPECT_EQ(opciones.Valor(), QVariant(0));
    EXPECT_EQ(opciones.ComboBox->currentIndex(), 0);
    EXPECT_TRUE(opciones.Cambiado());
}

TEST_F(Formulario, ElBotonDelCalendarioEscribeLaFechaYAvisaSiempreDelCambio) {
    campo->SetTipoEntrada(TeFechaCalendar);
    ASSERT_NE(campo->BotonCal(), nullptr);
    EXPECT_FALSE(campo->BotonCal()->icon().isNull());
    Anotar();
    campo->OnValidar = nullptr;
    const QDate hoy = QDate::currentDate();
    for (int vez = 0; vez < 2; ++vez) {
        // The click on the button does not return until the modal calendar closes, so the answer
        // is queued first and runs inside the calendar's own event loop. Queued after the click,
        // it would never run.
        QTimer::singleShot(0, [] {
            auto* v = dynamic_cast<TVentanaCalendario*>(QApplication::activeModalWidget());
            ASSERT_NE(v, nullptr);
            QTest::mouseClick(v->BotonHoy, Qt::LeftButton);
        });
        eventos.clear();
        QTest::mouseClick(campo->BotonCal(), Qt::LeftButton);
        EXPECT_EQ(campo->Vf(), hoy.year() * 10000 + hoy.month() * 100 + hoy.day());
        EXPECT_EQ(campo->Text(), hoy.toString(QStringLiteral("dd/MM/yyyy")));
        // Choosing the same date again still counts as a change.
        ASSERT_GE(eventos.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(eventos.begin(), eventos.begin() + 3),
                  (std::vector<std::string>{"OnSalida", "OnSalidaModificada(0)", "OnSalidaconCambio"}));
        EXPECT_FALSE(campo->Edicion->hasFocus());
    }
    // Cancelled: nothing happens. The window stays inside the screen.
    TAplicacion app;
    // A small simulated screen forces the window to be moved: the position expected at the end is
    // (200 - 181, 250 - 235) = (19, 15).
    app.AnchuraPantalla = 200;
    app.AlturaPantalla = 250;
    QPoint posicion;
    QTimer::singleShot(0, [&posicion] {
        // The position is read before Escape, while the window still exists. The captured variable
        // stays valid because the click below blocks until the window is closed.
        posicion = QApplication::activeModalWidget()->pos();
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
    });
    // Cleared before the write, so the check also requires that SetValor fires nothing here, where
    // no bar is assigned.
    eventos.clear();
    campo->SetValor(20150105);
    QTest::mouseClick(campo->BotonCal(), Qt::LeftButton);
    EXPECT_TRUE(eventos.empty());
    EXPECT_EQ(campo->Vf(), 20150105);
    EXPECT_EQ(posicion, QPoint(200 - 181, 250 - 235));
}

}  // namespace
}  // namespace vkt

namespace vkt {
namespace {

// Amounts and quantities of up to 15 significant digits keep every digit
// and their decimals: written by program, entered and left untouched, or
// typed; the value is the figure as written, to its decimals.
TEST_F(Formulario, LasCifrasLargasConservanSusDecimales) {
    campo->Moneda = MEEuros;
    struct Caso {
        TEntradaTipo tipo;
        double valor;
        QString mostrado, editado;
    };
    // Importe groups thousands and shows two decimals; Numero does neither and shows the decimals
    // it has. The edited form has no separators in either type and drops trailing zeros.
    const Caso casos[] = {
        {Importe, 4200000046.5, "4.200.000.046,50", "4200000046.5"},
        {Importe, 882000009.77, "882.000.009,77", "882000009.77"},
        {Importe, 5082000056.27, "5.082.000.056,27", "5082000056.27"},
        {Importe, -123456789012.34, "-123.456.789.012,34", "-123456789012.34"},
        {Numero, 1000000000.0, "1000000000", "1000000000"},
        {Numero, 1234567890.125, "1234567890,125", "1234567890.125"},
    };
    for (const Caso& c : casos) {
        campo->SetTipo(c.tipo);
        // The edited form "-123456789012.34" has 16 characters, one over this length, and must
        // still appear whole because the program wrote it and nobody typed it.
        campo->SetLongitudEdit(15);
        campo->SetV(c.valor);
        EXPECT_EQ(campo->Text(), c.mostrado);
        EXPECT_DOUBLE_EQ(campo->V(), c.valor) << c.mostrado.toStdString();
        Entrar();
        EXPECT_EQ(campo->Edicion->text(), c.editado);
        Salir();
        EXPECT_EQ(campo->Text(), c.mostrado);
        EXPECT_DOUBLE_EQ(campo->V(), c.valor) << c.mostrado.toStdString();
        campo->SetValor(QVariant());
    }
    // Typed: the figure as written.
    campo->SetTipo(Importe);
    Escribir(QStringLiteral("4200000046,50"));
    EXPECT_EQ(campo->Text(), QStringLiteral("4.200.000.046,50"));
    // Compared exactly: a figure ending in .5 has an exact binary form at this size, so the
    // conversion has no rounding to excuse.
    EXPECT_EQ(campo->V(), 4200000046.5);
    campo->SetTipo(Numero);
    campo->SetLongitudEdit(10);
    campo->SetValor(QVariant());
    Entrar();
    // Thirteen digits are typed and the last three are not taken. Value and text must agree on the
    // ten that remain.
    QTest::keyClicks(campo->Edicion, QStringLiteral("1234567890123"));
    Salir();
    // A box of 10 takes 10 digits: what it shows is what it keeps.
    EXPECT_EQ(campo->Text(), QStringLiteral("1234567890"));
    EXPECT_EQ(campo->V(), 1234567890.0);
}

}  // namespace
}  // namespace vkt
