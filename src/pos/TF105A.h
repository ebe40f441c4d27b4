#pragma once
// TF105A, "Final de Venta": the end of a till sale. The till hands over its
// pending data (TDatosCerrarVenta) and shows this window modally; here the
// cashier chooses the document to issue, enters up to three payments, sees
// the delivered amount and the change, names the customer of an invoice,
// pays with a voucher (a return becomes a voucher), and identifies the
// loyalty card with its discount and points. Validating writes the results
// into the till's fields and clears its EscapeVentana; any other way out
// leaves it set.
#include <QString>
#include <functional>

#include "pos/FinalVenta.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QLabel;
class QPushButton;

namespace vkt {

class TF105;
class TBarra;
class TEntrada;
class TEntradaConsulta;

// The card terminal behind the two hooks of the end of sale. Unset, the
// cashier's second validation confirms the separate terminal's approval.
using TerminalVentas = std::function<RespuestaTerminal(const QString& Usuario, const QString& Contrasena,
                                                      const QString& Importe, const QString& Referencia)>;
using TerminalDevoluciones =
    std::function<RespuestaTerminal(const QString& Usuario, const QString& Contrasena, const QString& Importe,
                                    const QString& CodigoDevolucion, const QString& Sexto, const QString& FechaDevolucion)>;
void EstablecerTerminalTarjeta(TerminalVentas Ventas, TerminalDevoluciones Devoluciones);

class TF105A : public TFormulario {
public:
    explicit TF105A(TF105* Tpv, QWidget* padre = nullptr);
    ~TF105A() override;

    static const std::vector<CampoFormulario>& Campos();

    void FormActivate();
    void Barra1Funcion(int Funcion);
    void BotonOKClick();
    void BotonCancelarClick();
    void CalcularCambio();
    void RecalcularTotal();
    void TotalVisor();
    void Importe1Exit();
    void FormaPago1SalidaconCambio();
    void DocumentoaEmitirSalidaconCambio();
    void ClienteSalidaconCambio();
    void NombreClienteSalidaconCambio();
    void PostalClienteSalidaconCambio();
    void PoblacionClienteSalidaconCambio();
    void ImporteRestanteFoco();
    // Validation (the till's close-sale key); true when the sale was handed
    // back and the window closes.
    bool Validar();
    void ValePagoSalidaconCambio();
    // Loyalty card
    void CodigoClubclienteSalidaconCambio();
    void ClienteClubSalidaconCambio();
    void BusquedaTelefonoSalidaconCambio();
    void DescuentosTarjetaExit();
    void DescuentoTotalExit();
    void DescuentoTotalSalidaconCambio();
    void FuncionPuntos();
    void CalcularPuntos();
    RespuestaTerminal AbreVentas(const QString& Usuario, const QString& Contrasena, const QString& Importe,
                                 const QString& Referencia);
    RespuestaTerminal AbreDevoluciones(const QString& Usuario, const QString& Contrasena, const QString& Importe,
                                       const QString& CodigoDevolucion, const QString& Sexto,
                                       const QString& FechaDevolucion);

    double TotalVenta() const;

    TF105* Tpv = nullptr;
    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *DocumentoaEmitir, *NAno, *NSerie, *NTicket;
    TEntrada *Importe1, *Importe2, *Importe3, *ImporteCambio1;
    TEntradaConsulta *FormaPago1, *FormaPago2, *FormaPago3;
    TEntradaConsulta* Cliente;
    TEntrada *NombreFiscalCliente, *NombreCliente, *NifCliente, *DireccionCliente, *PoblacionCliente,
        *ProvinciaCliente, *PostalCliente, *DescuentoTotal;
    TEntradaConsulta *TiendaValePago, *SerieValePago;
    TEntrada *AnoValePago, *ValePago, *ImporteValePago;
    TEntrada *TiendaVale, *AnoVale, *SerieVale, *Vale, *ImporteVale;
    TEntrada* CodigoClubcliente;
    TEntradaConsulta* ClienteClub;
    TEntrada *BusquedaTelefono, *DescuentosTarjeta, *PuntosDisponibles, *PuntosConseguidos, *PuntosCanjeados,
        *ImporteDtoPuntos;
    QLabel *Cantidad1, *Entrega1, *Cambio1, *LabelOK;
    QPushButton *BotonOK, *BotonCancelar, *BotonCanjearPuntos;

    bool PrimerPaso = false;
    int FuncionTipoEmision = 1;
    double DescuentosTarjetaAnt = 0, DescuentoTotalAnt = 0;
    bool NoCerrar = false, FaltaCliente = false;
    QString CodigoDevolucion, FechaDevolucion;
    bool Es4B = false, Pulsado4B = false, EscapeVentana = false;
    double Suma = 0, ImportePagado = 0;
    // The validation reached the hand-back.
    bool Completada = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void CanjearPuntos(bool DesdeFuncion);
    void PagoUnico();
    void MostrarGrupoVale(bool Mostrar);
    void DevolucionComoVale();
    int SiguienteVale(int Tienda, int Ano, const QString& Serie) const;
    bool Devolucion() const;
};

}  // namespace vkt
