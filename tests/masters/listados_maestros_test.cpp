// The listings of the master-data forms over a company on desktop tables and
// on Firebird: each bar listing with its columns, the bank accounts with the
// IBAN grouped and the bank's name (also in a PDF), the suppliers' address
// column, the VAT types one row per rated period, the families and
// subfamilies within a range; and the till and Facturae layout of the
// payment methods.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QProcess>
#include <QStandardPaths>
#include <map>

#include "ListadosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "data/TablasMemoria.h"
#include "masters/FormasPago.h"
#include "masters/FormularioTabla.h"
#include "masters/TF04.h"
#include "masters/TF11.h"
#include "masters/TF12.h"
#include "masters/TF13.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/FormularioDe.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"
#include "recordbar/BarraSalida.h"
#include "reporting/Informe.h"

using namespace vkt;
using vkt::test::LineasListado;

namespace {

using Avisos = test::AvisosFormulario;

// The listings sent to the preview and the mail dialog, recorded while it
// lives.
struct Salidas {
    // The whole set of global services is copied before two handlers are replaced, so nothing has
    // to be restored by hand. Both handlers capture this object, which therefore has to stay in
    // place while they are installed.
    Salidas() {
        anterior = ServiciosListados();
        ServiciosListados().Previsualizar = [this](const report::TDocumento& d, TInforme&) { Previstos.push_back(d); };
        ServiciosListados().DialogoCorreo = [this](QString&, QString& asunto, QString&) {
            Asuntos << asunto;
            return false;
        };
    }
    // Putting the full copy back also drops the handlers that a test installs for itself, several
    // of which hold references to that test's local variables.
    ~Salidas() { ServiciosListados() = anterior; }
    ServiciosInforme anterior;
    std::vector<report::TDocumento> Previstos;
    QStringList Asuntos;
};

// The row holding Texto; empty when none does.
QString FilaCon(const QStringList& filas, const QString& texto) {
    // The match is by substring and the first row wins, so a caller has to search for a text that
    // no earlier row contains, headings included.
    for (const QString& f : filas)
        if (f.contains(texto)) return f;
    return QString();
}

// Runs each test once per engine on a company created afresh in SetUp. Members are destroyed in
// reverse order, so the listing services are restored before the notices and the company go away.
class ListadosMaestros : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // An engine that cannot be prepared skips the test with its reason instead of failing it;
        // the skip leaves SetUp at once, so no table is created and the test body does not run.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // The tables are created from the same field definitions the forms use, so a field added
        // to a definition reaches the test tables without a change here.
        for (const auto* lista : {&TablasPequenas(), &FormulariosPago()})
            for (const DefTablaPequena& t : *lista) empresa.CrearTabla(t.Fichero, ColumnasFichero(t.Campos, 1));
        empresa.CrearTabla(4, ColumnasFichero(TF04::Campos(), 1));
        empresa.CrearTabla(11, ColumnasFichero(TF11::Campos(), 1));
        empresa.CrearTabla(12, ColumnasFichero(TF12::Campos(), 1));
        // Class and file numbers differ from here on: file 13 takes the subfamily fields of TF12A,
        // and file 15 the series fields of TF13.
        empresa.CrearTabla(13, ColumnasFichero(TF12A::Campos(), 1));
        empresa.CrearTabla(15, ColumnasFichero(TF13::Campos(), 1));
        // The print models the series' model lookup reads.
        empresa.CrearTabla(124, {test::Columna("COD", db::TipoDato::Entero, 0, 1), test::Columna("DES", db::TipoDato::Texto, 40)});
        empresa.App->Empresa = "Ferreteria Lopez";
        // The bank reference file that names the bank of an account.
        empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
            // Only file 913 is served, with a single bank in it. An account whose bank code is not
            // 2100 therefore finds no name, which the bank account test relies on.
            if (n != 913) return nullptr;
            auto t = CrearTablaMemoria(QString(), "I_COD*,S40_NOM");
            t->Open();
            t->AnadirFila({2100, "CAIXABANK"});
            return t;
        };
    }
    void Insertar(const QString& sql, const QVariantList& valores) { empresa.Conexion->Ejecutar(sql, valores); }

    test::EmpresaPrueba empresa;
    Avisos avisos;
    Salidas salidas;
};

