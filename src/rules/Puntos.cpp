/*
 * Works out the points left on a club card by replaying its history. CalcularPuntosDisponibles
 * gathers the points earned into dated batches, takes the redemptions from the oldest batches
 * valid at the time, and adds up what has not expired. Expiry dates come from
 * FechaCaducidadPuntos, which shares its month arithmetic with SumarMesesFecha. The remaining
 * functions are independent helpers for print layouts and decimal commas.
 */
#include "rules/Puntos.h"

#include <QDate>
#include <algorithm>
#include <vector>

#include "data/FuncionesComunes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Months are counted from 0 while dividing, so that December stays in its own year. 20231115 plus
// 3 makes month 14, which becomes 20240215; 20240131 plus 1 is lowered to 20240229.
int MasMeses(int Fecha, int Meses) {
    int ano = Fecha / 10000, mes = Fecha / 100 % 100 + Meses, dia = Fecha % 100;
    ano += (mes - 1) / 12;
    mes = (mes - 1) % 12 + 1;
    dia = std::min(dia, DiasMes(mes, ano));
    return ano * 10000 + mes * 100 + dia;
}

// One batch of points.
struct Tanda {
    int Lin;
    double PCON;
    int FEC, FECCAD;
};

}  // namespace

int FechaCaducidadPuntos(int Fecha) {
    const int meses = ParametrosActual().CaducidadPuntos;
    if (Fecha == 0 || meses == 0) return 0;
    return MasMeses(Fecha, meses);
}

int SumarMesesFecha(int Fecha, int Meses) {
    if (Fecha == 0 || Meses == 0) return 0;
    // MasMeses relies on division that rounds toward zero and cannot step back over a year, so
    // negative counts stop here.
    if (Meses < 0) return Fecha;
    return MasMeses(Fecha, Meses);
}

