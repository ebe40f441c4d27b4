// The purchase orders form on desktop tables and Firebird: a new order with
// the current year and today; an order typed and saved (its lines take the
// header's date and supplier, its totals add up); the supplier's order
// reference already used; a locked month; and the print key by the program's
// version setting: the output dialog after the commit with the order's
// subject and the supplier's mail, the listing of the lines titled with the
// order on older versions, nothing above.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QStandardPaths>
#include <QTest>

#include "comun/GrabadoAlLeer.h"
#include "controls/Entrada.h"
#include "data/TablasFichero.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "purchases/Compras.h"
#include "purchases/TF18.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/Informe.h"
#include "comun/Entorno.h"
#include "rules/EmpresaReglas.h"
#include "sales/DocumentoVentaPrueba.h"
#include "controls/EntradaConsulta.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class FormularioPedidosCompra : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().ComprasConIVA = true;
        ParametrosActual().ModeloImpreso = 5;
        VKT_PREPARAR(4, 9, 11, 16, 23, 24, 25, 26, 27, 47, 48, 124);
        empresa.App->Moneda = MoEuros;
        empresa.App->Version = 5;
        Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", 21.0}});
        Fila(11, {{"COD", 7}, {"NOM", "Suministros Norte"}, {"MAIL", "pedidos@norte.example"}});
        Fila(9, {{"COD", 1}, {"NOM", "Tornillo"}, {"IVA", 1}});
        Fila(27, {{"ART", 1}, {"PRO", 7}, {"PREBRU", 2.0}, {"DTO", 10.0}});
        ui::EstablecerServicioAvisos(&av);
        RegistrarCompras();
        forma.reset(static_cast<TF18*>(CrearFormulario(18)));
        ASSERT_TRUE(forma);
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
    }
    void TearDown() override {
        forma.reset();
        ServiciosListados() = ServiciosInforme{};
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    TF18& f() { return *forma; }
    // An order of supplier 7 typed: one line of article 1.
    void Teclear(double can) {
        f().Proveedor->SetValor(7);
        f().ProveedorSalidaconCambio();
        f().ProductoAux->SetValor(QStringLiteral("1"));
        f().ProductoAux->OnSalidaconCambio(f().ProductoAux);
        f().Cantidad->SetValor(can);
        f().Cantidad->OnExit(f().Cantidad);
        f().Barra2->SalidaCampoDetalle(f().Descuento1, true);
    }
    QString Mensajes() const { return av.Mensajes.join(" | "); }
    AvisosEnLista av;
    std::unique_ptr<TF18> forma;
};

// The next number is stored by another workstation between the bar's read
// and the form's handlers: the screen still holds a new order dated today,
// and its save moves it to the next free number.
TEST_P(FormularioPedidosCompra, NumeroGrabadoPorOtroPuestoMientrasSeLee) {
    auto otro = OtroPuesto();
    Teclear(5);
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    GrabarAlLeerNuevo(*f().Barra1, [&] {
        otro->Ejecutar("INSERT INTO " + Tabla(23) + " (ANO, COD, PRO, FEC) VALUES (?, ?, 7, 20200101)",
                       {AnoActual(), f().Codigo->Valor().toInt()});
    });
    f().Codigo->SetValor(2);
    f().Barra1->SalidaCampoClave(2, f().Codigo);
    EXPECT_TRUE(f().Barra1->Insertar);
    EXPECT_EQ(f().Fecha->Valor().toInt(), Hoy());
    Teclear(3);
    av.Respuesta = true;
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    const auto pedidos = Filas("SELECT COD, FEC FROM " + Tabla(23) + " WHERE ANO = ? ORDER BY COD", {AnoActual()});
    ASSERT_EQ(pedidos.size(), 3u);
    EXPECT_EQ(EnteroDe(pedidos[1][1]), 20200101);
    EXPECT_EQ(EnteroDe(pedidos[2][0]), 3);
    EXPECT_EQ(EnteroDe(pedidos[2][1]), Hoy());
}

