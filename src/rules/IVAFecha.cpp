/*
 * Finds which of a VAT type's three dated periods applies on a day, and gives rates, shop
 * identifiers and document checks from it. A single lookup goes through LeerPeriodoVigente, which
 * leaves the record of data file 4 current so that Campo can go on reading from it. Documents are
 * checked against the list from LeerTiposIVA, which a caller can load once and pass in. These
 * paths share PeriodoVigente; ActualizarIVAVigente has a period test of its own and writes its
 * result back to the file.
 */
#include "rules/IVAFecha.h"

#include <QDate>
#include <QVariant>
#include <algorithm>
#include <memory>

#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"

namespace vkt {

namespace {

constexpr int kFicheroIVA = 4;
long lecturas = 0;

QVariant Campo(const QString& campo, const QVariant& inicial) {
    QVariant v = inicial;
    LeerCampoFichero(kFicheroIVA, campo, v);
    return v;
}
QVariant Fila(const db::TDataSet& ds, const QString& campo, const QVariant& inicial) {
    QVariant v = inicial;
    ValorCampoDataSet(ds, campo, v);
    return v;
}
QString K(const char* base, int k) { return QString::fromLatin1(base) + QString::number(k); }

// The rates compared as stored (four decimals), so that a rate read through
// another path with a different last bit still matches.
bool MismoPorcentaje(double a, double b) { return Redondear(4, a) == Redondear(4, b); }

}  // namespace

// There is no early exit, so a later match replaces an earlier one: with period 1 from 100 without
// end and period 2 from 200 to 300, date 250 gives 2 and date 301 gives 1 again.
int PeriodoVigente(const PeriodoIVA (&Periodos)[3], int Fecha) {
    int vigente = 0;
    for (int k = 0; k < 3; ++k) {
        const PeriodoIVA& p = Periodos[k];
        if (p.Inicio == 0 && p.Fin == 0 && p.Valor == 0) continue;
        if (p.Inicio <= Fecha && (p.Fin == 0 || p.Fin >= Fecha)) vigente = k + 1;
    }
    return vigente;
}

namespace {

// Reads the record of the VAT type into `p`, each period with its field
// `valor` (IVA1..3, IDTIE1..3, read as the type of `inicial`), and gives the
// period in force on the date (0 when none is, or the type does not exist).
int LeerPeriodoVigente(int TipoIVA, int Fecha, const char* valor, const QVariant& inicial, PeriodoIVA (&p)[3]) {
    // Counted ahead of the read, so a type that does not exist counts too.
    ++lecturas;
    if (!LeerRegistro1(kFicheroIVA, TipoIVA)) return 0;
    for (int k = 1; k <= 3; ++k)
        p[k - 1] = {Campo(K("FINI", k), 0).toInt(), Campo(K("FFIN", k), 0).toInt(), Campo(K(valor, k), inicial).toDouble()};
    return PeriodoVigente(p, Fecha);
}

}  // namespace

void IVAFecha(int TipoIVA, int Fecha, double& PorIVA, double& PorRecargo) {
    PorIVA = 0;
    PorRecargo = 0;
    PeriodoIVA p[3];
    const int k = LeerPeriodoVigente(TipoIVA, Fecha, "IVA", 0.0, p);
    if (k == 0) return;
    PorIVA = p[k - 1].Valor;
    // The record read by LeerPeriodoVigente is still current, so the surcharge needs no second
    // read; reading another type in between would mix the two.
    PorRecargo = Campo(K("REC", k), 0.0).toDouble();
}

void IdTiendaIVAFecha(int TipoIVA, int Fecha, int& IdTienda) {
    IdTienda = 0;
    PeriodoIVA p[3];
    const int k = LeerPeriodoVigente(TipoIVA, Fecha, "IDTIE", 0, p);
    // Valor is a double, which holds every int exactly, so the identifier comes back unchanged.
    if (k != 0) IdTienda = int(p[k - 1].Valor);
}

std::vector<TipoIVAPeriodos> LeerTiposIVA() {
    std::vector<TipoIVAPeriodos> r;
    auto tipos = AbrirConsultaFichero(kFicheroIVA, QStringLiteral("COD"),
                                      QStringLiteral("FINI1,FFIN1,FINI2,FFIN2,FINI3,FFIN3,IVA1,IVA2,IVA3,REC1,REC2,REC3"),
                                      QString());
    // An empty list backs no rate: a document checked on it fails as soon as one group has a base
    // and a rate.
    if (!tipos) return r;
    for (tipos->First(); !tipos->Eof(); tipos->Next()) {
        TipoIVAPeriodos t;
        for (int k = 1; k <= 3; ++k) {
            t.Periodos[k - 1] = {Fila(*tipos, K("FINI", k), 0).toInt(), Fila(*tipos, K("FFIN", k), 0).toInt(),
                                 Fila(*tipos, K("IVA", k), 0.0).toDouble()};
            t.Recargo[k - 1] = Fila(*tipos, K("REC", k), 0.0).toDouble();
        }
        r.push_back(t);
    }
    CerrarConsulta(tipos);
    return r;
}

bool ComprobarIVADocumento(int Fichero, int Ano, const QString& Serie, int Codigo) {
    return ComprobarIVADocumento(Fichero, Ano, Serie, Codigo, LeerTiposIVA());
}

bool ComprobarIVADocumento(int Fichero, int Ano, const QString& Serie, int Codigo,
                           const std::vector<TipoIVAPeriodos>& Tipos) {
    if (!LeerRegistro3(Fichero, Ano, Serie, Codigo)) return true;
    auto cabecera = [Fichero](const QString& campo, const QVariant& inicial) {
        QVariant v = inicial;
        LeerCampoFichero(Fichero, campo, v);
        return v;
    };
    const int fecha = cabecera(QStringLiteral("FEC"), 0).toInt();
    for (int g = 1; g <= 4; ++g) {
        const double base = cabecera(K("BIVA", g), 0.0).toDouble();
        const double P = cabecera(K("PIVA", g), 0.0).toDouble();
        const double R = cabecera(K("PREC", g), 0.0).toDouble();
        if (base == 0 || P == 0) continue;
        const bool respaldado = std::any_of(Tipos.begin(), Tipos.end(), [&](const TipoIVAPeriodos& t) {
            const int k = PeriodoVigente(t.Periodos, fecha);
            const double V = k ? t.Periodos[k - 1].Valor : 0.0;
            const double S = k ? t.Recargo[k - 1] : 0.0;
            // Both rates must come from the same type: with 21 and 5.2 in one type and 10 and 1.4
            // in another, a group of 21 with 1.4 fails, while 21 with 0 passes.
            return MismoPorcentaje(P, V) && (R == 0 || MismoPorcentaje(R, S));
        });
        if (!respaldado) return false;
    }
    return true;
}

void ActualizarIVAVigente() { ActualizarIVAVigente(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")).toInt()); }

void ActualizarIVAVigente(int Hoy) {
    auto tipos = AbrirConsultaFichero(kFicheroIVA, QStringLiteral("COD"),
                                      QStringLiteral("COD,FINI1,FFIN1,IVA1,REC1,FINI2,FFIN2,IVA2,REC2,FINI3,FFIN3,IVA3,REC3"),
                                      QString(), ocCargarTodo);
    if (!tipos) return;
    // Values as written by this program, not by the user's locale; the
    // writer reads "." as the decimal mark.
    auto numero = [](double x) { return QString::number(x, 'g', 15); };
    for (; !tipos->Eof(); tipos->Next()) {
        const QString cod = QString::number(Fila(*tipos, QStringLiteral("COD"), 0).toLongLong());
        for (int k = 1; k <= 3; ++k) {
            const double iva = Fila(*tipos, K("IVA", k), 0.0).toDouble();
            const int ini = Fila(*tipos, K("FINI", k), 0).toInt();
            const int fin = Fila(*tipos, K("FFIN", k), 0).toInt();
            // A rate of 0 is passed over even when its dates cover Hoy, whereas PeriodoVigente
            // would choose it: with 21 in period 1 and a dated 0 in period 2, both covering Hoy,
            // the display fields get 21.
            if (iva == 0 || Hoy < ini || (fin != 0 && Hoy > fin)) continue;
            const double rec = Fila(*tipos, K("REC", k), 0.0).toDouble();
            // Runs once for each period that passes, so the highest one is written last and stays.
            // Fifteen digits write 5.2 as "5.2"; seventeen would give 5.2000000000000002.
            ModificarRegistroComprobado(kFicheroIVA, {cod}, QStringLiteral("IGRID,RGRID,FIGRID,FFGRID"),
                                        {numero(iva), numero(rec), QString::number(ini), QString::number(fin)});
        }
    }
    CerrarConsulta(tipos);
}

long LecturasTiposIVA() { return lecturas; }

}  // namespace vkt
