/*
 * Edits the works of a customer on one bar and the special conditions of each work on a second bar
 * related to it. Both files start with the customer and work keys, and a condition adds its own
 * line number. Most of the code is exit handlers: they turn down inactive customers and articles,
 * fill in the town from the postal code and warn when an article makes family, subfamily or brand
 * pointless. The hidden field Obligatorio runs through the conditions page: the handlers copy a
 * discount or price into it, and it goes back to 0 whenever another line is read or started.
 */
#include "works/TF27.h"

#include <QTabWidget>

#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "works/MarcoObras.h"

namespace vkt {

namespace {

using C = CampoFormulario;
// These are positions in the notebook, so they must follow the order of the titles given to
// CrearMarcoObra.
constexpr int kRelacion = 0, kDatos = 1, kCondiciones = 2;

const BotonesBarra kBotonesObras{1, 2, 0, 3,
                                 {{1, "Diskette", "Grabar registro"},
                                  {2, "Borrado", "Borrar registro"},
                                  {3, "Nuevo", "Insertar nuevo registro"}}};
// Conditions have no save button, hence the leading 0 where the bar of the works has 1. Delete and
// new are therefore numbered 1 and 2 here, not 2 and 3.
const BotonesBarra kBotonesCondiciones{0, 1, 0, 2, {{1, "Borrado", "Borrar registro"}, {2, "Nuevo", "Insertar nuevo registro"}}};

const QString kSeleccionar = QString::fromUtf8("¿Desea seleccionarlo de todos modos?");

// Whether record Codigo of data file Fichero exists and is marked inactive.
bool Inactivo(int Fichero, int Codigo) {
    // Code 0 is an empty field, so there is no record to look up and nothing to complain about.
    if (Codigo == 0) return false;
    try {
        // The order matters: the mark is taken from the record that LeerRegistro1 has just read,
        // so it is looked at just when that read succeeded. A code that doesn't exist counts as
        // not inactive.
        return LeerRegistro1(Fichero, Codigo) && campo::Marca(Fichero, "NOACT");
    } catch (const db::ErrorBD&) {
        // A failed read also counts as not inactive, so a database error here raises no question
        // and lets the user go on.
        return false;
    }
}

}  // namespace

const std::vector<CampoFormulario>& TF27::Campos() {
    // Page -1 is the header above the notebook. The number after the column name is the bar: 1
    // stores in the works, 2 in the conditions. The hidden fields ClienteDetalle, ObraDetalle and
    // Linea hold the three-part key of a condition.
    static const std::vector<CampoFormulario> t = {
        // Short captions, so the customer's name has the room up to the description.
        C{"Cliente", "CLI", 1, -1, TeEdit, Entero, 8, "Cliente", 1, true, {10, "NOM", "COD,NOM(300),NOMCOM(250),NIF(100)"}}
            .ConTitulo(70)
            .ConSalida(150),
        C{"Obra", "COD", 1, -1, TeEdit, Entero, 8, "Obra", 2, true}.ConTitulo(70),
        C{"Nombre", "NOM", 1, -1, TeEdit, Texto, 40, "Descripción"},
        // "Datos Generales"
        C{"EtiDireccion", "", 1, kDatos, TeEtiqueta, Texto, 0, "Dirección"},
        C{"Direccion", "DIR", 1, kDatos, TeEdit, Texto, 40, "Dirección"},
        C{"CPostal", "POS", 1, kDatos, TeEdit, Entero, 5, "C. Postal"},
        C{"Poblacion", "POB", 1, kDatos, TeEdit, Texto, 30, "Población"},
        C{"Provincia", "PRO", 1, kDatos, TeEdit, Texto, 30, "Provincia"},
        C{"EtiOtros", "", 1, kDatos, TeEtiqueta, Texto, 0, "Otros Datos"},
        C{"Telefono", "TEL", 1, kDatos, TeEdit, Texto, 40, "Telefono"},
        C{"Fax", "FAX", 1, kDatos, TeEdit, Texto, 14, "Fax"},
        C{"Contacto", "PER", 1, kDatos, TeEdit, Texto, 40, "Persona de Contacto"},
        // "Condiciones": data file 54
        C{"ClienteDetalle", "CLI", 2, kCondiciones, TeEdit, Entero, 8, "Cliente", 1}.Con(McOculto),
        C{"ObraDetalle", "COD", 2, kCondiciones, TeEdit, Entero, 8, "Obra", 2}.Con(McOculto),
        C{"Linea", "LIN", 2, kCondiciones, TeEdit, Entero, 4, "Línea", 3}.Con(McOculto),
        C{"EtiAplicacion", "", 2, kCondiciones, TeEtiqueta, Texto, 0, "Aplicación de condiciones especiales"},
        C{"Articulo", "ART", 2, kCondiciones, TeEdit, Entero, 8, "Artículo", 0, false, {9, "NOM", nullptr, true}},
        C{"Familia", "FAM", 2, kCondiciones, TeEdit, Entero, 3, "Familia", 0, false, {12}},
        C{"Subfamilia", "SUB", 2, kCondiciones, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}},
        C{"Marca", "MAR", 2, kCondiciones, TeEdit, Entero, 3, "Marca", 0, false, {8}},
        C{"EtiCondiciones", "", 2, kCondiciones, TeEtiqueta, Texto, 0, "Condiciones Especiales"},
        C{"PorcentajeDto", "DTO", 2, kCondiciones, TeEdit, Numero, 6, "% Descuento"},
        C{"Precio", "PRE", 2, kCondiciones, TeEdit, Importe, 10, "Precio"},
        C{"FechaInicial", "INI", 2, kCondiciones, TeFechaCalendar, Fecha, 8, "Fecha inicial"},
        C{"FechaFinal", "FIN", 2, kCondiciones, TeFechaCalendar, Fecha, 8, "Fecha final"},
        C{"Obligatorio", "", 2, kCondiciones, TeEdit, Numero, 12, "Obligatorio", 0, true}.Con(McOculto),
    };
    return t;
}

