/*
 * Splits an invoice's net line amounts into analytic rows. The discount, the series account and
 * all the families are read first, then one query brings the invoice's lines. Each line becomes a
 * Reparto, the family's data taking precedence over the series'. Sorting puts equal combinations
 * side by side so that one pass can add them up. The old rows are then replaced in one
 * transaction, and the notices are queued after it.
 */
#include "einvoice/RepartoAnalitico.h"

#include <QHash>
#include <algorithm>
#include <tuple>
#include <vector>

#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {

// One line's share at first, and later the total of a combination.
struct Reparto {
    QString Gru;
    int Sub = 0;
    QString TabRep, Cta;
    double Imp = 0;
    // The key used both to sort and to group; the two must agree or a combination would be split
    // over several rows. It holds references to the members, so it is valid only while the row
    // exists.
    auto Combinacion() const { return std::tie(Gru, Sub, TabRep, Cta); }
};

// The member order matters: the map below fills this struct by position, with SUB last although
// the query returns it before TABREP.
struct Familia {
    QString Cta, Gru, TabRep;
    int Sub = 0;
};

}  // namespace

void RepartoAnaliticoFactura(int Ano, const QString& Serie, int Codigo) {
    const TablaFichero fac = AbrirTablaFichero(19);
    const TablaFichero lin = AbrirTablaFichero(20);
    const TablaFichero art = AbrirTablaFichero(9);
    const TablaFichero ser = AbrirTablaFichero(15);
    const TablaFichero fam = AbrirTablaFichero(12);
    const TablaFichero ana = AbrirTablaFichero(110);

    QVariantList f;
    const QVariantList clave{Ano, Serie, Codigo};
    const QString donde = QStringLiteral("%1 = ? AND %2 = ? AND %3 = ?");
    // Stays 0, meaning no discount, when the invoice header is not found.
    double dto = 0;
    if (fac.Conexion->LeerPrimeraFila(QStringLiteral("SELECT %1 FROM %2 WHERE ")
                                              .arg(fac.Col("PORDTO"), fac.Nombre) +
                                          donde.arg(fac.Col("ANO"), fac.Col("SER"), fac.Col("COD")),
                                      clave, f))
        dto = RealDe(f.value(0));
    QString cuentaSerie;
    if (ser.Conexion->LeerPrimeraFila(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(ser.Col("CTA"), ser.Nombre, ser.Col("COD")),
            {Serie}, f))
        cuentaSerie = TextoDe(f.value(0));

    // Loaded once to avoid a query per line. The first row of a repeated code is the one kept.
    QHash<int, Familia> familias;
    for (const QVariantList& r :
         fam.Filas(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 ORDER BY %1")
                       .arg(fam.Col("COD"), fam.Col("CTA"), fam.Col("GRU"), fam.Col("SUB"), fam.Col("TABREP"),
                            fam.Nombre)))
        if (!familias.contains(EnteroDe(r[0])))
            familias.insert(EnteroDe(r[0]), {TextoDe(r[1]), TextoDe(r[2]), TextoDe(r[4]), EnteroDe(r[3])});

    // The lines with an article, with the family of the article and the
    // analytic data of the series of their delivery note.
    const QString sql =
        QStringLiteral("SELECT L.%1, A.%2, S.%3, S.%4, S.%5 FROM %6 L LEFT JOIN %7 A ON A.%8 = L.%9 "
                       "LEFT JOIN %10 S ON S.%11 = L.%12 WHERE L.%13 = ? AND L.%14 = ? AND L.%15 = ? AND L.%9 > 0 "
                       "ORDER BY L.%16")
            .arg(lin.Col("TOT"), art.Col("FAM"), ser.Col("GRU"), ser.Col("SUB"), ser.Col("TABREP"), lin.Nombre,
                 art.Nombre, art.Col("COD"), lin.Col("ART"))
            .arg(ser.Nombre, ser.Col("COD"), lin.Col("SERALB"), lin.Col("ANO"), lin.Col("SER"), lin.Col("COD"),
                 lin.Col("LIN"));
    std::vector<Reparto> filas;
    // The left joins keep a line whose article or delivery note series has no row, so it can still
    // be posted to the invoice series' account.
    for (const QVariantList& r : lin.Filas(sql, clave)) {
        Reparto p;
        // Each line is discounted and rounded before adding up: a TOT of 200 with a 10 percent
        // discount counts as 180.
        p.Imp = Redondear(4, RealDe(r[0]) * (1 - dto / 100));
        p.Cta = cuentaSerie;
        p.Gru = TextoDe(r[2]);
        p.Sub = EnteroDe(r[3]);
        p.TabRep = TextoDe(r[4]);
        const int familia = EnteroDe(r[1]);
        if (familia != 0 && familias.contains(familia)) {
            const Familia& fa = familias[familia];
            if (!fa.Cta.isEmpty()) p.Cta = fa.Cta;
            // The three values move together, never mixed with the series' ones. A family with
            // only a table therefore also replaces the group with an empty one, and the subgroup
            // with its own.
            if (!fa.Gru.isEmpty() || !fa.TabRep.isEmpty()) {
                p.Gru = fa.Gru;
                p.Sub = fa.Sub;
                p.TabRep = fa.TabRep;
            }
        }
        if (!p.Cta.isEmpty() && p.Imp != 0) filas.push_back(p);
    }
    // The pass below compares each row only with the last total, so equal combinations must be
    // adjacent. Being stable, the sort also keeps the lines of a combination in invoice order.
    std::stable_sort(filas.begin(), filas.end(),
                     [](const Reparto& a, const Reparto& b) { return a.Combinacion() < b.Combinacion(); });
    std::vector<Reparto> sumas;
    for (const Reparto& p : filas) {
        if (sumas.empty() || sumas.back().Combinacion() != p.Combinacion()) {
            // The copy brings the combination along; its amount is cleared because the addition
            // below counts this first line too.
            sumas.push_back(p);
            sumas.back().Imp = 0;
        }
        sumas.back().Imp += p.Imp;
    }

    // The old line numbers are needed for the deletion notices, so they are read before the rows
    // disappear.
    const auto anteriores = ana.Filas(
        QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(ana.Col("LIN"), ana.Nombre) +
            donde.arg(ana.Col("ANO"), ana.Col("SER"), ana.Col("COD")),
        clave);
    const QString insertar =
        QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6, %7, %8, %9, %10) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .arg(ana.Nombre, ana.Col("ANO"), ana.Col("SER"), ana.Col("COD"), ana.Col("LIN"), ana.Col("GRU"),
                 ana.Col("SUB"), ana.Col("TABREP"), ana.Col("CTA"))
            .arg(ana.Col("IMP"));
    {
        db::UnidadTrabajo tr(*ana.Conexion);
        // Runs even when there are no totals, so an invoice left without analytic lines ends up
        // with no rows.
        ana.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE ").arg(ana.Nombre) +
                         donde.arg(ana.Col("ANO"), ana.Col("SER"), ana.Col("COD")),
                     clave);
        int n = 0;
        for (const Reparto& s : sumas)
            ana.Ejecutar(insertar, {Ano, Serie, Codigo, ++n, s.Gru, s.Sub, s.TabRep, s.Cta, s.Imp});
        tr.Confirmar();
    }
    for (const QVariantList& r : anteriores) ana.Encolar(2, {Ano, Serie, Codigo, EnteroDe(r[0])});
    // Repeats the numbering of the inserts, 1 to the number of totals. These notices follow the
    // deletions because old and new rows can share a number.
    for (int n = 1; n <= int(sumas.size()); ++n) ana.Encolar(1, {Ano, Serie, Codigo, n});
    ana.Tabla->Refrescar();
}

}  // namespace vkt
