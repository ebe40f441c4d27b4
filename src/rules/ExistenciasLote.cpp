/*
 * Computes an article's stock by batch and warehouse from counts and dated movements, in two ways,
 * and lists the batches it is known by. ExistenciasLotes handles all batches at once: each source
 * is read in warehouse and batch order, RecorrerGrupos adds up runs of rows, Fusionar merges them
 * into one map, and the map fills the memory table and the warehouse totals. ExistenciasLote
 * follows a single batch row by row, straight into one element per warehouse. In both, the count
 * must be read before the movements, because its date decides which movements apply.
 */
#include "rules/ExistenciasLote.h"

#include <QHash>
#include <QMap>

#include "data/Textos.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Rounding after each addition keeps binary residue out of the sums: 0.1 + 0.2 - 0.3 gives exactly
// 0 here, which the test for used-up batches in ExistenciasLotes relies on.
double R4(double x) { return Redondear(4, x); }

// Index from warehouse code to its place in the list, so that each row finds its element without a
// search. If a code is repeated, the first element gets everything.
QHash<int, int> Posiciones(const TExistencias& e) {
    QHash<int, int> r;
    for (int i = 0; i < int(e.size()); ++i)
        if (!r.contains(e[i].Alm)) r.insert(e[i].Alm, i);
    return r;
}

// Running result of one batch in one warehouse; a date of 0 means none found yet.
struct FilaLote {
    double Exi = 0;
    int FCAD = 0, FENT = 0;
};
using MapaLotes = QMap<std::pair<int, QString>, FilaLote>;

// A run of consecutive rows of one warehouse and batch.
struct Grupo {
    int Alm = 0;
    QString Lote;
    // Tells "no group yet" from a real group whose warehouse is 0 and whose batch is blank.
    bool Abierto = false;
    double Suma = 0;
    int FCAD = 0, FENT = 0;
};

// Adds a finished group to its map entry. Groups with a blank batch are dropped here, so they
// reach neither the table nor the warehouse totals. With 10 in the map, a group of 3 and sign -1
// leave 7. A later non-zero expiry replaces the earlier one, while the first entry date found
// stays, so the order in which sources are read matters.
void Fusionar(MapaLotes& mapa, const Grupo& g, int signo) {
    if (!g.Abierto || g.Lote.trimmed().isEmpty()) return;
    const std::pair<int, QString> clave{g.Alm, g.Lote};
    auto it = mapa.find(clave);
    if (it == mapa.end()) {
        mapa.insert(clave, FilaLote{signo * g.Suma, g.FCAD, g.FENT});
        return;
    }
    it->Exi = R4(it->Exi + signo * g.Suma);
    if (g.FCAD != 0) it->FCAD = g.FCAD;
    if (it->FENT == 0) it->FENT = g.FENT;
}

// Walks rows ordered by warehouse and batch, in groups, into the map. Acepta
// tells whether a row counts (date test, inventory number).
template <class Acepta>
void RecorrerGrupos(db::TDataSet& q, const QString& campoAlm, const QString& campoCan, const QString& campoEnt,
                    int signo, MapaLotes& mapa, Acepta acepta) {
    Grupo g;
    const QString LOTE = QStringLiteral("LOTE"), FCAD = QStringLiteral("FCAD");
    for (; !q.Eof(); q.Next()) {
        const int alm = q.Entero(campoAlm);
        // A rejected row is skipped without closing the group, so accepted rows on both sides of
        // it still add up together.
        if (!acepta(q, alm)) continue;
        const QString lote = q.Texto(LOTE);
        if (!g.Abierto || g.Alm != alm || g.Lote != lote) {
            Fusionar(mapa, g, signo);
            // Starting a fresh group also resets the sum and both dates to 0.
            g = Grupo{alm, lote, true};
        }
        g.Suma = R4(g.Suma + q.Real(campoCan));
        if (g.FCAD == 0) g.FCAD = q.Entero(FCAD);
        if (g.FENT == 0) g.FENT = q.Entero(campoEnt);
    }
    // The last group has no following row to close it; without this call it would be lost.
    Fusionar(mapa, g, signo);
}

