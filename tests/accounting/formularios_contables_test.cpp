// The two forms of the accounting link on an offscreen screen: the transfer
// of customers and suppliers into the chart and the expense concepts.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include "accounting/ContabPrueba.h"
#include "accounting/Contabilidad.h"
#include "accounting/TF44.h"
#include "accounting/TF87.h"
#include "comun/AvisosPrueba.h"
#include "controls/Entrada.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The bars' own files: the types of customer (3), a button bar only, and the
// expense concepts (39).
void CrearTablasFormularios(EmpresaPrueba& empresa) {
    using T = db::TipoDato;
    empresa.CrearTabla(3, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
    empresa.CrearTabla(39, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("CTA", T::Texto, 10)});
}

class Formularios : public ConContabilidad {
protected:
    void SetUp() override {
        ConContabilidad::SetUp();
        // A skip in the base SetUp only returns from that function, so the missing connection has
        // to be tested here before the rest of the setup goes on.
        if (!con) return;
        // The service keeps a pointer to a member of the fixture, hence the reset in TearDown
        // before that member is destroyed.
        ui::EstablecerServicioAvisos(&avisos);
        RegistrarFormulariosContabilidad();
        CrearTablasFormularios(empresa);
    }
    void TearDown() override { ui::EstablecerServicioAvisos(nullptr); }
    AvisosAnotados avisos;
};

TEST_P(Formularios, LasOpcionesAbrenSusVentanas) {
    for (auto [opcion, titulo] : {std::pair{87, "Traspaso de Clientes y Proveedores"},
                                  std::pair{44, "Introducción de Conceptos de gastos"}}) {
        // The caller owns the created form, and the smart pointer destroys it at the end of each
        // pass.
        std::unique_ptr<QWidget> w(CrearFormulario(opcion));
        ASSERT_TRUE(w) << opcion;
        w->show();
        QApplication::processEvents();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titulo));
        EXPECT_TRUE(w->isVisible()) << opcion;
    }
    EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join("; ").toStdString();
}

// The transfer needs the accounting database and its digits: without them it
// says so and closes as it opens.
TEST_P(Formularios, TraspasoSinDigitosOSinContabilidadSeCierra) {
    con->Ejecutar("UPDATE CON012 SET DIG = 0 WHERE COD = 1");
    // The digits stay at 0 in both passes, yet the second expects only the connection message: a
    // missing connection is reported alone, without the complaint about the digits.
    for (bool conectada : {true, false}) {
        empresa.App->ExisteAplicacion[8] = conectada;
        avisos.Lineas.clear();
        // QPointer turns null if the form deletes itself on closing, so both the visibility check
        // and the delete below work whether or not the object still exists.
        QPointer<QWidget> f = new TF87;
        f->show();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(!f || !f->isVisible()) << conectada;
        delete f.data();
        EXPECT_EQ(avisos.Lineas, QStringList({conectada ? "Deberá indicar en parametros de contabilidad el Nº de digitos|"
                                                        : "No se puede conectar con contabilidad|"}));
    }
    empresa.App->ExisteAplicacion[8] = true;
}

