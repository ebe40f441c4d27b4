#include "sales/TotalesFactura.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "data/ValoresCampo.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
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

namespace {

// The base a line brings to the group of its VAT type.
double BaseLinea(const LineaTotales& l, double dtoCliente, bool ecotasaEnBase) {
    const double neto = l.ImporteBruto - l.ImporteDescuento;
    const double parte = R4(neto * dtoCliente / 100);
    double base = R4(neto - parte);
    if (ecotasaEnBase) base = R4(base + l.Ecotasa);
    return base;
}

TasasIVA TasasDe(const TasasIVA& Tasas) {
    return Tasas ? Tasas : TasasIVA([](int tipo, int fecha, double& iva, double& rec) { IVAFecha(tipo, fecha, iva, rec); });
}

TotalesFactura Terminar(Acumulador& a, double bruto, double descuento, double ecotasa);

}  // namespace

TotalesFactura CalcularTotales(const std::vector<LineaTotales>& Lineas, const DatosTotales& Datos,
                               const TasasIVA& Tasas) {
    const TasasIVA tasas = TasasDe(Tasas);
    TotalesFactura t;
    const bool ecotasaEnBase = Datos.SiEcotasa && Datos.TipoEcotasa == 2;

    // One pass over the lines, each field read once: the sums of the header
    // and each line's base into the group of its VAT type.
    Acumulador a{t, Datos, tasas};
    double bruto = 0, descuento = 0, ecotasa = 0;
    for (const LineaTotales& l : Lineas) {
        bruto += l.ImporteBruto;
        descuento += l.ImporteDescuento;
        ecotasa += l.Ecotasa;
        const double base = BaseLinea(l, Datos.DescuentoCliente, ecotasaEnBase);
        if (base == 0) continue;
        a.Anadir(l.TipoIVA, base);
    }
    return Terminar(a, bruto, descuento, ecotasa);
}

namespace {

// The totals from the sums of the lines and their groups (in the order in
// which they were made): the header amounts, freight, the order of the
// groups, the cent adjustment, the quotas, withholding and the total.
TotalesFactura Terminar(Acumulador& a, double bruto, double descuento, double ecotasa) {
    TotalesFactura& t = a.t;
    const DatosTotales& Datos = a.d;
    const bool ecotasaEnBase = Datos.SiEcotasa && Datos.TipoEcotasa == 2;
    const bool portesEnBase = Datos.SiTransporte && Datos.TipoPortes == 2;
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
        if (Datos.BasesPorGrupoSinIVA) {
            for (GrupoIVA& g : t.Grupos) g.PorcentajeIVA = g.CuotaIVA = g.PorcentajeRecargo = g.CuotaRecargo = 0;
        } else {
            t.Grupos = {};
            t.Grupos[0].Base = t.BaseImponibleTotal;
        }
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

}  // namespace

namespace {

void ComprobarNavegando(const db::TDataSet& Lineas) {
    if (Lineas.Estado() != db::EstadoDataSet::Navegando)
        throw db::ErrorBD(QStringLiteral("Las líneas se están modificando: grábelas antes de calcular los totales"));
}

// The positions of the fields the totals read (ECOTAS may be missing: -1).
struct CamposLinea {
    int Bruto = -1, Descuento = -1, IVA = -1, Ecotasa = -1;

    explicit CamposLinea(const db::TDataSet& Lineas) {
        auto indice = [&](const char* nombre) {
            const int i = Lineas.IndiceCampo(QString::fromLatin1(nombre));
            if (i < 0) throw db::ErrorBD(QStringLiteral("Las líneas no tienen el campo %1").arg(QLatin1String(nombre)));
            return i;
        };
        Bruto = indice("IMPBRU");
        Descuento = indice("IMPDTO");
        IVA = indice("IVA");
        Ecotasa = Lineas.IndiceCampo(QStringLiteral("ECOTAS"));
    }

