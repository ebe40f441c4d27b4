/*
 * Prepares a small in-memory or server company for route tests and gives them helpers to add data,
 * drive forms and read results back. SetUp resets the shared parameters, fills the tables through
 * Fila and swaps the global route-note printer for a recorder that appends to notas. Tests then
 * add deliveries with Entrega, run the code and compare Entregas or notas with what they expect.
 * TearDown puts the printer and the parameters back, since both outlive the fixture.
 */
#pragma once
// The company of the delivery-route tests: route 3 "Norte" with deliverer 7,
// route 4 with deliverer 8, VAT types 1 (21 %, surcharge 5.2) and 2 (10 %,
// 1.4), articles 101 to 103 with six tariff prices, a delivery-note series
// "AL" with VAT and "SV" without, and customers 12 (weekly, 3 copies), 13
// (daily), 14 (of route 4) and 15 (monthly, inactive). The route forms are
// registered and the route-note print recorded.
#include <gtest/gtest.h>

#include <QTest>
#include <memory>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "works/Obras.h"
#include "platform/db/TablaMemoria.h"
#include "works/RepartoDia.h"

namespace vkt::test {

// A route note printed: day, route, deliverer, customer, model and copies.
struct NotaImpresa {
    // The recorder fills these by position, so their order must match its push_back.
    int Fecha, Ruta, Repartidor, Cliente, Modelo, Copias;
    bool operator==(const NotaImpresa&) const = default;
};

class RepartoPrueba : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        // GTEST_SKIP returns from this SetUp only; a derived SetUp must test IsSkipped() before it
        // goes on.
        if (!Preparar({1, 4, 9, 10, 12, 14, 15, 16, 17, 18, 104, 105, 106, 107})) GTEST_SKIP() << motivo_;
        empresa.App->Moneda = MoEuros;
        RegistrarRutas();
        ParametrosActual().SiPanaderias = true;
        ParametrosActual().CopiasAlb = 2;
        ParametrosActual().ModeloImpreso = 5;
        ParametrosActual().AlmacenDefecto = 1;
        ParametrosActual().TipoIVADefecto = 1;
        original_ = ImprimirNotaEntregaReparto();
        // The lambda holds this fixture's address, so TearDown must replace it before the fixture
        // is destroyed.
        ImprimirNotaEntregaReparto() = [this](const DiaReparto& d, int c, int m, int copias) {
            notas.push_back({d.Fecha, d.Ruta, d.Repartidor, c, m, copias});
        };
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(4, {{"COD", 2}, {"NOM", "Reducido"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 10.0}, {"REC1", 1.4}});
        Fila(104, {{"COD", 3}, {"NOM", "Norte"}});
        Fila(104, {{"COD", 4}, {"NOM", "Sur"}});
        Fila(105, {{"COD", 7}, {"NOM", "Luis"}});
        Fila(105, {{"COD", 8}, {"NOM", "Ana"}});
        // Tariff n of article 100 + a costs n * a: article 103 at tariff 2 is 6. Only article 102
        // has VAT type 2.
        for (int a = 1; a <= 3; ++a)
            Fila(9, {{"COD", 100 + a}, {"NOM", QString("Pan %1").arg(a)}, {"IVA", a == 2 ? 2 : 1}, {"FAM", 1},
                     {"PRE1", 1.0 * a}, {"PRE2", 2.0 * a}, {"PRE3", 3.0 * a}, {"PRE4", 4.0 * a},
                     {"PRE5", 5.0 * a}, {"PRE6", 6.0 * a}});
        Fila(15, {{"COD", "AL"}, {"TIP", 1}, {"IVA", "*"}});
        Fila(15, {{"COD", "SV"}, {"TIP", 1}, {"IVA", ""}});
        Cliente(12, {{"ALBPAN", 2}, {"COPALB", 3}});
        Cliente(13, {{"ALBPAN", 1}});
        Cliente(14, {{"RUTA", 4}, {"REPAR", 8}, {"ALBPAN", 2}});
        Cliente(15, {{"ALBPAN", 4}, {"NOACT", "*"}});
    }
    void TearDown() override {
        ImprimirNotaEntregaReparto() = original_;
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // A customer of route 3 and deliverer 7 unless the fields say otherwise.
    void Cliente(int cod, const std::vector<std::pair<const char*, QVariant>>& extra) {
        std::vector<std::pair<const char*, QVariant>> c{{"COD", cod}, {"NOM", QString("Cliente %1").arg(cod)},
                                                         {"RUTA", 3}, {"REPAR", 7}, {"TAR", 1}};
        for (const auto& e : extra) {
            // Compared as QByteArray because == on two const char* compares addresses. A match
            // overwrites the default, so no column is inserted twice; customer 14 turns RUTA 3
            // into 4 this way.
            auto igual = std::find_if(c.begin(), c.end(), [&](const auto& x) { return QByteArray(x.first) == e.first; });
            if (igual != c.end()) igual->second = e.second;
            else c.push_back(e);
        }
        Fila(10, c);
    }
    // The run bills ent less rec: 4 delivered with 1 returned counts as 3. A nonzero calb stores
    // the record as already billed on note 2024/AL/calb; zero leaves it pending.
    void Entrega(int fec, int ruta, int repar, int cli, int art, double ent, double rec = 0, int calb = 0) {
        Fila(107, {{"FEC", fec}, {"RUTA", ruta}, {"REPAR", repar}, {"CLI", cli}, {"ART", art}, {"ENT", ent},
                   {"REC", rec}, {"AALB", calb ? 2024 : 0}, {"SALB", calb ? "AL" : ""}, {"CALB", calb}});
    }
    template <class T>
    std::unique_ptr<T> Abrir(int numero) {
        // The caller owns the form and must check for null, which is what a form of another type
        // gives.
        std::unique_ptr<T> f(dynamic_cast<T*>(CrearFormulario(numero)));
        if (f) {
            f->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        }
        return f;
    }
    // The records of data file 107 as "FEC/RUTA/REPAR/CLI/ART=ENT", in key order.
    QStringList Entregas(const QString& donde = "1 = 1") {
        // The condition is pasted into the SQL as it stands; the default keeps the WHERE valid and
        // takes every record. A row reads like "20240310/3/7/12/101=4".
        QStringList r;
        for (const auto& f : Filas("SELECT FEC, RUTA, REPAR, CLI, ART, ENT FROM " + Tabla(107) + " WHERE " + donde +
                                   " ORDER BY FEC, RUTA, REPAR, CLI, ART"))
            r << QString("%1/%2/%3/%4/%5=%6")
                     .arg(f[0].toInt())
                     .arg(f[1].toInt())
                     .arg(f[2].toInt())
                     .arg(f[3].toInt())
                     .arg(f[4].toInt())
                     .arg(f[5].toDouble());
        return r;
    }
    // Acts as the user typing a value and leaving the field, by calling the exit handler directly.
    // The handler may change the value again: typing the taken note number 5 ends at 7 when 5 and
    // 6 exist.
    static void Salir(TEntrada* e, const QVariant& v) {
        e->SetValor(v);
        if (e->OnSalidaconCambio) e->OnSalidaconCambio(e);
    }
    std::vector<NotaImpresa> notas;
    FuncionNotaEntrega original_;
};

}  // namespace vkt::test
