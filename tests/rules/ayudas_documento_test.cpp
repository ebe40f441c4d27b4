// Document helpers: previous and next document, warnings, quotation marks,
// route and service-fee links, customer risk, monthly locks and the served
// state of customer orders.
#include <gtest/gtest.h>

#include "EmpresaReglas.h"
#include "rules/AyudasDocumento.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class AyudasDocumento : public EmpresaReglas {
protected:
    QVariantList Fila(const QString& sql, const QVariantList& p = {}) {
        const auto f = empresa.Conexion->LeerFilas(sql, p);
        return f.empty() ? QVariantList{} : f.front();
    }
};

TEST_P(AyudasDocumento, DocumentoAnteriorYSiguiente) {
    VKT_PREPARAR(17, 42, 407);
    // Series "A", "O'B" and "B" of 2024; "O'B" must not reach other series through its quote.
    for (auto [ser, cod] : {std::tuple{"A", 3}, std::tuple{"A", 5}, std::tuple{"A", 9}, std::tuple{"O'B", 4},
                            std::tuple{"O'B", 7}, std::tuple{"B", 6}})
        Insertar("INSERT INTO " + Tabla(17) + " (ANO, SER, COD) VALUES (2024, ?, ?)", {ser, cod});
    for (int cod : {2, 8}) Insertar("INSERT INTO " + Tabla(42) + " (ANO, COD) VALUES (2024, ?)", {cod});
    Insertar("INSERT INTO " + Tabla(42) + " (ANO, COD) VALUES (2023, 5)", {});
    struct Caso {
        const char* serie;
        int codigo, anterior, siguiente;
    };
    for (const Caso& c : {Caso{"A", 5, 3, 9}, Caso{"A", 3, 1, 5}, Caso{"A", 9, 5, 9}, Caso{"O'B", 7, 4, 7},
                          Caso{"O'B", 4, 1, 7}, Caso{"B' OR", 5, 1, 5}, Caso{"O'", 5, 1, 5}, Caso{"C", 5, 1, 5}}) {
        EXPECT_EQ(DocumentoAnterior(17, 2024, c.serie, c.codigo), c.anterior) << c.serie << " " << c.codigo;
        EXPECT_EQ(DocumentoSiguiente(17, 2024, c.serie, c.codigo), c.siguiente) << c.serie << " " << c.codigo;
    }
    EXPECT_EQ(DocumentoAnteriorSinSerie(42, 2024, 2), 2);  // the first order of the year answers itself
    EXPECT_EQ(DocumentoAnteriorSinSerie(42, 2024, 8), 2);
    EXPECT_EQ(DocumentoSiguienteSinSerie(42, 2024, 2), 8);
    EXPECT_EQ(DocumentoSiguienteSinSerie(42, 2024, 8), 8);
    // Till tickets: by shop too.
    for (auto [tie, cod] : {std::tuple{1, 10}, std::tuple{2, 11}, std::tuple{1, 12}, std::tuple{1, 14}})
        Insertar("INSERT INTO " + Tabla(407) + " (TIE, ANO, SER, COD) VALUES (?, 2024, 'T', ?)", {tie, cod});
    EXPECT_EQ(DocumentoAnteriorTienda(407, 1, 2024, "T", 12), 10);
    EXPECT_EQ(DocumentoSiguienteTienda(407, 1, 2024, "T", 12), 14);
    EXPECT_EQ(DocumentoAnteriorTienda(407, 2, 2024, "T", 11), 1);
    EXPECT_EQ(DocumentoSiguienteTienda(407, 2, 2024, "T", 11), 11);
}

