/*
 * Turns the unpaid part of an invoice into dated receipts. GenerarRecibosFactura reads the
 * invoice, its payment method and its customer, then lets DiasVencimientoFormaPago fix the number
 * of receipts, RepartirImporteRecibos their amounts and SaltarMesesSinVencimiento their final
 * dates. Only with the whole list in memory does it open a transaction and replace the receipts
 * one by one. Change notices are queued after the commit, and the tables are refreshed last.
 */
#include "einvoice/RecibosFactura.h"

#include <cmath>

#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// A pending amount strictly below this, of either sign, produces no receipts when the collections
// parameter is on and Forzar is off.
constexpr double kToleranciaAlbaranes = 0.05;

// The first row of SELECT campos FROM fichero WHERE key = values; false when none.
bool Leer(const TablaFichero& t, const QStringList& campos, const QStringList& claves, const QVariantList& valores,
          QVariantList& fila) {
    // Column names go into the SQL text while the values are bound to the "?" marks. The values
    // must therefore come in the order of claves, and fila comes back in the order of campos.
    QStringList cols, cond;
    for (const QString& c : campos) cols << t.Col(c);
    for (const QString& c : claves) cond << t.Col(c) + QStringLiteral(" = ?");
    return t.Conexion->LeerPrimeraFila(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                           .arg(cols.join(QStringLiteral(", ")), t.Nombre,
                                                cond.join(QStringLiteral(" AND "))),
                                       valores, fila);
}

// The same day one month later, with the year carried over: 20231231 gives 20240131. The day is
// cut to the new month's length, so 20240131 gives 20240229.
int MesSiguiente(int Fecha) {
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(Fecha, dia, mes, ano);
    if (++mes > 12) {
        mes = 1;
        ++ano;
    }
    dia = std::min(dia, DiasMes(mes, ano));
    return ano * 10000 + mes * 100 + dia;
}

struct Recibo {
    int Dias = 0;
    int Vencimiento = 0;
    double Importe = 0;
};

}  // namespace

// The size of the result is the number of receipts, and it is at least 1. So {0, 30, 60} gives 1,
// 30, 60; {30, 0, 60} gives 30, 60; and {0, 0, 30} gives just 30, since a leading 0 counts only
// when FP2 is set. Entries past the tenth are ignored.
std::vector<int> DiasVencimientoFormaPago(const std::vector<int>& FP) {
    std::vector<int> r;
    for (int i = 0; i < int(FP.size()) && i < 10; ++i) {
        if (FP[i] != 0)
            r.push_back(FP[i]);
        else if (i == 0 && FP.size() > 1 && FP[1] != 0)
            r.push_back(1);
    }
    if (r.empty()) r.push_back(1);
    return r;
}

std::vector<double> RepartirImporteRecibos(double Pendiente, int n) {
    if (n < 1) return {};
    // With amounts rounded to two decimals, 100 in 3 parts gives 33.33 each, which add up to
    // 99.99. The missing 0.01 goes to the first, leaving 33.34, 33.33 and 33.33. The remainder can
    // also be negative and lower the first part.
    std::vector<double> r(n, RedondearImporte(Pendiente / n));
    double suma = 0;
    for (double x : r) suma += x;
    r[0] = RedondearImporte(r[0] + RedondearImporte(Pendiente - suma));
    return r;
}

int SaltarMesesSinVencimiento(int Fecha, int Mes1, int Mes2) {
    int dia = 0, mes = 0, ano = 0;
    SepararFecha(Fecha, dia, mes, ano);
    if (Mes1 != 0 && mes == Mes1) Fecha = MesSiguiente(Fecha);
    // The date is split again because the first jump may have moved it into Mes2. With months 8
    // and 9, 20240831 goes to 20240930 and then to 20241030: a day lost in a shorter month is not
    // recovered.
    SepararFecha(Fecha, dia, mes, ano);
    if (Mes2 != 0 && mes == Mes2) Fecha = MesSiguiente(Fecha);
    return Fecha;
}

