#pragma once
// The client of the online shop's web service: REST over HTTP(S) with XML
// bodies, authenticated by the shop's web-service key.
//
//   TPrestashop tienda(Url, Clave, false, !p.HTTPTiendaOnline, 1);
//   TProductoPrestashop pr = tienda.Productos->Get(12);
//   if (pr.Error > 0) ... pr.TextoError, pr.EstadoHttp
//   ArrayOfInteger ids = tienda.Categorias->GetAll();
//   if (EsMarcaFallo(ids)) ...
//
// Nothing here shows a message or throws: lists give the failure marker [-1],
// records carry Error, TextoError and the HTTP status of a refused request,
// deletions give false. Every request is synchronous, a new connection each,
// with basic authentication (the key as user name, empty password) sent at
// once; connect and total time are bounded (LimiteTienda, 10 s). Secure
// connections verify the shop's certificate; a host part with its own port
// keeps it. No address is logged; error texts never carry the key.
#include <QList>
#include <QString>
#include <QVariant>
#include <memory>

#include "shop/DocumentoXml.h"
#include "shop/PrestashopClasses.h"

namespace vkt::shop {

// Ids of a list request; [-1] marks a failed request, [] a list without items.
using ArrayOfInteger = QList<int>;
inline bool EsMarcaFallo(const ArrayOfInteger& Lista) { return Lista.size() == 1 && Lista.first() == -1; }

// The character between a filter's field and its value.
inline constexpr char16_t SeparadorFiltro = u'\u00FF';

// A product was saved but its stock record could not be updated: the record
// is the product as the shop answered it (its Id and IdStock kept), so that
// the caller keeps the id and saves again.
inline constexpr int ErrorExistencias = 11;

// Extra trusted certificates (PEM) for the shop's TLS, for a test shop; empty
// (the default) trusts the system's authorities only.
void EstablecerFicheroCATienda(const QString& Fichero);
QString FicheroCATienda();
// The most seconds a request may take to connect and to finish (10 by default).
void EstablecerLimiteTienda(int Segundos);
int LimiteTienda();

class TPrestashopBase {
public:
    TPrestashopBase(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey);
    virtual ~TPrestashopBase() = default;

    QString UrlFriendly;  // base URL, scheme included
    QString ApiKey;
    int Language = 0;
    bool Secure = false;
    bool UseWsKey = false;

    // Sentido 2 sorts descending, anything else ascending. Filtro is empty or
    // a field and a value joined by SeparadorFiltro.
    ArrayOfInteger GetListaIds(const QString& Recurso, const QString& Url, const QString& Key,
                               const QString& CampoOrden, int Sentido, const QString& Filtro) const;
    ArrayOfInteger GetListaImagenes(const QString& Recurso, int Id, const QString& Url, const QString& Key,
                                    const QString& CampoOrden, int Sentido, const QString& Filtro) const;
    // The object's document, active when the shop answered it; inactive
    // (empty) when the request failed or the answer was not XML.
    DocumentoXml GetXml(const QString& Recurso, int Id, const QString& Url, const QString& Key) const;
    // "(code) message | (code) message" of a shop's error answer; empty when
    // it holds none or is not XML.
    static QString GetErrores(const QByteArray& Respuesta);

    // ---- record and XML conversion ----
    template <class T>
    static QVariant ValorCampo(const T& Objeto, const QString& Campo);
    template <class T>
    static T AsignarCampo(const T& Objeto, const QString& Campo, const QVariant& Valor);
    // The document of a create (Modificar false) or update, filled into the
    // shop's blank schema; empty when no usable schema was had.
    template <class T>
    DocumentoXml GetXmlGrabar(const QString& Recurso, const QString& Elemento, const T& Objeto, bool Modificar,
                              const QString& Url, const QString& Key) const;
    template <class T>
    T LeerXml(DocumentoXml& Documento, const QString& Recurso, const QString& Elemento) const;

