// The commercial invoice: header loading, the dispatcher, the line-table
// layouts "ModeloComercial" and "Modelo14Com" and the designed layout
// "FacturaComercial".
#include "printing/FacturaComercial.h"

#include <algorithm>
#include <memory>

#include "app/Aplicacion.h"
#include "data/Comprobaciones.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/TextoMemo.h"
#include "printing/CabeceraImpresion.h"
#include "printing/CertificacionInterno.h"
#include "printing/DisenoConfigurableInterno.h"
#include "printing/ImpresionPedido.h"
#include "printing/ProcesosFactura.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

using namespace lineas;

// One instance for the whole process, created at the first call and handed out by reference. It
// keeps the bank data of the last invoice loaded until Empezar replaces it, so the loader and the
// footer share it without passing it along.
TEstadoFacturaComercial& EstadoFacturaComercial() {
    static TEstadoFacturaComercial e;
    return e;
}

// Fills two shared states: the invoice state with customer, date, total and payment, and the
// commercial state with the bank data. It assigns only what it finds, so the caller resets both
// first; otherwise values of the previous invoice would remain.
void CargarCabeceraFacturaComercial(int Ano, const QString& Serie, int Codigo) {
    ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    TEstadoFacturaComercial& c = EstadoFacturaComercial();
    if (LeerRegistro3(404, Ano, Serie, Codigo)) {
        e.CodCliente = cabecera::Entero(404, "CLI");
        e.NombreCliente = cabecera::Texto(404, "NOM");
        e.DireccionCliente = cabecera::Texto(404, "DIR");
        e.PoblacionCliente = cabecera::Texto(404, "POB");
        e.ProvinciaCliente = cabecera::Texto(404, "PRO");
        e.PostalCliente = cabecera::Entero(404, "POS");
        e.FechaDocumento = cabecera::Entero(404, "FEC");
        e.Total = cabecera::Real(404, "TOT");
        // Both codes are kept in locals because they are the keys for the lookups in files 6 and 7
        // below.
        const int pago = cabecera::Entero(404, "PAG"), banco = cabecera::Entero(404, "BAN");
        c.IBANFacComercial = cabecera::Texto(404, "IBAN");
        c.BICFacComercial = cabecera::Texto(404, "SWIFT");
        // The series can only switch the letterhead off; nothing here switches it on again, which
        // is one more reason for the reset before loading.
        if (LeerRegistro1(15, Serie) && cabecera::Texto(15, "NOCAB") == QLatin1String("*")) e.ImprimirCabecera = false;
        if (LeerRegistro1(10, e.CodCliente)) e.IBANCliente = NormalizarIBAN(cabecera::Texto(10, "CCC"), false);
        if (LeerRegistro1(6, pago)) {
            e.FPagoDescripcion = cabecera::Texto(6, "NOM");
            e.TipoCobro = cabecera::Entero(6, "IMP");
            // Which account the footer can show depends on the collection type: for type 2 it is
            // the account of the bank named by the payment method, while the customer's own, read
            // just above, serves type 1.
            if (e.TipoCobro == 2) e.IBANBanco = IBANCuentaBanco(cabecera::Entero(6, "BAN"));
        }
        if (LeerRegistro1(7, banco)) c.DesBanFacComercial = cabecera::Texto(7, "NOM");
    }
    // The company data is loaded even when the invoice record was not found.
    LeerEmpresaRegistro1();
}

