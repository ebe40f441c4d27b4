/*
 * Builds a stock card: the movements of each product are gathered from several files into one
 * in-memory table and printed with a running stock. Listado drives the run: CargarMovimientos
 * fills the table, then the report gets its headers, sort order and handlers and calls back while
 * it prints. The stock is not stored in the table. Informe1ListaLinea works it out row by row in
 * DatosAlmacenes, so it depends on rows arriving by article, date, type and line. The type numbers
 * of kFuentes therefore act as sort key, text selector and sign of the movement.
 */
#include "listings/TF77.h"

#include <QGroupBox>
#include <memory>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Joins the separate conditions of a query into one string. The conditions contain spaces, quotes
// and parentheses themselves, so the separator has to be a character that none of them uses.
const QChar kSep(0xFF);

// One movement source: its type, file, order, warehouse and quantity fields,
// whether it enters, and the text of the progress window.
struct Fuente {
    // Tipo ends up in the COD column of the work table, where it orders the movements of one day
    // and tells Informe1ListaLinea how to apply the quantity.
    int Tipo, Fichero;
    const char* Orden;
    const char* Alm;
    const char* Can;
    bool Entra;
    const char* Progreso;
};

// File 34 is listed twice because a transfer touches two warehouses: 5 units from warehouse 1 to 2
// give a type 3 row taking 5 from 1 and a type 6 row adding 5 to 2, so the total ends unchanged.
// Type 1 must stay the lowest, since a count has to be applied before the other movements of its
// day. Entra must agree with the types that Informe1ListaLinea adds (2, 4 and 6).
const Fuente kFuentes[] = {
    {1, 48, "ART,ALM,FEC,COD", "ALM", "UNI", true, "Procesando Inventarios - Producto: "},
    {2, 56, "ART,ALM,FEC,COD,LIN", "ALM", "UNI", true, "Procesanto Entradas - Producto: "},
    {3, 34, "ART,ALMO,FEC,COD,LIN", "ALMO", "UNI", false, "Traspasos Almacén Origen - Producto: "},
    {4, 26, "ART,ALM,FEC,ANO,SER,COD,LIN", "ALM", "CAN", true, "Compras - Producto: "},
    {5, 58, "ART,ALM,FEC,COD,LIN", "ALM", "UNI", false, "Procesanto Salidas - Producto: "},
    {6, 34, "ART,ALMD,FEC,COD,LIN", "ALMD", "UNI", true, "Traspasos Almacén Destino - Producto: "},
    {7, 18, "ART,ALM,FEC,ANO,SER,COD,LIN", "ALM", "CAN", false, "Ventas - Producto: "},
    {8, 408, "ART,ALM,FEC,TIE,ANO,SER,COD,LIN", "ALM", "CAN", false, "Ticket - Producto: "},
    {9, 70, "ART,ALM,FEC,OBR,LIN", "ALM", "UNI", false, "Partes Material - Producto: "},
};

// The day before Fecha (yyyymmdd).
int DiaAnterior(int Fecha) {
    // Works on the split date, since subtracting 1 from the whole number fails at a month start:
    // 20240301 gives day 0, steps back to month 2 and takes its last day, 20240229. Fecha must be
    // a real date; the caller does not pass 0.
    int ano = Fecha / 10000, mes = Fecha / 100 % 100, dia = Fecha % 100 - 1;
    if (dia < 1) {
        // January wraps to December of the year before, so 20240101 becomes 20231231. Month and
        // year are settled before DiasMes is asked for the length.
        if (--mes < 1) mes = 12, --ano;
        dia = DiasMes(mes, ano);
    }
    return ano * 10000 + mes * 100 + dia;
}

}  // namespace

