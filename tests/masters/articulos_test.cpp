// The articles form: the tariff and retail-price rules with VAT and eco-tax,
// the barcode rules, and, over a company on desktop tables and on Firebird,
// the stock read per warehouse, per lot and for kits, the minimum stock per
// warehouse written on save and removed on delete, the kit and supplier line
// rules, the duplicate barcode, the save questions and the mass generation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <deque>

#include "comun/PiezasPagina.h"
#include "recordbar/RegistroFormularios.h"
#include "controls/EntradaConsulta.h"
#include "controls/Imagen.h"
#include "controls/Memoria.h"
#include "masters/TF09.h"
#include "platform/db/TablaMemoria.h"
#include "platform/device/Escaner.h"
#include "recordbar/Barra.h"
#include "rules/MovimientosStock.h"
#include "rules/ParametrosActual.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Keeps every message and question as "line 1|line 2" and answers the
// questions from a queue (then with `respuesta`).
class Respuestas : public ui::ServicioAvisos {
public:
    // The two lines are joined even when the second is empty, so a one-line notice ends in a bar,
    // as in "Proceso terminado|". Expected texts have to include it.
    void Aviso(const QString& a, const QString& b) override { mensajes << a + "|" + b; }
    // The question is recorded before it is answered, so a refused one also counts in mensajes.
    // The third argument is ignored, which means no test here checks it.
    bool Confirmar(const QString& a, const QString& b, bool) override {
        mensajes << a + "|" + b;
        // The queue is used first, one answer per question in the order asked. An entry left over
        // from one step would answer the first question of the next.
        if (cola.empty()) return respuesta;
        const bool r = cola.front();
        cola.pop_front();
        return r;
    }
    void CerrarMensaje() override {}
    QStringList mensajes;
    std::deque<bool> cola;
    // Yes by default: a test that sets neither this nor the queue accepts whatever the form asks.
    bool respuesta = true;
};

// Installs the answers for a test without a company.
struct ConRespuestas {
    // The member r is already built when the constructor body runs, and the destructor body runs
    // before r is destroyed, so the service never points to a dead object.
    ConRespuestas() { ui::EstablecerServicioAvisos(&r); }
    ~ConRespuestas() { ui::EstablecerServicioAvisos(nullptr); }
    Respuestas r;
};

// Keeps a copy of the global parameters and puts it back on leaving the scope, also when an ASSERT
// returns early. Tests declare it first, so it is destroyed last, after the forms built under the
// changed values.
class ConParametros {
public:
    ConParametros() : guardados(ParametrosActual()) {}
    ~ConParametros() { ParametrosActual() = guardados; }

private:
    RParametrosActual guardados;
};

// ---- prices ----

struct CasoPVP {
    const char* nombre;
    double iva, bruto, poreco, impeco;
    // Whether the eco-tax parameter is on. Off, a fixed amount of 0.50 on the article is ignored
    // and 10 at 21 % stays 12.10.
    bool ecotasa;
    // The fixed amount enters the retail price with type 2; the same article with type 1 gives the
    // plain 12.10.
    int tipoEcotasa;
    double pvp;
};
// The eco-tax is added before the VAT: (10 + 0.50) x 1.21 = 12.705, rounded to 12.71, and with 10
// % of eco-tax 11 x 1.21 = 13.31. A tariff of zero gives a retail price of zero, without the
// eco-tax on its own.
const CasoPVP kPVP[] = {
    {"21 % sin ecotasa", 21, 10, 0, 0, false, 2, 12.10},
    {"ecotasa fija incluida", 21, 10, 0, 0.50, true, 2, 12.71},
    {"ecotasa porcentual", 21, 10, 10, 0, true, 2, 13.31},
    {"ecotasa sin el parámetro", 21, 10, 0, 0.50, false, 2, 12.10},
    {"ecotasa de otro tipo", 21, 10, 0, 0.50, true, 1, 12.10},
    {"tarifa cero", 21, 0, 0, 0.50, true, 2, 0},
};

TEST(ArticulosPrecios, LaTarifaDaElPVP) {
    ConParametros par;
    ConRespuestas avisos;
    for (const CasoPVP& c : kPVP) {
        SCOPED_TRACE(c.nombre);
        // The parameters are set before the form is built, so both its construction and its
        // calculation see the values of the case.
        ParametrosActual().SiEcotasa = c.ecotasa;
        ParametrosActual().TipoEcotasa = c.tipoEcotasa;
        // A new form per case: the check that PVP1 is still 0 would mean little on a form that
        // earlier cases had written to.
        TF09 f;
        // There is no company here to read a VAT type from, so the rate goes directly into the
        // form.
        f.PorcentajeIVA = c.iva;
        f.Controles["PorEcotasa"]->SetV(c.poreco);
        f.Controles["FijoEcotasa"]->SetV(c.impeco);
        f.Controles["Precio2"]->SetV(c.bruto);
        // The argument is the number of the tariff. Only that pair, Precio2 and PVP2, is
        // recomputed.
        f.Precio1SalidaconCambio(2);
        EXPECT_DOUBLE_EQ(f.Controles["PVP2"]->V(), c.pvp);
        EXPECT_DOUBLE_EQ(f.Controles["PVP1"]->V(), 0);  // only the tariff typed
    }
    EXPECT_TRUE(avisos.r.mensajes.isEmpty());
}

// The opposite direction: from the retail price to the tariff. 12.10 / 1.21 is exactly 10.00, but
// 10.00 / 1.21 is 8.2644..., and its two-decimal form 8.26 gives back 8.26 x 1.21 = 9.9946, that
// is 9.99. Only then does the form ask for more decimals.
TEST(ArticulosPrecios, ElPVPDaLaTarifaYPideDecimalesCuandoNoVuelve) {
    ConParametros par;
    ConRespuestas avisos;
    struct Caso {
        double pvp;
        std::optional<bool> respuesta;  // none: nothing is asked
        double bruto, pvpFinal;
        int decimales;
    };
    // Accepting keeps the typed price: 8.265 x 1.21 = 10.00065, rounded to 10.00, and the form
    // notes 3 decimals. Refusing keeps two decimals and lowers the retail price to the 9.99 that
    // the tariff 8.26 really yields.
    const Caso casos[] = {
        {12.10, std::nullopt, 10.00, 12.10, 0},
        {10.00, true, 8.265, 10.00, 3},
        {10.00, false, 8.26, 9.99, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pvp);
        avisos.r.mensajes.clear();
        // Where no question is expected the answer has no effect, and the count of messages below
        // proves that none was asked.
        avisos.r.respuesta = c.respuesta.value_or(true);
        TF09 f;
        f.PorcentajeIVA = 21;
        f.Controles["PVP3"]->SetV(c.pvp);
        f.PVP1SalidaconCambio(3);
        EXPECT_DOUBLE_EQ(f.Controles["Precio3"]->V(), c.bruto);
        EXPECT_DOUBLE_EQ(f.Controles["PVP3"]->V(), c.pvpFinal);
        EXPECT_EQ(f.Controles["NDecimalesBruto"]->Ve(), c.decimales);
        EXPECT_EQ(avisos.r.mensajes.size(), c.respuesta ? 1 : 0);
        if (c.respuesta) {
            EXPECT_TRUE(avisos.r.mensajes[0].startsWith(QString::fromUtf8("Deberá utilizar mas decimales")));
            // Tariff and retail price must agree after either answer: converting the stored tariff
            // again gives the price shown.
            EXPECT_DOUBLE_EQ(f.PVPDeBruto(f.Controles["Precio3"]->V()), c.pvpFinal);
        }
    }
}

