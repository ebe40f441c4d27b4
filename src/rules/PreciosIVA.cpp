/*
 * Recomputes article prices in two batches: one swaps a VAT type for another on the articles that
 * have it, the other brings all articles to the rates of a day. Both read their articles into
 * memory first, open one EscrituraArticulos, write article by article and commit once at the end.
 * An early error therefore leaves the transaction unconfirmed. DecimalesEfectivos picks the
 * rounding in both, and TipoIVAVigente finds the rate for the second batch only, since the first
 * takes it from its caller.
 */
#include "rules/PreciosIVA.h"

#include <QStringList>
#include <QVariantList>
#include <array>
#include <memory>

#include "data/Consultas.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "rules/IVAFecha.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

constexpr int kArticulos = 9;
QString K(const char* base, int k) { return QString::fromLatin1(base) + QString::number(k); }

// An article as the batches read and write it.
struct ArticuloIVA {
    int Codigo = 0;
    QString Nombre;
    int Iva = 0;
    // Tariff n sits at index n - 1: PRE1 and PVP1 are at 0.
    std::array<double, 6> Pre{}, Pvp{};
    // 0 means the article sets no decimals of its own; DecimalesEfectivos then falls back to the
    // parameter.
    int DecBru = 0, DecPvp = 0;
};

// The articles of the query (ordered by code), read whole before anything is
// written so that no cursor stays open across the writes.
std::vector<ArticuloIVA> LeerArticulos(const QString& Condicion) {
    // The result columns are read by name below, so their order here is free. An empty Condicion
    // reads all the articles.
    QStringList campos{"COD", "NOM", "IVA", "DECBRU", "DECPVP"};
    for (int n = 1; n <= 6; ++n) campos << K("PRE", n) << K("PVP", n);
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(kArticulos, "COD", campos.join(','), Condicion);
    std::vector<ArticuloIVA> r;
    // A query that did not open gives an empty list, on which both batches return before a
    // transaction is opened.
    if (!q) return r;
    for (; !q->Eof(); q->Next()) {
        ArticuloIVA a;
        a.Codigo = q->Entero("COD");
        a.Nombre = q->Texto("NOM");
        a.Iva = q->Entero("IVA");
        a.DecBru = q->Entero("DECBRU");
        a.DecPvp = q->Entero("DECPVP");
        for (int n = 1; n <= 6; ++n) {
            a.Pre[size_t(n - 1)] = q->Real(K("PRE", n));
            a.Pvp[size_t(n - 1)] = q->Real(K("PVP", n));
        }
        r.push_back(std::move(a));
    }
    return r;
}

// The one update of an article: the fields named, then its code.
class EscrituraArticulos {
public:
    // The statement is built once and run for each article. Its markers follow the order of
    // Campos, with the code last, so the values passed to Escribir must come in that same order.
    explicit EscrituraArticulos(const QStringList& Campos) : t_(AbrirTablaFichero(kArticulos)), tr_(*t_.Conexion) {
        QStringList asignaciones;
        for (const QString& c : Campos) asignaciones << t_.Col(c) + " = ?";
        sql_ = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                   .arg(t_.Nombre, asignaciones.join(QStringLiteral(", ")), t_.Col(QStringLiteral("COD")));
    }
    // Valores is a copy, so adding the code for the WHERE marker does not change the caller's
    // list.
    void Escribir(QVariantList Valores, int Codigo) {
        Valores << Codigo;
        t_.Ejecutar(sql_, Valores);
    }
    void Confirmar() { tr_.Confirmar(); }

private:
    // Must stay declared before tr_: members are built in this order and the transaction is opened
    // on the connection of t_.
    TablaFichero t_;
    db::UnidadTrabajo tr_;
    QString sql_;
};

QStringList CamposPrecios(const char* Base) {
    QStringList r;
    for (int n = 1; n <= 6; ++n) r << K(Base, n);
    return r;
}

}  // namespace

// PorIVA and PorRecargo are cleared first, so they are 0 for any result but Vigente. The walk
// restarts from the first row on each call, so one query can serve many types.
VigenciaIVA TipoIVAVigente(db::TDataSet& ConsultaIvas, int Tipo, int Hoy, double& PorIVA, double& PorRecargo) {
    PorIVA = PorRecargo = 0;
    for (ConsultaIvas.First(); !ConsultaIvas.Eof(); ConsultaIvas.Next()) {
        const int cod = ConsultaIvas.Entero("COD");
        // The rows come ordered by COD, so a higher code means the type does not exist. Rows in
        // another order would end the search too early.
        if (cod > Tipo) break;
        if (cod != Tipo) continue;
        PeriodoIVA p[3];
        bool conTipo = false;
        for (int k = 1; k <= 3; ++k) {
            p[k - 1] = {ConsultaIvas.Entero(K("FINI", k)), ConsultaIvas.Entero(K("FFIN", k)),
                        ConsultaIvas.Real(K("IVA", k))};
            // Remembers whether a period has a rate other than 0; this is what separates
            // SinVigente from Exento when no period is valid.
            conTipo = conTipo || p[k - 1].Valor != 0;
        }
        // PeriodoVigente numbers the periods from 1 and gives 0 for none, hence p[v - 1] for the
        // rate but RECv for the surcharge.
        const int v = PeriodoVigente(p, Hoy);
        if (v == 0) return conTipo ? VigenciaIVA::SinVigente : VigenciaIVA::Exento;
        PorIVA = p[v - 1].Valor;
        PorRecargo = ConsultaIvas.Real(K("REC", v));
        return VigenciaIVA::Vigente;
    }
    return VigenciaIVA::Exento;
}

