#pragma once
// What the plain-text layouts share: the run that writes the document into a
// print file of its own and sends it, the blank-when-0 value texts, the
// wrapping of a description and the pages made of lines.
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/DataSet.h"
#include "rules/DatosImpresion.h"

namespace vkt::texto {

// SI and DC2: condensed print on and off; one column each.
extern const QString SI, DC2;

// Opens a print run of its own, lets Escribir compose the document and sends
// it to the workstation's plain-text printer. A file that cannot be written,
// a read that fails or a job the spooler refuses is told in the message
// dialog; nothing half-written is sent.
void EjecutarTrabajo(const std::function<void()>& Escribir);

// Values written as the layouts write them; blank when 0.
QString Importe(double x);   // ImporteTexto with thousands separators
QString Numero(double x);    // FormatearImporte
QString Fecha(int Fecha);    // "dd/mm/yyyy"
QString Tasa(double x);      // FormatearImporte and "%"
// Postal code of 5 digits, " - " and the town; the town alone without one.
QString PostalPoblacion(int Postal, const QString& Poblacion);

// PonerTextoColumna and PonerTextoColumnaAlineado; an empty text adds
// nothing, so a line never ends in the blanks of an empty value.
void Col(int Columna, const QString& Texto);
void Der(int Columna, const QString& Texto, int Ancho);
void Linea();
void Blancas(int n);

// The description of the current line of a line query: DES, or the extended
// description DESEXT without its trailing empty lines with VentasConMemo.
QString Descripcion(const db::TDataSet& Lineas);
// Texto wrapped at Ancho, justified, into at most 100 lines, each brought to
// Ancho characters when Rellenar. An empty text gives no line, unless the
// line has figures to print (ConCifras): those get a row of their own.
QStringList Envolver(const QString& Texto, int Ancho, bool Rellenar, bool ConCifras = false);

// VAT groups of a footer that have a base.
int GruposConBase(const TDatosPie& Pie);

// A page made of lines: a header, a detail area of Detalle rows and Avance
// blank lines before the next header. Fila() is called before each detail row
// is composed; the break is made only when a row comes to a full page, so a
// document that fills its last page exactly gets no empty continuation.
class Paginas {
public:
    Paginas(int Detalle, int Avance, std::function<void(int Pagina)> Cabecera)
        : detalle_(Detalle), avance_(Avance), cabecera_(std::move(Cabecera)) {}
    void Empezar() {
        ++Pagina;
        cabecera_(Pagina);
        Contador = 0;
    }
    void Fila() {
        if (Contador >= detalle_) {
            Blancas(avance_);
            Empezar();
        }
        ++Contador;
    }
    // Blank lines up to the end of the detail area of the last page.
    void Completar(int Detalle) {
        if (Contador < Detalle) Blancas(Detalle - Contador);
    }
    void Completar() { Completar(detalle_); }
    int Pagina = 0;
    int Contador = 0;

private:
    int detalle_, avance_;
    std::function<void(int)> cabecera_;
};

}  // namespace vkt::texto
