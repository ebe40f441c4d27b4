// The built-in order models other than the standard layout: the work-table
// models 7, 14, 15, 17 and 19, the row-label models 2, 6, 9, 10 and 11 and
// the multi-page model 8, with their header and footer variants.
#include <QStringList>
#include <cmath>
#include <vector>

#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "printing/ImpresionPedido.h"
#include "printing/PedidoDatos.h"
#include "rules/ParametrosActual.h"

namespace vkt {

using namespace pedido;

namespace {

QString NumeroPedido() {
    const TDatosImpresionPedido& d = DatosPedido();
    return QStringLiteral("%1/%2").arg(d.AnoPedido).arg(d.CodigoPedido);
}

void PonerSiHay(const QString& n, const QString& v) {
    if (!v.isEmpty()) Texto(n, v);
}

// The wrapped description rows of the whole order.
int RenglonesPedido(int Ano, int Codigo, int Ancho) {
    int n = 0;
    RecorrerLineas(Ano, Codigo, kCamposLinea, [&](const db::TDataSet& l) { n += int(RenglonesLinea(l, Ancho).size()); });
    return n;
}

// ---------------------------------------------------------------------------
// Header variants

void ClienteComun(const QString& Poblacion) {
    const TDatosImpresionPedido& d = DatosPedido();
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("CLIENTE:"));
    Texto(QStringLiteral("EtiCodigoCliente"), QString::number(d.CodigoCliente));
    Texto(QStringLiteral("EtiCliente1"), d.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), d.DireccionCliente);
    Texto(QStringLiteral("EtiCliente3"), Poblacion);
    Texto(QStringLiteral("EtiCliente4"), d.ProvinciaCliente);
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("Nº PEDIDO:"));
    Texto(QStringLiteral("EtiNumero"), NumeroPedido());
    Texto(QStringLiteral("EtiFecha"), Fecha(d.FechaPedido));
}

void EmpresaEtiquetas(int Cuantas) {
    const TDatosImpresionPedido& d = DatosPedido();
    const QString v[] = {d.NombreEmpresaPedido,    d.DireccionEmpresaPedido, d.PostalPoblacionEmpresa,
                         d.ProvinciaEmpresaPedido, d.TelefonoEmpresaPedido,  d.NifEmpresaPedido};
    for (int i = 0; i < Cuantas; ++i) Texto(QStringLiteral("EtiEmpresa%1").arg(i + 1), v[i]);
}

void Nif() { PonerSiHay(QStringLiteral("EtiNif"), DatosPedido().NifCliente); }

void CabeceraM2() {
    const TDatosImpresionPedido& d = DatosPedido();
    Logo(QStringLiteral("Logo"), SwitchCabecera() ? RutaLogo(QStringLiteral("_LOGO_1.JPG")) : QString());
    Texto(QStringLiteral("EtiCliente1"), d.NombreCliente);
    Texto(QStringLiteral("EtiCliente2"), d.DireccionCliente);
    Texto(QStringLiteral("EtiCliente3"), PostalPoblacion(d.PostalCliente, d.PoblacionCliente, QStringLiteral("  ")));
    Texto(QStringLiteral("EtiCliente4"), d.ProvinciaCliente);
    Texto(QStringLiteral("EtiDocumento"), QStringLiteral("Nº Pedido:"));
    Texto(QStringLiteral("EtiNif"), QStringLiteral("N.I.F.: ") + d.NifCliente);
    Texto(QStringLiteral("EtiNFactura"), NumeroPedido());
    Texto(QStringLiteral("EtiFecha"), Fecha(d.FechaPedido));
    Texto(QStringLiteral("Etihoja"), QStringLiteral("Hoja: %1/%2").arg(d.HojaActual).arg(d.TotalHojas));
}

void CabeceraM11() {
    const TDatosImpresionPedido& d = DatosPedido();
    QString prov = d.ProvinciaEmpresaPedido.isEmpty() ? QString() : QStringLiteral("(") + d.ProvinciaEmpresaPedido + QStringLiteral(")");
    Texto(QStringLiteral("EtiDatosEmpresa"), d.DireccionEmpresaPedido + QStringLiteral(" * ") + d.PostalPoblacionEmpresa +
                                                 prov + QStringLiteral(" * Telfs. ") + d.TelefonoEmpresaPedido +
                                                 QStringLiteral(" * Fax ") + d.FaxEmpresaPedido +
                                                 QStringLiteral(" * e-mail: ") + d.MailEmpresaPedido);
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("PEDIDO Nº"));
    Texto(QStringLiteral("EtiNumDocumento"), QStringLiteral("CMD-") + NumeroPedido());
    Texto(QStringLiteral("EtiNombre"), d.NombreCliente);
    Texto(QStringLiteral("EtiDomicilio"), d.DireccionCliente);
    Texto(QStringLiteral("EtiPoblacion"), PostalPoblacionCinco(d.PostalCliente, d.PoblacionCliente));
    Texto(QStringLiteral("EtiFecha"), Fecha(d.FechaPedido));
    Texto(QStringLiteral("EtiCif"), d.NifCliente);
    const bool conLogo = ui::Avisos().Confirmar(QStringLiteral("¿Desea imprimir la hoja con logo?"), QString(), true);
    Logo(QStringLiteral("Logo"), RutaLogo(conLogo ? QStringLiteral("_LOGO_1.JPG") : QStringLiteral("_LOGO_999.JPG")));
}

