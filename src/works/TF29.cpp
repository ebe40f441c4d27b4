/*
 * Runs the sales listing by registration plate, as a general list of delivery notes, by customer
 * or by product, the last two detailed or totalised. Handlers on the option fields keep the
 * visible filters and the sort choices in step with the chosen type. Listado picks one of the five
 * report layouts built in the constructor. The general list and the customer detail read file 17
 * directly, while customer totals and both product lists are first gathered into a work table and
 * listed from there. During printing, FormatearLineaInforme rewrites some cells by their tag, so
 * column order, layout order and option numbers must all agree.
 */
#include "works/TF29.h"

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
// Turns an amount into text for the work table writes. Fifteen significant digits drop binary
// rounding noise: 0.1 + 0.2 is written as 0.3, not 0.30000000000000004. The decimal separator is a
// point whatever the locale.
QString TextoNumero(double v) { return QString::number(v, 'g', 15); }

// The order of the columns matters beyond their layout: the tags tested in FormatearLineaInforme
// match their positions here, counted from 1.
QStringList Diseno(std::initializer_list<const char*> Columnas) {
    QStringList r;
    for (const char* s : Columnas) r << Ln(s);
    return r;
}

// First column of all five layouts, which lets FormatearLineaInforme treat tag 1 the same way for
// every type of listing.
const char* const kMatricula = "{1}1{3}1{4}MAT{5}Matrícula{7}1{9}1{13}52{14}NOM";
// Same order as the options of Estado, whose values start at 1, so the entry for a value is at
// value - 1.
const char* const kEstados[] = {"Todos", "Facturados", "No Facturados"};

// Lists work table Fichero through a copy: the workstation's store of
// temporary files is not composed by the listing's query.
}  // namespace

