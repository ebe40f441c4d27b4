/*
 * Does the arithmetic of the point of sale: it classifies typed codes, prices lines, totals a
 * ticket with its VAT breakdown, works out points and maps function keys to actions.
 * CalcularLineaTPV must run on the lines before CalcularTotalTPV, which adds up the amounts it
 * leaves in them. The total is reached along two paths, from amounts with VAT and from bases
 * without it, and the two are reconciled to the cent at the end. CabeTipoIVA guards the limit of
 * four VAT types that the breakdown can hold.
 */
#include "pos/CalculosTPV.h"

#include <algorithm>
#include <cmath>

#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "rules/PreciosCompra.h"

namespace vkt {

namespace {

// Intermediate amounts are rounded to four decimals with R4 and final ones with A; swapping them
// moves cents between lines and totals.
double R4(double x) { return Redondear(4, x); }
double A(double x) { return RedondearImporte(x); }

}  // namespace

// ---------------------------------------------------------------------------
// Codes

bool EsTarjetaFidelizacion(const QString& Codigo) {
    // A card is 13 digits starting with 9999 whose last digit is the EAN check digit of the first
    // 12. The digits are verified before the check digit is calculated.
    if (Codigo.size() != 13 || !Codigo.startsWith(QStringLiteral("9999"))) return false;
    for (QChar c : Codigo)
        if (!c.isDigit()) return false;
    return DigitoControlEAN(Codigo.left(12)) == Codigo.mid(12, 1);
}

// A card excludes the other searches. Otherwise the length decides: 8 characters allow all three,
// 10 allow bar code and reference, and 20 only reference. With cards not in use, a card number is
// searched like any other code of 13 characters.
BusquedaCodigo ClasificarCodigo(const QString& Codigo, bool TarjetasEnUso) {
    BusquedaCodigo b;
    if (Codigo.isEmpty()) return b;
    if (TarjetasEnUso && EsTarjetaFidelizacion(Codigo)) {
        b.Tarjeta = true;
        return b;
    }
    b.PorBarras = Codigo.size() <= 14;
    b.PorReferencia = true;
    b.PorCodigo = Codigo.size() <= 8;
    return b;
}

// ---------------------------------------------------------------------------
// Line

void CalcularLineaTPV(LineaTPV& l, double p, bool ConEcotasa) {
    // PVP includes the percentage p, while PRE and TOT do not. With CAN 2, PVP 12.10, PORDTO 10
    // and p 21, NETLIN is 21.78 and IMPDTO 2.42; then d is 1, PRE is 9 + 1 = 10, IMPBRU is 20 and
    // TOT is 2 * (10 - 1) = 18.
    l.NETLIN = A(l.CAN * l.PVP * (1 - l.PORDTO / 100));
    l.IMPDTO = R4(l.CAN * l.PVP - l.NETLIN);
    double d = 0;
    // A quantity of zero would divide by zero; PRE and d stay at 0, and so do IMPBRU and TOT.
    if (l.CAN != 0) {
        const double divisor = 1 + p / 100;
        d = R4(R4(l.IMPDTO / l.CAN) / divisor);
        l.PRE = R4(l.NETLIN / divisor / l.CAN + l.IMPDTO / divisor / l.CAN);
    } else {
        l.PRE = 0;
    }
    l.IMPBRU = R4(l.CAN * l.PRE);
    l.TOT = R4(l.CAN * (l.PRE - d));
    if (!ConEcotasa)
        l.ECOTAS = 0;
    else if (l.PORECO != 0)
        l.ECOTAS = R4(l.PRE * l.PORECO / 100);
    else
        l.ECOTAS = R4(l.CAN * l.FIJECO);
}

// ---------------------------------------------------------------------------
// Totals

namespace {

// The lines of one VAT type added together: Por is its rate in percent and Base its amount without
// VAT, which the discounts reduce later.
struct GrupoIVA {
    int Tipo = 0;
    double Por = 0, Base = 0;
};

// Spreads discount D over the groups' bases by their share. Con IVA: D is an
// amount with VAT, each share loses its VAT before it leaves the base.
void Repartir(std::vector<GrupoIVA>& g, double D, int n, bool ConIVA, double& Campo) {
    if (D == 0) return;
    double S = 0;
    for (const GrupoIVA& x : g) S += x.Base;
    // Without a total base there are no shares to calculate, and the division below would fail.
    if (S == 0) return;
    double repartido = 0;
    for (GrupoIVA& x : g) {
        if (x.Base <= 0) continue;
        double parte = D * x.Base / S;
        const double factor = ConIVA ? 1 + x.Por / 100 : 1;
        // With VAT, a share of 12.10 at 21 % takes 12.10 / 1.21 = 10 from the base; without VAT it
        // takes the whole share.
        const double b = Redondear(n, parte / factor);
        Campo = R4(Campo + b);
        if (x.Base >= b) {
            x.Base = Redondear(n, x.Base - b);
        } else {
            // A base smaller than its share stops at 0, and only what it could absorb counts as
            // spread; the rest goes into resto.
            parte = Redondear(n, x.Base * factor);
            x.Base = 0;
        }
        repartido += parte;
    }
    // The remainder goes to the first group whose base can take it. It can be negative: without
    // VAT, D 10 over bases 100 and -20 takes 12.5 from the first and skips the second, and the
    // remainder of -2.5 then brings the first from 87.5 to 90.
    const double resto = A(D - repartido);
    if (resto == 0) return;
    for (GrupoIVA& x : g)
        if (x.Base >= resto) {
            x.Base = Redondear(n, x.Base - resto);
            return;
        }
}

// The net amount and the VAT of the groups.
void SumarDesglose(TotalesTPV& t) {
    t.IMPNET = A(t.BIVA[0] + t.BIVA[1] + t.BIVA[2] + t.BIVA[3]);
    t.TOTIVA = A(t.CIVA[0] + t.CIVA[1] + t.CIVA[2] + t.CIVA[3]);
}

}  // namespace

TotalesTPV CalcularTotalTPV(const std::vector<LineaTPV>& Lineas, const DatosTotalTPV& d) {
    TotalesTPV t;
    double suma = 0;
    for (const LineaTPV& l : Lineas) suma += l.NETLIN;
    t.TOT = A(suma);
    // The reductions are chained, each on what the previous one left: 100 with PORDTO 10 and
    // DTOTAR 5 goes to 90, then IDTOT is 4.50 and the total 85.50, from which IMPPUN is subtracted
    // last.
    if (d.PORDTO != 0) t.TOT = A(t.TOT - R4(t.TOT * d.PORDTO / 100));
    if (d.DTOTAR != 0) {
        t.IDTOT = R4(t.TOT * d.DTOTAR / 100);
        t.TOT = A(t.TOT - t.IDTOT);
    }
    t.TOT = A(t.TOT - d.IMPPUN);

    std::vector<GrupoIVA> g;
    double bases = 0;
    for (const LineaTPV& l : Lineas) bases = R4(bases + l.TOT);
    for (const LineaTPV& l : Lineas) {
        t.IMPBRU = R4(t.IMPBRU + l.IMPBRU);
        t.DTOART = R4(t.DTOART + l.IMPDTO);
        t.TOTECO = R4(t.TOTECO + l.ECOTAS);
        // The first line of a type opens its group and asks for the rate once; without a PorIVA
        // function the rate is 0.
        auto it = std::find_if(g.begin(), g.end(), [&](const GrupoIVA& x) { return x.Tipo == l.IVA; });
        if (it != g.end()) {
            it->Base += l.TOT;
        } else if (g.size() < 4) {
            g.push_back({l.IVA, d.PorIVA ? d.PorIVA(l.IVA) : 0.0, l.TOT});
        } else {
            continue;  // a fifth type stays out of the groups
        }
    }
    // The customer discount is a share of the bases after the line discounts.
    t.DTOCLI = R4(bases * d.PORDTO / 100);
    t.IMPNET = A(A(bases - t.DTOCLI) - d.IMPPUN);
    // The customer discount was calculated on bases, so it is spread without VAT. The card
    // discount and the points came off a total with VAT, so each share loses its VAT first. The
    // order matters, as each call shares by the bases the previous one left.
    Repartir(g, t.DTOCLI, 6, false, t.BIDTOC);
    Repartir(g, t.IDTOT, 6, true, t.BIDTOT);
    Repartir(g, d.IMPPUN, 4, true, t.BIPUN);
    // Types go in ascending order with type 0 at the end: 0, 3, 1 becomes 1, 3, 0.
    std::stable_sort(g.begin(), g.end(), [](const GrupoIVA& a, const GrupoIVA& b) {
        if ((a.Tipo == 0) != (b.Tipo == 0)) return b.Tipo == 0;
        return a.Tipo < b.Tipo;
    });
    t.Grupos = int(g.size());
    // The groups stored are those every reader prints and adds: each base
    // to the cent, and its VAT the rate of that base, to the cent.
    if (d.SerieConIVA) {
        for (size_t i = 0; i < g.size(); ++i) {
            t.TipoIVA[i] = g[i].Tipo;
            t.BIVA[i] = A(g[i].Base);
            t.PIVA[i] = g[i].Por;
            // Calculated from the base already rounded, so that anyone repeating the sum from the
            // printed base gets the same VAT before the final adjustment.
            t.CIVA[i] = A(g[i].Por / 100 * t.BIVA[i]);
        }
    } else {
        double s = 0;
        for (const GrupoIVA& x : g) s += x.Base;
        t.BIVA[0] = A(s);
    }
    SumarDesglose(t);
    // What the rounded groups leave of the total goes into the VAT of the
    // first group that shows (a group without base is printed nowhere), so
    // that the bases and VATs add up to the total to the cent.
    if (const double resto = A(t.TOT - A(t.IMPNET + t.TOTIVA)); resto != 0) {
        // A line of 10.00 at 21 % has base 8.2645, stored as 8.26 with VAT 1.73; they add up to
        // 9.99, so the missing 0.01 raises the VAT to 1.74. When no group has a base, the first
        // slot takes the difference.
        const auto conBase = std::find_if(t.BIVA.begin(), t.BIVA.end(), [](double b) { return b != 0; });
        const size_t k = conBase == t.BIVA.end() ? 0 : size_t(conBase - t.BIVA.begin());
        t.CIVA[k] = A(t.CIVA[k] + resto);
        // TOTIVA was added before the adjustment, so it has to be added again.
        SumarDesglose(t);
    }
    return t;
}

// Tells whether a line of this type can join the ticket. Excluida is the index of a line to leave
// out, such as one about to change type; an index outside the list, such as -1, leaves out none.
// With types 1, 2, 3 and 4 present, 3 fits and 5 does not, unless the excluded line was the only
// one of its type.
bool CabeTipoIVA(const std::vector<LineaTPV>& Lineas, int Tipo, int Excluida) {
    std::vector<int> tipos;
    for (int i = 0; i < int(Lineas.size()); ++i) {
        if (i == Excluida) continue;
        const int t = Lineas[size_t(i)].IVA;
        if (t == Tipo) return true;
        if (std::find(tipos.begin(), tipos.end(), t) == tipos.end()) tipos.push_back(t);
    }
    return tipos.size() < 4;
}

QString MensajeTiposIVATique() { return QStringLiteral("El ticket no admite más de 4 tipos de I.V.A."); }

QString TextoTotalTPV(double Total) { return ImporteTexto(true, Redondear(2, Total)) + QStringLiteral(" €"); }

// ---------------------------------------------------------------------------
// Points

int PuntosDeReglas(const std::vector<std::vector<ReglaPuntos>>& Pasadas, double PuntosPorEuro, double Can,
                   double Imp) {
    // The passes go from the most specific to the most general, and the first to give points ends
    // the search. Within a pass a later applicable rule replaces the earlier result, and PUNEUR
    // goes before PUNCAN in the same rule. trunc cuts towards zero, so 19.99 at one point per euro
    // gives 19 and -19.99 gives -19.
    double puntos = 0;
    for (const std::vector<ReglaPuntos>& pasada : Pasadas) {
        if (puntos != 0) break;
        for (const ReglaPuntos& r : pasada) {
            if (r.PUNEUR != 0 && Imp != 0)
                puntos = std::trunc(Imp * r.PUNEUR);
            else if (r.PUNCAN != 0 && Can != 0)
                puntos = std::trunc(Can * r.PUNCAN);
        }
    }
    // The general rate applies only when the rules gave nothing.
    if (puntos == 0 && PuntosPorEuro != 0 && Imp != 0) puntos = std::trunc(Imp * PuntosPorEuro);
    return int(puntos);
}

int CalcularPuntosConseguidos(const QString& NTar, int Fec, int Art, int Fam, int Sub, double Can, double Imp,
                              double PuntosPorEuro) {
    const QChar sep(0x00FF);
    // Conditions shared by every query: the card and a date within the rule's validity, where an
    // FFIN of 0 means no end date.
    const QString comun = QStringLiteral("BAR=") + TextoCondicion(NTar) + sep + QStringLiteral("FINI<=") +
                          QString::number(Fec) + sep + QStringLiteral("(FFIN=0 OR FFIN>=") + QString::number(Fec) +
                          QStringLiteral(")");
    auto leer = [&](const QString& cond) {
        std::vector<ReglaPuntos> r;
        auto q = AbrirConsultaFichero(121, QStringLiteral("LIN"), QStringLiteral("PUNEUR,PUNCAN"), comun + sep + cond);
        for (; q && !q->Eof(); q->Next()) r.push_back({q->Real(QStringLiteral("PUNEUR")), q->Real(QStringLiteral("PUNCAN"))});
        CerrarConsulta(q);
        return r;
    };
    std::vector<std::vector<ReglaPuntos>> pasadas;
    pasadas.push_back(leer(QStringLiteral("ART=") + QString::number(Art)));
    // A general rate of 0 is passed while searching; otherwise it would give points at once and
    // hide the family rules. Each wider query runs only if the previous ones gave nothing, and the
    // real rate enters in the last call.
    if (PuntosDeReglas(pasadas, 0, Can, Imp) == 0) {
        if (Fam != 0 && Sub != 0)
            pasadas.push_back(leer(QStringLiteral("ART=0") + sep + QStringLiteral("FAM=") + QString::number(Fam) + sep +
                                   QStringLiteral("SUB=") + QString::number(Sub)));
        if (PuntosDeReglas(pasadas, 0, Can, Imp) == 0 && Fam != 0)
            pasadas.push_back(leer(QStringLiteral("ART=0") + sep + QStringLiteral("FAM=") + QString::number(Fam) + sep +
                                   QStringLiteral("SUB=0")));
    }
    return PuntosDeReglas(pasadas, PuntosPorEuro, Can, Imp);
}

// ---------------------------------------------------------------------------
// Function keys

std::vector<AccionTPV> AccionesFuncion(const std::array<int, 12>& F, int Codigo) {
    std::vector<AccionTPV> r;
    // Function n is stored at position n - 1. A 0 means no key assigned, so a code of 0 must not
    // match it.
    auto es = [&](int n) { return F[size_t(n - 1)] != 0 && F[size_t(n - 1)] == Codigo; };
    if (es(1)) r.push_back(AtInicializar);
    // Closing also answers to its key plus 100: with F[1] at 10, codes 10 and 110 both close.
    if (es(2) || (F[1] != 0 && F[1] + 100 == Codigo)) r.push_back(AtCerrar);
    if (es(9)) r.push_back(AtSiguienteVendedor);
    if (es(3)) r.push_back(AtCajon);
    if (es(4)) r.push_back(AtAnterior);
    if (es(5)) r.push_back(AtSiguiente);
    if (es(6)) r.push_back(AtArticulos);
    if (es(7)) r.push_back(AtSiguientePago);
    if (es(8)) r.push_back(AtBorrar);
    // These codes are fixed and do not depend on F. A code that matches several conditions returns
    // all its actions, in the order of these lines.
    if (Codigo == 41) r.push_back(AtCampoAnterior);
    if (Codigo == 43) r.push_back(AtLineaAnterior);
    if (Codigo == 44) r.push_back(AtLineaSiguiente);
    if (Codigo == 17) r.push_back(AtBorrarLinea);
    return r;
}

QString TextoBotonTPV(int Tag, int Tecla) {
    static const char* const kTextos[] = {"", "Inicializar", "Cerrar", "Cajón", "Anterior", "Siguiente", "Búsqueda",
                                          "", "Borrar"};
    // The range check protects the table, and a Tag outside it gives an empty name. Tag 3 with key
    // 5 gives "Cajón (F5)"; without a key the name is followed by a single blank.
    const QString base = Tag >= 1 && Tag <= 8 ? QString::fromUtf8(kTextos[Tag]) : QString();
    return Tecla != 0 ? base + QStringLiteral(" (F") + QString::number(Tecla) + QStringLiteral(")")
                      : base + QLatin1Char(' ');
}

}  // namespace vkt
