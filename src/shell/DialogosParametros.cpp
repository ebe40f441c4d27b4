/*
 * Shows small modal dialogs that edit values held by controls of the parameters form and can also
 * save them in a record of their own. The base class builds the bar, a hidden key field, the body
 * and the footer buttons; the derived classes add their fields and say how values come in
 * (TomarValores) and go back (DevolverValores). The first show reads the record and then takes the
 * form's values. A save returns the values through the bar's events and closes the dialog; closing
 * without a save returns them from done(). PrimerPaso, SehaGrabado and cerrado keep each of these
 * steps from running twice.
 */
#include "shell/DialogosParametros.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "controls/Ruta.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/Formularios.h"
#include "rules/ParametrosActual.h"
#include "rules/ParametrosEmpresa.h"
#include "shell/TF14.h"

namespace vkt {

namespace {
const BotonesBarra kBotonesDialogo{0, 0, 0, 0, {{1, "Diskette", "Grabar datos"}}};
}  // namespace

// The dialogs are windows of their own, not children of the form, so that
// the form's bar never takes their controls for its own.
TDialogoParametros::TDialogoParametros(TF14* f, int reg, const QString& Titulo)
    : QDialog(nullptr), Formulario(f), Registro(reg) {
    setWindowTitle(Titulo);
    setModal(true);
    auto* capa = new QVBoxLayout(this);
    Barra1 = new TBarra(this, 1);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = FicheroParametros;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotonesDialogo);
    Barra1->SetConstruir(true);
    // Hidden until DespuesdeLeer knows whether the record exists.
    Barra1->hide();
    capa->addWidget(Barra1);
    // The key field is never seen: Activar puts the record number in it and runs the bar's key
    // exit, which reads the record.
    Codigo = new TEntrada(this);
    Codigo->setObjectName(QStringLiteral("Codigo"));
    Codigo->SetTipo(Entero);
    Codigo->SetTitulo(QStringLiteral("Registro (siempre 1)"));
    Codigo->Field = QStringLiteral("COD");
    Codigo->Barra = 1;
    Codigo->hide();
    Barra1->SetCampoClave(1, Codigo);
    Cuerpo = new QWidget(this);
    Cuerpo->setLayout(new QGridLayout());
    capa->addWidget(Cuerpo);
    // Accept and close stand under the fields whether or not the record
    // exists (without it the bar, and its save button, stay hidden).
    Pie = new QWidget(this);
    Pie->setObjectName(QStringLiteral("Pie"));
    Pie->setMinimumSize(226, 34);
    capa->addWidget(Pie);
    // The namespace has to be written out, because the member CrearCampos hides the free function
    // of the same name.
    BotonesPie = vkt::CrearCampos(nullptr, nullptr,
                                  {CampoFormulario{"BotonAceptar", "", 0, -2, TeBoton, Texto, 0, "Aceptar"}.EnPunto(8, 4, 100),
                                   CampoFormulario{"BotonCerrar", "", 0, -2, TeBoton, Texto, 0, "Cerrar"}.EnPunto(116, 4, 100)},
                                  {Pie});
    BotonAceptar = BotonesPie.Boton(QStringLiteral("BotonAceptar"));
    BotonCerrar = BotonesPie.Boton(QStringLiteral("BotonCerrar"));
    // Without this, Enter pressed in a field would push one of the buttons, as a QDialog does with
    // its auto-default buttons.
    BotonAceptar->setDefault(false);
    BotonAceptar->setAutoDefault(false);
    BotonCerrar->setAutoDefault(false);
    // Accept saves the record when it exists (the dialog closes after the
    // save); on a record not yet created the values go back to the form.
    QObject::connect(BotonAceptar, &QPushButton::clicked, this, [this] {
        if (Barra1->Insertar) close();
        else Grabar();
    });
    QObject::connect(BotonCerrar, &QPushButton::clicked, this, [this] { close(); });
    Barra1->OnDespuesdeLeer = [this](QObject*) { DespuesdeLeer(); };
    // The form gets the values before the record is written. DespuesdeGrabarRegistro relies on
    // this, as the history dialog writes the text that DevolverValores builds.
    Barra1->OnAntesdeGrabar = [this](QObject*, bool&) { DevolverValores(); };
    Barra1->OnOtrosProcesos = [this](QObject*) {
        DespuesdeGrabarRegistro();
        CargarParametrosPrograma();
    };
    Barra1->OnDespuesdeGrabar = [this](QObject*) {
        // Set before close(), because done() looks at it to decide whether the values still have
        // to go back and the form has to be marked as modified.
        SehaGrabado = true;
        close();
    };
}

