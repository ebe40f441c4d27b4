// The journeys of a shop on the day the program is installed: a customer
// typed and read back; an article sold on an invoice that is totalled,
// numbered, printed to PDF and mailed; every option of the default menu
// opened and closed; two forms open with the keys reaching only the active
// one; a listing to PDF, spreadsheet and e-mail. Only keys and clicks on what
// the windows show.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QUuid>
#include <set>

#include "comun/CorreoPrueba.h"
#include "journeys/Comun.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;

namespace {

// The text an entry shows.
QString TextoDe(QWidget* campo) {
    if (auto* e = qobject_cast<QLineEdit*>(campo)) return e->text().trimmed();
    return {};
}

// Files written under Carpeta since Desde whose name ends with one of the
// extensions (any case), newest first.
QStringList FicherosNuevos(const QString& Carpeta, const QStringList& Extensiones, const QDateTime& Desde) {
    std::vector<QFileInfo> hallados;
    QDirIterator it(Carpeta, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo f(it.next());
        for (const QString& x : Extensiones)
            if (f.fileName().endsWith(x, Qt::CaseInsensitive) && f.lastModified() >= Desde) hallados.push_back(f);
    }
    std::sort(hallados.begin(), hallados.end(),
              [](const QFileInfo& a, const QFileInfo& b) { return a.lastModified() > b.lastModified(); });
    QStringList r;
    for (const QFileInfo& f : hallados) r << f.absoluteFilePath();
    return r;
}

QString TextoPDF(const QString& Fichero) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Fichero, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every cell of the first sheet of a spreadsheet, one row a line, cells
// separated by '|'; read with openpyxl as any other program would.
QString TextoHoja(const QString& Fichero, QString& Error) {
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys, openpyxl\n"
                            "h = openpyxl.load_workbook(sys.argv[1], read_only=True).worksheets[0]\n"
                            "for f in h.iter_rows(values_only=True):\n"
                            "    print('|'.join('' if c is None else str(c) for c in f))\n"),
             Fichero});
    if (!p.waitForFinished(60000)) {
        Error = QStringLiteral("python3 did not end");
        return {};
    }
    Error = QString::fromUtf8(p.readAllStandardError());
    return p.exitCode() == 0 ? QString::fromUtf8(p.readAllStandardOutput()) : QString();
}

// The message the test mail server received for Destino, if any (waits).
QString CorreoRecibido(const QString& Destino, int Ms = 30000) {
    const QString buzon = qEnvironmentVariable("VKT_SMTP_BUZON");
    QString hallado;
    Recorrido::Esperar(
        [&] {
            for (const QString& n : QDir(buzon).entryList({"*.eml"}, QDir::Files)) {
                const QByteArray datos = test::LeerBytes(buzon + "/" + n);
                if (datos.contains(Destino.toUtf8())) {
                    hallado = QString::fromLatin1(datos);
                    return true;
                }
            }
            return false;
        },
        Ms);
    return hallado;
}

// A recipient no other run uses, so the shared mailbox tells our message.
QString DestinoUnico(const char* quien) {
    return QStringLiteral("%1-%2@cliente.example").arg(QLatin1String(quien), QUuid::createUuid().toString(QUuid::Id128).left(12));
}

