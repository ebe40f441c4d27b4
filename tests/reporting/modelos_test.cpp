// The print-model runner: its numbered operations through the recording
// backend, and real models of our layout files written to PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>

#include "comun/Entorno.h"
#include "app/Aplicacion.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "reporting/Informe.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/ModelosPrograma.h"
#include "reporting/VisorPDF.h"

using namespace vkt;

namespace {

// An empty list and a list holding one empty string both join to "", so a comparison through S
// cannot tell them apart.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

const QString kSinProteger =
    "Error en la encriptación del documento adjunto / Confirme si desea enviar el documento sin encriptar";

// A one-page PDF with a text.
void PDF(const QString& ruta, const QString& texto) {
    QPdfWriter w(ruta);
    // Declared after the writer, so it is destroyed first: painting ends while the device still
    // exists, and the PDF is complete on disk when the function returns.
    QPainter p(&w);
    p.drawText(300, 300, texto);
}

// Stands in for the user. Each message becomes one line in Lineas, so a test can count messages as
// well as compare their text, and no dialog stops the run.
struct AvisosGrabados : ui::ServicioAvisos {
    QStringList Lineas;
    // The separator appears only when there is a second text: ("X", "") gives "X", while ("X",
    // "Y") gives "X / Y". The expected messages in the tests rely on this form.
    void Aviso(const QString& a, const QString& b) override { Lineas << (b.isEmpty() ? a : a + " / " + b); }
    // Returns the s it receives, so the calling code continues as if that answer had been given,
    // and the question stays in Lineas next to the plain messages.
    bool Confirmar(const QString& a, const QString& b, bool s) override {
        Lineas << a + " / " + b;
        return s;
    }
    // Leaves no line, so closing a message does not alter the counts that the tests check.
    void CerrarMensaje() override {}
};

// An application with a temporary folder, the runner's services recorded.
class Modelos : public testing::Test {
protected:
    // The services, the engine and the project path are global to the program. What can be copied
    // is saved before it is replaced, and TearDown puts it back.
    void SetUp() override {
        // The path ends in a slash. Tests that append "/ENVIOS" or "/TPDF.PDF" first pass it
        // through QDir::cleanPath, which removes that slash.
        app.RutaTemporalesC = dir.Fichero("TEMP") + "/";
        // This name comes back as the last word of the expected "AbrirProyecto" operations.
        app.IGrafica = "Laser";
        ui::EstablecerServicioAvisos(&avisos);
        anteriorVisor = ServiciosVisor();
        // These lambdas hold the fixture's this pointer, so they must be gone before the fixture
        // is destroyed; restoring anteriorVisor in TearDown takes care of that.
        ServiciosVisor().Ejecutar = [this](report::TVentanaVisorPDF&) { Visores << "interno"; };
        ServiciosVisor().AbrirExterno = [this](const QString& f) { Visores << "externo " + QFileInfo(f).fileName(); };
        anteriorModelos = ServiciosModelosImpresion();
        // A wait asked for through this service returns at once, so it costs the tests no time.
        ServiciosModelosImpresion().Esperar = [](int) {};
        anteriorListados = ServiciosListados();
        auto motor = std::make_unique<TMotorModelosGrabacion>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards. It
        // does not own the engine and must not be used once a test installs another one.
        grabacion = motor.get();
        // Each entry is a kind and a name. Logo is present both as jpeg and as imagen, so either
        // kind of load finds it; names outside the list, such as EtiNada or Otro, produce the
        // error cases.
        grabacion->Elementos = {"texto:EtiFecha", "memo:MemoPie", "jpeg:Logo", "imagen:Logo", "caja:R1", "lineav:L2",
                                "banda:Totales"};
        EstablecerMotorModelos(std::move(motor));
        EstablecerProyectoModelos(dir.Fichero("FACTURA.VKM"));
    }
    void TearDown() override {
        // The service was given the address of a fixture member, so it is withdrawn before that
        // member is destroyed.
        ui::EstablecerServicioAvisos(nullptr);
        ServiciosVisor() = anteriorVisor;
        ServiciosModelosImpresion() = anteriorModelos;
        ServiciosListados() = anteriorListados;
        EstablecerMotorModelos(nullptr);
    }

