#include "shell/InstalacionInicial.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <tuple>
#include <QSaveFile>
#include <algorithm>
#include <exception>
#include <vector>

#include "app/Aplicacion.h"
#include "app/FicherosPrograma.h"
#include "app/Usuarios.h"
#include "data/Configuracion.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Instalacion.h"
#include "platform/os/Rutas.h"
#include "platform/security/SecretoProtegido.h"
#include "platform/ui/Avisos.h"
#include "rules/ParametrosActual.h"
#include "rules/ParametrosEmpresa.h"

namespace vkt {

namespace {

const QChar kSep(0x00FF);

// Disk and root folder of the program, from its Windows path
// ("C:\VKT\VKTGES\VKTGES.EXE" gives "C:" and "\VKT").
void DiscoYRaiz(QString& Disco, QString& Raiz) {
    const QString ruta = os::RutaEjecutable();
    Disco = ruta.size() > 1 && ruta[1] == QLatin1Char(':') ? ruta.left(2) : QStringLiteral("C:");
    QString carpeta = ruta.mid(Disco.size());
    carpeta = carpeta.left(carpeta.lastIndexOf(QLatin1Char('\\')));  // \VKT\VKTGES
    Raiz = carpeta.left(carpeta.lastIndexOf(QLatin1Char('\\')));     // \VKT
    if (Raiz.isEmpty()) Raiz = QStringLiteral("\\VKT");
}

// Writes a whole file (Windows-1252, CRLF lines) or nothing.
void Escribir(const QString& ruta, const QStringList& lineas) {
    QDir().mkpath(QFileInfo(ruta).absolutePath());
    QSaveFile f(ruta);
    QByteArray datos;
    for (const QString& l : lineas) datos += os::CodificarCp1252(l) + "\r\n";
    if (!f.open(QIODevice::WriteOnly) || f.write(datos) != datos.size() || !f.commit())
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(ruta));
}

}  // namespace

QString CarpetaCatalogoConstruido() { return CarpetaFicherosPrograma(); }

bool InstalarSiFalta(const QString& CarpetaCatalogo) {
    os::CargarDiscos();
    QString disco, raiz;
    DiscoYRaiz(disco, raiz);
    const QString base = os::RutaReal(disco + raiz);
    const QString app = QStringLiteral("VKTGES");
    const QString pendiente = base + QStringLiteral("/") + QString::fromLatin1(FicheroInstalacionPendiente);
    const bool inacabada = QFileInfo::exists(pendiente);
    if (QFileInfo::exists(base + QStringLiteral("/INSTALL.VKT")) && !inacabada) {
        // An installation of an older version receives this one's files; one
        // that cannot be written is said, and the program goes on with the
        // files it has (the next start tries again).
        try {
            ActualizarFicherosPrograma(CarpetaCatalogo, base, app);
        } catch (const std::exception& e) {
            ui::Avisos().Aviso(QStringLiteral("No se han podido actualizar los ficheros del programa"),
                               QString::fromUtf8(e.what()));
        }
        return false;
    }

    // The mark of an installation under way comes first and goes once the
    // first opening has made and filled the databases: a start that finds it
    // (the last one was cut short) makes the installation again from the
    // beginning, without what the cut start left half made.
    if (inacabada) {
        for (const QString& carpeta : {base + QStringLiteral("/") + app + QStringLiteral("/DATOS"),
                                       base + QStringLiteral("/VKTVKT/DATOS")})
            if (QFileInfo::exists(carpeta) && !QDir(carpeta).removeRecursively())
                throw db::ErrorBD(QStringLiteral("No se puede borrar la carpeta %1").arg(carpeta));
    }
    Escribir(pendiente, {});

    // The program's files first (catalogue, menus, layouts, the signer):
    // without them there is nothing to open.
    if (!CarpetaCatalogo.isEmpty()) CopiarFicherosPrograma(CarpetaCatalogo, base);
    const QString config = base + QStringLiteral("/") + app + QStringLiteral("/CONFIG/");
    // The menu definition and the option lists come with the catalogue
    // (catalog/menus, catalog/opciones); without a catalogue they start empty
    // and only the utilities menu is built.
    for (const char* fichero : {"VKTGES_R.VKT", "VKTGES_O.VKT"})
        if (!QFileInfo::exists(config + QString::fromLatin1(fichero))) Escribir(config + QString::fromLatin1(fichero), {});
    Escribir(config + app + QStringLiteral("_V.VKT"), {QStringLiteral("Gestión Comercial,") + VersionFicherosPrograma() + QStringLiteral(",,")});

    // The demonstration company: name, address, postal code, town, province,
    // tax id, password, currency (0 euros), users, structure check, year,
    // withdrawn.
    QStringList items = {QStringLiteral("Empresa de demostración"), QString(), QStringLiteral("0"), QString(), QString(),
                         QString(), QString(), QStringLiteral("0"), QString(), QStringLiteral("*"), QString(), QString()};
    Escribir(base + QStringLiteral("/") + app + QStringLiteral("/") + app + QStringLiteral(".VKT"),
             {QStringLiteral("BD") + QString::fromLatin1(CodigoEmpresaInicial) + QStringLiteral("=") + items.join(kSep),
              // The program version of the print processes: purchase orders
              // print on their own model.
              QStringLiteral("VERSION=5")});
    const QString configuracion = base + QStringLiteral("/CONFIG.VKT");
    if (!QFileInfo::exists(configuracion)) Escribir(configuracion, {});
    // The key of the secrets, private like the settings beside it.
    security::CargarClaveInstalacion(base, configuracion);
    // Last, so a failure above leaves no installation that looks complete.
    Escribir(base + QStringLiteral("/INSTALL.VKT"), {QStringLiteral("TIPOBD=2")});
    return true;
}