class Recorridos : public Journey {
protected:
    // Opens a form from its ribbon option and waits for its window.
    QWidget* AbrirFormulario(const QString& Opcion, const QString& Titulo) {
        if (!r->PulsarOpcion(Opcion)) {
            if (r->SigueVivo()) ADD_FAILURE() << "the default menu has no option " << Opcion.toStdString();
            return nullptr;
        }
        QWidget* f = r->EsperarFormulario(Titulo);
        if (!f) ADD_FAILURE() << "no window " << Titulo.toStdString() << "; open: " << r->TitulosFormularios().join(", ").toStdString();
        if (f) r->Captura(Titulo + " abierto");
        return f;
    }
    // Of the entries of one caption, the one in the first column of the page
    // (on the customers form, the fiscal address: the delivery addresses
    // stand in the next column under their panel captions).
    QWidget* CampoPrimeraColumna(const QString& Titulo) const {
        QWidget* elegido = nullptr;
        for (int n = 0; QWidget* c = r->Campo(Titulo, nullptr, n); ++n)
            if (!elegido || c->mapToGlobal(QPoint(0, 0)).x() < elegido->mapToGlobal(QPoint(0, 0)).x()) elegido = c;
        return elegido;
    }
    // Types the code of a record and waits for the field that shows its name.
    bool LeerPorCodigo(const QString& Codigo, const QString& Nombre) {
        r->Escribir("Código", Codigo);
        return Recorrido::Esperar([&] { return TextoDe(r->Campo("Nombre")) == Nombre; }, 5000);
    }
};

// ---------------------------------------------------------------------------
// 1. A customer typed, saved with F1 and read back after reopening the form

TEST_F(Recorridos, UnClienteSeGrabaConF1YSeLeeAlVolverAAbrir) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const QString nombre = QStringLiteral("FERRETERIA LAVAPIES");
    QWidget* f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("Código", "501"));
    ASSERT_TRUE(r->Escribir("Nombre", nombre));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    // The fiscal address: the first column's, without a panel caption.
    QWidget* postal = CampoPrimeraColumna("C. Postal");
    ASSERT_NE(postal, nullptr);
    ASSERT_TRUE(r->Pulsar(postal));
    r->Tecla(Qt::Key_End);
    r->Tecla(Qt::Key_Home, Qt::ShiftModifier);
    r->Teclear("28013");
    r->Tecla(Qt::Key_Return);
    // The postal code brings its province (the provinces come with the
    // program); its town only once the postal-code table knows it, and on a
    // new installation it is empty: whatever town shows is Madrid's.
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(CampoPrimeraColumna("Provincia")).compare("Madrid", Qt::CaseInsensitive) == 0; }, 3000))
        << TextoDe(CampoPrimeraColumna("Provincia")).toStdString();
    const QString poblacion = TextoDe(CampoPrimeraColumna("Población"));
    EXPECT_TRUE(poblacion.isEmpty() || poblacion.compare("Madrid", Qt::CaseInsensitive) == 0) << poblacion.toStdString();
    r->Captura("cliente tecleado");
    r->Tecla(Qt::Key_F1);
    r->Captura("cliente grabado");
    ASSERT_TRUE(r->Cerrar(f));
    // Escape closed the form, not the program.
    ASSERT_TRUE(r->SigueVivo());
    EXPECT_TRUE(r->TitulosFormularios().isEmpty());

    f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(LeerPorCodigo("501", nombre)) << TextoDe(r->Campo("Nombre")).toStdString();
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    EXPECT_EQ(TextoDe(CampoPrimeraColumna("C. Postal")), "28013");
    EXPECT_EQ(TextoDe(CampoPrimeraColumna("Provincia")).toUpper(), "MADRID");
    r->Captura("cliente leido");
}

// ---------------------------------------------------------------------------
// 2. An article, an invoice of it, its totals and number, its PDF and its mail

class RecorridoFactura : public Recorridos {
protected:
    void Preparar(Recorrido& R) override { correo = R.ConfigurarCorreoPruebas("tienda@empresa.example"); }
    bool correo = false;
};

