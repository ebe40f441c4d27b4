// The company parameters window and its dialogs over a company on desktop
// tables and on Firebird: records 1 to 3 of data file 16 and the workstation
// keys saved and shown again, the record-2 values kept while their module is
// off, the menu rebuild on a module switch, the page-skip rules, the retail
// re-rounding, and the history, traceability, Facturae and register dialogs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QTimer>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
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
#include "controls/EntradaConsulta.h"
#include "controls/Imagen.h"
#include "controls/Memoria.h"
#include "data/LecturaClave.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "rules/ModelosImpresion.h"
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

// Fixture of the window's tests. It owns one open window at a time in forma, answers the program's
// questions with respuestas.Respuesta and keeps the texts shown in respuestas.Mensajes. The tests
// reach the controls through C(), which looks in whichever window is open at that moment, so C()
// stays usable after a second Abrir(), while a TF14 reference or control pointer taken before it
// does not.
class Parametros14 : public EmpresaReglas {
protected:
    void SetUp() override {
        // the parameters, the articles, and the files of the window's lookups
        VKT_PREPARAR(16, 9, 4, 6, 7, 10, 15, 45, 101, 409);
        // Questions are answered yes unless a test sets otherwise, so a test about a refusal must
        // set this to false itself.
        respuestas.Respuesta = true;
        ui::EstablecerServicioAvisos(&respuestas);
        ServiciosCargaParametros() = {};
        // The printer lists are fed with two fixed names, whatever printers the machine has. In
        // the lists of the window one entry stands before them, so index 1 is "Tiques" and index 2
        // is "Etiquetas".
        ServiciosCargaParametros().ListaImpresoras = [] { return QStringList{"Tiques", "Etiquetas"}; };
        menus = 0;
        // The rebuild function is shared by the whole program. The previous one is kept here to be
        // put back in TearDown, because the lambda set next holds a pointer to this fixture and
        // must not outlive it.
        reconstruirAnterior = ReconstruirMenusParametros();
        ReconstruirMenusParametros() = [this] { ++menus; };
        CargarParametrosPrograma();
    }
    // The window goes first, while the company, the services and the hooks it was opened with
    // still exist. The hooks and the message service are then taken back before the fixture's
    // members die, since they point at this object and at respuestas. The base class closes the
    // company last.
    void TearDown() override {
        forma.reset();
        ReconstruirMenusParametros() = reconstruirAnterior;
        ServiciosCargaParametros() = {};
        ui::EstablecerServicioAvisos(nullptr);
        EmpresaReglas::TearDown();
    }
    // Destroys the window open until now, loads the parameters again and shows a new window, so
    // what a test sees after a second call comes from the stored data and not from the earlier
    // controls. References from the previous call are dangling afterwards. It waits for the window
    // to be exposed because visibility and keyboard focus are tested on it.
    TF14& Abrir() {
        forma.reset();
        CargarParametrosPrograma();
        forma = std::make_unique<TF14>();
        forma->show();
        QTest::qWaitForWindowExposed(forma.get());
        return *forma;
    }
    // Needs a window opened by Abrir(). The pointer returned belongs to that window, so it must be
    // fetched again after reopening.
    TEntrada* C(const char* n) { return forma->Campo(n); }
    // Reads the column straight from the parameters table, past the program's own reading, so a
    // protected value comes out in its protected form. Null and empty both give an empty string,
    // and blanks at the ends are dropped. A record that does not exist gives a text of its own,
    // which keeps "never saved" apart from "saved empty"; through toInt() that text would read as
    // 0.
    QString Guardado(int cod, const QString& campo) {
        const auto f = empresa.Conexion->LeerFilas("SELECT " + campo + " FROM " + Tabla(16) + " WHERE COD = ?", {cod});
        return f.empty() ? QString("<sin registro>") : f.front().value(0).toString().trimmed();
    }
    // Gives -1 for an article that is not there, so a missing row cannot pass for the price of 0
    // that a test expects.
    double Precio(int cod, const QString& campo) {
        const auto f = empresa.Conexion->LeerFilas("SELECT " + campo + " FROM " + Tabla(9) + " WHERE COD = ?", {cod});
        return f.empty() ? -1 : f.front().value(0).toDouble();
    }

    // Handed to the message service by address in SetUp, so it has to live as long as the service
    // is set.
    AvisosEnLista respuestas;
    std::unique_ptr<TF14> forma;
    // Counts the menu rebuilds asked for since SetUp; the loading done there after the hook is set
    // would be counted too.
    int menus = 0;
    std::function<void()> reconstruirAnterior;
};

// One save has to reach three records of the same table and the workstation keys. The records
// reuse columns for different things: DIR is the address in record 1, the first surname in record
// 2 and the registry in record 3, and CLACIE is the closing password in record 1 and the risk
// password in record 2. Both sides of such pairs are checked, so that a value written to the wrong
// record shows.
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
    // Picked by position, but the workstation key keeps the printer's name: index 2 must come back
    // as "Etiquetas" in key 14 below.
    f.ComboImpresoras[0]->setCurrentIndex(2);
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "AVIEXI"), "*");
    EXPECT_EQ(Guardado(1, "AVISMI"), "*");
    EXPECT_EQ(Guardado(1, "VALNEG"), "*");
    // Record 2 has a column of the same name for another control, the display of stock while
    // selling, which nobody marked. The stock warning of record 1 must not leak into it.
    EXPECT_NE(Guardado(2, "AVIEXI"), "*");

    // record 1, its secret protected
    EXPECT_EQ(Guardado(1, "NIF"), "B12345678");
    // The column read directly must differ from what was typed, while LeerCampoParametros must
    // give the typed text back. The pair proves both that the value is protected and that it can
    // be recovered.
    EXPECT_NE(Guardado(1, "CLACIE"), "CIERRE1");
    EXPECT_EQ(LeerCampoParametros(1, "CLACIE"), "CIERRE1");
    // record 2: the items at their columns, its secrets protected
    EXPECT_EQ(Guardado(2, "TELTIC"), "*");
    // Numbers are converted before they are compared, so the way each database writes them as text
    // does not matter.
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
    // The codes are joined with a bar, and the positions left empty are written as 0: 27 and 105
    // typed in the first two of three boxes give "27|105|0". The drawer key below works the same
    // way with five positions.
    EXPECT_EQ(LeerParametroPuesto(18), "27|105|0");
    EXPECT_EQ(LeerParametroPuesto(19), "7|0|0|0|0");

    // From here on f refers to a window already destroyed; the checks go through g and C().
    TF14& g = Abrir();
    // Compared as the text on screen, numbers included, so a customer number 40 is expected as
    // "40". The last row is the unmarked twin of the stock warning and must still be blank.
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
    // The till is switched on and its page refreshed before anything is typed, because the page
    // follows that switch.
    TF14& f = Abrir();
    C("SiutilizacionTPV")->SetText("*");
    f.ActualizarPaginaTPV();
    // A control of the page, the column of record 1 where it must end up, and the text typed,
    // which is also the text expected in the column and on reopening.
    struct Caso {
        std::string Control, Columna;
        QString Valor;
    };
    // Fourteen rows are written out and twelve more are added for the function keys. Those take
    // the value k % 12 + 1, so FUN1 gets 2, FUN11 gets 12 and FUN12 wraps round to 1; two columns
    // swapped or shifted cannot then hold the expected value. The twelfth control has a name of
    // its own, FuncionCanje.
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
        // Being a descendant of the page does not depend on the page being in front, so the check
        // works without selecting it.
        ASSERT_TRUE(f.Cuaderno->widget(4)->isAncestorOf(C(c.Control.c_str()))) << c.Control;
        C(c.Control.c_str())->SetText(c.Valor);
    }
    // A choice from a list, set by its number, and for that reason kept out of the table of texts.
    C("TarifaTPV")->SetVe(3);
    ASSERT_TRUE(f.Grabar());
    for (const Caso& c : casos) EXPECT_EQ(Guardado(1, QString::fromStdString(c.Columna)), c.Valor) << c.Columna;
    EXPECT_EQ(Guardado(1, "TARTPV").toInt(), 3);
    // TELTIC of record 2 is the ticket's seller. The telephone was marked in record 1's TELTIC, so
    // this one must stay blank.
    EXPECT_EQ(Guardado(2, "TELTIC"), "");
    // The loader is not called here: saving has to leave the program's parameters in memory up to
    // date by itself.
    const RParametrosActual& p = ParametrosActual();
    EXPECT_TRUE(p.ImpresionTicket.Telefono);
    EXPECT_TRUE(p.ImpresionTicket.NArticulos);
    EXPECT_TRUE(p.ImpresionTicket.CodigoBarras);
    EXPECT_FALSE(p.ImpresionTicket.VendedorTicket);
    EXPECT_EQ(p.ImpresionTicket.Notas[2], "NO SE ADMITEN DEVOLUCIONES");
    EXPECT_TRUE(p.DirectoTPV);

    // The reference returned is not needed, since C() already looks in the new window.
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
    // Towns and provinces come from lists shared between companies, so they are created before the
    // window opens. The first two digits of a Spanish postal code give the province, which is why
    // code 08001 goes with province 8.
    UnaProvinciaComun(*empresa.App, 8, "BARCELONA");
    empresa.CrearOtraAplicacion(45, "COM");
    empresa.CrearTablaOtra(45, 5, {Columna("COD", db::TipoDato::Entero, 0, 1), Columna("NOM", db::TipoDato::Texto, 40),
                                   Columna("MUN", db::TipoDato::Entero)});
    GrabarMunicipio(8001, 19, "BARCELONA");
    TF14& f = Abrir();
    EXPECT_EQ(C("Postal")->Titulo(), "C.Postal");
    EXPECT_EQ(C("Postal")->parentWidget(), f.Cuaderno->widget(0));
    // The number is set by code and the handler called directly, in place of a user typing the
    // code and leaving the field.
    C("Postal")->SetVe(8001);
    f.PostalSalidaconCambio();
    EXPECT_EQ(C("Poblacion")->Text(), "BARCELONA");
    EXPECT_EQ(C("Provincia")->Text(), "BARCELONA");
    // A town typed is kept for its code.
    C("Poblacion")->SetText("BARCELONA CIUTAT");
    // Leaving the town writes the new name into the shared list, not just into this company's
    // record. NombreMunicipio reads the list again to prove it.
    f.PoblacionSalidaconCambio();
    int municipio = -1;
    QString poblacion;
    NombreMunicipio(8001, municipio, poblacion);
    EXPECT_EQ(poblacion, "BARCELONA CIUTAT");
    empresa.App->HayVKTComun = false;  // no log of operations in this common database
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "POS"), "8001");
    TF14& otra = Abrir();
    // The code is kept as the number 8001, and the zero lost that way is put back when shown,
    // since a postal code has five digits. The printed block further down has to pad it in the
    // same manner.
    EXPECT_EQ(otra.Campo("Postal")->Ve(), 8001);
    EXPECT_EQ(otra.Campo("Postal")->Text(), "08001");
    EXPECT_EQ(otra.Campo("Poblacion")->Text(), "BARCELONA CIUTAT");
    EXPECT_EQ(ParametrosActual().DatosEmpresa.Postal, 8001);
    TDatosEmpresa e;
    LeerDatosEmpresa(e);
    // The block joins three separate values, padded code, town and province in brackets, and must
    // use the town as corrected by the user instead of the one first proposed.
    EXPECT_EQ(e.Pos_Pob_ProEmpresa, "08001 - BARCELONA CIUTAT (BARCELONA)");
    // Nothing in the whole round, from the lookup of the code to printing, may stop to tell or ask
    // the user something.
    EXPECT_TRUE(respuestas.Mensajes.isEmpty()) << respuestas.Mensajes.join("|").toStdString();
}