// The table is built once, on the first call, and shared by later ones. Each name is the key by
// which the constructor fetches the control from Controles, so renaming a field here means
// renaming it there too. Subfamilia names Familia as its companion field because its lookup key is
// the pair FAM,SUB.
const std::vector<CampoFormulario>& TF29::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"TipoListado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo Listado"}.EnPunto(10, 22, 130, 90),
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo"}.EnPunto(280, 22, 130, 90),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupado"}.EnPunto(10, 48, 170, 90),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(280, 48, 130, 90),
        C{"Ordenado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenado"}.EnPunto(10, 74, 130, 90),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 90),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}
            .EnPunto(10, 48, 50, 90)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"Matricula", "", 0, kPaginaSeleccion, TeEdit, Texto, 10, "Matrícula", 0, false, {52}}
            .EnPunto(10, 22, 90, 90)
            .ConSalida(300)
            .Con(McMayusculas),
        C{"Cliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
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

TF29::TF29(QWidget* padre)
    : TFormularioListado(padre, 29, QString::fromUtf8("Informe de Ventas por Matrícula"), 560, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 104},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 82},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 184}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    TipoListado = Controles["TipoListado"];
    Tipo = Controles["Tipo"];
    Agrupado = Controles["Agrupado"];
    Estado = Controles["Estado"];
    Ordenado = Controles["Ordenado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Matricula = Controles.Consulta("Matricula");
    Cliente = Controles.Consulta("Cliente");
    Producto = Controles.Consulta("Producto");
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Marca = Controles.Consulta("Marca");
    // Handlers and listings test these choices by position, counted from 1: TipoListado 3 is the
    // product listing, Tipo 2 the totals, Estado 2 the invoiced notes. Inserting or moving an
    // option changes the meaning of those tests.
    Opciones(TipoListado, {"General", "Por Cliente", "Por Producto"});
    Opciones(Tipo, {"Detallado", "Totalizado"});
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), "Por Familia", "Por Familia/Subfamilia", "Por Marca",
                        "Por Cliente"});
    Opciones(Estado, {"Todos", "Facturados", "No Facturados"});
    Opciones(Ordenado, {QString::fromUtf8("Por Código"), "Por Fecha", "Por Importe"});
    // Both product layouts start with these four columns straight after the plate, so family,
    // subfamily, brand and product have tags 2 to 5 whether the listing is detailed or totalised.
    const char* const producto[] = {"{1}1{4}FAM{5}Familia{7}2000{9}2{13}12{14}NOM",
                                    "{1}1{4}SUB{5}Subfamilia{7}2000{9}2{13}13{14}NOM{15}FAM",
                                    "{1}1{4}MAR{5}Marca{7}2000{9}2{13}8{14}NOM", "{1}1{4}ART{5}Artículo{7}1{9}2"};
    // Listado picks layouts by index in the order they are created here: 0 product detail, 1
    // product totals, 2 general, 3 customer detail, 4 customer totals. A new layout belongs at the
    // end, or the indices in Listado must change with it.
    NuevoInforme(kProductos, QStringLiteral("Listado Pedidos/Albaranes (Temporal)"),
                 Diseno({kMatricula, producto[0], producto[1], producto[2], producto[3], "{1}1{4}DES{7}150{9}1",
                         "{1}1{4}ANO{5}Año{7}2000{9}2", "{1}1{4}SER{5}Código{7}1{9}1", "{1}1{4}COD{5}Código{7}2000{9}2",
                         "{1}1{4}FEC{5}Fecha{7}200{9}4", "{1}1{4}CLI{5}Cliente{7}300{9}2{13}10{14}NOM",
                         "{1}1{4}CAN{5}Unidades{7}610{8}99{9}3{16}*{23}*{24}*{27}*",
                         "{1}1{4}PRE{5}Precio{7}720{8}99{9}14", "{1}1{4}DTO{5}% Descuento{7}830{8}99{9}3",
                         "{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{23}*{24}*{25}*{27}*"}),
                 false, 8);
    NuevoInforme(kProductos, QStringLiteral("Listado Pedidos/Albaranes (Temporal)"),
                 Diseno({kMatricula, producto[0], producto[1], producto[2], producto[3],
                         "{1}1{4}DES{5}Descripción{7}100{9}1", "{1}1{4}CAN{5}Unidades{7}700{8}99{9}3",
                         "{1}1{4}TOT{5}Total{7}850{8}99{9}14{16}*{23}*{24}*{25}*"}),
                 false, 8);
    NuevoInforme(17, QStringLiteral("Albaranes Clientes (Maestro)"),
                 Diseno({kMatricula, "{1}1{4}ANO{5}Año{7}2000{9}2", "{1}1{4}SER{5}Código{7}1{9}1",
                         "{1}1{4}COD{5}Código{7}2000{9}2", "{1}1{4}FEC{5}Fecha{7}180{9}4",
                         "{1}1{4}CLI{5}Cliente{7}275{9}2", "{1}1{4}NOM{7}325{9}1",
                         "{1}1{4}IMPNET{5}Imp. Neto{7}500{8}99{9}14{16}*{25}*",
                         "{1}1{4}TOTIVA{5}I.V.A.{7}625{8}99{9}14{16}*{25}*",
                         "{1}1{4}TOTREC{5}Rec.Eq.{7}740{8}99{9}14{16}*{25}*",
                         "{1}1{4}TOT{5}Total Albarán{7}850{8}99{9}14{16}*{25}*", "{1}1{4}FAC{5}Factura{7}975{9}2"}),
                 false, 8);
    NuevoInforme(17, QStringLiteral("Albaranes Clientes (Maestro)"),
                 Diseno({kMatricula, "{1}1{4}CLI{5}Cliente{7}1{9}2{21}1", "{1}1{4}NOM{7}100{9}1{21}0",
                         "{1}1{4}ANO{5}Año{7}2000{9}2", "{1}1{4}SER{5}Código{7}1{9}1", "{1}1{4}COD{5}Código{7}2000{9}2",
                         "{1}1{4}FEC{5}Fecha{7}200{9}4", "{1}1{4}IMPNET{5}Imp. Neto{7}300{8}99{9}14{16}*{23}*{25}*",
                         "{1}1{4}TOTIVA{5}I.V.A.{7}450{8}99{9}14{16}*{23}*{25}*",
                         "{1}1{4}TOTREC{5}Recargo{7}600{8}99{9}14{16}*{23}*{25}*",
                         "{1}1{4}TOT{5}Total{7}750{8}99{9}14{16}*{23}*{25}*", "{1}1{4}FAC{5}Factura{7}2000{9}2"}),
                 false, 8);
    NuevoInforme(kClientes, QStringLiteral("Listado Pedidos/Albaranes (Temporal)"),
                 Diseno({kMatricula, "{1}1{4}CLI{5}Cliente{7}1{9}2", "{1}1{4}NOM{7}100{9}1",
                         "{1}1{4}TOT{5}Total{7}550{8}99{9}14{16}*{25}*"}),
                 false, 8);
    TipoListado->OnSalidaconCambio = [this](QObject*) { TipoListadoSalidaconCambio(); };
    Tipo->OnSalidaconCambio = [this](QObject*) { TipoSalidaconCambio(); };
    // A subfamily code only has meaning inside its family, so changing the family clears it.
    Familia->OnSalidaconCambio = [this](QObject*) { Subfamilia->SetValor(0); };
}

