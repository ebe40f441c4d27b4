// The general invoicing run: the selection of the delivery notes, their
// groups and the numbering of the invoices; the e-invoices offered after a
// run.
#include <QVariantList>
#include <algorithm>
#include <tuple>

#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FacturaeEmitida.h"
#include "einvoice/ListadoErroresFacturae.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "sales/TF32.h"

namespace vkt {

namespace {

const QStringList kClave{"ANO", "SER", "COD"};

// A text flag that is not set: null, empty or a blank.
QString SinMarca(const TablaFichero& t, const char* campo) {
    return QStringLiteral("COALESCE(%1, '') IN ('', ' ')").arg(t.Col(QString::fromLatin1(campo)));
}

struct NotaSeleccionada {
    ClaveAlbaran Clave;
    int Cliente = 0, Obra = 0, Pago = 0;
    double Descuento = 0;
    auto Grupo() const { return std::tie(Cliente, Obra, Pago, Descuento); }
};

}  // namespace

ServiciosFacturaeVentas& FacturaeVentas() {
    static ServiciosFacturaeVentas s{
        [](int Ano, const QString& Serie, int Codigo, TErrores& Errores) {
            GenerarFacturaeEmitida(Ano, Serie, Codigo, Errores, false);
        },
        [](const QString& Titulo, const TErrores& Errores) { ListarErroresFacturae(Titulo, Errores); }};
    return s;
}

void OfrecerFacturaeEmitidas(int Ano, const QString& Serie, const std::vector<int>& Facturas) {
    const ServiciosFacturaeVentas& s = FacturaeVentas();
    if (Facturas.empty() || !s.GenerarFacturaeEmitida) return;
    if (!Confirmar(QString::fromUtf8("¿Desea generar la factura electrónica?"), QString(), true)) return;
    TErrores errores;
    for (int f : Facturas) {
        TErrores e;
        s.GenerarFacturaeEmitida(Ano, Serie, f, e);
        errores << e;
    }
    if (!errores.isEmpty() && s.ListarErroresFacturae)
        s.ListarErroresFacturae(QString::fromUtf8(kTituloErroresFacturae), errores);
}

bool SerieFacturacionValida(const QString& Serie) {
    const TablaFichero t = AbrirTablaFichero(15);
    return !t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.Col("COD"), t.Nombre, t.Col("SERFAC")),
                    {Serie.trimmed()})
                .empty();
}

bool FacturaViva(int Ano, const QString& Serie, int Codigo) {
    ValoresFila f;
    return LeerFila(AbrirTablaFichero(19), {"BOR"}, kClave, {Ano, Serie, Codigo}, f) &&
           TextoDe(f["BOR"]) != QLatin1String("*");
}

