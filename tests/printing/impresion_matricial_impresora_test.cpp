// Where the dot-matrix forms of orders and quotations go: the workstation's
// printer named by its index, the spooler's default destination when none
// is set, and nothing at all, told once, when the index names no printer.
#include <optional>

#include "ColaPruebas.h"
#include "ImpresionTextoPrueba.h"
#include "platform/os/Impresora.h"
#include "printing/Despachadores.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Seeds order 1 in file 42 and quotation 1 in file 40, one line each, and offers three forms that
// print them through the dispatchers. Each test points IMatricialIndice at a destination first and
// then runs every form.
class MatricialImpresora : public ImpresionTextoPrueba {
protected:
    void SetUp() override {
        ImpresionTextoPrueba::SetUp();
        if (IsSkipped()) return;
        for (int fichero : {42, 40}) {
            CabeceraTexto c;
            c.Fichero = fichero;
            c.Codigo = 1;
            // One VAT group keeps the order within the two that form 114 admits; with three it
            // would be refused before any printer was looked for.
            c.Grupos = {{100, 21}};
            Cabecera(c);
            Linea(fichero + 1, 1, 1, "Tornillo de cabeza hexagonal", 10, 1.25);
        }
    }
    struct Forma {
        const char* nombre;
        std::function<bool()> imprimir;
    };
    // Two copies asked of each form.
    std::vector<Forma> Formas() const {
        return {{"pedido 114", [] { return ProcesosPedido::ImprimirPedido(2024, 1, 114, 2, true, report::Salida::Impresora, {}, {}, {}); }},
                {"pedido 18", [] { return ProcesosPedido::ImprimirPedido(2024, 1, 18, 2, true, report::Salida::Impresora, {}, {}, {}); }},
                {"presupuesto 18",
                 [] { return ProcesosPresupuesto::ImprimirPresupuesto(2024, 1, 18, 2, 0, report::Salida::Impresora, {}, {}, {}); }}};
    }
};

TEST_P(MatricialImpresora, UnIndiceSinImpresoraNoEnviaNada) {
    // Three past the size of the list is out of range however many printers there are: with 2
    // printers the index is 5.
    empresa.App->IMatricialIndice = int(os::ListaImpresoras().size()) + 3;
    for (const Forma& f : Formas()) {
        SCOPED_TRACE(f.nombre);
        QFile::remove(Temp());
        avisos.Mensajes.clear();
        EXPECT_TRUE(f.imprimir());
        EXPECT_FALSE(QFileInfo::exists(Temp()));
        EXPECT_EQ(avisos.Mensajes, QStringList{"No se encuentra la impresora matricial / "});
    }
}

TEST_P(MatricialImpresora, LlegaALaImpresoraOALaPredeterminada) {
    ColaPruebas cola;
    VKT_REQUIERE_COLA(cola);
    for (const bool predeterminada : {false, true}) {
        SCOPED_TRACE(predeterminada);
        // Declared outside the branch so that it lives through all three forms of the pass.
        std::optional<Variable> destino;
        if (predeterminada) {
            empresa.App->IMatricialIndice = -1;
            destino.emplace("LPDEST", cola.Cola().toUtf8());
        } else {
            // indexOf gives -1 for a queue that is not listed, the same value that selects the
            // default destination, so the check below keeps the two cases apart.
            empresa.App->IMatricialIndice = int(os::ListaImpresoras().indexOf(cola.Cola()));
            ASSERT_GE(empresa.App->IMatricialIndice, 0);
        }
        for (const Forma& f : Formas()) {
            SCOPED_TRACE(f.nombre);
            EscribirBytes(ServidorImpresionPruebas().Salida, {});
            avisos.Mensajes.clear();
            EXPECT_TRUE(f.imprimir());
            EXPECT_TRUE(avisos.Mensajes.isEmpty()) << avisos.Mensajes.join(" | ").toStdString();
            // An empty file would equal an empty queue output, so the next check proves nothing
            // without this one.
            EXPECT_FALSE(Impreso().isEmpty());
            EXPECT_EQ(cola.Salida(), Impreso());
        }
    }
}

VKT_MOTORES(MatricialImpresora);

}  // namespace
