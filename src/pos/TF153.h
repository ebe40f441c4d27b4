#pragma once
// TF153 "Listado de puntos Conseguidos" (option 153) and TF154 "Consumo de
// Puntos" (option 154): ticket by ticket and grouped by card, the points
// the till's tickets earned, or redeemed as a discount, for a date range
// and optionally one card, with the holder's name.
#include <memory>

#include "pos/MovimientosPuntos.h"
#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TInforme;
namespace db {
class TTablaMemoria;
}

inline constexpr const char* kDefinicionPuntosTiques = "I_LIN*,S13_COD,S30_TICKET,I_FEC,I_HORA,R_IMP,R_PUN,S70_NOM";

// The tickets with a card between the dates (0 open) of one card (empty:
// every card) into FicTemp (open, of the definition above): with Consumo
// those that redeemed points (IMPPUN, PCAN), otherwise those that earned
// them (TOT, PCON). True when Progreso stopped it.
bool CargarPuntosTiques(db::TTablaMemoria& FicTemp, bool Consumo, const QString& Tarjeta, int Desde, int Hasta,
                        const ProgresoPuntos& Progreso);

class TPuntosTiques : public TFormulario {
public:
    TPuntosTiques(QWidget* padre, bool Consumo);
    ~TPuntosTiques() override;
    static const std::vector<CampoFormulario>& Campos();
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    std::unique_ptr<TInforme> Informe1;
    bool NoSeguir = false;

private:
    bool consumo_;
};

class TF153 : public TPuntosTiques {
public:
    explicit TF153(QWidget* padre = nullptr) : TPuntosTiques(padre, false) {}
};

class TF154 : public TPuntosTiques {
public:
    explicit TF154(QWidget* padre = nullptr) : TPuntosTiques(padre, true) {}
};

}  // namespace vkt