void TerminarInstalacionInicial() {
    QString disco, raiz;
    DiscoYRaiz(disco, raiz);
    const QString pendiente = os::RutaReal(disco + raiz) + QStringLiteral("/") + QString::fromLatin1(FicheroInstalacionPendiente);
    if (QFileInfo::exists(pendiente) && !QFile::remove(pendiente))
        throw db::ErrorBD(QStringLiteral("No se puede borrar el fichero %1").arg(pendiente));
}

void CargarClaveSecretosInstalacion() {
    QString disco, raiz;
    DiscoYRaiz(disco, raiz);
    const QString base = os::RutaReal(disco + raiz);
    if (!QFileInfo::exists(base + QStringLiteral("/INSTALL.VKT"))) return;
    security::EstablecerClaveInstalacion(security::CargarClaveInstalacion(base, base + QStringLiteral("/INSTALL.VKT")));
}

QString GuardarClaveServidor(const QString& Clave) {
    os::CargarDiscos();
    QString disco, raiz;
    DiscoYRaiz(disco, raiz);
    const QString base = os::RutaReal(disco + raiz);
    const QString instalacion = base + QStringLiteral("/INSTALL.VKT");
    if (!QFileInfo::exists(instalacion))
        throw db::ErrorBD(QStringLiteral("No hay ninguna instalación en %1").arg(base));
    if (Clave.isEmpty()) throw db::ErrorBD(QStringLiteral("No se ha indicado ninguna contraseña"));
    security::EstablecerClaveInstalacion(security::CargarClaveInstalacion(base, instalacion));
    const QString sellada = security::ProtegerSecreto(Clave);
    const QString clave = QStringLiteral("PASSWORDSYSDBA");
    LeerValoresConfiguracion(disco, raiz, QStringLiteral("INSTALL"), {clave}, {sellada}, false);
    // That write gives up without a word: what the file holds now tells.
    if (LeerValorConfiguracion(disco, raiz, QStringLiteral("INSTALL"), clave) != sellada)
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1").arg(instalacion));
    return instalacion;
}

void CompletarInstalacionInicial(TAplicacion& Aplicacion) {
    if (Aplicacion.HayVKTComun && !LeerRegistro1(FicheroAdministrador, 1)) {
        const bool grabado = InsertarRegistro(FicheroAdministrador, QStringLiteral("1") + kSep +
                                                                        QStringLiteral("ADMINISTRADOR") + kSep + kSep +
                                                                        QStringLiteral("0"));
        Aplicacion.CerrarFichero(FicheroAdministrador);
        if (!grabado)
            throw db::ErrorBD(QStringLiteral("No se ha podido grabar el usuario ADMINISTRADOR en el fichero %1")
                                  .arg(FicheroAdministrador));
    }
    if (Aplicacion.YaAbierta) EscribirDatosDemostracion(Aplicacion);
}

namespace {

// One transaction on every connection that keeps the demonstration files;
// rolled back unless confirmed, whatever the exception that leaves it.
class TransaccionDemostracion {
public:
    explicit TransaccionDemostracion(TAplicacion& a) : app_(a) {
        for (int f : kFicheros) {
            int slot = 0;
            if (app_.AbrirFicheroAplicacion(f, slot))
                throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(f));
            if (auto* t = dynamic_cast<db::TTablaBD*>(app_.DataSetDeSlot(slot))) tr_.Unir(&t->Conexion());
        }
    }
    ~TransaccionDemostracion() {
        if (confirmada_) return;
        try {
            tr_.Deshacer();
        } catch (const std::exception& e) {
            ui::Avisos().Aviso(QStringLiteral("No se han podido deshacer los datos de demostración"),
                               QString::fromUtf8(e.what()));
        }
        // What the tables may hold of the undone rows goes with them.
        for (int f : kFicheros) app_.CerrarFichero(f);
    }
    void Confirmar() {
        tr_.Confirmar();
        confirmada_ = true;
    }
    static constexpr int kFicheros[] = {4, 6, 7, 10, 15, 16, 39, 45, 409};

private:
    TAplicacion& app_;
    db::UnidadTrabajo tr_;
    bool confirmada_ = false;
};

