/*
 * Gives report windows a common frame: a button bar over groups of fields, and the steps that a
 * run of the report shares. A bar button enters Barra1Funcion, which fixes the output and calls
 * Listado; the helpers below serve that run by preparing a report, building its selection
 * conditions and heading lines, and filling a work table. The current report, the work table, the
 * chosen output and the cancel flag are members shared by these helpers, so Preparar has to come
 * before DocumentoFila. When Listado returns or ends in a database error, the report is detached
 * from its data and the work table is destroyed.
 */
#include "reporting/FormularioListado.h"

#include <QGroupBox>
#include <QRegularExpression>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "platform/ui/FilasVentana.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {
// The room right of a group's widest row, and right of the widest group.
constexpr int kMargenGrupo = 10;
}  // namespace

// The button numbers 1 to 5 are the values Barra1Funcion accepts and hands to SalidaListado, so a
// new number needs a change there too.
const BotonesBarra kBotonesListado{0, 0, 0, 0,
                                   {{1, "Pantalla", "Visualizacion Pantalla"},
                                    {2, "Listado", "Listado por Impresora"},
                                    {3, "BAR6", "Generación de Fichero PDF"},
                                    {4, "BAR17", "Generación de Fichero Excel"},
                                    {5, "BAR29", "Envío por Correo Electrónico"}}};

// Works on a copy, so the shared kBotonesListado keeps its own help texts; only the first two
// buttons change.
BotonesBarra BotonesListado(const char* Pantalla, const char* Impresora) {
    BotonesBarra b = kBotonesListado;
    b.Botones[0].Ayuda = Pantalla;
    b.Botones[1].Ayuda = Impresora;
    return b;
}

// Builds the groups first, then the fields on them, and measures last. The height is fixed by the
// groups alone: with two groups of 100 and 60 it is 39 + 106 + 66, plus 10 at the bottom, 221.
TFormularioListado::TFormularioListado(QWidget* padre, int Numero, const QString& Titulo, int Ancho,
                                       const std::vector<CampoFormulario>& Campos,
                                       const std::vector<GrupoListado>& Grupos, const BotonesBarra& Botones)
    : TFormulario(padre) {
    setObjectName(QStringLiteral("F%1").arg(Numero));
    setWindowTitle(Titulo);
    Barra1 = CrearBarraLote(this, Ancho, Botones, [this](int f) { Barra1Funcion(f); });
    Barra1->setFixedSize(Ancho, 39);
    std::vector<QWidget*> paginas;
    QList<FilaVentana> filas{{0, {Barra1}}};
    int alto = 39;
    for (const GrupoListado& g : Grupos) {
        auto* caja = new QGroupBox(QString::fromUtf8(g.Titulo), this);
        caja->setObjectName(QString::fromLatin1(g.Nombre));
        caja->setFixedHeight(g.Alto);
        // Pages -2, -3 ... are the frame's further panels in that order.
        const size_t i = size_t(-g.Pagina - 2);
        // Groups may come in any page order: page -4 gives index 2 and leaves empty slots for
        // pages not seen yet. Pagina must be -2 or lower, and each group needs its own, since a
        // repeated page would take over the slot.
        if (paginas.size() <= i) paginas.resize(i + 1, nullptr);
        paginas[i] = caja;
        filas.push_back({6, {caja}, 10, 10});
        alto += 6 + g.Alto;
    }
    // A page number no group uses: its fields are built (the form's handlers
    // reach them) on a page kept hidden and of no size, so they stay out of
    // sight and out of the Enter order, and nothing of it lies over the bar.
    for (QWidget*& p : paginas)
        if (!p) {
            p = new QWidget(this);
            p->setObjectName(QStringLiteral("PaginaSinGrupo"));
            p->setFixedSize(0, 0);
            p->hide();
        }
    Controles = CrearCampos(this, nullptr, Campos, paginas);
    ApilarFilas(this, filas);
    // Each group as wide as its widest row (a lookup's button and name
    // included), and the window as wide as its groups: no row is cut.
    for (TEntradaConsulta* c : Controles.Consultas) c->ColocarControles();
    QList<QWidget*> cajas;
    for (QWidget* p : paginas)
        if (qobject_cast<QGroupBox*>(p)) cajas << p;
    setFixedSize(EnsancharGrupos(cajas, Ancho, kMargenGrupo), alto + 10);
}

TFormularioListado::~TFormularioListado() = default;

// The first-time work runs once, however often the window is hidden and shown again. Option fields
// get their value 1 before PrimeraActivacion, which can therefore still choose another.
void TFormularioListado::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    for (TEntrada* o : Controles.Entradas)
        if (o->TipoEntrada() == TeOpciones) o->SetVe(1);
    PrimeraActivacion();
}