// One movement source: the field with the warehouse, the filter on it, the order, the fields to
// read and the sign its quantity takes in the stock. Orden has to start with the warehouse and
// LOTE, as RecorrerGrupos expects.
struct FuenteLote {
    int Fichero;
    const char* CampoAlmacen;
    const char* ItemAlmacen;
    const char* Orden;
    const char* Campos;
    const char* Cantidad;
    int Signo;
    const char* Entrada;  // the entry date of the batch comes from this field
};

}  // namespace

// Existencias and the table's previous rows are replaced, even when there are no warehouses and
// the result is 0. Otherwise returns the number of warehouses, not of batches.
int ExistenciasLotes(int Articulo, int Fecha, int Almacen, TExistencias& Existencias, db::TTablaMemoria& TablaLotes) {
    const RParametrosActual& p = ParametrosActual();
    Existencias = ListaAlmacenes(Almacen);
    if (!TablaLotes.Active()) TablaLotes.Open();
    TablaLotes.Vaciar();
    if (Existencias.empty()) return 0;

    const bool hayInventario = UltimoInventarioAlmacenes(Articulo, Fecha, Existencias, true);
    // The counted total of the article is discarded, as Exi is built again below from the batches;
    // FecInv and CodInv are kept for the row tests.
    for (RExistencias& e : Existencias) e.Exi = 0;
    const QHash<int, int> pos = Posiciones(Existencias);
    const QString inferior = ItemNumero(QStringLiteral("FEC>="), FechaInferiorInventario(Existencias));
    const QString superior = ItemNumero(QStringLiteral("FEC<="), Fecha);
    const QString articulo = ItemNumero(QStringLiteral("ART="), Articulo);
    MapaLotes mapa;

    if (hayInventario) {
        // No lower date is needed: the lambda keeps only the lines whose COD is the last inventory
        // of their own warehouse.
        auto q = AbrirConsultaReglas(114, QStringLiteral("ALM,COD,LOTE"), QStringLiteral("CAN,FCAD,FENT"),
                                     {articulo, superior});
        RecorrerGrupos(*q, QStringLiteral("ALM"), QStringLiteral("CAN"), QStringLiteral("FENT"), +1, mapa,
                       [&](const db::TDataSet& f, int alm) {
                           const auto it = pos.constFind(alm);
                           if (it == pos.constEnd()) return false;
                           const RExistencias& e = Existencias[size_t(*it)];
                           return e.FecInv != 0 && f.Entero(QStringLiteral("COD")) == e.CodInv;
                       });
        q->Close();
    }

    // File 34 is read twice, by ALMO with -1 and by ALMD with +1: a line of 5 units takes 5 from
    // one warehouse and gives 5 to the other.
    static const FuenteLote fuentes[] = {
        {112, "ALM", "ALM=", "ALM,LOTE,ANO,SER,COD,LIN", "FEC,CAN,FCAD", "CAN", +1, "FEC"},
        {56, "ALM", "ALM=", "ALM,LOTE,COD,LIN", "FEC,ART,UNI,FCAD", "UNI", +1, "FEC"},
        {58, "ALM", "ALM=", "ALM,LOTE,COD,LIN", "FEC,UNI,FCAD", "UNI", -1, "FEC"},
        {113, "ALM", "ALM=", "ALM,LOTE,ANO,SER,COD,LIN", "FEC,CAN,FCAD,FENT", "CAN", -1, "FENT"},
        {408, "ALM", "ALM=", "ALM,LOTE,TIE,ANO,SER,COD,LIN", "FEC,CAN,FCAD", "CAN", -1, "FEC"},
        {34, "ALMO", "ALMO=", "ALMO,LOTE,COD,LIN", "FEC,ART,UNI,FENT,FCAD", "UNI", -1, "FENT"},
        {34, "ALMD", "ALMD=", "ALMD,LOTE,COD,LIN", "FEC,ART,UNI,FCAD,FENT", "UNI", +1, "FENT"},
    };
    for (const FuenteLote& f : fuentes) {
        if (f.Fichero == 408 && !p.SiUtilizacionTPV) continue;
        auto q = AbrirConsultaReglas(f.Fichero, QString::fromLatin1(f.Orden), QString::fromLatin1(f.Campos),
                                     {articulo, inferior, superior, ItemNumero(QString::fromLatin1(f.ItemAlmacen), Almacen)});
        RecorrerGrupos(*q, QString::fromLatin1(f.CampoAlmacen), QString::fromLatin1(f.Cantidad),
                       QString::fromLatin1(f.Entrada), f.Signo, mapa, [&](const db::TDataSet& r, int alm) {
                           // The query starts at the lowest count date of all warehouses, so each
                           // row is tested again against its own. With counts on days 100 and 120,
                           // a row of day 110 counts for the first warehouse only.
                           const auto it = pos.constFind(alm);
                           return it != pos.constEnd() &&
                                  r.Entero(QStringLiteral("FEC")) >= Existencias[size_t(*it)].FecInv;
                       });
        q->Close();
    }

    // Totals per warehouse; batches back at exactly 0 leave the table.
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
        // The lookup can't miss, as only rows of listed warehouses entered the map.
        RExistencias& e = Existencias[size_t(pos.value(it.key().first))];
        e.Exi = R4(e.Exi + it->Exi);
        // Only exact zeros are left out; a batch with negative stock stays visible.
        if (it->Exi == 0) continue;
        TablaLotes.Append();
        TablaLotes.SetValor(QStringLiteral("ALM"), it.key().first);
        TablaLotes.SetValor(QStringLiteral("LOTE"), it.key().second);
        TablaLotes.SetValor(QStringLiteral("EXI"), it->Exi);
        TablaLotes.SetValor(QStringLiteral("FCAD"), it->FCAD);
        TablaLotes.SetValor(QStringLiteral("FENT"), it->FENT);
        TablaLotes.Post();
    }
    TablaLotes.First();
    return int(Existencias.size());
}