TEST_F(RecorridoFactura, UnArticuloSeFacturaSeImprimeEnPDFYSeEnviaPorCorreo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const QString articulo = QStringLiteral("TORNILLO DE PRUEBA");

    // The article at 12,50 with VAT 21 %.
    QWidget* f = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("Código", "77"));
    ASSERT_TRUE(r->Escribir("Nombre", articulo));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", f));
    ASSERT_TRUE(r->Escribir("Tipo I.V.A.", "1"));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "21")) << "the VAT type 1 of the demo company is 21 %";
    ASSERT_TRUE(r->Escribir("Tarifa 1", "12,50"));
    r->Captura("articulo tecleado");
    r->Tecla(Qt::Key_F1);
    r->Captura("articulo grabado");
    ASSERT_TRUE(r->Cerrar(f));
    ASSERT_TRUE(r->SigueVivo());

    // The invoice: customer 1, ten units.
    if (!r->PulsarOpcion("Introducción de Facturas")) {
        // A short caption on the ribbon: the option whose window is the invoice form.
        for (const OpcionCinta& o : r->OpcionesCinta(kPestanasFijas)) {
            if (o.Texto != "Facturas") continue;
            r->PulsarPestana(o.Pestana);
            for (const OpcionCinta& p : r->OpcionesPestanaActual())
                if (p.Texto == o.Texto) r->Pulsar(p.Boton);
            if (r->EsperarFormulario("Introducción de Facturas", 3000)) break;
            if (QWidget* otro = r->FormularioActivo()) r->Cerrar(otro);
        }
    }
    f = r->EsperarFormulario("Introducción de Facturas");
    ASSERT_NE(f, nullptr) << "no option opens \"Introducción de Facturas\"";
    r->Captura("factura nueva");
    QWidget* numero = r->Campo("Número");
    if (!numero) numero = r->Campo("Código");
    ASSERT_NE(numero, nullptr);
    const int primera = TextoDe(numero).toInt();
    const QStringList antesDelCliente = Recorrido::TextosVisibles(f);
    ASSERT_TRUE(r->Escribir("Cliente", "1"));
    // What the customer's code brought to the form: its name, its address.
    QStringList cliente;
    Recorrido::Esperar(
        [&] {
            cliente.clear();
            for (const QString& t : Recorrido::TextosVisibles(f))
                if (t.size() > 3 && !antesDelCliente.contains(t) && t.contains(QRegularExpression("[A-Za-z]"))) cliente << t;
            return !cliente.isEmpty();
        },
        3000);
    EXPECT_FALSE(cliente.isEmpty()) << "customer 1 shows nothing on the invoice";
    ASSERT_TRUE(r->Escribir("Artículo", "77"));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, articulo); }, 3000));
    ASSERT_TRUE(r->Escribir("Cantidad", "10"));
    EXPECT_TRUE(Recorrido::Esperar(
        [&] {
            return Recorrido::MuestraTexto(f, "125,00") && Recorrido::MuestraTexto(f, "26,25") &&
                   Recorrido::MuestraTexto(f, "151,25");
        },
        5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura con su linea");

    // F1 saves it and the form offers the next number.
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero).toInt() == primera + 1; }, 5000))
        << "shown: " << TextoDe(numero).toStdString() << ", saved: " << primera;
    r->Captura("siguiente numero");

    // The saved invoice again, printed to PDF from "Generación de documentos".
    ASSERT_TRUE(r->Escribir(numero == r->Campo("Número") ? "Número" : "Código", QString::number(primera)));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QStringList pdfs;
    QString texto;
    auto documentos = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget&) { r->Tecla(Qt::Key_F3); });
    auto visor = r->CuandoAparezca(
        "the PDF viewer",
        [](QWidget& w) { return !Recorrido::EsMensaje(&w) && w.windowTitle() != "Generación de documentos"; },
        [&](QWidget& v) {
            // The file the viewer shows may be a temporary one: read while it is shown.
            pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (!pdfs.isEmpty()) texto = TextoPDF(pdfs.front());
            r->Cerrar(&v);
        });
    r->Tecla(Qt::Key_F5);
    EXPECT_TRUE(Recorrido::Esperar([&] { return documentos->Atendida && !Recorrido::VentanaModal(); }, 20000));
    r->Retirar(visor);
    if (pdfs.isEmpty())
        Recorrido::Esperar([&] { return !(pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes)).isEmpty(); }, 5000);
    ASSERT_FALSE(pdfs.isEmpty()) << "no PDF was written";
    if (texto.isEmpty()) texto = TextoPDF(pdfs.front());
    EXPECT_TRUE(texto.contains(articulo)) << texto.toStdString();
    EXPECT_TRUE(texto.contains("151,25")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("10")) << texto.toStdString();
    // The customer as the invoice showed it.
    EXPECT_TRUE(std::any_of(cliente.begin(), cliente.end(), [&](const QString& t) { return texto.contains(t); }))
        << cliente.join(" | ").toStdString();
    r->Captura("pdf generado");

    // F5 again, to e-mail: the test server receives the invoice's PDF.
    if (!correo) GTEST_SKIP() << "the test mail server is not running (scripts/test.sh starts it)";
    const QString destino = DestinoUnico("factura");
    auto envio = r->CuandoAparezcaTitulo("Generación de documentos", [&](QWidget& v) {
        r->Escribir("E-mail destino", destino, false, &v);
        r->Captura("correo preparado");
        r->Tecla(Qt::Key_F4);
    });
    r->Tecla(Qt::Key_F5);
    EXPECT_TRUE(Recorrido::Esperar([&] { return envio->Atendida && !Recorrido::VentanaModal(); }, 30000));
    const QString recibido = CorreoRecibido(destino);
    ASSERT_FALSE(recibido.isEmpty()) << "the mail server received nothing for " << destino.toStdString();
    EXPECT_TRUE(recibido.contains("application/pdf", Qt::CaseInsensitive));
}

