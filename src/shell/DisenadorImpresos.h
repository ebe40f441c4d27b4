#pragma once
// The print-layout designer, "Configuración de impresos": text labels placed
// on a page of header, detail and footer bands, moved and sized with the mouse,
// the nudge buttons or by typing. The labels of the header band are the
// layout: they are saved per print number in the program folder
// (application code + "_IMP" + three digits + ".XML") and printed on a trial
// page of the report "Personalizado" of the program's base report project.
#include <QDialog>
#include <QLabel>
#include <array>
#include <functional>
#include <vector>

#include "platform/report/Lienzo.h"
#include "recordbar/CamposFormulario.h"

class QFrame;
class QGroupBox;
class QPushButton;
class QSplitter;
class QTabWidget;
class QToolButton;

namespace vkt {

class TAplicacion;
class TBarra;
class TEntrada;

enum TTipoObjetos { TipoEtiqueta, TipoCuadro, TipoRaya };

// The object chosen on the page; only labels are ever created.
struct TObjetoSelecionado {
    QWidget* Componente = nullptr;
    QWidget* Parent = nullptr;
    TTipoObjetos Tipo = TipoEtiqueta;
};

// A label as the layout file keeps it (pixels within its band).
struct TEtiqueta {
    QString Nombre, Texto;
    int Left = 0, Top = 0, Width = 0, Height = 0;
    bool AutoSize = false;
};

// The layout of a print number: its document name and kind and the labels of
// the header band, in creation order.
struct TDisenoImpreso {
    int NumeroImpreso = 0;
    QString Nombre;
    int TipoImpreso = 0;
    std::vector<TEtiqueta> Cabecera;
};

// The layout file of a print number (a path of this machine).
QString RutaDisenoImpreso(const TAplicacion& a, int NumeroImpreso);
// Written whole or not at all (an earlier file stays until the new one is
// complete); db::ErrorBD when it cannot be written.
void EscribirDisenoImpreso(const TDisenoImpreso& Diseno, const QString& Ruta);
// db::ErrorBD when the file cannot be read or is not a layout file.
TDisenoImpreso LeerDisenoImpreso(const QString& Ruta);
// Kind 1 pixels to inches (6 decimals), 2 inches to pixels (whole), 3
// millimetres to inches (3 decimals); 0 for any other kind.
double ConvertirUnidades(int Tipo, double Valor);

// A label of the page: its number (Tag) and automatic sizing.
class TEtiquetaImpreso : public QLabel {
public:
    explicit TEtiquetaImpreso(QWidget* padre) : QLabel(padre) {}
    int Tag = 0;
    bool AutoSize = false;
    void SetAutoSize(bool Valor);
    // With automatic sizing the label takes the size of its text.
    void Ajustar();
};

class TVentanaConfiguracionImpresos : public QDialog {
public:
    explicit TVentanaConfiguracionImpresos(QWidget* padre = nullptr);

    TAplicacion* Aplicacion1 = nullptr;

    TBarra* Barra1 = nullptr;
    QWidget* PanelSuperior = nullptr;
    TEntrada *NombreDocumento = nullptr, *NumeroImpreso = nullptr, *TipoImpreso = nullptr, *TamanoPapel = nullptr,
             *AltoHoja = nullptr, *AnchoHoja = nullptr, *HorientacionPapel = nullptr, *Entrada1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QTabWidget* CuadernoBotones = nullptr;
    QToolButton *BotonTexto = nullptr, *BotonCuadro = nullptr, *BotonRayaHorizontal = nullptr,
                *BotonRayaVertical = nullptr;
    QGroupBox* PanelPropiedades = nullptr;
    TEntrada *Superior = nullptr, *Izquierda = nullptr, *Alto = nullptr, *Ancho = nullptr, *Texto = nullptr,
             *AlineacionTexto = nullptr, *AutoAjustar = nullptr;
    CamposCreados Controles;  // the fields above, by name
    // Tags 1 to 8: left, right, up, down, narrower, wider, lower, taller.
    std::array<QPushButton*, 9> BotonesMover{};
    QSplitter* TableroHoja = nullptr;
    QFrame *PanelCabecera = nullptr, *PanelDetalle = nullptr, *PanelPie = nullptr;

    bool PrimerPaso = false;
    int Npaginas = 0;
    int NEtiquetas = 0;
    std::vector<TEtiquetaImpreso*> Etiquetas;
    QFrame* PanelSeleccionado = nullptr;
    TObjetoSelecionado ObjetoSeleccionado;
    int ComponenteX = 0, ComponenteY = 0;
    bool Moviendo = false;

    // Where the trial page goes; by default to the workstation's graphic
    // printer (IGrafica).
    std::function<void(const report::TDocumento& Documento)> SalidaPrueba;

    void ElegirBanda(QFrame* Banda);
    void BotonTextoClick();
    void SeleccionarEtiqueta(TEtiquetaImpreso* Etiqueta);
    void RefrescarPropiedades();
    void IzquierdaSalidaconCambio();
    void SuperiorSalidaconCambio();
    void AltoSalidaconCambio();
    void AnchoSalidaconCambio();
    void TextoSalidaconCambio();
    void AlineacionTextoSalidaconCambio();
    void AutoAjustarChange();
    void BotonMoverClick(int Tag);
    void BitBtn2Click();
    // The saved layout of the print number typed, shown on a page that holds
    // no labels yet.
    void NumeroImpresoSalidaconCambio();
    // Bar function 1: the layout file of the print number; false (and the
    // reason shown) when it could not be written.
    bool Grabar();
    // Bar function 6: the trial page through SalidaPrueba; false (and the
    // reason shown) when the base project cannot give it.
    bool VistaPrevia();
    // The trial page: page "Pagina1" of the report "Personalizado" of the
    // base project with a text per label of the header band.
    report::TDocumento DocumentoPrueba() const;
    // The layout on screen as the file keeps it.
    TDisenoImpreso Diseno() const;
    // Puts a layout on the header band (replacing its labels).
    void MostrarDiseno(const TDisenoImpreso& Diseno);
    // The labels whose band is Banda, in creation order.
    std::vector<TEtiquetaImpreso*> EtiquetasDe(const QFrame* Banda) const;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
    void showEvent(QShowEvent* Evento) override;

private:
    TEtiquetaImpreso* Seleccionada() const;
    TEtiquetaImpreso* NuevaEtiqueta(QFrame* Banda, int Numero);
    void ColorNormal(QWidget* w);
    void ColorFondo(QWidget* w, const QColor& c);
    void PrepararEtiquetaBanda(TEtiquetaImpreso* e);
    bool refrescando_ = false;
};

// The wrapper the company parameters reach the designer through.
class TFormularioConfiguracionImpresos : public QObject {
public:
    explicit TFormularioConfiguracionImpresos(QObject* padre = nullptr) : QObject(padre) {}
    TAplicacion* Aplicacion1 = nullptr;
    // Shows the designer modally; true when it closed with OK.
    bool Execute();
};

}  // namespace vkt
