/*
 * Lists the vouchers of data file 406 with the state each has today. Listado() takes a work table,
 * GenerarDatos() fills it from a query, working out the state of each voucher, and one of four
 * report layouts prints it. The layout depends on the grouping chosen and on whether vouchers have
 * a validity. Option positions, state numbers and the order in which the reports are created are
 * tied together, so a change in one has to be followed in the others. The ticket number format and
 * the first choices are static because TF115 uses them too.
 */
#include "pos/TF114.h"

#include <QDate>
#include <QGroupBox>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// The shared page constants under names that tell what this form puts on each page.
constexpr int kPaginaTienda = kPaginaOpciones, kPaginaDatos = kPaginaAcotacion, kPaginaAgrupacion = kPaginaSeleccion;

// The names after {4} are columns of the work table declared in kEspecificacion. Renaming one
// there means renaming it in the four layouts and in GenerarDatos().
const QStringList kSinAgrupar{
    "{1}1{4}LIN{5}Linea{7}2000{9}2",
    "{1}1{4}VALE{5}Nº Vales{7}1{9}1",
    "{1}1{4}FEC{5}Fecha{7}190{8}99{9}4",
    "{1}1{4}HOR{5}hora{7}270{8}99{9}8",
    "{1}1{4}IMP{5}Importe{7}330{8}99{9}14{25}*",
    "{1}1{4}VEN{5}Vta. Generación{7}440{9}1",
    "{1}1{4}ESTTXT{5}Estado{7}690{9}1",
    "{1}1{4}FEC2{5}Fecha{7}790{9}4",
    "{1}1{4}TXT{5}Vta. Utilización/Observ.{7}890{9}1",
};
// The state opens the layout, as number and as text, and is left out of the voucher's own columns.
// The groups need rows sorted by EST, which Listado() asks for.
const QStringList kPorEstado{
    "{1}1{3}1{4}EST{5}Estado{7}2000{8}99{9}2",
    "{1}1{3}0{4}ESTTXT{5}Estado{7}1{9}1",
    "{1}1{4}LIN{5}Linea{7}2000{9}2",
    "{1}1{4}VALE{5}Nº Vales{7}1{9}1",
    "{1}1{4}FEC{5}Fecha{7}190{8}99{9}4",
    "{1}1{4}HOR{5}Hora{7}270{8}99{9}8",
    "{1}1{4}IMP{5}Importe{7}350{8}99{9}14{16}*{25}*",
    "{1}1{4}VEN{5}Vta. Generación{7}460{9}1",
    "{1}1{4}FEC2{5}Fecha{7}700{9}4",
    "{1}1{4}TXT{5}Vta. Utilización/Observ.{7}800{9}1",
};
// The ungrouped layout with FVAL between the time and the amount. Amount and originating sale move
// 70 to make room, from 330 to 400 and from 440 to 510; the later columns stay.
const QStringList kSinAgruparValidez{
    "{1}1{4}LIN{5}Linea{7}2000{9}2",
    "{1}1{4}VALE{5}Nº Vales{7}1{9}1",
    "{1}1{4}FEC{5}Fecha{7}190{8}99{9}4",
    "{1}1{4}HOR{5}hora{7}270{8}99{9}8",
    "{1}1{4}FVAL{5}Fec. Validez{7}320{8}99{9}4",
    "{1}1{4}IMP{5}Importe{7}400{8}99{9}14{25}*",
    "{1}1{4}VEN{5}Vta. Generación{7}510{9}1",
    "{1}1{4}ESTTXT{5}Estado{7}690{9}1",
    "{1}1{4}FEC2{5}Fecha{7}790{9}4",
    "{1}1{4}TXT{5}Vta. Utilización/Observ.{7}890{9}1",
};
// The layout by state with FVAL added; here amount and originating sale move 60, from 350 to 410
// and from 460 to 520.
const QStringList kPorEstadoValidez{
    "{1}1{3}1{4}EST{5}Estado{7}2000{8}99{9}2",
    "{1}1{3}0{4}ESTTXT{5}Estado{7}1{9}1",
    "{1}1{4}LIN{5}Linea{7}2000{9}2",
    "{1}1{4}VALE{5}Nº Vales{7}1{9}1",
    "{1}1{4}FEC{5}Fecha{7}190{8}99{9}4",
    "{1}1{4}HOR{5}Hora{7}270{8}99{9}8",
    "{1}1{4}FVAL{5}Fec. Validez{7}330{8}99{9}4",
    "{1}1{4}IMP{5}Importe{7}410{8}99{9}14{16}*{25}*",
    "{1}1{4}VEN{5}Vta. Generación{7}520{9}1",
    "{1}1{4}FEC2{5}Fecha{7}700{9}4",
    "{1}1{4}TXT{5}Vta. Utilización/Observ.{7}800{9}1",
};

}  // namespace

