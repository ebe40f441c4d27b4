#include "pos/TF109.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <map>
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

const BotonesBarra kBotones109{1, 2, 0, 3,
                               {{1, "Diskette", "Grabar Cierre"},
                                {2, "Borrado", "Borrar Cierre"},
                                {3, "Nuevo", "Inicializar pantalla"},
                                {5, "Pantalla", "Visualización del Cierre."},
                                {6, "Listado", "Impresión del Cierre."},
                                {8, "Listado", "Impresión del Cierre en formato Ticket."},
                                {11, "Proceso", "Generar cierre de TPV 4B"}}};

const QChar kSep(0x00FF);

int HoyAaaammdd() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QString Ent(long long x) { return QString::number(x); }
QString Juntar(const QStringList& v) { return v.join(kSep); }

// The rows of one list of the closing, in order of first appearance.
struct Entrada {
    QString Codigo;
    QString Nombre;
    double Importe = 0;
    int Numero = 0;
};

Entrada& Buscar(std::vector<Entrada>& v, const QString& Codigo, const std::function<QString()>& Nombre) {
    for (Entrada& e : v)
        if (e.Codigo == Codigo) return e;
    v.push_back({Codigo, Nombre ? Nombre() : QString(), 0, 0});
    return v.back();
}

QString FechaPunto(int Fecha) { return FechaTexto(Fecha); }

}  // namespace

double ImporteRecuento(const int (&Euros)[9], const int (&Centimos)[6]) {
    static const int kEuros[9] = {500, 200, 100, 50, 20, 10, 5, 2, 1};
    static const int kCentimos[6] = {50, 20, 10, 5, 2, 1};
    // Counted in cents, so the sum is exact.
    long long cents = 0;
    for (int i = 0; i < 9; ++i) cents += static_cast<long long>(Euros[i]) * kEuros[i] * 100;
    for (int i = 0; i < 6; ++i) cents += static_cast<long long>(Centimos[i]) * kCentimos[i];
    return RedondearImporte(cents / 100.0);
}

