#include "Objetivos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "platform/archive/Archivo.h"
#include "platform/db/DataSet.h"
#include "platform/db/ExpresionFiltro.h"
#include "platform/office/HojaCalculo.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/TextoMemo.h"

namespace vkt::fuzz {

namespace {

QByteArray Bytes(const uint8_t* d, size_t n) { return QByteArray(reinterpret_cast<const char*>(d), qsizetype(n)); }
QString Texto(const uint8_t* d, size_t n) { return QString::fromUtf8(Bytes(d, n)); }

[[noreturn]] void Hallazgo(const char* que, const QString& detalle) {
    std::fprintf(stderr, "%s: %s\n", que, detalle.left(2000).toUtf8().constData());
    std::abort();
}

// A folder of its own for the run, removed at exit.
const QString& Carpeta() {
    static QTemporaryDir dir;
    static const QString ruta = dir.path();
    return ruta;
}

void Escribir(const QString& ruta, const QByteArray& datos) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly)) f.write(datos);
}

}  // namespace

// Settings: the bytes are CONFIG.VKT; a few keys are read, and a value written
// and read back.
int Configuracion(const uint8_t* d, size_t n) {
    static const bool raiz = [] {
        os::EstablecerRaizDisco(QStringLiteral("C:"), Carpeta());
        return QDir(Carpeta()).mkpath(QStringLiteral("VKT"));
    }();
    (void)raiz;
    Escribir(Carpeta() + QStringLiteral("/VKT/CONFIG.VKT"), Bytes(d, n));
    try {
        for (const char* clave : {"RED", "TIPOBD", "", "USUARIOFIJO"})
            (void)LeerValorConfiguracion(QStringLiteral("C:"), QStringLiteral("\\VKT"), QStringLiteral("CONFIG"),
                                         QString::fromLatin1(clave));
        (void)LeerListaConfiguracion(QStringLiteral("C:"), QStringLiteral("\\VKT"), QStringLiteral("CONFIG"),
                                     QStringLiteral("@BD"), QString());
        EscribirValorConfiguracion(QStringLiteral("C:"), QStringLiteral("\\VKT"), QStringLiteral("CONFIG"),
                                   QStringLiteral("FUZZ"), QStringLiteral("valor"));
        const QString v = LeerValorConfiguracion(QStringLiteral("C:"), QStringLiteral("\\VKT"), QStringLiteral("CONFIG"),
                                                 QStringLiteral("FUZZ"));
        if (v != QLatin1String("valor")) Hallazgo("valor escrito y leído distinto", v);
    } catch (const db::ErrorBD&) {
    }
    return 0;
}

// The code page: decoding never fails and encoding what decoded gives the bytes back.
int PaginaCodigos(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    const QString t = os::DecodificarCp1252(b);
    if (os::EsCodificableCp1252(t) && os::CodificarCp1252(t) != b) Hallazgo("Windows-1252 de ida y vuelta", t);
    try {
        (void)os::CodificarCp1252(Texto(d, n));
    } catch (const db::ErrorBD&) {
    }
    return 0;
}

int ExpresionFiltro(const uint8_t* d, size_t n) {
    try {
        db::TExpresionFiltro e(Texto(d, n));
        e.Enlazar(std::vector<db::DefCampo>{{QStringLiteral("COD"), db::TipoDato::Entero},
                                            {QStringLiteral("NOM"), db::TipoDato::Texto, 20},
                                            {QStringLiteral("IMP"), db::TipoDato::Real}});
        (void)e.Evaluar(std::vector<QVariant>{1, QStringLiteral("Ana"), 2.5});
        (void)e.Evaluar(std::vector<QVariant>{QVariant(), QVariant(), QVariant()});
        (void)e.CamposUsados();
    } catch (const db::ErrorBD&) {
    }
    return 0;
}

namespace {

// The files the composer sees: lines (18), articles (9) and customers (10).
DescripcionFicheroConsulta FicheroPrueba(int n) {
    using db::Columna;
    using T = db::TipoDato;
    DescripcionFicheroConsulta f;
    f.Tabla = QStringLiteral("EMP%1").arg(n, 3, 10, QLatin1Char('0'));
    switch (n) {
    case 18:
        f.Columnas = {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 2, 2), Columna("COD", T::Entero, 0, 3),
                      Columna("ART", T::Entero),       Columna("CAN", T::Real),        Columna("NOM", T::Texto, 40),
                      Columna("TOT", T::Real)};
        break;
    case 9: f.Columnas = {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40), Columna("FAM", T::Texto, 4)}; break;
    case 10: f.Columnas = {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)}; break;
    default: throw db::ErrorBD(QStringLiteral("no existe"));
    }
    for (const auto& c : f.Columnas)
        if (c.OrdenClave) f.Claves << c.Nombre;
    return f;
}

