/*
 * Prints a club member's letter and loyalty card from FastReport designs, after asking which of
 * them is wanted. PreguntarDocumentosClub shows TF148A and returns 0 for nothing, 1 for both, 2
 * for the letter or 3 for the card, the same numbers ImprimirDocumentosSocio takes. Each print
 * function loads its design, fills the named objects and prints as its last operation. When forms
 * go by series, the dialog also loads the print parameters from which LogoClub builds its file
 * name, so the question has to come before the printing.
 */
#include "pos/ImpresionClub.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <algorithm>
#include <QEventLoop>
#include <QPointer>
#include <QFileInfo>
#include <QLocale>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Textos.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/ModelosFastReport.h"
#include "reporting/ServiciosLotes.h"
#include "rules/DatosImpresion.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// The operation number decides what the two texts mean: 1 puts a text into a named object, 2 a
// picture file, and 3 prints the pages listed in Valor.
void Op(int Operacion, const QString& Nombre, const QString& Valor = QString()) {
    ImprimirModeloFastReport(Operacion, Nombre, Valor);
}

// The shortest decimal form with the Spanish separator (2.5 -> "2,5").
QString Corto(double v) { return QString::number(v, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')); }

// Without a logo file the object gets operation 8 in place of an empty picture path.
void Logo(const QString& Objeto) {
    const QString logo = LogoClub();
    if (logo.isEmpty())
        Op(8, Objeto, QStringLiteral("0"));
    else
        Op(2, Objeto, logo);
}

}  // namespace

// The postal code is a number, so its leading zeros are restored: 8001 becomes 08001 before the
// town. A code of 0 means none, and the town stands alone. Empty fields still take their line.
QStringList BloqueDireccionSocio(const SocioClub& s) {
    return {s.NombreCompleto, s.Direccion,
            s.Postal != 0 ? NumeroConCeros(s.Postal, 5) + QLatin1Char(' ') + s.Poblacion : s.Poblacion, s.Provincia};
}

// Returns the letter line by line; the empty strings are its vertical spacing once the caller
// joins the list with line breaks.
QStringList CuerpoCartaCliente(const RParametrosActual& p, const QString& PoblacionEmpresa,
                               const QString& NombreComercial, const QDate& Hoy) {
    // The locale is fixed so that the month is written in Spanish whatever the system language: 07
    // de marzo de 2024.
    const QLocale es(QLocale::Spanish, QLocale::Spain);
    QStringList l;
    l << QStringLiteral("En ") + PoblacionEmpresa + QStringLiteral(", a ") +
             es.toString(Hoy, QStringLiteral("dd 'de' MMMM 'de' yyyy"));
    l << QString() << QString() << QString() << QString() << QStringLiteral("Estimado/a cliente,") << QString()
      << QString() << QString::fromUtf8("¡Gracias por su confianza!") << QString() << QString();
    l << QString::fromUtf8("Con la \"Tarjeta Cliente\" su fidelización se verá recompensada y ¡disfrutará de "
                           "inmediato de todas las ventajas!")
      << QString() << QString();
    QString parrafo = QString::fromUtf8("Podrá acumular puntos en todas sus compras presentando la \"Tarjeta Cliente\". ");
    // A rate of 0 is worded as 1 point per euro; 2.5 gives "2,5 puntos".
    if (p.PuntosPorEuro == 0)
        parrafo += QString::fromUtf8("Obtendrá 1 punto por cada Euro de compra ");
    else
        parrafo += QString::fromUtf8("Obtendrá ") + Corto(p.PuntosPorEuro) +
                   (p.PuntosPorEuro == 1 ? QStringLiteral(" punto") : QStringLiteral(" puntos")) +
                   QStringLiteral(" por cada Euro de compra ");
    // Counted in months: 0 means the points do not expire, 1 has its own wording, and 6 gives "en
    // los siguientes 6 meses".
    if (p.CaducidadPuntos == 0)
        parrafo += QString::fromUtf8("que podrá canjear cuando quiera. ");
    else if (p.CaducidadPuntos == 1)
        parrafo += QString::fromUtf8("que podrá canjear a lo largo del siguiente mes. ");
    else
        parrafo += QString::fromUtf8("que podrá canjear en los siguientes ") + QString::number(p.CaducidadPuntos) +
                   QStringLiteral(" meses. ");
    parrafo += QString::fromUtf8("¡Por cada punto obtenido se le descontará ") +
               (p.EurosPorPunto == 0 ? QStringLiteral("0,01") : FormatearImporte(p.EurosPorPunto)) +
               QString::fromUtf8("€ en su próxima compra!");
    l << parrafo << QString() << QString();
    // Left out when there is no welcome bonus, so the letter does not offer 0 points.
    if (p.PuntosIniciales != 0)
        l << QString::fromUtf8("¡Además ya cuenta con ") + Corto(p.PuntosIniciales) +
                 QStringLiteral(" puntos de bienvenida! Le esperamos.")
          << QString() << QString();
    l << NombreComercial;
    return l;
}

QString CondicionesTarjeta(const QString& n) {
    return QStringLiteral("Esta tarjeta es personal e intransferible, propiedad de ") + n +
           QString::fromUtf8(" y deberá ser presentada cuando se solicite. ") +
           QString::fromUtf8("Su utilización queda sujeta a la aceptación de las condiciones generales de la Tarjeta "
                             "de fidelización de ") +
           n + QStringLiteral(" por parte del cliente.");
}

// By series, a form with code 3 looks for a name ending in _MLOGO_3.JPG; otherwise the ending is
// _LOGO_1.JPG. The file is looked for at the path RutaReal gives, but the path returned is the one
// composed here, and an empty result means there is no logo.
QString LogoClub() {
    const TAplicacion& a = AplicacionObligatoria();
    const bool porSerie = ParametrosActual().SIImpresoPorSerie;
    const QString logo = a.RutaDatos + QLatin1Char('\\') + a.BDatos +
                         (porSerie ? QStringLiteral("_MLOGO_") + QString::number(ParametrosImpresion().Codigo) +
                                         QStringLiteral(".JPG")
                                   : QStringLiteral("_LOGO_1.JPG"));
    return QFileInfo::exists(os::RutaReal(logo)) ? logo : QString();
}

// False means that the design could not be loaded or that a database error, already shown to the
// user, stopped the filling.
bool ImprimirCartaCliente(const SocioClub& s) {
    const QString informe = QStringLiteral("CartaCliente");
    if (!CargarInformeFastReport(1, informe)) return false;
    ActualizarMensaje(QStringLiteral("Carta cliente..."));
    TDatosEmpresa e;
    LeerDatosEmpresa(e);
    try {
        Op(0, informe);
        Op(7, QStringLiteral("Eti"));
        Logo(QStringLiteral("Logo"));
        Op(1, QStringLiteral("DatosCliente"), BloqueDireccionSocio(s).join(QLatin1Char('\n')));
        Op(1, QStringLiteral("Memo1"),
           CuerpoCartaCliente(ParametrosActual(), e.PoblacionEmpresa, e.NombreComercialEmpresa, QDate::currentDate())
               .join(QLatin1Char('\n')));
        Op(3, informe, QStringLiteral("Pagina1"));
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir la carta"), x.Mensaje());
        return false;
    }
    return true;
}

bool ImprimirTarjetaCliente(const SocioClub& s) {
    const QString informe = QStringLiteral("TarjetaCliente");
    if (!CargarInformeFastReport(1, informe)) return false;
    ActualizarMensaje(QStringLiteral("Tarjeta cliente..."));
    TDatosEmpresa e;
    LeerDatosEmpresa(e);
    try {
        Op(0, informe);
        TMotorModelos& m = MotorFastReport();
        // The chosen page holds for the operations that follow, so the front is filled completely
        // before Pagina2 is selected.
        m.SeleccionarPagina(QString(), QStringLiteral("Pagina1"));
        Op(7, QStringLiteral("Eti"));
        Logo(QStringLiteral("Logo"));
        Op(1, QStringLiteral("EtiNombre"), s.NombreCompleto);
        m.SeleccionarPagina(QString(), QStringLiteral("Pagina2"));
        Op(7, QStringLiteral("Eti"));
        Op(1, QStringLiteral("EtiNtarjeta"), s.Tarjeta);
        // The bar code takes the same number as the printed text, so what is scanned matches what
        // is read.
        m.AsignarTexto(QStringLiteral("Barras"), s.Tarjeta);
        Op(1, QStringLiteral("EtiTextoCondiciones"), CondicionesTarjeta(e.NombreComercialEmpresa));
        Op(1, QStringLiteral("EtiPaginaWebEmpresa"), e.WebEmpresa);
        // The card goes to the card printer, not the graphic one.
        Op(17, informe, ParametrosActual().NomImpresoraTarjetaFidelizacion);
        Op(3, informe, QStringLiteral("Pagina1,Pagina2"));
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir la tarjeta"), x.Mensaje());
        return false;
    }
    return true;
}

// Zero or less means the question was cancelled, and not even the message is opened. The results
// are not looked at, so a letter that fails does not hold back the card.
void ImprimirDocumentosSocio(const SocioClub& s, int Tipo) {
    if (Tipo <= 0) return;
    AbrirMensaje(QStringLiteral("imprimiendo..."), false);
    if (Tipo == 1 || Tipo == 2) ImprimirCartaCliente(s);
    if (Tipo == 1 || Tipo == 3) ImprimirTarjetaCliente(s);
    CerrarMensaje();
}

// ---------------------------------------------------------------------------
// TF148A

namespace {
const BotonesBarra kBotones148A{0, 0, 0, 0, {{1, "Proceso", "Confirmar"}}};
}

// The list is built once, on the first call, so the reference stays valid for later callers.
const std::vector<CampoFormulario>& TF148A::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"Tipo", "", 0, -1, TeOpciones, Entero, 0, "Datos a Imprimir"}.EnPunto(10, 50, 170, 110),
        C{"ModeloImpreso", "", 0, -1, TeEdit, Entero, 3, "Modelo impreso", 0, false, {124, "DES", "COD,DES"}}
            .EnPunto(10, 78, 50, 110)
            .ConSalida(200),
    };
    return t;
}

