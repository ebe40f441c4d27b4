/*
 * Lists the due dates of supplier payments through a temporary work file. A toolbar function
 * reaches Barra1Funcion, which opens file 402, has LeerVencimientos copy the matching records of
 * file 38 into it, picks the report for the chosen grouping and hands it to ListarCopiaTemporal.
 * The three reports are built once with the window and reused by each run. NoSeguir carries a
 * cancellation from the progress message to the reading loop and then to the run, which ends
 * without listing.
 */
#include "reporting/TF64.h"

#include "recordbar/Barra.h"

#include <algorithm>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "reporting/TablasTrabajo.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// These place a field row on its group of the window: the date ranges go to -3, the supplier and
// the bank to -4.
constexpr int kOpciones = -2, kAcotacion = -3, kSeleccion = -4;
constexpr int kTemporal = 402;

// Last four columns of both grouped designs. The two amounts carry {16}* here, which the ungrouped
// design does not have, so that design spells out its own columns.
const QStringList kUltimos2{"{1}1{4}IMPCOB{5}Imp.Pagado{7}690{8}99{9}14{16}*{25}*",
                            "{1}1{4}IMPPEN{5}Imp.Pendiente{7}790{8}99{9}14{16}*{25}*",
                            "{1}1{4}FVTO{5}Fecha Vto.{7}900{9}4", "{1}1{4}FPAG{5}Fecha Pago{7}980{9}4"};

// One column list per value of Agrupado, in the same order: ungrouped, by supplier, by bank. The
// grouped designs start with the column that carries {3}1, CLI or CTACOB, and this is the field
// the rows must be sorted by. Moving a list here means moving the grouping choices in the
// constructor too.
std::array<QStringList, 3> Disenos() {
    return {QStringList{"{1}1{4}TEXTO{5}Recibo{7}1{9}1", "{1}1{4}FECFAC{5}Fecha Fact.{7}150{9}4",
                        "{1}1{4}CLI{5}Proveedor{7}230{8}99{9}2{13}11{14}NOM",
                        "{1}1{4}OBS{5}Observaciones{7}490{9}1",
                        "{1}1{4}IMPCOB{5}Imp.Pagado{7}690{8}99{9}14{25}*",
                        "{1}1{4}IMPPEN{5}Imp.Pendiente{7}790{8}99{9}14{25}*", "{1}1{4}FVTO{5}Fecha Vto.{7}900{9}4",
                        "{1}1{4}FPAG{5}Fecha Pago{7}980{9}4"},
            QStringList{"{1}1{3}1{4}CLI{5}Proveedor{7}1{9}2{13}11{14}NOM", "{1}1{4}TEXTO{5}Recibo{7}1{9}1",
                        "{1}1{4}FECFAC{5}Fecha Fact.{7}150{9}4", "{1}1{4}OBS{5}Observaciones{7}230{9}1"} +
                kUltimos2,
            QStringList{"{1}1{3}1{4}CTACOB{5}Subcuenta Pago{7}1{9}1", "{1}1{4}TEXTO{5}Recibo{7}1{9}1",
                        "{1}1{4}FECFAC{5}Fecha Fact.{7}150{9}4", "{1}1{4}CLI{5}Proveedor{7}230{9}2{13}11{14}NOM",
                        "{1}1{4}OBS{5}Observaciones{7}490{9}1"} +
                kUltimos2};
}

}  // namespace

// The rows shared by the due date listings come first and the ones of this listing are appended.
// The list is built on the first call and kept, so the reference returned stays valid for the
// whole run of the program.
const std::vector<CampoFormulario>& TF64::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> filas = FilasVencimientos();
        filas.insert(filas.end(), {
            C{"FechaInicial", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "Fecha Vencimiento"}.EnPunto(10, 74, 90, 120),
            C{"FechaFinal", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(260, 74, 90, 20),
            C{"PagoInicial", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "Fecha Pago"}.EnPunto(10, 100, 90, 120),
            C{"PagoFinal", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(260, 100, 90, 20),
            C{"Proveedor", "", 0, kSeleccion, TeEdit, Entero, 8, "Proveedor", 0, false, {11, "NOM", "COD,NOM,NIF"}}
                .EnPunto(10, 22, 80, 120)
                .ConSalida(300),
            C{"Banco", "", 0, kSeleccion, TeEdit, Entero, 3, "Banco", 0, false, {7, "NOM", "COD,NOM,CCC"}}
                .EnPunto(10, 48, 50, 120)
                .ConSalida(300),
        });
        return filas;
    }();
    return t;
}

