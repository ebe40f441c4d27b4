/*
 * Lists article-supplier records with the article's data, its stock over all warehouses and the
 * value of that stock at the row's cost price. The constructor builds two reports, one plain and
 * one grouped by supplier, and Listado picks one, sets its filters and runs it. On a row,
 * InformeTratarChequeoLinea reads the article, computes its stock and adds to the totals, leaving
 * the results in members; the two printing handlers only copy them into cells. The check must
 * therefore come before the printing of the same row.
 */
#include "listings/TF92.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "platform/os/Regional.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QString NumeroPlano(double x) {
    // A zero is printed as "0", so stock and total cells are not left blank.
    if (x == 0) return QStringLiteral("0");
    return QString::number(x, 'g', 15).replace(u'.', os::Regional().SeparadorDecimal);
}

}  // namespace

const std::vector<CampoFormulario>& TF92::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12}}.EnPunto(10, 22, 50, 90).ConSalida(300),
        C{"Subfamilia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 48, 50, 90)
            .ConSalida(300),
        C{"Proveedor", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Proveedor", 0, true, {11}}
            .EnPunto(10, 74, 80, 90)
            .ConSalida(300),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Agrupado"}.EnPunto(10, 22, 160, 90),
        C{"Incluir", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Incluir"}.EnPunto(280, 22, 120, 60),
    };
    return t;
}

TF92::TF92(QWidget* padre)
    : TFormularioListado(padre, 92, QStringLiteral("Informe de Productos por Proveedor"), 540, Campos(),
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, 108}, {"Opciones", "Opciones", kPaginaOpciones, 56}},
                         BotonesListado("Visualizar informe", "Imprimir informe")) {
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Proveedor = Controles.Consulta("Proveedor");
    Agrupado = Controles["Agrupado"];
    Incluir = Controles["Incluir"];
    Incluir->setToolTip(QStringLiteral("Datos a incluir"));
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Proveedor")});
    Opciones(Incluir, {QStringLiteral("Activos"), QStringLiteral("No activos"), QStringLiteral("Todos")});
    const QString titulo = QStringLiteral("Informe de Productos por Proveedor");
    // Informes[0], the ungrouped layout with twelve columns. The handlers find their cells by
    // position in this list, so moving a column means changing the tags they test.
    NuevoInforme(27, titulo,
                 {"{1}1{4}ART{5}Artículo{7}1{9}2", "{1}1{4}ART{5}Descripción{7}70{8}99{9}2{13}9{14}NOM{32}*",
                  "{1}1{4}ART{5}Cód.Barras{7}380{9}1", "{1}1{4}ART{5}Ref.Proveedor{7}550{9}1",
                  "{1}1{4}PRO{5}Proveedor{7}710{9}2", "{1}1{4}PRO{5}Nombre{7}790{8}99{9}2{13}11{14}NOM{32}*",
                  "{1}1{4}ART{5}P.v.p.{7}990{9}14", "{1}1{4}PRE{5}Precio Coste{7}1090{8}99{9}14",
                  "{1}1{4}UNIULT{5}Ult. compra{7}1190{8}99{9}3", "{1}1{4}DTO{5}% Dto.{7}1290{8}99{9}15",
                  "{1}1{4}ART{5}Existencias{7}1340{9}3", "{1}1{4}ART{5}Valoracion{7}1440{9}14{25}*"},
                 true, 8);
    // Informes[1], grouped by supplier. The supplier is the header in place 1 and its two plain
    // columns are gone, so barcode and reference move one place right and the columns from the
    // retail price on move one place left.
    NuevoInforme(27, titulo,
                 {"{1}1{3}1{4}PRO{5}Proveedor{7}1{9}2{13}11{14}NOM{31}50", "{1}1{4}ART{5}Artículo{7}1{9}2",
                  "{1}1{4}ART{5}Descripción{7}90{8}99{9}2{13}9{14}NOM{32}*", "{1}1{4}ART{5}Cód.Barras{7}550{9}1",
                  "{1}1{4}ART{5}Ref.Proveedor{7}700{9}1", "{1}1{4}ART{5}P.v.p.{7}880{9}14",
                  "{1}1{4}PRE{5}Precio Coste{7}990{8}99{9}14", "{1}1{4}UNIULT{5}Ult Compras{7}1100{8}99{9}3",
                  "{1}1{4}DTO{5}% Dto.{7}1210{8}99{9}3", "{1}1{4}ART{5}Existencias{7}1320{9}3",
                  "{1}1{4}ART{5}Valoración{7}1430{9}14{16}*{25}*"},
                 true, 8);
}

