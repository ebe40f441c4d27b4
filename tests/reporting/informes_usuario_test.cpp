// The file of saved user listings on byte-exact fixtures (its order, its
// code page, short and repeated lines, a stored "ÿ", a write that fails half
// way) and the list window "Informes generados" reached by action 1008.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <csignal>
#include <sys/resource.h>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "reporting/GeneradorInformes.h"
#include "reporting/InformesUsuarioPrueba.h"

using namespace vkt;
using test::kFF;
using test::LineaInforme;

namespace {

class InformesUsuario : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        if (!e.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
    }
    QByteArray Bytes(const QStringList& lineas) { return os::CodificarCp1252(lineas.join("\r\n") + "\r\n"); }
    test::EmpresaInformes e;
};

TEST_F(InformesUsuario, LaPrimeraAperturaCreaLaCarpetaYElFicheroVacios) {
    ASSERT_FALSE(QDir(e.Datos()).exists());
    EXPECT_EQ(FicheroInformesUsuario(*e.empresa.App), e.FicheroIF());
    auto t = CrearTablaInformes();
    LeerFicheroInformes(*t, e.FicheroIF());
    EXPECT_TRUE(QFileInfo(e.FicheroIF()).isFile());
    EXPECT_EQ(QFileInfo(e.FicheroIF()).size(), 0);
    EXPECT_EQ(t->RecordCount(), 0);
}

TEST_F(InformesUsuario, LeerYGrabarGuardanUnaLineaPorCodigoEnOrdenYEnWindows1252) {
    // Out of order, a repeated code (the later wins), another application,
    // a short line and a name with "ñ" (byte 0xF1).
    e.EscribirIF(Bytes({LineaInforme("VKTGES", "VENTAS", "Ventas viejas"),
                        LineaInforme("VKTGES", "CLIENTES", "Clientes de España", {{"FIC", "10"}, {"ORD", "* *"}}),
                        LineaInforme("VKTCON", "BALANCE", "Balance"),
                        LineaInforme("VKTGES", "VENTAS", "Ventas", {{"POS3", "x"}, {"VAL1", "O'Neill"}}),
                        "VKTGES" + kFF + "CORTO" + kFF + "Corto" + kFF + "7"}));
    auto t = CrearTablaInformes();
    LeerFicheroInformes(*t, e.FicheroIF());
    EXPECT_EQ(t->RecordCount(), 4);
    ASSERT_TRUE(t->FindKey({"VKTGES", "VENTAS"}));
    EXPECT_EQ(t->Texto("NOM"), "Ventas");
    EXPECT_EQ(t->Entero("POS3"), 0);  // not a number
    EXPECT_EQ(t->Texto("VAL1"), "O'Neill");
    ASSERT_TRUE(t->FindKey({"VKTGES", "CORTO"}));
    EXPECT_EQ(t->Entero("FIC"), 7);
    EXPECT_EQ(t->Texto("TIT"), "");
    EXPECT_EQ(t->Entero("REL3"), 0);

    GrabarFicheroInformes(*t, e.FicheroIF());
    const QByteArray esperado =
        Bytes({LineaInforme("VKTCON", "BALANCE", "Balance"),
               LineaInforme("VKTGES", "CLIENTES", "Clientes de España", {{"FIC", "10"}, {"ORD", "* *"}}),
               LineaInforme("VKTGES", "CORTO", "Corto", {{"FIC", "7"}}),
               LineaInforme("VKTGES", "VENTAS", "Ventas", {{"VAL1", "O'Neill"}})});
    EXPECT_EQ(e.LeerIF(), esperado);
    EXPECT_TRUE(esperado.contains("Espa\xF1" "a"));
    EXPECT_EQ(esperado.count('\xFF'), 4 * 67);
}

TEST_F(InformesUsuario, UnaYStoredShiftsTheLaterValuesOfItsLine) {
    // A name holding "ÿ" written by an older program: the values after it
    // move one place, as the file has always been read.
    e.EscribirIF(Bytes({"VKTGES" + kFF + "RARO" + kFF + "Uno" + kFF + "dos" + kFF + "10" + kFF + "Titulo"}));
    auto t = CrearTablaInformes();
    LeerFicheroInformes(*t, e.FicheroIF());
    ASSERT_TRUE(t->FindKey({"VKTGES", "RARO"}));
    EXPECT_EQ(t->Texto("NOM"), "Uno");
    EXPECT_EQ(t->Entero("FIC"), 0);  // "dos"
    EXPECT_EQ(t->Texto("TIT"), "10");
    EXPECT_EQ(t->Entero("ORI"), 0);  // "Titulo"
}

