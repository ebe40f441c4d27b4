/*
 * Gives the three movement windows their common working, driven by the configuration each one
 * passes in. Construir creates the fields and the two bars and hooks the handlers, so it must run
 * before anything else uses them: until then the pointers are null. An article arrives through
 * ProductoAuxSalidaconCambio (typed text) or ProductoSalidaconCambio (lookup), and when accepted
 * goes through ArticuloAceptado, which sets the lot flag and moves on to the quantity. The unit
 * sums and the copy of header fields serve the checks and the save of the derived windows.
 */
#include "stock/MovimientoAlmacen.h"

#include <QGridLayout>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "masters/SeleccionArticulo.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "rules/ParametrosActual.h"

#include <QDate>

namespace vkt {

namespace {

const BotonesBarra kBotonesLineas{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};

}  // namespace

QString TextoExistencias(double x) { return FormatearImporte(x); }

// Without lot tracking the list stays untouched. The expiry column is added only behind the lot
// column, when the parameters ask for expiry dates.
bool AnadirColumnasLote(std::vector<ColumnaLineas>& Columnas) {
    const RParametrosActual& p = ParametrosActual();
    if (!p.SiTrazabilidad) return false;
    Columnas.push_back({"LOTE", "Nº de Lote", 170});
    if (p.SiFechaCadLotes) Columnas.push_back({"FCAD", "F.Caducidad", 75});
    return true;
}

TMovimientoAlmacen::TMovimientoAlmacen(QWidget* padre, ConfiguracionMovimiento c)
    : TFormulario(padre), Configuracion(std::move(c)) {}

TMovimientoAlmacen::~TMovimientoAlmacen() = default;

// Today as a yyyymmdd number, the form the date fields use: 9 March 2024 gives 2024 * 10000 + 3 *
// 100 + 9 = 20240309.
int TMovimientoAlmacen::Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

int TMovimientoAlmacen::AnchoVentana(int Ancho) const {
    int derecha = 0;
    // isHidden tells fields hidden on purpose even before the window is shown, when isVisible
    // would be false for all. A field's geometry is relative to its parent, hence the mapping to
    // the window.
    for (const TEntrada* e : Controles.Entradas)
        if (!e->isHidden() && e->parentWidget())
            derecha = std::max(derecha, e->parentWidget()->mapTo(this, e->geometry().topRight()).x());
    // Leaves 24 pixels to the right of the last field: with Ancho 1000 and a field ending at 1010
    // the window gets 1034, with Ancho 1100 it stays at 1100.
    return std::max(Ancho, derecha + 24);
}

db::TTablaMemoria* TMovimientoAlmacen::LineasMemoria() const {
    db::TTablaMemoria* d = Barra1 ? Barra1->FicheroDetalle[1].get() : nullptr;
    return d && d->Active() ? d : nullptr;
}

bool TMovimientoAlmacen::Modificado() const { return Barra1 && Barra1->HayModificacion; }

// Order matters here: the frame supplies the bars and panels, the fields are created on those
// panels, the keys and pointers need the fields, and the handlers come last because they use the
// pointers.
void TMovimientoAlmacen::Construir(const std::vector<CampoFormulario>& Campos, TEntrada* FocoCabecera) {
    const MarcoDocumento m =
        CrearMarcoDocumento(this, Configuracion.FicheroCabecera, Configuracion.FicheroLineas, Configuracion.Columnas);
    Barra1 = m.Cabecera, PanelPrincipal = m.PanelPrincipal, Cuaderno = m.Cuaderno;
    Barra2 = m.Lineas, Tabla1 = m.Tabla;

    Controles = CrearCampos(PanelPrincipal, Cuaderno, Campos);
    for (const CampoFormulario& c : Campos) {
        TEntrada* e = Controles.Entradas.value(QString::fromLatin1(c.Nombre));
        if (e && (c.Barra == 1 || c.Barra == 2)) e->TipodeBarra = c.Barra == 1 ? Maestro : Detalle;
    }
    // Clave is the position of the field in its bar's key; 0 marks a field that is not part of it.
    for (const CampoFormulario& c : Campos)
        if (c.Clave && (c.Barra == 1 || c.Barra == 2))
            (c.Barra == 1 ? Barra1 : Barra2)->SetCampoClave(c.Clave, Controles[c.Nombre]);
    // Every warehouse lookup opens the warehouses as its record card, the
    // article lookup the articles.
    for (TEntradaConsulta* c : Controles.Consultas) {
        if (c->FicheroSalida == 45) c->FichaAcceso = 84;
        if (c->FicheroSalida == 9) c->FichaAcceso = 9;
    }

    const auto e = [this](const char* n) { return Controles[QString::fromLatin1(n)]; };
    Codigo = e("Codigo"), Fecha = e("Fecha");
    CodigoDetalle = e("CodigoDetalle"), Linea = e("Linea"), ProductoAux = e("ProductoAux");
    // The lookup as itself: writing its code shows the article's name.
    Producto = Controles.Consulta(QStringLiteral("Producto"));
    Lote = e("Lote"), FechaCaducidad = e("FechaCaducidad"), SILotes = e("SILotes");
    // The quantity has another field name on transfers; the shared code reaches it through
    // CantidadLinea and need not know which window it serves.
    CantidadLinea = e(Configuracion.Clase == ClaseMovimiento::Traspaso ? "Cantidad" : "Unidades");

    SeleccionArticulo = CrearSeleccionArticulo(
        this, Configuracion.Clase == ClaseMovimiento::Traspaso
                  ? QStringLiteral("LIN(1),ART(80/Codigo),REF(120/Ref. Proveedor),BAR(100/Cod. Barras),NOM(340/Descripcion) ")
                  : QString());

    Barra1->CampoFoco = FocoCabecera;
    Barra2->CampoFoco = ProductoAux;
    Barra1->Botones = LineasBotones(Configuracion.Botones1);
    Barra2->Botones = LineasBotones(kBotonesLineas);
    Barra1->SetConstruir(true);
    Barra2->SetConstruir(true);
    ColocarLineas(m.Detalle, Barra2, Tabla1, {110, 60, 900, 260});

    ProductoAux->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    Producto->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Producto->OnPulsaBoton = [this](QObject*) { ProductoPulsaBoton(); };
    Barra2->OnAntesdeGrabar = [this](QObject*, bool& no) { AntesdeGrabarLinea(no); };
    AjustarAltoPanel(PanelPrincipal);
}

void TMovimientoAlmacen::showEvent(QShowEvent* ev) {
    TFormulario::showEvent(ev);
    // Qt sends a show event each time the window reappears, but FormActivate must prepare it once.
    // The flag is set before the call, so a show event raised from inside FormActivate does not
    // start it again.
    if (!PrimerPaso) {
        PrimerPaso = true;
        FormActivate();
    }
}

// ---------------------------------------------------------------- article

void TMovimientoAlmacen::LimpiarArticulo() {
    Producto->SetValor(0);
    ProductoAux->SetValor(QString());
    ProductoAux->setFocus();
}

bool TMovimientoAlmacen::AceptarArticulo(int Articulo) const {
    // LeerRegistro1 has to come first, because campo::Marca looks at the record just read. An
    // article that is not found, or not marked NOACT, passes without a question.
    if (!LeerRegistro1(9, Articulo) || !campo::Marca(9, "NOACT")) return true;
    return ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"),
                                  QStringLiteral("¿Desea seleccionarlo de todos modos?"), false);
}

