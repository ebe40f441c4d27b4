/*
 * Lists what the holders of club cards bought, summed per card and per product, family or
 * subfamily. Barra1Funcion turns the controls into a selection, picks the report of that grouping
 * and gives ListarTrabajoClub one function that fills the work table and another that heads the
 * report. The filling is a single pass over sorted ticket lines, writing a row when the card or
 * the group changes. Sort order, selected columns and report layout all follow from the grouping
 * number, so a change to one grouping touches all three.
 */
#include "pos/TF157.h"

#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "pos/ListadosClub.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kSeleccion = -3, kOpciones = -4;
constexpr int kHueco = 37;  // the shop row, left out with a single shop
constexpr int kAltoSeleccion = 240;

const BotonesBarra kBotones157{0, 0, 0, 0,
                               {{1, "Pantalla", "Visualización de Albaranes"},
                                {2, "Listado", "Listado de Albaranes"},
                                {3, "BAR6", "Generación de Fichero PDF"},
                                {4, "BAR17", "Generación de Fichero Excel"},
                                {5, "BAR29", "Envío por Correo Electrónico"}}};

// The text Campo of the record with the key values; empty when there is none.
QString TextoDe(int Fichero, const char* Campo, const QVariant& a, const QVariant& b = QVariant()) {
    QVariant v;
    // A valid b selects the read by a two-part key, as for a subfamily inside its family. When the
    // record is not found v stays invalid, and its text is the empty string.
    const bool hay = b.isValid() ? LeerRegistro2(Fichero, a, b) : LeerRegistro1(Fichero, a);
    if (hay) LeerCampoFichero(Fichero, QString::fromLatin1(Campo), v);
    return v.toString().trimmed();
}

