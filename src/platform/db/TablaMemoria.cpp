/*
 * Keeps the rows of a table in memory and moves cursors over them. Fields, rows and indexes sit in
 * a Datos block that cursors can share, while a cursor has its own order, range, filter, position
 * and edit buffer. The natural set owns the rows and a compiled index is one more ordered set of
 * the same pointers, so writes update both and move other cursors off a row before it goes. Fields
 * and indexes are compiled by Open or CrearTabla, or by the first added row. Searches look up a
 * probe of converted values, and Visible decides whether a row counts.
 */
#include "platform/db/TablaMemoria.h"

#include <QMutex>
#include <QSet>

#include <algorithm>
#include <climits>

namespace vkt::db {

using memoria::ClaveIndice;
using memoria::Comparador;
using memoria::Fila;
using memoria::Sonda;

// ------------------------------------------------------------ comparisons

namespace {

// Compares instead of subtracting, since the difference of two qint64 values can overflow and come
// out with the wrong sign.
int Signo(qint64 x, qint64 y) { return x < y ? -1 : (x > y ? 1 : 0); }
int Signo(double x, double y) { return x < y ? -1 : (x > y ? 1 : 0); }

// Values of one field. Rows hold the storage type of their field, so the
// common case is two values of the same type.
inline int CompararCampo(const QVariant& a, const QVariant& b, bool sinMayusculas) {
    // Equal types are read in place through constData, without a conversion, because this runs at
    // each step of a search in the ordered sets. Two invalid values (UnknownType) are equal, so
    // rows whose key field was not set fall together. Mixed types, and types not listed here, go
    // to CompararValores.
    const int t = a.typeId();
    if (t == b.typeId()) {
        switch (t) {
        case QMetaType::UnknownType:
            return 0;
        case QMetaType::Int:
            return Signo(qint64(*static_cast<const int*>(a.constData())), qint64(*static_cast<const int*>(b.constData())));
        case QMetaType::LongLong:
            return Signo(*static_cast<const qint64*>(a.constData()), *static_cast<const qint64*>(b.constData()));
        case QMetaType::Double:
            return Signo(*static_cast<const double*>(a.constData()), *static_cast<const double*>(b.constData()));
        case QMetaType::QString:
            return QString::compare(*static_cast<const QString*>(a.constData()), *static_cast<const QString*>(b.constData()),
                                    sinMayusculas ? Qt::CaseInsensitive : Qt::CaseSensitive);
        default:
            break;
        }
    }
    return CompararValores(a, b, sinMayusculas);
}

// Stops at the first field that differs and turns the sign round for a descending one: with ANO
// ascending and NUM descending, (2024, 9) comes before (2024, 5). A key without fields gives 0 for
// any two rows, which is how the natural order comes down to the row Id.
int CompararClave(const ClaveIndice& k, const std::vector<QVariant>& a, const std::vector<QVariant>& b) {
    for (size_t i = 0; i < k.Campos.size(); ++i) {
        const size_t c = size_t(k.Campos[i]);
        const int r = CompararCampo(a[c], b[c], k.SinMayusculas);
        if (r != 0) return k.Descendente[i] ? -r : r;
    }
    return 0;
}

int CompararClave(const ClaveIndice& k, const Fila* a, const Fila* b) { return CompararClave(k, a->Valores, b->Valores); }

// The leading fields of a row against the values of a probe (0 when equal).
int CompararPrefijo(const ClaveIndice& k, const Fila* f, const Sonda& s) {
    // Only the first s.N key fields are looked at. A probe {2024} on ANO;NUM gives 0 for the rows
    // of 2024 whatever their NUM, and a probe with N = 0 gives 0 for any row; searches by leading
    // fields and open range ends rest on this.
    for (int i = 0; i < s.N; ++i) {
        const int r = CompararCampo(f->Valores[size_t(k.Campos[size_t(i)])], s.Valores[i], k.SinMayusculas);
        if (r != 0) return k.Descendente[size_t(i)] ? -r : r;
    }
    return 0;
}

bool EsNumeroEntero(const QVariant& v) { return EsValorEntero(v); }
QString ComoTexto(const QVariant& v) { return ValorComoTexto(v); }

bool EsTexto(TipoDato t) { return t == TipoDato::Texto || t == TipoDato::Memo; }

// A searched value in the form rows of the field hold it (a text is not cut
// to the field's size). `ok` turns false for a value no row can hold.
QVariant ValorParaCampo(const QVariant& v, const DefCampo& campo, bool& ok) {
    ok = true;
    if (EsValorNulo(v)) return QVariant();
    // A number outside the int range stays a qint64 even for an Entero field: narrowing it would
    // wrap round and could match a row holding a quite different value.
    auto entero = [&](qint64 x) -> QVariant {
        if (campo.Tipo == TipoDato::Entero && x >= INT_MIN && x <= INT_MAX) return QVariant(int(x));
        return QVariant(x);
    };
    switch (campo.Tipo) {
    case TipoDato::Texto:
    case TipoDato::Memo:
        return QVariant(ComoTexto(v));
    case TipoDato::Entero:
    case TipoDato::EnteroLargo: {
        if (EsNumeroEntero(v)) return entero(v.toLongLong());
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            const double d = v.toDouble();
            // A Double without decimals becomes an integer, so 7.0 finds the rows holding 7. 7.5
            // stays a Double: cut to 7 it would match rows that are not equal to it.
            if (d == double(qint64(d))) return entero(qint64(d));
            return QVariant(d);
        }
        // Text is trimmed and tried as an integer, then as a real: " 12 " gives 12, "7.5" gives
        // the Double 7.5, and "abc" leaves ok false.
        const QString t = v.toString().trimmed();
        bool bien = false;
        const qint64 x = t.toLongLong(&bien);
        if (bien) return entero(x);
        const double d = t.toDouble(&bien);
        if (bien) return QVariant(d);
        ok = false;
        return QVariant();
    }
    case TipoDato::Real:
    case TipoDato::Decimal: {
        bool bien = false;
        const double d = v.typeId() == QMetaType::QString ? v.toString().trimmed().toDouble(&bien) : v.toDouble(&bien);
        if (bien) return QVariant(d);
        ok = false;
        return QVariant();
    }
    default:
        return v;
    }
}

// Blank entries are dropped and spaces trimmed: "ANO; ;SER " gives ANO and SER, and an empty text
// gives an empty list.
QStringList ListaCampos(const QString& texto) {
    QStringList l;
    for (const QString& p : texto.split(QLatin1Char(';'))) {
        const QString t = p.trimmed();
        if (!t.isEmpty()) l << t;
    }
    return l;
}

QString Etiqueta(const QString& nombre) { return nombre.isEmpty() ? QStringLiteral("en memoria") : nombre; }

QString EtiquetaIndice(const DefIndice& d) {
    return d.Nombre.isEmpty() ? QStringLiteral("(%1)").arg(d.Campos) : d.Nombre;
}

// Names of the live tables, upper-cased.
QMutex& MutexNombres() {
    static QMutex m;
    return m;
}
// The set is shared by the tables of the whole process, so it is to be touched only while holding
// MutexNombres, as ReservarNombre and LiberarNombre do.
QSet<QString>& NombresVivos() {
    static QSet<QString> s;
    return s;
}

// An empty name is not registered, so unnamed tables can exist in any number. Check and insertion
// happen under one lock; otherwise two threads could both find the name free.
void ReservarNombre(const QString& nombre) {
    if (nombre.isEmpty()) return;
    QMutexLocker l(&MutexNombres());
    const QString clave = nombre.toUpper();
    if (NombresVivos().contains(clave))
        throw ErrorBD(QStringLiteral("Ya existe una tabla en memoria llamada \"%1\"").arg(nombre));
    NombresVivos().insert(clave);
}

void LiberarNombre(const QString& nombre) {
    if (nombre.isEmpty()) return;
    QMutexLocker l(&MutexNombres());
    NombresVivos().remove(nombre.toUpper());
}

}  // namespace

// The Id breaks ties, so rows with equal keys are separate elements, stay in the order they were
// added and can each be found or erased. It also means the key values of a row must not change
// while it is in the set.
bool Comparador::operator()(const Fila* a, const Fila* b) const {
    const int c = CompararClave(*Clave, a, b);
    return c != 0 ? c < 0 : a->Id < b->Id;
}