// The window is larger when forms go by series, to make room for the form field that is hidden
// otherwise.
TF148A::TF148A(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F148A"));
    setWindowTitle(QStringLiteral("Documentos a imprimir"));
    const bool porSerie = ParametrosActual().SIImpresoPorSerie;
    setFixedSize(porSerie ? 420 : 332, porSerie ? 116 : 82);
    Barra1 = CrearBarraLote(this, width(), kBotones148A, [this](int f) { Barra1Funcion(f); });
    Controles = CrearCampos(this, nullptr, Campos());
    Controles.Exigir({"Tipo", "ModeloImpreso"});
    // The order is fixed: the choice counts from 1, and its position is the number
    // ImprimirDocumentosSocio receives.
    Controles["Tipo"]->SetItems({QStringLiteral("Carta y tarjeta"), QStringLiteral("Solo Carta"),
                                 QStringLiteral("Solo Tarjeta")});
    Controles["Tipo"]->EntradaenCombo();
    Controles["Tipo"]->SetVe(1);
    Controles["ModeloImpreso"]->setVisible(porSerie);
}

void TF148A::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    const bool porSerie = ParametrosActual().SIImpresoPorSerie;
    const int modelo = Controles["ModeloImpreso"]->Valor().toInt();
    if (porSerie && modelo == 0) {
        MostrarAviso(QString::fromUtf8("deberá seleccionar el Modelo de Impreso"), QString());
        Controles["ModeloImpreso"]->setFocus();
        return;
    }
    const int tipo = Controles["Tipo"]->Ve();
    if (tipo == 0) return;
    // Loaded before closing, so that the printing that follows finds the chosen form's parameters.
    if (porSerie) CargarParametrosImpresion(modelo);
    Resultado = tipo;
    // Written before close(), which ends the wait in MostrarModal. A window closed in another way
    // leaves the caller's 0.
    if (Destino) *Destino = tipo;
    close();
}