// Recomputing all tariffs rounds the value with VAT to 3 decimals first,
// typing one tariff to 4: 1.2345 gives 1.24 by the first path, 1.23 by the
// second.
TEST(ArticulosPrecios, RecalcularTodasRedondeaATresDecimales) {
    ConParametros par;
    TF09 f;
    // With no VAT the result depends on the rounding alone: 1.2345 goes to 1.235 and then 1.24
    // when all tariffs are recomputed, but stays 1.2345 and then 1.23 when one is typed.
    f.PorcentajeIVA = 0;
    f.Controles["Precio1"]->SetV(1.2345);
    f.Precio1SalidaconCambio(1);
    EXPECT_DOUBLE_EQ(f.Controles["PVP1"]->V(), 1.23);
    f.CalcularPVP();
    EXPECT_DOUBLE_EQ(f.Controles["PVP1"]->V(), 1.24);
    // Fewer decimals for the tariffs round them and recompute the retail prices.
    f.PorcentajeIVA = 21;
    // 8.265 at two decimals becomes 8.27, and 8.27 x 1.21 = 10.0067 gives 10.01. Computing from
    // the unrounded 8.265 would have given 10.00, so the tariff has to be rounded before the
    // retail price.
    f.Controles["Precio1"]->SetV(8.265);
    f.Controles["NDecimalesBruto"]->SetVe(2);
    f.NDecimalesBrutoSalidaconCambio();
    EXPECT_DOUBLE_EQ(f.Controles["Precio1"]->V(), 8.27);
    EXPECT_DOUBLE_EQ(f.Controles["PVP1"]->V(), 10.01);
}

TEST(ArticulosPrecios, EcotasaExclusivaCosteManualYPrecioDeProveedor) {
    ConRespuestas avisos;
    TF09 f;
    // Both values are filled in again on each turn, and the field being left is the one that loses
    // its value; the other keeps its own. Which of the two survives depends only on where the user
    // leaves from.
    for (const char* campo : {"PorEcotasa", "FijoEcotasa"}) {
        f.Controles["PorEcotasa"]->SetV(5);
        f.Controles["FijoEcotasa"]->SetV(0.5);
        f.Controles[campo]->OnExit(nullptr);
        EXPECT_DOUBLE_EQ(f.Controles[campo]->V(), 0) << campo;
        EXPECT_NE(f.Controles[QString(campo) == "PorEcotasa" ? "FijoEcotasa" : "PorEcotasa"]->V(), 0) << campo;
    }
    // Two equal messages, one for each field left with both values present.
    EXPECT_EQ(avisos.r.mensajes, QStringList(2, "No se puede indicar un porcentaje y un importe fijo|para el calculo "
                                                "de la ECOTASA a la vez"));
    // One of the two alone asks nothing.
    f.Controles["FijoEcotasa"]->SetV(0);
    f.Controles["PorEcotasa"]->SetV(5);
    f.Controles["PorEcotasa"]->OnExit(nullptr);
    // The messages are not cleared in this test, so a count still at 2 means this exit added none.
    EXPECT_EQ(avisos.r.mensajes.size(), 2);

    // The order matters for what follows: the loop ends in manual mode, with the gross purchase
    // price enabled, and the discount is then tried in that state.
    for (bool manual : {false, true}) {
        // An asterisk stands for yes and an empty text for no, as in the flag columns the company
        // tests fill in.
        f.Controles["SiCosteManual"]->SetText(manual ? "*" : "");
        f.SiCosteManualChange();
        // isHidden is used because this form is never shown: isVisible would be false for every
        // child of a window not on screen, while isHidden tells whether the control itself was
        // hidden.
        EXPECT_EQ(!f.Controles["PrecioCosteManual"]->isHidden(), manual);
        EXPECT_EQ(!f.Controles["PrecioCosteAut"]->isHidden(), !manual);
        EXPECT_EQ(f.Controles["PrecioBrutoCompra"]->isEnabled(), manual);
        // One "Precio Coste" in sight: the commercial report's cost says whose it is.
        int costes = 0;
        for (const char* n : {"PrecioCosteAut", "PrecioCosteManual", "PrecioCosteComerial"})
            if (!f.Controles[n]->isHidden() && f.Controles[n]->Etiqueta->text() == "Precio Coste") ++costes;
        EXPECT_EQ(costes, 1);
        EXPECT_EQ(f.Controles["PrecioCosteComerial"]->Etiqueta->text(), "Coste Inf. Comercial");
    }
    f.Controles["PrecioBrutoCompra"]->SetV(10);
    f.Controles["DescuentoCompra"]->SetV(15);
    // The purchase price is the gross one less its discount: 10 less 15 % is 8.5.
    f.PrecioBrutoCompraSalidaconCambio();
    EXPECT_DOUBLE_EQ(f.Controles["PrecioCompra"]->V(), 8.5);
}

// ---- barcodes ----

TEST(ArticulosCodigoBarras, ElCodigoGeneradoLlevaSuDigitoDeControl) {
    // 9,9,0,0,0,0,0,0,0,1,2,3 weighed 1,3,1,3...: 9 + 27 + 3 + 2 + 9 = 50, digit 0.
    EXPECT_EQ(TF09::CodigoBarrasGenerado(123), "9900000001230");
    // 99 0000000007: 9 + 27 + 21 = 57, digit 3.
    EXPECT_EQ(TF09::CodigoBarrasGenerado(7), "9900000000073");
}

// The check digit of 123456789012 weighs the digits 1,3,1,3...: the sum is 92, and 8 is missing to
// reach 100. So 1234567890128 is the right code, both when the digit is added to 12 figures and
// when it replaces a wrong last one.
TEST(ArticulosCodigoBarras, LaSalidaDelCampoCompruebaElDigito) {
    ConRespuestas avisos;
    struct Caso {
        const char* tecleado;
        bool respuesta;
        // What the field holds after the exit. Refusing the calculation keeps the code as typed,
        // while refusing to go on with a code of the wrong length empties the field.
        const char* queda;
        QStringList mensajes;
    };
    // Shared by two messages: it is the second line of the wrong-code warning and the first line
    // of the one for a code of odd length, where the second is empty.
    const QString etiquetas = "Puede que no se imprima correctamente las etiquetas del producto";
    // Refusing to correct a wrong digit brings a second warning about the labels, and so does
    // accepting a code of 5 figures. Codes with letters and codes of 14 figures pass with no
    // message.
    const Caso casos[] = {
        {"123456789012", true, "1234567890128", {QString::fromUtf8("¿Desea calcular automaticamente|el digito de control?")}},
        {"123456789012", false, "123456789012", {QString::fromUtf8("¿Desea calcular automaticamente|el digito de control?")}},
        {"1234567890120", true, "1234567890128",
         {QString::fromUtf8("Digito de control incorrecto.|¿Desea calcularlo automaticamente?")}},
        {"1234567890120", false, "1234567890120",
         {QString::fromUtf8("Digito de control incorrecto.|¿Desea calcularlo automaticamente?"),
          "El codigo de barras es incorrecto.|" + etiquetas}},
        {"1234567890128", true, "1234567890128", {}},
        {"12345", false, "", {QString::fromUtf8("Codigo de barras incorrecto.|¿Desea continuar?")}},
        {"12345", true, "12345", {QString::fromUtf8("Codigo de barras incorrecto.|¿Desea continuar?"), etiquetas + "|"}},
        {"ABC123", true, "ABC123", {}},
        {"12345678901234", true, "12345678901234", {}},
    };
    // One form serves all the cases, so each must set the field, the answer and an empty message
    // list before leaving the field.
    TF09 f;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tecleado);
        avisos.r.mensajes.clear();
        avisos.r.respuesta = c.respuesta;
        f.Controles["CodigoBarras"]->SetText(c.tecleado);
        f.CodigoBarrasExit();
        EXPECT_EQ(f.Controles["CodigoBarras"]->Text().trimmed(), c.queda);
        EXPECT_EQ(avisos.r.mensajes, c.mensajes);
    }
}

