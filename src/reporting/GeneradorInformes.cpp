/*
 * Lets the user design a listing (data file, up to ten columns, up to four filters) and run it on
 * screen, on a printer, to PDF, to a spreadsheet or as merged letters. TFormularioQuery::Execute
 * finds the listing's row, loads the field catalogues and then the stored design into
 * TVentanaQuery; closing the window offers to write the design back to that row. Combo fields hold
 * positions counted from 1, which are turned into codes through lists kept in step with the
 * choices, so the lists must be filled before a design is loaded. Loading raises cargando_, which
 * keeps the change handlers from wiping what is being loaded. The outputs share the order clause,
 * and the component and the spreadsheet also share the condition, both built from the fields on
 * the window.
 */
#include "reporting/GeneradorInformes.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <deque>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FuncionesComunes.h"
#include "platform/db/TablaMemoria.h"
#include "platform/office/HojaCalc.h"
#include "platform/ui/Avisos.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Dialogos.h"
#include "reporting/GeneradorDocumentos.h"
#include "reporting/InformesUsuario.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Indexed by the position chosen in the comparison combo, where 1 is "=" and 6 is "<=". The
// constructor lists the choices in this same order and the number is what a design stores, so a
// new order would change the meaning of saved filters.
const char* const kComparaciones[] = {"", "=", "<>", ">", ">=", "<", "<="};

void Avisar(const QString& a, const QString& b = QString()) { ui::Avisos().Aviso(a, b); }

// The names of the numbered rows live as long as the program: the field
// table keeps pointers to them.
const char* Nombre(const QString& n) {
    // Adding to the end of a deque does not move the elements already there, so pointers handed
    // out earlier stay valid.
    static std::deque<QByteArray> nombres;
    nombres.push_back(n.toLatin1());
    return nombres.back().constData();
}
// Nombre("Campo", 3) gives "Campo3", the name under which the constructor later looks the field
// up.
const char* Nombre(const char* base, int i) { return Nombre(QString::fromLatin1(base) + QString::number(i)); }

// The pages -2, -3 and -4 match the order in which the constructor passes the three group boxes.
// Names must stay equal to those looked up there.
std::vector<CampoFormulario> CamposVentanaQuery() {
    std::vector<CampoFormulario> t = {
        // "Datos generales del listado" (panel -2)
        C{"Fichero", "", 1, -2, TeOpciones, Entero, 0, "Fichero"}.EnPunto(8, 20, 260, 80),
        C{"Titulo", "", 1, -2, TeEdit, Texto, 50, "Título"}.EnPunto(8, 46, 330, 80),
        C{"Orientacion", "", 1, -2, TeOpciones, Entero, 0, "Orientación"}.EnPunto(440, 20, 100, 80),
        C{"Tamano", "", 1, -2, TeOpciones, Entero, 0, "Letra"}.EnPunto(440, 46, 60, 80),
        C{"Interlineado", "", 1, -2, TeOpciones, Entero, 0, "Interlineado"}.EnPunto(600, 46, 90, 80),
        C{"Informe", "", 1, -2, TeEdit, Texto, 10, ""}.Con(McOculto),
        C{"NombreAplicacion", "", 1, -2, TeEdit, Texto, 6, ""}.Con(McOculto),
        // "Columnas del listado" (panel -3): a caption row, then one line per column
        C{"TituloCampo", "", 0, -3, TeEtiqueta, Texto, 0, "Campo"}.EnPunto(8, 18, 150),
        C{"TituloDescripcion", "", 0, -3, TeEtiqueta, Texto, 0, "Descripción"}.EnPunto(166, 18, 150),
        C{"TituloPosicion", "", 0, -3, TeEtiqueta, Texto, 0, "Posición"}.EnPunto(322, 18, 50),
        C{"TituloOr", "", 0, -3, TeEtiqueta, Texto, 0, "Or."}.EnPunto(380, 18, 24),
        C{"TituloGr", "", 0, -3, TeEtiqueta, Texto, 0, "Gr."}.EnPunto(406, 18, 24),
        C{"TituloT1", "", 0, -3, TeEtiqueta, Texto, 0, "T1"}.EnPunto(432, 18, 24),
        C{"TituloT", "", 0, -3, TeEtiqueta, Texto, 0, "T."}.EnPunto(458, 18, 24),
        C{"TituloRelacionado", "", 0, -3, TeEtiqueta, Texto, 0, "Campos relacionados"}.EnPunto(490, 18, 200),
    };
    for (int i = 1; i <= 10; ++i) {
        // Lines are 25 pixels apart: column 1 stands at 38 and column 10 at 263, inside the 296
        // pixels of the group.
        const int y = 38 + (i - 1) * 25;
        t.push_back(C{Nombre("Campo", i), "", 1, -3, TeOpciones, Entero, 0, ""}.EnPunto(8, y, 150, 0));
        t.push_back(C{Nombre("Descripcion", i), "", 1, -3, TeEdit, Texto, 20, ""}.EnPunto(166, y, 150, 0));
        t.push_back(C{Nombre("Posicion", i), "", 1, -3, TeEdit, Entero, 4, ""}.EnPunto(322, y, 50, 0));
        t.push_back(C{Nombre("Ordenado", i), "", 1, -3, TeCheck, Texto, 1, ""}.EnPunto(380, y, 20, 0));
        t.push_back(C{Nombre("Encabezado", i), "", 1, -3, TeCheck, Texto, 1, ""}.EnPunto(406, y, 20, 0));
        t.push_back(C{Nombre("TotalG", i), "", 1, -3, TeCheck, Texto, 1, ""}.EnPunto(432, y, 20, 0));
        t.push_back(C{Nombre("Total", i), "", 1, -3, TeCheck, Texto, 1, ""}.EnPunto(458, y, 20, 0));
        // Starts hidden; MostrarRelacionado shows it once the column's field links to another
        // file.
        t.push_back(C{Nombre("CampoRelacionado", i), "", 1, -3, TeOpciones, Entero, 0, ""}
                        .EnPunto(490, y, 200, 0)
                        .Con(McOculto));
        // These three hidden fields keep the link of the column (file and linking fields) for
        // Listar and GenerarHojaExcel, which read it from here and not from the catalogue.
        t.push_back(C{Nombre("FicheroRelacion", i), "", 1, -3, TeEdit, Entero, 4, ""}.Con(McOculto));
        t.push_back(C{Nombre("EnlaceA", i), "", 1, -3, TeEdit, Texto, 6, ""}.Con(McOculto));
        t.push_back(C{Nombre("EnlaceB", i), "", 1, -3, TeEdit, Texto, 6, ""}.Con(McOculto));
    }
    // "Filtrado de datos" (panel -4): a caption row, then one line per filter
    t.push_back(C{"TituloCampoIncluido", "", 0, -4, TeEtiqueta, Texto, 0, "Campo"}.EnPunto(8, 18, 150));
    t.push_back(C{"TituloComparacion", "", 0, -4, TeEtiqueta, Texto, 0, "Comparación"}.EnPunto(166, 18, 80));
    t.push_back(C{"TituloValor", "", 0, -4, TeEtiqueta, Texto, 0, "Valor"}.EnPunto(254, 18, 148));
    t.push_back(C{"TituloRelacion", "", 0, -4, TeEtiqueta, Texto, 0, "Relación"}.EnPunto(410, 18, 60));
    // The fourth line stands at 113, which leaves room for the SQL sentence at 142. A relation
    // joins a filter to the next one, so the fourth has none and code that reads Relacion must
    // stop at 3.
    for (int i = 1; i <= 4; ++i) {
        const int y = 38 + (i - 1) * 25;
        t.push_back(C{Nombre("CampoIncluido", i), "", 1, -4, TeOpciones, Entero, 0, ""}.EnPunto(8, y, 150, 0));
        t.push_back(C{Nombre("Comparacion", i), "", 1, -4, TeOpciones, Entero, 0, ""}.EnPunto(166, y, 80, 0));
        t.push_back(C{Nombre("Valor", i), "", 1, -4, TeEdit, Texto, 10, ""}.EnPunto(254, y, 148, 0));
        if (i <= 3)
            t.push_back(C{Nombre("Relacion", i), "", 1, -4, TeOpciones, Entero, 0, ""}.EnPunto(410, y, 60, 0));
    }
    t.push_back(C{"SentenciaSQL", "", 1, -4, TeEdit, Texto, 60, "Sentencia SQL"}.EnPunto(8, 142, 480, 100));
    return t;
}

