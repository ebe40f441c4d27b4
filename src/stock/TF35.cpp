/*
 * Builds the inventory listing in three layouts over the same data: by inventory, by product and
 * by warehouse. Listado picks the layout and sort order, adds the filters and hooks three
 * callbacks to the report. While it prints, InformeChequeoLinea works out the price and value of a
 * row and adds them to the accumulators, InformeListaLinea writes them into the cells, and
 * InformeListaTotales prints an accumulator and clears it. The callbacks depend on the position of
 * the columns in the tables below, so tables and column numbers must change together.
 */
#include "stock/TF35.h"

#include <QGroupBox>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "platform/os/Regional.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Column positions matter in two ways: PonerMarca counts them from 0 and the cell tags from 1.
// Here the price is the eighth row, so it is column 7 for PonerMarca and tag 8 in
// InformeListaLinea. The last row names COD as its field, but in a valued listing its text is
// replaced by the line's value.
const QStringList kPorInventario{
    "{1}1{3}1{4}COD{5}Nº Inventario{7}1{9}2",
    "{1}1{3}0{4}ALM{5}Almacén{7}300{9}2{13}45{14}NOM{31}50",
    "{1}1{4}NUM{5}Nº Introducción{7}20{8}99{9}2{21}1",
    "{1}1{4}FEC{5}Fecha{7}300{8}99{9}4{21}0",
    "{1}1{4}NUMCLA{5}Articulo{7}1{9}1",
    "{1}1{4}ART{5}Descripción{7}150{8}99{9}2{13}9{14}NOM{32}*",
    "{1}1{4}UNI{5}Unidades{7}700{8}99{9}3{16}*{23}*{25}*",
    "{1}1{4}PRE{5}Precio{7}820{8}99{9}14",
    "{1}1{4}COD{5}Valoración{7}940{8}99{9}14{16}*{23}*{25}*",
};
// This table has one row fewer than the other two, so price and value are tags 7 and 8 here
// instead of 8 and 9.
const QStringList kPorProducto{
    "{1}1{3}1{4}ART{5}Articulo{7}1{9}2{13}9{14}NOM{31}150",
    "{1}1{4}COD{5}Nº Inventario{7}1{8}99{9}2",
    "{1}1{4}NUM{5}Nº Introducción{7}150{8}99{9}2",
    "{1}1{4}FEC{5}Fecha{7}300{8}99{9}4",
    "{1}1{4}ALM{5}Almacén{7}410{9}2{13}45{14}NOM",
    "{1}1{4}UNI{5}Unidades{7}700{8}99{9}3{16}*{25}*",
    "{1}1{4}PRE{5}Precio{7}820{8}99{9}14",
    "{1}1{4}COD{5}Valoración{7}940{8}99{9}14{16}*{25}*",
};
const QStringList kPorAlmacen{
    "{1}1{3}1{4}ALM{5}Almacén{7}1{9}2{13}45{14}NOM{31}50",
    "{1}1{4}ART{5}Articulo{7}1{9}2{13}9{14}NOM{21}1{31}150",
    "{1}1{4}COD{5}Nº Inventario{7}1{8}99{9}2",
    "{1}1{4}NUM{5}Nº Introducción{7}150{8}99{9}2",
    "{1}1{4}FEC{5}Fecha{7}300{8}99{9}4",
    "{1}1{4}ALM{5}Almacén{7}410{9}2{13}45{14}NOM",
    "{1}1{4}UNI{5}Unidades{7}700{8}99{9}3{16}*{23}*{25}*",
    "{1}1{4}PRE{5}Precio{7}820{8}99{9}14",
    "{1}1{4}COD{5}Valoración{7}940{8}99{9}14{16}*{23}*{25}*",
};

// Prefijo + code + " " and, when the record exists, its NOM: a code that is
// not found still shows.
QString LineaCodigo(const QString& Prefijo, int Fichero, int Codigo) {
    QString r = Prefijo + QString::number(Codigo) + u' ';
    if (LeerRegistro1(Fichero, Codigo)) r += campo::Txt(Fichero, "NOM").trimmed();
    return r;
}

// A zero amount is left blank in the detail rows, while InformeListaTotales prints a zero total as
// 0.
QString TextoImporte(double Valor) { return Valor == 0 ? QString() : ImporteTexto(true, Valor); }

}  // namespace

