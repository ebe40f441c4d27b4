// The mandate run (TF161) on desktop tables and Firebird: the window with the
// company's collection account, one PDF file per customer of the range with
// the customer's account in the IBAN boxes (an account left empty for the
// customer that has none, after one that had), the checks that stop a run
// before anything is produced, the customers without address on an e-mail
// run (listed, nothing sent), a mail that cannot go out reported with the
// customer and the sender speaking again afterwards, and one message per
// customer with an address through the loopback mail server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QToolButton>

#include "comun/CorreoPrueba.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/report/Modelo.h"
#include "printing/Fichas.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/MandatoSEPA.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reporting/ModelosFastReport.h"
#include "reporting/VisorPDF.h"
#include "reports/Informes.h"
#include "reports/TF161.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

const char* const kInforme = VKT_FUENTES "/resources/reports/VKTGES_MandatoCORE.fr3";

class MandatosSEPA : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 7, 10, 16, 124})) GTEST_SKIP() << motivo_;
        TAplicacion& app = *empresa.App;
        app.Aplicacion = "VKTGES";
        app.RutaDatos = "C:\\DATOS";
        app.RutaTemporales = "C:\\LOCAL\\TEMP";
        for (const char* c : {"VKT/VKTGES/REPORTS", "DATOS", "MANDATOS"}) QDir(empresa.Carpeta.Ruta()).mkpath(c);
        ASSERT_TRUE(QFile::copy(kInforme, empresa.Carpeta.Fichero("VKT/VKTGES/REPORTS/VKTGES_MandatoCORE.fr3")));
        ServiciosReglas().CargarInformeDisenado = [](const QString& f) { return CargarPlantillaFastReport(f); };
        visor_ = ServiciosVisor();
        ServiciosVisor().Ejecutar = [](report::TVentanaVisorPDF&) {};
        ServiciosVisor().AbrirExterno = [](const QString&) {};
        fichas::RegistrarFichas();
        RegistrarInformesGestion();
        Fila(16, {{"COD", 1}, {"NIF", "B12345678"}, {"NOM", "Ferreteria Ejemplo SL"}, {"DIR", "Calle Mayor 1"},
                  {"POB", "Toledo"}, {"BANCOB", 2}});
        Fila(7, {{"COD", 2}, {"NOM", "Caja Uno"}, {"SUF", 1}});
        Fila(7, {{"COD", 3}, {"NOM", "Caja Sin Sufijo"}, {"SUF", 0}});
        Fila(10, {{"COD", 11}, {"NOM", "Bar Pepe"}, {"MAIL", "pepe@cliente.example"}, {"CCC", "21000418450200051332"}});
        Fila(10, {{"COD", 12}, {"NOM", "Mercería Ana"}, {"CCC", "ES9121000418450200051332"}, {"SWIFT", "CAIXESBB"}});
        Fila(10, {{"COD", 13}, {"NOM", "Kiosco Sol"}, {"MAIL", "sol@cliente.example"}});
    }
    void TearDown() override {
        EstablecerMotorFastReport(nullptr);
        EstablecerImprimirMandatoSEPA(nullptr);
        ServiciosVisor() = visor_;
        ServiciosReglas() = ServiciosReglasDef{};
        EnvioSilencioso = false;
        MarcoListadoPrueba::TearDown();
    }
    std::unique_ptr<TF161> Abrir() {
        std::unique_ptr<TF161> f(dynamic_cast<TF161*>(CrearFormulario(161)));
        if (f) Mostrar(*f);
        return f;
    }
    // The recording backend, knowing the labels of the mandate report.
    TMotorFastReportGrabacion* Grabacion() {
        auto g = std::make_unique<TMotorFastReportGrabacion>();
        const report::TProyectoModelos p = report::LeerProyectoModelos(kInforme);
        for (const report::TElemento& e : p.Informes.front().Paginas.front().Elementos)
            if (!e.Nombre.isEmpty() && (e.Tipo == report::TipoElemento::Texto || e.Tipo == report::TipoElemento::Memo))
                g->Elementos << "memo:" + e.Nombre;
            else if (!e.Nombre.isEmpty() && e.Tipo == report::TipoElemento::Imagen)
                g->Elementos << "imagen:" + e.Nombre;
        TMotorFastReportGrabacion* r = g.get();
        EstablecerMotorFastReport(std::move(g));
        return r;
    }
    // The IBAN boxes of each mandate filled, in order (each mandate starts by
    // blanking its labels).
    static QStringList CasillasIBAN(const TMotorFastReportGrabacion& g) {
        QStringList r;
        QMap<QString, QString> e;
        auto cerrar = [&] {
            QString s;
            for (int i = 1; i <= 24; ++i) s += e.value("EtiIBAN" + QString::number(i));
            r << s;
        };
        bool abierto = false;
        for (const QString& o : g.Operaciones) {
            if (o.startsWith("AsignarTextosPrefijo Eti")) {
                if (abierto) cerrar();
                e.clear();
                abierto = true;
            } else if (o.startsWith("AsignarMemo ")) {
                e[o.mid(12).section('=', 0, 0)] = o.section('=', 1);
            }
        }
        if (abierto) cerrar();
        return r;
    }
    ServiciosVisorPDF visor_;
};

