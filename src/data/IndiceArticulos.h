#pragma once
// The word index of the article search: for every article (data file 9) the
// trigrams of each blank-separated word of its searched columns, and for
// every supplier reference line (data file 27) those of its references with
// the supplier; on an engine with a text index of its own, one row per
// article of its folded words, searched by trigram (platform/db's dialect
// says which). Triggers on both files mark each written article in the
// writer's own transaction, whatever path wrote it; the search re-indexes the
// marked articles before it reads the index, so the index it reads always
// matches the data. The index only proposes candidates: the search keeps its
// own exact test.
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace vkt {

namespace db {
class TConexion;
}

// The data file of the index (not shown, never uploaded nor logged).
constexpr int kFicheroIndiceArticulos = 199;

// The key under which a text is indexed and looked up: every character case
// folded, stripped of its accent and upper-cased, one for one, so that a text
// holding a word in any case holds the key of the word.
QString PlegarIndice(const QString& Texto);

// The distinct trigrams of the blank-separated words of a folded text (words
// shorter than three characters give none).
QSet<QString> TrigramasTexto(const QString& Plegado);
// The distinct ends of the blank-separated words of a folded text: the last
// two characters and the last one of each word. With the trigrams every
// place of a word starts one of them, so a word of one or two characters
// is in a text when it starts one of its trigrams or ends.
QSet<QString> FinalesTexto(const QString& Plegado);

// The index table on the connection of file 9, brought up to date: built
// anew when it or one of its triggers is missing (Rehacer false: not built,
// left for RehacerIndiceArticulos), the marked articles indexed again. Empty
// when the engine keeps no index, when a transaction is open on the
// connection or when it cannot be brought up to date: the search then scans.
QString ActualizarIndiceArticulos(bool Rehacer = true);

// Whether the company's index must be built anew before it can answer (it,
// or one of its triggers or tables, is missing).
bool IndiceArticulosPorRehacer();

// The articles that may hold every one of the folded trigrams and of the
// folded short words (one or two characters) Cortas, in their own columns
// or in a reference of supplier Proveedor (0: any), on the index
// ActualizarIndiceArticulos answered: a line joining them to the articles
// (their code being Codigo), or else a condition on Codigo, with the values
// of its "?" marks, and the column to order by to walk them in code order
// (Codigo, or the joined one where the index gives them in that order
// itself). Only candidates: the search keeps its own test.
struct CandidatosIndice {
    QString Union, Condicion, Orden;
    QVariantList Parametros;
};
CandidatosIndice CandidatosIndiceArticulos(const QString& Tabla, const QString& Codigo, const QStringList& Trigramas,
                                           const QStringList& Cortas, int Proveedor);

// Builds the index anew on the company's connection (also what the first
// search does when it is missing). False when the engine keeps none, or when
// Progreso, told of the articles indexed so far out of all of them, answers
// true: the build stops, nothing of it is kept and the index stays to be
// built (the search scans meanwhile).
bool RehacerIndiceArticulos(const std::function<bool(int Hechos, int Total)>& Progreso = {});

}  // namespace vkt
