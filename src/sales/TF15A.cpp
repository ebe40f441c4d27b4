/*
 * Runs the dialog that turns the delivery note on screen into an invoice, over a small base class
 * that gives such dialogs a function bar and a panel of fields. The first show proposes year,
 * series, number and date; the fields' exit handlers then check what the user changes, and a new
 * year or series brings a new number. Function 1 leads to Generar, which validates, has the parent
 * form save the note, writes the invoice from the saved key and prints it if asked. Field reads
 * such as EnteroLeido take their value from the record that the preceding LeerRegistro call found.
 */
#include "sales/TF15A.h"

#include <QGroupBox>
#include <QShowEvent>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FacturaAlbaran.h"
#include "einvoice/ListadoErroresFacturae.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "rules/AyudasDocumento.h"
#include "rules/IVAFecha.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF15.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;

namespace {

// Kind of document of the monthly locks: sales invoices.
constexpr int kBloqueoFacturas = 7;

// The button's number, 1, is the value Barra1Funcion tests for, so the two must change together.
const BotonesBarra kBotonesFacturacion{0, 0, 0, 0, {{1, "Proceso", "Generar Factura"}}};

}  // namespace

const std::vector<CampoFormulario>& TF15A::Campos() {
    using C = CampoFormulario;
    // The first string of each entry is the key by which the constructor fetches the control, so a
    // rename has to be made in both places. The last three fields are hidden; Generar fills them
    // with the key of the saved note.
    static const std::vector<C> t = {
        C{"AnoAux", "", 0, -1, TeEdit, Entero, 4, "Año"}.En(0, 20, 0, 60),
        C{"SerAux", "", 0, -1, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD(50),NOM(290)"}}
            .En(1, 20, 0, 60)
            .Con(McMayusculas)
            .ConSalida(220),
        C{"FacturaAux", "", 0, -1, TeEdit, Entero, 6, "Factura"}.En(2, 20, 0, 60),
        C{"FechaAux", "", 0, -1, TeEdit, Fecha, 0, "Fecha"}.En(3, 20, 90, 60),
        C{"ImprimirFactura", "", 0, -1, TeCheck, Texto, 1, "Imprimir Factura"}.En(4, 20, 0, 120),
        C{"AnoAlb", "", 0, -1, TeEdit, Entero, 4, "Año alb"}.Con(McOculto),
        C{"SerAlb", "", 0, -1, TeEdit, Texto, 5, "Serie albaran"}.Con(McOculto),
        C{"CodigoAlb", "", 0, -1, TeEdit, Entero, 6, "Codigo Albaran"}.Con(McOculto),
    };
    return t;
}

TDialogoAlbaran::TDialogoAlbaran(TF15& Albaranes, const char* Nombre, const QString& Titulo, QSize Tamano,
                                 const BotonesBarra& Botones, const QString& Grupo, QWidget* padre)
    : QDialog(padre), albaranes_(Albaranes) {
    setObjectName(QString::fromLatin1(Nombre));
    setWindowTitle(Titulo);
    setFixedSize(Tamano);
    auto* capa = new QVBoxLayout(this);
    capa->setContentsMargins(0, 0, 0, 0);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Fichero = 0;
    Barra1->Botones = LineasBotones(Botones);
    Barra1->SetConstruir(true);
    // The call is virtual and runs only when a button is used, by which time the derived dialog is
    // fully built and its own override answers.
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    capa->addWidget(Barra1);
    Panel = Grupo.isEmpty() ? new QWidget(this) : new QGroupBox(Grupo, this);
    Panel->setObjectName(QStringLiteral("PanelCampos"));
    capa->addWidget(Panel, 1);
}

TDialogoAlbaran::~TDialogoAlbaran() = default;

void TDialogoAlbaran::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // A dialog can be shown more than once, so the flag limits the initial values to the first
    // show. It is cleared before the call, so that a show event arriving while FormActivate runs
    // cannot start it again.
    if (PrimerPaso) {
        PrimerPaso = false;
        FormActivate();
    }
}

TF15A::TF15A(TF15& Albaranes, QWidget* padre)
    : TDialogoAlbaran(Albaranes, "F15A", QStringLiteral("Facturación de Albarán"), QSize(420, 215),
                      kBotonesFacturacion, QString(), padre) {
    // The generation writes an invoice with its lines.
    Barra1->FicherosDerechos = [] { return std::vector<int>{19, 20}; };
    Controles = CrearCampos(Panel, nullptr, Campos());
    AnoAux = Controles["AnoAux"];
    SerAux = Controles["SerAux"];
    FacturaAux = Controles["FacturaAux"];
    FechaAux = Controles["FechaAux"];
    ImprimirFactura = Controles["ImprimirFactura"];
    AnoAlb = Controles["AnoAlb"];
    SerAlb = Controles["SerAlb"];
    CodigoAlb = Controles["CodigoAlb"];
    SerAux->OnSalidaconCambio = [this](QObject*) { SerAuxSalidaconCambio(); };
    AnoAux->OnSalidaconCambio = [this](QObject*) { AnoAuxSalidaconCambio(); };
    FacturaAux->OnSalidaconCambio = [this](QObject*) { FacturaAuxSalidaconCambio(); };
    FechaAux->OnSalidaconCambio = [this](QObject*) { FechaAuxSalidaconCambio(); };
    if (TAplicacion* app = ObtenerAplicacion()) app->PintarCampos(this);
}

