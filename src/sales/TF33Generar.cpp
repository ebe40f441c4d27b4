// The functions of the per-customer invoicing window: the checks and
// questions before the run, the run on the group writer and the print and
// e-invoice questions after its commit.
#include "recordbar/Barra.h"

#include <algorithm>
#include <tuple>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FacturaAlbaran.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Dialogos.h"
#include "rules/AyudasDocumento.h"
#include "rules/ParametrosActual.h"
#include "sales/FacturaGrupo.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF32.h"
#include "sales/TF33.h"

namespace vkt {

namespace {

// Builds the heading of the notice for a note that is left out. Year 2024, series A, number 15
// gives "El albaran Nº 2024.A.15 no se facturará."; the reason goes in the second text of the
// notice.
QString NombreAlbaran(const ClaveAlbaran& n) {
    return QStringLiteral("El albaran Nº ") + QString::number(n.Ano) + u'.' + n.Serie + u'.' + QString::number(n.Codigo) +
           QStringLiteral(" no se facturará.");
}

}  // namespace

// Runs the bar's buttons by number; other numbers fall through without effect. Database errors
// from all three branches end in the one handler at the bottom.
void TF33::Barra1Funcion(int Funcion) {
    try {
        if (Funcion == 3) {
            InicializarPantalla();
        } else if (Funcion == 6) {
            if (Cliente->Valor().toInt() == 0) {
                MostrarAviso(QStringLiteral("Faltan datos para leer albaranes."), QStringLiteral("Introduzca el cliente"));
                return;
            }
            AbrirMensaje(QStringLiteral("Leyendo albaranes..."), true);
            LeerAlbaranesPendientes();
            CerrarMensaje();
            // Puts the dates, year, series, number and site back from the kept copies once the
            // list has been filled.
            ConservarCabecera(false);
        } else if (Funcion == 1) {
            const int ano = AnoAux->Valor().toInt(), numero = Factura->Valor().toInt(),
                      fecha = FechaFactura->Valor().toInt();
            const QString serie = SerieFacturaAux->Valor().toString().trimmed();
            // Zero and blank both count as missing. The test comes before the list is looked at,
            // because the later checks need the date, the series and the number.
            if (ano == 0 || serie.isEmpty() || numero == 0 || fecha == 0) {
                MostrarAviso(QStringLiteral("Faltan datos para comenzar el proceso"), QString());
                return;
            }
            if (ComprobarMesBloqueado(7, fecha, 1)) return;
            struct Fila {
                int Ano, Cod, Pag, Obr;
                QString Ser;
                double Dto;
            };
            std::vector<Fila> filas;
            for (Fichero85->First(); !Fichero85->Eof(); Fichero85->Next())
                if (Fichero85->Valor("INCLU").toString() == QLatin1String("*"))
                    filas.push_back({Fichero85->Valor("ANO").toInt(), Fichero85->Valor("COD").toInt(),
                                     Fichero85->Valor("PAG").toInt(), Fichero85->Valor("OBR").toInt(),
                                     Fichero85->Valor("SER").toString(), Fichero85->Valor("PORDTO").toDouble()});
            if (filas.empty()) {
                MostrarAviso(QStringLiteral("No ha seleccionado ningun albaran"), QString());
                return;
            }
            // The first element after sorting is the "1º albaran" of the questions below, so the
            // order matters beyond display. With 2024.B.3, 2024.A.9 and 2023.A.40 ticked, the
            // first one is 2023.A.40, whatever order they were ticked in.
            std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
                return std::tie(a.Ano, a.Ser, a.Cod, a.Pag, a.Dto, a.Obr) < std::tie(b.Ano, b.Ser, b.Cod, b.Pag, b.Dto, b.Obr);
            });
            bool pagos = false, dtos = false, obras = false;
            // Comparing with the first note is enough: if none differs from it, they are all
            // alike. Payment forms 1, 1 and 3 set pagos at the third note. Each difference then
            // gets its own question, and a no to one of them stops the run before anything is
            // written.
            for (const Fila& f : filas) {
                pagos |= f.Pag != filas[0].Pag;
                dtos |= f.Dto != filas[0].Dto;
                obras |= f.Obr != filas[0].Obr;
            }
            if (pagos && !Confirmar(QStringLiteral("Ha seleccionado albaranes con distinta forma de pago."),
                                    QString::fromUtf8("la factura tendra la forma de pago del 1º albaran, ¿Continua facturando?"),
                                    false))
                return;
            if (dtos && !Confirmar(QStringLiteral("Ha Seleccionado albaranes con distinto % Descuento general"),
                                   QString::fromUtf8("la factura Tendra el % descuento del 1º albaran, ¿Continua Facturando?"),
                                   false))
                return;
            if (obras && !Confirmar(QStringLiteral("Ha Seleccionado albaranes con distinta Obra"),
                                    QString::fromUtf8("la factura Tendra la Obra del 1º albaran, ¿Continua Facturando?"),
                                    false))
                return;
            // A number in use ends this attempt. The next free one is put in the field and given
            // the focus, so the user sees the changed number and starts the run again.
            if (FacturaViva(ano, serie, numero)) {
                MostrarAviso(QStringLiteral("La factura ya existe"), QString());
                Factura->SetValor(SiguienteNumeroDocumento(19, ano, serie));
                Factura->Foco();
                return;
            }
            // These members outlive a run, so they are cleared first; otherwise a series without
            // retention would inherit that of the series invoiced before it. A missing series row,
            // or a TIPRET of zero, leaves both at zero.
            TipoRetGen = 0;
            PorRetGen = 0;
            ValoresFila s;
            if (LeerFila(AbrirTablaFichero(15), {"TIPRET", "PORRET"}, {"COD"}, {serie}, s) && EnteroDe(s["TIPRET"]) != 0) {
                TipoRetGen = EnteroDe(s["TIPRET"]);
                PorRetGen = RealDe(s["PORRET"]);
            }
            GenerarFacturaCliente();
            Barra1->NuevoMaestro(false);
            InicializarPantalla();
        }
    } catch (const db::ErrorBD& e) {
        // An error thrown while notes are being read or the invoice is being written skips the
        // CerrarMensaje of that step, so the progress message is closed here before the notice
        // appears.
        CerrarMensaje();
        MostrarAviso(QStringLiteral("Error al generar la factura"), e.Mensaje());
    }
}

