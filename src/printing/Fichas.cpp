/*
 * Prints one-record cards for an article, a supplier and a customer on reports of the standard
 * model file. For each card a reader resets a shared struct and refills it from the master file
 * and its lookup files, and a printer then copies that struct into the report's labels and memos.
 * Ejecutar frames each printer: it loads the model, selects and blanks the page, runs the card's
 * lambda and finishes the output. Field reads take no record argument, so they depend on the last
 * successful LeerRegistro call for that file number. RegistrarFichas hands the printers over under
 * the number of the data file each one reads.
 */
#include "printing/Fichas.h"

#include <QDate>

#include "app/Aplicacion.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "printing/MandatoSEPAImpresion.h"
#include "recordbar/RegistroFormularios.h"
#include "printing/Modelo5.h"
#include "reporting/MandatoSEPA.h"
#include "reporting/EjecutorModelos.h"
#include "rules/IVAFecha.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt::fichas {

namespace {

// Data files the cards name records of that the company may not have yet:
// expense concepts, delivery routes and deliverers.
constexpr int kConceptosGasto = 39, kRutas = 104, kRepartidores = 105;

using campo::Ent;
using campo::Rea;
using campo::Txt;
QString SiNo(int f, const char* c) { return campo::Marca(f, c) ? QStringLiteral("Sí") : QStringLiteral("No"); }
// A memo without its trailing empty lines and without tabs.
QString Memo(int f, const char* c) {
    QString t, r;
    LeerCampoMemo(f, QString::fromLatin1(c), t);
    QuitarTabuladores(QuitarLineasFinales(t), r);
    return r;
}

// NOM of the record of a master file, "" when there is none.
QString Nombre(int Fichero, const QVariant& Clave) {
    // The read must come first: it places the file on the record from which Txt then takes NOM. It
    // also moves that file's current record, so a caller needing other fields of the same file has
    // to copy them before.
    return LeerRegistro1(Fichero, Clave) ? Txt(Fichero, "NOM") : QString();
}
// The same for a file the company may lack: no table, no name.
QString NombreOpcional(int Fichero, const QVariant& Clave) {
    // Without this catch the error would reach the handler in Ejecutar and the whole card would be
    // lost for want of one optional name. A table that exists but lacks the record gives ""
    // through Nombre.
    try {
        return Nombre(Fichero, Clave);
    } catch (const db::ErrorBD&) {
        return QString();
    }
}

// The general number format: as many decimals as the value has.
QString General(double x) { return FormatoGeneral(x, 15, QLatin1Char(',')); }

// The first argument of ImprimirModeloRave selects the operation: 1 writes a label here, 21 a
// memo.
void Texto(const QString& n, const QString& v) { ImprimirModeloRave(1, n, v); }
void Memo21(const QString& n, const QString& v) { ImprimirModeloRave(21, n, v); }
QString Num(int n) { return QString::number(n); }

// The forms always show the second address lines, so the cards print them.
constexpr bool kSegundaLineaDireccion = true;

bool ContabilidadEnlazada() {
    // With no application object the answer is false, so the account lines are left out and no
    // null pointer is followed.
    const TAplicacion* a = ObtenerAplicacion();
    return a && a->ExisteAplicacion[8];
}

// The common run of a card: the model file, the report's page with its
// labels blanked, the labels the card writes, and the screen.
template <class F>
void Ejecutar(const QString& Informe, F&& Rellenar) {
    // The try also covers Rellenar, so a database error in a card's own reads skips the final
    // output step and shows the notice. Exceptions of other types pass through to the caller.
    try {
        InstalarModeloEstandar();
        // A false result ends the card here without a message from this function.
        if (!CargarInformeRave(5)) return;
        // The page is selected before its labels are blanked, and both come before Rellenar;
        // blanking later would wipe what the card had written. Because of it a card may simply not
        // write a label, and it prints empty.
        ImprimirModeloRave(0, Informe, QString());
        ImprimirModeloRave(7, QStringLiteral("Eti"), QString());
        Rellenar();
        // Runs last, once every label and memo of the card has its value.
        ImprimirModeloRave(5, Informe, QString());
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir la ficha"), e.Mensaje());
    }
}

// A day of 0 means none, and each day keeps its own position: 10, 0, 25 fills labels 1 and 3 and
// leaves label 2 blank.
void Vencimientos(int d1, int d2, int d3) {
    const int dias[] = {d1, d2, d3};
    for (int i = 0; i < 3; ++i)
        if (dias[i] != 0) Texto(QStringLiteral("EtiDiaVencimiento%1").arg(i + 1), Num(dias[i]));
}

// The caption is written together with the value, so without linked accounting neither of them
// shows.
void Cuenta(const QString& Cuenta) {
    if (!ContabilidadEnlazada()) return;
    Texto(QStringLiteral("EtiCuentaContableTit"), QStringLiteral("Cuenta contable"));
    Texto(QStringLiteral("EtiCuentaContable"), Cuenta);
}

// The company parameters ask for the suppliers' VAT type.
bool IvaProveedor() { return LeerRegistro1(16, 1) && Txt(16, "IVAPRO").trimmed() == QLatin1String("*"); }

}  // namespace

