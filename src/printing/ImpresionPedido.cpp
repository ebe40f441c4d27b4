/*
 * Prints customer orders from a model number, an output and a number of copies.
 * ProcesosPedido::ImprimirPedido picks a routine from the table built by RutinasPedidoIniciales
 * and runs it once per copy. A report routine such as ImprimirPedidoEstandar opens the model,
 * reads the order into the shared print state, turns its lines into rows of a memory table and
 * hands both to EjecutarTrabajo, which paginates, fills the labels page by page and sends the
 * result out. Pagination works on a temporary copy of the model, and TGuardaModelo restores the
 * previous one afterwards.
 */
#include "printing/ImpresionPedido.h"
#include "printing/PaginasModelo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "printing/ImpresionMatricial.h"
#include "printing/ImpresionTexto.h"
#include "printing/Modelo5.h"
#include "printing/PedidoDatos.h"
#include "printing/PedidoDisenado.h"
#include "printing/PedidoObservaciones.h"
#include "recordbar/Dialogos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/Puntos.h"
#include "rules/TextosImpresion.h"
#include "platform/report/Salida.h"

namespace vkt {

namespace pedido {

// The numbers do not follow the order of the columns on paper: FilaCifras puts the code in TEX1,
// quantity, price, discount and amount in TEX2 to TEX5, and the description in TEX6.
const char* const kEspecificacionTablaPedido =
    "I_LIN*,S20_TEX1,S10_TEX2,S10_TEX3,S10_TEX4,S100_TEX5,S50_TEX6,S100_TEX7,S100_TEX8,S60_TEX9,S100_TEX10,M_MEM1";

// Labels, pictures and outputs all go through this one call, told apart by the operation number.
// The small functions below give names to the numbers used most.
void Op(int Operacion, const QString& Nombre, const QString& Valor) { ImprimirModeloRave(Operacion, Nombre, Valor); }
void Texto(const QString& n, const QString& v) { Op(1, n, v); }
void TextoSilencioso(const QString& n, const QString& v) { Op(16, n, v); }
void Mostrar(const QString& n, bool Visible) { Op(8, n, Visible ? QStringLiteral("1") : QStringLiteral("0")); }

// Zero becomes an empty text here and in Numero and Tasa, so a zero figure is left blank on paper
// and Fila does not write it to the table.
QString Importe(double x) { return x == 0 ? QString() : ImporteTexto(true, x); }
QString Numero(double x) { return x == 0 ? QString() : FormatearImporte(x); }
QString Tasa(double x) { return x == 0 ? QString() : FormatearImporte(x) + QLatin1Char('%'); }
QString Fecha(int f) { return FechaTexto(double(f)); }

QString Ajuste(const QString& Clave) {
    try {
        // An engine error reads the same as an empty setting, so a caller can fall back to its
        // default without handling the exception.
        return LeerValorConfiguracionAplicacion(QStringLiteral("INSTALLIMPRESOS"), Clave);
    } catch (const db::ErrorBD&) {
        return QString();
    }
}

namespace {
// Accepts a bare file name only: "FOTO.JPG" passes, while an empty name, a drive, a folder
// separator or ".." does not. This keeps the path built from it inside the data folder.
bool NombrePlano(const QString& n) {
    return !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) &&
           !n.contains(QLatin1Char(':')) && !n.contains(QStringLiteral(".."));
}
}  // namespace

QString RutaImagenDatos(const QString& Fichero) {
    // A rejected name gives an empty path, which Logo takes as no picture.
    if (!NombrePlano(Fichero)) return QString();
    return AplicacionObligatoria().RutaDatos + QLatin1Char('\\') + Fichero;
}

QString RutaLogo(const QString& Sufijo) {
    const QString prefijo = AplicacionObligatoria().BDatos;
    // An empty prefix is allowed, and the file name is then the suffix alone. With prefix "ABC"
    // and suffix "_LOGO_1.JPG" the picture is ABC_LOGO_1.JPG in the data folder.
    if (!prefijo.isEmpty() && !NombrePlano(prefijo)) return QString();
    return RutaImagenDatos(prefijo + Sufijo);
}

// An empty path leaves the picture empty.
void Logo(const QString& Imagen, const QString& Ruta) { Op(2, Imagen, Ruta); }

namespace {
// Writes the built-in model file of Modelo into the program folder when the
// folder has none; a model already there (perhaps the user's) is kept.
void InstalarModelo(int Modelo) {
    if (Modelo == 5) {
        InstalarModeloEstandar();
        return;
    }
    const QString destino = os::RutaReal(RutaInformeRave(Modelo));
    if (QFileInfo::exists(destino)) return;
    // The number is padded to three digits, so model 7 comes from VKTGES007.RAV. A model without a
    // built-in file returns quietly, and the load in AbrirModelo then meets the missing file.
    QFile origen(QStringLiteral(":/modelos/VKTGES%1.RAV").arg(Modelo, 3, 10, QLatin1Char('0')));
    if (!origen.open(QIODevice::ReadOnly)) return;
    const QByteArray datos = origen.readAll();
    QDir().mkpath(QFileInfo(destino).absolutePath());
    // The model is written under a temporary name and renamed when complete, so an interrupted
    // write cannot leave half a model that later runs would take as installed. QFile::rename does
    // not replace an existing file: if one has appeared meanwhile, it stays and the temporary is
    // removed.
    const QString temporal = destino + QStringLiteral(".tmp");
    QFile f(temporal);
    const bool escrito = f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(datos) == datos.size() && f.flush();
    f.close();
    if (!escrito || !QFile::rename(temporal, destino)) QFile::remove(temporal);
}
}  // namespace

// Installing comes before loading, because the load needs the file on disk. On false no report has
// been selected and the names in the print state are unchanged.
bool AbrirModelo(int Modelo, const QString& Informe) {
    InstalarModelo(Modelo);
    if (!CargarInformeRave(Modelo)) return false;
    SeleccionarInforme(Informe);
    DatosPedido().InformeActual = Informe;
    DatosPedido().PaginaActual = Informe + QStringLiteral(".Pagina1");
    return true;
}

// An empty answer means the model could not be opened and nothing was read; callers must stop
// there. Otherwise the shared state is cleared before reading, so values of an earlier order
// cannot show through. Model 5 gives "ModeloEstandar", model 7 gives "Modelo7".
QString EmpezarPedido(int Modelo, int Ano, int Codigo) {
    const QString informe = Modelo == 5 ? QStringLiteral("ModeloEstandar") : QStringLiteral("Modelo%1").arg(Modelo);
    if (!AbrirModelo(Modelo, informe)) return QString();
    LimpiarDatosPedido();
    LimpiarLineaPedido();
    LeerDatosPedido(Ano, Codigo);
    return informe;
}

// The label calls that follow work on the page chosen here, so this has to run before the labels
// of each page are written.
void SeleccionarInforme(const QString& Informe, const QString& Pagina) {
    Op(0, Informe, Pagina);
    Op(7, QStringLiteral("Eti"));
}

// With forms set per series the switch comes from the print parameters of the series, otherwise
// from the general ones. The logo and the representative below follow the same choice.
bool SwitchCabecera() {
    return ParametrosActual().SIImpresoPorSerie ? ParametrosImpresion().ImprimirCabecera
                                                : ParametrosActual().ImprimirCabecera;
}

QString PostalPoblacion(const QString& Postal, const QString& Poblacion, const QString& Separador) {
    if (Postal.isEmpty() || Postal == QLatin1String("0")) return Poblacion;
    // Restores leading zeros that a numeric postal code has lost: "8001" becomes "08001". Empty
    // and "0" mean no code, so the separator is dropped too.
    return Postal.rightJustified(5, QLatin1Char('0')) + Separador + Poblacion;
}

QString PostalPoblacionCinco(const QString& Postal, const QString& Poblacion) {
    if (Postal.isEmpty() || Postal == QLatin1String("0")) return Poblacion;
    // Unlike PostalPoblacion this pads on the right and cuts: "8001" gets a trailing space and
    // "080015" becomes "08001". The town therefore starts at the same character whenever a code is
    // printed.
    return Postal.leftJustified(5, QLatin1Char(' '), true) + QLatin1Char(' ') + Poblacion;
}

void TitulosColumnas(bool SoloSiDto) {
    Texto(QStringLiteral("EtiTxtPrecio"), QStringLiteral("Precio"));
    Texto(QStringLiteral("EtiTxtDto"), QStringLiteral("%Dto."));
    if (SoloSiDto) Texto(QStringLiteral("EtiTxtSoloSiDto"), QStringLiteral("%Dto."));
    Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("Total"));
}

