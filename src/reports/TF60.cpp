/*
 * Lists sales orders, delivery notes or invoices by representative, in one of three forms: one row
 * per document, one total per representative, or the article lines of each document. Listado picks
 * the design and the order. The document form is filtered and read straight from the header file,
 * while the other two are first computed into a memory table by Totalizar or Articulos and then
 * listed from it. Tipotemp holds the chosen document type for the conditions and for ListarLinea,
 * which rewrites cells while the report runs, so it must be set before either is used.
 */
#include "reports/TF60.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// The titles, header files and line files share one index, the document type minus 1: orders use
// 42 and 43, delivery notes 17 and 18, invoices 19 and 20. A new type needs an entry at the same
// position in each array.
const char* const kTitulos[] = {"Relación de Pedidos de Venta por Representante",
                                "Relación de Albaranes de Venta por Representante",
                                "Relación de Facturas de Venta por Representante"};
const int kCabeceras[] = {42, 17, 19};
const int kLineas[] = {43, 18, 20};

// Invoices get an empty list, which AjustarSeleccion takes as the sign to hide the field and
// Listado turns into an empty heading line.
QStringList OpcionesEstado(int Tipo) {
    if (Tipo == 1) return {"Todos", "Albaranados", "No Albaranados"};
    if (Tipo == 2) return {"Todos", "Facturados", "No Facturados"};
    return {};
}

// The position of each text must match the order arrays in Listado: in the totalled form "Por
// Importe" is the second option and selects "TOT,COD", while in the detailed form it is the third.
QStringList OpcionesOrden(int Listado) {
    if (Listado == 2) return {"Por Código", "Por Importe"};
    if (Listado == 3) return {"Por Código", "Por Fecha"};
    return {"Por Código", "Por Fecha", "Por Importe"};
}

// A null value gives an empty text. The character 0xFF is removed wherever it stands, not just at
// the ends.
QString Limpio(const QVariant& v) { return v.toString().trimmed().remove(QChar(0xFF)); }

// The importe columns of the detailed designs.
QStringList Importes(std::initializer_list<std::pair<const char*, const char*>> c, int x, int paso) {
    // Each column starts paso units after the one before: from 300 in steps of 150, four amounts
    // stand at 300, 450, 600 and 750, which leaves 900 free for the column that follows. The seven
    // invoice amounts go from 280 in steps of 110 and end at 940.
    QStringList r;
    for (const auto& [campo, titulo] : c) {
        r << QStringLiteral("{1}1{4}%1{5}%2{7}%3{8}99{9}14{16}*{25}*").arg(QString::fromLatin1(campo), QString::fromUtf8(titulo)).arg(x);
        x += paso;
    }
    return r;
}

}  // namespace

// The starred fields identify a row: here the representative's code, which is also the key that
// Totalizar passes to Acumular.
const char* const TF60::kEspecificacionTotales = "I_COD*,S40_NOM,R_TOTBAS,R_TOT";
// DOC has 19 characters: a four-digit year, two slashes and a series of five leave room for a
// number of eight digits. The widths of NOM and DES are the 40 and 90 to which Articulos cuts its
// texts.
const char* const TF60::kEspecificacionArticulos = "I_REP*,S19_DOC*,I_LIN*,I_FEC,I_CLI,S40_NOM,I_ART,S90_DES,R_CAN";

