/*
 * Picks club members by age, sex, birthday and purchases, lets the user tick them in a grid, and
 * writes a line of points in data file 122 for the ticked ones that have a date. The typed
 * criteria become a CriteriosClub, CargarSociosClub hands it to one of three loaders, and
 * MostrarLista puts the result in the memory table behind the grid. Ticking, inverting and Generar
 * work from that table, where a "*" in INCLU is the tick. Dates travel as integers of the form
 * yyyymmdd, and a criterion of zero sets no condition. Code that rewrites the table first calls
 * SuspenderOrden.
 */
#include "pos/TF150A.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <map>
#include <unordered_map>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/FilasVentana.h"
#include "platform/ui/FormularioDe.h"
#include "pos/Club.h"
#include "app/Aplicacion.h"
#include "recordbar/Barra.h"
#include "recordbar/Derechos.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/ServiciosLotes.h"

namespace vkt {

namespace {

// Separates the conditions joined into the one string AbrirConsultaFichero receives, so a
// condition must not contain this character itself.
const QChar kSep(0x00FF);

QString Unir(const QStringList& c) { return c.join(kSep); }

// Trimmed, so that padding around a card number does not make two equal cards compare as
// different.
QString Txt(db::TDataSet& q, const char* c) { return q.Valor(QString::fromLatin1(c)).toString().trimmed(); }

// One amount of a purchase with the key of its ticket. Cod stands before Ser here, while the
// ticket's order puts the series first, so the braces that fill a Fila must follow this order and
// not the one of the SELECT.
struct Fila {
    QString Tarjeta;
    int Tie = 0, Ano = 0, Cod = 0;
    QString Ser;
    double Importe = 0;
};

// A ticket's place in the walk: card, shop, year, series (text), number.
int Comparar(const Fila& a, const Fila& b) {
    // The card is compared first, so the tickets of one card stand together and a change of card
    // means the earlier one is finished. Neither the line nor the amount is compared: 0 means the
    // same ticket, which is how CargarClientesConCompras groups the lines of a ticket.
    if (a.Tarjeta != b.Tarjeta) return a.Tarjeta < b.Tarjeta ? -1 : 1;
    if (a.Tie != b.Tie) return a.Tie < b.Tie ? -1 : 1;
    if (a.Ano != b.Ano) return a.Ano < b.Ano ? -1 : 1;
    if (a.Ser != b.Ser) return a.Ser < b.Ser ? -1 : 1;
    if (a.Cod != b.Cod) return a.Cod < b.Cod ? -1 : 1;
    return 0;
}

// The list of a load: a member already in it takes the new values (the
// row is inserted unless it exists), found by its code.
struct ListaSocios {
    std::vector<SocioSeleccionado> l;
    // Maps a member's code to his position in l. The positions hold only while l keeps its order
    // of insertion, so nothing may be added after Ordenada has sorted it.
    std::unordered_map<int, size_t> donde;
    void Anadir(int cod, const QString& nom, const QString& tar, int nac, double imp = 0) {
        // emplace leaves an existing entry alone and returns it, so a repeated code overwrites its
        // old row in place. Code 7 added with 10 and then with 25 leaves one row, with 25.
        const auto [it, nuevo] = donde.emplace(cod, l.size());
        if (nuevo) l.push_back({cod, nom, tar, false, imp, nac});
        else l[it->second] = {cod, nom, tar, false, imp, nac};
    }
    // The members in order of their codes.
    std::vector<SocioSeleccionado> Ordenada() && {
        // Callable only on an expiring list, because it sorts l and moves it out, leaving donde
        // without meaning.
        std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.Codigo < b.Codigo; });
        return std::move(l);
    }
};

}  // namespace

// Conditions on the member file shared by the three loaders, so they agree on age and sex and none
// takes a member without a card. The birthday window is not among them: the loaders test it row by
// row with PasaVentanaCumpleanos.
QStringList CondicionesSocios(const CriteriosClub& c) {
    QStringList r{QStringLiteral("(BAR<>'' AND BAR IS NOT NULL)")};
    // The older the member, the smaller NAC, so the final age gives the lower bound and the
    // initial age the upper one. With Ano 2024, EdadFinal 30 gives NAC>=19941231 and EdadInicial
    // 20 gives NAC<=20040101.
    if (c.EdadFinal != 0) r << QStringLiteral("NAC>=") + QString::number((c.Ano - c.EdadFinal) * 10000 + 1231);
    if (c.EdadInicial != 0) r << QStringLiteral("NAC<=") + QString::number((c.Ano - c.EdadInicial) * 10000 + 101);
    // A member without birth date has no age: an age bound never takes him.
    if (c.EdadFinal != 0 || c.EdadInicial != 0) r << QStringLiteral("NAC>0");
    if (c.Sexo != 0) r << QStringLiteral("SEXO=") + QString::number(c.Sexo);
    return r;
}

