// The runner of designed models: its operations through the recording
// backend, and a real layout file filled, appended to and exported to PDF,
// rich text and spreadsheet with the canvas backend.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Rtf.h"
#include "platform/ui/TextoMemo.h"
#include "reporting/Informe.h"
#include "reporting/ModelosFastReport.h"
#include "reporting/VisorPDF.h"

using namespace vkt;

namespace {

// Joins a list into one string, so that a failed comparison prints both lists whole.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// Takes the place of the message service while a test runs: no dialog opens to stop it, and each
// message stays in Lineas in the order given.
struct AvisosGrabados : ui::ServicioAvisos {
    QStringList Lineas;
    // Two-part messages are kept as "title / detail", the form in which the tests expect them.
    void Aviso(const QString& a, const QString& b) override { Lineas << (b.isEmpty() ? a : a + " / " + b); }
    bool Confirmar(const QString& a, const QString& b, bool s) override {
        Lineas << a + " / " + b;
        // The answer is the third argument as received, so a question is recorded and goes on
        // without a user.
        return s;
    }
    void CerrarMensaje() override {}
};

// A file that cannot be deleted: a folder with something inside, standing
// where the file would be (the tests may run as root, whom read-only
// folders do not stop).
void Escribir(const QString& fichero, const QByteArray& datos) {
    // The parent folders are made first, since writing a file does not create them.
    QDir().mkpath(QFileInfo(fichero).path());
    test::EscribirBytes(fichero, datos);
}

void Bloquear(const QString& fichero) {
    // A file already at this path has to go before a folder can take its name. The entry inside
    // then keeps the folder from being removed as an empty one.
    QFile::remove(fichero);
    QDir().mkpath(fichero);
    Escribir(fichero + "/dentro", "x");
}

// Drive "C:" is the test folder; the program root "\VKT".
class FastReport : public testing::Test {
protected:
    void SetUp() override {
        // Program paths such as "C:\VKT\VKTGES" resolve below the temporary folder of the test,
        // which is why the expected files are under dir.Fichero("VKT/...").
        os::EstablecerRaizDisco("C:", dir.Ruta());
        app.DiscoPrograma = app.DiscoLocal = "C:";
        app.RutaRaiz = "\\VKT";
        app.RutaTemporalesC = dir.Fichero("TEMP") + "/";
        // The printer used when operation 17 has chosen none; it appears as "Laser" in the
        // recorded operations.
        app.IGrafica = "Laser";
        ui::EstablecerServicioAvisos(&avisos);
        // The services are shared by the whole process. A copy is taken before each one is changed
        // and TearDown puts it back, otherwise a later test would call lambdas that hold a
        // destroyed fixture.
        anteriorVisor = ServiciosVisor();
        ServiciosVisor().Ejecutar = [this](report::TVentanaVisorPDF& v) { Visores << "interno"; (void)v; };
        ServiciosVisor().AbrirExterno = [this](const QString& f) { Visores << "externo " + QFileInfo(f).fileName(); };
        anteriorModelos = ServiciosModelosImpresion();
        // The waits between attempts return at once, so the tests that use up all the file names
        // do not take real time.
        ServiciosModelosImpresion().Esperar = [](int) {};
        anteriorListados = ServiciosListados();
        ServiciosListados().AbrirFichero = [this](const QString& f) {
            Abiertos << f;
            return true;
        };
        auto motor = std::make_unique<TMotorFastReportGrabacion>();
        // The plain pointer is taken before the engine is moved into the runner, which owns it
        // from then on. It must not be used once another engine has been set.
        grabacion = motor.get();
        // The objects the recorder admits to having, as "kind:name". A name not listed counts as
        // missing, such as MemoNo or Foto, and the P2_ and P3_ entries let the memos of appended
        // pages be found.
        grabacion->Elementos = {"memo:Memo1", "memo:P2_Memo1", "memo:P3_Memo1", "imagen:Logo", "caja:Forma1",
                                "lineah:Linea1", "rico:Rico1"};
        grabacion->Paginas = {"Pagina1", "Pagina2"};
        grabacion->Datos = {"frxDBClientes"};
        EstablecerMotorFastReport(std::move(motor));
    }
    void TearDown() override {
        // Drops the recorder before the services are restored; grabacion is of no use after this
        // line.
        EstablecerMotorFastReport(nullptr);
        ui::EstablecerServicioAvisos(nullptr);
        ServiciosVisor() = anteriorVisor;
        ServiciosModelosImpresion() = anteriorModelos;
        ServiciosListados() = anteriorListados;
        os::OlvidarRaicesDisco();
    }
    // Called after the model is opened, so that a comparison sees just what the next operation
    // does. It leaves Visores and Abiertos alone; tests that need those empty clear them
    // themselves.
    void Limpiar() {
        grabacion->Operaciones.clear();
        avisos.Lineas.clear();
    }
    QString Temp(const QString& f) const { return QDir::cleanPath(app.RutaTemporalesC) + "/" + f; }

    test::CarpetaTemporal dir;
    TAplicacion app;
    AvisosGrabados avisos;
    TMotorFastReportGrabacion* grabacion = nullptr;
    QStringList Visores, Abiertos;
    ServiciosVisorPDF anteriorVisor;
    ServiciosModelos anteriorModelos;
    ServiciosInforme anteriorListados;
};

}  // namespace