    // Declared first and therefore destroyed last: the folder object outlives the application and
    // the recorders declared below it.
    test::CarpetaTemporal dir;
    TAplicacion app;
    AvisosGrabados avisos;
    // Not owned; valid only while the engine installed by SetUp is still in place.
    TMotorModelosGrabacion* grabacion = nullptr;
    QStringList Visores;
    // Copies of the services as they were before the test, written back by TearDown.
    ServiciosVisorPDF anteriorVisor;
    ServiciosModelos anteriorModelos;
    ServiciosInforme anteriorListados;
};

}  // namespace

TEST_F(Modelos, LasOperacionesLleganAlModeloConSusMensajes) {
    test::EscribirBytes(dir.Fichero("logo.JPG"), "x");
    struct Caso {
        // The operation number, then its two arguments, then what the engine must record and what
        // the user must be told.
        int tipo;
        QString nombre, valor;
        QStringList operaciones, avisos;
    };
    const QString proyecto = dir.Fichero("FACTURA.VKM");
    // The rows run in order on one engine, so their order matters: the second row expects no
    // "AbrirProyecto" because the first left the project open. "GES,Factura" opens it again, and
    // the part before the comma does not reach the page name. Some numbers are quiet twins: 1 and
    // 16 both assign a text, 2 and 22 both load a graphic, but only 1 and 2 report a missing
    // element. The file extension picks the kind, in either case: logo.JPG loads as jpeg, logo.bmp
    // as imagen. Copies of "0" or "dos" never reach the engine; "3" does.
    const Caso casos[] = {
        {0, "Factura", "", {"AbrirProyecto " + proyecto + " Laser", "SeleccionarPagina Factura.Pagina1"}, {}},
        {0, "Factura", "Pagina2", {"SeleccionarPagina Factura.Pagina2"}, {QString::fromUtf8("Error al cargar la página")}},
        {0, "GES,Factura", "", {"AbrirProyecto " + proyecto + " Laser", "SeleccionarPagina Factura.Pagina1"}, {}},
        {1, "EtiFecha", "01/02/2024", {"AsignarTexto EtiFecha=01/02/2024"}, {}},
        {1, "EtiNada", "x", {"AsignarTexto EtiNada=x"}, {"Error en la etiqueta 'EtiNada'"}},
        {16, "EtiNada", "x", {"AsignarTexto EtiNada=x"}, {}},
        {11, "MemoNada", "x", {"AsignarMemo MemoNada=x"}, {"Error en el memo 'MemoNada'"}},
        {21, "MemoPie", "a\nb", {"AsignarMemo MemoPie=a\nb"}, {}},
        {7, "", "", {"AsignarTextosPrefijo *="}, {}},
        {2, "Logo", dir.Fichero("logo.JPG"), {"CargarGrafico jpeg Logo " + dir.Fichero("logo.JPG")}, {}},
        {2, "Logo", dir.Fichero("logo.bmp"), {"CargarGrafico imagen Logo " + dir.Fichero("logo.bmp")}, {}},
        {2, "Otro", dir.Fichero("x.jpg"), {"CargarGrafico jpeg Otro " + dir.Fichero("x.jpg")},
         {QString::fromUtf8("Error al cargar el gráfico 'Otro' / ") + dir.Fichero("x.jpg")}},
        {22, "Otro", dir.Fichero("x.jpg"), {"CargarGrafico jpeg Otro " + dir.Fichero("x.jpg")}, {}},
        {2, "Logo", "", {"ColapsarGraficos Logo"}, {}},
        {8, "R1", "0,1", {"VisibleGrafico R1 0"}, {}},
        // A missing graphic is reported unless the value carries ",1".
        {8, "Nada", "1", {"VisibleGrafico Nada 1"}, {QString::fromUtf8("Error en el gráfico 'Nada'")}},
        {8, "Nada", "0,0", {"VisibleGrafico Nada 0"}, {QString::fromUtf8("Error en el gráfico 'Nada'")}},
        {8, "Nada", "0,1", {"VisibleGrafico Nada 0"}, {}},
        {23, "Totales", "", {"OcultarBanda Totales"}, {}},
        {17, "Factura", "", {}, {}},
        {17, "Factura", "Matricial", {"Impresora Factura Matricial"}, {}},
        {20, "Factura", "0", {}, {}},
        {20, "Factura", "dos", {}, {}},
        {20, "Factura", "3", {"Copias Factura 3"}, {}},
        {10, "Factura", "x", {"Duplex Factura"}, {}},
        {18, "2", "", {"Bandeja 2"}, {}},
        {3, "Factura", "Pagina1,Pagina2", {"ListaPaginas Factura Pagina1,Pagina2", "EjecutarImpresora Factura"}, {}},
        {3, "Factura", "", {"EjecutarImpresora Factura"}, {}},
        {6, "Factura", "x", {}, {}},
        {25, "Factura", "x", {}, {}},
        {-1, "Factura", "x", {}, {}},
    };
    for (const Caso& c : casos) {
        // Only the records are emptied, not the engine's state, so each row is compared with its
        // own calls while the project stays open between rows.
        grabacion->Operaciones.clear();
        avisos.Lineas.clear();
        // False also for the rows that expect an error message: for these operations the result
        // does not tell whether something went wrong.
        EXPECT_FALSE(ImprimirModeloRave(c.tipo, c.nombre, c.valor));
        EXPECT_EQ(S(grabacion->Operaciones), S(c.operaciones)) << "operation " << c.tipo << " " << c.nombre.toStdString();
        EXPECT_EQ(S(avisos.Lineas), S(c.avisos)) << "operation " << c.tipo << " " << c.nombre.toStdString();
    }
}

