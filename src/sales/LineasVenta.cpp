// The lines of the sales documents: the article a typed text names, what a
// line takes from its article and the special conditions, the line amounts
// and the renumbering of an insertion. Shared by every sales form.
#include "sales/LineasVenta.h"

#include <QSet>
#include <algorithm>

#include "app/Aplicacion.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "rules/CondicionesEspeciales.h"
#include "rules/ParametrosActual.h"
#include "sales/TF16Comun.h"

namespace vkt {

using namespace f16;

// The net price is rounded to 3 decimals before it is multiplied, which shows on large quantities:
// 1.111 less 10% is 0.9999, rounded to 1, so 1000 units give a net of 1000 against a gross of
// 1111, and a discount of 111.
ImportesLinea CalcularImportesLinea(double PrecioBruto, double Cantidad, double PorDescuento, double PorEcotasa,
                                    double FijoEcotasa, bool SiEcotasa) {
    ImportesLinea r;
    r.PrecioNeto = PorDescuento != 0 ? Redondear(3, PrecioBruto * (1 - PorDescuento / 100)) : PrecioBruto;
    r.ImporteBruto = Redondear(3, PrecioBruto * Cantidad);
    r.Neto = Redondear(3, r.PrecioNeto * Cantidad);
    r.ImporteDescuento = Redondear(3, r.ImporteBruto - r.Neto);
    r.Total = RedondearImporte(r.Neto);
    // A percentage takes precedence over the fixed amount per unit and is applied to the gross,
    // before the discount. The result stays apart from Total.
    if (SiEcotasa)
        r.Ecotasa = PorEcotasa != 0 ? Redondear(4, r.ImporteBruto * (PorEcotasa / 100))
                                    : Redondear(4, Cantidad * FijoEcotasa);
    return r;
}

// Gathers what a new line takes from its article. An unknown article returns at once with Existe
// unset, so callers check that before using the rest.
DatosArticuloVenta DatosArticuloLinea(int Articulo, int Cliente, int Obra, int Fecha, double Cantidad) {
    DatosArticuloVenta d;
    if (!LeerRegistro1(9, Articulo)) return d;
    d.Existe = true;
    // Everything of the article is taken before other records are read.
    d.Inactivo = TextoLeido(9, "NOACT") == QLatin1String("*");
    d.Manual = TextoLeido(9, "ARTMAN") == QLatin1String("*");
    d.Kit = TextoLeido(9, "KIT") == QLatin1String("*");
    QString desext;
    LeerCampoMemo(9, QStringLiteral("DESEXT"), desext);
    const QString nom = TextoLeido(9, "NOM");
    d.CodigoBarras = TextoLeido(9, "BAR");
    const int iva = EnteroLeido(9, "IVA"), familia = EnteroLeido(9, "FAM"), subfamilia = EnteroLeido(9, "SUBFAM"),
              marca = EnteroLeido(9, "MAR");
    d.PorEcotasa = RealLeido(9, "PORECO");
    d.FijoEcotasa = RealLeido(9, "IMPECO");
    const double dtovta = RealLeido(9, "DTOVTA");
    // Index 0 stays at zero on purpose: it is the price of a customer without a valid tariff.
    double tarifas[7] = {};
    for (int i = 1; i <= 6; ++i) tarifas[i] = RealLeido(9, QStringLiteral("PRE%1").arg(i));

    // The customer's tariff counts only when it is one of the six prices.
    int tarifa = 0;
    if (LeerRegistro1(10, Cliente)) {
        const int tar = EnteroLeido(10, "TAR");
        if (tar >= 1 && tar <= 6) tarifa = tar;
    }

    const RParametrosActual& p = ParametrosActual();
    const bool sinExtensa = desext.trimmed().isEmpty();
    if (!p.VentasConMemo) {
        d.Descripcion = nom;
    } else if (p.SoloDesExtensa) {
        // The long text replaces the name here, and the short description is its first line. In
        // the branch below the name comes first and the long text follows it.
        d.DescripcionExtensa = sinExtensa ? nom : desext;
        d.Descripcion = d.DescripcionExtensa.section(u'\n', 0, 0).trimmed();
    } else {
        d.Descripcion = nom;
        d.DescripcionExtensa = sinExtensa ? nom : nom + u'\n' + desext;
    }
    d.TipoIVA = iva != 0 ? iva : p.TipoIVADefecto;

    // The works' conditions first; the customer's when they give neither.
    double precio = 0, descuento = 0;
    if (Obra != 0) PrecioCondicionesObra(Cliente, Obra, Fecha, Articulo, familia, subfamilia, marca, precio, descuento);
    // A work condition that gives only a price, or only a discount, is enough to leave the
    // customer's conditions out.
    if (precio == 0 && descuento == 0)
        PrecioCondicionesCliente(Cliente, Fecha, Articulo, familia, subfamilia, marca, precio, descuento);
    // Conditions that bring just a discount leave the price to the customer's tariff.
    d.PrecioBruto = precio != 0 ? precio : tarifas[tarifa];
    // The discount falls back separately from the price: conditions, then volume, then the
    // article's own DTOVTA. A special price without a discount can therefore still receive one of
    // the last two.
    if (descuento == 0 && Cantidad != 0) descuento = DescuentoVolumenArticulo(Articulo, Cantidad);
    if (descuento == 0) descuento = dtovta;
    d.Descuento = descuento;
    return d;
}

// Works out the discount alone, from the most specific source to the most general, stopping at the
// first that is not zero. Quantity 0 skips the volume step and article 0 the article's own
// discount.
double DescuentoLineaVenta(int Cliente, int Obra, int Fecha, int Articulo, double Cantidad) {
    double d = 0;
    if (Obra != 0) d = DescuentoCondicionesObra(Cliente, Obra, Fecha, Articulo);
    if (d == 0) d = DescuentoCondicionesCliente(Cliente, Fecha, Articulo);
    if (d == 0 && Cantidad != 0) d = DescuentoVolumenArticulo(Articulo, Cantidad);
    if (d == 0 && Articulo != 0 && LeerRegistro1(9, Articulo)) d = RealLeido(9, "DTOVTA");
    return d;
}

// Opens a gap at Linea by moving it and the later lines up one: inserting at 2 among 1, 2, 3
// leaves 1, 3, 4. Returns false when nothing had to move, as when adding after the last line.
bool RenumerarLineasInsercion(db::TTablaMemoria& Lineas, int Linea) {
    if (!Lineas.Active()) return false;
    // The numbers are collected before any edit, so the walk over the table is not disturbed by
    // rows that change.
    std::vector<int> mover;
    for (Lineas.First(); !Lineas.Eof(); Lineas.Next())
        if (const int l = Lineas.Valor("LIN").toInt(); l >= Linea) mover.push_back(l);
    // From the highest line down, so that no number is ever held twice.
    std::sort(mover.rbegin(), mover.rend());
    for (int l : mover)
        if (Lineas.Locate({QStringLiteral("LIN")}, {l})) {
            Lineas.Edit();
            Lineas.SetValor("LIN", l + 1);
            Lineas.Post();
        }
    return !mover.empty();
}

// Finds the lowest numbered line with an amount whose VAT type has no record; nullopt when there
// is none or the table is closed.
std::optional<LineaSinTipoIVA> LineaConTipoIVAInexistente(db::TTablaMemoria& Lineas) {
    if (!Lineas.Active()) return std::nullopt;
    // A line without amounts (a heading, a text, an empty line) owes no VAT.
    QStringList importes;
    // Not every table has all these columns, so only the existing ones are tested. If none exists,
    // each line is checked.
    for (const char* c : {"IMPBRU", "IMPDTO", "TOT", "ECOTAS"})
        if (Lineas.ExisteCampo(QString::fromLatin1(c))) importes << QString::fromLatin1(c);
    std::vector<LineaSinTipoIVA> lineas;
    for (Lineas.First(); !Lineas.Eof(); Lineas.Next()) {
        const bool conImporte = importes.isEmpty() || std::any_of(importes.begin(), importes.end(), [&](const QString& c) {
                                    return Lineas.Valor(c).toDouble() != 0;
                                });
        if (conImporte) lineas.push_back({Lineas.Valor("LIN").toInt(), Lineas.Valor("IVA").toInt()});
    }
    // The table's own order may differ from the line numbers, and the line reported should be the
    // first one the user sees.
    std::sort(lineas.begin(), lineas.end(), [](const auto& a, const auto& b) { return a.Linea < b.Linea; });
    // Each type is read once, however many lines carry it.
    QSet<int> existen, faltan;
    for (const LineaSinTipoIVA& l : lineas) {
        if (existen.contains(l.TipoIVA)) continue;
        if (!faltan.contains(l.TipoIVA)) {
            // Type 0 counts as missing without a read.
            if (l.TipoIVA != 0 && LeerRegistro1(4, l.TipoIVA)) {
                existen.insert(l.TipoIVA);
                continue;
            }
            faltan.insert(l.TipoIVA);
        }
        return l;
    }
    return std::nullopt;
}

QString MensajeTipoIVAInexistente(const LineaSinTipoIVA& L) {
    return QStringLiteral("La línea %1 tiene el tipo de I.V.A. %2, que no existe").arg(L.Linea).arg(L.TipoIVA);
}

}  // namespace vkt