// A form whose bar lists its file: the record it holds and the texts of the
// listing's row for it.
struct ListadoBarra {
    // Label for the failure trace, but also a key: the test compares it with "payment methods" to
    // run two extra checks, so changing that label would silently drop them.
    const char* que;
    // Returns the form, which the caller owns, and hands back its bar through the reference. The
    // bar belongs to the form, so the pointer is good only while the returned widget lives.
    std::function<std::unique_ptr<QWidget>(TBarra*&)> Crear;
    const char* insercion;
    QVariantList valores;
    const char* titulo;
    // The second text is also the one used to find the row, so a case needs at least two and the
    // second must not appear in the title or another row.
    QStringList fila;  // texts on the record's row, in order
};

// For each form, stores one record, opens the form, asks its bar for the listing on screen and
// looks for the title and the record's texts in the one document recorded. Each case has its own
// table, so records do not mix.
TEST_P(ListadosMaestros, CadaBarraListaSuFicheroConSusColumnas) {
    // Makes the factory for a form defined by data alone. The argument is the option number, which
    // need not be the file number: option 79 lists the carriers of EMP049.
    auto tabla = [](int opcion) {
        return [opcion](TBarra*& b) -> std::unique_ptr<QWidget> {
            // A definition in the payment forms' list takes precedence over the one found here, so
            // options of either list can be given. One of the two must supply it, because the
            // pointer is dereferenced below.
            const DefTablaPequena* d = TablaPequena(opcion);
            for (const DefTablaPequena& t : FormulariosPago())
                if (t.Opcion == opcion) d = &t;
            auto f = std::make_unique<TFormularioTabla>(*d);
            b = f->Barra1;
            return f;
        };
    };
    const ListadoBarra casos[] = {
        {"activities", tabla(2), "INSERT INTO EMP002 (COD, NOM) VALUES (?, ?)", {4, "Hostelería"}, "Actividades",
         {"4", "Hostelería"}},
        {"customer types", tabla(3), "INSERT INTO EMP003 (COD, NOM) VALUES (?, ?)", {5, "Mayorista"},
         "Tipos de Clientes", {"5", "Mayorista"}},
        {"payment types", tabla(5), "INSERT INTO EMP005 (COD, NOM) VALUES (?, ?)", {1, "Giro"}, "Tipos Forma pago",
         {"1", "Giro"}},
        {"brands", tabla(8), "INSERT INTO EMP008 (COD, NOM) VALUES (?, ?)", {9, "Bosch"}, "Marcas", {"9", "Bosch"}},
        {"carriers", tabla(79), "INSERT INTO EMP049 (COD, NOM, MAT) VALUES (?, ?, ?)", {3, "Furgoneta", "1234ABC"},
         "Listado de Transportistas", {"3", "Furgoneta", "1234ABC"}},
        // The due days under their common title; a zero day prints nothing.
        {"payment methods", tabla(6), "INSERT INTO EMP006 (COD, NOM, FP1, FP2, FP3, GIRO) VALUES (?, ?, ?, ?, ?, ?)",
         {2, "Giro 30-60", 30, 60, 0, "*"}, "Formas de Pago", {"2", "Giro 30-60", "30", "60", "*"}},
        {"series",
         [](TBarra*& b) -> std::unique_ptr<QWidget> {
             auto f = std::make_unique<TF13>(ModulosSeries{});
             b = f->Barra1;
             return f;
         },
         "INSERT INTO EMP015 (COD, NOM, TIP, IVA) VALUES (?, ?, ?, ?)", {"FA", "Facturas A", 2, "*"}, "Series",
         {"FA", "Facturas A", "*"}},
    };
    for (const ListadoBarra& c : casos) {
        SCOPED_TRACE(c.que);
        Insertar(c.insercion, c.valores);
        TBarra* barra = nullptr;
        std::unique_ptr<QWidget> f = c.Crear(barra);
        f->show();
        barra->Inicializar(false, false);
        salidas.Previstos.clear();
        barra->OnFuncion(barra, 21);  // the listing choice: screen
        // Exactly one document must have arrived; the list is cleared just before the call so that
        // earlier cases do not count. On failure the message shows the notices raised, which may
        // tell why nothing was listed.
        ASSERT_EQ(salidas.Previstos.size(), 1u) << avisos.mensajes.join("|").toStdString();
        const QStringList filas = LineasListado(salidas.Previstos[0]);
        EXPECT_FALSE(FilaCon(filas, QString::fromUtf8(c.titulo)).isEmpty()) << filas.join("\n").toStdString();
        // The row is found by name rather than by code, since a short code such as "4" could also
        // turn up inside a date or another number.
        const QString fila = FilaCon(filas, c.fila[1]);
        QStringList textos;
        // Cutting the row into trimmed cells makes the comparisons below exact: a cell "30" is not
        // taken for "3", nor the "30" within "Giro 30-60" for the due day.
        for (const QString& t : fila.split(" | ")) textos << t.trimmed();
        // Position from which the next text is searched, which enforces the order. For "2 | Giro
        // 30-60 | 30 | 60 | *" it goes 0, 1, 2, 3, 4, 5. Extra cells in between are tolerated. A
        // missing text gives -1, fails, and leaves the position as it was, so the remaining texts
        // are still checked.
        int desde = 0;
        for (const QString& t : c.fila) {
            const int i = int(textos.indexOf(t, desde));
            EXPECT_GE(i, desde) << t.toStdString() << " in " << fila.toStdString();
            desde = std::max(desde, i + 1);
        }
        // The record has FP3 = 0, so a cell holding just "0" would mean that the unused due day
        // was printed.
        if (QByteArray(c.que) == "payment methods") {
            EXPECT_FALSE(FilaCon(filas, QString::fromUtf8("Días Vencimiento")).isEmpty());
            EXPECT_EQ(textos.count("0"), 0) << fila.toStdString();
        }
    }
}

