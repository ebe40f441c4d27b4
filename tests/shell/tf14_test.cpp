// The company parameters window and its dialogs over a company on desktop
// tables and on Firebird: records 1 to 3 of data file 16 and the workstation
// keys saved and shown again, the record-2 values kept while their module is
// off, the menu rebuild on a module switch, the page-skip rules, the retail
// re-rounding, and the history, traceability, Facturae and register dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <array>
#include <memory>

#include "../rules/EmpresaReglas.h"
#include "data/Configuracion.h"
#include "data/LecturaCampos.h"
#include "data/Poblaciones.h"
#include "comun/ListasComunes.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "rules/DatosImpresion.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"
#include "rules/ParametrosEmpresa.h"
#include "shell/DialogosParametros.h"
#include "shell/TF14.h"

using namespace vkt;
using namespace vkt::test;

namespace {

class Parametros14 : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(16, 9, 45, 101);
        respuestas.Respuesta = true;
        ui::EstablecerServicioAvisos(&respuestas);
        ServiciosCargaParametros() = {};
        ServiciosCargaParametros().ListaImpresoras = [] { return QStringList{"Tiques", "Etiquetas"}; };
        menus = 0;
        reconstruirAnterior = ReconstruirMenusParametros();
        ReconstruirMenusParametros() = [this] { ++menus; };
        CargarParametrosPrograma();
    }
    void TearDown() override {
        forma.reset();
        ReconstruirMenusParametros() = reconstruirAnterior;
        ServiciosCargaParametros() = {};
        ui::EstablecerServicioAvisos(nullptr);
        EmpresaReglas::TearDown();
    }
    TF14& Abrir() {
        forma.reset();
        CargarParametrosPrograma();
        forma = std::make_unique<TF14>();
        forma->show();
        QTest::qWaitForWindowExposed(forma.get());
        return *forma;
    }
    TEntrada* C(const char* n) { return forma->Campo(n); }
    QString Guardado(int cod, const QString& campo) {
        const auto f = empresa.Conexion->LeerFilas("SELECT " + campo + " FROM " + Tabla(16) + " WHERE COD = ?", {cod});
        return f.empty() ? QString("<sin registro>") : f.front().value(0).toString().trimmed();
    }
    double Precio(int cod, const QString& campo) {
        const auto f = empresa.Conexion->LeerFilas("SELECT " + campo + " FROM " + Tabla(9) + " WHERE COD = ?", {cod});
        return f.empty() ? -1 : f.front().value(0).toDouble();
    }

    AvisosEnLista respuestas;
    std::unique_ptr<TF14> forma;
    int menus = 0;
    std::function<void()> reconstruirAnterior;
};

