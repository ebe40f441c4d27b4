/*
 * Loads the parameters of the workstation and of the program into the one record that
 * ParametrosActual() shares, then links the accounting application. CargarParametrosPrograma runs
 * the steps in a fixed order: workstation keys, defaults for the rest, records 1 to 3 of the
 * parameter file, the single warehouse and shop, the print model and the accounting link. Later
 * steps depend on flags set by earlier ones, so the order can't be changed freely. Field readers
 * work on the record last read, so each loader reads its record before its fields. Printer list,
 * photograph option and accounts service can be replaced from outside through hooks.
 */
#include "rules/ParametrosActual.h"

#include <QVariant>
#include <exception>
#include <stdexcept>

#include "app/Aplicacion.h"
#include "data/Escritura.h"
#include "data/FicheroImpresion.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/os/Impresora.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "rules/ParametrosEmpresa.h"

namespace vkt {

namespace {

// Joins user, password and database into the single text handed to BuscarAplicacion for the cloud
// link, so none of the three may contain this character.
const QString kSep = QString(QChar(0x00FF));
const QString kContabilidad = QStringLiteral("VKTCON");

// Not owned here: whoever sets it must keep it alive while it is set. Null means that a service is
// created for each use.
IUsuarios* clienteCuentas = nullptr;

// Fields of the record of data file 16 last read.
QString T(const QString& campo) {
    // The variant starts with the default of its type, so a field that the reader leaves untouched
    // gives an empty text, and 0 in the two numeric readers below.
    QVariant v{QString()};
    LeerCampoFichero(FicheroParametros, campo, v);
    return v.toString();
}
int I(const QString& campo) {
    QVariant v{0};
    LeerCampoFichero(FicheroParametros, campo, v);
    return v.toInt();
}
double D(const QString& campo) {
    QVariant v{0.0};
    LeerCampoFichero(FicheroParametros, campo, v);
    return v.toDouble();
}
// A flag is a "*" in a text field; an empty field or another character reads as false.
bool B(const QString& campo) { return T(campo).trimmed() == QLatin1String("*"); }
// The field holds the protected form of the value, so CargarClaveSecretos has to run before the
// first call.
QString Secreto(const QString& campo) { return security::LeerSecreto(T(campo)); }

void Mensaje(TAplicacion& app, const QString& texto) { app.MensajeProceso = texto; }

// The printer index: every exact match, the last one wins.
int IndiceImpresora(const QStringList& lista, const QString& nombre) {
    // The answer is -1 for an empty name or one not in the list. With the list A, B, A the name A
    // gives 2.
    int indice = -1;
    if (nombre.isEmpty()) return indice;
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i] == nombre) indice = i;
    return indice;
}

// Cloud sign-in data on its way from record 1 to AccesoNube. It is kept apart from
// RParametrosActual, so the shared record does not hold this password.
struct DatosNube {
    QString Usuario, Password, BaseDatos;
};

