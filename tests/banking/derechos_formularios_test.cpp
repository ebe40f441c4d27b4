// The save and delete rights of data file 45013 hold on every form that
// writes, whatever file its bar shows: each form asks them for the data files
// it writes, by the button and by its own code, before anything is written;
// a rights row for a work-table slot's number blocks nothing.
#include <gtest/gtest.h>

#include <QTest>
#include <functional>

#include "banking/TF30.h"
#include "banking/TF31.h"
#include "banking/TF94.h"
#include "banking/TF95.h"
#include "controls/Entrada.h"
#include "masters/TF78.h"
#include "recordbar/Barra.h"
#include "recordbar/Derechos.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "stock/TF34A.h"

namespace vkt::test {
namespace {

using T = db::TipoDato;

// Spelled out in full, so that a change in the wording shown to the user fails the test; the text
// for deleting is built from the program's own functions instead.
const QString kSinGrabar = QStringLiteral("No tiene permiso para grabar en este fichero / Consulte con el administrador del sistema");

// The company has what a remittance needs: a bank with an account and a customer with a pending
// receipt. Without these, the case that must write one could not tell a wrong refusal from a lack
// of data.
class DerechosFormularios : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(5, 6, 7, 10, 11, 15, 16, 19, 20, 28, 29, 30, 99, 103);
        empresa.App->Moneda = MoEuros;
        empresa.App->HayVKTComun = true;
        // The same user number that Quitar writes in its rows; with another number the rights rows
        // would not concern this session.
        empresa.App->NumeroUsuario = 7;
        comun = empresa.CrearOtraAplicacion(45, "COM");
        // The rights table has one row per user, program and data file. GRA and BOR take a right
        // away when they hold "*", so a missing row means that everything is allowed.
        empresa.CrearTablaOtra(45, 13,
                               {Columna("USU", T::Entero, 0, 1), Columna("PRO", T::Texto, 6, 2),
                                Columna("FIC", T::Entero, 0, 3), Columna("GRA", T::Texto, 1), Columna("BOR", T::Texto, 1)});
        // The operations log of the common database, which a save writes.
        for (const QString& sql : SentenciasCrearTabla(comun->Dialecto(), "COM006", CamposDeCatalogo(45006)))
            comun->Ejecutar(sql);
        Fila(16, {{"COD", 1}, {"NOM", "Mi Empresa"}});
        Fila(7, {{"COD", 3}, {"NOM", "Banco"}, {"CCC", "ES7921000813610123456789"}, {"SUF", 1}});
        Fila(15, {{"COD", "A"}, {"NOM", "Serie A"}, {"TIP", 2}});
        Fila(10, {{"COD", 7}, {"NOM", "Ana Ruiz"}, {"PAG", 1}, {"CCC", "ES9100490001512345678901"}});
        Fila(19, {{"ANO", 2026}, {"SER", "A"}, {"COD", 1}, {"CLI", 7}, {"TOT", 100.0}, {"FEC", 20260105}});
        Fila(28, {{"ANO", 2026}, {"SER", "A"}, {"FAC", 1}, {"COD", 1}, {"CLI", 7}, {"TOT", 100.0}, {"IMPPEN", 100.0},
                  {"FVTO", 20260210}, {"PAG", 1}});
        RegistrarRecibos();
        RegistrarRemesas();
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // User 7 loses the right on data file Fichero.
    void Quitar(int Fichero, OperacionDerecho Op) {
        // One of the two columns is marked and the other left empty, so that a case tests saving
        // and deleting apart.
        comun->Ejecutar("INSERT INTO COM013 (USU, PRO, FIC, GRA, BOR) VALUES (?, ?, ?, ?, ?)",
                        {7, "VKTGES", Fichero, Op == OperacionDerecho::Grabar ? "*" : "", Op == OperacionDerecho::Borrar ? "*" : ""});
    }
    // Counts rows whatever their BOR mark, so a row marked as deleted still counts.
    int Cuenta(int Fichero) { return Filas("SELECT COUNT(*) FROM " + Tabla(Fichero))[0][0].toInt(); }
    // The connection to the common database, where the rights rows are written and cleared between
    // cases.
    std::shared_ptr<db::TConexion> comun;
};

// Answers null when the window is missing or of another type. The caller keeps ownership in both
// cases.
template <class F>
F* Mostrar(QWidget* w) {
    auto* f = dynamic_cast<F*>(w);
    if (f) {
        f->show();
        QTest::qWaitForWindowExposed(f);
    }
    return f;
}

// Each case takes one right away, runs one operation on a fresh window and compares the refusal
// with what it expects. The cases that expect no refusal matter as much as the others: they show
// that a form asks for the files it writes and not for its neighbours.
TEST_P(DerechosFormularios, SinDerechoNingunFormularioEscribe) {
    const QString sinBorrar = AvisoSinDerecho(OperacionDerecho::Borrar) + " / " + AvisoSinDerechoDetalle();
    // The operation leaves its window in the pointer it is given, so that the window is still
    // alive while the messages are checked.
    struct Caso {
        const char* caso;
        int fichero;  // the file whose right is taken away; 0: the slot of the form's bar
        OperacionDerecho op;
        // Opens the form, runs the operation and answers the file that must not grow (0: none).
        std::function<int(DerechosFormularios&, std::unique_ptr<QWidget>&)> operar;
        // Whether the refusal for this operation must be among the messages.
        bool rechazada;
    };
    // The bank account is chosen first, function 5 loads the receipts and function 1 writes the
    // remittance. The answer 29 makes the loop compare the number of headers before and after.
    const auto remesa = [](DerechosFormularios&, std::unique_ptr<QWidget>& w) {
        w.reset(CrearFormulario(30));
        TF30* f = Mostrar<TF30>(w.get());
        if (!f) return 0;
        f->Controles["CuentaDeCargo"]->SetVe(3);
        f->CuentadeCargoSalidaconCambio();
        f->Barra1Funcion(5);
        f->Barra1Funcion(1);
        return 29;
    };
    // No remittance is loaded before the delete, so the refusal must not depend on having one on
    // screen.
    const auto borrarRemesa = [](DerechosFormularios&, std::unique_ptr<QWidget>& w) {
        w.reset(CrearFormulario(30));
        TF30* f = Mostrar<TF30>(w.get());
        if (f) f->Barra1Funcion(2);
        return 0;
    };
    // Returns the operation itself, with the flag captured by value because the inner function
    // outlives this call. SiAlbaran decides which file is written, 103 when marked and 28 when
    // not, and with it which right is asked. The save goes through the bar's own method.
    const auto recibo = [](bool albaran) {
        return [albaran](DerechosFormularios&, std::unique_ptr<QWidget>& w) {
            w.reset(CrearFormulario(31));
            TF31* f = Mostrar<TF31>(w.get());
            if (!f) return 0;
            f->Controles["SiAlbaran"]->SetText(albaran ? "*" : "");
            f->Barra1->Grabacion();
            return 0;
        };
    };
    const auto borrarRecibo = [this](bool albaran) {
        return [this, albaran](DerechosFormularios&, std::unique_ptr<QWidget>& w) {
            w.reset(CrearFormulario(31));
            TF31* f = Mostrar<TF31>(w.get());
            if (!f) return 0;
            avisos.Respuesta = true;  // yes, delete it
            f->Controles["SiAlbaran"]->SetText(albaran ? "*" : "");
            f->Barra1Funcion(2);
            return 0;
        };
    };
    const auto liquidacion = [](DerechosFormularios&, std::unique_ptr<QWidget>& w) {
        w.reset(new TF95);
        TF95* f = Mostrar<TF95>(w.get());
        if (f) f->Barra1Funcion(1);
        return 0;
    };
    const auto agrupacion = [](DerechosFormularios&, std::unique_ptr<QWidget>& w) {
        w.reset(new TF94);
        TF94* f = Mostrar<TF94>(w.get());
        if (f) f->Barra1Funcion(1);
        return 0;
    };
    const auto cierres = [](DerechosFormularios&, std::unique_ptr<QWidget>& w) {
        w.reset(new TF78);
        TF78* f = Mostrar<TF78>(w.get());
        if (f) f->Barra1Funcion(1);
        return 0;
    };
    // The automatic inventory, dated today by the window: its header, lines
    // and lots are written only with their rights.
    const auto inventario = [](DerechosFormularios&, std::unique_ptr<QWidget>& w) {
        w.reset(new TF34A);
        TF34A* f = Mostrar<TF34A>(w.get());
        if (f) f->Barra1Funcion(1);
        return 0;
    };
    using O = OperacionDerecho;
    // The receipt form appears with both files in turn: the right on 103 must not stop a normal
    // receipt, and the one on 28 must stop it. Likewise a lost save right must not refuse a
    // delete.
    const Caso casos[] = {
        {"remittance, header", 29, O::Grabar, remesa, true},
        {"remittance, lines", 30, O::Grabar, remesa, true},
        {"remittance, its bar's slot", 0, O::Grabar, remesa, false},
        {"remittance delete", 29, O::Borrar, borrarRemesa, true},
        {"remittance delete, lines", 30, O::Borrar, borrarRemesa, true},
        {"receipt", 28, O::Grabar, recibo(false), true},
        {"receipt, delivery notes' file", 103, O::Grabar, recibo(false), false},
        {"delivery note's receipt", 103, O::Grabar, recibo(true), true},
        {"receipt delete", 28, O::Borrar, borrarRecibo(false), true},
        {"receipt delete, no save right", 28, O::Grabar, borrarRecibo(false), false},
        {"delivery note's receipt delete", 103, O::Borrar, borrarRecibo(true), true},
        {"settlement", 99, O::Grabar, liquidacion, true},
        {"grouping", 28, O::Grabar, agrupacion, true},
        {"closed months", 16, O::Grabar, cierres, true},
        {"automatic inventory", 47, O::Grabar, inventario, true},
        {"automatic inventory, lines", 48, O::Grabar, inventario, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        // Rights, messages and the prepared answer start afresh for each case, but the company's
        // data does not: the remittance written by the third case stays for those after it.
        comun->Ejecutar("DELETE FROM COM013");
        avisos.Mensajes.clear();
        avisos.Respuesta.reset();
        std::unique_ptr<QWidget> w;
        int crece = 0, antes = 0;
        if (c.fichero != 0) Quitar(c.fichero, c.op);
        // The slot numbers of the work tables are not data files: rows for
        // them must change nothing.
        for (int n = 1; n <= 12; ++n)
            if (n != 5 && n != 7 && n != 10 && n != 15 && n != 16) Quitar(n, c.op);
        // Taken before the operation runs, and of file 29 because that is the one file an
        // operation answers. An operation that answers another file would need its own count here.
        antes = Cuenta(29);
        crece = c.operar(*this, w);
        ASSERT_TRUE(w) << avisos.Mensajes.join(" ; ").toStdString();
        const QString aviso = c.op == O::Grabar ? kSinGrabar : sinBorrar;
        EXPECT_EQ(avisos.Mensajes.contains(aviso), c.rechazada) << avisos.Mensajes.join(" ; ").toStdString();
        if (crece) {
            if (c.rechazada) {
                EXPECT_EQ(Cuenta(crece), antes);
            } else {
                EXPECT_GT(Cuenta(crece), antes);
            }
        }
        // The window is destroyed before the next case clears the rights and messages.
        w->close();
        w.reset();
    }
    // Nothing refused was written: the receipt is still there, unchanged.
    EXPECT_EQ(Filas("SELECT COUNT(*) FROM " + Tabla(28) + " WHERE BOR = '*'")[0][0].toInt(), 0);
}

VKT_MOTORES(DerechosFormularios);

}  // namespace
}  // namespace vkt::test
