/*
 * Copies customer or supplier subaccounts from the accounting database into the management files,
 * one new record for each subaccount not yet brought over. The window first needs a database name:
 * BDatosSalidaconCambio connects to it when the field changes, and Listado refuses to start until
 * that connection stands, a file is chosen, the user has the rights and the question is confirmed.
 * Importar then reads the source rows into memory, deletes the old records if asked, and stores
 * each subaccount on its own. The CTA field of a stored record holds its subaccount code, which
 * lets a repeated run skip what is already there.
 */
#include "reports/TF144.h"

#include <algorithm>

#include "app/Aplicacion.h"
#include "controls/Entrada.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "data/NumeroLibre.h"
#include "data/OperacionesCondicion.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/os/Rutas.h"
#include "recordbar/Barra.h"
#include "recordbar/Dialogos.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

using C = CampoFormulario;

// The first indexes ExisteAplicacion, the second is the file number LeerSubcuentas queries. Both
// the field handler and Listado test the same index, so they must change together.
constexpr int kContabilidad = 8, kSubcuentas = 8415;

// Button 1 is the only one defined here, and its number is the one Listado accepts.
const BotonesBarra kBotones144{0, 0, 0, 0, {{1, "Proceso", "Realizar proceso de importación de datos de VKTCON"}}};

// One subaccount of the accounting application, as read.
struct Subcuenta {
    // Codigo and Recargo are trimmed on reading because they are compared later; the other texts
    // stay as read and are trimmed and cut only when Importar builds the values.
    QString Codigo, Nombre, NombreComercial, NIF, Direccion, Poblacion, Provincia, Telefono, Mail, NombreEntidad,
        NombreSucursal, CCC, Recargo, Observaciones;
    long long Postal = 0, Entidad = 0, Sucursal = 0, Control = 0, Cuenta = 0;
};

// The variable starts as inicial, so a field the call leaves untouched comes back as that value:
// an empty text or 0 for the callers below.
QVariant Leido(const db::TDataSet& d, const char* campo, const QVariant& inicial) {
    QVariant v = inicial;
    ValorCampoDataSet(d, QString::fromLatin1(campo), v);
    return v;
}

// A text of the source as a value of the list: trimmed and cut, whole
// otherwise ("ÿ" included).
QString Cortado(const QString& t, int n) { return t.trimmed().left(n); }

// Two ways of writing a number: this one stores zero as "0", while EnteroOVacio stores it as an
// empty text. Importar uses the second for the branch and the control digits.
QString NumeroTexto(long long n) { return QString::number(n); }
QString EnteroOVacio(long long n) { return n == 0 ? QString() : QString::number(n); }

// Reads the subaccounts of one TIP (Importar passes 1 for customers, 2 for suppliers) into a
// vector and closes the query before returning, so the source is no longer being read while
// records are written.
std::vector<Subcuenta> LeerSubcuentas(int Tipo) {
    std::vector<Subcuenta> r;
    auto d = AbrirConsultaFichero(kSubcuentas, QStringLiteral("COD"),
                                  QStringLiteral("COD,TIP,NOM,NOMCOM,NIF,DIR,POS,POB,PRO,TEL,MAIL,CODENT,NOMENT,CODSUC,"
                                                 "NOMSUC,DC,CTABAN,CCC,REC,OBS"),
                                  QStringLiteral("TIP=") + QString::number(Tipo));
    // Both helpers dereference d, so they may be called only inside the loop, whose condition has
    // already checked the pointer.
    auto texto = [&](const char* c) { return Leido(*d, c, QString()).toString(); };
    auto numero = [&](const char* c) { return Leido(*d, c, 0LL).toLongLong(); };
    for (; d && !d->Eof(); d->Next()) {
        Subcuenta s;
        s.Codigo = texto("COD").trimmed();
        s.Nombre = texto("NOM");
        s.NombreComercial = texto("NOMCOM");
        s.NIF = texto("NIF");
        s.Direccion = texto("DIR");
        s.Postal = numero("POS");
        s.Poblacion = texto("POB");
        s.Provincia = texto("PRO");
        s.Telefono = texto("TEL");
        s.Mail = texto("MAIL");
        s.Entidad = numero("CODENT");
        s.NombreEntidad = texto("NOMENT");
        s.Sucursal = numero("CODSUC");
        s.NombreSucursal = texto("NOMSUC");
        s.Control = numero("DC");
        s.Cuenta = numero("CTABAN");
        s.CCC = texto("CCC");
        s.Recargo = texto("REC").trimmed();
        s.Observaciones = texto("OBS");
        r.push_back(s);
    }
    CerrarConsulta(d);
    return r;
}

