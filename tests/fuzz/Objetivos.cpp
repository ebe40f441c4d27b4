#include "Objetivos.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

#include <libxml/xmlschemas.h>

#include <QDate>
#include <cmath>

#include "banking/Norma19.h"
#include "banking/Norma58.h"
#include "banking/SEPA.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/FuncionesComunes.h"
#include "app/Aplicacion.h"
#include "einvoice/ProcesosFacturaE.h"
#include "purchases/TF54Facturae.h"
#include "shell/CopiasSeguridad.h"
#include "platform/db/TablaMemoria.h"
#include "platform/device/Escaner.h"
#include "platform/office/LibroLectura.h"
#include "reporting/InformesUsuario.h"
#include "sales/PedidoEDI.h"
#include "shop/DocumentoXml.h"
#include "shop/Prestashop.h"
#include "shop/PrestashopClasses.h"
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

namespace {

// What a sheet keeps is within the sheet's size and the cells' limits.
void ComprobarCeldas(const std::map<std::pair<int, int>, QString>& celdas, const QString& ruta) {
    if (celdas.size() > 2000000) Hallazgo("más celdas de las que admite una hoja", ruta);
    for (const auto& [celda, texto] : celdas) {
        if (celda.first < 1 || celda.first > 1048576 || celda.second < 1 || celda.second > 16384)
            Hallazgo("celda fuera de la hoja", QStringLiteral("%1,%2").arg(celda.first).arg(celda.second));
        if (texto.size() > 32767) Hallazgo("texto de celda sin límite", ruta);
    }
}

}  // namespace

// The bytes are a workbook, of the format its first bytes tell, read through
// the product's reader with every sheet activated: an archive naming the
// OpenDocument spreadsheet type is an .ods, another archive an .xlsx (both
// parsed here, in process, under the sanitizers), a compound file an .xls.
// An .xls is parsed by the reader program vktxls, a child process, as the
// program does it: the binary format's library is not ours, and a crash of
// it there (the reproducers of this target are such files) must come back
// as a refused book, never as a crash of the caller. Any other bytes are
// taken as what that child writes (a seed is its output for the seed .xls),
// so the parent's reading of the child's output is fuzzed in process.
int Libro(const uint8_t* d, size_t n) {
    const QByteArray b = Bytes(d, n);
    static const QByteArray kCompuesto("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    if (!b.startsWith("PK") && !b.startsWith(kCompuesto)) {
        QStringList hojas;
        std::map<std::pair<int, int>, QString> celdas;
        std::map<std::pair<int, int>, double> numeros;
        try {
            office::LeerSalidaXls(b, &hojas, nullptr, nullptr);
            if (hojas.size() > 65535) Hallazgo("más hojas de las que admite un libro", QString::number(hojas.size()));
        } catch (const db::ErrorBD&) {
        }
        try {
            office::LeerSalidaXls(b, nullptr, &celdas, &numeros);
            ComprobarCeldas(celdas, QStringLiteral("salida del lector"));
            for (const auto& [celda, v] : numeros)
                if (!std::isfinite(v)) Hallazgo("número no finito", QString::number(v));
        } catch (const db::ErrorBD&) {
        }
        return 0;
    }
    QString extension = QStringLiteral(".xls");
    if (b.startsWith("PK"))
        extension = b.contains("application/vnd.oasis.opendocument.spreadsheet") ? QStringLiteral(".ods")
                                                                                  : QStringLiteral(".xlsx");
    const QString ruta = Carpeta() + QStringLiteral("/libro") + extension;
    Escribir(ruta, b);
    try {
        office::TLibroLectura l;
        l.Abrir(ruta);
        for (int h = 1; h <= l.Hojas().size() && h <= 64; ++h) {
            try {
                l.Activar(h);
            } catch (const db::ErrorBD&) {
                continue;
            }
            ComprobarCeldas(l.Celdas(), ruta);
        }
    } catch (const db::ErrorBD&) {
    }
    return 0;
}

int Facturae(const uint8_t* d, size_t n) {
    const QString ruta = Carpeta() + QStringLiteral("/factura.xsig");
    Escribir(ruta, Bytes(d, n));
    TCabeceraXMLFacturaE cabecera;
    TParteXMLFacturaE vendedor, comprador;
    TFacturasXMLFacturaE facturas;
    TErrores errores;
    try {
        LeerFicheroFacturae(ruta, cabecera, vendedor, comprador, facturas, errores);
    } catch (const db::ErrorBD&) {
    }
    return 0;
}

