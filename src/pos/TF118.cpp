/*
 * Lists tickets by the way they were paid, from a work table filled for the purpose. Listado first
 * runs CalcularDatos, which reads the selected tickets, writes one or more rows for each and shows
 * its progress; unless it was cancelled, the filled table then goes to the report. The column
 * list, the table specification and the row writer refer to the same field names, so a renamed
 * field has to change in all three. LIN, counted up as rows are written, is the sort key that
 * keeps a ticket's rows together.
 */
#include "pos/TF118.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "platform/db/TablaMemoria.h"
#include "pos/TF114.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

const QStringList kCobros{
    "{1}1{4}LIN{5}Código{7}2000{9}2",
    "{1}1{4}TICK{5}Nº Ticket{7}1{9}1",
    "{1}1{4}FEC{5}Fecha{7}150{8}99{9}4",
    "{1}1{4}HOR{5}Hora{7}230{8}99{9}8",
    "{1}1{4}CLI{5}Cliente{7}300{8}99{9}2",
    "{1}1{4}NOM{7}350{9}1",
    "{1}1{4}TOT{5}Total Venta{7}590{8}99{9}14{25}*",
    "{1}1{4}IMP{5}Imp. Cobrado{7}690{8}99{9}14{25}*",
    "{1}1{4}CAM{5}Cambio{7}790{8}99{9}14{25}*",
    "{1}1{4}TXT{5}Forma Cobro{7}900{9}1",
};

std::vector<CampoFormulario> Tabla(bool multitienda) {
    // The customers' list offers the active ones only. Without several shops
    // the customer takes the shop's place and the seller the customer's.
    const int yCliente = multitienda ? 48 : 22, yVendedor = multitienda ? 74 : 48;
    // The shop's field sits at 22 in both variants. Without several shops the customer goes to
    // that same place, so the constructor must hide the shop.
    return {
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 0, "A"}.EnPunto(250, 22, 90, 20),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD(80),NOM(270)"}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(300)
            .Con(McMayusculas),
        C{"Tienda", "", 0, kPaginaSeleccion, TeEdit, Entero, 4, "Punto de Venta", 0, false, {101, "DES", "COD(80),DES(300)"}}
            .EnPunto(10, 22, 50, 100)
            .ConSalida(300),
        C{"Cliente", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(280),NOMCOM(280),NIF(100)", true}}
            .EnPunto(10, yCliente, 80, 100)
            .ConSalida(300),
        C{"Vendedor", "", 0, kPaginaSeleccion, TeEdit, Entero, 4, "Vendedor", 0, false, {409, "NOM", "COD(80),NOM(250)"}}
            .EnPunto(10, yVendedor, 50, 100)
            .ConSalida(300),
    };
}


}  // namespace

// The numbers after S match the cuts made in CalcularDatos: NOM to 40 characters, TXT to 50. PAG
// is stored but has no column in kCobros.
const char* const TF118::kEspecificacion = "I_LIN*,S25_TICK,I_FEC,I_HOR,I_CLI,S40_NOM,R_TOT,R_IMP,I_PAG,S50_TXT,R_CAM";

const std::vector<CampoFormulario>& TF118::Campos(bool MultiTienda) {
    static const std::vector<CampoFormulario> uno = Tabla(false), varios = Tabla(true);
    return MultiTienda ? varios : uno;
}

