// The commercial invoice on "ModeloComercial", "Modelo14Com" and a designed
// "FacturaComercial": the rows handed to the line tables' data connection,
// the labels, copies and outputs asked of the recording backend.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>

#include "ElementosModelo.h"
#include "EmpresaImpresion.h"
#include "platform/os/Rutas.h"
#include "printing/DisenoConfigurable.h"
#include "printing/FacturaComercial.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// One joined string lets EXPECT_EQ compare whole lists and print them readably when they differ.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// Fixture for the commercial invoice. Each test inserts a header with Factura and its lines with
// LineaF, prints with Imprimir, then reads the rows in motor->Filas and the recorded operations.
// The two using declarations bring both base versions of Fila into this scope.
class FacturasComerciales : public EmpresaImpresion {
protected:
    using EmpresaImpresion::Fila;
    using EmpresaReglas::Fila;
    // A skip raised inside the base SetUp only returns from that function, so IsSkipped has to be
    // asked here before the connection is used.
    void SetUp() override {
        EmpresaImpresion::SetUp();
        if (IsSkipped()) return;
        // 404 takes the invoice headers that Factura inserts and 405 the detail lines of LineaF.
        // The statements are built for the dialect of the connection in use.
        for (int n : {404, 405})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        ConocerElementosModelo(*motor, ":/modelos/VKTGES014.RAV");
        // Bank 3 and payment method 5 are linked by BAN, so an invoice with PAG 5 can show
        // "Transferencia" together with "Banco Uno".
        Fila(7, {{"COD", 3}, {"NOM", "Banco Uno"}, {"CCC", "21000418450200051332"}});
        Fila(6, {{"COD", 5}, {"NOM", "Transferencia"}, {"IMP", 2}, {"BAN", 3}});
    }
    // Inserts one header. Entries in otros replace the default of the same field name, or are
    // added when there is none, so a test names only what differs. The defaults agree with each
    // other: base 100 at 21 gives 21 of tax and a total of 121.
    void Factura(int cod, const std::vector<std::pair<const char*, QVariant>>& otros = {},
                 const QString& serie = "A") {
        std::vector<std::pair<const char*, QVariant>> c{
            {"ANO", 2015}, {"SER", serie}, {"COD", cod}, {"FEC", 20150310}, {"CLI", 42},
            {"NOM", "Construcciones Lopez SA"}, {"DIR", "Avenida Sol 5"}, {"POS", 45001}, {"POB", "Toledo"},
            {"PRO", "Toledo"}, {"PAG", 1}, {"BAN", 3}, {"IBAN", "ES9121000418450200051332"}, {"SWIFT", "CAIXESBBXXX"},
            {"TOT", 121}, {"IMPNET", 100}, {"BIVA1", 100}, {"PIVA1", 21}, {"CIVA1", 21}};
        for (const auto& o : otros) {
            bool cambiado = false;
            // The names are compared as QString because == on two const char* would compare
            // addresses. The comma keeps both assignments under the if.
            for (auto& x : c)
                if (QString::fromLatin1(x.first) == QString::fromLatin1(o.first)) x.second = o.second, cambiado = true;
            if (!cambiado) c.push_back(o);
        }
        Fila(404, c);
    }
    // DES gets at most the first 50 characters and DESEXT the whole text, so a long description
    // differs between the two fields. The amounts fit together: 2 units at 5 without discount make
    // 10.
    void LineaF(int cod, int lin, const QString& des, int art = 7, const QString& serie = "A") {
        Fila(405, {{"ANO", 2015}, {"SER", serie}, {"COD", cod}, {"LIN", lin}, {"ART", art}, {"DES", des.left(50)},
                   {"DESEXT", des}, {"CAN", 2}, {"PREBRU", 5}, {"PORDTO", 0}, {"TOT", 10}});
    }
    // Empties the recorded operations, rows and messages first, so that what a test checks comes
    // from this call alone. It needs a valid motor.
    void Imprimir(int modelo, int cod, int copias = 1, int salida = 2, const QString& serie = "A") {
        motor->Operaciones.clear();
        motor->Filas.clear();
        avisos.Mensajes.clear();
        ImprimirFacturaComercial(2015, serie, cod, modelo, copias, report::SalidaImpresion(salida), {}, {}, {});
    }
    // Gives one entry per printed row, blank rows included, so an index in the list is also the
    // row index.
    QStringList Columna(const QString& campo) const {
        QStringList r;
        for (const FilaImpresa& f : motor->Filas) r << f.value(campo);
        return r;
    }
    // The offset 14 is "AsignarTexto " with its 13 characters plus the "=". For EtiBanco, 8
    // characters long, the text starts at 22. The "=" in the search also keeps out labels whose
    // names merely begin the same way.
    QStringList TextosDe(const QString& etiqueta) const {
        QStringList r;
        for (const QString& o : Ops("AsignarTexto " + etiqueta + "=")) r << o.mid(etiqueta.size() + 14);
        return r;
    }
    // A designed model with its report "FacturaComercial".
    void ModeloDisenado(int numero, int codigo) {
        // One report with one empty page is enough. Its name has to stay "FacturaComercial", the
        // name the tests expect to see executed.
        report::TProyectoModelos p;
        p.Codigo = codigo;
        report::TInformeModelo i;
        i.Nombre = "FacturaComercial";
        i.Paginas.emplace_back();
        p.Informes.push_back(i);
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(numero)));
    }
};

