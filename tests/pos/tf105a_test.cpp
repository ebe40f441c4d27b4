// The end of a till sale over a company on desktop tables and Firebird: a
// sale paid in several ways and saved with its lines, a return refunded as a
// voucher and that voucher spent on a later sale, the deletes a voucher
// refuses or releases, a ticket counted in a cash closing, a voucher another
// workstation spends meanwhile, the card terminal's two validations, the
// sale identification dialog and the voucher exchange window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QPointer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <fcntl.h>
#include <unistd.h>
#include <chrono>
#include <optional>
#include <thread>

#include "comun/Entorno.h"
#include "data/FicheroImpresion.h"
#include "data/Importes.h"
#include "data/LecturaCampos.h"
#include "printing/Tique.h"
#include "FinalVentaPrueba.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "platform/db/Conexion.h"
#include "pos/FinalVenta.h"
#include "pos/ImpresionClub.h"
#include "pos/TF105.h"
#include "pos/TF105A.h"
#include "pos/TF105B.h"
#include "pos/TF113.h"
#include "recordbar/Barra.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/ParametrosEmpresa.h"
#include "rules/Puntos.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class FinVenta : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        RParametrosActual& p = ParametrosActual();
        ParametrosCajaPrueba(p);
        p.SiUtilizacionTarjetaFidelizacion = true;
        p.ValidezVales = 3;
        VKT_PREPARAR(4, 6, 9, 10, 12, 15, 16, 45, 101, 120, 121, 122, 406, 407, 408, 409, 47, 48, 25, 26, 56, 58, 18,
                     70, 34, 102, 112, 113, 114, 27, 124);
        empresa.App->Moneda = MoEuros;
        int tipo = 0;
        for (double iva : {21.0, 10.0}) Fila(4, {{"COD", ++tipo}, {"NOM", "Tipo"}, {"FINI1", 20000101}, {"FFIN1", 0}, {"IVA1", iva}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}, {"TPV", "*"}, {"CAJ", 1}, {"TIPEMI", 0}, {"COBDIR", 0}});
        Fila(6, {{"COD", 3}, {"NOM", "Factura"}, {"TPV", "*"}, {"CAJ", 2}, {"TIPEMI", 2}, {"COBDIR", 0}});
        Fila(6, {{"COD", 5}, {"NOM", "Tarjeta"}, {"TPV", "*"}, {"CAJ", 2}, {"TIPEMI", 0}, {"COBDIR", 2}});
        Fila(15, {{"COD", "T"}, {"NOM", "Tiques"}, {"TIP", 3}, {"IVA", "*"}});
        Fila(15, {{"COD", "A"}, {"NOM", "Abonos"}, {"TIP", 3}, {"IVA", "*"}});
        Fila(45, {{"COD", 1}, {"NOM", "Tienda"}});
        Fila(101, {{"COD", 1}, {"DES", "TIENDA GENERAL"}});
        Fila(16, {{"COD", 1}, {"TARTPV", 1}, {"UNO", "*"}, {"FUN2", 2}, {"USUTPV", "caja1"}});
        Fila(9, {{"COD", 1}, {"NOM", "Martillo"}, {"BAR", "8410000000011"}, {"PVP1", 12.10}, {"IVA", 1}});
        Fila(9, {{"COD", 2}, {"NOM", "Clavos"}, {"BAR", "8410000000028"}, {"PVP1", 2.20}, {"IVA", 2}});
        Fila(409, {{"COD", 1}, {"NOM", "Ana"}, {"CONTRA", ""}});
        empresa.App->Servicios.FormularioContrasena = [this](int tipo) {
            preguntas.push_back(tipo);
            return respuesta;
        };
    }
    void TearDown() override {
        delete forma.data();
        EstablecerTerminalTarjeta(nullptr, nullptr);
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    bool Abrir() {
        delete forma.data();
        forma = new TF105;
        forma->show();
        for (int i = 0; i < 5 && forma; ++i) QTest::qWait(10);
        return forma && forma->isVisible();
    }
    TF105& f() { return *forma; }
    int Numero() { return f().Numero->Valor().toInt(); }
    void Escanear(const QString& codigo, double unidades = 1) {
        f().Barras->SetText(codigo);
        f().BarrasExit();
        if (unidades != 1) {
            f().Unidades->SetValor(unidades);
            f().UnidadesExit();
        }
        if (!f().Barras->Text().isEmpty()) f().ImporteExit();
        f().Barra2->SalidaCampoDetalle(f().Importe, true);
    }
    // Closes the sale on screen with Accion on its end-of-sale window.
    void Cerrar(std::function<void(TF105A&)> accion) {
        final.Accion = std::move(accion);
        f().ComprobarCierreVenta();
        final.Accion = nullptr;
    }
    void Leer(int numero, const QString& serie = "T") {
        f().Serie->SetText(serie);
        f().Serie->OnSalidaconCambio(f().Serie);
        f().Numero->SetValor(numero);
        f().Barra1->SalidaCampoClave(4, f().Numero);
    }
    // Typed into a field of the window and left.
    static void Poner(TEntrada* e, const QVariant& v) {
        e->SetValor(v);
        if (e->OnExit) e->OnExit(e);
        if (e->OnSalidaconCambio) e->OnSalidaconCambio(e);
    }
    void Vale(int cod, double imp, int fval, std::vector<std::pair<const char*, QVariant>> mas = {}) {
        std::vector<std::pair<const char*, QVariant>> c = {{"TIE", 1},   {"ANO", Ano()}, {"SER", "T"},   {"COD", cod},
                                                           {"CVEN", 90}, {"FEC", Hoy()}, {"IMP", imp},   {"FVAL", fval},
                                                           {"CVUTI", 0}, {"ANU", ""},    {"SVUTI", ""}};
        for (auto& m : mas) {
            auto it = std::find_if(c.begin(), c.end(), [&](const auto& x) { return QByteArray(x.first) == m.first; });
            if (it != c.end())
                it->second = m.second;
            else
                c.push_back(m);
        }
        Fila(406, c);
    }
    int Ano() const { return QDate::currentDate().year(); }
    // A new sale of 12,10 paid whole with voucher 5, worth as much.
    void InicializarYVender() {
        Vale(5, 12.10, 0);
        f().InicializarPantalla();
        Escanear("8410000000011");
        Cerrar([](TF105A& a) {
            a.SerieValePago->SetText("T");
            Poner(a.ValePago, 5);
            a.Validar();
        });
    }
    QString Mensajes() const { return avisos.Mensajes.join(" | "); }
    QPointer<TF105> forma;
    std::vector<int> preguntas;
    std::optional<QString> respuesta;
    AtenderFinalVenta final;
};

