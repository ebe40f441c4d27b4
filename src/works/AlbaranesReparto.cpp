/*
 * Reads the unbilled records of data file 107 in one pass, groups them in memory by customer and
 * article, closes the query and then writes the notes customer by customer. The grouping compares
 * a row with the last customer and line collected, so it depends on the order of the query. Each
 * line keeps the keys of its records and hands EscribirNotaGenerada a step that marks them under
 * the note's key. A database error costs one customer its note and becomes a warning, and the run
 * goes on. Printing is separate and starts from a note already stored.
 */
#include "works/AlbaranesReparto.h"

#include <cmath>
#include <map>

#include "data/Consultas.h"
#include "data/TablasFichero.h"
#include "einvoice/FilasFichero.h"
#include "data/Textos.h"
#include "data/Importes.h"
#include "platform/db/DataSet.h"
#include "platform/report/Salida.h"
#include "recordbar/Dialogos.h"
#include "rules/CondicionesEspeciales.h"
#include "rules/ParametrosActual.h"
#include "sales/ServiciosImpresionVentas.h"
#include "works/NotasGeneradas.h"
#include "works/RepartoDia.h"

namespace vkt {

namespace {

// Separates the conditions in the last argument of AbrirConsultaFichero.
const QChar kSep(0x00FF);

QString N(long long v) { return QString::number(v); }

// One record of data file 107 taken by a line.
struct Entrega {
    // With the customer and the article, these three values form the WHERE of the update that
    // marks the record.
    int Fecha, Ruta, Repartidor;
};

// The line of one article, summed over its records.
struct LineaReparto {
    int Articulo = 0;
    QString Descripcion;
    double Cantidad = 0;
    double Precio = 0;
    // IVA is copied to the note's line; the other three go with the article into the search for
    // the customer's special conditions.
    int IVA = 0, Familia = 0, Subfamilia = 0, Marca = 0;
    // One entry per record summed into Cantidad, including those that net to zero; its size is the
    // number of marks MarcarEntregas expects.
    std::vector<Entrega> Entregas;
};

// The lines follow the article order of the query, and the note is written in that same order.
struct ClienteReparto {
    int Codigo = 0;
    std::vector<LineaReparto> Lineas;
};

// Ties the progress message to a scope, so it closes on a normal return and also when an exception
// leaves the run.
struct Progreso {
    explicit Progreso(const QString& texto) { AbrirMensaje(texto, false); }
    ~Progreso() { CerrarMensaje(); }
};

// Marks the records of the line with the note, each only while no note holds
// it. False when another workstation took all of them meanwhile (the line is
// left out); a part of them taken undoes the note.
bool MarcarEntregas(const TablaFichero& t, int Cliente, const LineaReparto& l, const ClaveNota& nota) {
    int marcados = 0;
    // The update repeats the condition "no note yet" that selected the record, because time has
    // passed since the query. The sum of affected rows therefore tells how many records this note
    // really obtained.
    for (const Entrega& e : l.Entregas)
        marcados += t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ? WHERE %5 = ? AND %6 = ? AND %7 = ? "
                                              "AND %8 = ? AND %9 = ? AND (%4 = 0 OR %4 IS NULL)")
                                   .arg(t.Nombre, t.Col("AALB"), t.Col("SALB"), t.Col("CALB"), t.Col("FEC"),
                                        t.Col("RUTA"), t.Col("REPAR"), t.Col("CLI"), t.Col("ART")),
                               {nota.Ano, nota.Serie, nota.Codigo, e.Fecha, e.Ruta, e.Repartidor, Cliente, l.Articulo});
    if (marcados == 0) return false;
    // With three records expected and two marked, the quantity already computed would include a
    // delivery billed elsewhere. The exception leaves through EscribirNotaGenerada, and
    // GenerarAlbaranesReparto turns it into a warning for that customer.
    if (marcados != int(l.Entregas.size()))
        throw db::ErrorBD(QStringLiteral("Otro puesto ha albaranado parte del reparto del artículo ") + N(l.Articulo));
    return true;
}

}  // namespace

