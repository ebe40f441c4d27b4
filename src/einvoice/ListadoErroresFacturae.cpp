/*
 * Prints a list of error texts as a report by loading them into a temporary in-memory table that
 * serves as the report's data set.
 */
#include "einvoice/ListadoErroresFacturae.h"

#include <memory>

#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "reporting/Informe.h"

namespace vkt {

void ListarErroresFacturae(const QString& Titulo, const TErrores& Errores) {
    try {
        std::unique_ptr<db::TTablaMemoria> tabla =
            CrearTablaMemoria(QStringLiteral("ListadoErroresFacturae"), QStringLiteral("I_LIN*,S200_TXT"));
        tabla->Open();
        // Lines are numbered from 1, and each text is cut to the 200 characters given for TXT.
        for (int i = 0; i < Errores.size(); ++i) tabla->AnadirFila({i + 1, Errores[i].left(200)});
        TInforme informe;
        informe.Cabecera = {QStringLiteral("{1}1{4}LIN{5} {7}2000{9}2"),
                                 QStringLiteral("{1}1{4}TXT{5}Texto Error{7}1{9}1")};
        informe.Inicializar();
        informe.Titulo = Titulo;
        informe.FicheroDataSet = tabla.get();
        informe.Listar(3, QStringLiteral("LIN"));
        // The report holds a plain pointer while tabla keeps ownership, so the link is dropped
        // before the table closes.
        informe.FicheroDataSet = nullptr;
        tabla->Close();
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

}  // namespace vkt
