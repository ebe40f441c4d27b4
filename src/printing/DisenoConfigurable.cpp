/*
 * Prints one delivery note or invoice on a layout read from a report project, as screen, printer,
 * PDF or e-mail output. The three print routines at the end fill a TEjecucion with what was asked
 * and pass it to Ejecutar, which loads the project, turns its code into row and width limits,
 * reads the document's data and sets the labels. TRun then walks the document lines and lays them
 * out as rows, and these become a table in memory. The report reaches that table through the
 * shared Conexion6, so it has to be set before the bands and the output run, and it is cleared
 * again when Ejecutar ends. Database errors on the way end as a message in Protegido.
 */
#include "printing/DisenoConfigurable.h"

#include <QHash>
#include <QVariant>
#include <memory>
#include <vector>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "platform/ui/TextoMemo.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "printing/DisenoConfigurableInterno.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/EjecutorModelos.h"
#include "rules/AyudasDocumento.h"
#include "rules/IVAFecha.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/Puntos.h"
#include "rules/TextosImpresion.h"

namespace vkt {

const char* const kNombreTablaImpresion = "FicTemporal_Impresion";
// The part after the underscore is the field name that the rows use as their key: S50_ART takes
// what a row holds under "ART". A key added to a row therefore needs its field here too.
const char* const kEspecificacionTablaImpresion =
    "I_LIN*,S50_ART,S100_DES,S12_PRE,S10_CAN,S10_DTO,S12_TOT,S10_IVA,S10_REC,S16_CODBAR,S20_REFPRO,S20_MED"
    ",S20_PREIVA,S20_IMPIVA,S150_OBSLIN,S10_CAND,S20_ALB,S10_FECALB,S20_LOTE,S10_FCAD,S12_IMPBRU"
    ",S1_SIMMON,S12_PRED,S1_SIMMOD,S10_DTOD,S12_TOTD,M_DESEXT";

void DescomponerCodigo(int Codigo, PartesCodigo& Partes) {
    // The rows and width as the rules read every designed layout's code; the
    // background flags are the print processes' own.
    RFormatoImpreso formato;
    // The type of the second argument selects the rules' overload, so this is not a recursive
    // call.
    DescomponerCodigo(Codigo, formato);
    // Everything is reset first, so that a structure used before keeps no flag or width from
    // another layout.
    Partes = PartesCodigo{};
    Partes.Fijo = formato.Fijo;
    Partes.LineasDetalle = formato.LineasDetalle;
    Partes.LineasSalto = formato.LineasSalto;
    Partes.CaracteresDescripcion = formato.CaracteresDescripcion;
    // For a wrapped (not fixed) layout the last digit decides: a code ending in 1 sets this flag
    // and one ending in 2 sets FondoSiempre. Code 1 sets this one even if the rules read it as
    // fixed; any other fixed code sets neither.
    Partes.FondoSalvoImpresora = Codigo == 1 || (!formato.Fijo && Codigo % 10 == 1);
    Partes.FondoSiempre = !formato.Fijo && Codigo % 10 == 2;
}

// One object for the whole program, built on the first call. Its DataSet is only borrowed: the
// table belongs to Ejecutar, and GuardaConexion takes the pointer away before that table is
// destroyed.
TConexionDatos& Conexion6() {
    static TConexionDatos c;
    return c;
}

namespace disenado {

namespace {

// Separates the conditions handed to the queries; Condiciones joins its parts with it.
const QString kSep = QString(QChar(0x00FF));
// Upper limit of lines that one description, lot text or observation is divided into.
constexpr int kMaximoLineas = 100;

void Aviso(const QString& l1, const QString& l2 = QString()) { ui::Avisos().Aviso(l1, l2); }

// A line's description: its memo (the lines' query brings it, no read per
// line) when sales use one, else its short text.
QString DescripcionLinea(const db::TDataSet& ds) {
    // The setting picks the field at run time, so each line query that feeds this function has to
    // bring both DESEXT and DES.
    return ParametrosActual().VentasConMemo
               ? QuitarLineasFinales(ui::TextoPlanoMemo(ds.Texto(QStringLiteral("DESEXT"))))
               : ds.Texto(QStringLiteral("DES"));
}

}  // namespace

// Returns an open table, owned by the caller, with one record per row in the same order. No rows
// give an open, empty table.
std::unique_ptr<db::TTablaMemoria> TablaImpresion(const std::vector<Fila>& Filas) {
    auto t = CrearTablaMemoria(QString::fromLatin1(kNombreTablaImpresion),
                               QString::fromLatin1(kEspecificacionTablaImpresion));
    t->Open();
    int n = 0;
    for (const Fila& f : Filas) {
        t->Append();
        // Numbered from 1 by position, not by the document's own line number, because one document
        // line can take several rows. A blank filler row also gets its record and number.
        t->SetValor(QStringLiteral("LIN"), ++n);
        // Empty texts are not assigned at all, so their fields stay as Append left them.
        for (auto it = f.begin(); it != f.end(); ++it)
            if (!it.value().isEmpty()) t->SetValor(it.key(), it.value());
        t->Post();
    }
    // The cursor is at the last record after the appends; the reader has to start at the first.
    t->First();
    return t;
}

std::unique_ptr<db::TTablaMemoria> TablaImpresion(const TFilas& filas) { return TablaImpresion(filas.Filas()); }

// Runs however the scope is left, also when the output throws, so Conexion6 never keeps a pointer
// to a table that is gone.
GuardaConexion::~GuardaConexion() { Conexion6().DataSet = nullptr; }

// False means there is nothing to print with. Only a failure while reading the project gives a
// message here; when CargarInformeRave refuses the model, this function adds none.
bool AbrirProyectoDisenado(int Modelo, report::TProyectoModelos& Proyecto) {
    if (!CargarInformeRave(Modelo)) return false;
    try {
        Proyecto = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(Modelo)));
    } catch (const db::ErrorBD& x) {
        Aviso(QStringLiteral("No se puede cargar el fichero de impresión"), x.Mensaje());
        return false;
    }
    return true;
}

