/*
 * Runs batch windows against a prepared company and records what they would print. SetUp builds
 * the data and replaces the print services with lambdas; those for documents and receipts turn
 * their arguments into a LlamadaImpresion and hand it to Anotar, which stores it and answers
 * whether it printed. A test adds invoices with Factura, opens a window with Abrir, works it and
 * compares Llamadas. The lambdas capture the fixture, so TearDown has to withdraw them before it
 * is destroyed.
 */
#pragma once
// The company of the batch windows' tests: the files they read, three
// invoice series with print-model records of their own (A prints on model 7,
// B on model 8, C has none), delivery-note series AL, customers with and
// without addresses, copies and valued marks, and the print processes
// replaced by a recorder that keeps every call (a PDF asked for is written
// as a real one-page PDF). Everything is put back after each test.
#include <gtest/gtest.h>

#include <QDir>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTest>
#include <memory>

#include "platform/os/Rutas.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "rules/EmpresaReglas.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

using Campos = std::vector<std::pair<const char*, QVariant>>;

// One call of a print process, as the batch window made it.
struct LlamadaImpresion {
    // SetUp fills these fields by position, so a change of order here must be made in its lambdas
    // too. Serie stays empty for presupuesto and pedido.
    QString Proceso;  // "factura", "albaran", "presupuesto", "pedido", "recibo"
    int Ano = 0;
    QString Serie;
    // Quinto is the valued flag of albaran and pedido as 0 or 1, the extra integer of presupuesto,
    // and 0 for the rest.
    int Codigo = 0, Recibo = 0, Modelo = 0, Copias = 0, Quinto = 0, Salida = 0;
    QString Mail, Asunto;
    // Invoice A 5 of 2015 on model 7 with 2 copies and output 0 reads "factura 2015/A/5 m7 c2 q0
    // s0". Receipt 1 of it starts "recibo 2015/A/5.1", and a quotation without series "presupuesto
    // 2015//5". Asunto appears only when Mail is not empty.
    QString Texto() const {
        return Proceso + " " + QString::number(Ano) + "/" + Serie + "/" + QString::number(Codigo) +
               (Recibo ? "." + QString::number(Recibo) : QString()) + " m" + QString::number(Modelo) + " c" +
               QString::number(Copias) + " q" + QString::number(Quinto) + " s" + QString::number(Salida) +
               (Mail.isEmpty() ? QString() : " " + Mail + " [" + Asunto + "]");
    }
};

