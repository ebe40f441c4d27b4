/*
 * Prints warehouse movement lines as one of six reports, chosen by entries or exits and by
 * grouping. The constructor prepares the six layouts; Barra1Funcion picks one, moves its columns
 * to suit the company parameters, turns the filled limits into filter conditions and runs it.
 * While it runs, the report calls back to fetch the article's name for a group and to word the
 * cells. Those callbacks read InformeTratar, ClaseTratar and SiExcel, so these must be set before
 * Listar is called.
 */
#include "stock/TF53.h"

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
#include "rules/ParametrosActual.h"
#include "stock/ListadosAlmacen.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// Parent codes for the fields below; the constructor hands CrearCampos the two group boxes in the
// same order, limits first.
constexpr int kAcotaciones = -2, kOpciones = -3;

// By movement: the movement heads each group with its date and warehouse.
const QStringList kPorMovimiento{
    "{1}1{3}1{4}COD{5}Codigo de Entrada{7}1{9}2",
    "{1}1{3}0{4}FEC{5}Fecha{7}150{9}4",
    "{1}1{3}0{4}ALM{5}Almacén{7}320{9}2{13}45{14}NOM{31}50",
    "{1}1{4}NUMCLA{5}Código{7}1{9}1",
    "{1}1{4}ART{5}Descripción{7}150{8}99{9}2{13}9{14}NOM{32}*",
    "{1}1{4}UNI{5}Unidades{7}490{9}3{16}*{25}*",
    "{1}1{4}LOTE{5}Nº Lote{7}610{9}1",
    "{1}1{4}FCAD{5}F. Caducidad{7}750{8}99{9}4",
    "{1}1{4}OBS{5}Observaciones{7}850{9}1",
};
// By product: the group is the article itself, whatever code or barcode was
// typed on each line.
const QStringList kPorProducto{
    "{1}1{3}1{4}ART{5}Producto{7}1{9}1",
    "{1}1{4}COD{5}Código{7}1{9}2",
    "{1}1{4}FEC{5}Fecha{7}100{9}4",
    "{1}1{4}ALM{5}Almacén{7}210{9}2{13}45{14}NOM",
    "{1}1{4}UNI{5}Unidades{7}490{9}3{16}*{25}*",
    "{1}1{4}LOTE{5}Nº Lote{7}600{9}1",
    "{1}1{4}FCAD{5}F. Caducidad{7}750{8}99{9}4",
    "{1}1{4}OBS{5}Observaciones{7}850{9}1",
};
// By warehouse, then article within it.
const QStringList kPorAlmacen{
    "{1}1{3}1{4}ALM{5}Almacén{7}1{9}2{13}45{14}NOM{31}50",
    "{1}1{4}ART{5}Producto{7}1{9}1{21}1",
    "{1}1{4}COD{5}Código{7}1{9}2",
    "{1}1{4}FEC{5}Fecha{7}100{9}4",
    "{1}1{4}UNI{5}Unidades{7}540{9}3{16}*{23}*{25}*",
    "{1}1{4}OBS{5}Observaciones{7}670{9}1",
};

}  // namespace

// The column name of each field is empty, since these fields hold limits and choices for a run and
// not the data of a record. The table is built once, on the first call.
const std::vector<CampoFormulario>& TF53::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Producto", "", 0, kAcotaciones, TeEdit, Entero, 8, "Producto", 0, false, {9, "NOM", "COD(90),NOM(400),BAR(150)"}}
            .EnPunto(10, 22, 80, 80)
            .ConSalida(280),
        C{"FechaInicial", "", 0, kAcotaciones, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 48, 90, 80),
        C{"FechaFinal", "", 0, kAcotaciones, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(230, 48, 90, 20),
        C{"Almacen", "", 0, kAcotaciones, TeEdit, Entero, 3, "Almacén", 0, false, {45, "NOM", "COD,NOM"}}
            .EnPunto(10, 74, 50, 80)
            .ConSalida(300),
        C{"Tipo", "", 0, kOpciones, TeOpciones, Entero, 0, "Tipo de Listado"}.EnPunto(10, 22, 120, 100),
        C{"Clasificacion", "", 0, kOpciones, TeOpciones, Entero, 0, "Clasificación"}.EnPunto(250, 22, 140, 80),
    };
    return t;
}

