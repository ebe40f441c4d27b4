// The transport agencies (TF133) on desktop tables and Firebird: an agency
// saved and listed, the postal code giving the town remembered for it and
// the province, and the mail button handing the desktop one encoded mailto
// address.
#include <gtest/gtest.h>

#include <QPushButton>

#include "app/Aplicacion.h"
#include "comun/EmpresaPrueba.h"
#include "data/TablasMemoria.h"
#include "controls/Entrada.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF133.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Agencias : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({111})) GTEST_SKIP() << motivo_;
        RegistrarInformesGestion();
        forma.reset(dynamic_cast<TFormularioTabla*>(CrearFormulario(133)));
        ASSERT_TRUE(forma);
        Mostrar(*forma);
    }
    void TearDown() override {
        forma.reset();
        AbrirCorreoAgencia = nullptr;
        MarcoListadoPrueba::TearDown();
    }
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    std::unique_ptr<TFormularioTabla> forma;
};

TEST_P(Agencias, UnaAgenciaSeGrabaYSeLista) {
    EXPECT_EQ(forma->windowTitle(), QString::fromUtf8("Introducción de agencias de transporte"));
    C("Codigo")->SetValor(4);
    forma->Barra1->SalidaCampoClave(1, C("Codigo"));
    C("Nombre")->SetText("Transportes Rápidos");
    C("Telefonos")->SetText("910 000 000");
    C("Postal")->SetVe(8001);
    // The postal code shows its leading zero.
    EXPECT_EQ(C("Postal")->Edicion->text(), "08001");
    EXPECT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join(" ; ").toStdString();
    EXPECT_EQ(Contar(111, "COD = 4 AND POS = 8001"), 1);
    runs.clear();
    forma->Barra1->OnFuncion(forma->Barra1, 21);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Agencias de transporte");
    EXPECT_EQ(FilasCon(QString::fromUtf8("Transportes Rápidos")).size(), 1);
}

TEST_P(Agencias, ElCodigoPostalDaLaPoblacionRecordadaYLaProvincia) {
    // The towns by postal code live in the common application's table.
    using T = db::TipoDato;
    empresa.App->HayVKTComun = true;
    empresa.CrearOtraAplicacion(45, "COM");
    empresa.CrearTablaOtra(45, 5, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("MUN", T::Entero)});
    empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 919) return nullptr;
        auto t = CrearTablaMemoria(QString(), "I_TIP*,I_COD*,S50_NOM,I_PRO");
        t->Open();
        t->AnadirFila({1, 28, "MADRID", 28});
        return t;
    };
    // A code no town is known for empties the town; the province comes from it.
    C("Poblacion")->SetText("Escrita");
    C("Postal")->SetVe(28001);
    C("Postal")->OnSalidaconCambio(C("Postal"));
    EXPECT_EQ(C("Poblacion")->Text().trimmed(), "");
    EXPECT_EQ(C("Provincia")->Text().trimmed(), "MADRID");
    // The town typed is remembered for the next agency with that code.
    C("Poblacion")->SetText("Madrid Centro");
    C("Poblacion")->OnSalidaconCambio(C("Poblacion"));
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join(" ; ").toStdString();
    C("Poblacion")->SetText("");
    C("Postal")->OnSalidaconCambio(C("Postal"));
    EXPECT_EQ(C("Poblacion")->Text().trimmed(), "Madrid Centro");
}

TEST_P(Agencias, ElBotonDeCorreoAbreUnaDireccionMailto) {
    QList<QUrl> abiertas;
    AbrirCorreoAgencia = [&](const QUrl& u) { abiertas << u; };
    QPushButton* boton = forma->Controles.Boton("EnlaceMail");
    for (const char* correo : {"", "envios@rapidos.example", "a b&c@x.example"}) {
        C("Email")->SetText(QString::fromUtf8(correo));
        boton->click();
    }
    ASSERT_EQ(abiertas.size(), 3);
    EXPECT_EQ(abiertas[0].toString(), "mailto:");
    EXPECT_EQ(abiertas[1].toString(QUrl::FullyEncoded), "mailto:envios@rapidos.example");
    // What a shell would split stays inside the one encoded address.
    EXPECT_EQ(abiertas[2].toString(QUrl::FullyEncoded), "mailto:a%20b&c@x.example");
    EXPECT_EQ(abiertas[2].path(), "a b&c@x.example");
}

VKT_MOTORES(Agencias);

}  // namespace