// The names given here are the keys by which the constructor finds each control, so a rename must
// be made in both places. The table is built on the first call and shared afterwards.
const std::vector<CampoFormulario>& TF77::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Acotacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Acotación"}.EnPunto(10, 22, 190, 80),
        C{"Incluir", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Incluir"}.EnPunto(10, 48, 120, 80),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Agrupado"}.EnPunto(10, 74, 190, 80),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 80),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(230, 22, 90, 20),
        C{"Producto", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Producto", 0, false,
          {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .EnPunto(10, 48, 80, 80)
            .ConSalida(300),
        C{"Marca", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Marca", 0, false, {8}}.EnPunto(10, 74, 50, 80).ConSalida(300),
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12}}.EnPunto(10, 100, 50, 80).ConSalida(300),
        C{"Subfamilia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 126, 50, 80)
            .ConSalida(300),
        C{"Almacen", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Almacén", 0, false, {45}}
            .EnPunto(10, 152, 50, 80)
            .ConSalida(300),
    };
    return t;
}

TF77::TF77(QWidget* padre)
    : TFormularioListado(padre, 77, QStringLiteral("Informe de Movimientos de Producto"), 540, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 108}, {"Acotaciones", "Acotaciones", kPaginaAcotacion, 182}},
                         BotonesListado("Visualizar informe", "Imprmir informe")) {
    Acotacion = Controles["Acotacion"];
    Incluir = Controles["Incluir"];
    Agrupado = Controles["Agrupado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Producto = Controles.Consulta("Producto");
    Marca = Controles.Consulta("Marca");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Almacen = Controles.Consulta("Almacen");
    Incluir->setToolTip(QStringLiteral("Datos a incluir"));
    Opciones(Acotacion, {QStringLiteral("Entre fechas"), QString::fromUtf8("Desde último inventario")});
    Opciones(Incluir, {QStringLiteral("Activos"), QStringLiteral("No activos"), QStringLiteral("Todos")});
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Marca"), QStringLiteral("Por Familia"),
                        QStringLiteral("Por Familia/Subfamilia")});
    // Changing the selection type clears the dates and shows or hides the start date, which the
    // loader then reads as "no start".
    Acotacion->OnSalidaconCambio = [this](QObject*) { AcotacionSalidaconCambio(); };
    // With a single warehouse the field is hidden, and hidden fields count as 0, meaning no
    // warehouse filter. The group is cut to 156, just above where the second half of that field
    // would end, and the form shrinks by the same amount.
    if (!ParametrosActual().SiMultialmacen) {
        Almacen->hide();
        if (auto* g = findChild<QGroupBox*>(QStringLiteral("Acotaciones"))) {
            // Measured before the group is resized; afterwards the difference would be 0 and the
            // form would keep its height.
            const int menos = g->height() - 156;
            g->setFixedHeight(156);
            setFixedSize(width(), height() - menos);
        }
    }
    // The order of these entries matters twice: PonerMarca in Listado addresses them from 0 and
    // the Tag in Informe1ListaLinea from 1. The brand code is thus entry 0 but Tag 1, and the
    // stock column is entry 14 but Tag 15. That column is bound to LIN merely as a carrier, since
    // its value is replaced on printing. Fields at 2000 lie off the page until Listado moves those
    // its grouping needs.
    NuevoInforme(0, QStringLiteral("Informe Movimientos por Producto"),
                 {"{1}1{4}MAR{5}Marca{7}2000{9}2", "{1}1{4}DESMAR{7}2000{9}1", "{1}1{4}FAM{5}Familia{7}2000{9}2",
                  "{1}1{4}DESFAM{7}2000{9}1", "{1}1{4}SUB{5}Subfamilia{7}2000{9}2", "{1}1{4}DESSUB{7}2000{9}1",
                  "{1}1{4}ART{5}Producto{7}1{9}2", "{1}1{4}DES{7}180{9}1", "{1}1{4}FEC{5}Fecha{7}1{9}4",
                  "{1}1{4}COD{5}Tipo Movimiento{7}2000{9}2", "{1}1{4}LIN{5}Línea{7}2000{9}2",
                  "{1}1{4}TXT{5}Concepto{7}110{9}1", "{1}1{4}ENT{5}Entradas{7}720{8}99{9}3{16}*",
                  "{1}1{4}SAL{5}Salidas{7}830{8}99{9}3{16}*", "{1}1{4}LIN{5}Existencias{7}940{9}3",
                  // Off the page: the row's warehouse, which the running
                  // stock reads in every output (a spreadsheet row holds
                  // only the fields of the design).
                  "{1}1{4}ALM{5}Almacén{7}2000{9}2"},
                 false, 8);
}

