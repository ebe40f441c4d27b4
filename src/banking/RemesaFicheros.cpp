/*
 * Writes the bank file of a stored remittance in one of three formats. Each generator checks that
 * the number fits the file name, loads the company row, the remittance header and the bank account
 * into a Contexto, settles the folder and then walks LineasRemesa. Norm 19 and SEPA gather the
 * lines in one structure and write at the end, while norm 58 passes each record in turn to calls
 * that must keep their order: presenter, orderer, individuals, totals. The path of the last
 * attempt is shared through Nombre(), which NombreFicheroRemesa hands out.
 */
#include "banking/RemesaFicheros.h"

#include <QDate>
#include <QFile>

#include "app/Aplicacion.h"
#include "banking/Norma19.h"
#include "banking/Norma58.h"
#include "banking/NormaFicheros.h"
#include "banking/Remesas.h"
#include "banking/SEPA.h"
#include "data/Comprobaciones.h"
#include "data/FechasHoras.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"

namespace vkt {

namespace {

// One static value for the whole program. The generators set it before writing, so it also names a
// file whose writing failed; a refusal over the number, the header or the folder leaves the
// previous name in place.
QString& Nombre() {
    static QString n;
    return n;
}

void Aviso(const QString& a, const QString& b = QString()) { ui::Avisos().Aviso(a, b); }

const QString kSinSoporte = QString::fromUtf8("No es posible generar la remesa en soporte magnético");

// Packs the date in one integer that sorts by day: 5 March 2024 gives 20240000 + 300 + 5 =
// 20240305.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// Without an application object the code is empty and the file name starts with the number.
QString BaseDatos() {
    const TAplicacion* a = ObtenerAplicacion();
    return a ? a->BDatos : QString();
}
bool Euros() {
    const TAplicacion* a = ObtenerAplicacion();
    return a && a->Moneda == MoEuros;
}

// An exception while looking at the path counts as "not there", so the caller can show its own
// notice.
bool Existe(const QString& ruta) {
    try {
        return os::ExisteRuta(ruta);
    } catch (...) {
        return false;
    }
}
// Turns a path as configured into the one this machine opens; an exception becomes an empty
// string, which GenerarSEPA tests.
QString Real(const QString& ruta) {
    try {
        return os::RutaReal(ruta);
    } catch (...) {
        return QString();
    }
}

// The folder of the files of a norm, checked; empty (the user told) when unusable.
QString Carpeta(const QString& Parametro, const char* NombreRuta, bool UnidadA) {
    QString c = Parametro.trimmed();
    // Drive A: stands in only for a blank parameter, only when the caller allows it (norm 19 and
    // SEPA do, norm 58 does not) and only when the drive answers.
    if (c.isEmpty() && UnidadA && Existe(QStringLiteral("A:\\"))) c = QStringLiteral("A:");
    if (c.isEmpty()) {
        Aviso(QString::fromUtf8("No ha definido en parámetros la \"") + QString::fromUtf8(NombreRuta) + u'"',
              kSinSoporte);
        return {};
    }
    // NombreDe joins folder and name with nothing between them, so the separator has to be here;
    // "A:" becomes "A:\".
    if (!c.endsWith(u'\\') && !c.endsWith(u'/')) c += u'\\';
    if (!Existe(c)) {
        Aviso(QStringLiteral("No existe la ruta indicada \"") + c + u'"', kSinSoporte);
        return {};
    }
    return c;
}

// The file name holds the number in five digits: a longer one would name another file.
bool NumeroCabe(int n) {
    // rightJustified pads but does not cut: 100000 would keep six digits and -1 would become
    // "000-1", so both ends are refused.
    if (n >= 0 && n <= 99999) return true;
    Aviso(QStringLiteral("No se ha generado soporte magnetico"),
          QString::fromUtf8("El número de remesa no cabe en el nombre del fichero"));
    return false;
}

// With database code "EMP", number 42 and ".Q19" the name after the folder is "EMP00042.Q19".
QString NombreDe(const QString& carpeta, int n, const QString& extension) {
    return carpeta + BaseDatos() + QString::number(n).rightJustified(5, u'0') + extension;
}

// The file exists: the user agrees to replace it (the old one stays until the new one is whole).
bool Sobreescribir(const QString& real, const QString& mostrado) {
    // The test runs on the real path, while the question shows the text the user knows. With no
    // file there, nothing is asked.
    if (!QFile::exists(real)) return true;
    if (ui::Avisos().Confirmar(QStringLiteral("El fichero ") + mostrado + QStringLiteral(" ya existe"),
                               QStringLiteral("¿Desea Sobreescribir el fichero?"), false))
        return true;
    Aviso(QStringLiteral("No se ha generado soporte magnetico"));
    return false;
}

// What the three generators have in common: the company row of file 16, the account row of file 7
// and the remittance header.
struct Contexto {
    ValoresFila empresa, cuenta;
    CabeceraRemesa remesa;
};
// The header is read before the account because its Cuenta is the key of the account row. Only a
// missing header makes the result false.
bool LeerContexto(int n, Contexto& c) {
    LeerFila(AbrirTablaFichero(16), {"NIF", "NOM", "DIR", "POB", "POS", "PRO", "RUTN19", "RUTN58"}, {"COD"}, {1},
             c.empresa);
    const auto r = LeerCabeceraRemesa(n);
    if (!r) return false;
    c.remesa = *r;
    LeerFila(AbrirTablaFichero(7), {"SUF", "CCC", "SWIFT"}, {"COD"}, {c.remesa.Cuenta}, c.cuenta);
    return true;
}

}  // namespace

QString NombreFicheroRemesa() { return Nombre(); }

bool GenerarNorma58(int n) {
    TDatosGenerales g;
    TCabeceraPresentador p;
    TCabeceraOrdenante o;
    TRegistroDomicilio d;
    InicializarNorma58(g, p, o, d);
    Contexto x;
    if (!NumeroCabe(n) || !LeerContexto(n, x)) return false;
    const QString carpeta = Carpeta(TextoDe(x.empresa.value("RUTN58")), "Ruta disco cuaderno 58", false);
    if (carpeta.isEmpty()) return false;
    const int moneda = Euros() ? 1 : 0;
    // Shows the reason kept by the norm 58 writer and yields false, so that a failing step can end
    // with "return error()".
    const auto error = [] {
        Aviso(QString::fromUtf8("Error en la creación de la remesa"), MotivoNorma58());
        return false;
    };
    g.BaseDatos = BaseDatos();
    g.FechaRemesa = x.remesa.Fecha;
    g.NumeroRemesa = n;
    // Presenter and orderer are the same company here, so both records get the same date, NIF,
    // name and account.
    p.Fecha = o.Fecha = x.remesa.Fecha;
    p.Nif = o.Nif = TextoDe(x.empresa.value("NIF"));
    p.Nombre = o.Nombre = TextoDe(x.empresa.value("NOM"));
    p.CCC = o.CCC = ExtraerCCC(x.remesa.CCC, false);
    p.Poblacion = TextoDe(x.empresa.value("POB"));
    p.Postal = TextoDe(x.empresa.value("POS"));
    // The folder of this machine for the file name.
    const QString real = Real(carpeta);
    // Set before the first header call, so the name is known even if that call fails. The writer
    // itself gets the folder and the parts of the name, not this path.
    Nombre() = NombreDe(carpeta, n, QStringLiteral(".Q58"));
    if (!CabeceraPresentadorNorma58(g, p, real.endsWith(u'/') ? real : real + u'/', EnteroDe(x.cuenta.value("SUF")),
                                    QStringLiteral("Q58"), moneda) ||
        !CabeceraOrdenanteNorma58(o, moneda))
        return error();
    const TablaFichero clientes = AbrirTablaFichero(10);
    // Asks for customer order, so the receipts of one customer come together in the file.
    for (const LineaRemesa& l : LineasRemesa(n, true)) {
        // Receipts of zero or less are left out before their customer is read; a line of -15.00
        // produces no record.
        if (l.Total <= 0) continue;
        TIndividualObligatorio i;
        InicializarIndividualNorma58(i);
        ValoresFila c;
        LeerFila(clientes, {"NOM", "DIR", "POS", "POB"}, {"COD"}, {l.Cliente}, c);
        i.Codigo = l.Cliente;
        i.Nombre = TextoDe(c.value("NOM"));
        i.Domicilio = TextoDe(c.value("DIR"));
        i.Postal = TextoDe(c.value("POS"));
        i.Poblacion = TextoDe(c.value("POB"));
        // An empty account stays empty and is not passed through ExtraerCCC.
        i.CCC = l.CCC.isEmpty() ? QString() : ExtraerCCC(l.CCC, false);
        i.Serie = l.Serie;
        i.Factura = l.Factura;
        i.Recibo = l.Recibo;
        i.FechaVto = l.FVto;
        i.Importe = l.Total;
        i.Conceptos[0] = QString::fromUtf8("Serie Nº ") + l.Serie;
        i.Conceptos[1] = QString::fromUtf8("Factura Nº") + QString::number(l.Factura);
        i.Conceptos[2] = QString::fromUtf8("Recibo Nº ") + QString::number(l.Recibo);
        if (!IndividualNorma58(o, p, i, moneda)) return error();
    }
    // The orderer's total goes before the general one, and a failure in the first keeps the second
    // from being tried.
    if (!TotalOrdenanteNorma58(moneda) || !TotalGeneralNorma58(moneda)) return error();
    Aviso(QStringLiteral("Fichero Remesa Generado "), Nombre());
    return true;
}

bool GenerarNorma19(int n) {
    Contexto x;
    if (!NumeroCabe(n) || !LeerContexto(n, x)) return false;
    const QString carpeta = Carpeta(TextoDe(x.empresa.value("RUTN19")), "Ruta disco cuaderno 19", true);
    if (carpeta.isEmpty()) return false;
    Nombre() = NombreDe(carpeta, n, QStringLiteral(".Q19"));
    // Here the whole file path is converted, not just the folder, since the same value serves for
    // the overwrite question and for the writer.
    const QString real = Real(Nombre());
    if (!Sobreescribir(real, Nombre())) return false;
    DatosNorma19 d;
    d.NombreFichero = real;
    d.Nif = TextoDe(x.empresa.value("NIF"));
    d.Nombre = TextoDe(x.empresa.value("NOM"));
    d.Sufijo = EnteroDe(x.cuenta.value("SUF"));
    d.CCC = ExtraerCCC(TextoDe(x.cuenta.value("CCC")), false);
    // Two different dates: the file is created today, but the charge falls on the date of the
    // remittance.
    d.FechaCreacion = Hoy();
    d.FechaCargo = x.remesa.Fecha;
    d.Euros = Euros();
    const TablaFichero clientes = AbrirTablaFichero(10), facturas = AbrirTablaFichero(19);
    for (const LineaRemesa& l : LineasRemesa(n)) {
        // Both rows are new on each turn, so a line whose customer or invoice is not found cannot
        // inherit the values of the line before.
        ValoresFila c, f;
        LeerFila(clientes, {"NOM"}, {"COD"}, {l.Cliente}, c);
        LeerFila(facturas, {"FEC"}, {"ANO", "SER", "COD"}, {l.Ano, l.Serie, l.Factura}, f);
        d.Lineas.push_back({l.Ano, l.Serie, l.Factura, l.Recibo, l.Cliente, TextoDe(c.value("NOM")), l.Total,
                            l.CCC.isEmpty() ? QString() : ExtraerCCC(l.CCC, false), EnteroDe(f.value("FEC"))});
    }
    AbrirMensaje(QString::fromUtf8("Generando soporte magnético de la remesa"), false);
    QString motivo;
    const bool ok = EscribirNorma19(d, motivo);
    // The progress message is closed before the result is looked at, so neither notice appears
    // with it still open.
    CerrarMensaje();
    if (!ok) {
        Aviso(QString::fromUtf8("Error en la escritura del soporte magnético"), motivo);
        return false;
    }
    Aviso(QStringLiteral("Fichero de remesa generado"), Nombre());
    return true;
}

bool GenerarSEPA(int n, int Tipo) {
    Contexto x;
    if (!NumeroCabe(n) || !LeerContexto(n, x)) return false;
    RNorma19SEPA r;
    InicializarNorma19SEPA(r);
    const QString carpeta = Carpeta(TextoDe(x.empresa.value("RUTN19")), "Ruta disco cuaderno 19", true);
    if (carpeta.isEmpty()) return false;
    // Types 3 and 4 are the COR1 ones; for the others TipoRemesa keeps the value set by
    // InicializarNorma19SEPA.
    if (Tipo == 3 || Tipo == 4) r.TipoRemesa = 2;
    const bool xml = Tipo == 2 || Tipo == 4;
    const QString extension = xml ? QStringLiteral(".XML") : QStringLiteral(".TXT");
    Nombre() = NombreDe(carpeta, n, extension);
    const QString real = Real(Nombre());
    // Empty means that the path could not be converted, so it stops before asking about
    // overwriting.
    if (real.isEmpty()) {
        Aviso(QString::fromUtf8("No se puede acceder a la ruta de generación de la remesa"), QStringLiteral("Revise los datos"));
        return false;
    }
    if (!Sobreescribir(real, BaseDatos() + QString::number(n).rightJustified(5, u'0') + extension)) return false;
    AbrirMensaje(QStringLiteral("Generando remesa"), false);
    r.NombreFichero = real;
    // Three digits with zeros on the left: suffix 1 goes out as "001".
    r.Sufijo = QString::number(EnteroDe(x.cuenta.value("SUF"))).rightJustified(3, u'0');
    r.FechaCobro = x.remesa.Fecha;
    // Only 2 passes through; any other stored value becomes 1.
    r.TipoFechaCobro = x.remesa.TipoCargo == 2 ? 2 : 1;
    RAcreedorNorma19SEPA& a = r.Acreedor;
    a.NIf = MayusculasAscii(QuitarSeparadoresNIF(TextoDe(x.empresa.value("NIF"))));
    a.Nombre = MayusculasAscii(TextoDe(x.empresa.value("NOM")));
    a.Direccion = MayusculasAscii(TextoDe(x.empresa.value("DIR")));
    a.Poblacion = MayusculasAscii(TextoDe(x.empresa.value("POB")));
    a.Provincia = MayusculasAscii(TextoDe(x.empresa.value("PRO")));
    a.Postal = ValorEntero(TextoDe(x.empresa.value("POS")));
    // Without an account in the remittance, IBAN and BIC both keep their initial values.
    if (!x.remesa.CCC.isEmpty()) {
        r.IBAN = NormalizarIBAN(x.remesa.CCC, false);
        r.BIC = TextoDe(x.cuenta.value("SWIFT"));
    }
    r.IdFichero = n;
    r.IdPresentacion = x.remesa.NumeroID;
    const TablaFichero clientes = AbrirTablaFichero(10);
    QString fallo1, fallo2;
    for (const LineaRemesa& l : LineasRemesa(n)) {
        ValoresFila c;
        LeerFila(clientes, {"NIF", "NOM", "DIR", "POS", "POB", "PRO", "SWIFT"}, {"COD"}, {l.Cliente}, c);
        RDeudorNorma19SEPA d;
        InicializarDeudorNorma19SEPA(d);
        d.RefAdeudo = TextoRecibo(l.Ano, l.Serie, l.Factura, l.Recibo);
        // The mandate reference depends on the customer code alone, so it is the same in every
        // remittance: customer 123 gives "000000000123".
        d.RefMandato = QString::number(l.Cliente).rightJustified(12, u'0');
        d.NIF = TextoDe(c.value("NIF"));
        d.Nombre = TextoDe(c.value("NOM"));
        d.Direccion = TextoDe(c.value("DIR"));
        d.Postal = EnteroDe(c.value("POS"));
        d.Poblacion = TextoDe(c.value("POB"));
        d.Provincia = TextoDe(c.value("PRO"));
        d.FechaVto = l.FVto;
        if (!l.CCC.isEmpty()) d.IBAN = NormalizarIBAN(l.CCC, false);
        d.BIC = TextoDe(c.value("SWIFT"));
        d.Concepto = a.Nombre + QString::fromUtf8(" - FACTURA Nº: ") + QString::number(l.Ano) + u'.' + l.Serie + u'.' +
                     QString::number(l.Factura) + QStringLiteral(" DE FECHA ") + FechaTexto(l.FVto);
        d.Importe = l.Total;
        AnadirDeudorNorma19SEPA(r, d);
        // The first customer without NIF or IBAN ends the walk, and the file is then not written
        // at all. When both are missing, the NIF is the one reported.
        if (d.NIF.isEmpty() || d.IBAN.isEmpty()) {
            fallo1 = QStringLiteral("El cliente ") + d.Nombre;
            fallo2 = d.NIF.isEmpty() ? QStringLiteral("no tienen indicado NIF") : QStringLiteral("no tienen indicado IBAN");
            break;
        }
    }
    bool ok = false;
    if (fallo1.isEmpty()) ok = xml ? GenerarXMLNorma19SEPA(r) : GenerarFicheroNorma19SEPA(r);
    CerrarMensaje();
    if (!fallo1.isEmpty()) {
        Aviso(fallo1, fallo2);
        return false;
    }
    if (!ok) {
        Aviso(QStringLiteral("Error Al Genera la Remesa"), r.Errores.isEmpty() ? QString() : r.Errores.first());
        return false;
    }
    static const char* const kFormatos[4] = {"Formato SEPA 19.14 (CORE)(TXT)", "Formato SEPA 19.14 (CORE)(XML)",
                                             "Formato SEPA 19.15 (COR1)(TXT)", "Formato SEPA 19.15 (COR1)(XML)"};
    // The clamp keeps the index between 0 and 3: Tipo 2 gives index 1, the CORE XML text.
    Aviso(QStringLiteral("Generada la remesa \"") + QString::fromLatin1(kFormatos[std::clamp(Tipo, 1, 4) - 1]) + u'"',
          Nombre());
    return true;
}

}  // namespace vkt
