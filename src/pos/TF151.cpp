/*
 * Lists the club's cardholders that meet the criteria typed in the form. A function of the bar
 * leads to Barra1Funcion, which derives from the criteria the listing kind (1 to 4), and from the
 * kind both the loader and the report design, then hands a loading step and a report-preparing
 * step to ListarTrabajoClub. The load joins the members picked by the selections of TF150A with
 * the rest of their data from file 120, and depends on both sides being in order of code.
 */
#include "pos/TF151.h"

#include <QDate>
#include <algorithm>

#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "pos/ListadosClub.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;
constexpr int kEdad = -2, kCumple = -3, kSexo = -4, kCompras = -5, kSinCompras = -6, kProductos = -7;

const BotonesBarra kBotones151{0, 0, 0, 0,
                               {{1, "Pantalla", "Visualizar Informe"},
                                {2, "Listado", "Imprimir Informe"},
                                {4, "BAR17", "Generación de Fichero Excel"},
                                {8, "BAR17", "Generación de Fichero Excel par SMS"}}};

// The value is month x 100 + day, so 1225 gives 25 and 12, shown as 25/12, and 305 gives 05/03.
QString DiaMes(int mmdd) {
    return QStringLiteral("%1/%2").arg(mmdd % 100, 2, 10, QLatin1Char('0')).arg(mmdd / 100, 2, 10, QLatin1Char('0'));
}

// A valid b means a key of two parts. When no record is found v stays invalid and the result is an
// empty string.
QString NombreDe(int Fichero, const QVariant& a, const QVariant& b = QVariant()) {
    QVariant v;
    const bool hay = b.isValid() ? LeerRegistro2(Fichero, a, b) : LeerRegistro1(Fichero, a);
    if (hay) LeerCampoFichero(Fichero, QStringLiteral("NOM"), v);
    return v.toString().trimmed();
}

}  // namespace

// The order of the tests decides: function 8 wins over whatever was typed, and a Sin Compras date
// wins over the purchase criteria. One purchase field other than zero is enough for kind 2; age,
// birthday and sex alone leave kind 3.
int TipoClientesFidelizados(const CriteriosClub& c, int Funcion) {
    if (Funcion == 8) return 4;
    if (c.FechaUltCompra != 0) return 1;
    if (c.FecIniCompras || c.FecFinCompras || c.ImporteInicial != 0 || c.ImporteFinal != 0 || c.Familia ||
        c.Subfamilia)
        return 2;
    return 3;
}

bool CargarClientesFidelizados(db::TTablaMemoria& FicTemp, const CriteriosClub& c, int Tipo,
                               const ProgresoCarga& Progreso) {
    bool parado = false;
    // The loaders return the rows found but not whether they were stopped, so this wrapper
    // remembers it in parado. Once true it stays true and Progreso is not asked again; an empty
    // Progreso never stops the load.
    const ProgresoCarga p = [&](const QString& l) { return parado = parado || (Progreso && Progreso(l)); };
    std::vector<SocioSeleccionado> socios = Tipo == 1   ? CargarClientesSinCompras(c, p)
                                            : Tipo == 2 ? CargarClientesConCompras(c, p)
                                                        : CargarClientes(c, p);
    // A stopped load adds no rows to FicTemp: the members found so far are dropped.
    if (parado) return true;
    // The merge below goes through both lists once and needs them in ascending code.
    std::sort(socios.begin(), socios.end(), [](const auto& a, const auto& b) { return a.Codigo < b.Codigo; });
    // The rest of each cardholder's data, read once beside the chosen ones.
    auto q = AbrirConsultaFichero(120, QStringLiteral("COD"),
                                  QStringLiteral("COD,DIR,POS,POB,PRO,MAIL,TELFIJ,TELMOV,APE1"),
                                  UnirCondiciones(CondicionesSocios(c)));
    // Merge by code. With chosen members 3, 7, 9 and file rows 3, 5, 7, row 5 is skipped and i
    // stays on 7 until its row comes. A chosen member whose row does not come is passed over by
    // the inner loop and gets no line.
    size_t i = 0;
    for (; q && !q->Eof() && i < socios.size(); q->Next()) {
        const int cod = q->Valor(QStringLiteral("COD")).toInt();
        while (i < socios.size() && socios[i].Codigo < cod) ++i;
        if (i == socios.size() || socios[i].Codigo != cod) continue;
        // Moving i on here means that a code repeated in socios still gives one row, as the COD
        // key of FicTemp requires.
        const SocioSeleccionado& s = socios[i++];
        const auto t = [&](const char* n) { return q->Valor(QString::fromLatin1(n)).toString().trimmed(); };
        // The values go by position, in the column order of kDefinicionClientesFidelizados. IMP is
        // filled for kind 2 alone and is null for the others.
        FicTemp.AnadirFila({s.Codigo, s.Tarjeta, s.Nombre, t("DIR"), q->Valor(QStringLiteral("POS")).toInt(), t("POB"),
                            t("PRO"), t("TELFIJ"), t("TELMOV"), t("MAIL"), s.Nacimiento,
                            Tipo == 2 ? QVariant(s.Importe) : QVariant(), t("APE1")});
    }
    CerrarConsulta(q);
    return false;
}