// Step 1 to 3: the workstation keys.
void CargarPuesto(RParametrosActual& p) {
    // Going back to the defaults first matters on a reload: an empty key 18 or 19 assigns nothing,
    // CodigosCajon has no key in the loop, and the printer indexes are set only when a printer is
    // named. Without it the old values would remain.
    const RParametrosActual d;
    p.SerieAlbaranesClientes = d.SerieAlbaranesClientes;
    p.SerieFacturasClientes = d.SerieFacturasClientes;
    p.SerieAlbaranesProveedores = d.SerieAlbaranesProveedores;
    p.SerieFacturasProveedores = d.SerieFacturasProveedores;
    p.SerieTpv = d.SerieTpv;
    p.AlmacenDefecto = d.AlmacenDefecto;
    p.NomImpresoraTicket = d.NomImpresoraTicket;
    p.IndiceimpresoraTicket = d.IndiceimpresoraTicket;
    p.NomImpresoraTarjetaFidelizacion = d.NomImpresoraTarjetaFidelizacion;
    p.IndiceImpresoraTarjetaFidelizacion = d.IndiceImpresoraTarjetaFidelizacion;
    p.NomImpresoraEtiquetasProductos = d.NomImpresoraEtiquetasProductos;
    p.IndiceImpresoraEtiquetasProductos = d.IndiceImpresoraEtiquetasProductos;
    p.NomImpresoraEtiquetasClientes = d.NomImpresoraEtiquetasClientes;
    p.IndiceImpresoraEtiquetasClientes = d.IndiceImpresoraEtiquetasClientes;
    p.CaracterEscapeCorte = d.CaracterEscapeCorte;
    p.CaracterEscapeAperturaCajon = d.CaracterEscapeAperturaCajon;
    p.CaracteresEscapeCorte = d.CaracteresEscapeCorte;
    p.CaracteresEscapeAperturaCajon = d.CaracteresEscapeAperturaCajon;
    p.PuertoVisor = d.PuertoVisor;
    p.TextoLineaVisor1 = d.TextoLineaVisor1;
    p.TextoLineaVisor2 = d.TextoLineaVisor2;
    p.TiendaDefecto = d.TiendaDefecto;
    p.ClienteDefectoTPV = d.ClienteDefectoTPV;
    p.CodigosCajon = d.CodigosCajon;
    p.VendedorDefecto = d.VendedorDefecto;
    p.FormaPagoTPV = d.FormaPagoTPV;
    p.RutaFacturaeEmitidas = d.RutaFacturaeEmitidas;
    p.RutafacturaeRecibidas = d.RutafacturaeRecibidas;

    const QString bar = QStringLiteral("|");
    for (int n = 1; n <= 27; ++n) {
        const QString v = LeerParametroPuesto(n);
        switch (n) {
        case 1: p.SerieAlbaranesClientes = v; break;
        case 2: p.SerieFacturasClientes = v; break;
        case 3: p.SerieAlbaranesProveedores = v; break;
        case 4: p.SerieFacturasProveedores = v; break;
        case 7: p.SerieTpv = v; break;
        case 6: p.AlmacenDefecto = ValorEntero(v); break;
        case 8: p.ClienteDefectoTPV = ValorEntero(v); break;
        case 10: p.VendedorDefecto = ValorEntero(v); break;
        case 13: p.TiendaDefecto = ValorEntero(v); break;
        case 20: p.PuertoVisor = ValorEntero(v); break;
        case 21: p.FormaPagoTPV = ValorEntero(v); break;
        case 11: p.TextoLineaVisor1 = v; break;
        case 12: p.TextoLineaVisor2 = v; break;
        case 14: p.NomImpresoraTicket = v; break;
        case 15: p.NomImpresoraTarjetaFidelizacion = v; break;
        case 16: p.NomImpresoraEtiquetasProductos = v; break;
        case 17: p.NomImpresoraEtiquetasClientes = v; break;
        case 18:
            // An empty key keeps the default codes. "27|105|0" gives the codes 27, 105 and 0, and
            // SecuenciaEscape then leaves out the final 0, so two codes go to the printer.
            if (!v.isEmpty()) {
                for (int i = 0; i < 3; ++i) p.CaracterEscapeCorte[size_t(i)] = ValorEntero(ExtraerElemento(v, bar, i));
                p.CaracteresEscapeCorte = SecuenciaEscape(p.CaracterEscapeCorte.data(), 3);
            }
            break;
        case 19:
            // As key 18, but with five codes.
            if (!v.isEmpty()) {
                for (int i = 0; i < 5; ++i)
                    p.CaracterEscapeAperturaCajon[size_t(i)] = ValorEntero(ExtraerElemento(v, bar, i));
                p.CaracteresEscapeAperturaCajon = SecuenciaEscape(p.CaracterEscapeAperturaCajon.data(), 5);
            }
            break;
        case 22: p.RutaFacturaeEmitidas = AnadirBarraFinal(v); break;
        case 23: p.RutafacturaeRecibidas = AnadirBarraFinal(v); break;
        default: break;  // 5, 9 and 24 to 27 are not used
        }
    }

    const bool alguna = !p.NomImpresoraTicket.isEmpty() || !p.NomImpresoraTarjetaFidelizacion.isEmpty() ||
                        !p.NomImpresoraEtiquetasProductos.isEmpty() || !p.NomImpresoraEtiquetasClientes.isEmpty();
    // The printer list is asked for only when at least one printer is named; otherwise the four
    // indexes keep their defaults.
    if (alguna) {
        auto& s = ServiciosCargaParametros();
        // The hook, when set, takes the place of the system's list.
        const QStringList lista = s.ListaImpresoras ? s.ListaImpresoras() : os::ListaImpresoras();
        p.IndiceimpresoraTicket = IndiceImpresora(lista, p.NomImpresoraTicket);
        p.IndiceImpresoraTarjetaFidelizacion = IndiceImpresora(lista, p.NomImpresoraTarjetaFidelizacion);
        p.IndiceImpresoraEtiquetasProductos = IndiceImpresora(lista, p.NomImpresoraEtiquetasProductos);
        p.IndiceImpresoraEtiquetasClientes = IndiceImpresora(lista, p.NomImpresoraEtiquetasClientes);
    }
}

