/*
 * Lists group receipts together with the receipts they replaced, filtered by due date, customer,
 * series and payment method. The constructor sets up the columns of one TInforme that is reused
 * between runs. Listar copies the filters from the fields, has LeerAgrupaciones fill a temporary
 * table, builds the heading lines and passes the table on for output. The members siExcel and
 * NoSeguir hold the state of the latest run.
 */
#include "banking/TF98.h"

#include <QGroupBox>

#include "banking/Agrupacion.h"
#include "controls/Entrada.h"
#include "data/FechasHoras.h"
#include "data/TablasMemoria.h"
#include "masters/ListadosArticulos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/FilasVentana.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"

namespace vkt {

const std::vector<CampoFormulario>& TF98::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"FechaInicial", "", 1, -2, TeFechaCalendar, Fecha, 0, "Fecha Vto"}.EnPunto(10, 22, 80, 80),
        C{"FechaFinal", "", 1, -2, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(206, 22, 80, 20),
        C{"Cliente", "", 1, -2, TeEdit, Entero, 10, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 47, 0, 80)
            .ConSalida(260),
        C{"Serie", "", 1, -2, TeEdit, Texto, 5, "Serie", 0, true, {15}}.EnPunto(10, 72, 0, 80).Con(McMayusculas),
        C{"FPago", "", 1, -2, TeEdit, Entero, 3, "Forma Pago", 0, false, {6}}.EnPunto(10, 97, 0, 80).ConSalida(260),
    };
    return t;
}

TF98::TF98(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F98"));
    setWindowTitle(QStringLiteral("Informe de Agrupaciones de Recibos"));
    setFixedSize(520, 180);
    Barra1 = CrearBarraListado(this, 520, "Visualizar informe", "Imprimir informe");
    auto* acotaciones = new QGroupBox(QStringLiteral("Acotaciones"), this);
    acotaciones->setFixedSize(512, 130);
    ApilarFilas(this, {{0, {Barra1}}, {5, {acotaciones}, 4}});
    Controles = CrearCampos(this, nullptr, Campos(), {acotaciones});
    Controles.Exigir({"FechaInicial", "FechaFinal", "Cliente", "Serie", "FPago"});
    Controles["FechaInicial"]->setToolTip(QStringLiteral("Fecha Inicial Vencimiento"));
    Controles["FechaFinal"]->setToolTip(QStringLiteral("Fecha Final Vencimiento"));
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    Informe1 = std::make_unique<TInforme>();
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Informe de Agrupaciones de Recibos");
    // Fields ending in DET belong to the individual receipts, while REC, PAG, FVTO and TOT belong
    // to the group receipt above them. The {4} names must match the memory table's specification.
    Informe1->Cabecera = {
        QStringLiteral("{1}1{3}1{4}CLI{5}Cliente{7}1{9}2{13}10{14}NOM{31}50"),
        QStringLiteral("{1}1{4}REC{5}Recibo{7}1{9}1{21}1"),
        QStringLiteral("{1}1{4}PAG{5}Forma Pago{7}390{8}99{9}2{13}6{14}NOM{21}0{32}*"),
        QStringLiteral("{1}1{4}FVTO{5}Fecha Vencimiento{7}830{9}4{21}0"),
        QStringLiteral("{1}1{4}TOT{5}Importe{7}940{9}14{21}0"),
        QString::fromUtf8("{1}1{4}ANODET{5}Año{7}1{9}2"),
        QStringLiteral("{1}1{4}SERDET{5}Serie{7}50{9}1"),
        QStringLiteral("{1}1{4}FACDET{5}Factura{7}140{9}2"),
        QStringLiteral("{1}1{4}FFAC{5}Fecha{7}220{9}4"),
        QStringLiteral("{1}1{4}RECDET{5}Recibo{7}320{9}2"),
        QStringLiteral("{1}1{4}PAGDET{5}Forma Pago{7}390{8}99{9}2{13}6{14}NOM{32}*{33}*"),
        QStringLiteral("{1}1{4}FECDET{5}Fec.Venc.{7}830{9}4"),
        QStringLiteral("{1}1{4}IMPDET{5}Importe{7}940{9}14"),
    };
}

