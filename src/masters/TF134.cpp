/*
 * Imports products from an Excel sheet in two steps, with a work table between them. The user
 * picks the file, the sheet, the rows and the column of each datum; LeerFicheroExcel checks those
 * choices and fills the table, and Importar hands its rows and the fixed data to
 * ImportarProductos. FicBarra is that table, shared by the bar, the grid and both steps, and an
 * asterisk in its field IMPORT marks a row for import. Reading a row through the bar flips its
 * mark, and one button flips them all. Errors from the database layer end as notices, after the
 * progress message has been closed.
 */
#include "masters/TF134.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QGroupBox>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/office/LibroLectura.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/BarraFunciones.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {
// The numbers are the codes that Barra1Funcion switches on, so a button added here needs a case
// there.
const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Excel", "Leer datos fichero excel"},
                             {3, "Nuevo", "Inicializar pantalla"},
                             {5, "Proceso", "Importar productos"},
                             {7, "Arriba", "Invertir selección"}}};
// The column lists: control name, caption.
const char* const kListas[] = {"ReferenciaArt", "Descripcion", "CodigoBarras", "DescripcionExtensa", "UnidadMedida",
                               "Observaciones", "PrecioCoste", "PrecioVenta", "EcotasaPorcentaje", "EcotasaFijoUnidad"};
void Aviso(const QString& a, const QString& b = QString()) { ui::Avisos().Aviso(a, b); }
}  // namespace

// Gives 105 entries: the dashes for no column, A to Z, then AA to CZ. Positions count from 1, so A
// is 2, Z is 27, AA is 28 and CZ is 105; Columna relies on this order to turn a position into a
// column number.
QStringList TF134::ListaColumnas() {
    QStringList r{QStringLiteral("--------")};
    for (char c = 'A'; c <= 'Z'; ++c) r << QString(QChar(c));
    for (char p = 'A'; p <= 'C'; ++p)
        for (char c = 'A'; c <= 'Z'; ++c) r << QString(QChar(p)) + QChar(c);
    return r;
}

