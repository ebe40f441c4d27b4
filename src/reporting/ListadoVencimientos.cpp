/*
 * Builds a window for listings of due dates and turns its choices into report settings. The
 * constructor lays out a button bar and three groups from a design record and the caller's field
 * rows, and the first show selects the default options. Orden, Titulo and ListaLineaGrupo then
 * read the combos Estado, Agrupado and Ordenacion. Grouping choice 2 is the first entry of the
 * lists given to Orden and ListaLineaGrupo, so both lists must keep the same order.
 */
#include "reporting/ListadoVencimientos.h"

#include <QGroupBox>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "platform/report/Bandas.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"

namespace vkt {

namespace {
using C = CampoFormulario;
// Container numbers for the field rows: they count down from -2 in the order of the group list the
// constructor passes to CrearCampos.
constexpr int kOpciones = -2, kAcotacion = -3;
constexpr int kAncho = 740, kAnchoGrupo = 720, kAltoOpciones = 56;
}  // namespace

// The constructor also looks up FechaInicial, FechaFinal and Banco, which are not among these
// rows; the list passed to it has to add them, and Titulo relies on both dates.
std::vector<CampoFormulario> TListadoVencimientos::FilasVencimientos() {
    return {
        C{"Estado", "", 0, kOpciones, TeOpciones, Entero, 0, "Estado"}.EnPunto(10, 22, 140, 55),
        C{"Agrupado", "", 0, kOpciones, TeOpciones, Entero, 0, "Agrupado"}.EnPunto(220, 22, 160, 65),
        C{"Ordenacion", "", 0, kOpciones, TeOpciones, Entero, 0, "Ordenación"}.EnPunto(460, 22, 170, 80),
        C{"Serie", "", 0, kAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 22, 50, 120)
            .ConSalida(200)
            .Con(McMayusculas),
        C{"FechaFacturaInicial", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "Fecha Factura"}.EnPunto(10, 48, 90, 120),
        C{"FechaFacturaFinal", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(260, 48, 90, 20),
    };
}

TListadoVencimientos::TListadoVencimientos(QWidget* padre, const DisenoVencimientos& d,
                                           const std::vector<CampoFormulario>& Campos)
    : TFormulario(padre) {
    setObjectName(QStringLiteral("F%1").arg(d.Numero));
    setWindowTitle(QString::fromUtf8(d.Titulo));
    setFixedSize(kAncho, d.Alto);
    Barra1 = CrearBarraLote(this, kAncho, kBotonesVencimientos, [this](int f) { Barra1Funcion(f); });
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    opciones->setFixedSize(kAnchoGrupo, kAltoOpciones);
    auto* acotacion = new QGroupBox(QString::fromUtf8("Acotación"), this);
    acotacion->setFixedSize(kAnchoGrupo, d.AltoAcotacion);
    auto* seleccion = new QGroupBox(QString::fromUtf8("Selección Individual"), this);
    seleccion->setFixedSize(kAnchoGrupo, d.AltoSeleccion);
    Controles = CrearCampos(this, nullptr, Campos, {opciones, acotacion, seleccion});
    ApilarFilas(this, {{0, {Barra1}}, {5, {opciones}, 10}, {6, {acotacion}, 10}, {7, {seleccion}, 10}});
    Estado = Controles["Estado"];
    Agrupado = Controles["Agrupado"];
    Ordenacion = Controles["Ordenacion"];
    // The design's lists must follow the numbers tested below: state 2 is pending, and orderings
    // 1, 2 and 3 sort by FVTO, FPAG and FECFAC.
    Estado->SetItems(d.Estados);
    Agrupado->SetItems(d.Agrupaciones);
    Ordenacion->SetItems(d.Ordenaciones);
    for (TEntrada* e : {Estado, Agrupado, Ordenacion}) e->EntradaenCombo();
    Serie = Controles.Consulta("Serie");
    FechaFacturaInicial = Controles["FechaFacturaInicial"];
    FechaFacturaFinal = Controles["FechaFacturaFinal"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Banco = Controles.Consulta("Banco");
}

TListadoVencimientos::~TListadoVencimientos() = default;

void TListadoVencimientos::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // The defaults are set on the first show only, so hiding and showing the window again keeps
    // the user's choices.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    for (TEntrada* o : {Estado, Agrupado, Ordenacion}) o->SetVe(1);
}

std::unique_ptr<TInforme> TListadoVencimientos::NuevoInforme(const QStringList& Cabecera, const QString& Titulo) {
    auto inf = std::make_unique<TInforme>();
    inf->Aplicacion = ObtenerAplicacion();
    inf->TipoLetra = QStringLiteral("Arial");
    inf->TamanoLetra = 7;
    inf->Titulo = inf->Nombre = Titulo;
    inf->Cabecera = Cabecera;
    return inf;
}

QString TListadoVencimientos::Orden(const QString& Clave, const QStringList& Grupos) const {
    // Built from right to left, so the grouping field ends up first and the lines of a group stay
    // together. With Clave "NUM", ordering 1, grouping 3 and Grupos {"CLI","BAN"}, it goes from
    // "NUM" to "FVTO,NUM" to "BAN,FVTO,NUM".
    QString orden = Clave;
    const int o = Ordenacion->Ve(), g = Agrupado->Ve();
    if (o == 1) orden.prepend(QStringLiteral("FVTO,"));
    else if (o == 2) orden.prepend(QStringLiteral("FPAG,"));
    else if (o == 3) orden.prepend(QStringLiteral("FECFAC,"));
    if (g >= 2 && g - 2 < Grupos.size()) orden.prepend(Grupos[g - 2] + u',');
    return orden;
}

QString TListadoVencimientos::Titulo(const QString& Base, const QString& Hechos) const {
    const int estado = Estado->Ve();
    // Base "Recibos" with Hechos "Cobrados" gives "Recibos Pendientes" for state 2, "Recibos
    // Cobrados" for state 3 and plain "Recibos" otherwise.
    const QString t = estado == 2 ? Base + QStringLiteral(" Pendientes") : estado == 3 ? Base + u' ' + Hechos : Base;
    return TituloConFechas(t, FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
}

void TListadoVencimientos::ListaLineaGrupo(report::TCelda& Sender, QString& Valor, const QStringList& Prefijos) const {
    // Only cells with Tag 1 get the prefix, and an Excel export keeps the bare value. With
    // grouping 2 and a first prefix "Banco: ", the value 45 prints as "Banco: 45".
    if (Sender.Tag != 1 || SiExcel) return;
    const int g = Agrupado->Ve();
    if (g >= 2 && g - 2 < Prefijos.size()) Valor = Prefijos[g - 2] + Valor;
}

QString LineaSeleccionLote(int Fichero, const QVariant& Codigo) {
    // An empty code or 0 counts as no selection and gives no line.
    if (Codigo.toString().trimmed().isEmpty() || Codigo.toString().trimmed() == QLatin1String("0")) return QString();
    QVariant nombre;
    // The name comes from the record just read. A code 12 without a record still gives "12.", with
    // nothing after the point.
    if (LeerRegistro1(Fichero, Codigo)) LeerCampoFichero(Fichero, QStringLiteral("NOM"), nombre);
    return Codigo.toString().trimmed() + u'.' + nombre.toString().trimmed();
}

}  // namespace vkt
