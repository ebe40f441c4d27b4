/*
 * Prints one delivery note or invoice on report model 5. The two public print functions load the
 * document into the static state of ProcesosAlbaran or ProcesosFactura, then hand Ejecutar three
 * callbacks: rows, header and footer. The rows go first into an in-memory table, because its
 * length decides how many pages the model needs; the pages are then opened and labelled, and
 * Salida sends the result to the chosen output. That static state, the active model project and
 * Conexion1 are shared by all runs, so runs must not overlap or nest.
 */
#include "printing/Modelo5.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <memory>
#include <vector>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/PaginasModelo.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/EjecutorModelos.h"
#include "rules/AyudasDocumento.h"
#include "rules/DatosImpresion.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

// The quantity and the price columns hold the longest figure a line takes
// (a quantity of ten digits with its points and decimals).
const char* const kEspecificacionTablaEstandar =
    "I_LIN*,S20_TEX1,S20_TEX2,S20_TEX3,S10_TEX4,S100_TEX5,S50_TEX6,S100_TEX7,S60_TEX9,S100_TEX10,M_MEM1";

// Holds the data set the report reads its rows from. Ejecutar points it at a table that lives on
// its own stack frame, so the pointer is good only during a run and GuardaEjecucion sets it back
// to null.
TConexionDatos& Conexion1() {
    static TConexionDatos c;
    return c;
}

namespace {

// Used both when the rows are written and when RepartirPaginas lays them out, so the two must
// agree. With 27 rows to a page, page 1 holds LIN 1 to 27, the gap 28 to 36, and page 2 starts at
// 37.
constexpr int kFilasSalto = 9;  // blank rows between two pages
// Width in characters at which descriptions, lot texts and observations are wrapped; the invoice
// data reader is given the same width.
constexpr int kAnchoDescripcion = 40;
constexpr int kMaximoLineas = 100;
// Joins the conditions of a query into the one string AbrirConsultaFichero takes.
const QString kSep = QString(QChar(0x00FF));

// ---- report operations ----
void Op(int operacion, const QString& nombre, const QString& valor = QString()) {
    // Each numbered report operation in this code passes through here, with the value left empty
    // where the operation needs none.
    ImprimirModeloRave(operacion, nombre, valor, true);
}
void Texto(const QString& n, const QString& v) { Op(1, n, v); }
void TextoSilencioso(const QString& n, const QString& v) { Op(16, n, v); }
void Memo(const QString& n, const QString& v) { Op(21, n, v); }
void Ocultar(const QString& n) { Op(8, n, QStringLiteral("0")); }
void OcultarBanda(const QString& n) { Op(23, n); }

// These three turn 0 into an empty string, which GrabarFilaEstandar then leaves out of the row, so
// a zero quantity, price or rate prints as a blank and not as a zero figure.
QString Importe(double x) { return x == 0 ? QString() : ImporteTexto(true, x); }
QString Numero(double x) { return x == 0 ? QString() : FormatearImporte(x); }
QString Tasa(double x) { return x == 0 ? QString() : FormatearImporte(x) + QLatin1Char('%'); }
// A label written only when its value is not 0.
void Cantidad(const QString& n, double x) {
    if (x != 0) Texto(n, ImporteTexto(true, x));
}

// Postal code as five digits, a blank and the town; the town alone without
// a postal code.
QString PostalPoblacion(int Postal, const QString& Poblacion) {
    // The code is held as a number and so has lost any leading zero: 8001 with Barcelona gives
    // "08001 Barcelona".
    return Postal != 0 ? QString::number(Postal).rightJustified(5, QLatin1Char('0')) + QLatin1Char(' ') + Poblacion
                       : Poblacion;
}

// ---------------------------------------------------------------------------
// The printed rows

class TFilasEstandar {
public:
    // The state passed in must be the one belonging to the document kind given by Albaran, since
    // Fila clears the line through that kind's own function and then reads the values from this
    // reference.
    TFilasEstandar(TEstadoImpresionComun& e, int FilasPorPagina, bool Valorado, bool Albaran)
        : e_(e), filasPorPagina_(FilasPorPagina), valorado_(Valorado), albaran_(Albaran) {
        tabla_ = CrearTablaMemoria(QStringLiteral("FicTemporal_Impresion"),
                                   QString::fromLatin1(kEspecificacionTablaEstandar));
        tabla_->Open();
    }

    // A printed row: the caller sets the print-row values in Valores.
    template <class F>
    void Fila(F&& Valores) {
        // The row is counted before the page check, so the check sees the page as it would be with
        // this row on it. NumeroFila goes up only afterwards, because the gap rows inserted by the
        // check take their numbers first.
        ++FilasPagina;
        SaltoPaginaEstandar();
        ++NumeroFila;
        // The line values live in a state that outlasts the row. Without this clearing, a callback
        // that sets only the text would print the code and figures of the row before it.
        if (albaran_)
            ProcesosAlbaran::LimpiarDatosLinea();
        else
            ProcesosFactura::LimpiarDatosLinea();
        Valores(e_);
        GrabarFilaEstandar();
    }
    // A row with no values, counted on the page without the page check.
    void Blanca() {
        // Callers must make sure there is room on the page. Completar and ObservacionesSerie both
        // test the count before each call, so no page gap can be due here.
        ++FilasPagina;
        ++NumeroFila;
        Insertar();
    }
    // Fills the last page.
    void Completar() {
        while (FilasPagina < filasPorPagina_) Blanca();
    }
    int FilasPorPagina() const { return filasPorPagina_; }
    // The table stays owned by this object; whoever takes the reference must drop it before the
    // object goes.
    db::TTablaMemoria& Tabla() { return *tabla_; }

