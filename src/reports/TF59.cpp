/*
 * Builds the form that keeps the sales representatives and, with commission by conditions, a panel
 * of condition lines below their grid. The constructor makes two bars that refer to each other,
 * each with its own grid, and takes the fields of both levels from a single table. The
 * representative's code is copied into the hidden key of the lines, so the detail bar follows the
 * record on screen. The commission mode is read while the window is built and decides its width,
 * its columns and what is visible.
 */
#include "reports/TF59.h"

#include <QGroupBox>
#include <algorithm>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const BotonesBarra kBotonesRepresentantes{1, 2, 0, 3,
                                          {{1, "Diskette", "Grabar registro"},
                                           {2, "Borrado", "Borrar registro"},
                                           {3, "Nuevo", "Insertar nuevo registro"}}};

// Asked once, in the constructor: an open window keeps its layout if the parameter changes later,
// and showEvent goes by the panel's visibility instead.
bool PorCondiciones() { return ParametrosActual().TipoComision == 2; }

constexpr int kAltoCondiciones = 330;

}  // namespace

const std::vector<CampoFormulario>& TF59::Campos() {
    using C = CampoFormulario;
    // The third value ties a field to its bar, 1 for the representative and 2 for the condition
    // line. The subfamily search also takes the Familia field, because its key is FAM plus SUB:
    // subfamily 3 of family 1 is not subfamily 3 of family 2. CodigoDetalle and Linea are hidden
    // but must exist as the detail bar's two key fields.
    static const std::vector<CampoFormulario> t = {
        {"Entrada1", "COD", 1, 0, TeEdit, Entero, 3, "Codigo", 1, true},
        {"Entrada2", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true},
        {"Comision", "PORCOM", 1, 0, TeEdit, Numero, 6, "% Comisión"},
        C{"CodigoDetalle", "COD", 2, -2, TeEdit, Entero, 3, "", 1}.Con(McOculto),
        C{"Linea", "LIN", 2, -2, TeEdit, Entero, 6, "", 2}.Con(McOculto),
        C{"Producto", "ART", 2, -2, TeEdit, Entero, 8, "Producto", 0, false, {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .En(0, 10, 70, 80)
            .ConSalida(170),
        C{"Familia", "FAM", 2, -2, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM", "COD(50),NOM(250)"}}
            .En(1, 10, 40, 80)
            .ConSalida(200),
        C{"Subfamilia", "SUB", 2, -2, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", "SUB(50),NOM(250)", false, false, "Familia", "FAM,SUB"}}
            .En(2, 10, 40, 80)
            .ConSalida(200),
        C{"Marca", "MAR", 2, -2, TeEdit, Entero, 3, "Marca", 0, false, {8, "NOM", "COD(65),NOM(300)"}}
            .En(3, 10, 40, 80)
            .ConSalida(200),
        C{"PorcentajeArt", "POR", 2, -2, TeEdit, Numero, 8, "% Comisión", 0, true}.En(4, 10, 70, 80),
    };
    return t;
}

TF59::TF59(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Representantes"));
    const bool condiciones = PorCondiciones();
    resize(condiciones ? 620 : 495, 560);
    const DisposicionMaestro d = DisponerMaestro(this, 21, kBotonesRepresentantes, 90);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 60);
    Tabla1->AnadirColumna(QStringLiteral("NOM"), QStringLiteral("Nombre"), 300);
    // By conditions the representative's own percentage stays stored (the
    // last level of the lookup) but is neither shown nor typed here.
    if (!condiciones)
        Tabla1->AnadirColumna(QStringLiteral("PORCOM"), QString::fromUtf8("% Comisión"), 80, taRightJustify);
    Barra1->SetGrid(Tabla1);

    TableroCondiciones = new QGroupBox(QString::fromUtf8("Condiciones de cálculo"), this);
    TableroCondiciones->setObjectName(QStringLiteral("TableroCondiciones"));
    static_cast<QVBoxLayout*>(layout())->addWidget(TableroCondiciones);
    auto* interior = new QVBoxLayout(TableroCondiciones);
    auto* paginas = new QTabWidget(TableroCondiciones);
    // One page with its tab bar hidden: it is just the surface that CrearCampos fills with the
    // fields of a line, so it must exist before that call.
    paginas->addTab(new QWidget, QString());
    paginas->tabBar()->hide();
    paginas->setFixedHeight(140);
    Barra2 = new TBarra(TableroCondiciones, 2);
    Barra2->Aplicacion = Barra1->Aplicacion;
    Barra2->Fichero = 108;
    Barra2->SetTipoBarra(Detalle1);
    Barra2->Botones =
        LineasBotones(BotonesBarra{1, 0, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}});
    Barra2->SetConstruir(true);
    Barra2->setFixedHeight(39);
    Barra2->BarraRelacionada[1] = Barra1;
    Barra1->BarraRelacionada[1] = Barra2;
    Tabla2 = new TTabla(TableroCondiciones);
    Tabla2->AnadirColumna(QStringLiteral("FAM"), QStringLiteral("Familia"), 50);
    // NOM_12_FAM shows the NOM of data file 12 found through this line's FAM; the subfamily's name
    // needs both FAM and SUB.
    Tabla2->AnadirColumna(QStringLiteral("NOM_12_FAM"), QString(), 80);
    Tabla2->AnadirColumna(QStringLiteral("SUB"), QStringLiteral("Subfam."), 50);
    Tabla2->AnadirColumna(QStringLiteral("NOM_13_FAM_SUB"), QString(), 80);
    Tabla2->AnadirColumna(QStringLiteral("MAR"), QStringLiteral("Marca"), 50);
    Tabla2->AnadirColumna(QStringLiteral("NOM_8_MAR"), QString(), 70);
    Tabla2->AnadirColumna(QStringLiteral("ART"), QStringLiteral("Producto"), 60);
    Tabla2->AnadirColumna(QStringLiteral("NOM_9_ART"), QString(), 90);
    Tabla2->AnadirColumna(QStringLiteral("POR"), QString::fromUtf8("% Comisión"), 70, taRightJustify);
    Barra2->SetGrid(Tabla2);
    interior->addWidget(Barra2);
    interior->addWidget(Tabla2, 1);
    interior->addWidget(paginas);

    Controles = CrearCampos(nullptr, d.Panel, Campos(), {paginas->widget(0)});
    Controles.Exigir({"Entrada1", "Entrada2", "Comision", "CodigoDetalle", "Linea", "Producto", "Familia",
                      "Subfamilia", "Marca", "PorcentajeArt"});
    Barra1->SetCampoClave(1, Controles["Entrada1"]);
    Barra1->CampoFoco = Controles["Entrada2"];
    Barra2->SetCampoClave(1, Controles["CodigoDetalle"]);
    Barra2->SetCampoClave(2, Controles["Linea"]);
    Barra2->Ultimo = true;  // the lines are numbered by the bar
    Barra2->CampoFoco = Controles["Producto"];

    // The condition lines carry the representative's code.
    const auto codigo = [this](QObject*) { Controles["CodigoDetalle"]->SetValor(Controles["Entrada1"]->Valor()); };
    // The code on screen changes with a new record, a record read or a code typed by hand. Going
    // from representative 3 to 7 must put 7 in CodigoDetalle each way, or the lines would stay
    // under 3. Barra2 repeats the copy for a new line.
    Barra1->OnNuevo = codigo;
    Barra1->OnDespuesdeLeer = codigo;
    Controles["Entrada1"]->OnSalidaconCambio = codigo;
    Barra2->OnNuevo = codigo;
    Controles.Consulta("Producto")->OnPulsaBoton = [this](QObject*) { ProductoPulsaBoton(); };
    Controles["Producto"]->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };

    Controles["Comision"]->setVisible(!condiciones);
    TableroCondiciones->setVisible(condiciones);
    if (!condiciones) {
        // The master panel stands at the bottom of the narrow window.
        static_cast<QVBoxLayout*>(layout())->setAlignment(d.Panel, Qt::AlignBottom);
        setFixedWidth(495);
    }
}

TF59::~TF59() = default;

// The split needs real heights, so it is done here and not in the constructor. With a grid of 400
// and a panel of 330 the panel gets 365; with a grid of 200 half would be 265, so the minimum of
// 330 applies.
void TF59::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (const int alto = AlturaVentana(0, 0); alto > 0) resize(width(), alto);
    // By conditions the panel takes half of the height it shares with the
    // representatives' grid.
    // (never less than its bar, a few rows and the fields of a line need).
    if (TableroCondiciones->isVisible())
        TableroCondiciones->setFixedHeight(
            std::max(kAltoCondiciones, (Tabla1->height() + TableroCondiciones->height() + 1) / 2));
}

void TF59::ProductoPulsaBoton() {
    // The NULL test is needed because in SQL a null NOACT does not match the comparison with an
    // empty text.
    Controles.Consulta("Producto")->SQLGrid = QStringLiteral("NOACT='' OR NOACT IS NULL");
}

void TF59::ProductoSalidaconCambio() {
    TEntrada* producto = Controles["Producto"];
    const int art = producto->Valor().toInt();
    if (art == 0) return;
    // The read comes first because NOACT is taken from the record it loads. An article that is not
    // found raises no question and is kept.
    if (LeerRegistro1(9, art) && campo::Txt(9, "NOACT").trimmed() == QLatin1String("*") &&
        !Confirmar(QString::fromUtf8("El artículo seleccionado no se encuentra activo"),
                   QString::fromUtf8("¿Desea seleccionarlo de todos modos?"), false)) {
        producto->SetValor(0);
        producto->setFocus();
        return;
    }
    // With an article given, the cursor jumps over family, subfamily and brand straight to the
    // percentage.
    Controles["PorcentajeArt"]->setFocus();
}

}  // namespace vkt
