// The storage-kind rule and the table of open data files.
#include <QFile>

#include "app/Aplicacion.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/Consulta.h"
#include "platform/db/DataSource.h"
#include "platform/db/TablaBD.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"

namespace vkt {

namespace {

// Pads with zeros on the left: Ceros(45, 3) gives "045". Table names and field prefixes rely on
// this fixed width.
QString Ceros(int valor, int n) {
    QString t;
    NumeroConCeros(valor, n, t);
    return t;
}

const QChar kSeparador(0x00FF);

// The key fields of an in-memory table: those of its first index.
QString ClavesTablaMemoria(const db::TTablaMemoria& tabla) {
    const std::vector<db::DefIndice> indices = tabla.Indices();
    return indices.empty() ? QString() : indices.front().Campos;
}

}  // namespace

// ---------------------------------------------------------------------------
// Storage kind

// The storage kind of a file: the rule that every branch per kind above
// the database layer starts from.
int TAplicacion::EsParadox(int Numero, int Asignado) const {
    // Despite its name this returns a storage kind, not a yes or no. The order of the tests
    // matters: 99000 is also greater than 1000 and would otherwise be taken for a file of
    // application 99.
    if (Numero == 99000) return MfParadox;
    if (Numero >= 900 && Numero <= 950) return MfMemoria;
    if (Numero > 1000) {
        // The thousands are the application number: file 2045 belongs to application 2 and uses
        // the type of that application's database. A type of 0 outside the hosted edition is not
        // decided here and goes on to the rules below.
        const int n = Numero / 1000;
        const int tipo = (n >= 1 && n <= MaxAplicaciones) ? TipoBDAplicacion[n] : 0;
        if (tipo != 0 || VersionRemota) {
            if (const auto motor = db::MotorDeTipoBD(tipo)) return *motor;
            if (tipo == 0) return MfInterBase;
            return tipo;
        }
    }
    if (EsTemporalSqlIte(Numero)) return MfSqlIte;
    // OcuparSlot marks desktop temporary files with 2; those stay desktop tables whatever engine
    // holds the company data. Callers without a slot pass a number outside 1 to MaxSlots to skip
    // this test.
    if (Asignado >= 1 && Asignado <= MaxSlots && TipoFic[Asignado] == 2) return MfParadox;
    // Without a configured engine the answer is SQL Server.
    return MotorDatos().value_or(MfSQLServer);
}

bool TAplicacion::EsTemporalSqlIte(int NumeroFichero) const {
    return std::find(FicherosTemporalesSqlIte.begin(), FicherosTemporalesSqlIte.end(), NumeroFichero) !=
           FicherosTemporalesSqlIte.end();
}

QString TAplicacion::NombreTabla(int NumeroFichero) const {
    if (NumeroFichero == 99000) return QStringLiteral("T99000");
    // File 2045 becomes the database name of application 2 followed by "045"; file 45 becomes the
    // company's own database name followed by "045".
    if (NumeroFichero > 1000 && NumeroFichero < 98000) {
        const int n = NumeroFichero / 1000;
        return BDAPlicacion[n] + Ceros(NumeroFichero - 1000 * n, 3);
    }
    return BDatos + Ceros(NumeroFichero, 3);
}

// ---------------------------------------------------------------------------
// Slots

int TAplicacion::NuevoSlot() {
    // Slots count from 1, so 0 can mean that none is left. TablaFic is the highest slot handed out
    // so far and bounds the searches; this function only raises it and does not look for freed
    // slots, which is left to the callers.
    if (TablaFic >= MaxSlots) {
        ui::Avisos().Aviso(QStringLiteral("No se pueden abrir más ficheros a la vez"),
                           QStringLiteral("Cierre alguna ventana o vuelva a entrar en el programa"));
        return 0;
    }
    return ++TablaFic;
}

bool TAplicacion::CrearCamposPersistentes(const db::TDataSet& tabla, const QString& prefijo, int slot) {
    for (int i = 0; i < tabla.FieldCount(); ++i) {
        // The limit covers the fields of all open files together, not of one table. Reaching it
        // ends the application, so the fields already added for this table are not taken back.
        if (NumerodeCampos >= MaxCamposPersistentes) {
            ui::Avisos().Aviso(QStringLiteral("El programa ha consumido toda la memoria disponible"),
                               QStringLiteral("Vuelva a entrar en el programa para liberar memoria"));
            ui::TerminarAplicacion();
            return false;
        }
        const QString campo = tabla.Campo(i).Nombre;
        // The registered name is prefix plus field name: field COD of file 11 is "F00011COD". The
        // prefix is what finds the fields again when the file is closed.
        Campos.push_back(CampoPersistente{prefijo + campo, slot, campo});
        ++NumerodeCampos;
    }
    return true;
}

void TAplicacion::QuitarCamposPersistentes(const QString& prefijo) {
    // The prefix stands at characters 2 onwards of the name ("F" + 5 digits,
    // or "FCDS" + 3 digits).
    const auto fin = std::remove_if(Campos.begin(), Campos.end(),
                                    [&](const CampoPersistente& c) { return c.Nombre.mid(1).startsWith(prefijo); });
    // The count is lowered before the erase, while fin still marks where the removed entries
    // begin; erasing first would leave fin invalid.
    NumerodeCampos -= int(std::distance(fin, Campos.end()));
    Campos.erase(fin, Campos.end());
}

db::TDataSet* TAplicacion::DataSetDeSlot(int slot) const {
    if (slot < 1 || slot > MaxSlots) return nullptr;
    // The number stored in the slot tells which list owns the table: -1 is a table registered by a
    // caller, 900 to 940 is a reference file kept by number, and any other is in one of the three
    // engine lists. The pointer returned is not owned by the caller and ends with the closing of
    // the slot.
    const int n = IndiceFic[slot];
    if (n == -1) return TablasRegistradas[slot].get();
    if (n >= 900 && n <= 940) return Fichero900[n - 900].get();
    if (Ficheros[slot]) return Ficheros[slot].get();
    if (FicherosIB[slot]) return FicherosIB[slot].get();
    if (FicherosSQL[slot]) return FicherosSQL[slot].get();
    return nullptr;
}

bool TAplicacion::AbrirFicheroAplicacion(int NumeroFichero) {
    int slot = 0;
    return AbrirFicheroAplicacion(NumeroFichero, slot);
}

// True means failure here, and false also covers a file that was open already.
bool TAplicacion::AbrirFicheroAplicacion(int NumeroFichero, int& IndiceFichero) {
    // The database types differ here: the temporary files of the work store take no slot.
    if (db::TemporalesSqlIte(TipoBD) && EsTemporalSqlIte(NumeroFichero)) return false;

    // The return above leaves IndiceFichero as the caller set it, so callers give it a value
    // beforehand, as CerrarFichero does with 0.
    IndiceFichero = 0;
    int libre = 0;
    // One pass looks for both the file itself and the first free slot. The free slot may only be
    // used once the pass has ended without finding the file, or the file would be open twice.
    for (int i = 1; i <= TablaFic; ++i) {
        if (IndiceFic[i] == 0 && libre == 0) libre = i;
        if (IndiceFic[i] == NumeroFichero) {
            IndiceFichero = i;
            return false;
        }
    }
    int slot = 0;
    // Files 11 and 909 do not take a freed slot; they get a new one at the end of the table.
    if (libre != 0 && NumeroFichero != 11 && NumeroFichero != 909) {
        slot = libre;
    } else {
        slot = NuevoSlot();
        if (slot == 0) return true;
    }
    IndiceFichero = slot;

    if (NumeroFichero >= 1 && NumeroFichero <= 500) return AbrirFicheroEmpresa(NumeroFichero, slot);
    if (NumeroFichero >= 900 && NumeroFichero <= 950) {
        AbrirFichero900(NumeroFichero, slot);
        // AbrirFichero900 returns nothing, so success is read from the slot, which holds the file
        // number only when everything went well. Numbers 941 to 950 have no builder and end as
        // failures.
        return IndiceFic[slot] != NumeroFichero;
    }
    if (NumeroFichero >= 1001 && NumeroFichero <= 97999) return AbrirFicheroOtraAplicacion(NumeroFichero, slot);
    if (NumeroFichero == 99000) {
        FicheroTemporal(NumeroFichero, slot);
        return false;
    }
    return false;
}

bool TAplicacion::AbrirFicheroEmpresa(int NumeroFichero, int slot) {
    const QString tabla = NombreTabla(NumeroFichero);
    std::unique_ptr<db::TTablaBD>* destino = nullptr;
    std::unique_ptr<db::TTablaBD> objeto;
    // The engine may be unset. An empty optional equals none of the kinds below, so that case
    // reaches the last branch and its message.
    const auto motor = MotorDatos();
    // The storage kinds differ here: each opens its table object on its own
    // connection and keeps it in its own list.
    if (motor == MfParadox) {
        objeto = std::make_unique<db::TTablaBD>(db::TConexion::Escritorio(os::RutaReal(BasedeDatos)), tabla);
        destino = &Ficheros[slot];
    } else if (motor == MfInterBase) {
        if (!BasedeDatosIB) throw db::ErrorBD(QStringLiteral("No hay ninguna base de datos abierta"));
        objeto = std::make_unique<db::TTablaBD>(BasedeDatosIB, tabla);
        destino = &FicherosIB[slot];
    } else if (motor == MfSQLServer) {
        if (!ConexionSQL) throw db::ErrorBD(QStringLiteral("No hay ninguna base de datos abierta"));
        objeto = std::make_unique<db::TTablaBD>(ConexionSQL, tabla);
        destino = &FicherosSQL[slot];
    } else {
        // An installation without a database connection serves no company file.
        ui::Avisos().Aviso(QStringLiteral("No hay conexión con la base de datos de la empresa"),
                           QStringLiteral("Revise la configuración de la instalación"));
        return true;
    }
    // The engine's errors reach the caller and the slot stays free.
    return !OcuparSlot(std::move(objeto), *destino, NumeroFichero, slot, 1);
}

// Opens the table and ties it to the slot; false means that its fields did not fit. The
// destination is one of the engine lists and takes ownership only after the opening has succeeded.
bool TAplicacion::OcuparSlot(std::unique_ptr<db::TTablaBD> objeto, std::unique_ptr<db::TTablaBD>& destino,
                             int NumeroFichero, int slot, int tipo) {
    objeto->Open();  // structure and key fields
    TipoFic[slot] = tipo;
    if (!CrearCamposPersistentes(*objeto, QStringLiteral("F") + Ceros(NumeroFichero, 5), slot)) return false;
    Claves[slot] = objeto->Claves();
    // The data source keeps a plain pointer to the table. It stays valid after the move on the
    // next line, because moving a unique_ptr changes the owner and not the object's address.
    Source[slot] = std::make_unique<db::TDataSource>(objeto.get());
    destino = std::move(objeto);
    // Written last, since this number is what makes the slot count as taken: if Open throws, the
    // searches still see the slot as free.
    IndiceFic[slot] = NumeroFichero;
    return true;
}

void TAplicacion::AbrirFichero900(int NumeroFichero, int slot) {
    std::unique_ptr<db::TTablaMemoria> tabla;
    // Without an installed builder, or with one that returns null, the slot is left alone and only
    // the message appears.
    if (NumeroFichero <= 940 && Servicios.CrearFichero900) tabla = Servicios.CrearFichero900(NumeroFichero);
    if (!tabla) {
        ui::Avisos().Aviso(QStringLiteral("El fichero %1 no está definido").arg(NumeroFichero), QString());
        return;
    }
    // The prefix carries the slot and not the file number, with slot 4 giving "FCDS004", because
    // the tables that callers register have no number of their own. CerrarFicheroClientDataSet
    // removes the fields by the same slot.
    if (!CrearCamposPersistentes(*tabla, QStringLiteral("FCDS") + Ceros(slot, 3), slot)) return;
    Claves[slot] = ClavesTablaMemoria(*tabla);
    tabla->Open();
    // Reference files are stored by number, 900 at position 0 and 940 at position 40, and the slot
    // only records the number.
    Fichero900[NumeroFichero - 900] = std::move(tabla);
    IndiceFic[slot] = NumeroFichero;
}

bool TAplicacion::AbrirFicheroOtraAplicacion(int NumeroFichero, int slot) {
    const int n = NumeroFichero / 1000;
    // An absent application, or one without a database, is not an error: the answer is false and
    // nothing is opened.
    if (!ExisteAplicacion[n]) return false;
    // Applications 2, 3, 7 and 21 have their data under the folder of their type; the others use
    // their own code.
    const QString carpeta = (n == 2 || n == 3 || n == 7 || n == 21) ? TipoAplicacion[n] : Aplicaciones[n];
    if (BDAPlicacion[n].isEmpty()) return false;
    const QString ruta = DiscoAplicacion[n] + RutaRaiz + QStringLiteral("\\") + carpeta + QStringLiteral("\\DATOS\\") +
                         BDAPlicacion[n];
    // File 2045 gives the database name of application 2 followed by "045.DB".
    const QString fichero = BDAPlicacion[n] + Ceros(NumeroFichero - 1000 * n, 3) + QStringLiteral(".DB");
    return FicheroExterno(NumeroFichero, slot, carpeta, NumeroFichero - 1000 * n, ruta, fichero, false);
}

// Opens a file of another application; true means failure. A missing connection or an error of the
// engine also ends as true, whereas AbrirFicheroEmpresa lets the engine's errors through to its
// caller.
bool TAplicacion::FicheroExterno(int NumeroFichero, int IndiceAsignado, const QString&, int, const QString& NombreRuta,
                                 const QString& NombreFichero, bool) {
    const int slot = IndiceAsignado;
    const int n = NumeroFichero / 1000;
    try {
        const int tipo = EsParadox(NumeroFichero, slot);
        const QString tabla = BDAPlicacion[n] + Ceros(NumeroFichero - 1000 * n, 3);
        std::unique_ptr<db::TTablaBD> objeto;
        std::unique_ptr<db::TTablaBD>* destino = nullptr;
        // The storage kinds differ here: each application of the family is reached
        // through the connection of its own kind.
        if (tipo == MfInterBase) {
            if (!BasedeDatosIBExt[n]) return true;
            objeto = std::make_unique<db::TTablaBD>(BasedeDatosIBExt[n], tabla);
            destino = &FicherosIB[slot];
        } else if (tipo == MfParadox) {
            QString nombre = NombreFichero;
            // The desktop connection takes table names without extension, so ".DB" is cut off in
            // either case of letters.
            if (nombre.endsWith(QStringLiteral(".DB"), Qt::CaseInsensitive)) nombre.chop(3);
            objeto = std::make_unique<db::TTablaBD>(db::TConexion::Escritorio(os::RutaReal(NombreRuta)), nombre);
            destino = &Ficheros[slot];
        } else if (tipo == MfSQLServer) {
            if (!ConexionSQLExt[n]) return true;
            objeto = std::make_unique<db::TTablaBD>(ConexionSQLExt[n], tabla);
            destino = &FicherosSQL[slot];
        } else {
            return true;
        }
        return !OcuparSlot(std::move(objeto), *destino, NumeroFichero, slot, 1);
    } catch (const std::exception&) {
        return true;
    }
}

// ---------------------------------------------------------------------------
// File 99000: the menu options offered to the quick-access and favourites settings

void TAplicacion::FicheroTemporal(int NumeroFichero, int IndiceAsignado) {
    const int slot = IndiceAsignado;
    std::shared_ptr<db::TConexion> conexion = db::TConexion::Escritorio(os::RutaReal(RutaTemporales));
    const QString tabla = QStringLiteral("T99000");
    using db::Columna;
    const std::vector<db::DefColumna> columnas = {
        Columna(QStringLiteral("COD"), db::TipoDato::Entero, 0, 1), Columna(QStringLiteral("NIV"), db::TipoDato::Entero),
        Columna(QStringLiteral("NOM"), db::TipoDato::Texto, 60),    Columna(QStringLiteral("PRO"), db::TipoDato::Entero),
        Columna(QStringLiteral("TIT"), db::TipoDato::Texto, 60),    Columna(QStringLiteral("RAPDEF"), db::TipoDato::Entero),
        Columna(QStringLiteral("GRADEF"), db::TipoDato::Entero),    Columna(QStringLiteral("TITFAV"), db::TipoDato::Texto, 40),
    };
    // Made anew each time: any earlier table is replaced.
    if (conexion->ExisteTabla(tabla)) conexion->Ejecutar(conexion->Dialecto().BorrarTabla(tabla));
    // The table has to exist before OcuparSlot, which opens it to read its structure and keys.
    conexion->Ejecutar(conexion->Dialecto().CrearTabla(tabla, columnas));

    if (!OcuparSlot(std::make_unique<db::TTablaBD>(conexion, tabla), Ficheros[slot], NumeroFichero, slot, 2)) return;
    db::TTablaBD& t = *Ficheros[slot];

    // Filled from the menu catalogue of the running application.
    QString codigo = Aplicacion;
    // Language 1 uses the plain name and the others add their number less one: language 3 reads
    // the application code followed by "2_R.VKT".
    if (Idioma != 1) codigo += QString::number(Idioma - 1);
    const QString ruta = os::RutaReal(DiscoPrograma + RutaRaiz + QStringLiteral("\\") + Aplicacion +
                                      QStringLiteral("\\CONFIG\\") + codigo + QStringLiteral("_R.VKT"));
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) throw db::ErrorBD(QStringLiteral("No se encuentra el fichero de menús %1").arg(ruta));
    const QStringList lineas = os::DecodificarCp1252(f.readAll()).split(QStringLiteral("\r\n"));
    auto item = [](const QString& linea, int i) {
        QString r;
        ExtraerElemento(linea, QString(kSeparador), i, r);
        return r;
    };
    for (QString linea : lineas) {
        if (linea.endsWith(QLatin1Char('\n'))) linea.chop(1);
        if (linea.isEmpty()) continue;
        const int niv = ValorEntero(item(linea, 1));
        const int pro = ValorEntero(item(linea, 3));
        // With the ribbon only level 3 is an option that can be offered; with the classic menu
        // levels 2, 3 and 4 are.
        const bool nivelValido = niv == 3 || (!MenuoRibbon && (niv == 2 || niv == 4));
        if (!nivelValido) continue;
        // Without the service that answers whether an option is enabled, no option is listed and
        // the table stays empty.
        if (!Servicios.OpcionMenuHabilitada || !Servicios.OpcionMenuHabilitada(pro)) continue;
        t.Append();
        t.SetValor(QStringLiteral("COD"), ValorEntero(item(linea, 0)));
        t.SetValor(QStringLiteral("NIV"), niv);
        // The name and the two default values are stored twice in each line: items 2, 5 and 6 are
        // for the ribbon, and items 9, 10 and 11 for the classic menu.
        t.SetValor(QStringLiteral("NOM"), item(linea, MenuoRibbon ? 2 : 9));
        t.SetValor(QStringLiteral("PRO"), pro);
        t.SetValor(QStringLiteral("TIT"), item(linea, 4));
        t.SetValor(QStringLiteral("RAPDEF"), ValorEntero(item(linea, MenuoRibbon ? 5 : 10)));
        t.SetValor(QStringLiteral("GRADEF"), ValorEntero(item(linea, MenuoRibbon ? 6 : 11)));
        t.SetValor(QStringLiteral("TITFAV"), item(linea, 8));
        t.Post();
    }
}

