#pragma once
// Model 112 of customer orders: the designed report "Pedido" of the model's
// layout file, fed by two work tables, the descriptions of the order's lines
// and the customer's observations, and filled with the company, customer and
// document labels of the designed layouts and the order's delivery dates.
#include <QString>

#include "platform/report/Salida.h"
#include "printing/DisenoConfigurable.h"

namespace vkt {

// Order (Ano, Codigo) on model 112. Salida: the screen, the printer, PDF,
// e-mail to Mail with Asunto and Mensaje, or the document's own preview.
// A model file without the report "Pedido" prints nothing.
void ImprimirPedidoArticulosObservaciones(int Ano, int Codigo, report::Salida Salida, const QString& Mail,
                                          const QString& Asunto, const QString& Mensaje);

// The names of the work tables: one row per order line ("LIN" 1, 2 ...)
// with its description in "DESEXT", and at most one row with the customer's
// observations.
extern const char* const kTablaArticulosPedido;
extern const char* const kTablaObservacionesPedido;

// The data connection the report prints the customer's observations from:
// it holds that work table while the output runs, nothing otherwise.
TConexionDatos& ConexionPFotM2();

}  // namespace vkt