const std::vector<CampoFormulario>& TF109::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = [] {
        // Left: the closing, then the bounds and the details of the report
        // (not stored: no bar clears them when it reads or starts a
        // closing); right: the count of the drawer.
        std::vector<CampoFormulario> v;
        FilasCabeceraCierre(v);
        v.insert(v.end(), {
            C{"EtiAcotaciones", "", 0, 0, TeEtiqueta, Texto, 0, "Acotaciones"}.En(6, 8, 200).EnGrupo("GrupoAcotaciones"),
            C{"FechaAcotacionIni", "", 0, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.En(7, 16, 90, 100).EnGrupo("GrupoAcotaciones"),
            C{"FechaAcotacionFin", "", 0, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.En(8, 16, 90, 100).EnGrupo("GrupoAcotaciones"),
            C{"EtiDetallar", "", 0, 0, TeEtiqueta, Texto, 0, "Detallar"}.En(10, 8, 200).EnGrupo("GrupoDetallar"),
        });
        FilasDetallesCierre(v, 11, "GrupoDetallar");
        FilasRecuentoCierre(v);
        return v;
    }();
    return t;
}

TF109::TF109(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Cierre de Caja"));
    resize(800, 700);
    const DisposicionMaestro d = DisponerMaestro(this, 412, kBotones109, 450);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna(QStringLiteral("TIE"), QStringLiteral("Tienda"), 60);
    Tabla1->AnadirColumna(QStringLiteral("FEC"), QStringLiteral("Fecha Cierre"), 90);
    Tabla1->AnadirColumna(QStringLiteral("FECAPE"), QStringLiteral("Fecha apertura"), 90);
    Tabla1->AnadirColumna(QStringLiteral("IMP"), QStringLiteral("Importe Cierre"), 100);
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos());
    Controles.Exigir({"Tienda", "Fecha", "FechaApertura", "ImporteEuros", "Observaciones", "E1", "E2", "E3", "E4",
                      "E5", "E6", "E7", "E8", "E9", "C1", "C2", "C3", "C4", "C5", "C6", "FechaAcotacionIni",
                      "FechaAcotacionFin", "FormasPago", "Familias", "Vendedores", "EspecificarSalidas",
                      "EspecificarDevoluciones", "EspecificarVales", "EspecificarEntradas"});
    Barra1->SetCampoClave(1, Controles["Tienda"]);
    Barra1->SetCampoClave(2, Controles["Fecha"]);
    Barra1->CampoFoco = Controles["ImporteEuros"];
    // The closing record is deleted by the delete's own handler, after its
    // undo has read what the closing kept.
    Barra1->NoBorrarMaestro = true;
    Controles["FechaApertura"]->setToolTip(QStringLiteral("Fecha de la Apertura."));
    Controles["ImporteEuros"]->setToolTip(QStringLiteral("Importe del cierre en Euros"));
    static const int kBilletes[7] = {500, 200, 100, 50, 20, 10, 5};
    for (int i = 0; i < 7; ++i)
        Controles["E" + Ent(i + 1)]->setToolTip(QString::fromUtf8("Billetes de %1 €.").arg(kBilletes[i]));
    Controles["E8"]->setToolTip(QString::fromUtf8("Monedas de 2 €."));
    Controles["E9"]->setToolTip(QString::fromUtf8("Monedas de 1 €."));

    FicSimulacion = CrearTablaMemoria(QStringLiteral("FicSimulacion_109"),
                                      QStringLiteral("I_LIN*,S100_TEXTO,R_IMP,R_IMP2,I_NUM"));
    FicSimulacion->Open();

    const RParametrosActual& p = ParametrosActual();
    if (!p.SiVales) {
        Controles["EspecificarVales"]->setVisible(false);
        Controles["EspecificarVales"]->SetText(QString());
    }
    if (!p.SiMultiTienda) Controles["Tienda"]->setVisible(false);
    if (!p.SiVales || !p.SiMultiTienda) CerrarHuecos(this);

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->TamanoLetra = 10;
    Informe1->Cabecera = QStringList{QStringLiteral("{1}1{4}LIN{5}Codigo{7}5000{9}2"), QStringLiteral("{1}1{4}TEXTO{7}5{9}1"),
                                     QStringLiteral("{1}1{4}IMP2{7}340{8}99{9}14"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}450{8}99{9}14"),
                                     QStringLiteral("{1}1{4}NUM{5}Ventas.{7}650{8}99{9}2")};
    Informe2 = std::make_unique<TInforme>();
    Informe2->Aplicacion = ObtenerAplicacion();
    Informe2->Fichero = 413;
    Informe2->TamanoLetra = 8;
    Informe2->Cabecera = QStringList{QStringLiteral("{1}1{4}FEC{5}Fecha{7}2000{9}2"), QStringLiteral("{1}1{4}LIN{5}Linea{7}2000{9}2"),
                                     QStringLiteral("{1}1{4}TEXTO{7}1{9}1"), QStringLiteral("{1}1{4}IMP2{7}300{8}99{9}14"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}400{8}99{9}14"),
                                     QStringLiteral("{1}1{4}NUM{5}Ventas{7}550{8}99{9}2")};

    Controles["Tienda"]->OnSalidaconCambio = [this](QObject*) { TiendaSalidaconCambio(); };
    for (const char* n : {"E1", "E2", "E3", "E4", "E5", "E6", "E7", "E8", "E9", "C1", "C2", "C3", "C4", "C5", "C6"})
        Controles[n]->OnSalidaconCambio = [this](QObject*) { E1SalidaconCambio(); };
    Barra1->OnPreguntasGrabar = [this](QObject*, bool& no) { Barra1PreguntasGrabar(no); };
    Barra1->OnAntesdeGrabar = [this](QObject*, bool& no) { Barra1AntesdeGrabar(no); };
    Barra1->OnOtrosProcesos = [this](QObject*) { Barra1OtrosProcesos(); };
    Barra1->OnDespuesdeGrabar = [this](QObject*) { Barra1DespuesdeGrabar(); };
    Barra1->OnAntesdeBorrar = [this](QObject*, bool& no) { Barra1AntesdeBorrar(no); };
    Barra1->OnBorrar = [this](QObject*) { Barra1Borrar(); };
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
}

TF109::~TF109() {
    if (Informe1) Informe1->FicheroDataSet = nullptr;
}

void TF109::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    // A missing setting closes the window once the message is read.
    if (!FormActivate()) QTimer::singleShot(0, this, [this] { close(); });
}

bool TF109::FormActivate() {
    const RParametrosActual& p = ParametrosActual();
    if (p.SiMultiTienda) {
        if (p.TiendaDefecto != 0) {
            Controles["Tienda"]->SetValor(p.TiendaDefecto);
            Controles["Tienda"]->setEnabled(false);  // the workstation closes only its own shop
        }
    } else {
        Controles["Tienda"]->SetValor(1);
        Barra1->SalidaCampoClave(1, Controles["Tienda"]);
    }
    if (p.ClienteDefectoTPV == 0) {
        ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar en parámetros un clientes por defecto para TPV"), QString());
        return false;
    }
    TAplicacion* app = ObtenerAplicacion();
    const bool contabilidad = app && app->ExisteAplicacion[8];
    if (p.ImporteMaximoAgrupacion == 0 && contabilidad &&
        !ui::Avisos().Confirmar(
            QString::fromUtf8("No se ha indicado en parámetros un importe máximo de agrupación de Facturas Simplificadas"),
            QString::fromUtf8("¿Desea continuar? (la contabilización sera un asiento por tiquet)"), false))
        return false;
    if (p.NomImpresoraTicket.trimmed().isEmpty()) {
        ui::Avisos().Aviso(QStringLiteral("No se ha Configurado la impresora de ticket en Parametos del TPV"),
                           QStringLiteral("No se podra imprimir el cierre en formato ticket"));
        if (QWidget* b = Barra1->Iconos[8]) b->setEnabled(false);
    }
    BuscarAperturaPendiente();
    MarcarDetalles();
    if (QWidget* b = Barra1->Iconos[11]) b->setEnabled(false);
    if (Controles["Tienda"]->Valor().toInt() == 0) Controles["Tienda"]->setFocus();
    return true;
}

