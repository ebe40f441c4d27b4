/*
 * Builds and runs two modal search prompts, one with a choice of field and a text, the other with
 * the text alone. Execute creates the window on the stack, lets the application paint it, calls
 * the hook if one is set, blocks in exec and then copies the answer out of the controls before the
 * window is destroyed. In the first prompt the chosen position links the three parallel lists: it
 * selects the caption and type of the text entry and, at the end, the field returned. Positions
 * count from 1, list indexes from 0.
 */
#include "recordbar/Busqueda.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Paneles.h"
#include "recordbar/CamposFormulario.h"
#include "platform/ui/Colores.h"

namespace vkt {

// These hooks are static, so one that is set stays in force for every later Execute, whichever
// object runs it, until it is cleared.
std::function<void(TVentanaBusqueda&)> TFormularioBusqueda::AlMostrar;
std::function<void(TVentanaBusqueda2&)> TFormularioBusqueda2::AlMostrar;
std::function<bool(QString&)> TFormularioBusqueda2::Sustituto;

namespace {

// The text row of both windows, at its point of the window.
CampoFormulario FilaTexto(int x, int y) {
    return CampoFormulario{"NombreBusqueda", "", 0, -2, TeEdit, Texto, 40, "Texto"}
        .EnPunto(x, y, 300)
        .Con(McTituloArriba | McMayusculas);
}

CampoFormulario FilaBuscar(int x, int y) {
    return CampoFormulario{"BotonBuscar", "", 0, -2, TeBoton, Texto, 0, "Buscar"}.EnPunto(x, y, 97);
}

void FondoGris(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::ColorDesdeBGR(7895160));
    w->setPalette(p);
    // Without this a child widget such as the panel would not paint the palette's window colour.
    w->setAutoFillBackground(true);
}

// The search button as both windows show it: bold, taking Enter.
QPushButton* PrepararBotonBuscar(QPushButton* b) {
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setFixedHeight(25);
    b->setDefault(true);
    return b;
}

}  // namespace

// ---- field and text ----

TVentanaBusqueda::TVentanaBusqueda(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Localización de Registros"));
    setFixedSize(332, 135);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    Tablero1 = new TTablero(this);
    Tablero1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    capa->addWidget(Tablero1);
    const CamposCreados c = CrearCampos(
        nullptr, nullptr,
        {CampoFormulario{"ComboCampos", "", 0, -2, TeOpciones, Entero, 0, "Campo Búsqueda"}.EnPunto(14, 16, 300).Con(
             McTituloArriba),
         FilaTexto(14, 56), FilaBuscar(111, 100)},
        {Tablero1});
    ComboCampos = c[QStringLiteral("ComboCampos")];
    ComboCampos->OnChange = [this](QObject*) { ComboCamposChange(); };
    NombreBusqueda = c[QStringLiteral("NombreBusqueda")];
    BotonBuscar = PrepararBotonBuscar(c.Boton(QStringLiteral("BotonBuscar")));
    connect(BotonBuscar, &QPushButton::clicked, this, [this] { BotonBuscarClick(); });
}

// Positions outside the field list leave the entry untouched. With Tipos "2;1", position 2 reads
// "1" at index 1, so the entry becomes an integer one of width 100.
void TVentanaBusqueda::PrepararBusqueda(int Posicion) {
    if (Posicion < 1 || Posicion > CamposGrid.size()) return;
    NombreBusqueda->SetTitulo(ColumnasGrid.value(Posicion - 1));
    // A missing or non-numeric type gives 0, which matches no branch: the caption changes but the
    // entry keeps its previous type and width.
    const int tipo = TiposGrid.value(Posicion - 1).trimmed().toInt();
    if (tipo == 1) {
        NombreBusqueda->SetTipo(Entero);
        NombreBusqueda->SetEdicionWidth(100);
    } else if (tipo == 2) {
        NombreBusqueda->SetTipo(Texto);
        NombreBusqueda->SetEdicionWidth(300);
    } else if (tipo == 3) {
        NombreBusqueda->SetTipo(Numero);
        NombreBusqueda->SetEdicionWidth(100);
    }
}

void TVentanaBusqueda::ComboCamposChange() {
    PrepararBusqueda(ComboCampos->Ve());
    NombreBusqueda->Foco();
}

