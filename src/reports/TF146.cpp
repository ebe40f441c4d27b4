#include "reports/TF146.h"

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "reporting/Informe.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;
const QChar kSep(0x00FF);

QString Ln(const char* s) { return QString::fromUtf8(s); }
QString Cifra(double x) { return QString::number(x, 'g', 15); }
QString Lista(const QStringList& l) { return l.join(kSep); }
QString Limpio(const QVariant& v) { return v.toString().trimmed().remove(kSep); }
QString FechaCorta(int f) {
    return QStringLiteral("%1/%2/%3").arg(f % 100, 2, 10, QLatin1Char('0')).arg(f / 100 % 100, 2, 10, QLatin1Char('0')).arg(f / 10000);
}

constexpr int kOpcionesEmitidas = 10, kOpcionesRecibidas = 7;
const char* const kEspecificacion =
    "I_LIN*,S50_FAC,I_FEC,I_CLIPRO,S50_NOM,I_TIPRET,S50_DESRET,R_BASRET,R_PORRET,R_CUORET,R_TOT";

QString TextoOpcion(int Tabla, int Codigo) {
    TAplicacion* app = ObtenerAplicacion();
    if (!app || Codigo < 1 || Codigo > TAplicacion::MaxOpcionesDetalle) return QString();
    return app->Opciones[size_t(Tabla)][size_t(Codigo)].trimmed();
}

QStringList Items(const std::vector<TF146::Retencion>& r) {
    QStringList l;
    for (const auto& x : r) l << x.Texto;
    return l << QStringLiteral("Todas");
}

}  // namespace

std::vector<TF146::Retencion> TF146::TiposRetencion(int TablaOpciones) {
    std::vector<Retencion> r;
    for (int i = 1; i <= TAplicacion::MaxOpcionesDetalle; ++i) {
        const QString t = TextoOpcion(TablaOpciones, i);
        if (!t.isEmpty()) r.push_back({i, t});
    }
    return r;
}

