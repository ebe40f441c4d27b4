// The firm-specific models on the line-table work table: the rows the
// recording backend receives, the page gaps, and the header and footer
// labels written for each output.
#include <gtest/gtest.h>

#include "EmpresaPedidos.h"
#include "printing/Despachadores.h"
#include "printing/ModelosFirma.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// An empty list gives "", so comparing with "" asserts that an operation did not happen, and
// comparing with one entry asserts that it happened exactly once.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// Test data goes into tables 17 (delivery note headers) and 18 (their lines); after a print, the
// tests read the rows from motor->Filas and the label and graphic operations through Ops.
class ModelosFirma : public EmpresaPedidos {
protected:
    // Delivery note (2024, "A", codigo) with its VAT groups as (base, rate).
    void Albaran(int codigo, const std::vector<std::pair<double, double>>& grupos = {{100, 21}}, int obra = 0) {
        QString columnas = "ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, NIF, OBR, PAG, IMPBRU, IMPNET, TOTIVA, TOT";
        double base = 0, iva = 0;
        // Header totals are derived from the groups: {100, 21} and {50, 10} give base 150, VAT 26
        // and total 176. They do not depend on the lines added later.
        for (const auto& g : grupos) base += g.first, iva += g.first * g.second / 100;
        QVariantList v{2024, "A", codigo, 20240310, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001,
                       "Toledo", "A87654321", obra, 1, base, base, iva, base + iva};
        // Column names and values must grow in the same order. Columns are numbered from 1, so the
        // first group fills BIVA1, PIVA1 and CIVA1; columns of absent groups are left out of the
        // insert.
        for (size_t i = 0; i < grupos.size(); ++i) {
            const QString n = QString::number(i + 1);
            columnas += ", BIVA" + n + ", PIVA" + n + ", CIVA" + n;
            v << grupos[i].first << grupos[i].second << grupos[i].first * grupos[i].second / 100;
        }
        Fila(17, columnas, v);
    }
    // All lines share the same figures, 2 x 10 less 5% = 19, so tests vary just the number, the
    // description and the memo. The default memo is a null string, while one test passes ""
    // explicitly.
    void Linea(int codigo, int lin, const QString& des, const QString& memo = {}) {
        Fila(18, "ANO, SER, COD, LIN, ART, DES, DESEXT, IVA, CAN, PREBRU, PORDTO, TOT",
             {2024, "A", codigo, lin, 7, des, memo, 1, 2, 10, 5, 19});
    }
    // The header field of delivery note (2024, "A", codigo) set to a value.
    void Cambiar(int fichero, int codigo, const QString& campo, const QVariant& valor) {
        // Table and field names cannot be bound as SQL parameters, so they are joined into the
        // text; the value and the code are bound.
        Insertar("UPDATE " + Tabla(fichero) + " SET " + campo + " = ? WHERE ANO = 2024 AND SER = 'A' AND COD = ?",
                 {valor, codigo});
    }
    // The row numbers (from 1) without any value but their key.
    std::vector<int> FilasVacias() const {
        std::vector<int> r;
        for (size_t i = 0; i < motor->Filas.size(); ++i)
            if (motor->Filas[i].size() <= 1) r.push_back(int(i) + 1);
        return r;
    }
    // Row numbers, from 1, that carry the TEX6 key at all. In models 14 and 19 that column holds
    // the description, so gaps and padding rows drop out. Row n is motor->Filas[n - 1].
    std::vector<int> FilasConTexto() const {
        std::vector<int> r;
        for (size_t i = 0; i < motor->Filas.size(); ++i)
            if (motor->Filas[i].contains("TEX6")) r.push_back(int(i) + 1);
        return r;
    }
};

// Both ends are included. When desde is greater than hasta the result is empty, which the model 17
// totals test uses for "no blank rows".
std::vector<int> Rango(int desde, int hasta) {
    std::vector<int> r;
    for (int i = desde; i <= hasta; ++i) r.push_back(i);
    return r;
}