// Members whose card has no ticket dated on or after FechaUltCompra. It reads the cards that did
// buy, then the members, both ordered by card, and walks the two lists side by side. When Progreso
// returns true the walk stops and the members found so far are still returned.
std::vector<SocioSeleccionado> CargarClientesSinCompras(const CriteriosClub& c, const ProgresoCarga& Progreso) {
    std::vector<QString> tarjetas;
    {
        auto q = AbrirConsultaFichero(407, QStringLiteral("CCLUB"), QStringLiteral("CCLUB"),
                                      Unir({QStringLiteral("(CCLUB<>'' AND CCLUB IS NOT NULL)"),
                                            QStringLiteral("FEC>=") + QString::number(c.FechaUltCompra)}));
        for (; q && !q->Eof(); q->Next()) tarjetas.push_back(Txt(*q, "CCLUB"));
        CerrarConsulta(q);
    }
    ListaSocios l;
    auto s = AbrirConsultaFichero(120, QStringLiteral("BAR"), QStringLiteral("COD,NOMCOM,BAR,NAC"),
                                  Unir(CondicionesSocios(c)));
    // Position in tarjetas, never moved back: as the members come in order of card, the cards
    // passed for one member are not needed for the next.
    size_t t = 0;
    for (; s && !s->Eof(); s->Next()) {
        const int nac = s->Valor(QStringLiteral("NAC")).toInt();
        if (!PasaVentanaCumpleanos(nac, c.CumpleInicial, c.CumpleFinal)) continue;
        const QString bar = Txt(*s, "BAR");
        if (Progreso && Progreso(QString::fromUtf8("Nº Tarjeta: ") + bar)) break;
        // Passes the cards up to and including this member's, noting whether one equals his. With
        // cards 100, 100 and 105, member 100 passes two and counts as a buyer; member 103 passes
        // none, stops at 105 and goes into the list.
        bool compro = false;
        while (t < tarjetas.size() && tarjetas[t] <= bar) compro = compro || tarjetas[t++] == bar;
        if (!compro) l.Anadir(s->Valor(QStringLiteral("COD")).toInt(), Txt(*s, "NOMCOM"), bar, nac);
    }
    CerrarConsulta(s);
    return std::move(l).Ordenada();
}

namespace {

// What counts for a selection by purchases, each row with its ticket's card
// and key and an amount, in the walk's order (card, shop, year, series,
// number, line): without family or subfamily, the tickets of the club's cards
// dated in the period, with their totals; with them, those tickets' lines of
// an article of it dated in the period, with their net amounts. One
// statement, its rows sorted here: the engines' sort of every row through
// its ticket and article costs several times more.
std::vector<Fila> ComprasDelPeriodo(const CriteriosClub& c) {
    // Either value alone is enough to switch from ticket totals to line amounts. Both statements
    // return seven columns in the same places, so the code that reads the rows serves the two.
    const bool porFamilia = c.Familia != 0 || c.Subfamilia != 0;
    const TablaFichero t = AbrirTablaFichero(407);
    const auto T = [&](const char* n) { return QStringLiteral("t.") + t.Col(QString::fromLatin1(n)); };
    QStringList donde{QStringLiteral("%1 <> '' AND %1 IS NOT NULL").arg(T("CCLUB"))};
    // Values for the "?" marks, bound by position: whoever adds a condition to donde must add its
    // value here at the same moment, or the later ones shift.
    QVariantList v;
    QStringList fechas{T("FEC")};
    QString sql;
    if (porFamilia) {
        const TablaFichero l = AbrirTablaFichero(408), a = AbrirTablaFichero(9);
        const auto L = [&](const char* n) { return QStringLiteral("l.") + l.Col(QString::fromLatin1(n)); };
        const auto A = [&](const char* n) { return QStringLiteral("a.") + a.Col(QString::fromLatin1(n)); };
        if (c.Familia != 0) donde << A("FAM") + QStringLiteral(" = ?"), v << c.Familia;
        if (c.Subfamilia != 0) donde << A("SUBFAM") + QStringLiteral(" = ?"), v << c.Subfamilia;
        // By family the period applies to the line's date as well as the ticket's, so the loop
        // below adds its bounds twice, each time with its own pair of values.
        fechas.prepend(L("FEC"));
        // The first arg call fills %1 to %9 and the second the lowest ones left, %10 to %16, so
        // the texts must keep this order. A line joins its ticket by shop, year, series and
        // number, and its article by code.
        sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, %6, %7 FROM %8 l JOIN %9 t ON %2 = %10 AND %3 = %11 AND %4 = %12 "
                             "AND %5 = %13 JOIN %14 a ON %15 = %16")
                  .arg(T("CCLUB"), T("TIE"), T("ANO"), T("SER"), T("COD"), L("LIN"), L("NETLIN"), l.Nombre, t.Nombre)
                  .arg(L("TIE"), L("ANO"), L("SER"), L("COD"), a.Nombre, A("COD"), L("ART"));
    } else {
        // A ticket's total has no line number; the constant 0 keeps the amount in the seventh
        // column, as in the statement by family.
        sql = QStringLiteral("SELECT %1, %2, %3, %4, %5, 0, %6 FROM %7 t")
                  .arg(T("CCLUB"), T("TIE"), T("ANO"), T("SER"), T("COD"), T("TOT"), t.Nombre);
    }
    for (const QString& fecha : fechas) {
        if (c.FecIniCompras != 0) donde << fecha + QStringLiteral(" >= ?"), v << c.FecIniCompras;
        if (c.FecFinCompras != 0) donde << fecha + QStringLiteral(" <= ?"), v << c.FecFinCompras;
    }
    // The line number travels beside the Fila just for the sort and is dropped afterwards, since
    // the sum needs only the order.
    std::vector<std::pair<Fila, int>> filas;
    // x[4] is the number and x[3] the series: they are crossed here because Fila holds Cod before
    // Ser.
    for (const QVariantList& x : t.Filas(sql + QStringLiteral(" WHERE ") + donde.join(QStringLiteral(" AND ")), v))
        filas.push_back({Fila{TextoDe(x[0]), EnteroDe(x[1]), EnteroDe(x[2]), EnteroDe(x[4]), TextoDe(x[3]), RealDe(x[6])},
                         EnteroDe(x[5])});
    std::sort(filas.begin(), filas.end(), [](const auto& x, const auto& y) {
        const int k = Comparar(x.first, y.first);
        return k != 0 ? k < 0 : x.second < y.second;
    });
    std::vector<Fila> r;
    r.reserve(filas.size());
    for (auto& f : filas) r.push_back(std::move(f.first));
    return r;
}

}  // namespace

