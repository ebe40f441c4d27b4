/*
 * Runs the tariff update when the VAT rates change and lists the articles whose retail price it
 * moved. The constructor builds the window from the bar, two notes and one check box, and prepares
 * the report Informe1. Function 1 of the bar reaches Proceso, which asks for confirmation, lets
 * ActualizarTarifasIVA do the work and receives the moved prices from it. Those rows go on to
 * Listar, which copies them to a memory table for the length of one print. Database errors end in
 * a notice to the user in both steps.
 */
#include "masters/TF143.h"

#include <QDate>
#include <QLabel>

#include "controls/Entrada.h"
#include "data/TablasMemoria.h"
#include "masters/TF103.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/PreciosIVA.h"

namespace vkt {

const std::vector<CampoFormulario>& TF143::Campos() {
    using C = CampoFormulario;
    // Built on the first call and shared after that. The name given here is the key by which the
    // constructor and Proceso find the box in Controles.
    static const std::vector<C> t{C{"MantenerPVP", "", 0, -1, TeCheck, Texto, 0, "Mantener P.V.P."}.EnPunto(20, 185)};
    return t;
}

TF143::TF143(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F143"));
    setWindowTitle(QStringLiteral("Actualizacion de Tarifas por cambio de tipo de IVA"));
    resize(560, 230);
    Barra1 = CrearBarraProcesoIVA(this, 560);
    Explicacion = new QLabel(
        QStringLiteral("Procesos para actualización de tarifas de ventas  de los producto por cambio de % de I.V.A."), this);
    Explicacion->setWordWrap(true);
    Explicacion->setFixedHeight(36);
    Nota = new QLabel(QString::fromUtf8(
                          "Las tarifas se actualizan con los tipos de I.V.A. vigentes el día en que se realiza el "
                          "proceso. Con \"Mantener P.V.P.\" se rebajan las tarifas sin I.V.A. para que el precio final "
                          "con I.V.A. no cambie. El proceso debe realizarse el día en que entran en vigor los nuevos "
                          "tipos de I.V.A."),
                      this);
    Nota->setWordWrap(true);
    Nota->setFixedHeight(90);
    ApilarFilas(this, {{0, {Barra1}}, {6, {Explicacion}, 10, 10}, {4, {Nota}, 10, 10}});
    Controles = CrearCampos(this, nullptr, Campos());
    Barra1->CampoFoco = Controles["MantenerPVP"];
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    // Informe1 is null until it is handed over here, and Listar uses it directly. The five names
    // COD, TAR, NOM, PVPANT and PVP must match the fields of the table built in Listar.
    PrepararProcesoIVA(Controles["MantenerPVP"], Informe1, QStringList{QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2{8}99"),
                                     QStringLiteral("{1}1{4}TAR{5}Tarifa{7}130{9}2"),
                                     QStringLiteral("{1}1{4}NOM{5}Nombre{7}200{9}1"),
                                     QStringLiteral("{1}1{4}PVPANT{5}P.V.P. Anterior{7}800{9}3{34}2"),
                                     QStringLiteral("{1}1{4}PVP{5}P.V.P. Nuevo{7}950{9}3{34}2")});
}

// Defined here because the header only declares TInforme, and the unique_ptr needs the complete
// type to delete it.
TF143::~TF143() = default;

void TF143::Barra1Funcion(int Funcion) {
    if (Funcion == 1) Proceso();
}

// False when the user declines or the update fails. The listing comes after the update and reports
// its own errors, so a failed listing still gives true.
bool TF143::Proceso() {
    if (!ui::Avisos().Confirmar(QStringLiteral("Confirma realizar el procesos de actualizar las tarifas de los productos"),
                                QStringLiteral("Se recomienda realizar una copia de seguridad antes de realizar este proceso"),
                                false))
        return false;
    int hoy = Hoy;
    // A day set in Hoy beforehand wins; 0 takes the system date, so 5 March 2024 becomes 20240305.
    if (!hoy) {
        const QDate d = QDate::currentDate();
        hoy = d.year() * 10000 + d.month() * 100 + d.day();
    }
    std::vector<PVPMovido> movidos;
    try {
        AbrirMensaje(QStringLiteral("Actualizando Tarifa Venta a los Productos..."), false);
        movidos = ActualizarTarifasIVA(Controles["MantenerPVP"]->Text() == "*", hoy,
                                       [](const QString& l) { ActualizarMensaje(l); });
        CerrarMensaje();
    } catch (const db::ErrorBD& e) {
        // The progress message is closed before the notice, as on the normal path, so that it does
        // not stay open after a failure.
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString::fromUtf8("No se ha realizado ningún cambio"));
        return false;
    }
    ui::Avisos().Aviso(QStringLiteral("Procesos terminado"), QString());
    if (!movidos.empty()) Listar(movidos);
    return true;
}

void TF143::Listar(const std::vector<PVPMovido>& Filas) {
    try {
        std::unique_ptr<db::TTablaMemoria> t =
            CrearTablaMemoria(QStringLiteral("Fichero_F143"), QStringLiteral("I_COD*,I_TAR*,S60_NOM,R_PVPANT,R_PVP"));
        t->Open();
        // The values follow the field order of the specification above, so a change in one needs
        // the same change in the other.
        for (const PVPMovido& m : Filas) t->AnadirFila({m.Codigo, m.Tarifa, m.Nombre, m.Antes, m.Despues});
        Informe1->Inicializar();
        Informe1->Titulo =
            QString::fromUtf8("Relación de Productos que se ha incrementado el PVP en un centimo por redondeos");
        Informe1->FicheroDataSet = t.get();
        Informe1->Listar(SalidaListado, QStringLiteral("COD,TAR"));
        // The table belongs to this method and is freed on leaving it, so the report must let go
        // of the pointer both here and in the error path.
        Informe1->FicheroDataSet = nullptr;
    } catch (const db::ErrorBD& e) {
        Informe1->FicheroDataSet = nullptr;
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

}  // namespace vkt
