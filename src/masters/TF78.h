#pragma once
// TF78, "Cierre de Movimientos" (option 78): the months of one year closed
// for each of seven document kinds, kept in the year record of data file 16.
// Only four-digit years are taken, so the parameter records 1 to 3 of the
// same file are never read, written or deleted from here.
#include <array>
#include <vector>

#include "recordbar/CamposFormulario.h"
#include "recordbar/Formularios.h"

namespace vkt {

class TBarra;
class TEntrada;

class TF78 : public TFormulario {
public:
    explicit TF78(QWidget* padre = nullptr);

    // The kinds in the order of ComprobarMesBloqueado (1..7): the name of
    // their check fields and the field of the year record.
    struct Clase {
        const char* Nombre;
        const char* Campo;
    };
    static const std::array<Clase, 7>& Clases();
    // The year, and the month headings, kind captions and check boxes of the
    // two groups (pages -2 purchases and -3 sales).
    static const std::vector<CampoFormulario>& Campos();
    // Whether Ano is a year this form keeps (four digits).
    static bool EsAnoCierre(int Ano);

    // The check field of kind k (1..7) and month m (1..12).
    TEntrada* Mes(int k, int m) const { return meses[size_t(k - 1)][size_t(m - 1)]; }
    void MostrarCierres();
    // Stores the ticks for the year on screen; false (with its message) for
    // an empty or out-of-range year or a failed write.
    bool GrabarCierres();
    void Barra1Funcion(int Funcion);
    void FormActivate();

    TBarra* Barra1 = nullptr;
    TEntrada* Ano = nullptr;
    CamposCreados Controles;

protected:
    // The first show proposes the current year and reads its record.
    void showEvent(QShowEvent* e) override;

private:
    // Ticks each month whose character of its kind's text is "*".
    void PonerMeses(const std::array<QString, 7>& Textos);
    std::array<std::array<TEntrada*, 12>, 7> meses{};
    bool PrimerPaso = false;
};

}  // namespace vkt
