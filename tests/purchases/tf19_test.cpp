// The purchase delivery notes form on desktop tables and Firebird: a new note
// with the current year, today and the default series; a note typed with its
// lines and lots, saved and read back (the lines carry the header, file 112
// the lots, the totals add up); the lots that must add up to each line; an
// order received on a note (its lines replace the note's, the quantity it
// allows, the served quantities kept as the sum of the notes on each line);
// the refusals of an invoiced note and a locked month; a failure after the
// order was updated that leaves everything as it was; the customers' pending
// orders of an article; and the print key, drawn to PDF by the print models.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include "comun/Entorno.h"

#include "comun/GrabadoAlLeer.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "purchases/Compras.h"
#include "purchases/TF19.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/VisorPDF.h"
#include "rules/EmpresaReglas.h"
#include "sales/DocumentoVentaPrueba.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

struct Lote {
    const char* lote;
    double can;
    int fcad;
};

class FormularioAlbaranesCompra : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        RParametrosActual& p = ParametrosActual();
        p.SiTrazabilidad = true;
        p.SiFechaCadLotes = true;
        p.ComprasConIVA = true;
        p.SiMultialmacen = true;
        p.SerieAlbaranesProveedores = "C";
        p.AlmacenDefecto = 1;
        p.ModeloImpreso = 16;
        p.CopiasAlb = 2;
        p.TipoIVADefecto = 1;
        VKT_PREPARAR(4, 9, 11, 15, 16, 23, 24, 25, 26, 27, 42, 43, 45, 47, 48, 56, 58, 18, 408, 70, 34, 102, 112, 113,
                     114, 124);
        empresa.App->Moneda = MoEuros;
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}});
        Fila(4, {{"COD", 2}, {"NOM", "Reducido"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 10.0}});
        Fila(15, {{"COD", "C"}, {"NOM", "Compras"}, {"TIP", 1}, {"IVA", "*"}});
        Fila(45, {{"COD", 1}, {"NOM", "Central"}});
        Fila(11, {{"COD", 7}, {"NOM", "Suministros Norte"}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"IVA", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Yogur"}, {"IVA", 2}, {"SILOTE", "*"}});
        Fila(16, {{"COD", 1}});
        ui::EstablecerServicioAvisos(&av);
        RegistrarCompras();
        Abrir();
    }
    void TearDown() override {
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        TEntradaConsulta::VentanaConsulta = nullptr;
        EmpresaReglas::TearDown();
    }
    void Abrir() {
        forma.reset(static_cast<TF19*>(CrearFormulario(19)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    TF19& f() { return *forma; }
    int Numero() { return f().Codigo->Valor().toInt(); }
    void Proveedor(int p) {
        f().Proveedor->SetValor(p);
        f().ProveedorSalidaconCambio();
    }
    // A line typed as the user leaves its boxes, with its lots.
    void Linea(const QString& articulo, double can, double precio, const std::vector<Lote>& lotes = {}) {
        f().ProductoAux->SetValor(articulo);
        f().ProductoAux->OnSalidaconCambio(f().ProductoAux);
        Cantidad(can);
        f().PrecioBruto->SetValor(precio);
        f().PrecioBruto->OnExit(f().PrecioBruto);
        for (const Lote& l : lotes) {
            f().Lote->SetValor(QString::fromUtf8(l.lote));
            f().LoteSalidaconCambio();
            f().CantidadLote->SetValor(l.can);
            f().FechaCaducidad->SetValor(l.fcad);
            f().Barra3->SalidaCampoDetalle(f().FechaCaducidad, true);
        }
        f().Barra2->SalidaCampoDetalle(f().Descuento1, true);
    }
    void Cantidad(double can) {
        f().Cantidad->SetValor(can);
        f().Cantidad->OnSalidaconCambio(f().Cantidad);
    }
    void Leer(int codigo) {
        f().Codigo->SetValor(codigo);
        f().Barra1->SalidaCampoClave(3, f().Codigo);
    }
    QString Mensajes() const { return av.Mensajes.join(" | "); }
    // A purchase order of supplier 7 with its lines (article, quantity, price).
    void Pedido(int cod, const std::vector<std::tuple<int, double, double>>& lineas) {
        Fila(23, {{"ANO", AnoActual()}, {"COD", cod}, {"FEC", Hoy()}, {"PRO", 7}});
        int lin = 0;
        for (const auto& [art, can, pre] : lineas)
            Fila(24, {{"ANO", AnoActual()}, {"COD", cod}, {"LIN", ++lin}, {"ART", art}, {"DES", art == 2 ? "Yogur" : "Tornillo"},
                      {"NUMCLA", QString::number(art)}, {"CAN", can}, {"CANSER", 0.0}, {"PREBRU", pre}, {"PRENET", pre},
                      {"TOT", can * pre}, {"IVA", art == 2 ? 2 : 1}});
    }
    void ElegirPedido(int cod) {
        f().AnoPedido->SetValor(AnoActual());
        f().Pedido->SetValor(cod);
        f().PedidoSalidaconCambio();
    }
    // Served quantity and mark of each line of order cod, "CANSER/ALB ..."
    QString Servido(int cod) {
        QStringList r;
        for (const QVariantList& v : Filas("SELECT CANSER, ALB FROM " + Tabla(24) + " WHERE ANO = ? AND COD = ? ORDER BY LIN",
                                           {AnoActual(), cod}))
            r << QString::number(RealDe(v[0]), 'f', 4) + "/" + TextoDe(v[1]);
        const auto c = Filas("SELECT ALB FROM " + Tabla(23) + " WHERE ANO = ? AND COD = ?", {AnoActual(), cod});
        return r.join(" ") + " | " + (c.empty() ? QString("-") : TextoDe(c[0][0]));
    }

    struct Respuestas : AvisosEnLista {
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return respuesta;
        }
        bool respuesta = true;
    } av;
    std::unique_ptr<TF19> forma;
};

TEST_P(FormularioAlbaranesCompra, UnaNotaNuevaConSuAnoHoyYSuSerie) {
    EXPECT_EQ(f().windowTitle(), "Introducción de Albaranes de compra");
    EXPECT_EQ(f().Ano->Valor().toInt(), AnoActual());
    EXPECT_EQ(f().SerieAlbaran->Text().trimmed(), "C");
    EXPECT_EQ(f().Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(f().Almacen->Valor().toInt(), 1);
    EXPECT_EQ(Numero(), 1);
}

// The next number is stored by another workstation between the bar's read
// and the form's handlers: the screen still holds a new note with its date,
// order year and warehouse, and its save moves it to the next free number.
TEST_P(FormularioAlbaranesCompra, NumeroGrabadoPorOtroPuestoMientrasSeLee) {
    auto otro = OtroPuesto();
    Proveedor(7);
    Linea("1", 4, 2.5);
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    GrabarAlLeerNuevo(*f().Barra1, [&] {
        otro->Ejecutar("INSERT INTO " + Tabla(25) + " (ANO, SER, COD, PRO, FEC) VALUES (?, 'C', ?, 7, 20200101)",
                       {AnoActual(), Numero()});
    });
    Leer(2);
    EXPECT_TRUE(f().Barra1->Insertar);
    EXPECT_EQ(f().Fecha->Valor().toInt(), Hoy());
    EXPECT_EQ(f().AnoPedido->Valor().toInt(), AnoActual());
    EXPECT_EQ(f().Almacen->Valor().toInt(), 1);
    Proveedor(7);
    Linea("1", 2, 2.5);
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_TRUE(Mensajes().contains("Un registro con ese código ha sido grabado desde otro terminal")) << Mensajes().toStdString();
    const auto notas = Filas("SELECT COD, FEC FROM " + Tabla(25) + " WHERE ANO = ? ORDER BY COD", {AnoActual()});
    ASSERT_EQ(notas.size(), 3u);
    EXPECT_EQ(EnteroDe(notas[1][1]), 20200101);
    EXPECT_EQ(EnteroDe(notas[2][0]), 3);
    EXPECT_EQ(EnteroDe(notas[2][1]), Hoy());
}

TEST_P(FormularioAlbaranesCompra, NotaConLineasYLotesSeGuardaYSeLee) {
    Proveedor(7);
    f().SuAlbaran->SetValor(QStringLiteral("ALB-1'A"));
    Linea("1", 4, 2.5);
    Linea("2", 3, 1.2, {{"L1", 2, 20270101}, {"L2", 1, 20270201}});
    const int n = Numero();
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    // Lines: the header's supplier, date, warehouse; no order.
    const auto lineas = Filas("SELECT LIN, PRO, FEC, ALM, ANOPED, CODPED, SILOTE, TOT FROM " + Tabla(26) +
                                  " WHERE ANO = ? AND SER = 'C' AND COD = ? ORDER BY LIN",
                              {AnoActual(), n});
    ASSERT_EQ(lineas.size(), 2u);
    for (const QVariantList& l : lineas) {
        EXPECT_EQ(EnteroDe(l[1]), 7);
        EXPECT_EQ(EnteroDe(l[2]), Hoy());
        EXPECT_EQ(EnteroDe(l[3]), 1);
        EXPECT_EQ(EnteroDe(l[4]), 0);
        EXPECT_EQ(EnteroDe(l[5]), 0);
    }
    EXPECT_EQ(TextoDe(lineas[1][6]), "*");
    EXPECT_DOUBLE_EQ(RealDe(lineas[1][7]), 3.6);
    const auto lotes = Filas("SELECT LIN, LOTE, CAN, FCAD, ART, ALM, PRO, FEC FROM " + Tabla(112) + " ORDER BY LIN, LOTE");
    ASSERT_EQ(lotes.size(), 2u);
    EXPECT_EQ(TextoDe(lotes[0][1]), "L1");
    EXPECT_DOUBLE_EQ(RealDe(lotes[0][2]), 2);
    EXPECT_EQ(EnteroDe(lotes[0][3]), 20270101);
    EXPECT_EQ(TextoDe(lotes[1][1]), "L2");
    for (const QVariantList& l : lotes) {
        EXPECT_EQ(EnteroDe(l[0]), 2);
        EXPECT_EQ(EnteroDe(l[4]), 2);
        EXPECT_EQ(EnteroDe(l[5]), 1);
        EXPECT_EQ(EnteroDe(l[6]), 7);
        EXPECT_EQ(EnteroDe(l[7]), Hoy());
    }
    // Totals: 10 at 21 % and 3.60 at 10 %.
    const auto cab = Filas("SELECT IMPNET, BIVA1, PIVA1, BIVA2, PIVA2, TOTIVA, TOT, SALB FROM " + Tabla(25) +
                           " WHERE ANO = ? AND SER = 'C' AND COD = ?",
                           {AnoActual(), n});
    ASSERT_EQ(cab.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][0]), 13.6);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][1]), 10);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][2]), 21);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][3]), 3.6);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][5]), 2.46);
    EXPECT_DOUBLE_EQ(RealDe(cab[0][6]), 16.06);
    EXPECT_EQ(TextoDe(cab[0][7]), "ALB-1'A");
    // Read back: the lots of line 2 return to the lot bar.
    f().Barra1->NuevoMaestro();
    Leer(n);
    EXPECT_EQ(f().Proveedor->Valor().toInt(), 7);
    EXPECT_DOUBLE_EQ(f().Total->Valor().toDouble(), 16.06);
    f().Linea->SetValor(2);
    f().Barra2->SalidaCampoClave(4, f().Linea);
    EXPECT_EQ(f().Barra1->FicheroDetalle[2]->RecordCount(), 2);
    // The same supplier's delivery-note number offers that note.
    f().Barra1->NuevoMaestro();
    Proveedor(7);
    f().SuAlbaran->SetValor(QStringLiteral("ALB-1'A"));
    f().SuAlbaranSalidaconCambio();
    EXPECT_TRUE(av.Mensajes.contains(QString("Hay un albaran con el mismo S/Albaran / ¿Desea acceder al albarán %1/C/%2?")
                                         .arg(AnoActual())
                                         .arg(n)))
        << Mensajes().toStdString();
    // Accepted, that note is the one on screen.
    EXPECT_EQ(f().SerieAlbaran->Text().trimmed(), "C");
    EXPECT_EQ(f().Codigo->Valor().toInt(), n);
    EXPECT_DOUBLE_EQ(f().Total->Valor().toDouble(), 16.06);
}

