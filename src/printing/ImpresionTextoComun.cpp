/*
 * Opens a plain-text print job, lets a callback compose the document in it and then sends or drops
 * the job. Col, Der, Linea and Blancas take no job as argument: they write to the one
 * EjecutarTrabajo has just opened, so layouts call them from inside that callback. Importe,
 * Numero, Fecha and Tasa turn zero into an empty text, which Col and Der then skip.
 */
#include "printing/ImpresionTextoComun.h"

#include "app/Aplicacion.h"
#include "data/FechasHoras.h"
#include "data/FicheroImpresion.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/ui/Avisos.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt::texto {

const QString SI = QString(QChar(15));
const QString DC2 = QString(QChar(18));

namespace {
const QString kNoImpreso = QStringLiteral("No se ha podido imprimir el documento");
}

void EjecutarTrabajo(const std::function<void()>& Escribir) {
    try {
        AbrirTrabajoTexto();
        Escribir();
    } catch (const db::ErrorBD& x) {
        // The return matters: without it the partly written job would go on to the send step.
        // Other exception types pass through this function with the job neither sent nor
        // discarded.
        DescartarTrabajoTexto();
        ui::Avisos().Aviso(kNoImpreso, x.Mensaje());
        return;
    }
    const TAplicacion* app = ObtenerAplicacion();
    const ResultadoTrabajoTexto r = EnviarTrabajoTexto(app ? app->IMatricialIndice : -1);
    if (!r.Enviado) ui::Avisos().Aviso(kNoImpreso, r.Error);
}

QString Importe(double x) { return x == 0 ? QString() : ImporteTexto(true, x); }
QString Numero(double x) { return x == 0 ? QString() : FormatearImporte(x); }
QString Fecha(int f) { return f == 0 ? QString() : FechaTexto(f); }
QString Tasa(double x) { return x == 0 ? QString() : FormatearImporte(x) + QLatin1Char('%'); }

QString PostalPoblacion(int Postal, const QString& Poblacion) {
    // Postal 8001 with "Barcelona" gives "08001 - Barcelona": the number has lost its leading zero
    // and gets it back here.
    return Postal != 0 ? NumeroConCeros(Postal, 5) + QStringLiteral(" - ") + Poblacion : Poblacion;
}

// A blank value adds nothing: a later value pads the line up to its column
// anyway, and a line does not end in blanks.
void Col(int Columna, const QString& Texto) {
    if (!Texto.isEmpty()) PonerTextoColumna(Columna, Texto);
}
void Der(int Columna, const QString& Texto, int Ancho) {
    if (!Texto.isEmpty()) PonerTextoColumnaAlineado(Columna, Texto, Ancho);
}
void Linea() { EscribirLineaTexto(); }
void Blancas(int n) {
    for (int i = 0; i < n; ++i) EscribirLineaTexto();
}

QString Descripcion(const db::TDataSet& l) {
    return ParametrosActual().VentasConMemo ? QuitarLineasFinales(l.Texto(QStringLiteral("DESEXT")))
                                            : l.Texto(QStringLiteral("DES"));
}

QStringList Envolver(const QString& Texto, int Ancho, bool Rellenar, bool ConCifras) {
    QStringList lineas;
    const int n = DividirTextoEnLineas(Texto, Ancho, true, 100, lineas);
    lineas = lineas.mid(0, n);
    // Figures are printed beside a description row, so without this empty row a line with a
    // quantity but no description would vanish.
    if (lineas.isEmpty() && ConCifras) lineas << QString();
    if (Rellenar)
        for (QString& l : lineas) l = RellenarDerecha(l, Ancho);
    return lineas;
}

int GruposConBase(const TDatosPie& Pie) {
    int n = 0;
    for (int i = 1; i <= MaxFilasIVA; ++i) n += Pie.TablaIva[size_t(i)].Base != 0;
    return n;
}

}  // namespace vkt::texto
