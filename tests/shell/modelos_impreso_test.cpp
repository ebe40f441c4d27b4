// The print-model form over a company on desktop tables and on Firebird, with
// real layout files in the program folder: the pages and options follow the
// model number and the options its layout file declares; a personalised model
// needs its number; saving the model loaded for printing has it read again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QTabWidget>

#include "comun/EmpresaPrueba.h"
#include "controls/Imagen.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/ModelosImpresion.h"
#include "shell/ModelosImpreso.h"

using namespace vkt;

namespace {

// Takes the user's place in the form: keeps the messages in the order shown and answers yes to
// every question. The tests read the list by position, so it has to be cleared before a step whose
// first message matters.
class Avisos : public ui::ServicioAvisos {
public:
    Avisos() { ui::EstablecerServicioAvisos(this); }
    ~Avisos() override { ui::EstablecerServicioAvisos(nullptr); }
    void Aviso(const QString& l1, const QString& l2) override { mensajes << l1 + (l2.isEmpty() ? "" : " / " + l2); }
    // Only the first line of a question is kept, whereas a notice keeps both, joined by " / ".
    bool Confirmar(const QString& l1, const QString&, bool) override {
        mensajes << l1;
        return true;
    }
    void CerrarMensaje() override {}
    QStringList mensajes;
};

using T = db::TipoDato;

class ModelosImpreso : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // An engine that cannot be prepared on this machine skips the test with its reason instead
        // of failing it.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // The form's table is built by hand with the columns listed here; the tests later query it
        // as EMP124.
        std::vector<db::DefColumna> c{db::Columna("COD", T::Entero, 0, 1), db::Columna("DES", T::Texto, 40)};
        for (const char* f : {"MODIMP", "NIMP", "POS", "COPALB", "COPFAC", "COPPRE", "COPPED"})
            c.push_back(db::Columna(f, T::Entero));
        for (const char* f : {"NIF", "NOM", "NCOM", "DIR", "POB", "PRO", "PAIS", "TEL", "FAX", "REG", "MAIL", "WEB",
                              "NOMFIR"})
            c.push_back(db::Columna(f, T::Texto, 130));
        for (const char* f : {"ALBVAL", "PEDVAL", "NOCAB", "SIOUT", "AUTENV", "IREPRE", "ILOTF", "NCANL"})
            c.push_back(db::Columna(f, T::Texto, 1));
        c.push_back(db::Columna("DESPRE", T::Memo));
        empresa.CrearTabla(124, c);
        // Layout files: 7 a pre-printed format, 112 a quotation letter, 18 any.
        for (auto [modelo, codigo] : {std::pair{7, 1}, {112, 20}, {18, 0}}) {
            // The code inside the layout file, not the model number alone, decides the form's
            // pages: code 1 (model 7) brings the backgrounds page, code 20 (model 112) the
            // quotation page, and code 0 (model 18) neither.
            report::TProyectoModelos p;
            p.Codigo = codigo;
            const QString ruta = os::RutaReal(RutaInformeRave(modelo));
            // The folder for the layouts has to exist before the project is written to it.
            QDir().mkpath(QFileInfo(ruta).absolutePath());
            report::EscribirProyectoModelos(p, ruta);
        }
    }
    test::EmpresaPrueba empresa;
    Avisos avisos;
};

// One number typed into the form and the state expected after leaving the field.
struct Caso {
    int tecleado;
    int queda;           // the number left in the field
    QString mensaje;     // first message ("" none)
    bool fondos, carta;  // pages "Otras configuraciones" and "Presupuestos"
    bool logo, outlook, membrete;
};

TEST_P(ModelosImpreso, LasPaginasSiguenAlModeloYASuFichero) {
    // Neither 3 nor 9 has a layout file here, and both end as 0, but with different first
    // messages. The page and option flags of those two rows are not compared, since the loop moves
    // on after a refused number.
    const Caso casos[] = {
        {3, 0, "Número de impreso no válido", false, false, true, false, false},
        {9, 0, "El impreso indicado no está instalado. / Póngase en contacto con su proveedor", false, false, true,
         false, false},
        {18, 18, "", false, false, false, false, false},
        {7, 7, "", true, false, true, true, false},
        {112, 112, "", false, true, true, true, true},
    };
    for (const Caso& c : casos) {
        // A new form for each case, so that pages shown for one model cannot carry over to the
        // next.
        TF158 f;
        f.show();
        avisos.mensajes.clear();
        f.Controles["ModeloImpresion"]->SetVe(2);
        f.ModeloImpresionChange();
        EXPECT_TRUE(f.Controles["NumeroImpreso"]->isVisible());
        f.Controles["NumeroImpreso"]->SetVe(c.tecleado);
        f.NumeroImpresoSalidaconCambio();
        const std::string caso = std::to_string(c.tecleado);
        EXPECT_EQ(f.Controles["NumeroImpreso"]->Ve(), c.queda) << caso;
        // With no message recorded, value(0) gives an empty string, which matches the "" of the
        // accepted numbers.
        EXPECT_EQ(avisos.mensajes.value(0), c.mensaje) << caso;
        // A number whose layout is not installed gives two messages: the missing layout first,
        // then the invalid number.
        if (c.tecleado == 9) {
            EXPECT_EQ(avisos.mensajes.value(1), "Número de impreso no válido");
        }
        if (!c.mensaje.isEmpty()) continue;
        EXPECT_EQ(f.PaginaVisible(TF158::HojaFondos), c.fondos) << caso;
        // Visibility is asked relative to the page, because a widget on a tab that is not current
        // counts as hidden for isVisible even when the form left it shown.
        EXPECT_EQ(f.GrupoFondosPreimpresos->isVisibleTo(f.Cuaderno->widget(TF158::HojaFondos)), c.fondos) << caso;
        EXPECT_EQ(f.PaginaVisible(TF158::HojaCarta), c.carta) << caso;
        EXPECT_EQ(f.GrupoLogo->isVisibleTo(f.Cuaderno->widget(TF158::HojaImpresion)), c.logo) << caso;
        QWidget* impresion = f.Cuaderno->widget(TF158::HojaImpresion);
        EXPECT_EQ(f.Controles["EnvioOutlook"]->isVisibleTo(impresion), c.outlook) << caso;
        EXPECT_EQ(f.Controles["AutoEnviar"]->isVisibleTo(impresion), c.outlook) << caso;
        EXPECT_EQ(f.Controles["NoCabecera"]->isVisibleTo(impresion), c.membrete) << caso;
        EXPECT_TRUE(f.PaginaVisible(TF158::HojaDatos));
    }
}

