// What a delivery note's save and delete write besides its header and
// lines, on every engine, with the files seeded directly and the processes
// run inside a transaction as the record bar runs them: the lot lines, the
// collections and the collected amount, the served state of the orders, and
// the delete that undoes the note's lots, order links, route links and
// service-fee deliveries, all or nothing.
#include <gtest/gtest.h>

#include "comun/AvisosPrueba.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/EmpresaFacturas.h"
#include "platform/db/Conexion.h"
#include "platform/db/UnidadTrabajo.h"
#include "recordbar/Dialogos.h"
#include "sales/LotesAlbaran.h"
#include "sales/ProcesosAlbaranVenta.h"

using namespace vkt;
using namespace vkt::test;

namespace {

constexpr int kFecha = 20240315;
constexpr int kCliente = 7;
constexpr int kAlmacen = 2;

// Payment methods: 3 collected at once into account 2; 4 not collected at
// once; 8 collected at once but without an account.
constexpr int kPagoAutomatico = 3, kPagoNormal = 4, kPagoSinCuenta = 8;

class ProcesosAlbaran : public EmpresaFacturas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(6, 7, 10, 17, 18, 42, 43, 103, 107, 113, 117);
        empresa.App->Moneda = MoEuros;
        Fila(10, {{"COD", kCliente}, {"NOM", "Cliente"}, {"CCC", "ES7620770024003102575766"}});
        Fila(7, {{"COD", 2}, {"NOM", "Caja"}, {"CTACON", "5700000001"}});
        Fila(6, {{"COD", kPagoAutomatico}, {"COB", "*"}, {"BAN", 2}, {"GIRO", "*"}, {"TIP", 4}});
        Fila(6, {{"COD", kPagoNormal}, {"COB", ""}, {"BAN", 2}, {"TIP", 1}});
        Fila(6, {{"COD", kPagoSinCuenta}, {"COB", "*"}, {"BAN", 0}, {"TIP", 1}});
    }

    static DatosAlbaranVenta Albaran(int codigo, int pago = kPagoNormal, double total = 121) {
        return {2024, "A", codigo, kFecha, kCliente, kAlmacen, pago, total};
    }
    // The stored header of a note.
    void Cabecera(const DatosAlbaranVenta& a) {
        Fila(17, {{"ANO", a.Ano}, {"SER", a.Serie}, {"COD", a.Codigo}, {"FEC", a.Fecha}, {"CLI", a.Cliente},
                  {"PAG", a.FormaPago}, {"TOT", a.Total}});
    }
    // A stored line of a note, serving order line (ped, linped) of 2024 when ped is not 0.
    void LineaAlbaran(const DatosAlbaranVenta& a, int lin, int art, double can, int ped = 0, int linped = 0) {
        Fila(18, {{"ANO", a.Ano}, {"SER", a.Serie}, {"COD", a.Codigo}, {"LIN", lin}, {"ART", art}, {"CAN", can},
                  {"ANOPED", ped ? 2024 : 0}, {"PED", ped}, {"LINPED", linped}});
    }
    void Pedido(int cod, const std::vector<std::pair<int, double>>& lineas) {
        Fila(42, {{"ANO", 2024}, {"COD", cod}, {"EST", 1}});
        int lin = 0;
        for (const auto& [art, can] : lineas) Fila(43, {{"ANO", 2024}, {"COD", cod}, {"LIN", ++lin}, {"ART", art}, {"CAN", can}});
    }
    // EST of the order and CANSER, ALB of each of its lines.
    std::string EstadoPedido(int cod) {
        std::string s = "EST " + std::to_string(Valor("SELECT EST FROM " + Tabla(42) + " WHERE ANO = 2024 AND COD = ?", {cod}).toInt());
        for (const QVariantList& f : Filas("SELECT CANSER, ALB FROM " + Tabla(43) + " WHERE ANO = 2024 AND COD = ? ORDER BY LIN", {cod}))
            s += " | " + QString::number(RealDe(f[0])).toStdString() + " " + TextoDe(f[1]).toStdString();
        return s;
    }
    // The values of a row as one text, "|" between them.
    static std::string Texto(const QVariantList& fila) {
        QStringList t;
        for (const QVariant& v : fila) t << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : TextoDe(v));
        return t.join("|").toStdString();
    }
    // COD, IMPCOB, TOT, FPAG and BAN of the collections of a note.
    std::vector<std::string> Cobros(int codigo) {
        std::vector<std::string> r;
        for (const QVariantList& f : Filas("SELECT COD, IMPCOB, TOT, FPAG, BAN FROM " + Tabla(103) +
                                               " WHERE ANO = 2024 AND SER = 'A' AND FAC = ? ORDER BY COD",
                                           {codigo}))
            r.push_back(Texto(f));
        return r;
    }
    // IMPCOB and COB of the stored note.
    std::pair<double, std::string> Cobrado(int codigo) {
        const auto f = Filas("SELECT IMPCOB, COB FROM " + Tabla(17) + " WHERE ANO = 2024 AND SER = 'A' AND COD = ?", {codigo});
        if (f.empty()) return {-1, "sin albarán"};
        return {RealDe(f[0][0]), TextoDe(f[0][1]).toStdString()};
    }
    // The save's processes inside a transaction of their own, committed.
    void Grabar(const DatosAlbaranVenta& a, const db::TTablaMemoria* lotes, const db::TTablaMemoria& lineas,
                CobroAlbaranPendiente& cobro, const std::vector<PedidoAlbaran>& anteriores = {}) {
        db::UnidadTrabajo tr(*empresa.Conexion);
        ProcesosGrabarAlbaran(a, lotes, lineas, anteriores, cobro);
        tr.Confirmar();
    }
    // The lines the lines bar holds: (LIN, ART).
    static std::unique_ptr<db::TTablaMemoria> Lineas(const std::vector<std::pair<int, int>>& filas) {
        auto t = CrearTablaMemoria(QString(), "I_LIN*,I_ART");
        t->Open();
        for (const auto& [lin, art] : filas) t->AnadirFila({lin, art});
        return t;
    }
};

