/*
 * Builds the widget groups that the master, receipts and line-ticking forms are made of, and runs
 * jobs they share, such as expanding an account, opening a document in another form or running a
 * listing. The Crear functions parent their widgets to the form or page they are given and hand
 * back plain pointers. A receipts form makes its frame and its TablaTrabajo first and then joins
 * them with EnlazarMarcoRecibos. PaginaHistorico goes through Construir, Inicializar and Cargar in
 * that order, with one index per tab running through its vectors. In-memory tables are held by the
 * application object when there is one, otherwise by the object that made them.
 */
#include "masters/PiezasMaestros.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QSet>
#include <algorithm>

#include "app/Aplicacion.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "recordbar/Dialogos.h"
#include "rules/ServiciosReglas.h"
#include "platform/os/Procesos.h"

namespace vkt {

void EnviarCorreoA(const TEntrada& Campo, const std::function<void(const QUrl&)>& Abrir) {
    const QString mail = Campo.Text().trimmed();
    if (mail.isEmpty()) return;
    // The address is the path of the URL, never text of a command.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(mail);
    if (Abrir) Abrir(url);
    else os::AbrirEnEscritorio(url);
}

std::optional<int> OtroConMismoNIF(int Fichero, const QString& Nif, int Actual) {
    // The tax id is a bound value of the search.
    try {
        // This search comes before the read of COD below, which takes the field from the record
        // found here.
        if (!LeerRegistroTexto(Fichero, QStringLiteral("NIF"), Nif)) return std::nullopt;
    } catch (const db::ErrorBD&) {
        return std::nullopt;  // a text no tax id of the file can hold
    }
    QVariant otro;
    LeerCampoFichero(Fichero, QStringLiteral("COD"), otro);
    // The record being edited may find itself by its own tax id. With Actual 7, a found COD of 7
    // gives nothing, while a found COD of 12 gives 12.
    if (otro.toInt() == Actual) return std::nullopt;
    return otro.toInt();
}

bool ListarSalidaBarra(TInforme& Informe, int Funcion, const TTabla* Grid, const QString& Orden) {
    if (Funcion < 21 || Funcion > 25) return false;
    QString orden = Orden;
    // The grid decides the order only when the report has no in-memory table attached. A
    // ColumnaOrdenacion of -1, or one past the last column, leaves Orden in force; a sorted column
    // with field NOM replaces it by NOM.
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
    // True tells that Funcion was one of the output codes, not that the listing succeeded: a run
    // that ended in a notice above returns true as well.
    return true;
}

QWidget* FormularioAbierto(int Numero) {
    const QString nombre = QStringLiteral("F%1").arg(Numero);
    // The name alone is not enough, as an inner widget could carry it too: the match must be a
    // top-level window or sit directly in an MDI frame. Visibility is not tested, so a hidden
    // window is found as well, and AbrirFormularioDocumento shows it.
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == nombre && (w->isWindow() || qobject_cast<QMdiSubWindow*>(w->parentWidget()))) return w;
    return nullptr;
}