    template <class Valor>
    LineaTotales Leer(const Valor& valor) const {
        auto real = [&](int i) {
            const QVariant v = valor(i);
            return db::EsValorNulo(v) ? 0.0 : v.toDouble();
        };
        LineaTotales l;
        l.ImporteBruto = real(Bruto);
        l.ImporteDescuento = real(Descuento);
        l.Ecotasa = Ecotasa >= 0 ? real(Ecotasa) : 0.0;
        l.TipoIVA = int(real(IVA));
        return l;
    }
};

}  // namespace

std::vector<LineaTotales> LineasTotales(db::TDataSet& Lineas) {
    std::vector<LineaTotales> r;
    if (!Lineas.Active()) return r;
    ComprobarNavegando(Lineas);
    const CamposLinea campos(Lineas);
    const db::TBookmark marca = Lineas.Bookmark();
    r.reserve(size_t(std::max(0, Lineas.RecordCount())));
    for (Lineas.First(); !Lineas.Eof(); Lineas.Next())
        r.push_back(campos.Leer([&](int i) { return Lineas.Valor(i); }));
    if (!db::EsValorNulo(marca)) Lineas.GotoBookmark(marca);
    return r;
}

// ------------------------------------------------------------ totals kept as lines change

// What is kept of a lines table: every line by its row identity, the sums of
// the header (which no setting changes) and, for the customer discount and
// eco-tax setting they were worked out with, each line's base in units of
// 1/10,000 (the bases are accumulated at four decimals, so their sums are
// exact) and, per VAT type, the sum of those units and its lines with a base
// in the order of the table (the groups are made in the order of their first
// line).
struct TTotalesLineas::Estado : db::TObservadorFilas {
    struct Linea {
        LineaTotales Importes;
        std::vector<QVariant> Valores;  // the row, for its place in the order
        qint64 Base = 0;
    };
    struct Orden {
        const Estado* e;
        bool operator()(quint64 a, quint64 b) const {
            return e->tabla->Precede(e->lineas.at(a).Valores, a, e->lineas.at(b).Valores, b);
        }
    };
    struct Tipo {
        qint64 Base = 0;
        std::set<quint64, Orden> ConBase;
    };

    db::TTablaMemoria* tabla = nullptr;
    std::shared_ptr<void> aviso;
    bool valido = false;
    std::unique_ptr<CamposLinea> campos;
    std::unordered_map<quint64, Linea> lineas;
    long double bruto = 0, descuento = 0, ecotasa = 0;

    bool basesValidas = false;
    QString orden;  // of the cursor, when the lines with a base were placed
    double dtoCliente = 0;
    bool ecotasaEnBase = false;
    std::map<int, Tipo> tipos;

    static qint64 Unidades(double base) { return qint64(std::llround(base * 10000)); }

    Tipo& TipoDe(int iva) {
        auto it = tipos.find(iva);
        if (it == tipos.end()) it = tipos.emplace(iva, Tipo{0, std::set<quint64, Orden>(Orden{this})}).first;
        return it->second;
    }

    void Anadir(quint64 id, const std::vector<QVariant>& valores) {
        Linea& l = lineas[id];
        l.Importes = campos->Leer([&](int i) { return valores[size_t(i)]; });
        l.Valores = valores;
        bruto += l.Importes.ImporteBruto;
        descuento += l.Importes.ImporteDescuento;
        ecotasa += l.Importes.Ecotasa;
        if (!basesValidas) return;
        l.Base = Unidades(BaseLinea(l.Importes, dtoCliente, ecotasaEnBase));
        if (l.Base == 0) return;
        Tipo& t = TipoDe(l.Importes.TipoIVA);
        t.Base += l.Base;
        t.ConBase.insert(id);
    }

    void Quitar(quint64 id) {
        const auto it = lineas.find(id);
        if (it == lineas.end()) return;
        const Linea& l = it->second;
        bruto -= l.Importes.ImporteBruto;
        descuento -= l.Importes.ImporteDescuento;
        ecotasa -= l.Importes.Ecotasa;
        if (basesValidas && l.Base != 0) {
            Tipo& t = TipoDe(l.Importes.TipoIVA);
            t.Base -= l.Base;
            // Placed under another order of the cursor (placed again before
            // the next totals), it may not be found by that order.
            if (t.ConBase.erase(id) == 0)
                for (auto i = t.ConBase.begin(); i != t.ConBase.end(); ++i)
                    if (*i == id) {
                        t.ConBase.erase(i);
                        break;
                    }
            if (t.ConBase.empty()) tipos.erase(l.Importes.TipoIVA);
        }
        lineas.erase(it);
    }