TEST_P(Parametros14, GrabarEscribeLosTresRegistrosYLasClavesYReabrirLosMuestra) {
    TF14& f = Abrir();
    ASSERT_FALSE(f.PrimerPaso);
    C("NIF")->SetText("B12345678");
    C("Nombre")->SetText("Ferretería Sur");
    C("ClaveCierre")->SetText("CIERRE1");
    C("VendedorEnTicket")->SetText("*");
    C("CopiasTicket")->SetVe(3);
    C("ContrasenaRiesgo")->SetText("RIESGO");
    C("ApiKeyTiendaOnline")->SetText("clave-api");
    C("PorcentajeExistenciasTiendaOnline")->SetV(12.5);
    C("ExistenciasRealesTiendaOnline")->SetText("*");
    C("TipoPersona")->SetVe(1);
    C("Apellido1")->SetText("García");
    C("Pais")->SetText("ES");
    C("TasaCarnica")->SetText("*");
    C("Registro")->SetText("Sevilla");
    C("Tomo")->SetText("T-9");
    C("SerieTPV")->SetText("T");
    C("Cliente")->SetVe(40);
    C("Corte1")->SetVe(27);
    C("Corte2")->SetVe(105);
    C("Cajon1")->SetVe(7);
    // The stock warnings of record 1, apart from record 2's AVIEXI.
    C("AvisoExistencias")->SetText("*");
    C("AvisoStockMinimo")->SetText("*");
    C("ValoracionNegativa")->SetText("*");
    f.ComboImpresoras[0]->setCurrentIndex(2);
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "AVIEXI"), "*");
    EXPECT_EQ(Guardado(1, "AVISMI"), "*");
    EXPECT_EQ(Guardado(1, "VALNEG"), "*");
    EXPECT_NE(Guardado(2, "AVIEXI"), "*");

    // record 1, its secret protected
    EXPECT_EQ(Guardado(1, "NIF"), "B12345678");
    EXPECT_NE(Guardado(1, "CLACIE"), "CIERRE1");
    EXPECT_EQ(LeerCampoParametros(1, "CLACIE"), "CIERRE1");
    // record 2: the items at their columns, its secrets protected
    EXPECT_EQ(Guardado(2, "TELTIC"), "*");
    EXPECT_EQ(Guardado(2, "COPFAC").toInt(), 3);
    EXPECT_NE(Guardado(2, "CLACIE"), "RIESGO");
    EXPECT_EQ(LeerCampoParametros(2, "CLACIE"), "RIESGO");
    EXPECT_NE(Guardado(2, "RUTFAC"), "clave-api");
    EXPECT_EQ(Guardado(2, "DEXTV"), "*");
    EXPECT_DOUBLE_EQ(Guardado(2, "POR").toDouble(), 12.5);
    EXPECT_EQ(Guardado(2, "COR3").toInt(), 1);
    EXPECT_EQ(Guardado(2, "DIR"), "García");
    EXPECT_EQ(Guardado(2, "PAIS"), "ES");
    EXPECT_EQ(Guardado(2, "SIECO"), "*");
    // record 3
    EXPECT_EQ(Guardado(3, "DIR"), "Sevilla");
    EXPECT_EQ(Guardado(3, "POB"), "T-9");
    // workstation keys
    EXPECT_EQ(LeerParametroPuesto(7), "T");
    EXPECT_EQ(LeerParametroPuesto(8), "40");
    EXPECT_EQ(LeerParametroPuesto(14), "Etiquetas");
    EXPECT_EQ(LeerParametroPuesto(18), "27|105|0");
    EXPECT_EQ(LeerParametroPuesto(19), "7|0|0|0|0");

    TF14& g = Abrir();
    const std::pair<const char*, QString> vistos[] = {
        {"NIF", "B12345678"}, {"Nombre", "Ferretería Sur"}, {"ClaveCierre", "CIERRE1"}, {"VendedorEnTicket", "*"},
        {"CopiasTicket", "3"}, {"ContrasenaRiesgo", "RIESGO"}, {"ApiKeyTiendaOnline", "clave-api"},
        {"Apellido1", "García"}, {"TasaCarnica", "*"}, {"Registro", "Sevilla"}, {"Tomo", "T-9"},
        {"SerieTPV", "T"}, {"Cliente", "40"}, {"Corte2", "105"}, {"Cajon1", "7"},
        {"NombreImpresoraTicket", "Etiquetas"}, {"AvisoExistencias", "*"}, {"AvisoStockMinimo", "*"},
        {"VisualizarExistenciasVentas", ""}};
    for (const auto& [n, v] : vistos) EXPECT_EQ(C(n)->Text(), v) << n;
    EXPECT_DOUBLE_EQ(C("PorcentajeExistenciasTiendaOnline")->V(), 12.5);
    EXPECT_EQ(g.ComboImpresoras[0]->currentIndex(), 2);
}

// Every setting of the till's page is typed there, saved in record 1 by the
// bar (record 2's ticket seller apart from record 1's telephone, the same
// column) and shown again; the loader gives the till what was typed.
TEST_P(Parametros14, LosAjustesDeLaPaginaTPVSeGuardanYSeVuelvenAMostrar) {
    TF14& f = Abrir();
    C("SiutilizacionTPV")->SetText("*");
    f.ActualizarPaginaTPV();
    struct Caso {
        std::string Control, Columna;
        QString Valor;
    };
    std::vector<Caso> casos = {
        {"DescripcionFamilia", "DESFAM", "*"},   {"AperturaCajon", "CAJ", "*"},
        {"DescuentosVentas", "DES", "*"},        {"EntradaDirectaVentas", "DIRVEN", "*"},
        {"EspecificarVendedor", "ENTVEN", "*"},  {"NoModificarVentas", "NOMOD", "*"},
        {"TelefonoTicket", "TELTIC", "*"},       {"NumeroArticulosTicket", "NUMART", "*"},
        {"CodigoBarrasTicket", "BARTIC", "*"},   {"NotasTicket1", "NOT1", "GRACIAS POR SU VISITA"},
        {"NotasTicket2", "NOT2", "IVA INCLUIDO"}, {"NotasTicket3", "NOT3", "NO SE ADMITEN DEVOLUCIONES"},
        {"SiUtilizarVisor", "VIS", "*"},         {"FacturaFormatoTique", "FACTIC", "*"}};
    // Each key's number other than its place, so that a shifted column shows.
    for (int k = 1; k <= 12; ++k)
        casos.push_back({k == 12 ? "FuncionCanje" : "Funcion" + std::to_string(k), "FUN" + std::to_string(k),
                         QString::number(k % 12 + 1)});
    for (const Caso& c : casos) {
        ASSERT_TRUE(f.Cuaderno->widget(4)->isAncestorOf(C(c.Control.c_str()))) << c.Control;
        C(c.Control.c_str())->SetText(c.Valor);
    }
    C("TarifaTPV")->SetVe(3);
    ASSERT_TRUE(f.Grabar());
    for (const Caso& c : casos) EXPECT_EQ(Guardado(1, QString::fromStdString(c.Columna)), c.Valor) << c.Columna;
    EXPECT_EQ(Guardado(1, "TARTPV").toInt(), 3);
    EXPECT_EQ(Guardado(2, "TELTIC"), "");
    const RParametrosActual& p = ParametrosActual();
    EXPECT_TRUE(p.ImpresionTicket.Telefono);
    EXPECT_TRUE(p.ImpresionTicket.NArticulos);
    EXPECT_TRUE(p.ImpresionTicket.CodigoBarras);
    EXPECT_FALSE(p.ImpresionTicket.VendedorTicket);
    EXPECT_EQ(p.ImpresionTicket.Notas[2], "NO SE ADMITEN DEVOLUCIONES");
    EXPECT_TRUE(p.DirectoTPV);

    Abrir();
    for (const Caso& c : casos) EXPECT_EQ(C(c.Control.c_str())->Text(), c.Valor) << c.Control;
    EXPECT_EQ(C("TarifaTPV")->Ve(), 3);
}