TEST_P(FacturasComerciales, ModeloElegidoVecesYCopias) {
    Factura(37);
    LineaF(37, 1, "Tornillo");
    ModeloDisenado(130, 25030602);
    struct Caso {
        int modelo, copias;
        QStringList ejecuciones, copiasInforme;
    };
    // The built-in reports run once and receive the number of copies. The designed model is
    // instead executed once per copy and sets no copies: 2 copies give two executions and an empty
    // Copias list.
    const Caso casos[] = {
        {5, 3, {"EjecutarImpresora ModeloComercial"}, {"Copias ModeloComercial 3"}},
        {14, 2, {"EjecutarImpresora Modelo14Com"}, {"Copias Modelo14Com 2"}},
        {7, 1, {"EjecutarImpresora ModeloComercial"}, {"Copias ModeloComercial 1"}},
        {130, 2, {"EjecutarImpresora FacturaComercial", "EjecutarImpresora FacturaComercial"}, {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modelo);
        Imprimir(c.modelo, 37, c.copias);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
        EXPECT_EQ(S(Ops("Ejecutar")), S(c.ejecuciones));
        EXPECT_EQ(S(Ops("Copias")), S(c.copiasInforme));
    }
    // An output the layouts do not give: told once, whatever the copies.
    Imprimir(130, 37, 3, 5);
    EXPECT_EQ(avisos.Mensajes, QStringList{"El modelo de impreso 130 no admite esta salida / "});
    EXPECT_TRUE(Ops("Ejecutar").isEmpty());
}

TEST_P(FacturasComerciales, FilasSaltoDePaginaYLineasSinTexto) {
    Factura(1);
    for (int l = 1; l <= 28; ++l) LineaF(1, l, QString("Linea %1").arg(l));
    Imprimir(5, 1);
    ASSERT_EQ(motor->Filas.size(), 27u + 4 + 27);
    EXPECT_EQ(motor->Filas[26].value("TEX6"), "Linea 27");
    // The bridging rows, indexes 27 to 30, carry a single field each.
    for (int i = 27; i < 31; ++i) EXPECT_EQ(motor->Filas[size_t(i)].size(), 1) << i;
    EXPECT_EQ(motor->Filas[31].value("TEX6"), "Linea 28");

    // A description of three lines: code, quantity and amount on the first
    // row; a line without text keeps one row with its figures.
    Factura(2);
    // 49 characters plus 60 make 109, of which DES keeps 50 and DESEXT all.
    LineaF(2, 1, QString("Tornillo de acero inoxidable de cabeza hexagonal ") + QString(60, 'x'));
    LineaF(2, 2, "", 8);
    ParametrosActual().VentasConMemo = true;
    // The description goes to TEX6 in model 5 and to TEX5 in model 14; code, quantity and amount
    // share TEX1 to TEX3 in both.
    for (const auto& [modelo, columna] : {std::pair{5, "TEX6"}, std::pair{14, "TEX5"}}) {
        SCOPED_TRACE(modelo);
        Imprimir(modelo, 2);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
        // Rows 0 to 2 belong to the first line and row 3 to the second. The assertion stops the
        // test before a missing row is indexed.
        ASSERT_GE(motor->Filas.size(), 4u);
        EXPECT_EQ(motor->Filas[0].value("TEX1"), "7");
        EXPECT_EQ(motor->Filas[0].value("TEX2"), "2");
        EXPECT_EQ(motor->Filas[0].value("TEX3"), "10,00");
        EXPECT_FALSE(motor->Filas[1].value(columna).isEmpty());
        EXPECT_EQ(motor->Filas[1].value("TEX3"), "");
        EXPECT_FALSE(motor->Filas[2].value(columna).isEmpty());
        EXPECT_EQ(motor->Filas[3].value("TEX1"), "8");
        EXPECT_EQ(motor->Filas[3].value("TEX3"), "10,00");
        EXPECT_EQ(motor->Filas[3].value(columna), "");
    }
}

TEST_P(FacturasComerciales, ObservacionesAlPieDeLaPagina) {
    // This text of series A is expected as the third observation line, after the two that come
    // from the invoice's own OBS, split at the line break.
    Insertar("UPDATE " + Tabla(15) + " SET OBS=? WHERE COD=?", {"Inscrita en el registro", "A"});
    struct Caso {
        int modelo, usadas;
        std::vector<int> filasObs;  // 1-based rows of the three observation lines
    };
    // With 10 lines the three observations sit near the foot of the 27 rows. With 26 lines only
    // one row is left, so they move to the next page, whose first row is 27 + 4 + 1 = 32.
    const Caso casos[] = {{5, 10, {24, 25, 26}}, {14, 10, {25, 26, 27}}, {5, 26, {32, 33, 34}}, {14, 26, {32, 33, 34}}};
    int cod = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.modelo).arg(c.usadas).toStdString());
        // A new invoice number per case keeps the lines of earlier cases out of the printout.
        ++cod;
        Factura(cod, {{"OBS", "Entrega en obra\r\nDescarga con grua"}});
        for (int l = 1; l <= c.usadas; ++l) LineaF(cod, l, QString("Linea %1").arg(l));
        Imprimir(c.modelo, cod);
        const char* columna = c.modelo == 5 ? "TEX6" : "TEX5";
        const QStringList texto = Columna(columna);
        ASSERT_GE(texto.size(), c.filasObs.back());
        EXPECT_EQ(texto[c.filasObs[0] - 1], "Entrega en obra");
        EXPECT_EQ(texto[c.filasObs[1] - 1], "Descarga con grua");
        EXPECT_EQ(texto[c.filasObs[2] - 1], "Inscrita en el registro");
        // The rows between the last line and the first observation must be blank. With 26 lines
        // these are row 27 and the four of the page change.
        for (int i = c.usadas; i < c.filasObs[0] - 1; ++i) EXPECT_EQ(texto[i], "") << i;
        // One page has 27 rows and two have 58, and both leave 27 when divided by 31.
        EXPECT_EQ(texto.size() % 31, 27) << "the last page completed";
    }
}

