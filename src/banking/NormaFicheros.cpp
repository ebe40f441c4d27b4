#include "banking/NormaFicheros.h"

#include <cmath>

#include "data/Textos.h"
#include "platform/os/Cp1252.h"

namespace vkt {

RegistroFijo& RegistroFijo::Campo(const QString& Valor, int Ancho) {
    if (Valor.size() > Ancho) cabe_ = false;
    texto_ += Valor.left(Ancho).leftJustified(Ancho, u' ');
    return *this;
}

RegistroFijo& RegistroFijo::Numero(qint64 Valor, int Ancho) {
    const QString t = QString::number(Valor);
    if (Valor < 0 || t.size() > Ancho) cabe_ = false;
    texto_ += t.right(Ancho).rightJustified(Ancho, u'0');
    return *this;
}

RegistroFijo& RegistroFijo::Cantidad(double Importe, int Enteros, int Decimales) {
    qint64 entero = 0;
    int centimos = 0;
    SepararDecimales(entero, centimos, Importe);
    if (Importe < 0 || entero < 0 || centimos < 0) {
        cabe_ = false;
        entero = std::llabs(entero), centimos = std::abs(centimos);
    }
    Numero(entero, Enteros);
    if (Decimales > 0) Numero(centimos, Decimales);
    return *this;
}

bool RegistroFijo::Terminar(int Largo, QString& Linea) const {
    if (!cabe_ || texto_.size() > Largo) return false;
    Linea = texto_.leftJustified(Largo, u' ');
    return true;
}

QByteArray LineasCp1252(const QStringList& Lineas) {
    QByteArray r;
    for (const QString& l : Lineas) {
        r += os::CodificarCp1252(l);
        r += "\r\n";
    }
    return r;
}

QString MayusculasAscii(const QString& Texto) {
    QString r = Texto;
    for (QChar& c : r)
        if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
    return r;
}

}  // namespace vkt
