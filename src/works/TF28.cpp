/*
 * Lists sales by customer and work, taken from delivery notes or invoices, either one row per
 * document or broken down by product. The document listings query the master files directly with
 * filters built in Listado. The product listings first run CargarLineas, which reads the document
 * lines, filters and adds them up in memory and fills a work table that is then listed. The option
 * handlers keep the visible fields and the list of orders in step with the kind of listing, and
 * Listado depends on that, since it reads the choices by position. While printing,
 * FormatearLineaInforme rewrites some cells by their column number.
 */
#include "works/TF28.h"

#include <QHash>
#include <map>
#include <tuple>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "app/Aplicacion.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "reporting/TablasTrabajo.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QString Ln(const char* s) { return QString::fromUtf8(s); }
// Fifteen significant digits hide the rounding noise of sums: 0.1 + 0.2 is written as 0.3. The
// decimal sign is a point whatever the user's locale.
QString TextoNumero(double v) { return QString::number(v, 'g', 15); }

// These three columns open each layout, so they have numbers 1 to 3 in all of them: customer, name
// and work. FormatearLineaInforme relies on those positions.
const char* const kComunes[] = {"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2", "{1}1{3}0{4}NOM{5}Nombre{7}100{9}1",
                                "{1}1{4}OBR{5}Obra{7}50{9}2{13}53{14}NOM{15}CLI{21}1"};
// Columns 4 to 7 of the product layouts: family, subfamily, brand and article. The document
// layouts leave them out, so there number 4 is the year.
const char* const kProducto[] = {"{1}1{4}FAM{5}Familia{7}2000{9}2{13}12{14}NOM",
                                 "{1}1{4}SUB{5}Subfamilia{7}2000{9}2{13}13{14}NOM{15}FAM",
                                 "{1}1{4}MAR{5}Marca{7}2000{9}2{13}8{14}NOM", "{1}1{4}ART{5}Artículo{7}1{9}2"};

// The place of a string in the result, counted from 1, is the Tag that FormatearLineaInforme
// tests. Adding or moving a column shifts the numbers after it, and the cases there must follow.
QStringList Diseno(bool ConProducto, std::initializer_list<const char*> Resto) {
    QStringList r;
    for (const char* s : kComunes) r << Ln(s);
    if (ConProducto)
        for (const char* s : kProducto) r << Ln(s);
    for (const char* s : Resto) r << Ln(s);
    return r;
}

// Lists work table Fichero through a copy: the workstation's store of
// temporary files is not composed by the listing's query.
}  // namespace

