/*
 * Offers a form for choosing articles and runs one of seven report designs, picked by kind and
 * order. In code order the report reads the article file directly: ChequeoLinea leaves the stock,
 * price and value of the row in ExiTotales, PrecioVal and ImpVal, and ListaLinea puts them in the
 * cells. By name or by warehouse, Llenar first writes those figures to a work table and the report
 * runs over that table. Both paths go through Filtros, Precio and FiltroExistencias, so a change
 * there reaches both. Listado opens the price calculation before either path, and Precio relies on
 * that.
 */
#include "listings/TF37.h"

#include <QDate>
#include <algorithm>
#include <QGroupBox>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Regional.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Separates the conditions that Llenar joins into the single filter string of its article query.
const QChar kSep(0xFF);

// These columns lead the designs, after ALM in the warehouse one. Listado addresses them by
// 0-based position and ListaLinea by 1-based tag, so moving one means changing both.
const char* const kFam = "{1}1{4}FAM{5}Familia{7}2000{9}2";
const char* const kSub = "{1}1{4}SUBFAM{5}SubFamilia{7}2000{9}2";
const char* const kMar = "{1}1{4}MAR{5}Marca{7}2000{9}2";
const char* const kCod = "{1}1{4}COD{5}Código{7}1{9}2";
const char* const kNom = "{1}1{4}NOM{5}Descripción{7}115{9}1";

// Packs today as year, month and day digits: month 3 and day 5 end the number in 0305. Later days
// therefore compare greater as plain integers.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// A zero price or value prints as an empty cell instead of a figure.
QString TextoImporte(double Valor) { return Valor == 0 ? QString() : ImporteTexto(true, Valor); }
bool Marcada(const TEntrada* e) { return e->Text().trimmed() == QLatin1String("*"); }

}  // namespace

