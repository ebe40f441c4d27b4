/*
 * Gives the article listings their common bar, filter rows and subtitle lines, and runs a prepared
 * report to one output. The functions keep no state between calls: a form builds its bar and
 * fields with the first two, puts its subtitles together with LineaCodigoNombre and hands the
 * report to ListarInforme, which reports database errors to the user itself.
 */
#include "masters/ListadosArticulos.h"

#include "data/LecturaClave.h"
#include "recordbar/BarraFunciones.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"

namespace vkt {

TBarra* CrearBarraListado(QWidget* Formulario, int Ancho, const char* Pantalla, const char* Impresora) {
    const BotonesBarra botones{0, 0, 0, 0,
                               {{1, "Pantalla", Pantalla},
                                {2, "Impresora", Impresora},
                                {3, "PDF", "Generación de Fichero PDF"},
                                {4, "Excel", "Generación de Fichero Excel"},
                                {5, "Correo", "Envío por Correo Electrónico"}}};
    return CrearBarraFunciones(Formulario, Ancho, 0, botones);
}

std::vector<CampoFormulario> CamposMarcaFamilia(int Pagina) {
    using C = CampoFormulario;
    return {C{"Marca", "", 1, Pagina, TeEdit, Entero, 4, "Marca", 0, false, {8}}.EnPunto(10, 22, 0, 80),
            C{"Familia", "", 1, Pagina, TeEdit, Entero, 4, "Familia", 0, false, {12}}.EnPunto(10, 47, 0, 80),
            C{"Subfamilia", "", 1, Pagina, TeEdit, Entero, 4, "Subfamilia", 0, false,
              {13, "NOM", nullptr, false, false, "Familia", "FAM,COD"}}
                .EnPunto(10, 72, 0, 80)};
}

QString LineaCodigoNombre(const char* Texto, int Fichero, const QVariantList& Claves, bool ConCodigo) {
    // Claves must hold at least one key, since last() is taken before anything is read. With Texto
    // "Familia " and keys 3 and 12 the line starts as "Familia 12 ", so the earlier keys serve the
    // search only.
    const QString inicio = QString::fromUtf8(Texto) + Claves.last().toString() + QLatin1Char(' ');
    if (!LeerRegistro(Fichero, Claves)) return ConCodigo ? inicio : QString();
    QVariant nombre{QString()};
    LeerCampoFichero(Fichero, QStringLiteral("NOM"), nombre);
    return inicio + nombre.toString().trimmed();
}

bool ListarInforme(TInforme& Informe, report::Salida Salida, const QString& Orden, db::TTablaMemoria* Tabla) {
    bool listado = false;
    try {
        if (Salida == report::Salida::Correo) {
            Informe.VentanaCorreo = true;
            Informe.Asunto = Informe.Titulo;
        }
        Informe.FicheroDataSet = Tabla;
        Informe.Listar(Salida, Orden);
        listado = true;
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    // Reached after a run and after a caught database error alike, so the report does not keep a
    // pointer to a table its caller may free.
    Informe.FicheroDataSet = nullptr;
    return listado;
}

}  // namespace vkt
