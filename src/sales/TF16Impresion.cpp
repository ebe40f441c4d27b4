// TF16: printing and e-mailing the invoice (the print key F5 and
// ImprimirFacturaActual), the e-mail with the e-invoice files attached, and the
// date the invoice entered the public administration's portal.
#include <QUrl>
#include <QDir>
#include <QFileInfo>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "data/Configuracion.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FacturaeEmitida.h"
#include "einvoice/ListadoErroresFacturae.h"
#include "data/TablasFichero.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/EnvioCorreo.h"
#include "rules/AyudasDocumento.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16.h"
#include "sales/TF16Comun.h"
#include "platform/os/Procesos.h"

namespace vkt {

using namespace f16;

namespace f16 {

// Prints, mails and signs invoices. F5 prints a locked stored invoice directly; otherwise it saves
// through Barra1 with Listado raised, and the after-save step calls ImprimirFacturaActual after
// the commit. That method takes customer, signature date and change mark from the stored record,
// then picks the printer, the output dialog or EnviarFacturaConFacturae. The e-invoice button also
// saves first when the invoice can change, then works from AnoAux, SerAux and CodAux, because the
// screen may already show another invoice. EnteroLeido and TextoLeido take fields from the record
// a preceding LeerRegistro call found, so that read has to come first.
ModeloFactura ModeloEnUso(const QString& Serie) {
    const RParametrosActual& p = ParametrosActual();
    ModeloFactura m;
    if (p.SIImpresoPorSerie) {
        // A series that is not found gives code 0. The load on the next line has to come before
        // ParametrosImpresion() is read, since the values taken are those of the code just loaded.
        const int codigo = LeerRegistro1(15, Serie) ? EnteroLeido(15, "MODIMP") : 0;
        CargarParametrosImpresion(codigo);
        const RParametrosImpresion& r = ParametrosImpresion();
        m = {r.ModeloImpreso, r.CopiasFac, r.SiMail, r.EnvioOutLook, r.AutoEnviar, {}};
        // Callers decide by Falta, not by Modelo: an empty text means the model can be used, and
        // any other text is shown to the user as it is.
        if (m.Modelo == 0) m.Falta = QStringLiteral("No se ha configurado el modelo impreso en la serie");
    } else {
        m = {p.ModeloImpreso, p.CopiasFac, p.SiMail, p.EnvioOutLook, p.AutoEnviar, {}};
        if (m.Modelo == 0) m.Falta = QStringLiteral("No se ha configurado el modelo impreso");
    }
    return m;
}

// Gives the name without extension: database EMP, year 2024, series A and number 15 make
// EMP_2024_A_15. The caller adds ".PDF" where it needs the file itself.
QString NombrePDFFactura(int Ano, const QString& Serie, int Codigo) {
    TAplicacion* app = ObtenerAplicacion();
    return (app ? app->BDatos : QString()) + u'_' + QString::number(Ano) + u'_' + Serie + u'_' +
           QString::number(Codigo);
}

QString CarpetaEnvios() {
    TAplicacion* app = ObtenerAplicacion();
    QString t = app ? app->RutaTemporalesC : QString();
    if (!t.isEmpty() && !t.endsWith(u'\\') && !t.endsWith(u'/')) t += u'\\';
    return t + QStringLiteral("ENVIOS");
}

}  // namespace f16

// One failed check is enough to lock the invoice. The receipts are looked up by the key passed in,
// but the month check takes the date on screen, so call it only for the invoice being shown.
bool TF16::FacturaModificable(int Ano, const QString& Serie, int Codigo) const {
    return !FacturaConRecibosCobrados(28, Ano, Serie, Codigo) && !FacturaConRecibosAgrupados(28, Ano, Serie, Codigo) &&
           !FacturaConRecibosLiquidados(28, Ano, Serie, Codigo) &&
           !ComprobarMesBloqueado(7, Fecha->Valor().toInt(), 0);
}

void TF16::Barra1Funcion(int Funcion) {
    if (Funcion == 5) ImprimirFacturaPantalla();
    else FuncionBusqueda(Funcion);
}

// The print model is checked before anything else, so that a missing model stops the key before
// the invoice is saved.
void TF16::ImprimirFacturaPantalla() {
    const ModeloFactura m = ModeloEnUso(Serie->Text().trimmed());
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    // A new invoice is not looked up at all. For the rest, the record must really be found,
    // because the direct print below works from what is stored.
    const bool guardada = !Barra1->Insertar && LeerRegistro3(19, ano, ser, cod);
    if (guardada && !FacturaModificable(ano, ser, cod)) {
        // It can no longer change: what is stored is what is printed.
        ImprimirFacturaActual(ano, ser, cod);
        return;
    }
    // Saved first, so that what is printed is what is stored; the
    // after-save processes print it once the save is committed.
    impresionSinCambios_ = guardada && !Barra1->HayModificacion && !Barra2->HayModificacion;
    // Both flags have to be up before Grabacion, which reads them through ConservaFacturae and
    // Barra1OtrosProcesos, and down after it. Left raised, Listado would make a later ordinary
    // save print too. With both up, printing an unchanged invoice keeps its e-invoice.
    Listado = true;
    // The result is not looked at because the print is queued by the after-save processes: a save
    // that its checks stop queues none.
    Barra1->Grabacion();
    Listado = false;
    impresionSinCambios_ = false;
}

// Works only from the key it receives, as it also runs after a commit. It ends in one of three
// ways: straight to the printer, through the output dialog, or by mail with the e-invoice files.
void TF16::ImprimirFacturaActual(int Ano, const QString& Serie, int Codigo) {
    const RParametrosActual& p = ParametrosActual();
    Asunto = QStringLiteral("Factura - ") + QString::number(Ano) + u'/' + Serie + u'/' + QString::number(Codigo);
    const ModeloFactura m = ModeloEnUso(Serie);
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    int copias = m.Copias;
    // The stored invoice decides: after a save the screen already shows the
    // next one.
    int cliente = 0, fechaFirma = 0;
    QString modificadaFacturae;
    // When the record is not found the customer stays 0, so the mail address is left blank and no
    // e-invoice is considered.
    if (LeerRegistro3(19, Ano, Serie, Codigo)) {
        cliente = EnteroLeido(19, "CLI");
        fechaFirma = EnteroLeido(19, "FECEDI");
        modificadaFacturae = TextoLeido(19, "MODFE");
    }
    // Mail outlives the call; without this, an invoice whose customer is not found would keep the
    // address of the one handled before.
    Mail.clear();
    bool conFacturae = false;
    if (cliente != 0 && LeerRegistro1(10, cliente)) {
        Mail = TextoLeido(10, "MAIL");
        // The customer's own number of copies wins unless it is 0: with 2 in the model, a customer
        // with 3 gets 3 and a customer with 0 gets 2.
        if (const int c = EnteroLeido(10, "COPFAC"); c != 0) copias = c;
        conFacturae = p.SiFacturae && TextoLeido(10, "FACE") == QLatin1String("*");
    }
    // The dialog is skipped only when both conditions hold. Model 5, or a model with mail enabled,
    // goes on to ask for the output.
    if (m.Modelo != 5 && !m.SiMail) {
        ImprimirFactura(Ano, Serie, Codigo, m.Modelo, copias, report::Salida::Impresora);
        return;
    }
    TFormularioDocumentos_2015 d;
    const report::Salida salida = ElegirSalida(d, copias);
    if (salida == report::Salida::Ninguna) return;
    // True means the mail is settled, whether sent, declined or stopped by an error already shown.
    // False falls through to the ordinary mail below, which carries the PDF alone.
    if (salida == report::Salida::Correo && conFacturae &&
        EnviarFacturaConFacturae(Ano, Serie, Codigo, m.Modelo, m.EnvioOutLook, m.AutoEnviar, fechaFirma,
                                 modificadaFacturae, d))
        return;
    ImprimirFactura(Ano, Serie, Codigo, m.Modelo, copias, salida, d.Mail, d.Asunto, d.Mensaje);
}

// Returns false only when the user accepts sending the PDF alone, which the caller then does.
// Every other way out returns true, failures included, so that the caller does not send a second
// mail.
bool TF16::EnviarFacturaConFacturae(int Ano, const QString& Serie, int Codigo, int Modelo, bool PorOutlook,
                                    bool AutoEnvio, int FechaFirmaGuardada, const QString& ModificadaGuardada,
                                    const TFormularioDocumentos_2015& Dialogo) {
    const QString soloPDF = QStringLiteral("Solo se enviar el fichero PDF, ¿Desea continuar?");
    // The stored values are tested, not the screen. An invoice that has no signature date and also
    // carries the change mark is reported as not generated, since the date is looked at first.
    if (FechaFirmaGuardada == 0 || ModificadaGuardada == QLatin1String("*")) {
        const QString motivo =
            FechaFirmaGuardada == 0
                ? QStringLiteral("La factura electrónica no esta generada")
                : QStringLiteral("La factura se ha modificado y no se ha regenerado al factura electrónica");
        // Yes sends the PDF alone; No sends nothing.
        return !ui::Avisos().Confirmar(motivo, soloPDF, true);
    }
    ComprobarAccesoFacturae();
    if (!AccesoRutaFacturae)
        return !ui::Avisos().Confirmar(QStringLiteral("No se puede acceder al fichero de factura electrónica"),
                                       soloPDF, true);

    const RParametrosActual& p = ParametrosActual();
    const QString envios = CarpetaEnvios();
    const QString pdf = NombrePDFFactura(Ano, Serie, Codigo), facturae = NombreFacturae(Ano, Serie, Codigo);
    // The PDF must stay first: the copy loop below starts at index 1 and takes the rest from the
    // e-invoice folder. The list has two names, or three with the XSIG setting on.
    QStringList nombres{pdf + QStringLiteral(".PDF"), facturae + QStringLiteral(".XML")};
    if (p.SiExtensionXSIG) nombres << facturae + QStringLiteral(".XSIG");

    AbrirMensaje(QStringLiteral("Generando fichero PDF factura..."), false);
    // The sending folder holds this mail's files and nothing else.
    try {
        const QString real = os::RutaReal(envios);
        QDir d(real);
        if (!d.exists()) os::CrearCarpetaRuta(envios);
        // The result of each removal is not checked here; the new listing below finds what could
        // not be deleted, for instance a file held open, and stops the mail.
        for (const QString& f : d.entryList(QDir::Files | QDir::Hidden)) d.remove(f);
        if (!d.exists() || !d.entryList(QDir::Files | QDir::Hidden).isEmpty())
            throw db::ErrorBD(QStringLiteral("ENVIOS"));
    } catch (const std::exception&) {
        CerrarMensaje();
        ui::Avisos().Aviso(QStringLiteral("No se puede preparar la carpeta de envíos"), envios);
        return true;
    }
    ActualizarMensaje(QStringLiteral("Generando Fichero PDF de la factura..."));
    // For a PDF file the arguments that carry address and subject in a mail carry the folder and
    // the name without extension.
    if (!ImprimirFactura(Ano, Serie, Codigo, Modelo, 1, report::Salida::FicheroPDF, envios, pdf, QString())) {
        // Without the invoice itself there is nothing to send.
        CerrarMensaje();
        return true;
    }
    const QString origen = CarpetaFacturaeEmitidas(Ano);
    for (int i = 1; i < nombres.size(); ++i) {
        // 0 is the only value taken as success. Starting from 4 lets an exception and a failed
        // copy end in the same message.
        int r = 4;
        try {
            r = TrasladarFichero(origen, nombres[i], envios, true, nombres[i]);
        } catch (const std::exception&) {
            r = 4;  // a name that is not a plain file name
        }
        if (r != 0) {
            CerrarMensaje();
            ui::Avisos().Aviso(QStringLiteral("Error al cargar el fichero ") + nombres[i], QString());
            return true;
        }
    }
    CerrarMensaje();
    if (PorOutlook) {
        QStringList rutas;
        // Names and full paths are built from the same list, so the two joined texts passed to
        // Outlook keep the same order.
        for (const QString& n : nombres) rutas << envios + u'\\' + n;
        EnviarEMailOutlook(Dialogo.Asunto, Dialogo.Mensaje, nombres.join(u';'), rutas.join(u';'), Dialogo.Mail,
                           QString(), AutoEnvio);
    } else {
        EnviarEMail(Dialogo.Mail, Dialogo.Asunto, Dialogo.Mensaje, u'*' + envios);
    }
    return true;
}

void TF16::FechaFaceSalidaconCambio() {
    // The field is not stored by the bar: the date typed is written at once
    // for a stored invoice, whether it can still change or not, so that it
    // is never lost.
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    // A new invoice has no record to update, so the date typed is not written here.
    if (Barra1->Insertar || !LeerRegistro3(19, ano, ser, cod)) return;
    try {
        const TablaFichero t = AbrirTablaFichero(19);
        t.Ejecutar("UPDATE " + t.Nombre + " SET " + t.Col("SIFACE") + " = ? WHERE " + t.Col("ANO") + " = ? AND " +
                       t.Col("SER") + " = ? AND " + t.Col("COD") + " = ?",
                   {FechaFace->Valor().toInt(), ano, ser, cod});
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar la fecha de FACE"), e.Mensaje());
    }
}

// Signs the invoice on screen, confirms that the XML exists and, for a public administration,
// offers to open the portal page. Each step depends on the one before and leaves the method when
// it fails.
void TF16::PanelBarraFacturaeBotonPulsado() {
    const int ano = Ano->Valor().toInt(), cod = Codigo->Valor().toInt();
    const QString ser = Serie->Text().trimmed();
    const bool guardada = !Barra1->Insertar && LeerRegistro3(19, ano, ser, cod);
    if (!guardada || FacturaModificable(ano, ser, cod)) {
        // Saved first, committed with its after-save work (which removes an
        // outdated e-invoice and keeps the key in AnoAux, SerAux, CodAux), so
        // that what is signed is what is stored.
        if (!Barra1->Grabacion()) return;
    } else {
        // A signature date without the change mark means the e-invoice is still current, so
        // replacing it is asked first. With the mark set it is generated again without a question.
        if (EnteroLeido(19, "FECEDI") != 0 && TextoLeido(19, "MODFE").trimmed().isEmpty() &&
            !ui::Avisos().Confirmar(QStringLiteral("La factura electrónica ya esta generada"),
                                    QStringLiteral("¿Desea Continuar?"), true))
            return;
        // No save runs on this path, so the key that Barra1OtrosProcesos would have left is set by
        // hand for the steps below.
        AnoAux = ano;
        SerAux = ser;
        CodAux = cod;
    }
    TErrores errores;
    AbrirMensaje(QStringLiteral("Generando Factura electronica..."), false);
    try {
        GenerarFacturaeEmitida(AnoAux, SerAux, CodAux, errores, false);
    } catch (const std::exception& e) {
        // An exception joins the generator's own errors, so both reach the user in the same list.
        AnadirError(QString::fromUtf8(e.what()), errores);
    }
    CerrarMensaje();
    if (!errores.isEmpty()) {
        ListarErroresFacturae(QStringLiteral("Errores en la generación de la factura electronica (XML)"), errores);
        return;
    }
    // The generator also returns without errors when e-invoices are off or
    // no certificate is configured: only a file that is there is reported.
    bool escrito = false;
    try {
        escrito = QFileInfo(QDir(os::RutaReal(CarpetaFacturaeEmitidas(AnoAux)))
                                .filePath(NombreFacturae(AnoAux, SerAux, CodAux) + QStringLiteral(".XML")))
                      .isFile();
    } catch (const std::exception&) {
        escrito = false;
    }
    if (!escrito) {
        const TAplicacion* app = ObtenerAplicacion();
        ui::Avisos().Aviso(QStringLiteral("No se ha generado el fichero de factura electrónica"),
                           !app || app->TipoCertificado == 0
                               ? QStringLiteral("No hay ningún certificado de firma configurado en este puesto")
                               : QStringLiteral("Revise en parámetros la configuración de la factura electrónica"));
        return;
    }
    // The customer of the invoice just signed (the screen may show the next one).
    bool administracion = false;
    if (LeerRegistro3(19, AnoAux, SerAux, CodAux)) {
        const int cliente = EnteroLeido(19, "CLI");
        administracion = cliente != 0 && LeerRegistro1(10, cliente) && TextoLeido(10, "ADMPUB") == QLatin1String("*");
    }
    if (administracion) {
        const QString fichero = ParametrosActual().RutaFacturaeEmitidas.trimmed() + QString::number(AnoAux) + u'\\' +
                                NombreFacturae(AnoAux, SerAux, CodAux) + QStringLiteral(".XSIG");
        if (!ui::Avisos().Confirmar(QStringLiteral("¿Desea acceder a la página de FACE para enviar la factura?"),
                                    QStringLiteral("Fichero a procesar: ") + fichero, true))
            return;
        // The address is a setting of the installation; only a web page is opened.
        const QString direccion =
            LeerValorConfiguracionAplicacion(QStringLiteral("CONFIG"), QStringLiteral("PAGINAFACE")).trimmed();
        // Strict mode rejects a malformed address instead of repairing it. An address typed
        // without its scheme has no host and is refused below, as is a file path.
        const QUrl url(direccion, QUrl::StrictMode);
        if (!url.isValid() || url.host().isEmpty() ||
            (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
            ui::Avisos().Aviso(QStringLiteral("No se ha configurado una dirección válida de la página de FACE"), direccion);
            return;
        }
        // When AbrirPaginaFace is set it takes over the opening; otherwise the desktop opens the
        // page.
        if (AbrirPaginaFace) AbrirPaginaFace(url);
        else os::AbrirEnEscritorio(url);
        return;
    }
    ui::Avisos().Aviso(
        QStringLiteral("Fichero de factura electrónica generado, (Le recordamos que si la factura generada se va a tramitar"),
        QStringLiteral("a la Administración Pública el fichero a importar es el que tiene extensión \".XSIG\")"));
}

}  // namespace vkt
