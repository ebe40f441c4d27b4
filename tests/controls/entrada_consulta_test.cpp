// The lookup field over real company tables: reading a code shows the
// record's description or refuses it, inactive records, two-key lookups,
// in-memory reference files, and the exit of the field typed by the user.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <tuple>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "controls/EnlaceBarra.h"
#include "controls/EntradaConsulta.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

// A bar reduced to what the lookup field asks of it: it keeps the reading flag and the last
// focused field, which the tests set and check directly, answers false to the other questions and
// ignores the other calls.
class BarraPrueba : public QObject, public EnlaceBarra {
public:
    // The object name goes with Barra = 1, which SetUp gives the field. The window passed as
    // parent owns the bar.
    explicit BarraPrueba(QObject* padre) : QObject(padre) { setObjectName(QStringLiteral("Barra1")); }
    bool EstaLeyendo() const override { return leyendo; }
    void SetEstaLeyendo(bool v) override { leyendo = v; }
    void SetHayModificacion(bool) override {}
    bool DesactivarEventos() const override { return false; }
    void SetComponenteFoco(QWidget* c) override { foco = c; }
    bool CampoAtras() const override { return false; }
    void SetCampoAtras(bool) override {}
    void CerrarBarraListados() override {}
    bool leyendo = false;
    QWidget* foco = nullptr;
};

// Each test runs on a fresh company with two tables: 10, looked up by one key, and 13, looked up
// by two. A test adjusts the field's properties, calls RefrescarFicherosTemporales and then sets
// or types a code; the effects are read from the code box, the description and the messages
// recorded in avisos.
class Consulta : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        // Questions are answered no unless a test changes this.
        avisos.respuesta = false;
        QString motivo;
        // When the engine is not available the skip leaves SetUp at once and the test body is not
        // run, so the null pointers below are never used.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(10, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 50),
                                Columna("BAJ", T::Texto, 1)});
        empresa.CrearTabla(13, {Columna("FAM", T::Entero, 0, 1), Columna("SUB", T::Entero, 0, 2),
                                Columna("NOM", T::Texto, 30)});
        auto& c = *empresa.Conexion;
        // The three rows hold the three states of BAJ: null, an asterisk and an empty text. Only
        // the asterisk marks a record as inactive.
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM, BAJ) VALUES (?, ?, ?)", {1, "Ferretería Pérez", QVariant()});
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM, BAJ) VALUES (?, ?, ?)", {2, "Baja S.L.", "*"});
        c.Ejecutar("INSERT INTO EMP010 (COD, NOM, BAJ) VALUES (?, ?, ?)", {3, "Vacía S.A.", ""});
        // SUB 7 exists in two families, so a lookup that ignored the family could show the wrong
        // description.
        c.Ejecutar("INSERT INTO EMP013 (FAM, SUB, NOM) VALUES (?, ?, ?)", {3, 7, "Tornillería"});
        c.Ejecutar("INSERT INTO EMP013 (FAM, SUB, NOM) VALUES (?, ?, ?)", {4, 7, "Otra familia"});

        ventana.resize(700, 200);
        barra = new BarraPrueba(&ventana);
        campo = new TEntradaConsulta(&ventana);
        campo->SetTitulo("Cliente");
        campo->Barra = 1;
        campo->SetTipo(ecEntero);
        campo->FicheroSalida = 10;
        campo->CampoEntrada1 = "COD";
        campo->CampoSalida1 = "NOM";
        otro = new QLineEdit(&ventana);
        otro->move(10, 100);
    }

    // Needed by the tests that depend on focus, since a widget gets the keyboard focus only in the
    // active window. It ends with the focus on the other box, so that going to the field
    // afterwards counts as entering it.
    void Mostrar() {
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
        otro->setFocus();
    }
    // Types a code as a user would: the selection makes the new text replace the old one, and
    // moving the focus away runs the field's exit handling, which SetText alone would not do.
    void Escribir(const QString& texto) {
        campo->Edicion->setFocus(Qt::TabFocusReason);
        campo->Edicion->selectAll();
        QTest::keyClicks(campo->Edicion, texto);
        otro->setFocus(Qt::TabFocusReason);
    }

    // Members are destroyed in reverse order, so the window and its fields go before the message
    // recorder and the company they use.
    test::EmpresaPrueba empresa;
    test::EnServicio<test::AvisosLineaUno> avisos;
    QWidget ventana;
    BarraPrueba* barra = nullptr;
    TEntradaConsulta* campo = nullptr;
    QLineEdit* otro = nullptr;
};

