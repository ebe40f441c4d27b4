/*
 * Reports sales margins per article. Listado calls LlenarTemporal, which reads the chosen sales
 * lines twice, first for the period's total and then to add up units, net, cost and margin by
 * article, and writes one record per article to temporary file 92; the report is then listed from
 * a copy of that file. TFormularioMargenes holds the selection fields and the pricing rules, with
 * precios_ as the source of purchase prices. AbrirPrecios has to run before CosteUnitario, and
 * LlenarTemporal closes precios_ again on leaving.
 */
#include "listings/TF76.h"

#include <algorithm>
#include <map>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/Informe.h"
#include "reporting/TablasTrabajo.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Joins the filter conditions into the single string that AbrirConsultaFichero takes.
const QChar kSep(0xFF);

// Up to 15 significant digits with a decimal point whatever the locale, which drops binary noise:
// 0.1 + 0.2 becomes 0.3.
QString Num(double x) { return QString::number(x, 'g', 15); }

}  // namespace

// The last field depends on Cliente: true adds the customer selection, false the Ordenacion
// options. TF76 looks up Ordenacion by name, so it has to pass false.
std::vector<CampoFormulario> TFormularioMargenes::CamposComunes(bool Cliente, const char* Margen) {
    std::vector<CampoFormulario> t = {
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 90),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(230, 22, 90, 20),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15}}.EnPunto(10, 48, 50, 90).ConSalida(300),
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12}}.EnPunto(10, 74, 50, 90).ConSalida(300),
        C{"Producto", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Producto", 0, false,
          {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .EnPunto(10, 100, 80, 90)
            .ConSalida(300),
        C{"Agrupacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Agrupación"}.EnPunto(10, 48, 150, 100),
        C{"CalcularSobre", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Calcular Sobre"}.EnPunto(10, 74, 120, 100),
        C{"Valoracion", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Valoración"}.EnPunto(270, 48, 130, 115),
        C{"CalculoMargen", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, Margen}.EnPunto(270, 74, 130, 115),
    };
    if (Cliente)
        t.push_back(C{"Cliente", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente", 0, false,
                      {10, "NOMCOM", "COD(80),NOMCOM(300),NOM(300),NIF(150)"}}
                        .EnPunto(10, 126, 80, 90)
                        .ConSalida(300));
    else
        t.push_back(C{"Ordenacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Ordenación"}.EnPunto(10, 22, 140, 100));
    return t;
}

TFormularioMargenes::TFormularioMargenes(QWidget* padre, int Numero, const QString& Titulo,
                                         const std::vector<CampoFormulario>& Campos, const BotonesBarra& Botones,
                                         PoliticaPrecio Politica)
    : TFormularioListado(padre, Numero, Titulo, 540, Campos,
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, 160}, {"Opciones", "Opciones", kPaginaOpciones, 108}},
                         Botones),
      precios_(Politica) {
    // These names are looked up in the fields the derived form passed in, so its list has to
    // include those of CamposComunes.
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Agrupacion = Controles["Agrupacion"];
    CalcularSobre = Controles["CalcularSobre"];
    Valoracion = Controles["Valoracion"];
    CalculoMargen = Controles["CalculoMargen"];
    Serie = Controles.Consulta("Serie");
    Familia = Controles.Consulta("Familia");
    Producto = Controles.Consulta("Producto");
    Opciones(Agrupacion, {QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Familia/Subfamilia")});
    Opciones(CalcularSobre, {QStringLiteral("Albaranes"), QStringLiteral("Facturas")});
    Opciones(Valoracion, {QStringLiteral("Precio Coste"), QStringLiteral("Precio Medio")});
    Opciones(CalculoMargen, {QStringLiteral("s/ Importe Venta"), QStringLiteral("s/ Importe Coste")});
}

void TFormularioMargenes::PrimeraActivacion() {
    for (TEntrada* e : {Agrupacion, CalcularSobre, Valoracion, CalculoMargen}) e->SetVe(1);
}

// Names a header field as seen from a sales line: PORDTO becomes PORDTO_19_ANO_SER_COD over
// invoices and PORDTO_17_ANO_SER_COD over delivery notes.
QString TFormularioMargenes::CampoCabecera(const char* Campo) const {
    return QString::fromLatin1(Campo) + (SobreFacturas() ? QStringLiteral("_19_ANO_SER_COD") : QStringLiteral("_17_ANO_SER_COD"));
}

// A total of 200 with a 10 per cent discount gives 200 - 200 * 10 / 100 = 180.
double TFormularioMargenes::Neto(double Total, double PorDto) { return RedondearImporte(Total - Total * PorDto / 100); }

void TFormularioMargenes::AbrirPrecios() {
    FiltrosPrecio f;
    f.Articulo = Producto->Valor().toInt();
    // A chosen product already narrows the sources further than its family, so the family is
    // passed only without one.
    if (f.Articulo == 0) f.Familia = Familia->Valor().toInt();
    precios_.Abrir(f);
}

// An asterisk in COSMAN means the article's own cost fields are used, whatever the date; otherwise
// precios_ gives both prices for that date and the valuation picks one. Lineas must stand on a
// record and carry COSMAN, COS and PMED of the article.
double TFormularioMargenes::CosteUnitario(const db::TDataSet& Lineas, int Articulo, int Fecha) {
    const bool medio = Valoracion->Ve() == 2;
    if (Lineas.Texto(QStringLiteral("COSMAN_9_ART")).trimmed() == QLatin1String("*"))
        return Lineas.Real(medio ? QStringLiteral("PMED_9_ART") : QStringLiteral("COS_9_ART"));
    double coste = 0, pmedio = 0;
    precios_.PrecioMedioVentas(Articulo, Fecha, coste, pmedio);
    return medio ? pmedio : coste;
}

// ---- TF76 ----

const std::vector<CampoFormulario>& TF76::Campos() {
    static const std::vector<CampoFormulario> t = CamposComunes(false, "Calculo % margen");
    return t;
}

TF76::TF76(QWidget* padre)
    : TFormularioMargenes(padre, 76, QStringLiteral("Informe de Ventas"), Campos(),
                          BotonesListado("Visualización de Albaranes", "Listado de Albaranes"), PoliticaPrecio::Ventas) {
    Ordenacion = Controles["Ordenacion"];
    Opciones(Ordenacion, {QString::fromUtf8("Por Código"), QStringLiteral("Por Importe"), QStringLiteral("Por %Margen")});
    const QString titulo = QStringLiteral("Temporal de listados Pedidos/Albaranes");
    // Listado picks the report by position, so the order of these two calls matters: 0 is the
    // plain list, 1 the one grouped by family and subfamily.
    NuevoInforme(92, titulo,
                 {"{1}1{4}ART{5}Producto{7}1{9}2{13}9{14}NOM", "{1}1{4}CAN{5}Unidades{7}300{8}99{9}3{25}*",
                  "{1}1{4}COS{5}Coste{7}425{8}99{9}14{25}*", "{1}1{4}IMPNET{5}Imp. Neto{7}530{8}99{9}14{25}*",
                  "{1}1{4}MARGEN{5}Margen{7}635{8}99{9}14{25}*", "{1}1{4}PORMAR{5}% Margen{7}740{8}99{9}3",
                  "{1}1{4}VAL{5}Pre. Medio{7}845{8}99{9}14", "{1}1{4}PVTAS{5}% Ventas{7}950{8}99{9}3",
                  "{1}1{4}FAM{5}Familia{7}2000{9}2{13}12{14}NOM"},
                 false, 7);
    NuevoInforme(92, titulo,
                 {"{1}1{3}1{4}FAM{5}Familia{7}1{9}2{13}12{14}NOM", "{1}1{3}0{4}MEDIA{5}%Media{7}740{9}3",
                  "{1}1{4}SUB{5}Subfamilia{7}1{9}2{13}13{14}NOM{15}FAM{21}1", "{1}1{4}ART{5}Producto{7}1{9}2{13}9{14}NOM",
                  "{1}1{4}CAN{5}Unidades{7}300{8}99{9}3{16}*{23}*{25}*",
                  "{1}1{4}COS{5}Coste{7}425{8}99{9}14{16}*{23}*{25}*",
                  "{1}1{4}IMPNET{5}Imp. Neto{7}530{8}99{9}14{16}*{23}*{25}*",
                  "{1}1{4}MARGEN{5}Margen{7}635{8}99{9}14{16}*{23}*{25}*", "{1}1{4}PORMAR{5}% Margen{7}740{8}99{9}3",
                  "{1}1{4}VAL{5}Pre. Medio{7}845{8}99{9}14", "{1}1{4}PVTAS{5}% Ventas{7}950{8}99{9}3"},
                 false, 7);
}

TF76::~TF76() = default;

void TF76::PrimeraActivacion() {
    TFormularioMargenes::PrimeraActivacion();
    Ordenacion->SetVe(1);
}

bool TF76::LlenarTemporal() {
    AbrirTemporal(92);
    AbrirCalculo(QStringLiteral("Calculando datos..."));
    // Ends the progress display and closes the price sources on every return, cancelling included.
    // It is declared before AbrirPrecios so that an exception there is covered too.
    struct Cierre {
        TF76* f;
        ~Cierre() {
            f->CerrarCalculo();
            f->precios_.Cerrar();
        }
    } cierre{this};
    AbrirPrecios();
    // Lines with article code 0 are left out, from the period's total as well.
    QStringList c{QStringLiteral("ART<>0")};
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionCadena(c, "SER", Serie->Valor().toString().trimmed());
    CondicionNumero(c, "FAM_9_ART", "=", Familia->Valor().toInt());
    CondicionNumero(c, "ART", "=", Producto->Valor().toInt());
    const QString dto = CampoCabecera("PORDTO");
    // Each field once (the line total is read a single time).
    auto q = AbrirConsultaFichero(SobreFacturas() ? 20 : 18, QStringLiteral("ART,FEC,SER,COD,LIN"),
                                  QStringLiteral("ART,FEC,SER,COD,DES,CAN,IMPBRU,IMPDTO,TOT,FAM_9_ART,SUBFAM_9_ART,"
                                                 "COSMAN_9_ART,COS_9_ART,PMED_9_ART,") + dto,
                                  c.join(kSep));
    // Without a query nothing is written, and the caller treats it like a cancelled run.
    if (!q) return false;
    // Net sales of all the selected lines, the divisor for PVTAS. It comes from the same lines as
    // the article sums, so the shares add up to 100 apart from rounding.
    double total = 0;
    for (; !q->Eof(); q->Next()) {
        if (!Avanzar(q->Texto(QStringLiteral("SER")).trimmed() + u'.' + q->Texto(QStringLiteral("COD")))) return false;
        total += Neto(q->Real(QStringLiteral("TOT")), q->Real(dto));
    }
    struct Fila {
        double U = 0, N = 0, C = 0, M = 0;
        int Fam = 0, Sub = 0;
    };
    std::map<int, Fila> filas;
    // With -1 in both, the first line looks up its cost.
    int artAnt = -1, fecAnt = -1;
    double coste = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const int art = q->Entero(QStringLiteral("ART")), fec = q->Entero(QStringLiteral("FEC"));
        // The query is ordered by article and date, so equal pairs follow one another and one
        // lookup serves the whole run. Another order would still give the right cost, with more
        // lookups.
        if (art != artAnt || fec != fecAnt) coste = CosteUnitario(*q, art, fec);
        artAnt = art;
        fecAnt = fec;
        const double can = q->Real(QStringLiteral("CAN"));
        const double neto = Neto(q->Real(QStringLiteral("TOT")), q->Real(dto));
        // Rounding is done line by line, so an article's cost is the sum of rounded amounts: with
        // two decimals, 3 units at 1.333 add 4.00, not 3.999.
        const double cos = RedondearImporte(can * coste);
        if (!Avanzar(QStringLiteral("Producto ") + QString::number(art))) return false;
        Fila& f = filas[art];
        f.U += can;
        f.N += neto;
        f.C += cos;
        f.M += RedondearImporte(neto - cos);
        // Each line of an article carries the same family and subfamily, so overwriting them does
        // no harm.
        f.Fam = q->Entero(QStringLiteral("FAM_9_ART"));
        f.Sub = q->Entero(QStringLiteral("SUBFAM_9_ART"));
    }
    CerrarConsulta(q);
    const bool sobreCoste = CalculoMargen->Ve() == 2;
    std::map<int, std::pair<double, int>> familias;  // sum of % margins, articles
    std::map<int, double> pormar;
    for (const auto& [art, f] : filas) {
        // Stays 0 when the divisor rounds to zero. With net 200 and cost 150 the margin is 50: 25
        // per cent on sales, 33.33 on cost.
        double p = 0;
        if (!sobreCoste && RedondearImporte(f.N) != 0) p = Redondear(2, f.M * 100 / f.N);
        if (sobreCoste && RedondearImporte(f.C) != 0) p = Redondear(2, f.M * 100 / f.C);
        pormar[art] = p;
        // The family figure is a plain average of its articles' percentages, not weighted by
        // sales: articles at 25 and 35 give 30, however much each sold.
        auto& fam = familias[f.Fam];
        fam.first += p;
        ++fam.second;
    }
    CerrarCalculo();
    AbrirCalculo(QStringLiteral("Calculando media por familia de Producto"));
    // A second loop is needed because a family's average is known only once all its articles have
    // been added.
    for (const auto& [art, f] : filas) {
        if (!Avanzar(QStringLiteral("Producto ") + QString::number(art))) return false;
        const auto& fam = familias[f.Fam];
        const double media = fam.second != 0 ? RedondearImporte(fam.first / fam.second) : 0;
        const QStringList clave = {QString::number(art)};
        // The record is created with its key alone, then filled in by the next call.
        InsertarRegistroComprobado(92, clave);
        // The values follow the order of the field names, so a change to one list needs the same
        // change in the other. For 20 units, net 500 and a period total of 2000, VAL is 25 and
        // PVTAS is 25; a zero divisor gives 0.
        ModificarRegistroComprobado(92, clave, QStringLiteral("CAN,MARGEN,COS,PORMAR,IMPNET,VAL,PVTAS,FAM,SUB,MEDIA"),
                                    {Num(f.U), Num(f.M), Num(f.C), Num(pormar[art]), Num(f.N),
                                     Num(f.U != 0 ? RedondearImporte(f.N / f.U) : 0),
                                     Num(total != 0 ? Redondear(2, f.N * 100 / total) : 0), QString::number(f.Fam),
                                     QString::number(f.Sub), Num(media)});
    }
    return true;
}

void TF76::Listado(int Funcion) {
    // A cancelled run may leave file 92 partly filled, so nothing is listed from it.
    if (!LlenarTemporal()) return;
    const bool agrupado = Agrupacion->Ve() == 2;
    TInforme& inf = Preparar(*Informes[agrupado ? 1 : 0]);
    inf.Titulo = QStringLiteral("Ventas por Producto") +
                 (SobreFacturas() ? QStringLiteral(" (Sobre Facturas)") : QStringLiteral(" (Sobre Albaranes)"));
    inf.Asunto = inf.Titulo;
    inf.Linea2 = LineaFechas(FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
    if (const QString serie = Serie->Valor().toString().trimmed(); !serie.isEmpty()) {
        inf.Linea3 = QStringLiteral("Serie: ") + serie + u' ';
        if (LeerRegistro1(15, serie)) inf.Linea3 += campo::Txt(15, "NOM").trimmed();
    }
    inf.Linea4 = Valoracion->Ve() == 2 ? QStringLiteral("Valorado precio medio") : QStringLiteral("Valorado precio coste");
    inf.Linea1 = (agrupado ? QStringLiteral("Por Familia") : QString::fromUtf8("Sin Agrupación")) +
                 (CalculoMargen->Ve() == 2 ? QStringLiteral(" (%Margen s/Coste)") : QStringLiteral(" (%Margen s/ventas)"));
    // One entry for each Ordenacion option, in the same order; ART at the end settles ties between
    // articles with equal sales or margin.
    static const char* const kOrden[] = {"ART", "IMPNET,ART", "PORMAR,ART"};
    // The clamp keeps the index between 0 and 2 even if no option is set. When grouped, FAM,SUB
    // goes in front, so option 2 becomes FAM,SUB,IMPNET,ART and each group's rows stay together.
    const QString orden = QString::fromLatin1(kOrden[std::clamp(Ordenacion->Ve(), 1, 3) - 1]);
    // The listing reads file 92 through a copy: the workstation's store of
    // temporary files is not composed by the listing's query.
    ListarCopiaTemporal(inf, 92, Funcion, (agrupado ? QStringLiteral("FAM,SUB,") : QString()) + orden,
                        QStringLiteral("ART"));
}

}  // namespace vkt
