// Makes the shipped catalogue files of the program from catalog/:
//   vktcatalogo <sources folder> <program root folder>
// writes <root>/<application>/CONFIG/<application>_F.VKT and _C.VKT from the
// data-file sources (those of the accounting application into the program's
// own <root>/VKTGES/CONFIG/), and from the folders beside them:
//   menus/<application>.tsv     -> <root>/<application>/CONFIG/<application>_R.VKT
//   opciones/<application>.tsv  -> <root>/<application>/CONFIG/<application>_O.VKT
//   referencia/<name>           -> <root>/VKTUTIL/FICHEROS/<name>
// The sources are UTF-8; the shipped files are Windows-1252 with CRLF lines.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>
#include <set>

#include "app/Catalogos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Cp1252.h"

namespace {

using vkt::db::ErrorBD;

// Separates the fields in the _R and _O files: Menu and Opciones split their sources at tabs and
// join them again with this character, which Windows-1252 stores as the single byte FF.
const QChar kSep(0x00FF);

// The lines of a UTF-8 source without comments and blank lines, with their
// line numbers.
std::vector<std::pair<int, QString>> Lineas(const QString& ruta) {
    // Throws when the source cannot be opened. Lines are kept untrimmed, since a leading or
    // trailing tab stands for an empty field and the callers count fields.
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw ErrorBD(QStringLiteral("No se puede leer %1").arg(ruta));
    std::vector<std::pair<int, QString>> r;
    int n = 0;
    for (QString l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Counted before anything is skipped, so error messages give the line as an editor shows
        // it.
        ++n;
        if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
        // Only a # in the first column makes a comment; further on it is ordinary text.
        if (l.trimmed().isEmpty() || l.startsWith(QLatin1Char('#'))) continue;
        r.emplace_back(n, l);
    }
    return r;
}

// Does not return, so the callers use it as a guard and go on without an else; main turns the
// exception into exit code 1.
[[noreturn]] void Falta(const QString& ruta, int linea, const QString& texto) {
    throw ErrorBD(QStringLiteral("%1:%2: %3").arg(ruta).arg(linea).arg(texto));
}

void Escribir(const QString& ruta, const QStringList& lineas) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QByteArray datos;
    for (const QString& l : lineas) datos += vkt::os::CodificarCp1252(l) + "\r\n";
    // QSaveFile replaces the destination only on commit, so a failed write leaves the previous
    // file as it was.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        throw ErrorBD(QStringLiteral("No se puede escribir %1").arg(ruta));
}

void Codificable(const QString& ruta, int n, const QString& texto) {
    // Run on the source line before it is written, so that a character Windows-1252 lacks is
    // reported with its file and line.
    if (!vkt::os::EsCodificableCp1252(texto)) Falta(ruta, n, QStringLiteral("texto fuera de la página de códigos"));
}

bool Numero(const QString& t) {
    // An empty field passes as a number; toInt then reads it as 0, so an empty level is still
    // refused by the range check in Menu.
    if (t.isEmpty()) return true;
    bool ok = false;
    t.toInt(&ok);
    return ok;
}

// The menu definition: twelve fields per line, unique codes, numbers where
// numbers go, every option under a group and every group under a tab.
QStringList Menu(const QString& ruta) {
    QStringList r;
    std::set<int> codigos;
    int nivel = 0;
    for (const auto& [n, l] : Lineas(ruta)) {
        const QStringList c = l.split(QLatin1Char('\t'));
        if (c.size() != 12) Falta(ruta, n, QStringLiteral("se esperan 12 campos y hay %1").arg(c.size()));
        // Positions count from 0, also in the message.
        for (int i : {0, 1, 3, 5, 6, 10, 11})
            if (!Numero(c[i])) Falta(ruta, n, QStringLiteral("el campo %1 no es un número").arg(i));
        if (!codigos.insert(c[0].toInt()).second) Falta(ruta, n, QStringLiteral("código repetido"));
        const int niv = c[1].toInt();
        if (niv < 1 || niv > 4) Falta(ruta, n, QStringLiteral("nivel %1").arg(niv));
        // A line may go down one level at most, but back up any number: 1, 2, 3, 1 is accepted, 1,
        // 3 is not. As nivel starts at 0, the first line must be a tab of level 1.
        if (niv > nivel + 1) Falta(ruta, n, QStringLiteral("nivel sin su nivel superior"));
        if (!c[7].isEmpty() && c[7] != QLatin1String("*")) Falta(ruta, n, QStringLiteral("opción pequeña: \"*\" o nada"));
        nivel = niv;
        Codificable(ruta, n, l);
        r << c.join(kSep);
    }
    return r;
}