// The negative number of each row names its container in the order given to CrearCampos: -1 is the
// header, then -2, -3 and -4 are the groups datos, fijos and tipo. Points are relative to that
// container. Two hidden fields lie on the same point as a visible one, Observaciones under
// PrecioCoste and FechaCambio under NombreFIchero, so showing either means moving it first.
const std::vector<CampoFormulario>& TF134::Campos() {
    using C = CampoFormulario;
    const int x1 = 10, x2 = 330, x3 = 640;
    static const std::vector<C> t{
        C{"NombreFIchero", "", 2, -1, TeEdit, Texto, 200, "Fichero a Importar"}.EnPunto(x1, 4, 500, 110),
        C{"BotonFicheros", "", 0, -1, TeBoton, Texto, 0, "..."}.EnPunto(625, 4, 30),
        C{"HojaImportar", "", 2, -1, TeOpciones, Entero, 0, "Hoja importar"}.EnPunto(x1, 29, 0, 110),
        C{"Lineadatos1", "", 2, -1, TeEdit, Entero, 6, "1ª Línea Datos"}.EnPunto(x2, 29, 0, 110),
        C{"UltimaLinea", "", 2, -1, TeEdit, Entero, 6, "ultima Línea Datos"}.EnPunto(x3, 29, 0, 120),
        C{"ReferenciaArt", "", 2, -2, TeOpciones, Entero, 0, "Referencia del Producto"}.EnPunto(x1, 20, 0, 150),
        C{"Descripcion", "", 2, -2, TeOpciones, Entero, 0, "Descripción del producto"}.EnPunto(x1, 45, 0, 150),
        C{"CodigoBarras", "", 2, -2, TeOpciones, Entero, 0, "Codigo de Barras"}.EnPunto(x1, 70, 0, 150),
        C{"DescripcionExtensa", "", 2, -2, TeOpciones, Entero, 0, "Descripción Extensa"}.EnPunto(x1, 95, 0, 150),
        C{"UnidadMedida", "", 2, -2, TeOpciones, Entero, 0, "Unidad de medida"}.EnPunto(x2, 20, 0, 110),
        C{"Observaciones", "", 2, -2, TeOpciones, Entero, 0, "Observaciones"}.EnPunto(x2, 45, 0, 110).Con(McOculto),
        C{"PrecioCoste", "", 2, -2, TeOpciones, Entero, 0, "Precio Coste"}.EnPunto(x2, 45, 0, 110),
        C{"PrecioVenta", "", 2, -2, TeOpciones, Entero, 0, "Precio Venta"}.EnPunto(x2, 70, 0, 110),
        C{"EcotasaPorcentaje", "", 2, -2, TeOpciones, Entero, 0, "% sobre Precio "}.EnPunto(x3, 45, 0, 110),
        C{"EcotasaFijoUnidad", "", 2, -2, TeOpciones, Entero, 0, "Fijo Unidad"}.EnPunto(x3, 70, 0, 110),
        C{"NumeroTarifa", "", 2, -3, TeOpciones, Entero, 0, "Nº tarifa"}.EnPunto(x1, 20, 0, 80),
        C{"TipoTarifa", "", 2, -3, TeOpciones, Entero, 0, "Tipo tarifa"}.EnPunto(x1, 45, 0, 80),
        C{"Marca", "", 2, -3, TeEdit, Entero, 4, "Marca", 0, false, {8}}.EnPunto(x2 - 60, 20, 0, 80),
        C{"Familia", "", 2, -3, TeEdit, Entero, 4, "Familia", 0, false, {12}}.EnPunto(x2 - 60, 45, 0, 80),
        C{"Subfamilia", "", 2, -3, TeEdit, Entero, 4, "Subfamilia", 0, false, {13, "NOM", nullptr, false, false, "Familia", "COD,SUB"}}
            .EnPunto(x2 - 60, 70, 0, 80),
        C{"Proveedor", "", 2, -3, TeEdit, Entero, 6, "Proveedor", 0, false, {11}}.EnPunto(x3 - 60, 20, 0, 80),
        C{"TipoIVA", "", 2, -3, TeEdit, Entero, 2, "Tipo I.V.A.", 0, false, {4}}.EnPunto(x3 - 60, 45, 0, 80),
        C{"TipoImportacion", "", 2, -4, TeOpciones, Entero, 0, "Tipo "}.EnPunto(x1, 20, 0, 60),
        C{"SiChequear", "", 2, -4, TeCheck, Texto, 0, "Comprobar la existencia del producto"}.EnPunto(x2 + 20, 20, 0, 230),
        C{"CampoChequeo", "", 2, -4, TeOpciones, Entero, 0, "Campo de Comprobación"}.EnPunto(x3, 20, 0, 150),
        C{"FechaCambio", "", 2, -1, TeFechaCalendar, Fecha, 0, "Fecha Actualización"}.EnPunto(x1, 4).Con(McOculto),
    };
    return t;
}

