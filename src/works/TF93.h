#pragma once
// TF93, "Introducción de certificaciones" (option 93): the progress
// statements of a work (data file 96, lines 97), each line's units and amount
// to date, the period billed against the previous certifications, and the
// sales invoice each save rebuilds with its receipts in the same transaction.
// F5 saves and, once committed, prints the certification's invoice.
#include <QTabWidget>
#include <functional>
#include <memory>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QFrame;

namespace vkt {

class TBarra;
class TFormularioDocumentos_2015;
class TTabla;
class TEntradaConsulta;
namespace db {
class TTablaMemoria;
}

class TF93 : public TFormulario {
public:
    explicit TF93(QWidget* padre = nullptr);
    ~TF93() override;
    static const std::vector<CampoFormulario>& Campos();

    // Handlers by their events.
    void FormActivate();
    void Barra1Nuevo();
    void Barra1DespuesdeLeer();
    void Barra1AntesdeGrabar(bool& NoGrabar);
    void Barra1OtrosProcesos();
    void Barra1AntesdeBorrar(bool& NoBorrar);
    void Barra1Funcion(int Funcion);
    void ObraSalidaconCambio();
    void ClienteSalidaconCambio();
    void SerieFacturaSalidaconCambio();
    void NoFacturarChange();
    void CalcularLinea();
    void CalcularTotales();
    void ColocarRetencion();
    void CopiarCertificacionAnterior();
    void IrCertificacion(bool Siguiente);
    void ProductoAuxSalidaconCambio();
    void CargarArticulo();
    void RecalcularDescuento();
    // F5: saves the certification (its invoice with it) and prints after
    // the commit; a stored one whose invoice is collected, or one of a
    // locked month, prints as stored.
    void ImprimirCertificacion();
    void Imprimir(int Obra, int Codigo, bool Facturada, int Ano, const QString& Serie, int Factura);

    // Where the print asks for its output (the dialog, by default).
    std::function<void(TFormularioDocumentos_2015&)> DialogoSalida;

    TBarra* Barra1 = nullptr;
    TBarra* Barra2 = nullptr;
    TTabla* Tabla1 = nullptr;
    QTabWidget* Cuaderno = nullptr;
    QFrame* Totales = nullptr;
    CamposCreados Controles;
    TEntradaConsulta* SeleccionArticulo = nullptr;
    std::unique_ptr<db::TTablaMemoria> FicSeleccionArt;
    bool PrimerPaso = true;
    bool Listado = false;
    int RegimenFiscal = 0;
    QString Mail, Asunto;
    // The notice of a save whose invoice number was taken meanwhile.
    bool Renumerada = false;

protected:
    void showEvent(QShowEvent* e) override;

private:
    TEntrada* E(const char* n) const { return Controles[QString::fromLatin1(n)]; }
    void InicializarFechas();
    void ProponerNumeroFactura();
    void LimpiarArticulo();
    // The stored certification on screen: its NOFAC, ANO, SER, FAC, BLOCK of
    // its invoice; false when it is not stored.
    struct Guardada {
        bool Existe = false, Facturar = false, Bloqueada = false;
        int Ano = 0, Factura = 0;
        QString Serie;
    };
    Guardada LeerGuardada() const;
    int articuloLeido_ = 0;
    Guardada guardadaAntes_;
    // Whether the VAT rates of the last totals could not be read,
    // and the engine's reason; the save refuses such totals.
    bool ivaIlegible_ = false;
    QString motivoIVA_;
};

}  // namespace vkt
