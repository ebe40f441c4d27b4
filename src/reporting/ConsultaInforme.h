#pragma once
// The statement a listing reads its rows with, composed by
// TInforme::ComponerSQL (ConsultaInforme.cpp) apart from the layout.
#include <QString>
#include <QVariantList>

namespace vkt {

// A statement of the listing: its lines (select, joins, WHERE, ORDER BY)
// separated by "\n" and the values bound to its "?" marks.
struct SentenciaListado {
    QString Sql;
    QVariantList Parametros;
};

}  // namespace vkt
