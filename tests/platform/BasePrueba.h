#pragma once
// A new, empty database of each engine for the tests of the database layer
// (defined in conexion_test.cpp).
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>

#include "comun/Entorno.h"
#include "platform/db/Conexion.h"

namespace vkt::test {

enum class MotorPrueba { SQLite, FirebirdLocal, FirebirdServidor };

std::string NombreMotorPrueba(const ::testing::TestParamInfo<MotorPrueba>& info);

// Null when the engine is not available here (the loopback server not
// started). `ficheroServidor` receives the file the server created, for the
// caller to remove.
std::shared_ptr<db::TConexion> AbrirBasePrueba(MotorPrueba motor, const CarpetaTemporal& carpeta, QString* ficheroServidor);

}  // namespace vkt::test
