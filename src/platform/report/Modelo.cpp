/*
 * Reads and writes the JSON layout files of print models and turns their pages into printed
 * documents. LeerProyectoModelos builds a project through ElementoDe and Medida, which throw on
 * values out of bounds; EscribirProyectoModelos goes the other way through ElementoJson. Documento
 * picks the pages and, where one has a data band, has PaginasConDatos lay the rows out over as
 * many pages as they need and RellenarBandasDeUnaFila fill the further bands. Both move the cursor
 * of the data sets they are handed.
 */
#include "platform/report/Modelo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

#include "platform/db/DataSet.h"
#include "platform/report/Bandas.h"

namespace vkt::report {

namespace {

// Ties a kind's name in the file to its element type. Reading and writing both search this table,
// so a kind added here is known in both directions. Pictures have two names, told apart by Jpeg.
struct NombreTipo {
    const char* Nombre;
    TipoElemento Tipo;
    bool Jpeg;
};
constexpr NombreTipo kTipos[] = {
    {"texto", TipoElemento::Texto, false},   {"memo", TipoElemento::Memo, false},
    {"linea", TipoElemento::Linea, false},   {"caja", TipoElemento::Caja, false},
    {"imagen", TipoElemento::Imagen, false}, {"jpeg", TipoElemento::Imagen, true},
    {"codigobarras", TipoElemento::CodigoBarras, false}, {"seccion", TipoElemento::Seccion, false},
};

QString NombreDeTipo(const TElemento& e) {
    for (const NombreTipo& t : kTipos)
        if (t.Tipo == e.Tipo && (e.Tipo != TipoElemento::Imagen || t.Jpeg == e.Jpeg))
            return QString::fromLatin1(t.Nombre);
    return QStringLiteral("texto");
}

// Optional keys are left out while they hold the value ElementoDe assumes for a missing key. A
// default changed on one side must change on the other, or files already written read back
// differently.
QJsonObject ElementoJson(const TElemento& e) {
    QJsonObject o;
    o["tipo"] = NombreDeTipo(e);
    o["nombre"] = e.Nombre;
    if (!e.Seccion.isEmpty()) o["seccion"] = e.Seccion;
    o["x"] = e.X;
    o["y"] = e.Y;
    o["ancho"] = e.Ancho;
    o["alto"] = e.Alto;
    if (!e.Texto.isEmpty()) o["texto"] = e.Texto;
    o["fuente"] = e.Fuente.Familia;
    o["tamano"] = e.Fuente.Tamano;
    if (e.Fuente.Negrita) o["negrita"] = true;
    if (e.Fuente.Cursiva) o["cursiva"] = true;
    if (e.Alin == Alineacion::Centro) o["alin"] = "centro";
    if (e.Alin == Alineacion::Derecha) o["alin"] = "derecha";
    if (e.AjusteLinea) o["ajuste"] = true;
    o["grosor"] = e.Grosor;
    if (e.Fondo.isValid()) o["fondo"] = e.Fondo.name();
    if (!e.Visible) o["visible"] = false;
    if (e.Tipo == TipoElemento::CodigoBarras) o["simbologia"] = e.Simbologia;
    if (e.Datos) o["datos"] = true;
    if (e.Hasta > 0) o["hasta"] = e.Hasta;
    if (!e.Conexion.isEmpty()) o["conexion"] = e.Conexion;
    if (e.AlFinal) o["final"] = true;
    if (!e.Formato.isEmpty()) o["formato"] = e.Formato;
    return o;
}

// Sane bounds of a layout: the preview draws a page as one image and the
// canvas works in hundredths of a millimetre held in integers.
constexpr double kMaxPagina = 1200;     // mm, each side of a page
// Negative sizes are admitted because a line runs to (X + Ancho, Y + Alto): a width of -20 draws
// it leftwards.
constexpr double kMaxPosicion = 2400;   // mm, a position or a size, either sign
constexpr double kMaxFuente = 500;      // points
constexpr double kMaxGrosor = 50;       // mm
constexpr int kMaxCopias = 999;

// A number of the file within [minimo, maximo]; ErrorBD naming the file otherwise.
double Medida(const QJsonObject& o, const char* clave, double defecto, double minimo, double maximo,
              const QString& ruta) {
    const QJsonValue v = o[QLatin1String(clave)];
    if (v.isUndefined() || v.isNull()) return defecto;
    const double x = v.toDouble(std::nan(""));
    if (!std::isfinite(x) || x < minimo || x > maximo)
        throw db::ErrorBD(QStringLiteral("El modelo %1 tiene un valor fuera de lo admitido: \"%2\" = %3 "
                                         "(de %4 a %5)")
                              .arg(ruta, QLatin1String(clave), v.isDouble() ? QString::number(v.toDouble()) : v.toVariant().toString())
                              .arg(minimo)
                              .arg(maximo));
    return x;
}

TElemento ElementoDe(const QJsonObject& o, const QString& ruta) {
    TElemento e;
    const QString tipo = o["tipo"].toString();
    bool conocido = false;
    for (const NombreTipo& t : kTipos)
        if (tipo == QLatin1String(t.Nombre)) {
            e.Tipo = t.Tipo;
            e.Jpeg = t.Jpeg;
            conocido = true;
        }
    if (!conocido) throw db::ErrorBD(QStringLiteral("Elemento de tipo desconocido '%1' en %2").arg(tipo, ruta));
    e.Nombre = o["nombre"].toString();
    e.Seccion = o["seccion"].toString();
    e.X = Medida(o, "x", 0, -kMaxPosicion, kMaxPosicion, ruta);
    e.Y = Medida(o, "y", 0, -kMaxPosicion, kMaxPosicion, ruta);
    e.Ancho = Medida(o, "ancho", 0, -kMaxPosicion, kMaxPosicion, ruta);
    e.Alto = Medida(o, "alto", 0, -kMaxPosicion, kMaxPosicion, ruta);
    e.Texto = o["texto"].toString();
    e.Fuente.Familia = o["fuente"].toString(QStringLiteral("Arial"));
    e.Fuente.Tamano = Medida(o, "tamano", 8, 0, kMaxFuente, ruta);
    e.Fuente.Negrita = o["negrita"].toBool();
    e.Fuente.Cursiva = o["cursiva"].toBool();
    const QString a = o["alin"].toString();
    e.Alin = a == QLatin1String("centro") ? Alineacion::Centro
             : a == QLatin1String("derecha") ? Alineacion::Derecha
                                             : Alineacion::Izquierda;
    e.AjusteLinea = o["ajuste"].toBool();
    e.Grosor = Medida(o, "grosor", 0.2, 0, kMaxGrosor, ruta);
    // Without the key Fondo stays invalid, that is, transparent; a name QColor cannot parse gives
    // the same.
    if (o.contains("fondo")) e.Fondo = QColor(o["fondo"].toString());
    e.Visible = o["visible"].toBool(true);
    e.Simbologia = o["simbologia"].toInt(20);
    if (e.Tipo == TipoElemento::Seccion) {
        e.Datos = o["datos"].toBool();
        e.Hasta = Medida(o, "hasta", 0, 0, kMaxPosicion, ruta);
        e.Conexion = o["conexion"].toString();
        e.AlFinal = o["final"].toBool();
    }
    e.Formato = o["formato"].toString();
    return e;
}

// The field a data text prints ("[LOTE]" gives "LOTE"); empty for any
// other element.
QString CampoDato(const TElemento& e) {
    if (e.Tipo != TipoElemento::Texto && e.Tipo != TipoElemento::Memo && e.Tipo != TipoElemento::CodigoBarras)
        return QString();
    const QString t = e.Texto.trimmed();
    // Three characters are the least that hold a name between brackets, so "[]" stays literal
    // text. Spaces inside are dropped: "[ LOTE ]" gives LOTE.
    if (t.size() < 3 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']'))) return QString();
    return t.mid(1, t.size() - 2).trimmed();
}