namespace {

const QString kNoImpresa = QStringLiteral("No se ha podido imprimir la factura comercial");
// Both line-table layouts share these values. kFilas and kSalto go to the row builder and again to
// the job that runs the output, so the two must stay the same; kAncho is the width at which
// descriptions and observations are wrapped.
constexpr int kFilas = 27, kSalto = 4, kAncho = 51;

// The line-table layouts write their labels with operation 1, the designed layout with operation
// 16, the one its shared label code also uses.
void Op(int o, const QString& n, const QString& v = QString()) { ImprimirModeloRave(o, n, v); }
void Etiqueta(const QString& n, const QString& v) { Op(1, n, v); }
void Silencioso(const QString& n, const QString& v) { Op(16, n, v); }

// The start of both line-table layouts: the state reset and loaded, the
// report opened.
bool Empezar(int Modelo, const QString& Informe, int Ano, const QString& Serie, int Codigo) {
    // The order is fixed: both states are reset, then loaded, and the report is opened last. A
    // false result means the report did not open, and the callers stop without printing.
    ProcesosFactura::LimpiarDatosCabecera();
    EstadoFacturaComercial() = TEstadoFacturaComercial{};
    CargarCabeceraFacturaComercial(Ano, Serie, Codigo);
    return AbrirInforme(Modelo, Informe);
}

// The code is padded to five digits, so 3001 prints as "03001" before the town. A code of 0 counts
// as missing and leaves the town alone, without a leading space.
QString PostalPoblacion(int Postal, const QString& Poblacion) {
    return Postal != 0 ? NumeroConCeros(Postal, 5) + QLatin1Char(' ') + Poblacion : Poblacion;
}

QString Logo() {
    const TAplicacion& app = AplicacionObligatoria();
    // The file name comes from the database prefix: "EMP" gives "EMP_LOGO_1.JPG" in the data
    // folder.
    return app.RutaDatos + QLatin1Char('\\') + app.BDatos + QStringLiteral("_LOGO_1.JPG");
}

// The invoice's observations and then the series', each without its
// trailing empty lines, wrapped at Ancho.
QStringList Observaciones(int Ano, const QString& Serie, int Codigo, int Ancho) {
    QStringList r;
    QString obs;
    // The memo is read from the record just positioned, so each read is tied to its own successful
    // lookup; a missing invoice or series contributes no rows.
    if (LeerRegistro3(404, Ano, Serie, Codigo)) {
        LeerCampoMemo(404, QStringLiteral("OBS"), obs);
        r << Envolver(QuitarLineasFinales(ui::TextoPlanoMemo(obs)), Ancho);
    }
    // The same variable takes the second memo, so the invoice's text is dropped before the series
    // is read.
    obs.clear();
    if (LeerRegistro1(15, Serie)) {
        LeerCampoMemo(15, QStringLiteral("OBS"), obs);
        r << Envolver(QuitarLineasFinales(ui::TextoPlanoMemo(obs)), Ancho);
    }
    return r;
}

// Relies on the state loaded by Empezar, except for series and number, which come from the
// arguments and print as "A/123".
void ClienteNumeroFecha(const QString& Serie, int Codigo) {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    Etiqueta(QStringLiteral("EtiCliente1"), e.NombreCliente);
    Etiqueta(QStringLiteral("EtiCliente2"), e.DireccionCliente);
    Etiqueta(QStringLiteral("EtiCliente3"), PostalPoblacion(e.PostalCliente, e.PoblacionCliente));
    Etiqueta(QStringLiteral("EtiCliente4"), e.ProvinciaCliente);
    Etiqueta(QStringLiteral("EtiNumero"), Serie + QLatin1Char('/') + QString::number(Codigo));
    Etiqueta(QStringLiteral("EtiFecha"), FechaTexto(e.FechaDocumento));
}

// ConIBAN is what separates the two layouts here: model 14 appends the account to the payment
// method, model 5 prints the method alone.
void PieComercial(bool ConIBAN) {
    const ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
    const TEstadoFacturaComercial& c = EstadoFacturaComercial();
    // A total of 0 and an empty payment method leave their labels unwritten, whereas the three
    // bank labels at the end are written even when empty.
    if (e.Total != 0) Etiqueta(QStringLiteral("EtiImporte"), Importe(e.Total));
    if (!e.FPagoDescripcion.isEmpty()) {
        QString t = e.FPagoDescripcion;
        // The two collection types exclude each other, so at most one account is appended: the
        // customer's for type 1, the bank's for type 2. An empty account adds nothing, not even
        // the " - IBAN: " text.
        if (ConIBAN && e.TipoCobro == 1 && !e.IBANCliente.isEmpty()) t += QStringLiteral(" - IBAN: ") + e.IBANCliente;
        if (ConIBAN && e.TipoCobro == 2 && !e.IBANBanco.isEmpty()) t += QStringLiteral(" - IBAN: ") + e.IBANBanco;
        Etiqueta(QStringLiteral("EtiFormaPago"), t);
    }
    Etiqueta(QStringLiteral("EtiBanco"), c.DesBanFacComercial);
    Etiqueta(QStringLiteral("EtiIBAN"), c.IBANFacComercial);
    Etiqueta(QStringLiteral("EtiBIC"), c.BICFacComercial);
}

// One line on the rows: its text rows (TEX6 or TEX5), the code, quantity and
// amount on the first; a line without text keeps one row with its figures.
void FilasLinea(TFilasPagina& f, const char* ColumnaTexto, QStringList Texto, const db::TDataSet& l) {
    // Texto is taken by value so that this row can be added without changing the caller's list. A
    // description of three lines gives three rows with code, quantity and amount on the first; an
    // article code of 0 prints blank.
    if (Texto.isEmpty()) Texto << QString();
    const int art = l.Entero(QStringLiteral("ART"));
    for (int i = 0; i < Texto.size(); ++i) {
        const bool primera = i == 0;
        f.Fila({{ColumnaTexto, Texto[i]},
                {"TEX1", primera && art != 0 ? QString::number(art) : QString()},
                {"TEX2", primera ? Numero(l.Real(QStringLiteral("CAN"))) : QString()},
                {"TEX3", primera ? Importe(l.Real(QStringLiteral("TOT"))) : QString()}});
    }
}

// The observation rows: Separacion the rows kept free below them when they
// fit on the page.
void FilasObservaciones(TFilasPagina& f, const char* ColumnaTexto, const QStringList& Obs, int Separacion) {
    const int T = int(Obs.size());
    if (T == 0) return;
    // Pushes the block towards the foot of the page. With 10 free rows, 3 observations and
    // Separacion 1, six blank rows go first, then the text, and one row stays free. If the block
    // does not fit, a single blank row separates it from the lines and it runs on.
    if (f.Libres() < T + Separacion)
        f.Blanca();
    else
        for (int i = f.Libres() - (T + Separacion); i > 0; --i) f.BlancaSinRegla();
    for (const QString& o : Obs) f.Fila({{ColumnaTexto, o}});
}

// The end of both line-table layouts: copies, pages, header and output.
void Ejecutar(int Modelo, const QString& Informe, pedido::TFilasPedido& Tabla, int Ano, const QString& Serie,
              int Codigo, int Copias, report::Salida Salida, const QString& Mail, const QString& Asunto, const QString& Mensaje,
              const std::function<void()>& Cabecera, const std::function<void()>& Pie) {
    // The job receives the header, the footer and the output as callbacks. The two numbers passed
    // to the header callback are not used by these layouts.
    pedido::EjecutarTrabajoDocumento(
        Modelo, Informe, Tabla, kFilas, kSalto, {QStringLiteral("BandaPie")}, [&](int, int) { Cabecera(); },
        [&] {
            Pie();
            Op(20, Informe, QString::number(Copias));
        },
        [&](const QString& Paginas) {
            // The qualification is needed: the parameter Salida hides the function of the same
            // name inside this function.
            lineas::Salida(Informe, Paginas, Salida, NombreFicheroCorreo(Ano, Serie, Codigo), Mail, Asunto, Mensaje);
        });
}

}  // namespace

