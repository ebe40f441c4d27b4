/*
 * Turns sheet rows into article records in two passes, with a work table between them.
 * LeerFilasImportacion fills the table and, through EmparejadorArticulos, notes in EXISTE and COD
 * which article a row belongs to. It leaves IMPORT empty, so the rows to import have to be marked
 * before ImportarProductos runs. That second pass writes the article's fields, the supplier's
 * cost, the tariff and, after an eco-tax change, the six retail prices, in that order, because the
 * price steps read back what was stored before them.
 */
#include "rules/ImportacionArticulos.h"

#include <QRegularExpression>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <memory>

#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/office/LibroLectura.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosIVA.h"

namespace vkt {

// The base message carries both texts, while the two members keep them apart for the list of
// refusals. Being an ErrorBD, it can still be put to EsBloqueoDeOtro and EsEsperaAgotada.
ErrorImportacion::ErrorImportacion(const QString& Linea1, const QString& Motor)
    : db::ErrorBD(Linea1 + QStringLiteral("\n") + Motor), Linea1(Linea1), Motor(Motor) {}

namespace {
constexpr int kArticulos = 9;
constexpr int kProveedoresArticulo = 27;
// Tries of a row whose article another workstation is changing.
constexpr int kIntentosFila = 3;
QString K(const char* base, int k) { return QString::fromLatin1(base) + QString::number(k); }
double R4(double x) { return Redondear(4, x); }

// The eco-tax of gross price g: its percentage when not 0, else the fixed amount.
double Ecotasa(double g, double PorEco, double ImpEco) { return PorEco != 0 ? R4(PorEco / 100 * g) : ImpEco; }

// Decides only whether the eco-tax takes part in the price sums; the import stores PORECO and
// IMPECO whenever SiEcotasa is set, whatever the type.
bool EcotasaEnPrecios() { return ParametrosActual().SiEcotasa && ParametrosActual().TipoEcotasa == 2; }

// The field of Campos the engine's message names (as a whole word, in any
// case; the statement quoted after it is not read); empty when it names none.
QString CampoNombrado(const QString& MensajeMotor, const QStringList& Campos) {
    const QString Mensaje = MensajeMotor.section(QStringLiteral("Sentencia:"), 0, 0);
    // The order of Campos decides, not the order of the words in the message. Asking for whole
    // words keeps BAR from being found inside BARRAS.
    for (const QString& c : Campos) {
        const QRegularExpression palabra(QStringLiteral("(^|[^A-Za-z0-9_])") + QRegularExpression::escape(c) +
                                             QStringLiteral("($|[^A-Za-z0-9_])"),
                                         QRegularExpression::CaseInsensitiveOption);
        if (palabra.match(Mensaje).hasMatch()) return c;
    }
    return QString();
}

// The lines of a text without the empty ones at its end.
QString SinLineasFinales(QString t) {
    while (t.endsWith('\n') || t.endsWith('\r') || t.endsWith(' ') || t.endsWith('\t')) t.chop(1);
    return t;
}
}  // namespace

// ---- matching ----

EmparejadorArticulos::EmparejadorArticulos(CampoChequeo Campo) : campo_(Campo) {
    const char* campo = Campo == ChReferencia ? "REF" : Campo == ChBarras ? "BAR" : "NOM";
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(kArticulos, "COD", QStringLiteral("COD,DECBRU,DECPVP,%1").arg(campo), QString());
    // A query that does not open leaves the list empty; Buscar then finds nothing and every row is
    // taken as a new article.
    if (q)
        for (; !q->Eof(); q->Next())
            articulos_.push_back({Clave(q->Texto(campo)), q->Entero("COD"), q->Entero("DECBRU"), q->Entero("DECPVP")});
    // Stable: among equal values the first by code comes first.
    std::stable_sort(articulos_.begin(), articulos_.end(),
                     [](const Articulo& a, const Articulo& b) { return a.Clave < b.Clave; });
}

// The list is built and searched with this one key. The walk in Buscar relies on both sides having
// the same form, so a change here must keep serving both.
QString EmparejadorArticulos::Clave(const QString& Valor) const {
    return campo_ == ChDescripcion ? Valor.trimmed().toUpper() : Valor.trimmed();
}

// pos_ stands one past the article looked at last, so a sheet sorted by the same key is matched in
// a single pass over the list. An unsorted sheet still matches, at the price of more restarts.
bool EmparejadorArticulos::Buscar(const QString& Valor, int& Codigo, int& DecBru, int& DecPvp) {
    const QString v = Clave(Valor);
    if (v.isEmpty()) return false;
    // The value lies before the article looked at last, and the walk only goes forward, so it
    // starts again from the top.
    if (pos_ > 0 && pos_ <= articulos_.size() && articulos_[pos_ - 1].Clave > v) pos_ = 0;
    // The same value again on the next row: with keys A, B, B, C the first B leaves pos_ at 2, and
    // without this step the second B would get the other article.
    if (pos_ > 0 && pos_ - 1 < articulos_.size() && articulos_[pos_ - 1].Clave == v) --pos_;
    while (pos_ < articulos_.size() && articulos_[pos_].Clave < v) ++pos_;
    if (pos_ >= articulos_.size()) return false;
    // Moves on even when the key turns out to be a different one; the next call compares against
    // this article to choose where to start.
    const Articulo& a = articulos_[pos_++];
    if (a.Clave != v) return false;
    Codigo = a.Codigo, DecBru = a.DecBru, DecPvp = a.DecPvp;
    return true;
}

// ---- reading ----

int LeerFilasImportacion(const office::TLibroLectura& Libro, int Primera, int Ultima, const ColumnasImportacion& C,
                         CampoChequeo Campo, db::TTablaMemoria& Tabla, const std::function<bool(int)>& Cancelado) {
    Tabla.Vaciar();
    // Built once before the first row, so the whole sheet is matched against the articles as they
    // were at that moment.
    std::unique_ptr<EmparejadorArticulos> emparejador;
    if (Campo != ChNinguno) emparejador = std::make_unique<EmparejadorArticulos>(Campo);
    const RParametrosActual& par = ParametrosActual();
    // The cut counts leading spaces, since the trim comes after it: two spaces and "AB" cut at 3
    // give "A". A cut of 0 keeps the whole text.
    const auto texto = [&](int fila, int col, int corte) {
        if (col <= 0) return QString();
        const QString t = Libro.Celda(fila, col);
        return (corte > 0 ? t.left(corte) : t).trimmed();
    };
    // Numbers as the workbook gives them ("."), or typed with the decimal mark.
    const auto numero = [&](int fila, int col) {
        // A column not assigned and a cell that is not a number both give 0, which
        // PreciosTarifaImportada takes as no price.
        double v = 0;
        return col > 0 && LeerReal(Libro.Celda(fila, col).trimmed(), v) ? v : 0.0;
    };
    int lin = 0;
    for (int f = Primera; f <= Ultima; ++f) {
        if (Cancelado && Cancelado(f)) break;
        const QString ref = texto(f, C.Referencia, 30), nom = texto(f, C.Descripcion, 80),
                      bar = texto(f, C.Barras, 30), uni = texto(f, C.Unidad, 20), obs = texto(f, C.Observaciones, 0),
                      ext = SinLineasFinales(texto(f, C.Extensa, 0));
        // Buscar writes these only when it finds an article. Decimals left at 0, or stored as 0 in
        // the article, are replaced by the default ones in the row below.
        int cod = 0, decbru = 0, decpvp = 0;
        bool existe = false;
        if (emparejador)
            existe = emparejador->Buscar(Campo == ChReferencia ? ref : Campo == ChBarras ? bar : nom, cod, decbru, decpvp);
        // The values follow the field order of kEspecificacionImportacion, so a field added there
        // needs its value at the same place here. The second one, IMPORT, starts empty.
        Tabla.AnadirFila({++lin, QString(), existe ? QStringLiteral("*") : QString(), existe ? cod : 0, nom, bar, ref,
                          numero(f, C.Venta), numero(f, C.Coste), numero(f, C.PorEco), numero(f, C.FijoEco), uni, obs,
                          ext, decbru ? decbru : par.DecimalesBrutoDefecto, decpvp ? decpvp : par.DecimalesPVPDefecto});
    }
    return lin;
}

// ---- prices ----

void PreciosTarifaImportada(int TipoTarifa, double Precio, double PorIVA, bool ConEcotasa, double PorEco,
                            double ImpEco, int DecBru, int DecPvp, double& Pre, double& Pvp) {
    Pre = Pvp = 0;
    // Without this exit a fixed eco-tax alone would make a price: 2 at 21 % VAT would give a
    // retail price of 2.42 for a row that has none.
    if (Precio == 0) return;
    double g = 0, p = 0;
    // From gross to retail the eco-tax goes on before the VAT: 100 with a fixed 2 at 21 % gives
    // 102 * 1.21 = 123.42.
    if (TipoTarifa == 1) {
        g = Precio;
        p = g + (ConEcotasa ? Ecotasa(g, PorEco, ImpEco) : 0);
        if (PorIVA != 0) p = R4((PorIVA / 100 + 1) * p);
    } else {
        p = Precio;
        // The way back takes the VAT off first and then the eco-tax: 123.42 / 1.21 = 102, less the
        // fixed 2, gives 100.
        g = PorIVA != 0 ? R4(p / (PorIVA / 100 + 1)) : p;
        if (ConEcotasa) g = R4(g - (PorEco != 0 ? R4(g * PorEco / 100) : ImpEco));
    }
    // The tariff's own decimals are applied only at the end, so that coarse rounding of one price
    // does not carry into the other.
    Pre = Redondear(DecBru, g);
    Pvp = Redondear(DecPvp, p);
}

void IVAVigenteTipo(db::TDataSet& ConsultaIvas, int TipoIVA, int Hoy, double& PorIVA, double& PorRecargo) {
    TipoIVAVigente(ConsultaIvas, TipoIVA, Hoy, PorIVA, PorRecargo);
}

namespace {
struct ArticuloPrecio {
    int Iva = 0, DecPvp = 0;
    double PorEco = 0, ImpEco = 0;
    std::vector<double> Pre;
};
bool LeerArticuloPrecio(const TablaFichero& t, int Codigo, ArticuloPrecio& a) {
    // The results are read by position: four fixed columns, then PRE1 to PRE6 at 4 to 9. The order
    // here and the reads below must change together.
    QStringList cols{t.Col("IVA"), t.Col("DECPVP"), t.Col("PORECO"), t.Col("IMPECO")};
    for (int n = 1; n <= 6; ++n) cols << t.Col(K("PRE", n));
    const auto filas = t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(cols.join(", "), t.Nombre, t.Col("COD")),
                               {Codigo});
    // No such article: `a` is left as it came and the callers write no prices.
    if (filas.empty()) return false;
    const QVariantList& f = filas[0];
    a.Iva = EnteroDe(f[0]);
    a.DecPvp = EnteroDe(f[1]);
    a.PorEco = RealDe(f[2]);
    a.ImpEco = RealDe(f[3]);
    a.Pre.clear();
    for (int n = 0; n < 6; ++n) a.Pre.push_back(RealDe(f[4 + n]));
    return true;
}
}  // namespace

