/*
 * Works out the result of each article over a period from its purchases, sales, expenses and
 * closing stock, and prints it as one row per article or in full detail. Listado checks the dates
 * and runs one of two computations, which write their rows to a temporary file that the report
 * then reads. Both walk the articles in ascending code order beside line queries sorted by
 * article, so one forward pass serves the whole run. The totalled computation also leaves its
 * grand totals in members, from which the report handler fills the totals line; they have to be
 * zeroed before a run.
 */
#include "reports/TF50.h"

#include <QHash>
#include <functional>
#include <memory>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Regional.h"
#include "platform/report/Bandas.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/TablasTrabajo.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;
const QChar kSepValores(0xFF);

QString Num(double v) { return QString::number(v, 'g', 15); }
QString Lista(const QStringList& l) { return l.join(kSepValores); }

// Writes the number with the regional decimal separator, for display: 12.5 becomes "12,5" where
// that is a comma. Zero is handled apart, so a negative zero does not come out as "-0".
QString NumeroPlano(double x) {
    if (x == 0) return QStringLiteral("0");
    return QString::number(x, 'g', 15).replace(u'.', os::Regional().SeparadorDecimal);
}

QString FechaDia(int f) {
    // A date of 0 or less gives an empty text. Otherwise 20240305 splits into 5, 3 and 2024 and
    // becomes "05/03/2024", day and month padded to two digits.
    if (f <= 0) return QString();
    return QStringLiteral("%1/%2/%3")
        .arg(f % 100, 2, 10, QLatin1Char('0'))
        .arg(f / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(f / 10000);
}

// The lines of one source that meet the conditions, ordered by article
// first, read once for the articles of a run taken in ascending order.
class LineasArticulo {
public:
    // ART is put in front of both the order and the field list, since Recorrer depends on the sort
    // by article and reads that field on every line.
    LineasArticulo(int Fichero, const QString& Orden, const QString& Campos, const QStringList& Condiciones)
        : q_(AbrirConsultaFichero(Fichero, QStringLiteral("ART,") + Orden, QStringLiteral("ART,") + Campos,
                                  UnirCondiciones(Condiciones), ocCargarTodo)) {}
    ~LineasArticulo() { CerrarConsulta(q_); }
    // Runs Linea on every line of Articulo; the lines of lower articles are skipped.
    int Recorrer(int Articulo, const std::function<void(db::TDataSet&)>& Linea) {
        // The query moves forward and never back, so a line once passed is gone. With lines of
        // articles 3, 3, 5 and 7, asking for 3 runs two lines, asking for 4 returns 0 and stays on
        // the 5, and asking for 5 runs one. Asking for a lower article afterwards would find
        // nothing. Linea must not move the query itself, because the loop does.
        int n = 0;
        while (q_ && !q_->Eof() && q_->Entero(QStringLiteral("ART")) < Articulo) q_->Next();
        for (; q_ && !q_->Eof() && q_->Entero(QStringLiteral("ART")) == Articulo; q_->Next(), ++n) Linea(*q_);
        return n;
    }

private:
    std::unique_ptr<db::TDataSet> q_;
};

// The four movement sources of the stock up to a date (FEC <= Fecha).
class MovimientosExistencias {
public:
    // The conditions hold just the upper date. The lower one is the inventory day, which differs
    // from article to article, so Existencias applies it line by line. Articulo 0 leaves the
    // article open, for a run over many of them.
    MovimientosExistencias(int Fecha, int Articulo = 0) {
        QStringList c{QStringLiteral("FEC<=") + QString::number(Fecha)};
        if (Articulo) c << QStringLiteral("ART=") + QString::number(Articulo);
        // Files 56 and 26 add to the stock, 58 and 18 take away from it. The quantity field is UNI
        // in two of them and CAN in the other two, so its name travels with the source.
        for (auto [fichero, cantidad] : {std::pair{56, "UNI"}, {26, "CAN"}, {58, "UNI"}, {18, "CAN"}})
            fuentes_.push_back({std::make_unique<LineasArticulo>(fichero, QStringLiteral("FEC"),
                                                                 QStringLiteral("FEC,") + QString::fromLatin1(cantidad), c),
                                QString::fromLatin1(cantidad), fichero == 56 || fichero == 26});
    }
    // The inventory's units, the entries and purchases added and the exits
    // and sales taken away from the inventory day on, 4 decimals after each.
    double Existencias(int Articulo, int FechaInventario, double ExistenciaInventario) {
        // Starting from 10 units counted on 20240101, a purchase of 5 on 20240110 and a sale of 3
        // on 20240115 give 12, while a sale on 20231220 is passed over as already part of the
        // count. Movements of the inventory day itself do count. Calls have to come in ascending
        // article order, as for Recorrer.
        double r = ExistenciaInventario;
        for (Fuente& f : fuentes_)
            f.Lineas->Recorrer(Articulo, [&](db::TDataSet& q) {
                if (q.Entero(QStringLiteral("FEC")) < FechaInventario) return;
                const double c = q.Real(f.Cantidad);
                // Rounding at each step keeps binary residue from building up. 0.1 + 0.2 - 0.3
                // would leave a tiny positive number, and the callers test the stock for being
                // above 0.
                r = Redondear(4, f.Suma ? r + c : r - c);
            });
        return r;
    }

private:
    struct Fuente {
        std::unique_ptr<LineasArticulo> Lineas;
        QString Cantidad;
        bool Suma;
    };
    std::vector<Fuente> fuentes_;
};

// The names of a file's records by code.
QHash<int, QString> Nombres(int Fichero) {
    // The whole file is read at once, so that the detail lines can look names up without a query
    // each. If a code came twice, the last name would stay.
    QHash<int, QString> r;
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(Fichero, QStringLiteral("COD"), QStringLiteral("COD,NOM"), QString());
    for (; q && !q->Eof(); q->Next()) r.insert(q->Entero(QStringLiteral("COD")), q->Texto(QStringLiteral("NOM")).trimmed());
    CerrarConsulta(q);
    return r;
}

QString NombreDe(const QHash<int, QString>& Nombres, int Codigo) {
    // A code without a record gets a visible marker instead of an empty name, and the lookup adds
    // nothing to the hash.
    const auto i = Nombres.constFind(Codigo);
    return i == Nombres.constEnd() ? QStringLiteral("INEXISTENTE") : i.value();
}

struct Gasto {
    int Fecha, Tipo;
    double Importe;
};

// One row of file 86.
void EscribirFila(int Articulo, int Tipo, int Linea, const QStringList& Campos, const QStringList& Valores) {
    // Article, group and line number form the key, so the callers have to number the lines within
    // a group without repeating one. The record is inserted with its key first and its other
    // fields are filled in afterwards.
    const QStringList clave = {QString::number(Articulo), QString::number(Tipo), QString::number(Linea)};
    // The values travel as a list: a name holding "ÿ" is kept whole.
    try {
        InsertarRegistroComprobado(TF50::kTemporal, clave);
        ModificarRegistroComprobado(TF50::kTemporal, clave, Campos.join(','), Valores);
    } catch (const db::ErrorBD& e) {
        throw db::ErrorBD(QStringLiteral("No se ha podido escribir el fichero temporal del informe: ") + e.Mensaje());
    }
}

}  // namespace

