// TF32 "Facturacion general": the field table, the defaults of the first
// activation, the field rules and function 1 with what follows the run.
#include "sales/TF32.h"

#include <QDate>
#include <QLabel>

// The bar before the row helpers: its key-condition type and their function share a name.
#include "recordbar/Barra.h"

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FilasFichero.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/RegistroFormularios.h"
#include "reporting/Informe.h"
#include "rules/AyudasDocumento.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF16Comun.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kPanel = -1;
// Width reserved for the caption of the left-hand fields. The right-hand end of a range passes its
// own 20, because its caption is only "A".
constexpr int kTitulo = 120;  // caption column

// The 1 of the only button is the function number that Barra1Funcion accepts.
const BotonesBarra kBotones{0, 0, 0, 0, {{1, "Proceso", "Generar Facturas"}}};

int Hoy() { return f16::Hoy(); }

}  // namespace

// The table is built on the first call and the same object is returned afterwards. The constructor
// looks controls up by the names given here, so a renamed field must be renamed there too. Serie2
// is created disabled: it repeats Serie beside the data of the invoices to be generated.
const std::vector<CampoFormulario>& TF32::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"GrupoAcotacion", "", 0, kPanel, TeEtiqueta, Texto, 0, "Acotación"}.EnPunto(10, 48, 200),
        C{"Serie", "", 0, kPanel, TeEdit, Texto, 5, "Serie de Factura", 0, false, {15}}
            .EnPunto(20, 70, 50, kTitulo)
            .ConSalida(220)
            .Con(McMayusculas),
        C{"FechaInicial", "", 0, kPanel, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(20, 96, 90, kTitulo),
        C{"FechaFinal", "", 0, kPanel, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(262, 96, 90, 20),
        C{"GrupoSeleccion", "", 0, kPanel, TeEtiqueta, Texto, 0, "Selección Individual"}.EnPunto(10, 130, 200),
        C{"ClienteIni", "", 0, kPanel, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(20, 152, 70, kTitulo)
            .ConSalida(1),
        C{"ClienteFin", "", 0, kPanel, TeEdit, Entero, 8, "A", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(262, 152, 70, 20)
            .ConSalida(1),
        C{"Obra", "", 0, kPanel, TeEdit, Entero, 8, "Obra", 0, false, {64, "NOM", "COD,NOM,NOM_10_CLI(250/Cliente)"}}
            .EnPunto(20, 178, 70, kTitulo)
            .ConSalida(250),
        C{"GrupoDatos", "", 0, kPanel, TeEtiqueta, Texto, 0, "Datos Factura A Generar"}.EnPunto(10, 212, 250),
        C{"Ano", "", 0, kPanel, TeEdit, Entero, 4, "Año", 0, true}.EnPunto(20, 234, 50, kTitulo),
        C{"Serie2", "", 0, kPanel, TeEdit, Texto, 5, "Serie de Factura", 0, false, {15}}
            .EnPunto(20, 260, 50, kTitulo)
            .ConSalida(220)
            .Con(McDesactivado),
        C{"FacturaInicial", "", 0, kPanel, TeEdit, Entero, 8, "Nº 1ª Factura", 0, true}.EnPunto(20, 286, 80, kTitulo),
        C{"FechaFactura", "", 0, kPanel, TeFechaCalendar, Fecha, 0, "Fecha Facturas", 0, true}.EnPunto(20, 312, 90, kTitulo),
        C{"EtiquetaImprimir", "", 0, kPanel, TeEtiqueta, Texto, 0, "Imprimir"}.EnPunto(300, 286, 60),
        C{"ImprimirFacturas", "", 0, kPanel, TeCheck, Texto, 1, "facturas"}.EnPunto(305, 312, 20, 60),
    };
    return t;
}

// Builds the bar, then the fields, then the handlers and the report. The order matters: the member
// pointers are filled from Controles before any of them is dereferenced. No default values are set
// here; that waits for the first showEvent.
TF32::TF32(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F32"));
    setWindowTitle(QStringLiteral("Facturacion general"));
    setFixedSize(560, 350);
    Barra1 = new TBarra(this, 1);
    // The positions in Campos() are measured in the window itself and start at y 48, so a taller
    // bar would cover the first heading.
    Barra1->setFixedHeight(39);
    ApilarFilas(this, {{0, {Barra1}}});
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 1;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotones);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;

    Controles = CrearCampos(this, nullptr, Campos());
    Serie = Controles.Consulta("Serie");
    Serie2 = Controles.Consulta("Serie2");
    ClienteIni = Controles.Consulta("ClienteIni");
    ClienteFin = Controles.Consulta("ClienteFin");
    Obra = Controles.Consulta("Obra");
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Ano = Controles["Ano"];
    FacturaInicial = Controles["FacturaInicial"];
    FechaFactura = Controles["FechaFactura"];
    ImprimirFacturas = Controles["ImprimirFacturas"];
    for (const char* g : {"GrupoAcotacion", "GrupoSeleccion", "GrupoDatos"}) {
        QFont f = Controles.Etiqueta(g)->font();
        f.setBold(true);
        Controles.Etiqueta(g)->setFont(f);
        Controles.Etiqueta(g)->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    }
    // Both series fields carry the same row filter for their lookup.
    Serie->SQLGrid = QStringLiteral("TIP=2");
    Serie2->SQLGrid = QStringLiteral("TIP=2");
    Serie2->SetNoVisualizarBoton(true);
    Obra->setToolTip(QStringLiteral("Obra"));
    FacturaInicial->setToolTip(QString::fromUtf8("Nº Primera factura a generar"));

    Ano->OnSalidaconCambio = [this](QObject*) { AnoSalidaconCambio(); };
    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(Serie); };
    Serie2->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(Serie2); };
    FacturaInicial->OnSalidaconCambio = [this](QObject*) { FacturaInicialSalidaconCambio(); };
    FechaFactura->OnSalidaconCambio = [this](QObject*) { FechaFacturaSalidaconCambio(); };
    // Both ends of the customer range share one handler, so a change of either one resets the
    // work.
    ClienteIni->OnSalidaconCambio = [this](QObject*) { ClienteIniSalidaconCambio(); };
    ClienteFin->OnSalidaconCambio = [this](QObject*) { ClienteIniSalidaconCambio(); };
    Obra->OnPulsaBoton = [this](QObject*) { ObraPulsaBoton(); };
    Obra->OnSalidaconCambio = [this](QObject*) { ObraSalidaconCambio(); };
    // The button reaches the run only through here; the handler ignores every function number but
    // 1.
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    // The columns name ANO, SER and COD, fields of the memory table that ListarComprobacionIVA
    // fills. A change to one has to be made in the other.
    Informe1->Cabecera = QStringList{QString::fromUtf8("{1}1{4}ANO{5}Año{7}1{9}2"),
                                     QStringLiteral("{1}1{4}SER{5}Serie{7}100{9}1"),
                                     QString::fromUtf8("{1}1{4}COD{5}Nº Factura{7}250{9}2")};
}

