// The grouping, breakdown, settlement and report windows on screen: the
// options open them, the grouping form numbers and makes a group receipt,
// the breakdown lists its members, the settlements form ticks, saves and
// moves between settlements, and the two reports reach PDF and spreadsheet.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTest>

#include "banking/Agrupacion.h"
#include "banking/Liquidacion.h"
#include "banking/TF31.h"
#include "banking/TF31A.h"
#include "banking/TF94.h"
#include "banking/TF95.h"
#include "banking/TF97.h"
#include "banking/TF98.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/LibroOpenpyxl.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

// The mark for a set flag in columns such as COB, ANT and INCLU; an unset one holds an empty text.
const QString S = QStringLiteral("*");

// Customer 7 owns three receipts of 2026/A: 60 and 70 pending on invoice 1, and a collected
// advance of 100 on invoice 9. The expected sums below rest on them: grouping gives 60 + 70 = 130,
// settling gives 60 + 70 - 100 = 30.
class FormulariosAgrupacion : public EmpresaReglas {
protected:
    // The global parameters are reset before anything reads them and again in TearDown, so no test
    // inherits values from another. Customer 8 has no account and no receipts here; the tests use
    // it as the other customer.
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(6, 10, 15, 16, 19, 28, 99);
        empresa.App->Moneda = MoEuros;
        Fila(6, {{"COD", 2}, {"NOM", "Giro"}, {"TIP", 5}});
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}});
        Fila(10, {{"COD", 7}, {"NOM", "Ana Ruiz"}, {"CCC", "ES7921000813610123456789"}});
        Fila(10, {{"COD", 8}, {"NOM", "Luis Gil"}});
        for (int fac : {1, 2, 9}) Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", fac}, {"CLI", 7}, {"FEC", 20260100 + fac}});
        Recibo(1, 1, 60, false);
        Recibo(1, 2, 70, false);
        Recibo(9, 1, 100, true);
        RegistrarRecibos();
    }
    // The windows go first, while the company's data they work on still exists; the base class
    // takes that down last.
    void TearDown() override {
        formas.clear();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // An advance is stored as already collected: nothing pending in IMPPEN, and both COB and ANT
    // marked. A normal receipt has its full amount pending. The due date follows the receipt
    // number, so receipt 2 falls due on 20260302, and CODLIQ 0 means that no settlement holds it.
    void Recibo(int fac, int cod, double tot, bool anticipo) {
        Fila(28, {{"ANO", 2026}, {"SER", "A"}, {"FAC", fac}, {"COD", cod}, {"CLI", 7}, {"TOT", tot},
                  {"IMPPEN", anticipo ? 0.0 : tot}, {"COB", anticipo ? S : QString()}, {"ANT", anticipo ? S : QString()},
                  {"FVTO", 20260300 + cod}, {"PAG", 2}, {"CODLIQ", 0}, {"ANOLIQ", 0}, {"IMPLIQ", 0.0}});
    }
    // Opens the window of an option number and shows it. The fixture owns the window from the
    // moment it goes into formas, so the pointer returned must not be deleted and stays valid
    // until TearDown. The answer is null when no window was made or when it is not an F; callers
    // assert on it before use.
    template <class F>
    F* Abrir(int numero) {
        QWidget* w = CrearFormulario(numero);
        EXPECT_TRUE(w) << numero;
        if (!w) return nullptr;
        formas.emplace_back(w);
        w->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return dynamic_cast<F*>(w);
    }
    // Saves a picture of the window in the folder named by VKT_CAPTURAS, or in the company's own
    // folder when that is unset. The folder must exist, as saving does not create it. The name
    // does not carry the test parameter, so a later run replaces the picture of an earlier one.
    void Captura(QWidget* w, const char* nombre) {
        const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS");
        const QString ruta = carpeta.isEmpty() ? empresa.Carpeta.Fichero(QString::fromLatin1(nombre) + ".png")
                                               : QDir(carpeta).filePath(QString::fromLatin1(nombre) + ".png");
        EXPECT_TRUE(w->grab().save(ruta));
    }
    // Runs the handler for leaving a changed field directly, without moving the focus. Set the
    // value first: the handler works on what the field holds at that moment.
    static void Salir(TEntrada* e) { e->OnSalidaconCambio(nullptr); }
    // The text of a listing written to a PDF file.
    template <class F>
    QString Pdf(F* f, const char* nombre) {
        const QString ruta = empresa.Carpeta.Fichero(QString::fromLatin1(nombre));
        // The path has to be set before Listar, which takes no file name; the same path is then
        // read back.
        f->Informe1->RutaPDF = ruta;
        EXPECT_TRUE(f->Listar(report::Salida::FicheroPDF));
        return TextoPdf(ruta);
    }
    template <class F>
    QString Hoja(F* f) {
        // Receives the path of the spreadsheet from the replaced opening service, which also keeps
        // a desktop program from starting during the test.
        QString abierto;
        const auto antes = ServiciosListados().AbrirFichero;
        ServiciosListados().AbrirFichero = [&](const QString& x) {
            abierto = x;
            return true;
        };
        EXPECT_TRUE(f->Listar(report::Salida::Hoja));
        // The replacement holds a reference to a local variable, so the previous service must be
        // back before this method returns.
        ServiciosListados().AbrirFichero = antes;
        QString todo;
        LibroOpenpyxl libro(abierto);
        for (const QString& h : libro.Hojas) {
            const QJsonObject celdas = libro.Datos[h].toObject()["celdas"].toObject();
            // QJsonObject walks its keys in sorted order, which need not be the reading order of
            // the sheet. Callers should test whether a text is contained, not where it stands.
            for (auto i = celdas.begin(); i != celdas.end(); ++i) todo += i.value().toObject()["valor"].toString() + "\n";
        }
        return todo;
    }
    std::vector<std::unique_ptr<QWidget>> formas;
};

