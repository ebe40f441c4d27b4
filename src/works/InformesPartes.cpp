/*
 * Lists work reports over a period: TF72 the hours of data file 69 and TF73 the materials of data
 * file 70, each with one design per grouping. Listado reads the controls, sets filter, order and
 * hooks, and starts the listing. ChequeoCabecera totals a group with its own query, ChequeoLinea
 * values a line and adds it to the grand total, and ListaLinea and ListaTotales put those members
 * into cells recognised by number. Filters, orders, designs and cell numbers therefore have to
 * change together.
 */
#include "works/InformesPartes.h"

#include <algorithm>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/os/Regional.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"
#include "works/AcotacionesObras.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QString Ln(const char* s) { return QString::fromUtf8(s); }

// A number as the listing prints a plain figure: the locale's decimal mark.
QString NumeroPlano(double x) {
    // Fifteen significant digits hide the noise of binary sums: 0.1 + 0.2 prints as 0.3. Where the
    // decimal mark is a comma, 7.5 prints as 7,5.
    if (x == 0) return QStringLiteral("0");
    return QString::number(x, 'g', 15).replace(u'.', os::Regional().SeparadorDecimal);
}

// "De " and the start date, followed directly by "A " and the end date,
// each only when it is set.
QString LineaDeA(int Desde, int Hasta) {
    QString r;
    if (Desde != 0) r += QStringLiteral("De ") + FechaTexto(Desde);
    if (Hasta != 0) r += QStringLiteral("A ") + FechaTexto(Hasta);
    return r;
}

// Prefix, code, a blank and the record's Campo when it exists; empty for 0.
QString LineaCodigo(const char* Prefijo, int Codigo, bool Existe, int Fichero, const char* Campo) {
    // Existe comes from a LeerRegistro1 in the caller's argument list, so the record has just been
    // read when campo::Txt takes its field. A code without a record still prints its prefix and
    // number.
    if (Codigo == 0) return QString();
    return Ln(Prefijo) + QString::number(Codigo) + u' ' + (Existe ? campo::Txt(Fichero, Campo).trimmed() : QString());
}

// The condition is written for zero too, so a group whose code is 0 is totalled from its own rows
// and not from the whole period. A null value reads as 0.
QString Igual(const char* Campo, const QVariant& Valor) {
    return QString::fromLatin1(Campo) + u'=' + QString::number(Valor.toLongLong());
}

