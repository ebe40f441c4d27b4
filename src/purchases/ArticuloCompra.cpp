/*
 * Builds the defaults of a purchase line by loading records of the numbered data files and copying
 * their fields into an ArticuloCompra. The field reads name no key, so each relies on the
 * LeerRegistro call made before it for that file. The article (file 9) gives flags, texts and
 * cost, the parameters and the supplier settle the VAT type, and the price comes from file 27,
 * PrecioCompraFecha or the article's cost.
 */
#include "purchases/ArticuloCompra.h"

#include "data/LecturaClave.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosCompra.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;
using f16::RealLeido;
using f16::TextoLeido;

namespace {

bool Marca(int fichero, const char* campo) { return TextoLeido(fichero, QString::fromLatin1(campo)) == QLatin1String("*"); }

}  // namespace

// Any text in NOACT shuts an article out here, while DatosArticuloCompra counts just "*" as
// inactive.
QString FiltroArticulosCompra() {
    return QStringLiteral("(KIT='' OR KIT IS NULL) AND (NOACT='' OR NOACT IS NULL)");
}

ArticuloCompra DatosArticuloCompra(int Articulo, int Proveedor, int Fecha) {
    ArticuloCompra a;
    if (Articulo == 0 || !LeerRegistro1(9, Articulo)) return a;
    const RParametrosActual& p = ParametrosActual();
    // The supplier-VAT switch as stored now (the parameters window may have
    // changed it since the start).
    bool ivaProveedor = false;
    if (p.ComprasConIVA && Proveedor != 0 && LeerRegistro1(16, 1)) ivaProveedor = Marca(16, "IVAPRO");
    if (!LeerRegistro1(9, Articulo)) return a;
    a.Existe = true;
    a.Kit = !TextoLeido(9, QStringLiteral("KIT")).isEmpty();
    a.Inactivo = Marca(9, "NOACT");
    a.Lotes = Marca(9, "SILOTE");
    a.Manual = Marca(9, "ARTMAN");
    const bool costeManual = Marca(9, "COSMAN");
    const double coste = RealLeido(9, QStringLiteral("COS"));
    const int ivaArticulo = EnteroLeido(9, QStringLiteral("IVA"));
    const QString nombre = TextoLeido(9, QStringLiteral("NOM"));
    QString extensa;
    LeerCampoMemo(9, QStringLiteral("DESEXT"), extensa);
    // With SoloDesExtensa the extended text replaces the name: "Bolt\r\nzinc" gives "Bolt" as
    // Descripcion and the whole text as Memo. A blank one falls back on the name for both.
    if (p.ComprasConMemo && p.SoloDesExtensa) {
        if (!extensa.trimmed().isEmpty()) {
            a.Memo = extensa;
            a.Descripcion = extensa.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
        } else {
            a.Descripcion = a.Memo = nombre;
        }
    } else if (p.ComprasConMemo) {
        a.Descripcion = nombre;
        a.Memo = extensa.isEmpty() ? nombre : nombre + QLatin1Char('\n') + extensa;
    } else {
        a.Descripcion = nombre;
    }
    if (p.ComprasConIVA) {
        a.ConIVA = true;
        a.TipoIVA = ivaArticulo != 0 ? ivaArticulo : p.TipoIVADefecto;
        if (ivaProveedor && LeerRegistro1(11, Proveedor))
            a.TipoIVA = EnteroLeido(11, QStringLiteral("IVA"));
    }
    // The supplier's own price record wins and is the one source of a discount. Without it the
    // last purchase price at Fecha counts, or COS when the article is marked COSMAN.
    if (Proveedor != 0 && LeerRegistro2(27, Articulo, Proveedor)) {
        a.PrecioBruto = RealLeido(27, QStringLiteral("PREBRU"));
        a.Descuento = RealLeido(27, QStringLiteral("DTO"));
        a.ConDescuento = true;
    } else if (!costeManual) {
        double ultimo = 0, medio = 0;
        PrecioCompraFecha(Articulo, Fecha, 1, ultimo, medio);
        a.PrecioBruto = ultimo;
    } else {
        a.PrecioBruto = coste;
    }
    return a;
}

}  // namespace vkt