const std::vector<CampoFormulario>& TF50::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha "}.EnPunto(10, 22, 90, 60),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(210, 22, 90, 20),
        C{"ProductoUnico", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Producto", 0, false,
          {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .EnPunto(10, 22, 80, 60)
            .ConSalida(300),
        C{"Tipo", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo Listado"}.EnPunto(10, 22, 130, 80),
    };
    return t;
}

TF50::TF50(QWidget* padre)
    : TFormularioListado(padre, 50, QStringLiteral("Informe de Resultados"), 520, Campos(),
                         {{"Acotacion", "Acotación", kPaginaAcotacion, 56},
                          {"Seleccion", "Acotación Individual", kPaginaSeleccion, 56},
                          {"Opciones", "Opciones", kPaginaOpciones, 56}}) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    Tipo = Controles["Tipo"];
    ProductoUnico = Controles.Consulta("ProductoUnico");
    FechaInicial->setToolTip(QStringLiteral("Fecha Inicial"));
    FechaFinal->setToolTip(QStringLiteral("Fecha Final"));
    Tipo->setToolTip(QStringLiteral("Tipo Listado"));
    ProductoUnico->ColumnaOrden = 1;
    // The order fixes the values of Ve: 1 is totalled and 2 detailed, which is what Listado tests
    // and PrimeraActivacion sets.
    Opciones(Tipo, {QStringLiteral("Totalizado"), QStringLiteral("Detallado")});
    // The two reports are used by position, 0 for totalled and 1 for detailed. The handlers find
    // columns by number, counted from 1 in the order given here, so moving or inserting a column
    // means changing those numbers too.
    NuevoInforme(kTemporal, QStringLiteral("Informe Resultados Totalizado "),
                 {QStringLiteral("{1}1{4}COD{5}Producto{7}1{9}2{13}9{14}NOM"),
                  QStringLiteral("{1}1{4}IMPCOM{5}Imp. Compras{7}440{8}99{9}14{25}*"),
                  QStringLiteral("{1}1{4}IMPVEN{5}Imp. Ventas{7}540{8}99{9}14{25}*"),
                  QStringLiteral("{1}1{4}IMPGAS{5}Imp.Gastos{7}640{8}99{9}14{25}*"),
                  QStringLiteral("{1}1{4}IMPEXI{5}Imp.Existencia{7}750{8}99{9}14{25}*"),
                  QStringLiteral("{1}1{4}PORBEN{5}% /Ventas{7}850{8}99{9}3{25}*"),
                  QStringLiteral("{1}1{4}IMPBEN{5}Beneficio{7}950{8}99{9}14{25}*")},
                 false, 7);
    NuevoInforme(kTemporal, QStringLiteral("Informe Resultados Detallado"),
                 {QStringLiteral("{1}1{3}1{4}COD{5}Producto{7}1{9}2{13}9{14}NOM"), QStringLiteral("{1}1{4}TIP{7}60{8}99{9}2{21}1"),
                  QStringLiteral("{1}1{4}LIN{5}Linea{7}2000{8}99{9}2"), QStringLiteral("{1}1{4}FEC{5}Fecha{7}1{8}99{9}4"),
                  QStringLiteral("{1}1{4}DES{5}Proveedor/Cliente{7}100{9}1"),
                  QStringLiteral("{1}1{4}CAN{5}Cantidad{7}660{8}99{9}3{23}*"),
                  QStringLiteral("{1}1{4}PRE{5}Precio{7}780{8}99{9}14"),
                  QStringLiteral("{1}1{4}TOT{5}Importe{7}900{8}99{9}14{23}*")},
                 false, 8);
}

