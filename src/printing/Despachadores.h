#pragma once
// The delivery-note and invoice print dispatchers: the print model number
// picks the layout routine, called once per copy or once in all. Routines
// are held in a table per unit, so that each layout registers itself when it
// exists; a model whose routine is not present prints nothing.
#include <QString>
#include <functional>

#include "platform/report/Salida.h"

namespace vkt {

// What a layout routine receives; each uses the arguments its layout takes.
struct ArgumentosImpresion {
    int Ano = 0;
    QString Serie;
    int Codigo = 0;
    bool Valorado = true;  // delivery notes
    int Modelo = 0;
    report::Salida Salida = report::Salida::Ninguna;
    QString Mail, Asunto, Mensaje;
    bool EsCopia = false;  // designed invoice layout: a further copy
    int SinIVA = 0;        // quotations: 1 prints without VAT
};
using RutinaImpresion = std::function<void(const ArgumentosImpresion&)>;
// Asked once per request, before the routine chosen runs (once or per copy):
// false prints nothing. It tells the user why itself.
using ComprobacionImpresion = std::function<bool(const ArgumentosImpresion&)>;

// The routines of one unit: the fixed models by their number (1 to 19), the
// plain-text printer forms of 114, 119, 124 and 131, the designed layout and
// the designed layout over the grouped lines (model 129, delivery notes).
struct TRutinasImpresion {
    RutinaImpresion Modelo[20];
    RutinaImpresion Impresora;
    RutinaImpresion Disenado;
    RutinaImpresion Agrupado;
    RutinaImpresion Foto;  // quotations with the article photos (model 112)
    RutinaImpresion Observaciones;  // orders: the article-and-observation layout (model 112)
    RutinaImpresion Banco;          // orders: the designed layout with the bank footer (model 129)
    RutinaImpresion Carta;          // quotations: the letter-style layout without photos (model 112)
    ComprobacionImpresion Antes;
};
// The tables start with the layouts of this library (model 5 and the
// designed ones).
TRutinasImpresion& RutinasAlbaran();
TRutinasImpresion& RutinasFactura();
// The customer-order layouts (Serie empty in their arguments).
TRutinasImpresion& RutinasPedido();
// The quotation layouts (Serie empty in their arguments).
TRutinasImpresion& RutinasPresupuesto();

// The dispatchers belong to their print units.
namespace ProcesosAlbaran {
// Prints delivery note (Ano, Serie, Codigo) on model Modelo. Returns whether
// a routine was called (a caller of e-mail or file outputs needs to know).
bool ImprimirAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida,
                     const QString& Mail, const QString& Asunto, const QString& Mensaje);
}  // namespace ProcesosAlbaran
namespace ProcesosFactura {
// Prints invoice (Ano, Serie, Codigo) on model Modelo; invoices always print
// their amounts. Returns whether a routine was called.
bool ImprimirFactura(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, report::Salida Salida,
                     const QString& Mail, const QString& Asunto, const QString& Mensaje);
}  // namespace ProcesosFactura
namespace ProcesosPedido {
// Prints customer order (Ano, Codigo) on model Modelo, valued or not. Returns
// whether a routine was called, or the request was refused with a message of
// its own (models 7 and 8 asked for PDF).
bool ImprimirPedido(int Ano, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida, const QString& Mail,
                    const QString& Asunto, const QString& Mensaje);
}  // namespace ProcesosPedido
namespace ProcesosPresupuesto {
// Prints quotation (Ano, Codigo) on model Modelo, without VAT when SinIVA is
// 1. Returns whether a routine was called, or the request was refused with a
// message of its own (models 7 and 8 asked for PDF).
bool ImprimirPresupuesto(int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida, const QString& Mail,
                         const QString& Asunto, const QString& Mensaje);
// The same with the article photos, for model 112 only.
bool ImprimirPresupuestoFoto(int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje);
}  // namespace ProcesosPresupuesto

}  // namespace vkt