// ---------------------------------------------------------------------------
// 3. Every option of the default menu opens and closes without a message

TEST_F(Recorridos, CadaOpcionDelMenuSeAbreYSeCierraSinMensajes) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QStringList fallos;
    QString actual;
    bool modal = false;
    // The options that are modal windows are closed as soon as they show.
    r->AlVentanaImprevista = [&](QWidget& v) {
        modal = true;
        r->Captura(actual + " ventana");
        if (!r->Cerrar(&v)) fallos << actual + ": its window does not close";
    };
    const std::vector<OpcionCinta> opciones = r->OpcionesCinta({"Procesos"});
    ASSERT_FALSE(opciones.empty());
    for (const OpcionCinta& o : opciones) {
        actual = o.Pestana + " / " + o.Texto;
        ASSERT_TRUE(r->PulsarPestana(o.Pestana));
        QWidget* boton = nullptr;
        for (const OpcionCinta& p : r->OpcionesPestanaActual())
            if (p.Texto == o.Texto) boton = p.Boton;
        if (!boton) {
            fallos << actual + ": the option is gone";
            continue;
        }
        const int antes = int(r->TitulosFormularios().size());
        modal = false;
        r->Pulsar(boton);
        const bool ventana =
            Recorrido::Esperar([&] { return modal || int(r->TitulosFormularios().size()) > antes; }, 3000);
        r->Captura(actual);
        // The form it opened is in sight whole: the window area needs no
        // scroll bar for it. Reckoned on a main window that fills the screen
        // (a bare X server has no window manager to maximise it).
        const QScreen* pantalla = r->Principal()->screen();
        const bool maximizada = pantalla && r->Principal()->frameGeometry().width() >= pantalla->availableGeometry().width() - 16;
        if (QMdiArea* area = r->AreaVentanas(); area && maximizada)
            for (QMdiSubWindow* s : area->subWindowList())
                if (s->isVisible() && !area->viewport()->rect().contains(s->geometry()))
                    fallos << actual + ": the form does not fit the window area (" +
                                  QString("%1x%2 in %3x%4").arg(s->width()).arg(s->height()).arg(area->viewport()->width()).arg(area->viewport()->height()) + ")";
        // Every form it opened closes again.
        for (int i = 0; i < 5 && !r->TitulosFormularios().isEmpty(); ++i)
            if (!r->Cerrar(r->FormularioActivo())) {
                fallos << actual + ": the form does not close";
                break;
            }
        // An option that shows nothing at all is as broken as one that fails.
        if (!ventana) fallos << actual + ": it opens no window";
        for (const QString& m : r->Imprevistos()) fallos << actual + ": " + m;
        r->OlvidarImprevistos();
        if (!r->SigueVivo()) break;
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.join("\n").toStdString();
}

