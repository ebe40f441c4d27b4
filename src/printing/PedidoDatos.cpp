#include "printing/PedidoDatos.h"

#include <QStringList>

#include "data/Consultas.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "printing/CabeceraImpresion.h"
#include "printing/EstadoImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt {

namespace {
constexpr int kAnchoDescripcion = 40;
constexpr int kMaximoLineas = 100;

QString Clave(int Ano, int Codigo) {
    return QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("COD=") + QString::number(Codigo)}
        .join(QChar(0x00FF));
}

QString NombreDe(int Fichero, int Codigo) {
    if (Codigo == 0 || !LeerRegistro1(Fichero, Codigo)) return QString();
    return cabecera::Texto(Fichero, "NOM");
}

void LeerCabecera(TDatosImpresionPedido& d) {
    using namespace cabecera;
    // The order's own fields first: the reads below replace the record last
    // read of other files only.
    d.CodigoCliente = Entero(42, "CLI");
    d.NombreCliente = Texto(42, "NOM");
    d.DireccionCliente = Texto(42, "DIR");
    d.DireccionCliente2 = Texto(42, "DIR2");
    d.PoblacionCliente = Texto(42, "POB");
    d.ProvinciaCliente = Texto(42, "PRO");
    d.NifCliente = Texto(42, "NIF");
    d.PostalCliente = QString::number(Entero(42, "POS"));
    d.SuPedidoCliente = Texto(42, "SPED");
    d.CodRepresentantePedido = Entero(42, "REP");
    d.ObraPedido = Entero(42, "OBR");
    d.FechaPedido = Entero(42, "FEC");
    d.ImporteBrutoPedido = Real(42, "IMPBRU");
    d.DtoArticulosPedido = Real(42, "DTOART");
    d.SumaNeta = RedondearImporte(d.ImporteBrutoPedido - d.DtoArticulosPedido);
    d.PorDescuentoPedido = Real(42, "PORDTO");
    d.DtoClientePedido = Real(42, "DTOCLI");
    d.ImporteNetoPedido = Real(42, "IMPNET");
    d.TotalPedido = Real(42, "TOT");
    const int pago = Entero(42, "PAG");
    TTablaDesglose grupos{};
    d.NumIvasPedido = std::min(LeerGruposIva(42, grupos), kFilasIvaPedido);
    for (int i = 0; i < d.NumIvasPedido; ++i) {
        const RDesgloseIVA& g = grupos[size_t(i + 1)];
        d.TablaIvaPedido[size_t(i)] = {g.Base, g.PorIva, g.CuoIva, g.PorRec, g.CuoRec};
    }

    d.CuentaCliente = CuentaContableCliente(d.CodigoCliente);
    d.NomRepresentantePedido = NombreDe(21, d.CodRepresentantePedido);
    d.NombreObraPedido = NombreDe(64, d.ObraPedido);
    d.FormaPagoPedido = NombreDe(6, pago);
    if (LeerRegistro1(10, d.CodigoCliente)) {
        d.TelefonoCliente = Texto(10, "TEL");
        d.FaxCliente = Texto(10, "FAX");
        d.CCCCliente = Texto(10, "CCC");
    }
}

// The printed lines of the order, and whether any line has a discount.
void ContarLineas(int Ano, int Codigo, TDatosImpresionPedido& d) {
    auto lineas = AbrirConsultaFichero(43, QStringLiteral("ANO,COD,LIN"), QStringLiteral("LIN,DES,DESEXT,PORDTO"),
                                       Clave(Ano, Codigo));
    const bool memo = ParametrosActual().VentasConMemo;
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        if (lineas->Real(QStringLiteral("PORDTO")) != 0) d.HayDtoDetalle = true;
        if (!memo) {
            ++d.LineasDocumentoPedido;
            continue;
        }
        QStringList l;
        d.LineasDocumentoPedido += DividirTextoEnLineas(QuitarLineasFinales(lineas->Texto(QStringLiteral("DESEXT"))),
                                                        kAnchoDescripcion, true, kMaximoLineas, l);
    }
    CerrarConsulta(lineas);
}

