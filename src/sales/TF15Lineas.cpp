// TF15: the note's own line rules: the stock warnings in the note's
// warehouse, the last earlier sale of the article to the customer, and the
// lot flag of the line's article.
#include <QFrame>
#include <algorithm>

#include "controls/Entrada.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/Existencias.h"
#include "rules/ParametrosActual.h"
#include "sales/TF15.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::RealLeido;
using f16::TextoLeido;

void TF15::ArticuloCargado() {
    LinAnterior = Linea->Valor().toInt();
    const int art = Producto->Valor().toInt();
    if (art == 0) return;
    if (ParametrosActual().SiTrazabilidad && LeerRegistro1(9, art)) {
        SiLotes->SetValor(TextoLeido(9, "SILOTE"));
        HabilitarLotes();
    }
    if (ParametrosActual().VisualizarUltimasVentas) UltimaVenta();
}

void TF15::InsertarLineaAlbaran() {
    if (NoInsertarLineas) return;  // an invoiced note
    const int c = Linea->Valor().toInt();
    // The lines that move, from the highest down.
    std::vector<int> movidas;
    if (db::TTablaMemoria* d = LineasMemoria(); d && c != 0) {
        const db::TBookmark marca = d->Bookmark();
        for (d->First(); !d->Eof(); d->Next())
            if (const int n = EnteroDe(d->Valor("LIN")); n >= c) movidas.push_back(n);
        if (!db::EsValorNulo(marca)) d->GotoBookmark(marca);
    }
    std::sort(movidas.rbegin(), movidas.rend());
    InsertarLinea();
    if (!ParametrosActual().SiTrazabilidad) return;
    for (const int n : movidas) {
        const LotesAlbaran::LotesLinea lotes = LotesAlbaran::LotesDeLinea(*FicTempGeneral, n);
        if (lotes.empty()) continue;
        int art = 0;
        for (FicTempGeneral->First(); !FicTempGeneral->Eof(); FicTempGeneral->Next())
            if (EnteroDe(FicTempGeneral->Valor("LIN")) == n) {
                art = EnteroDe(FicTempGeneral->Valor("ART"));
                break;
            }
        LotesAlbaran::BorrarLotesLinea(*FicTempGeneral, n);
        LotesAlbaran::GuardarLotesLinea(*FicTempGeneral, n + 1, art, lotes);
    }
}

void TF15::OcultarUltimaVenta() { GrupoUltimasVentas->setVisible(false); }

void TF15::UltimaVenta() {
    const int cli = Cliente->Valor().toInt(), art = Producto->Valor().toInt();
    if (cli == 0 || art == 0) return;
    // The latest line of the article to the customer up to the note's date,
    // in any note but this one.
    const TablaFichero t = AbrirTablaFichero(18);
    QStringList cols;
    for (const char* c : {"ANO", "SER", "COD", "FEC", "PREBRU", "PRENET", "CAN", "PORDTO", "TOT"})
        cols << t.Col(QString::fromLatin1(c));
    const auto filas = t.Filas(
        QStringLiteral("SELECT ") + cols.join(", ") + " FROM " + t.Nombre + " WHERE " + t.Col("CLI") + " = ? AND " +
            t.Col("ART") + " = ? AND " + t.Col("FEC") + " <= ? AND NOT (" + t.Col("ANO") + " = ? AND " + t.Col("SER") +
            " = ? AND " + t.Col("COD") + " = ?) ORDER BY " + t.Col("FEC") + " DESC, " + t.Col("ANO") + " DESC, " +
            t.Col("COD") + " DESC, " + t.Col("LIN") + " DESC",
        {cli, art, Fecha->Valor().toInt(), Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt()});
    if (filas.empty()) return;
    const QVariantList& f = filas.front();
    AnoUltVta->SetValor(EnteroDe(f.value(0)));
    SerieUltVta->SetValor(TextoDe(f.value(1)).trimmed());
    CodigoUltVta->SetValor(EnteroDe(f.value(2)));
    FechaUltVta->SetValor(EnteroDe(f.value(3)));
    PrecioBrutoUltVta->SetValor(RealDe(f.value(4)));
    PrecioNetoUltVta->SetValor(RealDe(f.value(5)));
    UnidadesUltVta->SetValor(RealDe(f.value(6)));
    DescuentoUltVta->SetValor(RealDe(f.value(7)));
    totalUltVta->SetValor(RealDe(f.value(8)));
    GrupoUltimasVentas->setVisible(true);
}

