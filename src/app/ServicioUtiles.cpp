// The reference-data service client over SOAP, and the rule by which each
// answer fills its reference file.
#include "app/ServicioUtiles.h"

#include <functional>

#include "app/Aplicacion.h"
#include "app/ServiciosWeb.h"
#include "platform/db/TablaMemoria.h"

namespace vkt {

namespace {

// Downloads reference data from a SOAP service and merges it into in-memory tables, driven by a
// table of rules. RellenoDe maps a file number to a Relleno: the operation to call, the key
// columns and the data columns with the reply members that feed them. LlenarFichero900Servicio
// runs that rule, converting each member by the type of its column, and updates or adds one row
// per record. To support another file, add a case to RellenoDe; the filling loop stays as it is.
// BuscarDescargaServicio stands apart and looks up a single download record.
const QString kInterfaz = QStringLiteral("IServicioUtiles");

class ClienteUtiles : public IServicioUtiles {
public:
    explicit ClienteUtiles(const QString& url) : url_(url) {}

    ArrayUtiles GetContratos() override { return Lista("GetContratos"); }
    ArrayUtiles GetCodigosOcupacion() override { return Lista("GetCodigosOcupacion"); }
    ArrayUtiles GetDatosPartesAccidente() override { return Lista("GetDatosPartesAccidente"); }
    ArrayUtiles GetDatosFichero909() override { return Lista("GetDatosFichero909"); }
    ArrayUtiles GetTablasCNAE() override { return Lista("GetTablasCNAE"); }
    ArrayUtiles GetDatosAnuales(int ano) override {
        return Lista("GetDatosAnuales", {ParametroServicio(QStringLiteral("ano"), ano)});
    }
    ArrayUtiles GetDatosContables() override { return Lista("GetDatosContables"); }
    ArrayUtiles GetDatosEstimaciones() override { return Lista("GetDatosEstimaciones"); }
    ArrayUtiles GetDatosFichero911() override { return Lista("GetDatosFichero911"); }
    ArrayUtiles GetDatosFichero912() override { return Lista("GetDatosFichero912"); }
    ArrayUtiles GetDatosFichero913() override { return Lista("GetDatosFichero913"); }
    ArrayUtiles GetDatosFichero914() override { return Lista("GetDatosFichero914"); }
    ArrayUtiles GetDatosActividades() override { return Lista("GetDatosActividades"); }
    ArrayUtiles GetDatosActividadesByTipoActividad(int tipoActividad, bool mod) override {
        return Lista("GetDatosActividadesByTipoActividad", {ParametroServicio(QStringLiteral("tipoActividad"), tipoActividad),
                                                            ParametroServicio(QStringLiteral("mod"), mod)});
    }
    ArrayUtiles GetDatosFichero919() override { return Lista("GetDatosFichero919"); }
    ArrayUtiles GetTiposDeVia() override { return Lista("GetTiposDeVia"); }
    std::optional<DatoDescarga> GetDatoDescargas(const QString& codigo) override {
        // The one operation that does not go through Lista: its reply is a single record, so the
        // members are read from the root element and not from its children.
        const auto r = LlamarOperacionServicio(url_, kInterfaz, QStringLiteral("GetDatoDescargas"),
                                               {ParametroServicio(QStringLiteral("codigo"), codigo)});
        // Lets the caller tell "no such reply" from a record whose members are all empty.
        if (!r) return std::nullopt;
        DatoDescarga d;
        d.Codigo = TextoMiembro(*r, QStringLiteral("Codigo"));
        d.Ficheros = TextoMiembro(*r, QStringLiteral("Ficheros"));
        d.NombreZip = TextoMiembro(*r, QStringLiteral("NombreZip"));
        d.NumeroFicheros = EnteroMiembro(*r, QStringLiteral("NumeroFicheros"));
        d.Ruta = TextoMiembro(*r, QStringLiteral("Ruta"));
        return d;
    }
    ArrayUtiles GetDatosFichero923(const QString& idPrograma, int tipo, int ano) override {
        return Lista("GetDatosFichero923", {ParametroServicio(QStringLiteral("idPrograma"), idPrograma),
                                            ParametroServicio(QStringLiteral("tipo"), tipo),
                                            ParametroServicio(QStringLiteral("ano"), ano)});
    }

private:
    // Common path of the list operations. The records are copied out of the reply, so they remain
    // valid once it is gone; nil children are skipped, and a nil reply gives an empty list.
    ArrayUtiles Lista(const char* operacion, const std::vector<xml::ElementoXml>& p = {}) {
        const auto r = LlamarOperacionServicio(url_, kInterfaz, QString::fromLatin1(operacion), p);
        ArrayUtiles v;
        if (!r) return v;
        for (const xml::ElementoXml& h : r->Hijos)
            if (!h.Nulo) v.push_back(h);
        return v;
    }
    QString url_;
};

// Which column takes which member of the record.
struct Asignacion {
    QString Columna, Miembro;
};
using Asignaciones = std::vector<Asignacion>;

// Columns filled from members of the same names.
void Mismos(Asignaciones& a, const QStringList& nombres) {
    // Appends to what the list already holds, so pairs set earlier stay: after NOM, the name "PYM"
    // adds the pair PYM, PYM.
    for (const QString& n : nombres) a.push_back({n, n});
}
// Both ends are included: Serie("MES", 1, 5) gives MES1 to MES5. When hasta is below desde the
// list is empty.
QStringList Serie(const QString& prefijo, int desde, int hasta) {
    QStringList r;
    for (int i = desde; i <= hasta; ++i) r << prefijo + QString::number(i);
    return r;
}

// The rule for one file. Claves finds the row and Datos fills it; a column named in neither list
// is not written by the filling loop.
struct Relleno {
    std::function<ArrayUtiles(IServicioUtiles&, TAplicacion&)> Pedir;
    Asignaciones Claves, Datos;
};

// Returns false and leaves r untouched for a number without a rule, such as 910 or 925. No request
// is made here: Pedir is stored and runs when the caller invokes it.
bool RellenoDe(int n, Relleno& r) {
    using S = IServicioUtiles;
    // The key pair shared by several files. It captures r by reference, which is fine because it
    // is called only inside this function.
    auto tipoCodigo = [&] { r.Claves = {{"TIP", "Tipo"}, {"COD", "Codigo"}}; };
    switch (n) {
    case 904:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetContratos(); };
        tipoCodigo();
        r.Datos = {{"CLA", "Clave"}, {"NOM", "Nombre"}};
        return true;
    case 905:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetCodigosOcupacion(); };
        r.Claves = {{"COD", "Codigo"}};
        r.Datos = {{"NOM", "Nombre"}, {"CNO94", "Cno94"}};
        return true;
    case 907:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetDatosContables(); };
        tipoCodigo();
        r.Datos = {{"NOM", "Nombre"}};
        Mismos(r.Datos, {"CTAS", "PYM", "SFLABR", "SFLPYM", "COOABR", "COOPYM", "TIT2", "TIT3"});
        return true;
    case 908:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetDatosPartesAccidente(); };
        tipoCodigo();
        r.Datos = {{"GRU", "Grupo"}, {"NOM", "Nombre"}};
        return true;
    case 909:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetDatosFichero909(); };
        tipoCodigo();
        r.Datos = {{"NOM", "Nombre"}};
        // Plain CON and the numbered CON1 to CON5 are separate columns, as is CONT1, so the series
        // does not replace the single names.
        Mismos(r.Datos, QStringList{"CON", "COL", "CUA", "DUR", "FIJ", "TIPBON"} + Serie("MES", 1, 5) + Serie("CON", 1, 5) +
                            Serie("ACC", 1, 5) +
                            QStringList{"GRU", "CODBON", "CONT1", "ACCT1", "FIJ2", "FIJ3", "FECFIN", "PAG1", "PAG2"});
        return true;
    case 911:
    case 913:
        // n is captured by value because the lambda is stored in r and runs after this function
        // has returned.
        r.Pedir = [n](S& s, TAplicacion&) { return n == 911 ? s.GetDatosFichero911() : s.GetDatosFichero913(); };
        r.Claves = {{"COD", "Codigo"}};
        r.Datos = {{"NOM", "Nombre"}};
        return true;
    case 912:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetDatosFichero912(); };
        r.Claves = {{"COD", "Codigo"}};
        r.Datos = {{"NOM", "Nombre"}};
        Mismos(r.Datos, {"PAIFIS", "PARA", "EUR"});  // ISO3 stays empty
        return true;
    case 914:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetDatosFichero914(); };
        // The reply members of this file bear the column names themselves, not "Codigo" and
        // "Nombre" as in 911 and 913.
        r.Claves = {{"COD", "COD"}};
        r.Datos = {{"NOM", "NOM"}};
        return true;
    case 916: {
        // Asks for the activities with fixed arguments, type 1 and mod true; file 918 uses the
        // operation without parameters.
        r.Pedir = [](S& s, TAplicacion&) { return s.GetDatosActividadesByTipoActividad(1, true); };
        r.Claves = {{"EPI", "EPI"}};
        QStringList d = {"NOM"};
        d << Serie("DESIR", 1, 7) << Serie("UNIIR", 1, 7) << Serie("DESIV", 1, 7) << Serie("UNIIV", 1, 7) << "RE"
          << Serie("PERIR", 1, 7) << "CNAE";  // MOD stays empty
        // Adds fourteen names, SUM11, SUM12, SUM21 and so on up to SUM72: the first digit runs
        // from 1 to 7, the second is 1 or 2.
        for (int i = 1; i <= 7; ++i)
            for (int j = 1; j <= 2; ++j) d << QStringLiteral("SUM%1%2").arg(i).arg(j);
        d << "CORACT";
        Mismos(r.Datos, d);
        return true;
    }
    case 917:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetDatosEstimaciones(); };
        r.Claves = {{"ANO", "Ano"}, {"EPI", "Epigrafe"}};
        Mismos(r.Datos, Serie("IMPIR", 1, 7) + Serie("IMPIV", 1, 7) + QStringList{"RED", "LIM", "PORTRI", "PORMIN"});
        return true;
    case 918:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetDatosActividades(); };
        r.Claves = {{"TIPACT", "TIPACT"}, {"EPI", "EPI"}};
        Mismos(r.Datos, {"NOM", "CNAE", "MOD"});
        return true;
    case 919:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetDatosFichero919(); };
        r.Claves = {{"TIP", "TIP"}, {"COD", "COD"}};
        Mismos(r.Datos, {"NOM", "PRO"});
        return true;
    case 920:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetTiposDeVia(); };
        tipoCodigo();
        r.Datos = {{"NOM", "Nombre"}};
        return true;
    case 922:
        r.Pedir = [](S& s, TAplicacion&) { return s.GetTablasCNAE(); };
        r.Claves = {{"ANO", "Ano"}, {"COD", "Codigo"}};
        r.Datos = {{"NOM", "Nombre"}, {"IT", "IT"}, {"IMS", "IMS"}};
        return true;
    case 923:
        // The only rule that uses the application: its code goes as idPrograma, with 0 for both
        // the type and the year.
        r.Pedir = [](S& s, TAplicacion& a) { return s.GetDatosFichero923(a.Aplicacion, 0, 0); };
        r.Claves = {{"TIP", "Tipo"}, {"ANO", "Ano"}, {"LIN", "Linea"}};
        // Column TIPO takes member Tipo2, while the key column TIP takes Tipo; the two are easily
        // swapped.
        r.Datos = {{"FEC", "Fecha"}, {"NOM", "Nombre"}, {"TIPO", "Tipo2"}, {"MOD", "Modulo"}};
        return true;
    default:
        if (n >= 926 && n <= 936) {
            // The year follows from the file number: 927 gives 2007 and 936 gives 2016. File 926
            // breaks the series and stands for 2000, where the sum would give 2006. The value is
            // captured by copy, since the lambda outlives this call.
            const int ano = n == 926 ? 2000 : n + 1080;
            r.Pedir = [ano](S& s, TAplicacion&) { return s.GetDatosAnuales(ano); };
            tipoCodigo();
            r.Datos = {{"NOM", "Nombre"}};
            Mismos(r.Datos, QStringList{"CON", "COL", "CUA", "DUR", "FIJ", "TIPBON"} + Serie("MES", 1, 5) +
                                Serie("CON", 1, 6) + Serie("ACC", 1, 6) + QStringList{"IT", "IMS"} + Serie("CAM", 1, 3));
            return true;
        }
        return false;
    }
}