class LotesPrueba : public EmpresaReglas {
protected:
    void SetUp() override {
        // Kept before anything can skip: the tear-down puts it back in any case.
        guardado_ = ServiciosLotes();
        ParametrosActual() = RParametrosActual{};
        ParametrosImpresion() = RParametrosImpresion{};
        if (!Preparar({1, 5, 6, 7, 10, 11, 15, 17, 19, 28, 35, 38, 40, 42, 44, 103, 124}))
            GTEST_SKIP() << motivo_;
        empresa.App->Moneda = MoEuros;
        empresa.App->BDatos = "EMP";
        // A Windows path as the program keeps it; the line below makes the same folders, without
        // the drive, under the company's own folder.
        empresa.App->RutaTemporalesC = "C:\\LOCAL\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL/TEMP");
        // The workstation's store of temporary files, with the payments' work file.
        TAplicacion& app = *empresa.App;
        app.ConexionTemporales = db::TConexion::SQLite(empresa.Carpeta.Fichero("temporales.db3"));
        app.FicherosTemporalesSqlIte.push_back(402);
        auto f402 = std::make_unique<TFichero>();
        f402->Numero = 402;
        f402->Nombre = app.NombreTabla(402);
        f402->Temporal = true;
        // The definition and the table created further down take their columns from the same
        // catalogue, which keeps them in step.
        for (const CampoCatalogo& c : CamposDeCatalogo(402))
            f402->AnadirCampo(c.Campo, QString(), c.Tipo, c.Clave, c.Longitud, c.Orden);
        app.DefinicionFichero.push_back(std::move(f402));
        // Kept equal to the size of the list, so it has to follow the push_back.
        app.NumeroDefinicionesFicheros = int(app.DefinicionFichero.size());
        for (const QString& s : SentenciasCrearTabla(app.ConexionTemporales->Dialecto(), app.NombreTabla(402),
                                                     CamposDeCatalogo(402)))
            app.ConexionTemporales->Ejecutar(s);
        // The processes go by position: invoice, delivery note, quotation, order, electronic
        // invoice and list of errors. The last text of the first four is not recorded.
        EstablecerImpresionLotes(
            [this](int a, const QString& s, int c, int m, int k, report::Salida sal, const QString& mail, const QString& as,
                   const QString&) { return Anotar({"factura", a, s, c, 0, m, k, 0, report::NumeroImpresion(sal), mail, as}); },
            [this](int a, const QString& s, int c, int m, int k, bool v, report::Salida sal, const QString& mail,
                   const QString& as, const QString&) {
                return Anotar({"albaran", a, s, c, 0, m, k, v, report::NumeroImpresion(sal), mail, as});
            },
            [this](int a, int c, int m, int k, int si, report::Salida sal, const QString& mail, const QString& as,
                   const QString&) { return Anotar({"presupuesto", a, "", c, 0, m, k, si, report::NumeroImpresion(sal), mail, as}); },
            [this](int a, int c, int m, int k, bool v, report::Salida sal, const QString& mail, const QString& as,
                   const QString&) { return Anotar({"pedido", a, "", c, 0, m, k, v, report::NumeroImpresion(sal), mail, as}); },
            [this](int a, const QString& s, int c, QStringList& e, bool) {
                // Kept apart from llamadas, as "2015.A.5". The caller's error list is replaced by
                // erroresFacturae, so a test fills that one beforehand to make the invoice fail.
                facturae << QString::number(a) + "." + s + "." + QString::number(c);
                e = erroresFacturae;
            },
            [this](const QString& t, const QStringList& e) { listadoErrores = t + ": " + e.join(" | "); });
        RegistrarLotesRecibos([this](int a, const QString& s, int f, int r, int m) {
            // Here f is the invoice number, stored as Codigo, and r the receipt; copies, Quinto
            // and output are not passed and stay 0.
            return Anotar({"recibo", a, s, f, r, m, 0, 0, 0, {}, {}});
        });
        ServiciosListados().Previsualizar = [this](const report::TDocumento&, TInforme& i) { previsualizados << i.Titulo; };
        // MODIMP leads to the record of file 124 with that COD, whose NIMP is the model: A goes by
        // 1 to 7, B and AL by 2 to 8, and C has 0, which matches no record.
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}, {"TIP", 2}, {"MODIMP", 1}});
        Fila(15, {{"COD", "B"}, {"NOM", "Serie B"}, {"TIP", 2}, {"MODIMP", 2}});
        Fila(15, {{"COD", "C"}, {"NOM", "Serie C"}, {"TIP", 2}, {"MODIMP", 0}});
        Fila(15, {{"COD", "AL"}, {"NOM", "Albaranes"}, {"TIP", 1}, {"MODIMP", 2}});
        Fila(124, {{"COD", 1}, {"DES", "Uno"}, {"MODIMP", 2}, {"NIMP", 7}, {"COPALB", 2}, {"ALBVAL", "*"}});
        Fila(124, {{"COD", 2}, {"DES", "Dos"}, {"MODIMP", 2}, {"NIMP", 8}, {"COPALB", 4}});
        Fila(10, {{"COD", 7}, {"NOM", "Ferretería Sol"}, {"MAIL", "sol@vkt.example"}, {"FACE", "*"}});
        // Delivery-note copies are 3 here but 2 and 4 in the records of file 124, so the number
        // recorded tells which source was used.
        Fila(10, {{"COD", 8}, {"NOM", "Bazar Luna"}, {"MAIL", "luna@vkt.example"}, {"COPFAC", 3}, {"COPALB", 3},
                  {"ALBVAL", "*"}, {"PEDVAL", "*"}, {"COPPRE", 5}});
        Fila(10, {{"COD", 9}, {"NOM", "Sin Correo"}});
    }
    void TearDown() override {
        ServiciosLotes() = guardado_;
        ServiciosListados() = {};
        ParametrosActual() = RParametrosActual{};
        ParametrosImpresion() = RParametrosImpresion{};
        EmpresaReglas::TearDown();
    }
    // The call is stored before Imprime is asked, so a refused one is listed too, though it leaves
    // no PDF.
    bool Anotar(const LlamadaImpresion& l) {
        llamadas.push_back(l);
        if (!Imprime(l)) return false;
        // With this output Mail holds the folder and Asunto the file name without extension.
        if (l.Salida == 12) {
            // The PDF of the invoice, where the print process writes it.
            QDir().mkpath(os::RutaReal(l.Mail));
            QPdfWriter w(QDir(os::RutaReal(l.Mail)).filePath(l.Asunto + ".PDF"));
            w.setPageSize(QPageSize(QPageSize::A4));
            // The page size is set before painting begins, as it would not change a page already
            // started. The painter, declared after the writer, is destroyed first and so finishes
            // the file.
            QPainter p(&w);
            p.drawText(100, 100, "Factura " + l.Serie + QString::number(l.Codigo));
        }
        return true;
    }
    QStringList Llamadas() const {
        QStringList r;
        for (const auto& l : llamadas) r << l.Texto();
        return r;
    }
    // A failed ASSERT_TRUE leaves this function but not the test that called it, which goes on
    // unless it checks for the failure.
    template <class T>
    void Abrir(int Numero, std::unique_ptr<T>& forma) {
        forma.reset(dynamic_cast<T*>(CrearFormulario(Numero)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    // The date follows the number: invoice 5 is dated 20150115, and numbers above 21 run past the
    // end of January. Another ano changes ANO but not FEC.
    void Factura(const char* ser, int cod, int cli, const Campos& extra = {}, int ano = 2015) {
        Campos c{{"ANO", ano}, {"SER", ser}, {"COD", cod}, {"CLI", cli}, {"FEC", 20150110 + cod},
                 {"NOM", "Cliente " + QString::number(cli)}, {"TOT", 121.0}};
        for (const auto& e : extra) c.push_back(e);
        Fila(19, c);
    }
    static QString Captura(QWidget& w, const QString& nombre) {
        const QString carpeta =
            qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
        const QString ruta = carpeta + "/" + nombre;
        w.grab().save(ruta);
        return ruta;
    }

    ServiciosLotesDef guardado_;
    std::vector<LlamadaImpresion> llamadas;
    // A test replaces this to make chosen calls fail, for instance by looking at Codigo.
    std::function<bool(const LlamadaImpresion&)> Imprime = [](const LlamadaImpresion&) { return true; };
    QStringList facturae, erroresFacturae, previsualizados;
    // Holds the latest list alone, as its title, a colon and the errors joined by " | ".
    QString listadoErrores;
};

}  // namespace vkt::test