// The first three blocks give at most three lines, so family and subfamily compete for what is
// left of four: with birthday, dates and amounts typed, the family takes the fourth and the
// subfamily is left out. The Sin Compras date is not here because the title carries it.
QStringList LineasClientesFidelizados(const CriteriosClub& c) {
    QStringList l;
    if (c.CumpleInicial || c.CumpleFinal) {
        QString t = QString::fromUtf8("Cumpleaños: ");
        if (c.CumpleInicial) t += QStringLiteral("Desde ") + DiaMes(c.CumpleInicial);
        if (c.CumpleFinal) t += QStringLiteral(" al ") + DiaMes(c.CumpleFinal);
        l << t;
    }
    if (c.FecIniCompras || c.FecFinCompras) {
        QString t = QStringLiteral("Compras ");
        if (c.FecIniCompras) t += QStringLiteral("del ") + FechaTexto(c.FecIniCompras);
        if (c.FecFinCompras) t += QStringLiteral(" al ") + FechaTexto(c.FecFinCompras);
        l << t;
    }
    if (c.ImporteInicial != 0 || c.ImporteFinal != 0) {
        QString t = QStringLiteral("Importe Compras ");
        if (c.ImporteInicial != 0) t += QStringLiteral(" de ") + FormatearImporte(c.ImporteInicial) + QString::fromUtf8("€");
        if (c.ImporteFinal != 0) t += QStringLiteral(" al ") + FormatearImporte(c.ImporteFinal) + QString::fromUtf8("€");
        l << t;
    }
    if (c.Familia && l.size() < 4)
        l << QStringLiteral("Familia: ") + QString::number(c.Familia) + NombreDe(12, c.Familia);
    // File 13 is read by family and subfamily together, so a subfamily typed without a family
    // gives no line.
    if (c.Familia && c.Subfamilia && l.size() < 4)
        l << QStringLiteral("SubFamilia: ") + QString::number(c.Subfamilia) + NombreDe(13, c.Familia, c.Subfamilia);
    return l;
}

// ---------------------------------------------------------------------------
// The form

