// The suppliers form and the small reference-table forms over a company on
// desktop tables and on Firebird, and the option numbers they open under.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "comun/EmpresaPrueba.h"
#include "controls/Memoria.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "masters/TF10.h"
#include "masters/TF11.h"
#include "masters/FormasPago.h"
#include "masters/FormularioTabla.h"
#include "masters/TF04.h"
#include "masters/Maestros.h"
#include "platform/ui/Avisos.h"
#include "controls/Tabla.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "recordbar/BarraPruebaComun.h"

using namespace vkt;

namespace {

using Avisos = test::AvisosFormulario;

// Gives each test an empty company whose tables come from the forms' own field definitions, so a
// field added to a form gets its column here too. The forms themselves are local to the tests and
// are gone before the company is.
class Maestros : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        empresa.CrearTabla(11, ColumnasFichero(TF11::Campos(), 1));
        for (const DefTablaPequena& t : TablasPequenas()) empresa.CrearTabla(t.Fichero, ColumnasFichero(t.Campos, 1));
        // The files the supplier's lookups read.
        for (const DefTablaPequena& t : FormulariosPago()) empresa.CrearTabla(t.Fichero, ColumnasFichero(t.Campos, 1));
        empresa.CrearTabla(4, ColumnasFichero(TF04::Campos(), 1));
    }
    // Assigns a key and then calls the exit handler with the entry's own key number, because it is
    // leaving the key field that makes the bar look the record up.
    static void Clave(TBarra* b, TEntrada* e, const QVariant& v) {
        e->SetValor(v);
        b->SalidaCampoClave(e->NumerodeClave, e);
    }
    // Reads through the connection and not through a form, so a check sees what was really stored.
    std::vector<QVariantList> Filas(const QString& sql) { return empresa.Conexion->LeerFilas(sql); }

    test::EmpresaPrueba empresa;
    Avisos avisos;
};

TEST_P(Maestros, ElProveedorSeGrabaYSeLee) {
    // The same list is used to fill the first form and to check the second. Comparison is by
    // trimmed text, so the number 48001 has to come back as "48001".
    const std::pair<const char*, QVariant> valores[] = {
        {"Nombre", "Aceros del Norte"}, {"NIF", "B48000000"},  {"Domicilio", "Polígono 3"},
        {"Postal", 48001},              {"Poblacion", "Bilbao"}, {"CriterioCaja", "*"},
        {"Fijo2", 20},                  {"TipoIVA", 1},       {"ConceptoGasto", "600"},
    };
    {
        // This form lives in its own block and is destroyed at the end of it, so the values read
        // later can come just from the database.
        TF11 f(ModulosProveedores{.IvaProveedor = false});
        f.show();
        f.Barra1->Inicializar(false, false);
        Clave(f.Barra1, f.Controles["Codigo"], 7);
        for (auto& [n, v] : valores) f.Controles[n]->SetValor(v);
        f.Controles.Memorias["Observaciones"]->SetText("Entrega los lunes");
        f.Controles.Memorias["DireccionExtendida"]->SetText("Edificio B");
        // F6 saves and prints the record card of the supplier saved.
        QList<int> fichas;
        RegistrarFicha(TF11::NumeroFormulario, [&fichas](int p) { fichas << p; });
        f.Barra1->OnFuncion(f.Barra1, 6);
        // The callback holds a reference to fichas, so it is removed before that list goes out of
        // scope.
        RegistrarFicha(TF11::NumeroFormulario, nullptr);
        EXPECT_EQ(fichas, QList<int>{7}) << avisos.mensajes.join("|").toStdString();
        // Without the variable the picture goes to the company's own folder, so drawing and saving
        // the form are checked in every run. The file name carries the engine, which keeps the
        // runs from overwriting one another.
        const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS", empresa.Carpeta.Ruta());
        QDir().mkpath(carpeta);
        f.Barra1Cuaderno(nullptr, 1);
        EXPECT_TRUE(f.grab().save(carpeta + "/proveedores_1_" +
                                  test::NombreMotorPrueba({GetParam(), 0}).c_str() + ".png"));
    }
    TF11 f(ModulosProveedores{});
    f.show();
    f.Barra1->Inicializar(false, false);
    Clave(f.Barra1, f.Controles["Codigo"], 7);
    for (auto& [n, v] : valores) EXPECT_EQ(f.Controles[n]->Valor().toString().trimmed(), v.toString()) << n;
    EXPECT_EQ(f.Controles.Memorias["Observaciones"]->toPlainText().trimmed(), "Entrega los lunes");
    // The extended address is kept though never shown; the indicator tells
    // there are observations.
    EXPECT_EQ(f.Controles.Memorias["DireccionExtendida"]->toPlainText().trimmed(), "Edificio B");
    // isVisibleTo asks whether the field would show if the form did, so it tells a deliberately
    // hidden field from one that is merely not on screen yet.
    EXPECT_FALSE(f.Controles.Memorias["DireccionExtendida"]->isVisibleTo(&f));
    EXPECT_TRUE(f.GraficoObservaciones->isVisibleTo(&f));
    // The VAT type is kept though it is hidden.
    EXPECT_FALSE(f.Controles["TipoIVA"]->isVisibleTo(&f));
    // A second supplier with the same tax id is asked about and opened.
    f.Barra1->NuevoMaestro();
    Clave(f.Barra1, f.Controles["Codigo"], 8);
    f.Controles["NIF"]->SetText("B48000000");
    // Setting the text from code does not stand for a user's edit, so the handler for leaving a
    // changed field is called directly.
    f.Controles["NIF"]->OnSalidaconCambio(f.Controles["NIF"]);
    EXPECT_TRUE(avisos.mensajes.contains("Hay un proveedor con el mismo N.I.F."));
    // The code was 8 before the tax id was entered. Finding 7 here means the form has left the new
    // supplier and gone to the one that already holds the id.
    EXPECT_EQ(f.Controles["Codigo"]->Ve(), 7);
}

