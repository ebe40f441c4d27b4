/*
 * Fills the MandatoCORE report with the data of one SEPA mandate and sends it to the printer, a
 * PDF or an e-mail. The work goes through a chain of numbered report operations: the report is
 * named first, its labels are filled one by one, and the output comes last. The address and IBAN
 * helpers turn the mandate record into label text and keep no state. The logo depends on the
 * current parameters, which may first load the print parameters of the mandate's model.
 */
#include "printing/MandatoSEPAImpresion.h"

#include "app/Aplicacion.h"
#include "data/Comprobaciones.h"
#include "data/Textos.h"
#include "platform/ui/Avisos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/ModelosFastReport.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "platform/report/Salida.h"

namespace vkt::mandato {

namespace {

void Op(int Operacion, const QString& Nombre, const QString& Valor = QString()) {
    ImprimirModeloFastReport(Operacion, Nombre, Valor);
}
QString Pais(const QString& p) { return p.isEmpty() ? QStringLiteral("ESPAÑA") : p; }
// Pads the customer number to eight digits for file names, so 123 becomes 00000123.
QString Ocho(int Cliente) { return NumeroConCeros(Cliente, 8); }

}  // namespace

// Each part brings its own two-space separator, so a missing part leaves no gap in the middle, but
// the text ends in two spaces when there is no province.
QString Direccion2Acreedor(const RMandatoImpresionSEPACORE& m) {
    QString r;
    if (m.PostalAcreedor != 0) r += NumeroConCeros(m.PostalAcreedor, 5) + QStringLiteral("  ");
    if (!m.PoblacionAcreedor.isEmpty()) r += m.PoblacionAcreedor + QStringLiteral("  ");
    if (!m.ProvinciaAcreedor.isEmpty()) r += m.ProvinciaAcreedor;
    return r;
}

// Unlike the creditor's line, the separator is written only between parts that exist: 28001,
// Getafe and Madrid give "28001 - Getafe - Madrid", and without a postal code the text starts with
// the town.
QString Direccion2Deudor(const RMandatoImpresionSEPACORE& m) {
    QString r;
    if (m.PostalDeudor != 0) r = NumeroConCeros(m.PostalDeudor, 5);
    for (const QString& parte : {m.PoblacionDeudor, m.ProvinciaDeudor}) {
        if (parte.isEmpty()) continue;
        if (!r.isEmpty()) r += QStringLiteral(" - ");
        r += parte;
    }
    return r;
}

// The cut at 34 is the longest IBAN the standard allows. An empty account returns early and leaves
// the boxes unfilled.
QString IBANCasillas(const QString& Cuenta) {
    if (Cuenta.isEmpty()) return QString();
    return NormalizarIBAN(Cuenta, false).left(34);
}

// Returns true when the report cannot be loaded, and the mail routine's own result for e-mail. The
// other outputs return false, also after a database error.
bool ImprimirMandatoSEPA(report::Salida Salida, const RMandatoImpresionSEPACORE& m) {
    const QString informe = QStringLiteral("MandatoCORE");
    if (!CargarInformeFastReport(1, informe)) return true;
    try {
        const TAplicacion& a = AplicacionObligatoria();
        const bool porSerie = ParametrosActual().SIImpresoPorSerie;
        // Must come before the logo path is built, because the path takes its number from
        // ParametrosImpresion: code 3 gives a name ending in _MLOGO_3.JPG.
        if (porSerie) CargarParametrosImpresion(m.ModeloImpreso);
        const QString logo = a.RutaDatos + QLatin1Char('\\') + a.BDatos +
                             (porSerie ? QStringLiteral("_MLOGO_") + QString::number(ParametrosImpresion().Codigo) +
                                             QStringLiteral(".JPG")
                                       : QStringLiteral("_LOGO_1.JPG"));
        Op(0, informe);
        Op(7, QStringLiteral("Eti"));
        Op(2, QStringLiteral("Logo"), logo);
        Op(1, QStringLiteral("EtiReferenciaMandato"), m.ReferenciaMandato);
        Op(1, QStringLiteral("EtiIDAcreedor"), IdentificadorAcreedorSEPA(m.NifAcreedor, m.SufijoAcreedor));
        Op(1, QStringLiteral("EtiNombreAcreedor"), m.NombreAcreedor);
        Op(1, QStringLiteral("EtiDireccionAcreedor"), m.DireccionAcreedor);
        Op(1, QStringLiteral("EtiDireccion2Acreedor"), Direccion2Acreedor(m));
        Op(1, QStringLiteral("EtiPaisAcreedor"), Pais(m.PaisAcreedor));
        Op(1, QStringLiteral("EtiNombreDeudor"), m.NombreDeudor);
        Op(1, QStringLiteral("EtiDireccionDeudor"), m.DireccionDeudor);
        Op(1, QStringLiteral("EtiDireccion2Deudor"), Direccion2Deudor(m));
        Op(1, QStringLiteral("EtiPaisDeudor"), Pais(m.PaisDeudor));
        // One character per box, numbered from 1. A BIC of 8 characters fills EtiBIC1 to EtiBIC8
        // and does not touch the last three.
        for (int i = 0; i < std::min<int>(int(m.BIC.size()), 11); ++i)
            Op(1, QStringLiteral("EtiBIC%1").arg(i + 1), m.BIC.mid(i, 1));
        const QString iban = IBANCasillas(m.IBAN);
        for (int j = 0; j < int(iban.size()); ++j) Op(1, QStringLiteral("EtiIBAN%1").arg(j + 1), iban.mid(j, 1));

        const QString pagina = QStringLiteral("Pagina1");
        switch (Salida) {
        case report::Salida::Impresora: Op(3, informe, pagina); break;
        case report::Salida::PDF: Op(4, informe, pagina); break;
        case report::Salida::Correo:
            return EnviarModeloFastReportEMail(informe, pagina, QStringLiteral("Mandatos_SEPA_") + Ocho(m.Cliente),
                                               m.Email, QString(), QStringLiteral("Mandato_SEPA_CORE"), QString(),
                                               false, true, false);
        case report::Salida::FicheroPDF:
            // Page, folder and file name travel in one text separated by semicolons, so their
            // order matters.
            Op(12, informe,
               pagina + QLatin1Char(';') + AnadirBarraFinal(m.Ruta) + QLatin1Char(';') + QStringLiteral("Mandato_SEPA_") +
                   Ocho(m.Cliente));
            break;
        default: break;
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el mandato"), e.Mensaje());
        return Salida == report::Salida::Correo;
    }
    return false;
}

}  // namespace vkt::mandato
