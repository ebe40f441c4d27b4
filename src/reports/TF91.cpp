/*
 * Prints the observations of a range of customers or suppliers. The kind chosen in TipoDato
 * decides which pair of limits is visible and which file Listado reads. Listado copies each record
 * with text into an in-memory work table, then loads print model 5, sets its title and runs it
 * over that table. The table is attached to the model's data connection only after loading ends
 * without a cancel, and is detached when Listado returns.
 */
#include "reports/TF91.h"

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "printing/Modelo5.h"
#include "recordbar/Dialogos.h"
#include "reporting/EjecutorModelos.h"
#include "rules/ModelosImpresion.h"
#include "rules/TextosImpresion.h"

namespace vkt {

namespace {

using C = CampoFormulario;

const QChar kSep(0xFF);

const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "BAR5", "Listado por Pantalla"},
                             {2, "Listado", "Imprimir listado"},
                             {3, "BAR6", "Generación de Fichero PDF"}}};

// One row per customer or supplier; Listado fills only LIN with the code, TEX6 with the name and
// MEM1 with the observations.
const char* const kTabla =
    "I_LIN*,S20_TEX1,S10_TEX2,S10_TEX3,S10_TEX4,S100_TEX5,S50_TEX6,S100_TEX7,S60_TEX9,S100_TEX10,M_MEM1";

// The work table is on the data connection only while the report prints.
struct ConexionObservaciones {
    // Keeps a plain pointer, so the table must outlive this object. The destructor clears it on
    // every way out, exceptions included, and the connection is never left pointing at the table
    // after printing.
    explicit ConexionObservaciones(db::TDataSet& t) { Conexion1().DataSet = &t; }
    ~ConexionObservaciones() { Conexion1().DataSet = nullptr; }
};

// The observations without their trailing empty lines, however the memo
// broke them: with CR LF as the older records keep them, or with LF as the
// memo control writes them here.
QString SinLineasFinales(const QString& Texto) {
    // Splitting on LF leaves an empty CR LF line as a lone CR, so the loop tests both forms. It
    // stops at the first line with content from the end, and blank lines between paragraphs stay.
    QStringList lineas = QuitarLineasFinales(Texto).split(QLatin1Char('\n'));
    while (!lineas.isEmpty() && (lineas.last().isEmpty() || lineas.last() == QLatin1String("\r"))) lineas.removeLast();
    return lineas.join(QLatin1Char('\n'));
}

}  // namespace