// The names looked up in Controles below must match names in Campos(), since the controls are
// found by that text alone.
TF64::TF64(QWidget* padre)
    : TListadoVencimientos(padre,
                           {64, "Listado de vencimientos de Pago", 360, 133, 80,
                            {QStringLiteral("Todos"), QStringLiteral("Pendientes"), QStringLiteral("Pagados")},
                            {QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Proveedor"),
                             QStringLiteral("Por Banco")},
                            {QStringLiteral("Por Fecha Vencimiento"), QStringLiteral("Por Fecha Pago"),
                             QStringLiteral("Por Fecha Factura")}},
                           Campos()) {
    // Restricts the series offered by the lookup to those with TIP=2.
    Serie->SQLGrid = QStringLiteral("(TIP=2)");
    PagoInicial = Controles["PagoInicial"];
    PagoFinal = Controles["PagoFinal"];
    Proveedor = Controles.Consulta("Proveedor");
    const std::array<QStringList, 3> disenos = Disenos();
    // Report i takes design i, so the index worked out from Agrupado in Barra1Funcion picks both
    // at once.
    for (size_t i = 0; i < Informes.size(); ++i) Informes[i] = NuevoInforme(disenos[i], QStringLiteral("Recibos(Detalle)"));
}

TF64::~TF64() = default;

// Gathers the conditions typed in the window into one filter, then writes one work row per record
// read. A cancelled run returns false, and the caller must then not list the rows.
bool TF64::LeerVencimientos() {
    QStringList c{QStringLiteral("(BOR='' OR BOR IS NULL)")};
    CondicionTexto(c, "SER", Serie->Valor().toString());
    // This is the invoice date, the same field that is copied to FECFAC below.
    CondicionEntero(c, "FEC_35_ANO_SER_FAC", ">=", FechaFacturaInicial->Valor().toInt());
    CondicionEntero(c, "FEC_35_ANO_SER_FAC", "<=", FechaFacturaFinal->Valor().toInt());
    CondicionEntero(c, "FVTO", ">=", FechaInicial->Valor().toInt());
    CondicionEntero(c, "FVTO", "<=", FechaFinal->Valor().toInt());
    CondicionEntero(c, "FPAG", ">=", PagoInicial->Valor().toInt());
    CondicionEntero(c, "FPAG", "<=", PagoFinal->Valor().toInt());
    CondicionEntero(c, "PRO", "=", Proveedor->Valor().toInt());
    // The payments are filtered by account and not by bank code: the account in CTACON of the bank
    // chosen is compared with CTAPAG. With bank 0, or a code that has no record, no condition is
    // added.
    if (const int banco = Banco->Valor().toInt(); banco != 0 && LeerRegistro1(7, banco)) {
        // A bank without an accounting account lists the payments of every account.
        QVariant cuenta;
        LeerCampoFichero(7, QStringLiteral("CTACON"), cuenta);
        const QString cta = cuenta.toString().trimmed();
        if (!cta.isEmpty() && cta != QLatin1String("0")) CondicionTexto(c, "CTAPAG", cta);
    }
    if (Estado->Ve() == 2) c << QStringLiteral("(COB='' OR COB IS NULL)");
    if (Estado->Ve() == 3) c << QStringLiteral("COB='*'");
    AbrirMensaje(QStringLiteral("Procesando datos...."), true);
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        38, QStringLiteral("ANO,SER,FAC,COD"),
        QStringLiteral("ANO,SER,FAC,COD,PRO,OBS,IMPCOB,IMPPEN,FVTO,FPAG,TIP,CTAPAG,FEC_35_ANO_SER_FAC"),
        UnirCondiciones(c), 0);
    // A null query skips the loop. After a cancellation the record in hand is still written and
    // the loop stops before the next one.
    for (; q && !q->Eof() && !NoSeguir; q->Next()) {
        const int ano = q->Valor("ANO").toInt(), fac = q->Valor("FAC").toInt(), cod = q->Valor("COD").toInt();
        const QString ser = q->Valor("SER").toString().trimmed();
        // The four key fields joined by points make the single key of the work row: year 2024,
        // series A, invoice 15 and due date 1 give "2024.A.15.1". All four are needed, since an
        // invoice can have several due dates.
        const QString clave =
            QString::number(ano) + u'.' + ser + u'.' + QString::number(fac) + u'.' + QString::number(cod);
        NoSeguir = ActualizarMensaje(QStringLiteral("Recibo: ") + clave);
        // The values travel as a list: a text holding the list separator stays whole.
        auto v = [&](const char* campo) { return q->Valor(QString::fromLatin1(campo)).toString(); };
        // The row is first created with its key alone and then filled by that key, so the two
        // calls must stay in this order. The field list and the value list are matched by
        // position: PRO goes to CLI, and CTAPAG to CTACOB.
        InsertarRegistroComprobado(kTemporal, {clave});
        ModificarRegistroComprobado(kTemporal, {clave},
                                    QStringLiteral("CLI,OBS,IMPCOB,IMPPEN,FVTO,FPAG,TIP,CTACOB,FECFAC,ANO,SER,FAC,COD"),
                                    {v("PRO"), v("OBS"), v("IMPCOB"), v("IMPPEN"), v("FVTO"), v("FPAG"), v("TIP"),
                                     v("CTAPAG"), v("FEC_35_ANO_SER_FAC"), QString::number(ano), ser,
                                     QString::number(fac), QString::number(cod)});
    }
    // Reached after a cancellation as well, so the query and the progress message are closed
    // before the result is returned.
    CerrarConsulta(q);
    CerrarMensaje();
    return !NoSeguir;
}

