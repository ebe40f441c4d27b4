// The save and delete of an invoice as one unit of work: a failure at any step
// before the commit leaves the company database and the web-upload queue as
// they were; a failure after it leaves the invoice stored and shows that
// step's message alone. Against another workstation: an invoice it deleted
// is not brought back, and a number it took between the check and the insert
// is met with the question of a code taken, outside any transaction.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <functional>
#include <stdexcept>

#include "controls/Entrada.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"
#include "sales/FacturaPrueba.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Every message and question, "line 1 / line 2", with whether the company
// connection was inside a transaction when it came; questions answered Yes.
struct AvisosConTransaccion : ui::ServicioAvisos {
    // Asked when a message arrives, not when the test ends, because the transaction could be
    // closed again by then. While it is empty, Anotar skips the count and just keeps the text.
    std::function<bool()> enTransaccion;
    QStringList mensajes;
    // Goes up by one for a message shown with the transaction open. The tests never set it back to
    // zero, so an expected 0 covers all the cases run so far.
    int enTransaccionAbierta = 0;
    void Aviso(const QString& a, const QString& b) override { Anotar(a + " / " + b); }
    bool Confirmar(const QString& a, const QString& b, bool) override {
        // The "? " prefix tells a question from a plain notice in the expected texts. The proposed
        // button is ignored here.
        Anotar("? " + a + " / " + b);
        return true;
    }
    void CerrarMensaje() override {}
    void Anotar(const QString& m) {
        mensajes << m;
        if (enTransaccion && enTransaccion()) ++enTransaccionAbierta;
    }
};