// Step 4: every field that is not of the workstation back to its default.
void RestablecerPrograma(RParametrosActual& p) {
    // The copies below must name the same fields as the reset in CargarPuesto. A new workstation
    // field has to be added to both lists, or the value just loaded is lost here. A new program
    // field needs nothing, as it starts from its default.
    RParametrosActual n;
    // The workstation fields are kept as step 2 loaded them.
    n.SerieAlbaranesClientes = p.SerieAlbaranesClientes;
    n.SerieFacturasClientes = p.SerieFacturasClientes;
    n.SerieAlbaranesProveedores = p.SerieAlbaranesProveedores;
    n.SerieFacturasProveedores = p.SerieFacturasProveedores;
    n.SerieTpv = p.SerieTpv;
    n.AlmacenDefecto = p.AlmacenDefecto;
    n.NomImpresoraTicket = p.NomImpresoraTicket;
    n.IndiceimpresoraTicket = p.IndiceimpresoraTicket;
    n.NomImpresoraTarjetaFidelizacion = p.NomImpresoraTarjetaFidelizacion;
    n.IndiceImpresoraTarjetaFidelizacion = p.IndiceImpresoraTarjetaFidelizacion;
    n.NomImpresoraEtiquetasProductos = p.NomImpresoraEtiquetasProductos;
    n.IndiceImpresoraEtiquetasProductos = p.IndiceImpresoraEtiquetasProductos;
    n.NomImpresoraEtiquetasClientes = p.NomImpresoraEtiquetasClientes;
    n.IndiceImpresoraEtiquetasClientes = p.IndiceImpresoraEtiquetasClientes;
    n.CaracterEscapeCorte = p.CaracterEscapeCorte;
    n.CaracterEscapeAperturaCajon = p.CaracterEscapeAperturaCajon;
    n.CaracteresEscapeCorte = p.CaracteresEscapeCorte;
    n.CaracteresEscapeAperturaCajon = p.CaracteresEscapeAperturaCajon;
    n.PuertoVisor = p.PuertoVisor;
    n.TextoLineaVisor1 = p.TextoLineaVisor1;
    n.TextoLineaVisor2 = p.TextoLineaVisor2;
    n.TiendaDefecto = p.TiendaDefecto;
    n.ClienteDefectoTPV = p.ClienteDefectoTPV;
    n.CodigosCajon = p.CodigosCajon;
    n.VendedorDefecto = p.VendedorDefecto;
    n.FormaPagoTPV = p.FormaPagoTPV;
    n.RutaFacturaeEmitidas = p.RutaFacturaeEmitidas;
    n.RutafacturaeRecibidas = p.RutafacturaeRecibidas;
    // The record is replaced in place, so references taken from ParametrosActual() stay valid.
    p = n;
}

