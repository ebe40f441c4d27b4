/*
 * Works out the closing of the cash drawer, for real or as a simulation, and prints it as a report
 * or as a ticket. Calcular keeps the totals in T and hands FicSimulacion over for the lines.
 * ListarSimulacion prints from that table and ImprimirSimulacionTicket from T, so both need a
 * calculation first, while ImprimirTicketCierre reads files 412 and 413 by shop and date and uses
 * neither. Both tickets end in EnviarTicket, which passes them on as a head and numbered lines to
 * be sent in blocks.
 */
#include "pos/TF169.h"

#include <QDate>
#include <QPointer>
#include <QTimer>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/FicheroImpresion.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "pos/CamposCierre.h"
#include "pos/CierreCaja.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

constexpr int kSimulacion = 414;
// Joins lists into one string, both the field values for the memory table and the conditions of a
// query.
const QChar kSep(0x00FF);

QString Ent(long long x) { return QString::number(x); }
QString Juntar(const QStringList& v) { return v.join(kSep); }
// Fixed notation with a point and six decimals, never an exponent: 12.5 becomes "12.500000".
QString Decimal(double x) { return QString::number(x, 'f', 6); }

}  // namespace

const std::vector<CampoFormulario>& TF169::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = [] {
        // Left: the closing, the bound and the breakdowns of the report (not
        // stored); right: the count of the drawer.
        std::vector<CampoFormulario> v;
        FilasCabeceraCierre(v);
        v.insert(v.end(), {
            C{"EtiAcotaciones", "", 0, 0, TeEtiqueta, Texto, 0, "Acotaciones"}.En(6, 8, 200).EnGrupo("GrupoAcotaciones"),
            C{"FechaAcotacion", "", 1, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.En(7, 16, 90, 100).EnGrupo("GrupoAcotaciones").EnBloqueFoco(kBloqueFocoDetallesCierre),
            C{"EtiDesgloses", "", 0, 0, TeEtiqueta, Texto, 0, "Tipos de Desgloses"}.En(9, 8, 200).EnGrupo("GrupoDesgloses"),
        });
        FilasDetallesCierre(v, 10, "GrupoDesgloses");
        FilasRecuentoCierre(v);
        return v;
    }();
    return t;
}

TF169::TF169(QWidget* padre) : TFormularioCierreCaja(Campos(), padre) {
    Controles.Exigir({"FechaAcotacion"});
    // Named per window: two closings open at once keep their own lines.
    static int ventanas = 0;
    // The counter goes up here and is reused as it stands for the second table, so the second
    // window owns FicSimulacion_169_2 and FicListado_169_2. It never goes down, so a closed
    // window's names are not taken again.
    FicSimulacion = CrearTablaMemoria(QStringLiteral("FicSimulacion_169_") + Ent(++ventanas),
                                      QStringLiteral("I_LIN*,S100_TEXTO,R_IMP,R_IMP2,I_NUM"));
    FicSimulacion->Open();
    FicListado = CrearTablaMemoria(QStringLiteral("FicListado_169_") + Ent(ventanas),
                                   QStringLiteral("I_LIN*,S100_TEX,R_IMP,I_EMP"));
    FicListado->Open();
    Informe1->Fichero = kSimulacion;
    // These names are the columns of FicListado, which takes the place of file 414 as the source
    // when the listing runs. A change to that table's definition has to be made here too.
    Informe1->Cabecera = QStringList{QStringLiteral("{1}1{4}LIN{5}Codigo{7}5000{9}2"), QStringLiteral("{1}1{4}TEX{7}5{9}1"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}450{8}99{9}14"),
                                     QStringLiteral("{1}1{4}EMP{5}Ventas.{7}650{8}99{9}2")};
    Informe2->Cabecera = QStringList{QStringLiteral("{1}1{4}FEC{5}Fecha{7}2000{9}2"), QStringLiteral("{1}1{4}LIN{5}Linea{7}2000{9}2"),
                                     QStringLiteral("{1}1{4}TEXTO{7}1{9}1"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}400{8}99{9}14"),
                                     QStringLiteral("{1}1{4}NUM{5}Ventas{7}550{8}99{9}2")};
}

TF169::~TF169() = default;

