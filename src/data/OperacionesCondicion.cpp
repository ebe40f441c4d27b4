/*
 * Turns lists of names, values and conditions into parameterised SQL and runs it on the connection
 * of one data file. The public operations on a file start by resolving its number to a storage
 * kind and a table object, and a missing table object marks a file that has no SQL engine behind
 * it here. Names are checked against the table's columns and values become bound parameters before
 * a statement is sent, so a refused input leaves the data as it was. Inserts and server deletes
 * feed the upload queue only after their statement has succeeded. Desktop tables are refreshed
 * after each change.
 */
#include "data/OperacionesCondicion.h"

#include "data/ValoresCampo.h"

#include <QRegularExpression>
#include <optional>

#include "app/Aplicacion.h"
#include "data/AlmacenTemporal.h"
#include "data/Escritura.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/os/Regional.h"
#include "platform/ui/TextoMemo.h"

namespace vkt {

namespace {

const QString kSeparador = QString(QChar(0x00FF));
// Each limit is the highest count accepted: 200 field names pass and 201 raise ErrorBD.
constexpr int kMaxClaves = 10;
constexpr int kMaxCampos = 200;
constexpr int kMaxMemos = 10;
constexpr int kMaxClavesBorrado = 6;

TAplicacion& Aplicacion() { return AplicacionObligatoria(); }

// The slot of a file and its storage kind; ErrorBD when it cannot be opened.
struct FicheroAbierto {
    // Stays 0 for the work store, which has no slot, so it must not be used as an index before
    // Tabla is known to be set.
    int Slot = 0;
    int Motor = MfMemoria;
    // Borrowed from the application's lists, which keep ownership. Null for the work store and for
    // in-memory files, which is what callers test before they use the connection.
    db::TTablaBD* Tabla = nullptr;  // database kinds only
};

// The storage kind is asked for twice: first with slot 0, to recognise the work store without
// opening anything, and again with the real slot once the file is open. A database file never
// comes back without its table, so callers may read a null Tabla as "not a database file" and not
// as a failed open.
FicheroAbierto Abrir(TAplicacion& app, int numero) {
    FicheroAbierto f;
    // The storage kinds differ here: the work store has no slot, the other
    // kinds keep their table objects in lists of their own.
    if (app.EsParadox(numero, 0) == MfSqlIte) {
        f.Motor = MfSqlIte;
        return f;
    }
    // A non-zero result means failure; on success the call has filled in the slot.
    if (app.AbrirFicheroAplicacion(numero, f.Slot))
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(numero));
    f.Motor = app.EsParadox(numero, f.Slot);
    // The slot must be in range and must hold this very file before the lists are indexed. If not,
    // Tabla stays null and a database kind ends in the ErrorBD below.
    if (f.Slot >= 1 && f.Slot <= TAplicacion::MaxSlots && app.IndiceFic[f.Slot] == numero) {
        switch (f.Motor) {
        case MfParadox: f.Tabla = app.Ficheros[f.Slot].get(); break;
        case MfInterBase: f.Tabla = app.FicherosIB[f.Slot].get(); break;
        case MfSQLServer: f.Tabla = app.FicherosSQL[f.Slot].get(); break;
        default: break;
        }
    }
    // Only the kinds whose files are tables of a database need a table object.
    const bool baseDatos = f.Motor == MfParadox || f.Motor == MfInterBase || f.Motor == MfSQLServer;
    if (baseDatos && !f.Tabla) throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(numero));
    return f;
}