// Goes through CrearFormulario with the bare option number, so a wrong registration shows up as a
// null window or as another window's title.
TEST_P(FormulariosAgrupacion, LasOpcionesAbrenSusVentanas) {
    const std::pair<int, const char*> casos[] = {{94, "Acceso a Recibos"},
                                                 {95, "Liquidaciones de clientes"},
                                                 {97, "Informe de Liquidaciones de clientes"},
                                                 {98, "Informe de Agrupaciones de Recibos"}};
    for (auto [n, titulo] : casos) {
        QWidget* w = Abrir<QWidget>(n);
        ASSERT_TRUE(w) << n;
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titulo));
        // The temporary string lives until the end of this statement, which is long enough for
        // Captura to use its characters.
        Captura(w, ("opcion_" + std::to_string(n)).c_str());
    }
}

// Walks one window through its whole life, so the order of the steps matters: each block starts
// from the customer, ticks and key left by the one before. Function 5 of the bar loads the
// candidates and function 1 makes the group receipt. Messages are recorded as "text / detail", and
// takeLast removes the one checked so that the next check cannot match it again.
TEST_P(FormulariosAgrupacion, TF94NumeraElReciboAgrupadoYAgrupaLosMarcados) {
    auto* f = Abrir<TF94>(94);
    ASSERT_TRUE(f);
    const auto E = [&](const char* n) { return f->Controles[n]; };
    EXPECT_EQ(E("AnoNuevo")->Ve(), AnoActual());
    f->Barra1Funcion(5);
    EXPECT_EQ(avisos.Mensajes.takeLast(), "Faltan datos para comenzar el proceso / Introduzca el cliente");
    E("Cliente")->SetVe(7);
    Salir(E("Cliente"));
    EXPECT_EQ(E("Iban1")->Text(), "ES7921000813610123456789");
    f->Barra1Funcion(5);
    // The collected advance is no candidate.
    ASSERT_EQ(f->FicTemporal->RecordCount(), 2);
    f->MarcarLinea(1);
    EXPECT_DOUBLE_EQ(E("Importe")->V(), 60.0);
    f->BitBtn1Click();
    EXPECT_DOUBLE_EQ(E("Importe")->V(), 70.0);
    f->MarcarLinea(1);
    EXPECT_DOUBLE_EQ(E("Importe")->V(), 130.0);
    // A change of customer answered No keeps the customer, its IBAN and its list.
    avisos.Respuesta = false;
    E("Cliente")->SetVe(8);
    Salir(E("Cliente"));
    EXPECT_EQ(E("Cliente")->Ve(), 7);
    EXPECT_EQ(f->FicTemporal->RecordCount(), 2);
    EXPECT_EQ(E("Iban1")->Text(), "ES7921000813610123456789");
    // Without this reset the No given above would also answer the questions that follow.
    avisos.Respuesta.reset();
    // The series proposes the next receipt of invoice 0, whatever invoice was typed.
    E("AnoNuevo")->SetVe(2026);
    E("Factura")->SetVe(1);
    E("Serie")->SetText("A");
    Salir(E("Serie"));
    EXPECT_EQ(E("Factura")->Ve(), 0);
    EXPECT_EQ(E("Recibo")->Ve(), 1);
    // A number taken or too long for the key is refused.
    E("Factura")->SetVe(1);
    E("Recibo")->SetVe(2);
    Salir(E("Recibo"));
    EXPECT_EQ(avisos.Mensajes.takeLast(), "El recibo ya existe / ");
    EXPECT_EQ(E("Recibo")->Ve(), 3);
    E("Factura")->SetVe(0);
    E("Recibo")->SetVe(123456);
    Salir(E("Recibo"));
    EXPECT_EQ(E("Recibo")->Ve(), 0);
    f->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes.takeLast(), "Faltan datos nuevo recibo a generar / ");
    E("Recibo")->SetVe(1);
    E("FPago")->SetVe(2);
    E("FechaVto")->SetVf(20260430);
    Captura(f, "tf94_agrupacion");
    // The Yes must be set before function 1, which asks for confirmation; the question itself is
    // recorded among the messages.
    avisos.Respuesta = true;
    f->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes.takeLast(), QString::fromUtf8("¿Confirmar Agrupar los Recibos?") + " / ");
    EXPECT_EQ(Filas("SELECT TOT, IMPPEN FROM " + Tabla(28) + " WHERE FAC = 0 AND COD = 1")[0],
              (QVariantList{130.0, 130.0}));
    // Both members carry the key of their group in TEXTO: the year, the series padded to five
    // characters, then thirteen digits for invoice 0 and receipt 1.
    EXPECT_EQ(Contar(28, "TEXTO = '2026A    0000000000001'"), 2);
    // Back to an empty window.
    EXPECT_EQ(E("Cliente")->Ve(), 0);
    EXPECT_EQ(f->FicTemporal->RecordCount(), 0);
    EXPECT_EQ(E("AnoNuevo")->Ve(), AnoActual());
}