// Fixture with the least a saved invoice needs: a VAT type, a payment form, a customer, an article
// and series A. The counts the tests expect (lines, receipts, numbers) follow from these rows.
class UnidadFactura : public FacturaPrueba {
protected:
    void SetUp() override {
        VKT_PREPARAR_FACTURA();
        Insertar("INSERT INTO " + Tabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1, REC1) VALUES (1, 'General', 20000101, 0, 21, 5.2)", {});
        // Two terms, 30 and 60 days, give an invoice of customer 1 two receipts. The tests count
        // on that 2 in table 28, so a change to this row changes their expected numbers.
        Insertar("INSERT INTO " + Tabla(6) + " (COD, NOM, FP1, FP2) VALUES (1, 'A 30 y 60 días', 30, 60)", {});
        Insertar("INSERT INTO " + Tabla(10) + " (COD, NOM, PAG, TAR, RIESGO) VALUES (1, 'Ferretería Sol', 1, 1, 0)", {});
        Insertar("INSERT INTO " + Tabla(9) + " (COD, NOM, PRE1, IVA) VALUES (1, 'Tornillo', 2.5, 1)", {});
        Insertar("INSERT INTO " + Tabla(15) + " (COD, TIP, IVA) VALUES ('A', 2, '*')", {});
        ParametrosActual().SerieFacturasClientes = "A";
        RegistrarVentas();
        // The connection is looked up again at each message, through the fixture, so the answer is
        // its state at that moment.
        av.enTransaccion = [this] { return empresa.Conexion->EnTransaccion(); };
        ui::EstablecerServicioAvisos(&av);
    }
    // SetValor is followed by the field's own exit handler, which is called by hand as the user's
    // leaving the field would do. Leaving the discount, the last field, enters the line in the
    // detail: 4 units at 2.5 make one line of 10.
    void Teclear(double cantidad = 4) {
        TF16& f = *forma;
        f.Cliente->SetValor(1);
        f.ClienteSalidaconCambio();
        f.ProductoAux->SetValor("1");
        f.ProductoAuxSalidaconCambio();
        f.Cantidad->SetValor(cantidad);
        f.CantidadSalidaconCambio();
        f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
    }
    // The number is the third key field, after year and series, and those two stay as the form has
    // them. Leaving it is what reads the invoice.
    void Leer(int codigo) {
        forma->Codigo->SetValor(codigo);
        forma->Barra1->SalidaCampoClave(3, forma->Codigo);
    }
    // The issued e-invoice files of invoice 1, and the invoice marked as
    // signed.
    QString CarpetaFacturae() const { return empresa.Carpeta.Ruta() + "/FACTURAE/" + QString::number(AnoActual()); }
    // Call it once invoice 1 of series A is stored: the file name and the UPDATE are both fixed to
    // that number and series. It also turns SiFacturae on, which the next case has to turn off
    // again.
    void Firmada() {
        ParametrosActual().SiFacturae = true;
        // This path and CarpetaFacturae() have to lead to the same place, or the check that the
        // signed files are gone would look in the wrong folder.
        ParametrosActual().RutaFacturaeEmitidas = "C:\\FACTURAE\\";
        QDir().mkpath(CarpetaFacturae());
        const QString base = empresa.App->BDatos + "_E_" + QString::number(AnoActual()) + "_A_1";
        for (const char* ext : {".XML", ".XSIG"}) {
            QFile f(CarpetaFacturae() + "/" + base + ext);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("<Facturae/>");
        }
        // The row names just the .XML; the .XSIG beside it shares its base name, and both are
        // expected to go when a change is stored.
        empresa.Conexion->Ejecutar("UPDATE " + Tabla(19) + " SET FECEDI = ?, FICEDI = ? WHERE COD = 1",
                                   {Hoy(), base + ".XML"});
    }
    // Everything a save may write: the invoice, its lines, its receipts, the
    // web-upload queue and the e-invoice files.
    QStringList Foto() {
        // Each row becomes one text headed by its table number, so equal lists mean equal
        // contents. A stored row of table 28 starts with "28:" and its queue entry with
        // "cola:1:28:".
        QStringList r;
        for (int n : {19, 20, 28})
            for (const QVariantList& f : Filas("SELECT * FROM " + Tabla(n))) {
                QStringList c;
                for (const QVariant& v : f) c << v.toString();
                r << QString::number(n) + ":" + c.join('|');
            }
        // The SELECT has no ORDER BY, so rows are sorted to compare equal whatever order the
        // engine returns. Queue entries are added after the sort and keep their order of arrival,
        // so a changed order there shows as a difference.
        r.sort();
        for (const auto& s : empresa.Subidas) r << QStringLiteral("cola:%1:%2:%3").arg(s.Tipo).arg(s.Fichero).arg(s.Claves.join('.'));
        for (const QString& f : QDir(CarpetaFacturae()).entryList(QDir::Files, QDir::Name)) r << "fichero:" + f;
        return r;
    }
    // Another workstation deletes invoice n with its lines and receipts.
    void BorrarEnOtroPuesto(int n) {
        auto c = OtroPuesto();
        c->IniciarTransaccion();
        // Lines are found by COD, but receipts hold the invoice number in FAC. Lines, receipts and
        // header go in one transaction, so the form's connection cannot meet an invoice half
        // deleted.
        for (int f : {20, 28}) c->Ejecutar("DELETE FROM " + Tabla(f) + (f == 28 ? " WHERE FAC = ?" : " WHERE COD = ?"), {n});
        c->Ejecutar("DELETE FROM " + Tabla(19) + " WHERE COD = ?", {n});
        c->Confirmar();
    }
    AvisosConTransaccion av;
};

// The text after " / " in the expected notices. Some cases throw it as a std::runtime_error
// instead of a database error, so the save has to roll back for both kinds.
const QString kFallo = QStringLiteral("fallo inyectado");