const std::vector<CampoFormulario>& TF35::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Tipo"}.EnPunto(10, 22, 120, 60),
        C{"Clasificacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Clasificación"}.EnPunto(250, 22, 140, 80),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 80),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(230, 22, 90, 20),
        C{"Articulo", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Producto", 0, false,
          {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .EnPunto(10, 48, 80, 80)
            .ConSalida(300),
        C{"Almacen", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Almacén", 0, false, {45, "NOM", "COD,NOM"}}
            .EnPunto(10, 74, 50, 80)
            .ConSalida(300),
    };
    return t;
}

TF35::TF35(QWidget* padre)
    : TFormularioListado(padre, 35, QStringLiteral("Listado de Inventarios de productos"), 520, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 56},
                          {"Acotaciones", "Acotaciones", kPaginaAcotacion, 135}},
                         BotonesListado("Emision por pantalla", "Emision por impresora")) {
    Tipo = Controles["Tipo"];
    Clasificacion = Controles["Clasificacion"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Articulo = Controles.Consulta("Articulo");
    Almacen = Controles.Consulta("Almacen");
    const bool multialmacen = ParametrosActual().SiMultialmacen;
    Opciones(Tipo, {QStringLiteral("General"), QStringLiteral("Valorado")});
    QStringList clases{QStringLiteral("Por Inventario"), QStringLiteral("Por Producto")};
    // The third choice exists only with several warehouses, and Listado checks the same setting
    // before using it.
    if (multialmacen) clases << QString::fromUtf8("Por Almacén");
    Opciones(Clasificacion, clases);
    if (!multialmacen) {
        // The field is hidden rather than left out because Listado still reads it. Group box and
        // window both lose 26: 135 - 26 = 109.
        Almacen->hide();
        if (auto* acotaciones = findChild<QGroupBox*>(QStringLiteral("Acotaciones"))) {
            acotaciones->setFixedHeight(109);
            setFixedSize(width(), height() - 26);
        }
    }
    // The order of these three calls gives the indexes 0, 1 and 2 by which Listado and the
    // callbacks find their report.
    NuevoInforme(48, QStringLiteral("Listado de Inventarios"), kPorInventario, false, 8);
    NuevoInforme(48, QStringLiteral("Listado de Inventarios por producto"), kPorProducto, false, 8);
    NuevoInforme(48, QStringLiteral("Listado de Inventarios por producto"), kPorAlmacen, false, 8);
}

TF35::~TF35() = default;

void TF35::PrimeraActivacion() {
    Clasificacion->SetVe(1);
    Tipo->SetVe(1);
    // If record 1 of file 16 cannot be read, the flag is false and negative values are cut to 0.
    SiValoracionNegativa = LeerRegistro1(16, 1) && campo::Marca(16, "VALNEG");
}

void TF35::Listado(int Funcion) {
    // Totals left over from an earlier run must not enter this one.
    ValorGrupo1 = ValorGrupo2 = ValorTotal = 0;
    const int clase = Clasificacion->Ve();
    const bool multialmacen = ParametrosActual().SiMultialmacen;
    int informe = 0;
    QString orden = QStringLiteral("COD,NUM,LIN");
    // Choice 1 keeps index 0 and the order set above. The sort starts with the field the layout
    // groups by, so that the rows of a group come together.
    if (clase == 2) {
        informe = 1;
        orden = QStringLiteral("ART,COD,NUM,LIN");
    } else if (clase == 3 && multialmacen) {
        informe = 2;
        orden = QStringLiteral("ALM,ART,COD,NUM,LIN");
    }
    TInforme& inf = Preparar(*Informes[size_t(informe)]);
    // With a single warehouse its column gets a mark 7 of 2000, against at most 940 in the tables.
    // Column 1 is ALM in the first layout and column 4 in the second.
    if (!multialmacen) {
        if (informe == 0) inf.PonerMarca(1, 7, QStringLiteral("2000"));
        if (informe == 1) inf.PonerMarca(4, 7, QStringLiteral("2000"));
    }
    inf.OnChequeoLinea = [this](bool& s) { InformeChequeoLinea(s); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeListaLinea(s, v); };
    inf.OnListaTotales = [this](report::TCelda& s, QString& v) { InformeListaTotales(s, v); };

    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    // The heading shows just the limits given: both dates yield "De ... A ...", a single one its
    // own half.
    if (desde != 0) inf.Linea1 = QStringLiteral("De ") + FechaTexto(desde) + u' ';
    if (hasta != 0) inf.Linea1 += QStringLiteral("A ") + FechaTexto(hasta);
    CondicionNumero(inf.Filtrado, QStringLiteral("FEC"), ">=", desde);
    CondicionNumero(inf.Filtrado, QStringLiteral("FEC"), "<=", hasta);
    if (const int art = Articulo->Valor().toInt(); art != 0) {
        inf.Linea2 = LineaCodigo(QStringLiteral("Producto: "), 9, art);
        CondicionNumero(inf.Filtrado, QStringLiteral("ART"), "=", art);
    }
    if (const int alm = Almacen->Valor().toInt(); alm != 0) {
        CondicionNumero(inf.Filtrado, QStringLiteral("ALM"), "=", alm);
        inf.Linea3 = LineaCodigo(QString::fromUtf8("Almacén: "), 45, alm);
    }
    // The general listing treats the price and the value next to it the same way. The price is
    // column 6 by product and 7 in the other layouts.
    if (Tipo->Ve() != 2) {
        const int precio = informe == 1 ? 6 : 7;
        inf.PonerMarca(precio, 7, QStringLiteral("2000"));
        inf.PonerMarca(precio + 1, 7, QStringLiteral("2000"));
    }
    inf.Listar(Funcion, orden);
}

// Runs before the cells of the row are written, which is why InformeListaLinea can take Precio and
// ValorLinea from the members. Every row is printed; the general listing leaves here without
// touching the accumulators.
void TF35::InformeChequeoLinea(bool& SiImprime) {
    Precio = 0;
    SiImprime = true;
    if (Tipo->Ve() != 2) return;
    const double pre = InformeTratar->CampoInforme(QStringLiteral("PRE")).toDouble();
    if (pre != 0) Precio = pre;
    ValorLinea = RedondearImporte(Precio * InformeTratar->CampoInforme(QStringLiteral("UNI")).toDouble());
    // The cut comes before the sums, so the totals agree with the printed rows: -4 units at 2.50
    // give -10, which counts as 0 unless negative values are allowed.
    if (!SiValoracionNegativa && ValorLinea < 0) ValorLinea = 0;
    // Each sum is rounded again after the addition, so that binary fractions do not build up over
    // a long listing.
    ValorGrupo1 = RedondearImporte(ValorGrupo1 + ValorLinea);
    ValorGrupo2 = RedondearImporte(ValorGrupo2 + ValorLinea);
    ValorTotal = RedondearImporte(ValorTotal + ValorLinea);
}

void TF35::InformeListaLinea(report::TCelda& Sender, QString& Value) {
    // The layout is told from the report being printed, not from the option field.
    const int clase = InformeTratar == Informes[1].get() ? 2 : InformeTratar == Informes[2].get() ? 3 : 1;
    const bool valorado = Tipo->Ve() == 2;
    switch (Sender.Tag) {
    case 1:
        // The caption is put in front of the value for paper and screen; in a spreadsheet the cell
        // keeps the bare value.
        if (!SiExcel)
            Value = (clase == 1   ? QString::fromUtf8("Nº Inventario:   ")
                     : clase == 2 ? QStringLiteral("Producto:   ")
                                  : QString::fromUtf8("Almacén:   ")) +
                    Value;
        break;
    case 2:
        if (!SiExcel && clase != 2)
            Value = (clase == 1 ? QString::fromUtf8("Almacén:   ") : QStringLiteral("Producto:   ")) + Value;
        break;
    case 3:
        if (!SiExcel && clase == 1) Value = QString::fromUtf8("Nº Introducción:   ") + Value;
        break;
    case 4:
        if (!SiExcel && clase == 1) Value = QStringLiteral("Fecha:   ") + Value;
        break;
    case 7:
        if (valorado && clase == 2) Value = TextoImporte(Precio);
        break;
    case 8:
        // Tag 8 is the value by product but the price in the other two layouts, whose value is tag
        // 9.
        if (valorado) Value = TextoImporte(clase == 2 ? ValorLinea : Precio);
        break;
    case 9:
        if (valorado && clase != 2) Value = TextoImporte(ValorLinea);
        break;
    default: break;
    }
}

void TF35::InformeListaTotales(report::TCelda& Sender, QString& Value) {
    const bool clase2 = InformeTratar == Informes[1].get();
    const int columna = clase2 ? 8 : 9;
    double* acumulador = nullptr;
    // The tag says which sum is wanted: with the value in column 9, tag 109 is the final total,
    // 1109 the first group and 1209 the second. By product they are 108, 1108 and 1208. Other
    // total cells keep their text.
    if (Sender.Tag == 100 + columna) acumulador = &ValorTotal;
    else if (Sender.Tag == 1100 + columna) acumulador = &ValorGrupo1;
    else if (Sender.Tag == 1200 + columna) acumulador = &ValorGrupo2;
    if (!acumulador) return;
    // Once printed, the sum returns to zero, so the next group starts afresh; printing the same
    // total twice would give 0 the second time.
    Value = *acumulador == 0 ? QStringLiteral("0") : QString::number(*acumulador, 'f', 2).replace(u'.', os::Regional().SeparadorDecimal);
    *acumulador = 0;
}

}  // namespace vkt