double CalcularPuntosDisponibles(const QString& TarjetaDada, int Fecha, int Tienda, int Ano, const QString& Serie,
                                 int Codigo, int Hora) {
    const QString Tarjeta = TarjetaDada.trimmed();
    if (Tarjeta.isEmpty()) return 0;
    const RParametrosActual& p = ParametrosActual();
    std::vector<Tanda> tandas;
    // First day whose movements count. It stays 0, no lower limit, unless the card gets initial
    // points and has a date.
    int inicio = 0;
    auto anadir = [&](double puntos, int fecha) {
        tandas.push_back(Tanda{int(tandas.size()) + 1, puntos, fecha, FechaCaducidadPuntos(fecha)});
    };

    if (p.PuntosIniciales != 0 && LeerRegistroTexto(120, QStringLiteral("BAR"), Tarjeta)) {
        QVariant v;
        LeerCampoFichero(120, QStringLiteral("FEC"), v);
        const int alta = v.toInt();
        if (alta != 0) {
            inicio = alta;
            // A card dated after Fecha gets no initial points, yet inicio is already set and
            // leaves out its earlier movements.
            if (!(Fecha != 0 && alta > Fecha)) anadir(p.PuntosIniciales, alta);
        }
    }
    // Hora cuts only the movements on the day Fecha itself; one at exactly Hora still counts.
    auto excluida = [&](int fec, int hor) {
        if (Hora != 0 && fec == Fecha && hor > Hora) return true;
        return fec < inicio;
    };
    const QString superior = ItemNumero(QStringLiteral("FEC<="), Fecha);

    {
        auto q = AbrirConsultaReglas(122, QStringLiteral("FEC,HOR"), QStringLiteral("PUN"),
                                     {ItemTexto(QStringLiteral("CLI"), Tarjeta), superior});
        for (; !q->Eof(); q->Next()) {
            const int fec = q->Entero(QStringLiteral("FEC"));
            if (excluida(fec, q->Entero(QStringLiteral("HOR")))) continue;
            anadir(q->Real(QStringLiteral("PUN")), fec);
        }
        q->Close();
    }

    // The ticket being entered is left out here, by its key.
    auto esTiqueActual = [&](const db::TDataSet& q) {
        // Ticket codes are compared with the store only when there are several stores; otherwise
        // year, series and code are the whole key.
        if (Codigo == 0) return false;
        if (p.SiMultiTienda && q.Entero(QStringLiteral("TIE")) != Tienda) return false;
        return q.Entero(QStringLiteral("ANO")) == Ano && q.Texto(QStringLiteral("SER")) == Serie &&
               q.Entero(QStringLiteral("COD")) == Codigo;
    };
    struct Tique {
        int FEC;
        double PCAN;
    };
    // Kept aside in ticket order and applied once all the batches are loaded, because the batches
    // come from several sources and are not yet in date order.
    std::vector<Tique> canjes;
    {
        auto q = AbrirConsultaReglas(407, QStringLiteral("FEC,HOR,SER,COD"), QStringLiteral("TIE,ANO,PCON,PCAN"),
                                     {ItemTexto(QStringLiteral("CCLUB"), Tarjeta), superior});
        for (; !q->Eof(); q->Next()) {
            const int fec = q->Entero(QStringLiteral("FEC"));
            if (excluida(fec, q->Entero(QStringLiteral("HOR"))) || esTiqueActual(*q)) continue;
            anadir(q->Real(QStringLiteral("PCON")), fec);
            canjes.push_back(Tique{fec, q->Real(QStringLiteral("PCAN"))});
        }
        q->Close();
    }

    // Redemptions take the oldest batches still valid on the ticket's day.
    for (const Tique& t : canjes) {
        double r = t.PCAN;
        if (r == 0) continue;
        std::vector<size_t> orden;
        // A batch can still be used on its expiry day itself. Without expiry all of them qualify.
        for (size_t i = 0; i < tandas.size(); ++i)
            if (p.CaducidadPuntos == 0 || tandas[i].FECCAD >= t.FEC) orden.push_back(i);
        std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) {
            return tandas[a].FEC != tandas[b].FEC ? tandas[a].FEC < tandas[b].FEC : tandas[a].Lin < tandas[b].Lin;
        });
        std::vector<size_t> borrar;
        for (size_t i : orden) {
            if (r == 0) break;
            double& pt = tandas[i].PCON;
            // Redeeming 30 from batches of 20 and 25 empties the first, leaves 10 to take and
            // lowers the second to 15. A negative batch is emptied too and adds its amount to what
            // is left to take.
            if (pt >= r) {
                pt = Redondear(2, pt - r);
                r = 0;
            } else {
                r = Redondear(2, r - pt);
                pt = 0;
            }
            if (pt == 0) borrar.push_back(i);
        }
        // Sorted from the highest index down: erasing a lower one first would shift the batches
        // still to be erased.
        std::sort(borrar.rbegin(), borrar.rend());
        for (size_t i : borrar) tandas.erase(tandas.begin() + std::ptrdiff_t(i));
    }

    // Today is filled in only now, so the queries and filters above still saw 0 as no limit.
    if (Fecha == 0) {
        const QDate d = QDate::currentDate();
        Fecha = d.year() * 10000 + d.month() * 100 + d.day();
    }
    double suma = 0;
    // With expiry in use, a batch without a date has FECCAD 0 and is not counted.
    for (const Tanda& t : tandas)
        if (p.CaducidadPuntos == 0 || t.FECCAD >= Fecha) suma += t.PCON;
    suma = Redondear(2, suma);
    return suma < 0 ? 0 : suma;
}

void DescomponerCodigo(int Codigo, RFormatoImpreso& Formato) {
    // Clears what an earlier call may have left in the caller's structure.
    Formato = RFormatoImpreso{};
    if (Codigo <= 1) {
        Formato.Fijo = true;
        return;
    }
    // 25031201 splits into 25 detail lines, 3 skip lines and 120 description characters; the last
    // digit is not used.
    Formato.LineasDetalle = Codigo / 1000000;
    Formato.LineasSalto = Codigo % 1000000 / 10000;
    Formato.CaracteresDescripcion = Codigo % 10000 / 10;
}

void CambiarPuntoPorComa(const QString& Texto, QString& Resultado) {
    Resultado = Texto;
    // Replaces every point, so "1.234.5" becomes "1,234,5".
    Resultado.replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace vkt
