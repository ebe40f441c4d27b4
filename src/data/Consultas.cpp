/*
 * Builds parameterised SELECT statements from a file number and plain-text lists of order, fields
 * and conditions, and opens them on the database that holds the file. A condition is cut into
 * tokens, its names are checked against the known columns and its literals become ? parameters.
 * The composer gathers the selected, ordering and condition fields into one item list first, then
 * writes the select, join, where, group and order lines from it, with parameters in the order of
 * their ? marks. In-memory files take another path: they are copied, filtered and indexed without
 * SQL. Refused input is reported with db::ErrorBD.
 */
#include "data/Consultas.h"

#include <algorithm>
#include <QHash>
#include <QSet>

#include "app/Aplicacion.h"
#include "data/AlmacenTemporal.h"
#include "data/Textos.h"
#include "data/ValoresCampo.h"
#include "platform/db/Conexion.h"

namespace vkt {

namespace {

// Conditions come in one text divided by U+00FF, which leaves the comma free for use inside a
// condition, as in "A IN (1,2)".
const QString kSeparador = QString(QChar(0x00FF));

// Upper bounds of one statement: items in the list and joined files. kMaxPartes counts every piece
// of a linked field between underscores, its field and file number included, so 7 leaves room for
// five key values.
constexpr int kMaxItems = 200;
constexpr int kMaxUniones = 20;
constexpr int kMaxPartes = 7;

QString Ceros3(int n) { return NumeroConCeros(n, 3); }

// A file number above 1000 names its table by its last three digits.
int NumeroReducido(int n) { return n > 1000 ? n - 1000 * (n / 1000) : n; }

// Accepts ASCII letters, digits and underscore, not opening with a digit. The test against 127 is
// needed because isLetterOrNumber also accepts accented letters. Names that pass can be written
// into the SQL text, so loosening this lets other characters reach the statement.
bool EsNombreSimple(const QString& t) {
    if (t.isEmpty()) return false;
    for (QChar c : t)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127) return false;
    return !t[0].isDigit();
}

// The pointer returned leads into the caller's vector and holds only while that vector is alive
// and unchanged; TraducirCondicion keeps it across several tokens.
const db::DefColumna* BuscarColumna(const std::vector<db::DefColumna>& columnas, const QString& nombre) {
    for (const db::DefColumna& c : columnas)
        if (c.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &c;
    return nullptr;
}

const db::DefColumna& ExigirColumna(const std::vector<db::DefColumna>& columnas, const QString& nombre,
                                    const QString& tabla) {
    const db::DefColumna* c = BuscarColumna(columnas, nombre);
    if (!c) throw db::ErrorBD(QStringLiteral("%1 no es un campo de la tabla %2").arg(nombre, tabla));
    return *c;
}

// Blank items are dropped: "A, ,B" gives A and B, and a text of nothing but commas counts as an
// empty list. The split knows nothing of brackets, which suffices because the accepted functions
// take one argument.
QStringList ItemsComa(const QString& lista) {
    QStringList r;
    for (const QString& p : lista.split(QLatin1Char(','))) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) r << t;
    }
    return r;
}

QStringList ItemsCondicion(const QString& condiciones) {
    QStringList r;
    for (const QString& c : DividirElementos(condiciones, kSeparador)) {
        const QString t = c.trimmed();
        if (!t.isEmpty()) r << t;
    }
    return r;
}

// "SUM(X)" split into its function, upper case, and X; false when the text
// calls no function. A call of any other function is refused.
bool PartirAgregado(const QString& base, QString& funcion, QString& dentro) {
    const qsizetype a = base.indexOf(QLatin1Char('('));
    // Without any bracket this is a plain field. A text with only a closing bracket, such as "X)",
    // goes on to the check below with a = -1 and is refused there.
    if (a < 0 && !base.contains(QLatin1Char(')'))) return false;
    static const QStringList admitidas = {QStringLiteral("SUM"), QStringLiteral("COUNT"), QStringLiteral("MIN"),
                                          QStringLiteral("MAX")};
    const QString f = base.left(a).trimmed().toUpper();
    if (a < 0 || !base.endsWith(QLatin1Char(')')) || !admitidas.contains(f))
        throw db::ErrorBD(QStringLiteral("%1 no es un campo ni una suma, cuenta, mínimo o máximo de un campo").arg(base));
    funcion = f;
    // For "SUM(X)" a is 3 and the size 6, so one character is taken from position 4: X. The inside
    // may come out empty or be no field at all; Item checks it afterwards.
    dentro = base.mid(a + 1, base.size() - a - 2).trimmed();
    return true;
}

// Brackets of one condition balanced outside its quoted texts; ErrorBD otherwise.
void ComprobarParentesis(const QString& c) {
    int nivel = 0;
    bool texto = false;
    for (QChar ch : c) {
        if (ch == QLatin1Char('\'')) texto = !texto;  // '' inside a text closes and reopens it
        if (texto) continue;
        if (ch == QLatin1Char('(')) ++nivel;
        // The level is tested at each closing bracket and not just at the end, so ")(" is refused
        // although its counts match.
        if (ch == QLatin1Char(')') && --nivel < 0)
            throw db::ErrorBD(QStringLiteral("Paréntesis sin abrir en la condición: %1").arg(c));
    }
    if (nivel != 0) throw db::ErrorBD(QStringLiteral("Paréntesis sin cerrar en la condición: %1").arg(c));
}

// "X AS Y" split into X and Y (Y empty when there is no " AS ").
void PartirAlias(const QString& item, QString& base, QString& alias) {
    // The first " AS " divides the item, in any letter case, and p + 4 skips its four characters:
    // "SUM(X) AS Total" gives the base SUM(X) and the alias Total.
    const qsizetype p = item.indexOf(QLatin1String(" AS "), 0, Qt::CaseInsensitive);
    if (p < 0) {
        base = item.trimmed();
        alias.clear();
        return;
    }
    base = item.left(p).trimmed();
    alias = item.mid(p + 4).trimmed();
    if (!EsNombreSimple(alias)) throw db::ErrorBD(QStringLiteral("Nombre de columna no válido: %1").arg(alias));
}

// ---------------------------------------------------------------------------
// Conditions

enum class TipoToken { Nombre, Numero, Texto, Operador, Abre, Cierra, Coma };

struct Token {
    TipoToken Tipo;
    QString Texto;     // as written (a text literal without its quotes, '' made one)
    qsizetype Inicio;  // position in the condition
    // One past the last character, with the closing quote counted for a text, so the blanks before
    // the next token run from this Fin to its Inicio.
    qsizetype Fin;
};