TEST_P(Maestros, ElCodigoPostalDaLaPoblacionYLaEscritaSeRecuerda) {
    // Supplies the provinces, file 919, from memory and answers null for other numbers. The first
    // two digits of a Spanish postal code are its province, so 48001 needs the row with code 48.
    empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 919) return nullptr;
        auto t = CrearTablaMemoria(QString(), "I_TIP*,I_COD*,S50_NOM,I_PRO");
        t->Open();
        t->AnadirFila({1, 48, "BIZKAIA", 48});
        return t;
    };
    empresa.App->HayVKTComun = true;
    empresa.CrearOtraAplicacion(45, "COM");
    // The table of towns starts empty, which is why the first lookup can give no town. It belongs
    // to the second application, 45, and not to the company under test.
    empresa.CrearTablaOtra(45, 5, {test::Columna("CP", db::TipoDato::Entero, 0, 1),
                                   test::Columna("NOM", db::TipoDato::Texto, 40), test::Columna("MUN", db::TipoDato::Entero)});
    TF11 f(ModulosProveedores{});
    f.show();
    f.Barra1->Inicializar(false, false);
    // Enters a postal code and runs the handler that looks up the town and the province.
    auto postal = [&](int cp) {
        f.Controles["Postal"]->SetVe(cp);
        f.Controles["Postal"]->OnSalidaconCambio(f.Controles["Postal"]);
    };
    postal(48001);  // no town known yet: the province only
    EXPECT_EQ(f.Controles["Poblacion"]->Text().trimmed(), "");
    EXPECT_EQ(f.Controles["Provincia"]->Text().trimmed(), "BIZKAIA");
    f.Controles["Poblacion"]->SetText("Bilbao");
    // Leaving the town field after a change is what stores "Bilbao" under 48001. The field is then
    // emptied, so the second lookup has to bring the name from the table.
    f.Controles["Poblacion"]->OnSalidaconCambio(f.Controles["Poblacion"]);
    f.Controles["Poblacion"]->SetText("");
    postal(48001);
    EXPECT_EQ(f.Controles["Poblacion"]->Text().trimmed(), "Bilbao");
    EXPECT_TRUE(avisos.mensajes.isEmpty()) << avisos.mensajes.join("|").toStdString();

    // The mail button hands the address to the desktop as a mailto URL.
    QStringList urls;
    // Replaces the opening of the address, so no mail program is started. It is put back to null
    // below because the function refers to the local list.
    TF10::AbrirDireccion = [&urls](const QUrl& u) { urls << u.toString(); };
    f.Controles["Mail"]->SetText("compras@aceros.es");
    f.EnlaceMail->click();
    TF10::AbrirDireccion = nullptr;
    EXPECT_EQ(urls, QStringList{"mailto:compras@aceros.es"});
}