TEST_P(FormularioAlbaranesCompra, LosLotesDebenSumarLaCantidadDeSuLinea) {
    struct Caso {
        const char* nombre;
        double can;
        std::vector<Lote> lotes;
        bool graba;
    } casos[] = {
        {"0 without lots", 0, {}, true},
        {"5 without lots", 5, {}, false},
        {"2.0004 + 1.0004 for 3", 3, {{"A", 2.0004, 0}, {"B", 1.0004, 0}}, true},
        {"2 + 0.5 for 3", 3, {{"A", 2, 0}, {"B", 0.5, 0}}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        f().Barra1->NuevoMaestro();
        av.Mensajes.clear();
        Proveedor(7);
        Linea("2", c.can, 1, c.lotes);
        EXPECT_EQ(f().Barra1->Grabacion(), c.graba) << Mensajes().toStdString();
        if (!c.graba)
            EXPECT_TRUE(av.Mensajes.contains("la cantidad de lotes del articulo \"Yogur\" / no coinciden con la cantidad indicada"))
                << Mensajes().toStdString();
    }
    EXPECT_EQ(Contar(25), 2);
}

// The order replaces the note's lines from line 1 (the lots of the old ones
// gone), each with what is left to serve; a line cannot take more than its
// order line allows, counting the other notes.
TEST_P(FormularioAlbaranesCompra, UnPedidoSeRecibeConLoQueQuedaPorServir) {
    Pedido(5, {{1, 10, 2}, {2, 4, 1.5}});
    Proveedor(7);
    Linea("2", 2, 1, {{"VIEJO", 2, 0}});
    ElegirPedido(5);
    db::TTablaMemoria& d = *f().LineasMemoria();
    ASSERT_EQ(d.RecordCount(), 2);
    EXPECT_EQ(f().FicTempGeneral->RecordCount(), 0);
    EXPECT_EQ(f().LinAnterior, 0);
    d.First();
    EXPECT_EQ(EnteroDe(d.Valor("LIN")), 1);
    EXPECT_DOUBLE_EQ(RealDe(d.Valor("CAN")), 10);
    EXPECT_DOUBLE_EQ(RealDe(d.Valor("CANPED")), 10);
    EXPECT_EQ(EnteroDe(d.Valor("LINPED")), 1);
    EXPECT_DOUBLE_EQ(f().ImporteNeto->Valor().toDouble(), 26);
    // Line 1 edited: 11 is more than ordered.
    f().Linea->SetValor(1);
    f().Barra2->SalidaCampoClave(4, f().Linea);
    Cantidad(11);
    EXPECT_TRUE(av.Mensajes.contains("La cantidad no puede superar la cantidad pedida / ")) << Mensajes().toStdString();
    EXPECT_DOUBLE_EQ(f().Cantidad->Valor().toDouble(), 10);
    Cantidad(6.5);
    f().Barra2->SalidaCampoDetalle(f().Descuento1, true);
    f().Linea->SetValor(2);
    f().Barra2->SalidaCampoClave(4, f().Linea);
    f().Lote->SetValor(QStringLiteral("L7"));
    f().LoteSalidaconCambio();
    EXPECT_DOUBLE_EQ(f().CantidadLote->Valor().toDouble(), 4);
    f().Barra3->SalidaCampoDetalle(f().FechaCaducidad, true);
    f().Barra2->SalidaCampoDetalle(f().Descuento1, true);
    const int n = Numero();
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Servido(5), "6.5000/ 4.0000/* | ");
    EXPECT_EQ(Contar(112, "LOTE = 'VIEJO'"), 0);
    EXPECT_EQ(Contar(112, "LOTE = 'L7'"), 1);
    const auto l = Filas("SELECT ANOPED, CODPED FROM " + Tabla(26) + " WHERE COD = ? ORDER BY LIN", {n});
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(EnteroDe(l[0][0]), AnoActual());
    EXPECT_EQ(EnteroDe(l[0][1]), 5);
    // Read again: the saved 6.5 counts once; 3.5 more fills the line.
    f().Barra1->NuevoMaestro();
    Leer(n);
    f().Linea->SetValor(1);
    f().Barra2->SalidaCampoClave(4, f().Linea);
    Cantidad(10.5);
    EXPECT_DOUBLE_EQ(f().Cantidad->Valor().toDouble(), 6.5);
    Cantidad(10);
    EXPECT_DOUBLE_EQ(f().Cantidad->Valor().toDouble(), 10);
    // The grid's "Cant.Servida" shows each order line's served quantity, not
    // its number, with a decimal comma.
    ASSERT_EQ(f().Tabla1->Columns()[2].Titulo, "Cant.Servida");
    EXPECT_EQ(f().Tabla1->TextoCelda(0, 2), "6,5");
    EXPECT_EQ(f().Tabla1->TextoCelda(1, 2), "4");
    EXPECT_EQ(f().Tabla1Escritura(0), "");
}