TEST_P(UnidadFactura, UnFalloAntesDeConfirmarNoDejaNadaYUnoDespuesSoloSuAviso) {
    using Barra = TBarra;
    // How the save or delete is asked for.
    enum Orden { F1, F5, Borrar };
    // One row for each point of failure. The loop stores an invoice, reads it back, changes it,
    // takes a snapshot, injects the failure, runs the order and compares with the snapshot or with
    // the stored result.
    const struct {
        const char* paso;
        Orden orden;
        bool firmada;     // the stored invoice has its e-invoice files
        // It doubles as the expected result of the order: a failure after the commit still counts
        // as saved or deleted.
        bool posterior;   // after the commit
        // Left empty where the failure comes from the web queue or the print routine, which the
        // loop replaces itself.
        std::function<void(Barra&)> inyectar;
        const char* aviso;
        bool imprimir = false;   // the print fails
    } casos[] = {
        {"before the after-save processes", F1, false, false,
         [](Barra& b) {
             b.OnOtrosProcesos = [](QObject*) { throw db::ErrorBD(kFallo); };
         },
         "No se ha podido grabar el registro / fallo inyectado"},
        {"after the receipts were regenerated", F1, false, false,
         [](Barra& b) {
             // Copied by value, because the member is overwritten on the next statement and the
             // new handler must still reach the form's own one. Running that first means the
             // receipts are already rewritten when the error comes, so the rollback has real
             // writes to undo.
             auto original = b.OnOtrosProcesos;
             b.OnOtrosProcesos = [original](QObject* s) {
                 original(s);
                 throw db::ErrorBD(kFallo);
             };
         },
         "No se ha podido grabar el registro / fallo inyectado"},
        {"the last write handler", F1, false, false,
         [](Barra& b) { b.OnGrabar = [](QObject*) { throw std::runtime_error("fallo inyectado"); }; },
         "No se ha podido grabar el registro / fallo inyectado"},
        {"the delete's last write handler", Borrar, false, false,
         [](Barra& b) {
             auto original = b.OnBorrar;
             b.OnBorrar = [original](QObject* s) {
                 // The form may have set no handler here, so it is tested before the call.
                 if (original) original(s);
                 throw db::ErrorBD(kFallo);
             };
         },
         "No se ha podido borrar el registro / fallo inyectado"},
        {"the web queue after the save", F1, false, true, {}, "El registro se ha grabado, pero no se ha podido anotar para la web / fallo inyectado"},
        {"the web queue after the delete", Borrar, false, true, {}, "El registro se ha borrado, pero no se ha podido anotar para la web / fallo inyectado"},
        {"the last write handler of a save to print", F5, false, false,
         [](Barra& b) { b.OnGrabar = [](QObject*) { throw db::ErrorBD(kFallo); }; },
         "No se ha podido grabar el registro / fallo inyectado"},
        {"the print after the save", F5, false, true, {},
         "La factura se ha grabado, pero no se ha podido imprimir / fallo inyectado", true},
        {"the last write handler of a signed invoice's change", F1, true, false,
         [](Barra& b) { b.OnGrabar = [](QObject*) { throw db::ErrorBD(kFallo); }; },
         "? la factura electrónica ya esta generada / ¿Confirmar continuar?\n"
         "No se ha podido grabar el registro / fallo inyectado"},
        {"the web queue after a signed invoice's change", F1, true, true, {},
         "? la factura electrónica ya esta generada / ¿Confirmar continuar?\n"
         "El registro se ha grabado, pero no se ha podido anotar para la web / fallo inyectado"},
        {"the delete's last write handler of a signed invoice", Borrar, true, false,
         [](Barra& b) {
             auto original = b.OnBorrar;
             b.OnBorrar = [original](QObject* s) {
                 if (original) original(s);
                 throw db::ErrorBD(kFallo);
             };
         },
         "? la factura electrónica ya esta generada, ¿Confirma continuar? / \n"
         "No se ha podido borrar el registro / fallo inyectado"},
    };
    ParametrosActual().ModeloImpreso = 1;
    ParametrosActual().CopiasFac = 1;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.paso);
        // With the tables empty the form offers number 1 again, and the checks on COD = 1 and FAC
        // = 1 hold in each case.
        for (int n : {19, 20, 28}) empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(n));
        empresa.Subidas.clear();
        ParametrosActual().SiFacturae = false;
        QDir(CarpetaFacturae()).removeRecursively();
        int impresas = 0;
        EstablecerImprimirFactura([&](int, const QString&, int, int, int, report::Salida, const QString&, const QString&,
                                      const QString&) -> bool {
            // Counted before the throw, so a print that fails still shows as one attempt.
            ++impresas;
            if (c.imprimir) throw std::runtime_error("fallo inyectado");
            return true;
        });
        Abrir();
        // The stored invoice a change is saved over (two receipts).
        Teclear();
        ASSERT_TRUE(forma->Barra1->Grabacion()) << av.mensajes.join("|").toStdString();
        ASSERT_EQ(Contar(28, "FAC = 1"), 2);
        // Done between the first save and the read, so the form loads an invoice already marked as
        // signed.
        if (c.firmada) Firmada();
        Leer(1);
        ASSERT_EQ(forma->Codigo->Valor().toInt(), 1);
        forma->Barra2->SalidaCampoDetalle(forma->DescuentoDetalle, true);
        // The 6 units go in as a second line beside the stored 4, which is why a saved change is
        // later expected to have two lines.
        Teclear(6);
        // Taken after the first save, so that invoice with its receipts, queue entries and signed
        // files is the state a rollback must give back.
        const QStringList antes = Foto();
        av.mensajes.clear();
        if (c.inyectar) c.inyectar(*forma->Barra1);
        // Set this late because the first save needs a working queue. The print case keeps the
        // recording queue, so its one failure is the print.
        if (c.posterior && !c.imprimir)
            empresa.App->Servicios.SubirOperacionaWeb = [](int, int, const QStringList&) {
                throw db::ErrorBD(kFallo);
            };
        bool hecho = false;
        switch (c.orden) {
        case F1: hecho = forma->Barra1->Grabacion(); break;
        case F5:
            forma->Barra1Funcion(5);
            // The result of F5 is read from the data: a stored change adds a line and so alters
            // the snapshot, while a rolled back one leaves it equal.
            hecho = Foto() != antes;
            break;
        case Borrar: hecho = forma->Barra1->BorradoMaestro(false); break;
        }
        // Put back before the next case, whose first save must succeed and be recorded.
        empresa.App->Servicios.SubirOperacionaWeb = [this](int tipo, int fichero, const QStringList& claves) {
            empresa.Subidas.push_back({tipo, fichero, claves});
        };
        EXPECT_EQ(hecho, c.posterior);
        // All messages are compared as one text, so an extra notice fails the case as much as a
        // missing one.
        EXPECT_EQ(av.mensajes.join("\n").toStdString(), c.aviso);
        EXPECT_EQ(av.enTransaccionAbierta, 0);
        EXPECT_FALSE(empresa.Conexion->EnTransaccion());
        // A print asked for runs once the save is committed, never after a
        // rollback.
        EXPECT_EQ(impresas, c.orden == F5 && c.posterior ? 1 : 0);
        if (!c.posterior) {
            EXPECT_EQ(Foto(), antes);
        } else if (c.orden == Borrar) {
            EXPECT_EQ(Contar(19), 0);
            EXPECT_EQ(Contar(28), 0);
        } else {
            EXPECT_EQ(Contar(19, "COD = 1"), 1);
            // Still two after the change: the receipts are replaced by the new ones, not added to
            // them, which would give four.
            EXPECT_EQ(Contar(28, "FAC = 1"), 2);
            EXPECT_EQ(Contar(20, "COD = 1"), 2);
            // A stored change outdates the signed files: they go after the commit.
            if (c.firmada) EXPECT_TRUE(QDir(CarpetaFacturae()).entryList(QDir::Files).isEmpty());
        }
        // The injected handlers belong to this form's bar and go with it; the next case opens a
        // new form.
        forma.reset();
    }
    // The last print routine refers to locals of the loop that no longer exist, so it must not
    // stay installed.
    EstablecerImprimirFactura(nullptr);
}

