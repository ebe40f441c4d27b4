// Customer orders and purchase orders on designed models: the layout file of
// the model lies in the program folder, the runner records what reached the
// page on the recording backend and takes a copy of the rows on the designed
// models' data connection when the output runs.
#include <gtest/gtest.h>

#include <QDir>
#include <memory>

#include "EmpresaCompras.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "printing/DisenoConfigurable.h"
#include "printing/PedidoDisenado.h"
#include "rules/ModelosImpresion.h"

using namespace vkt;
using namespace vkt::test;

namespace {

std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// The rest of the element keeps its defaults; the tests here only need a page to have a component
// of that name and kind.
report::TElemento Componente(report::TipoElemento tipo, const QString& nombre, const QString& texto = {}) {
    report::TElemento e;
    e.Tipo = tipo;
    e.Nombre = nombre;
    e.Texto = texto;
    return e;
}
constexpr auto kTexto = report::TipoElemento::Texto;

// Both directions share this fixture: the base gives the purchase helpers, LineaPedido adds the
// customer side, and Imprimir and ImprimirCompra print order 1 of 2024 of their kind.
class PedidoDisenado : public EmpresaCompras {
protected:
    void SetUp() override {
        EmpresaCompras::SetUp();
        if (IsSkipped()) return;
        auto m = std::make_unique<MotorConFilas>([] { return Conexion6().DataSet; }, true);
        motor = m.get();
        EstablecerMotorModelos(std::move(m));
        // Article 7 is on all the lines LineaPedido adds, and this barcode is what a row must show
        // in CODBAR.
        Insertar("UPDATE " + Tabla(9) + " SET BAR = ? WHERE COD = 7", {"8412345678905"});
    }
    // The layout file of model `numero`: its reports, the layout code and the
    // components of each report's page.
    void Modelo(int numero, int codigo, const QStringList& informes = {"Unico"},
                const std::vector<report::TElemento>& componentes = {}) {
        // Written to the one file of that model number, so a second call replaces the design, code
        // and reports included. Each report gets its own page with the same components.
        report::TProyectoModelos p;
        p.Codigo = codigo;
        for (const QString& n : informes) {
            report::TInformeModelo i;
            i.Nombre = n;
            i.Paginas.emplace_back();
            i.Paginas.back().Nombre = "Pagina1";
            i.Paginas.back().Elementos = componentes;
            p.Informes.push_back(i);
        }
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(numero)));
    }
    void LineaPedido(int codigo, int lin, const QString& des, double can = 2, double pre = 10) {
        // DES holds only the first 50 characters and DESEXT the whole text, so a longer
        // description shows which of the two is printed. With no discount, net and gross are both
        // can * pre.
        EmpresaImpresion::Fila(43, "ANO, COD, LIN, ART, DES, DESEXT, IVA, CAN, PREBRU, PORDTO, TOT, IMPBRU, CLI",
                               {2024, codigo, lin, 7, des.left(50), des, 1, can, pre, 0, can * pre, can * pre, 42});
    }
    void Imprimir(int modelo, bool valorado = true, bool banco = false) {
        // Messages are not cleared here; a test that reads the first one clears them itself.
        motor->Operaciones.clear();
        motor->Filas.clear();
        if (banco)
            ImprimirPedidoDisenadoBanco(2024, 1, valorado, modelo, report::Salida::Impresora, {}, {}, {});
        else
            ImprimirPedidoDisenado(2024, 1, valorado, modelo, report::Salida::Impresora, {}, {}, {});
    }
    void ImprimirCompra(int modelo, bool banco = false) {
        motor->Operaciones.clear();
        motor->Filas.clear();
        if (banco)
            ImprimirPedidoCompraDisenadoBanco(2024, 1, modelo, report::Salida::Impresora, {}, {}, {});
        else
            ImprimirPedidoCompraDisenado(2024, 1, modelo, report::Salida::Impresora, {}, {}, {});
    }
    // Row n (from 1) as "FIELD=value" of its filled fields other than LIN.
    QStringList Llenos(size_t n) const {
        QStringList r;
        // The order of this list, not of the row, fixes the result, so tests can slice it: article
        // fields are 0 to 3, DES is 4 and the figures begin at 5 when all of these are filled.
        for (const char* c : {"ART", "CODBAR", "REFPRO", "MED", "DES", "CAND", "PRED", "DTOD", "TOTD", "SIMMOD", "CAN",
                              "PRE", "DTO", "IVA", "REC", "TOT", "SIMMON", "IMPBRU", "DESEXT"}) {
            const QString v = motor->Filas.at(n - 1).value(c);
            if (!v.isEmpty()) r << QString(c) + "=" + v;
        }
        return r;
    }
    QStringList Columna(const char* campo) const {
        QStringList r;
        for (const FilaImpresa& f : motor->Filas) r << f.value(campo);
        return r;
    }
    // 92 characters, over the 50 of DES and over two rows of 40, so at that width it takes at
    // least three.
    static QString Larga() {
        return "Tornillo hexagonal de acero inoxidable con arandela plana y tuerca autoblocante de seguridad";
    }
};

