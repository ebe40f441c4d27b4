/*
 * Passes the arguments after the program name to Ejecutar and returns its exit code.
 */
#include <QCoreApplication>

#include "firmador/Firmador.h"

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return vkt::firmador::Ejecutar(app.arguments().mid(1));
}