// A table of the period's rows, then Otras, then the work's at YObra and
// its chapter's at YCapitulo, then the grouping choice.
std::vector<CampoFormulario> FilasInforme(std::initializer_list<CampoFormulario> Otras, int YObra, int YCapitulo) {
    // Rows put in Otras need YObra and YCapitulo moved down to match: TF72 adds two and passes 100
    // and 126, TF73 adds one and passes 74 and 100.
    std::vector<CampoFormulario> t = FilasPeriodoObra();
    t.insert(t.end(), Otras);
    t.push_back(FilaObra(YObra));
    for (const CampoFormulario& c : FilasCapituloObra(YCapitulo)) t.push_back(c);
    t.push_back(C{"Clasificado", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Clasificado"}.EnPunto(10, 22, 150, 90));
    return t;
}

// ---- the hour listing's designs ----
// Position 1 the heading; 2 to 13 its totals (hours, valuation, concepts
// 1 to 10) on the heading line, under their columns; 14 to 18 the line's
// own columns; 19 hours, 20 the valuation, 21 to 30 the concepts.
constexpr int kXHoras = 600, kXValoracion = 690, kXConcepto = 780, kAnchoConcepto = 75;
// Counted from 1: the heading, 12 totals, five columns, hours and valuation come before it, 1 + 12
// + 5 + 2 = 20.
constexpr int kColumnaConcepto1 = 21;

// Needs exactly five Lineas, one for each place in x. With another count the hours and the
// valuation would leave positions 19 and 20, on which ListaLinea, ListaTotales and the concept
// titles depend.
QStringList DisenoHoras(const char* Cabecera, std::initializer_list<const char*> Lineas) {
    QStringList r{Ln(Cabecera)};
    r << QStringLiteral("{1}4{3}0{7}%1{8}99{9}3").arg(kXHoras);
    r << QStringLiteral("{1}4{3}0{7}%1{8}99{9}14").arg(kXValoracion);
    for (int k = 0; k < 10; ++k) r << QStringLiteral("{1}4{3}0{7}%1{8}99{9}3").arg(kXConcepto + k * kAnchoConcepto);
    static const int x[] = {1, 90, 290, 500, 550};
    int i = 0;
    for (const char* l : Lineas) r << Ln(l).arg(x[i++]);
    r << QStringLiteral("{1}1{4}HOR{5}Horas{7}%1{8}99{9}3{25}*").arg(kXHoras);
    r << Ln("{1}4{5}Valoración{7}%1{8}99{9}14{25}*").arg(kXValoracion);
    // Concept 1 stands at 780 and each next one 75 further on, up to 1455 for concept 10.
    for (int k = 1; k <= 10; ++k)
        r << QStringLiteral("{1}1{4}UNI%1{7}%2{8}99{9}3{25}*").arg(k).arg(kXConcepto + (k - 1) * kAnchoConcepto);
    return r;
}

// The %1 in these column texts is filled by DisenoHoras according to the order in which they are
// passed, so one text serves several groupings.
const char* const kFecha = "{1}1{4}FEC{5}Fecha{7}%1{9}4";
const char* const kObraNombre = "{1}1{4}OBR{5}Obra{7}%1{8}99{9}2{13}64{14}NOM{33}*";
const char* const kTrabajadorNombre = "{1}1{4}TRA{5}Trabajador{7}%1{8}99{9}2{13}67{14}NOM{33}*";
const char* const kCategoriaNombre = "{1}1{4}CAT{5}Categoría{7}%1{8}99{9}2{13}59{14}NOM{33}*";
const char* const kCap = "{1}1{4}CAP{5}Cap.{7}%1{8}99{9}2";
const char* const kSub = "{1}1{4}SUB{5}Sub.{7}%1{8}99{9}2";

// By grouping (Clasificado 1 to 4): heading field and prefix.
const char* const kCampoGrupoHoras[] = {"OBR", "CAT", "TRA", "FEC"};
// Indexed by the choice less 1, like the group fields, the orders in Listado and the designs made
// in the constructor. A new grouping needs its entry at the same index in all of them.
const char* const kPrefijoHoras[] = {"Obra: ", "Categoría: ", "Trabajador: ", "Fecha: "};

// ---- the material listing's designs ----
// Position 1 the heading, 2 and 3 its units and valuation, then the lines.
constexpr int kXUnidades = 620, kXValoracionMat = 860;

// The valuation comes last, so its cell number depends on the count of Lineas: after three heading
// cells, six lines put it at 10 and five at 9. ListaLinea and ListaTotales of TF73 rely on this.
QStringList DisenoMateriales(const char* Cabecera, std::initializer_list<const char*> Lineas) {
    QStringList r{Ln(Cabecera)};
    r << QStringLiteral("{1}4{3}0{7}%1{8}99{9}3").arg(kXUnidades);
    r << QStringLiteral("{1}4{3}0{7}%1{8}99{9}14").arg(kXValoracionMat);
    for (const char* l : Lineas) r << Ln(l);
    r << Ln("{1}4{5}Valoración{7}860{8}99{9}14{25}*");
    return r;
}

const char* const kCampoGrupoMateriales[] = {"OBR", "FEC", "ART"};
const char* const kPrefijoMateriales[] = {"Obra: ", "Fecha: ", "Producto: "};

}  // namespace

// ---------------------------------------------------------------------------

double TPrecioHoraParte::Precio(int Obra, int Capitulo, int Subcapitulo, int Categoria) {
    // The bars keep the codes apart: chapter 1 with subchapter 12 and chapter 11 with subchapter 2
    // would otherwise share a key.
    const QString clave = QStringLiteral("%1|%2|%3|%4").arg(Obra).arg(Capitulo).arg(Subcapitulo).arg(Categoria);
    auto it = cache_.constFind(clave);
    if (it != cache_.constEnd()) return *it;
    double precio = 0;
    // The most specific record found decides: subchapter, then chapter, then category. Existence
    // is what counts, so a subchapter whose IMPHOR is 0 gives 0 and the chapter is not consulted.
    // With no record at all the price is 0, which is cached as well.
    if (LeerRegistro3(32, Obra, Capitulo, Subcapitulo))
        precio = campo::Rea(32, "IMPHOR");
    else if (LeerRegistro2(31, Obra, Capitulo))
        precio = campo::Rea(31, "IMPHOR");
    else if (LeerRegistro1(59, Categoria))
        precio = campo::Rea(59, "IMP");
    cache_.insert(clave, precio);
    return precio;
}

// ---------------------------------------------------------------------------
// TF72

const std::vector<CampoFormulario>& TF72::Campos() {
    static const std::vector<CampoFormulario> t = FilasInforme(
        {FilaAcotacion("Trabajador", "Trabajador", 8, 70, 48, 67, "NOM", "COD(80),NOM(300)"),
         FilaAcotacion("Categoria", "Categoría", 3, 50, 74, 59, "NOM", "COD(80),NOM(300)")},
        100, 126);
    return t;
}

TF72::TF72(QWidget* padre)
    : TFormularioListado(padre, 72, QStringLiteral("Informe de Partes"), 520, Campos(),
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, 186}, {"Opciones", "Opciones", kPaginaOpciones, 56}},
                         BotonesListado("Visualizar informe", "Imprimir informe")) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Clasificado = Controles["Clasificado"];
    Trabajador = Controles.Consulta("Trabajador");
    Categoria = Controles.Consulta("Categoria");
    Obra = Controles.Consulta("Obra");
    Capitulo = Controles.Consulta("Capitulo");
    SubCapitulo = Controles.Consulta("SubCapitulo");
    Opciones(Clasificado, {QStringLiteral("Por Obra"), Ln("Por Categoría"), QStringLiteral("Por Trabajador"),
                           QStringLiteral("Por Fecha")});
    // Subchapters are keyed under their chapter, so the one chosen before has no meaning under
    // another and is cleared.
    Capitulo->OnSalidaconCambio = [this](QObject*) { SubCapitulo->SetValor(0); };
    const QString titulo = QStringLiteral("Informe de Partes");
    // The designs are created in the order of the choices, so that Informes[grupo] is the right
    // one. Each leaves out of its lines the field its heading already shows.
    NuevoInforme(69, titulo,
                 DisenoHoras("{1}1{3}1{4}OBR{5}Obra{7}1{9}2{13}64{14}NOM{33}*",
                             {kFecha, kTrabajadorNombre, kCategoriaNombre, kCap, kSub}),
                 false, 7);
    NuevoInforme(69, titulo,
                 DisenoHoras("{1}1{3}1{4}CAT{5}Categoría{7}1{9}2{13}59{14}NOM{33}*",
                             {kFecha, kObraNombre, kTrabajadorNombre, kCap, kSub}),
                 false, 7);
    NuevoInforme(69, titulo,
                 DisenoHoras("{1}1{3}1{4}TRA{5}Trabajador{7}1{9}2{13}67{14}NOM{33}*",
                             {kFecha, kObraNombre, kCategoriaNombre, kCap, kSub}),
                 false, 7);
    NuevoInforme(69, titulo,
                 DisenoHoras("{1}1{3}1{4}FEC{5}Fecha{7}1{9}4",
                             {kObraNombre, kTrabajadorNombre, kCategoriaNombre, kCap, kSub}),
                 false, 7);
}

