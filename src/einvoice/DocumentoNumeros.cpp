/*
 * Numbers new documents by year and series, and answers from the receipt rows whether a document
 * has collected, grouped, settled or hand-changed receipts. Numbering takes the highest COD plus
 * one and goes through InsertarConNumeroLibre, which can ask for a fresh number when that one is
 * taken. The four yes or no questions share one query, HayRecibos, and differ in the condition
 * they add. DesagruparRecibos asks three of them after dissolving a group, to decide the BLOCK
 * mark of each invoice involved. ActualizarCobradoAlbaran brings the collected amount of a
 * delivery note in line with its receipts.
 */
#include "einvoice/DocumentoNumeros.h"

#include "data/Importes.h"
#include "data/NumeroLibre.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {

// A column that is empty, a single blank or null (constant texts only).
QString Vacio(const QString& col) { return QStringLiteral("COALESCE(%1, '') IN ('', ' ')").arg(col); }

// Live receipt: BOR empty, a blank or null.
QString Vivo(const TablaFichero& t) {
    return Vacio(t.Col(QStringLiteral("BOR")));
}

// extra is SQL text joined after the key condition, so it must be built from column names and
// constants; a ? in it takes its value from extraValores, bound after year, series and invoice.
// One row is enough, because the answer is just whether a row was read.
bool HayRecibos(int Fichero, int Ano, const QString& Serie, int Factura, const QString& extra,
                const QVariantList& extraValores) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    QVariantList v{Ano, Serie, Factura};
    v << extraValores;
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ? AND ")
                      .arg(t.Col("COD"), t.Nombre, t.Col("ANO"), t.Col("SER"), t.Col("FAC")) +
                  extra;
    QVariantList fila;
    return t.Conexion->LeerPrimeraFila(t.Conexion->Dialecto().Limitar(sql, 1), v, fila);
}

// Gives exactly ancho characters: 7 in width 4 becomes 0007, and a number with more digits keeps
// its first ancho digits, so that a key built from these pieces has a fixed length.
QString Relleno(int n, int ancho) {
    QString s = QString::number(n).rightJustified(ancho, QLatin1Char('0'), true);
    return s;
}

}  // namespace

// Reads without reserving, so two workstations can get the same answer; InsertarDocumentoNumerado
// is what takes a number. Gaps are not filled: with 1, 2 and 7 stored the result is 8.
int SiguienteNumeroDocumento(int Fichero, int Ano, const QString& Serie) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    QVariantList fila;
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ? AND %4 = ?")
                            .arg(t.Col("COD"), t.Nombre, t.Col("ANO"), t.Col("SER"));
    // MAX over no rows still returns one row, holding null, so an unused series is recognised by
    // the null test.
    if (!t.Conexion->LeerPrimeraFila(sql, {Ano, Serie}, fila) || fila.isEmpty() || db::EsValorNulo(fila[0]))
        return 1;
    return EnteroDe(fila[0]) + 1;
}

int InsertarDocumentoNumerado(db::TConexion& Conexion, const QString& Tabla, int Ano, const QString& Serie,
                              const QStringList& Campos, const QVariantList& Valores) {
    if (Campos.size() != Valores.size())
        throw db::ErrorBD(QStringLiteral("Los campos y los valores del documento no se corresponden"));
    const db::TDialecto& d = Conexion.Dialecto();
    const QString tabla = d.Identificador(Tabla);
    QStringList columnas{d.Identificador("ANO"), d.Identificador("SER"), d.Identificador("COD")};
    for (const QString& c : Campos) columnas << d.Identificador(c);
    QStringList marcas;
    // One mark per column, key included; the values bound later must follow the order of columnas.
    for (int i = 0; i < columnas.size(); ++i) marcas << QStringLiteral("?");
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(tabla, columnas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
    const QString maximo = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE %3 = ? AND %4 = ?")
                               .arg(columnas[2], tabla, columnas[0], columnas[1]);
    // The next number as the stored rows stand; one another workstation
    // stores or holds meanwhile is passed for the first free one.
    const auto siguiente = [&] {
        QVariantList fila;
        if (Conexion.LeerPrimeraFila(maximo, {Ano, Serie}, fila) && !fila.isEmpty() && !db::EsValorNulo(fila[0]))
            return EnteroDe(fila[0]) + 1;
        return 1;
    };
    try {
        // siguiente is passed both as a first value and as a function, so that a later attempt can
        // read MAX again. The number is bound anew on each attempt while Valores stay the same.
        return InsertarConNumeroLibre(&Conexion, siguiente(), siguiente, [&](int numero) {
            QVariantList v{Ano, Serie, numero};
            v << Valores;
            Conexion.Ejecutar(sql, v);
        });
    } catch (const db::ErrorBD& e) {
        throw db::ErrorBD(QStringLiteral("No se ha podido numerar el documento: ") + e.Mensaje());
    }
}

int InsertarDocumentoNumerado(int Fichero, int Ano, const QString& Serie, const QStringList& Campos,
                              const QVariantList& Valores) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    const int numero = InsertarDocumentoNumerado(*t.Conexion, t.Tabla->Tabla(), Ano, Serie, Campos, Valores);
    // Refreshing and queueing come after the insert, so an insert that throws reaches neither.
    t.Tabla->Refrescar();
    t.Encolar(1, {Ano, Serie, numero});
    return numero;
}

bool FacturaConRecibosCobrados(int Fichero, int Ano, const QString& Serie, int Factura) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    // A negative amount counts as collected too; a null IMPCOB fails the comparison and does not.
    return HayRecibos(Fichero, Ano, Serie, Factura,
                      Vivo(t) + QStringLiteral(" AND ") + t.Col("IMPCOB") + QStringLiteral(" <> 0"),
                      {});
}

