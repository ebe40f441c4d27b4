// The import of customers and suppliers from the accounting application
// (TF144) on desktop tables and Firebird: the number from the subaccount or
// the next free one, the fields cut and mapped, a second run adding nothing,
// the deletion of the customers first, a refused subaccount leaving nothing
// of itself, and a database name holding a path refused.
#include <gtest/gtest.h>

#include "comun/ContabilidadPrueba.h"
#include "comun/DerechosPrueba.h"
#include "controls/Entrada.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MarcoListadoPrueba.h"
#include "reports/Informes.h"
#include "reports/TF144.h"

using namespace vkt;
using namespace vkt::test;

namespace {

const QString kNombreLargo = QString("Comercial de Suministros del Mediterráneo Sur SL").leftJustified(50, 'x');

class ImportacionContabilidad : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 10, 11})) GTEST_SKIP() << motivo_;
        con = std::make_unique<ContabilidadPrueba>(empresa);
        empresa.App->DiscoPrograma = "C:";
        RegistrarInformesFiscales();
        Fila(10, {{"COD", 7}, {"NOM", "Existente"}, {"CTA", ""}, {"REGFIS", 1}});
        auto subcuenta = [this](const char* cod, int tip, const QString& nom, const char* rec, const char* obs) {
            con->Ejecutar("INSERT INTO CON415 (COD, TIP, NOM, NOMCOM, NIF, DIR, POS, POB, PRO, TEL, MAIL, CODENT, NOMENT, "
                          "CODSUC, NOMSUC, DC, CTABAN, CCC, REC, OBS) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, ?, ?)",
                          {cod, tip, nom, "Comercial", "B12345678", "Calle Mayor 1", 46001, "Valencia", "Valencia",
                           "960000000", "correo@example.com", 2100, "Banco", 0, "Oficina", 45, 1234567890LL,
                           "ES7921000813610123456789", rec, obs});
        };
        subcuenta("43000012", 1, kNombreLargo, "", "Cliente de siempre");
        subcuenta("43000007", 1, "Siete", "*", "");  // customer 7 is taken
        subcuenta("430", 1, "Sin número", "", "");
        subcuenta("40000009", 1, "Otro prefijo", "", "");  // read, not imported
        subcuenta("40000003", 2, "Proveedor Tres", "", "Proveedor habitual");
    }
    std::unique_ptr<TF144> Abrir() {
        std::unique_ptr<TF144> f(dynamic_cast<TF144*>(CrearFormulario(144)));
        if (f) {
            Mostrar(*f);
            f->BDatos->SetValor(QString("CON"));
        }
        return f;
    }
    // "number subaccount name regime" of every customer, by number.
    QStringList Clientes() {
        QStringList r;
        for (const auto& f : Filas("SELECT COD, CTA, NOM, REGFIS FROM " + Tabla(10) + " ORDER BY COD"))
            r << QStringList{f[0].toString(), f[1].toString().trimmed(), f[2].toString().trimmed(), f[3].toString()}.join(" ");
        return r;
    }
    std::unique_ptr<ContabilidadPrueba> con;
};