void TF50::PrimeraActivacion() { Tipo->SetVe(2); }

double TF50::ExistenciasAFecha(int Articulo, int Fecha, int FechaInventario, double ExistenciaInventario) {
    // Limits the four sources to one article and queries them anew on each call; the two
    // computations share one instance across all their articles instead.
    MovimientosExistencias m(Fecha, Articulo);
    return m.Existencias(Articulo, FechaInventario, ExistenciaInventario);
}

namespace {

// What both computations share: the conditions, the articles and their
// average price at the end date.
struct SeleccionResultados {
    int Inicial, Final, Producto;
    // Both ends of the period are included. Expenses, purchases and sales all take their
    // conditions from here, so they cover the same days.
    QStringList Fechas() const {
        QStringList c;
        TFormularioListado::CondicionNumero(c, QStringLiteral("FEC"), ">=", Inicial);
        TFormularioListado::CondicionNumero(c, QStringLiteral("FEC"), "<=", Final);
        return c;
    }
};

std::vector<Gasto> GastosPeriodo(const SeleccionResultados& s) {
    std::vector<Gasto> r;
    std::unique_ptr<db::TDataSet> q =
        AbrirConsultaFichero(50, QStringLiteral("FEC,GAS"), QStringLiteral("FEC,GAS,IMP"), UnirCondiciones(s.Fechas()));
    for (; q && !q->Eof(); q->Next())
        r.push_back({q->Entero(QStringLiteral("FEC")), q->Entero(QStringLiteral("GAS")), q->Real(QStringLiteral("IMP"))});
    CerrarConsulta(q);
    return r;
}

// The articles of the run, by code.
std::unique_ptr<db::TDataSet> ArticulosResultados(const SeleccionResultados& s) {
    QStringList c;
    TFormularioListado::CondicionNumero(c, QStringLiteral("COD"), "=", s.Producto);
    // The order by COD is required, not cosmetic: the line sources move forward only and would
    // miss the lines of an article that came out of turn.
    return AbrirConsultaFichero(9, QStringLiteral("COD"), QStringLiteral("COD,NOM,PMED,EXIINV,FECINV"),
                                UnirCondiciones(c), ocCargarTodo);
}

// The stock is valued at the article's average price as it keeps it.
double PrecioMedioArticulo(db::TDataSet& Articulo) { return Articulo.Real(QStringLiteral("PMED")); }

// Closes the progress message when the computation ends, also when a failed write leaves it by an
// exception.
struct Cierre {
    ~Cierre() { CerrarMensaje(); }
};

}  // namespace