// A page that is not available is passed over in the direction of travel, which comes from
// comparing the page asked for with the one before. The skip repeats until a page is available:
// from 3 to 4 with neither lots nor kit it goes past 5 too and ends at 6.
TEST(ArticulosPaginas, LasPaginasNoDisponiblesSeSaltan) {
    struct Caso {
        int pagina, anterior;
        bool lotes, kit;
        int destino;
    };
    // Going back works the same way: 5 from 6 lands on 4 for an article with lots, and on 3 for
    // one without lots or kit. A page that needs nothing, such as 2, is returned as asked.
    const Caso casos[] = {
        {4, 3, false, false, 6}, {4, 3, false, true, 5}, {4, 5, false, false, 3}, {4, 3, true, false, 4},
        {5, 4, false, false, 6}, {5, 6, true, false, 4}, {5, 6, false, false, 3}, {5, 4, false, true, 5},
        {7, 6, false, false, 8}, {7, 8, false, false, 6}, {2, 1, false, false, 2},
    };
    // The last argument is false throughout, and with it page 7 is skipped both ways: to 8 coming
    // from 6 and to 6 coming from 8.
    for (const Caso& c : casos)
        EXPECT_EQ(TF09::PaginaSaltada(c.pagina, c.anterior, c.lotes, c.kit, false), c.destino)
            << c.pagina << " after " << c.anterior;
    TF09 f;
    f.Barra1Cuaderno(nullptr, 3);
    // The same rule through the form, which is on page 3 at this point: 4 is not available and the
    // notebook ends on 6. The next request, 5, then counts as going back from 6 and ends on 3.
    f.Barra1Cuaderno(nullptr, 4);
    EXPECT_EQ(f.Cuaderno->currentIndex(), 6);
    f.Barra1Cuaderno(nullptr, 5);
    EXPECT_EQ(f.Cuaderno->currentIndex(), 3);
}

TEST(ArticulosParametros, LosParametrosMuestranLasPartesDelFormulario) {
    ConParametros par;
    // Both values are tried, so a control that is simply never shown, or never hidden, fails on
    // one of the two turns.
    for (bool si : {false, true}) {
        SCOPED_TRACE(si);
        RParametrosActual& p = ParametrosActual();
        p.SiUtilizacionTPV = p.SiEcotasa = p.SiKIT = p.SiTrazabilidad = p.SiMultialmacen = si;
        TF09 f;
        EXPECT_EQ(!f.Controles["PVP1"]->isHidden(), si);
        EXPECT_EQ(!f.Controles["FijoEcotasa"]->isHidden(), si);
        EXPECT_EQ(!f.Controles["SiArticuloKit"]->isHidden(), si);
        EXPECT_EQ(!f.Controles["SiLotes"]->isHidden(), si);
        EXPECT_EQ(!f.Tabla3->isHidden(), si);
        // With several warehouses the minimum of the article is the sum of its warehouse lines, so
        // the field takes no typing; with a single one it is typed here.
        EXPECT_EQ(f.Controles["StockMinimo"]->isEnabled(), !si);
        // No company parameters here: the ticket discount stays hidden.
        EXPECT_TRUE(f.Controles["DtoTicket"]->isHidden());
    }
}

// ---- the form over a company ----

class Articulos : public EmpresaStock {
protected:
    void SetUp() override {
        // The file numbers are those the tests use through Tabla(n). Among them 4 holds the VAT
        // types, 11 the suppliers, 46 the volume discounts and 125 the minimum stock per
        // warehouse. A test that needs another file has to have it prepared here.
        VKT_PREPARAR(VKT_FICHEROS_STOCK, 4, 8, 11, 12, 13, 46, 125);
        ui::EstablecerServicioAvisos(&respuestas);
        // Starts from default parameters, so nothing set by an earlier test reaches this one; the
        // lines below then turn on the parts that these tests work with.
        ParametrosActual() = RParametrosActual{};
        ParametrosActual().SiMultialmacen = true;
        ParametrosActual().SiKIT = true;
        ParametrosActual().SiTrazabilidad = true;
        ParametrosActual().SiFechaCadLotes = true;
        // The company starts with no VAT type 2. A test that needs a rate inserts the type itself,
        // and the others see a new article with a rate of 0.
        ParametrosActual().TipoIVADefecto = 2;
        Almacenes({1, 2});
    }
    // The form works on the company's tables, so it has to be gone before the base class takes the
    // company down.
    void TearDown() override {
        forma.reset();
        EmpresaStock::TearDown();
    }
    // Builds the form anew. The old one is released first, because assigning directly would create
    // the second form while the first was still alive. Parameters and stored rows that the form
    // needs at start must be in place before this call.
    void Abrir() {
        forma.reset();
        forma = std::make_unique<TF09>();
        forma->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        forma->Barra1->Inicializar(false, false);
    }
    TEntrada* C(const char* n) const { return forma->Controles[n]; }
    // Acts as a user who types the code and leaves the key field: a stored article is read, and a
    // code not in use begins a new record.
    void Leer(int codigo) {
        C("Codigo")->SetVe(codigo);
        forma->Barra1->SalidaCampoClave(1, C("Codigo"));
    }
    // Adds an article through the base class and then sets one column of it. The column name is
    // put into the SQL text and the value is bound, so campo must be a literal column name.
    // Without campo only the code and the name are stored.
    void Articulo(int cod, const QString& nom, const QString& campo = {}, const QVariant& valor = {}) {
        EmpresaStock::Articulo(cod, nom);
        if (!campo.isEmpty())
            Insertar("UPDATE " + Tabla(9) + " SET " + campo + " = ? WHERE COD = ?", {valor, cod});
    }
    // Stores a lot as an incoming line of document 1, with lin_ giving each its own line number.
    // Dates are whole numbers in year, month, day order, and an expiry date of 0 means the lot
    // does not expire.
    void Lote(int art, int alm, const QString& lote, double can, int fcad, int fec = 20240101) {
        Insertar("INSERT INTO " + Tabla(56) + " (COD, LIN, ART, FEC, UNI, ALM, LOTE, FCAD) VALUES (1,?,?,?,?,?,?,?)",
                 {++lin_, art, fec, can, alm, lote, fcad});
    }
    // Reads through the company's connection and not through the form, so the checks see what was
    // really stored.
    std::vector<QVariantList> Filas(const QString& sql) { return empresa.Conexion->LeerFilas(sql); }
    // Gives warehouse, stock and minimum of each row of the form's work table, in the table's
    // order. It moves the table's cursor and leaves it at the end.
    std::vector<std::vector<double>> FilasAlmacen() {
        std::vector<std::vector<double>> r;
        db::TTablaMemoria& t = *forma->FicDetalleAlm;
        for (t.First(); !t.Eof(); t.Next())
            r.push_back({t.Valor("ALM").toDouble(), t.Valor("EXI").toDouble(), t.Valor("SMIN").toDouble()});
        return r;
    }
    QString Mensajes() const { return respuestas.mensajes.join(" // "); }

    Respuestas respuestas;
    // Declared after the answers, so it would also be destroyed before them, as the form may still
    // raise a message while closing.
    std::unique_ptr<TF09> forma;
};

