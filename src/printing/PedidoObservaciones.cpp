/*
 * Fills two in-memory tables, one with the order's line descriptions and one with the customer's
 * observations, then sets the labels of the report and sends it to the chosen output. Ejecutar
 * loads layout file 112 and selects the report, reads the company, customer and document data,
 * fills the tables, writes the labels and only then binds the tables to Conexion6 and
 * ConexionPFotM2. Both connections outlive the run, so a guard clears them on return or exception.
 * Database errors end as a notice in the public function.
 */
#include "printing/PedidoObservaciones.h"

#include <memory>

#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Rutas.h"
#include "platform/report/Modelo.h"
#include "platform/ui/Avisos.h"
#include "printing/ImpresionPedido.h"
#include "printing/PedidoDatos.h"
#include "reporting/EjecutorModelos.h"
#include "rules/DatosImpresion.h"
#include "rules/ModelosImpresion.h"
#include "rules/TextosImpresion.h"

namespace vkt {

const char* const kTablaArticulosPedido = "FicArticulos_ImpPedido";
const char* const kTablaObservacionesPedido = "FicObsCliente_ImpPedido";

// The static flag's initializer registers the connection on the first call; later calls only
// return it. The registered function reads DataSet each time it is called, so a table bound after
// the registration is still found.
TConexionDatos& ConexionPFotM2() {
    static TConexionDatos conexion;
    static const bool registrada = [] {
        RegistrarConexionDatos(QStringLiteral("ConexionPFotM2"), [] { return conexion.DataSet; });
        return true;
    }();
    (void)registrada;
    return conexion;
}

namespace {

// Both work tables share this layout. Fila writes the fields as LIN and DESEXT, without the
// prefixes used here, so a renamed field has to change in both places.
const QString kEspecificacion = QStringLiteral("I_LIN*,M_DESEXT");
const QString kInforme = QStringLiteral("Pedido");

void Texto(const QString& Nombre, const QString& Valor) { ImprimirModeloRave(16, Nombre, Valor, true); }

void Fila(db::TTablaMemoria& Tabla, int Lin, const QString& Texto) {
    Tabla.Append();
    Tabla.SetValor(QStringLiteral("LIN"), Lin);
    Tabla.SetValor(QStringLiteral("DESEXT"), Texto);
    Tabla.Post();
}

// The work tables leave their connections however the run ends.
struct GuardaConexiones {
    // The tables belong to Ejecutar and are destroyed with it, while the connections stay for the
    // life of the process. Without this reset they would keep pointers to destroyed tables.
    ~GuardaConexiones() {
        Conexion6().DataSet = nullptr;
        ConexionPFotM2().DataSet = nullptr;
    }
};

void Cabecera(const TDatosDocumento& d) {
    Texto(QStringLiteral("EtiFecha"), FechaTexto(d.Fecha));
    Texto(QStringLiteral("EtiAnoDocumento"), QString::number(d.AnoDocumento));
    Texto(QStringLiteral("EtiSerieDocumento"), d.SerieDocumento);
    Texto(QStringLiteral("EtiCodigoDocumento"), QString::number(d.CodigoDocumento));
    const QString txt[] = {d.TxtDocumento1, d.TxtDocumento2, d.TxtDocumento3, d.TxtDocumento4,
                           d.TxtDocumento5, d.TxtDocumento6, d.TxtDocumento7, d.TxtDocumento8};
    // The labels count from 1 and the array from 0: txt[0] fills EtiTxtDocumento1 and txt[7] fills
    // EtiTxtDocumento8.
    for (int i = 0; i < 8; ++i) Texto(QStringLiteral("EtiTxtDocumento%1").arg(i + 1), txt[i]);
    // The planned and the actual delivery, each when there is one.
    const std::pair<const char*, int> fechas[] = {{"EtiFEntregaPrevista", d.FEntregaPrevista},
                                                  {"EtiFEntregaReal", d.FEntregaReal}};
    // A date of 0 means none, and its label is then not written at all.
    for (const auto& [n, f] : fechas)
        if (f != 0) Texto(QString::fromLatin1(n), FechaTexto(f));
    const std::pair<const char*, int> horas[] = {{"EtiHEntregaPrevista", d.HEntregaPrevista},
                                                 {"EtiHEntregaReal", d.HEntregaReal}};
    for (const auto& [n, h] : horas)
        if (h != 0) Texto(QString::fromLatin1(n), MinutosHoraTexto(h));
    Texto(QStringLiteral("EtiF_H_Prevista"), d.F_H_Prevista);
    Texto(QStringLiteral("EtiF_H_Real"), d.F_H_Real);
}

void Ejecutar(int Ano, int Codigo, report::Salida Salida, const QString& Mail, const QString& Asunto, const QString& Mensaje) {
    if (!CargarInformeRave(112)) return;
    // The informe pointer is obtained from this project and is used again further down for its
    // Codigo, so proyecto has to stay in scope until then.
    report::TProyectoModelos proyecto = report::LeerProyectoModelos(os::RutaReal(RutaInformeRave(112)));
    const report::TInformeModelo* informe = proyecto.Informe(kInforme);
    if (!informe) return;
    ImprimirModeloRave(0, kInforme, QString(), true);
    ImprimirModeloRave(7, QStringLiteral("Eti"), QString(), true);
    // The order print state is shared, so it has to name this report and its page before anything
    // is filled.
    TDatosImpresionPedido& estado = DatosPedido();
    estado.InformeActual = kInforme;
    estado.PaginaActual = kInforme + QStringLiteral(".Pagina1");

    TDatosEmpresa empresa;
    TDatosCliente cliente;
    TDatosDocumento documento;
    TDatosPie pie;
    LeerDatosEmpresa(empresa);
    LeerDatosCliente(tdPedido, 0, Ano, QString(), Codigo, cliente);
    DatosImpresionDocumento(tdPedido, 0, Ano, QString(), Codigo, 0, documento, pie);

    std::unique_ptr<db::TTablaMemoria> articulos =
        CrearTablaMemoria(QString::fromLatin1(kTablaArticulosPedido), kEspecificacion);
    std::unique_ptr<db::TTablaMemoria> observaciones =
        CrearTablaMemoria(QString::fromLatin1(kTablaObservacionesPedido), kEspecificacion);
    articulos->Open();
    observaciones->Open();
    int lin = 0;
    pedido::RecorrerLineas(Ano, Codigo, QStringLiteral("LIN,DES,DESEXT"), [&](const db::TDataSet& l) {
        Fila(*articulos, ++lin,
             DescripcionLineaPedido(l.Texto(QStringLiteral("DES")), l.Texto(QStringLiteral("DESEXT"))));
    });
    // A customer without observations, or one that is not on file, leaves
    // the table empty.
    if (LeerRegistro(10, {cliente.CodCliente})) {
        QString obs;
        LeerCampoMemo(10, QStringLiteral("OBS"), obs);
        obs = QuitarLineasFinales(obs);
        // The test comes after QuitarLineasFinales, so a text that it reduces to nothing adds no
        // row either.
        if (!obs.isEmpty()) Fila(*observaciones, 1, obs);
    }

    PartesCodigo partes;
    // The layout numbers of the order's report (the model's own code names
    // the options of its quotations).
    DescomponerCodigo(informe->Codigo, partes);
    AsignarEtiquetasEmpresa(OpcionesFondo{partes.FondoSalvoImpresora, partes.FondoSiempre}, tdPedido, Salida, empresa,
                            documento);
    AsignarEtiquetasCliente(cliente);
    Cabecera(documento);

    // Declared after the tables and before the binding: locals are destroyed in reverse order, so
    // the connections are cleared while the tables still exist.
    GuardaConexiones guarda;
    // The appends moved each table along; the output has to start from the first row.
    articulos->First();
    observaciones->First();
    Conexion6().DataSet = articulos.get();
    ConexionPFotM2().DataSet = observaciones.get();
    pedido::SalidaPedido(kInforme, QString(), Salida, Ano, Codigo, Mail, Asunto, Mensaje);
}

}  // namespace

void ImprimirPedidoArticulosObservaciones(int Ano, int Codigo, report::Salida Salida, const QString& Mail,
                                          const QString& Asunto, const QString& Mensaje) {
    // Only database errors are turned into a notice; other exceptions go on to the caller. By the
    // time the handler runs, the guard has already released the connections.
    try {
        Ejecutar(Ano, Codigo, Salida, Mail, Asunto, Mensaje);
    } catch (const db::ErrorBD& x) {
        ui::Avisos().Aviso(QStringLiteral("No se ha podido imprimir el pedido"), x.Mensaje());
    }
}

}  // namespace vkt