TEST_P(FacturasComerciales, MembreteLogoYFormaDePago) {
    Fila(15, {{"COD", "B"}, {"NOCAB", "*"}});
    // PAG 5 replaces the default 1 and leads to the payment method and bank inserted in SetUp.
    Factura(1, {{"PAG", 5}}, "B");
    LineaF(1, 1, "Tornillo", 7, "B");
    Imprimir(5, 1, 1, 1, "B");
    EXPECT_TRUE(TextosDe("EtiEmpresa1").isEmpty());
    EXPECT_EQ(Ops("CargarGrafico"), QStringList{"CargarGrafico jpeg Logo jpg"}) << S(motor->Operaciones);
    EXPECT_EQ(TextosDe("EtiFormaPago"), QStringList{"Transferencia"});
    EXPECT_EQ(TextosDe("EtiBanco"), QStringList{"Banco Uno"});
    EXPECT_EQ(TextosDe("EtiBIC"), QStringList{"CAIXESBBXXX"});
    EXPECT_EQ(TextosDe("EtiNumero"), QStringList{"B/1"});

    Imprimir(14, 1, 1, 1, "B");
    EXPECT_EQ(TextosDe("EtiNomEmpresa"), QStringList{"Ferreteria Ejemplo SL"});
    EXPECT_EQ(Ops("CargarGrafico").size(), 1);
    EXPECT_FALSE(Ops("CargarGrafico").value(0).endsWith(" jpg"));
    // front() needs a non-empty list, hence the assertion first. Model 14 puts payment method and
    // IBAN in one label, where model 5 uses separate ones for bank and BIC.
    ASSERT_EQ(TextosDe("EtiFormaPago").size(), 1);
    EXPECT_TRUE(TextosDe("EtiFormaPago").front().startsWith("Transferencia - IBAN: ES"));
    // Same invoice with output 2 instead of 1: the logo entry now ends in " jpg", which it did not
    // before.
    Imprimir(14, 1, 1, 2, "B");
    EXPECT_EQ(Ops("CargarGrafico"), QStringList{"CargarGrafico jpeg Logo jpg"});
    EXPECT_TRUE(TextosDe("EtiRegistro").isEmpty());
}