TEST_P(Articulos, ExistenciasPorAlmacenYMinimosQueSeGrabanSoloSiNoSonCero) {
    // The articles have a barcode, since saving one without it asks whether to generate it.
    Articulo(7, "Tornillo", "BAR", "X7");
    Articulo(8, "Tuerca", "BAR", "X8");
    Poner({{Mov::Entrada, 7, 1, 20240101, 5}, {Mov::Entrada, 7, 2, 20240101, 3}});
    Insertar("UPDATE " + Tabla(45) + " SET NOM = 'Central' WHERE COD = 1", {});
    Insertar("INSERT INTO " + Tabla(125) + " (COD, ALM, SMIN) VALUES (7, 2, 2)", {});
    // A minimum of another article, which must survive both the save and the delete of article 7.
    Insertar("INSERT INTO " + Tabla(125) + " (COD, ALM, SMIN) VALUES (8, 1, 9)", {});
    Abrir();
    Leer(7);
    EXPECT_DOUBLE_EQ(C("Existencias")->V(), 8);
    // Warehouse 1 has no stored minimum and still gets its row, with 0. The stock of the article,
    // 8, is the sum of the two rows, 5 + 3.
    EXPECT_EQ(FilasAlmacen(), (std::vector<std::vector<double>>{{1, 5, 0}, {2, 3, 2}}));
    EXPECT_DOUBLE_EQ(C("StockMinimo")->V(), 2);
    EXPECT_EQ(forma->Tabla3->TextoCelda(0, 1).trimmed(), "Central");

    // A warehouse minimum changes the article's at once.
    forma->SeleccionarAlmacen(0);
    EXPECT_EQ(C("AlmacenDetalle")->Ve(), 1);
    C("StockMinimoDetalle")->SetV(4);
    // The new total is 4 for warehouse 1 plus 2 for warehouse 2, so 6. With the second set to 0
    // further down, 4 remains.
    forma->StockMinimoDetalleSalidaconCambio();
    EXPECT_DOUBLE_EQ(C("StockMinimo")->V(), 6);
    forma->SeleccionarAlmacen(1);
    C("StockMinimoDetalle")->SetV(0);
    forma->StockMinimoDetalleSalidaconCambio();
    EXPECT_DOUBLE_EQ(C("StockMinimo")->V(), 4);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    // Warehouse 2 went to 0, so its stored row has to disappear rather than stay with a zero. The
    // two rows left are 4 for article 7 in warehouse 1 and the one of article 8.
    auto minimos = Filas("SELECT COD, ALM, SMIN FROM " + Tabla(125) + " ORDER BY COD, ALM");
    ASSERT_EQ(minimos.size(), 2u);
    EXPECT_EQ(minimos[0].at(0).toInt(), 7);
    EXPECT_EQ(minimos[0].at(1).toInt(), 1);
    EXPECT_DOUBLE_EQ(minimos[0].at(2).toDouble(), 4);
    EXPECT_EQ(minimos[1].at(0).toInt(), 8);

    // A warehouse line without warehouse keeps no minimum.
    C("AlmacenDetalle")->SetVe(0);
    C("StockMinimoDetalle")->SetV(3);
    forma->StockMinimoDetalleSalidaconCambio();
    EXPECT_DOUBLE_EQ(C("StockMinimoDetalle")->V(), 0);

    // Deleting the article removes its minimums only.
    Leer(7);
    ASSERT_TRUE(forma->Barra1->BorradoMaestro(false)) << Mensajes().toStdString();
    minimos = Filas("SELECT COD FROM " + Tabla(125));
    ASSERT_EQ(minimos.size(), 1u);
    EXPECT_EQ(minimos[0].at(0).toInt(), 8);
    EXPECT_TRUE(Filas("SELECT COD FROM " + Tabla(9) + " WHERE COD = 7").empty());
}

TEST_P(Articulos, LotesCaducadosArticuloManualYKit) {
    Articulo(8, "Yogur", "SILOTE", "*");
    // Three lots for the three cases of expiry: past, none and far in the future. The expired one
    // still counts as stock: 4 + 2 + 1 = 7.
    Lote(8, 1, "L1", 4, 20200101);
    Lote(8, 1, "L2", 2, 0);
    Lote(8, 2, "L3", 1, 20991231);
    Articulo(9, "Portes", "ARTMAN", "*");
    // This article has a real movement of 5 units, yet the form must show no stock and no
    // warehouse rows, because the ARTMAN mark takes it out of the stock reading.
    Poner({{Mov::Entrada, 9, 1, 20240101, 5}});
    Articulo(20, "Lote regalo", "KIT", "*");
    Articulo(21, "Taza");
    Articulo(22, "Plato");
    // A kit takes 2 units of article 21 and 1 of article 22.
    Componente(20, 21, 2);
    Componente(20, 22, 1);
    Poner({{Mov::Entrada, 21, 1, 20240101, 4}, {Mov::Entrada, 21, 2, 20240101, 2}, {Mov::Entrada, 22, 1, 20240101, 3}});
    Abrir();

    Leer(8);
    EXPECT_DOUBLE_EQ(C("Existencias")->V(), 7);
    QMap<QString, QString> marcas;
    db::TTablaMemoria& l = *forma->FicDetalleLotes;
    // Gathered by lot name, so the comparison does not depend on the order of the rows.
    for (l.First(); !l.Eof(); l.Next()) marcas[l.Valor("LOTE").toString().trimmed()] = l.Valor("CADU").toString();
    EXPECT_EQ(marcas, (QMap<QString, QString>{{"L1", "CADUCADO"}, {"L2", ""}, {"L3", ""}}));
    EXPECT_TRUE(forma->Cuaderno->isTabVisible(4));

    Leer(9);
    EXPECT_DOUBLE_EQ(C("Existencias")->V(), 0);
    EXPECT_TRUE(FilasAlmacen().empty());
    EXPECT_EQ(forma->FicDetalleLotes->RecordCount(), 0);

    Leer(20);
    // 21: 6 units make 3 kits, 22: 3 units make 3 kits, all in warehouse 1 or 2.
    EXPECT_DOUBLE_EQ(forma->ExistenciasComponentes.value(21), 6);
    // These are the units of each component over both warehouses, not the kits they make: article
    // 21 has 4 + 2 = 6.
    EXPECT_DOUBLE_EQ(forma->ExistenciasComponentes.value(22), 3);
    EXPECT_TRUE(forma->Cuaderno->isTabVisible(5));
    ASSERT_NE(forma->Barra1->FicheroDetalle[2], nullptr);
    EXPECT_EQ(forma->Barra1->FicheroDetalle[2]->RecordCount(), 2);
    // The kit's grid shows each component's stock on its line.
    TTabla* kit = forma->Barra4->Grid();
    ASSERT_EQ(kit->NumeroFilas(), 2);
    // The row is recognised by the component code in column 0, so the order of the kit lines does
    // not matter. The text has a decimal comma and one decimal.
    for (int fila = 0; fila < 2; ++fila)
        EXPECT_EQ(kit->TextoCelda(fila, 3), kit->ValorCelda(fila, 0).toInt() == 21 ? "6,0" : "3,0") << fila;
}

// The stock and lot grids show work tables, which have no data file: their
// dates and quantities are shown by the columns' own formats, whichever
// columns the parameters leave in the lot grid.
TEST_P(Articulos, LasTablasDeExistenciasYLotesMuestranFechasYCantidades) {
    struct Caso {
        bool multialmacen, caducidad;
    };
    // Finds a column by its field name and gives -1 when the grid lacks it. Fixed positions would
    // not do, because the parameters decide which columns the lot grid has.
    const auto columna = [](TTabla* t, const char* campo) {
        for (const TColumn& c : t->Columns())
            if (c.FieldName == QLatin1String(campo)) return c.Index;
        return -1;
    };
    Articulo(7, "Tornillo");
    // An inventory movement: its date and its quantity must appear in the FECINV and EXIINV
    // columns, and the same 1234.5 is the current stock.
    Poner({{Mov::Inv, 7, 1, 20261227, 1234.5, 0, 1}});
    Articulo(8, "Yogur", "SILOTE", "*");
    Lote(8, 1, "L9", 1234.5, 20270315, 20261227);
    // Screenshots go to the folder named by the environment variable or, without it, to the
    // company's own folder.
    const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS", empresa.Carpeta.Ruta());
    QDir().mkpath(carpeta);
    // The test-name generator is called by hand to get the engine's name, which goes into the file
    // names so that one engine's pictures do not overwrite another's.
    const QString motor = NombreMotorPrueba(testing::TestParamInfo<MotorPrueba>(GetParam(), 0)).c_str();
    for (const Caso& caso : {Caso{true, true}, Caso{false, false}, Caso{true, false}}) {
        SCOPED_TRACE(testing::Message() << "multialmacen " << caso.multialmacen << ", caducidad " << caso.caducidad);
        // Set before Abrir, because the form is built according to these values.
        ParametrosActual().SiMultialmacen = caso.multialmacen;
        ParametrosActual().SiFechaCadLotes = caso.caducidad;
        Abrir();

        Leer(7);
        TTabla* alm = forma->Tabla3;
        // Both warehouses are listed in all three combinations, also with the multi-warehouse
        // parameter off.
        ASSERT_EQ(alm->NumeroFilas(), 2);
        EXPECT_EQ(alm->TextoCelda(0, columna(alm, "FECINV")), "27/12/2026");
        EXPECT_EQ(alm->TextoCelda(0, columna(alm, "EXI")), "1234,5");
        EXPECT_EQ(alm->TextoCelda(0, columna(alm, "EXIINV")), "1234,5");
        // A warehouse without inventory nor minimum shows them blank.
        EXPECT_EQ(alm->TextoCelda(1, columna(alm, "FECINV")), "");
        EXPECT_EQ(alm->TextoCelda(1, columna(alm, "SMIN")), "");
        // Pictures are taken only with both parameters on, so each engine writes a single file per
        // grid.
        if (caso.multialmacen && caso.caducidad) {
            forma->Cuaderno->setCurrentIndex(3);
            ASSERT_TRUE(forma->grab().save(carpeta + "/articulos_existencias_" + motor + ".png"));
        }

        Leer(8);
        TTabla* lotes = forma->Tabla5;
        ASSERT_EQ(lotes->NumeroFilas(), 1);
        bool derecha = false;
        EXPECT_EQ(lotes->TextoCelda(0, columna(lotes, "FENT")), "27/12/2026");
        EXPECT_EQ(lotes->TextoCelda(0, columna(lotes, "LOTE")).trimmed(), "L9");
        // The last argument receives whether the cell is aligned to the right, as quantities must
        // be.
        EXPECT_EQ(lotes->TextoCelda(0, columna(lotes, "EXI"), &derecha), "1234,5");
        EXPECT_TRUE(derecha);
        // The expiry column exists only when its parameter is on; otherwise the search gives -1.
        EXPECT_EQ(columna(lotes, "FCAD") >= 0, caso.caducidad);
        if (caso.caducidad) {
            EXPECT_EQ(lotes->TextoCelda(0, columna(lotes, "FCAD")), "15/03/2027");
        }
        if (caso.multialmacen && caso.caducidad) {
            forma->Cuaderno->setCurrentIndex(4);
            ASSERT_TRUE(forma->grab().save(carpeta + "/articulos_lotes_" + motor + ".png"));
        }
    }
}

