// The data-dictionary catalogues and the descriptions of temporary-store files.
#include "app/Catalogos.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <set>

#include "app/Aplicacion.h"
#include "app/ServicioFicheros.h"
#include "data/Textos.h"
#include "platform/db/Conexion.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

// Reads the data-dictionary catalogues into memory tables, turns their fields into TFichero
// descriptions, and builds the catalogue files from tab-separated sources. A catalogue line holds
// items separated by U+00FF, which the readers map to table columns by position; in the hosted
// edition a service supplies the file and field rows instead. CogerFicheroTratar takes its
// descriptions from the CDSCampos table, so that table has to be loaded before a description is
// first asked for. On the other side, GenerarCatalogos checks the sources and writes the _F and _C
// files with the item order and sorting that the readers count on.
const QChar kSeparador(0x00FF);

QString Elemento(const QString& linea, int i) { return ExtraerElemento(linea, QString(kSeparador), i); }
int ElementoEntero(const QString& linea, int i) { return ValorEntero(Elemento(linea, i).trimmed()); }

QString Ceros(int valor, int n) { return NumeroConCeros(valor, n); }

using db::TipoDato;

// Columns of the file dataset and of the field dataset, in catalogue order.
struct Columna {
    const char* Nombre;
    TipoDato Tipo;
    // Width of a text column, and 0 for the integer ones.
    int Tamano;
};

// The order is shared with two places in CrearTemporalFicheros: the list of item positions and the
// row built from the service. A column added or moved here has to change in both.
const Columna kColumnasFicheros[] = {
    {"COD", TipoDato::Entero, 0}, {"NOM", TipoDato::Texto, 40}, {"VIS", TipoDato::Texto, 1},
    {"MAE", TipoDato::Texto, 1},  {"TEM", TipoDato::Texto, 1},  {"ORVANE", TipoDato::Texto, 1},
    {"TIT", TipoDato::Texto, 40}, {"DET", TipoDato::Texto, 1},  {"FICMAE", TipoDato::Entero, 0},
    {"MODU", TipoDato::Entero, 0}};

// The columns follow the items of a field line one to one, so CrearTemporalCampos reads them with
// a plain 0, 1, 2... sequence. The row it builds from the service has to keep this order too.
const Columna kColumnasCampos[] = {
    {"FIC", TipoDato::Entero, 0},   {"ORD", TipoDato::Entero, 0},    {"CAM", TipoDato::Texto, 6},
    {"NOM", TipoDato::Texto, 40},   {"ETI", TipoDato::Texto, 40},    {"AYU", TipoDato::Texto, 200},
    {"BUS", TipoDato::Texto, 30},   {"TIP", TipoDato::Entero, 0},    {"LON", TipoDato::Entero, 0},
    {"REL", TipoDato::Texto, 1},    {"FICENL", TipoDato::Entero, 0}, {"CAMEN1", TipoDato::Texto, 6},
    {"CAMEN2", TipoDato::Texto, 6}, {"CLA", TipoDato::Texto, 1},     {"CAR", TipoDato::Texto, 1},
    {"VER", TipoDato::Texto, 8},    {"MODU", TipoDato::Entero, 0}};

const Columna kColumnasMenus[] = {{"COD", TipoDato::Entero, 0},    {"NIV", TipoDato::Entero, 0},
                                  {"NOM", TipoDato::Texto, 40},    {"PRO", TipoDato::Entero, 0},
                                  {"TIT", TipoDato::Texto, 40},    {"RAPDEF", TipoDato::Entero, 0},
                                  {"GRADEF", TipoDato::Entero, 0}};

// Builds an empty table with a unique primary index: COD identifies a file or a menu, FIC and ORD
// together a field. Columns and index are declared before CrearTabla makes the table.
template <size_t N>
std::unique_ptr<db::TTablaMemoria> TablaCatalogo(const QString& nombre, const Columna (&columnas)[N],
                                                 const QString& clave) {
    auto t = std::make_unique<db::TTablaMemoria>(nombre);
    for (const Columna& c : columnas) t->AnadirCampo(QString::fromLatin1(c.Nombre), c.Tipo, c.Tamano);
    t->AnadirIndice(QString(), clave, db::ixPrimario | db::ixUnico);
    t->CrearTabla();
    return t;
}

