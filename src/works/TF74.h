#pragma once
// TF74, "Informe Comparativo de Obras" (option 74): for each work, what its
// budget estimated beside what was really spent, gathered in work table 88
// and listed by work and kind of data. Chapters and subchapters compare
// their hours and labour amounts with the work-report hours booked to them;
// materials compare the budgeted units (every budget line of an article
// adding up) with the reported units at the article's first price plus the
// delivery-note lines of the work; categories compare their budgeted hours
// with the reported hours. Hours or materials booked where the budget has
// no row get a row of real figures only. The dates bound the real figures.
// A reported hour is valued at its chapter's price when not 0, else its
// subchapter's when not 0, else its category's. The totals of a work and of
// the listing count chapter rows, not subchapter rows, whose hours their
// chapter already holds.
#include <QString>
#include <array>

#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF74 : public TFormularioListado {
public:
    explicit TF74(QWidget* padre = nullptr);
    ~TF74() override;

    static constexpr int kTrabajo = 88;
    static const std::vector<CampoFormulario>& Campos();

    // Fills work table 88 for the selection; false when the user cancelled.
    bool GenerarComparativoObras();

    void ChequeoCabeceraTipoDato(bool& SiImprime);
    void ChequeoLinea(bool& SiImprime);
    void ListaLineaComparativo(report::TCelda& Sender, QString& Texto);
    void ListaTotales(report::TCelda& Sender, QString& Texto);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Capitulos = nullptr, *Materiales = nullptr,
             *Horas = nullptr;
    TEntradaConsulta *Obra = nullptr, *TipoObra = nullptr, *Cliente = nullptr;
    QString TextoCabecera;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    // Sums of HOREST, HORREA, IMPEST and IMPREA: of the work, of the kind
    // of data, of the listing.
    using Sumas = std::array<double, 4>;
    Sumas obra_{}, tipo_{}, total_{};
};

}  // namespace vkt