// These words are copied into the SQL and never looked up as columns, even if a column bears the
// same name. Any other word has to be a field, a linked field or one of Funciones, so adding a
// word here widens what a condition may say.
const QSet<QString>& PalabrasClave() {
    static const QSet<QString> p = {QStringLiteral("AND"),  QStringLiteral("OR"),      QStringLiteral("NOT"),
                                    QStringLiteral("IS"),   QStringLiteral("NULL"),    QStringLiteral("LIKE"),
                                    QStringLiteral("IN"),   QStringLiteral("BETWEEN"), QStringLiteral("ESCAPE")};
    return p;
}

// Unlike the keywords, these count as functions only when an opening bracket follows, so a column
// named like one of them can still be used.
const QSet<QString>& Funciones() {
    static const QSet<QString> f = {QStringLiteral("UPPER"), QStringLiteral("LOWER")};
    return f;
}

// Reads the condition once from left to right; each branch takes one token, moves i past it and
// starts again. What no branch knows is refused at the end, so a condition is either cut up whole
// or not at all.
std::vector<Token> Tokens(const QString& c) {
    std::vector<Token> r;
    const qsizetype n = c.size();
    qsizetype i = 0;
    // Tells a sign from a subtraction by the token before it: a minus belongs to the number at the
    // start or after an operator, an opening bracket, a comma or a keyword. "A = -5" gives the
    // number -5, while "A -5" gives the operator - and the number 5.
    auto puedeSerSigno = [&r] {
        if (r.empty()) return true;
        const Token& t = r.back();
        return t.Tipo == TipoToken::Operador || t.Tipo == TipoToken::Abre || t.Tipo == TipoToken::Coma ||
               (t.Tipo == TipoToken::Nombre && PalabrasClave().contains(t.Texto.toUpper()));
    };
    while (i < n) {
        const QChar ch = c[i];
        if (ch.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype ini = i;
        if (ch.isLetter() || ch == QLatin1Char('_')) {
            while (i < n && (c[i].isLetterOrNumber() || c[i] == QLatin1Char('_'))) ++i;
            const QString nombre = c.mid(ini, i - ini);
            // The loop above also takes accented letters into the word, so a name such as "AÑO" is
            // refused whole here instead of being cut in the middle.
            if (!EsNombreSimple(nombre))
                throw db::ErrorBD(QStringLiteral("Nombre no admitido en la condición: %1").arg(c));
            r.push_back({TipoToken::Nombre, nombre, ini, i});
            continue;
        }
        const bool signo = ch == QLatin1Char('-') && i + 1 < n && c[i + 1].isDigit() && puedeSerSigno();
        if (ch.isDigit() || signo) {
            if (signo) ++i;
            while (i < n && c[i].isDigit()) ++i;
            if (i < n && c[i] == QLatin1Char('.')) {
                ++i;
                while (i < n && c[i].isDigit()) ++i;
            }
            // Refuses "12AB", which would otherwise be read as the number 12 followed by the name
            // AB.
            if (i < n && (c[i].isLetter() || c[i] == QLatin1Char('_')))
                throw db::ErrorBD(QStringLiteral("Condición no válida: %1").arg(c));
            r.push_back({TipoToken::Numero, c.mid(ini, i - ini), ini, i});
            continue;
        }
        if (ch == QLatin1Char('\'')) {
            // Stays a null QString when the literal is empty, which is why ValorLiteral tests for
            // isNull before it makes the parameter.
            QString texto;
            ++i;
            bool cerrado = false;
            while (i < n) {
                if (c[i] == QLatin1Char('\'')) {
                    // Two quotes in a row are one quote of the text and do not end it: 'a''b'
                    // gives a'b. This has to be tested before the closing quote is accepted.
                    if (i + 1 < n && c[i + 1] == QLatin1Char('\'')) {
                        texto += QLatin1Char('\'');
                        i += 2;
                        continue;
                    }
                    ++i;
                    cerrado = true;
                    break;
                }
                texto += c[i++];
            }
            if (!cerrado) throw db::ErrorBD(QStringLiteral("Falta el apóstrofo de cierre en la condición: %1").arg(c));
            r.push_back({TipoToken::Texto, texto, ini, i});
            continue;
        }
        if (ch == QLatin1Char('(')) {
            r.push_back({TipoToken::Abre, QStringLiteral("("), ini, ++i});
            continue;
        }
        if (ch == QLatin1Char(')')) {
            r.push_back({TipoToken::Cierra, QStringLiteral(")"), ini, ++i});
            continue;
        }
        if (ch == QLatin1Char(',')) {
            r.push_back({TipoToken::Coma, QStringLiteral(","), ini, ++i});
            continue;
        }
        // Pairs are tried before single characters, otherwise "<=" would come out as two
        // operators.
        static const QStringList dobles = {QStringLiteral("<>"), QStringLiteral("<="), QStringLiteral(">="),
                                           QStringLiteral("!="), QStringLiteral("||")};
        const QString dos = c.mid(i, 2);
        // Must come before the single operators, since "-", "/" and "*" are accepted on their own.
        // Quoted texts were consumed further up, so '--' inside quotes is still plain data.
        if (dos == QLatin1String("--") || dos == QLatin1String("/*") || dos == QLatin1String("*/"))
            throw db::ErrorBD(QStringLiteral("Comentario no admitido en la condición: %1").arg(c));
        if (dobles.contains(dos)) {
            i += 2;
            r.push_back({TipoToken::Operador, dos, ini, i});
            continue;
        }
        if (QStringLiteral("=<>+-*/").contains(ch)) {
            r.push_back({TipoToken::Operador, QString(ch), ini, ++i});
            continue;
        }
        // A question mark, a semicolon or a double quote outside a text ends here. As no ? can
        // come from the condition itself, the marks TraducirCondicion writes stay matched with its
        // parameters.
        throw db::ErrorBD(QStringLiteral("Carácter '%1' no admitido en la condición: %2").arg(ch).arg(c));
    }
    return r;
}

// Shared by TraducirCondicion and EnlacesDeCondicion so that both agree on which names are fields;
// if they differed, a linked field could be translated without its join.
bool EsPalabraOFuncion(const std::vector<Token>& t, size_t i) {
    const QString u = t[i].Texto.toUpper();
    if (PalabrasClave().contains(u)) return true;
    return Funciones().contains(u) && i + 1 < t.size() && t[i + 1].Tipo == TipoToken::Abre;
}

// A literal as the parameter compared with a column of the given definition.
QVariant ValorLiteral(const Token& t, const db::DefColumna* columna, bool comoTexto) {
    const bool numero = t.Tipo == TipoToken::Numero;
    auto comoNumero = [](const QString& s, bool& ok) -> QVariant {
        // The whole number is tried first because a double cannot hold every 64-bit integer
        // exactly. "12" gives the integer 12, "12.5" the double 12.5, and "12,5" is no number, as
        // these conversions take only the point.
        bool okEntero = false;
        const qlonglong n = s.trimmed().toLongLong(&okEntero);
        if (okEntero) {
            ok = true;
            return n;
        }
        const double d = s.trimmed().toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    };
    // A text literal is never a null value, even when empty.
    if (comoTexto) return t.Texto.isNull() ? QVariant(QStringLiteral("")) : QVariant(t.Texto);
    // No field has appeared yet, as in "5 < A", so the way the literal is written decides its
    // type.
    if (!columna) {
        bool ok = false;
        return numero ? comoNumero(t.Texto, ok) : QVariant(t.Texto);
    }
    switch (columna->TipoDato) {
    case db::TipoDato::Texto:
    case db::TipoDato::Memo:
        // A number written without quotes reaches a text column as its text: for CODIGO = 007 the
        // parameter is "007", with the zeros kept.
        return t.Texto.isNull() ? QVariant(QStringLiteral("")) : QVariant(t.Texto);
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo:
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: {
        bool ok = false;
        QVariant v = comoNumero(t.Texto, ok);
        // A text that is no number goes on unchanged as text, although the column is numeric.
        if (!ok) return t.Texto;
        // Whole numbers are widened too, so these columns get a double whether the condition says
        // 5 or 5.0.
        if (columna->TipoDato == db::TipoDato::Real || columna->TipoDato == db::TipoDato::Decimal)
            return v.toDouble();
        return v;
    }
    default: {
        bool ok = false;
        return numero ? comoNumero(t.Texto, ok) : QVariant(t.Texto);
    }
    }
}

}  // namespace