// Step 5: record 1. Answers the print model number.
int CargarRegistro1(RParametrosActual& p, DatosNube& nube) {
    // Without record 1 everything keeps its default, and the answer 0 is a model for which
    // AplicarModelo turns on neither PDF nor mail.
    if (!LeerRegistro1(FicheroParametros, RegistroParametros)) return 0;
    // A stored 0 counts as not filled in: COPPRE 0 gives 1 copy, MESPM 0 gives 12, and DECBRU 0
    // gives 2 decimals.
    auto siNoCero = [](int v, int defecto) { return v != 0 ? v : defecto; };
    p.CopiasPRE = siNoCero(I("COPPRE"), 1);
    p.CopiasPED = siNoCero(I("COPPED"), 1);
    p.CopiasAlb = siNoCero(I("COPALB"), 1);
    p.CopiasFac = siNoCero(I("COPFAC"), 1);
    p.TipoIVADefecto = I("IVA");
    int modelo = I("NIMP");
    p.ComprasConIVA = B("COMIVA");
    p.IVAProveedorCompras = B("IVAPRO");
    p.SoloDesExtensa = B("SOLEXT");
    p.VentasConMemo = B("DEXTV");
    p.ComprasConMemo = B("DEXTC");
    // This comes after NIMP is read, because MODIMP 1 overrides it: NIMP 7 with MODIMP 1 gives
    // model 5.
    if (I("MODIMP") == 1) modelo = 5;
    p.AlbaranValorado = B("ALBVAL");
    p.PedidoValorado = B("PEDVAL");
    p.VisualizarUltimasVentas = B("ULTVEN");
    p.VisualizarUltimasVentasPresupuesto = B("ULTVP");
    p.VisualizarPedPendienteEnCompras = B("PEDVTA");
    p.NumMesesPMedio = siNoCero(I("MESPM"), 12);
    p.ImprimirCabecera = !B("NOCAB");
    p.SiCriteriodeCaja = B("CRICAJ");
    const int pago = I("PAG");
    // The workstation's payment form, key 21, wins; the program's is taken only when that one is
    // 0. CargarPuesto must therefore have run before.
    if (p.FormaPagoTPV == 0 && pago != 0) p.FormaPagoTPV = pago;
    p.SIRepresentantes = B("SIREP");
    // The fields that depend on a switch are read only when it is on; otherwise they keep the
    // defaults RestablecerPrograma gave them. The same pattern is used for the other switches
    // below.
    if (p.SIRepresentantes) {
        p.TipoComision = siNoCero(I("TIPCOM"), 1);
        p.SiimpRepresentante = B("IREPRE");
    }
    p.SiMultialmacen = B("SIALM");
    if (B("HISCLI")) {
        // Padding to five characters makes the fixed positions below readable when the stored text
        // is shorter. "* *" sets VPresupuestosCli and VAlbaranesCli and leaves the other three
        // false.
        const QString v = RellenarDerecha(T("VCLI"), 5);
        p.VPresupuestosCli = v[0] == QLatin1Char('*');
        p.VPedidosCli = v[1] == QLatin1Char('*');
        p.VAlbaranesCli = v[2] == QLatin1Char('*');
        p.VFActurasCli = v[3] == QLatin1Char('*');
        p.VRecibosCli = v[4] == QLatin1Char('*');
        // HISCLI alone is not enough: with no position marked the history stays off.
        p.SiHistoricoCli = v.contains(QLatin1Char('*'));
    }
    if (B("HISPRO")) {
        // Four positions here, as there is none for quotations.
        const QString v = RellenarDerecha(T("VPRO"), 4);
        p.VPedidosPro = v[0] == QLatin1Char('*');
        p.VAlbaranesPro = v[1] == QLatin1Char('*');
        p.VFActurasPro = v[2] == QLatin1Char('*');
        p.VRecibosPro = v[3] == QLatin1Char('*');
        p.SiHistoricoPro = v.contains(QLatin1Char('*'));
    }
    p.EnvioOutLook = B("SIOUT");
    if (p.EnvioOutLook) p.AutoEnviar = B("AUTENV");
    p.SiUtilizacionTPV = B("SITPV");
    if (p.SiUtilizacionTPV) {
        p.SiMultiTienda = B("SIMTIE");
        p.SiVales = B("VALES");
        if (p.SiVales) {
            p.CopiasVales = I("CVALES");
            p.ValidezVales = I("MVVAL");
        }
        p.DirectoTPV = B("DIRVEN");
        p.ImpresionTicket.CodigoBarras = B("BARTIC");
        p.ImpresionTicket.Notas[0] = T("NOT1");
        p.ImpresionTicket.Notas[1] = T("NOT2");
        p.ImpresionTicket.Notas[2] = T("NOT3");
        p.ImpresionTicket.Telefono = B("TELTIC");
        p.ImpresionTicket.NArticulos = B("NUMART");
        p.ContrasenaTPV = Secreto("CONTPV");
        p.ContrasenaCierre = Secreto("CLACIE");
        p.ImporteMaximoAgrupacion = D("IMPAGR");
        p.SiUtilizacionTarjetaFidelizacion = B("TARFID");
        if (p.SiUtilizacionTarjetaFidelizacion) {
            p.CaducidadPuntos = I("CADPUN");
            p.PuntosIniciales = D("PUNINI");
            p.PuntosPorEuro = D("PUNEUR");
            p.EurosPorPunto = D("EURPUN");
        }
    }
    p.SiKIT = B("SIKIT");
    p.SiPanaderias = B("SIPAN");
    // SiPanaderias forces this on whatever COBALB says, so it has to be read first.
    p.SiCobrosPorAlbaranes = B("COBALB") || p.SiPanaderias;
    p.SiFacturasComerciales = B("SIFCOM");
    p.SiRiesgos = B("SIRIES");
    p.SiAnalitica = B("SIANA");
    p.SiEcotasa = B("SIECO");
    if (p.SiEcotasa) p.TipoEcotasa = siNoCero(I("IPECO"), 1);
    p.SiTransporte = B("SITRA");
    p.SiTrazabilidad = B("SILOT");
    if (p.SiTrazabilidad) {
        p.SiLotesAutomaticos = B("LOTAUT");
        if (p.SiLotesAutomaticos) p.MetodoAsignacionLotes = I("ASILOT");
        p.SiFechaCadLotes = B("SIFLOT");
        // Method 3 is accepted only together with SIFLOT, so this check has to follow both reads;
        // without the mark the method falls back to 0.
        if (p.MetodoAsignacionLotes == 3 && !p.SiFechaCadLotes) p.MetodoAsignacionLotes = 0;
        p.ImpLotesEnFacturas = B("ILOTF");
        p.NoImpCantidadLotes = B("NCANL");
    }
    p.SiIgualas = B("SIIGU");
    p.SIUtilizarEDI = B("SIEDI");
    p.ProformasNumeradas = B("NUMFP");
    p.DecimalesBrutoDefecto = siNoCero(I("DECBRU"), 2);
    p.DecimalesPVPDefecto = siNoCero(I("DECPVP"), 2);
    const QString bd = T("BDCON");
    // An empty field keeps the application's own base, which CargarParametrosPrograma put in
    // before this call. The same goes for the disk below, where the colon is added here: "D"
    // becomes "D:".
    if (!bd.isEmpty()) p.BaseContabilidad = bd;
    const QString unidad = T("UNID");
    if (!unidad.isEmpty()) p.DiscoContabilidad = unidad + QLatin1Char(':');
    p.TipoEnlaceContable = I("TIPBDC");
    // Read whatever the link type is, but used only by type 2.
    nube.Usuario = T("USUSAS");
    nube.Password = Secreto("PASSAS");
    nube.BaseDatos = T("BDSAS");
    p.SIImpresoPorSerie = B("IMPSER");
    RDatosEmpresa& e = p.DatosEmpresa;
    e.NIF = T("NIF");
    e.Nombre = T("NOM");
    e.NombreComercial = T("NCOM");
    e.Direccion = T("DIR");
    e.Postal = I("POS");
    e.Poblacion = T("POB");
    e.Provincia = T("PRO");
    e.Telefono = T("TEL");
    e.Fax = T("FAX");
    e.Web = T("WEB");
    e.Mail = T("MAIL");
    e.RegistroTexto = T("REG");
    return modelo;
}