// Takes the flag from the order in the print state, so the order must have been read before its
// titles are set.
void TitulosColumnas() { TitulosColumnas(DatosPedido().HayDtoDetalle); }

void EtiquetasCabeceraEstandar(bool Valorado) {
    const TDatosImpresionPedido& d = DatosPedido();
    const RParametrosActual& p = ParametrosActual();
    if (SwitchCabecera()) {
        const QString v[] = {d.NombreEmpresa,    d.DireccionEmpresa, d.PostalPoblacionEmpresa,
                             d.ProvinciaEmpresa, d.TelefonoEmpresa,  d.NifEmpresa};
        // The position in the array decides the label: the company name goes to EtiEmpresa1 and
        // the tax number to EtiEmpresa6.
        for (int i = 0; i < 6; ++i) Texto(QStringLiteral("EtiEmpresa%1").arg(i + 1), v[i]);
        Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresa);
        // Forms per series look for a picture of their own, such as "_MLOGO_3.JPG" for parameter
        // record 3; otherwise all share "_LOGO_1.JPG".
        Logo(QStringLiteral("Logo"),
             RutaLogo(p.SIImpresoPorSerie ? QStringLiteral("_MLOGO_%1.JPG").arg(ParametrosImpresion().Codigo)
                                          : QStringLiteral("_LOGO_1.JPG")));
    } else {
        // With the company header switched off the picture is emptied explicitly, so the one
        // stored in the model or set earlier is not printed.
        Logo(QStringLiteral("Logo"), QString());
    }
    Op(21, QStringLiteral("MemoCliente"));
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("CLIENTE:"));
    Texto(QStringLiteral("EtiCodigoCliente"), QString::number(d.CodigoCliente));
    Texto(QStringLiteral("EtiCliente1"), d.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), d.DireccionCliente);
    Texto(QStringLiteral("EtiCliente3"), PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
    Texto(QStringLiteral("EtiCliente4"), d.ProvinciaCliente);
    if (!d.NifCliente.isEmpty()) Texto(QStringLiteral("EtiNif"), d.NifCliente);
    const bool representante =
        p.SIImpresoPorSerie ? ParametrosImpresion().SiimpRepresentante : p.SiimpRepresentante;
    // Printed only when the parameters ask for it and the order has a representative; code 0 means
    // none.
    if (representante && d.CodRepresentantePedido != 0) {
        TextoSilencioso(QStringLiteral("EtiTitRepresentante"), QStringLiteral("Rte: "));
        TextoSilencioso(QStringLiteral("EtiNomRepresentante"), d.NomRepresentantePedido);
    }
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("Nº PEDIDO:"));
    Texto(QStringLiteral("EtiNumero"), QStringLiteral("%1/%2").arg(d.Ano).arg(d.Codigo));
    Texto(QStringLiteral("EtiFecha"), Fecha(d.Fecha));
    if (Valorado) TitulosColumnas();
    Mostrar(QStringLiteral("RayaFirma"), false);
}