void GenerarRecibosFactura(int Ano, const QString& Serie, int Codigo, double ImporteCobrado, bool Forzar) {
    const TablaFichero fac = AbrirTablaFichero(19);
    const TablaFichero rec = AbrirTablaFichero(28);
    QVariantList f;
    if (!Leer(fac, {"TOT", "PAG", "CLI", "FEC"}, {"ANO", "SER", "COD"}, {Ano, Serie, Codigo}, f)) return;
    const double pendiente = RedondearImporte(RealDe(f[0]) - ImporteCobrado);
    // The amount has just been rounded, so comparing it with exactly 0 is enough. A negative
    // pending amount goes on and gives negative receipts.
    if (pendiente == 0) return;
    if (ParametrosActual().SiCobrosPorAlbaranes && !Forzar && std::fabs(pendiente) < kToleranciaAlbaranes) return;
    const int pag = EnteroDe(f[1]);
    const int cli = EnteroDe(f[2]);
    const int fecha = EnteroDe(f[3]);

    QVariantList p;
    // Values are taken from p by position: 0 to 9 are the day counts, then GIRO, COB, BAN and TIP
    // at 10 to 13. A new field belongs at the end, or the indexes below must move with it.
    const QStringList camposPago{"FP1", "FP2", "FP3", "FP4", "FP5", "FP6", "FP7", "FP8", "FP9", "FP10",
                                 "GIRO", "COB", "BAN", "TIP"};
    if (!Leer(AbrirTablaFichero(6), camposPago, {"COD"}, {pag}, p)) return;
    std::vector<int> fp;
    for (int i = 0; i < 10; ++i) fp.push_back(EnteroDe(p[i]));
    const QString giro = TextoDe(p[10]);
    const bool cobroInmediato = TextoDe(p[11]) == QStringLiteral("*");
    const int banco = EnteroDe(p[12]);
    const int tipo = EnteroDe(p[13]);

    // These zeros and the empty ccc stay when the customer has no row. The receipts are still
    // written, with 0 for the fixed days and no month to skip.
    int fij1 = 0, fij2 = 0, fij3 = 0, mes1 = 0, mes2 = 0;
    QString ccc;
    QVariantList c;
    if (Leer(AbrirTablaFichero(10), {"FIJ1", "FIJ2", "FIJ3", "CCC", "MES1", "MES2"}, {"COD"}, {cli}, c)) {
        fij1 = EnteroDe(c[0]);
        fij2 = EnteroDe(c[1]);
        fij3 = EnteroDe(c[2]);
        ccc = TextoDe(c[3]);
        mes1 = EnteroDe(c[4]);
        mes2 = EnteroDe(c[5]);
    }
    QString ctaCobro;
    if (cobroInmediato) {
        QVariantList b;
        if (Leer(AbrirTablaFichero(7), {"CTACON"}, {"COD"}, {banco}, b)) ctaCobro = TextoDe(b[0]);
    }

    // Everything is worked out before the first write.
    const std::vector<int> dias = DiasVencimientoFormaPago(fp);
    const std::vector<double> importes = RepartirImporteRecibos(pendiente, int(dias.size()));
    std::vector<Recibo> recibos;
    for (size_t k = 0; k < dias.size(); ++k) {
        Recibo r;
        r.Dias = dias[k];
        r.Importe = importes[k];
        // Skipping months comes last, on the date already worked out from the day count and the
        // customer's fixed days.
        r.Vencimiento = SaltarMesesSinVencimiento(CalcularVencimiento(r.Dias, fecha, fij1, fij2, fij3), mes1, mes2);
        recibos.push_back(r);
    }

    // This order must match the value list v built for each receipt below. The first four columns
    // are the key, and the collection columns are appended under the same cobroInmediato condition
    // as their values.
    QStringList columnas{"ANO", "SER", "FAC", "COD", "TOT", "FVTO", "REC", "CLI", "CCC", "PAG", "TIP", "IMPPEN",
                         "MODIMP"};
    if (cobroInmediato) columnas << "IMPCOB" << "FPAG" << "COB" << "CTACOB" << "BAN" << "PERCON" << "SERCON" << "DOCCON";
    QStringList cols, marcas;
    for (const QString& col : columnas) {
        cols << rec.Col(col);
        marcas << QStringLiteral("?");
    }
    const QString insertar = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(rec.Nombre, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    const QString borrar = QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ? AND %5 = ?")
                               .arg(rec.Nombre, rec.Col("ANO"), rec.Col("SER"), rec.Col("FAC"), rec.Col("COD"));
    std::vector<QVariantList> borrados, insertados;
    {
        db::UnidadTrabajo tr(*rec.Conexion);
        // The invoice table's connection joins the unit too, since BLOCK is updated in the same
        // transaction as the receipts.
        tr.Unir(fac.Conexion);
        for (size_t k = 0; k < recibos.size(); ++k) {
            const Recibo& r = recibos[k];
            const int numero = int(k) + 1;
            const QVariantList clave{Ano, Serie, Codigo, numero};
            int percon = 0, doccon = 0;
            QString sercon;
            QVariantList anterior;
            // The old row is read before it is deleted because its accounting link would go with
            // it. The link counts only when DOCCON is not 0; otherwise zeros and an empty series
            // are used.
            if (Leer(rec, {"PERCON", "SERCON", "DOCCON"}, {"ANO", "SER", "FAC", "COD"}, clave, anterior)) {
                if (EnteroDe(anterior[2]) != 0) {
                    percon = EnteroDe(anterior[0]);
                    sercon = TextoDe(anterior[1]);
                    doccon = EnteroDe(anterior[2]);
                }
                rec.Ejecutar(borrar, clave);
                borrados.push_back(clave);
            }
            QVariantList v = clave;
            // A receipt collected at once has nothing pending, so IMPPEN is 0 and its full amount
            // goes to IMPCOB, with the due date as FPAG. Otherwise IMPPEN is the whole amount.
            v << r.Importe << r.Vencimiento << giro << cli << ccc << pag << tipo
              << (cobroInmediato ? 0.0 : r.Importe) << QStringLiteral("*");
            if (cobroInmediato)
                v << r.Importe << r.Vencimiento << QStringLiteral("*") << ctaCobro << banco << percon << sercon << doccon;
            rec.Ejecutar(insertar, v);
            insertados.push_back(clave);
        }
        if (cobroInmediato)
            fac.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ? AND %5 = ?")
                             .arg(fac.Nombre, fac.Col("BLOCK"), fac.Col("ANO"), fac.Col("SER"), fac.Col("COD")),
                         {QStringLiteral("*"), Ano, Serie, Codigo});
        tr.Confirmar();
    }
    // Queued after Confirmar, so an exception on the way here queues nothing. Deletions (2) go
    // before insertions (1): a replaced receipt is in both lists under the same key, and its
    // insertion must be the last notice.
    for (const QVariantList& k : borrados) rec.Encolar(2, k);
    for (const QVariantList& k : insertados) rec.Encolar(1, k);
    rec.Tabla->Refrescar();
    fac.Tabla->Refrescar();
}

}  // namespace vkt
