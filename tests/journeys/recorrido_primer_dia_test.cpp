// A shop's first day on a fresh installation, as a new user does it with the
// keyboard: the company's tax id and the remittances' folder in
// "Parámetros" (the folder made from the field's "..." in the folder of the
// disk behind "C:"), the settings dialogs opening inside the main window
// with their buttons, and the demo company's remittances starting on the
// SEPA XML file.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "journeys/Ventas.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoPrimerDia : public Recorridos {
protected:
    // The "..." inside a path field of a form: the folder button of its box.
    static QToolButton* BotonCarpeta(QWidget* f, const QString& Campo) {
        return f->findChild<QToolButton*>(Campo + "Carpeta");
    }
    // The folder chooser: made the folder Nombre inside the disk's root and
    // accepted it; what its label said of the disk.
    Espera ElegirCarpetaNueva(const QString& Nombre, QString& Ubicacion) {
        return r->CuandoAparezca(
            "the folder chooser", [](QWidget& w) { return w.windowTitle().startsWith("Selección de carpeta"); },
            [this, Nombre, &Ubicacion](QWidget& v) {
                if (auto* l = v.findChild<QLabel*>("Ubicacion")) Ubicacion = l->text();
                r->Captura("selector de carpeta");
                auto nombre = r->CuandoAparezcaTitulo("Nueva carpeta", [this, Nombre](QWidget&) {
                    r->Teclear(Nombre);
                    r->Tecla(Qt::Key_Return);
                });
                r->PulsarBoton("Nueva carpeta", &v);
                Recorrido::Esperar([&] { return nombre->Atendida && Recorrido::VentanaModal() == &v; }, 3000);
                r->Captura("carpeta creada");
                r->PulsarBoton("Aceptar", &v);
            });
    }
};

TEST_F(RecorridoPrimerDia, ParametrosConSuCarpetaDeRemesasYSusDialogosDentroDeLaVentana) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("N.I.F.", "B12345674"));

    // The remittances' page: the demo company starts on SEPA CORE XML.
    ASSERT_TRUE(r->PulsarPestana("Facturación", f));
    auto* norma = qobject_cast<QComboBox*>(r->Campo("Cuaderno bancario", f));
    ASSERT_NE(norma, nullptr);
    EXPECT_TRUE(norma->currentText().contains("SEPA") && norma->currentText().contains("XML"))
        << norma->currentText().toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "Series de ventas"));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "Series de compras"));

    // The "..." of the norm 19 folder: the disk C: is a folder of this
    // machine, and the user makes "REMESAS" in it.
    QToolButton* puntos = BotonCarpeta(f, "RutaNorma19");
    ASSERT_NE(puntos, nullptr);
    QString ubicacion;
    auto selector = ElegirCarpetaNueva("REMESAS", ubicacion);
    ASSERT_TRUE(r->Pulsar(puntos));
    EXPECT_TRUE(Recorrido::Esperar([&] { return selector->Atendida && !Recorrido::VentanaModal(); }, 8000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(ubicacion, "La unidad C: es la carpeta " + QDir::cleanPath(r->DiscoC()) + " de este equipo");
    EXPECT_TRUE(QFileInfo(r->DiscoC() + "/REMESAS").isDir());
    EXPECT_EQ(TextoDe(r->Campo("Ruta disco cuaderno 19", f)), "C:\\REMESAS\\");
    r->Captura("carpeta de remesas elegida");

    // The Facturae settings: a dialog inside the main window, with its buttons.
    ASSERT_TRUE(r->PulsarPestana("Parametrización", f));
    ASSERT_TRUE(r->Pulsar(r->Campo("Facturación electrónica", f)));
    QRect dentro;
    bool botones = false;
    auto facturae = r->CuandoAparezcaTitulo("Parametrización Facturae", [&](QWidget& d) {
        Recorrido::Esperar([&] { return d.isVisible(); }, 2000);
        dentro = d.frameGeometry();
        botones = r->Boton("Aceptar", &d) && r->Boton("Cerrar", &d);
        r->Captura("dialogo facturae");
        r->PulsarBoton("Cerrar", &d);
    });
    ASSERT_TRUE(r->PulsarBoton("Facturae", f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return facturae->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Principal()->geometry().contains(dentro))
        << dentro.x() << "," << dentro.y() << " " << dentro.width() << "x" << dentro.height();
    EXPECT_TRUE(botones) << "the Facturae dialog shows no Aceptar and Cerrar";
    // Unticked again: e-invoices are not this shop's business yet.
    ASSERT_TRUE(r->Pulsar(r->Campo("Facturación electrónica", f)));

    r->Tecla(Qt::Key_F1);
    r->Captura("parametros grabados");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();

    // Read again: the tax id and the folder as typed and chosen.
    f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(TextoDe(r->Campo("N.I.F.", f)), "B12345674");
    ASSERT_TRUE(r->PulsarPestana("Facturación", f));
    EXPECT_EQ(TextoDe(r->Campo("Ruta disco cuaderno 19", f)), "C:\\REMESAS\\");
    ASSERT_TRUE(r->Cerrar(f));
}

}  // namespace
