// The in-memory reference files 900 to 940.
#include "app/Ficheros900.h"

#include <QFile>

#include "app/Aplicacion.h"
#include "app/ServicioUtiles.h"
#include "data/Configuracion.h"
#include "data/TablasMemoria.h"
#include "data/Textos.h"
#include "platform/db/TablaMemoria.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

const QChar kSeparador(0x00FF);

// Numbered field names: Prefijo + 1 .. Prefijo + n, each as Tipo + "_" + name.
QStringList Serie(const QString& tipo, const QString& prefijo, int n) {
    // Serie("S15", "UNIIR", 7) gives S15_UNIIR1 to S15_UNIIR7.
    QStringList r;
    for (int i = 1; i <= n; ++i) r << tipo + QLatin1Char('_') + prefijo + QString::number(i);
    return r;
}

// The order of the fields is the order of the items in the text file, so it cannot change alone.
// The list has 55 fields: 2 + 4 x 7 + 1 + 7 + 2 + 14 + 1. OrigenDe lists exactly 55 item numbers
// for file 916, and a field added here needs one more there.
QString Especificacion916() {
    QStringList e = {QStringLiteral("S6_EPI*"), QStringLiteral("S60_NOM")};
    e << Serie(QStringLiteral("S40"), QStringLiteral("DESIR"), 7) << Serie(QStringLiteral("S15"), QStringLiteral("UNIIR"), 7)
      << Serie(QStringLiteral("S40"), QStringLiteral("DESIV"), 7) << Serie(QStringLiteral("S15"), QStringLiteral("UNIIV"), 7)
      << QStringLiteral("S1_RE") << Serie(QStringLiteral("S1"), QStringLiteral("PERIR"), 7) << QStringLiteral("S1_MOD")
      << QStringLiteral("I_CNAE");
    for (int i = 1; i <= 7; ++i)
        for (int j = 1; j <= 2; ++j) e << QStringLiteral("I_SUM%1%2").arg(i).arg(j);
    e << QStringLiteral("I_CORACT");
    return e.join(QLatin1Char(','));
}

QString Especificacion917() {
    QStringList e = {QStringLiteral("I_ANO*"), QStringLiteral("S6_EPI*")};
    e << Serie(QStringLiteral("R"), QStringLiteral("IMPIR"), 7) << Serie(QStringLiteral("R"), QStringLiteral("IMPIV"), 7)
      << QStringLiteral("R_RED") << QStringLiteral("R_LIM") << QStringLiteral("R_PORTRI") << QStringLiteral("R_PORMIN");
    return e.join(QLatin1Char(','));
}

const char* const kEspecificacion909 =
    "I_TIP*,I_COD*,S200_NOM,I_CON,S30_COL,S30_CUA,S30_DUR,R_FIJ,I_TIPBON,I_MES1,I_MES2,I_MES3,I_MES4,I_MES5,R_CON1,"
    "R_CON2,R_CON3,R_CON4,R_CON5,R_ACC1,R_ACC2,R_ACC3,R_ACC4,R_ACC5,I_GRU,I_CODBON,R_CONT1,R_ACCT1,R_FIJ2,R_FIJ3,"
    "I_FECFIN,R_PAG1,R_PAG2";
// Shared by files 926 to 936, one table per number with the same layout.
const char* const kEspecificacionAnual =
    "I_TIP*,I_COD*,S100_NOM,I_CON,S30_COL,S30_CUA,S30_DUR,R_FIJ,I_TIPBON,I_MES1,I_MES2,I_MES3,I_MES4,I_MES5,R_CON1,"
    "R_CON2,R_CON3,R_CON4,R_CON5,R_CON6,R_ACC1,R_ACC2,R_ACC3,R_ACC4,R_ACC5,R_ACC6,R_IT,R_IMS,R_CAM1,R_CAM2,R_CAM3";

