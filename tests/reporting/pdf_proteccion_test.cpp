// PDF protection and joining on the PDF library, checked with the outside
// tools qpdf, pdftotext and pdfinfo.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>

#include "app/Descargas.h"
#include "comun/AvisosPrueba.h"
#include "comun/Entorno.h"
#include "platform/pdf/ProteccionPDF.h"
#include "reporting/Informe.h"
#include "reporting/PDFProteccion.h"

using namespace vkt;

namespace {

// A PDF with one page per text.
void Pdf(const QString& ruta, const QStringList& paginas) {
    // The painter is declared after the writer, so it is destroyed first and ends the drawing
    // while the writer still exists; the file is complete only when the function returns.
    QPdfWriter w(ruta);
    QPainter p(&w);
    for (int i = 0; i < paginas.size(); ++i) {
        // A new writer already stands on its first page, so a break comes before each text but the
        // first: three texts give two breaks and three pages.
        if (i > 0) w.newPage();
        p.setFont(QFont("DejaVu Sans", 14));
        // The point is in the writer's own units, 1200 to the inch by default: about 1 cm in and
        // 1.7 cm down from the margins.
        p.drawText(QPointF(500, 800), paginas[i]);
    }
}

// The code stays -1 for a program that did not start or finish, so a check for 0 also proves that
// the tool ran.
struct Salida {
    int codigo = -1;
    QString texto;
};

Salida Ejecutar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    // False both when the program cannot be started and when it takes over a minute; either way
    // the default result goes back, with code -1 and no text.
    if (!p.waitForFinished(60000)) return {};
    // Both streams go into one text, standard output first, so a caller can search it without
    // knowing where the tool wrote its message.
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// The text pdftotext reads with the user password (none: empty).
Salida TextoConClave(const QString& ruta, const QString& clave) {
    QStringList a;
    // The arguments go to the program as a list and no shell reads them, so quotes, spaces and
    // dollar signs in a password arrive as they are.
    if (!clave.isEmpty()) a << "-upw" << clave;
    return Ejecutar("pdftotext", a << ruta << "-");
}

int PaginasPdfinfo(const QString& ruta) {
    const Salida s = Ejecutar("pdfinfo", {ruta});
    // A line such as "Pages:          3" is cut after its six-character label and trimmed to give
    // 3. Without such a line the result is -1, which no expected count matches.
    for (const QString& l : s.texto.split('\n'))
        if (l.startsWith("Pages:")) return l.mid(6).trimmed().toInt();
    return -1;
}

// The services these tests replace are shared by the whole program, and the functions put there
// capture the fixture or a test's locals. TearDown must clear them before those objects die, or a
// later test would call into dead ones.
class ProteccionPdf : public ::testing::Test {
protected:
    void SetUp() override { ServiciosDescargas().ComponenteInstalado = nullptr; }
    void TearDown() override {
        ServiciosDescargas().ComponenteInstalado = nullptr;
        ServiciosListados().AbrirMensaje = nullptr;
        ServiciosListados().CerrarMensaje = nullptr;
        MensajeGenerandoPDF() = false;
    }
    // Turns the PDF library off as the component check sees it.
    void SinBiblioteca() {
        // Refuses only this one component and notes each name asked for, so that a test can also
        // check how often the question was put.
        ServiciosDescargas().ComponenteInstalado = [this](const QString& c) {
            consultas << c;
            return c != "PDFTK";
        };
    }
    test::CarpetaTemporal dir;
    test::EnServicio<test::AvisosGrabados> avisos;
    QStringList consultas;
};

TEST_F(ProteccionPdf, TheProtectedFileOpensOnlyWithItsPassword) {
    const QString f = dir.Fichero("FACTURA 1.PDF");
    Pdf(f, {"Factura numero 1"});
    // The quote, space, semicolon and $(x) would be split or expanded on a shell command line, and
    // the ñ shows that the password is encoded as the outside readers expect.
    const QString clave = "cl\"ave 1;$(x)ñ";
    ASSERT_TRUE(pdf::EncriptarPDF(f, clave)) << avisos.avisos.join("\n").toStdString();
    EXPECT_TRUE(avisos.avisos.isEmpty());

    const Salida cifrado = Ejecutar("qpdf", {"--show-encryption", "--password=" + clave, f});
    EXPECT_EQ(cifrado.codigo, 0) << cifrado.texto.toStdString();
    // Revision 6 is the AES-256 scheme of PDF 2.0; a file protected with an older, weaker one
    // would open with the password too, but fails here.
    EXPECT_TRUE(cifrado.texto.contains("R = 6")) << cifrado.texto.toStdString();
    EXPECT_FALSE(cifrado.texto.contains("not encrypted"));
    EXPECT_TRUE(pdf::PDFCifrado(f));

    // Any code but 0 passes these two checks, even that of a pdftotext that never ran; the reading
    // with the right password below must give 0 and so rules that out.
    EXPECT_NE(TextoConClave(f, "").codigo, 0);
    EXPECT_NE(TextoConClave(f, "otra").codigo, 0);
    const Salida leido = TextoConClave(f, clave);
    EXPECT_EQ(leido.codigo, 0);
    EXPECT_TRUE(leido.texto.contains("Factura numero 1")) << leido.texto.toStdString();
}

TEST_F(ProteccionPdf, AFailedProtectionKeepsTheOriginalAndStopsTheMail) {
    struct Caso {
        const char* nombre;
        // Runs when the turn of its case comes, not when the table is built, so the bytes are read
        // right after the file is made.
        std::function<QString()> preparar;  // the file to protect
        QString clave;
    } casos[] = {
        {"not a PDF", [&] { test::EscribirBytes(dir.Fichero("roto.pdf"), "%PDF-1.4 roto"); return dir.Fichero("roto.pdf"); }, "x"},
        {"empty password", [&] { Pdf(dir.Fichero("a.pdf"), {"A"}); return dir.Fichero("a.pdf"); }, ""},
        {"missing file", [&] { return dir.Fichero("no.pdf"); }, "x"},
        {"already protected",
         [&] {
             Pdf(dir.Fichero("p.pdf"), {"P"});
             // The first protection comes before the bytes are noted, so the file that must
             // survive the second attempt is the one encrypted with "primera".
             pdf::ProtegerPDF(dir.Fichero("p.pdf"), "primera");
             return dir.Fichero("p.pdf");
         },
         "segunda"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        avisos.avisos.clear();
        const QString f = c.preparar();
        const bool existia = QFile::exists(f);
        const QByteArray antes = existia ? test::LeerBytes(f) : QByteArray();
        EXPECT_FALSE(pdf::EncriptarPDF(f, c.clave));
        EXPECT_EQ(QFile::exists(f), existia);
        if (existia) {
            EXPECT_EQ(test::LeerBytes(f), antes);
        }
        ASSERT_EQ(avisos.avisos.size(), 1);
        EXPECT_TRUE(avisos.avisos[0].startsWith("Error en la encriptación del documento adjunto|"));
        EXPECT_TRUE(avisos.preguntas.isEmpty());
    }
    // The three are roto.pdf, a.pdf and p.pdf; no.pdf must not have been created by the attempt to
    // protect it.
    EXPECT_EQ(QDir(dir.Ruta()).entryList(QDir::Files).size(), 3);  // no copy left beside them
}

TEST_F(ProteccionPdf, WithoutTheLibraryTheUserDecidesAndTheFileStays) {
    SinBiblioteca();
    const QString f = dir.Fichero("a.pdf");
    Pdf(f, {"Documento"});
    const QByteArray antes = test::LeerBytes(f);
    for (bool respuesta : {false, true}) {
        SCOPED_TRACE(respuesta);
        avisos.preguntas.clear();
        avisos.respuesta = respuesta;
        // The result is the user's answer, not proof of encryption: with "yes" it is true and the
        // file is still the plain one, as the byte comparison shows.
        EXPECT_EQ(pdf::EncriptarPDF(f, "clave"), respuesta);
        EXPECT_EQ(avisos.preguntas,
                  QStringList{"Error en la encriptación del documento adjunto|Confirme si desea enviar el documento sin encriptar"});
        EXPECT_EQ(test::LeerBytes(f), antes);
    }
    EXPECT_EQ(consultas, (QStringList{"PDFTK", "PDFTK"}));
    EXPECT_FALSE(pdf::PDFCifrado(f));
}

TEST_F(ProteccionPdf, JoinsTheMatchingFilesInNameOrderIntoANewFile) {
    QDir().mkpath(dir.Fichero("envios"));
    // Written as b, A, c, so that joining in order of creation would give the wrong sequence; the
    // mixed case of the extensions must still match the *.PDF pattern.
    Pdf(dir.Fichero("envios/b.pdf"), {"Segundo"});
    Pdf(dir.Fichero("envios/A.PDF"), {"Primero"});
    Pdf(dir.Fichero("envios/c.PDF"), {"Tercero"});
    test::EscribirBytes(dir.Fichero("envios/nota.txt"), "no es un pdf");
    // A joined file of an earlier run in the same folder is no part of it.
    const QString destino = dir.Fichero("envios/UNIDO.PDF");
    // Its name matches the pattern as well. If it were joined too, the result would have five
    // pages instead of three.
    Pdf(destino, {"Anterior", "Anterior"});
    QStringList mensajes;
    ServiciosListados().AbrirMensaje = [&](const QString& t) { mensajes << t; };
    ServiciosListados().CerrarMensaje = [&] { mensajes << "cerrado"; };
    MensajeGenerandoPDF() = true;

    ASSERT_TRUE(pdf::UnirPDF(dir.Fichero("envios/*.PDF"), destino)) << avisos.avisos.join("\n").toStdString();
    EXPECT_EQ(PaginasPdfinfo(destino), 3);
    const QString texto = test::TextoPdf(destino);
    const qsizetype uno = texto.indexOf("Primero"), dos = texto.indexOf("Segundo"), tres = texto.indexOf("Tercero");
    // indexOf gives -1 for a missing text, so the first must be at 0 or later and each next one
    // strictly beyond it: all present, and in order.
    EXPECT_TRUE(uno >= 0 && uno < dos && dos < tres) << texto.toStdString();
    EXPECT_FALSE(texto.contains("Anterior"));
    EXPECT_EQ(mensajes, (QStringList{"Generando documento PDF", "cerrado"}));
    EXPECT_EQ(Ejecutar("qpdf", {"--check", destino}).codigo, 0);
}

TEST_F(ProteccionPdf, NothingIsWrittenWhenThereIsNothingSoundToJoin) {
    struct Caso {
        const char* nombre;
        std::function<void(const QString& carpeta)> preparar;
        bool avisa;
    } casos[] = {
        {"no PDF in the folder", [](const QString& c) { test::EscribirBytes(c + "/nota.txt", "x"); }, false},
        {"a damaged PDF",
         [](const QString& c) {
             Pdf(c + "/a.pdf", {"A"});
             test::EscribirBytes(c + "/b.pdf", "%PDF-1.4 roto");
         },
         true},
        {"library missing",
         [this](const QString& c) {
             Pdf(c + "/a.pdf", {"A"});
             SinBiblioteca();
         },
         false},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Undoes the switched-off library of an earlier case; it must come before preparar, which
        // may switch it off for this one.
        ServiciosDescargas().ComponenteInstalado = nullptr;
        avisos.avisos.clear();
        const QString carpeta = dir.Fichero(QString::number(++n));
        QDir().mkpath(carpeta);
        c.preparar(carpeta);
        // Written elsewhere, so that a stale one left there must go as well.
        const QString destino = dir.Fichero(QString("unido%1.pdf").arg(n));
        EXPECT_FALSE(pdf::UnirPDF(carpeta + "/*.PDF", destino));
        EXPECT_FALSE(QFile::exists(destino));
        EXPECT_EQ(avisos.avisos.size(), c.avisa ? 1 : 0) << avisos.avisos.join("\n").toStdString();
    }
    // A stale joined file is not left to pass for the new one.
    ServiciosDescargas().ComponenteInstalado = nullptr;
    const QString viejo = dir.Fichero("viejo.pdf");
    Pdf(viejo, {"Viejo"});
    // Takes the damaged file that the second case left in folder "2", so this step depends on the
    // order of the table above.
    EXPECT_FALSE(pdf::UnirListaPDF({dir.Fichero("2/b.pdf")}, viejo));
    EXPECT_FALSE(QFile::exists(viejo));
    EXPECT_FALSE(pdf::UnirListaPDF({}, viejo));
}

}  // namespace