TF92::~TF92() = default;

void TF92::PrimeraActivacion() {
    Agrupado->SetVe(1);
    Incluir->SetVe(1);
}

void TF92::Listado(int Funcion) {
    // Option 2 is "Por Proveedor"; the options count from 1.
    const bool porProveedor = Agrupado->Ve() == 2;
    TInforme& inf = Preparar(*Informes[porProveedor ? 1 : 0], QStringLiteral("Informe de Productos por Proveedor"));
    const int familia = Familia->Valor().toInt(), subfamilia = Subfamilia->Valor().toInt(),
              proveedor = Proveedor->Valor().toInt();
    // The caller's record read is evaluated as an argument, before this body runs, so NOM comes
    // from the record just read. If none was found the line shows the code alone.
    auto linea = [](const char* prefijo, int codigo, bool existe, int fichero) {
        return QString::fromUtf8(prefijo) + QString::number(codigo) + u' ' +
               (existe ? campo::Txt(fichero, "NOM").trimmed() : QString());
    };
    if (familia != 0) {
        inf.Linea1 = linea("Familia: ", familia, LeerRegistro1(12, familia), 12);
        // The family belongs to the article, not to the listed record, so the condition uses the
        // column linked through ART to file 9.
        CondicionNumero(inf.Filtrado, "FAM_9_ART", "=", familia);
    }
    if (subfamilia != 0) {
        inf.Linea2 = linea("Subfamilia: ", subfamilia, LeerRegistro2(13, familia, subfamilia), 13);
        CondicionNumero(inf.Filtrado, "SUBFAM_9_ART", "=", subfamilia);
    }
    if (proveedor != 0) {
        inf.Linea3 = linea("Proveedor: ", proveedor, LeerRegistro1(11, proveedor), 11);
        CondicionNumero(inf.Filtrado, "PRO", "=", proveedor);
    }
    // The activity chosen applies to the listed articles as well as to
    // their movements: an inactive article is not listed under "Activos"
    // with a stock made of its inventories alone.
    const int incluir = Incluir->Ve();
    if (incluir == 1) inf.Filtrado << QStringLiteral("(NOACT_9_ART='' OR NOACT_9_ART IS NULL)");
    if (incluir == 2) inf.Filtrado << QStringLiteral("NOACT_9_ART='*'");
    TotalVal = TotalVal1 = 0;
    // Forces a computation on the first row, even when the previous run ended on the same article.
    ProductoAnt = 0;

    FiltrosExistencias f;
    f.Familia = familia;
    f.Subfamilia = subfamilia;
    f.Incluir = incluir;
    f.ConTPV = ParametrosActual().SiUtilizacionTPV;
    f.DecimalesInventario = f.DecimalesMovimientos = 2;
    f.DecimalesTraspasos = 4;
    f.InventarioPorConsulta = true;
    inf.OnInicioInforme = [this, f](bool&) { calculo_.AbrirConsultasExistencias(f); };
    inf.OnFinalInforme = [this] { calculo_.CerrarConsultasExistencias(); };
    inf.OnChequeoLinea = [this](bool& s) { InformeTratarChequeoLinea(s); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { InformeTratarListaLinea(s, v); };
    inf.OnListaTotales = [this](report::TCelda& s, QString& v) { InformeTratarListaTotales(s, v); };
    // Only the grouped report needs this. Article codes ascend within a supplier and may start
    // lower at the next one, so the stock queries are restarted there.
    if (porProveedor)
        inf.OnChequeoCabecera1 = [this](int, bool& s) {
            calculo_.ReiniciarConsultasExistencias();
            s = true;
        };
    // Its destructor closes the calculation when Listado ends, also when Listar throws.
    struct Cierre {
        TCalculoExistencias& c;
        ~Cierre() { c.Cerrar(); }
    } cierre{calculo_};
    // Sorting by ART first puts an article's suppliers on consecutive rows, so its stock is
    // computed once for all of them.
    inf.Listar(Funcion, porProveedor ? QStringLiteral("PRO,ART") : QStringLiteral("ART,PRO"));
}

void TF92::InformeTratarChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    TInforme& inf = *InformeTratar;
    // Cleared first, so that an article missing from file 9 does not show the barcode, reference
    // or price of the row before.
    Barras.clear();
    Referencia.clear();
    Pvp = 0;
    // The cost price comes from the listed row and may differ between suppliers of one article;
    // the retail price below comes from the article itself.
    Precoste = inf.CampoInforme(QStringLiteral("PRE")).toDouble();
    Producto = inf.CampoInforme(QStringLiteral("ART")).toInt();
    if (LeerRegistro1(9, Producto)) {
        Barras = campo::Txt(9, "BAR").trimmed();
        Referencia = campo::Txt(9, "REF").trimmed();
        Pvp = campo::Rea(9, "PRE1");
    }
    // One computation for the consecutive rows of an article; a supplier
    // change (any output) starts again from the first rows.
    if (Producto != ProductoAnt) {
        DatosExistencias = AlmacenesListado(0, 0, 0);
        ExiTotales = calculo_.CalcularExistenciasArticulo(Producto, DatosExistencias);
        ProductoAnt = Producto;
    }
    // Stock at or below zero is valued at 0. For example, 12 units at 2.35 add 28.20, while -3
    // units add nothing.
    Val = ExiTotales > 0 ? RedondearImporte(ExiTotales * Precoste) : 0;
    // Rounding after each addition keeps binary error from building up over a long listing. Both
    // totals take the same amount; only TotalVal1 restarts with each supplier.
    TotalVal = RedondearImporte(TotalVal + Val);
    TotalVal1 = RedondearImporte(TotalVal1 + Val);
}

