#include "pos/TF110.h"

#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "controls/Tabla.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FechasHoras.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {
// The VAT groups' table on the first page: its columns, rows and boxes.
constexpr int kColumnasIVA[5] = {340, 460, 532, 652, 724};
constexpr int kArribaIVA = 8, kFilaIVA = 36, kAnchoImporteIVA = 112, kAnchoPorcentajeIVA = 64;
}  // namespace

namespace {

const BotonesBarra kBotones110{0, 0, 0, 3,
                               {{3, "Nuevo", "Inicializar la pantalla"},
                                {6, "Consulta", "Consulta Resumenes"},
                                {9, "Anterior", "Resumen Anterior"},
                                {11, "Siguiente", "Resumen Siguiente"}}};
const BotonesBarra kBotonesLineas{1, 2, 0, 3,
                                  {{1, "Diskette", "Grabar registro"},
                                   {2, "Borrado", "Borrar registro"},
                                   {3, "Nuevo", "Insertar nuevo registro"}}};
const QChar kSep(0x00FF);

QString Ent(long long x) { return QString::number(x); }

}  // namespace

const std::vector<CampoFormulario>& TF110::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> v = {
            C{"Tienda", "TIE", 1, 0, TeEdit, Entero, 3, "Punto de Venta", 1, true, {101, "DES", "COD,DES"}},
            C{"Fecha", "FEC", 1, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha Cierre", 2, true},
            C{"Agrupacion", "COD", 1, 0, TeEdit, Entero, 6, "Nº Resumen", 3, true},
            C{"Descripcion", "DES", 1, 0, TeEdit, Texto, 60, "Descripcion"}.Con(McSoloMostrar),
            C{"total", "TOT", 1, 0, TeEdit, vkt::Importe, 12, "Total"}.Con(McSoloMostrar),
            C{"Borrado", "BOR", 1, 0, TeCheck, Texto, 1, "Borrado"}.Con(McSoloMostrar),
            C{"SerieCon", "SERCON", 1, 0, TeEdit, Texto, 2, "Serie"}.Con(McSoloMostrar),
            C{"DocumentoCon", "DOCCON", 1, 0, TeEdit, Entero, 8, "Documento en Contabilidad"}.Con(McSoloMostrar).ConTitulo(170),
            C{"PeriodoCon", "PERCON", 1, 0, TeEdit, Entero, 4, "Periodo"}.Con(McSoloMostrar),
            C{"NumeroFactura", "NFAC", 1, 0, TeEdit, Texto, 30, "Nº Factura"}.Con(McSoloMostrar),
            C{"Cliente", "CLI", 1, 0, TeEdit, Entero, 6, "Cliente"}.Con(McSoloMostrar),
            C{"NombreFiscal", "FIS", 1, 0, TeEdit, Texto, 40, "Nombre Fiscal"}.Con(McSoloMostrar),
            C{"Direccion", "DIR", 1, 0, TeEdit, Texto, 40, "Dirección"}.Con(McSoloMostrar),
            C{"Poblacion", "POB", 1, 0, TeEdit, Texto, 30, "Población"}.Con(McSoloMostrar),
            C{"Provincia", "PRO", 1, 0, TeEdit, Texto, 30, "Provincia"}.Con(McSoloMostrar),
            C{"Postal", "POS", 1, 0, TeEdit, Entero, 5, "C. Postal"}.Con(McSoloMostrar),
            C{"Nif", "NIF", 1, 0, TeEdit, Texto, 15, "N.I.F."}.Con(McSoloMostrar),
            C{"NombreComercial", "NOM", 1, 0, TeEdit, Texto, 40, "Nombre Comercial"}.Con(McSoloMostrar),
            C{"Busqueda", "", 1, 0, TeEdit, Entero, 6, "Busqueda", 0, false, {415, "DES", "LIN,FEC,COD,DES,CLI,TOT"}}
                .Con(McOculto),
        };
        // The four VAT groups as the rows of a table whose columns carry
        // the captions.
        struct ColumnaIVA {
            const char* Nombres[4];
            const char* Campos[4];
            TEntradaTipo Tipo;
            int Longitud;
            const char* Titulo;
            int Ancho;
        };
        static const ColumnaIVA kIVA[5] = {
            {{"Base1", "Base2", "Base3", "Base4"}, {"BIVA1", "BIVA2", "BIVA3", "BIVA4"}, vkt::Importe, 12,
             "Bases Imponibles", kAnchoImporteIVA},
            {{"PorcentajeIVA1", "PorcentajeIVA2", "PorcentajeIVA3", "PorcentajeIva4"},
             {"PIVA1", "PIVA2", "PIVA3", "PIVA4"}, Numero, 6, "% IVA", kAnchoPorcentajeIVA},
            {{"CuotaIVA1", "CuotaIVA2", "CuotaIVA3", "CuotaIva4"}, {"CIVA1", "CIVA2", "CIVA3", "CIVA4"}, vkt::Importe,
             12, "Cuotas I.V.A.", kAnchoImporteIVA},
            {{"PorcentajeRecargo1", "PorcentajeRecargo2", "PorcentajeRecargo3", "PorcentajeRecargo4"},
             {"PREC1", "PREC2", "PREC3", "PREC4"}, Numero, 6, "% Recargo", kAnchoPorcentajeIVA},
            {{"CuotaRecargo1", "CuotaRecargo2", "CuotaRecargo3", "CuotaRecargo4"},
             {"CREC1", "CREC2", "CREC3", "CREC4"}, vkt::Importe, 12, "% Cuotas Recargo", kAnchoImporteIVA},
        };
        for (int k = 0; k < 4; ++k)
            for (int j = 0; j < 5; ++j) {
                const ColumnaIVA& col = kIVA[j];
                v.push_back(C{col.Nombres[k], col.Campos[k], 1, 0, TeEdit, col.Tipo, col.Longitud,
                              k == 0 ? col.Titulo : ""}
                                .EnPunto(kColumnasIVA[j], kArribaIVA + k * kFilaIVA, col.Ancho)
                                .Con(McSoloMostrar | McTituloArriba));
            }
        // The collection lines (416), then the income lines (417).
        for (const C& c : {C{"TiendaDetalle", "TIE", 2, -2, TeEdit, Entero, 3, "", 1}.Con(McOculto),
                           C{"FechaDetalle", "FEC", 2, -2, TeEdit, vkt::Fecha, 0, "", 2}.Con(McOculto),
                           C{"ResumenDetalle", "COD", 2, -2, TeEdit, Entero, 6, "", 3}.Con(McOculto),
                           C{"Apunte", "LIN", 2, -2, TeEdit, Entero, 4, "Nº Apunte", 4}.En(0, 8).EnBloqueFoco(0),
                           C{"TotalDetalle", "TOT", 2, -2, TeEdit, vkt::Importe, 12, "Importe"}.En(1, 8).EnBloqueFoco(0),
                           C{"FechaCobro", "FPAG", 2, -2, TeFechaCalendar, vkt::Fecha, 0, "Fecha Cobro"}.En(2, 8).EnBloqueFoco(0),
                           C{"FormaPago", "PAG", 2, -2, TeEdit, Entero, 3, "Forma de Pago", 0, false, {6, "NOM"}}
                               .En(0, 290)
                               .ConSalida(120)
                               .EnBloqueFoco(1),
                           C{"SubcuentaCobro", "CTACOB", 2, -2, TeEdit, Texto, 10, "SubCuenta Pago"}.En(1, 290).EnBloqueFoco(1),
                           C{"PContableDetalle", "PERCON", 2, -2, TeEdit, Entero, 4, "Per.Contable"}.En(2, 290).EnBloqueFoco(1),
                           C{"SContableDetalle", "SERCON", 2, -2, TeEdit, Texto, 2, "Serie Contable"}.En(0, 630).EnBloqueFoco(2),
                           C{"DContableDetalle", "DOCCON", 2, -2, TeEdit, Entero, 8, "Doc.Contable"}.En(1, 630).EnBloqueFoco(2),
                           C{"TiendaDetIngresos", "TIE", 3, -3, TeEdit, Entero, 3, "", 1}.Con(McOculto),
                           C{"FechaDetIngresos", "FEC", 3, -3, TeEdit, vkt::Fecha, 0, "", 2}.Con(McOculto),
                           C{"CodigoDetIngresos", "COD", 3, -3, TeEdit, Entero, 6, "", 3}.Con(McOculto),
                           C{"LineaDetIngresos", "LIN", 3, -3, TeEdit, Entero, 4, "Linea", 4},
                           C{"Entrada7", "CTAING", 3, -3, TeEdit, Texto, 10, "SubCuenta Ingresos"},
                           C{"Entrada8", "IMP", 3, -3, TeEdit, vkt::Importe, 12, "Importe"}})
            v.push_back(c);
        return v;
    }();
    return t;
}

