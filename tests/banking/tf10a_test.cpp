// The SEPA CORE mandate form opened from the customers form: its checks, the
// customer saved before the mandate, and the mandate record the print hook
// receives (a stand-in here: the layout is the printing library's).
#include <gtest/gtest.h>

#include <QTest>

#include "banking/TF10A.h"
#include "banking/TF30.h"
#include "controls/Entrada.h"
#include "data/Comprobaciones.h"
#include "masters/TF10.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/MandatoSEPA.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {
namespace {

// Runs the mandate form against a seeded company, two accounts and two customers, with the print
// hook replaced by one that only records. The tests drive the real customers form, so what reaches
// impresos has passed through the same checks and save as in use.
class MandatoPrueba : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        // Lists every table the rows below are written to, so it has to come before the first
        // Fila.
        VKT_PREPARAR(1, 2, 3, 6, 7, 8, 9, 10, 12, 13, 14, 16, 17, 18, 19, 21, 22, 28, 40, 42, 106, 115, 116, 117, 124,
                     135);
        Fila(16, {{"COD", 1}, {"NIF", "B12345678"}, {"NOM", "Mi Empresa"}, {"DIR", "Calle Mayor 1"},
                  {"POS", 46001}, {"POB", "Valencia"}, {"PRO", "Valencia"}, {"PAIS", "ES"}});
        // The two accounts differ in the suffix: 0 makes the form ask before going on, 12 goes
        // through unasked and is delivered as "012".
        Fila(7, {{"COD", 3}, {"NOM", "Sin sufijo"}, {"SUF", 0}});
        Fila(7, {{"COD", 4}, {"NOM", "Con sufijo"}, {"SUF", 12}});
        Fila(10, {{"COD", 7}, {"NOM", "Ana Ruiz"}, {"DIR", "Calle Luna 2"}, {"POS", 46100}, {"POB", "Burjassot"},
                  {"PRO", "Valencia"}, {"SWIFT", "BSCHESMMXXX"}, {"CCC", "ES9100490001512345678901"},
                  {"MAIL", "ana@ejemplo.es"}});
        // No MAIL here, unlike customer 7, so that only this customer trips the e-mail check.
        Fila(10, {{"COD", 8}, {"NOM", "Sin correo"}});
        Fila(124, {{"COD", 2}, {"DES", "Membrete"}});
        // The lambda holds this fixture's address, which is why TearDown removes it before
        // anything else is destroyed.
        EstablecerImprimirMandatoSEPA([this](report::Salida salida, const RMandatoImpresionSEPACORE& m) {
            impresos.push_back({salida, m});
            return false;
        });
        RegistrarRemesas();
        clientes = std::make_unique<TF10>(ModulosClientes{});
        clientes->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(clientes.get()));
        clientes->Barra1->Inicializar(false, false);
    }
    void TearDown() override {
        EstablecerImprimirMandatoSEPA(nullptr);
        clientes.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // Setting the code alone is not enough: the exit from the key field is simulated too, as when
    // a user leaves it, and that brings the record on screen.
    void Leer(int c) {
        clientes->Controles["Codigo"]->SetValor(c);
        clientes->Barra1->SalidaCampoClave(1, clientes->Controles["Codigo"]);
    }
    // The mandate form as the customers form opens it, by number.
    std::unique_ptr<TF10A> Mandato() {
        // The caller owns the form and drops it at the end of each loop pass, while clientes is
        // still alive. A form of another type gives a failed expectation and a null pointer.
        auto* w = CrearFormulario(TF10::FormularioMandatoSEPA, clientes.get());
        EXPECT_NE(dynamic_cast<TF10A*>(w), nullptr);
        return std::unique_ptr<TF10A>(dynamic_cast<TF10A*>(w));
    }
    std::vector<std::pair<report::Salida, RMandatoImpresionSEPACORE>> impresos;
    std::unique_ptr<TF10> clientes;
};