QString CampoPrecioTarifa(int Tarifa) {
    return QStringLiteral("PRE") + N(Tarifa >= 1 && Tarifa <= 6 ? Tarifa : 1);
}

ResultadoAlbaranesReparto GenerarAlbaranesReparto(const SeleccionAlbaranesReparto& s) {
    ResultadoAlbaranesReparto r;
    const RParametrosActual& p = ParametrosActual();
    Progreso progreso(QStringLiteral("Generando Albaranes de Reparto..."));

    // CALB counts as free both at 0 and at NULL, as in MarcarEntregas; the two tests must stay
    // alike, or the run would select records it cannot mark.
    QStringList condiciones{QStringLiteral("(CALB=0 OR CALB IS NULL)"), QStringLiteral("ALBPAN_10_CLI=") + N(s.Tipo)};
    // The dates are compared as integers and both ends are included; a zero adds no condition at
    // all.
    if (s.FechaInicial != 0) condiciones << QStringLiteral("FEC>=") + N(s.FechaInicial);
    if (s.FechaFinal != 0) condiciones << QStringLiteral("FEC<=") + N(s.FechaFinal);
    if (s.Cliente != 0) condiciones << QStringLiteral("CLI=") + N(s.Cliente);
    QString campos = QStringLiteral("CLI,ART,FEC,RUTA,REPAR,ENT,REC,NOM_9_ART,IVA_9_ART,FAM_9_ART,SUBFAM_9_ART,MAR_9_ART");
    // The six tariff prices are requested together, since the tariff depends on the customer of
    // each row and is known only inside the loop.
    for (int t = 1; t <= 6; ++t) campos += QStringLiteral(",PRE%1_9_ART").arg(t);

    // The customers' tariffs first: the price of a line is its tariff's.
    const TablaFichero cli = AbrirTablaFichero(10);
    const QStringList camposCliente{"NOM", "NOMCOM", "DIRENV", "DENV2", "POSENV", "POBENV", "PROENV", "DIR",
                                    "DIR2", "POS", "POB", "PRO", "TEL", "FAX", "NIF", "PAG",
                                    "REP", "COMISI", "DTO", "TAR", "REGFIS"};
    std::map<int, ValoresFila> clientes;
    std::vector<ClienteReparto> lista;
    // The order by CLI and then ART is essential: without it one customer or article would appear
    // in several separate groups. A null query skips the loop and produces no notes.
    auto q = AbrirConsultaFichero(107, QStringLiteral("CLI,ART,FEC,RUTA,REPAR"), campos, condiciones.join(kSep));
    for (; q && !q->Eof(); q->Next()) {
        const int c = q->Entero(QStringLiteral("CLI")), art = q->Entero(QStringLiteral("ART"));
        // A new customer is recognised by comparing with the last one collected, which is enough
        // because the rows of a customer come together.
        if (lista.empty() || lista.back().Codigo != c) {
            ValoresFila f;
            // A missing customer gets no note; its records stay unmarked.
            if (!LeerFila(cli, camposCliente, {"COD"}, {c}, f)) continue;
            clientes[c] = f;
            lista.push_back({c, {}});
        }
        ClienteReparto& k = lista.back();
        if (k.Codigo != c) continue;
        // Collected units are subtracted, so the quantity can be zero or negative; such a line is
        // not filtered out here and its records are still due to be marked.
        const double cantidad = q->Real(QStringLiteral("ENT")) - q->Real(QStringLiteral("REC"));
        if (k.Lineas.empty() || k.Lineas.back().Articulo != art) {
            LineaReparto l;
            l.Articulo = art;
            l.Descripcion = q->Texto(QStringLiteral("NOM_9_ART"));
            l.Cantidad = Redondear(4, cantidad);
            // The tariff is read when the line is opened; later rows of the same article only add
            // quantity and keep this price.
            const int tarifa = EnteroDe(clientes[c].value("TAR"));
            // Tariff 3 reads PRE3_9_ART, while tariff 0 or 7 falls back to PRE1_9_ART; the name is
            // therefore one of the six requested above.
            l.Precio = q->Real(CampoPrecioTarifa(tarifa) + QStringLiteral("_9_ART"));
            l.IVA = q->Entero(QStringLiteral("IVA_9_ART"));
            // An article without a VAT type takes the default one from the parameters.
            if (l.IVA == 0) l.IVA = p.TipoIVADefecto;
            l.Familia = q->Entero(QStringLiteral("FAM_9_ART"));
            l.Subfamilia = q->Entero(QStringLiteral("SUBFAM_9_ART"));
            l.Marca = q->Entero(QStringLiteral("MAR_9_ART"));
            k.Lineas.push_back(l);
        } else {
            // Rounding after each addition keeps binary residue from building up. Rows of 10
            // delivered and 2 collected, then 5 and 1, give 8 and then 12.
            k.Lineas.back().Cantidad = Redondear(4, k.Lineas.back().Cantidad + cantidad);
        }
        // Runs for a new line and for a merged one alike, so each row that was summed also leaves
        // its key for marking.
        k.Lineas.back().Entregas.push_back(
            {q->Entero(QStringLiteral("FEC")), q->Entero(QStringLiteral("RUTA")), q->Entero(QStringLiteral("REPAR"))});
    }
    CerrarConsulta(q);

    // A series whose IVA is empty charges no VAT.
    const TablaFichero ser = AbrirTablaFichero(15);
    ValoresFila serie;
    // A series that cannot be read counts as charging VAT; the flag is false only when the record
    // exists and its IVA is empty.
    const bool conIVA =
        !LeerFila(ser, {"IVA"}, {"COD"}, {s.Serie}, serie) || !TextoDe(serie.value("IVA")).isEmpty();
    // Opened once for the whole run; the steps of the lines hold a reference to it, so it has to
    // live until the last note is written.
    const TablaFichero rep = AbrirTablaFichero(107);

    for (const ClienteReparto& k : lista) {
        const ValoresFila& c = clientes[k.Codigo];
        const QString nombre = TextoDe(c.value("NOMCOM")).isEmpty() ? TextoDe(c.value("NOM")) : TextoDe(c.value("NOMCOM"));
        ActualizarMensaje(QStringLiteral("Cliente: ") + nombre);
        // DIRENV decides for the whole address: when it has text, the five fields come from the
        // shipping address even if some are empty, so the two addresses are never mixed.
        const bool envio = !TextoDe(c.value("DIRENV")).isEmpty();
        auto dir = [&](const char* envio_, const char* propio) { return c.value(envio ? envio_ : propio); };

        NotaGenerada n;
        n.Ano = s.Ano;
        n.Serie = s.Serie;
        // Each customer asks for the same first number. The number really given is taken from
        // escritas further down, not from this field.
        n.Numero = s.AlbaranInicial;
        n.Fecha = s.FechaAlbaran;
        n.Cliente = k.Codigo;
        n.DescuentoCliente = RealDe(c.value("DTO"));
        n.RegimenFiscal = EnteroDe(c.value("REGFIS"));
        n.SerieConIVA = conIVA;
        n.Cabecera = {{"NOM", nombre},
                      {"DIR", dir("DIRENV", "DIR")},
                      {"DIR2", dir("DENV2", "DIR2")},
                      {"POS", dir("POSENV", "POS")},
                      {"POB", dir("POBENV", "POB")},
                      {"PRO", dir("PROENV", "PRO")},
                      {"TEL", c.value("TEL")},
                      {"FAX", c.value("FAX")},
                      {"NIF", c.value("NIF")},
                      {"PAG", c.value("PAG")},
                      {"REP", c.value("REP")},
                      // The commission as a whole percentage, as the contract run writes it.
                      {"COMREP", std::nearbyint(RealDe(c.value("COMISI")))},
                      {"PORDTO", n.DescuentoCliente},
                      {"ALM", p.AlmacenDefecto}};
        for (const LineaReparto& l : k.Lineas) {
            // A zero from the special conditions means "none": the tariff price or the zero
            // discount then stands. Price and discount are replaced independently of each other.
            double precio = l.Precio, descuento = 0, especial = 0, dtoEspecial = 0;
            PrecioCondicionesCliente(k.Codigo, s.FechaAlbaran, l.Articulo, l.Familia, l.Subfamilia, l.Marca, especial,
                                     dtoEspecial);
            if (especial != 0) precio = especial;
            if (dtoEspecial != 0) descuento = dtoEspecial;
            // For 12 units at 10 with a 25% discount, the gross is 120, the discount 30, TOT 90
            // and PRENET 7.5. TOT comes from the rounded amounts and not from PRENET, so the three
            // stored amounts agree.
            const double bruto = RedondearImporte(l.Cantidad * precio);
            const double dto = RedondearImporte(descuento / 100 * bruto);
            LineaNotaGenerada ln;
            ln.Campos = {{"ART", l.Articulo},
                         {"NUMCLA", N(l.Articulo)},
                         {"DES", l.Descripcion},
                         {"DESEXT", l.Descripcion},
                         {"PREBRU", precio},
                         {"PRENET", Redondear(4, precio * (1 - descuento / 100))},
                         {"CAN", l.Cantidad},
                         {"PORDTO", descuento},
                         {"IMPBRU", bruto},
                         {"IMPDTO", dto},
                         {"TOT", RedondearImporte(bruto - dto)},
                         {"IVA", l.IVA},
                         {"ALM", p.AlmacenDefecto}};
            const int cliente = k.Codigo;
            // The marking waits until the note's key exists. The line and the customer are
            // captured by value and the table by reference; the result tells the writer whether
            // the line stays in the note.
            ln.Paso = [&rep, cliente, l](const ClaveNota& nota, int) { return MarcarEntregas(rep, cliente, l, nota); };
            n.Lineas.push_back(std::move(ln));
        }
        std::vector<ClaveNota> escritas;
        // The try covers a single customer, so a failure here does not stop the notes of the
        // remaining ones.
        try {
            EscribirNotaGenerada(n, escritas);
        } catch (const db::ErrorBD& e) {
            r.Avisos << QStringLiteral("No se ha generado el albarán del cliente ") + N(k.Codigo) + QStringLiteral(": ") +
                            e.Mensaje();
        }
        // The result is built from the keys reported back, so numbers and count reflect what was
        // written, be it none, one or several notes.
        for (const ClaveNota& e : escritas) {
            r.AlbImprimir.push_back(e.Codigo);
            ++r.NAlb;
        }
    }
    return r;
}

void ImprimirAlbaranReparto(int Ano, const QString& Serie, int Numero) {
    const RParametrosActual& p = ParametrosActual();
    const TablaFichero alb = AbrirTablaFichero(17);
    ValoresFila a;
    // Reading the customer also serves as the test that the note exists.
    if (!LeerFila(alb, {"CLI"}, {"ANO", "SER", "COD"}, {Ano, Serie, Numero}, a)) return;
    const int cliente = EnteroDe(a.value("CLI"));
    ValoresFila c;
    LeerFila(AbrirTablaFichero(10), {"ALBVAL"}, {"COD"}, {cliente}, c);
    // The inequality acts as an exclusive or: with the parameter on, "*" prints without prices,
    // and with it off, "*" prints with them. A customer that cannot be read has no "*", so the
    // parameter decides alone.
    const bool valorado = p.AlbaranValorado != (TextoDe(c.value("ALBVAL")) == QLatin1String("*"));
    ImprimirAlbaran(Ano, Serie, Numero, p.ModeloImpreso, CopiasAlbaranCliente(cliente), valorado,
                    report::Salida::Impresora);
}

}  // namespace vkt
