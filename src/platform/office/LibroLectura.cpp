/*
 * Reads the texts, numbers and formulas of .xlsx, .ods and .xls books, one sheet at a time. Abrir
 * lists the sheet names and keeps in Datos what the sheets need later; Activar, which must follow
 * it, fills the maps that Celda, Numero and Formula look up by row and column from 1. The first
 * two formats are unzipped and parsed here, while .xls goes through a separate program whose
 * output LeerSalidaXls decodes. Input past the size limits ends in db::ErrorBD through Ilegible.
 */
#include "platform/office/LibroLectura.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <libxml/xmlreader.h>
#include <zip.h>

#include "platform/db/DataSet.h"
#include "platform/office/CanalXls.h"
#include "platform/os/ProgramaHijo.h"
#include "platform/os/Procesos.h"

namespace vkt::office {

namespace {

// Gives the fewest digits that read back as the same double, so 0.1 stays "0.1" and does not grow
// a tail of binary rounding.
QString TextoNumero(double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); }

// What a workbook may make the reader hold: the sheet size and the longest
// cell text of the formats, the cells of one sheet that hold something, and
// the largest part of an archive. A file past any of them is refused.
constexpr int kFilas = 1048576, kColumnas = 16384;
// Compared with QString::size, so it counts UTF-16 units, not bytes.
constexpr qsizetype kTextoCelda = 32767;
// For .xlsx, texts and formulas count separately, so a cell with both counts twice; for .ods a
// laid out cell counts once.
constexpr qsizetype kCeldasHoja = 2000000;
// 256 MiB. The output of the .xls reader program is held to the same bound.
constexpr zip_uint64_t kEntrada = zip_uint64_t(256) << 20;

[[noreturn]] void Ilegible() { throw db::ErrorBD(QStringLiteral("El libro no se puede leer")); }

// The column (from 1) and row (from 1) of a cell reference ("BC12"); false
// for a text that is no reference. A reference past the sheet size is no
// cell of any book: the book is refused.
bool Referencia(const QString& r, int& fila, int& columna) {
    // Letters are digits in base 26 without a zero: in "BC12", B gives 2 and C gives 2 * 26 + 3 =
    // 55, so column 55, row 12. The limit is tested after each letter, so a long run of letters
    // cannot overflow the int.
    columna = 0;
    int i = 0;
    for (; i < r.size() && r[i].isLetter(); ++i) {
        const char16_t u = r[i].toUpper().unicode();
        // isLetter also accepts letters outside A to Z; those make the text no reference.
        if (u < u'A' || u > u'Z') return false;
        columna = columna * 26 + (u - u'A' + 1);
        if (columna > kColumnas) Ilegible();
    }
    bool ok = false;
    const qlonglong f = r.mid(i).toLongLong(&ok);
    if (ok && f > kFilas) Ilegible();
    fila = int(f);
    return ok && columna > 0 && fila > 0;
}

// A streaming XML reader over a buffer in memory.
// The reader keeps its own reference to the buffer, which so lives as long
// as the parse.
class Xml {
public:
    // Takes the buffer by value and parses it in place. XML_PARSE_NONET keeps the parser from
    // fetching anything over the network. The cast to int holds because Entrada returns at most
    // 256 MiB.
    explicit Xml(QByteArray datos)
        : datos_(std::move(datos)),
          r_(xmlReaderForMemory(datos_.constData(), int(datos_.size()), nullptr, nullptr, XML_PARSE_NONET)) {
        if (!r_) Ilegible();
    }
    ~Xml() { xmlFreeTextReader(r_); }
    // A copy would free the same reader twice.
    Xml(const Xml&) = delete;
    Xml& operator=(const Xml&) = delete;
    // The next node; false at the end.
    bool Leer() {
        const int r = xmlTextReaderRead(r_);
        // A negative result is malformed XML; it must not pass for the end, or a damaged sheet
        // would look like a short one.
        if (r < 0) Ilegible();
        return r == 1;
    }
    // Names are compared without their prefix, so "table" matches table:table whatever prefix the
    // document chose.
    bool Inicio(const char* nombre) const { return Tipo() == XML_READER_TYPE_ELEMENT && Nombre() == nombre; }
    bool Fin(const char* nombre) const { return Tipo() == XML_READER_TYPE_END_ELEMENT && Nombre() == nombre; }
    // An element written as <v/> yields no end node. Every loop that waits for an end tag has to
    // ask this first, or it would read on into the following elements.
    bool Vacio() const { return xmlTextReaderIsEmptyElement(r_) == 1; }
    int Tipo() const { return xmlTextReaderNodeType(r_); }
    QByteArray Nombre() const {
        const xmlChar* n = xmlTextReaderConstLocalName(r_);
        return n ? QByteArray(reinterpret_cast<const char*>(n)) : QByteArray();
    }
    // Tries the plain name first, then any prefix. A missing attribute gives a null string, which
    // isEmpty treats like an empty one.
    QString Atributo(const char* nombre) const {
        xmlChar* v = xmlTextReaderGetAttribute(r_, reinterpret_cast<const xmlChar*>(nombre));
        if (!v) {
            // Attributes in a namespace (r:id) by their local name.
            for (int ok = xmlTextReaderMoveToFirstAttribute(r_); ok == 1; ok = xmlTextReaderMoveToNextAttribute(r_))
                if (Nombre() == nombre) {
                    const QString t = Valor();
                    // The cursor must return from the attribute to its element, since Tipo, Nombre
                    // and Vacio answer for wherever it stands.
                    xmlTextReaderMoveToElement(r_);
                    return t;
                }
            xmlTextReaderMoveToElement(r_);
            return QString();
        }
        // libxml2 hands over this copy, so it is freed here; the pointer used in Valor stays the
        // reader's own and is not freed.
        const QString t = QString::fromUtf8(reinterpret_cast<const char*>(v));
        xmlFree(v);
        return t;
    }
    QString Valor() const {
        const xmlChar* v = xmlTextReaderConstValue(r_);
        return v ? QString::fromUtf8(reinterpret_cast<const char*>(v)) : QString();
    }
    // The text inside the current element up to its end tag named Fin; a
    // text longer than a cell holds refuses the book.
    QString TextoHasta(const char* fin) {
        // Leaves the reader on the end tag, or on the element itself when that is empty, so the
        // caller's next Leer moves past it.
        QString t;
        if (Vacio()) return t;
        while (Leer() && !Fin(fin))
            if (Tipo() == XML_READER_TYPE_TEXT || Tipo() == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
                t += Valor();
                // Tested after each piece, so an overlong text stops the parse early and is not
                // first gathered whole.
                if (t.size() > kTextoCelda) Ilegible();
            }
        return t;
    }

private:
    // Must stay declared before r_: members are initialised in this order, and r_ is built on the
    // bytes held here.
    QByteArray datos_;
    xmlTextReaderPtr r_;
};

}  // namespace

