/*
 * Turns a text typed on a line into an article code. BuscarArticulosTexto builds one query from
 * the columns the company's tables really have and returns the matching codes. ArticuloDelTexto
 * runs it and settles the outcome: nothing found, a single match taken directly, or several loaded
 * into a memory table and offered in a list. CrearSeleccionArticulo makes that list, and the row
 * number LIN ties the choice back to the table. The caller keeps the table between calls, while
 * the list holds only a pointer to it.
 */
#include "masters/SeleccionArticulo.h"

#include <QHash>
#include <QSet>
#include <limits>
#include <QStringList>

#include "app/Aplicacion.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"

namespace vkt {

// Conditions and bound values grow side by side: the n-th question mark of the SQL takes the n-th
// entry of valores, so a new condition must add both in the same order.
std::vector<int> BuscarArticulosTexto(const QString& Texto, int Proveedor, bool SinKits) {
    std::vector<int> articulos;
    if (Texto.isEmpty()) return articulos;
    const TablaFichero t = AbrirTablaFichero(9);
    // An older company file may lack some of the reference columns; a text
    // longer than a column cannot be in it (and some engines refuse to
    // compare it).
    QHash<QString, int> columnas;
    // Maps each column name, in upper case so that the lookups below match whatever case the
    // engine reports, to its text width; 0 marks a column that is not text and has no width to
    // check.
    const auto leerColumnas = [](int fichero, QHash<QString, int>& r) {
        for (const db::DefColumna& c : AbrirTablaFichero(fichero).Conexion->Columnas(ObtenerAplicacion()->NombreTabla(fichero)))
            r.insert(c.Nombre.toUpper(), c.TipoDato == db::TipoDato::Texto ? c.Tamano : 0);
    };
    leerColumnas(9, columnas);
    const auto cabe = [&Texto](const QHash<QString, int>& cols, const char* c) {
        const auto i = cols.find(QString::fromLatin1(c));
        // With REF 20 wide and BAR 16, a text of 18 characters is compared with REF but not with
        // BAR.
        return i != cols.end() && (i.value() <= 0 || Texto.size() <= i.value());
    };
    // The typed text is only ever compared, as a bound value.
    QStringList condiciones;
    QVariantList valores;
    for (const char* c : {"REF", "REF1", "REF2", "REF3", "REF4", "BAR"})
        if (cabe(columnas, c)) {
            condiciones << t.Col(QString::fromLatin1(c)) + QStringLiteral(" = ?");
            valores << Texto;
        }
    bool numero = false;
    // The conversion drops leading zeros: "0012" looks for code 12, while the reference columns
    // are still compared with "0012" as typed.
    const qlonglong n = Texto.toLongLong(&numero);
    // A longer number (a barcode typed) is no article code: the code column
    // holds integers.
    if (numero && n != 0 && n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
        condiciones << t.Col(QStringLiteral("COD")) + QStringLiteral(" = ?");
        valores << n;
    }
    if (Proveedor != 0) {
        // The supplier's own references of the article, for that supplier only.
        const TablaFichero p = AbrirTablaFichero(27);
        QHash<QString, int> deProveedor;
        leerColumnas(27, deProveedor);
        QStringList refs;
        for (const char* c : {"REF1", "REF2", "REF3", "REF4"})
            if (cabe(deProveedor, c)) {
                refs << p.Col(QString::fromLatin1(c)) + QStringLiteral(" = ?");
                valores << Texto;
            }
        if (!refs.isEmpty()) condiciones << t.Col(QStringLiteral("COD")) + QStringLiteral(" IN (SELECT ") + p.Col(QStringLiteral("ART")) +
                           QStringLiteral(" FROM ") + p.Nombre + QStringLiteral(" WHERE ") + p.Col(QStringLiteral("PRO")) +
                           QStringLiteral(" = ? AND (") + refs.join(QStringLiteral(" OR ")) + QStringLiteral("))");
        // The supplier's question mark stands before those of its references, whose values are
        // already in the list. With six values from the article's columns and four from the
        // references, the supplier goes in at 10 - 4 = 6, just ahead of the four.
        if (!refs.isEmpty()) valores.insert(valores.size() - refs.size(), Proveedor);
    }
    // A text too long for the columns and not a usable number leaves no condition, and an empty
    // bracket would not be valid SQL.
    if (condiciones.isEmpty()) return articulos;
    // The brackets make the kit filter below apply to every alternative; without them AND would
    // bind to the last one only.
    QString donde = QLatin1Char('(') + condiciones.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    if (SinKits && columnas.contains(QStringLiteral("KIT")))
        donde += QStringLiteral(" AND (") + t.Col(QStringLiteral("KIT")) + QStringLiteral(" = '' OR ") +
                 t.Col(QStringLiteral("KIT")) + QStringLiteral(" IS NULL)");
    const QString sql = QStringLiteral("SELECT ") + t.Col(QStringLiteral("COD")) + QStringLiteral(" FROM ") +
                        t.Nombre + QStringLiteral(" WHERE ") + donde +
                        QStringLiteral(" ORDER BY ") + t.Col(QStringLiteral("COD"));
    for (const QVariantList& f : t.Filas(sql, valores)) articulos.push_back(EnteroDe(f.value(0)));
    return articulos;
}

int ArticuloDelTexto(const QString& Texto, TEntradaConsulta& Lista, std::unique_ptr<db::TTablaMemoria>& Tabla,
                     const QString& NombreTabla, bool& NoCodificado, bool& Elegido, int Proveedor, bool SinKits,
                     const QString& Especificacion) {
    // Both flags are cleared first, so a return of 0 with NoCodificado still false means that
    // matches existed but none was chosen.
    NoCodificado = Elegido = false;
    const std::vector<int> articulos = BuscarArticulosTexto(Texto, Proveedor, SinKits);
    if (articulos.empty()) {
        NoCodificado = true;
        return 0;
    }
    if (articulos.size() == 1) return articulos.front();
    // Built on the first ambiguous text only and reused afterwards. Lista keeps the raw pointer,
    // so the table must stay alive as long as the list may be opened.
    if (!Tabla) {
        Tabla = CrearTablaMemoria(QString(), Especificacion.isEmpty() ? QStringLiteral("I_LIN*,I_ART,S20_REF,S16_BAR,S50_NOM")
                                                                      : Especificacion);
        Tabla->SetNombre(NombreTabla);
        Tabla->CrearTabla();
        Lista.FicheroDataSet = Tabla.get();
    }
    db::TTablaMemoria& t = *Tabla;
    t.Vaciar();
    if (!t.Active()) t.Open();
    // Reads from the record of file 9 that LeerRegistro1 has just loaded in the loop below, so it
    // must not be called before that read succeeds.
    const auto texto = [](const char* campo) {
        QVariant v{QString()};
        LeerCampoFichero(9, QString::fromLatin1(campo), v);
        return v.toString().trimmed();
    };
    const bool conLote = t.IndiceCampo(QStringLiteral("SILOTE")) >= 0;
    int lin = 0;
    for (int art : articulos) {
        // An article that can no longer be read is left out without using up a line number, so LIN
        // stays 1, 2, 3 and so on.
        if (!LeerRegistro1(9, art)) continue;
        t.Append();
        t.SetValor("LIN", ++lin);
        t.SetValor("ART", art);
        t.SetValor("REF", texto("REF"));
        t.SetValor("BAR", texto("BAR"));
        t.SetValor("NOM", texto("NOM"));
        if (conLote) t.SetValor("SILOTE", texto("SILOTE"));
        t.Post();
    }
    // Clears the previous choice; otherwise closing the list without choosing could return the
    // line picked last time.
    Lista.SetValor(0);
    Lista.ClickenBoton();
    const int elegida = Lista.Valor().toInt();
    // The list gives a line number, not an article code. Locate also moves the table to that row,
    // which is where ART is read from afterwards.
    if (elegida == 0 || !t.Locate({QStringLiteral("LIN")}, {elegida})) return 0;
    Elegido = true;
    return t.Valor("ART").toInt();
}

TEntradaConsulta* CrearSeleccionArticulo(QWidget* Padre, const QString& Columnas) {
    auto* s = new TEntradaConsulta(Padre);
    s->setObjectName(QStringLiteral("SeleccionArticulo"));
    s->SetTitulo(QStringLiteral("Artículo"));
    // Must be the same field that ArticuloDelTexto fills and locates by, also when the caller
    // brings its own columns.
    s->CampoEntrada1 = QStringLiteral("LIN");
    s->CamposGrid = Columnas.isEmpty()
                        ? QStringLiteral("LIN(1),ART(80/Codigo),REF(150/Referencia),BAR(115/Cod. Barras),NOM(340/Descripcion)")
                        : Columnas;
    s->setVisible(false);
    return s;
}

}  // namespace vkt
