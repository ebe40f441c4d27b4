/*
 * Creates, edits, deletes and prints the records that data file 107 holds for a date, route and
 * deliverer. Each write opens a unit of work on the file's connection, and a refusal returns
 * before Confirmar is reached. CALB decides what may change: above 0 it means that a delivery note
 * holds the record. Printing first collects the customers and then sends them one by one through a
 * replaceable function.
 */
#include "works/RepartoDia.h"

#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/OperacionesCondicion.h"
#include "data/TablasFichero.h"
#include "data/FuncionesComunes.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/report/Salida.h"
#include "printing/NotaEntrega.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Joins conditions, and also key values, into the single string the data functions take, so no
// joined value may contain it.
const QChar kSep(0x00FF);

QString N(long long v) { return QString::number(v); }

// Selects all customers and articles of the day: date 20150309, route 2 and deliverer 5 give
// FEC=20150309, RUTA=2 and REPAR=5, joined by kSep.
QString CondicionesDia(const DiaReparto& d) {
    return QStringList{QStringLiteral("FEC=") + N(d.Fecha), QStringLiteral("RUTA=") + N(d.Ruta),
                       QStringLiteral("REPAR=") + N(d.Repartidor)}
        .join(kSep);
}

// The progress window closes however the step ends.
struct Progreso {
    explicit Progreso(const QString& texto) { AbrirMensaje(texto, false); }
    ~Progreso() { CerrarMensaje(); }
};

// extra is an optional further condition whose %1 becomes the CALB column; left empty, the whole
// day is counted.
int ContarDia(const DiaReparto& d, const QString& extra) {
    const TablaFichero t = AbrirTablaFichero(107);
    const auto f = t.Filas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?%5")
                               .arg(t.Nombre, t.Col("FEC"), t.Col("RUTA"), t.Col("REPAR"),
                                    extra.isEmpty() ? QString() : extra.arg(t.Col("CALB"))),
                           {d.Fecha, d.Ruta, d.Repartidor});
    return f.empty() ? 0 : EnteroDe(f[0].value(0));
}

}  // namespace

QString CampoDiaSemana(int Fecha) {
    static const char* const dias[] = {"LUN", "MAR", "MIE", "JUE", "VIE", "SAB", "DOM"};
    const int d = DiaSemana(Fecha);
    // A weekday number outside 1 to 7 is taken as 1, so the result is one of the seven field names
    // and can be put into a query as it is. Number 3 reads dias[2], "MIE".
    return QString::fromLatin1(dias[(d >= 1 && d <= 7 ? d : 1) - 1]);
}

bool ExisteRepartoDia(const DiaReparto& Dia) { return ContarDia(Dia, QString()) > 0; }

// A null CALB does not satisfy the comparison, so such a record counts as free.
bool RepartoDiaAlbaranado(const DiaReparto& Dia) { return ContarDia(Dia, QStringLiteral(" AND %1 > 0")) > 0; }

// Existing records of the day are not looked for here; the caller asks ExisteRepartoDia first, as
// TF124::Generar does.
int GenerarRepartoDia(const DiaReparto& Dia) {
    const QString campo = CampoDiaSemana(Dia.Fecha);
    Progreso progreso(QStringLiteral("Generando Reparto..."));
    auto q = AbrirConsultaFichero(
        106, QStringLiteral("CLI,ART"), QStringLiteral("CLI,ART,") + campo + QStringLiteral(",NOM_10_CLI"),
        QStringList{QStringLiteral("RUTA_10_CLI=") + N(Dia.Ruta), QStringLiteral("REPAR_10_CLI=") + N(Dia.Repartidor),
                    campo + QStringLiteral(">0")}
            .join(kSep));
    struct Fila {
        int Cliente, Articulo;
        double Cantidad;
        QString Nombre;
    };
    // The schedule is copied to memory and its query closed before the unit of work starts, so no
    // read is open while the records are inserted.
    std::vector<Fila> filas;
    // Without a query the loop is skipped, and the function goes on with no rows and returns 0.
    for (; q && !q->Eof(); q->Next())
        filas.push_back({q->Entero(QStringLiteral("CLI")), q->Entero(QStringLiteral("ART")), q->Real(campo),
                         q->Texto(QStringLiteral("NOM_10_CLI"))});
    CerrarConsulta(q);
    const TablaFichero t = AbrirTablaFichero(107);
    db::UnidadTrabajo tr(*t.Conexion);
    // The one Confirmar comes after the last insert, so the day is committed whole. ENT travels as
    // text with up to 15 significant digits and a decimal point whatever the locale: 2.5 goes as
    // "2.5".
    for (const Fila& f : filas) {
        ActualizarMensaje(QStringLiteral("Cliente: ") + f.Nombre);
        // Numbers only: the key and the value cannot hold the separator.
        InsertarRegistroCampos(107, QStringList{N(Dia.Fecha), N(Dia.Ruta), N(Dia.Repartidor), N(f.Cliente), N(f.Articulo)}.join(kSep),
                               QStringLiteral("ENT"), QString::number(f.Cantidad, 'g', 15));
    }
    tr.Confirmar();
    return int(filas.size());
}