// A row from the items of a catalogue line, in column order: integers read as
// integers (blanks around them ignored), texts as they are.
template <size_t N>
void AnadirFilaCatalogo(db::TTablaMemoria& t, const Columna (&columnas)[N], const QList<int>& elementos,
                        const QString& linea, const QString& ruta) {
    QVariantList fila;
    for (size_t i = 0; i < N; ++i) {
        // elementos says which item feeds each column and needs an entry per column. For the
        // files, column 5 (ORVANE) reads item 6, because item 5 is a mark that has no column.
        const int e = elementos[int(i)];
        if (columnas[i].Tipo == TipoDato::Entero) fila << ElementoEntero(linea, e);
        else fila << Elemento(linea, e);
    }
    try {
        t.AnadirFila(fila);
    } catch (const db::ErrorBD& e) {
        // The path is added because the table's own message cannot tell which catalogue the row
        // came from.
        throw db::ErrorBD(QStringLiteral("%1 (%2)").arg(e.Mensaje(), ruta));
    }
}

QList<int> Secuencia(int n) {
    QList<int> r;
    for (int i = 0; i < n; ++i) r << i;
    return r;
}

// A TIP as the type code of a description: 17 (a decimal column) is a number.
int TipoDescripcion(int tip) { return tip == 17 ? 3 : tip; }

}  // namespace

// ---------------------------------------------------------------------------
// Catalogue files

bool LeerLineasCatalogo(const QString& ruta, QStringList& Lineas) {
    // Returns false just for a file that does not exist, which lets LineasCatalogo try another
    // place. A file that exists but cannot be opened throws, and an empty one returns true with no
    // lines.
    Lineas.clear();
    QFile f(ruta);
    if (!f.exists()) return false;
    if (!f.open(QIODevice::ReadOnly))
        throw db::ErrorBD(QStringLiteral("No se puede leer el fichero %1: %2").arg(ruta, f.errorString()));
    const QString texto = os::DecodificarCp1252(f.readAll());
    for (QString linea : texto.split(QLatin1Char('\n'))) {
        // Lines end in CR LF; splitting at the line feed leaves the carriage return, which would
        // otherwise become part of the last item.
        if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
        if (!linea.isEmpty()) Lineas << linea;
    }
    return true;
}

std::map<int, std::vector<CampoCatalogo>> CamposPorFichero(db::TTablaMemoria& Campos) {
    std::map<int, std::vector<CampoCatalogo>> r;
    // Works on a cloned cursor with filter and range removed, so all fields are seen whatever view
    // the caller has on the table. The index on FIC;ORD puts the fields of each vector in ORD
    // order.
    auto cursor = Campos.ClonarCursor();
    cursor->SetFiltrado(false);
    cursor->CancelRange();
    cursor->SetCamposIndice(QStringLiteral("FIC;ORD"));
    // The column positions are looked up once, before the loop, instead of by name for each row.
    const int iFic = cursor->IndiceCampo(QStringLiteral("FIC")), iOrd = cursor->IndiceCampo(QStringLiteral("ORD")),
              iCam = cursor->IndiceCampo(QStringLiteral("CAM")), iTip = cursor->IndiceCampo(QStringLiteral("TIP")),
              iLon = cursor->IndiceCampo(QStringLiteral("LON")), iCla = cursor->IndiceCampo(QStringLiteral("CLA"));
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        CampoCatalogo c;
        c.Orden = cursor->Valor(iOrd).toInt();
        c.Campo = cursor->Valor(iCam).toString().trimmed();
        c.Tipo = cursor->Valor(iTip).toInt();
        c.Longitud = cursor->Valor(iLon).toInt();
        c.Clave = cursor->Valor(iCla).toString() == QLatin1String("*");
        // The entry of a file is created by its first field, so a file without fields is missing
        // from the map rather than present with an empty vector.
        r[cursor->Valor(iFic).toInt()].push_back(c);
    }
    return r;
}

// ---------------------------------------------------------------------------
// Datasets built from the catalogues

namespace {

QString RutaCatalogo(const TAplicacion& a, const QString& aplicacion, const QString& nombre) {
    const QString carpeta = aplicacion == QLatin1String("VKTUTIL") ? QStringLiteral("\\FICHEROS\\")
                                                                    : QStringLiteral("\\CONFIG\\");
    return os::RutaReal(a.DiscoPrograma + a.RutaRaiz + QStringLiteral("\\") + aplicacion + carpeta + nombre);
}

// The lines of the file or field catalogue of an application: its own, in
// its folder, or the copy this program keeps among its own files (the
// accounting application's, which the link reads); then the accounting
// catalogue of the real application as a fallback for VKTCUE and VKTSOD;
// false when none exists.
bool LineasCatalogo(const TAplicacion& a, const QString& aplicacion, const QString& sufijo, QStringList& lineas,
                    QString& ruta) {
    // ruta follows the place being tried, since the callers put it in their error messages. After
    // a false result it holds the last path tried.
    ruta = RutaCatalogo(a, aplicacion, aplicacion + sufijo);
    if (LeerLineasCatalogo(ruta, lineas)) return true;
    if (aplicacion != a.Aplicacion && !a.Aplicacion.isEmpty()) {
        // This is where GenerarCatalogos leaves the catalogue of another application: in the
        // CONFIG folder of the running one, under the other's code, such as VKTCON_F.VKT.
        const QString copia = RutaCatalogo(a, a.Aplicacion, aplicacion + sufijo);
        if (LeerLineasCatalogo(copia, lineas)) {
            ruta = copia;
            return true;
        }
    }
    // The fallback depends on the real application of this installation, not on the one asked for,
    // and it looks for the VKTCON catalogue inside that application's folder.
    if (a.AplicacionReal == QLatin1String("VKTCUE") || a.AplicacionReal == QLatin1String("VKTSOD")) {
        ruta = RutaCatalogo(a, a.AplicacionReal, QStringLiteral("VKTCON") + sufijo);
        return LeerLineasCatalogo(ruta, lineas);
    }
    return false;
}

}  // namespace