TF15A::~TF15A() = default;

// Reads year and series from the screen, so both must be set before the call, and it replaces
// whatever number the user had typed.
void TF15A::ProponerNumero() {
    FacturaAux->SetValor(SiguienteNumeroDocumento(19, AnoAux->Valor().toInt(), SerAux->Text().trimmed()));
}

void TF15A::FormActivate() {
    // Dates are integers in the form yyyymmdd, so 20240315 / 10000 gives 2024. The year goes in
    // first because ProponerNumero reads it below.
    AnoAux->SetValor(f16::Hoy() / 10000);
    const QString serie = ParametrosActual().SerieFacturasClientes.trimmed();
    if (!serie.isEmpty()) {
        SerAux->SetValor(serie);
        Controles.Consulta("SerAux")->LeerFichero();
        ProponerNumero();
        FacturaAux->Foco();
    } else {
        // Without a default series no number can be proposed yet; leaving the series field does it
        // later.
        SerAux->Foco();
    }
    FechaAux->SetValor(f16::Hoy());
    // An asterisk is the ticked state, the same text Generar compares with, so printing is on
    // unless the user unticks it.
    ImprimirFactura->SetText(QStringLiteral("*"));
}

void TF15A::SerAuxSalidaconCambio() {
    const QString serie = SerAux->Text().trimmed();
    if (serie.isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("Deberá introducir una serie para la factura"), QString());
        SerAux->Foco();
        return;
    }
    // The question comes up only when the series record was read and its TIP is not 2. Declining
    // clears the series and leaves before a number is proposed.
    if (LeerRegistro1(15, serie) && EnteroLeido(15, "TIP") != 2 &&
        !ui::Avisos().Confirmar(QStringLiteral("La Serie Indicada no es de Tipo Facturas"),
                                QStringLiteral("¿Desea Continuar?"), false)) {
        SerAux->SetValor(QString());
        SerAux->Foco();
        return;
    }
    if (AnoAux->Valor().toInt() != 0) ProponerNumero();
}

void TF15A::AnoAuxSalidaconCambio() {
    if (AnoAux->Valor().toInt() == 0) {
        ui::Avisos().Aviso(QStringLiteral("Deberá introducir un año para la factura"), QString());
        AnoAux->Foco();
        return;
    }
    if (!SerAux->Text().trimmed().isEmpty()) ProponerNumero();
}

// The read must come first, since BOR is taken from the record it finds. An invoice marked with an
// asterisk counts as absent, so its number passes as free.
bool TF15A::FacturaViva() const {
    return LeerRegistro3(19, AnoAux->Valor().toInt(), SerAux->Text().trimmed(), FacturaAux->Valor().toInt()) &&
           f16::TextoLeido(19, "BOR") != QLatin1String("*");
}

void TF15A::FacturaAuxSalidaconCambio() {
    if (AnoAux->Valor().toInt() == 0 || SerAux->Text().trimmed().isEmpty() || FacturaAux->Valor().toInt() == 0) return;
    if (!FacturaViva()) return;
    // Yes puts in the next number and No leaves 0, which Generar refuses; either way the cursor
    // returns to the number.
    if (ui::Avisos().Confirmar(QStringLiteral("La Factura indicada ya existe"),
                               QStringLiteral("¿Desea que el programa le indique la que le corresponde?"), false))
        ProponerNumero();
    else
        FacturaAux->SetValor(0);
    FacturaAux->Foco();
}

void TF15A::FechaAuxSalidaconCambio() {
    const int fecha = FechaAux->Valor().toInt();
    // An empty date is let through. Otherwise its year must match: 20240315 gives 2024, so with
    // 2025 on screen the date is cleared.
    if (fecha == 0 || fecha / 10000 == AnoAux->Valor().toInt()) return;
    ui::Avisos().Aviso(QStringLiteral("La fecha no se encuentra dentro del año indicado"), QString());
    FechaAux->SetValor(0);
    FechaAux->Foco();
}

void TF15A::Barra1Funcion(int Funcion) {
    if (Funcion == 1) Generar();
}