void LeerDetalleVenta(const db::TDataSet& ds, int Fecha, bool ConIva, TDatosDetalle& d) {
    // Needed because Iva and Recargo are set only under a condition below; without it a reused
    // structure would carry the rates of the line before.
    LimpiarDatosDetalle(d);
    d.Articulo = ds.Entero(QStringLiteral("ART"));
    d.CodBarras = ds.Texto(QStringLiteral("BAR_9_ART"));
    d.RefProveedor = ds.Texto(QStringLiteral("REF_9_ART"));
    d.Precio = ds.Real(QStringLiteral("PREBRU"));
    d.Cantidad = ds.Real(QStringLiteral("CAN"));
    d.ImporteBruto = ds.Real(QStringLiteral("IMPBRU"));
    d.Descuento = ds.Real(QStringLiteral("PORDTO"));
    d.Importe = ds.Real(QStringLiteral("TOT"));
    d.Medida = ds.Texto(QStringLiteral("UNIMED_9_ART"));
    const int regimen = ds.Entero(QStringLiteral("REGFIS_10_CLI"));
    // The customer's tax regime decides the rates: 1 takes the VAT rate only, 2 takes VAT and
    // surcharge, and 3 or more leaves both as cleared. The rates are those in force on Fecha, the
    // document's date, not today's.
    if (ConIva && regimen < 3) {
        double iva = 0, recargo = 0;
        IVAFecha(ds.Entero(QStringLiteral("IVA")), Fecha, iva, recargo);
        d.Iva = iva;
        if (regimen == 2) d.Recargo = recargo;
    }
    d.Descripcion = DescripcionLinea(ds);
}

QStringList Envolver(const QString& texto, int ancho) {
    QStringList l;
    // A text that yields no lines comes back as one empty string, and FilasDetalle relies on that
    // when it takes lineas[0] without a check.
    const int n = DividirTextoEnLineas(texto, ancho, true, kMaximoLineas, l);
    // A line without description still has the row its figures go to.
    return n == 0 ? QStringList{QString()} : l.mid(0, n);
}

