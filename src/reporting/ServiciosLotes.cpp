#include "reporting/ServiciosLotes.h"

#include <QDate>

#include "recordbar/RegistroFormularios.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/ImpresionLotes.h"
#include "reporting/TF45.h"
#include "reporting/TF46.h"
#include "reporting/TF56.h"
#include "reporting/TF63.h"
#include "reporting/TF64.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

ServiciosLotesDef& ServiciosLotes() {
    static ServiciosLotesDef s = [] {
        ServiciosLotesDef d;
        d.EnviarEMail = [](const QString& Destino, const QString& Asunto, const QString& Mensaje,
                           const QStringList& Adjuntos) {
            return EnviarEMailAdjuntos(Destino, Asunto, Mensaje, Adjuntos);
        };
        d.EnviarEMailEscritorio = [](const QString& Destino, const QString& Asunto, const QStringList& Adjuntos) {
            return EnviarEMailOutlook(Asunto, QString(), QString(), Adjuntos.join(u';'), Destino, QString(), false);
        };
        return d;
    }();
    return s;
}

void RegistrarLotes(FuncionLoteFactura Factura, FuncionLoteAlbaran Albaran, FuncionLotePresupuesto Presupuesto,
                    FuncionLotePedido Pedido, FuncionLoteFacturae Facturae, FuncionLoteErroresFacturae Errores) {
    ServiciosLotesDef& s = ServiciosLotes();
    s.ImprimirFactura = std::move(Factura);
    s.ImprimirAlbaran = std::move(Albaran);
    s.ImprimirPresupuesto = std::move(Presupuesto);
    s.ImprimirPedido = std::move(Pedido);
    s.GenerarFacturaeEmitida = std::move(Facturae);
    s.ListarErroresFacturae = std::move(Errores);
    RegistrarFormulario(45, [](QWidget* p) { return new TF45(p); });
    RegistrarFormulario(46, [](QWidget* p) { return new TF46(p); });
    RegistrarFormulario(47, [](QWidget* p) { return new TF47(p); });
    RegistrarFormulario(56, [](QWidget* p) { return new TF56(p); });
    RegistrarFormulario(57, [](QWidget* p) { return new TF57(p); });
    RegistrarFormulario(58, [](QWidget* p) { return new TF58(p); });
    RegistrarFormulario(63, [](QWidget* p) { return new TF63(p); });
    RegistrarFormulario(64, [](QWidget* p) { return new TF64(p); });
}

void EstablecerReciboLotes(FuncionLoteRecibo Recibo) { ServiciosLotes().ImprimirRecibo = std::move(Recibo); }

void CondicionEntero(QStringList& Condiciones, const char* Campo, const char* Operador, int Valor) {
    if (Valor != 0) Condiciones << ItemNumero(QString::fromLatin1(Campo) + QString::fromLatin1(Operador), Valor);
}

void CondicionTexto(QStringList& Condiciones, const char* Campo, const QString& Valor) {
    // The data layer reads the quoted literal back and binds it.
    if (!Valor.trimmed().isEmpty()) Condiciones << ItemTexto(QString::fromLatin1(Campo), Valor.trimmed());
}

int FechaHoyLote() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace vkt
