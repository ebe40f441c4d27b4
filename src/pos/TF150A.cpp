#include "pos/TF150A.h"

#include <QApplication>
#include <QDate>
#include <QGroupBox>
#include <QTime>
#include <QVBoxLayout>
#include <algorithm>
#include <map>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "data/TablasMemoria.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/FilasVentana.h"
#include "platform/ui/FormularioDe.h"
#include "pos/Club.h"
#include "app/Aplicacion.h"
#include "recordbar/Barra.h"
#include "recordbar/Derechos.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/ServiciosLotes.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);

QString Unir(const QStringList& c) { return c.join(kSep); }

QString Txt(db::TDataSet& q, const char* c) { return q.Valor(QString::fromLatin1(c)).toString().trimmed(); }

struct Fila {
    QString Tarjeta;
    int Tie = 0, Ano = 0, Cod = 0;
    QString Ser;
    double Importe = 0;
};

// A ticket's place in the walk: card, shop, year, series (text), number.
int Comparar(const Fila& a, const Fila& b) {
    if (a.Tarjeta != b.Tarjeta) return a.Tarjeta < b.Tarjeta ? -1 : 1;
    if (a.Tie != b.Tie) return a.Tie < b.Tie ? -1 : 1;
    if (a.Ano != b.Ano) return a.Ano < b.Ano ? -1 : 1;
    if (a.Ser != b.Ser) return a.Ser < b.Ser ? -1 : 1;
    if (a.Cod != b.Cod) return a.Cod < b.Cod ? -1 : 1;
    return 0;
}

QStringList Periodo(const CriteriosClub& c) {
    QStringList r;
    if (c.FecIniCompras != 0) r << QStringLiteral("FEC>=") + QString::number(c.FecIniCompras);
    if (c.FecFinCompras != 0) r << QStringLiteral("FEC<=") + QString::number(c.FecFinCompras);
    return r;
}

void Anadir(std::vector<SocioSeleccionado>& l, int cod, const QString& nom, const QString& tar, int nac,
            double imp = 0) {
    for (SocioSeleccionado& s : l)
        if (s.Codigo == cod) {
            s.Nombre = nom, s.Tarjeta = tar, s.Nacimiento = nac, s.Importe = imp, s.Incluir = false;
            return;
        }
    l.push_back({cod, nom, tar, false, imp, nac});
}

void Ordenar(std::vector<SocioSeleccionado>& l) {
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.Codigo < b.Codigo; });
}

}  // namespace

QStringList CondicionesSocios(const CriteriosClub& c) {
    QStringList r{QStringLiteral("(BAR<>'' AND BAR IS NOT NULL)")};
    if (c.EdadFinal != 0) r << QStringLiteral("NAC>=") + QString::number((c.Ano - c.EdadFinal) * 10000 + 1231);
    if (c.EdadInicial != 0) r << QStringLiteral("NAC<=") + QString::number((c.Ano - c.EdadInicial) * 10000 + 101);
    // A member without birth date has no age: an age bound never takes him.
    if (c.EdadFinal != 0 || c.EdadInicial != 0) r << QStringLiteral("NAC>0");
    if (c.Sexo != 0) r << QStringLiteral("SEXO=") + QString::number(c.Sexo);
    return r;
}