TF27::TF27(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F27"));
    setWindowTitle(QStringLiteral("Obras"));
    resize(1000, 560);
    // File 53 is bound to the first bar here; the conditions bar comes later, once its page
    // exists.
    const MarcoObra m = CrearMarcoObra(this, 53, kBotonesObras, {"Relación", "Datos Generales", "Condiciones"});
    Barra1 = m.Barra, Cuaderno = m.Cuaderno;
    QWidget* cabecera = m.Cabecera;
    Cuaderno->setTabPosition(QTabWidget::South);
    Barra1->Ultimo = true;
    QWidget* relacion = Cuaderno->widget(kRelacion);
    auto* g = new TTabla(relacion);
    g->setFixedSize(700, 408);  // clear of the page's foot
    for (auto [campo, titulo, ancho] : {std::tuple{"COD", "Obra", 80}, {"NOM", "Descripción", 300}, {"TEL", "Telefono", 200}})
        g->AnadirColumna(campo, QString::fromUtf8(titulo), ancho);
    Barra1->SetGrid(g);
    ApilarFilas(relacion, {{8, {g}, 8}});

    // The conditions stand at the right of the page's fields.
    QWidget* p = Cuaderno->widget(kCondiciones);
    const DetalleAlLado d = CrearDetalleAlLado(
        p, Barra1, 2, 54, Detalle1, kBotonesCondiciones, 120, 408,
        {{"FAM", "Familia", 50}, {"SUB", "Subfam.", 50}, {"MAR", "Marca", 50}, {"ART", "Pdto.", 60},
         {"NOM_9_ART", "", 150}, {"DTO", "% Dto.", 50}, {"PRE", "Precio", 60}, {"INI", "Fecha Ini.", 70},
         {"FIN", "Fecha Fin.", 70}},
        "0,E0,1,E0,2,E0,3,E0,4,C(9-NOM),5,N1,6,M1,7,F,8,F");
    Barra2 = d.Barra;
    Barra2->Ultimo = true;
    ApilarFilas(p, {{8, {Barra2, d.Tabla}, kIzquierdaDetalle, 0, 4}});
    // Makes the conditions bar a detail of the works bar. Its first two keys are the customer and
    // work, in the same order as the keys of the works bar.
    Barra1->BarraRelacionada[1] = Barra2;

    Controles = CrearCampos(cabecera, Cuaderno, Campos());
    // Each of these fields is reached by name somewhere in this class. A field renamed in Campos()
    // has to be renamed here and in the handlers as well.
    Controles.Exigir({"Cliente", "Obra", "Nombre", "CPostal", "Poblacion", "Provincia", "Articulo", "Familia",
                      "Subfamilia", "Marca", "PorcentajeDto", "Precio", "FechaInicial", "FechaFinal", "Obligatorio",
                      "ClienteDetalle", "ObraDetalle", "Linea"});
    Controles["CPostal"]->Ceros = true;
    Barra1->SetCampoClave(1, Controles["Cliente"]);
    Barra1->SetCampoClave(2, Controles["Obra"]);
    Barra1->CampoFoco = Controles["Nombre"];
    Barra2->SetCampoClave(1, Controles["ClienteDetalle"]);
    Barra2->SetCampoClave(2, Controles["ObraDetalle"]);
    Barra2->SetCampoClave(3, Controles["Linea"]);
    Barra2->CampoFoco = Controles["Articulo"];
    Cuaderno->setCurrentIndex(0);

    Controles["Cliente"]->OnSalidaconCambio = [this](QObject*) { ClienteSalidaconCambio(); };
    Controles["CPostal"]->OnSalidaconCambio = [this](QObject*) { CPostalSalidaconCambio(); };
    Controles["Poblacion"]->OnSalidaconCambio = [this](QObject*) { PoblacionSalidaconCambio(); };
    // The lookup button belongs to the query type of field, so this handler is set through
    // Consulta and not through the plain index.
    Controles.Consulta("Articulo")->OnPulsaBoton = [this](QObject*) { ArticuloPulsaBoton(); };
    Controles["Articulo"]->OnSalidaconCambio = [this](QObject*) { ArticuloSalidaconCambio(); };
    Controles["Articulo"]->OnExit = [this](QObject*) { ArticuloExit(); };
    Controles["Familia"]->OnSalidaconCambio = [this](QObject*) { FamiliaSalidaconCambio(); };
    Controles["Familia"]->OnExit = [this](QObject*) { FamiliaExit(); };
    Controles["Subfamilia"]->OnExit = [this](QObject*) { SubfamiliaExit(); };
    Controles["Marca"]->OnExit = [this](QObject*) { MarcaExit(); };
    // Leaving one of these four fields gives the hidden field a chance to take its value, so it is
    // up to date whichever of them the user leaves last.
    for (const char* n : {"PorcentajeDto", "Precio", "FechaInicial", "FechaFinal"})
        Controles[n]->OnExit = [this](QObject*) { AsignarValorCampoOculto(); };
    // A stored line read back holds its value: the hidden field follows it.
    Barra2->OnDespuesdeLeer = [this](QObject*) {
        // The reset must come first: AsignarValorCampoOculto returns at once when the hidden field
        // is not 0, and would keep the value of the line read before.
        Controles["Obligatorio"]->SetV(0);
        AsignarValorCampoOculto();
    };
    // Without this a new line would start with the value of the previous one and would seem to
    // have a discount or price already.
    Barra2->OnNuevo = [this](QObject*) { Controles["Obligatorio"]->SetV(0); };
}

