/*
 * Works out a till closing: it reads the open tickets, withdrawals and collections, stamps them
 * with the closing date and writes the report lines. Both calculations set up a run that holds the
 * progress window, the line writer and the list of stamps; records are read first, then stamped,
 * then reported. A simulation writes its lines to a table in memory and stamps nothing. Stamped
 * tickets can then be grouped into summary records with their payments and income accounts. The
 * rest undoes a closing and prints its report in timed blocks.
 */
#include "pos/CierreCaja.h"

#include <QPointer>
#include <QSet>
#include <QHash>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FicheroImpresion.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Joins the parts of a key, a list of conditions or a list of values into one string. Text that
// may hold this character has to travel as a list, since it would otherwise be cut in two.
const QChar kSep(0x00FF);

// Writes a number with at most six decimals and a point, whatever the locale: 12.5 becomes
// "12.500000" and then "12.5". The zeros stop at the point, so 100 becomes "100." and then "100",
// never "1".
QString Num(double x) {
    QString t = QString::number(x, 'f', 6);
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    // A tiny negative such as -0.0000001 prints as "-0.000000" and is cut down to "-0"; it is
    // stored as a plain zero.
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}
QString Ent(long long x) { return QString::number(x); }
QString Juntar(const QStringList& v) { return v.join(kSep); }
QString Literal(const QString& s) { return TextoCondicion(s); }

// The progress window of one step, closed however the step ends.
struct Progreso {
    explicit Progreso(const QString& Texto) { AbrirMensaje(Texto, false); }
    ~Progreso() { CerrarMensaje(); }
    void Linea(const QString& t) const { ActualizarMensaje(t); }
};

QVariant V(const db::TDataSet& d, const char* c) { return d.Valor(QString::fromLatin1(c)); }
double R(const db::TDataSet& d, const char* c) { return V(d, c).toDouble(); }
int I(const db::TDataSet& d, const char* c) { return V(d, c).toInt(); }
QString T(const db::TDataSet& d, const char* c) { return V(d, c).toString().trimmed(); }

// The shop and date condition shared by the closing's report lines, groups, payments and income
// lines. Callers narrow it by appending the separator and a further condition.
QString CondicionCierre(int Tienda, int Fecha) {
    return Juntar({QStringLiteral("TIE=") + Ent(Tienda), QStringLiteral("FEC=") + Ent(Fecha)});
}

}  // namespace

// ---------------------------------------------------------------------------
// Stamps

SellosCierre::SellosCierre(int Tienda, int FechaCierre) : tienda_(Tienda), fecha_(FechaCierre) {}

// This and the next three methods only queue a key. Nothing reaches the database until Sellar, so
// a simulation can fill the lists and simply drop them.
void SellosCierre::Apertura(int FechaApertura) { aperturas_.push_back({410, {Ent(tienda_), Ent(FechaApertura)}}); }

void SellosCierre::Salida(int Codigo) { salidas_.push_back({411, {Ent(tienda_), Ent(Codigo)}}); }

void SellosCierre::Tique(int Ano, const QString& Serie, int Codigo) {
    tiques_.push_back({407, {Ent(tienda_), Ent(Ano), Serie, Ent(Codigo)}});
}

// A collection's key has no shop, unlike the others. That is why Sellar also saves these keys with
// the closing: shop and date alone could not find them again.
void SellosCierre::Cobro(int Fichero, int Ano, const QString& Serie, int Documento, int Codigo) {
    cobros_.push_back({Fichero, {Ent(Ano), Serie, Ent(Documento), Ent(Codigo)}});
}

// Writes the closing date into CIE of every queued record, which takes them out of the next
// closing, since that reads only records with CIE zero or null. It then saves the collection keys
// in the closing's own record, 412, which must exist by then for DeshacerSellosCierre to read them
// back.
void SellosCierre::Sellar() const {
    const QString cie = Ent(fecha_);
    // The keys as lists: a series is the user's text.
    for (const auto* v : {&aperturas_, &salidas_, &tiques_, &cobros_})
        for (const Clave& c : *v) ModificarRegistroComprobado(c.Fichero, c.Valores, QStringLiteral("CIE"), {cie});
    // One text line per collection, with five parts: file, year, series, document and code.
    // DeshacerSellosCierre depends on this order and count.
    QStringList guardados;
    for (const Clave& c : cobros_) guardados << Ent(c.Fichero) + kSep + Juntar(c.Valores);
    // Numbers only: the key cannot hold the separator.
    ModificarCampoMemo(412, Juntar({Ent(tienda_), cie}), QStringLiteral("COBROS"), guardados.join(QLatin1Char('\n')));
}

// Reopens what a closing stamped, so that it can be calculated again or removed: tickets,
// withdrawals and openings by shop and date, collections by their saved keys. It also deletes the
// closing's report lines, but leaves the closing's record 412 in place.
void DeshacerSellosCierre(int Tienda, int FechaCierre, const QString& TextoProgreso) {
    Progreso progreso(TextoProgreso);
    const QString cie = Ent(FechaCierre);
    const QString condicion = Juntar({QStringLiteral("TIE=") + Ent(Tienda), QStringLiteral("CIE=") + cie});
    // Asking for CIE equal to this closing's date leaves the records of the shop's other closings
    // stamped.
    for (int f : {407, 411, 410}) ModificarRegistrosCondicion(f, QStringLiteral("CIE"), QStringLiteral("0"), condicion);

    // The collections this closing stamped, by the keys it kept: they carry
    // no shop, so a date alone could reopen another shop's.
    QString guardados;
    // Without a closing record the text stays empty; the loop then does nothing and the memo is
    // not written.
    if (LeerRegistro2(412, Tienda, FechaCierre)) LeerCampoMemo(412, QStringLiteral("COBROS"), guardados);
    static const char* kClaves[4] = {"ANO", "SER", "FAC", "COD"};
    // Splitting on runs of either line-end character copes with a memo that comes back with
    // carriage returns added.
    for (const QString& linea : guardados.split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts)) {
        const QStringList p = linea.trimmed().split(kSep);
        if (p.size() != 5) continue;
        const int fichero = p[0].toInt();
        // Only the two files of collections are accepted, so a damaged memo line cannot change
        // records of some other file.
        if (fichero != 28 && fichero != 103) continue;
        QStringList c;
        // The four parts after the file number pair up with kClaves. The series, at k = 1, is text
        // and must be quoted; the others pass through a number, so stray characters cannot enter
        // the condition.
        for (int k = 0; k < 4; ++k)
            c << QString::fromLatin1(kClaves[k]) + QLatin1Char('=') + (k == 1 ? Literal(p[k + 1]) : Ent(p[k + 1].toLongLong()));
        // A collection that no longer carries this closing's date is left as it is.
        c << QStringLiteral("CIE=") + cie;
        ModificarRegistrosCondicion(fichero, QStringLiteral("CIE"), QStringLiteral("0"), Juntar(c));
    }
    // Numbers only: the key cannot hold the separator.
    if (!guardados.isEmpty()) ModificarCampoMemo(412, Juntar({Ent(Tienda), cie}), QStringLiteral("COBROS"), QString());
    BorrarRegistrosCondicion(413, CondicionCierre(Tienda, FechaCierre));
}

// ---------------------------------------------------------------------------
// Report lines

LineasCierre::LineasCierre(int Tienda, int FechaCierre, db::TTablaMemoria* Simulacion)
    : tienda_(Tienda), fecha_(FechaCierre), simulacion_(Simulacion) {
    // Creating this object already deletes: it empties the simulation table or removes the saved
    // report lines of this shop and date. Create it only when the report is about to be written
    // again.
    if (simulacion_)
        simulacion_->Vaciar();
    else  // lines some earlier closing of this key left behind never block this one
        BorrarRegistrosCondicion(413, CondicionCierre(Tienda, FechaCierre));
}

// Writes the next report line. Line numbers start at 1 and follow the order of the calls, which is
// thus the order of the printed report. Campos is a comma list, Valores its values joined by the
// separator; both empty give a blank line.
void LineasCierre::Escribir(const QString& Campos, const QString& Valores) {
    ++linea_;
    // The table in memory holds a single report, so the line number alone is its key; the saved
    // lines need shop and date as well.
    if (simulacion_) {
        const QString clave = Ent(linea_);
        // The row is inserted first and filled afterwards. If either fails, the exception ends the
        // calculation, so a report with a gap is not taken for a whole one.
        if (!InsertarSiNoExiste(*simulacion_, clave) ||
            (!Campos.isEmpty() && !ModificarCamposDataSet(*simulacion_, clave, Campos, Valores)))
            throw db::ErrorBD(QStringLiteral("No se ha podido escribir la línea %1 de la simulación").arg(linea_));
        return;
    }
    const QString clave = Juntar({Ent(tienda_), Ent(fecha_), Ent(linea_)});
    // A blank line is a record with nothing but its key, as there are no fields to hand to
    // InsertarRegistroCampos.
    if (Campos.isEmpty()) {
        if (!InsertarRegistro(413, clave))
            throw db::ErrorBD(QStringLiteral("No se ha podido grabar la línea %1 del cierre").arg(linea_));
        return;
    }
    // Numbers only: the key cannot hold the separator.
    InsertarRegistroCampos(413, clave, Campos, Valores);
}

