// The record cards of articles, suppliers and customers on the built-in model
// file, drawn by the canvas backend: the labels each card writes, the
// components it hides, and the PDF shown (its text with pdftotext, its
// barcode with zbarimg), on desktop tables and Firebird.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "../rules/EmpresaReglas.h"
#include "comun/Entorno.h"
#include "platform/report/Modelo.h"
#include "printing/Fichas.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/VisorPDF.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Joins the warnings into a std::string, which gtest can stream into a failure message.
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// Runs a tool, waits up to a minute and returns what it wrote to standard output. A program that
// cannot start gives an empty string.
QString Ejecutar(const QString& programa, const QStringList& argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The common fixture of the cards. It installs the canvas engine and silences the viewer, so a
// card goes through the same call as on screen and leaves two things to check: the engine's
// project, read with Elemento and Eti, and the PDF, read with TextoMostrado. Both hold only the
// last card printed, so a test checks each card before printing the next.
class Fichas : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 16, 21);
        ParametrosActual() = RParametrosActual{};
        TAplicacion& app = *empresa.App;
        app.RutaDatos = "C:\\DATOS";
        app.BDatos = "EMP";
        // Pdf() looks for the output in the TEMP folder under empresa.Carpeta, so this path and
        // that one have to stay in step.
        app.RutaTemporales = app.RutaTemporalesC = "C:\\TEMP";
        // The customer card prints the text at the position given by the customer's REGFIS: 2
        // gives "Recargo de equivalencia".
        app.Opciones[2][1] = "Régimen general";
        app.Opciones[2][2] = "Recargo de equivalencia";
        for (const char* c : {"VKT/VKTGES", "TEMP", "DATOS"}) QDir(empresa.Carpeta.Ruta()).mkpath(c);
        ServiciosReglas().EstablecerProyectoModelos = [](const QString& f) { EstablecerProyectoModelos(f); };
        // The viewer's services are global; the copy lets TearDown put them back for the tests
        // that follow.
        visor_ = ServiciosVisor();
        // With an empty function the viewer returns at once, and no window waits for somebody to
        // close it.
        ServiciosVisor().Ejecutar = [](report::TVentanaVisorPDF&) {};
        ServiciosVisor().AbrirExterno = [](const QString&) {};
        auto l = std::make_unique<TMotorModelosLienzo>();
        // The raw pointer is taken before the move, because the engine's ownership passes on in
        // the next line. It is valid while that engine stays installed.
        lienzo = l.get();
        EstablecerMotorModelos(std::move(l));
    }
    void TearDown() override {
        // Withdraws the engine, so lienzo must not be used from here on. The global services and
        // parameters are reset before the base class takes the company down.
        EstablecerMotorModelos(nullptr);
        ServiciosVisor() = visor_;
        ServiciosReglas() = ServiciosReglasDef{};
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // An element of the card's page as the last print left it.
    report::TElemento Elemento(const QString& informe, const QString& nombre) const {
        // p is a local copy and e points into it, which is why the element is returned by value.
        report::TProyectoModelos p = lienzo->Proyecto();
        report::TInformeModelo* i = p.Informe(informe);
        const report::TElemento* e = i && i->Pagina("Pagina1") ? i->Pagina("Pagina1")->Buscar(nombre) : nullptr;
        // ADD_FAILURE does not stop the test: a wrong report, page or element name is recorded and
        // an empty element goes back to the caller.
        if (!e) ADD_FAILURE() << "no element " << nombre.toStdString() << " in " << informe.toStdString();
        return e ? *e : report::TElemento{};
    }
    // A label that does not exist also reads as "", but Elemento has already recorded the failure,
    // so a check against "" cannot pass by a mistyped name.
    QString Eti(const QString& informe, const QString& nombre) const { return Elemento(informe, nombre).Texto; }
    // The PDF the screen output showed.
    QString Pdf() const { return empresa.Carpeta.Fichero("TEMP/TPDF.PDF"); }
    QString TextoMostrado() const { return TextoPdf(Pdf()); }

    TMotorModelosLienzo* lienzo = nullptr;
    ServiciosVisorPDF visor_;
};

// ---------------------------------------------------------------------------
// Article card

