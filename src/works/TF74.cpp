/*
 * Produces a listing in two passes. GenerarComparativoObras gathers budget and booked figures in a
 * map in memory and writes it to work table 88; Listado then prints that table sorted by work,
 * kind and code, but only if the first pass was not cancelled. During printing the header
 * callbacks zero the sums of the group that begins, ChequeoLinea adds the current row to them, and
 * ListaTotales reads them for the total cells. Totals are therefore right only while the sort
 * order matches the groups and each header is handled before its rows.
 */
#include "works/TF74.h"

#include <QHash>
#include <map>
#include <tuple>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/os/Regional.h"
#include "platform/report/Bandas.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/TablasTrabajo.h"
#include "rules/ConsultasReglas.h"
#include "works/AcotacionesObras.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QString Ln(const char* s) { return QString::fromUtf8(s); }
// Text for storing a figure in the work table: up to 15 significant digits and a decimal point,
// whatever the regional settings. NumeroPlano is the counterpart for figures that are shown.
QString TextoNumero(double v) { return QString::number(v, 'g', 15); }
QString Limpio(const QVariant& v) { return v.toString().trimmed(); }

// Text for a printed total, with the regional decimal separator and no grouping of thousands:
// 1234.5 becomes 1234,5 where the separator is a comma. The test for 0 comes first so that a
// negative zero left by a sum does not print with a sign.
QString NumeroPlano(double x) {
    if (x == 0) return QStringLiteral("0");
    return QString::number(x, 'g', 15).replace(u'.', os::Regional().SeparadorDecimal);
}

// A ticked check box holds an asterisk, the same value PrimeraActivacion stores; anything else
// counts as not ticked.
bool Marcada(const TEntrada* e) { return e->Text().trimmed() == QLatin1String("*"); }

QString Igual(const char* Campo, int Valor) { return QString::fromLatin1(Campo) + u'=' + QString::number(Valor); }

// Kinds of data (TIP of work table 88).
constexpr int kCapitulos = 1, kMateriales = 2, kHoras = 3;

// Turns the TIP value into its caption, for both the group header and the line cell. A value
// outside the three kinds gives an empty text.
QString TextoTipoDato(int Tipo) {
    switch (Tipo) {
    case kCapitulos: return QStringLiteral("Capítulos / Subcapítulos");
    case kMateriales: return QStringLiteral("Materiales");
    case kHoras: return QStringLiteral("Horas");
    default: return QString();
    }
}

// A row of the comparison: what its budget says and what was really spent.
struct Fila {
    // Hor fields hold hours for chapters and categories but units for materials. Rows are filled
    // from brace lists, so the order of the fields matters: description, estimated hours, real
    // hours, estimated amount, real amount.
    QString Des;
    double HorEst = 0, HorRea = 0, ImpEst = 0, ImpRea = 0;
};

// Hours and their amount booked by the work reports.
struct Real {
    double Horas = 0, Importe = 0;
    // Adds one booked line. The amount is rounded after each addition, which keeps binary residue
    // from building up over many lines; the hours are summed as they come.
    void Sumar(double h, double i) {
        Horas += h;
        Importe = RedondearImporte(Importe + i);
    }
};

// What the budget says of one chapter or subchapter. Precio is the rate of one hour, and 0 means
// that no rate is set at this level. It is filled from brace lists in the order name, hours, rate.
struct Presupuesto {
    QString Nom;
    double Horas = 0, Precio = 0;
};

}  // namespace

// The table is built on the first call and shared by later ones. The constructor looks the
// controls up by the names given here, so a name must be changed in both places.
const std::vector<CampoFormulario>& TF74::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> t = FilasPeriodoObra();
        t.push_back(FilaObra(48));
        t.insert(t.end(),
                 {FilaAcotacion("TipoObra", "Tipo Obra", 3, 50, 74, 61, "DES", "COD(80),DES(300)"),
                  FilaAcotacion("Cliente", "Cliente", 8, 70, 100, 10, "NOM", "COD(90),NOM(250),NOMCOM(250),NIF(110)"),
                  C{"Capitulos", "", 0, kPaginaOpciones, TeCheck, Texto, 1, "Capítulos"}.EnPunto(10, 24),
                  C{"Materiales", "", 0, kPaginaOpciones, TeCheck, Texto, 1, "Materiales"}.EnPunto(175, 24),
                  C{"Horas", "", 0, kPaginaOpciones, TeCheck, Texto, 1, "Horas"}.EnPunto(340, 24)});
        return t;
    }();
    return t;
}