const std::vector<CampoFormulario>& TF28::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Seleccion", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Selección"}.EnPunto(10, 22, 130, 90),
        C{"TipoListado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo Listado"}.EnPunto(280, 22, 130, 90),
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo"}.EnPunto(10, 48, 130, 90),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupado"}.EnPunto(280, 48, 130, 90),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 74, 130, 90),
        C{"Ordenado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenado"}.EnPunto(280, 74, 130, 90),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 90),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 48, 50, 90)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"Cliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 22, 70, 90)
            .ConSalida(300),
        C{"Obra", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Obra", 0, false,
          {53, "NOM", nullptr, false, false, "Cliente", "CLI,COD"}}
            .EnPunto(10, 48, 70, 90)
            .ConSalida(300),
        C{"Producto", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Producto", 0, false, {9}}
            .EnPunto(10, 74, 70, 90)
            .ConSalida(300),
        C{"Familia", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Familia", 0, false, {12}}
            .EnPunto(10, 100, 50, 90)
            .ConSalida(300),
        C{"Subfamilia", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 126, 50, 90)
            .ConSalida(300),
        C{"Marca", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Marca", 0, false, {8}}
            .EnPunto(10, 152, 50, 90)
            .ConSalida(300),
    };
    return t;
}

TF28::TF28(QWidget* padre)
    : TFormularioListado(padre, 28, QStringLiteral("Informe de Ventas por Obra"), 560, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 104},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 82},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 184}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    // The fields are fetched once by name and kept in members, because the handlers and the
    // listing use them all the time.
    Seleccion = Controles["Seleccion"];
    TipoListado = Controles["TipoListado"];
    Tipo = Controles["Tipo"];
    Agrupado = Controles["Agrupado"];
    Estado = Controles["Estado"];
    Ordenado = Controles["Ordenado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Cliente = Controles.Consulta("Cliente");
    Obra = Controles.Consulta("Obra");
    Producto = Controles.Consulta("Producto");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Marca = Controles.Consulta("Marca");
    Opciones(Seleccion, {"Albaranes", "Facturas"});
    Opciones(TipoListado, {"General", "Por Producto"});
    Opciones(Tipo, {"Detallado", "Totalizado"});
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), "Por Familia", "Por Marca"});
    Opciones(Estado, {"Todos", "Facturados", "No Facturados"});
    Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Fecha", "Por Importe"});
    // The order of the four NuevoInforme calls fixes the indexes used in Listado: 0 product
    // detail, 1 product totals, 2 delivery notes, 3 invoices. The first two read the work table,
    // the others a master file.
    NuevoInforme(kTrabajo, QStringLiteral("Listado Pedidos/Albaranes (Temporal)"),
                 Diseno(true, {"{1}1{4}DES{7}150{9}1", "{1}1{4}ANO{5}Año{7}2000{9}2", "{1}1{4}SER{5}Código{7}1{9}1",
                               "{1}1{4}COD{5}Código{7}2000{9}2", "{1}1{4}FEC{5}Fecha{7}200{9}4",
                               "{1}1{4}CAN{5}Unidades{7}400{8}99{9}3{16}*{23}*{24}*{27}*",
                               "{1}1{4}PRE{5}Precio{7}550{8}99{9}14", "{1}1{4}DTO{5}% Descuento{7}700{8}99{9}3",
                               "{1}1{4}TOT{5}Total{7}850{8}99{9}14{16}*{23}*{24}*{25}*{27}*"}),
                 false, 8);
    NuevoInforme(kTrabajo, QStringLiteral("Listado Pedidos/Albaranes (Temporal)"),
                 Diseno(true, {"{1}1{4}DES{5}Descripción{7}150{9}1", "{1}1{4}CAN{5}Unidades{7}700{8}99{9}3",
                               "{1}1{4}TOT{5}Total{7}850{8}99{9}14{16}*{25}*"}),
                 false, 8);
    NuevoInforme(17, QStringLiteral("Albaranes Clientes (Maestro)"),
                 Diseno(false, {"{1}1{4}ANO{5}Año{7}2000{9}2", "{1}1{4}SER{5}Código{7}1{9}1",
                                "{1}1{4}COD{5}Código{7}2000{9}2", "{1}1{4}FEC{5}Fecha{7}180{9}4",
                                "{1}1{4}IMPNET{5}Imp. Neto{7}350{8}99{9}14{16}*{23}*{25}*",
                                "{1}1{4}TOTIVA{5}I.V.A.{7}470{8}99{9}14{16}*{23}*{25}*",
                                "{1}1{4}TOTREC{5}Rec.Eq.{7}590{8}99{9}14{16}*{23}*{25}*",
                                "{1}1{4}TOT{5}Total Albarán{7}710{8}99{9}14{16}*{23}*{25}*",
                                "{1}1{4}FAC{5}Factura{7}860{9}2"}),
                 false, 8);
    NuevoInforme(19, QStringLiteral("Facturas Clientes (Maestro)"),
                 Diseno(false, {"{1}1{4}ANO{5}Año{7}2000{9}2", "{1}1{4}SER{5}Código{7}1{9}1",
                                "{1}1{4}FEC{5}Fecha{7}175{9}4",
                                "{1}1{4}IMPNET{5}Imp.Neto{7}350{8}99{9}14{16}*{23}*{25}*",
                                "{1}1{4}TOTIVA{5}I.V.A.{7}500{8}99{9}14{16}*{23}*{25}*",
                                "{1}1{4}TOTREC{5}Rec.Eq.{7}650{8}99{9}14{16}*{23}*{25}*",
                                "{1}1{4}TOT{5}Total{7}800{8}99{9}14{16}*{23}*{25}*",
                                "{1}1{4}BOR{5}Factura Borrada{7}2000{9}1", "{1}1{4}MOD{5}Factura Modificada{7}2000{9}1",
                                "{1}1{4}COD{5}Codigo{7}2000"}),
                 false, 8);
    Seleccion->OnSalidaconCambio = [this](QObject*) { SeleccionSalidaconCambio(); };
    TipoListado->OnSalidaconCambio = [this](QObject*) { TipoListadoSalidaconCambio(); };
    Tipo->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
    // Works are numbered within a customer, so a work chosen for the previous customer would point
    // to a different one. The same holds for the subfamily within its family in the next line.
    Cliente->OnSalidaconCambio = [this](QObject*) { Obra->SetValor(0); };
    Familia->OnSalidaconCambio = [this](QObject*) { Subfamilia->SetValor(0); };
}