// The shop's plain-HTTP flag: off by default (HTTPS), shown with the other
// access data only once a platform is chosen, kept at HTTINT of record 2 and
// loaded with the shop's parameters.
// The company's postal code on "Datos Generales": left changed, it proposes
// the town and the province of the shared lists; saved in its parameters,
// shown again, and the printed company block carries it.
TEST_P(Parametros14, ElCodigoPostalDaPoblacionYProvinciaSeGuardaYSeImprime) {
    UnaProvinciaComun(*empresa.App, 8, "BARCELONA");
    empresa.CrearOtraAplicacion(45, "COM");
    empresa.CrearTablaOtra(45, 5, {Columna("COD", db::TipoDato::Entero, 0, 1), Columna("NOM", db::TipoDato::Texto, 40),
                                   Columna("MUN", db::TipoDato::Entero)});
    GrabarMunicipio(8001, 19, "BARCELONA");
    TF14& f = Abrir();
    EXPECT_EQ(C("Postal")->Titulo(), "C.Postal");
    EXPECT_EQ(C("Postal")->parentWidget(), f.Cuaderno->widget(0));
    C("Postal")->SetVe(8001);
    f.PostalSalidaconCambio();
    EXPECT_EQ(C("Poblacion")->Text(), "BARCELONA");
    EXPECT_EQ(C("Provincia")->Text(), "BARCELONA");
    // A town typed is kept for its code.
    C("Poblacion")->SetText("BARCELONA CIUTAT");
    f.PoblacionSalidaconCambio();
    int municipio = -1;
    QString poblacion;
    NombreMunicipio(8001, municipio, poblacion);
    EXPECT_EQ(poblacion, "BARCELONA CIUTAT");
    empresa.App->HayVKTComun = false;  // no log of operations in this common database
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "POS"), "8001");
    TF14& otra = Abrir();
    EXPECT_EQ(otra.Campo("Postal")->Ve(), 8001);
    EXPECT_EQ(otra.Campo("Postal")->Text(), "08001");
    EXPECT_EQ(otra.Campo("Poblacion")->Text(), "BARCELONA CIUTAT");
    EXPECT_EQ(ParametrosActual().DatosEmpresa.Postal, 8001);
    TDatosEmpresa e;
    LeerDatosEmpresa(e);
    EXPECT_EQ(e.Pos_Pob_ProEmpresa, "08001 - BARCELONA CIUTAT (BARCELONA)");
    EXPECT_TRUE(respuestas.Mensajes.isEmpty()) << respuestas.Mensajes.join("|").toStdString();
}

TEST_P(Parametros14, ConexionSinCifrarDeLaTiendaSeGuardaYSeCarga) {
    TF14& f = Abrir();
    C("SiTiendaOnline")->SetText("*");
    EXPECT_TRUE(C("HTTPTiendaOnline")->isHidden());
    C("PlataformaTiendaOnline")->SetVe(1);
    f.ActualizarParametrizacion();
    EXPECT_FALSE(C("HTTPTiendaOnline")->isHidden());
    EXPECT_EQ(C("HTTPTiendaOnline")->Text(), "");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(2, "HTTINT"), "");
    EXPECT_FALSE(ParametrosActual().HTTPTiendaOnline);

    C("HTTPTiendaOnline")->SetText("*");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(2, "HTTINT"), "*");
    CargarParametrosPrograma();
    EXPECT_TRUE(ParametrosActual().SiTiendaOnline);
    EXPECT_TRUE(ParametrosActual().HTTPTiendaOnline);
    Abrir();
    EXPECT_EQ(C("HTTPTiendaOnline")->Text(), "*");
}

// The till's grouping limit of simplified invoices: on the "TPV" page,
// saved in record 1 and loaded as the program's limit while the till is on.
TEST_P(Parametros14, ImporteMaximoDeAgrupacionSeGuardaYSeCarga) {
    TF14& f = Abrir();
    C("SiutilizacionTPV")->SetText("*");
    f.ActualizarPaginaTPV();
    TEntrada* limite = C("ImporteMaximoAgrupacion");
    ASSERT_NE(limite, nullptr);
    EXPECT_TRUE(f.Cuaderno->widget(4)->isAncestorOf(limite));
    limite->SetV(250.5);
    ASSERT_TRUE(f.Grabar());
    EXPECT_DOUBLE_EQ(Guardado(1, "IMPAGR").toDouble(), 250.5);
    CargarParametrosPrograma();
    EXPECT_DOUBLE_EQ(ParametrosActual().ImporteMaximoAgrupacion, 250.5);
    Abrir();
    EXPECT_DOUBLE_EQ(C("ImporteMaximoAgrupacion")->V(), 250.5);
}