TF29::~TF29() = default;

// The choices are set to their first option before the two handlers run, because the handlers read
// TipoListado and Tipo to decide what is visible and which sort orders exist.
void TF29::PrimeraActivacion() {
    for (TEntrada* e : {Ordenado, TipoListado, Estado, Agrupado, Tipo}) e->SetVe(1);
    TipoListadoSalidaconCambio();
    TipoSalidaconCambio();
}

// Rebuilds the sort choices for the current Tipo. A totalised row covers several notes and has no
// single date, so "Por Fecha" is left out. Position 2 then means amount in totals but date in
// detail, which is why the selection goes back to 1 instead of keeping a number whose meaning may
// have changed.
void TF29::OrdenadoSegunTipo() {
    QStringList items{QString::fromUtf8("Por Código")};
    if (Tipo->Ve() != 2) items << QStringLiteral("Por Fecha");
    items << QStringLiteral("Por Importe");
    Opciones(Ordenado, items);
    Ordenado->SetVe(1);
}

void TF29::TipoListadoSalidaconCambio() {
    const int t = TipoListado->Ve();
    const bool producto = t == 3;
    // The product filters belong to type 3 alone. Clearing them as they are hidden keeps an old
    // value from coming back unnoticed when the product listing is chosen again.
    for (TEntradaConsulta* e : {Producto, Marca, Familia, Subfamilia}) {
        if (!producto) e->SetValor(0);
        e->setVisible(producto);
    }
    Cliente->setVisible(t != 1);
    // CondicionesCabecera reads Cliente whether or not it is visible, so a value left behind would
    // silently narrow the general listing. Tipo goes back to detailed because the general listing
    // has no totals.
    if (t == 1) {
        Cliente->SetValor(0);
        Tipo->SetVe(1);
    }
    Tipo->setVisible(t != 1);
    Agrupado->setVisible(producto);
    Estado->show();
    Ordenado->show();
    OrdenadoSegunTipo();
}

void TF29::TipoSalidaconCambio() { OrdenadoSegunTipo(); }

// Conditions shared by the direct listings, the customer totals and the product lines. They use
// only field names that serve both for the notes in file 17 and for their lines in file 18. The
// invoiced state is left to the callers, since its field is BLOCK in the former and
// BLOCK_17_ANO_SER_COD in the latter.
QStringList TF29::CondicionesCabecera() const {
    QStringList c;
    CondicionCadena(c, "SER", Serie->Valor().toString());
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionNumero(c, "CLI", "=", Cliente->Valor().toInt());
    CondicionCadena(c, "MAT", Matricula->Valor().toString().trimmed());
    return c;
}

// Fills the customer work table with one row per plate and customer. The sums are built in memory
// and the query is closed before writing starts, so each row is written once with its final total.
void TF29::TotalizarAlbaranesCliente() {
    AbrirTemporal(kClientes);
    QStringList c = CondicionesCabecera();
    if (Estado->Ve() == 2) c << QStringLiteral("BLOCK='*'");
    // The NULL test is needed besides the empty string, because in SQL a NULL BLOCK does not
    // satisfy BLOCK='' and those notes would drop out of the list.
    if (Estado->Ve() == 3) c << QStringLiteral("(BLOCK='' OR BLOCK IS NULL)");
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(17, QStringLiteral("MAT,CLI,ANO,SER,COD"), QStringLiteral("MAT,CLI,TOT,NOM,BLOCK"), UnirCondiciones(c), 0);
    std::map<std::pair<QString, int>, std::pair<QString, double>> filas;
    for (; q && !q->Eof(); q->Next()) {
        // The first access to a key creates it with a total of 0. Two notes of 100 and 50.5 for
        // the same plate and customer end as one row of 150.5. The name is overwritten each time,
        // so the one kept comes from the last note by year, series and number.
        auto& f = filas[{q->Valor("MAT").toString().trimmed(), q->Valor("CLI").toInt()}];
        f.first = q->Valor("NOM").toString().trimmed();
        f.second += q->Valor("TOT").toDouble();
    }
    CerrarConsulta(q);
    EnTransaccionTemporales([&] {
    for (const auto& [k, f] : filas) {
        const QStringList clave = QStringList({QString(k.first), QString::number(k.second)});
        InsertarRegistroComprobado(kClientes, clave);
        ModificarRegistroComprobado(kClientes, clave, QStringLiteral("TOT,NOM"), {TextoNumero(f.second), f.first});
    }
    });
}

