/*
 * Prints blank data sheets, each with a card number drawn from a counter row that workstations
 * share. The button handler checks the fields, loads the template and sets the sheet printer; the
 * loop then takes a number in a transaction of its own and prints the sheet with it. A number is
 * committed before its sheet is printed, so a failed print leaves a gap in the numbering and not a
 * repeated card. The counter row also serves as a lock: writing it, even with an increment of 0,
 * makes other writers of the row queue.
 */
#include "pos/TF149.h"

#include <QApplication>
#include <QThread>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "platform/ui/FormularioDe.h"
#include "pos/Club.h"
#include "pos/ImpresionClub.h"
#include "recordbar/Barra.h"
#include "recordbar/BotonesBarra.h"
#include "recordbar/Dialogos.h"
#include "reporting/ModelosFastReport.h"
#include "reporting/ServiciosLotes.h"
#include "rules/DatosImpresion.h"
#include "rules/ModelosImpresion.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

const BotonesBarra kBotones149{0, 0, 0, 0, {{1, "Listado", "imprimir hojas de toma de datos"}}};

void Op(int Operacion, const QString& Nombre, const QString& Valor = QString()) {
    ImprimirModeloFastReport(Operacion, Nombre, Valor);
}

}  // namespace

namespace {

// The counter's row, made when missing (a workstation making it at the same
// moment meets this one's key: the engine's conflict, retried). The rows it
// changed.
int SubirContador(const TablaFichero& t, int Incremento) {
    // COALESCE lets a row whose POS is null count from 0: null plus 1 gives 1, where a plain sum
    // would stay null. An increment of 0 still writes the row, and that write is what holds it.
    const QString pos = t.Col(QStringLiteral("POS")), cod = t.Col(QStringLiteral("COD"));
    const int n = t.Ejecutar(QStringLiteral("UPDATE %1 SET %2=COALESCE(%2,0)+? WHERE %3=2").arg(t.Nombre, pos, cod),
                             {Incremento});
    if (n > 0) return n;
    // An insert that fails raises; one that returns has written the row.
    (void)t.Ejecutar(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (2, ?)").arg(t.Nombre, cod, pos), {Incremento});
    t.Encolar(1, {2});
    return 1;
}

int TomarNumeroHojaUnaVez() {
    const TablaFichero t = AbrirTablaFichero(16);
    const TablaFichero socios = AbrirTablaFichero(120);
    db::UnidadTrabajo unidad;
    unidad.Unir(t.Conexion);
    // Members and counter may live on one connection or on two; a shared one is joined only once.
    if (socios.Conexion != t.Conexion) unidad.Unir(socios.Conexion);
    // Reads back, in the same transaction, the value just written. A missing row counts as 0, and
    // 0 or less raises, so no sheet is ever numbered from an unset counter.
    const auto leer = [&t] {
        const auto f = t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3=2")
                                   .arg(t.Col(QStringLiteral("POS")), t.Nombre, t.Col(QStringLiteral("COD"))));
        const int contador = f.empty() ? 0 : EnteroDe(f[0].value(0));
        if (contador <= 0) throw db::ErrorBD(QStringLiteral("No se puede leer el contador de tarjetas"));
        return contador;
    };
    // Compares the formatted card number, the form the sheet carries, and not the bare counter.
    const auto deSocio = [&socios](int contador) {
        const auto f = socios.Filas(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2=?")
                                        .arg(socios.Nombre, socios.Col(QStringLiteral("BAR"))),
                                    {NumeroTarjetaClub(contador)});
        return !f.empty() && EnteroDe(f[0].value(0)) > 0;
    };
    // The update comes first: another workstation taking a number, or saving
    // a member, holds this row until it commits. A number a member already
    // holds (typed by hand in the members window) is passed over.
    (void)SubirContador(t, 1);  // raises when the row could not be written
    // With the counter at 41 the update leaves 42; if a member holds the card of 42, it goes up
    // again and 43 is both stored and returned. The row stays held meanwhile, so the search is not
    // interleaved with another workstation's.
    int contador = leer();
    while (deSocio(contador)) {
        (void)SubirContador(t, 1);
        contador = leer();
    }
    unidad.Confirmar();
    return contador;
}

}  // namespace