TEST_P(ProcesosAlbaran, LotesDeLasLineasQueQuedan) {
    const DatosAlbaranVenta a = Albaran(5);
    Cabecera(a);
    // An earlier save left a lot of line 2; other notes have lots of their own.
    Fila(113, {{"ANO", 2024}, {"SER", "A"}, {"COD", 5}, {"LIN", 2}, {"LOTE", "VIEJO"}, {"CAN", 1.0}});
    Fila(113, {{"ANO", 2024}, {"SER", "B"}, {"COD", 5}, {"LIN", 1}, {"LOTE", "OTRA SERIE"}, {"CAN", 1.0}});
    Fila(113, {{"ANO", 2024}, {"SER", "A"}, {"COD", 6}, {"LIN", 1}, {"LOTE", "OTRO"}, {"CAN", 1.0}});
    // Lines 1 and 2 remain; line 3 was deleted on screen after its lots were entered.
    auto lineas = Lineas({{1, 100}, {2, 200}});
    auto lotes = CrearTablaMemoria(QString(), LotesAlbaran::kEspecificacionTrabajo);
    lotes->Open();
    lotes->AnadirFila({3, "L3", 2.0, 0, 300, 0});
    lotes->AnadirFila({1, "L1B", 4.5, 20250101, 100, 20240101});
    lotes->AnadirFila({2, "L2", 1.25, 0, 200, 20240201});
    lotes->AnadirFila({1, "L1A", 5.5, 20241231, 100, 20240102});
    // The form shows the lots of one line at a time.
    lotes->SetFiltro("LIN=2");
    lotes->SetFiltrado(true);
    lotes->First();

    CobroAlbaranPendiente cobro;
    Grabar(a, lotes.get(), *lineas, cobro);  // lots not in use: nothing changes
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(113)).toInt(), 3);

    ParametrosActual().SiTrazabilidad = true;
    {
        VisorProgreso progreso;
        Grabar(a, lotes.get(), *lineas, cobro);
        EXPECT_EQ(progreso.Vistos, QStringList{"Grabando Lotes... / "});
        EXPECT_EQ(MensajeAbierto(), nullptr);
    }
    const auto f = Filas("SELECT LIN, LOTE, FEC, ALM, ART, CLI, CAN, FCAD, FENT FROM " + Tabla(113) +
                         " WHERE ANO = 2024 AND SER = 'A' AND COD = 5 ORDER BY LIN, LOTE");
    ASSERT_EQ(f.size(), 3u);
    const QVariantList esperado[] = {
        {1, "L1A", kFecha, kAlmacen, 100, kCliente, 5.5, 20241231, 20240102},
        {1, "L1B", kFecha, kAlmacen, 100, kCliente, 4.5, 20250101, 20240101},
        {2, "L2", kFecha, kAlmacen, 200, kCliente, 1.25, 0, 20240201},
    };
    for (size_t i = 0; i < f.size(); ++i) {
        ASSERT_EQ(f[i].size(), esperado[i].size());
        for (int k = 0; k < f[i].size(); ++k) {
            if (k == 1)
                EXPECT_EQ(TextoDe(f[i][k]), esperado[i][k].toString()) << i;
            else
                EXPECT_DOUBLE_EQ(RealDe(f[i][k]), esperado[i][k].toDouble()) << i << " " << k;
        }
    }
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(113) + " WHERE LOTE IN ('OTRA SERIE', 'OTRO')").toInt(), 2);
    // The form's view of its table is as it was.
    EXPECT_TRUE(lotes->Filtrado());
    EXPECT_EQ(lotes->RecordCount(), 1);
}

