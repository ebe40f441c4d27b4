/*
 * Works out the average and last purchase price of articles from two result sets, inventory lines
 * and purchase lines, both sorted by article and date. Abrir opens them with the filters, Precios
 * asks Cargar for the rows of one article and turns the policy into a date limit and a window
 * start, and CalcularPreciosArticulo does the arithmetic on the rows alone. Abrir must come before
 * Precios, since without open sources the row lists stay empty and both prices are 0. The cursors
 * move forward together, with posicion_ marking how far they have gone and cargado_ whose rows are
 * in memory.
 */
#include "rules/PrecioMedio.h"

#include <QDate>
#include <QStringList>

#include "data/Consultas.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "rules/ParametrosActual.h"
#include "rules/PreciosCompra.h"

namespace vkt {

namespace {

// Joins the conditions of a query into one text.
const QChar kSep(0xFF);

// Dates are whole numbers, year first, so 5 March 2024 is 20240305 and a plain comparison orders
// them.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

// Example for Ventas without an upper date and a window from 20240101: a count on 20240301 of 10
// units at 2 opens with q 10 and v 20. A purchase on 20240201 at 1.5 precedes the count, so it
// sets PCoste but not the average. One on 20240415 of 10 units at 3 brings q to 20 and v to 50,
// giving PMedio 2.5 and PCoste 3.
void CalcularPreciosArticulo(PoliticaPrecio Politica, const std::vector<FilaInventarioPrecio>& Inventario,
                             const std::vector<FilaCompraPrecio>& Compras, int Hasta, int Inicio, double& PMedio,
                             double& PCoste) {
    PMedio = 0;
    PCoste = 0;
    double q = 0, v = 0;
    // The last valued inventory up to the date: its lines of that date add up
    // and the price of the last one wins.
    int fecInv = 0;
    for (const FilaInventarioPrecio& f : Inventario) {
        // Stopping here relies on the rows being in ascending date order.
        if (Hasta != 0 && f.FEC > Hasta) break;
        fecInv = f.FEC;
    }
    double q0 = 0, p0 = 0;
    if (fecInv != 0)
        for (const FilaInventarioPrecio& f : Inventario)
            if (f.FEC == fecInv) {
                q0 = Redondear(4, q0 + f.UNI);
                p0 = f.PRE;
            }
    // The count opens the average when it falls inside the window and has a price; otherwise its
    // units are left out, though its price still becomes the first PCoste.
    const bool abre = fecInv != 0 && fecInv >= Inicio && p0 != 0;
    if (fecInv != 0) PCoste = p0;
    if (abre) {
        q = q0;
        v = Redondear(4, p0 * q0);
    }
    // In the listing a count outside the window still sets the start, and without a count fecInv
    // is 0, so purchases of any date up to Hasta pass. A purchase on the start date itself is
    // counted.
    const int desde = Politica == PoliticaPrecio::Listado ? fecInv : (abre ? fecInv : Inicio);
    for (const FilaCompraPrecio& c : Compras) {
        if (Hasta != 0 && c.FEC > Hasta) continue;
        const bool cuenta = c.FEC >= desde;
        switch (Politica) {
        case PoliticaPrecio::Listado:
            if (cuenta) PCoste = RedondearImporte(c.PRENET);
            break;
        // This takes the price even from a purchase older than the start, so it can replace the
        // price of a later count.
        case PoliticaPrecio::Ventas: PCoste = c.PRENET; break;
        case PoliticaPrecio::VentasCliente:
        case PoliticaPrecio::Comercial:
            if (cuenta) PCoste = c.PRENET;
            break;
        }
        if (!cuenta) continue;
        q = Redondear(2, q + c.CAN);
        v = Redondear(3, v + c.CAN * c.PRENET);
    }
    if (q != 0) PMedio = RedondearImporte(v / q);
    // Covers the case with nothing counted and the one where returns bring the units to 0.
    if (PMedio == 0) PMedio = PCoste;
}

TPrecioMedio::TPrecioMedio(PoliticaPrecio Politica) : politica_(Politica) {}
TPrecioMedio::~TPrecioMedio() { Cerrar(); }

void TPrecioMedio::Abrir(const FiltrosPrecio& F) {
    Cerrar();
    filtros_ = F;
    QStringList c;
    if (F.Articulo != 0) c << QStringLiteral("ART=%1").arg(F.Articulo);
    if (F.Marca != 0) c << QStringLiteral("MAR_9_ART=%1").arg(F.Marca);
    if (F.Familia != 0) c << QStringLiteral("FAM_9_ART=%1").arg(F.Familia);
    if (F.Subfamilia != 0) c << QStringLiteral("SUBFAM_9_ART=%1").arg(F.Subfamilia);
    // Applies even without filters, leaving out lines that carry no article number.
    c << QStringLiteral("ART>0");
    if (F.Incluir == 1) c << QStringLiteral("(NOACT_9_ART='' OR NOACT_9_ART IS NULL)");
    if (F.Incluir == 2) c << QStringLiteral("NOACT_9_ART='*'");
    QStringList inv = c, com = c;
    inv << QStringLiteral("CABPRE_47_COD_NUM='*'");
    com << QStringLiteral("PRENET>0");
    // Only the product listing bounds its sources by its date (today for none).
    if (politica_ == PoliticaPrecio::Listado) {
        // Rows after this date are not read at all, so a listing must be opened with a date at
        // least as late as any it will ask Precios for.
        const QString fecha = QStringLiteral("FEC<=%1").arg(F.Fecha != 0 ? F.Fecha : Hoy());
        inv << fecha;
        com << fecha;
    }
    // The order is part of the method: Cargar needs the article first, and CalcularPreciosArticulo
    // needs the dates ascending within it, with the last line of a date deciding its price.
    inventario_ = AbrirConsultaFichero(48, QStringLiteral("ART,FEC,COD,NUM,LIN"), QStringLiteral("ART,FEC,PRE,UNI"),
                                       inv.join(kSep));
    compras_ = AbrirConsultaFichero(26, QStringLiteral("ART,FEC,ANO,SER,COD,LIN"),
                                    QStringLiteral("ART,FEC,CAN,PRENET"), com.join(kSep));
    consultas_ += 2;
    if (!inventario_ || !compras_) throw db::ErrorBD(QStringLiteral("No se pueden consultar los precios de compra"));
    cargado_ = -1;
    posicion_ = 0;
}

void TPrecioMedio::Reiniciar() {
    if (inventario_) inventario_->First();
    if (compras_) compras_->First();
    // Forgetting the loaded article forces Cargar to read again instead of reusing rows.
    cargado_ = -1;
    posicion_ = 0;
}

void TPrecioMedio::Cerrar() {
    CerrarConsulta(inventario_);
    CerrarConsulta(compras_);
    filasInv_.clear();
    filasCompras_.clear();
    cargado_ = -1;
    posicion_ = 0;
}

void TPrecioMedio::Cargar(int Articulo) {
    if (Articulo == cargado_) return;
    // Asking for articles 5, 8, 8 and 3 reads 5, moves on to 8, reuses its rows and then rewinds
    // for 3. Descending callers therefore rescan the sources each time.
    if (Articulo < posicion_) Reiniciar();
    filasInv_.clear();
    filasCompras_.clear();
    const QString art = QStringLiteral("ART"), fec = QStringLiteral("FEC");
    if (inventario_) {
        db::TDataSet& d = *inventario_;
        while (!d.Eof() && d.Entero(art) < Articulo) d.Next();
        // The cursor stops on the first row of the next article, ready for an ascending caller. An
        // article without rows leaves its list empty.
        for (; !d.Eof() && d.Entero(art) == Articulo; d.Next())
            filasInv_.push_back({d.Entero(fec), d.Real(QStringLiteral("UNI")), d.Real(QStringLiteral("PRE"))});
    }
    if (compras_) {
        db::TDataSet& d = *compras_;
        while (!d.Eof() && d.Entero(art) < Articulo) d.Next();
        for (; !d.Eof() && d.Entero(art) == Articulo; d.Next())
            filasCompras_.push_back({d.Entero(fec), d.Real(QStringLiteral("CAN")), d.Real(QStringLiteral("PRENET"))});
    }
    cargado_ = posicion_ = Articulo;
}

void TPrecioMedio::Precios(int Articulo, int Fecha, double& PMedio, double& PCoste) {
    Cargar(Articulo);
    const int hoy = Hoy();
    // For the two sales policies a date of 0 leaves no upper limit, while their window is still
    // measured back from today.
    int hasta = Fecha, inicio = 0;
    const int meses = ParametrosActual().NumMesesPMedio;
    switch (politica_) {
    case PoliticaPrecio::Listado:
        hasta = Fecha != 0 ? Fecha : hoy;
        inicio = RetrocederMeses(hasta, meses);
        break;
    case PoliticaPrecio::Ventas:
    case PoliticaPrecio::VentasCliente: inicio = RetrocederMeses(Fecha != 0 ? Fecha : hoy, meses); break;
    case PoliticaPrecio::Comercial:
        hasta = 0;
        inicio = RetrocederMeses(hoy, meses);
        break;
    }
    CalcularPreciosArticulo(politica_, filasInv_, filasCompras_, hasta, inicio, PMedio, PCoste);
}

}  // namespace vkt
