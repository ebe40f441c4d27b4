// The main menu built from the menu catalogue and the user's restrictions, the
// utilities menu, the click handlers, the option operations and the option
// lists of the combo fields.
#include "app/Menus.h"

#include <QAction>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTabWidget>
#include <QUrl>
#include <set>
#include <vector>

#include "app/Aplicacion.h"
#include "app/Catalogos.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "platform/os/Procesos.h"

namespace vkt {

namespace {

// Builds the menu bar from catalogue lines or from the entries of a web service, routes the clicks
// and later changes single options by number. Each entry goes through AnadirOpcionMenu, which
// finds its parent from position counters, so entries must arrive in menu order with parents
// first. The number stored in an item ties the rest together: clicks, searches and the ribbon
// notes in OpcionesRibbon all use it. Option clicks end in OnCrear or in an already open window,
// utility clicks in ClickenVentanas. MenuAcceso is null after a change of database, and the
// searches then find nothing. The combo option lists are loaded separately from a similar
// catalogue.
const QChar kSeparador(0x00FF);

// Catalogue lines are split at character 0xFF, so captions may hold commas or semicolons without
// being cut. The same character joins the conditions of the restrictions query.
QString Elemento(const QString& linea, int i) { return ExtraerElemento(linea, QString(kSeparador), i); }
int ElementoEntero(const QString& linea, int i) { return ValorEntero(Elemento(linea, i).trimmed()); }

const char* const kHospedadas[] = {"VKTNOM", "VKTCON", "VKTGES", "VKTREC", "VKTEST", "VKTSOD", "VKTIMP", "VKTCUE"};

// An exact, case-sensitive match. It matters only together with VersionRemota: menus and combo
// lists then come from the web services and not from the catalogue files.
bool EsHospedada(const QString& codigo) {
    for (const char* c : kHospedadas)
        if (codigo == QLatin1String(c)) return true;
    return false;
}

QWidget* FormularioPrincipal(const TAplicacion& a) { return qobject_cast<QWidget*>(a.parent()); }

QMdiArea* AreaVentanas(const TAplicacion& a) {
    QWidget* f = FormularioPrincipal(a);
    return f ? f->findChild<QMdiArea*>() : nullptr;
}

// Language suffix of the catalogue names: language 1 has none and language 2 gives "1", so
// application VKTCON reads VKTCON_R.VKT or VKTCON1_R.VKT.
QString NumeroIdioma(int idioma) { return idioma == 1 ? QString() : QString::number(idioma - 1); }

// Windows path of a file of an application's CONFIG folder.
QString RutaConfig(const TAplicacion& a, const QString& carpeta, const QString& fichero) {
    return a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\") + carpeta + QStringLiteral("\\CONFIG\\") + fichero;
}

// The items under an item (its submenu's actions), or the top entries.
QList<QAction*> Hijos(QAction* item) { return item && item->menu() ? item->menu()->actions() : QList<QAction*>(); }

// The submenu of an item, created when it has none yet.
QMenu* SubMenu(QAction* item) {
    if (!item->menu()) {
        auto* m = new QMenu(item->text(), qobject_cast<QWidget*>(item->parent()));
        item->setMenu(m);
    }
    return item->menu();
}

// Depth-first search over four levels: each top entry, its items, theirs...
template <class F>
QAction* Buscar(QMenuBar* menu, F&& condicion, bool incluirSuperiores) {
    // The menu bar may be gone while the database is being changed; callers then get the same null
    // as for an option that does not exist.
    if (!menu) return nullptr;
    for (QAction* a1 : menu->actions()) {
        // Top entries are tested only on request, but their submenus are searched in either case.
        // The first match in menu order wins when a number is repeated.
        if (incluirSuperiores && condicion(a1)) return a1;
        for (QAction* a2 : Hijos(a1)) {
            if (condicion(a2)) return a2;
            for (QAction* a3 : Hijos(a2)) {
                if (condicion(a3)) return a3;
                for (QAction* a4 : Hijos(a3))
                    if (condicion(a4)) return a4;
            }
        }
    }
    return nullptr;
}

// Frees an item with everything below it. The two kinds differ in ownership: a top entry belongs
// to its own QMenu, while a lower item belongs to the menu that holds it and its submenu must be
// deleted apart.
void LiberarItem(QAction* a) {
    if (QMenu* propio = qobject_cast<QMenu*>(a->parent()); propio && propio->menuAction() == a) {
        delete propio;  // a top entry: the menu owns its action
        return;
    }
    if (QMenu* sub = a->menu()) delete sub;
    delete a;
}

// Closes the windows of the area and then calls OnCrear with option 0, even when there is no area
// or no window was open.
void CerrarVentanas(TAplicacion& a) {
    if (QMdiArea* area = AreaVentanas(a)) {
        // Closing one window can destroy others, so the list holds guarded pointers and skips
        // those already gone.
        QList<QPointer<QMdiSubWindow>> ventanas;
        for (QMdiSubWindow* v : area->subWindowList()) ventanas << v;
        for (const auto& v : ventanas)
            if (v) v->close();
    }
    if (a.OnCrear) a.OnCrear(0, QString(), 0);
}

// The service, when installed, takes the place of the desktop's own opening of the address. An
// empty address does nothing.
void AbrirWeb(TAplicacion& a, const QString& url) {
    if (url.isEmpty()) return;
    if (a.Servicios.AbrirPaginaWeb) a.Servicios.AbrirPaginaWeb(url);
    else os::AbrirEnEscritorio(QUrl(url));
}

// Runs a form by its class name through the service and returns its text; without the service
// nothing is shown and the result is empty.
QString Formulario(TAplicacion& a, const QString& nombre) {
    return a.Servicios.EjecutarFormulario ? a.Servicios.EjecutarFormulario(nombre) : QString();
}

}  // namespace

// Actions keep the number in data(), other objects in the "Tag" property. A missing value reads as
// 0, the same as a null object.
int EtiquetaOpcion(const QObject* Item) {
    if (!Item) return 0;
    if (auto* a = qobject_cast<const QAction*>(Item)) return a->data().toInt();
    return Item->property("Tag").toInt();
}

QString PistaOpcion(const QAction* Item) { return Item ? Item->statusTip() : QString(); }

int AyudaOpcion(const QAction* Item) { return Item ? Item->property("HelpContext").toInt() : 0; }

int NumeroVentana(const QObject* Ventana) {
    if (!Ventana) return 0;
    if (const int tag = Ventana->property("Tag").toInt(); tag != 0) return tag;
    const QString nombre = Ventana->objectName();
    if (nombre.isEmpty()) return 0;
    // Names starting with F lose one letter, others a three-character prefix. One trailing capital
    // is then dropped, so "F12B" leaves "12".
    QString resto = nombre.startsWith(QLatin1Char('F')) ? nombre.mid(1) : nombre.mid(3);
    if (!resto.isEmpty() && resto.back() >= QLatin1Char('A') && resto.back() <= QLatin1Char('Z')) resto.chop(1);
    return ValorEntero(resto);
}

// ---------------------------------------------------------------------------
// Building the menu

void TAplicacion::ConstruirMenuAcceso(const QString& Nombre, const QString& NombreDock) {
    MensajeProceso = QStringLiteral("Construyendo Menú de la Aplicacion");
    // Installed only when nobody has supplied one, so a service set earlier by the host is kept.
    if (!Servicios.OpcionMenuHabilitada)
        Servicios.OpcionMenuHabilitada = [this](int opcion) { return OpcionMenuHabilitada(opcion); };
    if (!Nombre.isEmpty() && NumeroNudos != 0) {
        if (!MenuIzquierdoZERN) throw db::ErrorBD(QStringLiteral("No existe el menú izquierdo de la aplicación"));
        auto* pagina = new QWidget(MenuIzquierdoZERN);
        pagina->setObjectName(QStringLiteral("PROGRAMA") + Nombre);
        MenuIzquierdoZERN->addTab(pagina, NombreDock);
        return;
    }
    if (Nombre.isEmpty() && NumeroNudos != 0) {
        QWidget* principal = FormularioPrincipal(*this);
        auto* paginas = principal ? principal->findChild<QTabWidget*>(QStringLiteral("MenuIzquierdoZERN")) : nullptr;
        if (!paginas) throw db::ErrorBD(QStringLiteral("No existe el menú izquierdo de la aplicación"));
        MenuIzquierdoZERN = paginas;
        // Without this a second build would leave two handlers on the signal, and each change of
        // page would be announced twice.
        QObject::disconnect(paginas, &QTabWidget::currentChanged, this, nullptr);
        connect(paginas, &QTabWidget::currentChanged, this, [this](int) {
            if (Servicios.MenuIzquierdoZERNChange) Servicios.MenuIzquierdoZERNChange();
        });
        paginas->setVisible(true);
        {
            // Removing and adding pages changes the current index; the blocker keeps those changes
            // from reaching MenuIzquierdoZERNChange until the tabs are rebuilt.
            const QSignalBlocker bloqueo(paginas);
            if (paginas->count() > 0) paginas->setCurrentIndex(0);
            // Goes from the last page to the first because each removal shifts the later indexes.
            // removeTab does not delete the page, hence the explicit delete.
            for (int i = paginas->count() - 1; i >= 0; --i) {
                QWidget* w = paginas->widget(i);
                paginas->removeTab(i);
                delete w;
            }
            QString version;
            LeerVersionAplicacion(DiscoPrograma, RutaRaiz, Aplicacion, version);
            auto* pagina = new QWidget(paginas);
            pagina->setObjectName(QStringLiteral("PROGRAMA") + Aplicacion);
            paginas->addTab(pagina, ExtraerElemento(version, QStringLiteral(","), 0));
        }
    }
    CargarMenuAplicacion(Nombre);
}

// Empties the bar and fills it again, for the application itself or for the program named. The
// catalogue is always taken from the folder of Aplicacion; only the file name follows Nombre.
// Throws when there is no bar or no catalogue.
void TAplicacion::CargarMenuAplicacion(const QString& Nombre) {
    if (!MenuAcceso) throw db::ErrorBD(QStringLiteral("No existe el menú principal de la aplicación"));
    const QString codigo = Nombre.isEmpty() ? Aplicacion : Nombre;
    const QString catalogo = RutaConfig(*this, Aplicacion, codigo + NumeroIdioma(Idioma) + QStringLiteral("_R.VKT"));

    // actions() returns a copy of the list, so items can be removed and freed while it is walked.
    for (QAction* a : MenuAcceso->actions()) {
        MenuAcceso->removeAction(a);
        LiberarItem(a);
    }
    // The counters are positions in the bar, so they must go back to 0 together with it; an old
    // value would make later entries look for a parent that is no longer there.
    Nivel1 = 0;
    int nivel2 = 0, nivel3 = 0;
    // Leaves the bar empty when the main program is not to be entered; only a named program gets
    // its menu in that case.
    if (Nombre.isEmpty() && !EntrarenPrincipal) return;

    // MenuSaaS is filled from index 1, with MenusSaaS as its count. The second bound stops the
    // loop at the end of the array if the count is larger.
    auto prohibidaSaaS = [&](int opcion) {
        for (int i = 1; i <= MenusSaaS && i < int(MenuSaaS.size()); ++i)
            if (MenuSaaS[size_t(i)] == opcion) return true;
        return false;
    };

    if (VersionRemota && EsHospedada(Aplicacion)) {
        // Hosted applications take their entries from the service and read no catalogue, user
        // restrictions or help list. Without the service the menu stays empty and no error is
        // raised.
        const std::vector<EntradaMenuWeb> entradas = Servicios.MenusWeb ? Servicios.MenusWeb() : std::vector<EntradaMenuWeb>();
        for (const EntradaMenuWeb& e : entradas) {
            if (prohibidaSaaS(e.NumeroPrograma)) continue;
            AnadirOpcionMenu(e.NombreMenu.trimmed(), e.TituloVentana.trimmed(), e.NivelMenu, e.NumeroPrograma,
                             e.NumeroGrafico, false, Nivel1, nivel2, nivel3);
        }
        return;
    }

    // Every restriction of the user counts (not only the first 500 rows).
    std::set<int> restringidas;
    // Restrictions are read only for a numbered user and when the common database exists;
    // otherwise the set stays empty and hides nothing.
    if (NumeroUsuario > 0 && HayVKTComun) {
        // For user 7 and program VKTCON the two conditions are USU=7 and PRO='VKTCON', joined by
        // the separator. Only the option numbers in FIC are kept.
        auto filas = AbrirConsultaFichero(45012, QStringLiteral("FIC"), QStringLiteral("FIC"),
                                          QStringLiteral("USU=") + QString::number(NumeroUsuario) + kSeparador +
                                              QStringLiteral("PRO='") + codigo + QStringLiteral("'"));
        if (filas) {
            for (; !filas->Eof(); filas->Next()) restringidas.insert(filas->Entero(QStringLiteral("FIC")));
            CerrarConsulta(filas);
        }
    }

    std::set<int> ayuda;
    QStringList lineas;
    // Drops the six characters of "_R.VKT" to reach the help list beside the catalogue:
    // VKTCON1_R.VKT gives VKTCON1_A.VKT. That list is optional; without it no option is marked as
    // having help.
    if (LeerLineasCatalogo(os::RutaReal(catalogo.left(catalogo.size() - 6) + QStringLiteral("_A.VKT")), lineas))
        for (const QString& l : lineas) ayuda.insert(ValorEntero(l.trimmed()));

    lineas.clear();
    const QString ruta = os::RutaReal(catalogo);
    if (!LeerLineasCatalogo(ruta, lineas))
        throw db::ErrorBD(QStringLiteral("No se encuentra el fichero de menús %1").arg(ruta));
    for (const QString& linea : lineas) {
        // Elements used from a catalogue line: 1 is the level, 3 the option number, 4 the window
        // title, 9 the caption and 11 the graphic number.
        const int numero = ElementoEntero(linea, 3);
        // A remote version filters by the SaaS list alone, a local one by the user's restrictions
        // alone; the two are never combined.
        if (VersionRemota ? prohibidaSaaS(numero) : restringidas.count(numero) > 0) continue;
        AnadirOpcionMenu(Elemento(linea, 9), Elemento(linea, 4), ElementoEntero(linea, 1), numero,
                         ElementoEntero(linea, 11), ayuda.count(numero) > 0, Nivel1, nivel2, nivel3);
    }
}

// Adds one entry under the last one added at the level above. Level 1 is a top entry and 2 to 4 go
// deeper; 10 and 11 sit where 2 and 3 do but are utility commands, handled by ClickenVentanas.
// Nivel1 to Nivel3 are 1-based positions that the caller keeps between calls. For levels 1, 2, 3
// in a row, the third call finds Nivel1 = 1 and Nivel2 = 1 and hangs the item from the first child
// of the first top entry.
QAction* TAplicacion::AnadirOpcionMenu(const QString& Titulo, const QString& Ventana, int Nivel, int Numero,
                                       int Grafico, bool Ayuda, int& Nivel1, int& Nivel2, int& Nivel3) {
    if (!MenuAcceso) throw db::ErrorBD(QStringLiteral("No existe el menú principal de la aplicación"));
    ++OpcionesMenu;
    // The seventh entry with graphic 0 is named "xlaMenu00071": 0007 for the count and 1 in place
    // of the missing graphic. Separators count too.
    const QString nombre = QStringLiteral("xlaMenu") + NumeroConCeros(OpcionesMenu, 4) +
                           (Grafico == 0 ? QStringLiteral("1") : QString::number(Grafico));
    auto sinPadre = [&](const QString& donde) {
        return db::ErrorBD(QStringLiteral("La entrada de menú \"%1\" (opción %2) no tiene %3")
                               .arg(Titulo)
                               .arg(Numero)
                               .arg(donde));
    };
    auto prepara = [&](QAction* a) {
        a->setText(Titulo);
        a->setStatusTip(Ventana);
        a->setData(Numero);
        a->setObjectName(nombre);
        a->setProperty("HelpContext", 0);
        // A separator shows no text: the style would draw it as a section
        // title, and two in a row would not collapse into one.
        if (Titulo == QLatin1String("-")) {
            a->setSeparator(true);
            a->setText(QString());
        }
    };

    // A top entry is the menu's own action and gets no click handler. Its children are numbered
    // from the start again, so Nivel2 goes back to 0.
    if (Nivel == 1) {
        auto* m = new QMenu(Titulo, MenuAcceso);
        m->setObjectName(nombre);
        QAction* a = m->menuAction();
        prepara(a);
        MenuAcceso->addAction(a);
        ++Nivel1;
        Nivel2 = 0;
        if (Titulo == QLatin1String("&Procesos")) MenuVentanas = m;
        return a;
    }

    QMenu* padre = nullptr;
    const QList<QAction*> superiores = MenuAcceso->actions();
    // These three turn the counters into items, each starting from the one above. A counter of 0,
    // or one past the existing items, means the entry came before its parent and raises an error
    // naming the caption and the option.
    auto superior = [&]() -> QAction* {
        if (Nivel1 < 1 || Nivel1 > superiores.size()) throw sinPadre(QStringLiteral("entrada superior"));
        return superiores[Nivel1 - 1];
    };
    auto segundo = [&]() -> QAction* {
        const QList<QAction*> h = Hijos(superior());
        if (Nivel2 < 1 || Nivel2 > h.size()) throw sinPadre(QStringLiteral("entrada de segundo nivel"));
        return h[Nivel2 - 1];
    };
    auto tercero = [&]() -> QAction* {
        const QList<QAction*> h = Hijos(segundo());
        if (Nivel3 < 1 || Nivel3 > h.size()) throw sinPadre(QStringLiteral("entrada de tercer nivel"));
        return h[Nivel3 - 1];
    };
    bool formulario = true;
    switch (Nivel) {
    // SubMenu turns a plain item into a group the first time something is added below it, so the
    // catalogue needs no mark for groups.
    case 2: padre = SubMenu(superior()); break;
    case 3: padre = SubMenu(segundo()); break;
    case 4: padre = SubMenu(tercero()); break;
    case 10: padre = SubMenu(superior()); formulario = false; break;
    case 11: padre = SubMenu(segundo()); formulario = false; break;
    default: break;
    }

    if (!padre) {
        // Not placed: the item stays with the application object.
        auto* a = new QAction(this);
        prepara(a);
        return a;
    }
    auto* a = new QAction(padre);
    prepara(a);
    if (Ayuda) a->setProperty("HelpContext", 1);
    padre->addAction(a);
    // Level 2 starts a new group, so the third-level position is cleared. Level 4 moves no counter
    // because nothing can hang below it.
    switch (Nivel) {
    case 2: case 10: ++Nivel2; Nivel3 = 0; break;
    case 3: case 11: ++Nivel3; break;
    default: break;
    }
    // Numbers 1 to 299 are options that open a window; a form item outside that range, such as a
    // separator with 0, gets no handler. Utility items need only a number other than 0. The item
    // is the sender, so the captured pointer cannot outlive it.
    if (formulario && Numero > 0 && Numero < 300)
        connect(a, &QAction::triggered, this, [this, a] { ClickenMenu(a); });
    else if (!formulario && Numero != 0)
        connect(a, &QAction::triggered, this, [this, a] { ClickenVentanas(a); });
    return a;
}

// Appends the utilities entry after those already in the bar, relying on the Nivel1 left by
// CargarMenuAplicacion. Its items depend on the number of databases, the common database, the
// backup setting and the storage engine.
void TAplicacion::ConstruirMenuUtilidades() {
    if (!Servicios.OpcionMenuHabilitada)
        Servicios.OpcionMenuHabilitada = [this](int opcion) { return OpcionMenuHabilitada(opcion); };
    const bool pt = Idioma == 2;
    int nivel2 = 0, nivel3 = 0;
    auto entrada = [&](const QString& es, const QString& pista, const QString& portugues, int opcion) {
        // Entries without a Portuguese text keep the Spanish one. The hint follows the same choice
        // and falls back to the caption when no hint is given.
        const QString titulo = pt && !portugues.isEmpty() ? portugues : es;
        const QString hint = pt && !portugues.isEmpty() ? portugues : (pista.isEmpty() ? es : pista);
        AnadirOpcionMenu(titulo, hint, 10, opcion, opcion == 0 ? 0 : 1, false, Nivel1, nivel2, nivel3);
    };
    auto separador = [&] { entrada(QStringLiteral("-"), QString(), QString(), 0); };

    const QString procesos = pt ? QStringLiteral("Procedimentos") : QStringLiteral("Procesos");
    AnadirOpcionMenu(procesos, procesos, 1, 2000, 0, false, Nivel1, nivel2, nivel3);
    entrada(QStringLiteral("Cerrar ventanas"), QString(), QStringLiteral("Fechar janelas"), 1001);
    separador();
    if (NumeroBD > 1) {
        entrada(QStringLiteral("Cambiar B.D."), QString(), QStringLiteral("Mudar B.D."), 1007);
        separador();
    }
    entrada(QStringLiteral("Generador de informes"), QString(), QStringLiteral("Productor de informaçóes"), 1008);
    entrada(QStringLiteral("&Información B.D."), QStringLiteral("Información sobre la Base de Datos"),
            QStringLiteral("Informaçao B.D."), 1020);
    if (HayVKTComun) entrada(QStringLiteral("Fichero común de N.I.F."), QString(), QString(), 1019);
    if (NumeroProgramas > 1 && HayVKTComun)
        entrada(QStringLiteral("Fichero común de Empresas"), QString(), QString(), 1036);
    separador();
    if (!NoHacerCopias) {
        entrada(QStringLiteral("Realizar copia de seguridad"), QString(), QString(), 1024);
        // The storage kinds differ here: a SQL Server database is not restored here.
        if (MotorDatos() != MfSQLServer)
            entrada(QStringLiteral("Restaurar copia de seguridad"), QString(), QString(), 1025);
        separador();
    }
    // Next to another separator when backups are offered; QMenu shows such a pair as one by
    // default.
    separador();
    entrada(QStringLiteral("Configurar puesto de trabajo"), QString(), QString(), 1021);
    separador();
    entrada(QStringLiteral("Acerca &de ..."), QStringLiteral("Acerca de ..."), QStringLiteral("Sobre ..."), 1006);
}

// ---------------------------------------------------------------------------
// Click handlers

void TAplicacion::ClickenMenu(QObject* Sender) {
    auto* item = qobject_cast<QAction*>(Sender);
    const int tag = EtiquetaOpcion(Sender);
    if (item) {
        item->setCheckable(true);
        item->setChecked(true);
    }
    if (QMdiArea* area = AreaVentanas(*this)) {
        for (QMdiSubWindow* v : area->subWindowList()) {
            // The number may be on the inner widget or on the frame around it, so the frame is
            // asked when the widget gives 0. Windows with no number are skipped, or they would
            // match an option numbered 0.
            int numero = NumeroVentana(v->widget());
            if (numero == 0) numero = NumeroVentana(v);
            if (numero == 0) continue;
            // In this application window 105 is never reused: its option goes on to OnCrear even
            // when one is open.
            if (Aplicacion == QLatin1String("VKTG30") && numero == 105) continue;
            if (numero == tag) {
                if (OnEntrar) OnEntrar(static_cast<unsigned char>(tag & 0xFF));
                v->show();
                area->setActiveSubWindow(v);
                v->raise();
                return;
            }
        }
    }
    if (OnCrear) OnCrear(tag, item ? PistaOpcion(item) : QString(), item ? AyudaOpcion(item) : 0);
}

// Acts as if the user had clicked the option. Groups and top entries are left out since they only
// open a submenu, and an unknown number does nothing.
void TAplicacion::EntrarenOpcion(int Numero) {
    QAction* a = Buscar(
        MenuAcceso, [&](QAction* x) { return !x->menu() && EtiquetaOpcion(x) == Numero; }, false);
    if (a) ClickenMenu(a);
}

void TAplicacion::ClickenVentanas(QObject* Sender) {
    const int opcion = EtiquetaOpcion(Sender);
    // The program number of the help pages: 11 for VKTCUE, 7 for VKTSOD.
    auto programa = [&] {
        if (AplicacionReal == QLatin1String("VKTCUE")) return 11;
        if (AplicacionReal == QLatin1String("VKTSOD")) return 7;
        return NumeroAplicacion;
    };
    switch (opcion) {
    case 1001:
    case 1040: CerrarVentanas(*this); break;
    case 1004: ui::TerminarAplicacion(); break;
    case 1006:
        if (Velmora) Formulario(*this, QStringLiteral("TFormularioAcercadeVelmora"));
        else if (Zern || ProgramaWeb == 6 || ProgramaWeb == 7 || ProgramaWeb == 8 || ProgramaWeb == 10 ||
                 ProgramaWeb == 12 || ProgramaWeb == 15)
            Formulario(*this, QStringLiteral("TFormularioAcercadeZern"));
        else Formulario(*this, QStringLiteral("TFormularioAcercade"));
        break;
    case 1007: {
        // The order matters: the operation is recorded first, then the windows are closed and the
        // old menu dropped before the database form is shown. OnAbrir receives the form's answer,
        // which is empty without the form service.
        RegistrarOperacion(3, QString(), QString());
        if (QMdiArea* area = AreaVentanas(*this)) {
            QList<QPointer<QMdiSubWindow>> ventanas;
            for (QMdiSubWindow* v : area->subWindowList()) ventanas << v;
            for (const auto& v : ventanas)
                if (v) v->close();
        }
        // The click may come from an item of this very menu: freed once
        // control returns to the event loop.
        if (MenuAcceso) MenuAcceso->deleteLater();
        // Cleared at once though the object lives a little longer, so searches made meanwhile find
        // no menu instead of one about to be deleted.
        MenuAcceso = nullptr;
        if (MenuoRibbon)
            if (QWidget* f = FormularioPrincipal(*this))
                if (auto* ribbon = f->findChild<QWidget*>(QStringLiteral("Ribbon"))) ribbon->hide();
        const QString bd = Formulario(*this, QStringLiteral("TFormularioBD"));
        if (OnAbrir) OnAbrir(bd);
        break;
    }
    case 1008: Formulario(*this, QStringLiteral("TFormularioInformes")); break;
    case 1019: Formulario(*this, QStringLiteral("TFormularioNIF")); break;
    case 1020: Formulario(*this, QStringLiteral("TFormularioInformacion")); break;
    case 1021: Formulario(*this, QStringLiteral("TFormularioPuesto")); break;
    case 1022: {
        const bool vkt = LeerValorConfiguracionAplicacion(Aplicacion, QStringLiteral("VKT")) == QLatin1String("*");
        AbrirWeb(*this, vkt ? WebFabricante1 : WebFabricante2);
        break;
    }
    case 1024:
        // Both the backup and the restore close the open windows before their form appears.
        CerrarVentanas(*this);
        Formulario(*this, QStringLiteral("TFormularioCopias"));
        break;
    case 1025:
        CerrarVentanas(*this);
        Formulario(*this, QStringLiteral("TFormularioRestaurar"));
        break;
    case 1029: {
        // For VKTCON the manual is SAASCON.PDF in the application's folder: the code after its
        // three-letter prefix completes the name.
        const QString manual = os::RutaReal(DiscoPrograma + RutaRaiz + QStringLiteral("\\") + Aplicacion +
                                            QStringLiteral("\\SAAS") + Aplicacion.mid(3) + QStringLiteral(".PDF"));
        if (QFileInfo::exists(manual)) {
            if (Servicios.VisualizarPDF) Servicios.VisualizarPDF(manual);
        } else {
            ui::Avisos().Aviso(QStringLiteral("Solicítenos el manual de usuario mediante un e-mail"),
                               CorreoSoporte.isEmpty() ? QString() : QStringLiteral("a la cuenta ") + CorreoSoporte);
        }
        break;
    }
    case 1031: {
        const int k = programa();
        // The addresses are indexed by program number, so numbers outside 1 to 20 open nothing.
        if (k >= 1 && k <= 20) AbrirWeb(*this, VideosCortos[size_t(k)]);
        break;
    }
    case 1033:
        if (!WebNovedadesVersion.isEmpty()) AbrirWeb(*this, WebNovedadesVersion + QString::number(programa()));
        break;
    case 1036: Formulario(*this, QStringLiteral("TFormularioEmpresa")); break;
    default: break;
    }
}

// ---------------------------------------------------------------------------
// Option operations

namespace {

// Unlike EntrarenOpcion this also finds top entries and groups, so the operations below can act on
// a whole menu.
QAction* ItemDeOpcion(QMenuBar* menu, int numero) {
    return Buscar(menu, [&](QAction* x) { return EtiquetaOpcion(x) == numero; }, true);
}

// The items whose menus lead to Objetivo, the innermost first.
bool CaminoA(QAction* Desde, QAction* Objetivo, std::vector<QAction*>& Camino) {
    // Each group is added on the way back from the recursion, which puts the direct parent first.
    // Objetivo itself is not in the path, and an unsuccessful search leaves Camino as it was.
    for (QAction* h : Hijos(Desde)) {
        if (h == Objetivo || CaminoA(h, Objetivo, Camino)) {
            Camino.push_back(Desde);
            return true;
        }
    }
    return false;
}

// Whether a menu holds no option that can be seen: only separators, hidden
// items and menus like that.
bool SinOpciones(const QMenu* m) {
    for (QAction* x : m->actions()) {
        if (x->isSeparator() || !x->isVisible()) continue;
        if (!x->menu() || !SinOpciones(x->menu())) return false;
    }
    return true;
}

// Reserves the next slot of a ribbon table. The counter is raised first and then used as index, so
// slots run from 1 to maximo: with maximo 3 and contador 2 slot 3 is given, and the next call
// returns false.
bool Anotar(int& contador, int maximo) {
    if (contador >= maximo) return false;
    ++contador;
    return true;
}

}  // namespace

void TAplicacion::QuitarOpcionMenu(int Numero) {
    auto& r = OpcionesRibbon;
    // A full table loses only the note for the ribbon; the menu item is still removed.
    if (MenuoRibbon && Anotar(r.NumOpcEliminadas, r.Maximo)) r.OpcionesEliminadas[size_t(r.NumOpcEliminadas)] = Numero;
    // Deleting the item takes it out of its menu; a group or tab left with
    // no option is not shown either.
    QAction* a = ItemDeOpcion(MenuAcceso, Numero);
    // Also covers a null menu bar, so the loop below can use MenuAcceso.
    if (!a) return;
    std::vector<QAction*> camino;
    // The parents must be collected before the item is freed, since they are found by searching
    // for it.
    for (QAction* superior : MenuAcceso->actions())
        if (superior == a || CaminoA(superior, a, camino)) break;
    std::vector<QPointer<QAction>> superiores(camino.begin(), camino.end());
    LiberarItem(a);
    // Climbs from the direct parent and stops at the first group that still shows something.
    // Removing the only option of the only group of a top entry frees all three.
    for (const QPointer<QAction>& s : superiores) {
        if (!s || !s->menu() || !SinOpciones(s->menu())) break;
        LiberarItem(s);
    }
}

// Notes the option in the same ribbon list as a removal, but the item stays in its menu, only
// invisible, and its groups are left alone.
void TAplicacion::OcultarOpcionMenu(int Numero) {
    auto& r = OpcionesRibbon;
    if (MenuoRibbon && Anotar(r.NumOpcEliminadas, r.Maximo)) r.OpcionesEliminadas[size_t(r.NumOpcEliminadas)] = Numero;
    if (QAction* a = ItemDeOpcion(MenuAcceso, Numero)) a->setVisible(false);
}

// The text goes only to the ribbon table; the menu item is greyed without changing its caption.
void TAplicacion::DesabilitarOpcionMenu(int Numero, const QString& Texto) {
    auto& r = OpcionesRibbon;
    if (MenuoRibbon && Anotar(r.NumOpcDesabilitadas, r.Maximo)) {
        r.OpcionesDesabilitadas[size_t(r.NumOpcDesabilitadas)] = Numero;
        r.TextoDesabilitadas[size_t(r.NumOpcDesabilitadas)] = Texto;
    }
    if (QAction* a = ItemDeOpcion(MenuAcceso, Numero)) a->setEnabled(false);
}

void TAplicacion::HabilitarOpcionMenu(int Numero) {
    if (QAction* a = ItemDeOpcion(MenuAcceso, Numero)) a->setEnabled(true);
}

void TAplicacion::CambiarOpcionMenu(int Numero, const QString& Texto) {
    auto& r = OpcionesRibbon;
    if (MenuoRibbon && Anotar(r.NumOpcCambiadas, r.Maximo)) {
        r.OpcionesCambiadas[size_t(r.NumOpcCambiadas)] = Numero;
        r.TextoCambiadas[size_t(r.NumOpcCambiadas)] = Texto;
    }
    if (QAction* a = ItemDeOpcion(MenuAcceso, Numero)) {
        // The status tip is what ClickenMenu passes to OnCrear, so the title given to a new window
        // changes along with the caption.
        a->setStatusTip(Texto);
        a->setText(Texto);
        if (a->menu()) a->menu()->setTitle(Texto);
    }
}

void TAplicacion::PersonalizarOpcionMenu(int Numero) {
    if (QAction* a = ItemDeOpcion(MenuAcceso, Numero)) {
        // The menu's painter draws it in grey (RGB 128, 128, 128), 31 pixels
        // right of and 3 below the item's corner, without background.
        a->setProperty("Personalizada", true);
    }
}

// The default answer of the service of the same name. Top entries do not count, and an option that
// is absent, or a missing menu bar, gives false.
bool TAplicacion::OpcionMenuHabilitada(int Numero) const {
    return Buscar(MenuAcceso, [&](QAction* x) { return x->isEnabled() && EtiquetaOpcion(x) == Numero; }, false) !=
           nullptr;
}

// ---------------------------------------------------------------------------
// Option lists of the combo fields

void TAplicacion::OpcionesdeCombos() {
    MensajeProceso = QStringLiteral("Cargando tabla de Opciones");
    bool fuera = false;
    auto guardar = [&](int fila, int posicion, const QString& texto) {
        // Rows are 1 to MaxOpciones. A row outside is left out and remembered, and the remaining
        // lists still load.
        if (fila < 1 || fila > MaxOpciones) {
            fuera = true;
            return;
        }
        Opciones[size_t(fila)][size_t(posicion)] = texto;
    };
    if (VersionRemota && EsHospedada(Aplicacion)) {
        const std::vector<ListaOpcionesWeb> listas = Servicios.OpcionesWeb ? Servicios.OpcionesWeb() : std::vector<ListaOpcionesWeb>();
        for (const ListaOpcionesWeb& l : listas)
            for (int p = 1; p <= MaxOpcionesDetalle; ++p) guardar(l.Codigo, p, l.OPC[size_t(p)].trimmed());
    } else {
        QStringList lineas;
        QString ruta = os::RutaReal(RutaConfig(*this, Aplicacion, Aplicacion + NumeroIdioma(Idioma) + QStringLiteral("_O.VKT")));
        bool hay = LeerLineasCatalogo(ruta, lineas);
        // These two applications can fall back on the VKTCON list in the folder of their real
        // code, read without a language suffix. The error below names the last path tried.
        if (!hay && (AplicacionReal == QLatin1String("VKTCUE") || AplicacionReal == QLatin1String("VKTSOD"))) {
            ruta = os::RutaReal(RutaConfig(*this, AplicacionReal, QStringLiteral("VKTCON_O.VKT")));
            hay = LeerLineasCatalogo(ruta, lineas);
        }
        if (!hay) throw db::ErrorBD(QStringLiteral("No se encuentra el fichero de opciones %1").arg(ruta));
        for (const QString& linea : lineas) {
            const int fila = ElementoEntero(linea, 0);
            // Element 0 is the row and element 1 is not used, so option 1 comes from element 2,
            // option 2 from element 3 and so on.
            for (int p = 1; p <= MaxOpcionesDetalle; ++p) guardar(fila, p, Elemento(linea, p + 1));
        }
    }
    // Any list beyond the table is reported, not only the last one.
    if (fuera)
        ui::Avisos().Aviso(QStringLiteral("La aplicación tiene más de ") + QString::number(MaxOpciones) +
                               QStringLiteral(" opciones"),
                           QString());
}

}  // namespace vkt