// Members whose purchases in the period add up to an amount within the limits. The purchases are
// walked card by card, and each finished card is looked up among the members, who are in the same
// order. A member with no purchase in the period never appears, even when ImporteInicial is 0,
// because only cards found in the purchases are closed.
std::vector<SocioSeleccionado> CargarClientesConCompras(const CriteriosClub& c, const ProgresoCarga& Progreso) {
    struct Socio {
        int Cod, Nac;
        QString Nom, Bar;
    };
    std::vector<Socio> socios;
    {
        auto s = AbrirConsultaFichero(120, QStringLiteral("BAR"), QStringLiteral("COD,NOMCOM,BAR,NAC"),
                                      Unir(CondicionesSocios(c)));
        for (; s && !s->Eof(); s->Next())
            socios.push_back({s->Valor(QStringLiteral("COD")).toInt(), s->Valor(QStringLiteral("NAC")).toInt(),
                              Txt(*s, "NOMCOM"), Txt(*s, "BAR")});
        CerrarConsulta(s);
    }
    // The cards are walked in the order of their texts, the members beside them.
    std::stable_sort(socios.begin(), socios.end(), [](const Socio& a, const Socio& b) { return a.Bar < b.Bar; });
    const bool porFamilia = c.Familia != 0 || c.Subfamilia != 0;
    ListaSocios l;
    // Next member to look at; it only moves forward, which works because the cards are closed in
    // rising order.
    size_t m = 0;
    QString actual;
    double suma = 0;
    bool hayLinea = false;
    // Closes the card in actual: checks its sum, finds its member and adds him with that sum. It
    // must run before actual and suma are changed for the next card.
    const auto cerrar = [&] {
        // ImporteFinal 0 means no upper limit. With limits 15 and 20, tickets of 10 and 5.50 give
        // 15.50 and pass. Returning here without moving m does no harm, as the next card closed
        // skips the members left behind.
        if (!(c.ImporteInicial <= suma && (c.ImporteFinal == 0 || suma <= c.ImporteFinal))) return;
        const Socio* tomado = nullptr;
        // Passes the members up to this card. Among several with the same card, the last one whose
        // birthday falls in the window is taken.
        while (m < socios.size() && socios[m].Bar <= actual) {
            if (socios[m].Bar == actual && PasaVentanaCumpleanos(socios[m].Nac, c.CumpleInicial, c.CumpleFinal))
                tomado = &socios[m];
            ++m;
        }
        if (tomado && (!porFamilia || hayLinea)) l.Anadir(tomado->Cod, tomado->Nom, tomado->Bar, tomado->Nac, suma);
    };
    // Each ticket in turn: a new card closes the one before; the ticket adds
    // its total, or the amounts of its lines of the family (only tickets with
    // such lines can give a card its row).
    const std::vector<Fila> compras = ComprasDelPeriodo(c);
    // Needed before front(), which has no meaning on an empty vector.
    if (compras.empty()) return {};
    actual = compras.front().Tarjeta;
    // Turns false when the user stops, so the card being added up is left out: its sum would be
    // partial. The cards already closed stay in the result.
    bool completo = true;
    for (size_t i = 0; i < compras.size();) {
        // t stays on the ticket's first row while the inner loop moves i past the rows of that
        // ticket, so Progreso is called once per ticket and not once per line.
        const Fila& t = compras[i];
        if (Progreso && Progreso(QString::fromUtf8("Nº Tarjeta: ") + t.Tarjeta)) {
            completo = false;
            break;
        }
        if (t.Tarjeta != actual) {
            cerrar();
            actual = t.Tarjeta, suma = 0, hayLinea = false;
        }
        // The sum is rounded at each step, so the tiny errors of adding doubles do not pile up and
        // push an amount across a limit.
        for (; i < compras.size() && Comparar(compras[i], t) == 0; ++i)
            suma = RedondearImporte(suma + compras[i].Importe), hayLinea = true;
    }
    if (completo) cerrar();
    return std::move(l).Ordenada();
}

// Members chosen by age, sex and birthday alone, without looking at purchases.
std::vector<SocioSeleccionado> CargarClientes(const CriteriosClub& c, const ProgresoCarga& Progreso) {
    ListaSocios l;
    auto s = AbrirConsultaFichero(120, QStringLiteral("COD"), QStringLiteral("COD,NOMCOM,BAR,NAC"),
                                  Unir(CondicionesSocios(c)));
    for (; s && !s->Eof(); s->Next()) {
        const int nac = s->Valor(QStringLiteral("NAC")).toInt();
        const QString nom = Txt(*s, "NOMCOM");
        // The answer is kept and acted on after the row is handled, so the member being read when
        // the user stops is still added.
        const bool parar = Progreso && Progreso(QStringLiteral("Cliente: ") + nom);
        if (PasaVentanaCumpleanos(nac, c.CumpleInicial, c.CumpleFinal))
            l.Anadir(s->Valor(QStringLiteral("COD")).toInt(), nom, Txt(*s, "BAR"), nac);
        if (parar) break;
    }
    CerrarConsulta(s);
    // No sort needed: the query already delivers the members by code.
    return std::move(l.l);
}