const std::vector<CampoFormulario>& TF151::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"EdadInicial", "", 0, kEdad, TeEdit, Entero, 3, "Inicial"}.EnPunto(10, 22, 40, 60),
        C{"EdadFInal", "", 0, kEdad, TeEdit, Entero, 3, "Final"}.EnPunto(130, 22, 40, 40),
        C{"FecCumpleIni", "", 0, kCumple, TeEdit, MesDia, 0, "Día/Mes Inicial"}.EnPunto(10, 22, 60, 100),
        C{"FecCumpleFin", "", 0, kCumple, TeEdit, MesDia, 0, "Día/Mes Final"}.EnPunto(190, 22, 60, 90),
        C{"Sexo", "", 0, kSexo, TeOpciones, Entero, 0, "Sexo"}.EnPunto(10, 22, 120, 50),
        C{"FecIniCompras", "", 0, kCompras, TeFechaCalendar, Fecha, 0, "Fecha Inicial"}.EnPunto(10, 22, 90, 100),
        C{"FecFinCompras", "", 0, kCompras, TeFechaCalendar, Fecha, 0, "Fecha Final"}.EnPunto(240, 22, 90, 90),
        C{"ImporteInicial", "", 0, kCompras, TeEdit, Importe, 10, "Importe Inicial"}.EnPunto(10, 48, 90, 100),
        C{"ImporteFinal", "", 0, kCompras, TeEdit, Importe, 10, "Importe Final"}.EnPunto(240, 48, 90, 90),
        C{"FechaUltCompra", "", 0, kSinCompras, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 100),
        C{"Familia", "", 0, kProductos, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM", "COD,NOM"}}
            .EnPunto(10, 22, 50, 100)
            .ConSalida(250),
        C{"Subfamilia", "", 0, kProductos, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(250),
    };
    return t;
}

TF151::TF151(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F151"));
    setWindowTitle(QStringLiteral("infome de Clientes Fidelizados"));
    Controles = CrearVentanaClub(this, Barra1, 500, kBotones151, [this](int f) { Barra1Funcion(f); }, Campos(),
                                 {{"Edad", 52},
                                  {"Cumpleaños", 52},
                                  {"Sexo", 52},
                                  {"Importe de Compras en un Periodo", 78},
                                  {"Sin Compras desde", 52},
                                  {"Compra de Productos ", 78}});
    Controles.Exigir({"EdadInicial", "EdadFInal", "FecCumpleIni", "FecCumpleFin", "Sexo", "FecIniCompras",
                      "FecFinCompras", "ImporteInicial", "ImporteFinal", "FechaUltCompra", "Familia", "Subfamilia"});
    Controles["Sexo"]->SetItems({QStringLiteral("Todos"), QStringLiteral("Hombre"), QStringLiteral("Mujer")});
    Controles["Sexo"]->EntradaenCombo();
    Controles["FecIniCompras"]->setToolTip(QStringLiteral("Fecha Inicial para el calculo de Importe de compra"));
    Controles["FecFinCompras"]->setToolTip(QStringLiteral("Fecha Final para el calculo de Importe de compra"));
    Controles["FechaUltCompra"]->setToolTip(QStringLiteral("Fecha Inicial para el calculo de clientes sin compra"));
    // n is captured by value and points to a literal of kCriteriosCompra, so it is still valid
    // when the field is left. The check needs the name to know which field to empty.
    for (const char* n : kCriteriosCompra) Controles[n]->OnSalidaconCambio = [this, n](QObject*) { ComprobarCompras(n); };
    Controles["FechaUltCompra"]->OnSalidaconCambio = [this](QObject*) { ComprobarUltimaCompra(); };

    const QStringList primeras{"{1}1{4}TAR{5}Nº Tarjeta{7}1{9}1", "{1}1{4}COD{5}Codigo{7}130{8}99{9}2"};
    const QString nombre = QStringLiteral("{1}1{4}NOM{5}Nombre{7}200{9}1");
    // Informes is indexed by kind minus 1. The design of kind 2 is the one that prints IMP, and
    // that of kind 4 has the first surname in place of the full name.
    Informes[0] = InformeClub(primeras + QStringList{nombre, "{1}1{4}TELFIJ{5}Telf. Fijo{7}600{9}1",
                                                     "{1}1{4}TELMOV{5}Telf. Movil{7}700{9}1",
                                                     "{1}1{4}MAIL{5}Mail{7}800{9}1"},
                              QStringLiteral("Tarjetas Cliente"));
    Informes[1] = InformeClub(primeras + QStringList{nombre, "{1}1{4}TELFIJ{5}Telf. Fijo{7}540{9}1",
                                                     "{1}1{4}TELMOV{5}Telf. Movil{7}630{9}1",
                                                     "{1}1{4}NAC{5}Fec. Nacimiento{7}750{8}99{9}4",
                                                     "{1}1{4}IMP{5}Importe{7}860{8}99{9}14"},
                              QStringLiteral("Tarjetas Cliente"));
    const QStringList finales{"{1}1{4}TELFIJ{5}Telf. Fijo{7}540{9}1", "{1}1{4}TELMOV{5}Telf. Movil{7}630{9}1",
                              "{1}1{4}MAIL{5}Mail{7}720{9}1", "{1}1{4}NAC{5}Fec. Nacimiento{7}950{8}99{9}4"};
    Informes[2] = InformeClub(primeras + QStringList{nombre} + finales, QStringLiteral("Tarjetas Cliente"));
    Informes[3] = InformeClub(primeras + QStringList{"{1}1{4}APE1{5}Apellido 1º{7}200{9}1"} + finales,
                              QStringLiteral("Tarjetas Cliente"));
}

