/*
 * Builds the traceability listing of one article's lots, from the choice of article and lot to the
 * finished report. CargarMovimientosLotes reads the lot files one after another into a memory
 * table, turns each row into an entry or an exit, and works out the balances in a second pass.
 * TF135 is the form around it: its bar sends functions 1 to 5 to Listar, which checks the article,
 * fills a new table, sets the headings and hands the table to the report. The report object lives
 * as long as the form, while its table lasts for one listing, so the two are separated at the end.
 */
#include "masters/ListadosArticulos.h"
#include "masters/TF135.h"

#include <QHash>
#include <algorithm>
#include <map>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/ExistenciasLote.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// One lot source: its file, order, the fields it reads and how its rows
// become movements.
struct FuenteLotes {
    int Fichero;
    const char* Orden;
    const char* Campos;
    int Clase;  // 1 inventory, 2 entry, 3 purchase, 5 sale, 7 till, 11 exit
};
// Kinds 4, 6 and 8 have no row here because the loading loop derives them from negative quantities
// of kinds 3, 5 and 7. The order of the rows decides the LIN numbers but not the balances, which
// are computed after a sort. A new kind also needs its own case in the loop's switch and a place
// in the balance rules.
const FuenteLotes kFuentes[] = {
    {114, "ART,FEC,COD,LOTE", "CAN,FCAD", 1},
    {56, "ART,FEC,COD,LIN,LOTE", "UNI,FCAD,OBS", 2},
    {112, "ART,FEC,LOTE,ANO,SER,COD,LIN", "CAN,FCAD,PRO_25_ANO_SER_COD AS PRO", 3},
    {113, "ART,FEC,LOTE,ANO,SER,COD,LIN", "CAN,FCAD,CLI_17_ANO_SER_COD AS CLI", 5},
    {408, "ART,FEC,LOTE,ANO,SER,COD,LIN", "CAN,FCAD,NOM_407_TIE_ANO_SER_COD AS NOMTIE", 7},
    {58, "ART,FEC,COD,LIN,LOTE", "UNI,FCAD,OBS", 11},
};

// Names of the customers or suppliers by code.
QHash<int, QString> Nombres(int Fichero) {
    // The names are read whole before the movements, so the row loop finds them in memory and
    // needs no query per row. A code missing from the hash gives an empty name, and the line then
    // shows the code alone.
    QHash<int, QString> r;
    auto ds = AbrirConsultaFichero(Fichero, QStringLiteral("COD"), QStringLiteral("COD,NOM"), QString());
    for (; ds && !ds->Eof(); ds->Next()) r.insert(ds->Entero("COD"), ds->Texto("NOM"));
    CerrarConsulta(ds);
    return r;
}

// Joins the three parts with slashes, for example 2024/A/15. The query must have selected ANO and
// SER, which is done for kinds 3, 5 and 7.
QString Documento(const db::TDataSet& d) {
    return d.Texto("ANO") + "/" + d.Texto("SER") + "/" + d.Texto("COD");
}

}  // namespace