// Matches names without regard to case, so the caller's spelling never reaches the SQL: statements
// are built from the column's own Nombre. An unknown name raises ErrorBD.
const db::DefColumna& ColumnaDe(const db::TTablaBD& t, const QString& nombre, int numero) {
    for (const db::DefColumna& c : t.Columnas())
        if (c.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return c;
    throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene el campo %2").arg(numero).arg(nombre));
}

// A value text as the value of a column; nothing for a column of another type.
std::optional<QVariant> Convertir(const QString& texto, const db::DefColumna& c) {
    return ValorDeTexto(texto, c.TipoDato, c.Tamano, c.Nombre, false);
}

// Makes a column type without a text conversion an error instead of a silent null. Callers convert
// all their values before running the statement, so the throw comes while nothing has been
// written.
QVariant ConvertirEscribible(const QString& texto, const db::DefColumna& c) {
    const std::optional<QVariant> v = Convertir(texto, c);
    if (!v) throw db::ErrorBD(QStringLiteral("El campo %1 no se puede escribir con esta operación").arg(c.Nombre));
    return *v;
}

// Blank names are dropped before positions are counted, and values are paired with what remains:
// "A,,B" gives A and B, and B takes the value at index 1, not 2.
QStringList NombresComa(const QString& lista, int maximo) {
    QStringList r;
    for (const QString& n : DividirElementos(lista, QStringLiteral(","))) {
        const QString t = n.trimmed();
        if (!t.isEmpty()) r << t;
    }
    if (r.size() > maximo) throw db::ErrorBD(QStringLiteral("Se han dado más de %1 campos").arg(maximo));
    return r;
}

// The queue call takes exactly six key texts, so a shorter key is padded with empty texts and a
// longer one is cut. In this code tipo 1 goes with an insert and 2 with a delete.
void Encolar(TAplicacion& app, int tipo, int numero, const QStringList& textos) {
    if (numero >= 1000) return;
    QStringList t = textos.mid(0, 6);
    while (t.size() < 6) t << QString();
    app.SubirOperacionaWeb(tipo, numero, t[0], t[1], t[2], t[3], t[4], t[5]);
}

// The key columns of a database file, in key order.
std::vector<db::DefColumna> ColumnasClave(TAplicacion& app, const FicheroAbierto& f, int numero) {
    std::vector<db::DefColumna> r;
    // Key names are held as one text separated by ";". Empty parts are skipped, so a file without
    // a key gives an empty list, which the delete tests for.
    for (const QString& n : app.Claves[f.Slot].split(QLatin1Char(';'), Qt::SkipEmptyParts))
        r.push_back(ColumnaDe(*f.Tabla, n, numero));
    return r;
}

// A statement text the program composed: one statement, no comments, no
// text literals (values travel as parameters).
bool EsSentenciaPropia(const QString& sql) {
    // The test looks at single characters and not at SQL structure, so even a closing ";" is
    // enough for a refusal.
    if (sql.contains(QLatin1Char(';')) || sql.contains(QLatin1Char('\'')) || sql.contains(QLatin1String("--")) ||
        sql.contains(QLatin1String("/*")) || sql.contains(QLatin1String("*/")))
        return false;
    // Line breaks and tabs are allowed because statements are composed over several lines; other
    // control characters below 0x20 refuse the text.
    for (QChar c : sql)
        if (c.unicode() < 0x20 && c != QLatin1Char('\n') && c != QLatin1Char('\r') && c != QLatin1Char('\t'))
            return false;
    return true;
}

// A null key value becomes an empty text.
QString TextoClave(const QVariant& v) { return v.toString(); }

}  // namespace

SentenciaSQL ParteCondicion(const QString& Condiciones, const std::vector<db::DefColumna>& Columnas) {
    SentenciaSQL s;
    QStringList items;
    // Blank items go first, so that items.size() below counts real conditions; it decides whether
    // parentheses are needed.
    for (const QString& c : DividirElementos(Condiciones, kSeparador))
        if (!c.trimmed().isEmpty()) items << c;
    QStringList partes;
    for (const QString& item : items) {
        CondicionSQL c = TraducirCondicion(item, Columnas, QString());
        // AND binds tighter than OR. With the items "A=1 OR A=2" and "B=3", leaving out the
        // parentheses would join B only to the second half of the OR. A single condition has
        // nothing to be joined to and needs none.
        partes << ((c.TieneOr && items.size() > 1) ? QStringLiteral("(") + c.Sql + QLatin1Char(')') : c.Sql);
        // Parameters are added in the same order as the texts, because each "?" is matched by
        // position.
        s.Parametros << c.Parametros;
    }
    if (!partes.isEmpty()) s.Sql = QStringLiteral("WHERE ") + partes.join(QStringLiteral(" AND "));
    return s;
}