void PonerTitulosTotales(const QString& BaseImponible, const QString& ImporteTitulo) {
    Texto(QStringLiteral("EtiTxtSuma"), QStringLiteral("SUMA"));
    Texto(QStringLiteral("EtiTxtDescuentos"), QStringLiteral("DESCUENTOS"));
    Texto(QStringLiteral("EtiTxtBaseImponible"), BaseImponible);
    Texto(QStringLiteral("EtiTxtIva"), QStringLiteral("I.V.A."));
    Texto(QStringLiteral("EtiTxtRecargo"), QStringLiteral("RECARGO"));
    Texto(QStringLiteral("EtiTxtImporte"), ImporteTitulo);
    Texto(QStringLiteral("EtiTxtFormaPago"), QStringLiteral("Forma de Pago :"));
}

void ValoresTotales() {
    const TDatosImpresionPedido& d = DatosPedido();
    // The fields are given by position, and the VAT table as a bare pointer into the print state,
    // so the totals must be used before that state changes.
    ValoresTotalesDocumento({d.SumaNeta, d.PorDescuento, d.DtoCliente, d.Total, d.TablaIva.data(),
                             d.NumIvas, d.FormaPago});
}

void ValoresTotalesDocumento(const TTotalesEstandar& t) {
    auto valor = [](const QString& n, const QString& v) {
        // Empty values are skipped and not written, so a zero amount leaves its label as it was
        // when the page was selected.
        if (!v.isEmpty()) Texto(n, v);
    };
    valor(QStringLiteral("EtiSuma"), Importe(t.SumaNeta));
    // The discount amount decides for both labels: a percentage that yields no amount is not
    // printed either.
    if (t.DtoCliente != 0) {
        valor(QStringLiteral("EtiPorcDto"), Tasa(t.PorDescuento));
        valor(QStringLiteral("EtiDescuento"), Importe(t.DtoCliente));
    }
    // A single VAT group prints on the middle line; more print from line 1.
    for (int i = 0; i < t.NumIvas; ++i) {
        // NumIvas is the only bound on this pointer, so the table behind it must hold at least
        // that many groups. With one group the labels end in 2, with three they end in 1, 2 and 3.
        const TFilaIvaPedido& g = t.Iva[size_t(i)];
        const QString n = QString::number(t.NumIvas < 2 ? 2 : i + 1);
        valor(QStringLiteral("EtiBase") + n, Importe(g.BaseIva));
        valor(QStringLiteral("EtiPorcIva") + n, Tasa(g.PorIva));
        valor(QStringLiteral("EtiCuotaIva") + n, Importe(g.CuotaIva));
        valor(QStringLiteral("EtiPorcRecargo") + n, Tasa(g.PorRecargo));
        valor(QStringLiteral("EtiCuotaRecargo") + n, Importe(g.CuotaRecargo));
    }
    valor(QStringLiteral("EtiImporte"), Importe(t.Importe));
    valor(QStringLiteral("EtiFormaPago"), t.FormaPago);
}

void EtiquetasPieEstandar(bool Valorado) {
    Op(21, QStringLiteral("MemoRetSujetoPasivo"));
    Op(21, QStringLiteral("MemoSujetoPasivo"));
    // An order without prices gets neither titles nor figures in its totals.
    if (!Valorado) return;
    PonerTitulosTotales();
    ValoresTotales();
}

// ---------------------------------------------------------------------------
// The work table

TFilasPedido::TFilasPedido() {
    // Each object creates and opens a table of its own, which must outlive the output that reads
    // it; EjecutarTrabajoDocumento detaches it before returning.
    tabla_ = CrearTablaMemoria(QStringLiteral("FicTemporal_Impresion"), QString::fromLatin1(kEspecificacionTablaPedido));
    tabla_->Open();
}
TFilasPedido::~TFilasPedido() = default;

void TFilasPedido::Fila(std::initializer_list<std::pair<const char*, QString>> Valores) {
    tabla_->Append();
    // Rows are numbered from 1 in the order they are added, blank ones included, because
    // pagination works by counting rows. Empty values stay unset in the row.
    tabla_->SetValor(QStringLiteral("LIN"), ++numero_);
    for (const auto& [campo, v] : Valores)
        if (!v.isEmpty()) tabla_->SetValor(QString::fromLatin1(campo), v);
    tabla_->Post();
}

void TFilasPedido::Blanca() { Fila({}); }

// The figures come from the current line in the print state, so LeerLinea must have loaded that
// line first.
void FilaColumnas(TFilasPedido& Filas, const QString& Codigo, const QString& Texto, bool Cifras, bool Valorado) {
    const TDatosImpresionPedido& d = DatosPedido();
    FilaCifras(Filas, Codigo, Texto, Cifras, Cifras && Valorado, d.CantidadLinea, d.PrecioLinea, d.DescuentoLinea,
               d.ImporteLinea);
}

