/*
 * Lists warehouse transfer lines, grouped either by transfer or by article. The constructor builds
 * the filter fields and one report for each grouping. Barra1Funcion picks a report, turns the
 * filled fields into filter conditions and heading lines, and runs it. During the run the report
 * calls back into the form, which completes the text of the cells. SiExcel and InformeTratar are
 * set before the run because those callbacks read them, and the looked-up names pass from one
 * callback to another through members.
 */
#include "stock/TF86.h"

#include <QGroupBox>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/report/Bandas.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/FormularioListado.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "stock/ListadosAlmacen.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kAcotaciones = -2, kOpciones = -3;

}  // namespace

// The table is built once and shared by reference. The constructor finds each control by the name
// given here, so renaming a field means changing both places.
const std::vector<CampoFormulario>& TF86::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"FechaInicial", "", 0, kAcotaciones, TeFechaCalendar, Fecha, 0, "Fecha inicial"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kAcotaciones, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(250, 22, 90, 20),
        C{"AlmacenOrigen", "", 0, kAcotaciones, TeEdit, Entero, 3, "Almacen Origen", 0, false, {45, "NOM", "COD,NOM"}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(280),
        C{"AlmacenDestino", "", 0, kAcotaciones, TeEdit, Entero, 3, "Almacen Destino", 0, false, {45, "NOM", "COD,NOM"}}
            .EnPunto(10, 74, 50, 100)
            .ConSalida(280),
        C{"Producto", "", 0, kAcotaciones, TeEdit, Entero, 8, "Producto", 0, false, {9, "NOM", "COD(80),NOM(300)"}}
            .EnPunto(10, 100, 80, 100)
            .ConSalida(260),
        C{"Clasificacion", "", 0, kOpciones, TeOpciones, Entero, 0, "Clasificación"}.EnPunto(10, 22, 140, 100),
    };
    return t;
}

TF86::TF86(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F86"));
    setWindowTitle(QStringLiteral("Listado de  Traspaso entre Almacenes"));
    setFixedSize(520, 300);
    Barra1 = CrearBarraLote(this, 520, BotonesListado("Emision por pantalla", "Emision por impresora"), [this](int f) { Barra1Funcion(f); });
    Barra1->Fichero = 6;
    const GruposListado g = ApilarGruposListado(this, Barra1, 135, 56);
    Controles = CrearCampos(this, nullptr, Campos(), {g.Acotaciones, g.Opciones});
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    AlmacenOrigen = Controles.Consulta("AlmacenOrigen");
    AlmacenDestino = Controles.Consulta("AlmacenDestino");
    Producto = Controles.Consulta("Producto");
    Clasificacion = Controles["Clasificacion"];
    Clasificacion->SetItems({QStringLiteral("Sin Clasificar"), QStringLiteral("Por Producto")});
    Clasificacion->EntradaenCombo();
    Informe1 = std::make_unique<TInforme>();
    // The position of each entry, counted from 1, is the Tag that InformeListaLinea tests: COD is
    // 1, FEC 2, ALMO 3 and ALMD 4. Inserting or moving a column means renumbering the switch
    // there.
    Informe1->Cabecera = QStringList{
        "{1}1{3}1{4}COD{5}Código{7}1{9}2",
        "{1}1{3}0{4}FEC{5}Fecha{7}180{9}4",
        "{1}1{3}0{4}ALMO{5}Almacén Origen{7}330{9}2{13}45{14}NOM",
        "{1}1{3}0{4}ALMD{5}Almacén Destino{7}660{9}2{13}45{14}NOM{33}*",
        "{1}1{4}NUMCLA{5}Producto{7}1{9}1",
        "{1}1{4}ART{5}Descripción{7}140{8}99{9}2{13}9{14}NOM{32}*",
        "{1}1{4}UNI{5}Unidades{7}940{9}3",
    };
    // By product: the group is the article itself, whatever code or barcode
    // was typed on each line.
    Informe2 = std::make_unique<TInforme>();
    // The same count gives ART 1, ALMO 4 and ALMD 5 here, so the tags differ from those of the
    // report by transfer.
    Informe2->Cabecera = QStringList{
        "{1}1{3}1{4}ART{5}Producto{7}1{9}1",
        "{1}1{4}COD{5}Movimiento{7}1{9}2",
        "{1}1{4}FEC{5}Fecha{7}100{9}4",
        "{1}1{4}ALMO{5}Almacén Origen{7}200{9}2",
        "{1}1{4}ALMD{5}Almacén Destino{7}570{9}2",
        "{1}1{4}UNI{5}Unidades{7}940{9}3{16}*",
    };
    for (TInforme* i : {Informe1.get(), Informe2.get()}) {
        i->Aplicacion = ObtenerAplicacion();
        i->Fichero = 34;
        i->TipoLetra = QStringLiteral("Arial");
        i->TamanoLetra = 8;
        // Nombre is the same for both reports, while Barra1Funcion sets Titulo again on every run.
        i->Titulo = i->Nombre = QStringLiteral("Listado de Traspaso entre Almacenes");
    }
}

// Defined here, where TInforme is a complete type: the header only forward declares it, and
// unique_ptr needs the full type to delete the reports.
TF86::~TF86() = default;

void TF86::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // Only the first show selects option 1, so hiding and showing the form again keeps the user's
    // choice.
    if (PrimerPaso) return;
    PrimerPaso = true;
    Clasificacion->SetVe(1);
}