// The letterhead through the shared reading, which leaves the values as they
// were when its record is missing.
void LeerMembretePedido(TDatosImpresionPedido& d) {
    TEstadoImpresionComun m;
    m.NifEmpresa = d.NifEmpresaPedido;
    m.NombreEmpresa = d.NombreEmpresaPedido;
    m.DireccionEmpresa = d.DireccionEmpresaPedido;
    m.Pos_PobEmpresa = d.PostalPoblacionEmpresa;
    m.ProvinciaEmpresa = d.ProvinciaEmpresaPedido;
    m.TelefonoEmpresa = d.TelefonoEmpresaPedido;
    m.FaxEmpresa = d.FaxEmpresaPedido;
    m.RegistroEmpresa = d.RegistroEmpresaPedido;
    m.MailEmpresa = d.MailEmpresaPedido;
    m.WebEmpresa = d.WebEmpresaPedido;
    cabecera::LeerMembrete(m);
    d.NifEmpresaPedido = m.NifEmpresa;
    d.NombreEmpresaPedido = m.NombreEmpresa;
    d.DireccionEmpresaPedido = m.DireccionEmpresa;
    d.PostalPoblacionEmpresa = m.Pos_PobEmpresa;
    d.ProvinciaEmpresaPedido = m.ProvinciaEmpresa;
    d.TelefonoEmpresaPedido = m.TelefonoEmpresa;
    d.FaxEmpresaPedido = m.FaxEmpresa;
    d.RegistroEmpresaPedido = m.RegistroEmpresa;
    d.MailEmpresaPedido = m.MailEmpresa;
    d.WebEmpresaPedido = m.WebEmpresa;
}
}  // namespace

TDatosImpresionPedido& DatosPedido() {
    static TDatosImpresionPedido d;
    return d;
}

void LimpiarDatosPedido() {
    TDatosImpresionPedido& d = DatosPedido();
    TDatosImpresionPedido limpio;
    limpio.NifEmpresaPedido = d.NifEmpresaPedido;
    limpio.NombreEmpresaPedido = d.NombreEmpresaPedido;
    limpio.DireccionEmpresaPedido = d.DireccionEmpresaPedido;
    limpio.PostalPoblacionEmpresa = d.PostalPoblacionEmpresa;
    limpio.ProvinciaEmpresaPedido = d.ProvinciaEmpresaPedido;
    limpio.TelefonoEmpresaPedido = d.TelefonoEmpresaPedido;
    limpio.FaxEmpresaPedido = d.FaxEmpresaPedido;
    limpio.RegistroEmpresaPedido = d.RegistroEmpresaPedido;
    limpio.MailEmpresaPedido = d.MailEmpresaPedido;
    limpio.WebEmpresaPedido = d.WebEmpresaPedido;
    limpio.NombreDocumentoCorreo = d.NombreDocumentoCorreo;
    limpio.FicheroAdjuntoCorreo = d.FicheroAdjuntoCorreo;
    limpio.RutaTemporalCorreo = d.RutaTemporalCorreo;
    static_cast<TLineaActualImpresion&>(limpio) = d;
    limpio.InformeActual = d.InformeActual;
    limpio.PaginaActual = d.PaginaActual;
    d = std::move(limpio);
}

void LimpiarLineaActual(TLineaActualImpresion& Linea) { Linea = TLineaActualImpresion{}; }

void LimpiarLineaPedido() { LimpiarLineaActual(DatosPedido()); }

void LeerDatosPedido(int Ano, int Codigo) {
    TDatosImpresionPedido& d = DatosPedido();
    d.AnoPedido = Ano;
    d.CodigoPedido = Codigo;
    if (LeerRegistro(42, {Ano, Codigo})) LeerCabecera(d);
    ContarLineas(Ano, Codigo, d);
    if (d.ObraPedido != 0) d.LineasDocumentoPedido += 2;
    if (ParametrosActual().ModeloImpreso == 15 && d.NumIvasPedido > 0) d.LineasDocumentoPedido += 1 + 2 * d.NumIvasPedido;
    LeerMembretePedido(d);
}

QString DescripcionLineaPedido(const QString& Des, const QString& DesExt) {
    return ParametrosActual().VentasConMemo ? QuitarLineasFinales(DesExt) : Des;
}

}  // namespace vkt
