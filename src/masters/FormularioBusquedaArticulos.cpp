#include "masters/FormularioBusquedaArticulos.h"

#include <QApplication>
#include <QSet>
#include <algorithm>
#include <QHeaderView>
#include <QScreen>
#include <QShowEvent>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/IndiceArticulos.h"
#include "data/OperacionesCondicion.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"

namespace vkt {

namespace {

constexpr int kArticulos = 9, kReferencias = 27;
// The article column of the supplier references file, as catalogued.
const char* const kArticuloReferencia = "ART";
const BotonesBarra kBotonesBusqueda{0, 0, 0, 0, {{1, "BAR12", "Comenzar busqueda"}}};
// The searched columns: the article's own, then its supplier references.
const char* const kColumnasArticulo[] = {"NOM", "BAR", "REF", "REF1", "REF2", "REF3", "REF4"};
const char* const kColumnasReferencia[] = {"REF1", "REF2", "REF3", "REF4"};
constexpr int kColumnasBuscadas = 11;
// Position of the first searched column in the select list (COD, NOM, REF,
// NOACT come first).
constexpr int kPrimeraBuscada = 4;

// The broad pattern of a word: ASCII letters in upper case (the engines'
// UPPER folds those), every other letter and the pattern's own "%" and "_"
// as wildcards. It matches every value that holds the word, and some more
// that the exact test then drops.
QString PatronAmplio(const QString& palabra) {
    QString r = QStringLiteral("%");
    for (QChar c : palabra) {
        if (c.unicode() >= 0x80) {
            if (!r.endsWith(QLatin1Char('%'))) r += QLatin1Char('%');
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            r += QLatin1Char('_');
        } else {
            r += c.toUpper();
        }
    }
    if (!r.endsWith(QLatin1Char('%'))) r += QLatin1Char('%');
    return r;
}

}  // namespace

bool HayFiltroBusqueda(const FiltroBusquedaArticulos& f) {
    return !f.Texto.trimmed().isEmpty() || f.Familia != 0 || f.Marca != 0;
}

QStringList PalabrasBusqueda(const QString& Texto) {
    QStringList r;
    for (const QString& p : Texto.split(QLatin1Char(' ')))
        if (!p.isEmpty()) r << p;
    return r;
}

bool ContienePalabra(const QString& Valor, const QString& Palabra) {
    return Valor.contains(Palabra, Qt::CaseInsensitive);
}

ConsultaBusquedaArticulos ComponerBusquedaArticulos(const FiltroBusquedaArticulos& f, const QString& a,
                                                    const QString& r, bool Paradox, const QString& indice) {
    ConsultaBusquedaArticulos c;
    QStringList seleccion{a + ".COD", a + ".NOM", a + ".REF", a + ".NOACT"};
    for (const char* col : kColumnasArticulo) seleccion << a + "." + col;
    for (const char* col : kColumnasReferencia) seleccion << r + "." + col + " AS P" + col;
    c.Lineas << "SELECT " + seleccion.join(QStringLiteral(", ")) + " FROM " + a;
    // The words the index answers: the articles that hold all their
    // trigrams. Trigrams at every third place and the last one cover each
    // word; the first of the longest word leads, and the probes take the
    // words in turn, so that each word narrows the candidates early.
    const QStringList palabras = PalabrasBusqueda(f.Texto);
    const auto indexada = [&](const QString& palabra) { return !indice.isEmpty() && palabra.size() >= 3; };
    std::vector<QStringList> porPalabra;
    for (const QString& p : palabras) {
        if (!indexada(p)) continue;
        const QString clave = PlegarIndice(p);
        QStringList deEsta;
        for (qsizetype i = 0; i + 3 <= clave.size(); i += 3) deEsta << clave.mid(i, 3);
        if (clave.size() % 3 != 0) deEsta << clave.right(3);
        porPalabra.push_back(deEsta);
    }
    std::stable_sort(porPalabra.begin(), porPalabra.end(),
                     [](const QStringList& x, const QStringList& y) { return x.size() > y.size(); });
    QStringList trigramas;
    for (qsizetype i = 0; !porPalabra.empty() && i < porPalabra.front().size(); ++i)
        for (const QStringList& l : porPalabra)
            if (i < l.size()) trigramas << l[i];
    trigramas.removeDuplicates();
    const CandidatosIndice candidatos =
        trigramas.isEmpty() ? CandidatosIndice{} : CandidatosIndiceArticulos(indice, a + ".COD", trigramas, f.Proveedor);
    if (!candidatos.Union.isEmpty()) {
        c.Lineas << candidatos.Union;
        c.Parametros << candidatos.Parametros;
    }
    QString union_ = "LEFT JOIN " + r + " ON " + r + "." + kArticuloReferencia + " = " + a + ".COD";
    if (!Paradox && f.Proveedor != 0) {
        union_ += " AND " + r + ".PRO = ?";
        c.Parametros << f.Proveedor;
    }
    c.Lineas << union_;

    QStringList condiciones;
    if (!candidatos.Condicion.isEmpty()) {
        condiciones << candidatos.Condicion;
        c.Parametros << candidatos.Parametros;
    }
    for (const QString& palabra : palabras) {
        if (indexada(palabra)) continue;
        const QString patron = PatronAmplio(palabra);
        QStringList alguna;
        const auto columna = [&](const QString& nombre) {
            alguna << "UPPER(" + nombre + ") LIKE CAST(? AS VARCHAR(" + QString::number(patron.size() + 2) + "))";
            c.Parametros << patron;
        };
        for (const char* col : kColumnasArticulo) columna(a + "." + col);
        for (const char* col : kColumnasReferencia) columna(r + "." + col);
        condiciones << "(" + alguna.join(QStringLiteral(" OR ")) + ")";
    }
    if (f.Familia != 0) {
        condiciones << a + ".FAM = ?";
        c.Parametros << f.Familia;
        if (f.Subfamilia != 0) {
            condiciones << a + ".SUBFAM = ?";
            c.Parametros << f.Subfamilia;
        }
    }
    if (f.Marca != 0) {
        condiciones << a + ".MAR = ?";
        c.Parametros << f.Marca;
    }
    if (Paradox && f.Proveedor != 0) {
        condiciones << r + ".PRO = ?";
        c.Parametros << f.Proveedor;
    }
    if (f.Estado == 2) {
        condiciones << a + ".NOACT = ?";
        c.Parametros << QStringLiteral("*");
    } else if (f.Estado != 3) {
        condiciones << "(" + a + ".NOACT = ? OR " + a + ".NOACT IS NULL)";
        c.Parametros << QStringLiteral("");  // an empty text, not a null
    }
    if (!condiciones.isEmpty()) c.Lineas << "WHERE " + condiciones.join(QStringLiteral(" AND "));
    c.Lineas << "ORDER BY " + a + ".COD";
    return c;
}

std::unique_ptr<db::TTablaMemoria> CrearResultadoBusqueda() {
    auto t = CrearTablaMemoria(QStringLiteral("FicBarra_BusquedaArticulos"), QStringLiteral("I_COD*,S80_DES,S20_REF,S1_NOACT"));
    t->CrearTabla();
    return t;
}

int BuscarArticulosEn(const FiltroBusquedaArticulos& Filtro, db::TTablaMemoria& Resultado,
                      const std::function<bool(const QString&)>& Cancelado, bool ConIndice) {
    TAplicacion& app = AplicacionObligatoria();
    Resultado.Vaciar();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(kArticulos, slot) || app.AbrirFicheroAplicacion(kReferencias))
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero de artículos"));
    const bool paradox = app.EsParadox(kArticulos, slot) == MfParadox;
    const QStringList buscadas = PalabrasBusqueda(Filtro.Texto);
    const bool indexable =
        ConIndice && std::any_of(buscadas.cbegin(), buscadas.cend(), [](const QString& p) { return p.size() >= 3; });
    const QString indice = indexable ? ActualizarIndiceArticulos() : QString();
    const ConsultaBusquedaArticulos c = ComponerBusquedaArticulos(Filtro, app.NombreTabla(kArticulos),
                                                                  app.NombreTabla(kReferencias), paradox, indice);
    std::unique_ptr<db::TDataSet> q = AbrirConsultaSentencia(kArticulos, c.Lineas, 0, c.Parametros);
    if (!q) return 0;
    const QStringList palabras = PalabrasBusqueda(Filtro.Texto);
    int tomados = 0;
    qint64 anterior = 0;  // an article of code 0 is never listed
    const int cDes = Resultado.IndiceCampo(QStringLiteral("DES")), cRef = Resultado.IndiceCampo(QStringLiteral("REF")),
              cNoAct = Resultado.IndiceCampo(QStringLiteral("NOACT"));
    for (; !q->Eof(); q->Next()) {
        const QString nombre = q->Valor(1).toString();
        if (Cancelado && Cancelado(nombre)) break;
        const qint64 codigo = q->Valor(0).toLongLong();
        // The join gives an article once per supplier reference, side by side.
        if (codigo == anterior) continue;
        // The exact test: every word in one of the searched columns.
        bool vale = true;
        for (const QString& p : palabras) {
            bool esta = false;
            for (int k = 0; k < kColumnasBuscadas && !esta; ++k)
                esta = ContienePalabra(q->Valor(kPrimeraBuscada + k).toString(), p);
            if (!esta) {
                vale = false;
                break;
            }
        }
        if (!vale) continue;
        anterior = codigo;
        Resultado.Append();
        Resultado.SetValor(0, codigo);
        Resultado.SetValor(cDes, nombre.left(80));
        Resultado.SetValor(cRef, q->Valor(2).toString().left(20));
        Resultado.SetValor(cNoAct, q->Valor(3).toString().left(1));
        Resultado.Post();
        ++tomados;
    }
    CerrarConsulta(q);
    Resultado.First();
    return tomados;
}