void LineasCierre::Vacia() { Escribir(QString(), QString()); }

void LineasCierre::Titulo(const QString& Texto) { Escribir(QStringLiteral("TEXTO"), Texto); }

void LineasCierre::Importe(const QString& Texto, double Importe) {
    Escribir(QStringLiteral("TEXTO,IMP"), Juntar({Texto, Num(Importe)}));
}

void LineasCierre::ImporteNumero(const QString& Texto, double Importe, int Numero) {
    Escribir(QStringLiteral("TEXTO,IMP,NUM"), Juntar({Texto, Num(Importe), Ent(Numero)}));
}

// ---------------------------------------------------------------------------
// Grouping

double LimiteAgrupacion(double ImporteMaximo, bool ConContabilidad) {
    // Zero or less counts as no maximum given, and the default below applies.
    if (ImporteMaximo > 0) return ImporteMaximo;
    // With accounting, the limit of one cent keeps ordinary tickets apart: after one of 10.00, the
    // next of 5.00 would make 15.00, above 0.01, so each gets its own group. Without accounting
    // the limit is too high to matter in practice.
    return ConContabilidad ? 0.01 : 99999999;
}

// Returns 0 when record 1 of file 16 is missing; GrabarCobroAgrupacion then leaves the account
// empty for a payment method without a bank of its own.
int BancoPorDefecto() {
    if (!LeerRegistro1(16, 1)) return 0;
    return campo::Ent(16, "BANCOB");
}

// Finds the opening date to propose for a closing. Today's opening wins, without a look at its
// CIE. Otherwise only the shop's latest opening counts, and only while its CIE is zero or null: if
// that one is closed, the result is 0 even when an older one is still open.
int AperturaPendienteCierre(int Tienda, int Hoy) {
    if (LeerRegistro2(410, Tienda, Hoy)) return Hoy;
    int apertura = 0;
    auto q = AbrirConsultaFichero(410, QStringLiteral("FEC"), QStringLiteral("FEC,CIE"), QStringLiteral("TIE=") + Ent(Tienda),
                                  ocDescendente);
    if (q && !q->Eof() && q->Valor(QStringLiteral("CIE")).toInt() == 0) apertura = q->Valor(QStringLiteral("FEC")).toInt();
    CerrarConsulta(q);
    return apertura;
}

// Year 2024, series A, number 15 gives "2024.A/15"; with several shops, shop 2 gives
// "2/2024.A/15", since two shops may use the same series and number.
QString ReferenciaTique(bool MultiTienda, int Tienda, int Ano, const QString& Serie, int Codigo) {
    const QString r = Ent(Ano) + QLatin1Char('.') + Serie + QLatin1Char('/') + Ent(Codigo);
    return MultiTienda ? Ent(Tienda) + QLatin1Char('/') + r : r;
}