// The date without purchases wins: when it is set, the period, amounts and family are not looked
// at. The form keeps the two kinds of criteria from being filled together, so on screen this order
// does not have to decide.
std::vector<SocioSeleccionado> CargarSociosClub(const CriteriosClub& c, const ProgresoCarga& Progreso) {
    if (c.FechaUltCompra != 0) return CargarClientesSinCompras(c, Progreso);
    if (c.FecIniCompras || c.FecFinCompras || c.ImporteInicial || c.ImporteFinal || c.Familia || c.Subfamilia)
        return CargarClientesConCompras(c, Progreso);
    return CargarClientes(c, Progreso);
}

// Writes one line of points for each ticked member that has a date and returns how many were
// written. All of them belong to one unit of work, confirmed after the last; a failure on any
// member leaves by exception before Confirmar.
int GenerarAsignacionPuntos(const std::vector<SocioSeleccionado>& Lista, int Fecha, bool EnCumpleanos, int Ano,
                            int Hora, double Puntos, const QString& Concepto) {
    std::vector<const SocioSeleccionado*> marcados;
    for (const SocioSeleccionado& s : Lista)
        if (s.Incluir) marcados.push_back(&s);
    std::sort(marcados.begin(), marcados.end(), [](auto* a, auto* b) { return a->Codigo < b->Codigo; });
    const TablaFichero t = AbrirTablaFichero(122);
    db::UnidadTrabajo unidad;
    unidad.Unir(t.Conexion);
    int escritas = 0;
    for (const SocioSeleccionado* s : marcados) {
        ActualizarMensaje(QStringLiteral("Cliente ") + s->Nombre);
        const int fecha = EnCumpleanos ? CumpleanosEnAno(s->Nacimiento, Ano) : Fecha;
        // With EnCumpleanos the date comes from the birth date and Fecha is ignored. A member left
        // without a date is skipped and not counted, and the run goes on.
        if (fecha == 0) continue;
        // The card's next line: one another workstation took meanwhile is
        // its line, never written over; the values travel as a list, so a
        // concept holding "ÿ" is stored whole.
        try {
            // The line is created first with its number alone and filled by the update that
            // follows. The lambda asks for the next number of this card, so each card is numbered
            // on its own.
            const int linea = InsertarRegistroNumerado(122, {s->Tarjeta}, [&] {
                QVariant l;
                SiguienteCodigoLista(122, {s->Tarjeta}, l);
                return l.toInt();
            });
            // The values must follow the order of FEC,DES,HOR,PUN. The points are written with 15
            // significant digits because the default of QString::number is 6, which would turn
            // 1234567 into 1.23457e+06.
            ModificarRegistroComprobado(122, {s->Tarjeta, QString::number(linea)}, QStringLiteral("FEC,DES,HOR,PUN"),
                                        {QString::number(fecha), Concepto, QString::number(Hora),
                                         QString::number(Puntos, 'g', 15)});
        } catch (const db::ErrorBD& e) {
            // Thrown again as the same type with the card's number added, so the notice Generar
            // shows tells which member stopped the run.
            throw db::ErrorBD(QString::fromUtf8("No se pueden grabar los puntos de la tarjeta %1: %2")
                                  .arg(s->Tarjeta, e.Mensaje()));
        }
        ++escritas;
    }
    unidad.Confirmar();
    return escritas;
}

// ---------------------------------------------------------------------------
// The form

