/*
 * Edits the twenty quick-access slots in memory and writes them back as keys when the settings
 * window closes. ConfiguracionRapida holds the slots and the rules for defaults, loading and
 * saving; TVentanaRapidos shows them and passes each edit on, redrawing everything from the slots
 * afterwards. The two Execute methods at the end build the configuration, load the stored keys and
 * then run the window, in that order, because the window draws the slots in its constructor. Slot
 * numbers run from 1 to 20, so the arrays have 21 elements and index 0 stays unused.
 */
#include "shell/BotonesRapidosParametros.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolButton>

#include "app/Aplicacion.h"
#include "platform/ui/Avisos.h"
#include "shell/BotonesRapidos.h"
#include "shell/Cinta.h"

namespace vkt {

// ---------------------------------------------------------------------------
// Slots being edited

ConfiguracionRapida::ConfiguracionRapida(ModoRapido Modo, QString Programa, std::vector<EntradaMenu> Definicion,
                                         std::vector<EntradaMenu> Ofrecidas)
    : modo_(Modo), programa_(std::move(Programa)), definicion_(std::move(Definicion)), ofrecidas_(std::move(Ofrecidas)) {}

// Works out the offered options before the definition is moved into the result; in the other order
// the list would be built from an emptied vector. The service hook decides which options are
// enabled when it is set, otherwise the application's own method does.
ConfiguracionRapida ConfiguracionRapida::DeAplicacion(TAplicacion& a, ModoRapido Modo) {
    const QString programa = ProgramaMenu(a);
    std::vector<EntradaMenu> definicion = LeerDefinicionMenu(a, programa);
    const auto habilitada = a.Servicios.OpcionMenuHabilitada
                                ? a.Servicios.OpcionMenuHabilitada
                                : std::function<bool(int)>([&a](int o) { return a.OpcionMenuHabilitada(o); });
    std::vector<EntradaMenu> ofrecidas = OpcionesOfrecidas(definicion, Modo == ModoRapido::Ribbon, habilitada);
    return ConfiguracionRapida(Modo, programa, std::move(definicion), std::move(ofrecidas));
}

// The pointer leads into ofrecidas_, so it must not outlive this object. Code 0 means an empty
// slot and never matches an entry.
const EntradaMenu* ConfiguracionRapida::Ofrecida(int Codigo) const {
    if (Codigo == 0) return nullptr;
    for (const EntradaMenu& e : ofrecidas_)
        if (e.Codigo == Codigo) return &e;
    return nullptr;
}

// Looks up by program number, which is what the stored keys contain, while the slots hold line
// codes. With several entries for one program the first is returned.
const EntradaMenu* ConfiguracionRapida::OfrecidaPorOpcion(int Opcion) const {
    for (const EntradaMenu& e : ofrecidas_)
        if (e.NumeroPrograma == Opcion) return &e;
    return nullptr;
}

void ConfiguracionRapida::Vaciar() {
    for (Slot& s : Slots) s = {};
}

// Fills slots from the menu definition. In menu mode an occupied slot is left alone, so the first
// entry that claims a button wins. In ribbon mode a later entry overwrites an earlier one, and a
// default whose program is not offered leaves the slot empty.
void ConfiguracionRapida::Defectos() {
    for (const EntradaMenu& e : definicion_) {
        if (modo_ == ModoRapido::Menu) {
            const int n = e.BotonClave;
            if (n < 1 || n > 20 || Slots[size_t(n)].Codigo != 0) continue;
            Slots[size_t(n)] = {e.Codigo, e.NumeroGrafico};
        } else {
            const int n = e.CodigoRapidoDefecto;
            if (n < 1 || n > 20) continue;
            const EntradaMenu* o = OfrecidaPorOpcion(e.NumeroPrograma);
            Slots[size_t(n)] = {o ? o->Codigo : 0, o ? o->GraficoDefecto : 0};
        }
    }
}

// Replaces all slots with what the key lines say. In menu mode a value "12,5" gives option 12 with
// glyph 5, and a value without a comma is ignored. In ribbon mode the number before the first
// comma is enough, because the icon comes from the option's entry.
void ConfiguracionRapida::Cargar(const QStringList& Lineas) {
    Vaciar();
    std::array<bool, 21> custom{};
    bool alguna = false;
    for (const QString& l : Lineas) {
        QString valor;
        const int n = SlotClaveRapida(l, programa_, valor);
        if (n == 0) continue;
        if (modo_ == ModoRapido::Menu && !valor.contains(QLatin1Char(','))) continue;
        alguna = true;
        const EntradaMenu* o = OfrecidaPorOpcion(valor.section(QLatin1Char(','), 0, 0).trimmed().toInt());
        // Marks the slot as set by a key even if its option is not offered, which keeps the
        // default loop below from refilling it.
        custom[size_t(n)] = true;
        Slots[size_t(n)].Codigo = o ? o->Codigo : 0;
        Slots[size_t(n)].Grafico = modo_ == ModoRapido::Menu ? valor.section(QLatin1Char(','), 1, 1).trimmed().toInt()
                                                             : (o ? o->GraficoDefecto : 0);
    }
    Personalizada = alguna;
    if (modo_ == ModoRapido::Menu) {
        // Custom slots stay even when their option is gone.
        for (const EntradaMenu& e : definicion_) {
            // Slots without a key get their default here, the first entry winning as in Defectos,
            // but with the custom slots left out.
            const int n = e.BotonClave;
            if (n < 1 || n > 20 || custom[size_t(n)] || Slots[size_t(n)].Codigo != 0) continue;
            Slots[size_t(n)] = {e.Codigo, e.NumeroGrafico};
        }
    } else if (!alguna) {
        Defectos();
    }
    // Loading is not an edit, so closing straight away writes nothing. Favourites also restart as
    // not custom, and the first edit sets the flag again.
    SehaCambiado = false;
    if (modo_ == ModoRapido::Ribbon) Personalizada = false;
}

// Turns any code that Ofrecida does not find into an empty slot with graphic 0. Both flags are set
// even if the same option is chosen again.
void ConfiguracionRapida::CambiarOpcion(int n, int Codigo) {
    if (n < 1 || n > 20) return;
    const EntradaMenu* o = Ofrecida(Codigo);
    Slots[size_t(n)].Codigo = o ? o->Codigo : 0;
    // GRADEF of the option table: the glyph in menu mode, the icon in ribbon mode.
    Slots[size_t(n)].Grafico = o ? (modo_ == ModoRapido::Menu ? o->NumeroGrafico : o->GraficoDefecto) : 0;
    SehaCambiado = Personalizada = true;
}

void ConfiguracionRapida::CambiarGrafico(int n, int Grafico) {
    if (n < 1 || n > 20) return;
    Slots[size_t(n)].Grafico = Grafico;
    SehaCambiado = Personalizada = true;
}

// Restores the defaults in memory. With Personalizada off, ValorClave returns empty for each slot,
// so the next Grabar passes no values; SehaCambiado makes sure that Grabar is reached on closing.
void ConfiguracionRapida::Restablecer() {
    Vaciar();
    Defectos();
    Personalizada = false;
    SehaCambiado = true;
}

// Builds the text that Cargar later takes apart: program 12 with glyph 5 gives "12,5" in menu
// mode, while ribbon mode gives the program, the entry's default icon and the favourite title. The
// slot's own Grafico counts in menu mode only.
QString ConfiguracionRapida::ValorClave(int n) const {
    if (!Personalizada || n < 1 || n > 20) return {};
    if (modo_ == ModoRapido::Ribbon && n > 15) return {};
    const EntradaMenu* o = Ofrecida(Slots[size_t(n)].Codigo);
    if (!o) return {};
    if (modo_ == ModoRapido::Menu)
        return QString::number(o->NumeroPrograma) + QLatin1Char(',') + QString::number(Slots[size_t(n)].Grafico);
    return QString::number(o->NumeroPrograma) + QLatin1Char(',') + QString::number(o->GraficoDefecto) +
           QLatin1Char(',') + o->TituloFavorito;
}

void ConfiguracionRapida::Grabar() const {
    std::array<QString, 21> valores;
    for (int n = 1; n <= 20; ++n) valores[size_t(n)] = ValorClave(n);
    GrabarClavesRapidas(programa_, valores);
}

// ---------------------------------------------------------------------------
// Icon chooser

TVentanaIconos::TVentanaIconos(QWidget* Padre) : QDialog(Padre) {
    setWindowTitle(QStringLiteral("Gráficos disponibles"));
    auto* rejilla = new QGridLayout(this);
    rejilla->setSpacing(1);
    for (int n = 1; n <= 174; ++n) {
        auto* b = new QToolButton(this);
        b->setObjectName(QStringLiteral("Boton%1").arg(n));
        b->setAutoRaise(true);
        b->setFixedSize(34, 34);
        b->setIcon(QIcon(ImagenRecurso(QStringLiteral("NUE") + QString::number(n))));
        b->setIconSize(QSize(30, 30));
        connect(b, &QToolButton::clicked, this, [this, n] { BotonPulsado(n); });
        // Fifteen buttons to a row: number 15 lands in row 0, column 14, and number 16 in row 1,
        // column 0.
        rejilla->addWidget(b, (n - 1) / 15, (n - 1) % 15);
    }
}

void TVentanaIconos::BotonPulsado(int n) {
    Activado = n;
    accept();
}

// Activado is both the starting value and the result; it keeps its old value when the dialog is
// cancelled.
bool TFormularioIconos::Execute(QWidget* Padre) {
    TVentanaIconos v(Padre);
    v.Activado = Activado;
    const bool ok = v.exec() == QDialog::Accepted;
    if (ok) Activado = v.Activado;
    return ok;
}

// ---------------------------------------------------------------------------
// Settings windows

TVentanaRapidos::TVentanaRapidos(TAplicacion& a, ConfiguracionRapida c, QWidget* Padre)
    : QDialog(Padre), Configuracion(std::move(c)), aplicacion_(a) {
    const bool menu = Configuracion.Modo() == ModoRapido::Menu;
    setWindowTitle(menu ? QStringLiteral("Parámetros de la Aplicación") : QStringLiteral("Configuración de Favoritos"));
    auto* rejilla = new QGridLayout(this);
    // Narrow screens show fewer slots in menu mode: 10 up to a width of 800, 15 below 1280,
    // otherwise 20. A width of 0 or less counts as unknown and shows all of them.
    int filas = 20;
    if (menu && a.AnchuraPantalla > 0 && a.AnchuraPantalla <= 800) filas = 10;
    else if (menu && a.AnchuraPantalla > 0 && a.AnchuraPantalla < 1280) filas = 15;
    for (int n = 1; n <= 20; ++n) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QStringLiteral("OpcionMenu%1").arg(n));
        combo->addItem(QString(), 0);
        for (const EntradaMenu& e : Configuracion.Ofrecidas())
            if (e.NumeroPrograma > 0 && e.NumeroPrograma < 300)
                combo->addItem(QString::number(e.Codigo) + QStringLiteral(" - ") + e.TituloVentana, e.Codigo);
        // Connected after the items are added, because the first item already moves the index from
        // -1 to 0. Later changes made by Mostrar are held back by cargando_.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, n] {
            if (!cargando_) SalidadelCampo(n);
        });
        opciones_[size_t(n)] = combo;
        // Two blocks of ten rows, each three columns wide for number, picture and list. Slot 13
        // goes to row 2, starting at column 3.
        const int fila = (n - 1) % 10, col = (n - 1) / 10 * 3;
        rejilla->addWidget(new QLabel(QString::number(n), this), fila, col);
        if (menu) {
            auto* b = new QToolButton(this);
            b->setObjectName(QStringLiteral("Boton%1").arg(n));
            b->setFixedSize(34, 34);
            connect(b, &QToolButton::clicked, this, [this, n] { PulsarGrafico(n); });
            botones_[size_t(n)] = b;
            rejilla->addWidget(b, fila, col + 1);
        } else {
            auto* l = new QLabel(this);
            l->setObjectName(QStringLiteral("Image%1").arg(n));
            l->setFixedSize(30, 30);
            l->setScaledContents(true);
            etiquetas_[size_t(n)] = l;
            rejilla->addWidget(l, fila, col + 1);
        }
        rejilla->addWidget(combo, fila, col + 2);
        // The widgets of hidden slots still exist, since Mostrar goes through all twenty; their
        // contents stay in the configuration and are saved with the rest.
        if (n > filas) {
            combo->hide();
            if (botones_[size_t(n)]) botones_[size_t(n)]->hide();
        }
    }
    defecto_ = new QPushButton(QStringLiteral("Valores por defecto"), this);
    defecto_->setObjectName(QStringLiteral("Boton"));
    connect(defecto_, &QPushButton::clicked, this, &TVentanaRapidos::BotonClick);
    rejilla->addWidget(defecto_, 10, 0, 1, 6);
    Mostrar();
}

