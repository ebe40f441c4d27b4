// Model 16: sales delivery notes, invoices and purchase delivery notes on a
// model file that holds one designed sheet per page; the sheets are filled in
// turn and the document is output once with the list of the sheets used.
#include <vector>

#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionPedido.h"
#include "printing/ModelosFirma.h"
#include "printing/ProcesosAlbaran.h"
#include "printing/ProcesosFactura.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt {

using pedido::Op;

namespace {

// Decides the rows per sheet, the sheet design, the files read and the labels used. Factura has
// its own design with 49 rows, while Albaran and Compra share the one with 20. Compra reads its
// lines from file 26 and prints the supplier where the others print the customer.
enum class TTipo16 { Albaran, Factura, Compra };

// A document line and the description lines it prints.
struct TLinea16 {
    int Articulo = 0;
    double Cantidad = 0, Precio = 0, Descuento = 0, Total = 0;
    QString Texto;
    QStringList Memo;  // with the extended description
    // Set from VentasConMemo for sales and left false for purchases. When it is true, Texto is not
    // printed at all, even if Memo comes out empty.
    bool ConMemo = false;
};

// Walks the lines with the same code twice: Hojas counts the sheets without writing, then Escribir
// fills them. LeerLineas comes first because both walks read lineas_, and ListaPaginas comes last
// because it reads the hoja_ that a walk leaves behind. Sharing one walk keeps the count checked
// against the model equal to the sheets really filled.
class TModelo16 {
public:
    // An invoice is valued whatever Valorado says, so only the two kinds of delivery note can
    // leave the price columns out.
    TModelo16(TTipo16 Tipo, bool Valorado, report::Salida Salida)
        : tipo_(Tipo), valorado_(Tipo == TTipo16::Factura || Valorado), salida_(Salida),
          filas_(Tipo == TTipo16::Factura ? 49 : 20),
          informe_(Tipo == TTipo16::Factura ? QStringLiteral("FacturaModelo16") : QStringLiteral("AlbaranModelo16")) {}

    const QString& Informe() const { return informe_; }

    // The lines of the document, read before anything prints.
    void LeerLineas(int Ano, const QString& Serie, int Codigo) {
        const bool compra = tipo_ == TTipo16::Compra;
        // Purchase lines are queried without DESEXT, so the memo setting must not reach them.
        const bool memo = !compra && ParametrosActual().VentasConMemo;
        const int fichero = compra ? 26 : tipo_ == TTipo16::Factura ? 20 : 18;
        // The field list has to name what the loop below asks for: purchases keep the discount in
        // DTO1, sales in PORDTO.
        auto l = AbrirConsultaFichero(fichero, QStringLiteral("ANO,SER,COD,LIN"),
                                      compra ? QStringLiteral("ART,DES,CAN,PREBRU,DTO1,TOT")
                                             : QStringLiteral("ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT"),
                                      cabecera::CondicionesClave(Ano, Serie, Codigo));
        for (; l && !l->Eof(); l->Next()) {
            TLinea16 x;
            x.Articulo = l->Entero(QStringLiteral("ART"));
            x.Texto = l->Texto(QStringLiteral("DES"));
            x.Cantidad = l->Real(QStringLiteral("CAN"));
            x.Precio = l->Real(QStringLiteral("PREBRU"));
            x.Descuento = l->Real(compra ? QStringLiteral("DTO1") : QStringLiteral("PORDTO"));
            x.Total = l->Real(QStringLiteral("TOT"));
            x.ConMemo = memo;
            // Wrapped at reading time, to 40 characters, because the number of sheets depends on
            // how many rows the text takes.
            if (memo) x.Memo = pedido::Envolver(QuitarLineasFinales(l->Texto(QStringLiteral("DESEXT"))), 40);
            lineas_.push_back(std::move(x));
        }
        CerrarConsulta(l);
    }

    // The sheets the lines fill (at least one).
    int Hojas() {
        // With escribir_ off, Recorrer reaches neither Cabecera nor the footer, so the count needs
        // no header data and can run while e_ is still null.
        escribir_ = false;
        Recorrer([] {});
        return hoja_;
    }

