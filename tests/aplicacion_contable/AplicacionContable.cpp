// A stand-in for the accounting application of the family (VKTCON), for the
// journeys that post into it. This program reads and writes that
// application's database but can neither create it nor keep its periods,
// digits or VAT accounts, which have no window here; the accounting
// application makes them. This stand-in, run as a program of its own before
// the journey starts the main window, leaves the database file it would have
// left: the tables the link reads and writes, the year's period (the default
// one), eight sub-account digits and the 21 % VAT accounts. Given a company
// name, it also lists the company among its databases in its settings file
// (VKTCON.VKT in the application's folder above DATOS), as that application
// does for each company it creates.
//
//   vktcon_prueba <database file> <company prefix> <year> [<company name>]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "app/Catalogos.h"
#include "app/ChequeoFicheros.h"
#include "platform/db/Conexion.h"

using namespace vkt;

namespace {

const int kTablas[] = {1, 2, 3, 5, 6, 7, 12, 19, 20, 25, 27, 59, 67, 76, 78, 80, 401, 411, 412, 413, 415};

std::vector<CampoCatalogo> CamposContables(int n) {
    QFile f(QStringLiteral(VKT_FUENTES "/catalog/ficheros/%1.tsv").arg(8000 + n));
    std::vector<CampoCatalogo> r;
    if (!f.open(QIODevice::ReadOnly)) return r;
    for (const QString& l : QString::fromUtf8(f.readAll()).split('\n')) {
        const QStringList c = l.split('\t');
        if (c.size() < 15 || c[0] != "C") continue;
        r.push_back(CampoCatalogo{c[2].toInt(), c[3], c[8].toInt(), c[9].toInt(), c[14] == "*"});
    }
    return r;
}

// The line "BD<code>=<name>" of the company in the application's settings.
bool ListarEmpresa(const QString& Base, const QString& Codigo, const QString& Nombre) {
    QDir carpeta = QFileInfo(Base).absoluteDir();  // DATOS
    if (!carpeta.cdUp()) return false;
    QFile f(carpeta.filePath(QStringLiteral("VKTCON.VKT")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    const QByteArray linea = (QStringLiteral("BD") + Codigo + QLatin1Char('=') + Nombre).toLatin1() + "\r\n";
    return f.write(linea) == linea.size();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList a = app.arguments();
    if (a.size() != 4 && a.size() != 5) {
        std::fprintf(stderr, "uso: vktcon_prueba <base> <prefijo> <año> [<nombre>]\n");
        return 2;
    }
    const QString fichero = a[1], prefijo = a[2];
    const int ano = a[3].toInt();
    try {
        db::TConexion::CrearBaseFirebird(fichero, "SYSDBA", "masterkey");
        auto con = db::TConexion::Firebird(fichero, "SYSDBA", "masterkey");
        auto tabla = [&](int n) { return prefijo + QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); };
        for (int n : kTablas)
            for (const QString& s : SentenciasCrearTabla(con->Dialecto(), tabla(n), CamposContables(n))) con->Ejecutar(s);
        con->Ejecutar("INSERT INTO " + tabla(12) + " (COD, DIG) VALUES (1, 8)");
        con->Ejecutar("INSERT INTO " + tabla(20) + " (COD, NOM, INI, FIN, CER, MES, DEF) VALUES (?, ?, ?, ?, '', '', '*')",
                      {QString::number(ano), QStringLiteral("Ejercicio %1").arg(ano), ano * 10000 + 101,
                       ano * 10000 + 1231});
        con->Ejecutar("INSERT INTO " + tabla(401) +
                      " (COD, NUM, TIP, POR, IVASOP, IVAREP) VALUES (1, 1, 3, 21, '4720000021', '4770000021')");
    } catch (const db::ErrorBD& e) {
        std::fprintf(stderr, "%s\n", e.Mensaje().toLocal8Bit().constData());
        return 1;
    }
    if (a.size() == 5 && !ListarEmpresa(fichero, prefijo, a[4])) {
        std::fprintf(stderr, "no se ha podido listar la empresa en VKTCON.VKT\n");
        return 1;
    }
    return 0;
}