// The layout code decides rows per page, spacers and description width.
TEST_P(PedidoDisenado, CodigoDeDisenoReparteLasFilas) {
    struct Caso {
        bool compra;
        int codigo;
        int lineas;
        size_t filas;           // rows written
        int vaciasTrasPagina;  // spacer rows after the first full page (-1: none there)
    };
    // Codes 0 and 1 write one row for each line. The others fill whole pages: 32 lines on pages of
    // 30 with 5 spacers give 30 + 5 + 30 = 65 rows, and 30 purchase lines on pages of 28 with 2
    // spacers give 58.
    const Caso casos[] = {{false, 25000401, 3, 25, -1},
                          {false, 30050402, 32, 30 + 5 + 30, 30},
                          {false, 1, 3, 3, -1},
                          {false, 0, 2, 2, -1},
                          {true, 28 * 1000000 + 2 * 10000 + 401, 30, 28 + 2 + 28, 28},
                          {true, 1, 3, 3, -1}};
    Pedido(1);
    Compra(1);
    // Lines now in both tables. Each case tops them up to 32 and then cuts back to its own count,
    // so only the missing ones are inserted: after the first case 3 remain and 4 to 32 are added.
    int hechas = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << c.codigo << (c.compra ? " compra" : " pedido"));
        for (; hechas < 32; ++hechas) {
            LineaPedido(1, hechas + 1, QString("Linea %1").arg(hechas + 1));
            LineaCompra(1, hechas + 1, QString("Linea %1").arg(hechas + 1));
        }
        // Tables 24 and 43 hold the purchase and customer order lines; cutting both keeps the one
        // counter true for the two.
        for (int f : {24, 43}) Insertar("DELETE FROM " + Tabla(f) + " WHERE LIN > ?", {c.lineas});
        hechas = c.lineas;
        Modelo(120, c.codigo);
        c.compra ? ImprimirCompra(120) : Imprimir(120);
        ASSERT_EQ(motor->Filas.size(), c.filas) << S(avisos.Mensajes);
        // The low codes put the description in DESEXT and leave DES empty; the others wrap it into
        // DES.
        const QStringList des = Columna(c.codigo <= 1 ? "DESEXT" : "DES");
        EXPECT_EQ(des.value(0), "Linea 1");
        EXPECT_EQ(des.value(c.lineas > 1 ? 1 : 0), c.lineas > 1 ? "Linea 2" : "Linea 1");
        if (c.vaciasTrasPagina > 0) {
            const int l = c.vaciasTrasPagina;
            EXPECT_EQ(des.value(l - 1), QString("Linea %1").arg(l));
            EXPECT_EQ(motor->Filas.at(size_t(l)).size(), 1u);  // only the key
            EXPECT_EQ(des.value(l + (c.compra ? 2 : 5)), QString("Linea %1").arg(l + 1));
        }
        if (c.codigo <= 1) EXPECT_TRUE(Columna("DES").join("").isEmpty());
        EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora Unico"});
    }
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoDisenado, CodigoIncompletoAvisaYNoImprime) {
    Pedido(1);
    LineaPedido(1, 1, "Tuerca");
    // The first code gives rows but no description width, the second a width but no rows. Either
    // gap stops the print.
    const std::pair<int, const char*> casos[] = {
        {5000000, "No se ha indicado el nº caracteres de descripción del impreso"},
        {401, "No se ha indicado el nº de Lineas de detalle del impreso"}};
    for (const auto& [codigo, aviso] : casos) {
        avisos.Mensajes.clear();
        Modelo(120, codigo);
        Imprimir(120);
        EXPECT_TRUE(Ops("Ejecutar").isEmpty());
        EXPECT_TRUE(avisos.Mensajes.value(0).startsWith(QString::fromUtf8(aviso))) << S(avisos.Mensajes);
    }
}

