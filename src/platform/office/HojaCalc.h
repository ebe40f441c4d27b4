#pragma once
// THojaCalc, the spreadsheet object the rest of the program writes listings
// and tables through. One object holds one workbook and one active sheet;
// cells are addressed by row and column from 1. The workbook lives in
// memory: it is written as .xlsx when saved, read from .xlsx, .ods or .xls
// when opened, printed and previewed through the report layer, and shown to
// the user by opening its file with the desktop's program for it.
//
// Two flavours are kept for the callers that tell them apart (Tipo): the
// "Excel" one and the "OpenOffice" one. Both write the same file; they differ
// only where the callers see it (a new sheet's place, the printing of single
// sheets, the currency sign of SendMoney).
//
// Colours are the user interface's colour values: red in the low byte
// (0xFF0000 is blue, 255 red).
//
// Every operation on the document does nothing and gives false, 0 or an
// empty text once the document is closed. Failures are ErrorBD with the
// message text.
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace vkt::report {
struct TDocumento;
}

namespace vkt::office {

class THojaCalculo;
struct TFormatoCelda;

enum TTipoHojaCalc { thcError, thcNone, thcExcel, thcOpenOffice };
enum THorizontalAlignment { halLeft, halCenter, halRight };
enum TVerticalAlignment { valTop, valCenter, valBottom };

// What the spreadsheet object hands to the desktop (tests replace them).
struct ServiciosHojaCalc {
    // Opens a file with the user's program for it; false when none took it.
    // Default: xdg-open with the file as its one argument (none on a session
    // without a screen).
    std::function<bool(const QString& Fichero)> AbrirFichero;
    // Prints laid-out sheets. Default: the system's default printer.
    std::function<void(const report::TDocumento& Documento)> Imprimir;
    // Shows laid-out sheets. Default: the preview window, modal.
    std::function<void(const report::TDocumento& Documento)> Previsualizar;
};
ServiciosHojaCalc& ServiciosHoja();

inline constexpr const char* kSinOffice = "Error, puede que Office no este instalado";

class THojaCalc {
public:
    // A new workbook of one sheet. thcNone and thcExcel give the Excel
    // flavour, thcOpenOffice the OpenOffice one; thcError none, and fails with
    // kSinOffice. MakeVisible shows it at once.
    THojaCalc(TTipoHojaCalc MyTipo, bool MakeVisible);
    // The workbook of a file (.xlsx, .ods, .xls); an .xls file gives the
    // Excel flavour, any other the OpenOffice one. ErrorBD when it cannot be
    // read.
    THojaCalc(const QString& Name, bool MakeVisible);
    ~THojaCalc();
    THojaCalc(const THojaCalc&) = delete;
    THojaCalc& operator=(const THojaCalc&) = delete;

    TTipoHojaCalc Tipo() const { return tipo_; }
    bool ProgLoaded() const { return tipo_ == thcExcel || tipo_ == thcOpenOffice; }
    bool DocLoaded() const { return doc_; }
    bool IsExcel() const { return tipo_ == thcExcel; }
    bool IsOpenOffice() const { return tipo_ == thcOpenOffice; }
    QString FileName() const { return fichero_; }
    int CountSheets() const;

    // Shown to the user: making it visible writes the workbook when it has
    // changes (to FileName, or to a new file in the temporary folder) and
    // opens the file; ErrorBD kSinOffice when no program takes it.
    bool Visible() const { return visible_; }
    void SetVisible(bool Value);
    // Kept for the callers that leave the workbook to the user: destroying
    // the object never writes nor deletes anything either way.
    bool KeepAlive() const { return keepAlive_; }
    void SetKeepAlive(bool Value) { keepAlive_ = Value; }

