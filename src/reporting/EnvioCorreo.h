#pragma once
// Document e-mail: the one mail sender of the program (EnviarEMail, on the
// workstation's SMTP account of the application object), the two dialogs that
// ask for recipient, subject and text, and the hand-over of a mail to the
// desktop mail client (xdg-email) for workstations set to send through their
// own mail program.
#include <QDialog>
#include <QString>
#include <QStringList>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vkt {

// While set, EnviarEMail shows no progress, no result and no missing
// attachment message (a missing mail server is always reported).
extern bool EnvioSilencioso;

// Sends Mensaje with subject Asunto to Destino (addresses separated by
// commas). Adjunto: empty (no attachment), the path of one file, or "*" and
// a folder (every file of the folder is attached, in name order). TRUE WHEN
// THE MAIL WAS NOT SENT. With the workstation's copy switch, a mail sent is
// sent again to the copy address with the copy prefix, a blank and Asunto as
// subject; a failed copy does not change the result.
bool EnviarEMail(const QString& Destino, const QString& Asunto, const QString& Mensaje, const QString& Adjunto);
// The same with the files of Adjuntos (paths of this machine) attached in
// that order.
bool EnviarEMailAdjuntos(const QString& Destino, const QString& Asunto, const QString& Mensaje,
                         const QStringList& Adjuntos);

// Hands the mail to the desktop mail client (xdg-email): recipient, copy
// recipient, subject, body and the files of Adjuntos (separated by ";";
// NombresAdjuntos is accepted for the callers' form: the client shows each
// file under its own name). The user sends it from the client: AutoEnvio
// cannot be honoured here. True once the client took the mail.
bool EnviarEMailOutlook(const QString& Asunto, const QString& Mensaje, const QString& NombresAdjuntos,
                        const QString& Adjuntos, const QString& Destino, const QString& Copia, bool AutoEnvio);

// Mails the print model Nombre, opened and filled through ImprimirModeloRave:
// Paginas (comma list, at most 50) chooses its pages ("Nombre.page"), the PDF
// NombreDocumento + ".PDF" ("Documento.PDF" when empty; a name that could
// leave the folder is refused) is written to DiscoLocal + RutaRaiz + "\" +
// application + "\TEMP", protected with Password when given, and sent by
// SMTP or handed to the desktop mail client. Preguntar shows the mail dialog
// first. Result: the EnviarEMail flag (true: not sent) for SMTP; false when
// the user cancelled, when protection was refused and after the hand-over;
// true when the PDF could not be written (nothing sent).
bool EnviarModeloRaveEMail(const QString& Nombre, const QString& Paginas, const QString& NombreDocumento,
                           const QString& Destino, const QString& Password, const QString& Asunto,
                           const QString& Mensaje, bool Preguntar);

// The same for the designed report loaded in the designed-model runner
// (ModelosFastReport.h); Nombre is not used. Paginas chooses the pages to
// export; unless YaPreparado the report is prepared first, its previous
// result cleared when LimpiarInforme. The PDF is named from NombreDocumento
// kept to letters, blanks, ",", ".", ":" and ";", cut to 20 characters and
// trimmed, plus ".PDF" ("Documento.PDF" when nothing is left). Result as
// above; true also when an old file of that name cannot be replaced.
bool EnviarModeloFastReportEMail(const QString& Nombre, const QString& Paginas, const QString& NombreDocumento,
                                 const QString& Destino, const QString& Password, const QString& Asunto,
                                 const QString& Mensaje, bool Preguntar, bool LimpiarInforme, bool YaPreparado);

// ---- dialogs ------------------------------------------------------------

class TVentanaEMail_2015;
class TVentanaEMail;

class TFormularioEMail_2015 {
public:
    QString Mail, Asunto, Mensaje;
    bool Enviar = false;
    // Modal; the result is the window's OK, which closing never sets:
    // callers read Enviar.
    bool Execute();
};

class TFormularioEMail {
public:
    QString Mail, Asunto, Mensaje;
    bool Enviar = false;
    bool Execute();
};

// Shared body of the two windows: the checks of the send button, Enter
// moving to the next field outside the memo, Escape closing.
class VentanaEMailBase : public QDialog {
public:
    QLineEdit *Mail = nullptr, *Asunto = nullptr;
    QPlainTextEdit* Mensaje = nullptr;
    QPushButton* BotonEnviar = nullptr;
    bool Enviar = false;
    // The send button: checks and, when all pass, Enviar and close.
    void BotonEnviarClick();

protected:
    explicit VentanaEMailBase(QWidget* padre);
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
    void PrepararMemo();
};

class TVentanaEMail_2015 : public VentanaEMailBase {
public:
    explicit TVentanaEMail_2015(const TFormularioEMail_2015& datos, QWidget* padre = nullptr);
    QLineEdit* Origen = nullptr;
};

class TVentanaEMail : public VentanaEMailBase {
public:
    explicit TVentanaEMail(const TFormularioEMail& datos, QWidget* padre = nullptr);
};

// The memo holds at most 10 lines of 60 characters: longer lines are
// wrapped, lines beyond the tenth are dropped.
QString LimitarMensajeEMail(const QString& Texto);

}  // namespace vkt