TEST_F(Modelos, ElPdfParaElVisorBuscaOtroNombreCuandoElFicheroEstaOcupado) {
    const QString temp = QDir::cleanPath(app.RutaTemporalesC);
    ImprimirModeloRave(0, "Factura", "");
    ImprimirModeloRave(5, "Factura", "");
    EXPECT_TRUE(QFileInfo::exists(temp + "/TPDF.PDF"));
    EXPECT_EQ(S(Visores), "interno");
    // The engine records the bare file name, while the check above uses the full path. An empty
    // value gives the default name TPDF.
    EXPECT_EQ(grabacion->Operaciones.last().toStdString(), "EjecutarPDF Factura TPDF.PDF");

    // A file still held open: the next attempt adds "A".
    grabacion->Operaciones.clear();
    // The function receives the full path. "/TPDF.PDF" matches the first attempt but not
    // "/TPDFA.PDF", so exactly one attempt fails.
    grabacion->FallaPDF = [](const QString& f) { return f.endsWith("/TPDF.PDF"); };
    // The model has to be opened again before each output, which is why "AbrirProyecto" shows up
    // in the list expected below.
    ImprimirModeloRave(0, "Factura", "");
    ImprimirModeloRave(4, "Factura", ";;;;");  // four separators: the page list is Pagina1 only
    EXPECT_EQ(S(grabacion->Operaciones), S({"AbrirProyecto " + dir.Fichero("FACTURA.VKM") + " Laser",
                                            "SeleccionarPagina Factura.Pagina1", "ListaPaginas Factura Pagina1",
                                            "EjecutarPDF Factura TPDF.PDF", "EjecutarPDF Factura TPDFA.PDF"}));
    EXPECT_TRUE(QFileInfo::exists(temp + "/TPDFA.PDF"));

    // Ten failures: reported, and no viewer on a file that was not written.
    Visores.clear();
    grabacion->FallaPDF = [](const QString&) { return true; };
    ImprimirModeloRave(0, "Factura", "");
    // The value has five fields separated by semicolons: the page list comes first and the
    // document name last, here "Albaran 12".
    ImprimirModeloRave(9, "Factura", "Pagina1;a@b.es;Asunto;Titulo;Albaran 12");
    // Operaciones was not cleared after the previous part, so its two attempts, TPDF and TPDFA,
    // still count; the ten new ones make 12.
    EXPECT_EQ(grabacion->Operaciones.filter("EjecutarPDF").size(), 2 + 10);
    // The first attempt uses the plain name and each retry adds one "A", so the tenth carries
    // nine.
    EXPECT_EQ(grabacion->Operaciones.last().toStdString(), "EjecutarPDF Factura Albaran 12AAAAAAAAA.PDF");
    EXPECT_TRUE(Visores.isEmpty());
    // The messages have not been cleared since the test began, so a count of one also shows that
    // the earlier retry, which succeeded, was silent.
    EXPECT_EQ(avisos.Lineas.size(), 1);
    // value(0) gives an empty string when the list is empty, so a missing message fails the check
    // instead of stopping the program.
    EXPECT_TRUE(avisos.Lineas.value(0).startsWith("No se ha podido generar el documento PDF"));

    // A document name that would leave the temporary folder is not taken.
    grabacion->FallaPDF = nullptr;
    grabacion->Operaciones.clear();
    ImprimirModeloRave(0, "Factura", "");
    ImprimirModeloRave(4, "Factura", ";;;;../../fuera");
    // The document is still written, but under the default name.
    EXPECT_EQ(grabacion->Operaciones.last().toStdString(), "EjecutarPDF Factura TPDF.PDF");
}

