// The table check and adaptation of the company database and of the common
// database of the family, from the file and field catalogues.
#include "app/ChequeoFicheros.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <set>

#include "app/Aplicacion.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/Transaccion.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

constexpr int kAplicacionComun = 45;

bool EsTipoEntero(int tip) { return tip == 2 || tip == 4 || tip == 6 || tip == 8 || tip == 9 || tip == 10; }
bool EsTipoDecimal(int tip) { return tip == 3 || tip == 13 || tip == 14 || tip == 15 || tip == 17; }
bool EsTipoTexto(int tip) { return tip == 1 || tip == 5 || tip == 7; }
bool TieneColumna(int tip) { return tip >= 1 && tip <= 17 && tip != 16; }

QString Ceros(int valor, int n) { return NumeroConCeros(valor, n); }

}  // namespace

// ---------------------------------------------------------------------------
// Column types

namespace {

// The data type of a catalogue type code, as the dialects type the columns
// of the data files; Desconocido for the codes without column.
db::TipoDato TipoDatoCatalogo(int Tipo, int& Longitud) {
    if (Tipo == 1) return db::TipoDato::Texto;
    if (Tipo == 5 || Tipo == 7) {
        Longitud = Tipo == 5 ? 1 : 6;
        return db::TipoDato::Texto;
    }
    if (EsTipoEntero(Tipo)) return db::TipoDato::Entero;
    if (EsTipoDecimal(Tipo)) return db::TipoDato::Decimal;
    if (Tipo == 11) return db::TipoDato::Memo;
    if (Tipo == 12) return db::TipoDato::Blob;
    return db::TipoDato::Desconocido;
}

}  // namespace

QString TipoColumnaCatalogo(const db::TDialecto& Dialecto, int Tipo, int Longitud, bool Clave) {
    const db::TipoDato tipo = TipoDatoCatalogo(Tipo, Longitud);
    if (tipo == db::TipoDato::Desconocido) return QString();
    return Dialecto.TipoColumnaFichero(tipo, Longitud, Clave);
}

bool ClaveNoNula(const db::TDialecto& Dialecto, int Tipo) {
    return Dialecto.ClaveSiempreNoNula() || Tipo == 1 || EsTipoEntero(Tipo) || EsTipoDecimal(Tipo);
}

std::vector<QString> SentenciasCrearTabla(const db::TDialecto& Dialecto, const QString& Tabla,
                                          const std::vector<CampoCatalogo>& Campos) {
    std::vector<db::DefColumna> columnas;
    int clave = 0;
    for (const CampoCatalogo& c : Campos) {
        if (!TieneColumna(c.Tipo)) continue;
        if (c.Tipo == 1 && c.Longitud <= 0)
            throw db::ErrorBD(QStringLiteral("El campo %1 del fichero %2 no tiene longitud").arg(c.Campo, Tabla));
        db::DefColumna d;
        d.Nombre = c.Campo;
        d.TipoNativo = TipoColumnaCatalogo(Dialecto, c.Tipo, c.Longitud, c.Clave);
        d.OrdenClave = c.Clave ? ++clave : 0;
        d.Nula = !(c.Clave && ClaveNoNula(Dialecto, c.Tipo));
        columnas.push_back(d);
    }
    if (columnas.empty()) throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene campos").arg(Tabla));
    const QStringList r = Dialecto.CrearTablaFichero(Tabla, columnas);
    return {r.begin(), r.end()};
}

// ---------------------------------------------------------------------------
// Indexes of the hot reads

