#pragma once
// TF155 "Puntos Pendientes de Canjeare" (option 155): the points each card
// still holds, the expiry date of the oldest and what they are worth, for
// every card or one, the tickets bounded by "A Fecha". TF156 (TF156.h), the
// points statement, is built on the same window.
#include <memory>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TInforme;
class TEntrada;

// The window of the two points listings: bar, dates and card.
class TListadoPuntos : public TFormulario {
public:
    TListadoPuntos(QWidget* padre, const char* Objeto, const QString& Titulo);
    ~TListadoPuntos() override;
    static const std::vector<CampoFormulario>& Campos();
    // Function codes 1 to 5 run the listing to that output; others nothing.
    void Barra1Funcion(int Funcion);

    TBarra* Barra1 = nullptr;
    CamposCreados Controles;
    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr;
    bool NoSeguir = false;

protected:
    virtual void Listar(int Funcion) = 0;
    // The progress window's answer kept in NoSeguir.
    bool Progreso(const QString& Linea);
};

class TF155 : public TListadoPuntos {
public:
    explicit TF155(QWidget* padre = nullptr);
    ~TF155() override;
    std::unique_ptr<TInforme> Informe2;

protected:
    void Listar(int Funcion) override;
};

}  // namespace vkt