void CabeceraM19(bool Valorado) {
    const TDatosImpresionPedido& d = DatosPedido();
    if (SwitchCabecera()) {
        auto unir = [](const QString& a, const QString& sep, const QString& b) {
            return a.isEmpty() ? b : b.isEmpty() ? a : a + sep + b;
        };
        Texto(QStringLiteral("EtiEmpresa1"), d.NombreEmpresaPedido);
        Texto(QStringLiteral("EtiEmpresa2"), d.DireccionEmpresaPedido);
        Texto(QStringLiteral("EtiEmpresa3"),
              unir(d.PostalPoblacionEmpresa, QStringLiteral(" "),
                   d.ProvinciaEmpresaPedido.isEmpty() ? QString() : QStringLiteral("(") + d.ProvinciaEmpresaPedido + QStringLiteral(")")));
        Texto(QStringLiteral("EtiEmpresa4"), QStringLiteral("N.I.F./C.I.F.: ") + d.NifEmpresaPedido);
        Texto(QStringLiteral("EtiEmpresa5"),
              unir(d.TelefonoEmpresaPedido.isEmpty() ? QString() : QStringLiteral("Tel.: ") + d.TelefonoEmpresaPedido,
                   QStringLiteral(" - "), d.FaxEmpresaPedido.isEmpty() ? QString() : QStringLiteral("Fax: ") + d.FaxEmpresaPedido));
        if (!d.MailEmpresaPedido.isEmpty()) Texto(QStringLiteral("EtiEmpresa6"), QStringLiteral("E-Mail: ") + d.MailEmpresaPedido);
        Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresaPedido);
        Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
        TextoSilencioso(QStringLiteral("EtiTituloFab"), Ajuste(QStringLiteral("PEDIDO19_TITULOFAB")));
        for (int i = 1; i <= 3; ++i)
            TextoSilencioso(QStringLiteral("EtiFab%1").arg(i), Ajuste(QStringLiteral("PEDIDO19_FAB%1").arg(i)));
    }
    ClienteComun(PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
    Texto(QStringLiteral("EtiTxtCliente"), QStringLiteral("COD. CLIENTE"));
    Texto(QStringLiteral("EtiCodigoCliente"), d.CuentaCliente.isEmpty() ? QString::number(d.CodigoCliente) : d.CuentaCliente);
    if (!d.NifCliente.isEmpty()) Texto(QStringLiteral("EtiCliente5"), QStringLiteral("C.I.F./N.I.F.: ") + d.NifCliente);
    Texto(QStringLiteral("EtiTxtDocumento"), QStringLiteral("PEDIDO"));
    if (Valorado) {
        Texto(QStringLiteral("EtiTxtPrecio"), QStringLiteral("Precio"));
        Texto(QStringLiteral("EtiTxtDto"), QStringLiteral("Dto"));
        if (d.HayDtoDetalle) Texto(QStringLiteral("EtiTxtSoloSiDto"), QStringLiteral("%Dto."));
        Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("Importe"));
    }
    Mostrar(QStringLiteral("RayaFirma"), false);
}

void CabeceraM17(bool Valorado, int Salida) {
    const TDatosImpresionPedido& d = DatosPedido();
    if (Salida == 2) {
        Logo(QStringLiteral("LogoCabecera"), QString());
        Logo(QStringLiteral("LogoMarcaAgua"), QString());
    } else {
        Logo(QStringLiteral("LogoCabecera"), RutaImagenDatos(Ajuste(QStringLiteral("PEDIDO17_CABECERA"))));
        Logo(QStringLiteral("LogoMarcaAgua"), RutaImagenDatos(Ajuste(QStringLiteral("PEDIDO17_MARCAAGUA"))));
        Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresaPedido);
        Texto(QStringLiteral("EtiDatosEmpresa1"), Ajuste(QStringLiteral("PEDIDO17_DIRECCION1")));
        Texto(QStringLiteral("EtiDatosEmpresa2"), Ajuste(QStringLiteral("PEDIDO17_DIRECCION2")));
    }
    ClienteComun(PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
    Nif();
    if (Valorado) {
        Texto(QStringLiteral("EtiTxtPrecio1"), QStringLiteral("PRECIO"));
        Texto(QStringLiteral("EtiTxtPrecio2"), QStringLiteral("UNIDAD"));
        Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("IMPORTE"));
    } else {
        for (const char* l : {"VLine4", "VLine5", "VLine700", "VLine800"}) Mostrar(QString::fromLatin1(l), false);
    }
}