void BorrarRegistrosCondicion(int NumeroFichero, const QString& Condiciones) {
    TAplicacion& app = Aplicacion();
    const FicheroAbierto f = Abrir(app, NumeroFichero);
    // Must come before the test of Tabla: the work store has no table object either, and would
    // otherwise be taken for an in-memory file and skipped.
    if (f.Motor == MfSqlIte) {
        BorrarRegistrosCondicionSqlIte(NumeroFichero, Condiciones);
        return;
    }
    if (!f.Tabla) return;  // in-memory files are not changed
    db::TConexion& con = f.Tabla->Conexion();
    const db::TDialecto& d = con.Dialecto();
    // Conditions and key columns are resolved before either delete path starts, so a refused
    // condition or an unknown name stops the work with no row deleted.
    const SentenciaSQL cond = ParteCondicion(Condiciones, f.Tabla->Columnas());
    const std::vector<db::DefColumna> claves = ColumnasClave(app, f, NumeroFichero);
    QStringList nombresClave;
    for (const db::DefColumna& c : claves) nombresClave << d.Identificador(c.Nombre);
    const QString tabla = d.Identificador(f.Tabla->Tabla());
    // An empty text here means no WHERE at all, so the statement covers the whole table.
    const QString donde = cond.Sql.isEmpty() ? QString() : QStringLiteral("\n") + cond.Sql;

    // The storage kinds differ here: desktop tables delete record by record.
    if (f.Motor == MfParadox) {
        // Record by record, so that each delete has the effects of a single one.
        if (claves.empty() || int(claves.size()) > kMaxClavesBorrado)
            throw db::ErrorBD(QStringLiteral("El fichero %1 no se puede borrar por condición: tiene %2 campos clave")
                                  .arg(NumeroFichero).arg(claves.size()));
        // The keys are collected before the first delete.
        const std::vector<QVariantList> filas =
            con.LeerFilas(QStringLiteral("SELECT ") + nombresClave.join(QStringLiteral(", ")) +
                              QStringLiteral(" FROM ") + tabla + donde,
                          cond.Parametros);
        // Each row holds the key values in key order, as selected above, and that is the key
        // BorrarRegistro gets.
        for (const QVariantList& fila : filas) BorrarRegistro(NumeroFichero, fila);
        f.Tabla->Refrescar();
        return;
    }

    // Server kinds: one statement; the deleted keys of company files are
    // queued like single deletes.
    const bool encolar = NumeroFichero < 1000 && !claves.empty();
    // Declared outside the block so that the keys outlive the transaction; the queue is fed from
    // them once it is committed.
    std::vector<QVariantList> filas;
    {
        // Reading the keys and deleting the rows share one unit of work. The keys have to be read
        // first, since the rows are gone afterwards. If either statement throws, control leaves
        // before Confirmar and the queue loop is not reached.
        db::UnidadTrabajo tr(con);
        if (encolar)
            filas = con.LeerFilas(QStringLiteral("SELECT ") + nombresClave.mid(0, 6).join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM ") + tabla + donde,
                                  cond.Parametros);
        // Uses the same condition text and parameters as the SELECT, so the queued keys are chosen
        // by the same rule as the deleted rows.
        con.Ejecutar(QStringLiteral("DELETE FROM ") + tabla + donde, cond.Parametros);
        tr.Confirmar();
    }
    // Does nothing when the keys were not read, that is for files from 1000 up or without a key.
    for (const QVariantList& fila : filas) {
        QStringList textos;
        for (const QVariant& v : fila) textos << TextoClave(v);
        Encolar(app, 2, NumeroFichero, textos);
    }
}