// ---------------------------------------------------------------------------
// Temporary files of the workstation

QString TAplicacion::RutaTablaTemporal() const { return os::RutaReal(RutaTemporales); }

void TAplicacion::AbrirFicheroTemporal(int NumeroFichero) {
    // The database types differ here: the temporary files live in the work store
    // above 10, as desktop tables below.
    if (db::TemporalesSqlIte(TipoBD)) {
        const QString tabla = BDatos + Ceros(NumeroFichero, 3);
        if (!ConexionTemporales) throw db::ErrorBD(QStringLiteral("No se ha abierto el almacén de ficheros temporales"));
        // The work store already has the table, so opening amounts to deleting its rows. No slot
        // is taken, in line with AbrirFicheroAplicacion, which turns these files away.
        ConexionTemporales->Ejecutar(QStringLiteral("DELETE FROM ") + ConexionTemporales->Dialecto().Identificador(tabla));
        return;
    }
    int slot = 0;
    for (int i = 1; i <= TablaFic; ++i) {
        if (IndiceFic[i] == NumeroFichero) {
            slot = i;
            break;
        }
    }
    if (slot != 0) {
        // Closing releases the table but slot keeps its number, so the file is opened again in the
        // same place.
        CerrarFichero(NumeroFichero);
    } else {
        slot = NuevoSlot();
        if (slot == 0) return;
    }
    // A temporary file of another application keeps the last three of its
    // five digits.
    const QString tabla = BDatos + (NumeroFichero >= 1000 ? Ceros(NumeroFichero, 5).right(3) : Ceros(NumeroFichero, 3));
    QString carpeta;
    if (NumeroFichero >= 1000) {
        const int n = NumeroFichero / 1000;
        carpeta = os::RutaReal(DiscoLocal + RutaRaiz + QStringLiteral("\\") + Aplicaciones[n] + QStringLiteral("\\TEMP"));
    } else {
        carpeta = RutaTablaTemporal();
    }
    Claves[slot].clear();
    // Kind 2 marks the slot as a desktop temporary file, which EsParadox reads later.
    if (!OcuparSlot(std::make_unique<db::TTablaBD>(db::TConexion::Escritorio(carpeta), tabla), Ficheros[slot],
                    NumeroFichero, slot, 2))
        return;
    // The desktop table may still hold rows of an earlier use, so it is emptied on every opening.
    Ficheros[slot]->Vaciar();
}