TF134::TF134(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F134"));
    setWindowTitle(QString::fromUtf8("Importación de productos"));
    resize(980, 590);
    Barra1 = CrearBarraFunciones(this, 980, 0, kBotones);

    // The file's rows, the three groups and the grid, one under another.
    auto* cabecera = new QWidget(this);
    cabecera->setObjectName(QStringLiteral("Cabecera"));
    cabecera->setFixedSize(960, 54);
    auto* datos = new QGroupBox(QStringLiteral("Datos a importar"), this);
    datos->setFixedSize(960, 130);
    auto* fijos = new QGroupBox(QStringLiteral("Datos fijos"), this);
    fijos->setFixedSize(960, 105);
    auto* tipo = new QGroupBox(QString::fromUtf8("Importación"), this);
    tipo->setFixedSize(960, 55);
    Controles = CrearCampos(cabecera, nullptr, Campos(), {datos, fijos, tipo});
    const QStringList columnas = ListaColumnas();
    // The names must be keys of Campos, and the order of the texts matters, because the handlers
    // work with the position chosen and not with the text.
    const auto items = [this](const char* n, const QStringList& l) {
        Controles[n]->SetItems(l);
        Controles[n]->EntradaenCombo();
    };
    for (const char* n : kListas) items(n, columnas);
    items("NumeroTarifa", {QString::fromUtf8("1ª"), QString::fromUtf8("2ª"), QString::fromUtf8("3ª"),
                           QString::fromUtf8("4ª"), QString::fromUtf8("5ª"), QString::fromUtf8("6ª")});
    items("TipoTarifa", {QStringLiteral("Precio Bruto"), QStringLiteral("P.V.P.")});
    // LeerFicheroExcel converts the position chosen here to the type CampoChequeo, so the order of
    // these texts has to agree with its values.
    items("CampoChequeo", {QStringLiteral("Ref. Producto"), QStringLiteral("Codigo Barra"), QString::fromUtf8("Descripción")});
    // Position 2 is the one the code tests for: it locks the existence check on and makes the sale
    // price column compulsory.
    items("TipoImportacion", {QStringLiteral("Añadir o Actualizar productos"), QStringLiteral("Solo Actualizar tarifas Precios")});
    Controles["TipoImportacion"]->SetComboWidth(250);
    Controles["HojaImportar"]->SetComboWidth(190);
    const RParametrosActual& par = ParametrosActual();
    // Columnas tests the same parameter, so with the ecotax off these two lists are neither shown
    // nor read.
    Controles["EcotasaPorcentaje"]->setVisible(par.SiEcotasa);
    Controles["EcotasaFijoUnidad"]->setVisible(par.SiEcotasa);
    Controles["DescripcionExtensa"]->setVisible(par.VentasConMemo || par.ComprasConMemo);
    if (!par.SiEcotasa) datos->setFixedWidth(810);

    // The work table, shown by the grid through the bar keyed by LIN.
    std::unique_ptr<db::TTablaMemoria> tabla;
    // If creating the table under its usual name fails, a second attempt is made without that
    // name. An error in the second attempt is not caught here and leaves the constructor.
    try {
        tabla = CrearTablaMemoria(QStringLiteral("FicBarra_134"), QString::fromLatin1(kEspecificacionImportacion));
    } catch (const db::ErrorBD&) {
        tabla = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacionImportacion));
    }
    tabla->Open();
    // Decides who owns the table. With an application object it is moved there, and asignado_ is
    // kept for closing it; otherwise propia_ holds it. FicBarra is a plain pointer in both cases,
    // and the destructor looks at propia_ to tell them apart.
    if (TAplicacion* app = ObtenerAplicacion()) {
        FicBarra = app->AbrirFicheroClientDataSet(std::move(tabla), asignado_);
    } else {
        propia_ = std::move(tabla);
        FicBarra = propia_.get();
    }
    Barra1->FicheroDataSet = FicBarra;
    // A hidden entry bound to LIN, which serves as the bar's key field. After a row is read it
    // holds the line number, and that is how MarcarFila learns which row to flip.
    auto* lin = new TEntrada(this);
    lin->setObjectName(QStringLiteral("LineaImportacion"));
    lin->SetTipo(Entero);
    lin->Field = QStringLiteral("LIN");
    lin->Barra = 1;
    lin->hide();
    Barra1->SetCampoClave(1, lin);
    Tabla1 = new TTabla(this);
    // Under the four panels, inside the window area of a 768 pixels' screen
    // (626 pixels under the ribbon and a desktop's title bar).
    Tabla1->setFixedHeight(180);
    // The fixed heights add up to 563 (39 + 54 + 130 + 105 + 55 + 180), which leaves 27 of the
    // window's 590 for the gaps. A taller panel has to take its space from the grid or from the
    // window.
    Barra1->setFixedHeight(39);
    ApilarFilas(this, {{0, {Barra1}}, {2, {cabecera}, 10}, {5, {datos}, 10}, {5, {fijos}, 10}, {5, {tipo}, 10},
                       {5, {Tabla1}, 10, 10}});
    Barra1->SetGrid(Tabla1);
    Barra1->OnDespuesdeLeer = [this, lin](QObject*) { MarcarFila(lin->Ve()); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Controles["TipoImportacion"]->OnChange = [this](QObject*) { TipoImportacionChange(); };
    QObject::connect(Controles.Boton("BotonFicheros"), &QPushButton::clicked, this, [this] { BotonFicherosClick(); });
    Controles["NombreFIchero"]->OnSalidaconCambio = [this](QObject*) { NombreFIcheroSalidaconCambio(); };
    // Needs FicBarra and the grid, since it empties the one and rebuilds the columns of the other,
    // so it cannot run earlier in the constructor.
    InicializarPantalla();
    // First activation: the bar takes its work table into the grid.
    OnShow = [this](QWidget*) {
        // Later shows return here, so the bar is not initialized again over rows already loaded.
        if (primerPaso_) return;
        primerPaso_ = true;
        Barra1->Inicializar(false, false);
        Tabla1->Refrescar();
    };
}

