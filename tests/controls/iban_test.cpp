// The IBAN field: Spanish account codes and IBANs, foreign IBANs by the
// country table, the bank name, and what a record read keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "controls/Iban.h"
#include "data/TablasMemoria.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

// Stands in for the record bar. Tests switch leyendo by hand to tell the field that a record is
// being read, which turns off the checks that typing goes through.
class BarraPrueba : public QObject, public EnlaceBarra {
public:
    // The name is what ties it to the field: tests that need the bar set campo->Barra to 1, and
    // the field looks for Barra1 on its own form.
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

// A window with the IBAN field, a bar and a second editor to move the focus to, over a test
// company. The field's lookups and messages go to in-memory tables and a recorder, so a test can
// read what the user would have been told.
class Iban : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        // A skip returns from SetUp here and the test body does not run, so the widget pointers
        // may stay null.
        if (!empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        // Replaces the source of the numbered tables: 912 gives countries, 913 gives banks and any
        // other number gives null. It is set before the field is created, so no lookup can reach
        // another source. Row values follow the column order of the definition string.
        empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
            if (n == 912) {  // countries
                auto t = CrearTablaMemoria(QString(), "I_COD*,S30_NOM,S2_PAIFIS,S1_PARA,S1_EUR,S3_ISO3");
                t->Open();
                t->AnadirFila({76, "BRASIL", "BR", "", "", "BRA"});
                t->AnadirFila({250, "FRANCIA", "FR", "", "*", "FRA"});
                return t;
            }
            if (n != 913) return nullptr;
            auto t = CrearTablaMemoria(QString(), "I_COD*,S40_NOM");
            t->Open();
            // The bank is found by the first four digits of the account: 2100 in 2100 0418 4502
            // 0005 1332 gives CAIXABANK.
            t->AnadirFila({2100, "CAIXABANK"});
            return t;
        };
        ventana.resize(500, 100);
        barra = new BarraPrueba(&ventana);
        campo = new TIban(&ventana);
        // Exists to take the focus, since the field checks what was typed when it loses it.
        otro = new QLineEdit(&ventana);
        otro->move(0, 50);
        ventana.show();
        ventana.activateWindow();
        // Focus changes only reach the widgets of an active window, and without them no check on
        // leaving would run.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
    // Types the text into the field and leaves it, as the user does.
    void Escribir(const QString& t) {
        campo->Edicion->setFocus();
        QApplication::processEvents();
        // Typing then replaces whatever the field shows on entry instead of adding to it.
        campo->Edicion->selectAll();
        QTest::keyClicks(campo->Edicion, t);
        // Leaving is what starts the check, the grouping in fours and the lookup of the bank or
        // country name. The events are processed so that all of it is done before the caller
        // looks.
        otro->setFocus();
        QApplication::processEvents();
    }
    // Members are destroyed in reverse order, so the window and the widgets it owns go before the
    // message recorder and the company they use.
    test::EmpresaPrueba empresa;
    test::EnServicio<test::AvisosPrimeraLinea> avisos;
    QWidget ventana;
    BarraPrueba* barra = nullptr;
    TIban* campo = nullptr;
    QLineEdit* otro = nullptr;
};