// The section element itself counts as part of its group. Letter case matters here, unlike in page
// names.
bool EsDeSeccion(const TElemento& e, const QStringList& secciones) {
    return secciones.contains(e.Seccion, Qt::CaseSensitive) ||
           (e.Tipo == TipoElemento::Seccion && secciones.contains(e.Nombre, Qt::CaseSensitive));
}

}  // namespace

// The first data section in element order is the one whose rows flow over pages. The pointer aims
// into pagina and goes stale when its element list changes.
const TElemento* BandaDatos(const TPagina& pagina) {
    for (const TElemento& e : pagina.Elementos)
        if (e.Tipo == TipoElemento::Seccion && e.Datos) return &e;
    return nullptr;
}

// Splits the elements into the band's, the final ones and the fixed ones, finds the strip from
// arriba to hasta, then copies the band's elements once per row, opening a page when a row does
// not fit. Model positions are absolute on the page, so a row is placed by shifting its copies.
std::vector<TPagina> PaginasConDatos(const TPagina& pagina, db::TDataSet* Datos, const TextoDato& Texto) {
    const TElemento* encontrada = BandaDatos(pagina);
    if (!encontrada) return {pagina};
    const TElemento banda = *encontrada;

    // The page's elements: the band's own, those printed after the rows, and
    // the fixed ones every page carries.
    QStringList finales;
    for (const TElemento& e : pagina.Elementos)
        if (e.Tipo == TipoElemento::Seccion && e.AlFinal && !e.Datos) finales << e.Nombre;
    std::vector<TElemento> fila, fijos, alFinal;
    for (const TElemento& e : pagina.Elementos) {
        if (&e == encontrada) continue;
        // An unnamed band owns no elements; without the second test, those with an empty Seccion
        // would repeat with the rows.
        if (e.Seccion == banda.Nombre && !banda.Nombre.isEmpty())
            fila.push_back(e);
        else if (EsDeSeccion(e, finales))
            alFinal.push_back(e);
        else
            fijos.push_back(e);
    }

    const double arriba = banda.Y;
    double alto = banda.Alto;
    // A band without a height takes it from its lowest element: band at 100, element at 102 and 4
    // high, gives 6.
    if (alto <= 0)
        for (const TElemento& e : fila) alto = std::max(alto, e.Y + e.Alto - arriba);
    // With no height y would stand still, and the rows would print on top of one another without
    // filling the page.
    alto = std::max(alto, 0.5);
    // Where the rows end: as the band says, else where the first element
    // below the band's first row begins (the footer), else the foot of the page.
    double hasta = banda.Hasta;
    // Elements beginning above the foot of the first row, such as headings or a frame around the
    // rows, set no limit. The final sections do count, so their room is kept free on the earlier
    // pages as well as the last.
    if (hasta <= 0) {
        hasta = pagina.Alto;
        for (const std::vector<TElemento>* grupo : {&fijos, &alFinal})
            for (const TElemento& e : *grupo)
                if (e.Tipo != TipoElemento::Seccion && e.Y >= arriba + alto - 1e-6) hasta = std::min(hasta, e.Y);
    }

    auto nueva = [&pagina, &fijos] {
        TPagina p = pagina;
        p.Elementos = fijos;
        return p;
    };
    std::vector<TPagina> paginas{nueva()};
    paginas.back().Elementos.push_back(banda);  // the band stays, drawing nothing

    if (Datos && banda.Visible) {
        auto texto = [&Texto](const QVariant& v, const QString& formato) {
            return Texto ? Texto(v, formato) : TextoValorInforme(v);
        };
        double y = arriba;
        bool vacia = true;
        for (Datos->First(); !Datos->Eof(); Datos->Next()) {
            // The row's elements at the band's place; memos that need more
            // room grow, and the row with them.
            std::vector<TElemento> elementos = fila;
            double altoFila = alto;
            for (TElemento& e : elementos) {
                const QString campo = CampoDato(e);
                if (!campo.isEmpty()) {
                    const int i = Datos->IndiceCampo(campo);
                    e.Texto = i >= 0 ? texto(Datos->Valor(i), e.Formato) : QString();
                }
                if (e.Tipo == TipoElemento::Memo || e.AjusteLinea) {
                    const double necesita = AltoTexto(e.Fuente, e.Ancho, e.Texto);
                    if (necesita > e.Alto) {
                        e.Alto = necesita;
                        // The offset inside the row counts: in a band at 100 with rows 5 high, a
                        // memo at 102 that needs 12 makes the row 14 high.
                        altoFila = std::max(altoFila, e.Y - arriba + necesita);
                    }
                }
            }
            // With the band at 100, rows 5 high and hasta 250, thirty rows fill a page: the next
            // would end at 255 and opens another. The tolerance keeps rounding from pushing out a
            // row that just fits. A row taller than the strip goes on the fresh page without a
            // second test, and vacia spares the very first row a page left blank before it.
            if (!vacia && y + altoFila > hasta + 1e-6) {
                paginas.push_back(nueva());
                paginas.back().Elementos.push_back(banda);
                y = arriba;
            }
            for (TElemento& e : elementos) {
                e.Y += y - arriba;
                paginas.back().Elementos.push_back(std::move(e));
            }
            y += altoFila;
            vacia = false;
        }
    }
    // Waits until the rows are done, because paginas.back() is the last page only then.
    for (const TElemento& e : alFinal) paginas.back().Elementos.push_back(e);
    return paginas;
}