void ModificarRegistrosCondicion(int NumeroFichero, const QString& Campos, const QString& Valores,
                                 const QString& Condiciones) {
    TAplicacion& app = Aplicacion();
    const FicheroAbierto f = Abrir(app, NumeroFichero);
    if (!f.Tabla) return;  // in-memory and temporary files are not changed
    const QStringList nombres = NombresComa(Campos, kMaxCampos);
    // Without this check the statement would have an empty SET list.
    if (nombres.isEmpty()) throw db::ErrorBD(QStringLiteral("No se ha dado ningún campo que modificar"));
    db::TConexion& con = f.Tabla->Conexion();
    const db::TDialecto& d = con.Dialecto();
    QStringList asignaciones;
    QVariantList parametros;
    for (int i = 0; i < nombres.size(); ++i) {
        const db::DefColumna& c = ColumnaDe(*f.Tabla, nombres[i], NumeroFichero);
        asignaciones << d.Identificador(c.Nombre) + QStringLiteral("=?");
        // The i-th name takes the i-th value, converted by the type of its column.
        parametros << ConvertirEscribible(ExtraerElemento(Valores, kSeparador, i), c);
    }
    const SentenciaSQL cond = ParteCondicion(Condiciones, f.Tabla->Columnas());
    QString sql = QStringLiteral("UPDATE ") + d.Identificador(f.Tabla->Tabla()) + QStringLiteral("\nSET ") +
                  asignaciones.join(QLatin1Char(','));
    if (!cond.Sql.isEmpty()) sql += QStringLiteral("\n") + cond.Sql;
    // The condition parameters go last because their marks do. Setting A to 1 and B to 2 where C
    // is 3 gives "SET A=?,B=?" and "WHERE C=?" with the parameters 1, 2, 3; another order would
    // write the condition value into a field.
    parametros << cond.Parametros;
    con.Ejecutar(sql, parametros);
    // The storage kinds differ here: desktop tables are refreshed after a change.
    if (f.Motor == MfParadox) f.Tabla->Refrescar();
}

void InsertarRegistroMemo(int NumeroFichero, const QString& Clave, const QString& Campos, const QString& Valores,
                          const QString& CamposMemo, const QString& ValoresMemo) {
    // The names are parsed here only to know how many values to take out; the list form receives
    // the original text and parses it again. Too many names are therefore refused before the file
    // is opened.
    const int memos = int(NombresComa(CamposMemo, kMaxMemos).size());
    QStringList valores, textos;
    const int campos = int(NombresComa(Campos, kMaxCampos).size());
    for (int i = 0; i < campos; ++i) valores << ExtraerElemento(Valores, kSeparador, i);
    // A single memo is not split, so "aÿb" is stored whole; for two memo fields the same text
    // gives "a" and "b".
    for (int i = 0; i < memos; ++i) textos << (memos == 1 ? ValoresMemo : ExtraerElemento(ValoresMemo, kSeparador, i));
    InsertarRegistroMemoLista(NumeroFichero, DividirElementos(Clave, kSeparador), Campos, valores, CamposMemo, textos);
}