TEST_F(FastReport, OperacionesSobreElModeloConSusMensajesYResultados) {
    // Operation 0 opens the model and registers its page, the state in which the operations of the
    // table are called.
    ImprimirModeloFastReport(0, "Mandato", "");
    const QString pendiente = "Pendiente modificar funcion FastReport";
    struct Caso {
        int tipo;
        QString nombre, valor;
        bool resultado;
        QStringList operaciones, avisos;
    };
    // Several operations form pairs that differ in what they tell. For a missing object 11 and 2
    // give a message while 21 and 22 stay silent, and 16 returns true for the same assignment that
    // gives false with 1. An empty graphic collapses the image instead of loading one. Operation
    // 31 ticks the boxes for "*" and clears them for other values, even "X"; 30 accepts "0" and
    // "1" and does nothing with "2". Numbers without an operation record nothing and return false.
    const Caso casos[] = {
        {1, "Memo1", "Juan", false, {"AsignarMemo Memo1=Juan"}, {}},
        {11, "MemoNo", "x", false, {"AsignarMemo MemoNo=x"}, {"Error en la etiqueta 'MemoNo'"}},
        {16, "Memo1", "x", true, {"AsignarMemo Memo1=x"}, {}},
        {21, "MemoNo", "x", false, {"AsignarMemo MemoNo=x"}, {}},
        {7, "Titulo", "", false, {"AsignarTextosPrefijo Titulo*="}, {}},
        {2, "Logo", dir.Fichero("no.png"), false, {"CargarGrafico imagen Logo " + dir.Fichero("no.png")}, {}},
        {2, "Foto", dir.Fichero("f.jpg"), false, {"CargarGrafico imagen Foto " + dir.Fichero("f.jpg")},
         {QString::fromUtf8("Error al cargar el gráfico 'Foto' / ") + dir.Fichero("f.jpg")}},
        {22, "Foto", dir.Fichero("f.jpg"), false, {"CargarGrafico imagen Foto " + dir.Fichero("f.jpg")}, {}},
        {2, "Logo", "", false, {"ColapsarGraficos Logo"}, {}},
        // Visibility of shapes and lines never reports a missing one.
        {8, "Forma1", "0", false, {"VisibleGrafico Forma1 0"}, {}},
        {8, "Nada", "1", false, {"VisibleGrafico Nada 1"}, {}},
        {10, "", "", false, {"Duplex "}, {}},
        {17, "", "", false, {}, {}},
        {17, "", "Matricial", false, {"Impresora  Matricial"}, {}},
        {20, "", "0", false, {}, {}},
        {20, "", "2", false, {"Copias  2"}, {}},
        {18, "2", "", false, {}, {pendiente}},
        {23, "Banda", "", false, {}, {pendiente}},
        {24, "frxDBClientes", "", false, {"ActivarDatos frxDBClientes"}, {}},
        {24, "frxDBNada", "", false, {"ActivarDatos frxDBNada"}, {}},
        {29, "Rico1", "{\\rtf1 Hola}", false, {"AsignarTextoRico Rico1={\\rtf1 Hola}"}, {}},
        {29, "RicoNo", "x", false, {"AsignarTextoRico RicoNo=x"}, {}},
        {30, "Grupo", "1", false, {"VisibleEtiqueta * Grupo* 1"}, {}},
        {30, "", "0", false, {"VisibleEtiqueta * * 0"}, {}},
        {30, "Grupo", "2", false, {}, {}},
        {31, "Casilla", "*", false, {"MarcarCasillas Casilla* 1"}, {}},
        {31, "Casilla", "X", false, {"MarcarCasillas Casilla* 0"}, {}},
        {31, "Casilla", "", false, {"MarcarCasillas Casilla* 0"}, {}},
        {6, "x", "x", false, {}, {}},
        {34, "x", "x", false, {}, {}},
        {-1, "x", "x", false, {}, {}},
    };
    // The model stays open through all the rows; clearing the records before each call keeps its
    // results apart from those of the row before.
    for (const Caso& c : casos) {
        Limpiar();
        EXPECT_EQ(ImprimirModeloFastReport(c.tipo, c.nombre, c.valor), c.resultado) << "operation " << c.tipo;
        EXPECT_EQ(S(grabacion->Operaciones), S(c.operaciones)) << "operation " << c.tipo << " " << c.nombre.toStdString();
        EXPECT_EQ(S(avisos.Lineas), S(c.avisos)) << "operation " << c.tipo << " " << c.nombre.toStdString();
    }
}

TEST_F(FastReport, AbrirElModeloRegistraSuPaginaYCargaLosModelosDeCarpeta) {
    struct Caso {
        QString nombre, valor;
        QStringList operaciones, avisos, paginas;
    };
    // The runner hands the engine a real path, so the expected one goes through the same
    // conversion. In "MODELOSEPA,Mandato" the part before the comma is the folder and the part
    // after it the file, without its extension.
    const QString modelo = os::RutaReal("C:\\VKT\\VKTPDF\\MODELOS\\MODELOSEPA\\Mandato.fr3");
    // The cases depend on their order, as the page table lives on between them: the second finds
    // Pagina1 from the first and adds Pagina2, and the empty name clears the report and starts the
    // table again with Pagina1. An empty value stands for the first page and sets the printer too.
    const Caso casos[] = {
        {"Mandato", "", {"Impresora  Laser", "SeleccionarPagina .Pagina1"}, {}, {"Pagina1"}},
        // A second page of the same model: registered after the first.
        {"Mandato", "Pagina2", {"SeleccionarPagina .Pagina2"}, {}, {"Pagina1", "Pagina2"}},
        {"", "", {"Limpiar", "Impresora  Laser", "SeleccionarPagina .Pagina1"}, {}, {"Pagina1"}},
        {"MODELOSEPA,Mandato", "",
         {"CargarPlantilla " + modelo, "Impresora  Laser", "SeleccionarPagina .Pagina1"}, {}, {"Pagina1"}},
        {"Mandato", "Pagina9", {"SeleccionarPagina .Pagina9"}, {QString::fromUtf8("Error al cargar la página")}, {"Pagina1"}},
        // Names that would leave the models' folder load nothing.
        {"MODELOSEPA,../../x", "", {}, {QString::fromUtf8("Error al cargar la página")}, {}},
    };
    for (const Caso& c : casos) {
        Limpiar();
        ImprimirModeloFastReport(0, c.nombre, c.valor);
        EXPECT_EQ(S(grabacion->Operaciones), S(c.operaciones)) << c.nombre.toStdString() << " " << c.valor.toStdString();
        EXPECT_EQ(S(avisos.Lineas), S(c.avisos)) << c.nombre.toStdString();
        QStringList paginas;
        for (const auto& p : PaginasFastReport()) paginas << p.Pagina;
        // After a message the table is not compared, just the operations and the text of the
        // message.
        if (c.avisos.isEmpty()) EXPECT_EQ(S(paginas), S(c.paginas)) << c.nombre.toStdString();
    }
}