// The names given here are the keys the constructor uses to look up the controls, so a rename must
// be made in both. Subfamilia names Familia because a subfamily is identified by both numbers, as
// the LeerRegistro2 call in Listado shows.
const std::vector<CampoFormulario>& TF37::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Tipo"}.EnPunto(10, 22, 170, 90),
        C{"Incluir", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Incluir"}.EnPunto(10, 48, 170, 90),
        C{"Ordenacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Ordenación"}.EnPunto(10, 74, 170, 90),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Agrupado"}.EnPunto(10, 100, 170, 90),
        C{"FechaValoracion", "", 0, kPaginaOpciones, TeFechaCalendar, Fecha, 8, "Fecha Calculo"}.EnPunto(290, 22, 90, 110),
        C{"PrecioValoracion", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Precio Valoración"}.EnPunto(290, 48, 120, 110),
        C{"NoExistenciasCero", "", 0, kPaginaOpciones, TeCheck, Texto, 1, "No Incluir Existencias 0"}.EnPunto(290, 76),
        C{"SoloNegativas", "", 0, kPaginaOpciones, TeCheck, Texto, 1, "Solo Existencias < 0"}.EnPunto(290, 102),
        C{"Marca", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Marca", 0, false, {8}}.EnPunto(10, 22, 50, 90).ConSalida(300),
        C{"Familia", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Familia", 0, false, {12}}
            .EnPunto(10, 48, 50, 90)
            .ConSalida(300),
        C{"Subfamilia", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 74, 50, 90)
            .ConSalida(300),
        C{"Almacen", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Almacén", 0, false, {45}}
            .EnPunto(10, 100, 50, 90)
            .ConSalida(300),
    };
    return t;
}

// The order of the options and of the NuevoInforme calls is part of the logic: Listado turns
// option numbers, counted from 1, into positions in Informes, counted from 0.
TF37::TF37(QWidget* padre)
    : TFormularioListado(padre, 37, QStringLiteral("Listado de Productos"), 540, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 134},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 134}}) {
    Tipo = Controles["Tipo"];
    Incluir = Controles["Incluir"];
    Ordenacion = Controles["Ordenacion"];
    Agrupado = Controles["Agrupado"];
    FechaValoracion = Controles["FechaValoracion"];
    PrecioValoracion = Controles["PrecioValoracion"];
    NoExistenciasCero = Controles["NoExistenciasCero"];
    SoloNegativas = Controles["SoloNegativas"];
    Marca = Controles.Consulta("Marca");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Almacen = Controles.Consulta("Almacen");
    Incluir->setToolTip(QStringLiteral("Datos a incluir"));
    NoExistenciasCero->setToolTip(QStringLiteral("No Visualizar Productos Con Existencias 0"));
    SoloNegativas->setToolTip(QStringLiteral("Solo Incluir Productos con Existencias Negativas"));
    QStringList tipos{QStringLiteral("General"), QStringLiteral("Abreviado"), QStringLiteral("Valorado")};
    const bool multialmacen = ParametrosActual().SiMultialmacen;
    // Kind 4 exists only with several warehouses. It must stay last so that kinds 1 to 3 keep
    // their numbers either way.
    if (multialmacen) tipos << QString::fromUtf8("Valorado por Almacén");
    Opciones(Tipo, tipos);
    Opciones(Incluir, {QStringLiteral("Activos"), QStringLiteral("No activos"), QStringLiteral("Todos")});
    Opciones(Ordenacion, {QStringLiteral("Por Codigo"), QString::fromUtf8("Alfabéticamente")});
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Marca"), QStringLiteral("Por Familia"),
                        QStringLiteral("Por Familia/Subfamilia")});
    Opciones(PrecioValoracion, {QStringLiteral("Precio Coste"), QStringLiteral("Precio Medio")});
    // Almacen is the last row of its box, so without warehouses the box is cut to 108 and the form
    // loses the same height. A box 134 high gives menos = 26, the distance between two rows.
    if (!multialmacen) {
        Almacen->hide();
        if (auto* g = findChild<QGroupBox*>(QStringLiteral("Seleccion"))) {
            const int menos = g->height() - 108;
            g->setFixedHeight(108);
            setFixedSize(width(), height() - menos);
        }
    }
    Tipo->OnChange = [this](QObject*) { TipoChange(); };
    Incluir->OnChange = [this](QObject*) { TipoChange(); };

    const QString titulo = QStringLiteral("Articulos/Productos");
    // Designs 0 to 2 are general, abridged and valued in code order, read straight from file 9.
    // COS, PMED and COSMAN are columns here because ChequeoLinea asks for them by name.
    NuevoInforme(9, titulo,
                 {kFam, kSub, kMar, kCod, kNom, "{1}1{4}REF{5}Ref.Proveedor{7}600{9}1",
                  "{1}1{4}COS{5}Precio Coste{7}720{8}99{9}14", "{1}1{4}SMIN{5}Stock Mín.{7}830{8}99{9}3",
                  "{1}1{4}EXI{5}Existencias{7}940{9}3{16}*{23}*{25}*", "{1}1{4}PMED{5}Precio Medio{7}2000{8}99{9}14",
                  "{1}1{4}COSMAN{5}SI Costes Manual{7}2000{9}5"},
                 false, 8);
    NuevoInforme(9, titulo,
                 {kFam, kSub, kMar, kCod, kNom, "{1}1{4}REF{5}Ref.Proveedor{7}820{9}1",
                  "{1}1{4}EXI{5}Existencias{7}940{9}3{16}*{23}*{25}*"},
                 false, 8);
    // Three columns carry the field COS. ListaLinea overwrites the seventh with the price used and
    // the eighth with the value of the stock, so the raw field is not what those two print.
    NuevoInforme(9, titulo,
                 {kFam, kSub, kMar, kCod, kNom, "{1}1{4}EXI{5}Existencias{7}650{9}3{16}*{23}*{25}*",
                  "{1}1{4}COS{5}Precio Coste{7}790{9}14", "{1}1{4}COS{5}Valoración{7}940{9}14{16}*{23}*{25}*",
                  "{1}1{4}COSMAN{5}Si Costes Manual{7}2000{9}5", "{1}1{4}COS{5}Precio Costes Manual{7}2000{8}99{9}14",
                  "{1}1{4}PMED{5}P. Medio Manual{7}2000{8}99{9}14"},
                 false, 8);
    // Design 3, by warehouse, has file 0 because Listado gives it the work table through
    // FicheroDataSet. ALM in front moves each group column one place to the right.
    NuevoInforme(0, titulo,
                 {"{1}1{3}1{4}ALM{5}Almacén{7}1{9}2{13}45{14}NOM{31}50",
                  "{1}1{4}FAM{5}Familia{7}2000{9}2{13}12{14}NOM{31}50",
                  "{1}1{4}SUBFAM{5}SubFamilia{7}2000{9}2{13}13{14}NOM{15}FAM{31}50",
                  "{1}1{4}MAR{5}Marca{7}2000{9}2{13}8{14}NOM{31}50", kCod, kNom,
                  "{1}1{4}EXI{5}Existencias{7}650{9}3{16}*{23}*{24}*{25}*", "{1}1{4}PRE{5}Precio Coste{7}790{8}99{9}14",
                  "{1}1{4}VAL{5}Valoración{7}940{8}99{9}14{16}*{23}*{24}*{25}*"},
                 false, 8);
    const char* const kSub5 = "{1}1{4}SUBFAM{5}SubFamilia{7}2000{9}2{31}170";
    // Designs 4 to 6 repeat general, abridged and valued for name order, also fed from the work
    // table. PREMED holds whichever price was chosen, and Listado retitles the column to match.
    NuevoInforme(0, titulo,
                 {kFam, kSub5, kMar, kCod, kNom, "{1}1{4}REF{5}Ref.Proveedor{7}520{9}1",
                  "{1}1{4}PREMED{5}Precio Coste{7}720{8}99{9}14", "{1}1{4}SMIN{5}Stock Mín.{7}830{8}99{9}3",
                  "{1}1{4}EXI{5}Existencias{7}940{8}99{9}3{16}*{23}*{25}*"},
                 false, 8);
    NuevoInforme(0, titulo,
                 {kFam, kSub5, kMar, kCod, kNom, "{1}1{4}REF{5}Ref.Proveedor{7}820{9}1",
                  "{1}1{4}EXI{5}Existencias{7}940{8}99{9}3{16}*{23}*{25}*"},
                 false, 8);
    NuevoInforme(0, titulo,
                 {kFam, kSub5, kMar, kCod, kNom, "{1}1{4}EXI{5}Existencias{7}650{9}2{16}*{23}*{25}*",
                  "{1}1{4}PREMED{5}Precio Medio{7}790{8}99{9}14",
                  "{1}1{4}VAL{5}Valoración{7}940{8}99{9}14{16}*{23}*{25}*"},
                 false, 8);
}

