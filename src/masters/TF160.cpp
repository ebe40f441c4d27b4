/*
 * Lists, per article and warehouse, the stock against the minimum set for that warehouse. A bar
 * function leads to Listar, which creates a work table in memory, has GenerarListadoStockMinimo
 * fill it from the fields of the form, and hands it to the report with the order that suits the
 * grouping. The constructor builds the fields and the report's columns once. The report object
 * outlives each run, so Listar sets its headings, filter lines and callback again every time.
 */
#include "masters/ListadosArticulos.h"
#include "masters/TF160.h"

#include <QDate>
#include <QGroupBox>
#include <QShowEvent>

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

}  // namespace

// The table is built on the first call and shared afterwards. The names are the keys the
// constructor looks up in Controles, so renaming a field here means changing it there too.
const std::vector<CampoFormulario>& TF160::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"Familia", "", 1, -2, TeEdit, Entero, 4, "Familia", 0, false, {12}}.EnPunto(10, 22, 0, 95),
        C{"Subfamilia", "", 1, -2, TeEdit, Entero, 4, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,COD"}}
            .EnPunto(10, 47, 0, 95),
        C{"Marca", "", 1, -2, TeEdit, Entero, 4, "Marca", 0, false, {8}}.EnPunto(10, 72, 0, 95),
        C{"Producto", "", 1, -2, TeEdit, Entero, 8, "Producto", 0, false, {9}}.EnPunto(10, 97, 0, 95),
        C{"AlmacenInicial", "", 1, -2, TeEdit, Entero, 4, "Almacén Inicial", 0, false, {45}}.EnPunto(10, 122, 0, 95),
        C{"AlmacenFinal", "", 1, -2, TeEdit, Entero, 4, "Almacén Final", 0, false, {45}}.EnPunto(10, 147, 0, 95),
        C{"Agrupado", "", 1, -3, TeOpciones, Entero, 0, "Agrupación"}.EnPunto(10, 22, 170, 95),
        C{"Fecha", "", 1, -3, TeFechaCalendar, vkt::Fecha, 10, "Fecha Cálculo"}.EnPunto(10, 47, 90, 95),
        C{"Incluir", "", 1, -3, TeOpciones, Entero, 0, "Incluir"}.EnPunto(10, 72, 230, 95),
        C{"NoExistenciasCero", "", 1, -3, TeCheck, Texto, 1, "No incluir Existencias 0"}.EnPunto(10, 99),
    };
    return t;
}

