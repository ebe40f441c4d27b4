#pragma once
// A company with its accounting database on each storage kind, for the tests
// of the accounting link.
#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

#include "comun/ContabilidadPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "platform/db/Conexion.h"

// Texts in the failure reports.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vkt::test {

class ConContabilidad : public testing::TestWithParam<MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        con = std::make_unique<ContabilidadPrueba>(empresa);
    }
    // (line, account, debit, credit) of an entry's lines in line order.
    using Apunte = std::tuple<int, QString, double, double>;
    std::vector<Apunte> Lineas(const QString& periodo, const QString& serie, int documento) {
        std::vector<Apunte> r;
        for (const auto& f : con->Filas("SELECT LIN, CTA, DEB, HAB FROM CON007 WHERE EJE = ? AND SER = ? AND COD = ? "
                                        "ORDER BY LIN",
                                        {periodo, serie, documento}))
            r.emplace_back(f[0].toInt(), f[1].toString().trimmed(), f[2].toDouble(), f[3].toDouble());
        return r;
    }
    int Cuantas(const QString& tabla) {
        return con->Filas("SELECT COUNT(*) FROM " + tabla).front()[0].toInt();
    }
    // User 7 signed in with the common database's rights file, which takes
    // the save right on Fichero away (and, with SinBorrar, the delete right);
    // the rights connection.
    std::shared_ptr<db::TConexion> SinDerecho(int Fichero, bool SinBorrar = false) {
        using T = db::TipoDato;
        if (!comun_) {
            comun_ = empresa.CrearOtraAplicacion(45, "COM");
            empresa.CrearTablaOtra(45, 13, {Columna("USU", T::Entero, 0, 1), Columna("PRO", T::Texto, 6, 2),
                                            Columna("FIC", T::Entero, 0, 3), Columna("GRA", T::Texto, 1),
                                            Columna("BOR", T::Texto, 1)});
        }
        empresa.App->HayVKTComun = true;
        empresa.App->NumeroUsuario = 7;
        comun_->Ejecutar("DELETE FROM COM013");
        comun_->Ejecutar("INSERT INTO COM013 (USU, PRO, FIC, GRA, BOR) VALUES (7, ?, ?, ?, ?)",
                         {empresa.App->Aplicacion, Fichero, SinBorrar ? "" : "*", SinBorrar ? "*" : ""});
        return comun_;
    }
    static QString AvisoSinGrabar() {
        return "No tiene permiso para grabar en este fichero|Consulte con el administrador del sistema";
    }
    EmpresaPrueba empresa;
    std::unique_ptr<ContabilidadPrueba> con;
    std::shared_ptr<db::TConexion> comun_;
};

#define VKT_MOTORES_CONTABILIDAD(Suite)                                                                        \
    INSTANTIATE_TEST_SUITE_P(Motores, Suite,                                                                   \
                             testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido,           \
                                             MotorPrueba::FirebirdServidor),                                   \
                             NombreMotorPrueba)

}  // namespace vkt::test