// Where the rows of a file come from.
struct Origen {
    QString Fichero;    // text file of the utilities folder
    QChar Separador;
    QList<int> Elementos;  // item of each field; empty: in field order
    bool Opcional = false; // a missing file leaves the table empty
};

// Fills in the text file, the separator and the item order of a file number, and gives false for a
// number that has no text file, such as 901 or 921. The helper fijar sets neither Opcional nor
// Elementos, so the cases that need them assign them separately.
bool OrigenDe(int n, const QString& aplicacion, Origen& o) {
    auto fijar = [&](const char* fichero, QChar sep) {
        o.Fichero = QString::fromLatin1(fichero);
        o.Separador = sep;
        return true;
    };
    const QChar coma(QLatin1Char(','));
    switch (n) {
    case 904: return fijar("NOMN021.TXT", kSeparador);
    case 905: return fijar("NOMN002.TXT", kSeparador);
    case 907: return fijar("CONN002.TXT", kSeparador);
    case 908: return fijar("NOMN005.TXT", kSeparador);
    case 909: return fijar("NOMN019.TXT", kSeparador);
    case 911: return fijar("FICN008.TXT", coma);
    // The countries: reference data an installation may not ship; without
    // it countries have no names or fiscal codes, and documents still print.
    case 912: o.Opcional = true; return fijar("FICN009.TXT", coma);
    case 913: return fijar("FICN010.TXT", coma);
    // The tax administrations: reference data an installation may not ship;
    // without it the companies window offers no list and keeps the code typed.
    case 914: o.Opcional = true; return fijar("FICN011.TXT", coma);
    case 916:
        // The fields take items 1 to 55 of each line; item 0 is not read.
        for (int i = 1; i <= 55; ++i) o.Elementos << i;
        return fijar("ESTN012.TXT", kSeparador);
    case 917: return fijar("ESTN013.TXT", kSeparador);
    // The activities and their codes: without the list the companies
    // window opens with empty activity lookups.
    case 918:
        o.Opcional = true;
        // The fields are TIPACT, EPI, NOM, CNAE and MOD, in that order: CNAE comes from item 40
        // and MOD from item 39, and the items between 2 and 39 are skipped.
        o.Elementos = {0, 1, 2, 40, 39};
        return fijar("FICN012.TXT", kSeparador);
    case 919: return fijar("FICN018.TXT", coma);
    case 920: return fijar("FICN015.TXT", coma);
    case 922: return fijar("NOMN016.TXT", kSeparador);
    case 923:
        // The same table number has different contents in each application; the last name serves
        // every other application code.
        if (aplicacion == QLatin1String("VKTNOM")) return fijar("NOMN022.TXT", kSeparador);
        if (aplicacion == QLatin1String("VKTCON")) return fijar("CONN005.TXT", kSeparador);
        if (aplicacion == QLatin1String("VKTEST")) return fijar("ESTN014.TXT", kSeparador);
        return fijar("FICN013.TXT", kSeparador);
    case 926: o.Opcional = true; return fijar("NOMN014.TXT", coma);
    default:
        if (n >= 927 && n <= 936) {
            o.Opcional = true;
            // The number turns into a year in the file name: 927 + 1080 reads NOMN2007.TXT and 936
            // + 1080 reads NOMN2016.TXT.
            o.Fichero = QStringLiteral("NOMN%1.TXT").arg(n + 1080);
            o.Separador = coma;
            return true;
        }
        return false;
    }
}

// The value of an item for its field: integers and reals read as numbers
// (written with "."; empty or invalid gives 0), texts as they are.
QVariant ValorElemento(const QString& item, const db::DefCampo& campo) {
    switch (campo.Tipo) {
    case db::TipoDato::Entero: return ValorEntero(item.trimmed());
    case db::TipoDato::Real: {
        bool ok = false;
        const double v = item.trimmed().toDouble(&ok);
        return ok ? v : 0.0;
    }
    default: return item;
    }
}

