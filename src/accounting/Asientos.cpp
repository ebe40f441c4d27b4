/*
 * Writes, numbers and removes journal entries. GrabarAsiento checks the date, period, closure and
 * series, draws a number when none is given and stores the header; GrabarLineaAsiento then runs
 * for each line with the same header record, whose counters number the analytic and works rows.
 * BorrarAsiento takes an entry out table by table so that it can be posted again. An entry refused
 * by a check comes back as a return code, while the checked write forms raise db::ErrorBD.
 */
#include "accounting/Asientos.h"

#include <map>

#include "accounting/CuentasContables.h"
#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FuncionesComunes.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/ValoresCampo.h"
#include "platform/db/TablaBD.h"
#include "data/SiguienteCodigo.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {
// Table numbers go through this shift: F(true, 7) is 7 and F(false, 7) is 8007. A bare number
// would reach the wrong set of files when FicherosPropios is false.
int F(bool FicherosPropios, int n) { return FicherosPropios ? n : 8000 + n; }

// Deletes every row of the table whose period, series and entry (in the
// field Campo) are those given.
void BorrarFilas(int Fichero, const QString& Campo, const QString& Periodo, const QString& Serie, int Documento) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                   .arg(t.Nombre, t.Col(QStringLiteral("EJE")), t.Col(QStringLiteral("SER")), t.Col(Campo)),
               {Periodo, Serie, Documento});
}
}  // namespace

