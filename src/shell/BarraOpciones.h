#pragma once
// Option bars of the listing and document windows: a small flat panel with a
// title and an icon that acts as a button (tbSinBarra) or opens under itself
// a drop-down of up to five rows: the five outputs of a listing (tbListados)
// or the form's own options (tbConfigurable). At most one drop-down exists
// in the whole program; it closes when the pointer leaves the bar and the
// drop-down, the pointer enters another bar, any bar is clicked, a row's
// action ends, or an entry field takes the focus.
#include <QFrame>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QLabel;

namespace vkt {

enum TTituloPos { Izquierda, Derecha };
enum TTipoAlineacion { taNinguna, taIzquierda, taDerecha };
enum TTipoBarra { tbListados, tbConfigurable, tbSinBarra };

struct OpcionConfigurable {
    int NumIcono = 0;
    QString Texto;
    bool Visible = true;
};
using TOpcionesConfigurables = std::array<OpcionConfigurable, 6>;  // 1 to 5

class TPanelBarra;
using EventoChequear = std::function<void(TPanelBarra* Sender, bool& NoSeguir)>;
using EventoPulsar = std::function<void(TPanelBarra* Sender, int Funcion)>;

// The drop-down of a bar.
class TBarraConfigurable : public QFrame {
    Q_OBJECT
public:
    TBarraConfigurable(TPanelBarra* Barra, QWidget* Formulario);
    ~TBarraConfigurable() override;
    void CrearOpcion(int Indice, int NumIcono, const QString& TextoEtiqueta, bool OpcionVisible);
    bool CrearOpcionConfigurable(int NumIcono, const QString& Texto, bool Visible);
    bool CrearOpcionListado(int NumOpcion);
    void ActivarOpcion(int i);
    void DesactivarOpcion(int i);

    QPointer<TPanelBarra> PanelBarra;
    int NOpciones = 0;
    std::array<QFrame*, 6> Paneles{};
    std::array<QLabel*, 6> Iconos{};
    std::array<QLabel*, 6> Etiquetas{};
    std::array<int, 6> Funciones{};  // code reported by each row
    int OpcionActiva = 0;
    int BarraTop = 0, BarraLeft = 0;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;
};

class TPanelBarra : public QFrame {
    Q_OBJECT
public:
    explicit TPanelBarra(QWidget* Padre = nullptr);
    ~TPanelBarra() override;

    QString Titulo() const { return titulo_; }
    void SetTitulo(const QString& v);
    TTituloPos TituloPos() const { return tituloPos_; }
    void SetTituloPos(TTituloPos v);
    bool Titulo2Lineas() const { return dosLineas_; }
    void SetTitulo2Lineas(bool v);
    int NumIcono() const { return numIcono_; }
    void SetNumIcono(int v);
    TTipoBarra TipoBarra() const { return tipo_; }
    void SetTipoBarra(TTipoBarra v);
    TTipoAlineacion Alineacion() const { return alineacion_; }
    void SetAlineacion(TTipoAlineacion v);
    int IconoOpcion(int i) const { return opciones_[size_t(i)].NumIcono; }
    void SetIconoOpcion(int i, int v);
    QString TextoOpcion(int i) const { return opciones_[size_t(i)].Texto; }
    void SetTextoOpcion(int i, const QString& v);
    TOpcionesConfigurables& OpcionesConfigurables() { return opciones_; }

    bool NoPantalla = true, NoImpresora = true, NoPDF = true, NoExcel = true, NoMail = true;
    EventoChequear OnChequear;
    EventoPulsar OnBotonPulsado;

    void VisualizarPanel();
    void DesactivarPanel();
    void ActivarPanel();
    void ActualizarOpcionConfigurable(int Index, int NumIcono, const QString& TextoIcono);
    void ActualizarOpcionConfigurable(int Index, int NumIcono);
    void ActualizarOpcionConfigurable(int Index, const QString& TextoIcono);
    void OcultarOpcionConfigurable(int Index);
    void VisualizarOpcionConfigurable(int Index);

    void PanelClick();
    void PanelMouseEnter();
    void AbrirBarraConfigurable();
    void OpcionClick(int Fila);

    QLabel* Etiqueta() const { return etiqueta_; }
    QLabel* Imagen() const { return imagen_; }

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    void Redimensionar();
    QLabel* etiqueta_;
    QLabel* imagen_;
    QString titulo_;
    TTituloPos tituloPos_ = Izquierda;
    bool dosLineas_ = false;
    int numIcono_ = 0;
    TTipoBarra tipo_ = tbListados;
    TTipoAlineacion alineacion_ = taNinguna;
    TOpcionesConfigurables opciones_;
};

// The one drop-down of the program and its closing rules.
class GestorBarras : public QObject {
    Q_OBJECT
public:
    static GestorBarras& Instancia();
    TBarraConfigurable* Abierta() const { return abierta_; }
    bool Ejecucion() const { return ejecucion_; }
    QString Propietario() const { return propietario_; }
    void Abrir(TBarraConfigurable* Barra, const QString& Propietario);
    // Frees the drop-down once the current event has returned.
    void Cerrar();
    void SetEjecucion(bool v);
    // The pointer at Global (screen coordinates): closes the drop-down when
    // it is outside the bar strip and the drop-down.
    void ComprobarPuntero(const QPoint& Global);

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    GestorBarras();
    void Publicar();
    QPointer<TBarraConfigurable> abierta_;
    bool ejecucion_ = false;
    QString propietario_;
    class QTimer* reloj_;
};

}  // namespace vkt