namespace {

// The number of each button is the function Barra1Funcion receives, so the two must change
// together.
const BotonesBarra kBotones150A{0, 0, 0, 0,
                                {{1, "Diskette", "Generar asignación"},
                                 {3, "Nuevo", "Inicializar pantalla"},
                                 {5, "Lupa", "Cargar clientes Fidelizados"},
                                 {12, "BAR49", "Invertir selección"}}};
// Tell the fields of the search conditions from those of the assignment; the constructor passes
// the two group boxes to CrearCampos in this same order.
constexpr int kCriterios = -2, kAsignacion = -3;
// The window's width, its rows' heights and the space around them.
constexpr int kAncho = 640, kAltoCriterios = 208, kAltoAsignacion = 80, kAltoTabla = 270;
constexpr int kSeparacion = 4, kMargen = 10;

void AvisoCriteriosCompra() {
    MostrarAviso(QString::fromUtf8("La condición de búsqueda indicada es incompatible con"),
                 QStringLiteral("las anteriores indicadas"));
}

// Today as yyyymmdd: 5 March 2024 gives 2024*10000 + 3*100 + 5 = 20240305.
int HoyNumero() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

// The table of the form's fields, built on the first call and shared afterwards. The first text of
// each row is the name by which the code finds the control in Controles, so it must match letter
// by letter, as with "EdadFInal".
const std::vector<CampoFormulario>& TF150A::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        // Each group's caption at the left of its row, its fields beside it.
        C{"TituloEdad", "", 0, kCriterios, TeEtiqueta, Texto, 0, "Edad"}.EnPunto(10, 22),
        C{"EdadInicial", "", 0, kCriterios, TeEdit, Entero, 3, "Inicial"}.EnPunto(215, 22, 40, 50),
        C{"EdadFInal", "", 0, kCriterios, TeEdit, Entero, 3, "Final"}.EnPunto(325, 22, 40, 40),
        C{"Sexo", "", 0, kCriterios, TeOpciones, Entero, 0, "Sexo"}.EnPunto(440, 22, 120, 45),
        C{"TituloCumpleanos", "", 0, kCriterios, TeEtiqueta, Texto, 0, "Cumpleaños"}.EnPunto(10, 48),
        C{"FecCumpleIni", "", 0, kCriterios, TeEdit, MesDia, 0, "Fecha Inicial"}.EnPunto(215, 48, 60, 85),
        C{"FecCumpleFin", "", 0, kCriterios, TeEdit, MesDia, 0, "Fecha Final"}.EnPunto(420, 48, 60, 82),
        C{"TituloImporteCompra", "", 0, kCriterios, TeEtiqueta, Texto, 0, "Importe de Compra en un periodo"}
            .EnPunto(10, 74),
        C{"FecIniCompras", "", 0, kCriterios, TeFechaCalendar, Fecha, 0, "Fecha Inicial"}.EnPunto(215, 74, 90, 85),
        C{"FecFinCompras", "", 0, kCriterios, TeFechaCalendar, Fecha, 0, "Fecha Final"}.EnPunto(420, 74, 90, 82),
        C{"ImporteInicial", "", 0, kCriterios, TeEdit, Importe, 10, "Importe Inicial"}.EnPunto(215, 100, 90, 85),
        C{"ImporteFinal", "", 0, kCriterios, TeEdit, Importe, 10, "Importe Final"}.EnPunto(420, 100, 90, 82),
        C{"TituloCompraProductos", "", 0, kCriterios, TeEtiqueta, Texto, 0, "Compra de productos"}.EnPunto(10, 126),
        C{"Familia", "", 0, kCriterios, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM"}}
            .EnPunto(215, 126, 50, 85)
            .ConSalida(150),
        C{"Subfamilia", "", 0, kCriterios, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(215, 152, 50, 85)
            .ConSalida(150),
        C{"TituloSinCompras", "", 0, kCriterios, TeEtiqueta, Texto, 0, "Sin Compras desde"}.EnPunto(10, 178),
        C{"FechaUltCompra", "", 0, kCriterios, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(215, 178, 90, 85),
        C{"FechaGeneral", "", 0, kAsignacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 70),
        C{"AsignacionCumple", "", 0, kAsignacion, TeCheck, Texto, 1, "Asignación en fecha de cumpleaños"}.EnPunto(
            200, 22, 20, 230),
        C{"PuntosAsignar", "", 0, kAsignacion, TeEdit, Entero, 8, "Puntos"}.EnPunto(10, 48, 80, 70),
        C{"Concepto", "", 0, kAsignacion, TeEdit, Texto, 40, "Concepto"}.EnPunto(200, 48, 260, 70),
        // The row of the list the bar reads: its key and its mark.
        C{"Codigocliente", "COD", 1, kAsignacion, TeEdit, Entero, 8, ""}.Con(McOculto),
        C{"Incluir", "INCLU", 1, kAsignacion, TeEdit, Texto, 1, ""}.Con(McOculto),
    };
    return t;
}

TF150A::TF150A(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F150A"));
    setWindowTitle(QString::fromUtf8("Asignación de puntos automatica"));
    Barra1 = CrearBarraLote(this, kAncho, kBotones150A, [this](int f) { Barra1Funcion(f); });
    // The bar is on the work list; its writes go to the manual points.
    Barra1->Fichero = 0;
    Barra1->FicherosDerechos = [] { return std::vector<int>{122}; };
    auto* criterios = new QGroupBox(QStringLiteral("Condiciones de Busqueda de Clientes"), this);
    criterios->setFixedHeight(kAltoCriterios);
    auto* asignacion = new QGroupBox(QString::fromUtf8("Asignación"), this);
    asignacion->setFixedHeight(kAltoAsignacion);
    // Exigir names the controls the rest of the form looks up without checking, so a field used by
    // a new piece of code belongs in that list too.
    Controles = CrearCampos(this, nullptr, Campos(), {criterios, asignacion});
    Controles.Exigir({"EdadInicial", "EdadFInal", "Sexo", "FecCumpleIni", "FecCumpleFin", "FecIniCompras",
                      "FecFinCompras", "ImporteInicial", "ImporteFinal", "Familia", "Subfamilia", "FechaUltCompra",
                      "FechaGeneral", "AsignacionCumple", "PuntosAsignar", "Concepto", "Codigocliente", "Incluir"});
    Controles["Sexo"]->TabladeOpciones = 26;
    Controles["Sexo"]->EntradaenCombo();
    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setFixedHeight(kAltoTabla);
    ApilarFilas(this, {{0, {Barra1}},
                       {kSeparacion, {criterios}, kMargen, kMargen},
                       {kSeparacion, {asignacion}, kMargen, kMargen},
                       {kSeparacion, {Tabla1}, kMargen, kMargen}});
    // The fixed heights and gaps add up to 3*4 + 208 + 80 + 270 + 10 = 580, plus the bar. A change
    // of height or a new row must be carried into this sum.
    resize(kAncho, Barra1->height() + 3 * kSeparacion + kAltoCriterios + kAltoAsignacion + kAltoTabla + kMargen);
    // COD has to stay the first column, since SuspenderOrden takes column 0 as the order by code.
    Tabla1->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 60);
    Tabla1->AnadirColumna(QStringLiteral("TAR"), QString::fromUtf8("Nº Tarjeta"), 110);
    Tabla1->AnadirColumna(QStringLiteral("NOM"), QStringLiteral("Nombre"), 200);
    Tabla1->AnadirColumna(QStringLiteral("NAC"), QStringLiteral("Fecha Nacimiento"), 90);
    Tabla1->AnadirColumna(QStringLiteral("IMP"), QStringLiteral("Importe compra"), 80);
    Tabla1->AnadirColumna(QStringLiteral("INCLU"), QStringLiteral("Incluir"), 50);
    Tabla1->Columnas = QStringLiteral("3,F,4,M1");
    // A row ticks by Space as by the mouse.
    Tabla1->SetMarcarConEspacio(true);
    Barra1->SetGrid(Tabla1);
    Barra1->SetCampoClave(1, Controles["Codigocliente"]);

    // The work list, registered with the application as the bar's data.
    std::unique_ptr<db::TTablaMemoria> tabla =
        CrearTablaMemoria(QStringLiteral("FicTmp_P150A"), QStringLiteral("I_COD*,S70_NOM,S13_TAR,S1_INCLU,R_IMP,I_NAC"));
    tabla->CrearTabla();
    // With an application the table is handed over to it, and FicBarra and NFicBarra are what the
    // destructor gives back to close it. Without one the form keeps the table in propio_ and opens
    // it itself.
    if (TAplicacion* app = ObtenerAplicacion())
        FicBarra = app->AbrirFicheroClientDataSet(std::move(tabla), NFicBarra);
    else {
        propio_ = std::move(tabla);
        propio_->Open();
        FicBarra = propio_.get();
    }
    Barra1->FicheroDataSet = FicBarra;
    if (FicBarra) Barra1->Inicializar(false, false);
    // The row the bar read (the one the user chose) is ticked or unticked.
    Barra1->OnDespuesdeLeer = [this](QObject*) {
        if (FicBarra && !FicBarra->Eof()) Barra1DespuesdeLeer(FicBarra->Valor(QStringLiteral("COD")).toInt());
    };
    for (const char* n : kCriteriosCompra)
        Controles[n]->OnSalidaconCambio = [this, n](QObject*) { ComprobarCompras(n); };
    for (const char* n : {"FechaGeneral", "AsignacionCumple", "PuntosAsignar", "Concepto"})
        Controles[n]->OnSalidaconCambio = [this](QObject*) { ComprobarCompras("FecIniCompras"); };
    Controles["FechaUltCompra"]->OnSalidaconCambio = [this](QObject*) { ComprobarUltimaCompra(); };
    Controles["FechaGeneral"]->SetValor(HoyNumero());
}

// The bar and the grid are children of the form and outlive this body and the form's own members,
// propio_ among them. They must therefore let go of the table here, before it is closed or
// destroyed.
TF150A::~TF150A() {
    Barra1->FicheroDataSet = nullptr;
    Barra1->QueryComun = nullptr;
    Tabla1->SetDataSet(nullptr);
    // A table held in propio_ was not opened through the application, so it is not closed through
    // it, even if an application exists by now.
    if (TAplicacion* app = ObtenerAplicacion(); app && FicBarra && !propio_)
        app->CerrarFicheroClientDataSet(FicBarra, NFicBarra);
}

// Puts the grid in its order by code while the rows are rewritten and returns the column it had,
// to be given to RestaurarOrden. A grid ordered by column 2 goes 2, 0 and back to 2.
int TF150A::SuspenderOrden() {
    const int columna = Tabla1->ColumnaOrdenacion;
    // The list's own order is the first column's; asking for it again
    // would open the grid's search.
    if (columna != 0) Tabla1->TitleClick(0);
    return columna;
}

void TF150A::RestaurarOrden(int Columna) {
    // Column 0 is where SuspenderOrden left the grid, so there is nothing to do for it; clicking
    // the column that already orders the grid is avoided as well.
    if (Columna != 0 && Tabla1->ColumnaOrdenacion != Columna) Tabla1->TitleClick(Columna);
}

// A copy of the work list in order of code. It reads through a cloned cursor, so the row the user
// stands on does not move and the caller can change the table while going through the copy.
std::vector<SocioSeleccionado> TF150A::Lista() const {
    std::vector<SocioSeleccionado> l;
    if (!FicBarra) return l;
    auto c = FicBarra->ClonarCursor();
    c->SetIndiceActivo(QString());
    for (c->First(); !c->Eof(); c->Next())
        l.push_back({c->Valor(QStringLiteral("COD")).toInt(), c->Valor(QStringLiteral("NOM")).toString().trimmed(),
                     c->Valor(QStringLiteral("TAR")).toString().trimmed(),
                     c->Valor(QStringLiteral("INCLU")).toString() == QLatin1String("*"),
                     c->Valor(QStringLiteral("IMP")).toDouble(), c->Valor(QStringLiteral("NAC")).toInt()});
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.Codigo < b.Codigo; });
    return l;
}

