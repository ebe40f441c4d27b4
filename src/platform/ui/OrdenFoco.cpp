#include "platform/ui/OrdenFoco.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHash>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStackedWidget>
#include <QWidget>
#include <algorithm>
#include <map>
#include <vector>


namespace vkt::ui {

namespace {
constexpr const char* kOrden = "vktOrdenFoco";
constexpr const char* kPagina = "vktPaginaFoco";
constexpr const char* kColumna = "vktColumnaFoco";
constexpr int kAnchoColumna = 330, kMargen = 8;  // the columns of a page's flow
// Tops closer than this stand on one row.
constexpr int kMismaFila = 12;

// Sorts items by their point: rows of tops within kMismaFila of the row's
// first, top to bottom, and each row left to right.
template <class T, class Punto>
void OrdenarPorFilas(std::vector<T>& v, Punto punto) {
    std::stable_sort(v.begin(), v.end(), [&](const T& a, const T& b) { return punto(a).y() < punto(b).y(); });
    for (size_t i = 0; i < v.size();) {
        size_t j = i + 1;
        while (j < v.size() && punto(v[j]).y() - punto(v[i]).y() <= kMismaFila) ++j;
        std::stable_sort(v.begin() + long(i), v.begin() + long(j),
                         [&](const T& a, const T& b) { return punto(a).x() < punto(b).x(); });
        i = j;
    }
}

// Where a control stands on its page: its grid cell on a page laid out by
// a grid (laid out or not yet), else its place.
QPoint LugarEnPagina(QWidget* c, QWidget* pagina) {
    if (auto* g = qobject_cast<QGridLayout*>(pagina->layout()); g && c->parentWidget() == pagina) {
        if (const int i = g->indexOf(c); i >= 0) {
            int fila = 0, columna = 0, filas = 0, columnas = 0;
            g->getItemPosition(i, &fila, &columna, &filas, &columnas);
            return {columna * 1000, fila * 25};
        }
    }
    return c->mapTo(pagina, QPoint());
}

// The controls of one page in their order: row by row, or on a page whose
// rows flow in columns column by column (a row placed by its point in the
// column it stands over), each row by row.
int ColumnaMarcada(const QWidget* c) {
    const QVariant n = c->property(kColumna);
    return n.isValid() ? n.toInt() : -1;
}

void OrdenarPagina(std::vector<QWidget*>& v, QWidget* pagina) {
    const auto lugar = [pagina](QWidget* c) { return LugarEnPagina(c, pagina); };
    const auto columnaDe = [&lugar](QWidget* c) {
        const int n = ColumnaMarcada(c);
        return n >= 0 ? n : std::max(0, (lugar(c).x() - kMargen) / kAnchoColumna);
    };
    const bool enColumnas =
        std::any_of(v.begin(), v.end(), [](QWidget* c) { return ColumnaMarcada(c) >= 0; });
    if (!enColumnas) {
        OrdenarPorFilas(v, lugar);
        return;
    }
    std::stable_sort(v.begin(), v.end(), [&](QWidget* a, QWidget* b) { return columnaDe(a) < columnaDe(b); });
    for (auto i = v.begin(); i != v.end();) {
        const int n = columnaDe(*i);
        auto j = std::find_if(i, v.end(), [&](QWidget* c) { return columnaDe(c) != n; });
        std::vector<QWidget*> columna(i, j);
        OrdenarPorFilas(columna, lugar);
        std::copy(columna.begin(), columna.end(), i);
        i = j;
    }
}

// Whether c lies on form f itself, not on a window or sub-window inside it.
bool Propio(const QWidget* c, const QWidget* f) {
    for (const QWidget* p = c->parentWidget(); p; p = p->parentWidget()) {
        if (p == f) return true;
        if (p->isWindow() || qobject_cast<const QMdiSubWindow*>(p)) return false;
    }
    return false;
}

// The widgets of a control that take the focus by Tab, in their own order.
void Hojas(QWidget* c, std::vector<QWidget*>& r) {
    const auto toma = [](QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy(); };
    if (toma(c)) r.push_back(c);
    for (QWidget* w : c->findChildren<QWidget*>())
        if (toma(w)) r.push_back(w);
}
}  // namespace

void MarcarOrdenFoco(QWidget* Control, QWidget* Pagina, int Orden, int Columna) {
    if (!Control || !Pagina) return;
    Control->setProperty(kOrden, Orden);
    Control->setProperty(kColumna, Columna);
    Control->setProperty(kPagina, QVariant::fromValue(static_cast<QObject*>(Pagina)));
}

void OrdenarFocoComoSeVe(QWidget* Raiz) {
    if (!Raiz) return;
    QWidget* formulario = Raiz;
    // The marked controls of the form, by page.
    struct Pagina {
        QWidget* Widget;
        QWidget* Ancla;  // what stands on the form for it: the page, or its notebook's stack
        int Numero;      // its number in that stack; -1 none
        int Orden;
        std::vector<QWidget*> Controles;
    };
    std::vector<Pagina> paginas;
    QHash<QWidget*, size_t> indice;
    for (QWidget* c : formulario->findChildren<QWidget*>()) {
        const QVariant orden = c->property(kOrden);
        if (!orden.isValid() || !Propio(c, formulario)) continue;
        auto* p = qobject_cast<QWidget*>(c->property(kPagina).value<QObject*>());
        if (!p || (p != formulario && !formulario->isAncestorOf(p))) continue;
        auto it = indice.find(p);
        if (it == indice.end()) {
            auto* pila = qobject_cast<QStackedWidget*>(p->parentWidget());
            paginas.push_back({p, pila ? pila : p, pila ? pila->indexOf(p) : -1, orden.toInt(), {}});
            it = indice.insert(p, paginas.size() - 1);
        }
        paginas[*it].Controles.push_back(c);
    }
    if (paginas.empty()) return;
    // The buttons a form puts by hand on the pages of its table (a code
    // generator beside the fields) stand in the order where they are seen.
    for (Pagina& p : paginas)
        for (QAbstractButton* b : p.Widget->findChildren<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
            if ((b->focusPolicy() & Qt::TabFocus) && !b->property(kOrden).isValid() &&
                std::find(p.Controles.begin(), p.Controles.end(), b) == p.Controles.end())
                p.Controles.push_back(b);
    // Pages by where they stand (all at one point before the window is laid
    // out: then by the order they were given), the pages of a notebook by
    // their number.
    std::stable_sort(paginas.begin(), paginas.end(), [](const Pagina& a, const Pagina& b) {
        return a.Orden != b.Orden ? a.Orden < b.Orden : a.Numero < b.Numero;
    });
    std::vector<QWidget*> anclas;
    for (const Pagina& p : paginas)
        if (std::find(anclas.begin(), anclas.end(), p.Ancla) == anclas.end()) anclas.push_back(p.Ancla);
    OrdenarPorFilas(anclas, [formulario](QWidget* a) { return a == formulario ? QPoint() : a->mapTo(formulario, QPoint()); });
    std::vector<QWidget*> hojas;
    for (QWidget* a : anclas)
        for (Pagina& p : paginas) {
            if (p.Ancla != a) continue;
            OrdenarPagina(p.Controles, p.Widget);
            for (QWidget* c : p.Controles) Hojas(c, hojas);
        }
    // A page not yet placed in the form's window takes its order once it is.
    QWidget* ventana = formulario->window();
    hojas.erase(std::remove_if(hojas.begin(), hojas.end(), [ventana](QWidget* h) { return h->window() != ventana; }),
                hojas.end());
    for (size_t i = 1; i < hojas.size(); ++i) QWidget::setTabOrder(hojas[i - 1], hojas[i]);
}

}  // namespace vkt::ui