TEST_P(Consulta, UnCodigoConocidoMuestraSuNombreYUnoDesconocidoSeRechaza) {
    // Called once the file and key names are set, because it prepares the lookup from them.
    campo->RefrescarFicherosTemporales();
    struct Caso {
        QString texto;
        QString codigo, salida, mensaje;
    };
    const Caso casos[] = {
        {"1", "1", "Ferretería Pérez", ""},
        {"99", "", "", "Cliente inexistente"},
        {"   ", "", "", ""},  // blanks only: nothing to read
        {"3", "3", "Vacía S.A.", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        avisos.mensajes.clear();
        // A leftover description is put in first, so an empty one afterwards proves that the field
        // cleared it.
        campo->AsignarCampoSalida("anterior");
        campo->SetText(QString());
        campo->SetText(c.texto);
        EXPECT_EQ(campo->Text(), c.codigo);
        EXPECT_EQ(campo->Salida->text(), c.salida);
        EXPECT_EQ(campo->ValorSalida, c.salida);
        EXPECT_EQ(avisos.mensajes.join("|"), c.mensaje);
    }
    // MensajeError names the record in the message.
    campo->MensajeError = "Código de cliente";
    avisos.mensajes.clear();
    campo->SetText("98");
    EXPECT_EQ(avisos.mensajes, QStringList{"Código de cliente inexistente"});

    // With NoExiste, or while the bar fills the screen, an unknown code stays
    // and only the description is cleared; no message either way.
    campo->SetText("1");
    for (bool noExiste : {true, false}) {
        campo->NoExiste = noExiste;
        // Each round turns on just one of the two conditions, so each is shown to be enough alone.
        // The codes differ so that the second round is a new reading.
        barra->leyendo = !noExiste;
        avisos.mensajes.clear();
        campo->SetText(noExiste ? "55" : "56");
        EXPECT_EQ(campo->Text(), noExiste ? "55" : "56");
        EXPECT_EQ(campo->Salida->text(), "");
        EXPECT_TRUE(avisos.mensajes.isEmpty());
    }
}

TEST_P(Consulta, LosRegistrosInactivosSeRechazanSalvoAlLeer) {
    // This kind of field adds the check for inactive records, and its message says Empresa, not
    // the title Cliente given in SetUp.
    campo->SetEntradaEspecial(ecEmpresa);
    campo->RefrescarFicherosTemporales();
    struct Caso {
        QString codigo;
        bool aceptado;
    };
    for (const Caso& c : {Caso{"1", true}, Caso{"2", false}, Caso{"3", true}}) {
        avisos.mensajes.clear();
        campo->SetText(QString());
        campo->SetText(c.codigo);
        EXPECT_EQ(campo->Text(), c.aceptado ? c.codigo : "") << c.codigo.toStdString();
        EXPECT_EQ(avisos.mensajes, c.aceptado ? QStringList{} : QStringList{"Empresa inactiva"});
    }
    barra->leyendo = true;  // a stored record shows its inactive code
    campo->SetText(QString());
    campo->SetText("2");
    EXPECT_EQ(campo->Salida->text(), "Baja S.L.");
}

// Both ends of the period count as active: with ALT 20150101 and BAJ 20150630 user 2 is accepted
// on 30 June and refused on 1 July. A BAJ of 0 means no end, so user 1 is still accepted in 2099
// but not on the day before ALT.
TEST_P(Consulta, UnUsuarioEstaActivoEntreSuAltaYSuBaja) {
    empresa.CrearTabla(21, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 30), Columna("ALT", T::Entero),
                            Columna("BAJ", T::Entero)});
    empresa.Conexion->Ejecutar("INSERT INTO EMP021 (COD, NOM, ALT, BAJ) VALUES (1, 'Sin baja', 20150101, 0)");
    empresa.Conexion->Ejecutar("INSERT INTO EMP021 (COD, NOM, ALT, BAJ) VALUES (2, 'Con baja', 20150101, 20150630)");
    campo->FicheroSalida = 21;
    campo->SetEntradaEspecial(ecUsuario);
    campo->RefrescarFicherosTemporales();
    // Hoy is static and so shared by all lookup fields; it is put back at the end so that later
    // tests see the former date source.
    const auto hoyAnterior = TEntradaConsulta::Hoy;
    struct Caso {
        int hoy;
        QString codigo;
        bool activo;
    };
    for (const Caso& c : {Caso{20141231, "1", false}, Caso{20150101, "1", true}, Caso{20991231, "1", true},
                          Caso{20150630, "2", true}, Caso{20150701, "2", false}}) {
        // The function holds a reference to this round's case, so it must be replaced before the
        // case goes away.
        TEntradaConsulta::Hoy = [&c] { return c.hoy; };
        avisos.mensajes.clear();
        campo->SetText(QString());
        campo->SetText(c.codigo);
        EXPECT_EQ(campo->Text().isEmpty(), !c.activo) << c.hoy << " " << c.codigo.toStdString();
        EXPECT_EQ(avisos.mensajes, c.activo ? QStringList{} : QStringList{"Usuario inactivo"});
    }
    TEntradaConsulta::Hoy = hoyAnterior;
}