// Served quantities are the sum of the stored notes on each order line, at 4
// decimals within 0 and the ordered quantity, through saves, a re-save, a
// change of order and deletes.
TEST_P(FormularioAlbaranesCompra, LoServidoEsLaSumaDeLasNotasGuardadas) {
    Pedido(5, {{1, 10, 2}, {1, 3, 2}});
    Pedido(6, {{1, 1, 2}});
    const auto nota = [&](int pedido, std::vector<double> cantidades) {
        f().Barra1->NuevoMaestro();
        Proveedor(7);
        ElegirPedido(pedido);
        for (size_t k = 0; k < cantidades.size(); ++k) {
            f().Linea->SetValor(int(k + 1));
            f().Barra2->SalidaCampoClave(4, f().Linea);
            Cantidad(cantidades[k]);
            f().Barra2->SalidaCampoDetalle(f().Descuento1, true);
        }
        const int n = Numero();
        EXPECT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
        return n;
    };
    const auto borrar = [&](int n) {
        Leer(n);
        EXPECT_TRUE(f().BorrarAlbaran()) << Mensajes().toStdString();
    };
    const int a = nota(5, {3.3333, 1.0001});
    EXPECT_EQ(Servido(5), "3.3333/ 1.0001/ | ");
    const int b = nota(5, {6.6667, 1.9999});
    EXPECT_EQ(Servido(5), "10.0000/* 3.0000/* | *");
    // Re-saved unchanged: the same.
    Leer(a);
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Servido(5), "10.0000/* 3.0000/* | *");
    // More than ordered on the stored lines (another note typed elsewhere):
    // served stays at the ordered quantity.
    Insertar("UPDATE " + Tabla(26) + " SET CAN = 8 WHERE COD = ? AND LIN = 1", {b});
    Leer(b);
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Servido(5), "10.0000/* 3.0000/* | *");
    // Note a moves to order 6: order 5 is recomputed without it, order 6 with it.
    Leer(a);
    ElegirPedido(6);
    f().Linea->SetValor(1);
    f().Barra2->SalidaCampoClave(4, f().Linea);
    Cantidad(0.5);
    f().Barra2->SalidaCampoDetalle(f().Descuento1, true);
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Servido(5), "8.0000/ 1.9999/ | ");
    EXPECT_EQ(Servido(6), "0.5000/ | ");
    // Deleted: what they served goes back.
    borrar(b);
    EXPECT_EQ(Servido(5), "0.0000/ 0.0000/ | ");
    borrar(a);
    EXPECT_EQ(Servido(6), "0.0000/ | ");
    EXPECT_EQ(Contar(25), 0);
    EXPECT_EQ(Contar(26), 0);
}