std::vector<SocioSeleccionado> CargarClientesSinCompras(const CriteriosClub& c, const ProgresoCarga& Progreso) {
    std::vector<QString> tarjetas;
    {
        auto q = AbrirConsultaFichero(407, QStringLiteral("CCLUB"), QStringLiteral("CCLUB"),
                                      Unir({QStringLiteral("(CCLUB<>'' AND CCLUB IS NOT NULL)"),
                                            QStringLiteral("FEC>=") + QString::number(c.FechaUltCompra)}));
        for (; q && !q->Eof(); q->Next()) tarjetas.push_back(Txt(*q, "CCLUB"));
        CerrarConsulta(q);
    }
    std::vector<SocioSeleccionado> l;
    auto s = AbrirConsultaFichero(120, QStringLiteral("BAR"), QStringLiteral("COD,NOMCOM,BAR,NAC"),
                                  Unir(CondicionesSocios(c)));
    size_t t = 0;
    for (; s && !s->Eof(); s->Next()) {
        const int nac = s->Valor(QStringLiteral("NAC")).toInt();
        if (!PasaVentanaCumpleanos(nac, c.CumpleInicial, c.CumpleFinal)) continue;
        const QString bar = Txt(*s, "BAR");
        if (Progreso && Progreso(QString::fromUtf8("Nº Tarjeta: ") + bar)) break;
        bool compro = false;
        while (t < tarjetas.size() && tarjetas[t] <= bar) compro = compro || tarjetas[t++] == bar;
        if (!compro) Anadir(l, s->Valor(QStringLiteral("COD")).toInt(), Txt(*s, "NOMCOM"), bar, nac);
    }
    CerrarConsulta(s);
    Ordenar(l);
    return l;
}

std::vector<SocioSeleccionado> CargarClientesConCompras(const CriteriosClub& c, const ProgresoCarga& Progreso) {
    struct Socio {
        int Cod, Nac;
        QString Nom, Bar;
    };
    std::vector<Socio> socios;
    {
        auto s = AbrirConsultaFichero(120, QStringLiteral("BAR"), QStringLiteral("COD,NOMCOM,BAR,NAC"),
                                      Unir(CondicionesSocios(c)));
        for (; s && !s->Eof(); s->Next())
            socios.push_back({s->Valor(QStringLiteral("COD")).toInt(), s->Valor(QStringLiteral("NAC")).toInt(),
                              Txt(*s, "NOMCOM"), Txt(*s, "BAR")});
        CerrarConsulta(s);
    }
    const bool porFamilia = c.Familia != 0 || c.Subfamilia != 0;
    std::vector<Fila> lineas;
    if (porFamilia) {
        QStringList cond{QStringLiteral("(CCLUB_407_TIE_ANO_SER_COD<>'' AND CCLUB_407_TIE_ANO_SER_COD IS NOT NULL)")};
        if (c.Familia != 0) cond << QStringLiteral("FAM_9_ART=") + QString::number(c.Familia);
        if (c.Subfamilia != 0) cond << QStringLiteral("SUBFAM_9_ART=") + QString::number(c.Subfamilia);
        cond << Periodo(c);
        auto q = AbrirConsultaFichero(408, QStringLiteral("CCLUB_407_TIE_ANO_SER_COD,TIE,ANO,SER,COD"),
                                      QStringLiteral("CCLUB_407_TIE_ANO_SER_COD AS TARJETA,TIE,ANO,SER,COD,NETLIN"),
                                      Unir(cond));
        for (; q && !q->Eof(); q->Next())
            lineas.push_back({Txt(*q, "TARJETA"), q->Valor(QStringLiteral("TIE")).toInt(),
                              q->Valor(QStringLiteral("ANO")).toInt(), q->Valor(QStringLiteral("COD")).toInt(),
                              Txt(*q, "SER"), q->Valor(QStringLiteral("NETLIN")).toDouble()});
        CerrarConsulta(q);
    }
    std::vector<SocioSeleccionado> l;
    QStringList cond{QStringLiteral("(CCLUB<>'' AND CCLUB IS NOT NULL)")};
    cond << Periodo(c);
    auto q = AbrirConsultaFichero(407, QStringLiteral("CCLUB,TIE,ANO,SER,COD"),
                                  QStringLiteral("CCLUB,TIE,ANO,SER,COD,TOT"), Unir(cond));
    if (!q || q->Eof()) {
        CerrarConsulta(q);
        return l;
    }
    size_t m = 0, n = 0;
    QString actual = Txt(*q, "CCLUB");
    double suma = 0;
    bool hayLinea = false;
    const auto cerrar = [&] {
        if (!(c.ImporteInicial <= suma && (c.ImporteFinal == 0 || suma <= c.ImporteFinal))) return;
        const Socio* tomado = nullptr;
        while (m < socios.size() && socios[m].Bar <= actual) {
            if (socios[m].Bar == actual && PasaVentanaCumpleanos(socios[m].Nac, c.CumpleInicial, c.CumpleFinal))
                tomado = &socios[m];
            ++m;
        }
        if (tomado && (!porFamilia || hayLinea)) Anadir(l, tomado->Cod, tomado->Nom, tomado->Bar, tomado->Nac, suma);
    };
    for (; !q->Eof(); q->Next()) {
        const Fila t{Txt(*q, "CCLUB"), q->Valor(QStringLiteral("TIE")).toInt(), q->Valor(QStringLiteral("ANO")).toInt(),
                     q->Valor(QStringLiteral("COD")).toInt(), Txt(*q, "SER"), q->Valor(QStringLiteral("TOT")).toDouble()};
        if (Progreso && Progreso(QString::fromUtf8("Nº Tarjeta: ") + t.Tarjeta)) break;
        if (t.Tarjeta != actual) {
            cerrar();
            actual = t.Tarjeta, suma = 0, hayLinea = false;
        }
        if (!porFamilia) {
            suma = RedondearImporte(suma + t.Importe);
            continue;
        }
        while (n < lineas.size()) {
            const int k = Comparar(lineas[n], t);
            if (k > 0) break;
            if (k == 0) suma = RedondearImporte(suma + lineas[n].Importe), hayLinea = true;
            ++n;
        }
    }
    if (q->Eof()) cerrar();
    CerrarConsulta(q);
    Ordenar(l);
    return l;
}