bool TF169::ComprobarAgrupacion() {
    // A limit of 0 counts as not set: the user is told to fill it in and the answer is false.
    if (ParametrosActual().ImporteMaximoAgrupacion != 0) return true;
    ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar en parámetros un importe máximo"),
                       QStringLiteral("de agrupación de Facturas Simplificadas"));
    return false;
}

QString TF169::ContrasenaCierre() const { return ContrasenaBorrado(); }

double TF169::ImporteLimite() const { return ParametrosActual().ImporteMaximoAgrupacion; }

// ---------------------------------------------------------------------------
// The closing computation

void TF169::GenerarCierre(bool Simulacion) {
    if (Simulacion)
        SimularCierre();
    else
        Calcular(false);
}

void TF169::SimularCierre() {
    // The work file is opened before the calculation, as ListarSimulacion also does before it
    // writes to it.
    if (TAplicacion* app = ObtenerAplicacion()) app->AbrirFicheroTemporal(kSimulacion);
    Calcular(true);
}

void TF169::Calcular(bool Simulacion) {
    DatosCierre d = DatosDePantalla(Simulacion);
    // The bound date is a field of this window alone, so it is added to what the base form
    // collects. T is replaced as a whole, and the simulation ticket shows the last calculation
    // made, not later changes to the amounts on screen.
    d.Desde = Controles["FechaAcotacion"]->Valor().toInt();
    T = CalcularCierreTienda(d, FicSimulacion.get());
}

// ---------------------------------------------------------------------------
// Printouts

void TF169::ListarSimulacion(int Funcion) {
    // The simulated lines into the work file 414, and the same rows into the
    // table the listing reads (the listing engine reads no file of the
    // workstation's temporary store).
    if (TAplicacion* app = ObtenerAplicacion()) app->AbrirFicheroTemporal(kSimulacion);
    // The rows of an earlier listing must go first, since the line numbers are inserted again as
    // keys.
    FicListado->Vaciar();
    auto q = AbrirConsultaMemoria(*FicSimulacion, QStringLiteral("LIN"), QStringLiteral("LIN,TEXTO,IMP,NUM"), QString());
    for (; q && !q->Eof(); q->Next()) {
        const QString lin = Ent(q->Valor(QStringLiteral("LIN")).toInt());
        // The row is created with its key alone and filled in below. A failure in either table
        // throws, so no listing comes out with lines missing.
        if (!InsertarRegistro(kSimulacion, lin) || !InsertarSiNoExiste(*FicListado, lin))
            throw db::ErrorBD(QString::fromUtf8("No se ha podido escribir la simulación"));
        const QVariant texto = q->Valor(QStringLiteral("TEXTO")), imp = q->Valor(QStringLiteral("IMP")),
                       num = q->Valor(QStringLiteral("NUM"));
        // Its row already exists with only the line number, so the gap shows in the listing.
        if (texto.isNull() || texto.toString().isEmpty()) continue;  // a blank line
        // Field names and values grow side by side and must keep the same order. A line with text
        // "X", amount 12.5 and no count gives "TEX,IMP" with "X" and "12.500000". A null amount or
        // count is left out, so its column stays empty and does not show a 0. NUM is stored under
        // the name EMP.
        QString campos = QStringLiteral("TEX");
        QStringList valores{texto.toString()};
        if (!imp.isNull()) campos += QStringLiteral(",IMP"), valores << Decimal(imp.toDouble());
        if (!num.isNull()) campos += QStringLiteral(",EMP"), valores << Ent(num.toInt());
        // The values travel as a list to the stored row: a text holding "ÿ" is kept whole.
        ModificarRegistroComprobado(kSimulacion, {lin}, campos, valores);
        if (!ModificarCamposDataSet(*FicListado, lin, campos, Juntar(valores)))
            throw db::ErrorBD(QString::fromUtf8("No se ha podido escribir la simulación"));
    }
    Informe1->Inicializar();
    Informe1->Titulo = Informe1->Nombre =
        QStringLiteral("Simulacion de Cierre de Caja: ") + FechaTexto(Controles["Fecha"]->Valor().toInt());
    Informe1->FicheroDataSet = FicListado.get();
    Informe1->Listar(SalidaCierre(Funcion), QStringLiteral("LIN"));
}