using Campos = std::vector<std::pair<const char*, QString>>;

// A new record of a file with one key and the given fields.
void Grabar(int Fichero, const QString& Clave, const Campos& Valores) {
    QStringList campos, valores;
    for (const auto& [c, v] : Valores) {
        campos << QString::fromLatin1(c);
        valores << v;
    }
    const QString fallo = QStringLiteral("No se ha podido grabar el registro %1 del fichero %2").arg(Clave).arg(Fichero);
    bool grabado = false;
    try {
        // The installation's own fixed texts: the values cannot hold the separator.
        grabado = InsertarRegistro(Fichero, Clave) &&
                  (campos.isEmpty() || ModificarRegistro(Fichero, Clave, campos.join(QLatin1Char(',')), valores.join(kSep)));
    } catch (const db::ErrorBD& e) {
        throw db::ErrorBD(fallo + QStringLiteral(": ") + e.Mensaje());
    }
    if (!grabado) throw db::ErrorBD(fallo);
}

// A VAT type with one period in force at every date (both dates 0), shown
// as in force in the grid.
void TipoIVA(int Codigo, const QString& Nombre, const QString& IVA, const QString& Recargo) {
    Grabar(4, QString::number(Codigo), {{"NOM", Nombre}, {"IVA1", IVA}, {"REC1", Recargo}, {"IGRID", IVA}, {"RGRID", Recargo}});
}

}  // namespace

