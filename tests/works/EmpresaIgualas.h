#pragma once
// The company of the contract tests: the files of the contracts, the
// customers and the sales delivery notes, in euros, with the session
// parameters cleared and the listing outputs recorded, and readers of single
// fields.
#include <gtest/gtest.h>

#include "data/TablasFichero.h"
#include "reporting/MarcoListadoPrueba.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

class EmpresaIgualas : public MarcoListadoPrueba {
protected:
    void SetUp() override {
        if (!PrepararListado({1, 2, 3, 4, 6, 9, 10, 15, 17, 18, 21, 115, 116, 117})) GTEST_SKIP() << motivo_;
    }
    QVariant Valor(const QString& sql, const QVariantList& v = {}) {
        const auto f = Filas(sql, v);
        return f.empty() ? QVariant() : f[0].value(0);
    }
    // One field of the row of a data file with the leading key values given.
    QVariant Campo(int fichero, const char* campo, const QVariantList& v) {
        static const QHash<int, QStringList> claves{{10, {"COD"}},
                                                    {115, {"COD"}},
                                                    {116, {"COD", "LIN"}},
                                                    {117, {"CLI", "LIN", "ANOMES"}}};
        const QStringList k = claves.value(fichero, {"ANO", "SER", "COD", "LIN"}).mid(0, v.size());
        QStringList c;
        for (const QString& n : k) c << n + " = ?";
        return Valor("SELECT " + QString::fromLatin1(campo) + " FROM " + Tabla(fichero) + " WHERE " + c.join(" AND "),
                     v);
    }
    double Real(int fichero, const char* campo, const QVariantList& v) { return RealDe(Campo(fichero, campo, v)); }
    QString Texto(int fichero, const char* campo, const QVariantList& v) { return TextoDe(Campo(fichero, campo, v)); }
    // The VAT types 1..5 at 21, 10, 4, 0 and 7 %, type 1 with a 5.2 surcharge.
    void TiposIVA() {
        const double tasas[5] = {21, 10, 4, 0, 7};
        for (int t = 1; t <= 5; ++t)
            Fila(4, {{"COD", t}, {"NOM", "T" + QString::number(t)}, {"FINI1", 20000101}, {"IVA1", tasas[t - 1]},
                     {"REC1", t == 1 ? 5.2 : 0.0}});
    }
};

}  // namespace vkt::test