QWidget* AbrirFormularioDocumento(int Formulario, const QVariantList& Claves, int ClaveLeida, QWidget* Propietario) {
    // A restricted form is neither made nor brought forward.
    if (!FormularioPermitido(Formulario)) return nullptr;
    QWidget* w = FormularioAbierto(Formulario);
    if (!w) {
        // While the program runs, through the main form's factory: a window
        // of its window area, with its caption, as the menus open it.
        TAplicacion* app = ObtenerAplicacion();
        // OnCrear hands no window back here, so the new form is looked up again by its object
        // name. The lookup gives nullptr if no form of that number came up, and the test below
        // ends the call.
        if (app && app->OnCrear) {
            app->OnCrear(Formulario, QString(), 0);
            w = FormularioAbierto(Formulario);
        } else {
            w = CrearFormulario(Formulario, Propietario);
        }
    }
    if (!w) return nullptr;
    w->show();
    // Inside the window area the form is the content of a QMdiSubWindow, and it is that frame
    // which has to be made active.
    if (auto* marco = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
        if (QMdiArea* area = marco->mdiArea()) area->setActiveSubWindow(marco);
    TBarra* b = nullptr;
    // Searches the whole tree under the form and takes the first widget named Barra1 that really
    // is a TBarra. A form without one is still shown, only without keys or a read.
    for (QWidget* c : w->findChildren<QWidget*>(QStringLiteral("Barra1")))
        if ((b = dynamic_cast<TBarra*>(c))) break;
    if (b) {
        // Key fields count from 1 and Claves from 0: Claves 5 and 120 put 5 in key field 1 and 120
        // in key field 2. All of them are set before SalidaCampoClave is run, so that the bar does
        // not read with half a key. A key without a field is skipped.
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
        // The accounting services are optional hooks, tested before the call. An unset hook, a
        // database error and a result of 0 all end in the same branch below, which leaves the
        // typed text alone.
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
        // An empty result means there is nothing to put in its place, so the typed account is not
        // wiped.
        if (!completa.isEmpty()) Campo.SetText(completa);
    } catch (const db::ErrorBD& e) {
        // The account stays as typed, and the user is told.
        MostrarAviso(Aviso.isEmpty() ? e.Mensaje() : Aviso,
                     QString::fromUtf8("La cuenta indicada no sera ajustada, deberá ajustarla manualmente"));
    }
}

void ExclusionAnalitica(const CamposCreados& c, bool DesdeGrupo) {
    TEntrada* grupo = c["Grupo"];
    TEntrada* tabla = c["TablaReparto"];
    // The two pointers stand for the field being left and its rival, which lets one test serve
    // both directions. Grupo and TablaReparto must exist in c, and Subgrupo too when DesdeGrupo is
    // true, as they are used without a null test.
    TEntrada* dejado = DesdeGrupo ? grupo : tabla;
    TEntrada* otro = DesdeGrupo ? tabla : grupo;
    if (!otro->Text().trimmed().isEmpty() && !dejado->Text().trimmed().isEmpty()) {
        ui::Avisos().Aviso(DesdeGrupo ? QStringLiteral("No se puede indicar un grupo con una tabla de reparto")
                                      : QStringLiteral("No se puede indicar una tabla de reparto con un grupo"),
                           QString());
        dejado->SetText(QString());
        dejado->Foco();
    }
    // Leaving the group resets the subgroup even when there was no conflict, because the subgroup
    // belongs to the group that was there before. Its field may be text or numeric depending on
    // the form, hence the two ways of clearing it.
    if (!DesdeGrupo) return;
    TEntrada* sub = c["Subgrupo"];
    if (sub->Tipo() == Texto) sub->SetText(QString());
    else sub->SetVe(0);
}

void FiltroActivosPagina::Mostrar(int Tipo) const {
    // Marker i stands for filter i + 1: Tipo 2 shows Marcas[1] and hides the other two, and a Tipo
    // outside 1 to 3 hides them all. The pointers are null in a strip built without markers.
    for (int i = 0; i < 3; ++i)
        if (Marcas[size_t(i)]) Marcas[size_t(i)]->setVisible(i + 1 == Tipo);
}

FiltroActivosPagina CrearFiltroActivos(QWidget* Pagina, TTabla* Grid, const std::function<void(int)>& AlElegir,
                                       const AspectoFiltroActivos& Aspecto) {
    static const char* const marcas[] = {"BarraActivos", "BarraNoActivos", "BarraTodos"};
    FiltroActivosPagina r;
    r.Tira = new QWidget(Pagina);
    r.Tira->setObjectName(QStringLiteral("FiltroActivos"));
    auto* capa = new QGridLayout(r.Tira);
    capa->setContentsMargins(0, 0, 0, 0);
    capa->setHorizontalSpacing(0);
    capa->setVerticalSpacing(Aspecto.Separacion);
    for (int i = 0; i < 3; ++i) {
        if (Aspecto.ConMarcas) {
            auto* marca = new QLabel(QStringLiteral("\u25B6"), r.Tira);
            marca->setObjectName(QString::fromLatin1(marcas[i]));
            marca->setFixedSize(12, Aspecto.AltoBoton);
            // A hidden marker keeps its room: the buttons do not move.
            QSizePolicy politica = marca->sizePolicy();
            politica.setRetainSizeWhenHidden(true);
            marca->setSizePolicy(politica);
            capa->addWidget(marca, i, 0);
            r.Marcas[size_t(i)] = marca;
        }
        auto* boton = new BotonImagen(r.Tira);
        boton->setObjectName(QString::fromLatin1(Aspecto.Nombres[size_t(i)]));
        boton->setText(QString::fromLatin1(Aspecto.Textos[size_t(i)]));
        boton->setWordWrap(true);
        boton->setFixedSize(Aspecto.AnchoBoton, Aspecto.AltoBoton);
        boton->setProperty("Tag", i + 1);
        // The callback is copied into the button, so it may outlive this call, and it is run
        // without a test, so AlElegir must not be empty. The first button gives 1, the last 3.
        boton->AlPulsar = [AlElegir, i] { AlElegir(i + 1); };
        capa->addWidget(boton, i, 1);
        r.Botones[size_t(i)] = boton;
    }
    // The size can be fixed only now, since the layout's hint depends on the buttons and markers
    // added in the loop.
    r.Tira->setFixedSize(capa->sizeHint());
    ApilarColumnas(Pagina, Aspecto.Izquierda, Aspecto.AntesLista, {{r.Tira}, {Grid}});
    return r;
}

void ApilarColumnas(QWidget* Pagina, int Izquierda, int Separacion, const QList<ColumnaPagina>& Columnas) {
    // This becomes the page's own layout, so Pagina must not have one yet: a Qt widget takes a
    // single top-level layout.
    auto* fila = new QHBoxLayout(Pagina);
    fila->setContentsMargins(Izquierda, 8, 0, 8);
    fila->setSpacing(Separacion);
    for (const ColumnaPagina& c : Columnas) {
        auto* columna = new QVBoxLayout;
        columna->setSpacing(0);
        columna->addSpacing(c.Arriba);
        columna->addWidget(c.Widget, 1);
        columna->addStretch(0);  // what the piece's maximum height leaves
        fila->addLayout(columna);
    }
    // Takes the width left over, which keeps the pieces packed to the left at their own widths.
    fila->addStretch(1);
}

BotonImagen* CrearGraficoObservaciones(QWidget* Cabecera, const QString& Texto, int Ancho, int Alto,
                                       const std::function<void()>& AlPulsar, QWidget* Antes) {
    // The header must come without a layout, as one is installed on it further down. The fields
    // placed by points are not part of that layout and stay where they are.
    auto* grafico = new BotonImagen(Cabecera);
    grafico->setObjectName(QStringLiteral("GraficoObservaciones"));
    grafico->setText(Texto);
    grafico->setWordWrap(true);
    grafico->setFixedSize(Ancho, Alto);
    grafico->AlPulsar = AlPulsar;
    // Hidden, it keeps its place: what stands left of it does not move.
    QSizePolicy politica = grafico->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    grafico->setSizePolicy(politica);
    grafico->hide();
    // At the header's right end, over the fields placed by the field table.
    auto* capa = new QHBoxLayout(Cabecera);
    capa->setContentsMargins(0, 4, 4, 0);
    capa->setSpacing(10);
    capa->addStretch(1);
    // Added before the picture, so it stands to its left; the stretch in front pushes both to the
    // right end.
    if (Antes) capa->addWidget(Antes, 0, Qt::AlignTop);
    capa->addWidget(grafico, 0, Qt::AlignTop);
    return grafico;
}

PaginaHistorico::~PaginaHistorico() {
    // Nothing shows the tables any more once they go back: the form's
    // children outlive this page object.
    for (TTabla* g : Grids) g->SetDataSet(nullptr);
    // The bars and grids are used here, so this object has to be destroyed while the form's
    // widgets still exist. Links are cut first and tables closed afterwards, so that no widget
    // points at a closed one.
    for (TBarra* b : Barras) {
        b->FicheroDataSet = nullptr;
        b->QueryComun = nullptr;
    }
    TAplicacion* app = ObtenerAplicacion();
    if (!app) return;
    // Tablas and asignados run in parallel. A slot of 0 marks a table the application did not
    // take; those the page owns are freed with propias.
    for (size_t i = 0; i < Tablas.size(); ++i)
        if (Tablas[i] && asignados[i]) app->CerrarFicheroClientDataSet(Tablas[i], asignados[i]);
}

void PaginaHistorico::Construir(QWidget* Pagina, const std::vector<PestanaHistorico>& Pestanas,
                                const std::function<void(int, int)>& AlElegir) {
    // Kept for later, because Cargar needs the date column of each tab.
    pestanas = Pestanas;
    auto* tira = new QWidget(Pagina);
    tira->setFixedSize(600, 26);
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
    Cuaderno->setFixedSize(970, 440);
    // The years' strip over the notebook of the lists.
    ApilarFilas(Pagina, {{4, {tira}, 8}, {4, {Cuaderno}, 8}});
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
        // The plain pointer is taken before the table is moved away. With an application object it
        // is replaced by the pointer that object returns; without one the table goes to propias,
        // asignado stays 0 and the pointer remains valid.
        db::TTablaMemoria* propia = tabla.get();
        if (app) {
            propia = app->AbrirFicheroClientDataSet(std::move(tabla), asignado);
        } else {
            propias.push_back(std::move(tabla));
        }
        // Each turn adds one entry to Tablas, asignados, Barras and Grids, so that index i means
        // the same tab in all of them and in pestanas. Cargar, Vaciar and the destructor rely on
        // this.
        Tablas.push_back(propia);
        asignados.push_back(asignado);
        auto* b = new TBarra(hoja, t.Barra);
        b->hide();
        b->Aplicacion = app;
        b->SetTipoBarra(TbMaestro);
        b->FicheroDataSet = propia;
        auto* lin = new TEntrada(hoja);
        lin->setObjectName(QStringLiteral("LineaHistorico%1").arg(t.Barra));
        lin->SetTipo(Entero);
        lin->Field = QStringLiteral("LIN");
        lin->Barra = t.Barra;
        lin->hide();
        // LIN is the bar's key field 1. Being hidden, it only carries the line number, which the
        // callback below reads to tell which row was chosen.
        b->SetCampoClave(1, lin);
        auto* g = new TTabla(hoja);
        g->setFixedSize(930, 430);
        ApilarFilas(hoja, {{0, {g}}});
        // A column with an empty title gets a width of 1 instead of 80, so it takes almost no room
        // but still counts in the column numbers that ColumnaFecha refers to.
        for (auto [campo, titulo] : t.Columnas)
            g->AnadirColumna(QString::fromLatin1(campo), QString::fromUtf8(titulo), *titulo ? 80 : 1);
        g->Columnas = QString::fromLatin1(t.Formato);
        b->SetGrid(g);
        const int tab = int(i);
        // Runs after each read of the hidden bar. The callback and the tab number are copied,
        // because this function has long returned by then.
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
    if (Tab < 0 || Tab >= int(Tablas.size())) return false;
    db::TTablaMemoria& f = *Tablas[size_t(Tab)];
    TBarra* b = Barras[size_t(Tab)];
    TTabla* g = Grids[size_t(Tab)];
    AbrirMensaje(QStringLiteral("Cargando Historico..."), false);
    // Done while the old rows are still there, and only if another column is the sorting one. It
    // needs a grid with at least one column.
    if (g->ColumnaOrdenacion != 0) b->ClickenTitulo(g->Columns()[0], false);
    f.Vaciar();
    try {
        // Filas adds rows to the table just emptied. If it fails halfway, the rows added so far
        // stay in the table and the steps below are skipped.
        Filas(f);
    } catch (const db::ErrorBD& e) {
        // The progress message goes away before the notice is shown.
        CerrarMensaje();
        MostrarAviso(QString::fromUtf8("No se ha podido cargar el histórico"), e.Mensaje());
        return false;
    }
    g->Refrescar();
    // The sort by date waits until the rows are in, and the move to the last row waits for the
    // sort, so that the last row is the one the date order puts last. ColumnaFecha must be a valid
    // column index of the tab.
    b->ClickenTitulo(g->Columns()[size_t(pestanas[size_t(Tab)].ColumnaFecha)], false);
    f.Last();
    g->SeguirDataSet();
    CerrarMensaje();
    return true;
}

void PaginaHistorico::Vaciar() {
    for (size_t i = 0; i < Tablas.size(); ++i) {
        Tablas[i]->Vaciar();
        // The grid is refreshed after its table is emptied, or it would go on showing the old
        // rows.
        Grids[i]->Refrescar();
    }
}

std::unique_ptr<db::TTablaMemoria> PaginaHistorico::Fila(int Tab, int Lin) const {
    if (Tab < 0 || Tab >= int(Tablas.size())) return nullptr;
    // The search walks a cloned cursor with its filter switched off, so rows hidden in the list
    // are found too and the list's own cursor is not the one being moved. The clone is returned
    // standing on the first row whose LIN matches, and the caller owns it.
    auto c = Tablas[size_t(Tab)]->ClonarCursor();
    c->SetFiltrado(false);
    for (c->First(); !c->Eof(); c->Next())
        if (c->Valor(QStringLiteral("LIN")).toInt() == Lin) return c;
    return nullptr;
}

TablaTrabajo::TablaTrabajo(const QString& Nombre, const char* Especificacion) {
    std::unique_ptr<db::TTablaMemoria> t = CrearTablaMemoria(Nombre, QString::fromLatin1(Especificacion));
    t->CrearTabla();
    if (TAplicacion* app = ObtenerAplicacion()) Tabla = app->AbrirFicheroClientDataSet(std::move(t), Slot);
    // Set only if the application took the table; Slot then holds its number and propia_ stays
    // empty, which the destructor uses to tell the two cases apart.
    if (Tabla) return;
    // Without an application object t is still here and is kept. If it was handed over but no
    // table came back, t is empty and a new one is made from the same specification, which then
    // still has to be created.
    propia_ = t ? std::move(t) : CrearTablaMemoria(Nombre, QString::fromLatin1(Especificacion));
    if (!propia_->Creada()) propia_->CrearTabla();
    Tabla = propia_.get();
}

TablaTrabajo::~TablaTrabajo() {
    // A table in propia_ frees itself, so only one held by the application is closed. The
    // application object is asked for again, as it may be gone by the time the form is destroyed.
    if (TAplicacion* app = ObtenerAplicacion(); app && Tabla && !propia_) app->CerrarFicheroClientDataSet(Tabla, Slot);
}

MarcoRecibos CrearMarcoRecibos(QWidget* Forma, const BotonesBarra& Botones,
                               const std::vector<PanelLineaRecibos>& Paneles, int Alto) {
    MarcoRecibos m;
    auto* capa = new QVBoxLayout(Forma);
    capa->setContentsMargins(0, 0, 0, 6);
    capa->setSpacing(2);
    m.Barra = new TBarra(Forma, 1);
    m.Barra->setFixedHeight(39);
    m.Barra->Aplicacion = ObtenerAplicacion();
    m.Barra->SetTipoBarra(TbMaestro);
    m.Barra->Botones = LineasBotones(Botones);
    m.Barra->SetConstruir(true);
    m.Barra->NoDejarOrdenarGrid = true;
    capa->addWidget(m.Barra);

    m.Busqueda = new QWidget(Forma);
    m.Busqueda->setObjectName(QStringLiteral("Tablero2"));
    m.Busqueda->setFixedHeight(108);
    capa->addWidget(m.Busqueda);
    m.Tabla = new TTabla(Forma);
    m.Tabla->setObjectName(QStringLiteral("TablaRecibos"));
    auto* rejilla = new QHBoxLayout;
    rejilla->setContentsMargins(4, 0, 4, 0);
    rejilla->addWidget(m.Tabla);
    // The only row with a stretch factor: the bar, the search panel and the line panels have fixed
    // heights, so extra window height goes to the grid.
    capa->addLayout(rejilla, 1);
    auto* paneles = new QHBoxLayout;
    paneles->setContentsMargins(4, 0, 4, 0);
    paneles->setSpacing(4);
    for (const PanelLineaRecibos& p : Paneles) {
        auto* g = new QGroupBox(QString::fromUtf8(p.Titulo), Forma);
        g->setObjectName(QString::fromLatin1(p.Nombre));
        g->setFixedSize(p.Ancho, Alto);
        paneles->addWidget(g);
        // Kept in the order of the definitions, so the caller finds a panel at the index of its
        // entry in Paneles.
        m.Paneles.push_back(g);
    }
    capa->addLayout(paneles);
    return m;
}

void EnlazarMarcoRecibos(TBarra& Barra, const TablaTrabajo& Trabajo, TEntrada* Linea) {
    // The bar keeps the table's plain pointer, so Trabajo must outlive its use by the bar. Slot is
    // 0 when the form holds the table itself, and FicheroDataSet is then the link to it. The bar
    // is initialised last, with table and key field in place.
    Barra.Fichero = Trabajo.Slot;
    Barra.FicheroDataSet = Trabajo.Tabla;
    Barra.SetCampoClave(1, Linea);
    Barra.CampoFoco = Linea;
    Barra.Inicializar(false, false);
}

TBarra* CrearBarraMarcas(QWidget* Forma, const BotonesBarra& Botones, std::vector<int> Ficheros) {
    auto* b = new TBarra(Forma, 1);
    b->setFixedHeight(39);
    b->Aplicacion = ObtenerAplicacion();
    // The list is moved into the function object, which gives the bar a copy on each call and does
    // not depend on the caller's vector.
    b->FicherosDerechos = [Ficheros = std::move(Ficheros)] { return Ficheros; };
    b->SetTipoBarra(TbMaestro);
    b->Botones = LineasBotones(Botones);
    b->SetConstruir(true);
    b->Ultimo = true;
    return b;
}

TTabla* CrearTablaMarcas(QWidget* Forma, const std::vector<ColumnaMarcas>& Columnas, const QString& Clases,
                         const std::function<void()>& AlEntrar) {
    auto* t = new TTabla(Forma);
    t->setObjectName(QStringLiteral("Tabla1"));
    for (const ColumnaMarcas& c : Columnas)
        t->AnadirColumna(QString::fromLatin1(c.Campo), QString::fromUtf8(c.Titulo), c.Ancho);
    t->Columnas = Clases;
    t->AplicarEstilo(t->Color);
    t->SetMarcarConEspacio(true);
    // The column entered is dropped, so AlEntrar runs the same way for any of them. It is called
    // without a test and must not be empty.
    t->OnEntrada = [AlEntrar](TColumn&) { AlEntrar(); };
    return t;
}

QPushButton* CrearBotonInvertir(QWidget* Forma, const std::function<void()>& AlPulsar) {
    auto* b = new QPushButton(QStringLiteral("*"), Forma);
    b->setObjectName(QStringLiteral("BotonGrafico1"));
    b->setToolTip(QString::fromUtf8("Invertir selección"));
    b->setFlat(true);
    b->setFixedSize(28, 26);
    // Forma is the context of the connection, so Qt drops it when the form is destroyed and
    // AlPulsar is not run on a dead form.
    QObject::connect(b, &QPushButton::clicked, Forma, [AlPulsar] { AlPulsar(); });
    return b;
}

MarcoMaestro CrearMarcoMaestro(QWidget* Forma, int Fichero, const BotonesBarra& Botones,
                               std::span<const char* const> Paginas) {
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    f.setBold(true);
    // Set on the form itself, so the widgets created below inherit it.
    Forma->setFont(f);
    MarcoMaestro m = CrearMarcoCuaderno(Forma, Fichero, Botones, Paginas);
    // Paginas needs at least one entry, since the list is made on page 0. The grid gets a parent
    // and a width here but no layout; CrearFiltroActivos is one way to place it on that page.
    m.Lista = new TTabla(m.Cuaderno->widget(0));
    m.Lista->setFixedWidth(900);
    return m;
}

MarcoMaestro CrearMarcoCuaderno(QWidget* Forma, int Fichero, const BotonesBarra& Botones,
                                std::span<const char* const> Paginas) {
    MarcoMaestro m;
    auto* capa = new QVBoxLayout(Forma);
    capa->setContentsMargins(0, 0, 0, 0);
    // Handed out so that a form can add rows of its own to the frame.
    m.Capa = capa;
    m.Barra = new TBarra(Forma, 1);
    m.Barra->setFixedHeight(39);
    m.Cabecera = new QWidget(Forma);
    m.Cabecera->setFixedHeight(60);
    m.Cuaderno = new QTabWidget(Forma);
    // Pages are added in the order of Paginas, so a caption's position is its page index. They are
    // in the notebook before SetCuaderno gives it to the bar.
    for (const char* p : Paginas) m.Cuaderno->addTab(new QWidget, QString::fromUtf8(p));
    capa->addWidget(m.Barra);
    capa->addWidget(m.Cabecera);
    capa->addWidget(m.Cuaderno, 1);

    m.Barra->Aplicacion = ObtenerAplicacion();
    m.Barra->Fichero = Fichero;
    m.Barra->SetTipoBarra(TbMaestro);
    m.Barra->Botones = LineasBotones(Botones);
    m.Barra->SetConstruir(true);
    m.Barra->SetCuaderno(m.Cuaderno);
    return m;
}

}  // namespace vkt

