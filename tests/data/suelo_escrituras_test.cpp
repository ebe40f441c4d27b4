// The rules every write above the database layer keeps, read from the
// sources: no Boolean write whose answer is dropped without a comment saying
// why, no raw transaction outside the database layer (the table check keeps
// its table-change guards), no catch that swallows an error unsaid, and no
// key or field values joined with the list separator on their way to a
// stored record.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

namespace {

struct Fuente {
    QString Ruta;  // from src/
    QStringList Lineas;
};

std::vector<Fuente> Fuentes() {
    std::vector<Fuente> r;
    const QString raiz = QStringLiteral(VKT_FUENTES "/src/");
    QDirIterator it(raiz, {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (!f.open(QIODevice::ReadOnly)) continue;
        r.push_back({f.fileName().mid(raiz.size()), QString::fromUtf8(f.readAll()).split('\n')});
    }
    return r;
}

bool CapaDatos(const QString& ruta) { return ruta.startsWith("platform/db/") || ruta.startsWith("data/"); }

// A line "(void)Write(...)" or a bare "Write(...)" as a statement.
TEST(SueloEscrituras, NingunResultadoDeEscrituraSeDescartaSinDecirPorQue) {
    static const QRegularExpression suelta(
        QStringLiteral(R"(^\s*(\(void\)\s*)?(vkt::)?(InsertarRegistro|ModificarRegistro|EjecutarSentenciaFichero|)"
                       R"(InsertarSiNoExiste|ModificarCamposDataSet|InsertarRegistroSqlIte|ModificarRegistroSqlIte)\()"));
    QStringList faltas;
    for (const Fuente& f : Fuentes()) {
        if (CapaDatos(f.Ruta)) continue;
        for (int i = 0; i < f.Lineas.size(); ++i) {
            const QRegularExpressionMatch m = suelta.match(f.Lineas[i]);
            if (!m.hasMatch()) continue;
            // Dropped on purpose: "(void)" with a comment just above.
            const bool explicado = !m.captured(1).isEmpty() && i > 0 && f.Lineas[i - 1].trimmed().startsWith("//");
            if (!explicado) faltas << f.Ruta + ":" + QString::number(i + 1);
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
}

TEST(SueloEscrituras, SoloLaCapaDeDatosAbreTransacciones) {
    static const QRegularExpression transaccion(QStringLiteral(R"(\bdb::Transaccion\b(?!es))"));
    QStringList faltas;
    for (const Fuente& f : Fuentes()) {
        if (f.Ruta.startsWith("platform/db/")) continue;
        for (int i = 0; i < f.Lineas.size(); ++i) {
            if (!transaccion.match(f.Lineas[i]).hasMatch()) continue;
            // The table check's guards of a table change, each with its reason.
            if (f.Ruta == "app/ChequeoFicheros.cpp" && i > 0 && f.Lineas[i - 1].trimmed().startsWith("//")) continue;
            faltas << f.Ruta + ":" + QString::number(i + 1);
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
}

TEST(SueloEscrituras, NingunCatchVacioSinComentario) {
    static const QRegularExpression vacio(QStringLiteral(R"(catch\s*\([^)]*\)\s*\{\s*\})"));
    QStringList faltas;
    for (const Fuente& f : Fuentes()) {
        const QString texto = f.Lineas.join('\n');
        for (auto it = vacio.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            faltas << f.Ruta + ":" + QString::number(texto.left(m.capturedStart()).count('\n') + 1);
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
}

// The key and field values of a write that takes them as one text joined
// with "ÿ" (ModificarRegistro, InsertarRegistroCampos, InsertarRegistroMemo,
// ModificarCampoMemo, and the key of the next number, SiguienteCodigo): a
// value holding the separator would be split and every later value shifted
// (a lot stored under another article, a field taking its neighbour's
// value), so they travel as lists (the checked and list forms). The joined
// form stays only where a comment just above says why its values cannot
// hold the separator.
TEST(SueloEscrituras, NingunaListaDeValoresUnidaLlegaAUnaEscritura) {
    static const QRegularExpression llamada(QStringLiteral(
        R"((?<![\w:.>])(?:vkt::)?(ModificarRegistro|InsertarRegistroCampos|InsertarRegistroMemo|ModificarCampoMemo|)"
        R"(SiguienteCodigo)\()"));
    static const QRegularExpression unida(QStringLiteral(
        R"(\.join\(|\bUnir\(|\bJuntar\(|\bLista\(|\bClave\(\{|\bkSep\w*\b|0x(00)?[Ff][Ff]|\bSeparador\b|ÿ)"));
    static const QRegularExpression asignada(QStringLiteral(R"(QString\s+(\w+)\s*=\s*([^;]*);)"));
    // The arguments that carry values: the key (second) and, for the writes
    // of fields, the field values.
    const auto argumentos = [](const QString& funcion) {
        if (funcion == "InsertarRegistroMemo") return std::vector<int>{1, 3, 5};
        if (funcion == "ModificarCampoMemo" || funcion == "SiguienteCodigo") return std::vector<int>{1};
        return std::vector<int>{1, 3};
    };
    QStringList faltas;
    for (const Fuente& f : Fuentes()) {
        if (CapaDatos(f.Ruta) || !f.Ruta.endsWith(".cpp")) continue;
        const QString texto = f.Lineas.join('\n');
        // Texts of the file built by joining.
        QSet<QString> unidas;
        for (auto it = asignada.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            if (unida.match(m.captured(2)).hasMatch()) unidas.insert(m.captured(1));
        }
        for (auto it = llamada.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            // The arguments, split at the commas outside brackets.
            QStringList args{QString()};
            int nivel = 1;
            for (qsizetype i = m.capturedEnd(); i < texto.size() && nivel > 0; ++i) {
                const QChar c = texto[i];
                if (c == '(' || c == '{' || c == '[') ++nivel;
                if (c == ')' || c == '}' || c == ']') --nivel;
                if (nivel == 1 && c == ',')
                    args << QString();
                else if (nivel > 0)
                    args.last() += c;
            }
            // A declaration or definition of the function is no write.
            const qsizetype inicioLinea = texto.lastIndexOf('\n', m.capturedStart()) + 1;
            if (QRegularExpression(QStringLiteral(R"(\b(bool|void)\s+$)")).match(texto.mid(inicioLinea, m.capturedStart() - inicioLinea)).hasMatch())
                continue;
            bool unidaAqui = false;
            for (const int k : argumentos(m.captured(1))) {
                if (k >= args.size()) continue;
                const QString a = args[k].trimmed();
                if (unida.match(a).hasMatch() || unidas.contains(a)) unidaAqui = true;
            }
            if (!unidaAqui) continue;
            const int linea = int(texto.left(m.capturedStart()).count('\n'));
            int anterior = linea - 1;
            while (anterior >= 0 && !f.Lineas[anterior].trimmed().startsWith("//") &&
                   !f.Lineas[anterior].trimmed().endsWith(";") && !f.Lineas[anterior].trimmed().endsWith("{"))
                --anterior;
            const bool explicado = anterior >= 0 && f.Lineas[anterior].contains("cannot hold the separator");
            if (!explicado) faltas << f.Ruta + ":" + QString::number(linea + 1);
        }
    }
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join("\n").toStdString();
}

}  // namespace
