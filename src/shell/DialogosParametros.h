#pragma once
// The four small dialogs of the parameters form TF14: the history pages of
// the customer and supplier cards, the batch options, the Facturae options
// and the breakdown of the mercantile register. Each edits the form's hidden
// controls (TomarValores on the first activation, DevolverValores on save and
// on close, saved or not) and can save its own record of data file 16.
#include <QDialog>

#include <vector>

#include "controls/Entrada.h"
#include "recordbar/CamposFormulario.h"

class QCheckBox;
class QPushButton;
class QToolButton;

namespace vkt {

class TBarra;
class TF14;

class TDialogoParametros : public QDialog {
public:
    TDialogoParametros(TF14* Formulario, int Registro, const QString& Titulo);
    ~TDialogoParametros() override;

    TBarra* Barra1 = nullptr;
    TEntrada* Codigo = nullptr;
    bool SehaGrabado = false;
    bool PrimerPaso = false;
    // Saves the dialog's record through its bar (the dialog then closes).
    bool Grabar();
    // First activation (run by the first show): reads the record, takes the values.
    void Activar();

    void done(int r) override;

protected:
    virtual void TomarValores() = 0;
    virtual void DevolverValores() = 0;
    virtual void DespuesdeGrabarRegistro() {}
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    // Builds the dialog's fields from its table, one under another (the
    // rows of bar 1 are bound to the dialog's record).
    void CrearCampos(const std::vector<CampoFormulario>& Tabla);
    // Puts a control under the fields.
    void AnadirDebajo(QWidget* w);
    CamposCreados Controles;
    // The hidden control of the parameters form.
    TEntrada* DelFormulario(const char* Nombre) const;
    // A control of the form (by name) and the dialog's own one showing it.
    struct ParControles {
        const char* Formulario;
        TEntrada* Propio;
    };
    // Copies each pair's text from the form's control to the dialog's
    // (AlFormulario false) or back; a control the form lacks is passed over.
    void CopiarTextos(std::initializer_list<ParControles> Pares, bool AlFormulario) const;

    TF14* Formulario;
    int Registro;
    QWidget* Cuerpo = nullptr;

public:
    // The dialog's accept and close buttons, under its fields.
    QWidget* Pie = nullptr;
    QPushButton* BotonAceptar = nullptr;
    QPushButton* BotonCerrar = nullptr;
    // Places the dialog inside the area of the parameters form's window.
    void Situar();

private:
    CamposCreados BotonesPie;

private:
    void DespuesdeLeer();
    bool cerrado = false;
};

class TF14Historico : public TDialogoParametros {
public:
    // TipoOrigen: 1 customers, 2 suppliers.
    TF14Historico(TF14* Formulario, int TipoOrigen);
    int TipoOrigen;
    QString TxtVisualizar;
    QCheckBox *VPresupuestos, *VPedidos, *VAlbaranes, *VFacturas, *VRecibos;

protected:
    void TomarValores() override;
    void DevolverValores() override;
    void DespuesdeGrabarRegistro() override;
};

class TF14Trazabilidad : public TDialogoParametros {
public:
    explicit TF14Trazabilidad(TF14* Formulario);
    TEntrada *FechaCaducidadLotes, *LotesAutomaticos, *MetodoAsignacionLotes, *DiasMinimosCaducidad;
    QToolButton *ImagenTrazabilidad1, *ImagenTrazabilidad2;
    // The batch-options rule: the method list and the enabled fields by the two switches.
    void ReglaLotes();

protected:
    void TomarValores() override;
    void DevolverValores() override;

private:
    void CopiarValores(bool AlFormulario) const;
};

class TF14Facturae : public TDialogoParametros {
public:
    explicit TF14Facturae(TF14* Formulario);
    TEntrada *ExtensionXSIG, *FormatoFacturae, *RutaFacturaeEmitidas, *RutaFacturaeRecibidas;

protected:
    void TomarValores() override;
    void DevolverValores() override;

private:
    void CopiarValores(bool AlFormulario) const;
};

class TF14Registro : public TDialogoParametros {
public:
    explicit TF14Registro(TF14* Formulario);
    static const char* const Nombres[6];
    TEntrada* Textos[6];

protected:
    void TomarValores() override;
    void DevolverValores() override;
};

}  // namespace vkt
