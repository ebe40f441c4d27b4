/*
 * Keeps a workbook in memory as a list of THojaCalculo sheets with one active sheet, and edits,
 * saves, shows and prints it. Callers count rows, columns and sheets from 1, while the sheets and
 * the list count from 0, so the methods convert on the way in. Cell methods work on the sheet
 * Hoja() returns and do nothing when there is none; changes raise cambios_, which SetVisible
 * consults to decide whether to save before opening the file on the desktop. Printing and preview
 * both go through Paginas, which lays the sheets out as a report document. Errors found here are
 * thrown as db::ErrorBD through Fallo.
 */
#include "platform/office/HojaCalc.h"

#include <QColor>
#include <QDate>
#include <QRegularExpression>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <cmath>

#include "platform/db/DataSet.h"
#include "platform/office/HojaCalculo.h"
#include "platform/office/LibroLectura.h"
#include "platform/os/Procesos.h"
#include "platform/os/Regional.h"
#include "platform/report/Lienzo.h"
#include "platform/report/VentanaPreview.h"

namespace vkt::office {

namespace {

[[noreturn]] void Fallo(const QString& t) { throw db::ErrorBD(t); }

// The desktop's program for the file; xdg-open's verdict is awaited so
// that a file no program took can be said where it is.
bool AbrirConXdg(const QString& fichero) { return os::AbrirEnEscritorio(QUrl::fromLocalFile(fichero), 3000); }

void ImprimirEnDefecto(const report::TDocumento& d) {
    const QString nombre = QPrinterInfo::defaultPrinterName();
    // Without a default printer but with others installed, the printer name is left unset and
    // QPrinter's own choice stands.
    if (nombre.isEmpty() && QPrinterInfo::availablePrinterNames().isEmpty())
        Fallo(QStringLiteral("No hay ninguna impresora instalada"));
    QPrinter p(QPrinter::HighResolution);
    if (!nombre.isEmpty()) p.setPrinterName(nombre);
    report::Imprimir(d, p);
}

void PrevisualizarModal(const report::TDocumento& d) {
    report::TVentanaPreview v(d);
    v.setWindowTitle(d.Titulo);
    // Printing from the preview takes the same route as Imprimir: the installed service if there
    // is one, otherwise the default printer.
    v.AlImprimir = [](const report::TDocumento& x) {
        const ServiciosHojaCalc& s = ServiciosHoja();
        s.Imprimir ? s.Imprimir(x) : ImprimirEnDefecto(x);
    };
    v.ActualizarBotones();
    v.exec();
}

// A number in plain notation: optional sign, digits, optional "." and decimals.
bool NumeroLlano(const QString& t, double& v) {
    static const QRegularExpression numero(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][-+]?\\d+)?$"));
    if (!numero.match(t).hasMatch()) return false;
    bool ok = false;
    v = t.toDouble(&ok);
    // A text can match the pattern and still be too large for a double, such as "1e999"; it is
    // then no number and SetCellText keeps it as text.
    return ok && std::isfinite(v);
}

// The number with the workstation's separators: fixed decimals, grouped
// thousands when asked.
QString NumeroVisible(double v, int decimales, bool miles) {
    // The digits are made from the absolute value and the sign is added last, so the grouping
    // never counts it. Negative decimales asks for the shortest text that reads back as the same
    // number.
    const os::TRegional& r = os::Regional();
    QString t = decimales >= 0 ? QString::number(std::abs(v), 'f', decimales)
                               : QString::number(std::abs(v), 'g', QLocale::FloatingPointShortest);
    // A result in exponent form is written again in plain digits, without decimals.
    if (t.contains(QLatin1Char('e'))) t = QString::number(std::abs(v), 'f', 0);
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    QString entera = punto < 0 ? t : t.left(punto);
    const QString parte = punto < 0 ? QString() : t.mid(punto + 1);
    // Going from right to left keeps the positions still to come valid: 1234567 becomes 1234.567
    // and then 1.234.567 when the separator is a point. Three digits or fewer get none.
    if (miles)
        for (qsizetype i = entera.size() - 3; i > 0; i -= 3) entera.insert(i, r.SeparadorMiles);
    QString s = entera;
    if (!parte.isEmpty()) s += r.SeparadorDecimal + parte;
    // True when only zeros and separators are shown, so that -0.001 with two decimals reads 0,00
    // and not -0,00.
    const bool cero = s.count(QLatin1Char('0')) + s.count(r.SeparadorMiles) + s.count(r.SeparadorDecimal) == s.size();
    return v < 0 && !cero ? QLatin1Char('-') + s : s;
}

// A cell reference ("B3", "$B$3") as row and column from 1.
bool LeerReferencia(const QString& r, int& fila, int& columna) {
    static const QRegularExpression celda(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?(\\d{1,7})$"));
    const auto m = celda.match(r.trimmed());
    if (!m.hasMatch()) return false;
    columna = 0;
    // Letters count in base 26 with A as 1 and no zero digit: "AB" is 1 * 26 + 2 = 28. The last
    // column allowed, 16384, is "XFD".
    for (const QChar c : m.captured(1).toUpper()) columna = columna * 26 + (c.unicode() - 'A' + 1);
    fila = m.captured(2).toInt();
    return fila >= 1 && fila <= 1048576 && columna >= 1 && columna <= 16384;
}

}  // namespace

ServiciosHojaCalc& ServiciosHoja() {
    // One set of hooks for the whole program, created at first use. A hook left empty makes the
    // methods below use their built-in way.
    static ServiciosHojaCalc s;
    return s;
}

// ---------------------------------------------------------------------------
// Life

THojaCalc::THojaCalc(TTipoHojaCalc MyTipo, bool MakeVisible) {
    // Both flavours are always at hand; the one asked for is taken.
    switch (MyTipo) {
    // No preference counts as Excel. The flavour does not change the file format; it decides
    // details such as where AddNewSheet inserts and which print methods work.
    case thcNone: case thcExcel: tipo_ = thcExcel; break;
    case thcOpenOffice: tipo_ = thcOpenOffice; break;
    default:
        tipo_ = thcError;
        Fallo(QString::fromUtf8(kSinOffice));
    }
    // A new book starts with one sheet, so that activa_ = 0 points at something from the
    // beginning.
    hojas_.push_back(std::make_unique<THojaCalculo>(QStringLiteral("Hoja1")));
    activa_ = 0;
    doc_ = true;
    // Nothing is on disk yet, so the first SetVisible has to write the file.
    cambios_ = true;
    if (MakeVisible) SetVisible(true);
}

THojaCalc::THojaCalc(const QString& Name, bool MakeVisible) : fichero_(Name) {
    tipo_ = QFileInfo(Name).suffix().toUpper() == QLatin1String("XLS") ? thcExcel : thcOpenOffice;
    TLibroLectura libro;
    libro.Abrir(Name);
    const QStringList nombres = libro.Hojas();
    for (int i = 0; i < nombres.size(); ++i) {
        auto h = std::make_unique<THojaCalculo>(nombres[i]);
        // The reader counts sheets, rows and columns from 1, hence the subtraction at each write
        // below.
        libro.Activar(i + 1);
        for (const auto& [pos, texto] : libro.Celdas()) {
            const auto [f, c] = pos;
            // The formula is asked for first and the number second; only a cell that is neither is
            // stored as text. In another order a formula could be frozen as its last result.
            const QString formula = libro.Formula(f, c);
            double v = 0;
            if (!formula.isEmpty())
                h->EscribirFormula(f - 1, c - 1, formula);
            else if (libro.Numero(f, c, v))
                h->Escribir(f - 1, c - 1, v);
            else
                h->Escribir(f - 1, c - 1, texto);
        }
        h->Proteger(libro.Protegida());
        hojas_.push_back(std::move(h));
    }
    // A file that yields no sheets still gets one, because activa_ = 0 needs an existing sheet.
    if (hojas_.empty()) hojas_.push_back(std::make_unique<THojaCalculo>(QStringLiteral("Hoja1")));
    activa_ = 0;
    doc_ = true;
    if (MakeVisible) SetVisible(true);
}

THojaCalc::~THojaCalc() = default;

// Drops the sheets without saving and leaves the file on disk alone. With doc_ false, later calls
// do nothing or return an empty result.
void THojaCalc::CloseDocument() {
    hojas_.clear();
    activa_ = -1;
    doc_ = false;
}

int THojaCalc::CountSheets() const { return doc_ ? int(hojas_.size()) : 0; }

// The sheet stays owned by hojas_. Inserting other sheets moves only the owning pointers, so the
// result remains valid until CloseDocument or the destructor.
THojaCalculo* THojaCalc::Hoja() const { return doc_ && activa_ >= 0 ? hojas_[size_t(activa_)].get() : nullptr; }

void THojaCalc::SetVisible(bool Value) {
    // Asking for the state already held does nothing, so a second SetVisible(true) neither saves
    // nor opens the file again.
    if (!doc_ || Value == visible_) return;
    if (Value) {
        if (fichero_.isEmpty()) {
            QTemporaryFile t(QDir::tempPath() + QStringLiteral("/HojaXXXXXX.xlsx"));
            // The desktop's program reads the file after this object is gone, so it must not be
            // removed with it.
            t.setAutoRemove(false);
            if (!t.open()) Fallo(QStringLiteral("No se puede crear el fichero de la hoja en ") + QDir::tempPath());
            fichero_ = t.fileName();
            // The temporary file exists but is empty; without this mark the test below could take
            // it as already saved.
            cambios_ = true;
        }
        if (cambios_ || !QFileInfo::exists(fichero_)) SaveDoc();
        const ServiciosHojaCalc& s = ServiciosHoja();
        const bool abierto = s.AbrirFichero ? s.AbrirFichero(fichero_) : AbrirConXdg(fichero_);
        if (!abierto) Fallo(QString::fromUtf8(kSinOffice));
    }
    // Reached only when the opening worked, so a failed attempt can be repeated. Passing false
    // merely clears the flag and closes no program.
    visible_ = Value;
}

// ---------------------------------------------------------------------------
// Files

bool THojaCalc::SaveDoc() {
    if (!doc_ || fichero_.isEmpty()) return false;
    // Checked before writing, so that a book opened from an .xls or .ods file is never overwritten
    // with .xlsx content under the old name.
    if (QFileInfo(fichero_).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        Fallo(QStringLiteral("La hoja solo se puede grabar como libro .xlsx: ") + fichero_);
    std::vector<const THojaCalculo*> hojas;
    for (const auto& h : hojas_) hojas.push_back(h.get());
    THojaCalculo::GuardarLibro(hojas, activa_, fichero_);
    // Cleared only after the book has been written; if GuardarLibro throws, the changes remain
    // pending.
    cambios_ = false;
    return true;
}

bool THojaCalc::SaveDocAs(const QString& Name, bool AsExcel97) {
    Q_UNUSED(AsExcel97);
    if (!doc_) return false;
    if (QFileInfo(Name).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) != 0)
        Fallo(QStringLiteral("La hoja solo se puede grabar como libro .xlsx: ") + Name);
    const QString anterior = fichero_;
    // SaveDoc writes to fichero_, so the new name is set first and the old one put back if saving
    // throws. The book never keeps a name it was not saved under.
    fichero_ = Name;
    try {
        return SaveDoc();
    } catch (...) {
        fichero_ = anterior;
        throw;
    }
}

QString THojaCalc::FileNameToUrl(const QString& Name) {
    QString r = Name;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return Name.left(8).toLower() == QLatin1String("file:///") ? r : QStringLiteral("file:///") + r;
}

// ---------------------------------------------------------------------------
// Sheets

QString THojaCalc::CleanSheetName(const QString& Name) const {
    // Each character not allowed in sheet names becomes "_", so "a/b" gives "a_b". A blank name
    // becomes "Plan" and the number of sheets, as in "Plan2", and the result is cut to the 31
    // characters spreadsheets allow.
    QString r = Name;
    for (const QChar c : QStringLiteral(":/\\?*[]\"")) r.replace(c, QLatin1Char('_'));
    if (r.trimmed().isEmpty()) r = QStringLiteral("Plan") + QString::number(CountSheets());
    return r.left(31);
}

THojaCalculo* THojaCalc::HojaDe(const QString& Nombre, bool Mayusculas) const {
    for (const auto& h : hojas_)
        if (h->Nombre().compare(Nombre, Mayusculas ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) return h.get();
    return nullptr;
}

void THojaCalc::Nombrar(THojaCalculo& hoja, const QString& Nombre, const THojaCalculo* excepto) const {
    // The name passes through a temporary sheet so that it is compared in the form a sheet would
    // hold. Case is ignored: "Ventas" and "VENTAS" clash. excepto lets a sheet change the case of
    // its own name.
    const THojaCalculo* otra = HojaDe(THojaCalculo(Nombre).Nombre(), false);
    if (otra && otra != excepto) Fallo(QStringLiteral("Ya existe una hoja con el nombre ") + Nombre);
    hoja.Renombrar(Nombre);
}

bool THojaCalc::ActivateSheetByIndex(int nIndex) {
    if (!doc_) return false;
    if (nIndex < 1) Fallo(QStringLiteral("Can not activate sheet #") + QString::number(nIndex));
    // Missing sheets are created up to the one asked for: with one sheet, index 3 adds "Nueva hoja
    // 2" and "Nueva hoja 3". Each is named before it joins the list, so a clash throws without
    // adding a sheet that has no proper name.
    while (CountSheets() < nIndex) {
        auto h = std::make_unique<THojaCalculo>(QStringLiteral("Hoja"));
        Nombrar(*h, CleanSheetName(QStringLiteral("Nueva hoja ") + QString::number(CountSheets() + 1)), nullptr);
        hojas_.push_back(std::move(h));
        cambios_ = true;
    }
    activa_ = nIndex - 1;
    return true;
}

bool THojaCalc::ActivateSheetByName(const QString& SheetName, bool CaseSensitive) {
    if (!doc_) return false;
    for (size_t i = 0; i < hojas_.size(); ++i)
        if (hojas_[i]->Nombre().compare(SheetName, CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
            activa_ = int(i);
            return true;
        }
    // An exact search that fails throws, whereas one that ignores case returns false. Either way
    // the active sheet stays as it was.
    if (CaseSensitive)
        Fallo(QStringLiteral("Sheet \"%1\" not present in the document.").arg(SheetName));
    return false;
}

QString THojaCalc::ActiveSheetName() const {
    const THojaCalculo* h = Hoja();
    return h ? h->Nombre() : QString();
}

void THojaCalc::SetActiveSheetName(const QString& Value) {
    THojaCalculo* h = Hoja();
    if (!h) return;
    Nombrar(*h, CleanSheetName(Value), h);
    cambios_ = true;
}

bool THojaCalc::IsActiveSheetProtected() const {
    const THojaCalculo* h = Hoja();
    return h && h->Protegida();
}

void THojaCalc::AddNewSheet(const QString& NewName) {
    const QString nombre = CleanSheetName(NewName);
    if (!doc_) return;
    auto h = std::make_unique<THojaCalculo>(QStringLiteral("Hoja"));
    Nombrar(*h, nombre, nullptr);
    // The OpenOffice flavour inserts after the first sheet, the other one right after the active
    // sheet. With three sheets and the last one active, the new sheet becomes the second or the
    // fourth. It is then the active one.
    const int donde = IsOpenOffice() ? std::min(1, CountSheets()) : activa_ + 1;
    hojas_.insert(hojas_.begin() + donde, std::move(h));
    activa_ = donde;
    cambios_ = true;
}

// ---------------------------------------------------------------------------
// Cells

void THojaCalc::SelectedCell(int row, int col) {
    if (THojaCalculo* h = Hoja()) h->Seleccionar(row - 1, col - 1);
}

namespace {

// A cell as shown (0-based position).
QString TextoCelda(const THojaCalculo& h, int f, int c) {
    const QVariant v = h.Valor(f, c);
    // Formulas leave here as they are, before any number or date format could be applied to them.
    if (!v.isValid() || h.EsFormula(f, c)) return v.toString();
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::LongLong) {
        const QString formato = h.Formato(f, c).FormatoNumero;
        // The prefix is 8 characters long and whatever follows it is appended as it stands: 1234.5
        // in the euro format of SendMoney reads "1.234,50 € " with Spanish separators.
        if (formato.startsWith(QLatin1String("#,##0.00"))) return NumeroVisible(v.toDouble(), 2, true) + formato.mid(8);
        return NumeroVisible(v.toDouble(), -1, false);
    }
    return v.toString();
}

}  // namespace

QString THojaCalc::GetCellText(int row, int col) const {
    const THojaCalculo* h = Hoja();
    return h ? TextoCelda(*h, row - 1, col - 1) : QString();
}

void THojaCalc::SetCellText(int row, int col, const QString& Txt) {
    THojaCalculo* h = Hoja();
    if (!h) return;
    double n = 0;
    // The order of the tests matters. A leading apostrophe forces text, so "'007" stays 007 while
    // "007" becomes the number 7. A lone "=" is text, and an empty text clears the cell.
    if (Txt.isEmpty())
        h->Vaciar(row - 1, col - 1);
    else if (Txt.startsWith(QLatin1Char('\'')))
        h->Escribir(row - 1, col - 1, Txt.mid(1));
    else if (Txt.startsWith(QLatin1Char('=')) && Txt.size() > 1)
        h->EscribirFormula(row - 1, col - 1, Txt);
    else if (NumeroLlano(Txt, n))
        h->Escribir(row - 1, col - 1, n);
    else
        h->Escribir(row - 1, col - 1, Txt);
    cambios_ = true;
}

QString THojaCalc::GetCellFormula(int row, int col) const {
    const THojaCalculo* h = Hoja();
    if (!h) return QString();
    const QVariant v = h->Valor(row - 1, col - 1);
    // Always with a decimal point and no grouping, whatever the workstation uses, so that
    // SetCellText can read the number back.
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', QLocale::FloatingPointShortest);
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

void THojaCalc::SetCellFormula(int row, int col, const QString& Txt) { SetCellText(row, col, Txt); }

// Splits "Ventas!B3:D9" into the index of the sheet Ventas, row 3 and column 2; only the first
// cell of a range counts. Without "!" the active sheet is meant. The sheet index is 0-based, the
// row and column count from 1.
void THojaCalc::Referencia(const QString& Range, int& hoja, int& fila, int& columna) {
    QString rango = Range;
    hoja = activa_;
    const qsizetype signo = rango.indexOf(QLatin1Char('!'));
    if (signo >= 0) {
        const QString nombre = rango.left(signo);
        // The search by name also activates the sheet it finds, so the active one is noted and
        // restored; resolving a reference must not move it.
        const int anterior = activa_;
        if (!ActivateSheetByName(nombre, false))
            Fallo(QStringLiteral("Sheet \"%1\" not present in the document.").arg(nombre));
        hoja = activa_;
        activa_ = anterior;
        rango = rango.mid(signo + 1, 999);
    }
    if (!LeerReferencia(rango.section(QLatin1Char(':'), 0, 0), fila, columna))
        Fallo(QStringLiteral("Referencia de celda no válida: ") + Range);
}

QString THojaCalc::GetCellTextByName(const QString& Range) {
    if (!doc_) return QString();
    int hoja = 0, fila = 0, columna = 0;
    Referencia(Range, hoja, fila, columna);
    // GetCellFormula reads the active sheet, so the one referred to is made active for the call.
    // The result is the unformatted content, not the text GetCellText shows.
    const int anterior = activa_;
    activa_ = hoja;
    const QString r = GetCellFormula(fila, columna);
    activa_ = anterior;
    return r;
}

void THojaCalc::SetCellTextByName(const QString& Range, const QString& Txt) {
    if (!doc_) return;
    int hoja = 0, fila = 0, columna = 0;
    Referencia(Range, hoja, fila, columna);
    const int anterior = activa_;
    activa_ = hoja;
    SetCellText(fila, columna, Txt);
    activa_ = anterior;
}

void THojaCalc::SendNumber(int row, int col, double v) {
    THojaCalculo* h = Hoja();
    if (!h) return;
    // Rounds the stored value itself to two decimals, halves away from zero: 3.14159 becomes
    // 314.159, then 314, then 3.14.
    h->Escribir(row - 1, col - 1, std::round(v * 100.0) / 100.0);
    cambios_ = true;
}

void THojaCalc::SendMoney(int row, int col, double v, bool MoneyLetter) {
    THojaCalculo* h = Hoja();
    if (!h) return;
    // The file keeps the neutral format; a Spanish office program shows it
    // as "#.##0,00".
    const bool euro = MoneyLetter && IsExcel();
    // Only the format limits the decimals here; unlike SendNumber, the value is stored unrounded.
    // Aspecto also marks the book as changed.
    Aspecto(row, col, [euro, this](TFormatoCelda& f) {
        f.FormatoNumero = euro ? QStringLiteral("#,##0.00 € ") : QStringLiteral("#,##0.00");
        if (IsExcel()) f.AlineacionH = TFormatoCelda::Horizontal::Derecha;
    });
    h->Escribir(row - 1, col - 1, v);
}

void THojaCalc::SendDate(int row, int col, int v) {
    THojaCalculo* h = Hoja();
    // 0 stands for no date and leaves the cell untouched, format included.
    if (!h || v == 0) return;
    // The date comes as yyyymmdd: 20240315 gives day 15, month 3, year 2024. One that does not
    // exist, such as 20240231, is written below as the text 31/02/2024.
    const int dia = v % 100, mes = v / 100 % 100, ano = v / 10000;
    const QDate fecha(ano, mes, dia);
    Aspecto(row, col, [](TFormatoCelda& f) { f.FormatoNumero = QStringLiteral("dd/mm/yyyy"); });
    if (fecha.isValid())
        h->Escribir(row - 1, col - 1, fecha);
    else
        h->Escribir(row - 1, col - 1, QStringLiteral("%1/%2/%3").arg(dia, 2, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0')).arg(ano));
}

void THojaCalc::Aspecto(int row, int col, const std::function<void(TFormatoCelda&)>& cambio) {
    THojaCalculo* h = Hoja();
    if (!h) return;
    // The present format is read, changed and written back whole, so that each call adds to the
    // earlier ones: Bold after FontColor keeps the colour.
    TFormatoCelda f = h->Formato(row - 1, col - 1);
    cambio(f);
    h->Formatear(row - 1, col - 1, f);
    cambios_ = true;
}

namespace {
// A colour of the user interface (red in the low byte) as 0xRRGGBB.
int ColorRgb(int c) { return (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF); }
}  // namespace

// Bold, Italic and Underline only switch their trait on; they have no argument to switch it off.
void THojaCalc::Bold(int row, int col) { Aspecto(row, col, [](TFormatoCelda& f) { f.Negrita = true; }); }
void THojaCalc::Italic(int row, int col) { Aspecto(row, col, [](TFormatoCelda& f) { f.Cursiva = true; }); }
void THojaCalc::Underline(int row, int col) { Aspecto(row, col, [](TFormatoCelda& f) { f.Subrayado = true; }); }
void THojaCalc::FontSize(int row, int col, int size) {
    Aspecto(row, col, [size](TFormatoCelda& f) { f.Tamano = size; });
}
// The colour arrives with red in the low byte and is stored with red in the high one: 0x204080
// becomes 0x804020.
void THojaCalc::FontColor(int row, int col, int color) {
    Aspecto(row, col, [color](TFormatoCelda& f) { f.ColorLetra = ColorRgb(color); });
}
void THojaCalc::BackgroundColor(int row, int col, int color) {
    Aspecto(row, col, [color](TFormatoCelda& f) { f.ColorFondo = ColorRgb(color); });
}
void THojaCalc::HorizontalAlignment(int row, int col, THorizontalAlignment Align) {
    using H = TFormatoCelda::Horizontal;
    // Any value other than left or centre counts as right.
    const H a = Align == halLeft ? H::Izquierda : Align == halCenter ? H::Centro : H::Derecha;
    Aspecto(row, col, [a](TFormatoCelda& f) { f.AlineacionH = a; });
}
void THojaCalc::VerticalAlignment(int row, int col, TVerticalAlignment Align) {
    using V = TFormatoCelda::Vertical;
    const V a = Align == valTop ? V::Arriba : Align == valCenter ? V::Centro : V::Abajo;
    Aspecto(row, col, [a](TFormatoCelda& f) { f.AlineacionV = a; });
}
void THojaCalc::ColumnWidth(int col, int width) {
    if (THojaCalculo* h = Hoja()) {
        h->AnchoColumna(col - 1, width);
        cambios_ = true;
    }
}

// ---------------------------------------------------------------------------
// Printing

report::TDocumento THojaCalc::Paginas(int Desde, int Hasta) const {
    // Lays out sheets Desde to Hasta, counted from 1 and limited to those that exist, on A4
    // portrait pages measured in millimetres.
    report::TDocumento d;
    d.Titulo = fichero_.isEmpty() ? ActiveSheetName() : QFileInfo(fichero_).fileName();
    if (!doc_) return d;
    // The margins leave 190 by 277 mm, and 277 / 5 gives 55 whole rows per page.
    constexpr double kMargen = 10, kAlto = 5, kMmPorCaracter = 2.1, kAnchoDefecto = 10;
    const double anchoUtil = 210 - 2 * kMargen, altoUtil = 297 - 2 * kMargen;
    const int filasPagina = int(altoUtil / kAlto);
    for (int i = std::max(1, Desde); i <= std::min(Hasta, CountSheets()); ++i) {
        const THojaCalculo& h = *hojas_[size_t(i - 1)];
        std::vector<double> ancho;
        // A column without a width of its own takes 10 characters, 21 mm. None is wider than the
        // page, so every column fits in some band.
        for (int c = 0; c < h.Columnas(); ++c)
            ancho.push_back(std::min(anchoUtil, (h.Ancho(c) > 0 ? h.Ancho(c) : kAnchoDefecto) * kMmPorCaracter));
        // The columns in bands as wide as the page, each band printed down.
        std::vector<std::pair<int, int>> bandas;
        for (int c = 0; c < h.Columnas();) {
            // Each band starts with one column and takes more while they fit: nine columns of 21
            // mm make 189 mm and a tenth would pass 190. Taking the first without a test
            // guarantees that the loop advances.
            int fin = c;
            double x = ancho[size_t(c)];
            while (fin + 1 < h.Columnas() && x + ancho[size_t(fin + 1)] <= anchoUtil) x += ancho[size_t(++fin)];
            bandas.emplace_back(c, fin);
            c = fin + 1;
        }
        // A sheet without columns gets a band that holds none; with the minimum of one row below
        // it still prints as one blank page.
        if (bandas.empty()) bandas.emplace_back(0, -1);
        for (const auto& [c0, c1] : bandas)
            for (int f0 = 0; f0 < std::max(1, h.Filas()); f0 += filasPagina) {
                // A band of 120 rows makes three pages, starting at rows 0, 55 and 110, before the
                // next band begins.
                report::TPagina p;
                p.Nombre = h.Nombre();
                for (int f = f0; f < std::min(h.Filas(), f0 + filasPagina); ++f) {
                    double x = kMargen;
                    for (int c = c0; c <= c1; ++c) {
                        const QString texto = TextoCelda(h, f, c);
                        if (!texto.isEmpty()) {
                            const TFormatoCelda a = h.Formato(f, c);
                            const QVariant v = h.Valor(f, c);
                            report::TElemento e;
                            e.X = x;
                            e.Y = kMargen + (f - f0) * kAlto;
                            e.Ancho = ancho[size_t(c)] - 0.5;
                            e.Alto = kAlto;
                            e.Texto = texto;
                            e.Grosor = 0;
                            e.Fuente.Tamano = a.Tamano > 0 ? a.Tamano : 9;
                            e.Fuente.Negrita = a.Negrita;
                            e.Fuente.Cursiva = a.Cursiva;
                            // A negative colour means none was set, and the element keeps its
                            // default.
                            if (a.ColorLetra >= 0) e.Color = QColor::fromRgb(QRgb(a.ColorLetra));
                            if (a.ColorFondo >= 0) e.Fondo = QColor::fromRgb(QRgb(a.ColorFondo));
                            // Without an explicit alignment, numbers and dates go to the right and
                            // texts and formulas to the left.
                            const bool numero = !h.EsFormula(f, c) && v.typeId() != QMetaType::QString;
                            using H = TFormatoCelda::Horizontal;
                            const H al = a.AlineacionH != H::General ? a.AlineacionH : numero ? H::Derecha : H::Izquierda;
                            e.Alin = al == H::Derecha  ? report::Alineacion::Derecha
                                     : al == H::Centro ? report::Alineacion::Centro
                                                       : report::Alineacion::Izquierda;
                            p.Elementos.push_back(std::move(e));
                        }
                        // Empty cells advance the position too, otherwise the cells after them
                        // would slide out of their column.
                        x += ancho[size_t(c)];
                    }
                }
                d.Paginas.push_back(std::move(p));
            }
    }
    return d;
}

void THojaCalc::Imprimir(int Desde, int Hasta) {
    const report::TDocumento d = Paginas(Desde, Hasta);
    const ServiciosHojaCalc& s = ServiciosHoja();
    s.Imprimir ? s.Imprimir(d) : ImprimirEnDefecto(d);
}

bool THojaCalc::PrintDoc() {
    if (!doc_) return false;
    Imprimir(1, CountSheets());
    return true;
}

void THojaCalc::ShowPrintPreview() {
    if (!doc_) return;
    const report::TDocumento d = Paginas(1, CountSheets());
    const ServiciosHojaCalc& s = ServiciosHoja();
    s.Previsualizar ? s.Previsualizar(d) : PrevisualizarModal(d);
}

bool THojaCalc::PrintActiveSheet() {
    if (!doc_) return false;
    if (IsOpenOffice()) Fallo(QStringLiteral("Function \"PrintActiveSheet\" still not working in OpenOffice!"));
    Imprimir(activa_ + 1, activa_ + 1);
    return true;
}

bool THojaCalc::PrintSheetsUntil(const QString& LastSheetName) {
    if (!doc_) return false;
    if (IsOpenOffice()) Fallo(QStringLiteral("Function \"PrintSheetsUntil\" not working in OpenOffice!"));
    int n = 0;
    // Looks for the named sheet from the second on and prints those before it: with A, B and C,
    // asking for "C" gives n = 2 and prints A and B. The search moves activa_ as it goes, and
    // after a match the last printed sheet is left active.
    for (int i = 2; i <= CountSheets() && n == 0; ++i) {
        activa_ = i - 1;
        if (hojas_[size_t(i - 1)]->Nombre().compare(LastSheetName, Qt::CaseInsensitive) == 0) n = i - 1;
    }
    if (n == 0) return false;
    activa_ = n - 1;
    Imprimir(1, n);
    return true;
}

}  // namespace vkt::office