// A click on each option of the print button's output bar reaches the
// form's listing as that output.
TEST_P(ListadosMaestros, CadaOpcionDeLaBarraDeSalidaLlegaAlListado) {
    Insertar("INSERT INTO EMP008 (COD, NOM) VALUES (?, ?)", {9, "Bosch"});
    empresa.App->RutaTemporalesC = empresa.Carpeta.Fichero("TEMP") + "/";
    TFormularioTabla f(*TablaPequena(8));
    f.show();
    f.Barra1->Inicializar(false, false);
    QStringList salida;
    // Every handler adds one entry to the same list, so the final comparison proves which output
    // each click reached, in what order, and that no click set off two. The fixture removes these
    // handlers when it is destroyed.
    ServiciosListados().Previsualizar = [&](const report::TDocumento&, TInforme&) { salida << "pantalla"; };
    ServiciosListados().Imprimir = [&](const report::TDocumento&, const QString&) { salida << "impresora"; };
    ServiciosListados().MostrarPDF = [&](const QString& pdf, const QString&) { salida << QFileInfo(pdf).fileName(); };
    ServiciosListados().AbrirFichero = [&](const QString& hoja) {
        salida << QFileInfo(hoja).fileName();
        return true;
    };
    ServiciosListados().DialogoCorreo = [&](QString&, QString& asunto, QString&) {
        salida << "correo " + asunto;
        return false;
    };
    // The options follow the order of the expected string at the end. The output bar is created
    // again on each pass because choosing an option must close it.
    for (const char* opcion : {"Pantalla", "Impresora", "Fichero PDF", "Fichero Excel", "Correo Electrónico"}) {
        f.Barra1->CrearBarraListados();
        ASSERT_NE(f.Barra1->BarraListar, nullptr);
        QLabel* etiqueta = nullptr;
        for (QLabel* l : f.Barra1->BarraListar->findChildren<QLabel*>())
            if (l->text() == QString::fromUtf8(opcion)) etiqueta = l;
        ASSERT_NE(etiqueta, nullptr) << opcion;
        // Only the release of the left button is sent, without a press. Its held-buttons argument
        // is NoButton, since at release the button is no longer down. sendEvent delivers it
        // synchronously, so the checks can follow directly.
        QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), etiqueta->mapToGlobal(QPointF(2, 2)),
                           Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(etiqueta, &suelta);
        EXPECT_FALSE(f.Barra1->BarraListadosAbierta) << opcion;
    }
    EXPECT_EQ(salida.join(", ").toStdString(), "pantalla, impresora, Marcas.PDF, Marcas.xlsx, correo Marcas")
        << avisos.mensajes.join("|").toStdString();
}