TEST_P(Articulos, ComponentesDeKitRechazados) {
    Articulo(20, "Lote regalo", "KIT", "*");
    Articulo(23, "Otro lote", "KIT", "*");
    Articulo(24, "Descatalogado", "NOACT", "*");
    Articulo(25, "Cuchara");
    Abrir();
    Leer(20);
    struct Caso {
        int componente;
        bool respuesta;
        int queda;
        QString mensaje;
    };
    // The kit itself and another kit are rejected outright: the answer is yes and the field still
    // ends at 0. For an inactive article the answer decides: no leaves 0 and yes leaves 24.
    const Caso casos[] = {
        {20, true, 0, "el articulo no puede componerse a si mismo|"},
        {23, true, 0, "No se indicar un articulo kit como composicion de otro|"},
        {24, false, 0, QString::fromUtf8("El artículo seleccionado no se encuentra activo|¿Desea seleccionarlo de todos modos?")},
        {24, true, 24, QString::fromUtf8("El artículo seleccionado no se encuentra activo|¿Desea seleccionarlo de todos modos?")},
        {25, true, 25, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.componente);
        respuestas.mensajes.clear();
        respuestas.respuesta = c.respuesta;
        C("ArticuloKit")->SetVe(c.componente);
        // This is the check that runs when the component changes; a rejected code is replaced by 0
        // in the field.
        forma->ArticuloKitSalidaconCambio();
        EXPECT_EQ(C("ArticuloKit")->Ve(), c.queda);
        EXPECT_EQ(respuestas.mensajes, c.mensaje.isEmpty() ? QStringList() : QStringList{c.mensaje});
    }
}

TEST_P(Articulos, LineasDeProveedor) {
    Articulo(7, "Tornillo", "BAR", "X7");
    Insertar("INSERT INTO " + Tabla(11) + " (COD, NOM) VALUES (5, 'Activo')", {});
    Insertar("INSERT INTO " + Tabla(11) + " (COD, NOM, NOACT) VALUES (6, 'De baja', '*')", {});
    // Supplier 8 is the only one with a line for the article at the start, at 7.5.
    Insertar("INSERT INTO " + Tabla(11) + " (COD, NOM) VALUES (8, 'Habitual')", {});
    Insertar("INSERT INTO " + Tabla(27) + " (ART, PRO, PRE, REF1) VALUES (7, 8, 7.5, 'H-1')", {});
    Abrir();
    Leer(7);
    // The supplier and the component are typed, never numbered by the bar.
    EXPECT_EQ(C("Proveedor")->Ve(), 0);
    EXPECT_EQ(C("ArticuloKit")->Ve(), 0);
    EXPECT_TRUE(respuestas.mensajes.isEmpty()) << Mensajes().toStdString();
    // A supplier that has a line opens it.
    C("Proveedor")->SetVe(8);
    forma->ProveedorExit();
    EXPECT_DOUBLE_EQ(C("PrecioCompra")->V(), 7.5);
    EXPECT_EQ(C("ReferenciaProveedor1")->Text().trimmed(), "H-1");
    // An inactive supplier is asked about.
    respuestas.respuesta = false;
    C("Proveedor")->SetVe(6);
    // Here the change is what counts, not the exit: the supplier's state is checked when the code
    // changes, and a refusal returns the field to 0.
    forma->ProveedorSalidaconCambio();
    EXPECT_EQ(C("Proveedor")->Ve(), 0);
    EXPECT_EQ(respuestas.mensajes.value(0).section('|', 0, 0), "El proveedor seleccionado no se encuentra activo");
    // A new supplier with automatic costs is stored at once, without prices.
    respuestas.mensajes.clear();
    C("Proveedor")->SetVe(5);
    // The change comes first and the exit after it, as when leaving the field: the first accepts
    // the supplier and the second opens or stores its line.
    forma->ProveedorSalidaconCambio();
    EXPECT_TRUE(respuestas.mensajes.isEmpty());
    forma->ProveedorExit();
    ASSERT_NE(forma->Barra1->FicheroDetalle[1], nullptr);
    // The line of supplier 8 and the new one of supplier 5, already in the detail before anything
    // is saved.
    EXPECT_EQ(forma->Barra1->FicheroDetalle[1]->RecordCount(), 2);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    auto filas = Filas("SELECT ART, PRO, PRE FROM " + Tabla(27) + " ORDER BY PRO");
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].at(1).toInt(), 5);
    // Ordered by supplier, the first row is the new one. Its price is 0, so the 7.5 shown earlier
    // for supplier 8 was not carried over to it.
    EXPECT_DOUBLE_EQ(filas[0].at(2).toDouble(), 0);
    EXPECT_DOUBLE_EQ(filas[1].at(2).toDouble(), 7.5);
}

TEST_P(Articulos, DescuentosPorVolumenNumeradosYGrabados) {
    Articulo(7, "Tornillo", "BAR", "X7");
    Abrir();
    Leer(7);
    forma->Barra6->NuevoDetalle(false);
    EXPECT_EQ(C("DescuentoLinea")->Ve(), 1);
    C("DescuentoDesde")->SetV(10);
    C("DescuentoHasta")->SetV(50);
    C("DescuentoPorcentaje")->SetV(5);
    // Leaving the last field of the line stores it and opens the next, so the number goes from 1
    // to 2.
    forma->Barra6->SalidaCampoDetalle(C("DescuentoPorcentaje"), true);
    EXPECT_EQ(C("DescuentoLinea")->Ve(), 2);
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    const auto filas = Filas("SELECT ART, LIN, INI, FIN, POR FROM " + Tabla(46));
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].at(0).toInt(), 7);
    EXPECT_EQ(filas[0].at(1).toInt(), 1);
    EXPECT_DOUBLE_EQ(filas[0].at(4).toDouble(), 5);
}