TF28::~TF28() = default;

void TF28::PrimeraActivacion() {
    // The options count from 1, so this picks the first entry of each. The three handlers are then
    // run by hand, so that visibility and the list of orders fit these choices before the user
    // touches anything.
    for (TEntrada* e : {Ordenado, Seleccion, TipoListado, Estado, Agrupado, Tipo}) e->SetVe(1);
    SeleccionSalidaconCambio();
    TipoListadoSalidaconCambio();
    TipoSalidaconCambio();
}

void TF28::TipoListadoSalidaconCambio() {
    if (TipoListado->Ve() == 2) PrepararListadoProducto();
    else PrepararListadoGeneral();
}

// The product filters are emptied and not just hidden, so a value that can no longer be seen
// doesn't come back later. Tipo returns to 1, which gives the full list of three orders.
void TF28::PrepararListadoGeneral() {
    for (TEntradaConsulta* e : {Producto, Marca, Familia, Subfamilia}) {
        e->SetValor(0);
        e->hide();
    }
    Tipo->SetVe(1);
    Tipo->hide();
    Agrupado->hide();
    Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Fecha", "Por Importe"});
    Ordenado->SetVe(1);
    SeleccionSalidaconCambio();
}

// Ordering by date is offered just for the detailed listing: a totalised row adds up several
// documents and has no date of its own. The filters start empty here as well.
void TF28::PrepararListadoProducto() {
    for (TEntradaConsulta* e : {Producto, Marca, Familia, Subfamilia}) {
        e->SetValor(0);
        e->show();
    }
    QStringList items{QString::fromUtf8("Por Código")};
    if (Tipo->Ve() != 2) items << QStringLiteral("Por Fecha");
    items << QStringLiteral("Por Importe");
    Opciones(Ordenado, items);
    // The meaning of a position depends on the list just loaded, so the old choice is dropped for
    // the first entry, which is by code in each list.
    Ordenado->SetVe(1);
    SeleccionSalidaconCambio();
}

// Removing the date moves the amount from position 3 to position 2. Listado has to know the type
// to read the chosen order correctly.
void TF28::TipoSalidaconCambio() {
    if (Tipo->Ve() == 2) Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Importe"});
    else Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Fecha", "Por Importe"});
    Ordenado->SetVe(1);
}

// Grouping and detail apply just to product listings, and the invoiced state just to delivery
// notes. The hidden state field keeps its value, so the queries test for invoices before using it.
void TF28::SeleccionSalidaconCambio() {
    const bool albaranes = Seleccion->Ve() != 2, producto = TipoListado->Ve() == 2;
    Tipo->setVisible(producto);
    Agrupado->setVisible(producto);
    Estado->setVisible(albaranes);
    Ordenado->show();
}