// Checks the whole row of each account, so an unexpected extra cell fails as well as a missing
// one, and then looks for the same texts in a real PDF.
TEST_P(ListadosMaestros, LasCuentasBancariasSeListanConElIBANAgrupadoYElBanco) {
    struct Cuenta {
        int cod;
        const char* nombre;
        const char* ccc;
        const char* iban, *banco;  // as listed
    };
    // The first account is a national number of 20 digits, listed with the country and check
    // digits ES91 in front and with the bank found by its first four digits, 2100. The second is
    // already an IBAN, so it is just grouped by fours, with "00" left over. The third is empty and
    // lists neither account nor bank.
    const Cuenta cuentas[] = {
        {1, "Cuenta nacional", "21000418450200051332", "ES91 2100 0418 4502 0005 1332", "CAIXABANK"},
        {2, "Cuenta alemana", "DE89370400440532013000", "DE89 3704 0044 0532 0130 00", ""},
        {3, "Sin cuenta", "", "", ""},
    };
    for (const Cuenta& c : cuentas)
        Insertar("INSERT INTO EMP007 (COD, NOM, CCC) VALUES (?, ?, ?)", {c.cod, c.nombre, c.ccc});
    // The form is taken by position: entry 1 of the payment forms is the bank accounts and entry 0
    // the payment methods, so the order of that list matters to these tests.
    TFormularioTabla f(FormulariosPago()[1]);
    f.show();
    f.Barra1->Inicializar(false, false);
    f.Barra1->OnFuncion(f.Barra1, 21);
    ASSERT_EQ(salidas.Previstos.size(), 1u) << avisos.mensajes.join("|").toStdString();
    const QStringList filas = LineasListado(salidas.Previstos[0]);
    for (const Cuenta& c : cuentas) {
        const QString fila = FilaCon(filas, c.nombre);
        ASSERT_FALSE(fila.isEmpty()) << c.nombre;
        QStringList esperado{QString::number(c.cod), c.nombre};
        // An empty expected text is left out because a blank cell yields no text in the row:
        // account 3 is expected as just "3" and "Sin cuenta".
        if (*c.iban) esperado << c.iban;
        if (*c.banco) esperado << c.banco;
        QStringList textos;
        for (const QString& t : fila.split(" | ")) textos << t.trimmed();
        EXPECT_EQ(textos, esperado) << fila.toStdString();
    }

    // The same rows reach a PDF file.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    f.Informe1->Inicializar();
    // The path has to be set before listing, as this call goes straight to the report instead of
    // through the bar, and the file is read back from the same path.
    f.Informe1->RutaPDF = empresa.Carpeta.Fichero("cuentas.pdf");
    f.Informe1->Listar(26, "COD");
    const QString texto = test::TextoPdf(f.Informe1->RutaPDF);
    for (const char* t : {"Cuentas Bancarias", "Nombre Banco", "ES91 2100 0418 4502 0005 1332", "CAIXABANK",
                          "DE89 3704 0044 0532 0130 00"})
        EXPECT_TRUE(texto.contains(t)) << t << "\n" << texto.toStdString();
}

TEST_P(ListadosMaestros, LaDireccionDelProveedorJuntaSusDosLineas) {
    // One supplier has both address lines and the other leaves DIR2 out, to cover the joined
    // column with and without its second part.
    Insertar("INSERT INTO EMP011 (COD, NOM, DIR, DIR2, POS) VALUES (?, ?, ?, ?, ?)",
             {1, "Aceros del Norte", "Polígono 3", "Nave 5", 48001});
    Insertar("INSERT INTO EMP011 (COD, NOM, DIR, POS) VALUES (?, ?, ?, ?)", {2, "Pinturas Sur", "Calle Mayor 1", 4001});
    TF11 f(ModulosProveedores{});
    f.show();
    f.Barra1->Inicializar(false, false);
    f.Barra1->OnFuncion(f.Barra1, 21);
    ASSERT_EQ(salidas.Previstos.size(), 1u) << avisos.mensajes.join("|").toStdString();
    EXPECT_TRUE(salidas.Previstos[0].Paginas.at(0).Horizontal());
    const QStringList filas = LineasListado(salidas.Previstos[0]);
    // The separators on both sides are part of the text searched for, which proves that the two
    // lines share one cell instead of filling two.
    EXPECT_TRUE(FilaCon(filas, "Aceros del Norte").contains(QString::fromUtf8("| Polígono 3 Nave 5 |")))
        << filas.join("\n").toStdString();
    EXPECT_TRUE(FilaCon(filas, "Aceros del Norte").contains("| 48001"));
    // The two spaces before the separator are intended: the joining space stays even when there is
    // no second line.
    EXPECT_TRUE(FilaCon(filas, "Pinturas Sur").contains("| Calle Mayor 1  |")) << filas.join("\n").toStdString();
    // The postcode is stored as the number 4001 and listed with five digits, so its leading zero
    // has to come back.
    EXPECT_TRUE(FilaCon(filas, "Pinturas Sur").contains("| 04001"));
}