namespace {

// A page named bare or after its report.
bool EsPagina(const QString& informe, const TPagina& p, const QString& nombre) {
    const QString n = nombre.trimmed();
    if (n.compare(p.Nombre, Qt::CaseInsensitive) == 0) return true;
    // The dot is part of the prefix, so a report named Fact does not claim "Factura.Pagina1".
    const QString prefijo = informe + QLatin1Char('.');
    return !informe.isEmpty() && n.startsWith(prefijo, Qt::CaseInsensitive) &&
           n.mid(prefijo.size()).compare(p.Nombre, Qt::CaseInsensitive) == 0;
}

}  // namespace

TPagina* TInformeModelo::Pagina(const QString& nombre) {
    for (TPagina& p : Paginas)
        if (EsPagina(Nombre, p, nombre)) return &p;
    return nullptr;
}

const TPagina* TInformeModelo::Pagina(const QString& nombre) const {
    for (const TPagina& p : Paginas)
        if (EsPagina(Nombre, p, nombre)) return &p;
    return nullptr;
}

namespace {

// The page's further data bands print the first row of their own connection
// once, where they stand (a band of one row, such as a note); without data
// their fields print empty.
void RellenarBandasDeUnaFila(TPagina& pagina, const TElemento& primera, const FuenteDatos& Datos,
                             const TextoDato& Texto) {
    for (const TElemento& b : std::vector<TElemento>(pagina.Elementos)) {
        // The main band is left out by name, as its rows already carry their values; no element
        // can point to an unnamed one.
        if (b.Tipo != TipoElemento::Seccion || !b.Datos || b.Nombre.isEmpty() || b.Nombre == primera.Nombre) continue;
        db::TDataSet* ds = Datos ? Datos(b.Conexion) : nullptr;
        // The comma runs First before Eof is asked; neither is called when there is no data set or
        // the band is hidden.
        const bool fila = ds && b.Visible && (ds->First(), !ds->Eof());
        for (TElemento& e : pagina.Elementos) {
            if (e.Seccion != b.Nombre) continue;
            const QString campo = CampoDato(e);
            if (campo.isEmpty()) continue;
            // -1 stands for no row and for an unknown field alike, and both clear the text.
            const int i = fila ? ds->IndiceCampo(campo) : -1;
            e.Texto = i < 0 ? QString() : Texto ? Texto(ds->Valor(i), e.Formato) : TextoValorInforme(ds->Valor(i));
        }
    }
}

}  // namespace

