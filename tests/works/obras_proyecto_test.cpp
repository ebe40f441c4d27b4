// The works run as projects (TF67) on desktop tables and on Firebird: the
// subchapters of every chapter saved with the work, a chapter just begun
// keeping the subchapters typed under it, a deleted chapter's subchapters
// dropped, a work still named by a document kept, the article code typed on
// a material line, and the work sheet printed after the save: its heading,
// its chapters in the order of their keys, a cancel that still prints, a
// refused save that prints nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Lienzo.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/MarcoListadoPrueba.h"
#include "rules/ServiciosReglas.h"
#include "works/Obras.h"
#include "works/TF67.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The layouts drawn as the program draws them; what goes to the printer is
// kept as the printed lines instead.
class MotorImpreso : public TMotorModelosLienzo {
public:
    // Keeps a reference to the fixture's vector, so the engine must be taken out before the
    // fixture goes.
    explicit MotorImpreso(std::vector<QStringList>& d) : documentos(d) {}
    void EjecutarImpresora(const QString& i) override {
        documentos.push_back(LineasDocumento(Documento(i)));
        // The document counts as closed and its page is let go, so that the next print starts a
        // new one.
        abierto_ = false;
        pagina_ = nullptr;
    }
    std::vector<QStringList>& documentos;
};

// Fixture that drives form TF67 through its bars as a user would: Barra1 holds the work, Barra2
// its materials, Barra3 the chapters, Barra4 the hours by category and Barra5 the subchapters of
// the current chapter. Entered lines stay in the form until Barra1 saves; the tests then read the
// tables or the captured sheets in impresos.
class ObrasProyecto : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        // The skip returns from SetUp, but TearDown still runs, so it has to cope with a form and
        // an engine that were never set.
        if (!PrepararListado({1, 9, 10, 17, 19, 31, 32, 40, 42, 59, 61, 62, 63, 64, 65, 66, 96})) GTEST_SKIP() << motivo_;
        RegistrarObras();
        // The name is used for both the folder and the layout file below, so it cannot stay empty.
        if (empresa.App->Aplicacion.isEmpty()) empresa.App->Aplicacion = "VKTGES";
        const QString carpeta = QDir(empresa.Carpeta.Ruta()).filePath("VKT/" + empresa.App->Aplicacion);
        QDir().mkpath(carpeta);
        QFile::copy(":/modelos/VKTGES.RAV", carpeta + "/" + empresa.App->Aplicacion + ".RAV");
        EstablecerMotorModelos(std::make_unique<MotorImpreso>(impresos));
        // As the program wires it: the model loaded is the project printed.
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
        // The trade name differs from the name and the postal code is a number without its leading
        // zero; the sheet is checked for NORTE S.L. and 08001.
        Fila(10, {{"COD", 7}, {"NOM", "Construcciones Norte"}, {"NOMCOM", "NORTE S.L."}, {"DIR", "Calle Mayor 1"},
                  {"POS", 8001}, {"POB", "Barcelona"}, {"PRO", "Barcelona"}, {"TEL", "931112233"}});
        Fila(61, {{"COD", 1}, {"DES", "Reforma"}});
        Fila(62, {{"COD", 1}, {"DES", "Albañilería"}});
        Fila(63, {{"CAP", 1}, {"COD", 1}, {"DES", "Tabiques"}});
        Fila(59, {{"COD", 3}, {"NOM", "Oficial"}});
    }
    void TearDown() override {
        // The form goes first, while the company and its tables still stand. The engine and the
        // hook are global: left in place, the engine would point at this test's vector and the
        // hook would reach into later tests.
        forma.reset();
        EstablecerMotorModelos(nullptr);
        ServiciosReglas().EstablecerProyectoModelos = nullptr;
        MarcoListadoPrueba::TearDown();
    }
    void Abrir() {
        forma.reset(dynamic_cast<TF67*>(CrearFormulario(67)));
        ASSERT_TRUE(forma) << avisos.Mensajes.join("|").toStdString();
        Mostrar(*forma);
        // Brings the bar to its starting state; the keys are entered after this.
        forma->Barra1->Inicializar(false, false);
    }
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    // Sets a key field and tells its bar that the field was left, which is what makes the bar read
    // the record or begin a new one.
    void Clave(TBarra* b, const char* n, const QVariant& v) {
        C(n)->SetValor(v);
        b->SalidaCampoClave(C(n)->NumerodeClave, C(n));
    }
    // Fills in a work without saving it. Type 1 and customer 7 are the rows stored by SetUp.
    void NuevaObra(int codigo) {
        Clave(forma->Barra1, "Codigo", codigo);
        C("Nombre")->SetValor("Nave del puerto");
        C("TipoObra")->SetValor(1);
        C("Cliente")->SetValor(7);
    }
    // Enters a chapter line and leaves it as the current chapter, so the Subcapitulo calls that
    // follow belong to it.
    void Capitulo(int cap, const char* nombre) {
        forma->Barra3->NuevoDetalle(false);
        Clave(forma->Barra3, "Capitulo", cap);
        // Nothing moves the focus here, so the field's exit handler is called by hand.
        C("Capitulo")->OnExit(C("Capitulo"));
        C("NombreCapitulo")->SetValor(nombre);
        C("HorasCapitulo")->SetV(10);
        // Leaving the last field of the line is what takes the line into the detail.
        forma->Barra3->SalidaCampoDetalle(C("ImporteHoraCapitulo"), true);
    }
    // Takes no chapter: the line goes under whichever chapter is current in Barra3.
    void Subcapitulo(int sub, const char* nombre) {
        forma->Barra5->NuevoDetalle(false);
        Clave(forma->Barra5, "Subcapitulo", sub);
        C("NombreSubcapitulo")->SetValor(nombre);
        forma->Barra5->SalidaCampoDetalle(C("ImporteHoraSubcapitulo"), true);
    }
    // Gives the stored rows as "10.3 Cuadros", ordered by the numeric keys, so chapter 10 comes
    // after 2. Names are trimmed because a table may pad them.
    QStringList Subcapitulos32() {
        QStringList r;
        for (const QVariantList& f : Filas("SELECT CAP, SUB, NOM FROM " + Tabla(32) + " ORDER BY CAP, SUB"))
            r << f[0].toString() + "." + f[1].toString() + " " + f[2].toString().trimmed();
        return r;
    }
    std::unique_ptr<TF67> forma;
    std::vector<QStringList> impresos;
};