// Adds the row of those keys when none exists, then sets its other fields:
// a later record with the same keys replaces the values of an earlier one.
void GrabarFila(db::TTablaMemoria& t, const EspecificacionTabla& e, const QVariantList& valores) {
    // The values come in field order. They are split by the key names of the specification: the
    // key values serve for the search, and the positions of the rest are kept for the write below.
    // A table without key fields skips the search and gets a new row each time.
    QVariantList claves;
    std::vector<int> datos;
    for (int i = 0; i < int(e.Campos.size()); ++i) {
        if (e.Claves.contains(e.Campos[i].Nombre)) claves << valores[i];
        else datos.push_back(i);
    }
    if (!claves.isEmpty() && t.FindKey(claves)) {
        t.Edit();
    } else {
        t.Append();
        // Only a new row needs its keys written; a found row already has them.
        for (int i = 0; i < int(e.Campos.size()); ++i)
            if (e.Claves.contains(e.Campos[i].Nombre)) t.SetValor(i, valores[i]);
    }
    for (int i : datos) t.SetValor(i, valores[i]);
    t.Post();
}

const char* const kMeses[] = {"Enero", "Febrero", "Marzo",     "Abril",   "Mayo",      "Junio",
                              "Julio", "Agosto",  "Septiembre", "Octubre", "Noviembre", "Diciembre"};

// File 921: the company databases of every application of the family whose
// settings file lists them for the signed-in user.
void LlenarBasesdeDatos(TAplicacion& a, db::TTablaMemoria& t, const EspecificacionTabla& e) {
    // Walks the applications from 1, collects the settings codes of each, and turns every accepted
    // "BD" line into one row. The row's keys are the application number and the database code, so
    // a database listed under two codes of one application ends as one row with the later values.
    for (int p = 1; p <= a.NumeroAplicaciones && p <= TAplicacion::MaxAplicaciones; ++p) {
        QStringList codigos;
        auto lista = [&](const std::array<QString, 41>& l, int n) {
            // The lists count from 1, so element 0 of the 41 is not used and 40 is the last index.
            for (int i = 1; i <= n && i <= 40; ++i) codigos << l[i];
        };
        switch (p) {
        // Applications 2, 3, 7 and 21 have several settings codes each; the others have the single
        // code of Aplicaciones.
        case 2: lista(a.SubAplicaciones2, a.NumeroSubAplicaciones2); break;
        case 3: lista(a.SubAplicaciones3, a.NumeroSubAplicaciones3); break;
        case 7: lista(a.SubAplicaciones7, a.NumeroSubAplicaciones7); break;
        case 21: lista(a.SubAplicaciones21, a.NumeroSubAplicaciones21); break;
        default: codigos << a.Aplicaciones[p]; break;
        }
        for (const QString& codigo : codigos) {
            // A code that does not pass the name check is skipped before it is used to find a
            // settings file.
            if (!os::EsNombreSeguro(codigo)) continue;
            const QStringList lineas =
                LeerListaConfiguracion(a.DiscoPrograma, a.RutaRaiz, codigo, QStringLiteral("@BD"), QString());
            for (const QString& linea : lineas) {
                const int igual = linea.indexOf(QLatin1Char('='));
                if (igual < 0) continue;
                // Drops the two letters in front of the code: a line starting "BD0012=" gives
                // "0012".
                const QString dat = linea.left(igual).mid(2);
                const QString valor = linea.mid(igual + 1);
                auto item = [&](int i) { return ExtraerElemento(valor, QString(kSeparador), i); };
                const QString usu = item(8);
                // Decides whether the signed-in user may see the database. User number 0 or below
                // sees all of them, and so does everybody when the user item holds a single
                // element that reads as 0, which includes an empty item.
                bool cuenta = a.NumeroUsuario <= 0 ||
                              (ContarElementos(usu, QStringLiteral("_")) < 2 && ValorEntero(usu.trimmed()) == 0);
                if (!cuenta) {
                    // Otherwise the user's number must be in the list, written with "_" between
                    // numbers: "3_7" admits users 3 and 7 but not 5. Empty pieces are skipped, so
                    // "_3_7_" means the same.
                    for (const QString& u : usu.split(QLatin1Char('_')))
                        if (!u.trimmed().isEmpty() && ValorEntero(u.trimmed()) == a.NumeroUsuario) cuenta = true;
                }
                if (!cuenta) continue;
                QVariantList valores = {p, dat};
                // The two keys come from the loop and the line's name, so item i fills field i +
                // 2: item 0 goes to EMP, item 8 to USU and item 11 to BAJ.
                for (int i = 0; i < 12; ++i) valores << ValorElemento(item(i), e.Campos[i + 2]);
                GrabarFila(t, e, valores);
            }
        }
    }
}

}  // namespace

