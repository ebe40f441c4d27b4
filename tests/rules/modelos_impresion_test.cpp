// Print-model files of the program folder and the print-model record.
#include <gtest/gtest.h>

#include <QDir>

#include "EmpresaReglas.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// The two report loaders are replaced by functions that only note the path they get, so the tests
// can see which file was chosen without opening a report.
class Modelos : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(124);
        // The parameter record is shared between tests; clearing it keeps the flags set by
        // ParametrosDeImpresion from reaching another test.
        ParametrosActual() = RParametrosActual{};
        // The folder has to exist before Fichero writes a layout into it; mkpath also creates the
        // missing parents.
        QDir(empresa.Carpeta.Ruta()).mkpath("VKT/VKTGES/REPORTS");
        ServiciosReglas().EstablecerProyectoModelos = [&](const QString& f) { proyecto = f; };
        ServiciosReglas().CargarInformeDisenado = [&](const QString& f) {
            disenado = f;
            return true;
        };
    }
    void TearDown() override {
        // The installed functions write into members of this fixture, so they must be dropped
        // before it is destroyed.
        ServiciosReglas() = ServiciosReglasDef{};
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // A layout file of the program folder with its layout code.
    void Fichero(const QString& nombre, int codigo) {
        report::TProyectoModelos p;
        p.Codigo = codigo;
        // The name may carry a subfolder, as in REPORTS/..., and is joined to the DOS-style
        // program path before that is turned into a real one.
        report::EscribirProyectoModelos(p, os::RutaReal("C:\\VKT\\VKTGES\\" + nombre));
    }
    QString proyecto, disenado;
};

TEST_P(Modelos, FicherosDeModelo) {
    Fichero("VKTGES.RAV", 0);
    Fichero("VKTGES007.RAV", 0);
    Fichero("VKTGES112.RAV", 0);
    // Model 5 uses the name without a number; the others add their number padded to three digits,
    // so 7 becomes VKTGES007.RAV.
    for (auto [modelo, nombre] : {std::pair{5, "VKTGES.RAV"}, std::pair{7, "VKTGES007.RAV"}, std::pair{112, "VKTGES112.RAV"}}) {
        // Emptied each time so that the path of the previous model cannot satisfy the check.
        proyecto.clear();
        EXPECT_TRUE(CargarInformeRave(modelo));
        EXPECT_TRUE(proyecto.endsWith(QString("/VKTGES/") + nombre)) << proyecto.toStdString();
    }
    // Model 8 has no file: the call must fail with a warning and never reach the loader, which
    // leaves this mark in place.
    proyecto = "antes";
    EXPECT_FALSE(CargarInformeRave(8));
    EXPECT_EQ(proyecto, "antes");
    EXPECT_EQ(avisos.Mensajes.last(), "No se puede cargar el fichero de impresión / Pongase en Contacto con su proveedor");

    Fichero("REPORTS/VKTGES_TarjetaCliente.fr3", 0);
    Fichero("REPORTS/VKTGES003_TarjetaCliente.fr3", 0);
    // Here number 1 gives the plain VKTGES_ prefix, while 3 gives VKTGES003_.
    EXPECT_TRUE(CargarInformeFastReport(1, "TarjetaCliente"));
    EXPECT_TRUE(disenado.endsWith("/REPORTS/VKTGES_TarjetaCliente.fr3"));
    EXPECT_TRUE(CargarInformeFastReport(3, "TarjetaCliente"));
    EXPECT_TRUE(disenado.endsWith("/REPORTS/VKTGES003_TarjetaCliente.fr3"));
    // The first name has no file; the other two contain path steps and are refused in the same
    // way, before the loader is called.
    for (const char* nombre : {"MandatoCORE", "../VKTGES_TarjetaCliente", "..\\..\\x"}) {
        disenado.clear();
        EXPECT_FALSE(CargarInformeFastReport(1, nombre)) << nombre;
        EXPECT_TRUE(disenado.isEmpty());
        EXPECT_EQ(avisos.Mensajes.last(), "No se puede cargar el fichero de impresión / Póngase en contacto con su proveedor");
    }
}

