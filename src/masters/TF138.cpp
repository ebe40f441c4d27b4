/*
 * Prints barcode labels for a list of articles that the user builds by hand or loads by family,
 * subfamily and brand. The list lives in the memory table FicBarra, keyed by article, which the
 * grid shows and the total is added up from. To print, Lineas copies the list, LlenarHojaEtiquetas
 * lays it out in rows of four labels on a temporary sheet, and the report reads that sheet through
 * a registered data connection. HojaEnImpresion is the link between both sides, so it has to be
 * set before the report runs and cleared before the sheet goes away.
 */
#include "masters/TF138.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>

#include "masters/PiezasMaestros.h"
#include <QShowEvent>

#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"

namespace vkt {

namespace {

// The number of each button is the function that Barra1Funcion receives, so the two must be
// changed together.
const BotonesBarra kBotonesEtiquetas{0, 0, 0, 0,
                                     {{1, "Diskette", "Añardir articulo a imprimir"},
                                      {2, "Borrado", "Borrar articulo a imprimir"},
                                      {3, "Nuevo", "introduccior nuevo producto"},
                                      {5, "Nuevo", "Inicializar pantalla"},
                                      {6, "Cargar", "Cargar automatica de productos"},
                                      {8, "Listado", "Visualización de Etiquetas"},
                                      {9, "Impresora", "Impresión de Etiquetas"}}};

// The sheet the report prints while its output runs.
db::TDataSet*& HojaEnImpresion() {
    // Returning a reference to the static lets ImprimirEtiquetasProductos assign the pointer
    // through the call. It is null whenever no print is under way, and the data connection then
    // has no sheet to give.
    static db::TDataSet* hoja = nullptr;
    return hoja;
}

void Aviso(const char* texto) { ui::Avisos().Aviso(QString::fromUtf8(texto), QString()); }

}  // namespace

// Installs the built-in label model only when the destination has none, so a model already on
// disk, perhaps adapted by the user, is left as it is. The result tells whether the report could
// be loaded.
bool CargarModeloEtiquetas() {
    const QString destino = os::RutaReal(RutaInformeRave(5));
    const QString integrado = QStringLiteral(":/modelos/VKTGES.RAV");
    if (!QFileInfo::exists(destino) && QFile::exists(integrado)) {
        QDir().mkpath(QFileInfo(destino).absolutePath());
        // Whole or not at all: a half-copied model would never be written again.
        os::CopiarFichero(integrado, destino);
        // Qt resources are read-only and a copy can inherit that, so the owner is given write
        // permission explicitly.
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
    return CargarInformeRave(5);
}

// Checks length, digits and check digit. The first twelve digits are weighted 1, 3, 1, 3 and so
// on, and the last must bring the sum up to a multiple of 10. For 1234567890128 the sum is 26 + 22
// * 3 = 92, so the check digit has to be 8.
bool EsCodigoEAN13(const QString& Codigo) {
    if (Codigo.size() != 13) return false;
    int suma = 0;
    for (int i = 0; i < 13; ++i) {
        // isDigit also accepts digits of other scripts, which lie above '9' in Unicode; the second
        // test rejects them so that subtracting '0' is valid.
        if (!Codigo[i].isDigit() || Codigo[i].unicode() > '9') return false;
        if (i < 12) suma += (Codigo[i].unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // The outer remainder handles a sum that is already a multiple of 10: 90 gives 10 - 0 = 10,
    // which becomes 0.
    return (10 - suma % 10) % 10 == Codigo[12].unicode() - '0';
}

// Lays the labels out four to a row, after NumEtiqueta - 1 blank positions for labels already used
// on the paper. Starting at 6 with three labels, the first row is all blank, the second has one
// blank and then the three labels, and the result is 2. Returns the number of rows stored.
int LlenarHojaEtiquetas(db::TTablaMemoria& Hoja, int NumEtiqueta, const std::vector<LineaEtiquetas>& Lineas) {
    int filas = 0, posicion = 0;
    bool conEtiqueta = false;
    QVariantList fila;
    auto empezar = [&] {
        fila = QVariantList();
        // Each field starts as an empty string, so positions without a label print as blanks.
        for (int i = 0; i < Hoja.FieldCount(); ++i) fila << QString();
        posicion = 0;
        conEtiqueta = false;
    };
    auto guardar = [&] {
        // The first field numbers the rows from 1, in the order in which they are stored.
        fila[0] = ++filas;
        Hoja.AnadirFila(fila);
        empezar();
    };
    auto poner = [&](const EtiquetaProducto& e) {
        // A full row is stored only when another label arrives. Storing it on the fourth label
        // would leave an empty row open, and the final step needs to know whether the pending one
        // holds anything.
        if (posicion == 4) guardar();
        ++posicion;
        const QString n = QString::number(posicion);
        fila[Hoja.IndiceCampo("ART" + n)] = e.Art;
        fila[Hoja.IndiceCampo("NOM" + n)] = e.Nom;
        fila[Hoja.IndiceCampo("CBAR" + n)] = e.Bar;
        // Just one of the two fields is filled: EANn for a valid EAN-13, CODn for any other
        // barcode. The other stays empty for that position.
        if (!e.Bar.isEmpty()) fila[Hoja.IndiceCampo((EsCodigoEAN13(e.Bar) ? "EAN" : "COD") + n)] = e.Bar;
        // Leading blanks have no article and do not set the mark, so a last row made only of
        // blanks is not stored.
        if (!e.Art.isEmpty()) conEtiqueta = true;
    };
    empezar();
    for (int i = 1; i < NumEtiqueta; ++i) poner({});
    for (const LineaEtiquetas& l : Lineas)
        for (int k = 0; k < l.Cantidad; ++k) poner(l.Etiqueta);
    // A pending row is stored when it holds a label, full or not.
    if (conEtiqueta) guardar();
    return filas;
}

const std::vector<CampoFormulario>& TF138::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"Producto", "ART", 1, -1, TeEdit, Entero, 8, "Artículo", 0, true, {9, "NOM", "COD,NOM,BAR", false, true}}
            .EnPunto(10, 50, 0, 110)
            .ConSalida(1),
        C{"NomArticulo", "NOM", 1, -1, TeEdit, Texto, 50, ""}.EnPunto(215, 50, 310, 0).Con(McSoloMostrar),
        C{"CodigoBarras", "BAR", 1, -1, TeEdit, Texto, 20, "Codigo Barras"}.EnPunto(10, 75, 0, 110).Con(McSoloMostrar),
        C{"Unidades", "CAN", 1, -1, TeEdit, Entero, 5, "Unidades", 0, true}.EnPunto(10, 100, 0, 110),
        // Wide enough for the model's whole name.
        C{"TipoEtiquetas", "", 0, -2, TeOpciones, Entero, 0, "Modelo Etiquetas"}.EnPunto(10, 22, 215, 130),
        C{"NumEtiqueta", "", 0, -2, TeEdit, Entero, 2, "Nº Etiqueta Comienzo"}.EnPunto(10, 47, 0, 130),
        C{"EtiporProducto", "", 0, -2, TeEdit, Entero, 4, "Nº copias"}.EnPunto(10, 72, 0, 130),
        C{"totEtiimprimir", "", 0, -2, TeEdit, Entero, 6, "Tot. Etiq. Imprimir"}.EnPunto(10, 97, 0, 130).Con(
            McDesactivado),
        C{"Familia", "", 0, -3, TeEdit, Entero, 4, "Familia", 0, false, {12}}.EnPunto(10, 22, 0, 80),
        C{"Subfamilia", "", 0, -3, TeEdit, Entero, 4, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,COD"}}
            .EnPunto(10, 47, 0, 80),
        C{"Marca", "", 0, -3, TeEdit, Entero, 4, "Marca", 0, false, {8}}.EnPunto(10, 72, 0, 80),
    };
    return t;
}

TF138::TF138(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F138"));
    setWindowTitle(QString::fromUtf8("Emisión de Etiquetas de Productos"));
    resize(910, 560);
    Barra1 = new TBarra(this, 1);
    Barra1->setFixedHeight(39);
    Barra1->Aplicacion = ObtenerAplicacion();
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotonesEtiquetas);
    Barra1->SetConstruir(true);
    Barra1->Ultimo = true;

    auto* parametros = new QGroupBox(this);
    parametros->setFixedSize(360, 130);
    auto* carga = new QGroupBox(QString::fromUtf8("Carga automática de productos"), this);
    carga->setFixedSize(360, 105);
    // The names looked up below must match those in Campos, and the two boxes have to exist before
    // the controls are created inside them.
    Controles = CrearCampos(this, nullptr, Campos(), {parametros, carga});
    Producto = Controles["Producto"];
    Unidades = Controles["Unidades"];
    CodigoBarras = Controles["CodigoBarras"];
    NomArticulo = Controles["NomArticulo"];
    TipoEtiquetas = Controles["TipoEtiquetas"];
    NumEtiqueta = Controles["NumEtiqueta"];
    EtiporProducto = Controles["EtiporProducto"];
    totEtiimprimir = Controles["totEtiimprimir"];
    Familia = Controles["Familia"];
    Subfamilia = Controles["Subfamilia"];
    Marca = Controles["Marca"];
    TipoEtiquetas->SetItems({QStringLiteral("Etiquetas 4 x 17 (68 Etiquetas)")});
    TipoEtiquetas->EntradaenCombo();
    Barra1->CampoFoco = Unidades;

    // AnadirFila passes its values in this field order, with the units before the barcode,
    // although the grid shows the barcode first. ART is the key that FindKey searches by.
    FicBarra = CrearTablaMemoria(QStringLiteral("FicBarra_100"), QStringLiteral("I_ART*,S50_NOM,I_CAN,S20_BAR"));
    FicBarra->Open();
    Tabla1 = new TTabla(this);
    Tabla1->setFixedHeight(255);
    // The article's rows stand by their points left of the two groups; the
    // labels' grid goes under them.
    ApilarFilas(this, {{0, {Barra1}}, {6, {parametros}, 540}, {5, {carga}, 540}, {10, {Tabla1}, 10, 10}});
    Tabla1->AnadirColumna(QStringLiteral("ART"), QString::fromUtf8("Artículo"), 80);
    Tabla1->AnadirColumna(QStringLiteral("NOM"), QString::fromUtf8("Descripción"), 420);
    Tabla1->AnadirColumna(QStringLiteral("BAR"), QStringLiteral("Codigo Barras"), 160);
    Tabla1->AnadirColumna(QStringLiteral("CAN"), QStringLiteral("Unidades"), 80);
    Tabla1->SetDataSet(FicBarra.get());

    Producto->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Unidades->OnSalida = [this](QObject*) { UnidadesExit(); };
    EtiporProducto->OnSalidaconCambio = [this](QObject*) { EtiporProductoSalidaconCambio(); };
    NumEtiqueta->OnSalidaconCambio = [this](QObject*) { NumEtiquetaSalidaconCambio(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    // The report reads the sheet through its data connection while it prints.
    RegistrarConexionDatos(QStringLiteral("ConexionEtiArt"), [] { return HojaEnImpresion(); });
}

TF138::~TF138() = default;

TF138* F138() { return dynamic_cast<TF138*>(FormularioAbierto(138)); }

void TF138::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // A form can be shown many times, but the starting values are set only the first time; later
    // shows keep what the user entered.
    if (PrimerPaso) FormActivate();
}

void TF138::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    TipoEtiquetas->SetVe(1);
    NumEtiqueta->SetVe(1);
    EtiporProducto->SetVe(1);
    SumarEtiquetas();
}

// An article already in the list shows its stored units, so it can be corrected. A new one is read
// from the articles file and proposed with the number of copies, provided it has a barcode. In the
// remaining cases the fields are emptied and the cursor goes back to the article.
void TF138::ProductoSalidaconCambio() {
    const int codigo = Producto->Ve();
    if (codigo == 0) return;
    if (FicBarra->FindKey({codigo})) {
        // The article is listed: its line is shown.
        NomArticulo->SetText(FicBarra->Texto("NOM"));
        CodigoBarras->SetText(FicBarra->Texto("BAR"));
        Unidades->SetVe(FicBarra->Entero("CAN"));
        return;
    }
    try {
        if (LeerRegistro1(9, codigo)) {
            QVariant bar{QString()}, nom{QString()};
            LeerCampoFichero(9, QStringLiteral("BAR"), bar);
            LeerCampoFichero(9, QStringLiteral("NOM"), nom);
            if (!bar.toString().trimmed().isEmpty()) {
                CodigoBarras->SetText(bar.toString().trimmed());
                NomArticulo->SetText(nom.toString());
                Unidades->SetVe(EtiporProducto->Ve());
                return;
            }
            Aviso("El Producto indicado no tiene Codigo de Barras");
        } else {
            Aviso("El Producto indicado no Existe");
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    Producto->SetText(QString());
    NomArticulo->SetText(QString());
    CodigoBarras->SetText(QString());
    Producto->Foco();
}

void TF138::UnidadesExit() {
    if (Producto->Ve() != 0) Producto->Foco();
}

bool TF138::AnadirLinea() {
    const int codigo = Producto->Ve();
    // An empty barcode means the article was not accepted by ProductoSalidaconCambio, so it cannot
    // enter the list.
    if (codigo == 0 || CodigoBarras->Text().isEmpty()) {
        Producto->Foco();
        return false;
    }
    if (FicBarra->FindKey({codigo})) {
        FicBarra->Edit();
        // The units replace the stored ones and are not added to them: an article listed with 5
        // and entered again with 3 ends with 3.
        FicBarra->SetValor("CAN", Unidades->Ve());
        FicBarra->Post();
    } else {
        FicBarra->AnadirFila({codigo, NomArticulo->Text(), Unidades->Ve(), CodigoBarras->Text()});
    }
    Tabla1->Refrescar();
    SumarEtiquetas();
    NuevaLinea();
    return true;
}

void TF138::BorrarLinea() {
    // The line deleted is that of the article in the entry field, not the row selected in the
    // grid. Without a match nothing is deleted, but the fields are still cleared.
    if (Producto->Ve() != 0 && FicBarra->FindKey({Producto->Ve()})) FicBarra->Delete();
    Tabla1->Refrescar();
    SumarEtiquetas();
    NuevaLinea();
}

void TF138::NuevaLinea() {
    for (TEntrada* e : {Producto, NomArticulo, CodigoBarras, Unidades}) e->SetText(QString());
    SumarEtiquetas();
    Producto->Foco();
}

void TF138::SumarEtiquetas() {
    // Walking the table moves its current record to the end, so a caller that needs a given line
    // must look it up again afterwards.
    int total = 0;
    for (FicBarra->First(); !FicBarra->Eof(); FicBarra->Next()) total += FicBarra->Entero("CAN");
    totEtiimprimir->SetVe(total);
}

// Applies the new number of copies to the whole list after asking. If the user declines, the
// listed lines keep their units, but the new number stays in the field and is proposed for
// articles added later.
void TF138::EtiporProductoSalidaconCambio() {
    if (FicBarra->RecordCount() == 0) return;
    const int n = EtiporProducto->Ve();
    if (!ui::Avisos().Confirmar(QStringLiteral("Desea Asignar ") + QString::number(n) +
                                    QStringLiteral(" Etiquetas a cada producto"),
                                QString(), true))
        return;
    // The entry fields may show a listed article with its old units, so they are emptied before
    // the list changes.
    for (TEntrada* e : {Producto, NomArticulo, CodigoBarras, Unidades}) e->SetText(QString());
    AbrirMensaje(QStringLiteral("Actualizando..."), false);
    for (FicBarra->First(); !FicBarra->Eof(); FicBarra->Next()) {
        FicBarra->Edit();
        FicBarra->SetValor("CAN", n);
        FicBarra->Post();
    }
    SumarEtiquetas();
    Tabla1->Refrescar();
    CerrarMensaje();
}

void TF138::NumEtiquetaSalidaconCambio() {
    const int n = NumEtiqueta->Ve();
    if (TipoEtiquetas->Ve() == 0)
        Aviso("Deberá seleccionar un tipo de etiquetas a imprimir");
    else if (n < 1 || n > kEtiquetasHoja138)
        Aviso("el Nº de Etiqueta inicial deberá estar entre 1 y 68");
    else
        return;
    NumEtiqueta->SetVe(1);
    NumEtiqueta->Foco();
}

void TF138::CargarProductos() {
    AbrirMensaje(QStringLiteral("Cargando Productos..."), false);
    // An automatic load replaces the list, including lines entered by hand. If the query fails
    // halfway, the articles read up to then remain and are counted in the total.
    FicBarra->Vaciar();
    QStringList condiciones{QStringLiteral("(BAR<>'' AND BAR IS NOT NULL)")};
    // A filter left at 0 adds no condition, so with all three at 0 each article that has a barcode
    // is loaded.
    if (Familia->Ve() != 0) condiciones << QStringLiteral("FAM=%1").arg(Familia->Ve());
    if (Subfamilia->Ve() != 0) condiciones << QStringLiteral("SUBFAM=%1").arg(Subfamilia->Ve());
    if (Marca->Ve() != 0) condiciones << QStringLiteral("MAR=%1").arg(Marca->Ve());
    try {
        auto ds = AbrirConsultaFichero(9, QStringLiteral("COD"), QStringLiteral("COD,NOM,BAR"), condiciones.join(QChar(0xFF)));
        for (; ds && !ds->Eof(); ds->Next()) {
            const QString bar = ds->Texto("BAR").trimmed();
            if (bar.isEmpty()) continue;  // blanks only: no barcode
            ActualizarMensaje(QStringLiteral("Articulo: ") + ds->Texto("NOM"));
            FicBarra->AnadirFila({ds->Entero("COD"), ds->Texto("NOM"), EtiporProducto->Ve(), bar});
        }
        CerrarConsulta(ds);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    SumarEtiquetas();
    CerrarMensaje();
    Tabla1->Refrescar();
}

// Takes the lines with at least one unit, in table order. Although const, it moves the current
// record of FicBarra.
std::vector<LineaEtiquetas> TF138::Lineas() const {
    std::vector<LineaEtiquetas> r;
    for (FicBarra->First(); !FicBarra->Eof(); FicBarra->Next())
        if (FicBarra->Entero("CAN") > 0)
            r.push_back({{FicBarra->Texto("ART"), FicBarra->Texto("NOM"), FicBarra->Texto("BAR")},
                         FicBarra->Entero("CAN")});
    return r;
}

bool TF138::ImprimirEtiquetasProductos(report::Salida Salida) {
    std::unique_ptr<db::TTablaMemoria> hoja =
        CrearTablaMemoria(QStringLiteral("Etiquetas1_138"), QString::fromLatin1(kEspecificacionHoja138));
    hoja->Open();
    AbrirMensaje(QStringLiteral("Generando Etiquetas"), false);
    const int filas = LlenarHojaEtiquetas(*hoja, NumEtiqueta->Ve(), Lineas());
    CerrarMensaje();
    bool impreso = false;
    // With no rows the model is not even loaded, and the function returns false.
    if (filas > 0 && CargarModeloEtiquetas()) {
        // From here until the pointer is cleared the report can reach the sheet. It must have
        // finished reading by the time ImprimirModeloRave returns, because the sheet is then
        // closed and destroyed.
        HojaEnImpresion() = hoja.get();
        try {
            ImprimirModeloRave(0, QStringLiteral("EtiquetaArt1"), QString());
            // Screen output uses mode 5; any other value of Salida goes out with mode 3.
            ImprimirModeloRave(Salida == report::Salida::Pantalla ? 5 : 3, QStringLiteral("EtiquetaArt1"), QString());
            impreso = true;
        } catch (const db::ErrorBD& e) {
            ui::Avisos().Aviso(e.Mensaje(), QString());
        }
        HojaEnImpresion() = nullptr;
    }
    hoja->Close();
    return impreso;
}

void TF138::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 1: AnadirLinea(); break;
    case 2: BorrarLinea(); break;
    case 3: NuevaLinea(); break;
    case 5:
        // The list is emptied before NuevaLinea, which adds up the total again and leaves the
        // cursor on the article.
        FicBarra->Vaciar();
        Tabla1->Refrescar();
        for (TEntrada* e : {TipoEtiquetas, NumEtiqueta, EtiporProducto}) e->SetVe(1);
        for (TEntrada* e : {totEtiimprimir, Familia, Subfamilia, Marca}) e->SetVe(0);
        NuevaLinea();
        break;
    case 6: CargarProductos(); break;
    case 8:
    case 9:
        // The checks run in the order type, starting label and total, and the first that fails
        // warns, moves the cursor and stops the print. The total is the one kept by
        // SumarEtiquetas, which is why each change to the list has to call it.
        if (TipoEtiquetas->Ve() == 0) {
            Aviso("Deberá seleccionar el tipo de Etiquetas a imprimir");
            TipoEtiquetas->SetVe(1);
            TipoEtiquetas->Foco();
        } else if (NumEtiqueta->Ve() == 0) {
            Aviso("Indique Nº de etiqueta de comienzo");
            NumEtiqueta->SetVe(1);
            NumEtiqueta->Foco();
        } else if (totEtiimprimir->Ve() == 0) {
            Aviso("No ha indicado ninguna etiqueta a imprimir");
            Producto->Foco();
        } else if (TipoEtiquetas->Ve() == 1) {
            ImprimirEtiquetasProductos(Funcion == 8 ? report::Salida::Pantalla : report::Salida::Impresora);
        }
        break;
    default: break;
    }
}

}  // namespace vkt
