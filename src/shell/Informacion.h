#pragma once
// "Información de la Base de Datos": the data files of the running
// application with their record counts, and the export of one of them to a
// spreadsheet file.
#include <QDialog>
#include <QString>
#include <functional>

class QTableWidget;
class QPushButton;

namespace vkt {

class TAplicacion;

// Records of data file Numero by the database type of the installation
// (desktop tables: the table's count; InterBase and SQL Server kinds:
// "SELECT COUNT(*)"); 0 for any other type or a file that cannot be opened.
int RegistrosFichero(TAplicacion& a, int Numero);

// Writes data file Numero to the spreadsheet Fichero: row 1 empty, the field
// names in row 2, one row per record from row 3. ErrorBD with "El fichero
// tiene demasiados campos para generar el fichero Excel" above 26 fields
// (columns stop at Z); nothing is written then.
void ExportarFichero(TAplicacion& a, int Numero, const QString& Fichero);

class TVentanaInformacion : public QDialog {
    Q_OBJECT
public:
    explicit TVentanaInformacion(TAplicacion& a, QWidget* Padre = nullptr);
    // Function 1 of the bar: export the selected file.
    void Barra1Funcion(int Funcion);
    int Codigo() const;  // the selected file; 0 none
    QTableWidget* Tabla1;
    QPushButton* Exportar;
    // Opens the written spreadsheet (unset: the desktop's program).
    static std::function<void(const QString& Fichero)> AbrirDocumento;

private:
    TAplicacion& aplicacion_;
};

class TFormularioInformacion {
public:
    explicit TFormularioInformacion(TAplicacion& a) : aplicacion_(a) {}
    bool Execute(QWidget* Padre = nullptr);

private:
    TAplicacion& aplicacion_;
};

}  // namespace vkt
