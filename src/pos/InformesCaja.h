#pragma once
// The listings of the till's cash movements: openings (TF119, data file
// 410), withdrawals (TF120, 411) and closings (TF121, 412), for a date range
// and, with several shops, for one shop. With several shops the listing
// groups by shop; with one shop it never does, whatever default shop the
// parameters name. Withdrawals can also be narrowed to a seller and grouped
// by seller ("Vendedor: " heads each group on paper, not in spreadsheets).
#include "reporting/FormularioListado.h"

namespace vkt {

namespace report {
struct TCelda;
}

class TInformeCaja : public TFormularioListado {
public:
    struct Miembro {
        int Numero;           // option and form number
        int Fichero;          // the data file listed
        const char* Ventana;  // window caption
        const char* Titulo;   // listing title
        const char* Orden;    // listing order
    };
    TInformeCaja(QWidget* padre, const Miembro& M, const std::vector<CampoFormulario>& Campos,
                 const std::vector<GrupoListado>& Grupos, const std::vector<QStringList>& Disenos);
    ~TInformeCaja() override;

    // "Del dd/mm/yyyy", then " Al dd/mm/yyyy"; "Hasta dd/mm/yyyy" alone.
    static QString LineaPeriodo(int Desde, int Hasta);

    TEntrada *FechaInicial = nullptr, *FechaFinal = nullptr;
    TEntradaConsulta* Tienda = nullptr;

protected:
    void Listado(int Funcion) override;
    void PrimeraActivacion() override;
    // The layout of the run (its index in Informes), its order, and the group
    // level the shop takes with several shops.
    virtual int Diseno() const { return 0; }
    virtual QString Orden() const { return QString::fromLatin1(m_.Orden); }
    virtual int NivelTienda() const { return 1; }
    // What a member adds to the run's conditions and heading lines.
    virtual void Completar(TInforme&) {}

    Miembro m_;
};

class TF119 : public TInformeCaja {
public:
    explicit TF119(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos(bool MultiTienda);
};

class TF121 : public TInformeCaja {
public:
    explicit TF121(QWidget* padre = nullptr);
};

class TF120 : public TInformeCaja {
public:
    explicit TF120(QWidget* padre = nullptr);
    static const std::vector<CampoFormulario>& Campos(bool MultiTienda);
    void InformeListaLinea(report::TCelda& Sender, QString& Value);

    TEntrada* Agrupacion = nullptr;
    TEntradaConsulta* Vendedor = nullptr;

protected:
    void PrimeraActivacion() override;
    int Diseno() const override;
    QString Orden() const override;
    int NivelTienda() const override;
    void Completar(TInforme& Inf) override;
};

}  // namespace vkt
