// Order model 112: the two work tables the designed report prints from (the
// lines' descriptions and the customer's observations), the delivery labels,
// a model file without the report, and the report drawn to PDF.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "EmpresaPedidos.h"
#include "LienzoCapturado.h"
#include "platform/os/Rutas.h"
#include "printing/Despachadores.h"
#include "printing/PedidoObservaciones.h"
#include "data/FechasHoras.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Flattens a list to one printable line, used here as the message shown when an expectation fails.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// The recording backend with the rows of both work tables taken when the
// printer output runs, as "LIN:DESEXT".
class MotorDosTablas : public TMotorModelosGrabacion {
public:
    QStringList Articulos, Observaciones;
    // The rows have to be read at this point: both tables are released when the run ends, so a
    // test can look at them afterwards only through these copies.
    void EjecutarImpresora(const QString& i) override {
        Articulos = Filas(Conexion6().DataSet);
        Observaciones = Filas(ConexionPFotM2().DataSet);
        TMotorModelosGrabacion::EjecutarImpresora(i);
    }

private:
    // A missing table gives the single entry "sin tabla", which keeps it apart from a table that
    // exists but has no rows, returned as an empty list.
    static QStringList Filas(db::TDataSet* ds) {
        QStringList r;
        if (!ds) return {"sin tabla"};
        for (ds->First(); !ds->Eof(); ds->Next())
            r << ds->Texto(QStringLiteral("LIN")) + ":" + ds->Texto(QStringLiteral("DESEXT"));
        return r;
    }
};

class PedidoObservaciones : public EmpresaPedidos {
protected:
    void SetUp() override {
        EmpresaPedidos::SetUp();
        // A skip raised in the base SetUp only returns from that function, so the rest of this one
        // has to be left explicitly.
        if (IsSkipped()) return;
        Modelo(":/no-existe");
        auto m = std::make_unique<MotorDosTablas>();
        // The raw pointer is taken before the move, since ownership goes to the installed engine.
        // It is usable as long as that engine stays installed.
        dos = m.get();
        EstablecerMotorModelos(std::move(m));
        // The notes of 43 end in two line breaks to exercise the trimming, and 44 has empty notes,
        // which must give no row.
        Fila(10, "COD, NOM, OBS", {43, "Cliente con notas", "Paga al contado\r\nLlamar antes\r\n\r\n"});
        Fila(10, "COD, NOM, OBS", {44, "Cliente sin notas", ""});
    }
    // The sample design as model 112, its report renamed to Informe.
    void Modelo(const QString& Informe) {
        // A name starting with a colon writes nothing, so SetUp leaves the model file to the test
        // that wants one.
        if (Informe.startsWith(":")) return;
        report::TProyectoModelos p =
            report::LeerProyectoModelos(QStringLiteral(VKT_FUENTES "/tests/printing/modelos/PedidoObservaciones.RAV"));
        // Only the first report is renamed, so the sample design must contain at least one.
        p.Informes.front().Nombre = Informe;
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(112)));
    }
    MotorDosTablas* dos = nullptr;
};

