// The delivery note of a route on a designed model: the rows handed to the
// designed layouts' data connection by layout code, the labels, copies and
// the mailed document's name.
#include <gtest/gtest.h>

#include "EmpresaImpresion.h"
#include "platform/os/Rutas.h"
#include "printing/DisenoConfigurable.h"
#include "printing/NotaEntrega.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Gives one std::string, which gtest can stream into its messages and compare in one check; {"4",
// ""} becomes "4 | ".
std::string S(const QStringList& l) { return l.join(" | ").toStdString(); }

// Ownership of the replacement engine passes to EstablecerMotorModelos, and motor stays as a plain
// pointer to it for the checks. Both Fila sets are brought in by name because a declaration in a
// derived class hides those of its base.
class NotasEntrega : public EmpresaImpresion {
protected:
    using EmpresaImpresion::Fila;
    using EmpresaReglas::Fila;
    void SetUp() override {
        EmpresaImpresion::SetUp();
        // A skip raised in the base SetUp only leaves that function, so without this return the
        // lines below would run on a set-up cut short.
        if (IsSkipped()) return;
        for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(107),
                                                      CamposDeCatalogo(107)))
            empresa.Conexion->Ejecutar(s);
        auto m = std::make_unique<MotorConFilas>([] { return Conexion6().DataSet; }, true);
        // Read while motor still points at the previous engine; the next line redirects it, and
        // must do so before the move empties m.
        m->Elementos = motor->Elementos;
        motor = m.get();
        EstablecerMotorModelos(std::move(m));
        // Articles 101 to 123 are named Pan 1 to Pan 23, so an article's name gives its place in
        // the note.
        for (int a = 1; a <= 23; ++a) Fila(9, {{"COD", 100 + a}, {"NOM", QString("Pan %1").arg(a)}});
    }
    void Modelo(int codigo, const QString& informe = "NotaEntrega") {
        report::TProyectoModelos p;
        p.Codigo = codigo;
        report::TInformeModelo i;
        i.Nombre = informe;
        i.Paginas.emplace_back();
        p.Informes.push_back(i);
        report::EscribirProyectoModelos(p, os::RutaReal(RutaInformeRave(140)));
    }
    // Date, route and REPAR match what Imprimir asks for; only the customer can differ, which
    // gives a row the note has to leave out.
    void Entrega(int art, double ent, double rec, int cliente = 12) {
        Fila(107, {{"FEC", 20240310}, {"RUTA", 3}, {"REPAR", 7}, {"CLI", cliente}, {"ART", art}, {"ENT", ent},
                   {"REC", rec}});
    }
    void Imprimir(int copias = 1, int salida = 2) {
        motor->Operaciones.clear();
        motor->Filas.clear();
        avisos.Mensajes.clear();
        ImprimirNotaEntrega(20240310, 3, 7, 12, 140, copias, report::SalidaImpresion(salida), "cliente@example.com", "Nota", "");
    }
    QStringList Columna(const QString& campo) const {
        QStringList r;
        for (const FilaImpresa& f : motor->Filas) r << f.value(campo);
        return r;
    }
};

TEST_P(NotasEntrega, FilasSegunElCodigoDelInforme) {
    Fila(10, {{"COD", 12}, {"NOM", "Bar Central"}});
    for (int a = 1; a <= 23; ++a) Entrega(100 + a, a, 0);
    Entrega(100, 0, 0, 13);  // another customer's
    struct Caso {
        int codigo;
        int filas;
        std::vector<int> vacias;  // 0-based rows left empty
    };
    std::vector<int> salto;
    for (int i = 20; i < 25; ++i) salto.push_back(i);
    for (int i = 28; i < 45; ++i) salto.push_back(i);
    const Caso casos[] = {{20050401, 45, salto}, {20000401, 23, {}}, {0, 23, {}}, {1, 23, {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        Modelo(c.codigo);
        Imprimir();
        EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
        ASSERT_EQ(int(motor->Filas.size()), c.filas);
        // An empty row still holds its key, so it counts one field and not zero.
        for (int v : c.vacias) EXPECT_EQ(motor->Filas[size_t(v)].size(), 1) << v;
        QStringList articulos;
        for (const QString& a : Columna("ART"))
            if (!a.isEmpty()) articulos << a;
        EXPECT_EQ(articulos.size(), 23);
        EXPECT_EQ(articulos.front(), "101");
        EXPECT_EQ(articulos.back(), "123");
    }
    // These read the rows of the last case, code 1. Article 101 was delivered once with nothing
    // collected, and the zero prints as an empty text.
    EXPECT_EQ(motor->Filas[0].value("DESEXT"), "Pan 1");
    EXPECT_EQ(motor->Filas[0].value("CAN"), "1");
    EXPECT_EQ(motor->Filas[0].value("PRE"), "");
    EXPECT_EQ(Ops("AsignarTexto EtiAnoDocumento"), QStringList{"AsignarTexto EtiAnoDocumento=3"});
    EXPECT_EQ(Ops("AsignarTexto EtiCodigoDocumento"), QStringList{"AsignarTexto EtiCodigoDocumento=7"});
    EXPECT_EQ(Ops("AsignarTexto EtiFecha"), QStringList{"AsignarTexto EtiFecha=10/03/2024"});
}

TEST_P(NotasEntrega, EntregadoORecogidoCopiasYCorreo) {
    Modelo(0);
    Entrega(101, 4, 0);
    Entrega(102, 0, 2.5);
    Imprimir(2);
    EXPECT_EQ(S(Columna("CAN")), S({"4", ""}));
    EXPECT_EQ(S(Columna("PRE")), S({"", "2,5"}));
    // Two copies are one setting on the engine followed by a single job, not two jobs.
    EXPECT_EQ(Ops("Copias"), QStringList{"Copias NotaEntrega 2"});
    EXPECT_EQ(Ops("EjecutarImpresora"), QStringList{"EjecutarImpresora NotaEntrega"});
    EXPECT_EQ(NombreCorreoNotaEntrega(20240310, 3, 7, 12), "EMP_20240310_3_7_12");

    ParametrosActual().EnvioOutLook = true;
    QStringList adjuntos;
    // Takes the place of the mail program and keeps the attachment list, so the document's name
    // can be checked without sending.
    ServiciosModelosImpresion().EnviarEMailOutlook = [&](const QString&, const QString&, const QString&,
                                                         const QStringList& a, bool) { adjuntos << a; };
    Imprimir(1, 4);
    ASSERT_EQ(adjuntos.size(), 1);
    EXPECT_TRUE(adjuntos.front().endsWith("EMP_20240310_3_7_12.PDF")) << adjuntos.front().toStdString();

    // Outputs that run nothing: 0 is silent, 5 and 12 leave one message each.
    for (int salida : {0, 5, 12}) {
        SCOPED_TRACE(salida);
        Imprimir(1, salida);
        EXPECT_TRUE(Ops("Ejecutar").isEmpty());
        EXPECT_EQ(avisos.Mensajes.size(), salida == 0 ? 0 : 1);
    }
    // A model without the report: nothing, and no message.
    Modelo(0, "Factura");
    Imprimir();
    EXPECT_TRUE(Ops("Ejecutar").isEmpty());
    EXPECT_TRUE(avisos.Mensajes.isEmpty()) << S(avisos.Mensajes);
}

VKT_MOTORES(NotasEntrega);

}  // namespace