TF53::TF53(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F53"));
    setWindowTitle(QString::fromUtf8("Listado de Entradas / Salidas de Almacén"));
    const bool multialmacen = ParametrosActual().SiMultialmacen;
    // The warehouse field takes one row of 26 pixels, so hiding it shortens both the group and the
    // window by 26: 135 to 109 and 315 to 289.
    const int altoAcotaciones = multialmacen ? 135 : 109;
    setFixedSize(520, multialmacen ? 315 : 289);
    Barra1 = CrearBarraLote(this, 520, kBotonesListado, [this](int f) { Barra1Funcion(f); });
    const GruposListado g = ApilarGruposListado(this, Barra1, altoAcotaciones, 56);
    Controles = CrearCampos(this, nullptr, Campos(), {g.Acotaciones, g.Opciones});
    Producto = Controles.Consulta("Producto");
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Almacen = Controles.Consulta("Almacen");
    Tipo = Controles["Tipo"];
    Clasificacion = Controles["Clasificacion"];
    Tipo->SetItems({QStringLiteral("Entradas"), QStringLiteral("Salidas")});
    QStringList clases{QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Producto")};
    if (multialmacen) clases << QString::fromUtf8("Por Almacén");
    Clasificacion->SetItems(clases);
    for (TEntrada* e : {Tipo, Clasificacion}) e->EntradaenCombo();
    if (!multialmacen) Almacen->hide();
    const std::array<const QStringList*, 3> disenos{&kPorMovimiento, &kPorProducto, &kPorAlmacen};
    // Even positions read the entries (file 56) and odd ones the exits (file 58), and i / 2 gives
    // the layout. Position 3, for example, is the exits by product. Barra1Funcion computes its
    // index from this same order.
    for (size_t i = 0; i < Informes.size(); ++i) {
        auto inf = std::make_unique<TInforme>();
        inf->Aplicacion = ObtenerAplicacion();
        const bool entradas = i % 2 == 0;
        inf->Fichero = entradas ? 56 : 58;
        inf->Titulo = inf->Nombre =
            entradas ? QString::fromUtf8("Entradas de Almacén") : QString::fromUtf8("Salidas de Regularización");
        inf->TipoLetra = QStringLiteral("Arial");
        inf->TamanoLetra = 8;
        inf->Cabecera = *disenos[i / 2];
        Informes[i] = std::move(inf);
    }
}

// Defined here because the header only declares TInforme, and destroying the unique_ptr members
// needs the complete type.
TF53::~TF53() = default;

void TF53::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // The first choices are set on the first showing only; a window shown again keeps what the
    // user had picked.
    if (PrimerPaso) return;
    PrimerPaso = true;
    Tipo->SetVe(1);
    Clasificacion->SetVe(1);
}