ResultadoFacturacion GenerarFacturasGeneral(const SeleccionFacturacion& s) {
    ResultadoFacturacion r;
    const TablaFichero alb = AbrirTablaFichero(17);
    const TablaFichero ser = AbrirTablaFichero(15);
    QStringList donde;
    QVariantList v;
    // The delivery-note series that invoice into this one.
    QStringList series;
    for (const QVariantList& f :
         ser.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(ser.Col("COD"), ser.Nombre,
                                                                                   ser.Col("SERFAC")),
                   {s.Serie}))
        series << TextoDe(f[0]);
    if (!series.isEmpty()) {
        QStringList marcas;
        for (const QString& c : series) {
            marcas << alb.Col("SER") + QStringLiteral(" = ?");
            v << c;
        }
        donde << u'(' + marcas.join(QStringLiteral(" OR ")) + u')';
    }
    auto anadir = [&](const char* campo, const char* op, int valor) {
        if (valor == 0) return;
        donde << alb.Col(QString::fromLatin1(campo)) + u' ' + QString::fromLatin1(op) + QStringLiteral(" ?");
        v << valor;
    };
    anadir("FEC", ">=", s.FechaInicial);
    anadir("FEC", "<=", s.FechaFinal);
    donde << SinMarca(alb, "BLOCK") << SinMarca(alb, "RETE");
    anadir("CLI", ">=", s.ClienteIni);
    anadir("CLI", "<=", s.ClienteFin);
    anadir("OBR", "=", s.Obra);

    AbrirMensaje(QStringLiteral("Generando facturas..."), false);
    std::vector<NotaSeleccionada> notas;
    for (const QVariantList& f : alb.Filas(QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 WHERE %9")
                                               .arg(alb.Col("ANO"), alb.Col("SER"), alb.Col("COD"), alb.Col("CLI"),
                                                    alb.Col("OBR"), alb.Col("PAG"), alb.Col("PORDTO"), alb.Nombre,
                                                    donde.join(QStringLiteral(" AND "))),
                                           v)) {
        NotaSeleccionada n;
        n.Clave = {EnteroDe(f[0]), TextoDe(f[1]), EnteroDe(f[2])};
        n.Cliente = EnteroDe(f[3]);
        n.Obra = EnteroDe(f[4]);  // an empty work is work 0
        n.Pago = EnteroDe(f[5]);
        n.Descuento = RealDe(f[6]);
        notas.push_back(n);
    }
    std::stable_sort(notas.begin(), notas.end(), [](const NotaSeleccionada& a, const NotaSeleccionada& b) {
        return std::tie(a.Cliente, a.Obra, a.Pago, a.Descuento, a.Clave.Ano, a.Clave.Serie, a.Clave.Codigo) <
               std::tie(b.Cliente, b.Obra, b.Pago, b.Descuento, b.Clave.Ano, b.Clave.Serie, b.Clave.Codigo);
    });

    DatosFacturaGrupo serie = DatosSerieFacturacion(s.Ano, s.Serie, 0, s.FechaFactura, 0);
    serie.RefrescarTablas = false;  // once, after the last invoice
    const std::vector<TipoIVAPeriodos> tiposIVA = notas.empty() ? std::vector<TipoIVAPeriodos>{} : LeerTiposIVA();
    serie.TiposIVA = &tiposIVA;
    int numero = s.FacturaInicial;
    // The highest number of the series, read once: after each invoice the
    // run goes on from it (what reading the highest number again would give
    // while no other workstation writes in the series); a number another
    // workstation has taken meanwhile is met when writing on it, and the
    // highest number is read again then.
    int mayor = notas.empty() ? 0 : SiguienteNumeroDocumento(19, s.Ano, s.Serie) - 1;
    for (size_t i = 0; i < notas.size();) {
        size_t fin = i;
        std::vector<ClaveAlbaran> grupo;
        while (fin < notas.size() && notas[fin].Grupo() == notas[i].Grupo()) grupo.push_back(notas[fin++].Clave);
        DatosFacturaGrupo d = serie;
        d.ObraFacturar = notas[i].Obra;
        ActualizarMensaje(QStringLiteral("Cliente: ") + QString::number(notas[i].Cliente));
        // A number a live invoice holds, also one another workstation has
        // just taken, moves on to the next free one.
        for (int intento = 0; intento < 20; ++intento) {
            if (FacturaViva(s.Ano, s.Serie, numero)) {
                mayor = std::max(mayor, SiguienteNumeroDocumento(19, s.Ano, s.Serie) - 1);
                numero = mayor + 1;
            }
            d.Numero = numero;
            RechazoGrupo rechazo;
            if (EscribirFacturaGrupo(d, grupo, r.Listas, &rechazo)) {
                mayor = std::max(mayor, numero);
                break;
            }
            if (rechazo.FacturaExiste) {
                // The other insert may not be committed yet: past it in any case.
                mayor = std::max({mayor, SiguienteNumeroDocumento(19, s.Ano, s.Serie) - 1, numero});
                numero = mayor + 1;
                continue;
            }
            if (!rechazo.Mensaje.isEmpty())
                r.Rechazados << QStringLiteral("No se ha generado la factura del cliente ") +
                                    QString::number(notas[i].Cliente) + QStringLiteral(": ") + rechazo.Mensaje;
            break;
        }
        numero = mayor + 1;
        i = fin;
    }
    if (!notas.empty())
        for (const int f : {19, 17})
            if (db::TTablaBD* t = AbrirTablaFichero(f).Tabla) t->Refrescar();
    CerrarMensaje();
    r.SiguienteFactura = notas.empty() ? s.FacturaInicial : numero;
    return r;
}

}  // namespace vkt