TF151::~TF151() = default;

void TF151::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // The sex option is set on the first show only, so showing the form again keeps the user's
    // choice.
    if (!PrimerPaso) return;
    PrimerPaso = false;
    Controles["Sexo"]->SetVe(1);
}

CriteriosClub TF151::Criterios() const {
    // "Todos" 1, "Hombre" 2, "Mujer" 3; the file holds 1 man, 2 woman.
    const int sexo = Controles["Sexo"]->Ve();
    return CriteriosTecleados(Controles, sexo > 1 ? sexo - 1 : 0);
}

void TF151::ComprobarCompras(const char* Campo) { ComprobarCriterioCompra(Controles, Campo); }

void TF151::ComprobarUltimaCompra() { ComprobarSinCompras(Controles); }

void TF151::Barra1Funcion(int Funcion) {
    if (!((Funcion >= 1 && Funcion <= 5) || Funcion == 8)) return;
    // Read once, so the load, the title and the header lines use the same criteria. The two
    // lambdas below hold c by reference and must have run by the time this method returns.
    const CriteriosClub c = Criterios();
    const int tipo = TipoClientesFidelizados(c, Funcion);
    // Informes keeps the ownership; this points to the design of the current run, which preparar
    // fills in. The kind is between 1 and 4, so the index stays within the array.
    InformeTratar = Informes[size_t(tipo - 1)].get();
    const auto cargar = [&c, tipo](db::TTablaMemoria& t) {
        return CargarClientesFidelizados(t, c, tipo, [](const QString& l) { return ActualizarMensaje(l); });
    };
    const auto preparar = [this, &c, tipo]() -> TInforme& {
        TInforme& inf = *InformeTratar;
        inf.Inicializar();
        inf.Titulo = tipo == 1   ? QStringLiteral("Tarjetas Cliente Sin Compras desde ") + FechaTexto(c.FechaUltCompra)
                     : tipo == 2 ? QStringLiteral("Tarjetas Cliente Con Compras")
                                 : QStringLiteral("Tarjetas Cliente");
        LineasCabeceraLote(inf, LineasClientesFidelizados(c), 4);
        return inf;
    };
    // Function 8 has done its part in choosing the kind; from here on it is handled as function 4.
    ListarTrabajoClub(Funcion == 8 ? 4 : Funcion, QStringLiteral("FicTemp_151"), kDefinicionClientesFidelizados,
                      QStringLiteral("Cargando Datos...."), cargar, preparar, QStringLiteral("TAR,COD"), NoSeguir);
}

}  // namespace vkt
