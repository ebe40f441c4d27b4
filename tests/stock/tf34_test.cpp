// The inventory window: the next inventory, the date every introduction
// shares, what a save writes beside the bar's records, and the line entry's
// proposed price, units and lots.
#include <gtest/gtest.h>

#include "MovimientosPrueba.h"
#include "controls/Entrada.h"
#include "data/Textos.h"
#include "stock/LotesCaducados.h"
#include "stock/TF34.h"
#include "stock/TF52.h"
#include "rules/Existencias.h"

#include <QLabel>

using namespace vkt;
using namespace vkt::test;

namespace {

const int D1 = 20240301, D2 = 20240315;

class Inventarios : public EmpresaAlmacen {
protected:
    void SetUp() override {
        EmpresaAlmacen::SetUp();
        if (IsSkipped()) return;
        empresa.App->Moneda = MoEuros;
        RegistrarInventarios();
    }
    TF34& Abrir34() { return Abrir<TF34>(34); }
    void Introduccion(TF34& f, int cod, int num) {
        f.Codigo->SetValor(cod);
        f.NIntroduccion->SetValor(num);
        f.Barra1->SalidaCampoClave(2, f.NIntroduccion);
    }
    // A line of the article typed, counted Uni.
    void Linea(TF34& f, const QString& art, double uni) {
        f.ProductoAux->SetValor(art);
        f.ProductoAuxSalidaconCambio();
        f.Cantidad->SetValor(uni);
        f.Barra2->SalidaCampoDetalle(f.Valoracion->Ve() == 3 ? f.Cantidad : f.Precio, true);
    }
    void Lote(TF34& f, const QString& lote, double can) {
        f.Lote->SetValor(lote);
        f.CantidadLote->SetValor(can);
        f.Barra3->SalidaCampoDetalle(f.FechaEntrada, true);
    }
};

TEST_P(Inventarios, LaSiguienteIntroduccionTomaLaFechaDeLaPrimera) {
    Fila(47, {{"COD", 4}, {"NUM", 1}, {"FEC", D1}, {"ALM", 1}, {"TIPPRE", 3}});
    TF34& f = Abrir34();
    EXPECT_EQ(f.windowTitle(), "Introducción de Inventarios");
    EXPECT_EQ(f.Codigo->Valor().toInt(), 5);
    EXPECT_EQ(f.NIntroduccion->Valor().toInt(), 1);

    // Introduction 2 of inventory 4 takes the date of introduction 1.
    f.Codigo->SetValor(4);
    f.NIntroduccion->SetValor(2);
    f.Barra1->SalidaCampoClave(2, f.NIntroduccion);
    f.NIntroduccionSalidaconCambio();
    EXPECT_EQ(f.Fecha->Valor().toInt(), D1);
    // Another date is refused and put back.
    f.Fecha->SetValor(D2);
    f.FechaSalidaconCambio();
    EXPECT_EQ(f.Fecha->Valor().toInt(), D1);
    EXPECT_TRUE(Mensajes().contains("La fecha indicada no coincide con la fecha indicada en la primera")) << Mensajes().toStdString();
    EXPECT_TRUE(Mensajes().contains("introducción del inventario 01/03/2024")) << Mensajes().toStdString();
}

// Saving introduction 1 with a new date carries it to the other
// introductions, their lines and lots; "Sin Valoración" writes price 0
// and no change-of-price mark.
TEST_P(Inventarios, LaFechaDeLaPrimeraPasaALasOtrasYSinValoracionPrecioCero) {
    Fila(47, {{"COD", 1}, {"NUM", 1}, {"FEC", D1}, {"ALM", 1}, {"TIPPRE", 1}});
    Fila(47, {{"COD", 1}, {"NUM", 2}, {"FEC", D1}, {"ALM", 2}, {"TIPPRE", 1}});
    Fila(48, {{"COD", 1}, {"NUM", 2}, {"LIN", 1}, {"ART", 30}, {"ALM", 2}, {"FEC", D1}, {"UNI", 2.0}});
    Fila(114, {{"COD", 1}, {"NUM", 2}, {"LIN", 1}, {"LOTE", "A"}, {"ART", 30}, {"ALM", 2}, {"FEC", D1}, {"CAN", 2.0}});
    Fila(48, {{"COD", 2}, {"NUM", 1}, {"LIN", 1}, {"ART", 12}, {"ALM", 1}, {"FEC", D1}, {"UNI", 1.0}});
    TF34& f = Abrir34();
    Introduccion(f, 1, 1);
    ASSERT_EQ(f.Fecha->Valor().toInt(), D1);
    f.Fecha->SetValor(D2);
    f.FechaSalidaconCambio();
    EXPECT_TRUE(f.ModificarFechaInv);
    f.Valoracion->SetVe(3);
    f.ValoracionSalidaconCambio();
    f.CambiodePrecio->SetValor("*");
    Linea(f, "T-12", 4);
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Contar(47, "COD = 1 AND FEC = " + QString::number(D2)), 2);
    EXPECT_EQ(Contar(48, "COD = 1 AND FEC = " + QString::number(D2)), 2);
    EXPECT_EQ(Contar(114, "COD = 1 AND NUM = 2 AND FEC = " + QString::number(D2)), 1);
    EXPECT_EQ(Contar(48, "COD = 2 AND FEC = " + QString::number(D1)), 1);  // another inventory stays
    const auto l = Filas("SELECT ART, UNI, PRE, ALM FROM " + Tabla(48) + " WHERE COD = 1 AND NUM = 1");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0][0].toInt(), 12);
    EXPECT_DOUBLE_EQ(l[0][1].toDouble(), 4);
    EXPECT_DOUBLE_EQ(l[0][2].toDouble(), 0);
    EXPECT_EQ(l[0][3].toInt(), 1);
    EXPECT_TRUE(Filas("SELECT CABPRE FROM " + Tabla(47) + " WHERE COD = 1 AND NUM = 1")[0][0].toString().trimmed().isEmpty());
    // The window moved on to a new inventory.
    EXPECT_EQ(f.Codigo->Valor().toInt(), 2);
}

