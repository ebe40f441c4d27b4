/*
 * Builds the form for the document series and shows only the fields that apply to the type of the
 * series in hand. Disposicion and LimpiezaGrabacion decide, from their arguments alone, what is
 * visible and what a save clears; the handlers apply their answers to the controls. Reading,
 * saving or starting a record, or changing its type, leads to TipoSerieSalidaconCambio, which ends
 * in TipoFacturasSalidaconCambio. Hiding a field leaves its value alone: the clearing waits until
 * the bar is about to save, except for the invoice type, which the layout itself may set to 0.
 */
#include "masters/TF13.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTabWidget>

#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const BotonesBarra kBotonesSeries{1, 2, 4, 3,
                                  {{1, "Diskette", "Grabar registro"},
                                   {2, "Borrado", "Borrar registro"},
                                   {3, "Nuevo", "Insertar nuevo registro"},
                                   {4, "Listado", "Selección de listados"}}};

// The switches are copied when the form is built, so a parameter changed while it is open does not
// reach it. Without an application object Contabilidad stays false, which also hides the analytic
// fields and Modelo340.
ModulosSeries ModulosParametros() {
    const RParametrosActual& p = ParametrosActual();
    ModulosSeries m;
    const TAplicacion* app = ObtenerAplicacion();
    m.Contabilidad = app && app->ExisteAplicacion[8];  // the accounting application, slot 8
    m.Analitica = p.SiAnalitica;
    m.CobrosPorAlbaranes = p.SiCobrosPorAlbaranes;
    m.TPV = p.SiUtilizacionTPV;
    m.ImpresoPorSerie = p.SIImpresoPorSerie;
    m.CriterioCaja = p.SiCriteriodeCaja;
    m.ModeloImpreso = p.ModeloImpreso;
    return m;
}

// The fields panel under the grid, and the column beside them.
constexpr int kAltoPanel = 240, kAnchoLado = 330;

const char* const kContabilidad[] = {"DobleContabilidad", "BaseDatos", "SerieContable", "SubcuentaIngresos"};
const char* const kAnalitica[] = {"Grupo", "Subgrupo", "TablaReparto"};

}  // namespace

// The first name of each row is the key that Controles is asked for; the second is the column of
// data file 15. The list is built on the first call and shared by later ones.
const std::vector<CampoFormulario>& TF13::Campos() {
    using C = CampoFormulario;
    // CrearCampos receives Lado as the first of its extra panels, and -2 is the number that stands
    // for it.
    constexpr int kLado = -2;  // the column beside the grid
    static const std::vector<CampoFormulario> t = {
        C{"Codigo", "COD", 1, 0, TeEdit, Texto, 5, "Código", 1, true}.En(0, 8),
        C{"Nombre", "NOM", 1, 0, TeEdit, Texto, 30, "Nombre", 0, true}.En(1, 8),
        C{"TipoSerie", "TIP", 1, 0, TeOpciones, Entero, 0, "Tipo de Serie", 0, true}.En(2, 8),
        C{"AplicarIVA", "IVA", 1, 0, TeCheck, Texto, 1, "Aplicar I.V.A."}.En(3, 8),
        // The invoice type and the invoicing series share one place.
        C{"TipoFacturas", "TIPFAC", 1, 0, TeOpciones, Entero, 0, "Tipo de Facturas"}.En(4, 8),
        C{"SerieFacturacion", "SERFAC", 1, 0, TeEdit, Texto, 5, "Serie Facturación", 0, false, {15, "NOM", "COD(60),NOM(290)"}}
            .En(4, 8),
        C{"Modelo340", "MOD340", 1, 0, TeCheck, Texto, 1, "Operaciones Intracomunitarias Modelo 340"}.En(5, 8),
        C{"NoMembrete", "NOCAB", 1, 0, TeCheck, Texto, 1, "No Imprimir Membrete"}.En(6, 8),
        C{"ModeloImpreso", "MODIMP", 1, 0, TeEdit, Entero, 10, "Modelo impreso", 0, false, {124, "DES", "COD(80),DES(300)"}}
            .En(7, 8),
        C{"NoCriterioCaja", "NOCAJ", 1, 0, TeCheck, Texto, 1, "No aplicar criterio de caja a esta serie"}.En(8, 8),
        // Beside the grid, top to bottom: the withholding, the accounting
        // and the analytic panels, and the fixed observations.
        C{"TituloRetencion", "", 0, kLado, TeEtiqueta, Texto, 0, "Retención fija facturas emitidas"}.En(0, 8),
        C{"TipoRetencion", "TIPRET", 1, kLado, TeOpciones, Entero, 0, "Tipo"}.En(1, 8, 0, 110),
        C{"PorcentajeRetencion", "PORRET", 1, kLado, TeEdit, Numero, 10, "%"}.En(2, 8, 0, 110),
        C{"TituloContabilidad", "", 0, kLado, TeEtiqueta, Texto, 0, "Datos Contabilidad"}.En(3, 8),
        C{"DobleContabilidad", "DOB", 1, kLado, TeCheck, Texto, 1, " D"}.En(4, 8, 0, 110),
        C{"BaseDatos", "BD", 1, kLado, TeEdit, Texto, 6, "B. Datos"}.En(5, 8, 0, 110),
        C{"SerieContable", "SER", 1, kLado, TeEdit, Texto, 10, "Serie"}.En(6, 8, 0, 110),
        C{"SubcuentaIngresos", "CTA", 1, kLado, TeEdit, Texto, 10, "Subcuenta Ingresos"}.En(7, 8, 0, 110),
        C{"TituloAnalitica", "", 0, kLado, TeEtiqueta, Texto, 0, "Contabilidad Analitica"}.En(8, 8),
        C{"Grupo", "GRU", 1, kLado, TeEdit, Texto, 3, "Grupo"}.En(9, 8, 0, 110),
        C{"Subgrupo", "SUB", 1, kLado, TeEdit, Texto, 4, "Subgrupo"}.En(10, 8, 0, 110),
        C{"TablaReparto", "TABREP", 1, kLado, TeEdit, Texto, 5, "Tabla de Reparto"}.En(11, 8, 0, 110),
        C{"Observaciones", "OBS", 1, kLado, TeMemo, Texto, 0, "Observaciones Fijas en Facturas"}
            .En(12, 8, 310)
            .ConAlto(6)
            .Con(McTituloArriba),
    };
    return t;
}