bool TMovimientoAlmacen::IrALineaArticulo(int Articulo) {
    db::TTablaMemoria* d = LineasMemoria();
    if (!d) return false;
    // The search runs on a cloned cursor, so the row the grid stands on does not move, and without
    // filter, so that no line is missed. Only when the article is found is the bar itself sent to
    // that line, through its line key.
    auto c = d->ClonarCursor();
    c->SetFiltrado(false);
    c->SetCamposIndice(QStringLiteral("LIN"));
    for (c->First(); !c->Eof(); c->Next()) {
        if (EnteroDe(c->Valor(QStringLiteral("ART"))) != Articulo) continue;
        Linea->SetValor(EnteroDe(c->Valor(QStringLiteral("LIN"))));
        Barra2->SalidaCampoClave(2, Linea);
        return true;
    }
    return false;
}

void TMovimientoAlmacen::ArticuloAceptado(int Articulo) {
    if (ParametrosActual().SiTrazabilidad) {
        // The flag is "*" for a lot-tracked article and empty otherwise. It is set before
        // ActivarLotes, which arranges the lot fields for the article; the focus moves last, to
        // end on the quantity.
        const bool lotes = LeerRegistro1(9, Articulo) && campo::Marca(9, "SILOTE");
        SILotes->SetValor(lotes ? QStringLiteral("*") : QString());
        ActivarLotes();
    }
    CantidadLinea->setFocus();
}