class FichaProducto : public Fichas {
protected:
    void SetUp() override {
        Fichas::SetUp();
        // VKT_PREPARAR can skip the test, but that only leaves the base SetUp. Without this check
        // the rows below would be written to a company that was not prepared.
        if (IsSkipped()) return;
        // The family and the brand that Articulo refers to with FAM 3 and MAR 2. Its subfamily 9
        // is left without a row on purpose of the family check.
        Fila(12, {{"COD", 3}, {"NOM", "Tornillería"}});
        Fila(8, {{"COD", 2}, {"NOM", "Aceros Norte"}});
    }
    void Articulo(int cod, const QString& barras, const QString& manual = "*") {
        // KIT is empty, so the kit label reads "No" when it is shown. OBS carries a tab, an inner
        // line break and trailing ones, to see which of them reach the memo.
        Fila(9, {{"COD", cod}, {"NOM", "Tornillo hexagonal"}, {"REF", "T-8"}, {"REF2", "R2"}, {"BAR", barras},
                 {"FAM", 3}, {"SUBFAM", 9}, {"MAR", 2}, {"ARTMAN", manual}, {"KIT", ""}, {"SILOTE", "*"},
                 {"UBICA", "Pasillo 4"}, {"UNIMED", "caja"}, {"SMIN", 5.5},
                 {"OBS", "Frágil\tmanejar\r\ncon cuidado\r\n\r\n"}});
    }
};

TEST_P(FichaProducto, ElCodigoDeBarrasSoloSeDibujaConTreceDigitos) {
    struct Caso {
        const char* barras;
        bool ean;     // the label and the component show it
        bool barras_;  // the encoder draws bars
    };
    // The check digit of 841234567890: the odd positions add up to 33, the even ones to 24, and 33
    // + 3 × 24 = 105, so 5 completes it to 110. Ending in 1 it still has thirteen digits, so the
    // card shows it, but the encoder refuses it.
    const Caso casos[] = {{"8412345678905", true, true},
                          {"8412345678901", true, false},  // wrong check digit: digits without bars
                          {"841234567890", false, false},
                          {"84123456789AB", false, false}};
    int cod = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.barras);
        // Each case gets an article of its own, with codes 1 to 4, so no row is repeated.
        Articulo(++cod, c.barras);
        fichas::ImprimirFichaProducto(cod);
        ASSERT_TRUE(QFile::exists(Pdf())) << S(avisos.Mensajes);
        const report::TElemento barras = Elemento("FichaProductos", "BarCodBarras");
        EXPECT_EQ(Eti("FichaProductos", "EtiCodBarras"), c.ean ? c.barras : "");
        EXPECT_EQ(barras.Visible, c.ean);
        if (c.ean) EXPECT_EQ(barras.Texto, c.barras);
        // This is also checked when the component is hidden: whatever text it keeps must not
        // encode as bars.
        EXPECT_EQ(!report::ImagenCodigoBarras(barras.Simbologia, barras.Texto).isNull(), c.barras_);
        if (c.ean) EXPECT_TRUE(TextoMostrado().contains(c.barras)) << TextoMostrado().toStdString();
        // The reading of the image is an extra that depends on the tool being installed; the
        // checks above have already run for this case.
        if (QStandardPaths::findExecutable("zbarimg").isEmpty() || !c.ean) continue;
        const QString png = empresa.Carpeta.Fichero(QString("ficha%1").arg(cod));
        // Page 1 is drawn at 300 dpi. pdftoppm adds the page number to the prefix it is given,
        // hence the "-1.png" used below.
        Ejecutar("pdftoppm", {"-png", "-r", "300", "-f", "1", "-l", "1", Pdf(), png});
        // Only the case with bars is kept as a capture, and only if the variable names a folder.
        // QFile::copy does not overwrite a file that is already there.
        if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty() && c.barras_)
            QFile::copy(png + "-1.png", qEnvironmentVariable("VKT_CAPTURAS") + "/ficha_producto.png");
        const QString leido = Ejecutar("zbarimg", {"-q", png + "-1.png"}).trimmed();
        // zbarimg writes the symbology before the digits, as in "EAN-13:8412345678905", and
        // nothing if it finds no code.
        EXPECT_EQ(leido, c.barras_ ? QString("EAN-13:") + c.barras : QString());
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

