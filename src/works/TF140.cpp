/*
 * Turns the contract lines due in a chosen month into delivery notes, or lists those still
 * pending. Both paths build the same selection from the four fields of the first page, so a
 * listing and a run start from the same choice. The year, series and number of the second page
 * serve only the run. Button codes enter through Barra1Funcion140, which starts the run or passes
 * a listing code to the base class; Listado then fills a work table and prints from it.
 */
#include "works/TF140.h"

#include <QDate>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/LecturaClave.h"
#include "data/LecturaCampos.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaMemoria.h"
#include "platform/report/Bandas.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "reporting/Informe.h"
#include "reporting/ServiciosLotes.h"
#include "rules/ParametrosActual.h"
#include "works/Igualas.h"
#include "works/LecturaAlSalir.h"
#include "works/NotasGeneradas.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// Codes 5 to 9 keep the order of the base class's outputs 1 to 5, which lets Barra1Funcion140
// convert them with one subtraction. A button moved within that range would produce another
// output.
const BotonesBarra kBotones140{0, 0, 0, 0,
                               {{1, "Diskette", "Comenzar Proceso de albaranado"},
                                {5, "Pantalla", "Listado por Pantalla"},
                                {6, "Listado", "Listado por Impresora"},
                                {7, "BAR6", "Generación de Fichero PDF"},
                                {8, "BAR17", "Generación de Fichero Excel"},
                                {9, "BAR29", "Envío por Correo Electrónico"}}};

// The columns of the work table. The names after the underscores must match those set in
// CargarIgualasPendientes and those the report columns print.
const char* const kEspecificacion = "I_LIN*,I_COD,S6_IGU,S40_NOM,S60_TIT,I_FEC,R_CAN,R_IMP,R_TOT";

}  // namespace

// There are two separate years: AnoIgualas selects the contract lines and Ano belongs to the
// notes, so lines of December 2030 can go into notes of 2031.
const std::vector<CampoFormulario>& TF140::Campos() {
    static const std::vector<CampoFormulario> t = {
        C{"AnoIgualas", "", 0, kPaginaOpciones, TeEdit, Entero, 4, "Año"}.EnPunto(10, 22, 50, 130),
        C{"Mes", "", 0, kPaginaOpciones, TeEdit, Entero, 2, "Mes", 0, false, {901, "NOM"}}
            .EnPunto(10, 48, 30, 130)
            .ConSalida(150),
        C{"Concepto", "", 0, kPaginaOpciones, TeEdit, Texto, 10, "Iguala de Servicio", 0, false,
          {115, "TIT", "COD,TIT"}}
            .EnPunto(10, 74, 70, 130)
            .ConSalida(260)
            .Con(McMayusculas),
        C{"Cliente", "", 0, kPaginaOpciones, TeEdit, Entero, 8, "Cliente", 0, false, {10, "NOM", "COD,NOM,NIF", true}}
            .EnPunto(10, 100, 70, 130)
            .ConSalida(260),
        C{"Ano", "", 0, kPaginaSeleccion, TeEdit, Entero, 4, "Año"}.EnPunto(10, 22, 50, 130),
        C{"Serie", "", 0, kPaginaSeleccion, TeEdit, Texto, 5, "Serie", 0, true, {15, "NOM", "COD,NOM"}}
            .EnPunto(10, 48, 50, 130)
            .ConSalida(200)
            .Con(McMayusculas),
        C{"Albaran", "", 0, kPaginaSeleccion, TeEdit, Entero, 8, "Nº albaran"}.EnPunto(10, 74, 80, 130),
    };
    return t;
}