TEST_P(ModelosImpreso, CapturaDeCadaPagina) {
    // The pictures do not depend on the database engine, so one run is enough.
    if (GetParam() != test::MotorPrueba::Escritorio) GTEST_SKIP() << "one set of pictures";
    TF158 f;
    f.show();
    // VKT_CAPTURAS names a folder where the pictures are to be kept; without it they go to the
    // test company's own folder.
    const QString carpeta = qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS")
                                                                         : empresa.Carpeta.Ruta();
    QDir().mkpath(carpeta);
    for (int i = 0; i < f.Cuaderno->count(); ++i) {
        // Pages hidden for the current model are shown first, so that every page gets its picture.
        f.Cuaderno->setTabVisible(i, true);
        f.Cuaderno->setCurrentIndex(i);
        const QString fichero = QDir(carpeta).filePath(QString("tf158_pagina%1.png").arg(i));
        EXPECT_TRUE(f.grab().save(fichero)) << fichero.toStdString();
    }
}

TEST_P(ModelosImpreso, ElEstandarBorraElNumeroYElPersonalizadoLoExigeAlGrabar) {
    TF158 f;
    f.show();
    f.Barra1->Inicializar(false, false);
    f.Controles["Codigo"]->SetValor(4);
    // Leaving the key field is what takes the bar to record 4; the other fields are filled in
    // after it.
    f.Barra1->SalidaCampoClave(1, f.Controles["Codigo"]);
    f.Controles["Descripcion"]->SetValor("Facturas carta");
    f.Controles["ModeloImpresion"]->SetVe(2);
    f.ModeloImpresionChange();
    // Value 2 is the customised model, as the list shows it.
    f.Controles["ModeloImpresion"]->EntradaenCombo();
    ASSERT_NE(f.Controles["ModeloImpresion"]->ComboBox, nullptr);
    EXPECT_EQ(f.Controles["ModeloImpresion"]->ComboBox->currentText(), "Modelo Personalizado");
    // Customised model with no number: the save is refused with a message, and the table must
    // still be empty.
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(avisos.mensajes.value(0), "Debe indicar el número de impreso");
    EXPECT_TRUE(empresa.Conexion->LeerFilas("SELECT COD FROM EMP124").empty());

    // Typed, saved, read again: the letter page of model 112 is back.
    f.Controles["NumeroImpreso"]->SetVe(112);
    f.NumeroImpresoSalidaconCambio();
    // Pretends that record 4 is the model already loaded for printing. Saving that same code has
    // to clear Cargado, or printing would go on with the old values.
    ParametrosImpresion() = RParametrosImpresion{};
    ParametrosImpresion().Codigo = 4;
    ParametrosImpresion().Cargado = true;
    ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
    EXPECT_FALSE(ParametrosImpresion().Cargado);  // the next load reads what was saved
    const auto fila = empresa.Conexion->LeerFilas("SELECT MODIMP, NIMP FROM EMP124 WHERE COD = 4").at(0);
    EXPECT_EQ(fila[0].toInt(), 2);
    EXPECT_EQ(fila[1].toInt(), 112);

    // A second form shows that the pages come from the stored record: nobody types the number
    // here, yet reading 112 brings the quotation page and not the backgrounds one.
    TF158 g;
    g.show();
    g.Barra1->Inicializar(false, false);
    g.Controles["Codigo"]->SetValor(4);
    g.Barra1->SalidaCampoClave(1, g.Controles["Codigo"]);
    EXPECT_EQ(g.Controles["NumeroImpreso"]->Ve(), 112);
    EXPECT_TRUE(g.PaginaVisible(TF158::HojaCarta));
    EXPECT_FALSE(g.PaginaVisible(TF158::HojaFondos));

    // The standard model clears the number and hides it.
    g.Controles["ModeloImpresion"]->SetVe(1);
    g.ModeloImpresionChange();
    EXPECT_EQ(g.Controles["NumeroImpreso"]->Ve(), 0);
    EXPECT_FALSE(g.Controles["NumeroImpreso"]->isVisible());
    EXPECT_FALSE(g.PaginaVisible(TF158::HojaCarta));
}

// Every test runs once per engine, and the engine becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Motores, ModelosImpreso,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido),
                         test::NombreMotorPrueba);

}  // namespace