// TInforme is complete here and not in the header, as the destructor of the unique_ptr requires.
TF98::~TF98() = default;

// Codes 1 to 5 choose an output, which SalidaListado translates; other codes are ignored.
void TF98::Barra1Funcion(int Funcion) {
    if (Funcion >= 1 && Funcion <= 5) Listar(report::SalidaListado(Funcion));
}

// Returns false when the reading is stopped or the database fails; otherwise the result is that of
// ListarInforme. The table is local, so a run starts from a fresh one and nothing is carried over
// from the run before.
bool TF98::Listar(report::Salida Salida) {
    siExcel = Salida == report::Salida::Hoja;
    // Reset because the member keeps its value between runs. After a database error it is still
    // false, which sets that case apart from a reading that was stopped.
    NoSeguir = false;
    std::unique_ptr<db::TTablaMemoria> FicTemp =
        CrearTablaMemoria(QStringLiteral("FicTemp_P98"), QString::fromLatin1(kEspecificacionInformeAgrupaciones));
    FicTemp->Open();
    SeleccionAgrupaciones s;
    s.FechaInicial = Controles["FechaInicial"]->Vf();
    s.FechaFinal = Controles["FechaFinal"]->Vf();
    s.Cliente = Controles["Cliente"]->Ve();
    // Trimmed so that a series typed as blanks counts as empty and adds no heading line.
    s.Serie = Controles["Serie"]->Text().trimmed();
    s.FormaPago = Controles["FPago"]->Ve();
    TInforme& inf = *Informe1;
    try {
        AbrirMensaje(QStringLiteral("Procesando datos...."), true);
        // The reader reports whether to go on, and the flag stores the opposite. Its progress
        // callback returns the answer of the message window.
        NoSeguir = !LeerAgrupaciones(*FicTemp, s, [](const QString& l) { return ActualizarMensaje(l); });
        CerrarMensaje();
        if (NoSeguir) return false;
        inf.Inicializar();
        inf.Titulo = QStringLiteral("Informe de Agrupaciones de Recibos");
        if (s.FechaInicial != 0) inf.Linea1 = QStringLiteral("Vencimiento De ") + FechaTexto(s.FechaInicial) + ' ';
        if (s.FechaFinal != 0) {
            // The word "Vencimiento" must appear once, whichever dates are given. With both, the
            // first date has already written it and this step adds "A" and the last date; with the
            // last date alone, Linea1 is still empty and the word is put in here.
            if (inf.Linea1.isEmpty()) inf.Linea1 = QStringLiteral("Vencimiento ");
            inf.Linea1 += QStringLiteral("A ") + FechaTexto(s.FechaFinal);
        }
        if (s.Cliente != 0) inf.Linea2 = LineaCodigoNombre("Cliente: ", 10, {s.Cliente}, true);
        if (!s.Serie.isEmpty()) inf.Linea3 = LineaCodigoNombre("Serie: ", 15, {s.Serie}, true);
        if (s.FormaPago != 0) inf.Linea4 = LineaCodigoNombre("Forma Pago: ", 6, {s.FormaPago}, true);
        // Labels go on the customer and group receipt cells when the report is laid out as pages;
        // for a spreadsheet the values stay bare.
        inf.OnListaLinea = [this](report::TCelda& c, QString& v) {
            if (siExcel) return;
            if (c.Tag == 1) v = QStringLiteral("Cliente: ") + v;
            else if (c.Tag == 2) v = QStringLiteral("Recibo Agrupado: ") + v;
        };
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return false;
    }
    // Sorting by customer and then by group receipt keeps the replaced receipts under their group;
    // year, series, invoice and receipt number order them within it.
    return ListarInforme(inf, Salida, QStringLiteral("CLI,REC,ANODET,SERDET,FACDET,RECDET"), FicTemp.get());
}

}  // namespace vkt
