#pragma once
// TF114 "Resumen de Vales": the till's vouchers (data file 406) with the
// state each has today (pending, expired, used, cancelled), one row per
// voucher or grouped by state, from a work table filled per run.
#include "reporting/FormularioListado.h"

namespace vkt {

class TF114 : public TFormularioListado {
public:
    explicit TF114(QWidget* padre = nullptr);
    ~TF114() override;
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    // A ticket or voucher as one text: shop/year.series/number with several
    // shops, year.series/number with one.
    static QString NumeroTicket(int Tienda, int Ano, const QString& Serie, int Numero);
    // A ticket listing's first choices: the till's series and, with several
    // shops, the default shop; the focus on the shop when there is none by
    // default, else on the series.
    static void ElegirTiendaSerie(TEntrada* Tienda, TEntrada* Serie);
    // The vouchers of the selection into Tabla; false when cancelled.
    bool GenerarDatos(db::TTablaMemoria& Tabla);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Agrupacion = nullptr, *EstadoVale = nullptr;
    TEntradaConsulta *Serie = nullptr, *Tienda = nullptr;
    bool SinValidez = true;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

}  // namespace vkt
