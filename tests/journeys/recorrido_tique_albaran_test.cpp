// A delivery note's simplified invoice on the ticket printer: in
// "Parámetros" the till in use, the workstation's ticket printer chosen
// among the machine's printers (the raw queue of the local CUPS server,
// scripts/peers/cups.sh) and the ticket model 131 the installation brings;
// a note typed and saved, and its ticket printed from the note form's bar
// ("Imprimir Albarán formato Tique"). The queue's device receives the
// ticket as a PDF.
#include <QComboBox>
#include <QLockFile>
#include <QStandardPaths>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoTiqueAlbaran : public Recorridos {
protected:
    void Preparar(Recorrido&) override { servidor_ = test::ServidorImpresionPruebas(); }
    test::ServidorImpresion servidor_;
};

TEST_F(RecorridoTiqueAlbaran, TiqueDeUnAlbaranEnLaImpresoraDeTiques) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    ASSERT_FALSE(QStandardPaths::findExecutable("pdftotext").isEmpty()) << "pdftotext not installed";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);

    // The parameters: the till in use ("Parametrización"), which shows the
    // ticket printer of "Periféricos"; that printer; model 131.
    ASSERT_TRUE(ElegirModeloImpresion(131, [&](QWidget* f) {
        if (!r->PulsarPestana("Parametrización", f) || !r->Pulsar(r->Campo("Utilización de TPV", f)) ||
            !r->PulsarPestana("Periféricos", f))
            return false;
        if (!ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Facturas simplificadas / tiques", f)), servidor_.Cola))
            return false;
        r->Captura("impresora de tiques");
        return true;
    }));

    // The note: 10 x 12,50 at 21 %, saved and read again, then its ticket printed.
    int nota = 0;
    QWidget* f = GrabarAlbaranLeido("FERRETERIA DEL PEZ", nota);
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