TEST_P(Parametros14, ConexionSinCifrarDeLaTiendaSeGuardaYSeCarga) {
    TF14& f = Abrir();
    C("SiTiendaOnline")->SetText("*");
    // Turning the shop on is not enough: the field also needs a platform, chosen in the next step
    // and followed by a refresh of the page.
    EXPECT_TRUE(C("HTTPTiendaOnline")->isHidden());
    C("PlataformaTiendaOnline")->SetVe(1);
    f.ActualizarParametrizacion();
    EXPECT_FALSE(C("HTTPTiendaOnline")->isHidden());
    EXPECT_EQ(C("HTTPTiendaOnline")->Text(), "");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(2, "HTTINT"), "");
    EXPECT_FALSE(ParametrosActual().HTTPTiendaOnline);

    // Saved a second time from the same window, so the flag is checked as a change to an existing
    // record as well as in a first save.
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
    // An amount with decimals, so that a conversion to a whole number while saving, loading or
    // showing it would lose the half and be noticed.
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
    // The values are saved first with both modules on, and the modules are then switched off
    // without touching the fields, which is what a user does who stops using them for a time.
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
    // Saved twice on purpose. The window reads its records again after a save, so a default
    // slipped in by that reading would reach the table only with the next one.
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
    // The first save creates the record but changes no module switch, so the menus are left alone.
    EXPECT_EQ(menus, 0);
    C("SIKit")->SetText("*");
    // Setting the switch is enough to note that the menus are due, but the rebuild itself waits
    // for the save.
    EXPECT_TRUE(f.SiCambioMenu);
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(menus, 1);
    EXPECT_TRUE(ParametrosActual().SiKIT);
    // The mark is dropped once the menus are rebuilt; left standing, it would make each later save
    // rebuild them again.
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
    // The cases, with the text expected to remain and whether a question is expected. For 1234567
    // the control digit is 4: the even places add up to 2+4+6=12, the odd ones doubled and reduced
    // to 2+6+1+5=14, and 26 needs 4 to reach 30. B12345674 is therefore right and B12345678 wrong.
    // In 12345678Z the remainder by 23 is 14, which stands for Z. The right ones carry the answer
    // no, which would clear them if a question were asked.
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
    // A field can take the keyboard focus only when its page is in front.
    f.Cuaderno->setCurrentIndex(0);
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.Escrito) + (c.Respuesta ? " (kept)" : ""));
        respuestas.Respuesta = c.Respuesta;
        respuestas.Mensajes.clear();
        TEntrada* nif = C("NIF");
        nif->Foco();
        // Selects what the previous case left, so the typing replaces it instead of adding to it.
        QTest::keyClick(nif->Edicion, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nif->Edicion, c.Escrito);
        // Left for the next field.
        QTest::keyClick(nif->Edicion, Qt::Key_Tab);
        // Lets anything queued by the change of focus run before the field and the messages are
        // read.
        QApplication::processEvents();
        EXPECT_EQ(nif->Text().toStdString(), c.Queda);
        // One question exactly for a wrong id: none would mean that the check did not run, two
        // that it ran twice for a single exit.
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
    // Vistas follows the order of ComboImpresoras: tickets, loyalty cards, then the two kinds of
    // labels. The cards' list needs both switches, so it is still hidden in the second case.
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
            // The caption is tied to its list only by name, the list's object name followed by
            // "Titulo". Renaming one without the other breaks the link.
            auto* titulo = lista->parentWidget()->findChild<QLabel*>(lista->objectName() + "Titulo");
            ASSERT_NE(titulo, nullptr) << lista->objectName().toStdString();
            // isHidden() tells the control's own state. isVisible() would be false for everything
            // on this page, because the page is not in front.
            EXPECT_EQ(!lista->isHidden(), c.Vistas[i]) << lista->objectName().toStdString();
            EXPECT_EQ(!titulo->isHidden(), c.Vistas[i]) << titulo->text().toStdString();
        }
    }
}

// Going from more decimals to fewer must ask first, and then touch the PVP columns alone. PRE1 has
// more than two decimals in both articles, so rounding it by mistake would show at once.
TEST_P(Parametros14, CambiarDecimalesPVPRedondeaSoloLosPreciosDeVenta) {
    empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(9) + " (COD, NOM, PRE1, PVP1, PVP2) VALUES (1, 'Uno', ?, ?, 0)",
                               {1.2346, 2.3457});
    empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(9) + " (COD, NOM, PRE1, PVP1) VALUES (2, 'Dos', ?, ?)",
                               {5.5555, 7.125});
    // The refusal goes first, since it leaves the prices as inserted and the second round can
    // start from the same figures.
    for (bool si : {false, true}) {
        SCOPED_TRACE(si);
        respuestas.Respuesta = si;
        TF14& f = Abrir();
        // A different number each time, so that each round really changes the setting.
        C("NDecimalesPVP")->SetVe(si ? 2 : 1);
        f.SiCambioRedondeosPVP = true;  // what leaving the changed field sets
        ASSERT_TRUE(f.Grabar());
        EXPECT_TRUE(respuestas.Mensajes.contains(
            "se ha modificado los redondeos de las tarifas de ventas / ¿Desea ajustar las tarifas?"));
        EXPECT_NEAR(Precio(1, "PRE1"), 1.2346, 1e-9);
        // A price of zero has to stay zero through the rounding.
        EXPECT_NEAR(Precio(1, "PVP2"), 0, 1e-9);
        // With two decimals 2.3457 becomes 2.35. The next article's price, 7.125, lies exactly
        // halfway and goes up to 7.13, so halves are rounded away from zero and not to the even
        // digit, which would give 7.12.
        EXPECT_NEAR(Precio(1, "PVP1"), si ? 2.35 : 2.3457, 1e-9);
        EXPECT_NEAR(Precio(2, "PVP1"), si ? 7.13 : 7.125, 1e-9);
        EXPECT_NEAR(Precio(2, "PRE1"), 5.5555, 1e-9);
    }
}

// Kind 2 is the cloud link, which cannot be saved without the name of its database. The refusal
// comes before anything is written: the tax id typed along with it does not reach the table and
// record 1 is not even created.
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
    // The folder must exist before the settings below are written, as they are kept under it.
    QDir(empresa.Carpeta.Ruta()).mkpath("VKT/VKTCON");
    // The name ends at the character 0xFF and what follows it is not part of it, so "Contable Uno"
    // is expected. Only keys beginning with BD count as databases, and the rest of the key is the
    // code: BD0001 is offered as 0001, while OTRA is passed over, which leaves two rows.
    EscribirValorConfiguracionAplicacion("VKTCON", "BD0001", QString("Contable Uno") + QChar(0x00FF) + "x");
    EscribirValorConfiguracionAplicacion("VKTCON", "BD0002", "Contable Dos");
    EscribirValorConfiguracionAplicacion("VKTCON", "OTRA", "no");
    TF14& f = Abrir();
    // the list is the application object's in-memory file, the lookups' file
    ASSERT_NE(f.FicBdConta, nullptr);
    // The slot number is how the lookup finds this list through the application object, as it
    // would find a data file. The checks below tie together the slot, the list and the lookup.
    ASSERT_GT(f.NFicBdConta, 0);
    EXPECT_EQ(empresa.App->DataSetDeSlot(f.NFicBdConta), f.FicBdConta);
    EXPECT_EQ(forma->Controles.Consulta("BdCon")->FicheroDataSet, f.FicBdConta);
    C("TipoBDConta")->SetVe(1);
    f.TipoBDContaSalidaconCambio();
    ASSERT_EQ(f.FicBdConta->RecordCount(), 2);
    EXPECT_EQ(f.NombreBaseContable("0001"), "Contable Uno");
    // the lookup reads the name from the list into its box beside the code
    forma->Controles.Consulta("BdCon")->SetText("0002");
    EXPECT_EQ(f.NombreBD->text(), "Contable Dos");
    EXPECT_EQ(f.NombreBD, forma->Controles.Consulta("BdCon")->Salida);
    // A code that is in the list keeps its name and raises no question.
    f.BdConSalidaconCambio(C("BdCon"));
    EXPECT_EQ(f.NombreBD->text(), "Contable Dos");
    EXPECT_TRUE(respuestas.Preguntas.empty());
    // an unknown database: kept on yes, cleared on no
    for (bool si : {true, false}) {
        respuestas.Respuesta = si;
        C("BdCon")->SetText("0009");
        f.BdConSalidaconCambio(C("BdCon"));
        EXPECT_EQ(C("BdCon")->Text(), si ? "0009" : "");
        EXPECT_EQ(f.NombreBD->text(), "");
    }
    EXPECT_TRUE(respuestas.Mensajes.contains(
        QString::fromUtf8("La base de Datos de Contabilidad indicada no existe / ¿Desea indicarla de todos modos?")));
    C("BdCon")->SetText("0001");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "BDCON"), "0001");
    EXPECT_EQ(f.NombreBD->text(), "Contable Uno") << "read again after the save";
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
    // freed with the form
    const int slot = f.NFicBdConta;
    forma.reset();
    EXPECT_EQ(empresa.App->DataSetDeSlot(slot), nullptr);
}