    // NumeroFila runs through the whole document, gap rows included, and becomes LIN, the key of
    // the table. FilasPagina counts the rows on the current page only and starts again after each
    // gap.
    int NumeroFila = 0;
    int FilasPagina = 0;

private:
    void SaltoPaginaEstandar() {
        // A full page is not closed at once: the gap is written only when one more row arrives. A
        // document of exactly 27 rows on a 27-row page therefore stays on one page, with no empty
        // second one.
        if (FilasPagina <= filasPorPagina_) return;
        for (int i = 0; i < kFilasSalto; ++i) {
            ++NumeroFila;
            Insertar();
        }
        // Set to 1 and not 0, because the row that caused the jump has already been counted by
        // Fila and will be the first of the new page.
        FilasPagina = 1;
    }
    void Insertar() {
        tabla_->Append();
        tabla_->SetValor(QStringLiteral("LIN"), NumeroFila);
        tabla_->Post();
    }
    void GrabarFilaEstandar() {
        // An invoice prints its figures whatever valorado_ says; a delivery note prints price,
        // discount and total only when it is valued. The quantity is printed in both cases.
        const bool importes = valorado_ || !albaran_;
        const bool lotes = !ParametrosActual().NoImpCantidadLotes;
        tabla_->Append();
        tabla_->SetValor(QStringLiteral("LIN"), NumeroFila);
        // Empty values are not written, so the field keeps the state Append gave it.
        auto poner = [&](const char* campo, const QString& v) {
            if (!v.isEmpty()) tabla_->SetValor(QString::fromLatin1(campo), v);
        };
        poner("TEX1", e_.ArticuloLinea != 0 ? QString::number(e_.ArticuloLinea) : QString());
        poner("TEX6", e_.TextoLinea);
        poner("TEX2", Numero(e_.CantidadLinea));
        if (importes) {
            poner("TEX3", Importe(e_.PrecioLinea));
            poner("TEX4", Tasa(e_.DescuentoLinea));
            poner("TEX5", Importe(e_.ImporteLinea));
        }
        // With NoImpCantidadLotes set, the lot's row and text still print and only its quantity
        // column is left out.
        if (lotes) poner("TEX7", Numero(e_.CantidadLote));
        tabla_->Post();
    }

    TEstadoImpresionComun& e_;
    int filasPorPagina_;
    bool valorado_;
    bool albaran_;
    std::unique_ptr<db::TTablaMemoria> tabla_;
};

QStringList Envolver(const QString& texto) {
    QStringList l;
    // The list is cut to the count the splitter returns, so callers can use its size as the number
    // of rows to print and treat the last entry as the last row.
    const int n = DividirTextoEnLineas(texto, kAnchoDescripcion, true, kMaximoLineas, l);
    return l.mid(0, n);
}

// One document line: its description rows, the code on the first, the
// figures on the last.
void FilasLinea(TFilasEstandar& filas, int Articulo, const QString& Descripcion, double Cantidad, double Precio,
                double Descuento, double Importe) {
    const QStringList lineas = Envolver(Descripcion);
    if (lineas.isEmpty()) {
        filas.Fila([](TEstadoImpresionComun&) {});
        return;
    }
    // A description wrapped into three rows has the code on row 1 and the quantity, price,
    // discount and total on row 3. With a single row both tests hold and everything lands on it.
    for (int i = 0; i < lineas.size(); ++i)
        filas.Fila([&](TEstadoImpresionComun& e) {
            e.TextoLinea = lineas[i];
            if (i == 0) e.ArticuloLinea = Articulo;
            if (i == lineas.size() - 1) {
                e.CantidadLinea = Cantidad;
                e.PrecioLinea = Precio;
                e.DescuentoLinea = Descuento;
                e.ImporteLinea = Importe;
            }
        });
}

// A lot prints under its line, indented by two blanks and wrapped like a description, with its
// quantity on the last row. The expiry date is added only when SiFechaCadLotes is on and the lot
// has a date; 0 stands for none.
void FilaLote(TFilasEstandar& filas, const db::TDataSet& lote) {
    QString texto = QStringLiteral("  Lote: ") + lote.Texto(QStringLiteral("LOTE"));
    const int caducidad = lote.Entero(QStringLiteral("FCAD"));
    if (ParametrosActual().SiFechaCadLotes && caducidad != 0)
        texto += QStringLiteral(" - F.Cad: ") + FechaTexto(caducidad);
    const QStringList lineas = Envolver(texto);
    const double cantidad = lote.Real(QStringLiteral("CAN"));
    for (int i = 0; i < lineas.size(); ++i)
        filas.Fila([&](TEstadoImpresionComun& e) {
            e.TextoLinea = lineas[i];
            if (i == lineas.size() - 1) e.CantidadLote = cantidad;
        });
}

QString DescripcionLinea(const db::TDataSet& l) {
    // Depending on VentasConMemo the text comes from DESEXT or from DES, so the line queries have
    // to ask for both. Trailing line ends are removed from the long text, as they would otherwise
    // become empty printed rows.
    return ParametrosActual().VentasConMemo ? QuitarLineasFinales(l.Texto(QStringLiteral("DESEXT")))
                                            : l.Texto(QStringLiteral("DES"));
}

void FilaObra(TFilasEstandar& filas, int Obra, const QString& DesObra) {
    // Prints nothing for a document without a works code. Both callers do this before the first
    // line only, so a document with no lines does not get the row either.
    if (Obra == 0) return;
    filas.Fila([&](TEstadoImpresionComun& e) { e.TextoLinea = QStringLiteral("OBRA: ") + DesObra; });
}

void FilasAlbaran(TFilasEstandar& filas, int Ano, const QString& Serie, int Codigo) {
    const TEstadoImpresionComun& e = ProcesosAlbaran::Estado();
    const QString cond = cabecera::CondicionesClave(Ano, Serie, Codigo);
    auto lineas = AbrirConsultaFichero(18, QStringLiteral("ANO,SER,COD,LIN"),
                                       QStringLiteral("ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT"), cond);
    std::unique_ptr<db::TDataSet> lotes;
    // Without traceability the pointer stays null, and the loop below tests for that before
    // touching it.
    if (ParametrosActual().SiTrazabilidad)
        lotes = AbrirConsultaFichero(113, QStringLiteral("ANO,SER,COD,LIN,LOTE"), QStringLiteral("CAN,FCAD"), cond);
    bool primera = true;
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        if (primera) FilaObra(filas, e.Obra, e.DesObra);
        primera = false;
        FilasLinea(filas, lineas->Entero(QStringLiteral("ART")), DescripcionLinea(*lineas),
                   lineas->Real(QStringLiteral("CAN")), lineas->Real(QStringLiteral("PREBRU")),
                   lineas->Real(QStringLiteral("PORDTO")), lineas->Real(QStringLiteral("TOT")));
        // The lots of the line, read in step with the lines.
        const int lin = lineas->Entero(QStringLiteral("LIN"));
        for (; lotes && !lotes->Eof(); lotes->Next()) {
            const int l = lotes->Entero(QStringLiteral("LIN"));
            if (l > lin) break;
            if (l == lin) FilaLote(filas, *lotes);
        }
    }
    CerrarConsulta(lineas);
    CerrarConsulta(lotes);
}