TEST_P(FichaProducto, DatosSiNoYEtiquetasDeKitYTrazabilidad) {
    Articulo(1, "", "*");
    Articulo(2, "", "");
    struct Caso {
        int articulo;
        bool kit, trazabilidad;
        const char *manual, *kitTit, *trazTit, *traz;
    };
    // With the switches off, titles and values are both blank, not "No". The second case turns
    // both on and uses the article whose ARTMAN is empty, which prints "No".
    const Caso casos[] = {{1, false, false, "Sí", "", "", ""},
                          {2, true, true, "No", "Artículo kit", "Producto con trazabilidad", "Sí"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.articulo);
        ParametrosActual().SiKIT = c.kit;
        ParametrosActual().SiTrazabilidad = c.trazabilidad;
        fichas::ImprimirFichaProducto(c.articulo);
        const QString f = "FichaProductos";
        EXPECT_EQ(Eti(f, "EtiArticuloManual"), c.manual);
        EXPECT_EQ(Eti(f, "EtiArticuloKitTit"), c.kitTit);
        EXPECT_EQ(Eti(f, "EtiArticuloKit"), c.kit ? "No" : "");
        EXPECT_EQ(Eti(f, "EtiProductoConTrazabTit"), c.trazTit);
        EXPECT_EQ(Eti(f, "EtiProductoConTrazab"), c.traz);
        // A family without its subfamily record: the family alone.
        EXPECT_EQ(Eti(f, "EtiFamilia"), "Tornillería");
        EXPECT_EQ(Eti(f, "EtiMarca"), "Aceros Norte");
        EXPECT_EQ(Eti(f, "EtiStockMinimo"), "5,5");
        // The tab is dropped without leaving a space, the inner line break stays and the trailing
        // ones are cut.
        EXPECT_EQ(Elemento(f, "MemoObservaciones").Texto, "Frágilmanejar\r\ncon cuidado");
    }
    // The PDF is that of the last case, article 2 with both switches on, so the kit and
    // traceability titles must be in it.
    const QString texto = TextoMostrado();
    for (const char* t : {"FICHA DE ARTÍCULO", "Tornillo hexagonal", "Tornillería", "Pasillo 4", "Artículo kit",
                          "Producto con trazabilidad", "Observaciones"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

TEST_P(FichaProducto, UnCodigoSinArticuloImprimeSoloElCodigo) {
    fichas::ImprimirFichaProducto(404);
    EXPECT_EQ(Eti("FichaProductos", "EtiCodigo"), "404");
    EXPECT_EQ(Eti("FichaProductos", "EtiDescripcion"), "");
    // Blank and not "No": an article that does not exist is told apart from one whose flag is
    // empty.
    EXPECT_EQ(Eti("FichaProductos", "EtiArticuloManual"), "");
    EXPECT_FALSE(Elemento("FichaProductos", "BarCodBarras").Visible);
    EXPECT_TRUE(QFile::exists(Pdf()));
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// ---------------------------------------------------------------------------
// Supplier card

TEST_P(Fichas, ProveedorCodigoPostalCeroYCuentaEIvaSegunSusInterruptores) {
    Fila(4, {{"COD", 1}, {"NOM", "General"}, {"FINI1", 20000101}, {"IVA1", 21}});
    Fila(6, {{"COD", 2}, {"NOM", "Giro a 30 días"}});
    // The zeros are the point of this row: POS 0 is printed as "0", while FIJ1 0 leaves its due
    // day blank and FIJ2 prints 20.
    Fila(11, {{"COD", 7}, {"NOM", "Aceros del Norte"}, {"NIF", "B48000000"}, {"CTA", "400000007"}, {"IVA", 1},
              {"POS", 0}, {"POB", "Bilbao"}, {"PAG", 2}, {"FIJ1", 0}, {"FIJ2", 20}, {"CONGAS", "600"},
              {"DIR2", "Nave 3"}});
    Fila(16, {{"COD", 1}, {"IVAPRO", "*"}});
    struct Caso {
        bool contabilidad, iva;
        const char *ctaTit, *cta, *ivaTit, *ivaEti;
    };
    const Caso casos[] = {{true, true, "Cuenta contable", "400000007", "Tipo I.V.A.", "21%"},
                          {false, false, "", "", "", ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.contabilidad);
        empresa.App->ExisteAplicacion[8] = c.contabilidad;
        // The row with code 1 has to exist already, as an UPDATE without a match changes nothing.
        // The flag is changed between prints, so the card must read it afresh each time.
        Insertar("UPDATE " + Tabla(16) + " SET IVAPRO = ? WHERE COD = 1", {c.iva ? "*" : ""});
        fichas::ImprimirFichaProveedor(7);
        const QString f = "FichaProveedores";
        EXPECT_EQ(Eti(f, "EtiCodigoPostal"), "0");
        EXPECT_EQ(Eti(f, "EtiCuentaContableTit"), c.ctaTit);
        EXPECT_EQ(Eti(f, "EtiCuentaContable"), c.cta);
        EXPECT_EQ(Eti(f, "EtiIVATit"), c.ivaTit);
        EXPECT_EQ(Eti(f, "EtiIVA"), c.ivaEti);
        EXPECT_EQ(Eti(f, "EtiFormaPago"), "Giro a 30 días");
        EXPECT_EQ(Eti(f, "EtiDiaVencimiento1"), "");
        EXPECT_EQ(Eti(f, "EtiDiaVencimiento2"), "20");
        EXPECT_EQ(Eti(f, "EtiDireccion2"), "Nave 3");
        // The company has no expense concepts yet: the name stays empty.
        EXPECT_EQ(Eti(f, "EtiConceptoGasto"), "");
    }
    // The last card has both switches off, so only texts that do not depend on them are looked
    // for.
    const QString texto = TextoMostrado();
    for (const char* t : {"FICHA DE PROVEEDOR", "Aceros del Norte", "B48000000", "Condiciones de facturación"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// ---------------------------------------------------------------------------
// Customer card

class FichaCliente : public Fichas {
protected:
    void SetUp() override {
        Fichas::SetUp();
        if (IsSkipped()) return;
        // The activity, customer type, zone, representative and payment method that Cliente refers
        // to with ACT 1, TIP 1, ZON 4, REP 5 and PAG 1.
        Fila(2, {{"COD", 1}, {"NOM", "Hostelería"}});
        Fila(3, {{"COD", 1}, {"NOM", "Mayorista"}});
        Fila(1, {{"COD", 4}, {"NOM", "Zona Centro"}});
        Fila(21, {{"COD", 5}, {"NOM", "Luis Rep"}});
        Fila(6, {{"COD", 1}, {"NOM", "Contado"}});
    }
    // Customer cod with the delivery addresses asked for.
    void Cliente(int cod, bool material, bool factura, double comision = 0) {
        Fila(10, {{"COD", cod}, {"NOM", "Bar Pepe"}, {"NIF", "12345678Z"}, {"DIR", "Plaza 2"}, {"POS", 45001},
                  {"POB", "Toledo"}, {"PRO", "Toledo"}, {"ACT", 1}, {"TIP", 1}, {"ZON", 4}, {"REP", 5},
                  {"COMISI", comision}, {"PAG", 1}, {"REGFIS", 2}, {"MES1", 8}, {"MES2", 0},
                  {"NOMENT", "Banco Uno"}, {"NOMSUC", "Oficina Sol"}, {"IBAN", "ES9121000418450200051332"},
                  {"DIRENV", material ? "Almacén 1" : ""}, {"POSENV", material ? 45002 : 0},
                  {"POBENV", material ? "Olías" : ""}, {"DIRCOB", factura ? "Gestoría 9" : ""},
                  {"POSCOB", 0}, {"POBCOB", factura ? "Madrid" : ""}, {"PROCOB", factura ? "Madrid" : ""},
                  {"TXTAVI", "Llamar antes\r\n"}});
    }
};

TEST_P(FichaCliente, LasDireccionesDeEnvioOcupanLosBloquesDesdeElPrimero) {
    struct Caso {
        bool material, factura;
        const char *tit1, *dir1, *tit2;
        bool banda;
    };
    // With only the invoice address, it takes block 1 and block 2 stays blank. With both, the
    // material address goes first and moves the invoice one to block 2. With neither, the whole
    // band is hidden.
    const Caso casos[] = {{false, true, "Dir. Envío Factura", "Gestoría 9", "", true},
                          {true, true, "Dir. Envío Material", "Almacén 1", "Dir. Envío Factura", true},
                          {false, false, "", "", "", false}};
    int cod = 0;
    for (const Caso& c : casos) {
        // cod is raised in the next line, so cod + 1 names the customer of this case.
        SCOPED_TRACE(cod + 1);
        Cliente(++cod, c.material, c.factura);
        fichas::ImprimirFichaCliente(cod);
        const QString f = "FichaClientes";
        EXPECT_EQ(Eti(f, "EtiDirTit1"), QString::fromUtf8(c.tit1));
        EXPECT_EQ(Eti(f, "EtiDir11"), QString::fromUtf8(c.dir1));
        EXPECT_EQ(Eti(f, "EtiDirTit2"), QString::fromUtf8(c.tit2));
        EXPECT_EQ(Elemento(f, "BandaVariasDirecciones").Visible, c.banda);
        // In this case the town in block 1 must be the invoice one, from POBCOB, and not come from
        // the material fields.
        if (c.factura && !c.material) {
            EXPECT_EQ(Eti(f, "EtiPob1"), "Madrid");
            EXPECT_EQ(Eti(f, "EtiCodPosTit1"), "C. Postal/Población");
        }
        const QString texto = TextoMostrado();
        // Checks absence as well as presence: the third customer has no invoice address, so its
        // PDF must not carry one.
        EXPECT_EQ(texto.contains("Gestoría 9"), c.factura) << texto.toStdString();
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

TEST_P(FichaCliente, OtrosDatosEnSusHuecosSegunPanaderiasYRepresentantes) {
    Cliente(1, false, false, 5);
    struct Caso {
        bool panaderias, representantes;
        QStringList titulos;  // slots 1 to 6
    };
    // "Zona" is in slot 3 except when both switches are off: then slot 3 stays blank and it goes
    // to slot 4. The bakery titles come after it, or after the representative if there is one.
    const Caso casos[] = {
        {false, false, {"Actividad", "Tipo cliente", "", "Zona", "", ""}},
        {false, true, {"Actividad", "Tipo cliente", "Zona", "Representante", "", ""}},
        {true, false, {"Actividad", "Tipo cliente", "Zona", "Ruta", "Repartidor", ""}},
        {true, true, {"Actividad", "Tipo cliente", "Zona", "Representante", "Ruta", "Repartidor"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QString("%1 %2").arg(c.panaderias).arg(c.representantes).toStdString());
        ParametrosActual().SiPanaderias = c.panaderias;
        ParametrosActual().SIRepresentantes = c.representantes;
        fichas::ImprimirFichaCliente(1);
        QStringList titulos;
        for (int n = 1; n <= 6; ++n) titulos << Eti("FichaClientes", QString("EtiOtrConTit%1").arg(n));
        EXPECT_EQ(titulos, c.titulos);
        // indexOf counts from 0 and the labels from 1. With both switches off the index is 3 and
        // the label EtiOtrCon4; in the other cases it is 2 and EtiOtrCon3.
        const int zona = c.titulos.indexOf("Zona") + 1;
        EXPECT_EQ(Eti("FichaClientes", QString("EtiOtrCon%1").arg(zona)), "Zona Centro");
        // The representative is in slot 4 in both cases that have one, and the 5 given to Cliente
        // comes out as the commission.
        if (c.representantes)
            EXPECT_EQ(Eti("FichaClientes", "EtiOtrCon4"), QString::fromUtf8("Luis Rep (Comisión 5%)"));
    }
    const QString f = "FichaClientes";
    EXPECT_EQ(Eti(f, "EtiOtrCon1"), QString::fromUtf8("Hostelería"));
    EXPECT_EQ(Eti(f, "EtiRegimenFiscal"), "Recargo de equivalencia");
    // Month 8 is printed by its name, and a 0 means no month and leaves the label blank.
    EXPECT_EQ(Eti(f, "EtiMesImpago1"), "Agosto");
    EXPECT_EQ(Eti(f, "EtiMesImpago2"), "");
    EXPECT_EQ(Eti(f, "EtiEntidad"), "Banco Uno");
    EXPECT_EQ(Eti(f, "EtiSucursal"), "Oficina Sol");
    EXPECT_EQ(Eti(f, "EtiCodPostalFiscal"), "45001");
    EXPECT_EQ(Elemento(f, "MemoAvisos").Texto, "Llamar antes");
    const QString texto = TextoMostrado();
    for (const char* t : {"FICHA DE CLIENTE", "Bar Pepe", "12345678Z", "Luis Rep (Comisión 5%)", "Oficina Sol"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
    if (!qEnvironmentVariable("VKT_CAPTURAS").isEmpty()) {
        // The copy has to outlive the drawing, since the page is reached through pointers into it.
        report::TProyectoModelos p = lienzo->Proyecto();
        report::ImagenPagina(*p.Informe(f)->Pagina("Pagina1"), 100)
            .save(qEnvironmentVariable("VKT_CAPTURAS") + "/ficha_cliente.png");
    }
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// A TEST_P suite runs only if it is instantiated under its own fixture name, so the two derived
// fixtures need their lines as well.
VKT_MOTORES(Fichas);
VKT_MOTORES(FichaProducto);
VKT_MOTORES(FichaCliente);

}  // namespace