// Expects TipoRetGen and PorRetGen to be set already for the series on screen, as Barra1Funcion
// does just before the call. The ticked rows are collected again from the list, this time as keys
// only, and sorted by year, series and number.
void TF33::GenerarFacturaCliente() {
    const int ano = AnoAux->Valor().toInt(), numero = Factura->Valor().toInt();
    const QString serie = SerieFacturaAux->Valor().toString().trimmed();
    std::vector<ClaveAlbaran> notas;
    for (Fichero85->First(); !Fichero85->Eof(); Fichero85->Next())
        if (Fichero85->Valor("INCLU").toString() == QLatin1String("*"))
            notas.push_back({Fichero85->Valor("ANO").toInt(), Fichero85->Valor("SER").toString().trimmed(),
                             Fichero85->Valor("COD").toInt()});
    std::stable_sort(notas.begin(), notas.end(), [](const ClaveAlbaran& a, const ClaveAlbaran& b) {
        return std::tie(a.Ano, a.Serie, a.Codigo) < std::tie(b.Ano, b.Serie, b.Codigo);
    });
    // The removed invoice on the number keeps its accounting link; it is
    // replaced only inside the writer's transaction, once a note is taken.
    ValoresFila borrada;
    // Only a row marked "*" in BOR counts as a removed invoice. With no such row the accounting
    // link is taken as zero.
    const bool hayBorrada =
        LeerFila(AbrirTablaFichero(19), {"BOR", "DOCCON"}, {"ANO", "SER", "COD"}, {ano, serie, numero}, borrada) &&
        TextoDe(borrada["BOR"]) == QLatin1String("*");
    const int docCon = hayBorrada ? EnteroDe(borrada["DOCCON"]) : 0;

    // A note held back, invoiced or gone since it was listed is left out.
    const TablaFichero alb = AbrirTablaFichero(17);
    std::vector<ClaveAlbaran> aceptadas;
    int obra = 0;
    // Each note is read again from its file, because the list shows it as it was when it was
    // loaded. An empty motivo means the note is accepted; otherwise the first reason that applies
    // is shown and the loop goes on with the next note.
    for (const ClaveAlbaran& n : notas) {
        ValoresFila a;
        QString motivo;
        if (!LeerFila(alb, {"BLOCK", "RETE", "OBR"}, {"ANO", "SER", "COD"}, {n.Ano, n.Serie, n.Codigo}, a))
            motivo = QString::fromUtf8("No se encuentra el albarán");
        else if (TextoDe(a["BLOCK"]) == QLatin1String("*"))
            motivo = QStringLiteral("Ha sido facturado desde otro terminal");
        else if (TextoDe(a["RETE"]) == QLatin1String("*"))
            motivo = QStringLiteral("Ha sido fetendido desde otro terminal");
        if (!motivo.isEmpty()) {
            MostrarAviso(NombreAlbaran(n), motivo);
            continue;
        }
        // The site comes from the first accepted note, not the first ticked one. If 2024.A.1 is
        // refused and 2024.A.2 has site 7, the invoice gets site 7.
        if (aceptadas.empty()) obra = EnteroDe(a["OBR"]);
        aceptadas.push_back(n);
    }
    ListasFacturacion listas;
    bool escrita = false;
    if (!aceptadas.empty()) {
        DatosFacturaGrupo d = DatosSerieFacturacion(ano, serie, numero, FechaFactura->Valor().toInt(), obra);
        d.TipoRetGen = TipoRetGen;
        d.PorRetGen = PorRetGen;
        AbrirMensaje(QStringLiteral("Generando facturas..."), false);
        escrita = EscribirFacturaGrupo(d, aceptadas, listas);
        CerrarMensaje();
    }
    if (!escrita) {
        // Nothing taken: a removed invoice stays as it was.
        if (docCon != 0) {
            Factura->SetValor(SiguienteNumeroDocumento(19, ano, serie));
            MostrarAviso(QStringLiteral("No se ha generado ninguna factura"), QString());
        }
        return;
    }
    // The writer fills listas as it works, so these lists mean something only after it has
    // reported success.
    if (!listas.FacComprobarIVA.empty())
        MostrarAviso(QStringLiteral("Conpruebe que el tipo de I.V.A. aplicado "),
                     QString::fromUtf8("es válido en la fecha de la factura"));
    if (Confirmar(QString::fromUtf8("¿Desea imprimir la factura?"), QString(), true))
        ImprimirFacturaGenerada(ano, serie, numero);
    OfrecerFacturaeEmitidas(ano, serie, listas.FacEGenerar);
    Factura->SetValor(SiguienteNumeroDocumento(19, ano, serie));
}

// Looks up the print model and number of copies of the series; without a model nothing is printed.
// The copies are then adjusted for the customer on screen, so this must run before
// InicializarPantalla sets the customer to zero.
void TF33::ImprimirFacturaGenerada(int Ano, const QString& Serie, int Codigo) {
    int modelo = 0, copias = 0;
    if (!ModeloFacturacion(Serie, modelo, copias)) return;
    ImprimirFactura(Ano, Serie, Codigo, modelo, CopiasCliente(Cliente->Valor().toInt(), copias), report::Salida::Impresora);
}

}  // namespace vkt
