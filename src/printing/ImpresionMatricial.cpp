// Model 18 of customer orders and quotations, from their print states.
#include "printing/ImpresionMatricial.h"

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "printing/ImpresionTextoComun.h"
#include "printing/PedidoDatos.h"
#include "platform/os/Impresora.h"
#include "platform/ui/Avisos.h"
#include "printing/PresupuestoDatos.h"

namespace vkt {

using namespace texto;

namespace {

// Descriptions start at column 10, so 41 characters end at column 50 and stay clear of the price
// field at 52.
constexpr int kAnchoDescripcion18 = 41;

// What the form prints of an order or a quotation.
struct Documento {
    int Fichero;  // the lines' data file
    QString NombreCliente, DireccionCliente, PostalCliente, PoblacionCliente, ProvinciaCliente, NifCliente;
    QString CodigoCliente;
    int Fecha = 0, Codigo = 0, Obra = 0;
    QString NombreObra;
    // Points into the shared print state and is not a copy, so a Documento is valid only until
    // that state is cleared or read again.
    const std::array<TFilaIvaPedido, kFilasIvaPedido>* Iva;
    double Total = 0, Neto = 0;
    bool Valorado = true, SinIva = false;
    QString TituloTotal;
};

Documento DePedido(bool Valorado) {
    const TDatosImpresionPedido& e = DatosPedido();
    // The values are matched to the fields of Documento by position; a field added or moved there
    // must be added or moved here and in DePresupuesto.
    return {43, e.NombreCliente, e.DireccionCliente, e.PostalCliente, e.PoblacionCliente, e.ProvinciaCliente,
            e.NifCliente, QString::number(e.CodigoCliente), e.Fecha, e.Codigo, e.Obra,
            e.NombreObra, &e.TablaIva, e.Total, e.ImporteNeto, Valorado, false,
            QStringLiteral("TOTAL PEDIDO ")};
}

// A quotation's customer code is written with thousands separators.
Documento DePresupuesto(bool SinIva) {
    const TDatosImpresionPresupuesto& e = DatosPresupuesto();
    return {41, e.NombreCliente, e.DireccionCliente, e.PostalCliente, e.PoblacionCliente, e.ProvinciaCliente,
            e.NifCliente, FormatearImporte(e.CodigoCliente), e.Fecha, e.Codigo,
            e.Obra, e.NombreObra, &e.TablaIva, e.Total,
            e.ImporteNeto, true, SinIva, QStringLiteral("TOTAL PRESUPUESTO ")};
}

// The height of the totals block: two rows per VAT group with a base, one
// per surcharge, the rule above them and the total with its rule.
int AltoTotales(const Documento& e) {
    // Modelo18 takes this height off the page before any row is written, so it has to agree with
    // what Totales prints. One VAT group without surcharge and a total give 2 + 1 + 2 = 5: rule,
    // base, VAT, rule, total.
    if (!e.Valorado) return 0;
    if (e.SinIva) return e.Neto != 0 ? 2 : 0;
    int t = 0;
    bool conBase = false;
    for (const TFilaIvaPedido& g : *e.Iva) {
        if (g.BaseIva != 0) t += 2, conBase = true;
        if (g.PorRecargo != 0) t += 1;
    }
    if (conBase) t += 1;
    if (e.Total != 0) t += 2;
    return t;
}

// Cuts at 35 characters and pads shorter text to the same width, so each address row has a fixed
// length.
QString Ajustado(const QString& t) { return RellenarDerecha(t.left(35), 35); }

void Cabecera(const Documento& e, int Pagina) {
    Blancas(10);
    Col(40, Ajustado(e.NombreCliente));
    Linea();
    Col(17, Fecha(e.Fecha));
    Col(40, Ajustado(e.DireccionCliente));
    Linea();
    const QString postal = e.PostalCliente.trimmed();
    // A postal code "8001" prints as "08001 - " and the town; an empty code or "0" leaves the town
    // alone.
    Col(40, Ajustado(postal.isEmpty() || postal == QStringLiteral("0")
                         ? e.PoblacionCliente
                         : NumeroConCeros(postal.toInt(), 5) + QStringLiteral(" - ") + e.PoblacionCliente));
    Linea();
    Col(40, Ajustado(e.ProvinciaCliente));
    Linea();
    const QString numero = QString::number(e.Codigo);
    // Centres the number in ten columns: 1234 gets (10 - 4) / 2 = 3 spaces in front, and 12345
    // gets 2.5 rounded up to 3.
    Col(17, QString(RedondearArriba((10 - double(numero.size())) / 2), QLatin1Char(' ')) + numero);
    Blancas(5);
    Col(5, QStringLiteral("Cód.Cliente: ") + e.CodigoCliente);
    Col(52, e.NifCliente);
    Blancas(2);
    Col(5, QStringLiteral("Hoja Nº : ") + QString::number(Pagina));
    Blancas(5);
}

void Totales(const Documento& e, int Alto) {
    if (Alto == 0) return;
    auto separador = [] {
        Col(63, QStringLiteral("============="));
        Linea();
    };
    auto total = [](QString titulo, double importe) {
        // Dots fill the title to 19 characters, so "TOTAL PEDIDO " with its 13 gets six. From
        // column 43 it ends at 61, before the amounts.
        if (titulo.size() < 19) titulo += QString(19 - titulo.size(), QLatin1Char('.'));
        Col(43, titulo);
        Der(65, Importe(importe), 10);
        Linea();
    };
    // A height of 2 is a total with its own rule, printed further down; only a block with VAT rows
    // needs this extra rule on top.
    if (Alto > 2) separador();
    if (e.SinIva) {
        separador();
        Col(4, QStringLiteral("Precios IVA no incluido"));
        total(e.TituloTotal, e.Neto);
        return;
    }
    for (const TFilaIvaPedido& g : *e.Iva) {
        if (g.BaseIva == 0) continue;
        total(QStringLiteral("BASE IMPONIBLE "), g.BaseIva);
        total(QStringLiteral("IVA ") + FormatearImporte(g.PorIva) + QStringLiteral(" % "), g.CuotaIva);
        if (g.PorRecargo != 0)
            total(QStringLiteral("RECARGO ") + FormatearImporte(g.PorRecargo) + QStringLiteral(" % "), g.CuotaRecargo);
    }
    if (e.Total != 0) {
        separador();
        total(e.TituloTotal, e.Total);
    }
}

}  // namespace

namespace {

// Leer fills the print state and gives the document.
void Modelo18(int Ano, int Codigo, const std::function<Documento()>& Leer) {
    EjecutarTrabajo([&] {
        // Condensed print off, on the first line of the file.
        Col(1, DC2);
        // The print state is read here, inside the job, because the page height depends on the
        // totals of this document.
        const Documento e = Leer();
        const bool Valorado = e.Valorado;
        const int alto = AltoTotales(e);
        // The two numbers always add up to 40. With a totals block of 5 the body has 33 rows and 7
        // are held back: the block and the two blank lines that end the document.
        Paginas p(38 - alto, alto + 2, [&](int pagina) { Cabecera(e, pagina); });
        p.Empezar();
        if (e.Obra != 0) {
            const QString t = QStringLiteral("OBRA: ") + e.NombreObra;
            // The site name and its underline of equal length are counted as two rows of the page,
            // like any detail row.
            for (const QString& l : {t, QString(t.size(), QLatin1Char('='))}) {
                p.Fila();
                Col(4, l);
                Linea();
            }
        }
        auto lineas = AbrirConsultaFichero(
            e.Fichero, QStringLiteral("ANO,COD,LIN"), QStringLiteral("LIN,CAN,DES,DESEXT,PREBRU,TOT"),
            QStringLiteral("ANO=%1").arg(Ano) + QChar(0x00FF) + QStringLiteral("COD=%1").arg(Codigo));
        for (; lineas && !lineas->Eof(); lineas->Next()) {
            const double can = lineas->Real(QStringLiteral("CAN")), pre = lineas->Real(QStringLiteral("PREBRU")),
                         tot = lineas->Real(QStringLiteral("TOT"));
            // Tells Envolver whether the line carries figures. On an unvalued document only the
            // quantity counts, since price and amount are not printed.
            const bool cifras = can != 0 || (Valorado && (pre != 0 || tot != 0));
            const QStringList texto = Envolver(Descripcion(*lineas), kAnchoDescripcion18, false, cifras);
            for (int i = 0; i < texto.size(); ++i) {
                p.Fila();
                // The figures stand on the first description row; the following rows carry text
                // only.
                if (i == 0) Der(4, Numero(can), 5);
                Col(10, texto[i]);
                if (i == 0 && Valorado) {
                    Der(52, Importe(pre), 10);
                    Der(65, Importe(tot), 10);
                }
                Linea();
            }
        }
        CerrarConsulta(lineas);
        p.Completar();
        Totales(e, alto);
        Blancas(2);
    });
}

}  // namespace

bool ImpresoraMatricialDisponible() {
    const TAplicacion* app = ObtenerAplicacion();
    const int indice = app ? app->IMatricialIndice : -1;
    // No application object counts as index -1 and passes. With three printers in the list,
    // indexes 0 to 2 pass and 3 is refused.
    if (indice < 0 || indice < os::ListaImpresoras().size()) return true;
    ui::Avisos().Aviso(QStringLiteral("No se encuentra la impresora matricial"), QString());
    return false;
}

void ImprimirPedidoModelo18(int Ano, int Codigo, bool Valorado) {
    if (!ImpresoraMatricialDisponible()) return;
    // Modelo18 calls this once its job has begun. Clearing comes before reading so that nothing of
    // the previously printed order stays in the shared state.
    Modelo18(Ano, Codigo, [&] {
        LimpiarDatosPedido();
        LeerDatosPedido(Ano, Codigo);
        return DePedido(Valorado);
    });
}

void ImprimirPresupuestoModelo18(int Ano, int Codigo, bool SinIva) {
    // The printer is checked before the job starts, so a missing one leaves the print state
    // untouched.
    if (!ImpresoraMatricialDisponible()) return;
    Modelo18(Ano, Codigo, [&] {
        LimpiarDatosPresupuesto();
        LeerDatosPresupuesto(Ano, Codigo);
        return DePresupuesto(SinIva);
    });
}

}  // namespace vkt