TEST_P(AyudasDocumento, AvisosYMesesBloqueados) {
    VKT_PREPARAR(16);
    struct Aviso {
        void (*rutina)(int);
        int operacion;
        QString mensaje;
    };
    for (const Aviso& a : {
             Aviso{AvisoFacturaConRecibosCobrados, 0,
                   "La factura tiene recibos cobrados, no se podrá modificar. / Deberá borrar los recibos"},
             Aviso{AvisoFacturaConRecibosCobrados, 1,
                   "La factura tiene recibos cobrados, no se podrá borrar. / Deberá borrar los recibos"},
             Aviso{AvisoFacturaConRecibosCobrados, 2, ""},
             Aviso{AvisoAlbaranFacturado, 0, "El albarán está facturado, no se podrá modificar / "},
             Aviso{AvisoAlbaranFacturado, 1, "El albarán está facturado, no se podrá borrar / "},
             Aviso{AvisoAlbaranFacturado, 7, ""}}) {
        avisos.Mensajes.clear();
        a.rutina(a.operacion);
        EXPECT_EQ(avisos.Mensajes, a.mensaje.isEmpty() ? QStringList{} : QStringList{a.mensaje});
    }

    // Year 2024: sales invoices locked in January and February (a short mask),
    // purchase orders in December; records 1 to 3 are left alone.
    Insertar("INSERT INTO " + Tabla(16) + " (COD, FAX, NOM, TEL) VALUES (2024, '**', '-----------*', '')", {});
    Insertar("INSERT INTO " + Tabla(16) + " (COD, FAX) VALUES (1, '************')", {});
    struct Caso {
        int tipo, fecha, avisar;
        bool bloqueado;
        QString mensaje;
    };
    const QString fin = " esta bloqueada / ";
    for (const Caso& c : {Caso{7, 20240115, 1, true, "La modificación de datos del mes de Enero" + fin},
                          Caso{7, 20240229, 1, true, "La modificación de datos del mes de Febrero" + fin},
                          Caso{7, 20240301, 1, false, ""},
                          Caso{7, 20241231, 1, false, ""},
                          Caso{1, 20241205, 1, true, "La modificación de datos del mes de Diciembre" + fin},
                          Caso{1, 20241105, 1, false, ""},
                          Caso{7, 20240115, 0, true, ""},
                          Caso{6, 20240115, 1, false, ""},
                          Caso{8, 20240115, 1, false, ""},
                          Caso{0, 20240115, 1, false, ""},
                          Caso{7, 20230115, 1, false, ""},
                          Caso{7, 0, 1, false, ""}}) {
        avisos.Mensajes.clear();
        EXPECT_EQ(ComprobarMesBloqueado(c.tipo, c.fecha, c.avisar), c.bloqueado) << c.tipo << " " << c.fecha;
        EXPECT_EQ(avisos.Mensajes, c.mensaje.isEmpty() ? QStringList{} : QStringList{c.mensaje});
    }
}

TEST_P(AyudasDocumento, EnlacesDePresupuestosRepartosEIgualas) {
    VKT_PREPARAR(40, 107, 117);
    Insertar("INSERT INTO " + Tabla(40) + " (ANO, COD) VALUES (2024, 1)", {});
    MarcarPresupuestoPedido(2024, 1, 20240320);
    MarcarPresupuestoPedido(2024, 2, 20240320);  // does not exist: nothing is created
    EXPECT_EQ(Fila("SELECT PED, FECACE FROM " + Tabla(40) + " WHERE COD = 1"), (QVariantList{"*", 20240320}));
    EXPECT_TRUE(Fila("SELECT COD FROM " + Tabla(40) + " WHERE COD = 2").isEmpty());
    DesmarcarPresupuestoPedido(2024, 1);
    EXPECT_EQ(Fila("SELECT PED FROM " + Tabla(40) + " WHERE COD = 1").value(0).toString(), "");

    // Route lines and service-fee deliveries of note 2024/"O'B"/5 and of others.
    for (auto [art, ser, cod] : {std::tuple{1, "O'B", 5}, std::tuple{2, "O'B", 5}, std::tuple{3, "O", 5},
                                 std::tuple{4, "O'B", 6}})
        Insertar("INSERT INTO " + Tabla(107) + " (FEC, RUTA, REPAR, CLI, ART, AALB, SALB, CALB) VALUES (20240301, 1, 1, 1, ?, 2024, ?, ?)",
                 {art, ser, cod});
    for (auto [lin, mes, ser, cod] : {std::tuple{1, 202401, "O'B", 5}, std::tuple{1, 202402, "O", 5},
                                      std::tuple{2, 202401, "O'B", 6}})
        Insertar("INSERT INTO " + Tabla(117) + " (CLI, LIN, ANOMES, AALB, SALB, CALB) VALUES (1, ?, ?, 2024, ?, ?)",
                 {lin, mes, ser, cod});
    DesvincularRepartoAlbaran(2024, "O'B", 5);
    const auto rutas = empresa.Conexion->LeerFilas("SELECT ART, AALB, SALB, CALB FROM " + Tabla(107) + " ORDER BY ART");
    ASSERT_EQ(rutas.size(), 4u);
    EXPECT_EQ(rutas[0], (QVariantList{1, 0, "", 0}));
    EXPECT_EQ(rutas[1], (QVariantList{2, 0, "", 0}));
    EXPECT_EQ(rutas[2], (QVariantList{3, 2024, "O", 5}));
    EXPECT_EQ(rutas[3], (QVariantList{4, 2024, "O'B", 6}));

    EXPECT_TRUE(ExisteIgualaAlbaranada(1, 1, 0));
    EXPECT_TRUE(ExisteIgualaAlbaranada(1, 1, 202401));
    EXPECT_FALSE(ExisteIgualaAlbaranada(1, 1, 202403));
    BorrarIgualasAlbaran(2024, "O'B", 5);
    EXPECT_FALSE(ExisteIgualaAlbaranada(1, 1, 202401));
    EXPECT_TRUE(ExisteIgualaAlbaranada(1, 1, 202402));
    EXPECT_TRUE(ExisteIgualaAlbaranada(1, 2, 0));
    EXPECT_FALSE(ExisteIgualaAlbaranada(2, 1, 0));
}