// ---- the window ---------------------------------------------------------------

namespace {

// The filter fields (bar 2, read by no file) and the hidden key of the
// result (bar 1).
const std::vector<CampoFormulario>& CamposBusqueda() {
    using C = CampoFormulario;
    static const std::vector<C> t = {
        C{"Estado", "", 2, -1, CcOpcion, Entero, 0, "Estado"}.EnPunto(10, 48, 110, 80),
        C{"TextoABuscar", "", 2, -1, CcEdit, Texto, 40, "Texto a Buscar"}.EnPunto(10, 74, 290, 80),
        C{"Familia", "", 2, -1, CcEdit, Entero, 3, "Familia", 0, false, {12}}.EnPunto(10, 100, 40, 80).ConSalida(230),
        C{"Subfamilia", "", 2, -1, CcEdit, Entero, 3, "Subfamilia", 0, false, {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(400, 100, 40, 80)
            .ConSalida(230),
        C{"Marca", "", 2, -1, CcEdit, Entero, 3, "Marca", 0, false, {8}}.EnPunto(10, 126, 40, 80).ConSalida(230),
        C{"Proveedor", "", 2, -1, CcEdit, Entero, 8, "Proveedor", 0, false, {11, "NOM", "COD,NOM,NOMCOM"}}
            .EnPunto(400, 126, 70, 80)
            .ConSalida(200),
        C{"Codigo", "COD", 1, -1, CcEdit, Entero, 0, "", 1, true}.Con(McOculto),
    };
    return t;
}

}  // namespace

TVentanaBusquedaArticulos::TVentanaBusquedaArticulos(QWidget* padre) : QDialog(padre) {
    setWindowTitle(QStringLiteral("Busqueda de Articulos"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    TAplicacion* app = ObtenerAplicacion();
    // FormCreate: the height by the screen's.
    const int alto = (app && app->AlturaPantalla >= 1024) ? 620 : 473;
    setFixedSize(790, alto);

    Barra1 = new TBarra(this, 1);
    Barra1->setGeometry(0, 0, 790, 39);
    Barra1->Aplicacion = app;
    Barra1->SetTipoBarra(TbMaestro);
    Barra1->Botones = LineasBotones(kBotonesBusqueda);
    Barra1->SetConstruir(true);
    Barra1->DesactivarEscape = true;  // Esc reaches Barra1Funcion as function 27
    Barra1->Ultimo = true;

    Barra2 = new TBarra(this, 2);
    Barra2->Aplicacion = app;
    Barra2->Fichero = 1;
    Barra2->SetTipoBarra(TbMaestro);
    Barra2->hide();

    const CamposCreados controles = CrearCampos(this, nullptr, CamposBusqueda());
    Estado = controles["Estado"];
    Estado->SetItems({QStringLiteral("Activos"), QStringLiteral("NoActivos"), QStringLiteral("Todos")});
    Estado->EntradaenCombo();
    TextoABuscar = controles["TextoABuscar"];
    TextoABuscar->SetMayusculas(false);
    Familia = controles.Consulta("Familia");
    Subfamilia = controles.Consulta("Subfamilia");
    Marca = controles.Consulta("Marca");
    Proveedor = controles.Consulta("Proveedor");

    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setGeometry(10, 158, 770, alto - 168);
    Tabla1->Multiseleccion = false;
    Tabla1->AnadirColumna(QStringLiteral("COD"), QStringLiteral("Codigo"), 80, taCenter);
    Tabla1->AnadirColumna(QStringLiteral("DES"), QString::fromUtf8("Descripción"), 430);
    Tabla1->AnadirColumna(QStringLiteral("REF"), QStringLiteral("Referencia"), 160);
    Tabla1->AnadirColumna(QStringLiteral("NOACT"), QStringLiteral("No Activo"), 65, taCenter);
    Tabla1->SetLineas(10);

    Codigo = controles["Codigo"];

    Barra1->SetGrid(Tabla1);
    Barra1->SetCampoClave(1, Codigo);
    Barra1->CampoFoco = Codigo;
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    Barra1->OnDespuesdeLeer = [this](QObject*) { Barra1DespuesdeLeer(); };
    Estado->OnSalidaconCambio = [this](QObject*) { EstadoSalidaconCambio(); };
    Estado->OnChange = [this](QObject*) { EstadoSalidaconCambio(); };

    // The result table, held in the application's open-file table as the
    // bar's in-memory file.
    std::unique_ptr<db::TTablaMemoria> tabla = CrearResultadoBusqueda();
    if (app) {
        FicBarra = app->AbrirFicheroClientDataSet(std::move(tabla), NFicBarra);
    } else {
        propio_ = std::move(tabla);
        FicBarra = propio_.get();
    }
    Barra1->FicheroDataSet = FicBarra;
    if (FicBarra) Barra1->Inicializar(false, false);
    try {
        Barra2->Inicializar(false, true);
    } catch (const db::ErrorBD& e) {
        // The filter fields still work without their bar's file; the user is told why it is missing.
        MostrarAviso(e.Mensaje(), QString());
    }
    PrimerPaso = false;
    if (QScreen* s = QGuiApplication::primaryScreen()) move(s->availableGeometry().center() - rect().center());
}

TVentanaBusquedaArticulos::~TVentanaBusquedaArticulos() { CerrarResultado(); }

void TVentanaBusquedaArticulos::CerrarResultado() {
    if (!FicBarra) return;
    Barra1->FicheroDataSet = nullptr;
    Barra1->QueryComun = nullptr;
    Tabla1->SetDataSet(nullptr);
    if (TAplicacion* app = ObtenerAplicacion(); app && !propio_) app->CerrarFicheroClientDataSet(FicBarra, NFicBarra);
    FicBarra = nullptr;
    propio_.reset();
}

void TVentanaBusquedaArticulos::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    FormActivate();
}

void TVentanaBusquedaArticulos::FormActivate() {
    if (PrimerPaso) return;
    PrimerPaso = true;
    if (TAplicacion* app = ObtenerAplicacion()) app->PintarCampos(this);
    Estado->SetVe(1);
    Estado->EntradaenCombo();
    EstadoSalidaconCambio();
    TextoABuscar->SetText(QString());
    TextoABuscar->Foco();
}

void TVentanaBusquedaArticulos::EstadoSalidaconCambio() {
    auto& columnas = Tabla1->Columns();
    const bool todos = Estado->Ve() == 3;
    for (TColumn& c : columnas) {
        if (c.FieldName == QLatin1String("REF")) c.Width = todos ? 180 : 244;
        if (c.FieldName == QLatin1String("NOACT")) c.Width = todos ? 65 : 1;
    }
    Tabla1->horizontalHeader()->setMinimumSectionSize(1);  // the hidden column keeps its pixel
    for (size_t i = 0; i < columnas.size(); ++i) Tabla1->setColumnWidth(int(i), columnas[i].Width);
}

void TVentanaBusquedaArticulos::Barra1Funcion(unsigned char Funcion) {
    if (Funcion == 1) BuscarArticulos();
    else if (Funcion == 27) close();
}

void TVentanaBusquedaArticulos::Barra1DespuesdeLeer() {
    Articulo = Codigo->Ve();
    close();
}

void TVentanaBusquedaArticulos::BuscarArticulos() {
    focusNextChild();  // a value being typed is taken
    FiltroBusquedaArticulos f;
    f.Texto = TextoABuscar->Text();
    f.Familia = Familia->Valor().toInt();
    f.Subfamilia = Subfamilia->Valor().toInt();
    f.Marca = Marca->Valor().toInt();
    f.Proveedor = Proveedor->Valor().toInt();
    f.Estado = Estado->Ve();
    if (!HayFiltroBusqueda(f)) {
        MostrarAviso(QStringLiteral("No han indicado filtros de Busqueda"), QString());
        TextoABuscar->Foco();
        return;
    }
    if (!FicBarra) return;
    AbrirMensaje(QStringLiteral("BUSCANDO ARTICULOS..."), true);
    int tomados = 0;
    try {
        tomados = BuscarArticulosEn(f, *FicBarra, [](const QString& nombre) { return ActualizarMensaje(nombre); });
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        Tabla1->Refrescar();
        MostrarAviso(e.Mensaje(), QString());
        return;
    }
    // Narrowing the grid by a pixel and widening it again shows the new rows.
    Tabla1->resize(Tabla1->width() - 1, Tabla1->height());
    Tabla1->resize(Tabla1->width() + 1, Tabla1->height());
    Tabla1->Refrescar();
    CerrarMensaje();
    if (tomados == 0) MostrarAviso(QStringLiteral("NO HAY DATOS QUE MOSTRAR"), QString());
}

bool TFormularioBusquedaArticulos::Execute() {
    auto v = std::make_unique<TVentanaBusquedaArticulos>();
    v->Articulo = 0;
    int resultado = QDialog::Rejected;
    try {
        resultado = v->exec();
    } catch (...) {
        Articulo = v->Articulo;
        throw;
    }
    Articulo = v->Articulo;
    v->CerrarResultado();
    return resultado == QDialog::Accepted;
}

}  // namespace vkt