std::unique_ptr<db::TTablaMemoria> TAplicacion::CrearTemporalFicheros(const QString& NombreAplicacion, bool Todos) {
    auto t = TablaCatalogo(QStringLiteral("Ficheros") + NombreAplicacion, kColumnasFicheros, QStringLiteral("COD"));
    if (VersionRemota && AplicacionEnServicioFicheros(Aplicacion)) {
        // The hosted edition: the data files of the running application from
        // the data-dictionary service, with the same filters.
        const QString si = QStringLiteral("*");
        // The service is asked by the number of the running application; here NombreAplicacion
        // serves just to name the table.
        for (const Fichero& f : GetServicioFicheros(false, UrlServicioEstructuraFicheros)->GetFicheros(NumeroAplicacion)) {
            if (!Todos && (f.Visualizar != si || f.Temporal == si)) continue;
            if (!EsOrvaneFiles && f.Orvane == si) continue;
            t->AnadirFila({f.Codigo, f.Nombre, f.Visualizar, f.EsMaestro, f.Temporal, f.Orvane, f.Titulo, f.EsDetalle,
                           f.CodigoFicheroMaestro, f.CodigoModulo});
        }
        t->First();
        return t;
    }
    QStringList lineas;
    QString ruta;
    if (!LineasCatalogo(*this, NombreAplicacion, QStringLiteral("_F.VKT"), lineas, ruta)) return t;
    const QList<int> elementos = {0, 1, 2, 3, 4, 6, 7, 8, 9, 10};
    const QString marca = QStringLiteral("*");
    for (const QString& linea : lineas) {
        if (Elemento(linea, 5) == marca) continue;
        if (!Todos && (Elemento(linea, 2) != marca || Elemento(linea, 4) == marca)) continue;
        if (!EsOrvaneFiles && Elemento(linea, 6) == marca) continue;
        AnadirFilaCatalogo(*t, kColumnasFicheros, elementos, linea, ruta);
    }
    t->First();
    return t;
}

std::unique_ptr<db::TTablaMemoria> TAplicacion::CrearTemporalCampos(const QString& NombreAplicacion, int NumFichero) {
    MensajeProceso = QStringLiteral("Abriendo fichero de campos (midas)");
    // The number is padded to three digits, so file 7 of VKTCON gives CamposVKTCON007, and 0,
    // which asks for all files, gives CamposVKTCON000.
    auto t = TablaCatalogo(QStringLiteral("Campos") + NombreAplicacion + Ceros(NumFichero, 3), kColumnasCampos,
                           QStringLiteral("FIC;ORD"));
    if (VersionRemota && AplicacionEnServicioFicheros(Aplicacion)) {
        // The hosted edition: the service answers every field in file order.
        for (const Campo& c :
             GetServicioFicheros(false, UrlServicioEstructuraFicheros)->GetCamposByPrograma(NumeroAplicacion)) {
            // Stopping at the first higher number relies on the answer being sorted by file; in
            // another order, fields that come later would be lost.
            if (NumFichero != 0 && c.Fichero > NumFichero) break;
            if (NumFichero != 0 && c.Fichero != NumFichero) continue;
            t->AnadirFila({c.Fichero, c.Orden, c.NombreCampo, c.Nombre, c.Etiqueta, c.Ayuda, c.Busqueda, c.Tipo,
                           c.Longitud, c.EsRelacionado, c.FicheroEnlazado, c.Campo1Enlace, c.Campo2Enlace, c.EsClave,
                           c.Caracteres, c.Version, c.CodigoModulo});
        }
        t->First();
        return t;
    }
    QStringList lineas;
    QString ruta;
    if (!LineasCatalogo(*this, NombreAplicacion, QStringLiteral("_C.VKT"), lineas, ruta)) return t;
    const QList<int> elementos = Secuencia(ElementosCatalogoCampos);
    for (const QString& linea : lineas) {
        const int fic = ElementoEntero(linea, 0);
        // A line without a valid file number is passed over before the sort test below, so it
        // neither adds a row nor ends the reading.
        if (fic == 0) continue;
        // The catalogue is sorted by file number.
        if (NumFichero != 0 && fic > NumFichero) break;
        if (NumFichero == 0 || fic == NumFichero) AnadirFilaCatalogo(*t, kColumnasCampos, elementos, linea, ruta);
    }
    t->First();
    return t;
}