// Empties a temporary file without opening it: on the desktop it must already be in a slot,
// through AbrirFicheroTemporal, or only the message appears.
void TAplicacion::InicializarFicheroTemporal(int NumeroFichero) {
    // The database types differ here: the temporary files live in the work store
    // above 10, as desktop tables below.
    if (db::TemporalesSqlIte(TipoBD)) {
        const QString tabla = BDatos + Ceros(NumeroFichero, 3);
        if (!ConexionTemporales) throw db::ErrorBD(QStringLiteral("No se ha abierto el almacén de ficheros temporales"));
        ConexionTemporales->Ejecutar(QStringLiteral("DELETE FROM ") + ConexionTemporales->Dialecto().Identificador(tabla));
        return;
    }
    for (int i = 1; i <= TablaFic; ++i) {
        if (IndiceFic[i] == NumeroFichero && Ficheros[i]) {
            Ficheros[i]->Vaciar();
            return;
        }
    }
    ui::Avisos().Aviso(QStringLiteral("No se ha creado el fichero temporal"), QString());
}

// ---------------------------------------------------------------------------
// In-memory tables of callers, and closing

db::TTablaMemoria* TAplicacion::AbrirFicheroClientDataSet(std::unique_ptr<db::TTablaMemoria> Fichero,
                                                          int& FicheroAsignado) {
    int slot = 0;
    for (int i = 1; i <= TablaFic; ++i) {
        if (IndiceFic[i] == 0) {
            slot = i;
            break;
        }
    }
    if (slot == 0) {
        slot = NuevoSlot();
        if (slot == 0) return nullptr;
    }
    // The mark -1 takes the slot without a file number, so no search by number can find it, and
    // DataSetDeSlot knows to look in TablasRegistradas.
    IndiceFic[slot] = -1;
    if (!CrearCamposPersistentes(*Fichero, QStringLiteral("FCDS") + Ceros(slot, 3), slot)) return nullptr;
    FicheroAsignado = slot;
    Fichero->Open();
    TablasRegistradas[slot] = std::move(Fichero);
    return TablasRegistradas[slot].get();
}

