#pragma once
// A company for the invoice processes that turn delivery notes into invoices
// and take invoices apart again: the tables of the sales and purchase
// documents, their receipts, series, families and analytic rows, in euros,
// with the session parameters cleared; rows written by field name.
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

#include "data/TablasFichero.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

using Campos = std::vector<std::pair<const char*, QVariant>>;

class EmpresaProcesos : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(4, 6, 7, 9, 10, 12, 15, 17, 18, 19, 20, 25, 28, 37, 38, 44, 103, 110);
        empresa.App->Moneda = MoEuros;
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    QVariant Valor(const QString& sql, const QVariantList& v = {}) {
        const auto f = Filas(sql, v);
        return f.empty() ? QVariant() : f[0].value(0);
    }
    // One field of the row of a data file with the key given (ANO, SER, COD...).
    QVariant Campo(int fichero, const char* campo, const QStringList& claves, const QVariantList& v) {
        QStringList c;
        for (const QString& k : claves) c << k + " = ?";
        return Valor("SELECT " + QString::fromLatin1(campo) + " FROM " + Tabla(fichero) + " WHERE " +
                         c.join(" AND "),
                     v);
    }
    double Real(int fichero, const char* campo, const QVariantList& clave) {
        return RealDe(Campo(fichero, campo, Claves(fichero, clave.size()), clave));
    }
    QString Texto(int fichero, const char* campo, const QVariantList& clave) {
        return TextoDe(Campo(fichero, campo, Claves(fichero, clave.size()), clave));
    }
    static QStringList Claves(int fichero, int n) {
        const bool recibos = fichero == 28 || fichero == 38 || fichero == 44 || fichero == 103;
        QStringList k = recibos ? QStringList{"ANO", "SER", "FAC", "COD"} : QStringList{"ANO", "SER", "COD", "LIN"};
        return k.mid(0, n);
    }
};

}  // namespace vkt::test