// The counterpart of the quote handling in Tokens: D'OR becomes 'D''OR', which is read back as
// D'OR. Values put into a condition need it, as a single quote inside them would end the text
// early.
QString TextoCondicion(const QString& Texto) {
    QString t = Texto;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

CondicionSQL TraducirCondicion(
    const QString& Condicion, const std::vector<db::DefColumna>& Columnas, const QString& Prefijo,
    const std::function<bool(const QString& Texto, QString& Columna, db::DefColumna& Def)>& Enlazado) {
    // Keywords, operators and brackets are copied, fields get the prefix and each literal becomes
    // ? with its value added to Parametros at the same moment. Names, brackets and the place of
    // commas are checked here; the grammar in between is left to the engine.
    const std::vector<Token> t = Tokens(Condicion);
    if (t.empty()) throw db::ErrorBD(QStringLiteral("Condición vacía"));
    CondicionSQL r;
    int nivel = 0;
    // The last field seen gives the type of the literals after it until another field appears: in
    // "A BETWEEN 1 AND 5" both numbers are converted for A.
    const db::DefColumna* ultima = nullptr;
    // Declared outside the loop because ultima may point to it while later tokens are read. The
    // next linked field overwrites it.
    db::DefColumna enlazada;
    // Makes the literal after LIKE a text whatever the type of the column, since a pattern such as
    // '5%' is no number.
    bool tras_like = false;
    int operandos = 0;  // fields and values
    qsizetype fin = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        const Token& k = t[i];
        // The gap as written, each blank (a non-breaking or ideographic space,
        // a tab...) as the plain blank the engines read.
        for (qsizetype j = fin; j < k.Inicio; ++j) r.Sql += QLatin1Char(' ');
        fin = k.Fin;
        switch (k.Tipo) {
        case TipoToken::Nombre: {
            const QString u = k.Texto.toUpper();
            if (EsPalabraOFuncion(t, i)) {
                // Only an OR outside all brackets matters: "(A=1 OR B=2)" already holds together,
                // while "A=1 OR B=2" must be bracketed by the caller before it is joined to others
                // with AND.
                if (u == QLatin1String("OR") && nivel == 0) r.TieneOr = true;
                // Set anew by each keyword or function, so in "A LIKE '5%' AND B = 3" the AND has
                // ended the effect before 3 is read.
                tras_like = u == QLatin1String("LIKE");
                r.Sql += k.Texto;
                break;
            }
            if (const db::DefColumna* c = BuscarColumna(Columnas, k.Texto)) {
                // An empty text is kept as no value: "X = ''" finds the empty
                // fields and "X <> ''" the filled ones, as the desktop tables did.
                if (i + 2 < t.size() && t[i + 1].Tipo == TipoToken::Operador && t[i + 2].Tipo == TipoToken::Texto &&
                    t[i + 2].Texto.isEmpty() &&
                    (t[i + 1].Texto == QLatin1String("=") || t[i + 1].Texto == QLatin1String("<>") ||
                     t[i + 1].Texto == QLatin1String("!="))) {
                    const QString col = Prefijo + k.Texto;
                    // With the prefix T. the condition "X = ''" becomes "(T.X IS NULL OR T.X = ?)"
                    // with an empty text as parameter. The brackets keep this inner OR together
                    // beside an AND or after a NOT, so TieneOr need not be set for it.
                    r.Sql += t[i + 1].Texto == QLatin1String("=")
                                 ? QStringLiteral("(%1 IS NULL OR %1 = ?)").arg(col)
                                 : QStringLiteral("(%1 IS NOT NULL AND %1 <> ?)").arg(col);
                    r.Parametros << QVariant(QStringLiteral(""));
                    // The operator and the literal were handled together with the name, so both
                    // the blank count and the token index move past them; the loop adds the third
                    // step.
                    fin = t[i + 2].Fin;
                    i += 2;
                    ultima = c;
                    operandos += 2;
                    break;
                }
                r.Sql += Prefijo + k.Texto;
                ultima = c;
                ++operandos;
                break;
            }
            QString columna;
            // Tried only after the file's own columns, so a real column with an underscore in its
            // name is never taken for a link. Enlazado may be empty, and then such a name is
            // refused.
            if (k.Texto.contains(QLatin1Char('_')) && Enlazado && Enlazado(k.Texto, columna, enlazada)) {
                r.Sql += columna;
                ultima = &enlazada;
                ++operandos;
                break;
            }
            throw db::ErrorBD(QStringLiteral("%1 no es un campo del fichero (condición %2)").arg(k.Texto, Condicion));
        }
        case TipoToken::Numero:
        case TipoToken::Texto:
            r.Parametros << ValorLiteral(k, ultima, tras_like);
            tras_like = false;
            r.Sql += QLatin1Char('?');
            ++operandos;
            break;
        case TipoToken::Abre:
            ++nivel;
            r.Sql += k.Texto;
            break;
        case TipoToken::Cierra:
            if (--nivel < 0) throw db::ErrorBD(QStringLiteral("Paréntesis sin abrir en la condición: %1").arg(Condicion));
            r.Sql += k.Texto;
            break;
        case TipoToken::Coma:
            // A comma has a place only inside brackets, as in "A IN (1,2)".
            if (nivel == 0) throw db::ErrorBD(QStringLiteral("Condición no válida: %1").arg(Condicion));
            r.Sql += k.Texto;
            break;
        case TipoToken::Operador:
            r.Sql += k.Texto;
            break;
        }
    }
    if (nivel != 0) throw db::ErrorBD(QStringLiteral("Paréntesis sin cerrar en la condición: %1").arg(Condicion));
    // Catches texts whose tokens are all valid but that test nothing, such as "NOT" or "()".
    if (operandos == 0) throw db::ErrorBD(QStringLiteral("La condición no compara ningún campo ni valor: %1").arg(Condicion));
    return r;
}