// The account service of the family, answering the cloud databases the test
// gives (or failing), and keeping what it was asked.
class CuentasNube : public IUsuarios {
public:
    // The request is noted before the failure is thrown, so a call that fails is recorded as well.
    DatosBasesdeDatos2 CodigoBasesdeDatos(const QString& u, const QString& p, int programa) override {
        Pedido << QString("%1 %2 %3").arg(u, p).arg(programa);
        if (Falla) throw std::runtime_error("sin conexión");
        return Bases;
    }
    DatosSalidaAcceso2 ControlDeAcceso(const DatosEntradaAcceso2&) override { return {}; }
    DatosComprobarActualizacion2 ComprobarActualizacion(const DatosEntradaAcceso2&) override { return {}; }
    // The codes, their names in the same order, and how many there are.
    DatosBasesdeDatos2 Bases;
    bool Falla = false;
    QStringList Pedido;
};

TEST_P(Parametros14, LaListaDeLaNubeLaDaElServicioDeCuentas) {
    CuentasNube servicio;
    EstablecerClienteCuentas(&servicio);
    // Takes the service back however the test ends, also when an ASSERT returns early. It is
    // declared after servicio and so is destroyed before it, which leaves the program no moment
    // with a pointer to a dead object.
    struct Restaurar {
        ~Restaurar() { EstablecerClienteCuentas(nullptr); }
    } restaurar;
    // The recorded message joins its two parts with " / ", so a message without a second part
    // still ends with the separator.
    const QString aviso = "El usuario indicado no tiene acceso a ninguna base de datos / ";
    TF14& f = Abrir();
    C("TipoBDConta")->SetVe(2);
    f.TipoBDContaSalidaconCambio();
    EXPECT_TRUE(servicio.Pedido.isEmpty()) << "no user and password yet";
    // NombreBD does not point to a fixed box: it follows the kind of link, here to the box of the
    // cloud lookup, with kind 1 to that of the local one.
    EXPECT_EQ(f.NombreBD, forma->Controles.Consulta("BDCloud")->Salida);
    // the password is typed masked
    EXPECT_EQ(C("PasswordBDCloud")->Edicion->echoMode(), QLineEdit::Password);
    // Fills in user and password and then runs the exit handler once, so one call here stands for
    // one question to the service.
    const auto teclear = [&](const char* usuario, const char* password) {
        C("UsuarioBDCloud")->SetText(usuario);
        C("PasswordBDCloud")->SetText(password);
        f.UsuarioBDCloudSalidaconCambio();
    };

    // one database: chosen, its name beside it
    servicio.Bases = {{"NUBE7"}, {"Contabilidad Siete"}, 1};
    teclear("usu7", "Cl4ve");
    EXPECT_EQ(servicio.Pedido, QStringList{"usu7 Cl4ve 2"});
    EXPECT_EQ(C("BDCloud")->Text(), "NUBE7");
    EXPECT_EQ(f.NombreBD->text(), "Contabilidad Siete");
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "BDSAS"), "NUBE7");
    EXPECT_EQ(Guardado(1, "USUSAS"), "usu7");
    EXPECT_NE(Guardado(1, "PASSAS"), "Cl4ve") << "kept protected";
    // read again: the stored database and its name, the password as typed
    EXPECT_EQ(C("BDCloud")->Text(), "NUBE7");
    EXPECT_EQ(f.NombreBD->text(), "Contabilidad Siete");
    EXPECT_EQ(C("PasswordBDCloud")->Text(), "Cl4ve");

    // two: none chosen, the one typed shows its name
    servicio.Bases = {{"N1", "N2"}, {"Primera", "Segunda"}, 2};
    teclear("usu8", "otra");
    // The database of the earlier user has to go: with two to choose from, keeping NUBE7 would
    // link the new user to a database that is not in the list.
    EXPECT_EQ(C("BDCloud")->Text(), "");
    EXPECT_EQ(f.FicBdConta->RecordCount(), 2);
    C("BDCloud")->SetText("N2");
    f.BdConSalidaconCambio(C("BDCloud"));
    EXPECT_EQ(f.NombreBD->text(), "Segunda");

    // none, or the call failing: told, and user, password and database cleared
    for (bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "failing" : "none");
        servicio.Bases = {};
        servicio.Falla = falla;
        respuestas.Mensajes.clear();
        teclear("usu9", "mala");
        EXPECT_EQ(respuestas.Mensajes, QStringList{aviso});
        for (const char* n : {"UsuarioBDCloud", "PasswordBDCloud", "BDCloud"}) EXPECT_EQ(C(n)->Text(), "") << n;
        EXPECT_EQ(f.NombreBD->text(), "");
    }

    // opened with the service out of reach: the stored link is shown as it
    // is and nothing is asked, so a save keeps it
    respuestas.Mensajes.clear();
    // The service is still set to fail at this point. What was typed for the later users was never
    // saved, so the stored link is still that of the first one, and it has to be shown without
    // checking it.
    TF14& g = Abrir();
    EXPECT_EQ(C("UsuarioBDCloud")->Text(), "usu7");
    EXPECT_EQ(C("PasswordBDCloud")->Text(), "Cl4ve");
    EXPECT_EQ(C("BDCloud")->Text(), "NUBE7");
    EXPECT_TRUE(respuestas.Mensajes.isEmpty()) << respuestas.Mensajes.join(" | ").toStdString();
    // An unrelated field is changed to give the window something to save, and the link must come
    // through that save untouched.
    C("Fax")->SetText("912345678");
    ASSERT_TRUE(g.Grabar());
    EXPECT_EQ(Guardado(1, "BDSAS"), "NUBE7");
    EXPECT_EQ(Guardado(1, "USUSAS"), "usu7");
}

// Two different refusals lead to the same result, the number back at 0: one for a number that is
// not allowed and one for a model whose layout file is not in the program's folder. Number 7 is
// accepted in another test, which writes that file first.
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
        // Only the beginning is compared, as the recorded text carries on with the second part of
        // the message.
        EXPECT_TRUE(respuestas.Mensajes[0].startsWith(QString::fromUtf8(mensaje))) << n;
    }
    C("ModeloImpresion")->SetVe(0);
    f.ModeloImpresionChange();
    EXPECT_TRUE(C("NumeroImpreso")->isHidden());
    EXPECT_FALSE(ParametrosActual().SiMail);
}

// The rule is a static function of plain values, so it is tested without a window or a company,
// once and not per database.
TEST(ParametrosPaginas, LasPaginasOcultasSeSaltan) {
    // p is the page asked for and ant the page being left; comparing them gives the direction in
    // which hidden pages are skipped. Page 4 needs the till, 5 the shop and 6 EDI, while page 1 is
    // skipped when the layouts go by series. Asking for 4 from 3 with nothing on passes 5 and 6
    // and ends at 7; asking for 6 from 7 with just the till on passes 5 and ends at 4.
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
    // Goes to page 3 first, so that the request for page 4 counts as a step forwards.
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
        // The second argument chooses whose history is edited: 2 the suppliers', kept in VPRO, and
        // 1 the customers', kept in VCLI. Suppliers have no quotations, so that box is not shown
        // for them.
        TF14Historico d(&f, 2);
        d.show();
        EXPECT_FALSE(d.VPresupuestos->isVisible());
        d.VPedidos->setChecked(true);
        d.VFacturas->setChecked(true);
        ASSERT_TRUE(d.Grabar());
        EXPECT_TRUE(d.SehaGrabado);
    }
    // One character per box, "*" when marked and "-" when not. The suppliers' mask has four
    // places, orders, delivery notes, invoices and receipts, so orders and invoices give "*-*-".
    // The customers' has quotations in front and so five places, which is why receipts alone give
    // "----*".
    EXPECT_EQ(Guardado(1, "VPRO"), "*-*-");
    // The dialog wrote to the table by itself, so the window's own copy must follow. With the old
    // mask there, the window's next save would undo the dialog's.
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
    // The masks serve together with the switch of the history, so it is turned on before the
    // loaded parameters are looked at.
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
    // The condition the test rests on: with a record 1 already there the dialog would show its bar
    // and save by itself.
    ASSERT_EQ(Guardado(1, "COD"), "<sin registro>");
    TF14Historico d(&f, 1);
    d.show();
    EXPECT_FALSE(d.Barra1->isVisible());
    d.VPresupuestos->setChecked(true);
    d.VAlbaranes->setChecked(true);
    d.close();
    EXPECT_EQ(C("VisualizarCliente")->Text(), "*-*--");
    // The values handed back are not stored yet. The window must know that it has changes pending,
    // so that they are saved or asked about on closing.
    EXPECT_TRUE(f.Barra1->HayModificacion);
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "VCLI"), "*-*--");
}