TEST_P(FormulariosAgrupacion, ElDesgloseTitulaElReciboSinLaFacturaYListaSusMiembros) {
    // The members are linked by writing the group's key by hand. The fixture has no row for
    // receipt 2015/A/12/3 itself, so the window has to find its lines through that key alone.
    for (int cod : {1, 2})
        Insertar("UPDATE " + Tabla(28) + " SET TEXTO = ? WHERE FAC = 1 AND COD = ?",
                 {ClaveAgrupacionRecibo(2015, "A", 12, 3), cod});
    // This window lives on the stack and has no parent, so it stays out of formas and is destroyed
    // when the test ends.
    TF31A d(ClaveRecibo{2015, "A", 12, 3}, nullptr);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), "Desglose del recibo");
    EXPECT_EQ(d.Label1->text(), QString::fromUtf8("Desglose del recibo Nº: 2015/A/3"));
    ASSERT_EQ(d.Tabla1->NumeroFilas(), 2);
    // TextoCelda counts rows and columns from 0, unlike MarcarLinea, which counts from 1.
    EXPECT_EQ(d.Tabla1->TextoCelda(0, 5), "Ana Ruiz");
    EXPECT_EQ(d.Tabla1->TextoCelda(1, 8), "70,00");
    Captura(&d, "tf31a_desglose");
}