std::vector<SocioSeleccionado> CargarClientes(const CriteriosClub& c, const ProgresoCarga& Progreso) {
    std::vector<SocioSeleccionado> l;
    auto s = AbrirConsultaFichero(120, QStringLiteral("COD"), QStringLiteral("COD,NOMCOM,BAR,NAC"),
                                  Unir(CondicionesSocios(c)));
    for (; s && !s->Eof(); s->Next()) {
        const int nac = s->Valor(QStringLiteral("NAC")).toInt();
        const QString nom = Txt(*s, "NOMCOM");
        const bool parar = Progreso && Progreso(QStringLiteral("Cliente: ") + nom);
        if (PasaVentanaCumpleanos(nac, c.CumpleInicial, c.CumpleFinal))
            Anadir(l, s->Valor(QStringLiteral("COD")).toInt(), nom, Txt(*s, "BAR"), nac);
        if (parar) break;
    }
    CerrarConsulta(s);
    return l;
}

std::vector<SocioSeleccionado> CargarSociosClub(const CriteriosClub& c, const ProgresoCarga& Progreso) {
    if (c.FechaUltCompra != 0) return CargarClientesSinCompras(c, Progreso);
    if (c.FecIniCompras || c.FecFinCompras || c.ImporteInicial || c.ImporteFinal || c.Familia || c.Subfamilia)
        return CargarClientesConCompras(c, Progreso);
    return CargarClientes(c, Progreso);
}

int GenerarAsignacionPuntos(const std::vector<SocioSeleccionado>& Lista, int Fecha, bool EnCumpleanos, int Ano,
                            int Hora, double Puntos, const QString& Concepto) {
    std::vector<const SocioSeleccionado*> marcados;
    for (const SocioSeleccionado& s : Lista)
        if (s.Incluir) marcados.push_back(&s);
    std::sort(marcados.begin(), marcados.end(), [](auto* a, auto* b) { return a->Codigo < b->Codigo; });
    const TablaFichero t = AbrirTablaFichero(122);
    db::UnidadTrabajo unidad;
    unidad.Unir(t.Conexion);
    int escritas = 0;
    for (const SocioSeleccionado* s : marcados) {
        ActualizarMensaje(QStringLiteral("Cliente ") + s->Nombre);
        const int fecha = EnCumpleanos ? CumpleanosEnAno(s->Nacimiento, Ano) : Fecha;
        if (fecha == 0) continue;
        // The card's next line: one another workstation took meanwhile is
        // its line, never written over; the values travel as a list, so a
        // concept holding "ÿ" is stored whole.
        try {
            const int linea = InsertarRegistroNumerado(122, {s->Tarjeta}, [&] {
                QVariant l;
                SiguienteCodigoLista(122, {s->Tarjeta}, l);
                return l.toInt();
            });
            ModificarRegistroComprobado(122, {s->Tarjeta, QString::number(linea)}, QStringLiteral("FEC,DES,HOR,PUN"),
                                        {QString::number(fecha), Concepto, QString::number(Hora),
                                         QString::number(Puntos, 'g', 15)});
        } catch (const db::ErrorBD& e) {
            throw db::ErrorBD(QString::fromUtf8("No se pueden grabar los puntos de la tarjeta %1: %2")
                                  .arg(s->Tarjeta, e.Mensaje()));
        }
        ++escritas;
    }
    unidad.Confirmar();
    return escritas;
}

