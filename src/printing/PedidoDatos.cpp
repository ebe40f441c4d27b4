/*
 * Loads a document's header, printed line count and letterhead into a print state, and resets that
 * state between runs. LeerDatosPedido hands the one instance from DatosPedido to
 * LeerCabeceraImpresa, which reads the header, counts the lines in the next data file and takes
 * the letterhead last. A record that is not found leaves its fields as they were, so
 * LimpiarDatosPedido has to run first or values of the previous order would be printed. The field
 * helpers work on the record last read of a file, which ties the assignments to the read before
 * them.
 */
#include "printing/PedidoDatos.h"

#include <QStringList>
#include <utility>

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

// Key conditions for the line query, joined by character 0xFF: year 2024 and code 15 give
// "ANO=2024" and "COD=15" with that character between them.
QString Clave(int Ano, int Codigo) {
    return QStringList{QStringLiteral("ANO=") + QString::number(Ano), QStringLiteral("COD=") + QString::number(Codigo)}
        .join(QChar(0x00FF));
}

// Code 0 means none and skips the read; a code without a record gives an empty name too. A
// successful call replaces the record last read of Fichero.
QString NombreDe(int Fichero, int Codigo) {
    if (Codigo == 0 || !LeerRegistro1(Fichero, Codigo)) return QString();
    return cabecera::Texto(Fichero, "NOM");
}

void LeerCabecera(int f, TCabeceraImpresa& d) {
    using namespace cabecera;
    // The document's own fields first: the reads below replace the record
    // last read of other files only.
    d.CodigoCliente = Entero(f, "CLI");
    d.NombreCliente = Texto(f, "NOM");
    d.DireccionCliente = Texto(f, "DIR");
    d.DireccionCliente2 = Texto(f, "DIR2");
    d.PoblacionCliente = Texto(f, "POB");
    d.ProvinciaCliente = Texto(f, "PRO");
    d.NifCliente = Texto(f, "NIF");
    d.PostalCliente = QString::number(Entero(f, "POS"));
    d.Obra = Entero(f, "OBR");
    d.Fecha = Entero(f, "FEC");
    d.ImporteBruto = Real(f, "IMPBRU");
    d.DtoArticulos = Real(f, "DTOART");
    // Derived here, not read: DTOART is an amount, so a gross of 100.00 with 12.50 of line
    // discounts gives 87.50.
    d.SumaNeta = RedondearImporte(d.ImporteBruto - d.DtoArticulos);
    d.PorDescuento = Real(f, "PORDTO");
    d.DtoCliente = Real(f, "DTOCLI");
    d.ImporteNeto = Real(f, "IMPNET");
    d.Total = Real(f, "TOT");
    const int pago = Entero(f, "PAG");
    TTablaDesglose grupos{};
    // The cap keeps the loop inside TablaIva. The groups arrive numbered from 1 and are stored
    // from 0, so group 1 lands in row 0.
    d.NumIvas = std::min(LeerGruposIva(f, grupos), kFilasIvaPedido);
    for (int i = 0; i < d.NumIvas; ++i) {
        const RDesgloseIVA& g = grupos[size_t(i + 1)];
        d.TablaIva[size_t(i)] = {g.Base, g.PorIva, g.CuoIva, g.PorRec, g.CuoRec};
    }

    d.CuentaCliente = CuentaContableCliente(d.CodigoCliente);
    d.NombreObra = NombreDe(64, d.Obra);
    d.FormaPago = NombreDe(6, pago);
    if (LeerRegistro1(10, d.CodigoCliente)) {
        d.TelefonoCliente = Texto(10, "TEL");
        d.FaxCliente = Texto(10, "FAX");
        d.CCCCliente = Texto(10, "CCC");
    }
}

// The printed lines of the document's lines (data file FicheroLineas), and
// whether any line has a discount.
int ContarLineas(int FicheroLineas, int Ano, int Codigo, bool& HayDto) {
    auto lineas = AbrirConsultaFichero(FicheroLineas, QStringLiteral("ANO,COD,LIN"),
                                       QStringLiteral("LIN,DES,DESEXT,PORDTO"), Clave(Ano, Codigo));
    const bool memo = ParametrosActual().VentasConMemo;
    int n = 0;
    for (; lineas && !lineas->Eof(); lineas->Next()) {
        // Only ever raised, so one discounted line is enough and the caller must start it at
        // false.
        if (lineas->Real(QStringLiteral("PORDTO")) != 0) HayDto = true;
        if (!memo) {
            ++n;
            continue;
        }
        QStringList l;
        // Only the number of rows matters here; the pieces in l are dropped. Two lines whose texts
        // wrap to 2 and 3 rows add 5.
        n += DividirTextoEnLineas(QuitarLineasFinales(lineas->Texto(QStringLiteral("DESEXT"))), kAnchoDescripcion,
                                  true, kMaximoLineas, l);
    }
    CerrarConsulta(lineas);
    return n;
}

