#pragma once
// TF100 "Informe de Previsión de Pedidos de Venta": customer orders with
// their planned delivery date and hour, one row per order or the order with
// its article lines, without grouping, by customer or by representative,
// optionally with the delivery remarks, computed into a work table.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace db {
class TDataSet;
class TTablaMemoria;
}
namespace report {
struct TCelda;
}

class TF100 : public TFormularioListado {
public:
    explicit TF100(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    static const char* const kEspecificacion;

    // The fills of the work table; false when cancelled.
    bool CargarPedidos(db::TTablaMemoria& Tabla);
    bool CargarLineasPedidos(db::TTablaMemoria& Tabla);

    void InformeTratarChequeoCabecera1(bool& SiImprime);
    void InformeTratarChequeoCabecera2(bool& SiImprime);
    void InformeTratarListaLinea(report::TCelda& Sender, QString& Valor);

    TEntrada *TipoListado = nullptr, *SiObservaciones = nullptr, *FecPedidoIni = nullptr, *FecPedidoFin = nullptr,
             *FecPrevistaIni = nullptr, *FecPrevistaFin = nullptr, *Agrupado = nullptr;
    TEntradaConsulta *Cliente = nullptr, *Representante = nullptr;
    QString TxtCabecera, TxtCliente;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    QStringList Condiciones(const QString& Enlace) const;
    // The remarks block of an order: "Observaciones:" and its wrapped lines.
    void AnadirObservaciones(db::TTablaMemoria& Tabla, int Ano, int Codigo, int Cliente, int Rep, const QString& Texto);
    void NuevaFila(db::TTablaMemoria& Tabla, int Ano, int Codigo, int Linea);
    int contador_ = 0;
    bool detallado_ = false;
    int agrupado_ = 1;
};

}  // namespace vkt