// Starts from everything hidden, and each case switches on what it needs. Type 1 has the strictest
// rule: with Contabilidad and Analitica on but CobrosPorAlbaranes off, it hides the accounting
// fields and still shows the analytic ones.
DisposicionSerie TF13::Disposicion(int Tipo, const ModulosSeries& m) {
    DisposicionSerie d;
    switch (Tipo) {
    case 1:
        d.SerieFacturacion = true;
        d.TipoFacturasACero = true;
        d.Contabilidad = m.CobrosPorAlbaranes && m.Contabilidad;
        d.Analitica = m.Contabilidad && m.Analitica;
        break;
    // The one case that leaves TipoFacturasACero off: here the user picks the invoice type, and a
    // reset would wipe it whenever a record is read.
    case 2:
        d.TipoFacturas = true;
        d.Contabilidad = m.Contabilidad;
        d.SubcuentaIngresos = true;
        break;
    case 3:
        d.TipoFacturasACero = true;
        d.Contabilidad = m.Contabilidad;
        d.SubcuentaIngresos = true;
        break;
    default:
        d.TipoFacturasACero = true;
        break;
    }
    return d;
}

// The values follow the order of the members of Limpieza, so a change there has to be matched in
// each row. For type 2, invoice type 5 clears just the invoicing series, while invoice type 1
// clears the Modelo340 flag as well. An unknown type clears all five.
TF13::Limpieza TF13::LimpiezaGrabacion(int Tipo, int TipoFactura) {
    switch (Tipo) {
    case 1: return {false, true, false, true, true};
    case 2: return {true, false, false, false, TipoFactura != 2 && TipoFactura != 5};
    case 3: return {false, false, false, false, false};
    default: return {true, true, true, true, true};
    }
}

TF13::TF13(QWidget* padre) : TF13(ModulosParametros(), padre) {}