namespace {

// One ticket copied out of its query, with its four VAT slots and three payment slots. Entregado
// is what was handed over in each slot, before the change in Cambio is taken off.
struct TiqueAgrupar {
    int Codigo = 0, Cliente = 0;
    double Base[4]{}, Tipo[4]{}, Cuota[4]{}, TipoRecargo[4]{}, Recargo[4]{};
    double Total = 0, Cambio = 0;
    double Entregado[3]{};
    int Forma[3]{};
    QString Fis, Nom, Dir, Pob, Pro, Cif;
    int Pos = 0;
};

struct GrupoIVA {
    double Base = 0, Tipo = 0, Cuota = 0, TipoRecargo = 0, Recargo = 0;
};

struct ImporteClave {
    QString Clave;  // family code, payment method or account, as text
    double Valor = 0;
};

// Running sums of consecutive tickets of one year and series. Grupos never exceeds the four VAT
// slots of the record, because CabenTipos is asked before a further ticket is added. Cliente and
// ReferenciaCliente mean something only when ConCliente is set.
struct Agrupacion {
    std::vector<GrupoIVA> Grupos;
    double SumaBases = 0, Total = 0;
    std::vector<ImporteClave> Pagos, Familias;
    QString Primera, Ultima;
    int UltimoCodigo = 0, Tiques = 0;
    bool ConCliente = false;
    TiqueAgrupar Cliente;
    QString ReferenciaCliente;
    bool Vacia() const { return Tiques == 0; }
};

// Adds Valor to the row of Clave, or appends a row; the search is linear, so rows stay in the
// order they were first seen. With 2 decimals every step is rounded to the cent. With 4, the first
// value is kept as it comes and later sums are rounded.
void Sumar(std::vector<ImporteClave>& v, const QString& Clave, double Valor, int Decimales) {
    for (ImporteClave& i : v)
        if (i.Clave == Clave) {
            i.Valor = Decimales == 2 ? RedondearImporte(i.Valor + Valor) : Redondear(Decimales, i.Valor + Valor);
            return;
        }
    v.push_back({Clave, Decimales == 2 ? RedondearImporte(Valor) : Valor});
}

// Whether the ticket's VAT rates fit the four groups of the grouping.
bool CabenTipos(const Agrupacion& a, const TiqueAgrupar& t) {
    // Counts the rates the group would have with this ticket. A group with 21 and 10 and a ticket
    // with 10 and 4 give three, which fits; a fifth rate would have no slot in the record.
    std::vector<double> tipos;
    for (const GrupoIVA& g : a.Grupos) tipos.push_back(g.Tipo);
    for (int i = 0; i < 4; ++i) {
        // Slots without a base are left out here because AnadirTique skips them too; both have to
        // agree, or the limit of four would be checked on other rates than those added.
        if (t.Base[i] == 0) continue;
        if (std::find(tipos.begin(), tipos.end(), t.Tipo[i]) == tipos.end()) tipos.push_back(t.Tipo[i]);
    }
    return tipos.size() <= 4;
}

// Sums the line totals of one ticket by the family of their article. A line with no family reads
// as 0 and is gathered under the key "0".
std::vector<ImporteClave> FamiliasTique(int Tienda, int Ano, const QString& Serie, int Codigo) {
    std::vector<ImporteClave> r;
    auto q = AbrirConsultaFichero(408, QStringLiteral("TIE,ANO,SER,COD,LIN"), QStringLiteral("TOT,FAM_9_ART"),
                                  Juntar({QStringLiteral("TIE=") + Ent(Tienda), QStringLiteral("ANO=") + Ent(Ano),
                                         QStringLiteral("SER=") + Literal(Serie), QStringLiteral("COD=") + Ent(Codigo)}));
    for (; q && !q->Eof(); q->Next())
        Sumar(r, Ent(I(*q, "FAM_9_ART")), RedondearImporte(R(*q, "TOT")), 2);
    CerrarConsulta(q);
    return r;
}

// Adds one ticket to the group: references, VAT slots, families and payments. The caller has to
// make sure that its rates fit and that the limit allows it, since nothing is checked here.
void AnadirTique(Agrupacion& a, const ParametrosAgrupacion& P, int Ano, const QString& Serie, const TiqueAgrupar& t,
                 const Progreso& progreso) {
    progreso.Linea(P.TextoTique + Ent(Ano) + QLatin1Char('.') + Serie + QLatin1Char('/') + Ent(t.Codigo));
    const QString ref = ReferenciaTique(P.MultiTienda, P.Tienda, Ano, Serie, t.Codigo);
    // The whole ticket is kept because the group's record takes the customer's name, address and
    // tax number from it. AgruparTiquesCierre writes the group right after such a ticket, so no
    // other customer can overwrite it.
    if (t.Cliente != 0) {
        a.ConCliente = true;
        a.Cliente = t;
        a.ReferenciaCliente = ref;
    }
    // Must come before the counter goes up, since Vacia looks at the count.
    if (a.Vacia()) a.Primera = ref;
    a.Ultima = ref;
    a.UltimoCodigo = t.Codigo;
    ++a.Tiques;
    for (int i = 0; i < 4; ++i) {
        if (t.Base[i] == 0) continue;
        auto g = std::find_if(a.Grupos.begin(), a.Grupos.end(), [&](const GrupoIVA& x) { return x.Tipo == t.Tipo[i]; });
        if (g == a.Grupos.end()) {
            a.Grupos.push_back({});
            // Appending may move the vector's contents, so the iterator is taken again.
            g = a.Grupos.end() - 1;
        }
        g->Base = RedondearImporte(g->Base + t.Base[i]);
        g->Tipo = t.Tipo[i];
        g->Cuota = RedondearImporte(g->Cuota + t.Cuota[i]);
        g->TipoRecargo = t.TipoRecargo[i];
        g->Recargo = RedondearImporte(g->Recargo + t.Recargo[i]);
        a.SumaBases += RedondearImporte(t.Base[i]);
        // The group's total is built from rounded bases, VAT and surcharges, so that it agrees
        // with the amounts stored in its slots.
        a.Total = RedondearImporte(a.Total + RedondearImporte(t.Base[i]) + RedondearImporte(t.Cuota[i]) +
                                   RedondearImporte(t.Recargo[i]));
    }
    // While no ticket of the group has had a base, there are no slots to add up and the ticket's
    // own total is used.
    if (a.Grupos.empty()) a.Total = RedondearImporte(a.Total + t.Total);
    for (const ImporteClave& f : FamiliasTique(P.Tienda, Ano, Serie, t.Codigo))
        if (f.Valor != 0) Sumar(a.Familias, f.Clave, f.Valor, 4);
    // The change comes off the last slot paid.
    double pagos[3];
    // The slots in use are moved together, so that the last one paid is at n - 1 even if an
    // earlier slot was left empty.
    int formas[3], n = 0;
    for (int k = 0; k < 3; ++k)
        if (t.Entregado[k] != 0) {
            pagos[n] = t.Entregado[k];
            formas[n] = t.Forma[k];
            ++n;
        }
    // With 20.00 by card, then 50.00 in cash and 12.40 of change, the cash counts as 37.60. A
    // ticket without payments has no slot to take the change from.
    if (n > 0) pagos[n - 1] -= t.Cambio;
    for (int k = 0; k < n; ++k) Sumar(a.Pagos, Ent(formas[k]), pagos[k], 2);
}

// Writes the group as one record in file 415, its payments in 416 and its income by account in
// 417, all under the same number. It sorts the VAT slots on the way and leaves the group empty for
// the next ticket.
void EscribirAgrupacion(Agrupacion& a, const ParametrosAgrupacion& P, const QString& Serie,
                        const QString& CuentaSerie) {
    // Rates ascending, rate 0 last.
    std::stable_sort(a.Grupos.begin(), a.Grupos.end(), [](const GrupoIVA& x, const GrupoIVA& y) {
        // Rates 21, 0 and 4 end as 4, 21, 0. Testing x first makes two zero rates equal to each
        // other, which the sort requires of its comparison.
        if (x.Tipo == 0) return false;
        if (y.Tipo == 0) return true;
        return x.Tipo < y.Tipo;
    });
    const int numero = SiguienteAgrupacion(P.Tienda, P.FechaCierre);
    const QString clave = Juntar({Ent(P.Tienda), Ent(P.FechaCierre), Ent(numero)});
    QString sercon, percon;
    long long doccon = 0;
    // The number may belong to a record that BorrarAgrupacionesCierre kept because it has an
    // accounting document. Its three accounting fields are read before it is deleted and pass to
    // the new record; the deletion frees the key for the insertion.
    if (LeerRegistro3(415, P.Tienda, P.FechaCierre, numero)) {
        if (campo::Marca(415, "BOR")) {
            sercon = campo::Txt(415, "SERCON");
            percon = campo::Txt(415, "PERCON");
            doccon = campo::Ent(415, "DOCCON");
        }
        BorrarRegistro3(415, P.Tienda, P.FechaCierre, numero);
    }
    QStringList campos{QStringLiteral("CLI"), QStringLiteral("DES"), QStringLiteral("TICINI"), QStringLiteral("TICFIN"),
                       QStringLiteral("SER"), QStringLiteral("NTIC")};
    const int cliente = a.ConCliente ? a.Cliente.Cliente : P.ClienteDefecto;
    QStringList valores{Ent(cliente), P.TextoDescripcion + a.Primera + QStringLiteral(" al ") + Ent(a.UltimoCodigo),
                        a.Primera, a.Ultima, Serie, Ent(a.Tiques)};
    // All four slots are written; those beyond the group's rates get zeros.
    for (int i = 0; i < 4; ++i) {
        const GrupoIVA g = i < int(a.Grupos.size()) ? a.Grupos[size_t(i)] : GrupoIVA{};
        const QString n = Ent(i + 1);
        campos << "BIVA" + n << "PIVA" + n << "CIVA" + n << "PREC" + n << "CREC" + n;
        valores << Num(RedondearImporte(g.Base)) << Num(g.Tipo) << Num(RedondearImporte(g.Cuota)) << Num(g.TipoRecargo)
                << Num(RedondearImporte(g.Recargo));
    }
    campos << QStringLiteral("IMPNET") << QStringLiteral("TOT") << QStringLiteral("SERCON") << QStringLiteral("PERCON")
           << QStringLiteral("DOCCON") << QStringLiteral("MOD");
    // Fields and values are paired by position, so anything added to one list must be added to the
    // other at the same place.
    valores << Num(RedondearImporte(a.SumaBases)) << Num(RedondearImporte(a.Total)) << sercon << percon << Ent(doccon)
            << QStringLiteral("*");
    if (a.ConCliente) {
        const TiqueAgrupar& c = a.Cliente;
        campos << QStringLiteral("NFAC") << QStringLiteral("FIS") << QStringLiteral("NOM") << QStringLiteral("DIR")
               << QStringLiteral("POS") << QStringLiteral("POB") << QStringLiteral("PRO") << QStringLiteral("NIF");
        valores << a.ReferenciaCliente << c.Fis << c.Nom << c.Dir << Ent(c.Pos) << c.Pob << c.Pro << c.Cif;
    } else {
        // A group without a customer carries only the default customer's name, or an empty one if
        // that customer does not exist.
        campos << QStringLiteral("FIS");
        valores << (LeerRegistro1(10, P.ClienteDefecto) ? campo::Txt(10, "NOM") : QString());
    }
    // The values travel as a list: a customer's name holding "ÿ" is stored whole.
    InsertarRegistroMemoLista(415, clave.split(kSep), campos.join(QLatin1Char(',')), valores, QString(), {});

    // The group's number has to be settled by now, because the payments repeat it in their key.
    for (const ImporteClave& p : a.Pagos) GrabarCobroAgrupacion(P, numero, cliente, p.Valor, p.Clave.toInt());

    // Turns the amounts per family into amounts per account. Families that share an account are
    // added together, and those without one go to the account of the series.
    std::vector<ImporteClave> ingresos;
    if (!a.Familias.empty()) {
        double sinCuenta = 0;
        for (const ImporteClave& f : a.Familias) {
            QString cta;
            if (LeerRegistro1(12, f.Clave.toInt())) cta = campo::Txt(12, "CTA").trimmed();
            if (cta.isEmpty() || cta == QLatin1String("0"))
                sinCuenta = RedondearImporte(sinCuenta + f.Valor);
            else
                Sumar(ingresos, cta, f.Valor, 4);
        }
        // Added after the families' accounts, so that the series account is the one that takes the
        // difference worked out below.
        if (sinCuenta != 0) ingresos.push_back({CuentaSerie, sinCuenta});
    }
    if (!ingresos.empty()) {
        double suma = 0;
        for (const ImporteClave& i : ingresos) suma += i.Valor;
        // The last account takes whatever separates the accounts from the sum of the bases: with
        // bases of 100.00 and accounts of 60.00 and 39.98, the second becomes 40.00. The income
        // lines then add up to the group's net amount.
        ingresos.back().Valor = RedondearImporte(ingresos.back().Valor + RedondearImporte(a.SumaBases - suma));
    } else {
        ingresos.push_back({CuentaSerie, RedondearImporte(a.SumaBases)});
    }
    // Income lines are numbered from 1 under the group's key.
    for (size_t i = 0; i < ingresos.size(); ++i)
        InsertarRegistroMemoLista(417, clave.split(kSep) << Ent(long(i) + 1), QStringLiteral("CTAING,IMP"),
                                  {ingresos[i].Clave, Num(ingresos[i].Valor)}, QString(), {});
    // The caller goes on with the same object; without this the next group would start with this
    // one's sums.
    a = Agrupacion{};
}

}  // namespace

// Gives the number for a new group: the lowest one marked BOR, else one more than the highest.
// With groups 1 to 5 and 3 marked it returns 3; once 3 is written again, and so no longer marked,
// it returns 6. With no groups at all the maximum reads as 0 and the result is 1.
int SiguienteAgrupacion(int Tienda, int FechaCierre) {
    auto q = AbrirConsultaFichero(415, QStringLiteral("TIE,FEC,COD"), QStringLiteral("COD"),
                                  CondicionCierre(Tienda, FechaCierre) + kSep + QStringLiteral("BOR='*'"));
    if (q && !q->Eof()) {
        const int c = I(*q, "COD");
        CerrarConsulta(q);
        return c;
    }
    CerrarConsulta(q);
    q = AbrirConsultaFichero(415, QString(), QStringLiteral("MAX(COD) AS ULTIMO"),
                             CondicionCierre(Tienda, FechaCierre));
    const int ultimo = q && !q->Eof() ? I(*q, "ULTIMO") : 0;
    CerrarConsulta(q);
    return ultimo + 1;
}