TEST_P(ListadosMaestros, LosTiposDeIVASeListanUnaFilaPorPeriodoTasado) {
    // The three types cover the possible shapes: General has two rated periods, the second without
    // an end date; Exento has none; Agrario fills only the third, without dates or surcharge. They
    // must give 2 + 1 + 1 = 4 rows.
    Insertar("INSERT INTO EMP004 (COD, NOM, FINI1, FFIN1, IVA1, REC1, FINI2, IVA2, REC2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
             {1, "General", 20100101, 20120831, 18, 4, 20120901, 21, 5.2});
    Insertar("INSERT INTO EMP004 (COD, NOM) VALUES (?, ?)", {2, "Exento"});
    Insertar("INSERT INTO EMP004 (COD, NOM, IVA3) VALUES (?, ?, ?)", {3, "Agrario", 12});
    TF04 f;
    f.show();
    f.Barra1->Inicializar(false, false);
    struct Fila {
        int lin;
        // Kept as a variant so that a null code on a continuation row can be read without turning
        // it into a number first.
        QVariant cod;
        QString nom;
        int fini, ffin;
        double iva, rec;
    };
    // Asks the form for its rows afresh on each call, so the same lambda shows the effect of
    // changing the sort column. The table is owned here and freed on return, which is why the
    // values are copied out.
    auto leer = [&] {
        std::vector<Fila> r;
        std::unique_ptr<db::TTablaMemoria> t = f.FilasListado();
        for (t->First(); !t->Eof(); t->Next())
            r.push_back({t->Entero("LIN"), t->Valor("COD"), t->Texto("NOM").trimmed(), t->Entero("FINI"),
                         t->Entero("FFIN"), t->Real("IVA"), t->Real("REC")});
        return r;
    };
    const std::vector<Fila> filas = leer();
    ASSERT_EQ(filas.size(), 4u);
    EXPECT_EQ(filas[0].cod.toInt(), 1);
    EXPECT_EQ(std::tuple(filas[0].fini, filas[0].ffin, filas[0].iva, filas[0].rec), std::tuple(20100101, 20120831, 18.0, 4.0));
    // The second period of General repeats neither code nor name. The code may come as null or as
    // 0, and both count as blank.
    EXPECT_TRUE(filas[1].cod.isNull() || filas[1].cod.toInt() == 0);
    EXPECT_EQ(filas[1].nom, "");
    EXPECT_EQ(std::tuple(filas[1].fini, filas[1].iva, filas[1].rec), std::tuple(20120901, 21.0, 5.2));
    EXPECT_EQ(std::tuple(filas[2].cod.toInt(), filas[2].nom, filas[2].iva), std::tuple(2, QString("Exento"), 0.0));
    EXPECT_EQ(std::tuple(filas[3].cod.toInt(), filas[3].nom, filas[3].iva), std::tuple(3, QString("Agrario"), 12.0));
    // The line number runs on through the whole list, 1 to 4, and does not start again with each
    // type.
    for (size_t i = 0; i < filas.size(); ++i) EXPECT_EQ(filas[i].lin, int(i) + 1);
    // Sorted by the grid's name column, by name.
    f.Tabla1->ColumnaOrdenacion = 1;
    const std::vector<Fila> porNombre = leer();
    ASSERT_EQ(porNombre.size(), 4u);
    EXPECT_EQ(porNombre[0].nom, "Agrario");
    EXPECT_EQ(porNombre[1].nom, "Exento");
    // Back to the first column, so that the listings below are not left sorted by name.
    f.Tabla1->ColumnaOrdenacion = 0;

    // The list goes to the output chosen: the preview, the printer, the PDF.
    QStringList pdfs;
    // Printed documents go into the same list as the previewed ones, so two are expected there:
    // one from output 21 and one from 22. Output 23 adds to the PDF list instead.
    ServiciosListados().Imprimir = [&](const report::TDocumento& d, const QString&) { salidas.Previstos.push_back(d); };
    ServiciosListados().MostrarPDF = [&](const QString& pdf, const QString&) { pdfs << pdf; };
    for (int salida : {21, 22, 23}) f.Barra1->OnFuncion(f.Barra1, static_cast<unsigned char>(salida));
    ASSERT_EQ(salidas.Previstos.size(), 2u) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(pdfs.size(), 1);
    // Index 0 is the preview, since output 21 runs first.
    const QStringList impresas = LineasListado(salidas.Previstos[0]);
    EXPECT_FALSE(FilaCon(impresas, "Tipos de IVA").isEmpty());
    EXPECT_TRUE(FilaCon(impresas, "General").contains("01/01/2010 | 31/08/2012 | 18 | 4"))
        << impresas.join("\n").toStdString();
    // With code and name blank, the row of the second period begins with its start date, and the
    // rate follows directly because the missing end date prints nothing. The surcharge 5.2 appears
    // with a decimal comma.
    EXPECT_TRUE(FilaCon(impresas, "01/09/2012").startsWith("01/09/2012 | 21 | 5,2"))
        << impresas.join("\n").toStdString();
    EXPECT_EQ(FilaCon(impresas, "Exento"), "2 | Exento");
    EXPECT_EQ(FilaCon(impresas, "Agrario"), "3 | Agrario | 12 | 0");  // a zero surcharge of a rated period prints
    // The rows of this listing live in a temporary table owned by whoever asked for them, so the
    // report must not keep a pointer to it once the output is done.
    EXPECT_EQ(f.Informe1->FicheroDataSet, nullptr);
}

