// Writing and reading back a Facturae file of one invoice with 10,000 lines
// (GenerarFicheroFacturae then LeerFicheroFacturae, with every check and
// conversion), beside the floor: a bare QXmlStreamWriter writing the same
// line elements with the same texts and a bare QXmlStreamReader reading
// every element's text back. Prints "facturae/bare xml ratio: X".
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <iostream>

#include "comun_bench.h"
#include "data/TablasMemoria.h"
#include "einvoice/ProcesosFacturaE.h"
#include "platform/db/TablaMemoria.h"

using namespace vkt;

namespace {

// Sets the size of the shared invoice and is also the line count that BM_Facturae demands back
// from the file.
constexpr int kLineas = 10000;

// The amount is left unrounded: a base of 43.61 gives 9.1581. Decimals are cut when the value is
// written as text.
TTipoImpuesto Iva(double base) {
    TTipoImpuesto i;
    i.TipoImpuesto = 1;
    i.Porcentaje = 21;
    i.Base = base;
    i.Cuota = base * 0.21;
    return i;
}

// The invoice both benchmarks write, built once and outside their loops, so that they work on the
// same texts and amounts.
struct Datos {
    TCabeceraXMLFacturaE cabecera;
    TParteXMLFacturaE vendedor, comprador;
    TFacturasXMLFacturaE facturas;