TEST_P(ModelosFirma, Albaran14PaginasDeVeintisieteConHuecoDeNueve) {
    struct Caso {
        int lineas, registros;
        std::vector<int> conTexto;
    };
    std::vector<int> treinta = Rango(1, 27);
    for (int i : Rango(37, 39)) treinta.push_back(i);
    // Boundary cases: 27 lines fill one page exactly and must not open a second, and a single line
    // is still padded to 27 rows.
    const Caso casos[] = {{30, 63, treinta}, {27, 27, Rango(1, 27)}, {1, 27, {1}}};
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas);
        Albaran(++codigo);
        for (int l = 1; l <= c.lineas; ++l) Linea(codigo, l, QString("Linea %1").arg(l));
        motor->Paginas = {"Pagina1", "Pagina2"};
        ImprimirAlbaranModelo14(2024, "A", codigo, true, report::Salida::Pantalla, {}, {}, {});
        // Filas holds the rows of the latest print alone, so it needs no clearing between cases.
        // The assertion also protects the indexing below.
        ASSERT_EQ(int(motor->Filas.size()), c.registros);
        EXPECT_EQ(FilasConTexto(), c.conTexto);
        // conTexto counts rows from 1, hence the - 1: for 30 lines the last text is on row 39,
        // index 38.
        const FilaImpresa& ultima = motor->Filas[size_t(c.conTexto.back() - 1)];
        EXPECT_EQ(ultima["TEX6"], QString("Linea %1").arg(c.lineas));
        EXPECT_EQ(ultima["TEX1"], "7");
        // Number formats differ by column: the quantity drops its decimals, the discount gets a
        // percent sign, and price and total keep two decimals with a comma.
        EXPECT_EQ(ultima["TEX2"], "2");
        EXPECT_EQ(ultima["TEX3"], "10,00");
        EXPECT_EQ(ultima["TEX4"], "5%");
        EXPECT_EQ(ultima["TEX5"], "19,00");
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// Checks the order of rows: the work heading first, then the first line's memo over three rows
// (indexes 1 to 3), then the second line at index 4.
TEST_P(ModelosFirma, Albaran14MemoObraYLineaSinMemo) {
    // With this parameter on, the text column is taken from the memo (DESEXT) and not from the
    // short description.
    ParametrosActual().VentasConMemo = true;
    // Code 3 is the value the delivery note below stores in OBR; the heading text is this row's
    // name.
    Fila(64, "COD, NOM", {3, "Reforma local"});
    Albaran(1, {{100, 21}}, 3);
    Linea(1, 1, "Tornillo",
          "Tornillo de acero inoxidable de cabeza hexagonal con arandela incorporada para exteriores");
    Linea(1, 2, "Tuerca", "");
    ImprimirAlbaranModelo14(2024, "A", 1, true, report::Salida::Pantalla, {}, {}, {});
    ASSERT_GE(motor->Filas.size(), 5u);
    EXPECT_EQ(motor->Filas[0]["TEX6"], "OBRA: Reforma local");
    // The heading is text alone and takes no quantity from the line that follows.
    EXPECT_FALSE(motor->Filas[0].contains("TEX2"));
    // The memo's rows: code and figures on the first, text only after.
    EXPECT_EQ(motor->Filas[1]["TEX1"], "7");
    EXPECT_EQ(motor->Filas[1]["TEX5"], "19,00");
    EXPECT_TRUE(motor->Filas[2].contains("TEX6"));
    EXPECT_FALSE(motor->Filas[2].contains("TEX5"));
    EXPECT_FALSE(motor->Filas[3].contains("TEX1"));
    // A line with an empty memo keeps one row with its code and figures.
    EXPECT_EQ(motor->Filas[4]["TEX1"], "7");
    EXPECT_EQ(motor->Filas[4]["TEX5"], "19,00");
    // An empty memo does not fall back to the description: "Tuerca" must not appear.
    EXPECT_FALSE(motor->Filas[4].contains("TEX6"));
}

