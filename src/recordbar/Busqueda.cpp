#include "recordbar/Busqueda.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Paneles.h"
#include "platform/ui/Colores.h"

namespace vkt {

std::function<void(TVentanaBusqueda&)> TFormularioBusqueda::AlMostrar;
std::function<void(TVentanaBusqueda2&)> TFormularioBusqueda2::AlMostrar;
std::function<bool(QString&)> TFormularioBusqueda2::Sustituto;

namespace {

TEntrada* EntradaTexto(QWidget* padre, int x, int y) {
    auto* e = new TEntrada(padre);
    e->SetTituloPos(Arriba);
    e->SetTitulo(QStringLiteral("Texto"));
    e->SetTipo(Texto);
    e->SetLongitudEdit(40);
    e->SetMayusculas(true);
    e->SetEdicionWidth(300);
    e->move(x, y);
    return e;
}

void FondoGris(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, ui::ColorDesdeBGR(7895160));
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QPushButton* BotonBuscar(QWidget* padre, int x, int y) {
    auto* b = new QPushButton(QStringLiteral("Buscar"), padre);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    b->setGeometry(x, y, 97, 25);
    b->setDefault(true);
    return b;
}

}  // namespace

// ---- field and text ----

TVentanaBusqueda::TVentanaBusqueda(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Localización de Registros"));
    setFixedSize(332, 135);
    Tablero1 = new TTablero(this);
    Tablero1->setGeometry(0, 0, 332, 135);
    Tablero1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ComboCampos = new TEntrada(Tablero1);
    ComboCampos->SetTituloPos(Arriba);
    ComboCampos->SetTitulo(QStringLiteral("Campo Búsqueda"));
    ComboCampos->SetTipo(Entero);
    ComboCampos->SetTipoEntrada(TeOpciones);
    ComboCampos->SetComboWidth(300);
    ComboCampos->move(14, 16);
    ComboCampos->OnChange = [this](QObject*) { ComboCamposChange(); };
    NombreBusqueda = EntradaTexto(Tablero1, 14, 56);
    BotonBuscar = vkt::BotonBuscar(Tablero1, 111, 100);
    connect(BotonBuscar, &QPushButton::clicked, this, [this] { BotonBuscarClick(); });
}

void TVentanaBusqueda::PrepararBusqueda(int Posicion) {
    if (Posicion < 1 || Posicion > CamposGrid.size()) return;
    NombreBusqueda->SetTitulo(ColumnasGrid.value(Posicion - 1));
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
    QTimer::singleShot(0, this, [this] { NombreBusqueda->Foco(); });
}

bool TFormularioBusqueda::Execute(QWidget* padre) {
    TVentanaBusqueda v(padre);
    TAplicacion* app = ObtenerAplicacion();
    if (app) app->PintarCampos(&v);
    v.ColumnasGrid = Columnas.split(';');
    v.CamposGrid = Campos.split(';');
    v.TiposGrid = Tipos.split(';');
    for (QStringList* l : {&v.ColumnasGrid, &v.CamposGrid, &v.TiposGrid})
        while (l->size() > 21) l->removeLast();
    v.ComboCampos->SetItems(v.ColumnasGrid);
    v.ComboCampos->EntradaenCombo();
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
    if (AlMostrar) AlMostrar(v);
    const bool ok = v.exec() == QDialog::Accepted;
    const int elegido = v.ComboCampos->Ve();
    Campo = elegido >= 1 ? v.CamposGrid.value(elegido - 1) : QString();
    Busqueda = v.NombreBusqueda->Valor().toString();
    return ok;
}

// ---- text only ----

TVentanaBusqueda2::TVentanaBusqueda2(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Localización de Registros"));
    setFixedSize(315, 80);
    NombreBusqueda = EntradaTexto(this, 8, 8);
    BotonBuscar = vkt::BotonBuscar(this, 103, 49);
    connect(BotonBuscar, &QPushButton::clicked, this, [this] { BotonBuscarClick(); });
}

void TVentanaBusqueda2::BotonBuscarClick() {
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
    if (Sustituto) return Sustituto(Busqueda);
    TVentanaBusqueda2 v(padre);
    if (TAplicacion* app = ObtenerAplicacion()) app->PintarCampos(&v);
    if (AlMostrar) AlMostrar(v);
    const bool ok = v.exec() == QDialog::Accepted;
    Busqueda = v.NombreBusqueda->Valor().toString();
    return ok;
}

}  // namespace vkt
