#include "reports/TF147.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QVariant Leido(const db::TDataSet& d, const char* campo, const QVariant& inicial) {
    QVariant v = inicial;
    ValorCampoDataSet(d, QString::fromLatin1(campo), v);
    return v;
}

}  // namespace

const char* const TF147::kEspecificacion = "I_LIN*,S20_FAC,I_ANO,S5_SER,I_COD,I_CON,S40_NOMCON,I_PRO,I_FEC,R_TOT,R_IMPGAS";

const std::vector<CampoFormulario>& TF147::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Agrupacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Agrupación"}.EnPunto(10, 22, 180, 120),
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 120),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(270, 22, 90, 20),
        C{"Serie", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD,NOM(260)"}}
            .EnPunto(10, 48, 50, 120)
            .ConSalida(210),
        C{"Proveedor", "", 0, kPaginaSeleccion, TeEdit, Entero, 6, "Proveedor", 0, false,
          {11, "NOM", "COD(70),NOM(280),NOMCOM(270),NIF(100)"}}
            .EnPunto(10, 22, 70, 120)
            .ConSalida(190),
        C{"ConceptoGasto", "", 0, kPaginaSeleccion, TeEdit, Entero, 6, "Concepto de gasto", 0, false,
          {39, "NOM", "COD(70),NOM(280)"}}
            .EnPunto(10, 48, 70, 120)
            .ConSalida(190),
    };
    return t;
}

TF147::TF147(QWidget* padre)
    : TFormularioListado(padre, 147, QStringLiteral("Informe de conceptos de gastos en factura"), 460, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 56},
                          {"Acotacion", "Acotación", kPaginaAcotacion, 82},
                          {"Seleccion", "Selección Individual", kPaginaSeleccion, 82}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    Agrupacion = Controles["Agrupacion"];
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Serie = Controles.Consulta("Serie");
    Proveedor = Controles.Consulta("Proveedor");
    ConceptoGasto = Controles.Consulta("ConceptoGasto");
    Opciones(Agrupacion, {QStringLiteral("Sin Agrupación"), QStringLiteral("Por concepto de gasto")});
    const QString titulo = QStringLiteral("Conceptos de gastos");
    NuevoInforme(0, titulo,
                 {"{1}1{3}1{4}ANO{5}Ano{7}2000{9}2", "{1}1{3}1{4}SER{5}Ano{7}2000{9}1", "{1}1{3}1{4}COD{5}Ano{7}2000{9}2",
                  "{1}1{3}0{4}FAC{5}Factura{7}1{9}1", "{1}1{3}0{4}FEC{5}Fecha{7}200{9}4",
                  "{1}1{3}0{4}PRO{5}Proveedor{7}350{9}2{13}11{14}NOM", "{1}1{3}0{4}TOT{5}Total{7}920{9}14{16}*{25}*",
                  "{1}1{4}CON{5}Concepto{7}1{9}2", "{1}1{4}NOMCON{5}Nombre{7}150{9}1",
                  "{1}1{4}IMPGAS{5}Importe gasto{7}600{9}14{16}*{25}*"},
                 false, 8);
    NuevoInforme(0, titulo,
                 {"{1}1{3}1{4}CON{5}Concepto{7}1{9}2", "{1}1{3}0{4}NOMCON{5}Nombre{7}250{9}1", "{1}1{4}FAC{5}Factura{7}1{9}1",
                  "{1}1{4}FEC{5}Fecha{7}200{9}4", "{1}1{4}PRO{5}Proveedor{7}300{9}2{13}11{14}NOM",
                  "{1}1{4}IMPGAS{5}Importe gasto{7}850{9}14{16}*{25}*"},
                 false, 8);
}

void TF147::PrimeraActivacion() { Agrupacion->SetVe(1); }

