#include "platform/db/UnionIndice.h"

#include "platform/db/Dialecto.h"

namespace vkt::db {

UnionIndice UnirCandidatosIndice(const TDialecto& Dialecto, bool TablaTexto, const QString& Seleccion,
                                 const QString& Codigo) {
    UnionIndice u;
    // As a condition the engine walks the rows in code order itself, with
    // no sort of the joined rows. The engine's text table gives its codes in
    // order already: joined and ordered by it, the rows are found by their
    // key with no list of the candidates built first.
    u.Orden = Codigo;
    const QString union_ = QStringLiteral("JOIN (") + Seleccion + QStringLiteral(") IX ON IX.ART = ") + Codigo;
    if (TablaTexto) {
        u.Union = union_;
        u.Orden = QStringLiteral("IX.ART");
    } else if (Dialecto.InSubconsultaIndexado()) {
        u.Condicion = Codigo + QStringLiteral(" IN (") + Seleccion + QLatin1Char(')');
    } else {
        u.Union = union_;
    }
    return u;
}

}  // namespace vkt::db
