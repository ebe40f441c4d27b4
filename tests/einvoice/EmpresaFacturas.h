#pragma once
// A company for the invoice processes: the general-rules fixture with the
// tables of invoices, receipts, payment methods, customers and banks, and a
// short way to insert rows by field name.
#include <QStringList>
#include <QVariantList>
#include <utility>
#include <vector>

#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt::test {

using Campos = std::vector<std::pair<const char*, QVariant>>;

class EmpresaFacturas : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        VKT_PREPARAR(6, 7, 10, 17, 19, 20, 28, 38, 103);
        empresa.App->Moneda = MoEuros;
    }
    void TearDown() override {
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    void Fila(int fichero, const Campos& campos) {
        QStringList nombres, marcas;
        QVariantList v;
        for (const auto& [n, valor] : campos) {
            nombres << QString::fromLatin1(n);
            marcas << QStringLiteral("?");
            v << valor;
        }
        Insertar("INSERT INTO " + Tabla(fichero) + " (" + nombres.join(", ") + ") VALUES (" + marcas.join(", ") + ")",
                 v);
    }
    std::vector<QVariantList> Filas(const QString& sql, const QVariantList& v = {}) {
        return empresa.Conexion->LeerFilas(sql, v);
    }
    QVariant Valor(const QString& sql, const QVariantList& v = {}) {
        const auto f = Filas(sql, v);
        return f.empty() ? QVariant() : f[0].value(0);
    }
};

}  // namespace vkt::test
