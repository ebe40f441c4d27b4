/*
 * Builds the whole window in its constructor: DisponerMaestroLineas turns the field table from
 * Campos into the bar, the grid, the panel and the entries, and the members then keep pointers to
 * them. From there the bar and the grid do the record work. The behaviour added here is the
 * OnFuncion handler, which prints through Informe1, a report on the same data file as the bar.
 */
#include "shell/TF01.h"

#include <QComboBox>
#include <QTabWidget>

#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/MaestroLineas.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

constexpr int kFichero = 1;
constexpr int kOpcionesTipo = 1;  // the option table of the zone kinds

const BotonesBarra kBotonesZonas{1, 2, 4, 3,
                                 {{1, "Diskette", "Grabar registro"},
                                  {2, "Borrado", "Borrar registro"},
                                  {3, "Nuevo", "Insertar nuevo registro"},
                                  {4, "Listado", "Selección de listados"}}};

}  // namespace

const std::vector<CampoFormulario>& TF01::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Entrada1", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
        {"Entrada2", "NOM", 1, 0, TeEdit, Texto, 30, "Nombre", 0, true},
        [] {
            CampoFormulario c{"Tipo", "TIPO", 1, 0, TeOpciones, Entero, 0, "Tipo"};
            c.Ancho = 180;  // the widest kind of zone
            return c;
        }(),
    };
    return t;
}

TF01::TF01(QWidget* Propietario) : TFormulario(Propietario) {
    setObjectName(QStringLiteral("F01"));
    setWindowTitle(QStringLiteral("Zonas"));
    // A single border: the size is the form's.
    const int alto = AlturaVentana(0, 0);
    // AlturaVentana may give no usable height; a result of 0 or less falls back to 420 pixels.
    setFixedSize(480, alto > 0 ? alto : 420);
    // The grid shows the kind by its name.
    MaestroLineas d = DisponerMaestroLineas(this, kFichero, kBotonesZonas, Campos(),
                                            {{"COD", "Código", 70}, {"NOM", "Nombre", 250}, {"TIPO", "Tipo", 120}},
                                            QStringLiteral("2,O%1").arg(kOpcionesTipo));
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Panel = d.Panel;
    Controles = std::move(d.Controles);
    // The pointers are taken from the member and not from d.Controles, which the move above has
    // left without its entries.
    Entrada1 = Controles["Entrada1"];
    Entrada2 = Controles["Entrada2"];
    Tipo = Controles["Tipo"];
    Tipo->TabladeOpciones = kOpcionesTipo;
    // The option table is set first, because the entry turns into a combo of that table's texts.
    Tipo->EntradaenCombo();
    if (Tipo->ComboBox) Tipo->ComboBox->setFixedHeight(21);  // within the field's line

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = kFichero;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Listado de Zonas");
    Informe1->Cabecera = QStringList{QStringLiteral("{1}1{4}COD{5}Código{7}1{9}2"),
                                     QStringLiteral("{1}1{4}NOM{5}Nombre Zona{7}150{9}1"),
                                     QStringLiteral("{1}1{4}TIPO{5}Tipo de Zona{7}700{8}%1{9}6").arg(kOpcionesTipo)};
    // The listing choice hands its output (21 screen ... 25 spreadsheet).
    Barra1->OnFuncion = [this](QObject*, unsigned char Funcion) {
        if (Funcion < 21 || Funcion > 25) return;
        try {
            // Outputs 21 to 24 initialise the report on each listing; output 25 does so only when
            // the report has not been initialised yet.
            if (Funcion != 25 || !Informe1->Inicializado) Informe1->Inicializar();
            Informe1->Listar(Funcion, QStringLiteral("COD"));
        } catch (const std::exception& e) {
            // No failure of a listing ends the program.
            MostrarAviso(QStringLiteral("No se ha podido obtener el listado"), QString::fromUtf8(e.what()));
        }
    };
}

// Defined here because the header only forward declares TInforme, and the unique_ptr needs the
// complete type to delete it.
TF01::~TF01() = default;

}  // namespace vkt
