#include "einvoice/BorradoFacturas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Aplicacion.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/os/Rutas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// "ANO = ? AND SER = ? AND <doc> BETWEEN ? AND ?" over a table.
QString Rango(const TablaFichero& t, const QString& ano, const QString& ser, const QString& doc) {
    return t.Col(ano) + QStringLiteral(" = ? AND ") + t.Col(ser) + QStringLiteral(" = ? AND ") + t.Col(doc) +
           QStringLiteral(" BETWEEN ? AND ?");
}

QString Clave(const TablaFichero& t, const QStringList& campos) {
    QStringList c;
    for (const QString& n : campos) c << t.Col(n) + QStringLiteral(" = ?");
    return c.join(QStringLiteral(" AND "));
}

QString Columnas(const TablaFichero& t, const QStringList& campos) {
    QStringList c;
    for (const QString& n : campos) c << t.Col(n);
    return c.join(QStringLiteral(", "));
}

// Posted records stay removed with these fields cleared; the others go.
void BlanquearODescartar(const TablaFichero& t, int Ano, const QString& Serie, int Desde, int Hasta,
                         const QStringList& limpiar, bool desagrupar) {
    const QStringList clave{"ANO", "SER", "FAC", "COD"};
    const auto filas = t.Filas(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 ORDER BY %1, %2, %3, %4")
                                   .arg(t.Col("ANO"), t.Col("SER"), t.Col("FAC"), t.Col("COD"), t.Col("DOCCON"),
                                        t.Nombre, Rango(t, "ANO", "SER", "FAC")),
                               {Ano, Serie, Desde, Hasta});
    if (filas.empty()) return;
    QStringList sets{t.Col("BOR") + QStringLiteral(" = ?")};
    QVariantList valores{QStringLiteral("*")};
    for (const QString& c : limpiar) {
        sets << t.Col(c) + QStringLiteral(" = ?");
        const bool texto = c == QLatin1String("CTACOB") || c == QLatin1String("CTAPAG") ||
                           c == QLatin1String("OBS") || c == QLatin1String("COB");
        valores << (texto ? QVariant(QString()) : QVariant(0));
    }
    const QString blanquear =
        QStringLiteral("UPDATE %1 SET %2 WHERE %3").arg(t.Nombre, sets.join(QStringLiteral(", ")), Clave(t, clave));
    const QString borrar = QStringLiteral("DELETE FROM %1 WHERE %2").arg(t.Nombre, Clave(t, clave));
    std::vector<QVariantList> borrados;
    {
        db::UnidadTrabajo tr(*t.Conexion);
        for (const QVariantList& f : filas) {
            const QVariantList k{EnteroDe(f[0]), TextoDe(f[1]), EnteroDe(f[2]), EnteroDe(f[3])};
            if (desagrupar) DesagruparRecibos(EnteroDe(f[0]), TextoDe(f[1]), EnteroDe(f[2]), EnteroDe(f[3]));
            if (EnteroDe(f[4]) != 0) {
                t.Ejecutar(blanquear, valores + k);
            } else {
                t.Ejecutar(borrar, k);
                borrados.push_back(k);
            }
        }
        tr.Confirmar();
    }
    for (const QVariantList& k : borrados) t.Encolar(2, k);
    t.Tabla->Refrescar();
}

// Series text that stays a plain part of a file name.
bool SerieEnNombre(const QString& Serie) {
    return !Serie.contains(u'/') && !Serie.contains(u'\\') && !Serie.contains(QStringLiteral(".."));
}

}  // namespace

