/*
 * Sets up a test company on one of three database kinds and keeps the application object's
 * settings in step with the connections opened. Preparar fixes the kind, and the methods that open
 * connections branch on it, so it must succeed before the others are used. Connections of other
 * applications are kept by number, which is how CrearTablaOtra finds the one CrearOtraAplicacion
 * made earlier.
 */
#include "comun/EmpresaPrueba.h"

#include <QDir>
#include <QUuid>

#include "data/Textos.h"

namespace vkt::test {

std::string NombreMotorPrueba(const testing::TestParamInfo<MotorPrueba>& i) {
    switch (i.param) {
    case MotorPrueba::Escritorio: return "Escritorio";
    case MotorPrueba::FirebirdEmbebido: return "FirebirdEmbebido";
    case MotorPrueba::FirebirdServidor: return "FirebirdServidor";
    }
    return "?";
}


std::shared_ptr<db::TConexion> EmpresaPrueba::NuevaBase(const QString& nombre) {
    switch (Motor) {
    case MotorPrueba::Escritorio: {
        const QString carpeta = Carpeta.Fichero(nombre);
        QDir().mkpath(carpeta);
        return db::TConexion::Escritorio(carpeta);
    }
    case MotorPrueba::FirebirdEmbebido: {
        const QString base = Carpeta.Fichero(nombre + ".FDB");
        db::TConexion::CrearBaseFirebird(base, "SYSDBA", "masterkey");
        return db::TConexion::Firebird(base, "SYSDBA", "masterkey");
    }
    case MotorPrueba::FirebirdServidor: {
        const auto s = ServidorFirebirdPruebas();
        // The server's folder comes from the environment, not from this object, so the unique id
        // keeps two companies both called EMP from meeting in one file.
        const QString base = s.Servidor + ":" +
                             QDir(s.Carpeta).filePath(nombre + "-" + QUuid::createUuid().toString(QUuid::Id128) + ".fdb");
        db::TConexion::CrearBaseFirebird(base, s.Usuario, s.Clave);
        return db::TConexion::Firebird(base, s.Usuario, s.Clave);
    }
    }
    return nullptr;
}

bool EmpresaPrueba::Preparar(MotorPrueba motor, QString& motivo) {
    Motor = motor;
    // Leaving here means App and Conexion have not been made, so a test must stop or skip on
    // false.
    if (motor == MotorPrueba::FirebirdServidor && !ServidorFirebirdPruebas().Disponible()) {
        motivo = "Firebird server not started (run scripts/test.sh)";
        return false;
    }
    App = std::make_unique<TAplicacion>();
    App->BDatos = "EMP";
    Conexion = NuevaBase("EMP");
    // Desktop tables are described to the application by folder and table delimiter; for Firebird
    // it shares the open connection itself.
    if (motor == MotorPrueba::Escritorio) {
        App->TipoBD = 11;
        App->BasedeDatos = Carpeta.Fichero("EMP");
        App->SepFicheros = Conexion->Dialecto().DelimitadorTabla();
    } else {
        App->TipoBD = 12;
        App->BasedeDatosIB = Conexion;
    }
    // The callback holds this object's address, so the object must not move while App can still
    // call it.
    App->Servicios.SubirOperacionaWeb = [this](int tipo, int fichero, const QStringList& claves) {
        Subidas.push_back({tipo, fichero, claves});
    };
    return true;
}

void EmpresaPrueba::CrearTabla(int numero, const std::vector<db::DefColumna>& columnas) {
    Conexion->Ejecutar(Conexion->Dialecto().CrearTabla(App->NombreTabla(numero), columnas));
}

// The number n indexes otras_, which has 100 places, so it must lie between 0 and 99.
std::shared_ptr<db::TConexion> EmpresaPrueba::CrearOtraAplicacion(int n, const QString& prefijo) {
    App->ExisteAplicacion[n] = true;
    App->BDAPlicacion[n] = prefijo;
    if (Motor == MotorPrueba::Escritorio) {
        // Desktop tables of another application lie in its DATOS folder.
        App->TipoBDAplicacion[n] = 11;
        App->DiscoAplicacion[n] = Carpeta.Ruta();
        App->RutaRaiz = "\\VKT";
        const QString carpeta = Carpeta.Ruta() + "/VKT/" + App->Aplicaciones[n] + "/DATOS/" + prefijo;
        QDir().mkpath(carpeta);
        otras_[size_t(n)] = db::TConexion::Escritorio(carpeta);
    } else {
        App->TipoBDAplicacion[n] = 12;
        otras_[size_t(n)] = NuevaBase(prefijo);
        App->BasedeDatosIBExt[size_t(n)] = otras_[size_t(n)];
    }
    return otras_[size_t(n)];
}

// CrearOtraAplicacion must have run for n, or the connection is null. The number is padded to
// three digits: prefix COM and table 13 give COM013.
void EmpresaPrueba::CrearTablaOtra(int n, int tabla, const std::vector<db::DefColumna>& columnas) {
    auto& con = otras_[size_t(n)];
    con->Ejecutar(con->Dialecto().CrearTabla(App->BDAPlicacion[n] + NumeroConCeros(tabla, 3), columnas));
}

// Opens the existing database again from its path. The connection given must be of this company's
// kind, since Motor decides how the path is read; on the desktop it is a folder and the SQLite
// file inside it is opened.
std::shared_ptr<db::TConexion> EmpresaPrueba::OtroPrograma(const std::shared_ptr<db::TConexion>& c) const {
    switch (Motor) {
    case MotorPrueba::Escritorio: return db::TConexion::SQLite(QDir(c->Base()).filePath(db::TConexion::FicheroEscritorio));
    case MotorPrueba::FirebirdEmbebido: return db::TConexion::Firebird(c->Base(), "SYSDBA", "masterkey");
    case MotorPrueba::FirebirdServidor: {
        const auto s = ServidorFirebirdPruebas();
        return db::TConexion::Firebird(c->Base(), s.Usuario, s.Clave);
    }
    }
    return nullptr;
}

}  // namespace vkt::test
