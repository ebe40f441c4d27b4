#pragma once
// TEntrada: the captioned, typed entry field of the forms. A panel with a
// caption label and one editor (edit box, option list, check box, or edit box
// with calendar button); it keeps its text and, by type, one stored value.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QVariant>
#include <bitset>

#include "app/Aplicacion.h"
#include "controls/CampoEnlazado.h"
#include "controls/EnlaceBarra.h"
#include "controls/Paneles.h"
#include "platform/ui/ControlPintable.h"

namespace vkt {

enum TEntradaTipo {
    Texto, Entero, Numero, Contrasena, Fecha, Hora, AnoMes, MesDia, EnteroLargo, Importe, NumeroCorto, NIF, Cientifico,
    email
};
enum TTamano { TaNormal, TaGrande, TaPequeno, TaSuperpequeno };
enum ColoresEtiqueta { aeNormal, ceRojo, ceVerde, ceNegro, ceGris };
enum TTituloPos { Izquierda, Arriba };
enum SalidasFecha { TeNormal, TeCorta, TeLarga };
// The currency of an amount field, the same one the application keeps.
constexpr TMoneda MEPesetas = MoPesetas, MEEuros = MoEuros;

class TEntrada : public QFrame, public ui::ControlPintable, public ControlEnlazado {
public:
    explicit TEntrada(QWidget* padre = nullptr);
    ~TEntrada() override;

    // Stored only.
    bool Ceros = false;
    bool HorasNegativas = false;  // applies when Tipo is next set
    int TabladeOpciones = 0;
    bool UltimoDetalle = false;
    bool ValorCero = false;
    SalidasFecha SalidaFecha = TeNormal;
    TMoneda Moneda = MEPesetas;
    int NumerodeClave = 0;
    bool NoChequearCambios = false;
    // Option kind: the arrow keys and a letter choose in the closed list and
    // the cursor stays there; Enter, Tab or a choice in the open list leave
    // the field. Off, every choice moves on to the next control.
    bool ElegirSinSalir = false;
    QString TextoActual;

    // OnEnter (the control base's enter event, fired inside the enter
    // handling), OnExit and OnSalidaDetalle come with the bound control.
    TNotifyEvent OnChange, OnTexto, OnSalidaconCambio, OnCambio, OnSalida;
    // Key press in the editor: the handler may change or cancel (QChar(0)) the key.
    std::function<void(QObject* Sender, QChar& Key)> OnValidar;
    // Exit with a change, with the field's NumerodeClave.
    std::function<void(QObject* Sender, int Numero)> OnSalidaModificada;

    // Inner controls; only those of the current kind exist.
    QLabel* Etiqueta = nullptr;
    TEditVKT* Edicion = nullptr;
    QComboBox* ComboBox = nullptr;
    QCheckBox* CheckBox() const { return checkBox; }
    TBotonGrafico* BotonCal() const { return botonCal; }

    QString Titulo() const { return Etiqueta->text(); }
    void SetTitulo(const QString& Valor);
    TTituloPos TituloPos() const { return tituloPos; }
    void SetTituloPos(TTituloPos Valor);
    bool CentrarTitulo() const { return centrarTitulo; }
    void SetCentrarTitulo(bool Valor);
    int TituloEsp() const { return tituloEsp; }
    void SetTituloEsp(int Valor);
    QString Text() const { return fText; }
    void SetText(const QString& Valor);
    TEntradaTipo Tipo() const { return tipo; }
    // Applied on every write, so that writing the same type again takes in
    // a changed HorasNegativas.
    void SetTipo(TEntradaTipo Valor);
    TTipoEntrada TipoEntrada() const { return tipoEntrada; }
    void SetTipoEntrada(TTipoEntrada Valor);
    QString Caracteres() const { return caracteres; }
    void SetCaracteres(const QString& Valor);
    bool Mayusculas() const { return mayusculas; }
    void SetMayusculas(bool Valor);
    // A password that another system checks (a mail server's, a service's
    // key) keeps the case it is typed in; the program's own are kept in
    // upper case.
    bool ConservarMayusculas = false;
    int EdicionWidth() const { return edicionWidth; }
    void SetEdicionWidth(int Valor);
    int ComboWidth() const { return comboWidth; }
    void SetComboWidth(int Valor);
    QStringList Items() const { return items; }
    void SetItems(const QStringList& Valor) { items = Valor; }
    TAlignment Alineacion() const { return alineacion; }
    void SetAlineacion(TAlignment Valor);
    ColoresEtiqueta EtiquetaColor() const { return etiquetaColor; }
    void SetEtiquetaColor(ColoresEtiqueta Valor);
    bool EtiquetaNegrita() const { return etiquetaNegrita; }
    void SetEtiquetaNegrita(bool Valor);
    int LongitudEdit() const { return longitudEdit; }
    void SetLongitudEdit(int Valor);
    TTamano Tamano() const { return tamano; }
    void SetTamano(TTamano Valor);
    bool StopenCheck() const { return stopenCheck; }
    void SetStopenCheck(bool Valor);
    int Posicionar() const { return posicionar; }
    void SetPosicionar(int Valor);

