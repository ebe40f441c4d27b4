#pragma once
// A company for the tests of the data access layer: an application object
// over desktop tables (SQLite, TipoBD 11), an embedded Firebird database or a
// database on the loopback Firebird server (TipoBD 12), in a temporary folder,
// with the tables the test creates. The web-upload queue is recorded.
#include <gtest/gtest.h>

#include <QStringList>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/Aplicacion.h"
#include "comun/Entorno.h"
#include "platform/db/Conexion.h"

namespace vkt::test {

enum class MotorPrueba { Escritorio, FirebirdEmbebido, FirebirdServidor };

std::string NombreMotorPrueba(const testing::TestParamInfo<MotorPrueba>& i);

using db::Columna;

class EmpresaPrueba {
public:
    // False (with the reason) when the kind cannot run here (no server started).
    bool Preparar(MotorPrueba motor, QString& motivo);

    void CrearTabla(int numero, const std::vector<db::DefColumna>& columnas);
    // A connection of another application of the family (number n), of the
    // same kind, with its own table prefix; its files are numbered n*1000+k.
    std::shared_ptr<db::TConexion> CrearOtraAplicacion(int n, const QString& prefijo);
    void CrearTablaOtra(int n, int tabla, const std::vector<db::DefColumna>& columnas);
    // Another program's connection to the database of Conexion (the company's
    // or another application's, of this kind), sharing nothing with it.
    std::shared_ptr<db::TConexion> OtroPrograma(const std::shared_ptr<db::TConexion>& Conexion) const;

    MotorPrueba Motor = MotorPrueba::Escritorio;
    CarpetaTemporal Carpeta;
    std::shared_ptr<db::TConexion> Conexion;  // the company database
    std::unique_ptr<TAplicacion> App;
    struct Subida {
        int Tipo;
        int Fichero;
        QStringList Claves;
    };
    std::vector<Subida> Subidas;

private:
    std::shared_ptr<db::TConexion> NuevaBase(const QString& nombre);
    std::array<std::shared_ptr<db::TConexion>, 100> otras_;
};

}  // namespace vkt::test
