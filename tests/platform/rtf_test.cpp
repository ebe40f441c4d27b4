// Pictures in rich text: written as blips and read back with their size;
// the forms other writers use (a picture with its fallback copy, JPEG,
// device-independent bitmaps, binary data) read as one picture each, and
// those that cannot be read leave the text as it was.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>
#include <QUrl>

#include "platform/ui/Rtf.h"

using namespace vkt::ui;

namespace {

// A picture whose halves differ, so that a mirrored or shifted copy shows.
QImage Muestra(int w = 24, int h = 10) {
    // RGB32 has no alpha channel, so a pixel holds just its colour and every point of the picture
    // is opaque.
    QImage i(w, h, QImage::Format_RGB32);
    i.fill(Qt::blue);
    for (int y = 0; y < h; ++y)
        for (int x = w / 2; x < w; ++x) i.setPixel(x, y, qRgb(200, 30, 10));
    // The two halves look the same from top to bottom, so it is this one green corner that gives
    // away a vertical flip.
    i.setPixel(0, 0, qRgb(0, 255, 0));
    return i;
}

// Encodes in memory: the buffer writes straight into b. A failed save is reported without stopping
// the test, so the caller may go on with an empty array.
QByteArray Bytes(const QImage& i, const char* formato) {
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    EXPECT_TRUE(i.save(&buf, formato));
    return b;
}

// Dibujo holds the pixels, while Ancho and Alto come from the text format and may differ from the
// pixel size. They are 0 when the format states no size.
struct Imagen {
    QImage Dibujo;
    qreal Ancho = 0, Alto = 0;
};

// The pictures of a document in order, with their format sizes.
QList<Imagen> Imagenes(QTextDocument& d) {
    QList<Imagen> r;
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat()) continue;
            const QTextImageFormat im = f.toImageFormat();
            // Neighbouring pictures with the same format share one fragment, with one replacement
            // character for each. Its length is therefore the number of pictures; taking one per
            // fragment would count two equal neighbours as one.
            for (int k = 0; k < it.fragment().length(); ++k)
                r << Imagen{d.resource(QTextDocument::ImageResource, QUrl(im.name())).value<QImage>(), im.width(),
                            im.height()};
        }
    return r;
}

// QImage treats images of different formats as unequal, so both are brought to RGB32 first. A
// decoded PNG may come back in another format with the same colours.
bool MismosPixeles(const QImage& a, const QImage& b) {
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

TEST(RtfImagenes, UnDocumentoConImagenesLasConservaAlGrabarYLeer) {
    QTextDocument d;
    // Both insertions below name this one resource, so any difference between them lies in their
    // formats.
    d.addResource(QTextDocument::ImageResource, QUrl("mem:logo"), Muestra());
    QTextCursor c(&d);
    c.insertText("Antes ");
    QTextImageFormat a;
    a.setName("mem:logo");
    c.insertImage(a);
    c.insertText(" en medio ");
    QTextImageFormat b;
    b.setName("mem:logo");
    b.setWidth(48);  // shown at twice its size
    b.setHeight(20);
    c.insertImage(b);
    c.insertBlock();
    c.insertText("Después");

    const QByteArray rtf = RtfDeDocumento(d);
    // The shared resource is still written twice, as one blip per place where it appears.
    EXPECT_EQ(rtf.count("{\\pict\\pngblip"), 2) << rtf.left(400).toStdString();
    QTextDocument l;
    DocumentoDeRtf(QString::fromLatin1(rtf), l);
    EXPECT_EQ(l.toPlainText(), QString("Antes %1 en medio %1\nDespués").arg(QString(QChar(QChar::ObjectReplacementCharacter))));
    const QList<Imagen> im = Imagenes(l);
    ASSERT_EQ(im.size(), 2);
    for (const Imagen& i : im) EXPECT_TRUE(MismosPixeles(i.Dibujo, Muestra()));
    // The first picture was inserted without a width; it comes back with its own 24 pixels as the
    // format width.
    EXPECT_DOUBLE_EQ(im[0].Ancho, 24);
    EXPECT_DOUBLE_EQ(im[1].Ancho, 48);
    EXPECT_DOUBLE_EQ(im[1].Alto, 20);
    // Written once more, the document reads the same.
    QTextDocument otra;
    // This round starts from the document the reader built, so the pictures' names and sizes are
    // now the reader's own.
    DocumentoDeRtf(QString::fromLatin1(RtfDeDocumento(l)), otra);
    EXPECT_EQ(otra.toPlainText(), l.toPlainText());
    EXPECT_EQ(Imagenes(otra).size(), 2);
}

TEST(RtfImagenes, UnaImagenDeFicheroJpegSeEscribeConSusBytes) {
    QTemporaryDir dir;
    const QString f = dir.filePath("foto.jpg");
    const QByteArray jpeg = Bytes(Muestra(), "JPG");
    QFile o(f);
    ASSERT_TRUE(o.open(QIODevice::WriteOnly));
    o.write(jpeg);
    // Closing flushes the bytes to disk before the writer looks for the file.
    o.close();
    QTextDocument d;
    QTextImageFormat im;
    // No resource is added to the document: the file URL in the name is the one way to the
    // picture.
    im.setName(QUrl::fromLocalFile(f).toString());
    QTextCursor(&d).insertImage(im);
    const QByteArray rtf = RtfDeDocumento(d);
    ASSERT_TRUE(rtf.contains("{\\pict\\jpegblip")) << rtf.left(300).toStdString();
    // The hex digits may be broken into lines, so the breaks go before the search. Finding the
    // file's whole hex run shows that its bytes were copied, since a second JPEG encoding need not
    // give the same ones.
    EXPECT_TRUE(QString::fromLatin1(rtf).remove('\n').contains(QString::fromLatin1(jpeg.toHex())));
    QTextDocument l;
    DocumentoDeRtf(QString::fromLatin1(rtf), l);
    const QList<Imagen> r = Imagenes(l);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].Dibujo.size(), QSize(24, 10));
}