const std::vector<CampoFormulario>& TF60::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Listado"}.EnPunto(10, 22, 170, 100),
        C{"TipoListado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo"}.EnPunto(300, 22, 170, 60),
        C{"Estado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Estado"}.EnPunto(10, 48, 170, 100),
        C{"Ordenado", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenado"}.EnPunto(300, 48, 170, 60),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD,NOM(260)"}}
            .EnPunto(10, 22, 50, 100)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 48, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 48, 90, 20),
        C{"Cliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 6, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 22, 70, 100)
            .ConSalida(300),
        C{"Representante", "", 0, kPaginaSeleccion, TeEdit, Entero, 3, "Representante", 0, false,
          {21, "NOM", "COD(30),NOM(400)"}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(300),
        C{"Producto", "", 0, kPaginaSeleccion, TeEdit, Entero, 7, "Producto", 0, false,
          {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .EnPunto(10, 74, 80, 100)
            .ConSalida(300),
    };
    return t;
}

TF60::TF60(QWidget* padre)
    : TFormularioListado(padre, 60, QStringLiteral("Informe de Ventas por Representante"), 560, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 78},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 78},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 104}}) {
    Tipo = Controles["Tipo"];
    TipoListado = Controles["TipoListado"];
    Estado = Controles["Estado"];
    Ordenado = Controles["Ordenado"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Cliente = Controles.Consulta("Cliente");
    Representante = Controles.Consulta("Representante");
    Producto = Controles.Consulta("Producto");
    Opciones(Tipo, {"Pedidos", "Albaranes", "Facturas"});
    Opciones(TipoListado, {"Detallado", "Totalizado", "Detallado por artículo"});
    Opciones(Estado, OpcionesEstado(1));
    Opciones(Ordenado, OpcionesOrden(1));
    const QString grupo = QStringLiteral("{1}1{3}1{4}REP{5}Representante{7}1{9}2{13}21{14}NOM");
    const QStringList iva = Importes({{"TOTBAS", "Base Imp."}, {"TOTIVA", "I.V.A."}, {"TOTREC", "Recargo"}, {"TOT", "Total"}}, 300, 150);
    // Listado finds the designs by the order in which they are created here: 0 delivery notes, 1
    // totals, 2 invoices, 3 article lines, 4 orders. Inserting one in between shifts those
    // indexes. ListarLinea depends in the same way on the order of the columns, so a column added
    // in the middle changes the cells it rewrites.
    NuevoInforme(17, QString::fromUtf8(kTitulos[1]),
                 QStringList{grupo, "{1}1{4}ANO{5}Año{7}2000{9}2", "{1}1{4}SER{5}Código{7}1{9}1",
                             "{1}1{4}COD{5}Código{7}2000{9}2", "{1}1{4}FEC{5}Fecha{7}200{9}4"} +
                     iva + QStringList{"{1}1{4}FAC{5}Factura{7}900{8}99{9}2"},
                 false, 8);
    NuevoInforme(0, QStringLiteral("Totalizado"),
                 {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}80{9}1",
                  "{1}1{4}TOTBAS{5}Base Imp.{7}820{8}99{9}14{16}*{25}*", "{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{25}*"},
                 false, 8);
    NuevoInforme(19, QString::fromUtf8(kTitulos[2]),
                 QStringList{grupo, "{1}1{4}ANO{5}Año{7}2000{9}2", "{1}1{4}SER{5}Código{7}1{9}1",
                             "{1}1{4}COD{5}Código{7}2000{9}1", "{1}1{4}FEC{5}Fecha{7}170{9}4"} +
                     Importes({{"IMPBRU", "Imp. Bruto"}, {"DTOART", "Dto. Artíc."}, {"DTOCLI", "Dto. Cliente"},
                               {"TOTBAS", "Base Imp."}, {"TOTIVA", "I.V.A."}, {"TOTREC", "Recargo"}, {"TOT", "Total"}},
                              280, 110),
                 false, 8);
    NuevoInforme(0, QStringLiteral("Detallado por artículo"),
                 {grupo, "{1}1{4}DOC{5}Documento{7}1{9}1{21}1", "{1}1{4}FEC{5}Fecha{7}230{9}4{21}0",
                  "{1}1{4}CLI{5}Cliente{7}400{9}2{21}0", "{1}1{4}NOM{5}Nombre{7}540{9}1{21}0",
                  "{1}1{4}ART{5}Artículo{7}1{9}2", "{1}1{4}DES{5}Descripción{7}80{9}1",
                  "{1}1{4}CAN{5}Unidades{7}940{8}99{9}3{16}*{23}*{25}*"},
                 false, 8);
    NuevoInforme(42, QString::fromUtf8(kTitulos[0]),
                 QStringList{"{1}1{3}1{4}REP{5}Representante{7}1{9}2{13}21{14}NOM{31}50", "{1}1{4}ANO{5}Año{7}2000{9}2",
                             "{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}FEC{5}Fecha{7}200{9}4"} +
                     Importes({{"TOTBAS", "Base Imp."}, {"TOTIVA", "I.V.A."}, {"TOTREC", "Recargo"}, {"TOT", "Total"}}, 300, 150) +
                     QStringList{"{1}1{4}ALB{5}Albaranado{7}900{9}5"},
                 false, 8);
    Tipo->OnSalidaconCambio = [this](QObject*) { AjustarSeleccion(); };
    TipoListado->OnSalidaconCambio = [this](QObject*) { AjustarSeleccion(); };
}

