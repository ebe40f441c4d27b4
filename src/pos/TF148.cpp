/*
 * Runs the upkeep of club members (file 120), with their special point conditions (file 121) as
 * detail lines. The constructor builds the pages, two linked bars and their grids, creates the
 * fields and ties the handlers to them. Leaving a field composes the hidden ones, looks for
 * another member with the same D.N.I. or card, or brings the condition line up to date. A save
 * passes through Barra1AntesdeGrabar, which may stop it, Barra1AntesdeEscribir, which checks the
 * card again, and Barra1OtrosProcesos, which updates the conditions. SIImprimir and Tipoimpresion
 * carry a print request through that save.
 */
#include "pos/TF148.h"

#include <QDate>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/Poblaciones.h"
#include "masters/PiezasMaestros.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "pos/Club.h"
#include "pos/ImpresionClub.h"
#include "pos/TF149.h"
#include "data/TablasFichero.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Buttons 6 and 8 reach Barra1Funcion under these numbers; a change here must be made there as
// well.
const BotonesBarra kBotonesSocios{1, 2, 0, 3,
                                  {{1, "Diskette", "Grabar registro"},
                                   {2, "Borrado", "Borrar registro"},
                                   {3, "Nuevo", "Insertar nuevo registro"},
                                   {6, "Listado", "Impresión de Carta y Tarjeta Cliente"},
                                   {8, "Lupa", "Busqueda de Clientes"}}};
// Joins the conditions of one filter text: the D.N.I. search made from member 7 is the DNI=
// condition, this character and COD<>7.
const QChar kSep(0x00FF);
// The left of the two blocks of fields on a page, and of the right one.
constexpr int kIzquierda = 8, kDerecha = 380;

// An empty value gives 0, so for a member without a code yet the filter reads COD<>0 and leaves
// out no numbered member.
QString Cifra(const QVariant& v) { return QString::number(v.toLongLong()); }

// The date as one number: day 5 of month 3 adds 305 to the year times 10000. Later dates therefore
// compare greater.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