bool FacturaConRecibosAgrupados(int Fichero, int Ano, const QString& Serie, int Factura) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    const QString c = t.Col("TEXTO");
    // NOT applies to the whole IN test, and the COALESCE inside it makes a null TEXTO answer no
    // instead of unknown.
    return HayRecibos(Fichero, Ano, Serie, Factura,
                      QStringLiteral("NOT ") + Vacio(c),
                      {});
}

bool FacturaConRecibosLiquidados(int Fichero, int Ano, const QString& Serie, int Factura) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    return HayRecibos(Fichero, Ano, Serie, Factura,
                      Vivo(t) + QStringLiteral(" AND ") + t.Col("CODLIQ") + QStringLiteral(" > 0"),
                      {});
}

bool FacturaConRecibosModificados(int Fichero, int Ano, const QString& Serie, int Factura) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    return HayRecibos(Fichero, Ano, Serie, Factura, Vivo(t) + QStringLiteral(" AND ") + t.Col("MOD") + " = ?",
                      {QStringLiteral("*")});
}

// The result must match the text stored in TEXTO character by character. Year 2024, series A,
// invoice 123 and receipt 1 give 2024, then A with four blanks, then 00000123 and 00001.
QString ClaveAgrupacionRecibo(int Ano, const QString& Serie, int Factura, int Recibo) {
    return Relleno(Ano, 4) + Serie.leftJustified(5, QLatin1Char(' '), true) + Relleno(Factura, 8) +
           Relleno(Recibo, 5);
}

void DesagruparRecibos(int Ano, const QString& Serie, int Factura, int Recibo) {
    const TablaFichero r = AbrirTablaFichero(28);
    const TablaFichero f = AbrirTablaFichero(19);
    const QString clave = ClaveAgrupacionRecibo(Ano, Serie, Factura, Recibo);
    // The invoices concerned, taken before anything changes.
    const std::vector<QVariantList> facturas =
        r.Filas(QStringLiteral("SELECT DISTINCT %1, %2, %3 FROM %4 WHERE %5 = ? ORDER BY %1, %2, %3")
                    .arg(r.Col("ANO"), r.Col("SER"), r.Col("FAC"), r.Nombre, r.Col("TEXTO")),
                {clave});
    // No receipt carries the key, so no transaction is opened and no BLOCK is rewritten.
    if (facturas.empty()) return;
    {
        db::UnidadTrabajo tr(*r.Conexion);
        tr.Unir(f.Conexion);
        // TEXTO is cleared before the questions below are asked; otherwise
        // FacturaConRecibosAgrupados would still find this group and each invoice would stay
        // blocked.
        r.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(r.Nombre, r.Col("TEXTO")),
                   {QString(), clave});
        for (const QVariantList& fac : facturas) {
            const int ano = EnteroDe(fac[0]);
            const QString ser = TextoDe(fac[1]);
            const int num = EnteroDe(fac[2]);
            // An invoice can keep its mark after the ungrouping, for example when another of its
            // receipts belongs to a different group.
            const bool bloqueada = FacturaConRecibosCobrados(28, ano, ser, num) ||
                                   FacturaConRecibosAgrupados(28, ano, ser, num) ||
                                   FacturaConRecibosLiquidados(28, ano, ser, num);
            f.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ? AND %4 = ? AND %5 = ?")
                           .arg(f.Nombre, f.Col("BLOCK"), f.Col("ANO"), f.Col("SER"), f.Col("COD")),
                       {bloqueada ? QStringLiteral("*") : QString(), ano, ser, num});
        }
        tr.Confirmar();
    }
    r.Tabla->Refrescar();
    f.Tabla->Refrescar();
}

void ActualizarCobradoAlbaran(int Ano, const QString& Serie, int Albaran) {
    const TablaFichero a = AbrirTablaFichero(17);
    const TablaFichero r = AbrirTablaFichero(103);
    QVariantList fila;
    if (!a.Conexion->LeerPrimeraFila(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ?")
                                         .arg(a.Col("TOT"), a.Nombre, a.Col("ANO"), a.Col("SER"), a.Col("COD")),
                                     {Ano, Serie, Albaran}, fila))
        return;
    // Both amounts are rounded the same way, so that they can be compared with == further down.
    const double total = RedondearImporte(RealDe(fila.value(0)));
    QVariantList suma;
    r.Conexion->LeerPrimeraFila(
        QStringLiteral("SELECT SUM(%1) FROM %2 WHERE %3 = ? AND %4 = ? AND %5 = ? AND %6 AND %7")
            .arg(r.Col("IMPCOB"), r.Nombre, r.Col("ANO"), r.Col("SER"), r.Col("FAC"), Vacio(r.Col("TEXTO")),
                 Vacio(r.Col("BOR"))),
        {Ano, Serie, Albaran}, suma);
    const double cobrado = RedondearImporte(RealDe(suma.value(0)));
    // With TOT 100, receipts of 60 and 40 give IMPCOB 100 and the mark; 60 alone gives IMPCOB 60
    // and an empty COB. The test against 0 keeps a note with a zero total and nothing collected
    // from being marked.
    const QString marca = cobrado != 0 && cobrado == total ? QStringLiteral("*") : QString();
    a.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ? AND %5 = ? AND %6 = ?")
                   .arg(a.Nombre, a.Col("IMPCOB"), a.Col("COB"), a.Col("ANO"), a.Col("SER"), a.Col("COD")),
               {cobrado, marca, Ano, Serie, Albaran});
    a.Tabla->Refrescar();
}

void TotalCobradoDocumento(int Ano, const QString& Serie, int Codigo) { ActualizarCobradoAlbaran(Ano, Serie, Codigo); }

}  // namespace vkt
