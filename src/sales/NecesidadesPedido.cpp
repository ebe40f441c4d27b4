// Provisional: replaced by the order stock services.
#include "sales/NecesidadesPedido.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "rules/Existencias.h"
namespace vkt {
double ExistenciasVenta(int a, int f, bool) { TExistencias e; ExistenciasArticulo(a, f, 0, e); double s = 0; for (auto& x : e) s = Redondear(4, s + x.Exi); return s; }
double UnidadesGuardadasPedido(int, int, int) { return 0; }
AvisoExistencias ComprobarExistenciasLinea(int a, int f, bool k, double u, double g, bool s, bool m) {
    AvisoExistencias r; if (!s && !m) return r; const double x = Redondear(4, ExistenciasVenta(a, f, k) - Redondear(4, u - g)); r.BajoExistencias = s && x < 0; return r; }
bool InformeNecesidades(int, int, int) { return false; }
}
