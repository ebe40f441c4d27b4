#pragma once
// A small writer of spreadsheet files (.xlsx): sheets of cells by row and
// column from 0, texts, numbers, dates and formulas, each cell with its own
// format (font, colours, alignment, number format) or the bold blue
// underlined heading style, column widths given or fitted to their contents.
// The file is written aside and put in place when complete, so a failure
// never leaves half a file.
#include <QString>
#include <QVariant>
#include <map>
#include <vector>

namespace vkt::office {

// The look of one cell. Colours are 0xRRGGBB, -1 for none.
struct TFormatoCelda {
    bool Negrita = false, Cursiva = false, Subrayado = false;
    int Tamano = 0;  // points; 0 the default
    int ColorLetra = -1, ColorFondo = -1;
    enum class Horizontal { General, Izquierda, Centro, Derecha } AlineacionH = Horizontal::General;
    enum class Vertical { Defecto, Arriba, Centro, Abajo } AlineacionV = Vertical::Defecto;
    QString FormatoNumero;  // "#,##0.00", "dd/mm/yyyy" ...; empty: general
    bool operator==(const TFormatoCelda&) const = default;
};

QString NombreHojaValido(const QString& Nombre);

class THojaCalculo {
public:
    explicit THojaCalculo(QString NombreHoja = QStringLiteral("Hoja1"));
    // Heading: "Times New Roman" 10, blue, bold, underlined.
    void Escribir(int Fila, int Columna, const QVariant& Valor, bool Cabecera = false);
    // A formula ("=SUM(B2:B9)"). Only this call writes formulas: a text
    // written by Escribir stays a text even when it begins with "=".
    void EscribirFormula(int Fila, int Columna, const QString& Formula);
    // Empties a cell's value; its format stays.
    void Vaciar(int Fila, int Columna);
    // The value of a cell (invalid when empty) and whether it is a formula.
    QVariant Valor(int Fila, int Columna) const;
    bool EsFormula(int Fila, int Columna) const;
    TFormatoCelda Formato(int Fila, int Columna) const;
    void Formatear(int Fila, int Columna, const TFormatoCelda& Formato);
    // A column's width in characters; without one it fits its contents.
    void AnchoColumna(int Columna, double Ancho);
    double Ancho(int Columna) const;  // 0 when not given
    // The cell selected when the file opens.
    void Seleccionar(int Fila, int Columna);
    // Protected against changes (no password).
    void Proteger(bool Si) { protegida_ = Si; }
    bool Protegida() const { return protegida_; }
    QString Nombre() const { return hoja_; }
    void Renombrar(const QString& Nombre) { hoja_ = NombreHojaValido(Nombre); }
    // Writes the file; ErrorBD when it cannot be written (the old file, if
    // any, is kept).
    void Guardar(const QString& Fichero) const;
    int Filas() const { return filas_; }
    int Columnas() const { return columnas_; }

    // A workbook of several sheets in this order, Activa (from 0) the one
    // shown first; as Guardar.
    static void GuardarLibro(const std::vector<const THojaCalculo*>& Hojas, int Activa, const QString& Fichero);

private:
    struct Celda {
        QVariant Valor;
        bool Cabecera = false;
        bool Formula = false;
        int Formato = -1;  // index into formatos_
    };
    struct Escritor;  // the file writer
    Celda& Posicion(int Fila, int Columna);
    QString hoja_;
    std::map<std::pair<int, int>, Celda> celdas_;
    std::vector<TFormatoCelda> formatos_;
    std::map<int, double> anchos_;
    std::pair<int, int> seleccion_{-1, -1};
    int filas_ = 0, columnas_ = 0;
    bool protegida_ = false;
};

// A sheet name the file format admits: the characters []:*?/\ and control
// characters become "_", apostrophes at either end go, at most 31 characters
// stay; "Hoja1" for a name left empty. The writer cleans its name so.
QString NombreHojaValido(const QString& Nombre);

// The column letters of column n from 0: A ... Z, AA ...
QString LetraColumna(int Columna);

}  // namespace vkt::office