// Among rows that match the probe, Extremo decides. With -1 none of them precedes it, so
// lower_bound stops at the first; with 1 they all do. For keys 10, 20, 20, 30 and the value 20,
// lower_bound with -1 gives the first 20 and upper_bound with 1 gives 30.
bool Comparador::operator()(const Fila* a, const Sonda& s) const {
    const int c = CompararPrefijo(*Clave, a, s);
    return c != 0 ? c < 0 : s.Extremo > 0;
}

// Counterpart of the overload above, needed by upper_bound. c is still the row against the probe,
// so its sign is read the other way round; both must put matching rows on the same side.
bool Comparador::operator()(const Sonda& s, const Fila* a) const {
    const int c = CompararPrefijo(*Clave, a, s);
    return c != 0 ? c > 0 : s.Extremo < 0;
}

// ------------------------------------------------------------ shared data

struct TTablaMemoria::Indice {
    DefIndice Def;
    bool Natural = false;    // the order in which the rows were added
    bool Temporal = false;   // made by SetCamposIndice, has no name
    bool Compilado = false;
    ClaveIndice Clave;
    memoria::Orden Filas;

    // The comparator keeps the address of this object's Clave. A copy would go on ordering by the
    // key of the source, so copying is deleted and indexes are held by pointer; filling in Clave
    // later is valid as long as Filas is empty.
    Indice() : Filas(Comparador{&Clave}) {}
    Indice(const Indice&) = delete;
    Indice& operator=(const Indice&) = delete;

    bool Unico() const { return (Def.Opciones & ixUnico) != 0; }
};

// Lives as long as one cursor holds it: the table and its clones have a shared_ptr to the same
// block. Cursores and Observadores are plain pointers, so cursors sign off in their destructor and
// observers through the handle that Observar returns.
struct TTablaMemoria::Datos {
    std::vector<DefCampo> Campos;
    std::vector<std::unique_ptr<Indice>> Indices;
    // Owns the rows. Its key has no fields, so it is ordered by Id; the sets in Indices borrow the
    // same pointers and free nothing.
    Indice Natural;
    // True while the compiled keys and rows correspond to the field list. Adding a field or
    // clearing the definitions turns it off, and PrepararDatos then builds again.
    bool Creada = false;
    // Starts at 1, which leaves 0 free to mean "no row" in IdFila. Emptying the table does not
    // restart it, so an old bookmark cannot land on a row added later.
    quint64 SiguienteId = 1;
    std::vector<TTablaMemoria*> Cursores;
    std::vector<TObservadorFilas*> Observadores;

    Datos() {
        Natural.Natural = true;
        Natural.Compilado = true;
    }
    // By this point weak references to the block have expired, so an observer that drops its
    // handle during the call does not touch the list. The copy keeps the loop independent of the
    // member in any case.
    ~Datos() {
        LiberarFilas();
        for (TObservadorFilas* o : std::vector<TObservadorFilas*>(Observadores)) o->FilasVaciadas(true);
    }

    // Loops over the list itself, so an observer must not register or sign off while it is being
    // told of a written or deleted row. AvisarVaciada walks a copy and allows it.
    void AvisarGrabada(const Fila* f) {
        for (TObservadorFilas* o : Observadores) o->FilaGrabada(f->Id, f->Valores);
    }
    void AvisarBorrada(const Fila* f) {
        for (TObservadorFilas* o : Observadores) o->FilaBorrada(f->Id);
    }
    void AvisarVaciada(bool redefinida) {
        for (TObservadorFilas* o : std::vector<TObservadorFilas*>(Observadores)) o->FilasVaciadas(redefinida);
    }

    // Cursors must have been set to no row beforehand, because their iterators point into these
    // sets. The index sets are emptied as well, so none keeps a pointer to a freed row.
    void LiberarFilas() {
        for (auto& ix : Indices) ix->Filas.clear();
        // Clearing the set compares nothing: the rows may go first.
        for (Fila* f : Natural.Filas) delete f;
        Natural.Filas.clear();
    }

    // Turns field names into positions in Campos, ignoring case, so comparisons need no name
    // lookup. It throws on an unknown or binary field and changes nothing in the block, which lets
    // callers compile first and commit afterwards.
    ClaveIndice Compilar(const DefIndice& def, const QString& tabla) const {
        ClaveIndice k;
        k.SinMayusculas = (def.Opciones & ixSinMayusculas) != 0;
        const QStringList desc = ListaCampos(def.CamposDescendentes);
        for (const QString& nombre : ListaCampos(def.Campos)) {
            int pos = -1;
            for (size_t i = 0; i < Campos.size(); ++i) {
                if (Campos[i].Nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
                    pos = int(i);
                    break;
                }
            }
            if (pos < 0)
                throw ErrorBD(QStringLiteral("El índice %1 de la tabla %2 usa el campo %3, que no existe")
                                  .arg(EtiquetaIndice(def), Etiqueta(tabla), nombre));
            if (Campos[size_t(pos)].Tipo == TipoDato::Blob)
                throw ErrorBD(QStringLiteral("El índice %1 de la tabla %2 no puede usar el campo binario %3")
                                  .arg(EtiquetaIndice(def), Etiqueta(tabla), nombre));
            k.Campos.push_back(pos);
            // ixDescendente turns every field round; without it only those named in
            // CamposDescendentes are. For Campos "ANO;NUM" and CamposDescendentes "num" the result
            // is ANO ascending, NUM descending.
            k.Descendente.push_back((def.Opciones & ixDescendente) != 0 || desc.contains(nombre, Qt::CaseInsensitive));
        }
        return k;
    }

    QString TextoClave(const Indice& ix, const std::vector<QVariant>& valores) const {
        QStringList partes;
        for (int c : ix.Clave.Campos)
            partes << QStringLiteral("%1=%2").arg(Campos[size_t(c)].Nombre, ComoTexto(valores[size_t(c)]));
        return partes.join(QStringLiteral(", "));
    }
};

// ------------------------------------------------------------ life

TTablaMemoria::TTablaMemoria(const QString& nombre) {
    // Reserved before anything else: when the name is taken this throws, the destructor does not
    // run, and the name stays with the table that holds it.
    ReservarNombre(nombre);
    nombre_ = nombre;
    d_ = std::make_shared<Datos>();
    d_->Cursores.push_back(this);
    orden_ = &d_->Natural;
}

// Used for clones: it joins existing data and leaves the name empty, so destroying a clone does
// not release the name of the table it came from.
TTablaMemoria::TTablaMemoria(std::shared_ptr<Datos> datos) : d_(std::move(datos)) {
    d_->Cursores.push_back(this);
    orden_ = &d_->Natural;
}

TTablaMemoria::~TTablaMemoria() {
    auto& c = d_->Cursores;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
    LiberarNombre(nombre_);
}

void TTablaMemoria::SetNombre(const QString& nombre) {
    // The registry holds upper-cased names, so a change of case only needs the new spelling.
    // Reserving it again would clash with the table's own entry.
    if (nombre.compare(nombre_, Qt::CaseInsensitive) == 0) {
        if (!nombre.isEmpty()) {
            nombre_ = nombre;
            return;
        }
        return;
    }
    // The new name is taken before the old one is let go, so a failure leaves the table with its
    // present name.
    ReservarNombre(nombre);
    LiberarNombre(nombre_);
    nombre_ = nombre;
}

void TTablaMemoria::ComprobarActiva() const {
    if (!activo_) throw ErrorBD(QStringLiteral("La tabla %1 no está abierta").arg(Etiqueta(nombre_)));
}

// Rows hold one value per field, by position, and other cursors rely on the same list, so fields
// may change only with the table closed, empty and without clones.
void TTablaMemoria::ComprobarDefinible() const {
    if (activo_)
        throw ErrorBD(QStringLiteral("La tabla %1 está abierta: su definición no se puede cambiar").arg(Etiqueta(nombre_)));
    if (d_->Cursores.size() > 1)
        throw ErrorBD(QStringLiteral("La tabla %1 tiene otro cursor abierto: su definición no se puede cambiar").arg(Etiqueta(nombre_)));
    if (!d_->Natural.Filas.empty())
        throw ErrorBD(QStringLiteral("La tabla %1 tiene registros: su definición no se puede cambiar").arg(Etiqueta(nombre_)));
}

