// Customer-order printing: the dispatcher's model table, the order print
// state read from a stored order, and the standard order layout on the
// recording backend and drawn to PDF.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "EmpresaPedidos.h"
#include "comun/AvisosPrueba.h"
#include "printing/Despachadores.h"
#include "printing/ImpresionPedido.h"
#include "rules/Puntos.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Flattens a list for the failure messages, as a gtest message streams a std::string but has no
// output for a QString.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// ---- the dispatcher ----

TEST(DespachadorPedidos, ModeloCopiasYSalidaEligenRutinaYVeces) {
    AvisosEnLista avisos;
    ui::EstablecerServicioAvisos(&avisos);
    // RutinasPedido() gives the shared table by reference, so the entries overwritten below are
    // seen by the dispatcher. This copy is what puts the table back at the end.
    const TRutinasImpresion original = RutinasPedido();
    QStringList llamadas;
    TRutinasImpresion& r = RutinasPedido();
    // Builds a routine that prints nothing and only notes "name/output", such as "5/2". The name
    // is captured by value because the returned lambda outlives the parameter. The list is
    // captured by reference so that all the routines write to the same one.
    auto apunte = [&](const QString& n) {
        return [&llamadas, n](const ArgumentosImpresion& a) { llamadas << n + "/" + QString::number(report::NumeroImpresion(a.Salida)); };
    };
    // Every number from 1 to 19 gets a recording routine, 13 included. The case that expects no
    // call for 13 therefore shows the dispatcher leaving it out by itself, not an empty entry.
    for (int m = 1; m < 20; ++m) r.Modelo[m] = apunte(QString::number(m));
    r.Impresora = apunte("texto");
    r.Disenado = apunte("disenado");
    r.Observaciones = apunte("observaciones");
    r.Banco = apunte("banco");
    struct Caso {
        int modelo, copias, salida;
        QString rutina;
        int veces;
        QString aviso;
    };
    // The %1 takes the model number. The trailing " / " belongs to the text as the recorder lists
    // it, so it has to be part of the expected string.
    const QString soloImpresora = "El modelo de impreso %1 sólo se imprime en la impresora / ";
    const QString sinPdf = "El modelo de impreso %1 no admite salida en PDF / ";
    // Below 100 the copies count is the number of calls, and 0 copies gives none. 119 and 124 go
    // to routine 5 once whatever the copies. 114 goes to the text routine once on output 2, even
    // with 0 or 3 copies, but to the designed routine once per copy on output 3.
    const Caso casos[] = {
        {5, 2, 2, "5", 2, {}},           {16, 1, 3, "16", 1, {}},         {13, 3, 2, {}, 0, {}},
        {99, 1, 2, {}, 0, {}},           {5, 0, 2, {}, 0, {}},            {-1, 1, 2, {}, 0, {}},
        {119, 0, 2, "5", 1, {}},         {124, 3, 3, "5", 1, {}},         {114, 0, 2, "texto", 1, {}},
        {114, 3, 2, "texto", 1, {}},     {114, 2, 3, "disenado", 2, {}},  {114, 0, 3, {}, 0, {}},
        {112, 2, 4, "observaciones", 2, {}}, {129, 1, 3, "banco", 1, {}}, {150, 2, 1, "disenado", 2, {}},
        {18, 1, 2, "18", 1, {}},         {2, 3, 3, "2", 3, soloImpresora.arg(2)},
        {11, 1, 2, "11", 1, {}},         {10, 2, 4, "10", 2, soloImpresora.arg(10)},
        {7, 2, 3, {}, 0, sinPdf.arg(7)}, {8, 1, 3, {}, 0, sinPdf.arg(8)}, {7, 1, 9, "7", 1, {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.modelo << " x" << c.copias << " salida " << c.salida);
        // Both recorders are shared by the whole table, so they are emptied before each case;
        // otherwise the counts would add up from one case to the next.
        llamadas.clear();
        avisos.Mensajes.clear();
        const bool hecho = ProcesosPedido::ImprimirPedido(2024, 1, c.modelo, c.copias, true, report::SalidaImpresion(c.salida), {}, {}, {});
        // The count is checked apart from the names: with no calls the loop below has nothing to
        // compare and would pass for a routine that should have run.
        EXPECT_EQ(int(llamadas.size()), c.veces) << S(llamadas);
        // The routine receives the output that was asked for, even when the dispatcher has warned
        // that the model is for the printer only: model 2 with output 3 is noted as "2/3".
        for (const QString& l : llamadas) EXPECT_EQ(l, c.rutina + "/" + QString::number(c.salida));
        // A request refused with a message is answered: the caller adds none.
        EXPECT_EQ(hecho, c.veces > 0 || !c.aviso.isEmpty());
        EXPECT_EQ(avisos.Mensajes, c.aviso.isEmpty() ? QStringList{} : QStringList{c.aviso});
    }
    // Every entry has its layout: the article-and-observation one (112), the
    // plain-text ones and the designed ones (114 off the printer, 129, 100
    // and above).
    RutinasPedido() = RutinasPedidoIniciales();
    llamadas.clear();
    EXPECT_TRUE(RutinasPedido().Observaciones) << "model 112 is filled";
    EXPECT_TRUE(RutinasPedido().Modelo[18] && RutinasPedido().Impresora) << "the plain-text layouts are filled";
    // The real routines run here, outside the order fixture, and only the answer of the dispatcher
    // is checked, not what they print.
    for (int m : {114, 129, 150}) EXPECT_TRUE(ProcesosPedido::ImprimirPedido(2024, 1, m, 1, true, report::Salida::PDF, {}, {}, {}));
    // The table outlives this test, so later tests in the same process would otherwise not find
    // the routines it held before.
    RutinasPedido() = original;
    // The recorder is a local object, so it is detached before it goes out of scope.
    ui::EstablecerServicioAvisos(nullptr);
}

// ---- the print state ----

class LecturaPedido : public EmpresaPedidos {};

TEST_P(LecturaPedido, CuentaCodigoPostalGruposYDescuentos) {
    empresa.App->ExisteAplicacion[8] = true;
    // The account is filled up to this number of digits: with 9, client 27 becomes 430000027. The
    // hook is global and is cleared on the last line of the test.
    ServiciosReglas().DigitosContables = [] { return 9; };
    Fila(10, "COD, NIF, NOM, TEL, FAX, CCC", {27, "B1", "Cliente sin cuenta", "600100200", "925111222", "ES12"});
    Fila(21, "COD, NOM", {3, "Ana Representante"});
    Fila(64, "COD, NOM", {9, "Nave Norte"});
    // Each group in braces is base, VAT rate and surcharge rate. The second list overrides single
    // fields of the order; here the postal code 0 makes the address line print the town alone.
    Pedido(1, {{100, 21, 0}}, {{"CLI", 27}, {"POS", 0}, {"REP", 3}, {"OBR", 9}, {"SPED", "S-1"}});
    Linea(1, 1, "Tuerca");
    Pedido(2, {{100, 21, 5.2}, {50, 10, 1.4}}, {{"POS", 8001}, {"POB", "Barcelona"}});
    Linea(2, 1, "Arandela", 2, 5, 10);
    // The group in the middle has base 0, so the group at 4% must move up to the second place,
    // index 1 of the table.
    Pedido(3, {{10, 21, 0}, {0, 10, 0}, {30, 4, 0}});

    // The reader takes no target: it fills one shared state. Each reading is preceded by a clear,
    // and the checks on one order must come before the next clear.
    LimpiarDatosPedido();
    LeerDatosPedido(2024, 1);
    const TDatosImpresionPedido& d = DatosPedido();
    EXPECT_EQ(d.CuentaCliente, "430000027");
    EXPECT_EQ(d.TelefonoCliente, "600100200");
    EXPECT_EQ(d.CCCCliente, "ES12");
    EXPECT_EQ(d.NomRepresentantePedido, "Ana Representante");
    EXPECT_EQ(d.NombreObra, "Nave Norte");
    EXPECT_EQ(d.FormaPago, "Contado");
    EXPECT_EQ(d.SuPedidoCliente, "S-1");
    EXPECT_EQ(d.LineasDocumento, 3);  // one line and the works
    EXPECT_EQ(d.NombreEmpresa, "Ferreteria Ejemplo SL");
    EXPECT_EQ(d.PostalPoblacionEmpresa, "28001 - Madrid");
    EXPECT_FALSE(d.HayDtoDetalle);

    LimpiarDatosPedido();
    LeerDatosPedido(2024, 3);
    EXPECT_EQ(DatosPedido().NumIvas, 2);  // the group without a base is left out
    EXPECT_DOUBLE_EQ(DatosPedido().TablaIva[1].PorIva, 4);

    // A missing order leaves the state cleared, the letterhead kept.
    LimpiarDatosPedido();
    LeerDatosPedido(2024, 77);
    EXPECT_EQ(DatosPedido().CodigoCliente, 0);
    EXPECT_EQ(DatosPedido().NumIvas, 0);
    EXPECT_EQ(DatosPedido().NombreEmpresa, "Ferreteria Ejemplo SL");

    // Through the standard header and totals blocks.
    struct Caso {
        int pedido;
        // Third line of the client's address: the postal code and the town.
        QString cliente3;
        // The base labels in the order they are written, each as "label=text".
        QStringList bases;
        // True when a line of the order has a discount, the only case in which the title of that
        // column is printed.
        bool tituloDto;
    };
    // A single VAT group goes on the second row of the totals block, which is why order 1 has
    // EtiBase2 and no EtiBase1, while two groups take rows 1 and 2. Postal code 8001 is filled up
    // to five digits as 08001.
    const Caso casos[] = {{1, "Toledo", {"EtiBase2=100,00"}, false},
                          {2, "08001 Barcelona", {"EtiBase1=100,00", "EtiBase2=50,00"}, true},
                          {3, "45001 Toledo", {"EtiBase1=10,00", "EtiBase2=30,00"}, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        motor->Operaciones.clear();
        ImprimirPedidoEstandar(2024, c.pedido, true, report::Salida::Impresora, {}, {}, {});
        EXPECT_EQ(TextosDe("EtiCliente3"), QStringList{c.cliente3});
        // Ops gives the recorded operations that start with the prefix. Cutting "AsignarTexto "
        // off leaves label and text, so one comparison covers which rows were used, their order
        // and their figures.
        EXPECT_EQ(Ops("AsignarTexto EtiBase").replaceInStrings("AsignarTexto ", ""), c.bases);
        EXPECT_EQ(TextosDe("EtiTxtSoloSiDto").size(), c.tituloDto ? 1 : 0);
    }
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
    // Leaves the global hook empty, so that later tests don't get nine-digit accounts.
    ServiciosReglas().DigitosContables = nullptr;
}

TEST_P(LecturaPedido, CuatroGruposDeIvaSeImprimen) {
    Pedido(4, {{10, 21, 0}, {20, 10, 0}, {30, 4, 0}, {40, 5, 0}});
    Linea(4, 1, "Tornillo");
    ImprimirPedidoEstandar(2024, 4, true, report::Salida::Impresora, {}, {}, {});
    // The fourth group has a row of its own in the totals block: base 40 at 5% gives a VAT amount
    // of 2,00.
    EXPECT_EQ(TextosDe("EtiBase4"), QStringList{"40,00"});
    EXPECT_EQ(TextosDe("EtiPorcIva4"), QStringList{"5%"});
    EXPECT_EQ(TextosDe("EtiCuotaIva4"), QStringList{"2,00"});
}

// ---- the designed-model lookup ----

TEST_P(LecturaPedido, ModeloDisenadoPorSuInformeYSuCodigo) {
    struct Caso {
        // Holds the format of the model: 27000400 stands for 27 detail lines and 40 description
        // characters. With 0 the report is accepted without a format.
        int codigo;
        const char* informe;
        bool vale;
        QString elegido, aviso;
    };
    // A report called "Pedido" or "Unico" is accepted, while "Factura" is passed over without a
    // message. Code 400 has nothing in the millions and so no detail lines; 27000000 has the lines
    // but no description width. Both are refused with their own message.
    const Caso casos[] = {
        {0, "Pedido", true, "Pedido", {}},
        {27000400, "Unico", true, "Unico", {}},
        {27000400, "Factura", false, {}, {}},
        {400, "Pedido", false, {}, "No se ha indicado el nº de Lineas de detalle del impreso / "},
        {27000000, "Pedido", false, {}, "No se ha indicado el nº caracteres de descripción del impreso / "}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        avisos.Mensajes.clear();
        report::TProyectoModelos p;
        p.Codigo = c.codigo;
        report::TInformeModelo i;
        i.Nombre = c.informe;
        i.Paginas.push_back(report::TPagina{});
        i.Paginas.back().Nombre = "Pagina1";
        p.Informes.push_back(i);
        // The same file is written again for each case. The lookup finds it by the model number,
        // 150, which is part of the file name.
        report::EscribirProyectoModelos(p, Ruta("VKT/VKTGES/VKTGES150.RAV"));
        QString informe;
        RFormatoImpreso formato;
        EXPECT_EQ(BuscarModeloDisenadoPedido(150, informe, formato), c.vale);
        // The name stays empty when the model is refused, even if the report itself was there
        // under the right name.
        EXPECT_EQ(informe, c.elegido);
        EXPECT_EQ(avisos.Mensajes, c.aviso.isEmpty() ? QStringList{} : QStringList{c.aviso});
        if (c.vale && c.codigo != 0) {
            EXPECT_EQ(formato.LineasDetalle, 27);
            EXPECT_EQ(formato.CaracteresDescripcion, 40);
        }
    }
    // No file: the loading's own message, nothing printed.
    QString informe;
    RFormatoImpreso formato;
    EXPECT_FALSE(BuscarModeloDisenadoPedido(151, informe, formato));
}

// TEST_P cases run only for the parameters their suite is instantiated with, so each fixture class
// in this file needs its own line of this kind.
VKT_MOTORES(LecturaPedido);

// ---- the standard layout ----

class PedidoEstandar : public EmpresaPedidos {};

TEST_P(PedidoEstandar, TreintaLineasDanSesentaYTresFilas) {
    Pedido(1);
    Lineas(1, 30);
    motor->Paginas = {"Pagina1", "Pagina2"};
    ImprimirPedidoEstandar(2024, 1, true, report::Salida::Impresora, {}, {}, {});
    ASSERT_EQ(int(motor->Filas.size()), 63);
    std::vector<int> conTexto;
    for (size_t i = 0; i < motor->Filas.size(); ++i) {
        EXPECT_EQ(motor->Filas[i]["LIN"], QString::number(i + 1));
        // Each row carries its number in LIN, blank ones too, so a row has text only when it holds
        // more than that one field.
        if (motor->Filas[i].size() > 1) conTexto.push_back(int(i) + 1);
    }
    std::vector<int> esperadas;
    for (int i = 1; i <= 27; ++i) esperadas.push_back(i);
    for (int i = 37; i <= 39; ++i) esperadas.push_back(i);
    EXPECT_EQ(conTexto, esperadas);
    const FilaImpresa& f = motor->Filas[38];
    EXPECT_EQ(f["TEX6"], "Linea 30");
    EXPECT_EQ(f["TEX1"], "7");
    EXPECT_EQ(f["TEX2"], "1");
    EXPECT_EQ(f["TEX3"], "10,00");
    EXPECT_EQ(f["TEX5"], "10,00");
    // Every page gets the header; the totals go on the last.
    EXPECT_EQ(TextosDe("EtiTxtDocumento"), QStringList({"Nº PEDIDO:", "Nº PEDIDO:"}));
    EXPECT_EQ(TextosDe("EtiNumero").value(0), "2024/1");
    EXPECT_EQ(TextosDe("EtiFecha").value(0), "10/03/2024");
    EXPECT_EQ(TextosDe("EtiImporte"), QStringList{"121,00"});
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora ModeloEstandar"});
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoEstandar, DescripcionEnTresFilasYLineaSinDescripcion) {
    ParametrosActual().VentasConMemo = true;
    Pedido(1, {{100, 21, 0}}, {{"OBR", 9}});
    Fila(64, "COD, NOM", {9, "Nave Norte"});
    Linea(1, 1, QString("Tornillo de acero inoxidable con cabeza hexagonal y arandela incluida para "
                        "montajes exteriores"), 3, 2);
    Linea(1, 2, QString(), 5, 1);
    ImprimirPedidoEstandar(2024, 1, true, report::Salida::Impresora, {}, {}, {});
    // Only five rows carry something, the works, three of description and the line without one,
    // but the page is still filled up to its 27 rows.
    ASSERT_EQ(motor->Filas.size(), size_t(27));
    EXPECT_EQ(motor->Filas[0]["TEX6"], "OBRA: Nave Norte");
    // When a description is split, the article goes on its first row and the figures on its last:
    // rows 1 to 3 here, with the amount 3 x 2 = 6,00 on row 3.
    EXPECT_EQ(motor->Filas[1]["TEX1"], "7");
    EXPECT_FALSE(motor->Filas[1].contains("TEX2"));
    EXPECT_FALSE(motor->Filas[2].contains("TEX1"));
    EXPECT_FALSE(motor->Filas[2].contains("TEX2"));
    EXPECT_EQ(motor->Filas[3]["TEX2"], "3");
    EXPECT_EQ(motor->Filas[3]["TEX5"], "6,00");
    EXPECT_TRUE(motor->Filas[3].contains("TEX6"));
    // The line without a description prints its figures.
    EXPECT_EQ(motor->Filas[4]["TEX2"], "5");
    EXPECT_EQ(motor->Filas[4]["TEX5"], "5,00");
}

TEST_P(PedidoEstandar, SinValorarNiPreciosNiPie) {
    Pedido(1);
    Linea(1, 1, "Tuerca", 2, 3, 10);
    // The false asks for an order without prices: the quantity stays, while price, discount,
    // amount, their titles and the totals band all go.
    ImprimirPedidoEstandar(2024, 1, false, report::Salida::Impresora, {}, {}, {});
    ASSERT_FALSE(motor->Filas.empty());
    for (const char* c : {"TEX3", "TEX4", "TEX5"}) EXPECT_FALSE(motor->Filas[0].contains(c)) << c;
    EXPECT_EQ(motor->Filas[0]["TEX2"], "2");
    EXPECT_TRUE(TextosDe("EtiTxtPrecio").isEmpty());
    EXPECT_TRUE(TextosDe("EtiImporte").isEmpty());
    EXPECT_TRUE(TextosDe("EtiTxtSuma").isEmpty());
    EXPECT_TRUE(Ops("OcultarBanda BandaPie").contains("OcultarBanda BandaPie"));
}

TEST_P(PedidoEstandar, SalidasDelPedido) {
    Pedido(7);
    Linea(7, 1, "Tuerca");
    const std::pair<int, QString> salidas[] = {{1, "EjecutarPDF"}, {2, "EjecutarImpresora"}, {3, "EjecutarPDF"},
                                               {9, "EjecutarPDF"}};
    for (const auto& [salida, op] : salidas) {
        motor->Operaciones.clear();
        ImprimirPedidoEstandar(2024, 7, true, report::SalidaImpresion(salida), {}, {}, {});
        EXPECT_EQ(Ops("Ejecutar").size(), 1) << salida;
        EXPECT_TRUE(Ops("Ejecutar").value(0).startsWith(op)) << salida;
    }
    // These output numbers run nothing at all: neither a printer job nor a PDF is recorded.
    for (int salida : {0, 5, 6, 7, 8}) {
        motor->Operaciones.clear();
        ImprimirPedidoEstandar(2024, 7, true, report::SalidaImpresion(salida), {}, {}, {});
        EXPECT_TRUE(Ops("Ejecutar").isEmpty()) << salida;
    }
    // E-mail through the desktop client: the PDF under the prefix, year and number.
    ParametrosActual().EnvioOutLook = true;
    QStringList adjuntos;
    QString destino;
    // Takes the place of the desktop mail client and keeps the recipient and the attachments, so
    // no message leaves the test.
    ServiciosModelosImpresion().EnviarEMailOutlook = [&](const QString& d, const QString&, const QString&,
                                                         const QStringList& a, bool) {
        destino = d;
        adjuntos = a;
    };
    ImprimirPedidoEstandar(2024, 7, true, report::Salida::Correo, "cliente@uno.example", "Su pedido", "Adjunto");
    EXPECT_EQ(destino, "cliente@uno.example");
    ASSERT_EQ(adjuntos.size(), 1);
    EXPECT_EQ(QFileInfo(adjuntos[0]).fileName(), "EMP_2024-7.PDF");
    EXPECT_EQ(DatosPedido().NombreDocumentoCorreo, "EMP_2024-7");
}

TEST_P(PedidoEstandar, PdfConCabeceraTitulosYTotales) {
    // With no engine set, the model is drawn for real, so the test can read the text of an actual
    // PDF instead of recorded operations.
    EstablecerMotorModelos(nullptr);  // the page canvas
    ParametrosActual().EnvioOutLook = true;
    QString pdf;
    ServiciosModelosImpresion().EnviarEMailOutlook = [&](const QString&, const QString&, const QString&,
                                                         const QStringList& a, bool) { pdf = a.value(0); };
    // The total looked for below comes from both groups: 100 + 21 and 50 + 5 make 176,00.
    Pedido(7, {{100, 21, 0}, {50, 10, 0}});
    Lineas(7, 28);
    ImprimirPedidoEstandar(2024, 7, true, report::Salida::Correo, "a@b.example", "Pedido", "");
    ASSERT_TRUE(QFileInfo::exists(pdf)) << S(avisos.Mensajes);
    const QString texto = TextoPdf(pdf);
    for (const char* t : {"CLIENTE:", "Nº PEDIDO:", "2024/7", "Construcciones Lopez SA", "45001 Toledo", "Linea 1",
                          "Linea 28", "SUMA", "BASE IMPONIBLE", "I.V.A.", "IMPORTE", "Forma de Pago :", "Contado",
                          "21%", "10%", "176,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    // The extracted text separates pages with a form feed, which lets the checks tell the first
    // page, without totals, from the second.
    const QStringList paginas = texto.split('\f', Qt::SkipEmptyParts);
    ASSERT_GE(paginas.size(), 2);
    EXPECT_FALSE(paginas[0].contains("BASE IMPONIBLE"));
    EXPECT_TRUE(paginas[1].contains("Linea 28"));
    // Only when the variable names a folder are the pages saved there as pictures to look at.
    // Nothing is checked on them.
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty()) {
        QProcess p;
        p.start("pdftoppm", {"-png", "-r", "60", pdf, QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath("pedido_estandar")});
        p.waitForFinished(60000);
    }
    // No working file of the model may be left in the temporary folder once the order has been
    // sent.
    EXPECT_TRUE(QDir(Ruta("TEMP")).entryList({"Pedido5_*"}).isEmpty());
}

VKT_MOTORES(PedidoEstandar);

}  // namespace