TEST_P(Parametros14, TrazabilidadHabilitaMetodoYDiasSegunLosInterruptores) {
    TF14& f = Abrir();
    // The number of entries grows with the switches: none while lots are not assigned
    // automatically, a blank and two methods when they are, and a third method once lots have an
    // expiry date. The minimum days need both switches.
    struct Caso {
        const char *caducidad, *automaticos;
        int opciones;  // blank entry included
        bool metodo, dias;
    } casos[] = {{"", "", 0, false, false}, {"*", "", 0, false, false}, {"", "*", 3, true, false},
                 {"*", "*", 4, true, true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.caducidad) + "/" + c.automaticos);
        // A new dialog for each case, so each one starts from the window's values and not from the
        // previous case's.
        TF14Trazabilidad d(&f);
        d.show();
        d.FechaCaducidadLotes->SetText(c.caducidad);
        d.LotesAutomaticos->SetText(c.automaticos);
        EXPECT_EQ(d.MetodoAsignacionLotes->ComboBox->count(), c.opciones);
        EXPECT_EQ(d.MetodoAsignacionLotes->isEnabled(), c.metodo);
        EXPECT_EQ(d.DiasMinimosCaducidad->isEnabled(), c.dias);
        // Each picture stands in for its field: it is shown while the field is disabled and goes
        // away when the field can be used.
        EXPECT_EQ(d.ImagenTrazabilidad1->isVisible(), !c.metodo);
        EXPECT_EQ(d.ImagenTrazabilidad2->isVisible(), !c.dias);
    }
    // the hint keeps the values being edited
    TF14Trazabilidad d(&f);
    d.show();
    d.FechaCaducidadLotes->SetText("*");
    d.LotesAutomaticos->SetText("*");
    // Method 3 is offered only with both switches on, so they are set before it.
    d.MetodoAsignacionLotes->SetVe(3);
    d.DiasMinimosCaducidad->SetVe(15);
    // The picture is hidden now that the method can be chosen, so it is brought back by hand to be
    // pressed while values are being edited.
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

// The dialog's values go two ways. The folders are workstation keys and are written as soon as the
// dialog closes, while the format and the extension go back to the window and reach record 2 when
// the window is saved.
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
    // Read again after the window's save, which writes workstation keys too and must not overwrite
    // this one with an older value.
    EXPECT_EQ(LeerParametroPuesto(22), "C:\\FACE\\EMI");
}

// Each dialog opens inside the window of the parameters form (never over its
// title bar, never off the screen) with its accept and close buttons in
// sight, whether its record exists or not; accept saves an existing record.
TEST_P(Parametros14, LosDialogosSeAbrenDentroDeLaVentanaConSusBotones) {
    // This test needs the window inside a parent of known size and place, so it does not use
    // Abrir() and repeats its steps by hand.
    forma.reset();
    CargarParametrosPrograma();
    QWidget principal;
    principal.setGeometry(120, 90, 1000, 700);
    forma = std::make_unique<TF14>(&principal);
    principal.show();
    forma->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
    TF14& f = *forma;
    // The area inside the parent's frame, without its title bar. The dialogs are compared with
    // frameGeometry(), which does include their own title bar, so one that merely covered the
    // parent's title bar would fail.
    const QRect area = principal.geometry();
    auto comprobar = [&](TDialogoParametros& d, const char* nombre) {
        SCOPED_TRACE(nombre);
        d.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
        // Gives the window system a moment to settle the final position before it is measured.
        QTest::qWait(20);
        EXPECT_TRUE(area.contains(d.frameGeometry())) << nombre << " at " << d.frameGeometry().x() << ","
                                                      << d.frameGeometry().y() << " " << d.width() << "x" << d.height();
        for (QPushButton* b : {d.BotonAceptar, d.BotonCerrar}) {
            ASSERT_NE(b, nullptr);
            EXPECT_TRUE(b->isVisible()) << b->text().toStdString();
            // The button's place is relative to its own container, so it is converted to the
            // dialog's coordinates before checking that it is not cut off.
            EXPECT_TRUE(d.rect().contains(QRect(b->mapTo(&d, QPoint(0, 0)), b->size()))) << b->text().toStdString();
        }
        // The pictures are saved only when the variable names a folder; otherwise the checks leave
        // no files behind.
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
        // With no record to save to, accepting has to close the dialog and hand the mask back to
        // the window, which is checked after the dialog is gone.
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
        // Marks the dialog as changed, so that accepting it has something to save.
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
    // The window is a child of principal, which would delete it on leaving this function, and
    // forma owns it as well. Releasing it here, while the parent is alive, takes it off the
    // parent's list and avoids a second delete.
    forma.reset();
}

TEST_P(Parametros14, RegistroMercantilSeGuardaConSuDialogo) {
    TF14& f = Abrir();
    ASSERT_TRUE(f.Grabar());
    {
        TF14Registro d(&f);
        d.show();
        // The earlier save created record 3, and so the dialog offers its own bar.
        ASSERT_TRUE(d.Barra1->isVisible());
        // Each box gets its own index, so the columns show which box they came from: box 1 must be
        // NOT1, the book, and box 5 the volume.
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
        // Forces the layout to place the controls now; otherwise y() would still give the
        // positions from before the change.
        f.Cuaderno->widget(0)->layout()->activate();
        // The height of one row, taken from two fields that follow each other, so the test does
        // not depend on fonts or spacing in pixels.
        const int fila = C("Direccion")->y() - C("NombreComercial")->y();
        // With both surnames shown the trade name stands three rows below the name, and with both
        // hidden just one.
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
    // The positions of fields spread over the page, read after the layout has been worked out
    // again. Comparing the whole list catches a shift in any of them.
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
        // On and then off, as a gap could open when the fields appear or close up when they go.
        for (const char* valor : {"*", ""}) {
            C(casilla)->SetText(valor);
            f.ActualizarPaginaTPV();
            EXPECT_EQ(sitios(), antes);
        }
    }
    // Makes sure that the last step really hid something; with nothing hidden, positions that stay
    // put would prove nothing.
    EXPECT_TRUE(C("MesesValidez")->isHidden());
}

// The vouchers' group on the till's page: its caption over its two fields,
// shown and hidden with them as the vouchers are switched on and off.
TEST_P(Parametros14, ElGrupoDeValesLlevaSuTituloSobreSusCampos) {
    TF14& f = Abrir();
    C("SiutilizacionTPV")->SetText("*");
    QLabel* titulo = f.Controles.Etiqueta("TituloVales");
    EXPECT_EQ(titulo->text(), "Configuración de Vales");
    ASSERT_TRUE(f.Cuaderno->widget(4)->isAncestorOf(titulo));
    f.Cuaderno->setCurrentIndex(4);
    // Ends with the vouchers on, so the positions compared afterwards are those of controls that
    // are shown.
    for (const char* vales : {"*", "", "*"}) {
        SCOPED_TRACE(vales);
        C("Vales")->SetText(vales);
        f.ActualizarPaginaTPV();
        f.Cuaderno->widget(4)->layout()->activate();
        for (QWidget* w : {static_cast<QWidget*>(titulo), static_cast<QWidget*>(C("CopiasDeVales")),
                           static_cast<QWidget*>(C("MesesValidez"))})
            EXPECT_EQ(!w->isHidden(), *vales == '*') << w->objectName().toStdString();
    }
    EXPECT_EQ(titulo->x(), C("CopiasDeVales")->x());
    EXPECT_LE(titulo->geometry().bottom(), C("CopiasDeVales")->y());
    EXPECT_LT(C("CopiasDeVales")->y(), C("MesesValidez")->y());
}

// The lookups of the invoicing and till pages, bound to record 1 or kept at
// the workstation: a code typed shows its record's name, one the file lacks
// is refused and cleared; the stored codes show their names when the
// window opens again, and one whose record has gone since stays as stored,
// nameless and unasked.
TEST_P(Parametros14, LasConsultasMuestranElNombreYRechazanLoQueNoExiste) {
    empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(15) + " (COD, NOM) VALUES ('B', 'Facturas B')");
    empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(409) + " (COD, NOM) VALUES (3, 'Rosa')");
    empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(4) + " (COD, NOM) VALUES (2, 'Reducido 10')");
    TF14& f = Abrir();
    C("SiutilizacionTPV")->SetText("*");
    f.ActualizarPaginaTPV();
    // For each lookup the code that does not exist goes first and the valid one second, which also
    // shows that a refusal leaves the field usable. A null Aviso means that no message may appear.
    const struct {
        const char* Control;
        int Pagina;
        const char *Escrito, *Queda, *Nombre, *Aviso;
    } casos[] = {
        {"SerieFacturasClientes", 2, "Z", "", "", "Serie facturas inexistente"},
        {"SerieFacturasClientes", 2, "B", "B", "Facturas B", nullptr},
        {"TipoIVA", 2, "7", "", "", "Tipo de I.V.A. por defecto inexistente"},
        {"TipoIVA", 2, "2", "2", "Reducido 10", nullptr},
        {"Vendedor", 4, "8", "", "", "Vendedor inexistente"},
        {"Vendedor", 4, "3", "3", "Rosa", nullptr},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.Control) + " " + c.Escrito);
        respuestas.Mensajes.clear();
        f.Cuaderno->setCurrentIndex(c.Pagina);
        // The lookup is wanted here as such and not as a plain entry, because the name is read
        // from Salida, the box beside it.
        TEntradaConsulta* q = f.Controles.Consulta(c.Control);
        q->Foco();
        QTest::keyClick(q->Edicion, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(q->Edicion, c.Escrito);
        QTest::keyClick(q->Edicion, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(q->Text(), c.Queda);
        EXPECT_EQ(q->Salida->text(), c.Nombre);
        EXPECT_EQ(respuestas.Mensajes, c.Aviso ? QStringList{QString::fromUtf8(c.Aviso) + " / "} : QStringList());
    }
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(LeerParametroPuesto(2), "B");
    EXPECT_EQ(LeerParametroPuesto(10), "3");
    EXPECT_EQ(Guardado(1, "IVA").toInt(), 2);
    // The seller is deleted behind the program's back, which leaves the workstation key pointing
    // at a record that no longer exists.
    empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(409) + " WHERE COD = 3");
    respuestas.Mensajes.clear();
    TF14& g = Abrir();
    EXPECT_EQ(g.Controles.Consulta("SerieFacturasClientes")->Salida->text(), "Facturas B");
    EXPECT_EQ(g.Controles.Consulta("TipoIVA")->Salida->text(), "Reducido 10");
    // Opening must not clear the code or complain about it: the user has not touched the field,
    // and clearing it would lose the stored value at the next save.
    EXPECT_EQ(C("Vendedor")->Text(), "3");
    EXPECT_EQ(g.Controles.Consulta("Vendedor")->Salida->text(), "");
    EXPECT_TRUE(respuestas.Mensajes.isEmpty()) << respuestas.Mensajes.join(" | ").toStdString();
}