TEST_P(UnidadFactura, UnaColaQueFallaNoEsperaALaFacturaYLaColaSigueAlCommit) {
    // The receipts' queue rows come after the invoice's commit, in one go.
    Abrir();
    Teclear();
    std::vector<bool> enTransaccion;
    empresa.App->Servicios.SubirOperacionaWeb = [&](int tipo, int fichero, const QStringList& claves) {
        enTransaccion.push_back(empresa.Conexion->EnTransaccion());
        empresa.Subidas.push_back({tipo, fichero, claves});
    };
    ASSERT_TRUE(forma->Barra1->Grabacion()) << av.mensajes.join("|").toStdString();
    int recibos = 0;
    for (const auto& s : empresa.Subidas) recibos += s.Fichero == 28 && s.Tipo == 1;
    EXPECT_EQ(recibos, 2);
    // The two receipts counted above show that the queue was called, so this 0 cannot come from an
    // empty list.
    EXPECT_EQ(std::count(enTransaccion.begin(), enTransaccion.end(), true), 0);
}

TEST_P(UnidadFactura, UnaFacturaBorradaEnOtroPuestoNoSeVuelveAGrabar) {
    Abrir();
    Teclear();
    ASSERT_TRUE(forma->Barra1->Grabacion()) << av.mensajes.join("|").toStdString();
    // Read while it still exists, so the form holds a stored invoice being changed and not a new
    // one.
    Leer(1);
    ASSERT_EQ(forma->Cliente->Valor().toInt(), 1);
    BorrarEnOtroPuesto(1);
    empresa.Subidas.clear();
    av.mensajes.clear();
    forma->Barra2->SalidaCampoDetalle(forma->DescuentoDetalle, true);
    Teclear(9);
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_EQ(av.mensajes, QStringList{"El registro ha sido borrado desde otro terminal / "});
    EXPECT_EQ(av.enTransaccionAbierta, 0);
    // Neither the header is inserted again nor are lines or receipts left without one.
    for (int n : {19, 20, 28}) EXPECT_EQ(Contar(n), 0) << n;
    EXPECT_TRUE(empresa.Subidas.empty());
    // The form keeps what was typed.
    EXPECT_EQ(forma->Codigo->Valor().toInt(), 1);
    EXPECT_EQ(forma->Cliente->Valor().toInt(), 1);

    // The delete of the same invoice: the same message, nothing else.
    av.mensajes.clear();
    EXPECT_FALSE(forma->Barra1->BorradoMaestro(false));
    EXPECT_EQ(av.mensajes, QStringList{"El registro ha sido borrado desde otro terminal / "});
    EXPECT_EQ(av.enTransaccionAbierta, 0);
}

