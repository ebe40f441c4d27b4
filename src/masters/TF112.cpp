/*
 * Lists the sale prices of the articles, either several tariffs side by side or one tariff with
 * its VAT rate and retail price. The constructor prepares twelve reports from CabeceraTarifas, six
 * groupings for each kind. A bar function from 1 to 5 reaches Listar, which has
 * Barra1ComprobarListado check the choices and count the ticked tariffs, then adapts the matching
 * report and runs it. In a one-tariff run the line hook leaves the VAT text in TexPorIvaAux, and
 * the cell hook prints it. Column indexes tie the parts together, so ColumnasAntesPrecios has to
 * agree with the columns CabeceraTarifas lays out.
 */
#include "masters/ListadosArticulos.h"
#include "masters/TF112.h"

#include <QDate>
#include <QGroupBox>
#include <QShowEvent>

#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "reporting/Informe.h"

namespace vkt {

namespace {

// In these designs {4} carries the field and {7} the position, the two marks that Listar rewrites
// through PonerMarca.
const char* const kCodigo = "{1}1{4}COD{5}Código{7}1{9}2";
const char* const kMarcaGrupo = "{1}1{3}1{4}MAR{5}Marca{7}1{9}2{13}8{14}NOM{31}50";
const char* const kFamiliaGrupo = "{1}1{3}1{4}FAM{5}Familia{7}1{9}2{13}12{14}NOM{31}50";

}  // namespace

// Returns k such that k + 1 is the zero-based index of the first price column, which makes k the
// index of the description. Grouping 5 lays out brand, family, subfamily, code and description, so
// k is 4 and PRE1 is column 5. A grouping outside 1 to 6 is treated as no grouping. A column added
// ahead of the prices in CabeceraTarifas has to be counted here too.
int ColumnasAntesPrecios(int Agrupado) {
    static const int k[] = {1, 1, 2, 2, 3, 4, 4};
    return Agrupado >= 1 && Agrupado <= 6 ? k[Agrupado] : 1;
}

QStringList CabeceraTarifas(int n) {
    auto u = [](const char* t) { return QString::fromUtf8(t); };
    QStringList grupos;
    // Listings 7 to 12 repeat the six groupings for the one-tariff kind: 9 is grouping 3, by
    // family, with net price, VAT and retail price.
    const int agrupado = n > 6 ? n - 6 : n;
    const bool una = n > 6;
    switch (agrupado) {
    case 2: grupos << u(kMarcaGrupo); break;
    case 3: grupos << u(kFamiliaGrupo); break;
    case 4:
        grupos << u(kFamiliaGrupo)
               << u(una ? "{1}1{4}SUBFAM{5}Subfamilia{7}20{9}2{13}13{14}NOM{15}FAM{21}1{31}50"
                        : "{1}1{4}SUBFAM{5}Subfamilia{7}1{9}2{13}13{14}NOM{15}FAM{21}1{31}50");
        break;
    case 5:
        grupos << u(kMarcaGrupo) << u("{1}1{4}FAM{5}Familia{7}20{9}2{13}12{14}NOM{21}1{31}50")
               << u("{1}1{4}SUBFAM{5}Subfamilia{7}40{9}2{13}13{14}NOM{15}FAM{22}1{31}50");
        break;
    case 6:
        grupos << u(kFamiliaGrupo) << u("{1}1{4}SUBFAM{5}Subfamilia{7}20{9}2{13}13{14}NOM{15}FAM{21}1{31}50")
               << u(una ? "{1}1{4}MAR{5}Marca{7}40{9}2{13}8{14}NOM{22}1{31}50"
                        : "{1}1{4}MAR{5}Marca{7}40{8}99{9}2{13}8{14}NOM{22}1{31}50");
        break;
    default: break;
    }
    QStringList r = grupos;
    r << u(kCodigo);
    // Net price, VAT and retail price land at k + 1, k + 2 and k + 3, the indexes Listar relies
    // on. This kind returns before the unlisted grouping fields are added.
    if (una) {
        r << u("{1}1{4}NOM{5}Descripción{7}100{9}1") << u("{1}1{4}PRE1{5}Precio Neto{7}720{8}99{9}14")
          << u("{1}1{4}IVA{5}%I.V.A.{7}850{9}15") << u("{1}1{4}PVP1{5}P.V.P.{7}940{8}99{9}14");
        return r;
    }
    r << (agrupado == 1 ? u("{1}1{4}NOM{5}Descripción{7}100{9}1") : u("{1}1{4}NOM{5}Descripción{7}80{9}1"));
    r << u("{1}1{4}PRE1{7}720{8}99{9}14") << u("{1}1{4}PRE2{5}Tarifas{7}830{8}99{9}14")
      << u("{1}1{4}PRE3{7}940{8}99{9}14") << u("{1}1{4}PRE4{7}1050{8}99{9}14") << u("{1}1{4}PRE5{7}1160{8}99{9}14")
      << u("{1}1{4}PRE6{7}1270{8}99{9}14");
    // The grouping fields not listed stay off the page.
    for (const char* campo : {"MAR", "FAM", "SUBFAM"}) {
        bool esta = false;
        // The opening mark and the closing brace are part of the search, so the SUBFAM column is
        // not mistaken for FAM. Missing fields are appended after the prices, which leaves the
        // price indexes at k + 1 to k + 6.
        for (const QString& g : grupos) esta = esta || g.contains(QStringLiteral("{4}%1{").arg(campo));
        if (esta) continue;
        const char* titulo = QByteArray(campo) == "MAR" ? "Marca" : QByteArray(campo) == "FAM" ? "Familia" : "Subfamilia";
        r << QStringLiteral("{1}1{4}%1{5}%2{7}2000{9}2").arg(campo, titulo);
    }
    return r;
}

double TipoIVAFecha(db::TDataSet& Tipos, int Tipo, int Fecha) {
    double r = 0;
    // Each call rewinds the set, so one open query can serve all the lines of a listing. Stopping
    // at a higher COD depends on the ascending order; with unsorted rows the search could end
    // before reaching the type.
    for (Tipos.First(); !Tipos.Eof(); Tipos.Next()) {
        if (Tipos.Entero("COD") > Tipo) break;
        if (Tipos.Entero("COD") != Tipo) continue;
        for (int p = 1; p <= 3; ++p) {
            const int ini = Tipos.Entero(QStringLiteral("FINI%1").arg(p)), fin = Tipos.Entero(QStringLiteral("FFIN%1").arg(p));
            const double iva = Tipos.Real(QStringLiteral("IVA%1").arg(p));
            // A period without dates or rate is an unused slot. If it were not skipped, its start
            // 0 and end 0 would match any day and reset the rate to 0. With 10 from 20200101 to
            // 20201231, 12 from 20210101 with end 0, and an empty third slot, day 20210615 gives
            // 12.
            if (ini == 0 && fin == 0 && iva == 0) continue;
            if (ini <= Fecha && (fin == 0 || fin >= Fecha)) r = iva;
        }
        break;
    }
    return r;
}

const std::vector<CampoFormulario>& TF112::Campos() {
    using C = CampoFormulario;
    // Built on first use and then shared. The values -2, -3 and -4 follow the order of the group
    // boxes the constructor passes to CrearCampos, so the two have to change together.
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> r = CamposMarcaFamilia(-2);
        r.insert(r.end(), {
            C{"Ordenacion", "", 1, -2, TeOpciones, Entero, 0, "Ordenación"}.EnPunto(10, 100, 170, 80),
            C{"Agrupado", "", 1, -1, TeOpciones, Entero, 0, "Agrupación"}.EnPunto(20, 200, 230, 80),
            C{"Incluir", "", 1, -1, TeOpciones, Entero, 0, "Incluir"}.EnPunto(20, 230, 170, 80),
            C{"Tar1", "", 1, -3, TeCheck, Texto, 1, " 1"}.EnPunto(10, 22, 0, 24),
            C{"Tar2", "", 1, -3, TeCheck, Texto, 1, " 2"}.EnPunto(70, 22, 0, 24),
            C{"Tar3", "", 1, -3, TeCheck, Texto, 1, " 3"}.EnPunto(130, 22, 0, 24),
            C{"Tar4", "", 1, -3, TeCheck, Texto, 1, " 4"}.EnPunto(190, 22, 0, 24),
            C{"Tar5", "", 1, -3, TeCheck, Texto, 1, " 5"}.EnPunto(250, 22, 0, 24),
            C{"Tar6", "", 1, -3, TeCheck, Texto, 1, " 6"}.EnPunto(310, 22, 0, 24),
            C{"TipoImportes", "", 1, -3, TeOpciones, Entero, 0, "Importes"}.EnPunto(10, 50, 150, 70),
            C{"NTarifa", "", 1, -4, TeOpciones, Entero, 0, "Tarifa"}.EnPunto(10, 22, 150, 70),
            C{"TipoImportes2", "", 1, -4, TeOpciones, Entero, 0, "Importes"}.EnPunto(10, 50, 150, 70),
        });
        return r;
    }();
    return t;
}