// ---------------------------------------------------------------------------
// The composer

namespace {

// A field of another file reached through its key. "NOMBRE_12_CODCLI" is split into Campo NOMBRE,
// Fichero 12 and Partes with CODCLI: the NOMBRE of the row of file 12 whose first key field equals
// CODCLI of the main file.
struct Enlace {
    QString Texto;     // the linked field as written, without " AS ..."
    QString Campo;     // field of the linked file
    int Fichero = 0;
    QStringList Partes;  // key parts
    QString Alias;       // explicit name after " AS "
};

struct ItemSelect {
    QString Clave;  // for repeats: the item as written, upper case
    enum { Plano, Todos, Enlazado } Tipo = Plano;
    QString Funcion;  // "SUM", "COUNT", "MIN", "MAX" around the field; empty when none
    // With a function, Base is what stands between its brackets: "SUM(X) AS T" gives Funcion SUM,
    // Base X and Alias T.
    QString Base, Alias;
    Enlace E;
    bool SoloUnion = false;  // joined for a condition, not selected
};

// Composes one statement per object: Componer adds to items_ and nothing empties it, so a second
// call would carry over the columns of the first.
class Compositor {
public:
    Compositor(int numero, const EntornoConsulta& entorno) : numero_(numero), entorno_(entorno) {
        if (!entorno_.Fichero) throw db::ErrorBD(QStringLiteral("Consulta sin ficheros"));
        principal_ = entorno_.Fichero(numero);
        if (!EsNombreSimple(principal_.Tabla) || principal_.Tabla.size() < 3)
            throw db::ErrorBD(QStringLiteral("Nombre de tabla no válido: %1").arg(principal_.Tabla));
        // The last three characters of the main table's name are taken as its number and the rest
        // as the prefix shared by the linked tables: "VK001" leaves "VK". Hence the demand for at
        // least three characters.
        prefijoBD_ = principal_.Tabla.left(principal_.Tabla.size() - 3);
    }

    QString Q(const QString& x) const { return entorno_.Comilla + x + entorno_.Comilla; }
    // A linked table is named from the main table's prefix and its own number, not from the Tabla
    // of its description: with the prefix "VK", files 12 and 1012 both give VK012.
    QString L(int n) const { return Q(prefijoBD_ + Ceros3(NumeroReducido(n))); }
    // A column name given by the caller (an alias), quoted by the engine.
    QString Nombre(const QString& n) const {
        return entorno_.Dialecto ? entorno_.Dialecto->Identificador(n) : QLatin1Char('"') + n + QLatin1Char('"');
    }

    // The value of an item, without its name: the column, the linked column or the function of either.
    QString Expresion(const ItemSelect& i, const QString& M) const {
        QString x;
        switch (i.Tipo) {
        // A plain * is qualified, so that with joins it brings the main table's columns and not
        // those of the linked ones. Inside a function it stays bare, as COUNT(T.*) is not standard
        // SQL.
        case ItemSelect::Todos: x = i.Funcion.isEmpty() ? M + QLatin1Char('*') : QStringLiteral("*"); break;
        case ItemSelect::Plano: x = M + i.Base; break;
        case ItemSelect::Enlazado: x = L(i.E.Fichero) + QLatin1Char('.') + i.E.Campo; break;
        }
        return i.Funcion.isEmpty() ? x : i.Funcion + QLatin1Char('(') + x + QLatin1Char(')');
    }

    const DescripcionFicheroConsulta& Fichero(int n) {
        if (n == numero_) return principal_;
        // Each linked file is described once and kept, because asking the environment may open it.
        // The reference returned leads into the hash, so finish with it before asking for a file
        // that may still have to be inserted.
        auto it = ficheros_.find(n);
        if (it == ficheros_.end()) it = ficheros_.insert(n, entorno_.Fichero(n));
        return it.value();
    }

    bool EsColumnaPrincipal(const QString& nombre) const { return BuscarColumna(principal_.Columnas, nombre); }

    // A linked field "F_n_k1[_k2...]"; false when the text has no such form.
    bool AnalizarEnlace(const QString& texto, Enlace& e) {
        if (!EsNombreSimple(texto)) return false;
        // Every underscore divides, so neither the linked field nor a key part can have one in its
        // own name.
        const QStringList partes = texto.split(QLatin1Char('_'));
        if (partes.size() < 3) return false;
        if (partes.size() > kMaxPartes)
            throw db::ErrorBD(QStringLiteral("El campo enlazado %1 tiene más de %2 partes").arg(texto).arg(kMaxPartes));
        bool ok = false;
        const int n = partes[1].toInt(&ok);
        // A false result lets the caller decide what the text is: "A_B_C" has no file number and
        // so is no link. Once the number is valid, whatever else is wrong is reported as an error.
        if (!ok || n <= 0 || partes[0].isEmpty()) return false;
        e.Texto = texto;
        e.Campo = partes[0];
        e.Fichero = n;
        e.Partes = partes.mid(2);
        const DescripcionFicheroConsulta& d = Fichero(n);
        ExigirColumna(d.Columnas, e.Campo, d.Tabla);
        // Fewer parts than key fields are allowed and match the first ones; more would read past
        // the end of Claves when the join is written.
        if (e.Partes.size() > d.Claves.size())
            throw db::ErrorBD(QStringLiteral("El campo enlazado %1 da más valores que campos clave tiene el fichero %2")
                                  .arg(texto).arg(n));
        for (const QString& p : e.Partes) {
            // Two underscores in a row give an empty part, which must be refused before its first
            // character is read here and in the join.
            if (p.isEmpty()) throw db::ErrorBD(QStringLiteral("Campo enlazado no válido: %1").arg(texto));
            // A part opening with 0 or 1 is a constant and names no column, so there is nothing to
            // look up in the main file.
            if (p[0] == QLatin1Char('0') || p[0] == QLatin1Char('1')) continue;
            ExigirColumna(principal_.Columnas, p, principal_.Tabla);
        }
        return true;
    }