// Customers by their own account or 430 and the code, suppliers by 400; a
// code too long for the digits is skipped and named; a second run leaves the
// same chart.
TEST_P(Formularios, TraspasoDosVecesDejaElMismoPlan) {
    using T = db::TipoDato;
    for (int f : {10, 11})
        empresa.CrearTabla(f, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("CTA", T::Texto, 12),
                               Columna("NIF", T::Texto, 14), Columna("DIR", T::Texto, 40), Columna("POS", T::Entero),
                               Columna("POB", T::Texto, 30), Columna("PRO", T::Texto, 30), Columna("TEL", T::Texto, 20),
                               Columna("NOMCOM", T::Texto, 40)});
    // Each row is one case for choosing the account. Empty and "0" both mean no own account, so
    // customer 2 becomes 430 and 2, or 43000002. An own account is completed: 4300099 gives
    // 43000099, and 4300000012 gives 43000012 because leading zeros in the rest do not count. In
    // 4300123456 the rest is 123456, six digits where 8 minus 3 leaves room for five, so it is
    // skipped; code 123456 fails the same way.
    const struct {
        int fichero, cod;
        const char *nom, *cta;
    } filas[] = {{10, 1, "Uno", ""}, {10, 2, "Dos", "0"}, {10, 3, "Tres", "4300099"}, {10, 4, "Completa", "4300000012"},
                 {10, 5, "Completa larga", "4300123456"}, {10, 123456, "Largo", ""},
                 {11, 7, "Proveedor Siete", ""}};
    for (const auto& r : filas)
        empresa.Conexion->Ejecutar(QString("INSERT INTO %1 (COD, NOM, CTA, POS) VALUES (?, ?, ?, 28013)")
                                       .arg(empresa.App->NombreTabla(r.fichero)),
                                   {r.cod, r.nom, r.cta});
    TF87 f;
    f.show();
    QApplication::processEvents();
    ASSERT_TRUE(f.isVisible()) << avisos.Lineas.join("; ").toStdString();
    // Function 1 runs the transfer; with neither box ticked it must write no sub-account.
    f.Barra1Funcion(1);
    EXPECT_EQ(Cuantas("CON415"), 0) << "nothing ticked";
    // An asterisk is the ticked value of these boxes.
    f.Clientes->SetValor("*");
    f.Proveedores->SetValor("*");
    std::vector<std::vector<QVariantList>> planes;
    // The chart is read after each run, so the second copy shows whether rewriting existing
    // sub-accounts alters or duplicates them.
    for (int vez = 0; vez < 2; ++vez) {
        f.Barra1Funcion(1);
        planes.push_back(con->Tabla(415, "COD, GRU, SUB, CTA, NOM, POS, TIP", "COD"));
    }
    // Seven rows less the two skipped leave five; the assertion also guards the comparisons that
    // follow.
    ASSERT_EQ(planes[0].size(), 5u);
    EXPECT_EQ(planes[0], planes[1]);
    QStringList cuentas;
    for (const auto& r : planes[0]) cuentas << r[0].toString().trimmed() + "/" + r[4].toString().trimmed();
    // Rows come ordered by account, which puts the supplier's 400 ahead of the customers' 430.
    EXPECT_EQ(cuentas, QStringList({"40000007/Proveedor Siete", "43000001/Uno", "43000002/Dos", "43000012/Completa",
                                    "43000099/Tres"}));
    // Two entries after two runs mean that the list starts afresh with each run instead of
    // accumulating.
    EXPECT_EQ(f.Omitidas, QStringList({QString::fromUtf8("Cliente 5: La cuenta 4300123456 excede los dígitos contables"),
                                       QString::fromUtf8("Cliente 123456: La cuenta 430123456 excede los dígitos "
                                                         "contables")}));
    EXPECT_TRUE(avisos.Lineas.last().contains("Cliente 123456"));
    // The parents are created once and shared: group 4 for all five sub-accounts, and subgroups 40
    // and 43.
    EXPECT_EQ(Cuantas("CON411"), 1);
    EXPECT_EQ(Cuantas("CON412"), 2);
}