TF160::TF160(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F160"));
    setWindowTitle(QString::fromUtf8("Listado de Stock mínimo por Almacén"));
    Barra1 = CrearBarraListado(this, 540);
    auto* acotaciones = new QGroupBox(QStringLiteral("Acotaciones"), this);
    acotaciones->setFixedHeight(178);
    auto* opciones = new QGroupBox(QStringLiteral("Opciones"), this);
    opciones->setFixedHeight(128);
    ApilarFilas(this, {{0, {Barra1}}, {6, {acotaciones}, 10, 10}, {7, {opciones}, 10, 10}});
    resize(540, 368);
    Controles = CrearCampos(this, nullptr, Campos(), {acotaciones, opciones});
    Familia = Controles["Familia"];
    Subfamilia = Controles["Subfamilia"];
    Marca = Controles["Marca"];
    Producto = Controles["Producto"];
    AlmacenInicial = Controles["AlmacenInicial"];
    AlmacenFinal = Controles["AlmacenFinal"];
    Agrupado = Controles["Agrupado"];
    Fecha = Controles["Fecha"];
    Incluir = Controles["Incluir"];
    NoExistenciasCero = Controles["NoExistenciasCero"];
    // The position of an item is the value the rest of the form tests, counted from 1: 1 no
    // grouping, 2 brand, 3 family, 4 subfamily. Reordering the items would break the switch in
    // Listar.
    Agrupado->SetItems({QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Marca"), QStringLiteral("Por Familia"),
                        QStringLiteral("Por Subfamilia")});
    // Value 1 keeps only the rows below their minimum; the generator filters on that value alone,
    // so 2 lets them all through.
    Incluir->SetItems({QStringLiteral("Productos por debajo del stock"), QStringLiteral("Todos los productos")});
    Agrupado->EntradaenCombo();
    Incluir->EntradaenCombo();
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    Informe1 = std::make_unique<TInforme>();
    Informe1->Nombre = QString::fromUtf8("Listado de Stock mínimo por Almacén");
    // The name after {4} is a column of kEspecificacion160, so a column renamed there must be
    // renamed here and in the groupings of Listar.
    Informe1->Cabecera = {
        QStringLiteral("{1}1{4}MAR{5}Marca{7}2000{9}2{13}8{14}NOM{31}50"),
        QStringLiteral("{1}1{4}FAM{5}Familia{7}2000{9}2{13}12{14}NOM{31}50"),
        QStringLiteral("{1}1{4}SUBFAM{5}Subfamilia{7}2000{9}2{13}13{14}NOM{15}FAM{31}50"),
        QStringLiteral("{1}1{4}ART{5}Cod.{7}1{9}2"),
        QStringLiteral("{1}1{4}NOM{5}Producto{7}250{9}1"),
        QString::fromUtf8("{1}1{4}SMINP{5}Stock mínimo producto{7}680{8}99{9}3"),
        QString::fromUtf8("{1}1{4}ALM{5}Almacén{7}1{8}99{9}2{13}45{14}NOM"),
        QString::fromUtf8("{1}1{4}SMIN{5}Stock mínimo{7}680{8}99{9}3{16}*{23}*{24}*{25}*"),
        QStringLiteral("{1}1{4}EXI{5}Existencias{7}800{8}99{9}3{16}*{23}*{24}*{25}*"),
        QStringLiteral("{1}1{4}DIF{5}Diferencia{7}920{8}99{9}3{16}*{23}*{24}*{25}*")};
}

TF160::~TF160() = default;

void TF160::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (PrimerPaso) FormActivate();
}

// Sets the starting choices once. The flag makes later shows leave what the user has chosen, and
// the test is repeated here because the method is public and can be called without showEvent.
void TF160::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Agrupado->SetVe(1);
    Incluir->SetVe(1);
}