// Step 6: record 2 (created with its key alone when missing).
void CargarRegistro2(RParametrosActual& p) {
    if (!LeerRegistro1(FicheroParametros, RegistroParametros2)) {
        // The record is made on loading so that later saves find it; the
        // loaded values are the defaults whether or not it could be made, and
        // a save of these parameters makes it again and reports its failure.
        (void)InsertarRegistro(FicheroParametros, QString::number(RegistroParametros2));
        return;
    }
    // Record 2 uses the same columns as record 1 for other values: TELTIC is the telephone mark
    // there and the seller mark here, and COPFAC holds the ticket copies. A column name means
    // nothing without knowing which record was read last.
    if (p.SiUtilizacionTPV) {
        p.ImpresionTicket.VendedorTicket = B("TELTIC");
        const int copias = I("COPFAC");
        // A 0 keeps the default number of ticket copies.
        if (copias != 0) p.ImpresionTicket.Copias = copias;
        p.IncluirCobroEnCierre = B("ALBVAL");
    }
    // SiRiesgos comes from record 1, and so does SiUtilizacionTPV above, so CargarRegistro1 must
    // run first. CLACIE is the closing password in record 1 and the risk password here.
    if (p.SiRiesgos) p.ContrasenaRiesgo = Secreto("CLACIE");
    p.VisualizarExistenciasVentas = B("AVIEXI");
    // In this record SITPV switches on the online shop, not the point of sale.
    p.SiTiendaOnline = B("SITPV");
    if (p.SiTiendaOnline) {
        p.PlataformaTiendaOnline = I("FUN1");
        p.SubidaAutomaticaTiendaOnline = B("AUTENV");
        p.URLTiendaOnline = T("RUTPED");
        // The key is stored protected, in the column RUTFAC, and is read like the passwords.
        p.ApikeyTiendaOnline = Secreto("RUTFAC");
        p.HTTPTiendaOnline = B("HTTINT");
        p.SerieAlbaranesTiendaOnline = T("SERCOB");
        p.SerieFacturasTiendaOnline = T("SERREM");
        p.ExistenciasRealesTiendaOnline = B("DEXTV");
        if (p.ExistenciasRealesTiendaOnline) p.PorExitenciasTiendaOnline = D("POR");
        p.TarifaTiendaOnline = I("TARTPV");
    }
    // SIANA of record 1 is SiAnalitica; here it is SiFacturae.
    p.SiFacturae = B("SIANA");
    p.SiExtensionXSIG = B("NCANL");
    p.FormatoFacturae = I("FUN5");
    p.DatosEmpresa.Apellido1 = T("DIR");
    p.DatosEmpresa.Apellido2 = T("POB");
    p.DatosEmpresa.TipoPersona = I("COR3");
    p.DatosEmpresa.TipoResidencia = I("FUN3");
    p.DatosEmpresa.Pais = T("PAIS");
    p.SiTasaCarnica = B("SIECO");
}

