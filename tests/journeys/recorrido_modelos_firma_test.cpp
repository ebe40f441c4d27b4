// An invoice and a delivery note printed on the firm models: the model chosen
// in the print parameters, the saved document printed from its form to PDF,
// whose text shows the customer, the line and the total. Only keys and clicks
// on what the windows show.

#include "comun/Entorno.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoModelosFirma : public Recorridos {
protected:
    // The form of option Opcion, reached from the ribbon tab that holds it
    // when the quick search does not find it.
    QWidget* Abrir(const QString& Opcion, const QString& Boton, const QString& Titulo) {
        if (!r->PulsarOpcion(Opcion)) {
            for (const OpcionCinta& o : r->OpcionesCinta(kPestanasFijas)) {
                if (o.Texto != Boton) continue;
                r->PulsarPestana(o.Pestana);
                for (const OpcionCinta& p : r->OpcionesPestanaActual())
                    if (p.Texto == o.Texto) r->PulsarOpcion(p);
                if (r->EsperarFormulario(Titulo, 3000)) break;
                if (QWidget* otro = r->FormularioActivo()) r->Cerrar(otro);
            }
        }
        return r->EsperarFormulario(Titulo);
    }
    // Types a document of 10 units of article 77 for customer 1 in form f
    // (Numero the field of its number, Cantidad that of the quantity) and
    // saves it; its number, 0 when a step fails.
    int GrabarDocumento(QWidget* f, const QString& Numero, const QString& Cantidad) {
        QWidget* serie = r->Campo("Serie");
        if (serie && TextoDe(serie).trimmed().isEmpty() && !r->EscribirEn("Serie", "A")) return 0;
        QWidget* numero = r->Campo(Numero);
        if (!numero) return 0;
        const int n = TextoDe(numero).toInt();
        if (!r->EscribirEn("Cliente", "1")) return 0;
        EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "FERRETERIA DEL PEZ"); }, 3000));
        if (!r->EscribirEn("Artículo", "77") || !r->EscribirEn(Cantidad, "10")) return 0;
        for (int i = 0; i < 2; ++i) r->Tecla(Qt::Key_Return);
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000)) return 0;
        r->Tecla(Qt::Key_F1);
        if (!Recorrido::Esperar([&] { return TextoDe(numero).toInt() == n + 1; }, 5000)) return 0;
        return n;
    }
};

TEST_F(RecorridoModelosFirma, FacturaYAlbaranEnLosModelosDeFirma) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());

    struct Documento {
        const char* opcion;
        const char* boton;
        const char* titulo;
        const char* numero;
        const char* cantidad;
        std::vector<int> modelos;
        bool valorado;  // the print dialog values the document
        bool cobrado;   // collected in cash as it is saved: reading it says so
    };
    const Documento documentos[] = {
        {"Introducción de Facturas", "Facturas", "Introducción de Facturas", "Nº Factura", "Cantidad",
         {14, 15, 16, 17, 19}, true, true},
        {"Albaranes", "Albaranes", "Introducción de Albaranes de Venta", "Nº Albarán", "Unidades", {16, 17}, false, false}};
    for (const Documento& d : documentos) {
        SCOPED_TRACE(d.titulo);
        QWidget* f = Abrir(d.opcion, d.boton, d.titulo);
        ASSERT_NE(f, nullptr);
        const int numero = GrabarDocumento(f, d.numero, d.cantidad);
        ASSERT_NE(numero, 0) << r->Imprevistos().join(" | ").toStdString();
        ASSERT_TRUE(r->Cerrar(f));
        for (int modelo : d.modelos) {
            SCOPED_TRACE(modelo);
            ASSERT_TRUE(ElegirModeloImpresion(modelo));
            f = Abrir(d.opcion, d.boton, d.titulo);
            ASSERT_NE(f, nullptr);
            if (d.cobrado)
                ASSERT_TRUE(LeerFacturaCobrada(f, QString::number(numero)));
            else
                ASSERT_TRUE(r->EscribirEn(d.numero, QString::number(numero)));
            ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "151,25"); }, 5000));
            const QString texto = ImprimirAPdf([&] { r->Tecla(Qt::Key_F5); });
            for (const char* t : {"FERRETERIA DEL PEZ", "TORNILLO DE PRUEBA"})
                EXPECT_TRUE(texto.contains(QString::fromUtf8(t))) << t << "\n" << texto.toStdString();
            EXPECT_EQ(texto.contains("151,25"), d.valorado) << texto.toStdString();
            r->Captura(QString("%1 en el modelo %2").arg(d.titulo).arg(modelo));
            ASSERT_TRUE(r->Cerrar(f));
        }
    }
    EXPECT_TRUE(r->SigueVivo());
}

}  // namespace