const std::vector<CampoFormulario>& TF148::Campos() {
    using C = CampoFormulario;
    // The third value ties a field to its bar, 1 for the member and 2 for the condition lines.
    // NombreCompleto, CodigoDetalle and Texto are hidden and filled by the handlers; Obligatorio
    // and Busqueda have no column name and serve the form alone.
    static const std::vector<CampoFormulario> t = {
        // "Datos Generales" in two blocks side by side, each gone through
        // top to bottom, so the page shows whole under the members' list.
        C{"Codigo", "COD", 1, 0, TeEdit, Entero, 6, "Código", 1, true}.En(0, kIzquierda).EnBloqueFoco(0),
        C{"DNI", "DNI", 1, 0, TeEdit, Texto, 10, "D.N.I."}.Con(McMayusculas).En(1, kIzquierda).EnBloqueFoco(0),
        C{"Nombre", "NOM", 1, 0, TeEdit, Texto, 20, "Nombre", 0, true}.En(2, kIzquierda).EnBloqueFoco(0),
        C{"Apellido1", "APE1", 1, 0, TeEdit, Texto, 15, "Apellido 1º"}.En(3, kIzquierda).EnBloqueFoco(0),
        C{"Apellido2", "APE2", 1, 0, TeEdit, Texto, 15, "Apellido 2º"}.En(4, kIzquierda).EnBloqueFoco(0),
        C{"NombreCompleto", "NOMCOM", 1, 0, TeEdit, Texto, 51, "nombre Completo"}.Con(McOculto),
        C{"Barras", "BAR", 1, 0, TeEdit, Texto, 13, "Código Tarjeta", 0, true}.En(5, kIzquierda).EnBloqueFoco(0),
        C{"FechaAlta", "FEC", 1, 0, TeFechaCalendar, Fecha, 0, "Fecha Alta", 0, true}.En(6, kIzquierda).EnBloqueFoco(0),
        C{"Direccion", "DIR", 1, 0, TeEdit, Texto, 40, "Domicilio"}.En(7, kIzquierda).EnBloqueFoco(0),
        C{"Postal", "POS", 1, 0, TeEdit, Entero, 5, " C. Postal"}.En(8, kIzquierda).EnBloqueFoco(0),
        C{"Poblacion", "POB", 1, 0, TeEdit, Texto, 40, "Población"}.En(9, kIzquierda).EnBloqueFoco(0),
        C{"Provincia", "PRO", 1, 0, TeEdit, Texto, 40, "Provincia"}.En(0, kDerecha).EnBloqueFoco(1),
        C{"Entrada9", "TELFIJ", 1, 0, TeEdit, Texto, 9, "Teléfono fijo"}.En(1, kDerecha).EnBloqueFoco(1),
        C{"Telefono", "TELMOV", 1, 0, TeEdit, Texto, 9, "Teléfono móvil"}.En(2, kDerecha).EnBloqueFoco(1),
        C{"Entrada32", "MAIL", 1, 0, TeEdit, Texto, 150, "Correo Electrónico"}.En(3, kDerecha).EnBloqueFoco(1),
        C{"Entrada30", "SEXO", 1, 0, TeOpciones, Entero, 0, "Sexo"}.En(4, kDerecha, 110).EnBloqueFoco(1),
        C{"Entrada11", "NAC", 1, 0, TeFechaCalendar, Fecha, 0, "Fecha Nacimiento"}.En(5, kDerecha).EnBloqueFoco(1),
        C{"Descuento", "DTO", 1, 0, TeEdit, Numero, 8, "% Descuento"}.En(6, kDerecha).EnBloqueFoco(1),
        C{"CalculoPorLinea", "CALLIN", 1, 0, TeCheck, Texto, 1, "Cálculo de Puntos por Línea"}
            .En(7, kDerecha, 0, 170)
            .EnBloqueFoco(1),
        C{"Busqueda", "", 1, 0, TeEdit, Entero, 6, "Busqueda clientes", 0, false,
          {120, "NOMCOM", "COD,NOMCOM,DNI,TELFIJ,TELMOV"}}
            .Con(McOculto),
        {"Memoria1", "OBS", 1, 1, TeMemo, Texto, 0, ""},
        C{"CodigoDetalle", "COD", 2, -2, TeEdit, Entero, 6, "", 1}.Con(McOculto),
        C{"Linea", "LIN", 2, -2, TeEdit, Entero, 6, "", 2}.Con(McOculto),
        // The condition's fields in two blocks: what it applies to, then its
        // points and dates.
        C{"Producto", "ART", 2, -2, TeEdit, Entero, 8, "Producto", 0, false, {9, "NOM", "COD,NOM,BAR,REF"}}
            .En(0, kIzquierda)
            .EnBloqueFoco(0),
        C{"Familia", "FAM", 2, -2, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM"}}.En(1, kIzquierda).EnBloqueFoco(0),
        C{"Subfamilia", "SUB", 2, -2, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .En(2, kIzquierda)
            .EnBloqueFoco(0),
        C{"PuntosEuro", "PUNEUR", 2, -2, TeEdit, Numero, 8, "Puntos / €"}.En(0, kDerecha).EnBloqueFoco(1),
        C{"PuntosUnidad", "PUNCAN", 2, -2, TeEdit, Numero, 8, "Puntos / Unid."}.En(1, kDerecha).EnBloqueFoco(1),
        C{"FechaInicial", "FINI", 2, -2, TeEdit, Fecha, 0, "Fecha inicial"}.En(2, kDerecha).EnBloqueFoco(1),
        C{"FechaFinal", "FFIN", 2, -2, TeEdit, Fecha, 0, "Fecha final"}.En(3, kDerecha).EnBloqueFoco(1),
        C{"Texto", "TXT", 2, -2, TeEdit, Texto, 150, "", 0, true}.Con(McOculto),
        C{"Obligatorio", "", 2, -2, TeEdit, Numero, 10, "", 0, true}.Con(McOculto),
    };
    return t;
}

TF148::TF148(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QString::fromUtf8("Introducción de Clientes fidelizados"));
    // The height of its window layout for the screen and the ribbon, so it
    // fits the main window's area; 570, that of a till's screen, when there
    // is no application to ask.
    const int alto = AlturaVentana(0, 1);
    resize(760, alto > 0 ? alto : 570);
    const DisposicionMaestro d = DisponerMaestro(this, 120, kBotonesSocios, 330);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Cuaderno = d.Panel;
    Tabla1->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 70);
    Tabla1->AnadirColumna(QStringLiteral("NOMCOM"), QStringLiteral("Nombre Completo"), 260);
    Tabla1->AnadirColumna(QStringLiteral("DNI"), QStringLiteral("D.N.I."), 100);
    Tabla1->AnadirColumna(QStringLiteral("TELFIJ"), QStringLiteral("Telf. Fijo"), 100);
    Tabla1->AnadirColumna(QStringLiteral("TELMOV"), QString::fromUtf8("Telf. Móvil"), 100);
    Barra1->SetGrid(Tabla1);

    Cuaderno->setTabText(0, QStringLiteral("Datos Generales"));
    Cuaderno->addTab(new QWidget, QStringLiteral("Observaciones"));
    auto* condiciones = new QWidget;
    Cuaderno->addTab(condiciones, QStringLiteral("Condiciones especiales"));
    Cuaderno->tabBar()->show();
    auto* capa = new QVBoxLayout(condiciones);
    // A tab widget with one page and its tab bar hidden, used as a plain container. CrearCampos is
    // given that page for the condition fields, which carry page -2 in the table.
    auto* campos = new QTabWidget(condiciones);
    campos->addTab(new QWidget, QString());
    campos->tabBar()->hide();
    // Room for the four rows of the fields' blocks.
    campos->setFixedHeight(4 * CampoFormulario::kAltoFila + 24);
    Barra2 = new TBarra(condiciones, 2);
    Barra2->Aplicacion = Barra1->Aplicacion;
    Barra2->Fichero = 121;
    Barra2->SetTipoBarra(Detalle1);
    Barra2->SetCambiarPosicion(true);  // a row of buttons over the line
    Barra2->Botones = LineasBotones(BotonesBarra{1, 0, 0, 2, {{1, "Borrado", "Borrar línea"}, {2, "Nuevo", "Nueva línea"}}});
    Barra2->SetConstruir(true);
    Barra2->setFixedHeight(39);
    // The link is made in both directions. The master bar keeps the lines under the same index 1,
    // where Barra1AntesdeGrabar reads FicheroDetalle[1].
    Barra2->BarraRelacionada[1] = Barra1;
    Barra1->BarraRelacionada[1] = Barra2;
    Tabla2 = new TTabla(condiciones);
    Tabla2->AnadirColumna(QStringLiteral("TXT"), QString::fromUtf8("Condición"), 300);
    Tabla2->AnadirColumna(QStringLiteral("PUNEUR"), QString::fromUtf8("Puntos/€"), 80);
    Tabla2->AnadirColumna(QStringLiteral("PUNCAN"), QStringLiteral("Puntos/Und"), 80);
    Tabla2->AnadirColumna(QStringLiteral("FINI"), QStringLiteral("Fecha Inicial"), 90);
    Tabla2->AnadirColumna(QStringLiteral("FFIN"), QStringLiteral("Fecha Final"), 90);
    Barra2->SetGrid(Tabla2);
    capa->addWidget(Barra2);
    capa->addWidget(campos);
    capa->addWidget(Tabla2, 1);

    Controles = CrearCampos(nullptr, Cuaderno, Campos(), {campos->widget(0)});
    Controles.Exigir({"Codigo", "DNI", "Nombre", "Apellido1", "Apellido2", "NombreCompleto", "Barras", "FechaAlta",
                      "Postal", "Poblacion", "Provincia", "CalculoPorLinea", "CodigoDetalle", "Linea", "Producto",
                      "Familia", "Subfamilia", "PuntosEuro", "PuntosUnidad", "FechaInicial", "FechaFinal", "Texto",
                      "Obligatorio", "Entrada30", "Busqueda", "Direccion"});
    Barra1->SetCampoClave(1, Controles["Codigo"]);
    Barra1->CampoFoco = Controles["Nombre"];
    Barra2->SetCampoClave(1, Controles["CodigoDetalle"]);
    Barra2->SetCampoClave(2, Controles["Linea"]);
    Barra2->Ultimo = true;  // the lines are numbered by the bar
    Barra2->CampoFoco = Controles["Producto"];
    Controles["DNI"]->SetCaracteres(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
    for (const char* n : {"Barras", "Entrada9", "Telefono"}) Controles[n]->SetCaracteres(QStringLiteral("0123456789"));
    Controles["Entrada30"]->TabladeOpciones = 26;
    Controles["Entrada30"]->EntradaenCombo();
    Controles["PuntosEuro"]->setToolTip(QStringLiteral("Puntos por Euro"));
    Controles["PuntosUnidad"]->setToolTip(QStringLiteral("Puntos por Unidad"));

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = 120;
    Informe1->Titulo = Informe1->Nombre = QStringLiteral("Tarjetas Cliente");

    // The condition lines carry the member's code.
    const auto codigo = [this](QObject*) { Controles["CodigoDetalle"]->SetValor(Controles["Codigo"]->Valor()); };
    // The code is copied to CodigoDetalle for a new member, after a read and when the code is
    // changed by hand, so that the condition lines follow the member on screen. The lambda is
    // captured by value, as the local ends with the constructor.
    Barra1->OnNuevo = [this, codigo](QObject* s) {
        codigo(s);
        Controles["FechaAlta"]->SetValor(Hoy());
    };
    Barra1->OnDespuesdeLeer = codigo;
    Controles["Codigo"]->OnSalidaconCambio = codigo;
    // A new line starts with Obligatorio empty; otherwise AsignarValorCampoOculto, which leaves a
    // nonzero value alone, would keep that of the line before.
    Barra2->OnNuevo = [this, codigo](QObject* s) {
        codigo(s);
        Controles["Obligatorio"]->SetValor(QVariant());
    };
    for (const char* n : {"Nombre", "Apellido1", "Apellido2"})
        Controles[n]->OnSalidaconCambio = [this](QObject*) { NombreSalidaconCambio(); };
    // A postcode shows its five digits, 08001 with its zero.
    Controles["Postal"]->Ceros = true;
    Controles["Postal"]->OnSalidaconCambio = [this](QObject*) { CodigoPostalSalidaconCambio(); };
    Controles["DNI"]->OnSalidaconCambio = [this](QObject*) { DNISalidaconCambio(); };
    Controles["Barras"]->OnSalidaconCambio = [this](QObject*) { BarrasSalidaconCambio(); };
    Controles["Producto"]->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Controles["Familia"]->OnSalidaconCambio = [this](QObject*) { FamiliaSalidaconCambio(); };
    Controles["Subfamilia"]->OnSalidaconCambio = [this](QObject*) { SubfamiliaSalidaconCambio(); };
    for (const char* n : {"PuntosEuro", "PuntosUnidad", "FechaInicial", "FechaFinal"})
        Controles[n]->OnExit = [this](QObject*) { AsignarValorCampoOculto(); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnAntesdeEscribir = [this](QObject*) { Barra1AntesdeEscribir(); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

TF148::~TF148() = default;

// Takes the data from the controls and not from the database, so it holds what the screen shows at
// the moment of the call. The printing queued in Barra1OtrosProcesos relies on the member still
// being on screen when it runs.
SocioClub TF148::SocioEnPantalla() const {
    SocioClub s;
    s.NombreCompleto = Controles["NombreCompleto"]->Text().trimmed();
    s.Direccion = Controles["Direccion"]->Text().trimmed();
    s.Postal = Controles["Postal"]->Valor().toInt();
    s.Poblacion = Controles["Poblacion"]->Text().trimmed();
    s.Provincia = Controles["Provincia"]->Text().trimmed();
    s.Tarjeta = Controles["Barras"]->Text().trimmed();
    return s;
}

// Besides setting the code, it tells the bar that the key field was left, the way a typed code
// gets its record read. The member on screen gives way to the new one, so questions about it
// belong before the call.
void TF148::LeerSocio(int Codigo) {
    Controles["Codigo"]->SetValor(Codigo);
    Barra1->SalidaCampoClave(1, Controles["Codigo"]);
}

// Joins the filled parts with single spaces: A, an empty first surname and B give "A B". At full
// width the parts take 20 + 1 + 15 + 1 + 15 = 52 characters, one more than the field allows, hence
// the cut at 51.
void TF148::NombreSalidaconCambio() {
    QString n = Controles["Nombre"]->Text().trimmed();
    for (const char* a : {"Apellido1", "Apellido2"})
        if (const QString t = Controles[a]->Text().trimmed(); !t.isEmpty()) n += QLatin1Char(' ') + t;
    Controles["NombreCompleto"]->SetText(n.left(51));
}

// Town and province are overwritten, whatever was typed there. Both strings start empty, so a
// postcode for which no name is set clears the fields.
void TF148::CodigoPostalSalidaconCambio() {
    const int cp = Controles["Postal"]->Valor().toInt();
    int municipio = 0;
    QString poblacion, provincia;
    NombreMunicipio(cp, municipio, poblacion);
    NombreProvincia(cp, provincia);
    Controles["Poblacion"]->SetText(poblacion);
    Controles["Provincia"]->SetText(provincia);
}

// Looks for another member with the same D.N.I. and offers to open it. A duplicate isn't refused
// here: after a no, the number stays in the field, unlike a card number. Ordering by COD makes the
// first row the lowest code.
void TF148::DNISalidaconCambio() {
    const QString dni = Controles["DNI"]->Text().trimmed();
    if (dni.isEmpty()) return;
    auto q = AbrirConsultaFichero(120, QStringLiteral("COD"), QStringLiteral("COD"),
                                  QStringLiteral("DNI=") + TextoCondicion(dni) + kSep + QStringLiteral("COD<>") +
                                      Cifra(Controles["Codigo"]->Valor()));
    const int otro = q && !q->Eof() ? q->Valor(QStringLiteral("COD")).toInt() : 0;
    // Closed before the question, so that the query isn't held open while the user decides or
    // while LeerSocio reads.
    CerrarConsulta(q);
    if (otro == 0) return;
    if (Confirmar(QStringLiteral("Hay un cliente con el mismo D.N.I."), QString::fromUtf8("¿Desea acceder al cliente?"),
                  true))
        LeerSocio(otro);
}

// An invalid card number is reported and cleared; a valid one held by somebody else leads to that
// member's record. This check helps while typing. The binding one is in Barra1AntesdeEscribir,
// within the save, as another workstation may take the card in between.
void TF148::BarrasSalidaconCambio() {
    TEntrada* barras = Controles["Barras"];
    const QString tarjeta = barras->Text().trimmed();
    if (tarjeta.isEmpty()) return;
    const AvisoTarjeta aviso = ComprobarTarjetaClub(tarjeta);
    if (!aviso.Valida()) {
        MostrarAviso(aviso.Linea1, aviso.Linea2);
        barras->SetText(QString());
        barras->setFocus();
        return;
    }
    // The card's other holders by its index, the lowest code of them.
    auto q = AbrirConsultaFichero(120, QString(), QStringLiteral("COD"),
                                  QStringLiteral("BAR=") + TextoCondicion(tarjeta) + kSep + QStringLiteral("COD<>") +
                                      Cifra(Controles["Codigo"]->Valor()));
    int otro = 0;
    // No order is asked for, so the rows may come in any sequence and the loop keeps the lowest
    // code: 9, 4 and 7 give 4.
    for (; q && !q->Eof(); q->Next())
        if (const int c = q->Valor(QStringLiteral("COD")).toInt(); otro == 0 || c < otro) otro = c;
    CerrarConsulta(q);
    if (otro == 0) return;
    // The card is another member's: that member is opened. What was typed
    // here and not saved is only left after the user says so.
    if (Barra1->HayModificacion &&
        !Confirmar(QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación"),
                   QStringLiteral("Desea Continuar"), false)) {
        barras->SetText(QString());
        barras->setFocus();
        return;
    }
    // The changes are given up at this point; with the flag still set they would count as pending
    // while LeerSocio moves to the other member.
    Barra1->HayModificacion = false;
    LeerSocio(otro);
}

// Texto is hidden, so the user can't leave it. Its exit is passed to the bar by hand, which makes
// the bar take up the line; the callers therefore set Texto before this call.
void TF148::GuardarLinea() { Barra2->SalidaCampoDetalle(Controles["Texto"], false); }

// A product takes precedence over family and subfamily. For product 15 the text is "ART: 15 " and
// the name, or the code alone when the record isn't found. Without a product the text is emptied;
// the line goes to the bar in both cases.
void TF148::ProductoSalidaconCambio() {
    const int p = Controles["Producto"]->Valor().toInt();
    if (p != 0) {
        Controles["PuntosEuro"]->setFocus();
        const QString nombre = LeerRegistro1(9, p) ? campo::Txt(9, "NOM").trimmed() : QString();
        Controles["Texto"]->SetText(QStringLiteral("ART: ") + QString::number(p) + QLatin1Char(' ') + nombre);
        AsignarValorCampoOculto();
    } else {
        Controles["Texto"]->SetText(QString());
    }
    GuardarLinea();
}

// Describes the condition by its family when no product is given, and moves on to the subfamily,
// which narrows it. With a product filled in, the product's text is composed again and the family
// doesn't appear in it.
void TF148::FamiliaSalidaconCambio() {
    const int p = Controles["Producto"]->Valor().toInt(), f = Controles["Familia"]->Valor().toInt();
    if (p == 0 && f != 0) {
        Controles["Subfamilia"]->setFocus();
        const QString nombre = LeerRegistro1(12, f) ? campo::Txt(12, "NOM").trimmed() : QString();
        Controles["Texto"]->SetText(QStringLiteral("FAM: ") + QString::number(f) + QLatin1Char(' ') + nombre);
        AsignarValorCampoOculto();
        GuardarLinea();
        return;
    }
    if (p != 0) return ProductoSalidaconCambio();
    Controles["Texto"]->SetText(QString());
    GuardarLinea();
}

// Uses the narrowest description there is: product, family with subfamily, family, or nothing.
// Family 3 and subfamily 12 give "FAM: 3 name - SUB: 12 name". The fallbacks can't run in a
// circle: the family's handler passes on to the product's just when p is not 0, and neither of
// them calls back here.
void TF148::SubfamiliaSalidaconCambio() {
    const int p = Controles["Producto"]->Valor().toInt(), f = Controles["Familia"]->Valor().toInt(),
              s = Controles["Subfamilia"]->Valor().toInt();
    if (p == 0 && f != 0 && s != 0) {
        Controles["PuntosEuro"]->setFocus();
        const QString familia = LeerRegistro1(12, f) ? campo::Txt(12, "NOM").trimmed() : QString();
        const QString sub = LeerRegistro(13, {f, s}) ? campo::Txt(13, "NOM").trimmed() : QString();
        Controles["Texto"]->SetText(QStringLiteral("FAM: ") + QString::number(f) + QLatin1Char(' ') + familia +
                                    QStringLiteral(" - SUB: ") + QString::number(s) + QLatin1Char(' ') + sub);
        AsignarValorCampoOculto();
        GuardarLinea();
        return;
    }
    if (p != 0) return ProductoSalidaconCambio();
    if (f != 0) return FamiliaSalidaconCambio();
    Controles["Texto"]->SetText(QString());
    GuardarLinea();
}

// Shows in Obligatorio that the line gives points, with those per euro or else those per unit: 0
// and 2.5 give 2.5. A nonzero value already there is kept, so it need not equal the present
// points. With both at 0 the field stays as it was.
void TF148::AsignarValorCampoOculto() {
    TEntrada* o = Controles["Obligatorio"];
    if (o->Valor().toDouble() != 0) return;
    const double e = Controles["PuntosEuro"]->Valor().toDouble(), u = Controles["PuntosUnidad"]->Valor().toDouble();
    if (e != 0)
        o->SetValor(e);
    else if (u != 0)
        o->SetValor(u);
}

void TF148::Barra1AntesdeGrabar(bool& NoGrabar) {
    NombreSalidaconCambio();
    db::TTablaMemoria* lineas = Barra1->FicheroDetalle[1].get();
    // A missing detail table counts as having no lines. The question comes up when there are lines
    // and the check field doesn't hold its mark, "*". NoGrabar is set to true or left alone, so an
    // earlier refusal stands.
    const bool hayLineas = lineas && lineas->RecordCount() > 0;
    if (hayLineas && Controles["CalculoPorLinea"]->Text().trimmed() != QLatin1String("*") &&
        !Confirmar(QStringLiteral("Tiene indicado condiciones Especiales, y no se ha marcado"),
                   QString::fromUtf8("el calculo por linea, ¿Desea continuar?"), false))
        NoGrabar = true;
    // Barra1Funcion raises SIImprimir for button 6, so an ordinary save ends here without a
    // question.
    if (NoGrabar || !SIImprimir) return;
    // The documents are chosen now, before the writes begin.
    Tipoimpresion = 0;
    // PreguntarImpresion, when set, takes the place of the dialog. With a result of 0 the save
    // goes on but nothing is printed, as Barra1OtrosProcesos wants more than 0.
    Tipoimpresion = PreguntarImpresion ? PreguntarImpresion() : PreguntarDocumentosClub(this);
}

// Refuses a card that another member holds by throwing, before the member is written. The search
// leaves out the member's own code, so saving member 7 again with its own card passes.
void TF148::Barra1AntesdeEscribir() {
    const int codigo = Controles["Codigo"]->Valor().toInt();
    const QString tarjeta = Controles["Barras"]->Text().trimmed();
    // Member saves queue on the parameters record that numbers the cards, so
    // two workstations saving one card one after the other see each other:
    // while another holds it the engine's conflict makes the bar try again,
    // and once that one has committed its card is found below.
    ReservarContadorTarjetas();
    const TablaFichero t = AbrirTablaFichero(120);
    // The card's holders by its index; the lowest code is named.
    const auto f = t.FilasPorClave(QStringLiteral("SELECT %1 FROM %2 WHERE %3=? AND %1<>?")
                                       .arg(t.Col(QStringLiteral("COD")), t.Nombre, t.Col(QStringLiteral("BAR"))),
                                   {tarjeta, codigo}, 1);
    if (!f.empty())
        throw db::ErrorBD(QStringLiteral("La tarjeta %1 pertenece al cliente %2").arg(tarjeta).arg(EnteroDe(f[0].value(0))));
}

// Copies the card number to the member's lines in file 121, so that a changed card takes its
// conditions with it, and then arranges the printing if it was asked for.
void TF148::Barra1OtrosProcesos() {
    const int codigo = Controles["Codigo"]->Valor().toInt();
    const QString tarjeta = Controles["Barras"]->Text().trimmed();
    // The till finds the conditions by the card number they carry.
    // A failure, the engine's conflict included, reaches the bar as it is;
    // the rows changed are not counted: a member without conditions has none.
    const TablaFichero t = AbrirTablaFichero(121);
    (void)t.Ejecutar(QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(t.Nombre, t.Col(QStringLiteral("BAR")),
                                                                    t.Col(QStringLiteral("COD"))),
               {tarjeta, codigo});
    if (SIImprimir && Tipoimpresion > 0) {
        // A copy, because the queued job runs later and another save may have set Tipoimpresion
        // anew by then.
        const int tipo = Tipoimpresion;
        // The printing is left with the unit of work instead of being done here, in the middle of
        // the save. Without a unit nothing is printed.
        if (db::UnidadTrabajo* u = Barra1->Unidad())
            u->Despues([this, tipo] {
                if (Imprimir) return Imprimir(tipo);
                ImprimirDocumentosSocio(SocioEnPantalla(), tipo);
            });
    }
}

void TF148::Barra1Funcion(unsigned char Funcion) {
    if (Funcion == 6) {
        if (ParametrosActual().NomImpresoraTarjetaFidelizacion.trimmed().isEmpty()) {
            MostrarAviso(QString::fromUtf8("No se ha configurado la impresora de impresión de tarjetas de fidelización"),
                         QString::fromUtf8("Deberá configurarla en parámetros"));
            return;
        }
        if (Controles["Barras"]->Text().trimmed().isEmpty()) {
            MostrarAviso(QString::fromUtf8("No se ha indicado nº de Tarjeta de fidelización"), QString());
            Controles["Barras"]->setFocus();
            return;
        }
        // Printing goes through a save, so that the documents show stored data. The flag is up for
        // this call: Barra1AntesdeGrabar sees it and asks for the documents, Barra1OtrosProcesos
        // queues them, and ordinary saves afterwards don't print.
        SIImprimir = true;
        Tipoimpresion = 0;
        Barra1->Grabacion();
        SIImprimir = false;
        return;
    }
    if (Funcion == 8) {
        if (Barra1->HayModificacion &&
            !Confirmar(QString::fromUtf8("El registro se ha modificado pero no se ha realizado la grabación"),
                       QStringLiteral("Desea Continuar"), false))
            return;
        TEntradaConsulta* b = Controles.Consulta("Busqueda");
        // Busqueda is a hidden field that lends its search window. Emptied first, it holds no code
        // from an earlier search, so leaving the window without a choice keeps the member on
        // screen.
        b->SetValor(QVariant());
        b->ClickenBoton();
        if (const int c = b->Valor().toInt(); c != 0) {
            Barra1->HayModificacion = false;
            LeerSocio(c);
        }
    }
}

}  // namespace vkt