TF37::~TF37() = default;

// Tipo and Incluir have OnChange handlers, but TipoChange is still called directly, so the price
// option is set up whether or not SetVe raises them.
void TF37::PrimeraActivacion() {
    for (TEntrada* e : {Ordenacion, Agrupado, Incluir, Tipo}) e->SetVe(1);
    TipoChange();
    // Negative values are listed only if record 1 of file 16 can be read and has VALNEG marked; a
    // failed read leaves them out.
    SiValoracionNegativa = LeerRegistro1(16, 1) && campo::Marca(16, "VALNEG");
    FechaValoracion->SetValor(Hoy());
}

// Also runs when Incluir changes, so a change in either field puts the price option back to 1,
// cost price, for the kinds that show a price.
void TF37::TipoChange() {
    switch (Tipo->Ve()) {
    case 2:
        // The abridged list has no price column, so its option is emptied as well as hidden.
        PrecioValoracion->SetVe(0);
        PrecioValoracion->hide();
        break;
    default:
        PrecioValoracion->SetTitulo(Tipo->Ve() == 1 ? QStringLiteral("Precio") : QString::fromUtf8("Precio Valoración"));
        PrecioValoracion->SetVe(1);
        PrecioValoracion->show();
        break;
    }
}

// One set of stock filters for both paths, read from the form at the moment of the call. A field
// left at 0 means no restriction, as the tests in Llenar show.
FiltrosExistencias TF37::Filtros() const {
    FiltrosExistencias f;
    f.Fecha = FechaValoracion->Valor().toInt();
    f.Marca = Marca->Valor().toInt();
    f.Familia = Familia->Valor().toInt();
    f.Subfamilia = Subfamilia->Valor().toInt();
    // The warehouse field is hidden without several warehouses, so its content is ignored then.
    f.Almacen = ParametrosActual().SiMultialmacen ? Almacen->Valor().toInt() : 0;
    f.Incluir = Incluir->Ve();
    f.ConTPV = ParametrosActual().SiUtilizacionTPV;
    f.DecimalesInventario = f.DecimalesMovimientos = 2;
    f.DecimalesTraspasos = 4;
    f.OrdenGeneracion = true;
    return f;
}