// One document printed three ways, to separate what depends on the output (letterhead texts) from
// what depends on valuation (prices, totals captions and the Band2 graphic).
TEST_P(ModelosFirma, Albaran14MembreteValoradoYGruposIva) {
    Albaran(1, {{100, 21}, {50, 10}, {20, 4}, {10, 0}});
    Linea(1, 1, "Tornillo");
    struct Caso {
        int salida;
        bool valorado, membrete;
    };
    // Output 2 is the printer, where the letterhead texts are left out. Output 3 is combined with
    // an unvalued note, so letterhead and prices are seen to vary independently.
    for (const Caso& c : {Caso{2, true, false}, Caso{1, true, true}, Caso{3, false, true}}) {
        SCOPED_TRACE(c.salida);
        // Operaciones keeps growing from print to print, so without this the second case would
        // count the labels of the first as well.
        motor->Operaciones.clear();
        ImprimirAlbaranModelo14(2024, "A", 1, c.valorado, report::SalidaImpresion(c.salida), {}, {}, {});
        EXPECT_EQ(Ops("AsignarTexto EtiPie1").size(), c.membrete ? 1 : 0);
        EXPECT_EQ(Ops("AsignarTexto EtiRegistro").size(), c.membrete ? 1 : 0);
        EXPECT_EQ(Ops("AsignarTexto EtiTxtPrecio").size(), c.valorado ? 1 : 0);
        EXPECT_EQ(Ops("AsignarTexto EtiSuma").size(), c.valorado ? 1 : 0);
        EXPECT_EQ(S(Ops("VisibleGrafico Band2")), c.valorado ? "VisibleGrafico Band2 1" : "VisibleGrafico Band2 0");
        // Postcode and town share one label, joined by a space.
        EXPECT_EQ(S(Ops("AsignarTexto EtiCliente3")), "AsignarTexto EtiCliente3=45001 Toledo");
        if (c.valorado)
            EXPECT_EQ(S(Ops("AsignarTexto EtiPorcIva")),
                      "AsignarTexto EtiPorcIva1=21% | AsignarTexto EtiPorcIva2=10% | AsignarTexto EtiPorcIva3=4%");
        // Looks at all rows, padding included, since a price in any of them would reveal the value
        // of an unvalued note.
        for (size_t i = 0; i < motor->Filas.size(); ++i)
            if (!c.valorado) EXPECT_FALSE(motor->Filas[i].contains("TEX3")) << i;
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

TEST_P(ModelosFirma, Albaran19PaginasDeVeinticincoConHuecoDeOcho) {
    Albaran(1);
    for (int l = 1; l <= 30; ++l) Linea(1, l, QString("Linea %1").arg(l));
    motor->Paginas = {"Pagina1", "Pagina2"};
    ImprimirAlbaranModelo19(2024, "A", 1, true, report::Salida::Pantalla, {}, {}, {});
    std::vector<int> esperadas = Rango(1, 25);
    for (int i : Rango(34, 38)) esperadas.push_back(i);
    ASSERT_EQ(motor->Filas.size(), 58u);
    EXPECT_EQ(FilasConTexto(), esperadas);
    EXPECT_EQ(motor->Filas[37]["TEX6"], "Linea 30");
    EXPECT_EQ(motor->Filas[37]["TEX5"], "19,00");
    // Comparing the joined list with a single entry also checks that the caption is written once
    // although there are two pages.
    EXPECT_EQ(S(Ops("AsignarTexto EtiTxtBaseImponible")), "AsignarTexto EtiTxtBaseImponible=B. IMPONIBLE");
    EXPECT_EQ(S(Ops("AsignarTexto EtiTxtImporte")), "AsignarTexto EtiTxtImporte=TOTAL");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// The work heading has 42 characters and must stay whole on its one row, with the first line
// directly below it.
TEST_P(ModelosFirma, Albaran19ObraEnteraYDescripcionVacia) {
    Fila(64, "COD, NOM", {3, "Reforma integral del local comercial"});
    Albaran(1, {{100, 21}}, 3);
    Linea(1, 1, "");
    // Passing false prints without valuation, which is what the missing TEX5 and the hidden Band2
    // below depend on.
    ImprimirAlbaranModelo19(2024, "A", 1, false, report::Salida::Pantalla, {}, {}, {});
    ASSERT_GE(motor->Filas.size(), 2u);
    EXPECT_EQ(motor->Filas[0]["TEX6"], "OBRA: Reforma integral del local comercial");
    EXPECT_FALSE(motor->Filas[0].contains("TEX2"));
    // An empty description keeps its row with the quantity; unvalued, no price.
    EXPECT_EQ(motor->Filas[1]["TEX2"], "2");
    EXPECT_FALSE(motor->Filas[1].contains("TEX5"));
    EXPECT_EQ(S(Ops("VisibleGrafico Band2")), "VisibleGrafico Band2 0");
}

// The output stays on screen and the settings file is the same in both passes, so a difference in
// the labels can come from ImprimirCabecera alone.
TEST_P(ModelosFirma, Albaran19MembreteSoloConAmbosInterruptores) {
    // The firm's fixed texts are installation settings.
    QDir().mkpath(empresa.Carpeta.Ruta() + "/VKT/VKTGES/DATOS");
    QFile ajustes(empresa.Carpeta.Ruta() + "/VKT/VKTGES/DATOS/INSTALLIMPRESOS.VKT");
    ASSERT_TRUE(ajustes.open(QIODevice::WriteOnly));
    ajustes.write("PEDIDO19_FAB1=Poligono Norte, nave 4\r\n");
    // Closing flushes the buffered write, so the text is on disk before the model is printed.
    ajustes.close();
    Albaran(1);
    Linea(1, 1, "Tornillo");
    for (bool parametro : {true, false}) {
        SCOPED_TRACE(parametro);
        ParametrosActual().ImprimirCabecera = parametro;
        motor->Operaciones.clear();
        ImprimirAlbaranModelo19(2024, "A", 1, true, report::Salida::Pantalla, {}, {}, {});
        EXPECT_EQ(Ops("AsignarTexto EtiEmpresa1").size(), parametro ? 1 : 0);
        // One key was set, so exactly one EtiFab label is expected; with the parameter off the
        // list must be empty.
        EXPECT_EQ(S(Ops("AsignarTexto EtiFab")), parametro ? "AsignarTexto EtiFab1=Poligono Norte, nave 4" : "");
        EXPECT_EQ(Ops("AsignarTexto EtiTituloFab").size(), parametro ? 1 : 0);
    }
}

// Withholding is subtracted after VAT: 100 + 21 - 15 = 106, with the 15 being 15% of the base of
// 100.
TEST_P(ModelosFirma, Factura19CabeceraYRetencion) {
    Fila(19, "ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, NIF, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, TOTIVA, "
             "PORRET, BASRET, CUORET, TOT",
         {2024, "A", 7, 20240315, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001, "Toledo", "A87654321", 1,
          100, 100, 100, 21, 21, 21, 15, 100, 15, 106});
    Fila(20, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT",
         {2024, "A", 7, 1, 7, "Tornillo", 1, 2, 10, 5, 19});
    ImprimirFacturaModelo19(2024, "A", 7, report::Salida::Pantalla, {}, {}, {});
    // A single line is padded to the full page of 25 rows, as on the delivery note of this model.
    ASSERT_EQ(motor->Filas.size(), 25u);
    EXPECT_EQ(motor->Filas[0]["TEX5"], "19,00");
    EXPECT_EQ(S(Ops("AsignarTexto EtiTxtDocumento")), "AsignarTexto EtiTxtDocumento=FACTURA");
    EXPECT_EQ(S(Ops("AsignarTexto EtiTxtCliente")), "AsignarTexto EtiTxtCliente=COD.CLIENTE");
    EXPECT_EQ(S(Ops("AsignarTexto EtiPorcRet")), "AsignarTexto EtiPorcRet=15%");
    EXPECT_EQ(S(Ops("AsignarTexto EtiRetencion")), "AsignarTexto EtiRetencion=15,00");
    EXPECT_EQ(Ops("AsignarTexto EtiFormaPago").size(), 1);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// The same invoice is printed with and without withholding, and the report name sent to the
// printer must change with it.
TEST_P(ModelosFirma, Factura14ConRetencionEnSuInforme) {
    // Listed once, before the loop, so both passes see the same elements and the choice of report
    // must follow from the invoice's own data.
    for (const char* n : {"EtiTxtRetencion", "EtiBaseRetencion", "EtiPorcRet", "EtiRetencion"})
        motor->Elementos << QString("texto:") + n;
    for (int ret : {15, 0}) {
        SCOPED_TRACE(ret);
        // Each pass needs its own invoice number because both documents stay in the tables. With a
        // base of 100 the rate and the amount withheld coincide, so ret fills both and the total
        // is 121 - ret: 106 or 121.
        const int codigo = ret == 0 ? 8 : 7;
        Fila(19, "ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, NIF, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, "
                 "TOTIVA, PORRET, BASRET, CUORET, TOT",
             {2024, "A", codigo, 20240315, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001, "Toledo",
              "A87654321", 1, 100, 100, 100, 21, 21, 21, ret, ret ? 100 : 0, ret, 121 - ret});
        for (int l = 1; l <= 28; ++l)
            Fila(20, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT",
                 {2024, "A", codigo, l, 7, QString("Linea %1").arg(l), 1, 2, 10, 5, 19});
        motor->Operaciones.clear();
        motor->Paginas = {"Pagina1", "Pagina2"};
        ImprimirFacturaModelo14(2024, "A", codigo, report::Salida::Impresora, {}, {}, {});
        const QString informe = ret ? "Modelo14Ret" : "Modelo14";
        EXPECT_EQ(S(Ops("EjecutarImpresora")), ("EjecutarImpresora " + informe).toStdString());
        ASSERT_EQ(motor->Filas.size(), 63u);
        EXPECT_EQ(motor->Filas[36]["TEX6"], "Linea 28");
        // The withholding report uses the shorter caption, so this also shows which set of labels
        // was written.
        EXPECT_EQ(S(Ops("AsignarTexto EtiTxtBaseImponible")),
                  ret ? "AsignarTexto EtiTxtBaseImponible=B. IMPONIBLE" : "AsignarTexto EtiTxtBaseImponible=BASE IMPONIBLE");
        // The header is written on each of the two pages.
        EXPECT_EQ(S(Ops("AsignarTexto EtiTxtDocumento")),
                  "AsignarTexto EtiTxtDocumento=Nº FACTURA: | AsignarTexto EtiTxtDocumento=Nº FACTURA:");
        // This print goes to the printer, where the letterhead footer is left out.
        EXPECT_TRUE(Ops("AsignarTexto EtiPie1").isEmpty());
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// Blank rows between the last line and the totals push the totals down so that they end on row 38.
// When the lines leave no room for that, the totals follow directly and run past it.
TEST_P(ModelosFirma, Albaran17TotalesTerminanEnLaFila38) {
    Fila(6, "COD, NOM, IMP", {2, "Giro 30 dias", 0});
    Fila(6, "COD, NOM, IMP", {3, "Transferencia bancaria 60", 0});
    struct Caso {
        int lineas, pago, vacias, filas;
        bool pagoEnTotal;
    };
    // 5 totals rows (rule, base, VAT, rule, total), 6 with a long payment.
    const Caso casos[] = {{10, 2, 23, 38, true}, {10, 3, 22, 38, false}, {36, 2, 0, 41, true}};
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.lineas * 10 + c.pago);
        Albaran(++codigo);
        // Albaran stores payment code 1, so the code under test has to be set after the header
        // exists.
        Cambiar(17, codigo, "PAG", c.pago);
        for (int l = 1; l <= c.lineas; ++l) Linea(codigo, l, QString("Linea %1").arg(l));
        motor->Paginas = {"Pagina1", "Pagina2"};
        ImprimirAlbaranModelo17(2024, "A", codigo, true, report::Salida::PDF, {}, {}, {});
        ASSERT_EQ(int(motor->Filas.size()), c.filas);
        // With no heading above them and one row per line, line n sits on row n.
        const FilaImpresa& linea = motor->Filas[size_t(c.lineas - 1)];
        EXPECT_EQ(linea["TEX9"], QString("Linea %1").arg(c.lineas));
        // Figures in this model are right-aligned with spaces to ten characters, so the padding is
        // part of the expected text. The description goes in TEX9 here, not in TEX6.
        EXPECT_EQ(linea["TEX3"], "         2");
        EXPECT_EQ(linea["TEX2"], "     10,00");
        EXPECT_EQ(linea["TEX1"], "     19,00");
        // Compares the full list, so blank rows anywhere else would fail too. For 36 lines the
        // range is 37 to 36, which is empty.
        std::vector<int> vacias = Rango(c.lineas + 1, c.lineas + c.vacias);
        EXPECT_EQ(FilasVacias(), vacias);
        // Index, from 0, of the first totals row. In the first case t is 33, so the total at t + 4
        // is index 37, row 38.
        const size_t t = size_t(c.lineas + c.vacias);
        EXPECT_EQ(motor->Filas[t]["TEX1"], "================");
        EXPECT_EQ(motor->Filas[t + 1]["TEX6"], "BASE IMPONIBLE");
        EXPECT_EQ(motor->Filas[t + 1]["TEX1"], "    100,00");
        EXPECT_EQ(motor->Filas[t + 2]["TEX6"], "IVA 21%");
        EXPECT_EQ(motor->Filas[t + 2]["TEX1"], "     21,00");
        EXPECT_EQ(motor->Filas[t + 3]["TEX1"], "================");
        EXPECT_EQ(motor->Filas[t + 4]["TEX6"], "TOTAL ALBARAN");
        EXPECT_EQ(motor->Filas[t + 4]["TEX1"], "    121,00");
        const QString pago = c.pago == 2 ? "F.PAGO: Giro 30 dias" : "F.PAGO: Transferencia bancaria 60";
        // A short payment text shares the total's row. For the long one TEX8 must be blank here,
        // as QString() equals an empty string.
        EXPECT_EQ(motor->Filas[t + 4]["TEX8"], c.pagoEnTotal ? pago : QString());
        // Row t + 5 exists just in this case; in the others the total is the last row.
        if (!c.pagoEnTotal) {
            EXPECT_EQ(motor->Filas[t + 5]["TEX8"], pago);
        }
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// Valuation and output are varied together: unvalued to output 3, then valued to outputs 2
// (printer) and 1.
TEST_P(ModelosFirma, Albaran17SinValorarYEnImpresora) {
    Albaran(1);
    Linea(1, 1, "Tornillo");
    Linea(1, 2, "");
    struct Caso {
        bool valorado;
        int salida;
    };
    for (const Caso& c : {Caso{false, 3}, Caso{true, 2}, Caso{true, 1}}) {
        SCOPED_TRACE(c.salida * 10 + c.valorado);
        // Ops counts are per print, so the record starts empty in each pass.
        motor->Operaciones.clear();
        ImprimirAlbaranModelo17(2024, "A", 1, c.valorado, report::SalidaImpresion(c.salida), {}, {}, {});
        ASSERT_GE(motor->Filas.size(), 2u);
        // An empty description keeps its row and figures.
        EXPECT_EQ(motor->Filas[1]["TEX3"], "         2");
        EXPECT_EQ(motor->Filas[1].contains("TEX1"), c.valorado);
        EXPECT_FALSE(motor->Filas[1].contains("TEX9"));
        EXPECT_EQ(Ops("AsignarTexto EtiTxtPrecio1").size(), c.valorado ? 1 : 0);
        // An unvalued note records four operations on the VLine graphics, a valued one none.
        EXPECT_EQ(Ops("VisibleGrafico VLine").size(), c.valorado ? 0 : 4);
        bool totales = false;
        // TEX6 carries the totals captions in this model, so finding it in any row means that a
        // totals block was printed.
        for (const FilaImpresa& f : motor->Filas) totales = totales || f.contains("TEX6");
        EXPECT_EQ(totales, c.valorado);
        // No pictures, letterhead texts or registry on the printer.
        const bool membrete = c.salida != 2;
        EXPECT_EQ(Ops("AsignarTexto EtiRegistro").size(), membrete ? 1 : 0);
        EXPECT_EQ(Ops("AsignarTexto EtiDatosEmpresa1").size(), membrete ? 1 : 0);
        // The firm's pictures are installation settings, none by default.
        EXPECT_EQ(S(Ops("CargarGrafico jpeg LogoCabecera")), membrete ? "" : "CargarGrafico jpeg LogoCabecera jpg");
        EXPECT_EQ(S(Ops("AsignarTexto EtiTxtDocumento")), "AsignarTexto EtiTxtDocumento=Nº ALBARAN:");
        EXPECT_EQ(S(Ops("AsignarTexto EtiNumero")), "AsignarTexto EtiNumero=1");
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// Amounts of the first invoice: four bases of 100 make 400, VAT is 21 + 10 + 4 + 5 = 40,
// withholding is 15% of 400 = 60, and 400 + 40 - 60 = 380.
TEST_P(ModelosFirma, Factura17ReferenciaGruposIvaYRetencion) {
    // Shared by both invoices, so the two value lists must follow this order and give a value for
    // every column, zeros included.
    const QString columnas = "ANO, SER, COD, FEC, CLI, NOM, DIR, POS, POB, NIF, PAG, ENT, IMPBRU, IMPNET, BIVA1, "
                             "PIVA1, CIVA1, BIVA2, PIVA2, CIVA2, BIVA3, PIVA3, CIVA3, BIVA4, PIVA4, CIVA4, TOTIVA, "
                             "PORRET, BASRET, CUORET, TOT";
    // Four VAT groups and a withholding; then the same without rates.
    Fila(19, columnas, {2024, "A", 7, 20240315, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001, "Toledo",
                        "A87654321", 1, "Obra 12", 400, 400, 100, 21, 21, 100, 10, 10, 100, 4, 4, 100, 5, 5, 40, 15,
                        400, 60, 380});
    Fila(19, columnas, {2024, "A", 8, 20240315, 42, "Construcciones Lopez SA", "Avenida Sol 5", 45001, "Toledo",
                        "A87654321", 1, "", 100, 100, 100, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100});
    for (int codigo : {7, 8})
        Fila(20, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT",
             {2024, "A", codigo, 1, 7, "Tornillo", 1, 2, 10, 5, 19});
    ImprimirFacturaModelo17(2024, "A", 7, report::Salida::PDF, {}, {}, {});
    ASSERT_GE(motor->Filas.size(), 38u);
    // The text stored in ENT becomes a heading with a rule under it, which moves the first line
    // down to the third row.
    EXPECT_EQ(motor->Filas[0]["TEX9"], "REF.: Obra 12");
    EXPECT_EQ(motor->Filas[1]["TEX9"], "=============");
    EXPECT_EQ(motor->Filas[2]["TEX9"], "Tornillo");
    QStringList totales;
    // Rule rows have no TEX6 and are skipped. Trimming removes the alignment spaces, leaving
    // caption=amount pairs that are easy to compare in order.
    for (const FilaImpresa& f : motor->Filas)
        if (f.contains("TEX6")) totales << f["TEX6"] + "=" + f["TEX1"].trimmed();
    // Base and VAT come in pairs in group order, then the withholding with its amount negated,
    // then the total.
    EXPECT_EQ(S(totales), "BASE IMPONIBLE=100,00 | IVA 21%=21,00 | BASE IMPONIBLE=100,00 | IVA 10%=10,00 | "
                          "BASE IMPONIBLE=100,00 | IVA 4%=4,00 | BASE IMPONIBLE=100,00 | IVA 5%=5,00 | "
                          "BASE RETENCIÓN=400,00 | 15% S/400,00=-60,00 | TOTAL FACTURA=380,00");
    // The last totals row is row 38.
    EXPECT_EQ(motor->Filas.size(), 38u);
    EXPECT_EQ(motor->Filas[37]["TEX6"], "TOTAL FACTURA");
    EXPECT_EQ(S(Ops("AsignarTexto EtiTxtDocumento")), "AsignarTexto EtiTxtDocumento=Nº FACTURA:");

    motor->Operaciones.clear();
    ImprimirFacturaModelo17(2024, "A", 8, report::Salida::PDF, {}, {}, {});
    totales.clear();
    for (const FilaImpresa& f : motor->Filas)
        if (f.contains("TEX6")) totales << f["TEX6"];
    // With all rates at zero and no withholding, even the base row is dropped and the total stands
    // alone.
    EXPECT_EQ(S(totales), "TOTAL FACTURA");
    // An empty ENT gives no heading, so the line is back on the first row.
    EXPECT_EQ(motor->Filas[0]["TEX9"], "Tornillo");
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// The account printed after the payment method depends on that method: none for code 1, the
// customer's own for code 2, and that of the bank named in BAN for code 3.
TEST_P(ModelosFirma, Factura19VencimientosYCuentaSegunElCobro) {
    Fila(7, "COD, NOM, CCC", {3, "Banco Norte", "ES7921000813610123456789"});
    Fila(6, "COD, NOM, IMP, BAN", {2, "Recibo domiciliado", 1, 0});
    Fila(6, "COD, NOM, IMP, BAN", {3, "Transferencia", 2, 3});
    // Updates a customer row that has to be there already, supplied by the base fixture.
    Insertar("UPDATE " + Tabla(10) + " SET CCC = ? WHERE COD = 42", {"ES9121000418450200051332"});
    struct Caso {
        int pago;
        const char* cuenta;
    };
    // The two accounts differ, so printing the customer's where the bank's belongs would fail the
    // check.
    const Caso casos[] = {{1, ""}, {2, " - IBAN: ES9121000418450200051332"}, {3, " - IBAN: ES7921000813610123456789"}};
    int codigo = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pago);
        // The increment happens inside this insert, so the line and due-date rows below must come
        // after it to share the new number.
        Fila(19, "ANO, SER, COD, FEC, CLI, NOM, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, TOT",
             {2024, "A", ++codigo, 20240315, 42, "Construcciones Lopez SA", c.pago, 100, 100, 100, 21, 21, 121});
        Fila(20, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT",
             {2024, "A", codigo, 1, 7, "Tornillo", 1, 2, 10, 5, 19});
        // Two due dates of 60.50 each make up the invoice total of 121.
        Fila(28, "ANO, SER, FAC, COD, TOT, FVTO", {2024, "A", codigo, 1, 60.5, 20240415});
        Fila(28, "ANO, SER, FAC, COD, TOT, FVTO", {2024, "A", codigo, 2, 60.5, 20240515});
        motor->Operaciones.clear();
        ImprimirFacturaModelo19(2024, "A", codigo, report::Salida::PDF, {}, {}, {});
        // The equals sign closes the label name, so longer labels that begin the same way are not
        // counted.
        const QStringList pago = Ops("AsignarTexto EtiFormaPago=");
        ASSERT_EQ(pago.size(), 1);
        // Any string ends with an empty one, so for payment 1 the first condition proves nothing;
        // the count of "IBAN" is what rules out an account.
        EXPECT_TRUE(pago[0].endsWith(QString::fromUtf8(c.cuenta)) && pago[0].count("IBAN") == (c.pago == 1 ? 0 : 1))
            << pago[0].toStdString();
        // All due dates go into one label, each as number, date and amount.
        EXPECT_EQ(S(Ops("AsignarTexto EtiVencimientos")),
                  "AsignarTexto EtiVencimientos=1. 15/04/2024  60,50 2. 15/05/2024  60,50");
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// Folder output is refused for delivery notes and accepted for invoices, checked on the same five
// models.
TEST_P(ModelosFirma, SalidaQueElModeloNoDaSeAvisaUnaVez) {
    Albaran(1);
    Linea(1, 1, "Tornillo");
    Fila(19, "ANO, SER, COD, FEC, CLI, NOM, PAG, IMPBRU, IMPNET, BIVA1, PIVA1, CIVA1, TOT",
         {2024, "A", 1, 20240315, 42, "Construcciones Lopez SA", 1, 100, 100, 100, 21, 21, 121});
    Fila(20, "ANO, SER, COD, LIN, ART, DES, IVA, CAN, PREBRU, PORDTO, TOT", {2024, "A", 1, 1, 7, "Tornillo", 1, 2, 10, 5, 19});
    QDir().mkpath(empresa.Carpeta.Ruta() + "/SALIDA");
    const QString carpeta = "C:\\SALIDA";
    for (int modelo : {14, 15, 16, 17, 19}) {
        SCOPED_TRACE(modelo);
        motor->Operaciones.clear();
        avisos.Mensajes.clear();
        // A delivery note has no folder output: said once for two copies.
        EXPECT_TRUE(ProcesosAlbaran::ImprimirAlbaran(2024, "A", 1, modelo, 2, true, report::Salida::FicheroPDF, carpeta, "ALB", {}));
        EXPECT_EQ(S(avisos.Mensajes), QString("El modelo de impreso %1 no admite esa salida / ").arg(modelo).toStdString());
        EXPECT_TRUE(Ops("EjecutarPDF").isEmpty());
        // The refusal has to come before the model writes any label.
        EXPECT_TRUE(Ops("AsignarTexto").isEmpty());
        // An invoice writes its PDF into the folder.
        avisos.Mensajes.clear();
        EXPECT_TRUE(ProcesosFactura::ImprimirFactura(2024, "A", 1, modelo, 1, report::Salida::FicheroPDF, carpeta, "FRA", {}));
        // Operaciones was not cleared since the delivery note, which is fine because that print
        // was just shown to leave no EjecutarPDF entry.
        EXPECT_EQ(Ops("EjecutarPDF").size(), 1) << S(motor->Operaciones);
        EXPECT_TRUE(avisos.Mensajes.filter("admite").isEmpty()) << S(avisos.Mensajes);
    }
}

TEST_P(ModelosFirma, Albaran19CuentaLasFilasQueImprime) {
    // 20 lines of two rows each: 40 rows, the page gap after row 25, none of
    // them in the gap.
    Albaran(1);
    for (int l = 1; l <= 20; ++l)
        Linea(1, l, QString("Linea %1 con una descripcion que no cabe en una").arg(l, 2, 10, QChar('0')));
    motor->Paginas = {"Pagina1", "Pagina2"};
    ImprimirAlbaranModelo19(2024, "A", 1, true, report::Salida::Pantalla, {}, {}, {});
    std::vector<int> esperadas = Rango(1, 25);
    // The remaining 40 - 25 = 15 rows fill rows 34 to 48.
    for (int i : Rango(34, 48)) esperadas.push_back(i);
    EXPECT_EQ(FilasConTexto(), esperadas);
    ASSERT_EQ(motor->Filas.size(), 58u);
    EXPECT_EQ(motor->Filas[47]["TEX5"], "19,00");
}

}  // namespace

// TEST_P bodies run once their suite is instantiated, so the fixture named here must be the one
// the tests use.
VKT_MOTORES(ModelosFirma);
