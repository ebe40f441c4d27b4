/*
 * Lays out a maintenance window with a record bar, a grid of the records and a panel of fields.
 * DisponerMaestro creates the three parts, and the constructor then gives the grid its columns,
 * links it to the bar, creates the fields and names the key one. Listing requests from the bar go
 * to a single report that the form keeps.
 */
#include "works/TF139.h"

#include <QFrame>
#include <QTabWidget>

#include "app/Aplicacion.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "masters/PiezasMaestros.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

constexpr int kFichero = 115;
// This gives 46 + 170 + 30 = 246; the ten steps of 17 match the ConAlto(10) of the memo. When the
// memo is hidden, the constructor asks for 46 + 30 = 76 instead.
constexpr int kAltoPanel = 46 + 10 * 17 + 30;

const BotonesBarra kBotones139{1, 2, 4, 3,
                               {{1, "Diskette", "Grabar registro"},
                                {2, "Borrado", "Borrar registro"},
                                {3, "Nuevo", "Insertar nuevo registro"},
                                {4, "Listado", "Selección de listados"}}};

// Returns a new report that the caller owns, with its title and columns already set.
std::unique_ptr<TInforme> Listado() {
    auto i = std::make_unique<TInforme>();
    i->Aplicacion = ObtenerAplicacion();
    i->Fichero = kFichero;
    i->Titulo = i->Nombre = QStringLiteral("Concepto de servicios");
    i->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}1"),
                              QStringLiteral("{1}1{4}TIT{5}Titulo{7}100{9}1"),
                              QStringLiteral("{1}1{4}PRE{5}Precio{7}700{8}99{9}14"),
                              QStringLiteral("{1}1{4}IVA{5}Iva{7}820{8}99{9}2{13}4{14}NOM")};
    return i;
}

}  // namespace

// The second string is the column of the data file; the description label has none because it only
// shows text. Label and memo share GrupoDescripcion, so the constructor can show or hide both in
// one call.
const std::vector<CampoFormulario>& TF139::Campos() {
    static const std::vector<CampoFormulario> t = {
        CampoFormulario{"Codigo", "COD", 1, 0, TeEdit, Texto, 6, "Codigo", 1, true}.Con(McMayusculas).En(0, 8, 70, 100),
        CampoFormulario{"Titulo", "TIT", 1, 0, TeEdit, Texto, 50, "Titulo"}.En(0, 200, 316, 90),
        CampoFormulario{"Precio", "PRE", 1, 0, TeEdit, Importe, 10, "Precio"}.En(1, 8, 80, 100),
        CampoFormulario{"TipoIVA", "IVA", 1, 0, TeEdit, Entero, 3, "Tipo I.V.A.", 0, false,
                        {4, "NOM", "COD,NOM,IGRID,RGRID"}}
            .En(1, 200, 40, 90)
            .ConSalida(200),
        CampoFormulario{"EtiquetaDescripcion", "", 0, 0, TeEtiqueta, Texto, 0, "Descripción"}
            .EnPunto(8, 0, 200)
            .EnGrupo("GrupoDescripcion"),
        CampoFormulario{"Memoria1", "DES", 1, 0, TeMemo, Texto, 0, ""}
            .EnPunto(8, 18, 440)
            .ConAlto(10)
            .EnGrupo("GrupoDescripcion"),
    };
    return t;
}

TF139::TF139(QWidget* Propietario) : TFormulario(Propietario) {
    setObjectName(QStringLiteral("F139"));
    setWindowTitle(QStringLiteral("Igualas de Servicios"));
    const bool conMemo = ParametrosActual().VentasConMemo;
    // A height of zero or less falls back to 560.
    const int alto = AlturaVentana(1, 0);
    setFixedSize(620, alto > 0 ? alto : 560);
    const DisposicionMaestro d = DisponerMaestro(this, kFichero, kBotones139, conMemo ? kAltoPanel : 46 + 30);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Panel = d.Panel;
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 70);
    Tabla1->AnadirColumna(QStringLiteral("TIT"), QStringLiteral("Titulo"), 280);
    Tabla1->AnadirColumna(QStringLiteral("PRE"), QStringLiteral("Precio"), 80);
    Tabla1->AnadirColumna(QStringLiteral("IVA"), QStringLiteral("Tipo de IVA"), 140);
    Tabla1->Columnas = QStringLiteral("3,C(4-NOM)");
    Barra1->SetGrid(Tabla1);

    Controles = CrearCampos(nullptr, Panel, Campos());
    Controles.Exigir({"Codigo", "Titulo", "Memoria1", "GrupoDescripcion"});
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Titulo"];
    // Without memos on sales the description is not shown.
    Controles.Grupo("GrupoDescripcion")->setVisible(conMemo);

    // The handler below uses this report by reference, so the form must keep it for as long as the
    // bar can call.
    Informe1 = Listado();
    Barra1->OnFuncion = [this](QObject*, unsigned char Funcion) {
        ListarSalidaBarra(*Informe1, Funcion, Tabla1, "COD");
    };
}

// Defined here because the header only declares TInforme, and the unique_ptr needs the complete
// type to delete it.
TF139::~TF139() = default;

}  // namespace vkt