TEST_P(FinVenta, VentaPagadaEnDosFormasConCambioSeGrabaConSusLineas) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011");
    Escanear("8410000000028");
    double cambioEnPantalla = -1;
    Cerrar([&](TF105A& a) {
        EXPECT_EQ(a.Cantidad1->text(), QString::fromUtf8("14,30 €"));
        EXPECT_EQ(a.LabelOK->text(), "Cerrar (F2)");
        Poner(a.Importe1, 10);
        EXPECT_EQ(a.FormaPago1->Valor().toInt(), 1);  // the ticket's method by default
        Poner(a.Importe2, 5);
        Poner(a.FormaPago2, 5);
        cambioEnPantalla = a.ImporteCambio1->Valor().toDouble();
        EXPECT_EQ(a.Cambio1->text(), QString::fromUtf8("0,70 €"));
        a.Validar();  // card: the terminal is started
        EXPECT_FALSE(a.Completada);
        EXPECT_EQ(a.LabelOK->text(), "Validar (F8)");
        a.Validar();  // the terminal approved: the sale completes
    });
    EXPECT_DOUBLE_EQ(cambioEnPantalla, 0.70);
    const auto cab = Filas("SELECT PAG1, IMP1, PAG2, IMP2, CAM, IMPPAG, TOT, DOCEMI FROM " + Tabla(407));
    ASSERT_EQ(cab.size(), 1u) << Mensajes().toStdString();
    EXPECT_EQ(cab[0][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(cab[0][1].toDouble(), 10);
    EXPECT_EQ(cab[0][2].toInt(), 5);
    EXPECT_DOUBLE_EQ(cab[0][3].toDouble(), 5);
    EXPECT_DOUBLE_EQ(cab[0][4].toDouble(), 0.70);
    EXPECT_DOUBLE_EQ(cab[0][5].toDouble(), 14.30);
    EXPECT_DOUBLE_EQ(cab[0][6].toDouble(), 14.30);
    EXPECT_EQ(cab[0][7].toInt(), 1);
    EXPECT_EQ(Contar(408, "CLI = 0 AND ALM = 1 AND FEC = " + QString::number(Hoy())), 2);
    EXPECT_EQ(Numero(), 2);  // the next ticket is ready

    // A refusing terminal keeps the sale open, nothing stored.
    EstablecerTerminalTarjeta([](const QString& u, const QString&, const QString& imp, const QString& ref) {
        EXPECT_EQ(u, "caja1");
        EXPECT_EQ(imp, "12.10");
        EXPECT_EQ(ref, "T.2");
        return RespuestaTerminal{false, "Denegada"};
    }, nullptr);
    Escanear("8410000000011");
    Cerrar([&](TF105A& a) {
        Poner(a.Importe1, 12.10);
        Poner(a.FormaPago1, 5);
        a.Validar();
        a.Validar();
    });
    EXPECT_TRUE(final.Cancelada);
    EXPECT_EQ(Contar(407), 1);
    EXPECT_TRUE(Mensajes().contains("Denegada")) << Mensajes().toStdString();
    EXPECT_EQ(f().Tabla1->NumeroFilas(), 1);  // the sale stays on screen
}

// The end of a sale by its keys alone, in the window as the till shows it
// (modal, over the till): 10 typed in the first amount and left, F12 in the
// second fills the 15 left of 25 and opens the list of that line's methods,
// the method chosen there, F2 closes. Then "Factura" chosen by F1, its
// customer typed and an amount typed and left with the till's method (a
// simplified invoice by itself): the invoice stays, with its customer.
TEST_P(FinVenta, PorTeclasF12RellenaLoQueFaltaYLaFacturaSeQueda) {
    Fila(6, {{"COD", 4}, {"NOM", "Bizum"}, {"TPV", "*"}, {"CAJ", 2}, {"TIPEMI", 0}, {"COBDIR", 0}});
    Fila(9, {{"COD", 3}, {"NOM", "Taladro"}, {"BAR", "8410000000035"}, {"PVP1", 25.0}, {"IVA", 1}});
    Fila(10, {{"COD", 7}, {"NOM", "Obras Ribera SL"}, {"NOMCOM", "Ribera"}, {"NIF", "B12345674"}, {"AVI", ""}});
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    const auto teclear = [](const QString& t) { QTest::keyClicks(QApplication::focusWidget(), t); };
    const auto tecla = [](Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); };
    const auto foco = [](const TEntrada* e) { return e->isAncestorOf(QApplication::focusWidget()); };
    std::vector<TEntradaConsulta*> listas;
    const auto antes = TEntradaConsulta::VentanaConsulta;
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta& c, DatosVentanaConsulta& d) {
        listas.push_back(&c);
        d.CodigoLeido = 4;
    };
    Escanear("8410000000035");
    Cerrar([&](TF105A& a) {
        ASSERT_TRUE(a.isModal());
        ASSERT_TRUE(QTest::qWaitFor([&] { return foco(a.Importe1); })) << "the window opens elsewhere";
        teclear("10");
        tecla(Qt::Key_Return);
        ASSERT_TRUE(foco(a.FormaPago1)) << "the cursor is not in the first method";
        EXPECT_EQ(a.FormaPago1->Valor().toInt(), 1);  // the ticket's method
        tecla(Qt::Key_Return);
        ASSERT_TRUE(foco(a.Importe2));
        tecla(Qt::Key_F12);
        EXPECT_DOUBLE_EQ(a.Importe2->Valor().toDouble(), 15);
        ASSERT_EQ(listas.size(), 1u);
        EXPECT_EQ(listas[0], a.FormaPago2);
        EXPECT_EQ(a.FormaPago2->Valor().toInt(), 4);
        EXPECT_EQ(a.Cambio1->text(), QString::fromUtf8("0,00 €"));
        tecla(Qt::Key_F2);
    });
    TEntradaConsulta::VentanaConsulta = antes;
    auto cab = Filas("SELECT PAG1, IMP1, PAG2, IMP2, IMPPAG, CAM FROM " + Tabla(407));
    ASSERT_EQ(cab.size(), 1u) << Mensajes().toStdString();
    EXPECT_EQ(cab[0][0].toInt(), 1);
    EXPECT_DOUBLE_EQ(cab[0][1].toDouble(), 10);
    EXPECT_EQ(cab[0][2].toInt(), 4);
    EXPECT_DOUBLE_EQ(cab[0][3].toDouble(), 15);
    EXPECT_DOUBLE_EQ(cab[0][4].toDouble(), 25);
    EXPECT_DOUBLE_EQ(cab[0][5].toDouble(), 0);

    // The till's method issues simplified invoices; the cashier asks for an invoice.
    Insertar("UPDATE " + Tabla(6) + " SET TIPEMI = 1 WHERE COD = 1", {});
    Escanear("8410000000035");
    bool conCliente = false;
    Cerrar([&](TF105A& a) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return foco(a.Importe1); }));
        tecla(Qt::Key_F1);
        ASSERT_EQ(a.DocumentoaEmitir->Valor().toInt(), 2);
        a.Cliente->Foco();
        teclear("7");
        tecla(Qt::Key_Return);
        EXPECT_EQ(a.NombreFiscalCliente->Text(), "Obras Ribera SL");
        a.Importe1->Foco();
        teclear("25");
        tecla(Qt::Key_Tab);
        EXPECT_EQ(a.FormaPago1->Valor().toInt(), 1);
        EXPECT_EQ(a.DocumentoaEmitir->Valor().toInt(), 2);
        conCliente = a.Controles.Grupo(QStringLiteral("TableroCliente"))->isVisible();
        tecla(Qt::Key_F2);
    });
    EXPECT_TRUE(conCliente);
    cab = Filas("SELECT DOCEMI, CLI, FIS, PAG1, IMP1 FROM " + Tabla(407) + " WHERE COD = 2");
    ASSERT_EQ(cab.size(), 1u) << Mensajes().toStdString();
    EXPECT_EQ(cab[0][0].toInt(), 2);
    EXPECT_EQ(cab[0][1].toInt(), 7);
    EXPECT_EQ(cab[0][2].toString().trimmed(), "Obras Ribera SL");
    EXPECT_EQ(cab[0][3].toInt(), 1);
    EXPECT_DOUBLE_EQ(cab[0][4].toDouble(), 25);
}