// One instance serves the whole program, created on the first call. A reference kept by a caller
// shows the new values after the next read.
TDatosProducto& DatosProducto() {
    static TDatosProducto d;
    return d;
}
TDatosProveedor& DatosProveedor() {
    static TDatosProveedor d;
    return d;
}
TDatosClienteFicha& DatosClienteFicha() {
    static TDatosClienteFicha d;
    return d;
}

// Refills DatosProducto for one article. An article that is not found leaves only Codigo set, with
// the rest at the reset values, and the card still prints.
void LeerDatosFichaProducto(int Articulo) {
    TDatosProducto& d = DatosProducto();
    // The reset keeps fields of the previously read article from surviving when this one is
    // missing or lacks a family, subfamily or brand.
    d = TDatosProducto{};
    d.Codigo = Articulo;
    if (!LeerRegistro1(9, Articulo)) return;
    d.Descripcion = Txt(9, "NOM");
    d.Referencia = Txt(9, "REF");
    d.Referencia1 = Txt(9, "REF1");
    d.Referencia2 = Txt(9, "REF2");
    d.Referencia3 = Txt(9, "REF3");
    d.Referencia4 = Txt(9, "REF4");
    d.CodigoBarras = Txt(9, "BAR");
    // Both tests are needed: a 12-character code fails on length, and thirteen zeros fail because
    // their value is 0.
    d.SIEAN13 = d.CodigoBarras.size() == 13 && ValorReal(d.CodigoBarras) != 0;
    d.DescExtensa = Memo(9, "DESEXT");
    const int familia = Ent(9, "FAM"), subfamilia = Ent(9, "SUBFAM"), marca = Ent(9, "MAR");
    d.ArticuloManual = SiNo(9, "ARTMAN");
    d.ArticuloKit = SiNo(9, "KIT");
    d.ProductoConTrazab = SiNo(9, "SILOTE");
    d.Ubicacion = Txt(9, "UBICA");
    d.UnidadMedida = Txt(9, "UNIMED");
    d.StockMinimo = Rea(9, "SMIN");
    d.Observaciones = Memo(9, "OBS");
    const TAplicacion& a = AplicacionObligatoria();
    // With RutaDatos C:\Datos, BDatos EMP and article 27 this gives C:\Datos\EMP_ART_27.JPG. The
    // file's existence is not checked here, so the path is empty only when the article was not
    // found.
    d.Foto = a.RutaDatos + QLatin1Char('\\') + a.BDatos + QStringLiteral("_ART_") + Num(Articulo) +
             QStringLiteral(".JPG");
    d.DescFamilia = Nombre(12, familia);
    // A subfamily is looked up by family and subfamily together, since its number alone does not
    // make the key. When there is none the description stays empty from the reset.
    if (LeerRegistro2(13, familia, subfamilia)) d.DescSubfamilia = Txt(13, "NOM");
    d.DescMarca = Nombre(8, marca);
}