// Quantity and money are switched separately: an unvalued order still shows how many units, while
// price, discount and amount stay empty.
void FilaCifras(TFilasPedido& Filas, const QString& Codigo, const QString& Texto, bool Cantidad, bool Importes,
                double CantidadLinea, double PrecioLinea, double DescuentoLinea, double ImporteLinea) {
    Filas.Fila({{"TEX1", Codigo},
                {"TEX6", Texto},
                {"TEX2", Cantidad ? Numero(CantidadLinea) : QString()},
                {"TEX3", Importes ? Importe(PrecioLinea) : QString()},
                {"TEX4", Importes ? Tasa(DescuentoLinea) : QString()},
                {"TEX5", Importes ? Importe(ImporteLinea) : QString()}});
}

namespace {

// The process number in the name keeps two running programs from overwriting each other's copy,
// while a later print in the same process reuses the name. The word "Pedido" in it matters: the
// destructor of TGuardaModelo looks for it before deleting.
QString CopiaEjecucion(int Modelo) {
    const TAplicacion& app = AplicacionObligatoria();
    os::CrearCarpetaRuta(app.RutaTemporales);
    return os::RutaReal(app.RutaTemporales + QStringLiteral("\\Pedido%1_%2.RAV")
                                                 .arg(Modelo)
                                                 .arg(QCoreApplication::applicationPid()));
}

}  // namespace

// Spreads the rows over as many pages as they need and returns that number. The changed model goes
// to a temporary copy that becomes the current one, so the installed file is never altered. When
// RepartirPaginas answers 0, no copy is made and the model prints as it is, as one page.
int PaginarFilas(int Modelo, const QString& Informe, db::TTablaMemoria& Tabla, int FilasPorPagina, int Salto,
                 const QStringList& Pies) {
    report::TProyectoModelos proyecto = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(Modelo)));
    const int paginas = RepartirPaginas(proyecto, Informe, Tabla, FilasPorPagina, Salto, Pies, false);
    if (paginas == 0) return 1;
    const QString copia = CopiaEjecucion(Modelo);
    report::EscribirProyectoModelos(proyecto, copia);
    EstablecerProyectoModelos(copia);
    return paginas;
}

// Replaces the pages of the report with copies of its first page, named Pagina1, Pagina2 and so
// on. A count below 1 still gives one page; a report that is missing or has no pages leaves
// everything unchanged.
void CopiarPaginas(int Modelo, const QString& Informe, int Paginas) {
    report::TProyectoModelos proyecto = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(Modelo)));
    report::TInformeModelo* inf = proyecto.Informe(Informe);
    if (!inf || inf->Paginas.empty()) return;
    // Taken by value, since clearing the list on the next line would destroy the page a reference
    // pointed to.
    const report::TPagina plantilla = inf->Paginas.front();
    inf->Paginas.clear();
    for (int p = 1; p <= std::max(1, Paginas); ++p) {
        report::TPagina pg = plantilla;
        pg.Nombre = QStringLiteral("Pagina%1").arg(p);
        inf->Paginas.push_back(std::move(pg));
    }
    const QString copia = CopiaEjecucion(Modelo);
    report::EscribirProyectoModelos(proyecto, copia);
    EstablecerProyectoModelos(copia);
}

// Remembers which model file is current; the destructor puts it back, also when an exception ends
// the print.
TGuardaModelo::TGuardaModelo() : proyecto_(ProyectoModelos()) {}
TGuardaModelo::~TGuardaModelo() {
    // The table belongs to the caller's row object and may soon be gone, so the connection must
    // not go on pointing to it.
    Conexion1().DataSet = nullptr;
    const QString copia = ProyectoModelos();
    if (!proyecto_.isEmpty()) EstablecerProyectoModelos(proyecto_);
    // Deletes the run's copy only: the path must differ from the one remembered at the start and
    // contain "Pedido".
    if (copia != proyecto_ && !copia.isEmpty() && copia.contains(QStringLiteral("Pedido"))) QFile::remove(copia);
}

// Three pages give "Pagina1,Pagina2,Pagina3"; zero or less still names the first page.
QString ListaPaginas(int Paginas) {
    QStringList l;
    for (int i = 1; i <= std::max(1, Paginas); ++i) l << QStringLiteral("Pagina%1").arg(i);
    return l.join(QLatin1Char(','));
}

QString NombreCorreoPedido(int Ano, int Codigo) {
    QString digitos;
    // Keeps digits only, so a minus sign is dropped. Order 15 of 2024 with prefix "ABC" gives
    // "ABC_2024-15".
    for (const QChar c : QString::number(Codigo))
        if (c.isDigit()) digitos += c;
    return AplicacionObligatoria().BDatos + QLatin1Char('_') + QString::number(Ano) + QLatin1Char('-') + digitos;
}

void SalidaPedido(const QString& Informe, const QString& Paginas, report::Salida Salida, int Ano, int Codigo,
                  const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    TDatosImpresionPedido& d = DatosPedido();
    TCorreoDocumento correo{d.NombreDocumentoCorreo, d.FicheroAdjuntoCorreo, d.RutaTemporalCorreo};
    SalidaDocumento(Informe, Paginas, Salida, NombreCorreoPedido(Ano, Codigo), correo, Mail, Asunto, Mensaje);
}

