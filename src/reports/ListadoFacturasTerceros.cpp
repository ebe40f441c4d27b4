/*
 * Holds the range controls shared by the invoice listings and turns what is typed in them into
 * query conditions. The same flag, received or issued, selects the visible range in
 * MostrarTerceros and the field compared in CondicionTerceros. A listing joins the results of
 * CondicionesFacturas and CondicionTerceros in one list.
 */
#include "reports/ListadoFacturasTerceros.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"

namespace vkt {

// Campos must hold rows with all these names, as FilasAcotacion gives them: the supplier controls
// are used right here for their tool tips.
TListadoFacturasTerceros::TListadoFacturasTerceros(QWidget* padre, int Numero, const QString& Titulo, int Ancho,
                                                   const std::vector<CampoFormulario>& Campos,
                                                   const std::vector<GrupoListado>& Grupos, const BotonesBarra& Botones)
    : TFormularioListado(padre, Numero, Titulo, Ancho, Campos, Grupos, Botones) {
    FechaInicial = Controles["FechaInicial"];
    FechaFinal = Controles["FechaFinal"];
    SerieBuscar = Controles.Consulta("SerieBuscar");
    ClienteIni = Controles.Consulta("ClienteIni");
    ClienteFin = Controles.Consulta("ClienteFin");
    ProveedorIni = Controles.Consulta("ProveedorIni");
    ProveedorFin = Controles.Consulta("ProveedorFin");
    ProveedorIni->setToolTip(QStringLiteral("Proveedor Inicial"));
    ProveedorFin->setToolTip(QStringLiteral("Proveedor Final"));
}

// Returned by value, so a form can add its own rows. Customer and supplier rows share the points
// (10, 74) and (250, 74), so one of the pairs has to be hidden.
std::vector<CampoFormulario> TListadoFacturasTerceros::FilasAcotacion() {
    using C = CampoFormulario;
    return {
        C{"FechaInicial", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "Fecha"}.EnPunto(10, 22, 90, 80),
        C{"FechaFinal", "", 0, kPaginaAcotacion, TeFechaCalendar, Fecha, 8, "A"}.EnPunto(250, 22, 90, 20),
        C{"SerieBuscar", "", 0, kPaginaAcotacion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM", "COD(50),NOM(300)"}}
            .EnPunto(10, 48, 50, 80)
            .ConSalida(250)
            .Con(McMayusculas),
        C{"ClienteIni", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 74, 80, 80)
            .ConSalida(1),
        C{"ClienteFin", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "A", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(250, 74, 80, 20)
            .ConSalida(1),
        // The supplier range stands where the customer range stands.
        C{"ProveedorIni", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Proveedor", 0, false,
          {11, "NOM", "COD(70),NOM(280),NOMCOM(270),NIF(100)"}}
            .EnPunto(10, 74, 80, 80)
            .ConSalida(1),
        C{"ProveedorFin", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "A", 0, false,
          {11, "NOM", "COD(70),NOM(280),NOMCOM(270),NIF(100)"}}
            .EnPunto(250, 74, 80, 20)
            .ConSalida(1),
    };
}

// Both pairs are set on each call, so exactly one is visible whatever was shown before.
void TListadoFacturasTerceros::MostrarTerceros(bool Recibidas) {
    ProveedorIni->setVisible(Recibidas);
    ProveedorFin->setVisible(Recibidas);
    ClienteIni->setVisible(!Recibidas);
    ClienteFin->setVisible(!Recibidas);
}

// The first two conditions do not depend on the window: an empty or null mark counts as not
// deleted and as not a duplicate series.
QStringList TListadoFacturasTerceros::CondicionesFacturas() const {
    QStringList c{QStringLiteral("(BOR='' OR BOR IS NULL)"), QStringLiteral("(DOB_15_SER='' OR DOB_15_SER IS NULL)")};
    CondicionCadena(c, "SER", SerieBuscar->Valor().toString());
    CondicionNumero(c, "FEC", ">=", FechaInicial->Valor().toInt());
    CondicionNumero(c, "FEC", "<=", FechaFinal->Valor().toInt());
    return c;
}

// Adds to the list received and does not clear it. Pass the same flag as to MostrarTerceros, or
// the limits are read from the hidden pair.
void TListadoFacturasTerceros::CondicionTerceros(QStringList& c, bool Recibidas) const {
    const char* campo = Recibidas ? "PRO" : "CLI";
    CondicionNumero(c, campo, ">=", (Recibidas ? ProveedorIni : ClienteIni)->Valor().toInt());
    CondicionNumero(c, campo, "<=", (Recibidas ? ProveedorFin : ClienteFin)->Valor().toInt());
}

}  // namespace vkt
