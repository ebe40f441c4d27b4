#pragma once
// The user's saved listings: the table "InformesX" of listing designs (one
// row per application and listing code), the file they are kept in between
// sessions (<app>IF.VKT in the application's data folder: Windows-1252 text,
// CR LF lines of 68 values split by the byte 0xFF, "ÿ") and the list window
// "Informes generados" where the user creates, deletes and opens them.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPushButton;
class QTableWidget;

namespace vkt {

class TAplicacion;
class TEntrada;
namespace db {
class TTablaMemoria;
}

// The work-table specification of "InformesX".
extern const char* const kEspecificacionInformesX;
// The 68 field codes of a listing row, in the order of the file's values.
const QStringList& CamposInformesX();
// Whether value i (from 0) of a line is an integer.
bool CampoEnteroInformesX(int Indice);

// The file of saved listings of the running application.
QString FicheroInformesUsuario(const TAplicacion& Aplicacion);

// "InformesX", empty and open, indexed on APL and COD.
std::unique_ptr<db::TTablaMemoria> CrearTablaInformes();

// Loads the file into the table: its folder and the file are created when
// missing; a line's missing values read empty (0 for integers), a later line
// of the same key replaces the earlier one. ErrorBD on an input-output error;
// the table keeps what was loaded so far.
void LeerFicheroInformes(db::TTablaMemoria& Tabla, const QString& Fichero);
// Writes every row, ordered by APL and COD, written aside and renamed over
// the file: a write that fails leaves the old file whole. ErrorBD then.
void GrabarFicheroInformes(db::TTablaMemoria& Tabla, const QString& Fichero);

// The reason a text typed for a listing cannot be stored ("ÿ" splits the
// file's values, and the file holds Windows-1252 only); empty when it can.
QString RevisarTextoInforme(const QString& Texto);
// The reason a listing code cannot be a saved listing's code (it names the
// document file of the listing); empty when it can.
QString RevisarCodigoInforme(const QString& Codigo);

// What a key does in the listing windows: 1 Esc closes the window, 2 Return
// goes on to the next field, 0 anything else.
int AccionTeclaInformes(const QKeyEvent* Tecla);

class TVentanaInformes : public QDialog {
public:
    TVentanaInformes(TAplicacion& Aplicacion, QWidget* Padre = nullptr);
    ~TVentanaInformes() override;

    std::unique_ptr<db::TTablaMemoria> FicheroGrid;  // "InformesX"
    int NumeroFicGrid = 0;

    QTableWidget* Tabla1 = nullptr;
    TEntrada *Aplic = nullptr, *Codigo = nullptr, *Nombre = nullptr;
    QPushButton *BotonGrabar = nullptr, *BotonBorrar = nullptr, *BotonListado = nullptr, *BotonDocumento = nullptr;

    // The bar's steps and the buttons (public for the tests).
    void Barra1Nuevo();
    void Barra1DespuesdeLeer();
    bool Grabar();   // "Grabar Informe": false when refused (message shown)
    void Borrar();   // "Borrar Informe"
    void BotonListadoClick();
    void BotonDocumentoClick();
    // Reads the listing of the typed code (the key exit); false when new.
    bool SalidaCodigo();
    // The grid again from the table, rows of the running application only.
    void RellenarTabla();
    void LeerFicheroInformes();
    void GrabarFicheroInformes();

    // Opens the generator and the template editor (tests replace them).
    std::function<void(TVentanaInformes&, const QString& Codigo)> AbrirGenerador;
    std::function<void(TVentanaInformes&, const QString& Codigo, const QString& Nombre)> AbrirDocumento;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool ListadoParaAbrir(QString& Codigo);
    TAplicacion& a_;
    QString fichero_;
};

class TFormularioInformes {
public:
    explicit TFormularioInformes(TAplicacion& Aplicacion) : a_(Aplicacion) {}
    // Shows the list modally; the file is written back whatever happens.
    bool Execute();

private:
    TAplicacion& a_;
};

}  // namespace vkt