namespace {

// The movement lines are read by article and date (stock, batches, kits,
// order needs), filtered further by warehouse, and the stock sums their
// quantity by warehouse and quantity: one index per line table on those
// columns, besides its key, so that an article's lines are found without
// passing over the others' and, where the engine reads an index alone,
// summed from the index in the order of its grouping (the article, then the
// warehouse and quantity it groups by, then the date it bounds).
//
// The articles are listed by name in the record lookup, a screen at a time
// from the engine: the name index (with the code that orders equal names)
// hands the engine that order without a sort of the whole file. An article
// is found by its barcode (the till's reader, the EDI orders), and an
// invoice's delivery notes by the invoice they carry, each by its index.
struct IndiceLectura {
    int Fichero;
    const char* Columnas;
    const char* Sufijo = "_ART";
    bool Unico = false;
};
constexpr IndiceLectura kIndicesLectura[] = {
    {18, "ART,ALM,CAN,FEC"}, {20, "ART,FEC"},         {26, "ART,ALM,CAN,FEC"}, {34, "ART,FEC,ALMO,ALMD,UNI"},
    {48, "ART,FEC,ALM"},     {56, "ART,ALM,UNI,FEC"}, {58, "ART,ALM,UNI,FEC"}, {70, "ART,ALM,UNI,FEC"},
    {408, "ART,ALM,CAN,FEC"}, {9, "NOM,COD", "_NOM"}, {9, "BAR", "_BAR"}, {17, "ANOFAC,SERFAC,FAC", "_FAC"},
    // One holder per club card: the engine refuses a second member with it.
    {120, "BAR", "_BAR", true},
};

bool TieneIndices(int Numero) {
    for (const IndiceLectura& i : kIndicesLectura)
        if (i.Fichero == Numero) return true;
    return false;
}

}  // namespace

std::vector<IndiceFichero> IndicesLecturaFichero(const QString& Tabla, int Numero, const std::vector<CampoCatalogo>& Campos) {
    std::vector<IndiceFichero> r;
    for (const IndiceLectura& i : kIndicesLectura) {
        if (i.Fichero != Numero) continue;
        const QStringList columnas = QString::fromLatin1(i.Columnas).split(QLatin1Char(','));
        // A file of another application under the same number may lack them.
        const bool estan = std::all_of(columnas.begin(), columnas.end(), [&](const QString& c) {
            return std::any_of(Campos.begin(), Campos.end(), [&](const CampoCatalogo& f) {
                return f.Campo.compare(c, Qt::CaseInsensitive) == 0 && TieneColumna(f.Tipo);
            });
        });
        if (estan) r.push_back(IndiceFichero{Tabla + QString::fromLatin1(i.Sufijo), columnas, i.Unico});
    }
    return r;
}

void CrearIndicesLectura(db::TConexion& Conexion, const QString& Tabla, int Numero, const std::vector<CampoCatalogo>& Campos) {
    const db::TDialecto& d = Conexion.Dialecto();
    for (const IndiceFichero& i : IndicesLecturaFichero(Tabla, Numero, Campos)) {
        QVariantList fila;
        if (Conexion.LeerPrimeraFila(d.SentenciaExisteIndice(), {d.NombreCatalogo(i.Nombre)}, fila)) continue;
        if (!i.Unico) {
            Conexion.Ejecutar(d.CrearIndice(Tabla, i.Nombre, i.Columnas));
            continue;
        }
        try {
            // The same words on every engine.
            QStringList columnas;
            for (const QString& c : i.Columnas) columnas << d.Identificador(c);
            Conexion.Ejecutar(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
                                  .arg(d.Identificador(i.Nombre), d.Identificador(Tabla), columnas.join(QStringLiteral(", "))));
        } catch (const db::ErrorBD&) {
            // Stored rows that break it (see the header): the table is used
            // without it until they are mended.
        }
    }
}

