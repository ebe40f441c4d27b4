#pragma once
// The batch price processes of the articles on a VAT change: the rate of a
// VAT type on a day from a query of the VAT types, the change of one VAT type
// for another on the articles that have it, and the update of the six tariffs
// of every article to the rates of the day. Each batch writes all its
// articles in one transaction: a failure leaves every article as it was and
// reaches the caller as db::ErrorBD.
#include <QString>
#include <functional>
#include <vector>

namespace vkt {
namespace db {
class TDataSet;
}

// What a VAT type gives on a day.
enum class VigenciaIVA {
    Vigente,     // a rated period is valid that day
    Exento,      // the type has no rated period (or does not exist): 0 %
    SinVigente,  // rated periods, none valid that day
};

// The rate and surcharge of VAT type Tipo on day Hoy (yyyymmdd), walking
// ConsultaIvas (data file 4 ordered by COD, with FINIk, FFINk, IVAk, RECk)
// from its first row: the last period valid that day wins; both 0 when
// none is. A period is valid unless its start, end and VAT are all 0, it
// starts after Hoy or it ended before Hoy.
VigenciaIVA TipoIVAVigente(db::TDataSet& ConsultaIvas, int Tipo, int Hoy, double& PorIVA, double& PorRecargo);

// The decimals a price is rounded to: the article's own when not 0, else the
// parameter's; with ConDos a parameter of 0 gives 2.
int DecimalesEfectivos(int DelArticulo, int Parametro, bool ConDos);

// The progress line of a batch ("Producto: " and the article's name).
using ProgresoPrecios = std::function<void(const QString& Linea)>;

// Puts VAT type Nuevo (rate PorIVA) on every article of type Actual: with
// MantenerPVP the tariffs PREn follow from the retail prices PVPn, without
// it the retail prices from the tariffs. No eco-tax takes part. The codes
// and names of the changed articles, by code.
struct ArticuloCambiado {
    int Codigo;
    QString Nombre;
};
std::vector<ArticuloCambiado> CambiarTipoIVAArticulos(int Actual, int Nuevo, double PorIVA, bool MantenerPVP,
                                                      const ProgresoPrecios& Progreso = nullptr);

// Brings the six tariffs of every article in line with its VAT type's rate
// on day Hoy. With MantenerPVP the tariffs follow from the retail prices and
// a retail price the rounded tariff cannot give back moves to the one it
// gives; those moves are returned. The articles of a type with rated periods
// none of which is valid on Hoy are left unchanged.
struct PVPMovido {
    int Codigo;
    int Tarifa;
    QString Nombre;
    double Antes, Despues;
};
std::vector<PVPMovido> ActualizarTarifasIVA(bool MantenerPVP, int Hoy, const ProgresoPrecios& Progreso = nullptr);

}  // namespace vkt