TDocumento TInformeModelo::Documento() const { return Documento(FuenteDatos()); }

TDocumento TInformeModelo::Documento(const FuenteDatos& Datos, const TextoDato& Texto) const {
    std::vector<const TPagina*> elegidas;
    if (ListaPaginas.isEmpty()) {
        for (const TPagina& p : Paginas) elegidas.push_back(&p);
    } else {
        for (const QString& n : ListaPaginas)
            if (const TPagina* p = Pagina(n)) elegidas.push_back(p);
    }
    TDocumento d;
    d.Titulo = Nombre;
    for (const TPagina* p : elegidas) {
        const TElemento* banda = BandaDatos(*p);
        if (!banda) {
            d.Paginas.push_back(*p);
            continue;
        }
        // The rows are laid out in full before the loop body runs, so the First in
        // RellenarBandasDeUnaFila cannot disturb them even when both bands read the same data set.
        // It runs on each resulting page, as the further bands repeat there.
        for (TPagina& q : PaginasConDatos(*p, Datos ? Datos(banda->Conexion) : nullptr, Texto)) {
            RellenarBandasDeUnaFila(q, *banda, Datos, Texto);
            d.Paginas.push_back(std::move(q));
        }
    }
    return d;
}

TInformeModelo* TProyectoModelos::Informe(const QString& nombre) {
    for (TInformeModelo& i : Informes)
        if (i.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

// The root must be a JSON object, but below it a missing list reads as empty and a missing number
// takes its default.
TProyectoModelos LeerProyectoModelos(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw db::ErrorBD(QStringLiteral("No se puede abrir el modelo %1: %2").arg(ruta, f.errorString()));
    QJsonParseError error;
    const QJsonDocument j = QJsonDocument::fromJson(f.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !j.isObject())
        throw db::ErrorBD(QStringLiteral("El fichero %1 no es un modelo de impresión").arg(ruta));
    TProyectoModelos p;
    p.Codigo = j["codigo"].toInt();
    for (const QJsonValue& vi : j["informes"].toArray()) {
        TInformeModelo inf;
        inf.Nombre = vi["nombre"].toString();
        inf.Codigo = vi["codigo"].toInt();
        inf.Copias = int(Medida(vi.toObject(), "copias", 1, 1, kMaxCopias, ruta));
        for (const QJsonValue& vp : vi["paginas"].toArray()) {
            TPagina pg;
            pg.Nombre = vp["nombre"].toString(QStringLiteral("Pagina1"));
            pg.Ancho = Medida(vp.toObject(), "ancho", 210, 0, kMaxPagina, ruta);
            pg.Alto = Medida(vp.toObject(), "alto", 297, 0, kMaxPagina, ruta);
            // Medida admits its lower bound, so a side of exactly 0 has to be refused here.
            if (pg.Ancho <= 0 || pg.Alto <= 0)
                throw db::ErrorBD(QStringLiteral("Página sin medidas en el modelo %1").arg(ruta));
            for (const QJsonValue& ve : vp["elementos"].toArray()) pg.Elementos.push_back(ElementoDe(ve.toObject(), ruta));
            inf.Paginas.push_back(std::move(pg));
        }
        p.Informes.push_back(std::move(inf));
    }
    return p;
}

void EscribirProyectoModelos(const TProyectoModelos& proyecto, const QString& ruta) {
    QJsonArray informes;
    for (const TInformeModelo& inf : proyecto.Informes) {
        QJsonArray paginas;
        for (const TPagina& pg : inf.Paginas) {
            QJsonArray elementos;
            for (const TElemento& e : pg.Elementos) elementos.append(ElementoJson(e));
            paginas.append(QJsonObject{{"nombre", pg.Nombre}, {"ancho", pg.Ancho}, {"alto", pg.Alto},
                                       {"elementos", elementos}});
        }
        QJsonObject informe{{"nombre", inf.Nombre}, {"copias", inf.Copias}, {"paginas", paginas}};
        if (inf.Codigo != 0) informe.insert(QStringLiteral("codigo"), inf.Codigo);
        informes.append(informe);
    }
    const QByteArray datos =
        QJsonDocument(QJsonObject{{"codigo", proyecto.Codigo}, {"informes", informes}}).toJson(QJsonDocument::Indented);
    // QSaveFile writes to a temporary file and replaces the old one at commit. The tests run left
    // to right, so a short write skips the commit and the old model stays as it was.
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        throw db::ErrorBD(QStringLiteral("No se puede escribir el modelo %1: %2").arg(ruta, f.errorString()));
}

}  // namespace vkt::report