// Option 1 takes the cost and any other value the average. Articles with manual costs use their
// own COS or PMED from the file; the rest are computed at the valuation date, which needs precios_
// to be open.
double TF37::Precio(int Articulo, bool Manual, double Cos, double Pmed) {
    const bool coste = PrecioValoracion->Ve() == 1;
    if (Manual) return coste ? Cos : Pmed;
    double medio = 0, ultimo = 0;
    precios_.PrecioMedioFecha(Articulo, FechaValoracion->Valor().toInt(), medio, ultimo);
    return coste ? ultimo : medio;
}

// The two marks add up. SoloNegativas alone already drops a stock of 0, since 0 >= 0, so with both
// marked only stocks below zero remain.
bool TF37::FiltroExistencias(double Exi) const {
    if (Marcada(NoExistenciasCero) && Exi == 0) return false;
    if (Marcada(SoloNegativas) && Exi >= 0) return false;
    return true;
}

// Adds the row to the list total and to both group levels at once, whatever the grouping. Rounding
// after each addition keeps binary fractions from building up over a long list.
void TF37::Acumular(double Exi, double Valor) {
    for (double* t : {&TotalExiListado, &TotalExiGrupo1, &TotalExiGrupo2}) *t = RedondearImporte(*t + Exi);
    for (double* t : {&TotalListado, &TotalGrupo1, &TotalGrupo2}) *t = RedondearImporte(*t + Valor);
}