TEST_P(Consulta, UnaSubfamiliaSeLeeConLaFamiliaDeOtroCampo) {
    auto* familia = new TEntrada(&ventana);
    familia->SetTipo(Entero);
    familia->SetValor(3);
    campo->FicheroSalida = 13;
    campo->CampoEntrada1 = "FAM";
    campo->CampoEntrada2 = "SUB";
    // The other field supplies the first key, FAM, while the code typed in this one is the second,
    // SUB. Family 3 with code 7 finds Tornillería, family 4 with the same code finds Otra familia,
    // and family 5 has no record.
    campo->EntradaSegundaCampo = familia;
    campo->SetTitulo("Subfamilia");
    campo->RefrescarFicherosTemporales();
    campo->SetText("7");
    EXPECT_EQ(campo->Salida->text(), "Tornillería");
    familia->SetValor(4);
    // The box already holds 7, so it is emptied first to make the same code a new reading with the
    // new family.
    campo->SetText(QString());
    campo->SetText("7");
    EXPECT_EQ(campo->Salida->text(), "Otra familia");
    familia->SetValor(5);
    campo->SetText(QString());
    campo->SetText("7");
    EXPECT_EQ(campo->Text(), "");
    EXPECT_EQ(avisos.mensajes, QStringList{"Subfamilia inexistente"});
    // A constant first key instead of a field.
    campo->EntradaSegundaValor = "4";
    // The family field still holds 5, which has no record, so finding family 4 shows that the
    // constant goes before the field.
    campo->SetText("7");
    EXPECT_EQ(campo->Salida->text(), "Otra familia");
}

TEST_P(Consulta, LaTablaCompartidaDelEscritorioVuelveASuRegistro) {
    if (GetParam() != test::MotorPrueba::Escritorio) GTEST_SKIP() << "desktop tables only";
    campo->RefrescarFicherosTemporales();
    ASSERT_NE(campo->ConsultaFichero, nullptr);
    // The table is left on its last record, code 3. Reading code 1 through the field must not move
    // it, because others may be using the same cursor.
    campo->ConsultaFichero->Last();
    campo->SetText("1");
    EXPECT_EQ(campo->Salida->text(), "Ferretería Pérez");
    EXPECT_EQ(campo->ConsultaFichero->Entero("COD"), 3);
}