// With the till or risk control off, the record-2 values of those modules
// are shown and saved as stored, never replaced by defaults.
TEST_P(Parametros14, ApagarUnModuloNoBorraLosValoresDelRegistro2) {
    TF14& f = Abrir();
    C("SiutilizacionTPV")->SetText("*");
    C("ControlRiesgos")->SetText("*");
    C("VendedorEnTicket")->SetText("*");
    C("CopiasTicket")->SetVe(4);
    C("CierreConjunto")->SetText("*");
    C("ContrasenaRiesgo")->SetText("R1");
    ASSERT_TRUE(f.Grabar());
    C("SiutilizacionTPV")->SetText("");
    C("ControlRiesgos")->SetText("");
    ASSERT_TRUE(f.Grabar());
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(2, "TELTIC"), "*");
    EXPECT_EQ(Guardado(2, "COPFAC").toInt(), 4);
    EXPECT_EQ(Guardado(2, "ALBVAL"), "*");
    EXPECT_EQ(LeerCampoParametros(2, "CLACIE"), "R1");
}

TEST_P(Parametros14, UnInterruptorDeModuloReconstruyeLosMenusAlGrabar) {
    TF14& f = Abrir();
    C("NIF")->SetText("A1");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(menus, 0);
    C("SIKit")->SetText("*");
    EXPECT_TRUE(f.SiCambioMenu);
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(ParametrosActual().SiKIT);
    EXPECT_FALSE(f.SiCambioMenu);
    // switching the till on shows its page and its tab at once
    EXPECT_FALSE(f.Cuaderno->isTabVisible(4));
    C("SiutilizacionTPV")->SetText("*");
    EXPECT_TRUE(f.Cuaderno->isTabVisible(4));
    EXPECT_TRUE(f.Pestanas[4]->isVisible());
}

// The company's tax id is checked when the user leaves it, as a tax id
// field checks it: a wrong one is kept only when the user says so.
TEST_P(Parametros14, ElNIFDeLaEmpresaSeCompruebaAlSalirDelCampo) {
    const struct {
        const char* Escrito;
        bool Respuesta;
        const char* Queda;
        bool Pregunta;
    } casos[] = {{"B12345674", false, "B12345674", false},
                 {"B12345678", false, "", true},
                 {"B12345678", true, "B12345678", true},
                 {"12345678Z", false, "12345678Z", false}};
    TF14& f = Abrir();
    f.Cuaderno->setCurrentIndex(0);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.Escrito) + (c.Respuesta ? " (kept)" : ""));
        respuestas.Respuesta = c.Respuesta;
        respuestas.Mensajes.clear();
        TEntrada* nif = C("NIF");
        nif->Foco();
        QTest::keyClick(nif->Edicion, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nif->Edicion, c.Escrito);
        // Left for the next field.
        QTest::keyClick(nif->Edicion, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(nif->Text().toStdString(), c.Queda);
        EXPECT_EQ(respuestas.Mensajes.size(), c.Pregunta ? 1 : 0) << respuestas.Mensajes.join(" | ").toStdString();
        if (c.Pregunta && !respuestas.Mensajes.isEmpty())
            EXPECT_TRUE(respuestas.Mensajes[0].startsWith("El N.I.F. introducido es erroneo"))
                << respuestas.Mensajes[0].toStdString();
    }
}

// A printer list of the peripherals page and its caption show and hide
// together: the till's lists only with the till (the loyalty cards' with
// those cards too), the labels' always.
TEST_P(Parametros14, CadaListaDeImpresorasSeVeConSuTitulo) {
    TF14& f = Abrir();
    const struct {
        const char* Tpv;
        const char* Tarjetas;
        std::array<bool, 4> Vistas;
    } casos[] = {{"", "", {false, false, true, true}}, {"*", "", {true, false, true, true}}, {"*", "*", {true, true, true, true}}};
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string("TPV '") + c.Tpv + "' tarjetas '" + c.Tarjetas + "'");
        C("SiUtilizacionTarjetaFidelizacion")->SetText(c.Tarjetas);
        C("SiutilizacionTPV")->SetText(c.Tpv);
        for (size_t i = 0; i < f.ComboImpresoras.size(); ++i) {
            QComboBox* lista = f.ComboImpresoras[i];
            auto* titulo = lista->parentWidget()->findChild<QLabel*>(lista->objectName() + "Titulo");
            ASSERT_NE(titulo, nullptr) << lista->objectName().toStdString();
            EXPECT_EQ(!lista->isHidden(), c.Vistas[i]) << lista->objectName().toStdString();
            EXPECT_EQ(!titulo->isHidden(), c.Vistas[i]) << titulo->text().toStdString();
        }
    }
}

