/*
 * Lists articles with a cost price, a percentage and the price the two give. Listado opens the
 * cost sources in costes_, sets the filters, headings and handlers, and runs the report;
 * ChequeoLinea works out the current article's figures and leaves them in Precio, Porcentaje and
 * TotalImporte, from which ListaLinea writes the cells. Those members hold one row at a time, so a
 * row's check has to come before its cells. PorGeneral is read once per listing, before the rows.
 */
#include "listings/TF75.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {
using C = CampoFormulario;
}

const std::vector<CampoFormulario>& TF75::Campos() {
    // Subfamily codes belong to a family, so the Subfamilia lookup names the Familia field and the
    // two-part key FAM,SUB.
    static const std::vector<CampoFormulario> t = {
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12}}.EnPunto(10, 22, 50, 90).ConSalida(300),
        C{"Subfamilia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 48, 50, 90)
            .ConSalida(300),
        C{"Marca", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Marca", 0, false, {8}}.EnPunto(10, 74, 50, 90).ConSalida(300),
        C{"Producto", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Producto", 0, false,
          {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .EnPunto(10, 100, 80, 90)
            .ConSalida(300),
        C{"Ordenacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Ordenación"}.EnPunto(10, 22, 140, 90),
        C{"Incluir", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Datos a Incluir"}.EnPunto(10, 48, 160, 90),
        C{"tipoPrecio", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Calcular Sobre"}.EnPunto(10, 74, 140, 90),
    };
    return t;
}

TF75::TF75(QWidget* padre)
    : TFormularioListado(padre, 75, QStringLiteral("Informe Comercial"), 520, Campos(),
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, 134}, {"Opciones", "Opciones", kPaginaOpciones, 108}},
                         BotonesListado("Visualizar informe", "Imprimir informe")) {
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Marca = Controles.Consulta("Marca");
    Producto = Controles.Consulta("Producto");
    Ordenacion = Controles["Ordenacion"];
    Incluir = Controles["Incluir"];
    tipoPrecio = Controles["tipoPrecio"];
    Opciones(Ordenacion, {QString::fromUtf8("Por Código"), QString::fromUtf8("Por Descripción")});
    Opciones(Incluir, {QStringLiteral("Precio Coste y %"), QStringLiteral("Solo Precio Venta")});
    Opciones(tipoPrecio, {QStringLiteral("P. ult Compra"), QStringLiteral("P. Medio")});
    // Under the new family the old subfamily code would point to a different record, so it is
    // cleared.
    Familia->OnSalidaconCambio = [this](QObject*) { Subfamilia->SetValor(0); };
    // Columns five to seven all name COS, but ListaLinea replaces their text. The last four bring
    // POR, PCOMER, COSMAN and PMED, which ChequeoLinea reads by name.
    NuevoInforme(9, QStringLiteral("Informe Comercial"),
                 {"{1}1{4}COD{5}Producto{7}1{9}2", "{1}1{4}NOM{5}Descripción{7}75{9}1",
                  "{1}1{4}BAR{5}Código Barras{7}450{9}1", "{1}1{4}FAM{5}Familia{7}590{8}99{9}2{13}12{14}NOM",
                  "{1}1{4}COS{5}Precio Coste{7}730{9}14", "{1}1{4}COS{5}% Com.{7}840{9}14",
                  "{1}1{4}COS{5}Precio Total{7}950{9}14", "{1}1{4}POR{5}% Comercial{7}2000{9}3",
                  "{1}1{4}PCOMER{5}Precio Comercial{7}2000{9}14", "{1}1{4}COSMAN{5}Coste Manual{7}2000{9}5",
                  "{1}1{4}PMED{5}Precio medio{7}2000{9}14"},
                 false, 7);
}

TF75::~TF75() = default;

void TF75::PrimeraActivacion() {
    for (TEntrada* e : {Ordenacion, Incluir, tipoPrecio}) e->SetVe(1);
}

void TF75::Listado(int Funcion) {
    TInforme& inf = Preparar(*Informes[0], QStringLiteral("Informe Comercial"));
    FiltrosPrecio f;
    f.Articulo = Producto->Valor().toInt();
    f.Familia = Familia->Valor().toInt();
    f.Subfamilia = Subfamilia->Valor().toInt();
    f.Marca = Marca->Valor().toInt();
    // Closes the cost sources on every way out, exceptions included; it is declared before Abrir
    // so that a failure there is covered too.
    struct Cierre {
        TPrecioMedio& c;
        ~Cierre() { c.Cerrar(); }
    } cierre{costes_};
    costes_.Abrir(f);
    // The percentage for articles without their own; 0 when record 1 of file 16 can't be read.
    PorGeneral = LeerRegistro1(16, 1) ? campo::Rea(16, "POR") : 0;
    auto linea = [](const char* prefijo, int codigo, bool existe, int fichero) {
        return QString::fromUtf8(prefijo) + QString::number(codigo) + u' ' +
               (existe ? campo::Txt(fichero, "NOM").trimmed() : QString());
    };
    // LeerRegistro1 runs while the arguments are evaluated, so the record is in place when linea
    // takes NOM from it; if it isn't found, the code is shown without a name.
    if (f.Familia != 0) inf.Linea1 = linea("Familia: ", f.Familia, LeerRegistro1(12, f.Familia), 12);
    if (f.Subfamilia != 0) inf.Linea2 = linea("Subfamilia: ", f.Subfamilia, LeerRegistro2(13, f.Familia, f.Subfamilia), 13);
    if (f.Marca != 0) inf.Linea3 = linea("Marca: ", f.Marca, LeerRegistro1(8, f.Marca), 8);
    CondicionNumero(inf.Filtrado, "FAM", "=", f.Familia);
    CondicionNumero(inf.Filtrado, "SUBFAM", "=", f.Subfamilia);
    CondicionNumero(inf.Filtrado, "MAR", "=", f.Marca);
    CondicionNumero(inf.Filtrado, "COD", "=", f.Articulo);
    // PonerMarca counts columns from 0 while the cell's Tag counts from 1: the cost column is 4
    // here and 5 in ListaLinea. Mark 5 is the caption.
    inf.PonerMarca(4, 5, tipoPrecio->Ve() == 2 ? QStringLiteral("Precio Medio") : QStringLiteral("Precio Coste"));
    if (Incluir->Ve() == 2) {
        inf.PonerMarca(4, 7, QStringLiteral("2000"));
        inf.PonerMarca(5, 7, QStringLiteral("2000"));
    }
    inf.OnChequeoLinea = [this](bool& s) { ChequeoLinea(s); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLinea(s, v); };
    // Any order: the cost sources go back by themselves for a lower article.
    inf.Listar(Funcion, Ordenacion->Ve() == 2 ? QStringLiteral("NOM,COD") : QStringLiteral("COD"));
}

void TF75::ChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    TInforme& inf = *InformeTratar;
    const double por = inf.CampoInforme(QStringLiteral("POR")).toDouble();
    // A zero in the article counts as no percentage of its own, so the general one applies.
    Porcentaje = por != 0 ? por : PorGeneral;
    const bool ultima = tipoPrecio->Ve() != 2;
    Precio = inf.CampoInforme(QStringLiteral("PCOMER")).toDouble();
    // The cost is taken in this order: PCOMER if it isn't zero, then the article's COS or PMED
    // when COSMAN is an asterisk, and last the purchase prices from costes_.
    if (Precio == 0) {
        if (inf.CampoInforme(QStringLiteral("COSMAN")).toString().trimmed() == QLatin1String("*")) {
            Precio = inf.CampoInforme(ultima ? QStringLiteral("COS") : QStringLiteral("PMED")).toDouble();
        } else {
            double ultimo = 0, medio = 0;
            costes_.CosteArticulo(inf.CampoInforme(QStringLiteral("COD")).toInt(), ultimo, medio);
            Precio = ultima ? ultimo : medio;
        }
    }
    // With a cost of 12.50 and 20 per cent: 12.50 + 12.50 * 20 / 100 = 15.00.
    TotalImporte = RedondearImporte(Precio + Precio * Porcentaje / 100);
}

// Replaces the text of the three calculated columns, leaving a zero figure blank; other columns
// keep the text they came with.
void TF75::ListaLinea(report::TCelda& Sender, QString& Valor) {
    switch (Sender.Tag) {
    case 5: Valor = Precio == 0 ? QString() : ImporteTexto(true, Precio); break;
    case 6: Valor = Porcentaje == 0 ? QString() : FormatearImporte(Porcentaje); break;
    case 7: Valor = TotalImporte == 0 ? QString() : ImporteTexto(true, TotalImporte); break;
    default: break;
    }
}

}  // namespace vkt
