// Makes the shipped catalogue files of the program from catalog/ficheros/:
//   vktcatalogo <sources folder> <program root folder>
// writes <root>/<application>/CONFIG/<application>_F.VKT and _C.VKT.
#include <QCoreApplication>
#include <cstdio>

#include "app/Catalogos.h"
#include "platform/db/DataSet.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "uso: vktcatalogo <carpeta de fuentes> <carpeta raíz del programa>\n");
        return 2;
    }
    try {
        for (const QString& f : vkt::GenerarCatalogos(args[1], args[2])) std::printf("%s\n", qPrintable(f));
    } catch (const vkt::db::ErrorBD& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Mensaje()));
        return 1;
    }
    return 0;
}
