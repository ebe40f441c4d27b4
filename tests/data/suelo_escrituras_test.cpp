// The rules every write above the database layer keeps, read from the
// sources: no Boolean write whose answer is dropped without a comment saying
// why, no raw transaction outside the database layer (the table check keeps
// its table-change guards), and no catch that swallows an error unsaid.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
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
                       R"(InsertarSiNoExiste|ModificarCamposDataSet|InsertarRegistroSqlIte|ModificarRegistroSqlIte|)"
                       R"(ModificarMemoSqlIte)\()"));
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

}  // namespace