TEST_F(FastReport, PaginasAnadidasLlevanSuPrefijoYSeLiberanTrasLaSalida) {
    ImprimirModeloFastReport(0, "Tarjeta", "");
    Limpiar();
    // The number of the new page follows the registered ones: with one page the copy is Pagina2
    // with prefix P2_, and the second call copies Pagina1 again as Pagina3 with P3_. Each copy
    // becomes the selected page.
    EXPECT_TRUE(ImprimirModeloFastReport(27, "Pagina1", ""));
    EXPECT_TRUE(ImprimirModeloFastReport(27, "Pagina1", ""));
    // The calls that follow fill the last appended page.
    ImprimirModeloFastReport(1, "Memo1", "Ana");
    ImprimirModeloFastReport(31, "Casilla", "*");
    ImprimirModeloFastReport(30, "Grupo", "0");
    // Callers go on using the names of the design. On an appended page the runner puts the prefix
    // in front, so Memo1 becomes P3_Memo1 and Casilla* becomes P3_Casilla*. Operation 30 searches
    // by tag: the tag stays as it is and the prefix limits the object names.
    EXPECT_EQ(S(grabacion->Operaciones),
              S({"CopiarPagina -:Pagina1 Pagina2 P2_", "SeleccionarPagina .Pagina2", "CopiarPagina -:Pagina1 Pagina3 P3_",
                 "SeleccionarPagina .Pagina3", "AsignarMemo P3_Memo1=Ana", "MarcarCasillas P3_Casilla* 1",
                 "VisibleEtiqueta P3_* Grupo* 0"}));
    EXPECT_TRUE(avisos.Lineas.isEmpty());
    ASSERT_EQ(PaginasFastReport().size(), 3u);
    EXPECT_EQ(PaginasFastReport()[2].Numero, 3);
    EXPECT_EQ(PaginasFastReport()[2].Origen.toStdString(), "Pagina1");
    EXPECT_TRUE(PaginasFastReport()[2].Anadida);

    // A page that is not registered, or a template that does not exist.
    Limpiar();
    // Both are refused before the engine is called, so no copy is recorded and no page number is
    // used up.
    EXPECT_FALSE(ImprimirModeloFastReport(27, "Pagina7", ""));
    EXPECT_FALSE(ImprimirModeloFastReport(27, "Pagina1", "NoExiste"));
    EXPECT_TRUE(grabacion->Operaciones.isEmpty());

    // Templates of the program's report folder, with "_" or without.
    Escribir(dir.Fichero("VKT/VKTGES/REPORTS/VKTGES_Carta.fr3"), "{}");
    Escribir(dir.Fichero("VKT/VKTGES/REPORTS/VKTGESSobre.fr3"), "{}");
    // The files on disk let the runner find each template by its name; what pages they have comes
    // from this table, so their contents do not matter.
    grabacion->Plantillas = {{"VKTGES_Carta.fr3", {"Pagina1"}}, {"VKTGESSobre.fr3", {"Sobre"}}};
    EXPECT_TRUE(ImprimirModeloFastReport(27, "Pagina1", "Carta"));
    EXPECT_TRUE(ImprimirModeloFastReport(27, "Sobre", "Sobre"));
    // The template exists but has no such page. The copy is tried as Pagina6 and fails, so the
    // page is not registered and the output below releases pages up to Pagina5.
    EXPECT_FALSE(ImprimirModeloFastReport(27, "Otra", "Carta"));
    EXPECT_EQ(S(grabacion->Operaciones.filter("CopiarPagina")),
              S({"CopiarPagina VKTGES_Carta.fr3:Pagina1 Pagina4 P4_", "CopiarPagina VKTGESSobre.fr3:Sobre Pagina5 P5_",
                 "CopiarPagina VKTGES_Carta.fr3:Otra Pagina6 P6_"}));

    // The output releases the appended pages and clears the report.
    Limpiar();
    // Printing ends the life of the report: it is prepared, printed, and then the pages are
    // removed one by one before the engine is cleared.
    ImprimirModeloFastReport(3, "", "");
    EXPECT_EQ(S(grabacion->Operaciones),
              S({"Preparar limpiando", "ImprimirPreparado Laser", "QuitarPagina Pagina1", "QuitarPagina Pagina2",
                 "QuitarPagina Pagina3", "QuitarPagina Pagina4", "QuitarPagina Pagina5", "Limpiar"}));
    EXPECT_TRUE(PaginasFastReport().empty());
    // Without appended pages only the table is emptied.
    grabacion->Paginas = {"Pagina1"};
    ImprimirModeloFastReport(0, "Tarjeta", "");
    Limpiar();
    // With no appended page there is nothing to release, so neither QuitarPagina nor Limpiar is
    // recorded and the loaded template stays.
    ImprimirModeloFastReport(33, "", "Pagina1;");
    EXPECT_EQ(S(grabacion->Operaciones), S({"ListaPaginas  Pagina1", "Preparar limpiando"}));
    EXPECT_TRUE(PaginasFastReport().empty());
}

