#pragma once
// TF45 "Impresión de facturas" (option 45): the issued sales invoices of a
// selection in a work table, ticked in the grid, then printed, mailed to
// their customers (EnvioFacturas.cpp holds the e-mail run) or written as
// Facturae files. TF45A changes the address of one row for this window.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QPushButton;

namespace vkt {

class TBarra;
class TEntrada;
class TEntradaConsulta;
class TInforme;
class TTabla;
namespace db {
class TTablaMemoria;
}

class TF45 : public TFormulario {
public:
    explicit TF45(QWidget* padre = nullptr);
    ~TF45() override;

    static const char* const kEspecificacion;       // FicBarra_45
    static const char* const kEspecificacionLog;    // FicLogEnvios
    static const std::vector<CampoFormulario>& Campos();

    // Function 1 loads the invoices of the selection, 2 empties the list.
    void Barra1Funcion(int Funcion);
    void CargarFacturas();
    // A click on row Lin: it becomes the row "Cambiar Email" changes and its
    // tick is inverted.
    void Barra1DespuesdeLeer(int Lin);
    void PanelInvertirSeleccionBotonPulsado();
    void PanelCambiarEmailBotonPulsado();
    void PanelGenerarFacturaeBotonPulsado();
    // 22 prints the ticked invoices, 24 mails them; other codes do nothing.
    void PanelBarraEmitirBotonPulsado(int Funcion);
    void ImprimirFacturasSeleccionadas();
    void GenerarFacturasElectronicas();
    void EnviarFacturasEMail();

    // The print model of an invoice of Serie: with printing by series the
    // series' model (its record loaded), else the program's. 0, with
    // "No se ha configurado el modelo impreso en la serie" shown for the
    // invoice Texto, when the series has none.
    static int ModeloFactura(const QString& Serie, const QString& Texto);
    // The sending folder of the e-mail run ("ENVIOS" in the temporary folder).
    static QString CarpetaEnvios();
    // Empties Carpeta, creating it when missing; a file that cannot be
    // deleted is named in its message and left (false).
    static bool VaciarCarpetaEnvios(const QString& Carpeta);

    TBarra* Barra1 = nullptr;
    TTabla* Tabla1 = nullptr;
    CamposCreados Controles;
    TEntrada *FacturaInicial = nullptr, *FacturaFinal = nullptr, *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta *Serie = nullptr, *Cliente = nullptr;
    QPushButton *PanelGenerarFacturae = nullptr, *PanelBarraEmitir = nullptr, *PanelInvertirSeleccion = nullptr,
                *PanelCambiarEmail = nullptr;
    db::TTablaMemoria* FicBarra = nullptr;
    int NFicBarra = 0;
    int ultSeleccion = 0;
    bool SiRutaFacturas = false;
    QString MailTemp;
    std::unique_ptr<TInforme> Informe2;  // "Resultado de Envios"
    // The log of the running e-mail run, and of the last one once it ended.
    std::unique_ptr<db::TTablaMemoria> FiclogEnvios;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void RefrescarGrid();
    // The ticked rows (with Condicion besides) in LIN order.
    std::unique_ptr<db::TTablaMemoria> Seleccion(const QString& Condicion = QString());
    bool PrimerPaso = true;
    std::unique_ptr<db::TTablaMemoria> propio_;
};

}  // namespace vkt