// Fills the product work table, with one row per note line or, if Totalizado, one per plate and
// product. Returns false when the calculation was stopped; nothing is written in that case and
// Listado ends without printing.
bool TF29::CargarLineas(bool Totalizado) {
    AbrirTemporal(kProductos);
    AbrirCalculo(QStringLiteral("Calculando datos de productos de albaran ..."));
    QStringList c = CondicionesCabecera();
    CondicionNumero(c, "ART", "=", Producto->Valor().toInt());
    const int estado = Estado->Ve();
    if (estado == 2) c << QStringLiteral("BLOCK_17_ANO_SER_COD='*'");
    if (estado == 3) c << QStringLiteral("(BLOCK_17_ANO_SER_COD='' OR BLOCK_17_ANO_SER_COD IS NULL)");
    const int familia = Familia->Valor().toInt(), sub = Subfamilia->Valor().toInt(), marca = Marca->Valor().toInt();
    // The sort order has a purpose in each mode. In detail, lines of the same plate and product
    // arrive in note order and are numbered that way. In totals, the first line met, which
    // supplies the description, is the one from the earliest note by year, series and number.
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        18, Totalizado ? QStringLiteral("MAT,ANO,SER,COD,LIN") : QStringLiteral("MAT,ART,ANO,SER,COD,LIN"),
        QStringLiteral("MAT,FEC,CLI,ART,DES,CAN,PREBRU,PORDTO,TOT,NOM_17_ANO_SER_COD,FAM_9_ART,SUBFAM_9_ART,MAR_9_ART"),
        UnirCondiciones(c), 0);
    struct Fila {
        QString Des, Ser, Nom;
        int Ano = 0, Cod = 0, Fec = 0, Cli = 0, Fam = 0, Sub = 0, Mar = 0;
        double Can = 0, Pre = 0, Dto = 0, Tot = 0;
    };
    std::map<std::tuple<QString, int, int>, Fila> filas;
    // Last line number given to each plate and product; a pair not seen before starts from 0.
    std::map<std::pair<QString, int>, int> ultima;
    for (; q && !q->Eof(); q->Next()) {
        const int ano = q->Valor("ANO").toInt(), cod = q->Valor("COD").toInt();
        const QString ser = q->Valor("SER").toString().trimmed();
        // Reports progress for each line, and ends the loop when Avanzar returns false. The rows
        // gathered so far are then subject to the NoSeguir test below.
        if (!Avanzar(QStringLiteral("Albaran : ") + QString::number(ano) + u'/' + ser + u'/' + QString::number(cod))) break;
        const int fam = q->Valor("FAM_9_ART").toInt(), sb = q->Valor("SUBFAM_9_ART").toInt(),
                  mar = q->Valor("MAR_9_ART").toInt();
        // Family, subfamily and brand come from the product's own record and are checked here, not
        // in the query; 0 means no filter. The check comes before the numbering, so rejected lines
        // use up no number.
        if ((marca != 0 && marca != mar) || (familia != 0 && familia != fam) || (sub != 0 && sub != sb)) continue;
        const QString mat = q->Valor("MAT").toString().trimmed();
        const int art = q->Valor("ART").toInt();
        // Three lines of product 7 for one plate get keys 1, 2 and 3 in detail. In totals all
        // three share key 1, so quantities 2, 3 and 5 end as one row of 10.
        const int lin = Totalizado ? 1 : ++ultima[{mat, art}];
        auto [i, nueva] = filas.try_emplace({mat, art, lin});
        Fila& f = i->second;
        if (nueva) {
            f.Des = q->Valor("DES").toString().trimmed();
            f.Fam = fam, f.Sub = sb, f.Mar = mar;
            // Note number, date, customer, price and discount can differ between the lines joined
            // in a total, so they are kept only in detail.
            if (!Totalizado) {
                f.Nom = q->Valor("NOM_17_ANO_SER_COD").toString().trimmed();
                f.Ano = ano, f.Ser = ser, f.Cod = cod, f.Fec = q->Valor("FEC").toInt(), f.Cli = q->Valor("CLI").toInt();
                f.Pre = q->Valor("PREBRU").toDouble(), f.Dto = q->Valor("PORDTO").toDouble();
            }
        }
        // Serves both modes: in detail each key is new and the sum starts from 0, so it holds just
        // that line's value.
        f.Can += q->Valor("CAN").toDouble();
        f.Tot += q->Valor("TOT").toDouble();
    }
    CerrarConsulta(q);
    // A stopped calculation skips the writing, but CerrarCalculo below still runs to end what
    // AbrirCalculo began.
    if (!NoSeguir)
        EnTransaccionTemporales([&] {
        for (const auto& [k, f] : filas) {
            const auto& [mat, art, lin] = k;
            const QStringList clave = QStringList({mat, QString::number(art), QString::number(lin)});
            InsertarRegistroComprobado(kProductos, clave);
            if (Totalizado)
                ModificarRegistroComprobado(kProductos, clave, QStringLiteral("DES,CAN,TOT,FAM,SUB,MAR"), {f.Des, TextoNumero(f.Can), TextoNumero(f.Tot), QString::number(f.Fam),
                                         QString::number(f.Sub), QString::number(f.Mar)});
            else
                ModificarRegistroComprobado(kProductos, clave, QStringLiteral("DES,ANO,SER,COD,FEC,CLI,NOM,CAN,PRE,DTO,TOT,FAM,SUB,MAR"), {f.Des, QString::number(f.Ano), f.Ser, QString::number(f.Cod), QString::number(f.Fec),
                                         QString::number(f.Cli), f.Nom, TextoNumero(f.Can), TextoNumero(f.Pre),
                                         TextoNumero(f.Dto), TextoNumero(f.Tot), QString::number(f.Fam),
                                         QString::number(f.Sub), QString::number(f.Mar)});
        }
        });
    CerrarCalculo();
    return !NoSeguir;
}