TEST_P(Consulta, AlSalirSeNormalizaElCodigoYSeAvisaDelCambio) {
    Mostrar();
    campo->RefrescarFicherosTemporales();
    QStringList eventos;
    campo->OnSalida = [&](QObject*) { eventos << "OnSalida"; };
    campo->OnSalidaModificada = [&](QObject*, int n) { eventos << "OnSalidaModificada " + QString::number(n); };
    campo->OnSalidaconCambio = [&](QObject*) { eventos << "OnSalidaconCambio"; };
    // The number of the key is what OnSalidaModificada receives, hence the 2 in the expected list.
    campo->NumerodeClave = 2;
    // An integer code loses its leading zeros on leaving the field, so 001 becomes 1 before the
    // record is shown.
    Escribir("001");
    EXPECT_EQ(campo->Text(), "1");
    EXPECT_EQ(campo->Salida->text(), "Ferretería Pérez");
    EXPECT_EQ(barra->foco, campo);  // entering makes it the focused field of bar 1
    // The order matters to forms that handle more than one of these: the plain exit comes first,
    // then the two that tell of a change.
    EXPECT_EQ(eventos, (QStringList{"OnSalida", "OnSalidaModificada 2", "OnSalidaconCambio"}));
    eventos.clear();
    campo->Edicion->setFocus(Qt::TabFocusReason);
    otro->setFocus(Qt::TabFocusReason);
    // A visit without typing gives just the plain exit event.
    EXPECT_EQ(eventos, QStringList{"OnSalida"});
    // With Ceros the code is filled up to the edit length: 3 with length 5 becomes 00003 and still
    // finds record 3.
    campo->Ceros = true;
    campo->SetLongitudEdit(5);
    Escribir("3");
    EXPECT_EQ(campo->Text(), "00003");
    EXPECT_EQ(campo->Salida->text(), "Vacía S.A.");
    // Zero counts as no code, so the box is emptied instead of being filled with zeros.
    Escribir("0");
    EXPECT_EQ(campo->Text(), "");
}

TEST_P(Consulta, UnFicheroDeReferenciaEnMemoriaSeConsultaPorSuHueco) {
    // The factory has to be in place before RefrescarFicherosTemporales, which makes the field ask
    // for file 905. Other numbers get a null pointer.
    empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 905) return nullptr;
        auto t = CrearTablaMemoria(QString(), "I_COD*,S30_NOM");
        t->CrearTabla();
        t->AnadirFila({34, "España"});
        t->AnadirFila({33, "Francia"});
        return t;
    };
    campo->FicheroSalida = 905;
    campo->SetTitulo("País");
    campo->RefrescarFicherosTemporales();
    ASSERT_NE(campo->FicheroDataSet, nullptr);
    EXPECT_NE(campo->FicheroSalida, 905);  // the file is addressed by its slot from now on
    EXPECT_EQ(empresa.App->DataSetDeSlot(campo->FicheroSalida), campo->FicheroDataSet);
    ASSERT_TRUE(campo->CampoSalida.has_value());
    // The description field is named after the slot, padded to three digits: slot 7 would give
    // FCDS007NOM.
    EXPECT_EQ(campo->CampoSalida->Nombre, "FCDS" + QString("%1").arg(campo->FicheroSalida, 3, 10, QChar('0')) + "NOM");
    campo->SetText("33");
    EXPECT_EQ(campo->Salida->text(), "Francia");
    campo->SetText("1");
    EXPECT_EQ(avisos.mensajes, QStringList{"País inexistente"});
}

TEST_P(Consulta, UnErrorDeLaBaseDeDatosSeMuestra) {
    campo->RefrescarFicherosTemporales();
    campo->SetText("1");
    // The table is dropped after one good reading, so the next lookup fails in the database
    // itself. The field turns that into a message and an empty box, and the exception does not
    // reach the caller.
    empresa.Conexion->Ejecutar("DROP TABLE EMP010");
    avisos.mensajes.clear();
    campo->SetText("3");
    EXPECT_EQ(campo->Text(), "");
    EXPECT_EQ(avisos.mensajes, QStringList{"Error al leer Cliente"});
}

