#include "controls/Ruta.h"

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTreeView>

#include "app/Aplicacion.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/Colores.h"
#include "platform/ui/FormularioDe.h"

namespace vkt {

std::function<void(TVentanaRuta&)> TFormularioRuta::AlMostrar;
std::function<bool(QString&)> TFormularioRuta::Sustituto;
std::function<QString(const QString&)> TRuta::DialogoArchivo;

TVentanaRuta::TVentanaRuta(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Selección de carpeta"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(404, 473);
    Modelo = new QFileSystemModel(this);
    Modelo->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    Modelo->setRootPath(QDir::rootPath());
    Carpetas = new QTreeView(this);
    Carpetas->setModel(Modelo);
    for (int c = 1; c < Modelo->columnCount(); ++c) Carpetas->hideColumn(c);
    Carpetas->setHeaderHidden(true);
    Carpetas->setRootIndex(Modelo->index(QDir::rootPath()));
    Carpetas->setGeometry(2, 2, 400, 427);
    Aceptar = new QPushButton(QStringLiteral("Aceptar"), this);
    Aceptar->setGeometry(154, 438, 97, 25);
    connect(Aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

bool TFormularioRuta::Execute(QWidget* padre) {
    if (Sustituto) return Sustituto(RutaLeida);
    TVentanaRuta v(padre);
    QObject::connect(v.Carpetas, &QTreeView::clicked, &v,
                     [this, &v](const QModelIndex& i) { RutaLeida = v.Modelo->filePath(i); });
    if (AlMostrar) AlMostrar(v);
    return v.exec() == QDialog::Accepted;
}

TRuta::TRuta(QWidget* padre) : TCampoEdicion(padre) {
    ColorLetra(Etiqueta, ColorLabelNormal);
    ColorFondo(Edicion, ColorCampoNormal);
    Boton = new QToolButton(this);
    Boton->setIcon(QIcon(QStringLiteral(":/imagenes/CARPETA.png")));
    Boton->setFocusPolicy(Qt::NoFocus);
    Boton->setFixedHeight(21);
    connect(Boton, &QToolButton::clicked, this, [this] { ClickenBoton(Boton); });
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
void TRuta::SetPosicionar(int Valor) {
    if (Valor != 0) {
        Edicion->setFocus();
        Edicion->setSelection(Valor - 1, 1);
    }
    posicionar = Valor;
}
void TRuta::SetWidthEntrada(int Valor) {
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

void TRuta::SetValor(const QVariant& Valor) {
    const QString nuevo = (Valor.isNull() || !Valor.isValid()) ? QString() : Valor.toString();
    if (nuevo == fText) return;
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
        const QString elegido = DialogoArchivo
                                    ? DialogoArchivo(FiltroArchivos)
                                    : QFileDialog::getOpenFileName(window(), QString(), fText,
                                                                   QString(FiltroArchivos).replace('|', ";;"));
        if (!elegido.isEmpty() && elegido != fText) {
            SetValor(elegido);
            FCambiado = true;
        }
        if (!OnTexto && !elegido.isEmpty()) SiguienteControl();
        else Foco();
        return;
    }
    TFormularioRuta f;
    const bool aceptado = f.Execute(window());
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