// Chooses the layout, base order and title, fills the work table if the type needs one, then adds
// filters, group headers and sort fields before listing. The filling must come first, because a
// stopped product calculation returns before any report is prepared.
void TF29::Listado(int Funcion) {
    const int t = TipoListado->Ve();
    const bool totalizado = t != 1 && Tipo->Ve() == 2;
    size_t indice = 2;
    QString orden = QStringLiteral("MAT"), titulo = QString::fromUtf8("Relación General de Albaranes de venta");
    if (t == 2) {
        indice = totalizado ? 4 : 3;
        orden = QStringLiteral("MAT,CLI");
        titulo = QString::fromUtf8("Relación de Albaranes de Venta por Cliente");
        if (totalizado) TotalizarAlbaranesCliente();
    } else if (t == 3) {
        indice = totalizado ? 1 : 0;
        orden = QStringLiteral("MAT,ART");
        titulo = QString::fromUtf8("Relación de Albaranes de Venta por Producto");
        if (!CargarLineas(totalizado)) return;
    }
    TInforme& inf = Preparar(*Informes[indice], titulo);
    const int estado = Estado->Ve();
    if (t != 3) inf.Linea2 = QString::fromUtf8(kEstados[std::clamp(estado, 1, 3) - 1]);
    // Only these two layouts read file 17 directly and need the filters here. The others list work
    // tables whose rows were already filtered while loading.
    if (indice == 2 || indice == 3) {
        if (estado == 2) inf.Filtrado << QStringLiteral("BLOCK='*'");
        if (estado == 3) inf.Filtrado << QStringLiteral("(BLOCK='' OR BLOCK IS NULL)");
        inf.Filtrado << CondicionesCabecera();
    }
    if (t == 3) {
        static const char* const prefijos[] = {"", "FAM,", "FAM,SUB,", "MAR,", "CLI,"};
        static const char* const lineas[] = {"Sin Agrupación", "Agrupado por Familia", "Agrupado por Familia/SubFamilia",
                                             "Agrupado por Marca", "Agrupado por Cliente"};
        const int g = std::clamp(Agrupado->Ve(), 1, 5);
        // Group levels are numbered in sequence from 2, and the product header of the detailed
        // listing takes the next free one. Ungrouped, ART is level 2; by family and subfamily, FAM
        // is 2, SUB 3 and ART 4.
        int siguiente = 2;
        if (g == 2 || g == 4 || g == 5) inf.AsignarCabecera(siguiente++, QString(), QString::fromLatin1(g == 2 ? "FAM" : g == 4 ? "MAR" : "CLI"));
        if (g == 3) {
            inf.AsignarCabecera(siguiente++, QString(), QStringLiteral("FAM"));
            inf.AsignarCabecera(siguiente++, QString(), QStringLiteral("SUB"));
        }
        if (!totalizado) inf.AsignarCabecera(siguiente, QStringLiteral("DES"), QStringLiteral("ART"));
        // The group fields must lead the order so that rows of one group come together. Family and
        // subfamily in detail, sorted by date, gives FAM,SUB,MAT,ART,FEC,ANO,SER,COD.
        orden.prepend(QString::fromLatin1(prefijos[g - 1]));
        inf.Linea1 = QString::fromUtf8(lineas[g - 1]);
    }
    const int ordenado = Ordenado->Ve();
    // Option 2 is the amount here, since the totals have no sort by date; in detail 2 is the date
    // and 3 the amount. The detailed orders end in ANO,SER,COD so that notes with equal dates or
    // amounts keep a fixed order.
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
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { FormatearLineaInforme(s, v); };
    if (t == 3 || totalizado) ListarCopiaTemporal(inf, t == 3 ? kProductos : kClientes, Funcion, orden);
    else inf.Listar(Funcion, orden);
}

