/*
 * Gathers receipts and delivery notes from up to three queries into one in-memory table and prints
 * that table with one of eight column designs. A toolbar press creates the table, LeerVencimientos
 * fills it while a progress window offers cancelling, and the grouping combo together with the
 * collections-per-delivery-note setting selects the design. NoSeguir carries the cancellation
 * through the reading steps and must be false before they start. The report only borrows the
 * table, so it is detached before the table is destroyed at the end of the run.
 */
#include "reporting/TF63.h"

#include "recordbar/Barra.h"

#include <algorithm>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kOpciones = -2, kAcotacion = -3, kSeleccion = -4;

const QStringList kInforme1{"{1}1{4}CODTXT{5}Recibo{7}1{9}1",
                            "{1}1{4}FECFAC{5}Fecha Fact.{7}150{9}4",
                            "{1}1{4}CLI{5}Cliente{7}2000{8}99{9}2",
                            "{1}1{4}NOMCLI{5}Cliente{7}230{9}1",
                            "{1}1{4}OBS{5}Observaciones{7}450{9}1",
                            "{1}1{4}FVTO{5}Fecha Vto.{7}650{8}99{9}4",
                            "{1}1{4}IMPPEN{5}Imp.Pendiente{7}720{8}99{9}14{25}*",
                            "{1}1{4}FPAG{5}Fecha Cob.{7}835{8}99{9}4",
                            "{1}1{4}IMPCOB{5}Imp.Cobrado{7}895{8}99{9}14{25}*",
                            "{1}1{4}DEV{5}Dev{7}1000{9}5",
                            "{1}1{4}ANT{5}Ant{7}1030{9}5"};
const QStringList kInforme5{"{1}1{4}ALB{5}Alb.{7}1{9}1",
                            "{1}1{4}CODTXT{5}Recibo{7}25{9}1",
                            "{1}1{4}FECFAC{5}Fecha Fact.{7}170{9}4",
                            "{1}1{4}CLI{5}Cliente{7}2000{8}99{9}2",
                            "{1}1{4}NOMCLI{5}Cliente{7}250{9}1",
                            "{1}1{4}OBS{5}Observaciones{7}460{9}1"};
const char* const kCodigoCliente = "{1}1{4}CLI{5}Cliente{7}2000{8}99{9}2";
const char* const kGrupoTipo = "{1}1{3}1{4}TIP{5}Tipo{7}1{9}2{13}5{14}NOM";
const char* const kGrupoBanco = "{1}1{3}1{4}BAN{5}Cuenta Cobro{7}1{9}2{13}7{14}NOM";

// Compares whole strings, and a text that matches nothing leaves the list as it was without any
// warning. The texts passed in Disenos must therefore equal the entries of kInforme1 and kInforme5
// to the letter.
QStringList Reemplazar(QStringList l, const QString& Antes, const QString& Despues) {
    for (QString& s : l)
        if (s == Antes) s = Despues;
    return l;
}

// The eight column designs, in the order of the listings.
std::array<QStringList, 8> Disenos() {
    // The entries from index 5 on, FVTO to ANT: six of the eleven. A column added or removed ahead
    // of FVTO in kInforme1 shifts this cut and, with it, the designs that end in these columns.
    const QStringList ultimos = kInforme1.mid(5);
    const QStringList i3 = Reemplazar(kInforme1, "{1}1{4}OBS{5}Observaciones{7}450{9}1",
                                      "{1}1{4}OBS{5}Observaciones{7}430{9}1");
    const QStringList i5 = kInforme5 + ultimos;
    // Places 0 to 3 are no grouping, customer, payment type and bank; 4 to 7 repeat that order
    // with the ALB column added. Barra1Funcion calculates its index from this order.
    return {kInforme1,
            QStringList{"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2", "{1}1{3}0{4}NOMCLI{7}150{9}1",
                        "{1}1{4}CODTXT{5}Recibo{7}1{9}1", "{1}1{4}FECFAC{5}Fecha Fact.{7}170{9}4",
                        "{1}1{4}OBS{5}Observaciones{7}250{9}1"} +
                ultimos,
            QStringList{kGrupoTipo} + i3,
            QStringList{kGrupoBanco} + Reemplazar(i3, kCodigoCliente, "{1}1{4}CLI{5}Cliente{7}2000{9}2"),
            i5,
            QStringList{"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2", "{1}1{3}0{4}NOMCLI{7}150{9}1", "{1}1{4}ALB{5}Alb.{7}1{9}1",
                        "{1}1{4}CODTXT{5}Recibo{7}25{9}1", "{1}1{4}FECFAC{5}Fecha Fact.{7}180{9}4",
                        "{1}1{4}OBS{5}Observaciones{7}270{9}1"} +
                ultimos,
            QStringList{kGrupoTipo} + i5,
            QStringList{kGrupoBanco} + Reemplazar(i5, kCodigoCliente, "{1}1{4}CLI{5}Cliente{7}2000{9}2")};
}