// Compares a lot's delivery-note line with an invoice line's, field by field.
int CompararLote(const db::TDataSet& lote, const db::TDataSet& linea) {
    const int a = lote.Entero(QStringLiteral("ANO")), la = linea.Entero(QStringLiteral("ANOALB"));
    if (a != la) return a < la ? -1 : 1;
    const int s = QString::compare(lote.Texto(QStringLiteral("SER")), linea.Texto(QStringLiteral("SERALB")));
    if (s != 0) return s < 0 ? -1 : 1;
    const int c = lote.Entero(QStringLiteral("COD")), lc = linea.Entero(QStringLiteral("CALB"));
    if (c != lc) return c < lc ? -1 : 1;
    const int n = lote.Entero(QStringLiteral("LIN")), ln = linea.Entero(QStringLiteral("LALB"));
    if (n != ln) return n < ln ? -1 : 1;
    return 0;
}

void ObservacionesSerie(TFilasEstandar& filas, const QString& Serie) {
    // Without a record for the series, or with empty observations, nothing is added and Completar
    // fills the page later.
    if (!LeerRegistro1(15, Serie)) return;
    QString obs;
    LeerCampoMemo(15, QStringLiteral("OBS"), obs);
    const QStringList lineas = Envolver(QuitarLineasFinales(obs));
    const int n = int(lineas.size());
    // With 27 rows to a page, 10 used and 3 observation rows, blanks are added until 24 are used
    // and the text takes rows 25 to 27. If there is no room for the text and at least one blank
    // before it, a single separating row is written and the text follows, running on to the next
    // page where needed.
    if (n == 0) return;
    // The observations end on the last row of the page.
    if (filas.FilasPorPagina() - filas.FilasPagina >= n + 1) {
        while (filas.FilasPorPagina() - filas.FilasPagina > n) filas.Blanca();
    } else {
        filas.Fila([](TEstadoImpresionComun&) {});
    }
    for (const QString& l : lineas) filas.Fila([&](TEstadoImpresionComun& e) { e.TextoLinea = l; });
}

void FilasFactura(TFilasEstandar& filas, int Ano, const QString& Serie, int Codigo) {
    const TEstadoImpresionComun& e = ProcesosFactura::Estado();
    const RParametrosActual& p = ParametrosActual();
    auto lineas = AbrirConsultaFichero(
        20, QStringLiteral("ANO,SER,COD,LIN"),
        QStringLiteral("ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT,ANOALB,SERALB,CALB,LALB"),
        cabecera::CondicionesClave(Ano, Serie, Codigo));
    std::unique_ptr<db::TDataSet> lotes;
    // The lots are looked up by the invoice their delivery note belongs to, not by the invoice
    // line, so this one query brings the lots of all the notes billed in it. CompararLote then
    // finds those of each line.
    if (p.SiTrazabilidad && p.ImpLotesEnFacturas)
        lotes = AbrirConsultaFichero(
            113, QStringLiteral("ANO,SER,COD,LIN,LOTE"), QStringLiteral("CAN,FCAD"),
            QStringList{QStringLiteral("ANOFAC_17_ANO_SER_COD=") + QString::number(Ano),
                        QStringLiteral("SERFAC_17_ANO_SER_COD=") + TextoCondicion(Serie),
                        QStringLiteral("FAC_17_ANO_SER_COD=") + QString::number(Codigo)}
                .join(kSep));
    bool primera = true;
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        if (primera) FilaObra(filas, e.DatosCliente.Obra, e.DatosCliente.DesObra);
        primera = false;
        FilasLinea(filas, lineas->Entero(QStringLiteral("ART")), DescripcionLinea(*lineas),
                   lineas->Real(QStringLiteral("CAN")), lineas->Real(QStringLiteral("PREBRU")),
                   lineas->Real(QStringLiteral("PORDTO")), lineas->Real(QStringLiteral("TOT")));
        if (!lotes) continue;
        // Invoice lines come in invoice order, which need not follow the order of the delivery
        // notes, so the lots are read again from the start for each line. Reading on from the last
        // position, as FilasAlbaran does, could miss lots already passed.
        for (lotes->First(); !lotes->Eof(); lotes->Next()) {
            const int c = CompararLote(*lotes, *lineas);
            if (c > 0) break;
            if (c == 0) FilaLote(filas, *lotes);
        }
    }
    CerrarConsulta(lineas);
    CerrarConsulta(lotes);
    ObservacionesSerie(filas, Serie);
}

