#include "reports/TF131.h"

#include <QDate>
#include <QGroupBox>
#include <functional>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "reporting/Informe.h"
#include "rules/AyudasDocumento.h"
#include "rules/ConsultasReglas.h"

namespace vkt {

namespace {

using C = CampoFormulario;

QVariant Leido(const db::TDataSet& d, const char* campo, const QVariant& inicial) {
    QVariant v = inicial;
    ValorCampoDataSet(d, QString::fromLatin1(campo), v);
    return v;
}

int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The option groups stand in one place: the window's height with one of them.
constexpr int kAltoAcotacion = 186, kAltoOpciones = 82;

}  // namespace

const char* const TF131::kEspecificacion =
    "I_CLI*,I_LIN*,S50_NOM,R_RIE,I_INIRIE,I_FINRIE,R_RIECON,R_EXCE,S50_DOC,I_FECDOC,R_IMP";

const std::vector<CampoFormulario>& TF131::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"ClienteInicial", "", 0, kPaginaAcotacion, TeEdit, Entero, 6, "Cliente Inicial", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 22, 70, 100)
            .ConSalida(200),
        C{"clienteFinal", "", 0, kPaginaAcotacion, TeEdit, Entero, 6, "Cliente Final", 0, false,
          {10, "NOM", "COD,NOM(300),NOMCOM(290),NIF(100)"}}
            .EnPunto(10, 48, 70, 100)
            .ConSalida(200),
        C{"Actividad", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Actividad", 0, false, {2, "NOM", "COD(60),NOM(300)"}}
            .EnPunto(10, 74, 50, 100)
            .ConSalida(220),
        C{"TipoCliente", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Tipo Cliente", 0, false,
          {3, "NOM", "COD(60),NOM(300)"}}
            .EnPunto(10, 100, 50, 100)
            .ConSalida(220),
        C{"Zona", "", 0, kPaginaAcotacion, TeEdit, Entero, 3, "Zona", 0, false, {1, "NOM", "COD(60),NOM(300)"}}
            .EnPunto(10, 126, 50, 100)
            .ConSalida(220),
        C{"TipoListado", "", 0, kPaginaAcotacion, TeOpciones, Entero, 1, "Tipo"}.EnPunto(10, 152, 160, 100),
        C{"IncluirTipo1", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Incluir"}.EnPunto(10, 22, 90, 60),
        C{"AfechaTipo1", "", 0, kPaginaOpciones, TeFechaCalendar, Fecha, 8, "A Fecha"}.EnPunto(10, 48, 90, 60),
        C{"IncluirTipo2", "", 0, kPaginaSeleccion, TeOpciones, Entero, 1, "Incluir"}.EnPunto(10, 22, 110, 60),
        C{"AFechaTipo2", "", 0, kPaginaSeleccion, TeFechaCalendar, Fecha, 8, "A Fecha"}.EnPunto(10, 48, 90, 60),
        C{"Detallar", "", 0, kPaginaSeleccion, TeOpciones, Entero, 1, "Detallar"}.EnPunto(220, 22, 110, 60),
    };
    return t;
}