// The letterhead through the shared reading, which leaves the values as they
// were when its record is missing.
void LeerMembreteImpreso(TCabeceraImpresa& d) {
    TEstadoImpresionComun m;
    const std::pair<QString*, QString*> campos[] = {
        {&m.NifEmpresa, &d.NifEmpresa},             {&m.NombreEmpresa, &d.NombreEmpresa},
        {&m.DireccionEmpresa, &d.DireccionEmpresa}, {&m.Pos_PobEmpresa, &d.PostalPoblacionEmpresa},
        {&m.ProvinciaEmpresa, &d.ProvinciaEmpresa}, {&m.TelefonoEmpresa, &d.TelefonoEmpresa},
        {&m.FaxEmpresa, &d.FaxEmpresa},             {&m.RegistroEmpresa, &d.RegistroEmpresa},
        {&m.MailEmpresa, &d.MailEmpresa},           {&m.WebEmpresa, &d.WebEmpresa}};
    // Loading the present values first is what keeps them when the record is missing: the copy
    // back below then returns them unchanged.
    for (const auto& [comun, propio] : campos) *comun = *propio;
    cabecera::LeerMembrete(m);
    for (const auto& [comun, propio] : campos) *propio = *comun;
}
}  // namespace

bool LeerCabeceraImpresa(int Fichero, int Ano, int Codigo, TCabeceraImpresa& d, bool* HayDto) {
    d.Ano = Ano;
    d.Codigo = Codigo;
    // Without a header the lines are still counted and the letterhead still read; only the return
    // value tells the caller.
    const bool leida = LeerRegistro(Fichero, {Ano, Codigo});
    if (leida) LeerCabecera(Fichero, d);
    bool dto = false;
    d.LineasDocumento = ContarLineas(Fichero + 1, Ano, Codigo, dto);
    if (HayDto && dto) *HayDto = true;
    if (d.Obra != 0) d.LineasDocumento += 2;
    // Has to follow the header reading, which sets NumIvas. In model 15, 10 line rows with a work
    // and two VAT groups make 10 + 2 + 1 + 4 = 17.
    if (ParametrosActual().ModeloImpreso == 15 && d.NumIvas > 0) d.LineasDocumento += 1 + 2 * d.NumIvas;
    LeerMembreteImpreso(d);
    return leida;
}

// Starts from an empty state and copies back what must survive, so a field added to the struct is
// cleared unless it is also listed here.
void LimpiarCabeceraImpresa(TCabeceraImpresa& d) {
    TCabeceraImpresa limpio;
    for (QString TCabeceraImpresa::*c :
         {&TCabeceraImpresa::NifEmpresa, &TCabeceraImpresa::NombreEmpresa, &TCabeceraImpresa::DireccionEmpresa,
          &TCabeceraImpresa::PostalPoblacionEmpresa, &TCabeceraImpresa::ProvinciaEmpresa,
          &TCabeceraImpresa::TelefonoEmpresa, &TCabeceraImpresa::FaxEmpresa, &TCabeceraImpresa::RegistroEmpresa,
          &TCabeceraImpresa::MailEmpresa, &TCabeceraImpresa::WebEmpresa, &TCabeceraImpresa::InformeActual,
          &TCabeceraImpresa::PaginaActual, &TCabeceraImpresa::FicheroAdjuntoCorreo,
          &TCabeceraImpresa::RutaTemporalCorreo})
        limpio.*c = d.*c;
    // Assigns just the base part, which keeps the line being printed.
    static_cast<TLineaActualImpresion&>(limpio) = d;
    d = std::move(limpio);
}

TDatosImpresionPedido& DatosPedido() {
    static TDatosImpresionPedido d;
    return d;
}

void LimpiarDatosPedido() {
    TDatosImpresionPedido& d = DatosPedido();
    // The mailed document's name stays for the order's print.
    TDatosImpresionPedido limpio;
    static_cast<TCabeceraImpresa&>(limpio) = d;
    LimpiarCabeceraImpresa(limpio);
    // Must come after the clearing above, which empties this name.
    limpio.NombreDocumentoCorreo = d.NombreDocumentoCorreo;
    d = std::move(limpio);
}

void LimpiarLineaActual(TLineaActualImpresion& Linea) { Linea = TLineaActualImpresion{}; }

void LimpiarLineaPedido() { LimpiarLineaActual(DatosPedido()); }

void LeerDatosPedido(int Ano, int Codigo) {
    TDatosImpresionPedido& d = DatosPedido();
    if (!LeerCabeceraImpresa(42, Ano, Codigo, d, &d.HayDtoDetalle)) return;
    // The order's record stays the last read of its file.
    d.SuPedidoCliente = cabecera::Texto(42, "SPED");
    d.CodRepresentantePedido = cabecera::Entero(42, "REP");
    d.NomRepresentantePedido = NombreDe(21, d.CodRepresentantePedido);
}

// Follows the same switch as ContarLineas, so the text printed is the one whose rows were counted.
QString DescripcionLineaPedido(const QString& Des, const QString& DesExt) {
    return ParametrosActual().VentasConMemo ? QuitarLineasFinales(DesExt) : Des;
}

}  // namespace vkt
