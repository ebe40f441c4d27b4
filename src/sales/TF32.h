#pragma once
// TF32 "Facturacion general" (option 32): the open delivery notes of a range
// become the sales invoices of one series in one run, one invoice per
// customer, work, payment method and general discount, numbered from the
// first number chosen. Afterwards the invoices whose VAT rates must be
// checked for their date are listed as a PDF, the invoices are printed on
// request and the e-invoices of the customers that take them are offered.
// TF32Generar.cpp holds the run.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "einvoice/ErroresFacturae.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"
#include "sales/FacturaGrupo.h"

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TInforme;

// The e-invoice of an issued invoice and the listing of its errors, as the
// invoicing runs call them: the e-invoice processes by default (tests put
// recorders in); while empty no e-invoice is offered.
struct ServiciosFacturaeVentas {
    std::function<void(int Ano, const QString& Serie, int Codigo, TErrores& Errores)> GenerarFacturaeEmitida;
    std::function<void(const QString& Titulo, const TErrores& Errores)> ListarErroresFacturae;
};
ServiciosFacturaeVentas& FacturaeVentas();
inline constexpr const char* kTituloErroresFacturae = "Errores en la generación de la factura electronica (XML)";

// After invoices were written: when some of them belong to customers that
// take e-invoices, asks once "¿Desea generar la factura electrónica?" and
// makes the e-invoice of each; the errors of all go in one listing.
void OfrecerFacturaeEmitidas(int Ano, const QString& Serie, const std::vector<int>& Facturas);

// Whether some series invoices into Serie (its SERFAC names it).
bool SerieFacturacionValida(const QString& Serie);
// Whether a live invoice (BOR not "*") holds the number.
bool FacturaViva(int Ano, const QString& Serie, int Codigo);

// The field rules both invoicing windows share. A live invoice on the
// number: Mensaje, the next free number, the focus (false). A date of
// another year than Ano: the message, the date emptied and focused. A work
// of another customer: the message, the work emptied and focused.
// The series typed when some series invoices into it, else empty (the
// message shown, Campo emptied and focused).
QString ComprobarSerieFacturacion(const QString& Serie, TEntradaConsulta& Campo);
bool ComprobarNumeroLibre(TEntrada& Numero, int Ano, const QString& Serie, const QString& Mensaje);
void ComprobarFechaDelAno(TEntrada& Fecha, int Ano);
void ComprobarObraCliente(TEntradaConsulta& Obra, int Cliente);

// The print model and copies of the invoices of a series for the invoicing
// runs: the series' model with SIImpresoPorSerie, else the parameters'. False,
// with its message shown, when that model is not configured.
bool ModeloFacturacion(const QString& Serie, int& Modelo, int& Copias);
// Copies: the customer's COPFAC when not 0, else Copias.
int CopiasCliente(int Cliente, int Copias);

// What a general run selects and where its numbering starts.
struct SeleccionFacturacion {
    int Ano = 0;
    QString Serie;
    int FechaInicial = 0, FechaFinal = 0;  // delivery-note dates, 0 open
    int ClienteIni = 0, ClienteFin = 0;    // customers, 0 open
    int Obra = 0;                          // one work, 0 all
    int FacturaInicial = 0;                // number of the first invoice
    int FechaFactura = 0;                  // yyyymmdd
};

struct ResultadoFacturacion {
    ListasFacturacion Listas;
    int SiguienteFactura = 0;  // the next free number after the run
    QStringList Rechazados;    // "No se ha generado la factura del cliente n: ..."
};

// The run: the notes of the series that invoice into Serie (every note when
// no series does), in the ranges given, neither invoiced nor held back, cut
// into groups of customer, work (empty and 0 alike), payment method and
// general discount, in that order, each written by EscribirFacturaGrupo. A
// number a live invoice holds (also one taken meanwhile by another
// workstation) moves to the next free one; a removed invoice's number is
// reused. Every value reaches the engine bound.
ResultadoFacturacion GenerarFacturasGeneral(const SeleccionFacturacion& Seleccion);

class TF32 : public TFormulario {
public:
    explicit TF32(QWidget* padre = nullptr);
    ~TF32() override;

    static const std::vector<CampoFormulario>& Campos();

    // Function 1 of the bar: the checks, the run, the VAT-check listing,
    // printing and the e-invoices.
    void Barra1Funcion(int Funcion);
    void GenerarFacturas();

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntradaConsulta *Serie = nullptr, *Serie2 = nullptr, *ClienteIni = nullptr, *ClienteFin = nullptr,
                     *Obra = nullptr;
    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr, *Ano = nullptr, *FacturaInicial = nullptr,
             *FechaFactura = nullptr, *ImprimirFacturas = nullptr;
    std::unique_ptr<TInforme> Informe1;

    // The run's lists, in writing order.
    std::vector<int> FacImprimir, FacEGenerar;
    bool Silistado = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void AnoSalidaconCambio();
    void SerieSalidaconCambio(TEntradaConsulta* Campo);
    void FacturaInicialSalidaconCambio();
    void FechaFacturaSalidaconCambio();
    void ClienteIniSalidaconCambio();
    void ObraPulsaBoton();
    void ObraSalidaconCambio();
    void ListarComprobacionIVA(const std::vector<int>& Facturas);
    void ImprimirFacturasGeneradas();
    bool PrimerPaso = true;
};

void RegistrarFacturacionGeneral();

}  // namespace vkt