TEST_P(ImportacionContabilidad, ClientesUnaSolaVez) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), "Importación de datos de VKTCON");
    EXPECT_EQ(f->FicheroAImportar->Ve(), 1);
    avisos.Respuesta = true;
    // In the order of the subaccounts: 430 takes the next free number, 7
    // is taken, 12 is free.
    const QStringList esperados{"7  Existente 1", "8 430 Sin número 1", "9 43000007 Siete 2",
                                "12 43000012 " + kNombreLargo.left(40) + " 1"};
    f->Barra1Funcion(1);
    ASSERT_EQ(avisos.Preguntas.size(), 1u);
    EXPECT_EQ(avisos.Preguntas[0].Linea1, "Confirma realizar el proceso de importación de datos de VKTCON");
    EXPECT_FALSE(avisos.Preguntas[0].SiPropuesto);
    EXPECT_EQ(Clientes(), esperados) << avisos.Mensajes.join("\n").toStdString() << "\n" << Clientes().join("\n").toStdString();
    EXPECT_EQ(avisos.Mensajes.back(), "Importación de datos de VKTCON finalizada / Se han grabado 3 clientes");
    const auto doce = Filas("SELECT NOMCOM, NIF, DIR, POS, POB, MAIL, CODENT, NOMENT, CODSUC, DC, CTABAN, CCC, TAR, OBS FROM " +
                            Tabla(10) + " WHERE COD = 12");
    ASSERT_EQ(doce.size(), 1u);
    EXPECT_EQ(doce[0][0].toString().trimmed(), "Comercial");
    EXPECT_EQ(doce[0][1].toString().trimmed(), "B12345678");
    EXPECT_EQ(doce[0][3].toInt(), 46001);
    EXPECT_EQ(doce[0][6].toInt(), 2100);
    EXPECT_EQ(doce[0][8].toInt(), 0);
    EXPECT_EQ(doce[0][9].toInt(), 45);
    EXPECT_EQ(doce[0][10].toLongLong(), 1234567890LL);
    EXPECT_EQ(doce[0][11].toString().trimmed(), "ES7921000813610123456789");
    EXPECT_EQ(doce[0][12].toInt(), 1);
    EXPECT_EQ(doce[0][13].toString(), "Cliente de siempre");

    // A second run brings nothing twice.
    f->Barra1Funcion(1);
    EXPECT_EQ(Clientes(), esperados);
    EXPECT_EQ(avisos.Mensajes.back(), "Importación de datos de VKTCON finalizada / Se han grabado 0 clientes");

    // Deleting the customers first: the numbers come from the subaccounts.
    f->BorrarDatosGestion->SetValor(QString("*"));
    f->Barra1Funcion(1);
    EXPECT_EQ(Clientes(), (QStringList{"1 430 Sin número 1", "7 43000007 Siete 2", "12 43000012 " + kNombreLargo.left(40) + " 1"}))
        << Clientes().join("\n").toStdString();
    EXPECT_EQ(Contar(11), 0);
}

// Each subaccount is a unit of work of its own (the deletion asked for comes
// first, on its own): a customer the database refuses leaves nothing of
// itself, the ones before it stay, and the end says how many were stored
// and which subaccounts were refused, then the engine's words.
TEST_P(ImportacionContabilidad, ProveedoresYUnaTransaccionPorSubcuenta) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    avisos.Respuesta = true;
    RechazarEscritura(10, "INSERT", "NEW.COD = 12");
    f->BorrarDatosGestion->SetValor(QString("*"));
    f->Barra1Funcion(1);
    EXPECT_EQ(Clientes(), (QStringList{"1 430 Sin número 1", "7 43000007 Siete 2"})) << Clientes().join("\n").toStdString();
    ASSERT_EQ(avisos.Mensajes.size(), 3) << avisos.Mensajes.join("\n").toStdString();
    EXPECT_EQ(avisos.Mensajes[1], "Importación de datos de VKTCON finalizada / Se han grabado 2 clientes; no se ha podido "
                                  "importar la subcuenta 43000012");
    EXPECT_TRUE(avisos.Mensajes[2].startsWith("No se ha podido importar la subcuenta 43000012 / "));
    EXPECT_TRUE(avisos.Mensajes[2].contains("rechazada")) << avisos.Mensajes[2].toStdString();

    f->BorrarDatosGestion->SetValor(QString());
    f->FicheroAImportar->SetVe(2);
    f->Barra1Funcion(1);
    const auto p = Filas("SELECT COD, CTA, NOM, OBS FROM " + Tabla(11));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0][0].toInt(), 3);
    EXPECT_EQ(p[0][1].toString().trimmed(), "40000003");
    EXPECT_EQ(p[0][2].toString().trimmed(), "Proveedor Tres");
    EXPECT_EQ(p[0][3].toString(), "Proveedor habitual");
}

