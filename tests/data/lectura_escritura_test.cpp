// Reading by key, the record last read, key search on a bar's table, and
// insert, update and delete by key, on desktop tables and on Firebird.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "comun/EmpresaPrueba.h"
#include "data/BusquedaClave.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/SiguienteCodigo.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"

using namespace vkt;
using test::Columna;
using T = db::TipoDato;

namespace {

const QString S = QString(QChar(0x00FF));

class LecturaEscritura : public testing::TestWithParam<test::MotorPrueba> {
protected:
    void SetUp() override {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) GTEST_SKIP() << motivo.toStdString();
        // Articles (one integer key), series (one text key), invoices (three keys).
        empresa.CrearTabla(9, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40),
                               Columna("PRE", T::Real), Columna("OBS", T::Memo)});
        empresa.CrearTabla(15, {Columna("SER", T::Texto, 10, 1), Columna("DES", T::Texto, 30)});
        empresa.CrearTabla(19, {Columna("ANO", T::Entero, 0, 1), Columna("SER", T::Texto, 2, 2),
                                Columna("COD", T::Entero, 0, 3), Columna("TOT", T::Real)});
        auto& c = *empresa.Conexion;
        c.Ejecutar("INSERT INTO EMP009 (COD, NOM, PRE) VALUES (?, ?, ?)", {1, "Tornillo  ", 0.1 + 0.2});
        c.Ejecutar("INSERT INTO EMP009 (COD, NOM, PRE) VALUES (?, ?, ?)", {2, "Tuerca", 1234.56});
        c.Ejecutar("INSERT INTO EMP015 (SER, DES) VALUES (?, ?)", {"AB", "mayúsculas"});
        c.Ejecutar("INSERT INTO EMP015 (SER, DES) VALUES (?, ?)", {"O'B", "apóstrofo"});
        c.Ejecutar("INSERT INTO EMP019 (ANO, SER, COD, TOT) VALUES (?, ?, ?, ?)", {2024, "A", 7, 100.5});
    }

    QVariant Campo(int fichero, const QString& campo) {
        QVariant v;
        LeerCampoFichero(fichero, campo, v);
        return v;
    }
    bool EsServidor() const { return GetParam() != test::MotorPrueba::Escritorio; }

    test::EmpresaPrueba empresa;
};

TEST_P(LecturaEscritura, LeerPorClaveDejaElRegistroLeidoDeCadaFichero) {
    ASSERT_TRUE(LeerRegistro1(9, 1));  // opened by its first read
    EXPECT_EQ(Campo(9, "NOM"), EsServidor() ? "Tornillo" : "Tornillo  ");  // trimmed on the server kinds only
    EXPECT_EQ(Campo(9, "PRE").toDouble(), 0.3);
    ASSERT_TRUE(LeerRegistro3(19, 2024, "A", "7"));
    EXPECT_EQ(Campo(19, "TOT").toDouble(), 100.5);
    EXPECT_EQ(Campo(9, "COD").toInt(), 1);  // each file keeps its own record

    ASSERT_TRUE(LeerRegistro1(9, 2));
    EXPECT_EQ(Campo(9, "NOM"), "Tuerca");
    EXPECT_FALSE(LeerRegistro1(9, 5));
    if (EsServidor())
        EXPECT_EQ(Campo(9, "NOM"), "");  // the read query of the slot is empty
    else
        EXPECT_EQ(Campo(9, "NOM"), "Tuerca");  // the table stays on the previous record

    // Text keys: exact, case-sensitive, whole; an apostrophe is a character like any other.
    struct Caso {
        QString clave;
        bool existe;
    };
    for (const Caso& c : {Caso{"AB", true}, Caso{"ab", false}, Caso{"A", false}, Caso{"O'B", true}})
        EXPECT_EQ(LeerRegistro1(15, c.clave), c.existe) << c.clave.toStdString();
    EXPECT_THROW(LeerRegistro1(9, "no es un número"), db::ErrorBD);
}

