/*
 * Works out an article's stock per warehouse, or per warehouse and lot, by taking the last
 * inventory as a baseline and applying signed movement lines to it. Each source becomes a Pasada,
 * a cursor sorted by article, and the calculating methods move these cursors forward together as
 * the caller asks for one article after another. Abrir has to come before
 * CalcularExistenciasArticulo, and AbrirLotes before CalcularLotes. The two groups of passes are
 * separate, but they share the filters and the cancel flag, so opening either group replaces the
 * filters and clears a cancelled run for both.
 */
#include "rules/CalculoExistencias.h"

#include <QMap>

#include "data/Consultas.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"

namespace vkt {

namespace {

// Joins the conditions into the single string AbrirConsultaFichero takes. The conditions built
// here hold only field names, numbers and plain ASCII literals, so this character cannot occur
// inside one.
const QChar kSep(0xFF);

// A source of the run: file, order, warehouse and quantity fields, sign.
struct Def {
    int Fichero;
    const char* Orden;
    const char* Alm;
    const char* Can;
    // A transfer is listed twice, with ALMO and -1 and with ALMD and 1: 5 units moved from
    // warehouse 1 to 2 give -5 in 1 and +5 in 2.
    int Signo;
    // Makes Abrir round with DecimalesTraspasos instead of DecimalesMovimientos. The lot passes
    // leave it false even for transfers, as they round everything to 4 decimals.
    bool Traspaso;
    const char* Entrada = nullptr;  // lots: the field the entry date comes from
};

}  // namespace

// The cursor of one source, with its sign, rounding and column positions. Its rows must be sorted
// by ART first, because En moves only forward and treats a higher article as the end of the
// current one.
struct TCalculoExistencias::Pasada {
    std::unique_ptr<db::TDataSet> Datos;
    int Fichero = 0;
    int Signo = 1;
    int Decimales = 2;
    // Column positions in the result set; -1 marks a column this source does not have.
    int iArt = -1, iAlm = -1, iCan = -1, iFec = -1, iCod = -1, iLote = -1, iFcad = -1, iEnt = -1;

