// Every form of the form registry is built and shown offscreen on a company
// holding every data file of the dictionary, on each engine: a control name a
// form's handlers use that its table lacks stops the build, and the factory
// shows it instead of opening the form.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Programa.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"

namespace vkt {

// A form whose handler reaches a control its table lacks.
class TFormularioNombreErroneo : public TFormulario {
public:
    explicit TFormularioNombreErroneo(QWidget* padre) : TFormulario(padre) {
        static const std::vector<CampoFormulario> tabla = {
            {"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
            {"Nombre", "NOM", 1, 0, TeEdit, Texto, 30, "Nombre"},
        };
        auto* cuaderno = new QTabWidget(this);
        cuaderno->addTab(new QWidget, QString());
        (new QVBoxLayout(this))->addWidget(cuaderno);
        Controles = CrearCampos(nullptr, cuaderno, tabla);
        Controles.Exigir({"Codigo", "Nombre", "Apellido"});
    }
    CamposCreados Controles;
};

}  // namespace vkt

using namespace vkt;

namespace {

using test::MotorPrueba;
using test::NombreMotorPrueba;

// Every data file the dictionary sources describe.
std::vector<int> FicherosDelCatalogo() {
    std::vector<int> r;
    for (const QString& f : QDir(QStringLiteral(VKT_FUENTES "/catalog/ficheros")).entryList({"*.tsv"}, QDir::Files))
        if (const int n = QFileInfo(f).baseName().toInt(); n > 0) r.push_back(n);
    return r;
}

class Formularios : public test::EmpresaReglas {
protected:
    bool PrepararEmpresa() {
        if (!Preparar({})) return false;
        for (int n : FicherosDelCatalogo())
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          test::CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        return true;
    }
};

TEST_P(Formularios, CadaFormularioDelRegistroSeConstruyeYSeMuestra) {
    if (!PrepararEmpresa()) GTEST_SKIP() << motivo_;
    RegistrarPrograma();
    const std::vector<int> numeros = FormulariosRegistrados();
    // The masters, the invoices and the shell's own forms at least.
    for (int n : {4, 6, 9, 10, 11, 12, 13, 16, 78}) EXPECT_TRUE(FormularioRegistrado(n)) << n;
    for (int n : numeros) {
        SCOPED_TRACE("formulario " + std::to_string(n));
        avisos.Mensajes.clear();
        QWidget* w = CrearFormulario(n, nullptr);
        ASSERT_NE(w, nullptr) << avisos.Mensajes.join(" ; ").toStdString();
        w->setAttribute(Qt::WA_DeleteOnClose, false);
        w->show();
        QApplication::processEvents();
        // On a company with every data file a form opens without a word.
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join(" ; ").toStdString();
        w->hide();
        delete w;
        QApplication::processEvents();
    }
}

TEST(FormularioNombreErroneo, FallaAlConstruirConFormularioYControl) {
    TAplicacion app;
    test::AvisosEnLista avisos;
    ui::EstablecerServicioAvisos(&avisos);
    // Thrown by the build itself, naming both.
    try {
        TFormularioNombreErroneo f(nullptr);
        ADD_FAILURE() << "the form was built";
    } catch (const ErrorControlFormulario& e) {
        EXPECT_EQ(e.Formulario, "TFormularioNombreErroneo");
        EXPECT_EQ(e.Control, "Apellido");
    }
    // Through the factory: the message dialog tells it and the program goes on.
    constexpr int kNumero = 998;
    RegistrarFormulario(kNumero, [](QWidget* p) { return new TFormularioNombreErroneo(p); });
    EXPECT_EQ(CrearFormulario(kNumero, nullptr), nullptr);
    RegistrarFormulario(kNumero, {});
    ui::EstablecerServicioAvisos(nullptr);
    EXPECT_EQ(avisos.Mensajes, QStringList{"El formulario TFormularioNombreErroneo no tiene el control Apellido / "});
}

VKT_MOTORES(Formularios);

}  // namespace