TF72::~TF72() = default;

void TF72::PrimeraActivacion() { Clasificado->SetVe(1); }

void TF72::Listado(int Funcion) {
    // A choice outside 1 to 4 is moved to the nearest valid one, which keeps the index within the
    // four designs.
    const int grupo = std::clamp(Clasificado->Ve(), 1, 4) - 1;
    TInforme& inf = Preparar(*Informes[size_t(grupo)], QStringLiteral("Informe de Partes"));
    // In this class TotValoracion is the grand total and ValoracionGrupo1 that of a group. It is
    // cleared here, with the cached prices, so that a second listing from the same window starts
    // afresh and sees changed prices.
    TotValoracion = Valoracion = 0;
    precios_.Vaciar();
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    const int trabajador = Trabajador->Valor().toInt(), categoria = Categoria->Valor().toInt(),
              obra = Obra->Valor().toInt();
    inf.Linea1 = LineaDeA(desde, hasta);
    // The && skips the lookup when no code was given. Chapter and subchapter bound the listing
    // too, but have no heading line.
    inf.Linea2 = LineaCodigo("Trabajador: ", trabajador, trabajador && LeerRegistro1(67, trabajador), 67, "NOM");
    inf.Linea3 = LineaCodigo("Categoría: ", categoria, categoria && LeerRegistro1(59, categoria), 59, "NOM");
    inf.Linea4 = LineaCodigo("Obra: ", obra, obra && LeerRegistro1(64, obra), 64, "NOM");
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    CondicionNumero(inf.Filtrado, "TRA", "=", trabajador);
    CondicionNumero(inf.Filtrado, "CAT", "=", categoria);
    CondicionNumero(inf.Filtrado, "OBR", "=", obra);
    CondicionNumero(inf.Filtrado, "CAP", "=", Capitulo->Valor().toInt());
    CondicionNumero(inf.Filtrado, "SUB", "=", SubCapitulo->Valor().toInt());

    // The concepts by code: the first ten title the columns UNI1 to UNI10.
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(60, QStringLiteral("COD"), QStringLiteral("TIT"), QString(), 4);
    NumConceptos = 0;
    int titulos = 0;
    for (; q && !q->Eof(); q->Next()) {
        // Concepts past the tenth are counted but get no title. The index given to AsignarTitulo
        // is one less than the cell number: the first concept goes to 20, cell 21.
        if (NumConceptos < 10) {
            inf.AsignarTitulo(kColumnaConcepto1 - 1 + NumConceptos, q->Valor("TIT").toString().trimmed());
            ++titulos;
        }
        ++NumConceptos;
    }
    CerrarConsulta(q);
    inf.Horizontal = titulos >= 3;
    // A spreadsheet has no group headings, so no heading totals.
    if (SiExcel)
        for (int c = 1; c <= 12; ++c) inf.PonerMarca(c, 7, QStringLiteral("2000"));

    // ListaLinea prints what the two checks leave in the members, the group totals from the
    // heading and Valoracion from the line, so it depends on their having run first.
    inf.OnChequeoCabecera1 = [this](int, bool& s) { ChequeoCabecera(s); };
    inf.OnChequeoLinea = [this](bool& s) { ChequeoLinea(s); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLinea(s, v); };
    inf.OnListaTotales = [this](report::TCelda& s, QString& v) { ListaTotales(s, v); };
    // Each order begins with its group field, so that a group's rows come together under one
    // heading; the other fields sort within the group.
    static const char* const orden[] = {"OBR,FEC,LIN", "CAT,FEC,OBR,LIN", "TRA,FEC,OBR,LIN", "FEC,OBR,LIN"};
    inf.Listar(Funcion, QString::fromLatin1(orden[grupo]));
}