// ---------------------------------------------------------------------------
// The form

namespace {

const BotonesBarra kBotones150A{0, 0, 0, 0,
                                {{1, "Diskette", "Generar asignación"},
                                 {3, "Nuevo", "Inicializar pantalla"},
                                 {5, "Lupa", "Cargar clientes Fidelizados"},
                                 {12, "BAR49", "Invertir selección"}}};
constexpr int kCriterios = -2, kAsignacion = -3;
// The window's width, its rows' heights and the space around them.
constexpr int kAncho = 640, kAltoCriterios = 208, kAltoAsignacion = 80, kAltoTabla = 270;
constexpr int kSeparacion = 4, kMargen = 10;

void AvisoCriteriosCompra() {
    MostrarAviso(QString::fromUtf8("La condición de búsqueda indicada es incompatible con"),
                 QStringLiteral("las anteriores indicadas"));
}

int HoyNumero() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

}  // namespace

const std::vector<CampoFormulario>& TF150A::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"EdadInicial", "", 0, kCriterios, TeEdit, Entero, 3, "Edad Inicial"}.EnPunto(10, 22, 40, 110),
        C{"EdadFInal", "", 0, kCriterios, TeEdit, Entero, 3, "Final"}.EnPunto(200, 22, 40, 50),
        C{"Sexo", "", 0, kCriterios, TeOpciones, Entero, 0, "Sexo"}.EnPunto(330, 22, 120, 50),
        C{"FecCumpleIni", "", 0, kCriterios, TeEdit, MesDia, 0, "Cumpleaños Inicial"}.EnPunto(10, 48, 60, 110),
        C{"FecCumpleFin", "", 0, kCriterios, TeEdit, MesDia, 0, "Final"}.EnPunto(200, 48, 60, 50),
        C{"FecIniCompras", "", 0, kCriterios, TeFechaCalendar, Fecha, 0, "Compras desde"}.EnPunto(10, 74, 90, 110),
        C{"FecFinCompras", "", 0, kCriterios, TeFechaCalendar, Fecha, 0, "Hasta"}.EnPunto(230, 74, 90, 50),
        C{"ImporteInicial", "", 0, kCriterios, TeEdit, Importe, 10, "Importe Inicial"}.EnPunto(10, 100, 90, 110),
        C{"ImporteFinal", "", 0, kCriterios, TeEdit, Importe, 10, "Importe Final"}.EnPunto(230, 100, 90, 90),
        C{"Familia", "", 0, kCriterios, TeEdit, Entero, 3, "Familia", 0, false, {12, "NOM"}}
            .EnPunto(10, 126, 50, 110)
            .ConSalida(150),
        C{"Subfamilia", "", 0, kCriterios, TeEdit, Entero, 3, "Subfamilia", 0, false,
          {13, "NOM", nullptr, false, false, "Familia", "FAM,SUB"}}
            .EnPunto(10, 152, 50, 110)
            .ConSalida(150),
        C{"FechaUltCompra", "", 0, kCriterios, TeFechaCalendar, Fecha, 0, "Sin Compras desde"}.EnPunto(10, 178, 90, 110),
        C{"FechaGeneral", "", 0, kAsignacion, TeFechaCalendar, Fecha, 0, "Fecha"}.EnPunto(10, 22, 90, 70),
        C{"AsignacionCumple", "", 0, kAsignacion, TeCheck, Texto, 1, "Asignación en fecha de cumpleaños"}.EnPunto(
            200, 22, 20, 230),
        C{"PuntosAsignar", "", 0, kAsignacion, TeEdit, Entero, 8, "Puntos"}.EnPunto(10, 48, 80, 70),
        C{"Concepto", "", 0, kAsignacion, TeEdit, Texto, 40, "Concepto"}.EnPunto(200, 48, 260, 70),
        // The row of the list the bar reads: its key and its mark.
        C{"Codigocliente", "COD", 1, kAsignacion, TeEdit, Entero, 8, ""}.Con(McOculto),
        C{"Incluir", "INCLU", 1, kAsignacion, TeEdit, Texto, 1, ""}.Con(McOculto),
    };
    return t;
}

