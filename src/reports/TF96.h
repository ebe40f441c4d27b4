#pragma once
// TF96 "Libro I.V.A.": the issued invoices, the received invoices or the
// ticket groupings of the till of a period, one line per VAT group of each
// document, closed by a summary per operation type and VAT rate and a totals
// line, computed into the workstation's temporary data file 401 and listed
// from it with the layout with surcharge columns (landscape), without them
// (portrait) or the layout of the groupings.
#include <QString>
#include <array>
#include <vector>

#include "reports/ListadoFacturasTerceros.h"

namespace vkt {

namespace db {
class TDataSet;
}

class TF96 : public TListadoFacturasTerceros {
public:
    explicit TF96(QWidget* padre = nullptr);
    ~TF96() override;
    static const std::vector<CampoFormulario>& Campos();
    static constexpr int kTemporal = 401;

    // Operation types 1 to 6 come from the series' invoice type; a series
    // type the book does not know is summarised apart, as type 7.
    static constexpr int kOtrasOperaciones = 7;
    // The amounts of one VAT rate within one operation type.
    struct SlotIva {
        double Base = 0, Por = 0, Cuota = 0, Total = 0, PorRec = 0, CuotaRec = 0;
    };
    // The summary accumulators: for each operation type, one slot per VAT
    // rate met (as many as there are rates).
    struct TIvasLibro {
        std::array<std::vector<SlotIva>, kOtrasOperaciones + 1> Tipos;
        void Vaciar() {
            for (auto& t : Tipos) t.clear();
        }
        void Acumular(int Tipo, double Base, double Por, double Cuota, double PorRec, double CuotaRec);
    };
    // One line of the book as file 401 receives it.
    struct LineaLibro {
        bool Documento = false;  // carries the document's own data
        bool Importes = false;   // carries amounts
        bool Totales = false;    // the totals line: amounts without rates
        QString FAC, TIP, NOM, CIF, SFAC;
        int FEC = 0, CLI = 0;
        double BAS = 0, POR = 0, CUO = 0, PORREC = 0, CUOREC = 0, TOT = 0;
    };

    // The passes (false when cancelled). The invoice pass reads the issued
    // invoices (TipoFacturas 1 and 4) or the received ones (2); the
    // grouping pass the ticket groupings of the till (3 and 4).
    bool CalcularLibroFacturas();
    bool CalcularLibroAgrupaciones();
    void TipoFacturasSalidaconCambio();

    TEntrada *TipoFacturas = nullptr, *Ordenacion = nullptr;
    // The lines of the run, in the order they are written (LIN 1, 2 ...).
    std::vector<LineaLibro> Lineas;
    bool HayRecargo = false;
    TIvasLibro TIvas;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    // The summary lines of TIvas with the labels of issued, received or
    // grouping documents, and the totals line.
    void EscribirResumen(bool Agrupaciones, bool Recibidas);
    void EscribirTemporal();
    // One document's VAT groups 1 to 4 appended after its first line.
    void LineasGrupos(const db::TDataSet& Fila, LineaLibro Primera, int Tipo, bool CuentaRecargo);
};

}  // namespace vkt
