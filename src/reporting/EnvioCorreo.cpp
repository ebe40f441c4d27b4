/*
 * Sends documents by mail, over SMTP or through the desktop mail client, and asks the user for
 * address, subject and text in one of two dialogs. The model senders take the user's answers,
 * write a PDF to the local temporary folder, protect it when there is a password and hand it to
 * EnviarPDFModelo, which picks the route by EnvioOutlook. The SMTP route goes from EnviarEMail,
 * which resolves the attachment, to EnviarEMailAdjuntos, which builds the account and sends.
 * Accounts, default addresses and route come from the application object. The SMTP functions
 * return true for failure, while EnviarEMailOutlook returns true for success.
 */
#include "reporting/EnvioCorreo.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "app/Aplicacion.h"
#include "app/Descargas.h"
#include "data/FuncionesComunes.h"
#include "platform/db/DataSet.h"
#include "platform/os/Procesos.h"
#include "reporting/ModelosFastReport.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/PDFProteccion.h"
#include "platform/net/Correo.h"
#include "platform/os/Rutas.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"

namespace vkt {

// Shared by all SMTP sends. While it is true, the progress message, the send errors, the missing
// attachment notice and the final result are not shown, so a caller learns of a failure from the
// return value alone. The notice for an unconfigured server is still shown.
bool EnvioSilencioso = false;

namespace {

const char* const kSinConfigurar = "No se han configurado los parámetros para realizar envíos por e-mail";

// A path of the program (Windows form) or of this machine; empty when it
// names a disk the installation does not know.
QString rutaLocal(const QString& ruta) {
    // A path that begins with a slash is already real and must not go through the conversion of
    // Windows paths.
    if (ruta.startsWith(u'/')) return ruta;
    try {
        return os::RutaReal(ruta);
    } catch (const std::exception&) {
        return QString();
    }
}

// Splits a comma list, trims each item and drops the blank ones: "uno, , dos" gives "uno" and
// "dos". Empty text gives an empty list. The form of the addresses is not checked here.
QStringList direcciones(const QString& destino) {
    QStringList r;
    for (const QString& d : destino.split(u','))
        if (!d.trimmed().isEmpty()) r << d.trimmed();
    return r;
}

net::CuentaCorreo cuentaDe(const TAplicacion& app) {
    net::CuentaCorreo c;
    c.Servidor = app.ServidorSMTP.trimmed();
    // Port 0 counts as not set and becomes 25, the standard SMTP port; any other value is used as
    // it is.
    c.Puerto = app.PuertoSMTP == 0 ? 25 : app.PuertoSMTP;
    c.Autenticada = app.AutentificadaSMTP;
    c.Usuario = app.UsuarioSMTP;
    // The application object holds the password as read; a protected value
    // is opened here, the only place that needs it in the clear.
    c.Clave = security::LeerSecreto(app.PasswordSMTP);
    c.Seguro = app.SeguroSSLSMTP;
    return c;
}

void aviso(const QString& a, const QString& b) { ui::Avisos().Aviso(a, b); }

}  // namespace

// Returns true when the mail was not sent, false when it was. Adjunto is empty, one file, or "*"
// followed by a folder, which attaches the files directly inside it in name order, hidden ones
// included. Only the attachment list is prepared here; EnviarEMailAdjuntos builds the message that
// is really sent.
bool EnviarEMail(const QString& Destino, const QString& Asunto, const QString& Mensaje, const QString& Adjunto) {
    TAplicacion* app = ObtenerAplicacion();
    // The server is checked before the attachment, so an unconfigured workstation gets the
    // configuration notice even when the file is missing too.
    if (!app || app->ServidorSMTP.trimmed().isEmpty()) {
        aviso(QString::fromUtf8(kSinConfigurar), QString());
        return true;
    }
    net::MensajeCorreo m;
    if (!Adjunto.isEmpty()) {
        if (Adjunto.startsWith(u'*')) {
            const QString carpeta = rutaLocal(Adjunto.mid(1));
            if (!carpeta.isEmpty()) {
                const QDir d(carpeta);
                for (const QString& f : d.entryList(QDir::Files | QDir::Hidden, QDir::Name)) m.Adjuntos << d.filePath(f);
            }
        } else {
            const QString f = rutaLocal(Adjunto);
            // A single attachment must be an existing file. A folder given without the leading "*"
            // is refused here as well.
            if (f.isEmpty() || !QFileInfo(f).isFile()) {
                if (!EnvioSilencioso)
                    aviso(QStringLiteral("El documento adjunto no existe"), QStringLiteral("No se ha enviado el mensaje"));
                return true;
            }
            m.Adjuntos << f;
        }
    }
    return EnviarEMailAdjuntos(Destino, Asunto, Mensaje, m.Adjuntos);
}

// Sends one message with files whose paths are already real, and a copy when the application asks
// for it. True means failure. The server check is repeated because this function can also be
// called without going through EnviarEMail.
bool EnviarEMailAdjuntos(const QString& Destino, const QString& Asunto, const QString& Mensaje,
                         const QStringList& Adjuntos) {
    TAplicacion* app = ObtenerAplicacion();
    if (!app || app->ServidorSMTP.trimmed().isEmpty()) {
        aviso(QString::fromUtf8(kSinConfigurar), QString());
        return true;
    }
    net::MensajeCorreo m;
    m.Adjuntos = Adjuntos;
    if (app->SeguroSSLSMTP) {
        // The TLS libraries: without them nothing is sent.
        DescargaSilenciosa() = true;
        const bool tls = ComprobarFicherosDescarga(QStringLiteral("MAILSSL"), false);
        // The quiet download mode is a shared flag, so it is cleared before the result is tested;
        // otherwise the early return below would leave it on for later downloads.
        DescargaSilenciosa() = false;
        if (!tls) return true;
    }
    const net::CuentaCorreo cuenta = cuentaDe(*app);
    m.Origen = app->OrigenSMTP.trimmed();
    m.Destinos = direcciones(Destino);
    m.Asunto = Asunto;
    m.Texto = Mensaje;

    if (!EnvioSilencioso) AbrirMensaje(QStringLiteral("Enviando documento por e-mail"), false);
    // Holds the outcome of the main mail only. A copy that fails shows its own error but does not
    // change the value returned.
    bool fallo = false;
    const net::ResultadoCorreo r = net::EnviarCorreo(cuenta, m);
    if (!r.Enviado) {
        fallo = true;
        if (!EnvioSilencioso) {
            CerrarMensaje();
            aviso(r.Error, QString());
        }
    } else if (app->CopiaCorreo) {
        // The copy keeps text, sender and attachments and changes just the recipients and the
        // subject: with CopiaAsunto "Copia:" and subject "Factura 12" it goes out as "Copia:
        // Factura 12". It is sent only after the main mail has gone.
        net::MensajeCorreo copia = m;
        copia.Destinos = direcciones(app->CopiaEmail);
        copia.Asunto = app->CopiaAsunto + QStringLiteral(" ") + Asunto;
        const net::ResultadoCorreo rc = net::EnviarCorreo(cuenta, copia);
        if (!rc.Enviado && !EnvioSilencioso) {
            CerrarMensaje();
            aviso(rc.Error, QString());
        }
    }
    if (!EnvioSilencioso) {
        CerrarMensaje();
        if (fallo)
            aviso(QStringLiteral("Se ha producido un error al enviar el correo electrónico"), QString());
        else
            aviso(QStringLiteral("Se ha enviado correctamente el correo electrónico a la cuenta"), Destino);
    }
    return fallo;
}

// Opens the desktop mail client with the message filled in, through xdg-email. Here true means the
// program ended well, the opposite sense of EnviarEMail. Adjuntos is a list separated by ";", and
// one bad address or missing file stops everything before the program starts. The attachment names
// and the automatic sending flag are ignored.
bool EnviarEMailOutlook(const QString& Asunto, const QString& Mensaje, const QString& /*NombresAdjuntos*/,
                        const QString& Adjuntos, const QString& Destino, const QString& Copia, bool /*AutoEnvio*/) {
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (programa.isEmpty()) {
        aviso(QStringLiteral("No se encuentra el programa de correo del equipo"), QStringLiteral("xdg-email"));
        return false;
    }
    // Every value is one argument of its own; an address must be an address
    // (so that it cannot be taken for an option of the program).
    QStringList args{QStringLiteral("--utf8")};
    const QStringList copias = direcciones(Copia), destinos = direcciones(Destino);
    for (const QString& d : copias + destinos)
        if (!net::DireccionCorreoValida(d) || d.startsWith(u'-')) {
            aviso(QStringLiteral("La dirección de correo no es válida"), d);
            return false;
        }
    // Each copy address needs its own option, while the main recipients go last as plain
    // arguments, which is how xdg-email tells them apart.
    for (const QString& c : copias) args << QStringLiteral("--cc") << c;
    args << QStringLiteral("--subject") << Asunto << QStringLiteral("--body") << Mensaje;
    for (const QString& a : Adjuntos.split(u';', Qt::SkipEmptyParts)) {
        const QString f = rutaLocal(a.trimmed());
        if (f.isEmpty() || !QFileInfo(f).isFile()) {
            aviso(QStringLiteral("El documento adjunto no existe"), a);
            return false;
        }
        // The path is made absolute so that it does not depend on the working folder of the child
        // process.
        args << QStringLiteral("--attach") << QFileInfo(f).absoluteFilePath();
    }
    args << destinos;
    QProcess p;
    os::PrepararHijo(p);
    p.start(programa, args);
    // Allows 60 seconds. The wait also returns false when the program could not start. After the
    // kill, a second wait lets the process end before the QProcess object is destroyed.
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    // The exit code means something only after a normal exit, so both are tested.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

namespace {

// The mail dialog of the interface in use, filled from the arguments, which
// take what the user typed; false when the user did not send.
bool PreguntarCorreo(QString& destino, QString& asunto, QString& mensaje) {
    bool enviar = false;
    if (EsVersion2015()) {
        TFormularioEMail_2015 f;
        // An empty address is replaced by the default one of the application before the dialog
        // opens.
        f.Mail = destino.isEmpty() ? AplicacionObligatoria().EMailEnvioDefecto : destino;
        f.Asunto = asunto;
        f.Execute();
        // What was typed is copied back even when the user did not send, so the caller must look
        // at the returned value before using the arguments.
        destino = f.Mail, asunto = f.Asunto, mensaje = f.Mensaje, enviar = f.Enviar;
    } else {
        TFormularioEMail f;
        f.Mail = destino;
        f.Asunto = asunto;
        f.Mensaje = mensaje;
        f.Execute();
        destino = f.Mail, asunto = f.Asunto, mensaje = f.Mensaje, enviar = f.Enviar;
    }
    return enviar;
}

// The path of a mailed document in the application's local temporary
// folder (created); empty, with the message shown, for a name that would
// leave it.
QString FicheroCorreo(const QString& nombre, const QString& NombreDocumento) {
    // The name may come from the caller's document title, so it is checked before it is joined to
    // the folder.
    if (!os::EsNombreSeguro(nombre)) {
        aviso(QStringLiteral("Nombre de documento no válido"), NombreDocumento);
        return QString();
    }
    const TAplicacion& app = AplicacionObligatoria();
    // The folder is put together in Windows form, as the program stores its paths: "C:", "\Raiz"
    // and "APP" give "C:\Raiz\APP\TEMP". RutaReal then turns it into a path of this machine.
    const QString carpeta = app.DiscoLocal + app.RutaRaiz + QStringLiteral("\\") + app.Aplicacion + QStringLiteral("\\TEMP");
    os::CrearCarpetaRuta(carpeta);
    return QDir(os::RutaReal(carpeta)).filePath(nombre);
}

// The written PDF protected when asked and sent: the result of the model
// senders.
bool EnviarPDFModelo(const QString& pdf, const QString& nombre, const QString& Password, const QString& destino,
                     const QString& asunto, const QString& mensaje) {
    const TAplicacion& app = AplicacionObligatoria();
    // Protection comes before the choice of route, so both the mail client and SMTP get the
    // protected file. The service set by the layer above is preferred; without one, the PDF
    // library's own function is used.
    if (!Password.isEmpty()) {
        // Refused: nothing is sent (the protection said why).
        const auto& encriptar = ServiciosModelosImpresion().EncriptarPDF;
        if (!(encriptar ? encriptar(pdf, Password) : pdf::EncriptarPDF(pdf, Password))) return false;
    }
    if (app.EnvioOutlook) {
        // The result of the mail client is not passed on: this route returns false, because true
        // is kept for mails that SMTP did not send. The pause of 5 seconds happens only when an
        // Esperar service is set.
        EnviarEMailOutlook(asunto, mensaje, nombre, pdf, destino, QString(), app.OutlookAutoenvio);
        if (ServiciosModelosImpresion().Esperar) ServiciosModelosImpresion().Esperar(5);
        return false;
    }
    return EnviarEMail(destino, asunto, mensaje, pdf);
}

}  // namespace

// Prints a model of the current backend to a PDF and mails it. Returns false when the user cancels
// the dialog, true when the document could not be made, and otherwise the result of
// EnviarPDFModelo. The model must already be open and filled, since this function only selects
// pages and runs the output.
bool EnviarModeloRaveEMail(const QString& Nombre, const QString& Paginas, const QString& NombreDocumento,
                           const QString& Destino, const QString& Password, const QString& Asunto,
                           const QString& Mensaje, bool Preguntar) {
    QString destino = Destino, asunto = Asunto, mensaje = Mensaje;
    if (Preguntar && !PreguntarCorreo(destino, asunto, mensaje)) return false;
    TMotorModelos& motor = MotorModelos();
    // Each page is qualified with the report name: report "Factura" with "Pagina1, Pagina2" gives
    // "Factura.Pagina1" and "Factura.Pagina2". The list stops at 50 pages. With no pages given,
    // the backend keeps its earlier selection.
    if (!Paginas.isEmpty()) {
        QStringList lista;
        for (const QString& p : Paginas.split(u',')) {
            if (lista.size() >= 50) break;
            lista << Nombre + QStringLiteral(".") + p.trimmed();
        }
        motor.ListaPaginas(Nombre, lista);
    }
    const QString nombre = (NombreDocumento.isEmpty() ? QStringLiteral("Documento") : NombreDocumento) +
                           QStringLiteral(".PDF");
    QString pdf;
    try {
        pdf = FicheroCorreo(nombre, NombreDocumento);
        // FicheroCorreo has already shown its message, so the failure is returned without a second
        // one.
        if (pdf.isEmpty()) return true;
        motor.EjecutarPDF(Nombre, pdf);
    } catch (const db::ErrorBD& e) {
        aviso(QStringLiteral("No se ha podido generar el documento"), e.Mensaje());
        return true;
    }
    return EnviarPDFModelo(pdf, nombre, Password, destino, asunto, mensaje);
}

// The counterpart of EnviarModeloRaveEMail for designed models, with the same results. The model
// name is not used: the pages and the two flags go straight to ExportarPDFFastReport.
bool EnviarModeloFastReportEMail(const QString&, const QString& Paginas, const QString& NombreDocumento,
                                 const QString& Destino, const QString& Password, const QString& Asunto,
                                 const QString& Mensaje, bool Preguntar, bool LimpiarInforme, bool YaPreparado) {
    QString destino = Destino, asunto = Asunto, mensaje = Mensaje;
    if (Preguntar && !PreguntarCorreo(destino, asunto, mensaje)) return false;
    // The name is filtered first and "Documento" replaces it if nothing is left, so the extension
    // never stands alone. FicheroCorreo still checks the outcome.
    QString nombre = FiltrarCaracteres(NombreDocumento, 10, 20).trimmed();
    nombre = (nombre.isEmpty() ? QStringLiteral("Documento") : nombre) + QStringLiteral(".PDF");
    QString pdf;
    try {
        pdf = FicheroCorreo(nombre, NombreDocumento);
        if (pdf.isEmpty()) return true;
        // A file left by an earlier mail that cannot be replaced: nothing is
        // sent, and the failure is the result.
        if (QFileInfo::exists(pdf) && !QFile::remove(pdf)) {
            aviso(QStringLiteral("No se ha podido generar el documento"), QStringLiteral("No se puede borrar el fichero ") + pdf);
            return true;
        }
        ExportarPDFFastReport(Paginas, pdf, LimpiarInforme, YaPreparado);
    } catch (const db::ErrorBD& e) {
        aviso(QStringLiteral("No se ha podido generar el documento"), e.Mensaje());
        return true;
    }
    return EnviarPDFModelo(pdf, nombre, Password, destino, asunto, mensaje);
}

// ---------------------------------------------------------------------------
// Dialogs

QString LimitarMensajeEMail(const QString& Texto) {
    QStringList lineas;
    for (const QString& l : Texto.split(u'\n')) {
        QString resto = l;
        resto.remove(u'\r');
        // The body runs at least once, so an empty line stays in the message as an empty line.
        do {
            lineas << resto.left(60);
            resto = resto.mid(60);
        } while (!resto.isEmpty());
    }
    return lineas.mid(0, 10).join(u'\n');
}

VentanaEMailBase::VentanaEMailBase(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Envío por correo electrónico"));
    // The order of creation is also the tab order, which the Enter key follows in keyPressEvent.
    Mail = new QLineEdit(this);
    Asunto = new QLineEdit(this);
    Mensaje = new QPlainTextEdit(this);
    BotonEnviar = new QPushButton(QStringLiteral("Enviar email"), this);
    // Buttons in a QDialog are automatic defaults, and Enter would press this one. Both settings
    // are off so that Enter only moves between fields.
    BotonEnviar->setAutoDefault(false);
    BotonEnviar->setDefault(false);
    QObject::connect(BotonEnviar, &QPushButton::clicked, this, [this] { BotonEnviarClick(); });
}

// Sizes the memo for the ten lines LimitarMensajeEMail allows: a line spacing of 15 gives 162
// pixels. Wrapping is off so that one line on screen is one line of the message. Both dialogs call
// it from their constructors; without it the event filter is not installed.
void VentanaEMailBase::PrepararMemo() {
    QFontMetrics fm(Mensaje->font());
    Mensaje->setFixedHeight(fm.lineSpacing() * 10 + 12);
    Mensaje->setLineWrapMode(QPlainTextEdit::NoWrap);
    Mensaje->installEventFilter(this);
}

bool VentanaEMailBase::eventFilter(QObject* o, QEvent* e) {
    if (o == Mensaje && e->type() == QEvent::FocusOut) {
        const QString limitado = LimitarMensajeEMail(Mensaje->toPlainText());
        // The text is set again only if the limit changed it, because setPlainText resets the
        // cursor and the undo history.
        if (limitado != Mensaje->toPlainText()) Mensaje->setPlainText(limitado);
    }
    // The event is passed on, so the memo still handles its own loss of focus.
    return QDialog::eventFilter(o, e);
}

// Checks address, subject and mail configuration in that order. The first one that fails shows its
// notice and leaves the window open with what was typed. Enviar becomes true only after all of
// them pass, so closing the window in another way counts as not sending.
void VentanaEMailBase::BotonEnviarClick() {
    // The field being edited keeps its value: the focus moves on first.
    BotonEnviar->setFocus();
    Mensaje->setPlainText(LimitarMensajeEMail(Mensaje->toPlainText()));
    TAplicacion* app = ObtenerAplicacion();
    if (Mail->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("Debe indicar la dirección de Correo Electrónico"), QString());
        return;
    }
    if (Asunto->text().trimmed().isEmpty()) {
        aviso(QStringLiteral("No se ha indicado el asunto del mensaje de correo electrónico"), QString());
        return;
    }
    if (!app || app->ServidorSMTP.trimmed().isEmpty() || app->OrigenSMTP.trimmed().isEmpty()) {
        aviso(QStringLiteral("No se han configurado correctamente los parámetros de envío de correos"),
              QStringLiteral("Debe configurarlo en 'Procesos','Configurar puesto de trabajo'"));
        return;
    }
    Enviar = true;
    close();
}

void VentanaEMailBase::keyPressEvent(QKeyEvent* e) {
    // Enter acts like Tab in the single-line fields. The memo is left out because there Enter
    // starts a new line.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() != Mensaje) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);  // Escape closes
}

// Adds to the common fields the sender's address, for information only: it is disabled, and the
// mail takes its sender from the application object. The default destination is used only when the
// data brings none and there is an application object.
TVentanaEMail_2015::TVentanaEMail_2015(const TFormularioEMail_2015& datos, QWidget* padre) : VentanaEMailBase(padre) {
    TAplicacion* app = ObtenerAplicacion();
    Origen = new QLineEdit(this);
    Mail->setMaxLength(80);
    Asunto->setMaxLength(100);
    Origen->setMaxLength(80);
    Origen->setEnabled(false);
    Origen->setText(app ? app->OrigenSMTP : QString());
    Mail->setText(datos.Mail.isEmpty() && app ? app->EMailEnvioDefecto : datos.Mail);
    Asunto->setText(datos.Asunto);
    Mensaje->setPlainText(LimitarMensajeEMail(datos.Mensaje));
    PrepararMemo();
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("E-mail destino"), this), 0, 0);
    g->addWidget(Mail, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Asunto"), this), 1, 0);
    g->addWidget(Asunto, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("E-mail origen"), this), 2, 0);
    g->addWidget(Origen, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Mensaje"), this), 3, 0, Qt::AlignTop);
    g->addWidget(Mensaje, 3, 1);
    g->addWidget(BotonEnviar, 4, 1, Qt::AlignRight);
}

