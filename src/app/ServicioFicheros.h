#pragma once
// Client of the family's data-dictionary service: the data files, fields,
// menu entries and option lists of an application, which the hosted edition
// reads in place of its catalogue files.
//
// Answer records are plain values (absent and nil members read as empty text
// or 0); they stay valid after the client is released.
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "app/Aplicacion.h"

namespace vkt {

struct Campo {
    QString Ayuda, Busqueda, Campo1Enlace, Campo2Enlace, Caracteres;
    int CodigoModulo = 0;
    QString EsClave, EsRelacionado, Etiqueta;
    int Fichero = 0, FicheroEnlazado = 0, Longitud = 0;
    QString Nombre, NombreCampo;
    int Orden = 0, Programa = 0, Tipo = 0;
    QString Version;
};

struct Fichero {
    int Codigo = 0, CodigoFicheroMaestro = 0, CodigoModulo = 0;
    QString EsDetalle, EsMaestro, Orvane, Nombre;
    int Programa = 0;
    QString Temporal, Titulo, Visualizar;
};

struct MenuWeb {
    int BotonClave = 0;
    QString BotonPequeno;
    int Codigo = 0, CodigoRapidoDefecto = 0, GraficoDefecto = 0, NivelMenu = 0;
    QString Nombre, NombreMenu;
    int NumeroGrafico = 0, NumeroPrograma = 0, Programa = 0;
    QString TituloFavorito, TituloVentana;
    int Version = 0;
};

struct OpcionWeb {
    int Codigo = 0;
    std::array<QString, 25> OPC;  // OPC[1..24]
    int Programa = 0, Version = 0;
};

using ArrayOfCampo = std::vector<Campo>;
using ArrayOfFichero = std::vector<Fichero>;
using ArrayOfMenuWeb = std::vector<MenuWeb>;
using ArrayOfOpcionWeb = std::vector<OpcionWeb>;

// The operations the program calls. Failures throw xml::ErrorSoap; an empty
// or nil answer gives an empty array.
class IServicioFicheros {
public:
    virtual ~IServicioFicheros() = default;
    virtual ArrayOfCampo GetCamposByPrograma(int programa) = 0;
    virtual ArrayOfFichero GetFicheros(int programa) = 0;
    virtual ArrayOfMenuWeb GetMenusWeb(int programa, int version) = 0;
    virtual ArrayOfOpcionWeb GetOpcionesWeb(int programa, int version) = 0;
};

// A client bound to Direccion (empty: the configured endpoint, default host +
// "/ServicioFicheros.svc"); a description address ("...?wsdl") is bound to its
// endpoint.
std::unique_ptr<IServicioFicheros> GetServicioFicheros(bool Descripcion = false, const QString& Direccion = QString());

// Whether the dictionary of an application code is kept by the service.
bool AplicacionEnServicioFicheros(const QString& Aplicacion);

// The last menu answer of the hosted edition (TAplicacion's ResultadoMenus),
// kept for the rest of the run.
ArrayOfMenuWeb& ResultadoMenus();
// Asks GetMenusWeb (NumeroAplicacion, VersionPrograma) and keeps the whole
// answer in ResultadoMenus (the quick-access bar's rebuild).
void CargarResultadoMenus(TAplicacion& Aplicacion);
// ResultadoMenus as the entries the menu builder takes.
std::vector<EntradaMenuWeb> EntradasResultadoMenus();
// GetOpcionesWeb (NumeroAplicacion, VersionPrograma) as option lists (texts
// trimmed); MensajeProceso names the step first.
std::vector<ListaOpcionesWeb> ListasOpcionesServicio(TAplicacion& Aplicacion);

}  // namespace vkt