TF150A::TF150A(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F150A"));
    setWindowTitle(QString::fromUtf8("Asignación de puntos automatica"));
    Barra1 = CrearBarraLote(this, kAncho, kBotones150A, [this](int f) { Barra1Funcion(f); });
    // The bar is on the work list; its writes go to the manual points.
    Barra1->Fichero = 0;
    Barra1->FicherosDerechos = [] { return std::vector<int>{122}; };
    auto* criterios = new QGroupBox(QStringLiteral("Condiciones de Busqueda de Clientes"), this);
    criterios->setFixedHeight(kAltoCriterios);
    auto* asignacion = new QGroupBox(QString::fromUtf8("Asignación"), this);
    asignacion->setFixedHeight(kAltoAsignacion);
    Controles = CrearCampos(this, nullptr, Campos(), {criterios, asignacion});
    Controles.Exigir({"EdadInicial", "EdadFInal", "Sexo", "FecCumpleIni", "FecCumpleFin", "FecIniCompras",
                      "FecFinCompras", "ImporteInicial", "ImporteFinal", "Familia", "Subfamilia", "FechaUltCompra",
                      "FechaGeneral", "AsignacionCumple", "PuntosAsignar", "Concepto", "Codigocliente", "Incluir"});
    Controles["Sexo"]->TabladeOpciones = 26;
    Controles["Sexo"]->EntradaenCombo();
    Tabla1 = new TTabla(this);
    Tabla1->setObjectName(QStringLiteral("Tabla1"));
    Tabla1->setFixedHeight(kAltoTabla);
    ApilarFilas(this, {{0, {Barra1}},
                       {kSeparacion, {criterios}, kMargen, kMargen},
                       {kSeparacion, {asignacion}, kMargen, kMargen},
                       {kSeparacion, {Tabla1}, kMargen, kMargen}});
    resize(kAncho, Barra1->height() + 3 * kSeparacion + kAltoCriterios + kAltoAsignacion + kAltoTabla + kMargen);
    Tabla1->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Código"), 60);
    Tabla1->AnadirColumna(QStringLiteral("TAR"), QString::fromUtf8("Nº Tarjeta"), 110);
    Tabla1->AnadirColumna(QStringLiteral("NOM"), QStringLiteral("Nombre"), 200);
    Tabla1->AnadirColumna(QStringLiteral("NAC"), QStringLiteral("Fecha Nacimiento"), 90);
    Tabla1->AnadirColumna(QStringLiteral("IMP"), QStringLiteral("Importe compra"), 80);
    Tabla1->AnadirColumna(QStringLiteral("INCLU"), QStringLiteral("Incluir"), 50);
    Tabla1->Columnas = QStringLiteral("3,F,4,M1");
    // A row ticks by Space as by the mouse.
    Tabla1->SetMarcarConEspacio(true);
    Barra1->SetGrid(Tabla1);
    Barra1->SetCampoClave(1, Controles["Codigocliente"]);

    // The work list, registered with the application as the bar's data.
    std::unique_ptr<db::TTablaMemoria> tabla =
        CrearTablaMemoria(QStringLiteral("FicTmp_P150A"), QStringLiteral("I_COD*,S70_NOM,S13_TAR,S1_INCLU,R_IMP,I_NAC"));
    tabla->CrearTabla();
    if (TAplicacion* app = ObtenerAplicacion())
        FicBarra = app->AbrirFicheroClientDataSet(std::move(tabla), NFicBarra);
    else {
        propio_ = std::move(tabla);
        propio_->Open();
        FicBarra = propio_.get();
    }
    Barra1->FicheroDataSet = FicBarra;
    if (FicBarra) Barra1->Inicializar(false, false);
    // The row the bar read (the one the user chose) is ticked or unticked.
    Barra1->OnDespuesdeLeer = [this](QObject*) {
        if (FicBarra && !FicBarra->Eof()) Barra1DespuesdeLeer(FicBarra->Valor(QStringLiteral("COD")).toInt());
    };
    for (const char* n : kCriteriosCompra)
        Controles[n]->OnSalidaconCambio = [this, n](QObject*) { ComprobarCompras(n); };
    for (const char* n : {"FechaGeneral", "AsignacionCumple", "PuntosAsignar", "Concepto"})
        Controles[n]->OnSalidaconCambio = [this](QObject*) { ComprobarCompras("FecIniCompras"); };
    Controles["FechaUltCompra"]->OnSalidaconCambio = [this](QObject*) { ComprobarUltimaCompra(); };
    Controles["FechaGeneral"]->SetValor(HoyNumero());
}