const std::vector<CampoFormulario>& TF146::Campos() {
    static const std::vector<CampoFormulario> t = [] {
        std::vector<CampoFormulario> filas{
        C{"TipoFacturas", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Facturas"}.EnPunto(10, 22, 120, 110),
        C{"Ordenacion", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Ordenación"}.EnPunto(10, 48, 120, 110),
        C{"TipoRetencionEmitidas", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Retención"}.EnPunto(10, 74, 200, 110),
        // The received invoices' list stands where the issued invoices' one stands.
        C{"TipoRetencionRecibidas", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Tipo de Retención"}.EnPunto(10, 74, 200, 110),
        };
        for (CampoFormulario& c : FilasAcotacion()) filas.push_back(c);
        return filas;
    }();
    return t;
}

TF146::TF146(QWidget* padre)
    : TListadoFacturasTerceros(padre, 146, QStringLiteral("Listado de retenciones"), 520, Campos(),
                         {{"Opciones", "Opciones", kPaginaOpciones, 104}, {"Acotacion", "Acotación", kPaginaAcotacion, 104}},
                         BotonesListado("Visualización de Albaranes", "Listado de Albaranes")) {
    TipoFacturas = Controles["TipoFacturas"];
    Ordenacion = Controles["Ordenacion"];
    TipoRetencionEmitidas = Controles["TipoRetencionEmitidas"];
    TipoRetencionRecibidas = Controles["TipoRetencionRecibidas"];
    TipoRetencionEmitidas->setToolTip(Ln("Tipo de Retención"));
    TipoRetencionRecibidas->setToolTip(Ln("Tipo de Retención"));
    Opciones(TipoFacturas, {"Emitidas", "Recibidas"});
    Opciones(Ordenacion, {"Fecha", Ln("Nº Factura")});
    RetencionesEmitidas = TiposRetencion(kOpcionesEmitidas);
    RetencionesRecibidas = TiposRetencion(kOpcionesRecibidas);
    Opciones(TipoRetencionEmitidas, Items(RetencionesEmitidas));
    Opciones(TipoRetencionRecibidas, Items(RetencionesRecibidas));
    NuevoInforme(0, QStringLiteral("Listado de retenciones"),
                 {Ln("{1}1{3}1{4}TIPRET{5}Tipo retencion{7}2000{9}1"), Ln("{1}1{3}0{4}DESRET{5}Descripcion{7}1{9}1"),
                  Ln("{1}1{4}FAC{5}Factura{7}0{9}1"), Ln("{1}1{4}FEC{5}Fecha{7}150{9}4"),
                  Ln("{1}1{4}CLIPRO{5}Cliente/Proveedor{7}225{9}2"), Ln("{1}1{4}NOM{5}Nombre{7}290{9}1"),
                  Ln("{1}1{4}BASRET{5}Base Retencion{7}740{8}99{9}14{16}*{23}*{25}*"),
                  Ln("{1}1{4}PORRET{5}%{7}830{8}99{9}15"),
                  Ln("{1}1{4}CUORET{5}Cuota{7}870{8}99{9}14{16}*{23}*{25}*"),
                  Ln("{1}1{4}TOT{5}Total{7}960{8}99{9}14{16}*{23}*{25}*")},
                 false, 6);
    Informes[0]->NoLineasTotal = true;
    TipoFacturas->OnSalidaconCambio = [this](QObject*) { TipoFacturasSalidaconCambio(); };
}

TF146::~TF146() = default;

void TF146::PrimeraActivacion() {
    TipoRetencionEmitidas->SetVe(int(RetencionesEmitidas.size()) + 1);
    TipoRetencionRecibidas->SetVe(int(RetencionesRecibidas.size()) + 1);
    Ordenacion->SetVe(1);
    TipoFacturas->SetVe(1);
    TipoFacturasSalidaconCambio();
}

void TF146::TipoFacturasSalidaconCambio() {
    if (TipoFacturas->Ve() == 0) TipoFacturas->SetVe(1);
    const bool recibidas = Recibidas();
    MostrarTerceros(recibidas);
    TipoRetencionRecibidas->setVisible(recibidas);
    TipoRetencionEmitidas->setVisible(!recibidas);
}

int TF146::CodigoElegido() const {
    const std::vector<Retencion>& r = Recibidas() ? RetencionesRecibidas : RetencionesEmitidas;
    const int v = (Recibidas() ? TipoRetencionRecibidas : TipoRetencionEmitidas)->Ve();
    // The position chosen names its item; the item keeps the code it has in the table.
    return v >= 1 && v <= int(r.size()) ? r[size_t(v - 1)].Codigo : 0;
}

QString TF146::TextoElegido() const {
    const std::vector<Retencion>& r = Recibidas() ? RetencionesRecibidas : RetencionesEmitidas;
    const int v = (Recibidas() ? TipoRetencionRecibidas : TipoRetencionEmitidas)->Ve();
    if (v >= 1 && v <= int(r.size())) return r[size_t(v - 1)].Texto;
    return v == int(r.size()) + 1 ? QStringLiteral("Todas") : QString();
}

bool TF146::CalcularRetenciones(db::TTablaMemoria& Tabla) {
    const bool recibidas = Recibidas();
    QStringList c = CondicionesFacturas();
    c << QStringLiteral("(TIPRET<>0)");
    CondicionTerceros(c, recibidas);
    const char* campo = recibidas ? "PRO" : "CLI";
    CondicionNumero(c, "TIPRET", "=", CodigoElegido());
    const QString orden =
        Ordenacion->Ve() == 2 ? QStringLiteral("TIPRET,ANO,SER,COD,FEC") : QStringLiteral("TIPRET,FEC,ANO,SER,COD");
    const QString campos = recibidas ? QStringLiteral("PRO,NOM_11_PRO,TIPRET,BASRET,PORRET,CUORET,TOT")
                                     : QStringLiteral("CLI,NOM,TIPRET,BASRET,PORRET,CUORET,TOT");
    const int tabla = recibidas ? kOpcionesRecibidas : kOpcionesEmitidas;
    AbrirCalculo(QStringLiteral("Procesando facturas..."));
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(recibidas ? 35 : 19, orden, campos, UnirCondiciones(c), 0);
    int lin = 0;
    for (; q && !q->Eof(); q->Next()) {
        const QString factura = q->Valor(QStringLiteral("ANO")).toString() + u'.' + Limpio(q->Valor(QStringLiteral("SER"))) +
                                u'.' + q->Valor(QStringLiteral("COD")).toString();
        if (!Avanzar(QStringLiteral("Factura: ") + factura)) break;
        const QString clave = QString::number(++lin);
        const int tipret = q->Valor(QStringLiteral("TIPRET")).toInt();
        // A work table of the listing: a row it cannot take is left out.
        if (!InsertarSiNoExiste(Tabla, clave)) continue;
        // A field it cannot take is reported by ModificarCamposDataSet itself.
        (void)ModificarCamposDataSet(
            Tabla, clave, QStringLiteral("FEC,CLIPRO,NOM,FAC,TIPRET,DESRET,CUORET,BASRET,PORRET,TOT"),
            Lista({q->Valor(QStringLiteral("FEC")).toString(), QString::number(q->Valor(QString::fromLatin1(campo)).toInt()),
                   Limpio(q->Valor(recibidas ? QStringLiteral("NOM_11_PRO") : QStringLiteral("NOM"))), factura,
                   QString::number(tipret), QString(TextoOpcion(tabla, tipret)).remove(kSep),
                   Cifra(q->Valor(QStringLiteral("CUORET")).toDouble()), Cifra(q->Valor(QStringLiteral("BASRET")).toDouble()),
                   Cifra(q->Valor(QStringLiteral("PORRET")).toDouble()), Cifra(q->Valor(QStringLiteral("TOT")).toDouble())}));
    }
    CerrarConsulta(q);
    CerrarCalculo();
    return !NoSeguir;
}

void TF146::Listado(int Funcion) {
    TipoFacturasSalidaconCambio();
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicListado_146"), QString::fromLatin1(kEspecificacion));
    if (!CalcularRetenciones(tabla)) return;
    TInforme& inf = Preparar(*Informes[0], QStringLiteral("Listado de retenciones"));
    inf.FicheroDataSet = &tabla;
    const int desde = FechaInicial->Valor().toInt(), hasta = FechaFinal->Valor().toInt();
    if (desde != 0) inf.Linea1 = QStringLiteral("De ") + FechaCorta(desde) + u' ';
    if (hasta != 0) inf.Linea1 += QStringLiteral("A ") + FechaCorta(hasta);
    const bool recibidas = Recibidas();
    inf.AsignarTitulo(4, recibidas ? QStringLiteral("Proveedor") : QStringLiteral("Cliente"));
    inf.Linea2 = recibidas ? QStringLiteral("Facturas Recibidas") : QStringLiteral("Facturas Emitidas");
    const QString serie = SerieBuscar->Valor().toString().trimmed();
    if (!serie.isEmpty()) inf.Linea2 += QStringLiteral(" (Serie: ") + serie + u')';
    const int primero = (recibidas ? ProveedorIni : ClienteIni)->Valor().toInt();
    const int ultimo = (recibidas ? ProveedorFin : ClienteFin)->Valor().toInt();
    QString rango;
    if (primero != 0) rango = QStringLiteral(" Desde ") + QString::number(primero);
    if (ultimo != 0) rango += QStringLiteral(" Hasta ") + QString::number(ultimo);
    if (!rango.isEmpty()) inf.Linea3 = (recibidas ? QStringLiteral("Proveedor:") : QStringLiteral("Cliente:")) + rango;
    const QString elegido = TextoElegido();
    if ((recibidas ? TipoRetencionRecibidas : TipoRetencionEmitidas)->Ve() != 0)
        inf.Linea4 = Ln("Tipo Retención: ") + elegido;
    inf.Listar(Funcion, QStringLiteral("LIN"));
}

}  // namespace vkt