std::unique_ptr<db::TTablaMemoria> TAplicacion::CrearTemporalMenus(const QString& NombreAplicacion, bool Todos) {
    auto t = TablaCatalogo(QString(), kColumnasMenus, QStringLiteral("COD"));
    QString codigo = NombreAplicacion;
    // Language 1 has no suffix and the others carry their number less one: language 2 of VKTCON
    // reads VKTCON1_R.VKT. The folder keeps the plain application name.
    if (Idioma != 1) codigo += QString::number(Idioma - 1);
    const QString ruta = os::RutaReal(DiscoPrograma + RutaRaiz + QStringLiteral("\\") + NombreAplicacion +
                                      QStringLiteral("\\CONFIG\\") + codigo + QStringLiteral("_R.VKT"));
    QStringList lineas;
    // A missing menu catalogue is an error, whereas a missing file or field catalogue gives an
    // empty table.
    if (!LeerLineasCatalogo(ruta, lineas)) throw db::ErrorBD(QStringLiteral("No se encuentra el fichero %1").arg(ruta));
    // NOM is taken from item 9, not from item 2, and the last two columns from items 10 and 11.
    const QList<int> elementos = {0, 1, 9, 3, 4, 10, 11};
    for (const QString& linea : lineas) {
        const int cod = ElementoEntero(linea, 0);
        if (!Todos && (cod < 1 || cod > 599)) continue;
        AnadirFilaCatalogo(*t, kColumnasMenus, elementos, linea, ruta);
    }
    t->First();
    return t;
}

// ---------------------------------------------------------------------------
// Descriptions of the files of the temporary store

std::unique_ptr<TFichero> TAplicacion::CargarDefinicionFichero(int NumeroFichero, int Numero, int Metodo) {
    // The storage kinds differ here: only the files of the work store are described here.
    if (EsParadox(NumeroFichero, Numero) != MfSqlIte) return nullptr;
    // Method 1 describes the file from the dictionary in CDSCampos, method 2 from the table that
    // already exists in the store. Null comes back for another method, as for a file kept in
    // another engine.
    if (Metodo == 1) return CargarDefinicionFicheroSqlIteTemporal(NumeroFichero);
    if (Metodo == 2) return CargarDefinicionFicheroSqlIteTemporalDeEsquema(NumeroFichero);
    return nullptr;
}

std::unique_ptr<TFichero> TAplicacion::CargarDefinicionFicheroSqlIteTemporal(int NumeroFichero) {
    auto f = std::make_unique<TFichero>();
    f->Numero = NumeroFichero;
    // The table name is the database code followed by the file number in three digits: database
    // 001 and file 45 give 001045.
    f->Nombre = BDatos + Ceros(NumeroFichero, 3);
    f->Temporal = true;
    // Without the field dictionary the caller gets a description with name and number but no
    // fields, not a null pointer.
    if (!CDSCampos) return f;
    auto cursor = CDSCampos->ClonarCursor();
    cursor->SetFiltrado(false);
    cursor->SetCamposIndice(QStringLiteral("FIC;ORD"));
    // The range needs the FIC;ORD index set just before it; giving FIC alone at both ends selects
    // the fields of this one file.
    cursor->SetRange({NumeroFichero}, {NumeroFichero});
    int i = 0;
    for (cursor->First(); !cursor->Eof(); cursor->Next()) {
        // Fields are numbered by their place in the loop, starting at 1, so the numbering has no
        // gaps even where ORD has them.
        f->AnadirCampo(cursor->Texto(QStringLiteral("CAM")).trimmed(), cursor->Texto(QStringLiteral("NOM")),
                       TipoDescripcion(cursor->Entero(QStringLiteral("TIP"))),
                       cursor->Texto(QStringLiteral("CLA")) == QLatin1String("*"), cursor->Entero(QStringLiteral("LON")),
                       ++i);
    }
    return f;
}

