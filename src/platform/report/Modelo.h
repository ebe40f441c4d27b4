#pragma once
// The layout file of print models: a project of named reports, each with
// named pages of positioned elements (Lienzo.h). Our own format: UTF-8 JSON,
//   {"codigo": 0, "informes": [{"nombre": "Factura", "codigo": 0, "paginas": [{"nombre":
//    "Pagina1", "ancho": 210, "alto": 297, "elementos": [{"tipo": "texto",
//    "nombre": "EtiFecha", "x": 150, "y": 20, "ancho": 40, "alto": 5, ...}]}]}]}
// Element kinds: "texto", "memo", "linea", "caja", "imagen", "jpeg",
// "codigobarras", "seccion"; lengths in millimetres.
//
// A section with "datos": true is the page's data band (detail): its box is
// the first row, "hasta" the lowest point of the rows on a page, "conexion"
// the data connection it prints from. The elements whose "seccion" names it
// repeat once per row; a text, memo or barcode whose text is a field name between
// brackets ("[LOTE]") prints that field of the row, written as its
// "formato" says ("importe", "numero"). A section with "final": true prints
// only on the last page of the rows (a totals footer).
//
// Pages are named as the file names them ("Pagina1") or after their report
// ("Factura.Pagina1"): both name the same page.

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/report/Lienzo.h"

class QVariant;

namespace vkt::db {
class TDataSet;
}

namespace vkt::report {

// The data set attached to a data connection (empty name: the run's), or
// nullptr when none is.
using FuenteDatos = std::function<db::TDataSet*(const QString& Conexion)>;
// The text a data text prints for a value of its field and its format.
using TextoDato = std::function<QString(const QVariant& Valor, const QString& Formato)>;

// The data band of the page (nullptr when it has none).
const TElemento* BandaDatos(const TPagina& pagina);
// The printed pages of a page over the rows of Datos, from its first row:
// the page itself when it has no data band; otherwise one page or more, each
// with the page's fixed elements and the rows that fit, the sections printed
// at the end on the last one only. A memo of the band whose text needs more
// room than its box grows, and its row with it. No data set (or a hidden
// band): one page without rows. Texto writes the field values (default:
// TextoValorInforme).
std::vector<TPagina> PaginasConDatos(const TPagina& pagina, db::TDataSet* Datos, const TextoDato& Texto = {});

struct TInformeModelo {
    QString Nombre;
    // The layout numbers of a designed document model (detail lines, rows
    // at a page break, description width), the tag of its report component
    // ("codigo" of the report in the file; 0 a fixed layout).
    int Codigo = 0;
    std::vector<TPagina> Paginas;
    // Pages printed, by name, in order (empty: every page of the model).
    QStringList ListaPaginas;
    int Copias = 1;
    bool Duplex = false;
    QString Impresora;

    // A page by its name, bare ("Pagina1") or after the report
    // ("Factura.Pagina1"); letter case is ignored.
    TPagina* Pagina(const QString& nombre);
    const TPagina* Pagina(const QString& nombre) const;
    // The document of the pages to print; a data band prints the rows of the
    // data set Datos gives for its connection.
    TDocumento Documento() const;
    TDocumento Documento(const FuenteDatos& Datos, const TextoDato& Texto = {}) const;
};

struct TProyectoModelos {
    int Codigo = 0;  // layout code of the model: the options it declares (photos, letter, backgrounds)
    std::vector<TInformeModelo> Informes;

    TInformeModelo* Informe(const QString& nombre);
};

// ErrorBD when the file cannot be read or is not a model file.
TProyectoModelos LeerProyectoModelos(const QString& ruta);
// Written whole or not at all; ErrorBD on failure.
void EscribirProyectoModelos(const TProyectoModelos& proyecto, const QString& ruta);

}  // namespace vkt::report