// The end of a sale and the club's choice of documents open centred on the
// program's main window (one off the screen's middle).
TEST_P(FinVenta, FinDeVentaYDocumentosDelClubCentradosEnLaVentanaPrincipal) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "where a window opens does not depend on the database";
    ParametrosActual().SiUtilizacionTarjetaFidelizacion = false;
    ParametrosActual().SiVales = false;
    QMainWindow principal;
    // Lower and smaller than the window: the window stands over it, inside the screen.
    principal.setGeometry(100, 100, 650, 400);
    ASSERT_TRUE(QApplication::primaryScreen()->availableGeometry().contains(QRect(0, 0, 700, 580)));
    principal.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    const auto centrada = [&](QWidget& w) {
        const QPoint d = w.frameGeometry().center() - principal.frameGeometry().center();
        return std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1;
    };
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011");
    bool vistaFin = false;
    Cerrar([&](TF105A& a) {
        vistaFin = true;
        EXPECT_TRUE(centrada(a)) << QDebug::toString(a.frameGeometry()).toStdString() << " on "
                                 << QDebug::toString(principal.frameGeometry()).toStdString();
    });
    EXPECT_TRUE(vistaFin);
    bool vista = false, enMedio = false;
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->windowTitle() == "Documentos a imprimir" && w->isVisible()) {
                vista = true;
                enMedio = centrada(*w);
                w->close();
            }
    });
    EXPECT_EQ(PreguntarDocumentosClub(nullptr), 0);
    EXPECT_TRUE(vista);
    EXPECT_TRUE(enMedio);
}

TEST_P(FinVenta, UnaDevolucionEmiteUnValeQueOtraVentaGasta) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011", -1);
    ASSERT_EQ(f().Total1->text(), QString::fromUtf8("-12,10 €"));
    Cerrar([&](TF105A& a) {
        EXPECT_TRUE(a.Controles.Grupo("GrupoValeAGenerar")->isVisibleTo(&a));
        EXPECT_FALSE(a.Controles.Grupo("TableroEntrega")->isVisibleTo(&a));
        EXPECT_EQ(a.Vale->Valor().toInt(), 1);
        EXPECT_DOUBLE_EQ(a.ImporteVale->Valor().toDouble(), 12.10);
        a.Validar();
    });
    const auto vale = Filas("SELECT IMP, CVEN, FVAL, FEC FROM " + Tabla(406) + " WHERE TIE = 1 AND SER = 'T' AND COD = 1");
    ASSERT_EQ(vale.size(), 1u) << Mensajes().toStdString();
    EXPECT_DOUBLE_EQ(vale[0][0].toDouble(), 12.10);
    EXPECT_EQ(vale[0][1].toInt(), 1);
    EXPECT_EQ(vale[0][2].toInt(), SumarMesesFecha(Hoy(), 3));
    EXPECT_EQ(Contar(407, "COD = 1 AND CVALE = 1 AND IVALE = 12.1"), 1);

    // The next sale pays with it and 5 in cash.
    Escanear("8410000000011");
    Escanear("8410000000028");
    Cerrar([&](TF105A& a) {
        a.SerieValePago->SetText("T");
        Poner(a.ValePago, 1);
        EXPECT_DOUBLE_EQ(a.ImporteValePago->Valor().toDouble(), 12.10);
        Poner(a.Importe1, 5);
        EXPECT_DOUBLE_EQ(a.ImporteCambio1->Valor().toDouble(), 2.80);
        a.Validar();
    });
    EXPECT_EQ(Contar(407, "COD = 2 AND CVALP = 1 AND CAM = 2.8"), 1) << Mensajes().toStdString();
    EXPECT_EQ(Contar(406, "COD = 1 AND CVUTI = 2 AND SVUTI = 'T' AND TVUTI = 1 AND FVUTI = " + QString::number(Hoy())), 1);

    // The return cannot go: its voucher was spent.
    avisos.Mensajes.clear();
    avisos.Respuesta = true;
    Leer(1);
    f().BorrarVenta();
    EXPECT_EQ(Mensajes(), "No se Puede borrar la venta, tiene un vale de Devolucion / Que ha sido utilizado");
    EXPECT_EQ(Contar(407, "COD = 1"), 1);
    EXPECT_EQ(Contar(406, "COD = 1"), 1);
    // The sale that spent it goes, and the voucher is free again.
    Leer(2);
    f().BorrarVenta();
    EXPECT_EQ(Contar(407, "COD = 2"), 0) << Mensajes().toStdString();
    EXPECT_EQ(Contar(408, "COD = 2"), 0);
    EXPECT_EQ(Contar(406, "COD = 1 AND CVUTI = 0 AND TVUTI = 0"), 1);
    // Now the return may go, with its voucher.
    Leer(1);
    f().BorrarVenta();
    EXPECT_EQ(Contar(407), 0) << Mensajes().toStdString();
    EXPECT_EQ(Contar(406), 0);
}

TEST_P(FinVenta, ValeMayorQueLaVentaDevuelveElEfectivoYEmiteElResto) {
    ParametrosActual().ValidezVales = 0;
    Vale(7, 30, 0);  // without validity: never expires
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011");
    Cerrar([&](TF105A& a) {
        a.SerieValePago->SetText("T");
        Poner(a.ValePago, 7);
        Poner(a.Importe1, 10);
        EXPECT_TRUE(a.Controles.Grupo("GrupoValeAGenerar")->isVisibleTo(&a));
        EXPECT_DOUBLE_EQ(a.ImporteVale->Valor().toDouble(), 17.90);
        EXPECT_DOUBLE_EQ(a.ImporteCambio1->Valor().toDouble(), 10);
        a.Validar();
    });
    const auto cab = Filas("SELECT CAM, CVALE, IVALE, CVALP FROM " + Tabla(407));
    ASSERT_EQ(cab.size(), 1u) << Mensajes().toStdString();
    EXPECT_DOUBLE_EQ(cab[0][0].toDouble(), 10);
    EXPECT_EQ(cab[0][1].toInt(), 8);
    EXPECT_DOUBLE_EQ(cab[0][2].toDouble(), 17.90);
    EXPECT_EQ(cab[0][3].toInt(), 7);
    EXPECT_EQ(Contar(406, "COD = 8 AND IMP = 17.9 AND FVAL = 0 AND CVEN = 1"), 1);
}

TEST_P(FinVenta, UnValeRechazadoEnLaVentanaNoPaga) {
    Vale(3, 10, Hoy() - 1);
    Vale(4, 10, 0, {{"ANU", "*"}, {"FANU", 20260102}, {"MOT", "Cambiado"}});
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011");
    Cerrar([&](TF105A& a) {
        a.SerieValePago->SetText("T");
        Poner(a.ValePago, 3);
        EXPECT_EQ(a.ValePago->Valor().toInt(), 0);
        EXPECT_DOUBLE_EQ(a.ImporteValePago->Valor().toDouble(), 0);
        Poner(a.ValePago, 4);
        Poner(a.ValePago, 9);
        a.BotonCancelarClick();
    });
    EXPECT_TRUE(avisos.Mensajes.value(0).startsWith("el Vale esta CADUCADO - Fecha Caducidad: ")) << Mensajes().toStdString();
    EXPECT_EQ(avisos.Mensajes.value(1), "el Vale ha sido anulado - Fecha: 02/01/2026 / Cambiado");
    EXPECT_EQ(avisos.Mensajes.value(2), QString::fromUtf8("el Vale Indicado no Existe / Deberá indicar los datos del Vale"));
    EXPECT_EQ(Contar(407), 0);
}