void TTablaMemoria::ComprobarCampo(int indice) const {
    if (indice < 0 || size_t(indice) >= d_->Campos.size())
        throw ErrorBD(QStringLiteral("La tabla %1 no tiene el campo número %2").arg(Etiqueta(nombre_)).arg(indice));
}

// ------------------------------------------------------------ definition

void TTablaMemoria::AnadirCampo(const DefCampo& campo) {
    ComprobarDefinible();
    const QString nombre = campo.Nombre.trimmed();
    if (nombre.isEmpty()) throw ErrorBD(QStringLiteral("La tabla %1: falta el nombre de un campo").arg(Etiqueta(nombre_)));
    if (IndiceCampo(nombre) >= 0)
        throw ErrorBD(QStringLiteral("La tabla %1 ya tiene un campo %2").arg(Etiqueta(nombre_), nombre));
    DefCampo c = campo;
    c.Nombre = nombre;
    d_->Campos.push_back(c);
    // Compiled keys belong to the former field list; the next Open or AnadirFila compiles them
    // again.
    d_->Creada = false;
}

void TTablaMemoria::AnadirCampo(const QString& nombre, TipoDato tipo, int tamano) {
    DefCampo c;
    c.Nombre = nombre;
    c.Tipo = tipo;
    c.Tamano = tamano;
    AnadirCampo(c);
}

void TTablaMemoria::LimpiarDefiniciones() {
    ComprobarDefinible();
    d_->Campos.clear();
    d_->Indices.clear();
    d_->Creada = false;
    // The cursor may have been ordered by one of the indexes just destroyed, so it goes back to
    // the natural order, the one index that is a member of Datos and remains.
    orden_ = &d_->Natural;
    ordenPorDefecto_ = true;
}

// Takes over the fields only; indexes are not copied and the table's own are cleared. The field
// list is gathered before clearing, and each field then passes the checks of AnadirCampo.
void TTablaMemoria::CopiarEstructura(const TDataSet& origen) {
    if (&origen == this) return;
    std::vector<DefCampo> campos;
    for (int i = 0; i < origen.FieldCount(); ++i) campos.push_back(origen.Campo(i));
    LimpiarDefiniciones();
    for (const DefCampo& c : campos) AnadirCampo(c);
}