TEST_P(ProcesosAlbaran, CobroAutomaticoPorFormaDePago) {
    struct Caso {
        const char* nombre;
        int pago;
        bool cobrosPorAlbaran;
        size_t filas;
    };
    const Caso casos[] = {
        {"cobro automático con cuenta", kPagoAutomatico, true, 1},
        {"forma de pago sin cobro automático", kPagoNormal, true, 0},
        {"cobro automático sin cuenta", kPagoSinCuenta, true, 0},
        {"forma de pago inexistente", 99, true, 0},
        {"sin cobros por albarán", kPagoAutomatico, false, 0},
    };
    int codigo = 0;
    auto lineas = Lineas({});
    for (const Caso& c : casos) {
        ParametrosActual().SiCobrosPorAlbaranes = c.cobrosPorAlbaran;
        const DatosAlbaranVenta a = Albaran(++codigo, c.pago, 121.5);
        Cabecera(a);
        CobroAlbaranPendiente cobro;
        Grabar(a, nullptr, *lineas, cobro);
        EXPECT_EQ(Cobros(codigo).size(), c.filas) << c.nombre;
        EXPECT_EQ(Cobrado(codigo).second, c.filas ? "*" : "") << c.nombre;
    }
    // The collected note: one row with the note's total, date and the method's account.
    const auto f = Filas("SELECT COD, CLI, CCC, FVTO, FPAG, CTACOB, IMPCOB, TOT, IMPPEN, COB, PAG, REM, REC, TIP, MOD, "
                         "BOR, NUE, MODIMP, ANT, BAN FROM " + Tabla(103) + " WHERE FAC = 1");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(Texto(f[0]),
              "1|7|ES7620770024003102575766|20240315|20240315|5700000001|121.5|121.5|0|*|3|0|*|4|*|||*||2");
    EXPECT_EQ(Cobrado(1), (std::pair<double, std::string>{121.5, "*"}));
    // Saving it again adds nothing: it already has a collection.
    ParametrosActual().SiCobrosPorAlbaranes = true;
    CobroAlbaranPendiente otra;
    Grabar(Albaran(1, kPagoAutomatico, 121.5), nullptr, *lineas, otra);
    EXPECT_EQ(Cobros(1).size(), 1u);
    EXPECT_EQ(otra.Importe, 0);
}