TF77::~TF77() = default;

void TF77::PrimeraActivacion() {
    // Option values count from 1, so the form starts with "Entre fechas", "Activos" and "Sin
    // Agrupación".
    for (TEntrada* e : {Acotacion, Incluir, Agrupado}) e->SetVe(1);
}

// Both dates are emptied so that a start date typed for one mode does not linger in the other.
// From the last inventory there is just an end date, so the focus goes there.
void TF77::AcotacionSalidaconCambio() {
    FechaInicial->SetValor(QVariant());
    FechaFinal->SetValor(QVariant());
    const bool desdeInventario = Acotacion->Ve() == 2;
    FechaInicial->setVisible(!desdeInventario);
    (desdeInventario ? FechaFinal : FechaInicial)->setFocus();
}

// Merges the sources with the product list in a single pass. Products are read by code and every
// source by article, so each cursor only moves forward. The rows are written product by product
// and source by source; the final date order comes from the report's sort.
bool TF77::CargarMovimientos(db::TTablaMemoria& Tabla) {
    AbrirCalculo(QStringLiteral("Procesando Datos...."));
    std::vector<std::unique_ptr<db::TDataSet>> fuentes;
    TCalculoExistencias apertura;
    std::unique_ptr<db::TDataSet> productos;
    // Closes the queries and the progress window on every way out. It is declared after the
    // containers it refers to, so it is destroyed first, while they still exist.
    struct Cierre {
        TF77* f;
        std::vector<std::unique_ptr<db::TDataSet>>& fuentes;
        std::unique_ptr<db::TDataSet>& productos;
        ~Cierre() {
            for (auto& d : fuentes) CerrarConsulta(d);
            CerrarConsulta(productos);
            f->CerrarCalculo();
        }
    } cierre{this, fuentes, productos};

    const RParametrosActual& par = ParametrosActual();
    // isHidden() looks at the field's own state, whereas isVisible() would also be false whenever
    // the form itself is not on screen. A hidden field yields 0, which adds no condition.
    const int producto = Producto->Valor().toInt(), almacen = Almacen->isHidden() ? 0 : Almacen->Valor().toInt();
    const int desde = FechaInicial->isHidden() ? 0 : FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    const int acotacion = Acotacion->Ve(), incluir = Incluir->Ve();
    // Two condition lists grow side by side: cp for the product file and cm for the movement
    // files, which reach product data through the _9_ART fields. Product 120 in family 3 gives
    // COD=120 and FAM=3 in one, ART=120 and FAM_9_ART=3 in the other. Dates go into cm alone, so a
    // product without movements in the period is still visited.
    QStringList cp, cm;
    if (producto != 0) cp << QStringLiteral("COD=%1").arg(producto), cm << QStringLiteral("ART=%1").arg(producto);
    if (desde != 0) cm << QStringLiteral("FEC>=%1").arg(desde);
    if (hasta != 0) cm << QStringLiteral("FEC<=%1").arg(hasta);
    // An active product may hold an empty mark or NULL, so both are tested. Option 3 adds no
    // condition and takes every product.
    if (incluir == 1)
        cp << QStringLiteral("(NOACT='' OR NOACT IS NULL)"), cm << QStringLiteral("(NOACT_9_ART='' OR NOACT_9_ART IS NULL)");
    if (incluir == 2) cp << QStringLiteral("NOACT='*'"), cm << QStringLiteral("NOACT_9_ART='*'");
    if (const int m = Marca->Valor().toInt(); m != 0) cp << QStringLiteral("MAR=%1").arg(m), cm << QStringLiteral("MAR_9_ART=%1").arg(m);
    if (const int f = Familia->Valor().toInt(); f != 0) cp << QStringLiteral("FAM=%1").arg(f), cm << QStringLiteral("FAM_9_ART=%1").arg(f);
    if (const int s = Subfamilia->Valor().toInt(); s != 0)
        cp << QStringLiteral("SUBFAM=%1").arg(s), cm << QStringLiteral("SUBFAM_9_ART=%1").arg(s);
    // The order by COD is what the forward-only merge below relies on.
    productos = AbrirConsultaFichero(9, QStringLiteral("COD"),
                                     QStringLiteral("COD,NOM,MAR,FAM,SUBFAM,NOM_8_MAR,NOM_12_FAM,NOM_13_FAM_SUBFAM"),
                                     cp.join(kSep));
    for (const Fuente& f : kFuentes) {
        if (f.Fichero == 408 && !par.SiUtilizacionTPV) {
            // An empty slot keeps fuentes aligned with kFuentes, because the loop below uses one
            // index for both.
            fuentes.emplace_back();
            continue;
        }
        const QString alm = QString::fromLatin1(f.Alm);
        QStringList c = cm;
        // The filter uses the source's own warehouse field, so a transfer between warehouses 1 and
        // 2 shows just its exit when 1 is chosen and just its entry when 2 is chosen.
        if (almacen != 0) c << alm + u'=' + QString::number(almacen);
        QString campos = QStringLiteral("ART,FEC,%1,%2,NOM_45_%1").arg(alm, QString::fromLatin1(f.Can));
        // Adds the key fields after the first three of the order, which are already in the list:
        // "ART,ALM,FEC,ANO,SER,COD,LIN" contributes "ANO,SER,COD,LIN".
        campos += QStringLiteral(",") + QString::fromLatin1(f.Orden).section(u',', 3);
        if (f.Fichero == 70) campos += QStringLiteral(",NOM_64_OBR");
        if (f.Fichero == 34) campos += QStringLiteral(",ALMO,ALMD");
        fuentes.push_back(AbrirConsultaFichero(f.Fichero, QString::fromLatin1(f.Orden), campos, c.join(kSep)));
    }
    // The opening stock: the day before the start, its base the inventory on
    // or before the start date.
    const bool conApertura = acotacion == 1 && desde != 0;
    // With no start date there is no opening row: the stock starts at zero and all movements up to
    // the end date are listed.
    const int previo = conApertura ? DiaAnterior(desde) : 0;
    if (conApertura) {
        FiltrosExistencias fa;
        fa.Articulo = producto;
        fa.Almacen = almacen;
        fa.Fecha = previo;
        fa.FechaInventario = desde;
        fa.InventarioPorConsulta = true;
        fa.ConTPV = par.SiUtilizacionTPV;
        fa.DecimalesInventario = fa.DecimalesMovimientos = 2;
        fa.DecimalesTraspasos = 4;
        fa.OrdenGeneracion = true;
        // Passes the form's stop flag on, so that the stock calculation can ask whether to
        // continue.
        apertura.Seguir = [this] { return !NoSeguir; };
        // Opened once here, used for each product in the loop and closed after it.
        apertura.AbrirConsultasExistencias(fa);
    }
    const std::vector<TExistenciasListado> lista = AlmacenesListado(almacen, 0, 0);
    // Warehouse part of the concept text, such as "   -  Almacén Nº: 2 Norte"; empty when there is
    // a single warehouse. The field name is a parameter because sources name their warehouse field
    // differently.
    auto sufijo = [&](const db::TDataSet& d, const QString& campo) {
        if (!par.SiMultialmacen) return QString();
        return QStringLiteral("   -  Almacén Nº: ") + d.Texto(campo) + u' ' + d.Texto(QStringLiteral("NOM_45_") + campo).trimmed();
    };
    int lin = 0;
    for (; productos && !productos->Eof() && !NoSeguir; productos->Next()) {
        const int art = productos->Entero(QStringLiteral("COD"));
        const QString nom = productos->Texto(QStringLiteral("NOM"));
        if (!Avanzar(QStringLiteral("Producto: ") + QString::number(art) + u' ' + nom)) break;
        const QVariantList grupo{productos->Entero(QStringLiteral("MAR")), productos->Entero(QStringLiteral("FAM")),
                                 productos->Entero(QStringLiteral("SUBFAM")), productos->Texto(QStringLiteral("NOM_8_MAR")),
                                 productos->Texto(QStringLiteral("NOM_12_FAM")),
                                 productos->Texto(QStringLiteral("NOM_13_FAM_SUBFAM"))};
        // The values must follow the column order given to TablaTrabajo in Listado. lin runs on
        // through all products, which makes it a unique key and, as last sort field, keeps rows of
        // equal article, date and type in the order they were read. The stock column gets 0.0, as
        // the stock is computed on printing.
        auto escribir = [&](int fec, int tipo, const QString& txt, double ent, double sal, int alm) {
            Tabla.AnadirFila({++lin, art, fec, tipo, nom, txt, ent, sal, 0.0, grupo[0], grupo[1], grupo[2], grupo[3],
                              grupo[4], grupo[5], alm});
        };
        // The cutoff: the earliest last inventory of the warehouses, when
        // the first warehouse has one.
        int corte = 0;
        if (acotacion == 2) {
            // With last inventories on 20240205 and 20240110 the cutoff is 20240110; a later
            // warehouse without inventory does not change it. A warehouse counted after the cutoff
            // gets its stock set when its own inventory row is printed.
            for (size_t i = 0; i < lista.size(); ++i) {
                QStringList c{QStringLiteral("ALM=%1").arg(lista[i].Alm), QStringLiteral("ART=%1").arg(art)};
                if (hasta != 0) c << QStringLiteral("FEC<=%1").arg(hasta);
                auto q = AbrirConsultaFichero(48, QStringLiteral("FEC"), QStringLiteral("FEC"), c.join(kSep), 1);
                const int fec = q && !q->Eof() ? q->Entero(QStringLiteral("FEC")) : 0;
                CerrarConsulta(q);
                if (i == 0) corte = fec;
                else if (corte != 0 && fec != 0 && fec < corte) corte = fec;
                // Without an inventory in the first warehouse the cutoff stays 0 and nothing is
                // skipped, so the other warehouses need not be queried.
                if (i == 0 && fec == 0) break;
            }
        }
        if (conApertura) {
            // A fresh copy for every article, so that no balance of the previous one is carried
            // over.
            std::vector<TExistenciasListado> saldo = lista;
            apertura.CalcularExistenciasArticulo(art, saldo, previo);
            for (const TExistenciasListado& a : saldo) {
                QString txt = QStringLiteral("STOCK A FECHA: ");
                if (par.SiMultialmacen) {
                    txt += QString::fromUtf8("Almacén Nº: ") + QString::number(a.Alm);
                    if (LeerRegistro1(45, a.Alm)) txt += u' ' + campo::Txt(45, "NOM").trimmed();
                }
                // Written as type 1, like an inventory, so printing sets the warehouse's stock to
                // this figure. Its date, the day before the start, sorts it ahead of all movements
                // in the period. A product without movements still gets these rows.
                escribir(previo, 1, txt, a.Exi, 0, a.Alm);
            }
        }
        // A stop leaves this loop and the outer one, and the code after them still closes the
        // opening-stock queries.
        for (size_t k = 0; k < std::size(kFuentes) && !NoSeguir; ++k) {
            db::TDataSet* d = fuentes[k].get();
            if (!d) continue;
            const Fuente& f = kFuentes[k];
            if (!Avanzar(QString::fromUtf8(f.Progreso) + QString::number(art))) break;
            const QString alm = QString::fromLatin1(f.Alm), can = QString::fromLatin1(f.Can);
            while (!d->Eof() && d->Entero(QStringLiteral("ART")) < art) d->Next();
            // The line above skips articles that the product list passed over; this loop takes
            // those equal to art and leaves the cursor on the first higher one. With products 10
            // and 12 and source rows 10, 10, 11, 12, product 10 takes two rows and product 12
            // skips 11 and takes the last.
            for (; !d->Eof() && d->Entero(QStringLiteral("ART")) == art; d->Next()) {
                const int fec = d->Entero(QStringLiteral("FEC"));
                // Movements on the cutoff day itself are kept, among them the inventory that set
                // it.
                if (corte != 0 && fec < corte) continue;
                const QString cod = d->Texto(QStringLiteral("COD"));
                // Document number as year/series/code, for example 2024/A/15. Tickets build their
                // own form below, with a dot after the year and the shop in front when there are
                // several: 3/2024.A/15.
                const auto doc = [&] {
                    return d->Texto(QStringLiteral("ANO")) + u'/' + d->Texto(QStringLiteral("SER")).trimmed() + u'/' + cod;
                };
                QString txt;
                switch (f.Tipo) {
                case 1: txt = QString::fromUtf8("INVENTARIO Nº: ") + cod + sufijo(*d, alm); break;
                case 2: txt = QString::fromUtf8("Entrada Nº: ") + cod + sufijo(*d, alm); break;
                case 3:
                    txt = QString::fromUtf8("Traspaso Almacén: ") + cod + QString::fromUtf8(" - Almacén Origen: ") +
                          d->Texto(QStringLiteral("ALMO")) + u' ' + d->Texto(QStringLiteral("NOM_45_ALMO")).trimmed();
                    break;
                case 4: txt = QString::fromUtf8("Albarán Compra:  ") + doc() + sufijo(*d, alm); break;
                case 5: txt = QString::fromUtf8("Salida Nº: ") + cod + sufijo(*d, alm); break;
                case 6:
                    txt = QString::fromUtf8("Traspaso Almacén: ") + cod + QString::fromUtf8(" - Almacén Destino: ") +
                          d->Texto(QStringLiteral("ALMD")) + u' ' + d->Texto(QStringLiteral("NOM_45_ALMD")).trimmed();
                    break;
                case 7: txt = QString::fromUtf8("Albarán Venta: ") + doc() + sufijo(*d, alm); break;
                case 8:
                    txt = QStringLiteral("Ticket: ") +
                          (par.SiMultiTienda ? d->Texto(QStringLiteral("TIE")) + u'/' : QString()) +
                          d->Texto(QStringLiteral("ANO")) + u'.' + d->Texto(QStringLiteral("SER")).trimmed() + u'/' + cod +
                          sufijo(*d, alm);
                    break;
                case 9:
                    txt = QStringLiteral("Parte Material: ") + FechaTexto(fec) + QStringLiteral(" - Obra: ") +
                          d->Texto(QStringLiteral("NOM_64_OBR")).trimmed() + sufijo(*d, alm);
                    break;
                default: break;
                }
                const double q = d->Real(can);
                // The quantity goes into one column and the other gets 0. An inventory count also
                // goes into the entries column, and its type marks it as a new balance. The
                // warehouse stored is the source's own, so the two rows of a transfer carry
                // different ones.
                escribir(fec, f.Tipo, txt, f.Entra ? q : 0, f.Entra ? 0 : q, d->Entero(alm));
            }
        }
    }
    apertura.CerrarConsultasExistencias();
    return !NoSeguir;
}