TEST_P(Articulos, CodigoDeBarrasRepetidoOfreceElOtroArticulo) {
    Articulo(1, "Primero", "BAR", "8410000000001");
    Articulo(2, "Segundo", "BAR", "X2");
    Abrir();
    // The same clash with both answers: no stays on article 2, yes reads article 1.
    for (bool si : {false, true}) {
        SCOPED_TRACE(si);
        Leer(2);
        respuestas.mensajes.clear();
        respuestas.respuesta = si;
        C("CodigoBarras")->SetText("8410000000001");
        forma->CodigoBarrasSalidaconCambio();
        EXPECT_EQ(respuestas.mensajes,
                  QStringList{QString::fromUtf8("Existe otro Articulo con el el condigo de barras indicado|¿Desea "
                                                "Acceder al artículo?")});
        EXPECT_EQ(C("Codigo")->Ve(), si ? 1 : 2);
        EXPECT_EQ(C("Nombre")->Text().trimmed(), si ? "Primero" : "Segundo");
        // The field shows the same code either way, for different reasons: after a no it is what
        // was typed, after a yes it is the barcode of article 1.
        EXPECT_EQ(C("CodigoBarras")->Text().trimmed(), "8410000000001");
        // Drops the unsaved change, so the next turn reads article 2 again with its own barcode.
        forma->Barra1->NuevoMaestro();
    }
    // Its own barcode and a free one ask nothing.
    Leer(1);
    respuestas.mensajes.clear();
    // Article 1 finds its own barcode in the table, which must not count as a repeated one.
    forma->CodigoBarrasSalidaconCambio();
    C("CodigoBarras")->SetText("X9");
    forma->CodigoBarrasSalidaconCambio();
    EXPECT_TRUE(respuestas.mensajes.isEmpty());
}

TEST_P(Articulos, GrabarPideNombreOfreceCodigoDeBarrasEImprimeLaFicha) {
    int impresa = 0;
    // The handler takes the place of the printed card and notes the article's code. It holds a
    // reference to a local variable, so it has to be withdrawn before the test ends.
    RegistrarFicha(TF09::NumeroFormulario, [&impresa](int a) { impresa = a; });
    Abrir();
    // A new record takes the default VAT type; the company has no such type,
    // so no rate comes with it.
    forma->Barra1->NuevoMaestro();
    EXPECT_EQ(C("TipoIVA")->Ve(), 2);
    EXPECT_DOUBLE_EQ(forma->PorcentajeIVA, 0);

    C("Codigo")->SetVe(123);
    forma->Barra1->SalidaCampoClave(1, C("Codigo"));
    // Without a name the save fails and nothing is written, as the next line confirms.
    EXPECT_FALSE(forma->Barra1->Grabacion());
    EXPECT_TRUE(Filas("SELECT COD FROM " + Tabla(9)).empty());

    C("Nombre")->SetText("Nuevo");
    respuestas.mensajes.clear();
    // The queue holds one yes, for the barcode question; a further question would get the default
    // answer.
    respuestas.cola = {true};
    // Function 8 saves the article and then prints its card, so one call covers the question, the
    // stored row and the printing.
    forma->Barra1->OnFuncion(forma->Barra1, 8);
    EXPECT_EQ(respuestas.mensajes.value(0),
              QString::fromUtf8("¿Desea que el programa genere automáticamente|el codigo de Barras"));
    EXPECT_EQ(impresa, 123);
    EXPECT_FALSE(forma->Listado);
    auto filas = Filas("SELECT BAR FROM " + Tabla(9) + " WHERE COD = 123");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0].at(0).toString().trimmed(), "9900000001230");
    RegistrarFicha(TF09::NumeroFormulario, nullptr);

    // Refusing the barcode saves the article without one and prints nothing.
    impresa = 0;
    forma->Barra1->NuevoMaestro();
    C("Codigo")->SetVe(124);
    forma->Barra1->SalidaCampoClave(1, C("Codigo"));
    C("Nombre")->SetText("Sin barras");
    respuestas.cola = {false};
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    filas = Filas("SELECT BAR FROM " + Tabla(9) + " WHERE COD = 124");
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_TRUE(filas[0].at(0).toString().trimmed().isEmpty());
    EXPECT_EQ(impresa, 0);
}

TEST_P(Articulos, GeneracionMasivaCancelableQueConservaLoHecho) {
    Articulo(1, "Uno");
    Articulo(2, "Dos", "BAR", "X2");
    Articulo(3, "Tres");
    Articulo(4, "Cuatro");
    Abrir();
    // Reads the stored barcodes in order of article code, so position 0 belongs to article 1.
    const auto barras = [this] {
        QStringList r;
        for (const QVariantList& f : Filas("SELECT BAR FROM " + Tabla(9) + " ORDER BY COD"))
            r << f.at(0).toString().trimmed();
        return r;
    };
    const QString b1 = TF09::CodigoBarrasGenerado(1), b3 = TF09::CodigoBarrasGenerado(3),
                  b2 = TF09::CodigoBarrasGenerado(2), b4 = TF09::CodigoBarrasGenerado(4);
    // Refusing the first question changes nothing.
    respuestas.cola = {false};
    forma->BotonTODOSCBClick();
    EXPECT_EQ(barras(), (QStringList{"", "X2", "", ""}));

    // Only the articles without a barcode, cancelled at the second one.
    QStringList progreso;
    // Called with a line of text for each article handled; returning true cancels the process.
    // Here that happens on the second call.
    forma->ActualizarProgreso = [&progreso](const QString& linea) {
        progreso << linea;
        return progreso.size() == 2;
    };
    respuestas.mensajes.clear();
    // The first answer starts the process. The second, a no, limits it to articles without a
    // barcode, so article 2 is passed over and keeps X2.
    respuestas.cola = {true, false};
    forma->BotonTODOSCBClick();
    EXPECT_EQ(progreso, (QStringList{"Articulo: Uno", "Articulo: Tres"}));
    // The article at which the process was cancelled is still completed: article 3 has its code
    // and article 4, not reached, has none.
    EXPECT_EQ(barras(), (QStringList{b1, "X2", b3, ""}));
    EXPECT_EQ(respuestas.mensajes.last(), "Proceso terminado|");

    // Every article, to the end.
    forma->ActualizarProgreso = [](const QString&) { return false; };
    // A yes to the second question includes the articles that already have a barcode, so X2 is
    // replaced as well.
    respuestas.cola = {true, true};
    forma->BotonTODOSCBClick();
    EXPECT_EQ(barras(), (QStringList{b1, b2, b3, b4}));
}

TEST_P(Articulos, ElTipoDeIVADaElPorcentajeYRecalculaLosPVP) {
    // The start and end dates are 0, and the rate of the first period still applies: 21 and a
    // surcharge of 5.2.
    Insertar("INSERT INTO " + Tabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1, REC1) VALUES (2, 'General', 0, 0, 21, 5.2)", {});
    Insertar("INSERT INTO " + Tabla(4) + " (COD, NOM, FINI1, FFIN1, IVA1, REC1) VALUES (3, 'Reducido', 0, 0, 10, 1.4)", {});
    Articulo(7, "Tornillo", "IVA", 2);
    Insertar("UPDATE " + Tabla(9) + " SET PRE1 = 10, PVP1 = 12.1 WHERE COD = 7", {});
    Abrir();
    Leer(7);
    EXPECT_DOUBLE_EQ(forma->PorcentajeIVA, 21);
    EXPECT_DOUBLE_EQ(forma->PorcentajeRecargo, 5.2);
    C("TipoIVA")->SetVe(3);
    // The change of type recomputes the retail prices from the tariffs: 10 plus 10 % is 11, where
    // the stored price was 12.1.
    forma->TipoIVASalidaconCambio();
    EXPECT_DOUBLE_EQ(forma->PorcentajeIVA, 10);
    EXPECT_DOUBLE_EQ(C("PVP1")->V(), 11);

    // A new article comes with the rate of the VAT type it proposes (2, the
    // default), kept as proposed: its retail price carries the VAT at once.
    forma->Barra1->NuevoMaestro();
    EXPECT_EQ(C("TipoIVA")->Ve(), 2);
    EXPECT_DOUBLE_EQ(forma->PorcentajeIVA, 21);
    EXPECT_DOUBLE_EQ(forma->PorcentajeRecargo, 5.2);
    C("Precio1")->SetV(10);
    forma->Precio1SalidaconCambio(1);
    EXPECT_DOUBLE_EQ(C("PVP1")->V(), 12.1);
    // Read again, a stored article keeps the retail price it was saved with.
    Insertar("UPDATE " + Tabla(9) + " SET PRE2 = 10, PVP2 = 10 WHERE COD = 7", {});
    Leer(7);
    // The stored pair is 10 and 10, though a 21 % VAT would make it 12.1: reading an article must
    // not recompute its prices.
    EXPECT_DOUBLE_EQ(C("PVP2")->V(), 10);
}