// A member as the value of its column: integers, decimals (through
// ValorDecimalSOAP) and texts, trimmed.
QVariant ValorColumna(const RegistroUtiles& registro, const QString& miembro, const db::DefCampo& campo) {
    // The type of the target column decides the conversion, not the look of the text in the reply.
    // Types not listed here are read as text.
    switch (campo.Tipo) {
    case db::TipoDato::Entero:
    case db::TipoDato::EnteroLargo: return EnteroMiembro(registro, miembro);
    case db::TipoDato::Real:
    case db::TipoDato::Decimal: return ValorDecimalSOAP(registro, miembro);
    default: return TextoMiembro(registro, miembro);
    }
}

}  // namespace

std::unique_ptr<IServicioUtiles> GetServicioUtiles(bool Descripcion, const QString& Direccion) {
    (void)Descripcion;
    const QString url = Direccion.isEmpty() ? ServiciosWeb().DireccionUtiles() : PuntoFinal(Direccion);
    return std::make_unique<ClienteUtiles>(url);
}

bool Fichero900DelServicio(int NumeroFichero) {
    Relleno r;
    // Uses the same rules as the filling, so both agree on which files the service covers. The
    // filled Relleno is thrown away and nothing is requested.
    return RellenoDe(NumeroFichero, r);
}