    // Fills every sheet: the header on each, the footer on the last.
    void Escribir(const TEstadoImpresionComun& e, const std::function<void()>& Pie) {
        // Cabecera reads through this pointer, so it is set before the walk starts, and the object
        // must stay alive until the walk ends.
        e_ = &e;
        escribir_ = true;
        // The cast keeps the fraction for the rounding: 50 lines over 49 rows give about 1.02,
        // where an integer division would already have dropped to 1.
        if (tipo_ == TTipo16::Factura) total_ = RedondearArriba(double(e.LineasDocumento) / filas_);
        Recorrer(Pie);
    }

    // Uses the sheet reached by the latest walk: 3 gives "Pagina1,Pagina2,Pagina3", the same names
    // that Recorrer and CambiarHoja select.
    QString ListaPaginas() const {
        QStringList p;
        for (int i = 1; i <= hoja_; ++i) p << QStringLiteral("Pagina%1").arg(i);
        return p.join(QLatin1Char(','));
    }

    // Writes on the sheet selected at that moment, which is the last one because Recorrer calls it
    // after its loop. f is null for delivery notes, which list no due dates.
    void EscribirPie(const TEstadoImpresionComun& e, const ProcesosFactura::TEstadoFactura* f) {
        Texto("EtiImporteNeto", pedido::Importe(e.Suma));
        if (e.ImpDescuento != 0) {
            // Delivery notes get the percent sign on every output, invoices on the printer only.
            const bool porcentaje = tipo_ != TTipo16::Factura || salida_ == report::Salida::Impresora;
            const QString dto = pedido::Numero(e.PorDescuento);
            Texto("EtiPorcDto", dto.isEmpty() || !porcentaje ? dto : dto + QLatin1Char('%'));
            Texto("EtiDescuento", pedido::Importe(e.ImpDescuento));
        }
        // One labelled row per VAT group, the first on the labels ending in 1.
        for (int k = 1; k <= MaxFilasIVA; ++k) {
            const RDesgloseIVA& g = e.TablaIva[size_t(k)];
            // The first group is not filtered here. As k is also the label suffix, a skipped group
            // leaves its row unused: with groups 1 and 3 filled, they print on rows 1 and 3.
            if (k > 1 && g.Base == 0 && g.CuoIva == 0) continue;
            const QString n = QString::number(k);
            Texto("EtiBase", n, pedido::Importe(g.Base));
            Texto("EtiPorcIva", n, pedido::Numero(g.PorIva));
            Texto("EtiCuotaIva", n, pedido::Importe(g.CuoIva));
            Texto("EtiPorcRec", n, pedido::Numero(g.PorRec));
            Texto("EtiCuotaRec", n, pedido::Importe(g.CuoRec));
        }
        Texto("EtiTotal", pedido::Importe(e.Total));
        // Goes through Op directly, so an empty description is written too, where Texto would
        // leave the label untouched.
        Op(1, QStringLiteral("EtiFormaPago"), e.FPagoDescripcion);
        // The dates and amounts are read from index 1, and a count above NVtosMaximo is cut to it.
        // Two due dates make a single text of the form "1. date  amount 2. date  amount".
        QStringList v;
        if (f)
            for (int k = 1; k <= std::min(f->NVtos, ProcesosFactura::NVtosMaximo); ++k)
                v << QString::number(k) + QStringLiteral(". ") + FechaTexto(f->FechaVto[size_t(k)]) +
                         QStringLiteral("  ") + ImporteTexto(true, f->ImpVto[size_t(k)]);
        Op(1, QStringLiteral("EtiVencimientos"), v.join(QLatin1Char(' ')));
    }

private:
    // Does not look at escribir_: the footer uses it, and Recorrer calls the footer in the writing
    // walk only.
    static void Texto(const char* n, const QString& v) {
        if (!v.isEmpty()) Op(1, QString::fromLatin1(n), v);
    }
    static void Texto(const char* n, const QString& k, const QString& v) {
        if (!v.isEmpty()) Op(1, QString::fromLatin1(n) + k, v);
    }
    // Chosen by its int row number, and the one overload that obeys escribir_, which lets Linea
    // run unchanged in both walks. "EtiDES" with row 7 writes to "EtiDES7".
    void Texto(const char* n, int r, const QString& v) const {
        if (escribir_ && !v.isEmpty()) Op(1, QString::fromLatin1(n) + QString::number(r), v);
    }