    void Vaciar() {
        tipos.clear();
        lineas.clear();
        bruto = descuento = ecotasa = 0;
    }

    void Olvidar() {
        valido = false;
        basesValidas = false;
        tabla = nullptr;
        campos.reset();
        Vaciar();
        aviso.reset();
    }

    void FilaGrabada(quint64 id, const std::vector<QVariant>& valores) override {
        if (!valido) return;
        Quitar(id);
        Anadir(id, valores);
    }
    void FilaBorrada(quint64 id) override {
        if (valido) Quitar(id);
    }
    void FilasVaciadas(bool redefinida) override {
        if (redefinida) Olvidar();
        else if (valido) Vaciar();
    }

    // Every row of the table, read once.
    void Enlazar(db::TTablaMemoria& t) {
        Olvidar();
        campos = std::make_unique<CamposLinea>(t);
        tabla = &t;
        const db::TBookmark marca = t.Bookmark();
        const int n = t.FieldCount();
        std::vector<QVariant> valores(static_cast<size_t>(n));
        for (t.First(); !t.Eof(); t.Next()) {
            for (int i = 0; i < n; ++i) valores[size_t(i)] = t.Valor(i);
            Anadir(t.IdFila(), valores);
        }
        if (!db::EsValorNulo(marca)) t.GotoBookmark(marca);
        aviso = t.Observar(this);
        valido = true;
    }

    // The bases of every kept line for other settings.
    void RecalcularBases(double dto, bool ecoEnBase) {
        tipos.clear();
        dtoCliente = dto;
        ecotasaEnBase = ecoEnBase;
        basesValidas = true;
        for (auto& [id, l] : lineas) {
            l.Base = Unidades(BaseLinea(l.Importes, dtoCliente, ecotasaEnBase));
            if (l.Base == 0) continue;
            Tipo& t = TipoDe(l.Importes.TipoIVA);
            t.Base += l.Base;
            t.ConBase.insert(id);
        }
    }

    TotalesFactura Totales(const DatosTotales& Datos, const TasasIVA& Tasas) {
        const bool ecoEnBase = Datos.SiEcotasa && Datos.TipoEcotasa == 2;
        if (!basesValidas || dtoCliente != Datos.DescuentoCliente || ecotasaEnBase != ecoEnBase)
            RecalcularBases(Datos.DescuentoCliente, ecoEnBase);
        // The VAT types in the order of their first line with a base.
        std::vector<std::pair<int, quint64>> orden;
        for (const auto& [iva, t] : tipos) orden.emplace_back(iva, *t.ConBase.begin());
        const Orden antes{this};
        std::sort(orden.begin(), orden.end(), [&](const auto& a, const auto& b) { return antes(a.second, b.second); });
        const TasasIVA tasas = TasasDe(Tasas);
        TotalesFactura r;
        Acumulador a{r, Datos, tasas};
        for (const auto& [iva, primera] : orden) a.Anadir(iva, R4(double(tipos.at(iva).Base) / 10000));
        return Terminar(a, double(bruto), double(descuento), double(ecotasa));
    }
};

TTotalesLineas::TTotalesLineas() : e_(std::make_unique<Estado>()) {}

TTotalesLineas::~TTotalesLineas() = default;

TotalesFactura TTotalesLineas::Calcular(db::TTablaMemoria& Lineas, const DatosTotales& Datos, const TasasIVA& Tasas) {
    if (!Lineas.Active()) return CalcularTotales({}, Datos, Tasas);
    ComprobarNavegando(Lineas);
    // A cursor that shows only some lines is read as it stands.
    if (Lineas.Filtrado() || Lineas.RangoActivo()) return CalcularTotales(LineasTotales(Lineas), Datos, Tasas);
    if (!e_->valido || e_->tabla != &Lineas) e_->Enlazar(Lineas);
    // The groups are made in the order of the cursor: another order places
    // the kept lines again.
    const QString orden = Lineas.FirmaOrden();
    if (orden != e_->orden) {
        e_->orden = orden;
        e_->basesValidas = false;
    }
    return e_->Totales(Datos, Tasas);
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