TF140::TF140(QWidget* padre)
    : TFormularioListado(padre, 140, QStringLiteral("Procesos de Albaranado"), 560, Campos(),
                         {{"Igualas", "Igualas a albaranar", kPaginaOpciones, 130},
                          {"Albaranes", "Albaranes a generar", kPaginaSeleccion, 104}},
                         kBotones140) {
    AnoIgualas = Controles["AnoIgualas"];
    Ano = Controles["Ano"];
    Albaran = Controles["Albaran"];
    Mes = Controles.Consulta("Mes");
    Concepto = Controles.Consulta("Concepto");
    Cliente = Controles.Consulta("Cliente");
    Serie = Controles.Consulta("Serie");
    Serie->SQLGrid = QStringLiteral("(TIP=1)");
    // Notes are numbered within a year and series, so a change in either one calls for a new
    // number.
    Ano->OnSalidaconCambio = [this](QObject*) { AnoSalidaconCambio(); };
    Serie->OnSalidaconCambio = [this](QObject*) { SerieSalidaconCambio(); };
    // Its own functions on the bar's road: what the cursor's field holds
    // is stored first.
    Barra1->OnFuncion = [this](QObject*, unsigned char f) {
        if (EsFuncionDeBoton(f)) DejarCampoEnCurso(this);
        Barra1Funcion140(f);
    };
    LeerAlSalir({Mes, Concepto, Cliente, Serie});

    const QStringList columnas1{"{1}1{3}1{4}COD{5}Codigo Cliente{7}1{9}2",
                                "{1}1{3}0{4}NOM{5}Nombre Cliente{7}100{9}1",
                                "{1}1{4}IGU{5}Iguala{7}1{9}1",
                                QString::fromUtf8("{1}1{4}TIT{5}Descripción{7}100{9}1"),
                                "{1}1{4}FEC{5}Fecha{7}580{8}99{9}4",
                                "{1}1{4}CAN{5}Cantidad{7}700{8}99{9}3{16}*{25}*",
                                "{1}1{4}IMP{5}Precio{7}820{8}99{9}14",
                                "{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{25}*"};
    const QStringList columnas2{"{1}1{3}1{4}IGU{5}Iguala{7}1{9}1",
                                "{1}1{3}0{4}TIT{5}Servicio{7}100{9}1",
                                "{1}1{4}COD{5}Cliente{7}1{9}2",
                                "{1}1{4}NOM{5}Nombre{7}100{9}1",
                                "{1}1{4}FEC{5}Fecha{7}590{8}99{9}4",
                                "{1}1{4}CAN{5}Cantidad{7}700{8}99{9}2{16}*{25}*",
                                "{1}1{4}IMP{5}Precio{7}820{8}99{9}14",
                                "{1}1{4}TOT{5}Total{7}940{8}99{9}14{16}*{25}*"};
    // The order of these two calls gives the index Listado uses: 0 for the layout by customer, 1
    // for the layout by concept.
    NuevoInforme(0, QStringLiteral("Igualas pendientes de albaranar"), columnas1);
    NuevoInforme(0, QStringLiteral("Igualas pendientes de albaranar"), columnas2);
}