    // Between lines, linea_ is the last row used on the current sheet, 0 on a fresh one, so adding
    // one gives the row where the next line starts.
    void Recorrer(const std::function<void()>& Pie) {
        hoja_ = 1;
        linea_ = 0;
        if (escribir_) {
            pedido::SeleccionarInforme(informe_, QStringLiteral("Pagina1"));
            Cabecera();
        }
        for (size_t i = 0; i < lineas_.size(); ++i) {
            ++linea_;
            Linea(lineas_[i]);
            // A sheet is opened only if another line follows, so a full last sheet adds no blank
            // one. With 20 rows, 20 one-row lines stay on one sheet; with 21, the last goes to row
            // 1 of sheet 2.
            if (linea_ == filas_ && i + 1 < lineas_.size()) {
                CambiarHoja();
                linea_ = 0;
            }
        }
        if (escribir_) Pie();
    }

    // Counts the sheet in both walks but selects and heads it only when writing. The row is left
    // to the caller: Recorrer resets it to 0 because it adds one before the next line, while Linea
    // sets 1 because it writes at once.
    void CambiarHoja() {
        ++hoja_;
        if (!escribir_) return;
        pedido::SeleccionarInforme(informe_, QStringLiteral("Pagina%1").arg(hoja_));
        Cabecera();
    }

    // The article code goes on the line's first row and the figures on its last. With 20 rows, a
    // three-row memo starting on row 19 fills 19 and 20, then row 1 of the next sheet, where its
    // figures go too.
    void Linea(const TLinea16& l) {
        if (tipo_ != TTipo16::Compra && linea_ == filas_ + 1) {
            CambiarHoja();
            linea_ = 1;
        }
        Texto("EtiCOD", linea_, l.Articulo != 0 ? QString::number(l.Articulo) : QString());
        if (!l.ConMemo) {
            Texto("EtiDES", linea_, l.Texto);
        } else if (!l.Memo.isEmpty()) {
            for (const QString& t : l.Memo) {
                if (linea_ == filas_ + 1) {
                    CambiarHoja();
                    linea_ = 1;
                }
                Texto("EtiDES", linea_, t);
                ++linea_;
            }
            // The loop stops one row past the last text. Stepping back puts the figures beside
            // that text and leaves linea_ as Recorrer expects it.
            --linea_;
        }
        Texto("EtiUNI", linea_, pedido::Numero(l.Cantidad));
        if (!valorado_) return;
        Texto("EtiPRE", linea_, pedido::Importe(l.Precio));
        Texto("EtiDTO", linea_, pedido::Numero(l.Descuento));
        Texto("EtiIMP", linea_, pedido::Importe(l.Total));
    }

    void Cabecera() const {
        const TEstadoImpresionComun& e = *e_;
        const bool compra = tipo_ == TTipo16::Compra;
        // Purchases and the printer pass just "jpg" for the logo; other outputs pass an image path
        // taken from a setting, one for invoices and another for delivery notes.
        if (compra || salida_ == report::Salida::Impresora)
            Op(2, QStringLiteral("Logo"), QStringLiteral("jpg"));
        else
            Op(2, QStringLiteral("Logo"),
               pedido::RutaImagenDatos(pedido::Ajuste(tipo_ == TTipo16::Factura ? QStringLiteral("FACTURA16_LOGO")
                                                                                : QStringLiteral("ALBARAN16_LOGO"))));
        // LeerDatosAlbaranCompra stores the supplier's name and address in the customer fields but
        // the code in CodProveedor, so the code needs its own source here.
        const int codigo = compra ? ProcesosAlbaran::Estado().CodProveedor : e.CodCliente;
        Op(1, QStringLiteral("EtiCliente"), QString::number(codigo));
        Op(1, QStringLiteral("EtiCif"), e.NifCliente);
        Op(1, QStringLiteral("EtiNombre"), e.NombreCliente);
        Op(1, QStringLiteral("EtiDireccion"), e.DireccionCliente);
        Op(1, QStringLiteral("EtiPoblacion"),
           e.PostalCliente != 0 ? NumeroConCeros(e.PostalCliente, 5) + QLatin1Char(' ') + e.PoblacionCliente
                                : e.PoblacionCliente);
        Op(1, QStringLiteral("EtiProvincia"), e.ProvinciaCliente);
        Op(1, tipo_ == TTipo16::Factura ? QStringLiteral("EtiFactura") : QStringLiteral("EtiAlbaran"),
           e.SerieDocumento + QLatin1Char('/') + QString::number(e.CodigoDocumento));
        Op(1, QStringLiteral("EtiFecha"), FechaTexto(e.FechaDocumento));
        if (tipo_ == TTipo16::Factura) Op(1, QStringLiteral("EtiHoja"), QStringLiteral("%1 de %2").arg(hoja_).arg(total_));
    }