// Whether some record of the file already stands for the subaccount.
bool SubcuentaImportada(int Fichero, const QString& Codigo) {
    auto d = AbrirConsultaFichero(Fichero, QString(), QStringLiteral("COD"),
                                  QStringLiteral("CTA=") + TextoCondicion(Codigo));
    // The answer is taken before the query is closed, since Eof needs it open; no query at all
    // counts as not imported.
    const bool hay = d && !d->Eof();
    CerrarConsulta(d);
    return hay;
}

}  // namespace

const std::vector<CampoFormulario>& TF144::Campos() {
    // Built once and shared by every window. The names in the first column are the keys the
    // constructor looks up in Controles, so renaming one means changing both places.
    static const std::vector<CampoFormulario> t = {
        C{"BDatos", "", 0, kPaginaOpciones, TeEdit, Texto, 6, "B. Datos"}.EnPunto(10, 22, 70, 130),
        C{"FicheroAImportar", "", 0, kPaginaOpciones, TeOpciones, Entero, 1, "Fichero a importar"}.EnPunto(10, 48, 120, 130),
        C{"BorrarDatosGestion", "", 0, kPaginaOpciones, TeCheck, Texto, 1, "Borrar los datos de gestión"}.EnPunto(10, 74, 0, 170),
    };
    return t;
}

TF144::TF144(QWidget* padre)
    : TFormularioListado(padre, 144, QStringLiteral("Importación de datos de VKTCON"), 400, Campos(),
                         {{"Datos", "Datos a importar", kPaginaOpciones, 106}}, kBotones144) {
    BDatos = Controles["BDatos"];
    FicheroAImportar = Controles["FicheroAImportar"];
    BorrarDatosGestion = Controles["BorrarDatosGestion"];
    BDatos->setToolTip(QStringLiteral("Base de datos VKTCON"));
    FicheroAImportar->setToolTip(QStringLiteral("Seleccione el fichero a importar en la aplicación VKTGES"));
    BorrarDatosGestion->setToolTip(QStringLiteral("Se eliminarán todos los datos grabados de clientes y/o proveedores"));
    // The order matters: option 1 must be customers, because Listado takes 1 as file 10 and any
    // other positive choice as file 11.
    Opciones(FicheroAImportar, {"Clientes", "Proveedores"});
    BDatos->OnSalidaconCambio = [this](QObject*) { BDatosSalidaconCambio(); };
}

void TF144::PrimeraActivacion() {
    // Customers are preselected; the database name is proposed only when the accounting
    // application is already present.
    FicheroAImportar->SetVe(1);
    const TAplicacion* app = ObtenerAplicacion();
    if (app && app->ExisteAplicacion[kContabilidad]) BDatos->SetValor(ParametrosActual().BaseContabilidad);
}

// Connects as soon as the name changes. An empty name is left alone here, as Listado rejects it
// before starting.
void TF144::BDatosSalidaconCambio() {
    const QString nombre = BDatos->Valor().toString().trimmed();
    TAplicacion* app = ObtenerAplicacion();
    if (nombre.isEmpty() || !app) return;
    // The database is a name inside the data folder, never a path.
    if (!os::EsNombreSeguro(nombre)) {
        MostrarAviso(QStringLiteral("El nombre de la base de datos no puede contener una ruta"),
                     QStringLiteral("Revise el nombre de la base de datos"));
        BDatos->SetValor(QString());
        BDatos->setFocus();
        return;
    }
    bool conectada = false;
    try {
        // Both conditions are needed: the search must succeed and the application must then be
        // marked as present, the mark Listado looks at later.
        conectada = app->BuscarAplicacion(QStringLiteral("VKTCON"), app->DiscoDatos, nombre) &&
                    app->ExisteAplicacion[kContabilidad];
    } catch (const db::ErrorBD&) {
        conectada = false;
    }
    // A database error and a plain failure end the same way: the field is emptied, so a name that
    // did not connect is not left in it.
    if (!conectada) {
        MostrarAviso(QStringLiteral("No se puede conectar con Contabilidad"), QStringLiteral("Revise el nombre de la base de datos"));
        BDatos->SetValor(QString());
        BDatos->setFocus();
    }
}