// Walks two queries in step, the articles and the warehouse minimums, both sorted by article code.
// On cancel it returns false but the rows already added stay in Tabla; a database error is thrown
// on to the caller after closing everything.
bool TF160::GenerarListadoStockMinimo(db::TTablaMemoria& Tabla) {
    AbrirMensaje(QStringLiteral("Leyendo datos ..."), true);
    bool cancelado = false;
    TCalculoExistencias calculo;
    // Declared outside the try so that the catch can close them whichever query failed.
    std::unique_ptr<db::TDataSet> art, minimos;
    try {
        FiltrosExistencias f;
        f.Articulo = Producto->Ve();
        f.Marca = Marca->Ve();
        f.Familia = Familia->Ve();
        f.Subfamilia = Subfamilia->Ve();
        f.AlmacenInicial = AlmacenInicial->Ve();
        f.AlmacenFinal = AlmacenFinal->Ve();
        f.Fecha = Fecha->Vf();
        f.ConTPV = ParametrosActual().SiUtilizacionTPV;
        f.DecimalesInventario = 4;
        f.DecimalesTraspasos = 4;
        // Every warehouse of the range is computed.
        std::vector<TExistenciasListado> almacenes = AlmacenesListado(0, f.AlmacenInicial, f.AlmacenFinal);
        calculo.Abrir(f);
        QStringList ca, cm;
        // Each filter is written twice, because the brand, family and subfamily belong to the
        // article: file 9 has them as its own fields, while the query on file 125 names them
        // through the article, as in MAR_9_COD.
        if (f.Articulo) ca << QStringLiteral("COD=%1").arg(f.Articulo), cm << QStringLiteral("COD=%1").arg(f.Articulo);
        if (f.Marca) ca << QStringLiteral("MAR=%1").arg(f.Marca), cm << QStringLiteral("MAR_9_COD=%1").arg(f.Marca);
        if (f.Familia) ca << QStringLiteral("FAM=%1").arg(f.Familia), cm << QStringLiteral("FAM_9_COD=%1").arg(f.Familia);
        if (f.Subfamilia)
            ca << QStringLiteral("SUBFAM=%1").arg(f.Subfamilia), cm << QStringLiteral("SUBFAM_9_COD=%1").arg(f.Subfamilia);
        // Both minimums must be above zero: an article without a minimum of its own is left out
        // even when one of its warehouses has one.
        ca << QStringLiteral("SMIN>0");
        cm << QStringLiteral("SMIN>0");
        // The order by COD is what lets the loop below advance both queries only forwards; another
        // order would lose minimums.
        art = AbrirConsultaFichero(9, QStringLiteral("COD"), QStringLiteral("COD,NOM,SMIN,MAR,FAM,SUBFAM"),
                                   ca.join(QChar(0xFF)));
        minimos = AbrirConsultaFichero(125, QStringLiteral("COD,ALM"), QStringLiteral("COD,ALM,SMIN"), cm.join(QChar(0xFF)));
        const bool sinCero = NoExistenciasCero->Text() == QLatin1String("*");
        for (; art && !art->Eof(); art->Next()) {
            const int codigo = art->Entero("COD");
            // Asked before the article is computed, so a cancelled run never holds an article with
            // only some of its warehouses.
            if (ActualizarMensaje(QStringLiteral("Producto: ") + QString::number(codigo) + " " + art->Texto("NOM"))) {
                cancelado = true;
                break;
            }
            // Leaves the article's stock in almacenes, read below as Exi. The minimums of lower
            // codes are then skipped: with articles 5 and 9 and minimums for 5, 7 and 9, the row
            // of 7 is passed over when 9 is reached.
            calculo.Calcular(codigo, almacenes);
            while (minimos && !minimos->Eof() && minimos->Entero("COD") < codigo) minimos->Next();
            for (; minimos && !minimos->Eof() && minimos->Entero("COD") == codigo; minimos->Next()) {
                const int alm = minimos->Entero("ALM");
                const double smin = minimos->Real("SMIN");
                // The query of minimums has no condition on the warehouse, so the range is applied
                // here: a minimum whose warehouse is not in almacenes finds no match and adds no
                // row.
                for (const TExistenciasListado& a : almacenes) {
                    if (a.Alm != alm) continue;
                    // Below means strictly below: with a minimum of 5, a stock of 5 is left out
                    // and a stock of 4 is listed with a difference of -1. The break ends only the
                    // search for the warehouse; the next minimum of the article is still read.
                    if ((sinCero && a.Exi == 0) || (Incluir->Ve() == 1 && !(a.Exi < smin))) break;
                    // The values go in the order of the columns in kEspecificacion160, the
                    // article's own minimum before the warehouse's. A column added there needs its
                    // value at the same place here.
                    Tabla.AnadirFila({codigo, alm, art->Texto("NOM"), art->Real("SMIN"), smin, a.Exi,
                                      Redondear(3, a.Exi - smin), art->Entero("MAR"), art->Entero("FAM"),
                                      art->Entero("SUBFAM")});
                    break;
                }
            }
        }
    } catch (const db::ErrorBD&) {
        // Both queries, the stock calculation and the progress message are closed before the error
        // goes on to Listar, which shows it.
        CerrarConsulta(art);
        CerrarConsulta(minimos);
        calculo.Cerrar();
        CerrarMensaje();
        throw;
    }
    CerrarConsulta(art);
    CerrarConsulta(minimos);
    calculo.Cerrar();
    CerrarMensaje();
    return !cancelado;
}

