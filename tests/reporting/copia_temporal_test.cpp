// A listing read from the copy of a temporary file of the workstation's store
// (the due dates of payments), on desktop tables and Firebird: the store
// keeps a whole amount such as 21 as an integer, and the copy still keeps
// the cents of the amounts that follow it, in the work table and printed.
#include <gtest/gtest.h>

#include "data/Escritura.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reporting/TablasTrabajo.h"

using namespace vkt;
using namespace vkt::test;

namespace {

constexpr int kVencimientos = 402;

class CopiaTemporal : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({})) GTEST_SKIP() << motivo_;
        PrepararTemporal(kVencimientos);
    }
    // A receipt with the fields given ("IMPPEN", "2.1"...); the others as
    // the insert leaves them.
    void Recibo(const QString& texto, const QStringList& campos, const QStringList& valores) {
        ASSERT_TRUE(InsertarRegistro(kVencimientos, texto));
        ASSERT_TRUE(ModificarRegistro(kVencimientos, texto, campos.join(','), valores.join(QChar(0xFF))));
    }
    void Listar() {
        TInforme inf;
        inf.Fichero = kVencimientos;
        inf.Titulo = "Vencimientos";
        inf.Cabecera = {"{1}1{4}TEXTO{5}Recibo{7}1{9}1", "{1}1{4}IMPPEN{5}Pendiente{7}200{9}14",
                        "{1}1{4}IMPCOB{5}Pagado{7}320{9}14"};
        inf.Inicializar();
        ListarCopiaTemporal(inf, kVencimientos, 1, "TEXTO", "TEXTO");
    }
};

TEST_P(CopiaTemporal, LosImportesTrasUnoEnteroConservanSusDecimales) {
    // The first row's pending amount is whole and its paid amount is left
    // as the insert made it.
    Recibo("R1", {"IMPPEN"}, {"21"});
    Recibo("R2", {"IMPPEN", "IMPCOB"}, {"2.1", "0.5"});
    Recibo("R3", {"IMPPEN", "IMPCOB"}, {"0.105", "21.37"});
    Listar();
    ASSERT_EQ(runs.size(), 1u);
    const RunListado& r = runs[0];
    ASSERT_EQ(r.Tabla.size(), 3);
    const struct {
        int fila;
        const char *pendiente, *pagado;
    } casos[] = {{1, "2.1", "0.5"}, {2, "0.105", "21.37"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fila);
        EXPECT_EQ(r.Campo(c.fila, "IMPPEN"), c.pendiente);
        EXPECT_EQ(r.Campo(c.fila, "IMPCOB"), c.pagado);
    }
    EXPECT_EQ(r.Campo(0, "IMPPEN"), "21");
    EXPECT_EQ(FilasCon("R2").value(0), "R2 | 2,10 | 0,50");
    EXPECT_EQ(FilasCon("R3").value(0).section(" | ", 2), "21,37");
}

VKT_MOTORES(CopiaTemporal);

}  // namespace
