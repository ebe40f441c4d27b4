#pragma once
// TF136 "Ventas Mensuales" (option 136) and its twin TF137 "Comparativa
// interanual de compras" (option 137): up to four years of sales or
// purchases summed month by month (one product, one family, one customer or
// supplier, or the whole business; amounts or units), drawn as one series
// per year with the table of months under the chart, and the chart with its
// figures sent to the print model "GraficaMensual" on the screen, the
// printer, a PDF file or e-mail.
#include <QString>
#include <QStringList>
#include <array>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QWidget;

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;

class TF136 : public TFormulario {
public:
    explicit TF136(QWidget* padre = nullptr) : TF136(padre, false) {}
    ~TF136() override;

    // Function 1 draws the chart of the selection, 3 resets the window.
    void Barra1Funcion(int Funcion);
    // The output panel: 21 screen, 22 printer, 23 PDF file, 24 e-mail.
    void PanelBarra1BotonPulsado(int Funcion);
    // Redraws from the figures already summed when a chart is on screen.
    void TipoGraficaChange();

    // The chart as a picture (PNG); false when it could not be written.
    bool GuardarGrafica(const QString& Fichero) const;
    // Series drawn now, and the source queries read since the window opened.
    int SeriesDibujadas() const;
    int ConsultasLeidas() const { return consultas_; }

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *TipoDatos = nullptr, *TipoGrafica = nullptr, *Calcular = nullptr, *CampoDato = nullptr;
    std::array<TEntrada*, 4> Ano{};
    TEntradaConsulta *Producto = nullptr, *Familia = nullptr, *Tercero = nullptr;
    QPushButton* PanelBarra1 = nullptr;
    QWidget* SalidasPanel = nullptr;
    QLabel* EtiTitulo = nullptr;
    QChartView* Grafica = nullptr;
    QWidget* TableroMensual = nullptr;
    // Row i (1 to 4): [0] the year, [1..12] the months, [13] the total.
    std::array<std::array<QLabel*, 14>, 5> Mensual{};

    // The chosen years (slots 1..NAnos) and their figures, 13 the year's total.
    std::array<int, 5> Anos{};
    int NAnos = 0;
    std::array<std::array<double, 14>, 5> Datos{};
    QString Titulo;
    bool NoSeguir = false;
    bool SiDatosCargados = false;

protected:
    TF136(QWidget* padre, bool Compras);
    void showEvent(QShowEvent* e) override;

private:
    static const std::vector<CampoFormulario>& Campos(bool Compras);
    void TipoDatosChange();
    void CampoDatoChange();
    void ComprobarGrafica();
    bool CalcularDatos();
    void Sumar(int Fichero, const QString& Orden, const QString& Campos, const QString& Campo,
               const QStringList& Condiciones);
    void DibujarGrafica();
    void ImprimirGrafica(int Funcion);
    void LimpiarGrafica();
    void LimpiarMensual();
    QString Cifra(double Valor) const;
    bool Completa() const;

    bool compras_;
    bool primerPaso_ = true;
    bool hallado_ = false;
    int consultas_ = 0;
    QChart* chart_ = nullptr;
};

class TF137 : public TF136 {
public:
    explicit TF137(QWidget* padre = nullptr) : TF136(padre, true) {}
};

}  // namespace vkt
