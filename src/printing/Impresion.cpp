/*
 * Puts the print routines of this library into the hooks through which the rest of the program
 * prints. RegistrarImpresion does it all in one pass: it connects the work tables that the layouts
 * read, then installs one callback per kind of document. The callbacks hold no state; each passes
 * its arguments on to the matching process and returns its answer. Printing requested through a
 * hook therefore depends on this function having run first.
 */
#include "printing/Impresion.h"

#include <QDir>
#include <QFileInfo>

#include "app/Aplicacion.h"
#include "einvoice/FacturaeEmitida.h"
#include "einvoice/ListadoErroresFacturae.h"
#include "platform/os/Rutas.h"
#include "printing/Despachadores.h"
#include "printing/DisenoConfigurable.h"
#include "printing/Fichas.h"
#include "printing/ImpresionTexto.h"
#include "printing/Modelo5.h"
#include "printing/Tique.h"
#include "reporting/EjecutorModelos.h"
#include "reporting/ServiciosLotes.h"
#include "sales/ServiciosImpresionVentas.h"
#include "platform/report/Salida.h"

namespace vkt {

void RegistrarImpresion() {
    RegistrarImpresionTexto();
    // The work tables the layouts print their detail rows from.
    RegistrarConexionDatos(QStringLiteral("Conexion6"), [] { return Conexion6().DataSet; });
    // The callback reads DataSet when it is called, not now. That matters because order printing
    // sets Conexion1 just before its output and clears it straight afterwards.
    RegistrarConexionDatos(QStringLiteral("Conexion1"), [] { return Conexion1().DataSet; });
    EstablecerImprimirFactura([](int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, report::Salida Salida,
                                 const QString& Mail, const QString& Asunto, const QString& Mensaje) {
        // A failed print answers false at once, so the file test below runs only after a print
        // that reported success. For FicheroPDF, Mail carries the folder and Asunto the file name
        // without extension: "F-12" is looked for as "F-12.PDF".
        if (!ProcesosFactura::ImprimirFactura(Ano, Serie, Codigo, Modelo, Copias, Salida, Mail, Asunto, Mensaje)) return false;
        // A PDF file asked for is there, or the print did not succeed.
        if (Salida == report::Salida::FicheroPDF)
            return QFileInfo::exists(QDir(os::RutaReal(Mail)).filePath(Asunto + QStringLiteral(".PDF")));
        return true;
    });
    EstablecerImprimirPedido([](int Ano, int Codigo, int Modelo, int Copias, bool Valorado, report::Salida Salida,
                                const QString& Mail, const QString& Asunto, const QString& Mensaje) {
        return ProcesosPedido::ImprimirPedido(Ano, Codigo, Modelo, Copias, Valorado, Salida, Mail, Asunto, Mensaje);
    });
    EstablecerImprimirAlbaran([](int Ano, const QString& Serie, int Codigo, int Modelo, int Copias, bool Valorado,
                                 report::Salida Salida, const QString& Mail, const QString& Asunto, const QString& Mensaje) {
        return ProcesosAlbaran::ImprimirAlbaran(Ano, Serie, Codigo, Modelo, Copias, Valorado, Salida, Mail, Asunto,
                                                Mensaje);
    });
    RegistrarImpresionTiques();
    fichas::RegistrarFichas();
    EstablecerImprimirPresupuesto([](int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida,
                                     const QString& Mail, const QString& Asunto, const QString& Mensaje) {
        return ProcesosPresupuesto::ImprimirPresupuesto(Ano, Codigo, Modelo, Copias, SinIVA, Salida, Mail, Asunto,
                                                        Mensaje);
    });
    EstablecerImprimirPresupuestoFoto([](int Ano, int Codigo, int Modelo, int Copias, int SinIVA, report::Salida Salida,
                                         const QString& Mail, const QString& Asunto, const QString& Mensaje) {
        return ProcesosPresupuesto::ImprimirPresupuestoFoto(Ano, Codigo, Modelo, Copias, SinIVA, Salida, Mail,
                                                            Asunto, Mensaje);
    });
    // Batch printing receives plain function addresses qualified with vkt::, not the Procesos
    // functions that the lambdas above call.
    EstablecerImpresionLotes(&vkt::ImprimirFactura, &vkt::ImprimirAlbaran, &vkt::ImprimirPresupuesto,
                             &vkt::ImprimirPedido, &GenerarFacturaeEmitida, &ListarErroresFacturae);
}

}  // namespace vkt