// Every word of a composed statement is a name of the files, a keyword or a
// quoted name of letters, digits and "_"; values are only "?" marks.
void ComprobarSentencia(const SentenciaSQL& s) {
    static const QSet<QString> conocidas = [] {
        QSet<QString> k;
        for (const char* p : {"SELECT", "DISTINCT", "FROM", "LEFT", "JOIN", "ON", "AND", "OR", "NOT", "WHERE", "ORDER",
                              "BY", "DESC", "AS", "IS", "NULL", "LIKE", "IN", "BETWEEN", "ESCAPE", "UPPER", "LOWER",
                              "SUM", "COUNT", "MIN", "MAX", "EMP018", "EMP009", "EMP010"})
            k << QString::fromLatin1(p);
        for (int n : {18, 9, 10})
            for (const auto& c : FicheroPrueba(n).Columnas) k << c.Nombre;
        return k;
    }();
    const QString& q = s.Sql;
    int marcas = 0;
    for (qsizetype i = 0; i < q.size();) {
        const QChar c = q[i];
        if (c == QLatin1Char('"')) {
            const qsizetype fin = q.indexOf(QLatin1Char('"'), i + 1);
            if (fin < 0) Hallazgo("comilla sin cerrar", q);
            static const QRegularExpression nombre(QStringLiteral("^[A-Za-z0-9_]+$"));
            if (!nombre.match(q.mid(i + 1, fin - i - 1)).hasMatch()) Hallazgo("nombre entre comillas", q);
            i = fin + 1;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i;
            while (j < q.size() && (q[j].isLetterOrNumber() || q[j] == QLatin1Char('_'))) ++j;
            if (!conocidas.contains(q.mid(i, j - i).toUpper())) Hallazgo("palabra de fuera en la sentencia", q);
            i = j;
            continue;
        }
        if (c == QLatin1Char('?')) ++marcas;
        if (c == QLatin1Char('\'') || c == QLatin1Char(';') || c.isDigit() || c.unicode() > 127)
            Hallazgo("carácter de fuera en la sentencia", q);
        if (q.mid(i, 2) == QLatin1String("--") || q.mid(i, 2) == QLatin1String("/*") || q.mid(i, 2) == QLatin1String("*/"))
            Hallazgo("comentario en la sentencia", q);
        ++i;
    }
    if (marcas != s.Parametros.size()) Hallazgo("marcas y valores no casan", q);
}

}  // namespace

// Lines of the input: order, fields, conditions ("|" separates conditions).
int Consulta(const uint8_t* d, size_t n) {
    const QStringList l = Texto(d, n).split(QLatin1Char('\n'));
    const QString orden = l.value(0), campos = l.value(1);
    QString condiciones = l.mid(2).join(QLatin1Char(' '));
    condiciones.replace(QLatin1Char('|'), QChar(0x00FF));
    EntornoConsulta e;
    e.Fichero = FicheroPrueba;
    for (int opciones : {0, ocDescendente | ocDistinto}) {
        try {
            ComprobarSentencia(ComponerConsultaFichero(18, orden, campos, condiciones, opciones, e));
        } catch (const db::ErrorBD&) {
        }
    }
    return 0;
}

int Rtf(const uint8_t* d, size_t n) {
    const QString t = Texto(d, n);
    (void)ui::TextoPlanoMemo(t);
    (void)ui::TextoDeRtf(QStringLiteral("{\\rtf1 ") + t);
    (void)ui::TextoDeRtf(os::DecodificarCp1252(Bytes(d, n)));
    return 0;
}

// The bytes are an archive extracted into a target holding a file, a folder
// and a link to a folder outside; nothing outside may change.
int Zip(const uint8_t* d, size_t n) {
    QTemporaryDir dir(Carpeta() + QStringLiteral("/zip-XXXXXX"));
    const QString destino = dir.path() + QStringLiteral("/destino");
    const QString fuera = dir.path() + QStringLiteral("/fuera");
    QDir().mkpath(destino + QStringLiteral("/carpeta"));
    QDir().mkpath(fuera);
    Escribir(destino + QStringLiteral("/a.txt"), "anterior");
    QFile::link(fuera, destino + QStringLiteral("/enlace"));
    const QString archivo = dir.path() + QStringLiteral("/entrada.zip");
    Escribir(archivo, Bytes(d, n));
    for (const char* clave : {"", "clave"}) {
        const auto r = archive::ExtraerArchivo(archivo, destino, QString::fromLatin1(clave));
        if (!QDir(fuera).isEmpty()) Hallazgo("la extracción escribió fuera del destino", archivo);
        if (r != archive::ResultadoExtraccion::Correcto) {
            QFile a(destino + QStringLiteral("/a.txt"));
            if (!a.open(QIODevice::ReadOnly) || a.readAll() != "anterior")
                Hallazgo("una extracción fallida cambió el destino", archivo);
        }
        try {
            (void)archive::EntradasArchivo(archivo);
            (void)archive::ArchivoProtegido(archivo);
        } catch (const db::ErrorBD&) {
        }
    }
    return 0;
}

int Modelo(const uint8_t* d, size_t n) {
    const QString ruta = Carpeta() + QStringLiteral("/modelo.rav");
    Escribir(ruta, Bytes(d, n));
    try {
        report::TProyectoModelos p = report::LeerProyectoModelos(ruta);
        for (const report::TInformeModelo& i : p.Informes) {
            const report::TDocumento doc = i.Documento();
            for (const report::TPagina& pg : doc.Paginas)
                if (pg.Ancho > 1200 || pg.Alto > 1200) Hallazgo("página fuera de medida", ruta);
        }
    } catch (const db::ErrorBD&) {
    }
    return 0;
}

// First line: the sheet name; then one cell per line, "fila columna texto".
int HojaCalculo(const uint8_t* d, size_t n) {
    const QStringList l = Texto(d, n).split(QLatin1Char('\n'));
    try {
        office::THojaCalculo h(l.value(0));
        for (int i = 1; i < l.size() && i < 200; ++i) {
            const QStringList p = l[i].split(QLatin1Char(' '));
            const QString texto = p.mid(2).join(QLatin1Char(' '));
            if (texto.startsWith(QLatin1Char('=')))
                h.EscribirFormula(p.value(0).toInt(), p.value(1).toInt(), texto);
            else
                h.Escribir(p.value(0).toInt(), p.value(1).toInt(), texto);
        }
        h.Guardar(Carpeta() + QStringLiteral("/hoja.xlsx"));
    } catch (const db::ErrorBD&) {
    }
    return 0;
}

}  // namespace vkt::fuzz