// The printer of operation 17 is the one the print goes to, until another
// template is loaded; without one the graphic printer prints.
TEST_F(FastReport, ImprimeEnLaImpresoraElegidaDesdeQueSeCargoLaPlantilla) {
    Escribir(dir.Fichero("VKT/VKTGES/REPORTS/VKTGES_Tarjeta.fr3"), "{}");
    const QString plantilla = dir.Fichero("VKT/VKTGES/REPORTS/VKTGES_Tarjeta.fr3");
    // Prints and returns just the print operation, whose text ends with the printer that was used.
    const auto imprimir = [&] {
        Limpiar();
        ImprimirModeloFastReport(3, "", "");
        return grabacion->Operaciones.filter("ImprimirPreparado").join(",");
    };
    ASSERT_TRUE(CargarPlantillaFastReport(plantilla));
    ImprimirModeloFastReport(0, "Tarjeta", "");
    // The choice outlives the print: the two prints that follow go to Tarjetas, and only loading
    // the template again brings back Laser.
    ImprimirModeloFastReport(17, "Tarjeta", "Tarjetas");
    EXPECT_EQ(imprimir(), "ImprimirPreparado Tarjetas");
    // An empty value chooses nothing.
    ImprimirModeloFastReport(17, "Tarjeta", "");
    EXPECT_EQ(imprimir(), "ImprimirPreparado Tarjetas");
    ASSERT_TRUE(CargarPlantillaFastReport(plantilla));
    ImprimirModeloFastReport(0, "Tarjeta", "");
    EXPECT_EQ(imprimir(), "ImprimirPreparado Laser");
}

TEST_F(FastReport, ElPdfDelVisorSeLlamaTPDFYBuscaOtroNombreSiEstaOcupado) {
    ImprimirModeloFastReport(0, "Mandato", "");
    Limpiar();
    // The document name only reaches the viewer.
    ImprimirModeloFastReport(4, "", "  ;a@b.es;Mandato;Mandato SEPA;Mandato 12;*;");
    // The seventh value is empty, so the report is prepared before it is exported; the next call
    // gives "*" there and skips that step.
    EXPECT_EQ(S(grabacion->Operaciones), S({"Preparar añadiendo", "Exportar PDF TPDF.PDF"}));
    EXPECT_TRUE(QFileInfo::exists(Temp("TPDF.PDF")));
    EXPECT_EQ(S(Visores), "interno");

    // A file held open: the next name. The prepared flag: no preparing.
    Bloquear(Temp("TPDF.PDF"));
    // Two kinds of obstacle in a row: TPDF.PDF cannot be deleted and is passed over without an
    // export, while the export to TPDFA.PDF is tried and fails. Each new name adds one more "A",
    // so the file ends up as TPDFAA.PDF.
    grabacion->FallaPDF = [](const QString& f) { return f.endsWith("/TPDFA.PDF"); };
    Limpiar();
    ImprimirModeloFastReport(5, "", "Pagina1;;;;;;*");
    EXPECT_EQ(S(grabacion->Operaciones), S({"ListaPaginas  Pagina1", "Exportar PDF TPDFA.PDF", "Exportar PDF TPDFAA.PDF"}));
    EXPECT_TRUE(QFileInfo::exists(Temp("TPDFAA.PDF")));

    // Ten failures are reported and open no viewer.
    Visores.clear();
    grabacion->FallaPDF = [](const QString&) { return true; };
    Limpiar();
    ImprimirModeloFastReport(9, "", "");
    // Ten names are tried, from TPDF to TPDF with nine letters "A". The first one is passed over
    // before exporting, which leaves nine exports.
    EXPECT_EQ(grabacion->Operaciones.filter("Exportar").size(), 9);  // TPDF.PDF is still held
    EXPECT_EQ(grabacion->Operaciones.filter("Exportar").last().toStdString(), "Exportar PDF TPDFAAAAAAAAA.PDF");
    EXPECT_TRUE(Visores.isEmpty());
    // One message for the whole series, not one for each attempt.
    ASSERT_EQ(avisos.Lineas.size(), 1);
    EXPECT_TRUE(avisos.Lineas[0].startsWith("No se ha podido generar el documento PDF"));
}