std::unique_ptr<TFichero> TAplicacion::CargarDefinicionFicheroSqlIteTemporalDeEsquema(int NumeroFichero) {
    auto f = std::make_unique<TFichero>();
    f->Numero = NumeroFichero;
    f->Nombre = BDatos + Ceros(NumeroFichero, 3);
    f->Temporal = true;
    // The description comes from the live table, so the temporary store has to be open already.
    if (!ConexionTemporales) throw db::ErrorBD(QStringLiteral("No se ha abierto el almacén de ficheros temporales"));
    static const QRegularExpression reTamano(QStringLiteral("\\((\\d+)"));
    const auto filas =
        ConexionTemporales->LeerFilas(QStringLiteral("SELECT cid, name, type, pk FROM pragma_table_info(?)"), {f->Nombre});
    for (const QVariantList& fila : filas) {
        // The declared type is compared in capitals. VARCHAR(40) gives code 1 and size 40, INTEGER
        // code 2 and DECIMAL(15,2) code 3, both with size 0; an unrecognised type stays at code 0.
        const QString tipo = fila.value(2).toString().toUpper();
        int codigo = 0, tamano = 0;
        if (tipo.contains(QLatin1String("INTEGER"))) {
            codigo = 2;
        } else if (tipo.contains(QLatin1String("VARCHAR"))) {
            codigo = 1;
            const QRegularExpressionMatch m = reTamano.match(tipo);
            if (m.hasMatch()) tamano = m.captured(1).toInt();
        } else if (tipo.contains(QLatin1String("DECIMAL"))) {
            codigo = 3;
        }
        // Every column of a composite key is a key field (pk numbers them 1, 2, ...).
        f->AnadirCampo(fila.value(1).toString(), QString(), codigo, fila.value(3).toInt() >= 1, tamano,
                       fila.value(0).toInt() + 1);
    }
    return f;
}

// Returns a description owned by DefinicionFichero; the caller must not delete it. The entries are
// separate objects, so the pointer survives growth of the vector but not removal of its entry.
// FicheroDefinicionAsignado receives the index and is left untouched when the result is null.
TFichero* TAplicacion::CogerFicheroTratar(int NumeroFichero, int& FicheroDefinicionAsignado, bool CrearDefinicion) {
    TFichero* hallado = nullptr;
    // The count and the vector can differ: a cache emptied by resetting the count still holds old
    // entries, so just the part covered by both is searched.
    const int enUso = std::min<int>(NumeroDefinicionesFicheros, int(DefinicionFichero.size()));
    for (int i = 0; i < enUso; ++i) {
        if (DefinicionFichero[i] && DefinicionFichero[i]->Numero == NumeroFichero) {
            hallado = DefinicionFichero[i].get();
            FicheroDefinicionAsignado = i;
        }
    }
    if (hallado || !CrearDefinicion) return hallado;
    // Method 1 builds from the dictionary. The result is null for a file outside the work store,
    // and then nothing is cached.
    std::unique_ptr<TFichero> nueva = CargarDefinicionFichero(NumeroFichero, 0, 1);
    if (!nueva) return nullptr;
    // Entries beyond the count in use belong to an emptied cache: replaced.
    if (int(DefinicionFichero.size()) > enUso) DefinicionFichero.resize(enUso);
    DefinicionFichero.push_back(std::move(nueva));
    NumeroDefinicionesFicheros = enUso + 1;
    FicheroDefinicionAsignado = NumeroDefinicionesFicheros - 1;
    return DefinicionFichero.back().get();
}

// ---------------------------------------------------------------------------
// The shipped catalogue, made from its sources