    // ---- generic operations ----
    template <class T>
    static T GetRegistroVacio() { return T{}; }
    template <class T>
    T GetRegistro(const QString& Recurso, const QString& Elemento, int Id, const QString& Url,
                  const QString& Key) const;
    template <class T>
    T EnviarXml(DocumentoXml& Documento, const QString& Recurso, const QString& Elemento, const T& Objeto,
                bool Modificar, const QString& Url, const QString& Key) const;
    // 1 when the shop accepted the image file, -1 otherwise.
    template <class T>
    int SubirImagen(const QString& Imagen, const QString& Recurso, const T& Objeto, const QString& Url,
                    const QString& Key) const;
    // True when the shop accepted the deletion; EstadoHttp (when given) gets
    // the answer's HTTP status (0: no answer or no request).
    bool BorrarRegistro(const QString& Recurso, int Id, const QString& Url, const QString& Key,
                        int* EstadoHttp = nullptr) const;

    // The address with the "ws_key" query key appended when UseWsKey is set.
    QString ConClave(const QString& Direccion, const QString& Key) const;
};

// One resource bound to its path, element name and record type: the five
// operations every resource class has.
template <class T>
class TRecursoPrestashop : public TPrestashopBase {
public:
    TRecursoPrestashop(const char* Recurso, const char* Elemento, const QString& Url, const QString& Key,
                       int Language, bool IsSecure, bool WsKey)
        : TPrestashopBase(Url, Key, Language, IsSecure, WsKey),
          Recurso(QString::fromLatin1(Recurso)),
          Elemento(QString::fromLatin1(Elemento)) {}

    const QString Recurso;
    const QString Elemento;

    T GetTemplate() const { return GetRegistroVacio<T>(); }
    ArrayOfInteger GetAll() const {
        return GetListaIds(Recurso, UrlFriendly, ApiKey, QStringLiteral("id"), 1, QString());
    }
    T Get(int Id) const { return GetRegistro<T>(Recurso, Elemento, Id, UrlFriendly, ApiKey); }
    T Save(const T& Objeto) const;
    bool Delete(int Id, int* EstadoHttp = nullptr) const {
        return BorrarRegistro(Recurso, Id, UrlFriendly, ApiKey, EstadoHttp);
    }

protected:
    ArrayOfInteger GetAllFiltrado(const char* Campo, const QString& Valor) const {
        return GetListaIds(Recurso, UrlFriendly, ApiKey, QStringLiteral("id"), 1,
                           QString::fromLatin1(Campo) + QChar(SeparadorFiltro) + Valor);
    }
};

class TPrestashop {
public:
    class RCategorias : public TRecursoPrestashop<TCategoriaPrestashop> {
    public:
        RCategorias(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("categories", "category", Url, Key, Language, IsSecure, WsKey) {}
    };
    class RProductFeatures : public TRecursoPrestashop<TProductFeaturePrestashop> {
    public:
        RProductFeatures(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("product_features", "product_feature", Url, Key, Language, IsSecure, WsKey) {}
    };
    class RProductFeaturesValues : public TRecursoPrestashop<TProductoFeatureValuePrestashop> {
    public:
        RProductFeaturesValues(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("product_feature_values", "product_feature_value", Url, Key, Language, IsSecure,
                                 WsKey) {}
        using TRecursoPrestashop::GetAll;
        ArrayOfInteger GetAll(int IdFeature) const { return GetAllFiltrado("id_feature", QString::number(IdFeature)); }
    };
    class RProductStocks : public TRecursoPrestashop<TProductStockPrestashop> {
    public:
        RProductStocks(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("stock_availables", "stock_available", Url, Key, Language, IsSecure, WsKey) {}
    };
    class RProductImages : public TPrestashopBase {
    public:
        RProductImages(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TPrestashopBase(Url, Key, Language, IsSecure, WsKey) {}
        ArrayOfInteger GetAll() const;
        bool Delete(int IdProduct, int Id, int* EstadoHttp = nullptr) const;
    };
    class RProductSpecialPrice : public TRecursoPrestashop<TProductSpecialPricePrestashop> {
    public:
        RProductSpecialPrice(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("specific_prices", "specific_price", Url, Key, Language, IsSecure, WsKey) {}
        // Deletes every special price of the product; false when the list
        // failed or at the first deletion that failed.
        bool DeleteAllProducto(int IdProducto) const;
    };
    class RProductos : public TRecursoPrestashop<TProductoPrestashop> {
    public:
        RProductos(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("products", "product", Url, Key, Language, IsSecure, WsKey) {}
        // Saves the product with its categories and feature pairs, then puts
        // Existencias in its stock record (ErrorExistencias when that fails).
        TProductoPrestashop Save(const TProductoPrestashop& Objeto) const;
        // Replaces the product's images by the file: lists them, uploads the
        // file and, once accepted, deletes those listed before. 1 or -1.
        int UploadImage(const QString& ImageUrl, int ProductId) const;
    };
    class RClientes : public TRecursoPrestashop<TClientePrestashop> {
    public:
        RClientes(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("customers", "customer", Url, Key, Language, IsSecure, WsKey) {}
    };
    class RClienteDirecciones : public TRecursoPrestashop<TClienteDireccionPrestashop> {
    public:
        RClienteDirecciones(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("addresses", "address", Url, Key, Language, IsSecure, WsKey) {}
        // The address with Provincia as a name (by postal code, else by the
        // shop's state id).
        TClienteDireccionPrestashop Get(int Id) const;
        using TRecursoPrestashop::GetAll;
        ArrayOfInteger GetAll(int IdCliente) const { return GetAllFiltrado("id_customer", QString::number(IdCliente)); }
        // The province name of the shop's state id; empty when unknown.
        static QString ProvinciaDeEstado(int IdEstado);
    };
    class RPedidos : public TRecursoPrestashop<TPedidoPrestashop> {
    public:
        RPedidos(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("orders", "order", Url, Key, Language, IsSecure, WsKey) {}
        ArrayOfInteger GetAllPendientes() const { return GetAllFiltrado("current_state", QStringLiteral("[3]")); }
        // Moves the order to the state and records it in its history.
        bool UpdateOrderState(int Id, int State) const;
    };
    class RPedidosLineas : public TRecursoPrestashop<TPedidoLineaPrestashop> {
    public:
        RPedidosLineas(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("order_details", "order_detail", Url, Key, Language, IsSecure, WsKey) {}
        using TRecursoPrestashop::GetAll;
        ArrayOfInteger GetAll(int Id) const { return GetAllFiltrado("id", QString::number(Id)); }
    };
    class RPedidosHistorias : public TRecursoPrestashop<TPedidoHistoriaPrestashop> {
    public:
        RPedidosHistorias(const QString& Url, const QString& Key, int Language, bool IsSecure, bool WsKey)
            : TRecursoPrestashop("order_histories", "order_history", Url, Key, Language, IsSecure, WsKey) {}
        using TRecursoPrestashop::GetAll;
        ArrayOfInteger GetAll(int Id) const { return GetAllFiltrado("id", QString::number(Id)); }
    };