// Returns what the report returned, or false after a database error, which is shown here and not
// thrown on.
bool TF160::Listar(report::Salida Salida) {
    SiExcel = Salida == report::Salida::Hoja;
    std::unique_ptr<db::TTablaMemoria> tabla =
        CrearTablaMemoria(QStringLiteral("FicListado_160"), QString::fromLatin1(kEspecificacion160));
    tabla->Open();
    TInforme& inf = *Informe1;
    bool listado = false;
    try {
        inf.Inicializar();
        const int fecha = Fecha->Vf();
        // The date is a number in the form yyyymmdd: 20240315 gives 20240315 / 10000 = 2024,
        // 202403 % 100 = 3 and 20240315 % 100 = 15. With no date, 0, the title shows today's.
        const QDate dia = fecha ? QDate(fecha / 10000, fecha / 100 % 100, fecha % 100) : QDate::currentDate();
        inf.Titulo = QString::fromUtf8("Stock mínimo por Almacén") + " a " + dia.toString(QStringLiteral("dd/MM/yyyy"));
        GenerarListadoStockMinimo(*tabla);  // a cancelled run lists what it gathered
        QString orden = QStringLiteral("ART");
        // The article is a group in every case, since it can have a row for each warehouse, and
        // its name and own minimum go up to that heading. The order must begin with the same
        // columns as the groups, or the rows of one group would be scattered.
        switch (Agrupado->Ve()) {
        case 2:
            inf.AsignarCabecera(1, QString(), QStringLiteral("MAR"));
            inf.AsignarCabecera(2, QStringLiteral("NOM,SMINP"), QStringLiteral("ART"));
            orden = QStringLiteral("MAR,ART");
            break;
        case 3:
            inf.AsignarCabecera(1, QString(), QStringLiteral("FAM"));
            inf.AsignarCabecera(2, QStringLiteral("NOM,SMINP"), QStringLiteral("ART"));
            orden = QStringLiteral("FAM,ART");
            break;
        case 4:
            inf.AsignarCabecera(1, QString(), QStringLiteral("FAM"));
            inf.AsignarCabecera(2, QString(), QStringLiteral("SUBFAM"));
            inf.AsignarCabecera(3, QStringLiteral("NOM,SMINP"), QStringLiteral("ART"));
            orden = QStringLiteral("FAM,SUBFAM,ART");
            break;
        default: inf.AsignarCabecera(1, QStringLiteral("NOM,SMINP"), QStringLiteral("ART")); break;
        }
        // Each line is set to empty when its filter is 0, so that a filter of an earlier run does
        // not remain in the heading. The subfamily is looked up with the family because its key
        // has both.
        inf.Linea1 = Marca->Ve() ? LineaCodigoNombre("Marca: ", 8, {Marca->Ve()}, true) : QString();
        inf.Linea2 = Familia->Ve() ? LineaCodigoNombre("Familia: ", 12, {Familia->Ve()}, true) : QString();
        inf.Linea3 = Subfamilia->Ve() ? LineaCodigoNombre("Subfamilia: ", 13, {Familia->Ve(), Subfamilia->Ve()}, true) : QString();
        QString l4 = NoExistenciasCero->Text() == QLatin1String("*") ? QStringLiteral("No Incluir productos Existencias cero")
                                                                    : QString();
        if (Incluir->Ve() == 1) l4 += (l4.isEmpty() ? QString() : QStringLiteral(" / ")) +
                                      QStringLiteral("Incluir productos por debajo del stock");
        inf.Linea4 = l4;
        const int agrupado = Agrupado->Ve();
        // Puts the name of the group before its value on paper; in a workbook the cells keep the
        // bare value. The grouping is copied when the listing starts, while SiExcel is read at
        // each cell.
        inf.OnListaLinea = [this, agrupado](report::TCelda& c, QString& v) {
            if (SiExcel) return;
            if (c.Tag == 4) v = QStringLiteral("Producto: ") + v;
            if (c.Tag == 2 && agrupado == 2) v = QStringLiteral("Marca: ") + v;
            if (c.Tag == 2 && (agrupado == 3 || agrupado == 4)) v = QStringLiteral("Familia: ") + v;
            if (c.Tag == 3 && agrupado == 4) v = QStringLiteral("Subfamilia: ") + v;
        };
        listado = ListarInforme(inf, Salida, orden, tabla.get());
    } catch (const db::ErrorBD& e) {
        // The error may also come from the report, after the generator closed its own message.
        // listado is still false at this point.
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    // The table is destroyed on return while Informe1 lives on, so the report must not keep a
    // pointer to it.
    inf.FicheroDataSet = nullptr;
    return listado;
}

// Functions 1 to 5 are the outputs that SalidaListado translates; other numbers do nothing here.
void TF160::Barra1Funcion(int Funcion) {
    if (Funcion >= 1 && Funcion <= 5) Listar(report::SalidaListado(Funcion));
}

}  // namespace vkt