void TF53::Barra1Funcion(int Funcion) {
    if (Funcion < 1 || Funcion > 5) return;
    const report::Salida salida = report::SalidaListado(Funcion);
    SiExcel = salida == report::Salida::Hoja;
    const RParametrosActual& p = ParametrosActual();
    int clase = Clasificacion->Ve();
    // An out-of-range choice falls back to the listing by movement; grouping by warehouse counts
    // as out of range with a single warehouse.
    if (clase < 1 || clase > (p.SiMultialmacen ? 3 : 2)) clase = 1;
    ClaseTratar = clase;
    const bool salidas = Tipo->Ve() == 2;
    // Two reports per class: class 2 with exits gives (2 - 1) * 2 + 1 = 3.
    TInforme& inf = *Informes[(clase - 1) * 2 + (salidas ? 1 : 0)];
    InformeTratar = &inf;
    QString orden;
    try {
        inf.Inicializar();
        if (clase == 1) {
            orden = QStringLiteral("COD,NUMCLA");
            // PonerMarca counts the columns from 0, so 2 is ALM here, and mark 7 is the column's
            // position. A position of 2000 leaves the column out; OBS then moves left into the
            // free room, to 640 without lots or to 750 with lots but no expiry date.
            if (!p.SiMultialmacen) inf.PonerMarca(2, 7, QStringLiteral("2000"));
            if (!p.SiTrazabilidad) {
                inf.PonerMarca(6, 7, QStringLiteral("2000"));
                inf.PonerMarca(7, 7, QStringLiteral("2000"));
                inf.PonerMarca(8, 7, QStringLiteral("640"));
            } else if (!p.SiFechaCadLotes) {
                inf.PonerMarca(7, 7, QStringLiteral("2000"));
                inf.PonerMarca(8, 7, QStringLiteral("750"));
            }
        } else if (clase == 2) {
            orden = QStringLiteral("ART,COD");
            inf.OnChequeoCabecera1 = [this](int n, bool& si) { InformeChequeoCabecera(n, si); };
            // The columns that are not kept are left out and those after the
            // units close up, as in the listing by movement.
            const bool varios = p.SiMultialmacen;
            if (!varios) {
                inf.PonerMarca(3, 7, QStringLiteral("2000"));
                inf.PonerMarca(4, 7, QStringLiteral("210"));
            }
            // Lots without expiry dates, worked through: several warehouses give 600, 2000 and
            // 750, a single one 350, 2000 and 500. The tests on lots must follow the warehouse
            // adjustment, since they overwrite its result.
            int lote = 600, cad = 750, obs = 850;
            if (!varios) lote = 350, cad = 500, obs = 600;
            if (!p.SiTrazabilidad) lote = cad = 2000, obs = varios ? 640 : 350;
            else if (!p.SiFechaCadLotes) cad = 2000, obs = varios ? 750 : 500;
            inf.PonerMarca(5, 7, QString::number(lote));
            inf.PonerMarca(6, 7, QString::number(cad));
            inf.PonerMarca(7, 7, QString::number(obs));
        } else {
            orden = QStringLiteral("ALM,ART,COD");
            // The article is the second group level here, under the warehouse, so its name is
            // fetched at heading 2 and not at heading 1.
            inf.OnChequeoCabecera2 = [this](int n, bool& si) { InformeChequeoCabecera(n, si); };
        }
        // Zero means no limit and adds neither a condition nor a heading text.
        if (const int d = FechaInicial->Valor().toInt(); d != 0) {
            CondicionEntero(inf.Filtrado, "FEC", ">=", d);
            inf.Linea1 = QStringLiteral("De ") + FechaTexto(d) + u' ';
        }
        if (const int h = FechaFinal->Valor().toInt(); h != 0) {
            CondicionEntero(inf.Filtrado, "FEC", "<=", h);
            inf.Linea1 += QStringLiteral("A ") + FechaTexto(h);
        }
        if (const int art = Producto->Valor().toInt(); art != 0) {
            CondicionEntero(inf.Filtrado, "ART", "=", art);
            inf.Linea2 = QStringLiteral("Producto: ") + QString::number(art) + u' ' + NombreDe(9, art);
        }
        // With a single warehouse the field is hidden, so its value is ignored and cannot act as a
        // filter the user does not see.
        if (const int alm = p.SiMultialmacen ? Almacen->Valor().toInt() : 0; alm != 0) {
            CondicionEntero(inf.Filtrado, "ALM", "=", alm);
            inf.Linea3 = QString::fromUtf8("Almacén: ") + QString::number(alm) + u' ' + NombreDe(45, alm);
        }
        inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeListaLinea(s, v); };
        if (salida == report::Salida::Correo) inf.Asunto = inf.Titulo;
        inf.Listar(salida, orden);
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

void TF53::InformeChequeoCabecera(int, bool& SiImprime) {
    SiImprime = true;
    // The article's name is looked up at the group's heading and kept in Descripcion, where
    // InformeListaLinea picks it up.
    Descripcion.clear();
    if (InformeTratar) Descripcion = NombreDe(9, InformeTratar->CampoInforme(QStringLiteral("ART")));
}

void TF53::InformeListaLinea(report::TCelda& Sender, QString& Value) {
    const int clase = ClaseTratar;
    // A spreadsheet has no group headings: each row's cell names its article.
    if (SiExcel && InformeTratar && Sender.Tag == (clase == 2 ? 1 : 2) && clase != 1)
        Descripcion = NombreDe(9, InformeTratar->CampoInforme(QStringLiteral("ART")));
    // Tag counts the columns from 1, unlike PonerMarca. For article 120 named Tuerca, the listing
    // by product turns 120 into "Producto: 120 Tuerca", or "120 Tuerca" in a spreadsheet. The
    // listing by movement leaves its spreadsheet cells untouched.
    switch (Sender.Tag) {
    case 1:
        if (clase == 2)
            Value = (SiExcel ? QString() : QStringLiteral("Producto: ")) + Value + u' ' + Descripcion;
        else if (SiExcel) return;
        else if (clase == 1)
            Value = (Tipo->Ve() == 2 ? QStringLiteral("Salida: ") : QStringLiteral("Entrada: ")) + Value;
        else
            Value = QString::fromUtf8("Almacén: ") + Value;
        break;
    case 2:
        if (clase == 3)
            Value = (SiExcel ? QString() : QStringLiteral("Producto: ")) + Value + u' ' + Descripcion;
        else if (clase == 1 && !SiExcel)
            Value = QStringLiteral("Fecha: ") + Value;
        break;
    case 3:
        if (clase == 1 && !SiExcel) Value = QString::fromUtf8("Almacén: ") + Value;
        break;
    default: break;
    }
}

}  // namespace vkt
