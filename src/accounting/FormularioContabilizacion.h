#pragma once
// What the two posting runs share (issued documents, TF88; received ones,
// TF89): the accounting period with its date fields, the accounting
// database's series, the checks of the first activation, the run held on
// its period and the results listing, one line per document handled. Each
// run keeps its own texts, its check boxes and its passes.
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

namespace db {
class TTablaMemoria;
}
class TBarra;
class TInforme;
class TEntradaConsulta;

class TFormularioContabilizacion : public TFormulario {
public:
    // The messages each run words in its own way.
    struct Textos {
        const char* ParametrosCambiados;
        const char* CerrarYAbrir;
        const char* SinDigitos;
        const char* PeriodoSinFechas;
        const char* ReviseContabilidad;
        const char* FueraPeriodo;
        const char* PeriodoCerrado;
    };

    TFormularioContabilizacion(const Textos& Mensajes, QWidget* Propietario);
    ~TFormularioContabilizacion() override;

    void PeriodoSalidaconCambio();
    void FechaSalidaconCambio(TEntrada* Campo);
    // The series of the accounting database, in code order.
    void CargarSeries();
    // One line of the results; the amount only where the results carry one.
    void AnotarResultado(int TipoDocumento, int TipoOperacion, const QString& Documento, int Fecha,
                         const QString& Asiento, const QString& Texto, double Importe = 0);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntradaConsulta* Periodo = nullptr;
    std::unique_ptr<TInforme> Informe1;

    QString BDCon;
    int Ini = 0, Fin = 0;
    bool SiResultados = false;
    bool Simulacion = false;
    bool DesgloseAsientoRetencion = false;
    QStringList TSeries;
    // The results of the run being made (null outside a run).
    std::unique_ptr<db::TTablaMemoria> FicResultado;

protected:
    void showEvent(QShowEvent* e) override;
    // The date fields of the selection, each between the period's limits.
    virtual std::vector<TEntrada*> Fechas() const = 0;
    // The run's own part of the first activation (its check boxes).
    virtual void MarcarSeleccion() = 0;
    // The period and the connections set up: the form's controls read from
    // its field table, the handlers of the period and the dates, and the
    // results listing's columns.
    void EnlazarControles();
    // F1 runs and F3 simulates: the period checked and held for the run,
    // the results work table made, Pasadas run, the results listed (or "No
    // hay datos que contabilizar"); a data error reaches the message dialog.
    void Ejecutar(int Funcion, const QString& Resultados, const char* Especificacion,
                  const std::function<void()>& Pasadas, void (*ListaLinea)(int, QString&));
    // From the first date field (or the period's first day) to the second
    // (or its last day).
    void Rango(TEntrada* Desde, TEntrada* Hasta, int& Inicio, int& Final) const;

private:
    bool FormActivate();
    const Textos& textos_;
    bool PrimerPaso = false;
    int UltimaLinea = 0;
    bool conImporte_ = false;
};

}  // namespace vkt