TF112::TF112(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F112"));
    setWindowTitle(QStringLiteral("Listado de Tarifas de productos"));
    Barra1 = CrearBarraListado(this, 520);
    auto* seleccion = new QGroupBox(QString::fromUtf8("Selección Individual"), this);
    seleccion->setFixedHeight(143);
    auto* tarifas = new QGroupBox(QStringLiteral("Tarifas a incluir"), this);
    tarifas->setFixedHeight(85);
    // IncluirSalidaconCambio finds the two tariff boxes by these object names, so a rename has to
    // be made there as well.
    tarifas->setObjectName(QStringLiteral("GrupoTarifas"));
    auto* numero = new QGroupBox(QString::fromUtf8("Nº Tarifa"), this);
    numero->setFixedHeight(85);
    numero->setObjectName(QStringLiteral("GrupoNTarifa"));
    // The choices stand by their own points between the selection and the
    // tariffs; the two tariff groups share one place, one shown at a time.
    ApilarFilas(this, {{0, {Barra1}}, {6, {seleccion}, 10, 10}, {92, {tarifas, numero}, 15, 15}});
    resize(520, 380);
    Controles = CrearCampos(this, nullptr, Campos(), {seleccion, tarifas, numero});
    Marca = Controles["Marca"];
    Familia = Controles["Familia"];
    Subfamilia = Controles["Subfamilia"];
    Ordenacion = Controles["Ordenacion"];
    Agrupado = Controles["Agrupado"];
    Incluir = Controles["Incluir"];
    TipoImportes = Controles["TipoImportes"];
    NTarifa = Controles["NTarifa"];
    TipoImportes2 = Controles["TipoImportes2"];
    for (int i = 0; i < 6; ++i) Tar[i] = Controles[QStringLiteral("Tar%1").arg(i + 1)];
    // Ve counts the items from 1, with 0 for none chosen. The order of the texts is therefore
    // fixed by the numbers compared in Listar and, for Agrupado, by the grouping numbers of
    // CabeceraTarifas.
    Ordenacion->SetItems({QStringLiteral("Por Codigo"), QString::fromUtf8("Alfabéticamente")});
    Agrupado->SetItems({QString::fromUtf8("Sin Agrupación"), QStringLiteral("Por Marca"), QStringLiteral("Por Familia"),
                        QStringLiteral("Por Familia/Subfamilia"), QStringLiteral("Por Marca/Familia/Subfamilia"),
                        QStringLiteral("Por Familia/subfamilia/Marca")});
    Incluir->SetItems({QStringLiteral("Varias Tarifas"), QStringLiteral("Solo una Tarifa")});
    TipoImportes->SetItems({QStringLiteral("Precio Neto"), QStringLiteral("P.V.P.")});
    QStringList n;
    for (int i = 1; i <= 6; ++i) n << QString::fromUtf8("Tarifa %1ª").arg(i);
    NTarifa->SetItems(n);
    TipoImportes2->SetItems({QStringLiteral("Precio Neto"), QStringLiteral("P.V.P."), QStringLiteral("Ambos")});
    for (TEntrada* e : {Ordenacion, Agrupado, Incluir, TipoImportes, NTarifa, TipoImportes2}) e->EntradaenCombo();
    tarifas->hide();
    numero->hide();
    Incluir->OnSalidaconCambio = [this](QObject*) { IncluirSalidaconCambio(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };

    // Slot 0 stays empty so that the index is the listing number. The reports live as long as the
    // form and are reused from one run to the next. Horizontal is a starting value here: Listar
    // sets it again for the several-tariff kind.
    for (int i = 1; i <= 12; ++i) {
        Informe[size_t(i)] = std::make_unique<TInforme>();
        TInforme& inf = *Informe[size_t(i)];
        inf.Fichero = 9;
        inf.Cabecera = CabeceraTarifas(i);
        inf.Horizontal = i <= 6;
        inf.Nombre = inf.Titulo = QStringLiteral("Listado de Tarifas de productos");
    }
}

TF112::~TF112() = default;

void TF112::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    // PrimerPaso starts true and FormActivate clears it, so the defaults are set on the first
    // showing and later showings keep what the user chose.
    if (PrimerPaso) FormActivate();
}