TEST_P(FormularioPedidosCompra, UnPedidoSeTecleaYSeGuarda) {
    EXPECT_EQ(f().windowTitle(), "Introducción de Pedidos de Proveedores");
    EXPECT_EQ(f().Ano->Valor().toInt(), AnoActual());
    EXPECT_EQ(f().Fecha->Valor().toInt(), Hoy());
    // The supplier's price and discount: 5 x 1.80.
    Teclear(5);
    f().SuPedido->SetValor(QStringLiteral("SP-1"));
    const int n = f().Codigo->Valor().toInt();
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    const auto l = Filas("SELECT FEC, PRO, TOT, CAN FROM " + Tabla(24) + " WHERE ANO = ? AND COD = ?", {AnoActual(), n});
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(EnteroDe(l[0][0]), Hoy());
    EXPECT_EQ(EnteroDe(l[0][1]), 7);
    EXPECT_DOUBLE_EQ(RealDe(l[0][2]), 9);
    const auto c = Filas("SELECT IMPNET, TOTIVA, TOT FROM " + Tabla(23) + " WHERE ANO = ? AND COD = ?", {AnoActual(), n});
    ASSERT_EQ(c.size(), 1u);
    EXPECT_DOUBLE_EQ(RealDe(c[0][0]), 9);
    EXPECT_DOUBLE_EQ(RealDe(c[0][1]), 1.89);
    EXPECT_DOUBLE_EQ(RealDe(c[0][2]), 10.89);
    // The same supplier's reference offers that order.
    f().Barra1->NuevoMaestro();
    f().Proveedor->SetValor(7);
    f().SuPedido->SetValor(QStringLiteral("SP-1"));
    f().SuPedidoSalidaconCambio();
    EXPECT_TRUE(av.Mensajes.contains(QString("Exite un Pedido con el mismo S/Pedido / ¿Desea acceder al Pedido %1/%2?")
                                         .arg(AnoActual())
                                         .arg(n)))
        << Mensajes().toStdString();
    // Accepted, that order is the one on screen.
    EXPECT_EQ(f().Codigo->Valor().toInt(), n);
    EXPECT_DOUBLE_EQ(f().Total->Valor().toDouble(), 10.89);
    // A locked month refuses the save.
    QString mascara(12, '-');
    mascara[QDate::currentDate().month() - 1] = '*';
    Fila(16, {{"COD", AnoActual()}, {"NOM", mascara}});
    f().Barra1->NuevoMaestro();
    Teclear(1);
    av.Mensajes.clear();
    EXPECT_FALSE(f().Barra1->Grabacion());
    EXPECT_EQ(av.Mensajes.filter("esta bloqueada").size(), 1) << Mensajes().toStdString();
    EXPECT_EQ(Contar(23), 1);
}