// Reads the lines of notes or invoices into memory and then writes them to the work table, as they
// come or added up by customer, work and article. Returns false when the user stopped it, and
// Listado then prints nothing.
bool TF28::CargarLineas(bool Facturas, bool Totalizado) {
    AbrirTemporal(kTrabajo);
    // The headers are in 17 for notes and 19 for invoices, and their lines in 18 and 20.
    const int cabecera = Facturas ? 19 : 17, fichero = Facturas ? 20 : 18;
    AbrirCalculo(Facturas ? QStringLiteral("Calculando datos de productos de Facturas ...")
                          : QStringLiteral("Calculando datos de productos de albaran ..."));
    QStringList c;
    CondicionCadena(c, "SER", Serie->Valor().toString());
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionNumero(c, "ART", "=", Producto->Valor().toInt());
    const int cliente = Cliente->Valor().toInt();
    CondicionNumero(c, "CLI", "=", cliente);
    // A work number means nothing without its customer, so it is ignored when no customer is
    // given.
    if (cliente != 0) CondicionNumero(c, "OBR", "=", Obra->Valor().toInt());
    // This suffix reaches a field of the header from a line, joined by year, series and number.
    // For notes, BLOCK becomes BLOCK_17_ANO_SER_COD and NOM becomes NOM_17_ANO_SER_COD.
    const QString h = QStringLiteral("_%1_ANO_SER_COD").arg(cabecera);
    // An invoice kept only until its posting is removed is a deleted sale.
    if (Facturas) c << QStringLiteral("(BOR%1='' OR BOR%1 IS NULL)").arg(h);
    const int estado = Estado->Ve();
    if (!Facturas && estado == 2) c << QStringLiteral("BLOCK%1='*'").arg(h);
    if (!Facturas && estado == 3) c << QStringLiteral("(BLOCK%1='' OR BLOCK%1 IS NULL)").arg(h);
    const int familia = Familia->Valor().toInt(), sub = Subfamilia->Valor().toInt(), marca = Marca->Valor().toInt();
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        fichero, QStringLiteral("CLI,OBR,ART,ANO,SER,COD,LIN"),
        QStringLiteral("FEC,CLI,OBR,ART,DES,CAN,PREBRU,PORDTO,TOT,NOM%1,FAM_9_ART,SUBFAM_9_ART,MAR_9_ART").arg(h),
        UnirCondiciones(c), 0);
    // Rows by customer, work and article, in the order read.
    struct Fila {
        QString Des, Ser, Nom;
        int Ano = 0, Cod = 0, Fec = 0, Fam = 0, Sub = 0, Mar = 0;
        double Can = 0, Pre = 0, Dto = 0, Tot = 0;
    };
    // The four parts of the key are customer, work, article and line. The map keeps them sorted,
    // so the table is later filled in that order and not in the order read.
    std::map<std::tuple<int, int, int, int>, Fila> filas;
    // Counts the lines seen for each customer, work and article, to number the rows of the
    // detailed listing.
    QHash<QString, int> ultima;
    const QString etiqueta = Facturas ? (Totalizado ? QStringLiteral("Facturas: ") : QStringLiteral("Factura: "))
                                      : QStringLiteral("Albaran : ");
    for (; q && !q->Eof(); q->Next()) {
        const int ano = q->Valor("ANO").toInt(), cod = q->Valor("COD").toInt();
        const QString ser = q->Valor("SER").toString().trimmed();
        // Stopping leaves the loop at once. The query is still closed below, but nothing is
        // written to the work table.
        if (!Avanzar(etiqueta + QString::number(ano) + u'/' + ser + u'/' + QString::number(cod))) break;
        const int fam = q->Valor("FAM_9_ART").toInt(), sb = q->Valor("SUBFAM_9_ART").toInt(),
                  mar = q->Valor("MAR_9_ART").toInt();
        // Family, subfamily and brand belong to the article and not to the line, so they are
        // compared here row by row and not in the query conditions. A filter of 0 lets everything
        // through.
        if ((marca != 0 && marca != mar) || (familia != 0 && familia != fam) || (sub != 0 && sub != sb)) continue;
        const int cli = q->Valor("CLI").toInt(), obr = q->Valor("OBR").toInt(), art = q->Valor("ART").toInt();
        const double can = q->Valor("CAN").toDouble(), tot = q->Valor("TOT").toDouble();
        int lin = 1;
        // The bars between the numbers keep keys apart: customer 1 with work 23 and customer 12
        // with work 3 would otherwise read the same.
        if (!Totalizado) lin = ++ultima[QStringLiteral("%1|%2|%3").arg(cli).arg(obr).arg(art)];
        auto [i, nueva] = filas.try_emplace({cli, obr, art, lin});
        Fila& f = i->second;
        // The texts and classification come from the first line read. Document, date, price and
        // discount are kept just in detail, as they can differ between the lines that are added
        // up.
        if (nueva) {
            f.Des = q->Valor("DES").toString().trimmed();
            f.Nom = q->Valor("NOM" + h).toString().trimmed();
            f.Fam = fam, f.Sub = sb, f.Mar = mar;
            if (!Totalizado) {
                f.Ano = ano, f.Ser = ser, f.Cod = cod, f.Fec = q->Valor("FEC").toInt();
                f.Pre = q->Valor("PREBRU").toDouble(), f.Dto = q->Valor("PORDTO").toDouble();
            }
        }
        f.Can += can;
        f.Tot += tot;
    }
    CerrarConsulta(q);
    // The rows are written in one transaction over the temporary tables, after the reading query
    // has been closed.
    if (!NoSeguir)
        EnTransaccionTemporales([&] {
        for (const auto& [k, f] : filas) {
            const auto [cli, obr, art, lin] = k;
            const QStringList clave = QStringList({QString::number(cli), QString::number(obr), QString::number(art), QString::number(lin)});
            // The record is created with its key alone and then filled in by the update below, so
            // the two calls must use the same key.
            InsertarRegistroComprobado(kTrabajo, clave);
            if (Totalizado)
                ModificarRegistroComprobado(kTrabajo, clave, QStringLiteral("NOM,DES,CAN,TOT,FAM,SUB,MAR"), {f.Nom, f.Des, TextoNumero(f.Can), TextoNumero(f.Tot), QString::number(f.Fam),
                                         QString::number(f.Sub), QString::number(f.Mar)});
            else
                ModificarRegistroComprobado(kTrabajo, clave, QStringLiteral("DES,ANO,SER,COD,FEC,NOM,CAN,PRE,DTO,TOT,FAM,SUB,MAR"), {f.Des, QString::number(f.Ano), f.Ser, QString::number(f.Cod), QString::number(f.Fec),
                                         f.Nom, TextoNumero(f.Can), TextoNumero(f.Pre), TextoNumero(f.Dto),
                                         TextoNumero(f.Tot), QString::number(f.Fam), QString::number(f.Sub),
                                         QString::number(f.Mar)});
        }
        });
    CerrarCalculo();
    return !NoSeguir;
}