// Returns the positions of the first and last rows of the line. A description of three wrapped
// lines gives the first and the third; one of a single line, or a fixed layout, gives the same
// position twice.
std::pair<int, int> FilasDetalle(TFilas& filas, const TDatosDetalle& d, const PartesCodigo& Partes) {
    const int primera = filas.Nueva();
    // This reference is used only until the loop below adds rows: Nueva can make the row vector
    // grow and move, so later rows are reached by position instead.
    Fila& f = filas[primera];
    f[QStringLiteral("ART")] = Entero(d.Articulo);
    f[QStringLiteral("CODBAR")] = d.CodBarras;
    f[QStringLiteral("REFPRO")] = d.RefProveedor;
    f[QStringLiteral("MED")] = d.Medida;
    // A fixed layout takes the whole description in one field, DESEXT, which FilaArticulo fills;
    // no further rows are needed.
    if (Partes.Fijo) return {primera, primera};
    const QStringList lineas = Envolver(d.Descripcion, Partes.CaracteresDescripcion);
    f[QStringLiteral("DES")] = lineas[0];
    int ultima = primera;
    for (int i = 1; i < lineas.size(); ++i) {
        ultima = filas.Nueva();
        filas[ultima][QStringLiteral("DES")] = lineas[i];
    }
    return {primera, ultima};
}

namespace {

// A document line as the layouts read it.
struct Linea {
    int Lin = 0;
    TDatosDetalle Detalle;
};

// The condition of a text value, quotes doubled so that it stays one value.
QString Condiciones(int Ano, const QString& Serie, int Codigo) {
    // For year 2024, series A and number 15 the parts are ANO=2024, SER= with the quoted A, and
    // COD=15. They are the leading fields of the order used by all the queries in Filas, so one
    // text serves them all.
    return QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("SER=") + TextoCondicion(Serie),
                       QStringLiteral("COD=") + QString::number(Codigo)}
        .join(kSep);
}

// ---------------------------------------------------------------------------
// One run

class TRun {
public:
    // Keeps a reference to the run's data, which must outlive this object. Partes, Pagina,
    // Cliente, Documento and Pie have to be filled before Filas is called.
    TRun(TEjecucion& e, int Ano, const QString& Serie, int Codigo) : e_(e), ano_(Ano), serie_(Serie), codigo_(Codigo) {}

    // The rows of the document: the work, each line with its description
    // and lots, the fixed observations, and the last page filled.
    void Filas(TFilas& filas);

private:
    // Returns the position of the line's last row.
    int FilaArticulo(TFilas& filas, const Linea& l);
    void Lotes(TFilas& filas, db::TDataSet* lotes, int lin, int ultima);
    void FilaTexto(TFilas& filas, const QString& texto);
    void Observaciones(TFilas& filas);
    Linea LeerLinea(const db::TDataSet& ds) const;
    Linea LeerLineaAgrupada(const db::TDataSet& ds) const;

    TEjecucion& e_;
    int ano_;
    QString serie_;
    int codigo_;
};

Linea TRun::LeerLinea(const db::TDataSet& ds) const {
    Linea l;
    TDatosDetalle& d = l.Detalle;
    LeerDetalleVenta(ds, e_.Documento.Fecha, true, d);
    l.Lin = ds.Entero(QStringLiteral("LIN"));
    if (e_.Factura) {
        const int calb = ds.Entero(QStringLiteral("CALB"));
        // Series A and number 15 print as "A.15". A line that comes from no delivery note has 0
        // here and keeps an empty reference.
        if (calb != 0) d.NAlbaran = ds.Texto(QStringLiteral("SERALB")) + QLatin1Char('.') + QString::number(calb);
        d.FechaAlb = ds.Entero(QStringLiteral("FecAlbaran"));
    }
    if (!e_.Factura) {
        // This field is brought only by the delivery note query, as CALB and FecAlbaran are only
        // by the invoice one; reading them has to stay within the matching branch.
        const double dtoCabecera = ds.Real(QStringLiteral("PORDTO_17_ANO_SER_COD"));
        // Both discounts are applied one after the other, then VAT and surcharge. A price of 10
        // with 10 % on the line, 5 % in the header, 21 % VAT and no surcharge gives 10 * 0.9 *
        // 0.95 * 1.21 = 10.3455 before rounding.
        d.PreConIVA = RedondearImporte(d.Precio * (1 - d.Descuento / 100) * (1 - dtoCabecera / 100) *
                                       (1 + d.Iva / 100) * (1 + d.Recargo / 100));
        // Worked out from the price already rounded, so that the printed price times the quantity
        // agrees with the printed amount.
        d.ImporteConIVA = RedondearImporte(d.PreConIVA * d.Cantidad);
    }
    return l;
}

