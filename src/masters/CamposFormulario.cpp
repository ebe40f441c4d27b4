/*
 * Builds form pages from tables of field descriptions and holds helpers that the forms share.
 * CrearCampos creates the controls, places them and returns them indexed by name, while
 * ColumnasFichero derives file columns from the same table, so one description serves both screen
 * and data. The other functions print from a record bar, open a form on a given document, complete
 * account numbers and keep analytic fields exclusive. PaginaHistorico manages tabs of in-memory
 * rows: Construir must run first, and then Cargar fills a tab and Fila finds one of its rows.
 */
#include "masters/CamposFormulario.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QSet>
#include <algorithm>

#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "recordbar/Dialogos.h"
#include "rules/ServiciosReglas.h"

namespace vkt {

namespace {
// Pixel measures of the automatic layout: the row pitch, the column pitch, the top and left
// margins and the default caption width.
constexpr int kAlto = 23, kAncho = 330, kArriba = 8, kIzquierda = 8, kTitulo = 130;
constexpr int kBoton = 31;  // the lookup button and its gap

// A lookup field as its row describes it.
TEntradaConsulta* CrearConsulta(QWidget* Padre, const CampoFormulario& c) {
    auto* e = new TEntradaConsulta(Padre);
    const ConsultaCampo& q = c.Consulta;
    // A lookup code is an integer, a long integer or a tax id; every other type is handled as
    // text.
    e->SetTipo(c.Tipo == Entero ? ecEntero : c.Tipo == EnteroLargo ? ecEnteroLargo : c.Tipo == NIF ? ecNIF : ecTexto);
    e->FicheroSalida = q.Fichero;
    const QStringList claves = QString::fromLatin1(q.Claves).split(QLatin1Char(','));
    // "FAM,SUB" gives FAM and SUB. With a single key the second value is an empty string, since
    // value() accepts an index past the end.
    e->CampoEntrada1 = claves.value(0);
    e->CampoEntrada2 = claves.value(1);
    e->CampoSalida1 = QString::fromLatin1(q.Mostrado);
    // Without columns of its own the lookup list shows the last key and the displayed field: keys
    // "FAM,SUB" with "NOM" give "SUB,NOM".
    e->CamposGrid = q.Columnas ? QString::fromLatin1(q.Columnas)
                               : QStringList{claves.last(), e->CampoSalida1}.join(QLatin1Char(','));
    e->NoExiste = q.Libre;
    if (q.Activos) e->SQLGrid = FiltroActivos(1);
    return e;
}
}  // namespace

CamposCreados CrearCampos(QWidget* Cabecera, QTabWidget* Cuaderno, const std::vector<CampoFormulario>& Tabla,
                          const std::vector<QWidget*>& Otros) {
    CamposCreados r;
    QHash<QWidget*, int> usados;  // rows used on each page
    constexpr int kAltoFila = CampoFormulario::kAltoFila;
    for (const CampoFormulario& c : Tabla) {
        QWidget* pagina = nullptr;
        // Page -1 is the header, -2 is Otros[0], -3 is Otros[1] and so on, while 0 and above are
        // notebook tabs. A row whose page does not exist in this form creates nothing, so its name
        // is absent from the result.
        if (c.Pagina == -1) pagina = Cabecera;
        else if (c.Pagina < -1 && size_t(-c.Pagina - 2) < Otros.size()) pagina = Otros[size_t(-c.Pagina - 2)];
        else if (c.Pagina >= 0 && Cuaderno) pagina = Cuaderno->widget(c.Pagina);
        if (!pagina) continue;
        const bool situado = c.Fila >= 0;
        const bool oculto = c.Marcas & McOculto;
        // A group's frame starts over its whole page and is fitted to its
        // rows once they are all built.
        QWidget* padre = pagina;
        if (c.Grupo) {
            // The reference points into the hash, where operator[] has inserted a null for a new
            // name, so the assignment below registers the frame and later rows of the group find
            // it.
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
        if (situado) {
            p = QPoint(c.X, kArriba + c.Fila * kAltoFila);
        } else if (!oculto) {
            // Rows without a position fill a column downwards and then start the next one. On a
            // tab, n = 20 falls in column 1, row 2: x = 8 + 330 = 338 and y = 8 + 2 * 23 = 54.
            // Hidden rows take no place.
            const int filas = c.Pagina < 0 ? 2 : 18;  // the header holds two rows
            const int n = usados[pagina]++;
            p = QPoint(kIzquierda + (n / filas) * kAncho, kArriba + (n % filas) * kAlto);
        }
        const QString titulo = QString::fromUtf8(c.Titulo);
        const bool arriba = c.Marcas & McTituloArriba;
        if (c.Clase == CcEtiqueta) {
            auto* l = new QLabel(titulo, padre);
            l->setObjectName(c.Nombre);
            l->adjustSize();
            // A caption with a given width is centred in it. The font pass at the end recognises
            // it by that alignment and keeps its width.
            if (c.Ancho > 0) {
                l->setAlignment(Qt::AlignCenter);
                l->resize(c.Ancho, l->height());
            }
            l->move(p + QPoint(0, 3));
            l->setVisible(!oculto);
            r.Etiquetas.insert(c.Nombre, l);
            continue;
        }
        if (c.Clase == CcMemo) {
            auto* m = new TMemoria(padre);
            m->setObjectName(c.Nombre);
            m->Field = c.Campo;
            m->Barra = c.Barra;
            if (!situado) {
                auto* t = new QLabel(titulo, padre);
                t->move(p);
                m->move(p + QPoint(0, 18));
                m->resize(kAncho - 20, kAlto * 5);
                if (oculto) {
                    t->hide();
                    m->hide();
                } else {
                    // The memo has already taken one row from the counter. Six more reserve 7 * 23
                    // = 161 pixels, enough for the caption's 18 and the box's 115.
                    usados[pagina] += 6;
                }
                r.Memorias.insert(c.Nombre, m);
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
                // Stored under the memo's own name, so the form can reach the caption and the pass
                // at the end gives it the common font.
                r.Etiquetas.insert(c.Nombre, t);
                caja += arriba ? QPoint(0, 14) : QPoint(c.AnchoTitulo >= 0 ? c.AnchoTitulo : kTitulo, 0);
            }
            m->move(caja);
            m->resize(c.Ancho > 0 ? c.Ancho : kAncho - 20, lineas * kAltoFila - 4);
            m->setVisible(!oculto);
            if (c.Marcas & (McDesactivado | McSoloMostrar)) m->setEnabled(false);
            r.Memorias.insert(c.Nombre, m);
            continue;
        }
        TEntradaConsulta* consulta = c.Consulta.Fichero ? CrearConsulta(padre, c) : nullptr;
        // From here a lookup is treated like any other entry. It already has its type from
        // CrearConsulta.
        TEntrada* e = consulta ? consulta : new TEntrada(padre);
        e->setObjectName(c.Nombre);
        if (!consulta) e->SetTipo(c.Tipo);
        if (c.Clase == CcCheck) e->SetTipoEntrada(TeCheck);
        else if (c.Clase == CcFecha) e->SetTipoEntrada(TeFechaCalendar);
        else if (c.Clase == CcOpcion) e->SetTipoEntrada(TeOpciones);
        e->SetTitulo(titulo);
        if (arriba) {
            e->SetTituloPos(Arriba);
            e->SetTituloEsp(0);
        } else {
            // An explicit caption width wins, even 0. Otherwise a placed field with no caption
            // gives it no room, and the rest get the default 130, which lines up their edit boxes.
            e->SetTituloEsp(c.AnchoTitulo >= 0 ? c.AnchoTitulo : situado && titulo.isEmpty() ? 0 : kTitulo);
        }
        if (c.Longitud > 0) e->SetLongitudEdit(c.Longitud);
        if (c.Clase == CcEdit || c.Clase == CcFecha)
            e->SetEdicionWidth(c.Ancho > 0 ? c.Ancho : std::clamp(c.Longitud * 7 + 8, 40, 180));
        else if (c.Clase == CcOpcion && c.Ancho > 0)
            e->SetComboWidth(c.Ancho);
        if (c.Marcas & McMayusculas) e->SetMayusculas(true);
        e->Field = c.Campo;
        e->Barra = c.Barra;
        e->Obligatorio = c.Obligatorio;
        // A field that only shows data is marked as not to be saved and, like the disabled ones,
        // cannot be edited.
        if (c.Marcas & McSoloMostrar) e->NoGrabar = true;
        if (c.Marcas & (McDesactivado | McSoloMostrar)) e->setEnabled(false);
        if (oculto) e->hide();
        e->move(p);
        // A lookup is entered both here and in Consultas, so code that goes through Entradas sees
        // every edit field.
        r.Entradas.insert(c.Nombre, e);
        if (!consulta) continue;
        // The description fills what the column leaves after the code and the button.
        const int libre = std::max(60, kAncho - 12 - kTitulo - consulta->EdicionWidth() - kBoton);
        consulta->SetWidthSalida(c.AnchoSalida > 0 ? c.AnchoSalida : libre);
        r.Consultas.insert(c.Nombre, consulta);
    }
    // The first key of a two-key lookup comes from another field of the table.
    for (const CampoFormulario& c : Tabla)
        if (c.Consulta.Fichero && c.Consulta.Primera)
            if (TEntradaConsulta* q = r.Consultas.value(c.Nombre)) q->EntradaSegundaCampo = r[c.Consulta.Primera];
    // The captions of their own look like the captions of the entry fields.
    if (!r.Etiquetas.isEmpty() && !r.Entradas.isEmpty()) {
        const QLabel* modelo = r.Entradas.begin().value()->Etiqueta;
        for (QLabel* l : std::as_const(r.Etiquetas)) {
            const QSize antes = l->size();
            l->setFont(modelo->font());
            l->setPalette(modelo->palette());
            // The new font changes the width a text needs, so captions are measured again. Centred
            // ones keep the width they had, or they would lose their centring.
            const int ancho = l->alignment() & Qt::AlignHCenter ? antes.width() : l->sizeHint().width();
            l->resize(ancho, l->sizeHint().height());
        }
    }
    // Each group's frame covers just its shown rows.
    for (QFrame* g : std::as_const(r.Grupos)) {
        QRect caja;
        const auto hijos = g->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // isHidden is true for fields hidden on purpose. isVisible would not do, as it is false
        // for every child while the page itself is not on screen.
        for (QWidget* w : hijos)
            if (!w->isHidden()) caja |= w->geometry();
        if (caja.isNull()) caja = QRect(0, 0, 1, 1);
        // The children move back by the box's corner and the frame moves to it, so nothing shifts
        // on the page. With the corner at (300, 54), a field at (310, 60) becomes (10, 6) inside
        // the frame.
        for (QWidget* w : hijos) w->move(w->pos() - caja.topLeft());
        g->setGeometry(caja);
    }
    return r;
}

std::vector<db::DefColumna> ColumnasFichero(const std::vector<CampoFormulario>& Tabla, int Barra) {
    std::vector<db::DefColumna> r;
    QSet<QString> vistos;
    for (const CampoFormulario& c : Tabla) {
        // Rows of another bar and rows without a data field give no column. If several controls
        // show one field, the first row in the table defines it.
        if (c.Barra != Barra || !*c.Campo || vistos.contains(c.Campo)) continue;
        vistos.insert(c.Campo);
        using T = db::TipoDato;
        T t = T::Texto;
        int tam = c.Longitud;
        // The kind of control decides before the data type does: a check is a one-character text,
        // while options and dates are integers. Only text columns keep a length.
        if (c.Clase == CcMemo) t = T::Memo, tam = 0;
        else if (c.Clase == CcCheck) tam = 1;
        else if (c.Clase == CcOpcion || c.Clase == CcFecha) t = T::Entero, tam = 0;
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

QString FiltroActivos(int Tipo) {
    // Type 1 gives the active records, 2 the inactive ones, and any other value an empty text. The
    // first condition is a bare OR, so it needs parentheses when joined to another with AND.
    return Tipo == 1 ? QStringLiteral("NOACT='' OR NOACT IS NULL") : Tipo == 2 ? QStringLiteral("NOACT='*'") : QString();
}

std::optional<int> OtroConMismoNIF(int Fichero, const QString& Nif, int Actual) {
    // The tax id is a bound value of the search.
    try {
        if (!LeerRegistroTexto(Fichero, QStringLiteral("NIF"), Nif)) return std::nullopt;
    } catch (const db::ErrorBD&) {
        return std::nullopt;  // a text no tax id of the file can hold
    }
    QVariant otro;
    LeerCampoFichero(Fichero, QStringLiteral("COD"), otro);
    // Finding the record being edited is no clash. Only a different code is returned, for the
    // caller to name in its message.
    if (otro.toInt() == Actual) return std::nullopt;
    return otro.toInt();
}

bool ListarSalidaBarra(TInforme& Informe, int Funcion, const TTabla* Grid, const QString& Orden) {
    // False means the function is not a listing output and the caller must deal with it. True
    // means it was handled, even if the output failed, because the error has already been shown.
    if (Funcion < 21 || Funcion > 25) return false;
    QString orden = Orden;
    // The column the user sorted the grid by replaces the given order, but only when the report
    // reads its file directly and not a data set of its own.
    if (Grid && !Informe.FicheroDataSet && Grid->ColumnaOrdenacion >= 0 &&
        Grid->ColumnaOrdenacion < int(Grid->Columns().size())) {
        // A linked column (NOM_5_TIP) is no field of the listed file.
        const QString campo = Grid->Columns()[size_t(Grid->ColumnaOrdenacion)].FieldName;
        if (!campo.isEmpty() && !campo.contains(QLatin1Char('_'))) orden = campo;
    }
    try {
        // The spreadsheet keeps the design copy of an earlier run.
        if (Funcion != 25 || !Informe.Inicializado) Informe.Inicializar();
        Informe.Listar(Funcion, orden);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    } catch (const std::exception& e) {
        // No failure of an output ends the program.
        ui::Avisos().Aviso(QString::fromLocal8Bit(e.what()), QString());
    }
    return true;
}

QWidget* FormularioAbierto(int Numero) {
    const QString nombre = QStringLiteral("F%1").arg(Numero);
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == nombre && w->isWindow()) return w;
    return nullptr;
}

QWidget* AbrirFormularioDocumento(int Formulario, const QVariantList& Claves, int ClaveLeida, QWidget* Propietario) {
    // An open form is reused; otherwise one is created, and null is returned if that fails.
    QWidget* w = FormularioAbierto(Formulario);
    if (!w) w = CrearFormulario(Formulario, Propietario);
    if (!w) return nullptr;
    w->show();
    TBarra* b = nullptr;
    for (QWidget* c : w->findChildren<QWidget*>(QStringLiteral("Barra1")))
        if ((b = dynamic_cast<TBarra*>(c))) break;
    if (b) {
        // All key fields are filled before any is left, because leaving the key ClaveLeida is what
        // makes the bar read the record and that read may need the other keys. Keys are numbered
        // from 1.
        for (int k = 0; k < Claves.size(); ++k)
            if (QWidget* campo = b->CampoClave(k + 1)) AsignarValorCampo(campo, Claves[k]);
        if (QWidget* campo = b->CampoClave(ClaveLeida)) b->SalidaCampoClave(ClaveLeida, campo);
    }
    w->raise();
    return w;
}

void CompletarCuentaCampo(TEntrada& Campo, const QString& Aviso) {
    const ServiciosReglasDef& s = ServiciosReglas();
    int digitos = 0;
    try {
        // The accounting services may be absent, so each is tested before it is called. No
        // service, no parameters and a failed read all end as zero digits, which leaves the text
        // untouched and shows the notice if one was given.
        if (s.DigitosContables) digitos = s.DigitosContables();
    } catch (const db::ErrorBD&) {
        digitos = 0;  // no accounting parameters to read
    }
    if (digitos == 0 || !s.CompletarCuenta) {
        if (!Aviso.isEmpty())
            MostrarAviso(Aviso, QString::fromUtf8("La cuenta indicada no sera ajustada, deberá ajustarla manualmente"));
        return;
    }
    try {
        const QString completa = s.CompletarCuenta(Campo.Text().trimmed());
        // An empty result means no completion, and the typed text stays.
        if (!completa.isEmpty()) Campo.SetText(completa);
    } catch (const db::ErrorBD&) {
        // A text that is no account is left as typed, as the chart allows.
    }
}

// A record takes either a group or an allocation table. DesdeGrupo tells which field the user is
// leaving, and that field is the one emptied and focused when both are filled. The form must have
// the fields Grupo and TablaReparto and, when coming from the group, Subgrupo.
void ExclusionAnalitica(const CamposCreados& c, bool DesdeGrupo) {
    TEntrada* grupo = c["Grupo"];
    TEntrada* tabla = c["TablaReparto"];
    TEntrada* dejado = DesdeGrupo ? grupo : tabla;
    TEntrada* otro = DesdeGrupo ? tabla : grupo;
    if (!otro->Text().trimmed().isEmpty() && !dejado->Text().trimmed().isEmpty()) {
        ui::Avisos().Aviso(DesdeGrupo ? QStringLiteral("No se puede indicar un grupo con una tabla de reparto")
                                      : QStringLiteral("No se puede indicar una tabla de reparto con un grupo"),
                           QString());
        dejado->SetText(QString());
        dejado->Foco();
    }
    // Leaving the group always empties the subgroup, whether or not there was a conflict; a
    // numeric subgroup is set to 0.
    if (!DesdeGrupo) return;
    TEntrada* sub = c["Subgrupo"];
    if (sub->Tipo() == Texto) sub->SetText(QString());
    else sub->SetVe(0);
}

void FiltroActivosPagina::Mostrar(int Tipo) const {
    // Exactly one mark is shown for types 1 to 3 and none for other values. Marks not yet created
    // are skipped.
    for (int i = 0; i < 3; ++i)
        if (Marcas[size_t(i)]) Marcas[size_t(i)]->setVisible(i + 1 == Tipo);
}

FiltroActivosPagina CrearFiltroActivos(QWidget* Pagina, const std::function<void(int)>& AlElegir) {
    // Each row holds the button's name, the mark's name and the caption. Its index plus 1 is the
    // filter type that FiltroActivos understands.
    static const char* const filtros[][3] = {{"BotonActivos", "BarraActivos", "Activos"},
                                             {"BotonNoActivos", "BarraNoActivos", "No activos"},
                                             {"BotonTodos", "BarraTodos", "Todos"}};
    FiltroActivosPagina r;
    for (int i = 0; i < 3; ++i) {
        auto* marca = new QLabel(QStringLiteral("\u25B6"), Pagina);
        marca->setObjectName(QString::fromLatin1(filtros[i][1]));
        marca->setGeometry(2, 8 + i * 60, 12, 56);
        auto* boton = new BotonImagen(Pagina);
        boton->setObjectName(QString::fromLatin1(filtros[i][0]));
        boton->setText(QString::fromLatin1(filtros[i][2]));
        boton->setWordWrap(true);
        // As wide as the room left of the list: "Activos" fits on one line.
        boton->setGeometry(14, 8 + i * 60, 46, 56);
        boton->setProperty("Tag", i + 1);
        // The function and the index are copied, since the click comes after this function has
        // returned. The click only reports the choice; the mark moves when Mostrar is called.
        boton->AlPulsar = [AlElegir, i] { AlElegir(i + 1); };
        r.Botones[size_t(i)] = boton;
        r.Marcas[size_t(i)] = marca;
    }
    return r;
}

PaginaHistorico::~PaginaHistorico() {
    // Nothing shows the tables any more once they go back: the form's
    // children outlive this page object.
    for (TTabla* g : Grids) g->SetDataSet(nullptr);
    for (TBarra* b : Barras) {
        // The bars may outlive the tables, so they must not keep pointers to them.
        b->FicheroDataSet = nullptr;
        b->QueryComun = nullptr;
    }
    TAplicacion* app = ObtenerAplicacion();
    if (!app) return;
    // Only tables the application took in, which have an assignment other than 0, are handed back.
    // The others belong to propias and are freed with this object.
    for (size_t i = 0; i < Tablas.size(); ++i)
        if (Tablas[i] && asignados[i]) app->CerrarFicheroClientDataSet(Tablas[i], asignados[i]);
}

void PaginaHistorico::Construir(QWidget* Pagina, const std::vector<PestanaHistorico>& Pestanas,
                                const std::function<void(int, int)>& AlElegir) {
    // Tablas, asignados, Barras and Grids are filled in step with this list, so one index names
    // the same tab in all of them. Each call appends, so it is meant to run once per page.
    pestanas = Pestanas;
    auto* tira = new QWidget(Pagina);
    tira->setGeometry(8, 4, 600, 26);
    auto* capa = new QHBoxLayout(tira);
    capa->setContentsMargins(0, 0, 0, 0);
    Atras = new QPushButton(QStringLiteral("Ejercicio anterior"), tira);
    Atras->setObjectName(QStringLiteral("AtrasHistorial"));
    Etiqueta = new QLabel(tira);
    Etiqueta->setObjectName(QStringLiteral("EtiquetaHistorial"));
    Etiqueta->setAlignment(Qt::AlignCenter);
    Adelante = new QPushButton(QStringLiteral("Ejercicio siguiente"), tira);
    Adelante->setObjectName(QStringLiteral("AdelanteHistorial"));
    capa->addWidget(Atras);
    capa->addWidget(Etiqueta, 1);
    capa->addWidget(Adelante);

    Cuaderno = new QTabWidget(Pagina);
    Cuaderno->setObjectName(QStringLiteral("CuadernoHistorico"));
    Cuaderno->setTabPosition(QTabWidget::East);
    Cuaderno->setGeometry(8, 34, 970, 440);
    TAplicacion* app = ObtenerAplicacion();
    for (size_t i = 0; i < pestanas.size(); ++i) {
        const PestanaHistorico& t = pestanas[i];
        auto* hoja = new QWidget;
        Cuaderno->addTab(hoja, QString::fromUtf8(t.Titulo));
        // The list table, kept by the application object.
        std::unique_ptr<db::TTablaMemoria> tabla;
        try {
            tabla = CrearTablaMemoria(QString::fromLatin1(t.Tabla), QString::fromLatin1(t.Especificacion));
        } catch (const db::ErrorBD&) {
            // Another window of the same form holds the name: this one works unnamed.
            tabla = CrearTablaMemoria(QString(), QString::fromLatin1(t.Especificacion));
        }
        tabla->Open();
        int asignado = 0;
        // The plain pointer is taken before ownership moves away. With an application object, the
        // pointer it returns is the one used from then on.
        db::TTablaMemoria* propia = tabla.get();
        if (app) {
            propia = app->AbrirFicheroClientDataSet(std::move(tabla), asignado);
        } else {
            propias.push_back(std::move(tabla));
        }
        Tablas.push_back(propia);
        asignados.push_back(asignado);
        auto* b = new TBarra(hoja, t.Barra);
        b->hide();
        b->Aplicacion = app;
        b->SetTipoBarra(TbMaestro);
        b->FicheroDataSet = propia;
        // The hidden field LIN is the bar's only key set here. When the bar reads the row chosen
        // in the grid, the row's line number lands in it, and the handler below passes it on.
        auto* lin = new TEntrada(hoja);
        lin->setObjectName(QStringLiteral("LineaHistorico%1").arg(t.Barra));
        lin->SetTipo(Entero);
        lin->Field = QStringLiteral("LIN");
        lin->Barra = t.Barra;
        lin->hide();
        b->SetCampoClave(1, lin);
        auto* g = new TTabla(hoja);
        g->setGeometry(0, 0, 930, 430);
        for (auto [campo, titulo] : t.Columnas)
            g->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), *titulo ? 80 : 1);
        g->Columnas = QString::fromLatin1(t.Formato);
        b->SetGrid(g);
        const int tab = int(i);
        // The tab number and the field are captured by value because the loop variables are gone
        // when a row is read.
        b->OnDespuesdeLeer = [AlElegir, tab, lin](QObject*) {
            if (AlElegir) AlElegir(tab, lin->Ve());
        };
        Barras.push_back(b);
        Grids.push_back(g);
    }
    Cuaderno->setCurrentIndex(0);
}

void PaginaHistorico::Inicializar() {
    for (TBarra* b : Barras) b->Inicializar(false, false);
}

bool PaginaHistorico::Cargar(int Tab, const std::function<void(db::TTablaMemoria&)>& Filas) {
    // False is returned for a tab that does not exist and, further down, when the rows cannot be
    // read from the database.
    if (Tab < 0 || Tab >= int(Tablas.size())) return false;
    db::TTablaMemoria& f = *Tablas[size_t(Tab)];
    TBarra* b = Barras[size_t(Tab)];
    TTabla* g = Grids[size_t(Tab)];
    AbrirMensaje(QStringLiteral("Cargando Historico..."), false);
    // The grid goes back to its first column before the rows change, so a load does not depend on
    // the order the user had chosen.
    if (g->ColumnaOrdenacion != 0) b->ClickenTitulo(g->Columns()[0], false);
    f.Vaciar();
    try {
        Filas(f);
    } catch (const db::ErrorBD& e) {
        // The waiting message is closed first, so that it does not stay up behind the notice.
        CerrarMensaje();
        MostrarAviso(QString::fromUtf8("No se ha podido cargar el histórico"), e.Mensaje());
        return false;
    }
    g->Refrescar();
    // The sort comes before Last, because the final row depends on the order: the cursor must end
    // on the last row by date. The grid then follows the cursor there.
    b->ClickenTitulo(g->Columns()[size_t(pestanas[size_t(Tab)].ColumnaFecha)], false);
    f.Last();
    g->SeguirDataSet();
    CerrarMensaje();
    return true;
}

void PaginaHistorico::Vaciar() {
    for (size_t i = 0; i < Tablas.size(); ++i) {
        // The grid does not repaint by itself when its table is emptied, so each is refreshed.
        Tablas[i]->Vaciar();
        Grids[i]->Refrescar();
    }
}

std::unique_ptr<db::TTablaMemoria> PaginaHistorico::Fila(int Tab, int Lin) const {
    if (Tab < 0 || Tab >= int(Tablas.size())) return nullptr;
    // A cloned cursor searches without moving the one the grid shows. Its filter is turned off so
    // that a row hidden in the grid can still be found. The caller owns the returned cursor, which
    // stands on the row; null means that no row has that line number.
    auto c = Tablas[size_t(Tab)]->ClonarCursor();
    c->SetFiltrado(false);
    for (c->First(); !c->Eof(); c->Next())
        if (c->Valor(QStringLiteral("LIN")).toInt() == Lin) return c;
    return nullptr;
}

}  // namespace vkt