// The heading is printed before the lines it sums, so its totals cannot be gathered from them and
// are queried here.
void TF72::ChequeoCabecera(bool& SiImprime) {
    SiImprime = true;
    TotHoras = ValoracionGrupo1 = 0;
    TotConceptos.fill(0);
    TInforme& inf = *InformeTratar;
    const int grupo = std::clamp(Clasificado->Ve(), 1, 4) - 1;
    const char* campoGrupo = kCampoGrupoHoras[grupo];
    // Together these conditions must pick the rows of Listado's filter that belong to this group,
    // or the heading would not match its lines.
    QStringList c{Igual(campoGrupo, inf.CampoInforme(QString::fromLatin1(campoGrupo)))};
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    // The bound on the group field itself is left out: the equality above already fixes it.
    if (grupo != 2) CondicionNumero(c, "TRA", "=", Trabajador->Valor().toInt());
    if (grupo != 1) CondicionNumero(c, "CAT", "=", Categoria->Valor().toInt());
    if (grupo != 0) CondicionNumero(c, "OBR", "=", Obra->Valor().toInt());
    CondicionNumero(c, "CAP", "=", Capitulo->Valor().toInt());
    CondicionNumero(c, "SUB", "=", SubCapitulo->Valor().toInt());
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        69, QStringLiteral("FEC,OBR,LIN"), QStringLiteral("HOR,UNI1,UNI2,UNI3,UNI4,UNI5,UNI6,UNI7,UNI8,UNI9,UNI10,CAP,SUB,CAT,OBR"),
        UnirCondiciones(c), 0);
    // UNI1 to UNI10 and TotConceptos hold ten concepts. With fewer defined, the other totals stay
    // 0 and their cells are not filled.
    const int conceptos = std::min(NumConceptos, 10);
    for (; q && !q->Eof(); q->Next()) {
        const double horas = q->Valor("HOR").toDouble();
        TotHoras += horas;
        for (int k = 0; k < conceptos; ++k) TotConceptos[size_t(k)] += q->Valor(QStringLiteral("UNI%1").arg(k + 1)).toDouble();
        const double precio = precios_.Precio(q->Valor("OBR").toInt(), q->Valor("CAP").toInt(), q->Valor("SUB").toInt(),
                                              q->Valor("CAT").toInt());
        // Each row is rounded before it is added, as ChequeoLinea does, so the heading equals the
        // sum of the printed lines. With two decimals, three rows of 2.5125 give 3 * 2.51 = 7.53,
        // where rounding the plain sum would give 7.54.
        ValoracionGrupo1 = RedondearImporte(ValoracionGrupo1 + RedondearImporte(horas * precio));
    }
    CerrarConsulta(q);
}