TEST(RtfImagenes, LasFormasDeOtrosProgramasSeLeenComoUnaImagenCadaUna) {
    const QImage m = Muestra();
    const QByteArray png = Bytes(m, "PNG").toHex(), jpg = Bytes(m, "JPG").toHex();
    // A device-independent bitmap: a BMP file without its 14-byte header.
    const QByteArray dib = Bytes(m, "BMP").mid(14).toHex();
    // Kept as raw bytes, because \bin is followed by a byte count and then the data itself, not
    // hex digits.
    const QByteArray binario = Bytes(m, "PNG");
    const struct {
        const char* caso;
        QByteArray rtf;
        int imagenes;
        // Zero leaves the width unchecked. A goal of 720 twips is half an inch, or 48 pixels at 96
        // per inch; a scale of 50 percent turns 24 pixels into 12.
        qreal ancho;  // of the first picture
    } casos[] = {
        {"png with its goal size", "{\\rtf1 A{\\pict\\pngblip\\picw24\\pich10\\picwgoal720\\pichgoal300 " + png + "}B\\par}", 1,
         48},
        {"scaled", "{\\rtf1 A{\\pict\\pngblip\\picscalex50\\picscaley50 " + png + "}B\\par}", 1, 12},
        {"jpeg", "{\\rtf1 A{\\pict\\jpegblip\\picw24\\pich10 " + jpg + "}B\\par}", 1, 0},
        {"picture and fallback copy",
         "{\\rtf1 A{\\*\\shppict{\\pict{\\*\\picprop{\\sp{\\sn a}{\\sv 1}}}\\pngblip{\\*\\blipuid 0123abcd}" + png +
             "}}{\\nonshppict{\\pict\\wmetafile8 0100090000}}B\\par}",
         1, 0},
        {"device-independent bitmap", "{\\rtf1 A{\\pict\\dibitmap0\\picw24\\pich10 " + dib + "}B\\par}", 1, 0},
        {"binary data", "{\\rtf1 A{\\pict\\pngblip\\bin" + QByteArray::number(binario.size()) + " " + binario + "}B\\par}",
         1, 0},
        {"a metafile cannot be shown", "{\\rtf1 A{\\pict\\wmetafile8\\picw100\\pich100 010009000003}B\\par}", 0, 0},
        {"a picture of the header is no picture of the text",
         "{\\rtf1 {\\header{\\pict\\pngblip " + png + "}}A{}B\\par}", 0, 0},
        {"a picture cut short is left out", "{\\rtf1 AB{\\pict\\pngblip " + png.left(40), 0, 0},
    };
    for (const auto& c : casos) {
        QTextDocument d;
        // Latin-1 maps each byte to the character with the same code, so the binary case passes
        // through the string unchanged.
        DocumentoDeRtf(QString::fromLatin1(c.rtf), d);
        const QList<Imagen> r = Imagenes(d);
        // Must stop the test on a mismatch, since r[0] is read further down.
        ASSERT_EQ(r.size(), c.imagenes) << c.caso;
        QString texto = d.toPlainText();
        texto.remove(QChar::ObjectReplacementCharacter);
        EXPECT_EQ(texto, "AB") << c.caso;
        if (!c.imagenes) continue;
        // The stored pixels keep their size of 24 by 10 even where the goal or the scale changes
        // the displayed width.
        EXPECT_TRUE(r[0].Dibujo.size() == m.size()) << c.caso;
        // JPEG is lossy, so for that case the size has to be enough.
        if (QByteArray(c.caso) != "jpeg") EXPECT_TRUE(MismosPixeles(r[0].Dibujo, m)) << c.caso;
        if (c.ancho > 0) EXPECT_DOUBLE_EQ(r[0].Ancho, c.ancho) << c.caso;
        EXPECT_EQ(d.toPlainText().indexOf(QChar::ObjectReplacementCharacter), 1) << c.caso;  // between A and B
    }
}

}  // namespace