// The description a field is offered with: its search description, else
// its name (the dictionary leaves most search descriptions empty).
QString DescripcionCampo(const db::TDataSet& c) {
    const QString bus = c.Texto(QStringLiteral("BUS")).trimmed();
    return bus.isEmpty() ? c.Texto(QStringLiteral("NOM")).trimmed() : bus;
}

// Table number 0 makes the choices come from the items given here. The value of such a field is
// the position of the choice counted from 1, with 0 for none.
void Opciones(TEntrada* e, const QStringList& items) {
    e->TabladeOpciones = 0;
    e->SetItems(items);
    e->EntradaenCombo();
}

// Gives the position counted from 1, ready for SetVe, and 0 when the code is not in the list,
// which leaves the combo without a choice.
int Indice(const std::vector<int>& v, int x) {
    for (size_t k = 0; k < v.size(); ++k)
        if (v[k] == x) return int(k) + 1;
    return 0;
}
// The code sought is trimmed and put in capitals, the list is compared as it stands: " nom " in
// {COD, NOM} gives 2. A blank code gives 0 without searching.
int Indice(const std::vector<QString>& v, const QString& x) {
    if (x.trimmed().isEmpty()) return 0;
    for (size_t k = 0; k < v.size(); ++k)
        if (v[k] == x.trimmed().toUpper()) return int(k) + 1;
    return 0;
}

// Other characters are dropped and the result is padded or cut to exactly ten, so that a mark can
// be read for each of the ten columns even when the stored text is shorter.
QString Marcas(const QString& s) {
    QString r;
    static const QString validos = QStringLiteral(" *-NPS");
    for (const QChar c : s)
        if (validos.contains(c)) r += c;
    return r.leftJustified(10, QLatin1Char(' '), true);
}

// Turns the dictionary's field type into the type of the entry that edits a filter value. Type 6
// is an option number, hence an integer; unlisted types, and the 0 that TipoCampo gives for an
// unknown field, become text.
TEntradaTipo TipoEntradaDeCampo(int tip) {
    switch (tip) {
    case 2: return Entero;
    case 3: return Numero;
    case 4: return Fecha;
    case 6: return Entero;
    case 7: return Contrasena;
    case 8: return Hora;
    case 9: return AnoMes;
    case 10: return MesDia;
    case 13: return EnteroLargo;
    case 14: return Importe;
    case 15: return NumeroCorto;
    default: return Texto;
    }
}

// Types in neither this group nor the next are handled as text. Entero belongs to the next one, so
// code that reads an entry tests Entero first, because its value is in Ve() and that of dates and
// hours in Vf().
bool EsNumero(TEntradaTipo t) { return t == Numero || t == EnteroLargo || t == Importe || t == NumeroCorto; }
bool EsEnteroOFecha(TEntradaTipo t) { return t == Entero || t == Fecha || t == Hora || t == AnoMes || t == MesDia; }

// A number as the data layer reads it back: a point, never the locale comma.
QString NumeroCondicion(double v) {
    // 12.5 becomes "12.500000" and is cut back to "12.5". For 100 the loop removes the decimals
    // and the point and then stops, because without a point the remaining zeros are part of the
    // number.
    QString s = QString::number(v, 'f', 6);
    while (s.contains(QLatin1Char('.')) && (s.endsWith(QLatin1Char('0')) || s.endsWith(QLatin1Char('.')))) s.chop(1);
    return s;
}

// The text a filter value is stored with in the row (10 characters at most).
QString TextoValor(const TEntrada& e) {
    // CargarDefinicionInforme reads this text back with the same division of types, so the two
    // must change together. Options are stored by number, and dates and hours by their integer
    // value.
    const TEntradaTipo t = e.Tipo();
    if (e.TipoEntrada() == TeOpciones || t == Entero) return QString::number(e.Ve());
    if (EsEnteroOFecha(t)) return QString::number(e.Vf());
    if (EsNumero(t)) return NumeroCondicion(e.V());
    return e.Text();
}

}  // namespace

// Index 0 is unused so that indexes equal column numbers. Marked columns go in window order: NOM
// in column 1 and FEC in column 3 give "NOM,FEC".
QString OrdenInformeUsuario(const std::array<QString, 11>& campos, const std::array<bool, 11>& ordenado) {
    QStringList r;
    for (int i = 1; i <= 10; ++i)
        if (ordenado[size_t(i)]) r << campos[size_t(i)];
    return r.join(QLatin1Char(','));
}

// Joins the filters in window order. COD (integer) with comparison 4, value 10 and relation 1,
// followed by EDA with comparison 5 and value 65, gives "(COD>=10) AND (EDA<65)". A line without a
// field is skipped, and the first used line without a relation ends the condition. No outer
// brackets are added, so in a mixture AND binds before OR, as usual in SQL.
QString CondicionFiltros(const std::array<FiltroInforme, 5>& f) {
    QString r;
    for (int i = 1; i <= 4; ++i) {
        const FiltroInforme& x = f[size_t(i)];
        if (x.Campo.trimmed().isEmpty()) continue;
        r += QLatin1Char('(') + x.Campo;
        if (x.Comparacion >= 1 && x.Comparacion <= 6) r += QString::fromLatin1(kComparaciones[x.Comparacion]);
        if (x.Tipo == Texto) r += TextoCondicion(x.Valor.toString());
        else if (EsEnteroOFecha(x.Tipo)) r += QString::number(x.Valor.toLongLong());
        else if (EsNumero(x.Tipo)) r += NumeroCondicion(x.Valor.toDouble());
        // Nothing can follow the fourth filter, so its bracket is closed whatever its relation
        // says.
        if (i == 4) {
            r += QLatin1Char(')');
            break;
        }
        // The joining word is added before knowing whether another filter follows. If none does,
        // the loop at the end cuts it off but keeps the bracket: "(COD>=10) AND " loses its last
        // five characters and becomes "(COD>=10)".
        if (x.Relacion == 1) r += QStringLiteral(") AND ");
        else if (x.Relacion == 2) r += QStringLiteral(") OR ");
        else {
            r += QLatin1Char(')');
            break;
        }
    }
    // A joining towards filters that are not used leaves nothing to join.
    for (const char* cola : {") AND ", ") OR "})
        if (r.endsWith(QLatin1String(cola))) r.chop(int(qstrlen(cola)) - 1);
    return r;
}

