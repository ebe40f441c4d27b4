/*
 * Lists articles with their stock at a chosen date in up to six warehouses and a total column,
 * optionally grouped by brand, family or subfamily. Listado turns the form's fields into titles,
 * filters and a sort order, attaches the row handlers and runs the report. On a row, ChequeoLinea
 * computes the stocks into DatosExistencias; ListaLinea then prints them and adds them to the
 * running totals, which ListaTotales prints. The handlers share DatosExistencias, NAlmacenes and
 * the totals, so the warehouse list must be ready before the run and the totals cleared at its
 * start.
 */
#include "listings/TF90.h"

#include <QDate>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"
#include "platform/os/Regional.h"
#include "platform/report/Bandas.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Tied to the first dimension of TotalListado and to the seven stock columns built in the
// constructor (six warehouses and the total). Raising it alone would make ListaLinea write past
// the array.
constexpr int kMaxAlmacenes = 6;

// Dates travel as yyyymmdd integers: 5 March 2024 gives 2024 * 10000 + 3 * 100 + 5 = 20240305.
// Zero is left free to mean an empty date.
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// A stock as a plain number, empty when 0.
QString NumeroPlano(double x) {
    if (x == 0) return QString();
    // Fifteen significant digits drop the binary noise of summed decimals: 0.1 + 0.2 prints as
    // 0.3. Trailing zeros are not written either.
    return QString::number(x, 'g', 15).replace(u'.', os::Regional().SeparadorDecimal);
}

}  // namespace