// A failure after the order was updated leaves nothing changed.
TEST_P(FormularioAlbaranesCompra, UnFalloTrasActualizarElPedidoNoDejaNada) {
    Pedido(5, {{2, 4, 1}});
    Proveedor(7);
    ElegirPedido(5);
    f().Linea->SetValor(1);
    f().Barra2->SalidaCampoClave(4, f().Linea);
    f().Lote->SetValor(QStringLiteral("L1"));
    f().LoteSalidaconCambio();
    f().Barra3->SalidaCampoDetalle(f().FechaCaducidad, true);
    f().Barra2->SalidaCampoDetalle(f().Descuento1, true);
    const int n = Numero();
    // The lots file is gone: the save fails after the order's update.
    const QString t112 = Tabla(112);
    Insertar("DROP TABLE " + t112, {});
    EXPECT_FALSE(f().Barra1->Grabacion());
    EXPECT_EQ(Contar(25), 0);
    EXPECT_EQ(Contar(26), 0);
    EXPECT_EQ(Servido(5), "0.0000/ | ");
    for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), t112, CamposDeCatalogo(112)))
        empresa.Conexion->Ejecutar(s);
    av.Mensajes.clear();
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Servido(5), "4.0000/* | *");

}

// An invoiced note and a note in a locked month are neither saved nor
// deleted, and the order keeps what they served.
TEST_P(FormularioAlbaranesCompra, NotaFacturadaOMesBloqueadoNoSeTocan) {
    Pedido(5, {{1, 4, 1}});
    Proveedor(7);
    ElegirPedido(5);
    const int n = Numero();
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Servido(5), "4.0000/* | *");
    // Invoiced by a purchase invoice.
    Insertar("UPDATE " + Tabla(25) + " SET ANOFAC = ?, SERFAC = 'F', CODFAC = 3 WHERE COD = ?", {AnoActual(), n});
    Leer(n);
    av.Mensajes.clear();
    EXPECT_FALSE(f().Barra1->Grabacion());
    EXPECT_FALSE(f().BorrarAlbaran());
    EXPECT_EQ(av.Mensajes.count("No se puede modificar un albarán facturado / "), 2) << Mensajes().toStdString();
    Insertar("UPDATE " + Tabla(25) + " SET ANOFAC = 0, SERFAC = '', CODFAC = 0 WHERE COD = ?", {n});
    // The month of the note locked for purchase delivery notes.
    QString mascara(12, '-');
    mascara[QDate::currentDate().month() - 1] = '*';
    Fila(16, {{"COD", AnoActual()}, {"NCOM", mascara}});
    Leer(n);
    av.Mensajes.clear();
    EXPECT_FALSE(f().Barra1->Grabacion());
    EXPECT_FALSE(f().BorrarAlbaran());
    EXPECT_EQ(av.Mensajes.filter("esta bloqueada").size(), 2) << Mensajes().toStdString();
    EXPECT_EQ(Contar(25), 1);
    EXPECT_EQ(Servido(5), "4.0000/* | *");
}

