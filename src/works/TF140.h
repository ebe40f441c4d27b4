#pragma once
// TF140 "Procesos de Albaranado" (option 140): the monthly contract run that
// turns the contract lines due in a month into sales delivery notes of a
// chosen year and series, and the listing of the lines still pending.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TF140 : public TFormularioListado {
public:
    static constexpr int NumeroFormulario = 140;
    explicit TF140(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos();

    // Code 1 runs the process; 5 to 9 list the pending lines to the screen,
    // printer, PDF, spreadsheet or e-mail.
    void Barra1Funcion140(int Funcion);
    void GenerarAlbaranesIgualas();
    void AnoSalidaconCambio();
    void SerieSalidaconCambio();
    void CargarIgualasPendientes(db::TTablaMemoria& Tabla);
    void ListaLineaIgualas(report::TCelda& Sender, QString& Valor);

    TEntrada *AnoIgualas = nullptr, *Ano = nullptr, *Albaran = nullptr;
    TEntradaConsulta *Mes = nullptr, *Concepto = nullptr, *Cliente = nullptr, *Serie = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;

private:
    // The first check of code 1 that fails, or empty.
    QString Comprobar() const;
    void SiguienteAlbaran();
};

}  // namespace vkt
