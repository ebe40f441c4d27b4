#pragma once
// Filter expressions of the in-memory table: a condition on the fields of a
// row, such as "SER='A' AND COD>100", "NOACT='' OR NOACT IS NULL" or
// "(NOT (ANO=2024 AND SER='A' AND COD=5))".
//
// Grammar (keywords in any case):
//   expresion := termino { OR termino }
//   termino   := factor { AND factor }
//   factor    := NOT factor | '(' expresion ')' | condicion
//   condicion := operando op operando
//              | operando IS [NOT] NULL
//              | operando [NOT] LIKE operando
//   op        := '=' | '<>' | '!=' | '<' | '>' | '<=' | '>='
//   operando  := campo | '[' campo ']' | numero | '-' numero | 'texto'
// Brackets and NOTs nest at most 200 deep (ErrorBD beyond); a chain of AND or
// OR terms may be of any length. Numbers are written with "." as decimal mark; two apostrophes inside a text
// stand for one; in a LIKE pattern "%" stands for any run of characters.
//
// How values compare:
// - a numeric field against a text literal reads the literal as a number (a
//   literal that is no number is refused when the expression is bound);
// - a text field against a number literal compares with the number as written;
// - texts compare case-sensitively; a null text compares as '' (so "NOM=''"
//   holds for an empty or null name);
// - a null number makes a comparison false; IS NULL tests for null only.

#include "platform/db/DataSet.h"

#include <memory>

namespace vkt::db {

class TExpresionFiltro {
public:
    TExpresionFiltro();  // the empty expression: every row passes
    // Parses the text; ErrorBD naming the fault and its position when malformed.
    explicit TExpresionFiltro(const QString& texto);

    const QString& Texto() const { return texto_; }
    bool Vacia() const { return !arbol_; }

    // Resolves the field names against the fields of a row and fixes how each
    // comparison compares. ErrorBD for an unknown field or operands that cannot
    // be compared. Must be called (again after the fields change) before Evaluar.
    void Enlazar(const std::vector<DefCampo>& campos);
    void Enlazar(const TDataSet& ds);
    bool Enlazada() const { return Vacia() || enlazado_ != nullptr; }

    // True when the row passes. The row holds the values in the field order of
    // the binding; the dataset variant reads its current row.
    bool Evaluar(const std::vector<QVariant>& fila) const;
    bool Evaluar(const TDataSet& ds) const;

    // Names of the fields the expression reads, as written, without repeats.
    QStringList CamposUsados() const;

    struct Nodo;

private:
    QString texto_;
    std::shared_ptr<const Nodo> arbol_;     // as parsed
    std::shared_ptr<const Nodo> enlazado_;  // bound to field positions
};

}  // namespace vkt::db
