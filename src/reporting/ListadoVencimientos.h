#pragma once
// What the due-date listings of collections (TF63) and payments (TF64)
// share: the window of their bar and three groups (options, range, single
// selection), the first rows of their field table (state, grouping and order
// options; series and invoice dates), the run's flags and component, the
// listing order and title of the options chosen and the grouping captions
// of the listed lines.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TInforme;
namespace report {
struct TCelda;
}

// The window's measures and the options' choices of one listing.
struct DisenoVencimientos {
    int Numero;               // option number ("F" + Numero)
    const char* Titulo;       // window caption
    int Alto;                 // window height
    int AltoAcotacion, AltoSeleccion;  // heights of the range and selection groups
    QStringList Estados;      // state choices: all, pending, done
    QStringList Agrupaciones;  // grouping choices, "Sin Agrupación" first
    QStringList Ordenaciones;  // order choices: due date, collection or payment date, invoice date
};

class TListadoVencimientos : public TFormulario {
public:
    TListadoVencimientos(QWidget* padre, const DisenoVencimientos& Diseno, const std::vector<CampoFormulario>& Campos);
    ~TListadoVencimientos() override;

    // The first rows of both field tables: the state, grouping and order
    // options and, in the range box, the series and the invoice dates.
    static std::vector<CampoFormulario> FilasVencimientos();

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *Estado = nullptr, *Agrupado = nullptr, *Ordenacion = nullptr;
    TEntrada *FechaFacturaInicial = nullptr, *FechaFacturaFinal = nullptr, *FechaInicial = nullptr,
             *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Banco = nullptr;
    TInforme* InformeTratar = nullptr;
    bool NoSeguir = false;
    bool SiExcel = false;

    virtual void Barra1Funcion(int Funcion) = 0;

protected:
    // A listing component with column design Cabecera, titled Titulo.
    static std::unique_ptr<TInforme> NuevoInforme(const QStringList& Cabecera, const QString& Titulo);
    // The listing order: the grouping's field (Grupos[0] for the second
    // grouping choice, ...), the date of the order chosen, then Clave.
    QString Orden(const QString& Clave, const QStringList& Grupos) const;
    // The title for the state chosen (Base, Base + " Pendientes", Base + " " +
    // Hechos) with the due-date bounds.
    QString Titulo(const QString& Base, const QString& Hechos) const;
    // A group heading's caption (Prefijos[0] for the second grouping choice,
    // ...) on a paper listing.
    void ListaLineaGrupo(report::TCelda& Sender, QString& Valor, const QStringList& Prefijos) const;

    void showEvent(QShowEvent* e) override;

private:
    bool PrimerPaso = true;
};

// The header line of a single selection: the code, ".", and the NOM of its
// record in data file Fichero; empty for no selection.
QString LineaSeleccionLote(int Fichero, const QVariant& Codigo);

}  // namespace vkt
