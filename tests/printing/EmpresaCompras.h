/*
 * Adds supplier data to the customer-order company, so one test database holds both kinds of
 * document. SetUp runs the parent's setup, creates the extra tables and inserts the supplier that
 * the headers refer to. Header totals come from the VAT groups given, not from the lines, so a
 * test that needs the two to agree must choose matching values.
 */
#pragma once
// A company with purchase orders besides its customer orders: the supplier,
// purchase-order header and line tables, supplier 8 and purchase orders by
// value.
#include "EmpresaPedidos.h"

namespace vkt::test {

class EmpresaCompras : public EmpresaPedidos {
protected:
    void SetUp() override {
        EmpresaPedidos::SetUp();
        // A skip in the parent's SetUp ends just that function, so it must be tested again before
        // the connection is used.
        if (IsSkipped()) return;
        for (int n : {11, 23, 24})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        EmpresaReglas::Fila(11, {{"COD", 8},
                                 {"NOM", "Suministros Norte SL"},
                                 {"DIR", "Poligono 3"},
                                 {"POS", 8001},
                                 {"POB", "Barcelona"},
                                 {"PRO", "Barcelona"},
                                 {"NIF", "B11111111"},
                                 {"TEL", "930000000"},
                                 {"PAG", 1}});
    }
    // Purchase order (2024, codigo) of supplier 8 dated fecha, its VAT groups
    // as (base, rate).
    void Compra(int codigo, const std::vector<std::pair<double, double>>& grupos = {{100, 21}},
                int fecha = 20240310) {
        std::vector<std::pair<const char*, QVariant>> c{{"ANO", 2024}, {"COD", codigo}, {"FEC", fecha},
                                                       {"PRO", 8},     {"SOFERT", "OF-12"}};
        static const char* const campos[4][3] = {
            {"BIVA1", "PIVA1", "CIVA1"}, {"BIVA2", "PIVA2", "CIVA2"}, {"BIVA3", "PIVA3", "CIVA3"}, {"BIVA4", "PIVA4", "CIVA4"}};
        double base = 0, total = 0;
        // At most four groups fit the column table. Groups (100, 21) and (50, 10) give a base of
        // 150, VAT of 21 and 5, and a TOT of 176.
        for (size_t i = 0; i < grupos.size(); ++i) {
            const auto [b, iva] = grupos[i];
            c.push_back({campos[i][0], b});
            c.push_back({campos[i][1], iva});
            c.push_back({campos[i][2], b * iva / 100});
            base += b;
            total += b + b * iva / 100;
        }
        c.push_back({"IMPBRU", base});
        c.push_back({"IMPNET", base});
        c.push_back({"TOT", total});
        EmpresaReglas::Fila(23, c);
    }
    void LineaCompra(int codigo, int lin, const QString& des, double can = 1, double pre = 10, double dto = 0) {
        // The values must follow the column order. Two units at 10 with a 25 % discount give a TOT
        // of 15.
        EmpresaImpresion::Fila(24, "ANO, COD, LIN, ART, DES, DESEXT, IVA, CAN, PREBRU, DTO1, TOT",
                               {2024, codigo, lin, 7, des.left(50), des, 1, can, pre, dto, can * pre * (1 - dto / 100)});
    }
    void LineasCompra(int codigo, int n) {
        for (int l = 1; l <= n; ++l) LineaCompra(codigo, l, QStringLiteral("Linea %1").arg(l));
    }
};

}  // namespace vkt::test
