#pragma once
// The printing of one customer receipt (file 28) as a bill of exchange: the
// plain-text layouts 1, 15, 114 and 124 for the workstation's dot-matrix
// printer, the report pages "Recibo2" (model 2), "ReciboEstandar" (model 5)
// and "Recibo" of a designed model (100 and up, the standard page when the
// model has none), and the letter "CartaDevolucion" about a returned receipt.
// Nothing here asks the user anything; each answers whether it printed.
#include <QString>

namespace vkt {

// The receipt as the built-in layouts print it.
struct RDatosImpresionRecibo {
    QString LugarLibramiento;
    double Importe = 0;
    int FechaFactura = 0, FechaVencimiento = 0, Cliente = 0;
    QString NifCliente, NombreCliente, DireccionCliente, Direccion2Cliente, PoblacionCliente, ProvinciaCliente;
    QString PostalCliente;  // plain number text, "0" when none
    QString NombreComercialCliente;
    int Entidad = 0;
    QString NombreEntidad, Sucursal, NombreSucursal, DC, Cuenta, IBAN;
    QString NombreEmpresa, DireccionEmpresa, PoblacionEmpresa, ProvinciaEmpresa, NifEmpresa, PostalEmpresa;
    bool ConCabecera = true;
};
RDatosImpresionRecibo& DatosImpresionRecibo();

// Fills DatosImpresionRecibo() for the receipt; false when it is not found.
bool LeerDatosImpresionRecibo(int Ano, const QString& Serie, int Factura, int Recibo);

// The two fixed texts layout 1 prints at column 50 of its lines 15 and 16
// (a firm's name and its tax id): the settings RECIBOTEXTO1 and RECIBOTEXTO2
// of the application's CONFIG store, empty unless the installation sets them.
struct TextosFijosRecibo {
    QString Linea15, Linea16;
};
TextosFijosRecibo TextosFijosRecibo1();

bool ImprimirRecibo(int Ano, const QString& Serie, int Factura, int Recibo, int Modelo);
bool ImprimirCartaDevolucion(int Ano, const QString& Serie, int Factura, int Recibo);

// The lines of a plain-text layout (1, 15, 114, 124), as written to the
// print file before the printer's character conversion; empty for another
// model or a receipt not found.
QStringList LineasReciboTexto(int Ano, const QString& Serie, int Factura, int Recibo, int Modelo);

}  // namespace vkt
