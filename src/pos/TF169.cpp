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
#include "pos/TF109.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "recordbar/DisposicionMaestro.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const BotonesBarra kBotones169{1, 2, 0, 3,
                               {{1, "Diskette", "Grabar Cierre"},
                                {2, "Borrado", "Borrar Cierre"},
                                {3, "Nuevo", "Inicializar pantalla"},
                                {5, "Pantalla", "Visualización del Cierre."},
                                {6, "Listado", "Impresión del Cierre."},
                                {8, "Listado", "Impresión del Cierre en formato Ticket."},
                                {11, "Proceso", "Generar cierre de TPV 4B"}}};

constexpr int kSimulacion = 414;
const QChar kSep(0x00FF);

int HoyAaaammdd() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

QString Ent(long long x) { return QString::number(x); }
QString Juntar(const QStringList& v) { return v.join(kSep); }
QString Decimal(double x) { return QString::number(x, 'f', 6); }

TF169::Entrada& Buscar(std::vector<TF169::Entrada>& v, const QString& Codigo) {
    for (TF169::Entrada& e : v)
        if (e.Codigo == Codigo) return e;
    v.push_back({Codigo, QString(), 0, 0});
    return v.back();
}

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
            C{"FechaAcotacion", "", 1, 0, TeFechaCalendar, vkt::Fecha, 0, "Fecha"}.En(7, 16, 90, 100).EnGrupo("GrupoAcotaciones"),
            C{"EtiDesgloses", "", 0, 0, TeEtiqueta, Texto, 0, "Tipos de Desgloses"}.En(9, 8, 200).EnGrupo("GrupoDesgloses"),
        });
        FilasDetallesCierre(v, 10, "GrupoDesgloses");
        FilasRecuentoCierre(v);
        return v;
    }();
    return t;
}

