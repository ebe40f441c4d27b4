// The tariff price update (TF83) on desktop tables and Firebird: the work
// list loaded by kind and percentages, recomputed for the whole list, and
// written into the articles with the retail prices of the VAT rate of the
// day; one transaction that a failure undoes, and kind 2 refused without a
// base tariff.
#include <gtest/gtest.h>

#include <QDate>
#include <QTest>

#include "comun/DerechosPrueba.h"
#include "controls/Entrada.h"
#include "masters/Maestros.h"
#include "masters/TF83.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"

using namespace vkt;
using namespace vkt::test;

namespace {

int Dia(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

class ActualizacionTarifas : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({4, 8, 9, 12, 13})) GTEST_SKIP() << motivo_;
        PrepararTemporal(TF83::kLista);
        ParametrosActual().DecimalesBrutoDefecto = 2;
        ParametrosActual().DecimalesPVPDefecto = 2;
        avisos.Respuesta = true;
        // 1 general 21 %; 2 whose period 1 ended yesterday and period 2 began today.
        const QDate hoy = QDate::currentDate();
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 0}, {"FFIN1", 0}, {"IVA1", 21.0}, {"REC1", 5.2}});
        Fila(4, {{"COD", 2}, {"NOM", "Cambio"}, {"FINI1", 20000101}, {"FFIN1", Dia(hoy.addDays(-1))}, {"IVA1", 21.0},
                 {"FINI2", Dia(hoy)}, {"FFIN2", 0}, {"IVA2", 10.0}, {"REC2", 1.4}});
        // Article 1: tariffs 10, 20, 0, 40, 50, 60; article 2 with tariff 1 at 0; article 3 of another family.
        Articulo(1, 1, {10, 20, 0, 40, 50, 60}, 1);
        Articulo(2, 1, {0, 8, 8, 8, 8, 8}, 1);
        Articulo(3, 2, {100, 100, 100, 100, 100, 100}, 2);
        RegistrarMaestros();
    }
    void Articulo(int cod, int iva, std::array<double, 6> pre, int familia) {
        std::vector<std::pair<const char*, QVariant>> c{{"COD", cod}, {"NOM", QStringLiteral("Artículo %1").arg(cod)},
                                                        {"IVA", iva}, {"FAM", familia}, {"DECBRU", 0}, {"DECPVP", 0}};
        static const char* const kPre[] = {"PRE1", "PRE2", "PRE3", "PRE4", "PRE5", "PRE6"};
        static const char* const kPvp[] = {"PVP1", "PVP2", "PVP3", "PVP4", "PVP5", "PVP6"};
        for (size_t n = 0; n < 6; ++n) {
            c.push_back({kPre[n], pre[n]});
            c.push_back({kPvp[n], 1.0});
        }
        Fila(9, c);
    }
    // PREn and PVPn of an article, n from 1 to 6.
    std::vector<double> Precios(int cod) {
        const QVariantList f = Filas("SELECT PRE1, PVP1, PRE2, PVP2, PRE3, PVP3, PRE4, PVP4, PRE5, PVP5, PRE6, PVP6 FROM " +
                                         Tabla(9) + " WHERE COD = ?",
                                     {cod})
                                   .at(0);
        std::vector<double> r;
        for (const QVariant& v : f) r.push_back(v.toDouble());
        return r;
    }
    // Field campo of the work list's row of article cod.
    double Lista(int cod, const QString& campo) {
        const auto f = empresa.App->ConexionTemporales->LeerFilas(
            "SELECT " + campo + " FROM " + empresa.App->NombreTabla(TF83::kLista) + " WHERE COD = ?", {cod});
        return f.empty() ? -1 : f[0][0].toDouble();
    }
    int FilasLista() {
        return empresa.App->ConexionTemporales
            ->LeerFilas("SELECT COUNT(*) FROM " + empresa.App->NombreTabla(TF83::kLista))[0][0]
            .toInt();
    }
    std::unique_ptr<TF83> Abrir() {
        std::unique_ptr<TF83> f(dynamic_cast<TF83*>(CrearFormulario(83)));
        if (f) Mostrar(*f);
        return f;
    }
    void Poner(TF83& f, const char* campo, const QVariant& v) { f.Controles[campo]->SetValor(v); }
    void Marcar(TF83& f, std::initializer_list<int> tarifas) {
        for (int n : tarifas) f.Controles[QStringLiteral("Tarifa%1").arg(n)]->SetText("*");
    }
    void Tipo2(TF83& f, int base, int actualizar) {
        f.Controles["TipoActualizacion"]->SetVe(2);
        f.TipoActualizacionChange();
        f.Controles["TarifaBase"]->SetVe(base);
        f.Controles["TarifaActualizar"]->SetVe(actualizar);
    }
};

