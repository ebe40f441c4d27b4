/*
 * Fills a report from a received invoice and prints it to a PDF. The labels come from four sources
 * in turn: the issuer's data, the stored row of file 35, the parsed lines and instalments, and the
 * signature data. The invoice lines reach the report another way: they go into a memory table that
 * the report reads through a registered connection while it renders. A file-level pointer joins
 * the two, so it has to be set before the print operation and cleared before the table is
 * destroyed.
 */
#include "einvoice/VisualizarFacturae.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <memory>

#include "data/FechasHoras.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// The lines band of the report prints from this connection while the view
// is being rendered.
db::TDataSet* lineasActuales = nullptr;

void Op(int operacion, const QString& nombre, const QString& valor = QString()) {
    ImprimirModeloRave(operacion, nombre, valor, true);
}

// Zero becomes empty text here and in Numero, so a missing discount or an unused tax rate leaves a
// blank and not "0,00".
QString Importe(double x) { return x == 0 ? QString() : FormatearImporteDecimales(2, x); }
QString Numero(double x) { return x == 0 ? QString() : FormatearImporte(x); }
// A date of 0 means none. The "h" is removed from the time text only, not from the date.
QString FechaHora(int fecha, int hora) {
    return fecha == 0 ? QString() : FechaTexto(fecha) + u' ' + MinutosHoraTexto(hora).remove(u'h');
}

// The issuer's lines: tax id, name, then the address of its person kind.
QString MemoEmisor(const TParteXMLFacturaE& e) {
    QStringList l{QStringLiteral("N.I.F: ") + e.NIF};
    // Without a person kind there is no telling which name and address are filled, so the tax id
    // stands alone.
    if (e.TipoPersona == tpNone) return l.join(u'\n');
    const bool fisica = e.TipoPersona == tpFisica;
    if (fisica)
        l << QStringList{e.PersonaFisica.Nombre, e.PersonaFisica.Apellido1, e.PersonaFisica.Apellido2}.join(u' ');
    else
        l << e.PersonaJuridica.RazonSocial;
    QString pais;
    if (e.TipoResidencia == trResidente) {
        const TDireccionEspana& d = fisica ? e.PersonaFisica.Direccion : e.PersonaJuridica.Direccion;
        NombrePaisFiscal(d.Pais, pais);
        // A postal code of 0 means none: 28001 with Madrid gives "28001 Madrid", 0 gives "Madrid".
        l << d.Direccion << (d.Postal != 0 ? QString::number(d.Postal) + u' ' + d.Poblacion : d.Poblacion)
          << d.Provincia << pais;
    } else {
        const TDireccionExtranjero& d = fisica ? e.PersonaFisica.DireccionExtranjero : e.PersonaJuridica.DireccionExtranjero;
        NombrePaisFiscal(d.Pais, pais);
        l << d.Direccion << d.PobPostal << d.Provincia << pais;
    }
    return l.join(u'\n');
}

}  // namespace

