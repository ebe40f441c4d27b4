/*
 * Fills the company, customer, supplier and receipt records of a print from the data files. A
 * LeerRegistro call makes a record the current one of its file, and the field helpers then read
 * from that record, so a key read has to succeed before its fields are taken. The customer and
 * supplier readers share one path: LimpiarParte empties the record, the fields are copied in, and
 * Memos composes the address blocks from them. FicherosDe tells which files a kind of document
 * lives in.
 */
#include "rules/DatosImpresion.h"

#include <QStringList>

#include "app/Aplicacion.h"
#include "data/Comprobaciones.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "rules/ConsultasReglas.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"
#include "rules/TextosImpresion.h"

namespace vkt {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Fields of the record last read of a file.
using campo::Ent;
using campo::Marca;
using campo::Rea;
using campo::Txt;
QString Memo(int f, const char* c) {
    QString t;
    LeerCampoMemo(f, QString::fromLatin1(c), t);
    return t;
}
QString Cinco(int n) { return NumeroConCeros(n, 5); }
bool Vacio(const QString& t) { return t.trimmed().isEmpty(); }

// The name of record Codigo of a master file with NOM ("" when none).
QString Nombre(int Fichero, int Codigo) {
    // Makes Codigo the current record of Fichero as a side effect, so fields still wanted from
    // another record of that file must be read first.
    return LeerRegistro1(Fichero, Codigo) ? Txt(Fichero, "NOM") : QString();
}


bool LeerCabecera(int Tipo, int Tienda, int Ano, const QString& Serie, int Codigo) {
    const FicherosDocumento c = FicherosDe(Tipo);
    if (c.Cabecera == 0) return false;
    // Tickets are tested before ConSerie, which is true for them too: the three-part key would
    // lose the shop.
    if (Tipo == tdTique) return LeerRegistro4(c.Cabecera, Tienda, Ano, Serie, Codigo);
    if (c.ConSerie) return LeerRegistro3(c.Cabecera, Ano, Serie, Codigo);
    return LeerRegistro2(c.Cabecera, Ano, Codigo);
}

// The key conditions of the document's lines.
QStringList ClaveLineas(int Tipo, int Tienda, int Ano, const QString& Serie, int Codigo) {
    // A ticket gives TIE, ANO, SER and COD, an invoice the last three, a quotation just ANO and
    // COD. The series is text and goes through ItemTexto for quoting.
    QStringList r;
    if (Tipo == tdTique) r << QStringLiteral("TIE=") + QString::number(Tienda);
    r << QStringLiteral("ANO=") + QString::number(Ano);
    if (FicherosDe(Tipo).ConSerie) r << ItemTexto(QStringLiteral("SER"), Serie);
    r << QStringLiteral("COD=") + QString::number(Codigo);
    return r;
}

// Lines joined, each followed by CR LF.
QString Lineas(const QStringList& l) {
    QString r;
    for (const QString& x : l) r += x + CRLF;
    return r;
}

QStringList Direccion(const QString& Extendida, const QString& Dir, int Pos, const QString& Pob, const QString& Pro) {
    // An extended address replaces street, town and province together. Otherwise postal code 28001
    // with town Madrid gives the line "28001 - Madrid", and code 0 gives the town alone.
    if (!Extendida.isEmpty()) return {Extendida};
    QStringList r{Dir, Pos != 0 ? Cinco(Pos) + QStringLiteral(" - ") + Pob : Pob};
    if (!Pro.isEmpty()) r << Pro;
    return r;
}

// Trimmed, so a memo of blanks counts as empty and Direccion falls back on the separate fields.
QString Extendida(int f, const char* c) { return QuitarLineasFinales(Memo(f, c)).trimmed(); }

void Memos(TDatosCliente& c, const QString& extendida, const QString& extendidaEnvio, bool conEnvio) {
    QStringList nombres;
    // The trade name heads the block only when it adds something to the fiscal name.
    if (!c.NombreComercialCliente.isEmpty() && c.NombreComercialCliente != c.NombreFiscalCliente)
        nombres << c.NombreComercialCliente;
    nombres << c.NombreFiscalCliente;
    const QStringList dir = Direccion(extendida, c.DireccionCliente, c.PostalCliente, c.PoblacionCliente, c.ProvinciaCliente);
    // A missing tax number or telephone becomes an empty list, which adds no blank line to the
    // blocks below.
    const QStringList nif = c.NifCliente.isEmpty() ? QStringList() : QStringList{c.NifCliente};
    const QStringList tel = c.TelefonoCliente.isEmpty() ? QStringList() : QStringList{"Telf: " + c.TelefonoCliente};
    c.MemoCompletoCliente = Lineas(nombres + dir);
    c.MemoCompletoCliente_CIF = Lineas(nombres + dir + nif);
    c.MemoCompletoCliente_CIF_TEL = Lineas(nombres + dir + nif + tel);
    c.MemoCompletoCliente_TEL = Lineas(nombres + dir + tel);
    c.MemoSoloDireccion = Lineas(dir);
    c.MemoSoloDireccion_CIF = Lineas(dir + nif);
    if (conEnvio) {
        const QStringList envio = Direccion(extendidaEnvio, c.DireccionEnvioFactura, c.PostalEnvioFactura,
                                            c.PoblacionEnvioFactura, c.ProvinciaEnvioFactura);
        c.MemoCompletoEnvio = Lineas(QStringList{c.NombreFiscalCliente} + envio);
        c.MemoSoloDireccionEnvio = Lineas(envio);
    }
}

// The party fields the readers clear; EAN, centre fields are the caller's.
void LimpiarParte(TDatosCliente& c, bool conNProveedor) {
    // Every field starts from its default and only those named in guardar are carried over, so a
    // field added to TDatosCliente is cleared unless it is listed there.
    TDatosCliente limpio;
    const QString nprov = c.NProveedor;
    auto guardar = [&](TDatosCliente& d) {
        d.EANCliente = c.EANCliente;
        d.EANComprador = c.EANComprador;
        d.EANReceptorMercancia = c.EANReceptorMercancia;
        d.EANReceptorFactura = c.EANReceptorFactura;
        d.EANEmisorPago = c.EANEmisorPago;
        d.SiPlataformaEDI = c.SiPlataformaEDI;
        d.Centro = c.Centro;
        d.NombreCentro = c.NombreCentro;
        d.DireccionCentro = c.DireccionCentro;
        d.PostalCentro = c.PostalCentro;
        d.PoblacionCentro = c.PoblacionCentro;
        d.ProvinciaCentro = c.ProvinciaCentro;
        d.TelefonoCentro = c.TelefonoCentro;
        d.FaxCentro = c.FaxCentro;
    };
    guardar(limpio);
    // The supplier reader never fills NProveedor, so it asks for the caller's value to be kept.
    if (!conNProveedor) limpio.NProveedor = nprov;
    c = limpio;
}

// An account stored in the record wins over a built one. Without it, group 430 and code 25 make
// "43025", which is handed to CompletarCuenta. The result is empty when application 8 is absent,
// and a built account also needs both services set and a DigitosContables other than 0.
QString CuentaContable(const QString& cta, const QString& grupo, int codigo) {
    TAplicacion* a = ObtenerAplicacion();
    if (!a || !a->ExisteAplicacion[8]) return QString();
    if (!cta.isEmpty()) return cta;
    const ServiciosReglasDef& s = ServiciosReglas();
    if (!s.DigitosContables || !s.CompletarCuenta || s.DigitosContables() == 0) return QString();
    return s.CompletarCuenta(grupo + QString::number(codigo));
}

QString Digitos(const QString& t, int n) {
    QString d;
    for (QChar c : t)
        if (c.isDigit()) d += c;
    // Padded on the left and then cut: with n 4, "12A" gives "0012" and "123456" gives "1234".
    return d.rightJustified(n, QLatin1Char('0')).left(n);
}

}  // namespace