// Returns the reason for refusing the sentence, or an empty string when it is accepted. The
// semicolon is looked for in the whole text, so one inside a quoted value is refused too.
QString RevisarSentenciaSQL(const QString& s) {
    if (s.contains(QLatin1Char(';')))
        return QStringLiteral("La sentencia SQL no puede tener \";\": escriba una sola condición");
    return QString();
}

// ---------------------------------------------------------------------------

TVentanaQuery::TVentanaQuery(TAplicacion& a, db::TTablaMemoria& informes, QWidget* padre)
    : QDialog(padre), a_(a), informes_(informes) {
    setObjectName(QStringLiteral("VentanaQuery"));
    setWindowTitle(QStringLiteral("Generador de Informes"));
    setModal(true);
    auto* capa = new QVBoxLayout(this);
    auto* barra = new QHBoxLayout();
    // The numbers are the codes EjecutarFuncion understands and also the indexes in Botones, so
    // they are not consecutive.
    const std::pair<int, const char*> botones[] = {{1, "Listado por Pantalla"},
                                                   {2, "Listado por Impresora"},
                                                   {4, "Imprimir documentos"},
                                                   {6, "Generación de Fichero PDF"},
                                                   {7, "Generación de Fichero Excel"}};
    for (const auto& [f, texto] : botones) {
        auto* b = new QPushButton(QString::fromUtf8(texto), this);
        b->setObjectName(QStringLiteral("Funcion%1").arg(f));
        b->setToolTip(QString::fromUtf8(texto));
        b->setAutoDefault(false);  // Return moves between the fields
        // The number is copied into the capture by name because a structured binding cannot be
        // captured directly before C++20.
        QObject::connect(b, &QPushButton::clicked, this, [this, f = f] { EjecutarFuncion(f); });
        barra->addWidget(b);
        Botones[size_t(f)] = b;
    }
    barra->addStretch();
    capa->addLayout(barra);
    auto grupo = [&](const char* nombre, const char* titulo, int alto) {
        auto* g = new QGroupBox(QString::fromUtf8(titulo), this);
        g->setObjectName(QString::fromLatin1(nombre));
        g->setMinimumSize(760, alto);
        capa->addWidget(g);
        return g;
    };
    QGroupBox* generales = grupo("GrupoGenerales", "Datos generales del listado", 76);
    QGroupBox* columnas = grupo("GrupoColumnas", "Columnas del listado", 296);
    QGroupBox* filtros = grupo("GrupoFiltros", "Filtrado de datos", 176);
    // The boxes go in the order of pages -2, -3 and -4 of the field table.
    const CamposCreados c = CrearCampos(nullptr, nullptr, CamposVentanaQuery(), {generales, columnas, filtros});
    Fichero = c["Fichero"];
    Titulo = c["Titulo"];
    Orientacion = c["Orientacion"];
    Tamano = c["Tamano"];
    Interlineado = c["Interlineado"];
    SentenciaSQL = c["SentenciaSQL"];
    Informe = c["Informe"];
    NombreAplicacion = c["NombreAplicacion"];
    auto n = [](const char* base, int i) { return QString::fromLatin1(base) + QString::number(i); };
    for (int i = 1; i <= 10; ++i) {
        const size_t k = size_t(i);
        Campo[k] = c[n("Campo", i)];
        Descripcion[k] = c[n("Descripcion", i)];
        Posicion[k] = c[n("Posicion", i)];
        Ordenado[k] = c[n("Ordenado", i)];
        Encabezado[k] = c[n("Encabezado", i)];
        TotalG[k] = c[n("TotalG", i)];
        Total[k] = c[n("Total", i)];
        CampoRelacionado[k] = c[n("CampoRelacionado", i)];
        FicheroRelacion[k] = c[n("FicheroRelacion", i)];
        EnlaceA[k] = c[n("EnlaceA", i)];
        EnlaceB[k] = c[n("EnlaceB", i)];
        // Columns, filters and the data file get their own handlers before the general loop below,
        // which fills OnChange just where it is still empty.
        Campo[k]->OnChange = [this, i](QObject*) { CamposSalidaconCambio(i); };
    }
    for (int i = 1; i <= 4; ++i) {
        const size_t k = size_t(i);
        CampoIncluido[k] = c[n("CampoIncluido", i)];
        Comparacion[k] = c[n("Comparacion", i)];
        Valor[k] = c[n("Valor", i)];
        // The order must follow kComparaciones, since the position chosen is its index.
        Opciones(Comparacion[k], {"=", "<>", ">", ">=", "<", "<="});
        CampoIncluido[k]->OnChange = [this, i](QObject*) { CampoIncluidoSalidaconCambio(i); };
        if (i <= 3) {
            Relacion[k] = c[n("Relacion", i)];
            // Position 1 is AND and 2 is OR for CondicionFiltros.
            Opciones(Relacion[k], {"Y", "O"});
        }
    }
    // The positions of these three lists are what a design stores, and Listar translates them, so
    // new choices belong at the end.
    Opciones(Orientacion, {"Vertical", "Horizontal"});
    Opciones(Tamano, {"7", "8", "10"});
    Opciones(Interlineado, {"Normal", "Doble"});
    Fichero->OnChange = [this](QObject*) { FicheroSalidaconCambio(); };
    // Any other change marks the design changed.
    for (TEntrada* e : c.Entradas) {
        entradas_.push_back(e);
        // Keeps the handlers set above. Those raise Modificado themselves, so a field with a
        // handler of its own still marks the design changed.
        if (!e->OnChange) e->OnChange = [this](QObject*) { CampoModificado(); };
        e->OnCambio = [this](QObject*) { CampoModificado(); };
    }
    setFixedWidth(800);

    DSFicheros = a_.CrearTemporalFicheros(a_.Aplicacion, false);
    QStringList nombres;
    // ficheros_ and the names shown grow together: choice k of the combo is ficheros_[k - 1].
    for (DSFicheros->First(); !DSFicheros->Eof(); DSFicheros->Next()) {
        ficheros_.push_back(DSFicheros->Entero(QStringLiteral("COD")));
        nombres << QStringLiteral("%1 %2").arg(ficheros_.back()).arg(DSFicheros->Texto(QStringLiteral("NOM")));
    }
    Opciones(Fichero, nombres);
}

TVentanaQuery::~TVentanaQuery() = default;

// Gives 0 when nothing is chosen, which Barra1ComprobarListado takes as a design that cannot be
// listed.
int TVentanaQuery::FicheroElegido() const {
    const int k = Fichero->Ve();
    return k >= 1 && k <= int(ficheros_.size()) ? ficheros_[size_t(k - 1)] : 0;
}

// Empty for a column without a field. The loops that build outputs skip such columns, so gaps
// between columns are allowed.
QString TVentanaQuery::CampoColumna(int i) const {
    const int k = Campo[size_t(i)]->Ve();
    return k >= 1 && k <= int(campos_.size()) ? campos_[size_t(k - 1)] : QString();
}

QString TVentanaQuery::CampoFiltro(int i) const {
    const int k = CampoIncluido[size_t(i)]->Ve();
    return k >= 1 && k <= int(campos_.size()) ? campos_[size_t(k - 1)] : QString();
}