// Step 7: record 3.
void CargarRegistro3(RParametrosActual& p) {
    if (!LeerRegistro1(FicheroParametros, RegistroParametros3)) {
        // As record 2 above: a save of these parameters makes it again.
        (void)InsertarRegistro(FicheroParametros, QString::number(RegistroParametros3));
        return;
    }
    // These columns are reused as well: DIR, POB and TEL are the company's address, town and
    // telephone in record 1, and registry data here.
    RDatosEmpresa& e = p.DatosEmpresa;
    e.Registro = T("DIR");
    e.Libro = T("NOT1");
    e.Hoja = T("NOT2");
    e.Folio = T("NOT3");
    e.Seccion = T("TEL");
    e.Tomo = T("POB");
}

// Step 8: the single warehouse and the single shop.
void CrearAlmacenTienda(RParametrosActual& p) {
    if (!p.SiMultialmacen) {
        if (!LeerRegistro1(45, 1)) {
            try {
                // Insert and naming form one unit: Confirmar is reached only when both succeeded,
                // and an error in either goes to the message below.
                db::UnidadTrabajo u(*AbrirTablaFichero(45).Conexion);
                InsertarRegistroComprobado(45, {QStringLiteral("1")});
                ModificarRegistroComprobado(45, {QStringLiteral("1")}, QStringLiteral("NOM"),
                                            {QStringLiteral("ALMACEN UNICO")});
                u.Confirmar();
            } catch (const db::ErrorBD& e) {
                ui::Avisos().Aviso(QStringLiteral("No se ha podido crear el almacén 1"), e.Mensaje());
            }
        }
        // Set even when the warehouse could not be created, and over the workstation's key 6. With
        // several warehouses the workstation's choice stays.
        p.AlmacenDefecto = 1;
    }
    // Needs the point of sale on and several shops off; in the other cases the shop of key 13 is
    // kept.
    if (p.SiUtilizacionTPV && !p.SiMultiTienda) {
        if (!LeerRegistro1(101, 1)) {
            try {
                db::UnidadTrabajo u(*AbrirTablaFichero(101).Conexion);
                InsertarRegistroComprobado(101, {QStringLiteral("1")});
                ModificarRegistroComprobado(101, {QStringLiteral("1")}, QStringLiteral("DES"),
                                            {QStringLiteral("TIENDA GENERAL")});
                u.Confirmar();
            } catch (const db::ErrorBD& e) {
                ui::Avisos().Aviso(QStringLiteral("No se ha podido crear la tienda 1"), e.Mensaje());
            }
        }
        p.TiendaDefecto = 1;
    }
}

