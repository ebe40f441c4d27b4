/*
 * Lists the articles with their total stock and the units sold in up to five years, one column per
 * year. Listar gathers the years, creates a work table in memory, prepares the groups, and calls
 * GenerarDatosListado to fill the table before the report prints it. The generator reads articles
 * and sales in step, both by article code, and takes the stock from TCalculoExistencias. The
 * report is kept between runs, and Listar places the year columns anew each time according to how
 * many years were given.
 */
#include "masters/ListadosArticulos.h"
#include "masters/TF172.h"

#include <QDate>
#include <QGroupBox>
#include <QShowEvent>
#include <cmath>
#include <map>

#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/ui/FilasVentana.h"
#include "rules/CalculoExistencias.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// A ticked check field holds an asterisk as its text.
bool Marcado(const TEntrada* e) { return e->Text() == QLatin1String("*"); }

}  // namespace

// The positions matter, since Listar addresses the columns by index from 0: 0 family, 1 subfamily,
// 2 brand, and 6 to 10 the five years. The years carry no title here because Listar gives them one
// from the years typed.
QStringList CabeceraListadoProductos() {
    return {QStringLiteral("{1}1{4}FAM{5}Familia{7}2000{9}2"),
            QStringLiteral("{1}1{4}SUBFAM{5}SubFamilia{7}2000{9}2"),
            QStringLiteral("{1}1{4}MAR{5}Marca{7}2000{9}2"),
            QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"),
            QString::fromUtf8("{1}1{4}NOM{5}Descripción{7}115{9}1"),
            QStringLiteral("{1}1{4}EXI{5}Existencias{7}600{9}3{16}*{23}*{25}*"),
            QStringLiteral("{1}1{4}ANO1{7}720{8}99{9}3{16}*{23}*{25}*"),
            QStringLiteral("{1}1{4}ANO2{7}830{8}99{9}3{16}*{23}*{25}*"),
            QStringLiteral("{1}1{4}ANO3{7}940{8}99{9}3{16}*{23}*{25}*"),
            QStringLiteral("{1}1{4}ANO4{7}2000{8}99{9}3{16}*{23}*{25}*"),
            QStringLiteral("{1}1{4}ANO5{7}2000{8}99{9}3{16}*{23}*{25}*"),
            QStringLiteral("{1}1{4}REF{5}Ref.Proveedor{7}2000{9}1")};
}

// The band above the year columns grows with them: up to three years add no dashes, and five add
// (5 - 3) * 10 = 20 on each side of the text.
QString TextoDobleCabeceraAnos(int NAnos) {
    const QString tramo(NAnos > 3 ? (NAnos - 3) * 10 : 0, QLatin1Char('-'));
    return QString(175, QLatin1Char(' ')) + QStringLiteral("-----------") + tramo + QStringLiteral(" Total de Ventas ") +
           tramo + QStringLiteral("-----------");
}

const std::vector<CampoFormulario>& TF172::Campos() {
    using C = CampoFormulario;
    // The lambda runs once, on the first call: it takes the brand and family fields shared with
    // other forms and appends this form's own.
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> r = CamposMarcaFamilia(-2);
        r.insert(r.end(), {
            C{"Almacen", "", 1, -2, TeEdit, Entero, 4, "Almacén", 0, false, {45}}.EnPunto(10, 97, 0, 80),
            C{"Agrupado", "", 1, -3, TeOpciones, Entero, 0, "Agrupación"}.EnPunto(10, 22, 170, 90),
            C{"Ordenacion", "", 1, -3, TeOpciones, Entero, 0, "Ordenación"}.EnPunto(10, 47, 170, 90),
            C{"Incluir", "", 1, -3, TeOpciones, Entero, 0, "Incluir"}.EnPunto(10, 72, 170, 90),
            C{"CalcularSobre", "", 1, -3, TeOpciones, Entero, 0, "Calcular sobre"}.EnPunto(10, 97, 170, 90),
            C{"NoExistenciasCero", "", 1, -3, TeCheck, Texto, 1, "No Incluir Existencias 0"}.EnPunto(10, 124),
            C{"SoloNegativas", "", 1, -3, TeCheck, Texto, 1, "Solo Existencias < 0"}.EnPunto(180, 124),
            C{"Ano1", "", 1, -4, TeEdit, Entero, 4, "Año 1º"}.EnPunto(10, 22, 0, 45),
            C{"Ano2", "", 1, -4, TeEdit, Entero, 4, "Año 2º"}.EnPunto(110, 22, 0, 45),
            C{"Ano3", "", 1, -4, TeEdit, Entero, 4, "Año 3º"}.EnPunto(210, 22, 0, 45),
            C{"Ano4", "", 1, -4, TeEdit, Entero, 4, "Año 4º"}.EnPunto(310, 22, 0, 45),
            C{"Ano5", "", 1, -4, TeEdit, Entero, 4, "Año 5º"}.EnPunto(410, 22, 0, 45),
        });
        return r;
    }();
    return t;
}

