// The output of the delivery notes form on desktop tables and Firebird: the
// invoice of a note from its invoicing dialog, its collections from the
// collection dialog, its print (saved first or not, copies, valued flag,
// output chosen, printed mark) and its ticket; the real outputs: the PDF read
// back, the e-mail at the local mail server and the job on the local print
// queue.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include "comun/CorreoPrueba.h"
#include "comun/Entorno.h"
#include "controls/Entrada.h"
#include "data/TablasFichero.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Avisos.h"
#include "printing/EmpresaImpresion.h"
#include "printing/Impresion.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/EnvioCorreo.h"
#include "rules/EmpresaReglas.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/DocumentoVentaPrueba.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF15.h"
#include "sales/TF15A.h"
#include "sales/TF15C.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// One call of a print hook.
struct Impresion {
    // One record serves the three hooks; salida holds the number NumeroImpresion gives for the
    // chosen output, and stays 0 for tickets, whose hook receives no output.
    int ano = 0, cod = 0, modelo = 0, copias = 0, salida = 0;
    QString ser, mail, asunto;
    bool valorado = false;
};

// Each test starts with the form open over freshly filled tables. The print hooks store their
// arguments in albaranes, facturas and tiques instead of printing, and the notices go to av, so a
// test drives the form and then reads these lists and the tables.
class SalidaAlbaranes : public EmpresaReglas {
protected:
    void SetUp() override {
        // Both parameter sets are shared by the whole process, so they start from defaults here
        // and go back to them in TearDown; otherwise a model or series set by one test would reach
        // the next.
        ParametrosActual() = RParametrosActual{};
        ParametrosImpresion() = RParametrosImpresion{};
        ParametrosActual().SerieAlbaranesClientes = QStringLiteral("A");
        ParametrosActual().AlmacenDefecto = 2;
        ParametrosActual().ModeloImpreso = 7;
        ParametrosActual().CopiasAlb = 1;
        // The list names the tables the form and its services work on. When the engine cannot be
        // prepared the skip leaves SetUp at once, so forma stays empty, which TearDown accepts.
        if (!Preparar({4, 6, 7, 107, 117, 9, 10, 14, 15, 16, 17, 18, 21, 22, 42, 43, 45, 46, 54, 64, 103, 111, 113, 124,
                       125, 47, 48, 25, 26, 56, 58, 408, 70, 34, 102, 112, 114, 27, 28, 19, 20, 135, 53, 23, 24}))
            GTEST_SKIP() << motivo_;
        empresa.App->Moneda = MoEuros;
        // The 21 % rate gives the totals used below: 4 screws at 2.50 are 10.00, and with VAT
        // 12.10.
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
        Fila(7, {{"COD", 2}, {"NOM", "Caja"}, {"CTACON", "5700000001"}});
        // A and B are delivery note series (TIP 1) and F is the invoice series (TIP 2). B has no
        // VAT mark, which gives round totals in the collection test.
        Fila(15, {{"COD", "A"}, {"NOM", "Albaranes"}, {"TIP", 1}, {"IVA", "*"}});
        Fila(15, {{"COD", "B"}, {"NOM", "Sin IVA"}, {"TIP", 1}, {"IVA", ""}});
        Fila(15, {{"COD", "F"}, {"NOM", "Facturas"}, {"TIP", 2}, {"IVA", "*"}});
        Fila(45, {{"COD", 2}, {"NOM", "Tienda"}});
        // The address in MAIL is the one the output dialog must propose and the one the real
        // e-mail is checked against.
        Fila(10, {{"COD", 1}, {"NOM", "Ferretería Sol"}, {"NIF", "B12345678"}, {"PAG", 1}, {"REGFIS", 0}, {"TAR", 1},
                  {"DTO", 0.0}, {"RIESGO", 0.0}, {"DIR", "Calle Mayor 1"}, {"POB", "Teruel"},
                  {"MAIL", "compras@sol.example"}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"PRE1", 2.5}, {"IVA", 1}});
        Fila(9, {{"COD", 3}, {"NOM", "Saco"}, {"PRE1", 10.0}, {"IVA", 1}});
        ui::EstablecerServicioAvisos(&av);
        // The hooks capture the fixture itself, so TearDown has to remove them before this object
        // is destroyed.
        EstablecerImprimirAlbaran([this](int a, const QString& s, int c, int m, int co, bool v, report::Salida sal,
                                         const QString& mail, const QString& asunto, const QString&) {
            albaranes.push_back({a, c, m, co, report::NumeroImpresion(sal), s, mail, asunto, v});
            return true;
        });
        // The last three texts are ignored, and valorado is stored as true because this hook has
        // no such argument.
        EstablecerImprimirFactura([this](int a, const QString& s, int c, int m, int co, report::Salida sal, const QString&,
                                         const QString&, const QString&) {
            facturas.push_back({a, c, m, co, report::NumeroImpresion(sal), s, {}, {}, true});
            return true;
        });
        // This hook answers false where the other two answer true; the ticket test expects the
        // note to be marked as printed all the same.
        EstablecerImprimirFacturaSimplificadaAlbaran([this](int a, const QString& s, int c, int m, int co) {
            tiques.push_back({a, c, m, co, 0, s, {}, {}, false});
            return false;
        });
        // Registration goes before Abrir, which asks the form registry for number 15.
        RegistrarAlbaranes();
        Abrir();
    }
    // Reverse order of SetUp: the form goes first, while the hooks, parameters and database it may
    // use are still in place, and the base class closes last.
    void TearDown() override {
        forma.reset();
        EstablecerImprimirAlbaran(nullptr);
        EstablecerImprimirFactura(nullptr);
        EstablecerImprimirFacturaSimplificadaAlbaran(nullptr);
        ParametrosActual() = RParametrosActual{};
        ParametrosImpresion() = RParametrosImpresion{};
        EmpresaReglas::TearDown();
    }
    // A failed ASSERT only leaves this helper. As it is the last call of SetUp, googletest then
    // sees the fatal failure and does not run the test body.
    void Abrir() {
        // The cast is not checked at run time, so it relies on number 15 being registered as a
        // TF15.
        forma.reset(static_cast<TF15*>(CrearFormulario(15)));
        ASSERT_TRUE(forma) << av.Mensajes.join("|").toStdString();
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    int Numero() const { return forma->Codigo->Valor().toInt(); }
    // The customer goes first, then the lines, each given as article code and quantity.
    void Teclear(int cliente, const std::vector<std::pair<QString, double>>& lineas) {
        TeclearClienteDocumento(*forma, cliente, avisosCliente);
        TeclearLineasDocumento(*forma, lineas);
    }
    // Reads a note the way a user does: each key field gets its value and is then left, series (2)
    // before number (3). The year is not touched, so it stays as the form has it. A number that is
    // not stored leaves a new note ready to fill in, as the collection test does with series B.
    void Leer(const QString& serie, int codigo) {
        forma->Serie->SetValor(serie);
        forma->Barra1->SalidaCampoClave(2, forma->Serie);
        forma->Codigo->SetValor(codigo);
        forma->Barra1->SalidaCampoClave(3, forma->Codigo);
    }
    // A note of customer 1 stored through the form (4 screws: 12.10); its number.
    int Guardado(const std::vector<std::pair<QString, double>>& lineas = {{"1", 4}}) {
        // The number is taken before saving, while the form still shows this note. The save is
        // checked with EXPECT because a fatal assertion cannot be used in a function that returns
        // a value.
        const int n = Numero();
        Teclear(1, lineas);
        EXPECT_TRUE(forma->Barra1->Grabacion()) << Todo().toStdString();
        return n;
    }
    QString Todo() const { return av.Mensajes.join("|"); }
    QString Campo17(const char* campo, int cod, const QString& serie = "A") {
        const auto f = Filas("SELECT " + QString::fromLatin1(campo) + " FROM " + Tabla(17) +
                                 " WHERE ANO = ? AND SER = ? AND COD = ?",
                             {AnoActual(), serie, cod});
        return f.empty() ? QStringLiteral("<none>") : TextoDe(f[0][0]).trimmed();
    }
    // Function 8 with the invoicing dialog driven by Hacer.
    void Facturar(const std::function<void(TF15A&)>& Hacer) {
        // The callback is removed once the function returns, because the tests pass lambdas that
        // refer to their own local variables.
        forma->DialogoFacturacion = Hacer;
        forma->Barra1Funcion(8);
        forma->DialogoFacturacion = nullptr;
    }
    void Cobrar(const std::function<void(TF15C&)>& Hacer) {
        forma->DialogoCobro = Hacer;
        forma->Barra1Funcion(13);
        forma->DialogoCobro = nullptr;
    }
    // Setting the value does not stand for leaving the field, so the exit handler is called
    // directly, even if the value is the same as before.
    static void Salir(TEntrada* e, const QVariant& v) {
        e->SetValor(v);
        if (e->OnSalidaconCambio) e->OnSalidaconCambio(e);
    }

    // Answers questions without a user: the question is noted, then its first line is looked up in
    // porPregunta, and respuesta applies when it has no entry there. The default passed in si is
    // noted but does not decide the answer.
    struct Respuestas : AvisosEnLista {
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return porPregunta.value(l1, respuesta);
        }
        bool respuesta = true;
        QHash<QString, bool> porPregunta;
    } av;
    QStringList avisosCliente;
    std::vector<Impresion> albaranes, facturas, tiques;
    // Declared after av and the lists, so even without TearDown the form would be destroyed before
    // what its notices and hooks write to.
    std::unique_ptr<TF15> forma;
};