void TF37::Listado(int Funcion) {
    const int tipo = Tipo->Ve(), orden = Ordenacion->Ve(), agrupado = Agrupado->Ve();
    const bool porAlmacen = tipo == 4;
    const bool alfabetico = orden == 2;
    // Valued is kind 3: index 2 by code and 3 + 3 = 6 by name. By warehouse it is index 3 in
    // either order.
    const size_t indice = porAlmacen ? 3 : size_t(alfabetico ? tipo + 3 : tipo - 1);
    TInforme& inf = Preparar(*Informes[indice]);
    const int marca = Marca->Valor().toInt(), familia = Familia->Valor().toInt(), subfamilia = Subfamilia->Valor().toInt();
    if (marca != 0) inf.Linea2 = LineaSeleccion(QStringLiteral("Marca: "), 8, marca);
    if (familia != 0) inf.Linea3 = LineaSeleccion(QStringLiteral("Familia: "), 12, familia);
    // The name is taken from the record just read, so the line is set only when the pair of family
    // and subfamily exists.
    if (subfamilia != 0 && LeerRegistro2(13, familia, subfamilia))
        inf.Linea4 = QStringLiteral("Subfamilia: ") + QString::number(subfamilia) + u' ' + campo::Txt(13, "NOM").trimmed();

    // Grouping: levels and the linked names of the group columns.
    QString prefijo;
    const int col = porAlmacen ? 1 : 0;  // 0-based design line of FAM
    // Sets on a group column the file and field that its name comes from. A subfamily also needs
    // FAM, the other half of its key.
    auto nombres = [&](int linea, const char* fichero, bool subfam) {
        inf.PonerMarca(linea, 13, QString::fromLatin1(fichero));
        inf.PonerMarca(linea, 14, QStringLiteral("NOM"));
        if (subfam) inf.PonerMarca(linea, 15, QStringLiteral("FAM"));
        inf.PonerMarca(linea, 31, QStringLiteral("170"));
    };
    // The warehouse takes level 1 in its own report and pushes the chosen groups down: by family
    // and subfamily they become levels 2 and 3.
    const int nivel = porAlmacen ? 2 : 1;
    // Each prefijo must sort by the same fields as the headers set beside it, or one group would
    // be broken into several along the list.
    switch (agrupado) {
    case 2:
        inf.AsignarCabecera(nivel, QString(), QStringLiteral("MAR"));
        nombres(col + 2, "8", false);
        prefijo = QStringLiteral("MAR,");
        break;
    case 3:
        inf.AsignarCabecera(nivel, QString(), QStringLiteral("FAM"));
        nombres(col, "12", false);
        prefijo = QStringLiteral("FAM,");
        break;
    case 4:
        inf.AsignarCabecera(nivel, QString(), QStringLiteral("FAM"));
        inf.AsignarCabecera(nivel + 1, QString(), QStringLiteral("SUBFAM"));
        nombres(col, "12", false);
        nombres(col + 1, "13", true);
        prefijo = QStringLiteral("FAM,SUBFAM,");
        break;
    default: break;
    }

    const int precio = PrecioValoracion->Ve();
    const QString tituloPrecio = precio == 2 ? QStringLiteral("Precio Medio") : QStringLiteral("Precio Coste");
    inf.Titulo = QString::fromUtf8("Informe de Artículos");
    if (const int fecha = FechaValoracion->Valor().toInt(); fecha != 0) inf.Titulo += QStringLiteral(" A Fecha ") + FechaTexto(fecha);
    inf.Asunto = inf.Titulo;
    static const char* const kTipos[] = {"General", "Abreviado"};
    inf.Linea1 = tipo <= 2 ? QString::fromLatin1(kTipos[tipo - 1])
                           : (precio == 2 ? QStringLiteral("Valorado a precio Medio") : QStringLiteral("Valorado a precio Coste"));
    static const char* const kIncluir[] = {" - Activos", " - No Activos", " - Todos"};
    // The clamp keeps the index inside the three texts even if the option holds no valid number.
    inf.Linea1 += QString::fromLatin1(kIncluir[std::clamp(Incluir->Ve(), 1, 3) - 1]);

    // No warehouse is set in the price filters, so choosing one narrows the stock but not the
    // price calculation.
    FiltrosPrecio fp;
    fp.Marca = marca;
    fp.Familia = familia;
    fp.Subfamilia = subfamilia;
    fp.Incluir = Incluir->Ve();
    fp.Fecha = FechaValoracion->Valor().toInt();
    // Closes both calculations on every way out of Listado, including the early return when Llenar
    // is cancelled.
    struct Cierre {
        TF37* f;
        ~Cierre() {
            f->precios_.Cerrar();
            f->calculo_.Cerrar();
        }
    } cierre{this};
    precios_.Abrir(fp);

    if (porAlmacen || alfabetico) {
        db::TTablaMemoria& tabla =
            TablaTrabajo(QStringLiteral("FicTemporalP37"),
                         porAlmacen ? QStringLiteral("I_ALM*,I_COD*,S50_NOM,R_EXI,R_PRE,R_VAL,I_MAR,I_FAM,I_SUBFAM")
                                    : QStringLiteral("I_COD*,S50_NOM,R_EXI,R_PREMED,R_VAL,I_MAR,I_FAM,I_SUBFAM,S20_REF,R_SMIN,S14_BAR"));
        if (!Llenar(tabla, porAlmacen)) return;
        inf.FicheroDataSet = &tabla;
        if (porAlmacen) {
            inf.AsignarTitulo(7, tituloPrecio);
            inf.AsignarCabecera(1, QString(), QStringLiteral("ALM"));
        } else if (tipo != 2) {
            inf.AsignarTitulo(6, tituloPrecio);
        }
        // With a work table the figures are already in the rows, so this handler only adds the
        // group captions.
        inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLinea(s, v); };
        const QString fin = alfabetico ? QStringLiteral("NOM,COD") : QStringLiteral("COD");
        // By warehouse, grouped by brand and in name order, the sort is "ALM,MAR,NOM,COD". COD at
        // the end gives articles with the same name a fixed order.
        inf.Listar(Funcion, (porAlmacen ? QStringLiteral("ALM,") : QString()) + prefijo + fin);
        return;
    }

    // Code order: the stock and price of each row as it is listed.
    if (tipo != 2) inf.AsignarTitulo(6, tituloPrecio);
    CondicionNumero(inf.Filtrado, "MAR", "=", marca);
    CondicionNumero(inf.Filtrado, "FAM", "=", familia);
    CondicionNumero(inf.Filtrado, "SUBFAM", "=", subfamilia);
    // An empty or null NOACT counts as active and '*' as not active; option 3 adds no condition.
    if (Incluir->Ve() == 1) inf.Filtrado << QStringLiteral("(NOACT='' OR NOACT IS NULL)");
    if (Incluir->Ve() == 2) inf.Filtrado << QStringLiteral("NOACT='*'");
    const FiltrosExistencias filtros = Filtros();
    almacenes_ = AlmacenesListado(filtros.Almacen, 0, 0);
    // The totals are cleared at the start of each run because the form keeps them as members.
    // filtros is captured by value, so the run uses the selection as it stood when it was
    // launched.
    inf.OnInicioInforme = [this, filtros](bool&) {
        TotalExiListado = TotalExiGrupo1 = TotalExiGrupo2 = TotalListado = TotalGrupo1 = TotalGrupo2 = 0;
        calculo_.AbrirConsultasExistencias(filtros);
    };
    inf.OnChequeoLinea = [this](bool& s) { ChequeoLinea(s); };
    // The rows come by group and then by COD, so codes may fall back to a low number when the
    // group changes. Both calculations are restarted there instead of carrying on from the last
    // code of the previous group.
    inf.OnChequeoCabecera1 = inf.OnChequeoCabecera2 = [this](int, bool&) {
        calculo_.ReiniciarConsultasExistencias();
        precios_.Reiniciar();
    };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLinea(s, v); };
    inf.OnListaTotales = [this](report::TCelda& s, QString& v) { ListaTotales(s, v); };
    inf.OnFinalInforme = [this] { calculo_.CerrarConsultasExistencias(); };
    inf.Listar(Funcion, prefijo + QStringLiteral("COD"));
}

