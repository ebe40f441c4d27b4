// The commercial-invoice form on a company of each engine: the line and
// totals arithmetic, the article and customer taken in, the save (one
// transaction, the lines dated and the number moved on when taken), the
// month lock, the lines of a sales invoice loaded, the search, and the print
// to a real PDF and by e-mail to the loopback mail server.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <memory>

#include "comun/CorreoPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/db/TablaMemoria.h"
#include "printing/EmpresaImpresion.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reports/TF104.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

class FacturaComercialForm : public EmpresaImpresion {
protected:
    using EmpresaImpresion::Fila;
    using EmpresaReglas::Fila;
    void SetUp() override {
        EmpresaImpresion::SetUp();
        if (IsSkipped()) return;
        for (int n : {14, 22, 46, 54, 111, 404, 405})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        ParametrosActual().ModeloImpreso = 5;
        ParametrosActual().CopiasFac = 1;
        Insertar("UPDATE " + Tabla(15) + " SET TIP = 2", {});
        Fila(7, {{"COD", 3}, {"NOM", "Banco Uno"}, {"CCC", "ES91 2100 0418 4502 0005 1332"}, {"SWIFT", "CAIXESBBXXX"}});
        // The customer's account is its CCC; the hidden IBAN field stays empty.
        Insertar("UPDATE " + Tabla(10) +
                     " SET TAR = 2, DTO = 10, PAG = 1, CCC = ?, SWIFT = 'BSCHESMMXXX', MAIL = 'lopez@vkt.example'",
                 {"ES7620770024003102575766"});
        Insertar("UPDATE " + Tabla(9) + " SET PRE1 = 3, PRE2 = 4.5, BAR = '8412345678905' WHERE COD = 7", {});
        RegistrarFacturasComerciales();
        forma.reset(static_cast<TF104*>(CrearFormulario(104)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        Nueva();
    }
    void TearDown() override {
        forma.reset();
        EmpresaImpresion::TearDown();
    }
    // A new invoice of series A this year, on customer Cliente (0 none).
    void Nueva(int Cliente = 42) {
        TF104& f = *forma;
        f.Barra1->NuevoMaestro();
        f.Ano->SetValor(AnoActual());
        f.Barra1->SalidaCampoClave(1, f.Ano);
        f.Serie->SetValor("A");
        f.Barra1->SalidaCampoClave(2, f.Serie);
        f.SerieSalidaconCambio();
        if (Cliente != 0) {
            f.Cliente->SetValor(Cliente);
            f.ClienteSalidaconCambio();
        }
    }
    // A line typed by hand (no article), stored as leaving its last field does.
    void Linea(const QString& des, double can, double precio, double dto) {
        TF104& f = *forma;
        f.Descripcion->SetValor(des);
        f.Cantidad->SetValor(can);
        f.CantidadSalidaconCambio();
        f.PrecioBruto->SetValor(precio);
        f.DescuentoDetalle->SetValor(dto);
        f.CalcularLinea();
        f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
    }
    void Articulo(const QString& codigo, double can) {
        TF104& f = *forma;
        f.ProductoAux->SetValor(codigo);
        f.ProductoAuxSalidaconCambio();
        f.Cantidad->SetValor(can);
        f.CantidadSalidaconCambio();
        f.CalcularLinea();
        f.Barra2->SalidaCampoDetalle(f.DescuentoDetalle, true);
    }
    double V(TEntrada* e) const { return e->Valor().toDouble(); }
    QString TextoPdf(const QString& pdf) {
        QProcess p;
        p.start("pdftotext", {"-layout", pdf, "-"});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    std::unique_ptr<TF104> forma;
};

TEST_P(FacturaComercialForm, VentanaConSuTitulo) {
    EXPECT_EQ(forma->windowTitle(), "Introducción de Facturas Comerciales");
    EXPECT_EQ(forma->Fecha->Valor().toInt(), Hoy());
}

// Line amounts and totals: a discount 0 keeps the gross price exactly; a
// discount rounds the net price to 3 decimals and the amount to cents; the
// customer's discount applies to the lines' net.
TEST_P(FacturaComercialForm, ImportesDeLineasYTotales) {
    struct Caso {
        const char* nombre;
        double can, precio, dto;
        double prenet, tot, total;  // total: less the customer's 10 %
    };
    const Caso casos[] = {
        {"sin descuento", 3, 10.0005, 0, 10.0005, 30.0, 27.0},
        {"descuento", 3, 9.999, 12.5, 8.749, 26.25, 23.62},
    };
    TF104& f = *forma;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Nueva();
        Linea("Pieza", c.can, c.precio, c.dto);
        db::TTablaMemoria* d = f.Barra1->FicheroDetalle[1].get();
        ASSERT_TRUE(d && d->RecordCount() == 1);
        d->First();
        EXPECT_DOUBLE_EQ(d->Valor("PRENET").toDouble(), c.prenet);
        EXPECT_DOUBLE_EQ(d->Valor("TOT").toDouble(), c.tot);
        EXPECT_DOUBLE_EQ(V(f.Totalfactura), c.total);
        EXPECT_DOUBLE_EQ(V(f.ImporteNeto), V(f.Totalfactura));
    }
    // Two lines, the customer's 10 %: 30.00 + 26.25 less 3.75 of the lines.
    Nueva();
    Linea("Uno", 3, 10, 0);
    Linea("Dos", 3, 9.999, 12.5);
    EXPECT_DOUBLE_EQ(V(f.ImporteBruto), 60.0);
    EXPECT_DOUBLE_EQ(V(f.DescuentoLineas), 3.75);
    EXPECT_DOUBLE_EQ(V(f.DescuentoCte), 5.63);
    EXPECT_DOUBLE_EQ(V(f.Totalfactura), 50.62);
    // Deleting every line leaves 0 everywhere.
    f.Barra1->FicheroDetalle[1]->Vaciar();
    f.CalcularTotales();
    for (TEntrada* e : {f.ImporteBruto, f.DescuentoLineas, f.DescuentoCte, f.ImporteNeto, f.Totalfactura})
        EXPECT_DOUBLE_EQ(V(e), 0.0) << e->objectName().toStdString();
}

// The customer's data, discount and account; the article by its barcode at
// once, at the customer's tariff; an unknown code refused.
TEST_P(FacturaComercialForm, ClienteYArticulo) {
    TF104& f = *forma;
    EXPECT_EQ(f.NombreCliente->Text().trimmed(), "Construcciones Lopez SA");
    EXPECT_DOUBLE_EQ(V(f.DescuentoCliente), 10.0);
    EXPECT_EQ(f.IBAN->Text().trimmed(), "ES7620770024003102575766");
    EXPECT_EQ(f.Swift->Text().trimmed(), "BSCHESMMXXX");

    f.ProductoAux->SetValor("NOEXISTE");
    f.ProductoAuxSalidaconCambio();
    EXPECT_EQ(f.Producto->Valor().toInt(), 0);
    EXPECT_EQ(avisos.Mensajes, QStringList{"Producto no codificado / "});

    avisos.Mensajes.clear();
    f.ProductoAux->SetValor("8412345678905");
    f.ProductoAuxSalidaconCambio();
    EXPECT_EQ(f.Producto->Valor().toInt(), 7) << S(avisos.Mensajes);
    EXPECT_EQ(f.Descripcion->Text().trimmed(), "Tornillo");
    EXPECT_DOUBLE_EQ(V(f.PrecioBruto), 4.5);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);

    // A customer without tariff pays 0 unless a price is typed.
    Insertar("UPDATE " + Tabla(10) + " SET TAR = 0", {});
    Nueva();
    f.ProductoAux->SetValor("8412345678905");
    f.ProductoAuxSalidaconCambio();
    EXPECT_DOUBLE_EQ(V(f.PrecioBruto), 0.0);
}

// A save is one transaction: the header and the lines, each line dated and
// with the customer; the form then offers the next invoice.
TEST_P(FacturaComercialForm, GrabaCabeceraYLineasFechadas) {
    TF104& f = *forma;
    Linea("Uno", 2, 5, 0);
    Linea("Dos", 1, 7, 0);
    ASSERT_TRUE(f.Barra1->Grabacion()) << S(avisos.Mensajes);
    EXPECT_EQ(Contar(404), 1);
    const auto l = Filas("SELECT FEC, CLI, TOT FROM " + Tabla(405) + " ORDER BY LIN");
    ASSERT_EQ(l.size(), 2u);
    for (const QVariantList& r : l) {
        EXPECT_EQ(r[0].toInt(), Hoy());
        EXPECT_EQ(r[1].toInt(), 42);
    }
    const auto c = Filas("SELECT TOT, IBAN FROM " + Tabla(404));
    EXPECT_DOUBLE_EQ(c[0][0].toDouble(), 15.3);
    EXPECT_EQ(c[0][1].toString().trimmed(), "ES7620770024003102575766");
    EXPECT_TRUE(f.Barra1->Insertar);
    EXPECT_EQ(f.Codigo->Valor().toInt(), 2);

    // A refused line write leaves nothing of the invoice.
    RechazarEscritura(405, "INSERT");
    Linea("Tres", 1, 1, 0);
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_EQ(Contar(404), 1);
    EXPECT_EQ(Contar(405), 2);
}

// A locked month refuses the save; F5 then prints the stored invoice at once.
TEST_P(FacturaComercialForm, MesBloqueado) {
    TF104& f = *forma;
    Linea("Uno", 2, 5, 0);
    ASSERT_TRUE(f.Barra1->Grabacion());
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    ASSERT_FALSE(f.Barra1->Insertar);
    const int mes = QDate::currentDate().month();
    Fila(16, {{"COD", AnoActual()}, {"FAX", QString(mes - 1, '-') + "*"}});
    f.DescuentoCliente->SetValor(5);
    avisos.Mensajes.clear();
    EXPECT_FALSE(f.Barra1->Grabacion());
    ASSERT_EQ(avisos.Mensajes.size(), 1) << S(avisos.Mensajes);
    EXPECT_TRUE(avisos.Mensajes[0].contains("esta bloqueada")) << S(avisos.Mensajes);
    // Printed as stored, without a save and without the lock's warning.
    int dialogos = 0;
    f.DialogoSalida = [&](TFormularioDocumentos_2015& d) {
        ++dialogos;
        EXPECT_EQ(d.Asunto, QStringLiteral("Factura - %1/A/1").arg(AnoActual()));
        EXPECT_EQ(d.Mail, "lopez@vkt.example");
        d.TipoSalida = 2;
    };
    avisos.Mensajes.clear();
    motor->Operaciones.clear();
    f.Barra1Funcion(5);
    EXPECT_EQ(dialogos, 1);
    EXPECT_EQ(Ops("EjecutarImpresora").size(), 1) << S(motor->Operaciones);
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
    EXPECT_EQ(Filas("SELECT CAN FROM " + Tabla(405))[0][0].toDouble(), 2.0);
}

// F8 on a new invoice: the search lists the live sales invoices of the
// customer, and the lines of the one chosen come in with their numbers and
// extended descriptions, the header keeping the customer chosen.
TEST_P(FacturaComercialForm, CargaUnaFacturaDeVenta) {
    TF104& f = *forma;
    Fila(19, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 5}, {"CLI", 42}, {"NOM", "Construcciones Lopez SA"}, {"TOT", 12}});
    Fila(19, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 6}, {"CLI", 42}, {"BOR", "*"}, {"TOT", 1}});
    Fila(19, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 7}, {"CLI", 43}, {"TOT", 1}});
    Fila(20, {{"ANO", AnoActual()}, {"SER", "A"}, {"COD", 5}, {"LIN", 3}, {"ART", 7}, {"DES", "Tornillo"},
              {"DESEXT", "Tornillo\nde acero"}, {"CAN", 4}, {"PREBRU", 3}, {"PRENET", 3}, {"IMPBRU", 12}, {"TOT", 12}});
    f.CopiarFactura = true;
    f.BusquedaFacturasPulsaBoton();
    ASSERT_TRUE(f.FicBusqueda);
    ASSERT_EQ(f.FicBusqueda->RecordCount(), 1);
    f.FicBusqueda->First();
    EXPECT_EQ(f.FicBusqueda->Valor("COD").toInt(), 5);
    f.BusquedaFacturas->SetValor(1);
    f.BusquedaFacturasExit();
    f.CopiarFactura = false;
    db::TTablaMemoria* d = f.Barra1->FicheroDetalle[1].get();
    ASSERT_EQ(d->RecordCount(), 1);
    d->First();
    EXPECT_EQ(d->Valor("LIN").toInt(), 3);
    EXPECT_TRUE(d->Valor("DESEXT").toString().contains("de acero"));
    EXPECT_EQ(f.CodigoFactura->Valor().toInt(), 5);
    EXPECT_DOUBLE_EQ(V(f.Totalfactura), 10.8);
    ASSERT_TRUE(f.Barra1->Grabacion()) << S(avisos.Mensajes);
    EXPECT_EQ(Filas("SELECT LIN FROM " + Tabla(405))[0][0].toInt(), 3);
    EXPECT_EQ(Filas("SELECT CFAC FROM " + Tabla(404))[0][0].toInt(), 5);

    // F8 does nothing on a stored invoice.
    f.Codigo->SetValor(1);
    f.Barra1->SalidaCampoClave(3, f.Codigo);
    f.Barra1Funcion(8);
    EXPECT_FALSE(f.CopiarFactura);
    EXPECT_FALSE(f.SiBusqueda);
}