TF74::TF74(QWidget* padre)
    : TFormularioListado(padre, 74, QStringLiteral("Informe Comparativo de Obras"), 520, Campos(),
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, 134},
                          {"DatosImprimir", "Datos a Imprimir", kPaginaOpciones, 56}},
                         BotonesListado("Visualizar informe", "Imprimir informe")) {
    // The base constructor has already created the controls from Campos(), which is why they can
    // be looked up by name here.
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Capitulos = Controles["Capitulos"];
    Materiales = Controles["Materiales"];
    Horas = Controles["Horas"];
    Obra = Controles.Consulta("Obra");
    TipoObra = Controles.Consulta("TipoObra");
    Cliente = Controles.Consulta("Cliente");
    const QString titulo = QStringLiteral("Informe Comparativo de Obras");
    // The field names in these strings must be columns of work table 88 as GenerarComparativoObras
    // writes them; a field renamed in one place has to be renamed in the other, and in
    // ChequeoLinea too for the four figures.
    NuevoInforme(kTrabajo, titulo,
                 {"{1}1{3}1{4}OBR{5}Obra{7}1{9}2{13}64{14}NOM", "{1}1{3}0{4}CLI{5}Cliente{7}470{9}2{13}10{14}NOM",
                  "{1}1{4}TIP{5}Tipo Dato{7}1{9}2{21}1", Ln("{1}1{4}COD{5}Código{7}1{9}1"),
                  Ln("{1}1{4}DES{5}Descripción{7}110{9}1"),
                  "{1}1{4}HOREST{5}Hor/Uni Estim.{7}600{8}99{9}3{16}*{23}*{25}*",
                  "{1}1{4}HORREA{5}Hor/Uni Reales{7}720{8}99{9}3{16}*{23}*{25}*",
                  "{1}1{4}IMPEST{5}Imp. Estim.{7}830{8}99{9}14{16}*{23}*{25}*",
                  "{1}1{4}IMPREA{5}Imp. Real{7}940{8}99{9}14{16}*{23}*{25}*"},
                 false, 7);
}

TF74::~TF74() = default;

// Ticks the three kinds of data, so a form used as it opens lists everything and passes the first
// check of Listado.
void TF74::PrimeraActivacion() {
    for (TEntrada* e : {Capitulos, Materiales, Horas}) e->SetValor(QStringLiteral("*"));
}

