// The table check and adaptation of the company database and of the common
// database of the family, from the file and field catalogues.
#include "app/ChequeoFicheros.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <set>

#include "app/Aplicacion.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

constexpr int kAplicacionComun = 45;

bool EsTipoParadox(int t) { return t == 1 || t == 11; }
bool EsTipoInterBase(int t) { return t == 2 || t == 12; }
bool EsTipoSQLServer(int t) { return t == 3 || t == 13; }

bool EsTipoEntero(int tip) { return tip == 2 || tip == 4 || tip == 6 || tip == 8 || tip == 9 || tip == 10; }
bool EsTipoDecimal(int tip) { return tip == 3 || tip == 13 || tip == 14 || tip == 15 || tip == 17; }
bool EsTipoTexto(int tip) { return tip == 1 || tip == 5 || tip == 7; }
bool TieneColumna(int tip) { return tip >= 1 && tip <= 17 && tip != 16; }

QString Ceros(int valor, int n) { return NumeroConCeros(valor, n); }

ClaseTabla ClaseDeTipoBD(int tipoBD) {
    if (EsTipoParadox(tipoBD)) return ClaseTabla::Paradox;
    if (EsTipoInterBase(tipoBD)) return ClaseTabla::InterBase;
    return ClaseTabla::SQLServer;
}

}  // namespace

// ---------------------------------------------------------------------------
// Column types

QString TipoColumnaCatalogo(ClaseTabla Clase, int Tipo, int Longitud, bool Clave) {
    const bool servidor = Clase == ClaseTabla::InterBase || Clase == ClaseTabla::SQLServer;
    if (Tipo == 1) return QStringLiteral("VARCHAR(%1)").arg(Longitud);
    if (EsTipoEntero(Tipo)) return QStringLiteral("INTEGER");
    if (EsTipoDecimal(Tipo)) {
        if (Clase == ClaseTabla::Paradox) return QStringLiteral("REAL");
        // A key of a decimal type is a floating-point column of double
        // precision, so that whole numbers of up to 15 digits stay exact.
        if (servidor && Clave) return Clase == ClaseTabla::InterBase ? QStringLiteral("DOUBLE PRECISION") : QStringLiteral("FLOAT");
        return QStringLiteral("DECIMAL(15,4)");
    }
    if (Tipo == 5) return QStringLiteral("VARCHAR(1)");
    if (Tipo == 7) return QStringLiteral("VARCHAR(6)");
    if (Tipo == 11) return Clase == ClaseTabla::InterBase ? QStringLiteral("BLOB SUB_TYPE 1") : QStringLiteral("TEXT");
    if (Tipo == 12) {
        if (Clase == ClaseTabla::InterBase) return QStringLiteral("BLOB SUB_TYPE 0");
        if (Clase == ClaseTabla::SQLServer) return QStringLiteral("IMAGE");
        return QStringLiteral("BLOB");
    }
    return QString();
}

bool ClaveNoNula(ClaseTabla Clase, int Tipo) {
    if (Clase == ClaseTabla::Paradox || Clase == ClaseTabla::SqlIte) return true;
    return Tipo == 1 || EsTipoEntero(Tipo) || EsTipoDecimal(Tipo);
}