TEST_P(MandatosSEPA, AbreConLaCuentaDeCobroYSinModeloPorSerie) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Impresión de mandatos SEPA"));
    EXPECT_EQ(f->Cuenta->Valor().toInt(), 2);
    EXPECT_FALSE(f->ModeloImpreso->isVisible());
    EXPECT_EQ(f->Barra1->Iconos[1]->toolTip(), "Imprimir mandatos (F1)");
    EXPECT_EQ(f->Barra1->Iconos[3]->toolTip(), "Enviar mandatos por E-Mail (F3)");
}

// The model's row folds away without models by series: the path takes its
// place and the groups close up inside the smaller window.
TEST_P(MandatosSEPA, ConYSinModeloPorSerieLosGruposCabenSinSolaparse) {
    for (const bool porSerie : {true, false}) {
        SCOPED_TRACE(porSerie ? "models by series" : "no models by series");
        ParametrosActual().SIImpresoPorSerie = porSerie;
        auto f = Abrir();
        ASSERT_TRUE(f);
        GruposSinSolapar(*f);
        EXPECT_EQ(f->ModeloImpreso->isVisible(), porSerie);
    }
}

TEST_P(MandatosSEPA, UnPdfPorClienteConSuCuentaEnLasCasillas) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->Ruta1->SetValor("C:\\MANDATOS");
    f->ClienteInicial->SetValor(12);
    f->ClienteFinal->SetValor(12);
    f->Barra1Funcion(2);
    const QString pdf = empresa.Carpeta.Fichero("MANDATOS/Mandato_SEPA_00000012.PDF");
    ASSERT_TRUE(QFile::exists(pdf)) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_TRUE(TextoPdf(pdf).contains(QString::fromUtf8("Mercería Ana")));
    EXPECT_EQ(f->Mandato(12).ReferenciaMandato, "000000000012");

    TMotorFastReportGrabacion* g = Grabacion();
    f->ClienteFinal->SetValor(13);
    f->Barra1Funcion(2);
    // The second customer has no account: its boxes stay empty.
    EXPECT_EQ(CasillasIBAN(*g), (QStringList{"ES9121000418450200051332", ""})) << g->Operaciones.join("\n").toStdString();
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
}