TF150A::~TF150A() {
    Barra1->FicheroDataSet = nullptr;
    Barra1->QueryComun = nullptr;
    Tabla1->SetDataSet(nullptr);
    if (TAplicacion* app = ObtenerAplicacion(); app && FicBarra && !propio_)
        app->CerrarFicheroClientDataSet(FicBarra, NFicBarra);
}

int TF150A::SuspenderOrden() {
    const int columna = Tabla1->ColumnaOrdenacion;
    // The list's own order is the first column's; asking for it again
    // would open the grid's search.
    if (columna != 0) Tabla1->TitleClick(0);
    return columna;
}

void TF150A::RestaurarOrden(int Columna) {
    if (Columna != 0 && Tabla1->ColumnaOrdenacion != Columna) Tabla1->TitleClick(Columna);
}

std::vector<SocioSeleccionado> TF150A::Lista() const {
    std::vector<SocioSeleccionado> l;
    if (!FicBarra) return l;
    auto c = FicBarra->ClonarCursor();
    c->SetIndiceActivo(QString());
    for (c->First(); !c->Eof(); c->Next())
        l.push_back({c->Valor(QStringLiteral("COD")).toInt(), c->Valor(QStringLiteral("NOM")).toString().trimmed(),
                     c->Valor(QStringLiteral("TAR")).toString().trimmed(),
                     c->Valor(QStringLiteral("INCLU")).toString() == QLatin1String("*"),
                     c->Valor(QStringLiteral("IMP")).toDouble(), c->Valor(QStringLiteral("NAC")).toInt()});
    std::sort(l.begin(), l.end(), [](const auto& a, const auto& b) { return a.Codigo < b.Codigo; });
    return l;
}

bool TF150A::MarcarSocio(int Codigo, bool Incluir) {
    if (!FicBarra || !FicBarra->Locate({QStringLiteral("COD")}, {Codigo})) return false;
    FicBarra->Edit();
    FicBarra->SetValor(QStringLiteral("INCLU"), Incluir ? QStringLiteral("*") : QString());
    FicBarra->Post();
    return true;
}

void TF150A::Barra1DespuesdeLeer(int Codigo) {
    const int orden = SuspenderOrden();
    if (FicBarra && FicBarra->Locate({QStringLiteral("COD")}, {Codigo}))
        MarcarSocio(Codigo, FicBarra->Valor(QStringLiteral("INCLU")).toString() != QLatin1String("*"));
    Tabla1->Refrescar();
    RestaurarOrden(orden);
    // The same row stays current, so Space goes on from it.
    if (FicBarra && FicBarra->Locate({QStringLiteral("COD")}, {Codigo})) Tabla1->SeguirDataSet();
}