    TTipo16 tipo_;
    bool valorado_;
    report::Salida salida_;
    int filas_;
    QString informe_;
    std::vector<TLinea16> lineas_;
    const TEstadoImpresionComun* e_ = nullptr;
    bool escribir_ = false;
    int hoja_ = 1, linea_ = 0, total_ = 0;
};

// The sheets of Informe in model file 16.
int HojasModelo16(const QString& Informe) {
    // A report that the model file does not hold gives 0, which PrepararModelo16 refuses because
    // Hojas returns at least 1.
    report::TProyectoModelos p = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(16)));
    const report::TInformeModelo* i = p.Informe(Informe);
    return i ? int(i->Paginas.size()) : 0;
}

// Loads the model and checks that its sheets hold the document; false,
// after a message, when they do not.
bool PrepararModelo16(TModelo16& m) {
    // The lines must have been read, since Hojas walks them. The check comes before any label is
    // written: a document needing 3 sheets on a model with 2 stops here with the message.
    if (!pedido::AbrirModelo(16, m.Informe())) return false;
    const int hojas = m.Hojas(), hay = HojasModelo16(m.Informe());
    if (hojas <= hay) return true;
    ui::Avisos().Aviso(QStringLiteral("El documento necesita %1 hojas y el modelo de impreso 16 sólo tiene %2")
                           .arg(hojas)
                           .arg(hay),
                       QStringLiteral("No se ha impreso nada"));
    return false;
}

// Turns db::ErrorBD alone into a message; other exceptions go on to the caller. A return inside f
// just ends that print.
void Proteger(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el documento"), x.Mensaje());
    }
}

void Salida16(TModelo16& m, bool Factura, int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
              const QString& Asunto, const QString& Mensaje) {
    SalidaFirma(m.Informe(), m.ListaPaginas(), Factura, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje);
}

}  // namespace

void ImprimirAlbaranModelo16(int Ano, const QString& Serie, int Codigo, bool Valorado, report::Salida Salida,
                             const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    Proteger([&] {
        ProcesosAlbaran::LimpiarDatosCabecera();
        TModelo16 m(TTipo16::Albaran, Valorado, Salida);
        m.LeerLineas(Ano, Serie, Codigo);
        if (!PrepararModelo16(m)) return;
        // Fills the shared state that e refers to, so it has to run before Escribir prints the
        // header from it.
        ProcesosAlbaran::LeerDatosAlbaran(Ano, Serie, Codigo, 16);
        const TEstadoImpresionComun& e = ProcesosAlbaran::Estado();
        m.Escribir(e, [&] {
            // An unvalued note gets no footer at all, so its payment terms are left out along with
            // the amounts.
            if (Valorado) m.EscribirPie(e, nullptr);
        });
        Salida16(m, false, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje);
    });
}