void TF92::InformeTratarListaLinea(report::TCelda& Sender, QString& Valor) {
    // Tells which layout is running, since the same datum has a different tag in each: the stock
    // is cell 10 when grouped and 11 when not.
    const bool dos = InformeTratar == Informes[1].get();
    const int t = Sender.Tag;
    if (t == (dos ? 4 : 3)) Valor = Barras;
    else if (t == (dos ? 5 : 4)) Valor = Referencia;
    else if (t == (dos ? 6 : 7)) Valor = Pvp == 0 ? QString() : ImporteTexto(true, Pvp);
    else if (t == (dos ? 10 : 11)) Valor = NumeroPlano(ExiTotales);
    else if (t == (dos ? 11 : 12)) Valor = Val == 0 ? QString() : ImporteTexto(true, Val);
}

void TF92::InformeTratarListaTotales(report::TCelda& Sender, QString& Valor) {
    const bool dos = InformeTratar == Informes[1].get();
    // Listing totals carry 100 plus the column, so the value column gives 112 in the plain layout
    // and 111 in the grouped one. Tag 1111 is the supplier's total of column 11, which is reset
    // after printing for the next supplier.
    if (Sender.Tag == (dos ? 111 : 112)) {
        Valor = NumeroPlano(TotalVal);
    } else if (dos && Sender.Tag == 1111) {
        Valor = NumeroPlano(TotalVal1);
        TotalVal1 = 0;
    }
}

}  // namespace vkt
