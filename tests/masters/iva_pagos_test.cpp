// VAT types with their rate periods, payment methods and bank accounts over a
// company on desktop tables and on Firebird.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "data/TablasMemoria.h"
#include "masters/TF04.h"
#include "masters/FormasPago.h"

#include <QComboBox>
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraPruebaComun.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;

namespace {

using Avisos = test::AvisosFormulario;

// Periods (start, end, VAT, surcharge) and whether they may be saved.
struct Caso {
    const char* que;
    PeriodosIVA p;
    bool correcto;
};
// Dates are yyyymmdd numbers and 0 means not set. A lone rated period may go undated, but once two
// are rated each needs dates: {0, 0, 21, 5.2} passes alone and fails beside 18 % for 20100101 to
// 20120831. An unrated period may carry neither a date nor a surcharge.
const Caso kCasos[] = {
    {"exempt, nothing set", {}, true},
    {"one rated period without dates", {{{0, 0, 21, 5.2}}}, true},
    {"two rated, one without dates", {{{20100101, 20120831, 18, 4}, {0, 0, 21, 5.2}}}, false},
    {"two rated with dates", {{{20100101, 20120831, 18, 4}, {20120901, 0, 21, 5.2}}}, true},
    {"unrated with a surcharge", {{{0, 0, 21, 0}, {0, 0, 0, 1}}}, false},
    {"unrated with a date", {{{0, 0, 21, 0}, {20200101, 0, 0, 0}}}, false},
    {"rated with zero surcharge", {{{20200101, 0, 10, 0}}}, true},
};

TEST(IVA, LosPeriodosSeComprueban) {
    for (const Caso& c : kCasos) EXPECT_EQ(TF04::PeriodosCorrectos(c.p), c.correcto) << c.que;
    // The first period has no end, so from 20120901 on both cover a day. The result is a
    // zero-based index: 20110101 falls only in period 0, and 20000101 lies before both and gives
    // -1.
    const PeriodosIVA dos{{{20100101, 0, 18, 4}, {20120901, 0, 21, 5.2}}};
    EXPECT_EQ(TF04::PeriodoVigente(dos, 20240101), 1);  // both cover today: the later one
    EXPECT_EQ(TF04::PeriodoVigente(dos, 20110101), 0);
    EXPECT_EQ(TF04::PeriodoVigente(dos, 20000101), -1);
}

class IvaPagos : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        // GTEST_SKIP returns from SetUp, so no table is made and the test body does not run when
        // the engine cannot be prepared; the reason goes to the report.
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // The table takes its columns from the form's own field list, so a field added to the form
        // reaches the test table without a change here.
        empresa.CrearTabla(4, ColumnasFichero(TF04::Campos(), 1));
        for (const DefTablaPequena& t : FormulariosPago()) empresa.CrearTabla(t.Fichero, ColumnasFichero(t.Campos, 1));
        // The payment types the payment methods' grid names.
        empresa.CrearTabla(5, ColumnasFichero(TablaPequena(5)->Campos, 1));
    }
    test::EmpresaPrueba empresa;
    Avisos avisos;
};