// Returns true when at least one count line or movement of the batch applied, even if the stock
// ends at 0.
bool ExistenciasLote(int Articulo, int Fecha, int Almacen, TExistenciasLOTE& Lotes, const QString& Lote) {
    const RParametrosActual& p = ParametrosActual();
    Lotes.clear();
    for (const RExistencias& e : ListaAlmacenes(Almacen)) Lotes.push_back(RExistenciasLOTE{e.Alm});
    if (Lotes.empty()) return false;
    QHash<int, int> pos;
    for (int i = 0; i < int(Lotes.size()); ++i)
        if (!pos.contains(Lotes[size_t(i)].Alm)) pos.insert(Lotes[size_t(i)].Alm, i);

    const QString articulo = ItemNumero(QStringLiteral("ART="), Articulo);
    const QString lote = ItemTexto(QStringLiteral("LOTE"), Lote);
    const QString superior = ItemNumero(QStringLiteral("FEC<="), Fecha);
    bool resultado = false;

    {
        auto q = AbrirConsultaReglas(114, QStringLiteral("ALM,FEC,COD,NUM,LIN"), QStringLiteral("CAN,FCAD,FENT"),
                                     {articulo, lote, superior});
        for (; !q->Eof(); q->Next()) {
            const auto it = pos.constFind(q->Entero(QStringLiteral("ALM")));
            if (it == pos.constEnd()) continue;
            RExistenciasLOTE& e = Lotes[size_t(*it)];
            const int cod = q->Entero(QStringLiteral("COD"));
            const double can = q->Real(QStringLiteral("CAN"));
            e.FecInv = q->Entero(QStringLiteral("FEC"));
            // Rows come by date and number, so a new COD is a later count and restarts the sum.
            // Count 7 with lines of 4 and 2, then count 9 with 5, gives 4, 6 and finally 5.
            if (cod != e.CodInv) {
                e.CodInv = cod;
                e.Exi = R4(can);
            } else {
                e.Exi = R4(e.Exi + can);
            }
            // The last count line read sets both dates, even to 0; the movements can then fill
            // them.
            e.FCAD = q->Entero(QStringLiteral("FCAD"));
            e.FENT = q->Entero(QStringLiteral("FENT"));
            resultado = true;
        }
        q->Close();
    }
    int minimo = Lotes.front().FecInv;
    for (const RExistenciasLOTE& e : Lotes) minimo = std::min(minimo, e.FecInv);
    const QString inferior = ItemNumero(QStringLiteral("FEC>="), minimo);

    // Expiry: 'S' the row's whenever not 0, 'V' only while the batch has none.
    // Entry: the named field of the row while the batch has none.
    struct Fuente {
        int Fichero;
        const char* CampoAlmacen;
        const char* ItemAlmacen;
        const char* Orden;
        const char* Campos;
        const char* Cantidad;
        int Signo;
        char Caducidad;
        const char* Entrada;
    };
    // The 'S' sources come first, so their expiry dates are settled before the 'V' ones try to
    // fill a gap. From 500, an 'S' row with 600 gives 600, and a later 'V' row with 700 changes
    // nothing.
    static const Fuente fuentes[] = {
        {112, "ALM", "ALM=", "ALM,ANO,SER,COD,LIN", "FEC,CAN,FCAD", "CAN", +1, 'S', "FEC"},
        {56, "ALM", "ALM=", "ALM,COD,LIN", "FEC,ART,UNI,FCAD", "UNI", +1, 'S', "FEC"},
        {58, "ALM", "ALM=", "ALM,LOTE,COD,LIN", "FEC,UNI,FCAD", "UNI", -1, 'V', "FEC"},
        {113, "ALM", "ALM=", "ALM,LOTE,ANO,SER,COD,LIN", "FEC,CAN,FCAD,FENT", "CAN", -1, 'V', "FENT"},
        {408, "ALM", "ALM=", "ALM,TIE,ANO,SER,COD,LIN", "FEC,CAN,FCAD", "CAN", -1, 'V', "FEC"},
        {34, "ALMO", "ALMO=", "ALMO,LOTE,COD,LIN", "FEC,ART,UNI,FCAD,FENT", "UNI", -1, 'V', "FENT"},
        {34, "ALMD", "ALMD=", "ALMD,LOTE,COD,LIN", "FEC,ART,UNI,FCAD,FENT", "UNI", +1, 'V', "FENT"},
    };
    for (const Fuente& f : fuentes) {
        if (f.Fichero == 408 && !p.SiUtilizacionTPV) continue;
        const QString campoAlm = QString::fromLatin1(f.CampoAlmacen);
        const QString campoCan = QString::fromLatin1(f.Cantidad);
        const QString campoEnt = QString::fromLatin1(f.Entrada);
        auto q = AbrirConsultaReglas(f.Fichero, QString::fromLatin1(f.Orden), QString::fromLatin1(f.Campos),
                                     {articulo, lote, inferior, superior,
                                      ItemNumero(QString::fromLatin1(f.ItemAlmacen), Almacen)});
        for (; !q->Eof(); q->Next()) {
            const auto it = pos.constFind(q->Entero(campoAlm));
            if (it == pos.constEnd()) continue;
            RExistenciasLOTE& e = Lotes[size_t(*it)];
            if (q->Entero(QStringLiteral("FEC")) < e.FecInv) continue;
            resultado = true;
            e.Exi = R4(e.Exi + f.Signo * q->Real(campoCan));
            const int fcad = q->Entero(QStringLiteral("FCAD"));
            if (fcad != 0 && (f.Caducidad == 'S' || e.FCAD == 0)) e.FCAD = fcad;
            if (e.FENT == 0) e.FENT = q->Entero(campoEnt);
        }
        q->Close();
    }
    return resultado;
}