bool TF37::Llenar(db::TTablaMemoria& Tabla, bool PorAlmacen) {
    const int tipo = Tipo->Ve();
    AbrirCalculo(QString::fromUtf8("Calculando valoración de productos..."));
    // Ends the progress display on any return from Llenar.
    struct Cierre {
        TF37* f;
        ~Cierre() { f->CerrarCalculo(); }
    } cierre{this};
    const FiltrosExistencias filtros = Filtros();
    calculo_.AbrirConsultasExistencias(filtros);
    almacenes_ = AlmacenesListado(filtros.Almacen, 0, 0);
    QStringList c;
    if (filtros.Familia) c << QStringLiteral("FAM=%1").arg(filtros.Familia);
    if (filtros.Subfamilia) c << QStringLiteral("SUBFAM=%1").arg(filtros.Subfamilia);
    if (filtros.Marca) c << QStringLiteral("MAR=%1").arg(filtros.Marca);
    if (filtros.Incluir == 1) c << QStringLiteral("(NOACT='' OR NOACT IS NULL)");
    if (filtros.Incluir == 2) c << QStringLiteral("NOACT='*'");
    auto art = AbrirConsultaFichero(9, QStringLiteral("COD"), QStringLiteral("COD,NOM,FAM,SUBFAM,MAR,COS,SMIN,REF,BAR,PMED,COSMAN"),
                                    c.join(kSep));
    // If the query could not be opened the loop is skipped and the table stays empty, which is not
    // reported as a cancellation.
    for (; art && !art->Eof(); art->Next()) {
        const int cod = art->Entero(QStringLiteral("COD"));
        const QString nom = art->Texto(QStringLiteral("NOM"));
        if (!Avanzar(QStringLiteral("Producto: ") + QString::number(cod) + QStringLiteral("  ") + nom)) break;
        const bool manual = art->Texto(QStringLiteral("COSMAN")).trimmed() == QLatin1String("*");
        const double cos = art->Real(QStringLiteral("COS")), pmed = art->Real(QStringLiteral("PMED"));
        // Returns the stock over the listed warehouses and leaves the stock of each one in
        // almacenes_, which the warehouse branch reads next.
        const double total = calculo_.CalcularExistenciasArticulo(cod, almacenes_);
        const QVariant fam = art->Entero(QStringLiteral("FAM")), sub = art->Entero(QStringLiteral("SUBFAM")),
                       mar = art->Entero(QStringLiteral("MAR"));
        if (PorAlmacen) {
            // The price belongs to the article, so it is worked out once and applied to each
            // warehouse.
            const double precio = Precio(cod, manual, cos, pmed);
            for (const TExistenciasListado& a : almacenes_) {
                // The filter looks at each warehouse, not at the sum. Stocks of 5 and -5 both pass
                // "not zero" here, while the other kinds see a total of 0 and drop the article.
                if (!FiltroExistencias(a.Exi)) continue;
                const double valor = RedondearImporte(precio * a.Exi);
                if (valor < 0 && !SiValoracionNegativa) continue;
                Tabla.AnadirFila({a.Alm, cod, nom, a.Exi, precio, valor, fam, sub, mar});
            }
            continue;
        }
        if (!FiltroExistencias(total)) continue;
        // The abridged kind skips the price calculation, since it shows no price.
        const double precio = tipo == 2 ? 0 : Precio(cod, manual, cos, pmed);
        const double valor = tipo == 3 ? RedondearImporte(total * precio) : 0;
        // Only the valued kind drops rows for a negative value: a stock of -3 at 4 gives -12 and
        // is listed only with SiValoracionNegativa. ChequeoLinea applies the same rule in code
        // order.
        if (tipo == 3 && valor < 0 && !SiValoracionNegativa) continue;
        // The values go by position, in the order of the columns Listado declares for the
        // name-order table.
        Tabla.AnadirFila({cod, nom, total, precio, valor, mar, fam, sub, art->Texto(QStringLiteral("REF")),
                          art->Real(QStringLiteral("SMIN")), art->Texto(QStringLiteral("BAR"))});
    }
    CerrarConsulta(art);
    calculo_.CerrarConsultasExistencias();
    // Evaluated before the guard calls CerrarCalculo, so the result reflects the state at the end
    // of the walk.
    return !NoSeguir;
}