// Listado() creates the work table from this list, so a column set in GenerarDatos() has to be in
// it. FEC2 and TXT serve two states: date and sale of a use, or date and remarks of a
// cancellation.
const char* const TF114::kEspecificacion =
    "I_LIN*,S25_VALE,S25_VEN,S25_UTI,I_EST,S15_ESTTXT,I_FEC,I_HOR,I_FVAL,R_IMP,I_FEC2,S60_TXT";

const std::vector<CampoFormulario>& TF114::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Tienda", "", 0, kPaginaTienda, TeEdit, Entero, 4, "Punto de Venta", 0, false, {101, "DES", "COD(80),DES(300)"}}
            .EnPunto(10, 22, 50, 100)
            .ConSalida(300),
        C{"FechaInicial", "", 0, kPaginaDatos, TeFechaCalendar, Fecha, 0, "  Fecha inicial"}.EnPunto(10, 22, 90, 100),
        C{"FechaFinal", "", 0, kPaginaDatos, TeFechaCalendar, Fecha, 0, "   Fecha final"}.EnPunto(250, 22, 90, 80),
        C{"Serie", "", 0, kPaginaDatos, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD,NOM(260)"}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(300)
            .Con(McMayusculas),
        C{"Agrupacion", "", 0, kPaginaAgrupacion, TeOpciones, Entero, 0, "Agrupación"}.EnPunto(10, 22, 140, 100),
        C{"EstadoVale", "", 0, kPaginaAgrupacion, TeOpciones, Entero, 0, "Estado"}.EnPunto(280, 22, 120, 60),
    };
    return t;
}

TF114::TF114(QWidget* padre)
    : TFormularioListado(padre, 114, QStringLiteral("Resumen de Vales"), 520, Campos(),
                         {{"GrupoTienda", "", kPaginaTienda, 50},
                          {"AcotacionDatos", "Acotación de Datos", kPaginaDatos, 82},
                          {"Opciones", "Opciones", kPaginaAgrupacion, 56}},
                         BotonesListado("Emisión de Extrado por pantalla", "Emisión de Extrado por impresora")) {
    Tienda = Controles.Consulta("Tienda");
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Agrupacion = Controles["Agrupacion"];
    EstadoVale = Controles["EstadoVale"];
    Opciones(Agrupacion, {"Sin Agrupacion", "Por Estado"});
    // The positions are the state numbers of GenerarDatos(): 2 pending, 3 expired, 4 used, 5
    // cancelled, with 1 for no filter. A new state has to take the same place in both.
    Opciones(EstadoVale, {"Todos", "Pendientes", "Caducados", "Utilizados", "Anulados"});
    if (!ParametrosActual().SiMultiTienda)
        if (auto* grupo = findChild<QGroupBox*>(QStringLiteral("GrupoTienda"))) {
            grupo->hide();
            setFixedSize(width(), height() - grupo->height() - 6);
        }
    // The order of these four calls is the index Listado() works out: 0 ungrouped, 1 by state,
    // then 2 and 3 the same with the validity date.
    NuevoInforme(0, QStringLiteral("Vales Generados"), kSinAgrupar);
    NuevoInforme(0, QStringLiteral("Vales Generados"), kPorEstado);
    NuevoInforme(0, QStringLiteral("Vales Generados"), kSinAgruparValidez);
    NuevoInforme(0, QStringLiteral("Vales Generados"), kPorEstadoValidez);
}

TF114::~TF114() = default;

// The series is trimmed, as it may come padded: shop 2, year 2024, series "A  " and number 15 give
// "2/2024.A/15", or "2024.A/15" with one shop.
QString TF114::NumeroTicket(int Tienda, int Ano, const QString& Serie, int Numero) {
    QString r = QString::number(Ano) + u'.' + Serie.trimmed() + u'/' + QString::number(Numero);
    if (ParametrosActual().SiMultiTienda) r.prepend(QString::number(Tienda) + u'/');
    return r;
}

void TF114::ElegirTiendaSerie(TEntrada* Tienda, TEntrada* Serie) {
    const RParametrosActual& p = ParametrosActual();
    Serie->SetValor(p.SerieTpv);
    if (p.SiMultiTienda && p.TiendaDefecto != 0) Tienda->SetValor(p.TiendaDefecto);
    // With a single shop the focus goes to the series whatever the default shop, since the callers
    // hide the shop's field.
    if (p.SiMultiTienda && p.TiendaDefecto == 0) Tienda->setFocus();
    else Serie->setFocus();
}

void TF114::PrimeraActivacion() {
    ElegirTiendaSerie(Tienda, Serie);
    // The && keeps MVVAL from being read when the record was not found. A failed read or a 0
    // leaves SinValidez true, which picks the layouts without the validity date.
    SinValidez = !(LeerRegistro1(16, 1) && campo::Ent(16, "MVVAL") != 0);
}

