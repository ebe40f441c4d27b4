// Provisional: replaced by the shared line routines.
#include "sales/LineasVenta.h"
#include <QSet>
#include <algorithm>
#include "app/Aplicacion.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "rules/CondicionesEspeciales.h"
#include "rules/ParametrosActual.h"
#include "sales/TF16Comun.h"
namespace vkt {
using namespace f16;
ImportesLinea CalcularImportesLinea(double b, double q, double d, double pe, double fe, bool eco) {
    ImportesLinea r;
    r.PrecioNeto = d != 0 ? Redondear(3, b * (1 - d / 100)) : b;
    r.ImporteBruto = Redondear(3, b * q);
    r.Neto = Redondear(3, r.PrecioNeto * q);
    r.ImporteDescuento = Redondear(3, r.ImporteBruto - r.Neto);
    r.Total = RedondearImporte(r.Neto);
    if (eco) r.Ecotasa = pe != 0 ? Redondear(4, r.ImporteBruto * pe / 100) : Redondear(4, q * fe);
    return r;
}
std::vector<int> BuscarArticulosTexto(const QString& codigo) {
    std::vector<int> articulos;
    if (codigo.isEmpty()) return articulos;
    const TablaFichero t = AbrirTablaFichero(9);
    QSet<QString> columnas;
    for (const db::DefColumna& c : t.Conexion->Columnas(ObtenerAplicacion()->NombreTabla(9))) columnas << c.Nombre.toUpper();
    QStringList condiciones; QVariantList valores;
    for (const char* c : {"REF", "REF1", "REF2", "REF3", "REF4", "BAR"})
        if (columnas.contains(QString::fromLatin1(c))) { condiciones << t.Col(QString::fromLatin1(c)) + " = ?"; valores << codigo; }
    bool numero = false; const qlonglong n = codigo.toLongLong(&numero);
    if (numero && n != 0) { condiciones << t.Col("COD") + " = ?"; valores << n; }
    for (const QVariantList& f : t.Filas("SELECT " + t.Col("COD") + " FROM " + t.Nombre + " WHERE " + condiciones.join(" OR ") + " ORDER BY " + t.Col("COD"), valores))
        articulos.push_back(EnteroDe(f.value(0)));
    return articulos;
}
DatosArticuloVenta DatosArticuloLinea(int art, int cli, int obra, int fecha, double q) {
    DatosArticuloVenta d;
    if (!LeerRegistro1(9, art)) return d;
    d.Existe = true;
    const RParametrosActual& p = ParametrosActual();
    d.Inactivo = TextoLeido(9, "NOACT") == "*";
    d.Manual = TextoLeido(9, "ARTMAN") == "*";
    d.Kit = TextoLeido(9, "KIT") == "*";
    QString desext; LeerCampoMemo(9, QStringLiteral("DESEXT"), desext);
    const QString nom = TextoLeido(9, "NOM");
    d.CodigoBarras = TextoLeido(9, "BAR");
    const int iva = EnteroLeido(9, "IVA"), fam = EnteroLeido(9, "FAM"), sub = EnteroLeido(9, "SUBFAM"), mar = EnteroLeido(9, "MAR");
    d.PorEcotasa = RealLeido(9, "PORECO"); d.FijoEcotasa = RealLeido(9, "IMPECO");
    const double dtovta = RealLeido(9, "DTOVTA");
    double tar[7] = {}; for (int i = 1; i <= 6; ++i) tar[i] = RealLeido(9, QStringLiteral("PRE%1").arg(i));
    int tarifa = 0;
    if (LeerRegistro1(10, cli)) { const int t = EnteroLeido(10, "TAR"); if (t > 0 && t < 7) tarifa = t; }
    d.Descripcion = nom; d.DescripcionExtensa = desext.trimmed().isEmpty() ? nom : nom + u'\n' + desext;
    d.TipoIVA = iva != 0 ? iva : p.TipoIVADefecto;
    double precio = 0, dto = 0;
    if (obra != 0) PrecioCondicionesObra(cli, obra, fecha, art, fam, sub, mar, precio, dto);
    if (precio == 0 && dto == 0) PrecioCondicionesCliente(cli, fecha, art, fam, sub, mar, precio, dto);
    d.PrecioBruto = precio != 0 ? precio : tar[tarifa];
    if (dto == 0 && q != 0) dto = DescuentoVolumenArticulo(art, q);
    if (dto == 0) dto = dtovta;
    d.Descuento = dto;
    return d;
}
double DescuentoLineaVenta(int cli, int obra, int fecha, int art, double q) {
    double d = 0;
    if (obra != 0) d = DescuentoCondicionesObra(cli, obra, fecha, art);
    if (d == 0) d = DescuentoCondicionesCliente(cli, fecha, art);
    if (d == 0 && q != 0) d = DescuentoVolumenArticulo(art, q);
    if (d == 0 && art != 0 && LeerRegistro1(9, art)) d = RealLeido(9, "DTOVTA");
    return d;
}
bool RenumerarLineasInsercion(db::TTablaMemoria& d, int m) {
    std::vector<int> mover;
    for (d.First(); !d.Eof(); d.Next()) if (const int l = d.Valor("LIN").toInt(); l >= m) mover.push_back(l);
    std::sort(mover.rbegin(), mover.rend());
    for (int l : mover) if (d.Locate({QStringLiteral("LIN")}, {l})) { d.Edit(); d.SetValor("LIN", l + 1); d.Post(); }
    return !mover.empty();
}
}
