/*
 * Lays down a small company straight in the database, so that a test can state a stock history as
 * a list of values and run the calculation over it. PrepararInventario has to succeed first, since
 * the other helpers insert into the files it prepares. Each MovLote then becomes one line in the
 * file of its kind, or two for an inventory, numbered by a counter that all kinds share.
 * TablaLotes supplies the separate table that receives the result per lot.
 */
#pragma once
// The company of the stock tests: the stock files of the rules tests plus
// the inventory headers, and lot lines of every lot source.
#include <QString>
#include <QVariantList>

#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "rules/MovimientosStock.h"

namespace vkt::test {

#define VKT_FICHEROS_INVENTARIO VKT_FICHEROS_STOCK, 8, 12, 13

struct MovLote {
    // The random comparison test casts the numbers 0 to 6 to this type, so adding or removing a
    // kind means changing its bound too.
    enum Tipo { Inv, Compra, Entrada, Salida, Venta, Tique, TraspasoOrigen } tipo;
    int art, alm;
    QString lote;
    int fec;
    double can;
    int fcad = 0;
    int almd = 0;  // transfers
    int inv = 0;   // inventories: number (one line in data file 48 too)
    int cod = 1;   // exits: number
};

class EmpresaInventario : public EmpresaStock {
protected:
    // Prices in euros, as every company of the program keeps them.
    bool PrepararInventario() {
        // The currency is set only once the preparation has worked; on false the caller skips the
        // test.
        if (!Preparar({VKT_FICHEROS_INVENTARIO})) return false;
        empresa.App->Moneda = MoEuros;
        return true;
    }
    void PonerLote(const MovLote& m) {
        // The counter is not restarted between calls, so the line number alone keeps apart lines
        // that share the fixed year, series and number.
        const int k = ++lin_;
        switch (m.tipo) {
        case MovLote::Inv:
            Insertar("INSERT INTO " + Tabla(114) +
                         " (COD, NUM, LIN, LOTE, ART, ALM, FEC, CAN, FCAD, FENT) VALUES (?,1,?,?,?,?,?,?,?,0)",
                     {m.inv, k, m.lote, m.art, m.alm, m.fec, m.can, m.fcad});
            // The same line without its lot and expiry, so that the plain inventory file holds
            // this count as well.
            Insertar("INSERT INTO " + Tabla(48) + " (COD, NUM, LIN, ART, ALM, FEC, UNI) VALUES (?,1,?,?,?,?,?)",
                     {m.inv, k, m.art, m.alm, m.fec, m.can});
            break;
        case MovLote::Compra:
        case MovLote::Venta:
            Insertar("INSERT INTO " + Tabla(m.tipo == MovLote::Compra ? 112 : 113) +
                         " (ANO, SER, COD, LIN, LOTE, ART, ALM, FEC, CAN, FCAD) VALUES (2024,'A',1,?,?,?,?,?,?,?)",
                     {k, m.lote, m.art, m.alm, m.fec, m.can, m.fcad});
            break;
        case MovLote::Entrada:
        case MovLote::Salida:
            Insertar("INSERT INTO " + Tabla(m.tipo == MovLote::Entrada ? 56 : 58) +
                         " (COD, LIN, ART, FEC, UNI, ALM, LOTE, FCAD) VALUES (?,?,?,?,?,?,?,?)",
                     {m.cod, k, m.art, m.fec, m.can, m.alm, m.lote, m.fcad});
            break;
        case MovLote::Tique:
            Insertar("INSERT INTO " + Tabla(408) +
                         " (TIE, ANO, SER, COD, LIN, ART, FEC, CAN, ALM, LOTE, FCAD) VALUES (1,2024,'T',1,?,?,?,?,?,?,?)",
                     {k, m.art, m.fec, m.can, m.alm, m.lote, m.fcad});
            break;
        case MovLote::TraspasoOrigen:
            Insertar("INSERT INTO " + Tabla(34) +
                         " (COD, LIN, ART, FEC, UNI, ALMO, ALMD, LOTE, FCAD, FENT) VALUES (1,?,?,?,?,?,?,?,?,0)",
                     {k, m.art, m.fec, m.can, m.alm, m.almd, m.lote, m.fcad});
            break;
        }
    }
    void PonerLotes(std::initializer_list<MovLote> movs) {
        for (const MovLote& m : movs) PonerLote(m);
    }
    void ArticuloCompleto(int cod, bool lotes, int fam = 0, bool kit = false, bool cosman = false, double cos = 0,
                          double pmed = 0) {
        Insertar("INSERT INTO " + Tabla(9) + " (COD, NOM, SILOTE, FAM, KIT, COSMAN, COS, PMED) VALUES (?,?,?,?,?,?,?,?)",
                 {cod, QString("Artículo %1").arg(cod), lotes ? "*" : "", fam, kit ? "*" : "", cosman ? "*" : "", cos,
                  pmed});
    }
    static std::unique_ptr<db::TTablaMemoria> TablaLotes() {
        // Handed over created and open, ready to be passed to CalcularLotes.
        auto t = CrearTablaMemoria("", "I_ALM*,S20_LOTE*,I_FCAD,R_EXI,I_FENT");
        t->CrearTabla();
        t->Open();
        return t;
    }
};

}  // namespace vkt::test
