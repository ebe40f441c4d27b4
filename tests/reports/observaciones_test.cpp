// The observations listing (TF91) on desktop tables and Firebird: the PDF of
// the customers' observations under its title, observations of blanks only
// left out, trailing empty lines dropped and inner ones kept, a range given
// by its final code only, the suppliers' pair, and a change of kind emptying
// the range.
#include <gtest/gtest.h>

#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/VentanaVisorPDF.h"
#include "printing/Modelo5.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reporting/VisorPDF.h"
#include "reports/Informes.h"
#include "rules/ServiciosReglas.h"
#include "reports/TF91.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Observaciones : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 10, 11})) GTEST_SKIP() << motivo_;
        empresa.App->Aplicacion = "VKTGES";
        empresa.App->RutaTemporales = "C:\\LOCAL\\TEMP";
        RegistrarInformesGestion();
        // As the print library registers it at start.
        RegistrarConexionDatos("Conexion1", [] { return Conexion1().DataSet; });
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
        visor_ = ServiciosVisor();
        ServiciosVisor().Ejecutar = [this](report::TVentanaVisorPDF& v) { visto = v.Fichero(); };
        ServiciosVisor().AbrirExterno = [](const QString&) {};
        Fila(10, {{"COD", 1}, {"NOM", "Bar Pepe"}, {"OBS", "Entregar por la tarde\n\nLlamar antes\n\n\n"}});
        Fila(10, {{"COD", 2}, {"NOM", "Kiosco Sol"}, {"OBS", "   \n  \n"}});
        Fila(10, {{"COD", 3}, {"NOM", "Mercería Ana"}, {"OBS", "Cierra en agosto\r\n\r\n"}});
        Fila(10, {{"COD", 4}, {"NOM", "Sin notas"}});
        Fila(11, {{"COD", 8}, {"NOM", "Suministros Sur"}, {"OBS", "Pedido mínimo 100"}});
    }
    void TearDown() override {
        ServiciosVisor() = visor_;
        EstablecerMotorModelos(nullptr);
        ServiciosReglas() = ServiciosReglasDef{};
        Conexion1().DataSet = nullptr;
        RegistrarConexionDatos("Conexion1", {});
        MarcoListadoPrueba::TearDown();
    }
    std::unique_ptr<TF91> Abrir() {
        std::unique_ptr<TF91> f(dynamic_cast<TF91*>(CrearFormulario(91)));
        if (f) Mostrar(*f);
        return f;
    }
    ServiciosVisorPDF visor_;
    QString visto;
};

// The rows the report is fed, caught from its data connection as it prints.
class MotorFilas : public TMotorModelosGrabacion {
public:
    QStringList Filas;
    void EjecutarPDF(const QString& Informe, const QString& Fichero) override {
        if (db::TDataSet* d = DataSetConexion(QStringLiteral("Conexion1")))
            for (d->First(); !d->Eof(); d->Next())
                Filas << d->Valor(QStringLiteral("LIN")).toString() + "|" + d->Valor(QStringLiteral("TEX6")).toString() +
                             "|" + d->Valor(QStringLiteral("MEM1")).toString();
        TMotorModelosGrabacion::EjecutarPDF(Informe, Fichero);
    }
};

TEST_P(Observaciones, PdfConSuTituloYLasObservacionesRecortadas) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Listado de Observaciones");
    EXPECT_EQ(f->TipoDato->Ve(), 1);
    f->Barra1Funcion(3);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    ASSERT_FALSE(visto.isEmpty());
    const QString texto = TextoPDF(visto);
    EXPECT_TRUE(texto.contains("INFORME  DE  OBSERVACIONES  DE  CLIENTES") ||
                texto.contains("INFORME DE OBSERVACIONES DE CLIENTES"))
        << texto.toStdString();
    for (const char* t : {"Bar Pepe", "Entregar por la tarde", "Llamar antes", "Cierra en agosto"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains("Kiosco Sol"));
    EXPECT_FALSE(texto.contains("Sin notas"));
    EXPECT_EQ(Conexion1().DataSet, nullptr);
}

TEST_P(Observaciones, FilasDelInformePorRangoYTipo) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    auto motor = std::make_unique<MotorFilas>();
    motor->Elementos << "texto:EtiTitulo";
    MotorFilas* m = motor.get();
    EstablecerMotorModelos(std::move(motor));
    // Only the final code: every customer up to it.
    f->ClienteFinal->SetValor(2);
    f->Barra1Funcion(3);
    EXPECT_EQ(m->Filas, QStringList{"1|Bar Pepe|Entregar por la tarde\n\nLlamar antes"}) << m->Filas.join("#").toStdString();
    EXPECT_TRUE(m->Operaciones.contains("AsignarTexto EtiTitulo=INFORME  DE  OBSERVACIONES  DE  CLIENTES"))
        << m->Operaciones.join("\n").toStdString();
    // Only the initial code; the trailing empty lines of a CR LF memo dropped too.
    m->Filas.clear();
    f->ClienteFinal->SetValor(0);
    f->ClienteInicial->SetValor(3);
    f->Barra1Funcion(3);
    EXPECT_EQ(m->Filas, QStringList{"3|Mercería Ana|Cierra en agosto"}) << m->Filas.join("#").toStdString();
    // The suppliers: the range emptied, their own pair shown.
    f->TipoDato->SetVe(2);
    f->TipoDatoSalidaconCambio();
    EXPECT_EQ(f->ClienteInicial->Valor().toInt(), 0);
    EXPECT_TRUE(f->ProveedorInicial->isVisible());
    EXPECT_FALSE(f->ClienteInicial->isVisible());
    m->Filas.clear();
    f->Barra1Funcion(3);
    EXPECT_EQ(m->Filas, QStringList{"8|Suministros Sur|Pedido mínimo 100"});
    EXPECT_TRUE(m->Operaciones.contains("AsignarTexto EtiTitulo=INFORME  DE  OBSERVACIONES  DE  PROVEEDORES"));
}

VKT_MOTORES(Observaciones);

}  // namespace