void TF72::ChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    TInforme& inf = *InformeTratar;
    const double precio =
        precios_.Precio(inf.CampoInforme(QStringLiteral("OBR")).toInt(), inf.CampoInforme(QStringLiteral("CAP")).toInt(),
                        inf.CampoInforme(QStringLiteral("SUB")).toInt(), inf.CampoInforme(QStringLiteral("CAT")).toInt());
    Valoracion = RedondearImporte(inf.CampoInforme(QStringLiteral("HOR")).toDouble() * precio);
    TotValoracion = RedondearImporte(TotValoracion + Valoracion);
}

void TF72::ListaLinea(report::TCelda& Sender, QString& Texto) {
    // Tag is the cell's position in DisenoHoras: 1 to 13 belong to the heading, with concept 1 at
    // 4, and 20 is the line's valuation. A figure of 0 leaves the cell's text as it came.
    const int t = Sender.Tag;
    if (t == 1) {
        Texto = Prefijo(Ln(kPrefijoHoras[std::clamp(Clasificado->Ve(), 1, 4) - 1])) + Texto;
    } else if (t == 2) {
        if (TotHoras != 0) Texto = NumeroPlano(TotHoras);
    } else if (t == 3) {
        if (ValoracionGrupo1 != 0) Texto = ImporteTexto(true, ValoracionGrupo1);
    } else if (t >= 4 && t <= 13) {
        const double v = TotConceptos[size_t(t - 4)];
        if (v != 0) Texto = NumeroPlano(v);
    } else if (t == 20) {
        if (Valoracion != 0) Texto = ImporteTexto(true, Valoracion);
    }
}

void TF72::ListaTotales(report::TCelda& Sender, QString& Texto) {
    // A total's number is its column's plus 100, so 120 is the total of the valuation in column
    // 20. The text is emptied first, and a total of 0 therefore prints as a blank.
    if (Sender.Tag != 120) return;
    Texto.clear();
    if (TotValoracion != 0) Texto = NumeroPlano(TotValoracion);
}

// ---------------------------------------------------------------------------
// TF73