TDialogoParametros::~TDialogoParametros() = default;

void TDialogoParametros::CrearCampos(const std::vector<CampoFormulario>& Tabla) {
    // A copy, since the widths are changed for this dialog only and the caller's table stays as it
    // was.
    std::vector<CampoFormulario> t = Tabla;
    for (CampoFormulario& c : t) {
        c.AnchoTitulo = 250;  // the longest caption whole
        if (c.Clase == TeOpciones) c.Ancho = 180;
    }
    Controles = vkt::CrearCampos(nullptr, nullptr, t, {Cuerpo});
    // All the fields get the same minimum size, so that they line up one under another in the
    // body's grid.
    for (TEntrada* e : std::as_const(Controles.Entradas)) e->setMinimumSize(440, 22);
}

void TDialogoParametros::AnadirDebajo(QWidget* w) {
    // The constructor gives Cuerpo a QGridLayout, which is what makes this cast valid. rowCount()
    // is a row beyond those in use, so each control added goes under the earlier ones.
    auto* rejilla = static_cast<QGridLayout*>(Cuerpo->layout());
    rejilla->addWidget(w, rejilla->rowCount(), 0);
}

TEntrada* TDialogoParametros::DelFormulario(const char* Nombre) const {
    // Null without a form, and callers also check for a name the form does not have.
    return Formulario ? Formulario->Campo(QString::fromLatin1(Nombre)) : nullptr;
}

void TDialogoParametros::CopiarTextos(std::initializer_list<ParControles> Pares, bool AlFormulario) const {
    for (const ParControles& p : Pares) {
        TEntrada* o = DelFormulario(p.Formulario);
        if (!o) continue;
        if (AlFormulario) o->SetText(p.Propio->Text());
        else p.Propio->SetText(o->Text());
    }
}

void TDialogoParametros::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Only the first show loads anything; showing the dialog again keeps what was typed. The order
    // matters: Activar may show or hide the bar, adjustSize then fits the window to what is
    // visible, and Situar needs that final size to centre it.
    if (!PrimerPaso) {
        MostrarVentana(this);
        Activar();
        adjustSize();
        Situar();
    }
}

// Centred on the window of the parameters form, inside its area (never over
// its title bar), and inside the screen.
void TDialogoParametros::Situar() {
    QWidget* principal = Formulario ? Formulario->window() : nullptr;
    QRect area = principal && principal != this ? principal->geometry() : QRect();
    if (const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen()) {
        const QRect pantalla = s->availableGeometry();
        // Only the part of the form's window that lies on the screen counts. Without a usable form
        // window the whole available screen is the area.
        area = area.isValid() ? area.intersected(pantalla) : pantalla;
    }
    if (!area.isValid()) return;
    // The frame may not be known yet right after the show, so the larger of the frame size and the
    // window size is used.
    const QSize marco = frameGeometry().size().expandedTo(size());
    // In an area that starts at 100 and is 1000 wide, a dialog 500 wide goes to x = 350. A dialog
    // larger than the area starts at its left or top edge instead of before it, which keeps the
    // title bar within reach.
    const int x = area.left() + std::max(0, (area.width() - marco.width()) / 2);
    const int y = area.top() + std::max(0, (area.height() - marco.height()) / 2);
    move(x, y);
}

void TDialogoParametros::Activar() {
    if (PrimerPaso) return;
    Codigo->SetVe(Registro);
    // Reads the record, and with it runs DespuesdeLeer. TomarValores comes afterwards so that the
    // form's values, which may not be saved yet, replace those read from the record.
    Barra1->SalidaCampoClave(1, Codigo);
    TomarValores();
    // Cleared once the controls are filled, so that only the user's later changes count as a
    // modification in done().
    Barra1->HayModificacion = false;
    SehaGrabado = false;
    PrimerPaso = true;
}