QString TVentanaQuery::CampoRelacionadoColumna(int i) const {
    const auto& v = relacionados_[size_t(i)];
    const int k = CampoRelacionado[size_t(i)]->Ve();
    // A hidden combo means the column has no link, whatever position it still holds. isHidden()
    // tells the widget's own state, so it serves also before the window is on the screen, when
    // isVisible() would be false.
    if (CampoRelacionado[size_t(i)]->isHidden()) return QString();
    return k >= 1 && k <= int(v.size()) ? v[size_t(k - 1)] : QString();
}

// With 0 gives the fields of the data file, and with 1 to 10 the related fields of that column.
QStringList TVentanaQuery::CamposOfrecidos(int i) const {
    QStringList r;
    for (const QString& c : (i == 0 ? campos_ : relacionados_[size_t(i)])) r << c;
    return r;
}

// On success DSCampos stays on the row found, and callers read its other fields from there. On
// failure it is left past the end. TipoCampo and LongitudCampo come through here too, so they must
// not be called inside a loop over DSCampos or between finding a row and reading it.
bool TVentanaQuery::PosicionarCampo(const QString& campo) const {
    if (!DSCampos || campo.isEmpty()) return false;
    for (DSCampos->First(); !DSCampos->Eof(); DSCampos->Next())
        if (DSCampos->Texto(QStringLiteral("CAM")) == campo) return true;
    return false;
}

int TVentanaQuery::TipoCampo(const QString& campo) const {
    return PosicionarCampo(campo) ? DSCampos->Entero(QStringLiteral("TIP")) : 0;
}

int TVentanaQuery::LongitudCampo(const QString& campo) const {
    return PosicionarCampo(campo) ? DSCampos->Entero(QStringLiteral("LON")) : 0;
}

// Refills the choices of the ten columns and the four filters from the current catalogue. A field
// without a description is left out of both the codes and the texts, which keeps positions and
// codes in step.
void TVentanaQuery::LlenarCampos() {
    campos_.clear();
    QStringList items;
    if (DSCampos)
        for (DSCampos->First(); !DSCampos->Eof(); DSCampos->Next()) {
            const QString descripcion = DescripcionCampo(*DSCampos);
            if (descripcion.isEmpty()) continue;
            campos_.push_back(DSCampos->Texto(QStringLiteral("CAM")));
            items << campos_.back() + QStringLiteral("  ") + descripcion;
        }
    for (int i = 1; i <= 10; ++i) Opciones(Campo[size_t(i)], items);
    for (int i = 1; i <= 4; ++i) Opciones(CampoIncluido[size_t(i)], items);
}

db::TTablaMemoria* TVentanaQuery::CatalogoRelacionado(int f) {
    // A file linked to itself uses the catalogue already open for it.
    if (f == FicheroElegido() && DSCampos) return DSCampos.get();
    // Catalogues already loaded are used again, so several columns linked to one file share one
    // table. The slots run from 1 to Relacionados. The pointer returned still belongs to DSRel and
    // ends when another data file is chosen.
    for (int k = 1; k <= Relacionados; ++k)
        if (FicRelacion[size_t(k)] == f) return DSRel[size_t(k)].get();
    // With the ten slots taken the caller gets a null pointer, and MostrarRelacionado then hides
    // the combo as if there were no link.
    if (Relacionados >= 10) return nullptr;
    ++Relacionados;
    // Counts loads over the life of the window; choosing another data file sets Relacionados back
    // to 0 but not this.
    ++CatalogosRelacionadosCargados;
    FicRelacion[size_t(Relacionados)] = f;
    DSRel[size_t(Relacionados)] = a_.CrearTemporalCampos(a_.Aplicacion, f);
    return DSRel[size_t(Relacionados)].get();
}

// File 0 means no link. The old codes go first in either case, so a position cannot be read
// against the list of another file.
void TVentanaQuery::MostrarRelacionado(int i, int f) {
    TEntrada* e = CampoRelacionado[size_t(i)];
    auto& codigos = relacionados_[size_t(i)];
    codigos.clear();
    db::TTablaMemoria* cat = f != 0 ? CatalogoRelacionado(f) : nullptr;
    if (!cat) {
        e->SetText(QString());
        e->hide();
        return;
    }
    // The text is kept because the list of choices is replaced, and put back once the new list is
    // in place.
    const QString antes = e->Text();
    QStringList items;
    for (cat->First(); !cat->Eof(); cat->Next()) {
        // Here fields without a description are offered too, unlike in LlenarCampos; code and item
        // are still added together.
        codigos.push_back(cat->Texto(QStringLiteral("CAM")));
        items << codigos.back() + QStringLiteral("  ") + DescripcionCampo(*cat);
    }
    Opciones(e, items);
    e->SetText(antes);
    e->show();
}

// The data file and the two keys of the row are kept, since they say which design is being edited.
// It is called with cargando_ raised, so the handlers that test it do not act on the emptied
// fields.
void TVentanaQuery::Vaciar() {
    for (TEntrada* e : entradas_)
        if (e != Fichero && e != Informe && e != NombreAplicacion) e->SetText(QString());
    for (int i = 1; i <= 10; ++i) {
        CampoRelacionado[size_t(i)]->hide();
        FicheroRelacion[size_t(i)]->SetVe(0);
    }
    for (int i = 1; i <= 4; ++i) {
        // An earlier filter may have turned the value into a list of options or a date, so it goes
        // back to plain text.
        Valor[size_t(i)]->SetTipoEntrada(TeEdit);
        Valor[size_t(i)]->SetTipo(Texto);
    }
}

// Reads the current row of informes_, so the listing must have been found first. It fills the
// lists in which CargarDefinicionInforme looks up the stored codes; in the opposite order the
// columns would be loaded without a choice.
void TVentanaQuery::PrepararCamposInforme() {
    const int fic = informes_.Entero(QStringLiteral("FIC"));
    DSCampos = a_.CrearTemporalCampos(a_.Aplicacion, fic);
    LlenarCampos();
    for (int i = 1; i <= 10; ++i) {
        const QString cam = informes_.Texto(QStringLiteral("CAM%1").arg(i)).trimmed();
        if (cam.isEmpty() || !PosicionarCampo(cam)) continue;
        // The three values of the link are read before MostrarRelacionado, which may walk through
        // this same catalogue when a file links to itself.
        const int fr = DSCampos->Entero(QStringLiteral("FICENL"));
        FicheroRelacion[size_t(i)]->SetVe(fr);
        EnlaceA[size_t(i)]->SetText(DSCampos->Texto(QStringLiteral("CAMEN1")));
        EnlaceB[size_t(i)]->SetText(DSCampos->Texto(QStringLiteral("CAMEN2")));
        MostrarRelacionado(i, fr);
    }
}

