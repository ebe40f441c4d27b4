#include "printing/PresupuestoDatos.h"

#include <QStringList>
#include <utility>

#include "app/Aplicacion.h"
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

QString NombreDe(int Fichero, int Codigo) {
    if (Codigo == 0 || !LeerRegistro1(Fichero, Codigo)) return QString();
    return cabecera::Texto(Fichero, "NOM");
}

void LeerCabecera(TDatosImpresionPresupuesto& d) {
    using namespace cabecera;
    // The quotation's own fields first: the reads below replace the record
    // last read of other files only.
    d.CodigoCliente = Entero(40, "CLI");
    d.NombreCliente = Texto(40, "NOM");
    d.DireccionCliente = Texto(40, "DIR");
    d.DireccionCliente2 = Texto(40, "DIR2");
    d.PoblacionCliente = Texto(40, "POB");
    d.ProvinciaCliente = Texto(40, "PRO");
    d.PostalCliente = QString::number(Entero(40, "POS"));
    d.NifCliente = Texto(40, "NIF");
    d.ObraPresupuesto = Entero(40, "OBR");
    d.FechaPresupuesto = Entero(40, "FEC");
    d.ProformaPresupuesto = Texto(40, "PROFOR") == QLatin1String("*");
    d.ImporteBrutoPresupuesto = Real(40, "IMPBRU");
    d.DtoArticulosPresupuesto = Real(40, "DTOART");
    d.SumaNeta = RedondearImporte(d.ImporteBrutoPresupuesto - d.DtoArticulosPresupuesto);
    d.PorDescuentoPresupuesto = Real(40, "PORDTO");
    d.DtoClientePresupuesto = Real(40, "DTOCLI");
    d.ImporteNetoPresupuesto = Real(40, "IMPNET");
    d.TotalPresupuesto = Real(40, "TOT");
    const int pago = Entero(40, "PAG");
    TTablaDesglose grupos{};
    d.NumIvasPresupuesto = std::min(LeerGruposIva(40, grupos), kFilasIvaPresupuesto);
    for (int i = 0; i < d.NumIvasPresupuesto; ++i) {
        const RDesgloseIVA& g = grupos[size_t(i + 1)];
        d.TablaIvaPresupuesto[size_t(i)] = {g.Base, g.PorIva, g.CuoIva, g.PorRec, g.CuoRec};
    }

    d.CuentaCliente = CuentaContableCliente(d.CodigoCliente);
    d.NombreObraPresupuesto = NombreDe(64, d.ObraPresupuesto);
    d.FormaPagoPresupuesto = NombreDe(6, pago);
    if (LeerRegistro1(10, d.CodigoCliente)) {
        d.TelefonoCliente = Texto(10, "TEL");
        d.CCCCliente = Texto(10, "CCC");
    }
}

// The printed lines of the quotation's lines (data file 41).
int ContarLineas(int Ano, int Codigo) {
    auto lineas = AbrirConsultaFichero(
        41, QStringLiteral("ANO,COD,LIN"), QStringLiteral("LIN,DESEXT"),
        QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("COD=") + QString::number(Codigo)}
            .join(QChar(0x00FF)));
    const bool memo = ParametrosActual().VentasConMemo;
    int n = 0;
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        if (!memo) {
            ++n;
            continue;
        }
        QStringList l;
        n += DividirTextoEnLineas(QuitarLineasFinales(lineas->Texto(QStringLiteral("DESEXT"))), kAnchoDescripcion,
                                  true, kMaximoLineas, l);
    }
    CerrarConsulta(lineas);
    return n;
}

// The letterhead through the shared reading, which leaves the values as they
// were when its record is missing.
void LeerMembretePresupuesto(TDatosImpresionPresupuesto& d) {
    TEstadoImpresionComun m;
    const std::pair<QString*, QString*> campos[] = {
        {&m.NifEmpresa, &d.NifEmpresaPresupuesto},           {&m.NombreEmpresa, &d.NombreEmpresaPresupuesto},
        {&m.DireccionEmpresa, &d.DireccionEmpresaPresupuesto}, {&m.Pos_PobEmpresa, &d.PostalPoblacionEmpresa},
        {&m.ProvinciaEmpresa, &d.ProvinciaEmpresaPresupuesto}, {&m.TelefonoEmpresa, &d.TelefonoEmpresaPresupuesto},
        {&m.FaxEmpresa, &d.FaxEmpresaPresupuesto},           {&m.RegistroEmpresa, &d.RegistroEmpresaPresupuesto},
        {&m.MailEmpresa, &d.MailEmpresaPresupuesto},         {&m.WebEmpresa, &d.WebEmpresaPresupuesto}};
    for (const auto& [comun, propio] : campos) *comun = *propio;
    cabecera::LeerMembrete(m);
    for (const auto& [comun, propio] : campos) *propio = *comun;
}
}  // namespace

TDatosImpresionPresupuesto& DatosPresupuesto() {
    static TDatosImpresionPresupuesto d;
    return d;
}

void LimpiarDatosPresupuesto() {
    TDatosImpresionPresupuesto& d = DatosPresupuesto();
    TDatosImpresionPresupuesto limpio;
    limpio.NifEmpresaPresupuesto = d.NifEmpresaPresupuesto;
    limpio.NombreEmpresaPresupuesto = d.NombreEmpresaPresupuesto;
    limpio.DireccionEmpresaPresupuesto = d.DireccionEmpresaPresupuesto;
    limpio.PostalPoblacionEmpresa = d.PostalPoblacionEmpresa;
    limpio.ProvinciaEmpresaPresupuesto = d.ProvinciaEmpresaPresupuesto;
    limpio.TelefonoEmpresaPresupuesto = d.TelefonoEmpresaPresupuesto;
    limpio.FaxEmpresaPresupuesto = d.FaxEmpresaPresupuesto;
    limpio.RegistroEmpresaPresupuesto = d.RegistroEmpresaPresupuesto;
    limpio.MailEmpresaPresupuesto = d.MailEmpresaPresupuesto;
    limpio.WebEmpresaPresupuesto = d.WebEmpresaPresupuesto;
    static_cast<TLineaActualImpresion&>(limpio) = d;
    limpio.InformeActual = d.InformeActual;
    limpio.PaginaActual = d.PaginaActual;
    limpio.FicheroAdjuntoCorreo = d.FicheroAdjuntoCorreo;
    limpio.RutaTemporalCorreo = d.RutaTemporalCorreo;
    d = std::move(limpio);
}

void LimpiarLineaPresupuesto() { LimpiarLineaActual(DatosPresupuesto()); }

void LeerDatosPresupuesto(int Ano, int Codigo) {
    TDatosImpresionPresupuesto& d = DatosPresupuesto();
    d.AnoPresupuesto = Ano;
    d.CodigoPresupuesto = Codigo;
    if (LeerRegistro(40, {Ano, Codigo})) LeerCabecera(d);
    d.LineasDocumentoPresupuesto = ContarLineas(Ano, Codigo);
    if (d.ObraPresupuesto != 0) d.LineasDocumentoPresupuesto += 2;
    if (ParametrosActual().ModeloImpreso == 15 && d.NumIvasPresupuesto > 0)
        d.LineasDocumentoPresupuesto += 1 + 2 * d.NumIvasPresupuesto;
    LeerMembretePresupuesto(d);
}

QString NombreCorreoPresupuesto(int Ano, int Codigo) {
    return AplicacionObligatoria().BDatos + QLatin1Char('_') + QString::number(Ano) + QLatin1Char('-') +
           FiltrarCaracteres(QString::number(Codigo), 3, 8);
}

}  // namespace vkt
