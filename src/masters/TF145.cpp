/*
 * Keeps the personal price list of one customer: it loads the stored list into a memory table,
 * lets the user change it, and stores, deletes or exports it. CargarCliente fills the table
 * Lineas, which the grid shows and every edit works on; the stored tariff changes only through
 * GrabarTarifa and BorrarTarifa. Articles come in by BuscarProductos or by the entry boxes above
 * the grid, and both ways meet in AnadirLinea, which calculates the price. LineaActual holds the
 * LIN of the line in the entry boxes, 0 for none. The methods mostly walk the table with cloned
 * cursors, so the grid's own cursor stays where it is.
 */
#include "masters/TF145.h"

#include <QDate>
#include <QApplication>
#include <QKeyEvent>
#include <QDir>
#include <QGroupBox>
#include <QUrl>
#include <set>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "masters/TF10.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/office/HojaTarifa.h"
#include "platform/os/Instalacion.h"
#include "platform/os/Rutas.h"
#include "platform/ui/FilasVentana.h"
#include "platform/ui/Avisos.h"
#include "masters/SeleccionArticulo.h"
#include "recordbar/BarraFunciones.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "rules/TarifaPersonal.h"
#include "platform/os/Procesos.h"

namespace vkt {

namespace {
const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "BAR15", "Grabar Registro"},
                             {2, "BAR2", "Borrar Registro"},
                             {3, "BAR3", "Insertar Nuevo Registro"},
                             {6, "BAR2", "Limpiar detalle de productos"},
                             {7, "BAR12", "Buscar productos"},
                             {10, "BAR17", "Generación de Fichero Excel"}}};
// The nine columns: caption, line field, grid width, kind in the workbook.
struct ColumnaTarifa {
    const char* Titulo;
    const char* Campo;
    int Ancho;
    office::DatosHojaTarifa::Columna::Tipo Clase;
};
using CT = office::DatosHojaTarifa::Columna;
// The order is shared: entry i belongs to the check box Columna(i+1), to grid column i, to
// character i of the stored column string and to value i of the row built in GenerarHojaTarifa.
// Moving an entry means changing that row too, and tariffs already stored would show other
// columns.
const ColumnaTarifa kColumnas[9] = {{"Código", "ART", 60, CT::Entero},        {"Descripción", "NOM", 300, CT::Texto},
                                    {"Código barras", "BAR", 110, CT::Texto}, {"Referencia", "REF", 110, CT::Texto},
                                    {"Precio bruto", "PREBRU", 95, CT::Numero}, {"P.V.P.", "PVP", 80, CT::Numero},
                                    {"% Dto", "PORDTO", 60, CT::Numero},      {"% I.V.A.", "PORIVA", 60, CT::Numero},
                                    {"Unidad de medida", "UNIMED", 125, CT::Texto}};
// AnadirFila takes its values by position, so the rows added in CargarCliente and AnadirLinea must
// keep this field order. LIN identifies a line in the list and also gives its place when the
// tariff is stored.
constexpr const char* kEspecificacion =
    "I_LIN*,I_ART,S20_NUMCLA,S40_NOM,R_PREBRU,R_PVP,R_PORDTO,R_PORIVA,S16_BAR,S20_REF,S20_UNIMED,I_FAM,I_SUBFAM,I_MAR";
int HoyNumero() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}
// The personal price into the line the cursor stands on.
void PonerPrecio(db::TTablaMemoria& c, const RPrecioPersonal& p) {
    // Only the four price fields are written, so a name typed by the user survives a
    // recalculation. The cursor must stand on a line, since Edit works on the current row.
    c.Edit();
    c.SetValor(c.IndiceCampo("PREBRU"), p.PrecioBruto);
    c.SetValor(c.IndiceCampo("PVP"), p.PVP);
    c.SetValor(c.IndiceCampo("PORDTO"), p.Descuento);
    c.SetValor(c.IndiceCampo("PORIVA"), p.PorIVA);
    c.Post();
}
QString N(const char* b, int i) { return QString::fromLatin1(b) + QString::number(i); }
// Turns 20240305 into 05/03/2024: the remainder by 100 is the day, the next two digits are the
// month and the rest is the year. A date of 0 gives an empty text.
QString FechaHoja(int f) {
    return f == 0 ? QString() : QStringLiteral("%1/%2/%3").arg(f % 100, 2, 10, QChar('0')).arg(f / 100 % 100, 2, 10, QChar('0')).arg(f / 10000);
}
}  // namespace