void TAplicacion::CerrarFicheroClientDataSet(db::TTablaMemoria* Fichero, int IndiceFichero) {
    if (IndiceFichero < 1 || IndiceFichero > MaxSlots) return;
    // The prefix is given without its leading "F", as QuitarCamposPersistentes expects: slot 4
    // removes the names that start with "FCDS004".
    QuitarCamposPersistentes(QStringLiteral("CDS") + Ceros(IndiceFichero, 3));
    if (Fichero) {
        Fichero->Close();
        // The table is destroyed by whichever list owns it, the registered tables or the reference
        // files, so the caller's pointer must not be used afterwards.
        if (TablasRegistradas[IndiceFichero].get() == Fichero) TablasRegistradas[IndiceFichero].reset();
        for (auto& t : Fichero900)
            if (t.get() == Fichero) t.reset();
    }
    IndiceFic[IndiceFichero] = 0;
}

void TAplicacion::CerrarFichero(int NumeroFichero) {
    int slot = 0;
    AbrirFicheroAplicacion(NumeroFichero, slot);
    // The storage kinds differ here: an in-memory file is emptied, not closed.
    if (EsParadox(NumeroFichero, slot) == MfMemoria) {
        db::TTablaMemoria* tabla =
            (NumeroFichero >= 900 && NumeroFichero <= 940) ? Fichero900[NumeroFichero - 900].get() : nullptr;
        CerrarFicheroClientDataSet(tabla, slot);
        return;
    }
    slot = 0;
    // The slot is searched again by number, so only a slot that really holds the file is released;
    // when there is none, nothing is left to close.
    for (int i = 1; i <= TablaFic; ++i) {
        if (IndiceFic[i] == NumeroFichero) {
            slot = i;
            break;
        }
    }
    if (slot == 0) return;
    QuitarCamposPersistentes(Ceros(NumeroFichero, 5));
    // The data source goes before the table, since it holds a plain pointer to it.
    Source[slot].reset();
    // A slot has its table in one of the three lists; resetting all of them avoids asking for the
    // kind, and resetting an empty pointer does nothing.
    Ficheros[slot].reset();
    FicherosIB[slot].reset();
    FicherosSQL[slot].reset();
    // From here on the slot counts as free and the next file opened can take it.
    IndiceFic[slot] = 0;
}

}  // namespace vkt
