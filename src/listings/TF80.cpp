/*
 * Totals sales by product and customer and prints cost, sales, margin and average unit prices.
 * Listado has Llenar read the sales lines, from invoices or delivery notes, add them up in a map
 * and write one work-table row per pair, then prints that table with a flat or a family-grouped
 * design. Selection fields, price access and costing come from the base class. Prices must be
 * opened before the lines are costed and are closed on every exit from Llenar.
 */
#include "listings/TF80.h"

#include <map>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {
// Separates the conditions when they are joined into the single filter string of the query.
const QChar kSep(0xFF);
}

const std::vector<CampoFormulario>& TF80::Campos() {
    static const std::vector<CampoFormulario> t = CamposComunes(true, "Calculo % Beneficio");
    return t;
}

TF80::TF80(QWidget* padre)
    : TFormularioMargenes(padre, 80, QStringLiteral("Informe Ventas por Producto/Cliente"), Campos(),
                          BotonesListado("Visualizar informe", "Imprimir informe"), PoliticaPrecio::VentasCliente) {
    // The customer is the one selection field this class looks up itself.
    Cliente = Controles.Consulta("Cliente");
    const QString titulo = QStringLiteral("Informe Ventas por Producto/Cliente");
    // Design 0 is the flat listing and the next one, design 1, the grouped one. Listado picks by
    // index and ListaLinea compares with Informes[1], so they must be created in this order.
    NuevoInforme(0, titulo,
                 {"{1}1{3}1{4}ART{5}Producto{7}1{9}2{13}9{14}NOM{31}50", "{1}1{4}CLI{5}Cliente{7}1{9}2",
                  "{1}1{4}CLI{5}Nombre{7}70{8}99{9}2{13}10{14}NOM{32}*",
                  "{1}1{4}IMPCOS{5}Imp. Coste{7}350{8}99{9}14{16}*{25}*", "{1}1{4}PRECOS{5}P.Coste Uni.{7}450{8}99{9}14",
                  "{1}1{4}IMPVTA{5}Imp. Ventas{7}550{8}99{9}14{16}*{25}*", "{1}1{4}PREVTA{5}P.Venta Uni.{7}650{8}99{9}14",
                  "{1}1{4}PORBEN{5}% Ben.{7}750{8}99{9}3", "{1}1{4}UNIVTA{5}Un.Vend.{7}850{8}99{9}3{16}*{25}*",
                  "{1}1{4}IMPMAR{5}I.Margen{7}950{8}99{9}14{25}*"},
                 false, 7);
    NuevoInforme(0, titulo,
                 {"{1}1{3}1{4}FAM{5}Familia{7}1{9}2{13}12{14}NOM{31}50",
                  "{1}1{4}SUB{5}Subfamilia{7}1{9}2{13}13{14}NOM{15}FAM{21}1",
                  "{1}1{4}ART{5}Producto{7}1{9}2{13}9{14}NOM {22}1{31}50", "{1}1{4}CLI{5}Cliente{7}1{9}2",
                  "{1}1{4}CLI{5}Nombre{7}70{8}99{9}2{13}10{14}NOM{32}*",
                  "{1}1{4}IMPCOS{5}imp. Coste{7}350{8}99{9}14{16}*{23}*{24}*{25}*",
                  "{1}1{4}PRECOS{5}P.Coste{7}450{8}99{9}14",
                  "{1}1{4}IMPVTA{5}Imp. Venta{7}550{8}99{9}14{16}*{23}*{24}*{25}*",
                  "{1}1{4}PREVTA{5}P.Venta{7}650{8}99{9}14", "{1}1{4}PORBEN{5}% Ben.{7}750{8}99{9}3",
                  "{1}1{4}UNIVTA{5}Uni Venta{7}850{8}99{9}3{16}*{23}*{24}*{25}*",
                  "{1}1{4}IMPMAR{5}I.Margen{7}950{8}99{9}14{25}*"},
                 false, 7);
}

TF80::~TF80() = default;

