#pragma once
// Client of the family's reference-data service: the tables that the hosted
// edition loads into the in-memory reference files 900 to 936 in place of the
// text files of the utilities folder, and the download entries.
//
// A record of an answer is kept as its XML element (RegistroUtiles): its
// members are read by name with the readers of ServiciosWeb.h (absent and nil
// members give empty text or 0; decimals through ValorDecimalSOAP).
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "platform/xml/Soap.h"

namespace vkt::db {
class TTablaMemoria;
}

namespace vkt {

class TAplicacion;

using RegistroUtiles = xml::ElementoXml;
using ArrayUtiles = std::vector<RegistroUtiles>;

// The download entry of GetDatoDescargas.
struct DatoDescarga {
    QString Codigo, Ficheros, NombreZip;
    int NumeroFicheros = 0;
    QString Ruta;
};

// The operations of the service in their declared order. Failures throw
// xml::ErrorSoap; an empty or nil answer gives an empty array.
class IServicioUtiles {
public:
    virtual ~IServicioUtiles() = default;
    virtual ArrayUtiles GetContratos() = 0;
    virtual ArrayUtiles GetCodigosOcupacion() = 0;
    virtual ArrayUtiles GetDatosPartesAccidente() = 0;
    virtual ArrayUtiles GetDatosFichero909() = 0;
    virtual ArrayUtiles GetTablasCNAE() = 0;
    virtual ArrayUtiles GetDatosAnuales(int ano) = 0;
    virtual ArrayUtiles GetDatosContables() = 0;
    virtual ArrayUtiles GetDatosEstimaciones() = 0;
    virtual ArrayUtiles GetDatosFichero911() = 0;
    virtual ArrayUtiles GetDatosFichero912() = 0;
    virtual ArrayUtiles GetDatosFichero913() = 0;
    virtual ArrayUtiles GetDatosFichero914() = 0;
    virtual ArrayUtiles GetDatosActividades() = 0;
    virtual ArrayUtiles GetDatosActividadesByTipoActividad(int tipoActividad, bool mod) = 0;
    virtual ArrayUtiles GetDatosFichero919() = 0;
    virtual ArrayUtiles GetTiposDeVia() = 0;
    // Nothing when the service answers nil (no such download).
    virtual std::optional<DatoDescarga> GetDatoDescargas(const QString& codigo) = 0;
    virtual ArrayUtiles GetDatosFichero923(const QString& idPrograma, int tipo, int ano) = 0;
};

// A client bound to Direccion (empty: the configured endpoint, default host +
// "/ServicioUtiles.svc"); a description address is bound to its endpoint.
std::unique_ptr<IServicioUtiles> GetServicioUtiles(bool Descripcion = false, const QString& Direccion = QString());

// Whether reference file n is built from the service in the hosted edition
// (every file of 904..936 with a table, except 921).
bool Fichero900DelServicio(int NumeroFichero);

// Fills the open, empty reference table of file n from the service answer at
// Aplicacion.UrlServicioEstructuraUtiles: each record in answer order becomes
// a row (added unless one with its keys exists; its data fields then take the
// record's values). False when n is not built from the service.
bool LlenarFichero900Servicio(TAplicacion& Aplicacion, int NumeroFichero, db::TTablaMemoria& Tabla);

// The download lookup of the hosted edition: the entry "Codigo,NombreZip,
// Ruta,NumeroFicheros,Ficheros" (each item trimmed); false and an empty entry
// when the service has no such download.
bool BuscarDescargaServicio(TAplicacion& Aplicacion, const QString& Codigo, QString& Entrada);

}  // namespace vkt