TF13::TF13(const ModulosSeries& m, QWidget* padre) : TFormulario(padre), Modulos(m) {
    setWindowTitle(QString::fromUtf8("Introducción Series"));
    // The wider form makes room for the printed model's column: 994 less the 330 of the side panel
    // leaves 664 for columns that add up to 630, and 773 leaves 443 for the 430 that remain
    // without it.
    resize(m.ImpresoPorSerie ? 994 : 773, 560);
    const DisposicionMaestro d = DisponerMaestro(this, 15, kBotonesSeries, kAltoPanel);
    Barra1 = d.Barra;
    auto* tabla = d.Tabla;
    Panel = d.Panel;
    // The grid and the fields under it on the left; the withholding,
    // accounting and analytic panels beside them, so that all of it shows
    // on a screen of 768 pixels and Tab goes down the left, then the right.
    Lado = new QWidget(this);
    Lado->setObjectName(QStringLiteral("PanelLateral"));
    Lado->setFixedWidth(kAnchoLado);
    // removeWidget takes the grid and the panel out of the layout without deleting them, so they
    // can be placed again in the nested one. Lado has a fixed width, so spare width goes to the
    // left side.
    if (auto* capa = qobject_cast<QVBoxLayout*>(layout())) {
        capa->removeWidget(tabla);
        capa->removeWidget(Panel);
        auto* izquierda = new QVBoxLayout;
        izquierda->addWidget(tabla, 1);
        izquierda->addWidget(Panel);
        auto* fila = new QHBoxLayout;
        fila->setContentsMargins(0, 0, 0, 0);
        fila->addLayout(izquierda, 1);
        fila->addWidget(Lado);
        capa->addLayout(fila, 1);
    }
    // The columns within the grid's width beside the side panel.
    struct Columna {
        const char* Campo;
        const char* Titulo;
        int Ancho;
    };
    // The first element names its type so that the braced rows after it convert to it. QByteArray
    // makes the comparison one of text; two plain pointers would be compared by address.
    for (const Columna& c : {Columna{"COD", "Código", 55}, {"NOM", "Nombre", 120}, {"TIP", "Tipo de Serie", 100},
                             {"TIPFAC", "Tipo de Factura", 110}, {"IVA", "I.V.A.", 45}, {"DES_124_MODIMP", "Modelo Impreso", 200}})
        if (m.ImpresoPorSerie || QByteArray(c.Campo) != "DES_124_MODIMP")
            tabla->AnadirColumna(c.Campo, QString::fromUtf8(c.Titulo), c.Ancho);
    Barra1->SetGrid(tabla);
    Controles = CrearCampos(nullptr, Panel, Campos(), {Lado});
    // The controls the handlers reach, checked while the form is built.
    Controles.Exigir({"Codigo", "Nombre", "TipoSerie", "NoMembrete", "ModeloImpreso", "NoCriterioCaja", "SerieFacturacion",
                      "TipoFacturas", "Grupo", "TablaReparto", "SubcuentaIngresos", "Modelo340", "TipoRetencion",
                      "PorcentajeRetencion", "DobleContabilidad", "BaseDatos", "SerieContable", "Subgrupo"});
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    for (const char* n : {"Codigo", "SerieFacturacion", "BaseDatos"}) Controles[n]->SetMayusculas(true);
    QStringList tipos{"Albaranes", "Facturas"};
    // The position in the list, counted from 1, is the type that Disposicion receives, so TPV has
    // to stay third.
    if (m.TPV) tipos << "TPV";
    Controles["TipoSerie"]->SetItems(tipos);
    Controles["TipoSerie"]->EntradaenCombo();
    // The invoice types come from the installation's option lists.
    Controles["TipoFacturas"]->TabladeOpciones = 4;
    Controles["TipoFacturas"]->EntradaenCombo();
    // Stays visible for models 5, 19 and from 100 up: 99 hides it, 100 does not. No handler here
    // sets it again.
    if (m.ModeloImpreso != 5 && m.ModeloImpreso != 19 && m.ModeloImpreso < 100) Controles["NoMembrete"]->hide();
    Controles["ModeloImpreso"]->setVisible(m.ImpresoPorSerie);
    Controles["NoCriterioCaja"]->setVisible(m.CriterioCaja);
    // Gives the form its layout before a record is read. It reaches most of the controls, so it
    // has to come after they are created and checked.
    TipoSerieSalidaconCambio();

    Barra1->OnDespuesdeLeer = [this](QObject*) { TipoSerieSalidaconCambio(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { TipoSerieSalidaconCambio(); };
    // A new series has no type yet, and these two fields share one spot, so both stay hidden until
    // a type is chosen.
    Barra1->OnNuevo = [this](QObject*) {
        Controles["SerieFacturacion"]->hide();
        Controles["TipoFacturas"]->hide();
    };
    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = 15;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Series");
    Informe1->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}1"), "{1}1{4}NOM{5}Nombre{7}100{9}1",
                                     "{1}1{4}IVA{5}Aplicar I.V.A.{7}500{9}5"};
    Barra1->OnFuncion = [this, tabla](QObject*, unsigned char f) {
        if (f == 3) TipoSerieSalidaconCambio();
        ListarSalidaBarra(*Informe1, f, tabla, QStringLiteral("COD"));
    };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool&) { Barra1AntesdeGrabar(); };
    Controles["TipoSerie"]->OnSalidaconCambio = [this](QObject*) { TipoSerieSalidaconCambio(); };
    Controles["TipoFacturas"]->OnSalidaconCambio = [this](QObject*) { TipoFacturasSalidaconCambio(); };
    Controles["SerieFacturacion"]->OnSalidaconCambio = [this](QObject*) { SerieFacturacionSalidaconCambio(); };
    Controles["Grupo"]->OnSalidaconCambio = [this](QObject*) { ExclusionAnalitica(Controles, true); };
    Controles["TablaReparto"]->OnSalidaconCambio = [this](QObject*) { ExclusionAnalitica(Controles, false); };
    // The income sub-account is completed silently: a failure leaves it as typed.
    Controles["SubcuentaIngresos"]->OnSalidaconCambio = [this](QObject*) {
        CompletarCuentaCampo(*Controles["SubcuentaIngresos"], QString());
    };
}

