#include "masters/FormasPago.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QTabWidget>
#include <algorithm>

#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Comprobaciones.h"
#include "data/FuncionesComunes.h"
#include "data/Poblaciones.h"
#include "recordbar/Barra.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

constexpr int kFila = 23;

// The numbered option lists of the payment-method fields.
void AsignarListas(TFormularioTabla& f) {
    for (auto [n, lista] : {std::pair{"Impresion", 9}, {"MedioPagoFacturaE", 27}, {"TipoPago", 13},
                            {"TipoEmision", 11}, {"CobroDirecto", 12}})
    {
        // The box was filled when it was made, before it knew its list.
        f.Controles[n]->TabladeOpciones = lista;
        f.Controles[n]->EntradaenCombo();
    }
}

void Reconstruir(TTabla* t, const QList<std::pair<const char*, const char*>>& columnas) {
    t->Columns().clear();
    // Each column at least as wide as its whole heading.
    const QFontMetrics letra(t->font());
    for (auto [campo, titulo] : columnas) {
        const QString texto = QString::fromUtf8(titulo);
        const int ancho = std::max(QByteArray(campo) == "NOM" ? 240 : 90, letra.horizontalAdvance(texto) + 24);
        t->AnadirColumna(campo, texto, ancho);
    }
}

}  // namespace

ModulosPago ModulosPagoActuales() {
    const RParametrosActual& p = ParametrosActual();
    const TAplicacion* app = ObtenerAplicacion();
    return {p.SiUtilizacionTPV, p.SiFacturae, app && app->ExisteAplicacion[8]};
}