void LeerDatosEmpresa(TDatosEmpresa& e) {
    e = TDatosEmpresa{};
    const RParametrosActual& p = ParametrosActual();
    if (p.SIImpresoPorSerie) {
        if (LeerRegistro1(124, ParametrosImpresion().Codigo)) {
            e.NifEmpresa = Txt(124, "NIF");
            e.NombreFiscalEmpresa = Txt(124, "NOM");
            e.NombreComercialEmpresa = Txt(124, "NCOM");
            e.DireccionEmpresa = Txt(124, "DIR");
            e.PostalEmpresa = Ent(124, "POS");
            e.PoblacionEmpresa = Txt(124, "POB");
            e.ProvinciaEmpresa = Txt(124, "PRO");
            e.PaisEmpresa = Txt(124, "PAIS");
            e.TelefonoEmpresa = Txt(124, "TEL");
            e.FaxEmpresa = Txt(124, "FAX");
            e.MailEmpresa = Txt(124, "MAIL");
            e.WebEmpresa = Txt(124, "WEB");
            e.RegistroEmpresa = Txt(124, "REG");
            if (!Vacio(e.NifEmpresa)) e.NifEmpresaConTitulo = QStringLiteral("CIF.: ") + e.NifEmpresa;
        }
    } else {
        const RDatosEmpresa& d = p.DatosEmpresa;
        const bool fisica = d.TipoPersona == 1;
        e.NifEmpresa = d.NIF;
        e.NombreFiscalEmpresa = d.Nombre;
        // For a natural person (TipoPersona 1) the fiscal name is put together from name and
        // surnames, and the number is titled NIF instead of CIF.
        if (fisica) {
            e.NombreFiscalEmpresa = d.Nombre + QLatin1Char(' ') + d.Apellido1;
            if (!d.Apellido2.isEmpty()) e.NombreFiscalEmpresa += QLatin1Char(' ') + d.Apellido2;
        }
        if (!Vacio(d.NIF)) e.NifEmpresaConTitulo = (fisica ? QStringLiteral("NIF.: ") : QStringLiteral("CIF.: ")) + d.NIF;
        e.NombreComercialEmpresa = d.NombreComercial;
        e.DireccionEmpresa = d.Direccion;
        e.PostalEmpresa = d.Postal;
        e.PoblacionEmpresa = d.Poblacion;
        e.ProvinciaEmpresa = d.Provincia;
        // The parameters hold a country code; its name comes from file 912, and stays empty when
        // the code is blank or unknown.
        if (!d.Pais.isEmpty() && LeerRegistroTexto(912, QStringLiteral("PAIFIS"), d.Pais)) e.PaisEmpresa = Txt(912, "NOM");
        e.TelefonoEmpresa = d.Telefono;
        e.FaxEmpresa = d.Fax;
        e.MailEmpresa = d.Mail;
        e.WebEmpresa = d.Web;
        e.RegistroEmpresa = d.RegistroTexto;
    }
    // Code 28001, town Madrid and province Madrid give "28001 - Madrid" and "28001 - Madrid
    // (Madrid)". The dash needs both code and town, and the province appears only after a town.
    if (e.PostalEmpresa != 0) e.Pos_Pob_ProEmpresa = e.Pos_PobEmpresa = Cinco(e.PostalEmpresa);
    if (!e.PoblacionEmpresa.isEmpty()) {
        if (e.PostalEmpresa != 0) {
            e.Pos_Pob_ProEmpresa += QStringLiteral(" - ");
            e.Pos_PobEmpresa += QStringLiteral(" - ");
        }
        e.Pos_Pob_ProEmpresa += e.PoblacionEmpresa;
        e.Pos_PobEmpresa += e.PoblacionEmpresa;
        e.Pos_Pob_ProEmpresa += QStringLiteral(" (") + e.ProvinciaEmpresa + QLatin1Char(')');
    }
    if (!Vacio(e.TelefonoEmpresa)) e.TelefonoEmpresaConTitulo = QStringLiteral("Telf.: ") + e.TelefonoEmpresa;
    if (!Vacio(e.FaxEmpresa)) e.FaxEmpresaConTitulo = QStringLiteral("Fax: ") + e.FaxEmpresa;
    if (!Vacio(e.MailEmpresa)) e.MailEmpresaConTitulo = QStringLiteral("Email: ") + e.MailEmpresa;
    if (!Vacio(e.WebEmpresa)) e.WebEmpresaConTitulo = QStringLiteral("Web: ") + e.WebEmpresa;
    // Uses Pos_Pob_ProEmpresa, so it has to come after that text is complete.
    e.LineaPieDirEmpresa = QStringLiteral("NIF/CIF: ") + e.NifEmpresa + QStringLiteral(" - ") + e.DireccionEmpresa +
                           QLatin1Char(' ') + e.Pos_Pob_ProEmpresa;
    if (!e.TelefonoEmpresa.isEmpty()) e.LineaPieDirEmpresa += QStringLiteral(" - Tlf: ") + e.TelefonoEmpresa;
    if (!e.FaxEmpresa.isEmpty()) e.LineaPieDirEmpresa += QStringLiteral(" - Fax: ") + e.FaxEmpresa;
    if (!e.MailEmpresa.isEmpty()) e.LineaPieDirEmpresa += QStringLiteral(" - E-Mail: ") + e.MailEmpresa;
    if (LeerRegistro1(16, 1)) {
        e.EANVendedor = Txt(16, "EANVEN");
        e.EANEmisordeFactura = Txt(16, "EANEMI");
        e.Libramiento = Txt(16, "LIB");
    }
}