// Deleting an introduction takes its lines and lots; the inventory's other
// introductions stay.
TEST_P(Inventarios, BorrarUnaIntroduccionDejaLasDemas) {
    for (int num : {1, 2}) {
        Fila(47, {{"COD", 1}, {"NUM", num}, {"FEC", D1}, {"ALM", num}, {"TIPPRE", 3}});
        Fila(48, {{"COD", 1}, {"NUM", num}, {"LIN", 1}, {"ART", 30}, {"ALM", num}, {"FEC", D1}, {"UNI", 2.0}});
        Fila(114, {{"COD", 1}, {"NUM", num}, {"LIN", 1}, {"LOTE", "A"}, {"ART", 30}, {"ALM", num}, {"FEC", D1}, {"CAN", 2.0}});
    }
    TF34& f = Abrir34();
    Introduccion(f, 1, 2);
    ASSERT_EQ(f.Fecha->Valor().toInt(), D1);
    ASSERT_TRUE(f.Barra1->BorradoMaestro(false)) << Mensajes().toStdString();
    EXPECT_EQ(Contar(47), 1);
    EXPECT_EQ(Contar(48, "NUM = 2"), 0);
    EXPECT_EQ(Contar(114, "NUM = 2"), 0);
    EXPECT_EQ(Contar(114, "NUM = 1"), 1);
    EXPECT_EQ(f.Codigo->Valor().toInt(), 2);
}