TEST_P(ProcesosAlbaran, CobrosIntroducidosSeNumeranYCompletanElAlbaran) {
    ParametrosActual().SiCobrosPorAlbaranes = true;
    // The method would collect at once: an entered collection goes first.
    const DatosAlbaranVenta a = Albaran(5, kPagoAutomatico, 100);
    Cabecera(a);
    auto lineas = Lineas({});
    CobroAlbaranPendiente cobro{20240320, 2, 40};
    Grabar(a, nullptr, *lineas, cobro);
    EXPECT_EQ(Cobrado(5), (std::pair<double, std::string>{40, ""}));
    cobro = {20240401, 2, 60};
    Grabar(a, nullptr, *lineas, cobro);
    EXPECT_EQ(Cobros(5), (std::vector<std::string>{"1|40|40|20240320|2", "2|60|60|20240401|2"}));
    EXPECT_EQ(Cobrado(5), (std::pair<double, std::string>{100, "*"}));

    // Missing customer, payment method and account leave their values empty.
    DatosAlbaranVenta b = Albaran(6, 98, 50);
    b.Cliente = 97;
    Cabecera(b);
    EXPECT_EQ(GrabarCobroAlbaran(b, {kFecha, 96, 50}), 1);
    const auto f = Filas("SELECT CCC, CTACOB, TIP, REC, BAN FROM " + Tabla(103) + " WHERE FAC = 6");
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(Texto(f[0]), "||0||96");
}

TEST_P(ProcesosAlbaran, TotalCobradoSoloDeLosCobrosVivosSinAgrupar) {
    Cabecera(Albaran(5, kPagoNormal, 100));
    struct Paso {
        const char* nombre;
        double impcob;
        const char* bor;
        const char* texto;
        double cobrado;
        const char* cob;
    };
    const Paso pasos[] = {
        {"la mitad", 50, "", "", 50, ""},
        {"borrado", 30, "*", "", 50, ""},
        {"agrupado", 50, "", "2024A    0000000500001", 50, ""},
        {"el resto", 50, "", "", 100, "*"},
        {"de más", 0.004, "", "", 100, "*"},  // rounds to the total
        {"más aún", 5, "", "", 105, ""},
    };
    int cod = 0;
    for (const Paso& p : pasos) {
        Fila(103, {{"ANO", 2024}, {"SER", "A"}, {"FAC", 5}, {"COD", ++cod}, {"IMPCOB", p.impcob}, {"BOR", p.bor},
                   {"TEXTO", p.texto}});
        TotalCobradoDocumento(2024, "A", 5);
        EXPECT_EQ(Cobrado(5), (std::pair<double, std::string>{p.cobrado, p.cob})) << p.nombre;
    }
    // Collections of a note that is not stored write nothing.
    Fila(103, {{"ANO", 2024}, {"SER", "A"}, {"FAC", 9}, {"COD", 1}, {"IMPCOB", 10.0}});
    TotalCobradoDocumento(2024, "A", 9);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(17)).toInt(), 1);
}

TEST_P(ProcesosAlbaran, ServidoDeLosPedidosDelAlbaran) {
    const DatosAlbaranVenta a = Albaran(5);
    Cabecera(a);
    Pedido(1, {{100, 10}});
    Pedido(2, {{200, 4}});
    // As last saved the note served order 2 in full.
    LineaAlbaran(a, 1, 200, 4, 2, 1);
    auto lineas = Lineas({{1, 100}});
    CobroAlbaranPendiente cobro;
    Grabar(a, nullptr, *lineas, cobro);
    EXPECT_EQ(EstadoPedido(2), "EST 3 | 4 *");

    // Changed to serve half of order 1 instead: the form keeps the orders
    // the stored note serves before the bar rewrites its lines.
    const std::vector<PedidoAlbaran> anteriores = PedidosAlbaran(2024, "A", 5);
    EXPECT_EQ(anteriores, (std::vector<PedidoAlbaran>{{2024, 2}}));
    Insertar("DELETE FROM " + Tabla(18), {});
    LineaAlbaran(a, 1, 100, 5, 1, 1);
    Grabar(a, nullptr, *lineas, cobro, anteriores);
    EXPECT_EQ(EstadoPedido(1), "EST 2 | 5 ");
    EXPECT_EQ(EstadoPedido(2), "EST 1 | 0 ");

    // Saved again with the whole quantity.
    Insertar("UPDATE " + Tabla(18) + " SET CAN = 10", {});
    Grabar(a, nullptr, *lineas, cobro, PedidosAlbaran(2024, "A", 5));
    EXPECT_EQ(EstadoPedido(1), "EST 3 | 10 *");
}

