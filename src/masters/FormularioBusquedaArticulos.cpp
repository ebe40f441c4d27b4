#include "masters/FormularioBusquedaArticulos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSet>
#include <algorithm>
#include <map>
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
#include "data/TablasFichero.h"
#include "platform/db/LectorFilas.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/FilasVentana.h"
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

namespace {

// The trigrams the index is asked for: at every third place of each word and
// its last one, which cover the word; the first of the longest word leads,
// and the words are taken in turn, so that each one narrows the candidates
// early where the engine probes them one by one.
QStringList TrigramasBuscados(const QStringList& palabras) {
    std::vector<QStringList> porPalabra;
    for (const QString& p : palabras) {
        if (p.size() < 3) continue;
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
    return trigramas;
}

// The words shorter than a trigram, folded, each once: the index answers
// them by the ends of the words it keeps.
QStringList CortasBuscadas(const QStringList& palabras) {
    QStringList r;
    for (const QString& p : palabras)
        if (p.size() < 3) r << PlegarIndice(p);
    r.removeDuplicates();
    return r;
}

// The conditions on the article's own columns: family (and then subfamily),
// brand and state.
void CondicionesArticulo(const FiltroBusquedaArticulos& f, const QString& a, QStringList& condiciones,
                         QVariantList& parametros) {
    if (f.Familia != 0) {
        condiciones << a + ".FAM = ?";
        parametros << f.Familia;
        if (f.Subfamilia != 0) {
            condiciones << a + ".SUBFAM = ?";
            parametros << f.Subfamilia;
        }
    }
    if (f.Marca != 0) {
        condiciones << a + ".MAR = ?";
        parametros << f.Marca;
    }
    if (f.Estado == 2) {
        condiciones << a + ".NOACT = ?";
        parametros << QStringLiteral("*");
    } else if (f.Estado != 3) {
        condiciones << "(" + a + ".NOACT = ? OR " + a + ".NOACT IS NULL)";
        parametros << QStringLiteral("");  // an empty text, not a null
    }
}

// The candidates of the index, as a line or a condition of the statement.
void AnadirCandidatos(const CandidatosIndice& c, ConsultaBusquedaArticulos& consulta, QStringList& condiciones) {
    if (!c.Union.isEmpty()) consulta.Lineas << c.Union;
    else if (!c.Condicion.isEmpty()) condiciones << c.Condicion;
    consulta.Parametros << c.Parametros;
}

QString Donde(const QStringList& condiciones) {
    return "WHERE " + condiciones.join(QStringLiteral(" AND "));
}

}  // namespace

ConsultaBusquedaArticulos ComponerBusquedaArticulos(const FiltroBusquedaArticulos& f, const QString& a,
                                                    const QString& r, bool Paradox, const QString& indice) {
    ConsultaBusquedaArticulos c;
    QStringList seleccion{a + ".COD", a + ".NOM", a + ".REF", a + ".NOACT"};
    for (const char* col : kColumnasArticulo) seleccion << a + "." + col;
    for (const char* col : kColumnasReferencia) seleccion << r + "." + col + " AS P" + col;
    c.Lineas << "SELECT " + seleccion.join(QStringLiteral(", ")) + " FROM " + a;
    // The words the index answers: the articles that hold all their trigrams
    // and short words.
    const QStringList palabras = PalabrasBusqueda(f.Texto);
    const bool indexada = !indice.isEmpty() && !palabras.isEmpty();
    const CandidatosIndice candidatos =
        indexada ? CandidatosIndiceArticulos(indice, a + ".COD", TrigramasBuscados(palabras), CortasBuscadas(palabras),
                                             f.Proveedor)
                 : CandidatosIndice{};
    QStringList condiciones;
    if (!candidatos.Union.isEmpty()) {
        c.Lineas << candidatos.Union;
        c.Parametros << candidatos.Parametros;
    }
    QString union_ = "LEFT JOIN " + r + " ON " + r + "." + kArticuloReferencia + " = " + a + ".COD";
    // The storage kinds differ in the supplier filter: here it only narrows
    // the references joined; on desktop tables it keeps the articles (below).
    if (!Paradox && f.Proveedor != 0) {
        union_ += " AND " + r + ".PRO = ?";
        c.Parametros << f.Proveedor;
    }
    c.Lineas << union_;

    if (!candidatos.Condicion.isEmpty()) {
        condiciones << candidatos.Condicion;
        c.Parametros << candidatos.Parametros;
    }
    for (const QString& palabra : palabras) {
        if (indexada) break;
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
    if (Paradox && f.Proveedor != 0) {
        // Desktop tables: only the articles with a line of the supplier.
        condiciones << r + ".PRO = ?";
        c.Parametros << f.Proveedor;
    }
    CondicionesArticulo(f, a, condiciones, c.Parametros);
    if (!condiciones.isEmpty()) c.Lineas << Donde(condiciones);
    c.Lineas << "ORDER BY " + (candidatos.Orden.isEmpty() ? a + ".COD" : candidatos.Orden);
    return c;
}

std::unique_ptr<db::TTablaMemoria> CrearResultadoBusqueda() {
    auto t = CrearTablaMemoria(QStringLiteral("FicBarra_BusquedaArticulos"), QStringLiteral("I_COD*,S80_DES,S20_REF,S1_NOACT"));
    t->CrearTabla();
    return t;
}

namespace {

// The rows of a search statement on the articles' connection, read once,
// forward.
db::TLectorFilas Lector(const ConsultaBusquedaArticulos& c) {
    const TablaFichero t = AbrirTablaFichero(kArticulos);
    if (!t.Conexion) throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero de artículos"));
    return db::TLectorFilas(*t.Conexion, c.Lineas.join(QLatin1Char('\n')), c.Parametros);
}

// An article taken: its code, name, reference and inactive mark.
struct Tomado {
    qint64 Codigo;
    QString Nombre, Referencia, NoActivo;
};

int Escribir(const std::vector<Tomado>& tomados, db::TTablaMemoria& Resultado) {
    const int cDes = Resultado.IndiceCampo(QStringLiteral("DES")), cRef = Resultado.IndiceCampo(QStringLiteral("REF")),
              cNoAct = Resultado.IndiceCampo(QStringLiteral("NOACT"));
    QVariantList fila;
    for (const Tomado& t : tomados) {
        fila = QVariantList(Resultado.FieldCount());
        fila[0] = t.Codigo;
        fila[cDes] = t.Nombre.left(80);
        fila[cRef] = t.Referencia.left(20);
        fila[cNoAct] = t.NoActivo.left(1);
        Resultado.AnadirFila(fila);
    }
    Resultado.First();
    return int(tomados.size());
}

// Whether every word is in one of the values.
bool TodasEn(const QStringList& palabras, const QStringList& valores) {
    return std::all_of(palabras.cbegin(), palabras.cend(), [&](const QString& p) {
        return std::any_of(valores.cbegin(), valores.cend(), [&](const QString& v) { return ContienePalabra(v, p); });
    });
}

// When the index answers every word: the articles are read alone, one row
// each, and the supplier references only for those whose own columns miss a
// word. An article is taken as the joined statement would take it: when its
// own columns together with one of its reference lines (or with none, when
// it has none) hold every word.
std::vector<Tomado> BuscarPorIndice(const FiltroBusquedaArticulos& f, const QString& a, const QString& r, bool paradox,
                                    const QString& indice, const std::function<bool(const QString&)>& Cancelado) {
    const QStringList palabras = PalabrasBusqueda(f.Texto);
    const QStringList trigramas = TrigramasBuscados(palabras), cortas = CortasBuscadas(palabras);
    // The candidates' rows: their code, name, reference and inactive mark
    // (Otras false), or their code and the other searched columns (true).
    const auto consulta = [&](bool otras) {
        ConsultaBusquedaArticulos c;
        QStringList seleccion{a + ".COD"};
        if (otras) {
            for (const char* col : kColumnasArticulo)
                if (qstrcmp(col, "NOM") != 0 && qstrcmp(col, "REF") != 0) seleccion << a + "." + col;
        } else {
            seleccion << a + ".NOM" << a + ".REF" << a + ".NOACT";
        }
        c.Lineas << "SELECT " + seleccion.join(QStringLiteral(", ")) + " FROM " + a;
        QStringList condiciones;
        const CandidatosIndice candidatos = CandidatosIndiceArticulos(indice, a + ".COD", trigramas, cortas, f.Proveedor);
        AnadirCandidatos(candidatos, c, condiciones);
        if (paradox && f.Proveedor != 0) {
            // The desktop kind keeps only the articles with a line of the supplier.
            condiciones << "EXISTS (SELECT 1 FROM " + r + " WHERE " + r + "." + kArticuloReferencia + " = " + a +
                               ".COD AND " + r + ".PRO = ?)";
            c.Parametros << f.Proveedor;
        }
        CondicionesArticulo(f, a, condiciones, c.Parametros);
        if (!condiciones.isEmpty()) c.Lineas << Donde(condiciones);
        c.Lineas << "ORDER BY " + candidatos.Orden;
        return c;
    };

    struct Leido {
        Tomado Articulo;
        QStringList Faltan;  // the words its own columns miss
    };
    std::vector<Leido> leidos;
    // The name and the reference hold the words of most candidates: the
    // article's other columns are read afterwards, only when some miss one.
    bool otras = false;
    {
        db::TLectorFilas q = Lector(consulta(false));
        while (q.Siguiente()) {
            Leido l{{q.Entero(0), q.Texto(1), q.Texto(2), q.Texto(3)}, {}};
            if (Cancelado && Cancelado(l.Articulo.Nombre)) break;
            if (l.Articulo.Codigo == 0) continue;  // never listed
            for (const QString& p : palabras)
                if (!ContienePalabra(l.Articulo.Nombre, p) && !ContienePalabra(l.Articulo.Referencia, p)) l.Faltan << p;
            otras = otras || !l.Faltan.isEmpty();
            leidos.push_back(std::move(l));
        }
    }
    bool faltan = false;
    if (otras) {
        db::TLectorFilas q = Lector(consulta(true));
        auto l = leidos.begin();
        while (l != leidos.end() && q.Siguiente()) {
            // Both reads walk the same candidates in code order.
            const qint64 codigo = q.Entero(0);
            while (l != leidos.end() && l->Articulo.Codigo < codigo) ++l;
            if (l == leidos.end() || l->Articulo.Codigo != codigo || l->Faltan.isEmpty()) continue;
            QStringList propios;
            for (int k = 1; k < q.Columnas(); ++k) propios << q.Texto(k);
            QStringList siguen;
            for (const QString& p : l->Faltan)
                if (!TodasEn({p}, propios)) siguen << p;
            l->Faltan = siguen;
        }
    }
    for (const Leido& l : leidos) faltan = faltan || !l.Faltan.isEmpty();

    // The reference lines of the candidates (of the supplier, when one is given).
    std::map<qint64, std::vector<QStringList>> lineas;
    if (faltan) {
        ConsultaBusquedaArticulos cr;
        QStringList columnas{r + "." + kArticuloReferencia};
        for (const char* col : kColumnasReferencia) columnas << r + "." + col;
        cr.Lineas << "SELECT " + columnas.join(QStringLiteral(", ")) + " FROM " + r;
        QStringList cond;
        AnadirCandidatos(CandidatosIndiceArticulos(indice, r + "." + kArticuloReferencia, trigramas, cortas, f.Proveedor), cr,
                         cond);
        if (f.Proveedor != 0) {
            cond << r + ".PRO = ?";
            cr.Parametros << f.Proveedor;
        }
        if (!cond.isEmpty()) cr.Lineas << Donde(cond);
        db::TLectorFilas qr = Lector(cr);
        while (qr.Siguiente()) {
            QStringList refs;
            for (int k = 1; k <= 4; ++k) refs << qr.Texto(k);
            lineas[qr.Entero(0)].push_back(refs);
        }
    }
    std::vector<Tomado> r_;
    for (Leido& l : leidos) {
        bool vale = l.Faltan.isEmpty();
        if (!vale) {
            const auto it = lineas.find(l.Articulo.Codigo);
            if (it != lineas.end())
                vale = std::any_of(it->second.cbegin(), it->second.cend(),
                                   [&](const QStringList& refs) { return TodasEn(l.Faltan, refs); });
        }
        if (vale) r_.push_back(std::move(l.Articulo));
    }
    return r_;
}

}  // namespace

int BuscarArticulosEn(const FiltroBusquedaArticulos& Filtro, db::TTablaMemoria& Resultado,
                      const std::function<bool(const QString&)>& Cancelado, bool ConIndice, bool RehacerIndice) {
    TAplicacion& app = AplicacionObligatoria();
    Resultado.Vaciar();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(kArticulos, slot) || app.AbrirFicheroAplicacion(kReferencias))
        throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero de artículos"));
    // The storage kinds differ in the supplier filter: on desktop tables it
    // keeps only the articles with a line of the supplier, on the others it
    // only narrows the references searched.
    const bool paradox = app.EsParadox(kArticulos, slot) == MfParadox;
    const QStringList palabras = PalabrasBusqueda(Filtro.Texto);
    const bool indexable = ConIndice && !palabras.isEmpty();
    const QString indice = indexable ? ActualizarIndiceArticulos(RehacerIndice) : QString();
    const QString a = app.NombreTabla(kArticulos), r = app.NombreTabla(kReferencias);
    if (!indice.isEmpty()) return Escribir(BuscarPorIndice(Filtro, a, r, paradox, indice, Cancelado), Resultado);

    db::TLectorFilas q = Lector(ComponerBusquedaArticulos(Filtro, a, r, paradox, indice));
    std::vector<Tomado> tomados;
    qint64 anterior = 0;  // an article of code 0 is never listed
    while (q.Siguiente()) {
        const QString nombre = q.Texto(1);
        if (Cancelado && Cancelado(nombre)) break;
        const qint64 codigo = q.Entero(0);
        // The join gives an article once per supplier reference, side by side.
        if (codigo == anterior) continue;
        // The exact test: every word in one of the searched columns.
        QStringList valores;
        for (int k = 0; k < kColumnasBuscadas; ++k) valores << q.Texto(kPrimeraBuscada + k);
        if (!TodasEn(palabras, valores)) continue;
        anterior = codigo;
        tomados.push_back({codigo, nombre, q.Texto(2), q.Texto(3)});
    }
    return Escribir(tomados, Resultado);
}

// ---- the window ---------------------------------------------------------------

namespace {

// The filter fields (bar 2, read by no file) and the hidden key of the
// result (bar 1).
const std::vector<CampoFormulario>& CamposBusqueda() {
    using C = CampoFormulario;
    static const std::vector<C> t = {
        C{"Estado", "", 2, -1, TeOpciones, Entero, 0, "Estado"}.EnPunto(10, 48, 110, 80),
        C{"TextoABuscar", "", 2, -1, TeEdit, Texto, 40, "Texto a Buscar"}.EnPunto(10, 74, 290, 80),
        C{"Familia", "", 2, -1, TeEdit, Entero, 3, "Familia", 0, false, {12}}.EnPunto(10, 100, 40, 80).ConSalida(230),
        C{"Subfamilia", "", 2, -1, TeEdit, Entero, 3, "Subfamilia", 0, false, {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(400, 100, 40, 80)
            .ConSalida(230),
        C{"Marca", "", 2, -1, TeEdit, Entero, 3, "Marca", 0, false, {8}}.EnPunto(10, 126, 40, 80).ConSalida(230),
        C{"Proveedor", "", 2, -1, TeEdit, Entero, 8, "Proveedor", 0, false, {11, "NOM", "COD,NOM,NOMCOM"}}
            .EnPunto(400, 126, 70, 80)
            .ConSalida(200),
        C{"Codigo", "COD", 1, -1, TeEdit, Entero, 0, "", 1, true}.Con(McOculto),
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
    Barra1->setFixedHeight(39);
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
    Tabla1->setFixedHeight(alto - 168);
    // The filters stand by their own points between the bar and the grid.
    ApilarFilas(this, {{0, {Barra1}}, {119, {Tabla1}, 10, 10}});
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
    // A missing word index is built first in the progress window; stopped
    // there, this search scans and the next one offers the build again.
    const QStringList palabras = PalabrasBusqueda(f.Texto);
    if (!palabras.isEmpty() && IndiceArticulosPorRehacer()) {
        AbrirMensaje(QStringLiteral("PREPARANDO EL INDICE DE BUSQUEDA..."), true);
        try {
            RehacerIndiceArticulos([](int hechos, int total) {
                return ActualizarMensaje(QStringLiteral("%1 de %2").arg(hechos).arg(total));
            });
        } catch (const db::ErrorBD&) {
            // the scan answers
        }
        CerrarMensaje();
    }
    AbrirMensaje(QStringLiteral("BUSCANDO ARTICULOS..."), true);
    int tomados = 0;
    // The progress window shows an article's name as often as it paints
    // (and hears its cancel button); the names between are not shown.
    QElapsedTimer pintado;
    const auto avisar = [&pintado](const QString& nombre) {
        constexpr int kIntervaloMs = 40;
        if (pintado.isValid() && pintado.elapsed() < kIntervaloMs) return false;
        pintado.start();
        return ActualizarMensaje(nombre);
    };
    try {
        tomados = BuscarArticulosEn(f, *FicBarra, avisar, true, false);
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
