/*
 * Collects the date, valuation, warehouse, brand, family and subfamily of an automatic inventory
 * and runs its generation. The constructor lays the window out for one or several warehouses, the
 * first show fills in the defaults, and the bar's button leads to Barra1Funcion, which checks the
 * input and calls GenerarInventario behind a progress message. NoSeguir carries the answer of that
 * message back into the run. A finished run passes its inventory number to Entregar and closes the
 * window, while a failed one leaves it open.
 */
#include "stock/TF34A.h"

#include <QDate>
#include <QGroupBox>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "masters/ListadosArticulos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"
#include "stock/GeneracionInventario.h"
#include "stock/ListadosAlmacen.h"

namespace vkt {

const std::vector<CampoFormulario>& TF34A::Campos() { return Campos(true); }

const std::vector<CampoFormulario>& TF34A::Campos(bool Multialmacen) {
    using C = CampoFormulario;
    // With one warehouse there is no warehouse field and the filters move up.
    const auto tabla = [](bool conAlmacen) {
        std::vector<CampoFormulario> t = {
            C{"Fecha", "", 1, -2, TeFechaCalendar, vkt::Fecha, 0, "Fec. Inventario"}.EnPunto(10, 22, 90, 90),
            C{"Valoracion", "", 1, -2, TeOpciones, Entero, 0, "Valoración"}.EnPunto(10, 47, 150, 90),
        };
        // With the warehouse the four rows sit at 72, 97, 122 and 147; without it the brand takes
        // 72 and the subfamily ends at 122.
        int y = 72;
        if (conAlmacen) {
            t.push_back(C{"Almacen", "", 1, -2, TeEdit, Entero, 3, "Almacén", 0, false, {45, "NOM", "COD,NOM"}}
                            .EnPunto(10, y, 0, 90));
            y += 25;
        }
        t.push_back(C{"Marca", "", 1, -2, TeEdit, Entero, 4, "Marca", 0, false, {8}}.EnPunto(10, y, 0, 90));
        t.push_back(C{"Familia", "", 1, -2, TeEdit, Entero, 4, "Familia", 0, false, {12}}.EnPunto(10, y + 25, 0, 90));
        t.push_back(C{"Subfamilia", "", 1, -2, TeEdit, Entero, 4, "Subfamilia", 0, false,
                      {13, "NOM", nullptr, false, false, "Familia", "FAM,COD"}}
                        .EnPunto(10, y + 50, 0, 90));
        return t;
    };
    // Both layouts are built once, on the first call, and live until the program ends, so the
    // returned references stay valid.
    static const std::vector<CampoFormulario> con = tabla(true), sin = tabla(false);
    return Multialmacen ? con : sin;
}

TF34A::TF34A(QWidget* Propietario) : TFormulario(Propietario) {
    setObjectName(QStringLiteral("F34A"));
    setWindowTitle(QStringLiteral("Generación Automática de inventario"));
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint);
    setWindowModality(Qt::ApplicationModal);
    setAttribute(Qt::WA_DeleteOnClose);
    const bool multialmacen = ParametrosActual().SiMultialmacen;
    // One row of fields is 25 high, so the window and the group box below both lose 25 when the
    // warehouse is absent.
    setFixedSize(520, multialmacen ? 240 : 215);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->Fichero = 1;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(BotonesBarra{0, 0, 0, 0, {{1, "Proceso", "Generar Inventario"}}});
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;
    QGroupBox* acotaciones = ApilarGruposListado(this, Barra1, multialmacen ? 190 : 165, 0, 4).Acotaciones;
    acotaciones->setObjectName(QStringLiteral("GroupBox1"));
    Controles = CrearCampos(this, nullptr, Campos(multialmacen), {acotaciones});
    Controles.Exigir({"Fecha", "Valoracion", "Marca", "Familia", "Subfamilia"});
    if (multialmacen) Controles.Exigir({"Almacen"});
    // The order fixes the option numbers, counted from 1: FormActivate selects 1, and
    // Barra1Funcion falls back on 3, no valuation.
    Controles["Valoracion"]->SetItems({QStringLiteral("Precio Coste"), QStringLiteral("Precio Medio"),
                                       QString::fromUtf8("Sin Valoración")});
    Controles["Valoracion"]->EntradaenCombo();
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

TF34A::~TF34A() = default;

void TF34A::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    FormActivate();
}

void TF34A::FormActivate() {
    // A window can be shown more than once; without this guard a later show would overwrite what
    // the user has entered.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Controles["Valoracion"]->SetVe(1);
    const QDate d = QDate::currentDate();
    // Dates are held as the number yyyymmdd: 5 March 2024 gives 20240000 + 300 + 5 = 20240305.
    Controles["Fecha"]->SetVf(d.year() * 10000 + d.month() * 100 + d.day());
    Controles["Fecha"]->setFocus();
}

void TF34A::Barra1Funcion(int Funcion) {
    if (Funcion != 1) return;
    SeleccionInventario s;
    s.Fecha = Controles["Fecha"]->Vf();
    if (s.Fecha == 0) {
        MostrarAviso(QStringLiteral("Debe indicar una fecha para el inventario"), QString());
        Controles["Fecha"]->setFocus();
        return;
    }
    // The run writes the inventory's header, lines and lots.
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar, {47, 48, 114})) return;
    s.Valoracion = Controles["Valoracion"]->Ve();
    if (s.Valoracion == 0) s.Valoracion = 3;
    // The Almacen field exists only with several warehouses, so it must not be looked up
    // otherwise; warehouse 1 is used instead.
    s.Almacen = ParametrosActual().SiMultialmacen ? Controles["Almacen"]->Ve() : 1;
    s.Marca = Controles["Marca"]->Ve();
    s.Familia = Controles["Familia"]->Ve();
    s.Subfamilia = Controles["Subfamilia"]->Ve();
    NoSeguir = false;
    ResultadoGeneracion r;
    AbrirMensaje(QStringLiteral("Calculando Datos..."), true);
    try {
        // Returning false tells the run to stop; NoSeguir keeps that answer after the callback
        // ends.
        r = GenerarInventario(s, [this](const QString& linea) {
            NoSeguir = ActualizarMensaje(linea);
            return !NoSeguir;
        });
        CerrarMensaje();
    } catch (const std::exception& e) {
        CerrarMensaje();
        // Nothing of the inventory was kept: the window stays for another try.
        ui::Avisos().Aviso(QStringLiteral("No se ha podido generar el inventario"), QString::fromUtf8(e.what()));
        return;
    }
    Inventario = r.Inventario;
    // The hand-over comes before close(), because WA_DeleteOnClose destroys the window after it. A
    // cancelled run, or one with number 0, closes without handing anything over.
    if (!r.Cancelado && Inventario != 0 && Entregar) Entregar(Inventario);
    close();
}

}  // namespace vkt