std::vector<QString> SentenciasCrearTabla(ClaseTabla Clase, const db::TDialecto& Dialecto, const QString& Tabla,
                                          const std::vector<CampoCatalogo>& Campos) {
    QStringList columnas, claves;
    for (const CampoCatalogo& c : Campos) {
        if (!TieneColumna(c.Tipo)) continue;
        if (c.Tipo == 1 && c.Longitud <= 0)
            throw db::ErrorBD(QStringLiteral("El campo %1 del fichero %2 no tiene longitud").arg(c.Campo, Tabla));
        QString col = Dialecto.Identificador(c.Campo) + QLatin1Char(' ') + TipoColumnaCatalogo(Clase, c.Tipo, c.Longitud, c.Clave);
        if (c.Clave && ClaveNoNula(Clase, c.Tipo)) col += QStringLiteral(" NOT NULL");
        columnas << col;
        if (c.Clave) claves << Dialecto.Identificador(c.Campo);
    }
    if (columnas.isEmpty()) throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene campos").arg(Tabla));
    const QString nombre = Dialecto.Identificador(Tabla);
    std::vector<QString> r;
    switch (Clase) {
    case ClaseTabla::Paradox:
    case ClaseTabla::SqlIte: {
        QString s = QStringLiteral("CREATE TABLE ") + nombre + QStringLiteral(" (\n") + columnas.join(QStringLiteral(", "));
        if (!claves.isEmpty()) s += QStringLiteral("\n, PRIMARY KEY (") + claves.join(QStringLiteral(", ")) + QLatin1Char(')');
        r.push_back(s + QStringLiteral("\n)"));
        break;
    }
    case ClaseTabla::InterBase: {
        QStringList lineas = columnas;
        if (!claves.isEmpty()) lineas << QStringLiteral("PRIMARY KEY (") + claves.join(QLatin1Char(',')) + QLatin1Char(')');
        r.push_back(QStringLiteral("CREATE TABLE ") + nombre + QStringLiteral(" (\n") + lineas.join(QStringLiteral(",\n")) +
                    QStringLiteral("\n)"));
        // The engine's own indexes for walking the key backwards.
        std::vector<db::DefColumna> clave;
        for (const CampoCatalogo& c : Campos) {
            if (!TieneColumna(c.Tipo) || !c.Clave) continue;
            db::DefColumna d;
            d.Nombre = c.Campo;
            d.OrdenClave = int(clave.size()) + 1;
            clave.push_back(d);
        }
        for (const QString& indice : Dialecto.IndicesClave(Tabla, clave)) r.push_back(indice);
        break;
    }
    case ClaseTabla::SQLServer:
        r.push_back(QStringLiteral("CREATE TABLE ") + nombre + QStringLiteral(" (") + columnas.join(QStringLiteral("\n,")) +
                    QStringLiteral("\n)"));
        if (!claves.isEmpty())
            r.push_back(QStringLiteral("ALTER TABLE ") + nombre + QStringLiteral(" ADD PRIMARY KEY (") +
                        claves.join(QLatin1Char(',')) + QLatin1Char(')'));
        break;
    }
    return r;
}

// ---------------------------------------------------------------------------
// The check

