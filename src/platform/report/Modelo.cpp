#include "platform/report/Modelo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "platform/db/DataSet.h"

namespace vkt::report {

namespace {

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
    return o;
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
    e.X = o["x"].toDouble();
    e.Y = o["y"].toDouble();
    e.Ancho = o["ancho"].toDouble();
    e.Alto = o["alto"].toDouble();
    e.Texto = o["texto"].toString();
    e.Fuente.Familia = o["fuente"].toString(QStringLiteral("Arial"));
    e.Fuente.Tamano = o["tamano"].toDouble(8);
    e.Fuente.Negrita = o["negrita"].toBool();
    e.Fuente.Cursiva = o["cursiva"].toBool();
    const QString a = o["alin"].toString();
    e.Alin = a == QLatin1String("centro") ? Alineacion::Centro
             : a == QLatin1String("derecha") ? Alineacion::Derecha
                                             : Alineacion::Izquierda;
    e.AjusteLinea = o["ajuste"].toBool();
    e.Grosor = o["grosor"].toDouble(0.2);
    if (o.contains("fondo")) e.Fondo = QColor(o["fondo"].toString());
    e.Visible = o["visible"].toBool(true);
    e.Simbologia = o["simbologia"].toInt(20);
    return e;
}

}  // namespace

TPagina* TInformeModelo::Pagina(const QString& nombre) {
    for (TPagina& p : Paginas)
        if (p.Nombre == nombre) return &p;
    return nullptr;
}

TDocumento TInformeModelo::Documento() const {
    TDocumento d;
    d.Titulo = Nombre;
    if (ListaPaginas.isEmpty()) {
        d.Paginas = Paginas;
    } else {
        for (const QString& n : ListaPaginas)
            for (const TPagina& p : Paginas)
                if (p.Nombre == n) d.Paginas.push_back(p);
    }
    return d;
}

TInformeModelo* TProyectoModelos::Informe(const QString& nombre) {
    for (TInformeModelo& i : Informes)
        if (i.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) return &i;
    return nullptr;
}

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
        inf.Copias = vi["copias"].toInt(1);
        for (const QJsonValue& vp : vi["paginas"].toArray()) {
            TPagina pg;
            pg.Nombre = vp["nombre"].toString(QStringLiteral("Pagina1"));
            pg.Ancho = vp["ancho"].toDouble(210);
            pg.Alto = vp["alto"].toDouble(297);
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
        informes.append(QJsonObject{{"nombre", inf.Nombre}, {"copias", inf.Copias}, {"paginas", paginas}});
    }
    const QByteArray datos =
        QJsonDocument(QJsonObject{{"codigo", proyecto.Codigo}, {"informes", informes}}).toJson(QJsonDocument::Indented);
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        throw db::ErrorBD(QStringLiteral("No se puede escribir el modelo %1: %2").arg(ruta, f.errorString()));
}

}  // namespace vkt::report