// Indexes made by SetCamposIndice are passed over: they have no name and should not be found,
// listed or deleted as if they had been defined.
TTablaMemoria::Indice* TTablaMemoria::BuscarIndice(const QString& nombre) const {
    for (const auto& ix : d_->Indices) {
        if (!ix->Temporal && ix->Def.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return ix.get();
    }
    return nullptr;
}

TTablaMemoria::Indice* TTablaMemoria::IndicePorDefecto() const {
    for (const auto& ix : d_->Indices) {
        if (!ix->Temporal && (ix->Def.Opciones & ixPrimario) != 0) return ix.get();
    }
    return nullptr;
}

// Before the table is built, the definition is just stored and Construir checks its fields.
// Afterwards the index is compiled and filled at once, and it joins the list only when complete,
// so an unknown field or a duplicate key leaves the table as it was.
void TTablaMemoria::AnadirIndice(const DefIndice& def) {
    if (BuscarIndice(def.Nombre))
        throw ErrorBD(QStringLiteral("La tabla %1 ya tiene un índice %2").arg(Etiqueta(nombre_), EtiquetaIndice(def)));
    auto ix = std::make_unique<Indice>();
    ix->Def = def;
    if (d_->Creada) {
        ix->Clave = d_->Compilar(def, nombre_);
        ix->Compilado = true;
        for (Fila* f : d_->Natural.Filas) ix->Filas.insert(f);
        if (ix->Unico()) {
            const Fila* anterior = nullptr;
            // Sorted by this key, equal keys are neighbours, so comparing each row with the
            // previous one finds any duplicate in a single pass.
            for (const Fila* f : ix->Filas) {
                if (anterior && CompararClave(ix->Clave, anterior, f) == 0)
                    throw ErrorBD(QStringLiteral("Clave duplicada en la tabla %1 al crear el índice %2: %3")
                                      .arg(Etiqueta(nombre_), EtiquetaIndice(def), d_->TextoClave(*ix, f->Valores)));
                anterior = f;
            }
        }
    }
    d_->Indices.push_back(std::move(ix));
    // Cursors that follow the default order move over to a new primary index at once; those with
    // an order chosen by name or by fields stay put.
    if (def.Opciones & ixPrimario) ActualizarOrdenPorDefecto();
}

void TTablaMemoria::AnadirIndice(const QString& nombre, const QString& campos, int opciones, const QString& camposDescendentes) {
    DefIndice d;
    d.Nombre = nombre;
    d.Campos = campos;
    d.Opciones = opciones;
    d.CamposDescendentes = camposDescendentes;
    AnadirIndice(d);
}

void TTablaMemoria::EliminarIndice(const QString& nombre) {
    Indice* ix = BuscarIndice(nombre);
    if (!ix) throw ErrorBD(QStringLiteral("La tabla %1 no tiene el índice %2").arg(Etiqueta(nombre_), nombre));
    // Pending rows are posted while the index is still in place, as Post looks for its row in the
    // cursor's order.
    for (TTablaMemoria* c : d_->Cursores) {
        if (c->activo_) c->AsegurarNavegacion();
    }
    auto it = std::find_if(d_->Indices.begin(), d_->Indices.end(), [&](const auto& p) { return p.get() == ix; });
    std::unique_ptr<Indice> retirado = std::move(*it);  // alive until every cursor has left it
    d_->Indices.erase(it);
    // Marks the cursors standing on the removed index as followers of the default order, so that
    // the call below takes them to the primary index or the natural order, on the same row where
    // they can show it.
    for (TTablaMemoria* c : d_->Cursores) {
        if (c->orden_ == ix) c->ordenPorDefecto_ = true;
    }
    ActualizarOrdenPorDefecto();
}

bool TTablaMemoria::ExisteIndice(const QString& nombre) const { return BuscarIndice(nombre) != nullptr; }

std::vector<DefIndice> TTablaMemoria::Indices() const {
    std::vector<DefIndice> l;
    for (const auto& ix : d_->Indices) {
        if (!ix->Temporal) l.push_back(ix->Def);
    }
    return l;
}

// Keys are compiled into a local list first, so a definition error leaves the existing rows alone.
// Then cursors let go of their rows, the rows are freed, and only with the sets empty are the new
// keys put in place, since a set must not change its ordering while it holds elements.
void TTablaMemoria::Construir() {
    if (d_->Campos.empty()) throw ErrorBD(QStringLiteral("La tabla %1 no tiene campos").arg(Etiqueta(nombre_)));
    std::vector<ClaveIndice> claves;
    for (const auto& ix : d_->Indices) claves.push_back(d_->Compilar(ix->Def, nombre_));
    for (TTablaMemoria* c : d_->Cursores) c->SinFila();
    d_->LiberarFilas();
    d_->AvisarVaciada(true);
    for (size_t i = 0; i < claves.size(); ++i) {
        d_->Indices[i]->Clave = std::move(claves[i]);
        d_->Indices[i]->Compilado = true;
    }
    d_->Creada = true;
    ActualizarOrdenPorDefecto();
}

void TTablaMemoria::PrepararDatos() {
    if (!d_->Creada) Construir();
}

bool TTablaMemoria::Creada() const { return d_->Creada; }

// Unlike Open, it builds again even when the table already exists, which discards its rows. A
// pending edit is cancelled, not posted, as its row is about to go.
void TTablaMemoria::CrearTabla() {
    if (d_->Cursores.size() > 1)
        throw ErrorBD(QStringLiteral("La tabla %1 tiene otro cursor abierto: no se puede volver a crear").arg(Etiqueta(nombre_)));
    if (activo_) Cancel();
    Construir();
    EnlazarFiltro();
    activo_ = true;
    estado_ = EstadoDataSet::Navegando;
    rango_ = false;
    ++vista_;
    First();
}

// ------------------------------------------------------------ open, close

void TTablaMemoria::Open() {
    if (activo_) return;
    PrepararDatos();
    EnlazarFiltro();
    activo_ = true;
    estado_ = EstadoDataSet::Navegando;
    // vista_ goes up with each change in what the cursor shows: opening, closing, a range or a
    // filter.
    ++vista_;
    First();
}

// A row in edit is discarded here, whereas moving would post it. Rows, indexes and filter stay, so
// a later Open shows the data again; the range does not survive.
void TTablaMemoria::Close() {
    if (!activo_) return;
    Cancel();
    activo_ = false;
    estado_ = EstadoDataSet::Inactivo;
    rango_ = false;
    ++vista_;
    SinFila();
}

int TTablaMemoria::FieldCount() const { return int(d_->Campos.size()); }

const DefCampo& TTablaMemoria::Campo(int indice) const {
    ComprobarCampo(indice);
    return d_->Campos[size_t(indice)];
}

// ------------------------------------------------------------ order

void TTablaMemoria::CambiarOrden(Indice* indice, bool porDefecto) {
    // Read while pos_ still belongs to the old order; the row is then looked up in the new one, so
    // a change of order keeps the current row.
    const Fila* actual = (activo_ && hayFila_) ? *pos_ : nullptr;
    if (rango_) ++vista_;
    // The bounds are values for the key fields of the old index and would be compared with the
    // wrong fields in the new one.
    rango_ = false;
    orden_ = indice;
    ordenPorDefecto_ = porDefecto;
    if (!activo_) return;
    if (actual) {
        SituarCerca(actual);
    } else {
        First();
    }
}

// Covers every cursor on the data, not just this one. An index not compiled yet has an empty set,
// so until the table is built the natural order stands in for it.
void TTablaMemoria::ActualizarOrdenPorDefecto() {
    Indice* porDefecto = IndicePorDefecto();
    if (!porDefecto || !porDefecto->Compilado) porDefecto = &d_->Natural;
    for (TTablaMemoria* c : d_->Cursores) {
        if (c->ordenPorDefecto_ && c->orden_ != porDefecto) c->CambiarOrden(porDefecto, true);
    }
}

void TTablaMemoria::SetIndiceActivo(const QString& nombre) {
    // Posted before the order changes, so that the row is checked and placed under the order in
    // which it was edited.
    if (activo_) AsegurarNavegacion();
    if (nombre.isEmpty()) {
        Indice* porDefecto = IndicePorDefecto();
        CambiarOrden(porDefecto && porDefecto->Compilado ? porDefecto : &d_->Natural, true);
        return;
    }
    Indice* ix = BuscarIndice(nombre);
    if (!ix) throw ErrorBD(QStringLiteral("La tabla %1 no tiene el índice %2").arg(Etiqueta(nombre_), nombre));
    CambiarOrden(ix, false);
}

QString TTablaMemoria::IndiceActivo() const {
    if (ordenPorDefecto_ || orden_->Natural || orden_->Temporal) return QString();
    return orden_->Def.Nombre;
}

void TTablaMemoria::SetCamposIndice(const QString& campos) {
    const QStringList lista = ListaCampos(campos);
    if (lista.isEmpty()) {
        SetIndiceActivo(QString());
        return;
    }
    if (activo_) AsegurarNavegacion();
    // An existing index will do when it has the same fields in the same sequence, all ascending
    // and case-sensitive. Temporary ones count too, so asking twice for "ANO;SER" builds a single
    // index.
    auto iguales = [&](const Indice& ix) {
        const QStringList l = ListaCampos(ix.Def.Campos);
        if (l.size() != lista.size()) return false;
        for (int i = 0; i < l.size(); ++i) {
            if (l[i].compare(lista[i], Qt::CaseInsensitive) != 0) return false;
        }
        return (ix.Def.Opciones & (ixDescendente | ixSinMayusculas)) == 0 && ListaCampos(ix.Def.CamposDescendentes).isEmpty();
    };
    for (const auto& ix : d_->Indices) {
        if (iguales(*ix)) {
            CambiarOrden(ix.get(), false);
            return;
        }
    }
    DefIndice d;
    d.Campos = lista.join(QLatin1Char(';'));
    // The index is completed before it joins the list, so a field that does not exist throws with
    // the list and the order unchanged. It stays there afterwards and is kept up to date like the
    // others.
    auto ix = std::make_unique<Indice>();
    ix->Def = d;
    ix->Temporal = true;
    if (d_->Creada) {
        ix->Clave = d_->Compilar(d, nombre_);
        ix->Compilado = true;
        for (Fila* f : d_->Natural.Filas) ix->Filas.insert(f);
    }
    Indice* p = ix.get();
    d_->Indices.push_back(std::move(ix));
    CambiarOrden(p, false);
}

QString TTablaMemoria::CamposIndiceActivo() const {
    if (orden_->Natural) return QString();
    if (orden_->Compilado) {
        QStringList l;
        for (int c : orden_->Clave.Campos) l << d_->Campos[size_t(c)].Nombre;
        return l.join(QLatin1Char(';'));
    }
    // Without a compiled key there are no field positions yet, so the names come from the
    // definition as it was written.
    return ListaCampos(orden_->Def.Campos).join(QLatin1Char(';'));
}

// ------------------------------------------------------------ visibility

bool TTablaMemoria::HayFiltro() const { return filtrado_ && (!filtro_.Vacia() || predicado_); }

// Compares only as many fields as desde_ has, so an empty list gives 0 and leaves this end open.
// "Before" is meant in index order: in a descending index a range from 9 to 1 holds 5.
bool TTablaMemoria::AntesDeDesde(const Fila* f) const {
    return CompararPrefijo(orden_->Clave, f, Sonda{desde_.data(), int(desde_.size()), 0}) < 0;
}

bool TTablaMemoria::TrasHasta(const Fila* f) const {
    return CompararPrefijo(orden_->Clave, f, Sonda{hasta_.data(), int(hasta_.size()), 0}) > 0;
}

// Cheapest tests first: range, expression, then function. Searches and moves all ask here, so a
// row hidden by any of the three cannot become current through them.
bool TTablaMemoria::Visible(const Fila* f) const {
    if (rango_ && (AntesDeDesde(f) || TrasHasta(f))) return false;
    if (!filtrado_) return true;
    if (!filtro_.Vacia() && !filtro_.Evaluar(f->Valores)) return false;
    if (predicado_) {
        // While the function runs, evaluando_ makes Valor answer with the candidate row instead of
        // the current one. The destructor resets it even when the function throws; left set, Valor
        // would go on reading that row.
        struct Restaurar {
            const Fila*& r;
            ~Restaurar() { r = nullptr; }
        } restaurar{evaluando_};
        evaluando_ = f;
        return predicado_(*this);
    }
    return true;
}

// With a range, it jumps to the first row whose leading fields reach desde_. The row need not be
// visible, so callers still test it.
TTablaMemoria::Iterador TTablaMemoria::Comienzo() const {
    if (rango_) return orden_->Filas.lower_bound(Sonda{desde_.data(), int(desde_.size()), -1});
    return orden_->Filas.begin();
}

bool TTablaMemoria::PrimeraVisibleDesde(Iterador it, Iterador& resultado) const {
    for (const auto fin = orden_->Filas.end(); it != fin; ++it) {
        // Rows are in key order: once one lies past the upper bound so do all that follow, and the
        // search can stop.
        if (rango_ && TrasHasta(*it)) return false;
        if (Visible(*it)) {
            resultado = it;
            return true;
        }
    }
    return false;
}

// Starts with the row at `it` itself, so `it` must not be end(). That is why callers check that
// there is a row before the point and pass std::prev.
bool TTablaMemoria::UltimaVisibleHasta(Iterador it, Iterador& resultado) const {
    const auto inicio = orden_->Filas.begin();
    for (;;) {
        if (rango_ && AntesDeDesde(*it)) return false;
        if (Visible(*it)) {
            resultado = it;
            return true;
        }
        if (it == inicio) return false;
        --it;
    }
}

// Clears both end marks; First sets bof_ again after calling it.
void TTablaMemoria::Situar(Iterador it) {
    pos_ = it;
    hayFila_ = true;
    eof_ = bof_ = false;
}

void TTablaMemoria::SinFila() {
    hayFila_ = false;
    eof_ = bof_ = true;
}

// On the row when it is visible, otherwise on the next visible row after its
// place in the order, or the one before, or on none.
void TTablaMemoria::SituarCerca(const Fila* f) {
    // A row just added in the order's own sequence is its last one.
    auto& filas = orden_->Filas;
    // find compares key values and Id, so the row must already be in this set under its present
    // values. The test on the last element spares that search for rows added in order.
    const Iterador it = !filas.empty() && *std::prev(filas.end()) == f ? std::prev(filas.end())
                                                                        : filas.find(const_cast<Fila*>(f));
    SituarCercaDe(it, f);
}

// `it` must be the place of f in the current order. A row the filter or range hides gives way to
// the next visible one, then to the previous: with rows 1, 2, 3 and 3 hidden, the cursor lands on
// 2.
void TTablaMemoria::SituarCercaDe(Iterador it, const Fila* f) {
    if (it == orden_->Filas.end()) {
        First();
        return;
    }
    if (Visible(f)) {
        Situar(it);
        return;
    }
    Iterador r;
    if (PrimeraVisibleDesde(std::next(it), r) || (it != orden_->Filas.begin() && UltimaVisibleHasta(std::prev(it), r)))
        Situar(r);
    else
        SinFila();
}

void TTablaMemoria::EnlazarFiltro() {
    // The expression is bound to the current field list, so this is repeated on opening and on
    // building, when the list may have changed since the filter was set.
    if (!filtro_.Vacia()) filtro_.Enlazar(d_->Campos);
}

// ------------------------------------------------------------ navigation

void TTablaMemoria::AsegurarNavegacion() {
    // Lets any move, search or change of order save the row in edit. When Post throws, the caller
    // stops before moving and the row remains in edit with its values.
    if (estado_ == EstadoDataSet::Insertando || estado_ == EstadoDataSet::Editando) Post();
}

void TTablaMemoria::First() {
    ComprobarActiva();
    AsegurarNavegacion();
    Iterador r;
    if (PrimeraVisibleDesde(Comienzo(), r)) {
        Situar(r);
        // Set after Situar, which clears it: Bof is true right after First, even though there is a
        // row.
        bof_ = true;
    } else {
        SinFila();
    }
}

// Leaves Eof false on the last row; it takes one more Next to set it, so a loop with Eof as its
// end condition handles that row too.
void TTablaMemoria::Last() {
    ComprobarActiva();
    AsegurarNavegacion();
    // upper_bound with Extremo 1 gives the first row past the upper bound. With hasta {20} over
    // 10, 20, 20, 30 that is 30, and the search goes backwards from the second 20.
    Iterador fin = rango_ ? orden_->Filas.upper_bound(Sonda{hasta_.data(), int(hasta_.size()), 1}) : orden_->Filas.end();
    Iterador r;
    if (fin != orden_->Filas.begin() && UltimaVisibleHasta(std::prev(fin), r))
        Situar(r);
    else
        SinFila();
}

// When nothing follows, the cursor stays on its row and only eof_ changes, so Valor goes on giving
// the last row's values.
void TTablaMemoria::Next() {
    ComprobarActiva();
    AsegurarNavegacion();
    if (!hayFila_) {
        eof_ = true;
        return;
    }
    Iterador r;
    if (PrimeraVisibleDesde(std::next(pos_), r))
        Situar(r);
    else
        eof_ = true;
}

void TTablaMemoria::Prior() {
    ComprobarActiva();
    AsegurarNavegacion();
    if (!hayFila_) {
        bof_ = true;
        return;
    }
    Iterador r;
    if (pos_ != orden_->Filas.begin() && UltimaVisibleHasta(std::prev(pos_), r))
        Situar(r);
    else
        bof_ = true;
}

bool TTablaMemoria::Eof() const { return !activo_ || eof_; }
bool TTablaMemoria::Bof() const { return !activo_ || bof_; }

// Without a range or filter the size of the set is the answer; otherwise each row in the range is
// tested, which takes time in proportion to their number.
int TTablaMemoria::RecordCount() {
    ComprobarActiva();
    if (!rango_ && !HayFiltro()) return int(orden_->Filas.size());
    int n = 0;
    for (auto it = Comienzo(), fin = orden_->Filas.end(); it != fin; ++it) {
        if (rango_ && TrasHasta(*it)) break;
        if (Visible(*it)) ++n;
    }
    return n;
}

// Position among visible rows in the current order, starting at 1, and 0 without a row or while
// inserting. Except for the shortcut below it counts from the start, so it is costly on a large
// table.
int TTablaMemoria::RecNo() const {
    if (!activo_ || !hayFila_ || estado_ == EstadoDataSet::Insertando) return 0;
    // Every row shown and the last one current (a line just added): no count.
    if (!rango_ && !HayFiltro() && pos_ != orden_->Filas.end() && std::next(pos_) == orden_->Filas.end())
        return int(orden_->Filas.size());
    int n = 0;
    for (auto it = Comienzo(), fin = orden_->Filas.end(); it != fin; ++it) {
        if (Visible(*it)) ++n;
        if (it == pos_) return n;
    }
    return 0;
}

// ------------------------------------------------------------ values and editing

QVariant TTablaMemoria::Valor(int indice) const {
    ComprobarActiva();
    ComprobarCampo(indice);
    // The candidate of a filter comes before the edit buffer: a deletion through another cursor
    // can run this cursor's filter while it has a row in edit, and the filter must see the row
    // being tested.
    if (evaluando_) return evaluando_->Valores[size_t(indice)];
    if (estado_ == EstadoDataSet::Insertando || estado_ == EstadoDataSet::Editando) return buffer_[size_t(indice)];
    if (hayFila_) return (*pos_)->Valores[size_t(indice)];
    return QVariant();
}

void TTablaMemoria::Append() {
    ComprobarActiva();
    AsegurarNavegacion();
    // Every field starts as null. The position is not touched, so Cancel returns to the row that
    // was current.
    buffer_.assign(d_->Campos.size(), QVariant());
    estado_ = EstadoDataSet::Insertando;
}

void TTablaMemoria::Edit() {
    ComprobarActiva();
    // Calling it again, or after Append, does nothing, so values already set in the buffer are
    // kept.
    if (estado_ != EstadoDataSet::Navegando) return;
    if (!hayFila_)
        throw ErrorBD(QStringLiteral("La tabla %1 no tiene registro que modificar").arg(Etiqueta(nombre_)));
    // The row is remembered apart from pos_, which moves on if another cursor deletes it. The
    // buffer is a copy, so other cursors see the old values until Post.
    editada_ = *pos_;
    editadaBorrada_ = false;
    buffer_ = editada_->Valores;
    estado_ = EstadoDataSet::Editando;
}

void TTablaMemoria::SetValor(int indice, const QVariant& valor) {
    ComprobarActiva();
    ComprobarCampo(indice);
    if (estado_ != EstadoDataSet::Insertando && estado_ != EstadoDataSet::Editando)
        throw ErrorBD(QStringLiteral("La tabla %1 no está en modo de edición").arg(Etiqueta(nombre_)));
    // Converted to the field's type on the way in, which is what lets CompararCampo nearly always
    // meet two values of one type.
    buffer_[size_t(indice)] = ConvertirValor(valor, d_->Campos[size_t(indice)]);
}

void TTablaMemoria::ComprobarRequeridos(const std::vector<QVariant>& valores) const {
    for (size_t i = 0; i < d_->Campos.size(); ++i) {
        if (d_->Campos[i].Requerido && EsValorNulo(valores[i]))
            throw ErrorBD(QStringLiteral("La tabla %1: el campo %2 es obligatorio").arg(Etiqueta(nombre_), d_->Campos[i].Nombre));
    }
}

// Runs before anything is written, so a duplicate leaves the sets untouched. `excepto` is the row
// being edited, which would otherwise clash with itself. Key fields left unset compare equal, so a
// second row without a key is refused as a duplicate.
void TTablaMemoria::ComprobarUnicos(const std::vector<QVariant>& valores, const Fila* excepto) const {
    std::vector<QVariant> clave;
    for (const auto& ix : d_->Indices) {
        if (!ix->Unico() || !ix->Compilado) continue;
        clave.clear();
        for (int c : ix->Clave.Campos) clave.push_back(valores[size_t(c)]);
        const Sonda igual{clave.data(), int(clave.size()), 0};
        // A key after the last one (rows added in key order) holds no twin.
        if (ix->Filas.empty() || CompararPrefijo(ix->Clave, *std::prev(ix->Filas.end()), igual) < 0) continue;
        for (auto it = ix->Filas.lower_bound(Sonda{clave.data(), int(clave.size()), -1});
             it != ix->Filas.end() && CompararPrefijo(ix->Clave, *it, igual) == 0; ++it) {
            if (*it != excepto)
                throw ErrorBD(QStringLiteral("Clave duplicada en la tabla %1: %2")
                                  .arg(Etiqueta(nombre_), d_->TextoClave(*ix, valores)));
        }
    }
}

// Both checks come before the row gets an Id or enters a set, so a refused row leaves no trace. No
// cursor is moved: callers place theirs where they want it.
Fila* TTablaMemoria::Insertar(std::vector<QVariant> valores) {
    ComprobarRequeridos(valores);
    ComprobarUnicos(valores, nullptr);
    auto f = std::make_unique<Fila>();
    f->Id = d_->SiguienteId++;
    f->Valores = std::move(valores);
    Fila* p = f.get();
    // The new Id is the highest, so end() is the exact place. The unique_ptr lets go only after
    // this insertion, when the natural set has become the owner.
    d_->Natural.Filas.insert(d_->Natural.Filas.end(), p);
    f.release();
    for (auto& ix : d_->Indices) {
        // Rows added in key order go at the end at once.
        if (ix->Compilado) ix->Filas.insert(ix->Filas.end(), p);
    }
    d_->AvisarGrabada(p);
    return p;
}

void TTablaMemoria::Post() {
    if (estado_ == EstadoDataSet::Insertando) {
        // The buffer is passed as a copy: if a check throws, it is intact and the cursor is still
        // inserting, so the row can be corrected or cancelled.
        Fila* f = Insertar(buffer_);
        buffer_.clear();
        estado_ = EstadoDataSet::Navegando;
        SituarCerca(f);
        return;
    }
    if (estado_ != EstadoDataSet::Editando) return;
    // The edit is cancelled before throwing; otherwise each later move would try to post the lost
    // row and fail again.
    if (editadaBorrada_ || !editada_) {
        Cancel();
        throw ErrorBD(QStringLiteral("La tabla %1: el registro que se modificaba ya no existe").arg(Etiqueta(nombre_)));
    }
    Fila* f = editada_;
    // Both checks run before any set is touched, so a refused change leaves row, indexes and
    // buffer as they were.
    ComprobarRequeridos(buffer_);
    ComprobarUnicos(buffer_, f);

    // Cursors standing on the row find it again at its new place.
    std::vector<TTablaMemoria*> encima;
    // Collected now, while the iterators are valid and the row is at its old place; taking it out
    // of an index invalidates the iterators to it there.
    for (TTablaMemoria* c : d_->Cursores) {
        if (c->activo_ && c->hayFila_ && *c->pos_ == f) encima.push_back(c);
    }
    // The indexes whose key changes take the row out and put it back.
    std::vector<memoria::Orden::node_type> nodos;
    std::vector<Indice*> movidos;
    for (auto& ix : d_->Indices) {
        if (!ix->Compilado) continue;
        bool cambia = false;
        for (int c : ix->Clave.Campos) {
            const QVariant& antes = f->Valores[size_t(c)];
            const QVariant& despues = buffer_[size_t(c)];
            // Strict on purpose: a change of type or of letter case counts as well. Taking a row
            // out needlessly only costs time, whereas leaving it in with a changed key would break
            // the order of the set.
            if (EsValorNulo(antes) != EsValorNulo(despues) || CompararValores(antes, despues) != 0 || antes.typeId() != despues.typeId()) {
                cambia = true;
                break;
            }
        }
        if (!cambia) continue;
        // Has to happen before the values change, as extract finds the row by its old key.
        // Changing NUM from 5 to 9 takes it out at 5, then writes, then puts the same node back at
        // 9.
        nodos.push_back(ix->Filas.extract(f));
        movidos.push_back(ix.get());
    }
    f->Valores = std::move(buffer_);
    for (size_t i = 0; i < nodos.size(); ++i) movidos[i]->Filas.insert(std::move(nodos[i]));
    d_->AvisarGrabada(f);

    buffer_.clear();
    editada_ = nullptr;
    estado_ = EstadoDataSet::Navegando;
    // A cursor whose order did not move the row keeps its place in it; the
    // others look the row up again.
    bool situado = false;
    for (TTablaMemoria* c : encima) {
        // The natural order is never among the moved ones, since it goes by Id. A cursor using it
        // keeps its iterator, as does one whose index key did not change.
        const bool quieto = std::find(movidos.begin(), movidos.end(), c->orden_) == movidos.end();
        if (!quieto) c->pos_ = c->orden_->Filas.find(f);
        if (c == this && !quieto) continue;  // placed below, as before
        c->SituarCercaDe(c->pos_, f);
        situado = situado || c == this;
    }
    // Reached when this cursor's own order moved the row, or when it was no longer standing on the
    // row it was editing.
    if (!situado) SituarCerca(f);
}

// Only the buffer is dropped: nothing was written before Post, so the row and the indexes need no
// undoing.
void TTablaMemoria::Cancel() {
    if (estado_ != EstadoDataSet::Insertando && estado_ != EstadoDataSet::Editando) return;
    buffer_.clear();
    editada_ = nullptr;
    editadaBorrada_ = false;
    estado_ = EstadoDataSet::Navegando;
}

// Must run before the row leaves the sets, because finding a neighbour starts from the cursor's
// iterator to it. Cursors editing the row are marked, so that their Post raises an error instead
// of writing to freed memory.
void TTablaMemoria::AvisarBorrado(Fila* f) {
    for (TTablaMemoria* c : d_->Cursores) {
        if (c->editada_ == f) {
            c->editada_ = nullptr;
            c->editadaBorrada_ = true;
        }
        if (!c->activo_ || !c->hayFila_ || *c->pos_ != f) continue;
        Iterador r;
        if (c->PrimeraVisibleDesde(std::next(c->pos_), r) ||
            (c->pos_ != c->orden_->Filas.begin() && c->UltimaVisibleHasta(std::prev(c->pos_), r)))
            c->Situar(r);
        else
            c->SinFila();
    }
}

// The order matters: cursors move away, observers are told, the row leaves each set, and memory is
// freed last, since erase compares the row's own key to find it.
void TTablaMemoria::BorrarFila(Fila* f) {
    AvisarBorrado(f);
    d_->AvisarBorrada(f);
    for (auto& ix : d_->Indices) {
        if (ix->Compilado) ix->Filas.erase(f);
    }
    d_->Natural.Filas.erase(f);
    delete f;
}

void TTablaMemoria::Delete() {
    ComprobarActiva();
    if (estado_ == EstadoDataSet::Insertando) {
        Cancel();
        return;
    }
    if (estado_ == EstadoDataSet::Editando) {
        // If another cursor already deleted the row in edit, this cursor has moved to a neighbour.
        // Returning here keeps that neighbour from being deleted in its place.
        const bool perdida = editadaBorrada_;
        Cancel();
        if (perdida) return;
    }
    if (!hayFila_) throw ErrorBD(QStringLiteral("La tabla %1 no tiene registro que borrar").arg(Etiqueta(nombre_)));
    BorrarFila(*pos_);
}

// Works on a closed table too, and keeps fields and indexes. Other cursors with a row in edit are
// marked so that their Post raises; one that is inserting keeps its buffer and can still post. All
// lose their position before the rows are freed.
void TTablaMemoria::Vaciar() {
    Cancel();
    if (!d_->Creada) return;
    for (TTablaMemoria* c : d_->Cursores) {
        if (c->estado_ == EstadoDataSet::Editando) {
            c->editada_ = nullptr;
            c->editadaBorrada_ = true;
        }
        c->SinFila();
    }
    d_->LiberarFilas();
    d_->AvisarVaciada(false);
}

// The handle does not own the observer: its deleter only takes it off the list, so the observer
// must live until the handle is released. The weak reference lets the handle outlast the table and
// does not keep the data alive.
std::shared_ptr<void> TTablaMemoria::Observar(TObservadorFilas* observador) {
    d_->Observadores.push_back(observador);
    std::weak_ptr<Datos> datos = d_;
    return std::shared_ptr<void>(observador, [datos](void* p) {
        if (const auto d = datos.lock()) {
            auto& o = d->Observadores;
            o.erase(std::remove(o.begin(), o.end(), static_cast<TObservadorFilas*>(p)), o.end());
        }
    });
}

quint64 TTablaMemoria::IdFila() const {
    if (!activo_ || !hayFila_) return 0;
    return (*pos_)->Id;
}

// Describes the order by its content, not its name: a case-insensitive index on ANO ascending and
// NUM descending gives "i+ANO-NUM", and the natural order an empty text. Indexes with equal keys
// give equal signatures.
QString TTablaMemoria::FirmaOrden() const {
    if (orden_->Natural) return QString();
    if (!orden_->Compilado) return QStringLiteral("?") + orden_->Def.Nombre;
    QString r = orden_->Clave.SinMayusculas ? QStringLiteral("i") : QString();
    for (size_t i = 0; i < orden_->Clave.Campos.size(); ++i)
        r += (orden_->Clave.Descendente[i] ? u'-' : u'+') + d_->Campos[size_t(orden_->Clave.Campos[i])].Nombre;
    return r;
}

// The rule of Comparador applied to loose values and Ids, so it can place a row that is not in the
// table. The two must stay in step.
bool TTablaMemoria::Precede(const std::vector<QVariant>& a, quint64 ia, const std::vector<QVariant>& b,
                            quint64 ib) const {
    if (orden_->Natural) return ia < ib;
    const int c = CompararClave(orden_->Clave, a, b);
    return c != 0 ? c < 0 : ia < ib;
}

// Adds a row without using the cursor or its buffer, even with the table closed, building the
// table first if needed. Values go by position and missing ones at the end stay null: with three
// fields, {1, "A"} leaves the third null.
void TTablaMemoria::AnadirFila(const QVariantList& valores) {
    PrepararDatos();
    if (size_t(valores.size()) > d_->Campos.size())
        throw ErrorBD(QStringLiteral("La tabla %1 tiene %2 campos y la fila trae %3 valores")
                          .arg(Etiqueta(nombre_)).arg(d_->Campos.size()).arg(valores.size()));
    std::vector<QVariant> v(d_->Campos.size());
    for (qsizetype i = 0; i < valores.size(); ++i) v[size_t(i)] = ConvertirValor(valores[i], d_->Campos[size_t(i)]);
    Insertar(std::move(v));
}

void TTablaMemoria::CopiarDatosDe(const TDataSet& origen) {
    ComprobarActiva();
    AsegurarNavegacion();
    const size_t n = d_->Campos.size();
    std::vector<int> mapa(n);
    // Fields are matched by name, not by position; -1 marks one the source does not have, which
    // stays null in the new rows.
    for (size_t i = 0; i < n; ++i) mapa[i] = origen.IndiceCampo(d_->Campos[i].Nombre);
    std::vector<Fila*> anadidas;
    auto anadir = [&](auto&& valorOrigen) {
        std::vector<QVariant> v(n);
        for (size_t i = 0; i < n; ++i) {
            if (mapa[i] >= 0) v[i] = ConvertirValor(valorOrigen(mapa[i]), d_->Campos[i]);
        }
        anadidas.push_back(Insertar(std::move(v)));
    };
    try {
        if (auto* tabla = dynamic_cast<const TTablaMemoria*>(&origen)) {
            tabla->ComprobarActiva();
            // Its visible rows, taken first: the source may share these rows.
            std::vector<const Fila*> filas;
            for (auto it = tabla->Comienzo(), fin = tabla->orden_->Filas.end(); it != fin; ++it) {
                if (tabla->rango_ && tabla->TrasHasta(*it)) break;
                if (tabla->Visible(*it)) filas.push_back(*it);
            }
            for (const Fila* f : filas) anadir([f](int i) { return f->Valores[size_t(i)]; });
        } else {
            // Another kind of dataset can only be read by moving its cursor, hence the const_cast.
            // Its position is restored from the bookmark both on success and on failure.
            TDataSet& o = const_cast<TDataSet&>(origen);
            if (!o.Active()) throw ErrorBD(QStringLiteral("La tabla de origen de la copia no está abierta"));
            const TBookmark marca = o.Bookmark();
            try {
                for (o.First(); !o.Eof(); o.Next()) anadir([&o](int i) { return o.Valor(i); });
            } catch (...) {
                if (marca.isValid()) o.GotoBookmark(marca);
                throw;
            }
            if (marca.isValid()) o.GotoBookmark(marca);
        }
    } catch (...) {
        // Makes the copy all or nothing: if a row is refused, those already added are deleted
        // again, the last one first. Observers hear of both the additions and the deletions.
        for (auto it = anadidas.rbegin(); it != anadidas.rend(); ++it) BorrarFila(*it);
        throw;
    }
    First();
}

// ------------------------------------------------------------ search

std::vector<QVariant> TTablaMemoria::ValoresSonda(const QVariantList& valores, const Indice& indice) const {
    // The natural order has no key fields to search by. Fewer values than fields are accepted and
    // give a probe on the leading ones; more are refused, as they would have no field to be
    // compared with.
    if (indice.Natural)
        throw ErrorBD(QStringLiteral("La tabla %1 no tiene un índice activo para buscar por clave").arg(Etiqueta(nombre_)));
    if (size_t(valores.size()) > indice.Clave.Campos.size())
        throw ErrorBD(QStringLiteral("La tabla %1: se buscan %2 valores y el índice %3 tiene %4 campos")
                          .arg(Etiqueta(nombre_)).arg(valores.size()).arg(EtiquetaIndice(indice.Def)).arg(indice.Clave.Campos.size()));
    std::vector<QVariant> r;
    for (qsizetype k = 0; k < valores.size(); ++k) {
        const DefCampo& campo = d_->Campos[size_t(indice.Clave.Campos[size_t(k)])];
        bool ok = true;
        r.push_back(ValorParaCampo(valores[k], campo, ok));
        if (!ok)
            throw ErrorBD(QStringLiteral("'%1' no es un valor válido para el campo %2").arg(valores[k].toString(), campo.Nombre));
    }
    return r;
}

// Goes through all rows with the key until one is visible, since the first may be hidden by the
// filter or range. Without a match, or without values, the cursor stays where it is.
bool TTablaMemoria::FindKey(const QVariantList& valores) {
    ComprobarActiva();
    AsegurarNavegacion();
    const std::vector<QVariant> s = ValoresSonda(valores, *orden_);
    if (s.empty()) return false;
    const Sonda igual{s.data(), int(s.size()), 0};
    for (auto it = orden_->Filas.lower_bound(Sonda{s.data(), int(s.size()), -1});
         it != orden_->Filas.end() && CompararPrefijo(orden_->Clave, *it, igual) == 0; ++it) {
        if (Visible(*it)) {
            Situar(it);
            return true;
        }
    }
    return false;
}

// Over keys 10, 20, 30, a search for 25 lands on 30 and returns true; one for 40 goes to 30 with
// Eof set and returns false. Hidden rows are skipped, so the row found may lie further on than the
// nearest key.
bool TTablaMemoria::FindNearest(const QVariantList& valores) {
    ComprobarActiva();
    AsegurarNavegacion();
    const std::vector<QVariant> s = ValoresSonda(valores, *orden_);
    Iterador r;
    if (PrimeraVisibleDesde(orden_->Filas.lower_bound(Sonda{s.data(), int(s.size()), -1}), r)) {
        Situar(r);
        return true;
    }
    Last();
    eof_ = true;
    return false;
}

void TTablaMemoria::SetRange(const QVariantList& desde, const QVariantList& hasta) {
    ComprobarActiva();
    AsegurarNavegacion();
    // Both lists are converted before either is stored, so a wrong value in the second leaves the
    // former range whole.
    std::vector<QVariant> d = ValoresSonda(desde, *orden_);
    std::vector<QVariant> h = ValoresSonda(hasta, *orden_);
    desde_ = std::move(d);
    hasta_ = std::move(h);
    rango_ = true;
    ++vista_;
    First();
}

void TTablaMemoria::CancelRange() {
    if (!rango_) return;
    if (activo_) AsegurarNavegacion();
    rango_ = false;
    ++vista_;
    desde_.clear();
    hasta_.clear();
    // The current row was inside the range and is still shown without it, so it stays. Only a
    // cursor that had no row needs placing.
    if (activo_ && !hayFila_) First();
}

bool TTablaMemoria::Locate(const QStringList& campos, const QVariantList& valores, int opciones) {
    ComprobarActiva();
    if (campos.size() != valores.size()) throw ErrorBD(QStringLiteral("Locate: campos y valores no se corresponden"));
    AsegurarNavegacion();
    if (campos.isEmpty()) return false;
    const bool sinMay = (opciones & loSinMayusculas) != 0;
    const bool parcial = (opciones & loParcial) != 0;
    const size_t n = size_t(campos.size());
    std::vector<int> indices(n);
    std::vector<QVariant> buscados(n);
    std::vector<bool> porPrefijo(n);
    for (size_t k = 0; k < n; ++k) {
        indices[k] = IndiceCampoObligatorio(campos[int(k)]);
        const QVariant& v = valores[int(k)];
        // loParcial applies to text values only. A number searched with it is still compared
        // whole, so 12 does not find 123.
        porPrefijo[k] = parcial && v.typeId() == QMetaType::QString;
        if (porPrefijo[k]) {
            buscados[k] = v;
        } else {
            bool ok = true;
            buscados[k] = ValorParaCampo(v, d_->Campos[size_t(indices[k])], ok);
            if (!ok) return false;  // no row can hold it
        }
    }
    const Qt::CaseSensitivity cs = sinMay ? Qt::CaseInsensitive : Qt::CaseSensitive;
    auto coincide = [&](const Fila* f) {
        for (size_t k = 0; k < n; ++k) {
            const QVariant& v = f->Valores[size_t(indices[k])];
            if (porPrefijo[k]) {
                if (!ComoTexto(v).startsWith(buscados[k].toString(), cs)) return false;
            } else if (CompararCampo(v, buscados[k], sinMay) != 0) {
                return false;
            }
        }
        return true;
    };

    // An index whose leading fields are among the searched ones narrows the
    // search to the rows with those values; the current order is preferred.
    Indice* mejor = nullptr;
    std::vector<QVariant> sonda;
    auto considerar = [&](Indice* ix) {
        if (ix->Natural || !ix->Compilado) return;
        std::vector<QVariant> s;
        // Collects values for the leading key fields and stops at the first it cannot use. With an
        // index on ANO;SER;COD and a search by ANO and COD, the probe is ANO alone and coincide
        // checks COD.
        for (int campo : ix->Clave.Campos) {
            size_t k = 0;
            while (k < n && indices[k] != campo) ++k;
            if (k == n || porPrefijo[k]) break;
            // A case-sensitive index does not keep "abc" and "ABC" together, so it cannot narrow a
            // search that ignores case. The reverse works: the index yields too many rows and
            // coincide discards the extra ones.
            if (EsTexto(d_->Campos[size_t(campo)].Tipo) && sinMay && !ix->Clave.SinMayusculas) break;
            s.push_back(buscados[k]);
        }
        // The comparison is strict and the current order is tried first, so on a tie it wins. With
        // it the first match is the answer; with another index all matches must be seen.
        if (s.size() > sonda.size()) {
            sonda = std::move(s);
            mejor = ix;
        }
    };
    considerar(orden_);
    for (auto& ix : d_->Indices) considerar(ix.get());

    const Fila* hallada = nullptr;
    if (mejor) {
        const Sonda igual{sonda.data(), int(sonda.size()), 0};
        const Comparador antes{&orden_->Clave};
        for (auto it = mejor->Filas.lower_bound(Sonda{sonda.data(), int(sonda.size()), -1});
             it != mejor->Filas.end() && CompararPrefijo(mejor->Clave, *it, igual) == 0; ++it) {
            const Fila* f = *it;
            if (!coincide(f) || !Visible(f)) continue;
            if (mejor == orden_) {
                hallada = f;
                break;
            }
            // The rows come in the order of the other index, so the earliest in the cursor's own
            // order is kept. The result is then the same row that a full pass would have found.
            if (!hallada || antes(f, hallada)) hallada = f;
        }
    } else {
        for (auto it = Comienzo(), fin = orden_->Filas.end(); it != fin; ++it) {
            if (rango_ && TrasHasta(*it)) break;
            if (coincide(*it) && Visible(*it)) {
                hallada = *it;
                break;
            }
        }
    }
    if (!hallada) return false;
    // The row may have been found through another index, whose iterators mean nothing here; pos_
    // must belong to the current order.
    Situar(orden_->Filas.find(const_cast<Fila*>(hallada)));
    return true;
}

// ------------------------------------------------------------ bookmarks, clones

TBookmark TTablaMemoria::Bookmark() const {
    if (!activo_ || !hayFila_ || estado_ == EstadoDataSet::Insertando) return TBookmark();
    return QVariant::fromValue<qulonglong>((*pos_)->Id);
}

// A bookmark is the row Id, so it outlives changes of order and of key values. It fails, without
// moving, for a deleted row or one that the filter or range hides.
bool TTablaMemoria::GotoBookmark(const TBookmark& marca) {
    ComprobarActiva();
    AsegurarNavegacion();
    if (!marca.isValid() || marca.typeId() != QMetaType::ULongLong) return false;
    // The natural set compares Ids only, so a row without values is enough to search with. The
    // second lookup, in the current order, needs the real row with its key.
    Fila sonda;
    sonda.Id = marca.toULongLong();
    const auto it = d_->Natural.Filas.find(&sonda);
    if (it == d_->Natural.Filas.end() || !Visible(*it)) return false;
    Situar(orden_->Filas.find(*it));
    return true;
}

// The clone sees and changes the same rows, with a position and edit state of its own. Order,
// range and filter are copied and can then change separately, and it starts on its first visible
// row. While it exists, the definition cannot be changed.
std::unique_ptr<TTablaMemoria> TTablaMemoria::ClonarCursor() const {
    ComprobarActiva();
    std::unique_ptr<TTablaMemoria> c(new TTablaMemoria(d_));
    c->orden_ = orden_;
    c->ordenPorDefecto_ = ordenPorDefecto_;
    c->rango_ = rango_;
    c->desde_ = desde_;
    c->hasta_ = hasta_;
    c->filtro_ = filtro_;
    c->predicado_ = predicado_;
    c->filtrado_ = filtrado_;
    c->activo_ = true;
    c->estado_ = EstadoDataSet::Navegando;
    c->First();
    return c;
}

// ------------------------------------------------------------ filters

void TTablaMemoria::SetFiltro(const QString& expresion) {
    // Parsed and bound to one side first, so an error raised there leaves the current filter in
    // place. With no fields defined yet, binding waits for EnlazarFiltro.
    TExpresionFiltro e(expresion);
    if (!d_->Campos.empty()) e.Enlazar(d_->Campos);
    if (activo_) AsegurarNavegacion();
    filtro_ = e;
    ++vista_;
    if (activo_ && filtrado_) First();
}

void TTablaMemoria::SetFiltroFuncion(std::function<bool(const TDataSet&)> predicado) {
    if (activo_) AsegurarNavegacion();
    predicado_ = std::move(predicado);
    ++vista_;
    if (activo_ && filtrado_) First();
}

// Turns on or off both the expression and the function, which can be set beforehand without
// effect. A real change goes to the first visible row; asking for the present state does nothing,
// not even post.
void TTablaMemoria::SetFiltrado(bool filtrado) {
    if (filtrado == filtrado_) return;
    if (activo_) AsegurarNavegacion();
    if (filtrado && !d_->Campos.empty()) EnlazarFiltro();
    filtrado_ = filtrado;
    ++vista_;
    if (activo_) First();
}

}  // namespace vkt::db