bool LlenarFichero900Servicio(TAplicacion& a, int NumeroFichero, db::TTablaMemoria& t) {
    Relleno r;
    if (!RellenoDe(NumeroFichero, r)) return false;
    // The whole answer is fetched before the table is touched, so a call that throws leaves the
    // table as it was. The temporary client lives until the end of this statement, long enough for
    // Pedir to use it by reference.
    const ArrayUtiles registros = r.Pedir(*GetServicioUtiles(false, a.UrlServicioEstructuraUtiles), a);
    // The return type is written out so that the lambda gives a reference to the definition;
    // without it a copy would be made for each value.
    auto definicion = [&](const QString& columna) -> const db::DefCampo& {
        const int i = t.IndiceCampo(columna);
        // A rule that names a column the table lacks stops the filling with an error. Rows posted
        // before that point stay, and an answer without records does not reach this check.
        if (i < 0) throw db::ErrorBD(QStringLiteral("El fichero %1 no tiene el campo %2").arg(NumeroFichero).arg(columna));
        return t.Campo(i);
    };
    for (const RegistroUtiles& registro : registros) {
        QVariantList claves;
        // FindKey receives bare values without column names, so their order is that of r.Claves
        // and must match the key of the table.
        for (const Asignacion& c : r.Claves) claves << ValorColumna(registro, c.Miembro, definicion(c.Columna));
        // Makes a repeated filling update rows instead of adding them again. Rows whose key is not
        // in the answer are left alone; nothing is deleted here.
        if (t.FindKey(claves)) {
            t.Edit();
        } else {
            t.Append();
            // Needed for a new row only, as a found row already holds these key values. claves has
            // one value per entry of r.Claves, so the same index serves both.
            for (int i = 0; i < int(r.Claves.size()); ++i) t.SetValor(r.Claves[size_t(i)].Columna, claves[i]);
        }
        // Written for found and new rows alike, so a member absent from the reply overwrites the
        // old value with an empty one.
        for (const Asignacion& d : r.Datos) t.SetValor(d.Columna, ValorColumna(registro, d.Miembro, definicion(d.Columna)));
        t.Post();
    }
    // Means that the file has a rule and the call went through, even if the answer held no
    // records.
    return true;
}

bool BuscarDescargaServicio(TAplicacion& a, const QString& Codigo, QString& Entrada) {
    // Cleared before the call, so neither a nil reply nor an error leaves the text of an earlier
    // search behind.
    Entrada.clear();
    const std::optional<DatoDescarga> d = GetServicioUtiles(false, a.UrlServicioEstructuraUtiles)->GetDatoDescargas(Codigo);
    if (!d) return false;
    // Five parts in fixed order: code "A", zip "a.zip", path "r", 2 files and list "x;y" give
    // "A,a.zip,r,2,x;y". Ficheros goes last, so a comma inside it does not move the four parts
    // before it.
    Entrada = QStringList{d->Codigo, d->NombreZip, d->Ruta, QString::number(d->NumeroFicheros), d->Ficheros}.join(
        QLatin1Char(','));
    return true;
}

}  // namespace vkt