// Two settlements are saved, then the window moves between them. The collected advance is a
// candidate here, unlike in the grouping window, and it counts against the pending receipts: 60 +
// 70 - 100 = 30.
TEST_P(FormulariosAgrupacion, TF95MarcaGrabaYSeMueveEntreLiquidaciones) {
    auto* f = Abrir<TF95>(95);
    ASSERT_TRUE(f);
    const auto E = [&](const char* n) { return f->Controles[n]; };
    EXPECT_EQ(E("AnoLiquidacion")->Ve(), AnoActual());
    E("AnoLiquidacion")->SetVe(2026);
    f->Barra1Funcion(3);
    E("Cliente")->SetVe(7);
    Salir(E("Cliente"));
    f->Barra1Funcion(5);
    ASSERT_EQ(f->FicTemporal->RecordCount(), 3);
    for (int lin : {1, 2, 3}) f->MarcarLinea(lin);
    EXPECT_DOUBLE_EQ(E("Saldo")->V(), 30.0);
    // Without the receipt of 70 the advance exceeds what is pending: 60 - 100 = -40. The line is
    // ticked again below, because the save is checked with the balance of 30.
    f->MarcarLinea(2);
    EXPECT_DOUBLE_EQ(E("TotalPendiente")->V(), 60.0);
    EXPECT_DOUBLE_EQ(E("Saldo")->V(), -40.0);
    f->MarcarLinea(2);
    Captura(f, "tf95_liquidacion");
    ASSERT_TRUE(f->GrabarLiquidacion()) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(Contar(99), 1);
    // The advance of 100 covers the receipt of 60 and 40 of the one of 70. That receipt keeps 30
    // in TOT, while IMPLIQ holds the 70 it had before.
    EXPECT_EQ(Filas("SELECT TOT, IMPLIQ FROM " + Tabla(28) + " WHERE FAC = 1 AND COD = 2")[0], (QVariantList{30.0, 70.0}));
    // A second settlement of another customer's advance, then back and forth.
    Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 5}, {"CLI", 8}, {"FEC", 20260105}});
    // A receipt of 20 and an advance of 20 cancel out, so this second settlement has a balance of
    // zero and must still be saved.
    Fila(28, {{"ANO", 2026}, {"SER", "A"}, {"FAC", 5}, {"COD", 1}, {"CLI", 8}, {"TOT", 20.0}, {"IMPPEN", 20.0}});
    Fila(28, {{"ANO", 2026}, {"SER", "A"}, {"FAC", 5}, {"COD", 2}, {"CLI", 8}, {"TOT", 20.0}, {"COB", S}, {"ANT", S}});
    E("Cliente")->SetVe(8);
    Salir(E("Cliente"));
    f->Barra1Funcion(5);
    f->MarcarLinea(1);
    f->MarcarLinea(2);
    ASSERT_TRUE(f->GrabarLiquidacion());
    f->VerLiquidacion(2026, 2);
    EXPECT_EQ(E("Cliente")->Ve(), 8);
    EXPECT_EQ(f->FicTemporal->RecordCount(), 2);
    // Toggling one loaded line is enough to count as a change; the tick is not saved.
    f->MarcarLinea(1);
    // Moving with a changed tick asks first; No stays.
    avisos.Respuesta = false;
    f->Barra1Funcion(9);
    EXPECT_EQ(avisos.Mensajes.takeLast(), QString::fromUtf8("El Registro se ha modificado y no ha realizar la grabación / "
                                                            "¿Confirma ir al registro anterior?"));
    EXPECT_EQ(E("CodLiquidacion")->Ve(), 2);
    avisos.Respuesta = true;
    // Function 9 goes to the previous settlement and 11 to the next. Answering Yes drops the
    // changed tick. The balance shown is again 30, although the receipt of 70 now has a TOT of 30.
    f->Barra1Funcion(9);
    EXPECT_EQ(E("CodLiquidacion")->Ve(), 1);
    EXPECT_EQ(E("Cliente")->Ve(), 7);
    EXPECT_EQ(f->FicTemporal->RecordCount(), 3);
    EXPECT_DOUBLE_EQ(E("Saldo")->V(), 30.0);
    f->Barra1Funcion(11);
    EXPECT_EQ(E("CodLiquidacion")->Ve(), 2);
    // The delete undoes it.
    avisos.Respuesta = true;
    ASSERT_TRUE(f->BorrarLiquidacion());
    EXPECT_EQ(Contar(99), 1);
    // Deleting a settlement releases its receipts as well as removing its row: none of customer 8
    // may keep a settlement number.
    EXPECT_EQ(Contar(28, "CLI = 8 AND CODLIQ <> 0"), 0);
}

