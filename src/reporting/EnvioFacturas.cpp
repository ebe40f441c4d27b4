// The e-mail run of the invoice batch window (TF45::EnviarFacturasEMail):
// one PDF per ticked invoice in the sending folder, mailed to the row's
// address with the issued Facturae files, a log listed at the end, and the
// sent invoices marked with the date and the address used.
#include <QDir>
#include <QFileInfo>

#include "app/Aplicacion.h"
#include "data/Comprobaciones.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "recordbar/Dialogos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "reporting/TF45.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// A path of the program (Windows form) or of this machine; empty when it
// names a disk the installation does not know.
QString RutaLocal(const QString& Ruta) {
    if (Ruta.startsWith(u'/')) return Ruta;
    try {
        return os::RutaReal(Ruta);
    } catch (const std::exception&) {
        return QString();
    }
}

// An address a mail can go to: one that ComprobarEmail accepts, and never
// one that could carry a further header.
bool DireccionEnvioValida(const QString& Mail) {
    return !Mail.contains(u'\r') && !Mail.contains(u'\n') && ComprobarEmail(Mail);
}

// Restores the silent switch of the sender whatever way the run ends.
struct Silencio {
    bool antes = EnvioSilencioso;
    Silencio() { EnvioSilencioso = true; }
    ~Silencio() { EnvioSilencioso = antes; }
};

}  // namespace

QString TF45::CarpetaEnvios() {
    const TAplicacion* app = ObtenerAplicacion();
    return AnadirBarraFinal(AnadirBarraFinal(app ? app->RutaTemporalesC : QString()) + QStringLiteral("ENVIOS"));
}

bool TF45::VaciarCarpetaEnvios(const QString& Carpeta) {
    QDir d(Carpeta);
    if (!d.exists()) return QDir().mkpath(Carpeta);
    bool todo = true;
    // One pass: a file that cannot be deleted (held open by a viewer) is
    // named once and left, never searched for again.
    for (const QFileInfo& f : d.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (QFile::remove(f.absoluteFilePath())) continue;
        todo = false;
        MostrarAviso(QStringLiteral("No se ha podido borrar el fichero ") + f.fileName(),
                     QStringLiteral("Se mantiene en la carpeta de envíos"));
    }
    return todo;
}

