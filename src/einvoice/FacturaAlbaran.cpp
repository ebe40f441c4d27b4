/*
 * Turns one delivery note into an invoice with its lines and receipts, in a single unit of work.
 * GenerarFacturaAlbaran first takes the invoice number by inserting its bare key, then claims the
 * note through its BLOCK mark, and only then reads the amounts, fills in the header, copies the
 * lines and builds the receipts. Both claims are settled by the database itself, so two
 * workstations cannot win the same number or note. A lost claim or an engine error is thrown,
 * which leaves the block before the commit, and the user is told afterwards.
 */
#include "einvoice/FacturaAlbaran.h"

#include <QHash>
#include <optional>
#include <typeinfo>

#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/FilasFichero.h"
#include "einvoice/RecibosFactura.h"
#include "einvoice/RepartoAnalitico.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Dialecto.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Values passed along with this list must come in the same order: year, series, number.
const QStringList kClave{"ANO", "SER", "COD"};

bool Contiene(const QString& texto, std::initializer_list<const char*> palabras) {
    for (const char* p : palabras)
        if (texto.contains(QLatin1String(p), Qt::CaseInsensitive)) return true;
    return false;
}

// An engine error that means another workstation holds the row.
bool EsBloqueo(const db::ErrorBD& e) {
    // Errors are told apart by words in the message, in any letter case; "lock" also matches
    // "locked".
    return Contiene(e.Mensaje(), {"lock", "conflict", "deadlock", "busy"});
}


QString Vacio(const QString& col) { return QStringLiteral("COALESCE(%1, '') IN ('', ' ')").arg(col); }

// The order matters: CopiarLineasNota reads these 17 columns first and finds LIN, FEC and CLI
// behind them, at positions 17, 18 and 19. The same list names the columns it writes, so a column
// added here must exist in both line files.
const QStringList kCamposLinea{"ART", "CODBAR", "DES", "CAN", "PREBRU", "PRENET", "PORDTO", "IMPBRU", "IMPDTO",
                               "IVA", "TOT", "PORECO", "FIJECO", "ECOTAS", "NUMCLA", "SILOTE", "DESEXT"};

}  // namespace

// A lock counts as a repeated key, since another workstation may be holding that same key in a
// transaction it has not finished.
bool EsClaveRepetida(const db::ErrorBD& e) {
    return Contiene(e.Mensaje(), {"unique", "primary", "duplicate", "violation", "constraint"}) || EsBloqueo(e);
}

// Test and mark are one UPDATE: it changes the row only while BLOCK is empty, and the row count
// tells who won. When two workstations try, the second finds "*" and changes 0 rows. A separate
// read before the write would let both pass. A missing note gives false as well. Call it inside
// the transaction that writes the invoice, so that undoing one undoes the other.
bool ReclamarAlbaran(int Ano, const QString& Serie, int Codigo, int AnoFactura, const QString& SerieFactura,
                     int CodigoFactura) {
    const TablaFichero t = AbrirTablaFichero(17);
    try {
        return t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ? WHERE %6 AND %7")
                              .arg(t.Nombre, t.Col("ANOFAC"), t.Col("SERFAC"), t.Col("FAC"), t.Col("BLOCK"),
                                   CondicionClave(t, kClave), Vacio(t.Col("BLOCK"))),
                          {AnoFactura, SerieFactura, CodigoFactura, QStringLiteral("*"), Ano, Serie, Codigo}) > 0;
    } catch (const db::ErrorBD& e) {
        // A row held by another workstation is reported as a lost claim; other errors go on to the
        // caller.
        if (EsBloqueo(e)) return false;
        throw;
    }
}

void AvisoAlbaranNoFacturado(int Ano, const QString& Serie, int Codigo) {
    ui::Avisos().Aviso(QStringLiteral("El albaran Nº ") + QString::number(Ano) + u'.' + Serie + u'.' +
                           QString::number(Codigo) + QStringLiteral(" no se facturará."),
                       QStringLiteral("Ha sido facturado desde otro terminal"));
}