// Defined here and not in the header because TInforme is only forward-declared there, and
// destroying the unique_ptr needs the complete type.
TF32::~TF32() = default;

// Fills the defaults on the first show only. PrimerPaso is cleared before the database is read, so
// later shows keep what the user typed, and a failed read is reported once and not repeated.
void TF32::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Controles.Etiqueta("EtiquetaImprimir")->setFont(ImprimirFacturas->font());
    Ano->SetValor(QDate::currentDate().year());
    FechaFactura->SetValor(Hoy());
    try {
        QString serie = ParametrosActual().SerieFacturasClientes.trimmed();
        // A configured series into which no series invoices is dropped silently; the window then
        // opens with the series empty.
        if (!serie.isEmpty() && !SerieFacturacionValida(serie)) serie.clear();
        Serie->SetValor(serie);
        // Numbers run per year and series, so a first number is proposed only when there is a
        // series. Ano must already hold its value at this point.
        if (!serie.isEmpty()) FacturaInicial->SetValor(SiguienteNumeroDocumento(19, Ano->Valor().toInt(), serie));
        Serie2->SetValor(serie);
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

// Another year means another numbering, so the proposed first number is read again for the current
// series and replaces whatever was there.
void TF32::AnoSalidaconCambio() {
    try {
        FacturaInicial->SetValor(SiguienteNumeroDocumento(19, Ano->Valor().toInt(), Serie->Valor().toString().trimmed()));
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

// Serves both series fields and leaves them equal. The check always receives Serie as the field to
// empty and focus, even when the value came from Serie2, because Serie is the one the run reads.
void TF32::SerieSalidaconCambio(TEntradaConsulta* Campo) {
    try {
        const QString serie = ComprobarSerieFacturacion(Campo->Valor().toString(), *Serie);
        if (Campo != Serie) Serie->SetValor(serie);
        FacturaInicial->SetValor(SiguienteNumeroDocumento(19, Ano->Valor().toInt(), serie));
        Serie2->SetValor(serie);
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

// The result is not needed: on a live invoice the helper has already put the next free number in
// the field.
void TF32::FacturaInicialSalidaconCambio() {
    ComprobarNumeroLibre(*FacturaInicial, Ano->Valor().toInt(), Serie->Valor().toString().trimmed(),
                         QStringLiteral("La factura existe"));
}

void TF32::FechaFacturaSalidaconCambio() { ComprobarFechaDelAno(*FechaFactura, Ano->Valor().toInt()); }

// The chosen work may belong to another customer, so it is cleared on every change. An empty upper
// end takes the lower one: with 120 and 0 the range becomes 120 to 120, while an upper end already
// typed is kept.
void TF32::ClienteIniSalidaconCambio() {
    Obra->SetValor(0);
    if (ClienteIni->Valor().toInt() != 0 && ClienteFin->Valor().toInt() == 0) ClienteFin->SetValor(ClienteIni->Valor());
}

// The filter is set at the moment the button is pressed, so the list follows the customer then in
// ClienteIni. With customer 0 the filter is emptied, which also removes one left by an earlier
// press.
void TF32::ObraPulsaBoton() {
    const int cliente = ClienteIni->Valor().toInt();
    Obra->SQLGrid = cliente != 0 ? QStringLiteral("CLI=") + QString::number(cliente) : QString();
}

void TF32::ObraSalidaconCambio() { ComprobarObraCliente(*Obra, ClienteIni->Valor().toInt()); }

// The checks run from cheap to costly: first the fields, then the database. Each failure returns
// before anything is written. The number and the date are checked again here even though their
// fields have exit rules, since the data may have changed since then.
void TF32::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    const int ano = Ano->Valor().toInt();
    const QString serie = Serie->Valor().toString().trimmed();
    if (ano == 0) {
        MostrarAviso(QString::fromUtf8("Introduzca el año para la factura..."), QString());
        Ano->Foco();
        return;
    }
    if (serie.isEmpty()) {
        MostrarAviso(QStringLiteral("Introduzca la serie..."), QString());
        Serie->Foco();
        return;
    }
    if (FechaFactura->Valor().toInt() == 0) {
        MostrarAviso(QStringLiteral("Introduzca la fecha de las facturas..."), QString());
        FechaFactura->Foco();
        return;
    }
    try {
        // A number taken in the meantime stops the function instead of going on with another: the
        // new number is shown and the user has to start the run again. A number whose invoice is
        // marked as removed passes.
        if (FacturaViva(ano, serie, FacturaInicial->Valor().toInt())) {
            MostrarAviso(QStringLiteral("La factura existe"), QString());
            FacturaInicial->SetValor(SiguienteNumeroDocumento(19, ano, serie));
            FacturaInicial->Foco();
            return;
        }
        if (ComprobarMesBloqueado(7, FechaFactura->Valor().toInt(), 1)) return;
        GenerarFacturas();
    } catch (const db::ErrorBD& e) {
        // The run opens a progress message and closes it at its end; an exception skips that
        // closing, so it is done here before the warning appears.
        CerrarMensaje();
        MostrarAviso(QStringLiteral("Error al generar las facturas"), e.Mensaje());
    }
}

// Copies the fields into a selection, runs it and then handles its lists. Both member lists are
// emptied first, so a run that throws does not leave the invoices of the previous one in them.
void TF32::GenerarFacturas() {
    FacImprimir.clear();
    FacEGenerar.clear();
    SeleccionFacturacion s;
    s.Ano = Ano->Valor().toInt();
    s.Serie = Serie->Valor().toString().trimmed();
    s.FechaInicial = FechaInicial->Valor().toInt();
    s.FechaFinal = FechaFinal->Valor().toInt();
    s.ClienteIni = ClienteIni->Valor().toInt();
    s.ClienteFin = ClienteFin->Valor().toInt();
    s.Obra = Obra->Valor().toInt();
    s.FacturaInicial = FacturaInicial->Valor().toInt();
    s.FechaFactura = FechaFactura->Valor().toInt();
    const ResultadoFacturacion r = GenerarFacturasGeneral(s);
    // Shows the number that follows the run, ready for another one. With no delivery notes
    // selected it is the number already there.
    FacturaInicial->SetValor(r.SiguienteFactura);
    FacImprimir = r.Listas.FacImprimir;
    FacEGenerar = r.Listas.FacEGenerar;
    // The rejected groups do not stop the rest; their messages are gathered into one warning, one
    // per line.
    if (!r.Rechazados.isEmpty()) MostrarAviso(r.Rechazados.join(u'\n'), QString());
    Silistado = !r.Listas.FacComprobarIVA.empty();
    if (Silistado) ListarComprobacionIVA(r.Listas.FacComprobarIVA);
    // The check box holds "*" when it is ticked.
    if (ImprimirFacturas->Valor().toString() == QLatin1String("*")) ImprimirFacturasGeneradas();
    // An empty list returns at once, without asking the user.
    OfrecerFacturaeEmitidas(s.Ano, s.Serie, FacEGenerar);
}

// Writes one row per invoice into a memory table and has the report list it. Year, series and date
// are read from the fields again, which still hold the run's values because the run changes only
// FacturaInicial.
void TF32::ListarComprobacionIVA(const std::vector<int>& Facturas) {
    std::unique_ptr<db::TTablaMemoria> FicListado =
        CrearTablaMemoria(QStringLiteral("Fichero_F32"), QStringLiteral("I_ANO*,S5_SER*,I_COD*,I_FEC"));
    FicListado->CrearTabla();
    const int ano = Ano->Valor().toInt(), fecha = FechaFactura->Valor().toInt();
    const QString serie = Serie->Valor().toString().trimmed();
    for (int f : Facturas) {
        FicListado->Append();
        FicListado->SetValor("ANO", ano);
        FicListado->SetValor("SER", serie);
        FicListado->SetValor("COD", f);
        FicListado->SetValor("FEC", fecha);
        FicListado->Post();
    }
    Informe1->Inicializar();
    // The date is an integer yyyymmdd: 20240315 gives 20240315 / 10000 = 2024, 202403 % 100 = 3
    // and 20240315 % 100 = 15, shown as 15/03/2024.
    Informe1->Linea1 = QStringLiteral("Fecha: ") +
                       QDate(fecha / 10000, fecha / 100 % 100, fecha % 100).toString(QStringLiteral("dd/MM/yyyy"));
    Informe1->Titulo = Informe1->Nombre =
        QStringLiteral("Facturas que debe comprobar si los tipos de IVA son correcto para la fecha");
    Informe1->FicheroDataSet = FicListado.get();
    Informe1->Listar(3, QStringLiteral("ANO,SER,COD"));
    // Informe1 lives as long as the window but the table ends with this method, so the pointer is
    // dropped before it dangles.
    Informe1->FicheroDataSet = nullptr;
}

// A blank series is accepted without a message and comes back empty, just as a rejected one does,
// so the result alone does not tell them apart. Database errors are not caught here, unlike in the
// helpers below; the caller handles them.
QString ComprobarSerieFacturacion(const QString& Serie, TEntradaConsulta& Campo) {
    const QString serie = Serie.trimmed();
    if (serie.isEmpty() || SerieFacturacionValida(serie)) return serie;
    MostrarAviso(QString::fromUtf8("La serie indicada no es válida como serie facturación"), QString());
    Campo.SetValor(QString());
    Campo.Foco();
    return QString();
}

// True only when the read succeeded and found no live invoice. A database error is shown and also
// gives false, with the number left as it was.
bool ComprobarNumeroLibre(TEntrada& Numero, int Ano, const QString& Serie, const QString& Mensaje) {
    try {
        if (!FacturaViva(Ano, Serie, Numero.Valor().toInt())) return true;
        MostrarAviso(Mensaje, QString());
        Numero.SetValor(SiguienteNumeroDocumento(19, Ano, Serie));
        Numero.Foco();
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
    return false;
}

void ComprobarFechaDelAno(TEntrada& Fecha, int Ano) {
    const int f = Fecha.Valor().toInt();
    // An empty date passes, as the function button asks for it later. Dividing by 10000 leaves the
    // year: 20240315 gives 2024, which fails against an Ano of 2025.
    if (f == 0 || f / 10000 == Ano) return;
    MostrarAviso(QString::fromUtf8("La fecha no se encuentra dentro del año indicado"), QString());
    Fecha.SetValor(0);
    Fecha.Foco();
}

void ComprobarObraCliente(TEntradaConsulta& Obra, int Cliente) {
    try {
        const int obra = Obra.Valor().toInt();
        ValoresFila f;
        // The tests run left to right, so nothing is read without both a work and a customer. A
        // work that has no row is accepted without a message.
        if (obra == 0 || Cliente == 0 || !LeerFila(AbrirTablaFichero(64), {"CLI"}, {"COD"}, {obra}, f)) return;
        if (EnteroDe(f["CLI"]) == Cliente) return;
        MostrarAviso(QStringLiteral("La obra indicada no pertenece al cliente"), QString());
        Obra.SetValor(0);
        Obra.Foco();
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

// Modelo and Copias are written even when the result is false, so callers must look at the result
// before using them.
bool ModeloFacturacion(const QString& Serie, int& Modelo, int& Copias) {
    const RParametrosActual& p = ParametrosActual();
    if (p.SIImpresoPorSerie) {
        ValoresFila s;
        if (LeerFila(AbrirTablaFichero(15), {"MODIMP"}, {"COD"}, {Serie}, s))
            CargarParametrosImpresion(EnteroDe(s["MODIMP"]));
        Modelo = ParametrosImpresion().ModeloImpreso;
        Copias = ParametrosImpresion().CopiasFac;
        if (Modelo == 0) MostrarAviso(QStringLiteral("No se ha configurado el modelo de impreso en la serie"), QString());
    } else {
        Modelo = p.ModeloImpreso;
        Copias = p.CopiasFac;
        if (Modelo == 0) MostrarAviso(QStringLiteral("No se ha configurado el modelo de impreso"), QString());
    }
    return Modelo != 0;
}

// A customer without a row is treated like one with COPFAC 0. With Copias 1, a COPFAC of 3 gives 3
// and a COPFAC of 0 gives 1.
int CopiasCliente(int Cliente, int Copias) {
    ValoresFila c;
    if (LeerFila(AbrirTablaFichero(10), {"COPFAC"}, {"COD"}, {Cliente}, c) && EnteroDe(c["COPFAC"]) != 0)
        return EnteroDe(c["COPFAC"]);
    return Copias;
}

void TF32::ImprimirFacturasGeneradas() {
    const int ano = Ano->Valor().toInt();
    const QString serie = Serie->Valor().toString().trimmed();
    int modelo = 0, copias = 0;
    // Model and copies are settled once for the whole series. Without a model nothing is printed,
    // but the invoices stay written and the e-invoices are still offered.
    if (!ModeloFacturacion(serie, modelo, copias)) return;
    const TablaFichero fac = AbrirTablaFichero(19);
    for (int n : FacImprimir) {
        ValoresFila f;
        // The invoice is read back to learn its customer, whose copies may differ from the series'
        // own. One that cannot be found is skipped and the rest go on printing.
        if (!LeerFila(fac, {"CLI"}, {"ANO", "SER", "COD"}, {ano, serie, n}, f)) continue;
        ImprimirFactura(ano, serie, n, modelo, CopiasCliente(EnteroDe(f["CLI"]), copias), report::Salida::Impresora);
    }
}

// Links option 32 to a factory that creates a new window on each call. The Qt::Window flag keeps
// it a separate window even when it has a parent, and that parent, if given, deletes it.
void RegistrarFacturacionGeneral() {
    RegistrarFormulario(32, [](QWidget* propietario) {
        auto* f = new TF32(propietario);
        f->setWindowFlag(Qt::Window);
        return f;
    });
}

}  // namespace vkt