TEST_P(FinVenta, UnTiqueDeUnCierreNiSeGrabaNiSeBorra) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011");
    Cerrar(nullptr);
    ASSERT_EQ(Contar(407), 1) << Mensajes().toStdString();
    Insertar("UPDATE " + Tabla(407) + " SET CIE = 20260101", {});
    Leer(1);
    avisos.Mensajes.clear();
    avisos.Respuesta = true;
    f().ComprobarCierreVenta();
    f().BorrarVenta();
    EXPECT_EQ(final.Veces, 1);  // no end-of-sale window for it
    EXPECT_EQ(Mensajes(), "No se puede modificar una venta ya grabada / Inicialice la pantalla y realice una venta nueva | "
                          "No se puede modificar una venta ya grabada / Inicialice la pantalla y realice una venta nueva");
    EXPECT_EQ(Contar(407), 1);
    EXPECT_EQ(Contar(408), 1);
}

TEST_P(FinVenta, UnValeQueOtroPuestoGastaEntretantoSeRechazaAlGrabar) {
    Vale(5, 20, 0);
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011");
    auto otro = OtroPuesto();
    ASSERT_TRUE(otro);
    Cerrar([&](TF105A& a) {
        a.SerieValePago->SetText("T");
        Poner(a.ValePago, 5);
        ASSERT_DOUBLE_EQ(a.ImporteValePago->Valor().toDouble(), 20);
        // The other till spends the voucher and commits first.
        otro->Ejecutar("UPDATE " + Tabla(406) + " SET TVUTI = 1, AVUTI = ?, SVUTI = 'T', CVUTI = 77 WHERE COD = 5",
                       {Ano()});
        a.Validar();
    });
    EXPECT_EQ(Contar(407), 0);
    EXPECT_TRUE(Mensajes().contains("el Vale ya esta utilizado")) << Mensajes().toStdString();
    EXPECT_EQ(Contar(406, "COD = 5 AND CVUTI = 77"), 1);
    EXPECT_EQ(Contar(406), 1);  // the issued-voucher side wrote nothing either
    // The sale stays on screen and pays otherwise.
    EXPECT_EQ(f().Tabla1->NumeroFilas(), 1);
    Cerrar(nullptr);
    EXPECT_EQ(Contar(407, "CVALP = 0"), 1) << Mensajes().toStdString();
}

// A print that fails after the sale is stored says so once, in the till's words.
TEST_P(FinVenta, UnaImpresionFallidaTrasGrabarLoDiceUnaVez) {
    ParametrosActual().SIImpresoPorSerie = true;
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011");
    // The print models cannot be read: the print step fails after the commit.
    Insertar("DROP TABLE " + Tabla(124), {});
    avisos.Mensajes.clear();
    Cerrar(nullptr);
    EXPECT_EQ(Contar(407), 1) << Mensajes().toStdString();
    const QStringList fallos = avisos.Mensajes.filter("se ha grabado, pero");
    ASSERT_EQ(fallos.size(), 1) << Mensajes().toStdString();
    EXPECT_TRUE(fallos[0].startsWith("La venta se ha grabado, pero no se ha podido imprimir / ")) << Mensajes().toStdString();
}

// Two tills take one voucher: the second's save meets the first's open
// write, waits for it, and then names the ticket that spent it.
TEST_P(FinVenta, DosCajasConUnValeLaSegundaNombraElTiqueQueLoGasto) {
    if (GetParam() != MotorPrueba::FirebirdServidor) GTEST_SKIP() << "two workstations on the Firebird server";
    Vale(5, 20, 0);
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011");
    auto otro = OtroPuesto();
    ASSERT_TRUE(otro);
    std::thread confirmar;
    Cerrar([&](TF105A& a) {
        a.SerieValePago->SetText("T");
        Poner(a.ValePago, 5);
        ASSERT_DOUBLE_EQ(a.ImporteValePago->Valor().toDouble(), 20);
        // The other till's save has marked the voucher and commits a moment later.
        otro->IniciarTransaccion();
        otro->Ejecutar("UPDATE " + Tabla(406) + " SET TVUTI = 1, AVUTI = ?, SVUTI = 'T', CVUTI = 77 WHERE COD = 5",
                       {Ano()});
        confirmar = std::thread([&otro] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            otro->Confirmar();
        });
        a.Validar();
    });
    confirmar.join();
    EXPECT_EQ(Contar(407), 0);
    EXPECT_TRUE(avisos.Mensajes.contains(QString::fromUtf8("el Vale ya esta utilizado / Venta Nº: %1.T.77").arg(Ano())))
        << Mensajes().toStdString();
    EXPECT_EQ(Contar(406, "COD = 5 AND CVUTI = 77"), 1);
}

// The voucher ledger on its own: a number another ticket took, a voucher
// spent by another ticket or by this one, and the guarded cancellation.
TEST_P(FinVenta, ElLibroDeValesEscribeSoloLoQueSusReglasDejan) {
    const int ano = Ano();
    Vale(5, 20, 0);                                      // issued by ticket 90
    Vale(6, 8, 0, {{"TVUTI", 1}, {"AVUTI", ano}, {"SVUTI", "T"}, {"CVUTI", 33}});  // spent by ticket 33
    const ClaveVale venta{1, ano, "T", 12};
    // Number 5 went to ticket 90: ticket 12 issues the next free one.
    EXPECT_EQ(EmitirVale({1, ano, "T", 5}, venta, Hoy(), 600, 7.5, 0), 7);
    EXPECT_EQ(Contar(406, "COD = 7 AND CVEN = 12 AND IMP = 7.5"), 1);
    EXPECT_EQ(Contar(406, "COD = 5 AND CVEN = 90 AND IMP = 20"), 1);
    // A spent voucher pays no more, and its ticket is named.
    try {
        GastarVale({1, ano, "T", 6}, venta, Hoy(), 600);
        ADD_FAILURE() << "a spent voucher paid";
    } catch (const db::ErrorBD& e) {
        EXPECT_EQ(e.Mensaje(), QString::fromUtf8("el Vale ya esta utilizado - Venta Nº: %1.T.33").arg(ano));
    }
    // A free one is marked with the ticket; saved again, the ticket's own still pays.
    GastarVale({1, ano, "T", 5}, venta, Hoy(), 600);
    GastarVale({1, ano, "T", 5}, venta, Hoy(), 600);
    EXPECT_EQ(Contar(406, "COD = 5 AND TVUTI = 1 AND CVUTI = 12"), 1);
    // The issued voucher of a ticket is never taken back once spent.
    EXPECT_THROW(RetirarValeEmitido({1, ano, "T", 6}), db::ErrorBD);
    LiberarValePago({1, ano, "T", 5});
    EXPECT_EQ(Contar(406, "COD = 5 AND CVUTI = 0"), 1);
    // Cancelling: only a free voucher, once; taking it back: only a cancelled one.
    EXPECT_FALSE(AnularValeLibre({1, ano, "T", 6}, Hoy(), 600, "Devuelto"));
    EXPECT_TRUE(AnularValeLibre({1, ano, "T", 5}, Hoy(), 600, "Devuelto"));
    EXPECT_FALSE(AnularValeLibre({1, ano, "T", 5}, Hoy(), 600, "Otra vez"));
    EXPECT_EQ(Contar(406, "COD = 5 AND ANU = '*' AND MOT = 'Devuelto'"), 1);
    EXPECT_TRUE(BorrarAnulacionVale({1, ano, "T", 5}));
    EXPECT_FALSE(BorrarAnulacionVale({1, ano, "T", 5}));
    EXPECT_EQ(Contar(406, "COD = 5 AND (ANU = '' OR ANU IS NULL) AND FANU = 0"), 1);
    // A cancelled voucher the ticket no longer issues keeps its row, emptied.
    ASSERT_TRUE(AnularValeLibre({1, ano, "T", 7}, Hoy(), 600, "Anulado"));
    RetirarValeEmitido({1, ano, "T", 7});
    EXPECT_EQ(Contar(406, "COD = 7 AND IMP = 0 AND CVEN = 0 AND ANU = '*'"), 1);
    BorrarValeEmitido({1, ano, "T", 7});
    EXPECT_EQ(Contar(406, "COD = 7"), 0);
}

