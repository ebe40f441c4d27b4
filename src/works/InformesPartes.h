#pragma once
// The twin listings of the work reports, with a valuation: TF72 "Informe de
// Partes" (option 72) lists the hour lines of data file 69 valued at the
// price per hour of the work's subchapter, else its chapter, else the
// worker's category (a level that exists gives its price, 0 included), each
// line rounded to the currency; TF73 "Informe de Partes de Materiales"
// (option 73) lists the material lines of data file 70 valued, unrounded, at
// the article's first sale price. Both group the lines by a chosen field and
// print each group's totals on its heading line (computed by a query of
// their own before the heading prints) and the valuation's grand total.
#include <QHash>
#include <array>

#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

// The price of one hour of a work-report line: the IMPHOR of the work's
// subchapter (data file 32) when it exists, else of its chapter (31) when
// it exists, else the IMP of the category (59), else 0. Kept per line's
// levels for one run.
class TPrecioHoraParte {
public:
    double Precio(int Obra, int Capitulo, int Subcapitulo, int Categoria);
    void Vaciar() { cache_.clear(); }

private:
    QHash<QString, double> cache_;
};

class TF72 : public TFormularioListado {
public:
    explicit TF72(QWidget* padre = nullptr);
    ~TF72() override;

    static const std::vector<CampoFormulario>& Campos();

    void ChequeoCabecera(bool& SiImprime);
    void ChequeoLinea(bool& SiImprime);
    void ListaLinea(report::TCelda& Sender, QString& Texto);
    void ListaTotales(report::TCelda& Sender, QString& Texto);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Clasificado = nullptr;
    TEntradaConsulta *Trabajador = nullptr, *Categoria = nullptr, *Obra = nullptr, *Capitulo = nullptr,
                     *SubCapitulo = nullptr;

    int NumConceptos = 0;
    std::array<double, 10> TotConceptos{};
    double TotHoras = 0, ValoracionGrupo1 = 0, Valoracion = 0, TotValoracion = 0;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    TPrecioHoraParte precios_;
};

class TF73 : public TFormularioListado {
public:
    explicit TF73(QWidget* padre = nullptr);
    ~TF73() override;

    static const std::vector<CampoFormulario>& Campos();

    void ChequeoCabecera(bool& SiImprime);
    void ChequeoLinea(bool& SiImprime);
    void ListaLinea(report::TCelda& Sender, QString& Texto);
    void ListaTotales(report::TCelda& Sender, QString& Texto);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Clasificado = nullptr;
    TEntradaConsulta *Articulo = nullptr, *Obra = nullptr, *Capitulo = nullptr, *SubCapitulo = nullptr;

    double TotUnidades = 0, TotValoracion = 0, Valoracion = 0, ValoracionTotal = 0;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    QHash<int, double> preciosArticulo_;
    double PrecioArticulo(int Articulo);
};

}  // namespace vkt