TEST_P(ActualizacionTarifas, SeAbreConSuTituloYElTipoUno) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Actualización de tarifas de precios"));
    EXPECT_EQ(f->Controles["TipoActualizacion"]->Ve(), 1);
    EXPECT_TRUE(f->Controles.Grupo("GrupoTipo1")->isVisible());
    EXPECT_FALSE(f->Controles.Grupo("GrupoTipo2")->isVisible());
}

// Kind 1: the general percentage and one tariff's own, loaded for a family;
// only the ticked tariffs are written, with the retail price of today's rate.
TEST_P(ActualizacionTarifas, TipoUnoConPorcentajesYTarifasMarcadas) {
    struct Caso {
        const char* nombre;
        double general, segunda;
        std::initializer_list<int> marcadas;
        std::vector<double> lista1;  // PVP1..PVP6 of article 1 in the list
        std::vector<double> esperado1;  // PRE/PVP of article 1 after the update
    } casos[] = {
        {"10 % y 5 % en la segunda", 10, 5, {1, 2, 3, 4, 5, 6}, {11, 21, 0, 44, 55, 66},
         {11, 13.31, 21, 25.41, 0, 0, 44, 53.24, 55, 66.55, 66, 79.86}},
        {"sin porcentaje, tarifas 1 y 3", 0, 0, {1, 3}, {10, 20, 0, 40, 50, 60}, {10, 12.1, 20, 1, 0, 0, 40, 1, 50, 1, 60, 1}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Insertar("UPDATE " + Tabla(9) + " SET PRE1 = 10, PRE2 = 20, PRE4 = 40, PRE5 = 50, PRE6 = 60, PVP1 = 1, PVP2 = 1, "
                     "PVP3 = 1, PVP4 = 1, PVP5 = 1, PVP6 = 1 WHERE COD = 1", {});
        auto f = Abrir();
        ASSERT_TRUE(f);
        Poner(*f, "Familia", 1);
        Poner(*f, "PorcentajeGeneral", c.general);
        Poner(*f, "IncGeneral2", c.segunda);
        f->Barra1Funcion(6);
        EXPECT_EQ(FilasLista(), 2);  // article 3 is of another family
        std::vector<double> lista;
        for (int n = 1; n <= 6; ++n) lista.push_back(Lista(1, QStringLiteral("PVP%1").arg(n)));
        EXPECT_EQ(lista, c.lista1);
        // A tariff at 0 gets no percentage.
        EXPECT_EQ(Lista(1, "INC3"), 0);
        EXPECT_EQ(Lista(1, "INC2"), c.segunda);
        Marcar(*f, c.marcadas);
        EXPECT_TRUE(f->ActualizarTarifas()) << avisos.Mensajes.join("|").toStdString();
        EXPECT_EQ(Precios(1), c.esperado1);
        EXPECT_EQ(Precios(3)[0], 100);
        EXPECT_EQ(FilasLista(), 0);  // the window is reset
    }
}

TEST_P(ActualizacionTarifas, SinPorcentajeLasNuevasSonLasAnterioresSinRedondear) {
    Insertar("UPDATE " + Tabla(9) + " SET PRE1 = 10.125 WHERE COD = 1", {});
    auto f = Abrir();
    ASSERT_TRUE(f);
    f->Barra1Funcion(6);
    EXPECT_DOUBLE_EQ(Lista(1, "PVP1"), 10.125);
    // A per-tariff percentage entered afterwards recomputes that tariff for every row.
    Poner(*f, "IncGeneral1", 10.0);
    f->IncGeneralSalidaconCambio(1);
    EXPECT_DOUBLE_EQ(Lista(1, "PVP1"), 11.14);
    EXPECT_EQ(Lista(1, "INC1"), 10);
    EXPECT_EQ(Lista(2, "INC1"), 0);  // its previous price is 0
}

// Kind 2: a copy of tariff 1 into tariff 2, and a percentage entered after
// loading, which leaves rows without a base price as they were.
TEST_P(ActualizacionTarifas, TipoDosCopiaOIncrementaLaTarifaBase) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    Tipo2(*f, 1, 2);
    f->Barra1Funcion(6);
    EXPECT_EQ(FilasLista(), 3);
    EXPECT_EQ(Lista(1, "PVP"), 10);
    EXPECT_EQ(Lista(1, "INC"), 0);
    Poner(*f, "IncrementootraTarifa", 12.5);
    f->IncrementootraTarifaSalidaconCambio();
    EXPECT_DOUBLE_EQ(Lista(1, "PVP"), 11.25);
    EXPECT_EQ(Lista(1, "INC"), 12.5);
    EXPECT_EQ(Lista(2, "PVP"), 0);  // base price 0: kept
    EXPECT_EQ(Lista(2, "INC"), 0);
    Poner(*f, "IncrementootraTarifa", 0.0);
    f->Barra1Funcion(6);  // loaded again: a plain copy
    ASSERT_TRUE(f->ActualizarTarifas()) << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Precios(1), (std::vector<double>{10, 1, 10, 12.1, 0, 1, 40, 1, 50, 1, 60, 1}));
    // Period 1 of type 2 ended yesterday: today's 10 % applies.
    EXPECT_EQ(Precios(3)[2], 100);
    EXPECT_EQ(Precios(3)[3], 110);
}