TF131::TF131(QWidget* padre)
    : TFormularioListado(padre, 131, QStringLiteral("Listado de Riesgos"), 460, Campos(),
                         {{"Acotacion", "Acotación", kPaginaAcotacion, kAltoAcotacion},
                          {"GrupoOpciones1", "Opciones", kPaginaOpciones, kAltoOpciones},
                          {"GrupoOpciones2", "Opciones", kPaginaSeleccion, kAltoOpciones}},
                         BotonesListado("Emision por pantalla", "Emision por impresora")) {
    TipoListado = Controles["TipoListado"];
    IncluirTipo1 = Controles["IncluirTipo1"];
    AfechaTipo1 = Controles["AfechaTipo1"];
    IncluirTipo2 = Controles["IncluirTipo2"];
    AFechaTipo2 = Controles["AFechaTipo2"];
    Detallar = Controles["Detallar"];
    ClienteInicial = Controles.Consulta("ClienteInicial");
    clienteFinal = Controles.Consulta("clienteFinal");
    Actividad = Controles.Consulta("Actividad");
    TipoCliente = Controles.Consulta("TipoCliente");
    Zona = Controles.Consulta("Zona");
    Opciones(TipoListado, {"Riesgo Contratado", "Riesgo Consumido"});
    Opciones(IncluirTipo1, {"Todos", "Activos"});
    Opciones(IncluirTipo2, {"Todos", "Con Consumo"});
    Opciones(Detallar, {"Sin detalle", "Detallado"});
    NuevoInforme(10, QStringLiteral("Listado de Riesgo de Clientes Contratado"),
                 {"{1}1{4}COD{5}Cliente{7}1{9}2", "{1}1{4}NOM{5}Nombre{7}80{9}1",
                  "{1}1{4}RIESGO{5}Importe Riesgo{7}420{8}99{9}14{25}*", "{1}1{4}INIRIE{5}Fecha Concesion{7}550{8}99{9}4",
                  "{1}1{4}FINRIE{5}Fecha Finalización{7}700{8}99{9}4", "{1}1{4}NRIE{5}Nº Poliza{7}830{9}1"});
    const QString utilizado = QStringLiteral("Listado de Riesgo de Clientes Utilizado");
    NuevoInforme(0, utilizado,
                 {"{1}1{4}CLI{5}Cliente{7}1{9}2", "{1}1{4}LIN{7}2000{9}2", "{1}1{4}NOM{5}Nombre{7}80{9}1",
                  "{1}1{4}INIRIE{5}Fecha Concesion{7}550{8}99{9}4", "{1}1{4}FINRIE{5}Fecha Finalización{7}680{8}99{9}4",
                  "{1}1{4}RIE{5}Importe Riesgo{7}810{8}99{9}14{25}*",
                  "{1}1{4}RIECON{5}Riesgo Utilizado{7}930{8}99{9}14{25}*"});
    NuevoInforme(0, utilizado,
                 {"{1}1{3}1{4}CLI{5}Cliente{7}1{9}2", "{1}1{3}0{4}NOM{5}Nombre{7}120{9}1",
                  "{1}1{3}0{4}INIRIE{5}Fecha Concesion{7}2000{8}99{9}4",
                  "{1}1{3}0{4}FINRIE{5}Fecha Finalización{7}200{8}99{9}4",
                  "{1}1{3}0{4}RIE{5}Importe Riesgo{7}600{8}99{9}14", "{1}1{3}0{4}RIECON{5}Riesgo Utilizado{7}800{8}99{9}14",
                  "{1}1{4}DOC{5}Nº Documento{7}20{9}1", "{1}1{4}FECDOC{5}Fecha Documento{7}400{8}99{9}4",
                  "{1}1{4}IMP{5}Importe{7}550{8}99{9}14"});
    TipoListado->OnSalidaconCambio = [this](QObject*) { TipoListadoSalidaconCambio(); };
    IncluirTipo1->OnSalidaconCambio = [this](QObject*) { IncluirTipo1SalidaconCambio(); };
}

void TF131::PrimeraActivacion() {
    for (TEntrada* e : {TipoListado, IncluirTipo1, IncluirTipo2, Detallar}) e->SetVe(1);
    TipoListadoSalidaconCambio();
    IncluirTipo1SalidaconCambio();
}

void TF131::TipoListadoSalidaconCambio() {
    const bool contratado = TipoListado->Ve() != 2;
    if (QGroupBox* g = findChild<QGroupBox*>(QStringLiteral("GrupoOpciones1"))) g->setVisible(contratado);
    if (QGroupBox* g = findChild<QGroupBox*>(QStringLiteral("GrupoOpciones2"))) g->setVisible(!contratado);
    setFixedHeight(39 + 6 + kAltoAcotacion + 6 + kAltoOpciones + 10);
}

void TF131::IncluirTipo1SalidaconCambio() { AfechaTipo1->setVisible(IncluirTipo1->Ve() == 2); }

