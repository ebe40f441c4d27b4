#pragma once
// The documents of the loyalty club: the choice dialog TF148A "Documentos a
// imprimir", the welcome letter and the member's card, both on designed
// templates ("CartaCliente", "TarjetaCliente").
#include <QDate>
#include <QStringList>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
struct RParametrosActual;

// The member as the form shows it.
struct SocioClub {
    QString NombreCompleto, Direccion, Poblacion, Provincia, Tarjeta;
    int Postal = 0;
};

// The address block of the letter, one line each.
QStringList BloqueDireccionSocio(const SocioClub& Socio);
// The body of the letter, one line each (empty lines as such).
QStringList CuerpoCartaCliente(const RParametrosActual& Parametros, const QString& PoblacionEmpresa,
                               const QString& NombreComercial, const QDate& Hoy);
// The terms printed on the card.
QString CondicionesTarjeta(const QString& NombreComercial);

// Prints the letter and/or the card: Tipo 1 both (letter first), 2 the
// letter, 3 the card. A template that cannot be loaded is told by its loader
// and only that document is skipped.
void ImprimirDocumentosSocio(const SocioClub& Socio, int Tipo);
bool ImprimirCartaCliente(const SocioClub& Socio);
bool ImprimirTarjetaCliente(const SocioClub& Socio);

// The logo file of the club documents (empty when missing).
QString LogoClub();

class TF148A : public TFormulario {
public:
    explicit TF148A(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);
    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    int Resultado = 0;  // the choice handed back; 0 when closed otherwise
    int* Destino = nullptr;  // where the choice is written too
};

// Shows a window modally until it hides; Centrada, centred on the program's
// main window (on the screen's work area without one), and again whenever
// its size changes while it shows.
void MostrarModal(QWidget* Ventana, bool Centrada = false);
// Places a window of its own, its frame included, centred on the program's
// main window and inside the screen's work area.
void CentrarEnPrincipal(QWidget* Ventana);

// Shows TF148A modally and answers the choice (0 nothing).
int PreguntarDocumentosClub(QWidget* Padre);

}  // namespace vkt
