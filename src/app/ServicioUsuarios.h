#pragma once
// Client of the family's account service: which company databases an account
// may open, the sign-in of the hosted edition and the newest released version
// of each program.
//
// Records: a request member travels only when it was set (std::optional
// holds the value and its "specified" flag), in the order of the member list;
// members absent from an answer keep their empty value.
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

namespace vkt {

// Request of ControlDeAcceso and ComprobarActualizacion (XML type
// "DatosEntradaAcceso"), members in wire order.
struct DatosEntradaAcceso2 {
    std::optional<QString> BaseDatos;
    std::optional<QString> Password;
    std::optional<int> Programa;
    std::optional<QString> Tipo;
    std::optional<QString> Usuario;
};

// Answer of ControlDeAcceso (XML type "DatosSalidaAcceso").
struct DatosSalidaAcceso2 {
    QString BDatos, Direccion;
    QStringList EmpresasWebCentral;
    QString MensajeError;
    std::vector<int> Menus;
    QString NIF, Nombre;
    int NumeroEmpresa = 0;
    QString PasswordBBDD, PasswordSQL, Poblacion;
    int Postal = 0;
    QString Provincia;
    int Resultado = 0;  // 4 accepted; see ResultadoAcceso
    QString Servidor;
    int TipoUsuario = 0;
    QString Usuario, UsuarioBBDD, UsuarioSQL;
    int VersionDisponible = 0;
    int VersionProgramaActualiza = 0;
};

// Answer of CodigoBasesdeDatos (XML type "DatosBasesdeDatos").
struct DatosBasesdeDatos2 {
    QStringList Codigos;
    QStringList Nombres;
    int NumeroBD = 0;
};

// Answer of ComprobarActualizacion (XML type "DatosComprobarActualizacion").
struct DatosComprobarActualizacion2 {
    QStringList EmpresasWeb;
    int VersionDisponible = 0;
    int VersionProgramaActualiza = 0;
    int VersionProgramaUploader = 0;
};

// Outcome codes of Resultado.
enum ResultadoAcceso : int {
    raUsuarioInexistente = 1,
    raPasswordIncorrecta = 2,
    raServicioNoDisponible = 3,
    raAceptado = 4,
    raSinAccesoBD = 6,
    raAccesoNoAutorizado = 7
};

// The account service. Every operation throws xml::ErrorSoap when the call
// fails (no answer, HTTP error, SOAP fault); a nil result gives an empty
// record.
class IUsuarios {
public:
    virtual ~IUsuarios() = default;
    virtual DatosBasesdeDatos2 CodigoBasesdeDatos(const QString& usuario, const QString& password, int programa) = 0;
    virtual DatosSalidaAcceso2 ControlDeAcceso(const DatosEntradaAcceso2& entrada) = 0;
    virtual DatosComprobarActualizacion2 ComprobarActualizacion(const DatosEntradaAcceso2& entrada) = 0;
};

// A proxy of the service. An empty address takes the configured endpoint
// (default host + "/Usuarios.svc/SoapUsuariosService"), whatever Descripcion
// says; a description address ("...?wsdl") is bound to its endpoint.
std::unique_ptr<IUsuarios> GetServicioUsuarios(bool Descripcion = false, const QString& Direccion = QString());

}  // namespace vkt
