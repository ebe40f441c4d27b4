#pragma once
// Purchase prices of an article, the last-purchase data per article and
// supplier (data file 27, written only here) and the EAN check digit.
#include <QString>

namespace vkt {

// Fecha moved back Meses months (day kept, lowered to the month's last day);
// a count below 1 leaves it unchanged.
int RetrocederMeses(int Fecha, int Meses);

// Last net purchase price and, with Metodo 2, the weighted average of the
// purchases of the last NumMesesPMedio months up to Fecha (0: today, no upper
// limit), starting at the last valued stock count when it lies in that window.
void PrecioCompraFecha(int Articulo, int Fecha, int Metodo, double& PrecioUltimo, double& PrecioMedio);

// Brings data file 27 in step with purchase delivery note (Ano, Serie,
// Codigo): after it is saved, or (Borrando) before it is deleted. Articles
// whose costs are kept by hand are left alone.
void ActualizarUltimasCompras(int Ano, const QString& Serie, int Codigo, bool Borrando);

// Check digit of an EAN code given without it (weights 1, 3, 1... from the left).
void DigitoControlEAN(const QString& Codigo, QString& Digito);
QString DigitoControlEAN(const QString& Codigo);

}  // namespace vkt
