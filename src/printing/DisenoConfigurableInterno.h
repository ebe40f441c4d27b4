#pragma once
// What the steps of a designed-layout run share: the run's arguments, the
// layout code, what the model's page holds and the document blocks.
#include <QString>
#include <QStringList>

#include "platform/report/Lienzo.h"
#include "printing/DisenoConfigurable.h"
#include "rules/DatosImpresion.h"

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
    int Salida = 0;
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
void AsignarEtiquetasPie(const TEjecucion& e);
// Hides every rectangle and line of the page whose name begins with Prefijo
// and empties every memo whose name begins with it (letter case ignored).
void OcultarPorPrefijo(const TEjecucion& e, const QString& Prefijo);

// Value formats of the designed layouts; a 0 gives an empty text.
QString Importe(double x);
QString Numero(double x);
QString Entero(int x);

}  // namespace vkt::disenado