void LeerDatosCliente(int Tipo, int Tienda, int Ano, const QString& Serie, int Codigo, TDatosCliente& c) {
    LimpiarParte(c, true);  // the administrative centres too
    // Purchase orders (5) belong to LeerDatosProveedor and 6 is no kind. The record is already
    // cleared here, so a refused or missing document leaves no name or address of the customer
    // read before.
    if (Tipo < 1 || Tipo > 8 || Tipo == 5 || Tipo == 6) return;
    if (!LeerCabecera(Tipo, Tienda, Ano, Serie, Codigo)) return;
    const int f = FicherosDe(Tipo).Cabecera;
    const bool venta = Tipo >= 1 && Tipo <= 4;
    c.CodCliente = Ent(f, "CLI");
    c.NifCliente = Txt(f, Tipo == tdTique ? "CIF" : "NIF");
    c.NombreFiscalCliente = Txt(f, Tipo == tdTique ? "FIS" : "NOM");
    c.DireccionCliente = Txt(f, "DIR");
    if (venta) c.DireccionCliente += QLatin1Char(' ') + Txt(f, "DIR2");
    c.PostalCliente = Ent(f, "POS");
    c.PoblacionCliente = Txt(f, "POB");
    c.ProvinciaCliente = Txt(f, "PRO");
    c.TelefonoCliente = Txt(f, "TEL");
    c.FaxCliente = Txt(f, "FAX");
    int obra = 0;
    QString extendida;
    if (Tipo >= 2 && Tipo <= 4) c.Representante = Ent(f, "REP");
    if (venta) obra = Ent(f, "OBR");
    // Tickets leave extendida empty, so Memos composes their address from the separate fields.
    if (venta || Tipo == tdFacturaComercial) extendida = Extendida(f, "DIREXT");
    if (c.Representante != 0) c.NomRepresentante = Nombre(21, c.Representante);

    QString extendidaEnvio;
    // Name, tax number and address stay as the document's header holds them; the customer's record
    // adds what the header is not asked for, such as the account, the billing address and the
    // payment method.
    if (LeerRegistro1(10, c.CodCliente)) {
        c.CtaContableCliente = CuentaContable(Txt(10, "CTA").trimmed(), QStringLiteral("430"), c.CodCliente);
        c.DireccionEnvioFactura = Txt(10, "DIRCOB");
        c.PostalEnvioFactura = Ent(10, "POSCOB");
        c.PoblacionEnvioFactura = Txt(10, "POBCOB");
        c.ProvinciaEnvioFactura = Txt(10, "PROCOB");
        c.NombreComercialCliente = Txt(10, "NOMCOM");
        c.NProveedor = Txt(10, "NPRO");
        c.Personacontacto = Txt(10, "PER1");
        c.EmailCliente = Txt(10, "MAIL");
        c.FPagoCodigo = Ent(10, "PAG");
        extendidaEnvio = Extendida(10, "EXTFAC");
        if (c.FPagoCodigo != 0) c.FPagoDescripcion = Nombre(6, c.FPagoCodigo);
    }
    if (venta) {
        c.Obra = obra;
        if (obra != 0) c.DesObra = Nombre(64, obra);
    }
    // Needs the trade name and billing address read from file 10 above, so it cannot move up.
    Memos(c, extendida, extendidaEnvio, true);
    if (Tipo == tdFactura && ParametrosActual().SiFacturae) {
        auto q = AbrirConsultaReglas(135, QStringLiteral("ROL"), QStringLiteral("CEN"),
                                     {QStringLiteral("CLI=") + QString::number(c.CodCliente)});
        for (; !q->Eof(); q->Next()) {
            const int rol = q->Entero(QStringLiteral("ROL"));
            // Roles index the array directly and 0 is unused, so the range test keeps the access
            // in bounds. If a role repeats, the last row stays.
            if (rol >= 1 && rol <= 9) c.CentrosAdministrativos[size_t(rol)] = q->Texto(QStringLiteral("CEN"));
        }
        q->Close();
    }
}

