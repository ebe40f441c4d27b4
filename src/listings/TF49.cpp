/*
 * Builds a two-level entry form for expenses: a header bar keyed by the date and a lines bar keyed
 * by a hidden date plus the expense type, with a grid for the lines. The constructor creates the
 * frame first, then the fields, and then ties both to the bars, since each step uses objects made
 * by the one before. Informe1 is built once there and used again by Barra1Funcion, which the
 * header bar calls through OnFuncion.
 */
#include "listings/TF49.h"

#include <QDate>
#include <QGridLayout>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "platform/db/DataSet.h"
#include "platform/report/Bandas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

constexpr int kCabecera = -1, kLineas = 0;

const BotonesBarra kBotonesDia{1, 2, 0, 3,
                               {{1, "Diskette", "Grabar registro"},
                                {2, "Borrado", "Borrar registro"},
                                {3, "Nuevo", "Insertar nuevo registro"},
                                {5, "Pantalla", "Visualizar Listado"},
                                {6, "Listado", "Imprimir Listado"}}};
const BotonesBarra kBotonesLineas{0, 2, 0, 3, {{2, "Borrado", "Borrar registro"}, {3, "Nuevo", "Insertar nuevo registro"}}};

}  // namespace

const std::vector<CampoFormulario>& TF49::Campos() {
    using C = CampoFormulario;
    // FechaDetalle holds the line's own date, the first part of its key; it is hidden and
    // disabled, so the user does not type it.
    static const std::vector<C> t{
        C{"Fecha", "FEC", 1, kCabecera, TeFechaCalendar, TEntradaTipo::Fecha, 0, "Fecha", 1, true}.En(0, 8, 0, 60),
        C{"FechaDetalle", "FEC", 2, kLineas, TeEdit, TEntradaTipo::Fecha, 0, "", 1}.Con(McOculto | McDesactivado),
        C{"TipoGasto", "GAS", 2, kLineas, TeEdit, Entero, 5, "Tipo de Gasto", 2, true, {49, "NOM", "COD(70),NOM(300)"}}
            .En(0, 48, 0, 100),
        C{"Importe", "IMP", 2, kLineas, TeEdit, Importe, 0, "Importe"}.En(1, 48, 100, 100),
    };
    return t;
}

TF49::TF49(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F49"));
    setWindowTitle(QString::fromUtf8("Introducción de Gastos"));
    resize(620, 520);
    const MarcoDocumento m = CrearMarcoDocumento(
        this, 51, 50, {{"GAS", "Código", 70}, {"GAS", "Tipo de Gasto", 300}, {"IMP", "Importe", 100}});
    Barra1 = m.Cabecera, Barra2 = m.Lineas, Tabla1 = m.Tabla;
    // The expense type's name beside its code, the amount as money.
    Tabla1->Columnas = QStringLiteral("1,C(49-NOM),2,M1");
    Tabla1->SetLineas(10);
    Controles = CrearCampos(m.PanelPrincipal, m.Cuaderno, Campos());
    Controles.Exigir({"Fecha", "FechaDetalle", "TipoGasto", "Importe"});
    Controles["Fecha"]->setToolTip(QStringLiteral("Fecha de Gasto"));
    // The expense types listed by their name.
    Controles.Consulta("TipoGasto")->ColumnaOrden = 1;
    Controles["Fecha"]->TipodeBarra = Maestro;
    for (const char* n : {"FechaDetalle", "TipoGasto", "Importe"}) Controles[n]->TipodeBarra = Detalle;
    Barra1->Botones = LineasBotones(kBotonesDia);
    Barra2->Botones = LineasBotones(kBotonesLineas);
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);
    // The number is the field's place in the bar's key: the date alone identifies a day, while a
    // line needs the date and the expense type, in that order.
    Barra1->SetCampoClave(1, Controles["Fecha"]);
    Barra1->CampoFoco = Controles["TipoGasto"];
    Barra2->SetCampoClave(1, Controles["FechaDetalle"]);
    Barra2->SetCampoClave(2, Controles["TipoGasto"]);
    Barra2->CampoFoco = Controles["Importe"];
    // Enter on the amount stores the line and opens the next one.
    Controles["Importe"]->UltimoDetalle = true;
    // A day's line is keyed by the expense type typed, never by a number proposed.
    Barra2->Ultimo = false;
    // The lines' bar down the page's left edge, the grid beside it under
    // the line's fields.
    Barra2->setFixedSize(39, 110);
    Tabla1->setFixedSize(540, 260);
    auto* capa = new QGridLayout(m.Detalle);
    capa->setContentsMargins(4, 4, 0, 0);
    capa->setHorizontalSpacing(5);
    capa->setVerticalSpacing(0);
    capa->setRowMinimumHeight(0, 56);
    capa->addWidget(Barra2, 0, 0, 2, 1, Qt::AlignTop);
    capa->addWidget(Tabla1, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    capa->setRowStretch(2, 1);
    capa->setColumnStretch(2, 1);
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    m.PanelPrincipal->setFixedHeight(40);
    if (const int h = AlturaVentana(1, 0); h > 0) resize(width(), h);

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = 50;
    Informe1->Cabecera = QStringList{QString::fromUtf8("{1}1{3}1{4}FEC{5}Fecha{7}1{8}99{9}4"),
                                     QStringLiteral("{1}1{4}GAS{5}Tipo de Gasto{7}60{9}2{13}49{14}NOM"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}700{8}99{9}14{16}*{25}*")};
}

// Defined here, where TInforme is a complete type, because the header only declares it and
// unique_ptr needs the full type to delete it.
TF49::~TF49() = default;

void TF49::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // A form can be shown more than once; only the first showing moves the focus to the date.
    if (PrimerPaso) return;
    PrimerPaso = true;
    Controles["Fecha"]->Foco();
}

void TF49::Barra1Funcion(int Funcion) {
    // Other function numbers of the bar end here without touching the report.
    if (Funcion != 5 && Funcion != 6) return;
    TInforme& inf = *Informe1;
    // The same report object serves each request, so it is initialised before this request's
    // handler, filter and title go in.
    inf.Inicializar();
    // The date column carries its caption in its group's heading.
    inf.OnListaLinea = [](report::TCelda& c, QString& texto) {
        if (c.Tag == 1) texto = QStringLiteral("Fecha: ") + texto;
    };
    const int dia = Controles["Fecha"]->Valor().toInt();
    if (dia > 0) {
        inf.Filtrado << QStringLiteral("FEC=%1").arg(dia);
        // The date is a number of the form yyyymmdd: 20240315 gives year 2024, then 202403 % 100 =
        // 3, then day 15, shown as 15/03/2024.
        const QDate d(dia / 10000, dia / 100 % 100, dia % 100);
        inf.Titulo = QString::fromUtf8("Listado de Gastos del Día: ") + d.toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        inf.Titulo = QStringLiteral("Listado de Gastos");
    }
    inf.Nombre = inf.Titulo;
    try {
        // Function 5 becomes destination 1, the screen, and 6 becomes 2, the printer. Sorting by
        // date first keeps a day's lines together under its heading.
        inf.Listar(Funcion == 5 ? 1 : 2, QStringLiteral("FEC,GAS"));
    } catch (const db::ErrorBD& e) {
        // A database error ends as a notice here and does not leave the bar's handler; other
        // exceptions pass through.
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

}  // namespace vkt