// The article row, the description and the figures of a line.
int TRun::FilaArticulo(TFilas& filas, const Linea& l) {
    const TDatosDetalle& d = l.Detalle;
    const bool valorado = e_.Valorado;
    const auto [articulo, ultimaFila] = FilasDetalle(filas, d, e_.Partes);
    const QString total = Importe(d.Importe);
    // A line with no amount, such as one that is only text, prints no currency sign.
    const QString moneda = d.Importe != 0 ? QStringLiteral("€") : QString();
    // The figures of a line's first row ("D" fields) and of its last row.
    auto primera = [&](Fila& f) {
        f[QStringLiteral("CAND")] = Numero(d.Cantidad);
        if (e_.Factura) {
            f[QStringLiteral("ALB")] = d.NAlbaran;
            f[QStringLiteral("FECALB")] = FechaTexto(d.FechaAlb);
        }
        // A document without prices still shows its quantities, so the return comes after them;
        // the same holds in the other lambda.
        if (!valorado) return;
        f[QStringLiteral("PRED")] = Importe(d.Precio);
        f[QStringLiteral("DTOD")] = Numero(d.Descuento);
        f[QStringLiteral("TOTD")] = total;
        f[QStringLiteral("SIMMOD")] = moneda;
    };
    auto ultima = [&](Fila& f) {
        f[QStringLiteral("CAN")] = Numero(d.Cantidad);
        if (!valorado) return;
        f[QStringLiteral("PRE")] = Importe(d.Precio);
        f[QStringLiteral("DTO")] = Numero(d.Descuento);
        f[QStringLiteral("IVA")] = Numero(d.Iva);
        f[QStringLiteral("REC")] = Numero(d.Recargo);
        f[QStringLiteral("TOT")] = total;
        f[QStringLiteral("SIMMON")] = moneda;
        f[QStringLiteral("IMPBRU")] = Importe(d.ImporteBruto);
        // LeerLinea works out the prices with VAT for delivery notes only, so invoices leave these
        // fields unset.
        if (!e_.Factura) {
            f[QStringLiteral("PREIVA")] = Importe(d.PreConIVA);
            f[QStringLiteral("IMPIVA")] = Importe(d.ImporteConIVA);
        }
    };
    if (e_.Partes.Fijo) {
        Fila& f = filas[articulo];
        f[QStringLiteral("CAND")] = Numero(d.Cantidad);
        if (e_.Factura) {
            f[QStringLiteral("ALB")] = d.NAlbaran;
            f[QStringLiteral("FECALB")] = FechaTexto(d.FechaAlb);
        }
        // The single row takes the plain fields. Of the "D" fields only the quantity is set,
        // above, and the "D" prices stay empty in a fixed layout.
        ultima(f);
        f[QStringLiteral("DESEXT")] = d.Descripcion;
    } else {
        // With a description of three rows the "D" figures land on row one and the plain ones on
        // row three. The layout prints whichever set it has fields for, which puts the figures
        // beside the start or the end of the description. With a single row both sets share it.
        primera(filas[articulo]);
        ultima(filas[ultimaFila]);
    }
    return ultimaFila;
}

// A row of text (a lot): no figures; in the wrapped form its further lines
// take rows of their own.
void TRun::FilaTexto(TFilas& filas, const QString& texto) {
    if (e_.Partes.Fijo) {
        filas[filas.Nueva()][QStringLiteral("DESEXT")] = texto;
        return;
    }
    const QStringList lineas = Envolver(texto, e_.Partes.CaracteresDescripcion);
    for (const QString& l : lineas) filas[filas.Nueva()][QStringLiteral("DES")] = l;
}

// The lots of line `lin`, from where the walk stopped; `ultima` is the
// line's last row.
void TRun::Lotes(TFilas& filas, db::TDataSet* lotes, int lin, int ultima) {
    // The layout decides the form: if a data text on the page shows LOTE, lots go in their own
    // columns; otherwise each becomes a line of text in the description.
    const bool enColumna = e_.Pagina.DatoTexto(QStringLiteral("LOTE"));
    bool primero = true;
    for (; !lotes->Eof(); lotes->Next()) {
        const int l = lotes->Entero(QStringLiteral("LIN"));
        if (l > lin) break;  // kept for the next line
        // Lots whose line number has been passed, because no such line was read, are skipped;
        // otherwise they would block the walk.
        if (l < lin) continue;
        const QString lote = lotes->Texto(QStringLiteral("LOTE"));
        const int caducidad = lotes->Entero(QStringLiteral("FCAD"));
        if (enColumna) {
            // The first lot shares the line's last row, beside its figures, and each further lot
            // takes a new row.
            const int f = primero ? ultima : filas.Nueva();
            filas[f][QStringLiteral("LOTE")] = lote;
            filas[f][QStringLiteral("FCAD")] = FechaTexto(caducidad);
        } else {
            QString texto = QStringLiteral("  Lote: ") + lote;
            // The setting and the check for no date apply only to this text form; the column form
            // above writes FCAD for every lot.
            if (ParametrosActual().SiFechaCadLotes && caducidad != 0)
                texto += QStringLiteral(" - F.Cad: ") + FechaTexto(caducidad);
            FilaTexto(filas, texto);
        }
        primero = false;
    }
}