TEST_P(Parametros14, CambiarDecimalesPVPRedondeaSoloLosPreciosDeVenta) {
    empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(9) + " (COD, NOM, PRE1, PVP1, PVP2) VALUES (1, 'Uno', ?, ?, 0)",
                               {1.2346, 2.3457});
    empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(9) + " (COD, NOM, PRE1, PVP1) VALUES (2, 'Dos', ?, ?)",
                               {5.5555, 7.125});
    for (bool si : {false, true}) {
        SCOPED_TRACE(si);
        respuestas.Respuesta = si;
        TF14& f = Abrir();
        C("NDecimalesPVP")->SetVe(si ? 2 : 1);
        f.SiCambioRedondeosPVP = true;  // what leaving the changed field sets
        ASSERT_TRUE(f.Grabar());
        EXPECT_TRUE(respuestas.Mensajes.contains(
            "se ha modificado los redondeos de las tarifas de ventas / ¿Desea ajustar las tarifas?"));
        EXPECT_NEAR(Precio(1, "PRE1"), 1.2346, 1e-9);
        EXPECT_NEAR(Precio(1, "PVP2"), 0, 1e-9);
        EXPECT_NEAR(Precio(1, "PVP1"), si ? 2.35 : 2.3457, 1e-9);
        EXPECT_NEAR(Precio(2, "PVP1"), si ? 7.13 : 7.125, 1e-9);
        EXPECT_NEAR(Precio(2, "PRE1"), 5.5555, 1e-9);
    }
}

TEST_P(Parametros14, EnlaceCloudSinBaseDeDatosNoSeGraba) {
    TF14& f = Abrir();
    C("TipoBDConta")->SetVe(2);
    C("NIF")->SetText("X9");
    EXPECT_FALSE(f.Grabar());
    EXPECT_TRUE(respuestas.Mensajes.contains(
        "Se debe de especificar el nombre de la base de datos / en el enlace remoto a Contabilidad"));
    EXPECT_EQ(Guardado(1, "NIF"), "<sin registro>");
}

TEST_P(Parametros14, ListaDeBasesDeContabilidadYTipoDeEnlace) {
    QDir(empresa.Carpeta.Ruta()).mkpath("VKT/VKTCON");
    EscribirValorConfiguracionAplicacion("VKTCON", "BD0001", QString("Contable Uno") + QChar(0x00FF) + "x");
    EscribirValorConfiguracionAplicacion("VKTCON", "BD0002", "Contable Dos");
    EscribirValorConfiguracionAplicacion("VKTCON", "OTRA", "no");
    TF14& f = Abrir();
    C("TipoBDConta")->SetVe(1);
    f.TipoBDContaSalidaconCambio();
    ASSERT_EQ(f.FicBdConta.size(), 2);
    EXPECT_EQ(f.FicBdConta[0], qMakePair(QString("0001"), QString("Contable Uno")));
    C("BdCon")->SetText("0002");
    f.BdConSalidaconCambio(C("BdCon"));
    EXPECT_EQ(f.NombreBD->text(), "Contable Dos");
    // an unknown database: kept on yes, cleared on no
    for (bool si : {true, false}) {
        respuestas.Respuesta = si;
        C("BdCon")->SetText("0009");
        f.BdConSalidaconCambio(C("BdCon"));
        EXPECT_EQ(C("BdCon")->Text(), si ? "0009" : "");
    }
    // the cloud kind shows its own fields; back to kind 1 the cloud database is not kept
    C("TipoBDConta")->SetVe(2);
    f.TipoBDContaSalidaconCambio();
    EXPECT_TRUE(C("BdCon")->isHidden());
    C("BDCloud")->SetText("NUBE1");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "BDSAS"), "NUBE1");
    C("TipoBDConta")->SetVe(1);
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "BDSAS"), "");
}

TEST_P(Parametros14, NumeroDeImpresoNoValidoONoInstaladoVuelveACero) {
    TF14& f = Abrir();
    C("ModeloImpresion")->SetVe(2);
    f.ModeloImpresionChange();
    EXPECT_FALSE(C("NumeroImpreso")->isHidden());
    const std::pair<int, const char*> casos[] = {{3, "Numero impreso no valido"},
                                                 {7, "El impreso indicado no está instalado."}};
    for (const auto& [n, mensaje] : casos) {
        respuestas.Mensajes.clear();
        C("NumeroImpreso")->SetVe(n);
        f.NumeroImpresoSalidaconCambio();
        EXPECT_EQ(C("NumeroImpreso")->Ve(), 0) << n;
        ASSERT_EQ(respuestas.Mensajes.size(), 1) << n;
        EXPECT_TRUE(respuestas.Mensajes[0].startsWith(QString::fromUtf8(mensaje))) << n;
    }
    C("ModeloImpresion")->SetVe(0);
    f.ModeloImpresionChange();
    EXPECT_TRUE(C("NumeroImpreso")->isHidden());
    EXPECT_FALSE(ParametrosActual().SiMail);
}