// Redraws every slot from Configuracion. Without cargando_, setting a list would call
// SalidadelCampo, which would change the configuration and call this method again. A code missing
// from the list shows the blank first item but stays in the slot.
void TVentanaRapidos::Mostrar() {
    cargando_ = true;
    for (int n = 1; n <= 20; ++n) {
        const auto& s = Configuracion.Slots[size_t(n)];
        QComboBox* c = opciones_[size_t(n)];
        const int i = c->findData(s.Codigo);
        c->setCurrentIndex(i < 0 ? 0 : i);
        if (botones_[size_t(n)])
            botones_[size_t(n)]->setIcon(s.Grafico == 0 ? QIcon()
                                                        : QIcon(ImagenRecurso(QStringLiteral("NUE") + QString::number(s.Grafico))));
        if (etiquetas_[size_t(n)]) {
            const EntradaMenu* o = Configuracion.Ofrecida(s.Codigo);
            etiquetas_[size_t(n)]->setPixmap(o ? ImagenRecurso(QStringLiteral("PNG") + QString::number(o->GraficoDefecto))
                                               : QPixmap());
            etiquetas_[size_t(n)]->setToolTip(o ? o->TituloFavorito : QString());
        }
    }
    cargando_ = false;
}

void TVentanaRapidos::SalidadelCampo(int n) {
    Configuracion.CambiarOpcion(n, opciones_[size_t(n)]->currentData().toInt());
    Mostrar();
}