// Turns the typed text into an article code. An article code of 0 means none was settled on: the
// line is cleared, with a notice only when the text matches no article. The flag elegido tells
// whether the article was picked from the selection list, and the two cases treat existing lines
// and the inactive question in a different order.
void TMovimientoAlmacen::ProductoAuxSalidaconCambio() {
    const QString texto = ProductoAux->Text().trimmed();
    if (texto.isEmpty()) return;
    const bool traspaso = Configuracion.Clase == ClaseMovimiento::Traspaso;
    bool noCodificado = false, elegido = false;
    const int art = ArticuloDelTexto(texto, *SeleccionArticulo, FicSeleccionArt,
                                     QString::fromLatin1(Configuracion.SeleccionArticulos), noCodificado, elegido, 0, true,
                                     traspaso ? QStringLiteral("I_LIN*,I_ART,S20_REF,S14_BAR,S50_NOM,S1_SILOTE")
                                              : QStringLiteral("I_LIN*,I_ART,S20_REF,S16_BAR,S50_NOM,S1_SILOTE"));
    if (art == 0) {
        if (noCodificado) ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
        LimpiarArticulo();
        return;
    }
    Producto->SetValor(art);
    if (!elegido) {
        // An article takes one line of an entry or an exit.
        if (!traspaso && IrALineaArticulo(art)) {
            CantidadLinea->setFocus();
            return;
        }
        if (!AceptarArticulo(art)) {
            LimpiarArticulo();
            return;
        }
        ArticuloAceptado(art);
        return;
    }
    // Picked from the list on a transfer: the code replaces the typed text, and no existing line
    // is looked for, since the same article may stand on several lines of a transfer.
    if (traspaso) {
        ProductoAux->SetValor(QString::number(art));
        if (!AceptarArticulo(art)) {
            LimpiarArticulo();
            return;
        }
        ArticuloAceptado(art);
        return;
    }
    // Picked from the list on an entry or exit: here the inactive question comes before the search
    // for an existing line, so a refusal leaves the other lines alone.
    if (!AceptarArticulo(art)) {
        LimpiarArticulo();
        return;
    }
    ProductoAux->SetValor(QString::number(art));
    if (IrALineaArticulo(art)) {
        CantidadLinea->setFocus();
        return;
    }
    ArticuloAceptado(art);
}

void TMovimientoAlmacen::ProductoPulsaBoton() {
    // Set at the moment the button is pressed, so the list that opens offers neither kits nor
    // inactive articles. Both conditions accept an empty mark and a null one.
    Controles.Consulta(QStringLiteral("Producto"))->SQLGrid =
        QStringLiteral("(KIT='' OR KIT IS NULL) AND (NOACT='' OR NOACT IS NULL)");
}

void TMovimientoAlmacen::ProductoSalidaconCambio() {
    const int art = Producto->Valor().toInt();
    if (Configuracion.Clase == ClaseMovimiento::Traspaso) {
        // LeerRegistro1 does two jobs: it checks that the article exists and loads the record from
        // which SILOTE is read below.
        if (art == 0 || !LeerRegistro1(9, art)) return;
        ProductoAux->SetValor(QString::number(art));
        if (ParametrosActual().SiTrazabilidad) {
            SILotes->SetValor(campo::Marca(9, "SILOTE") ? QStringLiteral("*") : QString());
            ActivarLotes();
            CantidadLinea->setFocus();
        } else if (IrALineaArticulo(art)) {
            CantidadLinea->setFocus();
        }
        if (!AceptarArticulo(art)) LimpiarArticulo();
        return;
    }
    if (art == 0 || !LeerRegistro1(9, art)) {
        ProductoAux->SetValor(QString());
        ProductoAux->setFocus();
        return;
    }
    // The mark belongs to the record read in the test above; another read of data file 9 in
    // between would change what is tested.
    if (campo::Marca(9, "KIT")) {
        ui::Avisos().Aviso(Configuracion.Clase == ClaseMovimiento::Entrada
                               ? QStringLiteral("el producto indicado en un \"kit\"")
                               : QStringLiteral("el producto indicado en un \"KIT\""),
                           QStringLiteral("no se puede realizar ajuste de almacen de estos productos"));
        // The kit does not stay on the line either.
        Producto->SetValor(0);
        ProductoAux->SetValor(QString());
        ProductoAux->setFocus();
        return;
    }
    ProductoAux->SetValor(QString::number(art));
    if (!AceptarArticulo(art)) {
        Producto->SetValor(0);
        Producto->setFocus();
        return;
    }
    // The lot flag follows the article chosen here too, so that an exit
    // cannot take a lot-tracked article without its lot.
    ArticuloAceptado(art);
}

void TMovimientoAlmacen::AntesdeGrabarLinea(bool& NoGrabar) {
    // Setting NoGrabar stops the bar from storing the line; with an article chosen the flag is
    // left as it came.
    if (Producto->Valor().toInt() != 0) return;
    // A line without an article is no line.
    NoGrabar = true;
}

// ---------------------------------------------------------------- shared rules