void TF109::MarcarDetalles() {
    for (const char* n : {"FormasPago", "Vendedores", "Familias", "EspecificarSalidas", "EspecificarDevoluciones"})
        Controles[n]->SetText(QStringLiteral("*"));
    Controles["EspecificarEntradas"]->SetText(QString());
    if (ParametrosActual().SiVales) Controles["EspecificarVales"]->SetText(QStringLiteral("*"));
}

void TF109::BuscarAperturaPendiente() {
    const int tienda = Controles["Tienda"]->Valor().toInt();
    if (tienda == 0) return;  // no shop chosen yet: its change searches
    const int hoy = HoyAaaammdd();
    const int apertura = AperturaPendienteCierre(tienda, hoy);
    if (apertura == 0) ui::Avisos().Aviso(QStringLiteral("No existe ninguna apertura pendiente de cierre"), QString());
    Controles["Fecha"]->SetValor(hoy);
    Barra1->SalidaCampoClave(2, Controles["Fecha"]);
    if (apertura == 0) return;
    Controles["FechaApertura"]->SetValor(apertura);
    Controles["FechaApertura"]->setFocus();
}

void TF109::TiendaSalidaconCambio() {
    BuscarAperturaPendiente();
    MarcarDetalles();
}

void TF109::E1SalidaconCambio() {
    int euros[9], centimos[6];
    for (int i = 0; i < 9; ++i) euros[i] = Controles["E" + Ent(i + 1)]->Valor().toInt();
    for (int i = 0; i < 6; ++i) centimos[i] = Controles["C" + Ent(i + 1)]->Valor().toInt();
    Controles["ImporteEuros"]->SetValor(ImporteRecuento(euros, centimos));
}

bool TF109::PedirContrasena(const QString& Guardada) {
    if (Guardada.isEmpty()) return true;
    TAplicacion* app = ObtenerAplicacion();
    if (!app || !app->Servicios.FormularioContrasena) return false;
    const std::optional<QString> t = app->Servicios.FormularioContrasena(0);
    return t && *t == Guardada;
}

// ---------------------------------------------------------------------------
// Save and delete

void TF109::Barra1PreguntasGrabar(bool& NoGrabar) {
    FecCierreGenerado = 0;
    NoSeguir = false;
    Regenerar = !Barra1->Insertar;
    if (Regenerar && !PedirContrasena(ParametrosActual().ContrasenaCierre)) {
        NoSeguir = true;
        NoGrabar = true;
        return;
    }
    if (Controles["FechaApertura"]->Valor().toInt() == 0) {
        ui::Avisos().Aviso(QStringLiteral("No existe ninguna apertura, pediente de cierre"), QString());
        NoGrabar = true;
    }
}

void TF109::Barra1AntesdeGrabar(bool& NoGrabar) {
    if (NoSeguir) NoGrabar = true;
}

void TF109::Barra1OtrosProcesos() {
    if (NoSeguir) return;
    // One transaction: the undo of the stored closing, its new stamps and
    // lines and the groupings; any failure leaves the previous closing.
    if (Regenerar) {
        BorrarAgrupaciones();
        BorrarCierre(false);
    }
    GenerarCierre(false);
    AgruparTickets();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    if (db::UnidadTrabajo* u = Barra1->Unidad())
        u->Despues([] { ui::Avisos().Aviso(QStringLiteral("Cierre generado"), QString()); });
    FecCierreGenerado = fecha;
}

void TF109::Barra1DespuesdeGrabar() {
    Controles["ImporteEuros"]->setFocus();
    if (FecCierreGenerado == 0) return;
    Controles["Fecha"]->SetValor(FecCierreGenerado);
    Barra1->SalidaCampoClave(2, Controles["Fecha"]);
}

void TF109::Barra1AntesdeBorrar(bool& NoBorrar) {
    NoSeguir = false;
    QString clave;
    if (LeerRegistro1(16, 1)) clave = security::LeerSecreto(campo::Txt(16, "CLACIE"));
    if (!PedirContrasena(clave)) {
        NoSeguir = true;
        NoBorrar = true;
    }
}

void TF109::Barra1Borrar() {
    if (NoSeguir) return;
    const QVariant tienda = Controles["Tienda"]->Valor(), fecha = Controles["Fecha"]->Valor();
    if (!LeerRegistro2(412, tienda, fecha)) throw db::ErrorBD(QStringLiteral("El cierre ya no existe"));
    BorrarAgrupaciones();
    BorrarCierre(true);
    BorrarRegistro2(412, tienda, fecha);
}

// ---------------------------------------------------------------------------
// Function keys