TEST_P(Consulta, UnNIFSeCompletaOSePreguntaSiMantenerlo) {
    empresa.CrearTabla(45, {Columna("COD", T::Texto, 15, 1), Columna("NOM", T::Texto, 40)});
    empresa.Conexion->Ejecutar("INSERT INTO EMP045 (COD, NOM) VALUES ('12345678Z', 'Con letra')");
    // A record with the wrong letter is stored on purpose, so that a number the user decides to
    // keep can still be found.
    empresa.Conexion->Ejecutar("INSERT INTO EMP045 (COD, NOM) VALUES ('12345678A', 'Letra errónea')");
    Mostrar();
    campo->SetTipo(ecNIF);
    campo->FicheroSalida = 45;
    campo->SetTitulo("N.I.F.");
    campo->NoExiste = true;  // a short number is read again once completed
    campo->RefrescarFicherosTemporales();
    struct Caso {
        const char* escrito;
        bool mantener;
        QString codigo, salida;
        int preguntas;
    };
    // The letter comes from the remainder of the number divided by 23: 12345678 leaves 14, which
    // is Z. A number alone gets it without a question. With another letter the user is asked once:
    // yes keeps the code, in upper case, and no empties the box.
    for (const Caso& c : {Caso{"12345678", false, "12345678Z", "Con letra", 0},
                          Caso{"12345678a", true, "12345678A", "Letra errónea", 1},
                          Caso{"12345678A", false, "", "", 1}}) {
        SCOPED_TRACE(c.escrito);
        avisos.mensajes.clear();
        avisos.respuesta = c.mantener;
        Escribir(c.escrito);
        EXPECT_EQ(campo->Text(), c.codigo);
        EXPECT_EQ(campo->Salida->text(), c.salida);
        EXPECT_EQ(avisos.mensajes.size(), c.preguntas) << avisos.mensajes.join("|").toStdString();
    }
}

TEST_P(Consulta, ElBotonEscribeElCodigoElegidoEnLaVentana) {
    Mostrar();
    campo->RefrescarFicherosTemporales();
    const auto anterior = TEntradaConsulta::VentanaConsulta;
    QVariant eleccion;
    // Replaces the list window for all lookup fields while the test runs. Leaving CodigoLeido
    // untouched stands for closing the window without a choice.
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        if (eleccion.isValid()) d.CodigoLeido = eleccion;
    };
    // No choice on an empty field: the value stays and so does the focus.
    campo->ClickenBoton();
    EXPECT_EQ(campo->Text(), "");
    EXPECT_TRUE(campo->Edicion->hasFocus());
    EXPECT_TRUE(campo->PrimeraPasada);
    // A chosen code is read and the focus moves on as if it had been typed.
    eleccion = 3;
    campo->ClickenBoton();
    EXPECT_EQ(campo->Text(), "3");
    EXPECT_EQ(campo->Salida->text(), "Vacía S.A.");
    EXPECT_TRUE(campo->LecturaF12);
    EXPECT_FALSE(campo->Edicion->hasFocus());
    // A list opened with the cursor in another field (a form's F12 there):
    // the code chosen is read all the same, as a change; the same code
    // chosen again is none.
    int cambios = 0;
    campo->OnSalidaconCambio = [&](QObject*) { ++cambios; };
    for (const auto& [codigo, nombre, veces] : {std::tuple{1, "Ferretería Pérez", 1}, {1, "Ferretería Pérez", 1},
                                                {3, "Vacía S.A.", 2}}) {
        // The focus goes to the other box first, and must still be there after the choice.
        otro->setFocus();
        eleccion = codigo;
        campo->ClickenBoton();
        EXPECT_EQ(campo->Text(), QString::number(codigo));
        EXPECT_EQ(campo->Salida->text(), QString::fromUtf8(nombre));
        // The count runs on across the rounds: the field held 3, so code 1 is the first change,
        // the repeated 1 adds none, and 3 is the second.
        EXPECT_EQ(cambios, veces) << codigo;
        EXPECT_TRUE(otro->hasFocus());
    }
    // The replacement refers to local variables of this test, so it must not stay in place after
    // the test ends.
    TEntradaConsulta::VentanaConsulta = anterior;
}