void TFormularioListado::Barra1Funcion(int Funcion) {
    if (Funcion < 1 || Funcion > 5) return;
    // Output and SiExcel are set before Listado because Documento reads SiExcel while lines are
    // built. NoSeguir is cleared here, so a cancelled run does not stop the next one.
    SalidaElegida = report::SalidaListado(Funcion);
    SiExcel = SalidaElegida == report::Salida::Hoja;
    NoSeguir = false;
    try {
        Listado(Funcion);
    } catch (const db::ErrorBD& e) {
        // An error can leave Listado between AbrirCalculo and CerrarCalculo; the progress message
        // is then closed before the notice is shown.
        if (calculando_) CerrarCalculo();
        MostrarAviso(e.Mensaje(), QString());
    }
    // The report holds a plain pointer to its data, so it is cleared before the work table it may
    // point to is destroyed.
    if (InformeTratar) InformeTratar->FicheroDataSet = nullptr;
    tablaRun_.reset();
}

// Informes owns the report. The reference returned stays valid when more reports are added,
// because the list moves only the owning pointers.
TInforme& TFormularioListado::NuevoInforme(int Fichero, const QString& Titulo, const QStringList& Cabecera,
                                           bool Horizontal, int TamanoLetra, const QString& TipoLetra) {
    auto inf = std::make_unique<TInforme>();
    inf->Aplicacion = ObtenerAplicacion();
    inf->Fichero = Fichero;
    inf->Titulo = inf->Nombre = Titulo;
    inf->Cabecera = Cabecera;
    inf->Horizontal = Horizontal;
    inf->TamanoLetra = TamanoLetra;
    inf->TipoLetra = TipoLetra;
    inf->Interlineado = IINormal;
    inf->Moneda = MiDefecto;
    Informes.push_back(std::move(inf));
    return *Informes.back();
}

// Makes Informe the current report and clears what a former run set, so handlers, data and mail
// fields must be assigned after this call. An empty Titulo leaves the title alone; the mail
// subject is taken from the title once that is settled.
TInforme& TFormularioListado::Preparar(TInforme& Informe, const QString& Titulo) {
    InformeTratar = &Informe;
    Informe.Inicializar();
    Informe.FicheroDataSet = nullptr;
    // Events of an earlier run on another layout never fire in this one.
    Informe.OnListaLinea = nullptr;
    Informe.OnListaTotales = nullptr;
    Informe.OnChequeoLinea = nullptr;
    Informe.OnInicioInforme = nullptr;
    Informe.OnFinalInforme = nullptr;
    Informe.OnChequeoCabecera1 = Informe.OnChequeoCabecera2 = Informe.OnChequeoCabecera3 =
        Informe.OnChequeoCabecera4 = nullptr;
    if (!Titulo.isEmpty()) Informe.Titulo = Titulo;
    Informe.Asunto = Informe.Titulo;
    Informe.Mensaje.clear();
    Informe.EMail.clear();
    Informe.VentanaCorreo = true;
    return Informe;
}

void TFormularioListado::Opciones(TEntrada* Campo, const QStringList& Items) {
    Campo->SetItems(Items);
    Campo->EntradaenCombo();
}

// ---- selection ----

QString TFormularioListado::LineaFechas(int Desde, int Hasta) {
    // Zero means no limit on that side: with only Hasta given the line starts at "Al ", and with
    // both zero it is empty.
    QString r;
    if (Desde != 0) r += QStringLiteral("Del ") + FechaTexto(Desde) + u' ';
    if (Hasta != 0) r += QStringLiteral("Al ") + FechaTexto(Hasta);
    return r;
}

// Gives a heading line only for a code that was really chosen and found: prefix "Cliente ", code
// 12 and name "Sol" give "Cliente 12 Sol". The record has to be read first, since NOM is taken
// from it.
QString TFormularioListado::LineaSeleccion(const QString& Prefijo, int Fichero, const QVariant& Codigo) {
    const QString codigo = Codigo.toString().trimmed();
    if (codigo.isEmpty() || codigo == QLatin1String("0")) return QString();
    if (!LeerRegistro1(Fichero, codigo)) return QString();
    QVariant nombre;
    LeerCampoFichero(Fichero, QStringLiteral("NOM"), nombre);
    return Prefijo + codigo + u' ' + nombre.toString().trimmed();
}

void TFormularioListado::CondicionNumero(QStringList& Filtrado, const QString& Campo, const char* Operador,
                                         long long Valor) {
    // Zero means no condition. The operator is joined to the field name, so "FEC" with ">=" goes
    // to ItemNumero as "FEC>=".
    if (Valor != 0) Filtrado << ItemNumero(Campo + QString::fromLatin1(Operador), Valor);
}

void TFormularioListado::CondicionCadena(QStringList& Filtrado, const QString& Campo, const QString& Valor) {
    if (!Valor.trimmed().isEmpty()) Filtrado << ItemTexto(Campo, Valor.trimmed());
}

