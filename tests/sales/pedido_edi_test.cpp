// The EANCOM order import of the customer orders form, driven through its
// key 7 with the file dialog answered by the test, on desktop tables and
// Firebird: a whole order in both message versions (customer and delivery
// address by GLN, header, remarks, lines by barcode, totals, the file moved
// and the order saved), the files that are rejected, abandoned or loaded
// with gaps, the delivery address chosen by the party codes (bound values),
// an unknown article with its incident question, and the move refused by a
// file of the same name among the imported ones.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QTest>
#include <map>

#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "sales/PedidoEDI.h"
#include "sales/TF17.h"

using namespace vkt;
using namespace vkt::test;

namespace {

using Campos = std::vector<std::pair<const char*, QVariant>>;

// Each of these stands alone on the first line of a test file. In the rejected cases one more
// field after it, "|X", is enough to have the file refused as no valid order.
const char* const kVersion96 = "ORDERS_D_96A_UN_EAN008";
const char* const kVersion93 = "ORDERS_D_93A_UN_EAN007";
// Barcodes of the fixture's articles.
const char* const kTornillo = "8410000000011";  // article 1, VAT type 1
const char* const kLibro = "8410000000028";     // article 2, no VAT type of its own

// Drives a real TF17 against a company on disk. Importar writes a file and presses key 7, the
// dialog hook hands its path to the form, av answers the questions, and the checks then read the
// form's fields, Lineas() and the place where the file ended up. Everything about one import hangs
// on `nombre`, which the writer, the dialog and both file checks share.
class PedidoEDI : public EmpresaReglas {
protected:
    // The order matters: the tables and folders come first, then the message service, then the
    // form that uses them. A failed Preparar skips the test and leaves SetUp with `forma` still
    // null; TearDown runs even so, and resetting a null pointer does nothing.
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SIUtilizarEDI = true;
        // Article 2 is stored with IVA 0, so its order lines should show this type 2, taxed at 10
        // %, while article 1 keeps its own type 1 at 21 %.
        ParametrosActual().TipoIVADefecto = 2;
        if (!Preparar({4, 6, 9, 10, 14, 15, 16, 17, 18, 21, 22, 40, 41, 42, 43, 45, 46, 54, 64, 111, 124}))
            GTEST_SKIP() << motivo_;
        empresa.App->Moneda = MoEuros;
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(4, {{"COD", 2}, {"NOM", "Reducido"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 10.0}, {"REC1", 1.4}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
        // The stored price of 2.5 differs from the 2.31 sent in the first test's file, so a line
        // showing 2.31 proves that the file's price was used.
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"PRE1", 2.5}, {"IVA", 1}, {"BAR", kTornillo}});
        Fila(9, {{"COD", 2}, {"NOM", "Libro"}, {"PRE1", 10.0}, {"IVA", 0}, {"BAR", kLibro}});
        Fila(9, {{"COD", 3}, {"NOM", "Sin código de barras"}, {"PRE1", 1.0}, {"IVA", 1}, {"BAR", ""}});
        for (const int c : {3, 5})
            Fila(10, {{"COD", c}, {"NOM", c == 3 ? "Hipermercado Norte" : "Cadena Sur"}, {"NIF", "B0000000" + QString::number(c)},
                      {"PAG", 1}, {"REGFIS", 0}, {"TAR", 1}, {"DTO", 0.0}, {"AVI", ""}});
        // Delivery addresses and their GLNs: customer 3 has two for buyer G1.
        Direccion(5, 1, "Almacén Sur", "G1", "", "", "");
        // Buyer code G1 is on three addresses, written as customer 5 first, then customer 3
        // address 2, then customer 3 address 1. The expected choice, 3 and 1, is stored last, so
        // taking the first row found would fail the tests.
        Direccion(3, 2, "Tienda Centro", "G1", "R2", "F1", "P1");
        Direccion(3, 1, "Plataforma Norte", "G1", "R1", "F1", "P1");
        // A code with quotes in it, to be found only when the whole text is compared as one value.
        Direccion(5, 7, "Muelle comillas", "84' OR '1'='1", "", "", "");
        // The folders are given as Windows paths, yet the tests look for the files under the
        // company's own folder, in EDI/ENTRADA and EDI/IMPORTADOS. The import has to reach the
        // second one from the C: path for Movido() to hold.
        Fila(16, {{"COD", 1}, {"PROEDI", 1}, {"RUTPED", "C:\\EDI\\ENTRADA"}, {"RPIMP", "C:\\EDI\\IMPORTADOS"}});
        // QFile creates no folders, so without this one Escribir could not open its file.
        QDir(empresa.Carpeta.Ruta()).mkpath("EDI/ENTRADA");
        QDir(empresa.Carpeta.Ruta()).mkpath("EDI/IMPORTADOS");
        // Set before the form exists, so that its questions are answered by `av` and do not wait
        // for a user.
        ui::EstablecerServicioAvisos(&av);
        RegistrarPedidos();
        // The static_cast checks nothing at run time: number 17 must stay registered as a TF17.
        // The ASSERT below catches only a null result.
        forma.reset(static_cast<TF17*>(CrearFormulario(17)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        // The lambda reads `nombre` when the dialog is asked for, not now, so a test can name
        // another file before each import.
        forma->DialogoFicheroEDI = [this](const QString&) { return Entrada(nombre); };
    }
    // The form goes first, while the parameters and the company it works on are still there; the
    // base class takes those down last.
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // The address test matches `com` with the code of NADBY, `rm` with NADDP, `rf` with NADIV and
    // `pag` with NADPR. An empty text means the address has no such code.
    void Direccion(int cli, int cod, const char* des, const char* com, const char* rm, const char* rf, const char* pag) {
        Fila(22, {{"CLI", cli}, {"COD", cod}, {"DES", QString::fromUtf8(des)}, {"DIR", "Calle " + QString::number(cod)},
                  {"EANCOM", QString::fromUtf8(com)}, {"EANRM", rm}, {"EANRF", rf}, {"EANPAG", pag}});
    }
    QString Entrada(const QString& n) const { return empresa.Carpeta.Ruta() + "/EDI/ENTRADA/" + n; }
    QString Importado(const QString& n) const { return empresa.Carpeta.Ruta() + "/EDI/IMPORTADOS/" + n; }
    // Replaces any file of that name and ends each line with CR LF. An empty list leaves a file of
    // 0 bytes, which the "empty file" case relies on. The ASSERT ends only this function, so a
    // caller carries on after a failure to open.
    static void Escribir(const QString& ruta, const QStringList& lineas) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString& l : lineas) f.write(l.toUtf8() + "\r\n");
    }
    // Writes the file into the incoming folder and imports it through key 7.
    void Importar(const QStringList& lineas, const QString& fichero = "PEDIDO.PLA") {
        // Has to come before Entrada(nombre) and key 7, which both use it. One test passes
        // `nombre` itself as the argument; assigning it to itself changes nothing.
        nombre = fichero;
        Escribir(Entrada(nombre), lineas);
        // The order left on the form by the previous case is let go unsaved.
        forma->Barra1->HayModificacion = forma->Barra2->HayModificacion = false;
        // Cleared just before the key is pressed, so message 0 in the tests is the first one of
        // this import.
        av.Mensajes.clear();
        forma->Barra1Funcion(7);
    }
    // Both halves are needed: a copy that leaves the source behind is not a move. A file missing
    // from both folders satisfies neither this check nor EnSuSitio().
    bool Movido() const { return QFile::exists(Importado(nombre)) && !QFile::exists(Entrada(nombre)); }
    bool EnSuSitio() const { return QFile::exists(Entrada(nombre)) && !QFile::exists(Importado(nombre)); }
    // The order lines on the form by line number.
    std::map<int, QHash<QString, QVariant>> Lineas() const {
        // Reads through the form's own line table and leaves its cursor at the end. The result is
        // a copy in order of line number, whatever the order of the rows; if two rows had the same
        // number, the later one would replace the earlier.
        std::map<int, QHash<QString, QVariant>> r;
        db::TTablaMemoria* d = forma->LineasMemoria();
        // With no table, or a closed one, the result is empty, so a test expecting 0 lines also
        // passes when the import never opened it.
        if (!d || !d->Active()) return r;
        for (d->First(); !d->Eof(); d->Next()) {
            QHash<QString, QVariant> l;
            for (const char* c : {"ART", "DES", "CAN", "PREBRU", "PRENET", "TOT", "IMPBRU", "IVA", "CODBAR", "NUMCLA",
                                  "FEC", "CLI", "DESEXT", "PORDTO"})
                l[c] = d->Valor(c);
            // Rows with line number 0 are not counted as order lines.
            if (EnteroDe(d->Valor("LIN")) != 0) r[EnteroDe(d->Valor("LIN"))] = l;
        }
        return r;
    }
    // Serves both as the text of a DTM segment and, through toInt(), as the number that the date
    // fields hold.
    static QString FechaTexto(const QDate& d) { return d.toString("yyyyMMdd"); }

    struct Respuestas : AvisosEnLista {
        // Notes the question first, then answers by its first text alone. A question not listed
        // gets Yes, whatever default `si` proposes, which is why the "answered Yes" cases list no
        // answers.
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return porPregunta.value(l1, true);
        }
        // Importar does not clear these answers: they last until a test assigns new ones.
        QHash<QString, bool> porPregunta;
    } av;
    QString nombre = "PEDIDO.PLA";
    // Declared after `av`, so it is destroyed before it even when TearDown has not reset it.
    std::unique_ptr<TF17> forma;
};