// A three-row description: the "D" fields with the article on row 1, the
// plain fields on row 3; regime 2 of the customer prints the surcharge.
TEST_P(PedidoDisenado, DescripcionEnTresFilas) {
    Pedido(1);
    LineaPedido(1, 1, Larga(), 2, 10);
    Modelo(120, 25000401);
    // Sets every customer, as there is no WHERE; regime 2 is what fills REC further down.
    Insertar("UPDATE " + Tabla(10) + " SET REGFIS = 2", {});
    ParametrosActual().VentasConMemo = ParametrosActual().ComprasConMemo = true;
    Imprimir(120);
    ASSERT_EQ(motor->Filas.size(), 25u) << S(avisos.Mensajes);
    const QStringList uno = Llenos(1), dos = Llenos(2), tres = Llenos(3);
    // Index 4, the first piece of the description, is left to the joined check below.
    EXPECT_EQ(uno.mid(0, 4), QStringList({"ART=7", "CODBAR=8412345678905", "REFPRO=T-7", "MED=caja"}));
    EXPECT_EQ(uno.mid(5), QStringList({"CAND=2", "PRED=10,00", "TOTD=20,00", "SIMMOD=€"}));
    // A middle row has only its piece of text: figures go on the first and last rows.
    ASSERT_EQ(dos.size(), 1) << S(dos);
    EXPECT_TRUE(dos[0].startsWith("DES="));
    EXPECT_EQ(tres.mid(1), QStringList({"CAN=2", "PRE=10,00", "IVA=21", "REC=5,2", "TOT=20,00", "SIMMON=€",
                                        "IMPBRU=20,00"}));
    // The whole description, wrapped at 40.
    QString junto;
    for (int i = 1; i <= 3; ++i) {
        const QString d = motor->Filas.at(size_t(i - 1)).value("DES");
        EXPECT_LE(d.size(), 40);
        // simplified drops spaces at the ends of a piece, so joining with one space gives back the
        // original only if no word was cut, lost or repeated.
        junto += (i > 1 ? " " : "") + d.simplified();
    }
    EXPECT_EQ(junto, Larga());

    // The same on a purchase order: no gross amount, no surcharge.
    Compra(1);
    LineaCompra(1, 1, Larga(), 2, 10);
    // With both reports in the project, the one named PedidoCompra is printed and Unico is passed
    // over.
    Modelo(121, 25000401, {"Unico", "PedidoCompra"});
    ImprimirCompra(121);
    ASSERT_EQ(motor->Filas.size(), 25u) << S(avisos.Mensajes);
    EXPECT_EQ(Llenos(1).mid(5), QStringList({"CAND=2", "PRED=10,00", "TOTD=20,00", "SIMMOD=€"}));
    EXPECT_EQ(Llenos(3).mid(1), QStringList({"CAN=2", "PRE=10,00", "IVA=21", "TOT=20,00", "SIMMON=€"}));
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora PedidoCompra"});
    EXPECT_TRUE(Errores().isEmpty()) << S(avisos.Mensajes);
}

TEST_P(PedidoDisenado, RegimenFiscalDecideIvaYRecargo) {
    Pedido(1);
    LineaPedido(1, 1, "Tuerca");
    Modelo(120, 25000401);
    // Regimes 0 and 1 print VAT alone, 2 adds the 5,2 surcharge, and 3 prints neither.
    const std::tuple<int, const char*, const char*> casos[] = {
        {0, "21", ""}, {1, "21", ""}, {2, "21", "5,2"}, {3, "", ""}};
    for (const auto& [regimen, iva, rec] : casos) {
        SCOPED_TRACE(regimen);
        Insertar("UPDATE " + Tabla(10) + " SET REGFIS = ?", {regimen});
        Imprimir(120);
        ASSERT_FALSE(motor->Filas.empty());
        EXPECT_EQ(motor->Filas[0].value("IVA"), iva);
        EXPECT_EQ(motor->Filas[0].value("REC"), rec);
    }
}

// Unvalued: no footer band, the "Det" texts blanked, no figures but the
// quantities.
TEST_P(PedidoDisenado, SinValorarOcultaElPie) {
    Pedido(1);
    LineaPedido(1, 1, "Tuerca");
    Modelo(120, 25000401);
    Imprimir(120, false);
    EXPECT_TRUE(Ops("OcultarBanda").contains("OcultarBanda BandaPie"));
    EXPECT_FALSE(Ops("OcultarBanda").contains("OcultarBanda BandaPieSinValorar"));
    // Nothing follows the equals sign: the labels whose names begin with Det are blanked in one
    // call.
    EXPECT_TRUE(Ops("AsignarTextosPrefijo").contains("AsignarTextosPrefijo Det*="));
    // The description fits in one row, so the first and last row are the same and both CAND and
    // CAN land on it.
    EXPECT_EQ(Llenos(1).mid(4), QStringList({"DES=Tuerca", "CAND=2", "CAN=2"}));
    EXPECT_TRUE(TextosDe("EtiTotal").isEmpty());

    Imprimir(120, true);
    EXPECT_TRUE(Ops("OcultarBanda").contains("OcultarBanda BandaPieSinValorar"));
    EXPECT_FALSE(Ops("OcultarBanda").contains("OcultarBanda BandaPie"));
    EXPECT_EQ(TextosDe("EtiTotal"), QStringList{"121,00"});
    EXPECT_EQ(TextosDe("TitTxtTotal"), QStringList{"TOTAL PEDIDO"});
}