TEST(ParametrosPaginas, LasPaginasOcultasSeSaltan) {
    struct Caso {
        int p, ant;
        bool serie, tpv, tienda, edi;
        int destino;
    } casos[] = {
        {1, 0, true, false, false, false, 2},  {1, 2, true, false, false, false, 0},
        {1, 0, false, false, false, false, 1}, {4, 3, false, false, false, false, 7},
        {4, 3, false, false, true, false, 5},  {4, 3, false, false, false, true, 6},
        {4, 5, false, false, false, false, 3}, {5, 4, false, true, false, true, 6},
        {5, 6, false, true, false, false, 4},  {5, 6, false, false, false, false, 3},
        {6, 5, false, false, false, false, 7}, {6, 7, false, false, true, false, 5},
        {6, 7, false, true, false, false, 4},  {6, 7, false, false, false, false, 3},
        {4, 3, false, true, false, false, 4},  {8, 7, true, false, false, false, 8},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TF14::PaginaDestino(c.p, c.ant, c.serie, c.tpv, c.tienda, c.edi), c.destino)
            << c.p << " desde " << c.ant;
}

TEST_P(Parametros14, LaPaginaPedidaSaltaLasOcultasEnElFormulario) {
    TF14& f = Abrir();
    f.Barra1Cuaderno(3);
    f.Barra1Cuaderno(4);  // no till, shop or EDI: to the peripherals
    EXPECT_EQ(f.Cuaderno->currentIndex(), 7);
    f.Barra1Cuaderno(6);  // backwards from 7
    EXPECT_EQ(f.Cuaderno->currentIndex(), 3);
    EXPECT_FALSE(f.Pestanas[4]->isVisible());
    EXPECT_FALSE(f.Pestanas[5]->isVisible());
}

TEST_P(Parametros14, HistoricoGuardaLasMascarasYLasVuelveAMostrar) {
    TF14& f = Abrir();
    ASSERT_TRUE(f.Grabar());  // record 1 exists
    {
        TF14Historico d(&f, 2);
        d.show();
        EXPECT_FALSE(d.VPresupuestos->isVisible());
        d.VPedidos->setChecked(true);
        d.VFacturas->setChecked(true);
        ASSERT_TRUE(d.Grabar());
        EXPECT_TRUE(d.SehaGrabado);
    }
    EXPECT_EQ(Guardado(1, "VPRO"), "*-*-");
    EXPECT_EQ(C("VisualizarProveedor")->Text(), "*-*-");
    {
        TF14Historico d(&f, 2);
        d.show();
        EXPECT_TRUE(d.VPedidos->isChecked());
        EXPECT_FALSE(d.VAlbaranes->isChecked());
        EXPECT_TRUE(d.VFacturas->isChecked());
        EXPECT_FALSE(d.VRecibos->isChecked());
    }
    {
        TF14Historico d(&f, 1);
        d.show();
        d.VRecibos->setChecked(true);
        ASSERT_TRUE(d.Grabar());
    }
    EXPECT_EQ(Guardado(1, "VCLI"), "----*");
    C("SIHistoricoClientes")->SetText("*");
    ASSERT_TRUE(f.Grabar());
    EXPECT_TRUE(ParametrosActual().SiHistoricoCli);
    EXPECT_TRUE(ParametrosActual().VRecibosCli);
    EXPECT_FALSE(ParametrosActual().VFActurasCli);
}

// Before the first save of the form there is no record 1: the dialog has no
// save button, and closing it hands its values back all the same.
TEST_P(Parametros14, DialogoSinRegistroDevuelveSusValoresAlCerrar) {
    TF14& f = Abrir();
    ASSERT_EQ(Guardado(1, "COD"), "<sin registro>");
    TF14Historico d(&f, 1);
    d.show();
    EXPECT_FALSE(d.Barra1->isVisible());
    d.VPresupuestos->setChecked(true);
    d.VAlbaranes->setChecked(true);
    d.close();
    EXPECT_EQ(C("VisualizarCliente")->Text(), "*-*--");
    EXPECT_TRUE(f.Barra1->HayModificacion);
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "VCLI"), "*-*--");
}