// Checks the selection, writes the heading lines, fills the work table, and only then connects the
// callbacks and prints.
void TF74::Listado(int Funcion) {
    if (!Marcada(Capitulos) && !Marcada(Materiales) && !Marcada(Horas)) {
        MostrarAviso(Ln("Deberá indicar los tipos de datos a imprimir"), QString());
        return;
    }
    TInforme& inf = Preparar(*Informes[0], QStringLiteral("Informe Comparativo de Obras"));
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    // A date of 0 leaves its part of the line out: with only a first date, just the part with De
    // is added.
    if (desde != 0) inf.Linea1 = QStringLiteral("De ") + FechaTexto(desde) + u' ';
    if (hasta != 0) inf.Linea1 += QStringLiteral("A ") + FechaTexto(hasta);
    // Builds one heading line from a code. Code 0 gives an empty line, and a code without a record
    // shows the number with no name. The record must be read before campo::Txt, which takes the
    // field from the record last read for that file.
    auto linea = [](const char* prefijo, int fichero, const char* campo, int codigo) {
        if (codigo == 0) return QString();
        return Ln(prefijo) + QString::number(codigo) + u' ' +
               (LeerRegistro1(fichero, codigo) ? campo::Txt(fichero, campo).trimmed() : QString());
    };
    inf.Linea2 = linea("Obra: ", 64, "NOM", Obra->Valor().toInt());
    inf.Linea3 = linea("Tipo Obra: ", 61, "DES", TipoObra->Valor().toInt());
    inf.Linea4 = linea("Cliente: ", 10, "NOM", Cliente->Valor().toInt());
    if (!GenerarComparativoObras()) return;
    // The sums are members and outlive a listing. Nothing else here zeroes total_, so without this
    // line a second listing from the same form would start from the totals of the first.
    obra_ = tipo_ = total_ = Sumas{};
    // Runs when a new work begins. Only the work's sums are cleared: tipo_ has its own header
    // callback and total_ runs through the whole listing.
    inf.OnChequeoCabecera1 = [this](int, bool& s) {
        obra_ = Sumas{};
        s = true;
    };
    inf.OnChequeoCabecera2 = [this](int, bool& s) { ChequeoCabeceraTipoDato(s); };
    inf.OnChequeoLinea = [this](bool& s) { ChequeoLinea(s); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLineaComparativo(s, v); };
    inf.OnListaTotales = [this](report::TCelda& s, QString& v) { ListaTotales(s, v); };
    // The order must start with OBR and TIP. If the rows of a work or kind were not together, its
    // header would come up again and clear the sums halfway.
    ListarCopiaTemporal(inf, kTrabajo, Funcion, QStringLiteral("OBR,TIP,COD"));
}