void CabeceraM15() {
    const TDatosImpresionPedido& d = DatosPedido();
    QStringList cliente{d.NombreCliente};
    const QString postal = d.PostalCliente.isEmpty() || d.PostalCliente == QLatin1String("0")
                               ? d.PoblacionCliente
                               : d.PostalCliente.rightJustified(5, QLatin1Char('0')) + QStringLiteral(" - ") + d.PoblacionCliente;
    for (const QString& v : {d.DireccionCliente, d.DireccionCliente2, postal, d.ProvinciaCliente})
        if (!v.isEmpty()) cliente << v;
    for (int i = 0; i < cliente.size(); ++i) Texto(QStringLiteral("EtiCliente%1").arg(i + 1), cliente[i]);
    Texto(QStringLiteral("EtiCliente"), QString::number(d.CodigoCliente));
    Texto(QStringLiteral("EtiCif"), QStringLiteral("C.I.F. :") + d.NifCliente);
    Texto(QStringLiteral("EtiTxtDoc"), QStringLiteral("PED. Nº"));
    Texto(QStringLiteral("EtiDoc"), NumeroPedido());
    Texto(QStringLiteral("EtiFecha"), Fecha(d.FechaPedido));
    Texto(QStringLiteral("EtiFormaPago"), d.FormaPagoPedido);
    Logo(QStringLiteral("Fondo"), RutaImagenDatos(Ajuste(QStringLiteral("PEDIDO15_FONDO"))));
}

// The variants of models 6 to 14.
void Cabecera(int Modelo, bool Valorado, int Salida) {
    const TDatosImpresionPedido& d = DatosPedido();
    switch (Modelo) {
    case 2: CabeceraM2(); return;
    case 11: CabeceraM11(); if (Valorado) Texto(QStringLiteral("EtiTxtImporte"), QStringLiteral("IMPORTE")); return;
    case 15: CabeceraM15(); break;
    case 17: CabeceraM17(Valorado, Salida); return;
    case 19: CabeceraM19(Valorado); return;
    case 14:
        ClienteComun(PostalPoblacion(d.PostalCliente, d.PoblacionCliente));
        if (Salida != 2) {
            Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
            Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresaPedido);
            Texto(QStringLiteral("EtiPie1"), d.DireccionEmpresaPedido + QStringLiteral("  /  ") + d.PostalPoblacionEmpresa +
                                                 QStringLiteral("  (") + d.ProvinciaEmpresaPedido + QStringLiteral(")"));
            Texto(QStringLiteral("EtiPie2"), QStringLiteral("Tfno:  ") + d.TelefonoEmpresaPedido + QStringLiteral("  -  Fax:  ") +
                                                 d.FaxEmpresaPedido + QStringLiteral("  /  ") + d.MailEmpresaPedido +
                                                 QStringLiteral("  -  ") + d.WebEmpresaPedido);
        } else {
            Logo(QStringLiteral("Logo"), QString());
        }
        Mostrar(QStringLiteral("RayaFirma"), false);
        break;
    default: {
        ClienteComun(PostalPoblacionCinco(d.PostalCliente, d.PoblacionCliente));
        if (Modelo != 9) Logo(QStringLiteral("Logo"), RutaLogo(QStringLiteral("_LOGO_1.JPG")));
        if (Modelo == 6 || Modelo == 7 || Modelo == 10) EmpresaEtiquetas(Modelo == 6 ? 5 : 6);
        if (Modelo == 7 || Modelo == 10) Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresaPedido);
        if (Modelo != 7) Texto(QStringLiteral("EtiHoja"), QString::number(d.HojaActual));
        if (Modelo == 6) {
            if (!d.TelefonoCliente.isEmpty()) Texto(QStringLiteral("EtiCliente5"), QStringLiteral("Tfno.: ") + d.TelefonoCliente);
            if (d.CodRepresentantePedido != 0) Texto(QStringLiteral("EtiVendedor"), QString::number(d.CodRepresentantePedido));
            Texto(QStringLiteral("EtiRegistro"), d.RegistroEmpresaPedido + QStringLiteral(" - NIF: ") + d.NifEmpresaPedido);
            Texto(QStringLiteral("EtiTxtFecha"), QStringLiteral("FECHA.:"));
            Texto(QStringLiteral("EtiTxtNif"), QStringLiteral("N.I.F.:"));
            Texto(QStringLiteral("EtiTxtHoja"), QStringLiteral("HOJA.:"));
            Texto(QStringLiteral("EtiTxtVendedor"), QStringLiteral("VENDEDOR:"));
        }
        break;
    }
    }
    if (Valorado) TitulosColumnas();
    Nif();
}

// ---------------------------------------------------------------------------
// Footer variants

