#pragma once
// The mock shop of scripts/peers/tienda.sh, seen from a test: a session of its
// own (its answers and the requests it received), the shop's addresses, and
// small XPath reads of the documents the client sent.
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace vkt::test {

struct ReglaTienda {
    QString Metodo = QStringLiteral("GET");
    QString Ruta;                     // "/api/products/7"
    int Estado = 200;
    QString Cuerpo;
    std::optional<QString> Consulta;  // decoded query without ws_key, when it must match
    double Retraso = 0;               // seconds before the answer
    bool Roto = false;                // more body announced than sent
    int Veces = 0;                    // answers this many times only (0: always)
};

class TiendaSimulada {
public:
    TiendaSimulada();
    ~TiendaSimulada();
    bool Disponible() const { return !servidor_.isEmpty(); }
    // "127.0.0.1:<port>/<session>", the shop's address without scheme.
    QString Direccion() const;
    QString DireccionSinCifrar() const;
    QString FicheroCA() const { return ca_; }
    void Responder(const ReglaTienda& Regla) const;
    void Responder(const QString& Metodo, const QString& Ruta, int Estado, const QString& Cuerpo) const;
    // The requests received, in order.
    QJsonArray Registro() const;
    // "GET /api/products" lines of the requests received, in order.
    QStringList Peticiones() const;

private:
    QString servidor_, plano_, ca_, sesion_;
};

// The texts of the nodes an XPath expression selects in an XML text.
QStringList XPath(const QString& Xml, const char* Expresion);

// A shop answer holding one object element with the given inner XML.
QString Objeto(const char* Elemento, const QString& Interior);
// A shop error answer with (code, message) pairs.
QString Errores(const QList<QPair<int, QString>>& Lista);

}  // namespace vkt::test

#define VKT_REQUIERE_TIENDA(t)                                                                  \
    do {                                                                                        \
        if (!(t).Disponible()) GTEST_SKIP() << "mock shop not started (run scripts/test.sh)";   \
    } while (0)