TEST_P(AyudasDocumento, RiesgoDelCliente) {
    VKT_PREPARAR(17, 19, 28);
    empresa.App->Moneda = MoEuros;
    // Delivery notes of customer 1: pending 100.106 (day 10) and 50 (day 20);
    // invoiced, collected and of another customer do not count.
    struct Albaran {
        int cod, cli, fec, fac;
        const char* cob;
        double tot;
    };
    for (const Albaran& a : {Albaran{1, 1, 20240310, 0, "", 100.106}, Albaran{2, 1, 20240320, 0, nullptr, 50},
                             Albaran{3, 1, 20240301, 7, "", 1000}, Albaran{4, 1, 20240301, 0, "*", 2000},
                             Albaran{5, 2, 20240301, 0, "", 4000}})
        Insertar("INSERT INTO " + Tabla(17) + " (ANO, SER, COD, CLI, FEC, FAC, COB, TOT) VALUES (2024, 'A', ?, ?, ?, ?, ?, ?)",
                 {a.cod, a.cli, a.fec, a.fac, a.cob ? QVariant(a.cob) : QVariant(), a.tot});
    // Invoices 1 (day 5) and 2 (day 25); receipts of customer 1.
    Insertar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, FEC, CLI) VALUES (2024, 'A', 1, 20240305, 1)", {});
    Insertar("INSERT INTO " + Tabla(19) + " (ANO, SER, COD, FEC, CLI) VALUES (2024, 'A', 2, 20240325, 1)", {});
    struct Recibo {
        int fac, cod;
        const char *texto, *bor, *cob, *anul;
        int fpag;
        double tot;
    };
    for (const Recibo& r : {Recibo{1, 1, "", "", "", "", 0, 10},          // open, invoice of day 5
                            Recibo{2, 1, "", "", "", "", 0, 20},          // open, invoice of day 25
                            Recibo{1, 2, "", "", "*", "", 20240318, 40},  // collected on day 18
                            Recibo{1, 3, "", "", "*", "", 20240312, 80},  // collected on day 12
                            Recibo{1, 4, "AGR1", "", "", "", 0, 160},     // merged into another
                            Recibo{1, 5, "", "*", "", "", 0, 320},        // deleted
                            Recibo{1, 6, "", "", "", "*", 0, 640}})       // cancelled
        Insertar("INSERT INTO " + Tabla(28) + " (ANO, SER, FAC, COD, CLI, TEXTO, BOR, COB, ANUL, FPAG, TOT) VALUES (2024, 'A', ?, ?, 1, ?, ?, ?, ?, ?, ?)",
                 {r.fac, r.cod, r.texto, r.bor, r.cob, r.anul, r.fpag, r.tot});
    struct Caso {
        int fecha;
        double riesgo;
    };
    // No date: notes 150.11 + open receipts 30.
    // Day 15: note 100.11 + receipt of the invoice of day 5 (10) + collected after day 15 (40).
    // Day 12: note 100.11 + 10 + collected after day 12 (40); the one collected on day 12 does not count.
    for (const Caso& c : {Caso{0, 180.11}, Caso{20240315, 150.11}, Caso{20240312, 150.11}, Caso{20240311, 230.11},
                          Caso{20240301, 120}})
        EXPECT_DOUBLE_EQ(RiesgoCliente(1, c.fecha), c.riesgo) << c.fecha;
    EXPECT_DOUBLE_EQ(RiesgoCliente(7, 0), 0);
}