// Saves one payment of a group. Like the group itself, it takes over a line marked BOR when there
// is one, so that an accounting document stays with the same key.
void GrabarCobroAgrupacion(const ParametrosAgrupacion& P, int Numero, int Cliente, double Importe, int FormaPago) {
    // A payment method missing from its file saves nothing.
    if (!LeerRegistro1(6, FormaPago)) return;
    // The bank of the payment method comes first and the default bank second. If neither gives a
    // bank that exists, the account is left empty.
    int banco = campo::Ent(6, "BAN");
    if (banco == 0) banco = P.BancoDef;
    const QString cuenta = banco != 0 && LeerRegistro1(7, banco) ? campo::Txt(7, "CTACON") : QString();
    const QString grupo = CondicionCierre(P.Tienda, P.FechaCierre) + kSep + QStringLiteral("COD=") + Ent(Numero);
    int linea = 0;
    auto q = AbrirConsultaFichero(416, QStringLiteral("TIE,FEC,COD,LIN"), QStringLiteral("LIN"),
                                  grupo + kSep + QStringLiteral("BOR='*'"));
    if (q && !q->Eof()) linea = I(*q, "LIN");
    CerrarConsulta(q);
    if (linea == 0) {
        q = AbrirConsultaFichero(416, QString(), QStringLiteral("MAX(LIN) AS ULTIMA"), grupo);
        linea = (q && !q->Eof() ? I(*q, "ULTIMA") : 0) + 1;
        CerrarConsulta(q);
    }
    QString sercon, percon;
    long long doccon = 0;
    // Only a reused line is found here. Its accounting fields are read before the deletion and
    // written back with the new amount.
    if (LeerRegistro4(416, P.Tienda, P.FechaCierre, Numero, linea)) {
        doccon = campo::Ent(416, "DOCCON");
        if (doccon != 0) {
            sercon = campo::Txt(416, "SERCON");
            percon = campo::Txt(416, "PERCON");
        }
        BorrarRegistro4(416, P.Tienda, P.FechaCierre, Numero, linea);
    }
    // BOR is written empty, so the next payment of this group does not find the same line marked
    // and replace it.
    InsertarRegistroMemoLista(416, {Ent(P.Tienda), Ent(P.FechaCierre), Ent(Numero), Ent(linea)},
                              QStringLiteral("TOT,FPAG,CLI,PAG,CTACOB,MOD,BOR,SERCON,PERCON,DOCCON"),
                              {Num(Importe), Ent(P.FechaCierre), Ent(Cliente), Ent(FormaPago), cuenta,
                               QStringLiteral("*"), QString(), sercon, percon, Ent(doccon)},
                              QString(), {});
}

// Groups the tickets stamped with this closing date and returns how many groups it wrote. It
// selects them by CIE, so the stamps must already be in the database. A group never mixes years or
// series.
int AgruparTiquesCierre(const ParametrosAgrupacion& P) {
    Progreso progreso(P.TextoProgreso);
    const QString cierre = Juntar({QStringLiteral("TIE=") + Ent(P.Tienda), QStringLiteral("CIE=") + Ent(P.FechaCierre)});
    // The pairs are read to the end before the work begins, as the same query variable serves for
    // the tickets of each pair.
    std::vector<std::pair<int, QString>> pares;
    auto q = AbrirConsultaFichero(407, QStringLiteral("ANO,SER"), QStringLiteral("ANO,SER"), cierre, ocDistinto);
    for (; q && !q->Eof(); q->Next()) pares.emplace_back(I(*q, "ANO"), T(*q, "SER"));
    CerrarConsulta(q);

    int escritas = 0;
    for (const auto& [ano, serie] : pares) {
        const QString cuentaSerie = LeerRegistro1(15, serie) ? campo::Txt(15, "CTA").trimmed() : QString();
        std::vector<TiqueAgrupar> tiques;
        q = AbrirConsultaFichero(
            407, QStringLiteral("TIE,ANO,SER,COD"),
            QStringLiteral("COD,CLI,BIVA1,BIVA2,BIVA3,BIVA4,PIVA1,PIVA2,PIVA3,PIVA4,CIVA1,CIVA2,CIVA3,CIVA4,PREC1,PREC2,"
                           "PREC3,PREC4,CREC1,CREC2,CREC3,CREC4,TOT,PAG1,PAG2,PAG3,IMP1,IMP2,IMP3,CAM,FIS,NOM,DIR,"
                           "POS,POB,PRO,CIF"),
            cierre + kSep + QStringLiteral("ANO=") + Ent(ano) + kSep + QStringLiteral("SER=") + Literal(serie),
            ocCargarTodo);
        // The tickets are copied out and the query closed before any group is written, because the
        // loop below also needs to look at the next ticket.
        for (; q && !q->Eof(); q->Next()) {
            TiqueAgrupar t;
            t.Codigo = I(*q, "COD");
            t.Cliente = I(*q, "CLI");
            for (int i = 0; i < 4; ++i) {
                const QString n = Ent(i + 1);
                t.Base[i] = q->Valor("BIVA" + n).toDouble();
                t.Tipo[i] = q->Valor("PIVA" + n).toDouble();
                t.Cuota[i] = q->Valor("CIVA" + n).toDouble();
                t.TipoRecargo[i] = q->Valor("PREC" + n).toDouble();
                t.Recargo[i] = q->Valor("CREC" + n).toDouble();
            }
            for (int k = 0; k < 3; ++k) {
                t.Entregado[k] = q->Valor("IMP" + Ent(k + 1)).toDouble();
                t.Forma[k] = q->Valor("PAG" + Ent(k + 1)).toInt();
            }
            t.Total = R(*q, "TOT");
            t.Cambio = R(*q, "CAM");
            t.Fis = T(*q, "FIS");
            t.Nom = T(*q, "NOM");
            t.Dir = T(*q, "DIR");
            t.Pos = I(*q, "POS");
            t.Pob = T(*q, "POB");
            t.Pro = T(*q, "PRO");
            t.Cif = T(*q, "CIF");
            tiques.push_back(t);
        }
        CerrarConsulta(q);

        Agrupacion a;
        for (size_t i = 0; i < tiques.size(); ++i) {
            AnadirTique(a, P, ano, serie, tiques[i], progreso);
            const TiqueAgrupar* siguiente = i + 1 < tiques.size() ? &tiques[i + 1] : nullptr;
            // The ticket is already in; this decides whether the next may join. With a limit of
            // 100 and 80.00 so far, a next one of 25.00 makes 105.00 and closes the group. A
            // customer's ticket stands alone, since the group closes both before and after it. A
            // ticket above the limit still forms its own group. The test for a missing next ticket
            // must precede those that read it.
            if (a.ConCliente || !siguiente || siguiente->Cliente != 0 ||
                RedondearImporte(a.Total + siguiente->Total) > P.Limite || !CabenTipos(a, *siguiente)) {
                EscribirAgrupacion(a, P, serie, cuentaSerie);
                ++escritas;
            }
        }
    }
    return escritas;
}

// Removes a closing's groups but keeps, marked BOR, the groups and payments that already have an
// accounting document. SiguienteAgrupacion and GrabarCobroAgrupacion later reuse those numbers and
// carry the document over.
void BorrarAgrupacionesCierre(int Tienda, int FechaCierre) {
    const QString cierre = CondicionCierre(Tienda, FechaCierre);
    for (int f : {415, 416}) {
        ModificarRegistrosCondicion(f, QStringLiteral("BOR"), QStringLiteral("*"),
                                    cierre + kSep + QStringLiteral("DOCCON<>0"));
        // In SQL a null is neither equal to nor different from 0, so it has to be named or those
        // records would stay behind unmarked.
        BorrarRegistrosCondicion(f, cierre + kSep + QStringLiteral("(DOCCON=0 OR DOCCON IS NULL)"));
    }
    // Income lines hold no accounting reference, so they are all deleted and written anew.
    BorrarRegistrosCondicion(417, cierre);
}

// ---------------------------------------------------------------------------
// The report on the ticket printer