// ---- invoicing dialog ----

TEST_P(SalidaAlbaranes, FacturacionPropuestasYNumeroExistente) {
    // Without a default invoice series: the series is asked for first.
    bool visto = false;
    // The checks live inside the callback, so visto is needed to prove that the dialog opened;
    // without it a dialog that failed to open would pass unnoticed.
    Facturar([&](TF15A& d) {
        visto = true;
        EXPECT_EQ(d.windowTitle(), "Facturación de Albarán");
        EXPECT_EQ(d.AnoAux->Valor().toInt(), AnoActual());
        EXPECT_TRUE(d.SerAux->Text().trimmed().isEmpty());
        EXPECT_EQ(d.FacturaAux->Valor().toInt(), 0);
        EXPECT_EQ(d.FechaAux->Valor().toInt(), Hoy());
        EXPECT_EQ(d.ImprimirFactura->Text(), "*");
        // The focus may sit on an inner editor of the field, so a child of SerAux is accepted as
        // well.
        EXPECT_TRUE(d.focusWidget() == d.SerAux || d.SerAux->isAncestorOf(d.focusWidget()));
        // Function 1 without a number asks for the data.
        d.Barra1Funcion(1);
        EXPECT_TRUE(av.Mensajes.contains("Faltan datos para generar la factura / ")) << Todo().toStdString();
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_TRUE(visto);
    // Leaving the dialog without accepting must not leave the form with an invoice pending.
    EXPECT_FALSE(forma->CrearFactura);

    // With F/1 and F/2 stored the dialog has to propose 3, and typing 1 meets an invoice that
    // exists.
    Fila(19, {{"ANO", AnoActual()}, {"SER", "F"}, {"COD", 1}, {"CLI", 1}});
    Fila(19, {{"ANO", AnoActual()}, {"SER", "F"}, {"COD", 2}, {"CLI", 1}});
    ParametrosActual().SerieFacturasClientes = QStringLiteral("F");
    struct Caso {
        const char* nombre;
        bool respuesta;
        int numero;  // after typing number 1
    };
    // Same typed number, two answers: yes replaces 1 with the next free number, 3, and no clears
    // the field to 0.
    for (const Caso& c : {Caso{"next", true, 3}, Caso{"none", false, 0}}) {
        SCOPED_TRACE(c.nombre);
        av.respuesta = c.respuesta;
        Facturar([&](TF15A& d) {
            EXPECT_EQ(d.SerAux->Text().trimmed(), "F");
            EXPECT_EQ(d.FacturaAux->Valor().toInt(), 3);
            Salir(d.FacturaAux, 1);
            EXPECT_EQ(d.FacturaAux->Valor().toInt(), c.numero);
        });
    }
    EXPECT_TRUE(Todo().contains("La Factura indicada ya existe / ¿Desea que el programa le indique la que le corresponde?"));
    // A series of delivery notes is asked for; a date of another year is cleared.
    av.Mensajes.clear();
    // Answering no to "¿Desea Continuar?" is what empties the series that is not for invoices.
    av.respuesta = false;
    Facturar([&](TF15A& d) {
        Salir(d.SerAux, "A");
        EXPECT_TRUE(d.SerAux->Text().trimmed().isEmpty());
        // Dates are integers of the form yyyymmdd: for 2024 this gives 2023 * 10000 + 101 =
        // 20230101, the first of January of the year before.
        Salir(d.FechaAux, (AnoActual() - 1) * 10000 + 101);
        EXPECT_EQ(d.FechaAux->Valor().toInt(), 0);
    });
    EXPECT_TRUE(av.Mensajes.contains("La Serie Indicada no es de Tipo Facturas / ¿Desea Continuar?")) << Todo().toStdString();
    EXPECT_TRUE(av.Mensajes.contains("La fecha no se encuentra dentro del año indicado / "));
}

TEST_P(SalidaAlbaranes, FacturaGeneradaConLasLineasDelAlbaran) {
    TF15& f = *forma;
    ParametrosActual().SerieFacturasClientes = QStringLiteral("F");
    // Two copies for invoices against one for delivery notes, so the check on facturas shows which
    // parameter was used.
    ParametrosActual().CopiasFac = 2;
    // Number 1 exists only as a removed invoice: it is used again.
    Fila(19, {{"ANO", AnoActual()}, {"SER", "F"}, {"COD", 1}, {"CLI", 1}, {"BOR", "*"}});
    // 4 screws at 2.50 and 2 sacks at 10.00 are 30.00, and 36.30 with 21 % VAT, the total expected
    // in the invoice.
    const int n = Guardado({{"1", 4}, {"3", 2}});
    Leer("A", n);
    // A month locked for invoices keeps the dialog open, nothing written.
    const QString mes = QString(QDate::currentDate().month() - 1, u'-') + u'*';
    // The text has one position per month with an asterisk at the locked one: in March it is
    // "--*", in January just "*". The row belongs to the current year, and FAX is the column that
    // locks invoices.
    Fila(16, {{"COD", AnoActual()}, {"FAX", mes}});
    Facturar([&](TF15A& d) {
        Salir(d.FacturaAux, 1);
        EXPECT_EQ(d.FacturaAux->Valor().toInt(), 1);
        d.Barra1Funcion(1);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_TRUE(Todo().contains("esta bloqueada")) << Todo().toStdString();
    // BLOCK still empty proves that the refused attempt did not mark the note as invoiced.
    EXPECT_EQ(Campo17("BLOCK", n), "");
    empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(16));

    // The note is read again so the second attempt starts from its stored state, not from what the
    // refused one left in the form.
    Leer("A", n);
    // The month is open; the dialog saves the note, writes the invoice and closes.
    Facturar([&](TF15A& d) {
        Salir(d.FacturaAux, 1);
        d.Barra1Funcion(1);
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.CodigoAlb->Valor().toInt(), n);
        EXPECT_EQ(d.SerAlb->Text().trimmed(), "A");
    });
    EXPECT_EQ(Campo17("BLOCK", n), "*");
    EXPECT_EQ(Campo17("FAC", n), "1");
    // The user is told the new invoice's number.
    EXPECT_TRUE(av.Mensajes.contains("Generada la factura " + QString::number(AnoActual()) + "/F/1 / "))
        << Todo().toStdString();
    const auto cab = Filas("SELECT CLI, BOR, TOT FROM " + Tabla(19) + " WHERE ANO = ? AND SER = 'F' AND COD = 1",
                           {AnoActual()});
    // Exactly one row: the removed invoice's number is taken over, with BOR now blank, and no
    // second header is added beside it.
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_EQ(EnteroDe(cab[0][0]), 1);
    EXPECT_TRUE(TextoDe(cab[0][1]).trimmed().isEmpty());
    EXPECT_DOUBLE_EQ(RealDe(cab[0][2]), 36.3);
    // Lines without an article are left out, so the two rows are the screws and the sacks, in the
    // order they were typed.
    const auto lin = Filas("SELECT ART, CAN FROM " + Tabla(20) +
                               " WHERE ANO = ? AND SER = 'F' AND COD = 1 AND ART <> 0 ORDER BY LIN",
                           {AnoActual()});
    ASSERT_EQ(lin.size(), 2u) << Todo().toStdString();
    EXPECT_EQ(EnteroDe(lin[0][0]), 1);
    EXPECT_DOUBLE_EQ(RealDe(lin[1][1]), 2);
    // Printed on the printer with the parameters' model and copies.
    ASSERT_EQ(facturas.size(), 1u);
    EXPECT_EQ(facturas[0].cod, 1);
    EXPECT_EQ(facturas[0].modelo, 7);
    EXPECT_EQ(facturas[0].copias, 2);
    EXPECT_EQ(facturas[0].salida, 2);
    EXPECT_FALSE(f.CrearFactura);

    // An invoiced note is not invoiced again; a held one is refused.
    av.Mensajes.clear();
    Leer("A", n);
    bool abierto = false;
    Facturar([&](TF15A&) { abierto = true; });
    EXPECT_TRUE(av.Mensajes.contains("El albarán está facturado, no se podrá modificar / ")) << Todo().toStdString();
    EXPECT_FALSE(abierto);
    // Leaves the invoiced note, which cannot be changed, so that Guardado fills in a new one.
    f.Barra1->NuevoMaestro();
    const int m = Guardado();
    // The hold is written straight to the table and only reaches the form when the note is read
    // again.
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET RETE = '*' WHERE COD = ?", {m});
    Leer("A", m);
    Facturar([&](TF15A&) { abierto = true; });
    EXPECT_FALSE(abierto);
    EXPECT_TRUE(av.Mensajes.contains("El albaran esta retenido, no se puede facturar / ")) << Todo().toStdString();
}

TEST_P(SalidaAlbaranes, FacturaQueNoSeGeneraNoSeImprime) {
    ParametrosActual().SerieFacturasClientes = QStringLiteral("F");
    const int n = Guardado();
    Leer("A", n);
    // Another workstation invoices the note while this one saves it.
    forma->Barra1->OnGrabar = [&](QObject*) {
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET BLOCK = '*' WHERE COD = ?", {n});
    };
    // The callback on the save sets BLOCK after the form has read the note, so only a check made
    // after saving can notice it. The dialog closes, but no invoice is written and nothing goes to
    // the printer.
    Facturar([&](TF15A& d) {
        d.Barra1Funcion(1);
        EXPECT_FALSE(d.isVisible());
    });
    // Removed here because the lambda refers to n, a local of this test.
    forma->Barra1->OnGrabar = nullptr;
    EXPECT_EQ(Contar(19), 0);
    EXPECT_TRUE(facturas.empty());
    EXPECT_FALSE(Todo().contains("Compruebe que el tipo de I.V.A. aplicado")) << Todo().toStdString();
    EXPECT_TRUE(Todo().contains("no se facturará")) << Todo().toStdString();
}

// ---- collection dialog ----

TEST_P(SalidaAlbaranes, CobrosParcialesHastaElTotal) {
    ParametrosActual().SiCobrosPorAlbaranes = true;
    TF15& f = *forma;
    // Series B applies no VAT: 10 sacks are 100.00.
    Leer("B", 1);
    Teclear(1, {{"3", 10}});
    ASSERT_DOUBLE_EQ(f.TotalDocumento->Valor().toDouble(), 100);
    // No account in the payment method nor in the company: it is asked for.
    Cobrar([&](TF15C& d) {
        EXPECT_EQ(d.windowTitle(), "Introducción de Cobro del Albarán");
        EXPECT_EQ(d.FechaCobro->Valor().toInt(), Hoy());
        EXPECT_DOUBLE_EQ(d.ImporteCobrado->Valor().toDouble(), 100);
        EXPECT_EQ(d.CuentaCobro->Valor().toInt(), 0);
        d.Barra1Funcion(1);
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_TRUE(av.Mensajes.contains("Deberá indicar la cuenta de Cobro / ")) << Todo().toStdString();
    EXPECT_DOUBLE_EQ(f.ImporteCobroActual, 0);

    // This account of the company row becomes the dialog's default, since the payment method has
    // none.
    Fila(16, {{"COD", 1}, {"BANCOB", 2}});
    Cobrar([&](TF15C& d) {
        EXPECT_EQ(d.CuentaCobro->Valor().toInt(), 2);
        // The first two values are typed and the last two expected. Change is what was handed over
        // less what is collected: 50 - 40 = 10 and 30 - 40 = -10, but 0 when nothing was handed
        // over. The 150 exceeds the 100 pending and falls back to 100. The last case leaves 40 in
        // the dialog, which is what gets accepted afterwards.
        struct Caso {
            double importe, entregado, cobro, cambio;
        };
        // Lowered amounts stay, more than is left goes back to it; the
        // change may be negative.
        for (const Caso& c : {Caso{40, 50, 40, 10}, Caso{40, 30, 40, -10}, Caso{150, 0, 100, 0}, Caso{40, 0, 40, 0}}) {
            Salir(d.ImporteCobrado, c.importe);
            Salir(d.Entregado, c.entregado);
            EXPECT_DOUBLE_EQ(d.ImporteCobrado->Valor().toDouble(), c.cobro);
            EXPECT_DOUBLE_EQ(d.Cambio->Valor().toDouble(), c.cambio);
        }
        d.Barra1Funcion(1);
        EXPECT_FALSE(d.isVisible());
    });
    // Accepting only leaves amount and account in the form; the collection is written when the
    // note is saved.
    EXPECT_DOUBLE_EQ(f.ImporteCobroActual, 40);
    EXPECT_EQ(f.CuentacobroActual, 2);
    const int n = Numero();
    ASSERT_TRUE(f.Barra1->Grabacion()) << Todo().toStdString();
    EXPECT_EQ(Campo17("IMPCOB", n, "B").toDouble(), 40);
    // 40 of 100 is collected, so the note must not carry the mark of a fully collected one yet.
    EXPECT_EQ(Campo17("COB", n, "B"), "");

    // The rest, on the stored note whose only change is that collection.
    Leer("B", n);
    // 100 less the 40 already stored leaves 60 as the proposed amount.
    Cobrar([&](TF15C& d) {
        EXPECT_DOUBLE_EQ(d.ImporteCobrado->Valor().toDouble(), 60);
        d.Barra1Funcion(1);
    });
    av.Mensajes.clear();
    ASSERT_TRUE(f.Barra1->Grabacion()) << Todo().toStdString();
    // In this table FAC holds the note's number and COD numbers its collections from 1, so the
    // second save must add a row and leave the first as it was.
    const auto cobros = Filas("SELECT COD, IMPCOB FROM " + Tabla(103) + " WHERE SER = 'B' AND FAC = ? ORDER BY COD", {n});
    ASSERT_EQ(cobros.size(), 2u);
    EXPECT_EQ(EnteroDe(cobros[1][0]), 2);
    EXPECT_DOUBLE_EQ(RealDe(cobros[0][1]), 40);
    EXPECT_DOUBLE_EQ(RealDe(cobros[1][1]), 60);
    EXPECT_EQ(Campo17("IMPCOB", n, "B").toDouble(), 100);
    EXPECT_EQ(Campo17("COB", n, "B"), "*");
    // Collected in full: nothing more to collect, and a change is refused again.
    Leer("B", n);
    bool abierto = false;
    Cobrar([&](TF15C&) { abierto = true; });
    EXPECT_FALSE(abierto);

    // Function 2 clears what was accepted: the save writes no collection.
    Leer("B", n + 1);
    Teclear(1, {{"3", 1}});
    Cobrar([&](TF15C& d) { d.Barra1Funcion(1); });
    EXPECT_DOUBLE_EQ(f.ImporteCobroActual, 10);
    // The 10 accepted before is not yet stored, so it still counts as pending when the dialog
    // opens again.
    Cobrar([&](TF15C& d) {
        EXPECT_DOUBLE_EQ(d.ImporteCobrado->Valor().toDouble(), 10);  // what is pending shows again
        d.Barra1Funcion(2);
    });
    EXPECT_DOUBLE_EQ(f.ImporteCobroActual, 0);
    EXPECT_EQ(f.CuentacobroActual, 0);
    ASSERT_TRUE(f.Barra1->Grabacion()) << Todo().toStdString();
    // The filter on the note's number leaves out the two collections of the earlier note.
    EXPECT_EQ(Contar(103, QStringLiteral("FAC = %1").arg(n + 1)), 0);

    // A note of total 0 has nothing to collect.
    Teclear(1, {});
    av.Mensajes.clear();
    Cobrar([&](TF15C&) { abierto = true; });
    EXPECT_FALSE(abierto);
    EXPECT_TRUE(av.Mensajes.contains("El importe del Albarán es 0 / ")) << Todo().toStdString();
}

// ---- print ----

// The note is saved first while it may change, and printed as stored.
TEST_P(SalidaAlbaranes, ImprimirGrabaAntesSoloElAlbaranQuePuedeCambiar) {
    TF15& f = *forma;
    ParametrosActual().SiCobrosPorAlbaranes = true;
    // estado has three forms: null for a note not yet stored, empty for one stored as it is, and
    // otherwise the SET clause that changes the stored row. The last two cases are told apart by
    // name, as their state lives in other tables.
    struct Caso {
        const char* nombre;
        const char* estado;  // the stored note's state; nullptr a new note
        bool grabado;        // the vehicle typed reaches the stored note
    };
    const QString mes = QString(QDate::currentDate().month() - 1, u'-') + u'*';
    const Caso casos[] = {
        {"new", nullptr, true},
        {"free", "", true},
        {"invoiced", "BLOCK = '*'", false},
        {"locked month", "", false},
        {"collected", "", false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        albaranes.clear();
        // Locks and collections of the previous case would affect this one. The notes themselves
        // may pile up, because each case works with its own number.
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(16));
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(103));
        int n = Numero();
        if (c.estado) {
            n = Guardado();
            if (*c.estado) empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET " + QString::fromLatin1(c.estado) + " WHERE COD = ?", {n});
            // TEL locks the month for delivery notes, as FAX does for invoices.
            if (std::string_view(c.nombre) == "locked month") Fila(16, {{"COD", AnoActual()}, {"TEL", mes}});
            // Only 5.00 of 12.10 is collected: a part payment is enough to stop the note from
            // being saved again.
            if (std::string_view(c.nombre) == "collected")
                Fila(103, {{"ANO", AnoActual()}, {"SER", "A"}, {"FAC", n}, {"COD", 1}, {"CLI", 1}, {"TOT", 12.1},
                           {"IMPCOB", 5.0}});
            Leer("A", n);
        } else {
            Teclear(1, {{"1", 4}});
        }
        // The number is part of the plate, so a match in MAT can only come from the save of this
        // very case.
        f.Matricula->SetValor(QStringLiteral("M-%1").arg(n));
        f.Barra1Funcion(5);
        ASSERT_EQ(albaranes.size(), 1u) << Todo().toStdString();
        EXPECT_EQ(albaranes[0].cod, n);
        EXPECT_EQ(albaranes[0].salida, 2);
        EXPECT_EQ(Campo17("MAT", n) == QStringLiteral("M-%1").arg(n), c.grabado);
        // The printed mark is expected in every case, also where the typed plate must not be
        // stored, so it does not depend on the form's save.
        EXPECT_EQ(Campo17("IMPRE", n), "*");
        // The plate typed on a note that is not saved is still in the form; a new note is started
        // before the next case.
        if (!c.grabado) f.Barra1->NuevoMaestro();
    }
    // A save that is refused prints nothing.
    albaranes.clear();
    const int n = Guardado();
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET COB = '*' WHERE COD = ?", {n});
    // COB is set only while the note is read and emptied right after, so the form and the table
    // disagree about it when function 5 runs.
    Leer("A", n);
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET COB = '' WHERE COD = ?", {n});
    Fila(103, {{"ANO", AnoActual()}, {"SER", "A"}, {"FAC", n}, {"COD", 9}, {"CLI", 1}, {"TOT", 12.1}, {"IMPCOB", 0.0}});
    // Customer 0 is put in without leaving the field, so it is the save started by the print that
    // has to deal with it.
    f.Cliente->SetValor(0);
    f.Barra1Funcion(5);
    EXPECT_TRUE(albaranes.empty()) << Todo().toStdString();
}

TEST_P(SalidaAlbaranes, CopiasValoradoYSalidaElegida) {
    TF15& f = *forma;
    // A note of 2015 that is already invoiced and not open in the form: it is printed by the key
    // passed to ImprimirAlbaranActual, not from what the form shows.
    Fila(17, {{"ANO", 2015}, {"SER", "A"}, {"COD", 45}, {"CLI", 1}, {"FEC", 20150310}, {"BLOCK", "*"}});
    struct Caso {
        const char* nombre;
        int modelo;
        bool siMail, valoradoGeneral;
        int copalb;
        const char* albval;
        int tipo;  // chosen in the output dialog; -1 no dialog expected
        int copias, salida;
        bool valorado;
        const char* impre;
    };
    // Copies come from the customer when COPALB is not 0 (3), else from the parameters (2), but
    // PDF, mail and screen get 1. An ALBVAL asterisk inverts the general valued flag. The dialog
    // appears with model 5 or with SiMail. Choice 1, the screen, reaches the hook as output 9, and
    // choosing nothing still calls it with output 0. Only output 2, the printer, marks the note.
    const Caso casos[] = {
        {"printer", 7, false, false, 0, "", -1, 2, 2, false, "*"},
        {"customer copies", 7, false, false, 3, "", -1, 3, 2, false, "*"},
        {"customer inverts unpriced", 7, false, false, 0, "*", -1, 2, 2, true, "*"},
        {"customer inverts priced", 7, false, true, 0, "*", -1, 2, 2, false, "*"},
        {"model 5 printer", 5, false, false, 3, "", 2, 3, 2, false, "*"},
        {"model 5 PDF", 5, false, false, 3, "", 3, 1, 3, false, ""},
        {"mail chosen", 7, true, false, 3, "", 4, 1, 4, false, ""},
        {"screen", 5, false, true, 0, "", 1, 1, 9, true, ""},
        {"nothing chosen", 5, false, false, 0, "", 0, 2, 0, false, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ParametrosActual().ModeloImpreso = c.modelo;
        ParametrosActual().SiMail = c.siMail;
        ParametrosActual().AlbaranValorado = c.valoradoGeneral;
        ParametrosActual().CopiasAlb = 2;
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(10) + " SET COPALB = ?, ALBVAL = ? WHERE COD = 1",
                                   {c.copalb, QString::fromLatin1(c.albval)});
        // Clears the mark of the previous case, so that an asterisk found later comes from this
        // one.
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET IMPRE = ''");
        albaranes.clear();
        int dialogos = 0;
        QString asunto, mail;
        // Runs in place of the user: it notes what the dialog proposes and sets the choice. A case
        // that expects no dialog is checked through the counter staying at 0.
        f.DialogoSalida = [&](TFormularioDocumentos_2015& d) {
            ++dialogos;
            asunto = d.Asunto;
            mail = d.Mail;
            EXPECT_TRUE(d.NoCopias);
            d.TipoSalida = c.tipo;
        };
        f.ImprimirAlbaranActual(2015, "A", 45);
        ASSERT_EQ(albaranes.size(), 1u);
        const Impresion& i = albaranes[0];
        EXPECT_EQ(dialogos, c.tipo >= 0 ? 1 : 0);
        EXPECT_EQ(i.copias, c.copias);
        EXPECT_EQ(i.salida, c.salida);
        EXPECT_EQ(i.valorado, c.valorado);
        EXPECT_EQ(i.modelo, c.modelo);
        // The series is not needed in the filter, as this is the only note of 2015.
        const auto impre = Filas("SELECT IMPRE FROM " + Tabla(17) + " WHERE ANO = 2015 AND COD = 45");
        EXPECT_EQ(TextoDe(impre[0][0]).trimmed(), c.impre);
        if (c.tipo >= 0) {
            EXPECT_EQ(asunto, "Albarán - 2015/A/45");
            EXPECT_EQ(mail, "compras@sol.example");
            EXPECT_EQ(i.asunto, "Albarán - 2015/A/45");
        }
    }
    // The lambda refers to variables of the last loop pass that no longer exist, so it must not be
    // called again.
    f.DialogoSalida = nullptr;

    // No model configured: nothing saved or printed.
    struct SinModelo {
        bool porSerie;
        const char* mensaje;
    };
    for (const SinModelo& s : {SinModelo{false, "No se ha configurado el modelo impreso / "},
                               SinModelo{true, "No se ha configurado el modelo impreso en la serie / "}}) {
        SCOPED_TRACE(s.mensaje);
        ParametrosActual().ModeloImpreso = 0;
        ParametrosActual().SIImpresoPorSerie = s.porSerie;
        // Empties the print parameters too, so no model is left to be found whether it is looked
        // up in general or by series.
        ParametrosImpresion() = RParametrosImpresion{};
        albaranes.clear();
        av.Mensajes.clear();
        f.Barra1->NuevoMaestro();
        const int n = Numero();
        Teclear(1, {{"1", 1}});
        f.Barra1Funcion(5);
        EXPECT_TRUE(albaranes.empty());
        EXPECT_TRUE(av.Mensajes.contains(QString::fromUtf8(s.mensaje))) << Todo().toStdString();
        // The new note must not exist at all: the missing model has to be noticed before the save
        // that goes ahead of a print.
        EXPECT_EQ(Campo17("COD", n), "<none>");
    }
}

TEST_P(SalidaAlbaranes, TiqueSoloConLosModelosDeTique) {
    TF15& f = *forma;
    ParametrosActual().ImpresionTicket.Copias = 2;
    ParametrosActual().ModeloImpreso = 7;
    const int n = Guardado();
    Leer("A", n);
    // With model 7 function 7 does nothing: no ticket, and the note stays unmarked.
    f.Barra1Funcion(7);
    EXPECT_TRUE(tiques.empty());
    EXPECT_EQ(Campo17("IMPRE", n), "");
    for (int modelo : {131, 132}) {
        SCOPED_TRACE(modelo);
        tiques.clear();
        ParametrosActual().ModeloImpreso = modelo;
        // Resets the mark for each pass and makes the note free for 131 and invoiced for 132, so
        // the loop covers both the saved and the unsaved path.
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET IMPRE = '', BLOCK = ?", {modelo == 132 ? "*" : ""});
        Leer("A", n);
        f.Matricula->SetValor(QStringLiteral("T-%1").arg(modelo));
        f.Barra1Funcion(7);
        ASSERT_EQ(tiques.size(), 1u) << Todo().toStdString();
        EXPECT_EQ(tiques[0].cod, n);
        EXPECT_EQ(tiques[0].modelo, modelo);
        EXPECT_EQ(tiques[0].copias, 2);
        EXPECT_EQ(Campo17("IMPRE", n), "*");
        // The free note is saved first; the invoiced one is not.
        EXPECT_EQ(Campo17("MAT", n) == QStringLiteral("T-%1").arg(modelo), modelo == 131);
    }
    // Tickets go through their own hook; the one for delivery notes must stay unused.
    EXPECT_TRUE(albaranes.empty());
}

// What the dialogs look like: pictures kept (VKT_CAPTURAS, else the temporary folder).
TEST_P(SalidaAlbaranes, LosDialogosSeVenEnteros) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "one engine is enough for the layout";
    ParametrosActual().SiCobrosPorAlbaranes = true;
    ParametrosActual().SerieFacturasClientes = QStringLiteral("F");
    Fila(16, {{"COD", 1}, {"BANCOB", 2}});
    Teclear(1, {{"1", 4}});
    const QString carpeta =
        qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
    // Pending events are processed first so the layout is settled before the picture. The check
    // itself is by geometry: each visible field, placed in the dialog's coordinates, must lie
    // wholly inside it. Hidden fields are passed over.
    const auto comprobar = [&](QDialog& d, const QString& nombre) {
        QApplication::processEvents();
        d.grab().save(carpeta + "/" + nombre + ".png");
        for (TEntrada* e : d.findChildren<TEntrada*>()) {
            if (!e->isVisible()) continue;
            const QRect r(e->mapTo(&d, QPoint()), e->size());
            EXPECT_TRUE(QRect(QPoint(), d.size()).contains(r)) << e->objectName().toStdString();
        }
    };
    Facturar([&](TF15A& d) { comprobar(d, "tf15a"); });
    Cobrar([&](TF15C& d) { comprobar(d, "tf15c"); });
}

// Runs the tests of this fixture once per engine; the derived fixture below needs its own line,
// since googletest instantiates suites by fixture name.
VKT_MOTORES(SalidaAlbaranes);

// ---- real outputs ----

// The note through the print processes of the printing library: the PDF
// read back, the e-mail at the local mail server, the printer queue.
class SalidaRealAlbaranes : public SalidaAlbaranes {
protected:
    void SetUp() override {
        SalidaAlbaranes::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it has to
        // be checked here before using what it prepares.
        if (IsSkipped() || HasFatalFailure()) return;
        empresa.App->RutaDatos = "C:\\DATOS";
        empresa.App->BDatos = "EMP";
        // The program sees Windows paths while the files land under the test's own folder: C:\TEMP
        // is the TEMP directory created below, where TextoPdf looks.
        empresa.App->RutaTemporales = empresa.App->RutaTemporalesC = "C:\\TEMP";
        QDir(empresa.Carpeta.Ruta()).mkpath("TEMP");
        QDir(empresa.Carpeta.Ruta()).mkpath("VKT/VKTGES");
        ParametrosActual().ImprimirCabecera = true;
        ParametrosActual().DatosEmpresa.Nombre = "Ferreteria Ejemplo SL";
        // Model 5 makes the output dialog appear, which the test needs to choose PDF, mail or
        // printer; the valued flag puts the amounts on the page.
        ParametrosActual().ModeloImpreso = 5;
        ParametrosActual().AlbaranValorado = true;
        Fila(16, {{"COD", 1}, {"NIF", "B12345678"}, {"NOM", "Ferreteria Ejemplo SL"}, {"DIR", "Calle Mayor 1"}});
        servicios.emplace();
        // Comes after the base SetUp, whose hooks only record calls, so that printing goes through
        // the real processes.
        RegistrarImpresion();
    }
    void TearDown() override {
        // The services go before the base class closes the form and the database, the reverse of
        // how they were set up.
        servicios.reset();
        SalidaAlbaranes::TearDown();
    }
    // The text of the PDF the PDF output leaves in the temporary folder.
    QString TextoPdf() {
        // The file has a fixed name, so it is deleted after reading; otherwise a later print that
        // produced nothing would be checked against this text.
        const QString pdf = QDir(empresa.Carpeta.Ruta()).filePath("TEMP/TPDF.PDF");
        const QString t = test::TextoPdf(pdf);
        QFile::remove(pdf);
        return t;
    }
    // Optional so that it can be built after the base SetUp and destroyed at a chosen point of
    // TearDown.
    std::optional<ServiciosModelosPrueba> servicios;
};

TEST_P(SalidaRealAlbaranes, PdfCorreoEImpresora) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    TF15& f = *forma;
    const int n = Guardado({{"1", 4}, {"3", 2}});
    Leer("A", n);
    f.DialogoSalida = [](TFormularioDocumentos_2015& d) { d.TipoSalida = 3; };
    f.Barra1Funcion(5);
    const QString texto = TextoPdf();
    // 36,30 is the total with VAT of 4 screws and 2 sacks, printed with a decimal comma.
    for (const char* t : {"Ferretería Sol", "Tornillo", "Saco", "36,30"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString() << Todo().toStdString();
    EXPECT_EQ(Campo17("IMPRE", n), "");

    const BuzonPrueba buzon("albaran");
    // Without a mail server only this part is left out, and the test goes on to the printer.
    if (buzon.Disponible()) {
        UsarServidorCorreo(*empresa.App, buzon.Origen);
        EnvioSilencioso = true;
        Leer("A", n);
        f.DialogoSalida = [](TFormularioDocumentos_2015& d) {
            d.TipoSalida = 4;
            d.Mensaje = "Adjunto su albaran.";
        };
        f.Barra1Funcion(5);
        const QList<QByteArray> m = buzon.Nuevos(0, 1);
        // The silent mode and the certificate file are global, so both are put back before the
        // ASSERT, which would leave the test if no message had arrived.
        EnvioSilencioso = false;
        net::EstablecerFicheroCACorreo(QString());
        ASSERT_EQ(m.size(), 1) << Todo().toStdString();
        EXPECT_TRUE(m[0].contains("X-Envelope-To: compras@sol.example"));
        EXPECT_TRUE(m[0].contains(".PDF"));
        EXPECT_EQ(Campo17("IMPRE", n), "");
    }

    const auto cups = ServidorImpresionPruebas();
    // The PDF and mail checks have already run at this point, although the test is then reported
    // as skipped.
    if (!cups.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/peers/cups.sh start)";
    // The queue is shared, so it stays reserved until the test ends and no other job mixes with
    // this one.
    const auto cerrojo = test::ReservarCola(cups.Cola);
    ASSERT_TRUE(cerrojo);
    // Emptied beforehand so that what is read later belongs to this job alone.
    QFile::resize(cups.Salida, 0);
    empresa.App->IGrafica = cups.Cola;
    Leer("A", n);
    f.DialogoSalida = [](TFormularioDocumentos_2015& d) { d.TipoSalida = 2; };
    f.Barra1Funcion(5);
    // The job is written by the print system on its own time; copying earlier could take an empty
    // or half-written file.
    ASSERT_TRUE(EsperarColaVacia(cups.Cola));
    // The queue hands the job to its device file as it came: the note's PDF.
    const QString trabajo = QDir(empresa.Carpeta.Ruta()).filePath("trabajo.pdf");
    ASSERT_TRUE(QFile::copy(cups.Salida, trabajo));
    EXPECT_TRUE(LeerBytes(trabajo).startsWith("%PDF")) << Todo().toStdString();
    EXPECT_TRUE(test::TextoPdf(trabajo).contains(QString::fromUtf8("Ferretería Sol")));
    // PDF and mail left the mark empty; only the real print sets it.
    EXPECT_EQ(Campo17("IMPRE", n), "*");
}

VKT_MOTORES(SalidaRealAlbaranes);

}  // namespace