TEST_P(LecturaEscritura, UnFicheroDeOtraAplicacionSeLeeEnSuConexion) {
    empresa.CrearTabla(12, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
    empresa.Conexion->Ejecutar("INSERT INTO EMP012 (COD, NOM) VALUES (?, ?)", {1, "de la empresa"});
    empresa.CrearOtraAplicacion(8, "CON");
    empresa.CrearTablaOtra(8, 12, {Columna("COD", T::Entero, 0, 1), Columna("NOM", T::Texto, 40)});
    ASSERT_TRUE(InsertarRegistro(8012, "1" + S + "de contabilidad"));
    EXPECT_TRUE(empresa.Subidas.empty());  // files of other applications are not uploaded
    ASSERT_TRUE(LeerRegistro1(8012, 1));
    EXPECT_EQ(Campo(8012, "NOM"), "de contabilidad");
    ASSERT_TRUE(LeerRegistro1(12, 1));
    EXPECT_EQ(Campo(12, "NOM"), "de la empresa");
}

TEST_P(LecturaEscritura, InsertarGuardaLosValoresEnterosYSoloEncolaLoNuevo) {
    ASSERT_TRUE(InsertarRegistro(9, "3" + S + "O'Brien" + S + "1234.5678901234"));
    ASSERT_TRUE(InsertarRegistro(9, "4" + S + "Grande" + S + "12345678901"));
    ASSERT_TRUE(LeerRegistro1(9, 3));
    EXPECT_EQ(Campo(9, "NOM"), "O'Brien");
    QVariantList fila;
    ASSERT_TRUE(empresa.Conexion->LeerPrimeraFila("SELECT PRE FROM EMP009 WHERE COD = ?", {3}, fila));
    EXPECT_EQ(fila[0].toDouble(), 1234.5678901234);
    ASSERT_TRUE(empresa.Conexion->LeerPrimeraFila("SELECT PRE FROM EMP009 WHERE COD = ?", {4}, fila));
    EXPECT_EQ(fila[0].toDouble(), 12345678901.0);
    ASSERT_EQ(empresa.Subidas.size(), 2u);
    EXPECT_EQ(empresa.Subidas[0].Tipo, 1);
    EXPECT_EQ(empresa.Subidas[0].Fichero, 9);
    EXPECT_EQ(empresa.Subidas[0].Claves, (QStringList{"3", "O'Brien", "1234.5678901234", "", "", ""}));

    // An existing key answers true and writes nothing, and nothing is queued.
    EXPECT_TRUE(InsertarRegistro(9, "1" + S + "Otro nombre" + S + "9"));
    ASSERT_TRUE(LeerRegistro1(9, 1));
    EXPECT_EQ(Campo(9, "NOM").toString().trimmed(), "Tornillo");
    EXPECT_EQ(empresa.Subidas.size(), 2u);

    // A real that is not a number is refused before anything happens.
    EXPECT_THROW((void)InsertarRegistro(9, "5" + S + "x" + S + "abc"), db::ErrorBD);
    EXPECT_FALSE(LeerRegistro1(9, 5));
    EXPECT_EQ(empresa.Subidas.size(), 2u);
}

TEST_P(LecturaEscritura, BorrarPorClaveBorraYEncolaSoloLoQueExiste) {
    BorrarRegistro3(19, 2024, "A", 8);
    EXPECT_TRUE(empresa.Subidas.empty());
    BorrarRegistro3(19, 2024, "A", 7);
    EXPECT_FALSE(LeerRegistro3(19, 2024, "A", 7));
    ASSERT_EQ(empresa.Subidas.size(), 1u);
    EXPECT_EQ(empresa.Subidas[0].Tipo, 2);
    EXPECT_EQ(empresa.Subidas[0].Claves, (QStringList{"2024", "A", "7", "", "", ""}));
}

TEST_P(LecturaEscritura, ModificarCambiaLosCamposDelRegistroYNoEncola) {
    EXPECT_TRUE(ModificarRegistro(9, "1", "NOM,PRE", "D'Artagnan" + S + "12345.678901234"));
    ASSERT_TRUE(LeerRegistro1(9, 1));
    EXPECT_EQ(Campo(9, "NOM"), "D'Artagnan");
    QVariantList fila;
    ASSERT_TRUE(empresa.Conexion->LeerPrimeraFila("SELECT PRE FROM EMP009 WHERE COD = ?", {1}, fila));
    EXPECT_EQ(fila[0].toDouble(), 12345.678901234);

    EXPECT_TRUE(ModificarRegistro(9, "2", "NOM", "con" + S + "separador"));  // one field: the whole text
    ASSERT_TRUE(LeerRegistro1(9, 2));
    EXPECT_EQ(Campo(9, "NOM"), "con" + S + "separador");
    EXPECT_TRUE(ModificarRegistro(9, "2" + S, "NOM", "clave con separador final"));
    ASSERT_TRUE(LeerRegistro1(9, 2));
    EXPECT_EQ(Campo(9, "NOM"), "clave con separador final");

    EXPECT_TRUE(ModificarRegistro(9, "99", "NOM", "no existe"));
    EXPECT_FALSE(LeerRegistro1(9, 99));
    EXPECT_THROW((void)ModificarRegistro(9, "1", "NOM,XYZ", "a" + S + "b"), db::ErrorBD);
    EXPECT_TRUE(empresa.Subidas.empty());
}

// The checked forms know whether the write happened: values as lists (a
// text holding the separator stays whole), the engine's reason on a refusal
// (a duplicate key keeps the engine's text, so it reads as a conflict), and
// an update of a record that is not there is an error.
TEST_P(LecturaEscritura, LasFormasComprobadasDicenSiSeEscribio) {
    InsertarRegistroComprobado(9, {"5", "Café Ma" + S + "yor", "2.5"});
    ASSERT_TRUE(LeerRegistro1(9, 5));
    EXPECT_EQ(Campo(9, "NOM"), "Café Ma" + S + "yor");
    EXPECT_EQ(Campo(9, "PRE").toDouble(), 2.5);
    ASSERT_EQ(empresa.Subidas.size(), 1u);
    // An existing record is left as it is.
    InsertarRegistroComprobado(9, {"5", "Otro"});
    ASSERT_TRUE(LeerRegistro1(9, 5));
    EXPECT_EQ(Campo(9, "NOM"), "Café Ma" + S + "yor");

    ModificarRegistroComprobado(19, {"2024", "A", "7"}, "TOT", {"55.5"});
    ASSERT_TRUE(LeerRegistro3(19, 2024, "A", 7));
    EXPECT_EQ(Campo(19, "TOT").toDouble(), 55.5);
    ModificarRegistroComprobado(9, {"2"}, "NOM,PRE", {"a" + S + "b", "3"});
    ASSERT_TRUE(LeerRegistro1(9, 2));
    EXPECT_EQ(Campo(9, "NOM"), "a" + S + "b");
    EXPECT_THROW(ModificarRegistroComprobado(9, {"99"}, "NOM", {"no existe"}), db::ErrorBD);
    EXPECT_THROW(ModificarRegistroComprobado(9, {"2"}, "NOM,PRE", {"uno"}), db::ErrorBD);

    // The engine refuses a row: the Boolean form answers false, the checked
    // one raises the engine's own error.
    empresa.Conexion->Ejecutar("CREATE UNIQUE INDEX EMP009_NOM ON EMP009 (NOM)");
    InsertarRegistroComprobado(9, {"7", "Única"});
    EXPECT_FALSE(InsertarRegistro(9, "6" + S + "Única"));
    try {
        InsertarRegistroComprobado(9, {"6", "Única"});
        ADD_FAILURE() << "the refusal was not raised";
    } catch (const db::ErrorBD& e) {
        EXPECT_TRUE(db::EsConflictoConcurrencia(e)) << e.Mensaje().toStdString();
    }
    EXPECT_FALSE(LeerRegistro1(9, 6));
    EXPECT_EQ(empresa.Subidas.size(), 2u);
}

// A new record is new: a key already stored is the engine's conflict, never
// done, and the numbered form moves past every number taken meanwhile.
TEST_P(LecturaEscritura, UnRegistroNuevoNuncaCuentaElExistenteComoHecho) {
    try {
        InsertarRegistroNuevo(9, {"1", "Otro"});
        ADD_FAILURE() << "an existing key counted as done";
    } catch (const db::ErrorBD& e) {
        EXPECT_TRUE(db::EsConflictoConcurrencia(e)) << e.Mensaje().toStdString();
    }
    ASSERT_TRUE(LeerRegistro1(9, 1));
    EXPECT_EQ(Campo(9, "NOM").toString().trimmed(), "Tornillo");
    EXPECT_TRUE(empresa.Subidas.empty());
    InsertarRegistroNuevo(9, {"8", "Nuevo" + S + "ÿ", "1.5"});
    ASSERT_TRUE(LeerRegistro1(9, 8));
    EXPECT_EQ(Campo(9, "NOM"), "Nuevo" + S + "ÿ");
    EXPECT_EQ(empresa.Subidas.size(), 1u);

    // A stale next number (read before another workstation's commit) is
    // passed over; the values follow the number stored.
    int lecturas = 0;
    const auto viejo = [&] { return ++lecturas, 7; };
    EXPECT_EQ(InsertarRegistroNumerado(19, {"2024", "A"}, viejo, {"12.5"}), 8);
    EXPECT_EQ(lecturas, 2);
    ASSERT_TRUE(LeerRegistro3(19, 2024, "A", 7));
    EXPECT_EQ(Campo(19, "TOT").toDouble(), 100.5);
    ASSERT_TRUE(LeerRegistro3(19, 2024, "A", 8));
    EXPECT_EQ(Campo(19, "TOT").toDouble(), 12.5);
    // Any other refusal reaches the caller at once.
    EXPECT_THROW(InsertarRegistroNumerado(19, {"2024", "A"}, [] { return 20; }, {"no es un número"}), db::ErrorBD);
    EXPECT_FALSE(LeerRegistro3(19, 2024, "A", 20));

    // On the server, a number another workstation's save holds, not yet
    // committed, is passed over too; that save then commits its own row.
    if (GetParam() != test::MotorPrueba::FirebirdServidor) return;
    const auto s = test::ServidorFirebirdPruebas();
    auto otra = db::TConexion::Firebird(empresa.Conexion->Base(), s.Usuario, s.Clave);
    otra->Conectar();
    otra->IniciarTransaccion();
    otra->Ejecutar("INSERT INTO EMP019 (ANO, SER, COD, TOT) VALUES (?, ?, ?, ?)", {2024, "A", 9, 9.0});
    db::UnidadTrabajo unidad(*empresa.Conexion);
    EXPECT_EQ(InsertarRegistroNumerado(19, {"2024", "A"}, [] { return 9; }, {"10.5"}), 10);
    unidad.Confirmar();
    otra->Confirmar();
    const auto filas = empresa.Conexion->LeerFilas("SELECT COD, TOT FROM EMP019 WHERE COD >= 9 ORDER BY COD");
    ASSERT_EQ(filas.size(), 2u);
    EXPECT_EQ(filas[0].value(0).toInt(), 9);
    EXPECT_EQ(filas[0].value(1).toDouble(), 9.0);
    EXPECT_EQ(filas[1].value(0).toInt(), 10);
    EXPECT_EQ(filas[1].value(1).toDouble(), 10.5);
}

// A new number beside another workstation's save not yet committed. On
// Firebird that save holds 60 numbers from the next one on: the insert takes
// the first free number past them, at once, and only its own row is queued
// (the numbers tried leave nothing). On desktop tables that save holds the
// file's write lock for 300 ms: the insert waits for it and takes the next
// number, none passed. A uniqueness rule of another field refuses at every
// number: its error reaches the caller and nothing is stored.
TEST_P(LecturaEscritura, UnNumeroNuevoPasaLosRetenidosYEsperaAlOtroPuesto) {
    const auto siguiente = [] {
        QVariant v;
        SiguienteCodigoLista(19, {"2024", "A"}, v);
        return v.toInt();
    };
    std::shared_ptr<db::TConexion> otra;
    if (GetParam() == test::MotorPrueba::Escritorio) {
        otra = db::TConexion::SQLite(empresa.Carpeta.Fichero("EMP") + "/" + db::TConexion::FicheroEscritorio);
    } else if (GetParam() == test::MotorPrueba::FirebirdEmbebido) {
        otra = db::TConexion::Firebird(empresa.Conexion->Base(), "SYSDBA", "masterkey");
    } else {
        const auto s = test::ServidorFirebirdPruebas();
        otra = db::TConexion::Firebird(empresa.Conexion->Base(), s.Usuario, s.Clave);
    }
    const QString alta = "INSERT INTO EMP019 (ANO, SER, COD, TOT) VALUES (?, ?, ?, ?)";
    std::promise<void> dentro;
    std::thread puesto([&] {
        otra->IniciarTransaccion();
        const int retenidos = GetParam() == test::MotorPrueba::Escritorio ? 1 : 60;
        for (int n = 0; n < retenidos; ++n) otra->Ejecutar(alta, {2024, "A", 8 + n, 1000.0 + n});
        dentro.set_value();
        if (GetParam() == test::MotorPrueba::Escritorio) {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            otra->Deshacer();
        }
    });
    dentro.get_future().wait();
    empresa.Subidas.clear();
    int numero = 0;
    {
        db::UnidadTrabajo unidad(*empresa.Conexion);
        numero = InsertarRegistroNumerado(19, {"2024", "A"}, siguiente, {"12.5"});
        unidad.Confirmar();
    }
    puesto.join();
    if (GetParam() != test::MotorPrueba::Escritorio) otra->Confirmar();
    EXPECT_EQ(numero, GetParam() == test::MotorPrueba::Escritorio ? 8 : 68);
    ASSERT_EQ(empresa.Subidas.size(), 1u);
    EXPECT_EQ(empresa.Subidas[0].Claves.value(2), QString::number(numero));
    const auto filas = empresa.Conexion->LeerFilas("SELECT COD, TOT FROM EMP019 WHERE COD >= 8 ORDER BY COD");
    ASSERT_EQ(filas.size(), GetParam() == test::MotorPrueba::Escritorio ? 1u : 61u);
    for (size_t i = 0; i + 1 < filas.size(); ++i) EXPECT_EQ(filas[i].value(1).toDouble(), 1000.0 + double(i)) << i;
    EXPECT_EQ(filas.back().value(0).toInt(), numero);
    EXPECT_EQ(filas.back().value(1).toDouble(), 12.5);

    empresa.Conexion->Ejecutar("CREATE UNIQUE INDEX EMP019_TOT ON EMP019 (TOT)");
    try {
        db::UnidadTrabajo unidad(*empresa.Conexion);
        InsertarRegistroNumerado(19, {"2024", "A"}, siguiente, {"12.5"});
        ADD_FAILURE() << "a value refused by another uniqueness rule was stored";
    } catch (const db::ErrorBD& e) {
        EXPECT_TRUE(db::EsClaveOcupada(e)) << e.Mensaje().toStdString();
    }
    EXPECT_EQ(empresa.Conexion->LeerFilas("SELECT COUNT(*) FROM EMP019 WHERE TOT = 12.5")[0][0].toInt(), 1);
}

TEST_P(LecturaEscritura, ElMemoSeGuardaEnteroYSeLeeComoTextoPlano) {
    const QString memo = "Línea con 'apóstrofos'\r\nsegunda línea\n\ntercera";
    ModificarCampoMemo(9, "1", "OBS", memo);
    ASSERT_TRUE(LeerRegistro1(9, 1));
    QString texto = "previo";
    LeerCampoMemo(9, "OBS", texto);
    EXPECT_EQ(texto, memo);

    ModificarCampoMemo(9, "2", "OBS", "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Se\\'f1or\\par fin}");
    ASSERT_TRUE(LeerRegistro1(9, 2));
    LeerCampoMemo(9, "OBS", texto);
    EXPECT_EQ(texto, QString::fromUtf8("Señor\nfin"));
    // A field reader leaves a memo to the memo readers.
    QVariant v = "sin tocar";
    LeerCampoFichero(9, "OBS", v);
    EXPECT_EQ(v, "sin tocar");
}

TEST_P(LecturaEscritura, LaBusquedaDeLaBarraUsaSuPropiaTabla) {
    ASSERT_TRUE(LeerRegistro1(9, 1));
    db::TTablaBD barra(empresa.Conexion, "EMP009");
    barra.Open();
    if (EsServidor()) {
        EXPECT_TRUE(BuscarClaveTablaIB1(barra, 9, 2));
        EXPECT_EQ(Campo(9, "NOM"), "Tuerca");  // the slot's record is now the bar's
        EXPECT_FALSE(BuscarClaveTablaIB1(barra, 9, 9));
        EXPECT_EQ(Campo(9, "NOM"), "");  // a miss leaves the slot's read query empty
    } else {
        EXPECT_TRUE(BuscarClaveTablaBDE1(barra, 9, 2));
        EXPECT_EQ(barra.Entero("COD"), 2);
        EXPECT_EQ(Campo(9, "COD").toInt(), 1);  // the slot's table did not move
        EXPECT_FALSE(BuscarClaveTablaBDE1(barra, 9, 9));
        EXPECT_EQ(barra.Entero("COD"), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Motores, LecturaEscritura,
                         testing::Values(test::MotorPrueba::Escritorio, test::MotorPrueba::FirebirdEmbebido,
                                         test::MotorPrueba::FirebirdServidor),
                         test::NombreMotorPrueba);

}  // namespace
