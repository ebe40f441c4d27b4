/*
 * Generates a stock inventory: a header row per warehouse in file 47, a line per article and
 * warehouse in file 48, and lot rows in file 114 for articles tracked by lot. GenerarInventario
 * picks warehouses and articles, then runs Escribir inside a unit of work, so a cancelled or
 * failed attempt is undone. Escribir takes stock from TCalculoExistencias and prices from
 * TPreciosInventario, whose queries move forward only, so articles must arrive in ascending code.
 * If another workstation has taken the number, the whole attempt is repeated with a higher one.
 */
#include "stock/GeneracionInventario.h"

#include <QDate>
#include <QStringList>
#include <vector>

#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/OperacionesCondicion.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "rules/CalculoExistencias.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosCompra.h"

namespace vkt {

namespace {

// Joins key parts, values and filter conditions into one string. Text typed by a user could
// contain it, so such text has to go through the calls that take lists.
const QChar kSep(0xFF);

// Seventeen significant digits let a double survive the trip through text: 0.1 is written as
// 0.10000000000000001 and reads back as the same value.
QString Num(double x) { return QString::number(x, 'g', 17); }

// 7 March 2024 gives 20240307, so comparing two of these numbers compares the dates.
int HoyNumero() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

// The descending order puts the highest number first: 41 gives 42, and an empty file gives 1.
// Nothing is reserved here, so two workstations can get the same number; GenerarInventario deals
// with that.
int SiguienteInventario() {
    auto q = AbrirConsultaFichero(47, QStringLiteral("COD"), QStringLiteral("COD"), QString(), ocDescendente);
    int r = 1;
    if (q && !q->Eof()) r = q->Entero(QStringLiteral("COD")) + 1;
    CerrarConsulta(q);
    return r;
}

TPreciosInventario::TPreciosInventario() = default;
TPreciosInventario::~TPreciosInventario() { CerrarConsultasPrecio(); }

// Can be called again with other filters, as it closes the earlier queries first. A date of 0
// means today, and a brand, family or subfamily of 0 adds no condition.
void TPreciosInventario::AbrirConsultasPrecio(const Filtros& F) {
    CerrarConsultasPrecio();
    const int d = F.Fecha != 0 ? F.Fecha : HoyNumero();
    QStringList filtros;
    if (F.Marca != 0) filtros << QStringLiteral("MAR_9_ART=%1").arg(F.Marca);
    if (F.Familia != 0) filtros << QStringLiteral("FAM_9_ART=%1").arg(F.Familia);
    if (F.Subfamilia != 0) filtros << QStringLiteral("SUBFAM_9_ART=%1").arg(F.Subfamilia);
    QStringList inv = filtros;
    inv << QStringLiteral("ART>0") << QStringLiteral("CABPRE_47_COD_NUM='*'") << QStringLiteral("FEC<=%1").arg(d);
    const QString ordenInv = QStringLiteral("ART,FEC,COD,NUM,LIN");
    const QString camposInv = QStringLiteral("ART,FEC,COD,PRE,UNI");
    // The same query is opened twice because CalcularPrecios passes over an article's rows two
    // times, first to find a date and then to add up units, and neither cursor goes back.
    inv1_ = AbrirConsultaFichero(48, ordenInv, camposInv, inv.join(kSep));
    inv2_ = AbrirConsultaFichero(48, ordenInv, camposInv, inv.join(kSep));
    QStringList com = filtros;
    // Purchases without a positive net price are left out, so they neither set the cost nor pull
    // the average down.
    com << QStringLiteral("ART>0") << QStringLiteral("PRENET>0") << QStringLiteral("FEC<=%1").arg(d);
    compras_ = AbrirConsultaFichero(26, QStringLiteral("ART,FEC,ANO,SER,COD,LIN"), QStringLiteral("ART,FEC,CAN,PRENET"),
                                    com.join(kSep));
    // Earliest date that counts towards the average price; older rows can still supply the cost.
    FechaMinimaValoracion = RetrocederMeses(d, F.NumMesesPMedio);
}

void TPreciosInventario::CerrarConsultasPrecio() {
    CerrarConsulta(inv1_);
    CerrarConsulta(inv2_);
    CerrarConsulta(compras_);
}

// Call it with ascending article codes and once for each article, since the cursors do not return
// to rows already passed; skipping codes is fine. Example: an inventory within the valuation
// period with 10 units at 2 starts the average at 20, and a later purchase of 5 at 5 brings it to
// 45 over 15 units. The average is then 3 and the cost 5, the last purchase price.
void TPreciosInventario::CalcularPrecios(int Articulo, int Fecha, double& PrecioCoste, double& PrecioMedio) {
    PrecioCoste = PrecioMedio = 0;
    const QString ART = QStringLiteral("ART"), FEC = QStringLiteral("FEC");
    // Rows of earlier articles are passed over; the walk stops at the first
    // row of a later article without moving.
    const auto en = [&](db::TDataSet* q) {
        while (q && !q->Eof() && q->Entero(ART) < Articulo) q->Next();
        return q && !q->Eof() && q->Entero(ART) == Articulo;
    };
    int fechaInv = 0, codigo = 0;
    double unidadesInv = 0, precioInv = 0, unidades = 0, importe = 0;
    int inicio = FechaMinimaValoracion;
    // The date of the latest valued inventory up to the date.
    for (; en(inv1_.get()); inv1_->Next()) {
        // Rows come by date within the article, so the first one past the limit ends the search.
        if (Fecha != 0 && inv1_->Entero(FEC) > Fecha) break;
        fechaInv = inv1_->Entero(FEC);
    }
    if (fechaInv != 0) {
        // Its units over all its lines, and the price of its last line.
        for (; en(inv2_.get()); inv2_->Next()) {
            if (inv2_->Entero(FEC) != fechaInv) continue;
            const int cod = inv2_->Entero(QStringLiteral("COD"));
            // Inventories of the same date are not added together: a new code restarts the sum. If
            // code 7 has lines of 4 and 6 units and code 8 one of 3, the result is 3.
            if (cod != codigo) {
                codigo = cod;
                unidadesInv = inv2_->Real(QStringLiteral("UNI"));
            } else {
                unidadesInv = Redondear(4, unidadesInv + inv2_->Real(QStringLiteral("UNI")));
            }
            precioInv = inv2_->Real(QStringLiteral("PRE"));
        }
        PrecioCoste = precioInv;
        // The inventory opens the average only when it is recent enough and has a price. Otherwise
        // the average starts from purchases dated FechaMinimaValoracion or later.
        if (fechaInv >= FechaMinimaValoracion && precioInv != 0) {
            inicio = fechaInv;
            unidades = unidadesInv;
            importe = Redondear(4, precioInv * unidadesInv);
        }
    }
    for (; en(compras_.get()); compras_->Next()) {
        const int fec = compras_->Entero(FEC);
        if (Fecha != 0 && fec > Fecha) continue;
        const double precio = compras_->Real(QStringLiteral("PRENET")), can = compras_->Real(QStringLiteral("CAN"));
        PrecioCoste = precio;
        if (fec >= inicio) {
            unidades = Redondear(2, unidades + can);
            importe = Redondear(3, importe + can * precio);
        }
    }
    // Units can be zero with no purchases in the period or with quantities that cancel out, and
    // the test avoids dividing by that. An average of zero then takes the cost.
    if (unidades != 0) PrecioMedio = RedondearImporte(importe / unidades);
    if (PrecioMedio == 0) PrecioMedio = PrecioCoste;
}

namespace {

// Copy of the article data, read once so that a repeated attempt need not query again. Cosman
// makes Cos and Pmed replace the calculated prices; Silote asks for a breakdown by lot.
struct ArticuloSeleccion {
    int Cod;
    QString Nom;
    double Cos, Pmed;
    bool Cosman, Silote;
};

// One attempt: every write under the inventory number Numero.
ResultadoGeneracion Escribir(const SeleccionInventario& S, int Valoracion, const std::vector<int>& Almacenes,
                             const std::vector<ArticuloSeleccion>& Articulos, int Numero,
                             const std::function<bool(const QString&)>& Progreso) {
    const RParametrosActual& p = ParametrosActual();
    ResultadoGeneracion r;
    r.Inventario = Numero;
    // The position i + 1 becomes part of the key and is used again for the lines in file 48, which
    // is how a line finds its warehouse header.
    for (size_t i = 0; i < Almacenes.size(); ++i)
        // Numbers only: the key and the values cannot hold the separator.
        InsertarRegistroCampos(47, QString::number(Numero) + kSep + QString::number(i + 1),
                               QStringLiteral("FEC,TIPPRE,ALM,CABPRE"),
                               QStringList{QString::number(S.Fecha), QString::number(Valoracion),
                                           QString::number(Almacenes[i]), QString()}
                                   .join(kSep));

    TPreciosInventario precios;
    TCalculoExistencias calculo;
    QString linea;
    // Holds linea by reference, so progress reported in the middle of a calculation shows the
    // current article. Without a Progreso function it lets the work go on.
    calculo.Seguir = [&] { return !Progreso || Progreso(linea); };
    if (Valoracion != 3) precios.AbrirConsultasPrecio({S.Fecha, S.Marca, S.Familia, S.Subfamilia, p.NumMesesPMedio});
    FiltrosExistencias f;
    // The inventory is dated S.Fecha: it holds the stock at the start of that
    // day, the day's movements counting after it.
    f.Fecha = InicioDiaInventario(S.Fecha);
    f.Marca = S.Marca;
    f.Familia = S.Familia;
    f.Subfamilia = S.Subfamilia;
    f.Almacen = Almacenes.size() == 1 && S.Almacen != 0 ? Almacenes.front() : 0;
    if (!p.SiMultialmacen) f.Almacen = 1;
    f.ConTPV = p.SiUtilizacionTPV;
    f.DecimalesInventario = f.DecimalesTraspasos = f.DecimalesMovimientos = 4;
    f.OrdenGeneracion = true;
    calculo.Abrir(f);
    std::unique_ptr<db::TTablaMemoria> lotes;
    if (p.SiTrazabilidad) {
        calculo.AbrirLotes(f);
        lotes = CrearTablaMemoria(QStringLiteral("FicLotes_34A"), QStringLiteral("I_ALM*,S20_LOTE*,I_FCAD,R_EXI,I_FENT"));
        lotes->CrearTabla();
        lotes->Open();
    }
    // Built in the order of Almacenes so that index i means the same warehouse here and in the
    // headers already written.
    std::vector<TExistenciasListado> lista;
    for (int a : Almacenes) lista.push_back(TExistenciasListado{a});

    int contador = 0;
    for (const ArticuloSeleccion& a : Articulos) {
        linea = QStringLiteral("Producto: ") + QString::number(a.Cod) + QStringLiteral("  ") + a.Nom;
        // Stopping here leaves rows already written under this number; the caller undoes them when
        // it sees Cancelado.
        if (Progreso && !Progreso(linea)) {
            r.Cancelado = true;
            break;
        }
        double coste = 0, medio = 0;
        if (Valoracion != 3) {
            if (a.Cosman) coste = a.Cos, medio = a.Pmed;
            else precios.CalcularPrecios(a.Cod, S.Fecha, coste, medio);
        }
        // With a cost of 5 and an average of 3, valuation 1 stores 5, valuation 2 stores 3 and
        // valuation 3 stores 0.
        const double precio = Valoracion == 1 ? coste : Valoracion == 2 ? medio : 0;
        const bool conLotes = p.SiTrazabilidad && a.Silote;
        // conLotes requires SiTrazabilidad, the same condition that created lotes above, so the
        // pointer is not null here.
        if (conLotes) calculo.CalcularLotes(a.Cod, lista, *lotes);
        else calculo.Calcular(a.Cod, lista);
        if (calculo.Cancelado()) {
            r.Cancelado = true;
            break;
        }
        for (size_t i = 0; i < lista.size(); ++i) {
            const int lin = ++contador;
            const QStringList clave{QString::number(Numero), QString::number(i + 1), QString::number(lin)};
            // Numbers and a flag: the key and the values cannot hold the separator.
            InsertarRegistroCampos(48, clave.join(kSep), QStringLiteral("ART,NUMCLA,UNI,FEC,PRE,ALM,SILOTE"),
                                   QStringList{QString::number(a.Cod), QString::number(a.Cod), Num(lista[i].Exi),
                                               QString::number(S.Fecha), Num(precio), QString::number(lista[i].Alm),
                                               conLotes ? QStringLiteral("*") : QString()}
                                       .join(kSep));
            if (!conLotes) continue;
            for (lotes->First(); !lotes->Eof(); lotes->Next()) {
                // The table holds the article's lots for all the warehouses together, so it is
                // walked once per warehouse and the rows of the others are skipped.
                if (lotes->Entero(QStringLiteral("ALM")) != lista[i].Alm) continue;
                // The key and the values travel as lists: a lot number is
                // the user's text and may hold any character.
                InsertarRegistroMemoLista(114, QStringList(clave) << lotes->Texto(QStringLiteral("LOTE")),
                                          QStringLiteral("CAN,FCAD,FENT,ART,ALM,FEC"),
                                          {Num(lotes->Real(QStringLiteral("EXI"))),
                                           QString::number(lotes->Entero(QStringLiteral("FCAD"))),
                                           QString::number(lotes->Entero(QStringLiteral("FENT"))),
                                           QString::number(a.Cod), QString::number(lista[i].Alm), QString::number(S.Fecha)},
                                          QString(), {});
            }
        }
    }
    r.Lineas = contador;
    return r;
}

}  // namespace

ResultadoGeneracion GenerarInventario(const SeleccionInventario& S, const std::function<bool(const QString&)>& Progreso) {
    const RParametrosActual& p = ParametrosActual();
    // A valuation outside 1 to 3, such as 0 or 7, is treated as 3 and the lines carry no price.
    const int valoracion = S.Valoracion >= 1 && S.Valoracion <= 3 ? S.Valoracion : 3;

    std::vector<int> almacenes;
    // Without multiple warehouses the requested one is ignored and warehouse 1 is used.
    if (!p.SiMultialmacen) almacenes.push_back(1);
    else if (S.Almacen != 0) almacenes.push_back(S.Almacen);
    else
        for (const TExistenciasListado& a : AlmacenesListado(0, 0, 0)) almacenes.push_back(a.Alm);

    std::vector<ArticuloSeleccion> articulos;
    {
        // Kits are left out. An article that is not a kit may hold either an empty string or NULL,
        // and both must match.
        QStringList c{QStringLiteral("(KIT='' OR KIT IS NULL)")};
        if (S.Familia != 0) c << QStringLiteral("FAM=%1").arg(S.Familia);
        if (S.Subfamilia != 0) c << QStringLiteral("SUBFAM=%1").arg(S.Subfamilia);
        if (S.Marca != 0) c << QStringLiteral("MAR=%1").arg(S.Marca);
        // The order by COD is what lets CalcularPrecios move its cursors forward only.
        auto q = AbrirConsultaFichero(9, QStringLiteral("COD"), QStringLiteral("COD,NOM,COS,PMED,COSMAN,SILOTE"),
                                      c.join(kSep));
        for (; q && !q->Eof(); q->Next())
            articulos.push_back({q->Entero(QStringLiteral("COD")), q->Texto(QStringLiteral("NOM")),
                                 q->Real(QStringLiteral("COS")), q->Real(QStringLiteral("PMED")),
                                 q->Texto(QStringLiteral("COSMAN")).trimmed() == QLatin1String("*"),
                                 q->Texto(QStringLiteral("SILOTE")).trimmed() == QLatin1String("*")});
        CerrarConsulta(q);
    }
    // Leaves before any unit of work is opened, so an empty selection writes no headers and uses
    // no number.
    if (articulos.empty() || almacenes.empty()) return {};

    const TablaFichero tabla = AbrirTablaFichero(47);
    int minimo = 0;  // a number met taken by another workstation: go past it
    constexpr int kIntentos = 8;
    for (int intento = 1;; ++intento) {
        db::UnidadTrabajo unidad;
        unidad.SetHecho(QStringLiteral("El inventario se ha generado, pero "));
        unidad.Unir(tabla.Conexion);
        // If 42 turns out to be taken, minimo becomes 43, and the next attempt uses at least that
        // even if the query still answers 42.
        const int numero = std::max(SiguienteInventario(), minimo);
        try {
            ResultadoGeneracion r = Escribir(S, valoracion, almacenes, articulos, numero, Progreso);
            if (r.Cancelado) {
                unidad.Deshacer();
                return {0, true, 0};
            }
            unidad.Confirmar();
            return r;
        } catch (const db::ErrorBD& e) {
            // The undo comes before both the retry and the rethrow, so neither leaves rows of the
            // failed attempt behind. Other database errors, and a taken number on the eighth
            // attempt, go on to the caller.
            unidad.Deshacer();
            // Only a number another workstation took moves it on: a lock is no taken number.
            if (intento >= kIntentos || !db::EsClaveOcupada(e)) throw;
            minimo = numero + 1;
        }
    }
}

}  // namespace vkt