void TF169::EnviarTicket(std::shared_ptr<std::vector<LineaTicket>> Cabecera,
                         std::shared_ptr<std::vector<LineaTicket>> Lineas, int PausaBloque) {
    // Zero means nothing to print: a line whose amount is 0 shows its text alone, and a count of 0
    // is left out as well. The line is written in every case, so an empty entry still advances the
    // paper.
    const auto escribir = [](const LineaTicket& l) {
        if (l.Columna >= 0) PonerTextoColumna(l.Columna, l.Texto);
        if (l.Importe != 0) PonerTextoColumnaAlineado(l.ColumnaImporte, ImporteTexto(true, l.Importe), 10);
        if (l.Numero != 0) PonerTextoColumnaAlineado(36, Ent(l.Numero), 4);
        EscribirLineaTexto();
    };
    TicketEnBloques t;
    // The functions hold the shared pointers by value, so the lines live as long as the functions
    // do, even after the method that built them has returned.
    t.Cabecera = [Cabecera, escribir] {
        for (const LineaTicket& l : *Cabecera) escribir(l);
    };
    t.NumeroLineas = int(Lineas->size());
    // The index goes straight into the vector, so it has to run from 0 to NumeroLineas - 1.
    t.Linea = [Lineas, escribir](int i) { escribir((*Lineas)[size_t(i)]); };
    t.PausaBloque = PausaBloque;
    EnviarTicketCierre(t);
}

void TF169::ImprimirSimulacionTicket() {
    if (ImprimiendoTicket) return;  // one print at a time
    const RParametrosActual& p = ParametrosActual();
    // A breakdown is chosen when its control holds the text "*".
    const auto marcado = [this](const char* n) { return Controles[n]->Text().trimmed() == QLatin1String("*"); };
    std::vector<LineaTicket> v;
    const auto linea = [&v](const QString& texto, double imp = 0, int num = 0) { v.push_back({1, texto, imp, num}); };
    const auto blanco = [&v] { v.push_back({}); };
    // Only the cash part of the entries counts, not T.Entradas. With cash sales 500, opening 100,
    // cash entries 50 and withdrawals 30 the drawer should hold 620; a closing of 615 gives a
    // difference of -5, so a negative figure means money short.
    const double enCaja = RedondearImporte(T.ImporteCaja + T.Apertura + T.ImporteCajaEntradas - T.Salidas);
    const double diferencia =
        RedondearImporte(T.Cierre - (T.ImporteCaja + T.Apertura + T.ImporteCajaEntradas - T.Salidas));
    v.push_back({0, QStringLiteral("Simulacion Cierre de Caja: ") + FechaTexto(Controles["Fecha"]->Valor().toInt())});
    v.push_back({0, QString(37, QLatin1Char('-'))});
    blanco();
    const QString obs = Controles["Observaciones"]->Text().trimmed();
    if (!obs.isEmpty()) v.push_back({0, obs});
    v.push_back({0, QString(31, QLatin1Char('-'))});
    linea(QStringLiteral("APERTURA DE CAJA"), T.Apertura);
    blanco();
    // Printed with its sign turned, as the sum above subtracts it.
    linea(QStringLiteral("SALIDAS DE CAJA"), 0 - T.Salidas);
    blanco();
    linea(QStringLiteral("TOTAL ENTRADAS"), T.Entradas);
    linea(QStringLiteral("ENTRADAS EN EFECTIVO"), T.ImporteCajaEntradas);
    blanco();
    linea(QStringLiteral("VENTAS DE CONTADO"), T.ImporteCaja);
    linea(QStringLiteral("IMPORTE EN CAJA"), enCaja);
    linea(QStringLiteral("CIERRE DE CAJA"), T.Cierre);
    linea(QStringLiteral("DIFERENCIA"), diferencia);
    blanco();
    linea(QStringLiteral("TOTAL DE VENTAS"), T.ImporteTotalVentas, T.NumeroTotalVentas);
    if (p.SiVales) {
        blanco();
        // The count is the length of the list, while the amount is a total kept apart in T; the
        // vouchers are named one by one below only when that breakdown is marked.
        linea(QStringLiteral("TOTAL VALES ENTREGADOS"), T.ImpValesEntregados, int(T.ValesEnt.size()));
        linea(QStringLiteral("TOTAL VALES RECOGIDOS"), T.ImpValesRecogidos, int(T.ValesRec.size()));
        if (marcado("EspecificarVales")) {
            if (!T.ValesEnt.empty()) {
                blanco();
                linea(QStringLiteral("** VALES ENTREGADOS **"));
                for (const Entrada& e : T.ValesEnt) linea(e.Nombre, e.Importe);
            }
            if (!T.ValesRec.empty()) {
                blanco();
                linea(QStringLiteral("** VALES RECOGIDOS **"));
                for (const Entrada& e : T.ValesRec) linea(e.Nombre, e.Importe);
            }
        }
    }
    linea(QStringLiteral("TOTAL DEVOLUCIONES"), T.ImporteTotaldevoluciones, T.NumeroTotalDevoluciones);
    // The heading is printed even when the group is empty. Names are cut to 24 characters to leave
    // room for the amount and the count. What belongs to no entry comes last, and only when it is
    // not 0; payment methods pass 0 and never get that line.
    const auto bloque = [&](const char* titulo, const std::vector<Entrada>& grupo, double otros) {
        blanco();
        linea(QString::fromLatin1(titulo));
        blanco();
        for (const Entrada& e : grupo) linea(e.Nombre.toUpper().left(24), e.Importe, e.Numero);
        if (otros != 0) linea(QStringLiteral("SIN ESPECIFICAR"), otros);
    };
    if (marcado("EspecificarSalidas")) {
        blanco();
        linea(QStringLiteral("** SALIDAS DE CAJA **"));
        blanco();
        // Written without bloque because these lines carry no count and put the amount at column
        // 28, which lets names run to 26 characters.
        for (const Entrada& e : T.GrupoSalidas) v.push_back({1, e.Nombre.toUpper().left(26), e.Importe, 0, 28});
    }
    if (marcado("FormasPago")) bloque("** FORMAS DE PAGO **", T.GrupoFp, 0);
    if (marcado("Familias")) bloque("** FAMILIAS **", T.GrupoFamilia, T.OtrasFamilias);
    if (marcado("Vendedores")) bloque("** VENDEDORES **", T.GrupoVendedor, T.OtrosVendedores);
    blanco();
    // Blocks of ten lines from the first one: the first block is the head
    // job, the rest follow a second apart.
    const size_t n = std::min<size_t>(10, v.size());
    auto cabecera = std::make_shared<std::vector<LineaTicket>>(v.begin(), v.begin() + long(n));
    auto resto = std::make_shared<std::vector<LineaTicket>>(v.begin() + long(n), v.end());
    EnviarTicket(cabecera, resto, 1000);
}