namespace {

// Progress of one print run. It is held by a shared pointer that each pending timer copies, so it
// lives until the last step has run. Paso names the step still to be done and moves on only after
// its job has been accepted.
struct EstadoTicket {
    TicketEnBloques Ticket;
    std::function<void(bool, const QString&)> Terminado;
    int Siguiente = 0;  // next report line
    int Trabajos = 0;   // jobs taken so far
    enum Paso { Cabecera, Lineas, Avance, Corte, Fin } Paso = Cabecera;
};

// The single end of a run, good or bad. A failure is shown to the user before the caller is told;
// no timer is pending at that point, so the run stops here.
void Terminar(const std::shared_ptr<EstadoTicket>& e, bool Hecho, const QString& Error) {
    if (!Hecho) ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir"), Error);
    if (e->Terminado) e->Terminado(Hecho, Error);
}

// One job: composes it with Escribir and sends it; false (and reported) when
// it could not be written or the printer refused it.
bool Trabajo(const std::shared_ptr<EstadoTicket>& e, const std::function<void()>& Escribir) {
    // A database error while composing discards the half-written job, so that it is neither sent
    // nor left open for the next one.
    try {
        AbrirTrabajoTexto();
        Escribir();
    } catch (const db::ErrorBD& x) {
        DescartarTrabajoTexto();
        Terminar(e, false, x.Mensaje());
        return false;
    }
    const ResultadoTrabajoTexto r = EnviarTrabajoTexto(e->Ticket.Impresora);
    if (!r.Enviado) {
        Terminar(e, false, r.Error);
        return false;
    }
    // The callback gets the job's index counted from 0, so the counter goes up afterwards.
    if (e->Ticket.Enviado) e->Ticket.Enviado(e->Trabajos);
    ++e->Trabajos;
    return true;
}

void Continuar(const std::shared_ptr<EstadoTicket>& e);

void Despues(const std::shared_ptr<EstadoTicket>& e, int Pausa) {
    // Even without a pause the next step goes through the event loop: the window can repaint
    // between jobs, and a long report does not nest one call per block.
    if (Pausa <= 0) {
        QTimer::singleShot(0, [e] { Continuar(e); });
        return;
    }
    QTimer::singleShot(Pausa, [e] { Continuar(e); });
}

// Runs the pending step and either schedules the next one or ends the run. The feed, the cut and
// the end follow each other in one call, without pauses.
void Continuar(const std::shared_ptr<EstadoTicket>& e) {
    const TicketEnBloques& t = e->Ticket;
    switch (e->Paso) {
    case EstadoTicket::Cabecera:
        if (!Trabajo(e, [&] { if (t.Cabecera) t.Cabecera(); })) return;
        e->Paso = EstadoTicket::Lineas;
        Despues(e, t.PausaCabecera);
        return;
    case EstadoTicket::Lineas: {
        // At least one line per block; with 0 the loop would never advance and the run would not
        // end.
        const int bloque = std::max(1, t.LineasBloque);
        const int desde = e->Siguiente;
        const int hasta = std::min(t.NumeroLineas, desde + bloque);
        if (hasta > desde && !Trabajo(e, [&] {
                for (int i = desde; i < hasta; ++i) t.Linea(i);
            }))
            return;
        e->Siguiente = hasta;
        // With 25 lines in blocks of 10, the jobs carry 10, 10 and 5 lines. After the first two
        // the block pause applies and this step repeats; after the third the final pause and the
        // feed follow. With exactly 20 lines the second block is already the last. With no lines
        // no job is sent here.
        const bool lleno = hasta - desde == bloque && hasta < t.NumeroLineas;
        if (!lleno) e->Paso = EstadoTicket::Avance;
        Despues(e, lleno ? t.PausaBloque : t.PausaFinal);
        return;
    }
    case EstadoTicket::Avance:
        if (!Trabajo(e, [&] {
                for (int i = 0; i < t.LineasAvance; ++i) EscribirLineaTexto();
            }))
            return;
        e->Paso = EstadoTicket::Corte;
        [[fallthrough]];
    case EstadoTicket::Corte:
        // An empty cut sequence means no cut job. It is written without a line end, so that
        // nothing is added after it.
        if (!t.Corte.isEmpty() && !Trabajo(e, [&] {
                PonerTextoColumna(0, t.Corte);
                EscribirTextoSinSalto();
            }))
            return;
        e->Paso = EstadoTicket::Fin;
        [[fallthrough]];
    case EstadoTicket::Fin:
        Terminar(e, true, QString());
        return;
    }
}

}  // namespace

// Returns before the report is printed: only the header is sent inside this call, and the rest
// runs from timers. Whatever the ticket's functions refer to must therefore live until Terminado
// is called. A header that fails calls Terminado before this returns.
void ImprimirTicketEnBloques(const TicketEnBloques& Ticket, std::function<void(bool, const QString&)> Terminado) {
    auto e = std::make_shared<EstadoTicket>();
    e->Ticket = Ticket;
    e->Terminado = std::move(Terminado);
    Continuar(e);
}

// The part of a payment that counts towards the ticket, without the change. If 37.60 is left and
// 50.00 is handed over, 37.60 counts; if 20.00 is handed over, 20.00 counts. The caller lowers
// Resto by the result before asking about the next payment.
double ImporteFormaPagoTique(double Importe, double Total, double Resto) {
    double importe = Importe;
    if (RedondearImporte(Resto - Importe) <= 0) importe = Resto;
    // A voucher worth more than the ticket leaves a negative rest; on a sale that counts as
    // nothing paid. On a refund the total is negative, and so may the payment be.
    if (Total >= 0 && importe < 0) importe = 0;
    return importe;
}

// ---------------------------------------------------------------------------
// The closing computations

namespace {

// The row of Codigo in a list of a closing, added (with its name) when missing.
EntradaCierre& BuscarEntrada(std::vector<EntradaCierre>& v, const QString& Codigo,
                             const std::function<QString()>& Nombre = {}) {
    // The reference returned points into the vector, so it holds only until the next row is added.
    for (EntradaCierre& e : v)
        if (e.Codigo == Codigo) return e;
    // The name is asked for only when the row is new, which spares the work for codes already in
    // the list.
    v.push_back({Codigo, Nombre ? Nombre() : QString(), 0, 0});
    return v.back();
}

// What every closing starts from: the counted amount and the opening's, the
// opening stamped when this shop has it. A simulation takes the amount and
// opening date typed; a saved closing, those of its record.
struct ArranqueCierre {
    double Cierre = 0, Apertura = 0;
};
// Gathers the starting amounts. Without a closing record the date stays 0 and the amount 0. The
// opening's stamp is queued in a simulation too, but there Sellar is never called.
ArranqueCierre LeerArranqueCierre(const DatosCierre& d, SellosCierre& sellos) {
    ArranqueCierre a;
    int fechaApertura = 0;
    if (d.Simulacion) {
        a.Cierre = d.ImporteTecleado;
        fechaApertura = d.AperturaTecleada;
    } else if (LeerRegistro2(412, d.Tienda, d.Fecha)) {
        a.Cierre = campo::Rea(412, "IMP");
        fechaApertura = campo::Ent(412, "FECAPE");
    }
    // Only an opening of this shop that exists is stamped.
    if (LeerRegistro2(410, d.Tienda, fechaApertura)) {
        a.Apertura = campo::Rea(410, "IMP");
        sellos.Apertura(fechaApertura);
    }
    return a;
}

// A titled list of the report, after a blank line; nothing when it is empty.
// Names in capitals (Mayusculas) and with their count (ConNumero) as asked.
void SeccionCierre(LineasCierre& lineas, const char* Titulo, const std::vector<EntradaCierre>& Lista, bool Mayusculas,
                   bool ConNumero) {
    if (Lista.empty()) return;
    lineas.Vacia();
    lineas.Titulo(QString::fromUtf8(Titulo));
    for (const EntradaCierre& e : Lista) {
        const QString nombre = Mayusculas ? e.Nombre.toUpper() : e.Nombre;
        if (ConNumero)
            lineas.ImporteNumero(nombre, e.Importe, e.Numero);
        else
            lineas.Importe(nombre, e.Importe);
    }
}

// One run of a closing: its progress window, its report lines and stamps,
// and what it starts from.
struct CorridaCierre {
    // Declared first, the window opens before the other members are built and closes after they
    // are gone, also when the calculation ends with an exception.
    struct Mensaje {
        Mensaje() { AbrirMensaje(QStringLiteral("Generando cierre"), false); }
        ~Mensaje() { CerrarMensaje(); }
    } Progreso;
    LineasCierre Lineas;
    // Must stay declared before Arranque: members are built in this order, and LeerArranqueCierre
    // queues the opening's stamp in Sellos.
    SellosCierre Sellos;
    ArranqueCierre Arranque;
    // The table in memory is passed on only for a simulation. In a saved closing it is ignored,
    // and the line writer clears and fills the saved report instead.
    CorridaCierre(const DatosCierre& d, db::TTablaMemoria* Simulacion)
        : Lineas(d.Tienda, d.Fecha, d.Simulacion ? Simulacion : nullptr), Sellos(d.Tienda, d.Fecha),
          Arranque(LeerArranqueCierre(d, Sellos)) {}
};

}  // namespace