// Opens no unit of work, so the row stays held until the caller's transaction ends. Nor does it
// retry: a conflict goes straight to the caller. A row made here starts at 0, and the next sheet
// gets 1.
void ReservarContadorTarjetas() {
    // The row is there afterwards (updated, or made): SubirContador raises
    // otherwise, so its count says nothing more.
    (void)SubirContador(AbrirTablaFichero(16), 0);
}

int TomarNumeroHoja() {
    for (int intento = 1;; ++intento) {
        try {
            return TomarNumeroHojaUnaVez();
        } catch (const db::ErrorBD& e) {
            // Only a concurrency conflict is worth another try; other database errors leave
            // unchanged at once.
            if (!db::EsConflictoConcurrencia(e)) throw;
            if (intento >= kIntentosContador) throw db::ErrorBD(kOtroPuestoGrabando);
            // The pauses are 100, 200, 300 and 400 ms; the fifth conflict raises instead of
            // sleeping. Each try opens a new unit of work, and the calling thread is blocked
            // during the pause.
            QThread::msleep(unsigned(100 * intento));
        }
    }
}

// Four paragraphs parted by blank lines, which are the empty strings in the list. The company name
// goes in three times, the address and town line once; they are concatenated, so a percent sign in
// them is plain text.
QString ClausulaTomaDatos(const QString& n, const QString& d, const QString& ppp) {
    return QStringList{
        QString::fromUtf8("Firmando este documento, confirmo que he leído y acepto las condiciones generales."),
        QString(),
        QString::fromUtf8("En cumplimiento de la Ley Orgánica 15/1999 de Protección de Datos de Carácter Personal, ") +
            QString::fromUtf8("el USUARIO, consiente su tratamiento conforme a la presente política de protección de "
                              "datos. ") +
            QString::fromUtf8("Los datos pasarán a formar parte de los ficheros de ") +
            n + QStringLiteral(" para atender a las peticiones que realice el USUARIO."),
        QString(),
        QString::fromUtf8("El USUARIO podrá ejercer sus derechos de acceso, rectificación, ") +
            QString::fromUtf8("oposición o cancelación por medio de escrito dirigido a ") + n + QStringLiteral(", ") + d +
            QStringLiteral(", ") + ppp,
        QString(),
        n + QStringLiteral(" se compromete a no ceder a terceros los datos proporcionados.")}
        .join(QLatin1Char('\n'));
}

const std::vector<CampoFormulario>& TF149::Campos() {
    using C = CampoFormulario;
    static const std::vector<CampoFormulario> t = {
        C{"NCopias", "", 0, -1, TeEdit, Entero, 5, "Nº de Hojas a imprimir"}.EnPunto(10, 50, 60, 150),
        C{"ModeloImpreso", "", 0, -1, TeEdit, Entero, 3, "Modelo impreso", 0, false, {124, "DES", "COD,DES"}}
            .EnPunto(10, 78, 50, 150)
            .ConSalida(200),
    };
    return t;
}

TF149::TF149(QWidget* padre) : TFormulario(padre) {
    setObjectName(QStringLiteral("F149"));
    setWindowTitle(QString::fromUtf8("Impresión de Hojas de Toma de datos"));
    const bool porSerie = ParametrosActual().SIImpresoPorSerie;
    resize(porSerie ? 440 : 265, porSerie ? 150 : 123);
    Barra1 = CrearBarraLote(this, width(), kBotones149, [this](int f) { Barra1Funcion(f); });
    Controles = CrearCampos(this, nullptr, Campos());
    Controles.Exigir({"NCopias", "ModeloImpreso"});
    Controles["NCopias"]->setToolTip(QString::fromUtf8("Nº de Hojas de toma de datos a imprimir"));
    // The model field is created in both cases and only hidden, so Barra1Funcion can read it
    // without asking whether it exists.
    Controles["ModeloImpreso"]->setVisible(porSerie);
}

// Cancelling is asked before a number is taken, so it wastes none: stopping at sheet 3 of 5
// returns 2. ImprimirHoja must be set beforehand, since calling an empty std::function throws, and
// here that would be after the number was spent. An exception ends the loop and the count is lost.
int TF149::ImprimirHojas(int NCopias, const std::function<bool(int)>& Cancelado) {
    int hechas = 0;
    for (int i = 1; i <= NCopias; ++i) {
        if (Cancelado && Cancelado(i)) break;
        const QString tarjeta = NumeroTarjetaClub(TomarNumeroHoja());
        ImprimirHoja(tarjeta);
        ++hechas;
    }
    return hechas;
}