bool TF131::CalcularRiesgoConsumido(db::TTablaMemoria& t) {
    const int fecha = AFechaTipo2->Valor().toInt();
    const bool detallado = Detallar->Ve() == 2;
    const bool conConsumo = IncluirTipo2->Ve() == 2;
    AbrirCalculo(QStringLiteral("Calculando datos de riesgo..."));
    const int desde = ClienteInicial->Valor().toInt(), hasta = clienteFinal->Valor().toInt();
    QStringList documentos, clientes{QStringLiteral("RIESGO>0")};
    CondicionNumero(documentos, "ACT_10_CLI", "=", Actividad->Valor().toInt());
    CondicionNumero(documentos, "TIP_10_CLI", "=", TipoCliente->Valor().toInt());
    CondicionNumero(documentos, "ZON_10_CLI", "=", Zona->Valor().toInt());
    CondicionNumero(documentos, "CLI", ">=", desde);
    CondicionNumero(documentos, "CLI", "<=", hasta);
    CondicionNumero(clientes, "ACT", "=", Actividad->Valor().toInt());
    CondicionNumero(clientes, "TIP", "=", TipoCliente->Valor().toInt());
    CondicionNumero(clientes, "ZON", "=", Zona->Valor().toInt());
    CondicionNumero(clientes, "COD", ">=", desde);
    CondicionNumero(clientes, "COD", "<=", hasta);
    auto albaranes = AbrirConsultaFichero(17, QStringLiteral("CLI,FEC,ANO,SER,COD"), QStringLiteral("TOT"),
                                          UnirCondiciones(documentos + CondicionesRiesgoAlbaranes(fecha)));
    auto recibos = AbrirConsultaFichero(28, QStringLiteral("CLI,ANO,SER,FAC,COD"), QStringLiteral("TOT,FVTO"),
                                        UnirCondiciones(documentos + CondicionesRiesgoRecibos(fecha)));
    auto cli = AbrirConsultaFichero(10, QStringLiteral("COD"), QStringLiteral("NOM,RIESGO,INIRIE,FINRIE"),
                                    UnirCondiciones(clientes));
    for (; cli && !cli->Eof() && !NoSeguir; cli->Next()) {
        const int codigo = Leido(*cli, "COD", 0).toInt();
        const QString nombre = Leido(*cli, "NOM", QString()).toString().trimmed();
        const QString progreso = QStringLiteral("Cliente: ") + nombre;
        if (!Avanzar(progreso)) break;
        int lin = 0, documentosCliente = 0;
        auto fila = [&](const QString& doc, int fec, double imp) {
            t.Append();
            t.SetValor(QStringLiteral("CLI"), codigo);
            t.SetValor(QStringLiteral("LIN"), ++lin);
            t.SetValor(QStringLiteral("DOC"), doc);
            t.SetValor(QStringLiteral("FECDOC"), fec);
            t.SetValor(QStringLiteral("IMP"), imp);
            t.Post();
        };
        // Each stream is ordered by customer: rows of lower codes are passed
        // over, and it stops at the first row of a higher one.
        auto recorrer = [&](db::TDataSet* d, double& suma, const std::function<void(db::TDataSet&, double)>& detalle) {
            for (; d && !d->Eof(); d->Next()) {
                const int c = Leido(*d, "CLI", 0).toInt();
                if (c > codigo) break;
                if (c < codigo) continue;
                if (!Avanzar(progreso)) return;
                ++documentosCliente;
                const double tot = Leido(*d, "TOT", 0.0).toDouble();
                suma = RedondearImporte(suma + tot);
                if (detallado) detalle(*d, tot);
            }
        };
        double sumaAlbaranes = 0, sumaRecibos = 0;
        recorrer(albaranes.get(), sumaAlbaranes, [&](db::TDataSet& d, double tot) {
            fila(QStringLiteral("Albaran Nº: ") + Leido(d, "ANO", 0).toString() + u'.' +
                     Leido(d, "SER", QString()).toString().trimmed() + u'.' + Leido(d, "COD", 0).toString(),
                 Leido(d, "FEC", 0).toInt(), tot);
        });
        recorrer(recibos.get(), sumaRecibos, [&](db::TDataSet& d, double tot) {
            fila(QStringLiteral("Recibo Nº: ") + Leido(d, "ANO", 0).toString() + u'.' +
                     Leido(d, "SER", QString()).toString().trimmed() + u'.' + Leido(d, "FAC", 0).toString() + u'/' +
                     Leido(d, "COD", 0).toString(),
                 Leido(d, "FVTO", 0).toInt(), tot);
        });
        if (NoSeguir) break;
        if (conConsumo && documentosCliente == 0) continue;
        const double consumido = RedondearImporte(sumaAlbaranes + sumaRecibos);
        if (!detallado) {
            t.Append();
            t.SetValor(QStringLiteral("CLI"), codigo);
            t.SetValor(QStringLiteral("LIN"), 1);
            t.Post();
        }
        if (!t.Locate({QStringLiteral("CLI"), QStringLiteral("LIN")}, {codigo, 1})) continue;
        t.Edit();
        t.SetValor(QStringLiteral("NOM"), nombre.left(50));
        t.SetValor(QStringLiteral("RIE"), Leido(*cli, "RIESGO", 0.0).toDouble());
        t.SetValor(QStringLiteral("INIRIE"), Leido(*cli, "INIRIE", 0).toInt());
        t.SetValor(QStringLiteral("FINRIE"), Leido(*cli, "FINRIE", 0).toInt());
        t.SetValor(QStringLiteral("RIECON"), consumido);
        t.Post();
    }
    CerrarConsulta(albaranes);
    CerrarConsulta(recibos);
    CerrarConsulta(cli);
    CerrarCalculo();
    return !NoSeguir;
}

