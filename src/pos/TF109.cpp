/*
 * Closes a shop's till for a day, or simulates it, on top of the shared closing form.
 * GenerarCierre gathers the screen values and hands them with the FicSimulacion table to
 * CalcularCierreCaja. The simulation's report and ticket read their lines from that table, so the
 * computation has to run before them. The ticket of a stored closing ignores the table and reads
 * data files 412 and 413 instead.
 */
#include "pos/TF109.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <map>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/FicheroImpresion.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "pos/CamposCierre.h"
#include "pos/CierreCaja.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Separates the conditions of a query filter: shop 3 and date 20310307 become TIE=3 and
// FEC=20310307 with this character between them.
const QChar kSep(0x00FF);

QString Ent(long long x) { return QString::number(x); }
QString Juntar(const QStringList& v) { return v.join(kSep); }

}  // namespace

const std::vector<CampoFormulario>& TF109::Campos() {
    using C = CampoFormulario;
    // The lambda runs once, on the first call, so a list assembled from shared helpers can still
    // be a constant. The helpers append to v, so the order of the calls is the order of the
    // fields.
    static const std::vector<CampoFormulario> t = [] {
        // Left: the closing, then the bounds and the details of the report
        // (not stored: no bar clears them when it reads or starts a
        // closing); right: the count of the drawer.
        std::vector<CampoFormulario> v;
        FilasCabeceraCierre(v);
        v.insert(v.end(), {
            C{"EtiAcotaciones", "", 0, 0, TeEtiqueta, Texto, 0, "Acotaciones"}.En(6, 8, 200).EnGrupo("GrupoAcotaciones"),
            C{"FechaAcotacionIni", "", 0, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.En(7, 16, 90, 100).EnGrupo("GrupoAcotaciones").EnBloqueFoco(kBloqueFocoDetallesCierre),
            C{"FechaAcotacionFin", "", 0, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.En(8, 16, 90, 100).EnGrupo("GrupoAcotaciones").EnBloqueFoco(kBloqueFocoDetallesCierre),
            C{"EtiDetallar", "", 0, 0, TeEtiqueta, Texto, 0, "Detallar"}.En(10, 8, 200).EnGrupo("GrupoDetallar"),
        });
        FilasDetallesCierre(v, 11, "GrupoDetallar");
        FilasRecuentoCierre(v);
        return v;
    }();
    return t;
}

// Campos() is static and can therefore be called before the base exists; the base has Controles
// ready when this body starts.
TF109::TF109(QWidget* padre) : TFormularioCierreCaja(Campos(), padre) {
    Controles.Exigir({"FechaAcotacionIni", "FechaAcotacionFin"});
    // The position gives the note's value: E1 counts 500s, E4 counts 50s and E7 counts 5s. The
    // coins follow in E8 and E9.
    static const int kBilletes[7] = {500, 200, 100, 50, 20, 10, 5};
    for (int i = 0; i < 7; ++i)
        Controles["E" + Ent(i + 1)]->setToolTip(QString::fromUtf8("Billetes de %1 €.").arg(kBilletes[i]));
    Controles["E8"]->setToolTip(QString::fromUtf8("Monedas de 2 €."));
    Controles["E9"]->setToolTip(QString::fromUtf8("Monedas de 1 €."));

    // The reports and the ticket query name these columns without their prefix, as in TEXTO for
    // S100_TEXTO. Renaming one means changing the headings below and the query in
    // ImprimirCierreTicket as well.
    FicSimulacion = CrearTablaMemoria(QStringLiteral("FicSimulacion_109"),
                                      QStringLiteral("I_LIN*,S100_TEXTO,R_IMP,R_IMP2,I_NUM"));
    FicSimulacion->Open();
    Informe1->Cabecera = QStringList{QStringLiteral("{1}1{4}LIN{5}Codigo{7}5000{9}2"), QStringLiteral("{1}1{4}TEXTO{7}5{9}1"),
                                     QStringLiteral("{1}1{4}IMP2{7}340{8}99{9}14"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}450{8}99{9}14"),
                                     QStringLiteral("{1}1{4}NUM{5}Ventas.{7}650{8}99{9}2")};
    // This layout also has a FEC column, which the simulation table lacks.
    Informe2->Cabecera = QStringList{QStringLiteral("{1}1{4}FEC{5}Fecha{7}2000{9}2"), QStringLiteral("{1}1{4}LIN{5}Linea{7}2000{9}2"),
                                     QStringLiteral("{1}1{4}TEXTO{7}1{9}1"), QStringLiteral("{1}1{4}IMP2{7}300{8}99{9}14"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}400{8}99{9}14"),
                                     QStringLiteral("{1}1{4}NUM{5}Ventas{7}550{8}99{9}2")};
}

TF109::~TF109() = default;

// The tests run from left to right, so the question appears only when the maximum is 0 and
// application 8 is present. A maximum of 400 passes at once, and so does 0 without that
// application; otherwise the user's answer decides.
bool TF109::ComprobarAgrupacion() {
    TAplicacion* app = ObtenerAplicacion();
    const bool contabilidad = app && app->ExisteAplicacion[8];
    return ParametrosActual().ImporteMaximoAgrupacion != 0 || !contabilidad ||
           ui::Avisos().Confirmar(
               QString::fromUtf8("No se ha indicado en parámetros un importe máximo de agrupación de Facturas Simplificadas"),
               QString::fromUtf8("¿Desea continuar? (la contabilización sera un asiento por tiquet)"), false);
}

QString TF109::ContrasenaCierre() const { return ParametrosActual().ContrasenaCierre; }

double TF109::ImporteLimite() const {
    TAplicacion* app = ObtenerAplicacion();
    return LimiteAgrupacion(ParametrosActual().ImporteMaximoAgrupacion, app && app->ExisteAplicacion[8]);
}

// ---------------------------------------------------------------------------
// The closing computation

void TF109::GenerarCierre(bool Simulacion) {
    // The shared form knows nothing of the two date bounds, which exist only in this window, so
    // they are added afterwards. A bound left empty arrives as 0.
    DatosCierre d = DatosDePantalla(Simulacion);
    d.Desde = Controles["FechaAcotacionIni"]->Valor().toInt();
    d.Hasta = Controles["FechaAcotacionFin"]->Valor().toInt();
    CalcularCierreCaja(d, FicSimulacion.get());
}

// ---------------------------------------------------------------------------
// Printouts

void TF109::ListarSimulacion(int Funcion) {
    Informe1->Inicializar();
    Informe1->Titulo = Informe1->Nombre =
        QStringLiteral("Simulacion de Cierre de Caja: ") + FechaTexto(Controles["Fecha"]->Valor().toInt());
    // The report borrows the table, which stays owned by this window.
    Informe1->FicheroDataSet = FicSimulacion.get();
    Informe1->Listar(SalidaCierre(Funcion), QStringLiteral("LIN"));
}

void TF109::ImprimirCierreTicket(bool Simulacion) {
    if (ImprimiendoTicket) return;  // one print at a time
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    struct Linea {
        QString Texto;
        double Importe = 0;
        int Numero = 0;
    };
    // The rows are shared with the line callback below, and the header callback copies its values.
    // Neither refers to locals of this method, so they stay valid if blocks are printed after it
    // returns.
    auto filas = std::make_shared<std::vector<Linea>>();
    QString observaciones;
    if (Simulacion) {
        auto q = AbrirConsultaMemoria(*FicSimulacion, QStringLiteral("LIN"), QStringLiteral("TEXTO,IMP,NUM"), QString());
        // Testing q on each turn makes a query that could not be opened count as one without rows.
        for (; q && !q->Eof(); q->Next())
            filas->push_back({q->Valor(QStringLiteral("TEXTO")).toString(), q->Valor(QStringLiteral("IMP")).toDouble(),
                              q->Valor(QStringLiteral("NUM")).toInt()});
        observaciones = Controles["Observaciones"]->Text().trimmed();
    } else {
        // A stored closing prints the remarks saved with it, not those on screen, which may have
        // been edited since. If the record is missing, they stay empty.
        if (LeerRegistro2(412, tienda, fecha)) observaciones = campo::Txt(412, "OBS").trimmed();
        auto q = AbrirConsultaFichero(413, QStringLiteral("FEC,LIN"), QStringLiteral("TEXTO,IMP,NUM"),
                                      Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("FEC=") + Ent(fecha)}),
                                      ocCargarTodo);
        for (; q && !q->Eof(); q->Next())
            filas->push_back({q->Valor(QStringLiteral("TEXTO")).toString().trimmed(),
                              q->Valor(QStringLiteral("IMP")).toDouble(), q->Valor(QStringLiteral("NUM")).toInt()});
        // The rows are already copied, so the query need not stay open while the ticket prints.
        CerrarConsulta(q);
    }
    // Without rows, as when no simulation has been computed or the closing has no stored lines, no
    // ticket is sent, not even its heading.
    if (filas->empty()) return;

    TicketEnBloques t;
    t.Cabecera = [fecha, observaciones] {
        PonerTextoColumna(8, QStringLiteral("Cierre de caja: ") + FechaTexto(fecha));
        EscribirLineaTexto();
        PonerTextoColumna(6, QString(30, QLatin1Char('-')));
        EscribirLineaTexto();
        EscribirLineaTexto();
        if (!observaciones.isEmpty()) {
            PonerTextoColumna(0, observaciones);
            EscribirLineaTexto();
        }
        PonerTextoColumna(0, QString(31, QLatin1Char('-')));
        EscribirLineaTexto();
    };
    t.NumeroLineas = int(filas->size());
    // The number is used directly as an index, so it must run from 0 to NumeroLineas - 1.
    t.Linea = [filas](int i) {
        const Linea& l = (*filas)[size_t(i)];
        PonerTextoColumna(1, l.Texto);
        // Zero amounts and counts are left blank. A row with 120.50 and 3 prints its text and both
        // figures, while one with 0 and 0 prints the text alone, as a heading would.
        if (l.Importe != 0) PonerTextoColumnaAlineado(25, ImporteTexto(true, l.Importe), 10);
        if (l.Numero != 0) PonerTextoColumnaAlineado(36, Ent(l.Numero), 4);
        EscribirLineaTexto();
    };
    EnviarTicketCierre(t);
}

}  // namespace vkt