const std::vector<CampoFormulario>& TF73::Campos() {
    static const std::vector<CampoFormulario> t = FilasInforme(
        {FilaAcotacion("Articulo", "Artículo", 8, 70, 48, 9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)")}, 74, 100);
    return t;
}

TF73::TF73(QWidget* padre)
    : TFormularioListado(padre, 73, QStringLiteral("Informe de Partes de Materiales"), 520, Campos(),
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, 160}, {"Opciones", "Opciones", kPaginaOpciones, 56}},
                         BotonesListado("Visualizar informe", "Imprimir informe")) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Clasificado = Controles["Clasificado"];
    Articulo = Controles.Consulta("Articulo");
    Obra = Controles.Consulta("Obra");
    Capitulo = Controles.Consulta("Capitulo");
    SubCapitulo = Controles.Consulta("SubCapitulo");
    Opciones(Clasificado, {QStringLiteral("Por Obra"), QStringLiteral("Por Fecha"), QStringLiteral("Por Producto")});
    Capitulo->OnSalidaconCambio = [this](QObject*) { SubCapitulo->SetValor(0); };
    const QString titulo = QStringLiteral("Informe de Partes de Materiales");
    NuevoInforme(70, titulo,
                 DisenoMateriales("{1}1{3}1{4}OBR{5}Obra{7}1{9}2{13}64{14}NOM{33}*",
                                  {"{1}1{4}FEC{5}Fecha{7}1{9}4", "{1}1{4}ART{5}Artículo{7}90{8}99{9}2",
                                   "{1}1{4}DES{5}Descripción{7}180{9}1", "{1}1{4}UNI{5}Unidades{7}620{8}99{9}3{25}*",
                                   "{1}1{4}CAP{5}Cap.{7}720{8}99{9}2", "{1}1{4}SUB{5}Sub.{7}780{8}99{9}2"}),
                 false, 7);
    NuevoInforme(70, titulo,
                 DisenoMateriales("{1}1{3}1{4}FEC{5}Fecha{7}1{9}4",
                                  {"{1}1{4}OBR{5}Obra{7}1{8}99{9}2{13}64{14}NOM{33}*",
                                   "{1}1{4}ART{5}Artículo{7}180{8}99{9}2", "{1}1{4}DES{5}Descripción{7}260{9}1",
                                   "{1}1{4}UNI{5}Unidades{7}620{8}99{9}3{25}*", "{1}1{4}CAP{5}Cap.{7}720{8}99{9}2",
                                   "{1}1{4}SUB{5}Sub.{7}780{8}99{9}2"}),
                 false, 7);
    // The heading names the product, so the lines drop its code and description and show date and
    // work. That leaves five lines instead of six and moves the valuation to cell 9.
    NuevoInforme(70, titulo,
                 DisenoMateriales("{1}1{3}1{4}ART{5}Artículo{7}1{9}2{13}9{14}NOM{33}*",
                                  {"{1}1{4}FEC{5}Fecha{7}1{9}4", "{1}1{4}OBR{5}Obra{7}90{8}99{9}2{13}64{14}NOM{33}*",
                                   "{1}1{4}UNI{5}Unidades{7}620{8}99{9}3{25}*", "{1}1{4}CAP{5}Cap.{7}720{8}99{9}2",
                                   "{1}1{4}SUB{5}Sub.{7}780{8}99{9}2"}),
                 false, 7);
}

TF73::~TF73() = default;

void TF73::PrimeraActivacion() { Clasificado->SetVe(1); }

// Reads each article once per listing. One without a record is valued at 0, and that 0 is kept
// too.
double TF73::PrecioArticulo(int Articulo) {
    auto it = preciosArticulo_.constFind(Articulo);
    if (it != preciosArticulo_.constEnd()) return *it;
    const double p = LeerRegistro1(9, Articulo) ? campo::Rea(9, "PRE1") : 0;
    preciosArticulo_.insert(Articulo, p);
    return p;
}

void TF73::Listado(int Funcion) {
    const int grupo = std::clamp(Clasificado->Ve(), 1, 3) - 1;
    TInforme& inf = Preparar(*Informes[size_t(grupo)], QStringLiteral("Informe de Partes de Materiales"));
    // Here ValoracionTotal is the grand total and TotValoracion the group's, unlike in TF72, where
    // TotValoracion is the grand total.
    ValoracionTotal = Valoracion = 0;
    preciosArticulo_.clear();
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    const int articulo = Articulo->Valor().toInt(), obra = Obra->Valor().toInt(), capitulo = Capitulo->Valor().toInt();
    inf.Linea1 = LineaDeA(desde, hasta);
    inf.Linea2 = LineaCodigo("Obra: ", obra, obra && LeerRegistro1(64, obra), 64, "NOM");
    inf.Linea3 = LineaCodigo("Artículo: ", articulo, articulo && LeerRegistro1(9, articulo), 9, "NOM");
    // The description is found in file 62 by the chapter code alone, whatever the work chosen.
    inf.Linea4 = LineaCodigo("Capítulo: ", capitulo, capitulo && LeerRegistro1(62, capitulo), 62, "DES");
    CondicionNumero(inf.Filtrado, "FEC", ">=", desde);
    CondicionNumero(inf.Filtrado, "FEC", "<=", hasta);
    CondicionNumero(inf.Filtrado, "OBR", "=", obra);
    CondicionNumero(inf.Filtrado, "ART", "=", articulo);
    CondicionNumero(inf.Filtrado, "CAP", "=", capitulo);
    CondicionNumero(inf.Filtrado, "SUB", "=", SubCapitulo->Valor().toInt());
    inf.Horizontal = false;
    // Indexes 1 and 2 are heading cells 2 and 3, units and valuation. Mark 7 is the one the
    // designs use for the horizontal place, and 2000 lies well beyond their last column at 860.
    if (SiExcel)
        for (int c = 1; c <= 2; ++c) inf.PonerMarca(c, 7, QStringLiteral("2000"));
    inf.OnChequeoCabecera1 = [this](int, bool& s) { ChequeoCabecera(s); };
    inf.OnChequeoLinea = [this](bool& s) { ChequeoLinea(s); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLinea(s, v); };
    inf.OnListaTotales = [this](report::TCelda& s, QString& v) { ListaTotales(s, v); };
    static const char* const orden[] = {"OBR,FEC,LIN", "FEC,OBR,LIN", "ART,FEC,OBR,LIN"};
    inf.Listar(Funcion, QString::fromLatin1(orden[grupo]));
}