// The selection rows, the shop row first when there is one.
std::vector<CampoFormulario> FilasCompras(bool ConTienda) {
    // Rows stand 37 apart: 22, 59, 96, 133, 170, 207. Without the shop row d is -37, so Serie
    // moves from 59 up to 22 and Subfamilia from 207 to 170; the constructor shortens the group
    // box by the same 37. Agrupado lies in another box and takes no shift.
    const int d = ConTienda ? 0 : -kHueco;
    std::vector<CampoFormulario> t = FilasFechasClub("A", 30);
    if (ConTienda)
        t.push_back(C{"Tienda", "TIE", 0, kSeleccion, TeEdit, Entero, 3, "Punto Venta", 0, true, {101, "DES", "COD,DES"}}
                        .EnPunto(10, 22, 50, 120)
                        .ConSalida(250));
    const std::vector<CampoFormulario> resto = {
        C{"Serie", "SER", 0, kSeleccion, TeEdit, Texto, 5, "Serie", 0, false, {15, "NOM"}}.EnPunto(10, 59 + d, 60, 120).ConSalida(250),
        CampoTarjetaClub(kSeleccion, 10, 96 + d),
        C{"Producto", "ART", 0, kSeleccion, TeEdit, Entero, 8, "Producto", 0, false, {9, "NOM"}}
            .EnPunto(10, 133 + d, 80, 120)
            .ConSalida(250),
        C{"Familia", "", 0, kSeleccion, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM", "COD,NOM"}}
            .EnPunto(10, 170 + d, 50, 120)
            .ConSalida(250),
        C{"Subfamilia", "", 0, kSeleccion, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", "SUB,NOM", false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 207 + d, 50, 120)
            .ConSalida(250),
        C{"Agrupado", "", 0, kOpciones, TeOpciones, Entero, 0, "Agrupado"}.EnPunto(10, 22, 150, 120),
    };
    t.insert(t.end(), resto.begin(), resto.end());
    return t;
}

}  // namespace

bool CargarComprasClub(db::TTablaMemoria& FicTemp, const SeleccionComprasClub& s, const ProgresoPuntos& Progreso) {
    const bool multi = ParametrosActual().SiMultiTienda;
    const QString tarjeta = s.Tarjeta.trimmed();
    const QString club = QStringLiteral("CCLUB_407_TIE_ANO_SER_COD");
    QStringList cond{ItemNumero(QStringLiteral("FEC>="), s.FechaInicial), ItemNumero(QStringLiteral("FEC<="), s.FechaFinal),
                     ItemNumero(QStringLiteral("TIE="), s.Tienda)};
    if (!s.Serie.trimmed().isEmpty()) cond << ItemTexto(QStringLiteral("SER"), s.Serie.trimmed());
    // With no product chosen the lines whose product number is 0 or less are still left out. The
    // card works the same way below: without one, tickets that carry no card are excluded.
    cond << (s.Producto != 0 ? ItemNumero(QStringLiteral("ART="), s.Producto) : QStringLiteral("ART>0"));
    cond << (tarjeta.isEmpty() ? QStringLiteral("(%1<>'' AND %1 IS NOT NULL)").arg(club) : ItemTexto(club, tarjeta));
    cond << ItemNumero(QStringLiteral("FAM_9_ART="), s.Familia) << ItemNumero(QStringLiteral("SUBFAM_9_ART="), s.Subfamilia);
    // A number other than 2 or 3, such as 0, counts as grouping by product. Barra1Funcion applies
    // the same rule when it picks the report, and the two must agree or the columns would not fit
    // the rows.
    const int agrupado = s.Agrupado == 2 || s.Agrupado == 3 ? s.Agrupado : 1;
    // The sort must start with the card and then the keys of the group, because a group is closed
    // as soon as a key changes. Lines of one group that did not arrive together would give several
    // rows for it. The ticket fields after them only settle the order inside a group.
    const QString orden = agrupado == 1   ? club + QStringLiteral(",ART,TIE,ANO,SER,COD,LIN")
                          : agrupado == 2 ? club + QStringLiteral(",FAM_9_ART,TIE,ANO,SER,COD,LIN")
                                          : club + QStringLiteral(",FAM_9_ART,SUBFAM_9_ART,TIE,ANO,SER,COD,LIN");
    const QString campos = club + QStringLiteral(" AS TARJETA,TIE,ANO,SER,COD,ART,CAN,NETLIN,") +
                           (agrupado == 1   ? QStringLiteral("NOM_9_ART AS NOMART")
                            : agrupado == 2 ? QStringLiteral("FAM_9_ART AS FAMART")
                                            : QStringLiteral("FAM_9_ART AS FAMART,SUBFAM_9_ART AS SUBART"));
    auto socios = AbrirConsultaFichero(120, QStringLiteral("BAR"), QStringLiteral("BAR,NOMCOM"),
                                       tarjeta.isEmpty() ? QStringLiteral("(BAR<>'' AND BAR IS NOT NULL)")
                                                         : ItemTexto(QStringLiteral("BAR"), tarjeta));
    auto q = AbrirConsultaFichero(408, orden, campos, UnirCondiciones(cond));
    const auto nombreTarjeta = [&](const QString& c) {
        // The cards walked forward beside the lines, compared as texts.
        QString nombre;
        // A merge of two lists sorted by card. With members A, B, C and lines of A and C: A
        // matches, the cursor stops at B; for C it skips B and matches. A card with no member
        // gives an empty name and leaves the cursor where it is. The cursor never goes back, so a
        // second call for the same card would find nothing; the loop below therefore asks only
        // when the card changes. Should a card appear twice among the members, the last name is
        // kept.
        for (; socios && !socios->Eof(); socios->Next()) {
            const int k = QString::compare(socios->Valor(QStringLiteral("BAR")).toString().trimmed(), c);
            if (k > 0) break;
            if (k == 0) nombre = socios->Valor(QStringLiteral("NOMCOM")).toString().trimmed();
        }
        return nombre;
    };
    // The group being summed. Clave1 is the product or the family, according to the grouping;
    // Clave2 is the subfamily, and 0 in the other two groupings so that it never causes a change
    // of group.
    struct Grupo {
        QString Tarjeta, Nombre;
        int Clave1 = 0, Clave2 = 0;
        QString Texto1, Texto2;
        double Cantidad = 0, Importe = 0;
    } g;
    int contador = 0;
    const auto claves = [&](int& a, int& b) {
        if (agrupado == 1) a = q->Valor(QStringLiteral("ART")).toInt(), b = 0;
        else a = q->Valor(QStringLiteral("FAMART")).toInt(), b = agrupado == 3 ? q->Valor(QStringLiteral("SUBART")).toInt() : 0;
    };
    // Needs the keys already in g, since the names of family and subfamily are read with them. Run
    // once per group, it spares a record read on each line.
    const auto textos = [&] {
        if (agrupado == 1) g.Texto1 = q->Valor(QStringLiteral("NOMART")).toString().trimmed(), g.Texto2.clear();
        else {
            g.Texto1 = TextoDe(12, "NOM", g.Clave1);
            g.Texto2 = agrupado == 3 ? TextoDe(13, "NOM", g.Clave1, g.Clave2) : QString();
        }
    };
    // The values go by position and must follow kDefinicionComprasClub, nine of them, with the row
    // counter first as LIN, from 1 upwards. The subfamily columns stay null unless the grouping is
    // 3.
    const auto cerrar = [&] {
        FicTemp.AnadirFila({++contador, g.Tarjeta, g.Nombre, g.Clave1, g.Texto1,
                            agrupado == 3 ? QVariant(g.Clave2) : QVariant(), agrupado == 3 ? QVariant(g.Texto2) : QVariant(),
                            g.Cantidad, g.Importe});
    };
    bool parado = false, hay = false;
    for (; q && !q->Eof() && !parado; q->Next()) {
        const int tie = q->Valor(QStringLiteral("TIE")).toInt();
        const QString ref = ReferenciaTicket(tie, q->Valor(QStringLiteral("ANO")).toInt(),
                                             q->Valor(QStringLiteral("SER")).toString().trimmed(),
                                             q->Valor(QStringLiteral("COD")).toInt(), multi);
        // A stop takes effect at the end of this turn: the line is still added, the loop ends and
        // the last, incomplete group is not written. Rows of groups already closed remain in
        // FicTemp, so the caller has to go by the returned true.
        parado = Progreso && Progreso(QStringLiteral("Ticket: ") + ref);
        const QString t = q->Valor(QStringLiteral("TARJETA")).toString().trimmed();
        int a = 0, b = 0;
        claves(a, b);
        // Lines A/5, A/5, A/7, B/7 (card/product) give three rows: A/5, A/7 and B/7. The flag hay
        // covers the first line, when there is no group to close yet. The old group has to be
        // written, and its card compared, before g takes the new keys.
        if (!hay || t != g.Tarjeta || a != g.Clave1 || b != g.Clave2) {
            if (hay) cerrar();
            if (!hay || t != g.Tarjeta) g.Nombre = nombreTarjeta(t);
            hay = true;
            g.Tarjeta = t, g.Clave1 = a, g.Clave2 = b;
            textos();
            g.Cantidad = 0, g.Importe = 0;
        }
        // Rounding inside the sum can differ from rounding the total: three quantities of 0.0004
        // give 0 here, where the total 0.0012 would give 0.001.
        g.Cantidad = Redondear(3, g.Cantidad + q->Valor(QStringLiteral("CAN")).toDouble());
        g.Importe = RedondearImporte(g.Importe + q->Valor(QStringLiteral("NETLIN")).toDouble());
    }
    // The loop writes a group only when the next one begins, so the last one is written here. With
    // no lines at all hay is false and the table stays empty.
    if (hay && !parado) cerrar();
    CerrarConsulta(q);
    CerrarConsulta(socios);
    return parado;
}

// ---------------------------------------------------------------------------
// The form

const std::vector<CampoFormulario>& TF157::Campos() {
    static const std::vector<CampoFormulario> t = FilasCompras(true);
    return t;
}

TF157::TF157(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F157"));
    setWindowTitle(QStringLiteral("Listado de Compras de Clientes Fidelizados"));
    const bool multi = ParametrosActual().SiMultiTienda;
    static const std::vector<CampoFormulario> sinTienda = FilasCompras(false);
    Controles = CrearVentanaClub(
        this, Barra1, 500, kBotones157, [this](int f) { Barra1Funcion(f); }, multi ? Campos() : sinTienda,
        {{"Acotación", 56}, {"Selección individual", multi ? kAltoSeleccion : kAltoSeleccion - kHueco}, {"Opciones", 56}});
    // The shop control is not in this list because it exists only with several shops.
    Controles.Exigir({"FechaInicial", "FechaFinal", "Serie", "ClienteClub", "Producto", "Familia", "Subfamilia",
                      "Agrupado"});
    Controles["Serie"]->SetMayusculas(true);
    AyudasFechasClub(Controles);
    Controles["Familia"]->setToolTip(QStringLiteral("Familia"));
    Controles["Subfamilia"]->setToolTip(QStringLiteral("Subfamilia"));
    Controles["Agrupado"]->SetItems(
        {QStringLiteral("Por Producto"), QStringLiteral("Por Familia"), QStringLiteral("Por Subfamilia")});
    Controles["Agrupado"]->EntradaenCombo();
    // A subfamily number has meaning only inside its family, so changing the family clears it;
    // otherwise the old number would select a subfamily of the new family.
    Controles["Familia"]->OnSalidaconCambio = [this](QObject*) { Controles["Subfamilia"]->SetValor(0); };
    const QStringList cabeza{"{1}1{3}1{4}CCLUB{5}Nº Tarjeta{7}1{9}1", "{1}1{3}0{4}NOM{5}Nombre{7}200{9}1"};
    const QStringList pie{"{1}1{4}CAN{5}Unidades{7}600{8}99{9}3", "{1}1{4}IMP{5}Importe{7}720{8}99{9}14{16}*{25}*"};
    const QString titulo = QStringLiteral("Listado de Ventas de Ticket");
    // The place in Informes is the grouping number less one. The field names are those of the work
    // table, where ART and DES hold the product here and the family in the other two reports.
    Informes[0] = InformeClub(cabeza + QStringList{"{1}1{4}ART{5}Articulo{7}1{9}2", "{1}1{4}DES{5}Descripción{7}100{9}1"} + pie,
                              titulo);
    Informes[1] = InformeClub(cabeza + QStringList{"{1}1{4}ART{5}Familia{7}1{9}2", "{1}1{4}DES{5}Descripción{7}100{9}1"} + pie,
                              titulo);
    Informes[2] = InformeClub(cabeza + QStringList{"{1}1{4}ART{5}Familia{7}1{9}2{21}1",
                                                   "{1}1{4}DES{5}Descripción{7}100{9}1{21}1",
                                                   "{1}1{4}SUB{5}Subfamilia{7}50{9}2",
                                                   "{1}1{4}NOMSUB{5}Descripción{7}150{9}1",
                                                   "{1}1{4}CAN{5}Unidades{7}600{8}99{9}3",
                                                   "{1}1{4}IMP{5}Importe{7}720{8}99{9}14{16}*{23}*{25}*"},
                              titulo);
}

TF157::~TF157() = default;

void TF157::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // Only the first showing sets the grouping to its first choice; later ones keep what the user
    // chose.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Controles["Agrupado"]->SetVe(1);
}