void TF112::FormActivate() {
    if (!PrimerPaso) return;
    PrimerPaso = false;
    for (TEntrada* e : {Ordenacion, Agrupado, Incluir, TipoImportes, NTarifa, TipoImportes2}) e->SetVe(1);
    for (TEntrada* e : Tar) e->SetText(QStringLiteral("*"));
    // Called directly so that one of the two tariff boxes, both hidden by the constructor, appears
    // whether or not SetVe raises the change event.
    IncluirSalidaconCambio();
}

void TF112::IncluirSalidaconCambio() {
    TipoImportes->SetVe(1);
    TipoImportes2->SetVe(1);
    // An empty choice is put back to 1 after the notice, so that one of the two boxes is shown
    // below.
    if (Incluir->Ve() == 0) {
        ui::Avisos().Aviso(QStringLiteral("No se ha indicado datos a incluir"), QString());
        Incluir->SetVe(1);
    }
    findChild<QGroupBox*>(QStringLiteral("GrupoTarifas"))->setVisible(Incluir->Ve() == 1);
    findChild<QGroupBox*>(QStringLiteral("GrupoNTarifa"))->setVisible(Incluir->Ve() == 2);
}

bool TF112::Barra1ComprobarListado() {
    // Num is also the input for the page orientation in Listar, so this check has to run first.
    // The ticks are counted for both kinds, but having none blocks the several-tariff kind alone;
    // the other needs a tariff number.
    Num = 0;
    for (const TEntrada* e : Tar) Num += e->Text() == QLatin1String("*") ? 1 : 0;
    if ((Incluir->Ve() == 1 && Num == 0) || (Incluir->Ve() == 2 && NTarifa->Ve() == 0)) {
        ui::Avisos().Aviso(QStringLiteral("No ha seleccionado ninguna Tarifa"), QString());
        return false;
    }
    return true;
}