// The checks run from the cheapest to the question, and each failed field check puts the focus on
// the field to correct. Nothing is written before the confirmation.
void TF144::Listado(int Funcion) {
    if (Funcion != 1) return;
    const QString imposible = QStringLiteral("No es posible realizar la importación");
    const QString nombre = BDatos->Valor().toString().trimmed();
    if (nombre.isEmpty()) {
        MostrarAviso(QStringLiteral("Debe indicar la base de datos de VKTCON a importar"), imposible);
        BDatos->setFocus();
        return;
    }
    // Checked again because the field can also be filled from the parameters in PrimeraActivacion.
    if (!os::EsNombreSeguro(nombre)) {
        MostrarAviso(QStringLiteral("El nombre de la base de datos no puede contener una ruta"), imposible);
        BDatos->setFocus();
        return;
    }
    const TAplicacion* app = ObtenerAplicacion();
    if (!app || !app->ExisteAplicacion[kContabilidad]) {
        MostrarAviso(QStringLiteral("No esta conectado con contabilidad"), imposible);
        BDatos->setFocus();
        return;
    }
    if (FicheroAImportar->Ve() <= 0) {
        MostrarAviso(QStringLiteral("Debe indicar el fichero a importar: clientes o proveedores"), imposible);
        FicheroAImportar->setFocus();
        return;
    }
    // The import writes customers (10) or suppliers (11), and deletes them first when asked.
    const int fichero = FicheroAImportar->Ve() == 1 ? 10 : 11;
    // The right to store is always needed; the right to delete only when the box is ticked, whose
    // value is then "*".
    if (!Barra1->ConDerecho(OperacionDerecho::Grabar, {fichero})) return;
    if (BorrarDatosGestion->Valor().toString() == QLatin1String("*") &&
        !Barra1->ConDerecho(OperacionDerecho::Borrar, {fichero}))
        return;
    if (!Confirmar(QStringLiteral("Confirma realizar el proceso de importación de datos de VKTCON"),
                   QStringLiteral("Se recomienda realizar una copia de seguridad antes de realizar este proceso"), false))
        return;
    if (FicheroAImportar->Ve() == 1) ImportarClientes();
    else ImportarProveedores();
}

void TF144::ImportarClientes() { Importar(true); }

void TF144::ImportarProveedores() { Importar(false); }

