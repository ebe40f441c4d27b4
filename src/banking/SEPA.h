#pragma once
// SEPA direct-debit files of one bank remittance: the Spanish flat file of
// 600-character records (version "19143" CORE, "19154" COR1; ".TXT") and the
// ISO 20022 message pain.008.001.02 (".XML"). The remittance form fills one
// RNorma19SEPA, adds one debit per receipt and calls a writer; the writers
// know nothing of data files and report their failures in Errores.
//
// Both writers build the whole file in memory and put it in place of the old
// one only once it is complete: a refused or failed write leaves no partial
// file, and an existing file of that name whole. A debit of zero or less, or
// an amount or count that does not fit its field, refuses the file.
#include <QString>
#include <QStringList>
#include <vector>

namespace vkt {

struct RAcreedorNorma19SEPA {
    QString NIf;
    QString Nombre;
    QString Direccion;
    int Postal = 0;  // 0 = none
    QString Poblacion;
    QString Provincia;
    QString Pais = QStringLiteral("ES");
};

struct RDeudorNorma19SEPA {
    int FechaVto = 0;  // yyyymmdd
    QString RefAdeudo;
    QString RefMandato;
    QString IBAN;
    QString BIC;
    // Pre-SEPA mandates carry the date the banks agreed for them.
    int FechaMandato = 20091031;
    double Importe = 0;
    QString NIF;
    QString Nombre;
    QString Direccion;
    int Postal = 0;
    QString Poblacion;
    QString Provincia;
    QString Pais = QStringLiteral("ES");
    QString Concepto;
};

struct RNorma19SEPA {
    QString NombreFichero;
    QString Version = QStringLiteral("19143");
    int TipoRemesa = 1;      // 1 CORE, 2 COR1
    int TipoFechaCobro = 1;  // 1 every debit on FechaCobro, 2 one group per due date
    int FechaCobro = 0;
    int FechaCreacion = 0;  // yyyymmdd
    int HoraCreacion = 0;   // minutes since midnight
    int IdFichero = 0;
    int IdPresentacion = 1;
    QString IBAN;
    QString BIC;
    bool PonerEtiquetaBIC = false;
    bool PonerCatProposito = false;
    QString ValorProposito = QStringLiteral("OTHR");
    QString Sufijo = QStringLiteral("000");
    bool DetalleCargo = false;
    RAcreedorNorma19SEPA Acreedor;
    std::vector<RDeudorNorma19SEPA> Deudores;
    QStringList Errores;
};

// The defaults, today and now, and the workstation settings of CONFIG.VKT:
// application code + "_BIC" ("*": PonerEtiquetaBIC), + "_CATPROP" ("*":
// PonerCatProposito), + "_VALORCATPROP" (a value not blank: ValorProposito).
void InicializarNorma19SEPA(RNorma19SEPA& Remesa);
void InicializarDeudorNorma19SEPA(RDeudorNorma19SEPA& Deudor);
void AnadirDeudorNorma19SEPA(RNorma19SEPA& Remesa, const RDeudorNorma19SEPA& Deudor);

// The writers: true when the file was written and no failure recorded.
bool GenerarFicheroNorma19SEPA(RNorma19SEPA& Remesa);
bool GenerarXMLNorma19SEPA(RNorma19SEPA& Remesa);

// yyyymmdd as "yyyy-mm-dd"; empty for 0 or less.
QString FechaISOSEPA(int Fecha);
// Minutes since midnight as "Thh:mm:00"; empty for 0 or less.
QString HoraISOSEPA(int Minutos);
// |x| rounded half away from zero to Decimales digits, "-" in front when
// negative; 1234.5 with 2 gives "1234.50".
QString ImporteSEPA(int Decimales, double x);
// The text for an XML element: accented letters and cedillas plain, "&",
// "<", ">", quotes as entities, other characters outside the SEPA set
// dropped; pieces are added while the result is shorter than Longitud (0:
// no limit) and are never cut.
QString TextoSEPA(const QString& Texto, int Longitud);
// 0 no identification, 1 private person, 2 organisation, by the first
// character of the tax id kept to its digits and capitals.
int TipoIdentificacionSEPA(const QString& NIF);

}  // namespace vkt
