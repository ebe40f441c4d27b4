// A delivery note's simplified invoice on the ticket printer: the shipped
// ticket model 131 installed and chosen in "Parámetros", the workstation's
// ticket printer set to the raw queue of the local CUPS server
// (scripts/peers/cups.sh), a note typed and saved, and its ticket printed
// from the note form's bar ("Imprimir Albarán formato Tique"). The queue's
// device receives the ticket as a PDF.
#include <QComboBox>
#include <QLockFile>
#include <QStandardPaths>

#include "journeys/Ventas.h"
#include "rules/ParametrosEmpresa.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoTiqueAlbaran : public Recorridos {
protected:
    void Preparar(Recorrido& R) override {
        servidor_ = test::ServidorImpresionPruebas();
        if (!servidor_.Disponible()) return;
        const QString carpeta = R.DiscoC() + "/VKT/VKTGES";
        QDir().mkpath(carpeta);
        QFile::copy(QString(VKT_FUENTES) + "/resources/modelos/VKTGES131.RAV", carpeta + "/VKTGES131.RAV");
    }
    test::ServidorImpresion servidor_;
};

TEST_F(RecorridoTiqueAlbaran, TiqueDeUnAlbaranEnLaImpresoraDeTiques) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/peers/cups.sh start)";
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);

    // The workstation's ticket printer (setting 14), then model 131 in the
    // print parameters, whose save loads the parameters again.
    EscribirParametroPuesto(14, servidor_.Cola);
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Parámetros de Impresión", f));
    auto* modelo = qobject_cast<QComboBox*>(r->Campo("Modelo impresión", f));
    ASSERT_NE(modelo, nullptr);
    r->Pulsar(modelo);
    r->Tecla(Qt::Key_End);
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(r->EscribirEn("Nº impreso", "131"));
    r->Captura("modelo 131");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // The note: 10 x 12,50 at 21 %, saved and read again, then its ticket printed.
    int nota = 0;
    f = GrabarAlbaranLeido("FERRETERIA DEL PEZ", nota);
    ASSERT_NE(f, nullptr);

    test::EscribirBytes(servidor_.Salida, {});
    QWidget* boton = r->BotonConPista("Imprimir Albarán formato Tique", f);
    ASSERT_NE(boton, nullptr);
    r->Pulsar(boton);
    ASSERT_TRUE(Recorrido::Esperar([&] { return QFileInfo(servidor_.Salida).size() > 0; }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    const QString trabajo = r->DiscoC() + "/tique.pdf";
    ASSERT_TRUE(QFile::copy(servidor_.Salida, trabajo));
    ASSERT_TRUE(test::LeerBytes(trabajo).startsWith("%PDF"));
    const QString texto = test::TextoPdf(trabajo);
    for (const char* t : {"TORNILLO DE PRUEBA", "151,25", "Copia cliente"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    r->Captura("tique impreso");
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