void TF50::CalcularTotalizado() {
    const SeleccionResultados s{FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt(), ProductoUnico->Valor().toInt()};
    AbrirMensaje(QStringLiteral("Calculando datos de Resultado Totalizado..."), false);
    Cierre cierre;
    AbrirTemporal(kTemporal);
    // The expenses are the same for every article: read once.
    const std::vector<Gasto> periodo = GastosPeriodo(s);
    double gastos = 0;
    for (const Gasto& g : periodo) gastos += g.Importe;
    const bool hayGastos = !periodo.empty();
    QStringList articulo = s.Fechas();
    // The lines are limited by date alone, even when one product is chosen; Recorrer then skips
    // those of the lower articles.
    LineasArticulo compras(26, QStringLiteral("ANO,SER,COD,LIN"), QStringLiteral("TOT"), articulo);
    LineasArticulo ventas(18, QStringLiteral("ANO,SER,COD,LIN"), QStringLiteral("TOT"), articulo);
    MovimientosExistencias existencias(s.Final);
    std::unique_ptr<db::TDataSet> art = ArticulosResultados(s);
    Articulos = 0;
    double resultados = 0;
    EnTransaccionTemporales([&] {
        for (; art && !art->Eof(); art->Next()) {
            const int cod = art->Entero(QStringLiteral("COD"));
            const QString nombre = art->Texto(QStringLiteral("NOM")).trimmed();
            double imCompras = 0, imVentas = 0;
            ActualizarMensaje(QStringLiteral("Calculando compras de ") + nombre);
            int lineas = compras.Recorrer(cod, [&](db::TDataSet& q) { imCompras += q.Real(QStringLiteral("TOT")); });
            ActualizarMensaje(QStringLiteral("Calculando Ventas de ") + nombre);
            lineas += ventas.Recorrer(cod, [&](db::TDataSet& q) { imVentas += q.Real(QStringLiteral("TOT")); });
            const int fecInv = art->Entero(QStringLiteral("FECINV"));
            // The stock's movements are walked for every article, listed or not.
            const double cantidad = existencias.Existencias(cod, fecInv, art->Real(QStringLiteral("EXIINV")));
            // An article without purchases or sales is still listed when the period has expenses,
            // since these are charged in full to each article.
            if (lineas == 0 && !hayGastos) continue;
            ActualizarMensaje(QStringLiteral("Calculando existencias..."));
            // An inventory taken after the end date says nothing about the stock on that date, so
            // the stock counts as 0. A negative stock is given no value either.
            const double exi = fecInv > s.Final ? 0 : cantidad;
            const double valor = exi > 0 ? RedondearImporte(exi * PrecioMedioArticulo(*art)) : 0;
            imCompras = RedondearImporte(imCompras);
            imVentas = RedondearImporte(imVentas);
            const double imGastos = RedondearImporte(gastos);
            const double beneficio = RedondearImporte(imVentas - (imCompras + valor) - imGastos);
            // Without sales there is no base for the percentage and it stays 0. A result of 25 on
            // sales of 200 gives 12.5.
            const double porcentaje = imVentas != 0 ? Redondear(2, beneficio / imVentas * 100) : 0;
            EscribirFila(cod, 1, 1, {"IMPVEN", "IMPCOM", "IMPEXI", "IMPGAS", "PORBEN", "IMPBEN"},
                         {Num(imVentas), Num(imCompras), Num(valor), Num(imGastos), Num(porcentaje), Num(beneficio)});
            TVENTAS += imVentas;
            // Summed before expenses, because these are the same amount in every row. If two
            // articles leave 100 and 50 and the expenses are 30, the rows show 70 and 20, but the
            // total is 150 - 30 = 120 and not 90.
            resultados += RedondearImporte(imVentas - (imCompras + valor));
            ++Articulos;
        }
    });
    CerrarConsulta(art);
    // The period's expenses enter the totals once, however many articles carry them.
    TGASTOS = Articulos > 0 ? RedondearImporte(gastos) : 0;
    TBENEFICIO = RedondearImporte(resultados - TGASTOS);
}