namespace {

// One setting for the whole process, shared by all books, as is the time limit below.
QString& ProgramaXls() {
    static QString p;
    return p;
}
int& SegundosXls() {
    static int s = 20;
    return s;
}

// The reader program: the one set, else vktxls beside the running program,
// else where the build put it.
QString LectorXlsEnUso() {
#ifdef VKT_LECTOR_XLS
    return os::ProgramaHijo(ProgramaXls(), QStringLiteral("vktxls"), QStringLiteral(VKT_LECTOR_XLS));
#else
    return os::ProgramaHijo(ProgramaXls(), QStringLiteral("vktxls"), QString());
#endif
}

// Runs the reader program with Argumentos (an argument vector: no shell) and
// returns what it wrote, read in steps up to the largest output a book may
// give. Its clean refusals throw NoEsLibro or HojaIlegible; a crash, a
// timeout, too much output or no program at all refuse the book.
QByteArray LectorXls(const QStringList& Argumentos, const QString& NoEsLibro, const QString& HojaIlegible) {
    QProcess p;
    // With no input the program cannot wait for any, and its error messages are dropped; only
    // standard output carries data.
    p.setStandardInputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    // A reader that hangs in the library must still end on SIGTERM.
    os::PrepararHijo(p);
    p.start(LectorXlsEnUso(), Argumentos, QIODevice::ReadOnly);
    if (!p.waitForStarted(10000)) Ilegible();
    // The time allowed counts from here, after the start, which has its own limit of 10 seconds.
    const QDeadlineTimer plazo(qint64(SegundosXls()) * 1000);
    QByteArray salida;
    // Runs after each wait, so the size is tested while the output grows. The killed program is
    // waited for before throwing, so that p is not destroyed with it still running.
    auto recoger = [&] {
        salida += p.readAllStandardOutput();
        if (zip_uint64_t(salida.size()) > kEntrada) {
            p.kill();
            p.waitForFinished(5000);
            Ilegible();
        }
    };
    while (p.state() != QProcess::NotRunning) {
        if (plazo.hasExpired()) {
            p.kill();
            p.waitForFinished(5000);
            Ilegible();
        }
        // Waits at most a second at a time, so that the end of the program and the deadline are
        // looked at again even when no output comes.
        p.waitForReadyRead(int(std::min<qint64>(plazo.remainingTime(), 1000)));
        recoger();
    }
    // Output that arrived just before the program ended may still be in the buffer.
    recoger();
    // The exit code means something only after a normal exit, so a crash is ruled out before the
    // codes are compared.
    if (p.exitStatus() != QProcess::NormalExit) Ilegible();
    if (p.exitCode() == canalxls::kNoEsLibro) throw db::ErrorBD(NoEsLibro);
    if (p.exitCode() == canalxls::kHojaIlegible) throw db::ErrorBD(HojaIlegible);
    if (p.exitCode() != 0) Ilegible();
    return salida;
}

}  // namespace