TEST_P(ObrasProyecto, LosSubcapitulosDeCadaCapituloSeGuardanConLaObra) {
    Abrir();
    NuevaObra(5);
    Capitulo(1, "Albañilería");
    Subcapitulo(1, "Tabiques");
    Subcapitulo(2, "Solados");
    Capitulo(2, "Fontanería");
    Subcapitulo(1, "Tuberías");
    // A chapter just begun keeps what is typed under it when another chapter is read.
    Capitulo(10, "Electricidad");
    Subcapitulo(3, "Cuadros");
    // Going back to chapter 1 moves the form off chapter 10 before anything is saved, the moment
    // at which 10.3 could be lost.
    Clave(forma->Barra3, "Capitulo", 1);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Subcapitulos32(), (QStringList{"1.1 Tabiques", "1.2 Solados", "2.1 Tuberías", "10.3 Cuadros"}));
    EXPECT_EQ(Contar(31, "OBR = 5"), 3);

    // Read again: deleting chapter 2 drops its subchapters at the next save.
    forma->Barra1->NuevoMaestro(false);
    Clave(forma->Barra1, "Codigo", 5);
    Clave(forma->Barra3, "Capitulo", 2);
    // Answers Yes to the question the deletion asks.
    avisos.Respuesta = true;
    forma->Barra3->BorradoDetalle();
    ASSERT_TRUE(forma->Barra1->Grabacion()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Subcapitulos32(), (QStringList{"1.1 Tabiques", "1.2 Solados", "10.3 Cuadros"}));
    // A new chapter line of a predefined chapter takes its name.
    Fila(62, {{"COD", 7}, {"DES", "Pintura"}});
    Clave(forma->Barra1, "Codigo", 5);
    forma->Barra3->NuevoDetalle(false);
    Clave(forma->Barra3, "Capitulo", 7);
    // Clave does not run the change handler, and that handler is what looks up the predefined
    // name.
    C("Capitulo")->OnSalidaconCambio(C("Capitulo"));
    EXPECT_EQ(C("NombreCapitulo")->Text().trimmed(), "Pintura");
}

TEST_P(ObrasProyecto, UnaObraQueFiguraEnDocumentosNoSeBorra) {
    Abrir();
    NuevaObra(5);
    Capitulo(1, "Albañilería");
    Subcapitulo(1, "Tabiques");
    ASSERT_TRUE(forma->Barra1->Grabacion());
    // A delivery note that names work 5 is enough to block its deletion.
    Fila(17, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"CLI", 7}, {"OBR", 5}});
    forma->Barra1->NuevoMaestro(false);
    Clave(forma->Barra1, "Codigo", 5);
    // Drops earlier messages, so the text looked for below can only come from the deletion.
    avisos.Mensajes.clear();
    EXPECT_FALSE(forma->Barra1->BorradoMaestro(false));
    EXPECT_TRUE(avisos.Mensajes.join("|").contains("La obra figura en albaranes")) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Contar(64, "COD = 5"), 1);
    // Without the document the work goes, with its chapters and subchapters.
    Insertar("DELETE FROM " + Tabla(17), {});
    EXPECT_TRUE(forma->Barra1->BorradoMaestro(false));
    EXPECT_EQ(Contar(64), 0);
    EXPECT_EQ(Contar(31), 0);
    EXPECT_EQ(Contar(32), 0);
}

