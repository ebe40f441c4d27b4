// A loyalty-club member: in "Parámetros" the till and loyalty cards in use
// with the card printer; a cardholder typed in its window and saved; points
// given to the card by hand from the amount of a purchase; the member read
// again and saved with function 6, which asks the documents and prints the
// welcome letter and the card; the card reaching the print queue carries the
// card number as an EAN-13 that a barcode reader reads back.
#include <QDir>
#include <QLockFile>
#include <QProcess>

#include <chrono>
#include <future>
#include <thread>
#include <tuple>

#include "controls/Tabla.h"
#include "app/Aplicacion.h"
#include "journeys/Club.h"
#include "journeys/Servidor.h"
#include "platform/db/Conexion.h"
#include "shell/TF00.h"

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

namespace {

// The card at the till: the till and the club in use with the card printer;
// a seller, an article and two cardholders typed in their windows; the first
// member's card printed with function 6 and its barcode read from the page
// the queue received; that number typed into the till's code entry as a
// scanner types it, the member's name shown at the end of the sale, and the
// ticket's points in the member's points statement. Then the automatic
// points: loaded with F5, all ticked with F12, the second member unticked
// with Space, points and concept typed and F1: only the first member's card
// has the new line in the manual points window.
class RecorridoClubCaja : public RecorridosClub {
protected:
    void Preparar(Recorrido& R) override {
        servidor_ = test::ServidorImpresionPruebas();
        if (servidor_.Disponible()) R.ConfigurarPuesto({"IGRAFICA=" + servidor_.Cola});
    }
    // The card printer in "Parámetros" ("Periféricos").
    bool ImpresoraTarjetas(const QString& Impresora) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Periféricos", f) ||
            !ElegirEnLista(f->findChild<QComboBox*>("ComboImpresorasTarjetasFidelizacion"), Impresora))
            return false;
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // The barcodes of page Pagina of the PDF the queue's device holds.
    QStringList BarrasImpresas(int Pagina) {
        const QString carpeta = QDir::tempPath();
        const QString pdf = QDir(carpeta).filePath("vkt_club_caja.pdf");
        QFile::remove(pdf);
        if (!QFile::copy(servidor_.Salida, pdf)) return {};
        QProcess p;
        const QString n = QString::number(Pagina);
        p.start("pdftoppm", {"-r", "600", "-png", "-f", n, "-l", n, pdf, QDir(carpeta).filePath("vkt_club_caja")});
        p.waitForFinished(60000);
        QStringList leidos;
        for (const QString& png : QDir(carpeta).entryList({"vkt_club_caja*.png"})) {
            QProcess z;
            z.start("zbarimg", {"--raw", "-q", QDir(carpeta).filePath(png)});
            z.waitForFinished(60000);
            leidos << QString::fromUtf8(z.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
            QFile::remove(QDir(carpeta).filePath(png));
        }
        QFile::remove(pdf);
        return leidos;
    }
    // The lines of a card in the manual points window, as its grid shows them.
    QStringList LineasPuntos(QWidget* f, const QString& Tarjeta) {
        if (!r->EscribirEn(QString::fromUtf8("Nº Tarjeta"), Tarjeta, true, f)) return {"sin foco"};
        Recorrido::Pausa(300);
        return Recorrido::TextosVisibles(f);
    }
    test::ServidorImpresion servidor_;
};

TEST_F(RecorridoClubCaja, LaTarjetaImpresaEnLaCajaYLosPuntosAutomaticos) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(PrepararTPV("A", servidor_.Cola)) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(ImpresoraTarjetas(servidor_.Cola)) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(GrabarVendedor("ANA"));
    ASSERT_TRUE(GrabarArticuloConBarras("77", "TORNILLO DE PRUEBA", "10", "8410000000016"));
    for (const auto& [codigo, nombre, tarjeta] :
         {std::tuple{"1", "ANA", "9999000000022"}, std::tuple{"2", "LUIS", "9999000000039"}}) {
        QWidget* f = TeclearSocio(codigo, nombre, tarjeta);
        ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
        r->Tecla(Qt::Key_F1);
        ASSERT_TRUE(r->Cerrar(f));
    }

