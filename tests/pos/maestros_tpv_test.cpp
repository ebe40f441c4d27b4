// The till's masters on desktop tables and Firebird: sellers with their
// password rules (kept hashed, asked before a protected seller is changed or
// deleted, an older clear password stored hashed), and shops with the series
// of their cash closing.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QTest>
#include <optional>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "platform/db/TablaMemoria.h"
#include "platform/security/ClaveSegura.h"
#include "pos/TF106.h"
#include "pos/TF111.h"
#include "recordbar/Barra.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class VendedoresTPV : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(409);
        empresa.App->Servicios.FormularioContrasena = [this](int tipo) {
            preguntas.push_back(tipo);
            return respuesta;
        };
        forma = std::make_unique<TF106>();
        forma->show();
        forma->Barra1->Inicializar(false, false);
    }
    void TearDown() override {
        forma.reset();
        EmpresaReglas::TearDown();
    }
    TEntrada* C(const char* n) { return forma->Controles[n]; }
    void Leer(int cod) {
        C("Entrada1")->SetValor(cod);
        forma->Barra1->SalidaCampoClave(1, C("Entrada1"));
    }
    void Contrasena(const QString& c) {
        C("Contrasena")->SetText(c);
        C("Contrasena")->OnSalidaconCambio(C("Contrasena"));
    }
    QString Guardada(int cod) {
        const auto f = Filas("SELECT CONTRA FROM " + Tabla(409) + " WHERE COD = ?", {cod});
        return f.empty() ? QString("(no existe)") : f[0][0].toString().trimmed();
    }
    std::unique_ptr<TF106> forma;
    std::vector<int> preguntas;
    std::optional<QString> respuesta;
};

TEST_P(VendedoresTPV, LaContrasenaSeGuardaCifradaYSePideAlCambiarOGrabar) {
    Leer(1);
    C("Entrada2")->SetValor("Ana");
    Contrasena("ABC");
    ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_TRUE(preguntas.empty());  // a new seller: no question
    const QString hash = Guardada(1);
    EXPECT_TRUE(security::EsClaveCifrada(hash)) << hash.toStdString();
    EXPECT_TRUE(security::ComprobarClave("ABC", hash));

    // Read back: the box never shows what is stored; a save asks for it.
    Leer(1);
    EXPECT_EQ(C("Contrasena")->Text(), TF106::MascaraContrasena());
    C("Entrada2")->SetValor("Ana María");
    respuesta = "XYZ";
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_EQ(preguntas, std::vector<int>{5});
    EXPECT_EQ(Filas("SELECT NOM FROM " + Tabla(409) + " WHERE COD = 1")[0][0].toString().trimmed(), "Ana");
    respuesta = "ABC";
    ASSERT_TRUE(forma->Barra1->Grabacion());
    EXPECT_EQ(Filas("SELECT NOM FROM " + Tabla(409) + " WHERE COD = 1")[0][0].toString().trimmed(), "Ana María");
    EXPECT_EQ(Guardada(1), hash);  // unchanged password, same hash

    // A change asks for the old password first; a wrong one keeps it.
    Leer(1);
    preguntas.clear();
    respuesta = "NOPE";
    Contrasena("NUEVA");
    EXPECT_EQ(preguntas, std::vector<int>{2});
    EXPECT_EQ(C("Contrasena")->Text(), TF106::MascaraContrasena());
    // The right old one lets the new one in; the save asks for the new one.
    respuesta = "ABC";
    Contrasena("NUEVA");
    respuesta = "NUEVA";
    ASSERT_TRUE(forma->Barra1->Grabacion());
    EXPECT_TRUE(security::ComprobarClave("NUEVA", Guardada(1)));
    EXPECT_FALSE(security::ComprobarClave("ABC", Guardada(1)));

    // Clearing the password: old one first, then the save asks for the empty one.
    Leer(1);
    preguntas.clear();
    respuesta = "NUEVA";
    Contrasena("");
    respuesta = "";
    ASSERT_TRUE(forma->Barra1->Grabacion());
    EXPECT_EQ(preguntas, (std::vector<int>{2, 5}));
    EXPECT_EQ(Guardada(1), "");
}