void TF50::CalcularDetallado() {
    // Writes up to five groups of rows per article, told apart by TIP: 1 purchases, 2 sales, 3
    // expenses, 4 stock and 5 result. The printed order and the group headings in
    // InformeTratarListaLinea both rest on these numbers.
    const SeleccionResultados s{FechaInicial->Valor().toInt(), FechaFinal->Valor().toInt(), ProductoUnico->Valor().toInt()};
    AbrirMensaje(QStringLiteral("Calculando datos de Resultado detallado..."), false);
    Cierre cierre;
    AbrirTemporal(kTemporal);
    const std::vector<Gasto> gastos = GastosPeriodo(s);
    const QHash<int, QString> proveedores = Nombres(11), clientes = Nombres(10), tipos = Nombres(49);
    const QStringList articulo = s.Fechas();
    // Within an article the lines are sorted by date, and they are numbered as they are read, so
    // the listing comes out in date order.
    LineasArticulo compras(26, QStringLiteral("FEC,ANO,SER,COD,LIN"), QStringLiteral("CAN,PRENET,TOT,FEC,PRO"), articulo);
    LineasArticulo ventas(18, QStringLiteral("FEC,ANO,SER,COD,LIN"), QStringLiteral("CLI,CAN,TOT,PRENET,FEC"), articulo);
    MovimientosExistencias existencias(s.Final);
    std::unique_ptr<db::TDataSet> art = ArticulosResultados(s);
    const QStringList camposLinea{"CAN", "PRE", "TOT", "FEC", "DES"};
    EnTransaccionTemporales([&] {
        for (; art && !art->Eof(); art->Next()) {
            const int cod = art->Entero(QStringLiteral("COD"));
            const QString nombre = art->Texto(QStringLiteral("NOM")).trimmed();
            double imCompras = 0, imVentas = 0, imGastos = 0;
            // n numbers the rows within a group and is set back to 0 between groups; lineas counts
            // across purchases, sales and expenses and decides whether the article is listed.
            int lineas = 0, n = 0;
            ActualizarMensaje(QStringLiteral("Calculando compras de ") + nombre);
            // A purchase (group 1) or sales (group 2) line of the article,
            // with the name of its supplier or customer; its amount.
            const auto fila = [&](int grupo, db::TDataSet& q, const QHash<int, QString>& terceros, const char* tercero) {
                // The amount is returned so that the caller adds to its total the same figure that
                // goes into the row.
                const double tot = q.Real(QStringLiteral("TOT"));
                EscribirFila(cod, grupo, ++n, camposLinea,
                             {Num(q.Real(QStringLiteral("CAN"))), Num(q.Real(QStringLiteral("PRENET"))), Num(tot),
                              QString::number(q.Entero(QStringLiteral("FEC"))),
                              NombreDe(terceros, q.Entero(QString::fromLatin1(tercero))).remove(kSepValores)});
                return tot;
            };
            lineas += compras.Recorrer(cod, [&](db::TDataSet& q) { imCompras += fila(1, q, proveedores, "PRO"); });
            n = 0;
            ActualizarMensaje(QStringLiteral("Calculando Ventas de ") + nombre);
            lineas += ventas.Recorrer(cod, [&](db::TDataSet& q) { imVentas += fila(2, q, clientes, "CLI"); });
            n = 0;
            for (const Gasto& g : gastos) {
                ActualizarMensaje(QStringLiteral("Calculando Gastos del ") + FechaDia(g.Fecha));
                imGastos += g.Importe;
                EscribirFila(cod, 3, ++n, {"TOT", "FEC", "DES"},
                             {Num(g.Importe), QString::number(g.Fecha), NombreDe(tipos, g.Tipo).remove(kSepValores)});
                ++lineas;
            }
            const int fecInv = art->Entero(QStringLiteral("FECINV"));
            const double cantidad = existencias.Existencias(cod, fecInv, art->Real(QStringLiteral("EXIINV")));
            // Expenses count as lines, so an article is left out on the same terms as in the
            // totalled report. Nothing has been written for it at this point.
            if (lineas == 0) continue;
            ActualizarMensaje(QStringLiteral("Calculando existencias..."));
            const bool sinInventario = fecInv > s.Final;
            const double exi = sinInventario ? 0 : cantidad;
            const double medio = PrecioMedioArticulo(*art);
            const double valor = exi > 0 ? RedondearImporte(exi * medio) : 0;
            // The quantity is shown even when negative, while its value is then 0. With an
            // inventory later than the end date, the text says that the stock cannot be worked
            // out.
            EscribirFila(cod, 4, 1, camposLinea,
                         {Num(exi), Num(medio), Num(valor), QString(),
                          sinInventario ? QStringLiteral("NO SE PUEDE CALCULAR EXISTENCIAS FINALES")
                                        : QStringLiteral("EXISTENCIAS A FECHA ") + FechaDia(s.Final)});
            imCompras = RedondearImporte(imCompras);
            imVentas = RedondearImporte(imVentas);
            imGastos = RedondearImporte(imGastos);
            const double beneficio = RedondearImporte(imVentas - (imCompras + valor) - imGastos);
            const double porcentaje = imVentas != 0 ? Redondear(2, beneficio / imVentas * 100) : 0;
            const QString formula = ImporteTexto(true, imVentas) + QStringLiteral(" - (") + ImporteTexto(true, imCompras) +
                                    QStringLiteral(" + ") + ImporteTexto(true, valor) + QStringLiteral(")") +
                                    QStringLiteral(" - ") + ImporteTexto(true, imGastos);
            // The result row puts the percentage in the price column and leaves the quantity
            // empty, where InformeTratarListaLinea prints the % sign. The description spells out
            // the figures behind the result.
            EscribirFila(cod, 5, 1, {"TOT", "PRE", "DES"}, {Num(beneficio), Num(porcentaje), formula});
        }
    });
    CerrarConsulta(art);
}