TEST_F(InformesUsuario, UnaEscrituraQueFallaAMitadDejaElFicheroAnteriorEntero) {
    const QByteArray antes = Bytes({LineaInforme("VKTGES", "VIEJO", "Listado guardado")});
    e.EscribirIF(antes);
    auto t = CrearTablaInformes();
    LeerFicheroInformes(*t, e.FicheroIF());
    for (int k = 0; k < 200; ++k) {
        t->Append();
        t->SetValor("APL", "VKTGES");
        t->SetValor("COD", QString("N%1").arg(k));
        t->SetValor("NOM", QString(40, 'x'));
        t->Post();
    }
    // The process may write no more than 4 KB to a file: the write stops half way.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limite{};
    getrlimit(RLIMIT_FSIZE, &limite);
    rlimit corto = limite;
    corto.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &corto), 0);
    bool fallo = false;
    try {
        GrabarFicheroInformes(*t, e.FicheroIF());
    } catch (const db::ErrorBD&) {
        fallo = true;
    }
    setrlimit(RLIMIT_FSIZE, &limite);
    std::signal(SIGXFSZ, SIG_DFL);
    EXPECT_TRUE(fallo);
    EXPECT_EQ(e.LeerIF(), antes);
    EXPECT_EQ(QDir(e.Datos()).entryList(QDir::Files), QStringList{"VKTGESIF.VKT"});
}

TEST_F(InformesUsuario, TextosYCodigosQueElFicheroNoPuedeGuardar) {
    const struct {
        const char* texto;
        bool texto_ok, codigo_ok;
    } casos[] = {
        {"VENTAS", true, true},        {"Año 2015", true, true},   {"conÿ", false, false},
        {"€uro", true, true},          {"日本", false, false},      {"A/B", true, false},
        {"A\\B", true, false},         {"..", true, false},        {"A..B", true, false},
        {"A:B", true, false},          {"A*", true, false},        {"", true, false},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        EXPECT_EQ(RevisarTextoInforme(t).isEmpty(), c.texto_ok) << c.texto;
        EXPECT_EQ(RevisarCodigoInforme(t).isEmpty(), c.codigo_ok) << c.texto;
    }
}

// ---- the list window ----

TEST_F(InformesUsuario, LaListaMuestraSusInformesYListadoSeMuestraAlLeerUnoGrabado) {
    e.EscribirIF(Bytes({LineaInforme("VKTCON", "BALANCE", "Balance"),
                        LineaInforme("VKTGES", "CLIENTES", "Clientes")}));
    TAplicacion& a = *e.empresa.App;
    bool visto = false;
    QTimer::singleShot(100, [&] {
        auto* v = dynamic_cast<TVentanaInformes*>(QApplication::activeModalWidget());
        ASSERT_NE(v, nullptr);
        visto = true;
        EXPECT_EQ(v->windowTitle(), "Informes generados");
        // Only this application's listings are shown.
        ASSERT_EQ(v->Tabla1->rowCount(), 1);
        EXPECT_EQ(v->Tabla1->item(0, 0)->text(), "CLIENTES");
        EXPECT_TRUE(v->BotonListado->isHidden());
        // A new listing: "Listado" stays hidden while typed, shows once saved.
        v->Codigo->SetText("ventas");
        v->SalidaCodigo();
        EXPECT_TRUE(v->BotonListado->isHidden());
        v->Nombre->SetText("Ventas del mes");
        ASSERT_TRUE(v->Grabar());
        EXPECT_FALSE(v->BotonListado->isHidden());
        EXPECT_FALSE(v->BotonDocumento->isHidden());
        EXPECT_EQ(v->Tabla1->rowCount(), 2);
        test::CapturaInforme(*v, "informes_generados.png");
        // A name with "ÿ" and a code that names another folder are refused.
        v->Codigo->SetText("MALO");
        v->Nombre->SetText(QString::fromUtf8("Con ÿ"));
        EXPECT_FALSE(v->Grabar());
        v->Codigo->SetText("../X");
        v->Nombre->SetText("Otro");
        EXPECT_FALSE(v->Grabar());
        EXPECT_EQ(e.avisos.Lineas.size(), 2) << e.avisos.Lineas.join(";").toStdString();
        EXPECT_EQ(v->Tabla1->rowCount(), 2);
        // "Listado" opens the generator on the selected listing.
        v->Codigo->SetText("CLIENTES");
        v->SalidaCodigo();
        QString generador;
        QTimer::singleShot(100, [&] {
            if (auto* q = QApplication::activeModalWidget()) {
                generador = q->objectName();
                q->close();
            }
        });
        v->BotonListado->click();
        EXPECT_EQ(generador, "VentanaQuery");
        v->close();
    });
    TFormularioInformes(a).Execute();
    EXPECT_TRUE(visto);
    // The file written back when the list closed holds the other
    // application's row and the new listing.
    EXPECT_EQ(e.LeerIF(), Bytes({LineaInforme("VKTCON", "BALANCE", "Balance"),
                                 LineaInforme("VKTGES", "CLIENTES", "Clientes"),
                                 LineaInforme("VKTGES", "VENTAS", "Ventas del mes")}));
}

}  // namespace