TEST_P(FacturasComerciales, DisenadoSinFondoYFilasDelCodigo) {
    Factura(1);
    for (int l = 1; l <= 27; ++l) LineaF(1, l, QString("Linea %1").arg(l));
    // 25 rows a page, 3 empty rows at a page change, 60 characters, units
    // digit 2: never a background, not even on screen.
    ModeloDisenado(130, 25030602);
    // The elements are copied while motor still points to the previous engine, and the raw pointer
    // is taken before the move, which leaves m empty. From here on Imprimir and the checks use the
    // new engine.
    auto m = std::make_unique<MotorConFilas>([] { return Conexion6().DataSet; }, true);
    m->Elementos = motor->Elementos;
    motor = m.get();
    EstablecerMotorModelos(std::move(m));
    Imprimir(130, 1, 1, 1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    for (const QString& o : Ops("CargarGrafico jpeg Fondo")) EXPECT_TRUE(o.endsWith(" jpg")) << o.toStdString();
    ASSERT_EQ(motor->Filas.size(), 25u + 3 + 25);
    EXPECT_EQ(motor->Filas[24].value("DES"), "Linea 25");
    EXPECT_EQ(motor->Filas[28].value("DES"), "Linea 26");
    EXPECT_EQ(motor->Filas[28].value("CAND"), "2");
    EXPECT_EQ(motor->Filas[28].value("TOT"), "10,00");
    EXPECT_TRUE(Ops("OcultarBanda").contains("OcultarBanda BandaPieRetencion"));
    EXPECT_EQ(TextosDe("EtiTitTxtTotal"), QStringList{"TOTAL FACTURA"});
    EXPECT_EQ(TextosDe("EtiIBAN"), QStringList{"ES91 2100 0418 4502 0005 1332"});
    // Without rows per page: the designed commercial invoice's own wording.
    ModeloDisenado(131, 400);
    Imprimir(131, 1);
    EXPECT_EQ(avisos.Mensajes, QStringList{"No se ha indicado el nº lineas de detalle del impreso / "});
}

TEST_P(FacturasComerciales, NombreDelCorreoYSerieQueNoSaleDeSuCarpeta) {
    ParametrosActual().EnvioOutLook = true;
    QStringList adjuntos;
    // Takes the place of the mail sending and keeps only the attachment paths. It appends, so the
    // list is emptied before each print.
    ServiciosModelosImpresion().EnviarEMailOutlook = [&](const QString&, const QString&, const QString&,
                                                         const QStringList& a, bool) { adjuntos << a; };
    for (const QString& serie : {QString("A"), QString("/../B")}) {
        SCOPED_TRACE(serie.toStdString());
        Factura(37, {}, serie);
        LineaF(37, 1, "Tornillo", 7, serie);
        adjuntos.clear();
        Imprimir(5, 37, 1, 4, serie);
        ASSERT_EQ(adjuntos.size(), 1);
        const QFileInfo f(adjuntos.front());
        // Slashes and dots of the series become underscores: "/../B" turns into "____B", and the
        // separator before it makes five in a row. The number is padded to eight digits.
        EXPECT_EQ(f.fileName(), serie == "A" ? "EMP_2015_A_00000037.PDF" : "EMP_2015_____B_00000037.PDF");
        // Canonical paths resolve any "..", so a file written outside TEMP would not compare
        // equal. The exists check below matters too, since a missing path gives an empty canonical
        // path.
        EXPECT_EQ(QDir(f.absolutePath()).canonicalPath(), QDir(QDir(empresa.Carpeta.Ruta()).filePath("TEMP")).canonicalPath());
        EXPECT_TRUE(f.exists());
    }
}

VKT_MOTORES(FacturasComerciales);

}  // namespace