const std::vector<CampoFormulario>& TF91::Campos() {
    // The customers' pair and the suppliers' pair share one place.
    static const std::vector<C> t{
        C{"TipoDato", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo Dato"}.EnPunto(10, 22, 130, 90),
        C{"ClienteInicial", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente Inicial", 0, false,
          {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 22, 80, 110)
            .ConSalida(250),
        C{"ClienteFinal", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Cliente Final", 0, false,
          {10, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 48, 80, 110)
            .ConSalida(250),
        C{"ProveedorInicial", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Proveedor Inicial", 0, false,
          {11, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 22, 80, 110)
            .ConSalida(250),
        C{"ProveedorFinal", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Proveedor Final", 0, false,
          {11, "NOM", "COD,NOM,NOMCOM,NIF"}}
            .EnPunto(10, 48, 80, 110)
            .ConSalida(250),
    };
    return t;
}

TF91::TF91(QWidget* padre)
    : TFormularioListado(padre, 91, QStringLiteral("Listado de Observaciones"), 500, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 56},
                          {"Acotaciones", "Acotaciones", kPaginaAcotacion, 80}},
                         kBotones) {
    TipoDato = Controles["TipoDato"];
    ClienteInicial = Controles.Consulta("ClienteInicial");
    ClienteFinal = Controles.Consulta("ClienteFinal");
    ProveedorInicial = Controles.Consulta("ProveedorInicial");
    ProveedorFinal = Controles.Consulta("ProveedorFinal");
    Opciones(TipoDato, {QStringLiteral("Clientes"), QStringLiteral("Proveedores")});
    // Connected before the form is first shown; the suppliers' pair is hidden at once because it
    // lies on top of the customers' pair.
    TipoDato->OnChange = [this](QObject*) { TipoDatoSalidaconCambio(); };
    ProveedorInicial->hide();
    ProveedorFinal->hide();
}

void TF91::PrimeraActivacion() {
    TipoDato->SetVe(1);
    // Called directly so that the right pair is visible and focused whether or not SetVe raises
    // OnChange.
    TipoDatoSalidaconCambio();
}

void TF91::TipoDatoSalidaconCambio() {
    // All four limits go back to 0, so codes typed for customers are not carried over to suppliers
    // or kept in a hidden control.
    for (TEntradaConsulta* c : {ClienteInicial, ClienteFinal, ProveedorInicial, ProveedorFinal}) c->SetValor(0);
    // Any value other than 2 means customers, the same reading Listado makes, so the visible
    // limits are the ones applied.
    const bool clientes = TipoDato->Ve() != 2;
    ClienteInicial->setVisible(clientes);
    ClienteFinal->setVisible(clientes);
    ProveedorInicial->setVisible(!clientes);
    ProveedorFinal->setVisible(!clientes);
    (clientes ? ClienteInicial : ProveedorInicial)->Foco();
}

void TF91::Listado(int Funcion) {
    if (Funcion < 1 || Funcion > 3) return;
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicTemporal_91"), QString::fromLatin1(kTabla));
    const bool proveedores = TipoDato->Ve() == 2;
    // The same files the lookups of the limits use: 10 for customers and 11 for suppliers.
    const int fichero = proveedores ? 11 : 10;
    const QString prefijo = proveedores ? QStringLiteral("Proveedor: ") : QStringLiteral("Cliente: ");
    QStringList condiciones;
    CondicionNumero(condiciones, QStringLiteral("COD"), ">=",
                    (proveedores ? ProveedorInicial : ClienteInicial)->Valor().toInt());
    CondicionNumero(condiciones, QStringLiteral("COD"), "<=", (proveedores ? ProveedorFinal : ClienteFinal)->Valor().toInt());
    AbrirCalculo(QStringLiteral("Cargando datos...."));
    std::unique_ptr<db::TDataSet> q;
    try {
        q = AbrirConsultaFichero(fichero, QStringLiteral("COD"), QStringLiteral("NOM,OBS"), condiciones.join(kSep));
        for (; q && !q->Eof(); q->Next()) {
            const int codigo = q->Valor(QStringLiteral("COD")).toInt();
            const QString nombre = q->Valor(QStringLiteral("NOM")).toString().trimmed();
            if (!Avanzar(prefijo + QString::number(codigo) + QLatin1Char(' ') + nombre)) break;
            QString texto;
            // The memo is read from the full record, found by its code. If the record cannot be
            // read, texto stays empty and the row is skipped below.
            if (LeerRegistro1(fichero, codigo)) LeerCampoMemo(fichero, QStringLiteral("OBS"), texto);
            texto = SinLineasFinales(texto);
            // Records whose observations hold only blanks take no place in the listing.
            if (texto.trimmed().isEmpty()) continue;
            tabla.Append();
            tabla.SetValor(QStringLiteral("LIN"), codigo);
            tabla.SetValor(QStringLiteral("TEX6"), nombre);
            tabla.SetValor(QStringLiteral("MEM1"), texto);
            tabla.Post();
        }
    } catch (...) {
        // An exception must not leave the query or the progress state open, so both are closed
        // before it goes on to the caller.
        CerrarConsulta(q);
        CerrarCalculo();
        throw;
    }
    CerrarConsulta(q);
    CerrarCalculo();
    // After a cancel the table holds only part of the range, so nothing is printed.
    if (NoSeguir) return;
    InstalarModeloEstandar();
    if (!CargarInformeRave(5)) return;
    const QString informe = QStringLiteral("Observaciones");
    ImprimirModeloRave(0, informe, QString());
    ImprimirModeloRave(7, QStringLiteral("Eti"), QString());
    ImprimirModeloRave(1, QStringLiteral("EtiTitulo"),
                       proveedores ? QStringLiteral("INFORME  DE  OBSERVACIONES  DE  PROVEEDORES")
                                   : QStringLiteral("INFORME  DE  OBSERVACIONES  DE  CLIENTES"));
    // Loading leaves the table on the last row added; printing has to start from the first.
    tabla.First();
    // Lives until the end of the function, so the table stays connected through the print call
    // below.
    ConexionObservaciones conexion(tabla);
    // The requested function selects the model's action: 1 gives 5, 2 gives 3 and 3 gives 4. The
    // check at the start of Listado keeps other values from falling into the last case.
    ImprimirModeloRave(Funcion == 1 ? 5 : Funcion == 2 ? 3 : 4, informe, QStringLiteral("Pagina1"));
}

}  // namespace vkt