void TVentanaBusqueda::BotonBuscarClick() {
    // The text entry's exit first, so that what was typed becomes its value.
    if (NombreBusqueda->Edicion) NombreBusqueda->SetText(NombreBusqueda->Edicion->text());
    accept();
}

void TVentanaBusqueda::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TVentanaBusqueda::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The zero timer puts the focus call off until the event loop runs, after the show event has
    // been handled. With the window as context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] { NombreBusqueda->Foco(); });
}

bool TFormularioBusqueda::Execute(QWidget* padre) {
    TVentanaBusqueda v(padre);
    TAplicacion* app = ObtenerAplicacion();
    if (app) app->PintarCampos(&v);
    v.ColumnasGrid = Columnas.split(';');
    v.CamposGrid = Campos.split(';');
    v.TiposGrid = Tipos.split(';');
    // Each list keeps at most its first 21 entries, so a proposed field further along is not found
    // below.
    for (QStringList* l : {&v.ColumnasGrid, &v.CamposGrid, &v.TiposGrid})
        while (l->size() > 21) l->removeLast();
    v.ComboCampos->SetItems(v.ColumnasGrid);
    v.ComboCampos->EntradaenCombo();
    // With fields "A;B;C" and Campo "B", indexOf gives 1 and the position is 2. A field not in the
    // list gives -1 + 1 = 0, and nothing is preselected.
    const int posicion = int(v.CamposGrid.indexOf(Campo)) + 1;
    if (posicion > 0) {
        v.ComboCampos->SetVe(posicion);
        v.ComboCampos->ComboBox->setCurrentIndex(posicion);
        v.PrepararBusqueda(posicion);
    }
    if (app && app->Velmora) {
        FondoGris(&v);
        FondoGris(v.Tablero1);
        v.ComboCampos->Pintar();
        v.NombreBusqueda->Pintar();
    }
    // The hook sees the window fully prepared, and must run before exec, which blocks until the
    // window closes.
    if (AlMostrar) AlMostrar(v);
    const bool ok = v.exec() == QDialog::Accepted;
    // The answer is read after a cancel too, so Campo and Busqueda are overwritten either way and
    // only the returned value tells whether to use them. Position 3 returns the field at index 2;
    // no choice clears Campo.
    const int elegido = v.ComboCampos->Ve();
    Campo = elegido >= 1 ? v.CamposGrid.value(elegido - 1) : QString();
    Busqueda = v.NombreBusqueda->Valor().toString();
    return ok;
}

// ---- text only ----

TVentanaBusqueda2::TVentanaBusqueda2(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Localización de Registros"));
    setFixedSize(315, 80);
    const CamposCreados c = CrearCampos(nullptr, nullptr, {FilaTexto(8, 8), FilaBuscar(103, 49)}, {this});
    NombreBusqueda = c[QStringLiteral("NombreBusqueda")];
    BotonBuscar = PrepararBotonBuscar(c.Boton(QStringLiteral("BotonBuscar")));
    connect(BotonBuscar, &QPushButton::clicked, this, [this] { BotonBuscarClick(); });
}

void TVentanaBusqueda2::BotonBuscarClick() {
    // The typed text has to be stored before accept, because Execute reads Valor once the window
    // closes.
    if (NombreBusqueda->Edicion) NombreBusqueda->SetText(NombreBusqueda->Edicion->text());
    accept();
}

void TVentanaBusqueda2::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TVentanaBusqueda2::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, [this] { NombreBusqueda->Foco(); });
}

bool TFormularioBusqueda2::Execute(QWidget* padre) {
    // Checked before any window is built: the substitute writes Busqueda by reference, its result
    // stands for accept or cancel, and AlMostrar is not called.
    if (Sustituto) return Sustituto(Busqueda);
    TVentanaBusqueda2 v(padre);
    if (TAplicacion* app = ObtenerAplicacion()) app->PintarCampos(&v);
    if (AlMostrar) AlMostrar(v);
    const bool ok = v.exec() == QDialog::Accepted;
    // Also set on cancel, so the caller must check the result before using the text.
    Busqueda = v.NombreBusqueda->Valor().toString();
    return ok;
}

}  // namespace vkt