    Datos() {
        cabecera.Version = QStringLiteral("3.2.1");
        cabecera.Modalidad = QStringLiteral("I");
        cabecera.TipoEmisorFactura = QStringLiteral("EM");
        cabecera.IdentificacionLote = QStringLiteral("B12345678A1");
        cabecera.NFacturasIncluidas = 1;
        cabecera.Divisa = QStringLiteral("EUR");
        // Seller and buyer get the same data; the address compared in the first line of the loop
        // is what tells them apart.
        for (TParteXMLFacturaE* p : {&vendedor, &comprador}) {
            p->TipoParte = p == &vendedor ? tpaEmisor : tpaReceptor;
            p->TipoPersona = tpJuridica;
            p->TipoResidencia = trResidente;
            p->NIF = QStringLiteral("B12345678");
            p->PersonaJuridica.RazonSocial = QStringLiteral("Comercial SL");
            p->PersonaJuridica.Direccion = {QStringLiteral("Calle Mayor 1"), 28001, QStringLiteral("Madrid"),
                                            QStringLiteral("Madrid"), QStringLiteral("ESP")};
        }
        TFacturaE f;
        // Comes before the assignments below, so that it cannot undo them.
        InicializarFactura(f);
        f.CabeceraFacturae.Numero = QStringLiteral("1");
        f.CabeceraFacturae.FechaExpedicion = 20150310;
        f.CabeceraFacturae.Impuesto = {Iva(1000)};
        for (int i = 0; i < kLineas; ++i) {
            TDetFacturae l;
            l.Descripcion = QStringLiteral("Artículo %1").arg(i);
            // Quantities go round from 1 to 7 and prices from 1.125 to 100.125. For i = 10: 4
            // units at 11.125 make 44.5, the 2 % discount is 0.89, the net 43.61 and its VAT
            // 9.1581. The order matters, since the net needs the discount and the tax needs the
            // net.
            l.Cantidad = 1 + i % 7;
            l.Precio = 1.125 + i % 100;
            l.ImporteBruto = l.Cantidad * l.Precio;
            l.Descuento = {{QStringLiteral("Pronto pago"), 2, l.ImporteBruto * 0.02}};
            l.ImporteNeto = l.ImporteBruto - l.Descuento[0].Importe;
            l.Impuesto = {Iva(l.ImporteNeto)};
            f.DetalleFacturae.push_back(l);
        }
        facturas = {f};
    }
};

// Holds the company whose directory receives the XML files, together with the invoice to write.
struct Entorno {
    bench::EmpresaBench empresa{false};
    Datos datos;
    Entorno() {
        // Stands in for the service that supplies these tables: number 912 gets a new in-memory
        // table, which the caller owns, and any other number gets null. Its single row has ESP in
        // the last column, the country code used in the addresses of both parties.
        empresa.app->Servicios.CrearFichero900 = [](int n) -> std::unique_ptr<db::TTablaMemoria> {
            if (n != 912) return nullptr;
            auto t = CrearTablaMemoria(QString(), QStringLiteral("I_COD*,S30_NOM,S2_PAIFIS,S1_PARA,S1_EUR,S3_ISO3"));
            t->Open();
            t->AnadirFila({724, QStringLiteral("ESPAÑA"), "ES", "", "*", "ESP"});
            return t;
        };
    }
    QString Fichero(const char* nombre) const { return empresa.dir.filePath(QLatin1String(nombre)); }
};

// Built on the first call, which a benchmark makes before its loop, so the setup is not timed.
// Both benchmarks then share it until the program ends.
Entorno& ObtenerEntorno() {
    static Entorno e;
    return e;
}

void BM_Facturae(benchmark::State& state) {
    Entorno& e = ObtenerEntorno();
    const QString ruta = e.Fichero("facturae.xml");
    for (auto _ : state) {
        // One error list goes through the writing and the reading, so the check below sees the
        // errors of both.
        TErrores errores;
        GenerarFicheroFacturae(ruta, e.datos.cabecera, e.datos.vendedor, e.datos.comprador, e.datos.facturas,
                               errores);
        // New targets in each iteration, so that the line count cannot include lines of an earlier
        // read.
        TCabeceraXMLFacturaE c;
        TParteXMLFacturaE v, p;
        TFacturasXMLFacturaE f;
        LeerFicheroFacturae(ruta, c, v, p, f, errores);
        if (!errores.isEmpty() || f.size() != 1 || f[0].DetalleFacturae.size() != std::size_t(kLineas))
            state.SkipWithError("the file did not read back whole");
        benchmark::DoNotOptimize(f);
    }
}

// The same line elements and texts, written and read with nothing else.
void BM_XmlDesnudo(benchmark::State& state) {
    Entorno& e = ObtenerEntorno();
    const QString ruta = e.Fichero("desnudo.xml");
    const auto& lineas = e.datos.facturas[0].DetalleFacturae;
    for (auto _ : state) {
        {
            // The document is built in memory and written in one go. This inner block matters:
            // leaving it destroys the QFile, which flushes and closes it before the same path is
            // opened for reading.
            QByteArray xml;
            QXmlStreamWriter w(&xml);
            w.setAutoFormatting(true);
            w.writeStartDocument(QStringLiteral("1.0"), true);
            w.writeStartElement(QStringLiteral("Items"));
            // Writes a fixed number of decimals: 44.5 with d = 6 becomes 44.500000.
            const auto numero = [&](const char* n, int d, double x) {
                w.writeTextElement(QLatin1String(n), QString::number(x, 'f', d));
            };
            for (const TDetFacturae& l : lineas) {
                w.writeStartElement(QStringLiteral("InvoiceLine"));
                w.writeTextElement(QStringLiteral("ItemDescription"), l.Descripcion);
                numero("Quantity", 3, l.Cantidad);
                numero("UnitPriceWithoutTax", 6, l.Precio);
                numero("TotalCost", 6, l.ImporteBruto);
                w.writeStartElement(QStringLiteral("DiscountsAndRebates"));
                w.writeStartElement(QStringLiteral("Discount"));
                w.writeTextElement(QStringLiteral("DiscountReason"), l.Descuento[0].ConceptoDescuento);
                numero("DiscountRate", 4, l.Descuento[0].Porcentaje);
                numero("DiscountAmount", 6, l.Descuento[0].Importe);
                w.writeEndElement();
                w.writeEndElement();
                numero("GrossAmount", 6, l.ImporteNeto);
                w.writeStartElement(QStringLiteral("TaxesOutputs"));
                w.writeStartElement(QStringLiteral("Tax"));
                w.writeTextElement(QStringLiteral("TaxTypeCode"), QStringLiteral("01"));
                numero("TaxRate", 2, l.Impuesto[0].Porcentaje);
                w.writeStartElement(QStringLiteral("TaxableBase"));
                numero("TotalAmount", 2, l.Impuesto[0].Base);
                w.writeEndElement();
                w.writeStartElement(QStringLiteral("TaxAmount"));
                numero("TotalAmount", 2, l.Impuesto[0].Cuota);
                w.writeEndElement();
                w.writeEndElement();
                w.writeEndElement();
                w.writeEndElement();
            }
            // Also closes Items, which is still open at this point.
            w.writeEndDocument();
            QFile f(ruta);
            f.open(QIODevice::WriteOnly | QIODevice::Truncate);
            f.write(xml);
        }
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        QXmlStreamReader r(&f);
        std::size_t textos = 0;
        double suma = 0;
        while (!r.atEnd()) {
            if (r.readNext() != QXmlStreamReader::StartElement) continue;
            const QStringView nombre = r.name();
            // These elements hold other elements. By default readElementText raises an error on a
            // child element, and that would end the loop early, so a new container in the writer
            // above has to be added here too.
            if (nombre == QLatin1String("InvoiceLine") || nombre == QLatin1String("DiscountsAndRebates") ||
                nombre == QLatin1String("Discount") || nombre == QLatin1String("TaxesOutputs") ||
                nombre == QLatin1String("Tax") || nombre == QLatin1String("TaxableBase") ||
                nombre == QLatin1String("TaxAmount") || nombre == QLatin1String("Items"))
                continue;
            const QString t = r.readElementText();
            suma += t.toDouble();
            // Twelve texts per line, 120,000 in all.
            ++textos;
        }
        // The sum and the count are handed over so that the compiler cannot drop the work of the
        // reading loop.
        benchmark::DoNotOptimize(suma);
        benchmark::DoNotOptimize(textos);
    }
}

// No manual time here: the whole loop body is measured, and the library chooses the number of
// iterations.
BENCHMARK(BM_Facturae)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlDesnudo)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::Ejecutar<QCoreApplication>(argc, argv, [](const bench::Informe& informe) {
        // Nothing is printed when there is no ratio to give.
        if (const auto r = informe.Razon("BM_Facturae", "BM_XmlDesnudo"))
            std::cout << "writing and reading one invoice of " << kLineas << " lines, facturae/bare xml ratio: " << *r
                      << "\n";
    });
}