// Decides whether the row prints and leaves its figures in members for ListaLinea. Totals are
// added only for rows that print, so a new reason to reject a row must come before Acumular.
void TF37::ChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    TInforme& inf = *InformeTratar;
    const int tipo = Tipo->Ve();
    const int producto = inf.CampoInforme(QStringLiteral("COD")).toInt();
    // The abridged design has no COSMAN column, so the mark is not asked for there.
    const bool manual = tipo != 2 && inf.CampoInforme(QStringLiteral("COSMAN")).toString().trimmed() == QLatin1String("*");
    ExiTotales = calculo_.CalcularExistenciasArticulo(producto, almacenes_);
    // Cleared before the first exit so that no row shows the price or value of an earlier one.
    PrecioVal = ImpVal = 0;
    if (!FiltroExistencias(ExiTotales)) {
        SiImprime = false;
        return;
    }
    if (tipo == 2) {
        Acumular(ExiTotales, 0);
        return;
    }
    PrecioVal = Precio(producto, manual, inf.CampoInforme(QStringLiteral("COS")).toDouble(),
                       inf.CampoInforme(QStringLiteral("PMED")).toDouble());
    // The general list shows the price but no value, so only the stock is added up.
    if (tipo == 1) {
        Acumular(ExiTotales, 0);
        return;
    }
    ImpVal = RedondearImporte(ExiTotales * PrecioVal);
    if (SiValoracionNegativa || ImpVal >= 0) Acumular(ExiTotales, ImpVal);
    else SiImprime = false;
}