    // The stored values of the numeric, date and time types.
    double V() const { return fV; }
    int Vf() const { return fVf; }
    // The text as a whole number; 0 when empty.
    int Ve() const;
    QVariant Valor() const;
    // Writes by program: they convert and show the value as the type says.
    void SetVe(int Valor);
    void SetV(double Valor);
    void SetVf(int Valor);
    void SetValor(const QVariant& Valor);
    // Puts the focus in the field and runs the entering steps again.
    void Foco();
    bool Cambiado() const { return FCambiado; }

    // Whether the edit box accepts the character (Backspace is code 8).
    bool Permitido(QChar c) const;

    void EntradaenCombo();
    void Pintar() override;
    void ColocarControles();

    // ---- bound control ----
    TTipoEntrada ClaseControl() const override { return TeEdit; }
    QWidget* Control() const override { return const_cast<TEntrada*>(this); }
    QVariant ValorControl() const override { return Valor(); }
    QString TextoControl() const override { return Text(); }
    // Written with NoChequearCambios set.
    void PonerValorControl(const QVariant& Valor) override;
    bool ValorTexto() const override;
    void VaciarControl() override;
    void MostrarLeido(const QVariant& Valor) override;
    void FocoControl() override { Foco(); }

    // The colours of the field, Windows integers.
    int ColorLabelNormal = 8388608, ColorLabelActiva = 0, ColorFontActivo = 0, ColorFontNormal = 0;
    int ColorCampoNormal = 15069695, ColorCampoActivo = 16777215;

protected:
    // Focus enter and exit of the field. The editors forward theirs here:
    // one enter and one exit per visit, none when only the window loses or
    // regains the activation or a popup opens.
    void DoEnter() override;
    void DoExit() override;
    // Between the enter and the exit of a visit.
    bool EnCampo() const { return enCampo; }
    bool EnVisita() const override { return enCampo; }
    void SalirDeVisita() override { SalirDelCampo(); }
    void EntrarDeVisita() override {
        enCampo = true;
        DoEnter();
    }
    // Ends the visit now (its exit runs) when one is open; the focus event
    // that may follow is then no second exit.
    void SalirDelCampo();
    // Ends the field's visit whether it was entered or not: its exit runs,
    // with the change as Cambiado says (a code the program put in from a
    // choice made elsewhere is left as a typed one).
    void TerminarVisita(bool Cambiado);
    // The edit box's maximum length for a text the field shows.
    void AjustarLongitudMostrada(const QString& Mostrado);
    // The editor of the current kind takes the focus given to the field.
    void PonerProxyFoco();

    // Keys and clicks of the editors.
    void FiltrarTecla(QObject* Sender, QChar& Key);
    void TeclaBorrar(QObject* Sender, int Key, Qt::KeyboardModifiers Shift);
    void CambioEdicion();
    void CambioOpcion();
    void CambioCheck();
    void PulsarCalendario();

    // Conversions of the typed text; each may rewrite the text. A text they
    // refuse shows its message, empties the field, puts the focus back
    // (Foco) and gives 0 or an empty text.
    double ConvertirNumero();
    double ConvertirCientifico();
    double ConvertirImporte();
    int ConvertirFecha();
    int ConvertirHora();
    int ConvertirMesDia();
    int ConvertirAnoMes();
    QString ComprobarNIFEntrada();
    QString ComprobarEmailEntrada();

    // The bar of the field (Barra) and the form's first bar ("Barra1").
    EnlaceBarra* BarraPropia() const;
    EnlaceBarra* BarraPrimera() const;
    bool BarraLeyendo() const;
    // Moves the focus to the next control of the owner form.
    void SiguienteControl(QWidget* desde);

    double fV = 0;
    int fVf = 0;
    QString fText;
    bool CambiodeClave = false;
    bool FCambiado = false;

private:
    void CrearEdicion();
    void CrearCombo();
    void CrearCheck();
    void CrearBotonCalendario();
    void PonerPermitidos(const QString& caracteresExtra, bool conservar);
    void Rechazar(const QString& mensaje, bool porVf);
    void MarcarCheck();
    int ColorEtiquetaActual() const;
    void EstiloEtiqueta(bool activa);
    QWidget* EditorActual() const;
    bool MayusculasPorTipo() const { return (tipo == Contrasena && !ConservarMayusculas) || tipo == NIF; }

    QCheckBox* checkBox = nullptr;
    TBotonGrafico* botonCal = nullptr;
    std::bitset<256> permitidos;
    TTituloPos tituloPos = Izquierda;
    bool centrarTitulo = false;
    int tituloEsp = 50;
    TEntradaTipo tipo = Texto;
    TTipoEntrada tipoEntrada = TeEdit;
    QString caracteres;
    bool mayusculas = false;
    int edicionWidth = 0, comboWidth = 0;
    QStringList items;
    TAlignment alineacion = taLeftJustify;
    ColoresEtiqueta etiquetaColor = aeNormal;
    bool etiquetaNegrita = false;
    int longitudEdit = 10;
    TTamano tamano = TaNormal;
    bool stopenCheck = false;
    int posicionar = 0;
    bool enCampo = false;
    bool eligiendoEnLista = false;  // a key chooses in the closed list
    // The filter on the editors that forwards their focus and keys here.
    friend class ReenvioEditor;
    bool FiltroEditor(QObject* objeto, QEvent* evento);
    void VigilarEditor(QWidget* editor);
    QObject* reenvio = nullptr;
};

}  // namespace vkt
