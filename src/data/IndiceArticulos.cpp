#include "data/IndiceArticulos.h"

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <vector>

#include "app/Aplicacion.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/Dialecto.h"

namespace vkt {

namespace {

constexpr int kArticulos = 9, kReferencias = 27;
const char* const kColumnasArticulo[] = {"NOM", "BAR", "REF", "REF1", "REF2", "REF3", "REF4"};
const char* const kColumnasReferencia[] = {"REF1", "REF2", "REF3", "REF4"};

// The row that tells an index of trigram rows holds the words' ends too (a
// text no word gives: words hold no blank); an index without it was built
// before and is built anew.
const char* const kMarcaFinales = " 2";
constexpr int kArticuloMarca = -1;

// A name made of the table's letters and digits, for triggers and indexes.
QString NombreLimpio(const QString& tabla) {
    QString r;
    for (QChar c : tabla)
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('_'))
            r += c.toUpper();
    return r;
}

struct Indice {
    db::TConexion* Con = nullptr;
    QString Tabla, Articulos, Referencias;  // as the statements name them
    QString Base;                           // the stem of its trigger and index names
    db::TDialecto::IndiceTexto Texto;       // the engine's own text table, if any

    QString Disparador(int fichero) const { return QStringLiteral("TIX%1_%2").arg(Base).arg(fichero); }

    void Insertar(const QSet<QString>& trigramas, const QVariant& articulo, const QVariant& proveedor) const {
        const QString sql = QStringLiteral("INSERT INTO %1 (TRI, ART, PRO) VALUES (?, ?, ?)").arg(Tabla);
        for (const QString& t : trigramas) Con->Ejecutar(sql, {t, articulo, proveedor});
    }

    // Indexes the articles read by the two selects (all of them, or the one
    // of the bound code); Progreso is told every so many articles and stops
    // the work (Detenido) by answering true.
    void Indexar(const QString& condicion9, const QString& condicion27, const QVariantList& v,
                 const std::function<bool(int, int)>& Progreso = {}) const {
        QStringList c9{QStringLiteral("COD")}, c27{QStringLiteral("ART"), QStringLiteral("PRO")};
        for (const char* c : kColumnasArticulo) c9 << QString::fromLatin1(c);
        for (const char* c : kColumnasReferencia) c27 << QString::fromLatin1(c);
        const auto leer = [&](const QString& tabla, const QStringList& columnas, const QString& condicion) {
            return Con->LeerFilas(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")) +
                                      QStringLiteral(" FROM ") + tabla + condicion,
                                  v);
        };
        // The folded values of a row's searched columns, from position datos on.
        const auto plegados = [](const QVariantList& f, int datos) {
            QStringList r;
            for (int i = datos; i < f.size(); ++i)
                if (!f[i].isNull()) r << PlegarIndice(f[i].toString());
            return r;
        };
        if (!Texto.Tabla.isEmpty()) {
            // One row per article: its own words and those of every supplier
            // reference, each distinct word once.
            QHash<qint64, QStringList> referencias;
            for (const QVariantList& f : leer(Referencias, c27, condicion27))
                referencias[f[0].toLongLong()] << plegados(f, 2);
            const std::vector<QVariantList> articulos = leer(Articulos, c9, condicion9);
            int hechos = 0;
            for (const QVariantList& f : articulos) {
                Avisar(Progreso, hechos++, int(articulos.size()));
                QStringList palabras;
                for (const QString& t : plegados(f, 1) + referencias.value(f[0].toLongLong()))
                    palabras << t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
                palabras.removeDuplicates();
                Con->Ejecutar(Texto.Insertar, {f[0], Con->Dialecto().TextoIndice(palabras)});
            }
            if (Progreso && Progreso(int(articulos.size()), int(articulos.size()))) throw Detenido{};
            return;
        }
        const std::vector<QVariantList> articulos = leer(Articulos, c9, condicion9);
        const std::vector<QVariantList> referencias = leer(Referencias, c27, condicion27);
        const int total = int(articulos.size() + referencias.size());
        int hechos = 0;
        for (const QVariantList& f : articulos) {
            Avisar(Progreso, hechos++, total);
            const QString t = plegados(f, 1).join(QLatin1Char(' '));
            Insertar(TrigramasTexto(t) + FinalesTexto(t), f[0], 0);
        }
        for (const QVariantList& f : referencias) {
            Avisar(Progreso, hechos++, total);
            const QString t = plegados(f, 2).join(QLatin1Char(' '));
            Insertar(TrigramasTexto(t) + FinalesTexto(t), f[0], f[1]);
        }
        if (Progreso && Progreso(total, total)) throw Detenido{};
    }