TEST_F(FastReport, PdfEnCarpetaConFicheroBloqueadoNoEscribeNadaYLoDice) {
    QStringList protegidos;
    // The password step is replaced by a note of the file and its password, so the order of the
    // values in the text can be checked without encrypting anything.
    ServiciosModelosImpresion().EncriptarPDF = [&](const QString& f, const QString& c) {
        protegidos << QFileInfo(f).fileName() + " " + c;
        return true;
    };
    // None of these levels exists yet; the operation has to make them all.
    const QString carpeta = dir.Fichero("PDF/2026/Mandatos");
    ImprimirModeloFastReport(0, "Mandato", "");
    Limpiar();
    // The folder is made with all its levels; a password protects the file.
    ImprimirModeloFastReport(12, "", ";" + carpeta + ";M-1;secreta;;");
    EXPECT_EQ(S(grabacion->Operaciones), S({"Preparar limpiando", "Exportar PDF M-1.PDF"}));
    EXPECT_TRUE(QFileInfo::exists(carpeta + "/M-1.PDF"));
    EXPECT_EQ(S(protegidos), "M-1.PDF secreta");

    // A locked target: one attempt, nothing written, the user told.
    Bloquear(carpeta + "/M-2.PDF");
    Limpiar();
    ImprimirModeloFastReport(12, "", "Pagina1;" + carpeta + ";M-2;;;");
    // The page list is applied, then the old file cannot be deleted and the operation ends before
    // preparing or exporting. Unlike the viewer's PDF, no other name is tried, because the caller
    // chose this one.
    EXPECT_EQ(S(grabacion->Operaciones), S({"ListaPaginas  Pagina1"}));
    EXPECT_EQ(S(avisos.Lineas), S({"No se ha podido generar el documento PDF / No se puede borrar el fichero " +
                                   QDir(carpeta).filePath("M-2.PDF")}));
    // A failed render is reported too.
    grabacion->FallaPDF = [](const QString& f) { return f.endsWith("M-3.PDF"); };
    Limpiar();
    // The "*" in the sixth place marks the report as prepared, so the export is the single step
    // recorded.
    ImprimirModeloFastReport(12, "", ";" + carpeta + ";M-3;;;*");
    EXPECT_EQ(S(grabacion->Operaciones), S({"Exportar PDF M-3.PDF"}));
    EXPECT_EQ(avisos.Lineas.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(carpeta + "/M-3.PDF"));

    // 32 replaces an existing file from the prepared report, and keeps the
    // appended pages.
    grabacion->FallaPDF = nullptr;
    // The old content lets the check on "%PDF" below prove that the file was really replaced.
    test::EscribirBytes(carpeta + "/M-1.PDF", "viejo");
    // Operation 12 has emptied the page table, so the model is opened again and a page appended,
    // to have something that 32 must keep.
    ImprimirModeloFastReport(0, "Mandato", "");
    ImprimirModeloFastReport(27, "Pagina1", "");
    Limpiar();
    ImprimirModeloFastReport(32, "", ";" + carpeta + ";M-1;");
    EXPECT_EQ(S(grabacion->Operaciones), S({"Exportar PDF M-1.PDF"}));
    EXPECT_TRUE(test::LeerBytes(carpeta + "/M-1.PDF").startsWith("%PDF"));
    EXPECT_EQ(PaginasFastReport().size(), 2u);
    EXPECT_TRUE(avisos.Lineas.isEmpty());
    // A file name that would leave the folder is refused.
    Limpiar();
    ImprimirModeloFastReport(32, "", ";" + carpeta + ";../fuera;");
    EXPECT_TRUE(grabacion->Operaciones.isEmpty());
    // Where "../fuera" would have landed from the Mandatos folder.
    EXPECT_FALSE(QFileInfo::exists(dir.Fichero("PDF/2026/fuera.PDF")));
}

TEST_F(FastReport, ExportacionesEnLaCarpetaTEMPDelProgramaSeAbren) {
    // These exports go to the program's own TEMP folder, not to the temporary folder used for the
    // viewer's PDF.
    const QString temp = dir.Fichero("VKT/VKTGES/TEMP");
    ImprimirModeloFastReport(0, "Mandato", "");
    Limpiar();
    ImprimirModeloFastReport(25, "", "");
    Bloquear(temp + "/TEXCEL.XLSX");
    // The blocked name is exported to all the same here, so the recorder has to be told to fail on
    // it. The report is prepared again before each attempt, hence the repeated step in the list
    // below.
    grabacion->FallaPDF = [](const QString& f) { return f.endsWith("/TEXCEL.XLSX"); };
    ImprimirModeloFastReport(26, "", "");
    EXPECT_EQ(S(grabacion->Operaciones), S({"Preparar limpiando", "Exportar RTF TRTF.RTF", "Preparar limpiando",
                                            "Exportar XLSX TEXCEL.XLSX", "Preparar limpiando",
                                            "Exportar XLSX TEXCELA.XLSX"}));
    EXPECT_EQ(S(Abiertos), S({temp + "/TRTF.RTF", temp + "/TEXCELA.XLSX"}));
    // Nothing written: reported, nothing opened.
    Abiertos.clear();
    grabacion->FallaPDF = [](const QString&) { return true; };
    Limpiar();
    ImprimirModeloFastReport(25, "", "");
    // All ten names reach the export, as nothing blocks TRTF.RTF.
    EXPECT_EQ(grabacion->Operaciones.filter("Exportar").size(), 10);
    EXPECT_TRUE(Abiertos.isEmpty());
    EXPECT_EQ(avisos.Lineas.size(), 1);
}

TEST_F(FastReport, CarpetasDeEnvioComoElOtroEjecutor) {
    // 13 and 19 make and empty the temporary subfolder as the other runner.
    const QString sub = Temp("ENVIO");
    ImprimirModeloFastReport(13, "ENVIO", "");
    // A file left inside shows that 19 empties the folder; the checks that follow show that it
    // keeps the folder itself.
    test::EscribirBytes(sub + "/A.PDF", "a");
    ImprimirModeloFastReport(19, "ENVIO", "");
    EXPECT_TRUE(QFileInfo(sub).isDir());
    EXPECT_TRUE(QDir(sub).entryList(QDir::Files).isEmpty());
    // 14's result is the mail's failure flag.
    test::EscribirBytes(sub + "/B.PDF", "b");
    // The mail service answers true, its sign of failure, and the operation must pass that on
    // unchanged.
    ServiciosListados().EnviarEMail = [](const QString&, const QString&, const QString&, const QString&) { return true; };
    EXPECT_TRUE(ImprimirModeloFastReport(14, "ENVIO", "a@b.es;Asunto;;Texto"));
}

// ---------------------------------------------------------------------------
// The canvas backend over a real layout file

