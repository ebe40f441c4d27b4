#include "works/NotasGeneradas.h"

#include <QSet>
#include <algorithm>

#include "data/Importes.h"
#include "data/NumeroLibre.h"
#include "data/Textos.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "einvoice/FacturaAlbaran.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"
#include "sales/TotalesFactura.h"

namespace vkt {

namespace {

const QStringList kClave{"ANO", "SER", "COD"};

// The header fields of the totals that data file 17 keeps.
QStringList CamposTotalesNota() {
    QStringList c{"IMPBRU", "DTOART", "DTOCLI", "IMPNET", "TOTBAS", "TOTECO", "IMPPOR", "TOTIVA", "TOTREC", "TOT"};
    for (int g = 1; g <= MaxGruposIVA; ++g)
        for (const char* n : {"BIVA", "PIVA", "CIVA", "PREC", "CREC"}) c << QString::fromLatin1(n) + QString::number(g);
    return c;
}

LineaTotales TotalesDe(const QVariantMap& c) {
    LineaTotales l;
    l.ImporteBruto = RealDe(c.value(QStringLiteral("IMPBRU")));
    l.ImporteDescuento = RealDe(c.value(QStringLiteral("IMPDTO")));
    l.Ecotasa = RealDe(c.value(QStringLiteral("ECOTAS")));
    l.TipoIVA = EnteroDe(c.value(QStringLiteral("IVA")));
    return l;
}

// Whether the line brings a base to its VAT group (a line of base 0 takes
// no group), by the rule of the sales totals.
bool LlevaBase(const LineaTotales& l, double descuento) {
    const double neto = l.ImporteBruto - l.ImporteDescuento;
    return Redondear(4, neto - Redondear(4, neto * descuento / 100)) != 0;
}

// Inserts the header key of the note on the first free number from Numero
// on; the number used.
int ReservarNumero(const TablaFichero& t, int Ano, const QString& Serie, int Numero) {
    int n = Numero > 0 ? Numero : SiguienteNumeroNota(Ano, Serie);
    ValoresFila existente;
    if (LeerFila(t, {"COD"}, kClave, {Ano, Serie, n}, existente)) n = SiguienteNumeroNota(Ano, Serie);
    // Taken meanwhile: the highest number plus 1, or past the numbers held
    // by other workstations' notes not yet committed.
    try {
        return InsertarConNumeroLibre(t.Conexion, n, [&] { return SiguienteNumeroNota(Ano, Serie); },
                                      [&](int numero) { InsertarFila(t, kClave, {Ano, Serie, numero}); });
    } catch (const db::ErrorBD& e) {
        throw db::ErrorBD(QStringLiteral("No se ha podido reservar un número de albarán en la serie ") + Serie +
                          QStringLiteral(": ") + e.Mensaje());
    }
}

// Writes one note from the lines [desde, end) that fit in four VAT groups;
// the first line left for another note, or end.
size_t EscribirUna(const NotaGenerada& Nota, size_t desde, std::vector<ClaveNota>& Escritas) {
    const TablaFichero cab = AbrirTablaFichero(17);
    const TablaFichero lin = AbrirTablaFichero(18);
    db::UnidadTrabajo tr(*cab.Conexion);
    tr.Unir(lin.Conexion);
    ClaveNota clave{Nota.Ano, Nota.Serie, 0};
    clave.Codigo = ReservarNumero(cab, Nota.Ano, Nota.Serie, Nota.Numero);

    std::vector<LineaTotales> totales;
    QSet<int> tipos;
    size_t i = desde;
    int numeroLinea = 0;
    for (; i < Nota.Lineas.size(); ++i) {
        const LineaNotaGenerada& l = Nota.Lineas[i];
        const LineaTotales t = TotalesDe(l.Campos);
        const bool base = LlevaBase(t, Nota.DescuentoCliente);
        if (base && !tipos.contains(t.TipoIVA) && tipos.size() == MaxGruposIVA) break;  // a fifth VAT type
        if (l.Paso && !l.Paso(clave, numeroLinea + 1)) continue;
        ++numeroLinea;
        QStringList campos = kClave;
        campos << QStringLiteral("LIN") << QStringLiteral("FEC") << QStringLiteral("CLI");
        QVariantList valores{clave.Ano, clave.Serie, clave.Codigo, numeroLinea, Nota.Fecha, Nota.Cliente};
        for (auto c = l.Campos.begin(); c != l.Campos.end(); ++c) {
            if (campos.contains(c.key())) continue;
            campos << c.key();
            valores << c.value();
        }
        InsertarFila(lin, campos, valores);
        lin.Encolar(1, {clave.Ano, clave.Serie, clave.Codigo, numeroLinea});
        totales.push_back(t);
        if (base) tipos.insert(t.TipoIVA);
    }
    if (numeroLinea == 0) {
        // Every line was taken meanwhile: no note, the number stays free.
        tr.Deshacer();
        return i;
    }

    DatosTotales datos;
    datos.DescuentoCliente = Nota.DescuentoCliente;
    datos.Fecha = Nota.Fecha;
    datos.RegimenFiscal = Nota.RegimenFiscal;
    datos.SerieConIVA = Nota.SerieConIVA;
    datos.BasesPorGrupoSinIVA = Nota.BasesPorGrupoSinIVA;
    const TotalesFactura t = CalcularTotales(totales, datos);
    const QVariantMap importes = CamposTotales(t);
    QStringList campos{"FEC", "CLI"};
    QVariantList valores{Nota.Fecha, Nota.Cliente};
    for (auto c = Nota.Cabecera.begin(); c != Nota.Cabecera.end(); ++c) {
        if (campos.contains(c.key()) || kClave.contains(c.key())) continue;
        campos << c.key();
        valores << c.value();
    }
    for (const QString& c : CamposTotalesNota()) {
        if (campos.contains(c)) continue;
        campos << c;
        valores << RedondearImporte(importes.value(c).toDouble());
    }
    ActualizarFila(cab, campos, valores, kClave, {clave.Ano, clave.Serie, clave.Codigo});
    cab.Encolar(1, {clave.Ano, clave.Serie, clave.Codigo});
    tr.Confirmar();
    Escritas.push_back(clave);
    return i;
}

}  // namespace

int SiguienteNumeroNota(int Ano, const QString& Serie) {
    QVariant v;
    SiguienteCodigoLista(17, {QString::number(Ano), Serie}, v);
    return std::max(1, v.toInt());
}

void EscribirNotaGenerada(const NotaGenerada& Nota, std::vector<ClaveNota>& Escritas) {
    size_t desde = 0;
    NotaGenerada resto = Nota;
    while (desde < Nota.Lineas.size()) {
        desde = EscribirUna(resto, desde, Escritas);
        // The next note of the customer asks for the number just used, and
        // so gets the next free one.
        if (!Escritas.empty()) resto.Numero = Escritas.back().Codigo;
    }
}

}  // namespace vkt