void TF140::PrimeraActivacion() {
    const QDate hoy = QDate::currentDate();
    AnoIgualas->SetValor(hoy.year());
    Ano->SetValor(hoy.year());
    Mes->SetValor(hoy.month());
    const QString serie = ParametrosActual().SerieAlbaranesClientes.trimmed();
    if (!serie.isEmpty()) Serie->SetValor(serie);
    // The names beside the codes proposed.
    try {
        Mes->LeerFichero();
        if (!serie.isEmpty()) {
            // The proposed series shows its name without a warning as the
            // window opens; a typed one is checked as the cursor leaves it.
            const bool noExiste = Serie->NoExiste;
            Serie->NoExiste = true;
            Serie->LeerFichero();
            Serie->NoExiste = noExiste;
        }
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
    // Runs last because the number depends on the year and series filled in above; without a
    // default series it is asked for with an empty one.
    SiguienteAlbaran();
}

// Replaces the number on the form, even a typed one, with the next for the year and series. If the
// database fails, the error is shown and the field keeps its value.
void TF140::SiguienteAlbaran() {
    const QString serie = Serie->Valor().toString().trimmed();
    try {
        Albaran->SetValor(SiguienteNumeroNota(Ano->Valor().toInt(), serie));
    } catch (const db::ErrorBD& e) {
        MostrarAviso(e.Mensaje(), QString());
    }
}

void TF140::AnoSalidaconCambio() { SiguienteAlbaran(); }
void TF140::SerieSalidaconCambio() { SiguienteAlbaran(); }

// The tests follow the order of the screen, so the user is sent to the topmost gap first. Concept
// and customer are not tested because they only narrow the selection.
QString TF140::Comprobar() const {
    if (AnoIgualas->Valor().toInt() == 0) return QString::fromUtf8("Deberá indicar el año de las igualas a albaranar");
    if (Mes->Valor().toInt() == 0) return QString::fromUtf8("Deberá indicar el mes de las igualas a albaranar");
    if (Ano->Valor().toInt() == 0) return QString::fromUtf8("Deberá indicar el año de los albaranes a generar");
    if (Serie->Valor().toString().trimmed().isEmpty())
        return QString::fromUtf8("Deberá indicar la serie de los albaranes a generar");
    return QString();
}

void TF140::Barra1Funcion140(int Funcion) {
    if (Funcion == 1) {
        // These checks apply to the run alone; a listing creates no notes and goes straight to the
        // base class.
        const QString falta = Comprobar();
        if (!falta.isEmpty()) {
            MostrarAviso(falta, QString());
            return;
        }
        // The run writes delivery notes, their lines and its log.
        if (!Barra1->ConDerecho(OperacionDerecho::Grabar, {17, 18, 117})) return;
        GenerarAlbaranesIgualas();
        return;
    }
    // Lowers the code to the base class's numbering: 5, the screen, becomes 1 and 9, the e-mail,
    // becomes 5. Other codes are ignored.
    if (Funcion >= 5 && Funcion <= 9) Barra1Funcion(Funcion - 4);
}

// Gathers the form's values and passes them to the free function of the same name, which does the
// work.
void TF140::GenerarAlbaranesIgualas() {
    ProcesoIgualas p;
    p.Seleccion = {AnoIgualas->Valor().toInt(), Mes->Valor().toInt(), Concepto->Valor().toString().trimmed(),
                   Cliente->Valor().toInt()};
    p.Ano = Ano->Valor().toInt();
    p.Serie = Serie->Valor().toString().trimmed();
    p.Numero = Albaran->Valor().toInt();
    p.Progreso = [](const QString& t) { ActualizarMensaje(t); };
    // Declared outside the try block and filled by reference, so what the run recorded before a
    // failure can still be read at the end.
    ResultadoIgualas r;
    // Opened before the run because the Progreso callback updates this message. Both the normal
    // path and the handler close it before showing a notice.
    AbrirMensaje(QStringLiteral("Generando Albaranes..."), false);
    try {
        // The vkt:: prefix is needed: without it the name would find this member, which takes no
        // arguments, and the call would not compile.
        vkt::GenerarAlbaranesIgualas(p, r);
        CerrarMensaje();
        // A run that delivers nothing says so: the press was not lost.
        if (r.Notas == 0) MostrarAviso(QString::fromUtf8("No hay igualas pendientes de albaranar"), QString());
    } catch (const db::ErrorBD& e) {
        CerrarMensaje();
        // The notes written before the failure stay, each one whole.
        MostrarAviso(QStringLiteral("Error al generar los albaranes de igualas"), e.Mensaje());
    }
    // Reached after success and after a database error alike. A last number other than 0 goes to
    // the field; 0 leaves what was there.
    if (r.UltimoNumero != 0) Albaran->SetValor(r.UltimoNumero);
}

// Adds one row per pending line, setting its values between Append and Post. LIN counts the rows
// from 1 in the order IgualasPendientes returns them, and the listing sorts by it second, so that
// order holds within each customer or concept.
void TF140::CargarIgualasPendientes(db::TTablaMemoria& Tabla) {
    const SeleccionIgualas s{AnoIgualas->Valor().toInt(), Mes->Valor().toInt(),
                             Concepto->Valor().toString().trimmed(), Cliente->Valor().toInt()};
    int lin = 0;
    for (const FilaIguala& f : IgualasPendientes(s)) {
        Tabla.Append();
        Tabla.SetValor(QStringLiteral("LIN"), ++lin);
        Tabla.SetValor(QStringLiteral("COD"), f.Cliente);
        Tabla.SetValor(QStringLiteral("IGU"), f.Concepto);
        Tabla.SetValor(QStringLiteral("NOM"), f.Nombre);
        Tabla.SetValor(QStringLiteral("TIT"), f.Titulo);
        Tabla.SetValor(QStringLiteral("FEC"), f.Fecha);
        Tabla.SetValor(QStringLiteral("CAN"), f.Cantidad);
        Tabla.SetValor(QStringLiteral("IMP"), f.Precio);
        Tabla.SetValor(QStringLiteral("TOT"), f.Total);
        Tabla.Post();
    }
}

void TF140::Listado(int Funcion) {
    db::TTablaMemoria& tabla = TablaTrabajo(QStringLiteral("FicServiciosInforme_140"), QString::fromLatin1(kEspecificacion));
    // Filled again on each request, so a listing made after a run reads the pending lines afresh.
    CargarIgualasPendientes(tabla);
    const QString concepto = Concepto->Valor().toString().trimmed();
    // This one test picks both the layout and the sort order, which must agree: rows sorted by
    // customer would break up the groups of the concept layout.
    const bool porConcepto = !concepto.isEmpty();
    TInforme& inf = Preparar(*Informes[porConcepto ? 1 : 0]);
    if (const int cliente = Cliente->Valor().toInt(); cliente != 0) {
        inf.Linea1 = QStringLiteral("Cliente: ") + QString::number(cliente);
        QVariant nombre;
        // The field is taken from the record just read, so the read must come first. If customer
        // 12 is not found, the heading is just "Cliente: 12" with no name.
        if (LeerRegistro1(10, cliente)) {
            LeerCampoFichero(10, QStringLiteral("NOM"), nombre);
            inf.Linea1 += u' ' + nombre.toString().trimmed();
        }
    }
    if (porConcepto) {
        inf.Linea2 = QStringLiteral("Iguala: ") + concepto;
        QVariant titulo;
        if (LeerRegistro1(115, concepto)) {
            LeerCampoFichero(115, QStringLiteral("TIT"), titulo);
            inf.Linea2 += u' ' + titulo.toString().trimmed();
        }
    }
    // Both reports were created with file 0, so their rows come from this work table.
    inf.FicheroDataSet = &tabla;
    inf.OnListaLinea = [this](report::TCelda& s, QString& v) { ListaLineaIgualas(s, v); };
    inf.Listar(Funcion, porConcepto ? QStringLiteral("IGU,LIN") : QStringLiteral("COD,LIN"));
}

// Changes only cells whose Tag is 1. The prefix follows the same test on Concepto as Listado, so
// the text agrees with the layout in use.
void TF140::ListaLineaIgualas(report::TCelda& Sender, QString& Valor) {
    if (Sender.Tag != 1) return;
    const bool porConcepto = !Concepto->Valor().toString().trimmed().isEmpty();
    Valor = Prefijo(porConcepto ? QStringLiteral("Iguala: ") : QStringLiteral("Cliente: ")) + Valor;
}

}  // namespace vkt