// Sets or clears the tick of one member, and returns false if his code is not in the list. Locate
// leaves the table on his row, so a caller that cares about the current row must go back to it
// afterwards.
bool TF150A::MarcarSocio(int Codigo, bool Incluir) {
    if (!FicBarra || !FicBarra->Locate({QStringLiteral("COD")}, {Codigo})) return false;
    FicBarra->Edit();
    FicBarra->SetValor(QStringLiteral("INCLU"), Incluir ? QStringLiteral("*") : QString());
    FicBarra->Post();
    return true;
}

// Turns round the tick of the member just read.
void TF150A::Barra1DespuesdeLeer(int Codigo) {
    const int orden = SuspenderOrden();
    if (FicBarra && FicBarra->Locate({QStringLiteral("COD")}, {Codigo}))
        MarcarSocio(Codigo, FicBarra->Valor(QStringLiteral("INCLU")).toString() != QLatin1String("*"));
    Tabla1->Refrescar();
    RestaurarOrden(orden);
    // The same row stays current, so Space goes on from it.
    if (FicBarra && FicBarra->Locate({QStringLiteral("COD")}, {Codigo})) Tabla1->SeguirDataSet();
}

// Collects the criteria from the controls, an empty number counting as 0 and so as no condition.
// Sexo is passed in by the caller and is not looked up here. Ano is the current year, from which
// CondicionesSocios works out the ages.
CriteriosClub CriteriosTecleados(const CamposCreados& Controles, int Sexo) {
    CriteriosClub c;
    const auto e = [&Controles](const char* n) { return Controles[n]->Valor().toInt(); };
    c.EdadInicial = e("EdadInicial"), c.EdadFinal = e("EdadFInal"), c.Sexo = Sexo;
    c.CumpleInicial = e("FecCumpleIni"), c.CumpleFinal = e("FecCumpleFin");
    c.FecIniCompras = e("FecIniCompras"), c.FecFinCompras = e("FecFinCompras");
    c.ImporteInicial = Controles["ImporteInicial"]->Valor().toDouble();
    c.ImporteFinal = Controles["ImporteFinal"]->Valor().toDouble();
    c.Familia = e("Familia"), c.Subfamilia = e("Subfamilia"), c.FechaUltCompra = e("FechaUltCompra");
    c.Ano = QDate::currentDate().year();
    return c;
}