// Centres over a visible main window, the last one found if there are several, or else over the
// work area of the window's own screen. Child widgets are ignored.
void CentrarEnPrincipal(QWidget* Ventana) {
    if (!Ventana || !Ventana->isWindow()) return;
    QWidget* principal = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != Ventana && w->isVisible() && qobject_cast<QMainWindow*>(w)) principal = w;
    const QScreen* pantalla = principal ? principal->screen() : Ventana->screen();
    const QRect trabajo = pantalla ? pantalla->availableGeometry() : QRect();
    const QRect sobre = principal ? principal->frameGeometry() : trabajo;
    if (!sobre.isValid()) return;
    // The frame's size: the window's own and the title bar and borders the
    // desktop puts around it.
    const QRect marco = Ventana->frameGeometry();
    // QRect::center() rounds down: over a width of 1000 starting at 0 it gives 499, so the added 1
    // makes it 500, and a frame 300 wide starts at 350 with 350 free on each side.
    int x = sobre.center().x() + 1 - marco.width() / 2;
    int y = sobre.center().y() + 1 - marco.height() / 2;
    if (trabajo.isValid()) {
        // On an area 1920 wide a frame of 400 can start at 1520 at most. The max keeps the upper
        // bound from falling below the lower one, which std::clamp requires, so a window wider
        // than the screen starts at its left edge.
        x = std::clamp(x, trabajo.left(), std::max(trabajo.left(), trabajo.right() + 1 - marco.width()));
        y = std::clamp(y, trabajo.top(), std::max(trabajo.top(), trabajo.bottom() + 1 - marco.height()));
    }
    Ventana->move(x, y);
}