TEST_P(Maestros, LaListaDeProveedoresFiltraActivosInactivosOTodos) {
    // NOACT is not given here, so an unset mark has to count as active; the second supplier has
    // "*" and counts as inactive. Both are inserted before the form is shown, since showing it
    // fills the list.
    empresa.Conexion->Ejecutar("INSERT INTO EMP011 (COD, NOM) VALUES (?, ?)", {1, "Activo"});
    empresa.Conexion->Ejecutar("INSERT INTO EMP011 (COD, NOM, NOACT) VALUES (?, ?, ?)", {2, "De baja", "*"});
    TF11 f(ModulosProveedores{});
    f.show();  // the first activation lists the active suppliers
    // Returns column 1 of the grid from top to bottom, so the comparisons check the order of the
    // rows as well as which ones are listed.
    auto nombres = [&] {
        QStringList r;
        for (int i = 0; i < f.Barra1->Grid()->NumeroFilas(); ++i) r << f.Barra1->Grid()->ValorCelda(i, 1).toString().trimmed();
        return r;
    };
    EXPECT_EQ(nombres(), QStringList{"Activo"});
    // A supplier's name shows whole in its column, inside the grid.
    TTabla* g = f.Barra1->Grid();
    // Measures a long name in the grid's own font, so the minimum width follows the font of the
    // machine. The 8 pixels allow for space around the text.
    const int nombre = QFontMetrics(g->font()).horizontalAdvance(QStringLiteral("SUMINISTROS Y TRANSPORTES DEL NORTE SL"));
    EXPECT_GE(g->columnWidth(1), nombre + 8);
    EXPECT_GE(g->columnWidth(2), nombre + 8);
    int total = 0;
    for (int i = 0; i < 4; ++i) total += g->columnWidth(i);
    // Wide name columns must not push the others out: the first four together still have to fit
    // the grid's width.
    EXPECT_LE(total, g->width());
    // The last case goes back to the active suppliers, where the list began, so the filter is also
    // checked when it narrows the list again.
    const std::pair<const char*, QStringList> casos[] = {
        {"BotonNoActivos", {"De baja"}}, {"BotonTodos", {"Activo", "De baja"}}, {"BotonActivos", {"Activo"}}};
    for (const auto& [boton, esperado] : casos) {
        // Clicks the real button, found by its object name under the parent the filter buttons
        // share, so the connection from button to filter is tested too.
        QTest::mouseClick(f.FiltroLista.Botones[0]->parentWidget()->findChild<QWidget*>(boton), Qt::LeftButton);
        EXPECT_EQ(nombres(), esperado) << boton;
        // Marks and buttons go by the same index. After each click the mark of the button pressed
        // must show and the other two must not.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(f.FiltroLista.Marcas[size_t(i)]->isVisibleTo(&f), f.FiltroLista.Botones[size_t(i)]->objectName() == boton);
    }
}