const std::vector<DefTablaPequena>& FormulariosPago() {
    static const std::vector<DefTablaPequena> t = [] {
        std::vector<DefTablaPequena> r{
            // The general fields in one column, the due days and the till
            // fields in panels of their own below and beside them.
            {6, "Forma de Pago", 6,
             {{"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
              {"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre ", 0, true},
              {"TipoForma", "TIP", 1, 0, TeEdit, Entero, 3, "Tipo de forma de Cobro / Pago", 0, false, {5, "NOM", "COD(60),NOM(275)"}},
              {"Impresion", "IMP", 1, 0, TeOpciones, Entero, 0, "Opciones de Impresión"},
              {"EmitirRecibo", "GIRO", 1, 0, TeCheck, Texto, 1, "Emitir Recibo"},
              {"CobroAutomatico", "COB", 1, 0, TeCheck, Texto, 1, "Cobro Automatico"},
              {"CuentaCobro", "BAN", 1, 0, TeEdit, Entero, 3, "Cuenta Cobro", 0, false, {7, "NOM", "COD(60),NOM(270),CTACON(110)"}},
              {"VisualizarCCC", "VCCC", 1, 0, TeCheck, Texto, 1, "No Imp. Fechas"},
              {"MedioPagoFacturaE", "PAGFAE", 1, 0, TeOpciones, Entero, 0, "Medio de pago FacturaE"}},
             "Formas de Pago",
             {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}80{9}1"},
             [](TFormularioTabla& f) { DisponerFormasPago(f, ModulosPagoActuales()); },
             {{"PanelDias", "Días de vencimiento", QRect(8, 8 + 9 * kFila + 4, 340, 24 + 5 * kFila)},
              {"PanelTPV", "TPV", QRect(354, 8 + 9 * kFila + 4, 320, 24 + 4 * kFila)}}},
            {7, "Cuentas Bancarias", 7,
             {{"Codigo", "COD", 1, 0, TeEdit, Entero, 3, "Código", 1, true},
              {"Sufijo", "SUF", 1, 0, TeEdit, Entero, 3, "Sufijo"},
              {"Nombre", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre", 0, true},
              {"CuentaContable", "CTACON", 1, 0, TeEdit, Texto, 10, "SubCuenta Contable"},
              {"SWIFT", "SWIFT", 1, 0, TeEdit, Texto, 20, "BIC / SWIFT"},
              {"IBAN", "CCC", 1, 0, TeEdit, Texto, 34, "IBAN"},
              {"IBANAnt", "IBAN", 1, 0, TeEdit, Texto, 34, ""}},
             "Cuentas Bancarias",
             {"{1}1{4}COD{5}Código{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}80{9}1", "{1}1{4}CCC{5}IBAN{7}560{9}1",
              "{1}1{4}NOM{5}Nombre Banco{7}1000{9}1"},
             [](TFormularioTabla& f) { DisponerCuentasBancarias(f, ModulosPagoActuales().Contabilidad); }},
        };
        // The general fields stand one under another, their captions whole
        // ("Tipo de forma de Cobro / Pago" the longest).
        for (size_t i = 0; i < r[0].Campos.size(); ++i)
            r[0].Campos[i] = r[0].Campos[i].EnPunto(8, 8 + int(i) * kFila, 0, 170);
        // The due days of the instalments, in two columns of the days' panel
        // (page -2) under one common title; Enter goes down the first column
        // and then down the second, 1 to 10.
        static const char* const dias[10][2] = {{"Dias1", "FP1"}, {"Dias2", "FP2"}, {"Dias3", "FP3"}, {"Dias4", "FP4"},
                                                {"Dias5", "FP5"}, {"Dias6", "FP6"}, {"Dias7", "FP7"}, {"Dias8", "FP8"},
                                                {"Dias9", "FP9"}, {"Dias10", "FP10"}};
        static const char* const titulos[10] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
        for (int i = 0; i < 10; ++i) {
            r[0].Campos.push_back(CampoFormulario{dias[i][0], dias[i][1], 1, -2, TeEdit, Entero, 3, titulos[i]}.EnPunto(
                8 + (i / 5) * 160, 18 + (i % 5) * kFila, 0, 24).EnBloqueFoco(i / 5));
            r[0].Listado << QStringLiteral("{1}1{4}%1{5}%2{7}%3{9}2{8}99").arg(dias[i][1], titulos[i]).arg(520 + 70 * i);
        }
        r[0].Listado << "{1}1{4}GIRO{5}Recibo{7}1230{9}5" << "{1}1{4}COB{5}Cobro Aut.{7}1330{9}5";
        // The till fields, in the till panel (page -3).
        const CampoFormulario tpv[] = {{"TPV", "TPV", 1, -3, TeCheck, Texto, 1, "TPV"},
                                       {"TipoPago", "CAJ", 1, -3, TeOpciones, Entero, 0, "Tipo de pago"},
                                       {"TipoEmision", "TIPEMI", 1, -3, TeOpciones, Entero, 0, "Tipo de Emisión"},
                                       {"CobroDirecto", "COBDIR", 1, -3, TeOpciones, Entero, 0, "Cobro directo"}};
        for (int i = 0; i < 4; ++i) r[0].Campos.push_back(tpv[i].EnPunto(8, 18 + i * kFila));
        return r;
    }();
    return t;
}

namespace {
// Where the till panel stands by the modules in use, and the window's height
// kind: with Facturae under the due days (the taller window), else beside
// them, where the collection account makes room for it.
struct LugarPanelTPV {
    bool Debajo;        // under the due days, else beside them at PanelX
    int PanelX;
    int CuentaX;        // where the collection account moves, 0 where it stays
    int TipoVentana;    // the window's height kind with the panel shown
};
constexpr LugarPanelTPV kLugaresPanelTPV[] = {
    {true, 8, 0, 9},     // with Facturae
    {false, 354, 677, 8},  // without it
};
const LugarPanelTPV& LugarTPV(bool Facturae) { return kLugaresPanelTPV[Facturae ? 0 : 1]; }
}  // namespace

QGroupBox* PanelDiasVencimiento(const TFormularioTabla& f) { return f.findChild<QGroupBox*>("PanelDias"); }
QGroupBox* PanelTPV(const TFormularioTabla& f) { return f.findChild<QGroupBox*>("PanelTPV"); }

void DisponerFormasPago(TFormularioTabla& f, const ModulosPago& m) {
    AsignarListas(f);
    f.Informe1->DobleCabecera = true;
    f.Informe1->TextoDobleCabecera = QString::fromUtf8("Días Vencimiento");
    Reconstruir(f.Tabla1, {{"COD", "Código"}, {"NOM", "Nombre"}, {"NOM_5_TIP", "Tipo de Forma de Cobro / Pago"},
                           {"IMP", "Opciones impresión"}, {"GIRO", "Emitir recibo"}, {"COB", "Cobro Aut."}});
    f.Controles.Exigir({"VisualizarCCC", "CuentaCobro", "MedioPagoFacturaE"});
    f.Controles["VisualizarCCC"]->show();
    // Without the accounting application the bank's sub-account is not listed.
    if (!m.Contabilidad) f.Controles.Consulta("CuentaCobro")->CamposGrid = QStringLiteral("COD(60),NOM(270)");
    f.Controles["MedioPagoFacturaE"]->setVisible(m.Facturae);
    QGroupBox* dias = PanelDiasVencimiento(f);
    QGroupBox* tpv = PanelTPV(f);
    if (!dias || !tpv) f.Controles.Falta(dias ? QStringLiteral("PanelTPV") : QStringLiteral("PanelDias"));
    int alto = dias->geometry().bottom() + 8;
    int tipo = 8;
    const LugarPanelTPV& lugar = LugarTPV(m.Facturae);
    tpv->setVisible(m.TPV);
    tpv->move(lugar.Debajo ? QPoint(lugar.PanelX, dias->geometry().bottom() + 6) : QPoint(lugar.PanelX, dias->y()));
    if (m.TPV) {
        tipo = lugar.TipoVentana;
        alto = lugar.Debajo ? tpv->geometry().bottom() + 8 : std::max(alto, tpv->geometry().bottom() + 8);
        if (lugar.CuentaX > 0) {
            TEntradaConsulta* cuenta = f.Controles.Consulta("CuentaCobro");
            cuenta->move(lugar.CuentaX, cuenta->y());
            // Its caption as wide as its text there, so that the window
            // keeps inside a screen of 1024 pixels.
            cuenta->SetTituloEsp(QFontMetrics(cuenta->Etiqueta->font()).horizontalAdvance(cuenta->Titulo()) + 12);
            cuenta->SetBotonPequeno(true);
            cuenta->SetWidthSalida(120);
            f.resize(std::max(f.width(), cuenta->geometry().right() + 8), f.height());
        }
    }
    f.Panel->setFixedHeight(alto + 8);
    if (const int h = AlturaVentana(tipo, 0); h > 0) f.resize(f.width(), h);
}

void DisponerCuentasBancarias(TFormularioTabla& f, bool Contabilidad) {
    f.Controles["IBANAnt"]->hide();
    // The IBAN box shows a whole IBAN (34 characters at most).
    TEntrada* iban = f.Controles["IBAN"];
    const int anchoIban = iban->Edicion->fontMetrics().horizontalAdvance(QStringLiteral("ES") + QString(32, u'0')) + 12;
    // The listing shows the account as an IBAN in groups of four and the
    // bank's name: columns 3 and 4 of its design.
    TInforme* inf = f.Informe1.get();
    inf->OnListaLinea = [inf](report::TCelda& celda, QString& texto) {
        const int columna = celda.Tag;
        if (columna != 3 && columna != 4) return;
        ComponerIBAN(columna, inf->CampoSQL(QStringLiteral("CCC")).toString(), texto);
    };
    f.Controles["CuentaContable"]->setVisible(Contabilidad);
    f.Controles["CuentaContable"]->OnSalidaconCambio = [&f](QObject*) {
        CompletarCuentaCampo(*f.Controles["CuentaContable"],
                             QString::fromUtf8("No existe contabilidad relacionada para obtener nº de digitos contables"));
    };
    if (Contabilidad) {
        iban->SetEdicionWidth(std::max(iban->EdicionWidth(), anchoIban));
        f.resize(std::max(f.width(), iban->geometry().right() + 8), f.height());
        Reconstruir(f.Tabla1, {{"COD", "Código"}, {"NOM", "Nombre"}, {"CTACON", "Subcuenta Contable"}});
        if (const int h = AlturaVentana(1, 0); h > 0) f.resize(f.width(), h);
        return;
    }
    Reconstruir(f.Tabla1, {{"COD", "Código"}, {"NOM", "Nombre"}});
    f.Controles["CuentaContable"]->hide();
    // The IBAN takes the hidden account's row, just above the BIC.
    iban->SetEdicionWidth(anchoIban);
    iban->move(f.Controles["CuentaContable"]->pos());
    // Enter and Tab go down the screen (the form's order as it is seen):
    // the name, the IBAN, then the BIC.
    const int ancho = std::max(410, iban->geometry().right() + 8);
    f.resize(ancho, f.height());
    if (const int h = AlturaVentana(2, 0); h > 0) f.resize(ancho, h);
}

void ComponerIBAN(int Columna, const QString& Cuenta, QString& Texto) {
    const QString c = Cuenta.trimmed();
    if (Columna == 3) {
        if (!c.isEmpty()) Texto = NormalizarIBAN(c, true);
    } else if (Columna == 4) {
        Texto.clear();
        if (c.isEmpty()) return;
        const QString ccc = ExtraerCCC(c, false);
        if (ccc.size() >= 4) NombreEntidadBancaria(ccc.left(4).toInt(), Texto);
    }
}

}  // namespace vkt