TEST_P(ListadosMaestros, FamiliasYSubfamiliasSeListanEnSuRango) {
    for (auto [cod, nom] : {std::pair{1, "Tornillería"}, {2, "Herramientas"}, {3, "Pintura"}})
        Insertar("INSERT INTO EMP012 (COD, NOM) VALUES (?, ?)", {cod, QString::fromUtf8(nom)});
    // Family 2 is left without subfamilies on purpose: a subfamily listing that starts at 2 has to
    // show only family 3 and its "Esmaltes".
    for (auto [fam, sub, nom] : {std::tuple{1, 1, "Inox"}, {1, 2, "Latón"}, {3, 1, "Esmaltes"}})
        Insertar("INSERT INTO EMP013 (FAM, SUB, NOM) VALUES (?, ?, ?)", {fam, sub, QString::fromUtf8(nom)});
    struct Caso {
        // Type 1 lists families through Informe1 and type 2 subfamilies through Informe2. A bound
        // of 0 is open: 0 to 2 takes families 1 and 2, while 2 to 0 takes 2 and everything after
        // it.
        int tipo, desde, hasta;
        QStringList dentro, fuera;  // texts listed and not listed
        QString linea1, linea2;     // headings ("" none)
    };
    const Caso casos[] = {
        {1, 0, 0, {"Tornillería", "Herramientas", "Pintura", "Familias de Artículos"}, {"De Familia", "A Familia"}, "", ""},
        // Only a final family: from the first one up to it.
        {1, 0, 2, {"Tornillería", "Herramientas"}, {"Pintura", "De Familia"}, "", "A Familia: 2 Herramientas"},
        // A bound that names no family filters and shows the code alone.
        {1, 9, 0, {}, {"Tornillería", "Pintura"}, "De Familia: 9", ""},
        {2, 2, 0, {"Subfamilias de Artículos", "3 Pintura", "Esmaltes"}, {"Inox", "Latón"}, "De Familia: 2 Herramientas", ""},
        {2, 0, 0, {"1 Tornillería", "Inox", "Latón", "3 Pintura", "Esmaltes"}, {}, "", ""},
    };
    TF12B f(false);
    f.show();
    EXPECT_EQ(f.TipoListado->Ve(), 1);
    // The screenshot is taken only when the environment variable names a folder, and for one
    // engine only, because every run would write the same file name.
    if (const QString capturas = qEnvironmentVariable("VKT_CAPTURAS"); !capturas.isEmpty() && GetParam() == test::MotorPrueba::Escritorio)
        EXPECT_TRUE(f.grab().save(capturas + QStringLiteral("/listado_familias.png")));
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.tipo << " " << c.desde << "-" << c.hasta);
        f.TipoListado->SetVe(c.tipo);
        f.FamiliaInicial->SetVe(c.desde);
        f.FamiliaFinal->SetVe(c.hasta);
        salidas.Previstos.clear();
        f.Barra1Funcion(1);
        // A document is expected even when the range matches nothing, as with initial family 9.
        ASSERT_EQ(salidas.Previstos.size(), 1u) << avisos.mensajes.join("|").toStdString();
        const QStringList filas = LineasListado(salidas.Previstos[0]);
        const QString todo = filas.join("\n");
        for (const QString& t : c.dentro) EXPECT_TRUE(todo.contains(t)) << t.toStdString() << "\n" << todo.toStdString();
        for (const QString& t : c.fuera) EXPECT_FALSE(todo.contains(t)) << t.toStdString() << "\n" << todo.toStdString();
        const TInforme& inf = c.tipo == 2 ? *f.Informe2 : *f.Informe1;
        // The headings are compared exactly, empty ones included, so a bound left over from the
        // previous case would be noticed.
        EXPECT_EQ(inf.Linea1, c.linea1);
        EXPECT_EQ(inf.Linea2, c.linea2);
        // Checked on the printed text only when a heading is expected, since every text contains
        // the empty string and the check would prove nothing.
        if (!c.linea1.isEmpty()) EXPECT_TRUE(todo.contains(c.linea1));
        if (!c.linea2.isEmpty()) EXPECT_TRUE(todo.contains(c.linea2));
    }
    // Without the accounting application the sub-account column is moved out
    // of the printed width.
    f.TipoListado->SetVe(1);
    f.FamiliaInicial->SetVe(0);
    f.FamiliaFinal->SetVe(0);
    f.Barra1Funcion(1);
    EXPECT_EQ(f.Informe1->MarcaEntero(3, 7), 2000);
    // The e-mail output proposes the listing's title as the subject.
    f.Barra1Funcion(5);
    EXPECT_EQ(salidas.Asuntos, QStringList{QString::fromUtf8("Familias de Artículos")});
    f.Barra1Funcion(6);  // not an output
    // Still the one subject from the call before, so function 6 did not reach the mail dialog.
    EXPECT_EQ(salidas.Asuntos.size(), 1);
    // Function 4 of the families form opens this window.
    TF12 familias(false);
    familias.Barra1->OnFuncion(familias.Barra1, 4);
    // The window is looked up as a child of the families form, which therefore also owns it and
    // deletes it.
    EXPECT_NE(familias.findChild<TF12B*>(), nullptr);
}