TEST_P(MandatosSEPA, LasComprobacionesParanAntesDeProducirNada) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    TMotorFastReportGrabacion* g = Grabacion();
    struct Caso {
        int funcion, cuenta;
        const char* ruta;
        const char* mensaje;
    } casos[] = {
        {2, 2, "", "Deberá indicar la ruta de generación de PDF / "},
        {2, 2, "C:\\NOHAY", "No se puede acceder a la ruta de generación de PDF / Revise los datos"},
        {3, 2, "", "No se han configurado los parámetros para realizar envíos por e-mail / "},
        {1, 9, "", "Deberá Indicar la Cuenta de Cargo / "},
        // A suffix 0 asks, proposing No.
        {1, 3, "", "La cuenta de Cargo Indicada no tiene Sufijo o es 000 / ¿Desea Continuar?"},
    };
    empresa.App->ServidorSMTP.clear();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensaje);
        avisos.Mensajes.clear();
        f->Ruta1->SetValor(QString::fromLatin1(c.ruta));
        f->Cuenta->SetValor(c.cuenta);
        f->Barra1Funcion(c.funcion);
        EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(c.mensaje)});
    }
    ASSERT_FALSE(avisos.Preguntas.empty());
    EXPECT_FALSE(avisos.Preguntas.back().SiPropuesto);
    EXPECT_TRUE(g->Operaciones.isEmpty()) << g->Operaciones.join("\n").toStdString();
    // With models by series the model is asked for first.
    ParametrosActual().SIImpresoPorSerie = true;
    auto h = Abrir();
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->ModeloImpreso->isVisible());
    avisos.Mensajes.clear();
    h->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8("Deberá Indicar el modelo de impreso / ")});
}

TEST_P(MandatosSEPA, SinCorreoSeListanYNoSeEnviaNada) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    empresa.App->ServidorSMTP = "127.0.0.1";
    TMotorFastReportGrabacion* g = Grabacion();
    // No to going on (proposed), then Yes to the list (proposed).
    f->Barra1Funcion(3);
    ASSERT_EQ(avisos.Preguntas.size(), 2u);
    EXPECT_EQ(avisos.Preguntas[0].Linea1, "Existen Clientes sin E-mail indicado");
    EXPECT_FALSE(avisos.Preguntas[0].SiPropuesto);
    EXPECT_TRUE(avisos.Preguntas[1].SiPropuesto);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].Titulo, "Cliente Sin E-email");
    EXPECT_EQ(FilasCon(QString::fromUtf8("Mercería Ana")).size(), 1);
    EXPECT_TRUE(FilasCon("Bar Pepe").isEmpty());
    EXPECT_TRUE(g->Operaciones.isEmpty());
}

TEST_P(MandatosSEPA, UnCorreoQueNoSaleSeDiceYElEnvioVuelveAHablar) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    // A mail server that refuses every connection.
    empresa.App->ServidorSMTP = "127.0.0.1";
    empresa.App->PuertoSMTP = 1;
    f->ClienteInicial->SetValor(11);
    f->ClienteFinal->SetValor(11);
    f->Barra1Funcion(3);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Error al enviar el correo al cliente  / 11 Bar Pepe"});
    EXPECT_FALSE(EnvioSilencioso);
}

TEST_P(MandatosSEPA, UnCorreoPorClienteConDireccion) {
    BuzonPrueba buzon("mandatos");
    if (!buzon.Disponible()) GTEST_SKIP() << "mail server not started (run scripts/test.sh)";
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    auto f = Abrir();
    ASSERT_TRUE(f);
    avisos.Respuesta = true;  // the customers without address are left out
    f->Barra1Funcion(3);
    EXPECT_FALSE(EnvioSilencioso);
    const QList<QByteArray> mensajes = buzon.Nuevos(0, 2, 300);
    ASSERT_EQ(mensajes.size(), 2) << avisos.Mensajes.join("\n").toStdString();
    QStringList destinos;
    for (const QByteArray& m : mensajes) {
        EXPECT_TRUE(m.contains("Subject: Mandato_SEPA_CORE")) << m.left(1500).toStdString();
        for (const char* d : {"pepe@cliente.example", "sol@cliente.example"})
            if (m.contains(d)) destinos << d;
    }
    EXPECT_EQ(destinos, (QStringList{"pepe@cliente.example", "sol@cliente.example"}));
    // The run showed no result of its own per mail.
    for (const QString& m : avisos.Mensajes) EXPECT_FALSE(m.contains("correctamente")) << m.toStdString();
}

VKT_MOTORES(MandatosSEPA);

}  // namespace