TEST(ConversionFechasEDI, PorLongitudDelTexto) {
    // The length decides the reading: 6 characters get the century 20 in front, 8 are a full date,
    // and 12 or more add hours and minutes, 15:45 giving 15 x 60 + 45 = 945, with the rest
    // ignored. 10 characters give neither date nor time. A part that is no number counts as 0, so
    // the day "x1" leaves 20250100.
    const struct {
        const char* texto;
        int fecha, hora;
    } casos[] = {{"250131", 20250131, 0},
                 {"20250131", 20250131, 0},
                 {"202501311545", 20250131, 945},
                 {"202501311545000000000000", 20250131, 945},
                 {"2025013115", 0, 0},
                 {"", 0, 0},
                 {"2501x1", 20250100, 0},
                 // A sign where the minutes go is no time (never a negative one).
                 {"2026012016-9", 20260120, 0}};
    for (const auto& c : casos) {
        EXPECT_EQ(ConvertirFechaEDI(c.texto), c.fecha) << c.texto;
        EXPECT_EQ(ConvertirHoraEDI(c.texto), c.hora) << c.texto;
    }
}

// Both versions go through the same form. The first order is dropped unsaved by the second
// Importar, so the order saved and queried at the end is that of the second version.
TEST_P(PedidoEDI, UnPedidoEnCadaVersionLlegaAlFormularioYSeGraba) {
    TF17& f = *forma;
    const QDate hoy = QDate::currentDate(), entrega = hoy.addDays(3);
    int numero = 0;
    for (const char* version : {kVersion96, kVersion93}) {
        SCOPED_TRACE(version);
        nombre = QString::fromLatin1(version) + ".PLA";
        // A LIN opens an order line and the segments after it fill that line until the next LIN.
        // The second DTM field is 8 digits of date plus "0930", 12 characters in all, so it gives
        // the delivery date and also the hour, 9 x 60 + 30 = 570. The empty text writes a blank
        // line, which the import must pass over.
        Importar({version, "ORD|4500012|220|9", "DTM|" + FechaTexto(hoy) + "|" + FechaTexto(entrega) + "0930",
                  "FTX|DEL||Primera nota", "FTX|AAB||Pago a 30 días", "NADMS|8400000000001", "NADBY|G1", "NADDP|R1",
                  "CUX|EUR", QString("LIN|") + kTornillo, "IMDLIN|F|||Tornillo del cliente", "QTYLIN|21|12.5",
                  "PRILIN|AAA|2.31", "", QString("LIN|") + kLibro, "QTYLIN|21|3", "PRILIN|AAA|10", "MOALIN|29.5"},
                 nombre);
        // Nothing asked and nothing warned: EUR and the plain order codes.
        EXPECT_TRUE(av.Mensajes.isEmpty()) << av.Mensajes.join("|").toStdString();
        // Read in each pass, so that after the loop it holds the number of the order still on the
        // form.
        numero = f.Codigo->Valor().toInt();
        EXPECT_EQ(f.Cliente->Valor().toInt(), 3);
        EXPECT_EQ(f.NDireccion->Valor().toInt(), 1);  // buyer G1 and receiver R1
        // The name comes from the chosen address, not from the customer, whose own name is
        // "Hipermercado Norte"; the NIF below is the customer's.
        EXPECT_EQ(f.NombreCliente->Text(), "Plataforma Norte");
        EXPECT_EQ(f.NIFCliente->Text(), "B00000003");
        EXPECT_EQ(f.Fecha->Valor().toInt(), FechaTexto(hoy).toInt());
        EXPECT_EQ(f.SuPedido->Text(), "4500012");
        EXPECT_EQ(f.FecEntregaPrevista->Valor().toInt(), FechaTexto(entrega).toInt());
        EXPECT_EQ(f.HoraEntregaPrevista->Valor().toInt(), 9 * 60 + 30);
        // The second FTX replaces the first.
        EXPECT_EQ(f.Memoria1->Text(), "Condiciones de pago\nPago a 30 días");
        // Kept in a variable because `a` and `b` refer into it; Lineas() builds a new map on each
        // call.
        const auto l = Lineas();
        ASSERT_EQ(l.size(), 2u);
        const auto& a = l.at(1);
        EXPECT_EQ(EnteroDe(a["ART"]), 1);
        // For a known article the name stored with it wins over the IMDLIN text "Tornillo del
        // cliente".
        EXPECT_EQ(TextoDe(a["DES"]), "Tornillo");
        EXPECT_EQ(TextoDe(a["DESEXT"]), "Tornillo");
        EXPECT_DOUBLE_EQ(RealDe(a["CAN"]), 12.5);
        EXPECT_DOUBLE_EQ(RealDe(a["PREBRU"]), 2.31);
        EXPECT_DOUBLE_EQ(RealDe(a["PRENET"]), 2.31);
        EXPECT_DOUBLE_EQ(RealDe(a["TOT"]), 28.88);  // 12.5 x 2.31 = 28.875, to cents
        EXPECT_DOUBLE_EQ(RealDe(a["IMPBRU"]), 28.88);
        EXPECT_EQ(EnteroDe(a["IVA"]), 1);
        EXPECT_EQ(TextoDe(a["CODBAR"]), kTornillo);
        EXPECT_EQ(TextoDe(a["NUMCLA"]), "1");
        EXPECT_EQ(EnteroDe(a["CLI"]), 3);
        EXPECT_EQ(EnteroDe(a["FEC"]), FechaTexto(hoy).toInt());
        const auto& b = l.at(2);
        EXPECT_EQ(EnteroDe(b["IVA"]), 2);              // the program's default VAT type
        EXPECT_DOUBLE_EQ(RealDe(b["TOT"]), 29.5);      // the amount given, not 3 x 10
        // Totals: 28.88 at 21 % and 29.50 at 10 %.
        EXPECT_DOUBLE_EQ(f.ImporteBruto->Valor().toDouble(), 58.38);
        // 28.88 x 0.21 = 6.0648, to cents 6.06, plus 29.50 x 0.10 = 2.95.
        EXPECT_DOUBLE_EQ(f.TotalIVA->Valor().toDouble(), 9.01);
        EXPECT_EQ(f.FicheroEDIImportado->Text(), nombre);
        EXPECT_EQ(f.FechaImportacionEDI->Valor().toInt(), FechaTexto(hoy).toInt());
        EXPECT_TRUE(Movido());
    }
    // What the user sees (kept when VKT_CAPTURAS names a folder), then the
    // order saved as it is.
    if (const QString capturas = qEnvironmentVariable("VKT_CAPTURAS"); !capturas.isEmpty()) {
        for (const int pagina : {0, 1, 2}) {
            f.Cuaderno->setCurrentIndex(pagina);
            f.grab().save(capturas + "/pedido_edi_" + QString::number(pagina) + ".png");
        }
        f.Cuaderno->setCurrentIndex(0);
    }
    // The import has only filled the form; the rows queried below are written by this call.
    ASSERT_TRUE(f.Barra1->Grabacion()) << av.Mensajes.join("|").toStdString();
    const auto cab = Filas("SELECT CLI, NDIR, SPED, FICEDI, FECEDI, HENTP, TOT FROM " + Tabla(42) + " WHERE COD = ?", {numero});
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_EQ(EnteroDe(cab[0][0]), 3);
    EXPECT_EQ(EnteroDe(cab[0][1]), 1);
    EXPECT_EQ(TextoDe(cab[0][2]), "4500012");
    EXPECT_EQ(TextoDe(cab[0][3]), QString(kVersion93) + ".PLA");
    EXPECT_EQ(EnteroDe(cab[0][4]), FechaTexto(hoy).toInt());
    EXPECT_EQ(EnteroDe(cab[0][5]), 570);
    // 58.38 of goods plus 9.01 of VAT.
    EXPECT_DOUBLE_EQ(RealDe(cab[0][6]), 67.39);
    const auto lin = Filas("SELECT LIN, ART, TOT FROM " + Tabla(43) + " WHERE COD = ? ORDER BY LIN", {numero});
    ASSERT_EQ(lin.size(), 2u);
    EXPECT_DOUBLE_EQ(RealDe(lin[1][2]), 29.5);
}