// The fixed observations, in their memo or as the last rows of the page.
void TRun::Observaciones(TFilas& filas) {
    const PartesCodigo& p = e_.Partes;
    // A fixed layout, or one with its own memo for these observations, gets them there and spends
    // no detail rows on them.
    if (p.Fijo || e_.Pagina.Tiene(QStringLiteral("MemoOBSFijas"))) {
        ImprimirModeloRave(21, QStringLiteral("MemoOBSFijas"), e_.Pie.ObsFijas, true);
        return;
    }
    QStringList lineas;
    const int m = DividirTextoEnLineas(e_.Pie.ObsFijas, p.CaracteresDescripcion, true, kMaximoLineas, lineas);
    if (m <= 0) return;
    // The text is pushed to the bottom of the page. With 30 detail rows, 22 used and 3 lines of
    // text, 8 are free, so 5 blank rows come first and the text takes the last 3. If the text just
    // fits or is longer than the space, no blanks are added.
    const int libres = p.LineasDetalle - filas.FilasPagina;
    if (libres > m) {
        for (int i = 0; i < libres - m; ++i) filas.Vacia();
        // The blank rows are counted here by hand; otherwise the final filling in Filas would pad
        // the same page again.
        filas.FilasPagina += libres - m;
    }
    for (int i = 0; i < m; ++i) filas[filas.Nueva()][QStringLiteral("OBSLIN")] = lineas[i];
}

void TRun::Filas(TFilas& filas) {
    const QString condiciones = Condiciones(ano_, serie_, codigo_);
    std::unique_ptr<db::TDataSet> lotes, lineas;
    // Tested before Factura: the grouped form has its own line file, with other field names, and
    // opens no lots.
    if (e_.Agrupado) {
        lineas = AbrirConsultaFichero(75, QStringLiteral("ANO,SER,COD,LIN"),
                                      QStringLiteral("ART,REF,UNIMED,DES,CAN,PRE,PORDTO,TOT,DESEXT"), condiciones);
    } else if (e_.Factura) {
        lineas = AbrirConsultaFichero(
            20, QStringLiteral("ANO,SER,COD,LIN"),
            QStringLiteral("ART,BAR_9_ART,REF_9_ART,UNIMED_9_ART,DES,DESEXT,IVA,CAN,PREBRU,PORDTO,TOT,REGFIS_10_CLI,"
                           "ANOALB,SERALB,CALB,FEC_17_ANOALB_SERALB_CALB AS FecAlbaran,IMPBRU"),
            condiciones);
    } else {
        // Lots are read only for ungrouped delivery notes and with traceability on. In the other
        // cases the pointer stays null, and the loop tests it.
        if (ParametrosActual().SiTrazabilidad)
            lotes = AbrirConsultaFichero(113, QStringLiteral("ANO,SER,COD,LIN,LOTE"), QStringLiteral("CAN,FCAD"),
                                         condiciones);
        lineas = AbrirConsultaFichero(
            18, QStringLiteral("ANO,SER,COD,LIN"),
            QStringLiteral("ART,BAR_9_ART,REF_9_ART,UNIMED_9_ART,DES,DESEXT,IVA,CAN,PREBRU,PORDTO,TOT,REGFIS_10_CLI,"
                           "PORDTO_17_ANO_SER_COD,TOT_17_ANO_SER_COD,IMPBRU"),
            condiciones);
    }
    bool primera = true;
    // The query may come back null; the document then has no line rows, but the observations and
    // the filling still run.
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        // The work goes in a row of its own above the first line, so a document without lines does
        // not show it, and neither does the grouped form.
        if (primera && !e_.Agrupado && e_.Cliente.Obra != 0)
            filas[filas.Nueva()][e_.Partes.Fijo ? QStringLiteral("DESEXT") : QStringLiteral("DES")] =
                QStringLiteral("OBRA: ") + e_.Cliente.DesObra;
        primera = false;
        const Linea l = e_.Agrupado ? LeerLineaAgrupada(*lineas) : LeerLinea(*lineas);
        const int ultima = FilaArticulo(filas, l);
        if (lotes) Lotes(filas, lotes.get(), l.Lin, ultima);
    }
    CerrarConsulta(lotes);
    CerrarConsulta(lineas);
    // Has to come after all the lines, since it measures the space left on the last page.
    Observaciones(filas);
    // Fills the last page up to its fixed number of rows, which keeps what follows the detail in
    // place: with 30 rows and 27 used, 3 blank ones are added.
    if (!e_.Partes.Fijo)
        for (int i = filas.FilasPagina; i < e_.Partes.LineasDetalle; ++i) filas.Vacia();
}