void TDialogoParametros::DespuesdeLeer() {
    if (Barra1->Insertar) {
        // No record yet: the dialog only hands its values back to the form.
        Barra1->hide();
        // The bar may have no save button, hence the check.
        if (Barra1->BotonGrabar) Barra1->DesactivarIcono(Barra1->BotonGrabar);
        // The hidden bar leaves no room of its own: the window closes up to
        // what it shows, its buttons included.
        adjustSize();
    } else {
        Barra1->show();
    }
}

bool TDialogoParametros::Grabar() { return Barra1->Grabacion(); }

void TDialogoParametros::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        // Moving the focus makes the field being typed in lose it, so its exit handling runs
        // before close() hands the values back to the form.
        focusNextChild();
        close();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TDialogoParametros::done(int r) {
    // Accept, close, Escape and the window's own close button all end here through QDialog. The
    // flag lets the values go back once, even if done() is called again.
    if (!cerrado) {
        cerrado = true;
        if (!SehaGrabado) DevolverValores();
        // Values changed but not saved in the dialog's record now live only in the form, so the
        // form is marked and its own save can pick them up.
        if (Barra1->HayModificacion && !SehaGrabado && Formulario) Formulario->MarcarModificado();
    }
    QDialog::done(r);
}

// ---- history ----

TF14Historico::TF14Historico(TF14* f, int Tipo)
    : TDialogoParametros(f, RegistroParametros, QStringLiteral("Parametrización del historico")), TipoOrigen(Tipo) {
    setObjectName(QStringLiteral("F14Historico"));
    auto* panel = new QWidget(Cuerpo);
    panel->setObjectName(QStringLiteral("Datos a visualizar"));
    auto* capa = new QVBoxLayout(panel);
    auto caja = [&](const char* nombre, const char* texto) {
        auto* c = new QCheckBox(QString::fromUtf8(texto), panel);
        c->setObjectName(QString::fromLatin1(nombre));
        capa->addWidget(c);
        // The boxes are plain Qt check boxes tied to no bar field, so each one has to report its
        // change to the bar itself.
        connect(c, &QCheckBox::toggled, this, [this] { Barra1->HayModificacion = true; });
        return c;
    };
    VPresupuestos = caja("VPresupuestos", "Presupuestos");
    VPedidos = caja("VPedidos", "Pedidos");
    VAlbaranes = caja("VAlbaranes", "Albaranes");
    VFacturas = caja("VFacturas", "Facturas");
    VRecibos = caja("VRecibos", "Recibos");
    AnadirDebajo(panel);
}

void TF14Historico::TomarValores() {
    // The choice is kept as a text with one character per box, "*" for ticked. Customers have five
    // positions that begin with VPresupuestos; suppliers have four that begin with VPedidos.
    const bool proveedores = TipoOrigen == 2;
    VPresupuestos->setVisible(!proveedores);
    TEntrada* origen = DelFormulario(proveedores ? "VisualizarProveedor" : "VisualizarCliente");
    QString t = origen ? origen->Text() : QString();
    // Padding guarantees a character for each box. For customers "*-*" becomes "*-*--", which
    // ticks VPresupuestos and VAlbaranes and clears the rest.
    t = t.leftJustified(5, QLatin1Char('-'));
    QList<QCheckBox*> cajas{VPedidos, VAlbaranes, VFacturas, VRecibos};
    if (!proveedores) cajas.prepend(VPresupuestos);
    for (int i = 0; i < cajas.size(); ++i) {
        // Filling a box must not fire toggled, which would mark the record as modified.
        const QSignalBlocker bloqueo(cajas[i]);
        cajas[i]->setChecked(t.at(i) == QLatin1Char('*'));
    }
}

void TF14Historico::DevolverValores() {
    // The boxes must be in the same order as in TomarValores, or the positions of the text would
    // change meaning.
    QList<QCheckBox*> cajas{VPedidos, VAlbaranes, VFacturas, VRecibos};
    if (TipoOrigen != 2) cajas.prepend(VPresupuestos);
    TxtVisualizar.clear();
    for (QCheckBox* c : cajas) TxtVisualizar += c->isChecked() ? QLatin1Char('*') : QLatin1Char('-');
    if (TEntrada* destino = DelFormulario(TipoOrigen == 2 ? "VisualizarProveedor" : "VisualizarCliente"))
        destino->SetText(TxtVisualizar);
}