// Opens the chooser on the slot's present glyph and stores the new one without touching the
// option.
void TVentanaRapidos::PulsarGrafico(int n) {
    TFormularioIconos iconos;
    iconos.Activado = Configuracion.Slots[size_t(n)].Grafico;
    if (!iconos.Execute(this)) return;  // no choice: the old glyph stays
    Configuracion.CambiarGrafico(n, iconos.Activado);
    Mostrar();
}

void TVentanaRapidos::BotonClick() {
    const bool menu = Configuracion.Modo() == ModoRapido::Menu;
    if (!ui::Avisos().Confirmar(QStringLiteral("Confirme que desea restablecer los valores por defecto"),
                                menu ? QStringLiteral("de los Botones de Acceso rápido")
                                     : QStringLiteral("de la pestaña de Favoritos"),
                                false))
        return;
    // Changes the slots in memory; the keys are rewritten when the window closes.
    Configuracion.Restablecer();
    Mostrar();
}

// Saves on the way out whatever the result code, because QDialog brings accepting, rejecting and
// closing here. Menu mode asks first, and a refusal drops the edits; favourites are saved without
// asking.
void TVentanaRapidos::done(int r) {
    if (Configuracion.SehaCambiado) {
        bool grabar = true;
        if (Configuracion.Modo() == ModoRapido::Menu)
            grabar = ui::Avisos().Confirmar(QStringLiteral("Se ha modificado la disposición de los botones de acceso rápido"),
                                            QStringLiteral("Confirme que desea grabar la nueva configuración"), true);
        if (grabar) {
            Configuracion.Grabar();
            Configuracion.SehaCambiado = false;
            // The button panel on the main window reads its assignment again, so the new buttons
            // show at once. If no panel is found, nothing more is done.
            if (Configuracion.Modo() == ModoRapido::Menu)
                if (QWidget* f = qobject_cast<QWidget*>(aplicacion_.parent()))
                    if (auto* b = f->findChild<TBotones*>(QStringLiteral("Botones1"))) b->AsignarBotones();
        }
    }
    QDialog::done(r);
}

bool TFormularioParametros::Execute() {
    ConfiguracionRapida c = ConfiguracionRapida::DeAplicacion(aplicacion_, ModoRapido::Menu);
    c.Cargar(LineasClavesRapidas(ProgramaMenu(aplicacion_)));
    TVentanaRapidos v(aplicacion_, std::move(c), qobject_cast<QWidget*>(aplicacion_.parent()));
    return v.exec() == QDialog::Accepted;
}

bool TFormularioFavoritos::Execute() {
    ConfiguracionRapida c = ConfiguracionRapida::DeAplicacion(aplicacion_, ModoRapido::Ribbon);
    c.Cargar(LineasClavesRapidas(ProgramaMenu(aplicacion_)));
    TVentanaRapidos v(aplicacion_, std::move(c), qobject_cast<QWidget*>(aplicacion_.parent()));
    return v.exec() == QDialog::Accepted;
}

}  // namespace vkt
