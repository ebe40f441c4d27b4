/*
 * Reads, creates, changes and deletes the shop's records over its XML web service, and uploads
 * product images. Requests go out through Pedir, which condenses the HTTP answer into a Respuesta.
 * LeerXml fills a record from an answer by the field table of its resource; GetXmlGrabar does the
 * reverse on a blank schema fetched from the shop, and EnviarXml sends the document and reads back
 * the record the shop answers with. Failures come back as the list [-1], as false or as an Error
 * number in the record. The CA file and the time limit are shared by all connections.
 */
#include "shop/Prestashop.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>
#include <atomic>
#include <cmath>

#include "data/Poblaciones.h"
#include "data/Textos.h"
#include "platform/net/Http.h"

namespace vkt::shop {

// ---- transport ----

namespace {

// Guards the path in CA(). Both are function-local statics, so they exist from the first call on,
// even one made during static initialisation.
QMutex& CerrojoCA() {
    static QMutex m;
    return m;
}
QString& CA() {
    static QString f;
    return f;
}
// Seconds. Atomic, because one thread may set it while another is preparing a request.
std::atomic<int> limiteSegundos{10};

struct Respuesta {
    bool Correcta = false;  // a 2xx answer arrived whole
    int Estado = 0;         // its HTTP status (0: none)
    QString Error;          // why not, never holding the key
    // Kept for a failed answer too: EnviarXml looks in it for the shop's own error texts.
    QByteArray Cuerpo;
};

// Sends one request and waits for its answer. It does not throw a failure on: the caller tests
// Correcta and finds the reason in Error.
Respuesta Pedir(const QByteArray& Metodo, const QString& Direccion, const QString& Key,
                const QByteArray& Cuerpo = {}, const QByteArray& Tipo = {}) {
    net::PeticionHttp p;
    p.Metodo = Metodo;
    p.Url = Direccion;
    // Basic authentication sent at once: the key as user name, no password.
    p.Cabeceras.append({"Authorization", "Basic " + (Key.toUtf8() + ':').toBase64()});
    if (!Tipo.isEmpty()) p.Cabeceras.append({"Content-Type", Tipo});
    p.Cuerpo = Cuerpo;
    // The same limit serves for connecting and for the whole request, so a slow connection uses up
    // the time of the transfer.
    p.SegundosConexion = LimiteTienda();
    p.SegundosTotal = LimiteTienda();
    p.FicheroCA = FicheroCATienda();
    p.LimiteCuerpo = 64LL * 1024 * 1024;
    const net::RespuestaHttp r = net::EnviarPeticion(p);
    Respuesta s;
    s.Estado = r.Estado;
    s.Cuerpo = r.Cuerpo;
    // An answer that did not arrive whole is judged first, as its status says nothing about
    // success then. The address passes through UrlSinDatos because it can carry the key, either as
    // ws_key or before the host.
    if (!r.Completada)
        s.Error = r.Error;
    else if (!r.Correcta())
        s.Error = QStringLiteral("Error HTTP %1 en %2").arg(r.Estado).arg(net::UrlSinDatos(Direccion));
    else
        s.Correcta = true;
    return s;
}

// Percent-encoded text is plain ASCII, so Latin-1 loses nothing. An "&" in a value becomes "%26"
// and cannot start another parameter.
QString Codificado(const QString& Valor) { return QString::fromLatin1(QUrl::toPercentEncoding(Valor)); }

// Builds the query of a list. Field "id", Sentido 1 and a filter of "id_product", the separator
// and "25" give "?sort=[id_ASC]&filter[id_product]=25". A Sentido other than 2 sorts upwards.
QString ConsultaLista(const QString& CampoOrden, int Sentido, const QString& Filtro) {
    QString q = QStringLiteral("?sort=[") + CampoOrden + (Sentido == 2 ? QStringLiteral("_DESC]") : QStringLiteral("_ASC]"));
    if (!Filtro.isEmpty()) {
        // Only the first separator splits, so the value may hold further ones. Without a separator
        // the whole filter is the field name and the value is empty.
        const qsizetype i = Filtro.indexOf(QChar(SeparadorFiltro));
        const QString campo = i < 0 ? Filtro : Filtro.left(i);
        const QString valor = i < 0 ? QString() : Filtro.mid(i + 1);
        q += QStringLiteral("&filter[") + Codificado(campo) + QStringLiteral("]=") + Codificado(valor);
    }
    return q;
}

// The ids carried in the attribute "id" of the children of the element
// Elemento below "prestashop". An answer that is no XML is a failure.
ArrayOfInteger LeerLista(const QByteArray& Cuerpo, const QStringList& Elementos) {
    // An empty body means no records and is a success; [-1] is kept for failures, so callers must
    // test for the marker before using the ids.
    if (Cuerpo.isEmpty()) return {};
    DocumentoXml d;
    if (!d.Cargar(Cuerpo)) return {-1};
    NodoXml raiz = d.Raiz("prestashop");
    NodoXml lista = nullptr;
    // The names are tried in order and the first one present wins.
    for (const QString& e : Elementos) {
        lista = HijoElemento(raiz, e);
        if (lista) break;
    }
    ArrayOfInteger ids;
    if (!lista) return ids;
    for (NodoXml h = lista->children; h; h = h->next) {
        if (h->type != XML_ELEMENT_NODE) continue;
        bool tiene = false;
        const QString id = Atributo(h, "id", &tiene);
        // A child without an "id" attribute is skipped, not counted as 0.
        if (tiene) ids.append(ValorEntero(id));
    }
    return ids;
}

// The text of a leaf element; false when it holds elements.
bool TextoHoja(NodoXml Nodo, QString& Texto) {
    // Texto is left untouched on false. LeerXml turns that false into error 6.
    if (TieneElementos(Nodo)) return false;
    Texto = TextoNodo(Nodo);
    return true;
}

}  // namespace

void EstablecerFicheroCATienda(const QString& Fichero) {
    QMutexLocker l(&CerrojoCA());
    CA() = Fichero;
}

QString FicheroCATienda() {
    // The copy handed back is made while the lock is still held, so a path being replaced by
    // another thread is not read halfway.
    QMutexLocker l(&CerrojoCA());
    return CA();
}

// Zero and negative limits become one second.
void EstablecerLimiteTienda(int Segundos) { limiteSegundos = qMax(1, Segundos); }
int LimiteTienda() { return limiteSegundos; }

// ---- numbers ----

QString NumeroTienda(double Valor) {
    // Infinity and NaN have no spelling in the shop's numbers and go out as 0. Catching zero here
    // also keeps "-0" from being written.
    if (!std::isfinite(Valor) || Valor == 0) return QStringLiteral("0");
    // 15 significant digits, rounded once: d.dddddddddddddde±x
    const QString e = QString::number(Valor, 'e', 14);
    // The text is taken apart into sign, digits and exponent. 12.5 comes as
    // "1.25000000000000e+01", which gives the digits "125" once the trailing zeros are gone, and
    // the exponent 1.
    const qsizetype posE = e.indexOf(QLatin1Char('e'));
    const bool negativo = e.startsWith(QLatin1Char('-'));
    QString digitos = e.left(posE);
    digitos.remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    int exponente = e.mid(posE + 1).toInt();
    while (digitos.size() > 1 && digitos.endsWith(QLatin1Char('0'))) digitos.chop(1);
    QString r;
    // Very small and very large values keep an exponent: 1.5e-7 gives "1.5E-7" and 1e15 gives
    // "1E15". From 0.00001 up to below 1e15 the number is written out in full.
    if (exponente < -5 || exponente >= 15) {
        r = digitos.left(1);
        if (digitos.size() > 1) r += QLatin1Char('.') + digitos.mid(1);
        r += QLatin1Char('E') + QString::number(exponente);
    } else if (exponente >= 0) {
        // A whole number gets back the zeros that were cut: 1200 has the digits "12" and the
        // exponent 3, so 3 + 1 - 2 = 2 zeros follow. Otherwise the point goes after exponente + 1
        // digits: "125" with the exponent 1 gives "12.5".
        if (digitos.size() <= exponente + 1) {
            r = digitos + QString(exponente + 1 - digitos.size(), QLatin1Char('0'));
        } else {
            r = digitos.left(exponente + 1) + QLatin1Char('.') + digitos.mid(exponente + 1);
        }
    } else {
        // 0.00125 has the digits "125" and the exponent -3, so two zeros stand between the point
        // and the digits.
        r = QStringLiteral("0.") + QString(-exponente - 1, QLatin1Char('0')) + digitos;
    }
    return negativo ? QLatin1Char('-') + r : r;
}

double LeerNumeroTienda(const QString& Texto) {
    static const QRegularExpression numero(QStringLiteral(R"(^[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    const QString t = Texto.trimmed();
    if (!numero.match(t).hasMatch()) return 0;
    bool ok = false;
    const double v = t.toDouble(&ok);  // always "." whatever the locale
    // A text such as "1e999" fits the pattern but overflows a double, and reads as 0 too.
    return ok && std::isfinite(v) ? v : 0.0;
}

// ---- TPrestashopBase ----

TPrestashopBase::TPrestashopBase(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
    : UrlFriendly(Url), ApiKey(Key), Language(Language), Secure(IsSecure), UseWsKey(WsKey) {}

// Adds the key as a parameter when the shop is set up for it, with "&" if the address already has
// a query (lists, the blank schema) and "?" if not. Pedir sends its Authorization header in both
// cases.
QString TPrestashopBase::ConClave(const QString& Direccion, const QString& Key) const {
    if (!UseWsKey) return Direccion;
    return Direccion + (Direccion.contains(QLatin1Char('?')) ? QStringLiteral("&ws_key=") : QStringLiteral("?ws_key=")) +
           Codificado(Key);
}

// The ids of a resource in the order asked for. A failed request and an answer that is no XML both
// give [-1]; a resource without matches gives an empty list.
ArrayOfInteger TPrestashopBase::GetListaIds(const QString& Recurso, const QString& Url, const QString& Key,
                                            const QString& CampoOrden, int Sentido, const QString& Filtro) const {
    const QString dir = ConClave(Url + QStringLiteral("/api/") + Recurso + ConsultaLista(CampoOrden, Sentido, Filtro), Key);
    const Respuesta r = Pedir("GET", dir, Key);
    if (!r.Correcta) return {-1};
    // A path ("images/products") cannot name an element: its first part does.
    QStringList elementos{Recurso};
    // "images/products" is looked up as it stands first and then as "images".
    if (Recurso.contains(QLatin1Char('/'))) elementos.append(Recurso.section(QLatin1Char('/'), 0, 0));
    return LeerLista(r.Cuerpo, elementos);
}

ArrayOfInteger TPrestashopBase::GetListaImagenes(const QString& Recurso, int Id, const QString& Url,
                                                 const QString& Key, const QString& CampoOrden, int Sentido,
                                                 const QString& Filtro) const {
    const QString dir = ConClave(Url + QStringLiteral("/api/images/") + Recurso + QLatin1Char('/') +
                                     QString::number(Id) + ConsultaLista(CampoOrden, Sentido, Filtro),
                                 Key);
    const Respuesta r = Pedir("GET", dir, Key);
    if (!r.Correcta) return {-1};
    // The images of one object hang below a single "image" element, whatever the resource is
    // called.
    return LeerLista(r.Cuerpo, {QStringLiteral("image")});
}

DocumentoXml TPrestashopBase::GetXml(const QString& Recurso, int Id, const QString& Url, const QString& Key) const {
    DocumentoXml d;
    const Respuesta r = Pedir("GET", ConClave(Url + QStringLiteral("/api/") + Recurso + QLatin1Char('/') + QString::number(Id), Key), Key);
    // The document comes back inactive on any failure. Activo is what the caller has to test, as
    // UpdateOrderState does.
    if (!r.Correcta || r.Cuerpo.isEmpty()) return d;
    if (d.Cargar(r.Cuerpo)) d.Activo = true;
    return d;
}

// Joins the shop's error entries into one line, as in "(12) first text | (7) second text". Without
// XML or without an "errors" element the result is empty, and EnviarXml falls back on the HTTP
// error.
QString TPrestashopBase::GetErrores(const QByteArray& Respuesta) {
    DocumentoXml d;
    if (!d.Cargar(Respuesta)) return {};
    NodoXml errores = HijoElemento(d.Raiz("prestashop"), "errors");
    QString r;
    if (!errores) return r;
    for (NodoXml e = errores->children; e; e = e->next) {
        if (e->type != XML_ELEMENT_NODE) continue;
        if (!r.isEmpty()) r += QStringLiteral(" | ");
        if (NodoXml c = HijoElemento(e, "code")) r += QLatin1Char('(') + TextoNodo(c) + QStringLiteral(") ");
        if (NodoXml m = HijoElemento(e, "message")) r += TextoNodo(m);
    }
    return r;
}

bool TPrestashopBase::BorrarRegistro(const QString& Recurso, int Id, const QString& Url, const QString& Key,
                                     int* EstadoHttp) const {
    // Cleared first, so that a caller reads 0 when no request was sent or no answer came.
    if (EstadoHttp) *EstadoHttp = 0;
    // An id below 1 is refused without asking the shop. UploadImage relies on this when its list
    // of old images is the marker [-1].
    if (Id < 1) return false;
    const Respuesta r = Pedir("DELETE", ConClave(Url + QStringLiteral("/api/") + Recurso + QLatin1Char('/') + QString::number(Id), Key), Key);
    // Passed on for a refusal as well, so that a caller can tell a missing record (404) from other
    // failures.
    if (EstadoHttp) *EstadoHttp = r.Estado;
    return r.Correcta;
}

// ---- conversion ----

template <class T>
QVariant TPrestashopBase::ValorCampo(const T& Objeto, const QString& Campo) {
    // Finds the member by its name in the record's descriptor table and reads it through the
    // stored member pointer. An unknown name gives an invalid QVariant, which GetXmlGrabar writes
    // as 0 or as an empty text.
    for (const DescriptorCampo<T>& d : DescriptoresCampos<T>()) {
        if (Campo != QLatin1String(d.Nombre)) continue;
        return std::visit(
            [&](auto m) -> QVariant {
                // A descriptor may carry a name without a member. The test has to be made at
                // compile time, since Objeto.*m does not compile for std::monostate.
                if constexpr (std::is_same_v<decltype(m), std::monostate>)
                    return QVariant();
                else
                    return QVariant::fromValue(Objeto.*m);
            },
            d.Miembro);
    }
    return QVariant();
}

template <class T>
T TPrestashopBase::AsignarCampo(const T& Objeto, const QString& Campo, const QVariant& Valor) {
    // Works on a copy: Objeto stays as it was and the caller must take the result.
    T r = Objeto;
    const int tipo = Valor.typeId();
    for (const DescriptorCampo<T>& d : DescriptoresCampos<T>()) {
        if (Campo != QLatin1String(d.Nombre)) continue;
        std::visit(
            [&](auto m) {
                using M = decltype(m);
                // The type of the value must suit the member, nothing is converted between kinds:
                // an int offered to a double member leaves it unchanged. Each case of LeerXml
                // therefore has to produce the type of the members it feeds.
                if constexpr (std::is_same_v<M, int T::*>) {
                    if (tipo == QMetaType::Int || tipo == QMetaType::UInt || tipo == QMetaType::Char ||
                        tipo == QMetaType::SChar || tipo == QMetaType::UChar)
                        r.*m = Valor.toInt();
                } else if constexpr (std::is_same_v<M, double T::*>) {
                    if (tipo == QMetaType::Double) r.*m = Valor.toDouble();
                } else if constexpr (std::is_same_v<M, bool T::*>) {
                    if (tipo == QMetaType::Bool) r.*m = Valor.toBool();
                } else if constexpr (std::is_same_v<M, QString T::*>) {
                    if (tipo == QMetaType::QString) r.*m = Valor.toString();
                }
            },
            d.Miembro);
        break;
    }
    return r;
}

template <class T>
DocumentoXml TPrestashopBase::GetXmlGrabar(const QString& Recurso, const QString& Elemento, const T& Objeto,
                                          bool Modificar, const QString& Url, const QString& Key) const {
    // Starts from the shop's blank schema, so that the document has the elements this shop
    // expects, and puts the record's values into it. On failure the document is empty, and callers
    // test that with TieneNodos before sending.
    DocumentoXml d;
    const Respuesta r = Pedir("GET", ConClave(Url + QStringLiteral("/api/") + Recurso + QStringLiteral("?schema=blank"), Key), Key);
    if (!r.Correcta || r.Cuerpo.isEmpty() || !d.Cargar(r.Cuerpo)) {
        d.Vaciar();
        return d;
    }
    NodoXml raiz = d.Raiz("prestashop");
    NodoXml elemento = HijoElemento(raiz, Elemento);
    if (!raiz || !elemento || !TieneHijos(elemento)) {
        d.Vaciar();
        return d;
    }
    NodoXml objeto = PrimerElemento(raiz);
    // A new record goes out without an id, which is the shop's to assign.
    if (!Modificar) QuitarNodo(HijoElemento(objeto, "id"));
    for (const Correlativo& c : ObtenerListaCampos(Recurso)) {
        // A dotted name is a path to a nested element, which only LeerXml follows.
        // RProductos::Save writes the associations of a product itself.
        if (c.NombrePrestashop.contains(QLatin1Char('.'))) continue;
        NodoXml n = HijoElemento(objeto, c.NombrePrestashop);
        // A field the schema does not offer is passed over, not an error.
        if (!n) continue;
        const QVariant v = ValorCampo(Objeto, c.NombreRecord);
        // The record holds one text for a multilingual field, and that text goes into every
        // language element with an id. The translations in the other languages are replaced by it
        // on saving.
        auto cadaIdioma = [&](const QString& texto) {
            for (NodoXml l = n->children; l; l = l->next) {
                bool tiene = false;
                if (l->type == XML_ELEMENT_NODE && NombreNodo(l) == QLatin1String("language")) {
                    Atributo(l, "id", &tiene);
                    if (tiene) PonerTexto(l, texto);
                }
            }
        };
        switch (c.TipoCampo) {
        // The text forms here must match what LeerXml accepts: reals with a point, logical values
        // as 1 or 0.
        case CampoEntero: PonerTexto(n, QString::number(v.toInt())); break;
        case CampoReal: PonerTexto(n, NumeroTienda(v.toDouble())); break;
        case CampoTexto: PonerTexto(n, v.toString()); break;
        case CampoLogico: PonerTexto(n, v.toBool() ? QStringLiteral("1") : QStringLiteral("0")); break;
        case CampoIdioma: cadaIdioma(v.toString().trimmed()); break;
        case CampoEnlace: cadaIdioma(QStringLiteral("product")); break;
        default: break;  // dates and times are only read
        }
    }
    d.Activo = true;
    return d;
}

template <class T>
T TPrestashopBase::LeerXml(DocumentoXml& Documento, const QString& Recurso, const QString& Elemento) const {
    T r{};
    // Activo is up only while the document is being read; both ways out lower it again.
    Documento.Activo = true;
    NodoXml raiz = Documento.Raiz("prestashop");
    NodoXml elemento = HijoElemento(raiz, Elemento);
    // Checked from the outside in, so the error names the first level that fails: 3 for the root,
    // 4 for the record's element, 5 for an element with nothing inside.
    if (!raiz) {
        r.Error = 3;
        r.TextoError = QStringLiteral("Nodo prestashop inexistente");
    } else if (!elemento) {
        r.Error = 4;
        r.TextoError = QStringLiteral("Nodo entidad (") + Elemento + QStringLiteral(") inexistente");
    } else if (!TieneHijos(elemento)) {
        r.Error = 5;
        r.TextoError = QStringLiteral("Nodo entidad (") + Elemento + QStringLiteral(") sin descendientes");
    }
    if (r.Error != 0) {
        Documento.Activo = false;
        return r;
    }
    NodoXml objeto = PrimerElemento(raiz);
    const QString idioma = QString::number(Language);
    for (const Correlativo& c : ObtenerListaCampos(Recurso)) {
        NodoXml n = objeto;
        // Walks a dotted path one child at a time: "a.b" is the child "b" of the child "a". When a
        // step is missing, the field keeps its default and reading goes on.
        for (const QString& parte : c.NombrePrestashop.split(QLatin1Char('.'))) {
            n = HijoElemento(n, parte);
            if (!n) break;
        }
        if (!n) continue;
        // Turns false only when an element that should hold plain text holds elements.
        bool leido = true;
        QString texto;
        QVariant valor;
        switch (c.TipoCampo) {
        case CampoEntero:
            if ((leido = TextoHoja(n, texto))) valor = ValorEntero(texto.trimmed());
            break;
        case CampoReal:
            if ((leido = TextoHoja(n, texto))) valor = LeerNumeroTienda(texto);
            break;
        case CampoTexto:
            if ((leido = TextoHoja(n, texto))) valor = texto.trimmed();
            break;
        case CampoLogico:
            if ((leido = TextoHoja(n, texto))) {
                const int b = ValorEntero(texto.trimmed());
                // Anything but 0 and 1 leaves valor invalid, so the field keeps its default.
                if (b == 1 || b == 0) valor = b == 1;
            }
            break;
        case CampoIdioma:
        case CampoEnlace: {
            QString elegido;
            for (NodoXml l = n->children; l && leido; l = l->next) {
                if (l->type != XML_ELEMENT_NODE || NombreNodo(l) != QLatin1String("language")) continue;
                // Only the text in the connection's Language is read. If that language is missing
                // or its text is empty, nothing is assigned.
                if (Atributo(l, "id") != idioma) continue;
                if ((leido = TextoHoja(l, texto))) elegido = texto.trimmed();
            }
            if (leido && !elegido.isEmpty()) valor = elegido;
            break;
        }
        case CampoFecha:
            if ((leido = TextoHoja(n, texto))) {
                // The first ten characters are the date, with the year at 0, the month at 5 and
                // the day at 8. Year 2031, month 04, day 09 gives 2031 * 10000 + 4 * 100 + 9 =
                // 20310409.
                const QString f = texto.trimmed().left(10);
                valor = ValorEntero(f.mid(0, 4)) * 10000 + ValorEntero(f.mid(5, 2)) * 100 + ValorEntero(f.mid(8, 2));
            }
            break;
        case CampoHora:
            if ((leido = TextoHoja(n, texto))) {
                // The time follows the ten characters of the date. "09:45:00" splits into the hour
                // 9 and the rest "45:00", whose part before the colon is 45, so the value is 9 *
                // 60 + 45 = 585. The minutes are read only when seconds follow them.
                const QString h = texto.trimmed().mid(10).trimmed();
                const qsizetype i = h.indexOf(QLatin1Char(':'));
                const int horas = i < 0 ? 0 : ValorEntero(h.left(i).trimmed());
                const QString resto = (i < 0 ? h : h.mid(i + 1)).trimmed();
                const qsizetype j = resto.indexOf(QLatin1Char(':'));
                const int minutos = j < 0 ? 0 : ValorEntero(resto.left(j).trimmed());
                // Minutes since midnight; what is no time of a day counts 0,
                // as a missing hour does.
                valor = horas >= 0 && horas < 24 && minutos >= 0 && minutos < 60 ? horas * 60 + minutos : 0;
            }
            break;
        default: break;
        }
        // Reading stops at the first such field. The ones already assigned stay in the record, so
        // callers must look at Error before using it.
        if (!leido) {
            r.Error = 6;
            r.TextoError = QStringLiteral("Asignando campo ") + c.NombrePrestashop;
            break;
        }
        // An invalid value means there was nothing to take over.
        if (valor.isValid()) r = AsignarCampo(r, c.NombreRecord, valor);
    }
    Documento.Activo = false;
    return r;
}

// ---- generic operations ----

template <class T>
T TPrestashopBase::GetRegistro(const QString& Recurso, const QString& Elemento, int Id, const QString& Url,
                               const QString& Key) const {
    // Errors 1 and 2 are set here, for a failed request and for an empty body; 3 to 6 come from
    // LeerXml. EstadoHttp is filled only with error 1.
    T r{};
    const Respuesta s = Pedir("GET", ConClave(Url + QStringLiteral("/api/") + Recurso + QLatin1Char('/') + QString::number(Id), Key), Key);
    if (!s.Correcta) {
        r.Error = 1;
        r.TextoError = s.Error;
        r.EstadoHttp = s.Estado;
        return r;
    }
    if (s.Cuerpo.isEmpty()) {
        r.Error = 2;
        r.TextoError = QStringLiteral("Objeto texto vacio");
        return r;
    }
    DocumentoXml d;
    d.Cargar(s.Cuerpo);  // not XML: no root, read as such
    return LeerXml<T>(d, Recurso, Elemento);
}

template <class T>
T TPrestashopBase::EnviarXml(DocumentoXml& Documento, const QString& Recurso, const QString& Elemento,
                             const T& Objeto, bool Modificar, const QString& Url, const QString& Key) const {
    T r{};
    // An update needs an id for its address, so it is refused before anything is sent. Error 1
    // means this here, but a failed request in GetRegistro.
    if (Modificar && Objeto.Id == 0) {
        r.Error = 1;
        r.TextoError = QStringLiteral("Intento de Update sin especificar Id");
        return r;
    }
    QString dir = Url + QStringLiteral("/api/") + Recurso;
    // A change is a PUT to the record's own address, a new record a POST to the resource.
    if (Modificar) dir += QLatin1Char('/') + QString::number(Objeto.Id);
    const Respuesta s = Pedir(Modificar ? "PUT" : "POST", ConClave(dir, Key), Key, Documento.Guardar());
    if (!s.Correcta) {
        // The shop's own explanation is preferred; the HTTP error serves when the body holds none.
        QString texto = GetErrores(s.Cuerpo);
        if (texto.isEmpty()) texto = s.Error;
        r.Error = 7;
        r.TextoError = QStringLiteral("(POST/PUT): ") + texto;
        r.EstadoHttp = s.Estado;
        return r;
    }
    if (s.Cuerpo.isEmpty()) {
        r.Error = 10;
        r.TextoError = QStringLiteral("Objeto texto vacio");
        return r;
    }
    DocumentoXml d;
    d.Cargar(s.Cuerpo);
    // The result is the record as the shop answers it, not Objeto: this is how a new record gets
    // its id.
    return LeerXml<T>(d, Recurso, Elemento);
}

template <class T>
int TPrestashopBase::SubirImagen(const QString& Imagen, const QString& Recurso, const T& Objeto, const QString& Url,
                                 const QString& Key) const {
    // Gives 1 when the shop took the image and -1 for any failure, a missing id or an unreadable
    // file included.
    if (Objeto.Id == 0) return -1;
    QFile f(Imagen);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray datos = f.readAll();
    // readAll gives back what it had when reading broke off, so the error is checked afterwards to
    // avoid uploading part of an image.
    if (f.error() != QFileDevice::NoError) return -1;
    const QFileInfo info(Imagen);
    // The extension as written; a name without one gives "image/".
    const QString nombre = info.fileName();
    // Only what follows the last point counts: "a.b.PNG" has the extension "PNG" and the type
    // "image/PNG".
    const qsizetype punto = nombre.lastIndexOf(QLatin1Char('.'));
    const QString extension = punto < 0 ? QString() : nombre.mid(punto + 1);
    // Quotes and line ends would break the part's header: they become "_".
    QByteArray nombreParte = nombre.toUtf8();
    for (char& c : nombreParte)
        if (c == '"' || c == '\r' || c == '\n' || c == '\\') c = '_';
    QByteArray tipo = "image/" + extension.toUtf8();
    for (char& c : tipo)
        if (c == '\r' || c == '\n') c = '_';
    // The separator must not occur within the image data; a fresh UUID in it makes that
    // practically impossible.
    const QByteArray frontera = "----vktges" + QUuid::createUuid().toByteArray(QUuid::Id128);
    QByteArray cuerpo;
    // One form part named "image". Each separator line has "--" before the boundary and the
    // closing one also "--" after it. The empty line ends the part's header, and the line end
    // before the closing separator belongs to the separator, not to the image.
    cuerpo += "--" + frontera + "\r\n";
    cuerpo += "Content-Disposition: form-data; name=\"image\"; filename=\"" + nombreParte + "\"\r\n";
    cuerpo += "Content-Type: " + tipo + "\r\n\r\n";
    cuerpo += datos;
    cuerpo += "\r\n--" + frontera + "--\r\n";
    const QString dir = Url + QStringLiteral("/api/images/") + Recurso + QLatin1Char('/') + QString::number(Objeto.Id);
    const Respuesta s = Pedir("POST", ConClave(dir, Key), Key, cuerpo, "multipart/form-data; boundary=" + frontera);
    return s.Correcta ? 1 : -1;
}

template <class T>
T TRecursoPrestashop<T>::Save(const T& Objeto) const {
    // An id of 0 or less creates a record, any other changes the one with that id.
    const bool modificar = Objeto.Id > 0;
    DocumentoXml d = this->template GetXmlGrabar<T>(Recurso, Elemento, Objeto, modificar, this->UrlFriendly, this->ApiKey);
    // No usable schema came, so nothing is sent and the result carries error 10 without a text.
    if (!d.TieneNodos()) {
        T r{};
        r.Error = 10;
        return r;
    }
    return this->template EnviarXml<T>(d, Recurso, Elemento, Objeto, modificar, this->UrlFriendly, this->ApiKey);
}

// The template bodies live only in this file, so every record type used elsewhere must be
// instantiated here; a new type needs its line below or linking fails. SubirImagen is instantiated
// apart, for products only.
#define VKT_INSTANCIAR(T)                                                                                      \
    template QVariant TPrestashopBase::ValorCampo<T>(const T&, const QString&);                                \
    template T TPrestashopBase::AsignarCampo<T>(const T&, const QString&, const QVariant&);                    \
    template DocumentoXml TPrestashopBase::GetXmlGrabar<T>(const QString&, const QString&, const T&, bool,    \
                                                          const QString&, const QString&) const;               \
    template T TPrestashopBase::LeerXml<T>(DocumentoXml&, const QString&, const QString&) const;               \
    template T TPrestashopBase::GetRegistro<T>(const QString&, const QString&, int, const QString&,           \
                                               const QString&) const;                                          \
    template T TPrestashopBase::EnviarXml<T>(DocumentoXml&, const QString&, const QString&, const T&, bool,   \
                                             const QString&, const QString&) const;                            \
    template class TRecursoPrestashop<T>;

VKT_INSTANCIAR(TProductFeaturePrestashop)
VKT_INSTANCIAR(TProductoFeatureValuePrestashop)
VKT_INSTANCIAR(TCategoriaPrestashop)
VKT_INSTANCIAR(TProductStockPrestashop)
VKT_INSTANCIAR(TProductSpecialPricePrestashop)
VKT_INSTANCIAR(TProductoPrestashop)
VKT_INSTANCIAR(TClientePrestashop)
VKT_INSTANCIAR(TClienteDireccionPrestashop)
VKT_INSTANCIAR(TPedidoPrestashop)
VKT_INSTANCIAR(TPedidoLineaPrestashop)
VKT_INSTANCIAR(TPedidoHistoriaPrestashop)
template int TPrestashopBase::SubirImagen<TProductoPrestashop>(const QString&, const QString&,
                                                               const TProductoPrestashop&, const QString&,
                                                               const QString&) const;
#undef VKT_INSTANCIAR

// ---- the catalogue ----

ArrayOfInteger TPrestashop::RProductImages::GetAll() const {
    return GetListaIds(QStringLiteral("images/products"), UrlFriendly, ApiKey, QStringLiteral("id"), 1, QString());
}

bool TPrestashop::RProductImages::Delete(int IdProduct, int Id, int* EstadoHttp) const {
    // The product is part of the path: image 7 of product 25 is "images/products/25/7".
    // BorrarRegistro checks only the image's id.
    return BorrarRegistro(QStringLiteral("images/products/") + QString::number(IdProduct), Id, UrlFriendly, ApiKey,
                          EstadoHttp);
}

bool TPrestashop::RProductSpecialPrice::DeleteAllProducto(int IdProducto) const {
    const ArrayOfInteger ids = GetAllFiltrado("id_product", QString::number(IdProducto));
    // The marker must be caught before the loop, or a failed listing would be handled as a list of
    // ids. A product without special prices gives true.
    if (EsMarcaFallo(ids)) return false;
    // Stops at the first refusal; the prices deleted before it stay deleted.
    for (int id : ids)
        if (!Delete(id)) return false;
    return true;
}

namespace {

// Writes the pairs or ids of a product's association list: the first fills
// the list's first item, every further one is a new item.
template <class F>
void EscribirAsociacion(NodoXml Lista, qsizetype Cuantos, const char* Item, F&& Rellenar) {
    // The schema comes with one blank item. With three entries, entry 0 fills that item and
    // entries 1 and 2 are appended; if the list has no item, all three are appended. With no
    // entries the list is left as it came.
    NodoXml primero = PrimerElemento(Lista);
    for (qsizetype i = 0; i < Cuantos; ++i) {
        NodoXml item = (i == 0 && primero) ? primero : AnadirElemento(Lista, Item);
        // The last argument tells Rellenar that it has the schema's own item, whose children may
        // already exist.
        Rellenar(item, i, item == primero && i == 0);
    }
}

void PonerHijo(NodoXml Padre, const char* Nombre, const QString& Texto) {
    // Reuses the child when there is one, so that an item does not end up with the same element
    // twice.
    NodoXml n = HijoElemento(Padre, Nombre);
    if (!n) n = AnadirElemento(Padre, Nombre);
    PonerTexto(n, Texto);
}

}  // namespace

// Does the steps of the generic Save itself, because the position and the associations must go
// into the document between filling and sending it. Afterwards it makes a second save, for the
// stock.
TProductoPrestashop TPrestashop::RProductos::Save(const TProductoPrestashop& Objeto) const {
    // A copy, since a category may be added to it below.
    TProductoPrestashop o = Objeto;
    const bool modificar = o.Id > 0;
    DocumentoXml d = GetXmlGrabar(Recurso, Elemento, o, modificar, UrlFriendly, ApiKey);
    if (!d.TieneNodos()) {
        TProductoPrestashop r;
        r.Error = 10;
        return r;
    }
    NodoXml producto = HijoElemento(d.Raiz("prestashop"), "product");
    if (NodoXml posicion = HijoElemento(producto, "position_in_category")) {
        // Position 0 means none is set: the element is left out rather than sent as 0.
        if (o.PosicionEnCategoria == 0)
            QuitarNodo(posicion);
        else
            PonerTexto(posicion, QString::number(o.PosicionEnCategoria));
    }
    // A product that lists no categories is put at least into its main one. This must come before
    // the associations are written from o.Categories.
    if (o.Categories.isEmpty() && o.CategoriaPrincipal != 0) AnadirCategoriaProducto(o, o.CategoriaPrincipal);
    if (NodoXml asociaciones = HijoElemento(producto, "associations")) {
        NodoXml caracteristicas = HijoElemento(asociaciones, "product_features");
        // Without features the schema's blank item is kept as it is.
        if (caracteristicas && !o.ProductFeatures.isEmpty()) {
            EscribirAsociacion(caracteristicas, o.ProductFeatures.size(), "product_feature",
                               [&](NodoXml item, qsizetype i, bool existente) {
                                   const auto& f = o.ProductFeatures[i];
                                   // The schema's item already has its children, so they are
                                   // looked up and filled; a further item is empty and gets them
                                   // in order, "custom" without a text. f.Id goes into "id" and
                                   // f.IdFeature into "id_feature_value".
                                   if (existente) {
                                       PonerHijo(item, "id", QString::number(f.Id));
                                       PonerHijo(item, "id_feature_value", QString::number(f.IdFeature));
                                   } else {
                                       AnadirElemento(item, "id", QString::number(f.Id));
                                       AnadirElemento(item, "custom");
                                       AnadirElemento(item, "id_feature_value", QString::number(f.IdFeature));
                                   }
                               });
        }
        if (NodoXml categorias = HijoElemento(asociaciones, "categories")) {
            EscribirAsociacion(categorias, o.Categories.size(), "category", [&](NodoXml item, qsizetype i, bool) {
                PonerHijo(item, "id", QString::number(o.Categories[i]));
            });
        }
    }
    TProductoPrestashop r = EnviarXml(d, Recurso, Elemento, o, modificar, UrlFriendly, ApiKey);
    // The stock is not touched when the product itself was refused.
    if (r.Error != 0) return r;

    // The stock to publish goes into the product's stock record. When that
    // fails the product is saved all the same: the result says so apart.
    const QString recursoStock = QStringLiteral("stock_availables");
    const QString elementoStock = QStringLiteral("stock_available");
    // The stock record is found by the id in the shop's answer, not by one in Objeto. Reading it
    // first keeps its other values when it is saved with the new quantity.
    TProductStockPrestashop s = GetRegistro<TProductStockPrestashop>(recursoStock, elementoStock, r.IdStock,
                                                                    UrlFriendly, ApiKey);
    if (s.Error == 0) {
        s.Cantidad = Objeto.Existencias;
        DocumentoXml ds = GetXmlGrabar(recursoStock, elementoStock, s, true, UrlFriendly, ApiKey);
        if (!ds.TieneNodos()) {
            s.Error = 10;
            s.TextoError = QStringLiteral("Sin esquema de existencias");
        } else {
            s = EnviarXml(ds, recursoStock, elementoStock, s, true, UrlFriendly, ApiKey);
        }
    }
    if (s.Error != 0) {
        // Only the error fields change: r keeps the id and the values of the saved product. A
        // caller must treat ErrorExistencias apart from other errors, since sending a new product
        // again would create a second one.
        r.Error = ErrorExistencias;
        r.TextoError = QStringLiteral("(Existencias): ") + s.TextoError;
        r.EstadoHttp = s.EstadoHttp;
    }
    return r;
}

int TPrestashop::RProductos::UploadImage(const QString& ImageUrl, int ProductId) const {
    // Listed before the upload, so that the new image is not among those deleted afterwards.
    const ArrayOfInteger anteriores = GetListaImagenes(QStringLiteral("products"), ProductId, UrlFriendly, ApiKey,
                                                       QStringLiteral("id"), 1, QString());
    // SubirImagen needs only the id of the record.
    TProductoPrestashop p;
    p.Id = ProductId;
    const int r = SubirImagen(ImageUrl, QStringLiteral("products"), p, UrlFriendly, ApiKey);
    // Only once the new image is in are the old ones taken away; the marker
    // [-1] deletes nothing (no id below 1 is sent).
    if (r == 1) {
        const QString ruta = QStringLiteral("images/products/") + QString::number(ProductId);
        // The outcome of these deletions is not looked at: the result speaks only for the upload,
        // and an old image may remain.
        for (int id : anteriores) BorrarRegistro(ruta, id, UrlFriendly, ApiKey);
    }
    return r;
}

QString TPrestashop::RClienteDirecciones::ProvinciaDeEstado(int IdEstado) {
    // The position in the table is the id of the state less 313, so entries must not be moved,
    // inserted or sorted.
    static const char* const nombres[] = {
        "A Coruña", "Álava",    "Albacete", "Alicante",  "Almería",     "Asturias",    "Ávila",  "Badajoz",
        "Baleares", "Barcelona", "Burgos",  "Cáceres",   "Cádiz",       "Cantabria",   "Castellón", "Ciudad Real",
        "Córdoba",  "Cuenca",   "Girona",   "Granada",   "Guadalajara", "Gipuzkoa",    "Huelva", "Huesca",
        "Jaén",     "Las Palmas", "León",   "Lleida",    "Lugo",        "Madrid",      "Málaga"};
    // 313 gives "A Coruña" (position 0), 342 "Madrid" (29) and 343 "Málaga" (30), the last. Other
    // ids give an empty text.
    const int i = IdEstado - 313;
    if (i < 0 || i >= int(std::size(nombres))) return {};
    return QString::fromUtf8(nombres[i]);
}

TClienteDireccionPrestashop TPrestashop::RClienteDirecciones::Get(int Id) const {
    // The class name in front calls the inherited Get; without it this method would call itself.
    TClienteDireccionPrestashop r = TRecursoPrestashop::Get(Id);
    QString nombre;
    // Provinces are numbered from 1: a postal code below 1000 names none.
    if (r.CodigoPostal >= 1000) NombreProvincia(r.CodigoPostal, nombre);
    // Second choice, when the postal code gave no name: the field as read is taken for the number
    // of a state.
    if (nombre.isEmpty()) nombre = ProvinciaDeEstado(ValorEntero(r.Provincia.trimmed()));
    // Assigned even when both ways failed, so that the state's number does not remain in the field
    // as if it were a name.
    r.Provincia = nombre;
    return r;
}

bool TPrestashop::RPedidos::UpdateOrderState(int Id, int State) const {
    // Takes the order as the shop has it and changes one element, so its other values go back as
    // they came. A blank schema would have to be filled with all of them.
    DocumentoXml d = GetXml(Recurso, Id, UrlFriendly, ApiKey);
    if (!d.Activo) return false;
    NodoXml raiz = d.Raiz("prestashop");
    NodoXml pedido = HijoElemento(raiz, "order");
    if (!raiz || !pedido || !TieneHijos(pedido)) return false;
    NodoXml estado = HijoElemento(PrimerElemento(raiz), "current_state");
    if (!estado) return false;
    PonerTexto(estado, QString::number(State));
    // Only carries the id that EnviarXml needs for the PUT address; the values sent are those in
    // d.
    TPedidoPrestashop p;
    p.Id = Id;
    const TPedidoPrestashop r = EnviarXml(d, Recurso, Elemento, p, true, UrlFriendly, ApiKey);
    // The history entry is added only once the order has been changed. If adding it fails, the
    // result is false although the order already has its new state.
    if (r.Error > 0) return false;
    TPedidoHistoriaPrestashop h;
    h.IdPedido = r.Id;
    h.Estado = State;
    const QString recurso = QStringLiteral("order_histories");
    const QString elemento = QStringLiteral("order_history");
    DocumentoXml dh = GetXmlGrabar(recurso, elemento, h, false, UrlFriendly, ApiKey);
    if (!dh.TieneNodos()) return false;
    return EnviarXml(dh, recurso, elemento, h, false, UrlFriendly, ApiKey).Error <= 0;
}

// ---- TPrestashop ----

TPrestashop::TPrestashop(const QString& Url, const QString& Key, bool WsKey, bool IsSecure, int Language)
    : UrlShop(Url), ApiKey(Key), IdLanguage(Language), Secure(IsSecure), UseWsKey(WsKey) {
    // GetUrlBase reads UrlShop, ApiKey, Secure and UseWsKey, which the initialiser list has
    // already set. All the resource objects get the same base address, key and language.
    const QString b = GetUrlBase();
    Categorias = std::make_unique<RCategorias>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    ProductFeatures = std::make_unique<RProductFeatures>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    ProductFeaturesValues = std::make_unique<RProductFeaturesValues>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    ProductStocks = std::make_unique<RProductStocks>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    ProductImages = std::make_unique<RProductImages>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    ProductSpecialPrice = std::make_unique<RProductSpecialPrice>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    Productos = std::make_unique<RProductos>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    Clientes = std::make_unique<RClientes>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    ClienteDirecciones = std::make_unique<RClienteDirecciones>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    PedidosLineas = std::make_unique<RPedidosLineas>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    Pedidos = std::make_unique<RPedidos>(b, ApiKey, IdLanguage, Secure, UseWsKey);
    PedidosHistorias = std::make_unique<RPedidosHistorias>(b, ApiKey, IdLanguage, Secure, UseWsKey);
}

TPrestashop::~TPrestashop() = default;

QString TPrestashop::GetUrlBase() const {
    if (Secure) {
        // UrlShop is expected without a scheme, as the first slash is taken to end the host.
        // "host/es" splits into "host" and "es" and gives "host:443/es" after the scheme;
        // "host:8443/es" keeps its port.
        const qsizetype barra = UrlShop.indexOf(QLatin1Char('/'));
        const QString host = barra < 0 ? UrlShop : UrlShop.left(barra);
        const QString ruta = barra < 0 ? QString() : UrlShop.mid(barra + 1);
        // A host part with a port of its own keeps it.
        static const QRegularExpression conPuerto(QStringLiteral(R"(:\d+$)"));
        QString base = QStringLiteral("https://") + host + (conPuerto.match(host).hasMatch() ? QString() : QStringLiteral(":443"));
        // A lone slash at the end of UrlShop leaves no path and is dropped, so the "/api/" added
        // later does not follow a second slash.
        if (!ruta.isEmpty()) base += QLatin1Char('/') + ruta;
        return base;
    }
    // Without ws_key the key goes before the host as the user name; with it, ConClave adds the key
    // to each address instead.
    return QStringLiteral("http://") + (UseWsKey ? QString() : ApiKey + QLatin1Char('@')) + UrlShop;
}

}  // namespace vkt::shop
