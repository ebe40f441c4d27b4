/*
 * Runs a form's record bar: its buttons, its key fields, the grid query that lists the records,
 * and the reading of one record into the controls. Leaving a key field starts the work: the bar is
 * emptied, the keys typed so far are put back, the grid is narrowed, and the last key reads the
 * record or prepares a new one. A master bar owns the in-memory lines of its detail bars and
 * passes its key values on to them. Data comes from a data set given by the form, an open table of
 * the application or the work store, and most methods branch on which one is in use. Inicializar
 * must run before reads, because it opens the file and ties the controls to its fields; the flag
 * estaLeyendo marks that a read or a key exit is under way.
 */
#include "recordbar/Barra.h"
#include "recordbar/LineaPreparada.h"

#include <QApplication>
#include <QTabWidget>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Imagen.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "data/ValoresCampo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"

namespace vkt {

using db::EsValorNulo;

namespace {

// Stands between the key values joined in SiguienteClave, so that "1" and "23" do not read the
// same as "12" and "3".
const QChar kSep(0x00FF);

// Gives null for a null pointer as well as for another kind of control, so the helpers below can
// be called with an unassigned key.
TEntradaConsulta* ComoConsulta(const QWidget* w) {
    return dynamic_cast<TEntradaConsulta*>(const_cast<QWidget*>(w));
}
// An entry field that is not a lookup field.
TEntrada* ComoEntrada(const QWidget* w) {
    // The lookup test comes first so that a control counts as one kind or the other and not both.
    if (ComoConsulta(w)) return nullptr;
    return dynamic_cast<TEntrada*>(const_cast<QWidget*>(w));
}

QString CampoDe(const QWidget* w) {
    if (auto* c = ComoConsulta(w)) return c->Field;
    if (auto* e = ComoEntrada(w)) return e->Field;
    return QString();
}

void FocoCampo(QWidget* w) {
    if (auto* c = ComoConsulta(w))
        c->Foco();
    else if (auto* e = ComoEntrada(w))
        e->Foco();
}

}  // namespace

// An unassigned key or another kind of control gives an invalid QVariant, not an error.
QVariant ValorCampoClave(const QWidget* Campo) {
    if (auto* c = ComoConsulta(Campo)) return c->Valor();
    if (auto* e = ComoEntrada(Campo)) return e->Valor();
    return QVariant();
}

void AsignarValorCampo(QWidget* Campo, const QVariant& Valor) {
    if (auto* c = ComoConsulta(Campo))
        c->SetValor(Valor);
    else if (auto* e = ComoEntrada(Campo))
        e->SetValor(Valor);
}

// ---- creation and layout ------------------------------------------------------

TBarra::TBarra(QWidget* padre, int Numero) : QFrame(padre), Tag(Numero) {
    // While this is set, SetTipoBarra does not mark the form's keys as taken; it is cleared at the
    // end of the constructor.
    enConstruccion = true;
    setObjectName(QStringLiteral("Barra") + QString::number(Numero));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    setLineWidth(1);
    resize(padre ? padre->width() : 600, 39);
    // Buttons are numbered from 1, and the same number is the index in Iconos, the "Tag" property
    // and the argument of ClickenIcono. Each starts disabled until ActivarBoton or the button
    // set-up enables it.
    for (int n = 1; n <= MaxBotones; ++n) {
        auto* b = new QToolButton(this);
        b->setAutoRaise(true);
        // A speed button: clicked or reached by its function key, never a
        // stop of Enter or Tab (the cursor stays in the form's fields).
        b->setFocusPolicy(Qt::NoFocus);
        b->resize(35, 30);
        b->move((n - 1) * 35, 5);
        b->setProperty("Tag", n);
        b->setEnabled(false);
        connect(b, &QToolButton::clicked, this, [this, n] { ClickenIcono(n); });
        Iconos[size_t(n)] = b;
    }
    IconoAyuda = new QToolButton(this);
    IconoAyuda->setAutoRaise(true);
    IconoAyuda->setFocusPolicy(Qt::NoFocus);
    IconoAyuda->resize(35, 30);
    IconoAyuda->move(500, 5);
    IconoAyuda->setProperty("Tag", 100);
    IconoAyuda->setEnabled(false);
    connect(IconoAyuda, &QToolButton::clicked, this, [this] { ClickenIcono(100); });
    // The master bar takes the key presses of its whole form.
    if (Numero == 1 && qApp) qApp->installEventFilter(this);
    SetTipoBarra(TbMaestro);
    SetCambiarPosicion(false);
    SetConstruir(false);
    enConstruccion = false;
}

TBarra::~TBarra() {
    // The grids outlive the bar on their form: they must not reach the
    // bar's data sets or handlers any more.
    if (grid) {
        grid->OnEntrada = nullptr;
        grid->OnTitulo = nullptr;
        grid->HayRegistro = nullptr;
        grid->FicheroDatos = nullptr;
        grid->SetDataSet(nullptr);
    }
    // A QPointer turns null when its grid has been destroyed, so only the grids still alive are
    // detached.
    for (const QPointer<TTabla>& g : gridsDetalle)
        if (g) g->SetDataSet(nullptr);
}

// Lays the bar along the top, 39 high, or down the side, 39 wide. Buttons are 35 apart in both
// cases: button 3 goes to x = 70 on a horizontal bar and to y = 70 on a vertical one. A parent
// gives the length; without one the bar keeps its own.
void TBarra::Disponer() {
    const bool horizontal = EsMaestro() || cambiarPosicion;
    if (EsMaestro() && cambiarPosicion) return;  // layout unchanged
    if (horizontal) {
        resize(parentWidget() ? parentWidget()->width() : width(), 39);
        move(x(), 0);
        for (int n = 1; n <= MaxBotones; ++n) Iconos[size_t(n)]->move((n - 1) * 35, 0);
    } else {
        resize(39, parentWidget() ? parentWidget()->height() : height());
        for (int n = 1; n <= MaxBotones; ++n) Iconos[size_t(n)]->move(0, (n - 1) * 35);
    }
    setProperty("Vertical", !horizontal);
}

void TBarra::SetTipoBarra(TiposdeBarra Valor) {
    if (Valor != tipoBarra) {
        tipoBarra = Valor;
        Disponer();
    }
    tipoBarra = Valor;
    // The master bar "Barra1" of a form takes the form's keys; the key
    // handling itself comes with the function keys of the bar.
    if (!enConstruccion && objectName() == QStringLiteral("Barra1") && EsMaestro() && window() != this)
        setProperty("TeclasFormulario", true);
}

// Turning this on for a master bar moves nothing, as Disponer leaves such a bar where it is; for a
// detail bar it changes from vertical to horizontal.
void TBarra::SetCambiarPosicion(bool Valor) {
    if (Valor == cambiarPosicion) return;
    cambiarPosicion = Valor;
    Disponer();
}

void TBarra::SetGrid(TTabla* Valor) {
    if (Valor == grid) return;
    grid = Valor;
    if (!grid) return;
    grid->OnEntrada = [this](TColumn&) { ClickenGrid(); };
    // NoDejarOrdenarGrid is read at this moment, so it must be set before the grid is assigned to
    // keep the titles from sorting.
    if (!NoDejarOrdenarGrid) grid->OnTitulo = [this](TColumn& c, bool NoActivar) { ClickenTitulo(c, NoActivar); };
    // A master bar shows a record when its grid query holds rows.
    grid->HayRegistro = [this] {
        if (EsMaestro()) return QueryComun != nullptr;
        if (tipoBarra == TbDetalle) return false;
        // In a detail bar, BarraRelacionada[1] is its master; in a master bar the same array holds
        // the detail bars.
        TBarra* maestra = BarraRelacionada[1];
        // The bar's type less one is the number of the detail, and so the index of its lines in
        // the master's FicheroDetalle.
        const int n = int(tipoBarra) - 1;
        return maestra && maestra->FicheroDetalle[size_t(n)] != nullptr;
    };
    // The columns show the fields of the bar's file by their dictionary type.
    grid->FicheroDatos = [this] { return Fichero; };
}

void TBarra::SetCuaderno(QTabWidget* Valor) {
    if (Valor == cuaderno) return;
    cuaderno = Valor;
    if (cuaderno) connect(cuaderno, &QTabWidget::currentChanged, this, [this] { CambiodePagina(); });
}

void TBarra::SetConstruir(bool Valor) {
    construir = Valor;
    // Without a button list there is nothing to build yet, and only the flag is kept.
    if (!Botones.isEmpty()) ConstruirBarradeBotones();
}

// Ties a control to key position n, counted from 1. A position out of range, or the control
// already there, is ignored. From then on, leaving the control after a change runs
// SalidaCampoClave with its number.
void TBarra::SetCampoClave(int n, QWidget* Campo) {
    if (n < 1 || n > MaxClaves || claves[size_t(n)] == Campo) return;
    claves[size_t(n)] = Campo;
    if (!Campo) return;
    if (auto* c = ComoConsulta(Campo)) {
        c->NumerodeClave = n;
        c->OnSalidaModificada = [this](QObject* s, int numero) { SalidaCampoClave(numero, s); };
    } else if (auto* e = ComoEntrada(Campo)) {
        // The focus field is the last plain entry field assigned as a key: with three such keys
        // set in order, it is the third. A lookup field does not take this place.
        CampoFoco = e;
        e->NumerodeClave = n;
        e->OnSalidaModificada = [this](QObject* s, int numero) { SalidaCampoClave(numero, s); };
    } else {
        // The position is emptied before the throw, so an unsuitable control does not remain as a
        // key.
        claves[size_t(n)] = nullptr;
        throw db::ErrorBD(QStringLiteral("Un campo clave de la barra debe ser un campo de entrada"));
    }
}

// Counts the keys up to the first gap: with positions 1, 2 and 4 assigned the result is 2. Keys
// must therefore be assigned without holes.
int TBarra::NumeroClaves() const {
    int n = 0;
    while (n < MaxClaves && claves[size_t(n + 1)]) ++n;
    return n;
}

QList<TEntrada*> TBarra::Entradas() const {
    QList<TEntrada*> r;
    // The controls have no meta-object of their own: they are told apart by
    // their C++ class.
    for (QWidget* w : ui::FormularioDe(this)->findChildren<QWidget*>())
        if (TEntrada* e = ComoEntrada(w); e && e->Barra == Tag) r << e;
    return r;
}

QList<TEntradaConsulta*> TBarra::Consultas() const {
    QList<TEntradaConsulta*> r;
    for (TEntradaConsulta* c : ConsultasFormulario())
        if (c->Barra == Tag) r << c;
    return r;
}

QList<TEntradaConsulta*> TBarra::ConsultasFormulario() const {
    QList<TEntradaConsulta*> r;
    for (QWidget* w : ui::FormularioDe(this)->findChildren<QWidget*>())
        if (TEntradaConsulta* c = ComoConsulta(w)) r << c;
    return r;
}

// Collects the linked controls of the bar, or of the whole form, and returns them grouped by kind
// in the sequence of Orden. With {TeEdit, TeConsulta} the edit controls come first, wherever they
// stand on the form, and kinds not named are left out.
QList<ControlEnlazado*> TBarra::ControlesEnlazados(std::initializer_list<TTipoEntrada> Orden,
                                                   bool TodoElFormulario) const {
    QList<ControlEnlazado*> formulario;
    for (QWidget* w : ui::FormularioDe(this)->findChildren<QWidget*>())
        if (ControlEnlazado* c = ComoEnlazado(w); c && (TodoElFormulario || c->Barra == Tag)) formulario << c;
    QList<ControlEnlazado*> r;
    for (TTipoEntrada clase : Orden)
        for (ControlEnlazado* c : formulario)
            if (c->ClaseControl() == clase) r << c;
    return r;
}

// A lookup field carries its own link to the file's field. Other controls are looked up in
// enlaces, which Inicializar fills, so before that the answer is empty.
QString TBarra::CampoEnlazado(const QWidget* Control) const {
    if (auto* c = ComoConsulta(Control)) return c->CampoFichero ? c->CampoFichero->Campo : QString();
    return enlaces.value(Control);
}


// ---- storage helpers ------------------------------------------------------------

db::TTablaBD* TBarra::TablaAcceso() const {
    // The storage kinds differ here: each keeps the open table of the bar's file
    // in a list of its own.
    const bool tomada = (EsParadox == MfParadox && FicherodeAcceso) || (EsParadox == MfInterBase && FicherodeAccesoIB) ||
                        (EsParadox == MfSQLServer && FicherodeAccesoSQL);
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    // The stored pointers only tell here that Inicializar took a table; they are not followed, as
    // the table may have been closed since.
    if (!tomada || !app) return nullptr;
    // Taken from the open-file table on every use: a close of that table (a
    // backup closes every file) leaves no pointer to a freed table here, and
    // the file is opened again, in whatever slot, when next used.
    int slot = 0;
    app->AbrirFicheroAplicacion(Fichero, slot);
    if (slot < 1 || slot > TAplicacion::MaxSlots) return nullptr;
    // The slot can differ from the one of the last use, and ComponerGrid reads the key fields by
    // this number, so it is brought up to date even from a const method.
    const_cast<TBarra*>(this)->Asignado = slot;
    auto& tablas = EsParadox == MfParadox ? app->Ficheros : EsParadox == MfSQLServer ? app->FicherosSQL : app->FicherosIB;
    return tablas[size_t(slot)].get();
}

// The grid's query runs on the connection of the bar's table, or on the one of the temporary files
// for the work store. Null means there is no connection for a query, and AbrirGrid then leaves the
// grid as it is.
std::shared_ptr<db::TConexion> TBarra::ConexionGrid() const {
    if (db::TTablaBD* t = TablaAcceso()) return t->Conexion().shared_from_this();
    if (EsBarraTemporal()) {
        const TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
        return app ? app->ConexionTemporales : nullptr;
    }
    return nullptr;
}

db::TipoDato TBarra::TipoCampoBarra(const QString& Campo) const {
    const db::TDataSet* d = FicheroDataSet ? static_cast<const db::TDataSet*>(FicheroDataSet)
                                           : static_cast<const db::TDataSet*>(TablaAcceso());
    if (!d && EsBarraTemporal() && DefinicionFichero) {
        // The work store's description: 1 and 4 texts, 2 integers, 3 numbers.
        switch (DefinicionFichero->GetCampo(Campo).TipoDato) {
        case 1:
        case 4: return db::TipoDato::Texto;
        case 2: return db::TipoDato::Entero;
        case 3: return db::TipoDato::Decimal;
        default: return db::TipoDato::Desconocido;
        }
    }
    if (!d) return db::TipoDato::Desconocido;
    const int i = d->IndiceCampo(Campo);
    // A field the source does not have gives Desconocido, not an error.
    return i < 0 ? db::TipoDato::Desconocido : d->Campo(i).Tipo;
}

// ---- grid query -------------------------------------------------------------------

ConsultaRejilla TBarra::ComponerGrid() {
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    EntornoRejilla e;
    if (app) {
        e.SepFicheros = app->SepFicheros;
        e.BDatos = app->BDatos;
    }
    // Must come before the key fields are looked up below: TablaAcceso may open the file again and
    // change Asignado.
    db::TTablaBD* t = TablaAcceso();
    e.Tabla = t ? t->Tabla() : (app ? app->NombreTabla(Fichero) : QString());
    // The work store has no open table, so the name in its definition takes the place of the one
    // found above.
    if (EsBarraTemporal() && DefinicionFichero) e.Tabla = DefinicionFichero->Nombre;
    e.Fichero = Fichero;
    // The key fields come from the slot's list first, then from the table, then from the work
    // store. Empty parts of the list are dropped, so "A;B;" gives A and B.
    if (app && Asignado >= 1 && Asignado <= TAplicacion::MaxSlots && !app->Claves[size_t(Asignado)].isEmpty())
        e.Claves = app->Claves[size_t(Asignado)].split(';', Qt::SkipEmptyParts);
    else if (t)
        e.Claves = t->CamposClave();
    else if (EsBarraTemporal())
        e.Claves = ClavesTemporal();
    // Gives the key fields of another file, opening it if needed. A file that gets no valid slot
    // ends the composition with an error instead of an incomplete query.
    e.ClavesFichero = [app](int fichero) {
        int slot = 0;
        if (!app) return QStringList();
        app->AbrirFicheroAplicacion(fichero, slot);
        if (slot < 1 || slot > TAplicacion::MaxSlots) throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero ") + QString::number(fichero));
        return app->Claves[size_t(slot)].split(';', Qt::SkipEmptyParts);
    };
    QWidget* formulario = ui::FormularioDe(this);
    // Finds a control of the form by its object name. A name that does not exist leads to an
    // invalid value through ValorCampoClave.
    e.ValorEntrada = [formulario](const QString& nombre) {
        QWidget* w = formulario->findChild<QWidget*>(nombre);
        return ValorCampoClave(w);
    };
    QStringList columnas;
    if (grid)
        for (const TColumn& c : grid->Columns()) columnas << c.FieldName;
    return ComponerConsultaRejilla(columnas, grid ? grid->ColumnaOrdenacion : 0, grid && grid->Descendente, e);
}

// Gives the text put before a field name in the conditions. It is worked out from the same grid
// columns as the query of ComponerGrid, so both must see the same column list.
QString TBarra::Prefijo() const {
    QStringList columnas;
    if (grid)
        for (const TColumn& c : grid->Columns()) columnas << c.FieldName;
    EntornoRejilla e;
    const TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    e.BDatos = app ? app->BDatos : QString();
    e.Fichero = Fichero;
    return PrefijoRejilla(columnas, e);
}

// Turns the first n keys into field, value and type for a grid condition, stopping at the first
// gap. The values are those on screen at the time of the call.
std::vector<CondicionClave> TBarra::CondicionesClaves(int n) {
    std::vector<CondicionClave> r;
    for (int k = 1; k <= n && k <= MaxClaves; ++k) {
        QWidget* c = claves[size_t(k)];
        if (!c) break;
        QString campo = CampoEnlazado(c);
        // The field's own name serves when no link has been made for the control.
        if (campo.isEmpty()) campo = CampoDe(c);
        r.push_back(CondicionClave{campo, ValorCampoClave(c), TipoCampoBarra(campo)});
    }
    return r;
}

void TBarra::AbrirGrid() {
    if (!grid || !QueryGrid) return;
    grid->SetDataSet(QueryComun);
}

void TBarra::AbrirGrid(const LineaSQL& Condicion) {
    if (!grid || FicheroDataSet) return;
    // Composing replaces every part of the query, so the condition has to be set after it. A
    // filter added by AnadirFiltroTabla does not outlast this and must be added again.
    LineasGrid = ComponerGrid();
    LineasGrid.Condicion() = Condicion;
    auto con = ConexionGrid();
    if (!con) return;  // in-memory files have no grid query
    // The grid lets go of the old query before it is destroyed; otherwise it would hold a pointer
    // to freed memory. The new query is built first and shown last.
    grid->SetDataSet(nullptr);
    QueryComun = nullptr;
    QueryGrid.reset();
    QueryGrid = std::make_unique<db::TConsulta>(con, LineasGrid.Sql(), LineasGrid.Parametros());
    QueryComun = QueryGrid.get();
    AbrirGrid();
}

void TBarra::ActualizarGrid() {
    if (!grid || FicheroDataSet) return;
    int n = 0;
    // The last key tells the rows of the list apart, so it is not a condition: three keys give two
    // conditions, one key gives none. Without keys the count would be -1, which is raised to 0
    // below.
    if (!VisualizarTodos) n = std::min(NumeroClaves() - 1, 4);
    AbrirGrid(CondicionRejilla(CondicionesClaves(std::max(n, 0)), Prefijo()));
}

void TBarra::AnadirFiltroTabla(const QString& Filtro) {
    if (FicheroDataSet) {
        // A data set filters itself and needs no new query; an empty filter turns the filtering
        // off.
        FicheroDataSet->SetFiltro(Filtro);
        FicheroDataSet->SetFiltrado(!Filtro.isEmpty());
        if (grid) grid->Refrescar();
        return;
    }
    // Nothing to do until a query has been composed, as the filter is one of its lines.
    if (!QueryGrid || LineasGrid.Lineas.size() < 3) return;
    // The filter is a condition the form composes in the dialect of its
    // storage kind; it is kept apart from the bound key conditions.
    LineaSQL& f = LineasGrid.Filtro();
    f.Parametros.clear();
    // The filter opens the WHERE only when no key condition has done so: after "WHERE X=?" the
    // filter "Y=1" becomes "AND Y=1", and alone it becomes "WHERE Y=1".
    if (Filtro.isEmpty())
        f.Texto.clear();
    else
        f.Texto = (LineasGrid.Condicion().Texto.isEmpty() ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + Filtro;
    auto con = ConexionGrid();
    grid->SetDataSet(nullptr);
    QueryComun = nullptr;
    QueryGrid.reset();
    QueryGrid = std::make_unique<db::TConsulta>(con, LineasGrid.Sql(), LineasGrid.Parametros());
    QueryComun = QueryGrid.get();
    AbrirGrid();
}

bool TBarra::AcotarFicheroPrimera() {
    const QVariant v1 = ValorCampoClave(claves[1]);
    if (!claves[3] && grid) {
        AbrirGrid(TodosRegistros ? LineaSQL{} : CondicionRejilla(CondicionesClaves(1), Prefijo()));
    }
    // Answers whether the main file holds a record with the first key. The stored pointer only
    // tells that there is such a file, and a table not open now counts as a yes.
    if (FicheroClavePrincipal) {
        // Looked up again: the open-file table may have been closed since.
        TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
        db::TTablaBD* t = app ? app->Ficheros[size_t(FicheroPrincipal)].get() : nullptr;
        return !t || t->FindKey({v1});
    }
    return true;
}

void TBarra::AcotarFicheroSegunda() {
    if (!grid) return;
    AbrirGrid(CondicionRejilla(CondicionesClaves(2), Prefijo()));
}

void TBarra::AcotarFicheroTercera() {
    if (!grid) return;
    AbrirGrid(CondicionRejilla(CondicionesClaves(3), Prefijo()));
}

// Writes a key as text for the search of the next number. Whole numbers and dates go out as plain
// digits, large ones with up to 15 significant digits, and a kind that cannot be a key here gives
// an empty text.
QString TBarra::TextoClave(int n) const {
    QWidget* w = claves[size_t(n)];
    if (auto* c = ComoConsulta(w)) {
        switch (c->Tipo()) {
        case ecTexto:
        case ecNIF: return c->Valor().toString();
        case ecEntero: return QString::number(c->Valor().toLongLong());
        case ecEnteroLargo: return FormatoGeneral(c->Valor().toDouble(), 15, QLatin1Char('.'));
        }
    } else if (auto* e = ComoEntrada(w)) {
        switch (e->Tipo()) {
        case Texto:
        case NIF:
        case email: return e->Valor().toString();
        case Entero:
        case Fecha:
        case AnoMes:
        case MesDia: return QString::number(e->Valor().toLongLong());
        case EnteroLargo: return FormatoGeneral(e->Valor().toDouble(), 15, QLatin1Char('.'));
        default: return QString();
        }
    }
    return QString();
}

int TBarra::SiguienteClave() {
    // A detail bar numbers its lines through SiguienteLineaDetalle, not from its file.
    if (tipoBarra >= Detalle1) return SiguienteLineaDetalle(int(tipoBarra) - 1);
    const int total = NumeroClaves();
    QStringList valores;
    // The keys before the last one set the group in which the next number is sought: with three
    // keys, the values of the first two are passed and the result is meant for the third.
    for (int k = 1; k < total && k <= 5; ++k) valores << TextoClave(k);
    QVariant v;
    if (FicheroDataSet)
        SiguienteCodigoDataSet(*FicheroDataSet, valores.join(kSep), v);
    else
        SiguienteCodigoLista(Fichero, valores, v);
    return v.toInt();
}

// ---- initialisation -----------------------------------------------------------------

void TBarra::Inicializar(bool EsLectura, bool NoActivarGrid) {
    // Empties the bar and leaves it ready for a new record. The block guarded by Inicializado
    // opens the files, creates the detail lines and links the controls only the first time; the
    // steps after it run on every call. EsLectura tells that the caller is about to put keys back,
    // so no new number is proposed, and NoActivarGrid leaves the grid's query composed but not
    // opened.
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    if (app && app->FormatoAntiguo) {
        ColorGrid = app->ColorGridNoActivo;
        ColorGridOrden = app->ColorGridActivo;
    } else {
        ColorGrid = 16777215;
        ColorGridOrden = 11657725;
    }
    HayModificacion = false;

    if (!Inicializado && Fichero != 0 && !FicheroDataSet && app && app->EsTemporalSqlIte(Fichero)) {
        // The storage kinds differ here: a file of the work store has no slot.
        EsParadox = MfSqlIte;
        InicializarBarraTemporalSqlIte(EsLectura, NoActivarGrid);
        Inicializado = true;
    }
    if (!Inicializado) {
        if (Fichero != 0 && !FicheroDataSet && app) {
            app->AbrirFicheroAplicacion(Fichero, Asignado);
            EsParadox = app->EsParadox(Fichero, Asignado);
            // All three are cleared first, so that only the one of the file's storage kind can be
            // set afterwards.
            FicherodeAcceso = FicherodeAccesoIB = FicherodeAccesoSQL = nullptr;
            if (Asignado >= 1 && Asignado <= TAplicacion::MaxSlots) {
                // The storage kinds differ here: a desktop table is opened again to see the
                // other workstations' changes; the databases only take their table object.
                if (EsParadox == MfParadox && app->Ficheros[size_t(Asignado)]) {
                    FicherodeAcceso = app->Ficheros[size_t(Asignado)].get();
                    FicherodeAcceso->Close();
                    FicherodeAcceso->Open();
                } else if (EsParadox == MfSQLServer) {
                    FicherodeAccesoSQL = app->FicherosSQL[size_t(Asignado)].get();
                } else if (EsParadox == MfInterBase) {
                    FicherodeAccesoIB = app->FicherosIB[size_t(Asignado)].get();
                }
            }
        }
        if (FicheroPrincipal != 0 && app && FicheroPrincipal <= TAplicacion::MaxSlots &&
            app->Ficheros[size_t(FicheroPrincipal)]) {
            FicheroClavePrincipal = app->Ficheros[size_t(FicheroPrincipal)].get();
            FicheroClavePrincipal->Close();
            FicheroClavePrincipal->Open();
        }
        // The in-memory data sets of the detail bars.
        if (EsMaestro() && (Fichero != 0 || FicheroDataSet)) {
            for (int n = 1; n <= MaxDetalles; ++n) {
                TBarra* r = BarraRelacionada[size_t(n)];
                if (!r) continue;
                // The detail bar is initialised before its lines are created: its slot, its
                // storage kind and the structure of its table are needed just below.
                r->Inicializar(false, false);
                EsParadoxDetalle[size_t(n)] = app ? app->EsParadox(r->Fichero, r->Asignado) : 0;
                std::unique_ptr<db::TTablaMemoria> d;
                // The structure of the lines comes from the bar's own specification when it has
                // one, and otherwise from its table. In both cases the index is declared before
                // the table is created and made active afterwards.
                if (!r->EspecificacionMemoria.isEmpty()) {
                    const EspecificacionTabla e = AnalizarEspecificacion(r->EspecificacionMemoria);
                    d = std::make_unique<db::TTablaMemoria>();
                    for (const db::DefCampo& c : e.Campos) d->AnadirCampo(c);
                    if (!e.Claves.isEmpty()) d->AnadirIndice("Primario", e.IndiceClave(), db::ixPrimario);
                    d->CrearTabla();
                    if (!e.Claves.isEmpty()) d->SetIndiceActivo("Primario");
                } else {
                    d = std::make_unique<db::TTablaMemoria>();
                    QStringList clavesDetalle;
                    if (db::TTablaBD* t = r->TablaAcceso()) {
                        d->CopiarEstructura(*t);
                        clavesDetalle = t->CamposClave();
                    }
                    // A column name with an underscore that the table lacks is not a stored field,
                    // so a text field of 50 is added for the grid to have something to show.
                    if (r->grid)
                        for (const TColumn& c : r->grid->Columns())
                            if (c.FieldName.contains('_') && !d->ExisteCampo(c.FieldName))
                                d->AnadirCampo(c.FieldName, db::TipoDato::Texto, 50);
                    // A detail without fields gets no lines in memory, and the code that uses
                    // FicheroDetalle has to test for null.
                    if (d->FieldCount() == 0) continue;
                    if (!clavesDetalle.isEmpty()) d->AnadirIndice("Primario", clavesDetalle.join(';'), db::ixPrimario);
                    d->CrearTabla();
                    if (!clavesDetalle.isEmpty()) d->SetIndiceActivo("Primario");
                }
                FicheroDetalle[size_t(n)] = std::move(d);
                if (r->grid) {
                    for (TColumn& c : r->grid->Columns()) c.ColorTitulo = ColorGridOrden;
                    r->grid->AplicarEstilo(ColorGrid);
                    // The grid only borrows the lines, which the master owns; gridsDetalle keeps
                    // track of it so that the destructor can detach it.
                    r->grid->SetDataSet(FicheroDetalle[size_t(n)].get());
                    gridsDetalle.push_back(r->grid);
                }
            }
        }
        // A detail bar's grid shows the lines its master keeps for it.
        if (grid && (EsMaestro() || !BarraRelacionada[1])) {
            grid->AplicarEstilo(ColorGrid);
            if (FicheroDataSet) {
                // The form's data set is borrowed: QueryComun points to it and QueryGrid, the
                // owned query, stays empty.
                QueryComun = FicheroDataSet;
                grid->SetDataSet(FicheroDataSet);
            } else {
                // Linked columns on in-memory reference files are shown by
                // the grid's own C format on the code field.
                for (TColumn& c : grid->Columns()) {
                    QString nombre;
                    int fichero = 0;
                    QStringList items;
                    if (!DescomponerEnlace(c.FieldName, nombre, fichero, items) || fichero < 900 || fichero > 950)
                        continue;
                    // Column 2, linked to the field N of file 905, adds "2,C(905-N)" to the grid's
                    // formats, after a comma if there are others. The column itself then shows the
                    // first part of the link, the code field.
                    const QString item = QString::number(c.Index) + ",C(" + QString::number(fichero) + "-" + nombre + ")";
                    grid->Columnas = grid->Columnas.isEmpty() ? item : grid->Columnas + "," + item;
                    c.FieldName = items.value(0);
                }
                LineaSQL condicion;
                // With a second key the list belongs to the first one, so it starts with the rows
                // whose first key is empty or 0 instead of the whole file. Other key types have no
                // such value here, and the list then starts without a condition.
                if (claves[2]) {
                    QString campo = CampoDe(claves[1]);
                    const QString p = Prefijo();
                    QVariant vacio;
                    if (auto* c = ComoConsulta(claves[1]))
                        vacio = (c->Tipo() == ecTexto || c->Tipo() == ecNIF) ? QVariant(QString())
                                : c->Tipo() == ecEntero                      ? QVariant(qlonglong(0))
                                                                             : QVariant();
                    else if (auto* en = ComoEntrada(claves[1]))
                        vacio = (en->Tipo() == Texto || en->Tipo() == NIF || en->Tipo() == email) ? QVariant(QString())
                                : en->Tipo() == Entero ? QVariant(qlonglong(0))
                                                       : QVariant();
                    if (vacio.isValid()) condicion = LineaSQL{"WHERE " + p + campo + "=?", {vacio}};
                }
                LineasGrid = ComponerGrid();
                LineasGrid.Condicion() = condicion;
                if (!NoActivarGrid) AbrirGrid(condicion);
            }
            for (TColumn& c : grid->Columns()) c.Color = ColorGrid;
            // The sort column is coloured after the others, or the loop above would paint over it;
            // the range test covers a sort column that the grid does not have.
            if (grid->ColumnaOrdenacion >= 0 && size_t(grid->ColumnaOrdenacion) < grid->Columns().size())
                grid->Columns()[size_t(grid->ColumnaOrdenacion)].Color = ColorGridOrden;
            grid->viewport()->update();
        }
        // Bindings of the controls to the fields of the bar's file.
        TotalClaves = 0;
        // Both prefixes carry the file's number, so that equal field names of different files are
        // told apart in the application's list of persistent fields.
        const QString prefijo = FicheroDataSet ? QStringLiteral("CDS") + NumeroConCeros(Fichero, 3)
                                               : NumeroConCeros(Fichero, 5);
        enlaces.clear();
        for (TEntrada* e : Entradas()) {
            TotalClaves = std::max(TotalClaves, e->NumerodeClave);
            if (e->Field.isEmpty() || !app) continue;
            for (const CampoPersistente& c : app->Campos)
                if (c.Nombre == QStringLiteral("F") + prefijo + e->Field) enlaces[e] = c.Campo;
            // Comes after the search in the list, so a field that exists in the form's data set
            // wins over a persistent one.
            if (FicheroDataSet && FicheroDataSet->ExisteCampo(e->Field)) enlaces[e] = e->Field;
        }
        for (TEntradaConsulta* c : Consultas()) {
            c->setProperty("PrefijoBarra", prefijo);
            c->RefrescarFicherosTemporales();
        }
        // The fields of a line store it when they are left.
        if (tipoBarra >= Detalle1) {
            // Runs from the exit of a control, where an exception could not go on through the
            // window system's events; a line that fails to be stored is reported here instead.
            const auto salida = [this](QObject* s, bool como) {
                try {
                    SalidaCampoDetalle(s, como);
                } catch (const db::ErrorBD& e) {
                    ui::Avisos().Aviso(QStringLiteral("No se ha podido guardar la línea"), e.Mensaje());
                }
            };
            for (ControlEnlazado* c : ControlesEnlazados({TeEdit, TeConsulta})) {
                c->TipodeBarra = Detalle;
                c->OnSalidaDetalle = salida;
            }
        }
        Inicializado = true;
    }

    for (TEntrada* e : Entradas())
        if (e->Tipo() == Importe) e->Moneda = MEEuros;
    if (EsMaestro()) {
        for (int n = 1; n <= MaxDetalles; ++n) {
            TBarra* r = BarraRelacionada[size_t(n)];
            if (!r) continue;
            // The lines of the previous record go before the detail bar is emptied. This second
            // call is cheap, as the detail is already initialised and skips the opening of files.
            BorrarTemporal(n);
            r->Inicializar(false, false);
        }
    }
    VaciarControles();
    // Until a read finds a record, what is on screen counts as new, and there is nothing to
    // delete.
    Insertar = true;
    if (BotonBorrar != 0) ActivarBoton(BotonBorrar, false);

    // A bar with a single key and Ultimo set proposes the next number at once. With more keys the
    // number depends on the ones before it, so SalidaCampoClaveInterna proposes it later.
    if (Ultimo && claves[1] && !claves[2] && !EsLectura) {
        const int siguiente = SiguienteClave();
        QString texto = QString::number(siguiente);
        auto* c = ComoConsulta(claves[1]);
        auto* e = ComoEntrada(claves[1]);
        if ((c && c->Ceros) || (e && e->Ceros)) texto = NumeroConCeros(siguiente, c ? c->LongitudEdit() : e->LongitudEdit());
        if (c)
            c->SetText(texto);
        else if (e)
            e->SetText(texto);
        // The detail bars receive the same number as text, so leading zeros are kept. Their own
        // line counter starts at 1, as a new record has no lines yet.
        for (int n = 1; n <= MaxDetalles; ++n) {
            TBarra* r = BarraRelacionada[size_t(n)];
            if (!r || !r->claves[1]) continue;
            if (auto* rc = ComoConsulta(r->claves[1])) rc->SetText(texto);
            else if (auto* re = ComoEntrada(r->claves[1])) re->SetText(texto);
            if (r->Ultimo && r->claves[2]) {
                if (auto* re = ComoEntrada(r->claves[2])) re->SetVe(1);
                else if (auto* rc = ComoConsulta(r->claves[2])) rc->SetVe(1);
            }
        }
        if (BotonGrabar != 0) ActivarBoton(BotonGrabar, true);
        if (OnNuevo) OnNuevo(this);
        ColocarFocoClave();
    } else if (BotonGrabar != 0) {
        ActivarBoton(BotonGrabar, false);
    }
}

void TBarra::VaciarControles() {
    // A memo, path or account of the previous record must never reach the next.
    for (ControlEnlazado* c : ControlesEnlazados({TeEdit, TeConsulta, TeRuta, TeIban, TeMemo}))
        c->VaciarControl();
    // Nor a picture or document of the previous record.
    for (TImagen* i : ControlesBarra<TImagen>()) {
        if (i->Barra != Tag) continue;
        i->Inicializar();
        i->ImgDetalle = !EsMaestro();
    }
}

// Empties the lines held in memory for detail n; the stored ones are not touched. A number out of
// range or a detail without lines is ignored.
void TBarra::BorrarTemporal(int n) {
    if (n >= 1 && n <= MaxDetalles && FicheroDetalle[size_t(n)]) {
        FicheroDetalle[size_t(n)]->Vaciar();
        if (TBarra* r = BarraRelacionada[size_t(n)]; r && r->grid) r->grid->Refrescar();
    }
}

void TBarra::ColocarFocoClave() {
    // The cursor goes to the first key without a value that can take it; when none is left, it
    // goes to the focus field.
    for (int k = 1; k <= MaxClaves; ++k) {
        QWidget* c = claves[size_t(k)];
        if (!c) break;
        if (!TieneValor(ValorCampoClave(c)) && c->isVisible() && c->isEnabled()) {
            FocoCampo(c);
            return;
        }
    }
    // A focus field hidden or disabled (a key the form keeps out of sight)
    // takes no cursor: what is typed would go nowhere the user sees.
    if (CampoFoco && CampoFoco->isVisible() && CampoFoco->isEnabled()) FocoCampo(CampoFoco);
}

// Starts a new record but keeps the keys that group it, as if the user had typed them again.
void TBarra::NuevoMaestro(bool ColocarFoco) {
    estaLeyendo = true;
    if (cuaderno && cuaderno->currentIndex() != 0) {
        cuaderno->setCurrentIndex(0);  // runs CambiodePagina
    }
    if (ColocarFoco) {
        // The field being edited on this form is left (its exit runs).
        if (QWidget* f = QApplication::focusWidget(); ui::EnFormulario(f, ui::FormularioDe(this))) ui::DejarControl(f);
    }
    if (OnNuevo) OnNuevo(this);
    std::array<QVariant, MaxClaves + 1> guardados;
    // A key is kept only if another follows it: with three keys, the first two are saved and the
    // third is left to be numbered or typed.
    for (int k = 1; k < MaxClaves; ++k)
        if (claves[size_t(k + 1)]) guardados[size_t(k)] = ValorCampoClave(claves[size_t(k)]);
    Inicializar(false, false);
    for (int k = 1; k < MaxClaves; ++k) {
        if (!claves[size_t(k + 1)]) break;
        AsignarValorCampo(claves[size_t(k)], guardados[size_t(k)]);
        if (k >= 2 && k <= 4)
            for (int n = 1; n <= MaxDetalles; ++n)
                if (TBarra* r = BarraRelacionada[size_t(n)]; r && r->claves[size_t(k)])
                    AsignarValorCampo(r->claves[size_t(k)], guardados[size_t(k)]);
        // Each kept key is left in turn, which narrows the grid and, where Ultimo is set, proposes
        // the next number for the last key. The exit empties the bar and puts back the keys on
        // screen, so the keys have to go in one by one and in order.
        SalidaCampoClave(k, this);
    }
    estaLeyendo = false;
    if (ColocarFoco) ColocarFocoClave();
}

void TBarra::NuevoDetalle(bool ColocarFoco) {
    if (cuaderno && Pagina && cuaderno->currentWidget() != Pagina) {
        cuaderno->setCurrentWidget(Pagina);
        if (PanelPrincipal) PanelPrincipal->setEnabled(true);
    }
    std::array<QVariant, MaxClaves + 1> guardados;
    for (int k = 1; k < MaxClaves; ++k)
        if (claves[size_t(k + 1)]) guardados[size_t(k)] = ValorCampoClave(claves[size_t(k)]);
    Inicializar(false, false);
    // The form's handler runs after the fields were emptied and before the keys are put back, so a
    // value it gives to a kept key is overwritten below.
    if (OnNuevo) OnNuevo(this);
    for (int k = 1; k < MaxClaves; ++k) {
        if (!claves[size_t(k + 1)]) break;
        AsignarValorCampo(claves[size_t(k)], guardados[size_t(k)]);
    }
    const int total = NumeroClaves();
    // The line number is worked out after the other keys are back on screen, because it is sought
    // among the lines of that record. With a single key there is no group to number in.
    if (Ultimo && total >= 2) AsignarValorCampo(claves[size_t(total)], SiguienteClave());
    RecordarLineaPreparada(*this);
    if (ColocarFoco) ColocarFocoClave();
}

void TBarra::CambiodePagina() {
    if (!cuaderno) return;
    if (Pagina && cuaderno->currentWidget() == Pagina) {
        if (PanelPrincipal) PanelPrincipal->setEnabled(true);
        if (CampoFoco && CampoFoco->isVisible() && CampoFoco->isEnabled()) FocoCampo(CampoFoco);
    } else if (cuaderno->currentIndex() == 0) {
        if (PanelPrincipal) PanelPrincipal->setEnabled(true);
    }
    // The page travels as an unsigned byte, so a notebook left without pages, whose index is -1,
    // is reported as 255.
    if (OnCuaderno) OnCuaderno(this, static_cast<unsigned char>(cuaderno->currentIndex()));
}

// ---- key exit and master read -------------------------------------------------------

void TBarra::PonerClave(QWidget* campo, const QVariant& valor) { AsignarValorCampo(campo, valor); }

// Copies key k to the same position in the detail bars that have it, so that their lines belong to
// the record on screen.
void TBarra::PonerClaveRelacionadas(int k, const QVariant& valor) {
    for (int n = 1; n <= MaxDetalles; ++n)
        if (TBarra* r = BarraRelacionada[size_t(n)]; r && r->claves[size_t(k)]) AsignarValorCampo(r->claves[size_t(k)], valor);
}

void TBarra::SalidaCampoClave(int Numero, QObject* Sender) {
    // Called from the exit of a field: an error of the database is shown to
    // the user here, it cannot travel through the window system's events.
    try {
        SalidaCampoClaveInterna(Numero, Sender);
    } catch (const db::ErrorBD& e) {
        estaLeyendo = false;
        ui::Avisos().Aviso(QStringLiteral("Error de la base de datos"), e.Mensaje());
    }
}

// Does the work of a key exit: keeps the key values, empties the bar, puts back the keys up to
// Numero, and then narrows the grid, proposes a number or reads the record. Errors travel out to
// SalidaCampoClave.
void TBarra::SalidaCampoClaveInterna(int Numero, QObject* Sender) {
    estaLeyendo = true;
    // Clears the flag on every way out, the early returns and the exceptions included.
    struct Fin {
        bool& f;
        ~Fin() { f = false; }
    } fin{estaLeyendo};
    std::array<QVariant, MaxClaves + 1> v;
    // The values are taken before Inicializar, which empties the key fields too.
    for (int k = 1; k <= MaxClaves; ++k)
        if (claves[size_t(k)]) v[size_t(k)] = ValorCampoClave(claves[size_t(k)]);
    Inicializar(true, false);
    estaLeyendo = true;
    if (!claves[1]) return;
    if (TieneValor(v[1])) {
        PonerClave(claves[1], v[1]);
    } else {
        // Without a first key the cursor returns to it and nothing is read. A call from the lookup
        // window is the exception and goes on.
        const bool ventanaConsulta = Sender && Sender->inherits("TFormularioConsulta");
        if (!ventanaConsulta) {
            FocoCampo(claves[1]);
            return;
        }
    }
    // Leaving key 2 of three puts back keys 1 and 2 and leaves the third empty, since its old
    // value belonged to another group. An empty key on the way takes the cursor and ends the exit.
    for (int k = 2; k <= Numero && k <= MaxClaves; ++k) {
        // The detail bars get the key before k here; the key just left reaches them further down.
        if (EsMaestro()) PonerClaveRelacionadas(k - 1, v[size_t(k - 1)]);
        if (!claves[size_t(k)]) break;
        if (!TieneValor(v[size_t(k)])) {
            FocoCampo(claves[size_t(k)]);
            return;
        }
        PonerClave(claves[size_t(k)], v[size_t(k)]);
    }
    const bool siguiente = Numero < MaxClaves && claves[size_t(Numero + 1)];
    if (!EsMaestro()) {
        if (siguiente && Ultimo) AsignarValorCampo(claves[size_t(Numero + 1)], SiguienteClave());
        // A complete line key shows the line, or prepares it as new.
        if (!siguiente && tipoBarra >= Detalle1) {
            // The exit of the key is over at this point, so the flag is lowered before the line is
            // read.
            estaLeyendo = false;
            LecturaDetalle();
        }
        return;
    }
    if (!NoFiltrar) {
        if (FicheroDataSet) {
            // With exactly two keys, the data set shows the rows whose first field equals the
            // first key; this expects the key to be the first field of the set.
            if (claves[2] && !claves[3] && FicheroDataSet->FieldCount() > 0) {
                FicheroDataSet->SetFiltrado(false);
                const db::DefCampo& primero = FicheroDataSet->Campo(0);
                // A text goes between quotes with its inner quotes doubled, so O'X becomes 'O''X';
                // other types are written as whole numbers.
                const QString valor = primero.Tipo == db::TipoDato::Texto || primero.Tipo == db::TipoDato::Memo
                                          ? "'" + v[1].toString().replace("'", "''") + "'"
                                          : QString::number(v[1].toLongLong());
                FicheroDataSet->SetFiltro(primero.Nombre + "=" + valor);
                FicheroDataSet->SetFiltrado(true);
                if (grid) grid->Refrescar();
            }
        // The storage kinds differ here: in-memory files are not read by key here.
        } else if ((TablaAcceso() || EsBarraTemporal()) && EsParadox != MfMemoria) {
            // The grid is narrowed by the keys entered so far, as long as there is one more to
            // give.
            if (Numero == 1 && claves[2]) AcotarFicheroPrimera();
            else if (Numero == 2 && claves[3]) AcotarFicheroSegunda();
            else if (Numero == 3 && claves[4]) AcotarFicheroTercera();
        }
    }
    if (claves[size_t(Numero)]) PonerClaveRelacionadas(Numero, ValorCampoClave(claves[size_t(Numero)]));
    if (!siguiente || Numero == MaxClaves) {
        LecturaMaestroInterna();
        return;
    }
    const int m = Numero + 1;
    // The test for 5 comes first because the next key is then the sixth and last, and position 7
    // must not be looked at.
    const bool ultimaClave = Numero == 5 || !claves[size_t(m + 1)];
    if (ultimaClave && Ultimo) {
        const int valor = SiguienteClave();
        QWidget* campo = claves[size_t(m)];
        auto* c = ComoConsulta(campo);
        auto* e = ComoEntrada(campo);
        const bool ceros = (c && c->Ceros) || (e && e->Ceros);
        const QString texto = ceros ? NumeroConCeros(valor, c ? c->LongitudEdit() : e->LongitudEdit()) : QString::number(valor);
        if (c) c->SetText(texto);
        else if (e) e->SetText(texto);
        for (int n = 1; n <= MaxDetalles; ++n) {
            TBarra* r = BarraRelacionada[size_t(n)];
            if (!r || !r->claves[size_t(m)]) continue;
            AsignarValorCampo(r->claves[size_t(m)], ValorCampoClave(campo));
            // The detail's line key starts at 1 only if it is the last one: with the master's
            // number at position 2, the detail's position 3 is set when it has no position 4.
            if (r->Ultimo && m <= 5 && r->claves[size_t(m + 1)] && (m == 5 || !r->claves[size_t(m + 2)]))
                AsignarValorCampo(r->claves[size_t(m + 1)], 1);
        }
        if (BotonGrabar != 0) ActivarBoton(BotonGrabar, true);
        if (OnNuevo) OnNuevo(this);
        ColocarFocoClave();
    }
}

void TBarra::LecturaMaestro() {
    try {
        LecturaMaestroInterna();
    } catch (const db::ErrorBD& e) {
        estaLeyendo = false;
        ui::Avisos().Aviso(QStringLiteral("Error de la base de datos"), e.Mensaje());
    }
}

void TBarra::LecturaMaestroInterna() {
    // The form can stop the read here, before the flags, the keys or the controls have changed.
    bool vetado = false;
    if (OnAntesdeLeer) OnAntesdeLeer(this, vetado);
    if (vetado) return;
    estaLeyendo = true;
    Insertar = false;
    std::array<QVariant, MaxClaves + 1> v;
    // Ends as the highest key position in use, and so as the number of values passed to the
    // search.
    int k = 0;
    for (int n = 1; n <= MaxClaves; ++n) {
        if (!claves[size_t(n)]) continue;
        v[size_t(n)] = ValorCampoClave(claves[size_t(n)]);
        k = n;
    }
    QString indiceApartado;
    try {
        // The storage kinds differ here: only a desktop table keeps a current index to set.
        if (db::TTablaBD* t = EsParadox == MfParadox && !FicheroDataSet ? TablaAcceso() : nullptr) {
            t->Close();
            t->Open();
        }
        if (FicheroDataSet) {
            if (NoLeer) {
                Insertar = true;
            } else {
                // The search is made without an active index, whatever order the form has chosen.
                // The chosen index is kept aside and put back at the end, or in the error branch
                // below.
                indiceApartado = FicheroDataSet->IndiceActivo();
                FicheroDataSet->SetIndiceActivo(QString());
                QVariantList valores;
                for (int n = 1; n <= k; ++n) valores << v[size_t(n)];
                Insertar = !FicheroDataSet->FindKey(valores);
            }
        } else {
            if (NoLeer || (!TablaAcceso() && !EsBarraTemporal())) {
                Insertar = true;
            } else {
                QVariantList valores;
                for (int n = 1; n <= k; ++n) valores << v[size_t(n)];
                // A record that is not found is not an error: the bar goes on to prepare it as
                // new.
                Insertar = !LeerRegistro(Fichero, valores);
            }
        }
    } catch (const db::ErrorBD& e) {
        // The read ends and the screen stays as the key exit left it; the
        // user is told why.
        estaLeyendo = false;
        if (FicheroDataSet && !indiceApartado.isEmpty()) FicheroDataSet->SetIndiceActivo(indiceApartado);
        ui::Avisos().Aviso(QStringLiteral("No se ha podido leer el registro"), e.Mensaje());
        return;
    }

    if (Insertar) {
        // This empties the keys as well, which is why their values were kept in v and are given
        // back below, to the master and its details.
        Inicializar(false, false);
        estaLeyendo = true;
        for (int n = 1; n <= 5; ++n) {
            if (!claves[size_t(n)]) continue;
            AsignarValorCampo(claves[size_t(n)], v[size_t(n)]);
            for (int d = 1; d <= MaxDetalles; ++d) {
                TBarra* r = BarraRelacionada[size_t(d)];
                if (!r) continue;
                if (r->claves[size_t(n)]) AsignarValorCampo(r->claves[size_t(n)], v[size_t(n)]);
                if (r->Ultimo && n >= 2 && n <= 4 && r->claves[size_t(n + 1)] && !r->claves[size_t(n + 2)])
                    AsignarValorCampo(r->claves[size_t(n + 1)], 1);
                // Written apart because the test above looks two positions ahead, and after the
                // fifth key there is only one.
                if (r->Ultimo && n == 5 && r->claves[6]) AsignarValorCampo(r->claves[6], 1);
            }
        }
        if (claves[6]) AsignarValorCampo(claves[6], v[6]);
        if (BotonGrabar != 0) ActivarBoton(BotonGrabar, true);
    } else {
        AnotarLeido();
        RellenarControles();
        // The record's attachments: a picture that cannot be loaded is said,
        // the control stays empty and the record read stays on screen.
        for (TImagen* i : ImagenesBarra()) try {
                i->LeerImagen(true, v[1], v[2], v[3], v[4], v[5], v[6]);
            } catch (const db::ErrorBD& e) {
                i->Inicializar();  // never the picture of the record before
                ui::Avisos().Aviso(QStringLiteral("No se ha podido leer el documento adjunto del registro"), e.Mensaje());
            }
        TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
        // Moves the grid to the record just read. The search ignores case and accepts partial
        // matches, and it is left out on a remote workstation.
        if (grid && QueryComun && !(app && app->PuestoRemoto)) {
            QStringList campos;
            QVariantList valores;
            for (int n = 1; n <= k; ++n) {
                QString campo = CampoEnlazado(claves[size_t(n)]);
                if (campo.isEmpty()) campo = CampoDe(claves[size_t(n)]);
                campos << campo;
                valores << v[size_t(n)];
            }
            if (QueryComun->Locate(campos, valores, db::loSinMayusculas | db::loParcial)) grid->SeguirDataSet();
        }
        if (BotonGrabar != 0) ActivarBoton(BotonGrabar, true);
        if (BotonBorrar != 0) ActivarBoton(BotonBorrar, true);
    }
    if (EsMaestro()) {
        for (int n = 1; n <= MaxDetalles; ++n) {
            TBarra* r = BarraRelacionada[size_t(n)];
            if (!r) continue;
            // The stored lines of the record are loaded by the detail bars'
            // line reading; the bar is then ready for a new line.
            if (r->grid)
                if (auto* panel = dynamic_cast<TTablero*>(r->grid->parentWidget())) {
                    // A nudge of the panel makes the grid lay its rows out again.
                    panel->resize(panel->width(), panel->height() + 1);
                    panel->resize(panel->width(), panel->height() - 1);
                }
            // Only a record that exists has lines to load. The memory is emptied first so that
            // lines of the record before do not mix with these; for a new record Inicializar has
            // already done it.
            if (!Insertar) {
                BorrarTemporal(n);
                LeerLineasDetalle(n);
            }
            // Prepares the next line without moving the cursor, which is placed once after the
            // loop. It comes after the load because the line number depends on the lines present.
            r->NuevoDetalle(false);
        }
    }
    if (CampoFoco && CampoFoco->isEnabled() && CampoFoco->isVisible()) FocoCampo(CampoFoco);
    // The form's handler sees the controls filled and the lines loaded, while estaLeyendo is still
    // set and the data set has no active index.
    if (OnDespuesdeLeer) OnDespuesdeLeer(this);
    if (FicheroDataSet && !indiceApartado.isEmpty()) FicheroDataSet->SetIndiceActivo(indiceApartado);
    estaLeyendo = false;
}

void TBarra::RellenarControles() {
    // Hides from the loop below whether the value comes from the form's data set or from the
    // current record of the file.
    const auto leer = [this](const QString& campo) {
        QVariant v;
        if (FicheroDataSet)
            LeerCampoDataSet(*FicheroDataSet, campo, v);
        else
            LeerCampoFichero(Fichero, campo, v);
        return v;
    };
    const db::TDataSet* origen = FicheroDataSet ? static_cast<const db::TDataSet*>(FicheroDataSet)
                                                : static_cast<const db::TDataSet*>(TablaAcceso());
    // Paths, bank accounts and memos are bound by their Field alone.
    const auto ligado = [&](const QString& campo) {
        // The work store has no data set to ask, so its definition tells whether the field exists.
        if (EsBarraTemporal()) return DefinicionFichero && !campo.isEmpty() && !DefinicionFichero->GetCampo(campo).Nombre.isEmpty();
        return !campo.isEmpty() && origen && origen->ExisteCampo(campo);
    };
    // Every lookup field of the form hears of the read, of this bar or not.
    for (ControlEnlazado* c : ControlesEnlazados({TeEdit, TeRuta, TeIban, TeMemo, TeConsulta}, true)) {
        if (c->Barra == Tag) {
            switch (c->ClaseControl()) {
            case TeEdit:
            case TeConsulta:
                if (const QString campo = CampoEnlazado(c->Control()); !c->Field.isEmpty() && !campo.isEmpty())
                    c->MostrarLeido(leer(campo));
                break;
            case TeMemo:
                if (!ligado(c->Field)) break;
                // The data set and the work store give a memo like another field; a table needs
                // the separate memo reading, and its text is put in the control directly.
                if (FicheroDataSet || EsBarraTemporal()) {
                    c->MostrarLeido(leer(c->Field));
                } else {
                    QString t;
                    LeerCampoMemo(Fichero, c->Field, t);
                    c->PonerValorControl(t);
                }
                break;
            case TeRuta:
            case TeIban:
                if (ligado(c->Field)) c->MostrarLeido(leer(c->Field));
                break;
            default: break;  // no other kind is a bound control
            }
        }
        // Outside the test of the bar, so that controls of other bars also hear that a read has
        // ended.
        c->TrasLectura();
    }
}

void TBarra::Cerrar() {
    if (Fichero == 0 || FicheroDataSet) return;
    // An insertion or edit left half done is cancelled; a table in another state is left alone.
    if (db::TTablaBD* t = TablaAcceso())
        if (t->Estado() == db::EstadoDataSet::Insertando || t->Estado() == db::EstadoDataSet::Editando) t->Cancel();
}

// Adds up one column: of the lines in memory for a detail from 1 to MaxDetalles, or of the bar's
// own desktop table for 0. Other numbers and storage kinds give 0.
double TBarra::Calculo(int NumeroDetalle, TEntrada* Columna) {
    if (!Columna) return 0;
    double suma = 0;
    if (NumeroDetalle >= 1 && NumeroDetalle <= MaxDetalles) {
        db::TTablaMemoria* d = FicheroDetalle[size_t(NumeroDetalle)].get();
        if (!d) return 0;
        // The sum walks a cursor of its own, so the grid keeps its place. Without filter or index
        // it also counts the lines that a filter hides on screen.
        auto cursor = d->ClonarCursor();
        cursor->SetFiltrado(false);
        cursor->SetIndiceActivo(QString());
        // Rounding after each addition keeps binary remainders, as in 0.1 + 0.2 =
        // 0.30000000000000004, from building up over many lines.
        for (cursor->First(); !cursor->Eof(); cursor->Next()) suma = RedondearImporte(suma + cursor->Real(Columna->Field));
        return suma;
    }
    // The storage kinds differ here: only a desktop table is walked by its own cursor.
    if (db::TTablaBD* t = NumeroDetalle == 0 && EsParadox == MfParadox ? TablaAcceso() : nullptr) {
        auto q = AbrirConsultaTabla(*t, QString(), Columna->Field, QString());
        for (; q && !q->Eof(); q->Next()) {
            QVariant v;
            ValorCampoDataSet(*q, Columna->Field, v);
            suma = RedondearImporte(suma + v.toDouble());
        }
        CerrarConsulta(q);
    }
    return suma;
}

}  // namespace vkt