void TF60::PrimeraActivacion() {
    Ordenado->SetVe(1);
    Estado->SetVe(1);
    Tipo->SetVe(1);
    AjustarSeleccion();
    TipoListado->SetVe(1);
    AjustarSeleccion();
}

int TF60::TipoElegido() const { return std::clamp(Tipo->Ve(), 1, 3); }
int TF60::ListadoElegido() const { return std::clamp(TipoListado->Ve(), 1, 3); }

// Runs after a change of type or of listing and puts state and order back to their first option,
// since the same position can mean something else in the new list. The article is cleared when its
// field is hidden, while the series keeps its value; that is why the queries test the type before
// using it.
void TF60::AjustarSeleccion() {
    Tipotemp = TipoElegido();
    Serie->setVisible(Tipotemp >= 2);
    const QStringList estados = OpcionesEstado(Tipotemp);
    Estado->setVisible(!estados.isEmpty());
    if (!estados.isEmpty()) {
        Opciones(Estado, estados);
        Estado->SetVe(1);
    }
    const int listado = ListadoElegido();
    Opciones(Ordenado, OpcionesOrden(listado));
    Ordenado->SetVe(1);
    Producto->setVisible(listado == 3);
    if (listado != 3) Producto->SetValor(0);
    setFixedHeight(listado == 3 ? 430 : 390);
}

// A document counts as done when its mark is '*'. The pending ones need the NULL test too, because
// in SQL a null mark does not satisfy <>'*' and those documents would drop out. Invoices return
// early: their state field is hidden but may still hold option 2 or 3 from another type.
QString TF60::CondicionEstado(const QString& Campo) const {
    if (Tipotemp == 3) return QString();
    if (Estado->Ve() == 2) return Campo + QStringLiteral("='*'");
    if (Estado->Ve() == 3) return QLatin1Char('(') + Campo + QStringLiteral(" IS NULL OR ") + Campo + QStringLiteral("<>'*')");
    return QString();
}

bool TF60::Totalizar(db::TTablaMemoria& Tabla) {
    const int tipo = Tipotemp;
    QStringList c;
    if (tipo >= 2) CondicionCadena(c, "SER", Serie->Valor().toString());
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionNumero(c, "CLI", "=", Cliente->Valor().toInt());
    CondicionNumero(c, "REP", "=", Representante->Valor().toInt());
    const QString estado = CondicionEstado(tipo == 1 ? QStringLiteral("ALB") : QStringLiteral("BLOCK"));
    if (!estado.isEmpty()) c << estado;
    AbrirCalculo();
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(kCabeceras[tipo - 1], tipo == 1 ? QStringLiteral("REP,ANO,COD") : QStringLiteral("REP,ANO,SER,COD"),
                             QStringLiteral("TOTBAS,TOT,NOM_21_REP"), UnirCondiciones(c), 0);
    // A query that could not be opened skips the loop and leaves the table empty.
    for (; q && !q->Eof(); q->Next()) {
        const int rep = q->Valor(QStringLiteral("REP")).toInt();
        const QString nom = Limpio(q->Valor(QStringLiteral("NOM_21_REP")));
        if (!Avanzar(QStringLiteral("Representante: ") + QString::number(rep) + u' ' + nom)) break;
        // The names and the values are matched by position, TOT before TOTBAS in both lists. Two
        // documents of representative 4 with bases of 100 and 50 end as one row with 150.
        Acumular(Tabla, {"COD"}, {rep}, {"TOT", "TOTBAS"},
                 {q->Valor(QStringLiteral("TOT")).toDouble(), q->Valor(QStringLiteral("TOTBAS")).toDouble()}, {"NOM"}, {nom});
    }
    CerrarConsulta(q);
    CerrarCalculo();
    // False when the calculation was stopped; Listado then leaves without printing partial totals.
    return !NoSeguir;
}