void InsertarRegistroMemoLista(int NumeroFichero, const QStringList& claves, const QString& Campos,
                               const QStringList& Valores, const QString& CamposMemo, const QStringList& ValoresMemo) {
    TAplicacion& app = Aplicacion();
    const FicheroAbierto f = Abrir(app, NumeroFichero);
    if (!f.Tabla) return;  // in-memory and temporary files are not served
    const std::vector<db::DefColumna>& columnas = f.Tabla->Columnas();
    db::TConexion& con = f.Tabla->Conexion();
    const db::TDialecto& d = con.Dialecto();

    // Everything is converted before the statement is sent.
    if (claves.size() > kMaxClaves || claves.size() > int(columnas.size()))
        throw db::ErrorBD(QStringLiteral("Se han dado %1 valores de clave").arg(claves.size()));
    // Names and parameters grow together in the three loops below, for keys, fields and memos.
    // Whoever adds to one must add to the other, or values shift to the wrong columns.
    QStringList nombres;
    QVariantList parametros;
    QStringList textosClave;
    for (int i = 0; i < claves.size(); ++i) {
        // Key values go by position to the first columns of the table, not through the file's list
        // of key names.
        const db::DefColumna& c = columnas[size_t(i)];
        const QVariant v = ConvertirEscribible(claves[i], c);
        nombres << d.Identificador(c.Nombre);
        parametros << v;
        // Taken from the converted value, so the queue gets the key as it was bound and not as it
        // was typed.
        textosClave << TextoClave(v);
    }
    const QStringList campos = NombresComa(Campos, kMaxCampos);
    for (int i = 0; i < campos.size(); ++i) {
        const db::DefColumna& c = ColumnaDe(*f.Tabla, campos[i], NumeroFichero);
        nombres << d.Identificador(c.Nombre);
        // A list shorter than the names gives an empty text here instead of failing; an integer
        // field then gets 0.
        parametros << ConvertirEscribible(Valores.value(i), c);
    }
    const QStringList memos = NombresComa(CamposMemo, kMaxMemos);
    for (int i = 0; i < memos.size(); ++i) {
        const db::DefColumna& c = ColumnaDe(*f.Tabla, memos[i], NumeroFichero);
        const QString texto = ValoresMemo.value(i);
        nombres << d.Identificador(c.Nombre);
        // Memos skip ConvertirEscribible, which refuses memo columns, and are bound as the plain
        // text of the memo.
        parametros << ui::TextoPlanoMemo(texto);
    }
    if (nombres.isEmpty()) throw db::ErrorBD(QStringLiteral("No se ha dado ningún valor que insertar"));
    QStringList marcas;
    // One mark for each name: two keys, one field and one memo give "?,?,?,?".
    for (int i = 0; i < nombres.size(); ++i) marcas << QStringLiteral("?");
    con.Ejecutar(QStringLiteral("INSERT INTO ") + d.Identificador(f.Tabla->Tabla()) + QStringLiteral("\n(") +
                     nombres.join(QLatin1Char(',')) + QStringLiteral(")\nVALUES (") + marcas.join(QLatin1Char(',')) +
                     QLatin1Char(')'),
                 parametros);
    // The storage kinds differ here: desktop tables are refreshed after a change.
    if (f.Motor == MfParadox) f.Tabla->Refrescar();
    // Reached only when the insert did not throw, so a duplicate key leaves nothing in the queue.
    Encolar(app, 1, NumeroFichero, textosClave);
}

void InsertarRegistroCampos(int NumeroFichero, const QString& Clave, const QString& Campos, const QString& Valores) {
    // Empty memo lists count as zero memo fields, so the insert carries only keys and fields.
    InsertarRegistroMemo(NumeroFichero, Clave, Campos, Valores, QString(), QString());
}

std::unique_ptr<db::TDataSet> AbrirConsultaSentencia(int NumeroFichero, const QStringList& Lineas, int Opciones,
                                                     const QVariantList& Parametros) {
    TAplicacion& app = Aplicacion();
    const FicheroAbierto f = Abrir(app, NumeroFichero);
    if (!f.Tabla) return nullptr;
    const QString sql = Lineas.join(QLatin1Char('\n'));
    // Tested on the joined text, where a line break counts as the space after SELECT; the word may
    // stand alone on the first line.
    static const QRegularExpression reSelect(QStringLiteral("^\\s*SELECT\\s"),
                                             QRegularExpression::CaseInsensitiveOption);
    if (!EsSentenciaPropia(sql) || !reSelect.match(sql).hasMatch())
        throw db::ErrorBD(QStringLiteral("Consulta no admitida en el fichero %1").arg(NumeroFichero));
    std::unique_ptr<db::TConsulta> q = f.Tabla->Conexion().Consulta(sql, Parametros);
    // The storage kinds differ here: only InterBase fetches every row at once when asked.
    if (f.Motor == MfInterBase && (Opciones & ocCargarTodo)) q->RecordCount();
    q->First();
    return q;
}