namespace {

// A letter of the loyalty club: a title, two memos on one row, a check box
// with its tag, a rich-text object, a shape.
QByteArray Carta() {
    // The two memos stand at 30 and 30.4, a small difference that must still make one row.
    // CasillaSi and Nota share the tag "Opcion", so operation 30 can hide both at once, while 31
    // finds the box by the start of its name. Marco has no text and must leave no trace in the
    // rich text or the spreadsheet.
    return R"({"codigo": 0, "informes": [{"nombre": "Carta", "paginas": [{"nombre": "Pagina1", "ancho": 210, "alto": 297,
      "elementos": [
        {"tipo": "texto", "nombre": "Titulo", "x": 20, "y": 10, "ancho": 100, "alto": 8, "texto": "Club", "negrita": true, "tamano": 14},
        {"tipo": "memo", "nombre": "MemoNombre", "x": 20, "y": 30, "ancho": 60, "alto": 5},
        {"tipo": "memo", "nombre": "MemoPuntos", "x": 120, "y": 30.4, "ancho": 40, "alto": 5},
        {"tipo": "texto", "nombre": "CasillaSi", "x": 20, "y": 50, "ancho": 5, "alto": 5, "casilla": true, "etiqueta": "Opcion"},
        {"tipo": "texto", "nombre": "Nota", "x": 30, "y": 50, "ancho": 80, "alto": 5, "texto": "Acepta", "etiqueta": "Opcion"},
        {"tipo": "memo", "nombre": "Condiciones", "x": 20, "y": 70, "ancho": 170, "alto": 20, "rtf": true},
        {"tipo": "caja", "nombre": "Marco", "x": 10, "y": 5, "ancho": 190, "alto": 100}
      ]}]}]})";
}