void LeerSalidaXls(const QByteArray& Salida, QStringList* Hojas, std::map<std::pair<int, int>, QString>* Celdas,
                   std::map<std::pair<int, int>, double>* Numeros) {
    // The header is compared without the null that ends the literal.
    const qsizetype cabecera = qsizetype(sizeof canalxls::kCabecera - 1);
    if (!Salida.startsWith(QByteArray(canalxls::kCabecera, cabecera))) Ilegible();
    const unsigned char* b = reinterpret_cast<const unsigned char*>(Salida.constData());
    const qsizetype n = Salida.size();
    qsizetype i = cabecera;
    auto entero = [&]() -> uint32_t {
        if (n - i < 4) Ilegible();
        // The lowest byte comes first whatever the machine: 01 02 00 00 is 1 + 2 * 256 = 513.
        const uint32_t v = uint32_t(b[i]) | uint32_t(b[i + 1]) << 8 | uint32_t(b[i + 2]) << 16 | uint32_t(b[i + 3]) << 24;
        i += 4;
        return v;
    };
    // A text of at most Tope characters (and so at most four bytes each).
    auto texto = [&](qsizetype Tope) {
        const uint32_t largo = entero();
        // The length is in bytes and is checked against the limit and against what is left before
        // anything is decoded: a sheet name of up to 1024 characters may take 4096 bytes. The
        // decoded characters are counted again below.
        if (largo > uint64_t(Tope) * 4 || qsizetype(largo) > n - i) Ilegible();
        const QString t = QString::fromUtf8(Salida.constData() + i, qsizetype(largo));
        i += qsizetype(largo);
        if (t.size() > Tope) Ilegible();
        return t;
    };
    auto celda = [&]() -> std::pair<int, int> {
        const uint32_t fila = entero(), columna = entero();
        // Tested while still unsigned, so a huge value cannot turn into a negative int.
        if (!Celdas || fila < 1 || fila > uint32_t(kFilas) || columna < 1 || columna > uint32_t(kColumnas)) Ilegible();
        return {int(fila), int(columna)};
    };
    auto guardar = [&](std::pair<int, int> c, const QString& t) {
        // Empty texts are never stored; a cell missing from the map and an empty one are the same
        // to Celda.
        if (t.isEmpty()) return;
        (*Celdas)[c] = t;
        if (qsizetype(Celdas->size()) > kCeldasHoja) Ilegible();
    };
    for (;;) {
        if (i >= n) Ilegible();  // no end mark: the reader stopped half way
        const char tipo = char(b[i++]);
        if (tipo == 'F') break;
        if (tipo == 'H') {
            if (!Hojas || Hojas->size() >= 65535) Ilegible();
            *Hojas << texto(1024);
        } else if (tipo == 'I') {
            const auto c = celda();
            // The same four bytes read as signed: FF FF FF FF is -1.
            const int32_t v = int32_t(entero());
            if (Numeros) (*Numeros)[c] = v;
            guardar(c, QString::number(v));
        } else if (tipo == 'D') {
            const auto c = celda();
            // The low half is read in a statement of its own because two calls of entero in one
            // expression could run in either order.
            const uint64_t bajo = entero();
            const uint64_t bits = bajo | uint64_t(entero()) << 32;
            double v;
            std::memcpy(&v, &bits, sizeof v);
            // Infinities and NaN are refused, so each number from this output is finite.
            if (!std::isfinite(v)) Ilegible();
            if (Numeros) (*Numeros)[c] = v;
            guardar(c, TextoNumero(v));
        } else if (tipo == 'T') {
            const auto c = celda();
            guardar(c, texto(kTextoCelda));
        } else {
            // The length of an unknown record cannot be known, so there is no way to skip it and
            // go on.
            Ilegible();
        }
    }
    // Bytes after the end mark refuse the book as well.
    if (i != n) Ilegible();
}