    Enlace ExigirEnlace(const QString& texto) {
        Enlace e;
        if (!AnalizarEnlace(texto, e))
            throw db::ErrorBD(QStringLiteral("%1 no es un campo del fichero %2").arg(texto).arg(numero_));
        return e;
    }

    void Anadir(ItemSelect item) {
        // Repeats are found by the item's whole text, so "X" and "X AS Y" are two columns. The
        // first one stays: a linked field already selected remains selected when a condition
        // brings it again with SoloUnion.
        for (const ItemSelect& i : items_)
            if (i.Clave == item.Clave) return;
        if (int(items_.size()) >= kMaxItems)
            throw db::ErrorBD(QStringLiteral("La consulta pasa de %1 columnas").arg(kMaxItems));
        items_.push_back(std::move(item));
    }

    ItemSelect Item(const QString& texto) {
        ItemSelect it;
        it.Clave = texto.trimmed().toUpper();
        PartirAlias(texto, it.Base, it.Alias);
        QString dentro;
        if (PartirAgregado(it.Base, it.Funcion, dentro)) it.Base = dentro;
        if (it.Base == QLatin1String("*")) {
            // Lets through "*" without alias and "COUNT(*)" with or without one; "* AS X" and
            // "SUM(*)" are refused.
            if (it.Funcion.isEmpty() ? !it.Alias.isEmpty() : it.Funcion != QLatin1String("COUNT"))
                throw db::ErrorBD(QStringLiteral("Lista de campos no válida: %1").arg(texto));
            it.Tipo = ItemSelect::Todos;
            return it;
        }
        // Also turns away expressions such as "A+B", since Base is written into the statement as
        // it stands.
        if (!EsNombreSimple(it.Base))
            throw db::ErrorBD(QStringLiteral("%1 no es un campo del fichero %2").arg(texto).arg(numero_));
        // A column of the main file wins over the reading as a link, the same order
        // TraducirCondicion follows.
        if (it.Base.contains(QLatin1Char('_')) && !EsColumnaPrincipal(it.Base)) {
            it.Tipo = ItemSelect::Enlazado;
            it.E = ExigirEnlace(it.Base);
            it.E.Alias = it.Alias;
            return it;
        }
        ExigirColumna(principal_.Columnas, it.Base, principal_.Tabla);
        return it;
    }

    // Linked fields named by a condition, in the order they appear.
    QStringList EnlacesDeCondicion(const QString& c) const {
        QStringList r;
        const std::vector<Token> t = Tokens(c);
        for (size_t i = 0; i < t.size(); ++i) {
            // Applies the same tests as TraducirCondicion, so each linked field translated there
            // has been gathered here and has its join.
            if (t[i].Tipo != TipoToken::Nombre || EsPalabraOFuncion(t, i)) continue;
            if (t[i].Texto.contains(QLatin1Char('_')) && !EsColumnaPrincipal(t[i].Texto)) r << t[i].Texto;
        }
        return r;
    }

