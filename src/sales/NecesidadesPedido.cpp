/*
 * Works out the stock behind a sales line and the needs of a stored order. For the report,
 * InformeNecesidades takes the order's date from file 42, ArticulosPedido sums its lines from file
 * 43, and RellenarNecesidades writes one row per article, or one per kit component, into a memory
 * table that TInforme then lists. ComprobarExistenciasLinea answers for a single line and takes
 * its stock from ExistenciasVenta, as the report does for articles it does not break down.
 * Quantities are rounded to 4 decimals at each step, so comparisons do not trip over binary
 * residue.
 */
#include "sales/NecesidadesPedido.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

#include "data/Consultas.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "platform/ui/Avisos.h"
#include "reporting/Informe.h"
#include "rules/Existencias.h"
#include "rules/ParametrosActual.h"
#include "platform/report/Salida.h"

namespace vkt {

namespace {

const QString kSep = QString(QChar(0x00FF));

// Conditions on whole numbers only: each value is bound by the query layer.
QString Igual(const char* campo, int valor) {
    return QString::fromLatin1(campo) + QLatin1Char('=') + QString::number(valor);
}
// For order 15 of 2024 this joins "ANO=2024" and "COD=15" with the 0xFF character, which the
// digits and field names can never contain.
QString Condiciones(std::initializer_list<QString> items) { return QStringList(items).join(kSep); }

// The result starts as `inicial`, so the caller's default comes back whenever ValorCampoDataSet
// leaves it untouched.
QVariant Valor(const db::TDataSet& ds, const char* campo, const QVariant& inicial) {
    QVariant v = inicial;
    ValorCampoDataSet(ds, QString::fromLatin1(campo), v);
    return v;
}

// Without this, 0.1 + 0.2 gives 0.30000000000000004, and a stock of 0.3 less those units would
// come out just below zero and raise a false warning.
double R4(double x) { return Redondear(4, x); }

// Units still needed when `Existencias` are at hand for `Unidades`.
double Necesidad(double Unidades, double Existencias) {
    // 12 units with 5 at hand need 7, and with 20 at hand need 0. A negative stock adds to the
    // need: 12 units against -3 need 15.
    return Existencias > Unidades ? 0.0 : R4(Unidades - Existencias);
}

// The sum over the warehouses of a stock array, each addition rounded.
double SumaAlmacenes(const TExistencias& Almacenes) {
    double s = 0;
    for (const RExistencias& e : Almacenes) s = R4(s + e.Exi);
    return s;
}

// Existe tells an article that was not found from one whose minimum is 0. RellenarNecesidades
// skips the missing article, while ComprobarExistenciasLinea just uses the default minimum of 0.
struct DatosArticulo {
    bool Existe = false;
    bool Kit = false;
    double StockMinimo = 0;
};

DatosArticulo LeerArticulo(int Articulo) {
    DatosArticulo d;
    auto ds = AbrirConsultaFichero(9, QString(), QStringLiteral("KIT,SMIN"), Igual("COD", Articulo));
    if (ds && !ds->Eof()) {
        d.Existe = true;
        d.Kit = Valor(*ds, "KIT", QString()).toString().trimmed() == QLatin1String("*");
        d.StockMinimo = Valor(*ds, "SMIN", 0.0).toDouble();
    }
    CerrarConsulta(ds);
    return d;
}

// The listing kind of an output (a document's own preview is the screen); 0
// for the others (a listing has no word-processor output).
int TipoListadoNecesidades(report::Salida s) {
    if (s == report::Salida::PantallaDocumento) s = report::Salida::Pantalla;
    return s == report::Salida::FicheroPDF ? 0 : report::TipoListado(s);
}

const char* const kTituloDiseno = "Informe de necesidad de Productos";

// Nombre keeps this fixed text, but InformeNecesidades replaces Titulo after Inicializar with one
// that carries the order's number.
void DisenoInforme(TInforme& Informe, QStringList Cabecera) {
    Informe.Titulo = Informe.Nombre = QString::fromUtf8(kTituloDiseno);
    Informe.Horizontal = false;
    Informe.TipoLetra = QStringLiteral("Arial");
    Informe.TamanoLetra = 8;
    Informe.Cabecera = std::move(Cabecera);
}

// One article of the order with its summed units.
struct ArticuloPedido {
    int Articulo = 0;
    QString Descripcion;
    double Unidades = 0;
};

// Rows are merged only with the last entry, so equal articles must arrive one after another; that
// is why the query is given ART as its second argument. Rows (7, 2), (7, 3) and (9, 1) become 5
// units of article 7 and 1 of article 9. The description is that of the article's first row, and a
// query that does not open gives an empty list.
std::vector<ArticuloPedido> ArticulosPedido(int Ano, int Codigo) {
    std::vector<ArticuloPedido> r;
    auto ds = AbrirConsultaFichero(43, QStringLiteral("ART"), QStringLiteral("ART,NOM_9_ART,CAN"),
                                   Condiciones({Igual("ANO", Ano), Igual("COD", Codigo)}));
    if (ds)
        for (; !ds->Eof(); ds->Next()) {
            const int art = Valor(*ds, "ART", 0).toInt();
            const double can = Valor(*ds, "CAN", 0.0).toDouble();
            if (r.empty() || r.back().Articulo != art)
                r.push_back({art, Valor(*ds, "NOM_9_ART", QString()).toString(), 0.0});
            r.back().Unidades = R4(r.back().Unidades + can);
        }
    CerrarConsulta(ds);
    return r;
}

// The row (ART, AKIT) of the work table, added when missing, in edit.
void FilaNecesidad(db::TTablaMemoria& t, int Articulo, int Componente) {
    // Component 0 stands for the article's own row. The row is left open on return: the caller
    // fills in the other fields and must Post it.
    if (t.Locate({QStringLiteral("ART"), QStringLiteral("AKIT")}, {Articulo, Componente})) {
        t.Edit();
    } else {
        t.Append();
        t.SetValor(QStringLiteral("ART"), Articulo);
        t.SetValor(QStringLiteral("AKIT"), Componente);
    }
}

// Writes the figures of the article as a whole; the row must already be open through
// FilaNecesidad.
void DatosCabecera(db::TTablaMemoria& t, const ArticuloPedido& a, double Existencias) {
    t.SetValor(QStringLiteral("DES"), a.Descripcion);
    t.SetValor(QStringLiteral("CAN"), a.Unidades);
    t.SetValor(QStringLiteral("EXI"), Existencias);
    t.SetValor(QStringLiteral("NEC"), Necesidad(a.Unidades, Existencias));
}

// Fills the work table; true when some article was broken into components.
bool RellenarNecesidades(db::TTablaMemoria& t, const std::vector<ArticuloPedido>& Articulos, int Fecha,
                         bool DesglosarKits) {
    bool kits = false;
    for (const ArticuloPedido& a : Articulos) {
        const DatosArticulo art = LeerArticulo(a.Articulo);
        if (!art.Existe) continue;
        // A kit that is not to be broken down gets a single row like any article, but passing
        // art.Kit on makes its stock the number of whole kits available.
        if (!art.Kit || !DesglosarKits) {
            FilaNecesidad(t, a.Articulo, 0);
            DatosCabecera(t, a, ExistenciasVenta(a.Articulo, Fecha, art.Kit));
            t.Post();
            continue;
        }
        int componentes = 0, almacenes = 0;
        double total = 0;
        TExistencias existencias;
        TExistenciasKit piezas;
        ExistenciasKit(a.Articulo, Fecha, 0, componentes, almacenes, total, existencias, piezas);
        kits = true;
        bool primera = true;
        for (const RComponenteKit& c : piezas) {
            // An order for 10 kits with 2 of this component in each needs 20; with 15 in stock
            // over all warehouses, NECC is 5.
            const double unidades = R4(a.Unidades * c.CanUni);
            const double stock = SumaAlmacenes(c.Alm);
            FilaNecesidad(t, a.Articulo, c.Art);
            t.SetValor(QStringLiteral("DESKIT"), c.NOM);
            t.SetValor(QStringLiteral("CANUNI"), c.CanUni);
            t.SetValor(QStringLiteral("CANC"), unidades);
            t.SetValor(QStringLiteral("EXIC"), stock);
            t.SetValor(QStringLiteral("NECC"), Necesidad(unidades, stock));
            // The kit's own units and stock go on the first component's row only, so they appear
            // once per kit in the table.
            if (primera) DatosCabecera(t, a, total);
            primera = false;
            t.Post();
        }
    }
    return kits;
}

}  // namespace

// The caller decides through Kit which calculation applies; the article's own kit mark is not read
// here.
double ExistenciasVenta(int Articulo, int Fecha, bool Kit) {
    if (Kit) {
        int componentes = 0, almacenes = 0;
        double total = 0;
        TExistencias existencias;
        TExistenciasKit piezas;
        ExistenciasKit(Articulo, Fecha, 0, componentes, almacenes, total, existencias, piezas);
        return total;
    }
    TExistencias almacenes;
    ExistenciasArticulo(Articulo, Fecha, 0, almacenes);
    return SumaAlmacenes(almacenes);
}

// An order with no stored lines gives 0, so all the document's units then count as newly taken.
double UnidadesGuardadasPedido(int Ano, int Codigo, int Articulo) {
    double s = 0;
    auto ds = AbrirConsultaFichero(43, QString(), QStringLiteral("CAN"),
                                   Condiciones({Igual("ANO", Ano), Igual("COD", Codigo), Igual("ART", Articulo)}));
    if (ds)
        for (; !ds->Eof(); ds->Next()) s = R4(s + Valor(*ds, "CAN", 0.0).toDouble());
    CerrarConsulta(ds);
    return s;
}

AvisoExistencias ComprobarExistenciasLinea(int Articulo, int Fecha, bool Kit, double UnidadesDocumento,
                                           double UnidadesGuardadas, bool Stock, bool Minimo) {
    AvisoExistencias r;
    if (Articulo == 0 || (!Stock && !Minimo)) return r;
    const double stock = ExistenciasVenta(Articulo, Fecha, Kit);
    // With a stock of 10, 8 units in the document and 5 already stored, the edit takes 3 and
    // leaves 7: not below stock, but below a minimum of 8. Cutting the line to 2 units gives -3
    // taken and 13 left.
    const double unidades = R4(UnidadesDocumento - UnidadesGuardadas);
    const double queda = R4(stock - unidades);
    // Both tests are strict, so ending exactly at 0 or exactly at the minimum raises no warning.
    // The article is read only when the minimum is asked for.
    r.BajoExistencias = Stock && queda < 0;
    if (Minimo) r.BajoMinimo = queda < LeerArticulo(Articulo).StockMinimo;
    return r;
}

bool InformeNecesidades(int Ano, int Codigo, report::Salida Salida) {
    try {
        int fecha = 0;
        bool existe = false;
        {
            auto ds = AbrirConsultaFichero(42, QString(), QStringLiteral("FEC"),
                                           Condiciones({Igual("ANO", Ano), Igual("COD", Codigo)}));
            if (ds && !ds->Eof()) {
                // Kept apart from the date, since an order whose date reads as 0 still exists.
                existe = true;
                fecha = Valor(*ds, "FEC", 0).toInt();
            }
            CerrarConsulta(ds);
        }
        if (!existe) return false;

        const bool siKit = ParametrosActual().SiKIT;
        // The starred fields ART and AKIT are the pair by which FilaNecesidad finds its rows.
        std::unique_ptr<db::TTablaMemoria> tabla = CrearTablaMemoria(
            QStringLiteral("FicListado_17"),
            QStringLiteral("I_ART*,I_AKIT*,S40_DES,S40_DESKIT,R_EXI,R_CAN,R_NEC,R_CANUNI,R_EXIC,R_CANC,R_NECC"));
        tabla->Open();
        const bool kits = RellenarNecesidades(*tabla, ArticulosPedido(Ano, Codigo), fecha, siKit);

        const int tipo = TipoListadoNecesidades(Salida);
        // The order exists, so an output with no listing kind still counts as success and nothing
        // is listed.
        if (tipo == 0) return true;
        const QString titulo =
            QStringLiteral("Informe Necesidad - Pedido Nº: ") + QString::number(Ano) + QLatin1Char('.') + QString::number(Codigo);
        TInforme informe;
        if (siKit) {
            DisenoInforme(informe, {"{1}1{3}1{4}ART{5}Articulo{7}1{9}2", "{1}1{3}0{4}DES{5}Descripción{7}100{9}1",
                                    "{1}1{3}0{4}CAN{5}Cantidad{7}700{8}99{9}3",
                                    "{1}1{3}0{4}EXI{5}Existencias{7}810{8}99{9}3",
                                    "{1}1{3}0{4}NEC{5}Necesidad{7}920{8}99{9}3", "{1}1{4}AKIT{5}Artítulo{7}20{9}3",
                                    "{1}1{4}DESKIT{7}150{9}1", "{1}1{4}CANUNI{5}Cant./unidad{7}590{8}99{9}3",
                                    "{1}1{4}CANC{5}Cantidad{7}700{8}99{9}3",
                                    "{1}1{4}EXIC{5}Existencias{7}810{8}99{9}3",
                                    "{1}1{4}NECC{5}Necesidad{7}920{8}99{9}3"});
            informe.Inicializar();
            informe.Titulo = titulo;
            // When no kit was broken down, no row carries component figures and this title is
            // blanked.
            if (!kits) informe.AsignarTitulo(7, QString());
            // An article that is not a kit has its one row (component 0) on
            // its group line: the detail line of that row would be empty. The
            // spreadsheet has no group lines and keeps it.
            informe.OnChequeoLinea = [&informe](bool& SiImprime) {
                SiImprime = informe.TipoSalida == report::Salida::Hoja || informe.CampoInforme(QStringLiteral("AKIT")).toInt() != 0;
            };
            // The report only borrows the table, which `tabla` owns. The pointer is cleared before
            // the table is closed, and `informe`, declared later, is destroyed first even when an
            // exception leaves this block.
            informe.FicheroDataSet = tabla.get();
            informe.Listar(tipo, QStringLiteral("ART,AKIT"));
        } else {
            // Without kits each row has AKIT 0, so this design needs neither component columns nor
            // a line filter.
            DisenoInforme(informe, {"{1}1{4}ART{5}Articulo{7}1{9}2", "{1}1{4}DES{5}Descripción{7}100{9}1",
                                    "{1}1{4}CAN{5}Cantidad{7}700{8}99{9}3",
                                    "{1}1{4}EXI{5}Existencias{7}810{8}99{9}3",
                                    "{1}1{4}NEC{5}Necesidad{7}920{8}99{9}3"});
            informe.Inicializar();
            informe.Titulo = titulo;
            informe.FicheroDataSet = tabla.get();
            informe.Listar(tipo, QStringLiteral("ART"));
        }
        informe.FicheroDataSet = nullptr;
        tabla->Close();
        return true;
    } catch (const db::ErrorBD& e) {
        // The failure is shown once, here; false is kept for an order that
        // is not stored, which the form reports in its own words.
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return true;
    }
}

}  // namespace vkt