// Step 9: what the print model can do.
void AplicarModelo(RParametrosActual& p, int modelo) {
    p.ModeloImpreso = modelo;
    // The same number rules are in ModeloConPDF and ModeloConCorreo of ModelosImpresion.cpp, so a
    // change to one place is needed in the other too. Model 7 gets mail only, model 14 both, and
    // model 18 neither.
    p.SiMail = modelo == 7 || modelo == 8;
    if (modelo == 5 || modelo == 14 || modelo == 15 || modelo == 16 || modelo == 17 || modelo == 19 || modelo >= 100) {
        p.SIPDF = true;
        p.SiMail = true;
    }
    if (modelo == 2 || modelo >= 6) {
        auto& s = ServiciosCargaParametros();
        // The hook may be unset or may answer nothing; in both cases the default of
        // PresupuestoConFotoGen stays.
        if (s.FotoModeloImpreso)
            if (const auto foto = s.FotoModeloImpreso(modelo)) p.PresupuestoConFotoGen = *foto;
    }
}

// The cloud sign-in of the accounting link: the answer of the service, or
// nothing when it was refused (after its message, if it has one).
std::optional<DatosSalidaAcceso2> AccesoNube(const DatosNube& nube) {
    DatosEntradaAcceso2 e;
    e.Usuario = nube.Usuario;
    e.Password = nube.Password;
    e.BaseDatos = nube.BaseDatos;
    e.Programa = 2;
    DatosSalidaAcceso2 r;
    try {
        // Owns the service when ClienteCuentas has to create one, so it must live until the call
        // is over. The answer is copied to r, which outlives it.
        std::unique_ptr<IUsuarios> propio;
        IUsuarios* s = ClienteCuentas(propio);
        // A missing service is turned into an exception so that it ends in the same message as a
        // failed call.
        if (!s) throw std::runtime_error("sin servicio");
        r = s->ControlDeAcceso(e);
    } catch (...) {
        // What failed is not shown: the request holds the password.
        ui::Avisos().Aviso(QStringLiteral("Error el acceder al sistema de autentificación para el"),
                           QStringLiteral("enlace con VKTCON. Revise su conexión a Internet"));
        return std::nullopt;
    }
    auto aviso = [](const char* a, const char* b) { ui::Avisos().Aviso(QString::fromUtf8(a), QString::fromUtf8(b)); };
    // Only 4 is an accepted sign-in. The results with a known reason show it; the others, such as
    // 5, are refused without a message.
    switch (r.Resultado) {
    case 1: aviso("El Usuario indicado para el enlace con VKTCON", "es incorrecto, revise los parametros"); break;
    case 2: aviso("La contraseña indicada para el enlace con VKTCON", "es incorrecto, revise los parametros"); break;
    case 3: aviso("El Usuario indicado para el enlace con VKTCON", "no tiene acceso, revise los parametros"); break;
    case 4: return r;
    case 6: aviso("El usuario para el enlace con VKTCON", "no tiene acceso a la base de datos especificada"); break;
    case 7: aviso("El usuario para el enlace con VKTCON", "no tiene autorizado el acceso en este momento"); break;
    default: break;
    }
    return std::nullopt;
}