    // Finds the columns once, so that rows are then read by position. Only the article and the
    // warehouse are compulsory, since without them a row cannot be assigned; the others depend on
    // the kind of pass.
    void Indices(const QString& alm, const QString& can, const QString& entrada) {
        const auto i = [this](const QString& n) { return n.isEmpty() ? -1 : Datos->IndiceCampo(n); };
        iArt = i(QStringLiteral("ART"));
        iAlm = i(alm);
        iCan = i(can);
        iFec = i(QStringLiteral("FEC"));
        iCod = i(QStringLiteral("COD"));
        iLote = i(QStringLiteral("LOTE"));
        iFcad = i(QStringLiteral("FCAD"));
        iEnt = i(entrada);
        if (iArt < 0 || iAlm < 0)
            throw db::ErrorBD(QStringLiteral("Faltan campos en la consulta del fichero %1").arg(Fichero));
    }
    // These three readers turn an absent column into 0 or an empty text, so the same loops serve
    // passes with and without lots, dates or quantities.
    int Entero(int i) const { return i < 0 ? 0 : Datos->Valor(i).toInt(); }
    double Real(int i) const { return i < 0 ? 0 : Datos->Valor(i).toDouble(); }
    QString Texto(int i) const { return i < 0 ? QString() : Datos->Valor(i).toString(); }
    // Passes over the rows of earlier articles; true while the current row
    // is of Articulo. A row of a later article stays for it.
    bool En(int Articulo) {
        while (Datos && !Datos->Eof() && Entero(iArt) < Articulo) Datos->Next();
        // Does not consume the row: the caller's loop must call Next itself, on skipped rows too,
        // or it would stay on the same one.
        return Datos && !Datos->Eof() && Entero(iArt) == Articulo;
    }
};

// Conditions add up, so a single warehouse and a range given together must both hold. An empty
// CampoAlmacen drops the warehouse filters altogether.
QStringList CondicionesMovimientos(const FiltrosExistencias& F, const QString& CampoAlmacen) {
    QStringList c;
    if (F.Fecha != 0) c << QStringLiteral("FEC<=%1").arg(F.Fecha);
    if (F.Articulo != 0) c << QStringLiteral("ART=%1").arg(F.Articulo);
    if (F.Marca != 0) c << QStringLiteral("MAR_9_ART=%1").arg(F.Marca);
    if (F.Familia != 0) c << QStringLiteral("FAM_9_ART=%1").arg(F.Familia);
    if (F.Subfamilia != 0) c << QStringLiteral("SUBFAM_9_ART=%1").arg(F.Subfamilia);
    if (!CampoAlmacen.isEmpty()) {
        if (F.Almacen != 0) c << QStringLiteral("%1=%2").arg(CampoAlmacen).arg(F.Almacen);
        if (F.AlmacenInicial != 0) c << QStringLiteral("%1>=%2").arg(CampoAlmacen).arg(F.AlmacenInicial);
        if (F.AlmacenFinal != 0) c << QStringLiteral("%1<=%2").arg(CampoAlmacen).arg(F.AlmacenFinal);
    }
    // A null compares as neither equal nor different in SQL, so it needs its own test to count as
    // active. The parentheses keep the OR together when other conditions are added.
    if (F.Incluir == 1) c << QStringLiteral("(NOACT_9_ART='' OR NOACT_9_ART IS NULL)");
    if (F.Incluir == 2) c << QStringLiteral("NOACT_9_ART='*'");
    return c;
}

TCalculoExistencias::TCalculoExistencias() = default;
TCalculoExistencias::~TCalculoExistencias() { Cerrar(); }

// Once Seguir answers false the flag stays set and Seguir is not asked again; only Abrir or
// AbrirLotes clears it, a rewind does not.
bool TCalculoExistencias::SeguirFila() {
    if (cancelado_) return false;
    if (Seguir && !Seguir()) cancelado_ = true;
    return !cancelado_;
}

namespace {

// Opens one source with the run's filters and resolves its columns. Throws rather than returning
// an empty pass, as a source silently left out would give a wrong stock.
std::unique_ptr<TCalculoExistencias::Pasada> AbrirPasada(const Def& d, const FiltrosExistencias& F, int Decimales,
                                                         const QString& Campos) {
    auto p = std::make_unique<TCalculoExistencias::Pasada>();
    p->Fichero = d.Fichero;
    p->Signo = d.Signo;
    p->Decimales = Decimales;
    const QString alm = QString::fromLatin1(d.Alm);
    QStringList c = CondicionesMovimientos(F, alm);
    // Applied here, so the excluded exit is left out of both the normal and the lot passes.
    if (d.Fichero == 58 && F.SalidaExcluida != 0) c << QStringLiteral("COD<>%1").arg(F.SalidaExcluida);
    p->Datos = AbrirConsultaFichero(d.Fichero, QString::fromLatin1(d.Orden), Campos, c.join(kSep));
    if (!p->Datos) throw db::ErrorBD(QStringLiteral("No se puede consultar el fichero %1").arg(d.Fichero));
    p->Indices(alm, QString::fromLatin1(d.Can), d.Entrada ? QString::fromLatin1(d.Entrada) : QString());
    return p;
}

}  // namespace

// Closes the previous normal passes before opening the new ones; open lot passes keep their result
// sets.
void TCalculoExistencias::Abrir(const FiltrosExistencias& F) {
    for (auto& p : pasadas_) CerrarConsulta(p->Datos);
    pasadas_.clear();
    if (inventario_) CerrarConsulta(inventario_->Datos);
    inventario_.reset();
    filtros_ = F;
    cancelado_ = false;
    ultimo_ = 0;
    // In the order they are applied.
    static const Def listados[] = {
        {56, "ART,ALM,FEC,COD,LIN", "ALM", "UNI", 1, false},   {26, "ART,ALM,FEC,COD,LIN", "ALM", "CAN", 1, false},
        {58, "ART,ALM,FEC,COD,LIN", "ALM", "UNI", -1, false},  {18, "ART,ALM,FEC,SER,COD,LIN", "ALM", "CAN", -1, false},
        {408, "ART,ALM,FEC,TIE,SER,COD,LIN", "ALM", "CAN", -1, false}, {70, "ART,ALM,FEC,OBR,LIN", "ALM", "UNI", -1, false},
        {34, "ART,ALMO,FEC,COD,LIN", "ALMO", "UNI", -1, true}, {34, "ART,ALMD,FEC,COD,LIN", "ALMD", "UNI", 1, true},
    };
    // The order can change the result, because each step rounds the running stock and not just the
    // quantity. With 4 decimals for movements and 2 for transfers, 1.2345 plus a transfer of 1
    // becomes 2.23, and later passes start from there.
    static const Def generacion[] = {
        {26, "ART,ALM,FEC,COD,LIN", "ALM", "CAN", 1, false},
        {56, "ART,ALM,FEC,COD,LIN", "ALM", "UNI", 1, false},
        {18, "ART,ALM,FEC,SER,COD,LIN", "ALM", "CAN", -1, false},
        {408, "ART,ALM,FEC,TIE,ANO,SER,COD,LIN", "ALM", "CAN", -1, false},
        {58, "ART,ALM,FEC,COD,LIN", "ALM", "UNI", -1, false},
        {70, "ART,ALM,FEC,OBR,LIN", "ALM", "UNI", -1, false},
        {34, "ART,ALMO,FEC,COD,LIN", "ALMO", "UNI", -1, true},
        {34, "ART,ALMD,FEC,COD,LIN", "ALMD", "UNI", 1, true},
    };
    const auto correr = [&](const auto& defs) {
        for (const Def& d : defs) {
            if (d.Fichero == 408 && !F.ConTPV) continue;
            // For the outgoing transfers this gives "ART,ALMO,FEC,UNI".
            const QString campos = QStringLiteral("ART,%1,FEC,%2").arg(QString::fromLatin1(d.Alm), QString::fromLatin1(d.Can));
            pasadas_.push_back(AbrirPasada(d, F, d.Traspaso ? F.DecimalesTraspasos : F.DecimalesMovimientos, campos));
            ++consultas_;
        }
    };
    if (F.OrdenGeneracion) correr(generacion);
    else correr(listados);
    // Leaves inventario_ null, which makes CalcularExistenciasArticulo skip the inventory pass;
    // the baseline then comes from InventarioConsultado.
    if (F.InventarioPorConsulta) return;
    inventario_ = AbrirPasada({48, "ART,ALM,FEC,COD", "ALM", "UNI", 1, false}, F, F.DecimalesInventario,
                              QStringLiteral("ART,ALM,FEC,COD,UNI"));
    ++consultas_;
}

void TCalculoExistencias::ReiniciarConsultasExistencias() {
    for (auto* v : {&pasadas_, &pasadasLotes_})
        for (auto& p : *v)
            if (p->Datos) p->Datos->First();
    for (auto* p : {&inventario_, &inventarioLotes_, &lotesInventario_})
        if (*p && (*p)->Datos) (*p)->Datos->First();
    // Both groups were rewound, so both marks go back to 0. The calculating method that asked for
    // the rewind then sets its own mark again.
    ultimo_ = ultimoLotes_ = 0;
}

// Fills FecInv, ExiInv and Exi of one warehouse with up to three lookups in file 48. CodInv stays
// 0, as the number is needed only inside this method.
void TCalculoExistencias::InventarioConsultado(int Articulo, TExistenciasListado& a) {
    const FiltrosExistencias& F = filtros_;
    // With FechaInventario -1 and Fecha 20240331 the bound is 20240331; with FechaInventario 0
    // there is no bound, whatever Fecha says.
    const int fecha = F.FechaInventario < 0 ? F.Fecha : F.FechaInventario;
    QStringList c{QStringLiteral("ALM=%1").arg(a.Alm), QStringLiteral("ART=%1").arg(Articulo)};
    auto leer = [this](const QString& orden, const QString& campos, const QStringList& cond, int opciones) {
        ++consultas_;
        auto ds = AbrirConsultaFichero(48, orden, campos, cond.join(kSep), opciones);
        if (!ds) throw db::ErrorBD(QStringLiteral("No se puede consultar el fichero 48"));
        return ds;
    };
    // The latest date, then the highest number of that date, then its lines.
    QStringList c1 = c;
    if (fecha != 0) c1 << QStringLiteral("FEC<=%1").arg(fecha);
    auto q = leer(QStringLiteral("FEC"), QStringLiteral("COD"), c1, 1);
    // Without an inventory FecInv stays 0, so the movement passes count from the first line.
    if (q->Eof()) return;
    a.FecInv = q->Entero(QStringLiteral("FEC"));
    CerrarConsulta(q);
    q = leer(QStringLiteral("COD"), QString(), QStringList(c) << QStringLiteral("FEC=%1").arg(a.FecInv), 1);
    const int cod = q->Eof() ? 0 : q->Entero(QStringLiteral("COD"));
    CerrarConsulta(q);
    q = leer(QStringLiteral("COD,NUM,LIN"), QStringLiteral("ALM,UNI"), QStringList(c) << QStringLiteral("COD=%1").arg(cod), 0);
    for (; !q->Eof(); q->Next()) {
        const double uni = q->Real(QStringLiteral("UNI"));
        a.ExiInv = Redondear(4, a.ExiInv + uni);
        // Exi starts equal to the baseline, and the movement passes go on adding to it.
        a.Exi = Redondear(4, a.Exi + uni);
    }
    CerrarConsulta(q);
}

void TCalculoExistencias::AbrirLotes(const FiltrosExistencias& F) {
    for (auto& p : pasadasLotes_) CerrarConsulta(p->Datos);
    pasadasLotes_.clear();
    if (inventarioLotes_) CerrarConsulta(inventarioLotes_->Datos);
    if (lotesInventario_) CerrarConsulta(lotesInventario_->Datos);
    filtros_ = F;
    cancelado_ = false;
    ultimoLotes_ = 0;
    // Has no quantity field: this pass only tells the date and number of the last inventory, and
    // the counted quantities come from file 114 below.
    inventarioLotes_ = AbrirPasada({48, "ART,ALM,FEC,COD", "ALM", "", 1, false}, F, 4, QStringLiteral("ART,ALM,FEC,COD"));
    lotesInventario_ = AbrirPasada({114, "ART,ALM,COD,LOTE,FCAD", "ALM", "CAN", 1, false, "FENT"}, F, 4,
                                   QStringLiteral("ART,ALM,COD,LOTE,FCAD,CAN,FENT"));
    // LOTE comes before FEC so that the rows of one lot are consecutive within a warehouse, which
    // the grouping in CalcularLotes relies on. The entry date is the line's own FEC, except in
    // transfers, which carry it in FENT.
    static const Def lotes[] = {
        {112, "ART,ALM,LOTE,FEC,ANO,SER,COD,LIN", "ALM", "CAN", 1, false, "FEC"},
        {56, "ART,ALM,LOTE,FEC,COD,LIN", "ALM", "UNI", 1, false, "FEC"},
        {58, "ART,ALM,LOTE,FEC,COD,LIN", "ALM", "UNI", -1, false, "FEC"},
        {113, "ART,ALM,LOTE,FEC,ANO,SER,COD,LIN", "ALM", "CAN", -1, false, "FEC"},
        {408, "ART,ALM,LOTE,FEC,TIE,ANO,SER,COD,LIN", "ALM", "CAN", -1, false, "FEC"},
        {34, "ART,ALMO,LOTE,FEC,COD,LIN", "ALMO", "UNI", -1, false, "FENT"},
        {34, "ART,ALMD,LOTE,FEC,COD,LIN", "ALMD", "UNI", 1, false, "FENT"},
    };
    for (const Def& d : lotes) {
        if (d.Fichero == 408 && !F.ConTPV) continue;
        const QString alm = QString::fromLatin1(d.Alm), can = QString::fromLatin1(d.Can);
        QString campos = QStringLiteral("ART,%1,LOTE,FEC,%2,FCAD").arg(alm, can);
        // FEC is already in the list, so only a different entry field is added, as in
        // "ART,ALMO,LOTE,FEC,UNI,FCAD,FENT".
        if (QLatin1String(d.Entrada) != QLatin1String("FEC")) campos += QLatin1Char(',') + QString::fromLatin1(d.Entrada);
        pasadasLotes_.push_back(AbrirPasada(d, F, 4, campos));
    }
}

// Empties the lists and pointers as well, so the destructor finds nothing left to close after an
// explicit call.
void TCalculoExistencias::Cerrar() {
    for (auto* v : {&pasadas_, &pasadasLotes_}) {
        for (auto& p : *v) CerrarConsulta(p->Datos);
        v->clear();
    }
    for (auto* p : {&inventario_, &inventarioLotes_, &lotesInventario_}) {
        if (*p) CerrarConsulta((*p)->Datos);
        p->reset();
    }
}

double TCalculoExistencias::CalcularExistenciasArticulo(int Articulo, std::vector<TExistenciasListado>& Almacenes,
                                                        int Hasta) {
    // The cursors have already gone past the rows of a lower article and can reach them only from
    // the start.
    if (Articulo < ultimo_) ReiniciarConsultasExistencias();
    ultimo_ = Articulo;
    auto almacen = [&Almacenes](int codigo) -> TExistenciasListado* {
        for (TExistenciasListado& a : Almacenes)
            if (a.Alm == codigo) return &a;
        return nullptr;
    };
    for (TExistenciasListado& a : Almacenes) a.CodInv = 0, a.FecInv = 0, a.ExiInv = 0, a.Exi = 0;
    // The baseline: rows in date and number order, so the last inventory of
    // each warehouse is the one left; the lines of one inventory add up.
    if (filtros_.InventarioPorConsulta)
        for (TExistenciasListado& a : Almacenes) InventarioConsultado(Articulo, a);
    if (inventario_) {
        Pasada& p = *inventario_;
        for (; p.En(Articulo); p.Datos->Next()) {
            TExistenciasListado* a = almacen(p.Entero(p.iAlm));
            if (!a) continue;
            const int cod = p.Entero(p.iCod);
            const double uni = p.Real(p.iCan);
            a->FecInv = p.Entero(p.iFec);
            // Say inventory 7 has lines of 10 and 5, and a later inventory 9 has one of 3. The
            // stock goes 10, 15, and then 3, because a new number replaces the baseline instead of
            // adding to it.
            if (a->CodInv != 0 && a->CodInv == cod) {
                a->ExiInv = Redondear(p.Decimales, a->ExiInv + uni);
                a->Exi = Redondear(p.Decimales, a->Exi + uni);
            } else {
                a->CodInv = cod;
                a->ExiInv = a->Exi = Redondear(p.Decimales, uni);
            }
        }
    }
    for (auto& pp : pasadas_) {
        Pasada& p = *pp;
        for (; !cancelado_ && p.En(Articulo); p.Datos->Next()) {
            if (!SeguirFila()) break;
            TExistenciasListado* a = almacen(p.Entero(p.iAlm));
            const int fec = p.Entero(p.iFec);
            // A movement of the same day as the inventory counts. A warehouse not asked for is
            // skipped, but its row is still consumed.
            if (!a || fec < a->FecInv || (Hasta != 0 && fec > Hasta)) continue;
            a->Exi = Redondear(p.Decimales, a->Exi + p.Signo * p.Real(p.iCan));
        }
    }
    double total = 0;
    for (const TExistenciasListado& a : Almacenes) total += a.Exi;
    return total;
}

void TCalculoExistencias::CalcularLotes(int Articulo, std::vector<TExistenciasListado>& Almacenes,
                                        db::TTablaMemoria& Lotes) {
    if (Articulo < ultimoLotes_) ReiniciarConsultasExistencias();
    ultimoLotes_ = Articulo;
    const auto posicion = [&Almacenes](int codigo) -> int {
        for (size_t i = 0; i < Almacenes.size(); ++i)
            if (Almacenes[i].Alm == codigo) return int(i);
        return -1;
    };
    for (TExistenciasListado& a : Almacenes) a.CodInv = 0, a.FecInv = 0, a.ExiInv = 0, a.Exi = 0;
    if (!Lotes.Active()) Lotes.Open();
    Lotes.Vaciar();
    struct Fila {
        double Exi = 0;
        int FCAD = 0, FENT = 0;
    };
    // Keyed by warehouse and lot, so the same lot in two warehouses keeps separate stocks, and the
    // result rows come out in that order.
    QMap<std::pair<int, QString>, Fila> mapa;
    // A run of consecutive rows of one warehouse and lot, merged into the
    // lot table when its lot number is not blank.
    struct Grupo {
        int Alm = -1;
        QString Lote;
        bool Abierto = false;
        double Can = 0;
        int FCAD = 0, FENT = 0;
    };
    // Adds a finished group to its lot with the sign of the pass: 10 bought and 4 sold leave 6. A
    // later group's expiry date replaces the earlier one unless it is 0, while the first entry
    // date other than 0 is kept.
    const auto fusionar = [&mapa](const Grupo& g, int signo) {
        if (!g.Abierto || g.Lote.trimmed().isEmpty()) return;
        auto it = mapa.find({g.Alm, g.Lote});
        if (it == mapa.end()) it = mapa.insert({g.Alm, g.Lote}, Fila{0, g.FCAD, g.FENT});
        it->Exi = Redondear(4, it->Exi + signo * g.Can);
        if (g.FCAD != 0) it->FCAD = g.FCAD;
        if (it->FENT == 0) it->FENT = g.FENT;
    };
    // Adds up consecutive rows of the same warehouse and lot and merges each group when the key
    // changes. The callback usada decides on the row the pass is on, so it has to be called before
    // Next.
    const auto agrupar = [&](Pasada& p, const std::function<bool(const TExistenciasListado&)>& usada) {
        Grupo g;
        for (; !cancelado_ && p.En(Articulo); p.Datos->Next()) {
            if (!SeguirFila()) break;
            const int i = posicion(p.Entero(p.iAlm));
            if (i < 0 || !usada(Almacenes[size_t(i)])) continue;
            const int alm = Almacenes[size_t(i)].Alm;
            const QString lote = p.Texto(p.iLote);
            if (!g.Abierto || g.Alm != alm || g.Lote != lote) {
                // On the first row the group is still unopened and fusionar ignores it.
                fusionar(g, p.Signo);
                g = Grupo{alm, lote, true};
            }
            g.Can = Redondear(4, g.Can + p.Real(p.iCan));
            if (g.FCAD == 0) g.FCAD = p.Entero(p.iFcad);
            if (g.FENT == 0) g.FENT = p.Entero(p.iEnt);
        }
        // The last group has no following row to close it, so it is merged here.
        fusionar(g, p.Signo);
    };

    bool hayInventario = false;
    if (inventarioLotes_) {
        Pasada& p = *inventarioLotes_;
        for (; !cancelado_ && p.En(Articulo); p.Datos->Next()) {
            if (!SeguirFila()) break;
            const int i = posicion(p.Entero(p.iAlm));
            if (i < 0) continue;
            TExistenciasListado& a = Almacenes[size_t(i)];
            // Each row overwrites the one before, so date and number order leave the last
            // inventory of the warehouse.
            a.CodInv = p.Entero(p.iCod);
            a.FecInv = p.Entero(p.iFec);
            hayInventario = true;
        }
    }
    if (lotesInventario_) {
        // Read on in step with the articles even when this one has no count.
        if (hayInventario)
            agrupar(*lotesInventario_, [&](const TExistenciasListado& a) {
                // Takes only the lots of the inventory chosen above. Testing FecInv keeps out
                // warehouses without one, whose CodInv of 0 is no real number.
                return a.FecInv != 0 && lotesInventario_->Entero(lotesInventario_->iCod) == a.CodInv;
            });
    }
    for (auto& pp : pasadasLotes_) {
        Pasada& p = *pp;
        agrupar(p, [&p](const TExistenciasListado& a) { return p.Entero(p.iFec) >= a.FecInv; });
    }

    // Totals per warehouse; lots back at exactly 0 leave the table.
    for (auto it = mapa.cbegin(); it != mapa.cend(); ++it) {
        // An exact comparison works because each merge rounded the stock to 4 decimals. Negative
        // lots stay in the table and lower the warehouse total.
        if (it->Exi == 0) continue;
        // The position is always found, since the keys were built from the codes in Almacenes.
        TExistenciasListado& a = Almacenes[size_t(posicion(it.key().first))];
        a.Exi = Redondear(4, a.Exi + it->Exi);
        Lotes.Append();
        Lotes.SetValor(QStringLiteral("ALM"), it.key().first);
        Lotes.SetValor(QStringLiteral("LOTE"), it.key().second);
        Lotes.SetValor(QStringLiteral("EXI"), it->Exi);
        Lotes.SetValor(QStringLiteral("FCAD"), it->FCAD);
        Lotes.SetValor(QStringLiteral("FENT"), it->FENT);
        Lotes.Post();
    }
    Lotes.First();
}

std::vector<TExistenciasListado> AlmacenesListado(int Almacen, int Desde, int Hasta) {
    // A chosen warehouse is counted whether or not data file 45 holds it:
    // its movements are still its stock.
    if (Almacen != 0) return {TExistenciasListado{Almacen}};
    std::vector<TExistenciasListado> r;
    QStringList c;
    if (Desde != 0) c << QStringLiteral("COD>=%1").arg(Desde);
    if (Hasta != 0) c << QStringLiteral("COD<=%1").arg(Hasta);
    auto ds = AbrirConsultaFichero(45, QStringLiteral("COD"), QStringLiteral("COD"), c.join(kSep));
    for (; ds && !ds->Eof(); ds->Next()) r.push_back(TExistenciasListado{ds->Entero(QStringLiteral("COD"))});
    CerrarConsulta(ds);
    return r;
}

}  // namespace vkt
