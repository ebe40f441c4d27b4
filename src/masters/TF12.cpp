#include "masters/TF12.h"

#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

QStringList Botones() {
    QStringList b{"1*", "2*", "4*", "3*"};
    while (b.size() < 20) b << "";
    b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Insertar nuevo registro"
      << QString::fromUtf8("Informe*Selección de listados");
    return b;
}

// The bar, grid and bottom panel of the two forms.
QTabWidget* Disponer(TFormulario* f, TBarra*& barra, int fichero, const QList<std::pair<const char*, const char*>>& cols) {
    auto* capa = new QVBoxLayout(f);
    capa->setContentsMargins(0, 0, 0, 0);
    barra = new TBarra(f, 1);
    barra->setFixedHeight(39);
    auto* tabla = new TTabla(f);
    auto* panel = new QTabWidget(f);
    panel->addTab(new QWidget, QString());
    panel->tabBar()->hide();
    panel->setFixedHeight(180);
    capa->addWidget(barra);
    capa->addWidget(tabla, 1);
    capa->addWidget(panel);
    barra->Aplicacion = ObtenerAplicacion();
    barra->Fichero = fichero;
    barra->SetTipoBarra(TbMaestro);
    barra->Botones = Botones();
    barra->SetConstruir(true);
    barra->Ultimo = true;
    for (auto [campo, titulo] : cols) tabla->AnadirColumna(campo, QString::fromUtf8(titulo), 120);
    barra->SetGrid(tabla);
    return panel;
}

}  // namespace

const std::vector<CampoFormulario>& TF12::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, 0, CcEdit, Entero, 3, "Código", 1, true},
        {"Nombre", "NOM", 1, 0, CcEdit, Texto, 30, "Nombre", 0, true},
        {"Subcuenta", "CTA", 1, 0, CcEdit, Texto, 10, "Subcuenta de Ingresos"},
        {"Grupo", "GRU", 1, 0, CcEdit, Texto, 3, "Grupo"},
        {"Subgrupo", "SUB", 1, 0, CcEdit, Entero, 4, "Subgrupo"},
        {"TablaReparto", "TABREP", 1, 0, CcEdit, Texto, 5, "Tabla de Reparto"},
    };
    return t;
}

const std::vector<CampoFormulario>& TF12A::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Familia", "FAM", 1, 0, CcEdit, Entero, 3, "Familia", 1},
        {"Codigo", "SUB", 1, 0, CcEdit, Entero, 3, "Código", 2, true},
        {"Nombre", "NOM", 1, 0, CcEdit, Texto, 30, "Nombre", 0, true},
    };
    return t;
}

TF12::TF12(QWidget* padre) : TF12(ParametrosActual().SiAnalitica, padre) {}

TF12::TF12(bool Analitica, QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Familias"));
    resize(600, 480);
    const TAplicacion* app = ObtenerAplicacion();
    const bool contabilidad = app && app->ExisteAplicacion[8];
    QTabWidget* panel = Disponer(this, Barra1, 12, {{"COD", "Código"}, {"NOM", "Nombre"}, {"CTA", "SubCuenta de Ingresos"}});
    Controles = CrearCampos(nullptr, panel, Campos());
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    for (const char* n : {"Grupo", "TablaReparto"}) Controles[n]->SetMayusculas(true);
    Controles["Subcuenta"]->setVisible(contabilidad);
    for (const char* n : {"Grupo", "Subgrupo", "TablaReparto"}) Controles[n]->setVisible(contabilidad && Analitica);
    Image1 = new QPushButton(QStringLiteral("Subfamilias"), panel->widget(0));
    Image1->move(360, 8);
    connect(Image1, &QPushButton::clicked, this, [this] { Image1Click(); });
    Controles["Grupo"]->OnSalidaconCambio = [this](QObject*) { GrupoSalidaconCambio(); };
    Controles["TablaReparto"]->OnSalidaconCambio = [this](QObject*) { TablaRepartoSalidaconCambio(); };
}

void TF12::GrupoSalidaconCambio() {
    if (!Controles["TablaReparto"]->Text().trimmed().isEmpty() && !Controles["Grupo"]->Text().trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("No se puede indicar un grupo con una tabla de reparto"), QString());
        Controles["Grupo"]->SetText(QString());
        Controles["Grupo"]->Foco();
    }
    Controles["Subgrupo"]->SetVe(0);
}

void TF12::TablaRepartoSalidaconCambio() {
    if (!Controles["Grupo"]->Text().trimmed().isEmpty() && !Controles["TablaReparto"]->Text().trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("No se puede indicar una tabla de reparto con un grupo"), QString());
        Controles["TablaReparto"]->SetText(QString());
        Controles["TablaReparto"]->Foco();
    }
}

TF12A* TF12::Image1Click(bool Modal) {
    const int familia = Controles["Codigo"]->Ve();
    if (familia == 0 || Barra1->Insertar || !LeerRegistro1(12, familia)) {
        ui::Avisos().Aviso(QStringLiteral("Debe indicar el código de la familia"), QString());
        Controles["Codigo"]->Foco();
        return nullptr;
    }
    auto* f = new TF12A(familia, this);
    f->setWindowFlag(Qt::Window);
    f->setAttribute(Qt::WA_DeleteOnClose);
    if (Modal) {
        f->setWindowModality(Qt::ApplicationModal);
        f->show();
    }
    return f;
}

TF12A::TF12A(int Familia, QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Subfamilias"));
    resize(520, 420);
    QTabWidget* panel = Disponer(this, Barra1, 13, {{"SUB", "Código"}, {"NOM", "Nombre"}});
    Controles = CrearCampos(nullptr, panel, Campos());
    Barra1->SetCampoClave(1, Controles["Familia"]);
    Barra1->SetCampoClave(2, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    familia = Familia;
    Controles["Familia"]->SetVe(Familia);
}

void TF12A::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    FormActivate();
}

void TF12A::FormActivate() {
    if (PrimerPaso) return;
    PrimerPaso = true;
    if (auto* p = parentWidget()) move(p->mapToGlobal(QPoint(0, 0)) - QPoint(0, 20));
    Controles["Familia"]->SetVe(familia);
    Barra1->SalidaCampoClave(1, Controles["Familia"]);
}

}  // namespace vkt