void TF45::EnviarFacturasEMail() {
    const RParametrosActual& p = ParametrosActual();
    TAplicacion* app = ObtenerAplicacion();
    const QString carpeta = CarpetaEnvios();
    const QString carpetaLocal = RutaLocal(carpeta);
    if (carpetaLocal.isEmpty() || !(VaciarCarpetaEnvios(carpetaLocal), QFileInfo(carpetaLocal).isDir())) {
        MostrarAviso(QStringLiteral("No se puede crear la carpeta de envíos"), carpeta);
        return;
    }
    std::unique_ptr<db::TTablaMemoria> s = Seleccion();
    if (!s || s->RecordCount() == 0) {
        MostrarAviso(QStringLiteral("Debera Seleccionar las Factura a Enviar"), QString());
        return;
    }
    FiclogEnvios = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacionLog));
    FiclogEnvios->CrearTabla();
    FiclogEnvios->Open();
    const bool escritorio = p.EnvioOutLook;
    if (!escritorio && (!app || app->ServidorSMTP.trimmed().isEmpty())) {
        MostrarAviso(QString::fromUtf8("No se han configurado los parámetros para realizar envíos por e-mail"),
                     QString());
        FiclogEnvios.reset();
        return;
    }
    const ServiciosLotesDef& servicios = ServiciosLotes();
    const QString base0 = app ? app->BDatos : QString();
    Silencio silencio;
    AbrirMensaje(QStringLiteral("Generando Mail ..."), true);
    int contador = 0;
    auto anotar = [&](const QString& Mail, int Cli, const QString& Texto) {
        FiclogEnvios->Append();
        FiclogEnvios->SetValor("LIN", ++contador);
        FiclogEnvios->SetValor("Mail", Mail);
        FiclogEnvios->SetValor("CLI", Cli);
        FiclogEnvios->SetValor("LOG", Texto);
        FiclogEnvios->Post();
    };
    bool cancelado = false;
    for (s->First(); !s->Eof() && !cancelado; s->Next()) {
        const int ano = s->Valor("ANO").toInt(), cod = s->Valor("COD").toInt(), cli = s->Valor("CLI").toInt();
        const int fecha = s->Valor("FEC").toInt();
        const QString ser = s->Valor("SER").toString();
        const QString mail = s->Valor("MAIL").toString().trimmed();
        const QString numero = QString::number(ano) + u'.' + ser + u'.' + QString::number(cod);
        const bool facturae = p.SiFacturae && s->Valor("SIFACE").toString() == QLatin1String("*");
        const bool generada =
            facturae && s->Valor("FACTUE").toInt() != 0 && s->Valor("MODFAE").toString().trimmed().isEmpty();
        if (!DireccionEnvioValida(mail)) {
            anotar(mail, cli, QStringLiteral("Direccion Emil no Valida"));
            continue;
        }
        try {
            const QString base =
                base0 + QStringLiteral("_E_") + QString::number(ano) + u'_' + ser + u'_' + QString::number(cod);
            cancelado = ActualizarMensaje(QStringLiteral("Generando Fichero PDF de la factura..."));
            const int modelo = ModeloFactura(ser, QString::fromUtf8("Nº Factura : ") + numero);
            // Only a PDF this run wrote counts: the print process says so.
            const bool pdf = modelo != 0 && servicios.ImprimirFactura &&
                             servicios.ImprimirFactura(ano, ser, cod, modelo, 1, report::Salida::FicheroPDF, carpeta, base, QString());
            const QString asunto = QString::fromUtf8("Factura Nº ") + numero + QStringLiteral(" - Fecha: ") +
                                   FechaTexto(fecha);
            QStringList adjuntos;
            bool errorAdjuntos = false;
            if (generada) {
                const QString carpetaXml = RutaLocal(p.RutaFacturaeEmitidas.trimmed() + QString::number(ano));
                QStringList extensiones{QStringLiteral(".XML")};
                if (p.SiExtensionXSIG) extensiones << QStringLiteral(".XSIG");
                for (const QString& ext : extensiones) {
                    const QString f = carpetaXml.isEmpty() ? QString() : QDir(carpetaXml).filePath(base + ext);
                    if (!f.isEmpty() && QFileInfo(f).isFile())
                        adjuntos << f;
                    else
                        errorAdjuntos = true;
                }
            }
            bool enviado = false;
            if (pdf) {
                adjuntos << QDir(carpetaLocal).filePath(base + QStringLiteral(".PDF"));
                cancelado = ActualizarMensaje(QStringLiteral("Generando Mail...")) || cancelado;
                if (escritorio) {
                    // The desktop client cannot send by itself: handing it
                    // over is what this road can do.
                    enviado = servicios.EnviarEMailEscritorio && servicios.EnviarEMailEscritorio(mail, asunto, adjuntos);
                } else {
                    cancelado = ActualizarMensaje(QStringLiteral("Enviando Mail...")) || cancelado;
                    enviado = servicios.EnviarEMail && !servicios.EnviarEMail(mail, asunto, QString(), adjuntos);
                }
            }
            QString texto = QStringLiteral("Error en el Envio");
            if (enviado) {
                texto = QStringLiteral("Envio OK");
                if (facturae && !generada) texto += QStringLiteral(" (Solo Fichero PDF)");
                if (errorAdjuntos) texto += QStringLiteral(" (Error al adjuntar los documentos)");
                ModificarRegistroComprobado(19, {QString::number(ano), ser, QString::number(cod)},
                                            QStringLiteral("ENVIO,MAILE"), {QString::number(FechaHoyLote()), mail});
            }
            anotar(mail, cli, texto);
        } catch (const std::exception&) {
            // One invoice that fails is logged; the run goes on with the next.
            anotar(mail, cli, QStringLiteral("Error en el Envio"));
        }
    }
    CerrarMensaje();
    try {
        Informe2->Inicializar();
        Informe2->FicheroDataSet = FiclogEnvios.get();
        Informe2->Listar(1, QStringLiteral("LIN"));
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

}  // namespace vkt
