// Files of the workstation's temporary store, through their own operations
// and through the general ones that hand over to them.
#include <gtest/gtest.h>

#include "comun/EmpresaPrueba.h"
#include "data/AlmacenTemporal.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/SiguienteCodigo.h"
#include "platform/db/Conexion.h"

using namespace vkt;

namespace {

const QString S = QString(QChar(0x00FF));

struct CampoTemporal {
    QString nombre;
    TiposDeCampos tipo;
    int tamano;
    bool clave;
};

class AlmacenTemporal : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        ASSERT_TRUE(empresa.Preparar(test::MotorPrueba::Escritorio, motivo));
        empresa.App->ConexionTemporales = db::TConexion::AlmacenTemporal(empresa.Carpeta.Fichero("TEMPORAL.DB3"));
        empresa.App->ConexionTemporales->Conectar();
        Definir(50, {{"COD", tcEntero, 0, true}, {"NOM", tcTexto, 5, false}, {"IMP", tcNumero, 0, false},
                     {"MAR", tcBooleano, 1, false}});
        Definir(51, {{"ANO", tcEntero, 0, true}, {"SER", tcTexto, 2, true}, {"COD", tcEntero, 0, true},
                     {"NOM", tcTexto, 10, false}});
        Definir(52, {{"COD", tcTexto, 6, true}});
        Definir(54, {{"LIN", tcEntero, 0, true}, {"DESEXT", tcMemo, 0, false}});
    }

    // A temporary file: its description and its table in the store.
    void Definir(int numero, const std::vector<CampoTemporal>& campos) {
        auto f = std::make_unique<TFichero>();
        f->Numero = numero;
        f->Nombre = "EMP0" + QString::number(numero);
        f->Temporal = true;
        std::vector<db::DefColumna> columnas;
        int i = 0, k = 0;
        for (const CampoTemporal& c : campos) {
            f->AnadirCampo(c.nombre, QString(), c.tipo, c.clave, c.tamano, ++i);
            const int td = f->Campos.back().TipoDato;
            const db::TipoDato tipo = td == 2   ? db::TipoDato::EnteroLargo
                                     : td == 3 ? db::TipoDato::Real
                                     : td == 5 ? db::TipoDato::Memo
                                               : db::TipoDato::Texto;
            columnas.push_back(test::Columna(c.nombre, tipo, c.tamano, c.clave ? ++k : 0));
        }
        auto& con = *empresa.App->ConexionTemporales;
        con.Ejecutar(con.Dialecto().CrearTabla(f->Nombre, columnas));
        empresa.App->DefinicionFichero.push_back(std::move(f));
        empresa.App->NumeroDefinicionesFicheros = int(empresa.App->DefinicionFichero.size());
        empresa.App->FicherosTemporalesSqlIte.push_back(numero);
    }

    QVariant Campo(int fichero, const QString& campo) {
        QVariant v;
        LeerCampoFichero(fichero, campo, v);
        return v;
    }
    int Filas(int fichero) {
        QVariantList f;
        empresa.App->ConexionTemporales->LeerPrimeraFila("SELECT COUNT(*) FROM EMP0" + QString::number(fichero), {}, f);
        return f.value(0).toInt();
    }

    test::EmpresaPrueba empresa;
};

