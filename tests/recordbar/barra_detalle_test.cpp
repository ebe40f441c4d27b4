// The row operations a form runs on the lines a master bar keeps in memory:
// value lists converted by the column types, absent lines, the form's own
// index left as it was.
#include <gtest/gtest.h>

#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"

using namespace vkt;
using T = db::TipoDato;

namespace {

class FilasDetalle : public testing::Test {
protected:
    void SetUp() override {
        auto d = std::make_unique<db::TTablaMemoria>();
        d->AnadirCampo("ANO", T::Entero);
        d->AnadirCampo("SER", T::Texto, 5);
        d->AnadirCampo("COD", T::Entero);
        d->AnadirCampo("LIN", T::Entero);
        d->AnadirCampo("CAN", T::Real);
        d->AnadirCampo("PRENET", T::Real);
        d->AnadirCampo("UDS", T::Entero);
        d->AnadirIndice("Primario", "ANO;SER;COD;LIN", db::ixPrimario);
        d->AnadirIndice("PorCantidad", "CAN");
        d->CrearTabla();
        d->SetIndiceActivo("PorCantidad");
        barra.FicheroDetalle[1] = std::move(d);
    }
    db::TTablaMemoria& Datos() { return *barra.FicheroDetalle[1]; }
    static QString Lista(const QStringList& l) { return l.join(QChar(0x00FF)); }

    TBarra barra;
};

TEST_F(FilasDetalle, InsertarYAsignarConviertenPorElTipoDeCadaColumna) {
    const QString linea = Lista({"2015", "A", "12", "3"});
    barra.InsertarRegistroDetalle(1, linea);
    barra.InsertarRegistroDetalle(1, linea);  // already there: nothing changes
    ASSERT_EQ(Datos().RecordCount(), 1);
    ASSERT_TRUE(Datos().Locate({"ANO", "SER", "COD", "LIN"}, {2015, "A", 12, 3}));

    struct Caso {
        const char* campos;
        QStringList valores;
        double can, prenet;
        int uds;
    };
    const Caso casos[] = {
        {"CAN,PRENET", {"2", "10,5"}, 2, 10.5, 0},  // the user's decimal mark
        {"UDS", {""}, 2, 10.5, 0},                  // an empty integer is 0
        {"UDS", {"abc"}, 2, 10.5, 0},               // so is one that is no number
        {"UDS,CAN", {"7", "1,25"}, 1.25, 10.5, 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.campos);
        barra.AsignarCamposDetalle(1, linea, c.campos, Lista(c.valores));
        ASSERT_TRUE(Datos().Locate({"ANO", "SER", "COD", "LIN"}, {2015, "A", 12, 3}));
        EXPECT_DOUBLE_EQ(Datos().Real("CAN"), c.can);
        EXPECT_DOUBLE_EQ(Datos().Real("PRENET"), c.prenet);
        EXPECT_EQ(Datos().Entero("UDS"), c.uds);
    }
    // A real that is no number is an error; nothing is half-changed.
    EXPECT_THROW(barra.AsignarCamposDetalle(1, linea, "CAN", "x"), db::ErrorBD);
    EXPECT_EQ(Datos().Estado(), db::EstadoDataSet::Navegando);
    // An absent line is neither changed nor inserted.
    barra.AsignarCamposDetalle(1, Lista({"2015", "A", "12", "4"}), "CAN", "9");
    EXPECT_EQ(Datos().RecordCount(), 1);
    // The form's index is active again after every operation.
    EXPECT_EQ(Datos().IndiceActivo(), "PorCantidad");

    barra.BorrarRegistroDetalle(1, Lista({"2015", "A", "12", "4"}));
    EXPECT_EQ(Datos().RecordCount(), 1);
    barra.BorrarTemporal(7);  // no such detail: nothing happens
    EXPECT_EQ(Datos().RecordCount(), 1);
    barra.BorrarRegistroDetalle(1, linea);
    EXPECT_EQ(Datos().RecordCount(), 0);
}

}  // namespace