// A line of the grouped line file: no VAT, barcode, gross amount or prices
// with VAT; the extended description is the one the grouped file holds (the
// memo of the group's first line: the file's line numbers are its own, not
// the delivery note's).
Linea TRun::LeerLineaAgrupada(const db::TDataSet& ds) const {
    Linea l;
    TDatosDetalle& d = l.Detalle;
    // FilaArticulo also writes the VAT, gross amount and prices with VAT of grouped lines, which
    // this file does not hold, so those members need the cleared values.
    LimpiarDatosDetalle(d);
    l.Lin = ds.Entero(QStringLiteral("LIN"));
    d.Articulo = ds.Entero(QStringLiteral("ART"));
    d.RefProveedor = ds.Texto(QStringLiteral("REF"));
    d.Medida = ds.Texto(QStringLiteral("UNIMED"));
    d.Cantidad = ds.Real(QStringLiteral("CAN"));
    d.Precio = ds.Real(QStringLiteral("PRE"));
    d.Descuento = ds.Real(QStringLiteral("PORDTO"));
    d.Importe = ds.Real(QStringLiteral("TOT"));
    d.Descripcion = DescripcionLinea(ds);
    return l;
}

// ---------------------------------------------------------------------------
// Bands, footer and output

void OcultarBanda(const char* banda) { ImprimirModeloRave(23, QString::fromLatin1(banda), QString(), true); }

// Hides the footer bands that do not belong to this kind of document. A valued delivery note keeps
// BandaPie and one without prices keeps BandaPieSinValorar; an invoice keeps BandaPieFacturas
// together with BandaPieRetencion or BandaPie.
void BandasYPie(const TEjecucion& e) {
    if (e.Factura) {
        AsignarEtiquetasPie(e);
        // The two bands exclude each other: an invoice with withholding shows BandaPieRetencion in
        // place of BandaPie.
        OcultarBanda(e.Pie.SiRetencion ? "BandaPie" : "BandaPieRetencion");
        OcultarBanda("BandaPieSinValorar");
        OcultarBanda("BandaPieCompras");
        return;
    }
    if (!e.Valorado) {
        OcultarBanda("BandaPie");
    } else {
        OcultarBanda("BandaPieSinValorar");
        // The footer labels are set only on this branch, since without prices the band that holds
        // the totals is hidden.
        AsignarEtiquetasPie(e);
    }
    OcultarBanda("BandaPieRetencion");
    OcultarBanda("BandaPieCompras");
    OcultarBanda("BandaPieFacturas");
}