void TFormularioListado::CondicionContiene(QStringList& Filtrado, const QString& Campo, const QString& Texto) {
    if (Texto.isEmpty()) return;
    // The wildcards typed stand for themselves: each run of them becomes a
    // "%" of the pattern, which finds every row holding the text (and maybe
    // a few more, which Contiene drops row by row).
    QString patron = Texto;
    patron.replace(QRegularExpression(QStringLiteral("[%_]+")), QStringLiteral("%"));
    patron = u'%' + patron + u'%';
    // Merges a typed wildcard at either end with the one just added: "%a_b" becomes "%a%b", then
    // "%%a%b%", and here "%a%b%". Text made only of wildcards shrinks to "%" and adds no
    // condition.
    patron.replace(QRegularExpression(QStringLiteral("%%+")), QStringLiteral("%"));
    if (patron == QLatin1String("%")) return;
    Filtrado << Campo + QStringLiteral(" LIKE ") + TextoCondicion(patron);
}

// ---- line conventions ----

QString TFormularioListado::Documento(int Ano, const QString& Serie, int Numero) const {
    // Number 0 means no document and leaves the cell blank. Year 2024, series "A " and number 15
    // give "2024/A/15"; for the sheet an apostrophe goes in front, the spreadsheet convention for
    // text, as such values can be taken for dates.
    if (Numero == 0) return QString();
    const QString t = QString::number(Ano) + u'/' + Serie.trimmed() + u'/' + QString::number(Numero);
    return SiExcel ? u'\'' + t : t;
}

QString TFormularioListado::Documento(int Ano, int Numero) const {
    if (Numero == 0) return QString();
    const QString t = QString::number(Ano) + u'/' + QString::number(Numero);
    return SiExcel ? u'\'' + t : t;
}

// Reads the three fields through the current report, which must have been set by Preparar: the
// pointer is used without a check.
QString TFormularioListado::DocumentoFila(const char* Ano, const char* Serie, const char* Numero) const {
    const TInforme& inf = *InformeTratar;
    return Documento(inf.CampoInforme(QString::fromLatin1(Ano)).toInt(),
                     inf.CampoInforme(QString::fromLatin1(Serie)).toString(),
                     inf.CampoInforme(QString::fromLatin1(Numero)).toInt());
}

// ---- work tables ----

db::TTablaMemoria& TFormularioListado::TablaTrabajo(const QString& Nombre, const QString& Especificacion) {
    // The former table is destroyed before the new one is created, so the two never exist
    // together. A reference from an earlier call is invalid from here on, and the new one lasts
    // until Barra1Funcion ends.
    tablaRun_.reset();
    tablaRun_ = CrearTablaMemoria(Nombre, Especificacion);
    tablaRun_->CrearTabla();
    return *tablaRun_;
}

void TFormularioListado::AbrirTemporal(int Fichero) {
    if (TAplicacion* app = ObtenerAplicacion()) app->AbrirFicheroTemporal(Fichero);
}

void TFormularioListado::VaciarTemporal(int Fichero) {
    if (TAplicacion* app = ObtenerAplicacion()) app->InicializarFicheroTemporal(Fichero);
}

void TFormularioListado::AbrirCalculo(const QString& Texto) {
    AbrirMensaje(Texto, true);
    calculando_ = true;
}

// Returns false once the user has cancelled and keeps doing so for the rest of the run, so a loop
// can use it as its condition.
bool TFormularioListado::Avanzar(const QString& Texto) {
    if (ActualizarMensaje(Texto)) NoSeguir = true;
    return !NoSeguir;
}

void TFormularioListado::CerrarCalculo() {
    CerrarMensaje();
    calculando_ = false;
}

// Keeps one row per key: the first call for a key adds the row with its texts, later calls only
// add to the amounts and ignore Textos. Amounts of 10.10 and 5.05 leave 15.15. Each sum is rounded
// as it is stored, so binary fractions do not pile up; an amount missing from Importes counts as
// 0.
void TFormularioListado::Acumular(db::TTablaMemoria& Tabla, const QStringList& CamposClave, const QVariantList& Clave,
                                  const QStringList& CamposImporte, const QList<double>& Importes,
                                  const QStringList& CamposTexto, const QVariantList& Textos) {
    const QStringList& claves = CamposClave;
    if (Tabla.Locate(claves, Clave)) {
        Tabla.Edit();
        for (int i = 0; i < CamposImporte.size(); ++i)
            Tabla.SetValor(CamposImporte[i],
                           RedondearImporte(Tabla.Valor(CamposImporte[i]).toDouble() + Importes.value(i)));
    } else {
        Tabla.Append();
        for (int i = 0; i < claves.size() && i < Clave.size(); ++i) Tabla.SetValor(claves[i], Clave[i]);
        for (int i = 0; i < CamposTexto.size(); ++i) Tabla.SetValor(CamposTexto[i], Textos.value(i));
        for (int i = 0; i < CamposImporte.size(); ++i)
            Tabla.SetValor(CamposImporte[i], RedondearImporte(Importes.value(i)));
    }
    Tabla.Post();
}

}  // namespace vkt