void TF169::ImprimirCierreTicket(bool Simulacion) {
    if (Simulacion)
        ImprimirSimulacionTicket();
    else
        ImprimirTicketCierre();
}

void TF169::ImprimirTicketCierre() {
    if (ImprimiendoTicket) return;  // one print at a time
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    auto filas = std::make_shared<std::vector<LineaTicket>>();
    // Shop and date come from the screen, not from T, so a closing can be printed without
    // calculating it again. Sorting by LIN keeps the lines in their stored order.
    auto q = AbrirConsultaFichero(413, QStringLiteral("FEC,LIN"), QStringLiteral("TEXTO,IMP,NUM"),
                                  Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("FEC=") + Ent(fecha)}),
                                  ocCargarTodo);
    for (; q && !q->Eof(); q->Next())
        filas->push_back({1, q->Valor(QStringLiteral("TEXTO")).toString().trimmed(),
                          q->Valor(QStringLiteral("IMP")).toDouble(), q->Valor(QStringLiteral("NUM")).toInt()});
    CerrarConsulta(q);
    // With no lines for that shop and day nothing is printed, not even the head.
    if (filas->empty()) return;
    QString obs;
    // The remark is taken from the record just read, so it is fetched only when the read
    // succeeded; otherwise the ticket goes out without one.
    if (LeerRegistro2(412, tienda, fecha)) obs = campo::Txt(412, "OBS").trimmed();
    auto cabecera = std::make_shared<std::vector<LineaTicket>>();
    cabecera->push_back({8, QStringLiteral("Cierre de caja: ") + FechaTexto(fecha)});
    cabecera->push_back({6, QString(30, QLatin1Char('-'))});
    cabecera->push_back({});
    if (!obs.isEmpty()) cabecera->push_back({0, obs});
    cabecera->push_back({0, QString(31, QLatin1Char('-'))});
    // The head here is a short list of its own, so the stored lines start with the first numbered
    // block, and the pause is twice that of the simulation.
    EnviarTicket(cabecera, filas, 2000);
}

}  // namespace vkt