QStringList MarcoTotales(int Modelo) {
    QStringList l;
    const int primera = Modelo == 7 ? 10 : 1;
    for (int i = primera; i < primera + 5; ++i) l << QStringLiteral("VLine%1").arg(i);
    l << QStringLiteral("HLine2") << QStringLiteral("Cuadro1") << QStringLiteral("Cuadro2");
    return l;
}

void PieF2(int Modelo, bool Valorado) {
    if (!Valorado) return;
    for (const QString& n : MarcoTotales(Modelo)) Mostrar(n, true);
    PonerTitulosTotales(Modelo == 10 ? QStringLiteral("B. IMPONIBLE") : QStringLiteral("BASE IMPONIBLE"));
    ValoresTotales();
    const TDatosImpresionPedido& d = DatosPedido();
    if (Modelo == 6) Texto(QStringLiteral("EtiFormaPago"), d.FormaPagoPedido + QStringLiteral(" - C.C.C.: ") + d.CCCCliente);
}

QString Euros(double x) { return x == 0 ? QString() : Importe(x) + QStringLiteral(" €"); }

// Model 2: title and amount pairs, one slot each, as many as the order needs.
void PieF3() {
    const TDatosImpresionPedido& d = DatosPedido();
    int k = 0;
    auto par = [&](const QString& t, const QString& v) {
        ++k;
        Texto(QStringLiteral("EtiTituloTotal%1").arg(k), t);
        Texto(QStringLiteral("EtiTotales%1").arg(k), v);
    };
    if (d.DtoClientePedido != 0) {
        par(QStringLiteral("SUMA:"), Euros(d.SumaNeta));
        par(Numero(d.PorDescuentoPedido) + QStringLiteral("% Dto S/ ") + Importe(d.SumaNeta) + QLatin1Char(':'),
            Euros(d.DtoClientePedido));
    }
    par(QStringLiteral("IMPORTE NETO:"), Euros(d.ImporteNetoPedido));
    for (int i = 0; i < d.NumIvasPedido; ++i) {
        const TFilaIvaPedido& g = d.TablaIvaPedido[size_t(i)];
        par(Numero(g.PorIva) + QStringLiteral(" % I.V.A. S/ ") + Importe(g.BaseIva) + QLatin1Char(':'), Euros(g.CuotaIva));
        if (g.CuotaRecargo != 0)
            par(Numero(g.PorRecargo) + QStringLiteral(" % Rec.Eq. S/ ") + Importe(g.BaseIva) + QLatin1Char(':'),
                Euros(g.CuotaRecargo));
    }
    par(QStringLiteral("TOTAL:"), Euros(d.TotalPedido));
    const double pesetas = std::round(d.TotalPedido * 166.386);
    par(QStringLiteral("TOTAL Ptas.:"), pesetas == 0 ? QString() : ImporteTexto(true, pesetas).section(QLatin1Char(','), 0, 0) + QStringLiteral(" Ptas."));
}

// Model 11: one caption and amount per VAT group.
void PieF4() {
    const TDatosImpresionPedido& d = DatosPedido();
    for (const char* n : {"CuadroPie", "VLineaPie", "HLinea1Pie", "HLinea2Pie"}) Mostrar(QString::fromLatin1(n), true);
    Texto(QStringLiteral("EtiTxtSuma"), QStringLiteral("SUBTOTAL:"));
    Texto(QStringLiteral("EtiTxtTotal"), QStringLiteral("TOTAL:"));
    PonerSiHay(QStringLiteral("EtiSuma"), Euros(d.SumaNeta));
    for (int i = 0; i < d.NumIvasPedido; ++i) {
        const TFilaIvaPedido& g = d.TablaIvaPedido[size_t(i)];
        Texto(QStringLiteral("EtiTxtIva%1").arg(i + 1), QStringLiteral("I.V.A. ") + FormatearImporte(g.PorIva) + QLatin1Char('%'));
        PonerSiHay(QStringLiteral("EtiIva%1").arg(i + 1), Euros(g.CuotaIva));
    }
    PonerSiHay(QStringLiteral("EtiTotal"), Euros(d.TotalPedido));
}

// ---------------------------------------------------------------------------
// Row-label models

struct TModeloFilas {
    int Filas;
    const char* Codigo;
    const char* Descripcion;
    const char* Cantidad;
    const char* Precio;
    const char* Descuento;
    const char* Total;
};

TModeloFilas ModeloFilas(int Modelo) {
    switch (Modelo) {
    case 2: return {25, nullptr, "EtiDES", "EtiCAN", "EtiPRE", "EtiDTO", "EtiTOT"};
    case 9: return {24, "EtiCodigo", "EtiDescripcion", "EtiUnidades", "EtiPrecio", "EtiDto", "EtiTotal"};
    case 11: return {20, nullptr, "EtiConcepto", "EtiCantidad", nullptr, nullptr, "EtiImporte"};
    default: return {28, "EtiCodigo", "EtiDescripcion", "EtiUnidades", "EtiPrecio", "EtiDto", "EtiTotal"};
    }
}

