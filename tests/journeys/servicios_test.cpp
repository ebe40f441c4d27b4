// After the program's own registrations and start-up, every hook through
// which a lower library reaches a higher one is filled (a hook left empty is
// a feature that silently does nothing), and the fresh installation holds
// the key of its secrets, private to its owner.
#include <QFile>
#include <QFileInfo>

#include "app/Aplicacion.h"
#include "journeys/Comun.h"
#include "platform/security/SecretoProtegido.h"
#include "recordbar/AyudaBarra.h"
#include "reporting/Informe.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/VisorPDF.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"
#include "shell/Puesto.h"
#include "shell/ServiciosArranque.h"
#include "shell/TF00.h"

using namespace vkt;
using namespace vkt::recorrido;

namespace {

using Servicios = Journey;

struct Gancho {
    const char* Nombre;
    bool Lleno;
};

TEST_F(Servicios, TrasElArranqueCadaGanchoEstaLlenoYLaInstalacionTieneSuClave) {
    const ServiciosAplicacion& a = r->Principal()->Aplicacion1()->Servicios;
    const ServiciosInforme& l = ServiciosListados();
    const ServiciosModelos& m = ServiciosModelosImpresion();
    const ServiciosArranque& s = ServiciosDeArranque();
    const ServiciosCorreoPuesto& p = ServiciosPuesto();
    const ServiciosParametros& c = ServiciosCargaParametros();
    const ServiciosReglasDef& g = ServiciosReglas();
    const Gancho ganchos[] = {
        {"Aplicacion.CrearFichero900", bool(a.CrearFichero900)},
        {"Aplicacion.OpcionMenuHabilitada", bool(a.OpcionMenuHabilitada)},
        {"Aplicacion.FormularioUsuario", bool(a.FormularioUsuario)},
        {"Aplicacion.FormularioBD", bool(a.FormularioBD)},
        {"Aplicacion.FormularioContrasena", bool(a.FormularioContrasena)},
        {"Aplicacion.FormularioSaaS", bool(a.FormularioSaaS)},
        {"Aplicacion.ProcesarLabelSplash", bool(a.ProcesarLabelSplash)},
        {"Aplicacion.Procesar", bool(a.Procesar)},
        {"Aplicacion.EjecutarFormulario", bool(a.EjecutarFormulario)},
        {"Aplicacion.AbrirPaginaWeb", bool(a.AbrirPaginaWeb)},
        {"Aplicacion.VisualizarPDF", bool(a.VisualizarPDF)},
        {"Aplicacion.MenusWeb", bool(a.MenusWeb)},
        {"Aplicacion.OpcionesWeb", bool(a.OpcionesWeb)},
        {"Aplicacion.MenuIzquierdoZERNChange", bool(a.MenuIzquierdoZERNChange)},
        {"Listados.DialogoCorreo", bool(l.DialogoCorreo)},
        {"Listados.EnviarEMail", bool(l.EnviarEMail)},
        {"Listados.AbrirMensaje", bool(l.AbrirMensaje)},
        {"Listados.CerrarMensaje", bool(l.CerrarMensaje)},
        {"Modelos.EncriptarPDF", bool(m.EncriptarPDF)},
        {"Modelos.UnirPDF", bool(m.UnirPDF)},
        {"Modelos.EnviarEMailOutlook", bool(m.EnviarEMailOutlook)},
        {"Ayuda.Descargar", bool(ServiciosAyuda::Descargar)},
        {"Ayuda.VisualizarPDF", bool(ServiciosAyuda::VisualizarPDF)},
        {"Arranque.CargarParametrosPrograma", bool(s.CargarParametrosPrograma)},
        {"Arranque.ActualizarIVAVigente", bool(s.ActualizarIVAVigente)},
        {"Arranque.ConstruirRibbon", bool(s.ConstruirRibbon)},
        {"Puesto.FormularioEMail", bool(p.FormularioEMail)},
        {"Puesto.EnviarEMail", bool(p.EnviarEMail)},
        {"Puesto.EnviarEMailOutlook", bool(p.EnviarEMailOutlook)},
        {"Parametros.FotoModeloImpreso", bool(c.FotoModeloImpreso)},
        {"Reglas.AbrirMensaje", bool(g.AbrirMensaje)},
        {"Reglas.ActualizarMensaje", bool(g.ActualizarMensaje)},
        {"Reglas.CerrarMensaje", bool(g.CerrarMensaje)},
        {"Reglas.EstablecerProyectoModelos", bool(g.EstablecerProyectoModelos)},
        {"Reglas.OperacionModelo", bool(g.OperacionModelo)},
        {"Reglas.DigitosContables", bool(g.DigitosContables)},
        {"Reglas.CompletarCuenta", bool(g.CompletarCuenta)},
    };
    // Not filled on purpose, each with its own behaviour when empty:
    // - Aplicacion.SubirOperacionaWeb: the upload queue of the common
    //   database takes the records (a program that fills it takes them away);
    // - the hooks whose empty value is their unit's own working default:
    //   Listados.GenerarExcel, AbrirFichero, ImpresorasInstaladas,
    //   Previsualizar, Imprimir, MostrarPDF; Modelos.Esperar; the viewer's
    //   AbrirExterno and Ejecutar; Arranque.ContabilidadInstalada;
    //   Parametros.ListaImpresoras; Reglas.CargarInformeDisenado.
    EXPECT_FALSE(a.SubirOperacionaWeb);
    QStringList vacios;
    for (const Gancho& h : ganchos)
        if (!h.Lleno) vacios << QString::fromLatin1(h.Nombre);
    EXPECT_TRUE(vacios.isEmpty()) << vacios.join(", ").toStdString();

    // The installation written at this start holds its key, for nobody else.
    const QString clave = r->DiscoC() + "/VKT/" + security::FicheroClaveInstalacion;
    ASSERT_TRUE(QFileInfo::exists(clave));
    EXPECT_FALSE(QFileInfo(clave).permissions() &
                 (QFile::ReadOther | QFile::WriteOther | QFile::ExeOther | QFile::ExeOwner | QFile::ExeGroup));
    EXPECT_TRUE(security::HayClaveInstalacion());
    EXPECT_TRUE(security::ProtegerSecreto("x").startsWith("$vks2$"));
}

}  // namespace