TF27::~TF27() = default;

// Choosing an inactive customer is allowed, but has to be confirmed. A refusal empties the field
// and takes the focus back to it.
void TF27::ClienteSalidaconCambio() {
    TEntrada* c = Controles["Cliente"];
    if (!Inactivo(10, c->Valor().toInt())) return;
    if (ui::Avisos().Confirmar(QStringLiteral("El cliente seleccionado no se encuentra activo"), kSeleccionar, false)) return;
    c->SetValor(0);
    c->setFocus();
}

// Both fields are overwritten with what the postal code gives, including a town typed by hand
// before the code was changed.
void TF27::CPostalSalidaconCambio() {
    const LugarPostal l = PoblacionProvincia(Controles["CPostal"]->Valor().toInt());
    Controles["Poblacion"]->SetValor(l.Poblacion);
    Controles["Provincia"]->SetValor(l.Provincia);
}

// Stores the typed town under the current postal code, so that the shared list can offer it later.
void TF27::PoblacionSalidaconCambio() {
    try {
        GrabarMunicipio(Controles["CPostal"]->Valor().toInt(), 0, Controles["Poblacion"]->Text().trimmed());
    } catch (const db::ErrorBD& e) {
        // The work keeps the town typed; only the shared list misses it.
        ui::Avisos().Aviso(QStringLiteral("No se ha podido grabar la población"), e.Mensaje());
    }
}

