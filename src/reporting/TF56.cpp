/*
 * Builds the filter form of a payments listing and turns a toolbar press into one run of a report.
 * The constructor lays out the fields and prepares two report objects, which live as long as the
 * form and are reused from press to press. Barra1Funcion picks one by the grouping combo, resets
 * it, adds a condition and a heading text for a filter that is filled in, and starts the listing.
 * A filter left at zero adds neither.
 */
#include "reporting/TF56.h"

#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"

#include <QGroupBox>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Negative marks that tie a field to its group box. They run in the order of the boxes handed to
// CrearCampos in the constructor, so a new box needs its mark and its place in that list together.
constexpr int kOpciones = -2, kAcotacion = -3, kSeleccion = -4;

const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Pantalla", "Visualizar informe"},
                             {2, "Listado", "Imprimir informe"},
                             {3, "BAR6", "Generación de Fichero PDF"},
                             {4, "BAR17", "Generación de Fichero Excel"},
                             {5, "BAR29", "Envío por Correo Electrónico"}}};

// Columns common to both designs; the constructor puts the grouping column before them and the
// other party, supplier or bank, after them.
const QStringList kCentro{"{1}1{4}ANO{5}Año{7}1{9}2", "{1}1{4}SER{5}Serie{7}50{9}1", "{1}1{4}FAC{5}Factura{7}155{9}2",
                          "{1}1{4}FVTO{5}Fec.Vencimiento{7}255{9}4", "{1}1{4}TOT{5}Importe{7}395{8}99{9}14{16}*"};

// When the record is not found, v stays null and the result is an empty string; the heading then
// carries the code alone.
QString NombreDe(int Fichero, int Codigo) {
    QVariant v;
    if (LeerRegistro1(Fichero, Codigo)) LeerCampoFichero(Fichero, QStringLiteral("NOM"), v);
    return v.toString().trimmed();
}

}  // namespace

// The constructor fetches the controls by these names, so a name changed here must change there
// too.
const std::vector<CampoFormulario>& TF56::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Agrupado", "", 0, kOpciones, TeOpciones, Entero, 0, "Agrupado"}.EnPunto(10, 22, 150, 80),
        C{"FechaInicial", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 80),
        C{"FechaFinal", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(230, 22, 90, 20),
        C{"Banco", "", 0, kSeleccion, TeEdit, Entero, 3, "Banco", 0, false, {7, "NOM", "COD,NOM"}}
            .EnPunto(10, 22, 50, 80)
            .ConSalida(250),
        C{"Proveedor", "", 0, kSeleccion, TeEdit, Entero, 8, "Proveedor", 0, false, {11, "NOM", "COD,NOM"}}
            .EnPunto(10, 48, 80, 80)
            .ConSalida(250),
    };
    return t;
}

TF56::TF56(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F56"));
    setWindowTitle(QStringLiteral("Informe de Pagos"));
    setFixedSize(480, 280);
    Barra1 = CrearBarraLote(this, 480, kBotones, [this](int f) { Barra1Funcion(f); });
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    opciones->setFixedSize(460, 56);
    auto* acotacion = new QGroupBox(QString::fromUtf8("Acotación"), this);
    acotacion->setFixedSize(460, 56);
    auto* seleccion = new QGroupBox(QString::fromUtf8("Selección Individual"), this);
    seleccion->setFixedSize(460, 82);
    Controles = CrearCampos(this, nullptr, Campos(), {opciones, acotacion, seleccion});
    ApilarFilas(this, {{0, {Barra1}}, {5, {opciones}, 10}, {6, {acotacion}, 10}, {6, {seleccion}, 10}});
    Agrupado = Controles["Agrupado"];
    // The order of the items matters: Barra1Funcion takes value 1 as by bank and whatever else as
    // by supplier.
    Agrupado->SetItems({QStringLiteral("Por Banco"), QStringLiteral("Por Proveedor")});
    Agrupado->EntradaenCombo();
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Banco = Controles.Consulta("Banco");
    Proveedor = Controles.Consulta("Proveedor");
    Informe1 = std::make_unique<TInforme>();
    Informe1->Cabecera = QStringList{"{1}1{3}1{4}BAN{5}Banco{7}1{9}2{13}7{14}NOM"} + kCentro +
                         QStringList{"{1}1{4}PRO{5}Proveedor{7}600{9}2{13}11{14}NOM"};
    Informe2 = std::make_unique<TInforme>();
    Informe2->Cabecera = QStringList{"{1}1{3}1{4}PRO{5}Proveedor{7}1{9}2{13}11{14}NOM"} + kCentro +
                         QStringList{"{1}1{4}BAN{5}Banco{7}600{9}2{13}7{14}NOM"};
    for (TInforme* i : {Informe1.get(), Informe2.get()}) {
        i->Aplicacion = ObtenerAplicacion();
        i->Fichero = 44;
        i->TipoLetra = QStringLiteral("Arial");
        i->TamanoLetra = 8;
        i->Titulo = i->Nombre = QStringLiteral("Informe de Pagos");
    }
}

// Defined here, where TInforme is complete: the header only declares it, and unique_ptr needs the
// full type to delete it.
TF56::~TF56() = default;

void TF56::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // Later shows stop here, so a grouping chosen by the user is not put back to the first item.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Agrupado->SetVe(1);
}

void TF56::Barra1Funcion(int Funcion) {
    if (Funcion < 1 || Funcion > 5) return;
    const bool porBanco = Agrupado->Ve() == 1;
    TInforme& inf = porBanco ? *Informe1 : *Informe2;
    try {
        // The same object serves run after run, so this comes before the title, heading lines and
        // conditions are written.
        inf.Inicializar();
        inf.Titulo = QStringLiteral("Informe de Pagos");
        if (const int banco = Banco->Valor().toInt(); banco != 0) {
            inf.Linea1 = QStringLiteral("Banco: ") + QString::number(banco) + u' ' + NombreDe(7, banco);
            CondicionEntero(inf.Filtrado, "BAN", "=", banco);
        }
        if (const int pro = Proveedor->Valor().toInt(); pro != 0) {
            inf.Linea2 = QStringLiteral("Proveedor: ") + QString::number(pro) + u' ' + NombreDe(11, pro);
            CondicionEntero(inf.Filtrado, "PRO", "=", pro);
        }
        if (const int d = FechaInicial->Valor().toInt(); d != 0) {
            inf.Linea3 = QStringLiteral("Del ") + FechaTexto(d) + u' ';
            CondicionEntero(inf.Filtrado, "FVTO", ">=", d);
        }
        if (const int h = FechaFinal->Valor().toInt(); h != 0) {
            // Appended rather than assigned, so that with both dates the line reads "Del ... Al
            // ...".
            inf.Linea3 += QStringLiteral("Al ") + FechaTexto(h);
            CondicionEntero(inf.Filtrado, "FVTO", "<=", h);
        }
        if (Funcion == 5) inf.Asunto = inf.Titulo;
        // The sort leads with the field the chosen design groups by; otherwise the rows of one
        // bank or supplier would be scattered over several groups.
        inf.Listar(Funcion, porBanco ? QStringLiteral("BAN,ANO,SER,FAC") : QStringLiteral("PRO,ANO,SER,FAC"));
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

}  // namespace vkt
