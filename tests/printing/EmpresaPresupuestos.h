/*
 * Adds quotation tables to the order company, writes quotations by value and helps compare which
 * printed rows carried text. Headers and lines share the year 2015 and customer 42, so a line
 * belongs to the header with the same code. FilasConTexto is read after the output has run, and
 * Tramo builds the row numbers to expect.
 */
#pragma once
// The order company with the quotation tables, for the quotation print
// tests.
#include <list>

#include "EmpresaPedidos.h"
#include "printing/PresupuestoDatos.h"

namespace vkt::test {

// The order company with the quotation tables: a quotation header by value
// (year 2015, customer 42, its VAT groups as (base, rate, surcharge rate))
// and its lines.
class EmpresaPresupuestos : public EmpresaPedidos {
protected:
    void SetUp() override {
        EmpresaPedidos::SetUp();
        if (IsSkipped()) return;
        for (int n : {40, 41})
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(), empresa.App->NombreTabla(n),
                                                          CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        DatosPresupuesto() = TDatosImpresionPresupuesto{};
    }
    void Presupuesto(int codigo, const std::vector<std::tuple<double, double, double>>& grupos = {{100, 21, 0}},
                     const std::vector<std::pair<const char*, QVariant>>& otros = {}) {
        std::vector<std::pair<const char*, QVariant>> c{
            {"ANO", 2015}, {"COD", codigo},  {"FEC", 20150310}, {"CLI", 42},         {"NOM", "Construcciones Lopez SA"},
            {"DIR", "Avenida Sol 5"}, {"POS", 45001}, {"POB", "Toledo"}, {"PRO", "Toledo"}, {"NIF", "A87654321"},
            {"PAG", 1}};
        double base = 0, total = 0;
        for (size_t i = 0; i < grupos.size(); ++i) {
            const auto [b, iva, rec] = grupos[i];
            // Groups are numbered from 1 in the column names, so the second one fills BIVA2 to
            // CREC2.
            const QByteArray g = QByteArray::number(int(i) + 1);
            for (const auto& [campo, valor] : {std::pair{"BIVA", b}, {"PIVA", iva}, {"CIVA", b * iva / 100},
                                               {"PREC", rec}, {"CREC", b * rec / 100}})
                nombres_.push_back(QByteArray(campo) + g), c.push_back({nombres_.back().constData(), valor});
            base += b;
            total += b + b * iva / 100 + b * rec / 100;
        }
        c.push_back({"IMPBRU", base});
        c.push_back({"IMPNET", base});
        c.push_back({"TOT", total});
        // Comes after the totals so that they can be replaced too; a repeated name changes the
        // existing entry.
        for (const auto& o : otros) {
            bool cambiado = false;
            for (auto& x : c)
                if (QString::fromLatin1(x.first) == QString::fromLatin1(o.first)) x.second = o.second, cambiado = true;
            if (!cambiado) c.push_back(o);
        }
        EmpresaReglas::Fila(40, c);
    }
    void LineaP(int codigo, int lin, const QString& des, double can = 1, double pre = 10, double dto = 0) {
        // IMPBRU is before the discount and TOT after it: 3 units at 10 with 10 % off give 30 and
        // 27.
        EmpresaImpresion::Fila(41, "ANO, COD, LIN, ART, DES, DESEXT, IVA, CAN, PREBRU, PORDTO, TOT, IMPBRU, CODBAR, CLI",
                               {2015, codigo, lin, 7, des.left(50), des, 1, can, pre, dto, can * pre * (1 - dto / 100),
                                can * pre, "8412345678905", 42});
    }
    void LineasP(int codigo, int n) {
        for (int l = 1; l <= n; ++l) LineaP(codigo, l, QStringLiteral("Linea %1").arg(l));
    }
    // Rows with more than their LIN.
    std::vector<int> FilasConTexto() const {
        std::vector<int> r;
        // The engine leaves empty fields out of its copies, so a size above 1 means a field
        // besides LIN has a value. Row numbers start at 1.
        for (size_t i = 0; i < motor->Filas.size(); ++i)
            if (motor->Filas[i].size() > 1) r.push_back(int(i) + 1);
        return r;
    }
    // Appending to v lets ranges be joined: Tramo(5, 6, Tramo(1, 2)) gives 1, 2, 5, 6. A start
    // above the end adds nothing.
    static std::vector<int> Tramo(int desde, int hasta, std::vector<int> v = {}) {
        for (int i = desde; i <= hasta; ++i) v.push_back(i);
        return v;
    }

private:
    // Owns the column names built in Presupuesto, whose field list holds bare pointers to them. A
    // list keeps its elements in place as it grows, so pointers taken earlier stay valid.
    std::list<QByteArray> nombres_;
};

}  // namespace vkt::test