// Each part of a specification is the type letter with its size, "_" and the field name, and "*"
// marks a key field: "I_COD*,S40_NOM" is an integer key COD and a text NOM of 40. Both outputs
// stay untouched when the answer is false.
bool EspecificacionFichero900(int NumeroFichero, QString& Nombre, QString& Especificacion) {
    const int n = NumeroFichero;
    auto fijar = [&](const QString& nombre, const QString& espec) {
        Nombre = nombre;
        Especificacion = espec;
        return true;
    };
    switch (n) {
    case 901: return fijar(QStringLiteral("Meses"), QStringLiteral("I_COD*,S10_NOM"));
    case 904: return fijar(QStringLiteral("Contrata904"), QStringLiteral("I_TIP*,I_COD*,S1_CLA,S70_NOM"));
    case 905: return fijar(QStringLiteral("Ocupacion905"), QStringLiteral("I_COD*,S100_NOM,I_CNO94"));
    case 907:
        return fijar(QStringLiteral("Conta"), QStringLiteral("I_TIP*,I_COD*,S60_NOM,S250_CTAS,S1_PYM,S1_SFLABR,S1_SFLPYM,"
                                                             "S1_COOABR,S1_COOPYM,S60_TIT2,S60_TIT3"));
    case 908: return fijar(QStringLiteral("Nomina"), QStringLiteral("I_TIP*,I_COD*,I_GRU,S200_NOM"));
    case 909: return fijar(QStringLiteral("Fichero909"), QString::fromLatin1(kEspecificacion909));
    case 911: return fijar(QStringLiteral("Fichero911"), QStringLiteral("I_COD*,S40_NOM"));
    case 912: return fijar(QStringLiteral("Fichero912"), QStringLiteral("I_COD*,S30_NOM,S2_PAIFIS,S1_PARA,S1_EUR,S3_ISO3"));
    case 913: return fijar(QStringLiteral("Fichero913"), QStringLiteral("I_COD*,S40_NOM"));
    case 914: return fijar(QStringLiteral("Fichero914"), QStringLiteral("I_COD*,S40_NOM"));
    case 916: return fijar(QStringLiteral("Fichero916"), Especificacion916());
    case 917: return fijar(QStringLiteral("Fichero917"), Especificacion917());
    case 918: return fijar(QStringLiteral("Fichero918"), QStringLiteral("I_TIPACT*,S6_EPI*,S60_NOM,I_CNAE,S1_MOD"));
    case 919: return fijar(QStringLiteral("Fichero919"), QStringLiteral("I_TIP*,I_COD*,S50_NOM,I_PRO"));
    case 920: return fijar(QStringLiteral("TiposVia"), QStringLiteral("I_TIP*,S5_COD*,S50_NOM"));
    case 921:
        return fijar(QStringLiteral("BasesdeDatos"), QStringLiteral("I_PRG*,S6_DAT*,S40_EMP,S40_DIR,I_POS,S30_POB,S25_PRO,"
                                                                    "S14_CIF,S60_CON,I_MON,S150_USU,S1_EST,I_ANOREN,S1_BAJ"));
    case 922: return fijar(QStringLiteral("TablaCNAE"), QStringLiteral("I_ANO*,S5_COD*,S100_NOM,R_IT,R_IMS"));
    case 923: return fijar(QStringLiteral("Fichero923"), QStringLiteral("I_TIP*,I_ANO*,I_LIN*,I_FEC,S100_NOM,I_TIPO,I_MOD"));
    default:
        if (n >= 926 && n <= 936) return fijar(QStringLiteral("Fichero%1").arg(n), QString::fromLatin1(kEspecificacionAnual));
        return false;
    }
}