bool TF60::Articulos(db::TTablaMemoria& Tabla) {
    const int tipo = Tipotemp;
    const QString cab = QString::number(kCabeceras[tipo - 1]);
    // Customer, representative and state belong to the header, so their names carry this suffix to
    // reach it from the line: CLI_17_ANO_SER_COD is the CLI of the delivery note with the line's
    // year, series and number. Orders have no series and join by year and number. FEC, SER and ART
    // are read from the line itself.
    const QString enl = tipo == 1 ? QStringLiteral("_42_ANO_COD") : QStringLiteral("_") + cab + QStringLiteral("_ANO_SER_COD");
    QStringList c{QStringLiteral("ART<>0")};
    if (tipo >= 2) CondicionCadena(c, "SER", Serie->Valor().toString());
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionNumero(c, "CLI" + enl, "=", Cliente->Valor().toInt());
    CondicionNumero(c, "REP" + enl, "=", Representante->Valor().toInt());
    const QString estado = CondicionEstado((tipo == 1 ? QStringLiteral("ALB") : QStringLiteral("BLOCK")) + enl);
    if (!estado.isEmpty()) c << estado;
    CondicionNumero(c, "ART", "=", Producto->Valor().toInt());
    AbrirCalculo();
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        kLineas[tipo - 1],
        QStringLiteral("REP") + enl + (tipo == 1 ? QStringLiteral(",ANO,COD,LIN") : QStringLiteral(",ANO,SER,COD,LIN")),
        QStringLiteral("FEC,CLI") + enl + QStringLiteral(",NOM") + enl + QStringLiteral(",ART,CAN,DES"), UnirCondiciones(c), 0);
    const bool memo = ParametrosActual().VentasConMemo;
    // Counts rows over the whole run and does not restart with each document, so no two rows share
    // a LIN and the text rows of a line stay in sequence when sorted by it.
    int lin = 0;
    for (; q && !q->Eof(); q->Next()) {
        const int rep = q->Valor(QStringLiteral("REP") + enl).toInt();
        if (!Avanzar(QStringLiteral("Representante: ") + QString::number(rep))) break;
        const int ano = q->Valor(QStringLiteral("ANO")).toInt(), cod = q->Valor(QStringLiteral("COD")).toInt();
        const QString ser = tipo == 1 ? QString() : Limpio(q->Valor(QStringLiteral("SER")));
        const QString doc = tipo == 1 ? QString::number(ano) + u'/' + QString::number(cod)
                                      : QString::number(ano) + u'/' + ser + u'/' + QString::number(cod);
        QStringList textos;
        if (memo) {
            // Here the description may take several rows of up to 90 characters; just the n
            // entries reported by the call are kept.
            const int n = LineasDescripcion(kLineas[tipo - 1], ano, ser, cod, q->Valor(QStringLiteral("LIN")).toInt(), 90,
                                            false, 100, textos);
            textos = textos.mid(0, n);
        } else {
            textos << Limpio(q->Valor(QStringLiteral("DES")));
        }
        // A line whose text is empty still gives its row with article and units.
        if (textos.isEmpty()) textos << QString();
        // One row per line of text. Representative, document and date go on each of them because
        // the listing sorts by these, and a row without them would leave its document. Customer,
        // article and units go on the first row alone: a line of 12 units with three rows of text
        // must add 12, not 36.
        for (int i = 0; i < textos.size(); ++i) {
            Tabla.Append();
            Tabla.SetValor(QStringLiteral("REP"), rep);
            Tabla.SetValor(QStringLiteral("DOC"), doc);
            Tabla.SetValor(QStringLiteral("LIN"), ++lin);
            Tabla.SetValor(QStringLiteral("FEC"), q->Valor(QStringLiteral("FEC")).toInt());
            Tabla.SetValor(QStringLiteral("DES"), textos[i].left(90));
            if (i == 0) {
                Tabla.SetValor(QStringLiteral("CLI"), q->Valor(QStringLiteral("CLI") + enl).toInt());
                Tabla.SetValor(QStringLiteral("NOM"), Limpio(q->Valor(QStringLiteral("NOM") + enl)).left(40));
                Tabla.SetValor(QStringLiteral("ART"), q->Valor(QStringLiteral("ART")).toInt());
                Tabla.SetValor(QStringLiteral("CAN"), q->Valor(QStringLiteral("CAN")).toDouble());
            }
            Tabla.Post();
        }
    }
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