void ImprimirFichaProducto(int Articulo) {
    Ejecutar(QStringLiteral("FichaProductos"), [&] {
        // Reading inside the lambda puts the database errors under the handler in Ejecutar. The
        // lambda captures by reference, which holds because Ejecutar calls it before returning.
        LeerDatosFichaProducto(Articulo);
        const TDatosProducto& d = DatosProducto();
        const RParametrosActual& p = ParametrosActual();
        // A missing photo file leaves the picture empty, without a message.
        if (!d.Foto.isEmpty()) ImprimirModeloRave(2, QStringLiteral("Foto"), d.Foto);
        Texto(QStringLiteral("EtiCodigo"), Num(d.Codigo));
        Texto(QStringLiteral("EtiDescripcion"), d.Descripcion);
        Memo21(QStringLiteral("MemoDescripcionExtensa"), d.DescExtensa);
        Texto(QStringLiteral("EtiReferencia"), d.Referencia);
        TMotorModelos& m = MotorModelos();
        if (d.SIEAN13) {
            Texto(QStringLiteral("EtiCodBarras"), d.CodigoBarras);
            // A check digit the encoder refuses leaves the bars out; the
            // digits still print in the label.
            m.AsignarTexto(QStringLiteral("BarCodBarras"), d.CodigoBarras);
        } else {
            // The bars are hidden, and EtiCodBarras is not written either, so it stays blank.
            m.VisibleGrafico(QStringLiteral("BarCodBarras"), false);
        }
        Texto(QStringLiteral("EtiReferencia1"), d.Referencia1);
        Texto(QStringLiteral("EtiReferencia2"), d.Referencia2);
        Texto(QStringLiteral("EtiReferencia3"), d.Referencia3);
        Texto(QStringLiteral("EtiReferencia4"), d.Referencia4);
        // Trimming removes the joining space when the family or the subfamily has no name.
        Texto(QStringLiteral("EtiFamilia"), (d.DescFamilia + QLatin1Char(' ') + d.DescSubfamilia).trimmed());
        Texto(QStringLiteral("EtiMarca"), d.DescMarca);
        Texto(QStringLiteral("EtiArticuloManual"), d.ArticuloManual);
        // This caption and the traceability one below are written by the code, not left to the
        // report, so a company without the module sees neither caption nor value.
        if (p.SiKIT) {
            Texto(QStringLiteral("EtiArticuloKitTit"), QStringLiteral("Artículo kit"));
            Texto(QStringLiteral("EtiArticuloKit"), d.ArticuloKit);
        }
        if (p.SiTrazabilidad) {
            Texto(QStringLiteral("EtiProductoConTrazabTit"), QStringLiteral("Producto con trazabilidad"));
            Texto(QStringLiteral("EtiProductoConTrazab"), d.ProductoConTrazab);
        }
        Texto(QStringLiteral("EtiUbicacion"), d.Ubicacion);
        Texto(QStringLiteral("EtiUnidadMedida"), d.UnidadMedida);
        // A minimum of 0 counts as not set and leaves the label blank; 2.5 prints as 2,5.
        if (d.StockMinimo != 0) Texto(QStringLiteral("EtiStockMinimo"), General(d.StockMinimo));
        Texto(QStringLiteral("EtiStockMaximo"), QString());
        Memo21(QStringLiteral("MemoObservaciones"), d.Observaciones);
    });
}