void LeerDatosProveedor(int Ano, int Codigo, TDatosCliente& c) {
    LimpiarParte(c, false);
    if (!LeerRegistro2(23, Ano, Codigo)) return;
    c.CodCliente = Ent(23, "PRO");
    // The order gives only the supplier's code; name and address come from the supplier's own
    // record, not from the order.
    if (!LeerRegistro1(11, c.CodCliente)) return;
    c.CtaContableCliente = CuentaContable(Txt(11, "CTA").trimmed(), QStringLiteral("400"), c.CodCliente);
    c.NifCliente = Txt(11, "NIF");
    c.NombreFiscalCliente = Txt(11, "NOM");
    c.NombreComercialCliente = Txt(11, "NOMCOM");
    c.DireccionCliente = Txt(11, "DIR");
    c.PostalCliente = Ent(11, "POS");
    c.PoblacionCliente = Txt(11, "POB");
    c.ProvinciaCliente = Txt(11, "PRO");
    c.TelefonoCliente = Txt(11, "TEL");
    c.FaxCliente = Txt(11, "FAX");
    c.Personacontacto = Txt(11, "PER1");
    c.EmailCliente = Txt(11, "MAIL");
    c.FPagoCodigo = Ent(11, "PAG");
    const QString extendida = Extendida(11, "EXTFIS");
    if (c.FPagoCodigo != 0) c.FPagoDescripcion = Nombre(6, c.FPagoCodigo);
    Memos(c, extendida, QString(), false);
}

