#pragma once
// TF30, "Remesas Bancarias" (option 30): pending customer receipts gathered
// into a numbered bank remittance, saved (its receipts marked as collected
// through it), loaded, deleted, listed and written as the bank file of its
// norm. The lines being built live in the work table of file 73, each with
// its inclusion mark; the header is read and written by the form itself.
#include <QString>
#include <memory>
#include <vector>

#include "banking/Remesas.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace vkt {

class TBarra;
class TTabla;
class TInforme;

class TF30 : public TFormulario {
public:
    explicit TF30(QWidget* padre = nullptr);
    ~TF30() override;

    static const std::vector<CampoFormulario>& Campos();

    int SiguienteNumeroRemesa();
    void InicializarRemesa();
    void BuscarRecibosPendientes();
    void CargarRemesa(int Remesa);
    // Saves remittance n (the number may change when another workstation
    // took it and the user agrees); true when saved.
    bool GrabarRemesa(int Remesa);
    void Barra1Funcion(int Funcion);
    void Barra1DespuesdeLeer();
    void BitBtn1Click();
    void RemesaSalidaconCambio();
    void CuentadeCargoSalidaconCambio();
    void NormaSalidaconCambio();
    void SerieBusquedaExit();
    void SerieContabilizacionExit();
    // Function code 8: the bank file of the remittance on screen.
    void GenerarSoporte();
    // Recounts the included lines into TotalRecibos and Total.
    void Recontar();

    TBarra* Barra1 = nullptr;
    TTabla* ListaRecibos = nullptr;
    CamposCreados Controles;
    db::TTablaMemoria* Lineas = nullptr;  // the work table, file 73
    int NLineas = 0;
    QGroupBox *GrupoBusqueda = nullptr, *GrupoContabilidad = nullptr;
    QLabel* EtiExplicacion = nullptr;
    QPushButton* BitBtn1 = nullptr;
    std::unique_ptr<TInforme> Informe1;

    bool PrimerPaso = true, NuevaRemesa = true, hayRecibos = false, SiExcel = false;
    // The stored header of the remittance on screen as read (see VersionRemesa).
    QVariantList RemesaLeida;
    bool SiGenerandoDisquette = false;
    int RemesaCab = 0, NormaDefecto = 1;
    QString BDConDefecto;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void FormActivate();
    void Listado(int Salida);
    void Navegar(bool Siguiente);
    void Borrar();
    CabeceraRemesa Pantalla() const;
    TEntrada* E(const char* n) const { return Controles[QString::fromLatin1(n)]; }
    std::unique_ptr<db::TTablaMemoria> propio_;
};

// Registers option 30 and the mandate form of the customers form.
void RegistrarRemesas();

}  // namespace vkt