void BorrarIndicesLectura(db::TConexion& Conexion, const QString& Tabla, int Numero, const std::vector<CampoCatalogo>& Campos) {
    const db::TDialecto& d = Conexion.Dialecto();
    for (const IndiceFichero& i : IndicesLecturaFichero(Tabla, Numero, Campos)) {
        QVariantList fila;
        if (Conexion.LeerPrimeraFila(d.SentenciaExisteIndice(), {d.NombreCatalogo(i.Nombre)}, fila))
            Conexion.Ejecutar(d.BorrarIndice(Tabla, i.Nombre));
    }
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
    // The storage kinds differ here: each keeps its data files on a connection
    // of its own.
    const auto motor = a.MotorDatos();
    if (motor == MfParadox) return db::TConexion::Escritorio(Carpeta(comun ? a.RutaDatosVKT : a.RutaDatos));
    std::shared_ptr<db::TConexion> c;
    if (motor == MfInterBase) c = comun ? a.BasedeDatosIBExt[kAplicacionComun] : a.BasedeDatosIB;
    else if (motor == MfSQLServer) c = comun ? a.ConexionSQLExt[kAplicacionComun] : a.ConexionSQL;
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
void CrearTabla(db::TConexion& con, const QString& tabla, const std::vector<CampoCatalogo>& campos) {
    for (const QString& s : SentenciasCrearTabla(con.Dialecto(), tabla, campos)) con.Ejecutar(s);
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
    QStringList comunes, origen;
    for (const CampoCatalogo& c : campos)
        if (TieneColumna(c.Tipo) && BuscarColumna(columnas, c.Campo)) comunes << d.Identificador(c.Campo), origen << d.Identificador(c.Campo);
    // A key column the old table lacks takes the row's own number for now,
    // so the rows keep apart; the data conversion that brings the column
    // gives it its real values.
    if (!comunes.isEmpty())
        for (const CampoCatalogo& c : campos)
            if (c.Clave && TieneColumna(c.Tipo) && !BuscarColumna(columnas, c.Campo)) {
                if (d.NumeroFila().isEmpty())
                    throw db::ErrorBD(QStringLiteral("No se puede añadir la columna clave %1 a la tabla %2").arg(c.Campo, tabla));
                comunes << d.Identificador(c.Campo), origen << d.NumeroFila();
            }
    try {
        // A table change, not a save: structure and copied rows only, nothing
        // queued, committed on its own whatever unit of work is open.
        db::Transaccion tr(con);
        if (con.ExisteTabla(temporal)) con.Ejecutar(d.BorrarTabla(temporal));
        CrearTabla(con, temporal, campos);
        if (!comunes.isEmpty()) {
            con.Ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                             .arg(d.Identificador(temporal), comunes.join(QStringLiteral(", ")),
                                  origen.join(QStringLiteral(", ")), d.Identificador(tabla)));
        }
        const int antes = ContarFilas(con, tabla), despues = ContarFilas(con, temporal);
        if (antes != despues)
            throw db::ErrorBD(QStringLiteral("Se han copiado %1 de los %2 registros").arg(despues).arg(antes));
        con.Ejecutar(d.BorrarTabla(tabla));
        con.Ejecutar(d.RenombrarTabla(temporal, tabla));
        tr.Confirmar();
    } catch (const db::ErrorBD& e) {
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
    // The database types differ here: above 10 the work store starts empty.
    if (db::TemporalesSqlIte(TipoBD)) {
        NumeroDefinicionesFicheros = 0;
        const QString fichero = os::RutaDentroDe(Carpeta(RutaTemporales), BDatos + QStringLiteral(".sdb"));
        if (ConexionTemporales) ConexionTemporales->Desconectar();
        ConexionTemporales.reset();
        if (QFile::exists(fichero) && !QFile::remove(fichero))
            throw db::ErrorBD(QStringLiteral("No se puede borrar el fichero %1").arg(fichero));
        ConexionTemporales = db::TConexion::AlmacenTemporal(fichero);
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
            if (!ChequearEstructura && !temporal) {
                // Without the structure check the tables stay as they are,
                // but an existing line table still gets the indexes of its
                // hot reads.
                if (!p.Comun && MotorDatos() && TieneIndices(cod)) {
                    if (!datos) datos = ConexionDatos(*this, p.Comun);
                    const QString nombre = NombreTablaCatalogo(*this, p.Comun, cod);
                    if (existentes.Existe(*datos, nombre)) {
                        MensajeProceso = QStringLiteral("Creando índices del fichero ") + nombre;
                        CrearIndicesLectura(*datos, nombre, cod, CamposDe(p, cod));
                    }
                }
                continue;
            }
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
                // The database types differ here: temporary files go to the work store above 10.
                if (!db::TemporalesSqlIte(TipoBD)) {
                    auto con = db::TConexion::Escritorio(Carpeta(RutaTemporales));
                    if (!existentes.Existe(*con, nombre)) {
                        CrearTabla(*con, nombre, campos);
                        existentes.Anadir(*con, nombre);
                    }
                } else {
                    const int numero = p.Comun ? kAplicacionComun * 1000 + cod : cod;
                    if (!EsTemporalSqlIte(numero)) FicherosTemporalesSqlIte.push_back(numero);
                    CrearTabla(*ConexionTemporales, nombre, campos);
                }
                continue;
            }
            // The storage kinds differ here: a type without a company database checks no tables.
            if (!MotorDatos()) continue;
            if (!datos) datos = ConexionDatos(*this, p.Comun);
            if (!existentes.Existe(*datos, nombre)) {
                CrearTabla(*datos, nombre, campos);
                existentes.Anadir(*datos, nombre);
            }
            if (!p.Comun) CrearIndicesLectura(*datos, nombre, cod, campos);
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
                // The database types differ here: the work store is made anew, never adapted.
                if (db::TemporalesSqlIte(TipoBD)) continue;
                auto con = db::TConexion::Escritorio(Carpeta(RutaTemporales));
                const bool existe = con->ExisteTabla(nombre);
                if (!existe || forzar || DifiereTablaEscritorio(con->Columnas(nombre), campos)) {
                    // A temporary table holds nothing to keep: it is made anew.
                    if (existe) con->Ejecutar(con->Dialecto().BorrarTabla(nombre));
                    CrearTabla(*con, nombre, campos);
                }
                continue;
            }
            if (!tem.isEmpty()) continue;

            // The storage kinds differ here: desktop tables are rebuilt, the databases
            // adapted column by column.
            if (MotorDatos() == MfParadox) {
                if (!datos) datos = ConexionDatos(*this, p.Comun);
                if (!datos->ExisteTabla(nombre)) continue;
                if (forzar || DifiereTablaEscritorio(datos->Columnas(nombre), campos)) {
                    CambiarEstructuraFichero(cod, p.Comun);
                    // The rebuilt table has its key only.
                    if (!p.Comun) CrearIndicesLectura(*datos, nombre, cod, campos);
                }
                continue;
            }
            if (!MotorDatos()) continue;
            if (!datos) datos = ConexionDatos(*this, p.Comun);
            const std::vector<db::DefColumna> columnas = datos->Columnas(nombre);
            if (columnas.empty()) continue;  // no such table
            // An indexed column cannot be dropped or retyped: the indexes of
            // the hot reads go before the first such change and come back
            // after the table's adaptation.
            bool sinIndices = false;
            auto cambio = [&] {
                if (sinIndices || p.Comun) return;
                BorrarIndicesLectura(*datos, nombre, cod, campos);
                sinIndices = true;
            };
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
                    if (c.Tipo == 2) cambio(), TransformarCampo(p.Comun, cod, col->Nombre, 2, c.Longitud, posicion);
                    else if (!EsTipoTexto(c.Tipo)) cambio(), CambiarTipoCampo(p.Comun, cod, col->Nombre, c.Tipo, c.Longitud);
                    else if (c.Tipo == 1 && c.Longitud > col->Tamano)
                        cambio(), CambiarTipoCampo(p.Comun, cod, col->Nombre, 1, c.Longitud);
                    else if (c.Tipo == 1 && c.Longitud < col->Tamano)
                        cambio(), TransformarCampo(p.Comun, cod, col->Nombre, 1, c.Longitud, posicion);
                    break;
                case db::TipoDato::Entero:
                case db::TipoDato::EnteroLargo:
                    if (c.Tipo == 1) cambio(), TransformarCampo(p.Comun, cod, col->Nombre, 1, c.Longitud, posicion);
                    else if (!EsTipoEntero(c.Tipo)) cambio(), CambiarTipoCampo(p.Comun, cod, col->Nombre, c.Tipo, c.Longitud);
                    break;
                case db::TipoDato::Real:
                case db::TipoDato::Decimal:
                    if (!EsTipoDecimal(c.Tipo)) cambio(), CambiarTipoCampo(p.Comun, cod, col->Nombre, c.Tipo, c.Longitud);
                    break;
                default: break;
                }
            }
            // Columns the catalogue does not name go, unless the catalogue has
            // no field at all for the file (then it describes nothing).
            if (!campos.empty()) {
                for (const db::DefColumna& col : datos->Columnas(nombre))
                    if (!EnCatalogo(campos, col.Nombre)) cambio(), BorrarCampoTabla(p.Comun, cod, col.Nombre);
            }
            if (sinIndices) CrearIndicesLectura(*datos, nombre, cod, campos);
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
};