TEST_F(Modelos, CarpetasDeEnvioYCorreo) {
    const QString sub = QDir::cleanPath(app.RutaTemporalesC) + "/ENVIOS";
    ImprimirModeloRave(13, "ENVIOS", "");
    ASSERT_TRUE(QFileInfo(sub).isDir());
    test::EscribirBytes(sub + "/F1.PDF", "a");
    test::EscribirBytes(sub + "/F2.PDF", "b");
    QStringList correos, unidos;
    bool fallo = false;
    // Returns fallo, where true means the mail failed. It is captured by reference, so changing
    // the variable later changes the answer without installing the service again. A leading '*' on
    // the path is dropped before the file name is taken.
    ServiciosListados().EnviarEMail = [&](const QString& d, const QString& a, const QString& m, const QString& f) {
        correos << d + "|" + a + "|" + m + "|" + QFileInfo(f.startsWith('*') ? f.mid(1) : f).fileName();
        return fallo;
    };
    // Records the inputs in the order received, and writes the destination so that the following
    // steps find a joined file in the folder.
    ServiciosModelosImpresion().UnirPDF = [&](const QStringList& fs, const QString& destino) {
        QStringList n;
        for (const QString& f : fs) n << QFileInfo(f).fileName();
        unidos << n.join(",") + ">" + QFileInfo(destino).fileName();
        test::EscribirBytes(destino, "unido");
    };
    bool protege = false;
    ServiciosModelosImpresion().EncriptarPDF = [&](const QString&, const QString&) { return protege; };

    // 15: joined, protection refused: nothing is sent and the files stay.
    EXPECT_FALSE(ImprimirModeloRave(15, "ENVIOS", "c@d.es;Facturas de marzo;clave;Hola"));
    // The joined file takes its name from the subject, with the spaces turned into underscores.
    EXPECT_EQ(S(unidos), "F1.PDF,F2.PDF>Facturas_de_marzo.PDF");
    EXPECT_TRUE(correos.isEmpty());
    // F1, F2 and the joined file, which is created in the same folder.
    EXPECT_EQ(QDir(sub).entryList(QDir::Files).size(), 3);
    // Protection accepted and a failed mail: true.
    protege = true;
    fallo = true;
    // True reports the failed mail, yet the folder is emptied all the same.
    EXPECT_TRUE(ImprimirModeloRave(15, "ENVIOS", "c@d.es;Facturas de marzo;clave;Hola"));
    EXPECT_EQ(correos.last().toStdString(), "c@d.es|Facturas de marzo|Hola|Facturas_de_marzo.PDF");
    EXPECT_TRUE(QDir(sub).entryList(QDir::Files).isEmpty());
    // 14: every file of the folder, then emptied; a sent mail gives false.
    fallo = false;
    test::EscribirBytes(sub + "/F3.PDF", "c");
    // The fields are those of operation 15, with the password left empty.
    EXPECT_FALSE(ImprimirModeloRave(14, "ENVIOS", "e@f.es;Asunto;;Texto"));
    // The path handed to the mail service is the folder's own, not that of a file in it.
    EXPECT_EQ(correos.last().toStdString(), "e@f.es|Asunto|Texto|ENVIOS");
    EXPECT_TRUE(QDir(sub).entryList(QDir::Files).isEmpty());
    // 24: joined under the name given, or the folder's.
    test::EscribirBytes(sub + "/G.PDF", "g");
    ImprimirModeloRave(24, "ENVIOS", "");
    ImprimirModeloRave(24, "ENVIOS", "Todo");
    // mid(2) skips the two joins made by the calls to operation 15. The second join lists
    // ENVIOS.PDF as an input because the first one left its result in the folder.
    EXPECT_EQ(unidos.mid(2).join(" ; ").toStdString(), "G.PDF>ENVIOS.PDF ; ENVIOS.PDF,G.PDF>Todo.PDF");
    // 19: emptied. A name that leaves the temporary folder is refused.
    ImprimirModeloRave(19, "ENVIOS", "");
    EXPECT_TRUE(QDir(sub).entryList(QDir::Files).isEmpty());
    avisos.Lineas.clear();
    // This file lies in the parent of the temporary folder, exactly what ".." would have emptied.
    test::EscribirBytes(dir.Fichero("fuera.txt"), "x");
    ImprimirModeloRave(19, "..", "");
    // TEMP2 would be a sibling whose path begins with the same characters as TEMP, so a bare
    // comparison of prefixes would let it through.
    ImprimirModeloRave(13, "../TEMP2", "");
    EXPECT_TRUE(QFileInfo::exists(dir.Fichero("fuera.txt")));
    EXPECT_FALSE(QFileInfo::exists(dir.Fichero("TEMP2")));
    // One message for each refused name.
    EXPECT_EQ(avisos.Lineas.size(), 2);
}