// The bar and the grid are children of the form and outlive this body: Qt deletes them in the base
// destructor, after propia_ has gone. They are detached from the table first so that they hold no
// pointer to a closed one. The application closes the table only if it was the one to receive it.
TF134::~TF134() {
    Barra1->FicheroDataSet = nullptr;
    Tabla1->SetDataSet(nullptr);
    if (TAplicacion* app = ObtenerAplicacion(); app && !propia_) app->CerrarFicheroClientDataSet(FicBarra, asignado_);
}

void TF134::InicializarPantalla() {
    Controles["NombreFIchero"]->SetText(QString());
    Controles["HojaImportar"]->SetItems({});
    Controles["HojaImportar"]->EntradaenCombo();
    Controles["HojaImportar"]->SetVe(0);
    for (const char* n : {"Lineadatos1", "UltimaLinea", "CampoChequeo", "NumeroTarifa", "TipoTarifa", "Marca",
                          "Familia", "Subfamilia", "TipoIVA", "Proveedor"})
        Controles[n]->SetVe(0);
    Controles["SiChequear"]->SetText(QString());
    // Position 1 is the row of dashes, which Columna turns into 0, no column. The fields above are
    // set to 0 instead, which the checks read as not given.
    for (const char* n : kListas) Controles[n]->SetVe(1);
    const QDate d = QDate::currentDate();
    // The date is packed into one integer as year, month and day: month 3 and day 7 add 307 to the
    // year times 10000.
    Controles["FechaCambio"]->SetVf(d.year() * 10000 + d.month() * 100 + d.day());
    FicBarra->Vaciar();
    Tabla1->BorrarColumnas();
    Tabla1->AnadirColumna("LIN", QString(), 1);
    Tabla1->AnadirColumna("IMPORT", QString(), 35, taCenter);
    Tabla1->Refrescar();
    Controles["TipoImportacion"]->SetVe(1);
    // Called directly, so that the existence check matches type 1 whether or not setting the value
    // raises OnChange.
    TipoImportacionChange();
}

// Updating prices alone applies to products that already exist, so the check is ticked and locked.
// Going back to the other type unlocks it and also clears it, even if the user had ticked it
// before.
void TF134::TipoImportacionChange() {
    TEntrada* chequear = Controles["SiChequear"];
    const bool soloTarifas = Controles["TipoImportacion"]->Ve() == 2;
    chequear->SetText(soloTarifas ? QStringLiteral("*") : QString());
    chequear->setEnabled(!soloTarifas);
}

void TF134::BotonFicherosClick() {
    const QString f = QFileDialog::getOpenFileName(this, QString(), Controles["NombreFIchero"]->Text(),
                                                   QStringLiteral("Ficheros Excel (*.XLS *.XLSX *.xls *.xlsx)"));
    // An empty name means the dialog was cancelled; the file and the sheets already listed stay as
    // they were.
    if (f.isEmpty()) return;
    Controles["NombreFIchero"]->SetText(f);
    Controles["Lineadatos1"]->Foco();
    NombreFIcheroSalidaconCambio();
}

// Returns true only when the book could be opened and its sheets were listed. A name that is not a
// file is erased, while a book that fails to open keeps its name and leaves the previous sheet
// list in place.
bool TF134::NombreFIcheroSalidaconCambio() {
    TEntrada* nombre = Controles["NombreFIchero"];
    if (nombre->Text().trimmed().isEmpty()) return false;
    if (!QFileInfo(nombre->Text()).isFile()) {
        Aviso(QStringLiteral("el fichero indicado no existe"));
        nombre->SetText(QString());
        nombre->Foco();
        return false;
    }
    AbrirMensaje(QStringLiteral("Cargando hojas del fichero excel...."), false);
    office::TLibroLectura libro;
    try {
        libro.Abrir(nombre->Text());
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        Aviso(e.Mensaje());
        return false;
    }
    CerrarMensaje();
    TEntrada* hojas = Controles["HojaImportar"];
    hojas->SetItems(libro.Hojas());
    hojas->EntradaenCombo();
    // A book with no sheets gets 0, which LeerFicheroExcel refuses as no sheet chosen; otherwise
    // the first one is proposed.
    hojas->SetVe(libro.Hojas().isEmpty() ? 0 : 1);
    hojas->Foco();
    return true;
}

