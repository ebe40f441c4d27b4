// Model 15 of delivery notes and invoices: the plain-text form on the
// printer, byte for byte against its golden print files ("º" reaches the file
// as 0xA7, "ó" 0xA2, "í" 0xA1, "ú" 0xA3; "Ó" of "RETENCIÓN" loses its
// accent), and the report face on the work table through the recording
// backend.
#include "EmpresaPedidos.h"
#include "ImpresionTextoPrueba.h"
#include "printing/ModelosFirma.h"

using namespace vkt;
using namespace vkt::test;

namespace {

struct ModelosConocidos : EmpresaPedidos {
    using EmpresaPedidos::ConocerModelosPedido;
};

class Modelo15 : public ImpresionTextoPrueba {
protected:
    void SetUp() override {
        ImpresionTextoPrueba::SetUp();
        if (IsSkipped()) return;
        ModelosConocidos::ConocerModelosPedido(*motor);
        // The workstation's temporary store, where the header loading leaves
        // the note's lines (data file 75).
        AbrirAlmacenTemporal75(empresa);
        // The grouping question of the header loading: print line by line.
        avisos.Respuesta = false;
    }
    // The rows (from 1) that carry a description or a totals caption.
    std::vector<int> FilasCon(const char* campo) const {
        std::vector<int> r;
        for (size_t i = 0; i < motor->Filas.size(); ++i)
            if (motor->Filas[i].contains(campo)) r.push_back(int(i) + 1);
        return r;
    }
    static std::vector<int> Rango(int desde, int hasta) {
        std::vector<int> r;
        for (int i = desde; i <= hasta; ++i) r.push_back(i);
        return r;
    }
    // The texts given to a label, in order.
    QStringList TextosDe(const QString& etiqueta) const {
        QStringList r;
        const QString p = "AsignarTexto " + etiqueta + "=";
        for (const QString& o : motor->Operaciones)
            if (o.startsWith(p)) r << o.mid(p.size());
        return r;
    }
    QStringList Errores() const { return avisos.Mensajes.filter("Error"); }
    QStringList Preguntas() const {
        QStringList r;
        for (const QString& m : avisos.Mensajes)
            if (m.contains("agrupados")) r << m;
        return r;
    }
};

TEST_P(Modelo15, InformeDeCuarentaFilasConHuecoDeSeis) {
    CabeceraTexto c;
    Cabecera(c);
    Lineas(18, 1, 40);
    ImprimirAlbaranModelo15(2024, "A", 1, false, report::Salida::Pantalla, {}, {}, {});
    // 33 rows, 6 empty, 7 rows and 26 empty to the end of the page.
    ASSERT_EQ(motor->Filas.size(), 72u) << avisos.Mensajes.join(" | ").toStdString();
    std::vector<int> esperadas = Rango(1, 33);
    for (int i : Rango(40, 46)) esperadas.push_back(i);
    EXPECT_EQ(FilasCon("TEX8"), esperadas);
    const FilaImpresa& f = motor->Filas[45];
    EXPECT_EQ(f["TEX8"], "Artículo número 40");
    EXPECT_EQ(f["TEX1"], "T-7");
    EXPECT_EQ(f["TEX6"], "caja");
    EXPECT_EQ(f["TEX2"], "40");
    EXPECT_FALSE(f.contains("TEX3"));
    EXPECT_TRUE(FilasCon("TEX4").empty());
    EXPECT_EQ(Preguntas().size(), 1);
    EXPECT_EQ(TextosDe("EtiTxtDoc"), QStringList({"ALB. Nº", "ALB. Nº"}));
    EXPECT_EQ(TextosDe("EtiDoc"), QStringList({"A/1", "A/1"}));
    EXPECT_EQ(TextosDe("EtiCif"), QStringList({"C.I.F. :A87654321", "C.I.F. :A87654321"}));
    EXPECT_EQ(TextosDe("EtiCliente3"), QStringList({"45001 - Toledo", "45001 - Toledo"}));
    // The screen never reaches the plain-text printer.
    EXPECT_FALSE(QFileInfo::exists(Temp()));
}

TEST_P(Modelo15, InformeValoradoConTotalesYPie) {
    CabeceraTexto c;
    c.Fichero = 19;
    c.Grupos = {{100, 21}, {50, 10}, {20, 4}, {10, 0}};
    c.PorRetencion = 15;
    Cabecera(c);
    Linea(20, 1, 1, "Tornillo", 2, 10);
    Linea(20, 1, 2, "", 3, 5);
    ImprimirFacturaModelo15(2024, "A", 1, report::Salida::PDF, {}, {}, {});
    ASSERT_EQ(motor->Filas.size(), 33u);
    // An empty description keeps its row and figures.
    EXPECT_FALSE(motor->Filas[1].contains("TEX8"));
    EXPECT_EQ(motor->Filas[1]["TEX2"], "3");
    EXPECT_EQ(motor->Filas[1]["TEX4"], "15,00");
    QStringList totales;
    for (const FilaImpresa& f : motor->Filas)
        if (f.contains("TEX4") && !f.contains("TEX2")) totales << f["TEX8"] + "=" + f["TEX4"];
    EXPECT_EQ(totales.join(" | ").toStdString(),
              "SUMA=180,00 | =---------- | BASE IMPONIBLE=100,00 | 21 % I.V.A. S/ 100,00=21,00 | =---------- | "
              "BASE IMPONIBLE=50,00 | 10 % I.V.A. S/ 50,00=5,00 | =---------- | BASE IMPONIBLE=20,00 | "
              "4 % I.V.A. S/ 20,00=0,80 | =---------- | BASE IMPONIBLE=10,00 | 0 % I.V.A. S/ 10,00=0,00 | "
              "=---------- | 15 % RETENCIÓN S/ 180,00=-27,00");
    EXPECT_EQ(TextosDe("EtiTxtDoc"), QStringList{"FRA. Nº"});
    EXPECT_EQ(TextosDe("EtiTotal"), QStringList{"179,80"});
    EXPECT_EQ(TextosDe("EtiBanco").size(), 1);
    EXPECT_EQ(TextosDe("EtiVencimientos").size(), 1);
    EXPECT_TRUE(Errores().isEmpty()) << Errores().join(" | ").toStdString();
}

TEST_P(Modelo15, TextoEnImpresoraDeUnaYDosPaginas) {
    CabeceraTexto c;
    Cabecera(c);
    Lineas(18, 1, 33);
    // Valued: the totals go to a second page after 33 detail lines.
    motor->Operaciones.clear();
    ImprimirAlbaranModelo15(2024, "A", 1, true, report::Salida::Impresora, {}, {}, {});
    EXPECT_EQ(Lineas(Impreso()), 2 * 66) << avisos.Mensajes.join(" | ").toStdString();
    Golden("M15_ALB_33");
    // The printer never opens the report.
    EXPECT_TRUE(motor->Operaciones.isEmpty()) << motor->Operaciones.join(" | ").toStdString();
    ImprimirAlbaranModelo15(2024, "A", 1, false, report::Salida::Impresora, {}, {}, {});
    EXPECT_EQ(Lineas(Impreso()), 66);
    Golden("M15_ALB_33_SIN_VALORAR");
    EXPECT_TRUE(OtrosAvisos().filter("Error").isEmpty()) << OtrosAvisos().join(" | ").toStdString();
}

TEST_P(Modelo15, TextoDescripcionEnDosLineasYRetencionCero) {
    CabeceraTexto c;
    c.Fichero = 19;
    c.PorRetencion = 0;
    Cabecera(c);
    // A withholding rate with a zero amount: its lines only on the printer.
    Insertar("UPDATE " + Tabla(19) + " SET PORRET = 15, BASRET = 0, CUORET = 0 WHERE COD = 1", {});
    Linea(20, 1, 1, "Tornillo de acero inoxidable cabeza hexagon", 2, 10);
    ImprimirFacturaModelo15(2024, "A", 1, report::Salida::Impresora, {}, {}, {});
    Golden("M15_FAC_RETENCION_CERO");
    const QList<QByteArray> lineas = Impreso().split('\n');
    ASSERT_GT(lineas.size(), 24);
    EXPECT_TRUE(lineas[22].contains("Tornillo de acero inoxidable cabeza")) << lineas[22].toStdString();
    EXPECT_TRUE(lineas[23].contains("hexagon")) << lineas[23].toStdString();
    EXPECT_TRUE(Impreso().contains("RETENCION S/")) << Impreso().toStdString();

    ImprimirFacturaModelo15(2024, "A", 1, report::Salida::PDF, {}, {}, {});
    for (const FilaImpresa& f : motor->Filas) EXPECT_FALSE(f["TEX8"].contains("RETENC")) << f["TEX8"].toStdString();
}

TEST_P(Modelo15, CadaAlbaranMuestraSusLineasConModeloDeSerie) {
    // The program's model is another one; model 15 comes from the series.
    ParametrosActual().ModeloImpreso = 5;
    CabeceraTexto c;
    Cabecera(c);
    Linea(18, 1, 1, "Primera del uno");
    c.Codigo = 2;
    Cabecera(c);
    Linea(18, 2, 1, "Primera del dos");
    Linea(18, 2, 2, "Segunda del dos");
    for (int codigo : {1, 2}) {
        SCOPED_TRACE(codigo);
        ImprimirAlbaranModelo15(2024, "A", codigo, true, report::Salida::Pantalla, {}, {}, {});
        QStringList textos;
        for (const FilaImpresa& f : motor->Filas)
            if (f.contains("TEX2")) textos << f["TEX8"];
        EXPECT_EQ(textos.join(" | "), codigo == 1 ? "Primera del uno" : "Primera del dos | Segunda del dos");
    }
    EXPECT_EQ(Preguntas().size(), 2);
}

}  // namespace

VKT_MOTORES(Modelo15);