void EnviarCorreo(const TEjecucion& e, int Ano, const QString& Serie, int Codigo, const QString& Mail,
                  const QString& Asunto, const QString& Mensaje) {
    TAplicacion& app = AplicacionObligatoria();
    const QString nombre = NombreFicheroCorreo(Ano, Serie, Codigo);
    const RParametrosActual& p = ParametrosActual();
    if (!p.EnvioOutLook) {
        // The designed models have the one page "Pagina1", which the mail
        // sender prints when no page list is given.
        EnviarModeloRaveEMail(e.Informe, QString(), nombre, Mail, QString(), Asunto, Mensaje, false);
        return;
    }
    // The folder has to exist before the PDF is written into it.
    os::CrearCarpetaRuta(app.RutaTemporales);
    // The argument is page, folder and file name separated by semicolons. The attachment path
    // below must be built from the same folder and name, with .PDF added, or the mail would look
    // for another file.
    ImprimirModeloRave(12, e.Informe, QStringLiteral("Pagina1;") + app.RutaTemporales + QLatin1Char(';') + nombre,
                       true);
    const QString adjunto = os::RutaReal(app.RutaTemporales + QLatin1Char('\\') + nombre + QStringLiteral(".PDF"));
    // A sender installed in the services takes precedence over the library's own; note that the
    // two take their arguments in a different order.
    if (ServiciosModelosImpresion().EnviarEMailOutlook)
        ServiciosModelosImpresion().EnviarEMailOutlook(Mail, Asunto, Mensaje, QStringList{adjunto}, p.AutoEnviar);
    else
        EnviarEMailOutlook(Asunto, Mensaje, nombre, adjunto, Mail, QString(), p.AutoEnviar);
}

void Salida(const TEjecucion& e, int Ano, const QString& Serie, int Codigo, const QString& Mail, const QString& Asunto,
            const QString& Mensaje) {
    switch (e.Salida) {
    case report::Salida::Pantalla: ImprimirModeloRave(5, e.Informe, QString(), true); break;
    case report::Salida::Impresora: ImprimirModeloRave(3, e.Informe, QString(), true); break;
    case report::Salida::PDF: ImprimirModeloRave(4, e.Informe, QString(), true); break;
    case report::Salida::PantallaDocumento: ImprimirModeloRave(9, e.Informe, QString(), true); break;
    case report::Salida::Correo: EnviarCorreo(e, Ano, Serie, Codigo, Mail, Asunto, Mensaje); break;
    // For this output Mail and Asunto are not mail data: they carry the target folder and the file
    // name. It is served for invoices only.
    case report::Salida::FicheroPDF:
        if (e.Factura)
            ImprimirModeloRave(12, e.Informe, QStringLiteral("Pagina1;") + Mail + QLatin1Char(';') + Asunto, true);
        break;
    default: break;
    }
}

// The caller sets the kind of document, the output and the flags in e; the rest is filled here, in
// an order in which later steps read what earlier ones left. Each early return comes before any
// output.
void Ejecutar(TEjecucion& e, int Ano, const QString& Serie, int Codigo, int Modelo, const QString& Mail,
              const QString& Asunto, const QString& Mensaje) {
    report::TProyectoModelos proyecto;
    if (!AbrirProyectoDisenado(Modelo, proyecto)) return;
    report::TInformeModelo* informe =
        proyecto.Informe(e.Factura ? QStringLiteral("Factura") : QStringLiteral("Albaran"));
    // A project may hold a report of its own for the document or a single one named "Unico" for
    // either. With neither of them nothing is printed, and no message is given.
    if (!informe) informe = proyecto.Informe(QStringLiteral("Unico"));
    if (!informe) return;
    e.Informe = informe->Nombre;

    // The limits come from the code stored in the project, not from the model number used to find
    // it.
    DescomponerCodigo(proyecto.Codigo, e.Partes);
    // Only wrapped layouts need these two values: without a row count the pages cannot be filled,
    // and without a width the description cannot be divided.
    if (!e.Partes.Fijo && e.Partes.LineasDetalle == 0) {
        Aviso(QStringLiteral("No se ha indicado el nº de Lineas de detalle del impreso"));
        return;
    }
    if (!e.Partes.Fijo && e.Partes.CaracteresDescripcion == 0) {
        Aviso(QStringLiteral("No se ha indicado el nº caracteres de descripción del impreso"));
        return;
    }

    ImprimirModeloRave(0, e.Informe, QString(), true);
    ImprimirModeloRave(7, QStringLiteral("Eti"), QString(), true);
    // The list of components answers the later questions on what the page has: the customer's
    // order labels, the lot column and the observations memo. It must be complete before the rows
    // are built.
    if (const report::TPagina* pagina = informe->Pagina(QStringLiteral("Pagina1")))
        for (const report::TElemento& c : pagina->Elementos)
            e.Pagina.Componentes.push_back({c.Nombre, c.Tipo, c.Texto});
    // Set before DatosImpresionDocumento receives e.Documento, and only for a layout that has
    // somewhere to show the customer's order.
    if (e.Factura)
        e.Documento.SiDatosSuPedido =
            e.Pagina.Tiene(QStringLiteral("EtiSuPedido")) || e.Pagina.Tiene(QStringLiteral("EtiSuPedidoFecha"));

    LeerDatosEmpresa(e.Empresa);
    LeerDatosCliente(e.Tipo, 0, Ano, Serie, Codigo, e.Cliente);
    DatosImpresionDocumento(e.Tipo, 0, Ano, Serie, Codigo, e.Partes.CaracteresDescripcion, e.Documento, e.Pie);
    TextosTotales(e.Pie, false);
    // The blocks and the open report are the unit's print state.
    TEstadoImpresionComun& estado = e.Factura ? static_cast<TEstadoImpresionComun&>(ProcesosFactura::Estado())
                                              : static_cast<TEstadoImpresionComun&>(ProcesosAlbaran::Estado());
    // Both units' states share a common base, so one set of assignments serves either kind of
    // document.
    estado.InformeActual = e.Informe;
    estado.PaginaActual = e.Informe + QStringLiteral(".Pagina1");
    estado.DatosEmpresa = e.Empresa;
    estado.DatosCliente = e.Cliente;
    estado.DatosDocumento = e.Documento;
    estado.DatosPie = e.Pie;
    AsignarEtiquetasCabecera(e);

    TFilas filas(e.Partes);
    TRun(e, Ano, Serie, Codigo).Filas(filas);
    std::unique_ptr<db::TTablaMemoria> tabla = TablaImpresion(filas);
    // Declared after the table on purpose: locals are destroyed in reverse order, so the pointer
    // is cleared while the table still exists.
    GuardaConexion guarda;
    Conexion6().DataSet = tabla.get();
    BandasYPie(e);
    Salida(e, Ano, Serie, Codigo, Mail, Asunto, Mensaje);
}