void TF14Historico::DespuesdeGrabarRegistro() {
    // The bar's own save does not cover the boxes, so their text is written here, to a different
    // field for suppliers and for customers.
    GrabarCamposParametros(RegistroParametros, TipoOrigen == 2 ? QStringLiteral("VPRO") : QStringLiteral("VCLI"),
                           TxtVisualizar);
}

// ---- traceability ----

TF14Trazabilidad::TF14Trazabilidad(TF14* f)
    : TDialogoParametros(f, RegistroParametros, QStringLiteral("Parametrización trazabiliidad")) {
    setObjectName(QStringLiteral("F14Trazabilidad"));
    CrearCampos({
        {"FechaCaducidadLotes", "SIFLOT", 1, -2, TeCheck, Texto, 1, "Utilizar fecha de caducidad en lotes"},
        {"LotesAutomaticos", "LOTAUT", 1, -2, TeCheck, Texto, 1, "Asignación automática de lotes en ventas"},
        {"MetodoAsignacionLotes", "ASILOT", 1, -2, TeOpciones, Entero, 0, "Método de asignación"},
        {"DiasMinimosCaducidad", "DIACAD", 1, -2, TeEdit, Entero, 3, "Plazo mínimo de caducidad (días)"},
    });
    FechaCaducidadLotes = Controles["FechaCaducidadLotes"];
    LotesAutomaticos = Controles["LotesAutomaticos"];
    MetodoAsignacionLotes = Controles["MetodoAsignacionLotes"];
    DiasMinimosCaducidad = Controles["DiasMinimosCaducidad"];
    auto imagen = [&](const char* nombre, const QString& l1, const QString& l2) {
        auto* b = new QToolButton(Cuerpo);
        b->setObjectName(QString::fromLatin1(nombre));
        b->setText(QStringLiteral("?"));
        AnadirDebajo(b);
        // The two texts are captured by value because the click comes long after the constructor's
        // arguments are gone.
        connect(b, &QToolButton::clicked, this, [l1, l2] { MostrarAviso(l1, l2); });
        return b;
    };
    ImagenTrazabilidad1 = imagen("ImagenTrazabilidad1",
                                 QStringLiteral("Para seleccionar el metodo de asignación, deberá tener seleccionado"),
                                 QStringLiteral("asignarción automática de lotes en ventas"));
    ImagenTrazabilidad2 = imagen(
        "ImagenTrazabilidad2",
        QStringLiteral("Para indicar días de caducidad, deberá tener seleccionado utilizacion de fecha de caducidad"),
        QStringLiteral("y asignarción automática de lotes en ventas"));
    for (TEntrada* e : {FechaCaducidadLotes, LotesAutomaticos})
        e->OnChange = [this](QObject*) { ReglaLotes(); };
}

void TF14Trazabilidad::ReglaLotes() {
    // Without automatic assignment the method list is empty, the method and the days are disabled
    // and both help buttons show. With it, FIFO and LIFO are offered. With the expiry date as
    // well, a third method and the days are open and no help button is left.
    ImagenTrazabilidad1->hide();
    ImagenTrazabilidad2->hide();
    const bool automaticos = LotesAutomaticos->Text() == QStringLiteral("*");
    const bool caducidad = FechaCaducidadLotes->Text() == QStringLiteral("*");
    QStringList items;
    if (automaticos) items << QStringLiteral("FIFO") << QStringLiteral("LIFO");
    MetodoAsignacionLotes->setEnabled(automaticos);
    if (!automaticos) ImagenTrazabilidad1->show();
    if (automaticos && caducidad) items << QStringLiteral("Fecha Caducidad");
    DiasMinimosCaducidad->setEnabled(automaticos && caducidad);
    if (!(automaticos && caducidad)) ImagenTrazabilidad2->show();
    // Kept before SetItems replaces the list, and put back at the end, so that a change of switch
    // does not lose the chosen method.
    const QString valor = MetodoAsignacionLotes->Text();
    MetodoAsignacionLotes->SetItems(items);
    MetodoAsignacionLotes->EntradaenCombo();
    if (!automaticos) MetodoAsignacionLotes->ComboBox->clear();
    MetodoAsignacionLotes->SetText(valor);
}

void TF14Trazabilidad::CopiarValores(bool AlFormulario) const {
    CopiarTextos({{"FechaCaducidadLotes", FechaCaducidadLotes},
                  {"LotesAutomaticos", LotesAutomaticos},
                  {"MetodoAsignacionLotes", MetodoAsignacionLotes},
                  {"DiasMinimosCaducidad", DiasMinimosCaducidad}},
                 AlFormulario);
}