void TF149::Barra1Funcion(int Funcion) {
    // The number typed and F1 pressed in its field: the bar's road stored it.
    if (Funcion != 1) return;
    // A value that does not convert gives 0, so an empty field gets the same warning as a typed 0.
    const int copias = Controles["NCopias"]->Valor().toInt();
    const bool porSerie = ParametrosActual().SIImpresoPorSerie;
    const int modelo = Controles["ModeloImpreso"]->Valor().toInt();
    if (copias == 0) {
        MostrarAviso(QString::fromUtf8("No se ha indicado el nº de hojas a imprimir"), QString());
        Controles["NCopias"]->setFocus();
        return;
    }
    if (porSerie && modelo == 0) {
        MostrarAviso(QStringLiteral("No se ha indicado el Modelo de Impreso"), QString());
        Controles["ModeloImpreso"]->setFocus();
        return;
    }
    if (!Confirmar(QStringLiteral("Confirma imprimir la hojas indicadas"), QString(), false)) return;
    const QString informe = QStringLiteral("TomadeDatos");
    // Loaded once for the whole run and before any number is taken; a failed load costs none.
    if (!CargarInformeFastReport(1, informe)) return;
    if (porSerie) CargarParametrosImpresion(modelo);
    TDatosEmpresa e;
    LeerDatosEmpresa(e);
    const QString clausula = ClausulaTomaDatos(e.NombreComercialEmpresa, e.DireccionEmpresa, e.Pos_Pob_ProEmpresa);
    const QString logo = LogoClub();
    // The default printer below captures clausula and logo by reference, and they die with this
    // call. Both ways out therefore restore the earlier value; leaving the lambda in place would
    // dangle. A printer set from outside is kept and used.
    const auto anterior = ImprimirHoja;
    if (!ImprimirHoja)
        ImprimirHoja = [&](const QString& tarjeta) { ImprimirHojaTomaDatos(tarjeta, clausula, logo); };
    AbrirMensaje(QStringLiteral("Imprimiento hojas..."), true);
    try {
        // The result of updating the progress message is what stops the loop.
        ImprimirHojas(copias, [copias](int i) {
            return ActualizarMensaje(QString::fromUtf8("Copias Nº ") + QString::number(i) + QStringLiteral(" de ") +
                                     QString::number(copias));
        });
    } catch (const std::exception& x) {
        // The sheets printed so far keep their numbers; the message says
        // why the others were not.
        const auto* bd = dynamic_cast<const db::ErrorBD*>(&x);
        const QString motivo = bd ? bd->Mensaje() : QString::fromUtf8(x.what());
        ImprimirHoja = anterior;
        CerrarMensaje();
        ui::Avisos().Aviso(QStringLiteral("No se han podido imprimir las hojas"), motivo);
        return;
    }
    ImprimirHoja = anterior;
    CerrarMensaje();
}

// Only fills and prints the template, which must already be loaded. Card number, barcode and logo
// each go to two objects, and the printing step comes last because it needs them filled. A barcode
// that cannot be set gives a warning naming the object, and the sheet is still printed.
void ImprimirHojaTomaDatos(const QString& tarjeta, const QString& clausula, const QString& logo) {
    const QString informe = QStringLiteral("TomadeDatos");
    Op(0, informe);
    Op(7, QStringLiteral("Eti"));
    for (const char* l : {"Logo1", "Logo2"})
        logo.isEmpty() ? Op(8, QString::fromLatin1(l), QStringLiteral("0")) : Op(2, QString::fromLatin1(l), logo);
    Op(1, QStringLiteral("EtiNTarjeta1"), tarjeta);
    Op(1, QStringLiteral("EtiNTarjeta2"), tarjeta);
    for (const char* b : {"Barras1", "Barras2"})
        if (!MotorFastReport().AsignarTexto(QString::fromLatin1(b), tarjeta))
            ui::Avisos().Aviso(QStringLiteral("Error en la etiqueta '%1'").arg(QString::fromLatin1(b)), QString());
    Op(1, QStringLiteral("EtiCondiciones"), clausula);
    Op(3, informe, QStringLiteral("Pagina1"));
}

}  // namespace vkt