// Routines return nothing: a failure on the way is told to the user here,
// and nothing is output.
template <class F>
void Protegido(F&& f) {
    // Only database errors are turned into a message; any other exception goes on to the caller.
    try {
        f();
    } catch (const db::ErrorBD& x) {
        Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
    }
}

}  // namespace
}  // namespace disenado

void ImprimirAlbaranDisenado(int Ano, const QString& Serie, int Codigo, bool Valorado, int Modelo, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    disenado::Protegido([&] {
        disenado::TEjecucion e;
        e.Tipo = tdAlbaran;
        e.Valorado = Valorado;
        e.Salida = Salida;
        // The copy text is taken from the unit's state, so whoever prints several copies has to
        // set it before each call.
        e.TextoCopia = ProcesosAlbaran::Estado().TextoCopia;
        disenado::Ejecutar(e, Ano, Serie, Codigo, Modelo, Mail, Asunto, Mensaje);
    });
}

void ImprimirFacturaDisenado(int Ano, const QString& Serie, int Codigo, int Modelo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje, bool EsCopia) {
    disenado::Protegido([&] {
        disenado::TEjecucion e;
        // This flag selects the invoice report, line query, figures and print state further down;
        // Tipo selects the data read for the header and footer.
        e.Factura = true;
        e.Tipo = tdFactura;
        e.Salida = Salida;
        e.EsCopia = EsCopia;
        disenado::Ejecutar(e, Ano, Serie, Codigo, Modelo, Mail, Asunto, Mensaje);
    });
}

void ImprimirAlbaranAgrupado(int Ano, const QString& Serie, int Codigo, bool Valorado, int Modelo, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    disenado::Protegido([&] {
        // The header loading leaves the delivery note's lines in data file 75
        // (merged by article when the user asks for it).
        ProcesosAlbaran::LimpiarDatosCabecera();
        // Must finish before Ejecutar, which reads the grouped lines from that file. Being inside
        // Protegido, a database error here ends the job before anything is printed.
        ProcesosAlbaran::LeerDatosAlbaran(Ano, Serie, Codigo, Modelo);
        disenado::TEjecucion e;
        e.Tipo = tdAlbaran;
        // Makes Filas read the grouped file in place of the delivery note's own lines, which also
        // leaves out the lots and the work row.
        e.Agrupado = true;
        e.Valorado = Valorado;
        e.Salida = Salida;
        disenado::Ejecutar(e, Ano, Serie, Codigo, Modelo, Mail, Asunto, Mensaje);
    });
}

}  // namespace vkt