// The prefixes stand in the order of the grouping choices, supplier first and bank second.
void TF64::InformeListaLinea(report::TCelda& Sender, QString& Valor) {
    ListaLineaGrupo(Sender, Valor, {QStringLiteral("Proveedor: "), QStringLiteral("Banco: ")});
}

// Runs the whole listing for one output. Functions outside 1 to 5 are ignored before any state is
// touched.
void TF64::Barra1Funcion(int Funcion) {
    if (Funcion < 1 || Funcion > 5) return;
    const report::Salida salida = report::SalidaListado(Funcion);
    SiExcel = salida == report::Salida::Hoja;
    // A cancellation of an earlier run would otherwise stop the reading loop at once.
    NoSeguir = false;
    try {
        // The work file is opened (and emptied) by the run that needs it, so
        // that opening the window asks nothing of the workstation's store.
        if (TAplicacion* app = ObtenerAplicacion()) app->AbrirFicheroTemporal(kTemporal);
        if (!LeerVencimientos()) return;
        // The two names are the grouping fields, in the order of the grouped designs.
        const QString orden = Orden(QStringLiteral("ANO,SER,FAC,COD"), {"CLI", "CTACOB"});
        const int g = Agrupado->Ve();
        // Agrupado counts from 1 and the array from 0. The clamp turns an empty choice, 0, into
        // the ungrouped report: 0 and 1 give index 0, and 3 gives index 2.
        InformeTratar = Informes[size_t(std::clamp(g, 1, 3) - 1)].get();
        TInforme& inf = *InformeTratar;
        inf.Inicializar();
        inf.OnListaLinea = [this](report::TCelda& cel, QString& val) { InformeListaLinea(cel, val); };
        inf.Titulo = Titulo(QStringLiteral("Vencimientos de Pago"), QStringLiteral("Pagados"));
        // Numbers 15, 11 and 7 are the files of the series, the supplier and the bank, so the
        // heading can show what was selected.
        LineasCabeceraLote(inf,
                           {LineaSeleccionLote(15, Serie->Valor().toString().trimmed()),
                            LineaSeleccionLote(11, Proveedor->Valor()), LineaSeleccionLote(7, Banco->Valor())},
                           3);
        if (salida == report::Salida::Correo) inf.Asunto = inf.Titulo;
        // The listing reads the rows of data file 402 from a copy: the
        // workstation's store of temporary files is not composed by the
        // listing's query.
        ListarCopiaTemporal(inf, kTemporal, salida, orden, QStringLiteral("TEXTO"));
    } catch (const db::ErrorBD& e) {
        // An error thrown while reading skips the closing call in LeerVencimientos, so the
        // progress message may still be open here.
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
    }
    // The reports live as long as the window while the copied rows last for one run, so no pointer
    // to them may remain.
    if (InformeTratar) InformeTratar->FicheroDataSet = nullptr;
}

}  // namespace vkt