// Each test of the fixture runs once per engine, and the engine's name becomes part of the test
// name.
INSTANTIATE_TEST_SUITE_P(Motores, Consulta,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

// Properties that need no database.
TEST(ConsultaSinDatos, LaReglaDeInactivosAmpliaLaCondicionDeLaLista) {
    TEntradaConsulta c;
    c.SQLGrid = "TIP=2";
    c.SetEntradaEspecial(ecSubcuenta);
    // The null test is needed because in SQL a comparison with NULL is not true, which would hide
    // records that never had the mark. The brackets keep the OR from letting in rows that fail
    // TIP=2.
    EXPECT_EQ(c.SQLGrid, "TIP=2 AND (NOACT<>'*' OR NOACT IS NULL)");
    c.SetEntradaEspecial(ecSubcuenta);  // the same rule again appends nothing
    EXPECT_EQ(c.SQLGrid, "TIP=2 AND (NOACT<>'*' OR NOACT IS NULL)");
    TEntradaConsulta e;
    e.SetEntradaEspecial(ecEmpresa);
    // With no condition to extend, the rule stands alone without AND, and a company is checked on
    // BAJ instead of NOACT.
    EXPECT_EQ(e.SQLGrid, "(BAJ<>'*' OR BAJ IS NULL)");

    // A field without bar never reads; its value follows its type.
    TEntradaConsulta libre;
    // A file number is set but no bar, so setting a value needs no company or database.
    libre.FicheroSalida = 10;
    libre.SetTipo(ecEntero);
    libre.SetValor(7);
    EXPECT_EQ(libre.Text(), "7");
    EXPECT_EQ(libre.Valor(), QVariant(7));
    int textos = 0;
    libre.OnTexto = [&](QObject*) { ++textos; };
    libre.SetValor(7);  // the same value: no event
    libre.SetValor(8);
    // Setting 7 again gives no event and the change to 8 gives one.
    EXPECT_EQ(textos, 1);

    // The button and the description follow the code box when the caption
    // space changes.
    libre.SetTituloEsp(90);
    libre.show();
    // Pending events are processed so that positions and sizes are settled before they are
    // compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(libre.Boton->x(), libre.Edicion->x() + libre.Edicion->width() + 1);
    EXPECT_EQ(libre.Salida->x(), libre.Boton->x() + libre.Boton->width() + 1);
    // The window width follows the description box; width 1 hides it.
    const int ancho = libre.width();
    libre.SetWidthSalida(1);
    EXPECT_TRUE(libre.Salida->isHidden());
    EXPECT_EQ(libre.width(), ancho - 200);
}

TEST(ConsultaSinDatos, LaVentanaRecibeLasClavesQueFaltanComoColumnasOcultas) {
    const auto anterior = TEntradaConsulta::VentanaConsulta;
    QString recibido;
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) { recibido = d.Campos; };
    struct Caso {
        QString clave, esperado;
    };
    // COD is already in the list, which stays as it is. ART is missing, so it is added at the end
    // with width -1, which keeps it hidden while the window can still return its value.
    for (const Caso& c : {Caso{"COD", "COD(45),NOM(400)"}, Caso{"ART", "COD(45),NOM(400),ART(-1)"}}) {
        TEntradaConsulta campo;
        campo.CamposGrid = "COD(45),NOM(400)";
        campo.CampoEntrada1 = c.clave;
        campo.ClickenBoton();
        EXPECT_EQ(recibido, c.esperado);
    }
    // The replacement writes to a local variable, so the former window function is put back before
    // that goes away.
    TEntradaConsulta::VentanaConsulta = anterior;
}

}  // namespace
