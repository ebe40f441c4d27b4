#pragma once
// TF106, "Vendedores" (option 106): the till's sellers, data file 409. A
// seller may carry a password, kept as a salted hash: changing it asks for
// the old one, and a protected seller is saved or deleted only after its
// password is given.
#include <memory>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TTabla;
class TInforme;

class TF106 : public TFormulario {
public:
    explicit TF106(QWidget* padre = nullptr);
    ~TF106() override;

    static const std::vector<CampoFormulario>& Campos();
    // What the password box shows for a seller with a password: the stored
    // one is never shown.
    static QString MascaraContrasena();

    void Barra1Nuevo();
    void Barra1DespuesdeLeer();
    void ContrasenaSalidaconCambio();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1AntesdeBorrar(bool& NoBorrar);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;  // "Vendedores"
    // The password of the record as read (a hash, or a clear text of an
    // older database; empty for a new record or none), and whether the box
    // holds a new password typed since.
    QString ContrasenaAnterior;
    bool ContrasenaNueva = false;

private:
    bool PedirContrasenaActual();
};

// Whether the typed password opens a seller whose stored password is
// Guardada (empty: no password). A password still kept in the clear is
// accepted once and stored hashed in data file 409 for seller Vendedor.
bool ComprobarContrasenaVendedor(int Vendedor, const QString& Guardada, const QString& Tecleada);

}  // namespace vkt