namespace {

// One source file: its "F" line and its "C" lines, with the line numbers kept so that later checks
// can point to the exact place.
struct FuenteFichero {
    QString Fuente;
    int Numero = 0;         // as the program addresses it (45002)
    QStringList Fichero;    // items of the "F" line
    struct Campo {
        QStringList Items;
        int Linea = 0;
    };
    std::vector<Campo> Campos;
    int LineaF = 0;
};

// Catalogue column size of each item (0: a number or no limit).
const int kTamanosF[ElementosCatalogoFicheros] = {0, 40, 1, 1, 1, 1, 1, 40, 1, 0, 0};
// These widths repeat those of kColumnasCampos, so a source that passes the check fits the columns
// it is later read into. Change both together.
const int kTamanosC[ElementosCatalogoCampos] = {0, 0, 6, 40, 40, 200, 30, 0, 0, 1, 0, 6, 6, 1, 1, 8, 0};
const bool kNumericosF[ElementosCatalogoFicheros] = {true, false, false, false, false, false, false, false, false, true, true};
const bool kNumericosC[ElementosCatalogoCampos] = {true,  true,  false, false, false, false, false, true, true,
                                                   false, true,  false, false, false, false, false, true};
// Positions of the items that work as marks and may hold just "*" or nothing. In a field line they
// are REL, CLA and CAR.
const int kBanderasF[] = {2, 3, 4, 5, 6, 8};
const int kBanderasC[] = {9, 13, 14};

// Faults are added to faltas and reading goes on, so one run reports as many as it can. A source
// with faulty lines is still returned, which lets the field checks run on it too; one without an F
// line is left out.
std::vector<FuenteFichero> LeerFuentes(const QString& Fuentes, QStringList& faltas) {
    std::vector<FuenteFichero> r;
    QDir dir(Fuentes);
    if (!dir.exists()) {
        faltas << QStringLiteral("No existe la carpeta %1").arg(Fuentes);
        return r;
    }
    // Sorting by name makes the order of the messages the same on any machine.
    const QFileInfoList ficheros = dir.entryInfoList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    for (const QFileInfo& info : ficheros) {
        QFile f(info.filePath());
        if (!f.open(QIODevice::ReadOnly)) {
            faltas << QStringLiteral("%1: no se puede leer").arg(info.fileName());
            continue;
        }
        FuenteFichero fuente;
        fuente.Fuente = info.fileName();
        const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (int n = 0; n < lineas.size(); ++n) {
            QString linea = lineas[n];
            if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
            if (linea.trimmed().isEmpty() || linea.startsWith(QLatin1Char('#'))) continue;
            // The line is split untrimmed, because empty items between or after tabs hold
            // positions. The first item is the line type; once it is taken off, item 0 is the file
            // number, as in the catalogue.
            QStringList items = linea.split(QLatin1Char('\t'));
            const QString tipo = items.takeFirst();
            const QString donde = QStringLiteral("%1:%2").arg(fuente.Fuente).arg(n + 1);
            const int esperados = tipo == QLatin1String("F") ? ElementosCatalogoFicheros : ElementosCatalogoCampos;
            if (tipo != QLatin1String("F") && tipo != QLatin1String("C")) {
                faltas << QStringLiteral("%1: línea que no es F ni C").arg(donde);
                continue;
            }
            while (items.size() > esperados && items.back().isEmpty()) items.removeLast();
            // Empty items at the end have been dropped, so surplus tabs do no harm and just real
            // content beyond the limit is a fault. Short lines are then padded to full length,
            // which lets the code below index any position without checking.
            if (items.size() > esperados) {
                faltas << QStringLiteral("%1: %2 elementos, como mucho %3").arg(donde).arg(items.size()).arg(esperados);
                continue;
            }
            while (items.size() < esperados) items << QString();
            const int* tamanos = tipo == QLatin1String("F") ? kTamanosF : kTamanosC;
            const bool* numericos = tipo == QLatin1String("F") ? kNumericosF : kNumericosC;
            for (int i = 0; i < esperados; ++i) {
                const QString& v = items[i];
                // U+00FF can be written in code page 1252, but inside an item it would be read
                // back as a separator, so it is refused by name.
                if (!os::EsCodificableCp1252(v) || v.contains(QChar(0x00FF)))
                    faltas << QStringLiteral("%1: el elemento %2 no cabe en el catálogo").arg(donde).arg(i);
                if (tamanos[i] > 0 && v.size() > tamanos[i])
                    faltas << QStringLiteral("%1: el elemento %2 pasa de %3 caracteres").arg(donde).arg(i).arg(tamanos[i]);
                bool ok = true;
                // A blank number is accepted: ok stays true unless there is text that does not
                // convert.
                if (numericos[i] && !v.trimmed().isEmpty()) v.trimmed().toInt(&ok);
                if (!ok) faltas << QStringLiteral("%1: el elemento %2 no es un número").arg(donde).arg(i);
            }
            if (tipo == QLatin1String("F")) {
                if (!fuente.Fichero.isEmpty()) faltas << QStringLiteral("%1: segunda línea F").arg(donde);
                fuente.Fichero = items;
                fuente.LineaF = n + 1;
                fuente.Numero = items[0].trimmed().toInt();
                for (int b : kBanderasF)
                    if (!items[b].isEmpty() && items[b] != QLatin1String("*"))
                        faltas << QStringLiteral("%1: la marca %2 ha de ser \"*\" o nada").arg(donde).arg(b);
            } else {
                fuente.Campos.push_back({items, n + 1});
                for (int b : kBanderasC)
                    if (!items[b].isEmpty() && items[b] != QLatin1String("*"))
                        faltas << QStringLiteral("%1: la marca %2 ha de ser \"*\" o nada").arg(donde).arg(b);
            }
        }
        if (fuente.Fichero.isEmpty()) {
            faltas << QStringLiteral("%1: falta la línea F").arg(fuente.Fuente);
            continue;
        }
        bool ok = false;
        // The part of the file name before the first hyphen has to be the number of the F line: a
        // source for file 45002 can be called 45002-clientes.tsv.
        const int numeroNombre = info.completeBaseName().section(QLatin1Char('-'), 0, 0).toInt(&ok);
        if (!ok || numeroNombre != fuente.Numero)
            faltas << QStringLiteral("%1: el fichero %2 no corresponde al nombre de la fuente").arg(fuente.Fuente).arg(fuente.Numero);
        r.push_back(std::move(fuente));
    }
    return r;
}

// Checks the fields of one source against each other. It relies on the padding done by
// LeerFuentes, as it reads items up to 13 without testing the length.
void ComprobarCampos(const FuenteFichero& f, QStringList& faltas) {
    // One capital and up to five more characters, which keeps the code within the six of the CAM
    // column.
    static const QRegularExpression reCodigo(QStringLiteral("^[A-Z][A-Z0-9_]{0,5}$"));
    std::set<QString> codigos;
    bool claves = true;  // still in the leading key fields
    int orden = 0;
    for (const auto& c : f.Campos) {
        const QString donde = QStringLiteral("%1:%2").arg(f.Fuente).arg(c.Linea);
        if (c.Items[0].trimmed().toInt() != f.Numero)
            faltas << QStringLiteral("%1: campo de otro fichero (%2)").arg(donde, c.Items[0]);
        // The expected number goes up with each field, so the orders must run 1, 2, 3... without
        // gaps. After a wrong one the count still follows the position, and the correct fields
        // behind it are not reported.
        if (c.Items[1].trimmed().toInt() != ++orden)
            faltas << QStringLiteral("%1: el orden ha de ser %2").arg(donde).arg(orden);
        const QString cam = c.Items[2];
        if (!reCodigo.match(cam).hasMatch())
            faltas << QStringLiteral("%1: código de campo no válido \"%2\"").arg(donde, cam);
        if (!codigos.insert(cam).second) faltas << QStringLiteral("%1: campo %2 repetido").arg(donde, cam);
        const int tip = c.Items[7].trimmed().toInt();
        // Text that is not a number converts to 0, which is a valid type, so the blank item is
        // tested separately.
        if (c.Items[7].trimmed().isEmpty() || tip < 0 || tip > 17)
            faltas << QStringLiteral("%1: tipo de campo %2 desconocido").arg(donde, c.Items[7]);
        if (tip == 1 && c.Items[8].trimmed().toInt() <= 0)
            faltas << QStringLiteral("%1: el texto %2 no tiene longitud").arg(donde, cam);
        const bool clave = c.Items[13] == QLatin1String("*");
        if (clave && !claves) faltas << QStringLiteral("%1: la clave %2 no va al principio").arg(donde, cam);
        if (clave && (tip == 0 || tip == 16 || tip == 11 || tip == 12))
            faltas << QStringLiteral("%1: la clave %2 ha de tener columna de valor simple").arg(donde, cam);
        // The first field without the mark closes the key. With the marks "*", "*", nothing, "*",
        // the fourth field is reported.
        if (!clave) claves = false;
    }
}

QString CodigoAplicacionDeFichero(int numero, const TAplicacion& a, int& tabla) {
    tabla = numero;
    // From 1001 to 97999 the thousands are the application slot and the rest the table: 45002 is
    // table 2 of slot 45. Numbers outside that range belong whole to the running application, so
    // 921 stays table 921. An empty slot, or one beyond MaxAplicaciones, gives an empty code,
    // which the caller reports.
    if (numero > 1000 && numero < 98000) {
        tabla = numero % 1000;
        const int n = numero / 1000;
        return n <= TAplicacion::MaxAplicaciones ? a.Aplicaciones[n] : QString();
    }
    return a.Aplicacion;
}

QByteArray LineaCatalogo(QStringList items) {
    while (!items.isEmpty() && items.back().isEmpty()) items.removeLast();
    // The line ends in CR LF, which LeerLineasCatalogo takes off again. Empty items at the end
    // have been left out, so lines can be shorter than the full item count.
    return os::CodificarCp1252(items.join(kSeparador)) + QByteArrayLiteral("\r\n");
}

}  // namespace