// Copies the stored row into the fields. Without cargando_, a change of the data file would run
// FicheroSalidaconCambio and empty the design in the middle of the load.
void TVentanaQuery::CargarDefinicionInforme() {
    cargando_ = true;
    auto texto = [this](const QString& c) { return informes_.Texto(c); };
    auto entero = [this](const QString& c) { return informes_.Entero(c); };
    Fichero->SetVe(Indice(ficheros_, entero(QStringLiteral("FIC"))));
    Titulo->SetText(texto(QStringLiteral("TIT")));
    Orientacion->SetVe(entero(QStringLiteral("ORI")));
    Tamano->SetVe(entero(QStringLiteral("LET")));
    Interlineado->SetVe(entero(QStringLiteral("LIN")));
    SentenciaSQL->SetText(texto(QStringLiteral("LINSQL")));
    const QString ord = Marcas(texto(QStringLiteral("ORD"))), gru = Marcas(texto(QStringLiteral("GRUA")));
    const QString tota = Marcas(texto(QStringLiteral("TOTA"))), tot = Marcas(texto(QStringLiteral("TOT")));
    // Character i of the ten belongs to column i; a blank becomes an empty text, that is, no mark.
    auto marca = [](const QString& m, int i) { return m.mid(i - 1, 1).trimmed(); };
    for (int i = 1; i <= 10; ++i) {
        const size_t k = size_t(i);
        Campo[k]->SetVe(Indice(campos_, texto(QStringLiteral("CAM%1").arg(i))));
        Descripcion[k]->SetText(texto(QStringLiteral("DES%1").arg(i)));
        Posicion[k]->SetVe(entero(QStringLiteral("POS%1").arg(i)));
        CampoRelacionado[k]->SetVe(Indice(relacionados_[k], texto(QStringLiteral("CAMREL%1").arg(i))));
        Ordenado[k]->SetText(marca(ord, i));
        Encabezado[k]->SetText(marca(gru, i));
        TotalG[k]->SetText(marca(tota, i));
        Total[k]->SetText(marca(tot, i));
    }
    for (int i = 1; i <= 4; ++i) {
        const size_t k = size_t(i);
        CampoIncluido[k]->SetVe(Indice(campos_, texto(QStringLiteral("CAMINC%1").arg(i))));
        // Called directly because the field chosen decides the type of the value entry, and the
        // stored text below can be read correctly once that type is set.
        CampoIncluidoSalidaconCambio(i);
        Comparacion[k]->SetVe(entero(QStringLiteral("COMP%1").arg(i)));
        const QString v = texto(QStringLiteral("VAL%1").arg(i));
        TEntrada* e = Valor[k];
        if (e->TipoEntrada() == TeOpciones || e->Tipo() == Entero) e->SetVe(v.toInt());
        else if (EsEnteroOFecha(e->Tipo())) e->SetVf(v.toInt());
        // Written with a point; a comma (the decimal mark of the workstation) read too.
        else if (EsNumero(e->Tipo())) e->SetV(QString(v).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        else e->SetText(v);
        if (i <= 3) Relacion[k]->SetVe(entero(QStringLiteral("REL%1").arg(i)));
    }
    // Lowered at the end, with Modificado cleared after it, so that a design just loaded does not
    // ask to be saved.
    cargando_ = false;
    Modificado = false;
}

bool TVentanaQuery::GrabarDefinicionInforme() {
    // Everything is checked before the row changes.
    QStringList textos{Titulo->Text(), SentenciaSQL->Text()};
    for (int i = 1; i <= 10; ++i) textos << Descripcion[size_t(i)]->Text();
    for (int i = 1; i <= 4; ++i) textos << Valor[size_t(i)]->Text();
    for (const QString& t : textos) {
        const QString motivo = RevisarTextoInforme(t);
        if (!motivo.isEmpty()) {
            Avisar(motivo);
            return false;
        }
    }
    // A value that would not fit is refused, since a shortened one would silently become another
    // condition: 12345678.25 has 11 characters and is rejected. Lines without a field are not
    // checked, as their value is not stored.
    for (int i = 1; i <= 4; ++i) {
        if (CampoFiltro(i).isEmpty()) continue;
        const QString v = TextoValor(*Valor[size_t(i)]);
        if (v.size() > 10) {
            Avisar(QStringLiteral("El valor del filtro %1 tiene más de 10 caracteres").arg(i), v);
            return false;
        }
    }
    const QString apl = NombreAplicacion->Text(), cod = Informe->Text();
    // The application and the listing code are the key: an existing row is changed, otherwise a
    // new one is added with both keys set.
    if (informes_.FindKey({apl, cod})) informes_.Edit();
    else {
        informes_.Append();
        informes_.SetValor(QStringLiteral("APL"), apl);
        informes_.SetValor(QStringLiteral("COD"), cod);
    }
    // Integers go in as they are; everything else becomes text cut to the size of the field. A
    // size of 0 means no cutting.
    auto poner = [this](const QString& campo, const QVariant& v) {
        const int i = informes_.IndiceCampo(campo);
        const int tam = informes_.Campo(i).Tamano;
        if (v.typeId() == QMetaType::Int) informes_.SetValor(i, v);
        else informes_.SetValor(i, tam > 0 ? v.toString().left(tam) : v.toString());
    };
    poner(QStringLiteral("FIC"), FicheroElegido());
    poner(QStringLiteral("TIT"), Titulo->Text());
    poner(QStringLiteral("ORI"), Orientacion->Ve());
    poner(QStringLiteral("LET"), Tamano->Ve());
    poner(QStringLiteral("LIN"), Interlineado->Ve());
    poner(QStringLiteral("LINSQL"), SentenciaSQL->Text());
    QString ord, gru, tota, tot;
    // Gives exactly one character per column, a blank when there is no mark, so the joined text
    // keeps its positions: marks in columns 1 and 3 give "*", a blank, "*" and seven blanks.
    auto marca = [](const TEntrada* e) { return e->Text().isEmpty() ? QStringLiteral(" ") : e->Text().left(1); };
    for (int i = 1; i <= 10; ++i) {
        const size_t k = size_t(i);
        poner(QStringLiteral("CAM%1").arg(i), CampoColumna(i));
        poner(QStringLiteral("DES%1").arg(i), Descripcion[k]->Text());
        poner(QStringLiteral("POS%1").arg(i), Posicion[k]->Ve());
        poner(QStringLiteral("CAMREL%1").arg(i), CampoRelacionadoColumna(i));
        ord += marca(Ordenado[k]);
        gru += marca(Encabezado[k]);
        tota += marca(TotalG[k]);
        tot += marca(Total[k]);
    }
    poner(QStringLiteral("ORD"), ord);
    poner(QStringLiteral("GRUA"), gru);
    poner(QStringLiteral("TOTA"), tota);
    poner(QStringLiteral("TOT"), tot);
    for (int i = 1; i <= 4; ++i) {
        const size_t k = size_t(i);
        poner(QStringLiteral("CAMINC%1").arg(i), CampoFiltro(i));
        poner(QStringLiteral("COMP%1").arg(i), Comparacion[k]->Ve());
        // A line without a field is stored with an empty value, so that no leftover text returns
        // with the next load.
        poner(QStringLiteral("VAL%1").arg(i), CampoFiltro(i).isEmpty() ? QString() : TextoValor(*Valor[k]));
        if (i <= 3) poner(QStringLiteral("REL%1").arg(i), Relacion[k]->Ve());
    }
    informes_.Post();
    return true;
}

// A new data file starts a new design, because the columns and filters of the old one name fields
// the new file may not have. The catalogues are replaced first, then the fields emptied, then the
// defaults set.
void TVentanaQuery::FicheroSalidaconCambio() {
    if (cargando_) return;
    const int f = FicheroElegido();
    const int eleccion = Fichero->Ve();
    DSCampos.reset();
    for (auto& r : DSRel) r.reset();
    // The file numbers and the count must be cleared together with the tables; otherwise
    // CatalogoRelacionado would find an old number and return a slot that is now empty.
    FicRelacion.fill(0);
    Relacionados = 0;
    DSCampos = a_.CrearTemporalCampos(a_.Aplicacion, f);
    LlenarCampos();
    cargando_ = true;
    Vaciar();
    Fichero->SetVe(eleccion);
    QString nombre;
    if (DSFicheros->FindKey({f})) nombre = DSFicheros->Texto(QStringLiteral("NOM"));
    // Cut to the 50 characters the title field holds.
    Titulo->SetText((QStringLiteral("Listado de ") + nombre).left(50));
    // The defaults are positions in the lists: vertical, letter size 8 (the second choice) and
    // normal spacing.
    Orientacion->SetVe(1);
    Tamano->SetVe(2);
    Interlineado->SetVe(1);
    cargando_ = false;
    Modificado = true;
}

// Brings the rest of a column's line into agreement with the field just chosen. It does nothing
// during a load, when description, position and link come from the stored design.
void TVentanaQuery::CamposSalidaconCambio(int i) {
    if (cargando_) return;
    const size_t k = size_t(i);
    const QString cam = CampoColumna(i);
    if (PosicionarCampo(cam)) {
        // The description is cut to the 20 characters of its entry. The row found by
        // PosicionarCampo is read up to the link fields, before the calls below move the
        // catalogue.
        Descripcion[k]->SetText(DescripcionCampo(*DSCampos).left(20));
        const int fr = DSCampos->Entero(QStringLiteral("FICENL"));
        FicheroRelacion[k]->SetVe(fr);
        EnlaceA[k]->SetText(DSCampos->Texto(QStringLiteral("CAMEN1")));
        EnlaceB[k]->SetText(DSCampos->Texto(QStringLiteral("CAMEN2")));
        // The related field chosen before belonged to another link, so it is dropped before the
        // new list is shown.
        CampoRelacionado[k]->SetText(QString());
        MostrarRelacionado(i, fr);
        // A column without a position goes after the one before it, so that
        // no two columns print over each other.
        if (Posicion[k]->Ve() == 0 && i > 1) {
            // Goes back over empty columns to the nearest one in use. The loop stops at column 1
            // without testing it, hence the check that follows.
            int anterior = i - 1;
            while (anterior > 1 && CampoColumna(anterior).isEmpty()) --anterior;
            const QString previo = CampoColumna(anterior);
            if (!previo.isEmpty()) {
                const int lon = LongitudCampo(previo), tip = TipoCampo(previo);
                // The width of the previous column in characters: the longer of its caption and
                // its data, between 4 and 45, at 8 units each. After a text field of length 30
                // captioned "Nombre" at position 0 the new column starts at 240; after a date
                // captioned "Fecha", which counts as 10, it starts at 80.
                const int letras = std::clamp(std::max(int(Descripcion[size_t(anterior)]->Text().size()),
                                                       tip == 1 ? lon : 10),
                                              4, 45);
                Posicion[k]->SetVe(Posicion[size_t(anterior)]->Ve() + 8 * letras);
            }
        }
    } else {
        // Without a field the link is removed, while description and position stay as they were.
        FicheroRelacion[k]->SetVe(0);
        EnlaceA[k]->SetText(QString());
        EnlaceB[k]->SetText(QString());
        MostrarRelacionado(i, 0);
    }
    Modificado = true;
}

// Gives the value entry the type of the filter's field. Unlike the other handlers it also works
// during a load, because the stored value needs that type.
void TVentanaQuery::CampoIncluidoSalidaconCambio(int i) {
    TEntrada* e = Valor[size_t(i)];
    const QString cam = CampoFiltro(i);
    const int tip = TipoCampo(cam);
    const int lon = LongitudCampo(cam);
    const QString antes = e->Text();
    if (tip == 6) {
        e->SetTipoEntrada(TeOpciones);
        e->SetTipo(Entero);
        // For an option field the catalogue's length is the number of its table of options, the
        // same number Listar puts in the column line.
        e->TabladeOpciones = lon;
        e->SetItems({});
        e->EntradaenCombo();
        e->SetComboWidth(148);
    } else {
        e->SetTipoEntrada(TeEdit);
        e->SetTipo(TipoEntradaDeCampo(tip));
        e->TabladeOpciones = 0;
        e->SetEdicionWidth(148);
    }
    // When the user changes the field, the old value no longer fits and is cleared; during a load
    // the text is put back.
    if (!cargando_) {
        e->SetText(QString());
        Modificado = true;
    } else {
        e->SetText(antes);
    }
}


// Does by code what the user does on the combo, calling the handler directly. It must come before
// the other choices, because choosing a file empties the columns and filters.
void TVentanaQuery::ElegirFichero(int codigo) {
    Fichero->SetVe(Indice(ficheros_, codigo));
    FicheroSalidaconCambio();
}
// A code that is not offered gives position 0, and the handler then treats the column as empty.
void TVentanaQuery::ElegirCampo(int i, const QString& codigo) {
    Campo[size_t(i)]->SetVe(Indice(campos_, codigo));
    CamposSalidaconCambio(i);
}
// ElegirCampo must already have filled this column's related list. No handler of the window is
// called here, so the change is marked by hand.
void TVentanaQuery::ElegirCampoRelacionado(int i, const QString& codigo) {
    CampoRelacionado[size_t(i)]->SetVe(Indice(relacionados_[size_t(i)], codigo));
    Modificado = true;
}
void TVentanaQuery::ElegirCampoFiltro(int i, const QString& codigo) {
    CampoIncluido[size_t(i)]->SetVe(Indice(campos_, codigo));
    CampoIncluidoSalidaconCambio(i);
}

bool TVentanaQuery::Barra1ComprobarListado() {
    if (FicheroElegido() != 0) return true;
    MostrarAviso(QStringLiteral("Faltan datos para generar listado"), QString());
    return false;
}

QString TVentanaQuery::OrdenListado() const {
    std::array<QString, 11> campos;
    std::array<bool, 11> ordenado{};
    for (int i = 1; i <= 10; ++i) {
        campos[size_t(i)] = CampoColumna(i);
        ordenado[size_t(i)] = !Ordenado[size_t(i)]->Text().trimmed().isEmpty();
    }
    return OrdenInformeUsuario(campos, ordenado);
}

// Collects the lines in the typed form CondicionFiltros expects, with index 0 unused. An option
// counts as an integer, so its number is compared and not its text.
std::array<FiltroInforme, 5> TVentanaQuery::Filtros() const {
    std::array<FiltroInforme, 5> f;
    for (int i = 1; i <= 4; ++i) {
        FiltroInforme& x = f[size_t(i)];
        const TEntrada* e = Valor[size_t(i)];
        x.Campo = CampoFiltro(i);
        x.Comparacion = Comparacion[size_t(i)]->Ve();
        x.Tipo = e->TipoEntrada() == TeOpciones ? Entero : e->Tipo();
        if (x.Tipo == Entero) x.Valor = e->Ve();
        else if (EsEnteroOFecha(x.Tipo)) x.Valor = e->Vf();
        else if (EsNumero(x.Tipo)) x.Valor = e->V();
        else x.Valor = e->Text();
        x.Relacion = i <= 3 ? Relacion[size_t(i)]->Ve() : 0;
    }
    return f;
}

// A sentence written by hand replaces the filters altogether; the two are not combined.
QString TVentanaQuery::CondicionListado() const {
    const QString libre = SentenciaSQL->Text().trimmed();
    return libre.isEmpty() ? CondicionFiltros(Filtros()) : libre;
}

void TVentanaQuery::EjecutarFuncion(int f) {
    // Other codes are ignored before anything is checked or shown.
    if (f != 1 && f != 2 && f != 4 && f != 6 && f != 7) return;
    if (!Barra1ComprobarListado()) return;
    // Checked before each output, since the sentence may have been typed after the design was
    // loaded.
    const QString motivo = RevisarSentenciaSQL(SentenciaSQL->Text());
    if (!motivo.isEmpty()) {
        Avisar(motivo);
        return;
    }
    try {
        switch (f) {
        case 1: Listar(1); break;
        case 2: Listar(2); break;
        // The PDF button reaches the component as type 23; screen and printer keep their button
        // numbers.
        case 6: Listar(23); break;
        case 7: GenerarHojaExcel(); break;
        case 4: ImprimirDocumentos(); break;
        }
    } catch (const db::ErrorBD& e) {
        // The waiting message is closed before the error is shown. The spreadsheet and the letters
        // have already closed theirs through Cierre when the exception arrives here.
        CerrarMensaje();
        Avisar(e.Mensaje());
    }
}

// Informe1 is used again by each run, so what a former run left in it (header lines, conditions,
// the initialised flag) is cleared before it is filled.
void TVentanaQuery::Listar(int tipo) {
    TInforme& inf = Informe1;
    inf.Aplicacion = &a_;
    inf.Inicializado = false;
    inf.Fichero = FicheroElegido();
    // Accepts each row: the selection is made by the condition in Filtrado.
    inf.OnChequeoLinea = [](bool& si) { si = true; };
    inf.Horizontal = Orientacion->Ve() == 2;
    // Position 1 is size 7 and 3 is size 10; anything else, including no choice, is 8.
    inf.TamanoLetra = Tamano->Ve() == 1 ? 7 : Tamano->Ve() == 3 ? 10 : 8;
    inf.Interlineado = Interlineado->Ve() == 2 ? IIDobleEspacio : IINormal;
    inf.Cabecera.clear();
    inf.Titulo = Titulo->Text();
    QStringList grupos;
    for (int i = 1; i <= 10; ++i) {
        const size_t k = size_t(i);
        const QString cam = CampoColumna(i);
        if (cam.isEmpty()) continue;
        const int tip = TipoCampo(cam);
        // A column is described by numbered marks, each followed by its value. Field NOM with
        // description "Nombre" at position 120 and type 1 gives "{1}1{4}NOM{5}Nombre{7}120{9}1";
        // the lines below add the marks for options, totals and links where they apply.
        QString l = QStringLiteral("{1}1{4}") + cam + QStringLiteral("{5}") + Descripcion[k]->Text() +
                    QStringLiteral("{7}") + QString::number(Posicion[k]->Ve()) + QStringLiteral("{9}") +
                    QString::number(tip);
        if (tip == 6) l += QStringLiteral("{8}") + QString::number(LongitudCampo(cam));
        if (!TotalG[k]->Text().trimmed().isEmpty()) l += QStringLiteral("{16}*");
        if (!Total[k]->Text().trimmed().isEmpty()) l += QStringLiteral("{25}*");
        const QString rel = CampoRelacionadoColumna(i);
        if (!rel.isEmpty())
            l += QStringLiteral("{13}") + QString::number(FicheroRelacion[k]->Ve()) + QStringLiteral("{14}") + rel +
                 QStringLiteral("{15}") + EnlaceA[k]->Text() + QStringLiteral("{20}") + EnlaceB[k]->Text() +
                 QStringLiteral("{32}*");
        inf.Cabecera << l;
        // Marked columns form one group together: their fields are joined with commas into a
        // single header, not one header for each.
        if (!Encabezado[k]->Text().trimmed().isEmpty()) grupos << cam;
    }
    if (!grupos.isEmpty()) inf.AsignarCabecera(1, QString(), grupos.join(QLatin1Char(',')));
    inf.Filtrado.clear();
    const QString condicion = CondicionListado();
    if (!condicion.isEmpty()) inf.Filtrado << condicion;
    inf.Listar(tipo, OrdenListado());
}

// Named after the listing, or LISTADO when it has no code, so another run of the same listing
// writes to the same path.
QString TVentanaQuery::FicheroHoja() const {
    QString nombre = Informe->Text().trimmed();
    if (nombre.isEmpty()) nombre = QStringLiteral("LISTADO");
    return QDir(CarpetaTemporalListados(a_)).filePath(nombre + ".xlsx");
}

void TVentanaQuery::GenerarHojaExcel() {
    AbrirMensaje(QStringLiteral("Generando hoja de cálculo Excel"), false);
    // Its destructor closes the waiting message on leaving the function, also when the query
    // throws.
    struct Cierre {
        ~Cierre() { CerrarMensaje(); }
    } cierre;
    office::THojaCalc h(office::thcExcel, false);
    h.SetActiveSheetName(QStringLiteral("Datos"));
    // The leading apostrophe makes the cell text, so a spreadsheet does not turn a title such as
    // "001" into a number.
    h.SetCellText(1, 1, QLatin1Char('\'') + Titulo->Text());
    h.FontSize(1, 1, 12);
    h.Bold(1, 1);
    h.FontColor(1, 1, 0xFF0000);
    // Type 1 is the starting value and stays for columns that show a related field: those are
    // written as text and have no total.
    struct Columna {
        QString Campo;
        int Tip = 1;
        bool Totalizada = false;
    };
    std::vector<Columna> cols;
    QStringList lista;
    for (int i = 1; i <= 10; ++i) {
        const size_t k = size_t(i);
        const QString cam = CampoColumna(i);
        if (cam.isEmpty()) continue;
        Columna c;
        const QString rel = CampoRelacionadoColumna(i);
        if (rel.isEmpty()) {
            c.Campo = cam;
            c.Tip = TipoCampo(cam);
            c.Totalizada = !Total[k]->Text().trimmed().isEmpty();
        } else {
            // The name of a related field joins the field, its file, the linking fields and the
            // column: NOM of file 12 through COD for column CLI is "NOM_12_COD_CLI". The second
            // linking field is added after the first, and not without it.
            c.Campo = rel + QLatin1Char('_') + QString::number(FicheroRelacion[k]->Ve());
            const QString a = EnlaceA[k]->Text().trimmed(), b = EnlaceB[k]->Text().trimmed();
            if (!a.isEmpty()) {
                c.Campo += QLatin1Char('_') + a;
                if (!b.isEmpty()) c.Campo += QLatin1Char('_') + b;
            }
            c.Campo += QLatin1Char('_') + cam;
        }
        cols.push_back(c);
        // Counts the columns in use, not the lines of the window, so the sheet has no gaps and
        // column n matches value n - 1 of the query.
        const int n = int(cols.size());
        h.SetCellText(3, n, QLatin1Char('\'') + Descripcion[k]->Text());
        h.Bold(3, n);
        h.Underline(3, n);
        h.FontColor(3, n, 255);
        if (c.Tip == 1) h.ColumnWidth(n, 30);
        else if (c.Tip == 2) h.ColumnWidth(n, 8);
        else if (c.Tip == 14) h.ColumnWidth(n, 12);
        lista << c.Campo;
    }
    auto q = AbrirConsultaFichero(FicheroElegido(), OrdenListado(), lista.join(QLatin1Char(',')), CondicionListado());
    int k = 0;
    // Without a query the sheet is still made, with its title and captions but no data.
    if (q) {
        for (; !q->Eof(); q->Next()) {
            ++k;
            for (int n = 1; n <= int(cols.size()); ++n) {
                const Columna& c = cols[size_t(n - 1)];
                // The data starts in row 5, below the title in row 1 and the captions in row 3:
                // the first record has k = 1 and goes to row k + 4.
                const QVariant v = q->Valor(n - 1);
                switch (c.Tip) {
                case 1:
                case 5: h.SetCellText(k + 4, n, QLatin1Char('\'') + v.toString()); break;
                case 2:
                case 6:
                case 8:
                case 9:
                // Options, hours and the like appear as the integer stored, without translating it
                // to its text.
                case 10: h.SetCellText(k + 4, n, QString::number(v.toLongLong())); break;
                case 3:
                case 13:
                case 14:
                case 15:
                    h.SendNumber(k + 4, n, v.toDouble());
                    h.HorizontalAlignment(k + 4, n, office::halRight);
                    break;
                case 4: {
                    int d, m, a;
                    DescomponerFecha(v.toInt(), d, m, a);
                    // A date of 0 leaves the cell empty. Others are written as text with two
                    // digits for day and month: 5 March 2015 is "05.03.2015".
                    if (v.toInt() != 0)
                        h.SetCellText(k + 4, n, QStringLiteral("'%1.%2.%3")
                                                    .arg(d, 2, 10, QLatin1Char('0'))
                                                    .arg(m, 2, 10, QLatin1Char('0'))
                                                    .arg(a));
                    break;
                }
                // Types not named above, such as the password type 7, leave the cell empty.
                default: break;
                }
            }
        }
        CerrarConsulta(q);
    }
    for (int n = 1; n <= int(cols.size()); ++n) {
        if (!cols[size_t(n - 1)].Totalizada) continue;
        // 64 + n is the letter of the column: 65 is "A" for the first and 74 is "J" for the tenth,
        // the most a design can have.
        const QChar L(64 + n);
        // With three records the data fills rows 5 to 7, so the total of column D is "=SUM(D5:D7)"
        // in row 9, with an empty row between.
        h.SetCellFormula(k + 6, n, QStringLiteral("=SUM(") + L + QStringLiteral("5:") + L + QString::number(k + 4) +
                                       QLatin1Char(')'));
    }
    h.SaveDocAs(FicheroHoja());
    h.SetKeepAlive(true);
    // The program that opens files may not be set, or may refuse. The sheet is already saved by
    // then, so the message tells the user where it is.
    auto& abrir = office::ServiciosHoja().AbrirFichero;
    if (!abrir || !abrir(FicheroHoja()))
        MostrarAviso(QStringLiteral("No está instalado el programa EXCEL en su ordenador"),
                     QStringLiteral("La hoja de cálculo se ha guardado en ") + QDir::toNativeSeparators(FicheroHoja()));
}

void TVentanaQuery::ImprimirDocumentos() {
    AbrirMensaje(QStringLiteral("Generando documentos"), false);
    struct Cierre {
        ~Cierre() { CerrarMensaje(); }
    } cierre;
    QStringList campos;
    for (int i = 1; i <= 10; ++i)
        if (!CampoColumna(i).isEmpty()) campos << CampoColumna(i);
    // The fields marked for letters name the merge fields.
    QStringList carta;
    // Just the fields marked "*" in CAR may be merged, the same mark CamposDelInforme uses when it
    // offers fields to the editor.
    if (DSCampos)
        for (DSCampos->First(); !DSCampos->Eof(); DSCampos->Next())
            if (DSCampos->Texto(QStringLiteral("CAR")) == QLatin1String("*")) carta << DSCampos->Texto(QStringLiteral("CAM"));
    const QString plantilla = FicheroDocumentoInforme(a_, Informe->Text());
    auto q = AbrirConsultaFichero(FicheroElegido(), OrdenListado(), campos.join(QLatin1Char(',')),
                                  SentenciaSQL->Text().trimmed());
    if (!q) return;
    // The rows are copied so that the query can be closed before the printing, which may take
    // long.
    std::vector<QVariantList> registros;
    for (; !q->Eof(); q->Next()) {
        QVariantList v;
        for (int n = 0; n < campos.size(); ++n) v << q->Valor(n);
        registros.push_back(v);
    }
    CerrarConsulta(q);
    std::vector<std::function<QString(const QString&)>> textos;
    // One function per record, holding its own copies of the names and values, so it does not
    // depend on the query or on the loop variable.
    for (const QVariantList& v : registros)
        textos.push_back([campos, v, carta](const QString& campo) { return TextoCombinacion(campo, campos, v, carta); });
    ImprimirDocumentosCombinados(a_, plantilla, textos);
}

// Resolves "009_NOM" by cutting off the four characters of the prefix, checking that NOM is marked
// for letters and taking the value at its position among the columns. The names and the values
// must be in the same order. A field that fails one of these steps gives an empty text, so its
// mark vanishes from the letter.
QString TextoCombinacion(const QString& campo, const QStringList& campos, const QVariantList& valores,
                         const QStringList& carta) {
    for (const char* prefijo : {"009_", "013_", "025_"}) {
        if (!campo.startsWith(QLatin1String(prefijo))) continue;
        const QString c = campo.mid(4);
        if (!carta.contains(c)) continue;
        const int k = int(campos.indexOf(c));
        if (k >= 0) return valores.value(k).toString();
    }
    return QString();
}

// The conditions run in order: an unchanged design is not asked about, and a refusal to save
// closes the window without storing. If saving was wanted but failed, returning here leaves the
// window open.
void TVentanaQuery::done(int r) {
    // A design that cannot be stored keeps the window open with what was typed.
    if (Modificado &&
        ui::Avisos().Confirmar(QStringLiteral("Se ha modificado la definición del Informe"),
                               QStringLiteral("¿Desea grabar la nueva definición?"), true) &&
        !GrabarDefinicionInforme())
        return;
    Modificado = false;
    QDialog::done(r);
}

// Both closing by key and closing the window lead to done(), so the question about saving is asked
// either way.
void TVentanaQuery::keyPressEvent(QKeyEvent* e) {
    switch (AccionTeclaInformes(e)) {
    case 1: close(); break;
    case 2: focusNextChild(); break;
    default: QDialog::keyPressEvent(e);
    }
}

// The steps depend on their order: the row is found first, then the catalogues are loaded, then
// the design that refers to them. The two keys are put in their hidden fields because saving looks
// the row up again by them.
bool TFormularioQuery::Execute() {
    db::TTablaMemoria& t = *lista_.FicheroGrid;
    TVentanaQuery v(a_, t, &lista_);
    if (!t.FindKey({a_.Aplicacion, NumeroInforme})) return false;
    // A listing without a data file is a new design; it opens with empty field lists until the
    // user chooses a file.
    if (t.Entero(QStringLiteral("FIC")) != 0) v.PrepararCamposInforme();
    v.setWindowTitle(t.Texto(QStringLiteral("NOM")));
    v.NombreAplicacion->SetText(a_.Aplicacion);
    v.Informe->SetText(NumeroInforme);
    v.CargarDefinicionInforme();
    // Cleared again after the keys and the design are in place, so that opening and closing the
    // window asks nothing.
    v.Modificado = false;
    if (AlMostrar) AlMostrar(v);
    return v.exec() == QDialog::Accepted;
}

}  // namespace vkt