TEST_F(AlmacenTemporal, LeerInsertarYModificarGuardanElRegistroEnLaDescripcion) {
    ASSERT_TRUE(InsertarRegistro(50, "1" + S + "Largo de más" + S + "12,5" + S + "**"));
    ASSERT_TRUE(InsertarRegistroSqlIte(50, "2" + S + "Dos"));
    ASSERT_TRUE(LeerRegistroSqlIte(50, {QVariant(), QVariant()}));  // no key: the first record
    EXPECT_EQ(Campo(50, "NOM"), "Largo de más");                    // the insert stores texts whole
    EXPECT_EQ(Campo(50, "IMP").toDouble(), 12.5);
    EXPECT_EQ(Campo(50, "MAR"), "**");

    // An existing key: false, nothing inserted, the existing record is the one read.
    ASSERT_TRUE(LeerRegistro1(50, 1));
    EXPECT_FALSE(InsertarRegistro(50, "2" + S + "Otro"));
    EXPECT_EQ(Filas(50), 2);
    EXPECT_EQ(Campo(50, "NOM"), "Dos");
    // A failed read keeps the record read before.
    EXPECT_FALSE(LeerRegistro1(50, 9));
    EXPECT_EQ(Campo(50, "COD").toInt(), 2);

    // The update cuts texts to the field's length and flags to one character.
    ASSERT_TRUE(ModificarRegistro(50, "2", "NOM,MAR", "Largo de más" + S + "**"));
    ASSERT_TRUE(LeerRegistro1(50, 2));
    EXPECT_EQ(Campo(50, "NOM"), "Largo");
    EXPECT_EQ(Campo(50, "MAR"), "*");
    EXPECT_FALSE(ModificarRegistroSqlIte(50, "2", "NOEXISTE", "x"));

    // With two key values every record of that year and series changes.
    for (const QString& v : {"2024" + S + "A" + S + "1", "2024" + S + "A" + S + "2", "2024" + S + "B" + S + "1"})
        ASSERT_TRUE(InsertarRegistro(51, v));
    ASSERT_TRUE(ModificarRegistro(51, "2024" + S + "A", "NOM", "cambiado"));
    QVariantList f;
    empresa.App->ConexionTemporales->LeerPrimeraFila("SELECT COUNT(*) FROM EMP051 WHERE NOM = ?", {"cambiado"}, f);
    EXPECT_EQ(f.value(0).toInt(), 2);

    BorrarRegistro2(51, 2024, "A");
    EXPECT_EQ(Filas(51), 1);
    EXPECT_TRUE(empresa.Subidas.empty());  // temporary files never reach the web upload
}

TEST_F(AlmacenTemporal, UnMemoSeGuardaEnteroEnElAlmacen) {
    // A work file built for a print keeps the memo it is given, whole: no
    // length cut and no split at the value separator.
    ASSERT_TRUE(InsertarRegistro(54, "1"));
    const QString memo = "Primera línea\nsegunda con " + S + " y más texto del que cabría en un campo corto";
    ModificarCampoMemo(54, "1", "DESEXT", memo);
    QVariantList f;
    empresa.App->ConexionTemporales->LeerPrimeraFila("SELECT DESEXT FROM EMP054 WHERE LIN = 1", {}, f);
    EXPECT_EQ(f.value(0).toString(), memo);
    EXPECT_THROW(ModificarMemoSqlIteComprobado(54, {"1"}, "NOEXISTE", "x"), db::ErrorBD);
}

TEST_F(AlmacenTemporal, UnaColumnaDeOtroTipoDelEsquemaSeTomaComoTexto) {
    // A store table described from its own schema: a TEXT column is taken as
    // text, written and read back whole.
    auto& con = *empresa.App->ConexionTemporales;
    con.Ejecutar("CREATE TABLE " + empresa.App->BDatos + "053 (COD INTEGER PRIMARY KEY, OBS TEXT)");
    empresa.App->DefinicionFichero.push_back(empresa.App->CargarDefinicionFicheroSqlIteTemporalDeEsquema(53));
    empresa.App->NumeroDefinicionesFicheros = int(empresa.App->DefinicionFichero.size());
    empresa.App->FicherosTemporalesSqlIte.push_back(53);
    const QString texto = QString::fromUtf8("Línea de 30 € con acentos, larga");
    ASSERT_TRUE(InsertarRegistro(53, "7" + S + texto));
    ASSERT_TRUE(LeerRegistro1(53, 7));
    EXPECT_EQ(Campo(53, "OBS"), texto);
}