Objetivo ObjetivoDe(TAplicacion& a, bool comun, int numero) {
    return {ConexionDatos(a, comun), NombreTablaCatalogo(a, comun, numero)};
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

bool RehacerClaveFichero(TAplicacion& a, int Numero) {
    std::map<int, std::vector<CampoCatalogo>> todos;
    if (a.CDSCampos) todos = CamposPorFichero(*a.CDSCampos);
    const std::vector<CampoCatalogo>& campos = todos[Numero];
    QStringList clave;
    for (const CampoCatalogo& c : campos)
        if (c.Clave) clave << c.Campo;
    if (clave.isEmpty()) return false;
    auto con = ConexionDatos(a, false);
    const db::TDialecto& d = con->Dialecto();
    const QString tabla = NombreTablaCatalogo(a, false, Numero);
    const QString copia = QStringLiteral("TEMP") + Ceros(Numero, 3);
    auto mismaClave = [&](const QStringList& otra) {
        if (otra.size() != clave.size()) return false;
        for (int i = 0; i < otra.size(); ++i)
            if (otra[i].trimmed().compare(clave[i], Qt::CaseInsensitive) != 0) return false;
        return true;
    };
    // Columns of the catalogue the old table has, copied by name.
    auto lista = [&](const QString& origen) {
        QStringList r;
        const std::vector<db::DefColumna> columnas = con->Columnas(origen);
        for (const CampoCatalogo& c : campos)
            if (TieneColumna(c.Tipo) && BuscarColumna(columnas, c.Campo)) r << d.Identificador(c.Campo);
        return r.join(QStringLiteral(", "));
    };
    auto copiar = [&](const QString& de, const QString& a_) {
        const QString columnas = lista(de);
        // A table change, not a save: structure and copied rows only, nothing
        // queued, committed on its own whatever unit of work is open.
        db::Transaccion tr(*con);
        if (!columnas.isEmpty())
            con->Ejecutar(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(d.Identificador(a_), columnas, d.Identificador(de)));
        const int antes = ContarFilas(*con, de), despues = ContarFilas(*con, a_);
        if (antes != despues)
            throw db::ErrorBD(QStringLiteral("Se han copiado %1 de los %2 registros del fichero %3").arg(despues).arg(antes).arg(Numero));
        tr.Confirmar();
    };
    const bool hayTabla = con->ExisteTabla(tabla), hayCopia = con->ExisteTabla(copia);
    if (hayTabla && mismaClave(con->ClavePrimaria(tabla))) {
        if (hayCopia) con->Ejecutar(d.BorrarTabla(copia));
        return false;
    }
    if (!hayTabla && !hayCopia) return false;
    // Each step's tables are made and dropped outside the copies, for the
    // engines that use a new table only after its creation is committed.
    if (hayTabla) {
        if (hayCopia) con->Ejecutar(d.BorrarTabla(copia));
        CrearTabla(*con, copia, campos);
        copiar(tabla, copia);
        BorrarIndicesLectura(*con, tabla, Numero, campos);
        con->Ejecutar(d.BorrarTabla(tabla));
    }
    CrearTabla(*con, tabla, campos);
    copiar(copia, tabla);
    con->Ejecutar(d.BorrarTabla(copia));
    CrearIndicesLectura(*con, tabla, Numero, campos);
    return true;
}

void TAplicacion::AnadirCampoTabla(bool Comun, int NumeroFichero, const QString& Campo, int TipoCampo, int Longitud) {
    if (!TieneColumna(TipoCampo)) return;
    const Objetivo o = ObjetivoDe(*this, Comun, NumeroFichero);
    const db::TDialecto& d = o.Con->Dialecto();
    const QString sql = d.AnadirColumnaTipo(o.Tabla, Campo, TipoColumnaCatalogo(d, TipoCampo, Longitud, false));
    // Only SQL Server reports a column it cannot add and goes on; elsewhere
    // the error ends the adaptation.
    if (MotorDatos() != MfSQLServer) {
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
    try {
        // The column takes the type the catalogue gives its type code.
        const QString tipo = TipoColumnaCatalogo(d, TipoCampo, Longitud, false);
        if (tipo.isEmpty()) throw db::ErrorBD(QStringLiteral("El tipo %1 no tiene columna").arg(TipoCampo));
        o.Con->Ejecutar(d.CambiarTipoColumna(o.Tabla, Campo, tipo));
    } catch (const db::ErrorBD&) {
        ui::Avisos().Aviso(Mensaje(*this, "Error al intentar transformar el campo ", Campo, NumeroFichero), QString());
    }
}

void TAplicacion::TransformarCampo(bool Comun, int NumeroFichero, const QString& Campo, int TipoCampo, int Longitud,
                                   int Posicion) {
    const Objetivo o = ObjetivoDe(*this, Comun, NumeroFichero);
    db::TConexion& con = *o.Con;
    const db::TDialecto& d = con.Dialecto();
    const QString t = d.Identificador(o.Tabla);
    const QString viejo = d.Identificador(Campo);
    const QString nuevoNombre = Campo + QStringLiteral("_1");
    const QString nuevo = d.Identificador(nuevoNombre);
    auto fallo = [&](const QString& segunda = QString()) {
        ui::Avisos().Aviso(Mensaje(*this, "Error al intentar transformar el campo ", Campo, NumeroFichero), segunda);
    };
    // After a failure the new column goes again; when even that fails, the
    // message says so on its second line, for the column stays in the table.
    auto quitarNueva = [&] {
        try {
            if (BuscarColumna(con.Columnas(o.Tabla), Campo)) con.Ejecutar(d.BorrarColumna(o.Tabla, nuevoNombre));
            fallo();
        } catch (const db::ErrorBD& e) {
            fallo(QStringLiteral("No se ha podido quitar la columna %1: %2").arg(nuevoNombre, e.Mensaje()));
        }
    };
    if ((TipoCampo != 1 && TipoCampo != 2) || (TipoCampo == 1 && Longitud <= 0)) {
        fallo();
        return;
    }
    const QString tipo = TipoColumnaCatalogo(d, TipoCampo, Longitud, false);

    // 1. The new column, committed on its own so that it can be filled.
    try {
        if (BuscarColumna(con.Columnas(o.Tabla), nuevoNombre)) con.Ejecutar(d.BorrarColumna(o.Tabla, nuevoNombre));
        con.Ejecutar(d.AnadirColumnaTipo(o.Tabla, nuevoNombre, tipo));
    } catch (const db::ErrorBD&) {
        fallo();
        return;
    }
    // 2. The values, copied and checked in one transaction. A text becomes an
    // integer only where it reads as one; a blank text becomes null.
    QString origen = viejo, sinValor = QStringLiteral("%1 IS NOT NULL").arg(viejo);
    if (TipoCampo == 2) {
        const QString recortado = d.Recortar(viejo);
        origen = QStringLiteral("CASE WHEN %1 = '' THEN NULL ELSE CAST(%1 AS INTEGER) END").arg(recortado);
        sinValor = QStringLiteral("%1 <> ''").arg(recortado);
    }
    try {
        // A table change, not a save: structure and copied rows only, nothing
        // queued, committed on its own whatever unit of work is open.
        db::Transaccion tr(con);
        con.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = %3").arg(t, nuevo, origen));
        QVariantList fila;
        con.LeerPrimeraFila(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 AND %3 IS NULL").arg(t, sinValor, nuevo), {}, fila);
        if (fila.value(0).toInt() != 0) throw db::ErrorBD(QStringLiteral("Hay valores que no se pueden copiar"));
        tr.Confirmar();
    } catch (const db::ErrorBD&) {
        // The old column keeps every value.
        quitarNueva();
        return;
    }
    // 3. The old column goes and the new one takes its name and place, all
    // or nothing: a failure leaves the old column with its values.
    try {
        // A table change, not a save: structure and copied rows only, nothing
        // queued, committed on its own whatever unit of work is open.
        db::Transaccion tr(con);
        con.Ejecutar(d.BorrarColumna(o.Tabla, Campo));
        for (const db::SentenciaBD& s : d.RenombrarColumna(o.Tabla, nuevoNombre, Campo, Posicion)) con.Ejecutar(s.Sql, s.Parametros);
        tr.Confirmar();
    } catch (const db::ErrorBD&) {
        quitarNueva();
    }
}

void TAplicacion::BorrarCampoTabla(bool Comun, int NumeroFichero, const QString& Campo) {
    const Objetivo o = ObjetivoDe(*this, Comun, NumeroFichero);
    o.Con->Ejecutar(o.Con->Dialecto().BorrarColumna(o.Tabla, Campo));
}

}  // namespace vkt