// The till's customer: F12 lists the active customers only, and the one
// chosen shows its name; an inactive customer typed asks, and is cleared
// (the cursor left there) on no, kept and saved on yes.
TEST_P(Parametros14, ElClienteDelTPVInactivoSoloSeQuedaSiSeConfirma) {
    // The first customer is inserted without NOACT, so the column is null there. This is why the
    // filter expected below accepts null as well as blank: with the blank alone, such a customer
    // would be missing from the list.
    empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(10) + " (COD, NOM) VALUES (4, 'Bar Centro')");
    empresa.Conexion->Ejecutar("INSERT INTO " + Tabla(10) + " (COD, NOM, NOACT) VALUES (6, 'Antiguo', '*')");
    // The list window is replaced by a function shared by all lookups. It is put back before the
    // test ends, because the replacement uses a local variable of this test.
    const auto ventanaAnterior = TEntradaConsulta::VentanaConsulta;
    DatosVentanaConsulta lista;
    // Stands for the user's choice in the list: it keeps what the lookup asked for and answers
    // with customer 4.
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta&, DatosVentanaConsulta& d) {
        lista = d;
        d.CodigoLeido = 4;
    };
    TF14& f = Abrir();
    C("SiutilizacionTPV")->SetText("*");
    f.ActualizarPaginaTPV();
    f.Cuaderno->setCurrentIndex(4);
    TEntradaConsulta* cliente = f.Controles.Consulta("Cliente");
    cliente->Foco();
    QTest::keyClick(cliente->Edicion, Qt::Key_F12);
    EXPECT_EQ(lista.Fichero, 10);
    EXPECT_EQ(lista.Filtro, "NOACT='' OR NOACT IS NULL");
    EXPECT_EQ(cliente->Ve(), 4);
    QTest::keyClick(cliente->Edicion, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(cliente->Salida->text(), "Bar Centro");
    EXPECT_TRUE(respuestas.Mensajes.isEmpty()) << respuestas.Mensajes.join(" | ").toStdString();
    // First no and then yes, with the same customer, so the second round starts from the field
    // cleared by the first.
    for (bool si : {false, true}) {
        SCOPED_TRACE(si);
        respuestas.Respuesta = si;
        respuestas.Mensajes.clear();
        cliente->Foco();
        QTest::keyClick(cliente->Edicion, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cliente->Edicion, "6");
        QTest::keyClick(cliente->Edicion, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(respuestas.Mensajes,
                  QStringList{"El cliente seleccionado no se encuentra activo / ¿Desea seleccionarlo de todos modos?"});
        EXPECT_EQ(cliente->Ve(), si ? 6 : 0);
        EXPECT_EQ(cliente->Salida->text(), si ? "Antiguo" : "");
        // On no the user has to stay in the field to type another customer, although Tab was
        // pressed to leave it.
        if (!si) EXPECT_EQ(QApplication::focusWidget(), cliente->Edicion);
    }
    TEntradaConsulta::VentanaConsulta = ventanaAnterior;
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(LeerParametroPuesto(8), "6");
}

TEST_P(Parametros14, CapturaDeCadaPagina) {
    // The look of the pages does not depend on the database, so the second engine would only
    // repeat the same pictures.
    if (GetParam() != MotorPrueba::Escritorio) GTEST_SKIP() << "one set of pictures";
    TF14& f = Abrir();
    // The modules are switched on so that the pages and fields that depend on them appear in the
    // pictures.
    for (const char* n : {"SiutilizacionTPV", "SiTiendaOnline", "SIUtilizarEDI", "SITrazabilidad",
                          "SIHistoricoClientes", "SiUtilizacionTarjetaFidelizacion", "Vales", "SiUtilizarVisor"})
        C(n)->SetText("*");
    C("PlataformaTiendaOnline")->SetVe(1);
    f.ActualizarParametrizacion();
    // Without the variable the pictures go to the company's own test folder, so the saving is
    // tested in any case.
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
        // These dialogs are never shown, so they are given their proper size here before being
        // drawn.
        d->adjustSize();
        const QString fichero = QDir(carpeta).filePath(QString("tf14_%1.png").arg(nombre));
        EXPECT_TRUE(d->grab().save(fichero)) << fichero.toStdString();
    }
}