// The till's closing. It reads withdrawals, tickets and, if the settings say so, collections,
// adding up amounts and queueing stamps; then it stamps and writes the report. The breakdown flags
// decide which sections are printed and, for families and sellers, whether they are worked out at
// all.
void CalcularCierreCaja(const DatosCierre& d, db::TTablaMemoria* TablaSimulacion) {
    const RParametrosActual& p = ParametrosActual();
    const int tienda = d.Tienda, desde = d.Desde, hasta = d.Hasta;
    const bool conFormas = d.FormasPago, conFamilias = d.Familias, conVendedores = d.Vendedores, conSalidas = d.Salidas,
               conDevoluciones = d.Devoluciones, conVales = d.Vales;

    CorridaCierre corrida(d, TablaSimulacion);
    LineasCierre& lineas = corrida.Lineas;
    SellosCierre& sellos = corrida.Sellos;

    QStringList series;
    // Collections carry no shop, so with several shops the series assigned to this one are what
    // tells its collections apart.
    if (p.SiMultiTienda && p.IncluirCobroEnCierre) {
        auto q = AbrirConsultaFichero(134, QStringLiteral("COD,SER"), QStringLiteral("SER"),
                                      QStringLiteral("COD=") + Ent(tienda));
        for (; q && !q->Eof(); q->Next()) series << q->Valor(QStringLiteral("SER")).toString().trimmed();
        CerrarConsulta(q);
    }

    const double cierre = corrida.Arranque.Cierre, apertura = corrida.Arranque.Apertura;

    QStringList acotado;
    // Builds the date bounds for the date field of each query, both ends included. A bound of 0 is
    // left out, so with both at 0 all open records are taken.
    const auto cotas = [&](const char* campo) {
        QStringList c;
        if (desde != 0) c << QString::fromLatin1(campo) + QStringLiteral(">=") + Ent(desde);
        if (hasta != 0) c << QString::fromLatin1(campo) + QStringLiteral("<=") + Ent(hasta);
        return c;
    };
    // Records already stamped by a closing are left out, so that nothing is counted in two
    // closings.
    const QString abierto = QStringLiteral("(CIE=0 OR CIE IS NULL)");

    // Withdrawals.
    double salidas = 0;
    int nSalidas = 0;
    std::vector<EntradaCierre> detalleSalidas;
    {
        auto q = AbrirConsultaFichero(411, QStringLiteral("TIE,COD"), QStringLiteral("COD,CIE,IMP,RAZ"),
                                      Juntar(QStringList{abierto, QStringLiteral("TIE=") + Ent(tienda)} + cotas("FEC")),
                                      ocCargarTodo);
        for (; q && !q->Eof(); q->Next()) {
            const double imp = q->Valor(QStringLiteral("IMP")).toDouble();
            ++nSalidas;
            salidas = RedondearImporte(salidas + imp);
            detalleSalidas.push_back({QString(), q->Valor(QStringLiteral("RAZ")).toString().trimmed(), imp, 0});
            sellos.Salida(q->Valor(QStringLiteral("COD")).toInt());
        }
        CerrarConsulta(q);
    }

    // Tickets.
    double ventas = 0, devoluciones = 0, cajaSimp = 0, cajaFac = 0, emitidos = 0, recogidos = 0, sinFamilia = 0,
           sinVendedor = 0;
    int nTiques = 0, nDevoluciones = 0, nSimp = 0, nFac = 0, lineasSinFamilia = 0, tiquesSinVendedor = 0;
    std::vector<EntradaCierre> detalleDevoluciones, formas, familias, vendedores, valesEmitidos, valesRecogidos;
    // The payment methods as read once per run.
    struct FormaPago {
        bool Existe = false;
        QString Nombre;
        int Caja = 0;
    };
    std::map<int, FormaPago> formasLeidas;
    const auto formaPago = [&](int pag) -> const FormaPago& {
        // A method missing from the file is remembered as well, with Existe false, and is not read
        // again. The reference returned stays good because a std::map does not move its elements
        // when others are added.
        auto i = formasLeidas.find(pag);
        if (i != formasLeidas.end()) return i->second;
        FormaPago f;
        if (LeerRegistro1(6, pag)) f = {true, campo::Txt(6, "NOM"), campo::Ent(6, "CAJ")};
        return formasLeidas.emplace(pag, f).first->second;
    };
    // Tickets and collections share this list, so one payment method has a single row in the
    // report.
    const auto anadirForma = [&](int pag, double importe, const std::function<QString()>& nombre) {
        EntradaCierre& e = BuscarEntrada(formas, Ent(pag), nombre);
        e.Importe += importe;
        ++e.Numero;
    };
    {
        auto q = AbrirConsultaFichero(
            407, QStringLiteral("TIE,ANO,SER,COD"),
            QStringLiteral("ANO,SER,COD,PAG,VEN,TOT,FEC,HOR,IMP1,PAG1,IMP2,PAG2,IMP3,PAG3,AVALE,SVALE,CVALE,IVALE,AVALP,"
                           "SVALP,CVALP,IVALP,DOCEMI,NOM_409_VEN"),
            Juntar(QStringList{QStringLiteral("TIE=") + Ent(tienda), abierto} + cotas("FEC")), ocCargarTodo);
        // The lines of these tickets, read in one pass per year and series
        // over the range of their numbers, in key order.
        struct LineaFamilia {
            double Neto = 0;
            QString Familia;
        };
        QHash<QString, std::vector<LineaFamilia>> lineasTique;
        const auto claveTique = [](int ano, const QString& ser, int cod) {
            return Ent(ano) + kSep + ser + kSep + Ent(cod);
        };
        // A first pass over the tickets finds the lowest and highest number of each year and
        // series: tickets 10, 12 and 15 give one query for 10 to 15. Lines of ticket 11, if it is
        // not part of this closing, are read too but never looked up.
        if (conFamilias && q) {
            std::map<std::pair<int, QString>, std::pair<int, int>> rangos;
            for (q->First(); !q->Eof(); q->Next()) {
                const int cod = q->Valor(QStringLiteral("COD")).toInt();
                auto [i, nuevo] = rangos.try_emplace({q->Valor(QStringLiteral("ANO")).toInt(),
                                                      q->Valor(QStringLiteral("SER")).toString().trimmed()},
                                                     cod, cod);
                if (!nuevo) i->second = {std::min(i->second.first, cod), std::max(i->second.second, cod)};
            }
            // The first pass left the query at its end; without going back, the main loop would
            // find no tickets.
            q->First();
            for (const auto& [serie, rango] : rangos) {
                auto l = AbrirConsultaFichero(
                    408, QStringLiteral("TIE,ANO,SER,COD,LIN"), QStringLiteral("ANO,SER,COD,NETLIN,ART,FAM_9_ART"),
                    Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("ANO=") + Ent(serie.first),
                            QStringLiteral("SER=") + TextoCondicion(serie.second),
                            QStringLiteral("COD>=") + Ent(rango.first), QStringLiteral("COD<=") + Ent(rango.second)}));
                for (; l && !l->Eof(); l->Next())
                    lineasTique[claveTique(serie.first, serie.second, l->Valor(QStringLiteral("COD")).toInt())].push_back(
                        {l->Valor(QStringLiteral("NETLIN")).toDouble(),
                         l->Valor(QStringLiteral("FAM_9_ART")).toString().trimmed()});
                CerrarConsulta(l);
            }
        }
        // Codes already found missing, so the families file is asked only once for each.
        QSet<QString> familiasInexistentes;
        for (; q && !q->Eof(); q->Next()) {
            const auto v = [&](const char* c) { return q->Valor(QString::fromLatin1(c)); };
            const int ano = v("ANO").toInt(), cod = v("COD").toInt();
            const QString ser = v("SER").toString().trimmed();
            ActualizarMensaje(FechaTexto(v("FEC").toInt()) + QStringLiteral(" - ") + MinutosHoraTexto(v("HOR").toInt()) +
                              QLatin1Char('h'));
            const double tot = v("TOT").toDouble();
            const bool factura = v("DOCEMI").toInt() == 2;
            ventas += tot;
            ++nTiques;
            sellos.Tique(ano, ser, cod);
            // What is still to be paid. The voucher handed in comes off first, then each payment
            // in turn.
            double resto = tot;
            if (tot < 0) {
                devoluciones += tot;
                ++nDevoluciones;
                if (conDevoluciones)
                    detalleDevoluciones.push_back(
                        {QString(), (factura ? QStringLiteral("Factura ") : QStringLiteral("Fac simp. ")) + ser + '.' + Ent(cod),
                         tot, 0});
            }
            if (p.SiVales) {
                if (v("CVALE").toInt() != 0) {
                    valesEmitidos.push_back({QString(), Ent(v("AVALE").toInt()) + '.' + v("SVALE").toString().trimmed() + '.' +
                                                            Ent(v("CVALE").toInt()),
                                             v("IVALE").toDouble(), 0});
                    emitidos = RedondearImporte(emitidos + v("IVALE").toDouble());
                }
                if (v("CVALP").toInt() != 0) {
                    valesRecogidos.push_back({QString(), Ent(v("AVALP").toInt()) + '.' + v("SVALP").toString().trimmed() + '.' +
                                                             Ent(v("CVALP").toInt()),
                                              v("IVALP").toDouble(), 0});
                    // A ticket of 30.00 with a voucher of 10.00 leaves 20.00, so 50.00 in cash
                    // then counts as 20.00.
                    resto = RedondearImporte(resto - v("IVALP").toDouble());
                    recogidos = RedondearImporte(recogidos + v("IVALP").toDouble());
                }
            }
            for (int k = 1; k <= 3; ++k) {
                const double imp = q->Valor("IMP" + Ent(k)).toDouble();
                const int pag = q->Valor("PAG" + Ent(k)).toInt();
                if (imp == 0 || pag == 0) continue;
                const double importe = ImporteFormaPagoTique(imp, tot, resto);
                const FormaPago& forma = formaPago(pag);
                if (!forma.Existe) continue;
                const QString nombre = forma.Nombre;
                // Only methods with CAJ equal to 1 enter the cash movements; all known methods go
                // into the list of payment methods further down.
                if (forma.Caja == 1) {
                    if (factura) {
                        cajaFac += importe;
                        ++nFac;
                    } else {
                        cajaSimp += importe;
                        ++nSimp;
                    }
                }
                resto = RedondearImporte(resto - importe);
                anadirForma(pag, importe, [&] { return nombre; });
            }
            if (conFamilias) {
                // Gives an empty list for a ticket without lines. The list is a copy that lives
                // for the whole loop, so adding families meanwhile does not disturb it.
                for (const LineaFamilia& l : lineasTique.value(claveTique(ano, ser, cod))) {
                    const QString& fam = l.Familia;
                    auto e = std::find_if(familias.begin(), familias.end(), [&](const EntradaCierre& x) { return x.Codigo == fam; });
                    if (e == familias.end() && !fam.isEmpty() && fam != QLatin1String("0") &&
                        !familiasInexistentes.contains(fam)) {
                        if (LeerRegistro1(12, fam)) {
                            familias.push_back({fam, campo::Txt(12, "NOM"), 0, 0});
                            // The iterator is taken again after the append, as the vector may have
                            // moved.
                            e = familias.end() - 1;
                        } else {
                            familiasInexistentes.insert(fam);
                        }
                    }
                    // No family, or one the families file lacks.
                    if (e == familias.end()) {
                        sinFamilia += l.Neto;
                        ++lineasSinFamilia;
                        continue;
                    }
                    e->Importe += l.Neto;
                    ++e->Numero;
                }
            }
            if (conVendedores) {
                const int ven = v("VEN").toInt();
                const QString nombre = v("NOM_409_VEN").toString().trimmed();
                if (ven == 0 || nombre.isEmpty()) {
                    sinVendedor += tot;
                    ++tiquesSinVendedor;
                } else {
                    EntradaCierre& e = BuscarEntrada(vendedores, Ent(ven), [&] { return nombre; });
                    e.Importe += tot;
                    ++e.Numero;
                }
            }
        }
        CerrarConsulta(q);
    }

    // Collections of delivery notes and invoices.
    std::vector<EntradaCierre> porAlbaran, porFactura;
    // Only collected, undeleted collections whose method has CAJ 1 or 2 are read. The same
    // conditions serve for both files, delivery notes in 103 and invoices in 28.
    if (p.IncluirCobroEnCierre) {
        QStringList c{abierto};
        for (const QString& x : cotas("FPAG")) c << x;
        c << QStringLiteral("(CAJ_6_PAG=1 OR CAJ_6_PAG=2)") << QStringLiteral("COB='*'")
          << QStringLiteral("(BOR IS NULL OR BOR='')");
        if (!series.isEmpty()) {
            QStringList s;
            for (const QString& x : series) s << QStringLiteral("(SER=") + TextoCondicion(x) + QLatin1Char(')');
            c << QLatin1Char('(') + s.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
        // Each turn takes a file, the linked field with the document's date, and the list that
        // gathers its cash.
        for (const auto& [fichero, enlace, fechas] :
             {std::tuple{103, "FEC_17_ANO_SER_FAC AS FECHADOC", &porAlbaran},
              std::tuple{28, "FEC_19_ANO_SER_FAC AS FECHADOC", &porFactura}}) {
            auto q = AbrirConsultaFichero(fichero, QStringLiteral("ANO,SER,FAC,COD"),
                                          QStringLiteral("ANO,SER,FAC,COD,PAG,FPAG,IMPCOB,NOM_6_PAG,CAJ_6_PAG,") +
                                              QString::fromLatin1(enlace),
                                          Juntar(c), ocCargarTodo);
            for (; q && !q->Eof(); q->Next()) {
                const auto v = [&](const char* n) { return q->Valor(QString::fromLatin1(n)); };
                const int ano = v("ANO").toInt(), fac = v("FAC").toInt(), cod = v("COD").toInt();
                const QString ser = v("SER").toString().trimmed();
                ActualizarMensaje(Ent(ano) + '.' + ser + '.' + Ent(fac) + '.' + Ent(cod) + QStringLiteral(" - ") +
                                  FechaTexto(v("FPAG").toInt()));
                const double imp = v("IMPCOB").toDouble();
                // CAJ 1 adds to the cash under the document's date; CAJ 2 appears only among the
                // payment methods. Both are stamped. The date is kept as text in the row's code,
                // and the report turns it back into a number.
                if (v("CAJ_6_PAG").toInt() == 1) {
                    const int f = v("FECHADOC").toInt();
                    EntradaCierre& e = BuscarEntrada(*fechas, Ent(f), nullptr);
                    e.Importe += imp;
                    ++e.Numero;
                }
                sellos.Cobro(fichero, ano, ser, fac, cod);
                const QString nombre = v("NOM_6_PAG").toString().trimmed();
                anadirForma(v("PAG").toInt(), imp, [&] { return nombre; });
            }
            CerrarConsulta(q);
        }
    }

    // Has to wait until every query above is done: they select by CIE, which this changes. A
    // simulation leaves the records open.
    if (!d.Simulacion) sellos.Sellar();

    ActualizarMensaje(QStringLiteral("Generando informe de cierre"));
    double movimientos = cajaSimp + cajaFac;
    int nMovimientos = nSimp + nFac;
    for (const auto* v : {&porAlbaran, &porFactura})
        for (const EntradaCierre& e : *v) {
            movimientos += e.Importe;
            nMovimientos += e.Numero;
        }
    // With movements of 500.00, an opening of 100.00 and withdrawals of 50.00, the drawer should
    // hold 550.00. If 545.00 was counted, the difference is -5.00: negative means money is
    // missing.
    const double enCaja = RedondearImporte(movimientos + apertura - salidas);
    const double diferencia = RedondearImporte(cierre - enCaja);

    lineas.Importe(QStringLiteral("APERTURA DE CAJA"), apertura);
    lineas.ImporteNumero(QStringLiteral("SALIDAS DE CAJA"), salidas * -1, nSalidas);
    lineas.ImporteNumero(QStringLiteral("MOVIMIENTOS EFECTIVO"), RedondearImporte(movimientos), nMovimientos);
    lineas.ImporteNumero(QStringLiteral("  Facturas Simp."), RedondearImporte(cajaSimp), nSimp);
    lineas.ImporteNumero(QStringLiteral("  Facturas TPV"), RedondearImporte(cajaFac), nFac);
    if (p.IncluirCobroEnCierre) {
        // Dates whose collections cancel out are not printed, though their count remains in the
        // movements line above.
        for (const EntradaCierre& e : porAlbaran)
            if (e.Importe != 0)
                lineas.ImporteNumero(QStringLiteral("  Alb. Fecha ") + FechaTexto(e.Codigo.toInt()),
                                     RedondearImporte(e.Importe), e.Numero);
        for (const EntradaCierre& e : porFactura)
            if (e.Importe != 0)
                lineas.ImporteNumero(QStringLiteral("  Fac. Fecha ") + FechaTexto(e.Codigo.toInt()),
                                     RedondearImporte(e.Importe), e.Numero);
    }
    lineas.Importe(QStringLiteral("IMPORTE EN CAJA"), enCaja);
    lineas.Importe(QStringLiteral("CIERRE DE CAJA"), cierre);
    lineas.Importe(QStringLiteral("DIFERENCIA"), diferencia);
    lineas.Vacia();
    lineas.Titulo(QStringLiteral("RESUMENES DE TPV"));
    lineas.Titulo(QStringLiteral("================"));
    lineas.ImporteNumero(QStringLiteral("TOTAL DE VENTAS TPV"), ventas, nTiques);
    if (p.SiVales) {
        lineas.Vacia();
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES ENTREGADOS"), emitidos, int(valesEmitidos.size()));
        if (conVales)
            for (const EntradaCierre& e : valesEmitidos) lineas.Importe(QStringLiteral("  ") + e.Nombre, e.Importe);
        lineas.Vacia();
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES RECOGIDOS"), recogidos, int(valesRecogidos.size()));
        if (conVales)
            for (const EntradaCierre& e : valesRecogidos) lineas.Importe(QStringLiteral("  ") + e.Nombre, e.Importe);
    }
    lineas.Vacia();
    lineas.ImporteNumero(QStringLiteral("TOTAL DEVOLUCIONES"), devoluciones, nDevoluciones);
    if (conDevoluciones)
        for (const EntradaCierre& e : detalleDevoluciones) lineas.Importe(QStringLiteral("  ") + e.Nombre, e.Importe);
    if (conSalidas) SeccionCierre(lineas, "** SALIDAS DE CAJA **", detalleSalidas, true, false);
    if (conFormas) SeccionCierre(lineas, "** FORMAS DE PAGO **", formas, true, true);
    // The section appears even if every line lacks a family; the closing row for those needs an
    // amount other than zero.
    if (conFamilias && (!familias.empty() || lineasSinFamilia > 0)) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** FAMILIAS **"));
        for (const EntradaCierre& e : familias) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (sinFamilia != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), sinFamilia);
    }
    if (conVendedores && (!vendedores.empty() || tiquesSinVendedor > 0)) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** VENDEDORES **"));
        for (const EntradaCierre& e : vendedores) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (sinVendedor != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), sinVendedor);
    }
}