    SentenciaSQL Componer(const QString& orden, const QString& campos, const QString& condiciones, int opciones) {
        // All items are gathered before any line is written, because a link found only in the
        // order or in a condition still decides whether every column needs its table name.
        const QStringList itemsCampos = ItemsComa(campos);
        const QStringList itemsOrden = ItemsComa(orden);
        const QStringList conds = ItemsCondicion(condiciones);
        bool todos = false;
        for (const QString& c : itemsCampos) {
            ItemSelect it = Item(c);
            if (it.Tipo == ItemSelect::Todos && it.Funcion.isEmpty()) todos = true;
            Anadir(std::move(it));
        }
        for (const QString& o : itemsOrden) {
            // A plain * already brings the main file's columns, so ordering by one of them adds
            // nothing. A name with an underscore is still added, as it may need a join.
            if (!o.contains(QLatin1Char('_')) && todos) {
                Item(o);  // still checked
                continue;
            }
            Anadir(Item(o));
        }
        // A linked field of a condition is selected with the others; beside
        // totals (no grouping) it is only joined, as no engine but the
        // desktop one takes a bare column there.
        const bool totales = !(opciones & ocAgrupar) &&
                             std::any_of(items_.cbegin(), items_.cend(), [](const ItemSelect& i) { return !i.Funcion.isEmpty(); });
        for (const QString& c : conds)
            for (const QString& e : EnlacesDeCondicion(c)) {
                ItemSelect it;
                it.Clave = e.toUpper();
                it.Tipo = ItemSelect::Enlazado;
                it.E = ExigirEnlace(e);
                it.Base = e;
                it.SoloUnion = totales;
                Anadir(std::move(it));
            }

        bool hayEnlaces = false;
        for (const ItemSelect& i : items_) hayEnlaces |= i.Tipo == ItemSelect::Enlazado;
        // Once tables are joined, a field name may exist in more than one, so main columns carry
        // the table name. It is built from the file number while the FROM line uses Tabla, so that
        // name has to end in the number's last three digits.
        const QString M = hayEnlaces ? Q(prefijoBD_ + Ceros3(NumeroReducido(numero_))) + QLatin1Char('.') : QString();

        SentenciaSQL s;
        // Select line.
        QStringList sel;
        for (const ItemSelect& i : items_) {
            if (i.SoloUnion) continue;
            // Without an alias a linked column would come out under its bare field name; its full
            // text keeps NOMBRE_12_A and NOMBRE_15_B apart in the result.
            QString nombre = i.Alias;
            // A linked column is named by its text.
            if (nombre.isEmpty() && i.Tipo == ItemSelect::Enlazado && i.Funcion.isEmpty())
                nombre = entorno_.AliasCorto ? i.E.Texto.left(25) : i.E.Texto;
            sel << Expresion(i, M) + (nombre.isEmpty() ? QString() : QStringLiteral(" AS ") + Nombre(nombre));
        }
        // Reached only when no list gave an item. An order alone does give one: with X as order
        // and no fields, just X is selected.
        if (sel.isEmpty()) sel << M + QLatin1Char('*');
        QStringList lineas;
        lineas << QStringLiteral("SELECT ") + ((opciones & ocDistinto) ? QStringLiteral("DISTINCT ") : QString()) +
                      sel.join(QLatin1Char(',')) + QStringLiteral(" FROM ") + Q(principal_.Tabla);

        // Join lines: one per linked file, from the first item naming it.
        QList<int> unidos;
        for (const ItemSelect& i : items_) {
            if (i.Tipo != ItemSelect::Enlazado || unidos.contains(i.E.Fichero)) continue;
            if (unidos.size() >= kMaxUniones)
                throw db::ErrorBD(QStringLiteral("La consulta enlaza más de %1 ficheros").arg(kMaxUniones));
            unidos << i.E.Fichero;
            const DescripcionFicheroConsulta& d = Fichero(i.E.Fichero);
            const QString ln = L(i.E.Fichero);
            // A LEFT JOIN keeps the main rows that have no match in the linked file; their linked
            // columns come back null.
            QString linea = QStringLiteral("LEFT JOIN ") + ln + QStringLiteral(" ON ");
            // Parts and key fields are paired by position. With prefix VK, main table VK001 and
            // keys CODIGO and IDIOMA, "NOMBRE_12_CODCLI_0ES" gives "LEFT JOIN VK012 ON
            // VK012.CODIGO=VK001.CODCLI AND VK012.IDIOMA=?" with the parameter ES.
            for (int k = 0; k < i.E.Partes.size(); ++k) {
                const QString& p = i.E.Partes[k];
                // The index is in range because AnalizarEnlace refused links with more parts than
                // the file has key fields.
                const QString& clave = d.Claves[k];
                if (k > 0) linea += QStringLiteral(" AND ");
                linea += ln + QLatin1Char('.') + clave + QLatin1Char('=');
                if (p[0] == QLatin1Char('0') || p[0] == QLatin1Char('1')) {
                    // A text constant ("0ES" is ES; a part opening with "1" is the empty text).
                    const Token t{TipoToken::Texto, p[0] == QLatin1Char('0') ? p.mid(1) : QString(), 0, 0};
                    // The constant is converted to the type of the key column it is compared with,
                    // so "05" on an integer key gives the number 5.
                    s.Parametros << ValorLiteral(t, BuscarColumna(d.Columnas, clave), false);
                    linea += QLatin1Char('?');
                } else {
                    linea += Q(principal_.Tabla) + QLatin1Char('.') + p;
                }
            }
            lineas << linea;
        }

        // Condition line.
        if (!conds.isEmpty()) {
            // Besides the qualified column it hands back the definition in def, so that literals
            // compared with a linked field are converted to that field's type.
            auto enlazado = [this](const QString& texto, QString& columna, db::DefColumna& def) {
                Enlace e;
                if (!AnalizarEnlace(texto, e)) return false;
                const DescripcionFicheroConsulta& d = Fichero(e.Fichero);
                def = ExigirColumna(d.Columnas, e.Campo, d.Tabla);
                columna = L(e.Fichero) + QLatin1Char('.') + e.Campo;
                return true;
            };
            QStringList partes;
            for (const QString& c : conds) {
                CondicionSQL t = TraducirCondicion(c, principal_.Columnas, M, enlazado);
                // Conditions must all hold: one holding an OR of its own is kept whole.
                partes << ((t.TieneOr && conds.size() > 1) ? QStringLiteral("(") + t.Sql + QLatin1Char(')') : t.Sql);
                // The join constants are already in the list and the WHERE line follows the joins
                // in the text, so values and ? marks keep the same order. Writing the conditions
                // first would shift every value.
                s.Parametros << t.Parametros;
            }
            lineas << QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND "));
        }

        // Group line: every item that is no aggregate, as selected.
        if (opciones & ocAgrupar) {
            QStringList grupo;
            for (const ItemSelect& i : items_) {
                if (!i.Funcion.isEmpty() || i.SoloUnion) continue;
                // Comes after the test for functions, so COUNT(*) is simply left out of the
                // grouping and only a plain * is refused.
                if (i.Tipo == ItemSelect::Todos) throw db::ErrorBD(QStringLiteral("No se puede agrupar por *"));
                grupo << Expresion(i, M);
            }
            // With nothing but aggregates there is no group line, and the totals cover all the
            // rows.
            if (!grupo.isEmpty()) lineas << QStringLiteral("GROUP BY ") + grupo.join(QLatin1Char(','));
        }

        // Order line.
        if (!itemsOrden.isEmpty()) {
            QStringList ord;
            // DESC is added to each field, since in SQL it applies only to the one it follows:
            // "A,B" gives "A DESC,B DESC".
            const QString desc = (opciones & ocDescendente) ? QStringLiteral(" DESC") : QString();
            for (const QString& o : itemsOrden) {
                const ItemSelect it = Item(o);
                if (it.Tipo == ItemSelect::Todos && it.Funcion.isEmpty())
                    throw db::ErrorBD(QStringLiteral("No se puede ordenar por *"));
                // A named column is ordered by its name, which the engines know without qualifier.
                if ((it.Tipo == ItemSelect::Enlazado && it.Funcion.isEmpty()) || it.Alias.isEmpty())
                    ord << Expresion(it, M) + desc;
                else
                    ord << Nombre(it.Alias) + desc;
            }
            lineas << QStringLiteral("ORDER BY ") + ord.join(QLatin1Char(','));
        }
        s.Sql = lineas.join(QLatin1Char('\n'));
        return s;
    }

private:
    int numero_;
    // A reference and not a copy, so the environment must outlive the composer.
    const EntornoConsulta& entorno_;
    DescripcionFicheroConsulta principal_;
    QString prefijoBD_;
    QHash<int, DescripcionFicheroConsulta> ficheros_;
    std::vector<ItemSelect> items_;
};

TAplicacion& Aplicacion() { return AplicacionObligatoria(); }

db::TTablaBD* TablaDeSlot(TAplicacion& app, int slot) {
    // Slots count from 1. A null result covers both a slot out of range and a data set that is no
    // database table, so callers need one test for the two.
    if (slot < 1 || slot > TAplicacion::MaxSlots) return nullptr;
    return dynamic_cast<db::TTablaBD*>(app.DataSetDeSlot(slot));
}

// The database files of the open-file table, described for the composer.
EntornoConsulta EntornoFicheros(TAplicacion& app, int motor, const db::TDialecto& dialecto) {
    EntornoConsulta e;
    e.Dialecto = &dialecto;
    // Table names are written as the file's dialect delimits them (desktop
    // tables quoted, the server kinds bare).
    e.Comilla = dialecto.DelimitadorTabla();
    // The storage kinds differ here: desktop tables name the main table
    // without its extension.
    e.AliasCorto = motor == MfParadox;
    // Describing a file opens it, so composing a statement with links opens the linked files as
    // well. The function holds app by reference, as Dialecto holds a pointer, and both must
    // outlive the returned object.
    e.Fichero = [&app](int n) {
        int slot = 0;
        if (app.AbrirFicheroAplicacion(n, slot) || slot < 1 || app.IndiceFic[slot] != n)
            throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(n));
        db::TTablaBD* t = TablaDeSlot(app, slot);
        if (!t) throw db::ErrorBD(QStringLiteral("El fichero %1 no se puede consultar con SQL").arg(n));
        // The order of the fields in Claves matters: the parts of a linked field are matched with
        // them one by one.
        return DescripcionFicheroConsulta{t->Tabla(), t->Columnas(),
                                          app.Claves[slot].split(QLatin1Char(';'), Qt::SkipEmptyParts)};
    };
    return e;
}

}  // namespace

