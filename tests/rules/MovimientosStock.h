/*
 * Writes stock movements straight into the company's tables as bare rows, with no business rule in
 * between. A test describes each movement as a Mov, and Poner picks the table and columns by its
 * kind. The tables must exist first, so Preparar has to run with the file numbers before any
 * helper here.
 */
#pragma once
// Movement lines of the stock files written for the stock tests: one helper
// per kind of line, each line with its own key.
#include <QString>
#include <QVariantList>

#include "EmpresaReglas.h"

namespace vkt::test {

// Data files the stock, batch and price routines read.
#define VKT_FICHEROS_STOCK 9, 45, 47, 48, 25, 26, 56, 58, 18, 408, 70, 34, 102, 112, 113, 114, 27, 16

// Filled by position, so an inventory that sets its number must also give almd: {Inv, 10, 1,
// 20240101, 5, 0, 3, 2} is entry 2 of inventory 3.
struct Mov {
    enum Tipo { Inv, Compra, Entrada, Salida, Venta, Tique, Parte, Traspaso } tipo;
    int art, alm, fec;
    double can;
    int almd = 0;           // transfers: destination
    int inv = 0, num = 1;   // inventories: number and entry number
};

class EmpresaStock : public EmpresaReglas {
protected:
    void Almacenes(std::initializer_list<int> codigos) {
        for (int c : codigos) Insertar("INSERT INTO " + Tabla(45) + " (COD) VALUES (?)", {c});
    }
    void Poner(const Mov& m) {
        const int k = ++lin_;
        switch (m.tipo) {
        case Mov::Inv:
            Insertar("INSERT INTO " + Tabla(48) + " (COD, NUM, LIN, ART, ALM, FEC, UNI) VALUES (?,?,?,?,?,?,?)",
                     {m.inv, m.num, k, m.art, m.alm, m.fec, m.can});
            break;
        case Mov::Compra:
            Insertar("INSERT INTO " + Tabla(26) + " (ANO, SER, COD, LIN, ART, FEC, ALM, CAN) VALUES (2024,'A',1,?,?,?,?,?)",
                     {k, m.art, m.fec, m.alm, m.can});
            break;
        case Mov::Entrada:
        case Mov::Salida:
            // Both kinds share one column layout, and the units are stored as given: an exit of 5
            // is written as 5, not -5.
            Insertar("INSERT INTO " + Tabla(m.tipo == Mov::Entrada ? 56 : 58) +
                         " (COD, LIN, ART, FEC, UNI, ALM) VALUES (1,?,?,?,?,?)",
                     {k, m.art, m.fec, m.can, m.alm});
            break;
        case Mov::Venta:
            Insertar("INSERT INTO " + Tabla(18) + " (ANO, SER, COD, LIN, ART, FEC, CAN, ALM) VALUES (2024,'A',1,?,?,?,?,?)",
                     {k, m.art, m.fec, m.can, m.alm});
            break;
        case Mov::Tique:
            Insertar("INSERT INTO " + Tabla(408) +
                         " (TIE, ANO, SER, COD, LIN, ART, FEC, CAN, ALM) VALUES (1,2024,'T',1,?,?,?,?,?)",
                     {k, m.art, m.fec, m.can, m.alm});
            break;
        case Mov::Parte:
            Insertar("INSERT INTO " + Tabla(70) + " (FEC, OBR, LIN, ART, UNI, ALM) VALUES (?,1,?,?,?,?)",
                     {m.fec, k, m.art, m.can, m.alm});
            break;
        case Mov::Traspaso:
            // A transfer is a single row naming both warehouses, alm as origin and almd as
            // destination.
            Insertar("INSERT INTO " + Tabla(34) + " (COD, LIN, ART, FEC, UNI, ALMO, ALMD) VALUES (1,?,?,?,?,?,?)",
                     {k, m.art, m.fec, m.can, m.alm, m.almd});
            break;
        }
    }
    void Poner(std::initializer_list<Mov> movs) {
        for (const Mov& m : movs) Poner(m);
    }
    void Componente(int kit, int componente, double can) {
        Insertar("INSERT INTO " + Tabla(102) + " (ART, AKIT, CAN) VALUES (?,?,?)", {kit, componente, can});
    }
    void Articulo(int cod, const QString& nom) {
        Insertar("INSERT INTO " + Tabla(9) + " (COD, NOM) VALUES (?,?)", {cod, nom});
    }
    // Deletes all rows but leaves lin_ running, so later lines continue the numbering.
    void Vaciar(std::initializer_list<int> ficheros) {
        for (int n : ficheros) empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(n));
    }
    int lin_ = 0;
};

}  // namespace vkt::test