// Every control of the parameters window and its dialogs: what it keeps
// (record 1, 2 or 3 of the parameters file and its column, or the control
// of a workstation key by its name), its caption, the page or dialog it
// stands on and its kind. A control missing, on another page or captioned
// otherwise fails here.
struct ControlParametros {
    int Registro;        // 0: a workstation key's control, named in Campo
    const char* Campo;
    const char* Titulo;
    const char* Pagina;  // a page, a page of the print page's notebook, or a dialog's title
    const char* Tipo;    // "flag", "option", "text 40", "password 6", "image", "memo", "lookup 15" (its
                         // data file), "lookup text 6" (on the form's own list) ...; "" unchecked
};
// Captions are compared character by character, blanks included, such as the one at the end of
// "Puerto " or the two inside "Listado de  Artículos". A control added to the window needs its row
// here to be covered, as the test walks this table and not the window.
const ControlParametros kControlesParametros[] = {
    // "Datos Generales"
    {1, "NIF", "N.I.F.", "Datos Generales", "tax id 14"},
    {1, "NOM", "Razón social", "Datos Generales", "text 50"},
    {1, "NCOM", "Nombre Comercial", "Datos Generales", "text 50"},
    {1, "DIR", "Dirección", "Datos Generales", "text 40"},
    {1, "POS", "C.Postal", "Datos Generales", "integer 5"},
    {1, "POB", "Población", "Datos Generales", "text 40"},
    {1, "PRO", "Provincia", "Datos Generales", "text 30"},
    {1, "TEL", "Telefonos", "Datos Generales", "text 40"},
    {1, "FAX", "Fax", "Datos Generales", "text 30"},
    {1, "MAIL", "Mail", "Datos Generales", "text 80"},
    {1, "WEB", "Página Web", "Datos Generales", "text 80"},
    {1, "REG", "Registro Mercantil", "Datos Generales", "text 130"},
    {2, "COR3", "Tipo Persona", "Datos Generales", "option"},
    {2, "FUN3", "Tipo Residencia", "Datos Generales", "option"},
    {2, "DIR", "Primer apellido", "Datos Generales", "text 40"},
    {2, "POB", "Segundo apellido", "Datos Generales", "text 40"},
    {2, "PAIS", "País", "Datos Generales", "text 2"},
    // "Parámetros de Impresión"
    {1, "NIMP", "Nº Impreso", "Parámetros de Impresión", "integer 3"},
    {1, "MODIMP", "Modelo Impresión", "Parámetros de Impresión", "option"},
    {1, "LOGO", "Logotipo (270 x 120 pixeles)", "Parámetros de Impresión", "image"},
    {1, "FONPRE", "Presupuesto", "Fondos", "image"},
    {1, "FONPED", "Pedido", "Fondos", "image"},
    {1, "FONALB", "Albarán", "Fondos", "image"},
    {1, "FONFAC", "Factura", "Fondos", "image"},
    {1, "FONPEDC", "Pedido de Compra", "Fondos", "image"},
    {1, "DESPRE", "Descripción", "Carta Presupuesto", "memo"},
    {1, "NOMFIR", "Firma Presupuesto", "Carta Presupuesto", "text 40"},
    {1, "FIRPRE", "Grafico firma", "Carta Presupuesto", "image"},
    {1, "COPPRE", "Nº Copias Presupuestos", "Parámetros de Impresión", "integer 2"},
    {1, "COPPED", "Nº Copias de Pedidos", "Parámetros de Impresión", "integer 2"},
    {1, "COPALB", "Nº Copias de Albaranes", "Parámetros de Impresión", "integer 2"},
    {1, "COPFAC", "Nº Copias de Facturas", "Parámetros de Impresión", "integer 2"},
    {1, "PEDVAL", "Pedido Valorado", "Parámetros de Impresión", "flag"},
    {1, "ALBVAL", "Albaran Valorado", "Parámetros de Impresión", "flag"},
    {1, "NOCAB", "No Imprimir Membrete", "Parámetros de Impresión", "flag"},
    {1, "SIOUT", "Envios a traves de OutLook", "Parámetros de Impresión", "flag"},
    {1, "AUTENV", "AutoEnviar mensaje", "Parámetros de Impresión", "flag"},
    {1, "NCANL", "No Imprimir Cantidad de Lotes", "Parámetros de Impresión", "flag"},
    {1, "ILOTF", "Imprimir Nº Lotes en Factura", "Parámetros de Impresión", "flag"},
    {1, "IREPRE", "Imprimir Representante", "Parámetros de Impresión", "flag"},
    {1, "NUMFP", "Pro formas Numeradas", "Parámetros de Impresión", "flag"},
    // "Facturación"
    {0, "SerieAlbaranesClientes", "Serie Albaranes", "Facturación", "lookup 15"},
    {0, "SerieFacturasClientes", "Serie facturas", "Facturación", "lookup 15"},
    {0, "SerieAlbaranesProveedores", "Serie Albaranes", "Facturación", "lookup 15"},
    {0, "SerieFacturasProveedores", "Serie facturas", "Facturación", "lookup 15"},
    {0, "Almacen", "Almacén Por defecto", "Facturación", "lookup 45"},
    {1, "NOR", "Cuaderno bancario", "Facturación", "option"},
    {1, "RUTN19", "Ruta disco cuaderno 19", "Facturación", "text 80"},
    {1, "RUTN58", "Ruta disco cuaderno 58", "Facturación", "text 80"},
    {1, "LIB", "Lugar libramiento de recibos", "Facturación", "text 50"},
    {1, "IVA", "Tipo de I.V.A. por defecto", "Facturación", "lookup 4"},
    {1, "BANPAG", "Cuenta de Pago por defecto", "Facturación", "lookup 7"},
    {1, "BANCOB", "Cuenta de Cobro por defecto", "Facturación", "lookup 7"},
    // "Parametrización"
    {1, "DECBRU", "Precio Bruto", "Parametrización", "integer 1"},
    {1, "DECPVP", "P.V.P.", "Parametrización", "integer 1"},
    {1, "MESPM", "Nº meses cálculo precio medio", "Parametrización", "integer 5"},
    {1, "POR", "% Informe comercial", "Parametrización", "number 8"},
    {1, "HISCLI", "Visualizar histórico en la ficha del cliente", "Parametrización", "flag"},
    {1, "HISPRO", "Visualizar Histórico en la ficha del proveedor", "Parametrización", "flag"},
    {1, "AVIEXI", "Aviso de ventas debajo de existencias", "Parametrización", "flag"},
    {1, "VALNEG", "Incluir valoraciones negativa en informes", "Parametrización", "flag"},
    {1, "SOLEXT", "Solo descripción extensa del artículo en movimientos", "Parametrización", "flag"},
    {1, "SIFCOM", "Utilización de facturas comerciales", "Parametrización", "flag"},
    {1, "ULTVP", "Visualizar precio último presupuesto del producto", "Parametrización", "flag"},
    {1, "ULTVEN", "Visualizar última venta al cliente en albaranes", "Parametrización", "flag"},
    {1, "DEXTV", "Descripción extensa en ventas", "Parametrización", "flag"},
    {1, "PEDVTA", "Visualizar pedidos vtas. pendientes en introd. compra", "Parametrización", "flag"},
    {1, "DEXTC", "Descripción extensa en compras", "Parametrización", "flag"},
    {1, "IVAPRO", "Aplicar IVA proveedor en compras", "Parametrización", "flag"},
    {1, "SINDTO", "Precio compra sin descuento", "Parametrización", "flag"},
    {1, "COMIVA", "Datos de I.V.A. en compras", "Parametrización", "flag"},
    {1, "SITRA", "Costes transporte y emisión etiquetas de bultos", "Parametrización", "flag"},
    {1, "SIKIT", "Utilización de productos KIT", "Parametrización", "flag"},
    {1, "SIPAN", "Utilización de gestión de reparto panadería", "Parametrización", "flag"},
    {1, "SIIGU", "Utilización de igualas de servicios", "Parametrización", "flag"},
    {1, "AVISMI", "Aviso de ventas debajo de stock mínimo", "Parametrización", "flag"},
    {1, "IMPSER", "Formato de impreso por serie", "Parametrización", "flag"},
    {1, "CRICAJ", "Acogido al Criterio de Caja", "Parametrización", "flag"},
    {1, "SIALM", "Control de existencias con desglose de almacén", "Parametrización", "flag"},
    {1, "SIREP", "Utilización de representantes en ventas", "Parametrización", "flag"},
    {1, "TIPCOM", "Cálculo de comisión de representante", "Parametrización", "option"},
    {1, "SITPV", "Utilización de TPV", "Parametrización", "flag"},
    {1, "SILOT", "Utilización de trazabilidad", "Parametrización", "flag"},
    {1, "SIRIES", "Control de riesgos", "Parametrización", "flag"},
    {1, "COBALB", "Gestion de Cobros de albaranes", "Parametrización", "flag"},
    {1, "SIECO", "Utilización de Ecotasa o Punto Verde", "Parametrización", "flag"},
    {1, "IPECO", "Cálculo Ecotasa", "Parametrización", "option"},
    {1, "SIEDI", "Generación de Facturas en formato EDI", "Parametrización", "flag"},
    {2, "CLACIE", "Contraseña para continuar", "Parametrización", "password 6"},
    {2, "AVIEXI", "Visualizar existencias en la introducción de ventas", "Parametrización", "flag"},
    {2, "SITPV", "Conexión con tienda Online", "Parametrización", "flag"},
    {2, "SIANA", "Utilización de factura electronica (factura-e)", "Parametrización", "flag"},
    {2, "SIECO", "Utilización de tasa cárnica", "Parametrización", "flag"},
    // "TPV"
    {0, "SerieTPV", "Serie", "TPV", "lookup 15"},
    {0, "Cliente", "Cliente", "TPV", "lookup 10"},
    {0, "Vendedor", "Vendedor", "TPV", "lookup 409"},
    {0, "FormaPago", "Forma Pago", "TPV", "lookup 6"},
    {0, "TiendaDefecto", "Tienda", "TPV", "lookup 101"},
    {1, "TARFID", "Utilización tarjeta fidelización", "TPV", "flag"},
    {1, "SIMTIE", "Varios Puntos de venta", "TPV", "flag"},
    {1, "VALES", "Utilización de Vales", "TPV", "flag"},
    {1, "CVALES", "Copias de Vales", "TPV", "integer 2"},
    {1, "MVVAL", "Meses validez", "TPV", "integer 3"},
    {1, "CLACIE", "Clave Borrado y estimación de Cierre", "TPV", "password 6"},
    {1, "IMPAGR", "Importe Maximo agrupación de tiques para contabilizar", "TPV", "amount 10"},
    {1, "CONTPV", "Contraseña modificación precios/descuentos", "TPV", "password 6"},
    {1, "UNO", "Unidades 1 por defecto", "TPV", "flag"},
    {1, "DESFAM", "Descripción por familia", "TPV", "flag"},
    {1, "CAJ", "Apertura Cajón tras venta", "TPV", "flag"},
    {1, "DES", "Descuentos en Ventas", "TPV", "flag"},
    {1, "DIRVEN", "Entrada directa a ventas", "TPV", "flag"},
    {1, "ENTVEN", "Especificar vendedor", "TPV", "flag"},
    {1, "NOMOD", "No modificar ventas", "TPV", "flag"},
    {1, "VIS", "Utilización de Visor", "TPV", "flag"},
    {1, "FACTIC", "Factura formato tique", "TPV", "flag"},
    {1, "TARTPV", "Tarifa TPV", "TPV", "option"},
    {1, "FUN1", "Inicializar Venta", "TPV", "integer 2"},
    {1, "FUN2", "Terminar venta", "TPV", "integer 2"},
    {1, "FUN3", "Abrir cajón", "TPV", "integer 2"},
    {1, "FUN4", "Venta anterior", "TPV", "integer 2"},
    {1, "FUN5", "Venta siguiente", "TPV", "integer 2"},
    {1, "FUN6", "Listado de  Artículos", "TPV", "integer 2"},
    {1, "FUN7", "Cambiar Modo Pago", "TPV", "integer 2"},
    {1, "FUN8", "Borrar Venta", "TPV", "integer 2"},
    {1, "FUN9", "Cambiar Vendedor", "TPV", "integer 2"},
    {1, "FUN10", "Apertura de Caja", "TPV", "integer 2"},
    {1, "FUN11", "Cierre de Caja", "TPV", "integer 2"},
    {1, "FUN12", "Canje de Puntos", "TPV", "integer 2"},
    {1, "TELTIC", "Incluir Teléfono", "TPV", "flag"},
    {1, "NUMART", "Incluir Nº de artículos", "TPV", "flag"},
    {1, "BARTIC", "Incluir Código de barras", "TPV", "flag"},
    {1, "NOT1", "Notas", "TPV", "text 40"},
    {1, "NOT2", "Notas Ticket 2", "TPV", "text 40"},
    {1, "NOT3", "Notas Ticket 3", "TPV", "text 40"},
    {1, "CADPUN", "Caducidad de los puntos (Meses)", "TPV", "integer 5"},
    {1, "PUNINI", "Puntos Iniciales", "TPV", "number 8"},
    {1, "PUNEUR", "Puntos por € de compra (defecto 1 punto por €)", "TPV", "number 8"},
    {1, "EURPUN", "Euros por Punto (defecto 0,01 € por punto)", "TPV", "amount 12"},
    {2, "TELTIC", "Incluir Vendedor", "TPV", "flag"},
    {2, "COPFAC", "Nº Copias de Facturas Simplificada", "TPV", "integer 2"},
    {2, "ALBVAL", "Incluir en el cierre de caja la gestion de cobro", "TPV", "flag"},
    // "Tienda Online"
    {2, "FUN1", "Plataforma de tienda online", "Tienda Online", "option"},
    {2, "RUTPED", "Url tienda online", "Tienda Online", "text 100"},
    {2, "RUTFAC", "Api Key tienda online", "Tienda Online", "password 100"},
    {2, "AUTENV", "Actualización automática de datos", "Tienda Online", "flag"},
    {2, "SERCOB", "Serie Albaranes", "Tienda Online", "lookup 15"},
    {2, "SERREM", "Serie facturas", "Tienda Online", "lookup 15"},
    {2, "DEXTV", "Existencias reales del producto", "Tienda Online", "flag"},
    {2, "POR", "%", "Tienda Online", "number 8"},
    {2, "TARTPV", "Tarifa de venta para tienda online", "Tienda Online", "option"},
    // "Configuración EDI"
    {1, "PROEDI", "Proveedor de servicios EDI", "Configuración EDI", "option"},
    {1, "EANVEN", "Codigo EAN vendedor", "Configuración EDI", "text 13"},
    {1, "EANEMI", "Codigo EAN emisor de la factura", "Configuración EDI", "text 13"},
    {1, "RUTFAC", "Ruta Generación Facturas", "Configuración EDI", "text 200"},
    {1, "RUTPED", "Ruta importación de pedidos", "Configuración EDI", "text 200"},
    {1, "RPIMP", "Ruta Pedidos Importados", "Configuración EDI", "text 200"},
    // "Periféricos"
    {0, "Corte1", "Codigos de Corte", "Periféricos", ""},
    {0, "Cajon1", "Códigos de apertura", "Periféricos", ""},
    {0, "PuertoVisor", "Puerto ", "Periféricos", "option"},
    {0, "Linea1", "Texto Visor", "Periféricos", ""},
    {0, "ComboImpresorasTicket", "Facturas simplificadas / tiques", "Periféricos", ""},
    {0, "ComboImpresorasTarjetasFidelizacion", "Tarjetas de fidelización", "Periféricos", ""},
    {0, "ComboImpresorasEtiquetasProductos", "Etiquetas de productos", "Periféricos", ""},
    {0, "ComboImpresorasEtiquetasPostales", "Etiquetas postales", "Periféricos", ""},
    // "Contabilidad"
    {1, "TIPBDC", "Tipo B.D.", "Contabilidad", "option"},
    {1, "SERPAG", "Serie para asiento de pago", "Contabilidad", "text 10"},
    {1, "SERCOB", "Serie para asiento de cobro", "Contabilidad", "text 10"},
    {1, "SERREM", "Serie para asiento de remesas bancarias", "Contabilidad", "text 10"},
    {1, "CTATPV", "Serie para asiento de cobro", "Contabilidad", "text 10"},
    {1, "CTARET", "Subcuenta Retencion despues de base imponible en facturas de Certificaciones", "Contabilidad",
     "text 10"},
    {1, "CTAECO", "Cta Ingresos ECOTASA", "Contabilidad", "text 10"},
    {1, "CTAPOR", "Cta Ingresos Portes", "Contabilidad", "text 10"},
    {1, "BDCON", "B. Datos", "Contabilidad", "lookup text 6"},
    {1, "UNID", "Unidad", "Contabilidad", "text 1"},
    {1, "USUSAS", "Usuario", "Contabilidad", "text 6"},
    {1, "PASSAS", "Password", "Contabilidad", "password 6"},
    {1, "BDSAS", "B.D. Cloud", "Contabilidad", "lookup text 6"},
    {1, "SIANA", "Utilizar Analitica", "Contabilidad", "flag"},
    // the dialogs
    {1, "SIFLOT", "Utilizar fecha de caducidad en lotes", "Parametrización trazabiliidad", "flag"},
    {1, "LOTAUT", "Asignación automática de lotes en ventas", "Parametrización trazabiliidad", "flag"},
    {1, "ASILOT", "Método de asignación", "Parametrización trazabiliidad", "option"},
    {1, "DIACAD", "Plazo mínimo de caducidad (días)", "Parametrización trazabiliidad", "integer 3"},
    {2, "NCANL", "Utilizar extensión '.XSIG'", "Parametrización Facturae", "flag"},
    {2, "FUN5", "Formato", "Parametrización Facturae", "option"},
    {3, "DIR", "Registro", "Desglose del registro mercantil", "text 20"},
    {3, "NOT1", "Libro", "Desglose del registro mercantil", "text 20"},
    {3, "NOT2", "Hoja", "Desglose del registro mercantil", "text 20"},
    {3, "NOT3", "Folio", "Desglose del registro mercantil", "text 20"},
    {3, "TEL", "Sección", "Desglose del registro mercantil", "text 20"},
    {3, "POB", "Tomo", "Desglose del registro mercantil", "text 20"},
};