TEST_F(Iban, ComprobacionAlSalirDelCampo) {
    struct Caso {
        QString escrito, valor, mostrado, salida, aviso;
    };
    // The failing rows are one or more characters short: the German one has 21 of 22, the Spanish
    // account code 19 of 20 and the ES one 16 of 24. A wrong length empties the field with a
    // message and no question, unlike wrong check digits.
    const Caso casos[] = {
        // A Spanish account code is shown as its IBAN; the value stays the code.
        {"21000418450200051332", "21000418450200051332", "ES91 2100 0418 4502 0005 1332", "CAIXABANK", ""},
        {"ES9121000418450200051332", "ES9121000418450200051332", "ES91 2100 0418 4502 0005 1332", "CAIXABANK", ""},
        {"ES91210004184502", "", "", "", "Formato de IBAN incorrecto (24 caracteres)"},
        {"DE89370400440532013000", "DE89370400440532013000", "DE89 3704 0044 0532 0130 00", "IBAN de Alemania", ""},
        {"DE8937040044053201300", "", "", "", "Formato de IBAN incorrecto (22 caracteres)"},
        {"DK5000400440116243", "DK5000400440116243", "DK50 0040 0440 1162 43", "IBAN de Dinamarca", ""},
        {"XX12345678", "", "", "", ""},  // unknown country: emptied without a message
        {"2100041845020005133", "", "", "", "Formato de CCC incorrecto (20 dígitos)"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.escrito.toStdString());
        // Text and messages of the previous case must go, or a case that does nothing would pass
        // on leftovers.
        campo->SetText(QString());
        avisos.mensajes.clear();
        Escribir(c.escrito);
        EXPECT_EQ(campo->Valor().toString(), c.valor);
        EXPECT_EQ(campo->Edicion->text(), c.mostrado);
        EXPECT_EQ(campo->Salida->text(), c.salida);
        // QList::value gives a default string when there is no message, so the silent cases need
        // no size check.
        EXPECT_EQ(avisos.mensajes.value(0), c.aviso);
    }
}

// Valid IBANs of countries beyond the first table, the longest of them too;
// the check digits were verified apart with the ISO 13616 rule.
struct IbanPais {
    // The same account in four views: iban as stored, agrupado as shown in groups of four, salida
    // as the text beside the field, and cambiado with one character altered. The alteration keeps
    // the length, so only the check digits can reject it.
    QString iban, agrupado, salida, cambiado;
};
const IbanPais kIbanesExtranjeros[] = {
    // France is one of the program's own rows: its name wins over the file's.
    {"FR7630006000011234567890189", "FR76 3000 6000 0112 3456 7890 189", "IBAN de Francia", "FR7630006000011234567890188"},
    {"IT60X0542811101000000123456", "IT60 X054 2811 1010 0000 0123 456", "IBAN de Italia", "IT60X0542811101000000123457"},
    {"MT84MALT011000012345MTLCAST001S", "MT84 MALT 0110 0001 2345 MTLC AST0 01S", "IBAN de Malta",
     "MT84MALT011000012345MTLCAST002S"},
    // Brazil takes its name from the countries file, Ukraine from the registry's own.
    {"BR9700360305000010009795493P1", "BR97 0036 0305 0000 1000 9795 493P 1", "IBAN de BRASIL",
     "BR9700360305000010009795494P1"},
    {"UA213223130000026007233566001", "UA21 3223 1300 0002 6007 2335 6600 1", "IBAN de Ucrania",
     "UA213223130000026007233566002"},
};

TEST_F(Iban, IBANesDeOtrosPaisesSeEscribenSalenYSeLeenEnteros) {
    // Joins the field to Barra1, whose leyendo flag is switched on further down for the read back.
    campo->Barra = 1;
    for (const IbanPais& c : kIbanesExtranjeros) {
        SCOPED_TRACE(c.iban.toStdString());
        campo->SetText(QString());
        avisos.mensajes.clear();
        Escribir(c.iban);
        EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join(";").toStdString();
        EXPECT_EQ(campo->Valor().toString(), c.iban);
        EXPECT_EQ(campo->Edicion->text(), c.agrupado);
        EXPECT_EQ(campo->Salida->text(), c.salida);
        // Entering again shows it whole and compact; leaving keeps it.
        campo->Edicion->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(campo->Edicion->text(), c.iban);
        otro->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(campo->Valor().toString(), c.iban);
        // What was stored reads back the same.
        const QString guardado = campo->Valor().toString();
        // Emptied first because assigning an unchanged value does nothing, and the checks below
        // would then pass on the old contents.
        campo->SetValor(QString());
        // Reading mode is on only around the assignment, as when a record is loaded.
        barra->leyendo = true;
        campo->SetValor(guardado);
        barra->leyendo = false;
        EXPECT_EQ(campo->Valor().toString(), c.iban);
        EXPECT_EQ(campo->Edicion->text(), c.agrupado);
        EXPECT_EQ(campo->Salida->text(), c.salida);
        EXPECT_TRUE(avisos.mensajes.isEmpty());
        // With the variable set to a folder, a picture of the window is saved for each country,
        // such as iban_FR.png.
        if (qEnvironmentVariableIsSet("VKT_CAPTURAS"))
            ventana.grab().save(qEnvironmentVariable("VKT_CAPTURAS") + "/iban_" + c.iban.left(2) + ".png");
    }
}

