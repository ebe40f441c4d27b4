#pragma once
// The record cards of articles, suppliers and customers: one page with the
// master data of one record, on the reports "FichaProductos",
// "FichaProveedores" and "FichaClientes" of the built-in model file, shown on
// the screen. Each card is read into its record first (LeerDatosFicha*), then
// written into the report's labels by name.
#include <QString>

namespace vkt::fichas {

struct TDatosProducto {
    int Codigo = 0;
    QString Descripcion, Referencia, Referencia1, Referencia2, Referencia3, Referencia4, CodigoBarras;
    bool SIEAN13 = false;  // a barcode of 13 characters that reads as a number other than 0
    QString DescExtensa, DescFamilia, DescSubfamilia, DescMarca;
    QString ArticuloManual, ArticuloKit, ProductoConTrazab;  // "Sí" / "No"
    QString Ubicacion, UnidadMedida;
    double StockMinimo = 0, StockMaximo = 0;
    QString Observaciones;
    QString Foto;  // the article's photo file
};

struct TDatosProveedor {
    int Codigo = 0;
    QString NIF, CuentaContable;
    int PorcIVA = 0;
    QString Nombre, NombreComercial, Direccion1, Direccion2;
    int CodigoPostal = 0;
    QString Poblacion, Provincia, Telefonos, Fax, CorreoElectronico, PersonasContacto, FormaPago;
    int DiaVencimiento1 = 0, DiaVencimiento2 = 0, DiaVencimiento3 = 0;
    QString ConceptoGasto, Observaciones;
};

struct TDatosClienteFicha {
    int Codigo = 0;
    QString NIF, CuentaContable, Nombre, NombreComercial, Dir1Fiscal, Dir2Fiscal;
    int CodPostalFiscal = 0;
    QString PobFiscal, ProvFiscal, Dir1EnvMat, Dir2EnvMat;
    int CodPostalEnvMat = 0;
    QString PobEnvMat, ProvEnvMat, Dir1EnvFac, Dir2EnvFac;
    int CodPostalEnvFac = 0;
    QString PobEnvFac, ProvEnvFac, Telefonos, Fax, CorreoElectronico, PersonasContacto, NumeroProveedor;
    QString Actividad, TipoCliente, Zona, Representante, Ruta, Repartidor, FormaPago;
    int DiaVencimiento1 = 0, DiaVencimiento2 = 0, DiaVencimiento3 = 0;
    QString RegimenFiscal, MesImpago1, MesImpago2, Entidad, Sucursal, CuentaBancaria, IBAN, SWIFT;
    QString Observaciones, Avisos;
};

// The records of the last card of each kind.
TDatosProducto& DatosProducto();
TDatosProveedor& DatosProveedor();
TDatosClienteFicha& DatosClienteFicha();

// Fill the card's record from the master data. A code without a record
// leaves every field but the code empty. Names of other records (family,
// payment method, zone ...) only when those records exist; a data file the
// company does not have gives an empty name. ErrorBD on an engine error.
void LeerDatosFichaProducto(int Articulo);
void LeerDatosFichaProveedor(int Proveedor);
void LeerDatosFichaCliente(int Cliente);

// Read the record, fill the report's labels and show the card on the
// screen. A missing model file shows the model loader's message and prints
// nothing; any other failure is shown in the message dialog.
void ImprimirFichaProducto(int Articulo);
void ImprimirFichaProveedor(int Proveedor);
void ImprimirFichaCliente(int Cliente);

// The cards in the hooks of the articles, suppliers and customers forms,
// and the mandate print in the hook of the mandate forms.
void RegistrarFichas();

}  // namespace vkt::fichas