// A received Facturae file as the purchase invoice import takes it: read,
// then the new supplier's fields and each invoice's header. Every amount
// the header would store is a finite number, at most four VAT groups are
// taken, and the total is that of the groups less the withholding.
int FacturaeCompra(const uint8_t* d, size_t n) {
    const QString ruta = Carpeta() + QStringLiteral("/recibida.xml");
    Escribir(ruta, Bytes(d, n));
    TCabeceraXMLFacturaE cabecera;
    TParteXMLFacturaE vendedor, comprador;
    TFacturasXMLFacturaE facturas;
    TErrores errores;
    try {
        LeerFicheroFacturae(ruta, cabecera, vendedor, comprador, facturas, errores);
        if (!errores.isEmpty()) return 0;  // the import stops on any remark
        (void)ProveedorDeFacturae(1, vendedor);
        TDatosFirmaFacturaE firma;
        InicializarDatosFirma(firma);
        int codigo = 1;
        for (const TFacturaE& f : facturas) {
            const TCabFacturaE& c = f.CabeceraFacturae;
            double total = 0;
            const CamposFacturaeCompra campos =
                CabeceraDeFacturae(2026, QStringLiteral("A"), codigo++, c, c.Serie + c.Numero, 1, 1,
                                   QStringLiteral("RECIBIDA.XML"), firma, total);
            int grupos = 0;
            double tot = 0;
            for (const auto& [campo, valor] : campos) {
                const QString nombre = QString::fromLatin1(campo);
                if (nombre.startsWith(QLatin1String("BIVA"))) ++grupos;
                if (nombre == QLatin1String("TOT")) tot = valor.toDouble();
                if (valor.typeId() == QMetaType::Double && !std::isfinite(valor.toDouble()))
                    Hallazgo("importe no finito en la factura de compra", nombre);
            }
            if (grupos > 4) Hallazgo("más de cuatro grupos de IVA", QString::number(grupos));
            if (std::isfinite(total) && tot != total) Hallazgo("total distinto del calculado", QString::number(tot));
        }
    } catch (const db::ErrorBD&) {
    }
    return 0;
}

// The entry names of a backup on restore: the bytes are an archive when
// they open as one, else a list of names, one a line. Every name the restore
// lets into the database folder is a plain file name of that folder, on a
// desktop database and on a database of files alike.
int CopiaEntradas(const uint8_t* d, size_t n) {
    static TAplicacion* app = [] {
        auto* a = new TAplicacion;
        a->Aplicacion = QStringLiteral("VKTGES");
        a->BDatos = QStringLiteral("EMP");
        return a;
    }();
    const QByteArray b = Bytes(d, n);
    QStringList nombres;
    if (b.startsWith("PK")) {
        const QString archivo = Carpeta() + QStringLiteral("/copia.zip");
        Escribir(archivo, b);
        try {
            nombres = archive::EntradasArchivo(archivo);
        } catch (const db::ErrorBD&) {
            return 0;
        }
    } else {
        nombres = QString::fromUtf8(b).split(QLatin1Char('\n'));
    }
    const QString carpeta = QDir::cleanPath(Carpeta() + QStringLiteral("/base"));
    for (const int tipo : {11, 12}) {
        app->TipoBD = tipo;
        for (const QString& e : nombres) {
            if (!EntradaCopiaDeLaBase(*app, e)) continue;
            const QFileInfo destino(QDir::cleanPath(carpeta + QLatin1Char('/') + e));
            if (e.isEmpty() || e == QLatin1String(".") || e == QLatin1String("..") || e.contains(QChar(0)) ||
                destino.absolutePath() != carpeta)
                Hallazgo("una entrada de la copia sale de la carpeta de la base", e);
        }
    }
    return 0;
}

