// The company, customer and supplier blocks put on the page being printed
// (declared in DatosImpresion.h).
#include "app/Aplicacion.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "rules/DatosImpresion.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"
#include "platform/report/Salida.h"

namespace vkt {

namespace {

// Single way out to the report: the callback registered in ServiciosReglas receives every label,
// memo and picture. With no callback set the call does nothing, so the functions below can run
// without a report.
void Operacion(int op, const QString& nombre, const QString& valor) {
    if (ServiciosReglas().OperacionModelo) ServiciosReglas().OperacionModelo(op, nombre, valor);
}
// The operation number tells the callback what kind of element the name refers to: 16 for labels,
// 21 for page memos and 22 for pictures.
void Etiqueta(const char* nombre, const QString& valor) { Operacion(16, QString::fromLatin1(nombre), valor); }
void MemoPagina(const char* nombre, const QString& valor) { Operacion(21, QString::fromLatin1(nombre), valor); }
// The silent form: a layout without the picture simply does not show it.
void Imagen(const char* nombre, const QString& fichero) { Operacion(22, QString::fromLatin1(nombre), fichero); }
// Sends the bare text "jpg" where a file path would go. The company block calls it for a picture
// that must not appear, so Logo and Fondo are each either given a file or hidden on every call.
void Ocultar(const char* nombre) { Imagen(nombre, QStringLiteral("jpg")); }

// Zero means no postal code. 8001 with "Barcelona" gives "08001 Barcelona", with no town "08001",
// and 0 gives the town alone.
QString PosPob(int pos, const QString& pob) {
    if (pos == 0) return pob;
    if (pob.isEmpty()) return NumeroConCeros(pos, 5);
    return NumeroConCeros(pos, 5) + QLatin1Char(' ') + pob;
}

// Returns the start of a file name and not a finished folder: the callers add endings such as
// "_LOGO_1.JPG" straight after the database name. Without an application object it is empty.
QString CarpetaDatos() {
    TAplicacion* a = ObtenerAplicacion();
    return a ? a->RutaDatos + QLatin1Char('\\') + a->BDatos : QString();
}

// Labels that customers and suppliers share. The proveedor flag matters only for a zero code: a
// supplier's is printed, a customer's is not sent.
void BloqueComun(const TDatosCliente& c, bool proveedor) {
    Etiqueta("EtiNifCliente", c.NifCliente);
    Etiqueta("EtiNifClienteConTitulo", QStringLiteral("NIF: ") + c.NifCliente);
    if (proveedor || c.CodCliente != 0) Etiqueta("EtiCodCliente", QString::number(c.CodCliente));
    // Model 107 pads the code to 6 digits and the others to 8: 42 becomes "000042" or "00000042".
    // Unlike the plain code, this label is also sent for a zero code.
    Etiqueta("EtiCodClienteCeros", NumeroConCeros(c.CodCliente, ParametrosActual().ModeloImpreso == 107 ? 6 : 8));
    Etiqueta("EtiCtaContableCliente", c.CtaContableCliente);
    Etiqueta("EtiNombreFiscalCliente", c.NombreFiscalCliente);
    Etiqueta("EtiNombreComercialCliente", c.NombreComercialCliente);
    Etiqueta("EtiDireccionCliente", c.DireccionCliente);
    // Skipped when zero, which would otherwise print as "00000".
    if (c.PostalCliente != 0) Etiqueta("EtiPostalCliente", NumeroConCeros(c.PostalCliente, 5));
    Etiqueta("EtiPoblacionCliente", c.PoblacionCliente);
    Etiqueta("EtiProvinciaCliente", c.ProvinciaCliente);
    Etiqueta("EtiTelefonoCliente", c.TelefonoCliente);
    Etiqueta("EtiFaxCliente", c.FaxCliente);
    Etiqueta("EtiPersonaContacto", c.Personacontacto);
    Etiqueta("EtiEmailCliente", c.EmailCliente);
}

}  // namespace

// Places the company data, logo and background of the page. The header test made first governs all
// three: without the header there is no background either, whatever Partes asks for.
void AsignarEtiquetasEmpresa(const OpcionesFondo& Partes, int Tipo, report::Salida Salida, const TDatosEmpresa& e,
                             const TDatosDocumento& d) {
    const RParametrosActual& p = ParametrosActual();
    // Chooses between two sources throughout: the settings and pictures of the print model, or the
    // general ones of the company.
    const bool porSerie = p.SIImpresoPorSerie;
    const int modelo = ParametrosImpresion().Codigo;
    // Both the series, through ImpCabSerie, and the setting in force must allow the header.
    const bool cabecera = d.ImpCabSerie && (porSerie ? ParametrosImpresion().ImprimirCabecera : p.ImprimirCabecera);
    if (cabecera) {
        Etiqueta("EtiNifEmpresa", e.NifEmpresa);
        Etiqueta("EtiNifEmpresaContitulo", e.NifEmpresaConTitulo);
        Etiqueta("EtiNombreFiscalEmpresa", e.NombreFiscalEmpresa);
        Etiqueta("EtiNombreComercialEmpresa", e.NombreComercialEmpresa);
        Etiqueta("EtiDireccionEmpresa", e.DireccionEmpresa);
        Etiqueta("EtiPoblacionEmpresa", e.PoblacionEmpresa);
        if (e.PostalEmpresa != 0) Etiqueta("EtiPostalEmpresa", NumeroConCeros(e.PostalEmpresa, 5));
        Etiqueta("EtiProvinciaEmpresa", e.ProvinciaEmpresa);
        Etiqueta("EtiPaisEmpresa", e.PaisEmpresa);
        Etiqueta("EtiTelefonoEmpresa", e.TelefonoEmpresa);
        Etiqueta("EtiTelefonoEmpresaConTitulo", e.TelefonoEmpresaConTitulo);
        Etiqueta("EtiFaxEmpresa", e.FaxEmpresa);
        Etiqueta("EtiFaxEmpresaConTitulo", e.FaxEmpresaConTitulo);
        Etiqueta("EtiMailEmpresa", e.MailEmpresa);
        Etiqueta("EtiMailEmpresaConTitulo", e.MailEmpresaConTitulo);
        Etiqueta("EtiWebEmpresa", e.WebEmpresa);
        Etiqueta("EtiWebEmpresaConTitulo", e.WebEmpresaConTitulo);
        Etiqueta("EtiRegistroEmpresa", e.RegistroEmpresa);
        Etiqueta("EtiPos_Pob_ProEmpresa", e.Pos_Pob_ProEmpresa);
        Etiqueta("EtiPos_PobEmpresa", e.Pos_PobEmpresa);
        Etiqueta("EtiLineaDirEmpresa", e.LineaPieDirEmpresa);
        Etiqueta("EtiLibramiento", e.Libramiento);
        Etiqueta("EtiEmpresa", e.NombreFiscalEmpresa);
        Etiqueta("EtiEmpresa2", e.NombreFiscalEmpresa);
        // With model 3 the file name ends in "_MLOGO_3.JPG"; the general logo ends in
        // "_LOGO_1.JPG".
        Imagen("Logo", CarpetaDatos() + (porSerie ? QStringLiteral("_MLOGO_") + QString::number(modelo) + QStringLiteral(".JPG")
                                                  : QStringLiteral("_LOGO_1.JPG")));
    } else {
        // Type 6 keeps the company name in this one label even when the header is off.
        if (Tipo == 6) Etiqueta("EtiEmpresa2", e.NombreFiscalEmpresa);
        Ocultar("Logo");
    }
    if (Tipo != tdFactura) Ocultar("LogoCreditoCaucion");

    // Both tables are indexed by Tipo, with an empty entry 0 as filler, and must stay in the same
    // order. A new type needs an entry in each and a wider range in the test below.
    static const char* const campos[] = {"", "MFONPRE", "MFONPED", "MFONALB", "MFONFAC", "MFONPEDC"};
    static const char* const finales[] = {"", "_FONPRE_1.JPG", "_FONPED_1.JPG", "_FONALB_1.JPG", "_FONFAC_1.JPG",
                                          "_FONPEDC_1.JPG"};
    // Fondo1 covers every output except the printer, Fondo2 covers all of them. The range test on
    // Tipo also protects the table lookups at the end, which are reached only when it holds.
    const bool fondo =
        cabecera &&
        ((Salida != report::Salida::Impresora && Partes.Fondo1) || Partes.Fondo2) &&
        Tipo >= 1 && Tipo <= 5;
    if (!fondo) {
        Ocultar("Fondo");
        return;
    }
    // For Tipo 4 and model 3 the ending is "_MFONFAC_3.JPG"; the general one is "_FONFAC_1.JPG".
    Imagen("Fondo", CarpetaDatos() + (porSerie ? QLatin1Char('_') + QString::fromLatin1(campos[Tipo]) + QLatin1Char('_') +
                                                     QString::number(modelo) + QStringLiteral(".JPG")
                                               : QString::fromLatin1(finales[Tipo])));
}

// Adds to the shared labels what only customers have: invoice mailing address, work, reference and
// representative.
void AsignarEtiquetasCliente(const TDatosCliente& c) {
    BloqueComun(c, false);
    // Lets a layout show the trade name only when it says something the fiscal name does not.
    if (c.NombreComercialCliente != c.NombreFiscalCliente)
        Etiqueta("EtiNombreComercialClienteDistinto", c.NombreComercialCliente);
    Etiqueta("EtiPosPobCliente", PosPob(c.PostalCliente, c.PoblacionCliente));
    Etiqueta("EtiDireccionEnvioFactura", c.DireccionEnvioFactura);
    if (c.PostalEnvioFactura != 0) Etiqueta("EtiPostalEnvioFactura", NumeroConCeros(c.PostalEnvioFactura, 5));
    Etiqueta("EtiPoblacionEnvioFactura", c.PoblacionEnvioFactura);
    Etiqueta("EtiPosPobEnvioFactura", PosPob(c.PostalEnvioFactura, c.PoblacionEnvioFactura));
    Etiqueta("EtiProvinciaEnvioFactura", c.ProvinciaEnvioFactura);
    Etiqueta("EtiNProveedor", c.NProveedor);
    // A zero Obra means none, and then neither its number nor its description is sent.
    if (c.Obra != 0) {
        Etiqueta("EtiObra", QString::number(c.Obra));
        Etiqueta("EtiDesObra", c.DesObra);
    }
    Etiqueta("EtiReferencia", c.Referencia);
    // Needs both a representative and the setting that prints it; the title goes with the data so
    // it never stands alone.
    if (c.Representante != 0 && ParametrosActual().SiimpRepresentante) {
        Etiqueta("EtiTitRepresentante", QStringLiteral("Representante:"));
        Etiqueta("EtiRepresentante", QString::number(c.Representante));
        Etiqueta("EtiNomRepresentante", c.NomRepresentante);
    }
    MemoPagina("MemoCliente", c.MemoCompletoCliente);
    MemoPagina("MemoCliente_cif", c.MemoCompletoCliente_CIF);
    MemoPagina("MemoCliente_TEL", c.MemoCompletoCliente_TEL);
    MemoPagina("MemoCliente_cif_Tel", c.MemoCompletoCliente_CIF_TEL);
    MemoPagina("MemoDireccion", c.MemoSoloDireccion);
    MemoPagina("MemoDireccion_CIF", c.MemoSoloDireccion_CIF);
    MemoPagina("MemoEnvioFacturaCliente", c.MemoCompletoEnvio);
    MemoPagina("MemoEnvioFacturaDireccion", c.MemoSoloDireccionEnvio);
}

// Passes true so that the code is printed even when it is 0, and adds only the memos without a
// mailing address.
void AsignarEtiquetasProveedor(const TDatosCliente& c) {
    BloqueComun(c, true);
    MemoPagina("MemoCliente", c.MemoCompletoCliente);
    MemoPagina("MemoCliente_CIF", c.MemoCompletoCliente_CIF);
    MemoPagina("MemoCliente_TEL", c.MemoCompletoCliente_TEL);
    MemoPagina("MemoCliente_CIF_TEL", c.MemoCompletoCliente_CIF_TEL);
    MemoPagina("MemoDireccion", c.MemoSoloDireccion);
    MemoPagina("MemoDireccion_CIF", c.MemoSoloDireccion_CIF);
}

// Prepares c and d for a delivery slip without reading a stored document: number and date come
// from the arguments, the customer from file 10. Only the fields cleared here are reset; the
// others, such as the memo texts and the mailing address, keep what the caller passed in.
void LeerDatosClienteNotaEntrega(int Fecha, int Ano, int Codigo, int CodigoCliente, TDatosCliente& c,
                                 TDatosDocumento& d) {
    d.Fecha = Fecha;
    d.AnoDocumento = Ano;
    d.CodigoDocumento = Codigo;
    d.SerieDocumento.clear();
    d.TxtDocumento1.clear();
    d.TxtDocumento2.clear();
    d.TxtDocumento3.clear();
    d.LineasDocumento = 0;
    d.Proforma = false;
    // No series record is consulted on this path, so the header is allowed from the series side.
    d.ImpCabSerie = true;
    c.NifCliente.clear();
    c.CodCliente = 0;
    c.CtaContableCliente.clear();
    c.NombreFiscalCliente.clear();
    c.NombreComercialCliente.clear();
    c.DireccionCliente.clear();
    c.PostalCliente = 0;
    c.PoblacionCliente.clear();
    c.ProvinciaCliente.clear();
    c.TelefonoCliente.clear();
    c.FaxCliente.clear();
    // If the customer is not found the block stays blank with code 0, and BloqueComun then leaves
    // out the plain code label.
    if (!LeerRegistro1(10, CodigoCliente)) return;
    // Reads a column of the customer record just loaded. A value left unset converts to an empty
    // text, or to 0 for the postal code.
    auto t = [](const char* n) {
        QVariant v;
        LeerCampoFichero(10, QString::fromLatin1(n), v);
        return v;
    };
    c.CodCliente = CodigoCliente;
    c.NifCliente = t("NIF").toString();
    c.NombreFiscalCliente = t("NOM").toString();
    c.DireccionCliente = t("DIR").toString();
    c.PoblacionCliente = t("POB").toString();
    c.ProvinciaCliente = t("PRO").toString();
    c.PostalCliente = t("POS").toInt();
    c.NombreComercialCliente = t("NOMCOM").toString();
    c.TelefonoCliente = t("TEL").toString();
    c.FaxCliente = t("FAX").toString();
}

}  // namespace vkt