CriteriosClub TF150A::Criterios() const { return CriteriosTecleados(Controles, Controles["Sexo"]->Valor().toInt()); }

// Replaces the whole work list, so an empty vector clears the grid. The loaders return their
// members with Incluir false, and a fresh load therefore starts with no one ticked.
void TF150A::MostrarLista(const std::vector<SocioSeleccionado>& Socios) {
    if (!FicBarra) return;
    FicBarra->Vaciar();
    for (const SocioSeleccionado& s : Socios) {
        FicBarra->Append();
        FicBarra->SetValor(QStringLiteral("COD"), s.Codigo);
        FicBarra->SetValor(QStringLiteral("NOM"), s.Nombre);
        FicBarra->SetValor(QStringLiteral("TAR"), s.Tarjeta);
        FicBarra->SetValor(QStringLiteral("INCLU"), s.Incluir ? QStringLiteral("*") : QString());
        FicBarra->SetValor(QStringLiteral("IMP"), s.Importe);
        FicBarra->SetValor(QStringLiteral("NAC"), s.Nacimiento);
        FicBarra->Post();
    }
    FicBarra->First();
    Tabla1->Refrescar();
}

// Loads the members that meet the criteria into the grid. If the user stops, the members found
// until then are shown; if the load fails, the list that was there stays as it was.
void TF150A::Cargar() {
    NoSeguir = false;
    const int orden = SuspenderOrden();
    // The progress window closes however the load ends.
    struct Cerrar {
        ~Cerrar() { CerrarMensaje(); }
    };
    std::vector<SocioSeleccionado> socios;
    QString fallo;
    {
        AbrirMensaje(QStringLiteral("Cargando clientes...."), true);
        Cerrar cerrar;
        try {
            socios = CargarSociosClub(Criterios(), [this](const QString& l) {
                // Once the user has stopped, NoSeguir stays true and the progress window is not
                // asked again; Cargar resets it at the start of each load.
                return NoSeguir = NoSeguir || ActualizarMensaje(l);
            });
        } catch (const db::ErrorBD& e) {
            fallo = e.Mensaje();
        } catch (const std::exception& e) {
            fallo = QString::fromUtf8(e.what());
        }
    }
    // Shown outside the block, after its end has closed the progress window, so the notice does
    // not appear along with it.
    if (!fallo.isEmpty()) {
        MostrarAviso(QStringLiteral("No se han podido cargar los clientes"), fallo);
        RestaurarOrden(orden);
        return;
    }
    MostrarLista(socios);
    RestaurarOrden(orden);
}

void TF150A::InvertirSeleccion() {
    const int orden = SuspenderOrden();
    {
        AbrirMensaje(QString::fromUtf8("Invirtiendo selección..."), false);
        struct Cerrar {
            ~Cerrar() { CerrarMensaje(); }
        } cerrar;
        // Every row the grid shows, in order of the code.
        for (const SocioSeleccionado& s : Lista()) MarcarSocio(s.Codigo, !s.Incluir);
    }
    if (FicBarra) FicBarra->First();
    Tabla1->Refrescar();
    RestaurarOrden(orden);
}