TF169::TF169(QWidget* padre) : TFormulario(padre) {
    setWindowTitle(QStringLiteral("Cierre de Caja"));
    resize(800, 700);
    const DisposicionMaestro d = DisponerMaestro(this, 412, kBotones169, 450);
    Barra1 = d.Barra;
    Tabla1 = d.Tabla;
    Tabla1->AnadirColumna(QStringLiteral("TIE"), QStringLiteral("Tienda"), 60);
    Tabla1->AnadirColumna(QStringLiteral("FEC"), QStringLiteral("Fecha Cierre"), 90);
    Tabla1->AnadirColumna(QStringLiteral("FECAPE"), QStringLiteral("Fecha apertura"), 90);
    Tabla1->AnadirColumna(QStringLiteral("IMP"), QStringLiteral("Importe Cierre"), 100);
    Barra1->SetGrid(Tabla1);
    Controles = CrearCampos(nullptr, d.Panel, Campos());
    Controles.Exigir({"Tienda", "Fecha", "FechaApertura", "ImporteEuros", "Observaciones", "E1", "E2", "E3", "E4",
                      "E5", "E6", "E7", "E8", "E9", "C1", "C2", "C3", "C4", "C5", "C6", "FechaAcotacion", "FormasPago",
                      "Familias", "Vendedores", "EspecificarSalidas", "EspecificarDevoluciones", "EspecificarVales",
                      "EspecificarEntradas"});
    Barra1->SetCampoClave(1, Controles["Tienda"]);
    Barra1->SetCampoClave(2, Controles["Fecha"]);
    Barra1->CampoFoco = Controles["ImporteEuros"];
    // The closing record is deleted by the delete's own handler, after its
    // undo.
    Barra1->NoBorrarMaestro = true;
    Controles["FechaApertura"]->setToolTip(QStringLiteral("Fecha de la Apertura."));
    Controles["ImporteEuros"]->setToolTip(QStringLiteral("Importe del cierre en Euros"));

    // Named per window: two closings open at once keep their own lines.
    static int ventanas = 0;
    FicSimulacion = CrearTablaMemoria(QStringLiteral("FicSimulacion_169_") + Ent(++ventanas),
                                      QStringLiteral("I_LIN*,S100_TEXTO,R_IMP,R_IMP2,I_NUM"));
    FicSimulacion->Open();
    FicListado = CrearTablaMemoria(QStringLiteral("FicListado_169_") + Ent(ventanas),
                                   QStringLiteral("I_LIN*,S100_TEX,R_IMP,I_EMP"));
    FicListado->Open();

    const RParametrosActual& p = ParametrosActual();
    if (!p.SiVales) {
        Controles["EspecificarVales"]->setVisible(false);
        Controles["EspecificarVales"]->SetText(QString());
    }
    if (!p.SiMultiTienda) Controles["Tienda"]->setVisible(false);
    if (!p.SiVales || !p.SiMultiTienda) CerrarHuecos(this);

    Informe1 = std::make_unique<TInforme>();
    Informe1->Aplicacion = ObtenerAplicacion();
    Informe1->Fichero = kSimulacion;
    Informe1->TamanoLetra = 10;
    Informe1->Cabecera = QStringList{QStringLiteral("{1}1{4}LIN{5}Codigo{7}5000{9}2"), QStringLiteral("{1}1{4}TEX{7}5{9}1"),
                                     QStringLiteral("{1}1{4}IMP{5}Importe{7}450{8}99{9}14"),
                                     QStringLiteral("{1}1{4}EMP{5}Ventas.{7}650{8}99{9}2")};
    Informe2 = std::make_unique<TInforme>();
    Informe2->Aplicacion = ObtenerAplicacion();
    Informe2->Fichero = 413;
    Informe2->TamanoLetra = 8;
    Informe2->Cabecera = QStringList{QStringLiteral("{1}1{4}FEC{5}Fecha{7}2000{9}2"), QStringLiteral("{1}1{4}LIN{5}Linea{7}2000{9}2"),
                                     QStringLiteral("{1}1{4}TEXTO{7}1{9}1"),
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

TF169::~TF169() {
    if (Informe1) Informe1->FicheroDataSet = nullptr;
}

void TF169::showEvent(QShowEvent* e) {
    TFormulario::showEvent(e);
    if (!PrimerPaso) return;
    PrimerPaso = false;
    // A missing setting closes the window once the message is read.
    if (!FormActivate()) QTimer::singleShot(0, this, [this] { close(); });
}

bool TF169::FormActivate() {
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
    if (p.ImporteMaximoAgrupacion == 0) {
        ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar en parámetros un importe máximo"),
                           QStringLiteral("de agrupación de Facturas Simplificadas"));
        return false;
    }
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

void TF169::MarcarDetalles() {
    for (const char* n : {"FormasPago", "Vendedores", "Familias", "EspecificarSalidas", "EspecificarDevoluciones"})
        Controles[n]->SetText(QStringLiteral("*"));
    Controles["EspecificarEntradas"]->SetText(QString());
    if (ParametrosActual().SiVales) Controles["EspecificarVales"]->SetText(QStringLiteral("*"));
}

void TF169::BuscarAperturaPendiente() {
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

void TF169::TiendaSalidaconCambio() {
    BuscarAperturaPendiente();
    MarcarDetalles();
}

void TF169::E1SalidaconCambio() {
    int euros[9], centimos[6];
    for (int i = 0; i < 9; ++i) euros[i] = Controles["E" + Ent(i + 1)]->Valor().toInt();
    for (int i = 0; i < 6; ++i) centimos[i] = Controles["C" + Ent(i + 1)]->Valor().toInt();
    Controles["ImporteEuros"]->SetValor(ImporteRecuento(euros, centimos));
}

bool TF169::PedirContrasena() {
    QString clave;
    if (LeerRegistro1(16, 1)) clave = security::LeerSecreto(campo::Txt(16, "CLACIE"));
    if (clave.isEmpty()) return true;
    TAplicacion* app = ObtenerAplicacion();
    if (!app || !app->Servicios.FormularioContrasena) return false;
    const std::optional<QString> t = app->Servicios.FormularioContrasena(0);
    return t && *t == clave;
}

// ---------------------------------------------------------------------------
// Save and delete

void TF169::Barra1PreguntasGrabar(bool& NoGrabar) {
    // Asked before the save's transaction opens.
    FecCierreGenerado = 0;
    NoSeguir = false;
    Regenerar = !Barra1->Insertar;
    if (Regenerar && !PedirContrasena()) {
        NoSeguir = true;
        NoGrabar = true;
        return;
    }
    if (Controles["FechaApertura"]->Valor().toInt() == 0) {
        ui::Avisos().Aviso(QStringLiteral("No existe ninguna apertura, pediente de cierre"), QString());
        NoSeguir = true;
        NoGrabar = true;
    }
}

void TF169::Barra1AntesdeGrabar(bool& NoGrabar) {
    if (NoSeguir) NoGrabar = true;
}

void TF169::Barra1OtrosProcesos() {
    if (NoSeguir) return;
    // One transaction: the undo of the stored closing, its new stamps and
    // lines and the summaries; any failure leaves the previous closing.
    if (Regenerar) {
        BorrarResumenes();
        BorrarCierre(false);
    }
    GenerarCierre();
    AgruparTickets();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    if (db::UnidadTrabajo* u = Barra1->Unidad())
        u->Despues([] { ui::Avisos().Aviso(QStringLiteral("Cierre generado"), QString()); });
    FecCierreGenerado = fecha;
}

void TF169::Barra1DespuesdeGrabar() {
    Controles["ImporteEuros"]->setFocus();
    if (FecCierreGenerado == 0) return;
    Controles["Fecha"]->SetValor(FecCierreGenerado);
    Barra1->SalidaCampoClave(2, Controles["Fecha"]);
}

void TF169::Barra1AntesdeBorrar(bool& NoBorrar) {
    NoSeguir = false;
    if (!PedirContrasena()) {
        NoSeguir = true;
        NoBorrar = true;
    }
}

void TF169::Barra1Borrar() {
    if (NoSeguir) return;
    const QVariant tienda = Controles["Tienda"]->Valor(), fecha = Controles["Fecha"]->Valor();
    if (!LeerRegistro2(412, tienda, fecha)) throw db::ErrorBD(QStringLiteral("El cierre ya no existe"));
    BorrarResumenes();
    BorrarCierre(true);
    BorrarRegistro2(412, tienda, fecha);
}

// ---------------------------------------------------------------------------
// Function keys

void TF169::Barra1Funcion(int Funcion) {
    if (Funcion == 41) {
        focusNextPrevChild(false);
        return;
    }
    if (Funcion != 5 && Funcion != 6 && Funcion != 8) return;
    // Without a ticket printer the ticket key does nothing, as its button.
    if (Funcion == 8 && ParametrosActual().NomImpresoraTicket.trimmed().isEmpty()) return;
    const bool nuevo = Barra1->Insertar;
    if (Funcion != 8 && (Controles["Fecha"]->Valor().toInt() == 0 || Controles["FechaApertura"]->Valor().toInt() == 0)) {
        ui::Avisos().Aviso(QStringLiteral("No se ha indicado fecha de cierre o apertura"), QString());
        return;
    }
    try {
        if (!nuevo) {
            if (Funcion == 8)
                ImprimirCierreTicket();
            else
                ImprimirCierre(Funcion);
            return;
        }
        ui::Avisos().Aviso(QStringLiteral("EL cierre no esta generado."),
                           Funcion == 5 ? QStringLiteral("Se visualizar la simulación del cierre")
                                        : QString::fromUtf8("Se imprimirá la simulación del cierre"));
        if (!PedirContrasena()) return;
        SimularCierre();
        if (Funcion == 8)
            ImprimirSimulacionTicket();
        else
            ImprimirSimulacion(Funcion);
    } catch (const db::ErrorBD& e) {
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

// ---------------------------------------------------------------------------
// The closing computation

void TF169::GenerarCierre() { Calcular(false); }

void TF169::SimularCierre() {
    if (TAplicacion* app = ObtenerAplicacion()) app->AbrirFicheroTemporal(kSimulacion);
    Calcular(true);
}

void TF169::Calcular(bool Simulacion) {
    const RParametrosActual& p = ParametrosActual();
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    const int acotacion = Controles["FechaAcotacion"]->Valor().toInt();
    const auto marcado = [this](const char* n) { return Controles[n]->Text().trimmed() == QLatin1String("*"); };
    const bool conFormas = marcado("FormasPago"), conFamilias = marcado("Familias"),
               conVendedores = marcado("Vendedores"), conSalidas = marcado("EspecificarSalidas"),
               conDevoluciones = marcado("EspecificarDevoluciones"), conVales = marcado("EspecificarVales");

    AbrirMensaje(QStringLiteral("Generando cierre"), false);
    struct Cerrar {
        ~Cerrar() { CerrarMensaje(); }
    } cerrar;
    T = Totales{};
    LineasCierre lineas(tienda, fecha, Simulacion ? FicSimulacion.get() : nullptr);
    SellosCierre sellos(tienda, fecha);

    int fechaApertura = 0;
    if (Simulacion) {
        T.Cierre = Controles["ImporteEuros"]->Valor().toDouble();
        fechaApertura = Controles["FechaApertura"]->Valor().toInt();
    } else if (LeerRegistro2(412, tienda, fecha)) {
        T.Cierre = campo::Rea(412, "IMP");
        fechaApertura = campo::Ent(412, "FECAPE");
    }
    // Only an opening of this shop that exists is stamped.
    if (LeerRegistro2(410, tienda, fechaApertura)) {
        T.Apertura = campo::Rea(410, "IMP");
        sellos.Apertura(fechaApertura);
    }

    const QString abierto = QStringLiteral("(CIE=0 OR CIE IS NULL)");
    QStringList cota;
    if (acotacion != 0) cota << QStringLiteral("FEC=") + Ent(acotacion);

    // Withdrawals; every key is read before anything is stamped.
    {
        auto q = AbrirConsultaFichero(411, QStringLiteral("TIE,COD"), QStringLiteral("COD,IMP,RAZ"),
                                      Juntar(QStringList{abierto, QStringLiteral("TIE=") + Ent(tienda)} + cota),
                                      ocCargarTodo);
        for (; q && !q->Eof(); q->Next()) {
            const double imp = q->Valor(QStringLiteral("IMP")).toDouble();
            T.Salidas += imp;
            T.GrupoSalidas.push_back({QString(), q->Valor(QStringLiteral("RAZ")).toString().trimmed(), imp, 0});
            sellos.Salida(q->Valor(QStringLiteral("COD")).toInt());
        }
        CerrarConsulta(q);
    }

    // Tickets.
    {
        auto q = AbrirConsultaFichero(
            407, QStringLiteral("TIE,ANO,SER,COD"),
            QStringLiteral("ANO,SER,COD,VEN,TOT,FEC,HOR,IMP1,PAG1,IMP2,PAG2,IMP3,PAG3,SVALE,CVALE,IVALE,SVALP,CVALP,IVALP,"
                           "NOM_409_VEN"),
            Juntar(QStringList{QStringLiteral("TIE=") + Ent(tienda), abierto} + cota), ocCargarTodo);
        for (; q && !q->Eof(); q->Next()) {
            const auto v = [&](const char* c) { return q->Valor(QString::fromLatin1(c)); };
            const int ano = v("ANO").toInt(), cod = v("COD").toInt();
            const QString ser = v("SER").toString().trimmed();
            ActualizarMensaje(FechaTexto(v("FEC").toInt()) + QStringLiteral(" - ") + MinutosHoraTexto(v("HOR").toInt()));
            const double tot = v("TOT").toDouble();
            T.ImporteTotalVentas += tot;
            ++T.NumeroTotalVentas;
            sellos.Tique(ano, ser, cod);
            double resto = tot;
            if (tot < 0) {
                T.ImporteTotaldevoluciones += tot;
                ++T.NumeroTotalDevoluciones;
                T.Devoluciones.push_back({QString(),
                                          QStringLiteral("Ticket ") + ser + QLatin1Char('/') + Ent(cod) + QStringLiteral(" - ") +
                                              FechaTexto(v("FEC").toInt()),
                                          tot, 0});
            }
            if (p.SiVales) {
                if (v("CVALE").toInt() != 0) {
                    T.ValesEnt.push_back({QString(), v("SVALE").toString().trimmed() + QLatin1Char('.') + Ent(v("CVALE").toInt()),
                                          v("IVALE").toDouble(), 0});
                    T.ImpValesEntregados = RedondearImporte(T.ImpValesEntregados + v("IVALE").toDouble());
                }
                if (v("CVALP").toInt() != 0) {
                    T.ValesRec.push_back({QString(), v("SVALP").toString().trimmed() + QLatin1Char('.') + Ent(v("CVALP").toInt()),
                                          v("IVALP").toDouble(), 0});
                    resto = RedondearImporte(resto - v("IVALP").toDouble());
                    T.ImpValesRecogidos = RedondearImporte(T.ImpValesRecogidos + v("IVALP").toDouble());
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
                QString nombre;
                if (LeerRegistro1(6, pag)) {
                    nombre = campo::Txt(6, "NOM");
                    if (campo::Ent(6, "CAJ") == 1) T.ImporteCaja += importe;
                }
                resto = RedondearImporte(resto - importe);
                Entrada& e = Buscar(T.GrupoFp, Ent(pag));
                e.Nombre = nombre;
                e.Importe += importe;
                ++e.Numero;
            }
            if (conFamilias) {
                auto l = AbrirConsultaFichero(
                    408, QStringLiteral("TIE,ANO,SER,COD,LIN"), QStringLiteral("NETLIN,ART,FAM_9_ART"),
                    Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("ANO=") + Ent(ano),
                            QStringLiteral("SER=") + TextoCondicion(ser), QStringLiteral("COD=") + Ent(cod)}));
                for (; l && !l->Eof(); l->Next()) {
                    const double neto = l->Valor(QStringLiteral("NETLIN")).toDouble();
                    const int fam = l->Valor(QStringLiteral("FAM_9_ART")).toInt();
                    if (fam == 0) {  // no article, or an article without family
                        T.OtrasFamilias += neto;
                        continue;
                    }
                    Entrada& e = Buscar(T.GrupoFamilia, Ent(fam));
                    if (e.Numero == 0 && LeerRegistro1(12, fam)) e.Nombre = campo::Txt(12, "NOM");
                    e.Importe += neto;
                    ++e.Numero;
                }
                CerrarConsulta(l);
            }
            if (conVendedores) {
                const int ven = v("VEN").toInt();
                const QString nombre = v("NOM_409_VEN").toString().trimmed();
                if (ven == 0 || !LeerRegistro1(409, ven)) {
                    T.OtrosVendedores += tot;
                } else {
                    Entrada& e = Buscar(T.GrupoVendedor, Ent(ven));
                    e.Nombre = nombre;
                    e.Importe += tot;
                    ++e.Numero;
                }
            }
        }
        CerrarConsulta(q);
    }

    if (!Simulacion) sellos.Sellar();

    ActualizarMensaje(QStringLiteral("Generando informe de cierre"));
    const double enCaja = RedondearImporte(T.ImporteCaja + T.Apertura - T.Salidas);
    lineas.Importe(QStringLiteral("APERTURA DE CAJA"), T.Apertura);
    lineas.Vacia();
    lineas.Importe(QStringLiteral("SALIDAS DE CAJA"), 0 - T.Salidas);
    lineas.Vacia();
    lineas.Importe(QStringLiteral("VENTAS DE CONTADO"), T.ImporteCaja);
    lineas.Importe(QStringLiteral("IMPORTE EN CAJA"), enCaja);
    lineas.Importe(QStringLiteral("CIERRE DE CAJA"), T.Cierre);
    lineas.Importe(QStringLiteral("DIFERENCIA"), RedondearImporte(T.Cierre - (T.ImporteCaja + T.Apertura - T.Salidas)));
    lineas.Vacia();
    lineas.ImporteNumero(QStringLiteral("TOTAL DE VENTAS"), T.ImporteTotalVentas, T.NumeroTotalVentas);
    if (p.SiVales) {
        lineas.Vacia();
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES ENTREGADOS"), T.ImpValesEntregados, int(T.ValesEnt.size()));
        lineas.ImporteNumero(QStringLiteral("TOTAL VALES RECOGIDOS"), T.ImpValesRecogidos, int(T.ValesRec.size()));
        if (conVales && !T.ValesEnt.empty()) {
            lineas.Vacia();
            lineas.Titulo(QStringLiteral("** VALES ENTREGADOS **"));
            for (const Entrada& e : T.ValesEnt) lineas.Importe(e.Nombre, e.Importe);
        }
        if (conVales && !T.ValesRec.empty()) {
            lineas.Vacia();
            lineas.Titulo(QStringLiteral("** VALES RECOGIDOS **"));
            for (const Entrada& e : T.ValesRec) lineas.Importe(e.Nombre, e.Importe);
        }
    }
    lineas.Vacia();
    lineas.ImporteNumero(QStringLiteral("TOTAL DEVOLUCIONES"), T.ImporteTotaldevoluciones, T.NumeroTotalDevoluciones);
    if (conDevoluciones && !T.Devoluciones.empty()) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** DEVOLUCIONES **"));
        for (const Entrada& e : T.Devoluciones) lineas.Importe(e.Nombre, e.Importe);
    }
    if (conSalidas && !T.GrupoSalidas.empty()) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** SALIDAS DE CAJA **"));
        for (const Entrada& e : T.GrupoSalidas) lineas.Importe(e.Nombre.toUpper(), e.Importe);
    }
    if (conFormas && !T.GrupoFp.empty()) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** FORMAS DE PAGO **"));
        for (const Entrada& e : T.GrupoFp) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
    }
    if (conFamilias && !T.GrupoFamilia.empty()) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** FAMILIAS **"));
        for (const Entrada& e : T.GrupoFamilia) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (T.OtrasFamilias != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), T.OtrasFamilias);
    }
    if (conVendedores && (!T.GrupoVendedor.empty() || T.OtrosVendedores != 0)) {
        lineas.Vacia();
        lineas.Titulo(QStringLiteral("** VENDEDORES **"));
        for (const Entrada& e : T.GrupoVendedor) lineas.ImporteNumero(e.Nombre.toUpper(), e.Importe, e.Numero);
        if (T.OtrosVendedores != 0) lineas.Importe(QStringLiteral("SIN ESPEFICICAR"), T.OtrosVendedores);
    }
}