void TF131::Listado(int Funcion) {
    QString orden;
    TInforme* inf = nullptr;
    if (TipoListado->Ve() != 2) {
        inf = &Preparar(*Informes[0], QStringLiteral("Listado de Riesgo Contratado de Clientes"));
        orden = QStringLiteral("COD");
        CondicionNumero(inf->Filtrado, "COD", ">=", ClienteInicial->Valor().toInt());
        CondicionNumero(inf->Filtrado, "COD", "<=", clienteFinal->Valor().toInt());
        if (IncluirTipo1->Ve() == 2) {
            int d = AfechaTipo1->Valor().toInt();
            if (d == 0) d = Hoy();
            // A date never stored reads as 0: a start from always, an open end.
            inf->Filtrado << QStringLiteral("RIESGO>0") << QStringLiteral("(INIRIE IS NULL OR INIRIE<=%1)").arg(d)
                          << QStringLiteral("(FINRIE IS NULL OR FINRIE=0 OR FINRIE>=%1)").arg(d);
        }
        CondicionNumero(inf->Filtrado, "ACT", "=", Actividad->Valor().toInt());
        CondicionNumero(inf->Filtrado, "TIP", "=", TipoCliente->Valor().toInt());
        CondicionNumero(inf->Filtrado, "ZON", "=", Zona->Valor().toInt());
    } else {
        db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicListado_131"), QString::fromLatin1(kEspecificacion));
        const bool detallado = Detallar->Ve() == 2;
        inf = &Preparar(*Informes[detallado ? 2 : 1]);
        if (!CalcularRiesgoConsumido(tabla)) return;
        QString titulo = QStringLiteral("Listado de Importes de Riesgo Consumido");
        if (const int d = AFechaTipo2->Valor().toInt(); d != 0) titulo += u' ' + FechaTexto(d);
        inf->Titulo = inf->Asunto = titulo;
        if (detallado) inf->OnListaLinea = [this](report::TCelda& s, QString& v) { InformeTratarListaLinea(s, v); };
        inf->FicheroDataSet = &tabla;
        orden = QStringLiteral("CLI,LIN");
    }
    inf->Linea1 = LineaSeleccion(QStringLiteral("Act.: "), 2, Actividad->Valor());
    inf->Linea2 = LineaSeleccion(QStringLiteral("T.Cliente: "), 3, TipoCliente->Valor());
    inf->Linea3 = LineaSeleccion(QStringLiteral("Zona: "), 1, Zona->Valor());
    inf->Listar(Funcion, orden);
}

void TF131::InformeTratarListaLinea(report::TCelda& Sender, QString& Valor) {
    if (SiExcel) return;
    if (Sender.Tag == 1) Valor = QStringLiteral("CLiente: ") + Valor;
    else if (Sender.Tag == 5) Valor = QStringLiteral("Riego Maximo: ") + Valor;
    else if (Sender.Tag == 6) Valor = QStringLiteral("Riego Actual: ") + Valor;
}

}  // namespace vkt