void LeerDatosRecibo(int Ano, const QString& Serie, int Factura, int Recibo, TDatosRecibo& r, TDatosDocumento& d) {
    // Only these fields of the document record are reset, and before the receipt is looked for;
    // the rest keep the caller's values.
    d.Fecha = d.AnoDocumento = d.CodigoDocumento = 0;
    d.SerieDocumento.clear();
    d.TxtDocumento1.clear();
    d.TxtDocumento2.clear();
    d.TxtDocumento3.clear();
    d.LineasDocumento = 0;
    d.Proforma = false;
    d.ImpCabSerie = true;
    r = TDatosRecibo{};
    if (!LeerRegistro4(28, Ano, Serie, Factura, Recibo)) return;
    r.CodCliente = Ent(28, "CLI");
    r.Importe = Rea(28, "TOT");
    r.FechaVencimiento = Ent(28, "FVTO");
    const QString ccc = Txt(28, "CCC");
    const bool cliente = LeerRegistro1(10, r.CodCliente);
    if (Factura != 0) {
        // Name and address come from the invoice if it exists, else from the customer's record,
        // which is read by the same field names; with neither they stay empty. The issue date is
        // taken from the invoice only.
        const int f = LeerRegistro3(19, Ano, Serie, Factura) ? 19 : (cliente ? 10 : 0);
        if (f == 19) r.FechaExpedicion = Ent(19, "FEC");
        if (f != 0) {
            r.NifCliente = Txt(f, "NIF");
            r.NombreFiscalCliente = Txt(f, "NOM");
            r.DireccionCliente = Txt(f, "DIR");
            r.PoblacionCliente = Txt(f, "POB");
            r.ProvinciaCliente = Txt(f, "PRO");
            r.PostalCliente = Ent(f, "POS");
        }
    }
    if (cliente && LeerRegistro1(10, r.CodCliente)) r.NombreComercialCliente = Txt(10, "NOMCOM");
    if (!Vacio(ccc)) {
        const QString i = NormalizarIBAN(ccc, false);
        r.CCC = i;
        // The offsets follow a Spanish IBAN without spaces: four characters of country and check
        // digits, four of bank, four of branch, two check digits, ten of account. ES00 1111 2222
        // 33 4444444444 splits into 1111, 2222, 33 and 4444444444.
        r.Entidad = Digitos(i.mid(4, 4), 4);
        NombreEntidadBancaria(r.Entidad.toInt(), r.NombreEntidad);
        r.Sucursal = Digitos(i.mid(8, 4), 4);
        r.DC = i.mid(12, 2);
        r.CuentaBancaria = i.mid(14, 10);
    }
}

void LimpiarDatosDetalle(TDatosDetalle& d) {
    // These three fields outlive the clearing, so whoever fills a line must set them itself or the
    // previous line's values remain.
    const double pre = d.PreConIVA, imp = d.ImporteConIVA;
    const QString foto = d.RutaFoto;
    d = TDatosDetalle{};
    d.PreConIVA = pre;
    d.ImporteConIVA = imp;
    d.RutaFoto = foto;
}

FicherosDocumento FicherosDe(int Tipo) {
    switch (Tipo) {
    case tdPresupuesto: return {40, 41, false};
    case tdPedido: return {42, 43, false};
    case tdAlbaran: return {17, 18, true};
    case tdFactura: return {19, 20, true};
    case tdPedidoProveedor: return {23, 24, false};
    case tdTique: return {407, 408, true};
    case tdFacturaComercial: return {404, 405, true};
    }
    // A kind with no case gets Cabecera 0, which LeerCabecera takes as not found; a new kind needs
    // its file pair here.
    return {};
}

}  // namespace vkt