// Shows how far each file gets. A No, or an amount out of range, discards even the lines already
// loaded and leaves the file in place. In the total case each 9e14 is accepted alone, but their
// sum of 1.8e15 is refused when the end of the file closes the second line, so that message names
// segment LIN.
TEST_P(PedidoEDI, FicherosRechazadosAbandonadosOIncompletos) {
    TF17& f = *forma;
    const QString lin = QString("LIN|") + kTornillo;
    const struct Caso {
        const char* nombre;
        QStringList lineas;
        QHash<QString, bool> respuestas;
        const char* mensaje;  // the first message shown ("" none)
        bool movido;
        int cliente, lineas_;
        const char* fichero;  // FicheroEDIImportado afterwards
        // A negative `fecha` leaves all three values unchecked, for the cases whose outcome does
        // not depend on them.
        int fecha, fechaEntrega, hora;
    } casos[] = {
        {"trailing field on the version line", {QString(kVersion96) + "|X", "NADBY|G1", lin}, {},
         "El fichero indicado no es una orden de pedido valida / ", false, 0, 0, "", -1, 0, 0},
        {"empty file", {}, {}, "", true, 0, 0, "", -1, 0, 0},
        {"header without LIN", {kVersion96, "ORD|77|220|9", "DTM|250131|202501311545", "NADBY|G1"}, {}, "", true, 0, 0,
         "PEDIDO.PLA", -1, 0, 0},
        {"short dates", {kVersion96, "ORD|77", "DTM|250131|202501311545", "NADBY|G1", lin}, {}, "", true, 3, 1,
         "PEDIDO.PLA", 20250131, 20250131, 945},
        {"ten characters", {kVersion93, "DTM|2025013115|2025013115", "NADBY|G1", lin}, {}, "", true, 3, 1,
         "PEDIDO.PLA", 0, 0, 0},
        {"USD answered No", {kVersion96, "NADBY|G1", "CUX|USD", lin}, {{"La Moneda Indicada no es Euros", false}},
         "La Moneda Indicada no es Euros / ¿Desea Continuar?", false, 0, 0, "", -1, 0, 0},
        // A question after lines were loaded discards them too.
        {"USD after the lines answered No", {kVersion96, "NADBY|G1", lin, lin, "CUX|USD"},
         {{"La Moneda Indicada no es Euros", false}}, "La Moneda Indicada no es Euros / ¿Desea Continuar?", false, 0, 0,
         "", -1, 0, 0},
        {"USD answered Yes", {kVersion96, "NADBY|G1", "CUX|USD", lin}, {},
         "La Moneda Indicada no es Euros / ¿Desea Continuar?", true, 3, 1, "PEDIDO.PLA", -1, 0, 0},
        {"urgent order answered No", {kVersion96, "ORD|88|224|9", "NADBY|G1", lin},
         {{"Los datos son de un \"Pedido URGENTE\"", false}},
         "Los datos son de un \"Pedido URGENTE\" / Confirma continuar con la carga", false, 0, 0, "", -1, 0, 0},
        {"cancellation answered No", {kVersion96, "ORD|88|220|1", "NADBY|G1", lin},
         {{"El Pedido es una cancelacion (Nº 88)", false}},
         "El Pedido es una cancelacion (Nº 88) / Confirma Continuar con la carga", false, 0, 0, "", -1, 0, 0},
        {"no party code answered No", {kVersion96, "ORD|88|220|9", lin}, {{"No Se puede localizar el cliente", false}},
         "No Se puede localizar el cliente / ¿Desea continuar con la cargar", false, 0, 0, "", -1, 0, 0},
        {"no party code answered Yes", {kVersion96, "ORD|88|220|9", lin}, {},
         "No Se puede localizar el cliente / ¿Desea continuar con la cargar", true, 0, 1, "PEDIDO.PLA", -1, 0, 0},
        // Missing fields read as empty texts: no name code, no date, no description.
        {"short segments", {kVersion96, "ORD", "DTM", "FTX", "NADBY|G1", lin, "IMDLIN|F", "QTYLIN|21", "PRILIN"}, {},
         "", true, 3, 1, "PEDIDO.PLA", 0, 0, 0},
        // Amounts no order line holds: nothing is loaded and the file stays.
        {"quantity by price out of range", {kVersion96, "NADBY|G1", lin, "QTYLIN|21|1e10", "PRILIN|AAA|1e10"}, {},
         "Línea 5: importe fuera de rango / Segmento PRILIN", false, 0, 0, "", -1, 0, 0},
        {"amount past any number on the second line", {kVersion96, "NADBY|G1", lin, "MOALIN|5", lin, "MOALIN|1e400"},
         {}, "Línea 6: importe fuera de rango / Segmento MOALIN", false, 0, 0, "", -1, 0, 0},
        {"quantity of 1e16", {kVersion96, "NADBY|G1", lin, "QTYLIN|21|1e16"}, {},
         "Línea 4: importe fuera de rango / Segmento QTYLIN", false, 0, 0, "", -1, 0, 0},
        {"order total out of range", {kVersion96, "NADBY|G1", lin, "MOALIN|9e14", lin, "MOALIN|9e14"}, {},
         "Línea 6: importe fuera de rango / Segmento LIN", false, 0, 0, "", -1, 0, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Replaces the answers of the previous case, so a No given there cannot carry over.
        av.porPregunta = c.respuestas;
        Importar(c.lineas);
        if (std::string_view(c.mensaje).empty())
            EXPECT_TRUE(av.Mensajes.isEmpty()) << av.Mensajes.join("|").toStdString();
        else
            EXPECT_EQ(av.Mensajes.value(0), QString::fromUtf8(c.mensaje)) << av.Mensajes.join("|").toStdString();
        // Moved does not mean loaded: the empty file and the header without LIN are both moved
        // with 0 lines.
        EXPECT_EQ(Movido(), c.movido);
        if (!c.movido) EXPECT_TRUE(EnSuSitio());
        EXPECT_EQ(f.Cliente->Valor().toInt(), c.cliente);
        EXPECT_EQ(Lineas().size(), size_t(c.lineas_));
        EXPECT_EQ(f.FicheroEDIImportado->Text(), c.fichero);
        // The import date goes with the file name: `*c.fichero` is the first character, 0 for an
        // empty text. The empty file is moved but leaves neither name nor date on the form.
        EXPECT_EQ(f.FechaImportacionEDI->Valor().toInt() != 0, c.movido && *c.fichero);
        if (c.fecha >= 0) {
            EXPECT_EQ(f.Fecha->Valor().toInt(), c.fecha);
            EXPECT_EQ(f.FecEntregaPrevista->Valor().toInt(), c.fechaEntrega);
            EXPECT_EQ(f.HoraEntregaPrevista->Valor().toInt(), c.hora);
        }
        // Only a LIN fills the header.
        if (c.lineas_ == 0) EXPECT_TRUE(f.SuPedido->Text().isEmpty());
        // Every case uses the name PEDIDO.PLA. One left among the imported files would have the
        // next case's move refused.
        QFile::remove(Entrada(nombre));
        QFile::remove(Importado(nombre));
    }
}

// The order's field holds 20 characters: a longer number is cut, and said.
TEST_P(PedidoEDI, UnNumeroDePedidoLargoSeCortaConAviso) {
    // 300 characters whose last 20 are all different from X, so the expected text shows that the
    // beginning is kept and not the end.
    const QString largo = QString(280, 'X') + "0123456789ABCDEFGHIJ";
    Importar({kVersion96, "ORD|" + largo + "|220|9", "NADBY|G1", QString("LIN|") + kTornillo});
    EXPECT_EQ(av.Mensajes.value(0), QString::fromUtf8("Línea 2: el número de pedido del segmento ORD tiene más de 20 "
                                                      "caracteres / Se carga como ") +
                                        QString(20, 'X'));
    EXPECT_EQ(forma->SuPedido->Text(), QString(20, 'X'));
    EXPECT_TRUE(Movido());
    EXPECT_EQ(Lineas().size(), 1u);
}

TEST_P(PedidoEDI, LaDireccionSeEligePorLosCodigosDadosComoValores) {
    TF17& f = *forma;
    // Customer 0 and address 0 mean that no address was found. If the quote ended the code inside
    // the query, the last case would find some address instead.
    const struct {
        QStringList partes;
        int cliente, direccion;
    } casos[] = {
        {{"NADBY|G1"}, 3, 1},                 // lowest customer, then lowest address
        {{"NADBY|G1", "NADDP|R2"}, 3, 2},      // every code given on the same address
        {{"NADDP|R2", "NADIV|F1", "NADPR|P1"}, 3, 2},
        {{"NADBY|G1", "NADDP|R9"}, 0, 0},      // no address holds both
        {{"NADBY|84' OR '1'='1"}, 5, 7},      // a quote is part of the code
        {{"NADBY|x' OR '1'='1"}, 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.partes.join(",").toStdString());
        // Where no customer is found the question gets the default Yes, so the line is loaded in
        // those cases too.
        Importar(QStringList{kVersion96} + c.partes + QStringList{QString("LIN|") + kLibro});
        EXPECT_EQ(f.Cliente->Valor().toInt(), c.cliente);
        EXPECT_EQ(f.NDireccion->Valor().toInt(), c.direccion);
        EXPECT_EQ(av.Mensajes.contains("No Se puede localizar el cliente / ¿Desea continuar con la cargar"),
                  c.cliente == 0);
        EXPECT_EQ(Lineas().size(), 1u);
        QFile::remove(Importado(nombre));
    }
}

// Of two articles with one barcode the lowest code is taken, whichever the
// engine finds first (the higher one is stored first).
TEST_P(PedidoEDI, UnCodigoDeBarrasRepetidoTomaElArticuloDeMenorCodigo) {
    Fila(9, {{"COD", 12}, {"NOM", "Arandela nueva"}, {"PRE1", 1.0}, {"IVA", 1}, {"BAR", "8410000000035"}});
    Fila(9, {{"COD", 4}, {"NOM", "Arandela"}, {"PRE1", 1.0}, {"IVA", 1}, {"BAR", "8410000000035"}});
    Importar({kVersion96, "NADBY|G1", "LIN|8410000000035", "QTYLIN|21|3"});
    const auto l = Lineas();
    // Two articles match the barcode, but one LIN must still give a single order line.
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(EnteroDe(l.at(1).value("ART")), 4);
    EXPECT_EQ(TextoDe(l.at(1).value("DES")).toStdString(), "Arandela");
    EXPECT_TRUE(av.Mensajes.filter("no existe").isEmpty()) << av.Mensajes.join(" | ").toStdString();
}

TEST_P(PedidoEDI, UnArticuloDesconocidoEsUnaIncidenciaQueDecideElTraslado) {
    TF17& f = *forma;
    // The No comes first because it leaves the file in the incoming folder, where the second pass
    // writes over it. With Yes first, the file already moved would be in the way of the second
    // pass.
    for (const bool importado : {false, true}) {
        SCOPED_TRACE(importado);
        av.porPregunta = {{"Se han produccido incidencias en la importacion", importado}};
        Importar({kVersion96, "NADBY|G1", QString("LIN|") + kTornillo, "QTYLIN|21|2", "PRILIN|AAA|2.5",
                  "LIN|8499999999999", "IMDLIN|F|||Producto nuevo", "QTYLIN|21|4", "PRILIN|AAA|1.25",
                  QString("LIN|") + kLibro, "QTYLIN|21|1", "PRILIN|AAA|10"});
        // The warning names the file line being read then: the next LIN (line 10).
        EXPECT_EQ(av.Mensajes,
                  (QStringList{"Error al Cargar linea, el producto no existe (Linea : 10) / Producto nuevo",
                               "Se han produccido incidencias en la importacion / Confirma considerar importado el fichero"}));
        const auto l = Lineas();
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l.begin()->first, 1);
        EXPECT_EQ(l.rbegin()->first, 3);
        const auto& x = l.at(2);
        // An unknown article gets no VAT type either: the default type 2 is for articles that
        // exist without one.
        EXPECT_EQ(EnteroDe(x["ART"]), 0);
        EXPECT_EQ(EnteroDe(x["IVA"]), 0);
        EXPECT_EQ(TextoDe(x["DES"]), "Producto nuevo");
        EXPECT_EQ(TextoDe(x["CODBAR"]), "8499999999999");
        EXPECT_DOUBLE_EQ(RealDe(x["TOT"]), 5);
        EXPECT_EQ(EnteroDe(l.at(3)["ART"]), 2);
        // The order stays on the form either way.
        EXPECT_EQ(f.Cliente->Valor().toInt(), 3);
        // 2 x 2.5 + 4 x 1.25 + 1 x 10: the line of the unknown article counts in the total.
        EXPECT_DOUBLE_EQ(f.ImporteBruto->Valor().toDouble(), 20);
        EXPECT_EQ(Movido(), importado);
        if (!importado) EXPECT_TRUE(EnSuSitio());
    }
    // A file in the Windows code page; its texts keep every character, the
    // value-list separator "ÿ" too.
    nombre = "ANSI.PLA";
    {
        // Written by hand because Escribir encodes as UTF-8. The inner block closes the file, and
        // so flushes it, before the import reads it.
        QFile a(Entrada(nombre));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        // The bytes E9 and FF followed by a space are not valid UTF-8, so the text can only be
        // read as single-byte characters. The space also ends each hex escape; a digit or a letter
        // from a to f there would become part of it.
        a.write(QByteArray(kVersion96) + "\r\nNADBY|G1\r\nLIN|1\r\nIMDLIN|F|||Caf\xe9 \xff 1\r\nQTYLIN|21|1\r\n");
    }
    f.Barra1->HayModificacion = f.Barra2->HayModificacion = false;
    f.Barra1Funcion(7);
    ASSERT_EQ(Lineas().size(), 1u);
    // Barcode "1" belongs to no article, so the description is the file's own text and shows how
    // it was decoded.
    EXPECT_EQ(TextoDe(Lineas().at(1)["DES"]), "Café ÿ 1");
    EXPECT_EQ(TextoDe(Lineas().at(1)["DESEXT"]), "Café ÿ 1");
    EXPECT_DOUBLE_EQ(RealDe(Lineas().at(1)["CAN"]), 1);
    // A LIN without a barcode is no article, though article 3 has none.
    Importar({kVersion96, "NADBY|G1", "LIN", "IMDLIN|F|||Sin código"});
    // No LIN follows here, so the end of the file closes the line and the number is that of the
    // last line read, 4. Only the first message is compared, as PEDIDO.PLA is already among the
    // imported files from the loop above.
    EXPECT_EQ(av.Mensajes.value(0), "Error al Cargar linea, el producto no existe (Linea : 4) / Sin código");
    ASSERT_EQ(Lineas().size(), 1u);
    EXPECT_EQ(EnteroDe(Lineas().at(1)["ART"]), 0);
}