void SalidaDocumento(const QString& Informe, const QString& Paginas, report::Salida Salida, const QString& NombreDocumento,
                     TCorreoDocumento& Correo, const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    // Only the mail branch uses this default, because it has to name a page; the other outputs
    // pass an empty list on as it came.
    const QString paginas = Paginas.isEmpty() ? QStringLiteral("Pagina1") : Paginas;
    switch (Salida) {
    case report::Salida::Pantalla: Op(5, Informe, Paginas); break;
    case report::Salida::Impresora: Op(3, Informe, Paginas); break;
    case report::Salida::PDF: Op(4, Informe, Paginas); break;
    case report::Salida::PantallaDocumento: Op(9, Informe, Paginas); break;
    case report::Salida::Correo: {
        const RParametrosActual& p = ParametrosActual();
        Correo.Nombre = NombreDocumento;
        // Without Outlook one call renders and sends the document. With it, the PDF has to be on
        // disk first, because the message takes it as an attached file.
        if (!p.EnvioOutLook) {
            EnviarModeloRaveEMail(Informe, paginas, Correo.Nombre, Mail, QString(), Asunto, Mensaje, false);
            break;
        }
        TAplicacion& app = AplicacionObligatoria();
        Correo.Ruta = app.RutaTemporales;
        os::CrearCarpetaRuta(Correo.Ruta);
        // Pages, folder and document name travel in one value separated by semicolons. The path
        // built on the next line must name the same file that this call writes.
        Op(12, Informe, paginas + QLatin1Char(';') + Correo.Ruta + QLatin1Char(';') + Correo.Nombre);
        Correo.Fichero = Correo.Ruta + QLatin1Char('\\') + Correo.Nombre + QStringLiteral(".PDF");
        const QString adjunto = os::RutaReal(Correo.Fichero);
        // An installed mail hook takes precedence; the direct call is used only when there is
        // none.
        if (ServiciosModelosImpresion().EnviarEMailOutlook)
            ServiciosModelosImpresion().EnviarEMailOutlook(Mail, Asunto, Mensaje, QStringList{adjunto}, p.AutoEnviar);
        else
            EnviarEMailOutlook(Asunto, Mensaje, Correo.Nombre, adjunto, Mail, QString(), p.AutoEnviar);
        break;
    }
    default: break;
    }
}

void EjecutarTrabajo(int Modelo, const QString& Informe, TFilasPedido& Filas, int FilasPorPagina, int Salto,
                     const QStringList& Pies, const std::function<void()>& Cabecera, const std::function<void()>& Pie,
                     report::Salida Salida, const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    TDatosImpresionPedido& d = DatosPedido();
    EjecutarTrabajoDocumento(
        Modelo, Informe, Filas, FilasPorPagina, Salto, Pies,
        [&](int Hoja, int Hojas) {
            // Page number and page count are stored before the header routine runs, so that it can
            // print them from the state.
            d.HojaActual = Hoja;
            d.TotalHojas = Hojas;
            Cabecera();
        },
        Pie,
        [&](const QString& Paginas) {
            SalidaPedido(Informe, Paginas, Salida, d.Ano, d.Codigo, Mail, Asunto, Mensaje);
        });
}

void EjecutarTrabajoDocumento(int Modelo, const QString& Informe, TFilasPedido& Filas, int FilasPorPagina, int Salto,
                              const QStringList& Pies, const std::function<void(int Hoja, int Hojas)>& Cabecera,
                              const std::function<void()>& Pie, const std::function<void(const QString&)>& Salida) {
    // Declared first so that it remembers the model before PaginarFilas switches to the copy, and
    // restores it after the output has finished.
    TGuardaModelo guarda;
    const int paginas = PaginarFilas(Modelo, Informe, Filas.Tabla(), FilasPorPagina, Salto, Pies);
    for (int p = 1; p <= paginas; ++p) {
        // Labels are filled after pagination, on the copy that will be printed. The first page is
        // selected with an empty name and later ones by name. The footer is written while the last
        // page is still selected, so totals appear there only.
        SeleccionarInforme(Informe, p > 1 ? QStringLiteral("Pagina%1").arg(p) : QString());
        Cabecera(p, paginas);
        if (p == paginas) Pie();
    }
    // The rows were appended, which leaves the table at its end; it is rewound before the report
    // reads it. The connection lasts only until this function returns, so the output must be done
    // with the table by then.
    Filas.Tabla().First();
    Conexion1().DataSet = &Filas.Tabla();
    Salida(paginas > 1 ? ListaPaginas(paginas) : QString());
}

// Call it after every row. When a page has just been filled and more rows are to come, it adds the
// gap; gap rows are left out of the count. With 20 rows a page and a Total of 45 it acts after
// rows 20 and 40; with a Total of 40 only after row 20, so no empty page follows.
void TSaltoTrabajo::TrasFila(int Total) {
    const int netas = f_.Filas() - huecos_;
    if (netas % n_ != 0 || netas >= Total) return;
    for (int i = 0; i < salto_; ++i) f_.Blanca();
    huecos_ += salto_;
}

// Adds blank rows until the last page is full. A table without rows gets one whole blank page, and
// a page that is already full gets nothing more.
void TSaltoTrabajo::Completar() {
    while (f_.Filas() == 0 || (f_.Filas() - huecos_) % n_ != 0) f_.Blanca();
}

void Protegido(const std::function<void()>& f) {
    try {
        f();
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el pedido"), x.Mensaje());
    }
}