// The column returned by SuspenderOrden is dropped on purpose of the code: after clearing, the
// grid stays in order of code.
void TF150A::InicializarPantalla() {
    SuspenderOrden();
    MostrarLista({});
    Controles["FechaGeneral"]->SetValor(HoyNumero());
    Controles["AsignacionCumple"]->SetText(QString());
    for (const char* n : {"EdadInicial", "EdadFInal", "Sexo", "FecIniCompras", "FecFinCompras", "ImporteInicial",
                          "ImporteFinal", "FechaUltCompra"})
        Controles[n]->SetValor(0);
}

// A purchase criterion and FechaUltCompra exclude each other, and the field just left is the one
// that gives way. With FechaUltCompra at 20240101, typing Familia 3 shows the notice and puts
// Familia back to 0.
void ComprobarCriterioCompra(const CamposCreados& Controles, const char* Campo) {
    if (Controles[Campo]->Valor().toDouble() == 0 || Controles["FechaUltCompra"]->Valor().toInt() == 0) return;
    AvisoCriteriosCompra();
    Controles[Campo]->SetValor(0);
}

// The same rule from the other side: leaving FechaUltCompra while a purchase criterion is filled
// clears FechaUltCompra. It returns at the first one found, so the notice appears once. Dates,
// codes and amounts are all read as doubles, which lets one test serve them.
void ComprobarSinCompras(const CamposCreados& Controles) {
    if (Controles["FechaUltCompra"]->Valor().toInt() == 0) return;
    for (const char* n : kCriteriosCompra)
        if (Controles[n]->Valor().toDouble() != 0) {
            AvisoCriteriosCompra();
            Controles["FechaUltCompra"]->SetValor(0);
            return;
        }
}

void TF150A::ComprobarCompras(const char* Campo) { ComprobarCriterioCompra(Controles, Campo); }

void TF150A::ComprobarUltimaCompra() { ComprobarSinCompras(Controles); }

// Checks the entries, asks about members without birth date, checks the right to write and then
// runs the assignment. Nothing is written until all of these have passed; a failure shows a notice
// and leaves the form open, a success closes it.
void TF150A::Generar() {
    // The field being typed in has stored its value on the bar's road.
    const double puntos = Controles["PuntosAsignar"]->Valor().toDouble();
    const QString concepto = Controles["Concepto"]->Text().trimmed();
    const bool cumple = Controles["AsignacionCumple"]->Text().trimmed() == QLatin1String("*");
    const int fecha = Controles["FechaGeneral"]->Valor().toInt();
    if (puntos == 0) {
        MostrarAviso(QStringLiteral("Deberá indicar los puntos a Asignar"), QString());
        Controles["PuntosAsignar"]->setFocus();
        return;
    }
    if (concepto.isEmpty()) {
        MostrarAviso(QString::fromUtf8("Deberá indicar el concepto"), QString());
        Controles["Concepto"]->setFocus();
        return;
    }
    // With the birthday option the general date is not used, so it may be empty.
    if (fecha == 0 && !cumple) {
        MostrarAviso(QString::fromUtf8("Deberá indicar la Fecha de asignación o marca la"),
                     QString::fromUtf8("opcion de fecha de cumpleaños"));
        return;
    }
    const std::vector<SocioSeleccionado> lista = Lista();
    const bool alguno = std::any_of(lista.begin(), lista.end(), [](const auto& s) { return s.Incluir; });
    if (!alguno) {
        MostrarAviso(QString::fromUtf8("No ha seleccionado ningún cliente"), QString());
        return;
    }
    // Only ticked members count here. If the user goes on, GenerarAsignacionPuntos passes over
    // those for whom it gets no date.
    const bool sinNacimiento =
        std::any_of(lista.begin(), lista.end(), [](const auto& s) { return s.Incluir && s.Nacimiento == 0; });
    if (cumple && sinNacimiento &&
        !Confirmar(QStringLiteral("Hay clientes sin fecha de nacimiento"),
                   QString::fromUtf8("No se les puede asignar puntos,¿Desea continuar?"), false))
        return;
    // The right to write the manual points, read again just before the run.
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return;
    SuspenderOrden();
    const QTime ahora = QTime::currentTime();
    QString fallo;
    {
        AbrirMensaje(QString::fromUtf8("Generando Asignación de puntos"), false);
        struct Cerrar {
            ~Cerrar() { CerrarMensaje(); }
        } cerrar;
        try {
            // The hour is stored as minutes since midnight: 14:35 gives 14*60 + 35 = 875. It is
            // taken once before the run, so all the lines of one assignment carry the same hour.
            GenerarAsignacionPuntos(lista, fecha, cumple, QDate::currentDate().year(),
                                    ahora.hour() * 60 + ahora.minute(), puntos, concepto);
        } catch (const db::ErrorBD& e) {
            fallo = e.Mensaje();
        } catch (const std::exception& e) {
            fallo = QString::fromUtf8(e.what());
        }
    }
    if (!fallo.isEmpty()) {
        MostrarAviso(QString::fromUtf8("No se ha podido generar la asignación de puntos"), fallo);
        return;
    }
    close();
}

// Receives the function numbers of kBotones150A; a number without a case does nothing.
void TF150A::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 1: Generar(); break;
    case 3: InicializarPantalla(); break;
    case 5: Cargar(); break;
    case 12: InvertirSeleccion(); break;
    default: break;
    }
}

}  // namespace vkt