// A note of 2024/"A"/5 with lots, serving order 1 in full, delivered on two
// route lines and made from a service fee; and another note with the same.
class BorradoAlbaran : public ProcesosAlbaran {
protected:
    void Sembrar(bool igualas) {
        ParametrosActual().SiPanaderias = true;
        ParametrosActual().SiIgualas = true;
        const DatosAlbaranVenta a = Albaran(5), otro = Albaran(6);
        Cabecera(a);
        Cabecera(otro);
        Pedido(1, {{100, 10}, {200, 3}});
        LineaAlbaran(a, 1, 100, 10, 1, 1);
        LineaAlbaran(otro, 1, 200, 1, 1, 2);
        for (int cod : {5, 6})
            Fila(113, {{"ANO", 2024}, {"SER", "A"}, {"COD", cod}, {"LIN", 1}, {"LOTE", "L"}, {"CAN", 1.0}});
        int art = 0;
        for (int cod : {5, 5, 6})
            Fila(107, {{"FEC", kFecha}, {"RUTA", 1}, {"REPAR", 1}, {"CLI", kCliente}, {"ART", ++art}, {"AALB", 2024},
                       {"SALB", "A"}, {"CALB", cod}});
        if (igualas)
            for (int cod : {5, 6})
                Fila(117, {{"CLI", kCliente}, {"LIN", cod}, {"ANOMES", 202403}, {"AALB", 2024}, {"SALB", "A"},
                           {"CALB", cod}});
        auto lineas = Lineas({});
        CobroAlbaranPendiente cobro;
        Grabar(otro, nullptr, *lineas, cobro);
        Grabar(a, nullptr, *lineas, cobro);
        ASSERT_EQ(EstadoPedido(1), "EST 2 | 10 * | 1 ");
    }
    // Every row the delete may touch, one text a row.
    std::vector<std::string> Estado() {
        std::vector<std::string> r;
        for (const QString& sql : {"SELECT ANO, SER, COD, LIN, LOTE FROM " + Tabla(113) + " ORDER BY COD",
                                   "SELECT LIN, CANSER, ALB FROM " + Tabla(43) + " ORDER BY LIN",
                                   "SELECT COD, EST FROM " + Tabla(42),
                                   "SELECT ART, AALB, SALB, CALB FROM " + Tabla(107) + " ORDER BY ART"})
            for (const QVariantList& f : Filas(sql)) r.push_back(Texto(f));
        return r;
    }
    // The bar's delete: the lines go, then the processes, in one transaction.
    void Borrar(const std::vector<PedidoAlbaran>& pedidos) {
        db::UnidadTrabajo tr(*empresa.Conexion);
        Insertar("DELETE FROM " + Tabla(18) + " WHERE ANO = 2024 AND SER = 'A' AND COD = 5", {});
        ProcesosBorrarAlbaran(2024, "A", 5, pedidos);
        tr.Confirmar();
    }
};

TEST_P(BorradoAlbaran, LiberaLotesPedidosRutasEIgualas) {
    Sembrar(true);
    Borrar(PedidosAlbaran(2024, "A", 5));
    // Reopened as far as the note served it; the other note's lot and route line stay.
    EXPECT_EQ(Estado(), (std::vector<std::string>{"2024|A|6|1|L", "1|0|", "2|1|", "1|2", "1|0||0", "2|0||0",
                                                  "3|2024|A|6"}));
    const auto igualas = Filas("SELECT CALB FROM " + Tabla(117));
    ASSERT_EQ(igualas.size(), 1u);
    EXPECT_EQ(EnteroDe(igualas[0][0]), 6);
}

TEST_P(BorradoAlbaran, UnFalloAMitadDejaTodoComoEstaba) {
    Sembrar(false);
    const auto antes = Estado();
    const std::vector<PedidoAlbaran> pedidos = PedidosAlbaran(2024, "A", 5);
    // The service-fee file is gone: the last step fails after the others wrote.
    Insertar("DROP TABLE " + Tabla(117), {});
    EXPECT_THROW(Borrar(pedidos), db::ErrorBD);
    EXPECT_EQ(Estado(), antes);
    EXPECT_EQ(Valor("SELECT COUNT(*) FROM " + Tabla(18)).toInt(), 2);
}

VKT_MOTORES(ProcesosAlbaran);
VKT_MOTORES(BorradoAlbaran);

}  // namespace
