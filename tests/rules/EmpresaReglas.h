#pragma once
// A company for the tests of the general rules: the company fixture with the
// tables of the data files it names created from the data dictionary sources
// (catalog/ficheros/N.tsv), a workstation folder for the settings store
// "CONFIG", and the messages shown to the user recorded.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <initializer_list>
#include <vector>

#include "app/ChequeoFicheros.h"
#include "comun/AvisosPrueba.h"
#include "comun/EmpresaPrueba.h"
#include "comun/Entorno.h"
#include "comun/Fuentes.h"
#include "platform/db/Conexion.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"

namespace vkt::test {

// The fields of a data file as its dictionary source gives them.
inline std::vector<CampoCatalogo> CamposDeCatalogo(int numero) {
    const QString ruta = Fuentes() + QStringLiteral("/catalog/ficheros/%1.tsv").arg(numero);
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw db::ErrorBD("sin fuente del catálogo: " + ruta);
    std::vector<CampoCatalogo> r;
    for (const QString& linea : QString::fromUtf8(f.readAll()).split('\n')) {
        const QStringList c = linea.split('\t');
        if (c.size() < 15 || c[0] != "C") continue;
        CampoCatalogo k;
        k.Orden = c[2].toInt();
        k.Campo = c[3];
        k.Tipo = c[8].toInt();
        k.Longitud = c[9].toInt();
        k.Clave = c[14] == "*";
        r.push_back(k);
    }
    return r;
}

class EmpresaReglas : public testing::TestWithParam<MotorPrueba> {
protected:
    // Prepares the company with the tables of the files named.
    bool Preparar(std::initializer_list<int> ficheros) {
        QString motivo;
        if (!empresa.Preparar(GetParam(), motivo)) {
            motivo_ = motivo.toStdString();
            return false;
        }
        for (int n : ficheros)
            for (const QString& s : SentenciasCrearTabla(empresa.Conexion->Dialecto(),
                                                          empresa.App->NombreTabla(n), CamposDeCatalogo(n)))
                empresa.Conexion->Ejecutar(s);
        os::EstablecerRaizDisco("C:", empresa.Carpeta.Ruta());
        QDir(empresa.Carpeta.Ruta()).mkpath("LOCAL");
        QDir(empresa.Carpeta.Ruta()).mkpath("VKT");
        empresa.App->DiscoPrograma = "C:";
        empresa.App->RutaRaiz = "\\VKT";
        empresa.App->DiscoLocal = "C:";
        empresa.App->RutaRaizLocal = "\\LOCAL";
        empresa.App->DiscoDatos = "C:";
        ui::EstablecerServicioAvisos(&avisos);
        return true;
    }
    void TearDown() override {
        ui::EstablecerServicioAvisos(nullptr);
        os::OlvidarRaicesDisco();
    }
    void Insertar(const QString& sql, const QVariantList& v) { empresa.Conexion->Ejecutar(sql, v); }
    QString Tabla(int n) const { return empresa.App->NombreTabla(n); }
    // A row of a data file, field by field, with bound values.
    void Fila(int fichero, const std::vector<std::pair<const char*, QVariant>>& campos) {
        QStringList nombres, marcas;
        QVariantList v;
        for (const auto& [n, valor] : campos) {
            nombres << QString::fromLatin1(n);
            marcas << "?";
            v << valor;
        }
        Insertar("INSERT INTO " + Tabla(fichero) + " (" + nombres.join(", ") + ") VALUES (" + marcas.join(", ") + ")",
                 v);
    }
    std::vector<QVariantList> Filas(const QString& sql, const QVariantList& v = {}) {
        return empresa.Conexion->LeerFilas(sql, v);
    }
    int Contar(int fichero, const QString& donde = "1 = 1") {
        return Filas("SELECT COUNT(*) FROM " + Tabla(fichero) + " WHERE " + donde)[0][0].toInt();
    }
    // The engine refuses every Operacion ("INSERT" or "UPDATE") on the rows
    // of the file that meet Condicion (on the new row's fields, NEW.FIELD).
    void RechazarEscritura(int fichero, const QString& operacion, const QString& condicion = "1 = 1") {
        const QString nombre = "RECHAZO_" + operacion.left(3) + "_" + Tabla(fichero);
        if (GetParam() == MotorPrueba::Escritorio) {
            Insertar("CREATE TRIGGER " + nombre + " BEFORE " + operacion + " ON " + Tabla(fichero) + " WHEN " +
                         condicion + " BEGIN SELECT RAISE(ABORT, 'rechazada'); END",
                     {});
            return;
        }
        Insertar("CREATE EXCEPTION E_" + nombre + " 'rechazada'", {});
        Insertar("CREATE TRIGGER " + nombre + " FOR " + Tabla(fichero) + " BEFORE " + operacion + " AS BEGIN IF (" +
                     condicion + ") THEN EXCEPTION E_" + nombre + "; END",
                 {});
    }
    // The refusal above taken back.
    void AdmitirEscritura(int fichero, const QString& operacion) {
        Insertar("DROP TRIGGER RECHAZO_" + operacion.left(3) + "_" + Tabla(fichero), {});
    }
    static int AnoActual() { return QDate::currentDate().year(); }
    static int Hoy() {
        const QDate d = QDate::currentDate();
        return d.year() * 10000 + d.month() * 100 + d.day();
    }
    // A connection of another workstation to the same company database, of
    // the same kind, sharing nothing with the company's.
    std::shared_ptr<db::TConexion> OtroPuesto() {
        if (GetParam() == MotorPrueba::Escritorio) return db::TConexion::Escritorio(empresa.Carpeta.Fichero("EMP"));
        if (GetParam() == MotorPrueba::FirebirdEmbebido)
            return db::TConexion::Firebird(empresa.Conexion->Base(), "SYSDBA", "masterkey");
        const auto s = ServidorFirebirdPruebas();
        return db::TConexion::Firebird(empresa.Conexion->Base(), s.Usuario, s.Clave);
    }

    std::string motivo_;
    EmpresaPrueba empresa;
    AvisosEnLista avisos;
};

#define VKT_PREPARAR(...)                                   \
    do {                                                    \
        if (!Preparar({__VA_ARGS__})) GTEST_SKIP() << motivo_; \
    } while (0)

#define VKT_MOTORES(Suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(Motores, Suite,                                                            \
                             testing::Values(MotorPrueba::Escritorio, MotorPrueba::FirebirdEmbebido,    \
                                             MotorPrueba::FirebirdServidor),                            \
                             NombreMotorPrueba)

}  // namespace vkt::test
