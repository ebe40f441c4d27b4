// The bank files of a remittance as a bank reads them: norm 58 and norm 19
// records of 162 characters, the SEPA flat file of 600 and the SEPA XML
// message, each read back by an independent reader that checks lengths,
// codes and fields at their positions and recomputes totals and counts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <cmath>
#include <functional>

#include "banking/LectorRemesas.h"
#include "banking/Norma19.h"
#include "banking/Norma58.h"
#include "banking/NormaFicheros.h"
#include "banking/SEPA.h"
#include "data/Comprobaciones.h"

namespace vkt::test {
namespace {

// A file that cannot be opened and an empty one both give an empty text, so comparing with "viejo"
// also proves that the file is still there.
QString Leer(const QString& f) {
    QFile q(f);
    return q.open(QIODevice::ReadOnly) ? QString::fromUtf8(q.readAll()) : QString();
}
// Puts a known text where a writer wants its file, to show later whether a failed run touched it.
// The assertion ends just this function, not the test that calls it.
void EscribirViejo(const QString& f) {
    QFile q(f);
    ASSERT_TRUE(q.open(QIODevice::WriteOnly));
    q.write("viejo");
}
// Nothing but the names given in the folder (no file left aside).
QStringList Contenido(const QTemporaryDir& d) { return QDir(d.path()).entryList(QDir::Files, QDir::Name); }

// ---------------------------------------------------------------------------
// Norm 58

const char* const kCuenta = "21000813610123456789";

// One debit as the tests vary it. An empty ccc is a debtor without account; soloPrimerConcepto
// leaves the second and third concepts blank, which decides whether a concept record follows.
struct Debito58 {
    int codigo;
    double importe;
    QString ccc;
    bool soloPrimerConcepto = false;
};

// Writes a norm 58 file of the debits; the name, or empty when a call failed.
QString Norma58(const QTemporaryDir& dir, int numero, const std::vector<Debito58>& debitos,
                const QString& empresa = "TALLERES 2000 S.L.", int sufijo = 0) {
    // The writer is used as a sequence of calls: presenter header, ordering party's header, one
    // call per debit, then the two totals. A failed step stops the sequence, and its reason can be
    // read from MotivoNorma58.
    TDatosGenerales g;
    TCabeceraPresentador p;
    TCabeceraOrdenante o;
    TRegistroDomicilio dom;
    InicializarNorma58(g, p, o, dom);
    g.BaseDatos = "EMP01";
    // The file name joins the database name, the number in five digits and the extension, so EMP01
    // and 7 give EMP0100007.Q58. A number of six digits has no place in it.
    g.NumeroRemesa = numero;
    g.FechaRemesa = 20150310;
    p.Fecha = o.Fecha = 20150310;
    p.Nif = o.Nif = "B12345678";
    p.Nombre = o.Nombre = empresa;
    p.CCC = o.CCC = "21000813610123456789";
    p.Poblacion = "Valencia";
    p.Postal = "46001";
    if (!CabeceraPresentadorNorma58(g, p, dir.path() + "/", sufijo, "Q58", 1)) return {};
    if (!CabeceraOrdenanteNorma58(o, 1)) return {};
    for (const Debito58& d : debitos) {
        TIndividualObligatorio i;
        InicializarIndividualNorma58(i);
        i.Codigo = d.codigo;
        i.Nombre = "Cliente " + QString::number(d.codigo);
        i.CCC = d.ccc;
        i.Serie = "A";
        i.Factura = 12;
        i.Recibo = 1;
        i.Importe = d.importe;
        i.FechaVto = 20150410;
        // The first concept goes in the individual record itself; the other two go in a concept
        // record after it.
        i.Conceptos[0] = QString::fromUtf8("Serie Nº A");
        if (!d.soloPrimerConcepto) {
            i.Conceptos[1] = QString::fromUtf8("Factura Nº12");
            i.Conceptos[2] = QString::fromUtf8("Recibo Nº 1");
        }
        i.Domicilio = "Calle Mayor 1";
        i.Poblacion = "Burjassot";
        i.Postal = "46100";
        if (!IndividualNorma58(o, p, i, 1)) return {};
    }
    if (!TotalOrdenanteNorma58(1) || !TotalGeneralNorma58(1)) return {};
    // The name is read after the closing total has succeeded, so a name in the answer means a
    // finished file.
    return FicheroNorma58();
}

// Positions count from 1, as in the bank's tables: the code takes 1 to 4 and the tax id starts at
// 5. The third debit has no account, so it gets an extra 5676 record with its address. That makes
// eleven records: two headers, seven for the debits and two totals.
TEST(Norma58, TresRecibosDanSusTotalesYCadaRegistroSusPosiciones) {
    QTemporaryDir dir;
    const QString f = Norma58(dir, 7, {{1, 10.00, "21000813610123456789"}, {2, 20.50, "00490001512345678901"},
                                      {3, 0.25, ""}});
    ASSERT_FALSE(f.isEmpty()) << MotivoNorma58().toStdString();
    EXPECT_TRUE(f.endsWith("EMP0100007.Q58"));
    const QStringList r = RegistrosFijos(f, 162);
    QStringList codigos;
    for (const QString& x : r) codigos << x.left(4);
    EXPECT_EQ(codigos, (QStringList{"5170", "5370", "5670", "5671", "5670", "5671", "5670", "5671", "5676", "5870",
                                    "5970"}));
    // The tax-id field: the tax id and the suffix 0 as "000", in every record.
    for (const QString& x : r) EXPECT_EQ(Pos(x, 5, 12), "B12345678000");
    // A company name with digits: class 0 drops them.
    EXPECT_EQ(Pos(r[0], 29, 40), QString("TALLERES  S.L.").leftJustified(40));
    EXPECT_EQ(Pos(r[0], 17, 6), "100315");
    EXPECT_EQ(Pos(r[0], 89, 8), "21000813");
    EXPECT_EQ(Pos(r[1], 69, 20), "21000813610123456789");
    EXPECT_EQ(Pos(r[1], 97, 2), "06");
    // The individual records: reference, amount, internal reference, concept, due date.
    const QList<int> individuales{2, 4, 6};
    // Amounts are in cents, ten digits with leading zeros: 20.50 is written as 0000002050.
    const QStringList importes{"0000001000", "0000002050", "0000000025"};
    for (int k = 0; k < 3; ++k) {
        const QString& x = r[individuales[k]];
        EXPECT_EQ(Pos(x, 17, 12), QString::number(k + 1).rightJustified(12, '0'));
        EXPECT_EQ(Pos(x, 89, 10), importes[k]);
        EXPECT_EQ(Pos(x, 99, 6), "000000");
        // Series and invoice, filled with blanks up to the ten characters of the field.
        EXPECT_EQ(Pos(x, 105, 10), "F:A12     ");
        EXPECT_EQ(Pos(x, 115, 40).trimmed(), "SERIE NO A");
        EXPECT_EQ(Pos(x, 155, 6), "100415");
        // The concept record: the "º" as its letter.
        EXPECT_EQ(Pos(r[individuales[k] + 1], 29, 40).trimmed(), "FACTURA NO12");
        EXPECT_EQ(Pos(r[individuales[k] + 1], 69, 40).trimmed(), "RECIBO NO 1");
    }
    // A debtor without an account: zeros, then the domicile record.
    EXPECT_EQ(Pos(r[6], 69, 20), QString(20, '0'));
    const QString& d = r[8];
    EXPECT_EQ(Pos(d, 29, 40).trimmed(), "CALLE MAYOR 1");
    EXPECT_EQ(Pos(d, 69, 35).trimmed(), "BURJASSOT");
    EXPECT_EQ(Pos(d, 104, 5), "46100");
    EXPECT_EQ(Pos(d, 109, 38).trimmed(), "VALENCIA");
    EXPECT_EQ(Pos(d, 147, 2), "46");
    EXPECT_EQ(Pos(d, 149, 6), "100315");
    // Totals, recomputed from the records.
    EXPECT_EQ(SumaCentimos(r, "5670", 89, 10), 3075);
    EXPECT_EQ(Pos(r[9], 89, 10), "0000003075");
    EXPECT_EQ(Pos(r[9], 105, 10).toInt(), 3);
    EXPECT_EQ(Pos(r[9], 115, 10).toInt(), r.size() - 2);  // header 53 to its total
    EXPECT_EQ(Pos(r[10], 69, 4), "0001");
    EXPECT_EQ(Pos(r[10], 89, 10), "0000003075");
    // The last total counts itself and the presenter's header too, eleven here, while the one
    // before it counts nine.
    EXPECT_EQ(Pos(r[10], 115, 10).toInt(), r.size());
}

// With accounts on all three debits there is no address record, so the file has ten records: the
// ordering party's block counts eight and the whole file ten.
TEST(Norma58, LosTotalesDelEjemploSinDomicilio) {
    QTemporaryDir dir;
    const QString f = Norma58(dir, 7, {{1, 10.00, kCuenta}, {2, 20.50, kCuenta}, {3, 0.25, kCuenta}});
    const QStringList r = RegistrosFijos(f, 162);
    ASSERT_EQ(r.size(), 10);
    EXPECT_EQ(Pos(r[8], 89, 10), "0000003075");
    EXPECT_EQ(Pos(r[8], 105, 10), "0000000003");
    EXPECT_EQ(Pos(r[8], 115, 10), "0000000008");
    EXPECT_EQ(Pos(r[9], 115, 10), "0000000010");
    // A debit with only its first concept: no concept record follows it.
    QStringList codigos;
    for (const QString& x : RegistrosFijos(Norma58(dir, 8, {{1, 1.00, kCuenta, true}}), 162)) codigos << x.left(4);
    EXPECT_EQ(codigos, (QStringList{"5170", "5370", "5670", "5870", "5970"}));
}

// What does not fit is refused: no partial file, the old file whole, nothing aside.
TEST(Norma58, LoQueNoCabeNoSeEscribeYElFicheroAnteriorQueda) {
    QTemporaryDir dir;
    // The number does not fit the five digits of the name, so the run fails and leaves the folder
    // empty.
    EXPECT_TRUE(Norma58(dir, 123456, {{1, 10, kCuenta}}).isEmpty());
    EXPECT_TRUE(Contenido(dir).isEmpty());
    const QString viejo = dir.filePath("EMP0100007.Q58");
    EscribirViejo(viejo);
    // 100000000.00 is 10000000000 cents, eleven digits for a field of ten. The debit before it is
    // valid, so the failure comes when the writer has already accepted part of the remittance.
    for (double importe : {100000000.00, -5.0}) {
        EXPECT_TRUE(Norma58(dir, 7, {{1, 10, kCuenta}, {2, importe, kCuenta}}).isEmpty()) << importe;
        EXPECT_EQ(Leer(viejo), "viejo");
        EXPECT_EQ(Contenido(dir), QStringList{"EMP0100007.Q58"});
    }
    // The largest amount that fits is written, replacing the old file.
    ASSERT_FALSE(Norma58(dir, 7, {{1, 99999999.99, kCuenta}}).isEmpty());
    // 99999999.99 fills the ten digits exactly, which fixes the limit from the side that is
    // allowed.
    EXPECT_EQ(Pos(RegistrosFijos(viejo, 162)[2], 89, 10), "9999999999");
}

// ---------------------------------------------------------------------------
// Norm 19

DatosNorma19 Datos19(const QString& fichero) {
    // The tax id has punctuation on purpose: the file must hold B12345678, followed by the suffix
    // 3 as 003. The lines are left empty for each test to fill.
    DatosNorma19 d;
    d.NombreFichero = fichero;
    d.Nif = "B-12.345.678";
    d.Nombre = "Mi Empresa";
    d.Sufijo = 3;
    d.CCC = "21000813610123456789";
    d.FechaCreacion = 20150301;
    d.FechaCargo = 20150310;
    return d;
}

TEST(Norma19, CamposTotalesYCuentas) {
    QTemporaryDir dir;
    const QString f = dir.filePath("EMP0100012.Q19");
    DatosNorma19 d = Datos19(f);
    // The long invoice and customer numbers overflow their reference fields and show how those are
    // cut; the second line has neither account nor invoice date.
    d.Lineas = {{2015, "A", 123456789, 1, 1234567, "Peña", 10.00, "00490001512345678901", 20150215},
                {2015, "B", 7, 2, 8, "Luis", 0.25, "", 0}};
    QString motivo;
    ASSERT_TRUE(EscribirNorma19(d, motivo)) << motivo.toStdString();
    const QStringList r = RegistrosFijos(f, 162);
    QStringList codigos;
    for (const QString& x : r) codigos << x.left(4);
    EXPECT_EQ(codigos, (QStringList{"5180", "5380", "5680", "5681", "5680", "5681", "5880", "5980"}));
    for (const QString& x : r) EXPECT_EQ(Pos(x, 5, 12), "B12345678003");
    EXPECT_EQ(Pos(r[0], 17, 6), "010315");
    EXPECT_EQ(Pos(r[0], 29, 40).trimmed(), "MI EMPRESA");
    EXPECT_EQ(Pos(r[1], 23, 6), "100315");
    EXPECT_EQ(Pos(r[1], 69, 20), "21000813610123456789");
    EXPECT_EQ(Pos(r[1], 97, 2), "01");
    EXPECT_EQ(Pos(r[2], 17, 12), "000001234567");
    EXPECT_EQ(Pos(r[2], 69, 20), "00490001512345678901");
    EXPECT_EQ(Pos(r[2], 89, 10), "0000001000");
    // The customer's reference is cut to six characters, so 1234567 becomes C12345. The next field
    // is cut to ten: A.123456789 loses its last digit.
    EXPECT_EQ(Pos(r[2], 99, 6), "C12345");
    EXPECT_EQ(Pos(r[2], 105, 10), "A.12345678");
    // This field keeps the company name in its own case, while the header above has it in
    // capitals.
    EXPECT_EQ(Pos(r[2], 115, 40).trimmed(), "Mi Empresa");
    EXPECT_EQ(Pos(r[3], 69, 40).trimmed(), QString::fromUtf8("NOREC:2015.A.123456789.1 FEC:15/02/2015").left(40));
    // A line without account: zeros, written all the same.
    EXPECT_EQ(Pos(r[4], 69, 20), QString(20, '0'));
    EXPECT_EQ(SumaCentimos(r, "5680", 89, 10), 1025);
    EXPECT_EQ(Pos(r[6], 89, 10), "0000001025");
    EXPECT_EQ(Pos(r[6], 105, 10), "0000000002");
    // Six records from the 5380 header to its total: the header, two for each of the two lines,
    // and the total. The general total adds itself and the first header to make eight.
    EXPECT_EQ(Pos(r[6], 115, 10), "0000000006");
    EXPECT_EQ(Pos(r[7], 69, 4), "0001");
    EXPECT_EQ(Pos(r[7], 105, 10), "0000000002");
    EXPECT_EQ(Pos(r[7], 115, 10), "0000000008");

    // The same structure is written again over the first file. Neither line has an account, which
    // this format accepts.
    d.Lineas = {{2015, "A", 1, 1, 1, "Uno", 1234.56, "", 0}, {2015, "A", 1, 2, 1, "Uno", 0, "", 0}};
    ASSERT_TRUE(EscribirNorma19(d, motivo));
    const QStringList s = RegistrosFijos(f, 162);
    EXPECT_EQ(Pos(s[2], 89, 10), "0000123456");
    EXPECT_EQ(Pos(s[4], 89, 10), "0000000000");  // a line of zero is written
}

TEST(Norma19, UnaLineaNegativaOUnImporteQueNoCabeNoTocanElFichero) {
    QTemporaryDir dir;
    const QString f = dir.filePath("EMP0100012.Q19");
    EscribirViejo(f);
    // One cent below zero, and one cent above the largest amount of ten digits. The bad line comes
    // second, so a writer that wrote as it went would already have spoilt the old file.
    for (double importe : {-0.01, 100000000.0}) {
        DatosNorma19 d = Datos19(f);
        d.Lineas = {{2015, "A", 1, 1, 1, "Uno", 5, "", 0}, {2015, "A", 1, 2, 1, "Uno", importe, "", 0}};
        QString motivo;
        EXPECT_FALSE(EscribirNorma19(d, motivo)) << importe;
        EXPECT_FALSE(motivo.isEmpty());
        EXPECT_EQ(Leer(f), "viejo");
        EXPECT_EQ(Contenido(dir), QStringList{"EMP0100012.Q19"});
    }
}

// ---------------------------------------------------------------------------
// SEPA

RNorma19SEPA Remesa(const QString& fichero) {
    // A valid remittance that the tests then bend. Initialise before setting fields, since the
    // fields not set here rely on the values from that call.
    RNorma19SEPA r;
    InicializarNorma19SEPA(r);
    r.NombreFichero = fichero;
    r.FechaCreacion = 20150310;
    // The time is given in minutes from midnight: 9 * 60 + 5 = 545 is 09:05.
    r.HoraCreacion = 9 * 60 + 5;
    r.FechaCobro = 20150315;
    // With type 1 the whole remittance is collected on FechaCobro; with type 2 each debit is
    // collected on its own due date.
    r.TipoFechaCobro = 1;
    r.IdFichero = 12;
    r.IdPresentacion = 3;
    r.IBAN = "ES7921000813610123456789";
    r.BIC = "CAIXESBBXXX";
    r.Sufijo = "000";
    r.Acreedor.NIf = "B00000000";
    r.Acreedor.Nombre = "MI EMPRESA";
    r.Acreedor.Direccion = "CALLE MAYOR 1";
    r.Acreedor.Postal = 46001;
    r.Acreedor.Poblacion = "VALENCIA";
    r.Acreedor.Provincia = "VALENCIA";
    return r;
}

RDeudorNorma19SEPA Deudor(const QString& ref, double importe, int fvto, const QString& nombre = "Ana Ruiz",
                          const QString& nif = "12345678Z") {
    // The mandate date is not set here: the initial value, 20091031, is what the flat file shows.
    // The BIC is left as initialised too, and the cases that need one set it.
    RDeudorNorma19SEPA d;
    InicializarDeudorNorma19SEPA(d);
    d.RefAdeudo = ref;
    d.RefMandato = "000000000007";
    d.IBAN = "ES4800490001512345678901";
    d.Importe = importe;
    d.FechaVto = fvto;
    d.Nombre = nombre;
    d.NIF = nif;
    d.Concepto = "MI EMPRESA - FACTURA Nº: 2015.A.1 DE FECHA 10/04/2015";
    return d;
}

// The smallest file: one debit gives six records, so each count can be followed by hand.
TEST(SEPAPlano, UnAdeudoSeisRegistrosConSusTotales) {
    QTemporaryDir dir;
    RNorma19SEPA r = Remesa(dir.filePath("EMP0100012.TXT"));
    RDeudorNorma19SEPA d = Deudor("2015.A.1.1", 12.34, 20150410, QString::fromUtf8("Peña & Cía"));
    // Without a concept the debit is still valid, and its field of 140 characters must be blank.
    d.Concepto.clear();
    AnadirDeudorNorma19SEPA(r, d);
    // A postal code of 0 stands for none; the address line must then hold the town without a
    // leading zero.
    r.Acreedor.Postal = 0;
    ASSERT_TRUE(GenerarFicheroNorma19SEPA(r)) << r.Errores.join("; ").toStdString();
    const QStringList x = RegistrosFijos(r.NombreFichero, 600);
    ASSERT_EQ(x.size(), 6);
    QStringList codigos;
    for (const QString& l : x) codigos << l.left(2);
    EXPECT_EQ(codigos, (QStringList{"01", "02", "03", "04", "05", "99"}));
    for (int i : {0, 1, 2}) EXPECT_EQ(Pos(x[i], 3, 5), "19143");
    const QString id = IdentificadorAcreedorSEPA("B00000000", "000");
    EXPECT_EQ(Pos(x[0], 11, 35).trimmed(), id);
    EXPECT_EQ(Pos(x[0], 116, 8), "20150310");
    EXPECT_TRUE(Pos(x[0], 124, 35).startsWith("PRE"));
    EXPECT_TRUE(Pos(x[0], 124, 35).endsWith("000000000000012"));
    // Bank and branch, the eight digits after the country and check digits of the IBAN.
    EXPECT_EQ(Pos(x[0], 159, 8), "21000813");
    EXPECT_EQ(Pos(x[1], 46, 8), "20150315");
    EXPECT_EQ(Pos(x[1], 174, 50).trimmed(), "VALENCIA");  // postal code 0: the town only
    EXPECT_EQ(Pos(x[1], 266, 34).trimmed(), "ES7921000813610123456789");
    EXPECT_EQ(Pos(x[2], 11, 35).trimmed(), "2015.A.1.1");
    EXPECT_EQ(Pos(x[2], 81, 4), "RCUR");
    EXPECT_EQ(Pos(x[2], 89, 11), "00000001234");
    EXPECT_EQ(Pos(x[2], 100, 8), "20091031");
    // The flat file has a plain ampersand; just the XML needs it escaped.
    EXPECT_EQ(Pos(x[2], 119, 70), QString("PENA & CIA").leftJustified(70));
    EXPECT_EQ(Pos(x[2], 403, 1), "A");
    EXPECT_EQ(Pos(x[2], 404, 34).trimmed(), "ES4800490001512345678901");
    EXPECT_EQ(Pos(x[2], 442, 140), QString(140, ' '));
    EXPECT_EQ(Pos(x[3], 46, 17), "00000000000001234");
    EXPECT_EQ(Pos(x[3], 63, 8), "00000001");
    // The counts grow by level: three records in the date group (02, 03 and 04), four with the 05
    // total, and six with the file's header and closing record.
    EXPECT_EQ(Pos(x[3], 71, 10), "0000000003");
    EXPECT_EQ(Pos(x[4], 38, 17), "00000000000001234");
    EXPECT_EQ(Pos(x[4], 63, 10), "0000000004");
    EXPECT_EQ(Pos(x[5], 3, 17), "00000000000001234");
    EXPECT_EQ(Pos(x[5], 20, 8), "00000001");
    EXPECT_EQ(Pos(x[5], 28, 10), "0000000006");
}

// Collection by due date makes one group per date. The groups come out in date order, not in the
// order the debits were added: the second debit, due on 5 April, opens the file's first group. The
// remittance type 2 changes the version field from 19143 to 19154.
TEST(SEPAPlano, DosFechasDeCobroDanDosGruposYCOR1SuVersion) {
    QTemporaryDir dir;
    RNorma19SEPA r = Remesa(dir.filePath("EMP0100012.TXT"));
    r.TipoFechaCobro = 2;
    r.TipoRemesa = 2;
    AnadirDeudorNorma19SEPA(r, Deudor("2015.A.1.1", 10, 20150410));
    AnadirDeudorNorma19SEPA(r, Deudor("2015.A.1.2", 20, 20150405));
    AnadirDeudorNorma19SEPA(r, Deudor("2015.A.1.3", 30.5, 20150410));
    ASSERT_TRUE(GenerarFicheroNorma19SEPA(r));
    const QStringList x = RegistrosFijos(r.NombreFichero, 600);
    QStringList codigos;
    for (const QString& l : x) codigos << l.left(2);
    EXPECT_EQ(codigos, (QStringList{"01", "02", "03", "04", "02", "03", "03", "04", "05", "99"}));
    for (int i : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(Pos(x[i], 3, 5), "19154");
    EXPECT_EQ(Pos(x[1], 46, 8), "20150405");
    EXPECT_EQ(Pos(x[4], 46, 8), "20150410");
    // The group of 10 April adds 10.00 and 30.50, so 4050 cents from two debits, in four records.
    EXPECT_EQ(Pos(x[7], 46, 17).toLongLong(), 4050);
    EXPECT_EQ(Pos(x[7], 63, 8), "00000002");
    EXPECT_EQ(Pos(x[7], 71, 10), "0000000004");
    EXPECT_EQ(SumaCentimos(x, "03", 89, 11), Pos(x[9], 3, 17).toLongLong());
    // The 05 total leaves out the first and last records of the file, so it counts eight of the
    // ten.
    EXPECT_EQ(Pos(x[8], 63, 10).toInt(), 8);
    EXPECT_EQ(Pos(x[9], 28, 10).toInt(), x.size());
}

TEST(SEPAPlano, SinNombreOConUnAdeudoNuloNoSeEscribeNada) {
    QTemporaryDir dir;
    RNorma19SEPA r = Remesa(QString());
    AnadirDeudorNorma19SEPA(r, Deudor("1", 5, 20150410));
    EXPECT_FALSE(GenerarFicheroNorma19SEPA(r));
    EXPECT_EQ(r.Errores, QStringList{"No se ha indicado en nombre fichero"});
    const QString f = dir.filePath("EMP0100012.TXT");
    EscribirViejo(f);
    // 1000000000.0 is 100000000000 cents, twelve digits for a field of eleven. Zero is refused
    // here, although norm 19 writes a line of zero.
    for (double importe : {0.0, -3.0, 1000000000.0}) {
        RNorma19SEPA s = Remesa(f);
        AnadirDeudorNorma19SEPA(s, Deudor("1", 5, 20150410));
        AnadirDeudorNorma19SEPA(s, Deudor("2", importe, 20150410));
        EXPECT_FALSE(GenerarFicheroNorma19SEPA(s)) << importe;
        // One message, for the second debit: the valid one before it must add none.
        EXPECT_EQ(s.Errores.size(), 1);
        // The XML has no field to overflow; a debit of zero or less it refuses too.
        if (importe <= 0) {
            EXPECT_FALSE(GenerarXMLNorma19SEPA(s)) << importe;
        }
        EXPECT_EQ(Leer(f), "viejo");
    }
    EXPECT_EQ(Contenido(dir), QStringList{"EMP0100012.TXT"});
}

// The XML cases: each file passes the schema, and the reader finds what the case says.
TEST(SEPAXML, CadaCasoPasaElEsquemaYLlevaSusElementos) {
    QTemporaryDir dir;
    // A case changes the valid remittance, adds its own debtors and then checks the file. The loop
    // does what is common to them: it generates the file, validates it against the schema and
    // looks at the declaration and namespaces.
    struct Caso {
        const char* nombre;
        std::function<void(RNorma19SEPA&)> preparar;
        std::function<void(const QString& fichero, const QString& texto)> comprobar;
    };
    const std::vector<Caso> casos = {
        {"dos fechas de cobro",
         [](RNorma19SEPA& r) {
             r.TipoFechaCobro = 2;
             AnadirDeudorNorma19SEPA(r, Deudor("2015.A.1.1", 10, 20150410));
             AnadirDeudorNorma19SEPA(r, Deudor("2015.A.1.2", 20, 20150405));
             AnadirDeudorNorma19SEPA(r, Deudor("2015.A.1.3", 30.5, 20150410));
         },
         [](const QString& f, const QString&) {
             EXPECT_EQ(Textos(f, "ReqdColltnDt"), (QStringList{"2015-04-05", "2015-04-10"}));
             // The first number belongs to the message header and the other two to the date
             // groups, the earlier date first. The sums follow the same order: 60.50 is 20.00 +
             // 40.50.
             EXPECT_EQ(Textos(f, "NbOfTxs"), (QStringList{"3", "1", "2"}));
             EXPECT_EQ(Textos(f, "CtrlSum"), (QStringList{"60.50", "20.00", "40.50"}));
             EXPECT_EQ(Textos(f, "LclInstrm"), (QStringList{"CORE", "CORE"}));
             EXPECT_EQ(Textos(f, "CreDtTm"), QStringList{"2015-03-10T09:05:00"});
             // The tax id followed by the file and presentation numbers in six digits each:
             // B00000000, 000012 and 000003.
             EXPECT_EQ(Textos(f, "MsgId"), QStringList{"B00000000000012000003"});
             // One end-to-end id per receipt: the debit's reference, never the debtor's tax id.
             const QStringList ids = Textos(f, "EndToEndId");
             // The order is that of the groups, and inside the second group that in which the
             // debits were added.
             EXPECT_EQ(ids, (QStringList{"2015.A.1.2", "2015.A.1.1", "2015.A.1.3"}));
             EXPECT_EQ(QSet<QString>(ids.begin(), ids.end()).size(), 3);
             EXPECT_EQ(XPath(f, "string(//*[local-name()='InstdAmt'][1]/@Ccy)"), "EUR");
         }},
        {"COR1, medianoche, nombre con signos",
         [](RNorma19SEPA& r) {
             r.TipoRemesa = 2;
             r.HoraCreacion = 0;
             AnadirDeudorNorma19SEPA(r, Deudor("1", 1234.5, 20150410, QString::fromUtf8("Peña & Cía <\"O'Hara\">")));
         },
         [](const QString& f, const QString& texto) {
             EXPECT_EQ(Textos(f, "LclInstrm").join(""), "COR1");
             // Midnight is a real time here and must appear in full, although HoraISOSEPA answers
             // an empty text for 0.
             EXPECT_EQ(Textos(f, "CreDtTm"), QStringList{"2015-03-10T00:00:00"});
             EXPECT_EQ(Textos(f, "InstdAmt"), QStringList{"1234.50"});
             // The text must be escaped once. A second pass would turn the entity into &amp;amp;,
             // which the next check excludes, and the reader must get the original signs back.
             EXPECT_TRUE(texto.contains("<Nm>Pena &amp; Cia &lt;")) << texto.toStdString();
             EXPECT_FALSE(texto.contains("&amp;amp;"));
             EXPECT_EQ(Textos(f, "Nm").at(3), "Pena & Cia <\"O'Hara\">");
         }},
        {"NIF J, sin BIC y con etiqueta, propósito",
         [](RNorma19SEPA& r) {
             // A tax id beginning with J is classed as neither person nor organisation, so
             // creditor and debtor go without that element.
             r.Acreedor.NIf = "J12345678";
             r.BIC.clear();
             r.PonerEtiquetaBIC = true;
             r.PonerCatProposito = true;
             r.ValorProposito = "TRAD";
             RDeudorNorma19SEPA d = Deudor("1", 5, 20150410, "Sociedad", "J87654321");
             AnadirDeudorNorma19SEPA(r, d);
         },
         [](const QString& f, const QString&) {
             EXPECT_EQ(XPath(f, "count(//*[local-name()='Id'][*[local-name()='OrgId' or local-name()='PrvtId']])"),
                       "1");  // only the scheme id of the creditor
             // With the label asked for, a missing BIC is written as NOTPROVIDED, once for the
             // creditor's bank and once for the debtor's.
             EXPECT_EQ(Textos(f, "BIC"), (QStringList{"NOTPROVIDED", "NOTPROVIDED"}));
             EXPECT_EQ(Textos(f, "CtgyPurp"), QStringList{"TRAD"});
             EXPECT_EQ(Textos(f, "Purp"), QStringList{"TRAD"});
         }},
        {"sin BIC ni etiqueta, sin concepto, NIF largo",
         [](RNorma19SEPA& r) {
             r.BIC.clear();
             RDeudorNorma19SEPA d = Deudor("1", 5, 20150410, "Ana", "X" + QString(50, '9'));
             d.Concepto = "   ";
             AnadirDeudorNorma19SEPA(r, d);
         },
         [](const QString& f, const QString&) {
             // Without the label both bank elements remain but are empty. A concept made of blanks
             // counts as none and its element is left out altogether.
             EXPECT_EQ(XPath(f, "count(//*[local-name()='FinInstnId'][not(*)])"), "2");
             EXPECT_EQ(XPath(f, "count(//*[local-name()='RmtInf'])"), "0");
             EXPECT_EQ(XPath(f, "string(//*[local-name()='Dbtr']//*[local-name()='Othr']/*[local-name()='Id'])"),
                       "X" + QString(34, '9'));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        RNorma19SEPA r = Remesa(dir.filePath("EMP0100012.XML"));
        c.preparar(r);
        ASSERT_TRUE(GenerarXMLNorma19SEPA(r)) << r.Errores.join("; ").toStdString();
        // An empty answer means that the schema accepts the file; otherwise it holds the reason.
        const QString fallo = ValidarPain008(r.NombreFichero);
        EXPECT_TRUE(fallo.isEmpty()) << fallo.toStdString();
        const QString texto = Leer(r.NombreFichero);
        EXPECT_TRUE(texto.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"));
        EXPECT_TRUE(texto.contains("xmlns=\"urn:iso:std:iso:20022:tech:xsd:pain.008.001.02\""));
        EXPECT_TRUE(texto.contains("xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""));
        c.comprobar(r.NombreFichero, texto);
    }
}

TEST(SEPA, TextosImportesFechasEIdentificaciones) {
    // A limit of 0 means no limit. Accented letters lose their accent, the ampersand becomes an
    // entity, and the signs outside the permitted set disappear.
    EXPECT_EQ(TextoSEPA(QString::fromUtf8("Ñandú & Çedilla_€!"), 0), "Nandu &amp; Cedilla");
    // A piece is never cut: the entity carries the result past the limit.
    EXPECT_EQ(TextoSEPA("ab&cd", 3), "ab&amp;");
    EXPECT_EQ(ImporteSEPA(2, 1234.5), "1234.50");
    EXPECT_EQ(ImporteSEPA(2, 0), "0.00");
    // Half a cent rounds away from zero. The double nearest to -1.005 lies slightly closer to
    // zero, so formatting it directly with two decimals would give -1.00.
    EXPECT_EQ(ImporteSEPA(2, -1.005), "-1.01");
    EXPECT_EQ(FechaISOSEPA(20150310), "2015-03-10");
    // A zero date gives an empty text rather than an impossible date.
    EXPECT_EQ(FechaISOSEPA(0), "");
    EXPECT_EQ(HoraISOSEPA(545), "T09:05:00");
    EXPECT_EQ(HoraISOSEPA(0), "");
    // Case and punctuation do not count: x1234567l is a person (1) and w-1234567 an organisation
    // (2). An id of which nothing remains, such as "--", gets 0, as does one beginning with J.
    for (auto [nif, tipo] : {std::pair{"", 0}, {"12345678Z", 1}, {"x1234567l", 1}, {"B12345678", 2},
                             {"w-1234567", 2}, {"J12345678", 0}, {"--", 0}})
        EXPECT_EQ(TipoIdentificacionSEPA(nif), tipo) << nif;
}

// The creditor identifier against an ISO 7064 mod 97-10 computed digit by digit.
TEST(SEPA, IdentificadorAcreedorComoMod97) {
    // A second implementation that shares no code with the program's. It puts ES00 after the
    // cleaned tax id and turns letters into numbers, A as 10 and B as 11. The suffix stays out of
    // the check digits and is added just to the result.
    const auto independiente = [](const QString& nif, const QString& sufijo) {
        QString limpio;
        for (QChar c : nif.toUpper())
            if ((c >= 'A' && c <= 'Z') || c.isDigit()) limpio += c;
        QString digitos;
        for (QChar c : limpio + "ES00")
            digitos += c.isDigit() ? QString(c) : QString::number(c.unicode() - 'A' + 10);
        int resto = 0;
        // Taking the remainder at every digit keeps the number small; the whole one would be too
        // long for an integer type.
        for (QChar c : digitos) resto = (resto * 10 + c.digitValue()) % 97;
        // For B00000000 the digits are 1100000000142800, whose remainder is 17, and 98 - 17 = 81.
        // A remainder of 96 gives 2, which has to be written as 02.
        return "ES" + QString::number(98 - resto).rightJustified(2, '0') + sufijo + limpio;
    };
    EXPECT_EQ(IdentificadorAcreedorSEPA("B00000000", "000"), "ES81000B00000000");
    for (const char* nif : {"B00000000", "B-12.345.678", "a58818501", "12345678Z", "X1234567L", "Q2826000H",
                            "ESB12345678", "00000001R"})
        for (const char* suf : {"000", "001", "ZZZ"})
            EXPECT_EQ(IdentificadorAcreedorSEPA(nif, suf), independiente(nif, suf)) << nif << " " << suf;
}

// What the bank would refuse is refused before anything is written, by both
// writers, naming the receipt and its customer or the creditor's field.
TEST(SEPA, CadaDatoQueElBancoRechazaDaSuMensajeYNingunFichero) {
    QTemporaryDir dir;
    // The common beginning of the messages about the second debit. The two cases that change the
    // debtor's name write out their text in full, since the name is part of it.
    const QString recibo = QString::fromUtf8("El recibo 2015.A.1.2 del cliente Luis Gil no tiene ");
    struct Caso {
        const char* nombre;
        std::function<void(RNorma19SEPA&, RDeudorNorma19SEPA&)> preparar;
        QString mensaje;
    };
    const std::vector<Caso> casos = {
        {"IBAN with wrong check digits", [](auto&, auto& d) { d.IBAN = "ES4900490001512345678901"; },
         recibo + QString::fromUtf8("un IBAN válido")},
        {"Spanish IBAN that is no 20-digit account", [](auto&, auto& d) { d.IBAN = "ES76004900015123456789"; },
         recibo + QString::fromUtf8("un IBAN válido")},
        {"IBAN with a letter in its digits", [](auto&, auto& d) { d.IBAN = "ES48O0490001512345678901"; },
         recibo + QString::fromUtf8("un IBAN válido")},
        {"empty IBAN", [](auto&, auto& d) { d.IBAN.clear(); }, recibo + QString::fromUtf8("un IBAN válido")},
        {"BIC of 9 characters", [](auto&, auto& d) { d.BIC = "CAIXESBBX"; }, recibo + QString::fromUtf8("un BIC válido")},
        {"BIC all digits", [](auto&, auto& d) { d.BIC = "12345678"; }, recibo + QString::fromUtf8("un BIC válido")},
        {"name in a non-Latin script", [](auto&, auto& d) { d.Nombre = QString::fromUtf8("Иван"); },
         QString::fromUtf8("El recibo 2015.A.1.2 del cliente Иван no tiene un nombre válido")},
        {"empty name", [](auto&, auto& d) { d.Nombre = "  "; },
         QString::fromUtf8("El recibo 2015.A.1.2 del cliente 000000000008 no tiene un nombre válido")},
        {"due date 0", [](auto&, auto& d) { d.FechaVto = 0; }, recibo + QString::fromUtf8("una fecha de vencimiento válida")},
        {"due date 31 February", [](auto&, auto& d) { d.FechaVto = 20150231; },
         recibo + QString::fromUtf8("una fecha de vencimiento válida")},
        {"mandate date 0", [](auto&, auto& d) { d.FechaMandato = 0; },
         recibo + QString::fromUtf8("una fecha de mandato válida")},
        {"mandate date in month 13", [](auto&, auto& d) { d.FechaMandato = 20091331; },
         recibo + QString::fromUtf8("una fecha de mandato válida")},
        {"creditor IBAN with blanks and a wrong digit", [](auto& r, auto&) { r.IBAN = "ES79 2100 0813 6101 2345 6788"; },
         QString::fromUtf8("La cuenta de la remesa no tiene un IBAN válido")},
        {"creditor BIC of 9", [](auto& r, auto&) { r.BIC = "CAIXESBBX"; },
         QString::fromUtf8("La cuenta de la remesa no tiene un BIC válido")},
        {"company without tax id", [](auto& r, auto&) { r.Acreedor.NIf = "--"; },
         QString::fromUtf8("La empresa no tiene un NIF válido")},
        {"company name only in Greek", [](auto& r, auto&) { r.Acreedor.Nombre = QString::fromUtf8("Ωμέγα"); },
         QString::fromUtf8("La empresa no tiene un nombre válido")},
        {"collection date impossible", [](auto& r, auto&) { r.FechaCobro = 20150229; },
         QString::fromUtf8("La remesa no tiene una fecha de cobro válida")},
        {"amount not a number", [](auto&, auto& d) { d.Importe = std::nan(""); },
         recibo + QString::fromUtf8("un importe válido")},
    };
    for (const Caso& c : casos)
        for (bool xml : {false, true}) {
            SCOPED_TRACE(std::string(c.nombre) + (xml ? " XML" : " TXT"));
            const QString f = dir.filePath(xml ? "EMP0100012.XML" : "EMP0100012.TXT");
            RNorma19SEPA r = Remesa(f);
            AnadirDeudorNorma19SEPA(r, Deudor("2015.A.1.1", 10, 20150410));
            RDeudorNorma19SEPA d = Deudor("2015.A.1.2", 20, 20150410, "Luis Gil");
            // When the name is blank the message identifies the customer by this mandate reference
            // instead.
            d.RefMandato = "000000000008";
            // The case changes the debtor before it is added, so that the remittance receives the
            // broken one.
            c.preparar(r, d);
            AnadirDeudorNorma19SEPA(r, d);
            EXPECT_FALSE(xml ? GenerarXMLNorma19SEPA(r) : GenerarFicheroNorma19SEPA(r));
            EXPECT_EQ(r.Errores, QStringList{c.mensaje});
            // The folder is shared by the cases, so a file left by one would also be noticed by
            // those after it.
            EXPECT_TRUE(Contenido(dir).isEmpty());
        }
}

// The accounts as the files write them: an IBAN stored with blanks or in
// small letters, a BIC in small letters; an empty BIC stays allowed.
TEST(SEPA, CuentasConBlancosYMinusculasSeEscribenLimpias) {
    QTemporaryDir dir;
    for (bool xml : {false, true}) {
        RNorma19SEPA r = Remesa(dir.filePath(xml ? "EMP0100012.XML" : "EMP0100012.TXT"));
        r.IBAN = "es79 2100 0813 6101 2345 6789";
        r.BIC.clear();
        RDeudorNorma19SEPA d = Deudor("2015.A.1.1", 10, 20150410);
        // A German IBAN has 18 digits after its check digits, so the rule of a 20-digit account
        // must apply to Spanish ones alone.
        d.IBAN = "DE89 3704 0044 0532 0130 00";
        d.BIC = "cobadeffxxx";
        AnadirDeudorNorma19SEPA(r, d);
        ASSERT_TRUE(xml ? GenerarXMLNorma19SEPA(r) : GenerarFicheroNorma19SEPA(r)) << r.Errores.join("; ").toStdString();
        if (xml) {
            EXPECT_EQ(ValidarPain008(r.NombreFichero), QString());
            EXPECT_EQ(Textos(r.NombreFichero, "IBAN"), (QStringList{"ES7921000813610123456789", "DE89370400440532013000"}));
            // One BIC in the file, that of the debtor in capitals: the creditor's empty one is
            // allowed and writes no element, because the label was not asked for.
            EXPECT_EQ(Textos(r.NombreFichero, "BIC"), QStringList{"COBADEFFXXX"});
        } else {
            const QStringList x = RegistrosFijos(r.NombreFichero, 600);
            EXPECT_EQ(Pos(x[1], 266, 34).trimmed(), "ES7921000813610123456789");
            EXPECT_EQ(Pos(x[2], 404, 34).trimmed(), "DE89370400440532013000");
            EXPECT_EQ(Pos(x[2], 108, 11), "COBADEFFXXX");
        }
    }
}

// Names keep every letter in its Latin form, in the XML as they are and in
// the flat file in capitals; the concept too.
TEST(SEPA, LosNombresConservanSusLetrasEnAmbosFicheros) {
    QTemporaryDir dir;
    // Pairs of a name and its expected form in the XML, entities included. Letters without a
    // direct Latin equal may grow, as ß to ss, and the ordinal signs become plain letters.
    const std::vector<std::pair<QString, QString>> nombres = {
        {QString::fromUtf8("Güell i Fàbregas"), "Guell i Fabregas"},
        {QString::fromUtf8("Müller Straße"), "Muller Strasse"},
        {QString::fromUtf8("Mª Luisa Nº 5"), "Ma Luisa No 5"},
        {QString::fromUtf8("Peña & Cía"), "Pena &amp; Cia"},
    };
    RNorma19SEPA x = Remesa(dir.filePath("EMP0100012.XML"));
    RNorma19SEPA p = Remesa(dir.filePath("EMP0100012.TXT"));
    x.Acreedor.Nombre = p.Acreedor.Nombre = MayusculasAscii(QString::fromUtf8("Empresa de demostración"));
    EXPECT_EQ(x.Acreedor.Nombre, "EMPRESA DE DEMOSTRACION");
    int k = 0;
    for (const auto& [nombre, enXml] : nombres) {
        RDeudorNorma19SEPA d = Deudor("2015.A.1." + QString::number(++k), 10, 20150410, nombre);
        // The concept takes the same text, so one expected value serves for both fields.
        d.Concepto = nombre;
        AnadirDeudorNorma19SEPA(x, d);
        AnadirDeudorNorma19SEPA(p, d);
    }
    ASSERT_TRUE(GenerarXMLNorma19SEPA(x)) << x.Errores.join("; ").toStdString();
    ASSERT_TRUE(GenerarFicheroNorma19SEPA(p)) << p.Errores.join("; ").toStdString();
    EXPECT_EQ(ValidarPain008(x.NombreFichero), QString());
    const QString texto = Leer(x.NombreFichero);
    const QStringList registros = RegistrosFijos(p.NombreFichero, 600);
    EXPECT_TRUE(texto.contains("<Nm>EMPRESA DE DEMOSTRACION</Nm>"));
    EXPECT_EQ(Pos(registros[0], 46, 70).trimmed(), "EMPRESA DE DEMOSTRACION");
    for (size_t i = 0; i < nombres.size(); ++i) {
        const QString& enXml = nombres[i].second;
        EXPECT_TRUE(texto.contains("<Nm>" + enXml + "</Nm>")) << enXml.toStdString();
        EXPECT_TRUE(texto.contains("<Ustrd>" + enXml + "</Ustrd>")) << enXml.toStdString();
        // The expected flat text comes from the XML one: the entity goes back to its sign and the
        // letters to capitals, so "Pena &amp; Cia" becomes "PENA & CIA".
        const QString plano = QString(enXml).replace("&amp;", "&").toUpper();
        // The first two records are headers. The debits share one collection date, so they follow
        // in the order they were added and debit i is record 2 + i.
        EXPECT_EQ(Pos(registros[2 + int(i)], 119, 70).trimmed(), plano);
        EXPECT_EQ(Pos(registros[2 + int(i)], 442, 140).trimmed(), plano);
    }
    // A text of which nothing stays writes no remittance information.
    RNorma19SEPA s = Remesa(dir.filePath("EMP0100013.XML"));
    RDeudorNorma19SEPA d = Deudor("2015.A.1.1", 10, 20150410);
    // Nothing of a Cyrillic concept remains, yet the debit is accepted and goes without remittance
    // information. A debtor's name in the same script refuses the file instead.
    d.Concepto = QString::fromUtf8("Счёт");
    AnadirDeudorNorma19SEPA(s, d);
    ASSERT_TRUE(GenerarXMLNorma19SEPA(s));
    EXPECT_EQ(ValidarPain008(s.NombreFichero), QString());
    EXPECT_EQ(XPath(s.NombreFichero, "count(//*[local-name()='RmtInf'])"), "0");
}

// The CSB files: an account given must be 20 digits, a name must stay, the
// dates must exist; nothing is written otherwise.
TEST(NormasCSB, CuentasNombresYFechasQueNoSirvenNoEscribenNada) {
    QTemporaryDir dir;
    const QString f19 = dir.filePath("EMP0100012.Q19");
    // The lambdas edit a remittance with one valid line, so Lineas has to be filled before
    // preparar runs; they reach into Lineas[0].
    const struct {
        const char* nombre;
        std::function<void(DatosNorma19&)> preparar;
        QString mensaje;
    } casos19[] = {
        {"account of 19 digits", [](DatosNorma19& d) { d.Lineas[0].CCC = "0049000151234567890"; },
         QString::fromUtf8("El recibo 2015.A.1.1 del cliente Uno no tiene una cuenta válida")},
        {"name only in Cyrillic", [](DatosNorma19& d) { d.Lineas[0].NombreCliente = QString::fromUtf8("Иван"); },
         QString::fromUtf8("El recibo 2015.A.1.1 del cliente Иван no tiene un nombre válido")},
        {"creditor account with a letter", [](DatosNorma19& d) { d.CCC = "2100081361012345678X"; },
         QString::fromUtf8("La cuenta de la remesa no tiene una cuenta válida")},
        {"charge date impossible", [](DatosNorma19& d) { d.FechaCargo = 20150230; },
         QString::fromUtf8("La remesa no tiene una fecha válida")},
    };
    for (const auto& c : casos19) {
        SCOPED_TRACE(c.nombre);
        DatosNorma19 d = Datos19(f19);
        d.Lineas = {{2015, "A", 1, 1, 1, "Uno", 5, kCuenta, 0}};
        c.preparar(d);
        QString motivo;
        EXPECT_FALSE(EscribirNorma19(d, motivo));
        EXPECT_EQ(motivo, c.mensaje);
        EXPECT_TRUE(Contenido(dir).isEmpty());
    }
    // Norm 58: a receipt with an account that is not 20 digits.
    EXPECT_TRUE(Norma58(dir, 7, {{1, 10, kCuenta}, {2, 5, "12345"}}).isEmpty());
    EXPECT_EQ(MotivoNorma58(), QString::fromUtf8("El recibo A.12.1 del cliente Cliente 2 no tiene una cuenta válida"));
    EXPECT_TRUE(Norma58(dir, 7, {{1, 10, kCuenta}}, QString::fromUtf8("中文")).isEmpty());
    EXPECT_EQ(MotivoNorma58(), QString::fromUtf8("La empresa no tiene un nombre válido"));
    EXPECT_TRUE(Contenido(dir).isEmpty());
    // The names in their Latin letters; a line break in one would split its record.
    DatosNorma19 d = Datos19(f19);
    // The line break and the blank after it must come out as a single blank.
    d.Lineas = {{2015, "A", 1, 1, 1, QString::fromUtf8("Güell i\r\n Fàbregas"), 5, kCuenta, 0}};
    QString motivo;
    ASSERT_TRUE(EscribirNorma19(d, motivo)) << motivo.toStdString();
    const QStringList registros = RegistrosFijos(f19, 162);
    // One line gives two headers, two records of its own and two totals. A line break that reached
    // the file would change this number.
    ASSERT_EQ(registros.size(), 6);
    EXPECT_EQ(Pos(registros[2], 29, 40).trimmed(), "GUELL I FABREGAS");
}

}  // namespace
}  // namespace vkt::test
