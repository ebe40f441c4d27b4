#pragma once
// "Generación de documentos": before a document or report is produced, asks
// where it goes (screen, printer, PDF file, e-mail, Word or spreadsheet file),
// with the numbers of copies and, for e-mail, destination, subject and message.
// The caller sets the outputs to offer, calls Execute and reads TipoSalida.
#include <QDialog>
#include <QLabel>
#include <QString>
#include <array>
#include <functional>

class QFrame;
class QGroupBox;

namespace vkt {

class TEntrada;
class TMemoria;

class TFormularioDocumentos_2015 {
public:
    // 0 none (closed without a choice), 1 screen, 2 printer, 3 PDF file,
    // 4 e-mail, 5 Word file, 6 spreadsheet file.
    int TipoSalida = 0;
    int CopiasFin = 0;  // in: not 0 offers "Finiquito"; out: the number typed there
    int CopiasEmp = 0;
    int CopiasTra = 0;
    QString Mail;
    QString Asunto;
    QString Mensaje;
    bool NoPantalla = false;
    bool NoImpresora = false;
    bool NoPDF = false;
    bool NoMail = false;
    bool NoCopias = false;
    bool SIWord = false;
    bool SiExcel = false;
    bool SoloMail = false;

    // Shows the window modally; false in practice (the window is always
    // closed without an OK result): read TipoSalida.
    bool Execute();
};

// One half of an output button: a 40 x 40 picture with a hand cursor.
class ImagenSalida : public QLabel {
public:
    ImagenSalida(QWidget* padre, int Tag, bool Encendida);
    const int Tag;
    std::function<void()> AlPulsar, AlEntrar, AlSalir;

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
};

// The picture of output Tag (1 screen ... 6 spreadsheet) in its normal
// (OFF) or highlighted (ON) look.
QPixmap ImagenBotonSalida(int Tag, bool Encendida);

class TVentanaDocumentos_2015 : public QDialog {
public:
    explicit TVentanaDocumentos_2015(QWidget* padre = nullptr);

    QFrame *PanelSuperior, *PanelPantalla, *Panelimpresora, *PanelPDF, *PanelWord, *PanelExcel, *PanelCopias;
    QGroupBox* GrupoCopias;
    TEntrada *CopiasEmpresa, *CopiasTrabajador, *CopiasFiniquito;
    QFrame *PanelRaya, *Raya, *PanelMail;
    TEntrada *Origen, *Mail, *Asunto;
    QGroupBox* PanelMensaje;
    TMemoria* Mensaje;
    QLabel* EtiquetaEnviar;
    // By output number 1..6 (index 0 unused).
    std::array<ImagenSalida*, 7> ImagenOFF{}, ImagenON{};

    int TipoSalida = 0;

    // A click on an output (or its function key): the e-mail checks, then
    // the window closes when an output was accepted.
    void BotonPulsado(int Tag);
    void BotonOFFMouseEnter(int Tag);
    void BotonONMouseLeave();
    // Esc, F1..F6 (Windows key codes); true when the key was taken.
    bool FormKeyDown(int Key);
    // Enter moves to the next field except in the message memo.
    bool FormKeyPress(int Key);
    // Every button in its OFF look.
    void MostrarOFF();
    // Each OFF picture at its place when the window is shown: over its ON
    // picture (at design it stands beside it).
    void ApilarImagenes();
    // The copies group with or without its third field "Finiquito", at the
    // width its table gives for each.
    void MostrarFiniquito(bool Mostrar);
    // Lays the panels out for the window's current size.
    void Colocar();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* e) override;
};

}  // namespace vkt