// The frame elements hidden on every new page.
void OcultarMarcos(int Modelo, bool Inicio) {
    if (Modelo == 11) {
        for (const char* n : {"CuadroPie", "VLineaPie", "HLinea1Pie", "HLinea2Pie", "CuadroRetencion", "HLinea1Retencion",
                              "VLinea1Retencion"})
            Mostrar(QString::fromLatin1(n), false);
        return;
    }
    if (Modelo == 2) {
        for (const char* n : {"Cuadro1", "Cuadro4"}) Mostrar(QString::fromLatin1(n), false);
        if (Inicio) Mostrar(QStringLiteral("Cuadro3"), false);
        for (const char* n : {"TxtFormaPago", "Text5", "Text7"}) Texto(QString::fromLatin1(n), QString());
        return;
    }
    for (const QString& n : MarcoTotales(Modelo)) Mostrar(n, false);
}

void Columnas2(bool Valorado) {
    for (const char* n : {"VLine1", "VLine5", "VLine6"}) Mostrar(QString::fromLatin1(n), Valorado);
    Texto(QStringLiteral("TxtPrecio"), Valorado ? QStringLiteral("Precio") : QString());
    Texto(QStringLiteral("TxtImporte"), Valorado ? QStringLiteral("Importe") : QString());
}

QString Fila(const char* Base, int r) { return QString::fromLatin1(Base) + QString::number(r); }

// Fills the rows of the order page after page; NuevaPagina moves to the next.
void FilasEtiquetas(int Modelo, int Ano, int Codigo, bool Valorado, const std::function<void()>& NuevaPagina) {
    TDatosImpresionPedido& d = DatosPedido();
    const TModeloFilas m = ModeloFilas(Modelo);
    const bool memo = ParametrosActual().VentasConMemo;
    d.LineasHoja = 0;
    if (Modelo == 10 && d.ObraPedido != 0) {
        Texto(Fila(m.Descripcion, 1), QStringLiteral("OBRA: ") + d.NombreObraPedido);
        d.LineasHoja = 1;
    }
    RecorrerLineas(Ano, Codigo, kCamposLinea, [&](const db::TDataSet& l) {
        LeerLinea(l);
        if (d.LineasHoja >= m.Filas) {
            NuevaPagina();
            d.LineasHoja = 0;
        }
        ++d.LineasHoja;
        if (m.Codigo) PonerSiHay(Fila(m.Codigo, d.LineasHoja), Articulo());
        if (Modelo == 2) PonerSiHay(Fila(m.Cantidad, d.LineasHoja), Numero(d.CantidadLinea));
        QStringList renglones = memo ? RenglonesLinea(l, 40) : QStringList{d.TextoLinea};
        for (int i = 0; i < renglones.size(); ++i) {
            if (i > 0 && ++d.LineasHoja > m.Filas) {
                NuevaPagina();
                d.LineasHoja = 1;
            }
            Texto(Fila(m.Descripcion, d.LineasHoja), renglones[i]);
        }
        const int r = d.LineasHoja;
        if (Modelo != 2) PonerSiHay(Fila(m.Cantidad, r), Numero(d.CantidadLinea));
        if (!Valorado) return;
        if (m.Precio) PonerSiHay(Fila(m.Precio, r), Importe(d.PrecioLinea));
        if (m.Descuento) PonerSiHay(Fila(m.Descuento, r), Tasa(d.DescuentoLinea));
        PonerSiHay(Fila(m.Total, r), Modelo == 11 ? Euros(d.ImporteLinea) : Importe(d.ImporteLinea));
    });
}

void PieFilas(int Modelo, bool Valorado) {
    if (Modelo == 2) {
        if (Valorado) PieF3();
    } else if (Modelo == 11) {
        if (Valorado) PieF4();
    } else {
        PieF2(Modelo, Valorado);
    }
}

}  // namespace

void ImprimirPedidoFilas(int Modelo, int Ano, int Codigo, bool Valorado) {
    Protegido([&] {
        const QString informe = EmpezarPedido(Modelo, Ano, Codigo);
        if (informe.isEmpty()) return;
        OcultarMarcos(Modelo, true);
        TDatosImpresionPedido& d = DatosPedido();
        const TModeloFilas m = ModeloFilas(Modelo);
        d.TotalHojas = Modelo == 11 ? 0 : RedondearArriba(double(d.LineasDocumentoPedido) / m.Filas);
        d.HojaActual = 1;
        auto cabecera = [&] {
            Cabecera(Modelo, Valorado, 2);
            if (Modelo == 2) Columnas2(Valorado);
        };
        cabecera();
        FilasEtiquetas(Modelo, Ano, Codigo, Valorado, [&] {
            Op(3, informe);
            SeleccionarInforme(informe);
            OcultarMarcos(Modelo, false);
            ++d.HojaActual;
            cabecera();
        });
        PieFilas(Modelo, Valorado);
        Op(3, informe);
    });
}