void TF15::ExistenciasAlbaran(int Articulo, bool Kit, double& EnAlmacen, double& Total) const {
    const int fecha = Fecha->Valor().toInt();
    TExistencias ex;
    Total = 0;
    if (Kit) {
        int componentes = 0, almacenes = 0;
        TExistenciasKit kit;
        ExistenciasKit(Articulo, fecha, 0, componentes, almacenes, Total, ex, kit);
    } else {
        ExistenciasArticulo(Articulo, fecha, 0, ex);
        for (const RExistencias& r : ex) Total = Redondear(4, Total + r.Exi);
    }
    EnAlmacen = 0;
    if (ex.empty()) return;
    EnAlmacen = ex.front().Exi;
    for (const RExistencias& r : ex)
        if (r.Alm == Almacen->Valor().toInt()) {
            EnAlmacen = r.Exi;
            break;
        }
}

void TF15::ComprobarExistencias() {
    if (!ComprobarStock && !ComprobarStockMIN) return;
    const int art = Producto->Valor().toInt();
    const double unidades = Cantidad->Valor().toDouble();
    if (art == 0 || unidades == 0) return;
    // What saving the note adds to the article's outgoing units: its lines
    // on screen (the one being typed in place of its stored copy) less its
    // lines as stored, already part of the stock.
    double q = 0;
    const int linea = Linea->Valor().toInt();
    if (db::TTablaMemoria* d = LineasMemoria()) {
        const db::TBookmark marca = d->Bookmark();
        for (d->First(); !d->Eof(); d->Next())
            if (EnteroDe(d->Valor("ART")) == art && EnteroDe(d->Valor("LIN")) != linea)
                q = Redondear(4, q + RealDe(d->Valor("CAN")));
        if (!db::EsValorNulo(marca)) d->GotoBookmark(marca);
    }
    q = Redondear(4, q + unidades);
    {
        const TablaFichero t = AbrirTablaFichero(18);
        for (const QVariantList& f :
             t.Filas("SELECT " + t.Col("CAN") + " FROM " + t.Nombre + " WHERE " + t.Col("ANO") + " = ? AND " +
                         t.Col("SER") + " = ? AND " + t.Col("COD") + " = ? AND " + t.Col("ART") + " = ?",
                     {Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt(), art}))
            q = Redondear(4, q - RealDe(f.value(0)));
    }
    double almacen = 0, total = 0;
    ExistenciasAlbaran(art, ProductoKit->Text().trimmed() == QLatin1String("*"), almacen, total);
    const QString seguir = QStringLiteral("¿Confirma continuar la venta?");
    bool cero = false;
    if (ComprobarStock && Redondear(4, almacen - q) < 0) {
        const bool otros = Redondear(4, total - q) >= 0;
        if (!ui::Avisos().Confirmar(otros ? QStringLiteral("No hay Unidades suficientes en el almacén indicado")
                                          : QStringLiteral("Unidades por debajo de las existencias del producto"),
                                    otros ? QStringLiteral("pero si en otros almacenes, ") + seguir : seguir, false))
            cero = true;
    }
    if (ComprobarStockMIN) {
        double minimo = 0;
        if (ParametrosActual().SiMultialmacen) {
            if (LeerRegistro2(125, art, Almacen->Valor().toInt())) minimo = RealLeido(125, "SMIN");
        } else if (LeerRegistro1(9, art)) {
            minimo = RealLeido(9, "SMIN");
        }
        if (Redondear(4, almacen - q) < minimo &&
            !ui::Avisos().Confirmar(QStringLiteral("Unidades por debajo del stock mínimo del producto"), seguir, false))
            cero = true;
    }
    if (!cero) return;
    Cantidad->SetValor(0.0);
    Barra2->SalidaCampoDetalle(Cantidad, false);
    CalcularLinea();
    Cantidad->setFocus();
}

bool TF15::ComprobarExistenciasCantidad(int Articulo, const QString& Kit, double Unidades) {
    if (Articulo == 0 || Unidades == 0) return true;
    double almacen = 0, total = 0;
    ExistenciasAlbaran(Articulo, Kit.trimmed() == QLatin1String("*"), almacen, total);
    if (Redondear(4, almacen - Unidades) >= 0) return true;
    const QString seguir = QStringLiteral("¿Confirma continuar la venta?");
    if (Redondear(4, total - Unidades) >= 0)
        return ui::Avisos().Confirmar(QStringLiteral("No hay Unidades suficientes en el almacen indicado"),
                                      QStringLiteral("pero si en otros almacenes, ") + seguir, false);
    return ui::Avisos().Confirmar(QStringLiteral("Unidades por debajo de las existencias del producto"), seguir, false);
}

}  // namespace vkt