void TF73::ChequeoCabecera(bool& SiImprime) {
    SiImprime = true;
    TotUnidades = TotValoracion = 0;
    TInforme& inf = *InformeTratar;
    const int grupo = std::clamp(Clasificado->Ve(), 1, 3) - 1;
    const char* campoGrupo = kCampoGrupoMateriales[grupo];
    QStringList c{Igual(campoGrupo, inf.CampoInforme(QString::fromLatin1(campoGrupo)))};
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionNumero(c, "CAP", "=", Capitulo->Valor().toInt());
    CondicionNumero(c, "SUB", "=", SubCapitulo->Valor().toInt());
    // Work and article are bounded unless they are the group field, which the first condition
    // already fixes. The date bounds stay in every grouping; in a group by date they merely repeat
    // what the equality demands.
    if (grupo != 0) CondicionNumero(c, "OBR", "=", Obra->Valor().toInt());
    if (grupo != 2) CondicionNumero(c, "ART", "=", Articulo->Valor().toInt());
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(70, QStringLiteral("FEC,OBR,LIN"), QStringLiteral("UNI,PRE1_9_ART"), UnirCondiciones(c), 0);
    for (; q && !q->Eof(); q->Next()) {
        const double unidades = q->Valor("UNI").toDouble();
        TotUnidades += unidades;
        // The price comes with the row, so no PrecioArticulo call is needed. Amounts are added
        // unrounded, as in ChequeoLinea, so heading and lines rest on the same figures.
        TotValoracion += unidades * q->Valor("PRE1_9_ART").toDouble();
    }
    CerrarConsulta(q);
}

void TF73::ChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    TInforme& inf = *InformeTratar;
    // Uses the PRE1 in the article's record at the time of listing, not a price kept on the report
    // line: 3 units at 2.5 give 7.5.
    Valoracion = inf.CampoInforme(QStringLiteral("UNI")).toDouble() * PrecioArticulo(inf.CampoInforme(QStringLiteral("ART")).toInt());
    ValoracionTotal += Valoracion;
}

void TF73::ListaLinea(report::TCelda& Sender, QString& Texto) {
    // The grouping decides which cell is the valuation. In the first two designs cell 9 is the
    // subchapter, so testing for 9 throughout would overwrite it.
    const int grupo = std::clamp(Clasificado->Ve(), 1, 3) - 1;
    const int t = Sender.Tag;
    if (t == 1)
        Texto = Prefijo(Ln(kPrefijoMateriales[grupo])) + Texto;
    else if (t == 2 && TotUnidades != 0)
        Texto = NumeroPlano(TotUnidades);
    else if (t == 3 && TotValoracion != 0)
        Texto = ImporteTexto(true, TotValoracion);
    else if (t == (grupo == 2 ? 9 : 10) && Valoracion != 0)
        Texto = ImporteTexto(true, Valoracion);
}

void TF73::ListaTotales(report::TCelda& Sender, QString& Texto) {
    const int grupo = std::clamp(Clasificado->Ve(), 1, 3) - 1;
    // The total's number is again the valuation column's plus 100. It is written even when it is
    // 0, and then prints as "0".
    if (Sender.Tag == (grupo == 2 ? 109 : 110)) Texto = NumeroPlano(ValoracionTotal);
}

}  // namespace vkt