void TF60::Listado(int Funcion) {
    Tipotemp = TipoElegido();
    const int tipo = Tipotemp, listado = ListadoElegido();
    static const QStringList ordenDetalle[] = {{"REP,ANO,COD", "REP,FEC,ANO,COD", "REP,TOT,ANO,COD"},
                                               {"REP,ANO,SER,COD", "REP,FEC,ANO,SER,COD", "REP,TOT,ANO,SER,COD"},
                                               {"REP,ANO,SER,COD", "REP,FEC,ANO,SER,COD", "REP,TOT,ANO,SER,COD"}};
    static const QStringList ordenTotal{"COD", "TOT,COD"}, ordenArticulos{"REP,DOC,LIN", "REP,FEC,DOC,LIN"};
    // Turns the option, counted from 1, into an index from 0; with nothing chosen the first order
    // applies. An index beyond the list falls back to the first order as well, through the default
    // given to value().
    const int ordenado = std::max(1, Ordenado->Ve()) - 1;
    int indice;
    QString orden;
    if (listado == 1) {
        // Positions in Informes, set by the order of the NuevoInforme calls in the constructor.
        indice = tipo == 1 ? 4 : tipo == 2 ? 0 : 2;
        orden = ordenDetalle[tipo - 1].value(ordenado, ordenDetalle[tipo - 1][0]);
    } else if (listado == 2) {
        indice = 1;
        orden = ordenTotal.value(ordenado, ordenTotal[0]);
    } else {
        indice = 3;
        orden = ordenArticulos.value(ordenado, ordenArticulos[0]);
    }
    TInforme& inf = Preparar(*Informes[size_t(indice)], QString::fromUtf8(kTitulos[tipo - 1]));
    inf.Linea1 = LineaFechas(FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
    inf.Linea4 = LineaSeleccion(QStringLiteral("Representante: "), 21, Representante->Valor());
    inf.Linea3 = LineaSeleccion(QStringLiteral("Cliente: "), 10, Cliente->Valor());
    if (tipo >= 2) {
        const QString serie = LineaSeleccion(QStringLiteral("Serie: "), 15, Serie->Valor().toString().trimmed());
        if (!serie.isEmpty()) inf.Linea3 = serie;
    }
    inf.Linea2 = OpcionesEstado(tipo).value(Estado->Ve() - 1);
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListarLinea(s, v); };
    // The document form needs no calculation: its design names the header file, so the conditions
    // go to the report itself. They repeat those of Totalizar and must change together with them,
    // or the detail and the totals of one selection would differ.
    if (listado == 1) {
        CondicionNumero(inf.Filtrado, "FEC", ">=", FechaInicial->Valor().toInt());
        CondicionNumero(inf.Filtrado, "FEC", "<=", FechaFinal->Valor().toInt());
        if (tipo >= 2) CondicionCadena(inf.Filtrado, "SER", Serie->Valor().toString());
        CondicionNumero(inf.Filtrado, "CLI", "=", Cliente->Valor().toInt());
        CondicionNumero(inf.Filtrado, "REP", "=", Representante->Valor().toInt());
        const QString estado = CondicionEstado(tipo == 1 ? QStringLiteral("ALB") : QStringLiteral("BLOCK"));
        if (!estado.isEmpty()) inf.Filtrado << estado;
        inf.Listar(Funcion, orden);
        return;
    }
    db::TTablaMemoria& tabla = listado == 2
                                   ? TablaTrabajo(QStringLiteral("FicTemporal"), QString::fromLatin1(kEspecificacionTotales))
                                   : TablaTrabajo(QStringLiteral("FicTemporalArticulo"), QString::fromLatin1(kEspecificacionArticulos));
    if (!(listado == 2 ? Totalizar(tabla) : Articulos(tabla))) return;
    // These two designs were created with file 0 and take their rows from this table. The report
    // object stays in Informes for later runs, so the pointer is removed once the listing ends.
    inf.FicheroDataSet = &tabla;
    inf.Listar(Funcion, orden);
    inf.FicheroDataSet = nullptr;
}