TEST_P(UnidadFactura, UnNumeroTomadoEntreLaComprobacionYLaGrabacion) {
    // With Ultimo true the bar offers to look for another number; with false it refuses the save
    // and leaves the number to the user.
    for (const bool ultimo : {true, false}) {
        SCOPED_TRACE(ultimo);
        for (int n : {19, 20, 28}) empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(n));
        Abrir();
        forma->Barra1->Ultimo = ultimo;
        Teclear();
        ASSERT_EQ(forma->Codigo->Valor().toInt(), 1);
        // Once the checks are behind, the other workstation stores invoice 1.
        auto original = forma->Barra1->OnAntesdeGrabar;
        int otras = 0;
        forma->Barra1->OnAntesdeGrabar = [&, original](QObject* s, bool& no) {
            if (original) original(s, no);
            // The save may pass here again under its new number, and a second insert of invoice 1
            // would clash with the first. The form's own handler, called above, still runs each
            // time.
            if (otras++ > 0) return;
            OtroPuesto()->Ejecutar("INSERT INTO " + Tabla(19) +
                                       " (ANO, SER, COD, CLI, NOM, TOT, PAG, FEC) VALUES (?, 'A', 1, 1, 'OTRO', 9, 1, ?)",
                                   {AnoActual(), Hoy()});
        };
        av.mensajes.clear();
        const bool hecho = forma->Barra1->Grabacion();
        EXPECT_EQ(av.enTransaccionAbierta, 0);
        EXPECT_FALSE(empresa.Conexion->EnTransaccion());
        // The name OTRO marks the other workstation's row, so this shows it was not overwritten.
        EXPECT_EQ(Filas("SELECT NOM FROM " + Tabla(19) + " WHERE COD = 1")[0][0].toString(), "OTRO");
        if (ultimo) {
            EXPECT_TRUE(hecho);
            EXPECT_EQ(av.mensajes,
                      (QStringList{"? Un registro con ese código ha sido grabado desde otro terminal / ¿Desea que el "
                                   "programa localice otro código?",
                                   "El programa ha asignado como nuevo código el número 2 / "}));
            EXPECT_EQ(Contar(19), 2);
            EXPECT_EQ(Contar(20, "COD = 2"), 1);
            EXPECT_EQ(Contar(28, "FAC = 2"), 2);
            // The first attempt under number 1 left no lines or receipts behind when the save
            // moved on to 2.
            EXPECT_EQ(Contar(20, "COD = 1"), 0);
            EXPECT_EQ(Contar(28, "FAC = 1"), 0);
        } else {
            EXPECT_FALSE(hecho);
            EXPECT_EQ(av.mensajes, QStringList{"Un registro con ese código ha sido grabado desde otro terminal / Deberá "
                                               "asignar un nuevo código"});
            EXPECT_EQ(Contar(19), 1);
            EXPECT_EQ(Contar(20), 0);
            EXPECT_EQ(Contar(28), 0);
            // What was typed stays on the form.
            EXPECT_EQ(forma->Cliente->Valor().toInt(), 1);
            EXPECT_EQ(forma->Barra1->FicheroDetalle[1]->RecordCount(), 1);
        }
        forma.reset();
    }
}