void TF15A::Generar() {
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return;
    const int ano = AnoAux->Valor().toInt(), numero = FacturaAux->Valor().toInt(), fecha = FechaAux->Valor().toInt();
    const QString serie = SerAux->Text().trimmed();
    if (ano == 0 || serie.isEmpty() || numero == 0) {
        ui::Avisos().Aviso(QStringLiteral("Faltan datos para generar la factura"), QString());
        AnoAux->Foco();
        return;
    }
    // Reset on each try, because the dialog stays open after a refusal and would otherwise keep
    // the earlier result.
    NoFacturar = false;
    // Checked again although the number field has its own check, as an invoice may have been
    // stored under this number since it was proposed.
    if (FacturaViva()) {
        NoFacturar = true;
        ui::Avisos().Aviso(QStringLiteral("No se puede crear la factura, ésta ya existe"), QString());
    }
    if (!NoFacturar && ComprobarMesBloqueado(kBloqueoFacturas, fecha, 1)) NoFacturar = true;
    // The form stays open for another try.
    if (NoFacturar) return;

    // The note as it stands is saved first; the save gives the key it was
    // written with.
    if (!albaranes_.GrabarAlbaranSalida()) {
        ui::Avisos().Aviso(QStringLiteral("La facturan no se ha generado"), QString());
        close();
        return;
    }
    // Taken from the key kept by the save, not from the form's fields, which already show the next
    // note.
    AnoAlb->SetValor(albaranes_.AnoGrabado);
    SerAlb->SetValor(albaranes_.SerieGrabada);
    CodigoAlb->SetValor(albaranes_.CodigoGrabado);

    const QString titulo = QStringLiteral("Generando Factura...");
    const QString linea2 = QStringLiteral("Factura : ") + QString::number(ano) + u'/' + serie + u'/' + QString::number(numero);
    AbrirMensaje(titulo, false);
    ActualizarMensaje(linea2);
    TErrores errores;
    if (!GenerarFacturaAlbaran(AnoAlb->Valor().toInt(), SerAlb->Text().trimmed(), CodigoAlb->Valor().toInt(), ano,
                               serie, numero, fecha, errores)) {
        // Nothing was written (the process has said why): nothing to check or print.
        CerrarMensaje();
        close();
        return;
    }
    // A failed VAT check only warns: the invoice stays written and printing goes on. The progress
    // message is closed around the notice and then opened again.
    if (!ComprobarIVADocumento(19, ano, serie, numero)) {
        CerrarMensaje();
        ui::Avisos().Aviso(QStringLiteral("Compruebe que el tipo de I.V.A. aplicado"),
                           QStringLiteral(" es válido en la fecha de la factura Generada"));
        AbrirMensaje(titulo, false);
        ActualizarMensaje(linea2);
    }
    if (ImprimirFactura->Text().trimmed() == QLatin1String("*")) {
        ImprimirFacturaGenerada(ano, serie, numero);
        // The print routine closes the progress message when no print model is configured, so it
        // is restored here before the common close below.
        if (!MensajeAbierto()) {
            AbrirMensaje(titulo, false);
            ActualizarMensaje(linea2);
        }
    }
    CerrarMensaje();
    // The user is told which invoice the note became.
    ui::Avisos().Aviso(QStringLiteral("Generada la factura ") + QString::number(ano) + u'/' + serie + u'/' +
                           QString::number(numero),
                       QString());
    // Errors collected during a successful generation do not undo the invoice; they are listed
    // once the user knows its number.
    if (!errores.isEmpty())
        ListarErroresFacturae(QStringLiteral("Errores en la Generación de la factura electronica"), errores);
    close();
}

// Model and copies come either from the series' own print settings or from the general parameters,
// depending on SIImpresoPorSerie. A model of 0 means none is configured and ends the print with a
// notice.
void TF15A::ImprimirFacturaGenerada(int Ano, const QString& Serie, int Codigo) {
    const RParametrosActual& p = ParametrosActual();
    int modelo = 0, copias = 0;
    QString falta;
    if (p.SIImpresoPorSerie) {
        CargarParametrosImpresion(LeerRegistro1(15, Serie) ? EnteroLeido(15, "MODIMP") : 0);
        modelo = ParametrosImpresion().ModeloImpreso;
        copias = ParametrosImpresion().CopiasFac;
        if (modelo == 0) falta = QStringLiteral("No se ha configurado el modelo de impreso en la serie");
    } else {
        modelo = p.ModeloImpreso;
        copias = p.CopiasFac;
        if (modelo == 0) falta = QStringLiteral("No se ha configurado el modelo de impreso");
    }
    if (!falta.isEmpty()) {
        // The invoice stays written; only its print is missing.
        CerrarMensaje();
        ui::Avisos().Aviso(falta, QString());
        return;
    }
    if (LeerRegistro3(19, Ano, Serie, Codigo)) {
        const int cliente = EnteroLeido(19, "CLI");
        // A customer's own copy count wins when it is not 0: with 2 copies configured and COPFAC
        // at 3, three are printed; with COPFAC at 0, two.
        if (cliente != 0 && LeerRegistro1(10, cliente))
            if (const int c = EnteroLeido(10, "COPFAC"); c != 0) copias = c;
    }
    // The namespace qualifier is needed because the class has a field called ImprimirFactura,
    // which hides the free function of that name.
    vkt::ImprimirFactura(Ano, Serie, Codigo, modelo, copias, report::Salida::Impresora);
}

}  // namespace vkt