// Esc in the address dialog keeps the address; closing it takes the text.
TEST_P(FacturaComercialForm, DialogoDeDireccion) {
    TF104& f = *forma;
    f.DireccionExtensa->SetText("Calle Vieja 1");
    QString propuesto;
    f.DialogoDireccion = [&](QString& t) {
        propuesto = t;
        t = "Calle Nueva 2\n\n";
        return false;
    };
    f.BotonDireccionClick();
    EXPECT_EQ(propuesto, "Calle Vieja 1");
    EXPECT_EQ(f.DireccionExtensa->Text(), "Calle Vieja 1");
    f.DialogoDireccion = [&](QString& t) {
        t = "Calle Nueva 2\n\n";
        return true;
    };
    f.BotonDireccionClick();
    EXPECT_EQ(f.DireccionExtensa->Text(), "Calle Nueva 2");
}

// F5: the invoice is saved, and printed once the save is committed, to a
// real PDF that shows its number; by e-mail it reaches the mail server.
TEST_P(FacturaComercialForm, ImprimeEnPdfYPorCorreo) {
    EstablecerMotorModelos(std::make_unique<TMotorModelosLienzo>());
    motor = nullptr;
    TF104& f = *forma;
    const QDir temp(QDir(empresa.Carpeta.Ruta()).filePath("TEMP"));
    int salida = 3;
    bool enTransaccion = true;
    BuzonPrueba buzon("comercial");
    f.DialogoSalida = [&](TFormularioDocumentos_2015& d) {
        enTransaccion = empresa.Conexion->EnTransaccion();
        d.TipoSalida = salida;
        d.Mail = buzon.Origen;
        d.Mensaje = "Adjunta la factura";
    };
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty()) {
        Linea("Tornillo de acero", 2, 5, 0);
        f.Barra1Funcion(5);
        EXPECT_EQ(Contar(404), 1) << S(avisos.Mensajes);
        EXPECT_FALSE(enTransaccion);
        EXPECT_TRUE(f.Barra1->Insertar);
        const QStringList pdfs = temp.entryList({"*.PDF"});
        ASSERT_EQ(pdfs.size(), 1) << S(avisos.Mensajes);
        const QString texto = TextoPdf(temp.filePath(pdfs.front()));
        for (const char* t : {"A/1", "Tornillo de acero", "Construcciones Lopez SA", "ES7620770024003102575766"})
            EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    }
    if (!buzon.Disponible()) GTEST_SKIP() << "no loopback mail server";
    UsarServidorCorreo(*empresa.App, buzon.Origen);
    salida = 4;
    Nueva();
    Linea("Arandela", 1, 2, 0);
    avisos.Mensajes.clear();
    f.Barra1Funcion(5);
    EXPECT_EQ(Contar(404), 2) << S(avisos.Mensajes);
    const QList<QByteArray> m = buzon.Nuevos(0, 1, 10000);
    ASSERT_EQ(m.size(), 1) << S(avisos.Mensajes);
    EXPECT_TRUE(m[0].contains("Factura - " + QByteArray::number(AnoActual()) + "/A/2"));
}