// The kind of a control as the table above writes it.
QString TipoDe(const QWidget* w) {
    if (dynamic_cast<const TImagen*>(w)) return "image";
    if (dynamic_cast<const TMemoria*>(w)) return "memo";
    // a lookup on a data file names the file; one on the form's own list, its kind
    if (const auto* q = dynamic_cast<const TEntradaConsulta*>(w); q && !q->FicheroDataSet)
        return QString("lookup %1").arg(q->FicheroSalida);
    const auto* e = dynamic_cast<const TEntrada*>(w);
    if (!e) return "option";  // a list of the form's own (the printers)
    // Check boxes and option lists are told by how they are entered, before the type of data is
    // looked at, because the data type alone would describe them as ordinary fields.
    if (e->TipoEntrada() == TeCheck) return "flag";
    if (e->TipoEntrada() == TeOpciones) return "option";
    const QString consulta = dynamic_cast<const TEntradaConsulta*>(w) ? "lookup " : "";
    const char* clase = e->Tipo() == Contrasena ? "password"
                        : e->Tipo() == Entero   ? "integer"
                        : e->Tipo() == Importe  ? "amount"
                        : e->Tipo() == Numero   ? "number"
                        : e->Tipo() == NIF      ? "tax id"
                                                : "text";
    return consulta + QString("%1 %2").arg(clase).arg(e->LongitudEdit());
}

// The caption of a control: an entry's own, a picture's group or the
// caption standing over it, a memo's caption, a list's caption beside it.
QString TituloDe(const QWidget* w) {
    if (const auto* e = dynamic_cast<const TEntrada*>(w)) return e->Titulo();
    if (const auto* g = qobject_cast<const QGroupBox*>(w->parentWidget())) return g->title();
    for (const QString& n : {w->objectName() + "Titulo", "Titulo" + w->objectName()})
        if (const auto* l = w->parentWidget()->findChild<const QLabel*>(n)) return l->text();
    return "<sin título>";
}

// Where a control stands: its dialog's title, the page of the print page's
// notebook, or the page of the window.
QString PaginaDe(const QWidget* w, const TF14& f) {
    if (auto* d = qobject_cast<const QDialog*>(w->window())) return d->windowTitle();
    // This notebook stands inside a page of the main one, so its controls belong to both. Asking
    // it first gives the nearer answer: the background of the quotations is on "Fondos" and not
    // merely on "Parámetros de Impresión".
    for (int i = 0; i < f.CuadernoImpresion->count(); ++i)
        if (f.CuadernoImpresion->widget(i)->isAncestorOf(w)) return f.CuadernoImpresion->tabText(i);
    for (int i = 0; i < f.Cuaderno->count(); ++i)
        if (f.Cuaderno->widget(i)->isAncestorOf(w)) return TF14::Paginas[i];
    return "<fuera de las páginas>";
}

// The control a row names among Raiz's: a workstation control by its name,
// else the control of its record and column (on the window, record 1's are
// its bar's; a dialog's bar is on the dialog's own record).
QWidget* ControlDe(const ControlParametros& c, QWidget* Raiz) {
    const bool dialogo = qobject_cast<QDialog*>(Raiz) != nullptr;
    if (c.Registro == 0) return Raiz->findChild<QWidget*>(c.Campo);
    for (QWidget* w : Raiz->findChildren<QWidget*>()) {
        const auto* e = dynamic_cast<const ControlEnlazado*>(w);
        const auto* i = dynamic_cast<const TImagen*>(w);
        const QString campo = e ? e->Field : i ? i->Field : QString();
        // Widgets with no binding get -1, which neither test below accepts, so labels and buttons
        // cannot match.
        const int barra = e ? e->Barra : i ? i->Barra : -1;
        // Records 2 and 3 are kept by the form's handlers, not by a bar.
        if (campo == c.Campo && (c.Registro == 1 || dialogo ? barra == 1 : barra == 0)) return w;
    }
    return nullptr;
}

TEST_P(Parametros14, CadaControlEstaEnSuPaginaConSuTituloYSuTipo) {
    TF14& f = Abrir();
    // The dialogs are created and not shown: captions, types and parents can be read without that.
    TF14Trazabilidad trazabilidad(&f);
    TF14Facturae facturae(&f);
    TF14Registro registro(&f);
    for (const ControlParametros& c : kControlesParametros) {
        SCOPED_TRACE(std::to_string(c.Registro) + "." + c.Campo + " \"" + c.Titulo + "\"");
        const QString pagina = QString::fromUtf8(c.Pagina);
        // The search is limited to the notebook unless the row names a dialog by its title. Each
        // dialog is searched on its own, because its controls are bound to its own bar.
        QWidget* raiz = f.Cuaderno;
        for (QDialog* d : std::initializer_list<QDialog*>{&trazabilidad, &facturae, &registro})
            if (pagina == d->windowTitle()) raiz = d;
        QWidget* w = ControlDe(c, raiz);
        // A missing control ends the test here, as the next lines would use a null pointer. A
        // wrong page, caption or kind is reported and the remaining rows go on being checked.
        ASSERT_NE(w, nullptr) << "missing";
        EXPECT_EQ(PaginaDe(w, f), pagina);
        EXPECT_EQ(TituloDe(w), QString::fromUtf8(c.Titulo));
        if (*c.Tipo) EXPECT_EQ(TipoDe(w), QString::fromUtf8(c.Tipo));
    }
    // The name is the company's "Razón social" but for a natural person.
    for (const auto& [tipo, titulo] : {std::pair{0, "Razón social"}, {1, "Nombre"}, {2, "Razón social"}}) {
        // chosen in its list, as the user chooses it
        emit C("TipoPersona")->ComboBox->activated(tipo);
        ASSERT_EQ(C("TipoPersona")->Ve(), tipo);
        EXPECT_EQ(C("Nombre")->Titulo(), QString::fromUtf8(titulo)) << tipo;
        // The length changes with the caption: 40 characters for the name of a natural person,
        // which has surnames apart, and 50 for a company's.
        EXPECT_EQ(C("Nombre")->LongitudEdit(), tipo == 1 ? 40 : 50) << tipo;
    }
}

// A layout file of model n declaring the layout code codigo, in the
// program's folder where the window looks for it.
void ModeloDeclarado(int n, int codigo) {
    const QString ruta = os::RutaReal(RutaInformeRave(n));
    QDir().mkpath(QFileInfo(ruta).path());
    report::TProyectoModelos p;
    // The code is what the print page reads to decide its pages; the single report added next is
    // left empty.
    p.Codigo = codigo;
    p.Informes.push_back({});
    report::EscribirProyectoModelos(p, ruta);
}