// Each case spoils one condition and keeps the others good: account 99 is not seeded, for
// instance, while customer 7 has an address.
TEST_P(MandatoPrueba, LosChequeosParanAntesDeGrabar) {
    struct Caso {
        const char* nombre;
        bool porSerie;
        int cliente, cuenta, funcion;
        const char* aviso;
    };
    const std::vector<Caso> casos = {
        {"modelo por serie sin modelo", true, 7, 4, 1, "Deberá Indicar el modelo de impreso / "},
        {"correo sin dirección", false, 8, 4, 3, "El cliente no tiene indicado direccion de E-mail / "},
        {"cuenta inexistente", false, 7, 99, 2, "Deberá Indicar la Cuenta de Cargo / "},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ParametrosActual().SIImpresoPorSerie = c.porSerie;
        avisos.Mensajes.clear();
        Leer(c.cliente);
        // An unsaved change is left pending on purpose, so that a save made before the checks
        // would show in the table.
        clientes->Controles["Nombre"]->SetText("Cambiado");
        auto f = Mandato();
        ASSERT_TRUE(f);
        // The mandate form is never shown here, so isVisible would be false in every case;
        // isVisibleTo tells whether the field would appear with its form.
        EXPECT_EQ(f->Controles["ModeloImpreso"]->isVisibleTo(f.get()), c.porSerie);
        f->Controles["Cuenta"]->SetVe(c.cuenta);
        f->Barra1Funcion(c.funcion);
        // Comparing the whole list also proves that no second message or question followed the
        // first.
        EXPECT_EQ(avisos.Mensajes, QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_TRUE(impresos.empty());
        // Nothing saved: the customer keeps its stored name.
        EXPECT_NE(Filas("SELECT NOM FROM " + Tabla(10) + " WHERE COD = ?", {c.cliente})[0][0].toString(), "Cambiado");
    }
}

TEST_P(MandatoPrueba, GrabaElClienteYEntregaElMandatoLleno) {
    struct Caso {
        int cuenta, funcion;
        bool respuesta;  // to the question of an account without suffix
        const char* sufijo;
    };
    // Account 4 prints unasked, account 3 prints after a yes, and account 3 with a no must stop. A
    // null suffix marks the stopped case.
    for (const Caso& c : {Caso{4, 2, true, "012"}, {3, 3, true, "000"}, {3, 1, false, nullptr}}) {
        SCOPED_TRACE(c.cuenta * 10 + c.funcion);
        impresos.clear();
        avisos.Mensajes.clear();
        avisos.Respuesta = c.respuesta;
        Leer(7);
        // Only the first pass alters the stored name; the later ones type the text already saved.
        clientes->Controles["Nombre"]->SetText(QString::fromUtf8("Ana Ruiz Peña"));
        auto f = Mandato();
        f->Controles["Cuenta"]->SetVe(c.cuenta);
        // The picture is taken only when the variable names a folder; other runs leave the form
        // hidden.
        if (const QString carpeta = qEnvironmentVariable("VKT_CAPTURAS"); !carpeta.isEmpty()) {
            f->show();
            EXPECT_TRUE(f->grab().save(carpeta + "/tf10a_mandato.png"));
        }
        f->Barra1Funcion(c.funcion);
        EXPECT_EQ(avisos.Mensajes.contains(QString::fromUtf8(
                      "La cuenta de Cargo Indicada no tiene Sufijo o es 000 / ¿Desea Continuar?")),
                  c.cuenta == 3);
        if (!c.sufijo) {
            EXPECT_TRUE(impresos.empty());
            continue;
        }
        // Has to be fatal, since the next line reads element 0.
        ASSERT_EQ(impresos.size(), 1u);
        const auto& [salida, m] = impresos[0];
        EXPECT_EQ(salida, report::SalidaMandato(c.funcion));
        // The reference is the customer code padded with zeros to twelve digits: 7 gives
        // 000000000007.
        EXPECT_EQ(m.ReferenciaMandato, "000000000007");
        EXPECT_EQ(m.NifAcreedor, "B12345678");
        EXPECT_EQ(m.SufijoAcreedor, c.sufijo);
        // A Spanish creditor identifier is ES, two check digits, the three-digit suffix and the
        // tax number, so the suffix starts at offset 4, counted from 0.
        EXPECT_EQ(IdentificadorAcreedorSEPA(m.NifAcreedor, m.SufijoAcreedor).mid(4, 3), c.sufijo);
        EXPECT_EQ(m.NombreAcreedor, "Mi Empresa");
        EXPECT_EQ(m.PostalAcreedor, 46001);
        EXPECT_EQ(m.Cliente, 7);
        // The pending change was saved before the mandate was filled.
        EXPECT_EQ(m.NombreDeudor, QString::fromUtf8("Ana Ruiz Peña"));
        EXPECT_EQ(m.DireccionDeudor, "Calle Luna 2");
        EXPECT_EQ(m.PostalDeudor, 46100);
        EXPECT_EQ(m.BIC, "BSCHESMMXXX");
        EXPECT_EQ(m.IBAN, "ES9100490001512345678901");
        EXPECT_EQ(m.Email, "ana@ejemplo.es");
        EXPECT_TRUE(m.PaisDeudor.isEmpty() && m.Ruta.isEmpty());
        EXPECT_EQ(Filas("SELECT NOM FROM " + Tabla(10) + " WHERE COD = 7")[0][0].toString(),
                  QString::fromUtf8("Ana Ruiz Peña"));
        // The customers form shows the saved record again.
        EXPECT_EQ(clientes->Controles["Codigo"]->Ve(), 7);
        EXPECT_EQ(clientes->Controles["Nombre"]->Text().trimmed(), QString::fromUtf8("Ana Ruiz Peña"));
        // With nothing pending, the next pass reads its customer from an unmodified form.
        EXPECT_FALSE(clientes->Barra1->HayModificacion);
    }
}

VKT_MOTORES(MandatoPrueba);

}  // namespace
}  // namespace vkt::test