// Called for each cell while a report is listed, with InformeTratar pointing to it. Tag follows
// the column's position in its design, so one number means different things in different forms: 3
// is the document number in the first form and the date in the article form.
void TF60::ListarLinea(report::TCelda& Sender, QString& Valor) {
    TInforme& inf = *InformeTratar;
    const int listado = ListadoElegido();
    switch (Sender.Tag) {
    case 1:
        if (listado != 2) Valor = Prefijo(QStringLiteral("Repre.: ")) + Valor;
        break;
    case 2:
        if (listado == 3) {
            static const char* const kPrefijos[] = {"Pedido: ", "Albarán: ", "Factura: "};
            Valor = Prefijo(QString::fromUtf8(kPrefijos[Tipotemp - 1])) + Valor;
        }
        break;
    case 3:
        // The column titled Código holds just the number or the series, and the full document is
        // composed here from the fields of the current row. The separate year, and the number
        // where there is a series, stand at 2000, far to the right of the last amount.
        if (listado == 1) {
            const int ano = inf.CampoInforme(QStringLiteral("ANO")).toInt(), cod = inf.CampoInforme(QStringLiteral("COD")).toInt();
            Valor = Tipotemp == 1 ? Documento(ano, cod) : Documento(ano, inf.CampoInforme(QStringLiteral("SER")).toString().trimmed(), cod);
        } else if (listado == 3) {
            Valor = Prefijo(QStringLiteral("Fecha: ")) + Valor;
        }
        break;
    case 4:
        if (listado == 3) Valor = Prefijo(QStringLiteral("Cliente: ")) + Valor;
        break;
    case 10:
        // The type must be tested because in the invoice design column 10 is the I.V.A. amount.
        // The cell is emptied first, so a note that cannot be read or has no invoice stays blank.
        // Series A and number 125 give "A/125"; for Excel an apostrophe goes in front, since a
        // text such as 3/12 could be taken for a date.
        if (listado == 1 && Tipotemp == 2) {
            Valor.clear();
            if (LeerRegistro3(17, inf.CampoInforme(QStringLiteral("ANO")), inf.CampoInforme(QStringLiteral("SER")),
                              inf.CampoInforme(QStringLiteral("COD")))) {
                const int fac = campo::Valor(17, QStringLiteral("FAC")).toInt();
                if (fac != 0)
                    Valor = (SiExcel ? QStringLiteral("'") : QString()) + campo::Txt(17, "SERFAC").trimmed() + u'/' +
                            QString::number(fac);
            }
        }
        break;
    default:
        break;
    }
}

}  // namespace vkt