void TF109::Barra1Funcion(int Funcion) {
    if (Funcion == 41) {
        focusNextPrevChild(false);
        return;
    }
    if (Funcion != 5 && Funcion != 6 && Funcion != 8) return;
    // Without a ticket printer its key does nothing, as its button.
    if (Funcion == 8 && ParametrosActual().NomImpresoraTicket.trimmed().isEmpty()) return;
    const bool nuevo = Barra1->Insertar;
    if (Funcion != 8 && (Controles["Fecha"]->Valor().toInt() == 0 || Controles["FechaApertura"]->Valor().toInt() == 0)) {
        ui::Avisos().Aviso(QStringLiteral("No se ha indicado fecha de cierre o apertura"), QString());
        return;
    }
    try {
        if (!nuevo) {
            if (Funcion == 8)
                ImprimirCierreTicket(false);
            else
                ListarCierre(Funcion);
            return;
        }
        ui::Avisos().Aviso(QStringLiteral("EL cierre no esta generado."),
                           Funcion == 5 ? QStringLiteral("Se visualizar la simulación del cierre")
                                        : QString::fromUtf8("Se imprimirá la simulación del cierre"));
        if (!PedirContrasena(ParametrosActual().ContrasenaCierre)) return;
        GenerarCierre(true);
        if (Funcion == 8)
            ImprimirCierreTicket(true);
        else
            ListarSimulacion(Funcion);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

// ---------------------------------------------------------------------------
// The closing computation

void TF109::GenerarCierre(bool Simulacion) {
    const RParametrosActual& p = ParametrosActual();
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    const int desde = Controles["FechaAcotacionIni"]->Valor().toInt();
    const int hasta = Controles["FechaAcotacionFin"]->Valor().toInt();
    const auto marcado = [this](const char* n) { return Controles[n]->Text().trimmed() == QLatin1String("*"); };
    const bool conFormas = marcado("FormasPago"), conFamilias = marcado("Familias"),
               conVendedores = marcado("Vendedores"), conSalidas = marcado("EspecificarSalidas"),
               conDevoluciones = marcado("EspecificarDevoluciones"), conVales = marcado("EspecificarVales");

    AbrirMensaje(QStringLiteral("Generando cierre"), false);
    struct Cerrar {
        ~Cerrar() { CerrarMensaje(); }
    } cerrar;
    LineasCierre lineas(tienda, fecha, Simulacion ? FicSimulacion.get() : nullptr);
    SellosCierre sellos(tienda, fecha);

    QStringList series;
    if (p.SiMultiTienda && p.IncluirCobroEnCierre) {
        auto q = AbrirConsultaFichero(134, QStringLiteral("COD,SER"), QStringLiteral("SER"),
                                      QStringLiteral("COD=") + Ent(tienda));
        for (; q && !q->Eof(); q->Next()) series << q->Valor(QStringLiteral("SER")).toString().trimmed();
        CerrarConsulta(q);
    }

    double cierre = 0;
    int fechaApertura = 0;
    if (Simulacion) {
        cierre = Controles["ImporteEuros"]->Valor().toDouble();
        fechaApertura = Controles["FechaApertura"]->Valor().toInt();
    } else if (LeerRegistro2(412, tienda, fecha)) {
        cierre = campo::Rea(412, "IMP");
        fechaApertura = campo::Ent(412, "FECAPE");
    }
    double apertura = 0;
    if (LeerRegistro2(410, tienda, fechaApertura)) {
        apertura = campo::Rea(410, "IMP");
        sellos.Apertura(fechaApertura);
    }

    QStringList acotado;
    const auto cotas = [&](const char* campo) {
        QStringList c;
        if (desde != 0) c << QString::fromLatin1(campo) + QStringLiteral(">=") + Ent(desde);
        if (hasta != 0) c << QString::fromLatin1(campo) + QStringLiteral("<=") + Ent(hasta);
        return c;
    };
    const QString abierto = QStringLiteral("(CIE=0 OR CIE IS NULL)");

    // Withdrawals.
    double salidas = 0;
    int nSalidas = 0;
    std::vector<Entrada> detalleSalidas;
    {
        auto q = AbrirConsultaFichero(411, QStringLiteral("TIE,COD"), QStringLiteral("COD,CIE,IMP,RAZ"),
                                      Juntar(QStringList{abierto, QStringLiteral("TIE=") + Ent(tienda)} + cotas("FEC")),
                                      ocCargarTodo);
        for (; q && !q->Eof(); q->Next()) {
            const double imp = q->Valor(QStringLiteral("IMP")).toDouble();
            ++nSalidas;
            salidas = RedondearImporte(salidas + imp);
            detalleSalidas.push_back({QString(), q->Valor(QStringLiteral("RAZ")).toString().trimmed(), imp, 0});
            sellos.Salida(q->Valor(QStringLiteral("COD")).toInt());
        }
        CerrarConsulta(q);
    }

    // Tickets.
    double ventas = 0, devoluciones = 0, cajaSimp = 0, cajaFac = 0, emitidos = 0, recogidos = 0, sinFamilia = 0,
           sinVendedor = 0;
    int nTiques = 0, nDevoluciones = 0, nSimp = 0, nFac = 0, lineasSinFamilia = 0, tiquesSinVendedor = 0;
    std::vector<Entrada> detalleDevoluciones, formas, familias, vendedores, valesEmitidos, valesRecogidos;
    // The payment methods as read once per run.
    struct FormaPago {
        bool Existe = false;
        QString Nombre;
        int Caja = 0;
    };
    std::map<int, FormaPago> formasLeidas;
    const auto formaPago = [&](int pag) -> const FormaPago& {
        auto i = formasLeidas.find(pag);
        if (i != formasLeidas.end()) return i->second;
        FormaPago f;
        if (LeerRegistro1(6, pag)) f = {true, campo::Txt(6, "NOM"), campo::Ent(6, "CAJ")};
        return formasLeidas.emplace(pag, f).first->second;
    };
    const auto anadirForma = [&](int pag, double importe, const std::function<QString()>& nombre) {
        Entrada& e = Buscar(formas, Ent(pag), nombre);
        e.Importe += importe;
        ++e.Numero;
    };
    {
        auto q = AbrirConsultaFichero(
            407, QStringLiteral("TIE,ANO,SER,COD"),
            QStringLiteral("ANO,SER,COD,PAG,VEN,TOT,FEC,HOR,IMP1,PAG1,IMP2,PAG2,IMP3,PAG3,AVALE,SVALE,CVALE,IVALE,AVALP,"
                           "SVALP,CVALP,IVALP,DOCEMI,NOM_409_VEN"),
            Juntar(QStringList{QStringLiteral("TIE=") + Ent(tienda), abierto} + cotas("FEC")), ocCargarTodo);
        // The lines of these tickets, read in one pass per year and series
        // over the range of their numbers, in key order.
        struct LineaFamilia {
            double Neto = 0;
            QString Familia;
        };
        QHash<QString, std::vector<LineaFamilia>> lineasTique;
        const auto claveTique = [](int ano, const QString& ser, int cod) {
            return Ent(ano) + kSep + ser + kSep + Ent(cod);
        };
        if (conFamilias && q) {
            std::map<std::pair<int, QString>, std::pair<int, int>> rangos;
            for (q->First(); !q->Eof(); q->Next()) {
                const int cod = q->Valor(QStringLiteral("COD")).toInt();
                auto [i, nuevo] = rangos.try_emplace({q->Valor(QStringLiteral("ANO")).toInt(),
                                                      q->Valor(QStringLiteral("SER")).toString().trimmed()},
                                                     cod, cod);
                if (!nuevo) i->second = {std::min(i->second.first, cod), std::max(i->second.second, cod)};
            }
            q->First();
            for (const auto& [serie, rango] : rangos) {
                auto l = AbrirConsultaFichero(
                    408, QStringLiteral("TIE,ANO,SER,COD,LIN"), QStringLiteral("ANO,SER,COD,NETLIN,ART,FAM_9_ART"),
                    Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("ANO=") + Ent(serie.first),
                            QStringLiteral("SER=") + TextoCondicion(serie.second),
                            QStringLiteral("COD>=") + Ent(rango.first), QStringLiteral("COD<=") + Ent(rango.second)}));
                for (; l && !l->Eof(); l->Next())
                    lineasTique[claveTique(serie.first, serie.second, l->Valor(QStringLiteral("COD")).toInt())].push_back(
                        {l->Valor(QStringLiteral("NETLIN")).toDouble(),
                         l->Valor(QStringLiteral("FAM_9_ART")).toString().trimmed()});
                CerrarConsulta(l);
            }
        }
        QSet<QString> familiasInexistentes;
        for (; q && !q->Eof(); q->Next()) {
            const auto v = [&](const char* c) { return q->Valor(QString::fromLatin1(c)); };
            const int ano = v("ANO").toInt(), cod = v("COD").toInt();
            const QString ser = v("SER").toString().trimmed();
            ActualizarMensaje(FechaTexto(v("FEC").toInt()) + QStringLiteral(" - ") + MinutosHoraTexto(v("HOR").toInt()) +
                              QLatin1Char('h'));
            const double tot = v("TOT").toDouble();
            const bool factura = v("DOCEMI").toInt() == 2;
            ventas += tot;
            ++nTiques;
            sellos.Tique(ano, ser, cod);
            double resto = tot;
            if (tot < 0) {
                devoluciones += tot;
                ++nDevoluciones;
                if (conDevoluciones)
                    detalleDevoluciones.push_back(
                        {QString(), (factura ? QStringLiteral("Factura ") : QStringLiteral("Fac simp. ")) + ser + '.' + Ent(cod),
                         tot, 0});
            }
            if (p.SiVales) {
                if (v("CVALE").toInt() != 0) {
                    valesEmitidos.push_back({QString(), Ent(v("AVALE").toInt()) + '.' + v("SVALE").toString().trimmed() + '.' +
                                                            Ent(v("CVALE").toInt()),
                                             v("IVALE").toDouble(), 0});
                    emitidos = RedondearImporte(emitidos + v("IVALE").toDouble());
                }
                if (v("CVALP").toInt() != 0) {
                    valesRecogidos.push_back({QString(), Ent(v("AVALP").toInt()) + '.' + v("SVALP").toString().trimmed() + '.' +
                                                             Ent(v("CVALP").toInt()),
                                              v("IVALP").toDouble(), 0});
                    resto = RedondearImporte(resto - v("IVALP").toDouble());
                    recogidos = RedondearImporte(recogidos + v("IVALP").toDouble());
                }
            }
            for (int k = 1; k <= 3; ++k) {
                const double imp = q->Valor("IMP" + Ent(k)).toDouble();
                const int pag = q->Valor("PAG" + Ent(k)).toInt();
                if (imp == 0 || pag == 0) continue;
                double importe = imp;
                if (RedondearImporte(resto - imp) <= 0) importe = resto;  // the excess was change
                // A sale never counts a slot below 0: a voucher worth more
                // than the ticket leaves no negative cash.
                if (tot >= 0 && importe < 0) importe = 0;
                const FormaPago& forma = formaPago(pag);
                if (!forma.Existe) continue;
                const QString nombre = forma.Nombre;
                if (forma.Caja == 1) {
                    if (factura) {
                        cajaFac += importe;
                        ++nFac;
                    } else {
                        cajaSimp += importe;
                        ++nSimp;
                    }
                }
                resto = RedondearImporte(resto - importe);
                anadirForma(pag, importe, [&] { return nombre; });
            }
            if (conFamilias) {
                for (const LineaFamilia& l : lineasTique.value(claveTique(ano, ser, cod))) {
                    const QString& fam = l.Familia;
                    auto e = std::find_if(familias.begin(), familias.end(), [&](const Entrada& x) { return x.Codigo == fam; });
                    if (e == familias.end() && !fam.isEmpty() && fam != QLatin1String("0") &&
                        !familiasInexistentes.contains(fam)) {
                        if (LeerRegistro1(12, fam)) {
                            familias.push_back({fam, campo::Txt(12, "NOM"), 0, 0});
                            e = familias.end() - 1;
                        } else {
                            familiasInexistentes.insert(fam);
                        }
                    }
                    // No family, or one the families file lacks.
                    if (e == familias.end()) {
                        sinFamilia += l.Neto;
                        ++lineasSinFamilia;
                        continue;
                    }
                    e->Importe += l.Neto;
                    ++e->Numero;
                }
            }
            if (conVendedores) {
                const int ven = v("VEN").toInt();
                const QString nombre = v("NOM_409_VEN").toString().trimmed();
                if (ven == 0 || nombre.isEmpty()) {
                    sinVendedor += tot;
                    ++tiquesSinVendedor;
                } else {
                    Entrada& e = Buscar(vendedores, Ent(ven), [&] { return nombre; });
                    e.Importe += tot;
                    ++e.Numero;
                }
            }
        }
        CerrarConsulta(q);
    }

    // Collections of delivery notes and invoices.
    std::vector<Entrada> porAlbaran, porFactura;
    if (p.IncluirCobroEnCierre) {
        QStringList c{abierto};
        for (const QString& x : cotas("FPAG")) c << x;
        c << QStringLiteral("(CAJ_6_PAG=1 OR CAJ_6_PAG=2)") << QStringLiteral("COB='*'")
          << QStringLiteral("(BOR IS NULL OR BOR='')");
        if (!series.isEmpty()) {
            QStringList s;
            for (const QString& x : series) s << QStringLiteral("(SER=") + TextoCondicion(x) + QLatin1Char(')');
            c << QLatin1Char('(') + s.join(QStringLiteral(" OR ")) + QLatin1Char(')');
        }
        for (const auto& [fichero, enlace, fechas] :
             {std::tuple{103, "FEC_17_ANO_SER_FAC AS FECHADOC", &porAlbaran},
              std::tuple{28, "FEC_19_ANO_SER_FAC AS FECHADOC", &porFactura}}) {
            auto q = AbrirConsultaFichero(fichero, QStringLiteral("ANO,SER,FAC,COD"),
                                          QStringLiteral("ANO,SER,FAC,COD,PAG,FPAG,IMPCOB,NOM_6_PAG,CAJ_6_PAG,") +
                                              QString::fromLatin1(enlace),
                                          Juntar(c), ocCargarTodo);
            for (; q && !q->Eof(); q->Next()) {
                const auto v = [&](const char* n) { return q->Valor(QString::fromLatin1(n)); };
                const int ano = v("ANO").toInt(), fac = v("FAC").toInt(), cod = v("COD").toInt();
                const QString ser = v("SER").toString().trimmed();
                ActualizarMensaje(Ent(ano) + '.' + ser + '.' + Ent(fac) + '.' + Ent(cod) + QStringLiteral(" - ") +
                                  FechaTexto(v("FPAG").toInt()));
                const double imp = v("IMPCOB").toDouble();
                if (v("CAJ_6_PAG").toInt() == 1) {
                    const int f = v("FECHADOC").toInt();
                    Entrada& e = Buscar(*fechas, Ent(f), nullptr);
                    e.Importe += imp;
                    ++e.Numero;
                }
                sellos.Cobro(fichero, ano, ser, fac, cod);
                const QString nombre = v("NOM_6_PAG").toString().trimmed();
                anadirForma(v("PAG").toInt(), imp, [&] { return nombre; });
            }
            CerrarConsulta(q);
        }
    }

    if (!Simulacion) sellos.Sellar();

    ActualizarMensaje(QStringLiteral("Generando informe de cierre"));
    double movimientos = cajaSimp + cajaFac;
    int nMovimientos = nSimp + nFac;
    for (const auto* v : {&porAlbaran, &porFactura})
        for (const Entrada& e : *v) {
            movimientos += e.Importe;
            nMovimientos += e.Numero;
        }
    const double enCaja = RedondearImporte(movimientos + apertura - salidas);
    const double diferencia = RedondearImporte(cierre - enCaja);

    lineas.Importe(QStringLiteral("APERTURA DE CAJA"), apertura);
    lineas.ImporteNumero(QStringLiteral("SALIDAS DE CAJA"), salidas * -1, nSalidas);
    lineas.ImporteNumero(QStringLiteral("MOVIMIENTOS EFECTIVO"), RedondearImporte(movimientos), nMovimientos);
    lineas.ImporteNumero(QStringLiteral("  Facturas Simp."), RedondearImporte(cajaSimp), nSimp);
    lineas.ImporteNumero(QStringLiteral("  Facturas TPV"), RedondearImporte(cajaFac), nFac);
    if (p.IncluirCobroEnCierre) {
        for (const Entrada& e : porAlbaran)
            if (e.Importe != 0)
                lineas.ImporteNumero(QStringLiteral("  Alb. Fecha ") + FechaTexto(e.Codigo.toInt()),
                                     RedondearImporte(e.Importe), e.Numero);
        for (const Entrada& e : porFactura)
            if (e.Importe != 0)
                lineas.ImporteNumero(QStringLiteral("  Fac. Fecha ") + FechaTexto(e.Codigo.toInt()),
                                     RedondearImporte(e.Importe), e.Numero);
    }
    lineas.Importe(QStringLiteral("IMPORTE EN CAJA"), enCaja);
    lineas.Importe(QStringLiteral("CIERRE DE CAJA"), cierre);
    lineas.Importe(QStringLiteral("DIFERENCIA"), diferencia);
    lineas.Vacia();
    lineas.Titulo(QStringLiteral("RESUMENES DE TPV"));
    lineas.Titulo(QStringLiteral("================"));
    lineas.ImporteNumero(QStringLiteral("TOTAL DE VENTAS TPV"), ventas, nTiques);
    if (p.SiVales) {
        lineas.Vacia();
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES ENTREGADOS"), emitidos, int(valesEmitidos.size()));
        if (conVales)
            for (const Entrada& e : valesEmitidos) lineas.Importe(QStringLiteral("  ") + e.Nombre, e.Importe);
        lineas.Vacia();
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES RECOGIDOS"), recogidos, int(valesRecogidos.size()));
        if (conVales)
            for (const Entrada& e : valesRecogidos) lineas.Importe(QStringLiteral("  ") + e.Nombre, e.Importe);
    }
    lineas.Vacia();
    lineas.ImporteNumero(QStringLiteral("TOTAL DEVOLUCIONES"), devoluciones, nDevoluciones);
    if (conDevoluciones)
        for (const Entrada& e : detalleDevoluciones) lineas.Importe(QStringLiteral("  ") + e.Nombre, e.Importe);
    if (conSalidas && !detalleSalidas.empty()) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** SALIDAS DE CAJA **"));
        for (const Entrada& e : detalleSalidas) lineas.Importe(e.Nombre.toUpper(), e.Importe);
    }
    if (conFormas && !formas.empty()) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** FORMAS DE PAGO **"));
        for (const Entrada& e : formas) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
    }
    if (conFamilias && (!familias.empty() || lineasSinFamilia > 0)) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** FAMILIAS **"));
        for (const Entrada& e : familias) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (sinFamilia != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), sinFamilia);
    }
    if (conVendedores && (!vendedores.empty() || tiquesSinVendedor > 0)) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** VENDEDORES **"));
        for (const Entrada& e : vendedores) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (sinVendedor != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), sinVendedor);
    }
}