void BorrarFacturas(int Ano, const QString& Serie, int Desde, int Hasta) {
    if (Hasta < Desde) return;
    const TablaFichero l = AbrirTablaFichero(20);
    const TablaFichero f = AbrirTablaFichero(19);
    const auto lineas = l.Filas(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 ORDER BY %1, %2, %3, %4")
                                    .arg(l.Col("ANO"), l.Col("SER"), l.Col("COD"), l.Col("LIN"), l.Nombre,
                                         Rango(l, "ANO", "SER", "COD")),
                                {Ano, Serie, Desde, Hasta});
    const auto cabeceras = f.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %1")
                                       .arg(f.Col("COD"), f.Nombre, Rango(f, "ANO", "SER", "COD")),
                                   {Ano, Serie, Desde, Hasta});
    {
        db::UnidadTrabajo tr(*l.Conexion);
        tr.Unir(f.Conexion);
        l.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(l.Nombre, Rango(l, "ANO", "SER", "COD")),
                   {Ano, Serie, Desde, Hasta});
        f.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2").arg(f.Nombre, Rango(f, "ANO", "SER", "COD")),
                   {Ano, Serie, Desde, Hasta});
        tr.Confirmar();
    }
    for (const QVariantList& k : lineas) l.Encolar(2, {EnteroDe(k[0]), TextoDe(k[1]), EnteroDe(k[2]), EnteroDe(k[3])});
    for (const QVariantList& k : cabeceras) f.Encolar(2, {Ano, Serie, EnteroDe(k[0])});
    l.Tabla->Refrescar();
    f.Tabla->Refrescar();
}

void BorrarRecibosFacturas(int Ano, const QString& Serie, int Desde, int Hasta) {
    if (Hasta < Desde) return;
    BlanquearODescartar(AbrirTablaFichero(28), Ano, Serie, Desde, Hasta,
                        {"FPAG", "IMPCOB", "CTACOB", "OBS", "COB", "BAN"}, true);
}

void DesvincularAlbaranesFacturas(int Ano, const QString& Serie, int Desde, int Hasta) {
    if (Hasta < Desde) return;
    const TablaFichero t = AbrirTablaFichero(17);
    t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = ?, %4 = 0, %5 = ? WHERE %6")
                   .arg(t.Nombre, t.Col("ANOFAC"), t.Col("SERFAC"), t.Col("FAC"), t.Col("BLOCK"),
                        Rango(t, "ANOFAC", "SERFAC", "FAC")),
               {QString(), QString(), Ano, Serie, Desde, Hasta});
    t.Tabla->Refrescar();
}

QString NombreFicheroFacturae(int Tipo, int Ano, const QString& Serie, int Numero) {
    TAplicacion* app = ObtenerAplicacion();
    return (app ? app->BDatos : QString()) + (Tipo == 2 ? QStringLiteral("_R_") : QStringLiteral("_E_")) +
           QString::number(Ano) + u'_' + Serie + u'_' + QString::number(Numero);
}

void BorrarFicherosFacturae(int Tipo, int Ano, const QString& Serie, int Numero) {
    if (Tipo != 1 && Tipo != 2) return;
    if (!SerieEnNombre(Serie)) return;
    const RParametrosActual& p = ParametrosActual();
    const QString ajuste = (Tipo == 1 ? p.RutaFacturaeEmitidas : p.RutafacturaeRecibidas).trimmed();
    if (ajuste.isEmpty()) return;
    QString carpeta;
    try {
        carpeta = os::RutaReal(ajuste + QString::number(Ano));
    } catch (const std::exception&) {
        // A folder this machine cannot map holds no file to remove.
        return;
    }
    const QDir d(carpeta);
    if (!d.exists()) return;
    // The base name and an extension, or the copy ("C") and an extension:
    // the files of invoice 120 are not those of invoice 12.
    const QString base = NombreFicheroFacturae(Tipo, Ano, Serie, Numero).toUpper();
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden)) {
        if (f.suffix().isEmpty()) continue;
        const QString n = f.completeBaseName().toUpper();
        if (n == base || n == base + u'C') QFile::remove(f.absoluteFilePath());  // a file in use stays
    }
}