// ---------------------------------------------------------------------------
// Header and footer

// The letterhead and representative switches of the print model by series,
// or of the program parameters.
bool SwitchCabecera() {
    // When the print model is chosen by series, its own switch replaces the general one; the two
    // are not combined. The document data can still turn the letterhead off, as both header
    // functions also test a flag of their own.
    return ParametrosActual().SIImpresoPorSerie ? ParametrosImpresion().ImprimirCabecera
                                                : ParametrosActual().ImprimirCabecera;
}
bool SwitchRepresentante() {
    return ParametrosActual().SIImpresoPorSerie ? ParametrosImpresion().SiimpRepresentante
                                                : ParametrosActual().SiimpRepresentante;
}

void Logo(bool conCabecera) {
    if (!conCabecera) {
        // "jpg" is no file: the picture collapses.
        Op(2, QStringLiteral("Logo"), QStringLiteral("jpg"));
        return;
    }
    // The picture is sought in the data folder under the database name and a suffix: print model 3
    // gives "_MLOGO_3.JPG", while without models by series the suffix is "_LOGO_1.JPG".
    const TAplicacion& app = AplicacionObligatoria();
    const QString fichero = ParametrosActual().SIImpresoPorSerie
                                ? QStringLiteral("_MLOGO_") + QString::number(ParametrosImpresion().Codigo) +
                                      QStringLiteral(".JPG")
                                : QStringLiteral("_LOGO_1.JPG");
    Op(2, QStringLiteral("Logo"), app.RutaDatos + QLatin1Char('\\') + app.BDatos + fichero);
}

void Representante(int Codigo, const QString& Nombre) {
    // Needs both the switch and a representative; code 0 means the document has none, and then
    // neither the title nor the name is written.
    if (!SwitchRepresentante() || Codigo == 0) return;
    TextoSilencioso(QStringLiteral("EtiTitRepresentante"), QStringLiteral("Rte: "));
    TextoSilencioso(QStringLiteral("EtiNomRepresentante"), Nombre);
}

void Columnas() {
    Texto(QStringLiteral("EtiTxtPrecio"), QStringLiteral("Precio"));
    Texto(QStringLiteral("EtiTxtDto"), QStringLiteral("%Dto."));
    Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("Total"));
}

void CabeceraAlbaran(bool Valorado) {
    const ProcesosAlbaran::TEstadoAlbaran& e = ProcesosAlbaran::Estado();
    const bool membrete = SwitchCabecera() && e.ImprimirCabecera;
    // The six values fill EtiEmpresa1 to EtiEmpresa6 in the order of the array, so moving an entry
    // moves it on the paper.
    if (membrete) {
        const QString v[] = {e.NombreEmpresa,    e.DireccionEmpresa, e.Pos_PobEmpresa,
                             e.ProvinciaEmpresa, e.TelefonoEmpresa,  e.NifEmpresa};
        for (int i = 0; i < 6; ++i) Texto(QStringLiteral("EtiEmpresa%1").arg(i + 1), v[i]);
        Texto(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
    }
    Logo(membrete);
    AsignarEtiquetasCliente(e.DatosCliente);
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("CLIENTE:"));
    Texto(QStringLiteral("EtiCodigoCliente"), QString::number(e.CodCliente));
    if (!e.NifCliente.isEmpty()) Texto(QStringLiteral("EtiNif"), e.NifCliente);
    Representante(e.CodRepresentante, e.NomRepresentante);
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("Nº ALBARAN.:"));
    Texto(QStringLiteral("EtiNumero"), e.SerieDocumento + QLatin1Char('/') + QString::number(e.CodigoDocumento));
    Texto(QStringLiteral("EtiFecha"), FechaTexto(e.FechaDocumento));
    // The headings of the price columns follow the same flag that decides whether the rows carry
    // prices; the two have to change together.
    if (Valorado) Columnas();
    Ocultar(QStringLiteral("RayaFirma"));
}

