#include "pos/TF111.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const BotonesBarra kBotonesTiendas{1, 2, 4, 3,
                                   {{1, "Diskette", "Grabar registro"},
                                    {2, "Borrado", "Borrar registro"},
                                    {3, "Nuevo", "Insertar nuevo registro"},
                                    {4, "Listado", "Selección de listados"}}};
const QChar kSep(0x00FF);

}  // namespace

const std::vector<CampoFormulario>& TF111::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
        {"Descripcion", "DES", 1, 0, TeEdit, Texto, 40, "Descripción", 0, true},
        CampoFormulario{"TiendaSerie", "COD", 2, -2, TeEdit, Entero, 3, "Tienda", 1}.Con(McOculto),
        CampoFormulario{"Serie", "SER", 2, -2, TeEdit, Texto, 5, "Serie", 2, true, {15, "NOM"}}.Con(McMayusculas),
    };
    return t;
}

TF111::TF111(QWidget* padre) : TF111(ParametrosActual().IncluirCobroEnCierre, padre) {}

TF111::TF111(bool IncluirCobros, QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Tiendas"));
    resize(560, 560);
    const DisposicionMaestro d = DisponerMaestro(this, 101, kBotonesTiendas, 60);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 80);
    Tabla1->AnadirColumna(QStringLiteral("DES"), QString::fromUtf8("Descripción"), 300);
    Barra1->SetGrid(Tabla1);

    // The series of the shop's receipts, below the shops.
    TableroSeries = new QGroupBox(QString::fromUtf8("Serie de cobros a incluir en el cierre de caja"), this);
    TableroSeries->setObjectName(QStringLiteral("TableroSeries"));
    auto* capa = static_cast<QVBoxLayout*>(layout());
    capa->addWidget(TableroSeries);
    auto* interior = new QVBoxLayout(TableroSeries);
    auto* paginas = new QTabWidget(TableroSeries);
    paginas->addTab(new QWidget, QString());
    paginas->tabBar()->hide();
    paginas->setFixedHeight(40);
    Barra2 = new TBarra(TableroSeries, 2);
    Barra2->Aplicacion = Barra1->Aplicacion;
    Barra2->Fichero = 134;
    Barra2->SetTipoBarra(Detalle1);
    Barra2->Botones = LineasBotones(BotonesBarra{0, 2, 0, 3, {{2, "Borrado", "Borrar registro"}, {3, "Nuevo", "Insertar nuevo registro"}}});
    Barra2->SetConstruir(true);
    Barra2->setFixedHeight(39);
    Barra2->BarraRelacionada[1] = Barra1;
    Barra1->BarraRelacionada[1] = Barra2;
    Tabla2 = new TTabla(TableroSeries);
    Tabla2->AnadirColumna(QStringLiteral("SER"), QStringLiteral("Serie"), 80);
    Tabla2->AnadirColumna(QStringLiteral("NOM_15_SER"), QStringLiteral("Nombre"), 300);
    Barra2->SetGrid(Tabla2);
    interior->addWidget(Barra2);
    interior->addWidget(Tabla2, 1);
    interior->addWidget(paginas);

    Controles = CrearCampos(nullptr, d.Panel, Campos(), {paginas->widget(0)});
    Controles.Exigir({"Codigo", "Descripcion", "TiendaSerie", "Serie"});
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Descripcion"];
    Barra2->SetCampoClave(1, Controles["TiendaSerie"]);
    Barra2->SetCampoClave(2, Controles["Serie"]);
    Barra2->CampoFoco = Controles["Serie"];
    TableroSeries->setVisible(IncluirCobros);

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = 101;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Listado de Tiendas");
    Informe1->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"),
                                     QString::fromUtf8("{1}1{4}DES{5}Descripción{7}150{9}1")};
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { ListarSalidaBarra(*Informe1, f, Tabla1, "COD"); };
    // The rows of the shop on screen carry its code.
    const auto codigo = [this](QObject*) { Controles["TiendaSerie"]->SetValor(Controles["Codigo"]->Valor()); };
    Barra1->OnNuevo = codigo;
    Barra1->OnDespuesdeLeer = codigo;
    Controles["Codigo"]->OnSalidaconCambio = codigo;
    Controles["Serie"]->OnExit = [this](QObject*) { SerieExit(); };
}

TF111::~TF111() = default;

void TF111::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    TableroSeries->setFixedHeight(std::max(120, (height() - 60) / 2));
}

void TF111::SerieExit() {
    TEntrada* serie = Controles["Serie"];
    const QString s = serie->Text().trimmed().toUpper();
    if (s.isEmpty()) return;
    const QString tienda = QString::number(Controles["Codigo"]->Valor().toInt());
    db::TTablaMemoria* filas = Barra1->FicheroDetalle[1].get();
    if (!filas) return;
    bool esta = false;
    for (auto c = filas->ClonarCursor(); !c->Eof() && !esta; c->Next())
        esta = c->Valor(QStringLiteral("COD")).toInt() == tienda.toInt() &&
               c->Valor(QStringLiteral("SER")).toString().trimmed().compare(s, Qt::CaseInsensitive) == 0;
    if (!esta) {
        Barra1->InsertarRegistroDetalle(1, tienda + kSep + s);
        Barra1->HayModificacion = true;
        Barra2->ActualizarGrid();
    }
    Controles["TiendaSerie"]->SetValor(tienda.toInt());
    Barra2->NuevoDetalle(true);
}

}  // namespace vkt