void TF77::Listado(int Funcion) {
    Existencias = 0;
    // Cleared before loading, since a stop left over from an earlier run would end the product
    // loop at once.
    NoSeguir = false;
    db::TTablaMemoria& tabla = TablaTrabajo(
        QStringLiteral("FicTemporalP77"),
        QStringLiteral("I_LIN*,I_ART,I_FEC,I_COD,S50_DES,S100_TXT,R_ENT,R_SAL,R_EXI,I_MAR,I_FAM,I_SUB,S40_DESMAR,S30_DESFAM,"
                       "S30_DESSUB,I_ALM"));
    if (!CargarMovimientos(tabla)) return;
    // Rebuilt from the same warehouse list and filter as the loader uses, so every opening row
    // finds its balance here.
    DatosAlmacenes.clear();
    const int almacen = Almacen->isHidden() ? 0 : Almacen->Valor().toInt();
    for (const TExistenciasListado& a : AlmacenesListado(almacen, 0, 0)) DatosAlmacenes.push_back({a.Alm, 0});
    TInforme& inf = Preparar(*Informes[0], QStringLiteral("Informe de Movimientos de Productos"));
    QString prefijo;
    // Moves columns by rewriting mark 7, the horizontal position, of the entries counted from 0.
    // In the brand grouping, entries 0 and 1 come onto the page and the product is indented to 50.
    auto posiciones = [&inf](std::initializer_list<std::pair<int, const char*>> p) {
        for (const auto& [linea, x] : p) inf.PonerMarca(linea, 7, QString::fromLatin1(x));
    };
    // Headers are numbered from the outermost group inwards, with the product last. Its number (1,
    // 2 or 3) must match Informe1ChequeoCabecera, and prefijo must name the group fields in the
    // same order, or groups would be split over the listing.
    switch (Agrupado->Ve()) {
    case 2:
        inf.AsignarCabecera(1, QStringLiteral("DESMAR"), QStringLiteral("MAR"));
        inf.AsignarCabecera(2, QStringLiteral("DES"), QStringLiteral("ART"));
        posiciones({{0, "1"}, {1, "180"}, {6, "50"}, {7, "230"}});
        prefijo = QStringLiteral("MAR,");
        break;
    case 3:
        inf.AsignarCabecera(1, QStringLiteral("DESFAM"), QStringLiteral("FAM"));
        inf.AsignarCabecera(2, QStringLiteral("DES"), QStringLiteral("ART"));
        posiciones({{2, "1"}, {3, "180"}, {6, "50"}, {7, "230"}});
        prefijo = QStringLiteral("FAM,");
        break;
    case 4:
        inf.AsignarCabecera(1, QStringLiteral("DESFAM"), QStringLiteral("FAM"));
        inf.AsignarCabecera(2, QStringLiteral("DESSUB"), QStringLiteral("SUB"));
        inf.AsignarCabecera(3, QStringLiteral("DES"), QStringLiteral("ART"));
        posiciones({{2, "1"}, {3, "180"}, {4, "50"}, {5, "230"}, {6, "100"}, {7, "330"}});
        prefijo = QStringLiteral("FAM,SUB,");
        break;
    default:
        inf.AsignarCabecera(1, QStringLiteral("DES"), QStringLiteral("ART"));
        posiciones({{6, "1"}, {7, "180"}});
        break;
    }
    const int desde = FechaInicial->isHidden() ? 0 : FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    inf.Linea1 = LineaFechas(desde, hasta);
    if (const int p = Producto->Valor().toInt(); p != 0) {
        inf.Linea2 = QStringLiteral("Producto: ") + QString::number(p) + u' ';
        if (LeerRegistro1(9, p)) inf.Linea2 += campo::Txt(9, "NOM").trimmed();
    }
    if (almacen != 0) {
        inf.Linea3 = QString::fromUtf8("Almacén: ") + QString::number(almacen) + u' ';
        if (LeerRegistro1(45, almacen)) inf.Linea3 += campo::Txt(45, "NOM").trimmed();
    }
    inf.Linea4 = Acotacion->Ve() == 1 ? QString::fromUtf8("Acotación entre fechas")
                                      : QString::fromUtf8("Acotación desde último inventario");
    inf.FicheroDataSet = &tabla;
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { Informe1ListaLinea(s, v); };
    // One handler serves the three levels; the number passed in tells them apart.
    inf.OnChequeoCabecera1 = inf.OnChequeoCabecera2 = inf.OnChequeoCabecera3 = [this](int n, bool& s) {
        Informe1ChequeoCabecera(n, s);
    };
    // Forgets the last article of an earlier run, so a second listing that begins with the same
    // product still starts from zero.
    articuloActual_ = -1;
    // COD is the movement type here, so on equal dates an inventory sets the stock before that
    // day's entries and exits are applied.
    inf.Listar(Funcion, prefijo + QStringLiteral("ART,FEC,COD,LIN"));
}

