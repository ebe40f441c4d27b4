#pragma once
// A banded report laid out at run time over a dataset: a title band, a
// repeated page title, column titles, up to four group levels with header and
// footer bands, the detail band, a summary and a page footer. Cells are fixed
// labels, data fields of the current row and sums of a field; every cell's
// text passes through one handler just before it prints. The result is a
// document of pages on the canvas (Lienzo.h).
//
// Positions and sizes inside the bands are report units of 1/144 inch, the
// page and its margins millimetres.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "platform/report/Lienzo.h"

namespace vkt::db {
class TDataSet;
}

namespace vkt::report {

constexpr double kMmPorUnidad = 25.4 / 144.0;

enum class ClaseCelda { Etiqueta, Dato, Suma, Linea, Imagen };

struct TCelda {
    ClaseCelda Clase = ClaseCelda::Etiqueta;
    QString Nombre;
    QString Texto;    // caption of a label
    QString Campo;    // field of a data cell or of a sum
    bool SinExpresion = false;  // a sum cell without expression: its value comes from the handler
    int Tag = 0;
    double Izquierda = 0, Arriba = 0, Ancho = 0, Alto = 0;  // units; a line is Ancho long
    bool AutoAjuste = true;
    bool AjusteLinea = false;
    Alineacion Alin = Alineacion::Izquierda;
    TFuente Fuente;
    bool FuentePropia = false;  // false: the band's font
    bool Activa = true;         // a disabled cell does not print (the handler may switch it)
    QImage Imagen;
    // Running sum of a sum cell; a group footer's sums restart after printing.
    double Acumulado = 0;
    bool ReiniciarTrasImprimir = false;
};

struct TBanda {
    bool Activa = false;
    double Alto = 0;  // units
    TFuente Fuente;
    QColor Fondo;     // invalid: none
    std::vector<TCelda> Celdas;
    // Group header bands: the fields whose values together break the group.
    QStringList Clave;
    bool NuevaPagina = false;  // group header: starts a new page (not on an empty page)
    std::function<bool()> AntesDeImprimir;  // false: the band does not print this time
    std::function<void()> DespuesDeImprimir;

    TCelda& Anadir(const TCelda& c) {
        Celdas.push_back(c);
        return Celdas.back();
    }
    TCelda* Buscar(const QString& nombre);
};

class TReportBandas {
public:
    // Page (mm).
    double AnchoPagina = 210, AltoPagina = 297;
    double MargenSuperior = 10, MargenInferior = 15, MargenIzquierdo = 10, MargenDerecho = 15;
    QString Titulo;

    TBanda Titulo1;        // company block and title: first page, or every page with TituloEnTodas
    bool TituloEnTodas = false;
    TBanda TituloPagina;   // printed at the top of every page while it is active
    TBanda Cabecera;       // column titles, on every page
    std::array<TBanda, 4> Grupos;
    TBanda Detalle;
    std::array<TBanda, 4> Pies;
    TBanda Resumen;
    TBanda PiePagina;      // at the bottom of every page

    // Text of every cell just before it prints (the value of a data field, the
    // sum, the caption). The cell can be switched off for this print.
    std::function<void(TCelda& celda, QString& valor)> AlImprimirCelda;
    // Number of the page being started (1, 2, ...) and the end of each page.
    std::function<void(int pagina)> AlIniciarPagina;
    std::function<void(int pagina)> AlTerminarPagina;
    // The text of a field of the current row (default: the dataset's value as
    // text, reals with the regional decimal separator).
    std::function<QString(const db::TDataSet& ds, const QString& campo)> TextoCampo;
    // The data are on their first row and are read once, forward (a long
    // listing's preview reads its query so): Generar does not rewind them.
    bool LecturaUnica = false;

    // Lays the report out over the rows of the dataset, from its first row.
    TDocumento Generar(db::TDataSet* datos);
    // The same, each page handed to Salida as soon as it is complete (its
    // page footer placed and AlTerminarPagina run) and not kept: the document
    // returned has the title and no pages. Returns it; PaginaActual() tells
    // how many pages there were.
    TDocumento Generar(db::TDataSet* datos, const std::function<void(const TPagina& pagina)>& Salida);

    int PaginaActual() const { return pagina_; }

private:
    void NuevaPagina();
    void CerrarPagina();
    bool Cabe(double alto) const;
    void Imprimir(TBanda& banda, bool comprobar = true);
    void PonerBanda(TBanda& banda);
    QString ValorCampo(const QString& campo) const;
    int IndiceCampo(const QString& campo) const;  // of the dataset, kept for the run
    QString ClaveGrupo(const TBanda& b) const;
    void Acumular();

    TDocumento doc_;
    std::function<void(const TPagina&)> salida_;
    mutable QHash<QString, int> indices_;
    db::TDataSet* datos_ = nullptr;
    int pagina_ = 0;
    size_t elementosPagina_ = 0;  // the most elements a page of this run held
    double y_ = 0;  // mm from the top of the page
    bool paginaVacia_ = true;
};

// Text of a value as the listing shows it before formatting: integers as
// digits, reals with the regional decimal separator, texts unchanged.
QString TextoValorInforme(const QVariant& v);

}  // namespace vkt::report