TEST_P(AyudasDocumento, EstadoServidoDeLosPedidos) {
    VKT_PREPARAR(18, 42, 43);
    auto pedido = [this](int cod, const char* manual, std::vector<std::tuple<int, int, double>> lineas) {
        Insertar("INSERT INTO " + Tabla(42) + " (ANO, COD, EST, ALBMAN) VALUES (2024, ?, 1, ?)", {cod, manual});
        for (auto [lin, art, can] : lineas)
            Insertar("INSERT INTO " + Tabla(43) + " (ANO, COD, LIN, ART, CAN, CANSER, ALB) VALUES (2024, ?, ?, ?, ?, 0, '')",
                     {cod, lin, art, can});
    };
    int linea = 0;
    auto entrega = [&](const char* ser, int cod, int ped, int linped, double can) {
        Insertar("INSERT INTO " + Tabla(18) + " (ANO, SER, COD, LIN, ART, CAN, ANOPED, PED, LINPED) VALUES (2024, ?, ?, ?, 1, ?, 2024, ?, ?)",
                 {ser, cod, ++linea, can, ped, linped});
    };
    auto lineas = [this](int cod) {
        return empresa.Conexion->LeerFilas("SELECT LIN, CANSER, ALB FROM " + Tabla(43) + " WHERE ANO = 2024 AND COD = ? ORDER BY LIN",
                                           {cod});
    };
    auto estado = [this](int cod) {
        return Fila("SELECT EST FROM " + Tabla(42) + " WHERE ANO = 2024 AND COD = ?", {cod}).value(0).toInt();
    };
    auto marca = [](const QVariant& v) { return v.toString().trimmed(); };

    // Order 1: line 1 of 10 units served by notes "O'B"/1 (4) and "O"/2 (6);
    // line 2 is a text line referenced by note 1; line 3 of 5 units has nothing.
    pedido(1, "", {{1, 1, 10}, {2, 0, 0}, {3, 1, 5}});
    entrega("O'B", 1, 1, 1, 4);
    entrega("O", 2, 1, 1, 6);
    entrega("O'B", 1, 1, 2, 1);
    ActualizarPedidosAlbaran(2024, "O'B", 1, 0);
    auto l = lineas(1);
    ASSERT_EQ(l.size(), 3u);
    EXPECT_DOUBLE_EQ(l[0][1].toDouble(), 10);
    EXPECT_EQ(marca(l[0][2]), "*");
    EXPECT_EQ(marca(l[1][2]), "*");  // text line with deliveries
    EXPECT_DOUBLE_EQ(l[2][1].toDouble(), 0);
    EXPECT_EQ(marca(l[2][2]), "");
    EXPECT_EQ(estado(1), 2);

    // Without note "O'B"/1 (as before it is saved or deleted): 6 of 10, the text line loses its mark.
    ActualizarPedidosAlbaran(2024, "O'B", 1, 1);
    l = lineas(1);
    EXPECT_DOUBLE_EQ(l[0][1].toDouble(), 6);
    EXPECT_EQ(marca(l[0][2]), "");
    EXPECT_EQ(marca(l[1][2]), "");
    EXPECT_EQ(estado(1), 2);
    // Without "O"/2 only the 4 units are left.
    ActualizarServidoPedido(2024, 1, 2024, "O", 2);
    EXPECT_DOUBLE_EQ(lineas(1)[0][1].toDouble(), 4);

    // Order 2: every line fully served gets state 3; order 3 without deliveries state 1,
    // order 4 the same but with the manual mark state 3; order 5 without lines keeps its state.
    pedido(2, "", {{1, 1, 2.5}, {2, 1, 1}});
    entrega("A", 3, 2, 1, 1.25);
    entrega("A", 3, 2, 1, 1.25);
    entrega("A", 3, 2, 2, 3);
    pedido(3, "", {{1, 1, 2}});
    pedido(4, "*", {{1, 1, 2}});
    Insertar("INSERT INTO " + Tabla(42) + " (ANO, COD, EST) VALUES (2024, 5, 2)", {});
    for (int cod : {2, 3, 4, 5}) ActualizarServidoPedido(2024, cod, 0, "", 0);
    EXPECT_DOUBLE_EQ(lineas(2)[0][1].toDouble(), 2.5);
    EXPECT_EQ(estado(2), 3);
    EXPECT_EQ(estado(3), 1);
    EXPECT_EQ(estado(4), 3);
    EXPECT_EQ(estado(5), 2);
    // The header's mark: served whole through the notes (order 2), not by
    // hand alone (order 4) nor in part (order 1).
    auto cabecera = [&](int cod) {
        return marca(Fila("SELECT ALB FROM " + Tabla(42) + " WHERE ANO = 2024 AND COD = ?", {cod}).value(0));
    };
    EXPECT_EQ(cabecera(2), "*");
    EXPECT_EQ(cabecera(1), "");
    EXPECT_EQ(cabecera(4), "");
    // A note taken away again clears it.
    ActualizarServidoPedido(2024, 2, 2024, "A", 3);
    EXPECT_EQ(cabecera(2), "");
    EXPECT_EQ(estado(2), 1);
}

VKT_MOTORES(AyudasDocumento);

}  // namespace