bool BorrarRepartoDia(const DiaReparto& Dia) {
    const TablaFichero t = AbrirTablaFichero(107);
    db::UnidadTrabajo tr(*t.Conexion);
    // One record on a note is enough to keep the whole day. A day without records passes this
    // check, its count being 0.
    if (RepartoDiaAlbaranado(Dia)) return false;
    BorrarRegistrosCondicion(107, CondicionesDia(Dia));
    tr.Confirmar();
    return true;
}

namespace {

// The note holding the record, if any ("" when free or absent).
QString NotaDeEntrega(const TablaFichero& t, const DiaReparto& d, int Cliente, int Articulo, bool& Existe) {
    const auto f = t.Filas(QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %5 = ? AND %6 = ? AND %7 = ? AND %8 = ? AND "
                                          "%9 = ?")
                               .arg(t.Col("AALB"), t.Col("SALB"), t.Col("CALB"), t.Nombre, t.Col("FEC"), t.Col("RUTA"),
                                    t.Col("REPAR"), t.Col("CLI"), t.Col("ART")),
                           {d.Fecha, d.Ruta, d.Repartidor, Cliente, Articulo});
    // An empty answer has two meanings, and Existe tells them apart: false when the record is
    // absent, true when it is there but free. A reference is never empty, because it contains its
    // two dots, so callers can test isEmpty().
    Existe = !f.empty();
    if (f.empty() || EnteroDe(f[0].value(2)) == 0) return QString();
    return ReferenciaAlbaran(EnteroDe(f[0].value(0)), TextoDe(f[0].value(1)), EnteroDe(f[0].value(2)));
}

// The order is that of the key in GenerarRepartoDia: date, route, deliverer, customer, article.
QStringList ClaveEntrega(const DiaReparto& d, int Cliente, int Articulo) {
    return {N(d.Fecha), N(d.Ruta), N(d.Repartidor), N(Cliente), N(Articulo)};
}

}  // namespace

bool GrabarEntrega(const DiaReparto& Dia, int Cliente, int Articulo, double Entregado, double Recogido,
                   QString& Albaran) {
    const TablaFichero t = AbrirTablaFichero(107);
    db::UnidadTrabajo tr(*t.Conexion);
    bool existe = false;
    Albaran = NotaDeEntrega(t, Dia, Cliente, Articulo, existe);
    if (!Albaran.isEmpty()) return false;
    // The insert is given only the key; the update that follows sets ENT and REC for new and
    // existing records alike. Its condition takes CALB 0 or null as free.
    if (!existe)
        InsertarRegistroComprobado(107, ClaveEntrega(Dia, Cliente, Articulo));
    // Only while no note holds it, whatever another workstation did meanwhile.
    const int n = t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ? AND %5 = ? AND %6 = ? AND %7 = ? "
                                            "AND %8 = ? AND (%9 = 0 OR %9 IS NULL)")
                                 .arg(t.Nombre, t.Col("ENT"), t.Col("REC"), t.Col("FEC"), t.Col("RUTA"), t.Col("REPAR"),
                                      t.Col("CLI"), t.Col("ART"), t.Col("CALB")),
                             {Entregado, Recogido, Dia.Fecha, Dia.Ruta, Dia.Repartidor, Cliente, Articulo});
    // No row updated means that the record was taken or removed after the first look. It is read
    // again to name the note, and Albaran stays empty if none is found. Returning here leaves an
    // insert made above unconfirmed.
    if (n == 0) {
        Albaran = NotaDeEntrega(t, Dia, Cliente, Articulo, existe);
        return false;
    }
    tr.Confirmar();
    return true;
}