// ---------------------------------------------------------------------------
// 4. Two forms open: F1 saves only the active one, Escape closes only it

TEST_F(Recorridos, ConDosFormulariosF1YEscapeSoloActuanSobreElActivo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* clientes = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(clientes, nullptr);
    ASSERT_TRUE(r->Escribir("Código", "601"));
    ASSERT_TRUE(r->Escribir("Nombre", "CLIENTE SIN GRABAR"));
    r->Captura("cliente sin grabar");
    QWidget* articulos = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(articulos, nullptr);
    ASSERT_EQ(r->FormularioActivo(), articulos);
    ASSERT_TRUE(r->Escribir("Código", "601"));
    ASSERT_TRUE(r->Escribir("Nombre", "ARTICULO GRABADO"));
    r->Captura("dos formularios");

    // A new article without a bar code: the form offers to make one.
    auto codigoBarras = r->EsperarMensaje("¿Desea que el programa genere automáticamente", "No");
    r->Tecla(Qt::Key_F1);
    EXPECT_TRUE(codigoBarras->Atendida);
    r->Captura("f1 en articulos");
    r->Tecla(Qt::Key_Escape);
    EXPECT_TRUE(Recorrido::Esperar([&] { return !r->TitulosFormularios().contains("Artículos"); }, 3000));
    r->Captura("escape en articulos");
    // The customers form stays, with what was typed in it.
    EXPECT_EQ(r->TitulosFormularios(), QStringList{"Clientes"});
    EXPECT_TRUE(r->Principal()->isVisible());
    EXPECT_TRUE(Recorrido::MuestraTexto(clientes, "CLIENTE SIN GRABAR"));

    // The article was saved; the customer was not.
    articulos = AbrirFormulario("Artículos", "Artículos");
    ASSERT_NE(articulos, nullptr);
    EXPECT_TRUE(LeerPorCodigo("601", "ARTICULO GRABADO"));
    ASSERT_TRUE(r->PulsarPestana("Relación", clientes));
    r->Captura("relacion de clientes");
    auto* paginas = clientes->findChild<QTabWidget*>();
    ASSERT_NE(paginas, nullptr);
    EXPECT_FALSE(Recorrido::MuestraTexto(paginas->currentWidget(), "CLIENTE SIN GRABAR"));
}

// ---------------------------------------------------------------------------
// 5. The customers' listing to a PDF file, a spreadsheet and an e-mail

class RecorridoListado : public Recorridos {
protected:
    void Preparar(Recorrido& R) override { correo = R.ConfigurarCorreoPruebas("tienda@empresa.example"); }
    // Opens the output bar under the record bar's print button and chooses
    // Salida on it.
    void Listar(QWidget* Formulario, const QString& Salida) {
        r->PulsarPestana("Relación", Formulario);
        QWidget* imprimir = r->BotonConPista("Listado", Formulario);
        if (!imprimir) imprimir = r->BotonConPista("Imprimir", Formulario);
        if (!imprimir) {
            ADD_FAILURE() << "the record bar has no print button";
            return;
        }
        r->Pulsar(imprimir);
        // The output bar drops down from the button, over the main window.
        if (!Recorrido::Esperar([&] { return r->Boton(Salida, r->Principal()) != nullptr; }, 3000)) {
            ADD_FAILURE() << "the output bar offers no " << Salida.toStdString();
            return;
        }
        r->Captura("barra de salida " + Salida);
        r->PulsarBoton(Salida, r->Principal());
    }
    bool correo = false;
};

