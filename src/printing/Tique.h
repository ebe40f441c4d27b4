#pragma once
// The till documents printed on the workstation's ticket printer: the
// 40-column simplified invoice of a till sale, the voucher ticket and the
// 40-column invoice of a till sale, plus the choice among the invoice
// layouts of a till sale. Each text ticket is one run of its own (reset,
// load, write, send); a ticket or voucher that is not found prints nothing
// and is told in the message dialog.
//
// The till's save calls these after its commit, never inside its
// transaction.
#include <QString>

#include "platform/report/Salida.h"
#include "rules/DatosImpresion.h"

namespace vkt {

// What the till documents keep of the ticket being printed.
struct TEstadoTique {
    bool Encontrado = false;  // the ticket of data file 407 was read

    // Letterhead of record 1 of data file 16.
    QString NombreEmpresa, NifEmpresa, TelefonoEmpresa, DireccionEmpresa, Pos_PobEmpresa, ProvinciaEmpresa;
    // The letterhead record of the rules' print data (LeerDatosEmpresa).
    TDatosEmpresa DatosEmpresa;

    // Customer of a till sale issued as an invoice.
    int CodCliente = 0;
    QString NombreCliente, NombreComercialCliente, DireccionCliente, PoblacionCliente, ProvinciaCliente,
        NifCliente;
    int PostalCliente = 0;

    int FechaTicket = 0;
    int MinutosTicket = 0;
    QString HoraTicket;  // "hh:mmh"
    QString NomVendedorTicket;
    double PorDescuentoTicket = 0, ImpDescuento = 0;
    double PorDtoTarjetaTicket = 0, ImpDtoTarjetaTicket = 0;
    double DescuentoPuntosTicket = 0, PuntosTicket = 0;
    QString TarjetaClubTicket;
    int FechaSaldoPuntos = 0;
    double SaldoPuntos = 0;
    // The ticket's VAT groups with a base, packed from slot 1 in group order.
    TTablaDesglose TablaIva{};
    double Total = 0;
    bool ImprimirNumeroArticulos = false;
};

// The till print state of the simplified invoice and the voucher, and that of
// the invoice of a till sale (one each for the life of the process).
TEstadoTique& EstadoTique();
TEstadoTique& EstadoFacturaTique();

// Resets a till print state; the letterhead record DatosEmpresa is kept.
void LimpiarEstadoTique(TEstadoTique& e);

// Loads ticket (Tienda, Ano, Serie, Codigo) of data file 407 into
// EstadoTique(); the letterhead of data file 16 is loaded whether or not the
// ticket exists.
void CargarDatosTicket(int Tienda, int Ano, const QString& Serie, int Codigo);

// The simplified invoice of a till sale, Copias times: the designed report on
// print models 131 and 132, the 40-column text ticket on any other model.
void ImprimirFacturaSimplificada(int Tienda, int Ano, const QString& Serie, int Codigo, bool SinImportes, int Modelo,
                                 int Copias);
// One 40-column simplified invoice; SinImportes leaves out prices, VAT and
// total. True when it was sent.
bool ImprimirFacturaSimplificadaTexto(int Tienda, int Ano, const QString& Serie, int Codigo, bool SinImportes);

// One voucher of data file 406; CaracteresCorte (the paper-cut string, empty
// for none) ends the file. True when it was sent.
bool ImprimirValeImporte(int Tienda, int Ano, const QString& Serie, int Codigo, const QString& CaracteresCorte);

// The customer, totals and VAT groups of till ticket (Tienda, Ano, Serie,
// Codigo) into EstadoFacturaTique().
void CargarDatosFacturaTicket(int Tienda, int Ano, const QString& Serie, int Codigo);

// The till sale as a 40-column invoice ticket with the customer's data.
bool ImprimirTicketTexto(int Tienda, int Ano, const QString& Serie, int Codigo, const QString& CaracteresCorte);

// The invoice of a till sale on the parameters' print model: the printer
// form of model 114 once, a designed model (100 or more) with Copias copies,
// nothing (and said so) on any other model. True when something was printed.
bool ImprimirFacturaTicket(int Tienda, int Ano, const QString& Serie, int Codigo, int Copias);

// The paper-cut or drawer-opening string as a print job of its own to the
// ticket printer; an empty string sends nothing.
bool EnviarCaracteresTicket(const QString& Caracteres);

// ---- the designed till documents (TiqueDisenado.cpp) ----

// One copy of the designed simplified invoice of a till ticket.
bool ImprimirModeloFacturaSimplificada(int Tienda, int Ano, const QString& Serie, int Codigo, bool SinImportes,
                                       int Modelo, int NumeroCopia);
// The delivery note's simplified invoice, Copias times, on models 131 and
// 132 only (the delivery-note unit's routines; the sales forms reach them
// through their print hook). True when something was printed.
namespace ProcesosAlbaran {
bool ImprimirFacturaSimplificadaAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo, int Copias);
bool ImprimirModeloFacturaSimplificadaAlbaran(int Ano, const QString& Serie, int Codigo, int Modelo,
                                              int NumeroCopia);
}  // namespace ProcesosAlbaran
// The designed invoice of a till sale ("FacturaTicket", else "Factura",
// else "Unico"), Copias copies, to Salida.
bool ImprimirModeloFacturaTicket(int Tienda, int Ano, const QString& Serie, int Codigo, int Modelo, int Copias,
                                 report::Salida Salida, const QString& Destino, const QString& Asunto, const QString& Mensaje);
// The invoice of a till sale on the printer form of model 114.
bool ImprimirFacturaTicketImpresora114(int Tienda, int Ano, const QString& Serie, int Codigo);

// Registers the delivery note's simplified invoice into the sales forms'
// print hook.
void RegistrarImpresionTiques();

}  // namespace vkt