// The shop's closing: the same sequence as CalcularCierreCaja, but without collections. Besides
// writing the report it returns the totals and lists, so the caller can use them without reading
// the lines back.
TotalesCierreTienda CalcularCierreTienda(const DatosCierre& d, db::TTablaMemoria* TablaSimulacion) {
    const RParametrosActual& p = ParametrosActual();
    // Desde is here a single day, not the start of a range, and Hasta is not used; 0 takes all
    // open records.
    const int tienda = d.Tienda, acotacion = d.Desde;
    const bool conFormas = d.FormasPago, conFamilias = d.Familias, conVendedores = d.Vendedores, conSalidas = d.Salidas,
               conDevoluciones = d.Devoluciones, conVales = d.Vales;

    TotalesCierreTienda T;
    CorridaCierre corrida(d, TablaSimulacion);
    LineasCierre& lineas = corrida.Lineas;
    SellosCierre& sellos = corrida.Sellos;

    T.Cierre = corrida.Arranque.Cierre, T.Apertura = corrida.Arranque.Apertura;

    const QString abierto = QStringLiteral("(CIE=0 OR CIE IS NULL)");
    QStringList cota;
    if (acotacion != 0) cota << QStringLiteral("FEC=") + Ent(acotacion);

    // Withdrawals; every key is read before anything is stamped.
    {
        auto q = AbrirConsultaFichero(411, QStringLiteral("TIE,COD"), QStringLiteral("COD,IMP,RAZ"),
                                      Juntar(QStringList{abierto, QStringLiteral("TIE=") + Ent(tienda)} + cota),
                                      ocCargarTodo);
        for (; q && !q->Eof(); q->Next()) {
            const double imp = q->Valor(QStringLiteral("IMP")).toDouble();
            T.Salidas += imp;
            T.GrupoSalidas.push_back({QString(), q->Valor(QStringLiteral("RAZ")).toString().trimmed(), imp, 0});
            sellos.Salida(q->Valor(QStringLiteral("COD")).toInt());
        }
        CerrarConsulta(q);
    }

    // Tickets.
    {
        auto q = AbrirConsultaFichero(
            407, QStringLiteral("TIE,ANO,SER,COD"),
            QStringLiteral("ANO,SER,COD,VEN,TOT,FEC,HOR,IMP1,PAG1,IMP2,PAG2,IMP3,PAG3,SVALE,CVALE,IVALE,SVALP,CVALP,IVALP,"
                           "NOM_409_VEN"),
            Juntar(QStringList{QStringLiteral("TIE=") + Ent(tienda), abierto} + cota), ocCargarTodo);
        for (; q && !q->Eof(); q->Next()) {
            const auto v = [&](const char* c) { return q->Valor(QString::fromLatin1(c)); };
            const int ano = v("ANO").toInt(), cod = v("COD").toInt();
            const QString ser = v("SER").toString().trimmed();
            ActualizarMensaje(FechaTexto(v("FEC").toInt()) + QStringLiteral(" - ") + MinutosHoraTexto(v("HOR").toInt()));
            const double tot = v("TOT").toDouble();
            T.ImporteTotalVentas += tot;
            ++T.NumeroTotalVentas;
            sellos.Tique(ano, ser, cod);
            double resto = tot;
            if (tot < 0) {
                T.ImporteTotaldevoluciones += tot;
                ++T.NumeroTotalDevoluciones;
                // Refunds, like withdrawals and vouchers, are gathered whatever the flags say,
                // because they are part of the result; the flags only decide on printing.
                T.Devoluciones.push_back({QString(),
                                          QStringLiteral("Ticket ") + ser + QLatin1Char('/') + Ent(cod) + QStringLiteral(" - ") +
                                              FechaTexto(v("FEC").toInt()),
                                          tot, 0});
            }
            if (p.SiVales) {
                if (v("CVALE").toInt() != 0) {
                    T.ValesEnt.push_back({QString(), v("SVALE").toString().trimmed() + QLatin1Char('.') + Ent(v("CVALE").toInt()),
                                          v("IVALE").toDouble(), 0});
                    T.ImpValesEntregados = RedondearImporte(T.ImpValesEntregados + v("IVALE").toDouble());
                }
                if (v("CVALP").toInt() != 0) {
                    T.ValesRec.push_back({QString(), v("SVALP").toString().trimmed() + QLatin1Char('.') + Ent(v("CVALP").toInt()),
                                          v("IVALP").toDouble(), 0});
                    resto = RedondearImporte(resto - v("IVALP").toDouble());
                    T.ImpValesRecogidos = RedondearImporte(T.ImpValesRecogidos + v("IVALP").toDouble());
                }
            }
            for (int k = 1; k <= 3; ++k) {
                const double imp = q->Valor("IMP" + Ent(k)).toDouble();
                const int pag = q->Valor("PAG" + Ent(k)).toInt();
                if (imp == 0 || pag == 0) continue;
                const double importe = ImporteFormaPagoTique(imp, tot, resto);
                QString nombre;
                // A method missing from the file still gets its row, with an empty name, and still
                // lowers the rest, but it does not count as cash.
                if (LeerRegistro1(6, pag)) {
                    nombre = campo::Txt(6, "NOM");
                    if (campo::Ent(6, "CAJ") == 1) T.ImporteCaja += importe;
                }
                resto = RedondearImporte(resto - importe);
                EntradaCierre& e = BuscarEntrada(T.GrupoFp, Ent(pag));
                e.Nombre = nombre;
                e.Importe += importe;
                ++e.Numero;
            }
            if (conFamilias) {
                auto l = AbrirConsultaFichero(
                    408, QStringLiteral("TIE,ANO,SER,COD,LIN"), QStringLiteral("NETLIN,ART,FAM_9_ART"),
                    Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("ANO=") + Ent(ano),
                            QStringLiteral("SER=") + TextoCondicion(ser), QStringLiteral("COD=") + Ent(cod)}));
                for (; l && !l->Eof(); l->Next()) {
                    const double neto = l->Valor(QStringLiteral("NETLIN")).toDouble();
                    const int fam = l->Valor(QStringLiteral("FAM_9_ART")).toInt();
                    if (fam == 0) {  // no article, or an article without family
                        T.OtrasFamilias += neto;
                        continue;
                    }
                    EntradaCierre& e = BuscarEntrada(T.GrupoFamilia, Ent(fam));
                    // A count of 0 means that the row has just been added, so the name is read
                    // once per family and not for every line.
                    if (e.Numero == 0 && LeerRegistro1(12, fam)) e.Nombre = campo::Txt(12, "NOM");
                    e.Importe += neto;
                    ++e.Numero;
                }
                CerrarConsulta(l);
            }
            if (conVendedores) {
                const int ven = v("VEN").toInt();
                const QString nombre = v("NOM_409_VEN").toString().trimmed();
                // The seller must exist in file 409; otherwise the ticket goes to the sum without
                // seller.
                if (ven == 0 || !LeerRegistro1(409, ven)) {
                    T.OtrosVendedores += tot;
                } else {
                    EntradaCierre& e = BuscarEntrada(T.GrupoVendedor, Ent(ven));
                    e.Nombre = nombre;
                    e.Importe += tot;
                    ++e.Numero;
                }
            }
        }
        CerrarConsulta(q);
    }

    // As in the till's closing, stamping comes after the last query that selects by CIE and is
    // left out in a simulation.
    if (!d.Simulacion) sellos.Sellar();

    ActualizarMensaje(QStringLiteral("Generando informe de cierre"));
    // Cash of 300.00, an opening of 100.00 and withdrawals of 40.00 give 360.00 expected; with
    // 365.00 counted, the difference below is 5.00, money over.
    const double enCaja = RedondearImporte(T.ImporteCaja + T.Apertura - T.Salidas);
    lineas.Importe(QStringLiteral("APERTURA DE CAJA"), T.Apertura);
    lineas.Vacia();
    lineas.Importe(QStringLiteral("SALIDAS DE CAJA"), 0 - T.Salidas);
    lineas.Vacia();
    lineas.Importe(QStringLiteral("VENTAS DE CONTADO"), T.ImporteCaja);
    lineas.Importe(QStringLiteral("IMPORTE EN CAJA"), enCaja);
    lineas.Importe(QStringLiteral("CIERRE DE CAJA"), T.Cierre);
    lineas.Importe(QStringLiteral("DIFERENCIA"), RedondearImporte(T.Cierre - (T.ImporteCaja + T.Apertura - T.Salidas)));
    lineas.Vacia();
    lineas.ImporteNumero(QStringLiteral("TOTAL DE VENTAS"), T.ImporteTotalVentas, T.NumeroTotalVentas);
    if (p.SiVales) {
        lineas.Vacia();
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES ENTREGADOS"), T.ImpValesEntregados, int(T.ValesEnt.size()));
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES RECOGIDOS"), T.ImpValesRecogidos, int(T.ValesRec.size()));
        if (conVales) SeccionCierre(lineas, "** VALES ENTREGADOS **", T.ValesEnt, false, false);
        if (conVales) SeccionCierre(lineas, "** VALES RECOGIDOS **", T.ValesRec, false, false);
    }
    lineas.Vacia();
    lineas.ImporteNumero(QStringLiteral("TOTAL DEVOLUCIONES"), T.ImporteTotaldevoluciones, T.NumeroTotalDevoluciones);
    if (conDevoluciones) SeccionCierre(lineas, "** DEVOLUCIONES **", T.Devoluciones, false, false);
    if (conSalidas) SeccionCierre(lineas, "** SALIDAS DE CAJA **", T.GrupoSalidas, true, false);
    if (conFormas) SeccionCierre(lineas, "** FORMAS DE PAGO **", T.GrupoFp, true, true);
    if (conFamilias && !T.GrupoFamilia.empty()) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** FAMILIAS **"));
        for (const EntradaCierre& e : T.GrupoFamilia) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (T.OtrasFamilias != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), T.OtrasFamilias);
    }
    if (conVendedores && (!T.GrupoVendedor.empty() || T.OtrosVendedores != 0)) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** VENDEDORES **"));
        for (const EntradaCierre& e : T.GrupoVendedor) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (T.OtrosVendedores != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), T.OtrosVendedores);
    }
    return T;
}

}  // namespace vkt