// A sub-account whose name and notes hold the list separator: the supplier
// takes them whole and every later field as given.
TEST_P(ImportacionContabilidad, NombreYNotasConSeparadorEnteros) {
    con->Ejecutar("INSERT INTO CON415 (COD, TIP, NOM, NOMCOM, NIF, DIR, POS, POB, PRO, TEL, MAIL, OBS) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  {"40000021", 2, QString::fromUtf8("Construcciones Maÿor"), QString::fromUtf8("Maÿor"), "B87654321",
                   "Calle ÿ 2", 39005, "Santander", "Cantabria", "942000000", "obras@example.com",
                   QString::fromUtf8("Nota ÿ uno")});
    auto f = Abrir();
    ASSERT_TRUE(f);
    avisos.Respuesta = true;
    f->FicheroAImportar->SetVe(2);
    f->Barra1Funcion(1);
    const auto p = Filas("SELECT NOM, NOMCOM, NIF, DIR, POS, POB, PRO, TEL, MAIL, CTA, OBS FROM " + Tabla(11) +
                         " WHERE COD = 21");
    ASSERT_EQ(p.size(), 1u) << avisos.Mensajes.join("\n").toStdString();
    QStringList v;
    for (const QVariant& x : p[0]) v << x.toString().trimmed();
    EXPECT_EQ(v, (QStringList{QString::fromUtf8("Construcciones Maÿor"), QString::fromUtf8("Maÿor"), "B87654321",
                              QString::fromUtf8("Calle ÿ 2"), "39005", "Santander", "Cantabria", "942000000",
                              "obras@example.com", "40000021", QString::fromUtf8("Nota ÿ uno")}));
}

// A user without the save right on the file the import writes: the import
// asks before it starts, shows the rights message and writes nothing.
TEST_P(ImportacionContabilidad, SinDerechoDeGrabarNoImportaNada) {
    struct Caso {
        const char* caso;
        int importar;  // 1 customers, 2 suppliers
        int fichero;   // the file whose save right is taken away
    };
    const Caso casos[] = {{"customers", 1, 10}, {"suppliers", 2, 11}};
    auto comun = SinDerechoDeGrabar(empresa, {});
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.caso);
        QuitarDerechoDeGrabar(*comun, {c.fichero});
        auto f = Abrir();
        ASSERT_TRUE(f);
        f->FicheroAImportar->SetVe(c.importar);
        f->BorrarDatosGestion->SetValor(QString("*"));
        avisos.Respuesta = true;
        avisos.Mensajes.clear();
        avisos.Preguntas.clear();
        f->Barra1Funcion(1);
        EXPECT_EQ(avisos.Mensajes, QStringList{kAvisoSinGrabar});
        EXPECT_TRUE(avisos.Preguntas.empty());
        EXPECT_EQ(Clientes(), QStringList{"7  Existente 1"});
        EXPECT_EQ(Contar(11), 0);
    }
}

TEST_P(ImportacionContabilidad, NombreDeBaseSinRuta) {
    auto f = Abrir();
    ASSERT_TRUE(f);
    avisos.Respuesta = true;
    for (const char* nombre : {"../CON", "C:\\DATOS\\CON", "/tmp/CON"}) {
        avisos.Mensajes.clear();
        f->BDatos->SetValor(QString(nombre));
        f->BDatosSalidaconCambio();
        EXPECT_EQ(avisos.Mensajes, QStringList{"El nombre de la base de datos no puede contener una ruta / "
                                               "Revise el nombre de la base de datos"})
            << nombre;
        EXPECT_TRUE(f->BDatos->Valor().toString().isEmpty()) << nombre;
        // Nor through the button.
        avisos.Mensajes.clear();
        f->BDatos->SetValor(QString(nombre));
        f->Barra1Funcion(1);
        EXPECT_EQ(avisos.Mensajes, QStringList{"El nombre de la base de datos no puede contener una ruta / "
                                               "No es posible realizar la importación"})
            << nombre;
    }
    EXPECT_TRUE(avisos.Preguntas.empty());
    EXPECT_EQ(Contar(10), 1);
    f->BDatos->SetValor(QString());
    f->Barra1Funcion(1);
    EXPECT_EQ(avisos.Mensajes.back(), "Debe indicar la base de datos de VKTCON a importar / No es posible realizar la importación");
}

VKT_MOTORES(ImportacionContabilidad);

}  // namespace