// Takes one off for the row of dashes: position 2 gives column 1 (A) and position 28 gives 27
// (AA). Positions 0 and 1 both give 0, so callers can test the result as a yes or no.
int TF134::Columna(const char* Lista) const {
    const int v = Controles[Lista]->Ve();
    return v <= 1 ? 0 : v - 1;
}

ColumnasImportacion TF134::Columnas() const {
    ColumnasImportacion c;
    c.Referencia = Columna("ReferenciaArt");
    c.Descripcion = Columna("Descripcion");
    c.Barras = Columna("CodigoBarras");
    c.Extensa = Columna("DescripcionExtensa");
    c.Unidad = Columna("UnidadMedida");
    c.Observaciones = Columna("Observaciones");
    c.Coste = Columna("PrecioCoste");
    c.Venta = Columna("PrecioVenta");
    if (ParametrosActual().SiEcotasa) {
        c.PorEco = Columna("EcotasaPorcentaje");
        c.FijoEco = Columna("EcotasaFijoUnidad");
    }
    return c;
}

void TF134::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 1: LeerFicheroExcel(); break;
    case 3: InicializarPantalla(); break;
    case 5: Importar(); break;
    case 7: BtnInvertirClick(); break;
    default: break;
    }
}

// Checks the settings one by one and stops at the first that is missing, with a notice and the
// focus on the control to fill in. The grid's columns are rebuilt before the checks, so a refused
// attempt leaves just the basic ones on show.
bool TF134::LeerFicheroExcel() {
    // Returns false so that each check can warn, move the focus and leave in a single statement.
    const auto parar = [](TEntrada* campo, const QString& a, const QString& b = QString()) {
        Aviso(a, b);
        campo->Foco();
        return false;
    };
    const ColumnasImportacion c = Columnas();
    const bool chequear = Controles["SiChequear"]->Text() == "*";
    const int campo = Controles["CampoChequeo"]->Ve();
    Tabla1->BorrarColumnas();
    Tabla1->AnadirColumna("LIN", QString(), 1);
    Tabla1->AnadirColumna("IMPORT", QStringLiteral("Importar"), 70, taCenter);
    if (Controles["NombreFIchero"]->Text().trimmed().isEmpty())
        return parar(Controles["NombreFIchero"], QStringLiteral("Debe indicar el nombre del fichero"));
    int ancho = 56;
    if (chequear) {
        Tabla1->AnadirColumna("EXISTE", QStringLiteral("Exi."), 30, taCenter);
        Tabla1->AnadirColumna("COD", QStringLiteral("Producto"), 70);
        // The two columns just added count here: 56 + 30 + 70.
        ancho = 156;
        const QString segunda = QString::fromUtf8("para porder realizar la comprobación de la existencia del producto");
        if (campo < 1 || campo > 3)
            return parar(Controles["CampoChequeo"],
                         QStringLiteral("Debe indicar el campo por el que chequear la existencia de los productos"));
        // The product is looked up by a value from the sheet, so the field chosen for the check
        // must have a column of its own.
        if (campo == ChReferencia && !c.Referencia)
            return parar(Controles["ReferenciaArt"], QStringLiteral("Debe indicar la columna del datos de Referencia del Articulo"), segunda);
        if (campo == ChBarras && !c.Barras)
            return parar(Controles["CodigoBarras"], QStringLiteral("Debe indicar la columna del datos de codigo de Barras"), segunda);
        if (campo == ChDescripcion && !c.Descripcion)
            return parar(Controles["Descripcion"], QString::fromUtf8("Debe indicar la columna del datos de Descripción"), segunda);
    }
    if (Controles["HojaImportar"]->Ve() == 0)
        return parar(Controles["HojaImportar"], QStringLiteral("Debe indicar la hoja a importar"));
    if (Controles["Lineadatos1"]->Ve() == 0)
        return parar(Controles["Lineadatos1"], QString::fromUtf8("Debe indicar la primera línea de datos"));
    if (Controles["UltimaLinea"]->Ve() == 0)
        return parar(Controles["UltimaLinea"], QStringLiteral("Debe indicar la ultima Linea de datos"));
    if (Controles["TipoImportacion"]->Ve() == 2 && !c.Venta)
        return parar(Controles["PrecioVenta"], QStringLiteral("Debe indicar la columna del precio de Venta"));
    // The ecotax columns are not in this test: alone they do not make an import.
    if (!c.Referencia && !c.Descripcion && !c.Barras && !c.Unidad && !c.Observaciones && !c.Venta && !c.Coste && !c.Extensa)
        return parar(Controles["Descripcion"], QString::fromUtf8("Debe indicar algún dato para importar"));
    struct Col {
        int columna;
        const char* campo;
        const char* titulo;
        int ancho;
    };
    // A column joins the grid only while the running width stays under 960. With the check on and
    // reference, description, bar code, unit, sale and cost chosen, the width goes 156, 286, 626,
    // 736, 836, 936; cost would make 1036 and is left out. That affects the display alone: the
    // reading below receives all the columns in c.
    for (const Col& k : {Col{c.Referencia, "REF", "Ref. Producto", 130}, Col{c.Descripcion, "NOM", "Descripción", 340},
                         Col{c.Barras, "BAR", "Codigo Barra", 110}, Col{c.Unidad, "UNIMED", "Unid. medida", 100},
                         Col{c.Observaciones, "OBS", "Observaciones", 130}, Col{c.Venta, "PVP", "Precio Venta", 100},
                         Col{c.Coste, "COS", "Precio coste", 100}})
        if (k.columna && ancho + k.ancho < 960) {
            Tabla1->AnadirColumna(k.campo, QString::fromUtf8(k.titulo), k.ancho,
                                  QByteArray(k.campo) == "PVP" || QByteArray(k.campo) == "COS" ? taRightJustify
                                                                                               : taLeftJustify);
            ancho += k.ancho;
        }
    try {
        office::TLibroLectura libro;
        libro.Abrir(Controles["NombreFIchero"]->Text());
        // The position in the list serves as the sheet number, so the list must keep the order in
        // which the book gave its sheets.
        libro.Activar(Controles["HojaImportar"]->Ve());
        AbrirMensaje(QStringLiteral("Leyendo fichero excel...."), true);
        LeerFilasImportacion(libro, Controles["Lineadatos1"]->Ve(), Controles["UltimaLinea"]->Ve(), c,
                             chequear ? CampoChequeo(campo) : ChNinguno, *FicBarra, [this](int fila) {
                                 // Returning true asks the reader to stop. The progress message is
                                 // updated first for each row reported, and the optional Cancelado
                                 // hook is consulted only if the message has not already
                                 // cancelled.
                                 const bool cancelado =
                                     ActualizarMensaje(QStringLiteral("Importando Productos - Linea %1").arg(fila));
                                 return cancelado || (Cancelado && Cancelado(fila));
                             });
        CerrarMensaje();
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        Aviso(e.Mensaje());
    }
    // Runs after a reading error too, so the grid shows whatever the table then holds. False comes
    // only from the checks above.
    Tabla1->Refrescar();
    return true;
}