    // Url: the shop's address without scheme (a host part, optionally with
    // its port, then "/" and a path). No request is made here.
    TPrestashop(const QString& Url, const QString& Key, bool WsKey, bool IsSecure, int Language);
    ~TPrestashop();
    TPrestashop(const TPrestashop&) = delete;
    TPrestashop& operator=(const TPrestashop&) = delete;

    QString GetUrlBase() const;

    QString UrlShop;
    QString ApiKey;
    int IdLanguage = 0;
    bool Secure = false;
    bool UseWsKey = false;
    std::unique_ptr<RCategorias> Categorias;
    std::unique_ptr<RProductFeatures> ProductFeatures;
    std::unique_ptr<RProductFeaturesValues> ProductFeaturesValues;
    std::unique_ptr<RProductStocks> ProductStocks;
    std::unique_ptr<RProductImages> ProductImages;
    std::unique_ptr<RProductSpecialPrice> ProductSpecialPrice;
    std::unique_ptr<RProductos> Productos;
    std::unique_ptr<RClientes> Clientes;
    std::unique_ptr<RClienteDirecciones> ClienteDirecciones;
    std::unique_ptr<RPedidos> Pedidos;
    std::unique_ptr<RPedidosLineas> PedidosLineas;
    std::unique_ptr<RPedidosHistorias> PedidosHistorias;
};

// A number as the shop reads it: "." as decimal separator, at most 15
// significant digits, no trailing zeros, scientific only below 0.00001 or
// beyond 15 integer digits.
QString NumeroTienda(double Valor);
// A number written with "." (0 for an empty text or one that is no number).
double LeerNumeroTienda(const QString& Texto);

}  // namespace vkt::shop