// The cancellation window while another workstation changes the voucher
// under its open question: nothing is reported done, the screen shows the
// voucher as it now stands.
TEST_P(FinVenta, UnValeCambiadoEnOtraCajaMientrasSePreguntaNoSeDaPorHecho) {
    struct AvisosConOtraCaja : AvisosEnLista {
        std::function<void()> AlPreguntar;
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            if (auto f = std::exchange(AlPreguntar, nullptr)) f();
            return AvisosEnLista::Confirmar(l1, l2, si);
        }
    } av;
    av.Respuesta = true;
    Vale(1, 10, 0);
    auto otro = OtroPuesto();
    ASSERT_TRUE(otro);
    QPointer<TF113> v = new TF113;
    v->show();
    QTest::qWait(10);
    v->Serie->SetText("T");
    v->Vale->SetValor(1);
    v->ValeSalidaconCambio();
    ui::EstablecerServicioAvisos(&av);
    av.AlPreguntar = [&] {
        otro->Ejecutar("UPDATE " + Tabla(406) + " SET ANU = '*', FANU = 20260301, HANU = 600, MOT = 'En otra caja' "
                       "WHERE COD = 1");
    };
    v->FechaUtilizacion->SetValor(20260302);
    v->Barra1Funcion(1);
    EXPECT_TRUE(av.Mensajes.contains("El vale ha sido modificado desde otro terminal / ")) << av.Mensajes.join(" | ").toStdString();
    EXPECT_EQ(v->Vale->Valor().toInt(), 1);
    EXPECT_EQ(v->Anulado->Text(), "*");
    EXPECT_EQ(v->Observaciones->Text(), "En otra caja");
    EXPECT_EQ(Contar(406, "COD = 1 AND FANU = 20260301 AND MOT = 'En otra caja'"), 1);
    // Taking the cancellation back while the other workstation already did.
    av.Mensajes.clear();
    av.AlPreguntar = [&] {
        otro->Ejecutar("UPDATE " + Tabla(406) + " SET ANU = '', FANU = 0, HANU = 0, MOT = '' WHERE COD = 1");
    };
    v->Barra1Funcion(2);
    EXPECT_TRUE(av.Mensajes.contains("El vale ha sido modificado desde otro terminal / ")) << av.Mensajes.join(" | ").toStdString();
    EXPECT_EQ(v->Vale->Valor().toInt(), 1);
    EXPECT_EQ(v->Anulado->Text(), "");
    ui::EstablecerServicioAvisos(&avisos);
    delete v.data();
}