// A single VAT row goes to slot 2 when the page has its label there.
TEST_P(PedidoDisenado, UnaFilaDeIvaEnLaSegunda) {
    Pedido(1);
    LineaPedido(1, 1, "Tuerca");
    Compra(1);
    LineaCompra(1, 1, "Tuerca");
    // Both labels stand on one page: the customer print looks for the plain name, the purchase
    // print for the one with Compras.
    Modelo(120, 25000401, {"Unico"}, {Componente(kTexto, "EtiBaseIva2"), Componente(kTexto, "EtiComprasBaseIva2")});
    Imprimir(120);
    EXPECT_EQ(TextosDe("EtiBaseIva2"), QStringList{"100,00"});
    EXPECT_EQ(TextosDe("TituloPorIva2"), QStringList{"IVA 21%"});
    EXPECT_TRUE(TextosDe("EtiBaseIva1").isEmpty());
    ParametrosActual().ComprasConIVA = true;
    ImprimirCompra(120);
    EXPECT_EQ(TextosDe("EtiComprasBaseIva2"), QStringList{"100,00"});
    EXPECT_EQ(TextosDe("EtiComprasTituloPorIva2"), QStringList{"IVA 21%"});
    EXPECT_EQ(TextosDe("EtiComprasTotal"), QStringList{"121,00"});
    EXPECT_TRUE(TextosDe("EtiComprasBaseIva1").isEmpty());
}

// Purchases without VAT print only the order's total; with it, sum and rows.
TEST_P(PedidoDisenado, PieDeComprasSegunElIva) {
    Compra(1);
    LineaCompra(1, 1, "Tuerca");
    Modelo(120, 1);
    for (bool conIva : {false, true}) {
        SCOPED_TRACE(conIva);
        ParametrosActual().ComprasConIVA = conIva;
        ImprimirCompra(120);
        EXPECT_EQ(TextosDe("EtiComprasTotal"), QStringList{"121,00"});
        EXPECT_EQ(TextosDe("EtiComprasSuma").size(), conIva ? 1 : 0);
        // One of two label groups is blanked on each print: PieComprasTituloSinIVA with VAT,
        // PieComprasSinIVA without.
        EXPECT_EQ(Ops("AsignarTextosPrefijo").contains(conIva ? "AsignarTextosPrefijo PieComprasTituloSinIVA*="
                                                              : "AsignarTextosPrefijo PieComprasSinIVA*="),
                  true);
        EXPECT_EQ(TextosDe("EtiComprasFPagoDescripcion"), QStringList{"Contado"});
        // A purchase print hides these four bands with or without VAT.
        for (const char* b : {"BandaPie", "BandaPieSinValorar", "BandaPieRetencion", "BandaPieFacturas"})
            EXPECT_TRUE(Ops("OcultarBanda").contains(QString("OcultarBanda ") + b)) << b;
    }
}

// Model 129: the customer's account as an IBAN in groups of four.
TEST_P(PedidoDisenado, BancoConElIbanAgrupado) {
    Insertar("UPDATE " + Tabla(6) + " SET IMP = 1", {});
    Insertar("UPDATE " + Tabla(10) + " SET CCC = ?", {"ES9121000418450200051332"});
    Pedido(1);
    LineaPedido(1, 1, "Tuerca");
    Modelo(129, 25000401, {"Pedido"});
    Imprimir(129, true, true);
    EXPECT_EQ(TextosDe("EtiCCCFormato"), QStringList{"ES91 2100 0418 4502 0005 1332"});
    // The first 14 and last 4 characters of the account stay readable, and the 6 between them
    // become asterisks.
    EXPECT_EQ(TextosDe("EtiFPagoCCCAsteriscos"), QStringList{"Contado - IBAN: ES912100041845******1332"});
    EXPECT_TRUE(TextosDe("EtiPiePedCCC").isEmpty());
    EXPECT_TRUE(TextosDe("EtiTotalMasMoneda").isEmpty());
    // The plain design prints the account under its own labels.
    Imprimir(129, true, false);
    EXPECT_EQ(TextosDe("EtiPiePedCCCConTitulo"), QStringList{"IBAN: ES9121000418450200051332"});
    EXPECT_EQ(TextosDe("EtiTotalMasMoneda"), QStringList{"121,00 €"});
    EXPECT_TRUE(TextosDe("EtiCCCFormato").isEmpty());
}

// A model without the unit's report nor "Unico" prints nothing and says
// nothing.
TEST_P(PedidoDisenado, SinInformeNoImprime) {
    Pedido(1);
    LineaPedido(1, 1, "Tuerca");
    Modelo(120, 25000401, {"Albaran"});
    Imprimir(120);
    EXPECT_TRUE(Ops("Ejecutar").isEmpty());
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

// TEST_P bodies run only for an instantiated suite, so the tests above depend on this line.
VKT_MOTORES(PedidoDisenado);

}  // namespace