CriteriosClub CriteriosTecleados(const CamposCreados& Controles, int Sexo) {
    CriteriosClub c;
    const auto e = [&Controles](const char* n) { return Controles[n]->Valor().toInt(); };
    c.EdadInicial = e("EdadInicial"), c.EdadFinal = e("EdadFInal"), c.Sexo = Sexo;
    c.CumpleInicial = e("FecCumpleIni"), c.CumpleFinal = e("FecCumpleFin");
    c.FecIniCompras = e("FecIniCompras"), c.FecFinCompras = e("FecFinCompras");
    c.ImporteInicial = Controles["ImporteInicial"]->Valor().toDouble();
    c.ImporteFinal = Controles["ImporteFinal"]->Valor().toDouble();
    c.Familia = e("Familia"), c.Subfamilia = e("Subfamilia"), c.FechaUltCompra = e("FechaUltCompra");
    c.Ano = QDate::currentDate().year();
    return c;
}

CriteriosClub TF150A::Criterios() const { return CriteriosTecleados(Controles, Controles["Sexo"]->Valor().toInt()); }

void TF150A::MostrarLista(const std::vector<SocioSeleccionado>& Socios) {
    if (!FicBarra) return;
    FicBarra->Vaciar();
    for (const SocioSeleccionado& s : Socios) {
        FicBarra->Append();
        FicBarra->SetValor(QStringLiteral("COD"), s.Codigo);
        FicBarra->SetValor(QStringLiteral("NOM"), s.Nombre);
        FicBarra->SetValor(QStringLiteral("TAR"), s.Tarjeta);
        FicBarra->SetValor(QStringLiteral("INCLU"), s.Incluir ? QStringLiteral("*") : QString());
        FicBarra->SetValor(QStringLiteral("IMP"), s.Importe);
        FicBarra->SetValor(QStringLiteral("NAC"), s.Nacimiento);
        FicBarra->Post();
    }
    FicBarra->First();
    Tabla1->Refrescar();
}

void TF150A::Cargar() {
    NoSeguir = false;
    const int orden = SuspenderOrden();
    // The progress window closes however the load ends.
    struct Cerrar {
        ~Cerrar() { CerrarMensaje(); }
    };
    std::vector<SocioSeleccionado> socios;
    QString fallo;
    {
        AbrirMensaje(QStringLiteral("Cargando clientes...."), true);
        Cerrar cerrar;
        try {
            socios = CargarSociosClub(Criterios(), [this](const QString& l) {
                return NoSeguir = NoSeguir || ActualizarMensaje(l);
            });
        } catch (const db::ErrorBD& e) {
            fallo = e.Mensaje();
        } catch (const std::exception& e) {
            fallo = QString::fromUtf8(e.what());
        }
    }
    if (!fallo.isEmpty()) {
        MostrarAviso(QStringLiteral("No se han podido cargar los clientes"), fallo);
        RestaurarOrden(orden);
        return;
    }
    MostrarLista(socios);
    RestaurarOrden(orden);
}

void TF150A::InvertirSeleccion() {
    const int orden = SuspenderOrden();
    {
        AbrirMensaje(QString::fromUtf8("Invirtiendo selección..."), false);
        struct Cerrar {
            ~Cerrar() { CerrarMensaje(); }
        } cerrar;
        // Every row the grid shows, in order of the code.
        for (const SocioSeleccionado& s : Lista()) MarcarSocio(s.Codigo, !s.Incluir);
    }
    if (FicBarra) FicBarra->First();
    Tabla1->Refrescar();
    RestaurarOrden(orden);
}

void TF150A::InicializarPantalla() {
    SuspenderOrden();
    MostrarLista({});
    Controles["FechaGeneral"]->SetValor(HoyNumero());
    Controles["AsignacionCumple"]->SetText(QString());
    for (const char* n : {"EdadInicial", "EdadFInal", "Sexo", "FecIniCompras", "FecFinCompras", "ImporteInicial",
                          "ImporteFinal", "FechaUltCompra"})
        Controles[n]->SetValor(0);
}