void TF169::BorrarResumenes() {
    BorrarAgrupacionesCierre(Controles["Tienda"]->Valor().toInt(), Controles["Fecha"]->Valor().toInt());
}

void TF169::BorrarCierre(bool Avisar) {
    // Opens again exactly what this closing stamped, its opening included
    // whatever day that opening was.
    DeshacerSellosCierre(Controles["Tienda"]->Valor().toInt(), Controles["Fecha"]->Valor().toInt(),
                         QStringLiteral("Borrando Cierre"));
    if (!Avisar) return;
    if (db::UnidadTrabajo* u = Barra1->Unidad())
        u->Despues([] { ui::Avisos().Aviso(QStringLiteral("Cierre Borrado"), QString()); });
    else
        ui::Avisos().Aviso(QStringLiteral("Cierre Borrado"), QString());
}

int TF169::AgruparTickets() {
    const RParametrosActual& p = ParametrosActual();
    ParametrosAgrupacion a;
    a.Tienda = Controles["Tienda"]->Valor().toInt();
    a.FechaCierre = Controles["Fecha"]->Valor().toInt();
    a.Limite = p.ImporteMaximoAgrupacion;
    a.ClienteDefecto = p.ClienteDefectoTPV;
    a.BancoDef = BancoDef = BancoPorDefecto();
    a.MultiTienda = p.SiMultiTienda;
    return AgruparTiquesCierre(a);
}