TEST_P(Parametros14, TrazabilidadHabilitaMetodoYDiasSegunLosInterruptores) {
    TF14& f = Abrir();
    struct Caso {
        const char *caducidad, *automaticos;
        int opciones;  // blank entry included
        bool metodo, dias;
    } casos[] = {{"", "", 0, false, false}, {"*", "", 0, false, false}, {"", "*", 3, true, false},
                 {"*", "*", 4, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caducidad) + "/" + c.automaticos);
        TF14Trazabilidad d(&f);
        d.show();
        d.FechaCaducidadLotes->SetText(c.caducidad);
        d.LotesAutomaticos->SetText(c.automaticos);
        EXPECT_EQ(d.MetodoAsignacionLotes->ComboBox->count(), c.opciones);
        EXPECT_EQ(d.MetodoAsignacionLotes->isEnabled(), c.metodo);
        EXPECT_EQ(d.DiasMinimosCaducidad->isEnabled(), c.dias);
        EXPECT_EQ(d.ImagenTrazabilidad1->isVisible(), !c.metodo);
        EXPECT_EQ(d.ImagenTrazabilidad2->isVisible(), !c.dias);
    }
    // the hint keeps the values being edited
    TF14Trazabilidad d(&f);
    d.show();
    d.FechaCaducidadLotes->SetText("*");
    d.LotesAutomaticos->SetText("*");
    d.MetodoAsignacionLotes->SetVe(3);
    d.DiasMinimosCaducidad->SetVe(15);
    d.ImagenTrazabilidad1->show();
    d.ImagenTrazabilidad1->click();
    EXPECT_EQ(d.MetodoAsignacionLotes->Ve(), 3);
    d.close();
    EXPECT_EQ(C("MetodoAsignacionLotes")->Ve(), 3);
    EXPECT_EQ(C("DiasMinimosCaducidad")->Ve(), 15);
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "ASILOT").toInt(), 3);
    EXPECT_EQ(Guardado(1, "SIFLOT"), "*");
}

TEST_P(Parametros14, FacturaeEscribeLasCarpetasDelPuestoAlCerrarSinGrabar) {
    TF14& f = Abrir();
    {
        TF14Facturae d(&f);
        d.show();
        d.RutaFacturaeEmitidas->SetText("C:\\FACE\\EMI");
        d.RutaFacturaeRecibidas->SetText("C:\\FACE\\REC");
        d.FormatoFacturae->SetVe(2);
        d.ExtensionXSIG->SetText("*");
        d.close();
    }
    EXPECT_EQ(LeerParametroPuesto(22), "C:\\FACE\\EMI");
    EXPECT_EQ(LeerParametroPuesto(23), "C:\\FACE\\REC");
    EXPECT_EQ(C("FormatoFacturae")->Ve(), 2);
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(2, "FUN5").toInt(), 2);
    EXPECT_EQ(Guardado(2, "NCANL"), "*");
    EXPECT_EQ(LeerParametroPuesto(22), "C:\\FACE\\EMI");
}

// Each dialog opens inside the window of the parameters form (never over its
// title bar, never off the screen) with its accept and close buttons in
// sight, whether its record exists or not; accept saves an existing record.
TEST_P(Parametros14, LosDialogosSeAbrenDentroDeLaVentanaConSusBotones) {
    forma.reset();
    CargarParametrosPrograma();
    QWidget principal;
    principal.setGeometry(120, 90, 1000, 700);
    forma = std::make_unique<TF14>(&principal);
    principal.show();
    forma->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    TF14& f = *forma;
    const QRect area = principal.geometry();
    auto comprobar = [&](TDialogoParametros& d, const char* nombre) {
        SCOPED_TRACE(nombre);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        QTest::qWait(20);
        EXPECT_TRUE(area.contains(d.frameGeometry())) << nombre << " at " << d.frameGeometry().x() << ","
                                                      << d.frameGeometry().y() << " " << d.width() << "x" << d.height();
        for (QPushButton* b : {d.BotonAceptar, d.BotonCerrar}) {
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
            EXPECT_TRUE(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size()))) << b->text().toStdString();
        }
        if (!qEnvironmentVariableIsEmpty("VKT_CAPTURAS"))
            d.grab().save(QDir(qEnvironmentVariable("VKT_CAPTURAS")).filePath(QString("tf14_dialogo_%1.png").arg(nombre)));
    };
    // Record 1 does not exist yet: no save button of the bar, accept and close still there.
    ASSERT_EQ(Guardado(1, "COD"), "<sin registro>");
    {
        TF14Historico d(&f, 1);
        comprobar(d, "historico");
        EXPECT_FALSE(d.Barra1->isVisible());
        d.VRecibos->setChecked(true);
        d.BotonAceptar->click();
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(C("VisualizarCliente")->Text(), "----*");
    {
        TF14Trazabilidad d(&f);
        comprobar(d, "trazabilidad");
        d.BotonCerrar->click();
        EXPECT_FALSE(d.isVisible());
    }
    ASSERT_TRUE(f.Grabar());
    // Record 2 exists now: accept saves it through the dialog's bar.
    {
        TF14Facturae d(&f);
        comprobar(d, "facturae");
        d.FormatoFacturae->SetVe(2);
        d.Barra1->HayModificacion = true;
        d.BotonAceptar->click();
        EXPECT_TRUE(d.SehaGrabado);
        EXPECT_FALSE(d.isVisible());
    }
    EXPECT_EQ(Guardado(2, "FUN5").toInt(), 2);
    {
        TF14Registro d(&f);
        comprobar(d, "registro");
        d.BotonCerrar->click();
    }
    forma.reset();
}