// The reading of an order file: its segments, the check of its amounts, and
// the dates and hours of its DTM segments. A file whose amounts are accepted
// has every number within what a line holds.
int Eancom(const uint8_t* d, size_t n) {
    const QStringList lineas = LineasPedidoEDI(Bytes(d, n));
    QString l1, l2;
    const bool bien = ImportesPedidoEDI(lineas, l1, l2);
    if (!bien && (!l1.endsWith(QLatin1String(": importe fuera de rango")) || !l2.startsWith(QLatin1String("Segmento "))))
        Hallazgo("mensaje de importe fuera de rango", l1 + QLatin1Char('/') + l2);
    // The first line is the version line, no segment.
    for (qsizetype i = 1; i < lineas.size(); ++i) {
        const QString& linea = lineas[i];
        const QStringList c = SepararCamposTexto(linea, QStringLiteral("|"));
        // The amounts the import reads: every MOALIN, the ordered quantity
        // (QTYLIN 21) and the net price (PRILIN AAA).
        const bool leido = c.value(0) == QLatin1String("MOALIN") ||
                           (c.value(0) == QLatin1String("QTYLIN") && c.value(1) == QLatin1String("21")) ||
                           (c.value(0) == QLatin1String("PRILIN") && c.value(1) == QLatin1String("AAA"));
        if (bien && leido) {
            const QString v = c.value(0) == QLatin1String("MOALIN") ? c.value(1) : c.value(2);
            bool ok = false;
            const double x = v.trimmed().toDouble(&ok);
            if (ok && !(std::fabs(x) < 1e15)) Hallazgo("importe fuera de rango aceptado", linea);
        }
        if (c.value(0) == QLatin1String("DTM"))
            for (int i : {1, 2}) {
                (void)ConvertirFechaEDI(c.value(i));
                const int h = ConvertirHoraEDI(c.value(i));
                if (h < 0) Hallazgo("hora negativa", linea);
            }
    }
    return 0;
}

namespace {

// Whether the file passes the pain.008.001.02 schema.
bool CumpleEsquemaPain008(const QString& fichero) {
    static xmlSchemaPtr esquema = [] {
        xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(VKT_FUENTES "/tests/banking/esquemas/pain.008.001.02.xsd");
        xmlSchemaPtr e = xmlSchemaParse(p);
        xmlSchemaFreeParserCtxt(p);
        if (!e) Hallazgo("no se puede leer el esquema", QString());
        return e;
    }();
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(esquema);
    xmlSchemaSetValidStructuredErrors(v, [](void*, xmlErrorPtr) {}, nullptr);
    const int r = xmlSchemaValidateFile(v, QFile::encodeName(fichero).constData(), 0);
    xmlSchemaFreeValidCtxt(v);
    return r == 0;
}

// Fixed-length records in Windows-1252, each ended by CR LF.
QStringList Registros(const QString& fichero, int largo) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) Hallazgo("fichero escrito que no se lee", fichero);
    QByteArray b = f.readAll();
    if (!b.endsWith("\r\n")) Hallazgo("fichero sin fin de línea", fichero);
    b.chop(2);
    QStringList r;
    for (const QByteArray& l : b.split('\n')) {
        QByteArray x = l;
        if (x.endsWith('\r')) x.chop(1);
        if (x.size() != largo) Hallazgo("registro de otro largo", QString::fromLatin1(x));
        for (char c : x)
            if (static_cast<unsigned char>(c) < 0x20) Hallazgo("carácter de control en un registro", QString::fromLatin1(x));
        r << QString::fromLatin1(x);
    }
    return r;
}

}  // namespace

