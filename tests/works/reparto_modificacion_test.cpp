// TF125 "Modificación Reparto de dia" on desktop tables and Firebird: the
// customers of a day and their articles loaded, a line saved (inserted or
// overwritten), both quantities 0 and a taken record refused, a line
// deleted, a new customer through TF125A, and the lists emptied when the
// search changes.
#include <gtest/gtest.h>

#include "RepartoPrueba.h"
#include "works/TF125.h"
#include "works/TF125A.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;
using namespace vkt::test;

namespace {

constexpr int kDia = 20240310;

class ModificarReparto : public RepartoPrueba {
protected:
    void SetUp() override {
        RepartoPrueba::SetUp();
        if (IsSkipped()) return;
        Entrega(kDia, 3, 7, 12, 101, 4);
        Entrega(kDia, 3, 7, 12, 102, 2, 0, 17);  // on note 2024.AL.17
        Entrega(kDia, 3, 7, 13, 101, 5);
        Entrega(kDia, 3, 8, 14, 101, 9);  // another deliverer
        forma = Abrir<TF125>(125);
        ASSERT_TRUE(forma);
        Salir(forma->FechaBusqueda, kDia);
        Salir(forma->RutaBusqueda, 3);
        Salir(forma->RepartidorBusqueda, 7);
        forma->Barra1Funcion(8);
    }
    QStringList Lista(db::TTablaMemoria& t, const QStringList& campos) {
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList f;
            for (const QString& c : campos) f << t.Texto(c);
            r << f.join("|");
        }
        return r;
    }
    void Linea(int art, double ent, double rec) {
        forma->Articulo->SetValor(art);
        forma->Entregado->SetValor(ent);
        forma->Recogido->SetValor(rec);
        forma->Barra1Funcion(1);
    }
    std::unique_ptr<TF125> forma;
};

TEST_P(ModificarReparto, CargaClientesYArticulos) {
    EXPECT_EQ(Lista(*forma->FicBarraCli_125, {"CLI", "NOM"}), (QStringList{"12|Cliente 12", "13|Cliente 13"}));
    forma->ElegirCliente(12);
    EXPECT_EQ(Lista(*forma->FicBarra_125, {"ART", "NOM", "ENT", "ALB"}),
              (QStringList{"101|Pan 1|4|", "102|Pan 2|2|2024.AL.17"}));
    forma->ElegirArticulo(102);
    EXPECT_EQ(forma->Albaran->Valor().toString(), "2024.AL.17");
    EXPECT_FALSE(forma->PanelDetalle->isEnabled());
    forma->ElegirArticulo(101);
    EXPECT_TRUE(forma->PanelDetalle->isEnabled());
    // A changed search empties both lists.
    Salir(forma->FechaBusqueda, kDia + 1);
    EXPECT_EQ(forma->FicBarraCli_125->RecordCount(), 0);
    EXPECT_EQ(forma->FicBarra_125->RecordCount(), 0);
    EXPECT_EQ(forma->Cliente->Valor().toInt(), 0);
    Salir(forma->FechaBusqueda, 0);
    forma->Barra1Funcion(8);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Deberá indicar datos del reparto a Cargar / "});
}

TEST_P(ModificarReparto, GrabaYRechaza) {
    forma->ElegirCliente(12);
    struct Caso {
        int art;
        double ent, rec;
        const char* aviso;
        const char* guardado;  // ENT/REC of the record afterwards; "" none
    } casos[] = {
        {101, 0, 0, "Deberá indicar Cantidad entregada o recogida / ", "4/0"},
        {101, 6, 1, nullptr, "6/1"},  // overwritten
        {103, 0, 3, nullptr, "0/3"},  // a collection without delivery, a new record
        {102, 9, 0, "El reparto indicado no se puede MODIFICAR, esta Albarando / Nº albaran: 2024.AL.17", "2/0"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.art);
        avisos.Mensajes.clear();
        Linea(c.art, c.ent, c.rec);
        EXPECT_EQ(avisos.Mensajes, c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{});
        const auto f = Filas("SELECT ENT, REC FROM " + Tabla(107) + " WHERE FEC = ? AND REPAR = 7 AND CLI = 12 AND ART = ?",
                             {kDia, c.art});
        ASSERT_EQ(f.size(), 1u);
        EXPECT_EQ(QString("%1/%2").arg(f[0][0].toDouble()).arg(f[0][1].toDouble()), c.guardado);
    }
    EXPECT_EQ(Lista(*forma->FicBarra_125, {"ART", "ENT", "REC"}),
              (QStringList{"101|6|1", "102|2|0", "103|0|3"}));
    // Deleting: the taken one stays, a free one goes.
    avisos.Mensajes.clear();
    forma->ElegirArticulo(102);
    forma->Barra1Funcion(2);
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"El reparto indicado no se puede BORRAR, esta Albarando / Nº albaran: 2024.AL.17"});
    forma->ElegirArticulo(103);
    forma->Barra1Funcion(2);
    EXPECT_EQ(Contar(107, "CLI = 12"), 2);
    EXPECT_EQ(Lista(*forma->FicBarra_125, {"ART"}), (QStringList{"101", "102"}));
}

TEST_P(ModificarReparto, NuevoCliente) {
    // Already listed: chosen, not added again.
    forma->PedirCliente = [] { return 13; };
    forma->Barra1Funcion(5);
    EXPECT_EQ(forma->Cliente->Valor().toInt(), 13);
    EXPECT_EQ(forma->FicBarraCli_125->RecordCount(), 2);
    // A customer of another route: added, its record made by its first line.
    forma->PedirCliente = [] { return 14; };
    forma->Barra1Funcion(5);
    EXPECT_EQ(Lista(*forma->FicBarraCli_125, {"CLI"}), (QStringList{"12", "13", "14"}));
    EXPECT_TRUE(forma->PanelDetalle->isEnabled());
    Linea(103, 2, 0);
    EXPECT_EQ(Entregas("CLI = 14 AND REPAR = 7"), QStringList{"20240310/3/7/14/103=2"});
    // The route note of the customer on screen, whatever its ALBPAN.
    forma->ElegirCliente(13);
    forma->Barra1Funcion(9);
    EXPECT_EQ(notas, (std::vector<NotaImpresa>{{kDia, 3, 7, 13, 5, 2}}));
}

TEST_P(ModificarReparto, VentanaNuevoCliente) {
    TF125A d(forma.get());
    d.show();
    d.Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Debera indicar el cliente / "});
    EXPECT_EQ(d.ClienteElegido, 0);
    // An inactive customer is asked for; No clears it.
    avisos.Mensajes.clear();
    avisos.Respuesta = false;
    Salir(d.Cliente, 15);
    EXPECT_EQ(avisos.Mensajes,
              QStringList{"El cliente seleccionado no se encuentra activo / ¿Desea seleccionarlo de todos modos?"});
    EXPECT_EQ(d.Cliente->Valor().toInt(), 0);
    avisos.Mensajes.clear();
    Salir(d.Cliente, 12);  // active: no question
    EXPECT_TRUE(avisos.Mensajes.isEmpty());
    d.Barra1Funcion(1);
    EXPECT_EQ(d.ClienteElegido, 12);
}

VKT_MOTORES(ModificarReparto);

}  // namespace