TF172::TF172(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F172"));
    setWindowTitle(QStringLiteral("Listado de Productos"));
    resize(540, 420);
    Barra1 = CrearBarraListado(this, 540);
    auto* seleccion = new QGroupBox(QString::fromUtf8("Selección Individual"), this);
    // The 25 pixels of difference are one row of fields, the warehouse's. With it the window ends
    // up 45 + 128 + 7 + 150 + 7 + 55 + 9 = 401 high, without it 376; this replaces the size given
    // above.
    const bool multialmacen = ParametrosActual().SiMultialmacen;
    // The warehouse's row makes the selection taller.
    seleccion->setFixedHeight(multialmacen ? 128 : 103);
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    opciones->setFixedHeight(150);
    auto* anos = new QGroupBox(QString::fromUtf8("Años de cálculo"), this);
    anos->setFixedHeight(55);
    ApilarFilas(this, {{0, {Barra1}}, {6, {seleccion}, 10, 10}, {7, {opciones}, 10, 10}, {7, {anos}, 10, 10}});
    Controles = CrearCampos(this, nullptr, Campos(), {seleccion, opciones, anos});
    Marca = Controles["Marca"];
    Familia = Controles["Familia"];
    Subfamilia = Controles["Subfamilia"];
    Almacen = Controles["Almacen"];
    Agrupado = Controles["Agrupado"];
    Ordenacion = Controles["Ordenacion"];
    NoExistenciasCero = Controles["NoExistenciasCero"];
    SoloNegativas = Controles["SoloNegativas"];
    Incluir = Controles["Incluir"];
    CalcularSobre = Controles["CalcularSobre"];
    // The fields are named from 1 and the array counts from 0: Ano1 is Ano[0].
    for (int k = 0; k < 5; ++k) Ano[k] = Controles[QStringLiteral("Ano%1").arg(k + 1)];
    Almacen->setVisible(multialmacen);
    // The window ends 9 pixels under the years.
    resize(540, 45 + seleccion->height() + 7 + 150 + 7 + 55 + 9);
    // The values tested later are the positions from 1, here and in the three lists below, so the
    // items cannot be reordered without changing Listar and GenerarDatosListado.
    Agrupado->SetItems({QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Marca"), QStringLiteral("Por Familia"),
                        QStringLiteral("Por Familia/Subfamilia")});
    Ordenacion->SetItems({QStringLiteral("Por Codigo"), QString::fromUtf8("Alfabéticamente")});
    Incluir->SetItems({QStringLiteral("Activos"), QStringLiteral("No activos"), QStringLiteral("Todos")});
    CalcularSobre->SetItems({QStringLiteral("Albaranes"), QStringLiteral("Facturas")});
    for (TEntrada* e : {Agrupado, Ordenacion, Incluir, CalcularSobre}) e->EntradaenCombo();
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    Informe1 = std::make_unique<TInforme>();
    Informe1->Cabecera = CabeceraListadoProductos();
    Informe1->DobleCabecera = true;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Articulos/Productos");
}

TF172::~TF172() = default;

void TF172::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) FormActivate();
}