    struct Detenido {};
    static void Avisar(const std::function<bool(int, int)>& Progreso, int hechos, int total) {
        if (Progreso && hechos % 500 == 0 && Progreso(hechos, total)) throw Detenido{};
    }

    int Disparadores() const {
        const QString sql = Con->Dialecto().SentenciaExisteDisparador();
        int n = 0;
        for (int f : {kArticulos, kReferencias}) {
            QVariantList fila;
            if (Con->LeerPrimeraFila(sql, {Disparador(f)}, fila) && EnteroDe(fila.value(0)) >= 1) ++n;
        }
        return n;
    }

    void BorrarDisparadores() const {
        for (int f : {kArticulos, kReferencias})
            for (const QString& s : Con->Dialecto().BorrarDisparador(Disparador(f))) {
                try {
                    Con->Ejecutar(s);
                } catch (const db::ErrorBD&) {
                    // it was not there
                }
            }
    }

    // False when Progreso stopped it: nothing of it is kept.
    bool Rehacer(const std::function<bool(int, int)>& Progreso = {}) const {
        BorrarDisparadores();
        const db::TDialecto& d = Con->Dialecto();
        if (!Con->ExisteTabla(Tabla)) {
            using T = db::TipoDato;
            Con->Ejecutar(d.CrearTabla(Tabla, {db::Columna("TRI", T::Texto, 3), db::Columna("ART", T::Entero),
                                               db::Columna("PRO", T::Entero)}));
        }
        // The table may come from the table check without them.
        for (const QString& s : {QStringLiteral("CREATE INDEX IX%1_T ON %2 (TRI, ART, PRO)").arg(Base, Tabla),
                                 QStringLiteral("CREATE INDEX IX%1_A ON %2 (ART)").arg(Base, Tabla)}) {
            try {
                Con->Ejecutar(s);
            } catch (const db::ErrorBD&) {
                // already there
            }
        }
        for (const QString& s : Texto.Crear) Con->Ejecutar(s);
        for (const QString& s : d.CrearDisparadorMarca(Disparador(kArticulos), Articulos, QStringLiteral("COD"), Tabla))
            Con->Ejecutar(s);
        for (const QString& s : d.CrearDisparadorMarca(Disparador(kReferencias), Referencias, QStringLiteral("ART"), Tabla))
            Con->Ejecutar(s);
        // From here on every write is marked; what is indexed now is what
        // the data holds, and later writes leave their mark.
        Con->IniciarTransaccion();
        try {
            Con->Ejecutar(QStringLiteral("DELETE FROM ") + Tabla);
            Indexar(QString(), QString(), {}, Progreso);
            if (Texto.Tabla.isEmpty())
                Insertar({QString::fromLatin1(kMarcaFinales)}, kArticuloMarca, kArticuloMarca);
            Con->Confirmar();
        } catch (const Detenido&) {
            Con->Deshacer();
            BorrarDisparadores();
            return false;
        } catch (...) {
            Con->Deshacer();
            // Without its triggers the index is built anew next time.
            BorrarDisparadores();
            throw;
        }
        return true;
    }

    bool PorRehacer() const {
        if (Disparadores() != 2 || !Con->ExisteTabla(Tabla)) return true;
        if (!Texto.Tabla.isEmpty()) return !Con->ExisteTabla(Texto.Tabla);
        QVariantList fila;
        return !Con->LeerPrimeraFila(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TRI = ? AND ART = ?").arg(Tabla),
                                     {QString::fromLatin1(kMarcaFinales), kArticuloMarca}, fila) ||
               EnteroDe(fila.value(0)) < 1;
    }