// The orders' search leaves unsaved changes only when the user wants to.
TEST_P(FormularioPedidosCompra, LaBusquedaPreguntaAntesDeDejarCambiosSinGrabar) {
    Teclear(5);
    f().Barra1->HayModificacion = true;  // as a typed key marks it
    av.Respuesta = false;
    f().Barra1Funcion(6);
    EXPECT_TRUE(av.Mensajes.contains(
        QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación / Desea Continuar")))
        << Mensajes().toStdString();
    EXPECT_EQ(f().Proveedor->Valor().toInt(), 7);
    EXPECT_TRUE(f().Modificado());
}

// The order chosen in the search's list is read, once.
TEST_P(FormularioPedidosCompra, LaBusquedaLeeUnaVezElPedidoElegido) {
    Teclear(5);
    ASSERT_TRUE(f().Barra1->Grabacion()) << Mensajes().toStdString();
    const int pedido = f().Codigo->Valor().toInt() - 1;
    const auto anterior = TEntradaConsulta::VentanaConsulta;
    TEntradaConsulta::VentanaConsulta = [pedido](TEntradaConsulta&, DatosVentanaConsulta& d) { d.CodigoLeido = pedido; };
    int lecturas = 0;
    const auto leido = f().Barra1->OnDespuesdeLeer;
    f().Barra1->OnDespuesdeLeer = [&](QObject* s) {
        ++lecturas;
        if (leido) leido(s);
    };
    f().Barra1Funcion(6);
    TEntradaConsulta::VentanaConsulta = anterior;
    EXPECT_EQ(f().Codigo->Valor().toInt(), pedido);
    EXPECT_EQ(f().Proveedor->Valor().toInt(), 7);
    EXPECT_EQ(lecturas, 1);
}

TEST_P(FormularioPedidosCompra, LaTecla5ImprimeSegunLaVersion) {
    // Version 5: the output dialog after the commit, with the order's subject
    // and the supplier's mail.
    QString asunto, mail;
    bool guardado = false;
    f().DialogoSalida = [&](TFormularioDocumentos_2015& d) {
        asunto = d.Asunto;
        mail = d.Mail;
        guardado = Contar(24) == 1;
        d.TipoSalida = 0;
    };
    Teclear(2);
    const int n = f().Codigo->Valor().toInt();
    f().Barra1Funcion(5);
    EXPECT_EQ(asunto, QString("Pedido - %1/%2").arg(AnoActual()).arg(n));
    EXPECT_EQ(mail, "pedidos@norte.example");
    EXPECT_TRUE(guardado);
    // No version setting (1): the listing of the order's lines, with its title.
    empresa.App->Version = 1;
    bool listado = false;
    ServiciosListados().Imprimir = [&](const report::TDocumento&, const QString&) { listado = true; };
    f().ImprimirPedido(AnoActual(), n);
    EXPECT_TRUE(listado) << Mensajes().toStdString();
    EXPECT_EQ(f().Informe1->Titulo,
              QString("Pedido Nº %1/%2 a Fecha %3").arg(AnoActual()).arg(n).arg(QDate::currentDate().toString("dd/MM/yyyy")));
    // Above 5: nothing printed, said once.
    empresa.App->Version = 6;
    listado = false;
    asunto.clear();
    f().ImprimirPedido(AnoActual(), n);
    f().ImprimirPedido(AnoActual(), n);
    EXPECT_FALSE(listado);
    EXPECT_TRUE(asunto.isEmpty());
    EXPECT_EQ(av.Mensajes.filter("Esta versión no imprime pedidos").size(), 1);
}

TEST_P(FormularioPedidosCompra, CadaControlSeVeEnteroYSinSolaparse) {
    ComprobarPaginas(f(), *f().Cuaderno, [](int) {}, "pedido_compra");
}

// The printer output of the dialog, drawn to a PDF: the order's lines.
class LienzoPdf : public TMotorModelosLienzo {
public:
    explicit LienzoPdf(QString carpeta) : carpeta_(std::move(carpeta)) {}
    QStringList Trabajos;
    void EjecutarImpresora(const QString& i) override {
        const QString f = QDir(carpeta_).filePath(QString("pedido%1.pdf").arg(Trabajos.size() + 1));
        EjecutarPDF(i, f);
        Trabajos << f;
    }

private:
    QString carpeta_;
};

TEST_P(FormularioPedidosCompra, ElPedidoImpresoMuestraSusLineas) {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "pdftotext not installed";
    const QString carpeta = QDir(empresa.Carpeta.Ruta()).filePath("TRABAJOS");
    QDir().mkpath(carpeta);
    QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL/VKTGES/TEMP");
    empresa.App->RutaTemporales = "C:\\LOCAL\\VKTGES\\TEMP";
    empresa.App->RutaTemporalesC = "C:\\LOCAL\\VKTGES\\TEMP\\";
    auto m = std::make_unique<LienzoPdf>(carpeta);
    LienzoPdf* lienzo = m.get();
    EstablecerMotorModelos(std::move(m));
    // The runner of the print models, as the program sets it at start.
    ServiciosReglas().EstablecerProyectoModelos = [](const QString& m) { EstablecerProyectoModelos(m); };
    ServiciosReglas().OperacionModelo = [](int o, const QString& n, const QString& v) { ImprimirModeloRave(o, n, v); };
    f().DialogoSalida = [](TFormularioDocumentos_2015& d) { d.TipoSalida = 2; };
    Teclear(3);
    f().Barra1Funcion(5);
    ServiciosReglas() = ServiciosReglasDef{};
    ASSERT_EQ(lienzo->Trabajos.size(), 1) << Mensajes().toStdString();
    const QString texto = TextoPdf(lienzo->Trabajos.back());
    for (const char* t : {"Tornillo", "Suministros Norte", "5,40"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EstablecerMotorModelos(nullptr);
}

VKT_MOTORES(FormularioPedidosCompra);

}  // namespace