bool TF80::Llenar(db::TTablaMemoria& tabla) {
    {
        AbrirCalculo(QStringLiteral("Procesando datos...."));
        // Created before the prices are opened, so that both they and the progress window are
        // closed on the early return after a cancel as well as at the normal end.
        struct Cierre {
            TF80* f;
            ~Cierre() {
                f->CerrarCalculo();
                f->precios_.Cerrar();
            }
        } cierre{this};
        AbrirPrecios();
        QStringList c;
        const int producto = Producto->Valor().toInt();
        if (producto != 0) CondicionNumero(c, "ART", "=", producto);
        else c << QStringLiteral("ART<>0");
        CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
        CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
        CondicionCadena(c, "SER", Serie->Valor().toString().trimmed());
        CondicionNumero(c, "FAM_9_ART", "=", Familia->Valor().toInt());
        // The customer and discount fields are looked up by name, which lets the same loop read
        // file 20 or file 18.
        const QString cli = CampoCabecera("CLI"), dto = CampoCabecera("PORDTO");
        CondicionNumero(c, cli, "=", Cliente->Valor().toInt());
        auto q = AbrirConsultaFichero(SobreFacturas() ? 20 : 18, QStringLiteral("ART,FEC"),
                                      QStringLiteral("ART,FEC,NOM_9_ART,FAM_9_ART,SUBFAM_9_ART,COS_9_ART,PMED_9_ART,CAN,TOT,"
                                                     "COSMAN_9_ART,") + cli + u',' + dto,
                                      c.join(kSep));
        // Running totals of one product and customer. Averages and percentages are derived after
        // the last line, since they cannot be added up.
        struct Fila {
            double Uni = 0, Vta = 0, Cos = 0;
            int Fam = 0, Sub = 0;
        };
        std::map<std::pair<int, int>, Fila> filas;
        for (; q && !q->Eof(); q->Next()) {
            const int art = q->Entero(QStringLiteral("ART"));
            if (!Avanzar(QStringLiteral("Producto: ") + QString::number(art) + u' ' + q->Texto(QStringLiteral("NOM_9_ART"))))
                return false;
            // The cost is asked for with the date of each line, so one product may have several
            // costs in a period. That is why cost amounts are accumulated rather than total units
            // multiplied by one cost.
            const double coste = CosteUnitario(*q, art, q->Entero(QStringLiteral("FEC")));
            const double can = q->Real(QStringLiteral("CAN"));
            // The first line of a pair creates an entry with zero totals. Rounding after each
            // addition keeps binary fractions from building up over many lines.
            Fila& f = filas[{art, q->Entero(cli)}];
            f.Uni = Redondear(4, f.Uni + can);
            // TOT is the line amount; the discount held in the header field is applied before it
            // is added.
            f.Vta = RedondearImporte(f.Vta + Neto(q->Real(QStringLiteral("TOT")), q->Real(dto)));
            f.Cos = RedondearImporte(f.Cos + RedondearImporte(can * coste));
            f.Fam = q->Entero(QStringLiteral("FAM_9_ART"));
            f.Sub = q->Entero(QStringLiteral("SUBFAM_9_ART"));
        }
        CerrarConsulta(q);
        const bool sobreCoste = CalculoMargen->Ve() == 2;
        for (const auto& [clave, f] : filas) {
            const double margen = RedondearImporte(f.Vta - f.Cos);
            double ben = 0;
            // Sales of 120 with a cost of 90 leave a margin of 30: 25 % over sales, or 33.33 %
            // over cost. A zero divisor leaves the percentage at 0.
            if (!sobreCoste && f.Vta != 0) ben = RedondearImporte(margen / f.Vta * 100);
            if (sobreCoste && f.Cos != 0) ben = RedondearImporte(margen / f.Cos * 100);
            // The values follow the column order of kEspecificacion. Unit prices are averages, so
            // 4 units sold for 120 give 30; when returns cancel the units out, the price is 0
            // instead of a division by zero.
            tabla.AnadirFila({clave.first, clave.second, f.Uni, f.Uni != 0 ? RedondearImporte(f.Vta / f.Uni) : 0.0, f.Vta,
                              f.Cos, f.Uni != 0 ? RedondearImporte(f.Cos / f.Uni) : 0.0, margen, ben, f.Fam, f.Sub});
        }
    }
    return true;
}

void TF80::Listado(int Funcion) {
    const bool agrupado = Agrupacion->Ve() == 2;
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTmp_P80"), QString::fromLatin1(kEspecificacion));
    // A cancelled load ends here, before a report is prepared.
    if (!Llenar(tabla)) return;
    TInforme& inf = Preparar(*Informes[agrupado ? 1 : 0]);
    inf.FicheroDataSet = &tabla;
    inf.Titulo = QStringLiteral("Informe Ventas por Producto/Cliente") +
                 (SobreFacturas() ? QStringLiteral("  (Sobre Facturas)") : QStringLiteral("  (Sobre Albaranes)"));
    inf.Asunto = inf.Titulo;
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    if (desde != 0) inf.Linea1 = QStringLiteral("De ") + FechaTexto(desde) + u' ';
    if (hasta != 0) inf.Linea1 += QStringLiteral("A ") + FechaTexto(hasta);
    inf.Linea1 += CalculoMargen->Ve() == 2 ? QString::fromUtf8(" %Bº s/Coste (%Margen s/Coste)")
                                           : QString::fromUtf8(" %Bº s/ventas (%Margen s/ventas)");
    if (const int p = Producto->Valor().toInt(); p != 0) {
        inf.Linea2 = QStringLiteral("Producto: ") + QString::number(p) + u' ';
        if (LeerRegistro1(9, p)) inf.Linea2 += campo::Txt(9, "NOM").trimmed();
    }
    if (const int c = Cliente->Valor().toInt(); c != 0) {
        inf.Linea3 = QStringLiteral("Cliente: ") + QString::number(c) + u' ';
        if (LeerRegistro1(10, c)) inf.Linea3 += campo::Txt(10, "NOMCOM").trimmed();
    }
    inf.Linea4 = Valoracion->Ve() == 2 ? QStringLiteral("Valorado precio medio") : QStringLiteral("Valorado precio coste");
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLinea(s, v); };
    // The order has to begin with the fields of the design's headers, so that each family,
    // subfamily and product forms one unbroken block.
    inf.Listar(Funcion, (agrupado ? QStringLiteral("FAM,SUB,") : QString()) + QStringLiteral("ART,CLI"));
}

void TF80::ListaLinea(report::TCelda& Sender, QString& Valor) {
    // Spreadsheet output keeps the bare code, without a label in front.
    if (SiExcel) return;
    // The same Tag means different fields in the two designs: Tag 1 is the product in the flat one
    // and the family in the grouped one, while 2 and 3 are customer columns in the flat one and
    // must stay unlabelled there.
    const bool agrupado = InformeTratar == Informes[1].get();
    switch (Sender.Tag) {
    case 1: Valor = (agrupado ? QStringLiteral("Familia: ") : QStringLiteral("Producto: ")) + Valor; break;
    case 2:
        if (agrupado) Valor = QStringLiteral("Subfamilia: ") + Valor;
        break;
    case 3:
        if (agrupado) Valor = QStringLiteral("Producto: ") + Valor;
        break;
    default: break;
    }
}

}  // namespace vkt