bool CargarMovimientosLotes(int Articulo, const QString& Lote, db::TTablaMemoria& Tabla, bool ConTPV) {
    AbrirMensaje(QStringLiteral("Procesando datos...."), true);
    bool cancelado = false;
    try {
        const QHash<int, QString> clientes = Nombres(10), proveedores = Nombres(11);
        QStringList condiciones{QStringLiteral("SILOTE_9_ART='*'"), QStringLiteral("ART=%1").arg(Articulo)};
        // The lot typed travels as a bound value.
        if (!Lote.isEmpty()) condiciones << QStringLiteral("LOTE=") + TextoCondicion(Lote);
        // The counter runs on across the sources, so each movement has its own LIN. The balance
        // pass depends on this to give each result back to its row.
        int lin = 0;
        for (const FuenteLotes& f : kFuentes) {
            if (f.Fichero == 408 && !ConTPV) continue;
            // Kinds 3, 5 and 7 need ANO and SER for Documento; kinds 1, 2 and 11 are identified by
            // COD alone and are read without them.
            const QString campos = QStringLiteral("ART,FEC,LOTE,COD,") + (f.Clase >= 3 && f.Clase <= 7 ? "ANO,SER," : "") +
                                   QString::fromLatin1(f.Campos);
            auto ds = AbrirConsultaFichero(f.Fichero, QString::fromLatin1(f.Orden), campos, condiciones.join(QChar(0xFF)));
            for (; ds && !ds->Eof() && !cancelado; ds->Next()) {
                int clase = f.Clase;
                QString des, txt, progreso;
                double ent = 0, sal = 0;
                // Warehouse entries and exits carry the quantity in UNI, the other sources in CAN,
                // as in the field lists of kFuentes.
                const double can = f.Clase == 2 || f.Clase == 11 ? ds->Real("UNI") : ds->Real("CAN");
                switch (f.Clase) {
                case 1:
                    des = QStringLiteral("INVENTARIO Nº: ") + ds->Texto("COD");
                    progreso = QStringLiteral("Inventario: ") + ds->Texto("COD");
                    ent = can;
                    break;
                case 2:
                case 11:
                    des = (f.Clase == 2 ? QStringLiteral("Entrada almacen Nº : ") : QStringLiteral("Salida almacen Nº : ")) +
                          ds->Texto("COD");
                    progreso = (f.Clase == 2 ? QStringLiteral("Entrada en almacen Nº : ")
                                             : QStringLiteral("Salida en almacen Nº : ")) +
                               ds->Texto("COD");
                    if (!ds->Texto("OBS").isEmpty()) txt = QStringLiteral("Obs: ") + ds->Texto("OBS");
                    (f.Clase == 2 ? ent : sal) = can;
                    break;
                case 3:
                    des = QStringLiteral("Alb. Compra:  ") + Documento(*ds);
                    progreso = QStringLiteral("Compra: ") + Documento(*ds);
                    txt = QStringLiteral("Proveedor: ") + ds->Texto("PRO") + " " + proveedores.value(ds->Entero("PRO"));
                    // A negative purchase quantity takes stock out, so it becomes kind 4 and moves
                    // to the exits with its sign turned: -3 gives ent 0 and sal 3. The balance
                    // pass then subtracts the 3.
                    if (can >= 0) ent = can; else clase = 4, sal = -can;
                    break;
                case 5:
                    des = QStringLiteral("Alb. Venta:  ") + Documento(*ds);
                    progreso = QStringLiteral("Venta: ") + Documento(*ds);
                    txt = QStringLiteral("Cliente: ") + ds->Texto("CLI") + " " + clientes.value(ds->Entero("CLI"));
                    // The mirror of the purchase case: -2 on a sale becomes kind 6 with ent 2,
                    // which raises the balance by 2. Till tickets do the same with kind 8.
                    if (can >= 0) sal = can; else clase = 6, ent = -can;
                    break;
                case 7:
                    des = QStringLiteral("Venta TVP:  ") + Documento(*ds);
                    progreso = QStringLiteral("Venta TPV: ") + Documento(*ds);
                    txt = QStringLiteral("Cliente: ") + ds->Texto("NOMTIE");
                    if (can >= 0) sal = can; else clase = 8, ent = -can;
                    break;
                }
                // A cancel takes effect after the current row has been stored. The function then
                // returns false before the balance pass, leaving in Tabla the rows gathered so far
                // with EXI at 0, so the caller has to discard them.
                if (ActualizarMensaje(progreso)) cancelado = true;
                Tabla.AnadirFila({++lin, ds->Entero("FEC"), clase, des, txt, ent, sal, ds->Entero("ART"),
                                  ds->Texto("LOTE"), ds->Entero("FCAD"), 0.0});
            }
            CerrarConsulta(ds);
            if (cancelado) break;
        }
    } catch (const db::ErrorBD&) {
        // The progress message is closed before the error travels on, otherwise it would stay open
        // behind the caller's warning.
        CerrarMensaje();
        throw;
    }
    CerrarMensaje();
    if (cancelado) return false;
    // The running balance of each lot, in the listing's order.
    struct Fila {
        int art, fec, cod, lin;
        QString lot;
        double ent, sal;
    };
    std::vector<Fila> filas;
    for (Tabla.First(); !Tabla.Eof(); Tabla.Next())
        filas.push_back({Tabla.Entero("ART"), Tabla.Entero("FEC"), Tabla.Entero("COD"), Tabla.Entero("LIN"),
                         Tabla.Texto("LOT"), Tabla.Real("ENT"), Tabla.Real("SAL")});
    // The kind comes right after the date, so a day's inventory count (1) goes before that day's
    // entries and sales. LIN settles the remaining ties in reading order, which makes the result
    // repeatable although std::sort is not stable.
    std::sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
        return std::tie(a.art, a.lot, a.fec, a.cod, a.lin) < std::tie(b.art, b.lot, b.fec, b.cod, b.lin);
    });
    double saldo = 0;
    std::map<int, double> saldos;
    for (size_t i = 0; i < filas.size(); ++i) {
        const Fila& f = filas[i];
        if (i == 0 || f.art != filas[i - 1].art || f.lot != filas[i - 1].lot) saldo = 0;
        // A count replaces whatever was added up before it. On successive days, an entry of 10, a
        // sale of 4, a count of 5 and a sale of 2 give 10, 6, 5 and 3. The final else covers the
        // kinds that fill sal: 4, 5, 7 and 11.
        if (f.cod == 1) saldo = f.ent;
        else if (f.cod == 2 || f.cod == 3 || f.cod == 6 || f.cod == 8) saldo += f.ent;
        else saldo -= f.sal;
        // Rounding at each step keeps binary fractions from piling up over a long run of
        // movements.
        saldo = Redondear(4, saldo);
        // The result is kept by LIN because the sorted copy does not follow the order in which the
        // table is walked.
        saldos[f.lin] = saldo;
    }
    for (Tabla.First(); !Tabla.Eof(); Tabla.Next()) {
        Tabla.Edit();
        Tabla.SetValor("EXI", saldos[Tabla.Entero("LIN")]);
        Tabla.Post();
    }
    return true;
}