const std::vector<CampoFormulario>& TF145::Campos() {
    using C = CampoFormulario;
    // Built once, on the first call. The negative number of each field picks its panel: -1 is the
    // line entry, and -2 to -6 are the panels in the order the constructor passes them to
    // CrearCampos.
    static const std::vector<C> t = [] {
        std::vector<C> r{
            C{"ClienteMaestro", "", 0, -6, TeEdit, Entero, 6, "Cliente", 0, false, {10}}.EnPunto(10, 20, 0, 60),
            C{"FechaCalculo", "", 0, -2, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 20, 85, 50),
            C{"FechaInicial", "", 0, -3, TeFechaCalendar, Fecha, 0, "Desde"}.EnPunto(10, 20, 85, 50),
            C{"FechaFinal", "", 0, -3, TeFechaCalendar, Fecha, 0, "Hasta"}.EnPunto(200, 20, 85, 50),
            C{"FamiliaConsulta", "", 0, -4, TeEdit, Entero, 4, "Familia", 0, false, {12}}.EnPunto(10, 20, 0, 70),
            C{"SubfamiliaConsulta", "", 0, -4, TeEdit, Entero, 4, "Subfamilia", 0, false,
              {13, "NOM", nullptr, false, false, "FamiliaConsulta", "FAM,SUB"}}.EnPunto(10, 45, 0, 70),
            C{"MarcaConsulta", "", 0, -4, TeEdit, Entero, 4, "Marca", 0, false, {8}}.EnPunto(10, 70, 0, 70),
            C{"UltimasVentas", "", 0, -4, TeCheck, Texto, 0, "Sólo productos vendidos el último año"}.EnPunto(10, 95, 0, 250),
            // The line entry above the grid.
            C{"ProductoAux", "", 0, -1, TeEdit, Texto, 20, "Artículo"}.EnPunto(10, 0, 110).Con(McTituloArriba | McMayusculas),
            C{"Producto", "", 0, -1, TeEdit, Entero, 6, "Código", 0, false, {9, "NOM", "COD,NOM,BAR,REF", true}}
                .EnPunto(130, 0, 55)
                .Con(McTituloArriba)
                .ConSalida(1),
            C{"Descripcion", "", 0, -1, TeEdit, Texto, 40, "Descripción", 0, true}.EnPunto(220, 0, 340).Con(McTituloArriba),
        };
        static const char* nombres[9] = {"Columna1", "Columna2", "Columna3", "Columna4", "Columna5",
                                         "Columna6", "Columna7", "Columna8", "Columna9"};
        // Three boxes to a row, 150 apart across and 25 down: i = 4 lands at 10 + 150 = 160 and 20
        // + 25 = 45. The captions come from kColumnas, so each box names the column it shows.
        for (int i = 0; i < 9; ++i)
            r.push_back(C{nombres[i], "", 0, -5, TeCheck, Texto, 0, kColumnas[i].Titulo}.EnPunto(10 + (i % 3) * 150, 20 + (i / 3) * 25, 0, 110));
        return r;
    }();
    return t;
}

