// The record bar's buttons, rights, function keys, output bar and help
// button.
#include <QFile>
#include <QApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>

#include "controls/CodigosTecla.h"
#include "platform/ui/Iconos.h"
#include "controls/EntradaConsulta.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "data/Textos.h"
#include "data/ValoresCampo.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/CampoSiguiente.h"
#include "platform/ui/FormularioDe.h"
#include "recordbar/AyudaBarra.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraSalida.h"
#include "recordbar/Derechos.h"

namespace vkt {

namespace {

// The button line of button n: icon before the first "*", hint after it; a
// line without "*" is all hint.
void PartesBoton(const QString& linea, QString& icono, QString& texto) {
    const int p = linea.indexOf('*');
    icono = p < 0 ? QString() : linea.left(p);
    texto = p < 0 ? linea : linea.mid(p + 1);
}

bool EnConjunto(int k, bool consulta) {
    if (consulta)
        return k == 13 || k == 27 || k == 32 || (k >= 33 && k <= 40) || k == 45 || (k >= 48 && k <= 57) ||
               (k >= 65 && k <= 90) || (k >= 96 && k <= 105) || k == 110 || k == 114 || k == 123 || k == 190 ||
               k == 192;
    return k == 13 || k == 16 || k == 17 || k == 27 || (k >= 33 && k <= 40) || k == 45 || k == 46 ||
           (k >= 112 && k <= 123);
}

bool MarcaModificacion(int k) {
    return k == 8 || k == 32 || k == 46 || (k >= 48 && k <= 111) || (k >= 124 && k <= 255);
}

template <class C>
C* ControlEnFoco(QWidget* foco) {
    for (QWidget* w = foco; w; w = w->parentWidget())
        if (C* c = dynamic_cast<C*>(w)) return c;
    return nullptr;
}

// Enter moves on like Tab: the next control of the form that takes the
// focus. On the form's only field Enter still confirms what was typed: the
// field is left (its exit runs) and the cursor stays in it.
void SiguienteControl(QWidget* formulario) {
    QWidget* inicio = QApplication::focusWidget();
    if (!ui::EnFormulario(inicio, formulario)) inicio = formulario;
    QWidget* w = ui::SiguienteCampoFormulario(inicio);
    if (w && w != inicio) w->setFocus(Qt::TabFocusReason);
    else if (inicio != formulario) ui::ConfirmarControl(inicio);
}

}  // namespace

// ---- buttons ----------------------------------------------------------------------

QString TBarra::RecursoIcono(const QString& Icono) {
    if (Icono.startsWith(QLatin1String("BAR"))) return Icono;
    static const QHash<QString, int> tabla{
        {"Diskette", 15}, {"Borrado", 2},    {"Nuevo", 3},       {"Listado", 4},    {"Pantalla", 5},
        {"Anterior", 9},  {"Siguiente", 10}, {"Proceso", 8},     {"Abajo", 11},     {"Consulta", 32},
        {"Arriba", 13},   {"Ayuda", 36},     {"Lupa", 12},       {"Stop", 16},      {"Word", 14},
        {"Excel", 17},    {"Mail", 29},      {"Etiquetas", 31},  {"Winzip", 26},    {"Programas", 25},
        {"Accesos", 27},  {"Derechos", 28},  {"@2", 34},         {"Tools", 37},     {"Aeat", 21},
        {"Explorer", 23}, {"Documento", 30}, {"INEM", 22},       {"Adobe", 6},      {"XML", 7},
        {"Pagina1", 18},  {"Pagina2", 19},   {"Pagina12", 20},   {"SistemaRED", 33}, {"SPEE", 35},
        // the names the document forms give their print, search and load keys
        {"Impresora", 4}, {"Buscar", 12},    {"Cargar", 30},
        // the delivery notes' invoice, ticket and collection keys
        {"Factura", 30},  {"Ticket", 59},    {"Cobro", 44}};
    const auto it = tabla.find(Icono);
    if (it != tabla.end()) return QStringLiteral("BAR") + QString::number(*it);
    // A picture of its own under the name in capitals ("Insertar").
    const QString propio = Icono.toUpper();
    return QFile::exists(QStringLiteral(":/imagenes/") + propio + QStringLiteral(".png")) ? propio : QString();
}

void TBarra::SacarGraficoIcono(int Numero, const QString& Icono) {
    if (Numero == 100) {
        PonerGlifo(IconoAyuda, QStringLiteral("BAR36"));
        return;
    }
    if (Numero < 1 || Numero > MaxBotones) return;
    const QString recurso = RecursoIcono(Icono);
    if (!recurso.isEmpty()) PonerGlifo(Iconos[size_t(Numero)], recurso);
}

QIcon TBarra::GlifoBarra(const QString& Recurso) {
    // Each picture is read once; every bar of every form shares it.
    static QHash<QString, QIcon> cargados;
    const auto it = cargados.constFind(Recurso);
    if (it != cargados.constEnd()) return *it;
    const QPixmap dibujo = ui::Dibujo(Recurso, 24);
    const QIcon icono = dibujo.isNull() ? QIcon() : QIcon(dibujo);
    cargados.insert(Recurso, icono);
    return icono;
}

void TBarra::PonerGlifo(QToolButton* Boton, const QString& Recurso) {
    Boton->setProperty("Glifo", Recurso);
    Boton->setIconSize(QSize(24, 24));
    Boton->setIcon(GlifoBarra(Recurso));
}

void TBarra::ColocarBotonAyuda() {
    IconoAyuda->setEnabled(true);
    IconoAyuda->setCursor(Qt::PointingHandCursor);
    IconoAyuda->move(width() - 40, IconoAyuda->y());
    IconoAyuda->setToolTip(QStringLiteral("Visualizar la Ayuda de la Pantalla"));
    SacarGraficoIcono(100, QString());
}

void TBarra::ConstruirBarradeBotones() {
    // The user's rights on the bar's file; a rights file that cannot be read
    // denies both (the save and the delete check them again when they run).
    TAplicacion* app = Aplicacion ? Aplicacion : ObtenerAplicacion();
    DerechosFichero derechos;
    if (app)
        for (const int f : FicherosDerechos ? FicherosDerechos() : std::vector<int>{Fichero}) {
            if (f == 0) continue;
            const DerechosFichero d = LeerDerechosFichero(*app, f);
            derechos.Grabar = derechos.Grabar && d.Grabar;
            derechos.Borrar = derechos.Borrar && d.Borrar;
        }
    const auto numero = [this](int linea) { return ValorEntero(ExtraerElemento(Botones.value(linea), "*", 0)); };
    BotonGrabar = numero(0);
    BotonBorrar = numero(1);
    BotonImprimir = numero(2);
    BotonNuevo = numero(3);
    for (int n = 1; n <= MaxBotones; ++n) {
        QString icono, texto;
        PartesBoton(Botones.value(19 + n), icono, texto);
        if (app && app->OpenOffice && (icono == "BAR17" || icono == "Excel")) {
            icono = "BAR44";
            texto = QStringLiteral("Generación de fichero OpenOffice");
        }
        QToolButton* b = Iconos[size_t(n)];
        b->setProperty("Icono", icono);
        b->resize(35, (!EsMaestro() && property("Vertical").toBool()) ? 35 : 30);
        if (icono.isEmpty() || (n == BotonGrabar && !derechos.Grabar) || (n == BotonBorrar && !derechos.Borrar)) {
            DesactivarIcono(n);
            b->setProperty("Glifo", QVariant());
            continue;
        }
        b->setEnabled(true);
        b->setCursor(Qt::PointingHandCursor);
        CambiarTextoFuncion(n, texto);
        SacarGraficoIcono(n, icono);
    }
    if (!derechos.Grabar) BotonGrabar = 0;
    if (!derechos.Borrar) BotonBorrar = 0;
}

void TBarra::ActivarIcono(int Numero) {
    if (Numero < 1 || Numero > MaxBotones) return;
    QString icono, texto;
    PartesBoton(Botones.value(19 + Numero), icono, texto);
    QToolButton* b = Iconos[size_t(Numero)];
    b->setEnabled(true);
    b->setCursor(Qt::PointingHandCursor);
    CambiarTextoFuncion(Numero, texto);
    SacarGraficoIcono(Numero, icono);
}

void TBarra::DesactivarIcono(int Numero) {
    if (Numero < 1 || Numero > MaxBotones) return;
    QToolButton* b = Iconos[size_t(Numero)];
    b->setEnabled(false);
    b->setCursor(Qt::ArrowCursor);
    b->setToolTip(QString());
    b->setProperty("Glifo", QVariant());
    b->setIcon(QIcon());
}

void TBarra::CambiarTextoFuncion(int Numero, const QString& Texto) {
    if (Numero < 1 || Numero > MaxBotones) return;
    QString hint = Texto;
    if (EsMaestro() && Numero <= 12) hint += QStringLiteral(" (F") + QString::number(Numero) + ")";
    Iconos[size_t(Numero)]->setToolTip(hint);
}

void TBarra::ActivarBoton(int numero, bool activo) {
    if (numero < 1 || numero > MaxBotones) return;
    Iconos[size_t(numero)]->setEnabled(activo);
    Iconos[size_t(numero)]->setCursor(activo ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TBarra::CerrarFlotantes() {
    if (BarraListadosAbierta || BarraListar) CerrarBarraListados();
}

void TBarra::NuevoConPregunta() {
    if (HayModificacion &&
        !ui::Avisos().Confirmar(QStringLiteral("El registro se ha modificado pero no se ha realizado la grabación"),
                                QStringLiteral("Confirme si desea inicializar la pantalla"), false))
        return;
    NuevoMaestro(true);
}

void TBarra::ClickenIcono(int Numero) {
    CerrarFlotantes();
    const auto activo = [this](int b) { return b >= 1 && b <= MaxBotones && Iconos[size_t(b)]->isEnabled(); };
    int n = Numero;
    if (n != 0 && n == BotonGrabar && activo(n)) {
        // A detail bar saves the whole record through its master.
        if (EsMaestro())
            Grabacion();
        else if (BarraRelacionada[1])
            BarraRelacionada[1]->Grabacion();
    }
    if (n != 0 && n == BotonBorrar && activo(n)) {
        if (EsMaestro())
            BorradoMaestro(true);
        else if (tipoBarra >= Detalle1)
            BorradoDetalle();
    }
    if (n == 100) GenerarAyuda(ui::FormularioDe(this)->objectName());
    if (n != 0 && n == BotonImprimir) {
        bool siListar = true;
        if (OnComprobarListado) OnComprobarListado(this, siListar);
        if (!siListar) return;
        CrearBarraListados();
    }
    if (n != 0 && n == BotonNuevo) {
        if (EsMaestro())
            NuevoConPregunta();
        else
            NuevoDetalle(true);
    }
    if (OnFuncion) OnFuncion(this, static_cast<unsigned char>(n));
    // The storage kinds differ here: the work store's grid query is opened again
    // after a function.
    if (EsParadox == MfSqlIte && QueryComun && !QueryComun->Active()) QueryComun->Open();
}

// ---- the output bar ---------------------------------------------------------------

void TBarra::CrearBarraListados() {
    CerrarBarraListados();
    // The output bar floats over the bar's own form, under the print button.
    QWidget* formulario = ui::FormularioDe(this);
    BarraListar = new TBarraListados(formulario);
    BarraListar->BarraVertical = !EsMaestro();
    BarraListar->ActivarListados = BotonImprimir;
    BarraListar->Pantalla = !NoPantalla;
    BarraListar->Impresora = !NoImpresora;
    BarraListar->PDF = !NoPDF;
    BarraListar->Excel = !NoExcel;
    BarraListar->EMail = !NoEMail;
    BarraListar->OnClickOpcion = [this](QObject* Sender) { ClickenListado(Sender, true); };
    if (BotonImprimir >= 1 && BotonImprimir <= MaxBotones) {
        const QPoint p = Iconos[size_t(BotonImprimir)]->mapTo(formulario, QPoint(0, 0));
        BarraListar->BarraLeft = p.x();
        BarraListar->BarraTop = p.y() + Iconos[size_t(BotonImprimir)]->height();
    }
    BarraListar->ConstruirBarra();
    BarraListadosAbierta = true;
}

void TBarra::ClickenListado(QObject* Sender, bool PorClic) {
    int opcion = BarraListar ? BarraListar->OpcionActiva : 0;
    if (Sender) {
        const int o = TBarraListados::OpcionDe(Sender);
        if (o != 0) opcion = o;
    }
    const int codigo = CodigoSalidaListado(opcion);
    CerrarBarraListados();
    if (codigo != 0 && OnFuncion) OnFuncion(this, static_cast<unsigned char>(codigo));
    // The storage kinds differ here: the work store's grid query is opened again
    // after a click.
    if (PorClic && EsParadox == MfSqlIte && QueryComun && !QueryComun->Active()) QueryComun->Open();
}

void TBarra::CerrarBarraListados() {
    if (BarraListar) {
        BarraListar->hide();
        BarraListar->deleteLater();
        BarraListar = nullptr;
    }
    BarraListadosAbierta = false;
}

int TBarra::AbrirListado() {
    TFormularioListar f;
    f.NoExcel = NoExcel;
    f.Execute(window());
    return f.Tipo;
}

// ---- keys -------------------------------------------------------------------------

int TBarra::CodigoTecla(int k, Qt::KeyboardModifiers m) { return CodigoTeclaWindows(k, m); }

void TBarra::SetOnTeclado(QObject* Sender, int& Key, Qt::KeyboardModifiers Shift) {
    (void)Sender;
    campoAtras = false;
    if (BarraListadosAbierta && BarraListar) {
        switch (TeclaBarraListados(*BarraListar, Key)) {
        case AccionTeclaListados::Elegir:
            ClickenListado(nullptr, false);
            Key = 0;
            return;
        case AccionTeclaListados::Cerrar:
            CerrarBarraListados();
            Key = 0;
            return;
        case AccionTeclaListados::Movido: Key = 0; return;
        case AccionTeclaListados::CerrarYSeguir: CerrarBarraListados(); break;
        }
    }
    if (MarcaModificacion(Key)) HayModificacion = true;
    if (!EnConjunto(Key, BarraConsulta)) return;

    // The control that has the keyboard focus on this form; the control the
    // bar last saw entered when the focus is elsewhere.
    QWidget* formulario = ui::FormularioDe(this);
    QWidget* foco = QApplication::focusWidget();
    if (!ui::EnFormulario(foco, formulario)) foco = ComponenteFoco;
    TMemoria* memoria = ControlEnFoco<TMemoria>(foco);
    // An option list that chooses with the arrow and page keys keeps them:
    // they move its choice, not the record or the notebook's page.
    if (Key >= 33 && Key <= 40)
        if (auto* lista = ControlEnFoco<TEntrada>(foco);
            lista && lista->ElegirSinSalir && lista->ComboBox && foco == lista->ComboBox)
            return;
    TTabla* rejilla = grid.data();
    const bool rejillaConFoco = rejilla && QApplication::focusWidget() == rejilla;
    db::TDataSet* datos = rejilla ? rejilla->DataSet() : nullptr;
    const auto mover = [&](auto paso) {
        if (rejillaConFoco || !datos || !datos->Active()) return;
        paso(*datos);
        rejilla->SeguirDataSet();
    };
    const bool shift = Shift & Qt::ShiftModifier;
    int codigo = 0;
    if (Key == 27) {
        if (DesactivarEscape) {
            codigo = 27;
        } else {
            // Escape closes this form only (its sub-window when the main
            // window frames it), never the program; the form's close
            // handling asks before unsaved changes are lost.
            Key = 0;
            ui::CerrarFormulario(this);
            return;
        }
    } else if (BarraConsulta) {
        switch (Key) {
        case 13:
            if (!memoria && rejilla) rejilla->CellClick(0);
            if (!memoria) Key = 0;
            break;
        case 32: codigo = 32; break;
        case 33: mover([](db::TDataSet& d) { for (int i = 0; i < 10 && !d.Bof(); ++i) d.Prior(); }); break;
        case 34: mover([](db::TDataSet& d) { for (int i = 0; i < 10 && !d.Eof(); ++i) d.Next(); }); break;
        case 35: mover([](db::TDataSet& d) { d.Last(); }); break;
        case 36: mover([](db::TDataSet& d) { d.First(); }); break;
        case 38: mover([](db::TDataSet& d) { d.Prior(); }); break;
        case 40: mover([](db::TDataSet& d) { d.Next(); }); break;
        case 37: codigo = 41; break;
        case 39: codigo = 42; break;
        case 45: codigo = 45; Key = 0; break;
        case 110:
        case 190: codigo = 46; break;
        case 192: codigo = 209; break;
        case 114:  // the next row holding the text last searched
            if (rejilla && rejilla->ColumnaOrdenacion >= 0 &&
                size_t(rejilla->ColumnaOrdenacion) < rejilla->Columns().size())
                BuscarSiguiente(rejilla->Columns()[size_t(rejilla->ColumnaOrdenacion)].FieldName, BusquedaEncontrada,
                                BusquedaParcial);
            break;
        case 123: codigo = 123; break;
        default:
            if (Key >= 96 && Key <= 105) codigo = Key - 48;
            else codigo = Key;  // digits and letters
        }
    } else {
        switch (Key) {
        case 13:
            codigo = 13;
            if (!memoria) {
                SiguienteControl(formulario);
                Key = 0;
            }
            break;
        case 16: campoAtras = true; break;
        case 17: codigo = 17; break;
        case 33: codigo = 31; break;
        case 34: codigo = 34; break;
        case 35: codigo = 35; break;
        case 36: codigo = 33; break;
        case 37: codigo = 41; break;
        case 38: codigo = 43; break;
        case 39: codigo = 42; break;
        case 40: codigo = 44; break;
        case 45: codigo = 45; Key = 0; break;
        case 46: break;
        case 123:
            if (auto* consulta = ControlEnFoco<TEntradaConsulta>(foco)) {
                consulta->ClickenBoton();
                Key = 0;  // taken: the lookup window has been and gone
            } else if (memoria) {
                memoria->PropiedadesTexto();
                Key = 0;
            } else {
                codigo = 12;
            }
            break;
        default: {  // F1 to F11
            const int n = Key - 111;
            if (shift)
                codigo = 100 + n;  // no button stands for a shifted key: passed as it is
            else if (Iconos[size_t(n)]->isEnabled())
                codigo = n;
        }
        }
        if (codigo == 31 || codigo == 34) {
            QTabWidget* cuad = EsMaestro() ? cuaderno : (BarraRelacionada[1] ? BarraRelacionada[1]->cuaderno : nullptr);
            if (cuad) {
                const int i = cuad->currentIndex();
                // The notebook's page signal runs the owner bar's page change.
                if (codigo == 31 && i > 0) cuad->setCurrentIndex(i - 1);
                if (codigo == 34 && i < cuad->count() - 1) cuad->setCurrentIndex(i + 1);
            }
        }
    }
    if (codigo == 0 || codigo == 13) return;

    const auto activo = [this](int b) { return b >= 1 && b <= MaxBotones && Iconos[size_t(b)]->isEnabled(); };
    if (!EsMaestro()) {
        TBarra* maestra = BarraRelacionada[1];
        if (maestra && ((codigo == FuncionGrabar && maestra->BotonGrabar != 0) ||
                        (codigo == FuncionBorrar && maestra->BotonBorrar != 0))) {
            int k = Key;
            maestra->SetOnTeclado(this, k, Qt::NoModifier);
        }
    } else if (codigo == FuncionGrabar && BotonGrabar != 0 && activo(BotonGrabar)) {
        Grabacion();
    } else if (codigo == FuncionBorrar && BotonBorrar != 0 && activo(BotonBorrar)) {
        BorradoMaestro(true);
    } else if (codigo == FuncionNuevo && BotonNuevo != 0 && activo(BotonNuevo)) {
        NuevoConPregunta();
    } else if (codigo == BotonImprimir && activo(BotonImprimir)) {
        bool siListar = true;
        if (OnComprobarListado) OnComprobarListado(this, siListar);
        if (siListar)
            CrearBarraListados();
        else
            codigo = 0;
    }
    if (codigo != 0 && OnFuncion) OnFuncion(this, static_cast<unsigned char>(codigo));
}

namespace {
// The key press a bar has acted on, while it travels up the parents: a save
// that asked a question leaves no control with the focus, and the form the
// key reaches on its way up must not take it for a new one. Forgotten when
// that key is released.
struct TeclaAtendida {
    const QEvent* Evento = nullptr;
    int Key = 0;
} teclaAtendida;
}  // namespace

bool TBarra::eventFilter(QObject* o, QEvent* e) {
    if (e->type() == QEvent::KeyRelease && teclaAtendida.Evento &&
        static_cast<QKeyEvent*>(e)->key() == teclaAtendida.Key)
        teclaAtendida = {};
    if (e->type() != QEvent::KeyPress || !EsMaestro() || objectName() != QLatin1String("Barra1"))
        return QFrame::eventFilter(o, e);
    // Only the keys of this bar's own form: with several forms framed by the
    // main window every form's "Barra1" sees every key press.
    auto* w = qobject_cast<QWidget*>(o);
    QWidget* formulario = ui::FormularioDe(this);
    if (!w || !ui::EnFormulario(w, formulario)) return false;
    // A key travels up the parents when a control leaves it: it is looked at
    // once, where it starts (the focused control, or the form itself). The
    // same press may come by here again at that control: a window its
    // function opened made a bar of its own, and the application hands the
    // press on to every bar listening, this one once more.
    QWidget* foco = QApplication::focusWidget();
    auto* ke = static_cast<QKeyEvent*>(e);
    const bool yaAtendida = teclaAtendida.Evento == e && teclaAtendida.Key == ke->key();
    // A press already acted on is no new one wherever it travels: the focus
    // a window the key opened gave back on closing (the desktop may hand it
    // to the form itself) is no reason to act on it again.
    const bool inicio = !yaAtendida && (w == foco || (w == formulario && !ui::EnFormulario(foco, formulario)));
    if (!inicio) return false;
    int k = CodigoTecla(ke->key(), ke->modifiers());
    if (k == 0) {
        // Other printable keys still mark the record as changed.
        if (!ke->text().isEmpty() && ke->text().at(0).unicode() >= 124) HayModificacion = true;
        return false;
    }
    const int original = k;
    // The press is remembered while it is being delivered: forgotten once
    // the event loop turns again (a press whose release never comes, the
    // control gone, leaves nothing behind for a later press at its address).
    const auto atender = [e, ke] {
        teclaAtendida = {e, ke->key()};
        QTimer::singleShot(0, [e] {
            if (teclaAtendida.Evento == e) teclaAtendida = {};
        });
    };
    atender();
    // F4 and F10 reach the bar as the application's keys, without Shift:
    // held or not, they are the form's 4 and 10.
    const bool teclaAplicacion = original == 115 || original == 121;
    SetOnTeclado(this, k, teclaAplicacion ? Qt::NoModifier : ke->modifiers());
    // A window the key opened (F8's invoicing of a note) took keys of its
    // own meanwhile: this press is still the one travelling up, until it has
    // been delivered, so the form does not act on it a second time.
    if (teclaAtendida.Evento != e) atender();
    // F4 and F10 are the bar's keys: a drop-down list or the window menu
    // never sees them.
    if (teclaAplicacion) return true;
    return k == 0;
}

}  // namespace vkt