void TF77::Reiniciar() {
    for (TAlmacen& a : DatosAlmacenes) a.Exi = 0;
    Existencias = 0;
}

void TF77::Informe1ChequeoCabecera(int NumeroCabecera, bool&) {
    const int g = Agrupado->Ve();
    // The product header is level 1 without grouping, 3 under family and subfamily, and 2
    // otherwise. Outer headers do not touch the stock.
    const int nivelArticulo = g == 1 ? 1 : g == 4 ? 3 : 2;
    if (NumeroCabecera == nivelArticulo) Reiniciar();
}

// Printing the stock cell also updates the balances, so each row must pass through Tag 15 once and
// in sorted order; a repeated call would count the movement twice.
void TF77::Informe1ListaLinea(report::TCelda& Sender, QString& Valor) {
    TInforme& inf = *InformeTratar;
    switch (Sender.Tag) {
    case 1: Valor = Prefijo(QStringLiteral("Marca: ")) + Valor; break;
    case 3: Valor = Prefijo(QStringLiteral("Familia: ")) + Valor; break;
    case 5: Valor = Prefijo(QStringLiteral("Subfamilia: ")) + Valor; break;
    case 7: Valor = Prefijo(QStringLiteral("Producto: ")) + Valor; break;
    case 15: {
        // Every output restarts the running stock when the article changes,
        // whether or not its header fired.
        const int art = inf.CampoInforme(QStringLiteral("ART")).toInt();
        if (art != articuloActual_) {
            Reiniciar();
            articuloActual_ = art;
        }
        const int alm = inf.CampoInforme(QStringLiteral("ALM")).toInt();
        const int tipo = inf.CampoInforme(QStringLiteral("COD")).toInt();
        // A row changes just its own warehouse. Openings of 10 in warehouse 1 and 4 in warehouse 2
        // print 10 and 14; selling 3 from 1 prints 11; moving 2 from 1 to 2 prints 9, then 11.
        for (TAlmacen& a : DatosAlmacenes) {
            if (a.Alm != alm) continue;
            const double ent = inf.CampoInforme(QStringLiteral("ENT")).toDouble();
            const double sal = inf.CampoInforme(QStringLiteral("SAL")).toDouble();
            // A count replaces the balance, whatever it was; types 2, 4 and 6 add and the rest
            // subtract.
            if (tipo == 1) a.Exi = ent;
            else if (tipo == 2 || tipo == 4 || tipo == 6) a.Exi += ent;
            else a.Exi -= sal;
            break;
        }
        // The printed figure is the sum over the listed warehouses, not the balance of the row's
        // own. Rounding applies to the text alone, so it does not build up from row to row.
        Existencias = 0;
        for (const TAlmacen& a : DatosAlmacenes) Existencias += a.Exi;
        Valor = FormatearImporte(Redondear(3, Existencias));
        break;
    }
    default: break;
    }
}

}  // namespace vkt