TEST_P(Maestros, CadaTablaPequenaGrabaRechazaSinNombreYLista) {
    for (const DefTablaPequena& t : TablasPequenas()) {
        SCOPED_TRACE(t.Titulo);
        TFormularioTabla f(t);
        f.show();
        f.Barra1->Inicializar(false, false);
        // The collector lasts for the whole test while the forms change, so notices from the
        // previous table would spoil the exact comparison below.
        avisos.mensajes.clear();
        Clave(f.Barra1, f.Controles["Codigo"], 4);
        // With just the code filled in, the save must fail, give this one notice and write no row.
        // The row count of 1 further down relies on the table still being empty.
        EXPECT_FALSE(f.Barra1->Grabacion());
        EXPECT_EQ(avisos.mensajes, QStringList{"Faltan datos para grabar registro"});
        const QString tabla = empresa.App->NombreTabla(t.Fichero);
        EXPECT_TRUE(Filas("SELECT COD FROM " + tabla).empty());
        f.Controles["Nombre"]->SetValor("Registro cuatro");
        // value() returns null for a field the form does not have, so the same loop serves the
        // tables with and without this column.
        if (TEntrada* m = f.Controles.Entradas.value("Matricula")) m->SetValor("1234ABC");  // the carriers' only
        ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
        const auto filas = Filas("SELECT COD, NOM FROM " + tabla);
        ASSERT_EQ(filas.size(), 1u);
        EXPECT_EQ(filas[0][1].toString().trimmed(), "Registro cuatro");
        if (t.Fichero == 49) EXPECT_EQ(Filas("SELECT MAT FROM " + tabla)[0][0].toString().trimmed(), "1234ABC");
        // The list is refreshed explicitly after the save, before its first row is read.
        f.Barra1->ActualizarGrid();
        ASSERT_GE(f.Tabla1->NumeroFilas(), 1);
        EXPECT_EQ(f.Tabla1->ValorCelda(0, 1).toString().trimmed(), "Registro cuatro");
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, Maestros,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

// Needs no database: it checks that each option number builds a form and that the form has the
// expected window title.
TEST(MaestrosOpciones, CadaOpcionAbreSuFormulario) {
    TAplicacion app;
    Avisos avisos;  // the suppliers form finds no company parameters here
    // Has to come before CrearFormulario, which finds the forms by the numbers registered here.
    RegistrarMaestros();
    const std::pair<int, const char*> opciones[] = {{10, "Clientes"}, {11, "Proveedores"}, {2, "Actividades"},
                                                   {3, "Tipos de Cliente"}, {5, "Tipos Forma de pago"}, {8, "Marcas"},
                                                   {79, "Introducción de Transportistas"}, {13, "Introducción Series"}, {4, "Tipos de IVA"}, {12, "Familias"},
                                                   {6, "Forma de Pago"}, {7, "Cuentas Bancarias"},
                                                   {78, "Cierre de Movimientos"}};
    for (auto [n, titulo] : opciones) {
        // The pointer owns the form, so each one is destroyed before the next is built. A null
        // result ends the test, because the title could not be read from it.
        std::unique_ptr<QWidget> w(CrearFormulario(n));
        ASSERT_TRUE(w) << n;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titulo));
    }
}

TEST(MaestrosPaginas, ElHistoricoDelProveedorSigueSuInterruptor) {
    for (bool historico : {false, true}) {
        TF11 f(ModulosProveedores{.Historico = historico});
        // Page 3 is asked for in both rounds. With the history switched off the form must end on
        // page 2, and with it on, on page 3.
        f.Barra1Cuaderno(nullptr, 3);
        EXPECT_EQ(f.Cuaderno->currentIndex(), historico ? 3 : 2);
        EXPECT_EQ(f.Cuaderno->isTabVisible(3), historico);
    }
    // Each history tab follows its own switch; the observations indicator
    // opens page 2.
    const std::array<bool, 4> pestanas{true, false, true, false};
    TF11 f(ModulosProveedores{.Historico = true, .Historicos = pestanas});
    for (int t = 0; t < 4; ++t) EXPECT_EQ(f.CuadernoHistorico->isTabVisible(t), pestanas[size_t(t)]) << t;
    // Starts from page 0, so that being on page 2 afterwards can be due to nothing but the click.
    f.Barra1Cuaderno(nullptr, 0);
    f.GraficoObservaciones->click();
    EXPECT_EQ(f.Cuaderno->currentIndex(), 2);
}

}  // namespace