SentenciaSQL ComponerConsultaFichero(int NumeroFichero, const QString& Orden, const QString& Campos,
                                     const QString& Condiciones, int Opciones, const EntornoConsulta& Entorno) {
    Compositor c(NumeroFichero, Entorno);
    return c.Componer(Orden, Campos, Condiciones, Opciones);
}

std::unique_ptr<db::TDataSet> AbrirConsultaFichero(int NumeroFichero, const QString& Orden, const QString& Campos,
                                                   const QString& Condiciones, int Opciones) {
    TAplicacion& app = Aplicacion();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot))
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(NumeroFichero));
    // The storage kinds differ here: in-memory files and the work store are
    // queried by their own means, the databases by one composed statement.
    const int motor = app.EsParadox(NumeroFichero, slot);
    switch (motor) {
    case MfMemoria: {
        // The 41 in-memory files 900 to 940 take positions 0 to 40 of Fichero900; any other number
        // gives null and the error below.
        db::TTablaMemoria* t =
            NumeroFichero >= 900 && NumeroFichero <= 940 ? app.Fichero900[NumeroFichero - 900].get() : nullptr;
        if (!t) throw db::ErrorBD(QStringLiteral("El fichero %1 no está definido").arg(NumeroFichero));
        return AbrirConsultaMemoria(*t, Orden, Campos, Condiciones, Opciones);
    }
    case MfSqlIte:
        return AbrirConsultaSqlIte(NumeroFichero, Orden, Campos, Condiciones, Opciones);
    case MfInterBase:
    case MfParadox:
    case MfSQLServer: {
        db::TTablaBD* tabla = TablaDeSlot(app, slot);
        // The slot must hold a database table and still belong to this file number, otherwise the
        // statement would run on another file's connection.
        if (!tabla || app.IndiceFic[slot] != NumeroFichero)
            throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(NumeroFichero));
        const SentenciaSQL s =
            ComponerConsultaFichero(NumeroFichero, Orden, Campos, Condiciones, Opciones, EntornoFicheros(app, motor, tabla->Conexion().Dialecto()));
        std::unique_ptr<db::TConsulta> q = tabla->Conexion().Consulta(s.Sql, s.Parametros);
        if (motor == MfInterBase && (Opciones & ocCargarTodo)) q->RecordCount();
        q->First();
        return q;
    }
    default:
        // A storage kind not handled above gives null and no error, so the caller has to test the
        // result.
        return nullptr;
    }
}

bool FicheroPaginable(int NumeroFichero) {
    TAplicacion& app = Aplicacion();
    int slot = 0;
    // A file that cannot be opened is merely not pageable: this answers false where the opening
    // functions throw. Asking has the side effect of opening the file.
    if (app.AbrirFicheroAplicacion(NumeroFichero, slot)) return false;
    // Only the kinds whose files are tables of a database are read by pages.
    const int motor = app.EsParadox(NumeroFichero, slot);
    return (motor == MfInterBase || motor == MfParadox || motor == MfSQLServer) && TablaDeSlot(app, slot) &&
           app.IndiceFic[slot] == NumeroFichero;
}

std::unique_ptr<db::TDataSet> AbrirPaginaFichero(int NumeroFichero, const QString& Orden, const QString& Campos,
                                                 const QString& Condiciones, int Opciones, int Desde, int Filas) {
    if (!FicheroPaginable(NumeroFichero))
        throw db::ErrorBD(QStringLiteral("No se puede consultar el fichero %1 por páginas").arg(NumeroFichero));
    // An order is required because without ORDER BY a database promises no row order, and
    // successive pages could repeat or miss rows. Desde may be 0, while Filas must be at least 1.
    if (ItemsComa(Orden).isEmpty() || Desde < 0 || Filas < 1)
        throw db::ErrorBD(QStringLiteral("Una página del fichero %1 necesita orden y tamaño").arg(NumeroFichero));
    TAplicacion& app = Aplicacion();
    int slot = 0;
    // Called again just to get the slot. FicheroPaginable has already checked that it opens and
    // holds a database table, which is why tabla is used without a test.
    app.AbrirFicheroAplicacion(NumeroFichero, slot);
    db::TTablaBD* tabla = TablaDeSlot(app, slot);
    const db::TDialecto& dialecto = tabla->Conexion().Dialecto();
    const SentenciaSQL s = ComponerConsultaFichero(NumeroFichero, Orden, Campos, Condiciones, Opciones & ~ocCargarTodo,
                                                   EntornoFicheros(app, app.EsParadox(NumeroFichero, slot), dialecto));
    // The parameters go in as composed, so Paginar must leave the ? marks of the statement in
    // their number and order.
    std::unique_ptr<db::TConsulta> q = tabla->Conexion().Consulta(dialecto.Paginar(s.Sql, Desde, Filas), s.Parametros);
    q->First();
    return q;
}

// ---------------------------------------------------------------------------
// In-memory copies