// A user without the save right on the chart's sub-accounts: nothing is
// transferred and the message says why.
TEST_P(Formularios, TraspasoSinDerechoNoGraba) {
    using T = db::TipoDato;
    for (int f : {10, 11})
        empresa.CrearTabla(f, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("CTA", T::Texto, 12),
                               Columna("NIF", T::Texto, 14), Columna("DIR", T::Texto, 40), Columna("POS", T::Entero),
                               Columna("POB", T::Texto, 30), Columna("PRO", T::Texto, 30), Columna("TEL", T::Texto, 20),
                               Columna("NOMCOM", T::Texto, 40)});
    empresa.Conexion->Ejecutar(QString("INSERT INTO %1 (COD, NOM, CTA) VALUES (1, 'Uno', '')").arg(empresa.App->NombreTabla(10)));
    TF87 f;
    f.show();
    QApplication::processEvents();
    // The right is withdrawn once the form is already open, so the refusal has to come from the
    // run itself and not from the opening.
    SinDerecho(8415);
    f.Clientes->SetValor("*");
    // Cleared so that the list compared below holds nothing but the refusal.
    avisos.Lineas.clear();
    f.Barra1Funcion(1);
    EXPECT_EQ(avisos.Lineas, QStringList({AvisoSinGrabar()}));
    EXPECT_EQ(Cuantas("CON415"), 0);
}

// The account typed short or full-length is expanded to the digits; one
// whose rest is too long for them stays as typed, with the message.
TEST_P(Formularios, ConceptosCompletanLaCuenta) {
    TF44 f;
    f.show();
    QApplication::processEvents();
    // The account field shows because this fixture has an accounting database.
    EXPECT_TRUE(f.SubCuentaContable->isVisible());
    // Keyboard focus needs an active window, so this comes before the typing.
    f.activateWindow();
    // With 8 digits the rest may fill five places: 4300000012 has a rest of 12 and shrinks to
    // 43000012, whereas 629123456 has a rest of 123456 and is left alone.
    for (auto [tecleada, queda] : {std::pair{"43012", "43000012"}, std::pair{"62900000", "62900000"},
                                   std::pair{"4300000012", "43000012"}, std::pair{"629123456", "629123456"}}) {
        f.SubCuentaContable->Edicion->setFocus();
        // Selecting everything makes the typed keys replace the account left by the previous case.
        f.SubCuentaContable->Edicion->selectAll();
        QTest::keyClicks(f.SubCuentaContable->Edicion, tecleada);
        // Return confirms the entry, and the completed account is expected in the field straight
        // afterwards.
        QTest::keyClick(f.SubCuentaContable->Edicion, Qt::Key_Return);
        EXPECT_EQ(f.SubCuentaContable->Text(), queda) << tecleada;
    }
    // A single message for four entries: the three accounts that fit are completed silently. The
    // bar separates the two lines of the message.
    EXPECT_EQ(avisos.Lineas, QStringList({"La cuenta 629123456 excede los dígitos contables|La cuenta "
                                          "indicada no sera ajustada, Deberá ajustarla manualmente"}));
    // The listing used with accounting has three columns, one more than the listing checked in the
    // test without it.
    EXPECT_EQ(f.Informe1->Cabecera.size(), 3);
}

VKT_MOTORES_CONTABILIDAD(Formularios);

// Without the accounting database the concepts keep code and description:
// no account, 397 pixels, the two-column listing.
TEST(ConceptosDeGastos, SinContabilidad) {
    // No second application is created for this company, which is what leaves the form without
    // accounting.
    EmpresaPrueba empresa;
    QString motivo;
    ASSERT_TRUE(empresa.Preparar(MotorPrueba::Escritorio, motivo));
    CrearTablasFormularios(empresa);
    AvisosAnotados avisos;
    ui::EstablecerServicioAvisos(&avisos);
    {
        // The inner block destroys the form while the message service is still installed.
        TF44 f;
        f.show();
        QApplication::processEvents();
        EXPECT_EQ(f.width(), 397);
        EXPECT_FALSE(f.SubCuentaContable->isVisible());
        EXPECT_EQ(f.Informe2->Cabecera.size(), 2);
        EXPECT_TRUE(f.Descripcion->isVisible());
        // Unlike the transfer, this form stays open and gives no message when accounting is
        // missing.
        EXPECT_TRUE(avisos.Lineas.isEmpty()) << avisos.Lineas.join("; ").toStdString();
    }
    // The service points to a local object, so it must be detached before the test returns.
    ui::EstablecerServicioAvisos(nullptr);
}

}  // namespace