void ImprimirPedidoModelo8(int Ano, int Codigo, bool Valorado, int Salida, const QString& Mail,
                           const QString& Asunto, const QString& Mensaje) {
    Protegido([&] {
        const QString informe = EmpezarPedido(8, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPedido& d = DatosPedido();
        d.TotalHojas = RedondearArriba(double(d.LineasDocumentoPedido) / 28);
        // Each page of the order is a page of its own in the run's copy of
        // the model; a wrapped description may need one more.
        TGuardaModelo guarda;
        CopiarPaginas(8, informe, d.TotalHojas + 1);
        d.HojaActual = 1;
        SeleccionarInforme(informe);
        OcultarMarcos(8, true);
        Cabecera(8, Valorado, Salida);
        FilasEtiquetas(8, Ano, Codigo, Valorado, [&] {
            ++d.HojaActual;
            SeleccionarInforme(informe, QStringLiteral("Pagina%1").arg(d.HojaActual));
            OcultarMarcos(8, false);
            Cabecera(8, Valorado, Salida);
        });
        PieF2(8, Valorado);
        if (Salida != 3) SalidaPedido(informe, ListaPaginas(d.HojaActual), Salida, Ano, Codigo, Mail, Asunto, Mensaje);
    });
}

// ---------------------------------------------------------------------------
// Work-table models

std::vector<std::pair<QString, QString>> pedido::TotalesModelo15(const TTotalesFilas& t) {
    std::vector<std::pair<QString, QString>> totales;
    const QString raya = QStringLiteral("----------");
    totales.push_back({});
    if (t.ImporteBruto != 0 && t.DtoArticulos != 0) {
        totales.push_back({QStringLiteral("IMPORTE BRUTO"), Importe(t.ImporteBruto)});
        totales.push_back({QStringLiteral("DESCUENTO ARTÍCULOS"), QLatin1Char('-') + Importe(t.DtoArticulos)});
        totales.push_back({QString(), raya});
    }
    if (t.SumaNeta != 0) {
        totales.push_back({QStringLiteral("SUMA"), Importe(t.SumaNeta)});
        if (t.DtoCliente == 0) totales.push_back({QString(), raya});
    }
    if (t.DtoCliente != 0) {
        totales.push_back({QStringLiteral("DESCUENTO GENERAL ") + Numero(t.PorDescuento) + QStringLiteral("% S/ ") +
                               Importe(t.SumaNeta),
                           QLatin1Char('-') + Importe(t.DtoCliente)});
        totales.push_back({QString(), raya});
        if (t.ImporteNeto != 0) {
            totales.push_back({QStringLiteral("IMPORTE NETO"), Importe(t.ImporteNeto)});
            totales.push_back({QString(), raya});
        }
    }
    for (int i = 0; i < t.NumIvas; ++i) {
        const TFilaIvaPedido& g = t.Iva[size_t(i)];
        if (i > 0) totales.push_back({QString(), raya});
        totales.push_back({QStringLiteral("BASE IMPONIBLE"), Importe(g.BaseIva)});
        totales.push_back({Numero(g.PorIva) + QStringLiteral(" % I.V.A. S/ ") + Importe(g.BaseIva), Importe(g.CuotaIva)});
        if (g.CuotaRecargo != 0)
            totales.push_back({Numero(g.PorRecargo) + QStringLiteral(" % RECARGO S/ ") + Importe(g.BaseIva),
                               Importe(g.CuotaRecargo)});
    }
    return totales;
}

std::vector<std::pair<QString, QString>> pedido::TotalesModelo17(const TFilaIvaPedido* Iva, int NumIvas, double Total,
                                                                 const QString& TituloTotal) {
    auto derecha = [](const QString& v) { return v.isEmpty() ? v : v.rightJustified(10, QLatin1Char(' ')); };
    const QString doble = QStringLiteral("================");
    std::vector<std::pair<QString, QString>> filas;
    for (int i = 0; i < NumIvas; ++i) {
        const TFilaIvaPedido& g = Iva[size_t(i)];
        if (g.BaseIva != 0) {
            filas.push_back({QStringLiteral("BASE IMPONIBLE"), derecha(Importe(g.BaseIva))});
            filas.push_back({QStringLiteral("IVA ") + FormatearImporte(g.PorIva) + QLatin1Char('%'), derecha(Importe(g.CuotaIva))});
        }
        if (g.PorRecargo != 0)
            filas.push_back({QStringLiteral("RECARGO ") + FormatearImporte(g.PorRecargo) + QLatin1Char('%'),
                             derecha(Importe(g.CuotaRecargo))});
    }
    if (!filas.empty()) filas.insert(filas.begin(), {QString(), doble});
    if (Total != 0) {
        filas.push_back({QString(), doble});
        filas.push_back({TituloTotal, derecha(Importe(Total))});
    }
    return filas;
}

void ImprimirPedidoModelo7(int Ano, int Codigo, bool Valorado, int Salida, const QString& Mail,
                           const QString& Asunto, const QString& Mensaje) {
    if (Salida == 3) return;
    Protegido([&] {
        const QString informe = EmpezarPedido(7, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPedido& d = DatosPedido();
        d.LineasDocumentoPedido = RenglonesPedido(Ano, Codigo, 40);
        TFilasPedido filas;
        TSaltoTrabajo salto(filas, 22, 6);
        RecorrerLineas(Ano, Codigo, kCamposLinea, [&](const db::TDataSet& l) {
            LeerLinea(l);
            const QStringList r = RenglonesLinea(l, 40);
            for (int i = 0; i < r.size(); ++i) {
                FilaColumnas(filas, i == 0 ? Articulo() : QString(), r[i], i == r.size() - 1, Valorado);
                salto.TrasFila(d.LineasDocumentoPedido);
            }
        });
        salto.Completar();
        EjecutarTrabajo(
            7, informe, filas, 22, 6, {},
            [&] {
                OcultarMarcos(7, true);
                Cabecera(7, Valorado, Salida);
            },
            [&] { PieF2(7, Valorado); }, Salida, Mail, Asunto, Mensaje);
    });
}

namespace {
// Models 14 and 19: works row in TEX2, page rule after each row.
void Trabajo14y19(int Modelo, int Ano, int Codigo, bool Valorado, int Salida, const QString& Mail,
                  const QString& Asunto, const QString& Mensaje) {
    const QString informe = EmpezarPedido(Modelo, Ano, Codigo);
    if (informe.isEmpty()) return;
    if (Modelo == 14) Op(21, QStringLiteral("MemoPie"));
    TDatosImpresionPedido& d = DatosPedido();
    if (Modelo == 19) d.LineasDocumentoPedido = RenglonesPedido(Ano, Codigo, 40);
    const int porPagina = Modelo == 14 ? 27 : 25, hueco = Modelo == 14 ? 9 : 8;
    TFilasPedido filas;
    TSaltoTrabajo salto(filas, porPagina, hueco);
    FilasModelo14y19(Modelo, filas, salto, d.LineasDocumentoPedido, Ano, Codigo, 43,
                     d.ObraPedido != 0 ? QStringLiteral("OBRA: ") + d.NombreObraPedido : QString(), Valorado,
                     [&](const db::TDataSet& l) {
                         LeerLinea(l);
                         d.CodigoBarrasLinea = l.Texto(QStringLiteral("CODBAR"));
                     });
    salto.Completar();
    EjecutarTrabajo(
        Modelo, informe, filas, porPagina, hueco, {QStringLiteral("Band2")}, [&] { Cabecera(Modelo, Valorado, Salida); },
        [&] {
            if (Valorado) {
                if (Modelo == 19)
                    PonerTitulosTotales(QStringLiteral("B. IMPONIBLE"), QStringLiteral("TOTAL"));
                else
                    PonerTitulosTotales();
                ValoresTotales();
            }
            Mostrar(QStringLiteral("Band2"), Valorado);
        },
        Salida, Mail, Asunto, Mensaje);
}

QString Derecha(const QString& v) { return v.isEmpty() ? v : v.rightJustified(10, QLatin1Char(' ')); }
}  // namespace

void ImprimirPedidoModelo14(int Ano, int Codigo, bool Valorado, int Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] { Trabajo14y19(14, Ano, Codigo, Valorado, Salida, Mail, Asunto, Mensaje); });
}