// ---------------------------------------------------------------------------
// Printouts

void TF169::ImprimirSimulacion(int Funcion) {
    // The simulated lines into the work file 414, and the same rows into the
    // table the listing reads (the listing engine reads no file of the
    // workstation's temporary store).
    if (TAplicacion* app = ObtenerAplicacion()) app->AbrirFicheroTemporal(kSimulacion);
    FicListado->Vaciar();
    auto q = AbrirConsultaMemoria(*FicSimulacion, QStringLiteral("LIN"), QStringLiteral("LIN,TEXTO,IMP,NUM"), QString());
    for (; q && !q->Eof(); q->Next()) {
        const QString lin = Ent(q->Valor(QStringLiteral("LIN")).toInt());
        if (!InsertarRegistro(kSimulacion, lin) || !InsertarSiNoExiste(*FicListado, lin))
            throw db::ErrorBD(QString::fromUtf8("No se ha podido escribir la simulación"));
        const QVariant texto = q->Valor(QStringLiteral("TEXTO")), imp = q->Valor(QStringLiteral("IMP")),
                       num = q->Valor(QStringLiteral("NUM"));
        if (texto.isNull() || texto.toString().isEmpty()) continue;  // a blank line
        QString campos = QStringLiteral("TEX");
        QStringList valores{texto.toString()};
        if (!imp.isNull()) campos += QStringLiteral(",IMP"), valores << Decimal(imp.toDouble());
        if (!num.isNull()) campos += QStringLiteral(",EMP"), valores << Ent(num.toInt());
        if (!ModificarRegistro(kSimulacion, lin, campos, Juntar(valores)) ||
            !ModificarCamposDataSet(*FicListado, lin, campos, Juntar(valores)))
            throw db::ErrorBD(QString::fromUtf8("No se ha podido escribir la simulación"));
    }
    Informe1->Inicializar();
    Informe1->Titulo = Informe1->Nombre =
        QStringLiteral("Simulacion de Cierre de Caja: ") + FechaTexto(Controles["Fecha"]->Valor().toInt());
    Informe1->FicheroDataSet = FicListado.get();
    Informe1->Listar(SalidaListado != 0 ? SalidaListado : (Funcion == 5 ? 1 : 2), QStringLiteral("LIN"));
}

