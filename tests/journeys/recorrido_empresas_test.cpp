// The common companies file on an installation that also holds the payroll
// application's folder (placed before the start, as that application's
// installer leaves it): "Fichero común de Empresas" from the system
// utilities, a company typed with its type and its activity chosen from their
// lists by keys, saved; after a restart the company read again by its tax id
// shows both. Only keys and clicks on what the windows show.
#include <QComboBox>
#include <QDir>

#include "controls/Entrada.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

const QString kNIF = QStringLiteral("12345678Z");
const QString kNombre = QStringLiteral("GARCIA LOPEZ, ANA");

class RecorridoEmpresas : public Recorridos {
protected:
    // The folder of a second program of the family under the program root.
    void Preparar(Recorrido& R) override { QDir().mkpath(R.DiscoC() + "/VKT/VKTNOM"); }
    // The list box of the option field of this caption in the window.
    static QComboBox* Lista(QWidget& v, const QString& Titulo) {
        for (QWidget* w : v.findChildren<QWidget*>())
            if (auto* e = dynamic_cast<TEntrada*>(w); e && e->Titulo() == Titulo && e->ComboBox) return e->ComboBox;
        return nullptr;
    }
    // Opens the companies window from the utilities and runs Guion in it; it
    // ends closing the window with Escape.
    bool EnEmpresas(const std::function<void(QWidget&)>& Guion) {
        auto ventana = r->CuandoAparezcaTitulo("Empresas", [&](QWidget& v) {
            r->Captura("empresas abierto");
            Guion(v);
            r->Tecla(Qt::Key_Escape);
        });
        if (!r->PulsarOpcion(QStringLiteral("Procesos"), QStringLiteral("Empresas"))) {
            ADD_FAILURE() << "the system utilities offer no \"Empresas\"";
            r->Retirar(ventana);
            return false;
        }
        const bool visto = Recorrido::Esperar([&] { return ventana->Atendida && !Recorrido::VentanaModal(); }, 20000);
        if (!visto) {
            ADD_FAILURE() << "the companies window did not open or close; " << r->Imprevistos().join(" | ").toStdString();
            r->Retirar(ventana);
        }
        return visto;
    }
    // The company's tax id typed in "N.I.F." and read with Return.
    bool TeclearNIF(QWidget& v) {
        return r->EscribirEn("N.I.F.", kNIF, true, &v);
    }
};

TEST_F(RecorridoEmpresas, ElTipoDeEmpresaYDeActividadSeEligenEnSusListasYSeGuardan) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(EnEmpresas([&](QWidget& v) {
        if (!TeclearNIF(v)) return;
        if (!r->Escribir("Nombre o Razón Social", kNombre, true, &v)) return;
        if (!r->PulsarPestana("Datos Generales", &v)) {
            ADD_FAILURE() << "no page \"Datos Generales\"";
            return;
        }
        // Both lists: the keys find the entry, Return takes it.
        if (!r->EscribirEn("Tipo de Empresa", QString::fromUtf8("Persona Física"), true, &v)) return;
        if (!r->EscribirEn("Tipo de Actividad", "Profesional", true, &v)) return;
        QComboBox* tipo = Lista(v, "Tipo de Empresa");
        QComboBox* actividad = Lista(v, "Tipo de Actividad");
        EXPECT_TRUE(tipo && tipo->currentText() == QString::fromUtf8("Persona Física"))
            << (tipo ? tipo->currentText().toStdString() : "no list");
        EXPECT_TRUE(actividad && actividad->currentText() == "Profesional")
            << (actividad ? actividad->currentText().toStdString() : "no list");
        r->Captura("empresa tecleada");
        // The bar's save button, as the mouse finds it by its hint.
        QWidget* grabar = r->BotonConPista("Grabar Registro", &v);
        if (!grabar || !r->Pulsar(grabar)) {
            ADD_FAILURE() << "no save button";
            return;
        }
        r->Captura("empresa grabada");
    }));
    ASSERT_TRUE(r->SigueVivo());

    // After a restart the company reads again with what was chosen. The
    // administrator named on the first start without a password is told so.
    r->Salir();
    const auto aviso = r->EsperarMensaje(QString::fromUtf8("El administrador no tiene contraseña"));
    ASSERT_TRUE(r->Arrancar());
    r->Retirar(aviso);
    QString tipo, actividad, nombre;
    ASSERT_TRUE(EnEmpresas([&](QWidget& v) {
        if (!TeclearNIF(v)) return;
        Recorrido::Esperar([&] { return !TextoDe(r->Campo("Nombre o Razón Social", &v)).isEmpty(); }, 5000);
        nombre = TextoDe(r->Campo("Nombre o Razón Social", &v));
        r->PulsarPestana("Datos Generales", &v);
        if (QComboBox* l = Lista(v, "Tipo de Empresa")) tipo = l->currentText();
        if (QComboBox* l = Lista(v, "Tipo de Actividad")) actividad = l->currentText();
        r->Captura("empresa leida");
    }));
    EXPECT_EQ(nombre, kNombre);
    EXPECT_EQ(tipo, QString::fromUtf8("Persona Física"));
    EXPECT_EQ(actividad, "Profesional");
}

}  // namespace