QStringList ComprobarFuentesCatalogo(const QString& Fuentes) {
    QStringList faltas;
    const std::vector<FuenteFichero> fuentes = LeerFuentes(Fuentes, faltas);
    // A freshly made TAplicacion supplies the slot table and the code of the program; no
    // installation is opened for the check.
    TAplicacion a;
    // Repeats are looked for by application and table, not by the full number, so two different
    // numbers that lead to the same table are caught as well.
    std::map<QString, std::set<int>> usados;
    for (const FuenteFichero& f : fuentes) {
        ComprobarCampos(f, faltas);
        int tabla = 0;
        const QString codigo = CodigoAplicacionDeFichero(f.Numero, a, tabla);
        if (codigo.isEmpty())
            faltas << QStringLiteral("%1: ninguna aplicación lleva el fichero %2").arg(f.Fuente).arg(f.Numero);
        else if (!usados[codigo].insert(tabla).second)
            faltas << QStringLiteral("%1: el fichero %2 ya está en otra fuente").arg(f.Fuente).arg(f.Numero);
        if (f.Campos.empty()) faltas << QStringLiteral("%1: el fichero %2 no tiene campos").arg(f.Fuente).arg(f.Numero);
    }
    return faltas;
}

QStringList GenerarCatalogos(const QString& Fuentes, const QString& Raiz) {
    // The check covers all sources before the first file is written, so a fault in one of them
    // leaves the existing catalogues as they were.
    const QStringList faltas = ComprobarFuentesCatalogo(Fuentes);
    if (!faltas.isEmpty())
        throw db::ErrorBD(QStringLiteral("Catálogo incorrecto:\n") + faltas.join(QLatin1Char('\n')));
    QStringList avisos;
    const std::vector<FuenteFichero> fuentes = LeerFuentes(Fuentes, avisos);
    TAplicacion a;
    // Per application: files by table number.
    std::map<QString, std::map<int, const FuenteFichero*>> porAplicacion;
    // The maps hold pointers into fuentes, so the vector must stay alive and unchanged until the
    // files are written.
    for (const FuenteFichero& f : fuentes) {
        int tabla = 0;
        porAplicacion[CodigoAplicacionDeFichero(f.Numero, a, tabla)][tabla] = &f;
    }
    QStringList escritos;
    for (const auto& [codigo, ficheros] : porAplicacion) {
        QByteArray catalogoF, catalogoC;
        // The map gives the tables in ascending order. CrearTemporalCampos depends on that,
        // because it stops reading at the first file number above the one it wants.
        for (const auto& [tabla, f] : ficheros) {
            QStringList items = f->Fichero;
            // The catalogue carries the table number inside its application, so 45002 is written
            // as 2. The field lines get the same number, which ties them to their file.
            items[0] = QString::number(tabla);
            catalogoF += LineaCatalogo(items);
            for (const auto& c : f->Campos) {
                QStringList campo = c.Items;
                campo[0] = QString::number(tabla);
                catalogoC += LineaCatalogo(campo);
            }
        }
        // The dictionary of another application of the family that the
        // program reads (the accounting link's) stays among the program's
        // own files: a folder of that application would count it installed.
        const bool propia = codigo == a.Aplicacion || codigo == QLatin1String("VKTVKT");
        const QString carpeta = QDir(Raiz).filePath((propia ? codigo : a.Aplicacion) + QStringLiteral("/CONFIG"));
        if (!QDir().mkpath(carpeta)) throw db::ErrorBD(QStringLiteral("No se puede crear la carpeta %1").arg(carpeta));
        for (const auto& [sufijo, datos] : {std::pair{QStringLiteral("_F.VKT"), catalogoF}, std::pair{QStringLiteral("_C.VKT"), catalogoC}}) {
            // The copy an earlier run of the generator left in a folder of
            // that application goes: the program's copy is built here.
            if (!propia) {
                const QString antigua = QDir(Raiz).filePath(codigo + QStringLiteral("/CONFIG/") + codigo + sufijo);
                if (QFileInfo::exists(antigua) && !QFile::remove(antigua))
                    throw db::ErrorBD(QStringLiteral("No se puede borrar el fichero %1").arg(antigua));
                // rmpath removes just empty folders, so a folder of that application with other
                // files in it stays.
                QDir(Raiz).rmpath(codigo + QStringLiteral("/CONFIG"));
            }
            const QString ruta = QDir(carpeta).filePath(codigo + sufijo);
            // QSaveFile writes to a temporary file and puts it in place at commit, so a failed
            // write leaves the earlier catalogue whole. The _F and _C files are committed one
            // after the other, not as a pair.
            QSaveFile s(ruta);
            if (!s.open(QIODevice::WriteOnly) || s.write(datos) != datos.size() || !s.commit())
                throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1: %2").arg(ruta, s.errorString()));
            escritos << ruta;
        }
    }
    return escritos;
}

}  // namespace vkt
