#pragma once
// The accounting application's database of a test company: its tables made
// from the data dictionary (files 8001 to 8447) on a second connection of the
// company's kind, with two periods, parameter records 1 and 18, three VAT
// accounts, and the reference names of file 907 from the shipped text file.
#include <QString>
#include <memory>

#include "comun/EmpresaPrueba.h"

namespace vkt::test {

struct ContabilidadPrueba {
    // Periods "2007" (2007) and "2008" (2008); 8 sub-account digits; VAT rows
    // for company 1: (TIP 3, 21 %, 4720000021 / 4770000021),
    // (TIP 1, 0 %, 4720000000 / 4770000000), (TIP 5, 5.2 %, 4720000052 /
    // 4770000052); withholding accounts 4730000001 (professionals issued),
    // 4751000001 (received), 4730000002 / 4751000002 (rents), 4730000005
    // (modules), 4730000006 / 4751000006 (business premises).
    explicit ContabilidadPrueba(EmpresaPrueba& Empresa, int Digitos = 8);

    // The same tables under their own numbers (6, 7, 20 ...) in the company
    // database, as the accounting application itself holds them, with the
    // same periods and VAT rows.
    void CrearTablasPropias();

    // Runs a statement with bound values on the accounting database.
    void Ejecutar(const QString& sql, const QVariantList& v = {});
    std::vector<QVariantList> Filas(const QString& sql, const QVariantList& v = {});
    // The rows of an accounting table (own number, "006"), every row's chosen
    // columns in the given order.
    std::vector<QVariantList> Tabla(int Numero, const QString& Columnas, const QString& Orden);

    EmpresaPrueba& empresa;
    std::shared_ptr<db::TConexion> Conexion;
};

}  // namespace vkt::test