TEST_F(Modelos, SinServiciosPropiosSeUneSeAvisaYElCorreoDiceSiSalio) {
    // The runner's own join and protection, and the program's mail sender,
    // on a workstation without a mail server.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    // An empty service makes the runner fall back on its own implementation.
    ServiciosModelosImpresion().UnirPDF = nullptr;
    ServiciosModelosImpresion().EncriptarPDF = nullptr;
    ServiciosListados().EnviarEMail = nullptr;
    const QString sub = QDir::cleanPath(app.RutaTemporalesC) + "/ENVIOS";
    ImprimirModeloRave(13, "ENVIOS", "");
    PDF(sub + "/F1.PDF", "primera");
    PDF(sub + "/F2.PDF", "segunda");
    const QString sinCorreo = "No se han configurado los parámetros para realizar envíos por e-mail";
    // Protected and joined, and not sent on a workstation without mail: true.
    avisos.Lineas.clear();
    EXPECT_TRUE(ImprimirModeloRave(15, "ENVIOS", "c@d.es;Junto;clave;Hola"));
    // The mail message is the only one, so joining and protecting reported nothing.
    EXPECT_EQ(avisos.Lineas, QStringList{sinCorreo});
    EXPECT_TRUE(QDir(sub).entryList(QDir::Files).isEmpty());
    // 14 on a workstation without mail: true (not sent), and why.
    avisos.Lineas.clear();
    // The previous call has already emptied the folder; the missing mail settings are reported
    // even so.
    EXPECT_TRUE(ImprimirModeloRave(14, "ENVIOS", "c@d.es;Todo;;Hola"));
    EXPECT_EQ(avisos.Lineas, QStringList{sinCorreo});

    PDF(dir.Fichero("A.PDF"), "primera");
    PDF(dir.Fichero("B.PDF"), "segunda");
    // The name has a space and a percent sign on purpose: Ghostscript, for one, reads % in an
    // output file name as the start of a page number format.
    const QString unido = dir.Fichero("100% unido.PDF");
    // The destination already exists with other content, which the join must replace.
    test::EscribirBytes(unido, "de antes");
    avisos.Lineas.clear();
    // B goes before A, so the result has to follow the order of the list and not that of the
    // names.
    ASSERT_TRUE(UnirPDF({dir.Fichero("B.PDF"), dir.Fichero("A.PDF")}, unido)) << S(avisos.Lineas);
    QProcess texto;
    texto.start("pdftotext", {unido, "-"});
    ASSERT_TRUE(texto.waitForFinished(30000));
    const QString leido = QString::fromUtf8(texto.readAllStandardOutput());
    // If "segunda" were missing, indexOf would give -1 and this comparison could still pass; the
    // next check rules that out. Together they prove that both texts are there, in list order.
    EXPECT_GT(leido.indexOf("primera"), leido.indexOf("segunda"));
    EXPECT_GE(leido.indexOf("segunda"), 0);
    // Protected in place: it opens with its password only.
    ASSERT_TRUE(EncriptarPDF(unido, "cla\"ve 1"));
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << S(avisos.Lineas);
    // The same file is read with the right password and with a wrong one; the text must come out
    // only with the first.
    for (const auto& [clave, abre] : {std::pair{QString("cla\"ve 1"), true}, {QString("otra"), false}}) {
        QProcess abrir;
        abrir.start("pdftotext", {"-upw", clave, unido, "-"});
        ASSERT_TRUE(abrir.waitForFinished(30000));
        EXPECT_EQ(QString::fromUtf8(abrir.readAllStandardOutput()).contains("primera"), abre) << clave.toStdString();
    }
    // Nothing to join (quietly), or a file that is no PDF (with the reason): false.
    EXPECT_FALSE(UnirPDF({}, dir.Fichero("C.PDF")));
    test::EscribirBytes(dir.Fichero("MAL.PDF"), "no es un pdf");
    EXPECT_FALSE(UnirPDF({dir.Fichero("MAL.PDF")}, dir.Fichero("C.PDF")));
    EXPECT_FALSE(QFileInfo::exists(dir.Fichero("C.PDF")));
    // Nothing has cleared the messages since before the successful join, so this single line
    // belongs to MAL.PDF and the empty list added none.
    ASSERT_EQ(avisos.Lineas.size(), 1);
    for (const QString& l : avisos.Lineas) EXPECT_TRUE(l.startsWith("No se han podido unir los documentos PDF")) << l.toStdString();
}