// F6 lists the invoices of the series (of every year with none typed) and
// reads the one chosen; F9 and F11 go through the series, from the first
// to number 1 and from the last to itself.
TEST_P(FacturaComercialForm, BuscaYRecorreLaSerie) {
    TF104& f = *forma;
    for (int i = 1; i <= 3; ++i) {
        Nueva();
        Linea("Linea", i, 1, 0);
        ASSERT_TRUE(f.Barra1->Grabacion()) << S(avisos.Mensajes);
    }
    Fila(404, {{"ANO", AnoActual() - 1}, {"SER", "A"}, {"COD", 9}, {"CLI", 42}, {"NOM", "Antigua"}, {"TOT", 1}});
    Fila(404, {{"ANO", AnoActual()}, {"SER", "B"}, {"COD", 1}, {"CLI", 42}, {"TOT", 1}});
    const auto listadas = [&] {
        f.BusquedaFacturasPulsaBoton();
        QStringList r;
        for (f.FicBusqueda->First(); !f.FicBusqueda->Eof(); f.FicBusqueda->Next())
            r << f.FicBusqueda->Valor("ANO").toString() + "/" + f.FicBusqueda->Valor("SER").toString().trimmed() + "/" +
                     f.FicBusqueda->Valor("COD").toString();
        return r;
    };
    const QString y = QString::number(AnoActual()), antes = QString::number(AnoActual() - 1);
    EXPECT_EQ(listadas(), (QStringList{y + "/A/1", y + "/A/2", y + "/A/3"}));
    f.Ano->SetValor(0);
    EXPECT_EQ(listadas(), (QStringList{antes + "/A/9", y + "/A/1", y + "/A/2", y + "/A/3"}));
    f.BusquedaFacturas->SetValor(3);
    f.BusquedaFacturasExit();
    EXPECT_FALSE(f.SiBusqueda);
    EXPECT_EQ(f.Codigo->Valor().toInt(), 2);
    EXPECT_FALSE(f.Barra1->Insertar);
    EXPECT_DOUBLE_EQ(V(f.Totalfactura), 1.8);

    const std::pair<int, int> pasos[] = {{9, 1}, {9, 1}, {11, 2}, {11, 3}, {11, 3}};
    for (const auto& [tecla, numero] : pasos) {
        f.Barra1Funcion(tecla);
        EXPECT_EQ(f.Codigo->Valor().toInt(), numero) << tecla;
        EXPECT_FALSE(f.Barra1->Insertar) << tecla;
    }
    EXPECT_TRUE(avisos.Preguntas.empty());
}

VKT_MOTORES(FacturaComercialForm);

}  // namespace
