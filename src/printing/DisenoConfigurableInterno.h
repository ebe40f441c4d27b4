#pragma once
// What the steps of a designed-layout run share: the run's arguments, the
// layout code, what the model's page holds and the document blocks.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <utility>
#include <vector>

#include "platform/report/Salida.h"
#include "platform/report/Lienzo.h"
#include "printing/DisenoConfigurable.h"
#include "rules/DatosImpresion.h"

namespace vkt::db {
class TDataSet;
class TTablaMemoria;
}
namespace vkt::report {
struct TProyectoModelos;
}

namespace vkt::disenado {

// The components of the model's page, as its layout file declares them; the
// runner reaches the page by name only, so the questions a layout asks of
// the design (is there such a text, which graphics begin with a prefix) are
// answered from the file.
struct TPaginaModelo {
    struct Componente {
        QString Nombre;
        report::TipoElemento Tipo;
        QString Texto;
    };
    std::vector<Componente> Componentes;

    // A component of that name, letter case ignored.
    bool Tiene(const QString& Nombre) const;
    // A data text printing work-table field Campo (letter case ignored).
    bool DatoTexto(const QString& Campo) const;
};

struct TEjecucion {
    bool Factura = false;  // invoice (document kind 4) or delivery note (3)
    int Tipo = tdAlbaran;
    bool Valorado = true;
    report::Salida Salida = report::Salida::Ninguna;
    bool EsCopia = false;
    bool Agrupado = false;  // delivery-note model 129, from the grouped line file
    QString TextoCopia;
    QString Informe;  // the report found in the model
    PartesCodigo Partes;
    TPaginaModelo Pagina;
    TDatosEmpresa Empresa;
    TDatosCliente Cliente;
    TDatosDocumento Documento;
    TDatosPie Pie;
};

void AsignarEtiquetasCabecera(const TEjecucion& e);
// The date, year, series and number of the document and its eight texts;
// Prefijo goes before the first text ("PROYECTO Nº: " on a project).
void EtiquetasNumeroDocumento(const TDatosDocumento& d, const QString& Prefijo = QString());
void AsignarEtiquetasPie(const TEjecucion& e);
// Hides every rectangle and line of the page whose name begins with Prefijo
// and empties every memo whose name begins with it (letter case ignored).
void OcultarPorPrefijo(const TEjecucion& e, const QString& Prefijo);

// The bank block of the footer on the labels Prefijo + "CCCFormato",
// "Banco_CCC" ... when the payment method prints the account; the payment
// method alone on the two "FPagoCCC" labels otherwise.
void EtiquetasBanco(const TDatosPie& p, const QString& Prefijo);

// Value formats of the designed layouts; a 0 gives an empty text.
QString Importe(double x);
QString Numero(double x);
QString Entero(int x);

// ---- the printed rows, shared with the order and purchase-order units ----

using Fila = QHash<QString, QString>;

// Rows of the work table in print order (row n has key n), with the page
// rule of the layout code.
class TFilas {
public:
    explicit TFilas(const PartesCodigo& p) : partes_(p) {}

    // A row counted on the page: at a page change the empty rows of the
    // layout come first. Returns its position.
    int Nueva() {
        ++FilasPagina;
        ComprobarSaltoPagina();
        filas_.emplace_back();
        return int(filas_.size()) - 1;
    }
    // An empty row outside the page rule.
    void Vacia() { filas_.emplace_back(); }
    Fila& operator[](int i) { return filas_[size_t(i)]; }
    const std::vector<Fila>& Filas() const { return filas_; }

    int FilasPagina = 0;

private:
    void ComprobarSaltoPagina() {
        if (FilasPagina <= partes_.LineasDetalle) return;
        for (int i = 0; i < partes_.LineasSalto; ++i) Vacia();
        FilasPagina = 1;
    }

    const PartesCodigo& partes_;
    std::vector<Fila> filas_;
};

// The work table "FicTemporal_Impresion" written from the rows (every value
// a text, row n numbered LIN n), positioned on its first row.
std::unique_ptr<db::TTablaMemoria> TablaImpresion(const std::vector<Fila>& Filas);
std::unique_ptr<db::TTablaMemoria> TablaImpresion(const TFilas& filas);

// The work table the model's data texts read stands on the connection while
// the run lasts: the connection lets it go however the run ends.
struct GuardaConexion {
    GuardaConexion() = default;
    GuardaConexion(const GuardaConexion&) = delete;
    GuardaConexion& operator=(const GuardaConexion&) = delete;
    ~GuardaConexion();
};

// The start of every designed layout: model Modelo's file in place and its
// project read; a file that cannot be read is said ("No se puede cargar el
// fichero de impresión") and the run stops (false).
bool AbrirProyectoDisenado(int Modelo, report::TProyectoModelos& Proyecto);

// The figures of a sales document line every designed layout prints, from a
// line read with its article's BAR, REF and UNIMED and its customer's REGFIS:
// article, barcode, supplier reference, unit, price, quantity, gross amount,
// discount, amount, the description (the memo when sales use it), and with
// ConIva the VAT at date Fecha by the customer's tax regime (the surcharge
// only for regime 2, no VAT from regime 3 up).
void LeerDetalleVenta(const db::TDataSet& ds, int Fecha, bool ConIva, TDatosDetalle& d);
// A description wrapped and justified at ancho characters (at most 100
// lines); a line without description still has the row its figures go to.
QStringList Envolver(const QString& texto, int ancho);
// The rows of a document line: a new row with its article (ART, CODBAR,
// REFPRO, MED) and, but in the fixed layout, its description wrapped at the
// layout's width from that row on (DES), one row a line of it. Returns the
// positions of the first and the last row (the same in the fixed layout).
std::pair<int, int> FilasDetalle(TFilas& filas, const TDatosDetalle& d, const PartesCodigo& Partes);

}  // namespace vkt::disenado