// Writes the three key columns alone, which takes the number early; the caller fills in the rest
// of the header with an update.
bool InsertarClaveFactura(int Ano, const QString& Serie, int Codigo) {
    const TablaFichero t = AbrirTablaFichero(19);
    try {
        InsertarFila(t, kClave, {Ano, Serie, Codigo});
        return true;
    } catch (const db::ErrorBD& e) {
        ValoresFila f;
        // When the message does not reveal a repeated key, the row itself is looked up: if it is
        // there the number is taken, otherwise the error was something else and is thrown again.
        if (EsClaveRepetida(e) || LeerFila(t, {"COD"}, kClave, {Ano, Serie, Codigo}, f)) return false;
        throw;
    }
}

bool BorrarFacturaBorrada(int Ano, const QString& Serie, int Codigo) {
    const TablaFichero t = AbrirTablaFichero(19);
    // The condition on BOR keeps an invoice another workstation has just
    // written on the number.
    const int borradas = t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 AND %3 = ?")
                                        .arg(t.Nombre, CondicionClave(t, kClave), t.Col("BOR")),
                                    {Ano, Serie, Codigo, QStringLiteral("*")});
    if (borradas == 0) return false;
    // Must follow the conditional delete: BorrarFacturas receives just a number range, so the
    // check that the invoice was a removed one has to be made before it.
    BorrarFacturas(Ano, Serie, Codigo, Codigo);  // its lines
    t.Encolar(2, {Ano, Serie, Codigo});
    return true;
}

int CopiarLineasNota(int AnoAlbaran, const QString& SerieAlbaran, int CodigoAlbaran, int AnoFactura,
                     const QString& SerieFactura, int CodigoFactura, const CopiaLineasAlbaran& Copia) {
    const TablaFichero al = AbrirTablaFichero(18);
    const TablaFichero fl = AbrirTablaFichero(20);
    // The two reads, built once per engine and pair of tables: a run copies
    // the lines of many notes.
    static QHash<QString, std::pair<QString, QString>> lecturas;
    // The dialect type is part of the key because the SQL text depends on the engine; QChar(1)
    // keeps the two halves from running together.
    const QString clave = QLatin1String(typeid(al.Conexion->Dialecto()).name()) + al.Nombre + QChar(1) +
                          QLatin1String(typeid(fl.Conexion->Dialecto()).name()) + fl.Nombre;
    auto it = lecturas.constFind(clave);
    if (it == lecturas.constEnd()) {
        QStringList cols;
        for (const QString& c : kCamposLinea + QStringList{"LIN", "FEC", "CLI"}) cols << al.Col(c);
        it = lecturas.insert(
            clave, {QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4, %5, %6, %7")
                        .arg(cols.join(QStringLiteral(", ")), al.Nombre, CondicionClave(al, kClave), al.Col("ANO"),
                             al.Col("SER"), al.Col("COD"), al.Col("LIN")),
                    QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3")
                        .arg(fl.Col("LIN"), fl.Nombre, CondicionClave(fl, kClave))});
    }
    const auto lineas = al.Filas(it->first, {AnoAlbaran, SerieAlbaran, CodigoAlbaran});
    if (lineas.empty()) return 0;
    QVariantList ultima;
    int n = 0;
    if (fl.Conexion->LeerPrimeraFila(it->second, {AnoFactura, SerieFactura, CodigoFactura}, ultima))
        n = EnteroDe(ultima.value(0));
    const int k = int(kCamposLinea.size());
    // The callback receives the date of the note's first line. Its text is cut to 50 characters
    // and goes into both DES and DESEXT; without a callback both are empty.
    const QString texto = Copia.Texto ? Copia.Texto(EnteroDe(lineas.front()[k + 1])).left(50) : QString();
    const QVariantList origen{AnoAlbaran, SerieAlbaran, CodigoAlbaran};
    QStringList camposTexto{"ANO", "SER", "COD", "LIN", "ANOALB", "SERALB", "CALB", "DES", "DESEXT", "FEC", "OBR"};
    QVariantList v{AnoFactura, SerieFactura, CodigoFactura, ++n};
    v << origen << texto << texto << Copia.Fecha << Copia.Obra;
    // With client 0 the CLI column is left out of the insert rather than written as 0.
    if (Copia.ClienteTexto != 0) {
        camposTexto << QStringLiteral("CLI");
        v << Copia.ClienteTexto;
    }
    InsertarFila(fl, camposTexto, v);
    std::vector<QVariantList> escritas{{AnoFactura, SerieFactura, CodigoFactura, n}};
    const QStringList camposLinea = QStringList{"ANO", "SER", "COD", "LIN"} + kCamposLinea +
                                    QStringList{"CLI", "ANOALB", "SERALB", "CALB", "LALB", "FEC", "OBR"};
    for (const QVariantList& l : lineas) {
        QVariantList w{AnoFactura, SerieFactura, CodigoFactura, ++n};
        w << l.mid(0, k);
        // A negative ClienteLineas keeps the client of each note line; 0 or more replaces it. The
        // origin columns end with l[k], the note's own line number, which goes into LALB and ties
        // the invoice line to its source.
        w << (Copia.ClienteLineas >= 0 ? QVariant(Copia.ClienteLineas) : QVariant(EnteroDe(l[k + 2]))) << origen
          << EnteroDe(l[k]) << Copia.Fecha << Copia.Obra;
        InsertarFila(fl, camposLinea, w);
        escritas.push_back({AnoFactura, SerieFactura, CodigoFactura, n});
    }
    // Queued after the whole copy, so an insert that throws leaves none of these lines in the
    // queue.
    for (const QVariantList& e : escritas) fl.Encolar(1, e);
    return int(escritas.size());
}

