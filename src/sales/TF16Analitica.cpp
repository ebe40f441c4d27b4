// TF16: the analytic lines of an invoice (group, subgroup, distribution
// table, income sub-account and amount, data file 110) on the page
// "Analitica".
// The analytic lines are a detail of the master bar: they are read, saved and
// deleted with the invoice, in its one transaction.
#include <QApplication>
#include <QKeyEvent>
#include <QTabWidget>
#include <tuple>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Importes.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/BarraLineas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"
#include "sales/TF16.h"
#include "sales/TF16Comun.h"

namespace vkt {

namespace {

// Button 1 deletes the analytic line and 2 starts a new one.
const BotonesBarra kBotones4{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};
// The analytic lines' grid under their line, and the bar beside it.
constexpr int kArribaTabla3 = 60, kAnchoTabla3 = 847, kAltoTabla3 = 190, kAltoBarra4 = 74;

}  // namespace

QString f16::CuentaCompleta(const QString& Cuenta) {
    const ServiciosReglasDef& s = ServiciosReglas();
    if (!Cuenta.contains(u'.') || !s.DigitosContables || !s.CompletarCuenta || s.DigitosContables() == 0)
        return Cuenta;
    const QString completa = s.CompletarCuenta(Cuenta);
    return completa.isEmpty() ? Cuenta : completa;
}

bool TF16::ConAnalitica() const { return ConContabilidad() && ParametrosActual().SiAnalitica; }

void TF16::ConstruirAnalitica() {
    QWidget* pagina = Cuaderno->widget(2);
    Barra4 = new TBarra(pagina, 4);
    Barra4->Aplicacion = ObtenerAplicacion();
    Barra4->Fichero = 110;
    Barra4->SetTipoBarra(Detalle2);
    Barra4->setProperty("Vertical", true);
    Barra4->Ultimo = true;
    Barra4->BarraRelacionada[1] = Barra1;
    Barra1->BarraRelacionada[2] = Barra4;

    // Without the analytic page the lookups accept any code and read no file.
    if (!ConAnalitica())
        for (TEntradaConsulta* c : {Grupo, Subgrupo, TablaReparto, CtaIngresos}) c->FicheroSalida = 0;
    // The amount is the last field of the line: leaving it stores the line.
    ImporteExplotacion->UltimoDetalle = true;

    Tabla3 = new TTabla(pagina);
    Tabla3->setObjectName(QStringLiteral("Tabla3"));
    for (const auto& [c, t, ancho] : std::vector<std::tuple<const char*, const char*, int>>{
             {"GRU", "Grupo", 80}, {"SUB", "SubGrupo", 80}, {"TABREP", "Tabla Reparto", 110},
             {"CTA", "Subcuenta de Ingresos", 170}, {"IMP", "Importe", 100}})
        Tabla3->AnadirColumna(QString::fromLatin1(c), QString::fromUtf8(t), ancho);
    Barra4->SetGrid(Tabla3);
    Barra4->CampoFoco = Grupo;
    Barra4->Botones = LineasBotones(kBotones4);
    Barra4->SetConstruir(true);
    // The bar (two buttons of 35) at the left, the grid under the line.
    ColocarLineas(pagina, Barra4, Tabla3, {kAltoBarra4, kArribaTabla3, kAnchoTabla3, kAltoTabla3});

    Barra4->OnNuevo = [this](QObject*) { Barra4Nuevo(); };
    Barra4->OnBorrar = [this](QObject*) { Barra4Borrar(); };
    Grupo->OnSalidaconCambio = [this](QObject*) { GrupoSalidaconCambio(); };
    TablaReparto->OnSalidaconCambio = [this](QObject*) { TablaRepartoSalidaconCambio(); };
    CtaIngresos->OnAntesdeLeer = [this](QObject*) { CtaIngresosAntesdeLeer(); };
    CtaIngresos->OnSalidaconCambio = [this](QObject*) { CtaIngresosSalidaconCambio(); };
    ImporteExplotacion->OnExit = [this](QObject*) { ImporteExplotacionExit(); };
}

double TF16::SumaAnalitica() const { return Barra1->Calculo(2, ImporteExplotacion); }

void TF16::GrupoSalidaconCambio() {
    if (!TablaReparto->Text().trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("No se puede indicar un grupo con una tabla de reparto"), QString());
        Grupo->SetValor(QString());
        Grupo->setFocus();
    }
    Subgrupo->SetValor(0);
}

void TF16::TablaRepartoSalidaconCambio() {
    if (Grupo->Text().trimmed().isEmpty()) return;
    ui::Avisos().Aviso(QStringLiteral("No se puede indicar una tabla de reparto con un grupo"), QString());
    TablaReparto->SetValor(QString());
    TablaReparto->setFocus();
}

void TF16::CtaIngresosAntesdeLeer() {
    const QString cuenta = CtaIngresos->Text().trimmed();
    const QString completa = f16::CuentaCompleta(cuenta);
    if (completa != cuenta) CtaIngresos->SetValor(completa);
}

void TF16::CtaIngresosSalidaconCambio() {
    // The amount proposed is what the lines still leave of the net amount.
    if (ImporteExplotacion->Valor().toDouble() != 0) return;
    ImporteExplotacion->SetValor(RedondearImporte(ImporteNeto->Valor().toDouble() - SumaAnalitica()));
}

void TF16::ImporteExplotacionExit() { TotalExplotacion->SetValor(SumaAnalitica()); }
void TF16::Barra4Nuevo() { TotalExplotacion->SetValor(SumaAnalitica()); }
void TF16::Barra4Borrar() { TotalExplotacion->SetValor(SumaAnalitica()); }

// ---- the analytic grid's height --------------------------------------------------------

bool TF16::eventFilter(QObject* Objeto, QEvent* Evento) {
    // The analytic totals stay under their grid, which takes the height its
    // page is given (the window's height follows the screen's).
    if (Evento->type() == QEvent::Resize && Tabla3 && Objeto == Tabla3->parentWidget()) {
        const int alto = Tabla3->parentWidget()->height();
        Tabla3->resize(Tabla3->width(), std::max(60, alto - Tabla3->y() - 41));
        for (TEntrada* e : {TotalBaseAnalitica, TotalExplotacion})
            if (e) e->move(e->x(), alto - 29);
    }
    return TDocumentoVenta::eventFilter(Objeto, Evento);
}

}  // namespace vkt
