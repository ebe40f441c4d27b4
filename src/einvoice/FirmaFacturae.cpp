/*
 * Drives an external signer as a child process and turns its XML answer into the fields of the
 * request record. FirmarFacturae checks the request, removes any old result file, starts the
 * program and waits in Esperar, first for a result or the end of the process and then for a short
 * margin. LeerResultado then parses the file into entries, and each entry either fills the
 * certificate and date fields or adds to the error lists. Failures before that point leave through
 * UnError, so the caller finds every outcome in the record and NErrores at 0 means success.
 */
#include "einvoice/FirmaFacturae.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QXmlStreamReader>
#include <exception>

#include "app/Aplicacion.h"
#include "app/Descargas.h"
#include "data/Configuracion.h"
#include "platform/os/Procesos.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

// An empty, non-numeric or negative setting gives the default. Zero is kept, and Esperar then
// returns without running its loop.
int Ajuste(const char* clave, int defecto) {
    bool ok = false;
    const int v = LeerValorConfiguracionAplicacion(QStringLiteral("CONFIG"), QString::fromLatin1(clave)).trimmed().toInt(&ok);
    return ok && v >= 0 ? v : defecto;
}

// Turns an exception while resolving a path into an empty string, so that callers can test for it.
QString Real(const QString& ruta) {
    try {
        return os::RutaReal(ruta);
    } catch (const std::exception&) {
        return QString();
    }
}

int Entero(const QString& t) {
    bool ok = false;
    const int v = t.trimmed().toInt(&ok);
    return ok ? v : 0;
}

// Replaces whatever was collected with one error that has no file name. Both lists keep the same
// length, so one index serves for a file and its message.
void UnError(TDatosFirmaFacturaE& d, const QString& mensaje) {
    d.NErrores = 1;
    d.FicheroConError = {QString()};
    d.MensajeError = {mensaje};
}

// Runs the loop until listo() or the time is over.
void Esperar(int ms, const std::function<bool()>& listo) {
    QElapsedTimer reloj;
    reloj.start();
    QEventLoop bucle;
    QTimer tic;
    // The condition is polled every 25 ms from inside a running event loop, which also lets
    // QProcess notice that its child has ended. Other events of the program are handled meanwhile.
    tic.setInterval(25);
    QObject::connect(&tic, &QTimer::timeout, &bucle, [&] {
        if (listo() || reloj.elapsed() > ms) bucle.quit();
    });
    if (listo() || ms <= 0) return;
    tic.start();
    bucle.exec();
}

struct Entrada {
    QString Nombre, Correcto, TextoError, Certificado, FechaFirma, FechaCaducidad;
};

// The entries of a result file: its top element "Ficheros" and the
// "Fichero" children, matched by local name. A document type declaration is
// refused, so nothing is expanded or fetched.
bool LeerResultado(const QString& fichero, std::vector<Entrada>& entradas) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QXmlStreamReader r(&f);
    int nivel = 0;
    Entrada actual;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isDTD() || r.isEntityReference()) return false;
        if (r.isStartElement()) {
            ++nivel;
            const QStringView n = r.name();
            if (nivel == 1 && n != u"Ficheros") return false;
            // A fresh record, so that a field missing from this entry is not inherited from the
            // one before.
            if (nivel == 2 && n == u"Fichero") actual = Entrada{};
            if (nivel == 3) {
                const QString t = r.readElementText(QXmlStreamReader::IncludeChildElements);
                // readElementText has already consumed the end tag, so the end branch below will
                // not see it and the level is lowered here.
                --nivel;
                if (n == u"Nombre") actual.Nombre = t;
                else if (n == u"Correcto") actual.Correcto = t;
                else if (n == u"TextoError") actual.TextoError = t;
                else if (n == u"Certificado") actual.Certificado = t;
                else if (n == u"FechaFirma") actual.FechaFirma = t;
                else if (n == u"FechaCaducidad") actual.FechaCaducidad = t;
            }
        } else if (r.isEndElement()) {
            if (nivel == 2 && r.name() == u"Fichero") entradas.push_back(actual);
            --nivel;
        }
    }
    // XML cut short ends in a reader error, so the entries collected until then are not accepted
    // as an answer.
    return !r.hasError();
}

}  // namespace