TEST_P(PedidoObservaciones, TablasDeLineasYObservacionesDelCliente) {
    Modelo("Pedido");
    ParametrosActual().VentasConMemo = true;
    struct Caso {
        int cliente;
        QStringList observaciones;
    };
    // Customer 43 gives one row with its inner line break kept. Customer 44 and 999, which this
    // fixture does not add, expect an empty table rather than "sin tabla".
    const Caso casos[] = {{43, {"1:Paga al contado\r\nLlamar antes"}}, {44, {}}, {999, {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cliente);
        const int codigo = c.cliente;
        // Dates are numbers in year, month, day order and hours are minutes since midnight: 630 is
        // 10:30. The zeros stand for a delivery that has not happened.
        Pedido(codigo, {{100, 21, 0}},
               {{"CLI", c.cliente}, {"FENTP", 20240320}, {"HENTP", 630}, {"FENTR", 0}, {"HENTR", 0}});
        Linea(codigo, 1, "Tornillo\r\nde cabeza hexagonal\r\n\r\n");
        Linea(codigo, 2, "");
        // The cases share one engine and one message list, so both are emptied before printing.
        dos->Operaciones.clear();
        avisos.Mensajes.clear();
        EXPECT_TRUE(ProcesosPedido::ImprimirPedido(2024, codigo, 112, 1, true, report::Salida::Impresora, {}, {}, {}));
        // Every line has its row; the memo's trailing empty lines are gone.
        EXPECT_EQ(dos->Articulos, QStringList({"1:Tornillo\r\nde cabeza hexagonal", "2:"}));
        EXPECT_EQ(dos->Observaciones, c.observaciones);
        QStringList etiquetas;
        // Labels assigned an empty text end in "=" and are dropped, which leaves the planned date
        // and hour but not the zero FENTR and HENTR.
        for (const QString& o : dos->Operaciones)
            if (o.startsWith("AsignarTexto Eti") && o.contains("Entrega") && !o.endsWith("=")) etiquetas << o;
        EXPECT_EQ(etiquetas, QStringList({"AsignarTexto EtiFEntregaPrevista=20/03/2024",
                                          "AsignarTexto EtiHEntregaPrevista=" + MinutosHoraTexto(630)}));
        EXPECT_TRUE(dos->Operaciones.contains("EjecutarImpresora Pedido")) << S(dos->Operaciones);
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
        // The tables are gone with the run.
        EXPECT_EQ(Conexion6().DataSet, nullptr);
        EXPECT_EQ(ConexionPFotM2().DataSet, nullptr);
    }
    // Without the memo the short description.
    ParametrosActual().VentasConMemo = false;
    // Order 43 was written by the first case. Its text keeps the trailing line breaks here, so the
    // trimming belongs to the memo setting.
    ImprimirPedidoArticulosObservaciones(2024, 43, report::Salida::Impresora, {}, {}, {});
    EXPECT_EQ(dos->Articulos.value(0), "1:Tornillo\r\nde cabeza hexagonal\r\n\r\n");
}

TEST_P(PedidoObservaciones, SinModeloOSinInformeNoSeImprime) {
    Pedido(1, {{100, 21, 0}}, {{"CLI", 43}});
    Linea(1, 1, "Tuerca");
    // No model file: the loading says so.
    ImprimirPedidoArticulosObservaciones(2024, 1, report::Salida::Impresora, {}, {}, {});
    EXPECT_FALSE(S(dos->Operaciones).find("Ejecutar") != std::string::npos) << S(dos->Operaciones);
    // Stops the test if the message is missing, because the next line indexes the list.
    ASSERT_EQ(avisos.Mensajes.size(), 1);
    EXPECT_TRUE(avisos.Mensajes[0].startsWith("No se puede cargar el fichero de impresión"));
    // A model file without the report "Pedido": nothing, and nothing said.
    Modelo("Presupuesto");
    // The message of the first attempt is removed so that silence can be checked on the second.
    avisos.Mensajes.clear();
    ImprimirPedidoArticulosObservaciones(2024, 1, report::Salida::Impresora, {}, {}, {});
    EXPECT_TRUE(dos->Operaciones.filter("Ejecutar").isEmpty()) << S(dos->Operaciones);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoObservaciones, ElPdfMuestraLineasYEntrega) {
    Modelo("Pedido");
    const QString carpeta = Ruta("TRABAJOS112");
    QDir().mkpath(carpeta);
    auto m = std::make_unique<LienzoCapturado>(carpeta);
    LienzoCapturado* lienzo = m.get();
    // This engine takes the place of the recording one from SetUp, so the test reads its results
    // from lienzo and not from dos.
    EstablecerMotorModelos(std::move(m));
    // Registered as a function because the table exists only during a run: the connection is asked
    // for its table when the report needs it.
    RegistrarConexionDatos(QStringLiteral("Conexion6"), [] { return Conexion6().DataSet; });
    Pedido(2, {{100, 21, 0}}, {{"CLI", 43}, {"FENTP", 20240320}, {"HENTP", 630}, {"FENTR", 20240322}});
    Linea(2, 1, "Tornillo de cabeza hexagonal");
    Linea(2, 2, "Arandela plana");
    ASSERT_TRUE(ProcesosPedido::ImprimirPedido(2024, 2, 112, 1, true, report::Salida::Impresora, {}, {}, {}));
    ASSERT_EQ(lienzo->Trabajos.size(), 1) << S(avisos.Mensajes);
    const QString texto = TextoPdf(lienzo->Trabajos[0]);
    // The two lines of the customer's notes are searched separately, so the check does not depend
    // on how the line break comes out in the extracted text.
    for (const char* t : {"Tornillo de cabeza hexagonal", "Arandela plana", "Entrega prevista:", "20/03/2024",
                          "22/03/2024", "10:30", "Paga al contado", "Llamar antes"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    const QString capturas = qEnvironmentVariable("VKT_CAPTURAS");
    // No extension here: with -singlefile pdftoppm adds ".png" itself.
    const QString png = capturas.isEmpty() ? QDir(carpeta).filePath("pagina") : QDir(capturas).filePath("pedido_modelo112");
    QProcess p;
    p.start("pdftoppm", {"-png", "-r", "60", "-singlefile", lienzo->Trabajos[0], png});
    // Also false when the program cannot be started, so this test needs pdftoppm installed.
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_TRUE(QFileInfo::exists(png + ".png"));
}

VKT_MOTORES(PedidoObservaciones);

}  // namespace