std::unique_ptr<db::TTablaMemoria> TAplicacion::CrearFichero900(int NumeroFichero) {
    QString nombre, especificacion;
    // An unknown number gives a null pointer, which AbrirFichero900 reports as a file that is not
    // defined.
    if (NumeroFichero > 940 || !EspecificacionFichero900(NumeroFichero, nombre, especificacion)) return nullptr;
    const EspecificacionTabla e = AnalizarEspecificacion(especificacion);
    std::unique_ptr<db::TTablaMemoria> t = CrearTablaMemoria(nombre, especificacion);
    t->Open();

    // The months and the company databases are built here in the hosted edition too, because both
    // are tested before the service.
    if (NumeroFichero == 901) {
        for (int m = 1; m <= 12; ++m) GrabarFila(*t, e, {m, QString::fromLatin1(kMeses[m - 1])});
    } else if (NumeroFichero == 921) {
        LlenarBasesdeDatos(*this, *t, e);
    } else if (VersionRemota && Fichero900DelServicio(NumeroFichero)) {
        // The hosted edition takes the records from the reference-data service.
        LlenarFichero900Servicio(*this, NumeroFichero, *t);
    } else {
        Origen o;
        // The answer can be ignored: every number that EspecificacionFichero900 accepts, apart
        // from 901 and 921, has a source in OrigenDe. A new file number must be added to both
        // functions.
        OrigenDe(NumeroFichero, Aplicacion, o);
        const QString ruta = os::RutaReal(DiscoPrograma + RutaRaiz + QStringLiteral("\\VKTUTIL\\FICHEROS\\") + o.Fichero);
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) {
            // Only an optional file that does not exist gives an empty table. One that exists but
            // cannot be opened is an error, as is a missing file that is not optional.
            if (o.Opcional && !f.exists()) {
                t->Close();
                return t;
            }
            throw db::ErrorBD(QStringLiteral("No se puede leer el fichero %1: %2").arg(ruta, f.errorString()));
        }
        const QString texto = os::DecodificarCp1252(f.readAll());
        const int campos = int(e.Campos.size());
        for (QString linea : texto.split(QLatin1Char('\n'))) {
            // Splitting at the line feed and dropping the carriage return accepts both kinds of
            // line ending; otherwise the return would stay in the last text field.
            if (linea.endsWith(QLatin1Char('\r'))) linea.chop(1);
            if (linea.isEmpty()) continue;
            QVariantList valores;
            for (int i = 0; i < campos; ++i) {
                // Without an item list, field i reads item i.
                const int item = o.Elementos.isEmpty() ? i : o.Elementos[i];
                valores << ValorElemento(ExtraerElemento(linea, QString(o.Separador), item), e.Campos[i]);
            }
            GrabarFila(*t, e, valores);
        }
    }
    // The table is handed over closed; AbrirFichero900 opens it again once its fields are
    // registered.
    t->Close();
    return t;
}

void InstalarFicheros900(TAplicacion& Aplicacion) {
    TAplicacion* a = &Aplicacion;
    // The function keeps a plain pointer to the application and is stored inside that same
    // application, so it must not be carried over to another object that outlives it.
    a->Servicios.CrearFichero900 = [a](int NumeroFichero) { return a->CrearFichero900(NumeroFichero); };
}

}  // namespace vkt