TEST_F(Iban, UnIBANExtranjeroConDigitosDeControlErroneosPregunta) {
    for (const IbanPais& c : kIbanesExtranjeros) {
        for (bool si : {false, true}) {
            SCOPED_TRACE(c.cambiado.toStdString() + (si ? " yes" : " no"));
            campo->SetText(QString());
            avisos.mensajes.clear();
            // The answer the recorder gives when the field asks for confirmation. Yes keeps the
            // altered IBAN, no empties the field.
            avisos.respuesta = si;
            Escribir(c.cambiado);
            // Exactly one message: the question must not be repeated, nor joined by a length
            // error.
            ASSERT_EQ(avisos.mensajes.size(), 1);
            EXPECT_EQ(avisos.mensajes.value(0),
                      "El código IBAN es incorrecto / Confirme si desea mantener el dato introducido");
            EXPECT_EQ(campo->Valor().toString(), si ? c.cambiado : "");
            EXPECT_EQ(campo->Edicion->text().isEmpty(), !si);
        }
    }
}

TEST_F(Iban, UnIBANPegadoAgrupadoSeGuardaEntero) {
    for (const IbanPais& c : kIbanesExtranjeros) {
        SCOPED_TRACE(c.iban.toStdString());
        campo->SetText(QString());
        campo->Edicion->setFocus();
        QApplication::processEvents();
        // The worst form a user can paste: lower case and with blanks. The field turns it to upper
        // case and keeps the blanks while it has the focus, yet Valor gives the compact text.
        QApplication::clipboard()->setText(c.agrupado.toLower());
        campo->Edicion->selectAll();
        campo->Edicion->paste();
        EXPECT_EQ(campo->Edicion->text(), c.agrupado);
        otro->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(campo->Valor().toString(), c.iban);
        EXPECT_EQ(campo->Edicion->text(), c.agrupado);
    }
}

// Data already stored must survive being displayed, even when the same text typed by a user would
// be questioned or emptied. Reading mode stays on for the whole test.
TEST_F(Iban, UnaCuentaGuardadaQueNoPasaLasComprobacionesSeLeeIgual) {
    campo->Barra = 1;
    barra->leyendo = true;
    struct Caso {
        QString guardado, mostrado, salida;
    };
    // Valor returns the stored text untouched, lower case included, and only the display is upper
    // case and grouped. The country name needs the right length but not the right check digits:
    // the French row keeps it, while the Maltese one, 30 characters of 31, loses it. The Russian
    // row has 36 characters, beyond the default limit of 34 that SetValor enforces outside a read.
    for (const Caso& c : {
             Caso{"FR7630006000011234567890188", "FR76 3000 6000 0112 3456 7890 188", "IBAN de Francia"},  // mod 97
             Caso{"MT84MALT011000012345MTLCAST001", "MT84 MALT 0110 0001 2345 MTLC AST0 01", ""},           // length
             Caso{"ua213223130000026007233566001", "UA21 3223 1300 0002 6007 2335 6600 1", "IBAN de Ucrania"},
             Caso{"es9121000418450200051332", "ES91 2100 0418 4502 0005 1332", "CAIXABANK"},
             Caso{"LC55HEMM000100010012001200023015X", "LC55 HEMM 0001 0001 0012 0012 0002 3015 X", ""},   // 33 of 32
             Caso{"RU0304452522540817810538091310419000", "RU03 0445 2522 5408 1781 0538 0913 1041 9000", ""},  // 36
         }) {
        SCOPED_TRACE(c.guardado.toStdString());
        avisos.mensajes.clear();
        campo->SetValor(c.guardado);
        EXPECT_EQ(campo->Valor().toString(), c.guardado);
        EXPECT_EQ(campo->Edicion->text(), c.mostrado);
        EXPECT_EQ(campo->Salida->text(), c.salida);
        EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join(";").toStdString();
    }
}

