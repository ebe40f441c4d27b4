/*
 * Makes the accounting database that tests read and write, on a connection obtained from the test
 * company. The constructor builds the tables from the catalogue's text sources, adds parameters,
 * periods and VAT rows, then puts the reference text in the company's temporary folder and
 * installs it through the application object. CrearTablasPropias later builds the same tables in
 * the company's own database and copies rows across, so it carries over whatever periods and VAT
 * rows the accounting side holds at that moment.
 */
#include "comun/ContabilidadPrueba.h"

#include <QDir>
#include <QFile>

#include "app/Catalogos.h"
#include "app/ChequeoFicheros.h"
#include "app/Ficheros900.h"
#include "platform/db/Conexion.h"
#include "platform/os/Cp1252.h"

namespace vkt::test {

namespace {
// Both databases are built from this list, so a number added here needs a catalogue source
// numbered 8000 higher: 401 is read from 8401.tsv.
const int kTablas[] = {1, 2, 3, 5, 6, 7, 12, 19, 20, 25, 26, 27, 59, 67, 76, 78, 80, 401, 411, 412, 413, 415, 443, 447};

QString Fuentes() { return QStringLiteral(VKT_FUENTES); }

// Lines whose first column is not "C" are passed over. Columns are read with value(), so a short
// line gives empty text or 0 instead of an index out of range.
std::vector<CampoCatalogo> CamposDe(int numero) {
    QFile f(Fuentes() + QStringLiteral("/catalog/ficheros/%1.tsv").arg(8000 + numero));
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("no catalogue source");
    std::vector<CampoCatalogo> r;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        const QStringList c = linea.split(QLatin1Char('\t'));
        if (c.value(0) != QLatin1String("C")) continue;
        CampoCatalogo k;
        k.Orden = c.value(2).toInt();
        k.Campo = c.value(3);
        k.Tipo = c.value(8).toInt();
        k.Longitud = c.value(9).toInt();
        k.Clave = c.value(14) == QLatin1String("*");
        r.push_back(k);
    }
    return r;
}
}  // namespace

ContabilidadPrueba::ContabilidadPrueba(EmpresaPrueba& Empresa, int Digitos) : empresa(Empresa) {
    // The application object exists only once Preparar has succeeded, so the company must be
    // prepared before this constructor runs.
    empresa.App->Moneda = MoEuros;
    Conexion = empresa.CrearOtraAplicacion(8, QStringLiteral("CON"));
    for (int n : kTablas)
        for (const QString& s : SentenciasCrearTabla(Conexion->Dialecto(), QStringLiteral("CON%1").arg(n, 3, 10, QLatin1Char('0')),
                                                     CamposDe(n)))
            Conexion->Ejecutar(s);
    Ejecutar("INSERT INTO CON012 (COD, DIG, RETEMI, RETREC, RALEMI, RALREC) VALUES (1, ?, ?, ?, ?, ?)",
             {Digitos, "4730000001", "4751000001", "4730000002", "4751000002"});
    Ejecutar("INSERT INTO CON012 (COD, SOPIV1, SOPIV2, SOPIV3) VALUES (18, ?, ?, ?)",
             {"4730000005", "4751000006", "4730000006"});
    Ejecutar("INSERT INTO CON020 (COD, NOM, INI, FIN, CER, MES) VALUES (?, ?, ?, ?, ?, ?)",
             {"2007", "Ejercicio 2007", 20070101, 20071231, "", ""});
    Ejecutar("INSERT INTO CON020 (COD, NOM, INI, FIN, CER, MES) VALUES (?, ?, ?, ?, ?, ?)",
             {"2008", "Ejercicio 2008", 20080101, 20081231, "", ""});
    // NUM and TIP are separate numbers: NUM 2 holds TIP 1 and NUM 3 holds TIP 5.
    const struct {
        int num, tip;
        double por;
        const char *sop, *rep;
    } iva[] = {{1, 3, 21, "4720000021", "4770000021"}, {2, 1, 0, "4720000000", "4770000000"},
               {3, 5, 5.2, "4720000052", "4770000052"}};
    for (const auto& r : iva)
        Ejecutar("INSERT INTO CON401 (COD, NUM, TIP, POR, IVASOP, IVAREP) VALUES (1, ?, ?, ?, ?, ?)",
                 {r.num, r.tip, r.por, r.sop, r.rep});
    // File 907 from the shipped reference text, as the installation has it.
    QFile fuente(Fuentes() + QStringLiteral("/catalog/referencia/CONN002.TXT"));
    if (!fuente.open(QIODevice::ReadOnly)) throw std::runtime_error("no CONN002.TXT");
    QStringList lineas;
    // The # counts only in the first column, before trimming. Trimming also drops a trailing
    // carriage return, which the CRLF join below would otherwise double.
    for (const QString& l : QString::fromUtf8(fuente.readAll()).split(QLatin1Char('\n')))
        if (!l.startsWith(QLatin1Char('#')) && !l.trimmed().isEmpty()) lineas << l.trimmed();
    const QString carpeta = empresa.Carpeta.Ruta() + QStringLiteral("/VKT/VKTUTIL/FICHEROS");
    QDir().mkpath(carpeta);
    EscribirBytes(carpeta + QStringLiteral("/CONN002.TXT"), os::CodificarCp1252(lineas.join(QStringLiteral("\r\n"))));
    // Together these two settings name the VKT folder filled above. They are set before the
    // install call, which receives nothing but the application object.
    empresa.App->DiscoPrograma = empresa.Carpeta.Ruta();
    empresa.App->RutaRaiz = QStringLiteral("\\VKT");
    InstalarFicheros900(*empresa.App);
}

void ContabilidadPrueba::CrearTablasPropias() {
    auto& c = *empresa.Conexion;
    for (int n : kTablas)
        for (const QString& s : SentenciasCrearTabla(c.Dialecto(), empresa.App->NombreTabla(n), CamposDe(n))) c.Ejecutar(s);
    // Each row read is bound as it stands, so the SELECT and INSERT columns must keep the same
    // order.
    for (const auto& f : Filas("SELECT COD, NOM, INI, FIN FROM CON020"))
        c.Ejecutar(QStringLiteral("INSERT INTO %1 (COD, NOM, INI, FIN) VALUES (?, ?, ?, ?)").arg(empresa.App->NombreTabla(20)),
                   f);
    for (const auto& f : Filas("SELECT COD, NUM, TIP, POR, IVASOP, IVAREP FROM CON401"))
        c.Ejecutar(QStringLiteral("INSERT INTO %1 (COD, NUM, TIP, POR, IVASOP, IVAREP) VALUES (?, ?, ?, ?, ?, ?)")
                       .arg(empresa.App->NombreTabla(401)),
                   f);
}

void ContabilidadPrueba::Ejecutar(const QString& sql, const QVariantList& v) { Conexion->Ejecutar(sql, v); }

std::vector<QVariantList> ContabilidadPrueba::Filas(const QString& sql, const QVariantList& v) {
    return Conexion->LeerFilas(sql, v);
}

// Columnas and Orden go into the SQL text unbound, and table 6 becomes CON006.
std::vector<QVariantList> ContabilidadPrueba::Tabla(int Numero, const QString& Columnas, const QString& Orden) {
    return Filas(QStringLiteral("SELECT %1 FROM CON%2 ORDER BY %3")
                     .arg(Columnas, QStringLiteral("%1").arg(Numero, 3, 10, QLatin1Char('0')), Orden));
}

}  // namespace vkt::test