// An empty Programa restores the default search and the 20 seconds, whatever Segundos says; with a
// program set, 0 or less becomes 1 second.
void TLibroLectura::EstablecerLectorXls(const QString& Programa, int Segundos) {
    ProgramaXls() = Programa;
    SegundosXls() = Programa.isEmpty() ? 20 : std::max(1, Segundos);
}

// What Abrir leaves for Activar. Ods marks one format, a non-empty Xls another, and with neither
// the book is read as .xlsx through Zip and Rutas.
struct TLibroLectura::Datos {
    // .xlsx
    zip_t* Zip = nullptr;
    // Runs in step with hojas_: entry i is the part of sheet name i, so both must be added to
    // together.
    QStringList Rutas;         // the part of each sheet
    // Cells refer to these by position, so an empty string must keep its place too.
    QStringList Compartidos;   // the shared strings
    // .ods: its content part, all sheets in it
    bool Ods = false;
    // Kept whole because each Activar parses it again from the start.
    QByteArray Contenido;
    // .xls: the file, read again by the reader program for each sheet
    QString Xls;
    ~Datos() {
        // Closes the archive without writing anything back.
        if (Zip) zip_discard(Zip);
    }
    // An entry of the archive by name; empty when there is none. The size
    // the directory claims is only a bound: the entry is read in steps and
    // must come out exactly that long.
    QByteArray Entrada(const QString& nombre) const {
        zip_stat_t st;
        zip_stat_init(&st);
        const QByteArray n = nombre.toUtf8();
        if (zip_stat(Zip, n.constData(), 0, &st) != 0) return QByteArray();
        if (!(st.valid & ZIP_STAT_SIZE) || st.size > kEntrada) Ilegible();
        struct Cerrar {
            void operator()(zip_file_t* f) const { zip_fclose(f); }
        };
        // Owned by a unique_ptr so that the entry is closed when Ilegible throws in the loop
        // below.
        std::unique_ptr<zip_file_t, Cerrar> f(zip_fopen(Zip, n.constData(), 0));
        if (!f) Ilegible();
        QByteArray datos;
        // Reserves 1 MiB at most; a large claimed size costs no memory until the bytes really
        // come.
        datos.reserve(qsizetype(std::min<zip_uint64_t>(st.size, zip_uint64_t(1) << 20)));
        char trozo[65536];
        for (;;) {
            const zip_int64_t leidos = zip_fread(f.get(), trozo, sizeof trozo);
            if (leidos < 0) Ilegible();
            if (leidos == 0) break;
            // Tested before appending, so datos never grows past the stated size.
            if (zip_uint64_t(datos.size()) + zip_uint64_t(leidos) > st.size) Ilegible();
            datos.append(trozo, qsizetype(leidos));
        }
        if (zip_uint64_t(datos.size()) != st.size) Ilegible();
        return datos;
    }
};

TLibroLectura::TLibroLectura() = default;
// Defined after Datos because a unique_ptr can only destroy a type that is complete.
TLibroLectura::~TLibroLectura() = default;