TEST_F(Iban, UnIBANEspanolErroneoSeConservaSoloSiSeConfirma) {
    // The kept value is tried first, so the second pass also shows that a refusal leaves nothing
    // of it behind.
    for (bool si : {true, false}) {
        campo->SetText(QString());
        avisos.mensajes.clear();
        avisos.respuesta = si;
        Escribir("ES0021000418450200051332");  // wrong check digits
        EXPECT_EQ(avisos.mensajes.value(0),
                  "El código IBAN es incorrecto / Confirme si desea mantener el dato introducido");
        EXPECT_EQ(campo->Valor().toString(), si ? "ES0021000418450200051332" : "");
    }
}

TEST_F(Iban, ConBlancosPermitidosUnIBANEspanolAgrupadoNoTiene24) {
    // With the blank among the allowed characters, blanks count towards the length: 24 characters
    // plus 5 blanks make 29, so the grouped text is refused.
    campo->SetCaracteres("ES0123456789 ");
    Escribir("ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(avisos.mensajes.value(0), "Formato de IBAN incorrecto (24 caracteres)");
    EXPECT_EQ(campo->Valor().toString(), "");
    // Characters outside the set are not typed.
    avisos.mensajes.clear();
    // X and Y are dropped as they are typed, which leaves exactly the 24 characters of a valid
    // IBAN.
    Escribir("ES91X2100Y0418450200051332");
    EXPECT_EQ(campo->Valor().toString(), "ES9121000418450200051332");
    EXPECT_TRUE(avisos.mensajes.isEmpty());
}

TEST_F(Iban, VolverAEntrarMuestraElTextoCompacto) {
    Escribir("DE89370400440532013000");
    campo->Edicion->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(campo->Edicion->text(), "DE89370400440532013000");
    // The whole text is selected on entry, so typing replaces it.
    EXPECT_EQ(campo->Edicion->selectedText(), "DE89370400440532013000");
}

// A typed IBAN of an unknown country is emptied, but a stored one is kept and grouped, just
// without a name beside it.
TEST_F(Iban, LeerUnRegistroNoVaciaLaCuentaGuardada) {
    campo->Barra = 1;
    barra->leyendo = true;
    struct Caso {
        QString guardado, mostrado, salida;
    };
    for (const Caso& c : {Caso{"XY12345678901234", "XY12 3456 7890 1234", ""},          // country not in the table
                          Caso{"ES0021000418450200051332", "ES00 2100 0418 4502 0005 1332", "CAIXABANK"},
                          Caso{"DE89370400440532013000", "DE89 3704 0044 0532 0130 00", "IBAN de Alemania"}}) {
        SCOPED_TRACE(c.guardado.toStdString());
        avisos.mensajes.clear();
        campo->SetValor(c.guardado);
        EXPECT_EQ(campo->Valor().toString(), c.guardado);
        EXPECT_EQ(campo->Edicion->text(), c.mostrado);
        EXPECT_EQ(campo->Salida->text(), c.salida);
        EXPECT_TRUE(avisos.mensajes.isEmpty());
    }
}

TEST_F(Iban, ValorDemasiadoLargoYEventos) {
    int textos = 0;
    campo->OnTexto = [&](QObject*) { ++textos; };
    // Lowers the limit so that 30 characters exceed it. The value is then dropped whole, not cut
    // to 24, and OnTexto still fires once.
    campo->SetLongitudEdit(24);
    campo->SetValor(QString(30, 'A'));
    EXPECT_EQ(avisos.mensajes.value(0), "Iban incorrecto (maximo 24 caracteres)");
    EXPECT_EQ(campo->Valor().toString(), "");
    EXPECT_EQ(textos, 1);
    campo->SetValor(QString());  // unchanged: nothing fires
    EXPECT_EQ(textos, 1);
    // By default the longest IBAN of the registry fits, and no more.
    campo->SetLongitudEdit(34);
    avisos.mensajes.clear();
    campo->SetValor(QString(35, 'A'));
    EXPECT_EQ(avisos.mensajes.value(0), "Iban incorrecto (maximo 34 caracteres)");
    EXPECT_EQ(TIban().LongitudEdit(), 34);
    // The editor needs room for the grouped form: 34 characters in fours take 8 blanks, 34 + 8 =
    // 42.
    EXPECT_EQ(TIban().Edicion->maxLength(), 42);
}

TEST(IbanTabla, PaisesYGeometria) {
    const auto& t = TIban::BancosExtranjeros();
    // The registry's 82 countries, the program's own 53 rows first in their order.
    ASSERT_EQ(t.size(), 82u);
    EXPECT_EQ(t.front().CodigoPais, "AL");
    EXPECT_EQ(t[52].CodigoPais, "GB");
    EXPECT_EQ(t[52].NomPais, "Reino Unido");
    // NombreReferencia tells the two parts of the table apart: false for rows 0 to 52, true for
    // the 29 after them. The order matters because the program's own rows come first.
    for (size_t i = 0; i < t.size(); ++i) EXPECT_EQ(t[i].NombreReferencia, i >= 53) << i;
    // Returns a copy of the row, or a default one for an unknown code, so a missing country fails
    // its own comparison and the loop goes on.
    auto fila = [&](const char* codigo) {
        for (const TBanco& b : t)
            if (b.CodigoPais == codigo) return b;
        return TBanco{};
    };
    // Lengths by the registry.
    for (const auto& [codigo, longitud] : std::vector<std::pair<const char*, int>>{
             {"NO", 15}, {"BE", 16}, {"DE", 22}, {"FR", 27}, {"MT", 31}, {"BR", 29}, {"UA", 29}, {"LC", 32},
             {"RU", 33}, {"ES", 24}, {"XK", 20}, {"VA", 22}})
        EXPECT_EQ(fila(codigo).Longitud, longitud) << codigo;
    EXPECT_EQ(fila("BE").NomPais, "Belgica");
    EXPECT_EQ(fila("UA").NomPais, "Ucrania");
    EXPECT_TRUE(TIban::DigitosControlCorrectos("GB82WEST12345698765432"));
    EXPECT_FALSE(TIban::DigitosControlCorrectos("GB82WEST12345698765433"));
    // Still 22 characters, but a hyphen is neither letter nor digit, so it is rejected instead of
    // being skipped.
    EXPECT_FALSE(TIban::DigitosControlCorrectos("GB82WEST1234569876543-"));
    TIban f;
    // Editor 185, name 135, title 40 and a gap of 2 make 362, and the name starts at 40 + 185 + 2
    // = 227. With the title above, the height is 21 + 14 = 35.
    EXPECT_EQ(f.width(), 185 + 135 + 40 + 2);
    EXPECT_EQ(f.height(), 21);
    EXPECT_EQ(f.Salida->x(), 40 + 185 + 2);
    f.SetTituloPos(Arriba);
    EXPECT_EQ(f.height(), 35);
    EXPECT_EQ(f.Edicion->y(), 14);
    // A width of 1 does not stay: it reads back as 0.
    f.SetSalidaWidth(1);
    EXPECT_EQ(f.SalidaWidth(), 0);
}

}  // namespace