QString TextosPdf(const QString& pdf) {
    QProcess p;
    // The last "-" sends the text to standard output. If the program fails the result is empty,
    // and the checks on its contents fail with it.
    p.start("pdftotext", {"-layout", pdf, "-"});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// True when the program starts, ends by itself within 30 seconds and returns 0; a program that is
// not installed gives false. It decides whether a test is skipped.
bool HayPrograma(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// The cells of the first sheet as openpyxl reads them, "A1=text" each.
QStringList CeldasXlsx(const QString& fichero) {
    // A line break inside a cell is printed as a backslash and an "n", so that one line of output
    // is one cell and the split below does not cut it.
    static const char* programa = R"(
import sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.worksheets[0]
for fila in ws.iter_rows():
    for c in fila:
        if c.value is not None:
            print(c.coordinate + "=" + str(c.value).replace("\n", "\\n"))
)";
    QProcess p;
    p.start("/usr/bin/python3", {"-c", programa, fichero});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        // A script that fails makes the test fail with the script's own error text, instead of
        // showing just an empty list.
        ADD_FAILURE() << p.readAllStandardError().toStdString();
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST_F(FastReport, UnaCartaRealSeRellenaAnadePaginasYSeExporta) {
    if (!HayPrograma("/usr/bin/python3", {"-c", "import openpyxl"})) GTEST_SKIP() << "python3-openpyxl not installed";
    // From here the recorder no longer exists, so this test must not touch grabacion and looks at
    // the results through lienzo.
    EstablecerMotorFastReport(std::make_unique<TMotorFastReportLienzo>());
    auto& lienzo = dynamic_cast<TMotorFastReportLienzo&>(MotorFastReport());
    Escribir(dir.Fichero("VKT/VKTGES/REPORTS/VKTGES_CartaCliente.fr3"), Carta());
    test::EscribirBytes(dir.Fichero("condiciones.rtf"),
                        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Puntos v\\'e1lidos\\par un a\\'f1o}");
    // A file that is no layout is refused with its reason.
    Escribir(dir.Fichero("roto.fr3"), "<xml/>");
    QString error;
    // The file is not JSON. The load returns false and gives the reason through the second
    // argument.
    EXPECT_FALSE(CargarPlantillaFastReport(dir.Fichero("roto.fr3"), &error));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_TRUE(CargarPlantillaFastReport(os::RutaReal("C:\\VKT\\VKTGES\\REPORTS\\VKTGES_CartaCliente.fr3")));

    ImprimirModeloFastReport(0, "CartaCliente", "");
    ImprimirModeloFastReport(1, "MemoNombre", "Ana Pérez");
    ImprimirModeloFastReport(1, "MemoPuntos", "1.250");
    ImprimirModeloFastReport(31, "Casilla", "*");
    // Operation 28 takes the path of an RTF file; 29, used for the second customer, takes the text
    // itself.
    ImprimirModeloFastReport(28, "Condiciones", dir.Fichero("condiciones.rtf"));
    // A second customer on a copy of the page.
    ASSERT_TRUE(ImprimirModeloFastReport(27, "Pagina1", ""));
    // The same names now fill the copy. The braces have a meaning of their own in RTF and have to
    // come back as plain text.
    ImprimirModeloFastReport(1, "MemoNombre", "Luis {Ñ}");
    ImprimirModeloFastReport(1, "MemoPuntos", "80");
    // Hides the box and its note on the copy, so the second page has no "X" row in the exports
    // while the first keeps it.
    ImprimirModeloFastReport(30, "Opcion", "0");
    ImprimirModeloFastReport(29, "Condiciones", "Sin puntos");
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << S(avisos.Lineas);

    // Rich text: a paragraph per row, tabs between objects, a page break.
    ImprimirModeloFastReport(25, "", "");
    const QString rtf = dir.Fichero("VKT/VKTGES/TEMP/TRTF.RTF");
    ASSERT_EQ(S(Abiertos), S({rtf}));
    const QString texto = ui::TextoDeRtf(QString::fromLatin1(test::LeerBytes(rtf)));
    // Memos on one row are joined by a tab and the two paragraphs of Condiciones stay apart. The
    // empty line comes from the change of page, and hidden objects leave no empty row.
    EXPECT_EQ(texto.toStdString(),
              "Club\nAna Pérez\t1.250\nX\tAcepta\nPuntos válidos\nun año\n\n"
              "Club\nLuis {Ñ}\t80\nSin puntos");
    EXPECT_TRUE(test::LeerBytes(rtf).contains("\\page"));

    // Spreadsheet: a row per row, a column per left edge.
    ImprimirModeloFastReport(26, "", "");
    const QString xlsx = dir.Fichero("VKT/VKTGES/TEMP/TEXCEL.XLSX");
    ASSERT_EQ(Abiertos.size(), 2);
    EXPECT_EQ(Abiertos.last(), xlsx);
    // The left edges 20, 30 and 120 become columns A, B and C, so the points are in C even on a
    // row with nothing in B. The two paragraphs of Condiciones share cell A4, and the second page
    // goes on at row 5 of the same sheet.
    EXPECT_EQ(S(CeldasXlsx(xlsx)), S({"A1=Club", "A2=Ana Pérez", "C2=1.250", "A3=X", "B3=Acepta",
                                      "A4=Puntos válidos\\nun año", "A5=Club", "A6=Luis {Ñ}", "C6=80",
                                      "A7=Sin puntos"}));

    // The PDF in a folder prints both pages; then the appended one goes.
    if (!HayPrograma("pdftotext", {"-v"})) GTEST_SKIP() << "pdftotext not installed";
    ImprimirModeloFastReport(12, "", ";" + dir.Fichero("PDF") + ";Cartas;;;");
    const QString pdf = TextosPdf(dir.Fichero("PDF/Cartas.PDF"));
    EXPECT_TRUE(pdf.contains("Ana Pérez")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains("Luis {Ñ}")) << pdf.toStdString();
    // The prepared pages outlive the release: the output has removed the appended page and emptied
    // the design, but both drawn pages can still be looked at.
    ASSERT_EQ(lienzo.Preparado().Paginas.size(), 2u);
    const QString carpeta =
        qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
    report::ImagenPagina(lienzo.Preparado().Paginas[1], 60).save(carpeta + "/fastreport_carta_pagina2.png");
    EXPECT_TRUE(PaginasFastReport().empty());
    EXPECT_TRUE(lienzo.Proyecto().Informes.front().Paginas.empty());

    // A page from a template of the report folder keeps its check boxes
    // and data set choices apply to registered data only.
    ASSERT_TRUE(CargarPlantillaFastReport(dir.Fichero("VKT/VKTGES/REPORTS/VKTGES_CartaCliente.fr3")));
    // The output cleared the report, so the template had to be loaded again before this call can
    // open its page.
    ImprimirModeloFastReport(0, "CartaCliente", "");
    ASSERT_TRUE(ImprimirModeloFastReport(27, "Pagina1", "CartaCliente"));
    ImprimirModeloFastReport(31, "Casilla", "*");
    ImprimirModeloFastReport(24, "frxDBNada", "");
    // The copy has its own objects: ticking the box with the prefix P2_ must not change the box of
    // the original page. The pointer belongs to the project of the engine.
    const report::TPagina* copia = lienzo.Proyecto().Informes.front().Pagina("Pagina2");
    ASSERT_NE(copia, nullptr);
    ASSERT_NE(copia->Buscar("P2_CasillaSi"), nullptr);
    EXPECT_EQ(copia->Buscar("P2_CasillaSi")->Texto.toStdString(), "X");
    EXPECT_EQ(lienzo.Proyecto().Informes.front().Pagina("Pagina1")->Buscar("CasillaSi")->Texto.toStdString(), "");
    // frxDBNada is not a registered data set, so the choice is ignored without a message.
    EXPECT_TRUE(lienzo.DatosActivos().isEmpty());
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << S(avisos.Lineas);
}

TEST(EscritorRtf, LosTextosVuelvenIgualesAlLeerlos) {
    const QString textos[] = {
        "plano",
        "llaves {y} barra \\ final",
        QString::fromUtf8("acentos áéíóú ñÑ € “comillas”"),
        "dos\nlineas\tcon tabulador",
        QString::fromUtf8("fuera del plano básico 😀"),
    };
    for (const QString& t : textos) {
        ui::TEscritorRtf w;
        w.Texto(t, {true, false, false, 12});
        const QByteArray d = w.Documento();
        // Accents, the euro sign and the emoji must all be written as escapes. With every byte
        // below 0x80, reading the document as Latin-1 loses nothing.
        EXPECT_TRUE(std::all_of(d.begin(), d.end(), [](char c) { return uchar(c) < 0x80; })) << d.toStdString();
        EXPECT_EQ(ui::TextoDeRtf(QString::fromLatin1(d)).toStdString(), t.toStdString());
    }
    // An editor's document keeps its paragraphs and formats.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat negrita;
    negrita.setFontWeight(QFont::Bold);
    c.insertText("Estimado ");
    c.insertText("cliente", negrita);
    c.insertBlock();
    c.insertText(QString::fromUtf8("Atentamente, año 2026"));
    const QByteArray rtf = ui::RtfDeDocumento(doc);
    EXPECT_EQ(ui::TextoDeRtf(QString::fromLatin1(rtf)).toStdString(), "Estimado cliente\nAtentamente, año 2026");
    // The bold word has to keep its own group with its format, something the comparison of plain
    // text above cannot show.
    EXPECT_TRUE(rtf.contains("{\\b\\fs")) << rtf.toStdString();
}

namespace {

// An editor's document as "block/block", each block its runs "|"-separated,
// a run its marks (b, i, u, size, colour) before ":" and its text.
std::string Resumen(const QTextDocument& d) {
    QStringList bloques;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        QStringList runs;
        // A block without text has no fragments and gives an empty entry, so an empty paragraph
        // shows as "//".
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString m;
            if (f.fontWeight() >= QFont::Bold) m += "b";
            if (f.fontItalic()) m += "i";
            if (f.fontUnderline()) m += "u";
            // The size is written for every run, between the letters and the colour, and the
            // colour only when the run sets one: bold, 11 points and red give "b11#ff0000:".
            m += QString::number(f.fontPointSize());
            if (f.foreground().style() != Qt::NoBrush) m += f.foreground().color().name();
            // U+2028 is how the editor stores a line break inside a paragraph; it is made visible
            // as "<br>" to tell it from a new block.
            runs << m + ":" + it.fragment().text().replace(QChar(0x2028), "<br>");
        }
        bloques << runs.join("|");
    }
    return bloques.join("/").toStdString();
}

}  // namespace