bool VisualizarFacturae(const QString& Nombre, int Ano, const QString& Serie, int Codigo,
                        const TParteXMLFacturaE& Emisor, const TFacturaE& Factura, const TDatosFirmaFacturaE& Firma) {
    // The static makes the registration happen once per run. The lambda reads the pointer at each
    // call, so every later view supplies its own table through the same connection.
    static const bool registrada = [] {
        RegistrarConexionDatos(QStringLiteral("ConexionFacturae1"), [] { return lineasActuales; });
        return true;
    }();
    (void)registrada;
    if (!CargarInformeRave(5)) return false;
    bool hecho = false;
    // Declared outside the try so that the closing after the catch reaches them on both paths.
    std::unique_ptr<db::TTablaMemoria> lineas, vencimientos;
    try {
        // AnadirFila passes values by position, so this field list and the rows added below must
        // keep the same order.
        lineas = CrearTablaMemoria(QStringLiteral("FicTemporal1_Facturae"),
                                   QStringLiteral("I_LIN*,S15_TEX2,S15_TEX3,S15_TEX4,S15_TEX5,M_MEM1"));
        vencimientos = CrearTablaMemoria(QStringLiteral("FicTemporal2_Facturae"), QStringLiteral("I_LIN*,S15_TEX1,S15_TEX2"));
        lineas->Open();
        vencimientos->Open();
        const QString informe = QStringLiteral("VisualizacionFacturaE");
        Op(0, informe);
        Op(7, QStringLiteral("Eti"));

        const TablaFichero t = AbrirTablaFichero(35);
        // The order of campos is also the column order of the SELECT; V relies on it to find a
        // value.
        QStringList campos = {"PRO", "FEC", "FECEXP", "SFAC", "TOT"};
        for (int k = 1; k <= 4; ++k)
            for (const char* c : {"BIVA", "PIVA", "CIVA", "PREC", "CREC"}) campos << QString::fromLatin1(c) + QString::number(k);
        QStringList cols;
        for (const QString& c : campos) cols << t.Col(c);
        const auto filas = t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                                       .arg(cols.join(QStringLiteral(", ")), t.Nombre, t.Col("ANO"), t.Col("SER"),
                                            t.Col("COD")),
                                   {Ano, Serie, Codigo});
        // With no stored invoice f stays empty: the PDF is still made, without the labels that
        // come from the row.
        const QVariantList f = filas.empty() ? QVariantList() : filas[0];
        // QVariantList::value gives an invalid QVariant for a position out of range, so an empty
        // row does not fail here.
        auto V = [&](const QString& c) { return f.value(int(campos.indexOf(c))); };

        Op(11, QStringLiteral("MemoEmisor"), MemoEmisor(Emisor));
        if (!f.isEmpty()) {
            Op(1, QStringLiteral("EtiProveedor"), QString::number(EnteroDe(V("PRO"))));
            Op(1, QStringLiteral("EtiFechaOperacion"), FechaTexto(EnteroDe(V("FEC"))));
            Op(1, QStringLiteral("EtiFechaExpedicion"), FechaTexto(EnteroDe(V("FECEXP"))));
            Op(1, QStringLiteral("EtiSuFactura"), TextoDe(V("SFAC")));
        }
        Op(1, QStringLiteral("EtiFactura"), QString::number(Ano) + u'.' + Serie + u'.' + QString::number(Codigo));

        int i = 0;
        for (const TDetFacturae& l : Factura.DetalleFacturae) {
            // Only the first discount of a line is shown.
            const double dto = l.Descuento.empty() ? 0 : l.Descuento[0].Porcentaje;
            lineas->AnadirFila({++i, Numero(l.Cantidad), Importe(l.Precio), Numero(dto), Importe(l.ImporteNeto),
                                l.Descripcion});
        }
        QStringList textoVencimientos;
        int j = 0;
        for (const TVencimiento& v : Factura.CabeceraFacturae.Vencimientos) {
            const QString fecha = FechaTexto(v.Fecha), importe = Importe(v.Importe);
            vencimientos->AnadirFila({++j, fecha, importe});
            // trimmed drops the separating spaces when the amount is blank.
            textoVencimientos << (fecha + QStringLiteral("   ") + importe).trimmed();
        }
        // One data band per page: the instalments go into their memo.
        Op(11, QStringLiteral("MemoVencimientos"), textoVencimientos.join(u'\n'));

        for (int k = 1; k <= 4 && !f.isEmpty(); ++k) {
            const QString n = QString::number(k);
            // Empty text is not sent, so a zero rate or amount causes no operation on its label.
            auto poner = [&](const QString& etiqueta, const QString& texto) {
                if (!texto.isEmpty()) Op(1, etiqueta + n, texto);
            };
            poner(QStringLiteral("EtiBase"), Importe(RealDe(V("BIVA" + n))));
            poner(QStringLiteral("EtiPorcentajeIva"), Numero(RealDe(V("PIVA" + n))));
            poner(QStringLiteral("EtiCuotaIva"), Importe(RealDe(V("CIVA" + n))));
            poner(QStringLiteral("EtiPorcentajeRecargo"), Numero(RealDe(V("PREC" + n))));
            poner(QStringLiteral("EtiCuotaRecargo"), Importe(RealDe(V("CREC" + n))));
        }
        // Formatted directly and not through Importe, so a total of 0 is still printed.
        if (!f.isEmpty()) Op(1, QStringLiteral("Etiimporte"), FormatearImporteDecimales(2, RealDe(V("TOT"))));

        if (!Firma.NombreCertificado.isEmpty()) Op(1, QStringLiteral("EtiNombreCertificado"), Firma.NombreCertificado);
        if (Firma.FechaValidez != 0)
            Op(1, QStringLiteral("EtiFechaValidez"), FechaHora(Firma.FechaValidez, Firma.HoraValidez));
        if (Firma.FechaFirma != 0) Op(1, QStringLiteral("EtiFechaFirma"), FechaHora(Firma.FechaFirma, Firma.HoraFirma));

        // The table must be complete by now: the lines band reads it during operation 12.
        lineasActuales = lineas.get();
        // The year is appended as it is, so any separator before it has to come from the
        // parameter.
        const QString carpeta = ParametrosActual().RutafacturaeRecibidas.trimmed() + QString::number(Ano);
        Op(12, informe, QStringLiteral("Pagina1;") + carpeta + QStringLiteral(";") + Nombre);
        // A render that failed told the user so and left no file.
        hecho = QFileInfo::exists(QDir(os::RutaReal(carpeta)).filePath(Nombre + QStringLiteral(".PDF")));
    } catch (const std::exception&) {
        hecho = false;
    }
    // Reached after success and after an exception alike. The tables die on return, and the
    // registered connection must not hand out a pointer to them.
    lineasActuales = nullptr;
    if (lineas) lineas->Close();
    if (vencimientos) vencimientos->Close();
    return hecho;
}

}  // namespace vkt