TEST_P(IvaPagos, UnTipoDeIVAGuardaSuPeriodoVigenteYRechazaPeriodosMalFormados) {
    TF04 f;
    // A fixed day keeps the period in force independent of the date of the run; on 20240601 it is
    // the second one, open since 20120901.
    f.Hoy = 20240601;
    f.show();
    f.Barra1->Inicializar(false, false);
    f.Controles["Codigo"]->SetValor(1);
    // The key is set and left before the other fields are filled. Further down the same two calls,
    // with code 1 already saved, bring the record back into the form.
    f.Barra1->SalidaCampoClave(1, f.Controles["Codigo"]);
    f.Controles["Nombre"]->SetValor("General");
    f.Controles["FechaIni1"]->SetVf(20100101);
    f.Controles["FechaFin1"]->SetVf(20120831);
    f.Controles["Iva1"]->SetV(18);
    f.Controles["Iva2"]->SetV(21);  // rated, no dates, beside another rated period
    // The refusal has to leave no trace: the save returns false, the message is shown and EMP004
    // stays empty.
    EXPECT_FALSE(f.Barra1->Grabacion());
    EXPECT_TRUE(avisos.mensajes.contains("Fecha y Porcentajes incorrectos"));
    EXPECT_TRUE(empresa.Conexion->LeerFilas("SELECT COD FROM EMP004").empty());
    // The refused form keeps what was typed, so a start date for period 2 is enough to make it
    // valid. Its end stays 0, which counts as open.
    f.Controles["FechaIni2"]->SetVf(20120901);
    f.Controles["Recargo2"]->SetV(5.2);
    ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
    // These four columns hold the period in force on Hoy, not the first one: start 20120901, end
    // 0, 21 % and 5.2 %.
    const auto fila = empresa.Conexion->LeerFilas("SELECT FIGRID, FFGRID, IGRID, RGRID FROM EMP004 WHERE COD = 1").at(0);
    EXPECT_EQ(fila[0].toInt(), 20120901);
    EXPECT_EQ(fila[1].toInt(), 0);
    EXPECT_DOUBLE_EQ(fila[2].toDouble(), 21);
    EXPECT_DOUBLE_EQ(fila[3].toDouble(), 5.2);

    // A start date after the end date is emptied with its message.
    f.Controles["Codigo"]->SetValor(1);
    f.Barra1->SalidaCampoClave(1, f.Controles["Codigo"]);
    // Confirms that the record was loaded. With an empty end date the start date set below would
    // not be later than it, and the check would prove nothing.
    ASSERT_EQ(f.Controles["FechaFin1"]->Vf(), 20120831);
    avisos.mensajes.clear();
    f.Controles["FechaIni1"]->SetVf(20130101);
    // The exit handler is called by hand after the value is set. 20130101 is later than 20120831,
    // so the field goes back to 0.
    f.Controles["FechaIni1"]->OnSalidaconCambio(nullptr);
    EXPECT_EQ(f.Controles["FechaIni1"]->Vf(), 0);
    EXPECT_EQ(avisos.mensajes, QStringList{"La Fecha de Inicio no puede ser mayor que la fecha final"});
}

TEST_P(IvaPagos, LasCuentasBancariasSeListanConSuIBANAgrupadoYSuBanco) {
    // Stands in for the bank list: file 913 is a table in memory with the single bank 2100, any
    // other number gives null. The caller owns the table it receives.
    empresa.App->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
        if (n != 913) return nullptr;
        auto t = CrearTablaMemoria(QString(), "I_COD*,S40_NOM");
        t->Open();
        t->AnadirFila({2100, "CAIXABANK"});
        return t;
    };
    for (const DefTablaPequena& t : FormulariosPago()) {
        SCOPED_TRACE(t.Titulo);
        TFormularioTabla f(t);
        f.show();
        f.Barra1->Inicializar(false, false);
        avisos.mensajes.clear();
        f.Controles["Codigo"]->SetValor(1);
        f.Barra1->SalidaCampoClave(1, f.Controles["Codigo"]);
        // Only the code is filled in, so each form must refuse to save until it has a name.
        EXPECT_FALSE(f.Barra1->Grabacion());
        EXPECT_EQ(avisos.mensajes, QStringList{"Faltan datos para grabar registro"});
        f.Controles["Nombre"]->SetValor("Uno");
        // Typed as 20 digits, without country or check digits; the grid text expected below starts
        // with ES91.
        if (t.Fichero == 7) f.Controles["IBAN"]->SetValor("21000418450200051332");
        if (t.Fichero == 6) f.Controles["Dias10"]->SetValor(300);
        ASSERT_TRUE(f.Barra1->Grabacion()) << avisos.mensajes.join("|").toStdString();
    }
    EXPECT_EQ(empresa.Conexion->LeerFilas("SELECT FP10 FROM EMP006 WHERE COD = 1").at(0).at(0).toInt(), 300);
    // Read back from the table and not from the form, so the grid cases work on what was really
    // stored.
    const QString guardada = empresa.Conexion->LeerFilas("SELECT CCC FROM EMP007 WHERE COD = 1").at(0).at(0).toString();
    struct Columna {
        int n;
        QString cuenta, esperado;
    };
    // Column 3 groups the account in fours, with a shorter last group when the length asks for it
    // (22 characters end in "00"). Column 4 gives the bank's name, here found through 2100, and is
    // empty for the German account and for no account. Column 2 is left as it was.
    const Columna columnas[] = {
        {3, guardada, "ES91 2100 0418 4502 0005 1332"},
        {4, guardada, "CAIXABANK"},
        {3, "DE89370400440532013000", "DE89 3704 0044 0532 0130 00"},
        {4, "DE89370400440532013000", ""},
        {4, "", ""},
        {2, guardada, "sin cambio"},
    };
    for (const Columna& c : columnas) {
        // The preset text tells a column that was left alone from one that was emptied.
        QString texto = "sin cambio";
        ComponerIBAN(c.n, c.cuenta, texto);
        EXPECT_EQ(texto, c.esperado) << c.n << " " << c.cuenta.toStdString();
    }
}