TF145::TF145(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F145"));
    setWindowTitle(QStringLiteral("Informe de tarifas personal de cliente"));
    // A small screen gets the short form.
    const int alto = os::AlturaPantalla() > 0 && os::AlturaPantalla() < 1024 ? 620 : 873;
    // A reported screen height of 0 keeps the tall form. The grid later takes this height less
    // 290, so it is 583 high in the tall form and 330 in the short one.
    resize(980, alto);
    Barra1 = CrearBarraFunciones(this, 980, 0, kBotones);
    // The groups of the run in two rows with the customer beside the first,
    // the line entry, and the grid under them.
    auto* calculo = new QGroupBox(QString::fromUtf8("Fecha de cálculo"), this);
    calculo->setFixedSize(200, 55);
    auto* validez = new QGroupBox(QStringLiteral("Validez tarifa"), this);
    validez->setFixedSize(400, 55);
    auto* cliente = new QWidget(this);
    cliente->setObjectName(QStringLiteral("PanelCliente"));
    cliente->setFixedSize(340, 55);
    auto* busqueda = new QGroupBox(QString::fromUtf8("Condiciones de búsqueda"), this);
    busqueda->setFixedSize(480, 125);
    auto* incluir = new QGroupBox(QStringLiteral("Datos a incluir"), this);
    incluir->setFixedSize(470, 125);
    auto* linea = new QWidget(this);
    linea->setObjectName(QStringLiteral("PanelLinea"));
    linea->setFixedSize(960, 40);
    // The order of the panels in the list must follow the panel numbers in Campos; swapping two of
    // them would put the fields in the wrong group.
    Controles = CrearCampos(linea, nullptr, Campos(), {calculo, validez, busqueda, incluir, cliente});
    std::unique_ptr<db::TTablaMemoria> t;
    try {
        t = CrearTablaMemoria(QStringLiteral("FicTarifa_145"), QString::fromLatin1(kEspecificacion));
    } catch (const db::ErrorBD&) {
        // The named work table cannot be made: the form works on one of its
        // own, which holds the same rows for this session.
        t = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacion));
    }
    t->Open();
    propia_ = std::move(t);
    // propia_ owns the table and Lineas is the plain pointer the other methods use, so it is valid
    // only while propia_ keeps that table.
    Lineas = propia_.get();
    Tabla1 = new TTabla(this);
    Tabla1->setFixedHeight(alto - 290);
    Barra1->setFixedHeight(39);
    ApilarFilas(this, {{0, {Barra1}},
                       {6, {calculo, validez, cliente}, 10, 10, 10},
                       {5, {busqueda, incluir}, 10, 10, 10},
                       {6, {linea}, 10},
                       {4, {Tabla1}, 10, 10}});
    for (const ColumnaTarifa& c : kColumnas)
        Tabla1->AnadirColumna(c.Campo, QString::fromUtf8(c.Titulo), c.Ancho,
                              c.Clase == CT::Numero ? taRightJustify : taLeftJustify);
    Tabla1->SetDataSet(Lineas);
    // The handlers look the boxes up by name when they run. A click rebuilds the whole column
    // string from the nine boxes and applies it to the grid.
    for (int i = 1; i <= 9; ++i)
        Controles[N("Columna", i)]->OnChange = [this](QObject*) { CargarColumnas(ColumnasElegidas()); };
    Controles["FechaCalculo"]->OnSalidaconCambio = [this](QObject*) { ActualizarTarifas(); };
    // Opened from the menu, the customer is typed here.
    Controles["ClienteMaestro"]->OnSalidaconCambio = [this](QObject*) {
        const int cod = Controles["ClienteMaestro"]->Ve();
        // These defaults, tariff 0 and no name, go on to CargarCliente when the code is 0, is not
        // found or cannot be read.
        QVariant tar{0}, nom{QString()};
        try {
            if (cod && LeerRegistro1(10, cod)) {
                LeerCampoFichero(10, "TAR", tar);
                LeerCampoFichero(10, "NOM", nom);
            }
        } catch (const db::ErrorBD& e) {
            ui::Avisos().Aviso(e.Mensaje(), QString());
        }
        CargarCliente(cod, tar.toInt(), nom.toString());
    };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    SeleccionArticulo = CrearSeleccionArticulo(this);
    Controles["ProductoAux"]->OnSalidaconCambio = [this](QObject*) { ProductoAuxSalidaconCambio(); };
    Controles["Producto"]->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Controles["Descripcion"]->OnSalida = [this](QObject*) { DescripcionSalida(); };
    Tabla1->OnEntrada = [this](TColumn&) {
        if (!Lineas->Eof()) EditarLinea(Lineas->Entero("LIN"));
    };
    Tabla1->installEventFilter(this);
    // A filter on the application sees the keys before any widget does, which eventFilter needs to
    // learn how the description was left.
    if (qApp) qApp->installEventFilter(this);
    Logo = os::RutaReal(QStringLiteral("C:\\VKT\\VKTGES\\LOGOS\\Logo.jpg"));
    FicheroHoja = QDir::temp().filePath(QStringLiteral("Tarifa personalizada.xlsx"));
    // Opened from the customer form, the window takes code, tariff and name from its boxes as they
    // stand on screen. Otherwise it starts with customer 0 and waits for a code.
    if (auto* clientes = dynamic_cast<TF10*>(padre))
        CargarCliente(clientes->Controles["Codigo"]->Ve(), clientes->Controles["NTarifa"]->Ve(),
                      clientes->Controles["Nombre"]->Text());
    else
        CargarCliente(0, 0, QString());
    // First activation: the customer typed here when none came with the form,
    // else the calculation date.
    OnShow = [this](QWidget* w) {
        MostrarVentana(w);
        // The focus is placed on the first showing only; later ones leave it where the user had
        // it.
        if (primerPaso_) return;
        primerPaso_ = true;
        TEntrada* cliente = Controles["ClienteMaestro"];
        (cliente->isEnabled() && Cliente == 0 ? cliente : Controles["FechaCalculo"])->Foco();
    };
}

// The members are destroyed before the QWidget base deletes its child widgets, so the grid would
// outlive the table it points to. It is detached first.
TF145::~TF145() { Tabla1->SetDataSet(nullptr); }