// Called for the report's cells while it prints; Texto arrives with the cell's text and leaves
// with what is shown. The same tag stands for different columns in different layouts, so the type
// of listing is checked before the tag.
void TF29::FormatearLineaInforme(report::TCelda& Sender, QString& Texto) {
    TInforme& inf = *InformeTratar;
    const int t = TipoListado->Ve();
    const bool detallado = Tipo->Ve() != 2;
    // The series column shows the whole note number, built from the three key fields of the
    // current row. Its tag is 3 in the general layout, 5 in customer detail and 8 in product
    // detail.
    const auto numero = [this] { return DocumentoFila("ANO", "SER", "COD"); };
    if (Sender.Tag == 1) {
        Texto = Prefijo(QString::fromUtf8("Matrícula: ")) + Texto;
        return;
    }
    if (t == 1) {
        if (Sender.Tag == 3) Texto = numero();
        // The invoice cell is rebuilt by reading the note again with the row's key, to show series
        // and number together, such as A/15. It stays blank if the note is not found or has no
        // invoice series. For Excel a leading apostrophe keeps a value like 1/15 from being taken
        // as a date.
        if (Sender.Tag == 12) {
            Texto.clear();
            try {
                if (LeerRegistro3(17, inf.CampoInforme(QStringLiteral("ANO")), inf.CampoInforme(QStringLiteral("SER")),
                                  inf.CampoInforme(QStringLiteral("COD")))) {
                    const QString serie = campo::Txt(17, "SERFAC").trimmed();
                    if (!serie.isEmpty()) Texto = (SiExcel ? QStringLiteral("'") : QString()) + serie + u'/' + QString::number(campo::Ent(17, "FAC"));
                }
            } catch (const db::ErrorBD&) {
                Texto.clear();
            }
        }
    } else if (t == 2) {
        if (Sender.Tag == 5 && detallado) Texto = numero();
    } else {
        if (Sender.Tag == 2) Texto = Prefijo(QStringLiteral("Familia:    ")) + Texto;
        else if (Sender.Tag == 3) Texto = Prefijo(QStringLiteral("Subfamilia:    ")) + Texto;
        else if (Sender.Tag == 4) Texto = Prefijo(QStringLiteral("Marca:    ")) + Texto;
        else if (Sender.Tag == 8 && detallado) Texto = numero();
    }
}

}  // namespace vkt
