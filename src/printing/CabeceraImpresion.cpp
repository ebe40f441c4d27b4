/*
 * Moves fields of data records into the print state. Reading works on the record last read of a
 * data file: Texto, Entero and Real take no key, so a LeerRegistro call must come before them.
 * LeerCabeceraComun and LeerGruposIva leave that read to their caller, while CuentaContableCliente
 * and LeerMembrete do their own and so change the current record of file 10, or of 16 or 124.
 */
#include "printing/CabeceraImpresion.h"

#include <QStringList>

#include "app/Aplicacion.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "rules/AyudasDocumento.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

namespace vkt::cabecera {

namespace {
// The accounting application of the family.
constexpr int kAplicacionContable = 8;

// The result of the read is not passed on: if v stays unset, the invalid QVariant converts to
// empty text, 0 or 0.0.
QVariant Campo(int Fichero, const char* Nombre) {
    QVariant v;
    LeerCampoFichero(Fichero, QString::fromLatin1(Nombre), v);
    return v;
}
}  // namespace

QString Texto(int Fichero, const char* Nombre) { return Campo(Fichero, Nombre).toString(); }
int Entero(int Fichero, const char* Nombre) { return Campo(Fichero, Nombre).toInt(); }
double Real(int Fichero, const char* Nombre) { return Campo(Fichero, Nombre).toDouble(); }

QString CondicionesClave(int Ano, const QString& Serie, int Codigo, const char* CampoCodigo) {
    // The three conditions are joined by character 0x00FF. The series is the one free text among
    // the values, hence TextoCondicion; CampoCodigo goes in as written and must be a field name.
    return QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("SER=") + TextoCondicion(Serie),
                       QString::fromLatin1(CampoCodigo) + QLatin1Char('=') + QString::number(Codigo)}
        .join(QChar(0x00FF));
}

QString CuentaContableCliente(int CodCliente) {
    const TAplicacion& app = AplicacionObligatoria();
    if (!app.ExisteAplicacion[kAplicacionContable]) return QString();
    if (!LeerRegistro1(10, CodCliente)) return QString();
    const QString cta = Texto(10, "CTA");
    if (!cta.isEmpty()) return cta;
    // The digit count comes from a service that may not be installed; an empty function counts as
    // 0 digits.
    const auto& digitos = ServiciosReglas().DigitosContables;
    const int dig = digitos ? digitos() : 0;
    // No accounting parameters: no account.
    if (dig == 0) return QString();
    // With 8 digits, customer 25 gives 430 and 00025, so 43000025. The max keeps the width from
    // going negative when there are fewer than three digits.
    return QStringLiteral("430") + QString::number(CodCliente).rightJustified(std::max(0, dig - 3), QLatin1Char('0'));
}

int LeerGruposIva(int Fichero, TTablaDesglose& Tabla, bool* HayIva) {
    // Clears what an earlier document left, because the slots after the last kept group are not
    // written below.
    Tabla = TTablaDesglose{};
    int n = 0;
    // Every group of the header is kept: a document with four rates prints
    // four groups, so its totals add up.
    for (int g = 1; g <= MaxFilasIVA; ++g) {
        const QByteArray k = QByteArray::number(g);
        const double base = Real(Fichero, ("BIVA" + k).constData());
        if (base == 0) continue;
        // Slots are filled from 1 without gaps: bases 100, 0 and 50 end in slots 1 and 2 and the
        // result is 2. Slot 0 stays empty.
        RDesgloseIVA& s = Tabla[size_t(++n)];
        s.Base = base;
        s.PorIva = Real(Fichero, ("PIVA" + k).constData());
        s.CuoIva = Real(Fichero, ("CIVA" + k).constData());
        s.PorRec = Real(Fichero, ("PREC" + k).constData());
        s.CuoRec = Real(Fichero, ("CREC" + k).constData());
        // The flag is raised here but not lowered, so the caller must start it at false.
        if (HayIva && s.PorIva != 0) *HayIva = true;
    }
    return n;
}

void LeerCabeceraComun(int Fichero, TEstadoImpresionComun& e) {
    // The values of the header first: the later reads replace the record
    // last read of other files only.
    e.CodCliente = Entero(Fichero, "CLI");
    e.NombreCliente = Texto(Fichero, "NOM");
    e.DireccionCliente = Texto(Fichero, "DIR");
    e.Direccion2Cliente = Texto(Fichero, "DIR2");
    e.PoblacionCliente = Texto(Fichero, "POB");
    e.ProvinciaCliente = Texto(Fichero, "PRO");
    e.PostalCliente = Entero(Fichero, "POS");
    e.NifCliente = Texto(Fichero, "NIF");
    e.PorDescuento = Real(Fichero, "PORDTO");
    e.TextoEntregado = Texto(Fichero, "ENT");
    e.TextoRemitido = Texto(Fichero, "REM");
    e.CodRepresentante = Entero(Fichero, "REP");
    e.ObraCliente = Entero(Fichero, "OBR");
    e.Obra = e.ObraCliente;
    e.AnoDocumento = Entero(Fichero, "ANO");
    e.SerieDocumento = Texto(Fichero, "SER");
    e.CodigoDocumento = Entero(Fichero, "COD");
    e.FechaDocumento = Entero(Fichero, "FEC");
    e.ImporteBruto = Real(Fichero, "IMPBRU");
    e.ImpDtoDetalle = Real(Fichero, "DTOART");
    // Gross less line discounts: 120 less 20 gives 100. Rounding removes the binary residue of
    // subtracting doubles.
    e.Suma = RedondearImporte(e.ImporteBruto - e.ImpDtoDetalle);
    e.ImpDescuento = Real(Fichero, "DTOCLI");
    e.BaseImponibleTotal = Real(Fichero, "IMPNET");
    e.Total = Real(Fichero, "TOT");
    e.TotalIva = Real(Fichero, "TOTIVA");
}

void LeerMembrete(TEstadoImpresionComun& e) {
    const bool porSerie = ParametrosActual().SIImpresoPorSerie;
    const int fichero = porSerie ? 124 : 16;
    // When the record is missing the letterhead fields of e keep what they held before the call.
    if (!LeerRegistro1(fichero, porSerie ? ParametrosImpresion().Codigo : 1)) return;
    e.NifEmpresa = Texto(fichero, "NIF");
    e.NombreEmpresa = Texto(fichero, "NOM");
    e.DireccionEmpresa = Texto(fichero, "DIR");
    const int postal = Entero(fichero, "POS");
    const QString poblacion = Texto(fichero, "POB");
    // A postal code of 0 means none, and then the town prints without the separator.
    e.Pos_PobEmpresa = postal != 0 ? QString::number(postal) + QStringLiteral(" - ") + poblacion : poblacion;
    e.ProvinciaEmpresa = Texto(fichero, "PRO");
    e.RegistroEmpresa = Texto(fichero, "REG");
    e.TelefonoEmpresa = Texto(fichero, "TEL");
    e.FaxEmpresa = Texto(fichero, "FAX");
    e.MailEmpresa = Texto(fichero, "MAIL");
    e.WebEmpresa = Texto(fichero, "WEB");
}

bool ModeloConMembreteSerie(int Modelo) { return Modelo == 5 || Modelo == 19 || Modelo >= 100; }

}  // namespace vkt::cabecera