void CabeceraFactura(bool Adm) {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    const TDatosEmpresa& em = e.DatosEmpresa;
    const TDatosCliente& c = e.DatosCliente;
    const TDatosDocumento& d = e.DatosDocumento;
    const bool membrete = SwitchCabecera() && d.ImpCabSerie;
    if (membrete) {
        if (!em.NombreComercialEmpresa.isEmpty()) Texto(QStringLiteral("EtiEmpresa1"), em.NombreComercialEmpresa);
        const QString v[] = {em.NombreFiscalEmpresa, em.DireccionEmpresa, em.Pos_PobEmpresa, em.ProvinciaEmpresa,
                             em.TelefonoEmpresaConTitulo, em.NifEmpresaConTitulo};
        // Label 1 is kept for the trade name, so these six values start at EtiEmpresa2 and end at
        // EtiEmpresa7, even when there is no trade name.
        for (int i = 0; i < 6; ++i) Texto(QStringLiteral("EtiEmpresa%1").arg(i + 2), v[i]);
        Texto(QStringLiteral("EtiRegistro"), em.RegistroEmpresa);
    }
    Logo(membrete);
    const QString poblacion = PostalPoblacion(c.PostalCliente, c.PoblacionCliente);
    // The trade name is shown only if it says something the fiscal name does not; a difference in
    // case alone does not count. The five-line memo is then used, and otherwise the four separate
    // labels, with the memo emptied.
    if (!c.NombreComercialCliente.trimmed().isEmpty() &&
        QString::compare(c.NombreComercialCliente, c.NombreFiscalCliente, Qt::CaseInsensitive) != 0) {
        Op(11, QStringLiteral("MemoCliente"),
           QStringList{c.NombreComercialCliente, c.NombreFiscalCliente, c.DireccionCliente, poblacion,
                       c.ProvinciaCliente}
               .join(QStringLiteral("\r\n")));
    } else {
        const QString v[] = {c.NombreFiscalCliente, c.DireccionCliente, poblacion, c.ProvinciaCliente};
        for (int i = 0; i < 4; ++i) Texto(QStringLiteral("EtiCliente%1").arg(i + 1), v[i]);
        Op(11, QStringLiteral("MemoCliente"), QString());
    }
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("CLIENTE:"));
    Texto(QStringLiteral("EtiCodigoCliente"), QString::number(c.CodCliente));
    if (!c.NifCliente.isEmpty()) Texto(QStringLiteral("EtiNif"), c.NifCliente);
    Representante(d.CodRepresentante, d.NomRepresentante);
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("Nº FACTURA:"));
    Texto(QStringLiteral("EtiNumero"), d.SerieDocumento + QLatin1Char('/') + QString::number(d.CodigoDocumento));
    Texto(QStringLiteral("EtiFecha"), FechaTexto(d.Fecha));
    Columnas();
    if (!Adm) return;
    // The centres are indexed from 1 to 4, matching the label numbers. A centre without text has
    // its box hidden, so only the ones in use show on the form.
    for (int i = 1; i <= 4; ++i) {
        const QString centro = c.CentrosAdministrativos[size_t(i)];
        if (!centro.isEmpty()) {
            TextoSilencioso(QStringLiteral("EtiCentroAdm%1").arg(i), centro);
        } else {
            Ocultar(QStringLiteral("CuadroCentroAdm%1").arg(i));
            Op(7, QStringLiteral("TitCentroAdm%1").arg(i));
        }
    }
}

// The VAT groups in use go to the labels ending in 1 to 4; a single group
// goes to those ending in 2 (the middle of the box).
void GruposIva(const QString& P, const TTablaDesglose& t, int grupos, bool sujetoPasivo) {
    // Takes the table slot and the label number separately, because they differ when there is a
    // single group. Figures that are 0 are left unwritten, except the rate of a single group under
    // sujetoPasivo, which prints even at 0 with the (*) that the memo of PieFactura explains.
    auto grupo = [&](int slot, int etiqueta, bool unico) {
        const RDesgloseIVA& g = t[size_t(slot)];
        const QString n = QString::number(etiqueta);
        Cantidad(P + QStringLiteral("Base") + n, g.Base);
        if (unico && sujetoPasivo)
            Texto(P + QStringLiteral("PorcIva") + n, FormatearImporte(g.PorIva) + QStringLiteral("%(*)"));
        else if (g.PorIva != 0)
            Texto(P + QStringLiteral("PorcIva") + n, Tasa(g.PorIva));
        Cantidad(P + QStringLiteral("CuotaIva") + n, g.CuoIva);
        if (g.PorRec != 0) Texto(P + QStringLiteral("PorcRecargo") + n, Tasa(g.PorRec));
        Cantidad(P + QStringLiteral("CuotaRecargo") + n, g.CuoRec);
    };
    // Zero groups take this path too and read slot 1. With three groups the loop below writes
    // slots 1 to 3 to labels 1 to 3, never going past MaxFilasIVA.
    if (grupos <= 1) {
        grupo(1, 2, true);
        return;
    }
    for (int k = 1; k <= std::min(grupos, MaxFilasIVA); ++k) grupo(k, k, false);
}

