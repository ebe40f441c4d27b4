#include "reports/TF161.h"

#include <QGroupBox>

#include "app/Aplicacion.h"
#include "banking/MandatoCliente.h"
#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "recordbar/Dialogos.h"
#include "reporting/EnvioCorreo.h"
#include "reporting/Informe.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

constexpr int kGenerales = -2, kAcotacion = -3;
const QChar kSep(0xFF);

const BotonesBarra kBotones{0, 0, 0, 0,
                            {{1, "Listado", "Imprimir mandatos"},
                             {2, "BAR6", "Generar mandatos en formato PDF"},
                             {3, "BAR32", "Enviar mandatos por E-Mail"}}};

QString U(const char* t) { return QString::fromUtf8(t); }

// The mail sender stays silent while the run lasts, and speaks again however
// the run ends.
struct EnvioMasivo {
    bool antes = EnvioSilencioso;
    EnvioMasivo() { EnvioSilencioso = true; }
    ~EnvioMasivo() { EnvioSilencioso = antes; }
};

// The progress message open while the run lasts, closed however it ends.
struct Progreso {
    explicit Progreso(const QString& t) { AbrirMensaje(t, true); }
    ~Progreso() { CerrarMensaje(); }
};

// The general group's places: with the print model asked for, or with the
// path in the model's row.
struct LugarGenerales {
    int ArribaRuta, AltoGenerales;
};
constexpr LugarGenerales kConModelo{74, 104}, kSinModelo{48, 78};

}  // namespace

const std::vector<CampoFormulario>& TF161::Campos() {
    static const std::vector<C> t{
        C{"Cuenta", "", 0, kGenerales, TeEdit, Entero, 4, "Cuenta de Abono", 0, false, {7, "NOM", "COD,NOM,SUF,CCC"}}
            .EnPunto(10, 22, 50, 160)
            .ConSalida(250),
        C{"ModeloImpreso", "", 0, kGenerales, TeEdit, Entero, 4, "Modelo impreso", 0, false, {124, "DES", "COD,DES"}}
            .EnPunto(10, 48, 50, 160)
            .ConSalida(250),
        C{"Ruta1", "", 0, kGenerales, TeEdit, Texto, 250, "Ruta Generación de PDF"}
            .EnPunto(10, kConModelo.ArribaRuta, 300, 160),
        C{"ClienteInicial", "", 0, kAcotacion, TeEdit, Entero, 8, "Cliente inicial", 0, false, {10, "NOM", "COD,NOM,NIF"}}
            .EnPunto(10, 22, 80, 160)
            .ConSalida(250),
        C{"ClienteFinal", "", 0, kAcotacion, TeEdit, Entero, 8, "Cliente final", 0, false, {10, "NOM", "COD,NOM,NIF"}}
            .EnPunto(10, 48, 80, 160)
            .ConSalida(250),
    };
    return t;
}

TF161::TF161(QWidget* padre)
    : TFormularioListado(padre, 161, U("Impresión de mandatos SEPA"), 560, Campos(),
                         {{"DatosGenerales", "Datos Generales", kGenerales, kConModelo.AltoGenerales},
                          {"Acotacion", "Acotación", kAcotacion, 80}},
                         kBotones) {
    Cuenta = Controles.Consulta("Cuenta");
    ModeloImpreso = Controles.Consulta("ModeloImpreso");
    Ruta1 = Controles["Ruta1"];
    ClienteInicial = Controles.Consulta("ClienteInicial");
    ClienteFinal = Controles.Consulta("ClienteFinal");
    if (!ParametrosActual().SIImpresoPorSerie) {
        // Without models by series the model is neither shown nor asked for:
        // the path takes its place and the group closes up under it; the
        // group under it follows by the frame's rows.
        ModeloImpreso->hide();
        Ruta1->move(Ruta1->x(), kSinModelo.ArribaRuta);
        if (auto* g = findChild<QGroupBox*>(QStringLiteral("DatosGenerales"))) {
            const int menos = kConModelo.AltoGenerales - kSinModelo.AltoGenerales;
            g->setFixedHeight(kSinModelo.AltoGenerales);
            setFixedSize(width(), height() - menos);
        }
    }
    NuevoInforme(10, QStringLiteral("Cliente Sin E-email"),
                 {U("{1}1{4}COD{5}Código{7}1{9}2"), QStringLiteral("{1}1{4}NOM{5}Nombre{7}100{9}1")}, false, 8);
}

void TF161::PrimeraActivacion() {
    try {
        if (LeerRegistro1(16, 1)) Cuenta->SetValor(campo::Ent(16, "BANCOB"));
    } catch (const db::ErrorBD&) {
        // No company record: the account stays to be typed.
    }
    Cuenta->Foco();
}

RMandatoImpresionSEPACORE TF161::Mandato(int Cliente) const {
    RMandatoImpresionSEPACORE m = LlenarMandato(Cliente, Cuenta->Valor().toInt(), ModeloImpreso->Valor().toInt());
    m.PaisDeudor.clear();
    m.Ruta = AnadirBarraFinal(Ruta1->Valor().toString().trimmed());
    return m;
}

