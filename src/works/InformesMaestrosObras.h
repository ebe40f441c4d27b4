#pragma once
// The twin listings of the works' master data: TF70 "Informe de Trabajadores"
// (option 70, the workers of data file 67, bounded by category) and TF71
// "Informe de Obras" (option 71, the works of data file 64, bounded by
// customer). Each lists by code or by name, ungrouped or grouped by its
// bounding field, with that field's prefix on paper.
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TInformeMaestroObras : public TFormularioListado {
public:
    // What tells the twins apart.
    struct Definicion {
        int Numero;                 // 70 or 71
        const char* Titulo;         // window and listing title
        int Fichero;                // listed file
        const char* Filtro;         // filter control
        int FicheroFiltro;          // its lookup file
        const char* CampoFiltro;    // field of the listed file it bounds
        const char* Prefijo;        // heading line and cell prefix
        const char* Agrupacion;     // second choice of Clasificado
        int ColumnaPrefijo;         // column (from 1) that carries the prefix
        bool PrefijoSiempre;        // the prefix also without grouping
    };

    TInformeMaestroObras(const Definicion& Def, QWidget* padre);
    ~TInformeMaestroObras() override;

    void ListaLinea(report::TCelda& Sender, QString& Texto);

    const Definicion& Def;
    TEntradaConsulta* Filtro = nullptr;
    TEntrada *Clasificado = nullptr, *Ordenado = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
};

class TF70 : public TInformeMaestroObras {
public:
    explicit TF70(QWidget* padre = nullptr);
};

class TF71 : public TInformeMaestroObras {
public:
    explicit TF71(QWidget* padre = nullptr);
};

}  // namespace vkt