void PieAlbaran(bool Valorado) {
    const ProcesosAlbaran::TEstadoAlbaran& e = ProcesosAlbaran::Estado();
    // Both memos are emptied even on an unvalued note, which is why this comes before the early
    // return.
    Memo(QStringLiteral("MemoRetSujetoPasivo"), QString());
    Memo(QStringLiteral("MemoSujetoPasivo"), QString());
    if (!Valorado) return;
    const std::pair<const char*, const char*> titulos[] = {
        {"EtiTxtSuma", "SUMA"},  {"EtiTxtDescuentos", "DESCUENTOS"}, {"EtiTxtBaseImponible", "BASE IMPONIBLE"},
        {"EtiTxtIva", "I.V.A."}, {"EtiTxtRecargo", "RECARGO"},       {"EtiTxtImporte", "IMPORTE"},
        {"EtiTxtFormaPago", "Forma de Pago :"}};
    for (const auto& [n, v] : titulos) Texto(QString::fromLatin1(n), QString::fromUtf8(v));
    Cantidad(QStringLiteral("EtiSuma"), e.Suma);
    if (e.ImpDescuento != 0) {
        if (e.PorDescuento != 0) Texto(QStringLiteral("EtiPorcDto"), Tasa(e.PorDescuento));
        Cantidad(QStringLiteral("EtiDescuento"), e.ImpDescuento);
    }
    // GruposIva reads the slots from 1 up to this count, so the count fits only while the groups
    // with a base fill the table from slot 1 without holes.
    int grupos = 0;
    for (int i = 1; i <= MaxFilasIVA; ++i)
        if (e.TablaIva[size_t(i)].Base != 0) ++grupos;
    GruposIva(QStringLiteral("Eti"), e.TablaIva, grupos, false);
    Cantidad(QStringLiteral("EtiImporte"), e.Total);
    if (!e.FPagoDescripcion.isEmpty()) Texto(QStringLiteral("EtiFormaPago"), e.FPagoDescripcion);
}

void PieFactura() {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    const TDatosPie& p = e.DatosPie;
    const TDatosDocumento& d = e.DatosDocumento;
    // The model has two sets of footer labels, with and without retention. This prefix picks the
    // set, and the caller hides the band of the other one by the same SiRetencion value; if the
    // two choices differed, the figures would go to the hidden band.
    const QString P = p.SiRetencion ? QStringLiteral("EtiRet") : QStringLiteral("Eti");
    auto T = [&](const char* n, const QString& v) { Texto(P + QString::fromLatin1(n), v); };
    T("TxtSuma", QStringLiteral("SUMA"));
    T("TxtDescuentos", QStringLiteral("DESCUENTOS"));
    if (p.SiRetencion) {
        T("TxtBaseImponible", QStringLiteral("B. IMPONIBLE"));
        T("TxtRetencion", QStringLiteral("RETENCIÓN"));
    } else {
        T("TxtBaseImponible", QStringLiteral("BASE IMPONIBLE"));
    }
    T("TxtIva", QStringLiteral("I.V.A."));
    T("TxtRecargo", QStringLiteral("RECARGO"));
    T("TxtImporte", QStringLiteral("IMPORTE"));
    T("TxtFormaPago", QStringLiteral("Forma de Pago :"));
    T("TxtVencimientos", QStringLiteral("Vencimientos :"));
    Cantidad(P + QStringLiteral("Suma"), p.Suma);
    if (p.ImpDescuento != 0) {
        if (p.PorDescuento != 0) T("PorcDto", Tasa(p.PorDescuento));
        Cantidad(P + QStringLiteral("Descuento"), p.ImpDescuento);
    }
    GruposIva(P, p.TablaIva, p.NumIvas, d.SujetoPasivo);
    if (d.SujetoPasivo)
        Memo(p.SiRetencion ? QStringLiteral("MemoRetSujetoPasivo") : QStringLiteral("MemoSujetoPasivo"),
             QStringLiteral("(*) \"Factura no sujeta a IVA por inversión del sujeto pasivo, en virtud del "
                            "artículo 5. cuatro.f). De la Ley 7/2012\""));
    if (d.CriterioCaja)
        TextoSilencioso(P + QStringLiteral("CriteriodeCaja"), QStringLiteral("Régimen especial del criterio de caja."));
    if (p.BaseImponibleTotal != 0)
        TextoSilencioso(P + QStringLiteral("TotalBase"), ImporteTexto(true, p.BaseImponibleTotal));
    if (p.TotalIva != 0) TextoSilencioso(P + QStringLiteral("totalIVA"), ImporteTexto(true, p.TotalIva));
    Cantidad(P + QStringLiteral("Importe"), p.Total);
    // The account is joined to the payment text only when ImpCCC is set; otherwise the description
    // stands alone.
    T("FormaPago", p.ImpCCC != 0 ? p.FPagoDescripcion + QStringLiteral(" - IBAN: ") + p.CCC : p.FPagoDescripcion);
    T("Vencimientos", p.CadenaVto);
    if (p.SiRetencion) {
        Cantidad(P + QStringLiteral("BaseRetencion"), p.BaseRetencion);
        if (p.PorRetencion != 0) T("PorcRet", Tasa(p.PorRetencion));
        Cantidad(P + QStringLiteral("Retencion"), p.CuotaRetencion);
    }
}

// ---------------------------------------------------------------------------
// The pages of the run

// The rows of the work table are laid out on the pages of a copy of the
// model written for this run, one page per FilasPorPagina rows (the blank
// rows of the page gap fall between pages).
// The footer bands print on the last page only. Returns the pages.
int PrepararPaginas(const QString& Informe, db::TTablaMemoria& tabla, int FilasPorPagina) {
    // The installed model is read from its own path and only the copy is changed, so the file on
    // disk stays as it was for the next run.
    report::TProyectoModelos proyecto = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(5)));
    const int paginas =
        RepartirPaginas(proyecto, Informe, tabla, FilasPorPagina, kFilasSalto, {QStringLiteral("BandaPie")}, true);
    // With no pages laid out no copy is written: the current project stays active and the run goes
    // on with the model's single page.
    if (paginas == 0) return 1;
    const TAplicacion& app = AplicacionObligatoria();
    // The process number in the name keeps two running programs from writing over each other's
    // copy. Within one process the name is the same each time, which is fine as GuardaEjecucion
    // deletes the copy after each run.
    os::CrearCarpetaRuta(app.RutaTemporales);
    const QString copia = os::RutaReal(app.RutaTemporales + QStringLiteral("\\ModeloEstandar_%1.RAV")
                                                               .arg(QCoreApplication::applicationPid()));
    report::EscribirProyectoModelos(proyecto, copia);
    EstablecerProyectoModelos(copia);
    return paginas;
}

