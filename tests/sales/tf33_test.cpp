// The per-customer invoicing window on desktop tables and Firebird: the
// messages of its functions, the list of a customer's open notes, ticking
// and inverting with the running total, the difference questions (No writes
// nothing), an invoice written and the window back to its defaults, a note
// invoiced meanwhile left out with its message, and a removed invoice left
// as it was when no note is taken.
#include <gtest/gtest.h>

#include <QDir>

#include "controls/Tabla.h"
#include "platform/db/TablaMemoria.h"
#include "sales/FacturacionPrueba.h"
#include "sales/TF33.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class FacturacionCliente : public FacturacionPrueba {
protected:
    void SetUp() override {
        FacturacionPrueba::SetUp();
        if (IsSkipped()) return;
        Nota("AL", 1, 7);
        Nota("AL", 2, 7, {{"OBR", 0}, {"FEC", 20150120}});
        Nota("AM", 3, 7, {{"PAG", 2}});
        Nota("AL", 4, 7, {{"PORDTO", 2.5}});
        Nota("AL", 5, 7, {{"OBR", 3}});
        Nota("AL", 6, 7, {{"RETE", "*"}});
        Nota("AL", 7, 7, {{"BLOCK", "*"}, {"FAC", 99}});
        for (int cod : {8, 9, 10}) Nota("AL", cod, 8);
        AbrirFormulario(33, forma);
    }
    void TearDown() override {
        forma.reset();
        FacturacionPrueba::TearDown();
    }
    void Listar(int cliente) {
        forma->Cliente->SetValor(cliente);
        forma->Barra1Funcion(6);
    }
    // The notes of the list, in row order, as "SER/COD".
    QStringList Lista() {
        QStringList r;
        db::TTablaMemoria& t = *forma->Fichero85;
        int lin = 0;
        for (t.First(); !t.Eof(); t.Next()) {
            EXPECT_EQ(t.Valor("LIN").toInt(), ++lin);
            r << t.Valor("SER").toString() + "/" + t.Valor("COD").toString() +
                     (t.Valor("INCLU").toString() == "*" ? "*" : "");
        }
        return r;
    }
    // Ticks the rows of the notes named by their number.
    void Marcar(std::initializer_list<int> codigos) {
        db::TTablaMemoria& t = *forma->Fichero85;
        for (int c : codigos)
            for (t.First(); !t.Eof(); t.Next())
                if (t.Valor("COD").toInt() == c) {
                    forma->AlternarFila(t.Valor("LIN").toInt());
                    break;
                }
    }
    std::unique_ptr<TF33> forma;
};

TEST_P(FacturacionCliente, ListaMarcasEInversion) {
    TF33& f = *forma;
    EXPECT_EQ(f.windowTitle(), "Generación facturas por cliente");
    EXPECT_EQ(f.AnoAux->Valor().toInt(), AnoActual());
    EXPECT_EQ(f.SerieFacturaAux->Valor().toString(), "A");
    EXPECT_EQ(f.Factura->Valor().toInt(), 1);
    f.Barra1Funcion(6);
    f.Factura->SetValor(0);
    f.Barra1Funcion(1);
    f.Factura->SetValor(1);
    f.Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes, (QStringList{"Faltan datos para leer albaranes. / Introduzca el cliente",
                                            "Faltan datos para comenzar el proceso / ",
                                            "No ha seleccionado ningun albaran / "}));
    // Held back and invoiced notes are not listed; rows from 1 in note order.
    Listar(7);
    EXPECT_EQ(Lista(), (QStringList{"AL/1", "AL/2", "AL/4", "AL/5", "AM/3"}));
    f.FechaInicial->SetValor(20150111);
    f.FechaFinal->SetValor(20150120);
    Listar(7);
    EXPECT_EQ(Lista(), (QStringList{"AL/2"}));
    f.FechaInicial->SetValor(0);
    f.FechaFinal->SetValor(0);
    f.ObraCabecera->SetValor(3);
    Listar(7);
    EXPECT_EQ(Lista(), (QStringList{"AL/5"}));
    f.ObraCabecera->SetValor(0);
    Listar(7);
    // Ticking adds a row's total, ticking it again takes it away.
    Marcar({1, 2});
    EXPECT_DOUBLE_EQ(f.TotalFactura->V(), 242);
    Marcar({2});
    EXPECT_DOUBLE_EQ(f.TotalFactura->V(), 121);
    // Three rows, one ticked: the invert leaves the other two and their sum.
    Listar(8);
    EXPECT_EQ(Lista(), (QStringList{"AL/8", "AL/9", "AL/10"}));
    Marcar({9});
    f.BitBtn1Click();
    EXPECT_EQ(Lista(), (QStringList{"AL/8*", "AL/9", "AL/10*"}));
    EXPECT_DOUBLE_EQ(f.TotalFactura->V(), 242);
    if (GetParam() == MotorPrueba::Escritorio) {
        const QString carpeta =
            qEnvironmentVariable("VKT_CAPTURAS").isEmpty() ? QDir::tempPath() : qEnvironmentVariable("VKT_CAPTURAS");
        f.grab().save(carpeta + "/tf33.png");
    }
}

