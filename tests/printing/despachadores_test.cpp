// The print dispatchers: the model number, output kind and copies choose the
// layout routine and how many times it runs, with the copy caption of
// delivery-note model 132 and the copy flag of the designed invoice layout.
#include <gtest/gtest.h>

#include <QStringList>

#include "printing/Despachadores.h"
#include "printing/ProcesosAlbaran.h"

using namespace vkt;

namespace {

// Every routine of both units replaced by one that notes its name and what
// a layout would see of the copy: the caption (delivery notes) or the copy
// flag (invoices).
class Despachadores : public testing::Test {
protected:
    void SetUp() override {
        albaran_ = RutinasAlbaran();
        factura_ = RutinasFactura();
        Sustituir(RutinasAlbaran(), false);
        Sustituir(RutinasFactura(), true);
    }
    void TearDown() override {
        RutinasAlbaran() = albaran_;
        RutinasFactura() = factura_;
    }
    void Sustituir(TRutinasImpresion& r, bool factura) {
        auto nota = [this, factura](QString nombre) {
            return [this, factura, nombre](const ArgumentosImpresion& a) {
                llamadas << nombre + "(" +
                                (factura ? QString(a.EsCopia ? "copia" : "original")
                                         : ProcesosAlbaran::Estado().TextoCopia) +
                                ")";
            };
        };
        for (int m = 1; m < 20; ++m) r.Modelo[m] = nota(QStringLiteral("M%1").arg(m));
        r.Impresora = nota("Impresora");
        r.Disenado = nota("Disenado");
        r.Agrupado = nota("Agrupado");
    }
    QStringList llamadas;

private:
    TRutinasImpresion albaran_, factura_;
};

struct Caso {
    bool factura;
    int modelo, salida, copias;
    const char* llamadas;  // routine(caption or copy flag), joined by " "
};

TEST_F(Despachadores, EligenRutinaVecesYCopias) {
    const Caso casos[] = {
        // Copies 0: looped models print nothing; the once-only ones still print.
        {false, 5, 2, 0, ""},
        {false, 1, 2, 0, "M1()"},
        {true, 1, 3, 0, "M1(original)"},
        {false, 114, 2, 0, "Impresora()"},
        {false, 119, 2, 3, "Impresora()"},
        {false, 124, 3, 0, ""},
        {false, 131, 4, 0, "Disenado()"},
        // Model 131: the printer form per copy, the designed layout once.
        {false, 131, 2, 3, "Impresora() Impresora() Impresora()"},
        {false, 131, 4, 3, "Disenado()"},
        {false, 5, 3, 2, "M5() M5()"},
        {false, 14, 1, 1, "M14()"},
        {false, 19, 9, 2, "M19() M19()"},
        {false, 129, 3, 2, "Agrupado() Agrupado()"},
        {false, 100, 3, 1, "Disenado()"},
        {false, 133, 3, 1, "Disenado()"},
        // Model 132: one caption per copy, the third and later "Copia Oficina".
        {false, 132, 3, 4,
         "Disenado(Copia Cliente) Disenado(Copia Almacen) Disenado(Copia Oficina) Disenado(Copia Oficina)"},
        // Models without a layout.
        {false, 12, 2, 1, ""},
        {false, 0, 2, 1, ""},
        {false, 20, 2, 1, ""},
        {false, 99, 2, 1, ""},
        {false, -3, 2, 1, ""},
        {true, 12, 2, 1, ""},
        {true, 50, 2, 1, ""},
        // Invoices: the copy flag on later copies, never on the printer-form models.
        {true, 119, 3, 2, "Disenado(original) Disenado(original)"},
        {true, 119, 2, 2, "Impresora(original)"},
        {true, 120, 3, 2, "Disenado(original) Disenado(copia)"},
        {true, 131, 3, 2, "Disenado(original) Disenado(copia)"},
        {true, 132, 3, 2, "Disenado(original) Disenado(copia)"},
        {true, 129, 3, 1, "Disenado(original)"},
        {true, 5, 12, 1, "M5(original)"},
        {true, 18, 2, 2, "M18(original) M18(original)"},
    };
    for (const Caso& c : casos) {
        llamadas.clear();
        if (c.factura)
            ProcesosFactura::ImprimirFactura(2024, "A", 7, c.modelo, c.copias, report::SalidaImpresion(c.salida), {}, {}, {});
        else
            ProcesosAlbaran::ImprimirAlbaran(2024, "A", 7, c.modelo, c.copias, true, report::SalidaImpresion(c.salida), {}, {}, {});
        EXPECT_EQ(llamadas.join(" ").toStdString(), c.llamadas)
            << (c.factura ? "factura" : "albaran") << " modelo " << c.modelo << " salida " << c.salida << " copias "
            << c.copias;
    }
}

TEST_F(Despachadores, ArgumentosLleganALaRutinaYLaLeyendaNoQueda) {
    ArgumentosImpresion visto;
    RutinasAlbaran().Disenado = [&](const ArgumentosImpresion& a) { visto = a; };
    ProcesosAlbaran::ImprimirAlbaran(2024, "B", 9, 132, 1, false, report::Salida::Correo, "a@b.es", "Asunto", "Mensaje");
    EXPECT_EQ(visto.Ano, 2024);
    EXPECT_EQ(visto.Serie, "B");
    EXPECT_EQ(visto.Codigo, 9);
    EXPECT_EQ(visto.Modelo, 132);
    EXPECT_FALSE(visto.Valorado);
    EXPECT_EQ(visto.Salida, report::Salida::Correo);
    EXPECT_EQ(visto.Mail, "a@b.es");
    EXPECT_EQ(visto.Asunto, "Asunto");
    EXPECT_EQ(visto.Mensaje, "Mensaje");
    // The caption of model 132 does not reach the next print of another model.
    ProcesosAlbaran::ImprimirAlbaran(2024, "B", 9, 150, 1, true, report::Salida::PDF, {}, {}, {});
    EXPECT_EQ(ProcesosAlbaran::Estado().TextoCopia, "");
}

// A routine not present prints nothing and the dispatcher says so.
TEST_F(Despachadores, SinRutinaNoImprime) {
    RutinasFactura().Modelo[7] = nullptr;
    EXPECT_FALSE(ProcesosFactura::ImprimirFactura(2024, "A", 1, 7, 2, report::Salida::Impresora, {}, {}, {}));
    EXPECT_TRUE(llamadas.isEmpty());
    EXPECT_TRUE(ProcesosFactura::ImprimirFactura(2024, "A", 1, 8, 1, report::Salida::Impresora, {}, {}, {}));
}

}  // namespace