// Random receipts: first line the remittance (IBAN|BIC|NIF|name|suffix|
// collection date|1 or 2 by due date|1 CORE or 2 COR1), then one receipt a
// line (reference|mandate|IBAN|BIC|mandate date|amount|tax id|name|due date|
// concept). Every file a writer says it wrote passes its format check: the
// XML its schema, the flat files their record lengths and totals.
int Remesa(const uint8_t* d, size_t n) {
    const QStringList l = Texto(d, n).split(QLatin1Char('\n'));
    const QStringList c = l.value(0).split(QLatin1Char('|'));
    const auto entero = [](const QString& t) { return t.trimmed().toInt(); };
    RNorma19SEPA r;
    InicializarNorma19SEPA(r);
    r.FechaCreacion = 20260105;
    r.HoraCreacion = 9 * 60;
    r.IBAN = c.value(0);
    r.BIC = c.value(1);
    r.Acreedor.NIf = c.value(2);
    r.Acreedor.Nombre = c.value(3);
    r.Sufijo = c.value(4);
    r.FechaCobro = entero(c.value(5));
    r.TipoFechaCobro = entero(c.value(6)) == 2 ? 2 : 1;
    r.TipoRemesa = entero(c.value(7)) == 2 ? 2 : 1;
    r.IdFichero = 7;
    DatosNorma19 d19;
    d19.Nif = r.Acreedor.NIf;
    d19.Nombre = r.Acreedor.Nombre;
    d19.CCC = c.value(0).right(20);
    d19.FechaCreacion = r.FechaCreacion;
    d19.FechaCargo = r.FechaCobro;
    for (int i = 1; i < l.size() && i <= 60; ++i) {
        const QStringList x = l[i].split(QLatin1Char('|'));
        RDeudorNorma19SEPA e;
        InicializarDeudorNorma19SEPA(e);
        e.RefAdeudo = x.value(0);
        e.RefMandato = x.value(1);
        e.IBAN = x.value(2);
        e.BIC = x.value(3);
        if (!x.value(4).isEmpty()) e.FechaMandato = entero(x.value(4));
        e.Importe = x.value(5).toDouble();
        e.NIF = x.value(6);
        e.Nombre = x.value(7);
        e.FechaVto = entero(x.value(8));
        e.Concepto = x.value(9);
        AnadirDeudorNorma19SEPA(r, e);
        d19.Lineas.push_back({2026, QStringLiteral("A"), i, 1, i, e.Nombre, e.Importe, e.IBAN.right(20), 0});
    }
    QTemporaryDir dir(Carpeta() + QStringLiteral("/remesa-XXXXXX"));
    RNorma19SEPA x = r, p = r;
    x.NombreFichero = dir.filePath(QStringLiteral("R.XML"));
    p.NombreFichero = dir.filePath(QStringLiteral("R.TXT"));
    if (GenerarXMLNorma19SEPA(x)) {
        if (!x.Errores.isEmpty()) Hallazgo("escrito con errores", x.Errores.join(QLatin1Char(';')));
        if (!CumpleEsquemaPain008(x.NombreFichero)) Hallazgo("XML fuera del esquema", Texto(d, n));
    } else if (QFile::exists(x.NombreFichero) || x.Errores.isEmpty()) {
        Hallazgo("XML rechazado que deja fichero o no dice por qué", x.Errores.join(QLatin1Char(';')));
    }
    if (GenerarFicheroNorma19SEPA(p)) {
        const QStringList reg = Registros(p.NombreFichero, 600);
        if (reg.size() < 6 || !reg.first().startsWith(QLatin1String("01")) || !reg.last().startsWith(QLatin1String("99")))
            Hallazgo("registros del fichero plano", Texto(d, n));
        qint64 suma = 0;
        for (const QString& t : reg)
            if (t.startsWith(QLatin1String("03"))) suma += t.mid(88, 11).toLongLong();
        if (suma != reg.last().mid(2, 17).toLongLong()) Hallazgo("total del fichero plano", Texto(d, n));
        if (reg.last().mid(27, 10).toInt() != reg.size()) Hallazgo("registros contados del fichero plano", Texto(d, n));
    } else if (QFile::exists(p.NombreFichero) || p.Errores.isEmpty()) {
        Hallazgo("fichero plano rechazado que deja fichero o no dice por qué", p.Errores.join(QLatin1Char(';')));
    }
    d19.NombreFichero = dir.filePath(QStringLiteral("R.Q19"));
    QString motivo;
    if (EscribirNorma19(d19, motivo)) (void)Registros(d19.NombreFichero, 162);
    else if (QFile::exists(d19.NombreFichero)) Hallazgo("norma 19 rechazada que deja fichero", motivo);
    // Norm 58, receipt by receipt.
    TDatosGenerales g;
    TCabeceraPresentador pr;
    TCabeceraOrdenante o;
    TRegistroDomicilio dom;
    InicializarNorma58(g, pr, o, dom);
    g.BaseDatos = QStringLiteral("E");
    g.NumeroRemesa = 1;
    pr.Fecha = o.Fecha = r.FechaCobro;
    pr.Nif = o.Nif = r.Acreedor.NIf;
    pr.Nombre = o.Nombre = r.Acreedor.Nombre;
    pr.CCC = o.CCC = d19.CCC;
    bool bien = CabeceraPresentadorNorma58(g, pr, dir.path() + QLatin1Char('/'), 0, QStringLiteral("Q58"), 1) &&
                CabeceraOrdenanteNorma58(o, 1);
    for (size_t i = 0; bien && i < r.Deudores.size(); ++i) {
        TIndividualObligatorio ind;
        InicializarIndividualNorma58(ind);
        ind.Codigo = int(i) + 1;
        ind.Nombre = r.Deudores[i].Nombre;
        ind.CCC = d19.Lineas[i].CCC;
        ind.Serie = QStringLiteral("A");
        ind.Importe = r.Deudores[i].Importe;
        ind.FechaVto = r.Deudores[i].FechaVto;
        bien = IndividualNorma58(o, pr, ind, 1);
    }
    bien = bien && TotalOrdenanteNorma58(1) && TotalGeneralNorma58(1);
    if (bien) (void)Registros(FicheroNorma58(), 162);
    return 0;
}