// The option lists: the list number (1 to 100), then 1 to 24 texts.
QStringList Opciones(const QString& ruta) {
    QStringList r;
    std::set<int> listas;
    for (const auto& [n, l] : Lineas(ruta)) {
        QStringList c = l.split(QLatin1Char('\t'));
        bool ok = false;
        const int lista = c[0].toInt(&ok);
        if (!ok || lista < 1 || lista > 100) Falta(ruta, n, QStringLiteral("número de lista"));
        if (!listas.insert(lista).second) Falta(ruta, n, QStringLiteral("lista repetida"));
        // The list number counts as a field, hence 2 to 25 for 1 to 24 texts.
        if (c.size() < 2 || c.size() > 25) Falta(ruta, n, QStringLiteral("de 1 a 24 textos"));
        Codificable(ruta, n, l);
        // Shifts the texts by one place: a source line with 3, A, B is written as 3, empty, A, B.
        c.insert(1, QString());  // item 1 is not read
        r << c.join(kSep);
    }
    return r;
}

}  // namespace

// Returns 0 when all is written, 1 on an ErrorBD and 2 on wrong arguments. It stops at the first
// error, and the files written until then remain.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: vktcatalogo <carpeta de fuentes> <carpeta raíz del programa>\n");
        return 2;
    }
    try {
        for (const QString& f : vkt::GenerarCatalogos(args[1], args[2])) std::printf("%s\n", qPrintable(f));
        // The other folders are siblings of the data-file sources, so they are found from its
        // parent. A folder that does not exist lists no files and is passed over without error.
        const QDir fuentes(QDir(args[1]).absoluteFilePath(QStringLiteral("..")));
        const QDir raiz(args[2]);
        for (const QFileInfo& m : QDir(fuentes.filePath(QStringLiteral("menus"))).entryInfoList({"*.tsv"}, QDir::Files)) {
            const QString aplicacion = m.completeBaseName();
            const QString destino = raiz.filePath(aplicacion + "/CONFIG/" + aplicacion + "_R.VKT");
            // Menu checks the entire source before Escribir touches the destination, so a faulty
            // definition leaves the existing file in place.
            Escribir(destino, Menu(m.filePath()));
            std::printf("%s\n", qPrintable(destino));
        }
        for (const QFileInfo& o : QDir(fuentes.filePath(QStringLiteral("opciones"))).entryInfoList({"*.tsv"}, QDir::Files)) {
            const QString aplicacion = o.completeBaseName();
            const QString destino = raiz.filePath(aplicacion + "/CONFIG/" + aplicacion + "_O.VKT");
            Escribir(destino, Opciones(o.filePath()));
            std::printf("%s\n", qPrintable(destino));
        }
        for (const QFileInfo& t : QDir(fuentes.filePath(QStringLiteral("referencia"))).entryInfoList(QDir::Files)) {
            if (t.fileName() == QLatin1String("README.md")) continue;
            QStringList lineas;
            // Comments and blank lines are dropped here too, but tabs stay as they are: reference
            // files do not use the separator.
            for (const auto& [n, l] : Lineas(t.filePath())) {
                Codificable(t.filePath(), n, l);
                lineas << l;
            }
            // The name is kept with its extension, unlike the menus and options, whose base name
            // gives the application.
            const QString destino = raiz.filePath("VKTUTIL/FICHEROS/" + t.fileName());
            Escribir(destino, lineas);
            std::printf("%s\n", qPrintable(destino));
        }
    } catch (const vkt::db::ErrorBD& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