// The print page follows the model: its backgrounds page for a code with
// units digit 1, its quotation letter for tens digit 2, neither for the
// photographs alone; model 18 shows no logo; the letterhead switch from 100
// on. A model read back shows its pages again; the standard model and none
// show neither (and none, no logo).
TEST_P(Parametros14, LasPaginasDelModeloSonLasQueDeclaraSuFichero) {
    TF14& f = Abrir();
    emit C("ModeloImpresion")->ComboBox->activated(2);
    ASSERT_EQ(C("ModeloImpresion")->Ve(), 2);
    EXPECT_FALSE(C("NumeroImpreso")->isHidden());
    // Codes are read digit by digit: 20 gives the letter alone, 21 both pages, and 10 neither, so
    // the notebook disappears. Model 18 declares 21 and still shows nothing, because its number
    // overrides the code. The letterhead switch looks at the number and not at the code: 110 and
    // 112 show it, 7 and 9 do not.
    const struct {
        int Numero, Codigo;
        bool Cuaderno, Fondos, Carta, Logo, Membrete;
    } casos[] = {
        {7, 1, true, true, false, true, false},      {112, 20, true, false, true, true, true},
        {121, 21, true, true, true, true, true},     {110, 10, false, false, false, true, true},
        {18, 21, false, false, false, false, false}, {9, 0, false, false, false, true, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.Numero) + " " + std::to_string(c.Codigo));
        ModeloDeclarado(c.Numero, c.Codigo);
        C("NumeroImpreso")->SetVe(c.Numero);
        f.NumeroImpresoSalidaconCambio();
        EXPECT_EQ(C("NumeroImpreso")->Ve(), c.Numero);
        EXPECT_EQ(!f.CuadernoImpresion->isHidden(), c.Cuaderno);
        // The tabs are looked at only when the notebook is shown; when it is hidden as a whole
        // their state does not matter.
        if (c.Cuaderno) {
            EXPECT_EQ(f.CuadernoImpresion->isTabVisible(0), c.Fondos);
            EXPECT_EQ(f.CuadernoImpresion->isTabVisible(1), c.Carta);
            EXPECT_EQ(f.CuadernoImpresion->tabText(0), "Fondos");
            EXPECT_EQ(f.CuadernoImpresion->tabText(1), "Carta Presupuesto");
        }
        EXPECT_EQ(!f.GrupoLogo->isHidden(), c.Logo);
        EXPECT_EQ(!C("NoCabecera")->isHidden(), c.Membrete);
    }
    EXPECT_TRUE(respuestas.Mensajes.isEmpty()) << respuestas.Mensajes.join(" | ").toStdString();
    // The loop ended with a model that has no pages. Model 112 has one page shown and one hidden,
    // so reopening has to restore the right one.
    C("NumeroImpreso")->SetVe(112);
    f.NumeroImpresoSalidaconCambio();
    ASSERT_TRUE(f.Grabar());
    EXPECT_EQ(Guardado(1, "NIMP").toInt(), 112);
    TF14& g = Abrir();
    EXPECT_FALSE(g.CuadernoImpresion->isHidden());
    EXPECT_TRUE(g.CuadernoImpresion->isTabVisible(1));
    EXPECT_FALSE(g.CuadernoImpresion->isTabVisible(0));
    for (const auto& [modelo, logo] : {std::pair{1, true}, {0, false}}) {
        emit C("ModeloImpresion")->ComboBox->activated(modelo);
        EXPECT_TRUE(g.CuadernoImpresion->isHidden()) << modelo;
        EXPECT_EQ(!g.GrupoLogo->isHidden(), logo) << modelo;
        EXPECT_TRUE(C("NumeroImpreso")->isHidden()) << modelo;
    }
}

// The logo, a background and the signature chosen in the window are the
// company's image files that the print processes read, and the letter's
// text and signer are record 1's; all shown again.
TEST_P(Parametros14, LasImagenesSonLosFicherosQueLeeLaImpresion) {
    // The paths are written as the program keeps them, and the folder created below is where
    // RutaReal is expected to lead for them.
    empresa.App->RutaDatos = "C:\\DATOS";
    empresa.App->RutaImagenes = "C:\\DATOS\\";
    QDir(empresa.Carpeta.Ruta()).mkpath("DATOS");
    // Writes a plain picture of one colour outside the data folder, as a file that the user might
    // choose. The colour lets it be recognised after it has been copied and compressed again.
    const auto imagen = [&](const char* nombre, QColor color) {
        QImage i(60, 30, QImage::Format_RGB32);
        i.fill(color);
        const QString ruta = empresa.Carpeta.Ruta() + "/" + nombre + ".jpg";
        EXPECT_TRUE(i.save(ruta, "JPG"));
        return ruta;
    };
    TF14& f = Abrir();
    // Three different colours, so two images saved under each other's name would be found out.
    const std::tuple<TImagen*, const char*, QColor> elegidas[] = {
        {f.ImagenLogo, "LOGO", Qt::red}, {f.Fondos[3], "FONFAC", Qt::green}, {f.ImagenFirmaPresupuesto, "FIRPRE", Qt::blue}};
    for (const auto& [control, campo, color] : elegidas) control->ElegirArchivo(imagen(campo, color));
    // A picture chosen and not saved: closing asks, and No keeps the window.
    respuestas.Respuesta = false;
    respuestas.Mensajes.clear();
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(respuestas.Mensajes, QStringList({"El registro se ha modificado pero no se ha realizado la grabación / "
                                                "Confirme si desea cerrar la ventana"}));
    respuestas.Respuesta = true;
    respuestas.Mensajes.clear();
    C("NombreFirma")->SetText("Ana Pérez");
    f.Controles.Memoria("DesCartaPresupuesto")->setPlainText("Le enviamos el presupuesto solicitado.");
    // Text and memo were filled in by code, so the change is declared explicitly before saving.
    f.MarcarModificado();
    ASSERT_TRUE(f.Grabar());
    EXPECT_TRUE(respuestas.Mensajes.isEmpty()) << respuestas.Mensajes.join(" | ").toStdString();
    for (const auto& [control, campo, color] : elegidas) {
        // The name the print processes build: data folder, database, field, record 1.
        const QString fichero = os::RutaReal(empresa.App->RutaDatos + "\\" + empresa.App->BDatos + "_" + campo + "_1.JPG");
        QImage leida;
        ASSERT_TRUE(leida.load(fichero)) << fichero.toStdString();
        const QColor centro = leida.pixelColor(leida.rect().center());
        // JPEG does not keep colours exactly, so a small difference is allowed, added up over the
        // three components. Red in place of pure green would differ by 255 + 255 = 510, far above
        // the limit of 60.
        EXPECT_LT(std::abs(centro.red() - QColor(color).red()) + std::abs(centro.green() - QColor(color).green()) +
                      std::abs(centro.blue() - QColor(color).blue()),
                  60)
            << campo;
    }
    EXPECT_EQ(Guardado(1, "NOMFIR"), "Ana Pérez");
    QString cuerpo;
    // The record has to be read first, because the memo is then taken from the record current in
    // that file.
    ASSERT_TRUE(LeerRegistro1(16, 1));
    LeerCampoMemo(16, "DESPRE", cuerpo);
    EXPECT_TRUE(cuerpo.contains("Le enviamos el presupuesto solicitado.")) << cuerpo.toStdString();
    TF14& g = Abrir();
    for (TImagen* i : {g.ImagenLogo, g.Fondos[3], g.ImagenFirmaPresupuesto}) EXPECT_FALSE(i->Vacia()) << i->Field.toStdString();
    // A background that was not chosen must stay empty, which shows that the images are not taken
    // from one another.
    EXPECT_TRUE(g.Fondos[0]->Vacia());
    EXPECT_EQ(C("NombreFirma")->Text(), "Ana Pérez");
}

// A password or text an older copy stored longer than its field now takes
// is shown whole and survives the cursor passing through it and a save; a
// new one typed is held to the field's length.
TEST_P(Parametros14, UnValorAntiguoMasLargoQueSuCampoNoSeCorta) {
    // This comes to 143 characters for a field that takes 100, and the closing password set below
    // has 14 for a field of 6. SetText does not cut them, which is how the test gets the longer
    // values into the table.
    const QString url = "https://tienda.example/" + QString(120, 'a');
    TF14& f = Abrir();
    C("SiutilizacionTPV")->SetText("*");
    C("ClaveCierre")->SetText("CIERRE-ANTIGUA");
    C("UrlTiendaOnline")->SetText(url);
    ASSERT_TRUE(f.Grabar());
    TF14& g = Abrir();
    g.ActualizarPaginaTPV();
    g.Cuaderno->setCurrentIndex(4);
    QApplication::processEvents();
    TEntrada* clave = C("ClaveCierre");
    ASSERT_EQ(clave->Text(), "CIERRE-ANTIGUA");
    // Whoever knows the old password would be let through the question.
    int preguntas = 0;
    // Stands for the window that asks for the password. It answers correctly, so a question would
    // go through without a trace were it not counted. It uses a local variable and is removed at
    // the end of the test.
    empresa.App->Servicios.FormularioContrasena = [&](int) {
        ++preguntas;
        return std::optional<QString>("CIERRE-ANTIGUA");
    };
    clave->Foco();
    // Enters and leaves the field without typing, the step at which a field limited to its length
    // could cut the value or take it as changed.
    QTest::keyClick(clave->Edicion, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(clave->Text(), "CIERRE-ANTIGUA");
    EXPECT_EQ(preguntas, 0) << "passing through asked for the old password";
    EXPECT_EQ(C("UrlTiendaOnline")->Text(), url);
    ASSERT_TRUE(g.Grabar());
    EXPECT_EQ(LeerCampoParametros(1, "CLACIE"), "CIERRE-ANTIGUA");
    EXPECT_EQ(Guardado(2, "RUTPED"), url);
    // A new closing password: six characters.
    C("ClaveCierre")->SetText(QString());
    ASSERT_TRUE(g.Grabar());
    Abrir();
    clave = C("ClaveCierre");
    EXPECT_EQ(clave->LongitudEdit(), 6);
    clave->Foco();
    QTest::keyClicks(clave->Edicion, "NUEVACLAVE");
    QTest::keyClick(clave->Edicion, Qt::Key_Tab);
    QApplication::processEvents();
    // Ten characters were typed and the field took the first six.
    EXPECT_EQ(clave->Text(), "NUEVAC");
    empresa.App->Servicios.FormularioContrasena = nullptr;
}

// Runs the fixture's tests once for each database engine. GoogleTest combines tests and engines
// when the program starts, so the test written after this line is included too.
VKT_MOTORES(Parametros14);

}  // namespace

TEST_P(Parametros14, ElBotonConfiguracionAbreElDisenadorDeImpresos) {
    TF14& f = Abrir();
    ASSERT_NE(f.BotonConfiguracion, nullptr);
    QString titulo;
    // Set before the click because the designer opens as a modal window and click() does not
    // return until it is closed. The timer fires inside that window's own event loop, notes the
    // title and closes it; without it the test would wait for ever. If no modal window is open the
    // title stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            titulo = w->windowTitle();
            w->close();
        }
    });
    f.BotonConfiguracion->click();
    EXPECT_EQ(titulo, "Configuración de impresos");
}
