#include "sales/TotalesFactura.h"

#include <algorithm>

#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "data/ValoresCampo.h"
#include "platform/db/DataSet.h"
#include "rules/IVAFecha.h"

namespace vkt {

namespace {

double R(double x) { return RedondearImporte(x); }
double R4(double x) { return Redondear(4, x); }

struct Acumulador {
    TotalesFactura& t;
    const DatosTotales& d;
    const TasasIVA& tasas;
    int grupos = 0;
    double baseRechazada = 0;

    void Anadir(int tipo, double base) {
        for (int i = 0; i < grupos; ++i)
            if (t.Grupos[i].TipoIVA == tipo) {
                t.Grupos[i].Base = R4(t.Grupos[i].Base + base);
                return;
            }
        if (grupos < MaxGruposIVA) {
            GrupoIVA& g = t.Grupos[grupos++];
            g.TipoIVA = tipo;
            g.Base = base;
            tasas(tipo, d.Fecha, g.PorcentajeIVA, g.PorcentajeRecargo);
            return;
        }
        // A fifth VAT type would be taxed at the rate of another group.
        baseRechazada = R4(baseRechazada + base);
        if (t.TipoIVARechazado == 0) {
            t.TipoIVARechazado = tipo;
            t.Mensaje = MensajeQuintoTipoIVA(tipo);
        }
    }
};

// Every pair of places, in order, exchanged when the later group has the
// larger base (a base of 0 never moves forward), or when the earlier one is 0
// and the later one positive: descending by base, groups of base 0 after the
// positive ones and never before a negative one.
void OrdenarPorBase(std::array<GrupoIVA, MaxGruposIVA>& g) {
    for (int i = 0; i < MaxGruposIVA - 1; ++i)
        for (int j = i + 1; j < MaxGruposIVA; ++j)
            if ((g[i].Base < g[j].Base && g[j].Base != 0) || (g[i].Base == 0 && g[j].Base > 0)) std::swap(g[i], g[j]);
}

}  // namespace

QString MensajeQuintoTipoIVA(int TipoIVA) {
    return QStringLiteral("El documento no admite más de cuatro tipos de I.V.A. distintos: el tipo %1 no se puede "
                          "aplicar")
        .arg(TipoIVA);
}

TotalesFactura CalcularTotales(const std::vector<LineaTotales>& Lineas, const DatosTotales& Datos,
                               const TasasIVA& Tasas) {
    const TasasIVA tasas = Tasas ? Tasas : TasasIVA([](int tipo, int fecha, double& iva, double& rec) {
        IVAFecha(tipo, fecha, iva, rec);
    });
    TotalesFactura t;
    const bool ecotasaEnBase = Datos.SiEcotasa && Datos.TipoEcotasa == 2;
    const bool portesEnBase = Datos.SiTransporte && Datos.TipoPortes == 2;
    const double dtoCliente = Datos.DescuentoCliente;

    // One pass over the lines, each field read once: the sums of the header
    // and each line's base into the group of its VAT type.
    Acumulador a{t, Datos, tasas};
    double bruto = 0, descuento = 0, ecotasa = 0;
    for (const LineaTotales& l : Lineas) {
        const double importe = l.ImporteBruto, dto = l.ImporteDescuento, eco = l.Ecotasa;
        bruto += importe;
        descuento += dto;
        ecotasa += eco;
        const double neto = importe - dto;
        const double parte = R4(neto * dtoCliente / 100);
        double base = R4(neto - parte);
        if (ecotasaEnBase) base = R4(base + eco);
        if (base == 0) continue;
        a.Anadir(l.TipoIVA, base);
    }
    t.ImporteBruto = R(bruto);
    t.DescuentoLineas = R(descuento);
    t.DescuentoCte = R((t.ImporteBruto - t.DescuentoLineas) * Datos.DescuentoCliente / 100);
    t.ImporteNeto = R(t.ImporteBruto - t.DescuentoLineas - t.DescuentoCte);
    if (Datos.SiEcotasa) t.TotalEcotasa = R(ecotasa);

    t.ImportePortes = portesEnBase ? Datos.ImportePortes : 0;
    if (portesEnBase && t.ImportePortes != 0) a.Anadir(Datos.IVAPortes, R4(t.ImportePortes));

    if (Datos.GruposPorBase)
        OrdenarPorBase(t.Grupos);
    else
        // Highest rate first, groups without a rate last; equal rates keep the
        // order in which they were made.
        std::stable_sort(t.Grupos.begin(), t.Grupos.begin() + a.grupos, [](const GrupoIVA& x, const GrupoIVA& y) {
            return x.PorcentajeIVA > y.PorcentajeIVA;
        });

    double suma = 0;
    for (const GrupoIVA& g : t.Grupos) suma += g.Base;
    suma = R(suma);
    double esperado = t.ImporteNeto;
    if (ecotasaEnBase) esperado = R(esperado + t.TotalEcotasa);
    if (portesEnBase) esperado = R(esperado + t.ImportePortes);
    // A refused base stays out of the groups and out of the difference.
    esperado = R(esperado - a.baseRechazada);
    const double diferencia = R(esperado - suma);
    if (diferencia != 0) t.Grupos[0].Base = R(t.Grupos[0].Base + diferencia);
    double total = 0;
    for (const GrupoIVA& g : t.Grupos) total += g.Base;
    t.BaseImponibleTotal = R(total);

    const bool sinCuotas = Datos.TipoFactura == 6;
    for (GrupoIVA& g : t.Grupos) {
        switch (Datos.RegimenFiscal) {
        case 2:
            g.CuotaIVA = sinCuotas ? 0 : R(g.Base * g.PorcentajeIVA / 100);
            g.CuotaRecargo = sinCuotas ? 0 : R(g.Base * g.PorcentajeRecargo / 100);
            break;
        case 3:
            g.PorcentajeIVA = g.CuotaIVA = g.PorcentajeRecargo = g.CuotaRecargo = 0;
            break;
        default:  // 0, 1 and any unknown regime: VAT alone
            g.CuotaIVA = sinCuotas ? 0 : R(g.PorcentajeIVA / 100 * g.Base);
            g.PorcentajeRecargo = g.CuotaRecargo = 0;
            break;
        }
    }
    if (Datos.RegimenFiscal == 3 || !Datos.SerieConIVA) {
        t.Grupos = {};
        t.Grupos[0].Base = t.BaseImponibleTotal;
    }
    double iva = 0, recargo = 0;
    for (GrupoIVA& g : t.Grupos) {
        g.Base = R(g.Base);
        g.CuotaIVA = R(g.CuotaIVA);
        g.CuotaRecargo = R(g.CuotaRecargo);
        iva += g.CuotaIVA;
        recargo += g.CuotaRecargo;
    }
    t.TotalIVA = R(iva);
    t.TotalRecargo = R(recargo);

    if (Datos.TipoRetencion != 0) {
        t.PorcentajeRetencion = Datos.PorcentajeRetencion;
        t.BaseRetencion = Datos.TipoRetencion == 2 ? Datos.BaseRetencion : R(t.ImporteNeto);
        t.CuotaRetencion = R(t.BaseRetencion * t.PorcentajeRetencion / 100);
    }
    t.TotalFactura = R(t.BaseImponibleTotal + t.TotalIVA + t.TotalRecargo - t.CuotaRetencion);
    t.TotalPortes = t.ImportePortes;
    return t;
}

std::vector<LineaTotales> LineasTotales(db::TDataSet& Lineas) {
    std::vector<LineaTotales> r;
    if (!Lineas.Active()) return r;
    if (Lineas.Estado() != db::EstadoDataSet::Navegando)
        throw db::ErrorBD(QStringLiteral("Las líneas se están modificando: grábelas antes de calcular los totales"));
    auto indice = [&](const char* nombre) {
        const int i = Lineas.IndiceCampo(QString::fromLatin1(nombre));
        if (i < 0) throw db::ErrorBD(QStringLiteral("Las líneas no tienen el campo %1").arg(QLatin1String(nombre)));
        return i;
    };
    const int bruto = indice("IMPBRU");
    const int dto = indice("IMPDTO");
    const int iva = indice("IVA");
    const int eco = Lineas.IndiceCampo(QStringLiteral("ECOTAS"));
    const db::TBookmark marca = Lineas.Bookmark();
    r.reserve(size_t(std::max(0, Lineas.RecordCount())));
    auto real = [&](int i) {
        const QVariant v = Lineas.Valor(i);
        return db::EsValorNulo(v) ? 0.0 : v.toDouble();
    };
    for (Lineas.First(); !Lineas.Eof(); Lineas.Next()) {
        LineaTotales l;
        l.ImporteBruto = real(bruto);
        l.ImporteDescuento = real(dto);
        l.Ecotasa = eco >= 0 ? real(eco) : 0.0;
        l.TipoIVA = int(real(iva));
        r.push_back(l);
    }
    if (!db::EsValorNulo(marca)) Lineas.GotoBookmark(marca);
    return r;
}

QVariantMap CamposTotales(const TotalesFactura& t) {
    QVariantMap m{{"IMPBRU", t.ImporteBruto},     {"DTOART", t.DescuentoLineas}, {"DTOCLI", t.DescuentoCte},
                  {"IMPNET", t.ImporteNeto},      {"TOTECO", t.TotalEcotasa},   {"TOTBAS", t.BaseImponibleTotal},
                  {"TOTIVA", t.TotalIVA},         {"TOTREC", t.TotalRecargo},   {"BASRET", t.BaseRetencion},
                  {"PORRET", t.PorcentajeRetencion}, {"CUORET", t.CuotaRetencion}, {"TOT", t.TotalFactura},
                  {"IMPPOR", t.ImportePortes}};
    for (int i = 0; i < MaxGruposIVA; ++i) {
        const QString n = QString::number(i + 1);
        const GrupoIVA& g = t.Grupos[i];
        m.insert("BIVA" + n, g.Base);
        m.insert("PIVA" + n, g.PorcentajeIVA);
        m.insert("CIVA" + n, g.CuotaIVA);
        m.insert("PREC" + n, g.PorcentajeRecargo);
        m.insert("CREC" + n, g.CuotaRecargo);
    }
    return m;
}

bool ComprobarIVAFecha(const TotalesFactura& Totales, int Fecha) {
    struct Tipo {
        PeriodoIVA p[3];
        double rec[3];
    };
    std::vector<Tipo> tipos;
    auto ds = AbrirConsultaFichero(4, QStringLiteral("COD"),
                                   QStringLiteral("FINI1,FFIN1,FINI2,FFIN2,FINI3,FFIN3,IVA1,IVA2,IVA3,REC1,REC2,REC3"),
                                   QString());
    if (ds) {
        auto campo = [&](const QString& n) {
            QVariant v = 0;
            ValorCampoDataSet(*ds, n, v);
            return v;
        };
        for (ds->First(); !ds->Eof(); ds->Next()) {
            Tipo t;
            for (int k = 0; k < 3; ++k) {
                const QString s = QString::number(k + 1);
                t.p[k] = {campo("FINI" + s).toInt(), campo("FFIN" + s).toInt(), campo("IVA" + s).toDouble()};
                t.rec[k] = campo("REC" + s).toDouble();
            }
            tipos.push_back(t);
        }
        CerrarConsulta(ds);
    }
    for (const GrupoIVA& g : Totales.Grupos) {
        if (g.Base == 0 || g.PorcentajeIVA == 0) continue;
        bool valido = false;
        for (const Tipo& t : tipos) {
            const int k = PeriodoVigente(t.p, Fecha);
            const double iva = k ? t.p[k - 1].Valor : 0, rec = k ? t.rec[k - 1] : 0;
            if (Redondear(4, iva) == Redondear(4, g.PorcentajeIVA) &&
                (g.PorcentajeRecargo == 0 || Redondear(4, rec) == Redondear(4, g.PorcentajeRecargo))) {
                valido = true;
                break;
            }
        }
        if (!valido) return false;
    }
    return true;
}

}  // namespace vkt