TEST_P(Modelos, CodigoDelModelo) {
    struct Caso {
        int modelo, codigo;
        bool existe, pre, foto, carta;
    };
    // The flags depend on the model as well as on the code: code 21 sets the three of them for
    // model 25 but only the first for model 18.
    for (const Caso& c : {Caso{21, 1, true, true, false, false}, Caso{22, 10, true, false, true, false},
                          Caso{23, 11, true, true, true, false}, Caso{24, 20, true, false, true, true},
                          Caso{25, 21, true, true, true, true}, Caso{18, 21, true, false, false, false},
                          Caso{26, -1, false, false, false, false}}) {
        // A code of -1 means that no layout is written, which is the missing-file case.
        if (c.codigo >= 0) Fichero(QString("VKTGES%1.RAV").arg(c.modelo, 3, 10, QChar('0')), c.codigo);
        // The outputs start as true, so the row without a file also proves that they are set to
        // false on failure.
        bool pre = true, foto = true, carta = true;
        EXPECT_EQ(LeerCodigoModeloRave(c.modelo, pre, foto, carta), c.existe) << c.modelo;
        EXPECT_EQ(pre, c.pre) << c.modelo;
        EXPECT_EQ(foto, c.foto) << c.modelo;
        EXPECT_EQ(carta, c.carta) << c.modelo;
    }
}

TEST_P(Modelos, ParametrosDeImpresion) {
    struct Caso {
        const char* nombre;
        // Nine values for ten columns, because DES is the constant 'M' in the INSERT.
        QVariantList valores;  // COD, MODIMP, NIMP, COPFAC, SIOUT, AUTENV, ILOTF, NOCAB, IREPRE
        bool trazabilidad, representantes;
        std::function<void(const RParametrosImpresion&)> comprobar;
    };
    // Code 10 is a layout with photos. The first row names 112 too, but MODIMP 1 makes it print
    // with 5, so its photo flag stays off.
    Fichero("VKTGES112.RAV", 10);
    const std::vector<Caso> casos = {
        {"estándar imprime con el 5", {1, 1, 112, 2, "", "", "", "", ""}, false, false,
         [](const RParametrosImpresion& r) {
             EXPECT_EQ(r.ModeloImpreso, 5);
             EXPECT_TRUE(r.SIPDF && r.SiMail && r.Cargado && r.ImprimirCabecera);
             EXPECT_EQ(r.Codigo, 1);
             EXPECT_EQ(r.CopiasFac, 2);
             EXPECT_FALSE(r.PresupuestoConFotoGen);
         }},
        {"personalizado 112 con fotos", {2, 2, 112, 0, "*", "*", "*", "*", "*"}, false, true,
         [](const RParametrosImpresion& r) {
             EXPECT_EQ(r.ModeloImpreso, 112);
             EXPECT_TRUE(r.SIPDF && r.SiMail && r.PresupuestoConFotoGen && r.EnvioOutLook && r.AutoEnviar);
             EXPECT_EQ(r.CopiasFac, 0);
             EXPECT_FALSE(r.ImprimirCabecera);
             EXPECT_FALSE(r.ImpLotesEnFacturas);
             EXPECT_TRUE(r.SiimpRepresentante);
         }},
        {"modelo 8: correo sin PDF; AUTENV sin SIOUT no envía", {3, 2, 8, 1, "", "*", "*", "", "*"}, true, false,
         [](const RParametrosImpresion& r) {
             EXPECT_TRUE(r.SiMail);
             EXPECT_FALSE(r.SIPDF);
             EXPECT_FALSE(r.AutoEnviar);
             EXPECT_TRUE(r.ImpLotesEnFacturas);
             EXPECT_FALSE(r.SiimpRepresentante);
         }},
    };
    for (const Caso& c : casos)
        Insertar("INSERT INTO " + Tabla(124) +
                     " (COD, DES, MODIMP, NIMP, COPFAC, SIOUT, AUTENV, ILOTF, NOCAB, IREPRE) VALUES (?,'M',?,?,?,?,?,?,?,?)",
                 c.valores);
    // The loads follow one another without a reset, so each must clear what the last one set:
    // AutoEnviar is on after the second row and has to be off after the third.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // ILOTF and IREPRE count only when the program uses traceability and representatives: the
        // second row has both marked, yet only the representative is printed.
        ParametrosActual().SiTrazabilidad = c.trazabilidad;
        ParametrosActual().SIRepresentantes = c.representantes;
        CargarParametrosImpresion(c.valores[0].toInt());
        c.comprobar(ParametrosImpresion());
    }
    for (int m : {6, 9, 10, 11, 12, 13, 18}) EXPECT_FALSE(ModeloConCorreo(m) || ModeloConPDF(m)) << m;
    // A code without a record must wipe the values of the previous load and go back to the
    // defaults, without a warning.
    CargarParametrosImpresion(99);
    EXPECT_EQ(ParametrosImpresion().ModeloImpreso, 0);
    EXPECT_EQ(ParametrosImpresion().Codigo, 0);
    EXPECT_FALSE(ParametrosImpresion().Cargado);
    EXPECT_TRUE(ParametrosImpresion().ImprimirCabecera);
    EXPECT_EQ(avisos.Mensajes.size(), 0);
}

VKT_MOTORES(Modelos);

}  // namespace
