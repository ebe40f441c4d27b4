// TF15: printing the note, its ticket, its invoice (TF15A) and its
// collection (TF15C).
#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "einvoice/DocumentoNumeros.h"
#include "masters/FormularioDocumentos_2015.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/AyudasDocumento.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "sales/AyudasVenta.h"
#include "sales/ServiciosImpresionVentas.h"
#include "sales/TF15.h"
#include "sales/TF15A.h"
#include "sales/TF15C.h"
#include "sales/TF16Comun.h"

namespace vkt {

using f16::EnteroLeido;
using f16::TextoLeido;

namespace {

// Kind of document of the monthly locks: sales delivery notes.
constexpr int kBloqueoAlbaranes = 6;

// The print settings of a delivery note: the series' print model with
// printing by series, else the parameters.
struct ModeloAlbaran {
    int Modelo = 0, Copias = 0;
    bool Valorado = false, SiMail = false;
    QString Falta;  // the message of a model not configured
};

ModeloAlbaran ModeloEnUso(const QString& Serie) {
    const RParametrosActual& p = ParametrosActual();
    if (p.SIImpresoPorSerie) {
        if (LeerRegistro1(15, Serie)) CargarParametrosImpresion(EnteroLeido(15, "MODIMP"));
        const RParametrosImpresion& r = ParametrosImpresion();
        ModeloAlbaran m{r.ModeloImpreso, r.CopiasAlb, r.AlbaranValorado, r.SiMail, {}};
        if (m.Modelo == 0) m.Falta = QStringLiteral("No se ha configurado el modelo impreso en la serie");
        return m;
    }
    ModeloAlbaran m{p.ModeloImpreso, p.CopiasAlb, p.AlbaranValorado, p.SiMail, {}};
    if (m.Modelo == 0) m.Falta = QStringLiteral("No se ha configurado el modelo impreso");
    return m;
}

// The printed mark of the stored note.
void MarcarImpreso(int Ano, const QString& Serie, int Codigo) {
    const TablaFichero t = AbrirTablaFichero(17);
    t.Ejecutar("UPDATE " + t.Nombre + " SET " + t.Col("IMPRE") + " = '*' WHERE " + t.Col("ANO") + " = ? AND " +
                   t.Col("SER") + " = ? AND " + t.Col("COD") + " = ?",
               {Ano, Serie, Codigo});
}

}  // namespace

bool TF15::GrabarAlbaranSalida() {
    AnoGrabado = CodigoGrabado = 0;
    SerieGrabada.clear();
    // The key is taken inside the save, after the bar has given the note its
    // final number and before it moves on to the next one.
    const auto previo = Barra1->OnGrabar;
    Barra1->OnGrabar = [this, previo](QObject* s) {
        AnoGrabado = Ano->Valor().toInt();
        SerieGrabada = Serie->Text().trimmed();
        CodigoGrabado = Codigo->Valor().toInt();
        SalidaTrasGrabar();
        if (previo) previo(s);
    };
    struct Restaurar {
        TBarra* b;
        decltype(b->OnGrabar) f;
        ~Restaurar() { b->OnGrabar = std::move(f); }
    } restaurar{Barra1, previo};
    return Barra1->Grabacion() && CodigoGrabado != 0;
}

// Whether the stored note may still change (and so is saved before it is
// printed): not invoiced, its month not locked and, with collections by
// delivery note, nothing collected.
static bool AlbaranModificable(TF15& f) {
    if (f.Barra1->Insertar) return true;
    const int ano = f.Ano->Valor().toInt(), cod = f.Codigo->Valor().toInt();
    const QString ser = f.Serie->Text().trimmed();
    if (f.Bloqueado->Text().trimmed() == QLatin1String("*")) return false;
    if (ComprobarMesBloqueado(kBloqueoAlbaranes, f.Fecha->Valor().toInt(), 0)) return false;
    return !ParametrosActual().SiCobrosPorAlbaranes || !FacturaConRecibosCobrados(103, ano, ser, cod);
}

// A note that may change is saved first with Marca set, and the print
// follows the commit (SalidaTrasGrabar); any other is printed now, as stored.
static void GrabarOImprimir(TF15& f, bool& Marca, void (TF15::*Imprimir)(int, const QString&, int)) {
    if (AlbaranModificable(f)) {
        Marca = true;
        f.GrabarAlbaranSalida();
        Marca = false;
        return;
    }
    (f.*Imprimir)(f.Ano->Valor().toInt(), f.Serie->Text().trimmed(), f.Codigo->Valor().toInt());
}

void TF15::ImprimirAlbaranFuncion() {
    const ModeloAlbaran m = ModeloEnUso(Serie->Text().trimmed());
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    GrabarOImprimir(*this, Listado, &TF15::ImprimirAlbaranActual);
}

void TF15::ImprimirAlbaranActual(int Ano_, const QString& Serie_, int Codigo_) {
    Mail.clear();
    Asunto = QStringLiteral("Albarán - ") + QString::number(Ano_) + u'/' + Serie_ + u'/' + QString::number(Codigo_);
    const ModeloAlbaran m = ModeloEnUso(Serie_);
    if (!m.Falta.isEmpty()) {
        ui::Avisos().Aviso(m.Falta, QString());
        return;
    }
    bool valorado = m.Valorado;
    int copias = m.Copias;
    // The stored note decides: after a save the screen shows the next one.
    const int cliente = LeerRegistro3(17, Ano_, Serie_, Codigo_) ? EnteroLeido(17, "CLI") : 0;
    if (cliente != 0 && LeerRegistro1(10, cliente)) {
        Mail = TextoLeido(10, "MAIL").trimmed();
        if (const int c = EnteroLeido(10, "COPALB"); c != 0) copias = c;
        if (TextoLeido(10, "ALBVAL") == QLatin1String("*")) valorado = !valorado;
    }
    const auto impreso = [&] {
        MarcarImpreso(Ano_, Serie_, Codigo_);
        MostrarEstadoAlbaran();
    };
    if (m.Modelo != 5 && !m.SiMail) {
        if (ImprimirAlbaran(Ano_, Serie_, Codigo_, m.Modelo, copias, valorado, report::Salida::Impresora)) impreso();
        return;
    }
    TFormularioDocumentos_2015 d;
    const report::Salida salida = ElegirSalida(d, copias);
    // Closed without a choice: the print process is told so and prints nothing.
    const bool hecho = ImprimirAlbaran(Ano_, Serie_, Codigo_, m.Modelo, copias, valorado, salida, d.Mail, d.Asunto,
                                       d.Mensaje);
    if (hecho && salida == report::Salida::Impresora) impreso();
}

void TF15::ImprimirTicketFuncion() {
    const int modelo = ParametrosActual().ModeloImpreso;
    if (modelo != 131 && modelo != 132) return;
    GrabarOImprimir(*this, ListadoTicket, &TF15::ImprimirTicketActual);
}

void TF15::ImprimirTicketActual(int Ano_, const QString& Serie_, int Codigo_) {
    const RParametrosActual& p = ParametrosActual();
    ImprimirFacturaSimplificadaAlbaran(Ano_, Serie_, Codigo_, p.ModeloImpreso, p.ImpresionTicket.Copias);
    MarcarImpreso(Ano_, Serie_, Codigo_);
    MostrarEstadoAlbaran();
}

void TF15::SalidaTrasGrabar() {
    // Inside the save: the print asked for before it follows the commit.
    if (CodigoGrabado == 0) return;
    const int ano = AnoGrabado, cod = CodigoGrabado;
    const QString ser = SerieGrabada;
    if (Listado)
        TrasConfirmar(QStringLiteral("El albarán se ha grabado, pero no se ha podido imprimir"),
                      [this, ano, ser, cod] { ImprimirAlbaranActual(ano, ser, cod); });
    if (ListadoTicket)
        TrasConfirmar(QStringLiteral("El albarán se ha grabado, pero no se ha podido imprimir el tique"),
                      [this, ano, ser, cod] { ImprimirTicketActual(ano, ser, cod); });
}

void TF15::FacturarAlbaran() {
    bool facturado = false;
    if (LeerRegistro3(17, Ano->Valor().toInt(), Serie->Text().trimmed(), Codigo->Valor().toInt())) {
        facturado = TextoLeido(17, "BLOCK") == QLatin1String("*");
        if (TextoLeido(17, "RETE") == QLatin1String("*")) {
            ui::Avisos().Aviso(QStringLiteral("El albaran esta retenido, no se puede facturar"), QString());
            return;
        }
    }
    if (facturado) {
        AvisoAlbaranFacturado(0);
        return;
    }
    CrearFactura = true;
    struct Fin {
        bool& f;
        ~Fin() { f = false; }
    } fin{CrearFactura};
    TF15A d(*this, this);
    if (DialogoFacturacion) {
        d.show();
        DialogoFacturacion(d);
        d.close();
    } else {
        d.exec();
    }
}

void TF15::CobrarAlbaran() {
    if (!ParametrosActual().SiCobrosPorAlbaranes) return;
    const double total = TotalDocumento->Valor().toDouble(), cobrado = TotalCobrado->Valor().toDouble();
    if (total > 0 && cobrado < total) {
        TF15C d(*this, this);
        if (DialogoCobro) {
            d.show();
            DialogoCobro(d);
            d.close();
        } else {
            d.exec();
        }
    } else if (total == 0) {
        ui::Avisos().Aviso(QStringLiteral("El importe del Albarán es 0"), QString());
    }
}

}  // namespace vkt