QString ListaPaginas(int paginas) {
    // Three pages give "Pagina1,Pagina2,Pagina3", the names under which Ejecutar opens the later
    // pages.
    QStringList l;
    for (int i = 1; i <= paginas; ++i) l << QStringLiteral("Pagina%1").arg(i);
    return l.join(QLatin1Char(','));
}

void Correo(const QString& Informe, int paginas, int Ano, const QString& Serie, int Codigo, const QString& Mail,
            const QString& Asunto, const QString& Mensaje) {
    TAplicacion& app = AplicacionObligatoria();
    const QString nombre = NombreFicheroCorreo(Ano, Serie, Codigo);
    const RParametrosActual& p = ParametrosActual();
    if (!p.EnvioOutLook) {
        EnviarModeloRaveEMail(Informe, ListaPaginas(paginas), nombre, Mail, QString(), Asunto, Mensaje, false);
        return;
    }
    // The Outlook path needs the PDF on disk before the message is made, so the folder is created,
    // the report is written there, and only then is the file attached. The report operation gets
    // the name without an extension, while the attachment path adds ".PDF".
    os::CrearCarpetaRuta(app.RutaTemporales);
    Op(12, Informe, ListaPaginas(paginas) + QLatin1Char(';') + app.RutaTemporales + QLatin1Char(';') + nombre);
    const QString ruta = app.RutaTemporales + QLatin1Char('\\') + nombre + QStringLiteral(".PDF");
    // An installed service takes the place of the built-in Outlook call. Both receive the same
    // file and the AutoEnviar setting.
    if (ServiciosModelosImpresion().EnviarEMailOutlook)
        ServiciosModelosImpresion().EnviarEMailOutlook(Mail, Asunto, Mensaje, QStringList{os::RutaReal(ruta)},
                                                       p.AutoEnviar);
    else
        EnviarEMailOutlook(Asunto, Mensaje, nombre, os::RutaReal(ruta), Mail, QString(), p.AutoEnviar);
}

void Salida(bool Factura, const QString& Informe, int paginas, report::Salida Salida, int Ano, const QString& Serie, int Codigo,
            const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    switch (Salida) {
    case report::Salida::Pantalla: Op(5, Informe); break;
    case report::Salida::Impresora: Op(3, Informe); break;
    case report::Salida::PDF: Op(4, Informe); break;
    case report::Salida::Correo: Correo(Informe, paginas, Ano, Serie, Codigo, Mail, Asunto, Mensaje); break;
    case report::Salida::PantallaDocumento: Op(9, Informe); break;
    case report::Salida::FicheroPDF:
        // For a PDF file Mail and Asunto are no address or subject: they fill the places that
        // Correo gives to the folder and the file name. This output applies to invoices only; a
        // delivery note puts out nothing here.
        if (Factura) Op(12, Informe, ListaPaginas(paginas) + QLatin1Char(';') + Mail + QLatin1Char(';') + Asunto);
        break;
    default: break;
    }
}

// The work table leaves the connection, and the project its run copy,
// however the run ends.
struct GuardaEjecucion {
    QString Proyecto;
    ~GuardaEjecucion() {
        // The pointer is cleared first, while the table still exists. The active project is then
        // read to learn the copy's name, the earlier one is restored, and the copy is deleted only
        // if it is a different file, so a run that made no copy deletes nothing.
        Conexion1().DataSet = nullptr;
        const QString copia = ProyectoModelos();
        if (!Proyecto.isEmpty()) EstablecerProyectoModelos(Proyecto);
        if (copia != Proyecto && !copia.isEmpty()) QFile::remove(copia);
    }
};

// One run of model 5: the rows are laid out first, then the pages are
// opened, each given its header, the last its footer and bands.
template <class FFilas, class FCabecera, class FPie>
void Ejecutar(bool Factura, TEstadoImpresionComun& e, const QString& Informe, int FilasPorPagina, bool Valorado,
              report::Salida SalidaDoc, int Ano, const QString& Serie, int Codigo, const QString& Mail, const QString& Asunto,
              const QString& Mensaje, FFilas&& Filas, FCabecera&& Cabecera, FPie&& Pie) {
    // Declared before the guard on purpose: locals are destroyed in reverse order, so the guard
    // detaches the connection before the table behind it is freed.
    TFilasEstandar filas(e, FilasPorPagina, Valorado, !Factura);
    Filas(filas);
    filas.Completar();

    // Must be created before PrepararPaginas, which replaces the active project; taken later, it
    // would remember the copy as the project to go back to.
    GuardaEjecucion guarda{ProyectoModelos()};
    const int paginas = PrepararPaginas(Informe, filas.Tabla(), FilasPorPagina);
    Op(0, Informe);
    Op(7, QStringLiteral("Eti"));
    e.InformeActual = Informe;
    e.PaginaActual = Informe + QStringLiteral(".Pagina1");
    // The header is written on each page and the footer on the last one only, after the header.
    // That order matters for invoices, whose header step empties the memos that PieFactura may
    // fill.
    for (int p = 1; p <= paginas; ++p) {
        if (p > 1) Op(0, Informe, QStringLiteral("Pagina%1").arg(p));
        Cabecera();
        if (p == paginas) Pie();
    }
    // Adding rows leaves the cursor at the end, so it goes back to the first row before the report
    // starts to read.
    filas.Tabla().First();
    Conexion1().DataSet = &filas.Tabla();
    Salida(Factura, Informe, paginas, SalidaDoc, Ano, Serie, Codigo, Mail, Asunto, Mensaje);
}