void TF86::Barra1Funcion(int Funcion) {
    // Other function numbers leave before any state changes.
    if (Funcion < 1 || Funcion > 5) return;
    const report::Salida salida = report::SalidaListado(Funcion);
    SiExcel = salida == report::Salida::Hoja;
    // Option 1 lists by transfer and any other value by product. InformeListaLinea repeats this
    // test, so both must change together.
    const bool porProducto = Clasificacion->Ve() != 1;
    TInforme& inf = porProducto ? *Informe2 : *Informe1;
    InformeTratar = &inf;
    try {
        inf.Inicializar();
        inf.Titulo = porProducto ? QStringLiteral("Listado de Traspaso entre Almacenes (Por Producto)")
                                 : QStringLiteral("Listado de Traspaso entre Almacenes");
        // Zero means no bound, here and in the filters below. Both date limits are inclusive, so
        // two equal dates list that single day.
        if (const int d = FechaInicial->Valor().toInt(); d != 0) {
            inf.Linea1 = QStringLiteral("Del ") + FechaTexto(d) + u' ';
            CondicionEntero(inf.Filtrado, "FEC", ">=", d);
        }
        if (const int h = FechaFinal->Valor().toInt(); h != 0) {
            inf.Linea1 += QStringLiteral("Al ") + FechaTexto(h);
            CondicionEntero(inf.Filtrado, "FEC", "<=", h);
        }
        bool hay = false;
        if (const int o = AlmacenOrigen->Valor().toInt(); o != 0) {
            const QString nom = NombreDe(45, o, &hay);
            // An unknown code loses only its heading line. The condition is still added, so the
            // listing stays restricted to that code instead of widening to all warehouses.
            if (hay) inf.Linea2 = QStringLiteral("A.Origen.: ") + QString::number(o) + u' ' + nom;
            CondicionEntero(inf.Filtrado, "ALMO", "=", o);
        }
        if (const int d = AlmacenDestino->Valor().toInt(); d != 0) {
            const QString nom = NombreDe(45, d, &hay);
            if (hay) inf.Linea3 = QStringLiteral("A.Destino.: ") + QString::number(d) + u' ' + nom;
            CondicionEntero(inf.Filtrado, "ALMD", "=", d);
        }
        if (const int a = Producto->Valor().toInt(); a != 0) {
            const QString nom = NombreDe(9, a, &hay);
            if (hay) inf.Linea4 = QStringLiteral("Producto: ") + QString::number(a) + u' ' + nom;
            CondicionEntero(inf.Filtrado, "ART", "=", a);
        }
        if (porProducto) {
            // These hooks serve to load the names that InformeListaLinea appends; they accept
            // every group and row.
            inf.OnChequeoCabecera1 = [this](int n, bool& si) { InformeChequeoCabecera1(n, si); };
            inf.OnChequeoLinea = [this](bool& si) { InformeChequeoLinea(si); };
        }
        inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeListaLinea(s, v); };
        if (salida == report::Salida::Correo) inf.Asunto = inf.Titulo;
        // Sorting by article first keeps the lines of one article together under a single group,
        // with COD ordering the transfers inside it.
        inf.Listar(salida, porProducto ? QStringLiteral("ART,COD") : QStringLiteral("COD"));
    } catch (const db::ErrorBD& e) {
        // A database error ends the listing with a message; exceptions of other types pass on to
        // the caller.
        MostrarAviso(e.Mensaje(), QString());
    }
}

void TF86::InformeChequeoCabecera1(int, bool& SiImprime) {
    SiImprime = true;
    // Cleared first so that the previous article's name cannot remain when there is no report to
    // read from.
    Descripcion.clear();
    if (InformeTratar) Descripcion = NombreDe(9, InformeTratar->CampoInforme(QStringLiteral("ART")));
}

void TF86::InformeChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    Origen.clear();
    Destino.clear();
    if (!InformeTratar) return;
    Origen = NombreDe(45, InformeTratar->CampoInforme(QStringLiteral("ALMO")));
    Destino = NombreDe(45, InformeTratar->CampoInforme(QStringLiteral("ALMD")));
}

void TF86::InformeListaLinea(report::TCelda& Sender, QString& Value) {
    const bool porProducto = Clasificacion->Ve() != 1;
    const QString dos = QStringLiteral("  ");
    if (porProducto) {
        // A spreadsheet has no group headings nor row checks: each row names
        // its article and warehouses itself.
        if (SiExcel && InformeTratar) {
            // The cell with Tag 4 loads both warehouse names and the one with Tag 5 reuses them,
            // so the origin must be handled before the destination in each row. The flag is
            // required by the signature and its result is ignored.
            bool si = true;
            if (Sender.Tag == 1) InformeChequeoCabecera1(1, si);
            else if (Sender.Tag == 4) InformeChequeoLinea(si);
        }
        // Article 12 named Tornillo gives "Producto: 12  Tornillo" on paper and "12 Tornillo" in a
        // sheet. Warehouse 3 named Central gives "3  Central" in both.
        if (Sender.Tag == 1)
            Value = SiExcel ? Value + u' ' + Descripcion : QStringLiteral("Producto: ") + Value + dos + Descripcion;
        else if (Sender.Tag == 4)
            Value += dos + Origen;
        else if (Sender.Tag == 5)
            Value += dos + Destino;
        return;
    }
    // By transfer, a sheet keeps the bare values: 7 stays 7 there and becomes "Traspaso: 7" in the
    // other outputs.
    if (SiExcel) return;
    switch (Sender.Tag) {
    case 1: Value = QStringLiteral("Traspaso: ") + Value; break;
    case 2: Value = QStringLiteral("Fecha: ") + Value; break;
    case 3: Value = QStringLiteral("Origen: ") + Value; break;
    case 4: Value = QStringLiteral("Destino: ") + Value; break;
    default: break;
    }
}

}  // namespace vkt