void ImprimirPedidoModelo19(int Ano, int Codigo, bool Valorado, int Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] { Trabajo14y19(19, Ano, Codigo, Valorado, Salida, Mail, Asunto, Mensaje); });
}

void ImprimirPedidoModelo15(int Ano, int Codigo, bool Valorado, int Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] {
        const QString informe = EmpezarPedido(15, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPedido& d = DatosPedido();
        const bool memo = ParametrosActual().VentasConMemo;
        auto renglones = [&](const db::TDataSet& l) {
            if (memo) return RenglonesLinea(l, 42);
            QStringList r = Envolver(l.Texto(QStringLiteral("DES")), 42).mid(0, 2);
            if (r.isEmpty()) r << QString();
            return r;
        };
        // The totals rows: title and amount.
        std::vector<std::pair<QString, QString>> totales;
        if (Valorado)
            totales = TotalesModelo15({d.ImporteBrutoPedido, d.DtoArticulosPedido, d.SumaNeta, d.PorDescuentoPedido,
                                       d.DtoClientePedido, d.ImporteNetoPedido, d.TablaIvaPedido.data(), d.NumIvasPedido});
        int descripcion = 0;
        RecorrerLineas(Ano, Codigo, kCamposLinea, [&](const db::TDataSet& l) { descripcion += int(renglones(l).size()); });
        d.LineasDocumentoPedido = descripcion;
        const int total = descripcion + int(totales.size());
        TFilasPedido filas;
        TSaltoTrabajo salto(filas, 33, 6);
        RecorrerLineas(Ano, Codigo, kCamposLinea + QStringLiteral(",REF_9_ART,UNIMED_9_ART"), [&](const db::TDataSet& l) {
            LeerLinea(l);
            const QStringList r = renglones(l);
            const QString ref = l.Texto(QStringLiteral("REF_9_ART"));
            for (int i = 0; i < r.size(); ++i) {
                const bool primera = i == 0;
                filas.Fila({{"TEX8", r[i]},
                            {"TEX1", primera ? (ref.isEmpty() ? Articulo() : ref) : QString()},
                            {"TEX6", primera ? l.Texto(QStringLiteral("UNIMED_9_ART")) : QString()},
                            {"TEX2", primera ? Numero(d.CantidadLinea) : QString()},
                            {"TEX3", primera && Valorado ? Importe(d.PrecioLinea) : QString()},
                            {"TEX4", primera && Valorado ? Importe(d.ImporteLinea) : QString()}});
                salto.TrasFila(total);
            }
        });
        for (const auto& [titulo, importe] : totales) {
            filas.Fila({{"TEX8", titulo}, {"TEX4", importe}});
            salto.TrasFila(total);
        }
        salto.Completar();
        EjecutarTrabajo(
            15, informe, filas, 33, 6, {}, [&] { Cabecera(15, Valorado, Salida); },
            [&] {
                if (Valorado) PonerSiHay(QStringLiteral("EtiTotal"), Importe(d.TotalPedido));
            },
            Salida, Mail, Asunto, Mensaje);
    });
}