bool BorrarEntrega(const DiaReparto& Dia, int Cliente, int Articulo, QString& Albaran) {
    const TablaFichero t = AbrirTablaFichero(107);
    db::UnidadTrabajo tr(*t.Conexion);
    bool existe = false;
    Albaran = NotaDeEntrega(t, Dia, Cliente, Articulo, existe);
    if (!Albaran.isEmpty()) return false;
    if (existe) BorrarRegistro5(107, Dia.Fecha, Dia.Ruta, Dia.Repartidor, Cliente, Articulo);
    tr.Confirmar();
    return true;
}

std::vector<int> ClientesNotasEntrega(const DiaReparto& Dia) {
    std::vector<int> r;
    // The file has a record per article, so distinct values are asked for: a customer with three
    // articles appears once and gets one note.
    auto q = AbrirConsultaFichero(107, QStringLiteral("CLI"), QStringLiteral("CLI"),
                                  CondicionesDia(Dia) + kSep + QStringLiteral("ALBPAN_10_CLI>1"), ocDistinto);
    for (; q && !q->Eof(); q->Next()) r.push_back(q->Entero(QStringLiteral("CLI")));
    CerrarConsulta(q);
    return r;
}

int CopiasAlbaranCliente(int Cliente) {
    const TablaFichero t = AbrirTablaFichero(10);
    const auto f = t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(t.Col("COPALB"), t.Nombre, t.Col("COD")),
                           {Cliente});
    // A customer code that is not found counts as 0 copies and so falls back to the program
    // parameter.
    const int copias = f.empty() ? 0 : EnteroDe(f[0].value(0));
    return copias != 0 ? copias : ParametrosActual().CopiasAlb;
}

// The series is trimmed, so 2015, "A " and 17 still give "2015.A.17".
QString ReferenciaAlbaran(int Ano, const QString& Serie, int Numero) {
    return N(Ano) + u'.' + Serie.trimmed() + u'.' + N(Numero);
}

FuncionNotaEntrega& ImprimirNotaEntregaReparto() {
    // One function object serves the whole program. The caller gets a reference to it, so
    // assigning to the result replaces the printing for later calls.
    static FuncionNotaEntrega f = [](const DiaReparto& d, int Cliente, int Modelo, int Copias) {
        ImprimirNotaEntrega(d.Fecha, d.Ruta, d.Repartidor, Cliente, Modelo, Copias, report::Salida::Impresora,
                            QString(), QString(), QString());
    };
    return f;
}

void ImprimirNotaEntregaCliente(const DiaReparto& Dia, int Cliente) {
    // The hook may have been set to an empty function, and calling one would throw; in that case
    // nothing is printed.
    if (ImprimirNotaEntregaReparto())
        ImprimirNotaEntregaReparto()(Dia, Cliente, ParametrosActual().ModeloImpreso, CopiasAlbaranCliente(Cliente));
}

void ImprimirNotasEntregaDia(const DiaReparto& Dia) {
    // The list is complete and its query closed before the first note is printed. An exception on
    // one customer ends the loop, and the customers after it get no note.
    const std::vector<int> clientes = ClientesNotasEntrega(Dia);
    Progreso progreso(QStringLiteral("imprimiendo Notas de Entrega..."));
    for (int c : clientes) {
        ActualizarMensaje(QStringLiteral("Cliente: ") + N(c));
        ImprimirNotaEntregaCliente(Dia, c);
    }
}

}  // namespace vkt