void RecorrerLineas(int Ano, int Codigo, const QString& Campos, const std::function<void(const db::TDataSet&)>& f,
                    int Fichero) {
    // Reads the lines of one order in line order. The two conditions are joined by the character
    // 0x00FF, the form AbrirConsultaFichero is given elsewhere too.
    auto lineas = AbrirConsultaFichero(
        Fichero, QStringLiteral("ANO,COD,LIN"), Campos,
        QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("COD=") + QString::number(Codigo)}
            .join(QChar(0x00FF)));
    // A query that was not opened gives no calls. The callback sees the data set on its current
    // record, which moves on afterwards, so it must copy what it wants to keep.
    for (; lineas && !lineas->Eof(); lineas->Next()) f(*lineas);
    CerrarConsulta(lineas);
}

QStringList Envolver(const QString& Texto, int Ancho) {
    QStringList l;
    const int n = DividirTextoEnLineas(Texto, Ancho, true, 100, l);
    // Only the rows that the split counted are used, whatever else the list holds.
    return l.mid(0, n);
}

// LeerLinea and the row functions below read their values from these columns. A further column
// read there has to be added here as well.
const QString kCamposLinea = QStringLiteral("LIN,ART,DES,CAN,PREBRU,PORDTO,TOT,DESEXT");

void LeerLinea(const db::TDataSet& l, TLineaActualImpresion& Linea, const QString& Descuento) {
    // Cleared first so that fields not set below cannot keep values of the line before. The
    // discount column is a parameter and must be among the fields of the caller's query.
    LimpiarLineaActual(Linea);
    Linea.ArticuloLinea = l.Entero(QStringLiteral("ART"));
    Linea.TextoLinea = l.Texto(QStringLiteral("DES"));
    Linea.CantidadLinea = l.Real(QStringLiteral("CAN"));
    Linea.PrecioLinea = l.Real(QStringLiteral("PREBRU"));
    Linea.DescuentoLinea = l.Real(Descuento);
    Linea.ImporteLinea = l.Real(QStringLiteral("TOT"));
}

void LeerLinea(const db::TDataSet& l) { LeerLinea(l, DatosPedido()); }

QString Articulo(const TLineaActualImpresion& Linea) {
    return Linea.ArticuloLinea != 0 ? QString::number(Linea.ArticuloLinea) : QString();
}

QString Articulo() { return Articulo(DatosPedido()); }

// The description rows of a line at Ancho characters; a line without a
// description still gets one row for its figures.
QStringList RenglonesLinea(const db::TDataSet& l, int Ancho) {
    QStringList r = Envolver(
        DescripcionLineaPedido(l.Texto(QStringLiteral("DES")), l.Texto(QStringLiteral("DESEXT"))), Ancho);
    if (r.isEmpty()) r << QString();
    return r;
}

QStringList RenglonesModelo15(const db::TDataSet& l) {
    // With the memo setting on, the long description prints in full. Otherwise only DES is used,
    // and whatever does not fit in two rows of 42 characters is left out.
    if (ParametrosActual().VentasConMemo) return RenglonesLinea(l, 42);
    QStringList r = Envolver(l.Texto(QStringLiteral("DES")), 42).mid(0, 2);
    if (r.isEmpty()) r << QString();
    return r;
}

namespace {
// A row of line l: the code, one description row and, when Cifras, the
// line's quantity and, with Importes, its price, discount and amount.
void FilaDeLinea(TFilasPedido& Filas, const db::TDataSet& l, const QString& Codigo, const QString& Texto, bool Cifras,
                 bool Importes) {
    // Money needs both flags, so a row without figures stays free of prices on a valued document
    // too.
    FilaCifras(Filas, Codigo, Texto, Cifras, Cifras && Importes, l.Real(QStringLiteral("CAN")),
               l.Real(QStringLiteral("PREBRU")), l.Real(QStringLiteral("PORDTO")), l.Real(QStringLiteral("TOT")));
}
QString CodigoArticulo(const db::TDataSet& l) {
    const int a = l.Entero(QStringLiteral("ART"));
    return a != 0 ? QString::number(a) : QString();
}
}  // namespace

void FilasEstandar(TFilasPedido& Filas, int Ano, int Codigo, int Fichero, const QString& Obra, bool Importes,
                   const std::function<void(const db::TDataSet&)>& Leer) {
    // ImprimirPedidoEstandar passes the same two numbers to the pagination. They must stay equal,
    // or the gaps would no longer fall between pages.
    constexpr int kFilas = 27, kSalto = 9;
    int enPagina = 0;
    // The page rule: a row past the page's last leaves the gap first.
    auto antesDeFila = [&] {
        // The gap is added only when another row really follows. Thirty rows become 27, then 9
        // blank ones, then 3 that start the next page; exactly 27 rows get no gap.
        if (++enPagina <= kFilas) return;
        for (int i = 0; i < kSalto; ++i) Filas.Blanca();
        enPagina = 1;
    };
    bool primera = true;
    RecorrerLineas(
        Ano, Codigo, kCamposLinea,
        [&](const db::TDataSet& l) {
            // The site name is written with the first line, so an order without lines does not
            // show it. It takes one of the 27 rows.
            if (primera && !Obra.isEmpty()) {
                Filas.Fila({{"TEX6", Obra}});
                ++enPagina;
            }
            primera = false;
            Leer(l);
            const QStringList lineas = RenglonesLinea(l, 40);
            for (int i = 0; i < lineas.size(); ++i) {
                antesDeFila();
                // The code stands on the first row of the description and the figures on the last,
                // so the amounts close the line.
                FilaDeLinea(Filas, l, i == 0 ? CodigoArticulo(l) : QString(), lineas[i], i == lineas.size() - 1, Importes);
            }
        },
        Fichero);
    // Fills the last page to its 27 rows; an order without lines gives one page of blanks.
    while (enPagina < kFilas) {
        Filas.Blanca();
        ++enPagina;
    }
}