TEST_P(PedidoEDI, UnFicheroDelMismoNombreYaImportadoDejaElOrigen) {
    TF17& f = *forma;
    // Importar uses the same default name, so its move finds this file in the way.
    Escribir(Importado(nombre), {"importado antes"});
    Importar({kVersion96, "NADBY|G1", QString("LIN|") + kTornillo, "QTYLIN|21|1", "PRILIN|AAA|2.5"});
    ASSERT_EQ(av.Mensajes.size(), 1);
    EXPECT_TRUE(av.Mensajes[0].startsWith("Se han produccido un error el marcar el fichero como importado / "))
        << av.Mensajes[0].toStdString();
    EXPECT_TRUE(QFile::exists(Entrada(nombre)));
    QFile antes(Importado(nombre));
    ASSERT_TRUE(antes.open(QIODevice::ReadOnly));
    // The earlier file must come through unchanged, down to the line end that Escribir added.
    EXPECT_EQ(antes.readAll(), "importado antes\r\n");
    // The order stays loaded.
    EXPECT_EQ(Lineas().size(), 1u);
    // The name is on the form although the move failed, so a name here does not prove that the
    // file left the incoming folder.
    EXPECT_EQ(f.FicheroEDIImportado->Text(), nombre);
}

// TEST_P bodies run only for the parameters their suite is instantiated with, so a new TEST_P of
// this fixture needs no further line here.
VKT_MOTORES(PedidoEDI);

}  // namespace