// Switches the whole form to another customer. The old lines go before the stored tariff is read,
// so a failed read leaves an empty list and not the lines of the previous customer. Unsaved
// changes to the list are dropped.
void TF145::CargarCliente(int Codigo, int Tarifa, const QString& Nombre) {
    Cliente = Codigo;
    if (TEntradaConsulta* c = Controles.Consulta(QStringLiteral("ClienteMaestro"))) {
        c->SetValor(Codigo);
        // Its name beside it.
        try {
            if (Codigo) c->LeerFichero();
        } catch (const db::ErrorBD&) {
            // Only the name shown beside the code: without it the prices
            // are calculated all the same.
        }
    }
    // Under the customer form the code is fixed by that form; it can be typed only when the window
    // was opened some other way.
    Controles["ClienteMaestro"]->setEnabled(!dynamic_cast<TF10*>(parentWidget()));
    NumeroTarifa = Tarifa;
    NombreCliente = Nombre;
    Lineas->Vaciar();
    try {
        const TarifaPersonal t = LeerTarifaPersonal(Cliente);
        // A tariff without a calculation date takes today, so the prices can be calculated at
        // once. The validity dates may stay 0.
        Controles["FechaCalculo"]->SetVf(t.FechaCalculo ? t.FechaCalculo : HoyNumero());
        Controles["FechaInicial"]->SetVf(t.FechaInicial);
        Controles["FechaFinal"]->SetVf(t.FechaFinal);
        int lin = 0;
        for (const LineaTarifaPersonal& l : t.Lineas)
            Lineas->AnadirFila({++lin, l.Articulo, l.NumCla, l.Nombre, l.PrecioBruto, l.PVP, l.Descuento, l.PorIVA,
                                l.Barras, l.Referencia, l.Unidad, l.Familia, l.Subfamilia, l.Marca});
        CargarColumnas(t.Columnas);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    Tabla1->Refrescar();
    NuevaLinea(false);
}

void TF145::CargarColumnas(const QString& Tarcol) {
    // An empty string stands for all nine columns. In a shorter string the missing places count as
    // not chosen: "**" shows only the first two.
    const QString c = Tarcol.isEmpty() ? QStringLiteral("*********") : Tarcol;
    for (int i = 1; i <= 9; ++i) {
        const bool si = c.mid(i - 1, 1) == "*";
        TEntrada* e = Controles[N("Columna", i)];
        // The box is written only when it differs. When the call comes from a box's own OnChange,
        // the string was built from the boxes, so nothing is written back.
        if ((e->Text() == "*") != si) e->SetText(si ? QStringLiteral("*") : QString());
        Tabla1->setColumnHidden(i - 1, !si);
    }
}

// The result has nine characters in every case, for example "**---*---" for code, description and
// P.V.P. With no box marked it is "---------" and not empty, so CargarColumnas does not take it
// for the default of all columns.
QString TF145::ColumnasElegidas() const {
    QString r;
    for (int i = 1; i <= 9; ++i) r += Controles[N("Columna", i)]->Text() == "*" ? '*' : '-';
    return r;
}

void TF145::Barra1Funcion(int Funcion) {
    // Opened from the menu, nothing is searched or stored before a customer.
    if (Cliente == 0 && (Funcion == 1 || Funcion == 2 || Funcion == 7 || Funcion == 10)) {
        ui::Avisos().Aviso(QStringLiteral("Debe indicar el cliente"), QString());
        Controles["ClienteMaestro"]->Foco();
        return;
    }
    switch (Funcion) {
    case 1:
        // The window closes only after a successful save. On an error it stays open with the
        // lines, so the user can try again.
        if (GrabarTarifa()) close();
        break;
    case 2:
        if (ui::Avisos().Confirmar(QString::fromUtf8("¿Está seguro que desea borrar el registro?"), QString(), false) &&
            BorrarTarifa())
            close();
        break;
    case 6: {
        QString t;
        // Describes one condition for the question: the code with its name, or "cualquiera" when
        // the box is 0. A subfamily is read by family and subfamily together, since its number
        // alone does not identify it.
        const auto parte = [&](const char* titulo, const char* campo, int fichero) {
            const int v = Controles[campo]->Ve();
            QVariant nom{QString()};
            if (v && fichero != 13 && LeerRegistro1(fichero, v)) LeerCampoFichero(fichero, "NOM", nom);
            if (v && fichero == 13 && LeerRegistro2(13, Controles["FamiliaConsulta"]->Ve(), v)) LeerCampoFichero(13, "NOM", nom);
            return QString::fromUtf8(titulo) + (v ? QString::number(v) + " " + nom.toString() : QStringLiteral("cualquiera"));
        };
        t = parte("Familia: ", "FamiliaConsulta", 12) + parte(", Subfamilia: ", "SubfamiliaConsulta", 13) +
            parte(", Marca: ", "MarcaConsulta", 8);
        if (ui::Avisos().Confirmar(
                QStringLiteral("Confirme el borrado de tarifas de productos que cumplan las siguientes condiciones:"), t, true))
            BorrarLineas();
        else
            Controles["FechaCalculo"]->Foco();
        break;
    }
    case 7: BuscarProductos(); break;
    case 10: GenerarHojaTarifa(); break;
    default: break;
    }
}

bool TF145::Cancelar() {
    // Either source stops a long process: the progress window, when one is open, or the function
    // in Cancelado, when one is set. The loops ask before each article, so the one in hand is
    // never left half done.
    return (MensajeAbierto() && MensajeAbierto()->ProcesoCancelado) || (Cancelado && Cancelado());
}

void TF145::AnadirLinea(int Articulo, const QVariantList& f, bool DesdeBusqueda) {
    // The price is calculated before the table is touched, so an error here leaves the list as it
    // was.
    const RPrecioPersonal p = CalcularPrecioPersonal(Cliente, 0, Articulo, Controles["FechaCalculo"]->Vf(), NumeroTarifa);
    auto c = Lineas->ClonarCursor();
    int ultimo = 0;
    bool hallado = false;
    for (c->First(); !c->Eof(); c->Next()) {
        ultimo = std::max(ultimo, c->Entero("LIN"));
        // A search only renews the price of an article already listed, so repeating it makes no
        // duplicates. Line entry does not look for the article here, because SeleccionarProducto
        // has already done so. The scan may stop early on a match, as the highest number is then
        // not needed.
        if (DesdeBusqueda && c->Entero("ART") == Articulo) {
            hallado = true;
            break;
        }
    }
    if (hallado) {
        PonerPrecio(*c, p);
        return;
    }
    // From line entry the line being entered takes the article.
    int lin = ultimo + 1;
    if (!DesdeBusqueda && LineaActual != 0) {
        lin = LineaActual;
        if (c->Locate({"LIN"}, {lin})) c->Delete();
    }
    // f: NOM, REF, BAR, UNIMED, FAM, SUBFAM, MAR
    Lineas->AnadirFila({lin, Articulo, QString::number(Articulo), f[0], p.PrecioBruto, p.PVP, p.Descuento,
                        p.PorIVA, f[2], f[1], f[3], f[4], f[5], f[6]});
}

bool TF145::BuscarProductos() {
    const int fecha = Controles["FechaCalculo"]->Vf();
    if (fecha == 0) {
        ui::Avisos().Aviso(QString::fromUtf8("Debe indicar la fecha de aplicación de tarifa"), QString());
        Controles["FechaCalculo"]->Foco();
        return false;
    }
    AbrirMensaje(QStringLiteral("Buscando condiciones especiales del cliente"), true);
    bool cancelado = false;
    try {
        QStringList cond;
        // A box at 0 adds no condition. Family 3 and brand 7 give "FAM=3 AND MAR=7"; with the
        // three boxes at 0 the whole article file is read.
        for (auto [campo, control] : {std::pair{"FAM", "FamiliaConsulta"}, {"SUBFAM", "SubfamiliaConsulta"}, {"MAR", "MarcaConsulta"}})
            if (const int v = Controles[control]->Ve()) cond << QStringLiteral("%1=%2").arg(campo).arg(v);
        std::set<int> vendidos;
        const bool ultimas = Controles["UltimasVentas"]->Text() == "*";
        // The sold articles are read once into a set and each article is checked against it, which
        // saves a sales query per article.
        if (ultimas) vendidos = ArticulosVendidosUltimoAno(Cliente, fecha);
        std::unique_ptr<db::TDataSet> q =
            AbrirConsultaFichero(9, "COD", "NOM,REF,BAR,UNIMED,FAM,SUBFAM,MAR", cond.join(QStringLiteral(" AND ")));
        for (; q && !q->Eof(); q->Next()) {
            const int art = q->Entero("COD");
            if (ultimas && !vendidos.count(art)) continue;
            ActualizarMensaje(QStringLiteral("Producto: %1 %2").arg(art).arg(q->Texto("NOM")));
            if (Cancelar()) {
                cancelado = true;
                break;
            }
            AnadirLinea(art, {q->Texto("NOM"), q->Texto("REF"), q->Texto("BAR"), q->Texto("UNIMED"), q->Entero("FAM"),
                              q->Entero("SUBFAM"), q->Entero("MAR")},
                        true);
        }
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return false;
    }
    CerrarMensaje();
    // A cancelled search leaves the list empty; the stored tariff is kept until a save.
    if (cancelado) Lineas->Vaciar();
    Tabla1->Refrescar();
    NuevaLinea(false);
    return !cancelado;
}

void TF145::ActualizarTarifas() {
    // Without a customer or a date there is nothing to calculate with, so the lines keep their
    // prices.
    if (!Cliente || !Controles["FechaCalculo"]->Vf()) return;
    AbrirMensaje(QStringLiteral("Actualizando tarifas cargadas según condiciones especiales del cliente ..."), true);
    try {
        auto c = Lineas->ClonarCursor();
        for (c->First(); !c->Eof(); c->Next()) {
            ActualizarMensaje(QStringLiteral("Producto: %1 %2").arg(c->Entero("ART")).arg(c->Texto("NOM")));
            // Stopping here keeps the prices already renewed, while the remaining lines stay with
            // their earlier ones.
            if (Cancelar()) break;
            PonerPrecio(*c, CalcularPrecioPersonal(Cliente, 0, c->Entero("ART"), Controles["FechaCalculo"]->Vf(),
                                                   NumeroTarifa));
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    CerrarMensaje();
    Tabla1->Refrescar();
}

void TF145::BorrarLineas() {
    AbrirMensaje(QString::fromUtf8("Borrando líneas tarifa personalizada ..."), false);
    // A box at 0 matches every line, so with all three at 0 the whole list is emptied. The box of
    // recent sales plays no part. The stored tariff is not changed until a save.
    const int fam = Controles["FamiliaConsulta"]->Ve(), sub = Controles["SubfamiliaConsulta"]->Ve(),
              mar = Controles["MarcaConsulta"]->Ve();
    std::vector<int> borrar;
    auto c = Lineas->ClonarCursor();
    for (c->First(); !c->Eof(); c->Next())
        if ((!fam || c->Entero("FAM") == fam) && (!sub || c->Entero("SUBFAM") == sub) && (!mar || c->Entero("MAR") == mar))
            borrar.push_back(c->Entero("LIN"));
    // The numbers are collected first and the rows deleted afterwards, because deleting inside the
    // walk would move the cursor and could skip lines.
    for (int lin : borrar)
        if (c->Locate({"LIN"}, {lin})) c->Delete();
    CerrarMensaje();
    Tabla1->Refrescar();
    NuevaLinea(true);
}

// ---------------------------------------------------------------- line entry

void TF145::NuevaLinea(bool Foco) {
    // From here on an article typed in the boxes makes a new line. Without this reset, AnadirLinea
    // would replace the line edited before.
    LineaActual = 0;
    for (const char* n : {"ProductoAux", "Descripcion"}) Controles[n]->SetValor(QString());
    Controles["Producto"]->SetValor(0);
    if (Foco) Controles["ProductoAux"]->Foco();
}

void TF145::EditarLinea(int Linea) {
    auto c = Lineas->ClonarCursor();
    // The line may have been deleted since its number was taken; the boxes are then cleared for a
    // new one.
    if (!c->Locate({"LIN"}, {Linea})) return NuevaLinea(true);
    LineaActual = Linea;
    Controles["ProductoAux"]->SetValor(c->Texto("NUMCLA"));
    Controles["Producto"]->SetValor(c->Entero("ART"));
    Controles["Descripcion"]->SetValor(c->Texto("NOM"));
}

void TF145::ProductoAuxSalidaconCambio() {
    const QString texto = Controles["ProductoAux"]->Text().trimmed();
    if (texto.isEmpty()) return;
    bool noCodificado = false, elegido = false;
    int art = 0;
    try {
        art = ArticuloDelTexto(texto, *SeleccionArticulo, FicSeleccionArt, QStringLiteral("FicSeleccionArt_145"),
                               noCodificado, elegido);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    if (art == 0) {
        // Article 0 also comes from an error, already notified, or from a search that ends with no
        // article. Only a text that matches nothing gets this notice; in all these cases the boxes
        // are cleared and the focus returns.
        if (noCodificado) ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
        Controles["ProductoAux"]->SetValor(QString());
        Controles["Producto"]->SetValor(0);
        Controles["ProductoAux"]->Foco();
        return;
    }
    SeleccionarProducto(art);
}

void TF145::ProductoSalidaconCambio() {
    const int art = Controles["Producto"]->Ve();
    try {
        // Only a code found in the article file goes on. Code 0, an unknown code or a failed read
        // clears the search text instead.
        if (art != 0 && LeerRegistro1(9, art)) return SeleccionarProducto(art);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    Controles["ProductoAux"]->SetValor(QString());
}

// Both article boxes end here, and this is where line entry keeps an article from being listed
// twice. The line being edited is left out of the comparison: typing its own article again does
// not jump anywhere but rebuilds that line with current file data and prices.
void TF145::SeleccionarProducto(int Articulo) {
    auto c = Lineas->ClonarCursor();
    for (c->First(); !c->Eof(); c->Next())
        if (c->Entero("ART") == Articulo && c->Entero("LIN") != LineaActual) {
            // Its line already in the list: the cursor goes there.
            const int lin = c->Entero("LIN");
            // The main cursor is moved, not the clone, because the grid follows Lineas.
            Lineas->Locate({"LIN"}, {lin});
            Tabla1->SeguirDataSet();
            EditarLinea(lin);
            Controles["Descripcion"]->Foco();
            return;
        }
    try {
        std::unique_ptr<db::TDataSet> q =
            AbrirConsultaFichero(9, "COD", "NOM,REF,BAR,UNIMED,FAM,SUBFAM,MAR", QStringLiteral("COD=%1").arg(Articulo));
        if (!q || q->Eof()) {
            ui::Avisos().Aviso(QStringLiteral("Producto no codificado"), QString());
            return NuevaLinea(true);
        }
        const QVariantList f{q->Texto("NOM"), q->Texto("REF"), q->Texto("BAR"), q->Texto("UNIMED"),
                             q->Entero("FAM"), q->Entero("SUBFAM"), q->Entero("MAR")};
        // The values are already copied into f, so the query is closed before AnadirLinea starts
        // the price calculation.
        q.reset();
        const int antes = LineaActual;
        AnadirLinea(Articulo, f, false);
        // The new line is the last one, or the line being entered.
        int lin = antes;
        if (lin == 0)
            for (c->First(); !c->Eof(); c->Next()) lin = std::max(lin, c->Entero("LIN"));
        Tabla1->Refrescar();
        if (Lineas->Locate({"LIN"}, {lin})) Tabla1->SeguirDataSet();
        EditarLinea(lin);
        Controles["Descripcion"]->Foco();
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

// Ends the entry of a line. The new description goes to the list only, not to the article file,
// and with no line in the boxes there is nothing to store.
void TF145::DescripcionSalida() {
    if (LineaActual == 0) return;
    const QString nom = Controles["Descripcion"]->Text().trimmed();
    auto c = Lineas->ClonarCursor();
    if (!c->Locate({"LIN"}, {LineaActual})) return NuevaLinea(false);
    if (nom.isEmpty()) {
        // The description is mandatory: the line keeps its own.
        Controles["Descripcion"]->SetValor(c->Texto("NOM"));
        return;
    }
    // The comparison is with the trimmed text, so leaving the box without a real change writes
    // nothing and does not refresh the grid.
    if (nom != c->Texto("NOM")) {
        c->Edit();
        c->SetValor(c->IndiceCampo("NOM"), nom);
        c->Post();
        Tabla1->Refrescar();
    }
    // Stored: a new line is prepared, and an Enter or Tab goes on to it.
    const bool seguir = salidaConTecla_;
    salidaConTecla_ = false;
    NuevaLinea(seguir);
}

void TF145::BorrarLineaActual() {
    if (Lineas->Eof() || Lineas->RecordCount() == 0) return;
    // The line is the one under the grid's cursor, which need not be the one in the entry boxes.
    // Its number is taken before the question and looked up again after it.
    const int lin = Lineas->Entero("LIN");
    if (!ui::Avisos().Confirmar(QString::fromUtf8("¿Está seguro que desea borrar el registro?"), QString(), false)) return;
    auto c = Lineas->ClonarCursor();
    if (c->Locate({"LIN"}, {lin})) c->Delete();
    Tabla1->Refrescar();
    NuevaLinea(true);
}

bool TF145::eventFilter(QObject* Objeto, QEvent* Evento) {
    // Whether the description is left by Enter or Tab (the bar takes those
    // keys before the box sees them).
    if (Evento->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(Evento)->key();
        QWidget* foco = QApplication::focusWidget();
        // Each key press sets the flag anew, so only the last key before the exit counts: a letter
        // followed by Tab gives true. The focus is in an inner widget of the description, hence
        // isAncestorOf, which is false for the widget itself.
        salidaConTecla_ = (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Tab) && foco &&
                          Controles["Descripcion"]->isAncestorOf(foco);
    } else if (Evento->type() == QEvent::MouseButtonPress) {
        salidaConTecla_ = false;
    }
    if (Objeto == Tabla1 && Evento->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(Evento)->key() == Qt::Key_Delete) {
        BorrarLineaActual();
        // True consumes the key, so the grid does not handle Delete as well.
        return true;
    }
    return TFormulario::eventFilter(Objeto, Evento);
}

// Stores the list as it stands in memory, with dates and chosen columns. It needs a customer,
// which Barra1Funcion checks first. False, after a notice, when the database rejects it.
bool TF145::GrabarTarifa() {
    TarifaPersonal t;
    t.FechaCalculo = Controles["FechaCalculo"]->Vf();
    t.FechaInicial = Controles["FechaInicial"]->Vf();
    t.FechaFinal = Controles["FechaFinal"]->Vf();
    t.Columnas = ColumnasElegidas();
    auto c = Lineas->ClonarCursor();
    std::vector<std::pair<int, LineaTarifaPersonal>> filas;
    for (c->First(); !c->Eof(); c->Next())
        filas.push_back({c->Entero("LIN"),
                         {c->Entero("ART"), c->Texto("NUMCLA"), c->Texto("NOM"), c->Real("PREBRU"), c->Real("PVP"),
                          c->Real("PORDTO"), c->Real("PORIVA"), c->Texto("BAR"), c->Texto("REF"), c->Texto("UNIMED"),
                          c->Entero("FAM"), c->Entero("SUBFAM"), c->Entero("MAR")}});
    // The number only fixes the order and is not stored. Sorting makes the result independent of
    // the cursor's order, so a line replaced by AnadirLinea returns to its place.
    std::sort(filas.begin(), filas.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : filas) t.Lineas.push_back(f.second);
    AbrirMensaje(QStringLiteral("Grabando tarifa personalizada ..."), false);
    try {
        GrabarTarifaPersonal(Cliente, t);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString::fromUtf8("No se ha grabado la tarifa"));
        return false;
    }
    CerrarMensaje();
    return true;
}

bool TF145::BorrarTarifa() {
    AbrirMensaje(QStringLiteral("Borrando tarifa personalizada ..."), false);
    try {
        BorrarTarifaPersonal(Cliente);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return false;
    }
    CerrarMensaje();
    // The list is emptied only once the stored tariff is gone; after an error it stays on screen.
    Lineas->Vaciar();
    Tabla1->Refrescar();
    return true;
}

bool TF145::GenerarHojaTarifa() {
    // Saving comes first because the rows of the workbook are read back from the stored tariff and
    // not from the grid. The sheet thus shows what was stored, and a failed save stops the export.
    if (!GrabarTarifa()) return false;
    office::DatosHojaTarifa d;
    d.Titulo = "TARIFA PERSONALIZADA PARA " + NombreCliente;
    try {
        if (LeerRegistro1(16, 1)) {
            const auto campo = [](const char* n) {
                QVariant v{QString()};
                LeerCampoFichero(16, n, v);
                return v.toString().trimmed();
            };
            d.Empresa << campo("NOM") << campo("DIR");
            const QString pos = campo("POS");
            // The postal code is added only when it reads as a number other than 0: "28001" gives
            // the town followed by " - 28001", and an empty one leaves the town alone.
            d.Empresa << campo("POB") + (pos.toInt() != 0 ? " - " + pos : QString()) << campo("PRO");
            QStringList tel;
            if (!campo("TEL").isEmpty()) tel << "Tel.: " + campo("TEL");
            if (!campo("FAX").isEmpty()) tel << "Fax: " + campo("FAX");
            d.Empresa << tel.join(" - ");
        }
    } catch (const db::ErrorBD&) {
        // The company's data cannot be read: the list is printed without its
        // heading lines rather than not at all.
        d.Empresa.clear();
    }
    d.Logo = Logo;
    d.LineaFecha = QString::fromUtf8("Fecha de cálculo: ") + FechaHoja(Controles["FechaCalculo"]->Vf());
    d.LineaValidez = "Validez tarifa: " + FechaHoja(Controles["FechaInicial"]->Vf()) + " - " +
                     FechaHoja(Controles["FechaFinal"]->Vf());
    std::vector<int> elegidas;
    // The chosen indexes are kept apart so that headings and rows are cut by the same list. The
    // grid width is divided by 5 for the sheet: the description goes from 300 to 60.
    for (int i = 0; i < 9; ++i)
        if (Controles[N("Columna", i + 1)]->Text() == "*") {
            elegidas.push_back(i);
            d.Columnas.push_back({QString::fromUtf8(kColumnas[i].Titulo), kColumnas[i].Ancho / 5.0, kColumnas[i].Clase});
        }
    AbrirMensaje(QStringLiteral("Generando hoja de cálculo Excel"), false);
    for (const LineaTarifaPersonal& l : LeerTarifaPersonal(Cliente).Lineas) {
        // The values must stand in the order of kColumnas, since the chosen indexes pick from
        // them. With 0, 1 and 5 chosen, a row holds the code, the name and the P.V.P.
        const QVariantList todos{l.Articulo, l.Nombre, l.Barras, l.Referencia, l.PrecioBruto,
                                 l.PVP,      l.Descuento, l.PorIVA, l.Unidad};
        QVariantList fila;
        for (int i : elegidas) fila << todos[i];
        d.Filas.push_back(fila);
    }
    try {
        office::EscribirHojaTarifa(FicheroHoja, d);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
        return false;
    }
    CerrarMensaje();
    // A function set in AbrirHoja receives the path in place of the desktop. By now the workbook
    // has been written, as a write error has already returned false.
    if (AbrirHoja)
        AbrirHoja(FicheroHoja);
    else
        os::AbrirEnEscritorio(QUrl::fromLocalFile(FicheroHoja));
    return true;
}

}  // namespace vkt