void TF109::BorrarCierre(bool Avisar) {
    DeshacerSellosCierre(Controles["Tienda"]->Valor().toInt(), Controles["Fecha"]->Valor().toInt(),
                         QStringLiteral("Borrando Cierre"));
    if (!Avisar) return;
    if (db::UnidadTrabajo* u = Barra1->Unidad())
        u->Despues([] { ui::Avisos().Aviso(QStringLiteral("Cierre Borrado"), QString()); });
    else
        ui::Avisos().Aviso(QStringLiteral("Cierre Borrado"), QString());
}

int TF109::AgruparTickets() {
    const RParametrosActual& p = ParametrosActual();
    TAplicacion* app = ObtenerAplicacion();
    ParametrosAgrupacion a;
    a.Tienda = Controles["Tienda"]->Valor().toInt();
    a.FechaCierre = Controles["Fecha"]->Valor().toInt();
    a.Limite = LimiteAgrupacion(p.ImporteMaximoAgrupacion, app && app->ExisteAplicacion[8]);
    a.ClienteDefecto = p.ClienteDefectoTPV;
    a.BancoDef = BancoDef = BancoPorDefecto();
    a.MultiTienda = p.SiMultiTienda;
    return AgruparTiquesCierre(a);
}

void TF109::BorrarAgrupaciones() {
    BorrarAgrupacionesCierre(Controles["Tienda"]->Valor().toInt(), Controles["Fecha"]->Valor().toInt());
}

