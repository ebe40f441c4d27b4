/*
 * Works out the stock of an article in each warehouse as its last inventory plus the movements
 * dated from that day on. One cursor per movement source and one for the inventories are opened
 * together, all sorted by article first, and each call for an article moves them forward over its
 * rows. Articles must therefore be asked for in ascending order, once each, between opening and
 * closing; the cursors don't go back. The filter conditions are built once per cursor, since the
 * warehouse column differs between sources.
 */
#include "masters/ExistenciasListados.h"

#include "data/Consultas.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"

namespace vkt {

// One forward cursor with what is needed to apply its rows: the warehouse and quantity columns,
// the sign the quantity takes and the decimals the running stock is rounded to.
struct TCalculoExistencias::Pasada {
    std::unique_ptr<db::TDataSet> Datos;
    QString CampoAlm, CampoCan;
    int Signo = 1;
    int Decimales = 2;
    // Passes over the rows of earlier articles; true while the current row
    // is of Articulo.
    bool En(int Articulo) {
        while (Datos && !Datos->Eof() && Datos->Entero("ART") < Articulo) Datos->Next();
        // A row of a later article stays current for a later call. With the cursor on article 12,
        // asking for 10 gives false and moves nothing; asking for 12 then finds the row.
        return Datos && !Datos->Eof() && Datos->Entero("ART") == Articulo;
    }
};

// A zero filter adds no condition, and an empty CampoAlmacen drops the warehouse filters. Incluir
// 1 keeps the rows with an empty or null NOACT_9_ART, 2 those marked with an asterisk; other
// values add nothing.
QStringList CondicionesMovimientos(const FiltrosExistencias& F, const QString& CampoAlmacen) {
    QStringList c;
    if (F.Fecha != 0) c << QStringLiteral("FEC<=%1").arg(F.Fecha);
    if (F.Articulo != 0) c << QStringLiteral("ART=%1").arg(F.Articulo);
    if (F.Marca != 0) c << QStringLiteral("MAR_9_ART=%1").arg(F.Marca);
    if (F.Familia != 0) c << QStringLiteral("FAM_9_ART=%1").arg(F.Familia);
    if (F.Subfamilia != 0) c << QStringLiteral("SUBFAM_9_ART=%1").arg(F.Subfamilia);
    if (!CampoAlmacen.isEmpty()) {
        if (F.Almacen != 0) c << QStringLiteral("%1=%2").arg(CampoAlmacen).arg(F.Almacen);
        if (F.AlmacenInicial != 0) c << QStringLiteral("%1>=%2").arg(CampoAlmacen).arg(F.AlmacenInicial);
        if (F.AlmacenFinal != 0) c << QStringLiteral("%1<=%2").arg(CampoAlmacen).arg(F.AlmacenFinal);
    }
    if (F.Incluir == 1) c << QStringLiteral("(NOACT_9_ART='' OR NOACT_9_ART IS NULL)");
    if (F.Incluir == 2) c << QStringLiteral("NOACT_9_ART='*'");
    return c;
}

TCalculoExistencias::TCalculoExistencias() = default;
TCalculoExistencias::~TCalculoExistencias() { Cerrar(); }

// Cursors left from an earlier run are closed first, so the object can be opened again with other
// filters.
void TCalculoExistencias::Abrir(const FiltrosExistencias& F) {
    Cerrar();
    filtros_ = F;
    struct Def {
        int Fichero;
        const char* Orden;
        const char* Alm;
        const char* Can;
        int Signo;
        bool Traspaso;
    };
    // In the order they are applied.
    const Def defs[] = {
        {56, "ART,ALM,FEC,COD,LIN", "ALM", "UNI", 1, false},   {26, "ART,ALM,FEC,COD,LIN", "ALM", "CAN", 1, false},
        {58, "ART,ALM,FEC,COD,LIN", "ALM", "UNI", -1, false},  {18, "ART,ALM,FEC,SER,COD,LIN", "ALM", "CAN", -1, false},
        {408, "ART,ALM,FEC,TIE,SER,COD,LIN", "ALM", "CAN", -1, false}, {70, "ART,ALM,FEC,OBR,LIN", "ALM", "UNI", -1, false},
        {34, "ART,ALMO,FEC,COD,LIN", "ALMO", "UNI", -1, true}, {34, "ART,ALMD,FEC,COD,LIN", "ALMD", "UNI", 1, true},
    };
    auto abrir = [](int fichero, const QString& orden, const QString& alm, const QString& can, const QStringList& c) {
        return AbrirConsultaFichero(fichero, orden, QStringLiteral("ART,%1,FEC,%2").arg(alm, can), c.join(QChar(0xFF)));
    };
    // File 34 is read twice because one row touches two warehouses: its quantity is taken from
    // ALMO and added to ALMD, each pass sorted and filtered by its own column.
    for (const Def& d : defs) {
        if (d.Fichero == 408 && !F.ConTPV) continue;
        auto p = std::make_unique<Pasada>();
        p->CampoAlm = QString::fromLatin1(d.Alm);
        p->CampoCan = QString::fromLatin1(d.Can);
        p->Signo = d.Signo;
        p->Decimales = d.Traspaso ? F.DecimalesTraspasos : 2;
        p->Datos = abrir(d.Fichero, QString::fromLatin1(d.Orden), p->CampoAlm, p->CampoCan,
                         CondicionesMovimientos(F, p->CampoAlm));
        pasadas_.push_back(std::move(p));
    }
    inventario_ = std::make_unique<Pasada>();
    inventario_->CampoAlm = QStringLiteral("ALM");
    inventario_->CampoCan = QStringLiteral("UNI");
    inventario_->Decimales = F.DecimalesInventario;
    // The date limit holds here too, so an inventory later than Fecha is no baseline. Sorting by
    // COD after FEC keeps the lines of one inventory together, as their adding up needs.
    inventario_->Datos = AbrirConsultaFichero(48, QStringLiteral("ART,ALM,FEC,COD"), QStringLiteral("ART,ALM,FEC,COD,UNI"),
                                              CondicionesMovimientos(F, QStringLiteral("ALM")).join(QChar(0xFF)));
}

void TCalculoExistencias::Cerrar() {
    for (auto& p : pasadas_) CerrarConsulta(p->Datos);
    pasadas_.clear();
    if (inventario_) CerrarConsulta(inventario_->Datos);
    inventario_.reset();
}

// The caller chooses the warehouses by filling Alm; rows of other warehouses are passed over.
void TCalculoExistencias::Calcular(int Articulo, std::vector<TExistenciasListado>& Almacenes) {
    auto almacen = [&Almacenes](int codigo) -> TExistenciasListado* {
        for (TExistenciasListado& a : Almacenes)
            if (a.Alm == codigo) return &a;
        return nullptr;
    };
    for (TExistenciasListado& a : Almacenes) a.FecInv = 0, a.ExiInv = 0, a.Exi = 0;
    // The baseline: rows in date and number order, so the last inventory of
    // each warehouse is the one left; the lines of one inventory add up.
    if (inventario_) {
        // Number of the inventory last taken for each warehouse, at the same index as in
        // Almacenes.
        std::vector<int> numero(Almacenes.size(), 0);
        for (; inventario_->En(Articulo); inventario_->Datos->Next()) {
            const db::TDataSet& d = *inventario_->Datos;
            TExistenciasListado* a = almacen(d.Entero("ALM"));
            if (!a) continue;
            int& n = numero[size_t(a - Almacenes.data())];
            const double uni = d.Real("UNI");
            // Same number and date mean another line of the same inventory; anything else starts
            // the baseline afresh. Inventory 7 of date 100 with 5 and 3 gives 8; inventory 9 of
            // date 120 with 4 then replaces it, leaving 4.
            if (a->FecInv != 0 && n == d.Entero("COD") && a->FecInv == d.Entero("FEC")) {
                a->ExiInv = Redondear(inventario_->Decimales, a->ExiInv + uni);
                a->Exi = Redondear(inventario_->Decimales, a->Exi + uni);
            } else {
                n = d.Entero("COD");
                a->FecInv = d.Entero("FEC");
                a->ExiInv = a->Exi = Redondear(inventario_->Decimales, uni);
            }
        }
    }
    for (auto& p : pasadas_)
        for (; p->En(Articulo); p->Datos->Next()) {
            const db::TDataSet& d = *p->Datos;
            TExistenciasListado* a = almacen(d.Entero(p->CampoAlm));
            // Movements on the inventory's own date still count. Without an inventory FecInv is 0,
            // so no positive date is left out.
            if (!a || d.Entero("FEC") < a->FecInv) continue;
            // Rounded after each row, not once at the end, so the order of the passes can affect
            // the last decimal.
            a->Exi = Redondear(p->Decimales, a->Exi + p->Signo * d.Real(p->CampoCan));
        }
}

// Zero leaves a bound open. The entries come in code order with just the code set, ready for
// Calcular.
std::vector<TExistenciasListado> AlmacenesListado(int Almacen, int Desde, int Hasta) {
    std::vector<TExistenciasListado> r;
    QStringList c;
    if (Almacen != 0) c << QStringLiteral("COD=%1").arg(Almacen);
    if (Desde != 0) c << QStringLiteral("COD>=%1").arg(Desde);
    if (Hasta != 0) c << QStringLiteral("COD<=%1").arg(Hasta);
    auto ds = AbrirConsultaFichero(45, QStringLiteral("COD"), QStringLiteral("COD"), c.join(QChar(0xFF)));
    for (; ds && !ds->Eof(); ds->Next()) r.push_back({ds->Entero("COD")});
    CerrarConsulta(ds);
    return r;
}

}  // namespace vkt