    // The first member's card, printed with function 6 ("Solo Tarjeta").
    QWidget* f = AbrirFormulario("Clientes fidelizados", "Introducción de Clientes fidelizados");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "9999000000022"); }, 5000));
    QFile::resize(servidor_.Salida, 0);
    bool preguntado = false;
    r->CuandoAparezcaTitulo("Documentos a imprimir", [&](QWidget& d) {
        preguntado = true;
        ElegirEnLista(d.findChild<QComboBox*>(), "Solo Tarjeta");
        r->Tecla(Qt::Key_F1);
    });
    r->Tecla(Qt::Key_F6);
    ASSERT_TRUE(preguntado) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    const QStringList leidos = BarrasImpresas(2);
    ASSERT_EQ(leidos, QStringList{"9999000000022"});
    ASSERT_TRUE(r->Cerrar(f));

    // At the till: the article, then the card read from the paper.
    QWidget* t = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(t, nullptr) << r->Imprevistos().join(" | ").toStdString();
    Escanear("8410000000016");
    r->Tecla(Qt::Key_Return);
    Escanear(leidos.front());
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(t, "12,10 €"); }, 5000))
        << Recorrido::TextosVisibles(t).join(" | ").toStdString();
    QStringList finalVenta;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        finalVenta = Recorrido::TextosVisibles(&w);
        r->Captura("final de venta con tarjeta");
        r->PulsarBoton("Aceptar", &w);
    });
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", t));
    ASSERT_TRUE(Recorrido::Esperar([&] { return !finalVenta.isEmpty(); }, 5000));
    EXPECT_TRUE(finalVenta.contains("Tarjeta Cliente")) << finalVenta.join(" | ").toStdString();
    EXPECT_TRUE(finalVenta.join(" ").contains("ANA")) << finalVenta.join(" | ").toStdString();
    QWidget* numero = r->Campo("Nº Ticket", t);
    EXPECT_TRUE(Recorrido::Esperar([&] { return numero && ventas::TextoDe(numero) == "2"; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(t));

    const QString extracto = ListadoClubAPdf("Extracto de puntos", "Extracto de puntos del club cliente", "9999000000022");
    for (const char* x : {"9999000000022", "ANA", "12,10"})
        EXPECT_TRUE(extracto.contains(QString::fromUtf8(x))) << x << "\n" << extracto.toStdString();

    // The automatic points, from the manual points window's function 6.
    QWidget* m = AbrirFormulario("Puntos manuales", "Asignación Manual de Puntos");
    ASSERT_NE(m, nullptr);
    QStringList marcas;
    bool generado = false;
    r->CuandoAparezcaTitulo(QString::fromUtf8("Asignación de puntos automatica"), [&](QWidget& a) {
        if (!r->EscribirEn("Puntos", "25", true, &a) ||
            !r->EscribirEn("Concepto", QString::fromUtf8("CAMPAÑA"), false, &a))
            return;
        r->Tecla(Qt::Key_F5);
        auto* g = a.findChild<TTabla*>("Tabla1");
        if (!g || g->NumeroFilas() != 2) return;
        r->Tecla(Qt::Key_F12);
        // Into the list, down to the second member, and Space.
        g->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 3 && g->currentIndex().row() != 1; ++i) r->Tecla(Qt::Key_Down);
        r->Tecla(Qt::Key_Space);
        for (int i = 0; i < g->NumeroFilas(); ++i) marcas << g->TextoCelda(i, 2).trimmed() + "=" + g->TextoCelda(i, 5).trimmed();
        r->Captura("puntos automaticos marcados");
        r->Tecla(Qt::Key_F1);
        generado = true;
    });
    r->Tecla(Qt::Key_F6);
    ASSERT_TRUE(Recorrido::Esperar([&] { return generado; }, 8000)) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(marcas, (QStringList{"ANA=*", "LUIS="}));
    EXPECT_TRUE(LineasPuntos(m, "9999000000022").contains(QString::fromUtf8("CAMPAÑA")));
    const QStringList luis = LineasPuntos(m, "9999000000039");
    EXPECT_TRUE(luis.contains("9999000000039")) << luis.join(" | ").toStdString();
    EXPECT_FALSE(luis.contains(QString::fromUtf8("CAMPAÑA"))) << luis.join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(m));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace

namespace {

// Two workstations giving one card to two members, on the Firebird server:
// a second workstation (a connection of its own) saves a member with card
// 9999000000022 as the members window does and holds its save open; the
// program's user types a new member with that card and presses F1 while it
// is open; the other commits within the time the save keeps trying, and the
// user is told whose card it is. The member list holds one holder of it.
class RecorridoClubDosPuestos : public RecorridosClub {};

TEST_F(RecorridoClubDosPuestos, LaTarjetaQueOtroPuestoEstaGrabando) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor::PasarAlServidor(*r));
    ASSERT_TRUE(PrepararClub(QString())) << r->Imprevistos().join(" | ").toStdString();
    const TAplicacion* app = r->Principal()->Aplicacion1();
    ASSERT_NE(app, nullptr);
    const QString contador = app->NombreTabla(16), socios = app->NombreTabla(120);

    QWidget* f = TeclearSocio("1", "ANA", "9999000000022");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    std::promise<void> dentro;
    std::thread otro([&] {
        auto segundoPuesto = r->SegundoPuesto();
        if (!segundoPuesto) {
            dentro.set_value();
            return;
        }
        segundoPuesto->IniciarTransaccion();
        if (segundoPuesto->Ejecutar("UPDATE " + contador + " SET POS = POS WHERE COD = 2") == 0)
            segundoPuesto->Ejecutar("INSERT INTO " + contador + " (COD, POS) VALUES (2, 0)");
        segundoPuesto->Ejecutar("INSERT INTO " + socios +
                         " (COD, BAR, NOM, NOMCOM, FEC) VALUES (5, '9999000000022', 'LUIS', 'LUIS', 20260101)");
        dentro.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        segundoPuesto->Confirmar();
    });
    dentro.get_future().wait();
    bool visto = false;
    r->CuandoAparezca("the card's message", [](QWidget& w) {
        return Recorrido::EsMensaje(&w) && Recorrido::MuestraTexto(&w, "No se ha podido grabar el registro") &&
               Recorrido::MuestraTexto(&w, "La tarjeta 9999000000022 pertenece al cliente 5");
    }, [&](QWidget& w) {
        visto = true;
        r->Captura("la tarjeta es de otro socio");
        r->PulsarBoton("Aceptar", &w);
    });
    r->Tecla(Qt::Key_F1);
    otro.join();
    EXPECT_TRUE(Recorrido::Esperar([&] { return visto; }, 8000)) << r->Imprevistos().join(" | ").toStdString();
    // What was typed stays on the screen.
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "ANA"));
    // The unsaved member is left on purpose.
    {
        const auto cerrar = r->EsperarMensaje("Confirme si desea cerrar la ventana", QString::fromUtf8("Sí"));
        EXPECT_TRUE(r->Cerrar(f));
    }
    // In the members window the card is the other workstation's member's,
    // and the user's member was never stored.
    f = AbrirFormulario("Clientes fidelizados", "Introducción de Clientes fidelizados");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(TeclearCodigo(f, "5"));
    EXPECT_TRUE(Recorrido::Esperar(
        [&] { return Recorrido::MuestraTexto(f, "9999000000022") && Recorrido::MuestraTexto(f, "LUIS"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(TeclearCodigo(f, "1"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return !Recorrido::MuestraTexto(f, "9999000000022"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_FALSE(Recorrido::MuestraTexto(f, "ANA"));
    EXPECT_TRUE(r->Cerrar(f));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