// With 3 on the article the result is 3. With 0 on the article and 0 in the parameter it is 2 with
// ConDos and 0 without it.
int DecimalesEfectivos(int DelArticulo, int Parametro, bool ConDos) {
    if (DelArticulo != 0) return DelArticulo;
    return Parametro != 0 || !ConDos ? Parametro : 2;
}

std::vector<ArticuloCambiado> CambiarTipoIVAArticulos(int Actual, int Nuevo, double PorIVA, bool MantenerPVP,
                                                      const ProgresoPrecios& Progreso) {
    const std::vector<ArticuloIVA> articulos = LeerArticulos("IVA=" + QString::number(Actual));
    std::vector<ArticuloCambiado> r;
    if (articulos.empty()) return r;
    const RParametrosActual& par = ParametrosActual();
    // The field list starts with IVA and goes on with the six prices, the order in which v is
    // filled below. Only one price family is written; the one the prices are computed from keeps
    // its stored values.
    EscrituraArticulos w(QStringList{"IVA"} + CamposPrecios(MantenerPVP ? "PRE" : "PVP"));
    // A PorIVA of 21 gives 1.21: a retail price of 12.10 becomes a tariff of 10.00, and a tariff
    // of 10.00 a retail price of 12.10.
    const double factor = 1 + PorIVA / 100;
    for (const ArticuloIVA& a : articulos) {
        if (Progreso) Progreso("Producto: " + a.Nombre);
        QVariantList v{Nuevo};
        for (size_t n = 0; n < 6; ++n)
            v << (MantenerPVP ? Redondear(DecimalesEfectivos(a.DecBru, par.DecimalesBrutoDefecto, false), a.Pvp[n] / factor)
                              : Redondear(DecimalesEfectivos(a.DecPvp, par.DecimalesPVPDefecto, false), a.Pre[n] * factor));
        w.Escribir(v, a.Codigo);
        r.push_back({a.Codigo, a.Nombre});
    }
    // The list is returned only once the commit has gone through, so the caller never gets
    // articles whose change was not kept.
    w.Confirmar();
    return r;
}

std::vector<PVPMovido> ActualizarTarifasIVA(bool MantenerPVP, int Hoy, const ProgresoPrecios& Progreso) {
    // The VAT types are copied to memory: no cursor stays open across the writes.
    std::unique_ptr<db::TTablaMemoria> ivas;
    {
        QStringList campos;
        for (int k = 1; k <= 3; ++k) campos << K("FINI", k) << K("FFIN", k) << K("IVA", k) << K("REC", k);
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(4, "COD", campos.join(','), QString());
        // The copy keeps the COD order that TipoIVAVigente needs to stop its search.
        if (q) ivas = AbrirConsultaMemoria(*q, "COD", QString(), QString());
    }
    const std::vector<ArticuloIVA> articulos = LeerArticulos(QString());
    std::vector<PVPMovido> r;
    if (articulos.empty()) return r;
    const RParametrosActual& par = ParametrosActual();
    // With MantenerPVP there are twelve values per article, PRE1 to PRE6 and then PVP1 to PVP6;
    // the filling of v below must keep that order.
    EscrituraArticulos w(MantenerPVP ? CamposPrecios("PRE") + CamposPrecios("PVP") : CamposPrecios("PVP"));
    int tipo = 0;
    double iva = 0, recargo = 0;
    VigenciaIVA vigencia = VigenciaIVA::Exento;
    bool primero = true;
    for (const ArticuloIVA& a : articulos) {
        if (Progreso) Progreso("Producto: " + a.Nombre);
        // The rate is looked up again only when the type differs from the previous article's.
        // primero forces the first lookup, as an article of type 0 would otherwise match the
        // starting value of tipo.
        if (primero || a.Iva != tipo) {
            tipo = a.Iva;
            // Without VAT types iva stays 0, the factor is 1 and the prices are computed as
            // exempt.
            vigencia = ivas ? TipoIVAVigente(*ivas, tipo, Hoy, iva, recargo) : VigenciaIVA::Exento;
            primero = false;
        }
        // Skipped before the write: with a rate of 0 the prices would be recomputed as if the
        // article were exempt.
        if (vigencia == VigenciaIVA::SinVigente) continue;
        const double factor = 1 + iva / 100;
        const int decBru = DecimalesEfectivos(a.DecBru, par.DecimalesBrutoDefecto, true);
        const int decPvp = DecimalesEfectivos(a.DecPvp, par.DecimalesPVPDefecto, true);
        QVariantList v;
        if (!MantenerPVP) {
            for (size_t n = 0; n < 6; ++n) v << Redondear(decPvp, a.Pre[n] * factor);
        } else {
            std::array<double, 6> pvp = a.Pvp;
            for (size_t n = 0; n < 6; ++n) {
                // At 21 % and two decimals, 10.00 gives a tariff of 8.26, which gives back 9.99:
                // the retail price moves and is reported. 9.99 also gives 8.26 and comes back as
                // 9.99, so it stays.
                const double pre = Redondear(decBru, a.Pvp[n] / factor);
                const double p = Redondear(decPvp, factor * pre);
                // The old price is rounded before comparing, so extra stored decimals alone do not
                // count as a move; such a price is written back as it was.
                if (p != Redondear(decPvp, a.Pvp[n])) {
                    pvp[n] = p;
                    r.push_back({a.Codigo, int(n) + 1, a.Nombre, a.Pvp[n], p});
                }
                v << pre;
            }
            for (double p : pvp) v << p;
        }
        w.Escribir(v, a.Codigo);
    }
    w.Confirmar();
    return r;
}

}  // namespace vkt