const std::vector<CampoFormulario>& TF135::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"Producto", "", 1, -1, TeEdit, Entero, 8, "Producto", 0, false, {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .EnPunto(10, 55, 0, 70)
            .ConSalida(330),
        C{"Lote", "", 1, -1, TeEdit, Texto, 20, "Lote"}.EnPunto(10, 82, 0, 70),
        C{"BotonAyudaLotes", "", 0, -1, TeBoton, Texto, 0, "..."}.JuntoA("Lote", 224, 0, 24),
    };
    return t;
}

TF135::TF135(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F135"));
    setWindowTitle(QStringLiteral("Listado de Trazabilidad de Lotes"));
    resize(560, 130);
    Barra1 = CrearBarraListado(this, 560, "Visualizar informe", "Imprmir informe");
    Controles = CrearCampos(this, nullptr, Campos());
    Producto = Controles["Producto"];
    Lote = Controles["Lote"];
    BotonAyudaLotes = Controles.Boton(QStringLiteral("BotonAyudaLotes"));
    // The button takes no focus, so a click on it leaves the cursor in the field where the user
    // was.
    BotonAyudaLotes->setFocusPolicy(Qt::NoFocus);
    AyudaLotes = new TEntradaConsulta(this);
    AyudaLotes->setObjectName(QStringLiteral("AyudaLotes"));
    AyudaLotes->SetTitulo(QStringLiteral("Lote"));
    AyudaLotes->CampoEntrada1 = QStringLiteral("LOTE");
    AyudaLotes->setVisible(false);
    QObject::connect(BotonAyudaLotes, &QPushButton::clicked, this, [this] { AyudaLotesPulsaBoton(); });
    Producto->OnSalidaconCambio = [this](QObject*) { ProductoSalidaconCambio(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    Informe3 = std::make_unique<TInforme>();
    Informe3->Fichero = 421;
    Informe3->Titulo = Informe3->Nombre = QStringLiteral("Informe de trazabilidad de lotes");
    // The position of each entry matters: OnListaLinea in Listar picks out columns by number, 1 to
    // 3 for article, lot and expiry date, and 9 to 11 for entries, exits and balance. Inserting a
    // column means changing those cases too.
    Informe3->Cabecera = {QStringLiteral("{1}1{4}ART{5}Producto{7}1{9}2{13}9{14}NOM{31}60"),
                          QStringLiteral("{1}1{4}LOT{5}Lote{7}1{9}1"),
                          QString::fromUtf8("{1}1{4}FCAD{5}Fecha Caducidad{7}300{9}4"),
                          QStringLiteral("{1}1{4}FEC{5}Fecha{7}1{9}4"),
                          QStringLiteral("{1}1{4}COD{5}Tipo Movimiento{7}2000{9}2"),
                          QString::fromUtf8("{1}1{4}LIN{5}Línea{7}2000{9}2"),
                          QStringLiteral("{1}1{4}DES{5}Concepto{7}70{9}1"),
                          QStringLiteral("{1}1{4}TXT{7}300{9}1"),
                          QStringLiteral("{1}1{4}ENT{5}Entradas{7}700{9}3"),
                          QStringLiteral("{1}1{4}SAL{5}Salidas{7}810{9}3"),
                          QStringLiteral("{1}1{4}EXI{5}Existencias{7}920{9}3")};
}

TF135::~TF135() = default;

// The lot is cleared first because it belonged to the previous article. An article without the lot
// flag is refused and the field goes back to 0; a code that is not found is left in place without
// a message.
void TF135::ProductoSalidaconCambio() {
    Lote->SetText(QString());
    const int codigo = Producto->Ve();
    if (codigo == 0) return;
    try {
        if (!LeerRegistro1(9, codigo)) return;
        QVariant lote{QString()};
        LeerCampoFichero(9, QStringLiteral("SILOTE"), lote);
        if (lote.toString().trimmed().isEmpty()) {
            ui::Avisos().Aviso(QStringLiteral("El producto indicado no utiliza lotes"), QString());
            Producto->SetVe(0);
            Producto->Foco();
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

bool TF135::Barra1ComprobarListado() {
    if (Producto->Ve() != 0) return true;
    ui::Avisos().Aviso(QStringLiteral("Debe introducir un producto"), QString());
    Producto->Foco();
    return false;
}

void TF135::Barra1Funcion(int Funcion) {
    if (Funcion >= 1 && Funcion <= 5) Listar(report::SalidaListado(Funcion));
    // Function 12 opens the lots list only while the cursor is in the lot field.
    if (Funcion == 12 && Lote->hasFocus()) AyudaLotesPulsaBoton();
}

void TF135::AyudaLotesPulsaBoton() {
    if (Producto->Ve() == 0) {
        Producto->Foco();
        return;
    }
    try {
        std::unique_ptr<db::TTablaMemoria> lotes = CrearTablaMemoria(QStringLiteral("FicAyudaLotes_P135"), QStringLiteral("S20_LOTE*"));
        lotes->Open();
        LotesArticulo(Producto->Ve(), *lotes);
        // The lookup borrows a table that dies with this block, so the pointer is set back to null
        // on the normal path and in the catch.
        AyudaLotes->FicheroDataSet = lotes.get();
        AyudaLotes->SetValor(QString());
        AyudaLotes->ClickenBoton();
        const QString elegido = AyudaLotes->Text().trimmed();
        // Only a lot that is really in the list is accepted; otherwise the lot field keeps its
        // earlier text.
        if (!elegido.isEmpty() && lotes->Locate({QStringLiteral("LOTE")}, {elegido})) Lote->SetText(elegido);
        AyudaLotes->FicheroDataSet = nullptr;
    } catch (const db::ErrorBD& e) {
        AyudaLotes->FicheroDataSet = nullptr;
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    Lote->setFocus();
}

bool TF135::Listar(report::Salida Salida) {
    if (!Barra1ComprobarListado()) return false;
    // Stored in a member because the line callback reads it later, while the report runs.
    SiExcel = Salida == report::Salida::Hoja;
    std::unique_ptr<db::TTablaMemoria> tabla = CrearTablaMemoria(QString(), QString::fromLatin1(kEspecificacion421));
    tabla->Open();
    TInforme& inf = *Informe3;
    try {
        if (!CargarMovimientosLotes(Producto->Ve(), Lote->Text().trimmed(), *tabla, ParametrosActual().SiUtilizacionTPV))
            return false;
        inf.Inicializar();
        inf.Titulo = QStringLiteral("Informe de trazabilidad de lotes");
        QString nombre;
        if (LeerRegistro1(9, Producto->Ve())) {
            QVariant v{QString()};
            LeerCampoFichero(9, QStringLiteral("NOM"), v);
            nombre = v.toString().trimmed();
        }
        inf.Linea1 = QStringLiteral("Producto: ") + QString::number(Producto->Ve()) + " " + nombre;
        inf.Linea2 = Lote->Text().trimmed().isEmpty() ? QString() : QStringLiteral("Lote: ") + Lote->Text().trimmed();
        inf.AsignarCabecera(1, QString(), QStringLiteral("ART"));
        inf.AsignarCabecera(2, QStringLiteral("FCAD"), QStringLiteral("LOT"));
        const bool fechas = ParametrosActual().SiFechaCadLotes;
        // For a spreadsheet the article, lot and expiry cells keep the bare value, without the
        // caption put before it on the other outputs. Expiry dates are blanked when the parameters
        // do not use them.
        inf.OnListaLinea = [this, fechas](report::TCelda& c, QString& v) {
            switch (c.Tag) {
            case 1: if (!SiExcel) v = QStringLiteral("Producto: ") + v; break;
            case 2: if (!SiExcel) v = QString::fromUtf8("Nº Lote: ") + v; break;
            case 3:
                if (!fechas) v.clear();
                else if (!SiExcel) v = QStringLiteral("Fecha Caducidad: ") + v;
                break;
            case 9:
            case 10:
            case 11: {
                const double x = ValorReal(v);
                // A zero entry or exit is left blank, but a zero balance is printed, since it
                // tells that the lot has run out.
                v = x == 0 && c.Tag != 11 ? QString() : FormatearImporte(x);
                break;
            }
            default: break;
            }
        };
        // This order has to match the sort in CargarMovimientosLotes; with another one the running
        // balances would be printed out of sequence.
        ListarInforme(inf, Salida, QStringLiteral("ART,LOT,FEC,COD,LIN"), tabla.get());
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    // The table is destroyed on return while Informe3 lives on, so the report must not keep
    // pointing at it.
    inf.FicheroDataSet = nullptr;
    return true;
}

}  // namespace vkt
