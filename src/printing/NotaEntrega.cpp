/*
 * Prints the delivery note of one customer for a date, route and delivery person, on a model whose
 * layout code sets the rows per page. The model is checked first, then the company and customer
 * labels are assigned and the articles become rows of a work table in memory. That table is lent
 * to connection 6 while the report runs and is withdrawn on leaving, including after an exception.
 * Finally the result goes to the chosen output, with a name built from the same key.
 */
#include "printing/NotaEntrega.h"

#include <memory>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "printing/CertificacionInterno.h"
#include "printing/DisenoConfigurableInterno.h"
#include "reporting/EjecutorModelos.h"
#include "rules/DatosImpresion.h"
#include "rules/ModelosImpresion.h"

namespace vkt {

// Joins the database name and the four key values with underscores, the date as its plain number:
// database DATOS, date 45000, route 3, delivery person 7 and customer 250 give
// "DATOS_45000_3_7_250".
QString NombreCorreoNotaEntrega(int Fecha, int Ruta, int Repartidor, int Cliente) {
    return QStringList{AplicacionObligatoria().BDatos, QString::number(Fecha), QString::number(Ruta),
                       QString::number(Repartidor), QString::number(Cliente)}
        .join(QLatin1Char('_'));
}

namespace {

void Op(int o, const QString& n, const QString& v = QString()) { ImprimirModeloRave(o, n, v); }

// The work table leaves the connection however the run ends.
struct GuardaConexion6 {
    ~GuardaConexion6() { Conexion6().DataSet = nullptr; }
};

}  // namespace

void ImprimirNotaEntrega(int Fecha, int Ruta, int Repartidor, int Cliente, int Modelo, int Copias, report::Salida Salida,
                         const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    lineas::Proteger(QStringLiteral("No se ha podido imprimir la nota de entrega"), [&] {
        const QString informe = QStringLiteral("NotaEntrega");
        if (!lineas::SalidaAdmitida(Modelo, Salida, false)) return;
        if (!CargarInformeRave(Modelo)) return;
        const report::TProyectoModelos proyecto = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(Modelo)));
        // A model without a report of this name ends the print with no message.
        bool hay = false;
        for (const report::TInformeModelo& i : proyecto.Informes) hay = hay || i.Nombre == informe;
        if (!hay) return;
        PartesCodigo partes;
        DescomponerCodigo(proyecto.Codigo, partes);
        // Fixed layouts are exempt from this check and the next, so LineasDetalle can still be 0
        // when the rows are built.
        if (!partes.Fijo && partes.LineasDetalle == 0) {
            ui::Avisos().Aviso(QStringLiteral("No se ha indicado el nº de Lineas de detalle del impreso"), QString());
            return;
        }
        if (!partes.Fijo && partes.CaracteresDescripcion == 0) {
            ui::Avisos().Aviso(QStringLiteral("No se ha indicado el nº caracteres de descripción del impreso"),
                               QString());
            return;
        }
        Op(0, informe);
        Op(7, QStringLiteral("Eti"));

        TDatosEmpresa empresa;
        TDatosCliente cliente;
        TDatosDocumento documento;
        LeerDatosEmpresa(empresa);
        // Fills documento as well as cliente, so it must run before the company labels, which take
        // documento.
        LeerDatosClienteNotaEntrega(Fecha, Ruta, Repartidor, Cliente, cliente, documento);
        AsignarEtiquetasEmpresa(OpcionesFondo{partes.FondoSalvoImpresora, partes.FondoSiempre}, tdTique, Salida,
                                empresa, documento);
        AsignarEtiquetasCliente(cliente);
        Op(16, QStringLiteral("EtiFecha"), FechaTexto(Fecha));
        // The note has no year or number of its own, so the route and the delivery person take
        // those two labels.
        Op(16, QStringLiteral("EtiAnoDocumento"), QString::number(Ruta));
        Op(16, QStringLiteral("EtiCodigoDocumento"), QString::number(Repartidor));

        // One row per article, with the page rule of the layout code when it
        // has rows per page.
        disenado::TFilas filas(partes);
        // The conditions fix the key except for ART, so the query returns the articles of this one
        // delivery.
        auto q = AbrirConsultaFichero(
            107, QStringLiteral("FEC,RUTA,REPAR,CLI,ART"), QStringLiteral("ART,NOM_9_ART,ENT,REC"),
            QStringList{QStringLiteral("FEC=") + QString::number(Fecha), QStringLiteral("RUTA=") + QString::number(Ruta),
                        QStringLiteral("REPAR=") + QString::number(Repartidor),
                        QStringLiteral("CLI=") + QString::number(Cliente)}
                .join(QChar(0x00FF)));
        for (; q && !q->Eof(); q->Next()) {
            int n = 0;
            // Without rows per page there is no page rule to apply: an empty row is appended and
            // its index is the last one.
            if (partes.LineasDetalle != 0) {
                n = filas.Nueva();
            } else {
                filas.Vacia();
                n = int(filas.Filas().size()) - 1;
            }
            disenado::Fila& f = filas[n];
            f[QStringLiteral("ART")] = disenado::Entero(q->Entero(QStringLiteral("ART")));
            f[QStringLiteral("CAN")] = disenado::Numero(q->Real(QStringLiteral("ENT")));
            // REC travels in the PRE column, as ENT does in CAN, so the model's design has to read
            // them under those names.
            f[QStringLiteral("PRE")] = disenado::Numero(q->Real(QStringLiteral("REC")));
            f[QStringLiteral("DESEXT")] = q->Texto(QStringLiteral("NOM_9_ART"));
        }
        CerrarConsulta(q);
        // Completes the last page with empty rows up to LineasDetalle. A page already full gets
        // none, and with LineasSalto at 0 the table ends at the last article.
        if (partes.LineasSalto != 0)
            for (; filas.FilasPagina < partes.LineasDetalle; ++filas.FilasPagina) filas.Vacia();
        std::unique_ptr<db::TTablaMemoria> tabla = disenado::TablaImpresion(filas);
        // Declared after tabla, so it is destroyed before it: the connection drops its plain
        // pointer while the table still exists.
        GuardaConexion6 guarda;
        Conexion6().DataSet = tabla.get();
        Op(20, informe, QString::number(Copias));
        lineas::Salida(informe, QString(), Salida, NombreCorreoNotaEntrega(Fecha, Ruta, Repartidor, Cliente), Mail,
                       Asunto, Mensaje);
    });
}

}  // namespace vkt