// The customers' pending orders of the article typed on a line: only the
// undelivered lines of open orders (state below 3) of that article, with the
// quantity still to serve; none, no window.
TEST_P(FormularioAlbaranesCompra, ElArticuloMuestraSusPedidosDeVentaPendientes) {
    ParametrosActual().VisualizarPedPendienteEnCompras = true;
    const int ano = AnoActual();
    struct Pedido {
        int cod, est;
        const char* nombre;
        int art;
        double can, servida;
        const char* alb;
    };
    const Pedido pedidos[] = {{1, 0, "Bar O'Hara", 1, 5, 1.5, ""},  {2, 2, "Hostal Sur", 1, 2, 0, ""},
                              {3, 3, "Cerrado SL", 1, 4, 0, ""},    {4, 1, "Servido SA", 1, 3, 3, "*"},
                              {5, 1, "Otro Articulo", 2, 6, 0, ""}};
    for (const Pedido& p : pedidos) {
        Fila(42, {{"ANO", ano}, {"COD", p.cod}, {"FEC", 20260105 + p.cod}, {"CLI", 40 + p.cod}, {"NOM", p.nombre},
                  {"EST", p.est}});
        Fila(43, {{"ANO", ano}, {"COD", p.cod}, {"LIN", 1}, {"ART", p.art}, {"CAN", p.can}, {"CANSER", p.servida},
                  {"ALB", p.alb}, {"FEC", 20260105 + p.cod}, {"CLI", 40 + p.cod}});
    }
    QStringList filas;
    QString titulo, columnas;
    int abiertas = 0;
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta& c, DatosVentanaConsulta& d) {
        if (c.objectName() != "PedidoVtaPendientes") return;
        ++abiertas;
        titulo = c.Titulo();
        columnas = d.Campos;
        db::TTablaMemoria& t = *d.FicheroDataSet;
        for (t.First(); !t.Eof(); t.Next())
            filas << QStringList{t.Valor("LIN").toString(),    t.Valor("NPED").toString(),
                                 t.Valor("FEC").toString(),    t.Valor("CLI").toString(),
                                 t.Valor("NOM").toString(),    QString::number(t.Valor("CANPED").toDouble()),
                                 QString::number(t.Valor("CANSER").toDouble()),
                                 QString::number(t.Valor("CANPEN").toDouble())}
                         .join(';');
    };
    Proveedor(7);
    Linea("1", 1, 3);
    ASSERT_EQ(abiertas, 1) << Mensajes().toStdString();
    EXPECT_EQ(titulo, "Pedido Ventas Pendientes");
    for (const char* c : {"Nº Pedido", "Fecha", "Cliente", "Nombre", "Cant.Pedida", "Cant.Servida", "Cant.Pendiente"})
        EXPECT_TRUE(columnas.contains(QString::fromUtf8(c))) << c << " " << columnas.toStdString();
    const QString a = QString::number(ano);
    EXPECT_EQ(filas, (QStringList{"1;" + a + ".1;20260106;41;Bar O'Hara;5;1.5;3.5", "2;" + a + ".2;20260107;42;Hostal Sur;2;0;2"}));
    // An article nobody waits for opens nothing; the parameter off, neither.
    Fila(9, {{"COD", 3}, {"NOM", "Arandela"}, {"IVA", 1}});
    Linea("3", 1, 1);
    ParametrosActual().VisualizarPedPendienteEnCompras = false;
    Linea("1", 1, 3);
    EXPECT_EQ(abiertas, 1);
}