// Tags count design columns from 1, one more than the positions used in Listado. Group columns get
// their caption in front, and computed figures replace the cell text only in the three code-order
// designs.
void TF37::ListaLinea(report::TCelda& Sender, QString& Valor) {
    const bool porAlmacen = InformeTratar == Informes[3].get();
    const bool codigo = InformeTratar == Informes[0].get() || InformeTratar == Informes[1].get() ||
                        InformeTratar == Informes[2].get();
    const int tag = Sender.Tag;
    // Group captions (their columns lie off the page in the detail).
    static const char* const kArticulo[] = {"Familia: ", "SubFamilia: ", "Marca: "};
    static const char* const kAlmacen[] = {"Almacén: ", "Familia: ", "Subfamilia: ", "Marca: "};
    if (porAlmacen && tag >= 1 && tag <= 4) {
        Valor = Prefijo(QString::fromUtf8(kAlmacen[tag - 1])) + Valor;
        return;
    }
    if (!porAlmacen && tag >= 1 && tag <= 3) {
        Valor = Prefijo(QString::fromUtf8(kArticulo[tag - 1])) + Valor;
        return;
    }
    // Rows from the work table already hold their stock, price and value.
    if (!codigo) return;
    switch (Tipo->Ve()) {
    case 1:
        if (tag == 7) Valor = TextoImporte(PrecioVal);
        if (tag == 9) Valor = FormatearImporte(ExiTotales);
        break;
    case 2:
        if (tag == 7) Valor = FormatearImporte(ExiTotales);
        break;
    // Tag 6 is the stock, 7 the price and 8 the value, following the column order of design 2. A
    // new column before them would shift all three.
    case 3:
        if (tag == 6) Valor = FormatearImporte(ExiTotales);
        if (tag == 7) Valor = TextoImporte(PrecioVal);
        if (tag == 8) Valor = TextoImporte(ImpVal);
        break;
    default: break;
    }
}

// Prints a total and sets it back to zero, so the next group starts clean. Each total can
// therefore be asked for only once per group.
void TF37::ListaTotales(report::TCelda& Sender, QString& Valor) {
    const int tipo = Tipo->Ve();
    // Column of the stock in each design, counted from 1 as in ListaLinea.
    const int colExi = tipo == 1 ? 9 : tipo == 2 ? 7 : 6;
    double* t = nullptr;
    // Total cells carry the column plus 100 for the list, 1100 for the first group level and 1200
    // for the second. In the valued list 1106 is the stock of the first level and 1108 its value.
    if (Sender.Tag == 100 + colExi) t = &TotalExiListado;
    else if (Sender.Tag == 1100 + colExi) t = &TotalExiGrupo1;
    else if (Sender.Tag == 1200 + colExi) t = &TotalExiGrupo2;
    else if (tipo == 3 && Sender.Tag == 108) t = &TotalListado;
    else if (tipo == 3 && Sender.Tag == 1108) t = &TotalGrupo1;
    else if (tipo == 3 && Sender.Tag == 1208) t = &TotalGrupo2;
    // Other total cells keep the text they came with.
    if (!t) return;
    Valor = QString::number(*t, 'f', 2).replace(u'.', os::Regional().SeparadorDecimal);
    *t = 0;
}

}  // namespace vkt