namespace {

std::unique_ptr<db::TTablaMemoria> CopiaFiltrada(db::TDataSet& origen, const QString& condiciones) {
    db::TBookmark marca;
    // The position is saved before the copy and put back after it, so the caller's data set ends
    // on the row where it stood.
    GuardarPosicionDataSet(origen, marca);
    auto copia = std::make_unique<db::TTablaMemoria>();
    copia->CopiarEstructura(origen);
    copia->CrearTabla();
    copia->CopiarDatosDe(origen);
    // Here the conditions are not translated to SQL with parameters; their text goes to the copy's
    // own filter, so only the brackets are checked beforehand.
    const QStringList conds = ItemsCondicion(condiciones);
    if (!conds.isEmpty()) {
        // Each condition stands on its own, as on the databases.
        for (const QString& c : conds) ComprobarParentesis(c);
        // "A=1 OR B=2" with "C=3" becomes "(A=1 OR B=2) AND (C=3)". This works only because each
        // condition is balanced: "A=1) OR (B=2" would break out of the added brackets.
        QStringList partes;
        for (const QString& c : conds) partes << (conds.size() > 1 ? QStringLiteral("(") + c + QLatin1Char(')') : c);
        copia->SetFiltro(partes.join(QStringLiteral(" AND ")));
        copia->SetFiltrado(true);
    }
    if (marca.isValid()) origen.GotoBookmark(marca);
    copia->Close();
    copia->Open();
    return copia;
}

}  // namespace

std::unique_ptr<db::TTablaMemoria> AbrirConsultaMemoria(db::TDataSet& Tabla, const QString& Orden, const QString&,
                                                        const QString& Condiciones, int Opciones) {
    // The result is a separate table, so the rows of Tabla are not touched by it. The list of
    // fields is not used, and of the options only ocDescendente is read.
    std::unique_ptr<db::TTablaMemoria> copia = CopiaFiltrada(Tabla, Condiciones);
    const QStringList orden = ItemsComa(Orden);
    if (!orden.isEmpty()) {
        // The order ignores letter case. One index covers all the fields, so the descending option
        // applies to the index as a whole.
        int opciones = db::ixSinMayusculas;
        if (Opciones & ocDescendente) opciones |= db::ixDescendente;
        copia->AnadirIndice(QStringLiteral("Indice"), orden.join(QLatin1Char(';')), opciones);
        copia->SetIndiceActivo(QStringLiteral("Indice"));
    }
    // Must follow the choice of index, so that the first row is the first in the requested order.
    copia->First();
    return copia;
}

std::unique_ptr<db::TTablaMemoria> CopiarATablaMemoria(db::TDataSet& DataSet, const QString& Condiciones) {
    std::unique_ptr<db::TTablaMemoria> copia = CopiaFiltrada(DataSet, Condiciones);
    copia->First();
    return copia;
}

// ---------------------------------------------------------------------------
// Query on a table object

SentenciaSQL ComponerConsultaTabla(const db::TTablaBD& Tabla, const QString& Orden, const QString& Campos,
                                   const QString& Condiciones, int Opciones) {
    // A simpler form for one table: fields are plain column names or *, with no links, functions
    // or aliases. Names are checked against the table's own columns before they are written.
    const std::vector<db::DefColumna>& columnas = Tabla.Columnas();
    const QStringList campos = ItemsComa(Campos);
    const QStringList orden = ItemsComa(Orden);
    QStringList items;
    auto exigir = [&](const QString& c) {
        if (!EsNombreSimple(c))
            throw db::ErrorBD(QStringLiteral("%1 no es un campo de la tabla %2").arg(c, Tabla.Tabla()));
        ExigirColumna(columnas, c, Tabla.Tabla());
    };
    for (const QString& c : campos) {
        if (c != QLatin1String("*")) exigir(c);
        items << c;
    }
    for (const QString& o : orden) {
        exigir(o);
        bool esta = false;
        // An ordering field is added to the selected ones unless it is listed already, compared
        // without regard to letter case: fields "a,B" with order "A" stay two columns.
        for (const QString& c : campos) esta |= c.compare(o, Qt::CaseInsensitive) == 0;
        if (!esta) items << o;
    }
    if (items.size() > kMaxItems) throw db::ErrorBD(QStringLiteral("La consulta pasa de %1 columnas").arg(kMaxItems));
    QString inicio = (Opciones & ocDistinto) ? QStringLiteral("Select Distinct ")
                     : campos.isEmpty()      ? QStringLiteral("Select ")
                                             : QStringLiteral("SELECT ");
    if (items.isEmpty()) items << QStringLiteral("*");
    SentenciaSQL s;
    QStringList lineas;
    lineas << inicio + items.join(QLatin1Char(',')) + QStringLiteral(" From ") +
                  Tabla.Conexion().Dialecto().Identificador(Tabla.Tabla());
    const QStringList conds = ItemsCondicion(Condiciones);
    if (!conds.isEmpty()) {
        QStringList partes;
        for (const QString& c : conds) {
            // Without a prefix or a function for links, a name in a condition must be a column of
            // this table; a linked field is refused.
            CondicionSQL t = TraducirCondicion(c, columnas, QString());
            partes << ((t.TieneOr && conds.size() > 1) ? QStringLiteral("(") + t.Sql + QLatin1Char(')') : t.Sql);
            s.Parametros << t.Parametros;
        }
        lineas << QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND "));
    }
    if (!orden.isEmpty())
        lineas << QStringLiteral("ORDER BY ") + orden.join(QLatin1Char(',')) +
                      ((Opciones & ocDescendente) ? QStringLiteral(" DESC") : QString());
    s.Sql = lineas.join(QLatin1Char('\n'));
    return s;
}

std::unique_ptr<db::TConsulta> AbrirConsultaTabla(db::TTablaBD& Tabla, const QString& Orden, const QString& Campos,
                                                  const QString& Condiciones, int Opciones) {
    // Opened before composing, which reads the table's columns to check names and convert
    // literals.
    if (!Tabla.Active()) Tabla.Open();
    const SentenciaSQL s = ComponerConsultaTabla(Tabla, Orden, Campos, Condiciones, Opciones);
    std::unique_ptr<db::TConsulta> q = Tabla.Conexion().Consulta(s.Sql, s.Parametros);
    q->First();
    return q;
}

// ---------------------------------------------------------------------------

void ValorCampoDataSet(const db::TDataSet& DataSet, const QString& Campo, QVariant& Valor) {
    const int i = DataSet.IndiceCampo(Campo);
    // IndiceCampo marks a missing field with a negative index, which must be caught before Campo
    // and Valor use it.
    if (i < 0) throw db::ErrorBD(QStringLiteral("No existe el campo %1").arg(Campo));
    const db::DefCampo& c = DataSet.Campo(i);
    const QVariant v = DataSet.Valor(i);
    // A memo is handed over as text, a null one as an empty string; the other types are converted
    // by ValorLeidoDeCampo.
    if (c.Tipo == db::TipoDato::Memo) {
        Valor = v.isNull() ? QString() : v.toString();
        return;
    }
    ValorLeidoDeCampo(v, c, false, Valor);
}

}  // namespace vkt