// Fills the table with batch names only, with no date limit and no stock, so used-up batches
// appear too.
void LotesArticulo(int Articulo, db::TTablaMemoria& TablaLotes) {
    if (!TablaLotes.Active()) TablaLotes.Open();
    TablaLotes.Vaciar();
    const QString articulo = ItemNumero(QStringLiteral("ART="), Articulo);
    const QString LOTE = QStringLiteral("LOTE");
    // File 113 lowers stock by CAN, so its lines with CAN<0 are those that raise it.
    const std::pair<int, QString> fuentes[] = {
        {114, QString()}, {56, QStringLiteral("LOTE>''")}, {112, QString()}, {113, QStringLiteral("CAN<0")}};
    for (const auto& [fichero, extra] : fuentes) {
        auto q = AbrirConsultaReglas(fichero, LOTE, QString(), {articulo, extra}, 2 /* distinct */);
        for (; !q->Eof(); q->Next()) {
            const QString lote = q->Texto(LOTE);
            // Distinct works within one query only; this test removes batches repeated between
            // sources.
            if (TablaLotes.Locate({LOTE}, {lote})) continue;
            TablaLotes.Append();
            TablaLotes.SetValor(LOTE, lote);
            TablaLotes.Post();
        }
        q->Close();
    }
    TablaLotes.First();
}

}  // namespace vkt