void ComprobarCriterioCompra(const CamposCreados& Controles, const char* Campo) {
    if (Controles[Campo]->Valor().toDouble() == 0 || Controles["FechaUltCompra"]->Valor().toInt() == 0) return;
    AvisoCriteriosCompra();
    Controles[Campo]->SetValor(0);
}

void ComprobarSinCompras(const CamposCreados& Controles) {
    if (Controles["FechaUltCompra"]->Valor().toInt() == 0) return;
    for (const char* n : kCriteriosCompra)
        if (Controles[n]->Valor().toDouble() != 0) {
            AvisoCriteriosCompra();
            Controles["FechaUltCompra"]->SetValor(0);
            return;
        }
}

void TF150A::ComprobarCompras(const char* Campo) { ComprobarCriterioCompra(Controles, Campo); }

void TF150A::ComprobarUltimaCompra() { ComprobarSinCompras(Controles); }

void TF150A::Generar() {
    // The field being typed in is left first, as a save does: its value counts.
    if (QWidget* foco = QApplication::focusWidget(); foco && ui::EnFormulario(foco, this)) ui::DejarControl(foco);
    const double puntos = Controles["PuntosAsignar"]->Valor().toDouble();
    const QString concepto = Controles["Concepto"]->Text().trimmed();
    const bool cumple = Controles["AsignacionCumple"]->Text().trimmed() == QLatin1String("*");
    const int fecha = Controles["FechaGeneral"]->Valor().toInt();
    if (puntos == 0) {
        MostrarAviso(QStringLiteral("Deberá indicar los puntos a Asignar"), QString());
        Controles["PuntosAsignar"]->setFocus();
        return;
    }
    if (concepto.isEmpty()) {
        MostrarAviso(QString::fromUtf8("Deberá indicar el concepto"), QString());
        Controles["Concepto"]->setFocus();
        return;
    }
    if (fecha == 0 && !cumple) {
        MostrarAviso(QString::fromUtf8("Deberá indicar la Fecha de asignación o marca la"),
                     QString::fromUtf8("opcion de fecha de cumpleaños"));
        return;
    }
    const std::vector<SocioSeleccionado> lista = Lista();
    const bool alguno = std::any_of(lista.begin(), lista.end(), [](const auto& s) { return s.Incluir; });
    if (!alguno) {
        MostrarAviso(QString::fromUtf8("No ha seleccionado ningún cliente"), QString());
        return;
    }
    const bool sinNacimiento =
        std::any_of(lista.begin(), lista.end(), [](const auto& s) { return s.Incluir && s.Nacimiento == 0; });
    if (cumple && sinNacimiento &&
        !Confirmar(QStringLiteral("Hay clientes sin fecha de nacimiento"),
                   QString::fromUtf8("No se les puede asignar puntos,¿Desea continuar?"), false))
        return;
    // The right to write the manual points, read again just before the run.
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar)) return;
    SuspenderOrden();
    const QTime ahora = QTime::currentTime();
    QString fallo;
    {
        AbrirMensaje(QString::fromUtf8("Generando Asignación de puntos"), false);
        struct Cerrar {
            ~Cerrar() { CerrarMensaje(); }
        } cerrar;
        try {
            GenerarAsignacionPuntos(lista, fecha, cumple, QDate::currentDate().year(),
                                    ahora.hour() * 60 + ahora.minute(), puntos, concepto);
        } catch (const db::ErrorBD& e) {
            fallo = e.Mensaje();
        } catch (const std::exception& e) {
            fallo = QString::fromUtf8(e.what());
        }
    }
    if (!fallo.isEmpty()) {
        MostrarAviso(QString::fromUtf8("No se ha podido generar la asignación de puntos"), fallo);
        return;
    }
    close();
}

void TF150A::Barra1Funcion(int Funcion) {
    switch (Funcion) {
    case 1: Generar(); break;
    case 3: InicializarPantalla(); break;
    case 5: Cargar(); break;
    case 12: InvertirSeleccion(); break;
    default: break;
    }
}

}  // namespace vkt