void ImprimirFacturaModelo16(int Ano, const QString& Serie, int Codigo, report::Salida Salida, const QString& Mail,
                             const QString& Asunto, const QString& Mensaje) {
    Proteger([&] {
        ProcesosFactura::LimpiarDatosCabecera();
        TModelo16 m(TTipo16::Factura, true, Salida);
        m.LeerLineas(Ano, Serie, Codigo);
        if (!PrepararModelo16(m)) return;
        ProcesosFactura::LeerDatosFactura(Ano, Serie, Codigo);
        const ProcesosFactura::TEstadoFactura& f = ProcesosFactura::Estado();
        // The invoice state is passed twice: as the common data and as the source of the due
        // dates.
        m.Escribir(f, [&] { m.EscribirPie(f, &f); });
        Salida16(m, true, Ano, Serie, Codigo, Salida, Mail, Asunto, Mensaje);
    });
}

void LeerDatosAlbaranCompra(int Ano, const QString& Serie, int Codigo) {
    ProcesosAlbaran::TEstadoAlbaran& e = ProcesosAlbaran::Estado();
    if (!LeerRegistro3(25, Ano, Serie, Codigo)) return;
    e.CodProveedor = cabecera::Entero(25, "PRO");
    e.AnoDocumento = cabecera::Entero(25, "ANO");
    e.SerieDocumento = cabecera::Texto(25, "SER");
    e.CodigoDocumento = cabecera::Entero(25, "COD");
    e.FechaDocumento = cabecera::Entero(25, "FEC");
    e.Total = cabecera::Real(25, "TOT");
    e.NumIvas = 0;
    for (int n = 1; n <= 3; ++n) {
        const QByteArray b = "BIVA" + QByteArray::number(n), p = "PIVA" + QByteArray::number(n),
                         c = "CIVA" + QByteArray::number(n);
        const double base = cabecera::Real(25, b.constData());
        if (base == 0) continue;
        // Counting up before indexing starts the groups at 1 and closes gaps: with BIVA1 at 0 and
        // BIVA2 at 100, the second lands in TablaIva[1], which EscribirPie prints on the first
        // row.
        RDesgloseIVA& g = e.TablaIva[size_t(++e.NumIvas)];
        g.Base = base;
        g.PorIva = cabecera::Real(25, p.constData());
        g.CuoIva = cabecera::Real(25, c.constData());
    }
    // The supplier goes into the customer fields so that Cabecera can print it with the code used
    // for sales. If the supplier is not found, those fields stay as they were.
    if (LeerRegistro1(11, e.CodProveedor)) {
        e.NombreCliente = cabecera::Texto(11, "NOM");
        e.DireccionCliente = cabecera::Texto(11, "DIR");
        e.PoblacionCliente = cabecera::Texto(11, "POB");
        e.ProvinciaCliente = cabecera::Texto(11, "PRO");
        e.PostalCliente = cabecera::Entero(11, "POS");
        e.NifCliente = cabecera::Texto(11, "NIF");
    }
}

void ImprimirAlbaranCompraModelo16(int Ano, const QString& Serie, int Codigo, bool Valorado) {
    Proteger([&] {
        // LeerDatosAlbaranCompra sets just some fields of the shared state and returns early when
        // the record is not found, so the state is cleared first to keep an earlier document out
        // of this one.
        ProcesosAlbaran::LimpiarDatosCabecera();
        TModelo16 m(TTipo16::Compra, Valorado, report::Salida::Pantalla);
        m.LeerLineas(Ano, Serie, Codigo);
        if (!PrepararModelo16(m)) return;
        LeerDatosAlbaranCompra(Ano, Serie, Codigo);
        const TEstadoImpresionComun& e = ProcesosAlbaran::Estado();
        m.Escribir(e, [&] {
            if (Valorado) m.EscribirPie(e, nullptr);
        });
        // Purchases go out through Op directly instead of SalidaFirma, as they take no mail data
        // and no choice of output.
        Op(5, m.Informe(), m.ListaPaginas());
    });
}

void ImprimirAlbaranCompra(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, bool Valorado) {
    if (Modelo != 16) return;
    // Each copy is a complete run that reads the document again. Zero or negative Copias prints
    // nothing, and a model other than 16 has already returned without a message.
    for (int i = 0; i < Copias; ++i) ImprimirAlbaranCompraModelo16(Ano, Serie, Codigo, Valorado);
}

}  // namespace vkt