// The print models drawn on the page canvas, each PDF it writes listed with
// whether the note was stored by then; the preview is not run.
class LienzoAlbaran : public TMotorModelosLienzo {
public:
    std::function<bool()> Guardado;
    struct Trabajo {
        QString fichero;
        bool guardado;
    };
    std::vector<Trabajo> Trabajos;
    void EjecutarPDF(const QString& i, const QString& f) override {
        TMotorModelosLienzo::EjecutarPDF(i, f);
        Trabajos.push_back({f, Guardado && Guardado()});
    }
};

// Key 5 saves first and previews after the commit on model 16, once per copy,
// with the lines and the supplier; an invoiced note previews unsaved; another
// model prints nothing.
TEST_P(FormularioAlbaranesCompra, LaTecla5GuardaYDespuesImprime) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL/VKTGES/TEMP");
    empresa.App->RutaTemporales = "C:\\LOCAL\\VKTGES\\TEMP";
    empresa.App->RutaTemporalesC = "C:\\LOCAL\\VKTGES\\TEMP\\";
    auto m = std::make_unique<LienzoAlbaran>();
    LienzoAlbaran* lienzo = m.get();
    EstablecerMotorModelos(std::move(m));
    // The runner of the print models, as the program sets it at start.
    ServiciosReglas().EstablecerProyectoModelos = [](const QString& m) { EstablecerProyectoModelos(m); };
    ServiciosReglas().OperacionModelo = [](int o, const QString& n, const QString& v) { ImprimirModeloRave(o, n, v); };
    int vistas = 0;
    ServiciosVisor().Ejecutar = [&](report::TVentanaVisorPDF&) { ++vistas; };
    int n = 0;
    lienzo->Guardado = [&] { return Contar(25, "COD = " + QString::number(n)) == 1; };
    for (int modelo : {12, 16}) {
        SCOPED_TRACE(modelo);
        ParametrosActual().ModeloImpreso = modelo;
        lienzo->Trabajos.clear();
        f().Barra1->NuevoMaestro();
        Proveedor(7);
        Linea("1", 4, 3);
        n = Numero();
        f().Barra1Funcion(5);
        ASSERT_EQ(lienzo->Trabajos.size(), 2u) << Mensajes().toStdString();
        for (const auto& t : lienzo->Trabajos) EXPECT_TRUE(t.guardado);
        const QString texto = TextoPdf(lienzo->Trabajos.back().fichero);
        for (const QString& t : {QString("Tornillo"), QString("Suministros Norte"), "C/" + QString::number(n)})
            EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
        // Invoiced: previewed as stored, not saved.
        Insertar("UPDATE " + Tabla(25) + " SET CODFAC = 9 WHERE COD = ?", {n});
        Leer(n);
        lienzo->Trabajos.clear();
        av.Mensajes.clear();
        f().Barra1Funcion(5);
        EXPECT_EQ(lienzo->Trabajos.size(), 2u) << Mensajes().toStdString();
        EXPECT_TRUE(av.Mensajes.filter("facturado").isEmpty()) << Mensajes().toStdString();
    }
    EXPECT_EQ(vistas, 8);
    // Another model: the key does nothing.
    ParametrosActual().ModeloImpreso = 5;
    lienzo->Trabajos.clear();
    f().Barra1Funcion(5);
    EXPECT_TRUE(lienzo->Trabajos.empty());
    ServiciosVisor() = ServiciosVisorPDF{};
    ServiciosReglas() = ServiciosReglasDef{};
    EstablecerMotorModelos(nullptr);
}

// With every module the form shows (several warehouses, lots with expiry
// dates, VAT data), each control is whole on the window and none covers another.
TEST_P(FormularioAlbaranesCompra, CadaControlSeVeEnteroYSinSolaparse) {
    ComprobarPaginas(f(), *f().Cuaderno, [](int) {}, "albaran_compra");
}

VKT_MOTORES(FormularioAlbaranesCompra);

}  // namespace