// The VAT groups of a ticket: stored with their rates on a series that
// breaks the VAT down, printed as stored; on a series without the flag one
// base and the whole VAT, printed without a rate. A print that fails says
// so once, after the sale is stored.
TEST_P(FinVenta, LosGruposDeIVADelTiqueSeGrabanEImprimenConSuTipo) {
    Fila(9, {{"COD", 3}, {"NOM", "Tornillos"}, {"BAR", "8410000000035"}, {"PVP1", 2.50}, {"IVA", 1}});
    Fila(9, {{"COD", 4}, {"NOM", "Pintura"}, {"BAR", "8410000000042"}, {"PVP1", 13.20}, {"IVA", 2}});
    Fila(15, {{"COD", "S"}, {"NOM", "Tiques sin desglose"}, {"TIP", 3}, {"IVA", ""}});
    struct Caso {
        const char* serie;
        std::vector<std::array<double, 3>> grupos;  // base, rate, VAT
        QStringList lineas;
    };
    const Caso casos[] = {
        {"T", {{4.13, 21, 0.87}, {12.00, 10, 1.20}}, {"Base IVA 21%: 4,13 IVA: 0,87", "Base IVA 10%: 12,00 IVA: 1,20"}},
        {"S", {{16.13, 0, 2.07}}, {"Base IVA: 16,13 IVA: 2,07"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.serie);
        ParametrosActual().SerieTpv = c.serie;
        ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
        avisos.Mensajes.clear();
        Escanear("8410000000035", 2);
        Escanear("8410000000042");
        Cerrar(nullptr);
        const auto filas = Filas("SELECT COD, TOT, BIVA1, PIVA1, CIVA1, BIVA2, PIVA2, CIVA2 FROM " + Tabla(407) +
                                 " WHERE SER = ?", {c.serie});
        ASSERT_EQ(filas.size(), 1u) << Mensajes().toStdString();
        const QVariantList& t = filas[0];
        EXPECT_NEAR(t[1].toDouble(), 18.20, 1e-9);
        // The groups are stored to the cent, as they are printed.
        for (size_t g = 0; g < 2; ++g)
            for (size_t k = 0; k < 3; ++k)
                EXPECT_NEAR(RedondearImporte(t[int(2 + 3 * g + k)].toDouble()), g < c.grupos.size() ? c.grupos[g][k] : 0.0,
                            1e-9)
                    << "group " << g + 1 << " field " << k;
        // The ticket as printed (the test has no printer: the print file keeps it).
        ImprimirFacturaSimplificadaTexto(1, Ano(), c.serie, t[0].toInt(), false);
        QFile impreso(RutaImpresionTexto());
        ASSERT_TRUE(impreso.open(QIODevice::ReadOnly));
        QStringList iva;
        for (const QByteArray& l : impreso.readAll().split('\n')) {
            const QString x = QString::fromLatin1(l).simplified();
            if (x.startsWith("Base IVA")) iva << x;
            if (x.startsWith("Importe Total")) EXPECT_EQ(x, "Importe Total: 18,20 Euros");
        }
        EXPECT_EQ(iva, c.lineas);
    }
}

TEST_P(FinVenta, IdentificacionDeLaVentaDevuelta) {
    Fila(407, {{"TIE", 1}, {"ANO", Ano()}, {"SER", "A"}, {"COD", 15}, {"FEC", 20260110}, {"TOT", 10}});
    Fila(407, {{"TIE", 1}, {"ANO", Ano() - 1}, {"SER", "A"}, {"COD", 16}, {"FEC", 20250110}, {"TOT", 10}});
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    QPointer<TF105A> a = new TF105A(&f(), &f());
    struct Caso {
        const char* que;
        QString serie;
        int numero;
        bool confirmar;
        QString codigo, fecha, etiqueta;
        bool escape;
    };
    const Caso casos[] = {
        {"hallado", "A", 15, true, "A.15", "20260110", "Validar", false},
        {"de otro año: no existe", "A", 16, true, "", "", "Cerrar (F2)", true},
        {"cancelado", "A", 15, false, "", "", "Cerrar", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        avisos.Mensajes.clear();
        a->CodigoDevolucion.clear(), a->FechaDevolucion.clear();
        a->LabelOK->setText("Cerrar (F2)");
        QPointer<TF105B> b = new TF105B(a);
        EXPECT_TRUE(a->EscapeVentana);
        b->Serie->SetText(c.serie);
        b->Numero->SetValor(c.numero);
        if (c.confirmar)
            b->BotonOKClick();
        else
            b->BotonCancelarClick();
        EXPECT_EQ(a->CodigoDevolucion, c.codigo);
        EXPECT_EQ(a->FechaDevolucion, c.fecha);
        EXPECT_EQ(a->LabelOK->text(), c.etiqueta);
        EXPECT_EQ(a->EscapeVentana, c.escape);
        if (c.confirmar && c.escape) EXPECT_EQ(Mensajes(), "Ese ticket no existe / ");
        delete b.data();
    }
    delete a.data();
}

TEST_P(FinVenta, CanjeDeVales) {
    ParametrosActual().ContrasenaTPV = "1234";
    Vale(1, 10, 0);
    Vale(2, 15, 0, {{"TVUTI", 1}, {"AVUTI", 2026}, {"SVUTI", "T"}, {"CVUTI", 33}, {"FVUTI", 20260105}, {"HVUTI", 600}});
    QPointer<TF113> v = new TF113;
    v->show();
    QTest::qWait(10);
    EXPECT_EQ(v->Tienda->Valor().toInt(), 1);
    v->Serie->SetText("T");
    const auto teclear = [&](int n) {
        v->Vale->SetValor(n);
        v->ValeSalidaconCambio();
    };
    // A spent voucher names its ticket and cannot be cancelled.
    teclear(2);
    EXPECT_EQ(v->Observaciones->Text(), "Canjeado en venta: 2026.T.33");
    EXPECT_EQ(Mensajes(), QString::fromUtf8("El vale ya está utilizado / "));
    avisos.Respuesta = true;
    v->Barra1Funcion(1);
    EXPECT_EQ(Contar(406, "COD = 2 AND ANU = '*'"), 0);
    // Cancelling needs the date and time of the exchange.
    teclear(1);
    v->HoraUtilizacion->SetValor(0);
    avisos.Mensajes.clear();
    v->Barra1Funcion(1);
    EXPECT_EQ(Mensajes(), "Se deben de especificar los datos de la utilizacion del vale / ");
    v->FechaUtilizacion->SetValor(20260201);
    v->HoraUtilizacion->SetValor(615);
    v->Observaciones->SetText("Devuelto en efectivo");
    v->Barra1Funcion(1);
    EXPECT_EQ(Contar(406, "COD = 1 AND ANU = '*' AND FANU = 20260201 AND HANU = 615 AND MOT = 'Devuelto en efectivo'"), 1);
    EXPECT_EQ(v->Vale->Valor().toInt(), 0);
    // Cancelling it again does nothing.
    teclear(1);
    EXPECT_EQ(v->Anulado->Text(), "*");
    avisos.Preguntas.clear();
    v->Barra1Funcion(1);
    EXPECT_TRUE(avisos.Preguntas.empty());
    // Undoing asks its one question, No proposed; no password, even with the
    // till's set. No leaves the voucher cancelled, Yes restores it.
    const auto preguntado = [&] {
        const bool una = avisos.Preguntas.size() == 1 &&
                         avisos.Preguntas[0].Linea1 == QString::fromUtf8("confirma BORRAR la anulación de Vale") &&
                         !avisos.Preguntas[0].SiPropuesto;
        avisos.Preguntas.clear();
        return una;
    };
    avisos.Respuesta = false;
    v->Barra1Funcion(2);
    EXPECT_TRUE(preguntado());
    EXPECT_EQ(Contar(406, "COD = 1 AND ANU = '*'"), 1);
    avisos.Respuesta = true;
    v->Barra1Funcion(2);
    EXPECT_TRUE(preguntado());
    EXPECT_TRUE(preguntas.empty());
    EXPECT_EQ(Contar(406, "COD = 1 AND (ANU = '' OR ANU IS NULL) AND FANU = 0 AND HANU = 0 AND "
                          "(MOT = '' OR MOT IS NULL)"), 1);
    EXPECT_EQ(v->Vale->Valor().toInt(), 0);
    // An unused voucher is refused the undo.
    teclear(1);
    avisos.Mensajes.clear();
    v->Barra1Funcion(2);
    EXPECT_EQ(Mensajes(), "Se deben de indicar un vale anulado / ");
    delete v.data();
}

// A pseudo-terminal pair standing in for the display: the till writes on
// one end, the test reads the other.
class ParPty {
public:
    explicit ParPty(const QString& carpeta) : polo(carpeta + "/polo"), visor(carpeta + "/visor") {
        socat.start("socat", {"pty,raw,echo=0,link=" + polo, "pty,raw,echo=0,link=" + visor});
        for (int i = 0; i < 200 && !(QFileInfo::exists(polo) && QFileInfo::exists(visor)); ++i) QTest::qWait(10);
        fd = ::open(visor.toLocal8Bit().constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    }
    ~ParPty() {
        if (fd >= 0) ::close(fd);
        socat.terminate();
        socat.waitForFinished(2000);
    }
    bool Listo() const { return fd >= 0; }
    // What has arrived until n bytes or a quiet second.
    QByteArray Leer(int n) {
        QByteArray r;
        for (int quieto = 0; quieto < 100 && r.size() < n;) {
            char b[512];
            const ssize_t k = ::read(fd, b, sizeof b);
            if (k > 0) {
                r.append(b, int(k));
                quieto = 0;
            } else {
                ++quieto;
                QTest::qWait(10);
            }
        }
        return r;
    }
    QString polo, visor;
    QProcess socat;
    int fd = -1;
};

TEST_P(FinVenta, ElVisorSaludaMuestraLasLineasYElTotal) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "the display does not depend on the database";
    QTemporaryDir carpeta;
    ParPty pty(carpeta.path());
    ASSERT_TRUE(pty.Listo()) << "socat pty pair not available";
    RParametrosActual& p = ParametrosActual();
    p.TextoLineaVisor1 = "HOLA!";
    p.TextoLineaVisor2 = "BUENOS!";
    Insertar("UPDATE " + Tabla(16) + " SET VIS = '*'", {});
    // Without a port nothing is sent, even with the display ticked.
    p.PuertoVisor = 0;
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    EXPECT_FALSE(f().Visor);
    Escanear("8410000000011");
    EXPECT_TRUE(pty.Leer(1).isEmpty());
    delete forma.data();

    p.PuertoVisor = 1;
    EscribirParametroPuesto(kPuestoDispositivoVisor, pty.polo);
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    ASSERT_TRUE(f().PuertoCom.Conectado());
    const QByteArray b20(20, ' ');
    const QByteArray saludo = pty.Leer(80);
    EXPECT_EQ(saludo, b20 + b20 + QByteArray(8, ' ') + "HOLA!" + QByteArray(7, ' ') + QByteArray(6, ' ') + "BUENOS!" +
                          QByteArray(7, ' '));
    Escanear("8410000000011");
    const QByteArray linea = b20 + b20 + "Martillo" + QByteArray(12, ' ') + QByteArray(10, ' ') + "12,10 Euro";
    const QByteArray lineas = pty.Leer(80);
    ASSERT_GE(lineas.size(), 80);
    EXPECT_EQ(lineas.left(80), linea);
    pty.Leer(1000);  // the same line again as its price is accepted
    Cerrar([&](TF105A& a) {
        EXPECT_EQ(pty.Leer(80), b20 + b20 + "TOTAL" + QByteArray(5, ' ') + "12,10 Euro" + b20);
        a.RecalcularTotal();
        EXPECT_EQ(pty.Leer(26), QByteArray("\x04\x01\x43\x31\x58\x17", 6) + "TOTAL" + QByteArray(8, ' ') + "12,10 \x80");
        a.BotonCancelarClick();
    });
    EscribirParametroPuesto(kPuestoDispositivoVisor, QString());
}

// The jobs the ticket printer receives, held in the local print server's
// queue while it is stopped: each job's bytes, in the order they came.
TEST_P(FinVenta, CajonTiqueYCorteVanALaImpresoraEnSuOrden) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "printing does not depend on the database";
    const ServidorImpresion servidor = ServidorImpresionPruebas();
    if (!servidor.Disponible()) GTEST_SKIP() << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = ReservarCola(servidor.Cola);
    ASSERT_TRUE(cerrojo);
    qputenv("LPDEST", servidor.Cola.toLocal8Bit());
    RParametrosActual& p = ParametrosActual();
    const QString cajon = QString(QChar(27)) + "p" + QChar(0) + QChar(25), corte = QString(QChar(29)) + "V" + QChar(1);
    p.CaracteresEscapeAperturaCajon = cajon;
    p.CaracteresEscapeCorte = corte;
    p.CopiasVales = 2;
    Insertar("UPDATE " + Tabla(16) + " SET CAJ = '*'", {});
    const QByteArray bCajon("\x1bp\x00\x19", 4), bCorte("\x1dV\x01", 3);
    TrabajosRetenidos cola(servidor);
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();

    // A simplified invoice: drawer, ticket, cut.
    Escanear("8410000000011");
    Cerrar(nullptr);
    ASSERT_EQ(Contar(407), 1) << Mensajes().toStdString();
    QTest::qWait(300);
    auto t = cola.Trabajos();
    ASSERT_EQ(t.size(), 3) << Mensajes().toStdString();
    EXPECT_EQ(t[0], bCajon);
    EXPECT_TRUE(t[1].contains("Martillo")) << t[1].toStdString();
    EXPECT_TRUE(t[1].contains("12,10"));
    EXPECT_EQ(t[2], bCorte);
    cola.Vaciar();

    // The third document prints twice, the second time without amounts.
    Escanear("8410000000011");
    Cerrar([](TF105A& a) {
        a.DocumentoaEmitir->SetValor(3);
        a.DocumentoaEmitirSalidaconCambio();
        a.Validar();
    });
    QTest::qWait(300);
    t = cola.Trabajos();
    ASSERT_EQ(t.size(), 5) << Mensajes().toStdString();
    EXPECT_EQ(t[0], bCajon);
    EXPECT_TRUE(t[1].contains("12,10"));
    EXPECT_EQ(t[2], bCorte);
    EXPECT_TRUE(t[3].contains("Martillo"));
    EXPECT_FALSE(t[3].contains("12,10")) << t[3].toStdString();
    EXPECT_EQ(t[4], bCorte);
    cola.Vaciar();

    // A return: its voucher ticket, twice.
    Escanear("8410000000011", -1);
    Cerrar(nullptr);
    QTest::qWait(300);
    t = cola.Trabajos();
    ASSERT_EQ(t.size(), 5) << Mensajes().toStdString();
    EXPECT_EQ(t[0], bCajon);
    EXPECT_EQ(t[2], bCorte);
    for (size_t i : {3u, 4u}) {
        EXPECT_TRUE(t[i].contains("VALE POR IMPORTE")) << t[i].toStdString();
        EXPECT_TRUE(t[i].endsWith(bCorte));
    }
    qunsetenv("LPDEST");
}

TEST_P(FinVenta, PanelDelClubPuntosTelefonoYDescuentoProtegido) {
    const QString tarjeta = "9999000000015", otra = "9999000000022";
    Fila(120, {{"COD", 5}, {"BAR", tarjeta}, {"DTO", 0.0}, {"CALLIN", ""}, {"TELFIJ", ""}, {"TELMOV", "600111222"}});
    Fila(120, {{"COD", 3}, {"BAR", otra}, {"DTO", 0.0}, {"CALLIN", ""}, {"TELFIJ", "600111222"}, {"TELMOV", ""}});
    Fila(122, {{"CLI", tarjeta}, {"LIN", 1}, {"FEC", 20200101}, {"HOR", 0}, {"PUN", 1500}, {"PCAN", 0}});
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    // Declining the offer leaves the points alone, also in the till.
    Escanear(tarjeta);
    Escanear("8410000000011");
    avisos.Respuesta = false;
    Cerrar([&](TF105A& a) {
        ASSERT_EQ(avisos.Preguntas.size(), 1u);
        EXPECT_EQ(avisos.Preguntas[0].Linea1, "Confirma canjear los puntos de la \"Tarjeta Cliente\"");
        EXPECT_EQ(avisos.Preguntas[0].Linea2, QString::fromUtf8("Saldo Puntos: 1500,00, Importe Descuento: 15,00 €"));
        EXPECT_DOUBLE_EQ(a.PuntosCanjeados->Valor().toDouble(), 0);
        EXPECT_DOUBLE_EQ(f().Controles["PCAN"]->Valor().toDouble(), 0);
        EXPECT_DOUBLE_EQ(a.PuntosConseguidos->Valor().toDouble(), 12);
        a.Validar();
    });
    EXPECT_EQ(Contar(407, "COD = 1 AND PCAN = 0 AND IMPPUN = 0 AND PCON = 12"), 1) << Mensajes().toStdString();

    // 800 points are worth 8,00 off a ticket of 12,10: all of them go, and
    // the single payment follows the new total.
    Insertar("UPDATE " + Tabla(122) + " SET PUN = 800", {});
    Insertar("UPDATE " + Tabla(407) + " SET PCON = 0", {});
    avisos.Preguntas.clear();
    avisos.Respuesta = true;
    Escanear(tarjeta);
    Escanear("8410000000011");
    Cerrar([&](TF105A& a) {
        EXPECT_DOUBLE_EQ(a.PuntosCanjeados->Valor().toDouble(), 800);
        EXPECT_DOUBLE_EQ(a.ImporteDtoPuntos->Valor().toDouble(), 8);
        EXPECT_DOUBLE_EQ(a.PuntosDisponibles->Valor().toDouble(), 0);
        EXPECT_DOUBLE_EQ(a.Importe1->Valor().toDouble(), 4.10);
        EXPECT_EQ(a.Cantidad1->text(), QString::fromUtf8("4,10 €"));
        a.Validar();
    });
    EXPECT_EQ(Contar(407, "COD = 2 AND PCAN = 800 AND IMPPUN = 8 AND TOT = 4.1 AND IMP1 = 4.1 AND PCON = 4"), 1)
        << Mensajes().toStdString();

    // A phone shared by two cards gives the lowest member code; an unknown
    // one warns. A discount changed without the till password goes back.
    ParametrosActual().ContrasenaTPV = "1234";
    avisos.Respuesta = false;
    Escanear("8410000000011");
    Cerrar([&](TF105A& a) {
        a.BusquedaTelefono->SetText("600111222");
        a.BusquedaTelefonoSalidaconCambio();
        EXPECT_EQ(a.CodigoClubcliente->Text(), otra);
        EXPECT_EQ(a.ClienteClub->Valor().toInt(), 3);
        EXPECT_EQ(f().CodigoClubCliente->Text(), otra);
        avisos.Mensajes.clear();
        a.BusquedaTelefono->SetText("699999999");
        a.BusquedaTelefonoSalidaconCambio();
        EXPECT_EQ(Mensajes(), QString::fromUtf8("No existe ningún Nº de Tarjeta asociado al teléfono indicado / "));
        EXPECT_TRUE(a.BusquedaTelefono->Text().isEmpty());
        respuesta.reset();  // the prompt cancelled
        a.DescuentoTotal->SetValor(10);
        a.DescuentoTotalExit();
        EXPECT_DOUBLE_EQ(a.DescuentoTotal->Valor().toDouble(), 0);
        EXPECT_EQ(preguntas, std::vector<int>{7});
        respuesta = "1234";
        a.DescuentoTotal->SetValor(10);
        a.DescuentoTotalExit();
        a.DescuentoTotalSalidaconCambio();
        EXPECT_DOUBLE_EQ(a.DescuentoTotal->Valor().toDouble(), 10);
        EXPECT_EQ(a.Cantidad1->text(), QString::fromUtf8("10,89 €"));
        a.BotonCancelarClick();
    });
}

TEST_P(FinVenta, GrabarOtraVezUnTiqueConSusVales) {
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    // A return whose voucher number another workstation takes meanwhile
    // gets the next free one.
    auto otro = OtroPuesto();
    ASSERT_TRUE(otro);
    Escanear("8410000000011", -1);
    Cerrar([&](TF105A& a) {
        ASSERT_EQ(a.Vale->Valor().toInt(), 1);
        otro->Ejecutar("INSERT INTO " + Tabla(406) + " (TIE, ANO, SER, COD, CVEN, IMP, CVUTI) VALUES (1, ?, 'T', 1, 99, 5, 0)",
                       {Ano()});
        a.Validar();
    });
    EXPECT_EQ(Contar(407, "COD = 1 AND CVALE = 2"), 1) << Mensajes().toStdString();
    EXPECT_EQ(Contar(406, "COD = 2 AND CVEN = 1 AND IMP = 12.1"), 1);
    EXPECT_EQ(Contar(406, "COD = 1 AND CVEN = 99 AND IMP = 5"), 1);
    const auto reimprimir = [&] {
        return std::count_if(avisos.Preguntas.begin(), avisos.Preguntas.end(), [](const PreguntaHecha& q) {
            return q.Linea1 == QString::fromUtf8("Confirma Volver a imprimir el Vale de Devolución");
        });
    };
    EXPECT_EQ(reimprimir(), 0);  // a new ticket prints its voucher without asking
    // Saved again: the voucher print is asked.
    avisos.Respuesta = false;
    Leer(1);
    Cerrar(nullptr);
    EXPECT_EQ(reimprimir(), 1) << Mensajes().toStdString();
    EXPECT_EQ(Contar(406, "COD = 2 AND CVEN = 1"), 1);

    // Once the voucher is spent, the ticket may not drop it.
    Insertar("UPDATE " + Tabla(406) + " SET CVUTI = 50 WHERE COD = 2", {});
    Leer(1);
    Escanear("8410000000011", 2);
    avisos.Mensajes.clear();
    Cerrar([](TF105A& a) {
        EXPECT_EQ(a.Vale->Valor().toInt(), 0);  // a sale now: no voucher to issue
        a.Validar();
    });
    EXPECT_TRUE(Mensajes().contains("No se Puede borrar la venta, tiene un vale de Devolucion / Que ha sido utilizado"))
        << Mensajes().toStdString();
    EXPECT_EQ(Contar(407, "COD = 1 AND CVALE = 2 AND TOT = -12.1"), 1);
    EXPECT_EQ(Contar(406, "COD = 2"), 1);

    // A stored sale paid with a voucher, saved again without it, frees it.
    InicializarYVender();
    EXPECT_EQ(Contar(406, "COD = 5 AND CVUTI = 2"), 1) << Mensajes().toStdString();
    Leer(2);
    Cerrar([](TF105A& a) {
        EXPECT_EQ(a.ValePago->Valor().toInt(), 5);
        Poner(a.ValePago, 0);
        a.Validar();
    });
    EXPECT_EQ(Contar(407, "COD = 2 AND CVALP = 0 AND IMP1 = 12.1"), 1) << Mensajes().toStdString();
    EXPECT_EQ(Contar(406, "COD = 5 AND CVUTI = 0"), 1);
}

TEST_P(FinVenta, UnaDevolucionConTarjetaIdentificaLaVentaDevuelta) {
    ParametrosActual().SiVales = false;
    Fila(407, {{"TIE", 1}, {"ANO", Ano()}, {"SER", "A"}, {"COD", 15}, {"FEC", 20260110}, {"TOT", 12.10}});
    QStringList devolucion;
    EstablecerTerminalTarjeta(nullptr, [&](const QString& u, const QString&, const QString& imp, const QString& cod,
                                           const QString& sexto, const QString& fecha) {
        devolucion = {u, imp, cod, sexto, fecha};
        return RespuestaTerminal{true, QString()};
    });
    ASSERT_TRUE(Abrir()) << Mensajes().toStdString();
    Escanear("8410000000011", -1);
    // The identification dialog, answered with the refunded sale.
    QTimer identificar;
    identificar.setInterval(2);
    QObject::connect(&identificar, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = dynamic_cast<TF105B*>(w); b && b->isVisible()) {
                b->Serie->SetText("A");
                b->Numero->SetValor(15);
                b->BotonOKClick();
                return;
            }
    });
    identificar.start();
    Cerrar([&](TF105A& a) {
        Poner(a.Importe1, -12.10);
        Poner(a.FormaPago1, 5);
        a.Validar();
        EXPECT_EQ(a.LabelOK->text(), "Validar");
        a.Validar();
    });
    EXPECT_EQ(devolucion, (QStringList{"caja1", "-12.10", "A.15", "", "20260110"}));
    EXPECT_EQ(Contar(407, "COD = 1 AND PAG1 = 5 AND IMP1 = -12.1 AND IMPPAG = -12.1"), 1) << Mensajes().toStdString();
}

VKT_MOTORES(FinVenta);

}  // namespace