// Enter after "Referencia" goes on to the article's fields, never to the
// bar-code buttons beside it; the computed costs, which take no typing,
// show the platform's disabled look.
TEST_P(Articulos, IntroTrasLaReferenciaYLosCostesCalculadosDesactivados) {
    Abrir();
    // Keyboard focus needs an active window; without it focusWidget could be null and the keys
    // would reach nothing.
    forma->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(forma.get()));
    forma->Barra1->NuevoMaestro();
    C("RefProveedor")->Foco();
    // The key goes to the widget that holds the focus, which may be an editor inside the control
    // and not the control itself.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    EXPECT_EQ(qobject_cast<QPushButton*>(foco), nullptr) << foco->objectName().toStdString();
    // From the list the keys go on to "Datos Generales", its first field.
    ASSERT_TRUE(QTest::qWaitFor([&] { return forma->Cuaderno->currentIndex() == 1; }, 2000));
    // isAncestorOf is false for the widget itself, so the case where the field holds the focus
    // directly is checked apart.
    EXPECT_TRUE(C("Familia")->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == C("Familia"));
    // On another page, into that page.
    forma->Barra1Cuaderno(nullptr, 3);
    C("RefProveedor")->Foco();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return C("Ubicacion")->isAncestorOf(QApplication::focusWidget()); }, 2000));
    EXPECT_EQ(forma->Cuaderno->currentIndex(), 3);
    for (const char* n : {"PrecioCosteAut", "PrecioMedioAut"}) {
        SCOPED_TRACE(n);
        auto* caja = C(n)->findChild<QLineEdit*>();
        ASSERT_NE(caja, nullptr);
        EXPECT_FALSE(C(n)->isEnabled());
        // The colour is compared with the application's own palette, not with a fixed value, so
        // the check holds under any theme whose disabled and active backgrounds differ.
        EXPECT_EQ(caja->palette().color(QPalette::Disabled, QPalette::Base),
                  QApplication::palette(caja).color(QPalette::Disabled, QPalette::Base));
        EXPECT_NE(caja->palette().color(QPalette::Disabled, QPalette::Base),
                  C("Nombre")->findChild<QLineEdit*>()->palette().color(QPalette::Active, QPalette::Base));
    }
}

TEST_P(Articulos, LaBusquedaAvanzadaLeeElArticuloElegido) {
    Articulo(1, "Uno");
    Articulo(2, "Dos");
    Abrir();
    // The search is a static member shared by all the forms, so the previous one is kept and put
    // back at the end.
    const auto guardada = TF09::BusquedaAvanzada;
    // First 2, which is read, and then 0, which stands for nothing chosen: article 2 has to stay
    // on screen.
    for (int elegido : {2, 0}) {
        TF09::BusquedaAvanzada = [elegido] { return elegido; };
        forma->Barra1->OnFuncion(forma->Barra1, 6);
        EXPECT_EQ(C("Codigo")->Ve(), 2);
        EXPECT_EQ(C("Nombre")->Text().trimmed(), "Dos");
    }
    // The fourth filter image runs the same search.
    TF09::BusquedaAvanzada = [] { return 1; };
    forma->FiltrarArticulos(4);
    EXPECT_EQ(C("Nombre")->Text().trimmed(), "Uno");
    // Image 4 opens the search and is not a filter: the list stays on filter 1.
    EXPECT_EQ(forma->FiltroActual(), 1);
    TF09::BusquedaAvanzada = guardada;
}

// F12 in the name opens the list of the articles' codes and the one chosen
// is read; in a plain field F12 opens nothing.
TEST_P(Articulos, F12EnElNombreAbreLaListaDeCodigosYLeeElElegido) {
    Articulo(1, "Uno");
    Articulo(2, "Dos");
    Abrir();
    std::vector<TEntradaConsulta*> listas;
    const auto antes = TEntradaConsulta::VentanaConsulta;
    // Replaces the list window: it notes which control asked for it and answers with code 2, as if
    // the user had chosen that row.
    TEntradaConsulta::VentanaConsulta = [&](TEntradaConsulta& c, DatosVentanaConsulta& d) {
        listas.push_back(&c);
        d.CodigoLeido = 2;
    };
    C("CodigoBarras")->Foco();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    // The barcode field has no list, so F12 there must not reach the replaced window.
    EXPECT_TRUE(listas.empty());
    C("Nombre")->Foco();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F12);
    // Put back before the checks, because an ASSERT that returned earlier would leave a function
    // holding references to locals that no longer exist.
    TEntradaConsulta::VentanaConsulta = antes;
    ASSERT_EQ(listas.size(), 1u);
    // The key was pressed in the name, but the list opened is the one of the code field.
    EXPECT_EQ(listas[0], forma->Controles.Consulta(QStringLiteral("Codigo")));
    EXPECT_EQ(C("Codigo")->Ve(), 2);
    EXPECT_EQ(C("Nombre")->Text().trimmed(), "Dos");
}

TEST_P(Articulos, LaListaEmpiezaConLosActivos) {
    Articulo(1, "Activo");
    Articulo(2, "Baja", "NOACT", "*");
    Abrir();
    // Takes the codes from the rows the grid shows, so it sees the filter's effect and not the
    // content of the table.
    const auto codigos = [this] {
        QList<int> r;
        for (int i = 0; i < forma->Barra1->Grid()->NumeroFilas(); ++i)
            r << forma->Barra1->Grid()->ValorCelda(i, 0).toInt();
        return r;
    };
    EXPECT_EQ(codigos(), QList<int>{1});
    // The filter images on the list's page.
    auto* inactivos = forma->findChild<QLabel*>("BotonNoActivos");
    ASSERT_NE(inactivos, nullptr);
    QTest::mouseClick(inactivos, Qt::LeftButton);
    EXPECT_EQ(codigos(), QList<int>{2});
    // Filter 1 shows the active articles, 2 the inactive ones and 3 both.
    EXPECT_EQ(forma->FiltroActual(), 2);
    forma->FiltrarArticulos(3);
    EXPECT_EQ(codigos(), (QList<int>{1, 2}));
}

// With every part the parameters can show and without them: the list with
// its filter images, the photo, the stock, lot, kit, supplier, discount and
// shop grids and the header's bar-code buttons and observations picture
// stand whole on their panels, over none of the fields.
TEST_P(Articulos, LasPiezasDeCadaPaginaNoTapanLosCampos) {
    for (bool si : {true, false}) {
        SCOPED_TRACE(si);
        RParametrosActual& p = ParametrosActual();
        p.SiUtilizacionTPV = p.SiEcotasa = p.SiKIT = p.SiTrazabilidad = p.SiMultialmacen = p.SiFechaCadLotes =
            p.PresupuestoConFotoGen = p.VentasConMemo = si;
        Abrir();
        // Pages that depend on the article, such as lots and kit, are hidden with no article read,
        // so they are shown by force to be measured. Page 0 is the list.
        for (int i = 1; i < forma->Cuaderno->count(); ++i) forma->Cuaderno->setTabVisible(i, true);
        forma->GraficoObservaciones->show();
        // Pending layout events are handled first, so that positions and sizes are the final ones
        // when the overlaps are checked.
        QApplication::processEvents();
        test::PiezasSinSolapar(C("Codigo")->parentWidget(), forma->Controles, "header");
        test::PaginasSinSolapar(forma->Cuaderno, forma->Controles);
    }
}

TEST_P(Articulos, SeCapturaParaRevision) {
    Articulo(7, "Tornillo", "BAR", "X7");
    Poner({{Mov::Entrada, 7, 1, 20240101, 5}});
    Abrir();
    Leer(7);
    const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS", empresa.Carpeta.Ruta());
    QDir().mkpath(carpeta);
    // The list and the first three pages of the article; the file name carries the page and the
    // engine, so no picture replaces another.
    for (int pagina : {0, 1, 2, 3}) {
        forma->Cuaderno->setCurrentIndex(pagina);
        const QString f = carpeta + QStringLiteral("/articulos_%1_%2.png").arg(pagina).arg(
                                        NombreMotorPrueba(testing::TestParamInfo<MotorPrueba>(GetParam(), 0)).c_str());
        ASSERT_TRUE(forma->grab().save(f)) << f.toStdString();
    }
}