TF118::TF118(QWidget* padre)
    : TFormularioListado(padre, 118, QStringLiteral("Listado de Ventas Ticket - Desglose de Cobros"), 560,
                         Campos(ParametrosActual().SiMultiTienda),
                         {{"Acotacion", "Acotación", kPaginaAcotacion, 82},
                          {"Seleccion", "Selección Inidividual", kPaginaSeleccion,
                           ParametrosActual().SiMultiTienda ? 108 : 82}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Tienda = Controles.Consulta("Tienda");
    Cliente = Controles.Consulta("Cliente");
    Vendedor = Controles.Consulta("Vendedor");
    if (!ParametrosActual().SiMultiTienda) Tienda->hide();
    // File 0, as the rows come from the work table that Listado sets in FicheroDataSet.
    NuevoInforme(0, QStringLiteral("Cobros de ticket"), kCobros);
}

TF118::~TF118() = default;

void TF118::PrimeraActivacion() {
    TF114::ElegirTiendaSerie(Tienda, Serie);
}

bool TF118::CalcularDatos(db::TTablaMemoria& T) {
    AbrirCalculo(QStringLiteral("Calculando datos..."));
    QStringList c;
    CondicionNumero(c, "TIE", "=", ParametrosActual().SiMultiTienda ? Tienda->Valor().toInt() : 0);
    CondicionCadena(c, "SER", Serie->Valor().toString().trimmed());
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    CondicionNumero(c, "CLI", "=", Cliente->Valor().toInt());
    CondicionNumero(c, "VEN", "=", Vendedor->Valor().toInt());
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        407, QStringLiteral("TIE,ANO,SER,COD"),
        QStringLiteral("FEC,HOR,CLI,FIS,TOT,VEN,IMP1,IMP2,IMP3,PAG1,PAG2,PAG3,CAM,NOM_6_PAG1,NOM_409_VEN,TVALP,AVALP,"
                       "SVALP,CVALP,IVALP,TVALE,AVALE,SVALE,CVALE,IVALE"),
        UnirCondiciones(c), 0);
    int lin = 0;
    // Writes one row. With primera false the ticket's own data goes in empty or as zero, while
    // amount, payment and change are written as given. A ticket of 50 paid with a voucher of 20
    // and 40 in cash, with 10 of change, gives TOT 50 and 0, IMP 20 and 40, CAM 0 and 10, so the
    // totals are 50, 60 and 10.
    const auto fila = [&](bool primera, const QString& ticket, const db::TDataSet& t, double imp, int pag,
                          const QString& txt, double cam) {
        T.Append();
        T.SetValor("LIN", ++lin);
        T.SetValor("TICK", primera ? ticket : QString());
        T.SetValor("FEC", primera ? t.Valor("FEC").toInt() : 0);
        T.SetValor("HOR", primera ? t.Valor("HOR").toInt() : 0);
        T.SetValor("CLI", primera ? t.Valor("CLI").toInt() : 0);
        T.SetValor("NOM", primera ? t.Valor("FIS").toString().trimmed().left(40) : QString());
        T.SetValor("TOT", primera ? t.Valor("TOT").toDouble() : 0.0);
        T.SetValor("IMP", imp);
        T.SetValor("PAG", pag);
        T.SetValor("TXT", txt.left(50));
        T.SetValor("CAM", cam);
        T.Post();
    };
    // A null query leaves the table empty and the result still depends on NoSeguir alone.
    // Cancelling leaves the loop instead of returning from it, so that the query and the progress
    // window are closed below.
    for (; q && !q->Eof() && !NoSeguir; q->Next()) {
        const int tie = q->Valor("TIE").toInt(), ano = q->Valor("ANO").toInt(), cod = q->Valor("COD").toInt();
        const QString ser = q->Valor("SER").toString().trimmed();
        if (!Avanzar(QStringLiteral("Ticket: ") + QString::number(ano) + u'.' + ser + u'/' + QString::number(cod))) break;
        const QString ticket = TF114::NumeroTicket(tie, ano, ser, cod);
        // The voucher taken (P) or issued (E) by the ticket, by its number.
        const auto vale = [&q](char Cual) {
            // Adds the letter to the field name: 'P' turns TVAL, AVAL, SVAL and CVAL into TVALP
            // and so on, the four parts of the voucher's number.
            const auto v = [&](const char* Campo) { return q->Valor(QString::fromLatin1(Campo) + QLatin1Char(Cual)); };
            return TF114::NumeroTicket(v("TVAL").toInt(), v("AVAL").toInt(), v("SVAL").toString(), v("CVAL").toInt());
        };
        bool primera = true;
        // A voucher number other than 0 means one was taken. Its row has payment 0 and shows as
        // change the amount of the voucher the same ticket issued, IVALE.
        if (q->Valor("CVALP").toInt() != 0) {
            fila(true, ticket, *q, q->Valor("IVALP").toDouble(), 0, QString::fromUtf8("VALE Nº: ") + vale('P'),
                 q->Valor("IVALE").toDouble());
            primera = false;
        }
        // The ticket's change goes on its first payment row only, so that
        // "Cambio" counts it once.
        bool cambioPuesto = false;
        for (int i = 1; i <= 3; ++i) {
            const QString n = QString::number(i);
            const double imp = q->Valor("IMP" + n).toDouble();
            const int pag = q->Valor("PAG" + n).toInt();
            // A slot is left out when amount and payment are both zero; a payment with amount 0
            // still gets its row.
            if (imp == 0 && pag == 0) continue;
            QString txt;
            // The first slot's name comes with the query, as NOM of file 6 through PAG1; the
            // second and third are looked up in that file one by one.
            if (i == 1) txt = q->Valor("NOM_6_PAG1").toString().trimmed();
            else txt = LeerRegistro1(6, pag) ? campo::Txt(6, "NOM").trimmed() : QStringLiteral("Inexistente");
            // Two flags are needed: after a voucher row primera is already false, yet the change
            // is still to be placed on the first payment row.
            fila(primera, ticket, *q, imp, pag, txt, cambioPuesto ? 0.0 : q->Valor("CAM").toDouble());
            primera = false;
            cambioPuesto = true;
        }
        // A ticket nothing paid (a return refunded with a voucher) has its
        // row all the same, so that "Total Venta" counts every sale; the
        // voucher it issued stands as its change.
        if (primera) {
            const bool emitido = q->Valor("CVALE").toInt() != 0;
            fila(true, ticket, *q, 0, 0, emitido ? QString::fromUtf8("VALE EMITIDO Nº: ") + vale('E') : QString(),
                 q->Valor("IVALE").toDouble());
        }
    }
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

void TF118::Listado(int Funcion) {
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTemp_118"), QString::fromLatin1(kEspecificacion));
    // After a cancelled run nothing is listed, as the table may hold just part of the tickets.
    if (!CalcularDatos(tabla)) return;
    TInforme& inf = Preparar(*Informes[0], QStringLiteral("Informe de Venta de Ticket - Desglose Cobros"));
    if (const QString serie = Serie->Valor().toString().trimmed(); !serie.isEmpty()) {
        inf.Linea2 = QStringLiteral("Serie: ") + serie + u' ';
        if (LeerRegistro1(15, serie)) inf.Linea2 += campo::Txt(15, "NOM").trimmed();
    }
    inf.Linea1 = LineaFechas(FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
    if (const int ven = Vendedor->Valor().toInt(); ven != 0) {
        inf.Linea3 = QStringLiteral("Vendedor: ") + QString::number(ven) + u' ';
        if (LeerRegistro1(409, ven)) inf.Linea3 += campo::Txt(409, "NOM").trimmed();
    }
    // The report gets a pointer to the table and not a copy, so the table must stay alive until
    // Listar returns. Sorting by LIN gives back the order of writing.
    inf.FicheroDataSet = &tabla;
    inf.Listar(Funcion, QStringLiteral("LIN"));
}

}  // namespace vkt