namespace contab {
// Fifteen significant digits drop the binary noise of a double: 0.1 + 0.2 gives "0.3". The decimal
// sign is a point whatever the locale.
QString Real(double x) { return QString::number(x, 'g', 15); }
QString Marca(bool b) { return b ? QStringLiteral("*") : QString(); }
QString Doble(bool b) { return b ? QStringLiteral("*") : QStringLiteral(" "); }

void InsertarComprobado(int Fichero, const QStringList& Clave) {
    try {
        InsertarRegistroComprobado(Fichero, Clave);
    } catch (const db::ErrorBD& e) {
        // This is a new error built from text, and a duplicate key is not reported at all. Code
        // that must recognise an occupied key needs InsertarFila instead.
        throw db::ErrorBD(QStringLiteral("No se ha podido grabar en el fichero %1 el registro %2: %3")
                              .arg(Fichero)
                              .arg(Clave.join(QStringLiteral(" / ")), e.Mensaje()));
    }
}

// Finds or builds the statement, then converts each text to a bound value in column order. Errors
// of the engine pass through unwrapped, which lets InsertarCabecera test them with EsClaveOcupada.
void InsertarFila(int Fichero, const QStringList& claves, const QString& Campos, const QStringList& Valores) {
    const TablaFichero t = AbrirTablaFichero(Fichero);
    if (!t.Tabla) throw db::ErrorBD(QStringLiteral("No se puede abrir el fichero %1").arg(Fichero));
    // The statement and its columns, made once for each table, key count and
    // field list: an entry writes the same rows over and over.
    struct Plan {
        QString Sql;
        // Full definitions, copied out of the table object, because later calls need the type and
        // size of each column to convert their values.
        std::vector<db::DefColumna> Columnas;
    };
    static std::map<QString, Plan> planes;
    // The connection's address keeps equal table names in two databases apart. The key count
    // belongs here too: the same Campos after two or three key values makes a different statement.
    const QString clavePlan = t.Nombre + QLatin1Char('|') +
                              QString::number(reinterpret_cast<quintptr>(t.Conexion)) + QLatin1Char('|') +
                              QString::number(claves.size()) + QLatin1Char('|') + Campos;
    auto it = planes.find(clavePlan);
    if (it == planes.end()) {
        const std::vector<db::DefColumna>& columnas = t.Tabla->Columnas();
        // Key values are matched by position to the table's first columns, so a surplus could not
        // be placed. Fewer values than the full key are accepted here.
        if (claves.size() > int(columnas.size()))
            throw db::ErrorBD(QStringLiteral("Se han dado %1 valores de clave").arg(claves.size()));
        Plan p;
        for (int i = 0; i < claves.size(); ++i) p.Columnas.push_back(columnas[size_t(i)]);
        if (!Campos.isEmpty())
            for (const QString& campo : Campos.split(QLatin1Char(','))) {
                // Spaces and case do not matter: "FEC, deb" finds FEC and DEB.
                const QString nombre = campo.trimmed();
                const auto c = std::find_if(columnas.begin(), columnas.end(), [&](const db::DefColumna& d) {
                    return d.Nombre.compare(nombre, Qt::CaseInsensitive) == 0;
                });
                if (c == columnas.end())
                    throw db::ErrorBD(QStringLiteral("El campo %1 no existe en el fichero %2").arg(nombre).arg(Fichero));
                p.Columnas.push_back(*c);
            }
        QStringList nombres, marcas;
        for (const db::DefColumna& c : p.Columnas) {
            nombres << t.Col(c.Nombre);
            marcas << QStringLiteral("?");
        }
        p.Sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(t.Nombre, nombres.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
        // Stored only when complete: an unknown field has thrown before this, so no half-built
        // plan stays in the map.
        it = planes.emplace(clavePlan, std::move(p)).first;
    }
    const Plan& p = it->second;
    const QStringList valores = Campos.isEmpty() ? QStringList() : Valores;
    QVariantList v;
    for (size_t i = 0; i < p.Columnas.size(); ++i) {
        const db::DefColumna& c = p.Columnas[i];
        const int k = int(i);
        // With three keys and the fields FEC,DEB, positions 0 to 2 come from claves, 3 takes
        // valores[0] and 4 takes valores[1]. Past the end of the list value() gives an empty text.
        const QString texto = k < claves.size() ? claves[k] : valores.value(k - int(claves.size()));
        const std::optional<QVariant> valor = ValorDeTexto(texto, c.TipoDato, c.Tamano, c.Nombre, false);
        // The row is refused before the statement runs, so nothing of it reaches the engine.
        if (!valor) throw db::ErrorBD(QStringLiteral("El campo %1 no se puede escribir con esta operación").arg(c.Nombre));
        v << *valor;
    }
    t.Ejecutar(p.Sql, v);
}

void ModificarComprobado(int Fichero, const QStringList& Clave, const QString& Campos, const QStringList& Valores) {
    try {
        ModificarRegistroComprobado(Fichero, Clave, Campos, Valores);
    } catch (const db::ErrorBD& e) {
        throw db::ErrorBD(QStringLiteral("No se han podido grabar los datos %1 del registro %2 en el fichero %3: %4")
                              .arg(Campos, Clave.join(QStringLiteral(" / ")))
                              .arg(Fichero)
                              .arg(e.Mensaje()));
    }
}

// Documento goes in and comes out: with Nuevo it may be raised, so the caller must build the keys
// of dependent rows after this call.
void InsertarCabecera(bool FicherosPropios, const QString& Periodo, const QString& Serie, int& Documento, bool Nuevo,
                      const QString& Campos, const QStringList& Valores) {
    const int Fichero = F(FicherosPropios, 6);
    if (!Nuevo) {
        const QStringList clave = {Periodo, Serie, QString::number(Documento)};
        // The insert keeps a header already there and the update writes the fields over it, so an
        // entry can be posted again at its own number.
        InsertarComprobado(Fichero, clave);
        if (!Campos.isEmpty()) ModificarComprobado(Fichero, clave, Campos, Valores);
        return;
    }
    // SiguienteAsiento looks at the header table only, so lines standing at a number without a
    // header have to be looked for separately.
    const TablaFichero l = AbrirTablaFichero(F(FicherosPropios, 7));
    const QString lineas = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                               .arg(l.Nombre, l.Col(QStringLiteral("EJE")), l.Col(QStringLiteral("SER")),
                                    l.Col(QStringLiteral("COD")));
    // The number is the highest plus 1 as this connection sees it; another
    // workstation may have taken it meanwhile, or the accounting application
    // may be writing lines at it: then the next one is tried. Nothing found
    // at a drawn number is ever deleted.
    for (int intento = 0;; ++intento) {
        // Tries the drawn number and the 1000 after it, then gives up instead of looping without
        // end.
        if (intento > 1000) throw db::ErrorBD(QStringLiteral("No se ha encontrado un número de asiento libre"));
        const auto n = l.Filas(lineas, {Periodo, Serie, Documento});
        if (!n.empty() && n.front().value(0).toInt() > 0) {
            ++Documento;
            continue;
        }
        try {
            // With 58 drawn, lines already at 58 and a header stored at 59 from elsewhere, the
            // loop ends with the header at 60. InsertarComprobado would not do here: it keeps an
            // existing header, and this entry would be mixed with another one.
            InsertarFila(Fichero, {Periodo, Serie, QString::number(Documento)}, Campos, Valores);
            return;
        } catch (const db::ErrorBD& e) {
            if (!db::EsClaveOcupada(e)) throw;  // a lock is no number taken
            ++Documento;
        }
    }
}
}  // namespace contab

db::TConexion& ConexionContabilidad(bool FicherosPropios) {
    const TablaFichero t = AbrirTablaFichero(F(FicherosPropios, 6));
    return *t.Conexion;
}

std::function<void(const QString&, const QString&, int)>& AlSacarNumeroAsiento() {
    // A static local, so the reference handed out stays valid and a function assigned through it
    // is still there at the next draw.
    static std::function<void(const QString&, const QString&, int)> f;
    return f;
}

int SiguienteAsiento(bool FicherosPropios, const QString& Periodo, const QString& Serie) {
    QVariant v;
    // The list holds the leading key parts, so each period and series has its own numbering.
    SiguienteCodigoLista(F(FicherosPropios, 6), {Periodo, Serie}, v);
    const int numero = v.toInt();
    if (AlSacarNumeroAsiento()) AlSacarNumeroAsiento()(Periodo, Serie, numero);
    return numero;
}

bool PeriodoCerrado(bool FicherosPropios, const QString& Periodo, int Fecha, bool AsientoFactura) {
    // The month marks are read as stored: their blanks hold the places of
    // the open months.
    const TablaFichero t = AbrirTablaFichero(F(FicherosPropios, 20));
    QString cer, mes;
    const auto filas = t.Filas(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?")
                                   .arg(t.Col(QStringLiteral("CER")), t.Col(QStringLiteral("MES")), t.Nombre,
                                        t.Col(QStringLiteral("COD"))),
                               {Periodo});
    if (!filas.empty()) {
        // A null is read as an empty text, that is, as no mark.
        cer = db::EsValorNulo(filas[0][0]) ? QString() : filas[0][0].toString();
        mes = db::EsValorNulo(filas[0][1]) ? QString() : filas[0][1].toString();
    }
    // Tested before the date is looked at: a closed period answers true even for a Fecha without a
    // valid month.
    if (cer.trimmed() == QLatin1String("*")) return true;
    // The lookup below needs twelve positions, one for each month. Trimming the text would move
    // the marks to other months.
    const QString marcas = FiltrarCaracteres(mes, 12, 12);
    // Dates are whole numbers in the form yyyymmdd: 20240315 / 100 is 202403, and % 100 leaves 3,
    // whose mark stands at index 2.
    const int m = (Fecha / 100) % 100;
    if (m < 1 || m > 12) return false;
    const QChar c = marcas.at(m - 1);
    // The callers here pass AsientoFactura for types 1 and 2. With "P" in March, an entry of type
    // 1 is refused and one of type 3 goes in.
    return c == QLatin1Char('*') || (c == QLatin1Char('P') && AsientoFactura);
}

QString BuscarPeriodo(bool FicherosPropios, int Fecha) {
    // The order by COD decides which period wins when two of them hold the same date.
    auto c = AbrirConsultaFichero(F(FicherosPropios, 20), QStringLiteral("COD"), QStringLiteral("COD,INI,FIN"), QString());
    QString periodo;
    // A null query skips the loop and leaves the code empty, which GrabarAsiento reports as a
    // missing period.
    for (; c && !c->Eof(); c->Next()) {
        QVariant cod, ini, fin;
        ValorCampoDataSet(*c, QStringLiteral("COD"), cod);
        ValorCampoDataSet(*c, QStringLiteral("INI"), ini);
        ValorCampoDataSet(*c, QStringLiteral("FIN"), fin);
        // Both ends count, and yyyymmdd numbers compare in date order: 20241231 still falls in a
        // period from 20240101 to 20241231.
        if (ini.toInt() <= Fecha && Fecha <= fin.toInt()) {
            periodo = cod.toString().trimmed();
            break;
        }
    }
    // Reached after the break as well as at the end of the rows, so a match does not leave the
    // query open.
    CerrarConsulta(c);
    return periodo;
}

bool BorrarAsiento(bool FicherosPropios, const QString& Periodo, const QString& Serie, int Documento,
                   bool Simulacion) {
    const int cabeceras = F(FicherosPropios, 6);
    // Read before anything else, because the closed test takes the entry's type and date from this
    // record.
    const bool existe = LeerRegistro3(cabeceras, Periodo, Serie, Documento);
    // The closed test needs a header and applies only to the tables of the accounting application.
    // With FicherosPropios a closed period does not stop the removal.
    if (!FicherosPropios && existe) {
        const int tipo = campo::Ent(cabeceras, "ASITIP"), fecha = campo::Ent(cabeceras, "FEC");
        if (PeriodoCerrado(FicherosPropios, Periodo, fecha, tipo == 1 || tipo == 2)) return true;
    }
    // Placed after the closed test, so a trial run still answers true for an entry that could not
    // be removed.
    if (Simulacion) return false;
    // The entry number is held in COD in some tables and in DOC in others. These deletions do not
    // depend on existe, so rows left without a header go too.
    BorrarFilas(F(FicherosPropios, 7), QStringLiteral("COD"), Periodo, Serie, Documento);
    BorrarFilas(F(FicherosPropios, 59), QStringLiteral("DOC"), Periodo, Serie, Documento);
    BorrarFilas(F(FicherosPropios, 76), QStringLiteral("DOC"), Periodo, Serie, Documento);
    BorrarFilas(F(FicherosPropios, 25), QStringLiteral("COD"), Periodo, Serie, Documento);
    BorrarFilas(F(FicherosPropios, 27), QStringLiteral("DOC"), Periodo, Serie, Documento);
    // Works and justification lines go with their entry too, so that a
    // posting again under the same number leaves none of the old ones.
    BorrarFilas(F(FicherosPropios, 78), QStringLiteral("COD"), Periodo, Serie, Documento);
    BorrarFilas(F(FicherosPropios, 80), QStringLiteral("COD"), Periodo, Serie, Documento);
    // The header goes last, after the rows that hang from it, and only if the read above found it.
    if (existe) BorrarRegistro3(cabeceras, Periodo, Serie, Documento);
    return false;
}

// The checks come before the draw and the first write, so a refused entry uses no number. Their
// order matters: the period is looked up by date, and the closed test needs the period.
int GrabarAsiento(bool FicherosPropios, RegistroMaestro& Maestro) {
    RegistroMaestro& m = Maestro;
    if (m.Fecha == 0) {
        m.TextoIncidencias = QString::fromUtf8(contab::kSinFecha);
        return 1;
    }
    // Only an empty period is looked up; one given by the caller is used as it stands.
    if (m.Periodo.isEmpty()) m.Periodo = BuscarPeriodo(FicherosPropios, m.Fecha);
    if (m.Periodo.isEmpty()) {
        m.TextoIncidencias = QString::fromUtf8(contab::kSinPeriodo);
        return 2;
    }
    if (PeriodoCerrado(FicherosPropios, m.Periodo, m.Fecha, m.Tipo == 1 || m.Tipo == 2)) {
        m.TextoIncidencias = QString::fromUtf8(contab::kCerrado);
        return 3;
    }
    if (m.Serie.isEmpty()) {
        m.TextoIncidencias = QString::fromUtf8(contab::kSinSerie);
        return 4;
    }
    // A simulated entry comes back with its period filled in but its number untouched, still 0 for
    // a new one.
    if (m.Simulacion) return 0;
    // Must be noted before the draw fills Documento: InsertarCabecera may move a drawn number on,
    // but not one the caller gave.
    const bool nuevo = m.Documento == 0;
    if (nuevo) m.Documento = SiguienteAsiento(FicherosPropios, m.Periodo, m.Serie);
    contab::InsertarCabecera(FicherosPropios, m.Periodo, m.Serie, m.Documento, nuevo,
                             QStringLiteral("FEC,DEB,HAB,DES,DOB,ASITIP,TIPINT,CLAOP"),
                             {QString::number(m.Fecha), contab::Real(m.Importe), contab::Real(m.Importe),
                              m.Concepto, contab::Doble(m.Doble), QString::number(m.Tipo),
                              QString::number(m.TipoIntroduccion), QString::number(m.CodigoTesoreria)});
    // Built after the header is stored, since that may have raised Documento. A key made earlier
    // could put the analytic row under another entry's number.
    const QStringList clave = {m.Periodo, m.Serie, QString::number(m.Documento)};
    if (!m.SubcuentaExplotacion.isEmpty()) {
        const int analitica = F(FicherosPropios, 25);
        const QStringList linea = QStringList(clave) << QStringLiteral("1");
        contab::InsertarComprobado(analitica, linea);
        contab::ModificarComprobado(analitica, linea, QStringLiteral("DES,CTA,GRU,SUB,IMPDEB,TABREP,FEC,DOB"),
                          {m.Concepto, m.SubcuentaExplotacion, m.GrupoExplotacion,
                           QString::number(m.SubGrupoExplotacion), contab::Real(m.ImporteExplotacion),
                           m.TablaExplotacion, QString::number(m.Fecha), contab::Doble(m.Doble)});
        // The line analytics follow it: the whole-entry line keeps number 1.
        if (m.LineasAnalitica < 1) m.LineasAnalitica = 1;
    }
    return 0;
}

void GrabarLineasTraspaso(bool FicherosPropios, RegistroMaestro& Maestro, const QString& Debe, const QString& Haber) {
    for (int linea = 1; linea <= 2; ++linea) {
        RegistroDetalle d;
        InicializarRegistroDetalle(d);
        // The key is copied from the header record, so GrabarAsiento must have filled in the
        // period and number first.
        d.Periodo = Maestro.Periodo;
        d.Serie = Maestro.Serie;
        d.Documento = Maestro.Documento;
        d.Linea = linea;
        d.Fecha = Maestro.Fecha;
        d.Cuenta = linea == 1 ? Debe : Haber;
        d.Contra = linea == 1 ? Haber : Debe;
        d.Concepto = Maestro.Concepto;
        (linea == 1 ? d.Debe : d.Haber) = Maestro.Importe;
        d.Doble = Maestro.Doble;
        GrabarLineaAsiento(FicherosPropios, Maestro, d);
    }
}

// Pass the same Maestro for all the lines of an entry. Its counters number the analytic and works
// rows, and a fresh record would start again and write over rows already stored.
void GrabarLineaAsiento(bool FicherosPropios, RegistroMaestro& Maestro, const RegistroDetalle& Detalle) {
    const RegistroDetalle& d = Detalle;
    const int lineas = F(FicherosPropios, 7);
    const QStringList entrada = {d.Periodo, d.Serie, QString::number(d.Documento)};
    const QStringList clave = QStringList(entrada) << QString::number(d.Linea);
    // The key goes in first and the fields follow as an update, so writing a line number twice
    // replaces its contents instead of failing.
    contab::InsertarComprobado(lineas, clave);
    contab::ModificarComprobado(lineas, clave, QStringLiteral("FEC,CTA,DEB,HAB,DES,CONTRA,DOB,ASITIP,TER"),
                      {QString::number(d.Fecha), d.Cuenta, contab::Real(d.Debe), contab::Real(d.Haber),
                       d.Concepto, d.Contra, contab::Doble(d.Doble), QString::number(d.Tipo), d.Tercero});
    if (d.CrearCuenta) {
        RegistroCuenta c;
        InicializarRegistroCuenta(c);
        c.NCuenta = d.Cuenta;
        c.Nombre = d.NombreCuenta;
        c.NoRegrabar = true;
        CrearSubcuenta(FicherosPropios, true, c);
    }
    const int analitica = F(FicherosPropios, 25);
    for (int i = 0; i < kEntradasDetalle; ++i) {
        // An amount of 0 marks an unused slot: it writes no row and takes no number.
        if (d.ImporteAnalitica[size_t(i)] == 0) continue;
        // Raised before use. When GrabarAsiento has written the whole-entry row the counter stands
        // at 1, so the first row here gets number 2.
        ++Maestro.LineasAnalitica;
        const QStringList k = QStringList(entrada) << QString::number(Maestro.LineasAnalitica);
        // The side follows the line, not the sign of the share: with Debe 0 and Haber 100, a share
        // of 60 gives IMPDEB 0 and IMPHAB 60.
        const bool debe = d.Debe != 0;
        const QString importe = contab::Real(d.ImporteAnalitica[size_t(i)]);
        contab::InsertarComprobado(analitica, k);
        contab::ModificarComprobado(analitica, k, QStringLiteral("FEC,CTA,GRU,SUB,TABREP,IMPDEB,IMPHAB,DOB,CLIPRO,DES"),
                          {QString::number(d.Fecha), d.Cuenta, d.GrupoAnalitica[size_t(i)],
                           QString::number(d.SubgrupoAnalitica[size_t(i)]), d.TablaAnalitica[size_t(i)],
                           debe ? importe : QStringLiteral("0"), debe ? QStringLiteral("0") : importe,
                           contab::Doble(d.Doble), QStringLiteral("0"), d.Concepto});
    }
    const int obras = F(FicherosPropios, 78);
    for (int i = 0; i < kEntradasDetalle; ++i) {
        if (d.ImporteObras[size_t(i)] == 0) continue;
        // Works rows have a counter of their own, apart from the analytic one, and carry a single
        // IMP without a debit or credit side.
        ++Maestro.LineasObras;
        const QStringList k = QStringList(entrada) << QString::number(Maestro.LineasObras);
        contab::InsertarComprobado(obras, k);
        contab::ModificarComprobado(obras, k, QStringLiteral("FEC,SOC,OBR,CAP,SUBCAP,TABLA,IMP,DOB,DES"),
                          {QString::number(d.Fecha), d.SociedadObras[size_t(i)],
                           QString::number(d.ObraObras[size_t(i)]), QString::number(d.CapituloObras[size_t(i)]),
                           QString::number(d.SubcapituloObras[size_t(i)]),
                           QString::number(d.TablaObras[size_t(i)]), contab::Real(d.ImporteObras[size_t(i)]),
                           contab::Doble(d.Doble), d.Concepto});
    }
}

// Assigning a new record resets all the fields, the row counters included, so a variable used for
// one entry can serve for the next.
void InicializarRegistroMaestro(RegistroMaestro& R) { R = RegistroMaestro{}; }
void InicializarRegistroDetalle(RegistroDetalle& R) { R = RegistroDetalle{}; }
void InicializarRegistroFactura(RegistroFactura& R) { R = RegistroFactura{}; }

}  // namespace vkt
