// The common companies file on an installation that also holds the payroll
// application's folder (placed before the start, as that application's
// installer leaves it): "Fichero común de Empresas" from the system
// utilities, a wrong tax id questioned and refused, a company typed with its
// type and its activity chosen from their lists by keys on the general data
// page, which shows its titled groups, a Spanish IBAN checked and shown in
// blocks, the street types listed by F12 with their titles, saved; after a restart the company read again by its tax id shows
// them. On an installation of this program alone neither the window nor the
// accounting tab is offered. Only keys and clicks on what the windows show.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QTableView>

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
    int tipos = 0;
    QStringList cabeceras;
    QList<int> anchos;
    QString cuenta;
    ASSERT_TRUE(EnEmpresas([&](QWidget& v) {
        // A tax id that is no tax id brings the program's question; "No"
        // empties it and the cursor stays there.
        auto pregunta = r->EsperarMensaje("Confirme si desea mantener el N.I.F. que ha indicado", "No");
        if (!r->EscribirEn("N.I.F.", "12.3 45-X", true, &v)) return;
        EXPECT_TRUE(Recorrido::Esperar([&] { return pregunta->Atendida; }, 5000)) << "no question on a wrong tax id";
        r->Retirar(pregunta);
        EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("N.I.F.", &v)).isEmpty(); }, 5000))
            << TextoDe(r->Campo("N.I.F.", &v)).toStdString();
        if (!TeclearNIF(v)) return;
        if (!r->Escribir("Nombre o Razón Social", kNombre, true, &v)) return;
        if (!r->PulsarPestana("Datos Generales", &v)) {
            ADD_FAILURE() << "no page \"Datos Generales\"";
            return;
        }
        // The page shows its groups with their titles.
        QStringList grupos;
        for (QGroupBox* g : v.findChildren<QGroupBox*>())
            if (g->isVisible()) grupos << g->title();
        for (const char* t : {"Dirección", "Otros datos", "Persona de contacto", "Representante", "Actividad principal"})
            EXPECT_TRUE(grupos.contains(QString::fromUtf8(t))) << t << "; shown: " << grupos.join(", ").toStdString();
        // Both lists: the keys find the entry, Return takes it.
        if (!r->EscribirEn("Tipo de Empresa", QString::fromUtf8("Persona Física"), true, &v)) return;
        if (!r->EscribirEn("Tipo de Actividad", "Profesional", true, &v)) return;
        // The bank account: a Spanish IBAN, checked and shown in blocks.
        if (!r->EscribirEn("Datos bancarios (IBAN / CCC)", "ES9121000418450200051332", true, &v)) return;
        cuenta = TextoDe(r->Campo("Datos bancarios (IBAN / CCC)", &v));
        // F12 on the street type: the list with its titled columns.
        auto lista = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& l) {
            Recorrido::Esperar([&] {
                auto* t = l.findChild<QTableView*>();
                return t && t->model() && t->model()->rowCount() > 0;
            }, 5000);
            if (auto* t = l.findChild<QTableView*>()) {
                tipos = t->model()->rowCount();
                for (int c = 0; c < t->model()->columnCount(); ++c)
                    if (!t->isColumnHidden(c)) {
                        cabeceras << t->model()->headerData(c, Qt::Horizontal).toString();
                        anchos << t->columnWidth(c);
                    }
            }
            r->Captura("tipos de via");
            r->Tecla(Qt::Key_Escape);
        });
        if (!r->PulsarCampo(QString::fromUtf8("Tipo de Vía"), &v)) {
            ADD_FAILURE() << "no field \"Tipo de Vía\"";
            r->Retirar(lista);
            return;
        }
        r->Tecla(Qt::Key_F12);
        EXPECT_TRUE(Recorrido::Esperar([&] { return lista->Atendida && Recorrido::VentanaModal() == &v; }, 10000))
            << "F12 opened no list; " << r->Imprevistos().join(" | ").toStdString();
        r->Retirar(lista);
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
    EXPECT_EQ(cuenta, "ES91 2100 0418 4502 0005 1332");
    EXPECT_EQ(tipos, 20);
    EXPECT_EQ(cabeceras, (QStringList{"Clave", QString::fromUtf8("Tipo de vía")}));
    for (int a : anchos) EXPECT_GE(a, 45);

    // After a restart the company reads again with what was chosen. The
    // administrator named on the first start without a password is told so.
    r->Salir();
    const auto aviso = r->EsperarMensaje(QString::fromUtf8("El administrador no tiene contraseña"));
    ASSERT_TRUE(r->Arrancar());
    r->Retirar(aviso);
    QString tipo, actividad, nombre;
    cuenta.clear();
    ASSERT_TRUE(EnEmpresas([&](QWidget& v) {
        if (!TeclearNIF(v)) return;
        Recorrido::Esperar([&] { return !TextoDe(r->Campo("Nombre o Razón Social", &v)).isEmpty(); }, 5000);
        nombre = TextoDe(r->Campo("Nombre o Razón Social", &v));
        r->PulsarPestana("Datos Generales", &v);
        if (QComboBox* l = Lista(v, "Tipo de Empresa")) tipo = l->currentText();
        if (QComboBox* l = Lista(v, "Tipo de Actividad")) actividad = l->currentText();
        cuenta = TextoDe(r->Campo("Datos bancarios (IBAN / CCC)", &v));
        r->Captura("empresa leida");
    }));
    EXPECT_EQ(nombre, kNombre);
    EXPECT_EQ(tipo, QString::fromUtf8("Persona Física"));
    EXPECT_EQ(actividad, "Profesional");
    EXPECT_EQ(cuenta, "ES91 2100 0418 4502 0005 1332");
}

// A fresh installation of this program alone: no other program of the
// family, so the system utilities offer no "Empresas", and without the
// accounting application's database there is no "Contabilidad" tab.
class RecorridoInstalacionSola : public Recorridos {};

TEST_F(RecorridoInstalacionSola, NoOfreceEmpresasNiContabilidad) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    EXPECT_FALSE(r->Pestanas().contains("Contabilidad")) << r->Pestanas().join(",").toStdString();
    ASSERT_TRUE(r->PulsarPestana("Procesos"));
    QStringList procesos;
    for (const OpcionCinta& o : r->OpcionesPestanaActual()) procesos << o.Texto;
    EXPECT_FALSE(procesos.isEmpty());
    EXPECT_FALSE(procesos.contains("Empresas")) << procesos.join(",").toStdString();
    EXPECT_FALSE(QFileInfo::exists(r->DiscoC() + "/VKT/VKTCON"));
    r->Captura("procesos sin empresas");
}

}  // namespace