namespace {

// The built-in reports drawn on the page canvas into a real PDF, read back.
class FacturasComercialesPdf : public FacturasComerciales {
protected:
    // The base SetUp needs the recording engine, so it is replaced only afterwards. motor is set
    // to null because it no longer refers to the engine in use; Imprimir, Columna and TextosDe
    // dereference it and cannot be called in this fixture.
    void SetUp() override {
        FacturasComerciales::SetUp();
        if (IsSkipped()) return;
        EstablecerMotorModelos(std::make_unique<TMotorModelosLienzo>());
        motor = nullptr;
    }
};

TEST_P(FacturasComercialesPdf, ModeloComercialYModelo14EnPdf) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext is not installed";
    Factura(37, {{"PAG", 5}, {"OBS", "Entrega en obra"}});
    LineaF(37, 1, "Tornillo de acero");
    const QDir temp(QDir(empresa.Carpeta.Ruta()).filePath("TEMP"));
    for (const auto& [modelo, captura] : {std::pair{5, "comercial5"}, std::pair{14, "comercial14"}}) {
        SCOPED_TRACE(modelo);
        // Files left by the previous model would break the count of exactly one PDF.
        for (const QString& f : temp.entryList({"*.PDF"})) QFile::remove(temp.filePath(f));
        avisos.Mensajes.clear();
        ImprimirFacturaComercial(2015, "A", 37, modelo, 1, report::Salida::PDF, {}, {}, {});
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
        const QStringList pdfs = temp.entryList({"*.PDF"});
        ASSERT_EQ(pdfs.size(), 1);
        const QString pdf = temp.filePath(pdfs.front());
        // With VKT_CAPTURAS set and pdftoppm installed, the pages are also saved there as PNG
        // images. The result of the test does not depend on it.
        const QString destino = qEnvironmentVariable("VKT_CAPTURAS");
        if (!destino.isEmpty() && !QStandardPaths::findExecutable("pdftoppm").isEmpty())
            QProcess::execute("pdftoppm", {"-png", "-r", "50", pdf, QDir(destino).filePath(captura)});
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        // If the tool fails or exceeds 30 seconds, the text may be empty or cut short and the
        // searches below fail.
        p.waitForFinished(30000);
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        for (const char* t : {"A/37", "Tornillo de acero", "Entrega en obra", "TOTAL FACTURA", "121,00",
                              "Banco Uno", "CAIXESBBXXX", "Construcciones Lopez SA"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
        // The line has a unit price of 5, which would print as "5,00". The search is for a
        // substring, so the other amounts must not end that way: 10,00 and 121,00 do not, but
        // 15,00 would.
        EXPECT_FALSE(texto.contains("5,00")) << "no prices";
    }
}

// The derived fixture needs its own instantiation; the one for FacturasComerciales does not cover
// its tests.
VKT_MOTORES(FacturasComercialesPdf);

}  // namespace