// ---------------------------------------------------------------------------
// Printouts

void TF109::ListarSimulacion(int Funcion) {
    Informe1->Inicializar();
    Informe1->Titulo = Informe1->Nombre =
        QStringLiteral("Simulacion de Cierre de Caja: ") + FechaTexto(Controles["Fecha"]->Valor().toInt());
    Informe1->FicheroDataSet = FicSimulacion.get();
    Informe1->Listar(SalidaListado != 0 ? SalidaListado : (Funcion == 5 ? 1 : 2), QStringLiteral("LIN"));
}

void TF109::ListarCierre(int Funcion) {
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    Informe2->Inicializar();
    Informe2->Titulo = Informe2->Nombre = QStringLiteral("Cierre de caja: ") + FechaTexto(fecha);
    Informe2->Linea1.clear();
    if (ParametrosActual().SiMultiTienda) {
        Informe2->Linea1 = QStringLiteral("TIENDA: ") + Ent(tienda) + QLatin1Char(' ');
        if (LeerRegistro1(101, tienda)) Informe2->Linea1 += campo::Txt(101, "DES");
    }
    Informe2->Filtrado = QStringList{QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("FEC=") + Ent(fecha)};
    Informe2->Listar(SalidaListado != 0 ? SalidaListado : (Funcion == 5 ? 1 : 2), QStringLiteral("FEC,LIN"));
}

