#pragma once
// "Generador de documentos": the letter of a saved user listing written in a
// rich-text editor (A4, its margins), with pictures and merge fields shown
// in red between "[" and "]", saved as DOC<listing code>.RTF in the
// application's data folder. The listing's document output fills one copy
// per record and prints them on the graphics printer.
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QTextDocument;
class QTextEdit;
class QPushButton;

namespace vkt {

class TAplicacion;
namespace db {
class TTablaMemoria;
}

// The page of a document: A4 in twips and its margins.
inline constexpr int kAnchoPaginaTwips = 11906, kAltoPaginaTwips = 16838;
inline constexpr int kMargenVerticalTwips = 440, kMargenHorizontalTwips = 880;

// The workstation's temporary folder (made when missing), where converted
// pictures and the listings' spreadsheets are written.
QString CarpetaTemporalListados(const TAplicacion& Aplicacion);

// The document file of code CodigoCarta ("DOC" + listing code).
QString FicheroCarta(const TAplicacion& Aplicacion, const QString& CodigoCarta);
// The template the document output of listing CodigoInforme prints: the one
// the editor saves, else the one of the utilities folder; empty when none.
QString FicheroDocumentoInforme(const TAplicacion& Aplicacion, const QString& CodigoInforme);

// The merge fields "[NAME]" of a document replaced by Texto(NAME), the marks
// dropped and the text shown in the document's plain colour.
void CombinarDocumento(QTextDocument& Documento, const std::function<QString(const QString& Campo)>& Texto);
// One merged copy of the template per record, each from a new page, printed
// as one job on the graphics printer (the default printer without one).
void ImprimirDocumentosCombinados(TAplicacion& Aplicacion, const QString& Plantilla,
                                  const std::vector<std::function<QString(const QString&)>>& Registros);

class TVentanaCartas : public QDialog {
public:
    TVentanaCartas(TAplicacion& Aplicacion, const QString& CodigoCarta, const QString& NombreCarta,
                   QWidget* Padre = nullptr);
    ~TVentanaCartas() override;

    QString NombreFichero;
    bool HayModificacion = false;
    int NImagenesJpg = 0;
    std::unique_ptr<db::TTablaMemoria> FicheroFields;  // "Campos": CAM, NOM

    QTextEdit* Procesador = nullptr;
    QPushButton *BotonGrabar = nullptr, *PanelBarraImagen = nullptr, *PanelBarraDatos = nullptr;
    QPushButton* BotonCerrar = nullptr;  // closes as Escape does, asking for unsaved changes

    void Grabar();
    // Inserts a merge field at the cursor, shown "[" + Campo + "]" in red.
    void InsertarCampo(const QString& Campo);
    // Inserts a picture file at the cursor (a JPEG converted to a bitmap in
    // the temporary folder first); the file inserted, empty when refused.
    QString InsertarImagen(const QString& Fichero);
    void PanelBarraDatosBotonPulsado();
    void PanelBarraImagenBotonPulsado();
    void ColocarImagen(int Tag);  // 1 as a character, 2 flowing with the text

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    TAplicacion& a_;
};

class TFormularioCartas {
public:
    TFormularioCartas(TAplicacion& Aplicacion, QWidget* Padre = nullptr) : a_(Aplicacion), padre_(Padre) {}
    QString BDatosCarta, CodigoCarta, NombreCarta;
    int TipoCarta = 0;
    // The fields "Insertar Dato" offers: the listing's column fields marked
    // for letters, as "009_" + code.
    void CamposDelInforme(db::TTablaMemoria& InformesX, const QString& Aplicacion, const QString& Codigo);
    QStringList Campos, Descripciones;
    std::function<void(TVentanaCartas&)> AlMostrar;
    bool Execute();

private:
    TAplicacion& a_;
    QWidget* padre_;
};

}  // namespace vkt