// Total has to count each row written here, the site row and wrapped rows included, because
// TrasFila compares against it to know whether another page follows. Filling the last page is left
// to the caller.
void FilasModelo14y19(int Modelo, TFilasPedido& Filas, TSaltoTrabajo& Salto, int Total, int Ano, int Codigo,
                      int Fichero, const QString& Obra, bool Importes,
                      const std::function<void(const db::TDataSet&)>& Leer) {
    const bool memo = ParametrosActual().VentasConMemo;
    bool primera = true;
    RecorrerLineas(
        Ano, Codigo, kCamposLinea + QStringLiteral(",CODBAR"),
        [&](const db::TDataSet& l) {
            if (primera && !Obra.isEmpty()) {
                Filas.Fila({{"TEX2", Obra}});
                Salto.TrasFila(Total);
            }
            primera = false;
            Leer(l);
            // Model 14 without the memo setting prints DES as one unwrapped row; in the other
            // cases the text is wrapped at 40 characters.
            const QStringList r =
                Modelo == 19 || memo ? RenglonesLinea(l, 40) : QStringList{l.Texto(QStringLiteral("DES"))};
            for (int i = 0; i < r.size(); ++i) {
                // Model 14 prints the figures on the first row, model 19 on the last.
                const bool cifras = Modelo == 14 ? i == 0 : i == r.size() - 1;
                // Model 19 identifies the article by its barcode and model 14 by its code, both on
                // the first row only.
                const QString codigo =
                    i > 0 ? QString() : Modelo == 19 ? l.Texto(QStringLiteral("CODBAR")) : CodigoArticulo(l);
                FilaDeLinea(Filas, l, codigo, r[i], cifras, Importes);
                Salto.TrasFila(Total);
            }
        },
        Fichero);
}

}  // namespace pedido

using namespace pedido;

// ---------------------------------------------------------------------------
// The standard layout

void ImprimirPedidoEstandar(int Ano, int Codigo, bool Valorado, report::Salida Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] {
        const QString informe = EmpezarPedido(5, Ano, Codigo);
        // The model could not be opened; nothing has been read or changed that needs undoing.
        if (informe.isEmpty()) return;
        TDatosImpresionPedido& d = DatosPedido();

        constexpr int kFilas = 27, kSalto = 9;
        TFilasPedido filas;
        // The rows are complete before the job starts, since pagination needs their number.
        FilasEstandar(filas, Ano, Codigo, 43, d.Obra != 0 ? QStringLiteral("OBRA: ") + d.NombreObra : QString(),
                      Valorado, [](const db::TDataSet& l) { LeerLinea(l); });

        EjecutarTrabajo(
            5, informe, filas, kFilas, kSalto, {QStringLiteral("BandaPie")}, [&] { EtiquetasCabeceraEstandar(Valorado); },
            [&] {
                EtiquetasPieEstandar(Valorado);
                Op(23, QStringLiteral("BandaPieRetencion"));
                if (!Valorado) Op(23, QStringLiteral("BandaPie"));
            },
            Salida, Mail, Asunto, Mensaje);
    });
}

// ---------------------------------------------------------------------------
// The designed models

bool BuscarModeloDisenadoPedido(int Modelo, QString& Informe, RFormatoImpreso& Formato) {
    return BuscarModeloDisenado(Modelo, QStringLiteral("Pedido"), Informe, Formato);
}

bool BuscarModeloDisenado(int Modelo, const QString& Nombre, QString& Informe, RFormatoImpreso& Formato,
                          report::TProyectoModelos* Proyecto) {
    // Both results are reset first. On a false answer Informe is empty, though Formato may already
    // hold what the model's code gave.
    Formato = RFormatoImpreso{};
    Informe.clear();
    if (!CargarInformeRave(Modelo)) return false;
    report::TProyectoModelos proyecto;
    try {
        proyecto = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(Modelo)));
    } catch (const db::ErrorBD& x) {
        MostrarAviso(QStringLiteral("No se puede cargar el fichero de impresión"), x.Mensaje());
        return false;
    }
    const report::TInformeModelo* informe = proyecto.Informe(Nombre);
    // A model may hold a report named after the document or a single one called "Unico"; the named
    // one wins. With neither, the answer is false and no message is shown here.
    if (!informe) informe = proyecto.Informe(QStringLiteral("Unico"));
    if (!informe) return false;
    DescomponerCodigo(proyecto.Codigo, Formato);
    // A format that is not fixed is refused when its rows per page or its description width is 0.
    // Fixed formats do without both numbers.
    if (!Formato.Fijo && Formato.LineasDetalle == 0) {
        MostrarAviso(QStringLiteral("No se ha indicado el nº de Lineas de detalle del impreso"), QString());
        return false;
    }
    if (!Formato.Fijo && Formato.CaracteresDescripcion == 0) {
        MostrarAviso(QStringLiteral("No se ha indicado el nº caracteres de descripción del impreso"), QString());
        return false;
    }
    // The report pointer leads into the project, so its name is copied before the project is moved
    // out to the caller.
    Informe = informe->Nombre;
    if (Proyecto) *Proyecto = std::move(proyecto);
    return true;
}

// ---------------------------------------------------------------------------
// The dispatcher