void TLibroLectura::Abrir(const QString& Fichero) {
    // Replacing the old Datos closes the archive of the book opened before.
    d_ = std::make_unique<Datos>();
    hojas_.clear();
    celdas_.clear();
    const QString error = QStringLiteral("No se puede leer el libro %1").arg(Fichero);
    if (!QFileInfo(Fichero).isFile()) throw db::ErrorBD(error);
    const QByteArray ruta = QFile::encodeName(Fichero);
    // The extension alone picks the format. A name ending in ".xlsx" does not end in ".xls", so it
    // passes on, and anything that is not .ods either is read as .xlsx.
    if (Fichero.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) {
        // Without a sheet number only the list of sheets is wanted, so both refusals carry the
        // same message about the book.
        const QByteArray salida = LectorXls({Fichero}, error, error);
        try {
            LeerSalidaXls(salida, &hojas_, nullptr, nullptr);
        } catch (const db::ErrorBD&) {
            // Names decoded before the fault are already in the list and must go.
            hojas_.clear();
            throw;
        }
        d_->Xls = Fichero;
        return;
    }
    int codigo = 0;
    d_->Zip = zip_open(ruta.constData(), ZIP_RDONLY, &codigo);
    if (!d_->Zip) throw db::ErrorBD(error);
    if (Fichero.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive)) {
        d_->Ods = true;
        d_->Contenido = d_->Entrada(QStringLiteral("content.xml"));
        if (d_->Contenido.isEmpty()) throw db::ErrorBD(error);
        Xml x(d_->Contenido);
        int tablas = 0;  // depth of tables: a table inside a cell is no sheet
        while (x.Leer()) {
            if (x.Inicio("table")) {
                if (tablas == 0) hojas_ << x.Atributo("name");
                // An empty table has no end tag to bring the depth down again, so it must not
                // raise it.
                if (!x.Vacio()) ++tablas;
            } else if (x.Fin("table")) {
                --tablas;
            }
        }
        return;
    }
    // The sheets in workbook order and the part each relation names.
    QHash<QString, QString> destinos;
    {
        Xml x(d_->Entrada(QStringLiteral("xl/_rels/workbook.xml.rels")));
        while (x.Leer())
            if (x.Inicio("Relationship")) destinos.insert(x.Atributo("Id"), x.Atributo("Target"));
    }
    const QByteArray libro = d_->Entrada(QStringLiteral("xl/workbook.xml"));
    if (libro.isEmpty()) throw db::ErrorBD(error);
    Xml x(libro);
    while (x.Leer())
        if (x.Inicio("sheet")) {
            // Targets are relative to xl/ unless they begin with a slash: "worksheets/sheet1.xml"
            // and "/xl/worksheets/sheet1.xml" both become "xl/worksheets/sheet1.xml". An id
            // without a relation gives just "xl/", and the failure comes when that sheet is
            // activated.
            QString destino = destinos.value(x.Atributo("id"));
            destino = destino.startsWith('/') ? destino.mid(1) : QStringLiteral("xl/") + destino;
            hojas_ << x.Atributo("name");
            d_->Rutas << destino;
        }
    // Optional: a book may hold no shared strings at all.
    const QByteArray compartidos = d_->Entrada(QStringLiteral("xl/sharedStrings.xml"));
    if (!compartidos.isEmpty()) {
        Xml s(compartidos);
        QString actual;
        bool dentro = false;
        while (s.Leer()) {
            if (s.Inicio("si")) {
                actual.clear();
                dentro = true;
                if (s.Vacio()) {
                    d_->Compartidos << QString();
                    dentro = false;
                }
            } else if (s.Inicio("rPh")) {
                while (s.Leer() && !s.Fin("rPh")) {}  // phonetic runs are not part of the text
            } else if (dentro && s.Inicio("t")) {
                // A formatted text comes in several runs, each with its own t: "Uni" and "dad"
                // join into "Unidad". TextoHasta limits one run, the test below their sum.
                actual += s.TextoHasta("t");
                if (actual.size() > kTextoCelda) Ilegible();
            } else if (s.Fin("si")) {
                d_->Compartidos << actual;
                dentro = false;
            }
        }
    }
}