// Refills DatosProveedor for one supplier; if the record is missing only Codigo is set. The VAT
// type, payment method and expense concept are held in locals as keys and turned into a percentage
// and names at the end.
void LeerDatosFichaProveedor(int Proveedor) {
    TDatosProveedor& d = DatosProveedor();
    d = TDatosProveedor{};
    d.Codigo = Proveedor;
    if (!LeerRegistro1(11, Proveedor)) return;
    d.NIF = Txt(11, "NIF");
    d.CuentaContable = Txt(11, "CTA");
    const int tipoIva = Ent(11, "IVA");
    d.Nombre = Txt(11, "NOM");
    d.NombreComercial = Txt(11, "NOMCOM");
    d.Direccion1 = Txt(11, "DIR");
    d.Direccion2 = Txt(11, "DIR2");
    d.CodigoPostal = Ent(11, "POS");
    d.Poblacion = Txt(11, "POB");
    d.Provincia = Txt(11, "PRO");
    d.Telefonos = Txt(11, "TEL");
    d.Fax = Txt(11, "FAX");
    d.CorreoElectronico = Txt(11, "MAIL");
    d.PersonasContacto = Txt(11, "PER1");
    const int pago = Ent(11, "PAG");
    d.DiaVencimiento1 = Ent(11, "FIJ1");
    d.DiaVencimiento2 = Ent(11, "FIJ2");
    d.DiaVencimiento3 = Ent(11, "FIJ3");
    const QString concepto = Txt(11, "CONGAS");
    d.Observaciones = Memo(11, "OBS");
    // The VAT types keep their percentage by period: the one in force today.
    double iva = 0, recargo = 0;
    const QDate hoy = QDate::currentDate();
    // The date goes in as a yyyymmdd number: 5 March 2024 becomes 20240305. Type 0 skips the
    // lookup and leaves the percentage at 0. The surcharge is received but not kept.
    if (tipoIva != 0) IVAFecha(tipoIva, hoy.year() * 10000 + hoy.month() * 100 + hoy.day(), iva, recargo);
    d.PorcIVA = int(iva);
    d.FormaPago = Nombre(6, pago);
    // The concept key is text, so blank means none and no lookup is made.
    if (!concepto.trimmed().isEmpty()) d.ConceptoGasto = NombreOpcional(kConceptosGasto, concepto);
}

void ImprimirFichaProveedor(int Proveedor) {
    Ejecutar(QStringLiteral("FichaProveedores"), [&] {
        LeerDatosFichaProveedor(Proveedor);
        const TDatosProveedor& d = DatosProveedor();
        Texto(QStringLiteral("EtiCodigo"), Num(d.Codigo));
        Texto(QStringLiteral("EtiNif"), d.NIF);
        Cuenta(d.CuentaContable);
        // This reads the company parameters, not the supplier, and it is asked anew for each card.
        if (IvaProveedor()) {
            Texto(QStringLiteral("EtiIVATit"), QStringLiteral("Tipo I.V.A."));
            Texto(QStringLiteral("EtiIVA"), Num(d.PorcIVA) + QLatin1Char('%'));
        }
        Texto(QStringLiteral("EtiNombre"), d.Nombre);
        Texto(QStringLiteral("EtiNombreComercial"), d.NombreComercial);
        Texto(QStringLiteral("EtiDireccion1"), d.Direccion1);
        if (kSegundaLineaDireccion) Texto(QStringLiteral("EtiDireccion2"), d.Direccion2);
        Texto(QStringLiteral("EtiCodigoPostal"), Num(d.CodigoPostal));
        Texto(QStringLiteral("EtiPoblacion"), d.Poblacion);
        Texto(QStringLiteral("EtiProvincia"), d.Provincia);
        Texto(QStringLiteral("EtiTelefonos"), d.Telefonos);
        Texto(QStringLiteral("EtiFax"), d.Fax);
        Texto(QStringLiteral("EtiCorreoElectronico"), d.CorreoElectronico);
        Texto(QStringLiteral("EtiContacto"), d.PersonasContacto);
        Texto(QStringLiteral("EtiFormaPago"), d.FormaPago);
        Vencimientos(d.DiaVencimiento1, d.DiaVencimiento2, d.DiaVencimiento3);
        Texto(QStringLiteral("EtiConceptoGasto"), d.ConceptoGasto);
        Memo21(QStringLiteral("MemoObservaciones"), d.Observaciones);
    });
}