// Picks the layout, loads the work table if the listing is by product, builds the filters and the
// order, and sends it to Funcion's output.
void TF28::Listado(int Funcion) {
    const bool facturas = Seleccion->Ve() == 2, producto = TipoListado->Ve() == 2, totalizado = producto && Tipo->Ve() == 2;
    size_t indice = 0;
    QString titulo;
    if (!producto) {
        indice = facturas ? 3 : 2;
        titulo = facturas ? QString::fromUtf8("Relación General de Facturas de venta")
                          : QString::fromUtf8("Relación General de Albaranes de venta");
    } else {
        indice = totalizado ? 1 : 0;
        titulo = facturas ? QString::fromUtf8("Relación de Facturas de Venta por Producto")
                          : QString::fromUtf8("Relación de Albaranes de Venta por Producto");
        // The table must be filled before the report is prepared, and a stopped load ends here
        // without output.
        if (!CargarLineas(facturas, totalizado)) return;
    }
    TInforme& inf = Preparar(*Informes[indice], titulo);
    QString orden = QStringLiteral("CLI,OBR");
    const int estado = Estado->Ve();
    if (!facturas) {
        // value() gives an empty text for a position outside the list, so a state of 0 causes no
        // error.
        inf.Linea2 = QStringList{"Todos", "Facturados", "No Facturados"}.value(estado - 1);
        if (!producto && estado == 2) inf.Filtrado << QStringLiteral("BLOCK='*'");
        if (!producto && estado == 3) inf.Filtrado << QStringLiteral("(BLOCK='' OR BLOCK IS NULL)");
    }
    if (!producto) {
        // These filters are for the document listings. The product ones applied the same limits
        // while loading, so adding them again to the work table is not needed.
        CondicionNumero(inf.Filtrado, "FEC", ">=", FechaInicial->Valor().toInt());
        CondicionNumero(inf.Filtrado, "FEC", "<=", FechaFinal->Valor().toInt());
        CondicionCadena(inf.Filtrado, "SER", Serie->Valor().toString());
        const int cliente = Cliente->Valor().toInt();
        CondicionNumero(inf.Filtrado, "CLI", "=", cliente);
        if (cliente != 0) CondicionNumero(inf.Filtrado, "OBR", "=", Obra->Valor().toInt());
        // An invoice kept only until its posting is removed is a deleted sale.
        if (facturas) inf.Filtrado << QStringLiteral("(BOR='' OR BOR IS NULL)");
    } else {
        // A group header works just when the rows of a group come together, so the grouping column
        // goes into the order right after customer and work. Grouped by family the order begins
        // CLI,OBR,FAM,ART. The article header takes level 4 under a family or brand and level 3
        // without one. A totalised listing has none, as the article is already a single row within
        // its work.
        const int agrupado = Agrupado->Ve();
        if (agrupado == 2) {
            orden += QStringLiteral(",FAM,ART");
            inf.AsignarCabecera(3, QString(), QStringLiteral("FAM"));
            if (!totalizado) inf.AsignarCabecera(4, QStringLiteral("DES"), QStringLiteral("ART"));
            inf.Linea1 = QStringLiteral("Agrupado por Familia");
        } else if (agrupado == 3) {
            orden += QStringLiteral(",MAR,ART");
            inf.AsignarCabecera(3, QString(), QStringLiteral("MAR"));
            if (!totalizado) inf.AsignarCabecera(4, QStringLiteral("DES"), QStringLiteral("ART"));
            inf.Linea1 = QStringLiteral("Agrupado por Marca");
        } else {
            orden += QStringLiteral(",ART");
            if (!totalizado) inf.AsignarCabecera(3, QStringLiteral("DES"), QStringLiteral("ART"));
            inf.Linea1 = QString::fromUtf8("Sin Agrupación");
        }
    }
    // Position 2 is the amount when totalised and the date otherwise, following the lists set in
    // TipoSalidaconCambio. A detailed listing by family and date ends up as
    // CLI,OBR,FAM,ART,FEC,ANO,SER,COD; the document key at the end settles ties between equal
    // dates or amounts.
    const int ordenado = Ordenado->Ve();
    if (totalizado) {
        if (ordenado == 2) orden.prepend(QStringLiteral("TOT,"));
    } else if (ordenado == 1) {
        orden += QStringLiteral(",ANO,SER,COD");
    } else if (ordenado == 2) {
        orden += QStringLiteral(",FEC,ANO,SER,COD");
    } else if (ordenado == 3) {
        orden += QStringLiteral(",TOT,ANO,SER,COD");
    }
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    if (desde != 0) inf.Linea2 = LineaFechas(desde, 0);
    if (hasta != 0) inf.Linea2 += LineaFechas(0, hasta);
    // The callback must be in place before either way of listing starts, because it is called for
    // the cells while they are being printed.
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { FormatearLineaInforme(s, v); };
    if (!producto) {
        inf.Listar(Funcion, orden);
        return;
    }
    ListarCopiaTemporal(inf, kTrabajo, Funcion, orden);
}

