/*
 * Replaces one VAT type by another on the articles, from a form with two type fields, a check box
 * and one function button. The constructor builds the controls and the report; the button leads
 * through Barra1Funcion to Proceso, which checks the fields, asks for confirmation, finds the new
 * type's rate for the day and hands the work to CambiarTipoIVAArticulos. The articles that come
 * back go to Listar, which copies them to a memory table and prints them through Informe1.
 */
#include "masters/TF103.h"

#include <QDate>
#include <QGroupBox>
#include <QLabel>

#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "data/TablasMemoria.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FilasVentana.h"
#include "recordbar/Barra.h"
#include "recordbar/BarraFunciones.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "rules/PreciosIVA.h"

namespace vkt {

namespace {
constexpr int kArticulos = 9;
constexpr int kTiposIVA = 4;
const ConsultaCampo kConsultaIVA{kTiposIVA, "NOM", "COD,NOM,IGRID,RGRID"};

QString NombreTipo(int Tipo) {
    QVariant v{QString()};
    // The field comes from the record LeerRegistro1 has just found, so the order of the two calls
    // matters; a type without a record gives an empty name.
    if (LeerRegistro1(kTiposIVA, Tipo)) LeerCampoFichero(kTiposIVA, "NOM", v);
    return v.toString();
}

// Gives the day as one integer, yyyymmdd: 7 March 2025 is 2025 * 10000 + 3 * 100 + 7 = 20250307. A
// nonzero argument is returned as it stands, with no check that it is a real date.
int HoyONumero(int Hoy) {
    if (Hoy) return Hoy;
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}
}  // namespace

TBarra* CrearBarraProcesoIVA(QWidget* Forma, int Ancho) {
    static const BotonesBarra b{0, 0, 0, 0, {{1, "Proceso", "Realizar proceso de cambio de tipo de I.V.A."}}};
    return CrearBarraFunciones(Forma, Ancho, kArticulos, b);
}

void PrepararProcesoIVA(TEntrada* MantenerPVP, std::unique_ptr<TInforme>& Informe, const QStringList& Cabecera) {
    MantenerPVP->setToolTip(QString::fromUtf8(
        "Mantiene el precio final del produto, modificando el precio bruto con la variación del I.V.A."));
    Informe = std::make_unique<TInforme>();
    Informe->Aplicacion = ObtenerAplicacion();
    Informe->Fichero = 950;
    Informe->Titulo = Informe->Nombre = QStringLiteral("Listado de Articulos cambiados");
    Informe->Cabecera = Cabecera;
}

// Controles is looked up by the names in this table, so a name changed here must change in the
// constructor and in Proceso too.
const std::vector<CampoFormulario>& TF103::Campos() {
    using C = CampoFormulario;
    static const std::vector<C> t{
        C{"IvaActual", "", 0, -2, TeEdit, Entero, 2, "Tipo I.V.A.", 0, false, kConsultaIVA}.EnPunto(10, 25, 0, 80),
        C{"IVANuevo", "", 0, -3, TeEdit, Entero, 2, "Tipo I.V.A.", 0, false, kConsultaIVA}.EnPunto(10, 25, 0, 80),
        C{"MantenerPVP", "", 0, -1, TeCheck, Texto, 0, "Mantener P.V.P."}.EnPunto(20, 245),
    };
    return t;
}

TF103::TF103(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F103"));
    setWindowTitle(QStringLiteral("Cambio de tipo de IVA en productos"));
    resize(560, 290);
    Barra1 = CrearBarraProcesoIVA(this, 560);
    Explicacion = new QLabel(
        QString::fromUtf8("El siguiente proceso sustituirá el dato de I.V.A. actual por el nuevo en la ficha de artículos"),
        this);
    Explicacion->setWordWrap(true);
    Explicacion->setFixedHeight(36);
    auto* actual = new QGroupBox(QStringLiteral("Tipo IVA Actual"), this);
    actual->setFixedHeight(70);
    auto* nuevo = new QGroupBox(QStringLiteral("Tipo IVA Nuevo"), this);
    nuevo->setFixedHeight(70);
    ApilarFilas(this, {{0, {Barra1}}, {6, {Explicacion}, 10, 10}, {4, {actual}, 10, 10}, {5, {nuevo}, 10, 10}});
    // The fields must exist before the lines below, which take controls out of Controles.
    Controles = CrearCampos(this, nullptr, Campos(), {actual, nuevo});
    Barra1->CampoFoco = Controles["IvaActual"];
    Barra1->OnFuncion = [this](QObject*, unsigned char f) { Barra1Funcion(f); };
    PrepararProcesoIVA(Controles["MantenerPVP"], Informe1,
                       {QString::fromUtf8("{1}1{4}COD{5}Código{7}1{9}2{8}99"), QStringLiteral("{1}1{4}NOM{5}Nombre{7}150{9}1")});
}

// Defaulted here and not in the header, where TInforme is only declared: the unique_ptr needs the
// complete type to delete the report.
TF103::~TF103() = default;

void TF103::Barra1Funcion(int Funcion) {
    if (Funcion == 1) Proceso();
}

// Returns true also when no article had the type or the listing is declined; false covers a
// missing type, a refusal, no valid rate and a database error.
bool TF103::Proceso() {
    TEntrada* actual = Controles["IvaActual"];
    TEntrada* nuevo = Controles["IVANuevo"];
    if (actual->Ve() == 0) {
        ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar el tipo de I.V.A. Actual de los productos"), QString());
        actual->Foco();
        return false;
    }
    if (nuevo->Ve() == 0) {
        ui::Avisos().Aviso(QString::fromUtf8("Deberá indicar el tipo de I.V.A. Nuevo de los productos"), QString());
        nuevo->Foco();
        return false;
    }
    if (!ui::Avisos().Confirmar(QStringLiteral("Confirma Realizar el cambio del tipo de I.V.A. a los productos"),
                                QString(), false))
        return false;
    const int tipoActual = actual->Ve(), tipoNuevo = nuevo->Ve();
    std::vector<ArticuloCambiado> cambiados;
    try {
        double iva = 0, recargo = 0;
        std::unique_ptr<db::TDataSet> q = AbrirConsultaFichero(
            kTiposIVA, "COD", "FINI1,FFIN1,IVA1,REC1,FINI2,FFIN2,IVA2,REC2,FINI3,FFIN3,IVA3,REC3",
            "COD=" + QString::number(tipoNuevo));
        // A rated type with no period valid today would put 0 % on every article.
        if (q && TipoIVAVigente(*q, tipoNuevo, HoyONumero(Hoy), iva, recargo) == VigenciaIVA::SinVigente) {
            ui::Avisos().Aviso(QString::fromUtf8("El tipo de I.V.A. Nuevo no tiene ningún porcentaje vigente hoy"),
                               QStringLiteral("No se ha realizado ningún cambio"));
            return false;
        }
        // Lets go of the rate query before the articles are changed; iva already holds what the
        // change needs.
        q.reset();
        AbrirMensaje(QStringLiteral("Cambiando Tipo de I.V.A. a los Productos..."), false);
        // The check box reads as "*" when ticked. The lambda passes the progress texts on to the
        // message opened just above.
        cambiados = CambiarTipoIVAArticulos(tipoActual, tipoNuevo, iva, Controles["MantenerPVP"]->Text() == "*",
                                            [](const QString& l) { ActualizarMensaje(l); });
        CerrarMensaje();
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        ui::Avisos().Aviso(e.Mensaje(), QStringLiteral("No se ha realizado ningún cambio"));
        return false;
    }
    if (cambiados.empty()) {
        ui::Avisos().Aviso(QString::fromUtf8("No hay productos con el tipo de I.V.A. indicado"), QString());
        return true;
    }
    // The changes are committed: the question comes after them.
    if (!ui::Avisos().Confirmar(QStringLiteral("Procesos terminado"),
                                QString::fromUtf8("¿Desea visualizar relación de los cambios realizados?"), true))
        return true;
    std::vector<std::pair<int, QString>> filas;
    for (const ArticuloCambiado& a : cambiados) filas.emplace_back(a.Codigo, a.Nombre);
    Listar(filas, tipoActual, tipoNuevo);
    return true;
}

// The report borrows the table, which dies with the try block, so the pointer is cleared on both
// ways out. A database error here is shown to the user and leaves the changes to the articles in
// place.
void TF103::Listar(const std::vector<std::pair<int, QString>>& Filas, int Actual, int Nuevo) {
    try {
        std::unique_ptr<db::TTablaMemoria> t = CrearTablaMemoria(QStringLiteral("Fichero_F103"), QStringLiteral("I_COD*,S60_NOM"));
        t->Open();
        for (const auto& [cod, nom] : Filas) t->AnadirFila({cod, nom});
        Informe1->Inicializar();
        Informe1->Titulo = QString::fromUtf8("Relación de Productos que se ha cambiado el tipo de I.V.A.");
        Informe1->Linea1 = "I.V.A. Actual: " + NombreTipo(Actual);
        Informe1->Linea2 = "I.V.A. Nuevo: " + NombreTipo(Nuevo);
        Informe1->FicheroDataSet = t.get();
        Informe1->Listar(SalidaListado, QStringLiteral("COD"));
        Informe1->FicheroDataSet = nullptr;
    } catch (const db::ErrorBD& e) {
        // Unwinding has already destroyed the table when this handler runs, so the report must not
        // keep its address.
        Informe1->FicheroDataSet = nullptr;
        ui::Avisos().Aviso(e.Mensaje(), QString());
    }
}

}  // namespace vkt