    void Renovar() const {
        const std::vector<QVariantList> marcados =
            Con->LeerFilas(QStringLiteral("SELECT DISTINCT ART FROM %1 WHERE TRI = ''").arg(Tabla));
        if (marcados.empty()) return;
        Con->IniciarTransaccion();
        try {
            const QString borrar = QStringLiteral("DELETE FROM %1 WHERE ART = ?").arg(Tabla);
            for (const QVariantList& m : marcados) {
                // The delete comes first: the article is read after it, so a
                // write that lands meanwhile leaves a mark it did not remove.
                Con->Ejecutar(borrar, {m.value(0)});
                if (!Texto.Tabla.isEmpty()) Con->Ejecutar(Texto.Borrar, {m.value(0)});
                Indexar(QStringLiteral(" WHERE COD = ?"), QStringLiteral(" WHERE ART = ?"), {m.value(0)});
            }
            Con->Confirmar();
        } catch (...) {
            Con->Deshacer();
            throw;
        }
    }
};

// The index of the company's connection; Con null when the engine keeps none.
Indice IndiceEmpresa() {
    Indice i;
    TAplicacion* app = ObtenerAplicacion();
    if (!app || app->AbrirFicheroAplicacion(kArticulos) || app->AbrirFicheroAplicacion(kReferencias)) return i;
    TablaFichero t;
    try {
        t = AbrirTablaFichero(kArticulos);
    } catch (const db::ErrorBD&) {
        return i;
    }
    if (!t.Conexion || t.Conexion->Dialecto().SentenciaExisteDisparador().isEmpty()) return i;
    i.Con = t.Conexion;
    i.Tabla = app->NombreTabla(kFicheroIndiceArticulos);
    i.Articulos = app->NombreTabla(kArticulos);
    i.Referencias = app->NombreTabla(kReferencias);
    i.Base = NombreLimpio(i.Tabla);
    i.Texto = i.Con->Dialecto().TablaIndiceTexto(i.Base);
    return i;
}

}  // namespace

QString PlegarIndice(const QString& Texto) {
    QString r;
    r.reserve(Texto.size());
    for (QChar c : Texto) {
        // Outside the basic plane every unit gives the same key: only the
        // exact test tells those characters apart.
        if (c.isSurrogate()) {
            r += QChar(0xFFFD);
            continue;
        }
        c = c.toCaseFolded();
        if (c.decompositionTag() == QChar::Canonical) {
            const QString d = c.decomposition();
            if (!d.isEmpty() && !d[0].isSurrogate()) c = d[0];
        }
        r += c.toUpper();
    }
    return r;
}

QSet<QString> TrigramasTexto(const QString& Plegado) {
    QSet<QString> r;
    for (const QString& p : Plegado.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        for (qsizetype i = 0; i + 3 <= p.size(); ++i) r.insert(p.mid(i, 3));
    return r;
}

QSet<QString> FinalesTexto(const QString& Plegado) {
    QSet<QString> r;
    for (const QString& p : Plegado.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (p.size() >= 2) r.insert(p.right(2));
        r.insert(p.right(1));
    }
    return r;
}

QString ActualizarIndiceArticulos(bool Rehacer) {
    const Indice i = IndiceEmpresa();
    if (!i.Con || i.Con->EnTransaccion()) return {};
    try {
        if (i.PorRehacer()) {
            if (!Rehacer || !i.Rehacer()) return {};
        } else {
            i.Renovar();
        }
    } catch (const db::ErrorBD&) {
        return {};  // the scan answers meanwhile
    }
    return i.Tabla;
}

bool IndiceArticulosPorRehacer() {
    const Indice i = IndiceEmpresa();
    if (!i.Con) return false;
    try {
        return i.PorRehacer();
    } catch (const db::ErrorBD&) {
        return false;
    }
}

CandidatosIndice CandidatosIndiceArticulos(const QString& Tabla, const QString& Codigo, const QStringList& Trigramas,
                                           const QStringList& Cortas, int Proveedor) {
    const Indice i = IndiceEmpresa();
    if (!i.Con) throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero de artículos"));
    const db::TDialecto& d = i.Con->Dialecto();
    CandidatosIndice c;
    const QString seleccion = d.CandidatosIndice(Tabla, i.Texto.Tabla, Trigramas, Cortas, Proveedor, c.Parametros);
    const db::TDialecto::UnionIndice u = d.UnirCandidatosIndice(!i.Texto.Tabla.isEmpty(), seleccion, Codigo);
    c.Union = u.Union;
    c.Condicion = u.Condicion;
    c.Orden = u.Orden;
    return c;
}

bool RehacerIndiceArticulos(const std::function<bool(int, int)>& Progreso) {
    const Indice i = IndiceEmpresa();
    if (!i.Con || i.Con->EnTransaccion()) return false;
    return i.Rehacer(Progreso);
}

}  // namespace vkt