// Sheets count from 1. The previous sheet is emptied before the number is checked, so asking for a
// sheet that does not exist leaves none of the old cells behind.
void TLibroLectura::Activar(int Hoja) {
    celdas_.clear();
    numeros_.clear();
    formulas_.clear();
    protegida_ = false;
    if (!d_ || Hoja < 1 || Hoja > hojas_.size())
        throw db::ErrorBD(QStringLiteral("La hoja %1 no existe en el libro").arg(Hoja));
    if (d_->Ods) {
        ActivarOds(Hoja);
        return;
    }
    if (!d_->Xls.isEmpty()) {
        const QString error = QStringLiteral("La hoja %1 no se puede leer").arg(Hoja);
        const QByteArray salida =
            LectorXls({d_->Xls, QString::number(Hoja)}, QStringLiteral("No se puede leer el libro %1").arg(d_->Xls), error);
        try {
            // This output carries texts and numbers only, so for .xls formulas_ stays empty and
            // protegida_ false.
            LeerSalidaXls(salida, nullptr, &celdas_, &numeros_);
        } catch (const db::ErrorBD&) {
            // Drops the cells decoded before the fault, so half a sheet is never left to be read.
            celdas_.clear();
            numeros_.clear();
            throw;
        }
        return;
    }
    const QByteArray hoja = d_->Entrada(d_->Rutas[Hoja - 1]);
    if (hoja.isEmpty()) throw db::ErrorBD(QStringLiteral("La hoja %1 no se puede leer").arg(Hoja));
    Xml x(hoja);
    while (x.Leer()) {
        if (x.Inicio("sheetProtection")) {
            const QString t = x.Atributo("sheet");
            protegida_ = t == QLatin1String("1") || t == QLatin1String("true");
        }
        if (!x.Inicio("c")) continue;
        int fila = 0, columna = 0;
        // The attributes are taken now, because reading the children moves the reader off the
        // cell.
        const bool ref = Referencia(x.Atributo("r"), fila, columna);
        const QString tipo = x.Atributo("t");
        QString valor, enLinea, formula;
        // A cell with a format but no content is often written as an empty element; waiting for
        // its end tag would swallow the next cell.
        if (!x.Vacio())
            while (x.Leer() && !x.Fin("c")) {
                if (x.Inicio("v")) valor = x.TextoHasta("v");
                else if (x.Inicio("t")) {
                enLinea += x.TextoHasta("t");
                if (enLinea.size() > kTextoCelda) Ilegible();
            }
                else if (x.Inicio("f")) formula = x.TextoHasta("f");
            }
        // A cell without a usable reference is dropped only after its children have been read, so
        // the outer loop goes on from its end tag.
        if (!ref) continue;
        if (!formula.isEmpty()) formulas_[{fila, columna}] = QLatin1Char('=') + formula;
        QString t;
        if (tipo == "s") {
            bool ok = false;
            const int i = valor.toInt(&ok);
            // The value is a position in the shared strings; one that is no number or out of range
            // leaves the cell empty.
            if (ok && i >= 0 && i < d_->Compartidos.size()) t = d_->Compartidos[i];
        } else if (tipo == "inlineStr") {
            t = enLinea;
        } else if (tipo == "str" || tipo == "e" || tipo == "b") {
            // Results of text formulas, error codes and booleans stay as written ("1" or "0" for a
            // boolean) and are not entered as numbers.
            t = valor;
        } else {
            // Without a type the value is a number: "1.50" gives the text "1.5" and the number
            // 1.5. A date stored as a number comes out as that serial number, since the cell's
            // format is not looked at. A value that does not parse is kept as text.
            bool ok = false;
            const double v = valor.toDouble(&ok);
            t = ok ? TextoNumero(v) : valor;
            if (ok) numeros_[{fila, columna}] = v;
        }
        if (!t.isEmpty()) celdas_[{fila, columna}] = t;
        if (qsizetype(celdas_.size() + formulas_.size()) > kCeldasHoja) Ilegible();
    }
}

namespace {

// A formula as the OpenDocument format stores it ("of:=SUM([.A1:.A3];[Hoja2.B1])")
// in the notation of the other formats ("=SUM(A1:A3,Hoja2!B1)").
QString FormulaOds(const QString& f) {
    QString t = f;
    // A prefix is cut only when a colon stands right before the first equals sign: "of:=A" becomes
    // "=A", while in "A=B" the text before the sign is kept and "=" is put in front.
    const qsizetype igual = t.indexOf(QLatin1Char('='));
    if (igual > 0 && t.left(igual).endsWith(QLatin1Char(':'))) t = t.mid(igual);
    if (!t.startsWith(QLatin1Char('='))) t.prepend(QLatin1Char('='));
    QString r;
    bool comillas = false;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        // Inside quotes nothing is translated, so the semicolon in "a;b" survives. A doubled quote
        // toggles twice and leaves the state as it was.
        if (c == QLatin1Char('"')) comillas = !comillas;
        if (comillas) {
            r += c;
            continue;
        }
        if (c == QLatin1Char(';')) {
            r += QLatin1Char(',');
        } else if (c == QLatin1Char('[')) {
            const qsizetype fin = t.indexOf(QLatin1Char(']'), i);
            if (fin < 0) {
                r += t.mid(i);
                break;
            }
            // Each end of a range is translated alone: [Hoja2.A1:.B2] splits into "Hoja2.A1" and
            // ".B2" and gives Hoja2!A1:B2.
            QStringList partes = t.mid(i + 1, fin - i - 1).split(QLatin1Char(':'));
            for (QString& p : partes) {
                // The last dot parts sheet and cell, so a sheet name may contain dots itself. Only
                // the dollar before the sheet goes: $Hoja2.$A$1 becomes Hoja2!$A$1.
                const qsizetype punto = p.lastIndexOf(QLatin1Char('.'));
                QString hoja = punto >= 0 ? p.left(punto) : QString();
                if (hoja.startsWith(QLatin1Char('$'))) hoja = hoja.mid(1);
                p = (hoja.isEmpty() ? QString() : hoja + QLatin1Char('!')) + p.mid(punto + 1);
            }
            r += partes.join(QLatin1Char(':'));
            // Stands on the closing bracket; the loop's increment steps past it.
            i = fin;
        } else {
            r += c;
        }
    }
    return r;
}

}  // namespace