void GenerarPagosFacturasCompra(int Ano, const QString& Serie, int Desde, int Hasta) {
    if (Hasta < Desde) return;
    const TablaFichero v = AbrirTablaFichero(44);
    const TablaFichero p = AbrirTablaFichero(38);
    const auto vencimientos =
        v.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4")
                    .arg(Columnas(v, {"ANO", "SER", "FAC", "COD", "DIAPLA", "FVTO", "TOT", "PRO", "PAG", "TIP"}),
                         v.Nombre, Rango(v, "ANO", "SER", "FAC"), Columnas(v, {"ANO", "SER", "FAC", "COD"})),
                {Ano, Serie, Desde, Hasta});
    const QStringList clave{"ANO", "SER", "FAC", "COD"};
    const QString leer = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5")
                             .arg(p.Col("PERCON"), p.Col("SERCON"), p.Col("DOCCON"), p.Nombre, Clave(p, clave));
    const QString borrar = QStringLiteral("DELETE FROM %1 WHERE %2").arg(p.Nombre, Clave(p, clave));
    QStringList cols, marcas;
    for (const char* c : {"ANO", "SER", "FAC", "COD", "REC", "PRO", "TOT", "IMPPEN", "PAG", "TIP", "PERCON", "SERCON",
                          "DOCCON", "DIAPLA", "FVTO"}) {
        cols << p.Col(QString::fromLatin1(c));
        marcas << QStringLiteral("?");
    }
    const QString insertar = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                 .arg(p.Nombre, cols.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    std::vector<QVariantList> borrados, insertados;
    {
        db::UnidadTrabajo tr(*p.Conexion);
        for (const QVariantList& f : vencimientos) {
            const QVariantList k{EnteroDe(f[0]), TextoDe(f[1]), EnteroDe(f[2]), EnteroDe(f[3])};
            QVariantList enlace{0, QString(), 0};
            QVariantList anterior;
            if (p.Conexion->LeerPrimeraFila(leer, k, anterior)) {
                enlace = {EnteroDe(anterior[0]), TextoDe(anterior[1]), EnteroDe(anterior[2])};
                p.Ejecutar(borrar, k);
                borrados.push_back(k);
            }
            const double tot = RealDe(f[6]);
            p.Ejecutar(insertar, k + QVariantList{QStringLiteral("*"), EnteroDe(f[7]), tot, tot, EnteroDe(f[8]),
                                                  EnteroDe(f[9])} +
                                     enlace + QVariantList{EnteroDe(f[4]), EnteroDe(f[5])});
            insertados.push_back(k);
        }
        tr.Confirmar();
    }
    for (const QVariantList& k : borrados) p.Encolar(2, k);
    for (const QVariantList& k : insertados) p.Encolar(1, k);
    p.Tabla->Refrescar();
}

void BlanquearPagosFacturasCompra(int Ano, const QString& Serie, int Desde, int Hasta) {
    if (Hasta < Desde) return;
    BlanquearODescartar(AbrirTablaFichero(38), Ano, Serie, Desde, Hasta,
                        {"FPAG", "IMPCOB", "CTAPAG", "OBS", "COB", "BAN", "DIAPLA"}, false);
}

void DesvincularAlbaranesCompra(int Ano, const QString& Serie, int Desde, int Hasta) {
    if (Hasta < Desde) return;
    const TablaFichero t = AbrirTablaFichero(25);
    t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = 0, %3 = ?, %4 = 0 WHERE %5")
                   .arg(t.Nombre, t.Col("ANOFAC"), t.Col("SERFAC"), t.Col("CODFAC"),
                        Rango(t, "ANOFAC", "SERFAC", "CODFAC")),
               {QString(), Ano, Serie, Desde, Hasta});
    t.Tabla->Refrescar();
}

void VincularAlbaranesCompra(int Ano, const QString& Serie, int Desde, int Hasta) {
    if (Hasta < Desde) return;
    const TablaFichero l = AbrirTablaFichero(37);
    const TablaFichero a = AbrirTablaFichero(25);
    const auto filas = l.Filas(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 ORDER BY %7, %8, %1, %9")
                                   .arg(l.Col("COD"), l.Col("ANOALB"), l.Col("SERALB"), l.Col("CODALB"), l.Nombre,
                                        Rango(l, "ANO", "SER", "COD"), l.Col("ANO"), l.Col("SER"), l.Col("LIN")),
                               {Ano, Serie, Desde, Hasta});
    // A row naming a missing delivery note changes no row.
    const QString vincular = QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5")
                                 .arg(a.Nombre, a.Col("ANOFAC"), a.Col("SERFAC"), a.Col("CODFAC"),
                                      Clave(a, {"ANO", "SER", "COD"}));
    {
        db::UnidadTrabajo tr(*a.Conexion);
        for (const QVariantList& f : filas)
            a.Ejecutar(vincular, {Ano, Serie, EnteroDe(f[0]), EnteroDe(f[1]), TextoDe(f[2]), EnteroDe(f[3])});
        tr.Confirmar();
    }
    a.Tabla->Refrescar();
}

}  // namespace vkt