void TF14Trazabilidad::TomarValores() {
    CopiarValores(false);
    // The rule reads the two switches, so it runs after they have been taken from the form.
    ReglaLotes();
}

void TF14Trazabilidad::DevolverValores() { CopiarValores(true); }

// ---- Facturae ----

TF14Facturae::TF14Facturae(TF14* f)
    : TDialogoParametros(f, RegistroParametros2, QStringLiteral("Parametrización Facturae")) {
    setObjectName(QStringLiteral("F14Facturae"));
    // The folders are this workstation's: bound to no bar.
    CrearCampos({
        {"ExtensionXSIG", "NCANL", 1, -2, TeCheck, Texto, 1, "Utilizar extensión '.XSIG'"},
        {"FormatoFacturae", "FUN5", 1, -2, TeOpciones, Entero, 0, "Formato"},
        {"RutaFacturaeEmitidas", "", 0, -2, TeEdit, Texto, 200, "Ruta fichero facturas emitidas"},
        {"RutaFacturaeRecibidas", "", 0, -2, TeEdit, Texto, 200, "Ruta ficheros facturas recibidas"},
    });
    ExtensionXSIG = Controles["ExtensionXSIG"];
    FormatoFacturae = Controles["FormatoFacturae"];
    RutaFacturaeEmitidas = Controles["RutaFacturaeEmitidas"];
    RutaFacturaeRecibidas = Controles["RutaFacturaeRecibidas"];
    for (TEntrada* r : {RutaFacturaeEmitidas, RutaFacturaeRecibidas}) AnadirBotonCarpeta(r);
    FormatoFacturae->SetItems({QStringLiteral("Factura-e 3.2"), QStringLiteral("Factura-e 3.2.1")});
    FormatoFacturae->EntradaenCombo();
}

void TF14Facturae::CopiarValores(bool AlFormulario) const {
    CopiarTextos({{"FormatoFacturae", FormatoFacturae},
                  {"ExtensionXSIG", ExtensionXSIG},
                  {"RutaFacturaeEmitidas", RutaFacturaeEmitidas},
                  {"RutafacturaeRecibidas", RutaFacturaeRecibidas}},
                 AlFormulario);
}

void TF14Facturae::TomarValores() { CopiarValores(false); }

void TF14Facturae::DevolverValores() {
    CopiarValores(true);
    // The folders belong to this workstation: written as typed, saved or not.
    EscribirParametroPuesto(22, RutaFacturaeEmitidas->Text());
    EscribirParametroPuesto(23, RutaFacturaeRecibidas->Text());
}

// ---- mercantile register ----

const char* const TF14Registro::Nombres[6] = {"Registro", "Libro", "Hoja", "Folio", "Seccion", "Tomo"};

TF14Registro::TF14Registro(TF14* f)
    : TDialogoParametros(f, RegistroParametros3, QStringLiteral("Desglose del registro mercantil")) {
    setObjectName(QStringLiteral("F14Registro"));
    CrearCampos({
        {"Registro", "DIR", 1, -2, TeEdit, Texto, 20, "Registro"},
        {"Libro", "NOT1", 1, -2, TeEdit, Texto, 20, "Libro"},
        {"Hoja", "NOT2", 1, -2, TeEdit, Texto, 20, "Hoja"},
        {"Folio", "NOT3", 1, -2, TeEdit, Texto, 20, "Folio"},
        {"Seccion", "TEL", 1, -2, TeEdit, Texto, 20, "Sección"},
        {"Tomo", "POB", 1, -2, TeEdit, Texto, 20, "Tomo"},
    });
    // The same name finds the dialog's field here and the form's control in CopiarTextos, so a
    // change in Nombres has to match the table above and the form. The shared index ties each name
    // to its field.
    for (int i = 0; i < 6; ++i) Textos[i] = Controles[Nombres[i]];
}

void TF14Registro::TomarValores() {
    for (int i = 0; i < 6; ++i) CopiarTextos({{Nombres[i], Textos[i]}}, false);
}

void TF14Registro::DevolverValores() {
    for (int i = 0; i < 6; ++i) CopiarTextos({{Nombres[i], Textos[i]}}, true);
}

}  // namespace vkt