// Works in two stages on one reader: the first loop stops at the start of the wanted sheet, and
// the second reads its rows from that very place up to the matching end tag.
void TLibroLectura::ActivarOds(int Hoja) {
    Xml x(d_->Contenido);
    int tabla = 0, profundidad = 0;
    while (x.Leer()) {
        if (x.Inicio("table")) {
            // Counts tables at the outermost depth only, as Abrir does, so the numbers agree with
            // the list of names.
            if (profundidad == 0) ++tabla;
            if (!x.Vacio()) ++profundidad;
            if (tabla == Hoja && profundidad == 1) {
                protegida_ = x.Atributo("protected") == QLatin1String("true");
                break;
            }
        } else if (x.Fin("table")) {
            --profundidad;
        }
    }
    if (tabla != Hoja) throw db::ErrorBD(QStringLiteral("La hoja %1 no se puede leer").arg(Hoja));
    int fila = 1;
    profundidad = 1;
    // A repeat count, at most Tope (any larger one is cut there: nothing
    // past the sheet's edge is read).
    auto repeticiones = [&x](const char* atributo, qlonglong Tope) {
        // A missing or unreadable count converts to 0 and is raised to 1.
        const qlonglong n = x.Atributo(atributo).toLongLong();
        return int(std::clamp<qlonglong>(n, 1, Tope));
    };
    // The cells kept so far: repeated rows and cells are counted before
    // they are laid out, so a few bytes cannot ask for millions of cells.
    qsizetype guardadas = 0;
    // Rows are found by name at any nesting, so those inside groups or header blocks are read too;
    // only the depth of tables decides whether they belong to this sheet.
    while (x.Leer()) {
        if (x.Inicio("table")) {
            if (!x.Vacio()) ++profundidad;
            continue;
        }
        if (x.Fin("table") && --profundidad == 0) break;
        if (profundidad != 1 || !x.Inicio("table-row")) continue;
        const int filas = repeticiones("number-rows-repeated", kFilas);
        // A run of equal cells is held once with its repeat count, so a row's full size is known
        // before any cell is stored.
        struct Leida {
            int Columna, Veces;
            QString Texto, Formula;
            bool Numero;
            double Valor;
        };
        std::vector<Leida> leidas;
        int columna = 1;
        if (!x.Vacio())
            while (x.Leer() && !x.Fin("table-row")) {
                // Cells hidden under a merged one still take up columns; skipping them would shift
                // the rest of the row to the left.
                if (!x.Inicio("table-cell") && !x.Inicio("covered-table-cell")) continue;
                const int veces = repeticiones("number-columns-repeated", kColumnas);
                const QString tipo = x.Atributo("value-type");
                const QString formula = x.Atributo("formula");
                Leida l{columna, veces, QString(), formula.isEmpty() ? QString() : FormulaOds(formula), false, 0};
                // Only these types enter numeros_. Dates and times keep the text of their
                // attribute, so Numero answers false for them.
                if (tipo == "float" || tipo == "percentage" || tipo == "currency") {
                    bool ok = false;
                    l.Valor = x.Atributo("value").toDouble(&ok);
                    l.Numero = ok;
                    if (ok) l.Texto = TextoNumero(l.Valor);
                } else if (tipo == "date") {
                    l.Texto = x.Atributo("date-value");
                } else if (tipo == "time") {
                    l.Texto = x.Atributo("time-value");
                } else if (tipo == "boolean") {
                    l.Texto = x.Atributo("boolean-value");
                }
                // The paragraphs of the cell, for texts (and as the text of a
                // value without its own).
                QString parrafos;
                // Counts paragraphs so that a line break goes between them and not before the
                // first: "a" and "b" give "a", a break, "b".
                int p = 0;
                if (!x.Vacio())
                    while (x.Leer() && !x.Fin("table-cell") && !x.Fin("covered-table-cell")) {
                        if (x.Inicio("p")) {
                            if (p++ > 0) parrafos += QLatin1Char('\n');
                        } else if (x.Inicio("s")) {
                            // Cut at one past the cell limit, so an oversized count still fails
                            // the next test and is not quietly shortened to a length that fits.
                            const int blancos = repeticiones("c", kTextoCelda + 1);
                            if (parrafos.size() + blancos > kTextoCelda) Ilegible();
                            parrafos += QString(blancos, QLatin1Char(' '));
                        } else if (x.Inicio("tab")) {
                            parrafos += QLatin1Char('\t');
                        } else if (x.Inicio("line-break")) {
                            parrafos += QLatin1Char('\n');
                        } else if (x.Inicio("annotation")) {
                            while (x.Leer() && !x.Fin("annotation")) {}  // a comment is not the cell's text
                        } else if (x.Tipo() == XML_READER_TYPE_TEXT ||
                                   x.Tipo() == XML_READER_TYPE_SIGNIFICANT_WHITESPACE) {
                            parrafos += x.Valor();
                        }
                        if (parrafos.size() > kTextoCelda) Ilegible();
                    }
                if (l.Texto.isEmpty()) l.Texto = parrafos;
                // An empty cell is not kept, but the column still advances: after three empty
                // cells the next one lands in column 4.
                if (!l.Texto.isEmpty() || !l.Formula.isEmpty()) leidas.push_back(l);
                // Stops one past the last column, where the clipped width of later cells is 0.
                columna = std::min(kColumnas + 1, columna + veces);
            }
        // The end is exclusive. A row with nothing in it lays out no cells, however often it is
        // repeated, and only moves fila on.
        const int hasta = leidas.empty() ? fila : std::min(kFilas + 1, fila + filas);
        qsizetype porFila = 0;
        for (const Leida& l : leidas)
            porFila += std::min(kColumnas + 1, l.Columna + l.Veces) - l.Columna;
        // Checked for the whole block before storing it. With 3 cells a row and nothing kept yet,
        // 2000000 / 3 allows 666666 rows, so a row repeated a million times is refused at once.
        if (porFila > 0 && qsizetype(hasta - fila) > (kCeldasHoja - guardadas) / porFila) Ilegible();
        guardadas += porFila * (hasta - fila);
        for (int f = fila; f < hasta; ++f)
            for (const Leida& l : leidas)
                for (int c = l.Columna; c < std::min(kColumnas + 1, l.Columna + l.Veces); ++c) {
                    if (!l.Texto.isEmpty()) celdas_[{f, c}] = l.Texto;
                    if (l.Numero) numeros_[{f, c}] = l.Valor;
                    if (!l.Formula.isEmpty()) formulas_[{f, c}] = l.Formula;
                }
        // Once past the last row it stays at kFilas + 1, so any later row gives an empty range
        // above.
        fila = int(std::min<qlonglong>(kFilas + 1, qlonglong(fila) + filas));
    }
}

// Valor is written only when the answer is true. A text cell that merely looks like a number gives
// false.
bool TLibroLectura::Numero(int Fila, int Columna, double& Valor) const {
    const auto i = numeros_.find({Fila, Columna});
    if (i == numeros_.end()) return false;
    Valor = i->second;
    return true;
}

// The formula begins with "=" for .xlsx and .ods alike; empty when none was stored.
QString TLibroLectura::Formula(int Fila, int Columna) const {
    const auto i = formulas_.find({Fila, Columna});
    return i == formulas_.end() ? QString() : i->second;
}

// Uses find and not the index operator, so asking for an empty cell does not add it to the map.
QString TLibroLectura::Celda(int Fila, int Columna) const {
    const auto i = celdas_.find({Fila, Columna});
    return i == celdas_.end() ? QString() : i->second;
}

}  // namespace vkt::office