void TF109::ImprimirCierreTicket(bool Simulacion) {
    if (ImprimiendoTicket) return;  // one print at a time
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    struct Linea {
        QString Texto;
        double Importe = 0;
        int Numero = 0;
    };
    auto filas = std::make_shared<std::vector<Linea>>();
    QString observaciones;
    if (Simulacion) {
        auto q = AbrirConsultaMemoria(*FicSimulacion, QStringLiteral("LIN"), QStringLiteral("TEXTO,IMP,NUM"), QString());
        for (; q && !q->Eof(); q->Next())
            filas->push_back({q->Valor(QStringLiteral("TEXTO")).toString(), q->Valor(QStringLiteral("IMP")).toDouble(),
                              q->Valor(QStringLiteral("NUM")).toInt()});
        observaciones = Controles["Observaciones"]->Text().trimmed();
    } else {
        if (LeerRegistro2(412, tienda, fecha)) observaciones = campo::Txt(412, "OBS").trimmed();
        auto q = AbrirConsultaFichero(413, QStringLiteral("FEC,LIN"), QStringLiteral("TEXTO,IMP,NUM"),
                                      Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("FEC=") + Ent(fecha)}),
                                      ocCargarTodo);
        for (; q && !q->Eof(); q->Next())
            filas->push_back({q->Valor(QStringLiteral("TEXTO")).toString().trimmed(),
                              q->Valor(QStringLiteral("IMP")).toDouble(), q->Valor(QStringLiteral("NUM")).toInt()});
        CerrarConsulta(q);
    }
    if (filas->empty()) return;

    const RParametrosActual& p = ParametrosActual();
    TicketEnBloques t;
    t.Cabecera = [fecha, observaciones] {
        PonerTextoColumna(8, QStringLiteral("Cierre de caja: ") + FechaTexto(fecha));
        EscribirLineaTexto();
        PonerTextoColumna(6, QString(30, QLatin1Char('-')));
        EscribirLineaTexto();
        EscribirLineaTexto();
        if (!observaciones.isEmpty()) {
            PonerTextoColumna(0, observaciones);
            EscribirLineaTexto();
        }
        PonerTextoColumna(0, QString(31, QLatin1Char('-')));
        EscribirLineaTexto();
    };
    t.NumeroLineas = int(filas->size());
    t.Linea = [filas](int i) {
        const Linea& l = (*filas)[size_t(i)];
        PonerTextoColumna(1, l.Texto);
        if (l.Importe != 0) PonerTextoColumnaAlineado(25, ImporteTexto(true, l.Importe), 10);
        if (l.Numero != 0) PonerTextoColumnaAlineado(36, Ent(l.Numero), 4);
        EscribirLineaTexto();
    };
    if (!PausasTicket) t.PausaCabecera = t.PausaBloque = t.PausaFinal = 0;
    t.Corte = p.CaracteresEscapeCorte;
    t.Impresora = p.IndiceimpresoraTicket;
    t.Enviado = AlEnviarTicket;
    ImprimiendoTicket = true;
    TicketImpreso = false;
    QPointer<TF109> yo(this);
    ImprimirTicketEnBloques(t, [yo](bool hecho, const QString&) {
        if (!yo) return;
        yo->ImprimiendoTicket = false;
        yo->TicketImpreso = hecho;
    });
}

}  // namespace vkt