void TF50::Listado(int Funcion) {
    const int inicial = FechaInicial->Valor().toInt(), final_ = FechaFinal->Valor().toInt();
    if (inicial == 0 || final_ == 0) {
        MostrarAviso(QStringLiteral("Deberá indicar una fecha inicial y final para el calcualo del listado"), QString());
        FechaInicial->Foco();
        return;
    }
    // CalcularTotalizado adds to TVENTAS without clearing it, so a second listing from the same
    // form would otherwise start from the first one's sales.
    TVENTAS = TBENEFICIO = TGASTOS = 0;
    const bool detallado = Tipo->Ve() == 2;
    TInforme* inf = nullptr;
    if (!detallado) {
        CalcularTotalizado();
        inf = &Preparar(*Informes[0], QStringLiteral("Informe Resultados Totalizado "));
    } else {
        CalcularDetallado();
        inf = &Preparar(*Informes[1], QStringLiteral("Informe Resultados Detallado"));
    }
    inf->OnListaLinea = [this](report::TCelda& c, QString& v) { InformeTratarListaLinea(c, v); };
    inf->OnListaTotales = [this](report::TCelda& c, QString& v) { InformeTratarListaTotales(c, v); };
    inf->Titulo = inf->Titulo + QStringLiteral(" del ") + FechaDia(inicial) + QStringLiteral(" a ") + FechaDia(final_);
    // Sorting by article, group and line keeps the rows of an article together, with its result at
    // the end.
    ListarCopiaTemporal(*inf, kTemporal, Funcion, QStringLiteral("COD,TIP,LIN"), QStringLiteral("COD,TIP,LIN"));
}