TEST_F(RecorridoListado, ElListadoDeClientesSaleAPDFAHojaDeCalculoYACorreo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* f = AbrirFormulario("Clientes", "Clientes");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->Escribir("Código", "701"));
    ASSERT_TRUE(r->Escribir("Nombre", "CLIENTE DEL LISTADO"));
    r->Tecla(Qt::Key_F1);

    // PDF: shown in the viewer, which is closed again.
    QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    QStringList pdfs;
    // The file the viewer shows may be a temporary one: read while it is shown.
    QString textoPDF;
    auto visor = r->CuandoAparezca(
        "the PDF viewer", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
        [&](QWidget& v) {
            pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes);
            if (!pdfs.isEmpty()) textoPDF = TextoPDF(pdfs.front());
            r->Cerrar(&v);
        });
    Listar(f, "Fichero PDF");
    Recorrido::Esperar([&] { return visor->Atendida && !Recorrido::VentanaModal(); }, 10000);
    r->Retirar(visor);
    if (pdfs.isEmpty())
        Recorrido::Esperar([&] { return !(pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes)).isEmpty(); }, 5000);
    if (textoPDF.isEmpty() && !pdfs.isEmpty()) textoPDF = TextoPDF(pdfs.front());
    ASSERT_FALSE(pdfs.isEmpty()) << "no PDF was written";
    EXPECT_TRUE(textoPDF.contains("CLIENTE DEL LISTADO")) << textoPDF.toStdString();

    // Spreadsheet: a file another program reads.
    antes = QDateTime::currentDateTime().addSecs(-1);
    const QString hoja = r->Casa() + "/clientes.xlsx";
    auto guardar = r->CuandoAparezca(
        "the file to write",
        [](QWidget& w) { return !Recorrido::EsMensaje(&w) && w.findChild<QLineEdit*>() != nullptr; },
        [&](QWidget&) {
            r->Teclear(hoja);
            r->Tecla(Qt::Key_Return);
        });
    Listar(f, "Fichero Excel");
    Recorrido::Esperar([&] { return !Recorrido::VentanaModal(); }, 10000);
    r->Retirar(guardar);
    QStringList hojas;
    Recorrido::Esperar([&] { return !(hojas = FicherosNuevos(r->Casa(), {".xlsx"}, antes)).isEmpty(); }, 10000);
    ASSERT_FALSE(hojas.isEmpty()) << "no spreadsheet was written";
    QString error;
    const QString celdas = TextoHoja(hojas.front(), error);
    EXPECT_TRUE(celdas.contains("CLIENTE DEL LISTADO")) << celdas.toStdString() << error.toStdString();

    // E-mail: the test server receives the listing.
    if (!correo) GTEST_SKIP() << "the test mail server is not running (scripts/test.sh starts it)";
    const QString destino = DestinoUnico("listado");
    auto envio = r->CuandoAparezca(
        "the mail to send",
        [](QWidget& w) { return !Recorrido::EsMensaje(&w) && w.findChild<QLineEdit*>() != nullptr; },
        [&](QWidget& v) {
            QWidget* campo = r->Campo("E-mail destino", &v);
            if (!campo) campo = v.findChild<QLineEdit*>();
            r->Pulsar(campo);
            r->Tecla(Qt::Key_End);
            r->Tecla(Qt::Key_Home, Qt::ShiftModifier);
            r->Teclear(destino);
            r->Captura("correo del listado");
            if (!r->PulsarBoton("Enviar", &v)) r->Tecla(Qt::Key_F4);
        });
    Listar(f, "Correo Electrónico");
    EXPECT_TRUE(Recorrido::Esperar([&] { return envio->Atendida && !Recorrido::VentanaModal(); }, 30000));
    const QString recibido = CorreoRecibido(destino);
    ASSERT_FALSE(recibido.isEmpty()) << "the mail server received nothing for " << destino.toStdString();
    EXPECT_TRUE(recibido.contains("application/pdf", Qt::CaseInsensitive));
}

}  // namespace