// A typed text is tried as an article's code, reference and bar code. One match sets the product,
// none gives a notice, and several open a window to choose from.
TEST_P(ObrasProyecto, CodigoDeArticuloDeUnMaterial) {
    Fila(9, {{"COD", 100}, {"NOM", "Cemento"}, {"REF", "CEM-1"}, {"BAR", "8412345678905"}});
    Fila(9, {{"COD", 200}, {"NOM", "Arena fina"}, {"REF", "ARENAFINA123456"}});  // 15 characters
    Fila(9, {{"COD", 12}, {"NOM", "Yeso"}});
    Fila(9, {{"COD", 300}, {"NOM", "Ladrillo"}, {"REF", "12"}});  // a reference that is another article's code
    Abrir();
    NuevaObra(5);
    std::vector<int> ofrecidos;
    // The window hook is static and shared by every query field, so it is kept here and put back
    // at the end.
    const auto ventana = TEntradaConsulta::VentanaConsulta;
    // Stands in for the window: it notes the articles offered and returns without choosing, so the
    // product stays at 0 when there is a choice to make.
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        ofrecidos.clear();
        if (d.FicheroDataSet)
            for (d.FicheroDataSet->First(); !d.FicheroDataSet->Eof(); d.FicheroDataSet->Next())
                ofrecidos.push_back(d.FicheroDataSet->Valor("ART").toInt());
    };
    struct Caso {
        const char* texto;
        int articulo;
        std::vector<int> lista;
    };
    // "12" is the code of Yeso and also the reference of Ladrillo, so both are offered, 12 and
    // 300, and neither is taken.
    const Caso casos[] = {{"CEM-1", 100, {}},         {"8412345678905", 100, {}}, {"ARENAFINA123456", 200, {}},
                          {"99", 0, {}},              {"12", 0, {12, 300}}};
    for (const Caso& c : casos) {
        forma->Barra2->NuevoDetalle(false);
        // A single match opens no window, so without this the list of an earlier case would
        // remain.
        ofrecidos.clear();
        avisos.Mensajes.clear();
        C("ProductoAux")->SetValor(c.texto);
        forma->ProductoAuxSalidaconCambio();
        EXPECT_EQ(C("Producto")->Valor().toInt(), c.articulo) << c.texto;
        EXPECT_EQ(ofrecidos, c.lista) << c.texto;
        // The list is searched for a whole message, not part of one, and it must appear for 99 and
        // for no other text.
        EXPECT_EQ(avisos.Mensajes.contains("Producto no codificado / "), std::string(c.texto) == "99") << c.texto;
    }
    TEntradaConsulta::VentanaConsulta = ventana;
}

TEST_P(ObrasProyecto, LaHojaDeObraSeImprimeTrasGrabar) {
    Abrir();
    NuevaObra(5);
    // Entered out of order on purpose: 2, 10, 1.
    Capitulo(2, "Fontanería");
    Capitulo(10, "Electricidad");
    Capitulo(1, "Albañilería");
    Subcapitulo(1, "Tabiques");
    forma->Barra4->NuevoDetalle(false);
    Clave(forma->Barra4, "Categoria", 3);
    C("HorasEstimadas")->SetV(40);
    forma->Barra4->SalidaCampoDetalle(C("HorasEstimadas"), true);
    // A refused save prints nothing.
    C("TipoObra")->SetValor(0);
    // Function 5 of the bar saves the work and then prints it; the number is the function's, not
    // the work's code. With type 0 the save is refused, so neither a sheet nor a row in table 64
    // may appear.
    forma->Barra1->OnFuncion(forma->Barra1, 5);
    EXPECT_TRUE(impresos.empty());
    EXPECT_EQ(Contar(64), 0);
    C("TipoObra")->SetValor(1);
    forma->Barra1->OnFuncion(forma->Barra1, 5);
    ASSERT_EQ(impresos.size(), 1u) << avisos.Mensajes.join("|").toStdString();
    const QString hoja = impresos[0].join("\n");
    EXPECT_TRUE(hoja.contains("5 Nave del puerto")) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains("1 Reforma")) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains("NORTE S.L.")) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains("08001 Barcelona - Barcelona")) << hoja.toStdString();
    EXPECT_TRUE(hoja.contains("Oficial")) << hoja.toStdString();
    QStringList orden;
    // Picks the chapter lines out of the sheet and keeps their codes. The separator is part of
    // each prefix, so "1 | " cannot match the line of 1.1 or 10.
    for (const QString& l : impresos[0])
        for (const char* c : {"1 | Albañilería", "1.1 | Tabiques", "10 | Electricidad", "2 | Fontanería"})
            if (l.startsWith(QString::fromUtf8(c))) orden << QString::fromUtf8(c).section(" | ", 0, 0);
    // The keys sort as text, so 10 comes before 2, unlike the numeric order of the table.
    EXPECT_EQ(orden, (QStringList{"1", "1.1", "10", "2"})) << hoja.toStdString();
    EXPECT_EQ(Contar(32, "OBR = 5"), 1);
}