TEST_P(UnidadFactura, UnNumeroOfrecidoQueOtroPuestoGrabaSigueSiendoUnaFacturaNueva) {
    // Another workstation stores invoice 2, the number the form offers next,
    // just before the form reads it or just after.
    const struct {
        // Invoice 1 is being saved and the form goes on to 2. Stored before the read, 2 is seen as
        // taken and the form offers 3, so the next save asks nothing. Stored after it, the form
        // keeps 2 as new, and the next save meets the clash and moves to 3.
        const char* momento;
        bool antesDeLeer;
        int ofrecido;            // the number then on screen
        QStringList avisos;      // of the next save
        int siguiente;           // the number it is stored under
    } casos[] = {
        {"before the read", true, 3, {}, 3},
        {"after the read", false, 2,
         {"? Un registro con ese código ha sido grabado desde otro terminal / ¿Desea que el programa localice otro "
          "código?",
          "El programa ha asignado como nuevo código el número 3 / "},
         3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.momento);
        for (int n : {19, 20, 28}) empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(n));
        Abrir();
        Teclear();
        bool grabada = false;
        const auto otroPuesto = [&] {
            // The read handlers can run for other numbers or more than once, so the insert waits
            // for number 2 and happens a single time.
            if (grabada || forma->Codigo->Valor().toInt() != 2) return;
            grabada = true;
            OtroPuesto()->Ejecutar("INSERT INTO " + Tabla(19) +
                                       " (ANO, SER, COD, CLI, NOM, TOT, PAG, FEC) VALUES (?, 'A', 2, 1, 'OTRO', 9, 1, ?)",
                                   {AnoActual(), Hoy()});
        };
        TBarra& b = *forma->Barra1;
        const auto antes = b.OnAntesdeLeer;
        const auto despues = b.OnDespuesdeLeer;
        if (c.antesDeLeer)
            b.OnAntesdeLeer = [&, antes](QObject* s, bool& no) {
                otroPuesto();
                if (antes) antes(s, no);
            };
        else
            b.OnDespuesdeLeer = [&, despues](QObject* s) {
                otroPuesto();
                if (despues) despues(s);
            };
        av.mensajes.clear();
        ASSERT_TRUE(b.Grabacion()) << av.mensajes.join("|").toStdString();
        // Without this the case could pass with the other workstation never having stored
        // anything.
        ASSERT_TRUE(grabada);
        b.OnAntesdeLeer = antes;
        b.OnDespuesdeLeer = despues;
        // The form offers a new invoice, dated as new invoices are.
        EXPECT_TRUE(b.Insertar);
        EXPECT_EQ(forma->Codigo->Valor().toInt(), c.ofrecido);
        EXPECT_EQ(forma->Fecha->Valor().toInt(), Hoy());
        EXPECT_EQ(forma->Barra1->FicheroDetalle[1]->RecordCount(), 0);

        // The next invoice is typed and saved as any other.
        av.mensajes.clear();
        Teclear(2);
        EXPECT_TRUE(b.Grabacion());
        EXPECT_EQ(av.mensajes.join("\n").toStdString(), c.avisos.join("\n").toStdString());
        EXPECT_EQ(av.enTransaccionAbierta, 0);
        EXPECT_EQ(Filas("SELECT NOM FROM " + Tabla(19) + " WHERE COD = 2")[0][0].toString(), "OTRO");
        EXPECT_EQ(Contar(20, "COD = 2"), 0);
        EXPECT_EQ(Contar(20, "COD = " + QString::number(c.siguiente)), 1);
        EXPECT_EQ(Contar(19, "COD = " + QString::number(c.siguiente) + " AND FEC = " + QString::number(Hoy())), 1);
        forma.reset();
    }
}

// The TEST_P bodies above run only through an instantiation, so this line must stay after the
// fixture and name it.
VKT_MOTORES(UnidadFactura);

}  // namespace