// The bytes are the saved listings file: loaded, saved and loaded again,
// the rows are the same.
int Informes(const uint8_t* d, size_t n) {
    const QString ruta = Carpeta() + QStringLiteral("/informes/VKTGESIF.VKT");
    const QString otra = Carpeta() + QStringLiteral("/informes/OTRAIF.VKT");
    QDir().mkpath(Carpeta() + QStringLiteral("/informes"));
    QFile::remove(otra);
    Escribir(ruta, Bytes(d, n));
    const auto filas = [](db::TTablaMemoria& t) {
        QStringList r;
        for (t.First(); !t.Eof(); t.Next()) {
            QStringList v;
            for (int i = 0; i < int(CamposInformesX().size()); ++i) v << t.Valor(i).toString();
            r << v.join(QLatin1Char('|'));
        }
        r.sort();
        return r;
    };
    try {
        auto a = CrearTablaInformes();
        LeerFicheroInformes(*a, ruta);
        GrabarFicheroInformes(*a, otra);
        auto b = CrearTablaInformes();
        LeerFicheroInformes(*b, otra);
        if (filas(*a) != filas(*b)) Hallazgo("los listados guardados no vuelven iguales", Texto(d, n));
    } catch (const db::ErrorBD&) {
    }
    return 0;
}

int Tienda(const uint8_t* d, size_t n) {
    // An answer of the shop: its error list, then the document read as the
    // records the program takes from it. Nothing is sent anywhere.
    const QByteArray b = Bytes(d, n);
    (void)shop::TPrestashopBase::GetErrores(b);
    shop::DocumentoXml x;
    if (!x.Cargar(b)) return 0;
    const shop::TPrestashopBase base(QStringLiteral("https://tienda.invalid"), QStringLiteral("K"), 1, true, false);
    (void)base.LeerXml<shop::TProductoPrestashop>(x, QStringLiteral("products"), QStringLiteral("product"));
    (void)base.LeerXml<shop::TPedidoPrestashop>(x, QStringLiteral("orders"), QStringLiteral("order"));
    (void)base.LeerXml<shop::TClienteDireccionPrestashop>(x, QStringLiteral("addresses"), QStringLiteral("address"));
    (void)base.LeerXml<shop::TCategoriaPrestashop>(x, QStringLiteral("categories"), QStringLiteral("category"));
    (void)x.Guardar();
    return 0;
}

int Escaner(const uint8_t* d, size_t n) {
    // What the scanning program wrote, as the program reads it back: a page
    // (or a failure) and a listing of devices. A page taken must be a whole
    // picture of the size it names.
    const QByteArray b = Bytes(d, n);
    const device::ResultadoEscaneo r = device::LeerSalidaEscaneo(b);
    if (r.Estado == device::EstadoEscaneo::Hecho &&
        (r.Imagen.isNull() || qint64(r.Imagen.width()) * r.Imagen.height() > qint64(b.size())))
        Hallazgo("una página sin su imagen entera", QString::number(b.size()));
    if (r.Estado != device::EstadoEscaneo::Hecho && !r.Imagen.isNull())
        Hallazgo("una imagen con un escaneo fallido", QString::number(b.size()));
    if (const auto lista = device::LeerSalidaListaEscaneres(b); lista && lista->size() > 1000)
        Hallazgo("más dispositivos de los que se leen", QString::number(lista->size()));
    return 0;
}

}  // namespace vkt::fuzz