void TF28::FormatearLineaInforme(report::TCelda& Sender, QString& Texto) {
    TInforme& inf = *InformeTratar;
    const bool producto = TipoListado->Ve() == 2;
    const auto numero = [this](const char* ano, const char* ser, const char* cod) { return DocumentoFila(ano, ser, cod); };
    // The numbers are column positions in the layout in use, so the same number can be a different
    // column. 4 is the family in a product listing but the year in a document one, hence the test
    // on producto.
    switch (Sender.Tag) {
    case 1: Texto = Prefijo(QStringLiteral("Cliente: ")) + Texto; break;
    case 3: Texto = Prefijo(QStringLiteral("Obra: ")) + Texto; break;
    case 4:
        if (producto) Texto = Prefijo(QStringLiteral("Familia:    ")) + Texto;
        break;
    case 5:
        // In the document layouts column 5 is the series. It is replaced by the whole document
        // number, built from year, series and number.
        if (!producto) Texto = numero("ANO", "SER", "COD");
        break;
    case 6:
        if (producto) Texto = Prefijo(QStringLiteral("Marca:    ")) + Texto;
        break;
    case 10:
        // Column 10 is the series in the product detail, but the total amount in the totalised
        // layout, which must not be overwritten.
        if (producto && Tipo->Ve() != 2) Texto = numero("ANO", "SER", "COD");
        break;
    case 12:
        // Column 12 is the invoice number in the delivery note layout. The cell is emptied first,
        // so a note without an invoice, or one that can't be read, prints blank and not 0.
        if (!producto && Seleccion->Ve() != 2) {
            Texto.clear();
            // The invoice of the note, as the note stores it.
            try {
                // The note is read again by its key for each printed row, because the layout has
                // just the invoice number and not its year and series. The fields are used only if
                // that read succeeds and the invoice number is not 0.
                if (LeerRegistro3(17, inf.CampoInforme(QStringLiteral("ANO")), inf.CampoInforme(QStringLiteral("SER")),
                                  inf.CampoInforme(QStringLiteral("COD"))) &&
                    campo::Ent(17, "FAC") != 0)
                    Texto = Documento(campo::Ent(17, "ANOFAC"), campo::Txt(17, "SERFAC").trimmed(), campo::Ent(17, "FAC"));
            } catch (const db::ErrorBD&) {
                Texto.clear();
            }
        }
        break;
    default: break;
    }
}

}  // namespace vkt