// Runs once, so showing the form again keeps the user's choices. The years start at the current
// one and go back: opened in 2024 they are 2024, 2023, 2022, 2021 and 2020.
void TF172::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    for (TEntrada* e : {Agrupado, Ordenacion, Incluir, CalcularSobre}) e->SetVe(1);
    const int ano = QDate::currentDate().year();
    for (int k = 0; k < 5; ++k) Ano[k]->SetVe(ano - k);
}

// Empty years are dropped and the rest close up in the order typed: 2024, empty, 2022 gives two
// columns side by side. A year typed twice stays twice, and both columns show the same units.
std::vector<int> TF172::AnosListado() const {
    std::vector<int> r;
    for (const TEntrada* e : Ano)
        if (e->Ve() != 0) r.push_back(e->Ve());
    return r;
}

// Needs at least one year, as the condition on the sales would otherwise be an empty pair of
// brackets; Listar checks it first. Returns false when cancelled, and throws a database error on
// after closing the sales, the stock calculation and the message.
bool TF172::GenerarDatosListado(db::TTablaMemoria& Tabla, const std::vector<int>& Anos) {
    AbrirMensaje(QString::fromUtf8("Calculando valoración de productos..."), true);
    bool cancelado = false;
    TCalculoExistencias calculo;
    std::unique_ptr<db::TDataSet> ventas;
    try {
        FiltrosExistencias f;
        f.Marca = Marca->Ve();
        f.Familia = Familia->Ve();
        f.Subfamilia = Subfamilia->Ve();
        // With several warehouses the field counts only while it can be seen, and isVisible is
        // also false while the window itself is hidden: a run without showing the form then covers
        // all the warehouses.
        f.Almacen = Almacen->isVisible() || !ParametrosActual().SiMultialmacen ? Almacen->Ve() : 0;
        f.Incluir = Incluir->Ve();
        f.ConTPV = ParametrosActual().SiUtilizacionTPV;
        std::vector<TExistenciasListado> almacenes = AlmacenesListado(f.Almacen, 0, 0);
        calculo.Abrir(f);
        // The sales of the years, ordered by article so they advance with
        // the articles; invoice lines carry no warehouse.
        const bool albaranes = CalcularSobre->Ve() != 2;
        // Sales come from file 18, the delivery notes, unless option 2 chose the invoices, file
        // 20. The warehouse column is named only for the first, so a chosen warehouse limits the
        // stock but not the invoiced units.
        QStringList cv = CondicionesMovimientos(f, albaranes ? QStringLiteral("ALM") : QString());
        QStringList anos;
        // For 2024 and 2023 this builds ((ANO=2024) OR (ANO=2023)). The outer brackets keep the
        // alternatives together as one condition beside the others.
        for (int a : Anos) anos << QStringLiteral("(ANO=%1)").arg(a);
        cv << "(" + anos.join(QStringLiteral(" OR ")) + ")";
        ventas = AbrirConsultaFichero(albaranes ? 18 : 20, QStringLiteral("ART,ANO"), QStringLiteral("ART,ANO,CAN"),
                                      cv.join(QChar(0xFF)));

        QStringList ca;
        if (f.Familia) ca << QStringLiteral("FAM=%1").arg(f.Familia);
        if (f.Subfamilia) ca << QStringLiteral("SUBFAM=%1").arg(f.Subfamilia);
        if (f.Marca) ca << QStringLiteral("MAR=%1").arg(f.Marca);
        // An active article may have NOACT empty or null, so both are asked for. Option 3 adds no
        // condition and brings them all.
        if (f.Incluir == 1) ca << QStringLiteral("(NOACT='' OR NOACT IS NULL)");
        if (f.Incluir == 2) ca << QStringLiteral("NOACT='*'");
        // Must be sorted by COD like the sales are by ART, because the sales are read only
        // forwards.
        auto art = AbrirConsultaFichero(9, QStringLiteral("COD"), QStringLiteral("COD,NOM,FAM,SUBFAM,MAR,REF,BAR"),
                                        ca.join(QChar(0xFF)));
        for (; art && !art->Eof(); art->Next()) {
            const int codigo = art->Entero("COD");
            // Asked before the article is computed, so cancelling leaves no half-filled row.
            if (ActualizarMensaje(QStringLiteral("Producto: ") + QString::number(codigo) + "  " + art->Texto("NOM"))) {
                cancelado = true;
                break;
            }
            calculo.Calcular(codigo, almacenes);
            // One figure for all the warehouses, rounded so that the tests against zero below are
            // not upset by the remainders of adding decimals.
            double total = 0;
            for (const TExistenciasListado& a : almacenes) total += a.Exi;
            total = Redondear(4, total);
            // The units of each year summed exactly (millionths), rounded once.
            std::map<int, qint64> unidades;
            while (ventas && !ventas->Eof() && ventas->Entero("ART") < codigo) ventas->Next();
            // Whole millionths add up without drift: 0.1 three times is 300000, while adding the
            // doubles gives slightly more than 0.3. The sales of articles absent from the list
            // were skipped just before.
            for (; ventas && !ventas->Eof() && ventas->Entero("ART") == codigo; ventas->Next())
                unidades[ventas->Entero("ANO")] += std::llround(ventas->Real("CAN") * 1e6);
            // Comes after reading the sales, though the reading would also skip them at the next
            // article. The second option already leaves out zero, so ticking both gives the same
            // as ticking it alone.
            if ((Marcado(NoExistenciasCero) && total == 0) || (Marcado(SoloNegativas) && total >= 0)) continue;
            QVariantList fila{codigo, art->Texto("NOM"), total, art->Entero("MAR"), art->Entero("FAM"),
                              art->Entero("SUBFAM"), art->Texto("REF"), art->Texto("BAR")};
            // There are always five year values, so that every row has the same width; places
            // beyond the years given get 0. A year without sales also gives 0, which the map
            // creates on lookup. Units are rounded to whole ones, halves away from zero: 2.5 is 3.
            for (size_t k = 0; k < 5; ++k)
                fila << (k < Anos.size() ? double(std::llround(double(unidades[Anos[k]]) / 1e6)) : 0.0);
            Tabla.AnadirFila(fila);
        }
        // The articles' query is local to the try, so it is closed here both at the end and on
        // cancel; on an error its unique_ptr destroys it.
        CerrarConsulta(art);
    } catch (const db::ErrorBD&) {
        CerrarConsulta(ventas);
        calculo.Cerrar();
        CerrarMensaje();
        throw;
    }
    CerrarConsulta(ventas);
    calculo.Cerrar();
    CerrarMensaje();
    return !cancelado;
}

