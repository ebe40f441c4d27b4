/*
 * Builds the paths of the print layout files from the application's disk, root and code, and loads
 * the files through hooks that the report layer may have set. The Rave and FastReport loaders
 * check that the file exists and show a message when they fail. A layout code is split by its
 * digits into three options, and the model number alone decides PDF and mail.
 * CargarParametrosImpresion joins these parts: it fills the shared record from data file 124 and
 * then asks the layout file about photographs. It reads ParametrosActual(), so the program
 * parameters must be loaded before it.
 */
#include "rules/ModelosImpresion.h"

#include "app/Aplicacion.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

namespace vkt {

namespace {

// No separator is put between disk and root, so RutaRaiz must bring its own: "C:", "\VKT" and
// "VKTGES" give "C:\VKT\VKTGES\". Without an application object the answer is empty and the
// callers' paths become relative.
QString CarpetaPrograma() {
    TAplicacion* a = ObtenerAplicacion();
    if (!a) return QString();
    return a->DiscoPrograma + a->RutaRaiz + QLatin1Char('\\') + a->Aplicacion + QLatin1Char('\\');
}
QString CodigoAplicacion() {
    TAplicacion* a = ObtenerAplicacion();
    return a ? a->Aplicacion : QStringLiteral("VKTGES");
}
// Spaces around the mark are ignored; other text, such as "1" or "S", counts as not marked.
bool Marcado(const QVariant& v) { return v.toString().trimmed() == QLatin1String("*"); }

}  // namespace

RParametrosImpresion& ParametrosImpresion() {
    static RParametrosImpresion r;
    return r;
}

QString RutaInformeRave(int Modelo) {
    const QString app = CodigoAplicacion();
    return CarpetaPrograma() + app + (Modelo == 5 ? QString() : NumeroConCeros(Modelo, 3)) + QStringLiteral(".RAV");
}

// The model without a number is 1 here, while in RutaInformeRave it is 5; model 5 gives
// "VKTGES005_" plus the name.
QString RutaInformeFastReport(int Modelo, const QString& Nombre) {
    const QString app = CodigoAplicacion();
    return CarpetaPrograma() + QStringLiteral("REPORTS\\") + app + (Modelo == 1 ? QString() : NumeroConCeros(Modelo, 3)) +
           QLatin1Char('_') + Nombre + QStringLiteral(".fr3");
}

bool CargarInformeRave(int Modelo) {
    const QString ruta = RutaInformeRave(Modelo);
    if (!os::ExisteRuta(ruta)) {
        ui::Avisos().Aviso(QStringLiteral("No se puede cargar el fichero de impresión"),
                           QStringLiteral("Pongase en Contacto con su proveedor"));
        return false;
    }
    // The hook is optional: without it the answer is still true, as the file exists.
    if (ServiciosReglas().EstablecerProyectoModelos) ServiciosReglas().EstablecerProyectoModelos(os::RutaReal(ruta));
    return true;
}

bool CargarInformeFastReport(int Modelo, const QString& Nombre) {
    // The name becomes part of a path: only a plain file name is taken.
    const QString ruta = os::EsNombreSeguro(Nombre) ? RutaInformeFastReport(Modelo, Nombre) : QString();
    // An unsafe name leaves the path empty, so it ends in the same message as a missing file and
    // the disk is not asked.
    bool cargado = !ruta.isEmpty() && os::ExisteRuta(ruta);
    if (cargado && ServiciosReglas().CargarInformeDisenado)
        cargado = ServiciosReglas().CargarInformeDisenado(os::RutaReal(ruta));
    if (!cargado)
        ui::Avisos().Aviso(QStringLiteral("No se puede cargar el fichero de impresión"),
                           QStringLiteral("Póngase en contacto con su proveedor"));
    return cargado;
}

bool LeerCodigoModeloRave(int Modelo, bool& SiPreimpreso, bool& SiPresupuestoFoto, bool& SiPresupuestoCarta) {
    SiPreimpreso = SiPresupuestoFoto = SiPresupuestoCarta = false;
    // The path is not taken from RutaInformeRave because that drops the number of model 5; here
    // model 5 is looked for as "VKTGES005.RAV".
    const QString ruta = CarpetaPrograma() + CodigoAplicacion() + NumeroConCeros(Modelo, 3) + QStringLiteral(".RAV");
    if (!os::ExisteRuta(ruta)) return false;
    // Model 18 answers that it exists without its file being opened.
    if (Modelo == 18) return true;
    try {
        OpcionesCodigoModelo(report::LeerProyectoModelos(os::RutaReal(ruta)).Codigo, SiPreimpreso, SiPresupuestoFoto,
                             SiPresupuestoCarta);
    } catch (const db::ErrorBD&) {
        // A file that is not a layout file gives no options.
    }
    return true;
}

// Code 21 has tens 2, so photographs and letter are set, and the 1 left over sets pre-printed.
// Code 30 sets photographs alone, and 12 does too, because its remainder 2 means nothing here.
void OpcionesCodigoModelo(int Codigo, bool& SiPreimpreso, bool& SiPresupuestoFoto, bool& SiPresupuestoCarta) {
    SiPreimpreso = SiPresupuestoFoto = SiPresupuestoCarta = false;
    if (Codigo >= 10) {
        SiPresupuestoFoto = true;
        const int decenas = Codigo / 10;
        if (decenas == 2) SiPresupuestoCarta = true;
        Codigo -= 10 * decenas;
    }
    if (Codigo == 1) SiPreimpreso = true;
}

bool ModeloConPDF(int Modelo) {
    return Modelo == 5 || (Modelo >= 14 && Modelo <= 17) || Modelo == 19 || Modelo >= 100;
}
bool ModeloConCorreo(int Modelo) { return Modelo == 7 || Modelo == 8 || ModeloConPDF(Modelo); }

void CargarParametrosImpresion(int CodigoModelo) {
    RParametrosImpresion& r = ParametrosImpresion();
    // Assigning a fresh record clears what the previous model left, while references already taken
    // stay valid.
    r = RParametrosImpresion{};
    const RParametrosActual& p = ParametrosActual();
    int modelo = 0;
    // Without the record, modelo stays 0: no mail, no PDF and no layout file read.
    if (LeerRegistro1(124, CodigoModelo)) {
        auto campo = [](const char* nombre) {
            QVariant v;
            LeerCampoFichero(124, QString::fromLatin1(nombre), v);
            return v;
        };
        r.Codigo = CodigoModelo;
        r.Cargado = true;
        r.CopiasPRE = campo("COPPRE").toInt();
        r.CopiasPED = campo("COPPED").toInt();
        r.CopiasAlb = campo("COPALB").toInt();
        r.CopiasFac = campo("COPFAC").toInt();
        // MODIMP 1 forces model 5 whatever NIMP holds.
        modelo = campo("MODIMP").toInt() == 1 ? 5 : campo("NIMP").toInt();
        r.AlbaranValorado = Marcado(campo("ALBVAL"));
        r.PedidoValorado = Marcado(campo("PEDVAL"));
        if (Marcado(campo("NOCAB"))) r.ImprimirCabecera = false;
        // This mark and the two lot marks below count only when the program parameter for the
        // feature is on as well.
        r.SiimpRepresentante = p.SIRepresentantes && Marcado(campo("IREPRE"));
        r.EnvioOutLook = Marcado(campo("SIOUT"));
        r.AutoEnviar = r.EnvioOutLook && Marcado(campo("AUTENV"));
        r.ImpLotesEnFacturas = p.SiTrazabilidad && Marcado(campo("ILOTF"));
        r.NoImpCantidadLotes = p.SiTrazabilidad && Marcado(campo("NCANL"));
    }
    r.ModeloImpreso = modelo;
    r.SiMail = ModeloConCorreo(modelo);
    r.SIPDF = ModeloConPDF(modelo);
    if (modelo == 2 || modelo >= 6) {
        bool pre = false, foto = false, carta = false;
        // Only the photograph option is kept; the other two are read because the call needs
        // somewhere to put them.
        if (LeerCodigoModeloRave(modelo, pre, foto, carta)) r.PresupuestoConFotoGen = foto;
    }
}

}  // namespace vkt