TEST_F(AlmacenTemporal, LeerPorListaDeCampos) {
    for (const QString& v : {"2024" + S + "A" + S + "0" + S + "cero", "2024" + S + "A" + S + "7" + S + "siete"})
        ASSERT_TRUE(InsertarRegistroSqlIte(51, v));
    struct Caso {
        QString indice, valores, nombre;  // empty nombre: not found
    };
    for (const Caso& c : {Caso{"ANO;COD", "2024", "cero"},  // a name without value compares with 0
                          Caso{"ANO,SER;COD", "2024" + S + "A" + S + "7" + S, "siete"},
                          Caso{"SER,NOM", "A" + S + "siete", "siete"}, Caso{"SER", "B", ""}}) {
        const bool hallado = LeerRegistroTexto(51, c.indice, c.valores);
        EXPECT_EQ(hallado, !c.nombre.isEmpty()) << c.indice.toStdString();
        if (hallado) EXPECT_EQ(Campo(51, "NOM"), c.nombre) << c.indice.toStdString();
    }
    EXPECT_THROW(LeerRegistroTextoSqlIte(51, "NOEXISTE", "1"), db::ErrorBD);
}

TEST_F(AlmacenTemporal, SiguienteCodigo) {
    QVariant v;
    SiguienteCodigo(50, "", v);
    EXPECT_EQ(v.toInt(), 1);  // empty
    for (const char* c : {"1", "2", "7"}) ASSERT_TRUE(InsertarRegistroSqlIte(50, c));
    SiguienteCodigoSqlIteLista(50, {}, v);
    EXPECT_EQ(v.toInt(), 8);

    struct Caso {
        std::vector<const char*> claves;
        int esperado;
    };
    for (const Caso& c : {Caso{{"0009", "12"}, 13}, Caso{{"9", "10"}, 11}, Caso{{"ABC"}, 1}}) {
        empresa.App->ConexionTemporales->Ejecutar("DELETE FROM EMP052");
        for (const char* k : c.claves) ASSERT_TRUE(InsertarRegistroSqlIte(52, k));
        SiguienteCodigoSqlIteLista(52, {}, v);
        EXPECT_EQ(v.toInt(), c.esperado) << c.claves.front();
    }

    // Every key value given: the next existing key, or nothing after the last.
    for (const QString& k : {"2024" + S + "A" + S + "3", "2024" + S + "A" + S + "8", "2024" + S + "B" + S + "1"})
        ASSERT_TRUE(InsertarRegistroSqlIte(51, k));
    SiguienteCodigo(51, "2024" + S + "A" + S + "3", v);
    EXPECT_EQ(v.toInt(), 8);
    SiguienteCodigo(51, "2024" + S + "A" + S + "8", v);
    EXPECT_FALSE(v.isValid());
    SiguienteCodigo(51, "2024" + S + "A", v);
    EXPECT_EQ(v.toInt(), 9);
}

TEST_F(AlmacenTemporal, BorrarPorCondiciones) {
    for (const QString& k : {"2024" + S + "A" + S + "1", "2024" + S + "A" + S + "2", "2024" + S + "B" + S + "1",
                             "2025" + S + "A" + S + "1"})
        ASSERT_TRUE(InsertarRegistroSqlIte(51, k));
    BorrarRegistrosCondicion(51, "ANO=2024" + S + "SER='A'" + S);
    EXPECT_EQ(Filas(51), 2);
    // A text that tries to widen the condition is a value like any other.
    BorrarRegistrosCondicionSqlIte(51, "SER='x'' OR ''1''=''1'");
    EXPECT_EQ(Filas(51), 2);
    EXPECT_THROW(BorrarRegistrosCondicionSqlIte(51, "NOEXISTE=1"), db::ErrorBD);
    EXPECT_THROW(BorrarRegistrosCondicionSqlIte(51, "ANO=1; DROP TABLE EMP051"), db::ErrorBD);
    EXPECT_EQ(Filas(51), 2);
    BorrarRegistrosCondicion(51, "");
    EXPECT_EQ(Filas(51), 0);
}

TEST_F(AlmacenTemporal, ConsultaSobreElAlmacen) {
    for (const QString& k : {"2024" + S + "A" + S + "1" + S + "uno", "2024" + S + "B" + S + "2" + S + "dos"})
        ASSERT_TRUE(InsertarRegistroSqlIte(51, k));
    auto q = AbrirConsultaFichero(51, "COD", "NOM", "SER='B'");
    ASSERT_TRUE(q);
    ASSERT_FALSE(q->Eof());
    EXPECT_EQ(q->Texto("NOM"), "dos");
    q->Next();
    EXPECT_TRUE(q->Eof());
}

}  // namespace
