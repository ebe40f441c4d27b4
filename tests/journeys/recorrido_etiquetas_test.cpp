// Barcode labels of two articles printed with F9 on the test print queue,
// the printed job decoded again (pdftoppm, zbarimg), and the product listing
// with its stock printed on the same queue. Only keys and clicks; the
// workstation's default printer is the test queue.
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <QThread>

#include "comun/Entorno.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoEtiquetas : public Recorridos {
protected:
    // Waits for a job on the queue's device file and gives its bytes.
    QByteArray Trabajo(const QString& salida) {
        QByteArray datos;
        Recorrido::Esperar(
            [&] {
                QFile f(salida);
                if (!f.open(QIODevice::ReadOnly)) return false;
                datos = f.readAll();
                return datos.contains("%%EOF");
            },
            30000);
        return datos;
    }
    static QString Ejecutar(const QString& programa, const QStringList& argumentos) {
        QProcess p;
        p.start(programa, argumentos);
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }
};

TEST_F(RecorridoEtiquetas, LasEtiquetasDeDosArticulosSeImprimenYSeLeen) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const auto servidor = test::ServidorImpresionPruebas();
    ASSERT_TRUE(servidor.Disponible()) << "the test print queue is not running (scripts/test.sh starts it)";
    if (QStandardPaths::findExecutable("zbarimg").isEmpty()) GTEST_SKIP() << "zbarimg not installed";
    // One test at a time prints on the queue's single device file.
    const auto cerrojo = test::ReservarCola(servidor.Cola);
    ASSERT_TRUE(cerrojo);
    const QByteArray antes = qgetenv("LPDEST");
    qputenv("LPDEST", servidor.Cola.toUtf8());
    QFile::resize(servidor.Salida, 0);

    ASSERT_TRUE(GrabarArticulo("801", "TORNILLO ETIQUETA", "1,5"));
    ASSERT_TRUE(GrabarArticulo("802", "TUERCA ETIQUETA", "0,7"));
    QWidget* f = AbrirFormulario("Etiquetas de productos", QString::fromUtf8("Emisión de Etiquetas de Productos"));
    ASSERT_NE(f, nullptr);
    for (const char* codigo : {"801", "802"}) {
        ASSERT_TRUE(r->EscribirEn(QString::fromUtf8("Artículo"), codigo));
        ASSERT_TRUE(r->EscribirEn("Unidades", "2"));
        r->Tecla(Qt::Key_F1);
    }
    r->Captura("etiquetas de dos articulos");
    r->Tecla(Qt::Key_F9);
    const QByteArray pdf = Trabajo(servidor.Salida);
    ASSERT_TRUE(pdf.startsWith("%PDF")) << "no PDF job reached the queue (" << pdf.size() << " bytes)";
    const QString trabajo = r->Casa() + "/etiquetas.pdf";
    QFile g(trabajo);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(pdf);
    g.close();
    Ejecutar("pdftoppm", {"-png", "-r", "300", "-f", "1", "-l", "1", trabajo, r->Casa() + "/etiquetas"});
    QStringList codigos = Ejecutar("zbarimg", {"-q", r->Casa() + "/etiquetas-1.png"}).split('\n', Qt::SkipEmptyParts);
    codigos.removeDuplicates();
    EXPECT_EQ(codigos.size(), 2) << codigos.join(", ").toStdString();
    for (const QString& c : codigos) EXPECT_TRUE(c.startsWith("EAN-13:")) << c.toStdString();
    r->Cerrar(f);

    // The product listing with its stock, on the printer.
    QFile::resize(servidor.Salida, 0);
    QWidget* l = AbrirFormulario("Listado de productos", "Listado de Productos");
    ASSERT_NE(l, nullptr);
    r->Captura("listado de productos");
    r->Tecla(Qt::Key_F2);
    const QByteArray listado = Trabajo(servidor.Salida);
    ASSERT_TRUE(listado.startsWith("%PDF")) << "no listing reached the queue";
    const QString fichero = r->Casa() + "/listado.pdf";
    QFile h(fichero);
    ASSERT_TRUE(h.open(QIODevice::WriteOnly));
    h.write(listado);
    h.close();
    const QString texto = test::TextoPdf(fichero);
    EXPECT_TRUE(texto.contains("TORNILLO ETIQUETA")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Existencias")) << texto.toStdString();
    r->Cerrar(l);
    if (antes.isEmpty()) qunsetenv("LPDEST"); else qputenv("LPDEST", antes);
}

}  // namespace
