#include "recordbar/CamposFormulario.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "platform/ui/OrdenFoco.h"
#include "recordbar/Formularios.h"

namespace vkt {

namespace {
// The box of a row without its own width: by its length, and a date or a
// time without one as wide as a whole one ("28/12/2026", "20:12h").
int AnchoPorLongitud(const CampoFormulario& c, const TEntrada& e) {
    if (c.Longitud <= 0 && (c.Tipo == Fecha || c.Tipo == Hora) && e.Edicion)
        return e.Edicion->fontMetrics().horizontalAdvance(c.Tipo == Fecha ? QStringLiteral("00/00/0000")
                                                                           : QStringLiteral("00:00h")) + 14;
    return std::clamp(c.Longitud * 7 + 8, 40, 180);
}
constexpr int kAlto = 23, kAncho = 330, kArriba = 8, kIzquierda = 8, kTitulo = 130;

// The rows a page lays out in columns by itself, in table order, so that
// CerrarHuecos can close up behind the rows hidden later. A page whose flow
// also holds rows of a group frame or of a grid keeps its places.
class FlujoPagina : public QObject {
public:
    struct Fila {
        QWidget* Control;
        QWidget* Titulo;  // a memo's caption above it; nullptr for the others
        int Filas;        // rows it takes
        QPoint Desvio;    // the control's offset from its row's place
    };
    FlujoPagina(QWidget* pagina, int filas) : QObject(pagina), filasColumna(filas) {
        setObjectName(QStringLiteral("FlujoPagina"));
    }
    void Anadir(const Fila& f) { filas.push_back(f); }
    void Fijar() { fijo = true; }
    void Recolocar() const {
        if (fijo) return;
        int n = 0;
        for (const Fila& f : filas) {
            if (f.Control->isHidden()) continue;
            const QPoint p(kIzquierda + (n / filasColumna) * kAncho, kArriba + (n % filasColumna) * kAlto);
            if (f.Titulo) f.Titulo->move(p);
            f.Control->move(p + f.Desvio);
            n += f.Filas;
        }
    }

private:
    int filasColumna;
    bool fijo = false;
    std::vector<Fila> filas;
};
constexpr int kBoton = 31;  // the lookup button and its gap

// A lookup field as its row describes it.
TEntradaConsulta* CrearConsulta(QWidget* Padre, const CampoFormulario& c) {
    auto* e = new TEntradaConsulta(Padre);
    const ConsultaCampo& q = c.Consulta;
    e->SetTipo(c.Tipo == Entero ? ecEntero : c.Tipo == EnteroLargo ? ecEnteroLargo : c.Tipo == NIF ? ecNIF : ecTexto);
    e->FicheroSalida = q.Fichero;
    const QStringList claves = QString::fromLatin1(q.Claves).split(QLatin1Char(','));
    e->CampoEntrada1 = claves.value(0);
    e->CampoEntrada2 = claves.value(1);
    e->CampoSalida1 = QString::fromLatin1(q.Mostrado);
    e->CamposGrid = q.Columnas ? QString::fromUtf8(q.Columnas)
                               : QStringList{claves.last(), e->CampoSalida1}.join(QLatin1Char(','));
    e->NoExiste = q.Libre;
    if (q.Activos) e->SQLGrid = FiltroActivos(1);
    return e;
}
}  // namespace

namespace {
// The form in a fault: its object name, else its class.
QString NombreFormulario(const QWidget* w) {
    if (!w) return QStringLiteral("(sin formulario)");
    if (!w->objectName().isEmpty()) return w->objectName();
    const char* tipo = typeid(*w).name();
    int estado = 0;
    std::unique_ptr<char, void (*)(void*)> claro(abi::__cxa_demangle(tipo, nullptr, nullptr, &estado), std::free);
    QString nombre = QString::fromLatin1(estado == 0 && claro ? claro.get() : tipo);
    return nombre.startsWith(QLatin1String("vkt::")) ? nombre.mid(5) : nombre;
}

// The form a page belongs to: its nearest maintenance form, else its window.
QWidget* FormularioDe(QWidget* w) {
    for (QWidget* p = w; p; p = p->parentWidget())
        if (dynamic_cast<TFormulario*>(p)) return p;
    return w->window();
}
}  // namespace

ErrorControlFormulario::ErrorControlFormulario(const QString& F, const QString& C)
    : std::logic_error((QStringLiteral("El formulario %1 no tiene el control %2").arg(F, C)).toStdString()),
      Formulario(F),
      Control(C) {}

bool CamposCreados::Contiene(const QString& n) const {
    return Entradas.contains(n) || Memorias.contains(n) || Etiquetas.contains(n) || Grupos.contains(n) ||
           Botones.contains(n) || Radios.contains(n);
}

void CamposCreados::Exigir(std::initializer_list<const char*> Nombres) const {
    for (const char* n : Nombres)
        if (!Contiene(QString::fromUtf8(n))) Falta(QString::fromUtf8(n));
}

void CamposCreados::Falta(const QString& n) const { throw ErrorControlFormulario(NombreFormulario(Formulario), n); }

CamposCreados CrearCampos(QWidget* Cabecera, QTabWidget* Cuaderno, const std::vector<CampoFormulario>& Tabla,
                          const std::vector<QWidget*>& Otros) {
    CamposCreados r;
    if (QWidget* primera = Cabecera ? Cabecera : Cuaderno ? static_cast<QWidget*>(Cuaderno)
                                             : Otros.empty() ? nullptr : Otros.front())
        r.Formulario = FormularioDe(primera);
    QHash<QWidget*, int> usados;  // rows used on each page
    QHash<QWidget*, FlujoPagina*> flujos;  // the rows each page lays out itself
    const auto flujo = [&flujos](QWidget* pagina, int filas) -> FlujoPagina* {
        FlujoPagina*& f = flujos[pagina];
        if (!f) f = new FlujoPagina(pagina, filas);
        return f;
    };
    constexpr int kAltoFila = CampoFormulario::kAltoFila;
    // The pages' place in the focus order until the window is laid out: the
    // tables built first, and in each the header, the notebook's pages, the
    // other panels.
    static int tablas = 0;
    const int base = 1000 * (++tablas % 1000000);
    for (const CampoFormulario& c : Tabla) {
        QWidget* pagina = nullptr;
        int ordenPagina = 0;
        if (c.Pagina == -1) pagina = Cabecera;
        else if (c.Pagina < -1 && size_t(-c.Pagina - 2) < Otros.size()) pagina = Otros[size_t(-c.Pagina - 2)], ordenPagina = 500 - c.Pagina;
        else if (c.Pagina >= 0 && Cuaderno) pagina = Cuaderno->widget(c.Pagina), ordenPagina = 1 + c.Pagina;
        if (!pagina) continue;
        const int ordenFoco = base + ordenPagina;
        const bool situado = c.Situado();
        // The page's column a row of its flow stands in; a placed row's block.
        int columna = situado ? c.BloqueFoco : -1;
        const bool oculto = c.Marcas & McOculto;
        // A group's frame starts over its whole page and is fitted to its
        // rows once they are all built.
        QWidget* padre = pagina;
        if (c.Grupo) {
            QFrame*& g = r.Grupos[QString::fromLatin1(c.Grupo)];
            if (!g) {
                g = new QFrame(pagina);
                g->setObjectName(QString::fromLatin1(c.Grupo));
                g->setFrameShape(QFrame::NoFrame);
                g->resize(0, 0);
            }
            padre = g;
        }
        QPoint p;
        if (c.Vecino) {
            // Beside a control already built, in the same parent.
            const QWidget* v = r.Entradas.value(c.Vecino);
            if (!v) v = r.Memorias.value(c.Vecino);
            if (!v) r.Falta(QString::fromUtf8(c.Vecino));
            padre = v->parentWidget();
            p = v->pos() + QPoint(c.X, c.Y);
        } else if (situado) {
            p = QPoint(c.X, c.Y >= 0 ? c.Y : kArriba + c.Fila * kAltoFila);
        } else if (!oculto) {
            const int filas = c.Pagina < 0 ? 2 : 18;  // the header holds two rows
            const int n = usados[pagina]++;
            p = QPoint(kIzquierda + (n / filas) * kAncho, kArriba + (n % filas) * kAlto);
            columna = n / filas;
            if (padre != pagina || qobject_cast<QGridLayout*>(pagina->layout())) flujo(pagina, filas)->Fijar();
        }
        // A row of the page's own flow, by its kind.
        const bool enFlujo = !c.Vecino && !situado && !oculto && padre == pagina;
        const auto fluir = [&](QWidget* w, QWidget* t, int n, QPoint d) {
            if (enFlujo) flujo(pagina, c.Pagina < 0 ? 2 : 18)->Anadir({w, t, n, d});
        };
        const QString titulo = QString::fromUtf8(c.Titulo);
        const bool arriba = c.Marcas & McTituloArriba;
        if (c.Clase == TeEtiqueta) {
            auto* l = new QLabel(titulo, padre);
            l->setObjectName(c.Nombre);
            l->adjustSize();
            if (c.Ancho > 0) {
                l->setAlignment(Qt::AlignCenter);
                l->resize(c.Ancho, l->height());
            }
            l->move(p + QPoint(0, 3));
            l->setVisible(!oculto);
            // On a page laid out by a grid the caption takes its own cell.
            if (auto* rejilla = qobject_cast<QGridLayout*>(pagina->layout());
                rejilla && padre == pagina && !situado && !oculto) {
                const int n = usados[pagina] - 1;
                rejilla->addWidget(l, n % 18, n / 18);
            } else {
                fluir(l, nullptr, 1, QPoint(0, 3));
            }
            r.Etiquetas.insert(c.Nombre, l);
            continue;
        }
        if (c.Clase == TeBoton) {
            auto* b = new QPushButton(titulo, padre);
            b->setObjectName(c.Nombre);
            if (c.Ancho > 0) b->setFixedWidth(c.Ancho);
            b->move(p);
            b->setVisible(!oculto);
            fluir(b, nullptr, 1, QPoint());
            r.Botones.insert(c.Nombre, b);
            ui::MarcarOrdenFoco(b, pagina, ordenFoco, columna);
            continue;
        }
        if (c.Clase == TeRadio) {
            auto* b = new QRadioButton(titulo, padre);
            b->setObjectName(c.Nombre);
            if (c.Ancho > 0) b->resize(c.Ancho, b->sizeHint().height());
            else b->adjustSize();
            b->move(p);
            b->setVisible(!oculto);
            fluir(b, nullptr, 1, QPoint());
            r.Radios.insert(c.Nombre, b);
            ui::MarcarOrdenFoco(b, pagina, ordenFoco, columna);
            continue;
        }
        if (c.Clase == TeMemo) {
            auto* m = new TMemoria(padre);
            m->setObjectName(c.Nombre);
            m->Field = c.Campo;
            m->Barra = c.Barra;
            if (!situado) {
                auto* t = new QLabel(titulo, padre);
                // The caption as wide as the memo under it, or as its text.
                t->adjustSize();
                t->resize(std::max(t->width(), kAncho - 20), t->height());
                t->move(p);
                m->move(p + QPoint(0, 18));
                m->resize(kAncho - 20, kAlto * 5);
                if (oculto) {
                    t->hide();
                    m->hide();
                } else {
                    usados[pagina] += 6;
                    fluir(m, t, 7, QPoint(0, 18));
                }
                r.Memorias.insert(c.Nombre, m);
                ui::MarcarOrdenFoco(m, pagina, ordenFoco, columna);
                continue;
            }
            // A placed memo: its caption beside it or above it, when it has one.
            const int lineas = c.Alto > 0 ? c.Alto : 5;
            QPoint caja = p;
            if (!titulo.isEmpty()) {
                auto* t = new QLabel(titulo, padre);
                t->setObjectName(QString::fromLatin1(c.Nombre) + QStringLiteral("Titulo"));
                t->adjustSize();
                t->move(p + QPoint(0, arriba ? 0 : 3));
                t->setVisible(!oculto);
                r.Etiquetas.insert(c.Nombre, t);
                caja += arriba ? QPoint(0, 14) : QPoint(c.AnchoTitulo >= 0 ? c.AnchoTitulo : kTitulo, 0);
            }
            m->move(caja);
            m->resize(c.Ancho > 0 ? c.Ancho : kAncho - 20, lineas * kAltoFila - 4);
            m->setVisible(!oculto);
            if (c.Marcas & (McDesactivado | McSoloMostrar)) m->setEnabled(false);
            r.Memorias.insert(c.Nombre, m);
            ui::MarcarOrdenFoco(m, pagina, ordenFoco, columna);
            continue;
        }
        TEntradaConsulta* consulta = c.Consulta.Fichero ? CrearConsulta(padre, c) : nullptr;
        TEntrada* e = consulta ? consulta : new TEntrada(padre);
        e->setObjectName(c.Nombre);
        if (!consulta) e->SetTipo(c.Tipo);
        if (c.Clase == TeCheck || c.Clase == TeFechaCalendar || c.Clase == TeOpciones) e->SetTipoEntrada(c.Clase);
        e->SetTitulo(titulo);
        if (arriba) {
            e->SetTituloPos(Arriba);
            e->SetTituloEsp(0);
        } else {
            e->SetTituloEsp(c.AnchoTitulo >= 0 ? c.AnchoTitulo : situado && titulo.isEmpty() ? 0 : kTitulo);
        }
        if (c.Longitud > 0) e->SetLongitudEdit(c.Longitud);
        if (c.Clase == TeEdit || c.Clase == TeFechaCalendar)
            e->SetEdicionWidth(c.Ancho > 0 ? c.Ancho : AnchoPorLongitud(c, *e));
        else if (c.Clase == TeOpciones && c.Ancho > 0)
            e->SetComboWidth(c.Ancho);
        if (c.Marcas & McMayusculas) e->SetMayusculas(true);
        if (c.Marcas & McClaveAjena) e->ConservarMayusculas = true;
        e->Field = c.Campo;
        e->Barra = c.Barra;
        e->Obligatorio = c.Obligatorio;
        if (c.Marcas & McSoloMostrar) e->NoGrabar = true;
        if (c.Marcas & (McDesactivado | McSoloMostrar)) e->setEnabled(false);
        if (oculto) e->hide();
        e->move(p);
        // A page laid out by a grid takes its rows into the grid's cells, in
        // columns of 18, so that a row hidden later leaves no gap.
        if (auto* rejilla = qobject_cast<QGridLayout*>(pagina->layout());
            rejilla && padre == pagina && !situado && !oculto) {
            const int n = usados[pagina] - 1;
            rejilla->addWidget(e, n % 18, n / 18);
        } else {
            fluir(e, nullptr, 1, QPoint());
        }
        r.Entradas.insert(c.Nombre, e);
        ui::MarcarOrdenFoco(e, pagina, ordenFoco, columna);
        if (!consulta) continue;
        // The description fills what the column leaves after the code and the button.
        const int libre = std::max(60, kAncho - 12 - kTitulo - consulta->EdicionWidth() - kBoton);
        consulta->SetWidthSalida(c.AnchoSalida > 0 ? c.AnchoSalida : libre);
        r.Consultas.insert(c.Nombre, consulta);
    }
    // The first key of a two-key lookup comes from another field of the table.
    for (const CampoFormulario& c : Tabla)
        if (c.Consulta.Fichero && c.Consulta.Primera)
            if (TEntradaConsulta* q = r.Consultas.value(c.Nombre)) q->EntradaSegundaCampo = r[c.Consulta.Primera];  // checked
    // The captions of their own look like the captions of the entry fields.
    if (!r.Etiquetas.isEmpty() && !r.Entradas.isEmpty()) {
        const QLabel* modelo = r.Entradas.begin().value()->Etiqueta;
        for (QLabel* l : std::as_const(r.Etiquetas)) {
            const QSize antes = l->size();
            l->setFont(modelo->font());
            l->setPalette(modelo->palette());
            const int ancho = l->alignment() & Qt::AlignHCenter ? antes.width() : l->sizeHint().width();
            l->resize(ancho, l->sizeHint().height());
        }
    }
    // Each group's frame covers just its shown rows.
    for (QFrame* g : std::as_const(r.Grupos)) {
        QRect caja;
        const auto hijos = g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        for (QWidget* w : hijos)
            if (!w->isHidden()) caja |= w->geometry();
        if (caja.isNull()) caja = QRect(0, 0, 1, 1);
        for (QWidget* w : hijos) w->move(w->pos() - caja.topLeft());
        g->setGeometry(caja);
    }
    // Enter and Tab follow the screen.
    if (r.Formulario) ui::OrdenarFocoComoSeVe(r.Formulario);
    return r;
}

std::vector<db::DefColumna> ColumnasFichero(const std::vector<CampoFormulario>& Tabla, int Barra) {
    std::vector<db::DefColumna> r;
    QSet<QString> vistos;
    for (const CampoFormulario& c : Tabla) {
        if (c.Barra != Barra || !*c.Campo || vistos.contains(c.Campo)) continue;
        vistos.insert(c.Campo);
        using T = db::TipoDato;
        T t = T::Texto;
        int tam = c.Longitud;
        if (c.Clase == TeMemo) t = T::Memo, tam = 0;
        else if (c.Clase == TeCheck) tam = 1;
        else if (c.Clase == TeOpciones || c.Clase == TeFechaCalendar) t = T::Entero, tam = 0;
        else switch (c.Tipo) {
            case Entero: case Fecha: case Hora: case AnoMes: case MesDia: case NumeroCorto: t = T::Entero, tam = 0; break;
            case EnteroLargo: t = T::EnteroLargo, tam = 0; break;
            case Numero: case Importe: case Cientifico: t = T::Real, tam = 0; break;
            default: break;
        }
        r.push_back(db::Columna(c.Campo, t, tam, c.Clave));
    }
    return r;
}


void CerrarHuecos(QWidget* Raiz) {
    if (!Raiz) return;
    for (const QObject* o : Raiz->findChildren<QObject*>(QStringLiteral("FlujoPagina")))
        if (const auto* f = dynamic_cast<const FlujoPagina*>(o)) f->Recolocar();
    ui::OrdenarFocoComoSeVe(FormularioDe(Raiz));
}

QString FiltroActivos(int Tipo) {
    return Tipo == 1 ? QStringLiteral("NOACT='' OR NOACT IS NULL") : Tipo == 2 ? QStringLiteral("NOACT='*'") : QString();
}

}  // namespace vkt
