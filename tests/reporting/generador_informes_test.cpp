// "Generador de Informes" on a saved listing of customers: what choosing a
// file, a column field and a filter field does to the window, how a design
// goes into the list's row and back, the close question, the conditions it
// builds (the same rows on every engine, values bound), the output check
// and the listing and spreadsheet outputs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "platform/LibroOpenpyxl.h"
#include "platform/office/HojaCalc.h"
#include "platform/report/Lienzo.h"
#include "reporting/GeneradorInformes.h"
#include "reporting/InformesUsuarioPrueba.h"

using namespace vkt;
using test::LineaInforme;

namespace {

// Fixture behind both suites: one company with the test customers in file 10, plus the listings
// window whose in-memory table holds the design rows. Tests open a generator on that table with
// Abrir, then look at the window itself, at the row through Fila, or at the customers a condition
// selects through Codigos.
class Generador : public testing::TestWithParam<test::MotorPrueba> {
protected:
    // The order matters: the list needs the company's App, and Guardar needs the list. When the
    // engine can't be prepared the skip returns from here with lista still null, and GoogleTest
    // then leaves out the test body.
    void SetUp() override {
        QString motivo;
        if (!e.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        lista = std::make_unique<TVentanaInformes>(*e.empresa.App);
        Guardar(LineaInforme("VKTGES", "CLIENTES", "Clientes"));
    }
    // A row of the list's table from a file line.
    void Guardar(const QString& linea) {
        // The line goes through the file, in the Windows code page and with its CRLF, so the row
        // is read by the list's own reader. FicheroGrid becomes a new table each time. A generator
        // opened before this call was given the earlier one, so the tests destroy theirs before
        // calling Guardar again.
        e.EscribirIF(os::CodificarCp1252(linea + "\r\n"));
        lista->FicheroGrid = CrearTablaInformes();
        lista->LeerFicheroInformes();
    }
    // The generator on listing CLIENTES, loaded as Execute loads it.
    std::unique_ptr<TVentanaQuery> Abrir() {
        // The generator is given the table itself, not a row, so FindKey has to leave the table on
        // the CLIENTES row before anything is read from it or loaded into the window.
        auto& t = *lista->FicheroGrid;
        auto v = std::make_unique<TVentanaQuery>(*e.empresa.App, t);
        EXPECT_TRUE(t.FindKey({"VKTGES", "CLIENTES"}));
        // A listing just created has FIC 0, no file chosen, and so has no fields to prepare. With
        // a file, the fields are prepared before CargarDefinicionInforme puts the stored columns
        // and filters into the window.
        if (t.Entero("FIC") != 0) v->PrepararCamposInforme();
        v->NombreAplicacion->SetText("VKTGES");
        v->Informe->SetText("CLIENTES");
        v->CargarDefinicionInforme();
        return v;
    }
    // Runs a condition against the customers and returns their codes. The query is ordered by COD,
    // so expected lists are written in ascending order, and an empty condition gives every
    // customer. A query that doesn't open yields an empty list.
    QList<int> Codigos(const QString& condicion) {
        QList<int> r;
        auto q = AbrirConsultaFichero(10, "COD", "COD", condicion);
        for (; q && !q->Eof(); q->Next()) r << q->Valor(0).toInt();
        CerrarConsulta(q);
        return r;
    }
    // Looks the row up again on each call, so a check doesn't depend on where the window left the
    // table. The reference is to the live table, not to a copy of the row.
    db::TTablaMemoria& Fila() {
        EXPECT_TRUE(lista->FicheroGrid->FindKey({"VKTGES", "CLIENTES"}));
        return *lista->FicheroGrid;
    }

    // Declared before lista on purpose: members are destroyed in reverse order, so the list window
    // goes first, while the App it was built on still exists.
    test::EmpresaInformes e;
    std::unique_ptr<TVentanaInformes> lista;
};

// A fixture name of its own lets these tests have their own instantiation: what they check is the
// window and the stored row, so they run on the desktop engine alone.
class GeneradorVentana : public Generador {};

INSTANTIATE_TEST_SUITE_P(Escritorio, GeneradorVentana, testing::Values(test::MotorPrueba::Escritorio),
                         test::NombreMotorPrueba);
// The tests that run conditions or produce output are repeated on each engine with the same
// expected results, so a difference between engines shows up as a failure of one instance.
INSTANTIATE_TEST_SUITE_P(Motores, Generador,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

TEST_P(GeneradorVentana, ElegirFicheroPoneLosValoresInicialesYOtroBorraElDiseno) {
    auto v = Abrir();
    EXPECT_EQ(v->FicheroElegido(), 0);
    EXPECT_EQ(v->Titulo->Text(), "");
    EXPECT_FALSE(v->Modificado);
    v->ElegirFichero(10);
    EXPECT_EQ(v->Titulo->Text(), "Listado de Clientes");
    EXPECT_EQ(v->Orientacion->Ve(), 1);
    EXPECT_EQ(v->Tamano->Ve(), 2);
    EXPECT_EQ(v->Interlineado->Ve(), 1);
    EXPECT_TRUE(v->Modificado);
    // Only fields with a description are offered.
    EXPECT_EQ(v->CamposOfrecidos(0), (QStringList{"COD", "NOM", "POB", "FPA", "FP2", "FP3", "ALT", "SAL", "EST"}));

    v->ElegirCampo(1, "NOM");
    EXPECT_EQ(v->Descripcion[1]->Text(), "Nombre");
    // A column without a position is placed after the one before it, by
    // the longer of its title and its text length (10 for a number).
    v->ElegirCampo(2, "POB");
    // Column 1 holds NOM, 40 characters long, at 8 units a character: 0 + 8 × 40 = 320.
    EXPECT_EQ(v->Posicion[2]->Ve(), 8 * 40);
    v->ElegirCampo(4, "COD");
    // Column 3 is left empty on purpose. Column 4 is then measured from column 2, the last one in
    // use: 320 + 8 × 30 = 560.
    EXPECT_EQ(v->Posicion[4]->Ve(), 8 * 40 + 8 * 30);
    v->ElegirCampo(5, "SAL");
    EXPECT_EQ(v->Posicion[5]->Ve(), 8 * 40 + 8 * 30 + 8 * 10);
    // A filter, its value and a free condition are filled in here so that the change to file 12
    // has something to clear. They name fields of file 10 and would mean nothing in another file.
    v->ElegirCampoFiltro(1, "POB");
    v->Valor[1]->SetText("Sevilla");
    v->SentenciaSQL->SetText("COD>1");
    v->ElegirFichero(12);
    EXPECT_EQ(v->Titulo->Text(), "Listado de Formas de pago");
    EXPECT_EQ(v->CampoColumna(1), "");
    EXPECT_EQ(v->Descripcion[1]->Text(), "");
    EXPECT_EQ(v->CampoFiltro(1), "");
    EXPECT_EQ(v->Valor[1]->Text(), "");
    EXPECT_EQ(v->SentenciaSQL->Text(), "");
    EXPECT_EQ(v->CamposOfrecidos(0), (QStringList{"COD", "NOM"}));
}

TEST_P(GeneradorVentana, LosCamposEnlazadosMuestranSuListaYCarganCadaFicheroUnaVez) {
    auto v = Abrir();
    v->ElegirFichero(10);
    v->ElegirCampo(1, "FPA");
    v->ElegirCampo(2, "FP2");
    v->ElegirCampo(3, "FP3");
    for (int i = 1; i <= 3; ++i) {
        EXPECT_FALSE(v->CampoRelacionado[size_t(i)]->isHidden()) << i;
        EXPECT_EQ(v->FicheroRelacion[size_t(i)]->Ve(), 12) << i;
        EXPECT_EQ(v->CamposOfrecidos(i), (QStringList{"COD", "NOM"})) << i;
    }
    // Three columns link to file 12, yet both counters stay at 1: the second and third columns use
    // the list already loaded for the first.
    EXPECT_EQ(v->Relacionados, 1);
    EXPECT_EQ(v->CatalogosRelacionadosCargados, 1);
    v->ElegirCampoRelacionado(1, "NOM");
    EXPECT_EQ(v->CampoRelacionadoColumna(1), "NOM");
    // A field linking to nothing hides the related list and empties it.
    v->ElegirCampo(1, "POB");
    EXPECT_TRUE(v->CampoRelacionado[1]->isHidden());
    EXPECT_EQ(v->CampoRelacionadoColumna(1), "");
    EXPECT_EQ(v->FicheroRelacion[1]->Ve(), 0);
    // From here on the window is only filled in for the picture; nothing after this is checked.
    v->Ordenado[2]->SetText("*");
    v->Total[3]->SetText("*");
    v->ElegirCampoFiltro(1, "EST");
    v->Comparacion[1]->SetVe(1);
    v->Valor[1]->SetVe(2);
    test::CapturaInforme(*v, "generador_informes_columnas.png");
}

TEST_P(GeneradorVentana, ElValorDelFiltroTomaElTipoDeSuCampo) {
    auto v = Abrir();
    v->ElegirFichero(10);
    // The cases share filter 2, so each one also proves that the settings of the field before it
    // are gone. EST comes first because it sets options table 3, which ALT must then put back to
    // 0.
    const struct {
        const char* campo;
        TTipoEntrada entrada;
        TEntradaTipo tipo;
        int tabla;
    } casos[] = {{"EST", TeOpciones, Entero, 3}, {"ALT", TeEdit, Fecha, 0},  {"SAL", TeEdit, Importe, 0},
                 {"COD", TeEdit, Entero, 0},     {"NOM", TeEdit, Texto, 0}};
    for (const auto& c : casos) {
        v->ElegirCampoFiltro(2, c.campo);
        EXPECT_EQ(v->Valor[2]->TipoEntrada(), c.entrada) << c.campo;
        EXPECT_EQ(v->Valor[2]->Tipo(), c.tipo) << c.campo;
        EXPECT_EQ(v->Valor[2]->TabladeOpciones, c.tabla) << c.campo;
    }
}

TEST_P(GeneradorVentana, ElDisenoVaALaFilaYVuelve) {
    auto v = Abrir();
    v->ElegirFichero(10);
    // Ten characters more than the row's title holds. The title is cut to 40 without refusing the
    // save, unlike a filter value that is too long.
    v->Titulo->SetText(QString(50, 'T'));
    v->ElegirCampo(1, "COD");
    v->ElegirCampo(3, "FPA");
    v->ElegirCampoRelacionado(3, "NOM");
    v->Posicion[3]->SetVe(250);
    v->Ordenado[3]->SetText("*");
    v->Total[1]->SetText("*");
    v->ElegirCampoFiltro(1, "SAL");
    v->Comparacion[1]->SetVe(4);
    v->Valor[1]->SetV(20.25);
    v->Relacion[1]->SetVe(1);
    v->ElegirCampoFiltro(2, "ALT");
    v->Comparacion[2]->SetVe(1);
    v->Valor[2]->SetVf(20150310);
    // An ASSERT, because everything below reads the row this call writes.
    ASSERT_TRUE(v->GrabarDefinicionInforme());
    db::TTablaMemoria& f = Fila();
    EXPECT_EQ(f.Texto("TIT"), QString(40, 'T'));
    EXPECT_EQ(f.Entero("FIC"), 10);
    EXPECT_EQ(f.Texto("CAM3"), "FPA");
    EXPECT_EQ(f.Texto("CAMREL3"), "NOM");
    EXPECT_EQ(f.Entero("POS3"), 250);
    // ORD and TOT are strings of ten places, one for each column. The mark of column 3 is the
    // third character, and the unmarked columns stay as spaces.
    EXPECT_EQ(f.Texto("ORD"), "  *       ");
    EXPECT_EQ(f.Texto("TOT"), "*         ");
    // Filter values are stored as text whatever their type: an amount with a decimal point, a date
    // as its yyyymmdd number.
    EXPECT_EQ(f.Texto("VAL1"), "20.25");
    EXPECT_EQ(f.Texto("VAL2"), "20150310");
    EXPECT_EQ(f.Entero("REL1"), 1);

    // The first window is destroyed before the second opens, so what w shows can only have come
    // from the row.
    v.reset();
    auto w = Abrir();
    EXPECT_EQ(w->CampoColumna(3), "FPA");
    EXPECT_EQ(w->CampoRelacionadoColumna(3), "NOM");
    EXPECT_EQ(w->Ordenado[3]->Text(), "*");
    EXPECT_EQ(w->Valor[1]->V(), 20.25);
    EXPECT_EQ(w->Valor[2]->Vf(), 20150310);
    EXPECT_EQ(w->CondicionListado(), "(SAL>=20.25) AND (ALT=20150310)");
    EXPECT_FALSE(w->Modificado);
    w.reset();
    // An amount stored with the decimal comma reads the same.
    Guardar(LineaInforme("VKTGES", "CLIENTES", "Clientes",
                         {{"FIC", "10"}, {"CAMINC1", "SAL"}, {"COMP1", "3"}, {"VAL1", "1234,5"}}));
    EXPECT_EQ(Abrir()->CondicionListado(), "(SAL>1234.5)");
}

TEST_P(GeneradorVentana, LasMarcasDeOrdenSeFiltranAntesDeRepartirse) {
    // A space keeps its place, so "* *" marks columns 1 and 3. Any other character is removed
    // before the marks are dealt out, so in "*X*" the second asterisk moves up to column 2. In the
    // last case the "+" goes, eleven asterisks remain and the ten columns take the first ten.
    const struct {
        const char* ord;
        QList<int> marcadas;
    } casos[] = {{"* *", {1, 3}}, {"*X*", {1, 2}}, {"", {}}, {"**********+*", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}};
    for (const auto& c : casos) {
        Guardar(LineaInforme("VKTGES", "CLIENTES", "Clientes", {{"FIC", "10"}, {"ORD", c.ord}}));
        auto v = Abrir();
        QList<int> marcadas;
        for (int i = 1; i <= 10; ++i)
            if (v->Ordenado[size_t(i)]->Text() == "*") marcadas << i;
        EXPECT_EQ(marcadas, c.marcadas) << c.ord;
    }
}

TEST_P(GeneradorVentana, CerrarTrasUnCambioPreguntaYNoDejaLaFilaComoEstaba) {
    // Answer 1 saves and answer 0 discards. The first case has answer 1 ready but no change made,
    // so the title staying empty shows that nothing was asked or saved.
    const struct {
        bool cambio;
        int respuesta;
        bool preguntado;
        const char* titulo;
    } casos[] = {{false, 1, false, ""}, {true, 0, true, ""}, {true, 1, true, "Listado de Clientes"}};
    for (const auto& c : casos) {
        // Each case starts from a fresh row and an empty list of questions; otherwise the title
        // saved or the question noted by one case could satisfy the next.
        Guardar(LineaInforme("VKTGES", "CLIENTES", "Clientes"));
        e.avisos.Preguntas.clear();
        e.avisos.Respuesta = c.respuesta;
        auto v = Abrir();
        if (c.cambio) v->ElegirFichero(10);
        v->show();
        v->close();
        EXPECT_EQ(!e.avisos.Preguntas.isEmpty(), c.preguntado);
        if (c.preguntado)
            EXPECT_EQ(e.avisos.Preguntas, QStringList{QString::fromUtf8("Se ha modificado la definición del Informe")});
        EXPECT_EQ(Fila().Texto("TIT"), c.titulo);
    }
}

TEST_P(GeneradorVentana, UnTextoConYOUnValorDemasiadoLargoNoSeGuardan) {
    auto v = Abrir();
    v->ElegirFichero(10);
    v->ElegirCampoFiltro(1, "NOM");
    v->Valor[1]->SetText("Ferreteria Sur");  // 14 characters, VAL holds 10
    // Answer 1 asks for the save, and it is the failed save that keeps the window open.
    e.avisos.Respuesta = 1;
    v->show();
    v->close();
    // Refused: the window stays open with what was typed, the row unchanged.
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(e.avisos.Lineas.size(), 1);
    // FIC is still 0 although file 10 was chosen: a refused save writes none of the design, not
    // just the offending value left out.
    EXPECT_EQ(Fila().Entero("FIC"), 0);
    // The value now fits, so the refusal that follows can only come from the title.
    v->Valor[1]->SetText("Ferret");
    v->Titulo->SetText(QString::fromUtf8("Con ÿ"));
    EXPECT_FALSE(v->GrabarDefinicionInforme());
    EXPECT_EQ(Fila().Entero("FIC"), 0);
    v->Titulo->SetText("Bien");
    // The answer is still 1, so this close saves the corrected design before the window goes.
    v->close();
    EXPECT_FALSE(v->isVisible());
    EXPECT_EQ(Fila().Texto("TIT"), "Bien");
    EXPECT_EQ(Fila().Texto("VAL1"), "Ferret");
    test::CapturaInforme(*v, "generador_informes.png");
}

TEST(CondicionInformeUsuario, LosFiltrosSeUnenYSeParanComoDicenSusRelaciones) {
    using F = FiltroInforme;
    // Filters use places 1 to 4; place 0 stays empty. A relation joins its filter to the next one
    // in use, 1 as AND and 2 as OR, so an empty place between two is skipped and a relation with
    // nothing after it is dropped. Relation 0 ends the condition: in the third case NOM is ignored
    // after COD>5. The OR case gets no extra parentheses, so SQL binds its ANDs first.
    const struct {
        std::array<F, 5> filtros;
        const char* condicion;
    } casos[] = {
        {{F{}, F{"COD", 1, Entero, 5, 1}, F{}, F{"POB", 2, Texto, "Cadiz", 0}, F{}}, "(COD=5) AND (POB<>'Cadiz')"},
        {{F{}, F{"COD", 1, Entero, 5, 1}, F{}, F{}, F{}}, "(COD=5)"},
        {{F{}, F{"COD", 3, Entero, 5, 0}, F{"NOM", 1, Texto, "X", 1}, F{}, F{}}, "(COD>5)"},
        {{F{}, F{"NOM", 1, Texto, "O'Neill", 2}, F{"SAL", 5, Importe, 1234.5, 1}, F{"ALT", 6, Fecha, 20150310, 1},
          F{"EST", 1, Entero, 2, 1}},
         "(NOM='O''Neill') OR (SAL<1234.5) AND (ALT<=20150310) AND (EST=2)"},
        {{F{}, F{"NOM", 1, Contrasena, "secreto", 0}, F{}, F{}, F{}}, "(NOM=)"},
        {{}, ""},
    };
    for (const auto& c : casos) EXPECT_EQ(CondicionFiltros(c.filtros), c.condicion) << c.condicion;
}

TEST_P(Generador, LasCondicionesDanLasMismasFilasEnCadaMotor) {
    auto v = Abrir();
    v->ElegirFichero(10);
    auto filtro = [&](int i, const char* campo, int comp, const QVariant& valor, int rel) {
        // The field has to be chosen first, since that gives the value entry its type, and the
        // type decides below which setter is used.
        v->ElegirCampoFiltro(i, campo);
        v->Comparacion[size_t(i)]->SetVe(comp);
        TEntrada* x = v->Valor[size_t(i)];
        if (x->Tipo() == Texto) x->SetText(valor.toString());
        else if (x->Tipo() == Fecha) x->SetVf(valor.toInt());
        else if (x->Tipo() == Importe) x->SetV(valor.toDouble());
        else x->SetVe(valor.toInt());
        // There are four filters but only three relations, as nothing follows the last filter.
        if (i <= 3) v->Relacion[size_t(i)]->SetVe(rel);
    };
    filtro(1, "NOM", 1, "Bazar O'Neill", 0);
    EXPECT_EQ(Codigos(v->CondicionListado()), QList<int>{2});
    // Customer 2 has a balance of exactly 20.25, so getting only customer 1 shows that comparison
    // 3 is strictly greater.
    filtro(1, "SAL", 3, 20.25, 0);
    EXPECT_EQ(Codigos(v->CondicionListado()), QList<int>{1});
    filtro(1, "ALT", 4, 20150310, 1);
    filtro(2, "POB", 1, "Sevilla", 0);
    EXPECT_EQ(Codigos(v->CondicionListado()), (QList<int>{1, 3}));
    // Filter 1 is overwritten and now joined by OR: customer 2 comes in through Cadiz and customer
    // 1 through its code.
    filtro(1, "POB", 1, "Cadiz", 2);
    filtro(2, "COD", 1, 1, 0);
    EXPECT_EQ(Codigos(v->CondicionListado()), (QList<int>{1, 2}));
    // The free condition replaces the filters.
    v->SentenciaSQL->SetText("COD>1 AND POB='Sevilla'");
    EXPECT_EQ(Codigos(v->CondicionListado()), QList<int>{3});

    // A second statement is refused before anything runs.
    ServiciosInforme anterior = ServiciosListados();
    ServiciosListados().Previsualizar = [](const report::TDocumento&, TInforme&) { ADD_FAILURE() << "listed"; };
    v->SentenciaSQL->SetText("1; DELETE FROM EMP010");
    v->EjecutarFuncion(1);
    // It has as many closing as opening parentheses, so counting them would find nothing wrong,
    // but the first one closes a parenthesis the text never opened. Both texts must be refused
    // with one message each and leave the three customers in place.
    v->SentenciaSQL->SetText("COD=1 OR 1=1) OR (DELETE");
    v->EjecutarFuncion(1);
    // The services are shared by the whole program, so the earlier ones go back before the test
    // ends; otherwise later tests would call these replacements.
    ServiciosListados() = anterior;
    EXPECT_EQ(e.avisos.Lineas.size(), 2) << e.avisos.Lineas.join(";").toStdString();
    EXPECT_EQ(Codigos(""), (QList<int>{1, 2, 3}));
}

TEST_P(Generador, SinFicheroNingunaSalidaSeEjecuta) {
    auto v = Abrir();
    ServiciosInforme anterior = ServiciosListados();
    ServiciosListados().Previsualizar = [](const report::TDocumento&, TInforme&) { ADD_FAILURE() << "listed"; };
    ServiciosListados().Imprimir = [](const report::TDocumento&, const QString&) { ADD_FAILURE() << "printed"; };
    ServiciosListados().MostrarPDF = [](const QString&, const QString&) { ADD_FAILURE() << "pdf"; };
    // Each output function must stop at the same single message. The replaced services turn any
    // output that still happens into a failure, and the check after the loop covers the
    // spreadsheet, which is a file rather than a service call.
    for (int f : {1, 2, 4, 6, 7}) {
        e.avisos.Lineas.clear();
        v->EjecutarFuncion(f);
        EXPECT_EQ(e.avisos.Lineas, QStringList{"Faltan datos para generar listado|"}) << f;
    }
    ServiciosListados() = anterior;
    EXPECT_FALSE(QFileInfo::exists(v->FicheroHoja()));
}

TEST_P(Generador, ElListadoLlevaLasColumnasElGrupoYElEnlace) {
    auto v = Abrir();
    v->ElegirFichero(10);
    v->ElegirCampo(1, "POB");
    v->Encabezado[1]->SetText("*");
    v->Ordenado[1]->SetText("*");
    v->ElegirCampo(2, "NOM");
    v->Posicion[2]->SetVe(300);
    v->Ordenado[2]->SetText("*");
    v->ElegirCampo(3, "FPA");
    v->ElegirCampoRelacionado(3, "NOM");
    v->Posicion[3]->SetVe(1200);
    v->ElegirCampo(4, "SAL");
    v->Posicion[4]->SetVe(2000);
    v->Total[4]->SetText("*");
    v->Orientacion->SetVe(2);
    v->Tamano->SetVe(3);
    ServiciosInforme anterior = ServiciosListados();
    QStringList textos;
    // Takes the place of the preview window: it checks that orientation 2 became landscape and
    // size 3 became 10-point letters, and gathers every text on the pages for the checks below.
    ServiciosListados().Previsualizar = [&](const report::TDocumento& d, TInforme& inf) {
        EXPECT_TRUE(inf.Horizontal);
        EXPECT_EQ(inf.TamanoLetra, 10);
        for (const auto& p : d.Paginas)
            for (const auto& x : p.Elementos) textos << x.Texto;
    };
    v->EjecutarFuncion(1);
    // The printer gets the same listing.
    int impresas = 0;
    ServiciosListados().Imprimir = [&](const report::TDocumento& d, const QString&) { impresas += int(d.Paginas.size()); };
    v->EjecutarFuncion(2);
    ServiciosListados() = anterior;
    EXPECT_EQ(impresas, 1);
    EXPECT_TRUE(e.avisos.Lineas.isEmpty()) << e.avisos.Lineas.join(";").toStdString();
    // Cabecera counts from 0, so this is column 3. Its marks carry the field after {4}, the title
    // after {5}, the position 1200 after {7}, and the linked file 12 and its field NOM after {13}
    // and {14}. Column 4, next, ends in the {25}* of its total.
    EXPECT_EQ(v->Informe1.Cabecera[2], "{1}1{4}FPA{5}Forma de pago{7}1200{9}2{13}12{14}NOM{15}{20}{32}*");
    EXPECT_TRUE(v->Informe1.Cabecera[3].endsWith("{25}*"));
    for (const char* t : {"Listado de Clientes", "Ferreteria Sur", "Bazar O'Neill", "Sevilla", "Cadiz"})
        EXPECT_TRUE(textos.contains(t)) << t << " in " << textos.join("|").toStdString();
    // The linked names of the payment methods (the desktop tables show the
    // code before them).
    for (const char* t : {"Contado", "Giro a 30 dias"})
        EXPECT_TRUE(textos.filter(QRegularExpression(QString("^(\\d+ )?") + t + "$")).size() >= 1)
            << t << " in " << textos.join("|").toStdString();
    // Seville's two customers come together under their group, by name.
    EXPECT_LT(textos.indexOf("Drogueria Centro"), textos.indexOf("Ferreteria Sur"));
    // The towns are in order too, Cadiz before Sevilla. indexOf gives -1 for a missing text, which
    // would pass the comparison above if "Drogueria Centro" were absent, but this one would then
    // fail.
    EXPECT_LT(textos.indexOf("Bazar O'Neill"), textos.indexOf("Drogueria Centro"));
}

TEST_P(Generador, LaHojaLlevaTituloCabecerasDatosYSumas) {
    if (!test::HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed";
    // Seven more customers make ten, which fill rows 5 to 14. By name they run Bazar O'Neill in
    // row 5, the seven "Cliente" rows in 6 to 12, Drogueria Centro in 13 and Ferreteria Sur in 14.
    for (int k = 4; k <= 10; ++k)
        e.empresa.Conexion->Ejecutar("INSERT INTO EMP010 (COD, NOM, POB, FPA, ALT, SAL) VALUES (?, ?, ?, ?, ?, ?)",
                                     {k, QString("Cliente %1").arg(k), "Huelva", 2, 0, 1});
    auto v = Abrir();
    v->ElegirFichero(10);
    v->ElegirCampo(1, "SAL");
    v->Total[1]->SetText("*");
    v->ElegirCampo(2, "NOM");
    v->Ordenado[2]->SetText("*");
    v->ElegirCampo(3, "COD");
    v->Total[3]->SetText("*");
    v->ElegirCampo(4, "ALT");
    v->ElegirCampo(5, "FPA");
    v->ElegirCampoRelacionado(5, "NOM");
    QStringList abiertos;
    // Plain auto makes a copy here, not a reference, so the original service is still there to put
    // back after AbrirFichero has been replaced twice.
    auto anterior = office::ServiciosHoja();
    office::ServiciosHoja().AbrirFichero = [&](const QString& f) {
        abiertos << f;
        return true;
    };
    v->EjecutarFuncion(7);
    EXPECT_EQ(abiertos, QStringList{v->FicheroHoja()});
    EXPECT_TRUE(e.avisos.Lineas.isEmpty()) << e.avisos.Lineas.join(";").toStdString();
    EXPECT_TRUE(v->FicheroHoja().endsWith("/CLIENTES.xlsx"));
    test::LibroOpenpyxl l(v->FicheroHoja());
    EXPECT_EQ(l.Hojas, QStringList{"Datos"});
    EXPECT_EQ(l.Celda("Datos", "A1"), "str:Listado de Clientes");
    EXPECT_TRUE(l.Propiedades("Datos", "A1")["negrita"].toBool());
    EXPECT_EQ(l.Celda("Datos", "A3"), "str:Saldo");
    EXPECT_EQ(l.Celda("Datos", "B3"), "str:Nombre");
    EXPECT_TRUE(l.Propiedades("Datos", "B3")["subrayado"].toBool());
    // Ordered by name: "Bazar O'Neill" first, then "Cliente 10" ...
    EXPECT_EQ(l.Celda("Datos", "B5"), "str:Bazar O'Neill");
    EXPECT_EQ(l.Celda("Datos", "A5"), "float:20.25");
    EXPECT_EQ(l.Celda("Datos", "D5"), "NoneType:");
    EXPECT_EQ(l.Celda("Datos", "E5"), "str:Giro a 30 dias");
    EXPECT_EQ(l.Celda("Datos", "B14"), "str:Ferreteria Sur");
    EXPECT_EQ(l.Celda("Datos", "D14"), "str:10.03.2015");
    // The sums stand two rows below the last record, 14 + 2 = 16, and cover exactly rows 5 to 14.
    // openpyxl returns a formula as its text, hence the "str:". NOM has no total mark, so B16
    // stays empty.
    EXPECT_EQ(l.Celda("Datos", "A16"), "str:=SUM(A5:A14)");
    EXPECT_EQ(l.Celda("Datos", "C16"), "str:=SUM(C5:C14)");
    EXPECT_EQ(l.Celda("Datos", "B16"), "NoneType:");
    EXPECT_NEAR(l.Ancho("Datos", "B"), 30, 1);

    // No program takes the file: the message.
    office::ServiciosHoja().AbrirFichero = [](const QString&) { return false; };
    v->EjecutarFuncion(7);
    office::ServiciosHoja() = anterior;
    // and where the file was written
    EXPECT_EQ(e.avisos.Lineas, QStringList{QString::fromUtf8("No está instalado el programa EXCEL en su ordenador|La hoja "
                                                             "de cálculo se ha guardado en ") +
                                           v->FicheroHoja()});
    // Failing to open the sheet doesn't remove it: the message tells the user where it is, so the
    // file has to be there.
    EXPECT_TRUE(QFileInfo::exists(v->FicheroHoja()));
}

}  // namespace
