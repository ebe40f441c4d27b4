// Model 18 of customer orders, from the order print state.
#include "printing/ImpresionMatricial.h"

#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "printing/ImpresionTextoComun.h"
#include "printing/PedidoDatos.h"

namespace vkt {

using namespace texto;

namespace {

constexpr int kAnchoDescripcion18 = 41;

// The height of the totals block: two rows per VAT group with a base, one
// per surcharge, the rule above them and the total with its rule.
int AltoTotales(const TDatosImpresionPedido& e, bool Valorado) {
    if (!Valorado) return 0;
    int t = 0;
    bool conBase = false;
    for (const TFilaIvaPedido& g : e.TablaIvaPedido) {
        if (g.BaseIva != 0) t += 2, conBase = true;
        if (g.PorRecargo != 0) t += 1;
    }
    if (conBase) t += 1;
    if (e.TotalPedido != 0) t += 2;
    return t;
}

QString Ajustado(const QString& t) { return RellenarDerecha(t.left(35), 35); }

void Cabecera(const TDatosImpresionPedido& e, int Pagina) {
    Blancas(10);
    Col(40, Ajustado(e.NombreCliente));
    Linea();
    Col(17, Fecha(e.FechaPedido));
    Col(40, Ajustado(e.DireccionCliente));
    Linea();
    const QString postal = e.PostalCliente.trimmed();
    Col(40, Ajustado(postal.isEmpty() || postal == QStringLiteral("0")
                         ? e.PoblacionCliente
                         : NumeroConCeros(postal.toInt(), 5) + QStringLiteral(" - ") + e.PoblacionCliente));
    Linea();
    Col(40, Ajustado(e.ProvinciaCliente));
    Linea();
    const QString numero = QString::number(e.CodigoPedido);
    Col(17, QString(RedondearArriba((10 - double(numero.size())) / 2), QLatin1Char(' ')) + numero);
    Blancas(5);
    Col(5, QStringLiteral("Cód.Cliente: ") + QString::number(e.CodigoCliente));
    Col(52, e.NifCliente);
    Blancas(2);
    Col(5, QStringLiteral("Hoja Nº : ") + QString::number(Pagina));
    Blancas(5);
}

void Totales(const TDatosImpresionPedido& e, int Alto) {
    if (Alto == 0) return;
    auto separador = [] {
        Col(63, QStringLiteral("============="));
        Linea();
    };
    auto total = [](QString titulo, double importe) {
        if (titulo.size() < 19) titulo += QString(19 - titulo.size(), QLatin1Char('.'));
        Col(43, titulo);
        Der(65, Importe(importe), 10);
        Linea();
    };
    if (Alto > 2) separador();
    for (const TFilaIvaPedido& g : e.TablaIvaPedido) {
        if (g.BaseIva == 0) continue;
        total(QStringLiteral("BASE IMPONIBLE "), g.BaseIva);
        total(QStringLiteral("IVA ") + FormatearImporte(g.PorIva) + QStringLiteral(" % "), g.CuotaIva);
        if (g.PorRecargo != 0)
            total(QStringLiteral("RECARGO ") + FormatearImporte(g.PorRecargo) + QStringLiteral(" % "), g.CuotaRecargo);
    }
    if (e.TotalPedido != 0) {
        separador();
        total(QStringLiteral("TOTAL PEDIDO "), e.TotalPedido);
    }
}

}  // namespace

void ImprimirPedidoModelo18(int Ano, int Codigo, bool Valorado) {
    EjecutarTrabajo([&] {
        LimpiarDatosPedido();
        // Condensed print off, on the first line of the file.
        Col(1, DC2);
        LeerDatosPedido(Ano, Codigo);
        const TDatosImpresionPedido& e = DatosPedido();
        const int alto = AltoTotales(e, Valorado);
        Paginas p(38 - alto, alto + 2, [&](int pagina) { Cabecera(e, pagina); });
        p.Empezar();
        if (e.ObraPedido != 0) {
            const QString t = QStringLiteral("OBRA: ") + e.NombreObraPedido;
            for (const QString& l : {t, QString(t.size(), QLatin1Char('='))}) {
                p.Fila();
                Col(4, l);
                Linea();
            }
        }
        auto lineas = AbrirConsultaFichero(
            43, QStringLiteral("ANO,COD,LIN"), QStringLiteral("LIN,CAN,DES,DESEXT,PREBRU,TOT"),
            QStringLiteral("ANO=%1").arg(Ano) + QChar(0x00FF) + QStringLiteral("COD=%1").arg(Codigo));
        for (; lineas && !lineas->Eof(); lineas->Next()) {
            const double can = lineas->Real(QStringLiteral("CAN")), pre = lineas->Real(QStringLiteral("PREBRU")),
                         tot = lineas->Real(QStringLiteral("TOT"));
            const bool cifras = can != 0 || (Valorado && (pre != 0 || tot != 0));
            const QStringList texto = Envolver(Descripcion(*lineas), kAnchoDescripcion18, false, cifras);
            for (int i = 0; i < texto.size(); ++i) {
                p.Fila();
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

}  // namespace vkt
