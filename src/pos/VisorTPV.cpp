/*
 * Composes the texts for a display of 20-character lines and turns them into bytes for the serial
 * port. The Mensaje functions return text, which Enviar passes through BytesVisor, while
 * TramaTotalFinalVenta returns bytes ready to send. Configurar comes first, then Conectar, then
 * the sending.
 */
#include "pos/VisorTPV.h"

#include <cmath>

#include "data/Importes.h"
#include "rules/ParametrosActual.h"
#include "rules/ParametrosEmpresa.h"

namespace vkt {

namespace {
const QString kBlancos(20, QLatin1Char(' '));
QString Ajustar20(const QString& t) { return t.leftJustified(20, QLatin1Char(' '), true); }
}  // namespace

QString CentrarVisor(const QString& Texto) {
    const QString t = Texto.left(20);
    // Five characters leave 15 blanks, 7.5 a side, so k is 8; seven leave 13, 6.5 a side, so k is
    // 6.
    const int k = int(std::nearbyint((20 - t.size()) / 2.0));  // halves to even
    return Ajustar20(QString(k, QLatin1Char(' ')) + t);
}

QString MensajeSaludoVisor(const QString& Linea1, const QString& Linea2) {
    return kBlancos + kBlancos + CentrarVisor(Linea1) + CentrarVisor(Linea2);
}

QString MensajeLineaVisor(const QString& Descripcion, double Total) {
    const QString importe = ImporteTexto(true, RedondearImporte(Total)) + QStringLiteral(" Euro");
    return kBlancos + kBlancos + Ajustar20(Descripcion) + importe.rightJustified(20, QLatin1Char(' ')).left(20);
}

QString MensajeTotalVisor(const QString& TextoTotal) {
    // Drops the blank and euro sign, so "12,34 €" becomes "12,34 Euro"; a caption under two
    // characters leaves just " Euro".
    const QString importe = TextoTotal.left(std::max<qsizetype>(0, TextoTotal.size() - 2)) + QStringLiteral(" Euro");
    return kBlancos + kBlancos + Ajustar20(QStringLiteral("TOTAL") + importe.rightJustified(15, QLatin1Char(' '))) +
           kBlancos;
}

QByteArray TramaTotalFinalVenta(const QString& TextoTotal) {
    QByteArray b("\x04\x01\x43\x31\x58\x17", 6);
    b += BytesVisor(Ajustar20(QStringLiteral("TOTAL") + TextoTotal.rightJustified(15, QLatin1Char(' '))));
    return b;
}

QByteArray BytesVisor(const QString& Texto) {
    QByteArray b;
    b.reserve(Texto.size());
    for (QChar c : Texto) {
        // One byte per QChar, with '?' for what does not fit, keeps the 20-column alignment.
        if (c == QChar(0x20AC))
            b += char(0x80);
        else if (c.unicode() < 256)
            b += char(c.unicode());
        else
            b += '?';
    }
    return b;
}

void TVisorTPV::Configurar() {
    const RParametrosActual& p = ParametrosActual();
    // Closing first means Conectar must be called again after each Configurar.
    puerto_.Desconectar();
    puerto_.Puerto = p.PuertoVisor;
    puerto_.Dispositivo = LeerParametroPuesto(kPuestoDispositivoVisor).trimmed();
    puerto_.Ajustes = device::LeerAjustesPuerto(LeerParametroPuesto(kPuestoAjustesVisor));
}

bool TVisorTPV::Conectar() { return puerto_.Conectar(); }

}  // namespace vkt