bool GenerarFacturaAlbaran(int AnoAlbaran, const QString& SerieAlbaran, int CodigoAlbaran, int AnoFactura,
                           const QString& SerieFactura, int CodigoFactura, int Fecha, TErrores& Errores) {
    Errores.clear();
    const QString titulo = QStringLiteral("Error al generar la factura");
    const QVariantList albaran{AnoAlbaran, SerieAlbaran, CodigoAlbaran};
    const QVariantList factura{AnoFactura, SerieFactura, CodigoFactura};
    std::optional<QString> aviso;  // shown once nothing is held open
    // Makes the handler show the notice about the other workstation instead of the internal text
    // thrown with it.
    bool reclamacionPerdida = false;
    try {
        const TablaFichero alb = AbrirTablaFichero(17);
        const TablaFichero fac = AbrirTablaFichero(19);
        const TablaFichero ser = AbrirTablaFichero(15);
        const TablaFichero cli = AbrirTablaFichero(10);
        ValoresFila f;
        // A missing note ends here with false and no message, before a transaction is open.
        if (!LeerFila(alb, {"CLI"}, kClave, albaran, f)) return false;
        const RParametrosActual& p = ParametrosActual();
        ValoresFila s;
        // Without a series row the invoice gets no VAT, no retention, zero tax bases and no cash
        // criterion mark.
        const bool haySerie =
            LeerFila(ser, {"IVA", "TIPRET", "PORRET", "NOCAJ"}, {"COD"}, {SerieFactura}, s);

        db::UnidadTrabajo tr(*fac.Conexion);
        tr.Unir(alb.Conexion);
        // A removed invoice on the key hands over its accounting link; a live one stops everything.
        ValoresFila anterior;
        // The link has to be read now, because the row that holds it is deleted a few lines below.
        const bool hayAnterior = LeerFila(fac, {"BOR", "PERCON", "SERCON", "DOCCON"}, kClave, factura, anterior);
        if (hayAnterior && TextoDe(anterior["BOR"]) != QLatin1String("*")) {
            aviso = QStringLiteral("La factura ya existe");
            throw db::ErrorBD(*aviso);
        }
        QVariantList enlace{0, QString(), 0};
        if (hayAnterior && EnteroDe(anterior["DOCCON"]) != 0)
            enlace = {anterior["PERCON"], TextoDe(anterior["SERCON"]), EnteroDe(anterior["DOCCON"])};
        if (hayAnterior) BorrarFacturaBorrada(AnoFactura, SerieFactura, CodigoFactura);
        // Still needed after the check above: another workstation may have stored the number in
        // between.
        if (!InsertarClaveFactura(AnoFactura, SerieFactura, CodigoFactura)) {
            aviso = QStringLiteral("La factura ya existe");
            throw db::ErrorBD(*aviso);
        }
        // Losing the note throws instead of returning, so that the new key and the deletion of the
        // removed invoice are not committed.
        if (!ReclamarAlbaran(AnoAlbaran, SerieAlbaran, CodigoAlbaran, AnoFactura, SerieFactura, CodigoFactura)) {
            reclamacionPerdida = true;
            throw db::ErrorBD(QStringLiteral("albarán reclamado"));
        }
        // The note's amounts, read once it is ours.
        QStringList camposNota{"CLI",    "IMPBRU", "IMPNET", "DTOART", "PORDTO", "DTOCLI", "TOTBAS", "TOTIVA",
                               "TOTREC", "TOTECO", "AGETRA", "BULTOS", "M3",     "TIPPOR", "IMPPOR", "IVAPOR",
                               "PAG",    "ENT",    "REM",    "OBR",    "NIF",    "TEL",    "FAX",    "REP",
                               "COMREP", "COB",    "IMPCOB"};
        // Adds 20 columns, from BIVA1 to CREC4: base, rates and amounts of four tax groups.
        for (int g = 1; g <= 4; ++g)
            for (const char* c : {"BIVA", "PIVA", "PREC", "CIVA", "CREC"}) camposNota << QString::fromLatin1(c) + QString::number(g);
        ValoresFila a;
        LeerFila(alb, camposNota, kClave, albaran, a);

        const bool conIVA = haySerie && TextoDe(s["IVA"]) == QLatin1String("*");
        const int tipoRet = haySerie ? EnteroDe(s["TIPRET"]) : 0;
        double basRet = 0, porRet = 0, cuoRet = 0;
        if (tipoRet != 0) {
            // The retention is taken on IMPNET, not on TOTBAS: 1000 at 15 percent gives 150.
            basRet = RedondearImporte(RealDe(a["IMPNET"]));
            porRet = RealDe(s["PORRET"]);
            cuoRet = RedondearImporte(porRet / 100 * basRet);
        }
        const QString criCaja = haySerie && p.SiCriteriodeCaja && TextoDe(s["NOCAJ"]) != QLatin1String("*")
                                    ? QStringLiteral("*")
                                    : QString();
        const double totIVA = conIVA ? RealDe(a["TOTIVA"]) : 0, totREC = conIVA ? RealDe(a["TOTREC"]) : 0;
        // TOTBAS 1000 with TOTIVA 210, no TOTREC and a retention of 150 gives 1060; a series
        // without VAT gives 850.
        const double tot = RedondearImporte(RealDe(a["TOTBAS"]) + totIVA + totREC - cuoRet);
        double cobrado = 0;
        if (p.SiCobrosPorAlbaranes)
            cobrado = TextoDe(a["COB"]) == QLatin1String("*") ? tot : RealDe(a["IMPCOB"]);

        // campos and v grow in parallel; a column and its value must be added at the same position
        // in both.
        QStringList campos{"FEC"};
        QVariantList v{Fecha};
        for (const char* c : {"IMPBRU", "IMPNET", "DTOART", "PORDTO", "DTOCLI", "TOTBAS", "TOTECO", "AGETRA", "BULTOS",
                              "M3", "TIPPOR", "IMPPOR", "IVAPOR", "PAG", "CLI", "ENT", "REM", "OBR", "NIF", "TEL", "FAX",
                              "REP", "COMREP"}) {
            campos << QString::fromLatin1(c);
            v << a[QString::fromLatin1(c)];
        }
        campos << "TOTIVA" << "TOTREC" << "TOT" << "TIPRET" << "BASRET" << "PORRET" << "CUORET";
        v << totIVA << totREC << tot << tipoRet << basRet << porRet << cuoRet;
        for (int g = 1; g <= 4; ++g) {
            const QString n = QString::number(g);
            campos << "BIVA" + n << "PIVA" + n << "PREC" + n << "CIVA" + n << "CREC" + n;
            // The base is kept even when the series carries no VAT; just the rates and amounts go
            // to 0.
            v << (haySerie ? RealDe(a["BIVA" + n]) : 0.0);
            for (const char* c : {"PIVA", "PREC", "CIVA", "CREC"})
                v << (conIVA ? RealDe(a[QString::fromLatin1(c) + n]) : 0.0);
        }
        ValoresFila c;
        // Name and address come from the customer file as it stands now, while NIF, TEL and FAX
        // were copied from the note.
        LeerFila(cli, {"NOM", "DIR", "DIR2", "POS", "POB", "PRO", "EXTFIS"}, {"COD"}, {EnteroDe(a["CLI"])}, c);
        for (const char* n : {"NOM", "DIR", "DIR2", "POS", "POB", "PRO"}) {
            campos << QString::fromLatin1(n);
            v << c.value(QString::fromLatin1(n));
        }
        campos << "DIREXT" << "PERCON" << "SERCON" << "DOCCON" << "CLAOP" << "CRICAJ" << "ANOALB" << "SERALB" << "ALB";
        // enlace and albaran each spread into three values, so these five items and the literal 1
        // fill the nine columns named above.
        v << TextoDe(c.value("EXTFIS")) << enlace << 1 << criCaja << albaran;
        ActualizarFila(fac, campos, v, kClave, factura);

        CopiaLineasAlbaran copia;
        copia.Fecha = Fecha;
        copia.Obra = EnteroDe(a["OBR"]);
        copia.ClienteTexto = copia.ClienteLineas = EnteroDe(a["CLI"]);
        copia.Texto = [&](int fecha) {
            return QStringLiteral("Alb Nº ") + SerieAlbaran + u'/' + QString::number(CodigoAlbaran) +
                   QStringLiteral(" Fecha: ") + FechaTexto(fecha);
        };
        CopiarLineasNota(AnoAlbaran, SerieAlbaran, CodigoAlbaran, AnoFactura, SerieFactura, CodigoFactura, copia);
        // Receipts may be left from the removed invoice that had this number. They are cleared
        // before new ones are generated, and a posted one stays as removed so that its accounting
        // link can be taken over.
        BorrarRecibosFacturas(AnoFactura, SerieFactura, CodigoFactura, CodigoFactura);
        GenerarRecibosFactura(AnoFactura, SerieFactura, CodigoFactura, cobrado, true);
        if (p.SiAnalitica) RepartoAnaliticoFactura(AnoFactura, SerieFactura, CodigoFactura);
        tr.Confirmar();
        // The header is queued and the tables refreshed once the commit has gone through.
        fac.Encolar(1, factura);
        fac.Tabla->Refrescar();
        alb.Tabla->Refrescar();
        return true;
    } catch (const db::ErrorBD& e) {
        // tr was declared inside the try block, so it is already destroyed here and no dialog
        // waits for the user with the transaction open.
        if (reclamacionPerdida) {
            AvisoAlbaranNoFacturado(AnoAlbaran, SerieAlbaran, CodigoAlbaran);
        } else {
            ui::Avisos().Aviso(titulo, aviso.value_or(e.Mensaje()));
        }
        return false;
    }
}

}  // namespace vkt