TF110::TF110(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Resumenes de Cierre"));
    resize(900, 720);
    const DisposicionMaestro d = DisponerMaestro(this, 415, kBotones110, 300);
    Barra1 = d.Barra;
    Tabla0 = d.Tabla;
    Tabla0->AnadirColumna(QStringLiteral("FEC"), QStringLiteral("Fecha"), 80);
    Tabla0->AnadirColumna(QStringLiteral("COD"), QString::fromUtf8("Nº Agrupación"), 105);
    Tabla0->AnadirColumna(QStringLiteral("DES"), QString::fromUtf8("Descripción"), 300);
    Tabla0->AnadirColumna(QStringLiteral("TOT"), QStringLiteral("Importe"), 80);
    Barra1->SetGrid(Tabla0);

    QTabWidget* panel = d.Panel;
    QWidget* paginas[2] = {new QWidget, new QWidget};
    panel->setTabText(0, QStringLiteral("Resumen"));  // the summary's own page, first of three tabs
    panel->addTab(paginas[0], QStringLiteral("Cobros"));
    panel->addTab(paginas[1], QStringLiteral("Ingresos"));
    panel->tabBar()->show();
    QWidget* campos[2];
    TBarra* barras[2];
    TTabla* tablas[2];
    for (int i = 0; i < 2; ++i) {
        auto* capa = new QVBoxLayout(paginas[i]);
        auto* c = new QTabWidget(paginas[i]);
        c->addTab(new QWidget, QString());
        c->tabBar()->hide();
        c->setFixedHeight(90);
        campos[i] = c->widget(0);
        barras[i] = new TBarra(paginas[i], 2 + i);
        barras[i]->Aplicacion = Barra1->Aplicacion;
        barras[i]->Fichero = i == 0 ? 416 : 417;
        barras[i]->SetTipoBarra(i == 0 ? Detalle1 : Detalle2);
        barras[i]->SetCambiarPosicion(true);  // a row of buttons over the line
        barras[i]->Botones = LineasBotones(kBotonesLineas);
        barras[i]->SetConstruir(true);
        barras[i]->setFixedHeight(39);
        barras[i]->BarraRelacionada[1] = Barra1;
        Barra1->BarraRelacionada[1 + i] = barras[i];
        tablas[i] = new TTabla(paginas[i]);
        barras[i]->SetGrid(tablas[i]);
        capa->addWidget(barras[i]);
        capa->addWidget(c);
        capa->addWidget(tablas[i], 1);
    }
    Barra2 = barras[0];
    Barra3 = barras[1];
    Tabla1 = tablas[0];
    Tabla2 = tablas[1];
    Tabla1->AnadirColumna(QStringLiteral("TOT"), QStringLiteral("Importe"), 80);
    Tabla1->AnadirColumna(QStringLiteral("PAG"), QStringLiteral("Forma de Pago"), 150);
    Tabla1->AnadirColumna(QStringLiteral("CTACOB"), QStringLiteral("SubCuenta Pago"), 115);
    Tabla1->AnadirColumna(QStringLiteral("PERCON"), QStringLiteral("Per.Contable"), 95);
    Tabla1->AnadirColumna(QStringLiteral("SERCON"), QStringLiteral("Serie Contable"), 105);
    Tabla1->AnadirColumna(QStringLiteral("DOCCON"), QStringLiteral("Doc.Contable"), 100);
    Tabla1->AnadirColumna(QStringLiteral("BOR"), QStringLiteral("Borrado"), 65);
    Tabla2->AnadirColumna(QStringLiteral("CTAING"), QStringLiteral("SubCuenta Ingresos"), 150);
    Tabla2->AnadirColumna(QStringLiteral("IMP"), QStringLiteral("Importe"), 100);

    Controles = CrearCampos(nullptr, panel, Campos(), {campos[0], campos[1]});
    Controles.Exigir({"Tienda", "Fecha", "Agrupacion", "Busqueda", "TiendaDetalle", "FechaDetalle", "ResumenDetalle",
                      "Apunte", "TiendaDetIngresos", "FechaDetIngresos", "CodigoDetIngresos", "LineaDetIngresos"});
    Barra1->SetCampoClave(1, Controles["Tienda"]);
    Barra1->SetCampoClave(2, Controles["Fecha"]);
    Barra1->SetCampoClave(3, Controles["Agrupacion"]);
    Barra1->CampoFoco = Controles["Fecha"];
    Barra2->SetCampoClave(1, Controles["TiendaDetalle"]);
    Barra2->SetCampoClave(2, Controles["FechaDetalle"]);
    Barra2->SetCampoClave(3, Controles["ResumenDetalle"]);
    Barra2->SetCampoClave(4, Controles["Apunte"]);
    Barra2->Ultimo = true;
    Barra2->CampoFoco = Controles["TotalDetalle"];
    Barra3->SetCampoClave(1, Controles["TiendaDetIngresos"]);
    Barra3->SetCampoClave(2, Controles["FechaDetIngresos"]);
    Barra3->SetCampoClave(3, Controles["CodigoDetIngresos"]);
    Barra3->SetCampoClave(4, Controles["LineaDetIngresos"]);
    Barra3->Ultimo = true;
    Barra3->CampoFoco = Controles["Entrada7"];
    Controles["Fecha"]->setToolTip(QStringLiteral("Fecha de Cierre"));
    Controles["Agrupacion"]->setToolTip(QString::fromUtf8("Nº Resumen"));
    if (!ParametrosActual().SiMultiTienda) Controles["Tienda"]->setVisible(false);

    // The lines carry the summary's key.
    const auto clave = [this](QObject*) {
        for (const char* n : {"TiendaDetalle", "TiendaDetIngresos"}) Controles[n]->SetValor(Controles["Tienda"]->Valor());
        for (const char* n : {"FechaDetalle", "FechaDetIngresos"}) Controles[n]->SetValor(Controles["Fecha"]->Valor());
        for (const char* n : {"ResumenDetalle", "CodigoDetIngresos"})
            Controles[n]->SetValor(Controles["Agrupacion"]->Valor());
    };
    Barra1->OnDespuesdeLeer = [this, clave](QObject* s) {
        clave(s);
        DatosCliente();
        antes416_ = Lineas(416);
        antes417_ = Lineas(417);
    };
    Barra2->OnNuevo = clave;
    Barra3->OnNuevo = clave;
    Barra1->OnAntesdeLeer = [this](QObject*, bool& no) { Barra1AntesdeLeer(no); };
    Barra1->OnPreguntasGrabar = [this](QObject*, bool& no) { Barra1PreguntasGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

TF110::~TF110() { CerrarBusqueda(); }

void TF110::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    SiBusqueda = false;
    DatosCliente();
    const RParametrosActual& p = ParametrosActual();
    if (p.SiMultiTienda && p.TiendaDefecto != 0) {
        Controles["Tienda"]->SetValor(p.TiendaDefecto);
        Controles["Fecha"]->setFocus();
    } else if (p.SiMultiTienda) {
        Controles["Tienda"]->setFocus();
    }
}

void TF110::DatosCliente() {
    // Only a summary that is an invoice shows its number and customer.
    const bool factura = !Controles["NumeroFactura"]->Text().trimmed().isEmpty();
    for (const char* n : {"NumeroFactura", "Cliente", "NombreFiscal", "Direccion", "Poblacion", "Provincia", "Postal",
                          "Nif", "NombreComercial"})
        Controles[n]->setVisible(factura);
}

void TF110::Barra1AntesdeLeer(bool& NoLeer) {
    NoLeer = false;
    // A summary marked deleted is never shown.
    if (LeerRegistro3(415, Controles["Tienda"]->Valor().toInt(), Controles["Fecha"]->Valor().toInt(),
                      Controles["Agrupacion"]->Valor().toInt()) &&
        campo::Txt(415, "BOR").trimmed() == QLatin1String("*"))
        NoLeer = true;
}

void TF110::Barra1PreguntasGrabar(bool& NoGrabar) {
    // Only the lines of a stored summary are saved; a summary is never made here.
    if (Barra1->Insertar) {
        ui::Avisos().Aviso(QStringLiteral("No existe el resumen"), QString());
        NoGrabar = true;
    }
}

std::map<int, QString> TF110::Lineas(int Fichero) const {
    std::map<int, QString> r;
    const QString campos = Fichero == 416 ? QStringLiteral("LIN,TOT,FPAG,PAG,CTACOB,PERCON,SERCON,DOCCON,BOR")
                                          : QStringLiteral("LIN,CTAING,IMP");
    auto q = AbrirConsultaFichero(Fichero, QStringLiteral("LIN"), campos,
                                  QStringList{QStringLiteral("TIE=") + Ent(Controles["Tienda"]->Valor().toInt()),
                                              QStringLiteral("FEC=") + Ent(Controles["Fecha"]->Valor().toInt()),
                                              QStringLiteral("COD=") + Ent(Controles["Agrupacion"]->Valor().toInt())}
                                      .join(kSep),
                                  ocCargarTodo);
    const QStringList nombres = campos.split(QLatin1Char(','));
    for (; q && !q->Eof(); q->Next()) {
        QStringList v;
        for (const QString& n : nombres) v << q->Valor(n).toString().trimmed();
        r[q->Valor(QStringLiteral("LIN")).toInt()] = v.join(kSep);
    }
    CerrarConsulta(q);
    return r;
}

void TF110::Barra1OtrosProcesos() {
    // Inside the save's transaction, the lines written: a changed or new
    // collection line is marked, and any change of the lines marks the
    // summary, for the accounting link to post it again.
    const int tie = Controles["Tienda"]->Valor().toInt(), fec = Controles["Fecha"]->Valor().toInt(),
              cod = Controles["Agrupacion"]->Valor().toInt();
    const std::map<int, QString> ahora416 = Lineas(416), ahora417 = Lineas(417);
    const QString clave = QStringList{Ent(tie), Ent(fec), Ent(cod)}.join(kSep);
    for (const auto& [lin, valores] : ahora416) {
        const auto a = antes416_.find(lin);
        if (a != antes416_.end() && a->second == valores) continue;
        // Numbers only: the key cannot hold the separator.
        if (!ModificarRegistro(416, clave + kSep + Ent(lin), QStringLiteral("MOD"), QStringLiteral("*")))
            throw db::ErrorBD(QStringLiteral("No se ha podido marcar el cobro %1").arg(lin));
    }
    // Numbers only: the key cannot hold the separator.
    if ((ahora416 != antes416_ || ahora417 != antes417_) &&
        !ModificarRegistro(415, clave, QStringLiteral("MOD"), QStringLiteral("*")))
        throw db::ErrorBD(QStringLiteral("No se ha podido marcar el resumen"));
}

void TF110::Barra1Funcion(int Funcion) {
    try {
        if (Funcion == 6) {
            Controles["Busqueda"]->SetValor(0);
            BusquedaPulsaBoton();
            if (auto* c = dynamic_cast<TEntradaConsulta*>(Controles["Busqueda"])) c->ClickenBoton();
            BusquedaExit();
        } else if (Funcion == 9 || Funcion == 11) {
            Controles["Agrupacion"]->setFocus();
            Paso(Funcion == 11);
        }
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

void TF110::CerrarBusqueda() {
    if (auto* c = dynamic_cast<TEntradaConsulta*>(Controles["Busqueda"])) c->FicheroDataSet = nullptr;
    if (!SiBusqueda) return;
    if (TAplicacion* app = ObtenerAplicacion()) app->CerrarFicheroClientDataSet(FicBusqueda, NFicBusqueda);
    FicBusqueda = nullptr;
    SiBusqueda = false;
}

void TF110::BusquedaPulsaBoton() {
    CerrarBusqueda();
    TAplicacion* app = ObtenerAplicacion();
    if (!app) return;
    auto tabla = CrearTablaMemoria(QStringLiteral("FicBusqueda_P15"),
                                   QStringLiteral("I_LIN*,I_TIE,I_FEC,I_COD,S60_DES,R_TOT,S30_NFAC,S40_CLI"));
    tabla->CrearTabla();
    FicBusqueda = app->AbrirFicheroClientDataSet(std::move(tabla), NFicBusqueda);
    if (!FicBusqueda) return;
    SiBusqueda = true;
    QStringList c{QStringLiteral("(BOR='' OR BOR IS NULL)")};
    if (const int t = Controles["Tienda"]->Valor().toInt(); t != 0) c << QStringLiteral("TIE=") + Ent(t);
    if (const int f = Controles["Fecha"]->Valor().toInt(); f != 0) c << QStringLiteral("FEC=") + Ent(f);
    AbrirMensaje(QStringLiteral("Generando Busqueda de Agrupaciones Cierres..."), true);
    auto q = AbrirConsultaFichero(415, QStringLiteral("TIE,FEC,COD"), QStringLiteral("TIE,FEC,COD,DES,FIS,TOT,NFAC"),
                                  c.join(kSep), ocCargarTodo);
    int lin = 0;
    for (; q && !q->Eof(); q->Next()) {
        if (ActualizarMensaje(QString::fromUtf8("Fecha Nº: ") + FechaTexto(q->Valor(QStringLiteral("FEC")).toInt())))
            break;
        FicBusqueda->AnadirFila({++lin, q->Valor(QStringLiteral("TIE")).toInt(), q->Valor(QStringLiteral("FEC")).toInt(),
                                 q->Valor(QStringLiteral("COD")).toInt(), q->Valor(QStringLiteral("DES")).toString().trimmed(),
                                 q->Valor(QStringLiteral("TOT")).toDouble(), q->Valor(QStringLiteral("NFAC")).toString().trimmed(),
                                 q->Valor(QStringLiteral("FIS")).toString().trimmed()});
    }
    CerrarConsulta(q);
    CerrarMensaje();
    FicBusqueda->First();
    if (auto* b = dynamic_cast<TEntradaConsulta*>(Controles["Busqueda"])) {
        b->FicheroDataSet = FicBusqueda;
        b->FicheroSalida = NFicBusqueda;
    }
}

void TF110::BusquedaExit() {
    if (SiBusqueda && FicBusqueda &&
        FicBusqueda->Locate({QStringLiteral("LIN")}, {Controles["Busqueda"]->Valor().toInt()})) {
        const int t = FicBusqueda->Valor(QStringLiteral("TIE")).toInt(), f = FicBusqueda->Valor(QStringLiteral("FEC")).toInt(),
                  c = FicBusqueda->Valor(QStringLiteral("COD")).toInt();
        CerrarBusqueda();
        Leer(t, f, c);
        return;
    }
    CerrarBusqueda();
}

void TF110::Leer(int Tienda, int Fecha, int Codigo) {
    Controles["Tienda"]->SetValor(Tienda);
    Controles["Fecha"]->SetValor(Fecha);
    Controles["Agrupacion"]->SetValor(Codigo);
    Barra1->SalidaCampoClave(3, Controles["Agrupacion"]);
}

void TF110::Paso(bool Siguiente) {
    const int tienda = Controles["Tienda"]->Valor().toInt();
    int fecha = Controles["Fecha"]->Valor().toInt();
    const int numero = Controles["Agrupacion"]->Valor().toInt();
    const QString tie = QStringLiteral("TIE=") + Ent(tienda);
    const int orden = Siguiente ? 0 : ocDescendente;
    const auto primero = [&](const QString& Orden, const QStringList& c, const char* Campo) {
        auto q = AbrirConsultaFichero(415, Orden, QString::fromLatin1(Campo), c.join(kSep), orden);
        const int v = q && !q->Eof() ? q->Valor(QString::fromLatin1(Campo)).toInt() : 0;
        CerrarConsulta(q);
        return v;
    };
    if (fecha == 0) fecha = primero(QStringLiteral("FEC"), {tie}, "FEC");
    if (fecha == 0) return;
    QStringList c{tie, QStringLiteral("FEC=") + Ent(fecha)};
    if (numero != 0) c << QStringLiteral("COD") + (Siguiente ? QLatin1Char('>') : QLatin1Char('<')) + Ent(numero);
    int codigo = primero(QStringLiteral("COD"), c, "COD");
    if (codigo == 0) {
        fecha = primero(QStringLiteral("FEC"),
                        {tie, QStringLiteral("FEC") + (Siguiente ? QLatin1Char('>') : QLatin1Char('<')) + Ent(fecha)}, "FEC");
        if (fecha == 0) return;
        codigo = primero(QStringLiteral("COD"), {tie, QStringLiteral("FEC=") + Ent(fecha)}, "COD");
    }
    if (codigo != 0) Leer(tienda, fecha, codigo);
}

}  // namespace vkt