bool TF172::Listar(report::Salida Salida) {
    const std::vector<int> anos = AnosListado();
    // Checked before the table is created or any data read: without years there is nothing to
    // list, and the cursor goes to the first one.
    if (anos.empty()) {
        ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar algun año de calculo"), QString());
        Ano[0]->Foco();
        return false;
    }
    SiExcel = Salida == report::Salida::Hoja;
    TInforme& inf = *Informe1;
    std::unique_ptr<db::TTablaMemoria> tabla =
        CrearTablaMemoria(QStringLiteral("FicTemporalP172"), QString::fromLatin1(kEspecificacion172));
    tabla->Open();
    bool listado = false;
    try {
        inf.Inicializar();
        // A filter left at 0 clears its line, so nothing remains from an earlier run. Linea1 is
        // filled further down with the choice of active articles.
        inf.Linea2 = Marca->Ve() ? LineaCodigoNombre("Marca: ", 8, {Marca->Ve()}, false) : QString();
        inf.Linea3 = Familia->Ve() ? LineaCodigoNombre("Familia: ", 12, {Familia->Ve()}, false) : QString();
        inf.Linea4 = Subfamilia->Ve() ? LineaCodigoNombre("Subfamilia: ", 13, {Familia->Ve(), Subfamilia->Ve()}, false) : QString();
        QString prefijo;
        // Each grouping gives its heading the file and field from which the name of the code is
        // read, and leaves in prefijo the columns that must lead the order so that the rows of a
        // group come together.
        switch (Agrupado->Ve()) {
        case 2:
            inf.AsignarCabecera(1, QString(), QStringLiteral("MAR"));
            inf.PonerMarca(2, 13, "8"), inf.PonerMarca(2, 14, "NOM"), inf.PonerMarca(2, 31, "170");
            prefijo = QStringLiteral("MAR,");
            break;
        case 3:
            inf.AsignarCabecera(1, QString(), QStringLiteral("FAM"));
            inf.PonerMarca(0, 13, "12"), inf.PonerMarca(0, 14, "NOM"), inf.PonerMarca(0, 31, "170");
            prefijo = QStringLiteral("FAM,");
            break;
        case 4:
            inf.AsignarCabecera(1, QString(), QStringLiteral("FAM"));
            inf.AsignarCabecera(2, QString(), QStringLiteral("SUBFAM"));
            inf.PonerMarca(0, 13, "12"), inf.PonerMarca(0, 14, "NOM"), inf.PonerMarca(0, 31, "170");
            // The subfamily also gets mark 15 with FAM, as its code is only unique together with
            // the family's.
            inf.PonerMarca(1, 13, "13"), inf.PonerMarca(1, 14, "NOM"), inf.PonerMarca(1, 15, "FAM");
            inf.PonerMarca(1, 31, "170");
            prefijo = QStringLiteral("FAM,SUBFAM,");
            break;
        default: break;
        }
        // The report points to a table that dies with this call, so both the cancelled return and
        // the normal end set the pointer back to null.
        inf.FicheroDataSet = tabla.get();
        // A cancelled run prints nothing, unlike the minimum stock listing, which prints what it
        // gathered.
        if (!GenerarDatosListado(*tabla, anos)) {
            inf.FicheroDataSet = nullptr;
            return false;
        }
        // Grouped by family and subfamily and in alphabetical order this gives FAM,SUBFAM,NOM,COD;
        // the code settles the order of articles with equal names.
        const QString orden = prefijo + (Ordenacion->Ve() == 2 ? QStringLiteral("NOM,COD") : QStringLiteral("COD"));
        // Tags 1 to 3 are the family, subfamily and brand, the first three columns counted from 1.
        // In a workbook the values stay bare.
        inf.OnListaLinea = [this](report::TCelda& c, QString& v) {
            if (SiExcel) return;
            if (c.Tag == 1) v = QStringLiteral("Familia: ") + v;
            if (c.Tag == 2) v = QStringLiteral("SubFamilia: ") + v;
            if (c.Tag == 3) v = QStringLiteral("Marca: ") + v;
        };
        // The year columns side by side from 720; the ones not used off the page.
        for (int k = 1; k <= 5; ++k) {
            // Column 5 + k is the k-th year. With four years they stand at 720, 830, 940 and 1050,
            // and the fifth goes to 2000 without a title. Unused columns are moved on every run
            // because the report keeps the positions of the last one.
            const bool usado = k <= int(anos.size());
            inf.PonerMarca(5 + k, 7, QString::number(usado ? 720 + 110 * (k - 1) : 2000));
            inf.AsignarTitulo(5 + k, usado ? QString::number(anos[size_t(k - 1)]) : QString());
        }
        inf.TextoDobleCabecera = TextoDobleCabeceraAnos(int(anos.size()));
        // Three years fit the upright page; from the fourth column on it is turned. Set in both
        // cases, so a short listing after a long one is upright again.
        inf.Horizontal = anos.size() > 3;
        inf.Titulo = QString::fromUtf8("Informe de Ventas Interanual por Artículos");
        const char* incluir[] = {" - Activos", " - No Activos", " - Todos"};
        // The range is tested before indexing, so a value outside 1 to 3 just leaves the title
        // without its ending.
        const int i = Incluir->Ve();
        inf.Linea1 = QStringLiteral("Articulos/Productos") + (i >= 1 && i <= 3 ? QString::fromLatin1(incluir[i - 1]) : QString());
        listado = ListarInforme(inf, Salida, orden, tabla.get());
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    inf.FicheroDataSet = nullptr;
    return listado;
}

// The result of Listar is not used: it has already shown its own messages when it could not list.
void TF172::Barra1Funcion(int Funcion) {
    if (Funcion >= 1 && Funcion <= 5) Listar(report::SalidaListado(Funcion));
}

}  // namespace vkt
