// The IBAN field: Spanish account codes and IBANs, foreign IBANs by the
// country table, the bank name, and what a record read keeps.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "comun/EmpresaPrueba.h"
#include "controls/Iban.h"
#include "data/TablasMemoria.h"
#include "platform/ui/Avisos.h"

using namespace vkt;

namespace {

class AvisosAnotados : public ui::ServicioAvisos {
public:
    AvisosAnotados() { ui::EstablecerServicioAvisos(this); }
    ~AvisosAnotados() override { ui::EstablecerServicioAvisos(nullptr); }
    void Aviso(const QString& l1, const QString&) override { mensajes << l1; }
    bool Confirmar(const QString& l1, const QString& l2, bool) override {
        mensajes << l1 + " / " + l2;
        return respuesta;
    }
    void CerrarMensaje() override {}
    QStringList mensajes;
    bool respuesta = false;
};

class BarraPrueba : public QObject, public EnlaceBarra {
public:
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

class Iban : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
            if (n != 913) return nullptr;
            auto t = CrearTablaMemoria(QString(), "I_COD*,S40_NOM");
            t->Open();
            t->AnadirFila({2100, "CAIXABANK"});
            return t;
        };
        ventana.resize(500, 100);
        barra = new BarraPrueba(&ventana);
        campo = new TIban(&ventana);
        otro = new QLineEdit(&ventana);
        otro->move(0, 50);
        ventana.show();
        ventana.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    }
    // Types the text into the field and leaves it, as the user does.
    void Escribir(const QString& t) {
        campo->Edicion->setFocus();
        QApplication::processEvents();
        campo->Edicion->selectAll();
        QTest::keyClicks(campo->Edicion, t);
        otro->setFocus();
        QApplication::processEvents();
    }
    test::EmpresaPrueba empresa;
    AvisosAnotados avisos;
    QWidget ventana;
    BarraPrueba* barra = nullptr;
    TIban* campo = nullptr;
    QLineEdit* otro = nullptr;
};

TEST_F(Iban, ComprobacionAlSalirDelCampo) {
    struct Caso {
        QString escrito, valor, mostrado, salida, aviso;
    };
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
        campo->SetText(QString());
        avisos.mensajes.clear();
        Escribir(c.escrito);
        EXPECT_EQ(campo->Valor().toString(), c.valor);
        EXPECT_EQ(campo->Edicion->text(), c.mostrado);
        EXPECT_EQ(campo->Salida->text(), c.salida);
        EXPECT_EQ(avisos.mensajes.value(0), c.aviso);
    }
}

TEST_F(Iban, UnIBANEspanolErroneoSeConservaSoloSiSeConfirma) {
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
    campo->SetCaracteres("ES0123456789 ");
    Escribir("ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(avisos.mensajes.value(0), "Formato de IBAN incorrecto (24 caracteres)");
    EXPECT_EQ(campo->Valor().toString(), "");
    // Characters outside the set are not typed.
    avisos.mensajes.clear();
    Escribir("ES91X2100Y0418450200051332");
    EXPECT_EQ(campo->Valor().toString(), "ES9121000418450200051332");
    EXPECT_TRUE(avisos.mensajes.isEmpty());
}

TEST_F(Iban, VolverAEntrarMuestraElTextoCompacto) {
    Escribir("DE89370400440532013000");
    campo->Edicion->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(campo->Edicion->text(), "DE89370400440532013000");
    EXPECT_EQ(campo->Edicion->selectedText(), "DE89370400440532013000");
}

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
    campo->SetValor(QString(30, 'A'));
    EXPECT_EQ(avisos.mensajes.value(0), "Iban incorrecto (maximo 24 caracteres)");
    EXPECT_EQ(campo->Valor().toString(), "");
    EXPECT_EQ(textos, 1);
    campo->SetValor(QString());  // unchanged: nothing fires
    EXPECT_EQ(textos, 1);
}

TEST(IbanTabla, PaisesYGeometria) {
    const auto& t = TIban::BancosExtranjeros();
    ASSERT_EQ(t.size(), 53u);
    EXPECT_EQ(t.front().CodigoPais, "AL");
    EXPECT_EQ(t.back().CodigoPais, "GB");
    TIban f;
    EXPECT_EQ(f.width(), 185 + 135 + 40 + 2);
    EXPECT_EQ(f.height(), 21);
    EXPECT_EQ(f.Salida->x(), 40 + 185 + 2);
    f.SetTituloPos(Arriba);
    EXPECT_EQ(f.height(), 35);
    EXPECT_EQ(f.Edicion->y(), 14);
    f.SetSalidaWidth(1);
    EXPECT_EQ(f.SalidaWidth(), 0);
}

}  // namespace
