#include "pos/ListadosClub.h"

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"

namespace vkt {

const BotonesBarra kBotonesListadoClub{0, 0, 0, 0,
                                       {{1, "Pantalla", "Visualizar informe"},
                                        {2, "Listado", "Imprimir Informe"},
                                        {3, "BAR6", "Generación de Fichero PDF"},
                                        {4, "BAR17", "Generación de Fichero Excel"},
                                        {5, "BAR29", "Envío por Correo Electrónico"}}};

CampoFormulario CampoTarjetaClub(int Grupo, int X, int Y) {
    return CampoFormulario{"ClienteClub", "", 0, Grupo, TeEdit, Texto, 13, "Nº Tarjeta Cliente", 0, false,
                           {120, "NOMCOM", "BAR,COD,NOMCOM,DNI", false, true, nullptr, "BAR"}}
        .EnPunto(X, Y, 110, 120)
        .ConSalida(220);
}

std::unique_ptr<TInforme> InformeClub(const QStringList& Cabecera, const QString& Nombre) {
    auto i = std::make_unique<TInforme>();
    i->Aplicacion = ObtenerAplicacion();
    i->Fichero = 0;
    i->TipoLetra = QStringLiteral("Arial");
    i->TamanoLetra = 7;
    i->Horizontal = false;
    i->Cabecera = Cabecera;
    i->Nombre = i->Titulo = Nombre;
    return i;
}

void ListarClub(TInforme& Informe, int Funcion, const QString& Orden, db::TTablaMemoria* Tabla) {
    try {
        Informe.FicheroDataSet = Tabla;
        if (Funcion == 5) Informe.Asunto = Informe.Titulo;
        Informe.Listar(Funcion, Orden);
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        MostrarAviso(e.Mensaje(), QString());
    }
    Informe.FicheroDataSet = nullptr;
}

QString TarjetaTecleada(const CamposCreados& Controles) {
    return Controles["ClienteClub"]->Valor().toString().trimmed();
}

}  // namespace vkt