// Step 10: the accounting application.
void EnlazarContabilidad(TAplicacion& app, RParametrosActual& p, const DatosNube& nube) {
    // The number is used as an index into ExisteAplicacion, so presente() checks its range before
    // reading; a number of 0 or less counts as not present.
    const int n = app.NumeroDeAplicacion(kContabilidad);
    auto presente = [&] { return n > 0 && n <= TAplicacion::MaxAplicaciones && app.ExisteAplicacion[size_t(n)]; };
    // On a reload the accounting application may already be linked to another base. Its files are
    // closed and its flag cleared, so that presente() at the end tells the result of the new
    // search and not of the old one.
    if (presente()) {
        for (int f : {8004, 8006, 8007, 8012, 8019, 8020, 8025, 8026, 8027, 8059, 8067, 8415, 8443, 8447})
            app.CerrarFichero(f);
        app.ExisteAplicacion[size_t(n)] = false;
    }
    switch (p.TipoEnlaceContable) {
    case 0:
    case 1: app.BuscarAplicacion(kContabilidad, p.DiscoContabilidad, p.BaseContabilidad); break;
    case 2:
        // Without an accepted sign-in there is no search. EnlaceContabilidadWeb says that the
        // sign-in was accepted, not that the application was found.
        if (const auto r = AccesoNube(nube)) {
            p.EnlaceContabilidadWeb = true;
            // User, database password and database come from the service's answer, not from the
            // parameters that were sent.
            app.BuscarAplicacion(3, kContabilidad, QString(), r->Usuario + kSep + r->PasswordBBDD + kSep + r->BDatos);
        }
        break;
    case 3: app.BuscarAplicacion(2, kContabilidad, app.DiscoDatos, p.BaseContabilidad); break;
    default: break;
    }
    // SiAnalitica, read from record 1, holds only with the accounting application present. It is
    // also turned off by an unknown link type or a refused sign-in, as neither searches.
    if (!presente()) p.SiAnalitica = false;
}

}  // namespace

// One record for the whole program, created on first use. Loading changes it step by step, so a
// reader called in the middle of a load sees it half filled.
RParametrosActual& ParametrosActual() {
    static RParametrosActual p;
    return p;
}

void EstablecerClienteCuentas(IUsuarios* Cliente) { clienteCuentas = Cliente; }

// The client set from outside wins, and Propio is then left alone. Otherwise Propio owns the new
// service, and the pointer returned is valid only as long as Propio lives. It can be null, which
// callers must check.
IUsuarios* ClienteCuentas(std::unique_ptr<IUsuarios>& Propio) {
    if (clienteCuentas) return clienteCuentas;
    Propio = GetServicioUsuarios();
    return Propio.get();
}

// The hooks start unset and are tested before each call in the load.
ServiciosParametros& ServiciosCargaParametros() {
    static ServiciosParametros s;
    return s;
}

QString SecuenciaEscape(const int* Codigos, int n) {
    QString r;
    for (int i = 0; i < n; ++i) {
        const bool ultimo = i == n - 1;
        // A 0 is written only when the code after it is not 0, so trailing zeros are taken as
        // unused places. 27, 0, 1 is written whole; 27, 0, 0 gives 27 alone. The test for the last
        // place comes first so that Codigos[i + 1] stays inside the array.
        if (Codigos[i] != 0 || (!ultimo && Codigos[i + 1] != 0)) r += CodigoImpresora(Codigos[i]);
    }
    return r;
}

void CargarParametrosPrograma() {
    TAplicacion& app = AplicacionObligatoria();
    RParametrosActual& p = ParametrosActual();
    // Without the key the parameters still load: a protected value then
    // stays closed, and saving one reports why it cannot be protected.
    try {
        // Before the records, because their passwords are opened while they are read.
        CargarClaveSecretos();
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }

    Mensaje(app, QStringLiteral("Cargando parámentros del puesto"));
    // Must come before RestablecerPrograma, which carries the workstation fields over, and before
    // record 1, which looks at the payment form.
    CargarPuesto(p);

    Mensaje(app, QStringLiteral("Cargando parámentros del programa"));
    RestablecerPrograma(p);
    // The accounting base and disk start as the application's own. This has to follow
    // RestablecerPrograma, which would clear them, and precede CargarRegistro1, which replaces
    // them when the record names others.
    p.BaseContabilidad = app.BDatos;
    p.DiscoContabilidad = app.DiscoDatos;
    DatosNube nube;
    const int modelo = CargarRegistro1(p, nube);
    CargarRegistro2(p);
    CargarRegistro3(p);

    Mensaje(app, QStringLiteral("Leyendo Opciones del programa"));
    CrearAlmacenTienda(p);
    // The model waits until the records are loaded, because its result goes over the default of
    // PresupuestoConFotoGen.
    AplicarModelo(p, modelo);

    Mensaje(app, QStringLiteral("Buscando aplicaciones relacionadas"));
    // Last, because it needs the link type, base and disk from record 1 and may turn SiAnalitica
    // off again.
    EnlazarContabilidad(app, p, nube);
}

}  // namespace vkt