TEST_P(FacturacionCliente, PreguntasDeDiferenciasYFacturaGenerada) {
    TF33& f = *forma;
    struct Caso {
        std::initializer_list<int> notas;
        const char* pregunta;
    } casos[] = {
        {{1, 3},
         "Ha seleccionado albaranes con distinta forma de pago. / la factura tendra la forma de pago del 1º albaran, "
         "¿Continua facturando?"},
        {{1, 4},
         "Ha Seleccionado albaranes con distinto % Descuento general / la factura Tendra el % descuento del 1º albaran, "
         "¿Continua Facturando?"},
        {{1, 5}, "Ha Seleccionado albaranes con distinta Obra / la factura Tendra la Obra del 1º albaran, ¿Continua Facturando?"},
    };
    avisos.Respuesta = false;
    for (const Caso& c : casos) {
        Listar(7);
        Marcar(c.notas);
        avisos.Mensajes.clear();
        f.Barra1Funcion(1);
        EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(c.pregunta)});
        EXPECT_EQ(Contar(19), 0);
        EXPECT_EQ(Contar(17, "FAC = 1"), 0);
    }
    // Yes: one invoice with both notes, in note order, and the window back
    // to its defaults with the next number.
    std::vector<int> impresas;
    ParametrosActual().ModeloImpreso = 1;
    EstablecerImprimirFactura([&](int, const QString&, int cod, int, int, report::Salida, const QString&, const QString&,
                                  const QString&) {
        impresas.push_back(cod);
        return true;
    });
    avisos.Respuesta = true;
    Listar(7);
    Marcar({3, 1});
    f.FechaFactura->SetValor(Hoy());
    avisos.Mensajes.clear();
    f.Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes.last(), QString::fromUtf8("¿Desea imprimir la factura? / "));
    EXPECT_EQ(Contar(17, "FAC = 1 AND BLOCK = '*'"), 2);
    EXPECT_EQ(EnteroDe(Filas("SELECT PAG FROM " + Tabla(19) + " WHERE COD = 1")[0][0]), 1);
    EXPECT_EQ(impresas, std::vector<int>{1});
    EXPECT_EQ(f.Cliente->Valor().toInt(), 0);
    EXPECT_EQ(f.Fichero85->RecordCount(), 0);
    EXPECT_EQ(f.Factura->Valor().toInt(), 2);
    EXPECT_EQ(f.FechaFactura->Valor().toInt(), Hoy());
    EXPECT_EQ(f.AnoAux->Valor().toInt(), AnoActual());
    EXPECT_DOUBLE_EQ(f.TotalFactura->V(), 0);
}

TEST_P(FacturacionCliente, AlbaranFacturadoEntretantoYFacturaBorradaQueQueda) {
    TF33& f = *forma;
    Nota("A", 12, 7);
    Fila(19, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 5}, {"CLI", 7}, {"BOR", "*"}, {"DOCCON", 9}});
    Fila(20, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 5}, {"LIN", 1}, {"DES", "Línea guardada"}});
    Listar(7);
    Marcar({12});
    empresa.Conexion->Ejecutar("UPDATE " + Tabla(17) + " SET BLOCK = '*', FAC = 40 WHERE SER = 'A' AND COD = 12");
    f.Factura->SetValor(5);
    avisos.Mensajes.clear();
    f.Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes,
              (QStringList{"El albaran Nº 2015.A.12 no se facturará. / Ha sido facturado desde otro terminal",
                           "No se ha generado ninguna factura / "}));
    EXPECT_EQ(Contar(19, "COD = 5 AND BOR = '*' AND DOCCON = 9"), 1);
    EXPECT_EQ(Contar(20, "COD = 5"), 1);
    EXPECT_EQ(Contar(19, "BOR IS NULL OR BOR <> '*'"), 0);

    // The same number with a free note: the removed invoice gives way.
    Listar(7);
    Marcar({1});
    f.Factura->SetValor(5);
    avisos.Respuesta = false;
    f.Barra1Funcion(1);
    EXPECT_EQ(Contar(19, "COD = 5 AND (BOR IS NULL OR BOR <> '*') AND DOCCON = 9"), 1);
    EXPECT_EQ(Contar(20, "COD = 5 AND DES = 'Línea guardada'"), 0);
}

VKT_MOTORES(FacturacionCliente);

}  // namespace