// The simpler dialog: no sender is shown, the subject holds 80 characters instead of 100, and an
// empty address stays empty until the user fills it in.
TVentanaEMail::TVentanaEMail(const TFormularioEMail& datos, QWidget* padre) : VentanaEMailBase(padre) {
    Mail->setMaxLength(80);
    Asunto->setMaxLength(80);
    Mail->setText(datos.Mail);
    Asunto->setText(datos.Asunto);
    Mensaje->setPlainText(LimitarMensajeEMail(datos.Mensaje));
    PrepararMemo();
    auto* g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Dirección e-mail"), this), 0, 0);
    g->addWidget(Mail, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Asunto"), this), 1, 0);
    g->addWidget(Asunto, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Mensaje"), this), 2, 0, Qt::AlignTop);
    g->addWidget(Mensaje, 2, 1);
    g->addWidget(BotonEnviar, 3, 1, Qt::AlignRight);
}

namespace {
// Runs either dialog on its data object: the window is filled by its constructor, shown modally,
// and its fields are copied back whatever the user did. Whether to send is told by Enviar, not by
// the returned value, since the send button ends the window with close(), which does not accept
// the dialog.
template <class Ventana, class Datos>
bool ejecutar(Datos& d) {
    Ventana v(d);
    const bool ok = v.exec() == QDialog::Accepted;
    // Closing only hides the window; it lives until the end of this function, so its fields can
    // still be read.
    d.Mail = v.Mail->text();
    d.Asunto = v.Asunto->text();
    d.Mensaje = v.Mensaje->toPlainText();
    d.Enviar = v.Enviar;
    return ok;
}
}  // namespace

bool TFormularioEMail_2015::Execute() { return ejecutar<TVentanaEMail_2015>(*this); }

bool TFormularioEMail::Execute() { return ejecutar<TVentanaEMail>(*this); }

}  // namespace vkt