// Budget and booked figures come from different files and meet in one map row under work, kind and
// code. A cancel ends the loops early but still reaches the writing step and CerrarCalculo, so the
// function has no early return; the result tells the caller whether the figures are complete.
bool TF74::GenerarComparativoObras() {
    AbrirTemporal(kTrabajo);
    const bool capitulos = Marcada(Capitulos), materiales = Marcada(Materiales), horas = Marcada(Horas);
    // These conditions are added to the queries on files 69, 70 and 18 only. The budget files 31,
    // 32, 65 and 66 are read whole for the work.
    QStringList fechas;
    CondicionNumero(fechas, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(fechas, "FEC", "<=", FechaFinal->Valor().toInt());

    // The works of the selection, read before their data.
    struct DatosObra {
        int Cod = 0, Cli = 0;
        QString Nom;
    };
    std::vector<DatosObra> obras;
    {
        QStringList c;
        CondicionNumero(c, "COD", "=", Obra->Valor().toInt());
        CondicionNumero(c, "TIP", "=", TipoObra->Valor().toInt());
        CondicionNumero(c, "CLI", "=", Cliente->Valor().toInt());
        std::unique_ptr<db::TDataSet> q =
            AbrirConsultaFichero(64, QStringLiteral("COD"), QStringLiteral("NOM,CLI"), UnirCondiciones(c), 0);
        // Testing q first makes a query that gave no data set count as one without rows. The other
        // loops of this function do the same.
        for (; q && !q->Eof(); q->Next())
            obras.push_back({q->Valor("COD").toInt(), q->Valor("CLI").toInt(), Limpio(q->Valor("NOM"))});
        CerrarConsulta(q);
    }

    // Categories and articles read once for the run.
    struct Categoria {
        bool Existe = false;
        QString Nom;
        double Imp = 0;
    };
    QHash<int, Categoria> categorias;
    // A missing category is remembered too, with rate 0, so its hours still count but add no
    // amount. The reference points into the hash, where a later insertion may move the entries:
    // finish with it before asking for another category.
    auto categoria = [&categorias](int cat) -> const Categoria& {
        auto it = categorias.find(cat);
        if (it == categorias.end()) {
            Categoria c;
            if ((c.Existe = LeerRegistro1(59, cat))) {
                c.Nom = campo::Txt(59, "NOM").trimmed();
                c.Imp = campo::Rea(59, "IMP");
            }
            it = categorias.insert(cat, c);
        }
        return *it;
    };
    QHash<int, double> precios;
    // Price PRE1 of an article, read once per run. An article without a record gets 0, so its
    // units are listed with no amount at this price.
    auto pre1 = [&precios](int art) {
        auto it = precios.constFind(art);
        if (it != precios.constEnd()) return *it;
        const double p = LeerRegistro1(9, art) ? campo::Rea(9, "PRE1") : 0;
        precios.insert(art, p);
        return p;
    };

    // Every row of every work, by work, kind and code.
    std::map<std::tuple<int, int, QString>, std::pair<int, Fila>> filas;
    // Returns the row for the key, creating it with zero figures at first use; this is how a
    // material found in the budget and again in a report shares one row. References into a
    // std::map stay valid when other rows are added, so callers may hold on to the result.
    auto fila = [&filas](int obra, int cli, int tipo, const QString& cod) -> Fila& {
        auto& f = filas[{obra, tipo, cod}];
        f.first = cli;
        return f.second;
    };

    AbrirCalculo(QStringLiteral("Procesando datos....."));
    for (const DatosObra& o : obras) {
        // A false here ends the run over the works; rows gathered so far stay in the map and are
        // written below.
        if (!Avanzar(QStringLiteral("Obra: %1 %2").arg(o.Cod).arg(o.Nom))) break;
        const QString conObra = Igual("OBR", o.Cod);
        // Chapters and categories share this block because both need the booked hours, and valuing
        // those hours needs the rates of the budget even when chapters are not listed.
        if (capitulos || horas) {
            // The budget's chapters and subchapters give the hours' rates.
            std::map<int, Presupuesto> caps;
            std::map<std::pair<int, int>, Presupuesto> subs;
            std::unique_ptr<db::TDataSet> q =
                AbrirConsultaFichero(31, QStringLiteral("CAP"), QStringLiteral("NOM,HOR,IMPHOR"), conObra, 0);
            for (; q && !q->Eof(); q->Next())
                caps[q->Valor("CAP").toInt()] = {Limpio(q->Valor("NOM")), q->Valor("HOR").toDouble(), q->Valor("IMPHOR").toDouble()};
            CerrarConsulta(q);
            q = AbrirConsultaFichero(32, QStringLiteral("CAP,SUB"), QStringLiteral("NOM,HOR,IMPHOR"), conObra, 0);
            for (; q && !q->Eof(); q->Next())
                subs[{q->Valor("CAP").toInt(), q->Valor("SUB").toInt()}] = {
                    Limpio(q->Valor("NOM")), q->Valor("HOR").toDouble(), q->Valor("IMPHOR").toDouble()};
            CerrarConsulta(q);

            // The hours reported on the work, each valued once.
            std::map<int, Real> porCapitulo, porCategoria;
            std::map<std::pair<int, int>, Real> porSubcapitulo;
            q = AbrirConsultaFichero(69, QStringLiteral("FEC,OBR,LIN"), QStringLiteral("CAP,SUB,CAT,HOR"),
                                     UnirCondiciones(QStringList{conObra} + fechas), 0);
            for (; q && !q->Eof(); q->Next()) {
                const int cap = q->Valor("CAP").toInt(), sub = q->Valor("SUB").toInt(), cat = q->Valor("CAT").toInt();
                const double hor = q->Valor("HOR").toDouble();
                double precio = 0;
                auto c = caps.find(cap);
                auto s = subs.find({cap, sub});
                // A rate of 0 counts as not set and passes the choice on. With 3 hours, chapter
                // rate 0, subchapter rate 20 and category rate 15, the line is worth 60. If the
                // chapter had a rate of 18, that would win over the subchapter's 20 and give 54.
                if (c != caps.end() && c->second.Precio != 0) precio = c->second.Precio;
                else if (s != subs.end() && s->second.Precio != 0) precio = s->second.Precio;
                else precio = categoria(cat).Imp;
                // The line is rounded once, before it goes into the three sums, so chapters and
                // categories add up the same amounts. A line without a subchapter lands under
                // subchapter 0.
                const double importe = RedondearImporte(hor * precio);
                porCapitulo[cap].Sumar(hor, importe);
                porSubcapitulo[{cap, sub}].Sumar(hor, importe);
                porCategoria[cat].Sumar(hor, importe);
            }
            CerrarConsulta(q);

            if (capitulos) {
                for (const auto& [cap, p] : caps) {
                    if (!Avanzar(QStringLiteral("Capítulo: %1 %2").arg(cap).arg(p.Nom))) break;
                    Fila& f = fila(o.Cod, o.Cli, kCapitulos, QString::number(cap));
                    // Indexing adds an empty entry for a budgeted chapter with no booked hours.
                    // That does no harm, because the later loop over porCapitulo skips the
                    // chapters found in the budget.
                    const Real r = porCapitulo[cap];
                    f = {p.Nom, p.Horas, r.Horas, RedondearImporte(p.Horas * p.Precio), r.Importe};
                }
                for (const auto& [k, p] : subs) {
                    // A break in the chapter loop leaves only that loop, so each following step
                    // has to test NoSeguir again.
                    if (NoSeguir) break;
                    const auto c = caps.find(k.first);
                    if (!Avanzar(QStringLiteral("Capítulo: %1 %2  Subcapítulo: %3 %4")
                                     .arg(k.first)
                                     .arg(c != caps.end() ? c->second.Nom : QString())
                                     .arg(k.second)
                                     .arg(p.Nom)))
                        break;
                    // Chapter 3, subchapter 2 gets the code 3.2. ChequeoLinea recognises
                    // subchapters by that dot, so changing the format would count their hours
                    // twice in the totals.
                    Fila& f = fila(o.Cod, o.Cli, kCapitulos, QStringLiteral("%1.%2").arg(k.first).arg(k.second));
                    const Real r = porSubcapitulo[k];
                    f = {p.Nom, p.Horas, r.Horas, RedondearImporte(p.Horas * p.Precio), r.Importe};
                }
                // Hours booked where the budget has no chapter or subchapter.
                for (const auto& [cap, r] : porCapitulo) {
                    // The budget has no name for this chapter, so it is taken from file 62, or
                    // left empty if there is no record. Hours booked to a chapter 0 that the
                    // budget lacks get a row as well, which keeps them in the totals.
                    if (NoSeguir || caps.count(cap)) continue;
                    const QString des = LeerRegistro1(62, cap) ? campo::Txt(62, "DES").trimmed() : QString();
                    fila(o.Cod, o.Cli, kCapitulos, QString::number(cap)) = {des, 0, r.Horas, 0, r.Importe};
                }
                for (const auto& [k, r] : porSubcapitulo) {
                    // Subchapter 0 means that the hours went to the chapter alone; they are
                    // already in its row and get none of their own.
                    if (NoSeguir || k.second == 0 || subs.count(k)) continue;
                    const QString des = LeerRegistro2(63, k.first, k.second) ? campo::Txt(63, "DES").trimmed() : QString();
                    fila(o.Cod, o.Cli, kCapitulos, QStringLiteral("%1.%2").arg(k.first).arg(k.second)) = {des, 0, r.Horas,
                                                                                                           0, r.Importe};
                }
            }
            if (horas && !NoSeguir) {
                std::map<int, double> estimadas;
                q = AbrirConsultaFichero(66, QStringLiteral("CAT"), QStringLiteral("HORA"), conObra, 0);
                for (; q && !q->Eof(); q->Next()) estimadas[q->Valor("CAT").toInt()] = q->Valor("HORA").toDouble();
                CerrarConsulta(q);
                for (const auto& [cat, h] : estimadas) {
                    const Categoria& c = categoria(cat);
                    if (!Avanzar(QStringLiteral("Categoría: %1 %2").arg(cat).arg(c.Nom))) break;
                    const Real r = porCategoria[cat];
                    // The estimate uses the category's own rate, while the real amount keeps the
                    // rate chosen for each line. Equal hours can thus differ in amount: 10 hours
                    // in a category at 15 are estimated at 150, but cost 200 if booked to a
                    // chapter at 20.
                    fila(o.Cod, o.Cli, kHoras, QString::number(cat)) = {c.Nom, h, r.Horas, RedondearImporte(h * c.Imp),
                                                                        r.Importe};
                }
                for (const auto& [cat, r] : porCategoria) {
                    if (NoSeguir || estimadas.count(cat)) continue;
                    fila(o.Cod, o.Cli, kHoras, QString::number(cat)) = {categoria(cat).Nom, 0, r.Horas, 0, r.Importe};
                }
            }
        }
        // The three sources must be read in this order. The work reports assign the real figures
        // of a row and the delivery notes add to them, so notes read first would be overwritten.
        if (materiales && !NoSeguir) {
            // Budget: every line of an article adds to its estimate.
            std::unique_ptr<db::TDataSet> q =
                AbrirConsultaFichero(65, QStringLiteral("LIN"), QStringLiteral("ART,DES,UNI"), conObra, 0);
            for (; q && !q->Eof(); q->Next()) {
                const int art = q->Valor("ART").toInt();
                const QString des = Limpio(q->Valor("DES"));
                if (!Avanzar(QStringLiteral("Material: %1 %2").arg(art).arg(des))) break;
                Fila& f = fila(o.Cod, o.Cli, kMateriales, QString::number(art));
                f.Des = des;
                f.HorEst += q->Valor("UNI").toDouble();
                // The amount is worked out again from all the units so far, so it is rounded from
                // the whole and not line by line.
                f.ImpEst = RedondearImporte(f.HorEst * pre1(art));
            }
            CerrarConsulta(q);
            // Work reports: the units reported at the article's first price.
            std::map<int, double> reportadas;
            if (!NoSeguir) {
                q = AbrirConsultaFichero(70, QStringLiteral("FEC,OBR,LIN"), QStringLiteral("ART,DES,UNI"),
                                         UnirCondiciones(QStringList{conObra} + fechas), 0);
                for (; q && !q->Eof(); q->Next()) {
                    const int art = q->Valor("ART").toInt();
                    // Running units of the article in this work. Each report line replaces the
                    // row's real figures with the ones for this running sum.
                    double& unidades = reportadas[art];
                    unidades += q->Valor("UNI").toDouble();
                    Fila& f = fila(o.Cod, o.Cli, kMateriales, QString::number(art));
                    f.HorRea = unidades;
                    f.ImpRea = RedondearImporte(unidades * pre1(art));
                    f.Des = Limpio(q->Valor("DES"));
                }
                CerrarConsulta(q);
            }
            // Delivery notes of the work: their units and totals.
            if (!NoSeguir) {
                q = AbrirConsultaFichero(18, QStringLiteral("ANO,SER,COD,LIN"), QStringLiteral("ART,DES,CAN,TOT"),
                                         UnirCondiciones(QStringList{conObra, QStringLiteral("ART<>0")} + fechas), 0);
                for (; q && !q->Eof(); q->Next()) {
                    Fila& f = fila(o.Cod, o.Cli, kMateriales, QString::number(q->Valor("ART").toInt()));
                    // Notes bring their own total instead of units times PRE1. After 4 reported
                    // units at price 10, a note line of 2 units with total 25 leaves the row at 6
                    // units and 65. The description is replaced as well, so the last line read
                    // decides it.
                    f.HorRea += q->Valor("CAN").toDouble();
                    f.ImpRea = RedondearImporte(f.ImpRea + q->Valor("TOT").toDouble());
                    f.Des = Limpio(q->Valor("DES"));
                }
                CerrarConsulta(q);
            }
        }
    }
    // What was gathered stays in the work table, cancelled or not.
    EnTransaccionTemporales([&] {
        for (const auto& [k, v] : filas) {
            const auto& [obra, tipo, cod] = k;
            const Fila& f = v.second;
            const QStringList clave = QStringList({QString::number(obra), QString::number(tipo), cod});
            // The record is created with its key alone and then filled, so the insertion must come
            // first. The key values follow the order OBR, TIP, COD. Keys of the map are unique, so
            // the loop inserts none twice.
            InsertarRegistroComprobado(kTrabajo, clave);
            ModificarRegistroComprobado(kTrabajo, clave, QStringLiteral("CLI,DES,HOREST,HORREA,IMPEST,IMPREA"), {QString::number(v.first), f.Des, TextoNumero(f.HorEst), TextoNumero(f.HorRea),
                                     TextoNumero(f.ImpEst), TextoNumero(f.ImpRea)});
        }
    });
    CerrarCalculo();
    return !NoSeguir;
}

// Runs when the kind of data changes within a work: sets the caption and restarts the sums of the
// kind, leaving those of the work and of the listing to go on.
void TF74::ChequeoCabeceraTipoDato(bool& SiImprime) {
    SiImprime = true;
    TextoCabecera = TextoTipoDato(InformeTratar->CampoInforme(QStringLiteral("TIP")).toInt());
    tipo_ = Sumas{};
}

void TF74::ChequeoLinea(bool& SiImprime) {
    // Set before the early return below, so that subchapter rows are printed although they are not
    // added up.
    SiImprime = true;
    const TInforme& inf = *InformeTratar;
    // A subchapter's hours are already in its chapter's row.
    if (inf.CampoInforme(QStringLiteral("TIP")).toInt() == kCapitulos &&
        inf.CampoInforme(QStringLiteral("COD")).toString().contains(u'.'))
        return;
    // The position in this list is the index in the three sums. ListaTotales relies on it: 0 and 1
    // are hours or units, 2 and 3 are amounts.
    static const char* const campos[] = {"HOREST", "HORREA", "IMPEST", "IMPREA"};
    for (size_t k = 0; k < 4; ++k) {
        const double v = inf.CampoInforme(QString::fromLatin1(campos[k])).toDouble();
        obra_[k] += v;
        tipo_[k] += v;
        total_[k] += v;
    }
}

// Adjusts the text of a cell by its tag: 1 and 2 put a label before the name, 3 replaces the
// number of the kind with its caption, and other cells keep their text.
void TF74::ListaLineaComparativo(report::TCelda& Sender, QString& Texto) {
    switch (Sender.Tag) {
    case 1: Texto = Prefijo(QStringLiteral("Obra: ")) + Texto; break;
    case 2: Texto = Prefijo(QStringLiteral("Cliente: ")) + Texto; break;
    case 3: Texto = TextoTipoDato(InformeTratar->CampoInforme(QStringLiteral("TIP")).toInt()); break;
    default: break;
    }
}

// The tag holds two values: the last two digits are the column, 6 to 9 for the four sums, and the
// rest is the level, 1 for the listing, 11 for the work and 12 for the kind. Tag 1108 gives level
// 11 and column 8, so index 2, the estimated amount of the work.
void TF74::ListaTotales(report::TCelda& Sender, QString& Texto) {
    const int columna = Sender.Tag % 100, nivel = Sender.Tag / 100;
    if (columna < 6 || columna > 9) return;
    const size_t k = size_t(columna - 6);
    // Amounts are summed as the listing sums them, rounded when shown.
    if (nivel == 1) {
        // For a spreadsheet the text starts with an equals sign and keeps the decimal point, so
        // 12.5 hours become =12.5; only the amounts, from index 2 on, are rounded. Otherwise the
        // regional separator is used.
        const double v = total_[k];
        // The spreadsheet's total is a formula: here the figure itself.
        Texto = SiExcel ? QStringLiteral("=") + QString::number(k >= 2 ? RedondearImporte(v) : v, 'g', 15) : NumeroPlano(v);
    } else if (nivel == 11) {
        Texto = NumeroPlano(obra_[k]);
    } else if (nivel == 12) {
        Texto = NumeroPlano(tipo_[k]);
    }
}

}  // namespace vkt