bool TF147::CalcularConceptos(db::TTablaMemoria& t) {
    AbrirCalculo();
    // Deleted invoices never count.
    QStringList c{QStringLiteral("(BOR_35_ANO_SER_COD IS NULL OR BOR_35_ANO_SER_COD<>'*')")};
    CondicionCadena(c, "SER", Serie->Valor().toString());
    CondicionNumero(c, "FEC_35_ANO_SER_COD", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC_35_ANO_SER_COD", "<=", FechaFinal->Valor().toInt());
    CondicionNumero(c, "PRO_35_ANO_SER_COD", "=", Proveedor->Valor().toInt());
    CondicionNumero(c, "CON", "=", ConceptoGasto->Valor().toInt());
    auto q = AbrirConsultaFichero(36, porConcepto_ ? QStringLiteral("CON,ANO,SER,COD") : QStringLiteral("ANO,SER,COD,CON"),
                                  QStringLiteral("IMP,TOT_35_ANO_SER_COD,PRO_35_ANO_SER_COD,FEC_35_ANO_SER_COD,NOM_39_CON"),
                                  UnirCondiciones(c));
    int lin = 0;
    for (; q && !q->Eof(); q->Next()) {
        const int ano = Leido(*q, "ANO", 0).toInt(), cod = Leido(*q, "COD", 0).toInt();
        const QString ser = Leido(*q, "SER", QString()).toString().trimmed();
        const QString doc = QString::number(ano) + u'/' + ser + u'/' + QString::number(cod);
        if (!Avanzar(QStringLiteral("Factura: ") + doc)) break;
        t.Append();
        t.SetValor(QStringLiteral("LIN"), ++lin);
        t.SetValor(QStringLiteral("FAC"), doc);
        t.SetValor(QStringLiteral("ANO"), ano);
        t.SetValor(QStringLiteral("SER"), ser);
        t.SetValor(QStringLiteral("COD"), cod);
        t.SetValor(QStringLiteral("PRO"), Leido(*q, "PRO_35_ANO_SER_COD", 0).toInt());
        t.SetValor(QStringLiteral("FEC"), Leido(*q, "FEC_35_ANO_SER_COD", 0).toInt());
        t.SetValor(QStringLiteral("CON"), Leido(*q, "CON", 0).toInt());
        t.SetValor(QStringLiteral("NOMCON"), Leido(*q, "NOM_39_CON", QString()).toString().trimmed().left(40));
        t.SetValor(QStringLiteral("IMPGAS"), Leido(*q, "IMP", 0.0).toDouble());
        t.SetValor(QStringLiteral("TOT"), Leido(*q, "TOT_35_ANO_SER_COD", 0.0).toDouble());
        t.Post();
    }
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

void TF147::Listado(int Funcion) {
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTemporal"), QString::fromLatin1(kEspecificacion));
    porConcepto_ = Agrupacion->Ve() == 2;
    TInforme& inf = Preparar(*Informes[porConcepto_ ? 1 : 0], QStringLiteral("Conceptos de gastos en facturas"));
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeTratarListaLinea(s, v); };
    if (!CalcularConceptos(tabla)) return;
    inf.Linea1 = LineaFechas(FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt());
    inf.Linea2 = LineaSeleccion(QStringLiteral("Serie: "), 15, Serie->Valor());
    inf.Linea3 = LineaSeleccion(QStringLiteral("Proveedor: "), 11, Proveedor->Valor());
    inf.Linea4 = LineaSeleccion(QStringLiteral("Concepto gasto: "), 39, ConceptoGasto->Valor());
    inf.FicheroDataSet = &tabla;
    inf.Listar(Funcion, porConcepto_ ? QStringLiteral("CON,ANO,SER,COD,LIN") : QStringLiteral("ANO,SER,COD,LIN"));
}

void TF147::InformeTratarListaLinea(report::TCelda& Sender, QString& Valor) {
    if (SiExcel) return;
    const int col = Sender.Tag;
    if (porConcepto_) {
        if (col == 1) Valor = QStringLiteral("Concepto de gasto: ") + Valor;
        return;
    }
    if (col == 4) Valor = QStringLiteral("Factura: ") + Valor;
    else if (col == 5) Valor = QStringLiteral("Fecha: ") + Valor;
    else if (col == 6) Valor = QStringLiteral("Proveedor: ") + Valor;
    else if (col == 7) Valor = QStringLiteral("Importe: ") + Valor;
}

}  // namespace vkt