TEST_P(FormulariosAgrupacion, ElInformeDeLiquidacionesMuestraImportesAntesYDespues) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    auto t = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacionLiquidacion));
    t->CrearTabla();
    LeerCandidatosLiquidacion(*t, 7);
    // The commas make the three calls one loop body; Edit has to come before the value and Post
    // after it, on each row.
    for (t->First(); !t->Eof(); t->Next()) t->Edit(), t->SetValor("INCLU", S), t->Post();
    DatosLiquidacion d{2026, 0, 20260420, 7};
    // A false answer means success here. The number goes in as 0 and the settlement gets number 1,
    // which the report prints as 2026.1.
    ASSERT_FALSE(GrabarLiquidacion(d, *t));
    auto* f = Abrir<TF97>(97);
    ASSERT_TRUE(f);
    f->Controles["FechaFinal"]->SetVf(20261231);
    const QString texto = Pdf(f, "liquidaciones.pdf");
    for (const char* c : {"Informe de Liquidaciones de Clientes", "A 31/12/2026", "Cliente: 7", "Ana Ruiz",
                          "Liquidación: 2026.1", "Fecha: 20/04/2026", "Tot.Original", "Nuevo Imp.", "70,00", "30,00",
                          "60,00", "Giro"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c << "\n" << texto.toStdString();
    // The reduced receipt: 70,00 before and 30,00 after, on its line.
    bool linea = false;
    // Both amounts must stand on one line of text, since either could also appear elsewhere in the
    // listing.
    for (const QString& l : texto.split('\n')) linea |= l.contains("70,00") && l.contains("30,00");
    EXPECT_TRUE(linea) << texto.toStdString();
    // The PDF checks above have already run by now; a missing library skips just the spreadsheet
    // part.
    if (!HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed";
    const QString hoja = Hoja(f);
    EXPECT_TRUE(hoja.contains("2026.1")) << hoja.toStdString();
    // The PDF prints these captions before the values, while the sheet must hold the bare value,
    // such as 2026.1.
    for (const char* prefijo : {"Cliente: ", "Liquidación: ", "Fecha: "})
        EXPECT_FALSE(hoja.contains(QString::fromUtf8(prefijo))) << prefijo << "\n" << hoja.toStdString();
}

TEST_P(FormulariosAgrupacion, ElInformeDeAgrupacionesLlevaSusCabecerasYPrefijos) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    // Two groups of one customer, receipts 9 and 10: listed in the text order of REC, 10 first.
    NuevoReciboAgrupado r;
    r.Clave = {2026, "A", 0, 10};
    r.Cliente = 7, r.FormaPago = 2, r.FechaVto = 20260430, r.Importe = 60;
    int libre = 0;
    ASSERT_EQ(AgruparRecibos(r, {{2026, "A", 1, 1}}, libre), ResultadoAgrupacion::Hecha);
    // The other fields of the request stay as they were; just the receipt number and the amount
    // change for the second group.
    r.Clave.Recibo = 9, r.Importe = 70;
    ASSERT_EQ(AgruparRecibos(r, {{2026, "A", 1, 2}}, libre), ResultadoAgrupacion::Hecha);
    auto* f = Abrir<TF98>(98);
    ASSERT_TRUE(f);
    f->Controles["FechaFinal"]->SetVf(20261231);
    const QString texto = Pdf(f, "agrupaciones.pdf");
    for (const char* c : {"Informe de Agrupaciones de Recibos", "Vencimiento A 31/12/2026", "Cliente: 7",
                          "Recibo Agrupado: 2026.A.0.10", "Recibo Agrupado: 2026.A.0.9", "60,00", "70,00", "30/04/2026"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(c))) << c << "\n" << texto.toStdString();
    // As text "10" sorts before "9". A missing text would give position -1 and pass this
    // comparison, so the loop above, which requires both texts, has to stay.
    EXPECT_LT(texto.indexOf("2026.A.0.10"), texto.indexOf("2026.A.0.9")) << texto.toStdString();
    if (!HayOpenpyxl()) GTEST_SKIP() << "python3-openpyxl not installed";
    const QString hoja = Hoja(f);
    EXPECT_TRUE(hoja.contains("2026.A.0.10")) << hoja.toStdString();
    for (const char* prefijo : {"Cliente: ", "Recibo Agrupado: "})
        EXPECT_FALSE(hoja.contains(QString::fromUtf8(prefijo))) << prefijo << "\n" << hoja.toStdString();
}

VKT_MOTORES(FormulariosAgrupacion);

}  // namespace
}  // namespace vkt::test
