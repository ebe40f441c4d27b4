// TF124 "Generar Reparto de dia" on desktop tables and Firebird: the day's
// records from the weekday's column of the schedule of the route's customers,
// a day generated once, a day with a taken record never deleted, and the
// route notes printed only for the customers whose notes are not daily.
#include <gtest/gtest.h>

#include "RepartoPrueba.h"
#include "works/TF124.h"

using namespace vkt;
using namespace vkt::test;

namespace {

constexpr int kDomingo = 20240310, kLunes = 20240311;

class GenerarReparto : public RepartoPrueba {
protected:
    void SetUp() override {
        RepartoPrueba::SetUp();
        if (IsSkipped()) return;
        Fila(106, {{"CLI", 12}, {"ART", 101}, {"LUN", 4.0}, {"DOM", 2.0}});
        Fila(106, {{"CLI", 12}, {"ART", 102}, {"LUN", 1.0}, {"DOM", 0.0}});
        Fila(106, {{"CLI", 13}, {"ART", 101}, {"LUN", 5.0}, {"DOM", 6.5}});
        Fila(106, {{"CLI", 14}, {"ART", 101}, {"LUN", 9.0}, {"DOM", 9.0}});  // route 4
        Fila(106, {{"CLI", 15}, {"ART", 103}, {"LUN", 0.0}, {"DOM", 1.0}});  // inactive, still served
        forma = Abrir<TF124>(124);
        ASSERT_TRUE(forma);
    }
    void Dia(int fecha, int ruta = 3, int repar = 7, bool imprimir = false) {
        Salir(forma->Fecha, fecha);
        forma->Ruta->SetValor(ruta);
        forma->Repartidor->SetValor(repar);
        forma->ImprimirNotas->SetValor(imprimir ? "*" : "");
    }
    std::unique_ptr<TF124> forma;
};

TEST_P(GenerarReparto, ElDiaDeLaSemanaEligeLaColumna) {
    EXPECT_EQ(CampoDiaSemana(kDomingo), "DOM");
    EXPECT_EQ(CampoDiaSemana(kLunes), "LUN");
    EXPECT_EQ(forma->ImprimirNotas->Valor().toString(), "*");  // first activation
    Dia(kDomingo);
    forma->Barra1Funcion(1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(Entregas(), (QStringList{"20240310/3/7/12/101=2", "20240310/3/7/13/101=6.5", "20240310/3/7/15/103=1"}));
    // The grid shows the day just generated.
    ASSERT_EQ(forma->FicTemp_124->RecordCount(), 1);
    forma->FicTemp_124->First();
    EXPECT_EQ(forma->FicTemp_124->Texto("NOMRUT"), "Norte");
    EXPECT_EQ(forma->FicTemp_124->Texto("NOMREP"), "Luis");
    Dia(kLunes, 4, 8);
    forma->Barra1Funcion(1);
    EXPECT_EQ(Entregas("FEC = 20240311"), QStringList{"20240311/4/8/14/101=9"});
}

TEST_P(GenerarReparto, UnDiaSeGeneraUnaVez) {
    // Typed on the editing form counts as generated too.
    Entrega(kDomingo, 3, 7, 13, 102, 1);
    Dia(kDomingo);
    forma->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{"El reparto indicado ya esta generado / Deberá borrarle antes para volver a "
                                           "generarle"});
    EXPECT_EQ(Entregas(), QStringList{"20240310/3/7/13/102=1"});
    // Another deliverer of the route is another day.
    avisos.Mensajes.clear();
    Dia(kDomingo, 3, 8);
    forma->Barra1Funcion(1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
    Dia(0);
    forma->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Deberá indicar datos del reparto a Generar / "});
}

TEST_P(GenerarReparto, UnDiaAlbaranadoNoSeBorra) {
    Dia(kDomingo);
    forma->Barra1Funcion(1);
    // A taken record of another day or deliverer does not matter.
    Entrega(kLunes, 3, 7, 12, 101, 4, 0, 17);
    Entrega(kDomingo, 3, 8, 12, 101, 4, 0, 18);
    avisos.Respuesta = true;
    Insertar("UPDATE " + Tabla(107) + " SET AALB = 2024, SALB = 'AL', CALB = 19 WHERE FEC = ? AND REPAR = 7 AND CLI = 13",
             {kDomingo});
    forma->Barra1Funcion(2);
    EXPECT_EQ(avisos.Mensajes, (QStringList{"¿Confirma borrar el reparto Indicado / ",
                                            "Existen Conceptos del Reparto Albaranandos / No se Puede borrar el "
                                            "Reparto sin antes borrar los albaranes"}));
    EXPECT_EQ(Contar(107, "FEC = 20240310 AND REPAR = 7"), 3);
    // Freed again, the day goes; the others stay.
    Insertar("UPDATE " + Tabla(107) + " SET CALB = NULL WHERE CLI = 13", {});
    avisos.Mensajes.clear();
    forma->Barra1Funcion(2);
    EXPECT_EQ(avisos.Mensajes, QStringList{"¿Confirma borrar el reparto Indicado / "});
    EXPECT_EQ(Contar(107, "FEC = 20240310 AND REPAR = 7"), 0);
    EXPECT_EQ(Contar(107), 2);
    EXPECT_EQ(forma->FicTemp_124->RecordCount(), 1);  // deliverer 8 is left
    // No answer, nothing asked; a day that is not there.
    avisos.Mensajes.clear();
    forma->Barra1Funcion(2);
    EXPECT_EQ(avisos.Mensajes, QStringList{"El Reparto indicado No Existe / "});
}

TEST_P(GenerarReparto, NotasSoloParaClientesNoDiarios) {
    Dia(kDomingo, 3, 7, false);
    forma->Barra1Funcion(1);
    EXPECT_TRUE(notas.empty());  // unticked: nothing printed
    forma->Barra1Funcion(5);
    // 12 weekly with its own 3 copies, 15 monthly with the parameter's 2; 13 is daily.
    const std::vector<NotaImpresa> esperadas{{kDomingo, 3, 7, 12, 5, 3}, {kDomingo, 3, 7, 15, 5, 2}};
    EXPECT_EQ(notas, esperadas);
    notas.clear();
    Dia(kLunes, 3, 7, true);
    forma->Barra1Funcion(1);
    EXPECT_EQ(notas, (std::vector<NotaImpresa>{{kLunes, 3, 7, 12, 5, 3}}));
    // A day of daily customers only prints nothing.
    notas.clear();
    Entrega(kLunes, 4, 7, 13, 101, 1);
    Dia(kLunes, 4, 7);
    forma->Barra1Funcion(5);
    EXPECT_TRUE(notas.empty());
}

VKT_MOTORES(GenerarReparto);

}  // namespace