bool TMovimientoAlmacen::MovimientoVecino(bool Siguiente) {
    if (Modificado() &&
        !ui::Avisos().Confirmar(QStringLiteral("El Registro se ha modificado y no ha realizar la grabación"),
                                Siguiente ? QStringLiteral("¿Confirma ir al registro Siguiente?")
                                          : QStringLiteral("¿Confirma ir al registro anterior?"),
                                false))
        return false;
    const int cod = Codigo->Valor().toInt();
    const TablaFichero t = AbrirTablaFichero(Configuracion.FicheroCabecera);
    // The nearest code comes from one aggregate query: with movements 3, 5 and 9 and 5 on screen,
    // the next is MIN of the codes above 5, which is 9, and the previous is MAX of those below,
    // which is 3.
    const QString sql = QStringLiteral("SELECT ") + (Siguiente ? "MIN(" : "MAX(") + t.Col("COD") + ") FROM " + t.Nombre +
                        " WHERE " + t.Col("COD") + (Siguiente ? " > ?" : " < ?");
    // MIN and MAX over no rows still answer one row, holding null. In that case otro keeps the
    // current code, and the method returns false without reading anything.
    int otro = cod;
    for (const QVariantList& f : t.Filas(sql, {cod}))
        if (!f.value(0).isNull()) otro = EnteroDe(f.value(0));
    if (otro == cod) return false;
    Codigo->SetValor(otro);
    Barra1->SalidaCampoClave(1, Codigo);
    return true;
}

void TMovimientoAlmacen::CopiarCabeceraALineas() {
    const TablaFichero t = AbrirTablaFichero(Configuracion.FicheroLineas);
    QStringList asignaciones;
    QVariantList valores;
    for (const char* campo : Configuracion.CamposCopiados) {
        const QString c = QString::fromLatin1(campo);
        asignaciones << t.Col(c) + QStringLiteral(" = ?");
        // Only header fields count, since a field of the lines may carry the same column name.
        // Each value is added in the order of its assignment, because the placeholders are filled
        // by position; the movement code follows last, for the WHERE.
        for (const auto* e : Controles.Entradas)
            if (e->TipodeBarra == Maestro && e->Field == c) {
                valores << e->Valor().toInt();
                break;
            }
    }
    valores << Codigo->Valor().toInt();
    t.Ejecutar(QStringLiteral("UPDATE ") + t.Nombre + QStringLiteral(" SET ") + asignaciones.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE ") + t.Col("COD") + QStringLiteral(" = ?"),
               valores);
}

double TMovimientoAlmacen::UnidadesEnPantalla(int Articulo, const QString* LoteBuscado) const {
    db::TTablaMemoria* d = LineasMemoria();
    if (!d) return 0;
    const int editada = Linea->Valor().toInt();
    auto c = d->ClonarCursor();
    c->SetFiltrado(false);
    double suma = 0;
    for (c->First(); !c->Eof(); c->Next()) {
        if (EnteroDe(c->Valor(QStringLiteral("ART"))) != Articulo) continue;
        if (EnteroDe(c->Valor(QStringLiteral("LIN"))) == editada) continue;
        // A null LoteBuscado adds up every lot; a pointer to an empty text counts only the lines
        // without a lot.
        if (LoteBuscado && TextoDe(c->Valor(QStringLiteral("LOTE"))) != *LoteBuscado) continue;
        suma = Redondear(4, suma + RealDe(c->Valor(QStringLiteral("UNI"))));
    }
    return suma;
}

double TMovimientoAlmacen::UnidadesGrabadas(int Articulo, const QString* LoteBuscado, const QStringList& Campos,
                                             const QVariantList& Valores) const {
    const TablaFichero t = AbrirTablaFichero(Configuracion.FicheroLineas);
    QString sql = QStringLiteral("SELECT ") + t.Col("UNI") + QStringLiteral(" FROM ") + t.Nombre + QStringLiteral(" WHERE ") +
                  t.Col("COD") + QStringLiteral(" = ? AND ") + t.Col("ART") + QStringLiteral(" = ?");
    QVariantList v{Codigo->Valor().toInt(), Articulo};
    if (LoteBuscado) {
        sql += QStringLiteral(" AND ") + t.Col("LOTE") + QStringLiteral(" = ?");
        v << *LoteBuscado;
    }
    // Campos and Valores run in parallel: each column adds one condition and its value at the same
    // position, after the code, the article and, if given, the lot.
    for (int i = 0; i < Campos.size(); ++i) {
        sql += QStringLiteral(" AND ") + t.Col(Campos[i]) + QStringLiteral(" = ?");
        v << Valores.value(i);
    }
    double suma = 0;
    // Rounded to 4 decimals at each step, like the sum of the lines on screen, so that the two can
    // be compared without binary remainders.
    for (const QVariantList& f : t.Filas(sql, v)) suma = Redondear(4, suma + RealDe(f.value(0)));
    return suma;
}

}  // namespace vkt