TEST_F(Modelos, UnModeloRealSeRellenaYSeEscribeEnSuCarpeta) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    // The model: a date label, a group of titles, a memo, a box, and a band
    // of totals that the process hides.
    report::TProyectoModelos p;
    report::TInformeModelo inf;
    inf.Nombre = "Factura";
    report::TPagina pg;
    // Builds a label with a fixed left edge, size and font. A nonempty seccion ties it to the band
    // of that name, so that it disappears when the band is hidden.
    auto texto = [](const QString& nombre, const QString& t, double y, const QString& seccion = QString()) {
        report::TElemento e;
        e.Nombre = nombre;
        e.Texto = t;
        e.X = 20;
        e.Y = y;
        e.Ancho = 150;
        e.Alto = 8;
        e.Fuente.Tamano = 11;
        e.Seccion = seccion;
        return e;
    };
    // Starts as a copy of a label and then changes kind and height.
    report::TElemento memo = texto("MemoPie", "", 200);
    memo.Tipo = report::TipoElemento::Memo;
    memo.Alto = 30;
    report::TElemento banda;
    banda.Tipo = report::TipoElemento::Seccion;
    banda.Nombre = "Totales";
    report::TElemento logo;
    logo.Tipo = report::TipoElemento::Imagen;
    logo.Jpeg = true;
    logo.Nombre = "Logo";
    logo.X = 150;
    logo.Y = 10;
    logo.Ancho = 30;
    logo.Alto = 20;
    pg.Elementos = {texto("EtiFecha", "", 20), texto("TituloPresupuesto1", "Presupuesto", 40),
                    texto("TituloPresupuesto2", "Oferta", 50), texto("EtiTotal", "Total 99,00", 100, "Totales"),
                    memo, banda, logo};
    // Page and report are copied by value into their containers, so changes to pg or inf after
    // this point would not reach the file.
    inf.Paginas = {pg};
    p.Informes = {inf};
    report::EscribirProyectoModelos(p, dir.Fichero("FACTURA.VKM"));
    QImage jpg(40, 20, QImage::Format_RGB32);
    jpg.fill(Qt::red);
    jpg.save(dir.Fichero("logo.jpg"));

    // Replaces the recording engine with the one that really draws; from here on grabacion must
    // not be touched.
    auto motor = std::make_unique<TMotorModelosLienzo>();
    TMotorModelosLienzo* lienzo = motor.get();
    EstablecerMotorModelos(std::move(motor));
    QDir().mkpath(dir.Fichero("PDF"));
    ImprimirModeloRave(0, "Factura", "");
    ImprimirModeloRave(1, "EtiFecha", "Fecha: 01/02/2024");
    // The name is a prefix: it blanks both TituloPresupuesto1 and TituloPresupuesto2, whose texts
    // are looked for in the PDF below.
    ImprimirModeloRave(7, "TituloPresupuesto", "");
    ImprimirModeloRave(11, "MemoPie", "Gracias por su confianza");
    ImprimirModeloRave(2, "Logo", dir.Fichero("logo.jpg"));
    ImprimirModeloRave(23, "Totales", "");
    // Checked before the output, because writing the PDF closes the model.
    EXPECT_FALSE(lienzo->PaginaActual()->Buscar("Logo")->Imagen.isNull());
    // The fields are page list, folder, document name and password. The list and the password are
    // empty here, and ".PDF" is added to the name.
    ImprimirModeloRave(12, "Factura", ";" + dir.Fichero("PDF") + ";F2024-12;");
    const QString pdf = dir.Fichero("PDF/F2024-12.PDF");
    ASSERT_TRUE(QFileInfo::exists(pdf));
    // The document is the only file in the folder, so the output leaves no auxiliary files behind.
    EXPECT_EQ(QDir(dir.Fichero("PDF")).entryList(QDir::Files), QStringList{"F2024-12.PDF"});
    QProcess t;
    t.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(t.waitForFinished(30000));
    const QString texto_ = QString::fromUtf8(t.readAllStandardOutput());
    EXPECT_TRUE(texto_.contains("Fecha: 01/02/2024"));
    EXPECT_TRUE(texto_.contains("Gracias por su confianza"));
    EXPECT_FALSE(texto_.contains("Presupuesto"));
    EXPECT_FALSE(texto_.contains("Oferta"));
    // The label itself was never changed; it is absent because its band, Totales, was hidden.
    EXPECT_FALSE(texto_.contains("Total 99,00"));
    // The output closed the model: the next document opens it again.
    EXPECT_FALSE(lienzo->ProyectoAbierto());
    // On the printer with none installed and none named: the message says so
    // (not "No se puede imprimir en" with a blank name).
    ServiciosListados().ImpresorasInstaladas = [] { return QStringList(); };
    avisos.Lineas.clear();
    QString error;
    ImprimirModeloRave(0, "Factura", "");
    // The text may arrive as an exception or as a notice. Both are collected into one string, so
    // the test fixes the wording and not the route.
    try {
        ImprimirModeloRave(3, "Factura", "");
    } catch (const db::ErrorBD& e) {
        error = e.Mensaje();
    }
    const QString todo = error + "|" + avisos.Lineas.join("|");
    EXPECT_TRUE(todo.contains("No hay ninguna impresora instalada")) << todo.toStdString();
    EXPECT_FALSE(todo.contains("No se puede imprimir en")) << todo.toStdString();
    ServiciosListados().ImpresorasInstaladas = nullptr;
    // A missing model file reaches the caller.
    EstablecerProyectoModelos(dir.Fichero("NOEXISTE.VKM"));
    // Opening throws here, unlike a missing page or element, which only gives a notice.
    EXPECT_THROW(ImprimirModeloRave(0, "Factura", ""), db::ErrorBD);
}

