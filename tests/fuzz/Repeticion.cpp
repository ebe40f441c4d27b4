// Replays the corpus and the reproducers of one fuzz target as an ordinary
// test: "vkt_fuzz_repeticion <target> <folder>...". Every file of the folders
// is one input; the run fails by crashing or by a broken property (abort),
// exactly as the fuzzer would report it.
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <cstdio>
#include <cstring>

#include "Objetivos.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "uso: %s objetivo carpeta...\n", argv[0]);
        return 2;
    }
    vkt::fuzz::FuncionObjetivo funcion = nullptr;
    for (const auto& o : vkt::fuzz::kObjetivos)
        if (std::strcmp(o.Nombre, argv[1]) == 0) funcion = o.Funcion;
    if (!funcion) {
        std::fprintf(stderr, "objetivo desconocido: %s\n", argv[1]);
        return 2;
    }
    int entradas = 0;
    for (int i = 2; i < argc; ++i) {
        QDirIterator it(QString::fromLocal8Bit(argv[i]), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next();
            QFile f(ruta);
            if (!f.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "no se puede leer %s\n", qPrintable(ruta));
                return 1;
            }
            const QByteArray datos = f.readAll();
            std::fprintf(stderr, "%s\n", qPrintable(ruta));
            funcion(reinterpret_cast<const uint8_t*>(datos.constData()), size_t(datos.size()));
            ++entradas;
        }
    }
    std::printf("%d entradas de %s sin hallazgos\n", entradas, argv[1]);
    return entradas > 0 ? 0 : 1;
}