// Each test runs under the three engines, with the engine in its name; one that cannot be prepared
// is skipped in SetUp.
INSTANTIATE_TEST_SUITE_P(Motores, ListadosMaestros,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

// ---------------------------------------------------------------------------

TEST(FormasPagoDisposicion, ElPanelTPVSigueALaCajaYAFacturae) {
    // These layout tests use no company or database, so they create the application object
    // themselves, before any form.
    TAplicacion app;
    Avisos avisos;
    struct Caso {
        bool tpv, facturae;
        bool panel, debajo;  // till panel shown; below the due days (else beside)
    };
    // All four combinations of the two modules. The panel follows the till alone, so electronic
    // invoicing without a till still hides it; it goes below the due days only when both are on.
    const Caso casos[] = {{false, false, false, false}, {false, true, false, false}, {true, true, true, true},
                          {true, false, true, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "till " << c.tpv << " facturae " << c.facturae);
        TFormularioTabla f(FormulariosPago()[0]);
        DisponerFormasPago(f, ModulosPago{.TPV = c.tpv, .Facturae = c.facturae});
        // The form has to be shown before the checks, because isVisible is false for a control
        // whose window is hidden.
        f.show();
        QGroupBox* dias = PanelDiasVencimiento(f);
        QGroupBox* tpv = PanelTPV(f);
        ASSERT_TRUE(dias && tpv);
        EXPECT_EQ(tpv->isVisible(), c.panel);
        EXPECT_EQ(f.Controles["MedioPagoFacturaE"]->isVisible(), c.facturae);
        EXPECT_TRUE(f.Controles["VisualizarCCC"]->isVisible());
        // The fields must belong to their panel whichever modules are on, so that hiding or moving
        // the panel takes them along.
        EXPECT_EQ(f.Controles["Dias10"]->parentWidget(), dias);
        EXPECT_EQ(f.Controles["TipoPago"]->parentWidget(), tpv);
        if (c.panel && c.debajo) EXPECT_GT(tpv->y(), dias->geometry().bottom());
        if (c.panel && !c.debajo) {
            EXPECT_EQ(tpv->pos(), QPoint(354, dias->y()));
            EXPECT_EQ(f.Controles["CuentaCobro"]->x(), 677);
            // Whole inside the window, which keeps inside a till's screen of 1024 pixels.
            EXPECT_LE(f.Controles["CuentaCobro"]->geometry().right(), f.width());
            EXPECT_LE(f.width(), 1000);
        } else {
            EXPECT_NE(f.Controles["CuentaCobro"]->x(), 677);
        }
        // Every field stays inside the panel's height.
        EXPECT_LE((c.panel && c.debajo ? tpv : dias)->geometry().bottom(), f.Panel->height());
        EXPECT_EQ(f.Controles["MedioPagoFacturaE"]->TabladeOpciones, 27);
        EXPECT_EQ(f.Controles["TipoEmision"]->TabladeOpciones, 11);
        const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
        // The file name tells only the electronic invoicing module apart, so the cases without a
        // till are not captured; they would overwrite the others.
        if (!capturas.isEmpty() && c.tpv)
            EXPECT_TRUE(f.grab().save(capturas + QStringLiteral("/formas_pago_tpv_%1.png").arg(c.facturae ? "facturae" : "solo")));
    }
}

TEST(FormasPagoDisposicion, LasCuentasSinContabilidadOcultanLaSubcuenta) {
    TAplicacion app;
    Avisos avisos;
    for (bool conta : {false, true}) {
        TFormularioTabla f(FormulariosPago()[1]);
        DisponerCuentasBancarias(f, conta);
        f.show();
        EXPECT_EQ(f.Controles["CuentaContable"]->isVisible(), conta);
        EXPECT_FALSE(f.Controles["IBANAnt"]->isVisible());
        QStringList columnas;
        for (const TColumn& c : f.Tabla1->Columns()) columnas << c.FieldName;
        EXPECT_EQ(columnas.contains("CTACON"), conta);
        // The IBAN box shows a whole IBAN, inside the window.
        TEntrada* iban = f.Controles["IBAN"];
        // A Spanish IBAN of 24 characters extended to 34, the longest the standard allows. Its
        // width is measured with the box's own font, so the check does not depend on the machine's
        // fonts.
        const QString largo = QStringLiteral("ES91210004184502000513321234567890");
        EXPECT_GE(iban->Edicion->width(), iban->Edicion->fontMetrics().horizontalAdvance(largo)) << conta;
        EXPECT_LE(iban->geometry().right(), f.width()) << conta;
        // Without the sub-account the BIC goes under the IBAN, aligned with its left edge, and the
        // tab order has to follow that layout.
        if (!conta) {
            EXPECT_GE(f.width(), 410);
            EXPECT_EQ(f.Controles["SWIFT"]->x(), f.Controles["IBAN"]->x());
            EXPECT_GT(f.Controles["SWIFT"]->y(), f.Controles["IBAN"]->y());
            // Tab goes down the screen: the name, the IBAN, the BIC.
            EXPECT_EQ(ui::SiguienteControlFormulario(f.Controles["Nombre"]->Edicion), iban->Edicion);
            EXPECT_EQ(ui::SiguienteControlFormulario(iban->Edicion), f.Controles["SWIFT"]->Edicion);
        }
    }
}

}  // namespace