QString ProgramaFirmador() {
    const TAplicacion* app = ObtenerAplicacion();
    if (!app) return QString();
    const QString base = app->DiscoPrograma + app->RutaRaiz + QStringLiteral("\\VKTFIR\\VKTFIR");
    for (const QString& ruta : {base + QStringLiteral(".EXE"), base}) {
        const QString r = Real(ruta);
        if (!r.isEmpty() && QFileInfo(r).isFile() && QFileInfo(r).isExecutable()) return r;
    }
    return QString();
}

void ExtraerNombreCertificado(const QString& Sujeto, QString& Nombre) {
    Nombre.clear();
    for (const QString& parte : Sujeto.split(u',')) {
        const QString item = parte.trimmed();
        // The subject "C=ES, CN=NOMBRE EJEMPLO UNO, O=X" gives "EJEMPLO UNO"; without a CN item
        // the name stays empty.
        if (!item.startsWith(QStringLiteral("CN="))) continue;
        Nombre = item.mid(3);
        if (Nombre.startsWith(QStringLiteral("NOMBRE "))) Nombre = Nombre.mid(7);
        return;
    }
}

void FechaHoraFirmante(const QString& Texto, int& Fecha, int& Hora) {
    static const QStringList meses = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An unknown month makes indexOf return -1, so mes is 0 and the whole date becomes 0. "Tue Mar
    // 05 14:30:00 GMT+01:00 2024" gives 20240305 and 870; the zone is skipped, not applied.
    const int mes = int(meses.indexOf(Texto.mid(4, 3))) + 1;
    const int dia = Entero(Texto.mid(8, 2)), ano = Entero(Texto.mid(30, 4));
    const int hora = Entero(Texto.mid(11, 2)), minutos = Entero(Texto.mid(14, 2));
    Fecha = dia != 0 && mes != 0 && ano != 0 ? ano * 10000 + mes * 100 + dia : 0;
    Hora = hora != 0 || minutos != 0 ? hora * 60 + minutos : 0;
}