TEST_P(Parametros14, RegistroMercantilSeGuardaConSuDialogo) {
    TF14& f = Abrir();
    ASSERT_TRUE(f.Grabar());
    {
        TF14Registro d(&f);
        d.show();
        ASSERT_TRUE(d.Barra1->isVisible());
        for (int i = 0; i < 6; ++i) d.Textos[i]->SetText(QString("R%1").arg(i));
        ASSERT_TRUE(d.Grabar());
    }
    EXPECT_EQ(Guardado(3, "NOT1"), "R1");
    EXPECT_EQ(C("Tomo")->Text(), "R5");
    EXPECT_EQ(ParametrosActual().DatosEmpresa.Tomo, "R5");
}

// The pages close up under a hidden field: a company shows no surnames and
// its trade name stands right under its name.
TEST_P(Parametros14, UnCampoOcultoNoDejaHueco) {
    TF14& f = Abrir();
    f.Cuaderno->setCurrentIndex(0);
    for (bool fisica : {true, false}) {
        for (const char* n : {"Apellido1", "Apellido2"}) C(n)->setVisible(fisica);
        f.Cuaderno->widget(0)->layout()->activate();
        const int fila = C("Direccion")->y() - C("NombreComercial")->y();
        EXPECT_EQ(C("NombreComercial")->y() - C("Nombre")->y(), (fisica ? 3 : 1) * fila) << fisica;
    }
}

// On the till's page a box that shows or hides fields moves none of the
// others: the next click lands where the eye saw it.
TEST_P(Parametros14, LosCamposDelTPVNoSeMuevenAlMarcarUnaCasilla) {
    TF14& f = Abrir();
    C("SiutilizacionTPV")->SetText("*");
    f.ActualizarPaginaTPV();
    f.Cuaderno->setCurrentIndex(4);
    const auto sitios = [&] {
        f.Cuaderno->widget(4)->layout()->activate();
        QList<QPoint> r;
        for (const char* n : {"ClaveCierre", "ContrasenaTPV", "TarifaTPV", "UnidadesUno", "CaducidadPuntos"})
            r << C(n)->pos();
        return r;
    };
    const QList<QPoint> antes = sitios();
    for (const char* casilla : {"Vales", "SiUtilizacionTarjetaFidelizacion", "SiMultitienda"}) {
        SCOPED_TRACE(casilla);
        for (const char* valor : {"*", ""}) {
            C(casilla)->SetText(valor);
            f.ActualizarPaginaTPV();
            EXPECT_EQ(sitios(), antes);
        }
    }
    EXPECT_TRUE(C("MesesValidez")->isHidden());
}

TEST_P(Parametros14, CapturaDeCadaPagina) {
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "one set of pictures";
    TF14& f = Abrir();
    for (const char* n : {"SiutilizacionTPV", "SiTiendaOnline", "SIUtilizarEDI", "SITrazabilidad",
                          "SIHistoricoClientes", "SiUtilizacionTarjetaFidelizacion", "Vales", "SiUtilizarVisor"})
        C(n)->SetText("*");
    C("PlataformaTiendaOnline")->SetVe(1);
    f.ActualizarParametrizacion();
    const QString carpeta = qEnvironmentVariableIsSet("VKT_CAPTURAS") ? qEnvironmentVariable("VKT_CAPTURAS")
                                                                         : empresa.Carpeta.Ruta();
    QDir().mkpath(carpeta);
    for (int i = 0; i < 9; ++i) {
        f.Cuaderno->setCurrentIndex(i);
        f.PrepararPestanas();
        QTest::qWait(10);
        const QString fichero = QDir(carpeta).filePath(QString("tf14_pagina%1.png").arg(i));
        EXPECT_TRUE(f.grab().save(fichero)) << fichero.toStdString();
    }
    // and the dialogs of its buttons
    TF14Historico historico(&f, 1);
    TF14Trazabilidad trazabilidad(&f);
    TF14Facturae facturae(&f);
    TF14Registro registro(&f);
    for (auto [d, nombre] : {std::pair<QDialog*, const char*>{&historico, "historico"}, {&trazabilidad, "trazabilidad"},
                             {&facturae, "facturae"}, {&registro, "registro"}}) {
        d->adjustSize();
        const QString fichero = QDir(carpeta).filePath(QString("tf14_%1.png").arg(nombre));
        EXPECT_TRUE(d->grab().save(fichero)) << fichero.toStdString();
    }
}

VKT_MOTORES(Parametros14);

}  // namespace

TEST_P(Parametros14, ElBotonConfiguracionAbreElDisenadorDeImpresos) {
    TF14& f = Abrir();
    ASSERT_NE(f.BotonConfiguracion, nullptr);
    QString titulo;
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titulo = w->windowTitle();
            w->close();
        }
    });
    f.BotonConfiguracion->click();
    EXPECT_EQ(titulo, "Configuración de impresos");
}