// Defined here, where TInforme is complete; the header only declares it, and unique_ptr needs the
// full type to delete it.
TF13::~TF13() = default;

void TF13::TipoSerieSalidaconCambio() {
    const DisposicionSerie d = Disposicion(Controles["TipoSerie"]->Ve(), Modulos);
    Controles["SerieFacturacion"]->setVisible(d.SerieFacturacion);
    Controles["TipoFacturas"]->setVisible(d.TipoFacturas);
    if (d.TipoFacturasACero) Controles["TipoFacturas"]->SetVe(0);
    for (const char* n : kContabilidad) Controles[n]->setVisible(d.Contabilidad);
    // Has to follow the loop above, which has just shown or hidden this field with its group: for
    // type 1 the group may be visible while the sub-account is not.
    Controles["SubcuentaIngresos"]->setVisible(d.Contabilidad && d.SubcuentaIngresos);
    Controles.Etiqueta("TituloContabilidad")->setVisible(d.Contabilidad);
    for (const char* n : kAnalitica) Controles[n]->setVisible(d.Analitica);
    Controles.Etiqueta("TituloAnalitica")->setVisible(d.Analitica);
    // Comes last because the reset above may have changed the invoice type. Going from type 2 with
    // invoice type 1 to type 3, the value becomes 0 and this call hides the withholding fields.
    TipoFacturasSalidaconCambio();
}

void TF13::TipoFacturasSalidaconCambio() {
    const int t = Controles["TipoFacturas"]->Ve();
    const bool retencion = t == 1;
    // Values 0 to 3 decide the withholding fields, which 1 alone shows; another value leaves them
    // as they were.
    if (t >= 0 && t <= 3) {
        for (const char* n : {"PorcentajeRetencion", "TipoRetencion"}) Controles[n]->setVisible(retencion);
        Controles.Etiqueta("TituloRetencion")->setVisible(retencion);
    }
    // LimpiezaGrabacion uses the same pair, 2 and 5, to keep the flag on save, so the two tests
    // have to change together.
    Controles["Modelo340"]->setVisible(Modulos.Contabilidad && (t == 2 || t == 5));
}

// Accepts a blank or the code of an existing series of type 2. The type starts at 0 and returns to
// 0 on a database error, so a missing series, a rejected code and a series of another type all end
// in the same notice and an emptied field.
void TF13::SerieFacturacionSalidaconCambio() {
    TEntrada* e = Controles["SerieFacturacion"];
    const QString serie = e->Text().trimmed();
    if (serie.isEmpty()) return;
    // The series code is a bound value of the search.
    // A text no series code can hold is simply not a series.
    QVariant tipo{0};
    try {
        if (LeerRegistro1(15, serie)) LeerCampoFichero(15, QStringLiteral("TIP"), tipo);
    } catch (const db::ErrorBD&) {
        tipo = 0;
    }
    if (tipo.toInt() == 2) return;
    ui::Avisos().Aviso(QStringLiteral("La serie de factuacion no es una serie de facturas valida"), QString());
    e->SetText(QString());
}

// Both types are read before a control is touched. The accounting and analytic fields are not part
// of the clearing: visible or not, this method leaves them as they are.
void TF13::Barra1AntesdeGrabar() {
    const Limpieza l = LimpiezaGrabacion(Controles["TipoSerie"]->Ve(), Controles["TipoFacturas"]->Ve());
    if (l.SerieFacturacion) Controles.Consulta("SerieFacturacion")->SetText(QString());
    if (l.TipoFacturas) Controles["TipoFacturas"]->SetVe(0);
    if (l.TipoRetencion) Controles["TipoRetencion"]->SetVe(0);
    if (l.PorcentajeRetencion) Controles["PorcentajeRetencion"]->SetV(0);
    if (l.Modelo340) Controles["Modelo340"]->SetText(QString());
}

}  // namespace vkt
