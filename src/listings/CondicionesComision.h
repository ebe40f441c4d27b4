#pragma once
// The commission percentage of a representative for a sold article, by the
// commission conditions of data file 108 (company commission mode 2): an
// article line first, then family, subfamily and brand, family and
// subfamily, family, brand, and last the representative's own percentage
// (PORCOM of data file 21). Within a level the line with the highest line
// number decides; a level whose line gives 0 % leaves the next level to
// decide. The conditions are read once per run, when the lookup is opened.
#include <map>
#include <tuple>

namespace vkt {

struct CondicionesComision {
    // Per level, the percentage of the highest line of each key, the
    // representative's code first.
    std::map<std::tuple<int, int>, double> Articulo;
    std::map<std::tuple<int, int, int, int>, double> FamiliaSubfamiliaMarca;
    std::map<std::tuple<int, int, int>, double> FamiliaSubfamilia;
    std::map<std::tuple<int, int>, double> Familia;
    std::map<std::tuple<int, int>, double> Marca;
    std::map<int, double> Representante;
    bool Abiertas = false;
};

// Reads the conditions of representative Representante (0: of every one)
// and the representatives' own percentages. ErrorBD when the data fail.
void AbrirCondicionesComision(CondicionesComision& Condiciones, int Representante);
// The percentage of the rule for the article with its family, subfamily and
// brand (0 or empty: none); 0 for representative 0.
double PorcentajeComision(const CondicionesComision& Condiciones, int Representante, int Articulo, int Familia,
                          int Subfamilia, int Marca);
void CerrarCondicionesComision(CondicionesComision& Condiciones);

}  // namespace vkt