TEST(LectorRtf, ElDocumentoConservaParrafosYFormatos) {
    struct Caso {
        const char* rtf;
        const char* resumen;
    };
    const Caso casos[] = {
        // Tables, generator and pictures hold no text; bytes are Windows-1252.
        {R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}}{\*\generator Otro;}\f0\fs24 Se\'f1or {\pict\pngblip 0a0b}\b Garc\'eda\b0\par fin\par})",
         "12:Señor |b12:García/12:fin"},
        // Unicode with its fallback, a line break, a tab, escaped braces.
        {R"({\rtf1\uc1 \u8364?uro\line a\tab\{b\}\par\par c})", "10:€uro<br>a\t{b}//10:c"},
        // Colours from the table; \plain ends the run's formats.
        {R"({\rtf1{\colortbl;\red255\green0\blue0;}Hola {\cf1\i [NOMBRE]}\ul x\ulnone y\plain z})",
         "10:Hola |i10#ff0000:[NOMBRE]|u10:x|10:yz"},
        // Malformed input keeps what can be read.
        {R"({\rtf1 abierto {\b sin cerrar)", "10:abierto |b10:sin cerrar"},
    };
    for (const Caso& c : casos) {
        QTextDocument d;
        ui::DocumentoDeRtf(QString::fromUtf8(c.rtf), d);
        EXPECT_EQ(Resumen(d), c.resumen) << c.rtf;
    }

    // What the editor writes it reads again as it was.
    QTextDocument d;
    QTextCursor cur(&d);
    QTextCharFormat normal, campo;
    normal.setFontPointSize(11);
    campo.setFontPointSize(11);
    campo.setFontWeight(QFont::Bold);
    campo.setForeground(QColor(Qt::red));
    cur.insertText(QString::fromUtf8("Estimado señor "), normal);
    cur.insertText("[NOMBRE]", campo);
    cur.insertBlock();
    // The separator must stay inside its paragraph and not become a second block as insertBlock
    // does.
    cur.insertText(QString::fromUtf8("Línea") + QChar(0x2028) + "siguiente", normal);
    QTextDocument leido;
    ui::DocumentoDeRtf(QString::fromLatin1(ui::RtfDeDocumento(d)), leido);
    EXPECT_EQ(Resumen(leido), Resumen(d));
    // Comparing with a fixed text as well keeps the check from passing when both documents are
    // wrong in the same way.
    EXPECT_EQ(Resumen(leido), "11:Estimado señor |b11#ff0000:[NOMBRE]/11:Línea<br>siguiente");
}

// The values of an output read once from the text the print processes pass:
// each operation's items by name, the flags, and the folder's drive letter
// converted to the real path.
TEST_F(FastReport, LosValoresDeUnaSalidaSeLeenUnaVez) {
    struct Caso {
        int tipo;
        const char* valor;
        bool disenado;
        QStringList paginas;
        QString correo, asunto, titulo, documento, clave, mensaje;
        bool carpeta, conservar, preparado;
    };
    // The place of a value depends on the operation. In 5 the sixth value keeps the report and the
    // seventh marks it as prepared; 4 has "*" in both but is read with disenado false, so neither
    // flag is set. In 12 the folder, the name and the password follow the pages. The third value
    // of 15 is a password, which 14 has in the same place but does not keep. For 3 the list of
    // pages is split at the commas and its blanks are removed.
    for (const Caso& c : std::vector<Caso>{
             {3, "Pagina1, Pagina2", true, {"Pagina1", "Pagina2"}, "", "", "", "", "", "", false, false, false},
             {5, "Pagina2;a@b.es;Asunto;Ventana;Doc;*;", true, {"Pagina2"}, "a@b.es", "Asunto", "Ventana", "Doc", "", "",
              false, true, false},
             {4, ";a@b.es;Asunto;Ventana;Doc;*;*", false, {}, "a@b.es", "Asunto", "Ventana", "Doc", "", "", false, false,
              false},
             {12, "Pagina1;C:\\VKT\\PDF;Factura 7;clave;;*", true, {"Pagina1"}, "", "", "", "Factura 7", "clave", "", true,
              false, true},
             {15, "a@b.es;Asunto;clave;Texto", false, {}, "a@b.es", "Asunto", "", "", "clave", "Texto", false, false, false},
             {14, "a@b.es;Asunto;clave;Texto", false, {}, "a@b.es", "Asunto", "", "", "", "Texto", false, false, false},
             {33, "Pagina1;*", true, {"Pagina1"}, "", "", "", "", "", "", false, true, false},
         }) {
        const ValoresImpresion v = LeerValoresImpresion(c.tipo, QString::fromLatin1(c.valor), c.disenado);
        const std::string caso = std::to_string(c.tipo) + " " + c.valor;
        EXPECT_EQ(v.Paginas, c.paginas) << caso;
        EXPECT_EQ(QStringList({v.Correo, v.Asunto, v.Titulo, v.Documento, v.Clave, v.Mensaje}),
                  QStringList({c.correo, c.asunto, c.titulo, c.documento, c.clave, c.mensaje}))
            << caso;
        // "C:\VKT\PDF" comes back as the real folder below the test directory, with a slash at the
        // end so that a file name can be added. Operations without a folder leave it empty.
        EXPECT_EQ(v.Carpeta, c.carpeta ? dir.Ruta() + "/VKT/PDF/" : QString()) << caso;
        EXPECT_EQ(v.Conservar, c.conservar) << caso;
        EXPECT_EQ(v.Preparado, c.preparado) << caso;
    }
}