// A scanner whose driver hangs, crashes or reads nothing for ever in the
// middle of the page: the message comes within the scan's limits and says
// which, the name typed and the photo shown stay on the form, the record is
// as it was; the next scan, on a working device, fills the photo and the
// save stores both.
TEST_P(Articulos, UnEscanerQueNoRespondeDejaLaFichaYSuFotoComoEstaban) {
    // Stored without a barcode, so the save at the end asks about it and takes the default yes.
    Articulo(7, "Tornillo");
    CarpetaTemporal adjuntos;
    empresa.App->RutaImagenes = adjuntos.Ruta() + "\\";
    empresa.App->RutaTemporales = adjuntos.Ruta();
    // The stored photo is small, 40 x 30, so that its size alone tells it from a scanned page.
    QImage guardada(40, 30, QImage::Format_RGB32);
    guardada.fill(Qt::blue);
    ASSERT_TRUE(guardada.save(adjuntos.Fichero("EMP_ART_7.JPG"), "JPG"));
    CarpetaTemporal sane;
    EscribirBytes(sane.Fichero("dll.conf"), "test\n");
    EscribirBytes(sane.Fichero("test.conf"),
                  "number_of_devices 1\nmode Color\ndepth 8\nresolution 50.0\ntest-picture \"Color pattern\"\n"
                  "geometry_min 0.0\ngeometry_max 200.0\ngeometry_quant 1.0\ntl_x 0.0\ntl_y 0.0\nbr_x 80.0\n"
                  "br_y 100.0\nresolution_min 1.0\nresolution_max 1200.0\nresolution_quant 1.0\n");
    // SANE reads its configuration from this folder, which names only its test backend: a
    // simulated device, with no scanner needed.
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(sane.Ruta()));
    Abrir();
    Leer(7);
    auto* foto = dynamic_cast<TImagen*>(forma->Foto);
    ASSERT_TRUE(foto);
    // The read shows the photo the article was stored with.
    ASSERT_FALSE(foto->Vacia());
    // A copy of the picture as read, against which the form is compared after every failed scan.
    const QImage antes = foto->Imagen();
    // An edit not yet saved, which a failed scan must neither lose nor write to the table.
    C("Nombre")->SetText("Tornillo largo");
    // A hung or crashed driver ends at the silence limit; one whose reads
    // succeed with nothing at the silence limit too, or at the overall
    // limit when that comes first.
    const struct {
        const char* Fallo;
        // Both limits are in seconds. A Maximo of 0 sets no overall limit, and the silence limit
        // is then the one that ends the scan.
        int Silencio, Maximo;
        const char* Mensaje;
    } casos[] = {
        {"cuelga", 2, 0, "El escáner no responde|Compruebe que está encendido y conectado"},
        {"revienta", 2, 0, "El escáner no responde|Compruebe que está encendido y conectado"},
        {"vacio", 2, 0, "El escáner no responde|Compruebe que está encendido y conectado"},
        {"vacio", 60, 2, "El escáner no responde|No ha terminado la página en 2 segundos"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.Fallo) + " " + std::to_string(c.Maximo));
        device::EstablecerProgramaEscaner({}, c.Silencio, c.Maximo);
        respuestas.mensajes.clear();
        // The variable is set just around the scan, so the failure cannot reach a later one.
        qputenv("VKT_ESCANER_FALLO", c.Fallo);
        QElapsedTimer reloj;
        reloj.start();
        foto->EscanearImagen();
        const qint64 ms = reloj.elapsed();
        qunsetenv("VKT_ESCANER_FALLO");
        // The shorter of the limits in force plus 3 seconds of margin: 2 + 3 = 5 in all four
        // cases, also in the last, where the silence limit is 60 but the overall one is 2.
        EXPECT_LT(ms, (std::min(c.Silencio, c.Maximo ? c.Maximo : c.Silencio) + 3) * 1000);
        EXPECT_EQ(respuestas.mensajes, QStringList{QString::fromUtf8(c.Mensaje)});
        EXPECT_EQ(foto->Imagen(), antes);
        // A failed scan must not mark the photo as changed, or a later save would treat it as a
        // new one.
        EXPECT_FALSE(foto->Modificado);
        EXPECT_FALSE(foto->Vacia());
        EXPECT_EQ(C("Nombre")->Text(), "Tornillo largo");
        EXPECT_EQ(Filas("SELECT NOM FROM " + Tabla(9) + " WHERE COD = 7").at(0).at(0).toString().trimmed(),
                  "Tornillo");
    }

    device::EstablecerProgramaEscaner({}, 0);
    respuestas.mensajes.clear();
    foto->EscanearImagen();
    EXPECT_EQ(Mensajes(), "");
    EXPECT_TRUE(foto->Modificado);
    // The new photo is recognised by its size, which differs from the 40 x 30 of the stored one.
    EXPECT_NE(foto->Imagen().size(), antes.size());
    const QSize escaneada = foto->Imagen().size();
    ASSERT_TRUE(forma->Barra1->Grabacion()) << Mensajes().toStdString();
    EXPECT_EQ(Filas("SELECT NOM FROM " + Tabla(9) + " WHERE COD = 7").at(0).at(0).toString().trimmed(),
              "Tornillo largo");
    // Sizes are compared and not pixels, because JPG is lossy and the saved picture need not match
    // point by point.
    EXPECT_EQ(QImage(adjuntos.Fichero("EMP_ART_7.JPG")).size(), escaneada);
    // The form cleared for the next article holds no photo; the article
    // read again shows the scanned one.
    EXPECT_TRUE(foto->Vacia());
    EXPECT_FALSE(foto->Modificado);
    Leer(7);
    EXPECT_FALSE(foto->Vacia());
    EXPECT_EQ(foto->Imagen().size(), escaneada);
    // The scanner limits and the environment variable belong to the whole process, so they are
    // reset for the tests that follow.
    device::EstablecerProgramaEscaner({}, 0);
    qunsetenv("SANE_CONFIG_DIR");
}

// A stored photo that cannot be decoded is said when the article is read,
// and the article stays on screen with its data; the next article read has
// no photo of the one before.
TEST_P(Articulos, UnaFotoIlegibleSeAvisaYElArticuloSeLeeIgual) {
    Articulo(7, "Tornillo");
    Articulo(8, "Tuerca");
    CarpetaTemporal adjuntos;
    empresa.App->RutaImagenes = adjuntos.Ruta() + "\\";
    empresa.App->RutaTemporales = adjuntos.Ruta();
    // Plain text under the photo's file name: the file exists and opens, but it cannot be decoded.
    EscribirBytes(adjuntos.Fichero("EMP_ART_7.JPG"), "no es una imagen");
    QImage buena(20, 10, QImage::Format_RGB32);
    buena.fill(Qt::red);
    ASSERT_TRUE(buena.save(adjuntos.Fichero("EMP_ART_8.JPG"), "JPG"));
    Abrir();
    auto* foto = dynamic_cast<TImagen*>(forma->Foto);
    ASSERT_TRUE(foto);
    // The article with a good photo is read first, so a picture left over from it would show when
    // the unreadable one is read next.
    Leer(8);
    EXPECT_FALSE(foto->Vacia());
    respuestas.mensajes.clear();
    Leer(7);
    EXPECT_TRUE(Mensajes().contains("No se ha podido leer el documento adjunto del registro")) << Mensajes().toStdString();
    EXPECT_EQ(C("Nombre")->Text().trimmed(), "Tornillo");
    EXPECT_TRUE(foto->Vacia());
    // Not only reported as empty: no picture of article 8 remains in the control either.
    EXPECT_TRUE(foto->Imagen().isNull());
}

// Runs the TEST_P cases above for the engines the macro lists; parameterised tests need such an
// instantiation to run.
VKT_MOTORES(Articulos);

}  // namespace