void TF169::ImprimirCierre(int Funcion) {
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

void TF169::EnviarTicket(std::shared_ptr<std::vector<LineaTicket>> Cabecera,
                         std::shared_ptr<std::vector<LineaTicket>> Lineas, int PausaBloque) {
    const auto escribir = [](const LineaTicket& l) {
        if (l.Columna >= 0) PonerTextoColumna(l.Columna, l.Texto);
        if (l.Importe != 0) PonerTextoColumnaAlineado(l.ColumnaImporte, ImporteTexto(true, l.Importe), 10);
        if (l.Numero != 0) PonerTextoColumnaAlineado(36, Ent(l.Numero), 4);
        EscribirLineaTexto();
    };
    const RParametrosActual& p = ParametrosActual();
    TicketEnBloques t;
    t.Cabecera = [Cabecera, escribir] {
        for (const LineaTicket& l : *Cabecera) escribir(l);
    };
    t.NumeroLineas = int(Lineas->size());
    t.Linea = [Lineas, escribir](int i) { escribir((*Lineas)[size_t(i)]); };
    t.PausaBloque = PausaBloque;
    if (!PausasTicket) t.PausaCabecera = t.PausaBloque = t.PausaFinal = 0;
    t.Corte = p.CaracteresEscapeCorte;
    t.Impresora = p.IndiceimpresoraTicket;
    t.Enviado = AlEnviarTicket;
    ImprimiendoTicket = true;
    TicketImpreso = false;
    QPointer<TF169> yo(this);
    ImprimirTicketEnBloques(t, [yo](bool hecho, const QString&) {
        if (!yo) return;
        yo->ImprimiendoTicket = false;
        yo->TicketImpreso = hecho;
    });
}

void TF169::ImprimirSimulacionTicket() {
    if (ImprimiendoTicket) return;  // one print at a time
    const RParametrosActual& p = ParametrosActual();
    const auto marcado = [this](const char* n) { return Controles[n]->Text().trimmed() == QLatin1String("*"); };
    std::vector<LineaTicket> v;
    const auto linea = [&v](const QString& texto, double imp = 0, int num = 0) { v.push_back({1, texto, imp, num}); };
    const auto blanco = [&v] { v.push_back({}); };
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

void TF169::ImprimirCierreTicket() {
    if (ImprimiendoTicket) return;  // one print at a time
    const int tienda = Controles["Tienda"]->Valor().toInt();
    const int fecha = Controles["Fecha"]->Valor().toInt();
    auto filas = std::make_shared<std::vector<LineaTicket>>();
    auto q = AbrirConsultaFichero(413, QStringLiteral("FEC,LIN"), QStringLiteral("TEXTO,IMP,NUM"),
                                  Juntar({QStringLiteral("TIE=") + Ent(tienda), QStringLiteral("FEC=") + Ent(fecha)}),
                                  ocCargarTodo);
    for (; q && !q->Eof(); q->Next())
        filas->push_back({1, q->Valor(QStringLiteral("TEXTO")).toString().trimmed(),
                          q->Valor(QStringLiteral("IMP")).toDouble(), q->Valor(QStringLiteral("NUM")).toInt()});
    CerrarConsulta(q);
    if (filas->empty()) return;
    QString obs;
    if (LeerRegistro2(412, tienda, fecha)) obs = campo::Txt(412, "OBS").trimmed();
    auto cabecera = std::make_shared<std::vector<LineaTicket>>();
    cabecera->push_back({8, QStringLiteral("Cierre de caja: ") + FechaTexto(fecha)});
    cabecera->push_back({6, QString(30, QLatin1Char('-'))});
    cabecera->push_back({});
    if (!obs.isEmpty()) cabecera->push_back({0, obs});
    cabecera->push_back({0, QString(31, QLatin1Char('-'))});
    EnviarTicket(cabecera, filas, 2000);
}

}  // namespace vkt