TEST_P(VendedoresTPV, BorrarUnVendedorProtegidoPideSuContrasena) {
    Fila(409, {{"COD", 2}, {"NOM", "Luis"}, {"CONTRA", security::CifrarClave("LUIS")}});
    Fila(409, {{"COD", 3}, {"NOM", "Eva"}, {"CONTRA", ""}});
    Leer(2);
    respuesta.reset();  // the prompt cancelled
    EXPECT_FALSE(forma->Barra1->BorradoMaestro(false));
    EXPECT_EQ(Contar(409, "COD = 2"), 1);
    respuesta = "LUIS";
    EXPECT_TRUE(forma->Barra1->BorradoMaestro(false));
    EXPECT_EQ(Contar(409, "COD = 2"), 0);
    preguntas.clear();
    Leer(3);
    EXPECT_TRUE(forma->Barra1->BorradoMaestro(false));
    EXPECT_TRUE(preguntas.empty());
}

// A password an older database kept in the clear opens once and is stored hashed.
TEST_P(VendedoresTPV, UnaContrasenaEnClaroSeGuardaCifrada) {
    Fila(409, {{"COD", 4}, {"NOM", "Pilar"}, {"CONTRA", "PILAR"}});
    Fila(409, {{"COD", 5}, {"NOM", "Juan"}, {"CONTRA", "JUAN"}});
    EXPECT_FALSE(ComprobarContrasenaVendedor(4, "PILAR", "OTRA"));
    EXPECT_EQ(Guardada(4), "PILAR");
    EXPECT_TRUE(ComprobarContrasenaVendedor(4, "PILAR", "PILAR"));
    EXPECT_TRUE(security::EsClaveCifrada(Guardada(4)));
    EXPECT_TRUE(ComprobarContrasenaVendedor(4, Guardada(4), "PILAR"));
    // Saved in the window, the clear one goes hashed too.
    Leer(5);
    respuesta = "JUAN";
    ASSERT_TRUE(forma->Barra1->Grabacion());
    EXPECT_TRUE(security::EsClaveCifrada(Guardada(5)));
    EXPECT_TRUE(security::ComprobarClave("JUAN", Guardada(5)));
    EXPECT_EQ(Contar(409, "CONTRA = 'PILAR' OR CONTRA = 'JUAN'"), 0);
}

VKT_MOTORES(VendedoresTPV);

// ---------------------------------------------------------------------------
// Shops

class TiendasTPV : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(101, 134, 15);
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}, {"TIP", 1}});
        Fila(15, {{"COD", "B"}, {"NOM", "Serie B"}, {"TIP", 2}});
    }
    TEntrada* C(TF111& f, const char* n) { return f.Controles[n]; }
    void Serie(TF111& f, const QString& s) {
        C(f, "Serie")->SetText(s);
        f.SerieExit();
    }
};

TEST_P(TiendasTPV, LasSeriesDeUnaTiendaSeGrabanConEllaSinRepetirse) {
    TF111 f(true, nullptr);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_TRUE(f.TableroSeries->isVisible());
    f.Barra1->Inicializar(false, false);
    C(f, "Codigo")->SetValor(2);
    f.Barra1->SalidaCampoClave(1, C(f, "Codigo"));
    C(f, "Descripcion")->SetValor("Centro");
    Serie(f, "A");
    Serie(f, "A");   // already listed: no second row
    Serie(f, "");    // nothing typed: nothing added
    Serie(f, "b");
    ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    const auto filas = Filas("SELECT COD, SER FROM " + Tabla(134) + " ORDER BY SER");
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0][0].toInt(), 2);
    EXPECT_EQ(filas[0][1].toString().trimmed(), "A");
    EXPECT_EQ(filas[1][1].toString().trimmed(), "B");
    EXPECT_EQ(Filas("SELECT DES FROM " + Tabla(101) + " WHERE COD = 2")[0][0].toString().trimmed(), "Centro");
}

TEST_P(TiendasTPV, SinCobrosEnElCierreSoloSeVenLasTiendas) {
    TF111 f(false, nullptr);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_FALSE(f.TableroSeries->isVisible());
    EXPECT_TRUE(f.Tabla1->isVisible());
    EXPECT_EQ(f.windowTitle(), "Tiendas");
}

VKT_MOTORES(TiendasTPV);

}  // namespace