TEST_P(Inventarios, LineaConPrecioPropuestoYExistenciasALaFecha) {
    Entrada(1, 12, 9, 1, QString(), 0, D1);
    Entrada(2, 12, 4, 2, QString(), 0, D1);
    Entrada(3, 12, 100, 1, QString(), 0, D2 + 1);  // after the inventory's date
    Fila(26, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"LIN", 1}, {"ART", 12}, {"FEC", D1}, {"ALM", 1}, {"CAN", 1.0},
              {"PRENET", 3.5}});
    for (int a : {40, 41, 42})
        Fila(9, {{"COD", a}, {"NOM", "A mano"}, {"REF", QString("M-%1").arg(a)}, {"COSMAN", "*"}, {"COS", 7.0}, {"PMED", 6.0}});
    TF34& f = Abrir34();
    f.Fecha->SetValor(D2);
    f.Almacen->SetValor(1);
    // Proposed: the stock at the date in the warehouse (the entry and the
    // purchase; a later entry left out), then the count typed over it.
    f.ProductoAux->SetValor("T-12");
    f.ProductoAuxSalidaconCambio();
    EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), 10);
    EXPECT_DOUBLE_EQ(f.Precio->Valor().toDouble(), 3.5);  // the last purchase
    f.Cantidad->SetValor(8);
    f.Barra2->SalidaCampoDetalle(f.Precio, true);
    // The price by valuation and hand-kept costs.
    struct Caso {
        const char* ref;
        int valoracion;
        double precio;
    } casos[] = {{"M-40", 1, 7}, {"M-41", 2, 6}, {"M-42", 3, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ref) + " " + std::to_string(c.valoracion));
        f.Barra2->NuevoDetalle(true);
        f.Valoracion->SetVe(c.valoracion);
        f.ProductoAux->SetValor(c.ref);
        f.ProductoAuxSalidaconCambio();
        EXPECT_DOUBLE_EQ(f.Precio->Valor().toDouble(), c.precio);
    }
    // Article 12 already has line 1: the line is read instead of a second one.
    f.Barra2->NuevoDetalle(true);
    f.Valoracion->SetVe(1);
    f.ProductoAux->SetValor("T-12");
    f.ProductoAuxSalidaconCambio();
    EXPECT_EQ(f.Linea->Valor().toInt(), 1);
    EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), 8);
    // A typed text with a quote is a value, not part of the statement.
    f.Barra2->NuevoDetalle(true);
    f.ProductoAux->SetValor("O'BRIEN");
    f.ProductoAuxSalidaconCambio();
    EXPECT_EQ(f.Producto->Valor().toInt(), 21);
    f.Barra2->NuevoDetalle(true);
    f.ProductoAux->SetValor("KIT1");
    f.ProductoAuxSalidaconCambio();
    EXPECT_EQ(f.Producto->Valor().toInt(), 0);
    EXPECT_TRUE(Mensajes().contains("Producto no codificado")) << Mensajes().toStdString();
}

// A count sets the stock it says: the inventory dated D proposes the stock
// at the start of D (the day's movements count after the count), so taking
// it unchanged keeps the stock; a count dated D+1 sets it to what was counted.
TEST_P(Inventarios, ElRecuentoDejaLasExistenciasQueDice) {
    const int D = 20240410;
    Fila(26, {{"ANO", 2024}, {"SER", "A"}, {"COD", 1}, {"LIN", 1}, {"ART", 12}, {"FEC", D}, {"ALM", 1}, {"CAN", 20.0},
              {"PRENET", 2.0}});
    Fila(58, {{"COD", 1}, {"LIN", 1}, {"ART", 12}, {"UNI", 3.0}, {"FEC", D}, {"ALM", 1}});
    const auto stock = [] {
        TExistencias e;
        ExistenciasArticulo(12, 0, 1, e);
        return e.empty() ? -1.0 : e.front().Exi;
    };
    ASSERT_DOUBLE_EQ(stock(), 17);
    TF34& f = Abrir34();
    auto* aviso = f.findChild<QLabel*>("AvisoFecha");
    ASSERT_NE(aviso, nullptr);
    EXPECT_EQ(aviso->text(), QString::fromUtf8("Las existencias propuestas son las del inicio del día; un recuento hecho "
                                               "al cierre se fecha el día siguiente"));
    EXPECT_TRUE(aviso->isVisibleTo(&f));
    struct Caso {
        int fecha;
        double propuesto, contado, queda;
    } casos[] = {{D, 0, 0, 17}, {20240411, 17, 15, 15}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.fecha);
        f.Fecha->SetValor(c.fecha);
        f.Almacen->SetValor(1);
        f.ProductoAux->SetValor("T-12");
        f.ProductoAuxSalidaconCambio();
        EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), c.propuesto);
        f.Cantidad->SetValor(c.contado);
        f.Barra2->SalidaCampoDetalle(f.Precio, true);
        ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
        EXPECT_DOUBLE_EQ(stock(), c.queda);
    }
}