// Reads in key order and settles the state by overwriting: pending, then expired, used and
// cancelled, so the last test that holds wins. A voucher spent and now past its date is therefore
// listed as used.
bool TF114::GenerarDatos(db::TTablaMemoria& Tabla) {
    AbrirCalculo(QStringLiteral("Generando Datos..."));
    QStringList c;
    CondicionNumero(c, "TIE", "=", Tienda->Valor().toInt());
    CondicionCadena(c, "SER", Serie->Valor().toString());
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    const QDate d = QDate::currentDate();
    // The date as one yyyymmdd number, the form of FVAL, so that the earlier date is the smaller
    // number.
    const int hoy = d.year() * 10000 + d.month() * 100 + d.day();
    const int filtro = EstadoVale->Ve();
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
        406, QStringLiteral("TIE,ANO,SER,COD"),
        QStringLiteral("FEC,HOR,IMP,FVAL,CVEN,TVUTI,AVUTI,SVUTI,CVUTI,FVUTI,ANU,FANU,MOT"), UnirCondiciones(c), 0);
    int cuenta = 0;
    // A null query simply yields no rows.
    for (; q && !q->Eof(); q->Next()) {
        const int tie = q->Valor("TIE").toInt(), ano = q->Valor("ANO").toInt();
        const QString ser = q->Valor("SER").toString().trimmed();
        const int fval = q->Valor("FVAL").toInt();
        int estado = 2;
        QString texto = QStringLiteral("Pendiente");
        // A voucher with no validity date never expires.
        if (fval != 0 && fval < hoy) {
            // The test is strict, so a voucher still holds on its last day: with FVAL 20240305 it
            // is pending on 5 March 2024 and expired on the 6th.
            estado = 3;
            texto = QStringLiteral("Caducado");
        }
        const QString vale = NumeroTicket(tie, ano, ser, q->Valor("COD").toInt());
        // A refusal leaves the loop but not the method, so the query and the progress display
        // opened above are still closed. The caller learns of it through NoSeguir.
        if (!Avanzar(QString::fromUtf8("Nº Vale: ") + vale)) break;
        QString uso;
        if (const int cvuti = q->Valor("CVUTI").toInt(); cvuti != 0) {
            uso = NumeroTicket(q->Valor("TVUTI").toInt(), q->Valor("AVUTI").toInt(), q->Valor("SVUTI").toString(), cvuti);
            estado = 4;
            texto = QStringLiteral("Utilizado");
        }
        if (q->Valor("ANU").toString().trimmed() == QLatin1String("*")) {
            estado = 5;
            texto = QStringLiteral("Anulado");
        }
        // Filtered here and not in the query because the state is worked out, not stored. LIN is
        // numbered after this test, so the rows kept run 1, 2, 3 without gaps.
        if (filtro > 1 && filtro != estado) continue;
        Tabla.Append();
        Tabla.SetValor("LIN", ++cuenta);
        Tabla.SetValor("VALE", vale);
        Tabla.SetValor("FEC", q->Valor("FEC").toInt());
        Tabla.SetValor("HOR", q->Valor("HOR").toInt());
        Tabla.SetValor("FVAL", fval);
        Tabla.SetValor("IMP", q->Valor("IMP").toDouble());
        // The sale that issued the voucher shares its shop, year and series; only the number,
        // CVEN, differs.
        Tabla.SetValor("VEN", NumeroTicket(tie, ano, ser, q->Valor("CVEN").toInt()));
        Tabla.SetValor("EST", estado);
        Tabla.SetValor("ESTTXT", texto);
        Tabla.SetValor("FEC2", estado == 4 ? q->Valor("FVUTI").toInt() : estado == 5 ? q->Valor("FANU").toInt() : 0);
        Tabla.SetValor("TXT", estado == 4 ? uso : estado == 5 ? q->Valor("MOT").toString().trimmed() : QString());
        Tabla.Post();
    }
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

void TF114::Listado(int Funcion) {
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTemp_114"), QString::fromLatin1(kEspecificacion));
    if (!GenerarDatos(tabla)) return;
    const bool porEstado = Agrupacion->Ve() == 2;
    // Grouped by state with validity dates gives 1 + 2 = 3, the last report created in the
    // constructor.
    TInforme& inf = Preparar(*Informes[size_t((porEstado ? 1 : 0) + (SinValidez ? 0 : 2))],
                             QStringLiteral("Informe Vales Generados"));
    const QString serie = Serie->Valor().toString().trimmed();
    if (!serie.isEmpty()) inf.Linea1 = QStringLiteral("Serie: ") + serie;
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    if (desde != 0) inf.Linea2 = QStringLiteral("Del ") + FechaTexto(desde);
    // Both dates give "Del ... Al ...", a start alone "Del ...", an end alone "Hasta ...".
    if (hasta != 0)
        inf.Linea2 = desde != 0 ? inf.Linea2 + QStringLiteral(" Al ") + FechaTexto(hasta)
                                : QStringLiteral("Hasta ") + FechaTexto(hasta);
    inf.FicheroDataSet = &tabla;
    // EST leads when grouping, to bring the rows of a state together; LIN then keeps the reading
    // order inside each.
    inf.Listar(Funcion, porEstado ? QStringLiteral("EST,LIN") : QStringLiteral("LIN"));
}

}  // namespace vkt
