/*
 * Opens a master form's secondary windows, lays out the listing window and turns a range of codes
 * into report conditions. The functions keep no state of their own: each works on the window, bar
 * or report handed in by the caller. The listing window takes its buttons from a constant table
 * here, and both title lines of the range go through one helper that looks up the record's name.
 */
#include "masters/VentanasMaestro.h"

#include <QGroupBox>

#include "app/Aplicacion.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/Formularios.h"
#include "reporting/Informe.h"

namespace vkt {

const BotonesBarra kBotonesMaestroListado{1, 2, 0, 3,
                                          {{1, "Diskette", "Grabar registro"},
                                           {2, "Borrado", "Borrar registro"},
                                           {3, "Nuevo", "Insertar nuevo registro"},
                                           {4, "Listado", "Selección de listados"}}};

const BotonesBarra kBotonesVentanaListado{0, 0, 0, 0,
                                          {{1, "Pantalla", "Listado por Pantalla"},
                                           {2, "Impresora", "Listado por Impresora"},
                                           {3, "PDF", "Generación de Fichero PDF"},
                                           {4, "Excel", "Generación de Fichero Excel"},
                                           {5, "Correo", "Envío por Correo Electrónico"}}};

namespace {

// The bar's height, the room the kind of list takes under it and the
// group's height and margins.
constexpr int kAltoBarra = 39, kAltoTipo = 41, kAltoAcotacion = 80, kMargen = 10;

// Texto + code, and the record's name when it exists.
QString LineaRango(const char* Texto, int Fichero, int Codigo) {
    // The code goes in before the lookup, so a code with no record still gives a title: "Desde "
    // and 12 give "Desde 12". No space is added between them, so Texto must end in its own.
    QString r = QString::fromUtf8(Texto) + QString::number(Codigo);
    if (LeerRegistro1(Fichero, Codigo)) {
        QVariant nombre{QString()};
        LeerCampoFichero(Fichero, QStringLiteral("NOM"), nombre);
        r += QLatin1Char(' ') + nombre.toString().trimmed();
    }
    return r;
}

}  // namespace

void AbrirVentanaPropia(QWidget* Ventana, bool Modal) {
    // A widget with a parent is drawn inside it unless it carries this flag; the parent still owns
    // it.
    Ventana->setWindowFlag(Qt::Window);
    Ventana->setAttribute(Qt::WA_DeleteOnClose);
    // A non-modal window is left hidden here, so showing it falls to the caller.
    if (!Modal) return;
    // Set before show(), since Qt does not apply a modality change to a window already visible.
    // show() returns at once, so the caller runs on while the window is open.
    Ventana->setWindowModality(Qt::ApplicationModal);
    Ventana->show();
}

CamposCreados CrearVentanaListadoRango(TFormulario* Ventana, TBarra*& Barra, int Fichero,
                                       const std::vector<CampoFormulario>& Campos) {
    Barra = new TBarra(Ventana, 1);
    Barra->setFixedHeight(kAltoBarra);
    Barra->Aplicacion = ObtenerAplicacion();
    Barra->Fichero = Fichero;
    Barra->SetTipoBarra(TbMaestro);
    Barra->Botones = LineasBotones(kBotonesVentanaListado);
    Barra->SetConstruir(true);
    Barra->Ultimo = true;
    auto* acotacion = new QGroupBox(QString::fromUtf8("Acotación"), Ventana);
    acotacion->setFixedHeight(kAltoAcotacion);
    // The kind of list stands by its own point above the bounds.
    ApilarFilas(Ventana, {{0, {Barra}}, {kAltoTipo, {acotacion}, kMargen, kMargen}});
    return CrearCampos(Ventana, nullptr, Campos, {acotacion});
}

void AcotarListadoRango(TInforme& Informe, const QString& Campo, int Desde, int Hasta, int Fichero, const char* De,
                        const char* A) {
    // Each end is handled alone: 5 and 0 add only Campo>=5 and leave Linea2 untouched. Conditions
    // are appended to those Filtrado already holds.
    if (Desde != 0) {
        Informe.Filtrado << Campo + ">=" + QString::number(Desde);
        Informe.Linea1 = LineaRango(De, Fichero, Desde);
    }
    if (Hasta != 0) {
        Informe.Filtrado << Campo + "<=" + QString::number(Hasta);
        Informe.Linea2 = LineaRango(A, Fichero, Hasta);
    }
}

}  // namespace vkt
