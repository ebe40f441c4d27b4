// A loyalty-club member: in "Parámetros" the till and loyalty cards in use
// with the card printer; a cardholder typed in its window and saved; points
// given to the card by hand from the amount of a purchase; the member read
// again and saved with function 6, which asks the documents and prints the
// welcome letter and the card; the card reaching the print queue carries the
// card number as an EAN-13 that a barcode reader reads back.
#include <QDir>
#include <QLockFile>
#include <QProcess>

#include "journeys/Club.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::club;

namespace {

class RecorridoClub : public RecorridosClub {
protected:
    void Preparar(Recorrido& R) override {
        servidor_ = test::ServidorImpresionPruebas();
        if (servidor_.Disponible()) R.ConfigurarPuesto({"IGRAFICA=" + servidor_.Cola});
    }
    test::ServidorImpresion servidor_;
};

TEST_F(RecorridoClub, UnSocioConSuCartaTarjetaYPuntos) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararClub(servidor_.Cola));

    QWidget* f = TeclearSocio("1", "ANA", "9999000000022");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    r->Tecla(Qt::Key_F1);
    r->Captura("socio grabado");
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(DarPuntos("9999000000022", "REGALO", "12,99", "12"));

    // Read again and printed with function 6.
    f = AbrirFormulario("Clientes fidelizados", "Introducción de Clientes fidelizados");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "9999000000022"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    QFile::resize(servidor_.Salida, 0);
    // The documents are asked in their own window: letter and card, F1.
    bool preguntado = false;
    r->CuandoAparezcaTitulo("Documentos a imprimir", [&](QWidget&) {
        preguntado = true;
        r->Captura("documentos a imprimir");
        r->Tecla(Qt::Key_F1);
    });
    r->Tecla(Qt::Key_F6);
    ASSERT_TRUE(preguntado) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    // The card, printed last, is what the queue's device holds.
    const QString carpeta = QDir::tempPath();
    const QString pdf = QDir(carpeta).filePath("vkt_club_tarjeta.pdf");
    QFile::remove(pdf);
    ASSERT_TRUE(QFile::copy(servidor_.Salida, pdf));
    QProcess p;
    p.start("pdftoppm", {"-r", "600", "-png", "-f", "2", "-l", "2", pdf, QDir(carpeta).filePath("vkt_club_tarjeta")});
    ASSERT_TRUE(p.waitForFinished(60000));
    QStringList leidos;
    for (const QString& png : QDir(carpeta).entryList({"vkt_club_tarjeta*.png"})) {
        QProcess z;
        z.start("zbarimg", {"--raw", "-q", QDir(carpeta).filePath(png)});
        z.waitForFinished(60000);
        leidos << QString::fromUtf8(z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        QFile::remove(QDir(carpeta).filePath(png));
    }
    QFile::remove(pdf);
    EXPECT_EQ(leidos, QStringList{"9999000000022"});
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