// Returns true only when the import ran and no row was refused. The columns and fixed data are
// taken from the controls at this moment, not from the earlier reading, so a list changed in
// between counts with its new value.
bool TF134::Importar() {
    const ColumnasImportacion c = Columnas();
    TEntrada* tarifa = Controles["NumeroTarifa"];
    TEntrada* tipo = Controles["TipoTarifa"];
    // A sale price can only be stored in a given tariff and as a given kind of price, so both are
    // needed. The focus goes to the first of the two that is missing.
    if (c.Venta && (tarifa->Ve() == 0 || tipo->Ve() == 0)) {
        Aviso(QString::fromUtf8("Deberá indicar el Nº de Tarifa y el tipo de Tarifa a actualizar"));
        (tarifa->Ve() == 0 ? tarifa : tipo)->Foco();
        return false;
    }
    if (c.Coste && Controles["Proveedor"]->Ve() == 0) {
        Aviso(QString::fromUtf8("Deberá indicar el proveedor para poder importar el precio de coste"));
        Controles["Proveedor"]->Foco();
        return false;
    }
    bool marcada = false;
    {
        // The block ends the life of this cursor before the import starts to work on the table.
        // The search stops at the first marked row, as one is enough.
        auto cur = FicBarra->ClonarCursor();
        for (cur->First(); !cur->Eof() && !marcada; cur->Next()) marcada = cur->Texto("IMPORT") == "*";
    }
    if (!marcada) {
        Aviso(QStringLiteral("No se han indicado productos a importar"));
        return false;
    }
    // The import writes the articles and their suppliers' costs.
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar, {9, 27})) return false;
    DatosImportacion d;
    // Everything other than 2 counts as type 1, adding or updating products.
    d.Tipo = Controles["TipoImportacion"]->Ve() == 2 ? 2 : 1;
    d.Columnas = c;
    d.NumeroTarifa = tarifa->Ve();
    d.TipoTarifa = tipo->Ve();
    d.Marca = Controles["Marca"]->Ve();
    d.Familia = Controles["Familia"]->Ve();
    d.Subfamilia = Controles["Subfamilia"]->Ve();
    d.Proveedor = Controles["Proveedor"]->Ve();
    d.TipoIVA = Controles["TipoIVA"]->Ve();
    d.Hoy = Hoy;
    // A date already set in Hoy takes precedence; 0 means the current day, in the same packed form
    // as FechaCambio.
    if (!d.Hoy) {
        const QDate h = QDate::currentDate();
        d.Hoy = h.year() * 10000 + h.month() * 100 + h.day();
    }
    AbrirMensaje(QStringLiteral("Importando productos..."), false);
    ResultadoImportacion r;
    try {
        r = ImportarProductos(*FicBarra, d, [](const QString& l) { ActualizarMensaje(l); });
    } catch (const db::ErrorBD& e) {
        // The message closes before the notice opens, and the grid is refreshed because the import
        // may have changed rows before it failed.
        CerrarMensaje();
        Tabla1->Refrescar();
        Aviso(e.Mensaje());
        return false;
    }
    CerrarMensaje();
    Tabla1->Refrescar();
    // How many rows were stored and which were refused (they stay in the
    // list), then the first refusal in the engine's words.
    const QString grabadas = r.Grabadas == 1 ? QStringLiteral("Se ha grabado 1 fila")
                                             : QStringLiteral("Se han grabado %1 filas").arg(r.Grabadas);
    if (r.Rechazadas.empty()) {
        Aviso(QString::fromUtf8("Importación productos finalizada"), grabadas);
        return true;
    }
    QStringList filas;
    for (const ResultadoImportacion::Rechazo& f : r.Rechazadas) filas << QString::number(f.Linea);
    const QString rechazadas = (filas.size() == 1 ? QStringLiteral("no se ha podido importar la fila ")
                                                  : QStringLiteral("no se han podido importar las filas ")) +
                               EnumerarTextos(filas);
    Aviso(r.Detenida ? QString::fromUtf8("Importación productos detenida") : QString::fromUtf8("Importación productos finalizada"),
          grabadas + QStringLiteral("; ") + rechazadas);
    Aviso(r.Rechazadas.front().Linea1, r.Rechazadas.front().Motor);
    return false;
}

// Flips the mark of one row through a cursor of its own. A line number that is not in the table
// changes nothing.
void TF134::MarcarFila(int Lin) {
    auto cur = FicBarra->ClonarCursor();
    if (!cur->Locate({"LIN"}, {Lin})) return;
    const bool marcada = cur->Texto("IMPORT") == "*";
    cur->Edit();
    cur->SetValor(cur->IndiceCampo("IMPORT"), marcada ? QString() : QStringLiteral("*"));
    cur->Post();
    Tabla1->Refrescar();
}

// Flips each row on its own rather than marking them all: with 1 of 3 rows marked, the other 2 end
// up marked. An empty table passes through the loop untouched.
void TF134::BtnInvertirClick() {
    AbrirMensaje(QString::fromUtf8("Invirtiendo selección..."), false);
    auto cur = FicBarra->ClonarCursor();
    for (cur->First(); !cur->Eof(); cur->Next()) {
        const bool marcada = cur->Texto("IMPORT") == "*";
        cur->Edit();
        cur->SetValor(cur->IndiceCampo("IMPORT"), marcada ? QString() : QStringLiteral("*"));
        cur->Post();
    }
    CerrarMensaje();
    Tabla1->Refrescar();
}

}  // namespace vkt
