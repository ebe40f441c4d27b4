/*
 * Connects the hooks that lower layers call to the functions that do the work.
 * MontarServiciosPrograma fills service objects reached through accessor functions and needs no
 * application object; MontarServiciosAplicacion fills the ones a TAplicacion carries. Many entries
 * are lambdas that adapt one signature to another by fixing, dropping or reordering arguments.
 * Apart from the registration and installation calls, setting a hook runs nothing: the work
 * happens when the hook is called.
 */
#include "shell/Montaje.h"

#include <QUrl>
#include <optional>

#include "app/Descargas.h"
#include "app/ServiciosWeb.h"
#include "data/FuncionesComunes.h"
#include "recordbar/AyudaBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/VentanaConsulta.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/Informe.h"
#include "reporting/ModelosFastReport.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/PDFProteccion.h"
#include "reporting/VisorPDF.h"
#include "rules/IVAFecha.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"
#include "shell/Puesto.h"
#include "shell/ServiciosArranque.h"
#include "shell/Transferencias.h"
#include "platform/os/Procesos.h"

namespace vkt {

namespace {

// Loads the parameters first, then copies them out of ParametrosActual, so the switches describe
// what was just loaded. TablaOpcionesQuitadas decides from this copy which options go: a new
// switch needs its own line here, or it keeps the default of InterruptoresPrograma.
InterruptoresPrograma InterruptoresDeParametros() {
    CargarParametrosPrograma();
    const RParametrosActual& p = ParametrosActual();
    InterruptoresPrograma s;
    s.SIRepresentantes = p.SIRepresentantes;
    s.SiMultialmacen = p.SiMultialmacen;
    s.SiUtilizacionTPV = p.SiUtilizacionTPV;
    s.SiMultiTienda = p.SiMultiTienda;
    s.SiUtilizacionTarjetaFidelizacion = p.SiUtilizacionTarjetaFidelizacion;
    s.SiVales = p.SiVales;
    s.SiTiendaOnline = p.SiTiendaOnline;
    s.SiPanaderias = p.SiPanaderias;
    s.SiFacturasComerciales = p.SiFacturasComerciales;
    s.SiTransporte = p.SiTransporte;
    s.SiTrazabilidad = p.SiTrazabilidad;
    s.SiIgualas = p.SiIgualas;
    s.SiRiesgos = p.SiRiesgos;
    s.SiAnalitica = p.SiAnalitica;
    s.SIImpresoPorSerie = p.SIImpresoPorSerie;
    s.DirectoTPV = p.DirectoTPV;
    return s;
}

// The mail dialog of the interface in use: edits recipient, subject and text;
// true when the user chose to send.
bool DialogoCorreo(QString& Mail, QString& Asunto, QString& Mensaje) {
    // Generic so that both form types share one exchange of values. The texts are copied back even
    // when the user does not send, so callers must look at the result and not at the strings.
    const auto editar = [&](auto& f) {
        f.Mail = Mail;
        f.Asunto = Asunto;
        f.Mensaje = Mensaje;
        f.Execute();
        Mail = f.Mail;
        Asunto = f.Asunto;
        Mensaje = f.Mensaje;
        return f.Enviar;
    };
    if (EsVersion2015()) {
        TFormularioEMail_2015 f;
        return editar(f);
    }
    TFormularioEMail f;
    return editar(f);
}

// A PDF file in the program's viewer.
void MostrarPDF(const QString& Fichero) {
    // The structure is initialised before the file is set, so the initialisation cannot overwrite
    // FicheroPDF.
    TDatosVisorPDF datos;
    InicializarDatosVisorPDF(datos);
    datos.FicheroPDF = Fichero;
    VisualizarPDF(datos);
}

}  // namespace

void MontarServiciosPrograma() {
    ServiciosArranque& arranque = ServiciosDeArranque();
    // The hook hands over the application object, but the parameters come from ParametrosActual,
    // so the argument stays unnamed.
    arranque.CargarParametrosPrograma = [](TAplicacion&) { return InterruptoresDeParametros(); };
    arranque.ActualizarIVAVigente = [](TAplicacion&) { ActualizarIVAVigente(); };

    ServiciosCorreoPuesto& puesto = ServiciosPuesto();
    puesto.FormularioEMail = DialogoCorreo;
    puesto.EnviarEMail = EnviarEMail;
    puesto.EnviarEMailOutlook = EnviarEMailOutlook;

    ServiciosInforme& listados = ServiciosListados();
    listados.DialogoCorreo = DialogoCorreo;
    listados.EnviarEMail = EnviarEMail;

    // The rules pass the recipient first and the attachments as a list; the sender takes subject
    // and text first, the attachments fourth as one string and the recipient fifth. Two files
    // travel as "a.pdf;b.pdf".
    ServiciosModelosImpresion().EnviarEMailOutlook = [](const QString& Destino, const QString& Asunto,
                                                        const QString& Mensaje, const QStringList& Adjuntos,
                                                        bool AutoEnvio) {
        EnviarEMailOutlook(Asunto, Mensaje, QString(), Adjuntos.join(QLatin1Char(';')), Destino, QString(),
                           AutoEnvio);
    };

    // The progress message of the listings' PDF output and of the rules' long processes.
    listados.AbrirMensaje = [](const QString& Texto) { AbrirMensaje(Texto, false); };
    listados.CerrarMensaje = [] { CerrarMensaje(); };

    ServiciosModelos& modelos = ServiciosModelosImpresion();
    modelos.EncriptarPDF = [](const QString& Fichero, const QString& Password) { return pdf::EncriptarPDF(Fichero, Password); };
    modelos.UnirPDF = [](const QStringList& Ficheros, const QString& Destino) { pdf::UnirListaPDF(Ficheros, Destino); };
    ServiciosDescargas().AbrirMensaje = [](const QString& Texto) { AbrirMensaje(Texto, false); };
    ServiciosDescargas().CerrarMensaje = [] { CerrarMensaje(); };

    // Three outcomes: no value when the layout file cannot be read, otherwise true or false for
    // the photo flag. The other two flags are read because the function returns them together, and
    // are dropped.
    ServiciosCargaParametros().FotoModeloImpreso = [](int Modelo) -> std::optional<bool> {
        bool preimpreso = false, foto = false, carta = false;
        if (!LeerCodigoModeloRave(Modelo, preimpreso, foto, carta)) return std::nullopt;
        return foto;
    };

    ServiciosReglasDef& reglas = ServiciosReglas();
    reglas.AbrirMensaje = [](const QString& Texto) { AbrirMensaje(Texto, false); };
    reglas.ActualizarMensaje = [](const QString& Linea) { ActualizarMensaje(Linea); };
    reglas.CerrarMensaje = [] { CerrarMensaje(); };
    reglas.EstablecerProyectoModelos = [](const QString& Fichero) { EstablecerProyectoModelos(Fichero); };
    reglas.CargarInformeDisenado = [](const QString& Fichero) { return CargarPlantillaFastReport(Fichero); };
    reglas.OperacionModelo = [](int Operacion, const QString& Nombre, const QString& Valor) {
        ImprimirModeloRave(Operacion, Nombre, Valor);
    };

    ServiciosAyuda::VisualizarPDF = MostrarPDF;
    // One file per transfer: open it, queue the file, run it. The order matters because the queue
    // belongs to the transfer just started, and the result is that of the last step.
    ServiciosAyuda::Descargar = [](const QString& CarpetaRemota, const QString& Fichero, const QString& Destino) {
        IniciarTransferenciaFTP(nullptr, 1, CarpetaRemota, true, false, true);
        AnadirFicheroFTP(nullptr, Fichero, Destino);
        return EjecutarTransferenciaFTP(nullptr);
    };

    RegistrarVentanaConsulta();
}

void MontarServiciosAplicacion(TAplicacion& Aplicacion) {
    // Runs first so that the two assignments below have the last word on their hooks.
    InstalarServiciosWeb(Aplicacion);
    Aplicacion.Servicios.AbrirPaginaWeb = [](const QString& Url) { os::AbrirEnEscritorio(QUrl(Url)); };
    Aplicacion.Servicios.VisualizarPDF = MostrarPDF;
}

}  // namespace vkt