namespace {

// One pass of the check: the running application's files, or the common
// application's.
struct Paso {
    bool Comun = false;
    db::TTablaMemoria* Ficheros = nullptr;
    std::map<int, std::vector<CampoCatalogo>> Campos;
};

// The names of the tables of a connection, read once per check.
class TablasExistentes {
public:
    bool Existe(db::TConexion& con, const QString& tabla) {
        auto& nombres = Nombres(con);
        return nombres.count(tabla.toUpper()) > 0;
    }
    void Anadir(db::TConexion& con, const QString& tabla) { Nombres(con).insert(tabla.toUpper()); }
    void Quitar(db::TConexion& con, const QString& tabla) { Nombres(con).erase(tabla.toUpper()); }

private:
    std::set<QString>& Nombres(db::TConexion& con) {
        auto it = tablas_.find(&con);
        if (it == tablas_.end()) {
            std::set<QString> s;
            for (const QString& t : con.Tablas()) s.insert(t.toUpper());
            it = tablas_.emplace(&con, std::move(s)).first;
        }
        return it->second;
    }
    std::map<const db::TConexion*, std::set<QString>> tablas_;
};

void Etiqueta(TAplicacion& a, int n, const QString& texto) {
    if (a.Servicios.ProcesarLabelSplash) a.Servicios.ProcesarLabelSplash(n, texto);
}
void Progreso(TAplicacion& a, int posicion) {
    if (a.Servicios.Procesar) a.Servicios.Procesar(posicion);
}

QString NombreTablaCatalogo(const TAplicacion& a, bool comun, int numero) {
    const QString prefijo = comun || a.Aplicacion == QLatin1String("VKTSOF") ? QStringLiteral("VKT") : a.BDatos;
    return prefijo + Ceros(numero, 3);
}

QString Carpeta(const QString& rutaWindows) { return os::RutaReal(rutaWindows); }

// The connection of the data files of a pass, for the installation's kind.
std::shared_ptr<db::TConexion> ConexionDatos(TAplicacion& a, bool comun) {
    if (EsTipoParadox(a.TipoBD)) return db::TConexion::Escritorio(Carpeta(comun ? a.RutaDatosVKT : a.RutaDatos));
    std::shared_ptr<db::TConexion> c;
    if (EsTipoInterBase(a.TipoBD)) c = comun ? a.BasedeDatosIBExt[kAplicacionComun] : a.BasedeDatosIB;
    else if (EsTipoSQLServer(a.TipoBD)) c = comun ? a.ConexionSQLExt[kAplicacionComun] : a.ConexionSQL;
    if (!c) throw db::ErrorBD(QStringLiteral("No hay conexión con la base de datos de %1").arg(comun ? QStringLiteral("VKTVKT") : a.BDatos));
    return c;
}

bool ExisteCatalogoComun(const TAplicacion& a) {
    return QFileInfo::exists(
        os::RutaReal(a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\VKTVKT\\CONFIG\\VKTVKT_F.VKT")));
}

const std::vector<CampoCatalogo>& CamposDe(const Paso& p, int numero) {
    static const std::vector<CampoCatalogo> ninguno;
    auto it = p.Campos.find(numero);
    return it == p.Campos.end() ? ninguno : it->second;
}

// Creates a table from the catalogue on a connection.
void CrearTabla(db::TConexion& con, ClaseTabla clase, const QString& tabla, const std::vector<CampoCatalogo>& campos) {
    for (const QString& s : SentenciasCrearTabla(clase, con.Dialecto(), tabla, campos)) con.Ejecutar(s);
}

const db::DefColumna* BuscarColumna(const std::vector<db::DefColumna>& columnas, const QString& nombre, int* posicion = nullptr) {
    for (size_t i = 0; i < columnas.size(); ++i) {
        if (columnas[i].Nombre.compare(nombre, Qt::CaseInsensitive) == 0) {
            if (posicion) *posicion = int(i);
            return &columnas[i];
        }
    }
    return nullptr;
}

bool EnCatalogo(const std::vector<CampoCatalogo>& campos, const QString& nombre) {
    for (const CampoCatalogo& c : campos)
        if (c.Campo.compare(nombre, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Whether a desktop table differs from its catalogue fields.
bool DifiereTablaEscritorio(const std::vector<db::DefColumna>& columnas, const std::vector<CampoCatalogo>& campos) {
    for (const CampoCatalogo& c : campos) {
        if (!TieneColumna(c.Tipo)) continue;  // a field without column is never in a table
        const db::DefColumna* col = BuscarColumna(columnas, c.Campo);
        if (!col) return true;
        switch (col->TipoDato) {
        case db::TipoDato::Texto:
            if (!EsTipoTexto(c.Tipo) || (c.Tipo == 1 && col->Tamano != c.Longitud)) return true;
            break;
        case db::TipoDato::Entero:
        case db::TipoDato::EnteroLargo:
            if (!EsTipoEntero(c.Tipo)) return true;
            break;
        case db::TipoDato::Real:
        case db::TipoDato::Decimal:
            if (!EsTipoDecimal(c.Tipo)) return true;
            break;
        default: break;
        }
    }
    if (campos.empty()) return false;
    for (const db::DefColumna& col : columnas)
        if (!EnCatalogo(campos, col.Nombre)) return true;
    return false;
}

int ContarFilas(db::TConexion& con, const QString& tabla) {
    QVariantList fila;
    con.LeerPrimeraFila(QStringLiteral("SELECT COUNT(*) FROM ") + con.Dialecto().Identificador(tabla), {}, fila);
    return fila.value(0).toInt();
}

// Rebuilds a desktop table with the catalogue structure in one transaction:
// the new table is filled with the rows of the old one (columns matched by
// name), the counts are compared, and only then the old table goes.
void RehacerTablaEscritorio(db::TConexion& con, const QString& tabla, const QString& temporal,
                            const std::vector<CampoCatalogo>& campos) {
    const db::TDialecto& d = con.Dialecto();
    const std::vector<db::DefColumna> columnas = con.Columnas(tabla);
    QStringList comunes;
    for (const CampoCatalogo& c : campos)
        if (TieneColumna(c.Tipo) && BuscarColumna(columnas, c.Campo)) comunes << d.Identificador(c.Campo);
    con.IniciarTransaccion();
    try {
        if (con.ExisteTabla(temporal)) con.Ejecutar(d.BorrarTabla(temporal));
        CrearTabla(con, ClaseTabla::Paradox, temporal, campos);
        if (!comunes.isEmpty()) {
            const QString lista = comunes.join(QStringLiteral(", "));
            con.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(d.Identificador(temporal), lista, d.Identificador(tabla)));
        }
        const int antes = ContarFilas(con, tabla), despues = ContarFilas(con, temporal);
        if (antes != despues)
            throw db::ErrorBD(QStringLiteral("Se han copiado %1 de los %2 registros").arg(despues).arg(antes));
        con.Ejecutar(d.BorrarTabla(tabla));
        con.Ejecutar(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(d.Identificador(temporal), d.Identificador(tabla)));
        con.Confirmar();
    } catch (const db::ErrorBD& e) {
        if (con.EnTransaccion()) con.Deshacer();
        throw db::ErrorBD(QStringLiteral("No se ha podido cambiar la estructura del fichero %1: %2").arg(tabla, e.Mensaje()));
    }
}

}  // namespace

bool TAplicacion::ChequeodeFicheros() {
    Etiqueta(*this, 1, QStringLiteral("Chequeando ficheros del sistema ........"));
    Progreso(*this, 0);
    if (FicherosTemporales == 0) FicherosTemporales = 1;
    if (VersionRemota) Progreso(*this, 80);

    std::vector<Paso> pasos;
    if (CDSFicheros) {
        Paso p;
        p.Ficheros = CDSFicheros.get();
        if (CDSCampos) p.Campos = CamposPorFichero(*CDSCampos);
        pasos.push_back(std::move(p));
    }
    if (!VersionRemota && Aplicacion != QLatin1String("VKTSOF") && Aplicacion != QLatin1String("VKTCUE") &&
        CDSFicherosVKT && ExisteCatalogoComun(*this)) {
        Paso p;
        p.Comun = true;
        p.Ficheros = CDSFicherosVKT.get();
        if (CDSCamposVKT) p.Campos = CamposPorFichero(*CDSCamposVKT);
        pasos.push_back(std::move(p));
    }

    // The temporary store starts empty at every opening.
    if (TipoBD > 10) {
        NumeroDefinicionesFicheros = 0;
        const QString fichero = os::RutaDentroDe(Carpeta(RutaTemporales), BDatos + QStringLiteral(".sdb"));
        if (ConexionTemporales) ConexionTemporales->Desconectar();
        ConexionTemporales.reset();
        if (QFile::exists(fichero) && !QFile::remove(fichero))
            throw db::ErrorBD(QStringLiteral("No se puede borrar el fichero %1").arg(fichero));
        ConexionTemporales = db::TConexion::SQLite(fichero);
    }

    TablasExistentes existentes;
    int cuenta = 0;
    for (Paso& p : pasos) {
        std::shared_ptr<db::TConexion> datos;  // opened on first need
        auto tabla = p.Ficheros->ClonarCursor();
        tabla->SetFiltrado(false);
        tabla->SetCamposIndice(QStringLiteral("COD"));
        for (tabla->First(); !tabla->Eof(); tabla->Next()) {
            const int cod = tabla->Entero(QStringLiteral("COD"));
            const bool temporal = tabla->Texto(QStringLiteral("TEM")) == QLatin1String("*");
            if (!ChequearEstructura && !temporal) continue;
            ++cuenta;
            if (ChequearEstructura) {
                if (FicherosAplicacion > 0) Progreso(*this, int(100.0 / FicherosAplicacion * cuenta));
            } else if (!VersionRemota) {
                Progreso(*this, int(100.0 / FicherosTemporales * cuenta));
            }
            const QString nombre = NombreTablaCatalogo(*this, p.Comun, cod);
            Etiqueta(*this, 2, QStringLiteral("Fichero nº ") + QString::number(p.Comun ? cod + 500 : cod));
            MensajeProceso = QStringLiteral("Creando Fichero ") + nombre;
            const std::vector<CampoCatalogo>& campos = CamposDe(p, cod);

            if (temporal) {
                if (TipoBD < 10) {
                    auto con = db::TConexion::Escritorio(Carpeta(RutaTemporales));
                    if (!existentes.Existe(*con, nombre)) {
                        CrearTabla(*con, ClaseTabla::Paradox, nombre, campos);
                        existentes.Anadir(*con, nombre);
                    }
                } else {
                    const int numero = p.Comun ? kAplicacionComun * 1000 + cod : cod;
                    if (!EsTemporalSqlIte(numero)) FicherosTemporalesSqlIte.push_back(numero);
                    CrearTabla(*ConexionTemporales, ClaseTabla::SqlIte, nombre, campos);
                }
                continue;
            }
            if (!EsTipoParadox(TipoBD) && !EsTipoInterBase(TipoBD) && !EsTipoSQLServer(TipoBD)) continue;
            if (!datos) datos = ConexionDatos(*this, p.Comun);
            if (!existentes.Existe(*datos, nombre)) {
                CrearTabla(*datos, ClaseDeTipoBD(TipoBD), nombre, campos);
                existentes.Anadir(*datos, nombre);
            }
        }
    }
    return false;
}

bool TAplicacion::ChequeodeEstructura() {
    if (!ChequearEstructura) return false;
    Etiqueta(*this, 1, QStringLiteral("Chequeando estructura de ficheros ........"));
    Etiqueta(*this, 2, QString());
    Progreso(*this, 0);

    bool forzar = false;
    const QString procesar = os::RutaReal(RutaDatos + QStringLiteral("\\PROCESAR.TXT"));
    if (QFile::exists(procesar)) {
        if (!QFile::remove(procesar)) throw db::ErrorBD(QStringLiteral("No se puede borrar el fichero %1").arg(procesar));
        forzar = true;
    }

    std::vector<Paso> pasos;
    if (CDSFicheros) {
        Paso p;
        p.Ficheros = CDSFicheros.get();
        if (CDSCampos) p.Campos = CamposPorFichero(*CDSCampos);
        pasos.push_back(std::move(p));
    }
    if (HayVKTComun && CDSFicherosVKT) {
        Paso p;
        p.Comun = true;
        p.Ficheros = CDSFicherosVKT.get();
        if (CDSCamposVKT) p.Campos = CamposPorFichero(*CDSCamposVKT);
        pasos.push_back(std::move(p));
    }

    int cuenta = 0;
    for (Paso& p : pasos) {
        std::shared_ptr<db::TConexion> datos;
        auto tabla = p.Ficheros->ClonarCursor();
        tabla->SetFiltrado(false);
        tabla->SetCamposIndice(QStringLiteral("COD"));
        for (tabla->First(); !tabla->Eof(); tabla->Next()) {
            const int cod = tabla->Entero(QStringLiteral("COD"));
            const QString tem = tabla->Texto(QStringLiteral("TEM"));
            const QString nombre = NombreTablaCatalogo(*this, p.Comun, cod);
            ++cuenta;
            Etiqueta(*this, 1, QStringLiteral("Abriendo y procesando fichero nº ") + QString::number(p.Comun ? cod + 500 : cod));
            MensajeProceso = QStringLiteral("Chequeando Estructura de Fichero ") + nombre;
            if (FicherosAplicacion > 0) Progreso(*this, int(100.0 / FicherosAplicacion * cuenta));
            const std::vector<CampoCatalogo>& campos = CamposDe(p, cod);

            if (tem == QLatin1String("*")) {
                if (TipoBD >= 10) continue;
                auto con = db::TConexion::Escritorio(Carpeta(RutaTemporales));
                const bool existe = con->ExisteTabla(nombre);
                if (!existe || forzar || DifiereTablaEscritorio(con->Columnas(nombre), campos)) {
                    // A temporary table holds nothing to keep: it is made anew.
                    if (existe) con->Ejecutar(con->Dialecto().BorrarTabla(nombre));
                    CrearTabla(*con, ClaseTabla::Paradox, nombre, campos);
                }
                continue;
            }
            if (!tem.isEmpty()) continue;

            if (EsTipoParadox(TipoBD)) {
                if (!datos) datos = ConexionDatos(*this, p.Comun);
                if (!datos->ExisteTabla(nombre)) continue;
                if (forzar || DifiereTablaEscritorio(datos->Columnas(nombre), campos)) CambiarEstructuraFichero(cod, p.Comun);
                continue;
            }
            if (!EsTipoInterBase(TipoBD) && !EsTipoSQLServer(TipoBD)) continue;
            if (!datos) datos = ConexionDatos(*this, p.Comun);
            const std::vector<db::DefColumna> columnas = datos->Columnas(nombre);
            if (columnas.empty()) continue;  // no such table
            for (const CampoCatalogo& c : campos) {
                if (!TieneColumna(c.Tipo)) continue;
                int posicion = 0;
                const db::DefColumna* col = BuscarColumna(columnas, c.Campo, &posicion);
                if (!col) {
                    AnadirCampoTabla(p.Comun, cod, c.Campo, c.Tipo, c.Longitud);
                    continue;
                }
                switch (col->TipoDato) {
                case db::TipoDato::Texto:
                    if (c.Tipo == 2) TransformarCampo(p.Comun, cod, col->Nombre, 2, c.Longitud, posicion);
                    else if (!EsTipoTexto(c.Tipo)) CambiarTipoCampo(p.Comun, cod, col->Nombre, c.Tipo, c.Longitud);
                    else if (c.Tipo == 1 && c.Longitud > col->Tamano) CambiarTipoCampo(p.Comun, cod, col->Nombre, 1, c.Longitud);
                    else if (c.Tipo == 1 && c.Longitud < col->Tamano)
                        TransformarCampo(p.Comun, cod, col->Nombre, 1, c.Longitud, posicion);
                    break;
                case db::TipoDato::Entero:
                case db::TipoDato::EnteroLargo:
                    if (c.Tipo == 1) TransformarCampo(p.Comun, cod, col->Nombre, 1, c.Longitud, posicion);
                    else if (!EsTipoEntero(c.Tipo)) CambiarTipoCampo(p.Comun, cod, col->Nombre, c.Tipo, c.Longitud);
                    break;
                case db::TipoDato::Real:
                case db::TipoDato::Decimal:
                    if (!EsTipoDecimal(c.Tipo)) CambiarTipoCampo(p.Comun, cod, col->Nombre, c.Tipo, c.Longitud);
                    break;
                default: break;
                }
            }
            // Columns the catalogue does not name go, unless the catalogue has
            // no field at all for the file (then it describes nothing).
            if (!campos.empty()) {
                for (const db::DefColumna& col : datos->Columnas(nombre))
                    if (!EnCatalogo(campos, col.Nombre)) BorrarCampoTabla(p.Comun, cod, col.Nombre);
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// Changes of one table

namespace {

struct Objetivo {
    std::shared_ptr<db::TConexion> Con;
    QString Tabla;
    ClaseTabla Clase;
};

Objetivo ObjetivoDe(TAplicacion& a, bool comun, int numero) {
    return {ConexionDatos(a, comun), NombreTablaCatalogo(a, comun, numero), ClaseDeTipoBD(a.TipoBD)};
}

QString Mensaje(const TAplicacion& a, const char* inicio, const QString& campo, int numero) {
    return QString::fromUtf8(inicio) + campo + QStringLiteral(" del fichero ") + a.BDatos + Ceros(numero, 3);
}

}  // namespace

void TAplicacion::CambiarEstructuraFichero(int NumeroFichero, bool Comun) {
    Etiqueta(*this, 2, QStringLiteral("Cambiando estructura .........."));
    MensajeProceso = QStringLiteral("Cambiando Estructura del Fichero ") + QString::number(NumeroFichero);
    auto con = ConexionDatos(*this, Comun);
    std::map<int, std::vector<CampoCatalogo>> todos;
    db::TTablaMemoria* campos = Comun ? CDSCamposVKT.get() : CDSCampos.get();
    if (campos) todos = CamposPorFichero(*campos);
    RehacerTablaEscritorio(*con, NombreTablaCatalogo(*this, Comun, NumeroFichero),
                           QStringLiteral("TEMP") + Ceros(NumeroFichero, 3), todos[NumeroFichero]);
    Etiqueta(*this, 2, QString());
}

void TAplicacion::AnadirCampoTabla(bool Comun, int NumeroFichero, const QString& Campo, int TipoCampo, int Longitud) {
    if (!TieneColumna(TipoCampo)) return;
    const Objetivo o = ObjetivoDe(*this, Comun, NumeroFichero);
    const db::TDialecto& d = o.Con->Dialecto();
    const QString sql = QStringLiteral("ALTER TABLE ") + d.Identificador(o.Tabla) + QStringLiteral(" ADD ") +
                        d.Identificador(Campo) + QLatin1Char(' ') + TipoColumnaCatalogo(o.Clase, TipoCampo, Longitud, false);
    if (o.Clase != ClaseTabla::SQLServer) {
        o.Con->Ejecutar(sql);
        return;
    }
    try {
        o.Con->Ejecutar(sql);
    } catch (const db::ErrorBD&) {
        ui::Avisos().Aviso(Mensaje(*this, "Error al intentar añadir el campo ", Campo, NumeroFichero), QString());
    }
}

void TAplicacion::CambiarTipoCampo(bool Comun, int NumeroFichero, const QString& Campo, int TipoCampo, int Longitud) {
    const Objetivo o = ObjetivoDe(*this, Comun, NumeroFichero);
    const db::TDialecto& d = o.Con->Dialecto();
    // The column takes the type the catalogue gives its type code.
    const QString tipo = TipoColumnaCatalogo(o.Clase, TipoCampo, Longitud, false);
    const QString sql = o.Clase == ClaseTabla::SQLServer
                            ? QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 %3").arg(d.Identificador(o.Tabla), d.Identificador(Campo), tipo)
                            : QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(d.Identificador(o.Tabla), d.Identificador(Campo), tipo);
    try {
        if (tipo.isEmpty() || (TipoCampo == 1 && Longitud <= 0)) throw db::ErrorBD(QStringLiteral("tipo sin columna"));
        o.Con->Ejecutar(sql);
    } catch (const db::ErrorBD&) {
        ui::Avisos().Aviso(Mensaje(*this, "Error al intentar transformar el campo ", Campo, NumeroFichero), QString());
    }
}

void TAplicacion::TransformarCampo(bool Comun, int NumeroFichero, const QString& Campo, int TipoCampo, int Longitud,
                                   int Posicion) {
    const Objetivo o = ObjetivoDe(*this, Comun, NumeroFichero);
    db::TConexion& con = *o.Con;
    const db::TDialecto& d = con.Dialecto();
    const bool sqlServer = o.Clase == ClaseTabla::SQLServer;
    const QString t = d.Identificador(o.Tabla);
    const QString viejo = d.Identificador(Campo);
    const QString nuevoNombre = Campo + QStringLiteral("_1");
    const QString nuevo = d.Identificador(nuevoNombre);
    auto fallo = [&] { ui::Avisos().Aviso(Mensaje(*this, "Error al intentar transformar el campo ", Campo, NumeroFichero), QString()); };
    if ((TipoCampo != 1 && TipoCampo != 2) || (TipoCampo == 1 && Longitud <= 0)) {
        fallo();
        return;
    }
    const QString tipo = TipoCampo == 1 ? QStringLiteral("VARCHAR(%1)").arg(Longitud) : QStringLiteral("INTEGER");

    // 1. The new column, committed on its own so that it can be filled.
    try {
        if (BuscarColumna(con.Columnas(o.Tabla), nuevoNombre)) con.Ejecutar(d.BorrarColumna(o.Tabla, nuevoNombre));
        con.Ejecutar(QStringLiteral("ALTER TABLE %1 ADD %2 %3").arg(t, nuevo, tipo));
    } catch (const db::ErrorBD&) {
        fallo();
        return;
    }
    // 2. The values, copied and checked in one transaction. A text becomes an
    // integer only where it reads as one; a blank text becomes null.
    QString origen = viejo, sinValor = QStringLiteral("%1 IS NOT NULL").arg(viejo);
    if (TipoCampo == 2) {
        const QString recortado = sqlServer ? QStringLiteral("LTRIM(RTRIM(%1))").arg(viejo) : QStringLiteral("TRIM(%1)").arg(viejo);
        origen = QStringLiteral("CASE WHEN %1 = '' THEN NULL ELSE CAST(%1 AS INTEGER) END").arg(recortado);
        sinValor = QStringLiteral("%1 <> ''").arg(recortado);
    }
    bool copiado = false;
    try {
        con.IniciarTransaccion();
        con.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = %3").arg(t, nuevo, origen));
        QVariantList fila;
        con.LeerPrimeraFila(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 IS NULL").arg(t, sinValor, nuevo), {}, fila);
        if (fila.value(0).toInt() != 0) throw db::ErrorBD(QStringLiteral("valores sin copiar"));
        con.Confirmar();
        copiado = true;
    } catch (const db::ErrorBD&) {
        if (con.EnTransaccion()) con.Deshacer();
    }
    if (!copiado) {
        // The old column keeps every value; the new one goes again.
        try {
            con.Ejecutar(d.BorrarColumna(o.Tabla, nuevoNombre));
        } catch (const db::ErrorBD&) {
        }
        fallo();
        return;
    }
    // 3. The old column goes and the new one takes its name and place, all
    // or nothing: a failure leaves the old column with its values.
    try {
        con.IniciarTransaccion();
        con.Ejecutar(d.BorrarColumna(o.Tabla, Campo));
        if (sqlServer) {
            con.Ejecutar(QStringLiteral("EXEC sp_rename ?, ?, 'COLUMN'"), {o.Tabla + QLatin1Char('.') + nuevoNombre, Campo});
        } else {
            con.Ejecutar(QStringLiteral("ALTER TABLE %1 ALTER %2 TO %3").arg(t, nuevo, viejo));
            con.Ejecutar(QStringLiteral("ALTER TABLE %1 ALTER %2 POSITION %3").arg(t, viejo).arg(Posicion + 1));
        }
        con.Confirmar();
    } catch (const db::ErrorBD&) {
        if (con.EnTransaccion()) con.Deshacer();
        try {
            if (BuscarColumna(con.Columnas(o.Tabla), Campo)) con.Ejecutar(d.BorrarColumna(o.Tabla, nuevoNombre));
        } catch (const db::ErrorBD&) {
        }
        fallo();
    }
}

void TAplicacion::BorrarCampoTabla(bool Comun, int NumeroFichero, const QString& Campo) {
    const Objetivo o = ObjetivoDe(*this, Comun, NumeroFichero);
    o.Con->Ejecutar(o.Con->Dialecto().BorrarColumna(o.Tabla, Campo));
}

}  // namespace vkt