    // Writes the workbook to FileName (an .xlsx name); false without one.
    bool SaveDoc();
    // Writes it to Name, which becomes FileName. The file is always .xlsx
    // (AsExcel97 is not consulted); ErrorBD for a name of any other kind.
    bool SaveDocAs(const QString& Name, bool AsExcel97 = false);
    bool PrintDoc();
    void ShowPrintPreview();
    // The OpenOffice flavour fails with "Function ... not working in OpenOffice!".
    bool PrintActiveSheet();
    // Prints the sheets before the one named (ignoring case), which must be
    // the second or a later one; false, nothing printed, otherwise.
    bool PrintSheetsUntil(const QString& LastSheetName);

    // Sheet nIndex from 1, adding "Nueva hoja n" sheets up to it; ErrorBD
    // "Can not activate sheet #n" below 1.
    bool ActivateSheetByIndex(int nIndex);
    // CaseSensitive: the exact name, ErrorBD when absent. Otherwise the first
    // sheet of that name ignoring case; false (active sheet kept) when none.
    bool ActivateSheetByName(const QString& SheetName, bool CaseSensitive);
    QString ActiveSheetName() const;
    void SetActiveSheetName(const QString& Value);
    // A sheet read protected from its file (and written so again).
    bool IsActiveSheetProtected() const;
    // A new sheet, active: after the active one (Excel) or second (OpenOffice).
    void AddNewSheet(const QString& NewName);
    void CloseDocument();

    void SelectedCell(int row, int col);
    // The cell as shown: numbers by their format with the workstation's
    // separators, dates dd/mm/yyyy, formulas as written.
    QString GetCellText(int row, int col) const;
    // As typed: "'" keeps the rest as text, "=" a formula, a number in plain
    // notation ("-1234.5") a number, anything else a text; "" empties it.
    void SetCellText(int row, int col, const QString& Txt);
    QString GetCellFormula(int row, int col) const;
    void SetCellFormula(int row, int col, const QString& Txt);
    // By reference: "B3", "Hoja2!B3", a range's top-left cell ("B3:C9").
    QString GetCellTextByName(const QString& Range);
    void SetCellTextByName(const QString& Range, const QString& Txt);

    // A number cell of v with two decimals.
    void SendNumber(int row, int col, double v);
    // A number cell of v shown as "#,##0.00" (" € " after it with
    // MoneyLetter in the Excel flavour, which also aligns it right). No
    // separator of the workstation or the program is changed.
    void SendMoney(int row, int col, double v, bool MoneyLetter);
    // A date cell of v (yyyymmdd) shown as dd/mm/yyyy; 0 writes nothing, a
    // day that does not exist is written as its text.
    void SendDate(int row, int col, int v);

    void Bold(int row, int col);
    void Italic(int row, int col);
    void Underline(int row, int col);
    void FontSize(int row, int col, int size);
    void FontColor(int row, int col, int color);
    void BackgroundColor(int row, int col, int color);
    void HorizontalAlignment(int row, int col, THorizontalAlignment Align);
    void VerticalAlignment(int row, int col, TVerticalAlignment Align);
    void ColumnWidth(int col, int width);

    // A text usable as a sheet name: each of :/\?*[]" becomes "_", an empty
    // or blank text "Plan" + CountSheets, at most 31 characters.
    QString CleanSheetName(const QString& Name) const;
    // A file name as a "file:///" URL with "/" for "\".
    static QString FileNameToUrl(const QString& Name);

    // The sheets laid out as printed pages (for print and preview).
    report::TDocumento Paginas(int Desde, int Hasta) const;

private:
    THojaCalculo* Hoja() const;
    THojaCalculo* HojaDe(const QString& Nombre, bool Mayusculas) const;
    void Aspecto(int row, int col, const std::function<void(TFormatoCelda&)>& cambio);
    void Referencia(const QString& Range, int& hoja, int& fila, int& columna);
    void Nombrar(THojaCalculo& hoja, const QString& Nombre, const THojaCalculo* excepto) const;
    void Imprimir(int Desde, int Hasta);

    TTipoHojaCalc tipo_ = thcNone;
    bool visible_ = false, keepAlive_ = false, doc_ = false, cambios_ = false;
    QString fichero_;
    std::vector<std::unique_ptr<THojaCalculo>> hojas_;
    int activa_ = -1;  // from 0
};

}  // namespace vkt::office
