/*
 * Builds a maintenance form in which one record bar serves both the grid and the edit fields of a
 * single data file. The constructor finds out once whether the accounting application exists, and
 * that answer settles the window width, the account field, the extra grid columns and the report.
 * After that the form only reacts: a bar function is passed on to the chosen report, and a changed
 * account goes through SubcuentaContableSalidaconCambio, which puts the completed number back in
 * the field.
 */
#include "accounting/TF44.h"

#include <QTabWidget>

#include "accounting/CuentasContables.h"
#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/FuncionesComunes.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

constexpr int kFichero = 39;

const BotonesBarra kBotones44{1, 2, 4, 3,
                              {{1, "Diskette", "Grabar registro"},
                               {2, "Borrado", "Borrar registro"},
                               {3, "Nuevo", "Insertar nuevo registro"},
                               {4, "Listado", "Selección de listados"}}};

// The caller owns the report. The constructor keeps both variants as members, so the bare pointer
// its bar handler captures stays valid while they are not replaced.
std::unique_ptr<TInforme> Listado(bool conCuenta) {
    auto i = std::make_unique<TInforme>();
    i->Aplicacion = ObtenerAplicacion();
    i->Fichero = kFichero;
    i->Titulo = i->Nombre = QStringLiteral("Conceptos de gastos");
    i->Cabecera = QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2"),
                              QString::fromUtf8("{1}1{4}NOM{5}Descripción{7}80{9}1")};
    if (conCuenta) i->Cabecera << QStringLiteral("{1}1{4}CTA{5}Subcuenta gastos{7}500{9}1");
    return i;
}

}  // namespace

// The table is built on the first call and shared by later ones, so the constructor alters a copy.
// The account has to stay the third row, because the constructor reaches it as campos[2].
const std::vector<CampoFormulario>& TF44::Campos() {
    static const std::vector<CampoFormulario> t = {
        {"Codigo", "COD", 1, 0, TeEdit, Entero, 6, "Código", 1, true},
        {"Descripcion", "NOM", 1, 0, TeEdit, Texto, 40, "Descripción", 0, true},
        {"SubCuentaContable", "CTA", 1, 0, TeEdit, Texto, 10, "Cuenta Contable", 0, false,
         {8415, "NOM", "COD,NOM", false, true}},
    };
    return t;
}

TF44::TF44(QWidget* Propietario) : TFormulario(Propietario) {
    setObjectName(QStringLiteral("F44"));
    setWindowTitle(QString::fromUtf8("Introducción de Conceptos de gastos"));
    TAplicacion* app = ObtenerAplicacion();
    // A null application counts as having no accounting.
    ConContabilidad = app && app->ExisteAplicacion[8];
    const int alto = AlturaVentana(0, 0);
    // A height of zero or less from AlturaVentana is replaced by 420.
    setFixedSize(ConContabilidad ? 640 : 397, alto > 0 ? alto : 420);
    // Without the accounting database the account is neither shown nor
    // looked up.
    std::vector<CampoFormulario> campos = Campos();
    if (!ConContabilidad) {
        // The row is emptied of its lookup and hidden, not removed: the constructor still fetches
        // SubCuentaContable and sets a handler on it, whichever way ConContabilidad went.
        campos[2].Consulta = ConsultaCampo{};
        campos[2] = campos[2].Con(McOculto);
    }
    const DisposicionMaestro d = DisponerMaestro(this, kFichero, kBotones44, 30 + 23 * 3);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Panel = d.Panel;
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 60);
    Tabla1->AnadirColumna(QStringLiteral("NOM"), QString::fromUtf8("Descripción"), 289);
    if (ConContabilidad) {
        Tabla1->AnadirColumna(QStringLiteral("CTA"), QStringLiteral("Cuenta Contable"), 90);
        Tabla1->AnadirColumna(QStringLiteral("CTA"), QStringLiteral("Nombre de la cuenta"), 160);
        // Both columns above are on CTA, so the second needs this entry to show the NOM of file
        // 8415, the file the account field also looks up.
        Tabla1->Columnas = QStringLiteral("3,C(8415-NOM)");
    }
    Barra1->SetGrid(Tabla1);

    Controles = CrearCampos(nullptr, Panel, campos);
    Codigo = Controles["Codigo"];
    Descripcion = Controles["Descripcion"];
    SubCuentaContable = Controles["SubCuentaContable"];
    Barra1->SetCampoClave(1, Codigo);
    Barra1->CampoFoco = Descripcion;
    SubCuentaContable->OnSalidaconCambio = [this](QObject*) { SubcuentaContableSalidaconCambio(); };

    Informe1 = Listado(true);
    Informe2 = Listado(false);
    // The report is picked here and captured by the handler, so changing ConContabilidad later
    // would not switch it.
    TInforme* informe = ConContabilidad ? Informe1.get() : Informe2.get();
    Barra1->OnFuncion = [this, informe](QObject*, unsigned char Funcion) {
        ListarSalidaBarra(*informe, Funcion, Tabla1, "COD");
    };
}

TF44::~TF44() = default;

// The field is rewritten only after the digit count is known and the length accepted. With a count
// of 0 it returns silently, and on a database error it warns; either way the typed text stays.
void TF44::SubcuentaContableSalidaconCambio() {
    const QString tecleada = SubCuentaContable->Text().trimmed();
    try {
        const int digitos = DigitosContables();
        if (digitos == 0) return;
        // A rest longer than the digits would be cut onto another account:
        // it is refused with its reason and left as typed.
        if (CuentaExcedeDigitos(tecleada, digitos)) {
            ui::Avisos().Aviso(TextoCuentaExcedeDigitos(tecleada),
                               QString::fromUtf8("La cuenta indicada no sera ajustada, Deberá ajustarla manualmente"));
            return;
        }
        SubCuentaContable->SetValor(CompletarCuenta(tecleada, digitos));
    } catch (const db::ErrorBD&) {
        ui::Avisos().Aviso(QString::fromUtf8("No se ha indicado en contabilidad el nº de digitos contables"),
                           QString::fromUtf8("La cuenta indicada no sera ajustada, Deberá ajustarla manualmente"));
    }
}

}  // namespace vkt