// Refills DatosClienteFicha for one customer; if the record is missing only Codigo is set. Fields
// of file 10 are all read first, and the codes among them are then resolved to names in other
// files.
void LeerDatosFichaCliente(int Cliente) {
    TDatosClienteFicha& d = DatosClienteFicha();
    d = TDatosClienteFicha{};
    d.Codigo = Cliente;
    if (!LeerRegistro1(10, Cliente)) return;
    d.NIF = Txt(10, "NIF");
    d.CuentaContable = Txt(10, "CTA");
    d.Nombre = Txt(10, "NOM");
    d.NombreComercial = Txt(10, "NOMCOM");
    d.Dir1Fiscal = Txt(10, "DIR");
    d.Dir2Fiscal = Txt(10, "DIR2");
    d.CodPostalFiscal = Ent(10, "POS");
    d.PobFiscal = Txt(10, "POB");
    d.ProvFiscal = Txt(10, "PRO");
    d.Dir1EnvMat = Txt(10, "DIRENV");
    d.Dir2EnvMat = Txt(10, "DENV2");
    d.CodPostalEnvMat = Ent(10, "POSENV");
    d.PobEnvMat = Txt(10, "POBENV");
    d.ProvEnvMat = Txt(10, "PROENV");
    d.Dir1EnvFac = Txt(10, "DIRCOB");
    d.Dir2EnvFac = Txt(10, "DCOB2");
    d.CodPostalEnvFac = Ent(10, "POSCOB");
    d.PobEnvFac = Txt(10, "POBCOB");
    d.ProvEnvFac = Txt(10, "PROCOB");
    d.Telefonos = Txt(10, "TEL");
    d.Fax = Txt(10, "FAX");
    d.CorreoElectronico = Txt(10, "MAIL");
    d.PersonasContacto = Txt(10, "PER1");
    d.NumeroProveedor = Txt(10, "NPRO");
    const int actividad = Ent(10, "ACT"), tipo = Ent(10, "TIP"), zona = Ent(10, "ZON"), rep = Ent(10, "REP");
    const int ruta = Ent(10, "RUTA"), repartidor = Ent(10, "REPAR"), pago = Ent(10, "PAG");
    const double comision = Rea(10, "COMISI");
    d.DiaVencimiento1 = Ent(10, "FIJ1");
    d.DiaVencimiento2 = Ent(10, "FIJ2");
    d.DiaVencimiento3 = Ent(10, "FIJ3");
    // Read as a real and cut to an integer because it serves as an index below.
    const int regimen = int(Rea(10, "REGFIS"));
    const int mes1 = Ent(10, "MES1"), mes2 = Ent(10, "MES2");
    d.Entidad = Txt(10, "NOMENT");
    d.Sucursal = Txt(10, "NOMSUC");
    d.CuentaBancaria = Txt(10, "CCC");
    d.IBAN = Txt(10, "IBAN");
    d.SWIFT = Txt(10, "SWIFT");
    d.Observaciones = Memo(10, "OBS");
    d.Avisos = Memo(10, "TXTAVI");

    d.Actividad = Nombre(2, actividad);
    d.TipoCliente = Nombre(3, tipo);
    d.Zona = Nombre(1, zona);
    d.Representante = Nombre(21, rep);
    // A commission of 2.5 for a representative named Ana gives "Ana (Comisión 2,5%)"; 0 adds
    // nothing.
    if (comision != 0) d.Representante += QStringLiteral(" (Comisión ") + General(comision) + QStringLiteral("%)");
    d.Ruta = NombreOpcional(kRutas, ruta);
    d.Repartidor = NombreOpcional(kRepartidores, repartidor);
    d.FormaPago = Nombre(6, pago);
    // A regime number outside the list of names prints nothing.
    const TAplicacion& a = AplicacionObligatoria();
    // The range test must precede the cast: a negative number turned into size_t would become a
    // huge index.
    if (regimen >= 1 && regimen <= TAplicacion::MaxOpcionesDetalle) d.RegimenFiscal = a.Opciones[2][size_t(regimen)];
    // Month 0 means none, and the empty name later keeps its label from being written.
    if (mes1 != 0) d.MesImpago1 = Nombre(901, mes1);
    if (mes2 != 0) d.MesImpago2 = Nombre(901, mes2);
}