// The drop-down boxes of a payment method offer the options of their lists.
TEST_P(IvaPagos, LasListasDeLaFormaDePagoOfrecenSusOpciones) {
    // Both lists are set before the form is built, because the boxes are read straight after its
    // construction, without show().
    empresa.App->Opciones[27] = {QString(), "Al contado", "Recibo domiciliado"};
    empresa.App->Opciones[9] = {QString(), "Domiciliación bancaria", "Transferencia bancaria"};
    TFormularioTabla f(FormulariosPago()[0]);
    // The form is taken by position; this stops the test if another one comes first in the list.
    ASSERT_EQ(FormulariosPago()[0].Fichero, 6);
    struct {
        const char* campo;
        QStringList opciones;
    } casos[] = {{"MedioPagoFacturaE", {"", "Al contado", "Recibo domiciliado"}},
                 {"Impresion", {"", "Domiciliación bancaria", "Transferencia bancaria"}}};
    for (const auto& c : casos) {
        QComboBox* caja = f.Controles[c.campo]->ComboBox;
        ASSERT_NE(caja, nullptr) << c.campo;
        QStringList ofrecidas;
        for (int i = 0; i < caja->count(); ++i) ofrecidas << caja->itemText(i);
        EXPECT_EQ(ofrecidas, c.opciones) << c.campo;
    }
}

TEST(CuentasBancarias, LaSubcuentaCortaSeCompletaConLosDigitosDeLaContabilidad) {
    TAplicacion app;
    Avisos avisos;
    // The rule services are shared by the whole program, so a copy is kept and put back at the
    // end. The checks in the loop are EXPECTs, which do not return early and so let the test reach
    // that line.
    const ServiciosReglasDef antes = ServiciosReglas();
    struct Caso {
        const char* que;
        std::function<int()> digitos;
        QString escrita, queda;
        bool aviso;
    };
    const auto ocho = [] { return 8; };
    // The number of digits can be missing in three ways: 0, an exception, or an empty
    // std::function, which would throw if called. Each must leave the account as typed and show
    // the message.
    const Caso casos[] = {
        {"linked, 8 digits", ocho, "572.3", "57200003", false},
        {"no accounting parameters", [] { return 0; }, "572.3", "572.3", true},
        {"the parameters cannot be read", []() -> int { throw db::ErrorBD("sin fichero"); }, "572.3", "572.3", true},
        {"no accounting link", nullptr, "572.3", "572.3", true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        ServiciosReglas().DigitosContables = c.digitos;
        // Pads between the two parts around the dot up to 8 digits: "572.3" gives "572" and "3",
        // the rest becomes "00003" and the account 57200003.
        ServiciosReglas().CompletarCuenta = [](const QString& t) {
            const int punto = int(t.indexOf('.'));
            const QString prefijo = t.left(punto), resto = t.mid(punto + 1);
            return prefijo + resto.rightJustified(8 - int(prefijo.size()), '0');
        };
        avisos.mensajes.clear();
        TFormularioTabla f(FormulariosPago()[1]);
        DisponerCuentasBancarias(f, true);
        TEntrada* cuenta = f.Controles["CuentaContable"];
        cuenta->SetText(c.escrita);
        cuenta->OnSalidaconCambio(cuenta);
        EXPECT_EQ(cuenta->Text().trimmed(), c.queda);
        // The whole list is compared, so the linked case also proves that no message appeared.
        EXPECT_EQ(avisos.mensajes, c.aviso ? QStringList{QString::fromUtf8(
                                                 "No existe contabilidad relacionada para obtener nº de digitos contables")}
                                           : QStringList{});
    }
    ServiciosReglas() = antes;
}

// Each TEST_P of the fixture runs once per engine; the plain TESTs above run once.
INSTANTIATE_TEST_SUITE_P(Motores, IvaPagos,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