SeleccionComprasClub TF157::Seleccion() const {
    SeleccionComprasClub s;
    s.FechaInicial = Controles["FechaInicial"]->Valor().toInt();
    s.FechaFinal = Controles["FechaFinal"]->Valor().toInt();
    // With a single shop the control was never created, so it must not be read and Tienda stays 0.
    if (ParametrosActual().SiMultiTienda) s.Tienda = Controles["Tienda"]->Valor().toInt();
    s.Serie = Controles["Serie"]->Valor().toString().trimmed();
    s.Tarjeta = TarjetaTecleada(Controles);
    s.Producto = Controles["Producto"]->Valor().toInt();
    s.Familia = Controles["Familia"]->Valor().toInt();
    s.Subfamilia = Controles["Subfamilia"]->Valor().toInt();
    s.Agrupado = Controles["Agrupado"]->Ve();
    return s;
}

void TF157::Barra1Funcion(int Funcion) {
    if (Funcion < 1 || Funcion > 5) return;
    const SeleccionComprasClub s = Seleccion();
    const int agrupado = s.Agrupado == 2 || s.Agrupado == 3 ? s.Agrupado : 1;
    InformeTratar = Informes[size_t(agrupado - 1)].get();
    const auto cargar = [this, &s](db::TTablaMemoria& t) {
        // Once NoSeguir is true the progress window is not asked again and the answer stays true
        // for the rest of the load.
        return CargarComprasClub(t, s, [this](const QString& l) { return NoSeguir = NoSeguir || ActualizarMensaje(l); });
    };
    const auto preparar = [this, &s, agrupado]() -> TInforme& {
        TInforme& inf = *InformeTratar;
        inf.Inicializar();
        inf.Titulo = QStringLiteral("Informe de Compras por Tarjeta cliente Fidelizado");
        // With both dates the line reads "Del ... Al ...", with only the last one just "Al ...",
        // and with neither it is left as Inicializar set it.
        if (s.FechaInicial || s.FechaFinal) {
            inf.Linea1 = s.FechaInicial ? QStringLiteral("Del ") + FechaTexto(s.FechaInicial) + u' ' : QString();
            if (s.FechaFinal) inf.Linea1 += QStringLiteral("Al ") + FechaTexto(s.FechaFinal);
        }
        if (s.Tienda) inf.Linea2 = QStringLiteral("Tienda: ") + QString::number(s.Tienda) + u' ' + TextoDe(101, "DES", s.Tienda);
        if (!s.Serie.isEmpty()) inf.Linea3 = QStringLiteral("Serie: ") + s.Serie + u' ' + TextoDe(15, "NOM", s.Serie);
        // This handler stays in the report after the method returns, so it takes agrupado by value
        // and does not touch the local selection.
        inf.OnListaLinea = [agrupado](report::TCelda& Sender, QString& Valor) {
            if (Sender.Tag == 1) Valor = QString::fromUtf8("Nº Tarjeta: ") + Valor;
            else if (Sender.Tag == 3 && agrupado == 3) Valor = QStringLiteral("Familia: ") + Valor;
        };
        return inf;
    };
    // The order must keep the rows of one card together, and for grouping 3 those of one family
    // too, since the report shows them under a heading text. LIN settles the rest by the order of
    // loading.
    ListarTrabajoClub(Funcion, QStringLiteral("FicTemp_157"), kDefinicionComprasClub, QStringLiteral("Procesando datos...."),
                      cargar, preparar,
                      agrupado == 3 ? QStringLiteral("CCLUB,ART,SUB,LIN") : QStringLiteral("CCLUB,ART,LIN"), NoSeguir);
}

}  // namespace vkt