void TF50::InformeTratarListaLinea(report::TCelda& Sender, QString& Valor) {
    if (InformeTratar != Informes[1].get()) return;
    const int tip = InformeTratar->CampoInforme(QStringLiteral("TIP")).toInt();
    // Column 1 is the article, which gets a caption in front of its value; column 2 holds the
    // group number and is replaced by a heading, so that 4 prints as ALMACEN.
    if (Sender.Tag == 1) {
        Valor = Prefijo(QStringLiteral("Producto: ")) + Valor;
    } else if (Sender.Tag == 2) {
        static const char* const kTitulos[] = {"-----  COMPRAS  ----- ", "-----  VENTAS   ----- ", "-----  GASTOS   ----- ",
                                               "-----  ALMACEN   ----- ", "-----  RESULTADO  ----- "};
        if (tip >= 1 && tip <= 5) Valor = QString::fromLatin1(kTitulos[tip - 1]);
    } else if (Sender.Tag == 6 && tip == 5 && !SiExcel) {
        // Column 6 is the quantity, empty in the result row, so the sign lands beside the
        // percentage in column 7. In a spreadsheet the cell is left as it is.
        Valor = QStringLiteral("%");
    }
}

void TF50::InformeTratarListaTotales(report::TCelda& Sender, QString& Valor) {
    // Tags from 100 to 199 are taken as the totals of the totalled report, 104 being column 4.
    // Columns not handled below keep the value they came with.
    if (InformeTratar != Informes[0].get() || Sender.Tag < 100 || Sender.Tag >= 200) return;
    const int columna = Sender.Tag - 100;
    double total = 0;
    // A plain column sum would be wrong here: it would count the expenses once per article, and
    // percentages do not add up. The total percentage is therefore worked out again from the
    // totals: a result of 120 on sales of 600 gives 20.
    if (columna == 4) total = TGASTOS;
    else if (columna == 7) total = TBENEFICIO;
    else if (columna == 6) total = TVENTAS != 0 ? Redondear(2, TBENEFICIO / TVENTAS * 100) : 0;
    else return;
    // The sheet takes a formula: the figure as a constant one.
    Valor = SiExcel ? QStringLiteral("=") + QString::number(total, 'g', 15) : NumeroPlano(total);
}

}  // namespace vkt