void EscribirDatosDemostracion(TAplicacion& Aplicacion) {
    // A company that has VAT types is not a new one: nothing is written.
    if (LeerRegistro1(4, 1) || LeerRegistro1(4, 2) || LeerRegistro1(4, 3)) return;
    {
        TransaccionDemostracion t(Aplicacion);
        TipoIVA(1, QStringLiteral("General 21 %"), "21", "5.2");
        TipoIVA(2, QStringLiteral("Reducido 10 %"), "10", "1.4");
        TipoIVA(3, QStringLiteral("Superreducido 4 %"), "4", "0.5");
        // Cash, due on the document date (no instalment days), offered at the
        // till, collected into account 1 as the document is saved.
        if (!LeerRegistro1(6, 1))
            Grabar(6, "1", {{"NOM", QStringLiteral("Contado")}, {"FP1", "0"}, {"PAGFAE", "1"}, {"TPV", "*"}, {"CAJ", "1"},
                            {"COB", "*"}, {"BAN", "1"}});
        // A direct-debit receipt due on the document date, left pending for
        // the bank remittance.
        if (!LeerRegistro1(6, 2))
            Grabar(6, "2", {{"NOM", QStringLiteral("Recibo domiciliado")}, {"FP1", "0"}, {"GIRO", "*"}, {"PAGFAE", "2"}});
        // Series A of the invoices, with VAT; series AL of the delivery notes,
        // of sales and of purchases, invoiced into A; series T of the till
        // tickets, with VAT, so that a ticket keeps its VAT groups.
        if (!LeerRegistro1(15, QStringLiteral("A")))
            Grabar(15, "A", {{"TIP", "2"}, {"IVA", "*"}, {"NOM", QStringLiteral("Facturas de venta")}, {"SERFAC", "A"}});
        if (!LeerRegistro1(15, QStringLiteral("AL")))
            Grabar(15, "AL", {{"TIP", "1"}, {"IVA", "*"}, {"NOM", QStringLiteral("Albaranes")}, {"SERFAC", "A"}});
        if (!LeerRegistro1(15, QStringLiteral("T")))
            Grabar(15, "T", {{"TIP", "3"}, {"IVA", "*"}, {"NOM", QStringLiteral("Tiques TPV")}});
        // The bank account the supplier payments go to by default, and the
        // cash collections.
        if (!LeerRegistro1(7, 1)) Grabar(7, "1", {{"NOM", QStringLiteral("Cuenta de pagos")}});
        // The customer of the till's tickets, paying cash at tariff 1.
        if (!LeerRegistro1(10, 1))
            Grabar(10, "1", {{"NOM", QStringLiteral("Clientes varios")}, {"PAG", "1"}, {"TAR", "1"}});
        // The seller of the till.
        if (!LeerRegistro1(409, 1)) Grabar(409, "1", {{"NOM", QStringLiteral("Vendedor")}});
        // A few expense concepts for the purchase invoices, each with its
        // expense account.
        for (const auto& [cod, nom, cta] : {std::tuple{"600", "Compras de mercaderías", "600000000"},
                                            std::tuple{"621", "Arrendamientos", "621000000"},
                                            std::tuple{"628", "Suministros", "628000000"}})
            if (!LeerRegistro1(39, QString::fromLatin1(cod).toInt()))
                Grabar(39, QString::fromLatin1(cod), {{"NOM", QString::fromUtf8(nom)}, {"CTA", QString::fromLatin1(cta)}});
        if (!LeerRegistro1(45, 1)) Grabar(45, "1", {{"NOM", QStringLiteral("Almacén principal")}});
        // The company data and the standard print layout (MODIMP 1); record 1
        // may exist already, empty.
        if (!LeerRegistro1(16, 1)) Grabar(16, "1", {});
        const Campos empresa = {{"NIF", QStringLiteral("B12345674")},
                                {"NOM", QStringLiteral("Empresa de demostración")},
                                {"NCOM", QStringLiteral("Demostración")},
                                {"DIR", QStringLiteral("Calle Mayor, 1")},
                                {"POS", "28013"},
                                {"POB", QStringLiteral("Madrid")},
                                {"PRO", QStringLiteral("Madrid")},
                                {"PAIS", QStringLiteral("España")},
                                {"TEL", QStringLiteral("910 000 000")},
                                {"MAIL", QStringLiteral("demo@example.com")},
                                {"WEB", QStringLiteral("www.example.com")},
                                {"MODIMP", "1"},
                                // remittances as SEPA direct debits, CORE, ISO 20022 XML
                                {"NOR", "4"},
                                {"IVA", "1"},
                                // supplier payments into account 1; the till
                                // sells at tariff 1
                                {"BANPAG", "1"},
                                {"TARTPV", "1"},
                                // the accounting link, when there is one, of the normal kind
                                {"TIPBDC", "1"}};
        QStringList campos, valores;
        for (const auto& [c, v] : empresa) campos << QString::fromLatin1(c), valores << v;
        // The demo company's fixed texts: the values cannot hold the separator.
        if (!ModificarRegistro(16, QStringLiteral("1"), campos.join(QLatin1Char(',')), valores.join(kSep)))
            throw db::ErrorBD(QStringLiteral("No se han podido grabar los datos de la empresa"));
        // A company (a legal person) resident in Spain, as its electronic
        // invoices state it.
        if (!LeerRegistro1(16, 2)) Grabar(16, "2", {});
        ModificarRegistroComprobado(16, {QStringLiteral("2")}, QStringLiteral("COR3,FUN3,PAIS"),
                                    {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("ES")});
        t.Confirmar();
    }
    ProponerParametrosPuesto();
    // The parameters of the session as just written.
    CargarParametrosPrograma();
}

namespace {

// What a workstation proposes for a company: the workstation key, the
// value, and the data file and key of the record it names.
struct Propuesta {
    int Clave;
    const char* Valor;
    int Fichero;
};
// The delivery-note series AL (sales and purchases), the invoice series A
// (sales and purchases), warehouse 1, and at the till series T, customer 1,
// seller 1 and payment method 1.
constexpr Propuesta kPropuestas[] = {{1, "AL", 15}, {2, "A", 15}, {3, "AL", 15}, {4, "A", 15},  {6, "1", 45},
                                     {7, "T", 15},  {8, "1", 10}, {10, "1", 409}, {21, "1", 6}};

}  // namespace

int ProponerParametrosPuesto() {
    int escritas = 0;
    for (const Propuesta& p : kPropuestas) {
        if (!LeerParametroPuesto(p.Clave).trimmed().isEmpty()) continue;
        const QString valor = QString::fromLatin1(p.Valor);
        const bool existe = p.Fichero == 15 ? LeerRegistro1(p.Fichero, valor) : LeerRegistro1(p.Fichero, valor.toInt());
        if (!existe) continue;
        EscribirParametroPuesto(p.Clave, valor);
        ++escritas;
    }
    return escritas;
}

bool ProponerAlPuestoNuevo() {
    const QString prefijo = ClaveParametroPuesto(0).chopped(1);  // "VKTGES_EMP1_"
    if (!LeerListaConfiguracionAplicacion(QStringLiteral("CONFIG"), QStringLiteral("@") + prefijo, QString()).isEmpty())
        return false;
    if (ProponerParametrosPuesto() == 0) return false;
    CargarParametrosPrograma();
    return true;
}

}  // namespace vkt