void ImprimirFichaCliente(int Cliente) {
    Ejecutar(QStringLiteral("FichaClientes"), [&] {
        LeerDatosFichaCliente(Cliente);
        const TDatosClienteFicha& d = DatosClienteFicha();
        const RParametrosActual& p = ParametrosActual();
        Texto(QStringLiteral("EtiCodigo"), Num(d.Codigo));
        Texto(QStringLiteral("EtiNif"), d.NIF);
        Cuenta(d.CuentaContable);
        Texto(QStringLiteral("EtiNombre"), d.Nombre);
        Texto(QStringLiteral("EtiNombreComercial"), d.NombreComercial);
        Texto(QStringLiteral("EtiDir1Fiscal"), d.Dir1Fiscal);
        if (kSegundaLineaDireccion) Texto(QStringLiteral("EtiDir2Fiscal"), d.Dir2Fiscal);
        Texto(QStringLiteral("EtiCodPostalFiscal"), Num(d.CodPostalFiscal));
        Texto(QStringLiteral("EtiPobFiscal"), d.PobFiscal);
        Texto(QStringLiteral("EtiProvFiscal"), d.ProvFiscal);

        // The delivery addresses in the blocks from 1, only those given.
        struct Direccion {
            // The titles are string literals, which outlive the array, and hold UTF-8 accents,
            // hence the fromUtf8 when they are printed.
            const char* Titulo;
            QString Dir1, Dir2;
            int Postal;
            QString Pob, Prov;
        };
        // The order here sets the order of the printed blocks: material address first, invoice
        // address second.
        const Direccion direcciones[] = {
            {"Dir. Envío Material", d.Dir1EnvMat, d.Dir2EnvMat, d.CodPostalEnvMat, d.PobEnvMat, d.ProvEnvMat},
            {"Dir. Envío Factura", d.Dir1EnvFac, d.Dir2EnvFac, d.CodPostalEnvFac, d.PobEnvFac, d.ProvEnvFac}};
        int bloque = 0;
        for (const Direccion& x : direcciones) {
            // One filled field is enough for an address to count as given; a postal code of 0
            // counts as empty.
            const bool usada = !x.Dir1.isEmpty() || !x.Dir2.isEmpty() || x.Postal != 0 || !x.Pob.isEmpty() ||
                               !x.Prov.isEmpty();
            if (!usada) continue;
            // The block number grows only for a used address, so blocks fill without gaps: with
            // just an invoice address, that one goes to block 1.
            const QString n = Num(++bloque);
            Texto(QStringLiteral("EtiDirTit") + n, QString::fromUtf8(x.Titulo));
            Texto(QStringLiteral("EtiDir1") + n, x.Dir1);
            if (kSegundaLineaDireccion) Texto(QStringLiteral("EtiDir2") + n, x.Dir2);
            Texto(QStringLiteral("EtiCodPosTit") + n, QStringLiteral("C. Postal/Población"));
            Texto(QStringLiteral("EtiCodPostal") + n, Num(x.Postal));
            Texto(QStringLiteral("EtiPob") + n, x.Pob);
            Texto(QStringLiteral("EtiProv") + n, x.Prov);
        }
        // Applies to the band as a whole, and only when neither address was given; a single used
        // one leaves the band alone.
        if (bloque == 0) ImprimirModeloRave(23, QStringLiteral("BandaVariasDirecciones"), QString());

        Texto(QStringLiteral("EtiTelefonos"), d.Telefonos);
        Texto(QStringLiteral("EtiFax"), d.Fax);
        Texto(QStringLiteral("EtiCorreoElectronico"), d.CorreoElectronico);
        Texto(QStringLiteral("EtiContacto"), d.PersonasContacto);
        Texto(QStringLiteral("EtiNumProveedor"), d.NumeroProveedor);

        // Other data in numbered slots, by the modules in use.
        const auto ranura = [](int n, const QString& titulo, const QString& valor) {
            // Caption and value share the slot number, so a slot that is not written stays wholly
            // blank.
            Texto(QStringLiteral("EtiOtrConTit") + Num(n), titulo);
            Texto(QStringLiteral("EtiOtrCon") + Num(n), valor);
        };
        ranura(1, QStringLiteral("Actividad"), d.Actividad);
        ranura(2, QStringLiteral("Tipo cliente"), d.TipoCliente);
        // With representatives alone, slots 3 and 4 hold zone and representative. With bakeries
        // alone, 3 to 5 hold zone, route and deliverer. With both, the representative takes 4 and
        // the route and deliverer move to 5 and 6.
        if (p.SiPanaderias || p.SIRepresentantes) {
            ranura(3, QStringLiteral("Zona"), d.Zona);
            int n = 4;
            if (p.SIRepresentantes) ranura(n++, QStringLiteral("Representante"), d.Representante);
            if (p.SiPanaderias) {
                ranura(n++, QStringLiteral("Ruta"), d.Ruta);
                ranura(n++, QStringLiteral("Repartidor"), d.Repartidor);
            }
        } else {
            // With neither module the zone goes to slot 4 and slot 3 stays blank.
            ranura(4, QStringLiteral("Zona"), d.Zona);
        }

        Texto(QStringLiteral("EtiFormaPago"), d.FormaPago);
        Vencimientos(d.DiaVencimiento1, d.DiaVencimiento2, d.DiaVencimiento3);
        Texto(QStringLiteral("EtiRegimenFiscal"), d.RegimenFiscal);
        if (!d.MesImpago1.isEmpty()) Texto(QStringLiteral("EtiMesImpago1"), d.MesImpago1);
        if (!d.MesImpago2.isEmpty()) Texto(QStringLiteral("EtiMesImpago2"), d.MesImpago2);
        Texto(QStringLiteral("EtiEntidad"), d.Entidad);
        Texto(QStringLiteral("EtiSucursal"), d.Sucursal);
        Texto(QStringLiteral("EtiCuentaBancaria"), d.CuentaBancaria);
        Texto(QStringLiteral("EtiIBAN"), d.IBAN);
        Texto(QStringLiteral("EtiSWIFT"), d.SWIFT);
        Memo21(QStringLiteral("MemoObservaciones"), d.Observaciones);
        Memo21(QStringLiteral("MemoAvisos"), d.Avisos);
    });
}

// Connects the cards to the record forms. Each printer takes just the record's code, and its file
// number must match the master file its reader uses, or the code would be looked up in the wrong
// file.
void RegistrarFichas() {
    // The record cards of the articles, customers and suppliers forms.
    RegistrarFicha(9, ImprimirFichaProducto);
    RegistrarFicha(10, ImprimirFichaCliente);
    RegistrarFicha(11, ImprimirFichaProveedor);
    // The SEPA mandate printer has its own hook and is not keyed by a file number.
    EstablecerImprimirMandatoSEPA(mandato::ImprimirMandatoSEPA);
}

}  // namespace vkt::fichas