int EjecutarSentenciaFicheroComprobada(int NumeroFichero, const QString& Sentencia, const QVariantList& Parametros) {
    TAplicacion& app = Aplicacion();
    const FicheroAbierto f = Abrir(app, NumeroFichero);
    // A file without a table is an error here, unlike in the other operations, because a returned
    // 0 would read as "ran and changed no row".
    if (!f.Tabla) throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(NumeroFichero));
    const qsizetype p = Sentencia.indexOf(QLatin1String("**"));
    // The statement acts on the file's own table.
    static const QRegularExpression reInicio(QStringLiteral("^\\s*(UPDATE|DELETE\\s+FROM|INSERT\\s+INTO)\\s+$"),
                                             QRegularExpression::CaseInsensitiveOption);
    // What stands before the first "**" must be the opening verb and nothing else. "UPDATE ** SET
    // A=?" leaves "UPDATE " and passes; "UPDATE X SET A=**" leaves more than the verb and is
    // refused.
    if (p < 0 || !EsSentenciaPropia(Sentencia) || !reInicio.match(Sentencia.left(p)).hasMatch())
        throw db::ErrorBD(QStringLiteral("Sentencia no admitida en el fichero %1").arg(NumeroFichero));
    db::TConexion& con = f.Tabla->Conexion();
    QString sql = Sentencia;
    // Replaces just the two characters at p. The rules were tested on the caller's text, before
    // the table name goes in.
    sql.replace(p, 2, con.Dialecto().Identificador(f.Tabla->Tabla()));
    const int filas = con.Ejecutar(sql, Parametros);
    // The storage kinds differ here: desktop tables are refreshed after a change.
    if (f.Motor == MfParadox) f.Tabla->Refrescar();
    return filas;
}

bool EjecutarSentenciaFichero(int NumeroFichero, const QString& Sentencia, const QVariantList& Parametros) {
    try {
        (void)EjecutarSentenciaFicheroComprobada(NumeroFichero, Sentencia, Parametros);
        return true;
    } catch (const std::exception&) {
        // The reason is lost here; a caller that must tell a lock from a refusal needs the checked
        // form.
        return false;
    }
}

int ContarFicherosCatalogo(int Tipo) {
    if (Tipo < 0 || Tipo > 3) return 0;
    TAplicacion& app = Aplicacion();
    const QString marca = QStringLiteral("*");
    // Counts one catalogue; a missing or closed one adds 0.
    auto contar = [&](db::TTablaMemoria* catalogo, bool comun) {
        if (!catalogo || !catalogo->Active()) return 0;
        // Walks a cursor of its own, so the position of the shared catalogue does not move. Filter
        // and range are lifted on it so that every row is seen.
        std::unique_ptr<db::TTablaMemoria> c = catalogo->ClonarCursor();
        c->SetFiltrado(false);
        c->CancelRange();
        int n = 0;
        for (c->First(); !c->Eof(); c->Next()) {
            const bool temporal = c->Texto(QStringLiteral("TEM")) == marca;
            // The common catalogue is not asked for ORVANE, so its rows all count as not of the
            // variant. In the other one, a row marked in both TEM and ORVANE counts for kinds 0
            // and 1 only.
            const bool variante = !comun && c->Texto(QStringLiteral("ORVANE")) == marca;
            switch (Tipo) {
            case 0: ++n; break;
            case 1: n += temporal; break;
            case 2: n += !variante; break;
            case 3: n += temporal && !variante; break;
            }
        }
        return n;
    };
    int total = contar(app.CDSFicheros.get(), false);
    if (app.HayVKTComun) total += contar(app.CDSFicherosVKT.get(), true);
    return total;
}

}  // namespace vkt