TEST_F(Modelos, LosModelosDelProgramaImprimenUnaImagen) {
    EscribirModelosDelPrograma(dir.Fichero("VKTGES.RAV"));
    EstablecerProyectoModelos(dir.Fichero("VKTGES.RAV"));
    auto motor = std::make_unique<TMotorModelosLienzo>();
    TMotorModelosLienzo* lienzo = motor.get();
    EstablecerMotorModelos(std::move(motor));
    QImage img(80, 40, QImage::Format_RGB32);
    img.fill(Qt::blue);
    img.save(dir.Fichero("IMGTEMP.JPG"));
    img.save(dir.Fichero("PANTALLA.BMP"));
    ImprimirModeloRave(0, "ImpresionGraficos", "");
    ImprimirModeloRave(2, "Imagen", dir.Fichero("IMGTEMP.JPG"));
    // An ASSERT, because the next line dereferences the pointer.
    ASSERT_NE(lienzo->PaginaActual(), nullptr);
    const QImage pagina = report::ImagenPagina(*lienzo->PaginaActual(), 20);
    const QColor centro(pagina.pixel(pagina.width() / 2, pagina.height() / 2));  // JPEG: nearly pure blue
    EXPECT_GT(centro.blue(), 240);
    EXPECT_LT(centro.red(), 20);
    ImprimirModeloRave(0, "ImpresionPantalla", "");
    ImprimirModeloRave(2, "Pantalla", dir.Fichero("PANTALLA.BMP"));
    // The messages are never cleared in this test, so this covers the loads into both models, the
    // JPEG and the BMP.
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << S(avisos.Lineas);
    EXPECT_TRUE(lienzo->PaginaActual()->Horizontal());
    ImprimirModeloRave(12, "ImpresionPantalla", "Pagina1;" + dir.Ruta() + ";PANTALLA;");
    EXPECT_TRUE(QFileInfo::exists(dir.Fichero("PANTALLA.PDF")));
    // With a password: protected through the service, or reported when there is none.
    QStringList protegidos;
    ServiciosModelosImpresion().EncriptarPDF = [&](const QString& f, const QString& c) {
        protegidos << QFileInfo(f).fileName() + ":" + c;
        return true;
    };
    // The previous output closed the model, so it is opened again before each new PDF.
    ImprimirModeloRave(0, "ImpresionPantalla", "");
    ImprimirModeloRave(12, "ImpresionPantalla", ";" + dir.Ruta() + ";P2;secreto");
    EXPECT_EQ(S(protegidos), "P2.PDF:secreto");
    // Without the service, the runner's own protection (gs).
    ServiciosModelosImpresion().EncriptarPDF = nullptr;
    ImprimirModeloRave(0, "ImpresionPantalla", "");
    ImprimirModeloRave(12, "ImpresionPantalla", ";" + dir.Ruta() + ";P3;secreto");
    // Without gs on the machine the result of the call above is not checked at all.
    if (!QStandardPaths::findExecutable("gs").isEmpty()) {
        EXPECT_TRUE(avisos.Lineas.isEmpty()) << S(avisos.Lineas);
        // An encrypted PDF refers to its encryption dictionary under the /Encrypt key, which can
        // be found in the raw bytes without opening the document.
        EXPECT_TRUE(test::LeerBytes(dir.Fichero("P3.PDF")).contains("/Encrypt"));
    }
    // A document name that would leave its folder is refused.
    ImprimirModeloRave(0, "ImpresionPantalla", "");
    ImprimirModeloRave(12, "ImpresionPantalla", ";" + dir.Ruta() + ";../fuera;");
    EXPECT_FALSE(QFileInfo::exists(dir.Fichero("../fuera.PDF")));
}
