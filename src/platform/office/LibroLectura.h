#pragma once
// Reading spreadsheet workbooks: the names of the worksheets in workbook
// order and the value of a cell as text, by sheet, row and column (all from
// 1). An .xlsx or .ods workbook is read in memory, entry by entry by name,
// from its archive (nothing is extracted to disk); an .xls workbook by the
// reader program vktxls (CanalXls.h), installed beside the program, so that
// a file the binary format's library cannot survive is only refused ("El
// libro no se puede leer"), as is one it takes too long over. Numbers come as the shortest text that reads
// back as them; number cells and formulas are also told apart.
#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <vector>

namespace vkt::office {

class TLibroLectura {
public:
    TLibroLectura();
    ~TLibroLectura();
    TLibroLectura(const TLibroLectura&) = delete;
    TLibroLectura& operator=(const TLibroLectura&) = delete;

    // Opens the workbook (by its extension, .xls, .ods or else .xlsx); ErrorBD
    // when it cannot be read.
    void Abrir(const QString& Fichero);
    QStringList Hojas() const { return hojas_; }
    // Reads sheet Hoja (1 = first) into memory; ErrorBD for a sheet that does
    // not exist or cannot be read.
    void Activar(int Hoja);
    // The text of a cell of the active sheet; "" for an empty one.
    QString Celda(int Fila, int Columna) const;
    // A number cell's value; false for any other cell.
    bool Numero(int Fila, int Columna, double& Valor) const;
    // A formula cell's formula ("=SUM(A1:A3)"); "" for any other cell.
    QString Formula(int Fila, int Columna) const;
    // Whether the active sheet is protected against changes (.xlsx, .ods).
    bool Protegida() const { return protegida_; }
    // The cells of the active sheet that hold something, by row and column.
    const std::map<std::pair<int, int>, QString>& Celdas() const { return celdas_; }

    // The .xls reader program and how long it may take over one call; by
    // default vktxls beside the running program (or where the build put it)
    // and 20 seconds. An empty program restores the default.
    static void EstablecerLectorXls(const QString& Programa, int Segundos = 20);

private:
    struct Datos;
    std::unique_ptr<Datos> d_;
    QStringList hojas_;
    std::map<std::pair<int, int>, QString> celdas_;
    std::map<std::pair<int, int>, double> numeros_;
    std::map<std::pair<int, int>, QString> formulas_;
    bool protegida_ = false;
    void ActivarOds(int Hoja);
};

// Reads the output of the .xls reader program (CanalXls.h): the sheet names
// into Hojas when it is given, else the cells into Celdas and Numeros. Output
// that is malformed, incomplete or past the format's bounds (the sheet size,
// a cell's text, the cells of a sheet) refuses the book: ErrorBD "El libro no
// se puede leer".
void LeerSalidaXls(const QByteArray& Salida, QStringList* Hojas, std::map<std::pair<int, int>, QString>* Celdas,
                   std::map<std::pair<int, int>, double>* Numeros);

}  // namespace vkt::office