// Blocks until the window is hidden or destroyed, then schedules its deletion. The window must
// therefore be allocated with new, and callers should not use it afterwards.
void MostrarModal(QWidget* Ventana, bool Centrada) {
    // The window may free itself when it closes: it is watched, never owned
    // by a stack frame.
    QPointer<QWidget> v(Ventana);
    QEventLoop bucle;
    // Watches the window from outside: hiding it ends the loop, and a resize while visible centres
    // it again. Returning false lets the window handle its events as usual.
    struct Fin : QObject {
        QEventLoop* bucle;
        bool centrada = false;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Hide) bucle->quit();
            if (centrada && e->type() == QEvent::Resize) {
                auto* w = static_cast<QWidget*>(o);
                if (w->isVisible()) CentrarEnPrincipal(w);
            }
            return false;
        }
    };
    auto* fin = new Fin;
    fin->bucle = &bucle;
    fin->centrada = Centrada;
    // Covers a window that is destroyed while the loop is still waiting.
    QObject::connect(Ventana, &QObject::destroyed, &bucle, &QEventLoop::quit);
    Ventana->setWindowFlag(Qt::Dialog);
    // Set before show(), because Qt ignores a change of modality on a window already visible.
    Ventana->setWindowModality(Qt::ApplicationModal);
    Ventana->installEventFilter(fin);
    Ventana->show();
    // Its show has laid it out: its size is the one it opens with.
    if (Centrada && v && v->isVisible()) CentrarEnPrincipal(v);
    // A window that closed during show() has already called quit(), which has no effect on a loop
    // not yet started; entering it now would wait forever.
    if (v && v->isVisible()) bucle.exec();
    if (v) {
        v->removeEventFilter(fin);
        v->deleteLater();
    }
    delete fin;
}

// The answer is read from the local variable, not from the dialog, which may already be gone. The
// variable outlives the wait, so Destino stays valid until the dialog has closed.
int PreguntarDocumentosClub(QWidget* Padre) {
    int resultado = 0;
    auto* d = new TF148A(Padre);
    d->Destino = &resultado;
    MostrarModal(d, true);
    return resultado;
}

}  // namespace vkt