bool TF161::Comprobar(int Funcion) {
    if (ParametrosActual().SIImpresoPorSerie && ModeloImpreso->Valor().toInt() == 0) {
        MostrarAviso(U("Deberá Indicar el modelo de impreso"), QString());
        return false;
    }
    if (Funcion == 2) {
        const QString ruta = Ruta1->Valor().toString().trimmed();
        if (ruta.isEmpty()) {
            MostrarAviso(U("Deberá indicar la ruta de generación de PDF"), QString());
            return false;
        }
        if (!os::ExisteRuta(ruta)) {
            MostrarAviso(U("No se puede acceder a la ruta de generación de PDF"), QStringLiteral("Revise los datos"));
            return false;
        }
    }
    const TAplicacion* app = ObtenerAplicacion();
    if (Funcion == 3 && (!app || app->ServidorSMTP.trimmed().isEmpty())) {
        MostrarAviso(U("No se han configurado los parámetros para realizar envíos por e-mail"), QString());
        return false;
    }
    if (!LeerRegistro1(7, Cuenta->Valor().toInt())) {
        MostrarAviso(U("Deberá Indicar la Cuenta de Cargo"), QString());
        return false;
    }
    if (campo::Ent(7, "SUF") == 0 &&
        !Confirmar(QStringLiteral("La cuenta de Cargo Indicada no tiene Sufijo o es 000"), U("¿Desea Continuar?"), false))
        return false;
    if (Funcion != 3) return true;
    QStringList condiciones{QStringLiteral("(MAIL='' OR MAIL IS NULL)")};
    CondicionNumero(condiciones, QStringLiteral("COD"), ">=", ClienteInicial->Valor().toInt());
    CondicionNumero(condiciones, QStringLiteral("COD"), "<=", ClienteFinal->Valor().toInt());
    std::unique_ptr<db::TDataSet> sin = AbrirConsultaFichero(10, QStringLiteral("COD"), QString(), condiciones.join(kSep));
    const bool haySin = sin && !sin->Eof();
    CerrarConsulta(sin);
    if (!haySin) return true;
    if (Confirmar(QStringLiteral("Existen Clientes sin E-mail indicado"),
                  U("¿Desea continuar?, los clientes si E-mail no se procesaran)"), false))
        return true;
    if (Confirmar(QStringLiteral("Desea un informe de los cliente sin E-mail"), QString(), true)) {
        TInforme& inf = Preparar(*Informes[0]);
        CondicionNumero(inf.Filtrado, QStringLiteral("COD"), ">=", ClienteInicial->Valor().toInt());
        CondicionNumero(inf.Filtrado, QStringLiteral("COD"), "<=", ClienteFinal->Valor().toInt());
        inf.Filtrado << QStringLiteral("(MAIL= '' OR MAIL IS NULL)");
        inf.Listar(1, QStringLiteral("COD"));
    }
    return false;
}

void TF161::Listado(int Funcion) {
    if (Funcion < 1 || Funcion > 3) return;
    if (!Comprobar(Funcion)) return;
    QStringList condiciones;
    if (Funcion == 3) condiciones << QStringLiteral("(MAIL<>'' AND MAIL IS NOT NULL)");
    CondicionNumero(condiciones, QStringLiteral("COD"), ">=", ClienteInicial->Valor().toInt());
    CondicionNumero(condiciones, QStringLiteral("COD"), "<=", ClienteFinal->Valor().toInt());
    const QString texto = Funcion == 1   ? QStringLiteral("Imprimiento mandatos...")
                          : Funcion == 2 ? QStringLiteral("Generando PDF mandatos...")
                                         : QStringLiteral("Enviando mandatos por E-mail...");
    // The customer's account number goes as the mandate's IBAN, as the
    // customers form keeps it.
    const report::Salida salida = report::SalidaMandato(Funcion == 2 ? 4 : Funcion);
    Progreso progreso(texto);
    EnvioMasivo silencio;
    std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(10, QStringLiteral("COD"),
                                                           QStringLiteral("NOM,MAIL,DIR,POS,POB,PRO,NIF,SWIFT,CCC"),
                                                           condiciones.join(kSep));
    for (; q && !q->Eof(); q->Next()) {
        const int cliente = q->Valor(QStringLiteral("COD")).toInt();
        const QString nombre = q->Valor(QStringLiteral("NOM")).toString().trimmed();
        if (ActualizarMensaje(QStringLiteral("Cliente: ") + QString::number(cliente) + QLatin1Char(' ') + nombre)) break;
        const bool fallo = ImprimirMandatoSEPA(salida, Mandato(cliente));
        if (!fallo) continue;
        if (Funcion != 3) break;  // the layout is missing: every other mandate would fail alike
        CerrarMensaje();
        MostrarAviso(QStringLiteral("Error al enviar el correo al cliente "), QString::number(cliente) + QLatin1Char(' ') + nombre);
        AbrirMensaje(QStringLiteral("Enviando mandatos por E-mail..."), true);
    }
    CerrarConsulta(q);
}

}  // namespace vkt