const std::vector<CampoFormulario>& TF90::Campos() {
    // Built on the first call and kept, so the reference handed to the base constructor stays
    // valid. The Subfamilia lookup has two keys, FAM and SUB, and takes the first from the Familia
    // field.
    static const std::vector<CampoFormulario> t = {
        C{"Familia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Familia", 0, false, {12}}.EnPunto(10, 22, 50, 100).ConSalida(300),
        C{"Subfamilia", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "SubFamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 48, 50, 100)
            .ConSalida(300),
        C{"Marca", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Marca", 0, false, {8}}.EnPunto(10, 74, 50, 100).ConSalida(300),
        C{"Producto", "", 0, kPaginaAcotacion, TeEdit, Entero, 8, "Producto", 0, false,
          {9, "NOM", "COD(90),NOM(370),BAR(110),REF(130)"}}
            .EnPunto(10, 100, 80, 100)
            .ConSalida(300),
        C{"AlmacenInicial", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Almacén Inicial", 0, false, {45}}
            .EnPunto(10, 126, 50, 100)
            .ConSalida(300),
        C{"AlmacenFinal", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Almacén Final", 0, false, {45}}
            .EnPunto(10, 152, 50, 100)
            .ConSalida(300),
        C{"Agrupado", "", 0, kPaginaOpciones, TeOpciones, Entero, 0, "Agrupación"}.EnPunto(10, 22, 170, 100),
        C{"Fecha", "", 0, kPaginaOpciones, TeFechaCalendar, vkt::Fecha, 8, "Fecha Calculo"}.EnPunto(10, 48, 90, 100),
        C{"NoExistenciasCero", "", 0, kPaginaOpciones, TeCheck, Texto, 1, "No incluir Existencias 0"}.EnPunto(10, 76),
    };
    return t;
}

TF90::TF90(QWidget* padre)
    : TFormularioListado(padre, 90, QString::fromUtf8("Listado de Existencias por Almacén"), 540, Campos(),
                         {{"Acotaciones", "Acotaciones", kPaginaAcotacion, 182}, {"Opciones", "Opciones", kPaginaOpciones, 104}}) {
    // The names must match those in Campos, from which the base constructor has already built the
    // fields.
    Familia = Controles.Consulta("Familia");
    Subfamilia = Controles.Consulta("Subfamilia");
    Marca = Controles.Consulta("Marca");
    Producto = Controles.Consulta("Producto");
    AlmacenInicial = Controles.Consulta("AlmacenInicial");
    AlmacenFinal = Controles.Consulta("AlmacenFinal");
    Agrupado = Controles["Agrupado"];
    Fecha = Controles["Fecha"];
    NoExistenciasCero = Controles["NoExistenciasCero"];
    Fecha->setToolTip(QStringLiteral("Fecha de Calculo"));
    NoExistenciasCero->setToolTip(QStringLiteral("No Visualizar Productos Con Existencias 0"));
    Opciones(Agrupado, {QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Marca"), QStringLiteral("Por Familia"),
                        QStringLiteral("Por Subfamilia")});
    // A descriptor's place in this list, counted from 1, is the Tag its cells carry in the
    // handlers: 1 to 3 are the group headers, 4 and 5 the article's code and name. The loop below
    // adds 6 to 12, the stock columns.
    QStringList cabecera{"{1}1{4}MAR{5}Marca{7}2000{9}2{13}8{14}NOM{31}50",
                         "{1}1{4}FAM{5}Familia{7}2000{9}2{13}12{14}NOM{31}50",
                         "{1}1{4}SUBFAM{5}Subfamilia{7}2000{9}2{13}13{14}NOM{15}FAM{31}50",
                         "{1}1{4}COD{5}Cod.{7}1{9}2", "{1}1{4}NOM{5}Producto{7}80{9}1"};
    for (int x : {730, 840, 950, 1060, 1170, 1280, 1390})
        cabecera << QStringLiteral("{1}1{4}COD{7}%1{9}3{16}*{23}*{25}*").arg(x);
    NuevoInforme(9, QString::fromUtf8("Listado de Existencias por Almacén"), cabecera, false, 8);
}

TF90::~TF90() = default;

void TF90::PrimeraActivacion() { Agrupado->SetVe(1); }

void TF90::Listado(int Funcion) {
    TInforme& inf = Preparar(*Informes[0]);
    // An empty date computes at today, the date the title shows.
    const int fecha = Fecha->Valor().toInt() != 0 ? Fecha->Valor().toInt() : Hoy();
    inf.Titulo = QString::fromUtf8("Existencias por Almacén") + QStringLiteral(" a ") + FechaTexto(fecha);
    inf.Asunto = inf.Titulo;

    const int desde = AlmacenInicial->Valor().toInt(), hasta = AlmacenFinal->Valor().toInt();
    // One entry per warehouse of the range. The vector is reused for every article of the run, and
    // its order fixes which column a warehouse gets.
    DatosExistencias = AlmacenesListado(0, desde, hasta);
    if (DatosExistencias.size() > size_t(kMaxAlmacenes)) {
        QStringList fuera;
        for (size_t i = kMaxAlmacenes; i < DatosExistencias.size(); ++i) fuera << QString::number(DatosExistencias[i].Alm);
        DatosExistencias.resize(kMaxAlmacenes);
        MostrarAviso(QString::fromUtf8("Solo se listan los 6 primeros almacenes del intervalo"),
                     QString::fromUtf8("No se incluyen los almacenes: ") + fuera.join(QStringLiteral(", ")));
    }
    // Taken after the cut, so it never exceeds six and is a valid bound for DatosExistencias and
    // TotalListado.
    NAlmacenes = int(DatosExistencias.size());
    inf.Horizontal = NAlmacenes >= 3;
    for (int i = 0; i < NAlmacenes; ++i)
        inf.AsignarTitulo(5 + i, QString::fromUtf8("Almacén ") + QString::number(DatosExistencias[size_t(i)].Alm));
    // Titles are indexed from 0 while tags start at 1. With two warehouses the titles 5 and 6 name
    // them and title 7 is the total, printed in the cells with tag 8.
    inf.AsignarTitulo(5 + NAlmacenes, QStringLiteral("Total"));

    QString orden;
    // The options count from 1, and 1 means no grouping. The sort must begin with the header
    // fields, or the rows of a group would not be consecutive and its header would repeat; option
    // 4 sorts by FAM,SUBFAM,COD.
    switch (Agrupado->Ve()) {
    case 2:
        inf.AsignarCabecera(1, QString(), QStringLiteral("MAR"));
        orden = QStringLiteral("MAR,");
        break;
    case 3:
        inf.AsignarCabecera(1, QString(), QStringLiteral("FAM"));
        orden = QStringLiteral("FAM,");
        break;
    case 4:
        inf.AsignarCabecera(1, QString(), QStringLiteral("FAM"));
        inf.AsignarCabecera(2, QString(), QStringLiteral("SUBFAM"));
        orden = QStringLiteral("FAM,SUBFAM,");
        break;
    default: break;
    }
    orden += QStringLiteral("COD");

    FiltrosExistencias f;
    f.Fecha = Fecha->Valor().toInt() != 0 ? Fecha->Valor().toInt() : Hoy();
    f.Articulo = Producto->Valor().toInt();
    f.Marca = Marca->Valor().toInt();
    f.Familia = Familia->Valor().toInt();
    f.Subfamilia = Subfamilia->Valor().toInt();
    f.AlmacenInicial = desde;
    f.AlmacenFinal = hasta;
    f.ConTPV = ParametrosActual().SiUtilizacionTPV;
    f.DecimalesInventario = f.DecimalesMovimientos = 2;
    f.DecimalesTraspasos = 4;
    f.OrdenGeneracion = true;
    f.InventarioPorConsulta = true;
    CondicionNumero(inf.Filtrado, "COD", "=", f.Articulo);
    // Builds a header line from a code and the name in its file. With two keys the second is the
    // code shown: family 4 and subfamily 7 give "Subfamilia: 7 " and the name. A record that is
    // not found leaves the code alone.
    auto linea = [](const char* prefijo, int fichero, const QVariant& k1, const QVariant& k2 = QVariant()) {
        const int codigo = (k2.isValid() ? k2 : k1).toInt();
        QString r = QString::fromUtf8(prefijo) + QString::number(codigo) + u' ';
        if (k2.isValid() ? LeerRegistro2(fichero, k1, k2) : LeerRegistro1(fichero, k1)) r += campo::Txt(fichero, "NOM").trimmed();
        return r;
    };
    if (f.Marca != 0) {
        CondicionNumero(inf.Filtrado, "MAR", "=", f.Marca);
        inf.Linea1 = linea("Marca: ", 8, f.Marca);
    }
    if (f.Familia != 0) {
        CondicionNumero(inf.Filtrado, "FAM", "=", f.Familia);
        inf.Linea2 = linea("Familia: ", 12, f.Familia);
    }
    if (f.Subfamilia != 0) {
        CondicionNumero(inf.Filtrado, "SUBFAM", "=", f.Subfamilia);
        inf.Linea3 = linea("Subfamilia: ", 13, f.Familia, f.Subfamilia);
    }
    if (NoExistenciasCero->Text() == QLatin1String("*")) inf.Linea4 = QStringLiteral("No Incluir productos Existencias cero");

    // The filters are captured by value because the handler stays on the report after Listado's
    // local variables are gone.
    inf.OnInicioInforme = [this, f](bool&) {
        for (auto& t : TotalListado) t[0] = t[1] = t[2] = 0;
        TotalAux = TotalAux1 = TotalAux2 = 0;
        calculo_.AbrirConsultasExistencias(f);
    };
    inf.OnFinalInforme = [this] { calculo_.CerrarConsultasExistencias(); };
    // Codes ascend only within a group. A new brand or family may begin with a lower code than the
    // last one printed, so the stock queries are restarted at each group header.
    inf.OnChequeoCabecera1 = inf.OnChequeoCabecera2 = [this](int, bool&) { calculo_.ReiniciarConsultasExistencias(); };
    inf.OnChequeoLinea = [this](bool& s) { ChequeoLinea(s); };
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLinea(s, v); };
    inf.OnListaTotales = [this](report::TCelda& s, QString& v) { ListaTotales(s, v); };
    // Closes the calculation on leaving Listado by whatever path, including an exception thrown by
    // Listar.
    struct Cierre {
        TCalculoExistencias& c;
        ~Cierre() { c.Cerrar(); }
    } cierre{calculo_};
    inf.Listar(Funcion, orden);
}

void TF90::ChequeoLinea(bool& SiImprime) {
    SiImprime = true;
    const int producto = InformeTratar->CampoInforme(QStringLiteral("COD")).toInt();
    // Fills the stock of each warehouse and returns their total, so it has to run before
    // ListaLinea prints the row. The option to leave out zero stocks looks at this total, not at
    // the single warehouses.
    const double total = calculo_.CalcularExistenciasArticulo(producto, DatosExistencias);
    if (NoExistenciasCero->Text() == QLatin1String("*") && total == 0) SiImprime = false;
}

void TF90::ListaLinea(report::TCelda& Sender, QString& Valor) {
    const int tag = Sender.Tag, g = Agrupado->Ve();
    if (tag == 1 && g == 2) Valor = Prefijo(QStringLiteral("Marca: ")) + Valor;
    else if (tag == 2 && (g == 3 || g == 4)) Valor = Prefijo(QStringLiteral("Familia: ")) + Valor;
    else if (tag == 3 && g == 4) Valor = Prefijo(QStringLiteral("Subfamilia: ")) + Valor;
    // Only the stock columns are computed here; other cells keep the value the report gave them.
    if (tag < 6 || tag > 12) return;
    const int i = tag - 6;
    if (i < NAlmacenes) {
        const double exi = DatosExistencias[size_t(i)].Exi;
        Valor = NumeroPlano(exi);
        // One addition feeds the listing, group 1 and group 2 totals together. The totals
        // therefore grow as cells are printed, not when the stock is computed.
        for (double& t : TotalListado[i]) t += exi;
    } else if (i == NAlmacenes) {
        double suma = 0;
        for (const TExistenciasListado& a : DatosExistencias) suma += a.Exi;
        Valor = NumeroPlano(suma);
        TotalAux += suma;
        TotalAux1 += suma;
        TotalAux2 += suma;
    } else {
        // Columns to the right of the total stay blank: with two warehouses, tags 6 and 7 are
        // stocks, 8 is the total and 9 to 12 are cleared.
        Valor.clear();
    }
}

void TF90::ListaTotales(report::TCelda& Sender, QString& Valor) {
    const int tag = Sender.Tag;
    // The hundreds of the tag give the level and the last two digits the column. Tag 107 is the
    // listing total of the second warehouse; 1108 is the group 1 total of the third.
    const int nivel = tag >= 1200 ? 2 : tag >= 1100 ? 1 : 0;
    const int col = tag % 100;
    if (col < 6 || col > 12 || (tag / 100 != 1 && tag / 100 != 11 && tag / 100 != 12)) return;
    const int i = col - 6;
    double* t = nullptr;
    double cero = 0;
    if (i < NAlmacenes) t = &TotalListado[i][nivel];
    else if (i == NAlmacenes) t = nivel == 0 ? &TotalAux : nivel == 1 ? &TotalAux1 : &TotalAux2;
    else t = &cero;
    Valor = QString::number(*t, 'g', 15).replace(u'.', os::Regional().SeparadorDecimal);
    // A group total starts again from zero once printed, ready for the next group. The listing
    // total is cleared only when a run starts.
    if (nivel != 0) *t = 0;
}

}  // namespace vkt
