/*
 * Lets the user choose or create a folder in a tree and brings the choice back to a path field.
 * TFormularioRuta::Execute turns the field's drive path into a real folder, opens TVentanaRuta
 * rooted at the drive's folder, and RutaCampo turns the chosen folder back into drive form. Both
 * TRuta and the button added by AnadirBotonCarpeta go through Execute, and take RutaLeida when the
 * result is true and the path is not empty. TRuta holds its value in fText beside the text of the
 * edit box; typing changes the box alone, and DoExit copies it into fText.
 */
#include "controls/Ruta.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QAction>
#include <QInputDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Paneles.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FormularioDe.h"

namespace vkt {

// These hooks start empty, so the real dialogs run. AlMostrar receives the window just before it
// opens, Sustituto replaces the whole folder dialog, DialogoArchivo the file dialog and
// PedirNombre the prompt for a new folder's name.
std::function<void(TVentanaRuta&)> TFormularioRuta::AlMostrar;
std::function<bool(QString&)> TFormularioRuta::Sustituto;
std::function<QString(const QString&)> TRuta::DialogoArchivo;

std::function<QString()> TVentanaRuta::PedirNombre;

namespace {

// "C:" of "C:\REMESAS\"; the root disk "" for a path without one.
QString DiscoDe(const QString& ruta) {
    // Either slash may follow the colon, and case does not matter: " d:/datos" gives "D:", while
    // "/srv/datos" gives an empty disk.
    const QString r = ruta.trimmed();
    if (r.size() >= 2 && r[1] == QLatin1Char(':') && r[0].isLetter()) return r.left(2).toUpper();
    return QString();
}

// Stops at one character so that the root "/" survives: "/srv/a//" becomes "/srv/a".
QString SinBarraFinal(QString r) {
    while (r.size() > 1 && r.endsWith(QLatin1Char('/'))) r.chop(1);
    return r;
}

}  // namespace

// Raiz is cleaned and stripped of its final slash here because RutaCampo compares it as text with
// paths treated the same way.
TVentanaRuta::TVentanaRuta(QWidget* padre, const QString& raiz, const QString& disco)
    : QDialog(padre), Raiz(SinBarraFinal(raiz.isEmpty() ? QDir::rootPath() : QDir::cleanPath(raiz))), Disco(disco) {
    setWindowTitle(Disco.isEmpty() ? QStringLiteral("Selección de carpeta")
                                   : QStringLiteral("Selección de carpeta - %1\\ es %2").arg(Disco, Raiz));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(480, 540);
    Ubicacion = new QLabel(this);
    Ubicacion->setObjectName(QStringLiteral("Ubicacion"));
    Ubicacion->setWordWrap(true);
    Ubicacion->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Ubicacion->setText(Disco.isEmpty() ? QStringLiteral("Carpetas de %1").arg(Raiz)
                                       : QStringLiteral("La unidad %1 es la carpeta %2 de este equipo").arg(Disco, Raiz));
    Ubicacion->setGeometry(6, 4, 468, 36);
    Modelo = new QFileSystemModel(this);
    Modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    Modelo->setReadOnly(false);
    Modelo->setRootPath(Raiz);
    Carpetas = new QTreeView(this);
    Carpetas->setModel(Modelo);
    // Hides size, type and date; column 0, the name, stays.
    for (int c = 1; c < Modelo->columnCount(); ++c) Carpetas->hideColumn(c);
    Carpetas->setHeaderHidden(true);
    // Raiz becomes the top of the tree and has no row of its own. That is why CrearCarpeta takes
    // an empty selection to mean Raiz.
    Carpetas->setRootIndex(Modelo->index(Raiz));
    Carpetas->setGeometry(2, 44, 476, 410);
    Seleccion = new QLabel(this);
    Seleccion->setObjectName(QStringLiteral("Seleccion"));
    Seleccion->setGeometry(6, 458, 468, 36);
    Seleccion->setWordWrap(true);
    NuevaCarpeta = new QPushButton(QStringLiteral("Nueva carpeta"), this);
    NuevaCarpeta->setGeometry(6, 504, 120, 27);
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setGeometry(270, 504, 97, 27);
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setGeometry(376, 504, 97, 27);
    Aceptar->setDefault(true);
    connect(Aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(NuevaCarpeta, &QPushButton::clicked, this, [this] { CrearCarpeta(); });
    connect(Carpetas, &QTreeView::clicked, this, [this](const QModelIndex& i) { Carpetas->setCurrentIndex(i); });
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would listen to the old one.
    connect(Carpetas->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        const QString r = Seleccionada();
        Seleccion->setText(r.isEmpty() ? QString() : QStringLiteral("Carpeta elegida: ") + RutaCampo(r));
    });
}

void TVentanaRuta::Seleccionar(const QString& real) {
    const QModelIndex i = Modelo->index(SinBarraFinal(QDir::cleanPath(real)));
    // A path the model cannot find leaves the present selection as it was.
    if (!i.isValid()) return;
    // The parents are opened first so that the row is laid out when scrollTo looks for it.
    for (QModelIndex p = i.parent(); p.isValid(); p = p.parent()) Carpetas->expand(p);
    Carpetas->setCurrentIndex(i);
    Carpetas->scrollTo(i);
}

QString TVentanaRuta::Seleccionada() const {
    const QModelIndex i = Carpetas->currentIndex();
    return i.isValid() ? Modelo->filePath(i) : QString();
}

// With Disco "C:" and Raiz "/srv/c", "/srv/c" gives "C:\" and "/srv/c/REMESAS/ENERO" gives
// "C:\REMESAS\ENERO\". A folder outside Raiz, or a window without a disk, keeps the real path.
QString TVentanaRuta::RutaCampo(const QString& real) const {
    const QString r = SinBarraFinal(QDir::cleanPath(real));
    if (Disco.isEmpty()) return r;
    if (r == Raiz) return Disco + QLatin1Char('\\');
    // The added slash stops "/srv/c2" from passing as a folder inside "/srv/c"; the root "/"
    // already ends in one.
    const QString base = Raiz == QLatin1String("/") ? Raiz : Raiz + QLatin1Char('/');
    if (!r.startsWith(base)) return r;
    QString resto = r.mid(base.size());
    resto.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return Disco + QLatin1Char('\\') + resto + QLatin1Char('\\');
}

// A name passed in skips the prompt. A cancelled or blank prompt returns false without a message,
// unlike a rejected name or a failed creation.
bool TVentanaRuta::CrearCarpeta(QString nombre) {
    QString dentro = Seleccionada();
    if (dentro.isEmpty()) dentro = Raiz;
    if (nombre.isEmpty()) {
        if (PedirNombre) {
            nombre = PedirNombre();
        } else {
            bool ok = false;
            nombre = QInputDialog::getText(this, QStringLiteral("Nueva carpeta"),
                                           QStringLiteral("Nombre de la carpeta nueva en ") + RutaCampo(dentro),
                                           QLineEdit::Normal, QString(), &ok);
            if (!ok) return false;
        }
        nombre = nombre.trimmed();
        if (nombre.isEmpty()) return false;
    }
    if (!os::EsNombreSeguro(nombre)) {
        ui::Avisos().Aviso(QStringLiteral("El nombre de carpeta no es válido"), nombre);
        return false;
    }
    QDir d(dentro);
    // A name that already exists is no error: nothing is created and it goes straight to the
    // selection.
    if (!d.exists(nombre) && !d.mkdir(nombre)) {
        ui::Avisos().Aviso(QStringLiteral("No se puede crear la carpeta"), RutaCampo(d.filePath(nombre)));
        return false;
    }
    Seleccionar(d.filePath(nombre));
    return true;
}

// With Sustituto set, it supplies both the result and RutaLeida, and no window is built.
// Cancelling the real window leaves RutaLeida untouched.
bool TFormularioRuta::Execute(QWidget* padre) {
    if (Sustituto) return Sustituto(RutaLeida);
    // The disk of the field's path, or drive C: when the field is empty and
    // the installation has one; without either, this machine's root.
    QString disco = DiscoDe(RutaInicial);
    if (disco.isEmpty() && RutaInicial.trimmed().isEmpty() && os::DiscoConfigurado(QStringLiteral("C:")))
        disco = QStringLiteral("C:");
    QString raiz, inicial;
    // If either conversion throws, the drive is given up as a whole; inicial is then still empty,
    // so no folder is preselected.
    try {
        if (!disco.isEmpty()) raiz = os::RutaReal(disco + QLatin1Char('\\'));
        if (!RutaInicial.trimmed().isEmpty()) inicial = os::RutaReal(RutaInicial.trimmed());
    } catch (const std::exception&) {
        disco.clear();  // a drive without a folder: the machine's own folders
        raiz.clear();
    }
    // The drive's folder is created when missing, since the tree needs an existing folder as its
    // top.
    if (!raiz.isEmpty() && !QFileInfo(raiz).isDir()) QDir().mkpath(raiz);
    TVentanaRuta v(padre, raiz, disco);
    // The deepest folder of the path that exists.
    for (QString c = SinBarraFinal(inicial); !c.isEmpty(); c = QFileInfo(c).path()) {
        // Climbs from the field's folder towards the root: for "/srv/c/REMESAS/2024/ENERO" with
        // nothing below REMESAS on disk, it goes up twice and stops at REMESAS.
        if (QFileInfo(c).isDir()) {
            if (c.startsWith(v.Raiz)) v.Seleccionar(c);
            break;
        }
        // A path that is its own parent, like "/", would keep the loop going for ever.
        if (c == QFileInfo(c).path()) break;
    }
    // With no folder of the path there the tree picks none by itself: a new
    // folder goes into the disk's root.
    if (!v.Carpetas->currentIndex().isValid()) v.NuevaCarpeta->setFocus(Qt::OtherFocusReason);
    else v.Carpetas->setFocus(Qt::OtherFocusReason);
    if (AlMostrar) AlMostrar(v);
    if (v.exec() != QDialog::Accepted) return false;
    const QString elegida = v.Seleccionada();
    // Accepting with no folder picked still returns true, with RutaLeida empty, so callers have to
    // test both.
    RutaLeida = elegida.isEmpty() ? QString() : v.RutaCampo(elegida);
    return true;
}

QToolButton* AnadirBotonCarpeta(TEntrada* campo, std::function<void()> cambiado) {
    if (!campo || !campo->Edicion) return nullptr;
    QLineEdit* caja = campo->Edicion;
    auto* accion = caja->addAction(QIcon(QStringLiteral(":/imagenes/CARPETA.png")), QLineEdit::TrailingPosition);
    accion->setObjectName(campo->objectName() + QStringLiteral("Carpeta"));
    accion->setToolTip(QStringLiteral("... Elegir o crear la carpeta"));
    // The field is the connection's context, so the action stops calling this code once the field
    // is destroyed. The lambda keeps its own copy of cambiado.
    QObject::connect(accion, &QAction::triggered, campo, [campo, cambiado] {
        TFormularioRuta f;
        f.RutaInicial = campo->Text();
        if (!f.Execute(campo->window()) || f.RutaLeida.isEmpty()) return;
        // Choosing the same folder again does not run cambiado; it just returns the cursor to the
        // box.
        if (f.RutaLeida != campo->Text()) {
            campo->SetText(f.RutaLeida);
            if (cambiado) cambiado();
        }
        campo->Edicion->setFocus(Qt::OtherFocusReason);
    });
    // QLineEdit makes the tool button for the action itself, so it is looked up among the action's
    // associated objects, which include the line edit too.
    QToolButton* boton = nullptr;
    for (QObject* o : accion->associatedObjects())
        if (auto* b = qobject_cast<QToolButton*>(o)) boton = b;
    if (boton) boton->setObjectName(accion->objectName());
    return boton;
}

TRuta::TRuta(QWidget* padre) : TCampoEdicion(padre) {
    ColorLetra(Etiqueta, ColorLabelNormal);
    ColorFondo(Edicion, ColorCampoNormal);
    Boton = new QToolButton(this);
    Boton->setIcon(QIcon(QStringLiteral(":/imagenes/CARPETA.png")));
    // Without focus of its own, the button can be clicked while the cursor stays in the box, so
    // the click does not cause an exit.
    Boton->setFocusPolicy(Qt::NoFocus);
    Boton->setFixedHeight(21);
    connect(Boton, &QToolButton::clicked, this, [this] { ClickenBoton(Boton); });
    // textChanged also fires for text set by the program, so OnCambio runs for typed and assigned
    // values alike.
    connect(Edicion, &QLineEdit::textChanged, this, [this] {
        if (OnCambio) OnCambio(this);
    });
    // Paths keep the case they are typed in: the file system tells them apart.
    SetLongitudEdit(10);
    SetFontGrande(false);
    ColocarControles();
}

TRuta::~TRuta() = default;

void TRuta::SetTitulo(const QString& Valor) {
    if (Valor == Etiqueta->text()) return;
    Etiqueta->setText(Valor);
    Etiqueta->adjustSize();
}
void TRuta::SetText(const QString& Valor) {
    if (Valor == fText) return;
    // Stored before the box changes, because setText can run OnCambio, whose handler then finds
    // the new value in fText.
    fText = Valor;
    Edicion->setText(Valor);
}
void TRuta::SetTituloPos(TTituloPos Valor) {
    if (Valor == tituloPos) return;
    tituloPos = Valor;
    ColocarControles();
}
void TRuta::SetTituloEsp(int Valor) {
    if (Valor == tituloEsp) return;
    tituloEsp = Valor;
    ColocarControles();
}
// Positions count from 1: 3 selects the third character, at index 2. Zero is stored without
// touching focus or selection.
void TRuta::SetPosicionar(int Valor) {
    if (Valor != 0) {
        Edicion->setFocus();
        Edicion->setSelection(Valor - 1, 1);
    }
    posicionar = Valor;
}
void TRuta::SetWidthEntrada(int Valor) {
    // A width of 1 is kept as 0, which leaves the box no room.
    widthEntrada = Valor == 1 ? 0 : Valor;
    ColocarControles();
}
void TRuta::SetNoVisualizarBoton(bool Valor) {
    noVisualizarBoton = Valor;
    ColocarControles();
}
void TRuta::SetBotonPequeno(bool Valor) {
    botonPequeno = Valor;
    ColocarControles();
}
void TRuta::SetLongitudEdit(int Valor) {
    longitudEdit = Valor;
    // Zero or less means no limit of the field's own; 32767 is QLineEdit's default. SetValor skips
    // its length check in the same case.
    Edicion->setMaxLength(Valor > 0 ? Valor : 32767);
}
void TRuta::SetFontGrande(bool Valor) {
    fontGrande = Valor;
    for (QWidget* w : {static_cast<QWidget*>(Etiqueta), static_cast<QWidget*>(Edicion)}) {
        QFont f = w->font();
        f.setPointSize(Valor ? 12 : 8);
        w->setFont(f);
    }
    Edicion->setFixedHeight(Valor ? 28 : 21);
    Etiqueta->adjustSize();
    ColocarControles();
}

// With the title on the left, a box 200 wide, tituloEsp 80 and a button of 21, the box starts at
// 80, the button at 281 and the control is 304 wide. A button width of 0 hides the button.
void TRuta::ColocarControles() {
    const int boton = AnchoBoton();
    Edicion->setFixedWidth(widthEntrada);
    Boton->setFixedWidth(boton);
    Boton->setVisible(boton > 0);
    if (tituloPos == ecIzquierda) {
        Etiqueta->move(0, 3);
        Edicion->move(tituloEsp, 0);
        resize(widthEntrada + boton + tituloEsp + 3, fontGrande ? 29 : 21);
    } else {
        Etiqueta->move(0, 0);
        Edicion->move(0, 14);
        resize(widthEntrada + boton + 3, 35);
    }
    Boton->move(Edicion->x() + widthEntrada + 1, Edicion->y());
}

// A null value counts as empty, and a value equal to fText returns without calling OnTexto.
void TRuta::SetValor(const QVariant& Valor) {
    const QString nuevo = (Valor.isNull() || !Valor.isValid()) ? QString() : Valor.toString();
    if (nuevo == fText) return;
    // A path that is too long is not cut: with a limit of 10, one of 12 characters brings the
    // message and empties the field. OnTexto runs afterwards in this case too.
    if (longitudEdit > 0 && nuevo.size() > longitudEdit) {
        ui::Avisos().Aviso(QStringLiteral("Ruta demasiado larga"),
                           QStringLiteral("Debe seleccionar una ruta que no supere los %1 caracteres").arg(longitudEdit));
        fText.clear();
        Edicion->clear();
    } else {
        fText = nuevo;
        Edicion->setText(nuevo);
    }
    if (OnTexto) OnTexto(this);
}

void TRuta::Pintar() {
    // DoEnter and DoExit read these two colours later, so they change here; the box itself is
    // given just the normal one now.
    ColorCampoActivo = 12632256;
    ColorCampoNormal = 16777215;
    ColorFondo(Edicion, ColorCampoNormal);
    QFont f = Edicion->font();
    f.setFamily(QStringLiteral("Verdana"));
    f.setBold(false);
    Edicion->setFont(f);
    const TAplicacion* app = ObtenerAplicacion();
    if (app && app->DisenoBlanco) ColorFondo(this, 16777215);
}

void TRuta::SiguienteControl() {
    // The next control of this field's own form, never one of another form.
    if (QWidget* siguiente = ui::SiguienteControlFormulario(Edicion)) siguiente->setFocus(Qt::TabFocusReason);
}

void TRuta::ClickenBoton(QObject*) {
    if (Tipo == ruArchivo) {
        // fText is the starting place of the file dialog. Qt separates filters with ";;", so each
        // "|" in FiltroArchivos is replaced: "A|B" becomes "A;;B".
        const QString elegido = DialogoArchivo
                                    ? DialogoArchivo(FiltroArchivos)
                                    : QFileDialog::getOpenFileName(window(), QString(), fText,
                                                                   QString(FiltroArchivos).replace('|', ";;"));
        if (!elegido.isEmpty() && elegido != fText) {
            SetValor(elegido);
            FCambiado = true;
        }
        // The cursor moves on when a file was chosen and no OnTexto handler is set; otherwise it
        // returns to this field.
        if (!OnTexto && !elegido.isEmpty()) SiguienteControl();
        else Foco();
        return;
    }
    TFormularioRuta f;
    // Starts from the box rather than fText, so a path typed but not yet taken over by DoExit
    // counts.
    f.RutaInicial = Edicion->text();
    const bool aceptado = f.Execute(window());
    // Accepting without a folder is treated like cancelling: the value stays and the cursor comes
    // back.
    const bool tomado = aceptado && !f.RutaLeida.isEmpty();
    if (tomado && f.RutaLeida != fText) {
        SetValor(f.RutaLeida);
        FCambiado = true;
    }
    if (OnTexto || !tomado) Foco();
    else SiguienteControl();
}

void TRuta::DoEnter() {
    EmpezarEntrada();
    QFont f = Etiqueta->font();
    f.setUnderline(true);
    Etiqueta->setFont(f);
    ColorLetra(Etiqueta, ColorLabelActiva);
    ColorFondo(Edicion, ColorCampoActivo);
    AcabarEntrada();
}

void TRuta::DoExit() {
    enCampo = false;
    ColorFondo(Edicion, ColorCampoNormal);
    // Typed text becomes the value here, ahead of OnExit, so the handler already finds it in
    // fText.
    fText = Edicion->text();
    if (OnExit) OnExit(this);
    QFont f = Etiqueta->font();
    f.setUnderline(false);
    f.setBold(false);
    Etiqueta->setFont(f);
    ColorLetra(Etiqueta, ColorLabelNormal);
    AcabarSalida();
}

}  // namespace vkt