// Kind 2 without a base tariff would write empty prices: refused, nothing changes.
TEST_P(ActualizacionTarifas, TipoDosSinTarifaBaseSeNiega) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    Tipo2(*f, 0, 2);
    f->Barra1Funcion(6);
    EXPECT_EQ(FilasLista(), 3);
    avisos.Mensajes.clear();
    EXPECT_FALSE(f->ActualizarTarifas());
    EXPECT_TRUE(avisos.Mensajes.join("|").contains(QString::fromUtf8("Deberá indicar la tarifa base")))
        << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Precios(1)[2], 20);
    EXPECT_EQ(Precios(1)[3], 1);
    // Nor without a tariff to update, nor kind 1 without a tick, nor an empty list.
    struct Caso {
        int tipo, actualizar;
        bool vaciar;
        const char* mensaje;
    } casos[] = {{2, 0, false, "Deberá indicar la tarifa a actualizar"},
                 {1, 0, false, "Deberá indicar las tarifas a actualizar"},
                 {1, 0, true, "No hay datos de que actualizar"}};
    for (const Caso& c : casos) {
        f->Controles["TarifaBase"]->SetVe(1);
        f->Controles["TarifaActualizar"]->SetVe(c.actualizar);
        f->Controles["TipoActualizacion"]->SetVe(c.tipo);
        if (c.vaciar) empresa.App->InicializarFicheroTemporal(TF83::kLista);
        avisos.Mensajes.clear();
        EXPECT_FALSE(f->ActualizarTarifas()) << c.mensaje;
        EXPECT_TRUE(avisos.Mensajes.join("|").contains(QString::fromUtf8(c.mensaje))) << c.mensaje;
    }
    EXPECT_EQ(Precios(1)[2], 20);
}

// A write refused by the engine halfway undoes every article and is reported;
// the list stays for another try.
TEST_P(ActualizacionTarifas, UnFalloAlEscribirNoCambiaNingunArticulo) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    Poner(*f, "PorcentajeGeneral", 10.0);
    f->Barra1Funcion(6);
    Marcar(*f, {1});
    RechazarEscritura(9, "UPDATE", "NEW.COD = 2");
    avisos.Mensajes.clear();
    EXPECT_FALSE(f->ActualizarTarifas());
    EXPECT_TRUE(avisos.Mensajes.join("|").contains(QString::fromUtf8("No se ha actualizado ningún precio")))
        << avisos.Mensajes.join("|").toStdString();
    EXPECT_EQ(Precios(1)[0], 10);
    EXPECT_EQ(Precios(1)[1], 1);
    EXPECT_EQ(FilasLista(), 3);
    AdmitirEscritura(9, "UPDATE");
    EXPECT_TRUE(f->ActualizarTarifas());
    EXPECT_EQ(Precios(1)[0], 11);
}

// A user without the save right on the articles: the run asks before it
// starts, shows the rights message and changes no price.
TEST_P(ActualizacionTarifas, SinDerechoDeGrabarNoCambiaNingunArticulo) {
    SinDerechoDeGrabar(empresa, {9});
    auto f = Abrir();
    ASSERT_TRUE(f);
    Poner(*f, "PorcentajeGeneral", 10.0);
    f->Barra1Funcion(6);
    Marcar(*f, {1, 2});
    avisos.Mensajes.clear();
    avisos.Preguntas.clear();
    EXPECT_FALSE(f->ActualizarTarifas());
    EXPECT_EQ(avisos.Mensajes, QStringList{kAvisoSinGrabar});
    EXPECT_TRUE(avisos.Preguntas.empty());
    EXPECT_EQ(Precios(1), (std::vector<double>{10, 1, 20, 1, 0, 1, 40, 1, 50, 1, 60, 1}));
    EXPECT_EQ(Precios(2)[2], 8);
    EXPECT_EQ(FilasLista(), 3);
}

VKT_MOTORES(ActualizacionTarifas);

}  // namespace
