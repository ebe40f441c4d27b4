#pragma once
// What the line-table layouts of certifications and commercial invoices
// share: the printed rows with the page rule of their layout, the output
// step, the mailed document's name and the guard of a run.
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

#include "platform/report/Salida.h"
#include "printing/ImpresionPedido.h"

namespace vkt::lineas {

// Rows of a line table of PorPagina printed rows a page: a row that would be
// the first past a full page is preceded by Salto empty rows and starts the
// next page.
class TFilasPagina {
public:
    TFilasPagina(pedido::TFilasPedido& Tabla, int PorPagina, int Salto)
        : tabla_(Tabla), porPagina_(PorPagina), salto_(Salto) {}
    void Fila(std::initializer_list<std::pair<const char*, QString>> Valores) {
        Regla();
        tabla_.Fila(Valores);
    }
    void Blanca() { Fila({}); }
    // An empty row counted on the page without the page rule.
    void BlancaSinRegla() {
        ++FilasPagina;
        tabla_.Blanca();
    }
    // Empty rows to the end of the page.
    void Completar() {
        while (FilasPagina < porPagina_) BlancaSinRegla();
    }
    int Libres() const { return porPagina_ - FilasPagina; }
    int FilasPagina = 0;

private:
    void Regla() {
        if (++FilasPagina <= porPagina_) return;
        for (int i = 0; i < salto_; ++i) tabla_.Blanca();
        FilasPagina = 1;
    }
    pedido::TFilasPedido& tabla_;
    int porPagina_, salto_;
};

// A description wrapped and justified at Ancho characters, at most 100
// lines; the empty list for an empty text.
QStringList Envolver(const QString& Texto, int Ancho);

// The output step of a line-table layout on the pages Paginas (comma list;
// empty: "Pagina1"): the screen, the printer, a PDF shown, e-mail of the PDF
// named Nombre, the document's own preview, or a PDF file written into
// folder Mail under the name Asunto; other outputs nothing.
void Salida(const QString& Informe, const QString& Paginas, report::Salida Salida, const QString& Nombre, const QString& Mail,
            const QString& Asunto, const QString& Mensaje);

// Opens report Informe of model Modelo (the built-in model file written
// into the program folder when it has none) as the invoice unit's current
// report; false, after the loader's message, when the file is missing.
bool AbrirInforme(int Modelo, const QString& Informe);

// Whether these layouts give output Salida: 1, 2, 3, 4, 9 and, with
// ConFichero, 12. Any other (but 0, no output) is told once in the message
// dialog: "El modelo de impreso n no admite esta salida".
bool SalidaAdmitida(int Modelo, report::Salida Salida, bool ConFichero);

// Runs a layout, showing a database or model failure in the message dialog.
void Proteger(const QString& Mensaje, const std::function<void()>& f);

// Record 1 of data file 16 into the letterhead of the invoice unit's state;
// Pos_PobEmpresa is the postal code, " - " and the town (the town alone
// without a postal code).
void LeerEmpresaRegistro1();

// The IBAN, not grouped, of the bank account Banco of data file 7; empty
// when there is none.
QString IBANCuentaBanco(int Banco);

// Amounts with thousands separators, quantities and rates with their own
// decimals; empty for 0.
QString Importe(double x);
QString Numero(double x);
// A rate followed by "%"; empty for 0.
QString Tasa(double x);

}  // namespace vkt::lineas