// The condition limits the lookup list to articles without the inactive mark. An inactive code can
// still be typed, which is why ArticuloSalidaconCambio checks it again.
void TF27::ArticuloPulsaBoton() { Controles.Consulta("Articulo")->SQLGrid = QStringLiteral("NOACT='' OR NOACT IS NULL"); }

void TF27::ArticuloSalidaconCambio() {
    TEntrada* a = Controles["Articulo"];
    if (Inactivo(9, a->Valor().toInt()) &&
        !ui::Avisos().Confirmar(QStringLiteral("El artículo seleccionado no se encuentra activo"), kSeleccionar, false)) {
        a->SetValor(0);
        a->setFocus();
        return;
    }
    // With an article chosen, the focus jumps over family, subfamily and brand to the discount,
    // because those three are not taken into account next to an article.
    if (a->Valor().toInt() != 0) Controles["PorcentajeDto"]->setFocus();
    AsignarValorCampoOculto();
}

// Just warns. The values in the other three fields stay as they are, and the user decides whether
// to clear them.
void TF27::ArticuloExit() {
    const bool otros = Controles["Familia"]->Valor().toInt() != 0 || Controles["Subfamilia"]->Valor().toInt() != 0 ||
                       Controles["Marca"]->Valor().toInt() != 0;
    if (Controles["Articulo"]->Valor().toInt() != 0 && otros)
        MostrarAviso(QString::fromUtf8("las condiciones en familia, sufamilia y marca no serán tomadas."),
                     QString::fromUtf8("Existe condicion en el artículo"));
}

void TF27::FamiliaSalidaconCambio() {
    // Subfamilies are looked up within their family, so a code kept from the old one could mean
    // something else. Going from family 3, subfamily 2, to family 5 leaves subfamily 0.
    if (Controles["Subfamilia"]->Valor().toInt() != 0) Controles["Subfamilia"]->SetValor(0);
}

// Covers the opposite order to ArticuloExit: the article was there first and one of the three
// fields is filled in afterwards. The hidden field is updated whether or not there was a warning.
void TF27::AvisoConProducto(const char* Campo, const char* Mensaje) {
    if (Controles[Campo]->Valor().toInt() != 0 && Controles["Articulo"]->Valor().toInt() != 0)
        MostrarAviso(QString::fromUtf8(Mensaje), QStringLiteral("Existe una condición en el productos"));
    AsignarValorCampoOculto();
}

void TF27::FamiliaExit() { AvisoConProducto("Familia", "La condición de la familia no se tendrá en cuenta."); }
void TF27::SubfamiliaExit() { AvisoConProducto("Subfamilia", "La condición de la subfamilia no se tendrá en cuenta."); }
void TF27::MarcaExit() { AvisoConProducto("Marca", "La condición de la marca no se tendrá en cuenta."); }

void TF27::AsignarValorCampoOculto() {
    TEntrada* oculto = Controles["Obligatorio"];
    if (oculto->V() != 0) return;  // once set, the line keeps it
    // The discount wins over the price. With discount 10 and price 25 the field takes 10, with
    // discount 0 and price 25 it takes 25, and with both at 0 it stays 0.
    const double dto = Controles["PorcentajeDto"]->V(), pre = Controles["Precio"]->V();
    if (dto != 0) oculto->SetV(dto);
    else if (pre != 0) oculto->SetV(pre);
}

}  // namespace vkt