// Shared by both imports; Clientes selects the file, the code prefix, the source type and the list
// of fields. Errors on single subaccounts are gathered and reported at the end, while an error in
// reading the source or deleting goes up to the caller.
void TF144::Importar(bool Clientes) {
    const int fichero = Clientes ? 10 : 11;
    const QString prefijo = Clientes ? QStringLiteral("430") : QStringLiteral("400");
    AbrirMensaje(Clientes ? QStringLiteral("Importando datos de clientes...") : QStringLiteral("Importando datos de proveedores..."),
                 false);
    int grabados = 0;
    QStringList rechazadas;
    QString primerRechazo;
    bool detenida = false;
    try {
        // Read before the deletion: if the source fails here, the exception leaves the existing
        // records untouched.
        const std::vector<Subcuenta> subcuentas = LeerSubcuentas(Clientes ? 1 : 2);
        const TablaFichero tabla = AbrirTablaFichero(fichero);
        if (BorrarDatosGestion->Valor().toString() == QLatin1String("*")) {
            // The deletion is confirmed by itself, before the first insert, so subaccounts refused
            // later do not bring the old records back. The block ends this unit before the loop
            // opens its own on the same connection.
            db::UnidadTrabajo borrado(*tabla.Conexion);
            BorrarRegistrosCondicion(fichero, QString());
            borrado.Confirmar();
        }
        // The names must match the values of v one by one, in the same order: 19 for customers, 10
        // for suppliers. A field added here needs its value at the same position below.
        const QString campos =
            Clientes ? QStringLiteral("NOM,NOMCOM,NIF,DIR,POS,POB,PRO,TEL,MAIL,CODENT,NOMENT,CODSUC,NOMSUC,DC,CTABAN,CCC,CTA,"
                                      "REGFIS,TAR")
                     : QStringLiteral("NOM,NOMCOM,NIF,DIR,POS,POB,PRO,TEL,MAIL,CTA");
        // Gives the next code of the file, never below 1, so an empty or zero answer still yields
        // a usable number.
        const auto siguiente = [&] {
            QVariant v{0};
            SiguienteCodigo(fichero, QString(), v);
            return std::max(v.toInt(), 1);
        };
        for (const Subcuenta& s : subcuentas) {
            ActualizarMensaje(QStringLiteral("Subcuenta: ") + s.Codigo);
            // Subaccounts with another prefix are passed over silently: they count neither as
            // stored nor as refused.
            if (s.Codigo.left(3) != prefijo) continue;
            // Each subaccount is one unit of work: refused, it leaves nothing
            // and the ones before it stay; its number is held no longer.
            try {
                db::UnidadTrabajo unidad(*tabla.Conexion);
                unidad.SetHecho(QStringLiteral("La importación se ha realizado, pero "));
                // A subaccount a record already stands for is not brought twice.
                if (SubcuentaImportada(fichero, s.Codigo)) continue;
                bool esNumero = false;
                // The digits after the prefix become the record number when free: "43000012" gives
                // "00012", so 12. With no digits, letters, zero, or a number already in use, the
                // next code is taken instead.
                int numero = s.Codigo.mid(3).toInt(&esNumero);
                if (!esNumero || numero <= 0 || LeerRegistro1(fichero, numero)) numero = siguiente();
                QStringList v{Cortado(s.Nombre, 40),    Cortado(s.NombreComercial, 40), Cortado(s.NIF, 15),
                              Cortado(s.Direccion, 40), NumeroTexto(s.Postal),               Cortado(s.Poblacion, 30),
                              Cortado(s.Provincia, 30), Cortado(s.Telefono, 40),        Cortado(s.Mail, 60)};
                if (Clientes)
                    v << NumeroTexto(s.Entidad) << Cortado(s.NombreEntidad, 30) << EnteroOVacio(s.Sucursal)
                      << Cortado(s.NombreSucursal, 30) << EnteroOVacio(s.Control) << NumeroTexto(s.Cuenta)
                      << Cortado(s.CCC, 34);
                v << Cortado(s.Codigo, 40);
                // Customers end with two more values: REGFIS is 2 when the subaccount carries the
                // "*" mark and 1 otherwise, and TAR is always 1.
                if (Clientes)
                    v << (s.Recargo == QLatin1String("*") ? QStringLiteral("2") : QStringLiteral("1")) << QStringLiteral("1");
                // The values travel as lists: names and notes holding "ÿ" are
                // stored whole. A number another workstation stores or holds
                // meanwhile is its record: the first free one is taken.
                InsertarConNumeroLibre(tabla.Conexion, numero, siguiente, [&](int n) {
                    InsertarRegistroMemoLista(fichero, {QString::number(n)}, campos, v, QStringLiteral("OBS"),
                                              {s.Observaciones});
                });
                unidad.Confirmar();
                // Counted only after Confirmar returns, so an error raised there lands in the
                // catch and the subaccount is listed as refused.
                ++grabados;
            } catch (const db::ErrorBD& e) {
                rechazadas << s.Codigo;
                if (primerRechazo.isEmpty()) primerRechazo = e.Mensaje();
                // The database held past the wait: every subaccount after it would wait as long.
                detenida = db::EsEsperaAgotada(e);
                if (detenida) break;
            }
        }
    } catch (...) {
        CerrarMensaje();
        throw;
    }
    CerrarMensaje();
    // How many records were stored and which subaccounts were refused,
    // then the first refusal in the engine's words.
    const QString cuantos =
        Clientes ? (grabados == 1 ? QStringLiteral("Se ha grabado 1 cliente") : QStringLiteral("Se han grabado %1 clientes").arg(grabados))
                 : (grabados == 1 ? QStringLiteral("Se ha grabado 1 proveedor")
                                  : QStringLiteral("Se han grabado %1 proveedores").arg(grabados));
    // A stopped run always has at least one refused subaccount, the one that waited, so it never
    // ends at the short notice below. Those after it were not tried and are not listed.
    const QString titulo = detenida ? QString::fromUtf8("Importación de datos de VKTCON detenida")
                                    : QString::fromUtf8("Importación de datos de VKTCON finalizada");
    if (rechazadas.isEmpty()) {
        MostrarAviso(titulo, cuantos);
        return;
    }
    MostrarAviso(titulo, cuantos + (rechazadas.size() == 1 ? QStringLiteral("; no se ha podido importar la subcuenta ")
                                                           : QStringLiteral("; no se han podido importar las subcuentas ")) +
                             EnumerarTextos(rechazadas));
    // Only the first refusal is explained; the others appear just by code in the previous notice.
    MostrarAviso(QStringLiteral("No se ha podido importar la subcuenta ") + rechazadas.first(), primerRechazo);
}

}  // namespace vkt
