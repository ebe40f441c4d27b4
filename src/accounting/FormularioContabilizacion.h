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
class TConexion;
class TTablaMemoria;
class UnidadTrabajo;
}
struct RegistroMaestro;
namespace contab {
struct Fila;
}
class TBarra;
class TInforme;
class TEntradaConsulta;

// Whether the accounting application is linked, can be reached and gives its
// sub-accounts a number of digits; otherwise false, with the user told why
// ("No se puede conectar con contabilidad", or SinDigitos).
bool ContabilidadDisponible(const char* SinDigitos);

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
    // The data files of this program the ticked passes mark as posted (or
    // purge): the user's save right on each is asked before a real run.
    virtual std::vector<int> FicherosMarcados() const = 0;
    // The window, 380 pixels wide and Alto high: the bar (F1 runs, F3
    // simulates), the period under it by its own point and the group
    // "Seleccionar contabilización" (AltoGrupo high) with the run's check
    // boxes and dates, all built from Campos.
    void ConstruirVentana(const std::vector<CampoFormulario>& Campos, int Alto, int AltoGrupo);
    // The period and the connections set up: the form's controls read from
    // its field table, the handlers of the period and the dates, and the
    // results listing's columns.
    void EnlazarControles();
    // F1 runs and F3 simulates: the save right on FicherosMarcados asked (F1),
    // the period checked and held for the run,
    // the results work table made, Pasadas run, the results listed (or "No
    // hay datos que contabilizar"); a data error reaches the message dialog.
    void Ejecutar(int Funcion, const QString& Resultados, const char* Especificacion,
                  const std::function<void()>& Pasadas, void (*ListaLinea)(int, QString&));
    // Writes the header of document Etiqueta's entry inside Unidad, its
    // reference given back in Referencia once numbered. True when its lines
    // are to follow; false, Unidad undone and the result noted, when the
    // header is refused (its reason) or the run only simulates (Operacion,
    // with Texto).
    bool GrabarCabecera(db::UnidadTrabajo& Unidad, RegistroMaestro& Maestro, int TipoDocumento, int Operacion,
                        const QString& Etiqueta, int Fecha, QString& Referencia, const QString& Texto);
    // A document deleted in the program (the row Documento of its file, on
    // connection Conexion) whose entry, by its PERCON, SERCON and DOCCON, is
    // to be removed: the entry removed and Purgar run, the document's rows
    // gone, in one unit of work (nothing deleted with Simulacion); the result
    // noted as a deletion with Texto (read before anything is deleted) and
    // Importe, or why nothing changed: the entry missing, or its period
    // closed.
    void QuitarAsientoBorrado(const contab::Fila& Documento, db::TConexion* Conexion, int TipoDocumento,
                              const QString& Etiqueta, int Fecha, const std::function<QString()>& Texto,
                              double Importe, const std::function<void()>& Purgar);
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