// A lot number holding the list separator ("L7ÿ24") is a lot like any
// other: proposed, counted and stored whole under its article.
TEST_P(Inventarios, LotesPropuestosYSuSumaAntesDeGrabar) {
    const QString conSeparador = QString::fromUtf8("L7ÿ24");
    Entrada(1, 30, 5, 1, "A", 20250101, D1);
    Entrada(1, 30, 2, 1, conSeparador, 20250101, D1);
    Fila(58, {{"COD", 1}, {"LIN", 1}, {"ART", 30}, {"UNI", 3.0}, {"FEC", D1}, {"ALM", 1}, {"LOTE", "C"}});
    TF34& f = Abrir34();
    f.Fecha->SetValor(D2);
    f.Almacen->SetValor(1);
    f.ProductoAux->SetValor("30");
    f.ProductoAuxSalidaconCambio();
    // Lots of positive stock only; the units are the whole stock.
    EXPECT_DOUBLE_EQ(f.Cantidad->Valor().toDouble(), 4);
    db::TTablaMemoria* lotes = f.Barra1->FicheroDetalle[2].get();
    ASSERT_NE(lotes, nullptr);
    QStringList l;
    for (lotes->First(); !lotes->Eof(); lotes->Next()) l << lotes->Texto("LOTE") + "=" + QString::number(lotes->Real("CAN"));
    EXPECT_EQ(l, (QStringList{"A=5", conSeparador + "=2"}));
    f.Barra2->SalidaCampoDetalle(f.Precio, true);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(Mensajes().contains("la cantidad de lotes del articulo \"Yogur\"")) << Mensajes().toStdString();
    EXPECT_EQ(Contar(47), 0);

    // Counted as the lots say: the lots are stored with the line.
    f.Linea->SetValor(1);
    f.Barra2->SalidaCampoClave(3, f.Linea);
    f.Cantidad->SetValor(7);
    f.Barra2->SalidaCampoDetalle(f.Precio, true);
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    QStringList guardados;
    for (const auto& r : Filas("SELECT LOTE, CAN, ART, ALM, LIN FROM " + Tabla(114) + " WHERE COD = 1 ORDER BY LOTE"))
        guardados << QStringList{r[0].toString().trimmed(), r[1].toString(), r[2].toString(), r[3].toString(), r[4].toString()}.join("|");
    EXPECT_EQ(guardados, (QStringList{"A|5|30|1|1", conSeparador + "|2|30|1|1"}));
}

// Function 7 of the exits: the expired lots of the warehouse replace the
// lines on screen; saving the exit brings them to 0.
TEST_P(Inventarios, LasSalidasDanDeBajaLosLotesCaducados) {
    Entrada(1, 30, 5, 1, "VIEJO", 20200601, 20200101);
    Entrada(1, 30, 2, 1, "NUEVO", 20991231, 20200101);
    TF52& f = Abrir<TF52>(52);
    f.Fecha->SetValor(20240101);
    f.Almacen->SetValor(1);
    f.Barra1Funcion(7);
    db::TTablaMemoria* l = f.Barra1->FicheroDetalle[1].get();
    ASSERT_NE(l, nullptr);
    QStringList lineas;
    for (l->First(); !l->Eof(); l->Next())
        lineas << l->Texto("LOTE") + "=" + QString::number(l->Real("UNI")) + " " + l->Texto("OBS");
    EXPECT_EQ(lineas, (QStringList{"VIEJO=5 Anulación por Caducidad"}));
    ASSERT_TRUE(f.Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_TRUE(LotesCaducados(0, 20240101, 1, 20240102).empty());
}

VKT_MOTORES(Inventarios);

}  // namespace