void TF112::Barra1Funcion(int Funcion) {
    if (Funcion >= 1 && Funcion <= 5) Listar(report::SalidaListado(Funcion));
}

bool TF112::Listar(report::Salida Salida) {
    SiExcel = Salida == report::Salida::Hoja;
    if (!Barra1ComprobarListado()) return false;
    const int agrupado = std::clamp(Agrupado->Ve(), 1, 6);
    const int k = ColumnasAntesPrecios(agrupado);
    const bool una = Incluir->Ve() == 2;
    // Grouping 3 uses report 3 for several tariffs and report 9 for one. Both have the same
    // leading columns, so k is 2 in either case.
    TInforme& inf = *Informe[size_t(una ? 6 + agrupado : agrupado)];
    std::unique_ptr<db::TDataSet> ivas;
    bool listado = false;
    try {
        inf.Inicializar();
        // Conditions are appended further down, and the report is reused, so those of the previous
        // run have to go first.
        inf.Filtrado.clear();
        const int ambos = una && TipoImportes2->Ve() == 3;
        if (!una) {
            inf.Titulo = TipoImportes->Ve() == 2 ? QStringLiteral("Listado de Tarifas de Productos (P.V.P)")
                                                 : QStringLiteral("Listado de Tarifas de Productos (Precios Netos)");
            inf.Horizontal = Num > 3;
            static const int posiciones[] = {720, 830, 940, 1050, 1160, 1270};
            int siguiente = 0;
            for (int i = 1; i <= 6; ++i) {
                // Ticked tariffs close up to the left while their columns keep their index. With 2
                // and 5 ticked, column k + 2 goes to 720 and k + 5 to 830; the rest go to 2000,
                // off the page.
                if (Tar[i - 1]->Text() == QLatin1String("*")) {
                    inf.PonerMarca(k + i, 7, QString::number(posiciones[siguiente++]));
                    inf.AsignarTitulo(k + i, QString::fromUtf8("Tarifa %1ª").arg(i));
                    inf.PonerMarca(k + i, 4, (TipoImportes->Ve() == 2 ? QStringLiteral("PVP%1") : QStringLiteral("PRE%1")).arg(i));
                } else {
                    inf.PonerMarca(k + i, 7, QStringLiteral("2000"));
                }
            }
        } else {
            const int n = std::clamp(NTarifa->Ve(), 1, 6);
            // Opened once for the whole listing. It has to stay open until ListarInforme returns,
            // because the line hook below holds a raw pointer to it.
            ivas = AbrirConsultaFichero(4, QStringLiteral("COD"),
                                        QStringLiteral("COD,FINI1,FFIN1,IVA1,FINI2,FFIN2,IVA2,FINI3,FFIN3,IVA3"), QString());
            TexPorIvaAux.clear();
            inf.Titulo = QString::fromUtf8("Tarifa de Precios Nº ") + QString::number(n);
            inf.PonerMarca(k + 1, 4, QStringLiteral("PRE%1").arg(n));
            inf.PonerMarca(k + 3, 4, QStringLiteral("PVP%1").arg(n));
            // A price shown alone moves to 840 and the other two columns leave the page. The third
            // choice, both prices, changes no position here.
            if (TipoImportes2->Ve() == 1) {
                inf.PonerMarca(k + 1, 7, QStringLiteral("840"));
                inf.PonerMarca(k + 2, 7, QStringLiteral("2000"));
                inf.PonerMarca(k + 3, 7, QStringLiteral("2000"));
            } else if (TipoImportes2->Ve() == 2) {
                inf.PonerMarca(k + 3, 7, QStringLiteral("840"));
                inf.PonerMarca(k + 1, 7, QStringLiteral("2000"));
                inf.PonerMarca(k + 2, 7, QStringLiteral("2000"));
            }
            // Articles with no net price in the chosen tariff are left out, even when the retail
            // price is the one printed.
            inf.Filtrado << QStringLiteral("(PRE%1<>0 AND PRE%1 IS NOT NULL)").arg(n);
            // The day is packed as yyyymmdd to compare with the period limits: 5 March 2024 is
            // 20240000 + 300 + 5 = 20240305. Taking it once keeps the same day for the whole
            // listing.
            const int hoy = QDate::currentDate().year() * 10000 + QDate::currentDate().month() * 100 +
                            QDate::currentDate().day();
            db::TDataSet* tipos = ivas.get();
            inf.OnChequeoLinea = [this, &inf, tipos, hoy](bool& SiImprime) {
                SiImprime = true;
                // Cleared first, so an article without a VAT type, or without a rate for today,
                // does not show the rate of the line before.
                TexPorIvaAux.clear();
                const int tipo = inf.CampoInforme(QStringLiteral("IVA")).toInt();
                if (tipo == 0 || !tipos) return;
                const double tasa = TipoIVAFecha(*tipos, tipo, hoy);
                if (tasa != 0) TexPorIvaAux = FormatearImporte(tasa);
            };
        }
        QString orden = Ordenacion->Ve() == 2 ? QStringLiteral("NOM,COD") : QStringLiteral("COD");
        // The grouping fields lead the order so that the rows of a group come together, in the
        // sequence of the group columns. Grouping 4 in alphabetical order gives
        // FAM,SUBFAM,NOM,COD.
        static const char* prefijos[] = {"", "", "MAR,", "FAM,", "FAM,SUBFAM,", "MAR,FAM,SUBFAM,", "FAM,SUBFAM,MAR,"};
        orden = QString::fromLatin1(prefijos[agrupado]) + orden;
        QStringList lineas;
        if (Marca->Ve()) {
            inf.Filtrado << QStringLiteral("MAR=%1").arg(Marca->Ve());
            inf.Linea1 = LineaCodigoNombre("Marca: ", 8, {Marca->Ve()}, true);
        }
        if (Familia->Ve()) {
            inf.Filtrado << QStringLiteral("FAM=%1").arg(Familia->Ve());
            inf.Linea2 = LineaCodigoNombre("Familia: ", 12, {Familia->Ve()}, true);
            // A subfamily is looked up by family and subfamily together, so it filters within a
            // chosen family and is ignored without one.
            if (Subfamilia->Ve()) {
                inf.Filtrado << QStringLiteral("SUBFAM=%1").arg(Subfamilia->Ve());
                inf.Linea3 = LineaCodigoNombre("SubFamilia: ", 13, {Familia->Ve(), Subfamilia->Ve()}, true);
            }
        }
        // Tags count from 1 while PonerMarca counts from 0, so the VAT column, index k + 2, has
        // tag k + 3. Without grouping k is 1 and the tag is 4: code, description, net price, VAT.
        const int columnaIva = k + 3;  // the VAT column's tag
        inf.OnListaLinea = [this, agrupado, ambos, columnaIva](report::TCelda& c, QString& v) {
            if (ambos && c.Tag == columnaIva) {
                v = TexPorIvaAux;
                return;
            }
            // A sheet keeps the bare group values; the captions below are for the other outputs.
            // The VAT text is replaced before this test, so it reaches the sheet too.
            if (SiExcel) return;
            const bool marca1 = agrupado == 2 || agrupado == 5;
            if (c.Tag == 1 && agrupado >= 2) v = (marca1 ? QStringLiteral("Marca: ") : QStringLiteral("Familia: ")) + v;
            if (c.Tag == 2 && (agrupado == 4 || agrupado == 6)) v = QStringLiteral("Subfamilia: ") + v;
            if (c.Tag == 2 && agrupado == 5) v = QStringLiteral("Familia: ") + v;
            if (c.Tag == 3 && agrupado == 5) v = QStringLiteral("Subfamilia: ") + v;
            if (c.Tag == 3 && agrupado == 6) v = QStringLiteral("Marca: ") + v;
        };
        listado = ListarInforme(inf, Salida, orden, nullptr);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
    // The report outlives this call, so its hook is removed before the query it points to is
    // closed. Both steps also run after a database error, when listado is still false.
    inf.OnChequeoLinea = nullptr;
    CerrarConsulta(ivas);
    return listado;
}

}  // namespace vkt
