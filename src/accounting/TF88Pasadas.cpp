// The remittance, collection and till-summary passes of the issued-documents
// posting run.
#include "accounting/Asientos.h"
#include "accounting/ContabilizarFactura.h"
#include "accounting/CuentasContables.h"
#include "accounting/LecturaContable.h"
#include "accounting/TF88.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "platform/db/Conexion.h"
#include "platform/db/UnidadTrabajo.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"

namespace vkt {

using namespace contab;

namespace {
// The mark a flag column such as BOR, MOD, DOB or GEN holds when it is set.
const QString kAst = QStringLiteral("*");

// Receipt 2 of invoice 15 in series A of 2024 reads "2024.A.15.2".
QString EtiquetaRecibo(int Ano, const QString& Serie, int Factura, int Codigo) {
    return QStringLiteral("%1.%2.%3.%4").arg(Ano).arg(Serie).arg(Factura).arg(Codigo);
}

// The customer's own sub-account, or 430 and the code, to the digits.
QString CuentaCliente(int Cliente, int Digitos) {
    // Customer 57 without an account gives "43057" before the digits are applied. It follows the
    // same rule as the invoice pass, so the collection lands on the sub-account the invoice was
    // charged to.
    const QString cta = LeerUna(10, QStringLiteral("CTA"), QStringLiteral("COD = ?"), {Cliente}).T("CTA");
    return CuentaComprobada(SinCuenta(cta) ? QStringLiteral("430") + QString::number(Cliente) : cta, Digitos);
}

// The sub-account of a bank account, empty when it has none.
QString CuentaBanco(int Banco, int Digitos) {
    // There is no fallback here, unlike for customers, so callers must test for an empty result: a
    // remittance stops, while a collection turns to its own CTACOB.
    const QString cta = LeerUna(7, QStringLiteral("CTACON"), QStringLiteral("COD = ?"), {Banco}).T("CTACON");
    return SinCuenta(cta) ? QString() : CuentaComprobada(cta, Digitos);
}

// "(A = ? OR B = ? OR C = 0 OR C IS NULL)": deleted, changed or never posted.
QString Pendiente(const TablaFichero& t) {
    // The marks are written into the text and not bound, so the condition can be appended to any
    // selection without changing the list of values.
    return QStringLiteral("(%1 = '*' OR %2 = '*' OR %3 = 0 OR %3 IS NULL)")
        .arg(t.Col(QStringLiteral("BOR")), t.Col(QStringLiteral("MOD")), t.Col(QStringLiteral("DOCCON")));
}
}  // namespace

// ---- remittances ----

void TF88::ContabilizarRemesas() {
    // Remittances have no series, so one selection covers them all. Each is handled on its own,
    // and an incidence leaves the others unaffected.
    int inicio = 0, final = 0;
    Rango(FecIniRemesas, FecFinRemesas, inicio, final);
    const TablaFichero t = AbrirTablaFichero(29);
    const QString bd = t.Col(QStringLiteral("BDCON"));
    // Takes the remittances of the current accounting database and also those with none stated,
    // which are read only to be reported. Those of another database are left out. The first
    // question mark appears once although the column is tested four times, so three values are
    // bound.
    const QString donde = QStringLiteral("(%1 = ? OR %1 = '' OR %1 = ' ' OR %1 IS NULL) AND %2 >= ? AND %2 <= ? AND %3")
                              .arg(bd, t.Col(QStringLiteral("FEC")), Pendiente(t));
    for (const Fila& f : Leer(29, QStringLiteral("COD,FEC,BOR,PERCON,SERCON,DOCCON,BDCON,TOT"), donde,
                              {BDCon.trimmed(), inicio, final}, QStringLiteral("COD"))) {
        SiResultados = true;
        const int cod = f.E("COD");
        const QString etiqueta = QString::number(cod);
        ActualizarMensaje(QStringLiteral("Remesa ") + etiqueta);
        // Tested before the deleted mark: without a database nobody can tell where the entry lies,
        // so even a deleted remittance is reported and kept.
        if (f.T("BDCON").isEmpty()) {
            AnotarResultado(2, 4, etiqueta, f.E("FEC"), QString(),
                            QString::fromUtf8("La remesa no tiene indicado Base de Datos de Contabilización"), 0);
            continue;
        }
        if (f.T("BOR") != kAst) {
            ContabilizarRemesa(cod);
            continue;
        }
        // The purge is handed over as a callback instead of being called here, because the
        // remittance must not lose its rows and link while its entry still stands.
        QuitarAsientoBorrado(f, t.Conexion, 2, etiqueta, f.E("FEC"), nullptr, f.R("TOT"),
                             [&] { PurgarRemesaBorrada(cod); });
    }
}

// Lines first and header last. It tests neither the simulation nor a closed period, so it may be
// called only once the entry has been dealt with.
void TF88::PurgarRemesaBorrada(int Codigo) {
    Borrar(30, {"COD"}, {Codigo});
    Borrar(29, {"COD"}, {Codigo});
}

// Makes one entry per remittance: the bank is debited with the total and each receipt is credited
// to its customer. All accounts are resolved before the unit of work opens, so a wrong one costs
// no undoing.
void TF88::ContabilizarRemesa(int Codigo) {
    const Fila rem = LeerUna(29, QStringLiteral("FEC,TOT,CODENT,PERCON,SERCON,DOCCON"), QStringLiteral("COD = ?"), {Codigo});
    const Fila emp = LeerUna(16, QStringLiteral("SERREM"), QStringLiteral("COD = 1"), {});
    const QString etiqueta = QString::number(Codigo);
    const int fecha = rem.E("FEC");
    int digitos = 0;
    QString banco;
    // A separate try for what is needed before the entry is known: a failure here is reported
    // without a reference, as none has been looked up yet.
    try {
        digitos = DigitosContables();
        banco = CuentaBanco(rem.E("CODENT"), digitos);
    } catch (const db::ErrorBD& e) {
        AnotarResultado(2, 4, etiqueta, fecha, QString(), e.Mensaje(), 0);
        return;
    }
    if (banco.isEmpty()) {
        AnotarResultado(2, 4, etiqueta, fecha, QString(), QStringLiteral("No se ha definido la cuenta contable del Banco"), 0);
        return;
    }
    int operacion = 3;
    QString referencia;
    RegistroMaestro m;
    InicializarRegistroMaestro(m);
    m.Serie = emp.T("SERREM");
    try {
        // Every customer's account is checked before anything is written.
        const auto recibos = Leer(30, QStringLiteral("LIN,CLI,TOT,FVTO"), QStringLiteral("COD = ?"), {Codigo},
                                  QStringLiteral("COD,LIN"));
        // Runs parallel to recibos: position i holds the account of receipt i, and the loop that
        // writes the lines relies on it.
        std::vector<QString> cuentas;
        for (const Fila& l : recibos) cuentas.push_back(CuentaCliente(l.E("CLI"), digitos));
        // The old entry, the new one and the link go together.
        db::UnidadTrabajo unidad(ConexionContabilidad(false));
        unidad.Unir(AbrirTablaFichero(29).Conexion);
        if (EnlaceAsiento(rem, m.Periodo, m.Serie, m.Documento, referencia)) {
            operacion = 2;
            // A linked remittance has its old entry removed before the new one is written. A true
            // result means the period or month is closed: the unit is undone and the remittance
            // keeps its link and its mark.
            if (BorrarAsiento(false, m.Periodo, m.Serie, m.Documento, Simulacion)) {
                unidad.Deshacer();
                AnotarResultado(2, 4, etiqueta, fecha, referencia,
                                QString::fromUtf8("El periodo contable o el mes está cerrado. No se puede modificar el asiento"),
                                0);
                return;
            }
            const Fila p = LeerUna(8020, QStringLiteral("INI,FIN"), QStringLiteral("COD = ?"), {m.Periodo});
            if (!p.valores.isEmpty() && (fecha <= p.E("INI") || fecha >= p.E("FIN"))) {
                // The old period no longer suits the date, so the link is emptied and the entry
                // starts as a new one would, with the series from the settings and number 0. The
                // operation stays 2, so the listing still shows the remittance as changed.
                m.Periodo.clear();
                m.Serie = emp.T("SERREM");
                m.Documento = 0;
            }
        }
        m.Fecha = fecha;
        m.Concepto = QString::fromUtf8("Remesa Nº ") + etiqueta;
        m.Importe = rem.R("TOT");
        m.Simulacion = Simulacion;
        // Must come before the lines, which copy period, series and number from m: a new entry
        // enters with number 0 and has its real one only afterwards. On false the method ends with
        // no lines and no link written.
        if (!GrabarCabecera(unidad, m, 2, operacion, etiqueta, fecha, referencia, m.Concepto)) return;
        RegistroDetalle d;
        InicializarRegistroDetalle(d);
        d.Periodo = m.Periodo;
        d.Serie = m.Serie;
        d.Documento = m.Documento;
        d.Linea = 1;
        d.Fecha = fecha;
        d.Cuenta = banco;
        d.Concepto = m.Concepto;
        d.Debe = m.Importe;
        GrabarLineaAsiento(false, m, d);
        for (size_t i = 0; i < recibos.size(); ++i) {
            const Fila& l = recibos[i];
            // The same record serves every line, so it is cleared each time; otherwise the bank's
            // debit would be carried into the customers' lines.
            InicializarRegistroDetalle(d);
            d.Periodo = m.Periodo;
            d.Serie = m.Serie;
            d.Documento = m.Documento;
            d.Linea = l.E("LIN") + 1;
            d.Fecha = fecha;
            d.Cuenta = cuentas[i];
            d.Contra = banco;
            d.Concepto = m.Concepto + QStringLiteral(". Vencimiento ") + FechaTexto(l.E("FVTO"));
            d.Haber = l.R("TOT");
            GrabarLineaAsiento(false, m, d);
        }
        // Stored even when the number is the old one, because MOD has to be blanked in the same
        // step for the remittance to leave the selection.
        Modificar(29, {QStringLiteral("PERCON"), QStringLiteral("SERCON"), QStringLiteral("DOCCON"), QStringLiteral("MOD")},
                  {m.Periodo, m.Serie, m.Documento, QString()}, {"COD"}, {Codigo});
        unidad.Confirmar();
        AnotarResultado(2, operacion, etiqueta, fecha, referencia, m.Concepto, 0);
    } catch (const db::ErrorBD& e) {
        AnotarResultado(2, 4, etiqueta, fecha, referencia, e.Mensaje(), 0);
    }
}

// ---- collections ----

void TF88::ContabilizarCobros() {
    // Goes through receipts of delivery notes first, when that setting is on, and then those of
    // invoices. Both files are read with the same field names, so one selection and one posting
    // method serve the two.
    int inicio = 0, final = 0;
    Rango(FecIniCobros, FecFinCobros, inicio, final);
    std::vector<int> ficheros;
    if (ParametrosActual().SiCobrosPorAlbaranes) ficheros.push_back(103);
    ficheros.push_back(28);
    for (int fichero : ficheros) {
        const TablaFichero t = AbrirTablaFichero(fichero);
        auto c = [&](const char* n) { return t.Col(QLatin1String(n)); };
        // A collected receipt, not remitted nor grouped, with a bank or an
        // account, of the range, never posted or changed; or a posted one the
        // user deleted, whose delete blanked those fields: its entry goes.
        const QString donde =
            QStringLiteral("%1 = ? AND ((%2 = '*' AND %3 > 0) OR (%4 >= ? AND %4 <= ? AND (%5 <> 0 OR (%6 <> '' AND %6 IS NOT "
                           "NULL)) AND (%7 = 0 OR %7 IS NULL) AND (%2 = '*' OR %8 = '*') AND (%9 = '*' OR %3 = 0 OR %3 IS "
                           "NULL) AND (%10 IS NULL OR %10 = '')))")
                .arg(c("SER"), c("BOR"), c("DOCCON"), c("FPAG"), c("BAN"), c("CTACOB"), c("REM"), c("COB"), c("MOD"),
                     c("TEXTO"));
        const QString prefijo = fichero == 103 ? QString::fromUtf8("Cobro Albaran ") : QStringLiteral("Cobro ");
        for (const QString& serie : TSeries) {
            for (const Fila& f : Leer(fichero, QStringLiteral("ANO,SER,FAC,COD,CLI,FPAG,BOR,PERCON,SERCON,DOCCON"), donde,
                                      {serie, inicio, final}, QStringLiteral("ANO,SER,FAC,COD"))) {
                SiResultados = true;
                const int ano = f.E("ANO"), fac = f.E("FAC"), cod = f.E("COD");
                const QString ser = f.T("SER");
                const QString etiqueta = EtiquetaRecibo(ano, ser, fac, cod);
                ActualizarMensaje(prefijo + etiqueta);
                if (f.T("BOR") != kAst) {
                    ContabilizarCobro(fichero, ano, ser, fac, cod);
                    continue;
                }
                // The customer's name goes as a function, so the customer's file need not be read
                // unless the name is wanted. The last function deletes the receipt's row.
                QuitarAsientoBorrado(
                    f, t.Conexion, 3, etiqueta, f.E("FPAG"),
                    [&] { return LeerUna(10, QStringLiteral("NOM"), QStringLiteral("COD = ?"), {f.E("CLI")}).T("NOM"); },
                    0, [&] {
                        Borrar(fichero, {"ANO", "SER", "FAC", "COD"}, {ano, ser, fac, cod});
                        // Called after the delete, so that it works on the receipts that remain;
                        // before it, the deleted one would still be there.
                        if (fichero == 103) TotalCobradoDocumento(ano, ser, fac);
                    });
            }
        }
    }
}

// Posts one receipt as a transfer between the collecting account and the customer's. Fichero says
// which file the receipt is read from and must also be the one its link is written to, since both
// files are keyed by the same four fields.
void TF88::ContabilizarCobro(int Fichero, int Ano, const QString& Serie, int Factura, int Codigo) {
    const Fila rec = LeerUna(Fichero, QStringLiteral("CLI,FPAG,IMPCOB,BAN,CTACOB,PERCON,SERCON,DOCCON"),
                             QStringLiteral("ANO = ? AND SER = ? AND FAC = ? AND COD = ?"), {Ano, Serie, Factura, Codigo});
    const Fila emp = LeerUna(16, QStringLiteral("SERCOB"), QStringLiteral("COD = 1"), {});
    const Fila serie = LeerUna(15, QStringLiteral("DOB"), QStringLiteral("COD = ?"), {Serie});
    const int cli = rec.E("CLI"), fecha = rec.E("FPAG");
    const QString nombre = LeerUna(10, QStringLiteral("NOM"), QStringLiteral("COD = ?"), {cli}).T("NOM");
    const QString etiqueta = EtiquetaRecibo(Ano, Serie, Factura, Codigo);
    QString referencia;
    try {
        const int digitos = DigitosContables();
        // The account of the bank wins over the receipt's own CTACOB, which counts only when the
        // bank has none. With neither, the receipt is reported before any unit of work is opened.
        QString cobro = SinCuenta(rec.T("CTACOB")) ? QString() : rec.T("CTACOB");
        const QString banco = CuentaBanco(rec.E("BAN"), digitos);
        if (!banco.isEmpty()) cobro = banco;
        if (cobro.isEmpty()) {
            AnotarResultado(3, 4, etiqueta, fecha, QString(),
                            QStringLiteral("La Cuenta de cobro no tiene asignado Subcuenta contable"), 0);
            return;
        }
        // Resolved before the unit opens, so an account that fails its check ends as an incidence
        // with nothing to undo.
        const QString cliente = CuentaCliente(cli, digitos);
        int operacion = 3;
        RegistroMaestro m;
        InicializarRegistroMaestro(m);
        m.Serie = emp.T("SERCOB");
        // SERCOB is put in first for a new entry. When the receipt already has one, the period,
        // series and number of the link are used and it is listed as changed.
        if (EnlaceAsiento(rec, m.Periodo, m.Serie, m.Documento, referencia)) operacion = 2;
        m.Fecha = fecha;
        m.Concepto = QStringLiteral("Recibo ") + etiqueta;
        m.Importe = rec.R("IMPCOB");
        m.Simulacion = Simulacion;
        m.Doble = serie.T("DOB") == kAst;
        db::UnidadTrabajo unidad(ConexionContabilidad(false));
        unidad.Unir(AbrirTablaFichero(Fichero).Conexion);
        // On false there is neither transfer nor link. Otherwise m carries the final number, which
        // the lines and the receipt's link both need.
        if (!GrabarCabecera(unidad, m, 3, operacion, etiqueta, fecha, referencia, nombre)) return;
        GrabarLineasTraspaso(false, m, cobro, cliente);
        Modificar(Fichero, {QStringLiteral("PERCON"), QStringLiteral("SERCON"), QStringLiteral("DOCCON"), QStringLiteral("MOD")},
                  {m.Periodo, m.Serie, m.Documento, QString()}, {"ANO", "SER", "FAC", "COD"}, {Ano, Serie, Factura, Codigo});
        unidad.Confirmar();
        AnotarResultado(3, operacion, etiqueta, fecha, referencia, nombre, 0);
    } catch (const db::ErrorBD& e) {
        AnotarResultado(3, 4, etiqueta, fecha, referencia, e.Mensaje(), 0);
    }
}

// ---- till summaries ----

QString TF88::EtiquetaCierre(int Tienda, int Fecha, int Codigo) const {
    // The shop number goes in front only when several shops are in use; shop 2 then turns the
    // label for a date and code 5 into "2." followed by the date and ".5".
    QString r = FechaTexto(Fecha) + QLatin1Char('.') + QString::number(Codigo);
    if (ParametrosActual().SiMultiTienda) r = QString::number(Tienda) + QLatin1Char('.') + r;
    return r;
}

void TF88::ContabilizarCierres() {
    int inicio = 0, final = 0;
    Rango(FecIniCierres, FecFinCierres, inicio, final);
    const TablaFichero t = AbrirTablaFichero(415);
    // Summaries left with MOD marked by ContabilizarCierre, because a collection had no entry,
    // come back through this condition on the next run over their dates.
    const QString donde = QStringLiteral("%1 = ? AND %2 >= ? AND %2 <= ? AND %3")
                              .arg(t.Col(QStringLiteral("SER")), t.Col(QStringLiteral("FEC")), Pendiente(t));
    for (const QString& serie : TSeries) {
        for (const Fila& f : Leer(415, QStringLiteral("TIE,FEC,COD,BOR,MOD,CLI,PERCON,SERCON,DOCCON"), donde,
                                  {serie, inicio, final}, QStringLiteral("TIE,FEC,COD"))) {
            SiResultados = true;
            const int tie = f.E("TIE"), fec = f.E("FEC"), cod = f.E("COD");
            const QString etiqueta = EtiquetaCierre(tie, fec, cod);
            ActualizarMensaje(QStringLiteral("Cierre ") + FechaTexto(fec) + QLatin1Char('.') + QString::number(cod));
            if (f.T("BOR") != kAst) {
                ContabilizarCierre(tie, fec, cod);
                continue;
            }
            // No name and a total of 0 are given here; the purge also has to deal with the entries
            // of the summary's collections.
            QuitarAsientoBorrado(f, t.Conexion, 4, etiqueta, fec, nullptr, 0, [&] { PurgarCierreBorrado(tie, fec, cod); });
        }
    }
}

// Each collection may have an entry of its own, so these are removed one by one before their rows
// go. The entry of the summary itself is not touched here: that is the caller's part. Removal is
// asked for with the simulation flag off, so this must not be reached in a simulated run.
void TF88::PurgarCierreBorrado(int Tienda, int Fecha, int Codigo) {
    const QString clave = QStringLiteral("TIE = ? AND FEC = ? AND COD = ?");
    for (const Fila& l : Leer(416, QStringLiteral("LIN,PERCON,SERCON,DOCCON"), clave, {Tienda, Fecha, Codigo},
                              QStringLiteral("TIE,FEC,COD,LIN"))) {
        // A collection whose entry lies in a closed period keeps its row and
        // link, so that entry is not lost from sight.
        if (l.E("DOCCON") != 0 && BorrarAsiento(false, l.T("PERCON"), l.T("SERCON"), l.E("DOCCON"), false)) {
            AnotarResultado(4, 4, EtiquetaCierre(Tienda, Fecha, Codigo), Fecha,
                            Referencia(l.T("PERCON"), l.T("SERCON"), l.E("DOCCON")), QString::fromUtf8(kCerrado), 0);
            continue;
        }
        Borrar(416, {"TIE", "FEC", "COD", "LIN"}, {Tienda, Fecha, Codigo, l.E("LIN")});
    }
    Borrar(417, {"TIE", "FEC", "COD"}, {Tienda, Fecha, Codigo});
    Borrar(415, {"TIE", "FEC", "COD"}, {Tienda, Fecha, Codigo});
}

// Posts a summary in two stages: the sale as an invoice entry, then one entry for each collection
// in file 416. A refused sale undoes everything, while a refused collection is noted and the rest
// go on, leaving the summary marked for another run.
void TF88::ContabilizarCierre(int Tienda, int Fecha, int Codigo) {
    const QString clave = QStringLiteral("TIE = ? AND FEC = ? AND COD = ?");
    const Fila c = LeerUna(415,
                           QStringLiteral("SER,CLI,NIF,FIS,NOM,DIR,POS,POB,PRO,NFAC,TICINI,TICFIN,NTIC,BIVA1,BIVA2,BIVA3,BIVA4,"
                                          "PIVA1,PIVA2,PIVA3,PIVA4,CIVA1,CIVA2,CIVA3,CIVA4,PREC1,PREC2,PREC3,PREC4,CREC1,"
                                          "CREC2,CREC3,CREC4,TOT,PERCON,SERCON,DOCCON"),
                           clave, {Tienda, Fecha, Codigo});
    const QString etiqueta = EtiquetaCierre(Tienda, Fecha, Codigo);
    const Fila cliente =
        LeerUna(10, QStringLiteral("COD,CTA,NOM,NIF,NOMCOM,DIR,POS,POB,PRO"), QStringLiteral("COD = ?"), {c.E("CLI")});
    const Fila emp = LeerUna(16, QStringLiteral("CTATPV"), QStringLiteral("COD = 1"), {});
    const Fila serie = LeerUna(15, QStringLiteral("SER,DOB"), QStringLiteral("COD = ?"), {c.T("SER")});
    // CTATPV is used here as the series for new collection entries; when it is blank they go under
    // the series of the sale.
    const QString serieCobros = emp.T("CTATPV").trimmed().isEmpty() ? serie.T("SER") : emp.T("CTATPV");
    int operacion = 3;
    QString referencia;
    RegistroFactura r;
    InicializarRegistroFactura(r);
    r.Serie = serie.T("SER");
    if (EnlaceAsiento(c, r.Periodo, r.Serie, r.Documento, referencia)) operacion = 2;
    try {
        const int digitos = DigitosContables();
        r.Tipo = tfEmitida;
        r.Grupo = gfInterior;
        r.Fecha = Fecha;
        r.Simulacion = Simulacion;
        const QString cta = cliente.T("CTA");
        r.CuentaCP = CuentaComprobada(SinCuenta(cta) ? QStringLiteral("430") + QString::number(cliente.E("COD")) : cta, digitos);
        // Sub-accounts are looked up in file 8005 for dates before 2008 and in 8415 from 20080101
        // on. One marked in GEN must not be made or rewritten with the data of this summary.
        const Fila sub = LeerUna(Fecha < 20080101 ? 8005 : 8415, QStringLiteral("GEN"), QStringLiteral("COD = ?"), {r.CuentaCP});
        r.NoCrearCuenta = !sub.valores.isEmpty() && sub.T("GEN") == kAst;
        // Both the tax number and the fiscal name are needed for the summary's own data to be
        // used; with one missing, everything comes from the customer, so the two sources are not
        // mixed.
        const bool propio = !c.T("NIF").isEmpty() && !c.T("FIS").isEmpty();
        r.NombreCP = propio ? c.T("FIS") : cliente.T("NOM");
        r.CifCP = propio ? c.T("NIF") : cliente.T("NIF");
        r.ComercialCP = propio ? c.T("NOM") : cliente.T("NOMCOM");
        const Fila& datos = propio ? c : cliente;
        r.DomicilioCP = datos.T("DIR");
        r.PostalCP = datos.E("POS");
        r.PoblacionCP = datos.T("POB");
        r.ProvinciaCP = datos.T("PRO");
        const QString nfac = c.T("NFAC");
        const QStringList partes = c.T("TICFIN").split(QLatin1Char('/'));
        // Keeps what follows the last slash: "A/100" gives "100", and the concept reads "Venta
        // tiques A/1 al 100". The full number is still stored in UltimaFactura.
        const QString ultimo = partes.isEmpty() ? QString() : partes.back();
        QString conceptoCobro;
        // With an invoice number the summary is posted as that one invoice. Without it, it stands
        // for a range of tickets and also carries their count and the first and last numbers.
        if (!nfac.isEmpty()) {
            r.Factura = nfac;
            r.Concepto = QString::fromUtf8("Factura tique Nº ") + nfac;
            r.ClaveOper = 11;
            conceptoCobro = QString::fromUtf8("Cobro factura tique Nº ") + nfac;
        } else {
            r.Factura = c.T("TICINI") + QLatin1Char('-') + ultimo;
            r.Concepto = QStringLiteral("Venta tiques ") + c.T("TICINI") + QStringLiteral(" al ") + ultimo;
            r.ClaveOper = 3;
            r.NumFacturasAgrupacion = c.E("NTIC");
            r.PrimeraFactura = c.T("TICINI");
            r.UltimaFactura = c.T("TICFIN");
            conceptoCobro = QStringLiteral("Cobro tiques ") + c.T("TICINI") + QStringLiteral(" al ") + ultimo;
        }
        r.Doble = serie.T("DOB") == kAst;
        // Same rule as for invoices: slots 1 to 4, with tax and surcharge filled independently and
        // zero ones left as initialised.
        for (int k = 1; k <= 4; ++k) {
            const QByteArray n = QByteArray::number(k);
            const double base = c.R(("BIVA" + n).constData());
            if (base != 0) {
                r.BaseIVA[k] = base;
                r.PorcentajeIVA[k] = c.R(("PIVA" + n).constData());
                r.CuotaIVA[k] = c.R(("CIVA" + n).constData());
            }
            const double recargo = c.R(("CREC" + n).constData());
            if (recargo != 0) {
                r.BaseRecargo[k] = base;
                r.PorcentajeRecargo[k] = c.R(("PREC" + n).constData());
                r.CuotaRecargo[k] = recargo;
            }
        }
        r.Total = c.R("TOT");
        const auto ingresos = Leer(417, QStringLiteral("CTAING,IMP"), clave, {Tienda, Fecha, Codigo},
                                   QStringLiteral("TIE,FEC,COD,LIN"));
        // Income comes ready by account from file 417, with no split by family and no adjustment
        // to the bases. With no rows there is nothing to credit, so the summary is reported before
        // the unit opens.
        if (ingresos.empty()) {
            AnotarResultado(4, 4, etiqueta, Fecha, referencia,
                            QStringLiteral("El Cierre No Tiene indicado Subcuentas de ingreso"), 0);
            return;
        }
        // The record is filled from slot 1 to slot 100, so a longer list is refused before the
        // copy.
        if (ingresos.size() > 100) {
            AnotarResultado(4, 4, etiqueta, Fecha, referencia,
                            QString::fromUtf8("El Cierre tiene más de 100 subcuentas de ingreso"), 0);
            return;
        }
        for (size_t k = 0; k < ingresos.size(); ++k) {
            r.SubcuentaGI[k + 1] = ingresos[k].T("CTAING");
            r.ImporteGI[k + 1] = ingresos[k].R("IMP");
        }

        // The summary's entry, its collections' entries and every link go
        // together, or none of them.
        db::UnidadTrabajo unidad(ConexionContabilidad(false));
        unidad.Unir(AbrirTablaFichero(415).Conexion);
        const int resultado = ContabilizarFactura(false, r);
        if (r.Documento != 0) referencia = Referencia(r.Periodo, r.Serie, r.Documento);
        if (resultado > 0) {
            unidad.Deshacer();
            AnotarResultado(4, 4, etiqueta, Fecha, referencia, r.TextoIncidencias, 0);
            return;
        }
        // A simulation ends here, with the sale checked and undone. The collections are not tried,
        // so their incidences show up only in the real run, and the code below can write without
        // testing the flag.
        if (Simulacion) {
            unidad.Deshacer();
            AnotarResultado(4, operacion, etiqueta, Fecha, referencia, r.Concepto, 0);
            return;
        }
        bool cobrosSinAsiento = false;
        // Collection results are held back until the unit is confirmed. Written at once, they
        // would announce entries that a later database error takes away again.
        struct Resultado {
            int operacion;
            QString referencia, texto;
        };
        std::vector<Resultado> lineas;
        for (const Fila& l : Leer(416, QStringLiteral("LIN,TOT,FPAG,CLI,CTACOB,PERCON,SERCON,DOCCON,BOR"), clave,
                                  {Tienda, Fecha, Codigo}, QStringLiteral("TIE,FEC,COD,LIN"))) {
            const QVariantList claveLinea{Tienda, Fecha, Codigo, l.E("LIN")};
            const QString cuenta = l.T("CTACOB").isEmpty() ? QString() : CuentaComprobada(l.T("CTACOB"), digitos);
            // A deleted collection may lack an account, since it only needs its old entry removed.
            // One that is still valid cannot be posted without it: it is noted and keeps whatever
            // entry it had.
            if (cuenta.isEmpty() && l.T("BOR") != kAst) {
                cobrosSinAsiento = true;
                lineas.push_back({4, QString(), QStringLiteral("el Cobro no tiene asignado Subcuenta contable")});
                continue;
            }
            int opLinea = 3;
            RegistroMaestro m;
            InicializarRegistroMaestro(m);
            m.Serie = serieCobros;
            QString refLinea;
            // The old link is copied into m, so the collection is posted again under its former
            // period, series and number. Its old entry is removed first.
            if (l.E("DOCCON") != 0) {
                opLinea = 2;
                m.Periodo = l.T("PERCON");
                m.Serie = l.T("SERCON");
                m.Documento = l.E("DOCCON");
                refLinea = Referencia(m.Periodo, m.Serie, m.Documento);
                if (BorrarAsiento(false, m.Periodo, m.Serie, m.Documento, false)) {
                    // Its entry cannot change: the line keeps it, and the
                    // summary is posted again when the month opens.
                    cobrosSinAsiento = true;
                    lineas.push_back({4, refLinea, QString::fromUtf8(kCerrado)});
                    continue;
                }
            }
            // By now any entry it had is gone, so the row can go too. A deleted collection adds no
            // line to the results.
            if (l.T("BOR") == kAst) {
                Borrar(416, {"TIE", "FEC", "COD", "LIN"}, claveLinea);
                continue;
            }
            m.Fecha = l.E("FPAG");
            m.Concepto = conceptoCobro;
            m.Importe = l.R("TOT");
            m.Doble = r.Doble;
            const int q = GrabarAsiento(false, m);
            if (q > 0) {
                // Left without entry and link; the summary stays selected.
                Modificar(416, {QStringLiteral("PERCON"), QStringLiteral("SERCON"), QStringLiteral("DOCCON")},
                          {QString(), QString(), 0}, {"TIE", "FEC", "COD", "LIN"}, claveLinea);
                cobrosSinAsiento = true;
                lineas.push_back({4, refLinea, m.TextoIncidencias});
                continue;
            }
            // Built again because a new collection entered with number 0 and has its real one only
            // after GrabarAsiento.
            refLinea = Referencia(m.Periodo, m.Serie, m.Documento);
            // Uses the same customer account as the sale, so the collection settles what the
            // summary charged.
            GrabarLineasTraspaso(false, m, cuenta, r.CuentaCP);
            Modificar(416, {QStringLiteral("PERCON"), QStringLiteral("SERCON"), QStringLiteral("DOCCON")},
                      {m.Periodo, m.Serie, m.Documento}, {"TIE", "FEC", "COD", "LIN"}, claveLinea);
            lineas.push_back({opLinea, refLinea, QStringLiteral("   Cobro ") + r.Concepto});
        }
        // A summary one of whose collections has no entry stays selected.
        Modificar(415, {QStringLiteral("PERCON"), QStringLiteral("SERCON"), QStringLiteral("DOCCON"), QStringLiteral("MOD")},
                  {r.Periodo, r.Serie, r.Documento, cobrosSinAsiento ? kAst : QString()}, {"TIE", "FEC", "COD"},
                  {Tienda, Fecha, Codigo});
        unidad.Confirmar();
        AnotarResultado(4, operacion, etiqueta, Fecha, referencia, r.Concepto, 0);
        // The sale comes first and its collections after it, all under the summary's label, so
        // they read as one group.
        for (const Resultado& x : lineas) AnotarResultado(4, x.operacion, etiqueta, Fecha, x.referencia, x.texto, 0);
    } catch (const db::ErrorBD& e) {
        AnotarResultado(4, 4, etiqueta, Fecha, referencia, e.Mensaje(), 0);
    }
}

}  // namespace vkt