void RecalcularPVPArticulo(int Codigo, db::TDataSet& ConsultaIvas, int Hoy) {
    const TablaFichero t = AbrirTablaFichero(kArticulos);
    ArticuloPrecio a;
    if (!LeerArticuloPrecio(t, Codigo, a)) return;
    const int dec = a.DecPvp ? a.DecPvp : ParametrosActual().DecimalesPVPDefecto;
    double v = 0, rec = 0;
    IVAVigenteTipo(ConsultaIvas, a.Iva, Hoy, v, rec);
    const bool eco = EcotasaEnPrecios();
    QStringList sets;
    QVariantList valores;
    for (int n = 1; n <= 6; ++n) {
        const double g = a.Pre[size_t(n - 1)];
        double p = 0;
        // A tariff without a gross price gets a retail price of 0, not the eco-tax on its own.
        // Otherwise 10 with a fixed 1 at 21 % gives 11 * 1.21 = 13.31.
        if (g != 0) {
            p = g + (eco ? Ecotasa(g, a.PorEco, a.ImpEco) : 0);
            if (v != 0) p = RedondearImporte((v / 100 + 1) * p);
        }
        sets << t.Col(K("PVP", n)) + " = ?";
        valores << Redondear(dec, p);
    }
    // The code comes last because its placeholder, in the WHERE, follows the six prices.
    valores << Codigo;
    t.Ejecutar(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?").arg(t.Nombre, sets.join(", "), t.Col("COD")), valores);
}

// ---- import ----

ResultadoImportacion ImportarProductos(db::TTablaMemoria& Tabla, const DatosImportacion& D, const std::function<void(const QString&)>& Progreso) {
    // The VAT periods are held in memory for the whole run, so every row is priced from one
    // reading of them.
    std::unique_ptr<db::TTablaMemoria> ivas;
    {
        QStringList campos;
        for (int k = 1; k <= 3; ++k) campos << K("FINI", k) << K("FFIN", k) << K("IVA", k) << K("REC", k);
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(4, "COD", campos.join(','), QString());
        if (q) ivas = AbrirConsultaMemoria(*q, "COD", QString(), QString());
    }
    // The line numbers are gathered before any work because rows are deleted from the table as
    // they are done. Sorting them gives the order of LIN, whatever order the cursor walks in.
    std::vector<int> lineas;
    {
        auto c = Tabla.ClonarCursor();
        for (c->First(); !c->Eof(); c->Next())
            if (c->Texto("IMPORT") == "*") lineas.push_back(c->Entero("LIN"));
        std::sort(lineas.begin(), lineas.end());
    }
    const ColumnasImportacion& C = D.Columnas;
    const RParametrosActual& par = ParametrosActual();
    const TablaFichero art = AbrirTablaFichero(kArticulos);
    // One row: what it wrote.
    enum class Fila { Escrita, SinEscritura, Pendiente };
    // Writes one row inside the unit of work its caller has opened and reports what came of it; an
    // engine error leaves as ErrorImportacion. Pendiente is returned before the first write.
    const auto importar = [&](db::TDataSet& fila, int lin) {
        bool escrita = false;
        const QString nom = fila.Texto("NOM"), ref = fila.Texto("REF"), bar = fila.Texto("BAR");
        const bool existe = fila.Texto("EXISTE") == "*";
        int cod = existe ? fila.Entero("COD") : 0;
        // Set while the supplier's cost is written, for the refusal's words.
        bool coste = false;
        // Declared outside the try so that the handler can look for these field names in the
        // engine's message.
        QStringList campos;
        try {
            bool ecoEscrita = false;
            if (D.Tipo == 1) {
                QStringList valores;
                // Keeps names and values in step, as they are matched by position when written.
                const auto poner = [&](const char* c, const QString& v) {
                    campos << c;
                    valores << v;
                };
                if (C.Descripcion) poner("NOM", nom);
                if (C.Referencia) poner("REF", ref);
                // A 0 here means not chosen and leaves the article's value alone. The subfamily is
                // written only together with its family.
                if (D.Familia) {
                    poner("FAM", QString::number(D.Familia));
                    if (D.Subfamilia) poner("SUBFAM", QString::number(D.Subfamilia));
                }
                if (D.Marca) poner("MAR", QString::number(D.Marca));
                if (C.Barras) poner("BAR", bar);
                if (D.TipoIVA) poner("IVA", QString::number(D.TipoIVA));
                if (C.Unidad) poner("UNIMED", fila.Texto("UNIMED"));
                // Seventeen significant digits are enough for a double to be read back as exactly
                // the same number.
                if (par.SiEcotasa && C.PorEco) poner("PORECO", QString::number(fila.Real("PORECO"), 'g', 17));
                if (par.SiEcotasa && C.FijoEco) poner("IMPECO", QString::number(fila.Real("FIJECO"), 'g', 17));
                ecoEscrita = par.SiEcotasa && (C.PorEco || C.FijoEco);
                // With nothing to store for the row, no article is created either.
                if (!campos.isEmpty() || C.Extensa || (D.Proveedor && C.Coste)) {
                    if (!existe) {
                        // A new article needs its name.
                        if (nom.isEmpty()) return Fila::Pendiente;
                        // A new code: one another workstation took meanwhile
                        // is its article, never written over.
                        cod = InsertarRegistroNumerado(kArticulos, {}, [] {
                            QVariant siguiente;
                            SiguienteCodigo(kArticulos, QString(), siguiente);
                            return siguiente.toInt();
                        });
                    }
                    escrita = true;
                    // The values travel as a list: a name holding "ÿ" is stored whole.
                    if (!campos.isEmpty())
                        ModificarRegistroComprobado(kArticulos, {QString::number(cod)}, campos.join(','), valores);
                    if (C.Extensa) ModificarCampoMemo(kArticulos, QString::number(cod), "DESEXT", fila.Texto("DESEXT"));
                    if (D.Proveedor && C.Coste) {
                        const QStringList clave = {QString::number(cod), QString::number(D.Proveedor)};
                        coste = true;
                        InsertarRegistroComprobado(kProveedoresArticulo, clave);
                        ModificarRegistroComprobado(kProveedoresArticulo, clave, "PRE",
                                                    {QString::number(fila.Real("COS"), 'g', 17)});
                        coste = false;
                    }
                }
            }
            // For a tariff-only run a row without a matched article arrives with code 0: it writes
            // nothing, comes back as SinEscritura and leaves the table uncounted.
            if (cod != 0 && C.Venta && D.NumeroTarifa >= 1 && D.NumeroTarifa <= 6) {
                ArticuloPrecio a;
                // Read only now, so that a VAT type or eco-tax written for this row a moment ago
                // already counts in its prices.
                if (LeerArticuloPrecio(art, cod, a)) {
                    double v = 0, rec = 0;
                    if (ivas) IVAVigenteTipo(*ivas, a.Iva, D.Hoy, v, rec);
                    double pre = 0, pvp = 0;
                    PreciosTarifaImportada(D.TipoTarifa, fila.Real("PVP"), v, EcotasaEnPrecios(), a.PorEco, a.ImpEco,
                                           fila.Entero("DECBRU"), fila.Entero("DECPVP"), pre, pvp);
                    art.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ? WHERE %4 = ?")
                                     .arg(art.Nombre, art.Col(K("PRE", D.NumeroTarifa)), art.Col(K("PVP", D.NumeroTarifa)),
                                          art.Col("COD")),
                                 {pre, pvp, cod});
                    escrita = true;
                }
            }
            // Comes after the tariff because it starts from the stored gross prices, the new one
            // included. It rewrites all six retail prices, among them the one just stored.
            if (ecoEscrita && cod != 0 && ivas) RecalcularPVPArticulo(cod, *ivas, D.Hoy);
        } catch (const db::ErrorBD& e) {
            // Which row and product the engine refused, above its own words.
            QString linea1 = QStringLiteral("No se ha podido importar la fila %1").arg(lin);
            // Also set for a new article when the refusal came after its code had been given out.
            if (cod != 0) linea1 += QStringLiteral(", producto %1").arg(cod);
            if (coste) {
                linea1 += QStringLiteral(": coste del proveedor %1").arg(D.Proveedor);
            } else {
                QStringList todos = campos;
                if (C.Venta && D.NumeroTarifa >= 1 && D.NumeroTarifa <= 6)
                    todos << K("PRE", D.NumeroTarifa) << K("PVP", D.NumeroTarifa);
                if (C.Extensa) todos << QStringLiteral("DESEXT");
                const QString campo = CampoNombrado(e.Mensaje(), todos);
                if (!campo.isEmpty()) linea1 += QStringLiteral(", campo %1").arg(campo);
            }
            throw ErrorImportacion(linea1, e.Mensaje());
        }
        return escrita ? Fila::Escrita : Fila::SinEscritura;
    };
    ResultadoImportacion r;
    for (int lin : lineas) {
        auto fila = Tabla.ClonarCursor();
        // A line no longer in the table is passed over without being reported.
        if (!fila->Locate({"LIN"}, {lin})) continue;
        const QString nom = fila->Texto("NOM"), ref = fila->Texto("REF"), bar = fila->Texto("BAR");
        if (Progreso) Progreso("Producto: " + (!nom.isEmpty() ? nom : !ref.isEmpty() ? ref : bar));
        // Each row is one unit of work: refused, it leaves nothing of itself
        // and the rows before it stay; its new code is held no longer than
        // the row. A row another workstation holds is tried again a moment
        // later.
        for (int intento = 1;; ++intento) {
            try {
                // Lives inside the try, so a refusal destroys it unconfirmed before the handler
                // runs; the pause below holds no unit open and each try starts with a new one.
                db::UnidadTrabajo unidad(*art.Conexion);
                const Fila hecha = importar(*fila, lin);
                unidad.Confirmar();
                // A row done leaves the list; a new article without its name stays.
                if (hecha == Fila::Escrita) ++r.Grabadas;
                // Deleted only after Confirmar, so a row does not leave the list before its data
                // is stored. Rows with nothing to write go too, without adding to Grabadas.
                if (hecha != Fila::Pendiente) fila->Delete();
                break;
            } catch (const ErrorImportacion& e) {
                // Waits 50 ms after the first try and 100 ms after the second; a third failure is
                // recorded as a refusal. An exhausted wait is not tried again, since it has
                // already cost its full time.
                if (intento < kIntentosFila && db::EsBloqueoDeOtro(e) && !db::EsEsperaAgotada(e)) {
                    QThread::msleep(ulong(50 * intento));
                    continue;
                }
                r.Rechazadas.push_back({lin, e.Linea1, e.Motor});
                // The shared database held past the wait: the next rows would wait as long.
                r.Detenida = db::EsEsperaAgotada(e);
                break;
            }
        }
        // The rows not reached stay in the table with their mark, so a later run can take them up.
        if (r.Detenida) break;
    }
    return r;
}

}  // namespace vkt
