/*
 * Asks for a date range and a customer, and lists the matching settlement receipts through one
 * TInforme. The constructor defines the report's columns once; a bar button then reaches Listar,
 * which fills a temporary memory table, writes the selection into the heading lines and sends the
 * table to the chosen output. siExcel is set at the start of a run and read later by the cell
 * callback.
 */
#include "banking/TF97.h"

#include <QGroupBox>

#include "banking/Liquidacion.h"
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

const std::vector<CampoFormulario>& TF97::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"FechaInicial", "", 1, -2, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 80, 70),
        C{"FechaFinal", "", 1, -2, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(196, 22, 80, 20),
        C{"Cliente", "CLI", 1, -2, TeEdit, Entero, 10, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 47, 0, 70)
            .ConSalida(260),
    };
    return t;
}

TF97::TF97(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F97"));
    setWindowTitle(QStringLiteral("Informe de Liquidaciones de clientes"));
    setFixedSize(520, 130);
    Barra1 = CrearBarraListado(this, 520, "Visualizar informe", "Imprimir informe");
    auto* acotaciones = new QGroupBox(QStringLiteral("Acotaciones"), this);
    acotaciones->setFixedSize(512, 80);
    ApilarFilas(this, {{0, {Barra1}}, {5, {acotaciones}, 4}});
    Controles = CrearCampos(this, nullptr, Campos(), {acotaciones});
    Controles.Exigir({"FechaInicial", "FechaFinal", "Cliente"});
    Controles["FechaInicial"]->setToolTip(QStringLiteral("Fecha Inicial"));
    Controles["FechaFinal"]->setToolTip(QStringLiteral("Fecha Final"));
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    Informe1 = std::make_unique<TInforme>();
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Informe de Liquidaciones de Clientes");
    // The {4} entry of a column names a field of the memory table and {5} gives its title.
    // Renaming a field in the table's specification means changing it here and in the order list
    // that Listar passes.
    Informe1->Cabecera = {
        QStringLiteral("{1}1{3}1{4}CLI{5}Cliente{7}1{9}2{13}10{14}NOM{31}50{32}*"),
        QString::fromUtf8("{1}1{4}LIQ{5}Liquidación{7}1{9}1{21}1"),
        QStringLiteral("{1}1{4}FECLIQ{5}Fecha{7}260{9}4{21}0"),
        QStringLiteral("{1}1{4}ANT{5}Ant{7}1{9}5"),
        QString::fromUtf8("{1}1{4}ANO{5}Año{7}40{9}2"),
        QStringLiteral("{1}1{4}SER{5}Serie{7}90{9}1"),
        QStringLiteral("{1}1{4}FAC{5}Factura{7}180{8}99{9}2"),
        QStringLiteral("{1}1{4}FFAC{5}Fecha{7}260{9}4"),
        QStringLiteral("{1}1{4}REC{5}Recibo{7}360{8}99{9}2"),
        QStringLiteral("{1}1{4}PAG{5}Forma Pago{7}430{8}99{9}2{13}6{14}NOM{32}*"),
        QStringLiteral("{1}1{4}FVTO{5}Fec.Venc.{7}740{9}4"),
        QStringLiteral("{1}1{4}TOT{5}Tot.Original{7}830{8}99{9}14"),
        QStringLiteral("{1}1{4}IMP{5}Nuevo Imp.{7}940{8}99{9}14"),
    };
}

// Defined here because the header just forward-declares TInforme, and destroying the unique_ptr
// needs the complete type.
TF97::~TF97() = default;

void TF97::Barra1Funcion(int Funcion) {
    if (Funcion >= 1 && Funcion <= 5) Listar(report::SalidaListado(Funcion));
}

// The memory table belongs to this call: it stays alive while ListarInforme uses the raw pointer
// and is released on every return. A cancelled reading and a database error both give false.
bool TF97::Listar(report::Salida Salida) {
    siExcel = Salida == report::Salida::Hoja;
    std::unique_ptr<db::TTablaMemoria> FicTemp =
        CrearTablaMemoria(QStringLiteral("FicTemp_P97"), QString::fromLatin1(kEspecificacionInformeLiquidaciones));
    FicTemp->Open();
    SeleccionLiquidaciones s;
    s.FechaInicial = Controles["FechaInicial"]->Vf();
    s.FechaFinal = Controles["FechaFinal"]->Vf();
    s.Cliente = Controles["Cliente"]->Ve();
    TInforme& inf = *Informe1;
    try {
        AbrirMensaje(QStringLiteral("Procesando datos...."), true);
        // The callback hands the result of ActualizarMensaje back to the reader, which is how a
        // reading can be stopped halfway. The message window is closed before that result is
        // tested, so stopping doesn't leave it open.
        const bool seguir = LeerLiquidaciones(*FicTemp, s, [](const QString& l) { return ActualizarMensaje(l); });
        CerrarMensaje();
        if (!seguir) return false;
        inf.Inicializar();
        inf.Titulo = QStringLiteral("Informe de Liquidaciones de Clientes");
        // The headings are written after Inicializar because the final date is appended to
        // whatever Linea1 holds by then. With both dates the line reads "De", the first date, "A",
        // the last date. A filter left at 0 adds no text.
        if (s.FechaInicial != 0) inf.Linea1 = QStringLiteral("De ") + FechaTexto(s.FechaInicial) + ' ';
        if (s.FechaFinal != 0) inf.Linea1 += QStringLiteral("A ") + FechaTexto(s.FechaFinal);
        if (s.Cliente != 0) inf.Linea2 = LineaCodigoNombre("Cliente: ", 10, {s.Cliente}, true);
        inf.OnListaLinea = [this](report::TCelda& c, QString& v) {
            // A spreadsheet gets the bare values; the other outputs get a label before the
            // customer, settlement and date. The flag is a member because this callback runs while
            // the report is being listed.
            if (siExcel) return;
            if (c.Tag == 1) v = QStringLiteral("Cliente: ") + v;
            else if (c.Tag == 2) v = QString::fromUtf8("Liquidación: ") + v;
            else if (c.Tag == 3) v = QStringLiteral("Fecha: ") + v;
        };
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return false;
    }
    // CLI and LIQ come first in the order, so the receipts of a settlement stay together under
    // their customer.
    return ListarInforme(inf, Salida, QStringLiteral("CLI,LIQ,ANO,SER,FAC,REC"), FicTemp.get());
}

}  // namespace vkt