// The range box's places: with collections per delivery note the
// delivery-note dates stand above the due and collection dates; without,
// those take the delivery notes' row and the box closes up.
struct LugarAcotacion {
    int ArribaVencimiento, ArribaCobro, AltoAcotacion, AltoVentana;
};
// The two layouts differ by one row of 26 in each figure: 100 against 74, 126 against 100, 159
// against 133, 468 against 442. A change to the row height has to reach all four.
constexpr LugarAcotacion kConAlbaranes{100, 126, 159, 468}, kSinAlbaranes{74, 100, 133, 442};

}  // namespace

// The work table's fields. The names must cover ALB, CODTXT and the list in anadir, which writes
// its values by name.
const char* const TF63::kEspecificacion =
    "S1_ALB*,S25_CODTXT*,I_ANO,S5_SER,I_FAC,I_COD,I_FECFAC,I_FVTO,I_FPAG,I_CLI,S40_NOMCLI,I_TIP,I_BAN,R_IMPCOB,"
    "R_IMPPEN,S200_OBS,S1_ANUL,S1_DEV,S1_ANT";

const std::vector<CampoFormulario>& TF63::Campos() {
    // Built once, on the first call, so the places cannot follow the setting; they are those of
    // the taller layout, and the constructor moves the controls when the delivery-note row is not
    // wanted.
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> filas = FilasVencimientos();
        filas.insert(filas.end(), {
            C{"FechaAlbaranInicial", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "Fecha Albaran"}.EnPunto(10, 74, 90, 120),
            C{"FechaAlbaranFinal", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(260, 74, 90, 20),
            C{"FechaInicial", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "Fecha Vencimiento"}
                .EnPunto(10, kConAlbaranes.ArribaVencimiento, 90, 120),
            C{"FechaFinal", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(260, kConAlbaranes.ArribaVencimiento, 90, 20),
            C{"CobroInicial", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "Fecha Cobro"}
                .EnPunto(10, kConAlbaranes.ArribaCobro, 90, 120),
            C{"CobroFinal", "", 0, kAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(260, kConAlbaranes.ArribaCobro, 90, 20),
            C{"Cliente", "", 0, kSeleccion, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
                .EnPunto(10, 22, 80, 120)
                .ConSalida(300),
            C{"TipoFormaPago", "", 0, kSeleccion, TeEdit, Entero, 3, "Tipo Forma de Pago", 0, false, {5}}
                .EnPunto(10, 48, 50, 120)
                .ConSalida(300),
            C{"Banco", "", 0, kSeleccion, TeEdit, Entero, 3, "Banco", 0, false, {7, "NOM", "COD,NOM,CCC"}}
                .EnPunto(10, 74, 50, 120)
                .ConSalida(300),
        });
        return filas;
    }();
    return t;
}

// The heights are chosen in the initializer because the base class takes them when it is built,
// before the body below runs. The layout is settled here, while the reading and the choice of
// design consult the setting on each run.
TF63::TF63(QWidget* padre)
    : TListadoVencimientos(
          padre,
          {63, "Listado de vencimientos de Cobro",
           (ParametrosActual().SiCobrosPorAlbaranes ? kConAlbaranes : kSinAlbaranes).AltoVentana,
           (ParametrosActual().SiCobrosPorAlbaranes ? kConAlbaranes : kSinAlbaranes).AltoAcotacion, 106,
           {QStringLiteral("Todos"), QStringLiteral("Pendientes"), QStringLiteral("Cobrados")},
           {QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Cliente"), QStringLiteral("Por Tipo Forma Pago"),
            QStringLiteral("Por Banco")},
           {QStringLiteral("Por Fecha Vencimiento"), QStringLiteral("Por Fecha Cobro"),
            QStringLiteral("Por Fecha Factura")}},
          Campos()) {
    FechaAlbaranInicial = Controles["FechaAlbaranInicial"];
    FechaAlbaranFinal = Controles["FechaAlbaranFinal"];
    CobroInicial = Controles["CobroInicial"];
    CobroFinal = Controles["CobroFinal"];
    Cliente = Controles.Consulta("Cliente");
    TipoFormaPago = Controles.Consulta("TipoFormaPago");
    if (!ParametrosActual().SiCobrosPorAlbaranes) {
        // Without collections per delivery note the delivery-note row folds away.
        FechaAlbaranInicial->hide();
        FechaAlbaranFinal->hide();
        for (TEntrada* e : {FechaInicial, FechaFinal}) e->move(e->x(), kSinAlbaranes.ArribaVencimiento);
        for (TEntrada* e : {CobroInicial, CobroFinal}) e->move(e->x(), kSinAlbaranes.ArribaCobro);
    }
    const std::array<QStringList, 8> disenos = Disenos();
    for (size_t i = 0; i < Informes.size(); ++i)
        Informes[i] = NuevoInforme(disenos[i], i == 0   ? QStringLiteral("Informe Vencimentos")
                                               : i == 4 ? QStringLiteral("Informe Vencimientos")
                                                        : QStringLiteral("Recibos(Detalle)"));
}

// Placed here because the header only declares the table class, and its unique_ptr needs the
// complete type to delete it.
TF63::~TF63() = default;

// Runs the sources one after another through shared lambdas, with NoSeguir tested before each
// further source and each further row. The caller must have cleared NoSeguir; if it were still
// true, no row would be read and the result would be false.
bool TF63::LeerVencimientos() {
    const RParametrosActual& p = ParametrosActual();
    // Follows the items given in the constructor: 1 everything, 2 pending, 3 collected.
    const int estado = Estado->Ve();
    const QString serie = Serie->Valor().toString();
    const int cliente = Cliente->Valor().toInt(), tipo = TipoFormaPago->Valor().toInt(), banco = Banco->Valor().toInt();
    const int vtoIni = FechaInicial->Valor().toInt(), vtoFin = FechaFinal->Valor().toInt();
    const int cobIni = CobroInicial->Valor().toInt(), cobFin = CobroFinal->Valor().toInt();
    const int albIni = FechaAlbaranInicial->Valor().toInt(), albFin = FechaAlbaranFinal->Valor().toInt();
    db::TTablaMemoria& t = *FicListado;
    auto anadir = [&](const QString& alb, const QString& codtxt, const QVariantList& valores) {
        static const QStringList campos{"ANO", "SER", "FAC", "COD", "FECFAC", "FVTO", "FPAG", "CLI", "NOMCLI",
                                        "TIP", "BAN", "IMPCOB", "IMPPEN", "OBS", "ANUL", "DEV", "ANT"};
        // ALB and CODTXT together identify a row. A second row with the same pair is dropped and
        // the first one stays, so the order of the sources decides which is kept.
        if (t.Locate({QStringLiteral("ALB"), QStringLiteral("CODTXT")}, {alb, codtxt})) return;
        t.Append();
        t.SetValor("ALB", alb);
        t.SetValor("CODTXT", codtxt);
        // Values are matched to names by position alone, so both callers must supply seventeen
        // values in the order of campos. A list that is too short gives null values for the rest,
        // as value() does not fail past the end.
        for (int i = 0; i < campos.size(); ++i) t.SetValor(campos[i], valores.value(i));
        t.Post();
    };
    auto texto = [](int ano, const QString& ser, int fac, int cod) {
        // Year, series, document and receipt number joined by dots: 2024, "A", 15 and 2 give
        // "2024.A.15.2".
        return QString::number(ano) + u'.' + ser + u'.' + QString::number(fac) + u'.' + QString::number(cod);
    };
    // Conditions shared by the two receipt queries. The unpaid notes do not use them, since their
    // due date is the note's own date, FEC.
    auto comunes = [&](QStringList& c) {
        CondicionEntero(c, "FVTO", ">=", vtoIni);
        CondicionEntero(c, "FVTO", "<=", vtoFin);
        CondicionEntero(c, "FPAG", ">=", cobIni);
        CondicionEntero(c, "FPAG", "<=", cobFin);
        CondicionEntero(c, "CLI", "=", cliente);
        CondicionEntero(c, "TIP", "=", tipo);
        CondicionEntero(c, "BAN", "=", banco);
    };
    // The rows of a result set of receipts (invoices' or delivery notes'),
    // the document's date read from CampoFecha.
    auto recibos = [&](db::TDataSet& q, const QString& alb, const QString& CampoFecha, bool anulado) {
        // Cancelling is seen only after the current row has been handed to anadir; the table may
        // then be partly filled, and the caller discards it.
        for (; !q.Eof() && !NoSeguir; q.Next()) {
            const int ano = q.Valor("ANO").toInt(), fac = q.Valor("FAC").toInt(), cod = q.Valor("COD").toInt();
            const QString ser = q.Valor("SER").toString().trimmed();
            const QString codtxt = texto(ano, ser, fac, cod);
            NoSeguir = ActualizarMensaje(QStringLiteral("Recibo: ") + codtxt);
            anadir(alb, codtxt,
                   {ano, ser, fac, cod, q.Valor(CampoFecha).toInt(), q.Valor("FVTO").toInt(), q.Valor("FPAG").toInt(),
                    q.Valor("CLI").toInt(), q.Valor("NOM_10_CLI").toString(), q.Valor("TIP").toInt(),
                    q.Valor("BAN").toInt(), q.Valor("IMPCOB").toDouble(), q.Valor("IMPPEN").toDouble(),
                    q.Valor("OBS").toString(), anulado ? q.Valor("ANUL").toString() : QString(),
                    q.Valor("DEV").toString(), q.Valor("ANT").toString()});
        }
    };
    AbrirMensaje(QStringLiteral("Procesando datos...."), true);
    // Receipts of invoices.
    {
        // Both blank forms are tested because in SQL a comparison with NULL is never true, so =''
        // alone would lose the rows holding NULL.
        QStringList c{QStringLiteral("(TEXTO='' OR TEXTO IS NULL)"), QStringLiteral("(BOR='' OR BOR IS NULL)")};
        CondicionTexto(c, "SER", serie);
        CondicionEntero(c, "FEC_19_ANO_SER_FAC", ">=", FechaFacturaInicial->Valor().toInt());
        CondicionEntero(c, "FEC_19_ANO_SER_FAC", "<=", FechaFacturaFinal->Valor().toInt());
        comunes(c);
        // Pending leaves out collected receipts and also annulled ones; state 1 adds neither of
        // these two conditions, so both kinds stay in.
        if (estado == 2) c << QStringLiteral("((COB='' OR COB IS NULL) AND (ANUL='' OR ANUL IS NULL))");
        if (estado == 3) c << QStringLiteral("COB='*'");
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
            28, QStringLiteral("ANO,SER,FAC,COD"),
            QStringLiteral("ANO,SER,FAC,COD,CLI,OBS,IMPCOB,IMPPEN,FVTO,FPAG,ANUL,TIP,BAN,FEC_19_ANO_SER_FAC,DEV,ANT,"
                           "NOM_10_CLI"),
            UnirCondiciones(c), 0);
        // The blank mark keeps invoice receipts apart from delivery-note ones, marked "*": the
        // same number in both gives two rows. The date column named here must be in the field list
        // of the query above.
        if (q) recibos(*q, QStringLiteral(" "), QStringLiteral("FEC_19_ANO_SER_FAC"), true);
        CerrarConsulta(q);
    }
    // Collected receipts of delivery notes.
    if (!NoSeguir && p.SiCobrosPorAlbaranes && (estado == 1 || estado == 3)) {
        // Every row wanted here has COB='*', so the block is skipped when only pending receipts
        // are asked for.
        QStringList c{QStringLiteral("(BOR='' OR BOR=' ' OR BOR IS NULL)"), QStringLiteral("(TEXTO='' OR TEXTO IS NULL)"),
                      QStringLiteral("COB='*'")};
        CondicionTexto(c, "SER", serie);
        CondicionEntero(c, "FEC_17_ANO_SER_FAC", ">=", albIni);
        CondicionEntero(c, "FEC_17_ANO_SER_FAC", "<=", albFin);
        comunes(c);
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
            103, QStringLiteral("ANO,SER,FAC,COD"),
            QStringLiteral("ANO,SER,FAC,COD,CLI,CCC,FVTO,TOT,FPAG,IMPCOB,IMPPEN,PAG,OBS,REM,COB,REC,TIP,BAN,DEV,ANT,"
                           "NOM_10_CLI,FEC_17_ANO_SER_FAC"),
            UnirCondiciones(c), 0);
        // The last argument is false because this query does not select ANUL; the row's ANUL is
        // left empty instead of being read.
        if (q) recibos(*q, QStringLiteral("*"), QStringLiteral("FEC_17_ANO_SER_FAC"), false);
        CerrarConsulta(q);
    }
    // Unpaid delivery notes: never with a collection-date bound.
    if (!NoSeguir && p.SiCobrosPorAlbaranes && (estado == 1 || estado == 2) && cobIni == 0) {
        QStringList c{QStringLiteral("(FAC=0 OR FAC IS NULL)"), QStringLiteral("PAG>0"),
                      QStringLiteral("(COB='' OR COB IS NULL)"), QStringLiteral("(RETE='' OR RETE IS NULL)")};
        CondicionTexto(c, "SER", serie);
        CondicionEntero(c, "FEC", ">=", albIni);
        // FEC serves as both note date and due date, so both pairs of bounds fall on it and the
        // narrower wins: notes from 10 January and due dates from 15 January leave those from 15
        // January on.
        CondicionEntero(c, "FEC", ">=", vtoIni);
        CondicionEntero(c, "FEC", "<=", albFin);
        CondicionEntero(c, "FEC", "<=", vtoFin);
        CondicionEntero(c, "CLI", "=", cliente);
        CondicionEntero(c, "TIP_6_PAG", "=", tipo);
        std::unique_ptr<db::TDataSet> q =
            AbrirConsultaFichero(17, QStringLiteral("ANO,SER,COD"),
                                 QStringLiteral("ANO,SER,COD,CLI,FEC,TOT,PAG,TIP_6_PAG,NOM_10_CLI,IMPCOB"),
                                 UnirCondiciones(c), 0);
        // A null query is tested within the loop condition, so it simply adds no rows.
        for (; q && !q->Eof() && !NoSeguir; q->Next()) {
            const int ano = q->Valor("ANO").toInt(), cod = q->Valor("COD").toInt(), fec = q->Valor("FEC").toInt();
            const QString ser = q->Valor("SER").toString().trimmed();
            // What is still owed, rounded after subtracting: a total of 100.00 with 30.00
            // collected leaves 70.00.
            const double pendiente = RedondearImporte(q->Valor("TOT").toDouble() - q->Valor("IMPCOB").toDouble());
            QVariant siguiente;
            // The number obtained becomes the last part of the text key. These rows share the "*"
            // mark with the collected receipts read above, so an equal key would make anadir drop
            // the note.
            SiguienteCodigoLista(103, {QString::number(ano), ser, QString::number(cod)}, siguiente);
            const QString codtxt = texto(ano, ser, cod, siguiente.toInt());
            NoSeguir = ActualizarMensaje(QString::fromUtf8("Recibo Nº: ") + codtxt);
            // There is no receipt to take dates from, so fec fills both FECFAC and FVTO, and FPAG
            // is 0.
            anadir(QStringLiteral("*"), codtxt,
                   {ano, ser, cod, 1, fec, fec, 0, q->Valor("CLI").toInt(), q->Valor("NOM_10_CLI").toString(),
                    q->Valor("TIP_6_PAG").toInt(), 0, 0.0, pendiente, QString(), QString(), QString(), QString()});
        }
        CerrarConsulta(q);
    }
    // Reached after a cancellation too. An exception from a query skips it, which is why the
    // caller closes the window in its handler.
    CerrarMensaje();
    return !NoSeguir;
}

void TF63::InformeListaLinea(report::TCelda& Sender, QString& Valor) {
    ListaLineaGrupo(Sender, Valor,
                    {QStringLiteral("Cliente: "), QStringLiteral("Tipo Forma Pago: "), QStringLiteral("Banco: ")});
}

void TF63::Barra1Funcion(int Funcion) {
    if (Funcion < 1 || Funcion > 5) return;
    const report::Salida salida = report::SalidaListado(Funcion);
    SiExcel = salida == report::Salida::Hoja;
    // Cleared on each run; a cancellation left over from the previous press would otherwise stop
    // this one before its first row.
    NoSeguir = false;
    try {
        FicListado = CrearTablaMemoria(QStringLiteral("FicTemp_63"), QString::fromLatin1(kEspecificacion));
        FicListado->CrearTabla();
        FicListado->Open();
        // A cancelled run prints nothing. Returning here is enough, since no report has been given
        // this table yet.
        if (!LeerVencimientos()) {
            FicListado.reset();
            return;
        }
        // The three fields follow the grouping items after "Sin Agrupación", so a reordered combo
        // needs this list and the prefixes in InformeListaLinea changed as well.
        const QString orden = Orden(QStringLiteral("ALB,CODTXT"), {"CLI", "TIP", "BAN"});
        const int g = Agrupado->Ve();
        // Clamping keeps the index within the eight designs whatever the combo holds. Payment type
        // is item 3: 3 - 1 gives 2, or 6 with collections per delivery note.
        const int indice = std::clamp(g, 1, 4) - 1 + (ParametrosActual().SiCobrosPorAlbaranes ? 4 : 0);
        InformeTratar = Informes[size_t(indice)].get();
        TInforme& inf = *InformeTratar;
        inf.Inicializar();
        inf.OnListaLinea = [this](report::TCelda& c, QString& v) { InformeListaLinea(c, v); };
        inf.Titulo = Titulo(QStringLiteral("Vencimientos de Cobro"), QStringLiteral("Cobrados"));
        LineasCabeceraLote(inf,
                           {LineaSeleccionLote(15, Serie->Valor().toString().trimmed()),
                            LineaSeleccionLote(10, Cliente->Valor()), LineaSeleccionLote(5, TipoFormaPago->Valor()),
                            LineaSeleccionLote(7, Banco->Valor())},
                           4);
        if (salida == report::Salida::Correo) inf.Asunto = inf.Titulo;
        // Only a raw pointer is lent; FicListado remains the owner and must outlive the call to
        // Listar.
        inf.FicheroDataSet = FicListado.get();
        inf.Listar(salida, orden);
    } catch (const db::ErrorBD& e) {
        // Needed when the error came from LeerVencimientos, whose own closing call was then
        // skipped. Control goes on to the cleanup below in either case.
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
    }
    // Detached before the table is destroyed, because the report object lives on with the form and
    // would keep a dangling pointer. The test covers an error raised before any report was ever
    // chosen.
    if (InformeTratar) InformeTratar->FicheroDataSet = nullptr;
    FicListado.reset();
}

}  // namespace vkt