template <class F>
void Protegido(F&& f) {
    // Only database errors become a message to the user; other exceptions go on to the caller.
    // Either way the stack unwinds through GuardaEjecucion, so the shared project and connection
    // are restored.
    try {
        f();
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
    }
}

bool CargarModelo5() {
    // Runs first so that a missing model file is put in place before loading. Its result is not
    // used: whether printing goes ahead depends on the load alone.
    InstalarModeloEstandar();
    return CargarInformeRave(5);
}

}  // namespace

bool InstalarModeloEstandar() {
    const QString destino = os::RutaReal(RutaInformeRave(5));
    // A model already in place is left untouched and counts as success, so local changes to it
    // survive. To get the built-in one again, the file has to be removed first.
    if (QFileInfo::exists(destino)) return true;
    QDir().mkpath(QFileInfo(destino).absolutePath());
    QFile origen(QStringLiteral(":/modelos/VKTGES.RAV"));
    if (!origen.open(QIODevice::ReadOnly)) return false;
    const QByteArray datos = origen.readAll();
    // Written under a temporary name and renamed, so a failure leaves no
    // half-written model behind.
    const QString temporal = destino + QStringLiteral(".tmp");
    QFile f(temporal);
    // A short write counts as a failure just like a failed open, and flush brings out errors still
    // held in the buffer, such as a full disk, before the rename.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(datos) != datos.size() || !f.flush()) {
        f.close();
        QFile::remove(temporal);
        return false;
    }
    f.close();
    return QFile::rename(temporal, destino);
}

void ImprimirAlbaranModelo5(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] {
        if (!CargarModelo5()) return;
        // The state is kept from one document to the next, so it is emptied before reading; a
        // field the new note does not fill would otherwise show the previous note's value.
        ProcesosAlbaran::LimpiarDatosCabecera();
        ProcesosAlbaran::LeerDatosAlbaran(Ano, Serie, Codigo);
        ProcesosAlbaran::TEstadoAlbaran& e = ProcesosAlbaran::Estado();
        LeerDatosCliente(tdAlbaran, 0, Ano, Serie, Codigo, e.DatosCliente);
        const QString informe = QStringLiteral("ModeloEstandar");
        Ejecutar(
            false, e, informe, 27, Valorado, Salida, Ano, Serie, Codigo, Mail, Asunto, Mensaje,
            [&](TFilasEstandar& f) { FilasAlbaran(f, Ano, Serie, Codigo); }, [&] { CabeceraAlbaran(Valorado); },
            [&] {
                PieAlbaran(Valorado);
                OcultarBanda(QStringLiteral("BandaPieRetencion"));
                // The retention band never belongs on a delivery note. An unvalued note loses the
                // totals band as well, since PieAlbaran writes no totals for it.
                if (!Valorado) OcultarBanda(QStringLiteral("BandaPie"));
            });
    });
}

void ImprimirFacturaModelo5(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] {
        if (!CargarModelo5()) return;
        ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
        LeerDatosEmpresa(e.DatosEmpresa);
        LeerDatosCliente(tdFactura, 0, Ano, Serie, Codigo, e.DatosCliente);
        // The order references are not printed on this model.
        e.DatosDocumento = TDatosDocumento{};
        // Both structures are replaced with fresh ones before being filled, so nothing from the
        // last invoice printed stays in the totals or the document data.
        e.DatosPie = TDatosPie{};
        DatosImpresionDocumento(tdFactura, 0, Ano, Serie, Codigo, kAnchoDescripcion, e.DatosDocumento, e.DatosPie);
        TextosTotales(e.DatosPie, false);
        bool adm = false;
        // One non-empty centre among the four is enough to choose the form with the centre boxes,
        // and only when SiFacturae is on. That form has room for 24 rows instead of 27, so the
        // name and the row count passed below must change together.
        if (ParametrosActual().SiFacturae)
            for (int i = 1; i <= 4; ++i) adm = adm || !e.DatosCliente.CentrosAdministrativos[size_t(i)].isEmpty();
        const QString informe = adm ? QStringLiteral("ModeloEstandarAdm") : QStringLiteral("ModeloEstandar");
        const bool retencion = e.DatosPie.SiRetencion;
        Ejecutar(
            true, e, informe, adm ? 24 : 27, true, Salida, Ano, Serie, Codigo, Mail, Asunto, Mensaje,
            [&](TFilasEstandar& f) { FilasFactura(f, Ano, Serie, Codigo); },
            [&] {
                if (!retencion) Ocultar(QStringLiteral("RayaFirma"));
                Memo(QStringLiteral("MemoSujetoPasivo"), QString());
                Memo(QStringLiteral("MemoRetSujetoPasivo"), QString());
                CabeceraFactura(adm);
            },
            [&] {
                PieFactura();
                // Exactly one of the two footer bands stays: with retention BandaPie is hidden,
                // without it BandaPieRetencion.
                OcultarBanda(retencion ? QStringLiteral("BandaPie") : QStringLiteral("BandaPieRetencion"));
            });
    });
}

}  // namespace vkt
