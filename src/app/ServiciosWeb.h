#pragma once
// What the clients of the family's three web services share: their addresses
// and XML namespaces (deployment settings), the way an operation is called
// and the readers of the members of an answer record. Answers are read by
// element name, whatever namespace their records come in.
//
// Settings (installation file INSTALL.VKT at the program disk and root; a
// missing key keeps its default):
//   URLSERVICIOS          host of the services, scheme included
//   URLSERVICIOUSUARIOS   endpoint of the account service
//                         (default host + "/Usuarios.svc/SoapUsuariosService")
//   URLSERVICIOFICHEROS   endpoint of the data-dictionary service
//                         (default host + "/ServicioFicheros.svc")
//   URLSERVICIOUTILES     endpoint of the reference-data service
//                         (default host + "/ServicioUtiles.svc")
//   ESPACIOSERVICIO       XML namespace of the services
//   ESPACIOCOMUN          data-contract namespace of the account records
//                         (their web classes are in it + ".WebClases")
//   SERVIDORBDESTRUC, USUARIOBDESTRUC, PASSWORDBDESTRUC
//                         the SQL Server account of the family's hosted
//                         databases (the password protected with
//                         security::ProtegerSecreto; an older scrambled one
//                         is still read)
//   WEBFAMILIA, WEBFABRICANTE, WEBASESORIA  base addresses of the three
//                         brand web sites (news of a release)
//   SHA256ACTUALIZA       SHA-256 (hex) of the external updater program
#include <QString>
#include <optional>
#include <vector>

#include "platform/xml/Soap.h"

namespace vkt {

class TAplicacion;

struct ConfiguracionServiciosWeb {
    QString Servidor = QStringLiteral("https://servicios.vkt.example");
    QString UrlUsuarios, UrlFicheros, UrlUtiles;  // empty: from Servidor
    QString EspacioServicio = QStringLiteral("http://tempuri.org/");
    QString EspacioComun = QStringLiteral("http://schemas.datacontract.org/2004/07/VKT.Servicios");
    QString WebFamilia = QStringLiteral("https://www.vkt.example");
    QString WebFabricante = QStringLiteral("https://www.zern.example");
    QString WebAsesoria = QStringLiteral("https://www.velmora.example");
    QString Sha256Actualizador;

    QString DireccionUsuarios() const;
    QString DireccionFicheros() const;
    QString DireccionUtiles() const;
    QString EspacioWebClases() const { return EspacioComun + QStringLiteral(".WebClases"); }
};

// The configuration in use by the process.
ConfiguracionServiciosWeb& ServiciosWeb();

// Reads the settings above from the installation file of the application
// object; fills its UrlServicioEstructuraFicheros, UrlServicioEstructuraUtiles
// and the ...BDEstruc account when they are empty.
void LeerConfiguracionServiciosWeb(TAplicacion& Aplicacion);

// Installs the hosted-edition hooks of the application object: the sign-in
// (Servicios.FormularioSaaS), the menu answer (Servicios.MenusWeb, from
// ResultadoMenus, asked for first when it is still empty) and the option
// lists (Servicios.OpcionesWeb).
void InstalarServiciosWeb(TAplicacion& Aplicacion);

// Calls Operacion of Interfaz ("IUsuarios", ...) at Url: the request element
// is named after the operation in the service namespace and holds the
// parameters; the SOAPAction is the service namespace + Interfaz + "/" +
// Operacion. The answer's element Operacion + "Result"; nothing when it is
// absent or nil. Failures throw xml::ErrorSoap.
std::optional<xml::ElementoXml> LlamarOperacionServicio(const QString& Url, const QString& Interfaz,
                                                        const QString& Operacion,
                                                        const std::vector<xml::ElementoXml>& Parametros);

// A parameter element in the service namespace.
xml::ElementoXml ParametroServicio(const QString& Nombre, const QString& Valor);
xml::ElementoXml ParametroServicio(const QString& Nombre, int Valor);
xml::ElementoXml ParametroServicio(const QString& Nombre, bool Valor);

// Readers of a member of an answer record: absent or nil members give the
// default (empty text, 0, false); texts trimmed unless asked otherwise.
QString TextoMiembro(const xml::ElementoXml& Registro, const QString& Miembro, bool Recortar = true);
int EnteroMiembro(const xml::ElementoXml& Registro, const QString& Miembro);
bool BooleanoMiembro(const xml::ElementoXml& Registro, const QString& Miembro);
// A decimal member as a double: its text read with "." as decimal mark; 0 for
// a nil or absent decimal and for a text that is not a number.
double ValorDecimalSOAP(const xml::ElementoXml& Registro, const QString& Miembro);
// The items of a list member (the child elements of the member).
std::vector<const xml::ElementoXml*> ElementosLista(const xml::ElementoXml& Registro, const QString& Miembro);

// The endpoint of a description address (the address without "?wsdl").
QString PuntoFinal(const QString& Direccion);

}  // namespace vkt
