/*
 * Builds the warehouse master form from a shared bar, grid and field layout over data file 45, and
 * adds its printed listing. DisponerMaestroLineas creates the controls and the members keep what
 * it returns; the one handler attached here sends a listing choice of the bar to Informe1.
 */
#include "stock/TF84.h"

#include <QTabWidget>

#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "masters/PiezasMaestros.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/MaestroLineas.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

constexpr int kFichero = 45;

const BotonesBarra kBotonesAlmacenes{1, 2, 4, 3,
                                     {{1, "Diskette", "Grabar registro"},
                                      {2, "Borrado", "Borrar registro"},
                                      {3, "Nuevo", "Insertar nuevo registro"},
                                      {4, "Listado", "Selección de listados"}}};

}  // namespace

const std::vector<CampoFormulario>& TF84::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Entrada1", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
        {"Entrada2", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true},
    };
    return t;
}

TF84::TF84(QWidget* Propietario) : TFormulario(Propietario) {
    setObjectName(QStringLiteral("F84"));
    setWindowTitle(QStringLiteral("Almacenes"));
    const int alto = AlturaVentana(0, 0);
    // When AlturaVentana gives no positive height, the window is 420 pixels high.
    setFixedSize(420, alto > 0 ? alto : 420);
    MaestroLineas d = DisponerMaestroLineas(this, kFichero, kBotonesAlmacenes, Campos(),
                                            {{"COD", "Código", 60}, {"NOM", "Nombre", 289}}, QStringLiteral("2,O1"));
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Panel = d.Panel;
    // The set of controls is moved out of d, so the fields are looked up in the member and no
    // longer in d.
    Controles = std::move(d.Controles);
    Entrada1 = Controles["Entrada1"];
    Entrada2 = Controles["Entrada2"];

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = kFichero;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Listado de Zonas");
    Informe1->TamanoLetra = 8;
    Informe1->Cabecera = QStringList{QStringLiteral("{1}1{4}COD{5}Código{7}1{9}2"),
                                     QStringLiteral("{1}1{4}NOM{5}Nombre Zona{7}100{9}1")};
    // The listing choice hands its output (21 screen ... 25 spreadsheet).
    Barra1->OnFuncion = [this](QObject*, unsigned char Funcion) { ListarSalidaBarra(*Informe1, Funcion, Tabla1, "COD"); };
}

// TInforme is only declared in the header, so the unique_ptr holding the report has to be
// destroyed here, where the type is complete.
TF84::~TF84() = default;

}  // namespace vkt