TRutinasImpresion RutinasPedidoIniciales() {
    TRutinasImpresion r;
    auto estandar = [](const ArgumentosImpresion& a) {
        ImprimirPedidoEstandar(a.Ano, a.Codigo, a.Valorado, a.Salida, a.Mail, a.Asunto, a.Mensaje);
    };
    r.Modelo[5] = estandar;
    r.Modelo[16] = estandar;
    using F = void (*)(int, int, bool, report::Salida, const QString&, const QString&, const QString&);
    const std::pair<int, F> completas[] = {{7, ImprimirPedidoModelo7},   {8, ImprimirPedidoModelo8},
                                           {14, ImprimirPedidoModelo14}, {15, ImprimirPedidoModelo15},
                                           {17, ImprimirPedidoModelo17}, {19, ImprimirPedidoModelo19}};
    // The function pointer is copied into the lambda, because this list is local and the routines
    // run long after it is gone.
    for (const auto& [m, f] : completas)
        r.Modelo[m] = [f = f](const ArgumentosImpresion& a) {
            f(a.Ano, a.Codigo, a.Valorado, a.Salida, a.Mail, a.Asunto, a.Mensaje);
        };
    // These models take neither output nor mail data. ImprimirPedido tells the user so when
    // another output was asked for.
    for (int m : {2, 6, 9, 10, 11})
        r.Modelo[m] = [m](const ArgumentosImpresion& a) { ImprimirPedidoFilas(m, a.Ano, a.Codigo, a.Valorado); };
    r.Modelo[18] = [](const ArgumentosImpresion& a) { ImprimirPedidoModelo18(a.Ano, a.Codigo, a.Valorado); };
    r.Impresora = [](const ArgumentosImpresion& a) { ImprimirPedidoTexto(a.Ano, a.Codigo, a.Valorado); };
    r.Disenado = [](const ArgumentosImpresion& a) {
        ImprimirPedidoDisenado(a.Ano, a.Codigo, a.Valorado, a.Modelo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
    };
    r.Observaciones = [](const ArgumentosImpresion& a) {
        ImprimirPedidoArticulosObservaciones(a.Ano, a.Codigo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
    };
    r.Banco = [](const ArgumentosImpresion& a) {
        ImprimirPedidoDisenadoBanco(a.Ano, a.Codigo, a.Valorado, a.Modelo, a.Salida, a.Mail, a.Asunto, a.Mensaje);
    };
    return r;
}

namespace {
// The same models as in the loop that registers ImprimirPedidoFilas; a model added there belongs
// here too.
bool EsModeloFilas(int Modelo) { return Modelo == 2 || Modelo == 6 || (Modelo >= 9 && Modelo <= 11); }

// Rutina points into the routine table and is null when no routine fits. UnaVez makes the number
// of copies irrelevant.
struct EleccionPedido {
    const RutinaImpresion* Rutina = nullptr;
    bool UnaVez = false;
};

// The special numbers from 112 to 129 are settled before the general rule for 100 and above. Thus
// 105 is a designed model, 114 on the printer is the plain-text form but on the screen a designed
// one, and 50 has no routine at all.
EleccionPedido ElegirPedido(const TRutinasImpresion& r, int Modelo, report::Salida Salida) {
    switch (Modelo) {
    case 2: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 14: case 15: case 16: case 17: case 18:
    case 19: return {&r.Modelo[Modelo], false};
    case 112: return {&r.Observaciones, false};
    case 114:
        return Salida == report::Salida::Impresora ? EleccionPedido{&r.Impresora, true}
                                                                            : EleccionPedido{&r.Disenado, false};
    case 119: case 124: return {&r.Modelo[5], true};
    case 129: return {&r.Banco, false};
    default: break;
    }
    if (Modelo >= 100) return {&r.Disenado, false};
    return {};
}
}  // namespace

// True means the request was dealt with, which includes the cases where the user was told why
// nothing prints. False means no routine or no copies. Errors inside a routine do not show in the
// answer.
bool ProcesosPedido::ImprimirPedido(int Ano, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida,
                                    const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    const EleccionPedido e = ElegirPedido(RutinasPedido(), Modelo, Salida);
    // Two cases: the number has no routine, or its place in the table is empty.
    if (!e.Rutina || !*e.Rutina) return false;
    if ((Modelo == 7 || Modelo == 8) && Salida == report::Salida::PDF) {
        // Told here; the caller has nothing to add.
        ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 no admite salida en PDF").arg(Modelo), QString());
        return true;
    }
    // Routines marked to run once ignore Copias, so model 119 prints even with 0 copies, while
    // model 5 with 0 answers false.
    const int veces = e.UnaVez ? 1 : Copias;
    if (veces <= 0) return false;
    // Only a notice: printing goes on, to the printer.
    if ((EsModeloFilas(Modelo) || Modelo == 18) && Salida != report::Salida::Impresora)
        ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 sólo se imprime en la impresora").arg(Modelo),
                           QString());
    // The plain-text forms go to the dot-matrix printer: one that cannot be
    // found is told once, whatever the copies.
    if ((Modelo == 18 || e.Rutina == &RutinasPedido().Impresora) && !ImpresoraMatricialDisponible()) return true;
    ArgumentosImpresion a{Ano, QString(), Codigo, Valorado, Modelo, Salida, Mail, Asunto, Mensaje, false};
    // Each copy runs the whole routine again, reading the order included.
    for (int i = 0; i < veces; ++i) (*e.Rutina)(a);
    return true;
}

}  // namespace vkt