void ImprimirPedidoModelo17(int Ano, int Codigo, bool Valorado, int Salida, const QString& Mail,
                            const QString& Asunto, const QString& Mensaje) {
    Protegido([&] {
        const QString informe = EmpezarPedido(17, Ano, Codigo);
        if (informe.isEmpty()) return;
        TDatosImpresionPedido& d = DatosPedido();
        const bool memo = ParametrosActual().VentasConMemo;
        constexpr int kPagina = 38;
        TFilasPedido filas;
        if (d.ObraPedido != 0) {
            const QString obra = QStringLiteral("OBRA: ") + d.NombreObraPedido;
            filas.Fila({{"TEX9", obra}});
            filas.Fila({{"TEX9", QString(obra.size(), QLatin1Char('='))}});
        }
        bool ultimaConImporte = false;
        RecorrerLineas(Ano, Codigo, kCamposLinea, [&](const db::TDataSet& l) {
            LeerLinea(l);
            const QStringList r = memo ? RenglonesLinea(l, 48) : QStringList{d.TextoLinea};
            for (int i = 0; i < r.size(); ++i) {
                const bool ultima = i == r.size() - 1;
                filas.Fila({{"TEX3", i == 0 ? Derecha(Numero(d.CantidadLinea)) : QString()},
                            {"TEX9", r[i]},
                            {"TEX2", ultima && Valorado ? Derecha(Importe(d.PrecioLinea)) : QString()},
                            {"TEX1", ultima && Valorado ? Derecha(Importe(d.ImporteLinea)) : QString()}});
            }
            ultimaConImporte = Valorado && d.ImporteLinea != 0;
        });
        if (Valorado) {
            const auto totales =
                TotalesModelo17(d.TablaIvaPedido.data(), d.NumIvasPedido, d.TotalPedido, QStringLiteral("TOTAL PEDIDO"));
            const int cuenta = int(totales.size());
            if ((filas.Filas() + cuenta) % kPagina != 0)
                for (int i = kPagina - filas.Filas() % kPagina - cuenta; i > 0; --i) filas.Blanca();
            for (const auto& [titulo, importe] : totales) filas.Fila({{"TEX6", titulo}, {"TEX1", importe}});
        }
        if (!d.FormaPagoPedido.isEmpty()) {
            const QString pago = QStringLiteral("F.PAGO: ") + d.FormaPagoPedido;
            if (d.FormaPagoPedido.size() > 20 || !ultimaConImporte || filas.Filas() == 0) {
                filas.Fila({{"TEX8", pago}});
            } else {
                db::TTablaMemoria& t = filas.Tabla();
                t.Last();
                t.Edit();
                t.SetValor(QStringLiteral("TEX8"), pago);
                t.Post();
            }
        }
        if (filas.Filas() == 0) filas.Blanca();
        EjecutarTrabajo(
            17, informe, filas, kPagina, 0, {}, [&] { Cabecera(17, Valorado, Salida); }, [] {}, Salida, Mail, Asunto,
            Mensaje);
    });
}

}  // namespace vkt