TEST_P(ObrasProyecto, UnaCancelacionImprimeLoReunido) {
    Abrir();
    NuevaObra(5);
    Capitulo(1, "Albañilería");
    Subcapitulo(1, "Tabiques");
    forma->Barra4->NuevoDetalle(false);
    Clave(forma->Barra4, "Categoria", 3);
    C("HorasEstimadas")->SetV(40);
    forma->Barra4->SalidaCampoDetalle(C("HorasEstimadas"), true);
    // The sheet is gathered from the stored work, so it has to be saved first.
    ASSERT_TRUE(forma->Barra1->Grabacion());
    // The cancel button, pressed as the gathering starts.
    bool pulsado = false;
    // A zero timer fires the next time events are processed, which here is inside
    // ImprimirDetalleObra with its message already open.
    QTimer::singleShot(0, [&pulsado] {
        if (TFormularioMensaje* m = MensajeAbierto()) {
            m->CancelacionPulsada();
            pulsado = true;
        }
    });
    EXPECT_TRUE(forma->ImprimirDetalleObra(5));
    // Without this check the test could go on with no cancel having taken place.
    EXPECT_TRUE(pulsado);
    ASSERT_EQ(impresos.size(), 1u);
    const QString hoja = impresos[0].join("\n");
    // The heading is gathered before the cancel takes effect; the subchapters and the hours are
    // not.
    EXPECT_TRUE(hoja.contains("5 Nave del puerto")) << hoja.toStdString();
    EXPECT_FALSE(hoja.contains("Tabiques")) << hoja.toStdString();
    EXPECT_FALSE(hoja.contains("Oficial")) << hoja.toStdString();
    EXPECT_EQ(MensajeAbierto(), nullptr);
}

// The work sheet through the local CUPS queue that writes PDF files.
TEST_P(ObrasProyecto, LaHojaDeObraEnLaColaDeImpresion) {
    const auto cups = ServidorImpresionPruebas();
    if (!cups.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    // The queue and its output file are shared, so the lock is held until the end of the test.
    const auto cerrojo = ReservarCola(cups.Cola);
    ASSERT_TRUE(cerrojo);
    // Empties the output, so the text found later belongs to this job.
    QFile::resize(cups.Salida, 0);
    empresa.App->IGrafica = cups.Cola;
    // Replaces the capturing engine of SetUp with the real one; impresos stays empty here.
    EstablecerMotorModelos(std::make_unique<TMotorModelosLienzo>());
    Abrir();
    NuevaObra(5);
    Capitulo(2, "Fontanería");
    Capitulo(10, "Electricidad");
    Capitulo(1, "Albañilería");
    Subcapitulo(1, "Tabiques");
    forma->Barra1->OnFuncion(forma->Barra1, 5);
    // The file is complete only when the queue has finished with the job, so the copy waits for
    // that.
    ASSERT_TRUE(EsperarColaVacia(cups.Cola));
    const QString trabajo = QDir(empresa.Carpeta.Ruta()).filePath("hoja.pdf");
    ASSERT_TRUE(QFile::copy(cups.Salida, trabajo));
    const QString texto = TextoPdf(trabajo);
    for (const char* etiqueta : {"Obra:", "Tipo de Obra:", "Jefe de Obra:", "Cliente:", "CAPÍTULOS"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(etiqueta))) << etiqueta << "\n" << texto.toStdString();
    // The dot has to match line ends because the chapters are on separate lines. The order is the
    // text order again: 1, 1.1, 10, 2.
    const QRegularExpression orden(QString::fromUtf8("\\b1 +Albañilería.*\\b1\\.1 +Tabiques.*\\b10 +Electricidad.*\\b2 +Fontanería"),
                                   QRegularExpression::DotMatchesEverythingOption);
    EXPECT_TRUE(orden.match(texto).hasMatch()) << texto.toStdString();
    EXPECT_TRUE(texto.contains("08001 Barcelona")) << texto.toStdString();
}

VKT_MOTORES(ObrasProyecto);

}  // namespace