void FirmarFacturae(TDatosFirmaFacturaE& d) {
    // Just the error fields are reset here. The certificate and date fields keep the caller's
    // values until a correct entry overwrites them, so they have a meaning only after success.
    d.NErrores = 0;
    d.FicheroConError.clear();
    d.MensajeError.clear();
    const bool firmar = d.Operacion == tOpfFirmar;
    const QString programa = ComprobarFicherosDescarga(QStringLiteral("VKTFIR"), false) ? ProgramaFirmador() : QString();
    if (programa.isEmpty()) return UnError(d, QStringLiteral("No se puede cargar VKTFIR"));
    if (d.FicheroXML.isEmpty()) return UnError(d, QStringLiteral("No se ha indicado fichero"));
    if (firmar && ((d.TipoCertificado == 1 && d.NumSerieCertificado.isEmpty()) ||
                   (d.TipoCertificado == 2 && d.FicheroCertificado.isEmpty())))
        return UnError(d, QStringLiteral("No se ha indicado certificado"));
    const QString fallo = firmar ? QStringLiteral("Error al generar la firma") : QStringLiteral("Error al validar la firma");

    const TAplicacion* app = ObtenerAplicacion();
    QString temporal = app ? app->RutaTemporalesC : QString();
    if (!temporal.endsWith(u'\\')) temporal += u'\\';
    // QFileInfo does not split at backslashes on every platform, so they are turned into slashes,
    // on a copy that leaves the request as it was.
    const QString nombreXML = QFileInfo(QString(d.FicheroXML).replace(u'\\', u'/')).fileName();
    // An individual signature names its result after the invoice, with the last four characters
    // taken as the extension: "F001.xml" gives "F001_FIR.XML". Other kinds share one fixed name.
    const QString resultado = Real(temporal + (d.TipoFirma == tfIndividual
                                                   ? nombreXML.left(nombreXML.size() - 4) + QStringLiteral("_FIR.XML")
                                                   : QStringLiteral("RESULTADO_FIR.XML")));
    const QString xml = Real(d.FicheroXML);
    if (resultado.isEmpty() || xml.isEmpty()) return UnError(d, fallo);
    // An answer left by an earlier run would be taken as this one's.
    if (QFile::exists(resultado) && !QFile::remove(resultado)) return UnError(d, fallo);

    QStringList argumentos = {firmar ? QStringLiteral("1") : QStringLiteral("2"), xml, resultado};
    QByteArray password;
    // Type 1 adds a serial number, type 2 a file and the password marker; another type leaves the
    // signer with the first three arguments alone.
    if (d.TipoCertificado == 1) {
        argumentos << d.NumSerieCertificado;
    } else if (d.TipoCertificado == 2) {
        argumentos << Real(d.FicheroCertificado) << QStringLiteral("-");
        password = d.PasswordCertificado.toUtf8() + '\n';
    }
    QProcess p;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    if (app) {
        // The workstation's certificate folder, for a certificate installed
        // on it.
        entorno.insert(QStringLiteral("VKT_DISCOLOCAL"), Real(app->DiscoLocal + QStringLiteral("\\")));
        entorno.insert(QStringLiteral("VKT_RUTARAIZLOCAL"), app->RutaRaizLocal);
    }
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Nothing here reads the signer's output, so it is discarded instead of being gathered in a
    // pipe.
    p.setStandardOutputFile(QProcess::nullDevice());
    os::PrepararHijo(p);
    p.start(programa, argumentos);
    if (p.waitForStarted(5000)) {
        p.write(password);
        // Closing the channel gives the signer an end of input after the password line. If the
        // start failed, the process is not running, so the first wait ends at once and the absent
        // result is reported as the failure.
        p.closeWriteChannel();
    }
    password.fill('\0');
    const auto hayResultado = [&] { return QFile::exists(resultado); };
    const auto terminado = [&] { return p.state() == QProcess::NotRunning; };
    Esperar(Ajuste("ESPERAFIRMADOR", 30000), [&] { return hayResultado() || terminado(); });
    // A moment more, so that the signer finishes writing.
    Esperar(Ajuste("MARGENFIRMADOR", 1000), terminado);
    // A signer still running after the margin is killed, but a result it has already written is
    // read all the same.
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished(2000);
    }
    if (!hayResultado()) return UnError(d, fallo);

    std::vector<Entrada> entradas;
    const bool leido = LeerResultado(resultado, entradas);
    QFile::remove(resultado);
    if (!leido || entradas.empty()) return UnError(d, fallo);
    for (const Entrada& e : entradas) {
        // Only the exact text "True" counts as success; anything else, an empty text included,
        // adds an error. With several correct entries, the certificate and dates of the last one
        // remain.
        if (e.Correcto == u"True") {
            ExtraerNombreCertificado(e.Certificado.trimmed(), d.NombreCertificado);
            if (firmar) {
                const QDateTime ahora = QDateTime::currentDateTime();
                // The signing time is the local clock when the answer is read, not a value from
                // the signer; 14:30 is stored as 870.
                d.FechaFirma = ahora.date().year() * 10000 + ahora.date().month() * 100 + ahora.date().day();
                d.HoraFirma = ahora.time().hour() * 60 + ahora.time().minute();
                // When signing, the expiry is read as eight digits of date, one separator and a
                // whole number: "20270131 870" gives 20270131 and 870. A time written as "14:30"
                // would give 0.
                d.FechaValidez = Entero(e.FechaCaducidad.left(8));
                d.HoraValidez = Entero(e.FechaCaducidad.mid(9));
            } else {
                FechaHoraFirmante(e.FechaFirma, d.FechaFirma, d.HoraFirma);
                FechaHoraFirmante(e.FechaCaducidad, d.FechaValidez, d.HoraValidez);
            }
        } else {
            d.FicheroConError << e.Nombre;
            d.MensajeError << e.TextoError;
            d.NErrores = int(d.MensajeError.size());
        }
    }
}

}  // namespace vkt