// Builds all rows first and only then runs the job, since the observations are placed according to
// the rows the lines have left free. Everything runs inside Proteger, which is given the failure
// message.
void ImprimirFacturaComercialModelo5(int Ano, const QString& Serie, int Codigo, int Copias, report::Salida Salida,
                                     const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    Proteger(kNoImpresa, [&] {
        const QString informe = QStringLiteral("ModeloComercial");
        if (!Empezar(5, informe, Ano, Serie, Codigo)) return;
        ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
        pedido::TFilasPedido tabla;
        // The row builder writes into tabla, so lines, blank rows and observations all end up in
        // the one table that the job prints.
        TFilasPagina filas(tabla, kFilas, kSalto);
        const bool memo = ParametrosActual().VentasConMemo;
        auto l = AbrirConsultaFichero(405, QStringLiteral("ANO,SER,COD,LIN"),
                                      QStringLiteral("ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT"),
                                      cabecera::CondicionesClave(Ano, Serie, Codigo));
        // A query that yields nothing skips the loop, and the document goes on with its header,
        // observations and footer.
        for (; l && !l->Eof(); l->Next()) {
            // The setting for sales with memo descriptions chooses the source: the long text,
            // turned into plain text without trailing empty lines, or the short description of the
            // line. Either one is wrapped at the same width.
            const QString des = memo ? QuitarLineasFinales(ui::TextoPlanoMemo(l->Texto(QStringLiteral("DESEXT"))))
                                     : l->Texto(QStringLiteral("DES"));
            FilasLinea(filas, "TEX6", Envolver(des, kAncho), *l);
        }
        CerrarConsulta(l);
        // When they fit, the observations end one row above the foot.
        FilasObservaciones(filas, "TEX6", Observaciones(Ano, Serie, Codigo, kAncho), 1);
        filas.Completar();
        Ejecutar(
            5, informe, tabla, Ano, Serie, Codigo, Copias, Salida, Mail, Asunto, Mensaje,
            [&] {
                // Both the general setting and the series flag must allow the letterhead; if
                // either is off, the company labels are not written and the logo gets the bare
                // text "jpg" instead of a path.
                if (ParametrosActual().ImprimirCabecera && e.ImprimirCabecera) {
                    const QString v[] = {e.NombreEmpresa,    e.DireccionEmpresa, e.Pos_PobEmpresa,
                                         e.ProvinciaEmpresa, e.TelefonoEmpresa,  e.NifEmpresa};
                    for (int i = 0; i < 6; ++i) Etiqueta(QStringLiteral("EtiEmpresa%1").arg(i + 1), v[i]);
                    Etiqueta(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
                    Op(2, QStringLiteral("Logo"), Logo());
                } else {
                    Op(2, QStringLiteral("Logo"), QStringLiteral("jpg"));
                }
                Etiqueta(QStringLiteral("EtiCodigoCliente"), QString::number(e.CodCliente));
                ClienteNumeroFecha(Serie, Codigo);
            },
            [] { PieComercial(false); });
    });
}

// Follows the same steps as model 5 but puts its texts in column TEX5, reads memo descriptions
// through LineasDescripcion, chooses the logo by output and shows the IBAN beside the payment
// method.
void ImprimirFacturaComercialModelo14(int Ano, const QString& Serie, int Codigo, int Copias, report::Salida Salida,
                                      const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    Proteger(kNoImpresa, [&] {
        const QString informe = QStringLiteral("Modelo14Com");
        if (!Empezar(14, informe, Ano, Serie, Codigo)) return;
        ProcesosFactura::TEstadoFactura& e = ProcesosFactura::Estado();
        pedido::TFilasPedido tabla;
        TFilasPagina filas(tabla, kFilas, kSalto);
        const bool memo = ParametrosActual().VentasConMemo;
        auto l = AbrirConsultaFichero(405, QStringLiteral("ANO,SER,COD,LIN"), QStringLiteral("LIN,ART,DES,CAN,PREBRU,PORDTO,TOT"),
                                      cabecera::CondicionesClave(Ano, Serie, Codigo));
        for (; l && !l->Eof(); l->Next()) {
            QStringList texto;
            if (!memo) {
                texto << l->Texto(QStringLiteral("DES"));
            } else {
                // The query of this layout does not ask for the long description, so the line
                // number LIN is used to fetch it. The call returns how many lines count, and the
                // list is cut to that number.
                const int n = LineasDescripcion(405, Ano, Serie, Codigo, l->Entero(QStringLiteral("LIN")), kAncho, true,
                                                100, texto);
                texto = texto.mid(0, n);
            }
            FilasLinea(filas, "TEX5", texto, *l);
        }
        CerrarConsulta(l);
        // When they fit, the observations end on the last row of the page.
        FilasObservaciones(filas, "TEX5", Observaciones(Ano, Serie, Codigo, kAncho), 0);
        filas.Completar();
        Ejecutar(
            14, informe, tabla, Ano, Serie, Codigo, Copias, Salida, Mail, Asunto, Mensaje,
            [&] {
                // On paper the stationery carries the logo.
                if (Salida == report::Salida::Impresora) {
                    // Unlike model 5, the output decides here and not the letterhead settings. The
                    // registration text goes with the logo: on the printer neither is written,
                    // while the company name and address below appear on every output.
                    Op(2, QStringLiteral("Logo"), QStringLiteral("jpg"));
                } else {
                    Op(2, QStringLiteral("Logo"), Logo());
                    Etiqueta(QStringLiteral("EtiRegistro"), e.RegistroEmpresa);
                }
                Etiqueta(QStringLiteral("EtiNomEmpresa"), e.NombreEmpresa);
                Etiqueta(QStringLiteral("EtiDirEmpresa"), e.DireccionEmpresa);
                Etiqueta(QStringLiteral("EtiPobEmpresa"), e.Pos_PobEmpresa);
                Etiqueta(QStringLiteral("EtiProEmpresa"), e.ProvinciaEmpresa);
                ClienteNumeroFecha(Serie, Codigo);
            },
            [] { PieComercial(true); });
    });
}

// ---------------------------------------------------------------------------
// The designed layout

namespace {

using disenado::TEjecucion;
using disenado::TFilas;

// Rectangles and lines of the page whose names begin with Prefijo (letter
// case ignored) are hidden; memos keep their text.
void OcultarGraficos(const TEjecucion& e, const QString& Prefijo) {
    // Reads the page list in e, so that list must be filled before the footer runs.
    for (const disenado::TPaginaModelo::Componente& c : e.Pagina.Componentes)
        if ((c.Tipo == report::TipoElemento::Caja || c.Tipo == report::TipoElemento::Linea) &&
            c.Nombre.startsWith(Prefijo, Qt::CaseInsensitive))
            MotorModelos().VisibleGrafico(c.Nombre, false);
}

// Takes its values from the print data in e, not from the shared state the line-table layouts use.
// Most zero figures are written as empty texts through Importe and tasa.
void PieDisenado(const TEjecucion& e) {
    using disenado::Importe;
    using disenado::Numero;
    const TDatosPie& p = e.Pie;
    // Graphics are hidden through the page list, and the texts of the same prefix are then cleared
    // by operation 7.
    for (const char* g : {"PiePre", "PiePed", "PieAlb"}) {
        OcultarGraficos(e, QString::fromLatin1(g));
        Op(7, QString::fromLatin1(g));
    }
    Op(21, QStringLiteral("MemoSujetoPasivo"));
    auto T = [](const char* n, const QString& v) { Silencioso(QString::fromLatin1(n), v); };
    // Returning an empty text for 0 keeps a percent sign from printing alone.
    auto tasa = [](double x) { return x == 0 ? QString() : FormatearImporte(x) + QLatin1Char('%'); };
    T("EtiTitTxtTotal", QStringLiteral("TOTAL FACTURA"));
    T("EtiSuma", Importe(p.Suma));
    if (p.ImpDescuento != 0) {
        T("EtiPorDescuento", tasa(p.PorDescuento));
        T("EtiImpDescuento", Importe(p.ImpDescuento));
    }
    T("EtiImporteComercial", Importe(p.Sumacomercial));
    T("EtiEcotasa", Importe(p.Ecotasa));
    T("EtiPortes", Importe(p.Portes));
    // The clamp keeps the loop inside the VAT table, whose groups start at slot 1.
    const int n = std::clamp(p.NumIvas, 0, MaxFilasIVA);
    // A single group is moved to the labels numbered 2 when the page has a base label there; with
    // more groups, or without that label, each group keeps its own number.
    const bool medio = n == 1 && e.Pagina.Tiene(QStringLiteral("EtiBASEIVA2"));
    for (int i = 1; i <= n; ++i) {
        const RDesgloseIVA& g = p.TablaIva[size_t(i)];
        const QString d = QString::number(medio ? 2 : i);
        Silencioso(QStringLiteral("EtiBaseIva") + d, Importe(g.Base));
        Silencioso(QStringLiteral("EtiPorIva") + d, tasa(g.PorIva));
        Silencioso(QStringLiteral("EtiCuotaIva") + d, Importe(g.CuoIva));
        Silencioso(QStringLiteral("EtiPorRec") + d, tasa(g.PorRec));
        Silencioso(QStringLiteral("EtiCuotaRec") + d, Importe(g.CuoRec));
    }
    T("EtiBaseimponibleTotal", Importe(p.BaseImponibleTotal));
    T("EtiTotalIVA", Importe(p.TotalIva));
    T("EtiTotalRecargo", Importe(p.TotalRecargo));
    T("EtiTotal", Importe(p.Total));
    if (p.FPagoCodigo != 0) T("EtiFPagoCodigo", QString::number(p.FPagoCodigo));
    T("EtiFPagoDescripcion", p.FPagoDescripcion);
    // The account details appear only when the payment method prints the account; the commercial
    // bank, IBAN and BIC further down do not depend on it.
    if (p.ImpCCC != 0) {
        T("EtiCCC", p.CCC);
        T("EtiCodigoEntidad", p.Entidad);
        T("EtiNombreEntidad", p.NombreEntidad);
        T("EtiCodigoSucursal", p.Sucursal);
        T("EtiNombreSucursal", p.NombreSucursal);
        T("EtiDC", p.DC);
        T("EtiCuentaBancaria", p.CuentaBancaria);
    }
    T("EtiCadenaVto", p.CadenaVto);
    T("EtiDesBanFacturaComercial", p.DesBanFacComercial);
    T("EtiIBAN", p.IBANFacComercial);
    T("EtiBIC", p.BICFacComercial);
    for (int i = 1; i <= std::min(p.NVtos, 10); ++i) {
        if (p.FechaVto[size_t(i)] != 0) Silencioso(QStringLiteral("EtiFechaVto%1").arg(i), FechaTexto(p.FechaVto[size_t(i)]));
        Silencioso(QStringLiteral("EtiFechaVtoCorto%1").arg(i), p.FechaVtoCorto[size_t(i)]);
        // Formatted directly and not through Importe, so a due amount of 0 is still formatted
        // before the euro sign.
        Silencioso(QStringLiteral("EtiImpVto%1").arg(i), ImporteTexto(true, p.ImpVto[size_t(i)]) + QStringLiteral("€"));
    }
    T("EtiBaseRetencion", Importe(p.BaseRetencion));
    T("EtiPorRetencion", tasa(p.PorRetencion));
    T("EtiCuotaRetencion", Importe(p.CuotaRetencion));
}

// Turns the invoice lines into work-table rows, then places the observations and pads the page.
// The free layout leaves early, as it has neither wrapped text nor filled pages.
void FilasDisenado(const TEjecucion& e, TFilas& filas, int Ano, const QString& Serie, int Codigo) {
    using disenado::Entero;
    using disenado::Importe;
    using disenado::Numero;
    const PartesCodigo& pc = e.Partes;
    auto l = AbrirConsultaFichero(405, QStringLiteral("ANO,SER,COD,LIN"),
                                  QStringLiteral("LIN,ART,DES,DESEXT,CAN,PREBRU,PORDTO,TOT"),
                                  cabecera::CondicionesClave(Ano, Serie, Codigo));
    for (; l && !l->Eof(); l->Next()) {
        TDatosDetalle d;
        LimpiarDatosDetalle(d);
        d.Articulo = l->Entero(QStringLiteral("ART"));
        d.Precio = l->Real(QStringLiteral("PREBRU"));
        d.Cantidad = l->Real(QStringLiteral("CAN"));
        d.Descuento = l->Real(QStringLiteral("PORDTO"));
        d.Importe = l->Real(QStringLiteral("TOT"));
        d.Descripcion = l->Texto(QStringLiteral("DES"));
        // With memo descriptions the short text is discarded before the line's record is read, so
        // a line whose record is not found prints without description and does not fall back to
        // the short one.
        if (ParametrosActual().VentasConMemo) {
            d.Descripcion.clear();
            if (LeerRegistro4(405, Ano, Serie, Codigo, l->Entero(QStringLiteral("LIN")))) {
                LeerCampoMemo(405, QStringLiteral("DESEXT"), d.Descripcion);
                d.Descripcion = QuitarLineasFinales(ui::TextoPlanoMemo(d.Descripcion));
            }
        }
        // The figures are collected in one place because the row that takes them depends on the
        // layout: the line's only row in the free layout, its last description row otherwise.
        auto cifras = [&](disenado::Fila& f) {
            f[QStringLiteral("PRE")] = Importe(d.Precio);
            f[QStringLiteral("CAN")] = Numero(d.Cantidad);
            f[QStringLiteral("DTO")] = Numero(d.Descuento);
            f[QStringLiteral("TOT")] = Importe(d.Importe);
        };
        // Nueva may insert the empty rows of a page change before the new one, so the position
        // must come from its result. Rows are addressed by index throughout because adding one can
        // move the others in memory and break a held reference.
        const int fila = filas.Nueva();
        filas[fila][QStringLiteral("ART")] = Entero(d.Articulo);
        if (pc.Fijo) {
            cifras(filas[fila]);
            filas[fila][QStringLiteral("CAND")] = Numero(d.Cantidad);
            filas[fila][QStringLiteral("DESEXT")] = d.Descripcion;
            continue;
        }
        const QStringList texto = disenado::Envolver(d.Descripcion, pc.CaracteresDescripcion);
        // A description of three lines starting at row 5 takes rows 5, 6 and 7: article and CAND
        // stand on row 5, price, quantity, discount and total on row 7. A page change in between
        // makes the positions jump by the empty rows.
        int ultima = fila;
        for (int i = 0; i < texto.size(); ++i) {
            if (i > 0) ultima = filas.Nueva();
            filas[ultima][QStringLiteral("DES")] = texto[i];
            if (i == 0) filas[ultima][QStringLiteral("CAND")] = Numero(d.Cantidad);
        }
        cifras(filas[ultima]);
    }
    CerrarConsulta(l);
    // In the free layout only the fixed observations are printed, in a memo of the model, and no
    // rows are added for them.
    if (pc.Fijo) {
        Op(21, QStringLiteral("MemoOBSFijas"), e.Pie.ObsFijas);
        return;
    }
    QStringList obs;
    // The document's own observations come first and the fixed ones follow, as one block.
    for (const QString& t : {e.Pie.Observaciones, e.Pie.ObsFijas})
        obs << Envolver(QuitarLineasFinales(t), pc.CaracteresDescripcion);
    const int T = int(obs.size());
    if (T > 0) {
        // R is what remains on the current page. With 30 rows per page, 20 used and 4 observation
        // rows, R is 10: six empty rows go in and the observations fill rows 27 to 30. If R is
        // smaller than the block, one counted empty row separates it and the page rule takes over.
        const int R = pc.LineasDetalle - filas.FilasPagina;
        if (R < T)
            filas.Nueva();
        else
            for (int i = 0; i < R - T; ++i) {
                // Vacia does not count the row, so the counter is raised by hand; otherwise the
                // observations would be placed as if these rows did not exist.
                filas.Vacia();
                ++filas.FilasPagina;
            }
        for (const QString& o : obs) filas[filas.Nueva()][QStringLiteral("OBSLIN")] = o;
    }
    // Fills the last page up to its full number of rows, counting by hand for the same reason.
    for (; filas.FilasPagina < pc.LineasDetalle; ++filas.FilasPagina) filas.Vacia();
}

// The work table leaves the connection however the run ends.
struct GuardaConexion6 {
    ~GuardaConexion6() { Conexion6().DataSet = nullptr; }
};

}  // namespace

// Checks the model first, then clears and fills the labels, builds the rows, connects their table
// and sends the output. Each early return comes before anything is written to a label.
void ImprimirFacturaComercialDisenado(int Ano, const QString& Serie, int Codigo, int Modelo, report::Salida Salida,
                                      const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    Proteger(kNoImpresa, [&] {
        TEjecucion e;
        e.Factura = true;
        e.Tipo = tdFacturaComercial;
        e.Salida = Salida;
        const QString informe = QStringLiteral("FacturaComercial");
        if (!CargarInformeRave(Modelo)) return;
        // The layout file is read directly because the layout code and the page's components are
        // needed as data. The pointer modelo points into proyecto, which therefore has to live as
        // long as it is used.
        const report::TProyectoModelos proyecto = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(Modelo)));
        const report::TInformeModelo* modelo = nullptr;
        for (const report::TInformeModelo& i : proyecto.Informes)
            if (i.Nombre == informe) modelo = &i;
        if (!modelo) return;
        DescomponerCodigo(proyecto.Codigo, e.Partes);
        // Only the units digit 1 asks for the background, and never always.
        e.Partes.FondoSiempre = false;
        // Code 30040511 means 30 rows, 4 empty rows at a page change, width 51 and units digit 1,
        // so the background shows except on the printer; 30040512 gives none here. Code 1, the
        // free layout with background, is tested apart because it has no digits to split.
        e.Partes.FondoSalvoImpresora = proyecto.Codigo == 1 || (proyecto.Codigo >= 2 && proyecto.Codigo % 10 == 1);
        // With 0 rows per page the page rule would see a page change at every row. The free layout
        // places one row per line without this figure, so it is exempt from this check and the
        // next.
        if (!e.Partes.Fijo && e.Partes.LineasDetalle == 0) {
            ui::Avisos().Aviso(QStringLiteral("No se ha indicado el nº lineas de detalle del impreso"), QString());
            return;
        }
        if (!e.Partes.Fijo && e.Partes.CaracteresDescripcion == 0) {
            ui::Avisos().Aviso(QStringLiteral("No se ha indicado el nº caracteres de descripción del impreso"),
                               QString());
            return;
        }
        Op(0, informe);
        // Every label beginning with "Eti" is cleared before any is filled, so those the code
        // below skips stay blank and do not show the design's own text.
        Op(7, QStringLiteral("Eti"));
        e.Informe = informe;
        // If the report has no "Pagina1" the component list stays empty: no graphic is hidden, and
        // a single VAT group keeps number 1.
        if (const report::TPagina* pg = modelo->Pagina(QStringLiteral("Pagina1")))
            for (const report::TElemento& el : pg->Elementos)
                e.Pagina.Componentes.push_back({el.Nombre, el.Tipo, el.Texto});

        LeerDatosEmpresa(e.Empresa);
        LeerDatosCliente(tdFacturaComercial, 0, Ano, Serie, Codigo, e.Cliente);
        DatosImpresionDocumento(tdFacturaComercial, 0, Ano, Serie, Codigo, e.Partes.CaracteresDescripcion,
                                e.Documento, e.Pie);
        const TDatosDocumento& d = e.Documento;
        // The company labels are asked for as those of an ordinary invoice, while customer and
        // document data are read under the commercial type.
        AsignarEtiquetasEmpresa(OpcionesFondo{e.Partes.FondoSalvoImpresora, e.Partes.FondoSiempre}, tdFactura, Salida,
                                e.Empresa, d);
        AsignarEtiquetasCliente(e.Cliente);
        Silencioso(QStringLiteral("EtiFecha"), FechaTexto(d.Fecha));
        Silencioso(QStringLiteral("EtiAnoDocumento"), disenado::Entero(d.AnoDocumento));
        Silencioso(QStringLiteral("EtiSerieDocumento"), d.SerieDocumento);
        Silencioso(QStringLiteral("EtiCodigoDocumento"), disenado::Entero(d.CodigoDocumento));
        const QString txt[] = {d.TxtDocumento1, d.TxtDocumento2, d.TxtDocumento3, d.TxtDocumento4,
                               d.TxtDocumento5, d.TxtDocumento6, d.TxtDocumento7, d.TxtDocumento8};
        for (int i = 0; i < 8; ++i) Silencioso(QStringLiteral("EtiTxtDocumento%1").arg(i + 1), txt[i]);
        // Clears the titles that belong to other document kinds; it comes after the labels are
        // filled, so it has the last word on these prefixes.
        for (const char* t : {"TituloPresupuesto", "TituloProforma", "TituloPedido", "TituloAlbaran", "TituloProveedor",
                              "TitProforma", "Fondo"})
            Op(7, QString::fromLatin1(t));

        // TFilas keeps a reference to e.Partes, not a copy, so e must outlive it and the layout
        // code must already be final at this point.
        TFilas filas(e.Partes);
        FilasDisenado(e, filas, Ano, Serie, Codigo);
        std::unique_ptr<db::TTablaMemoria> tabla = disenado::TablaImpresion(filas);
        // Declared after tabla on purpose: locals are destroyed in reverse order, so the
        // connection is emptied before the table goes and is never left pointing at a destroyed
        // one, also when an exception ends the run.
        GuardaConexion6 guarda;
        Conexion6().DataSet = tabla.get();
        PieDisenado(e);
        // Acts on the footer band that does not apply: with retention the ordinary one, without it
        // the retention one. The unvalued and purchase bands never belong to this document.
        Op(23, e.Pie.SiRetencion ? QStringLiteral("BandaPie") : QStringLiteral("BandaPieRetencion"));
        Op(23, QStringLiteral("BandaPieSinValorar"));
        Op(23, QStringLiteral("BandaPieCompras"));
        lineas::Salida(informe, QString(), Salida, NombreFicheroCorreo(Ano, Serie, Codigo), Mail, Asunto, Mensaje);
    });
}

void ImprimirFacturaComercial(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, report::Salida Salida,
                              const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    // An output not admitted for the model ends the call before any document is read.
    if (!SalidaAdmitida(Modelo, Salida, true)) return;
    if (Modelo >= 100) {
        // The designed layout takes no number of copies, so the whole print is repeated, with its
        // output each time; 0 copies print nothing. The other layouts receive the number and hand
        // it to the runner.
        for (int i = 0; i < Copias; ++i)
            ImprimirFacturaComercialDisenado(Ano, Serie, Codigo, Modelo, Salida, Mail, Asunto, Mensaje);
        return;
    }
    // Below 100 only model 14 has a layout of its own; any other number prints with model 5,
    // whatever number was passed.
    if (Modelo == 14)
        ImprimirFacturaComercialModelo14(Ano, Serie, Codigo, Copias, Salida, Mail, Asunto, Mensaje);
    else
        ImprimirFacturaComercialModelo5(Ano, Serie, Codigo, Copias, Salida, Mail, Asunto, Mensaje);
}

}  // namespace vkt
