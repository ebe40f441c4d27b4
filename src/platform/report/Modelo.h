#pragma once
// The layout file of print models: a project of named reports, each with
// named pages of positioned elements (Lienzo.h). Our own format: UTF-8 JSON,
//   {"codigo": 0, "informes": [{"nombre": "Factura", "paginas": [{"nombre":
//    "Pagina1", "ancho": 210, "alto": 297, "elementos": [{"tipo": "texto",
//    "nombre": "EtiFecha", "x": 150, "y": 20, "ancho": 40, "alto": 5, ...}]}]}]}
// Element kinds: "texto", "memo", "linea", "caja", "imagen", "jpeg",
// "codigobarras", "seccion"; lengths in millimetres.

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/report/Lienzo.h"

namespace vkt::report {

struct TInformeModelo {
    QString Nombre;
    std::vector<TPagina> Paginas;
    // Pages printed, by name, in order (empty: every page of the model).
    QStringList ListaPaginas;
    int Copias = 1;
    bool Duplex = false;
    QString Impresora;

    TPagina* Pagina(const QString& nombre);
    // The document of the pages to print.
    TDocumento Documento() const;
};

struct TProyectoModelos {
    int Codigo = 0;  // layout code of the model
    std::vector<TInformeModelo> Informes;

    TInformeModelo* Informe(const QString& nombre);
};

// ErrorBD when the file cannot be read or is not a model file.
TProyectoModelos LeerProyectoModelos(const QString& ruta);
// Written whole or not at all; ErrorBD on failure.
void EscribirProyectoModelos(const TProyectoModelos& proyecto, const QString& ruta);

}  // namespace vkt::report
