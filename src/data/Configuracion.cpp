/*
 * Reads and rewrites small settings files made of "key=value" lines in code page 1252, and
 * scrambles short texts with a configurable alphabet. Public functions come in two kinds, one that
 * takes its folders from the application object and one that is given disk and folder; both build
 * a path and pass it to the same internal helpers. Changes run under a lock file and replace the
 * whole file at once. Some writers report a failure and others give up silently, so the choice of
 * function matters to the caller. The version file is separate: one line of text, which can also
 * be turned into a comparable number.
 */
#include "data/Configuracion.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <functional>

#include "app/Aplicacion.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"
#include "platform/security/SecretoProtegido.h"

namespace vkt {

namespace {

// Sustituir uses an index found in one alphabet to pick from the other, so the plain and the
// scrambled alphabet must have the same length.
const QString kAlfabetoPlano = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789");
const QString kAlfabetoPorDefecto = QStringLiteral("0M2SYU1IG4EOPR835FCZLNBDT79WHAK6XJQV");
const QByteArray kFinLinea("\r\n");

// Guards the alphabet below. AlfabetoActual does not lock by itself and returns a reference, so a
// caller must hold this mutex for as long as it uses the result.
QMutex mutexAlfabeto;
QString& AlfabetoActual() {
    static QString alfabeto = kAlfabetoPorDefecto;
    return alfabeto;
}

struct Linea {
    QString Clave;
    QString Valor;
};

// Key: before the first "="; value: between the first and the second "=".
Linea PartirLinea(const QString& linea) {
    const qsizetype igual = linea.indexOf(QLatin1Char('='));
    // A line without "=" is all key and has an empty value.
    if (igual < 0) return {linea, QString()};
    const qsizetype segundo = linea.indexOf(QLatin1Char('='), igual + 1);
    // For "K=AB=C" the signs are at 1 and 4, so the value is the 4 - 1 - 1 = 2 characters "AB".
    return {linea.left(igual), segundo < 0 ? linea.mid(igual + 1) : linea.mid(igual + 1, segundo - igual - 1)};
}

TAplicacion& Aplicacion() {
    TAplicacion* app = ObtenerAplicacion();
    if (!app) throw db::ErrorBD(QStringLiteral("Los ficheros de configuración necesitan el objeto de la aplicación"));
    return *app;
}

// Unlike Aplicacion, this falls back to a fixed code instead of throwing, so a path with explicit
// disk and folder can be built without an application object.
QString CodigoAplicacion() {
    const TAplicacion* app = ObtenerAplicacion();
    return app ? app->Aplicacion : QStringLiteral("VKTGES");
}

// Runs before a name becomes part of a path, so a name that os::EsNombreSeguro refuses never
// reaches the file system.
void ComprobarNombre(const QString& nombre) {
    if (!os::EsNombreSeguro(nombre))
        throw db::ErrorBD(QStringLiteral("\"%1\" no es un nombre válido de fichero de configuración").arg(nombre));
}

// The Windows path of a settings file, by the rule of the names.
QString RutaWindows(const QString& disco, const QString& ruta, const QString& discoLocal, const QString& rutaLocal,
                    const QString& fichero) {
    ComprobarNombre(fichero);
    // The two exact names must be tested before the "INSTALL" prefix, which would also match
    // "INSTALL" itself. CONFIG is the one file that lives under the local folder.
    if (fichero == QLatin1String("CONFIG")) return discoLocal + rutaLocal + QStringLiteral("\\CONFIG.VKT");
    if (fichero == QLatin1String("INSTALL")) return disco + ruta + QStringLiteral("\\INSTALL.VKT");
    if (fichero.startsWith(QLatin1String("INSTALL"))) {
        // A longer name such as "INSTALL2" lies in the DATOS folder of the current application.
        // The code is checked as well, because it becomes a folder name.
        const QString app = CodigoAplicacion();
        ComprobarNombre(app);
        return disco + ruta + QLatin1Char('\\') + app + QStringLiteral("\\DATOS\\") + fichero + QStringLiteral(".VKT");
    }
    // The first six characters name the folder: "ABCDEF01" is looked for as \ABCDEF\ABCDEF01.VKT.
    // A name of six characters or fewer gives its whole text to the folder.
    return disco + ruta + QLatin1Char('\\') + fichero.left(6) + QLatin1Char('\\') + fichero + QStringLiteral(".VKT");
}

// The given disk and folder also stand in for the local ones, so here CONFIG is found under the
// caller's folder and not under the application's local one.
QString RutaDe(const QString& disco, const QString& ruta, const QString& fichero) {
    return os::RutaReal(RutaWindows(disco, ruta, disco, ruta, fichero));
}

QString RutaAplicacion(const QString& fichero) {
    const TAplicacion& app = Aplicacion();
    return os::RutaReal(RutaWindows(app.DiscoPrograma, app.RutaRaiz, app.DiscoLocal, app.RutaRaizLocal, fichero));
}

// For the application "ABC" the path ends in \ABC\CONFIG\ABC_V.VKT.
QString RutaVersion(const QString& disco, const QString& ruta, const QString& aplicacion) {
    ComprobarNombre(aplicacion);
    return os::RutaReal(disco + ruta + QLatin1Char('\\') + aplicacion + QStringLiteral("\\CONFIG\\") + aplicacion +
                        QStringLiteral("_V.VKT"));
}

bool Existe(const QString& ruta) { return QFileInfo::exists(ruta); }

// The bytes of an existing file; an error that prevents reading reaches the
// caller.
QByteArray LeerBytes(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly))
        throw db::ErrorBD(QStringLiteral("No se puede leer el fichero %1: %2").arg(ruta, f.errorString()));
    QByteArray datos = f.readAll();
    // readAll has no way to report a failure and may return only part of the file. Without this
    // check a rewrite could store that part as the whole content.
    if (f.error() != QFileDevice::NoError)
        throw db::ErrorBD(QStringLiteral("Error al leer el fichero %1: %2").arg(ruta, f.errorString()));
    return datos;
}

// Lines of a text; CRLF, LF or CR end a line, a last line may lack one.
QStringList PartirLineas(const QString& texto) {
    QStringList lineas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
        lineas.append(texto.mid(inicio, i - inicio));
        // CRLF is one line end; without the skip its LF would add an empty line. Real blank lines
        // are kept: "A", two LF and "B" give three lines.
        if (c == QLatin1Char('\r') && i + 1 < texto.size() && texto[i + 1] == QLatin1Char('\n')) ++i;
        inicio = i + 1;
    }
    // A text that ends with a line end does not get an extra empty line.
    if (inicio < texto.size()) lineas.append(texto.mid(inicio));
    return lineas;
}

// Lines of the file; false when it does not exist.
bool LeerLineas(const QString& ruta, QStringList& lineas) {
    lineas.clear();
    // A missing file is a normal case and gives false with an empty list, while a file that exists
    // but cannot be read throws from LeerBytes.
    if (!Existe(ruta)) return false;
    lineas = PartirLineas(os::DecodificarCp1252(LeerBytes(ruta)));
    return true;
}

// Writes the whole file aside and puts it in place; false (the old file
// untouched) when that is not possible.
bool GrabarAtomico(const QString& ruta, const QByteArray& datos, QString* error = nullptr) {
    return os::GrabarFichero(ruta, datos, error);
}

// Runs a read-modify-write of a settings file under its lock file, so that
// two processes rewriting one file never lose each other's change. A lock
// that cannot be had is reported when `informar` is set, otherwise the change
// gives up silently as any other failed rewrite does.
void Modificar(const QString& ruta, bool informar, const std::function<void()>& cambio) {
    QString error;
    // ConBloqueo stands first in the condition, so the change is attempted whatever informar says.
    // The callback has to do its own reading, since lines read before the lock was held could
    // already be out of date.
    if (!os::ConBloqueo(ruta, cambio, &error) && informar)
        throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1: %2").arg(ruta, error));
}

// Rebuilds the file from its pairs, so the lines end in CRLF whatever line ends they had before.
QByteArray Componer(const QList<Linea>& lineas) {
    QByteArray datos;
    for (const Linea& l : lineas) {
        datos += os::CodificarCp1252(l.Clave + QLatin1Char('=') + l.Valor);
        datos += kFinLinea;
    }
    return datos;
}

// A line break inside the text would turn one entry into two lines. The "=" is refused only on
// request, because the version text is read back as a whole line and may contain it.
void ComprobarTexto(const QString& texto, const QString& que, bool sinIgual) {
    for (const QChar c : texto)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || (sinIgual && c == QLatin1Char('=')))
            throw db::ErrorBD(
                QStringLiteral("La %1 \"%2\" no cabe en una línea de configuración (salto de línea o \"=\")").arg(que, texto));
    // Checked before anything is written, as the file can hold only characters of code page 1252.
    if (!os::EsCodificableCp1252(texto))
        throw db::ErrorBD(QStringLiteral("La %1 \"%2\" tiene caracteres que el fichero no puede guardar").arg(que, texto));
}

// The value may not contain "=" either: PartirLinea ends the value at the second sign, so "B=C"
// would read back as "B".
void ComprobarPar(const QString& clave, const QString& valor) {
    ComprobarTexto(clave, QStringLiteral("clave"), true);
    ComprobarTexto(valor, QStringLiteral("valor"), true);
}

// The first line with exactly this key wins and later duplicates are ignored. An empty result can
// mean no file, no such key or an empty value; the caller cannot tell them apart.
void LeerValor(const QString& ruta, const QString& Clave, QString& Valor) {
    Valor.clear();
    QStringList lineas;
    if (!LeerLineas(ruta, lineas)) return;
    for (const QString& linea : lineas) {
        const Linea l = PartirLinea(linea);
        if (l.Clave == Clave) {
            Valor = l.Valor;
            return;
        }
    }
}

// Returns whole lines, not values. A leading "@" asks for keys that begin with the rest: "@IMP"
// matches both IMP and IMPRESORA. This is the opposite of Borrar, where "@" asks for the exact
// key. An empty key or an empty value prefix does not filter.
QStringList LeerLista(const QString& ruta, QString Clave, const QString& PrefijoValor) {
    QStringList resultado;
    const bool prefijoClave = Clave.startsWith(QLatin1Char('@'));
    if (prefijoClave) Clave.remove(0, 1);
    QStringList lineas;
    if (!LeerLineas(ruta, lineas)) return resultado;
    for (const QString& linea : lineas) {
        const Linea l = PartirLinea(linea);
        const bool clave = Clave.isEmpty() || (prefijoClave ? l.Clave.startsWith(Clave) : l.Clave == Clave);
        const bool valor = PrefijoValor.isEmpty() || l.Valor.startsWith(PrefijoValor);
        if (clave && valor) resultado.append(linea);
    }
    return resultado;
}

// Adds a line even if the key is already there. LeerValor keeps returning the older, first line,
// while LeerLista shows both. The existing bytes are copied as they are, not split and rebuilt.
void Anadir(const QString& ruta, const QString& Clave, const QString& Valor, bool crear) {
    ComprobarPar(Clave, Valor);
    Modificar(ruta, true, [&] {
        QByteArray datos;
        if (Existe(ruta)) {
            datos = LeerBytes(ruta);
            // A last line without its line end would join the new one.
            if (!datos.isEmpty() && !datos.endsWith('\n') && !datos.endsWith('\r')) datos += kFinLinea;
        } else if (!crear) {
            // The caller did not ask for the file to be created, so a missing one stays missing
            // and no error is raised.
            return;
        }
        datos += os::CodificarCp1252(Clave + QLatin1Char('=') + Valor);
        datos += kFinLinea;
        QString error;
        if (!GrabarAtomico(ruta, datos, &error))
            throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1: %2").arg(ruta, error));
    });
}

// Lines of the file as key and value (none when it is missing).
QList<Linea> LeerPares(const QString& ruta) {
    QList<Linea> pares;
    QStringList lineas;
    // The result is ignored on purpose of the empty list: a missing file simply has no pairs, and
    // a rewrite then starts from nothing.
    LeerLineas(ruta, lineas);
    for (const QString& linea : lineas) pares.append(PartirLinea(linea));
    return pares;
}

// The lines that stay when those of Clave go: in exact-key mode the lines of
// exactly that key, otherwise every line that begins with the text Clave.
QList<Linea> SinClave(const QString& ruta, const QString& Clave, bool claveExacta) {
    QList<Linea> quedan;
    QStringList lineas;
    LeerLineas(ruta, lineas);
    for (const QString& linea : lineas) {
        const Linea l = PartirLinea(linea);
        // The looser mode compares with the whole line, not just its key, so "A=1" removes "A=1"
        // and "A=10", and an empty Clave removes every line.
        const bool fuera = claveExacta ? l.Clave == Clave : linea.startsWith(Clave);
        if (!fuera) quedan.append(l);
    }
    return quedan;
}

void Borrar(const QString& ruta, QString Clave, bool permitirClaveExacta) {
    // When the exact mode is not permitted, a leading "@" is ordinary text and is searched for as
    // such.
    const bool claveExacta = permitirClaveExacta && Clave.startsWith(QLatin1Char('@'));
    if (claveExacta) Clave.remove(0, 1);
    // Neither a lock that cannot be had nor a failed write is reported; the result of
    // GrabarAtomico is dropped.
    Modificar(ruta, false, [&] { GrabarAtomico(ruta, Componer(SinClave(ruta, Clave, claveExacta))); });
}

// Each key takes the place of its first line or is appended (several-values
// rule with Opcion false).
void Poner(QList<Linea>& pares, const QStringList& Claves, const QStringList& Valores, bool Opcion) {
    // Indexes both lists together, so they must have equal length, which ComprobarListas ensures.
    // With Opcion true each pair is appended even if its key exists. With Opcion false a key given
    // twice ends up once: keys A, A with values 1, 2 on an empty file leave A=2.
    for (qsizetype i = 0; i < Claves.size(); ++i) {
        bool hecho = false;
        if (!Opcion) {
            for (Linea& l : pares)
                if (l.Clave == Claves[i]) {
                    l.Valor = Valores[i];
                    hecho = true;
                    break;
                }
        }
        if (!hecho) pares.append({Claves[i], Valores[i]});
    }
}

// Called before the lock is taken, so lists that do not fit are refused while the file is still
// untouched.
void ComprobarListas(const QStringList& Claves, const QStringList& Valores) {
    if (Claves.size() != Valores.size())
        throw db::ErrorBD(QStringLiteral("Las listas de claves (%1) y valores (%2) de configuración no se corresponden")
                              .arg(Claves.size())
                              .arg(Valores.size()));
    for (qsizetype i = 0; i < Claves.size(); ++i) ComprobarPar(Claves[i], Valores[i]);
}

void Cambiar(const QString& ruta, const QStringList& Quitar, const QStringList& Claves, const QStringList& Valores) {
    ComprobarListas(Claves, Valores);
    Modificar(ruta, true, [&] {
        QList<Linea> pares;
        // Each line whose key is in Quitar goes, duplicates included, before the new pairs are
        // placed. Removal and addition are one write, so a reader does not find the file with the
        // old lines gone and the new ones still absent.
        for (const Linea& l : LeerPares(ruta))
            if (!Quitar.contains(l.Clave)) pares.append(l);
        Poner(pares, Claves, Valores, false);
        QString error;
        if (!GrabarAtomico(ruta, Componer(pares), &error))
            throw db::ErrorBD(QStringLiteral("No se puede escribir el fichero %1: %2").arg(ruta, error));
    });
}

// Differs from Cambiar in that it removes no lines and stays silent when the lock or the write
// fails. Lists that do not match still throw.
void GrabarValores(const QString& ruta, const QStringList& Claves, const QStringList& Valores, bool Opcion) {
    ComprobarListas(Claves, Valores);
    Modificar(ruta, false, [&] {
        QList<Linea> pares = LeerPares(ruta);
        Poner(pares, Claves, Valores, Opcion);
        GrabarAtomico(ruta, Componer(pares));
    });
}
// The shift grows with the position, so equal letters come out different: index 0 at positions 1
// and 2 goes to indexes 1 and 2. Characters outside the alphabet, such as blanks and small
// letters, stay as they are but still count as positions.
QString Sustituir(const QString& Texto, const QString& origen, const QString& destino, bool codificar) {
    QString r = Texto;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const qsizetype p = origen.indexOf(r[i]);
        if (p < 0) continue;
        const qsizetype posicion = i + 1;  // counted from 1
        const qsizetype n = origen.size();
        // Coding index 35 at position 1 with 36 characters gives 36 % 36 = 0. Decoding gives 0 - 1
        // = -1, and since % keeps the sign in C++, n is added to reach 35 again.
        const qsizetype destinoIndice = codificar ? (p + posicion) % n : ((p - posicion) % n + n) % n;
        r[i] = destino[destinoIndice];
    }
    return r;
}

}  // namespace

// ---------------------------------------------------------------- reading

void LeerValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave, QString& Valor) {
    // Cleared here too, because building the path can throw before LeerValor is entered and the
    // caller's old value would then remain.
    Valor.clear();
    LeerValor(RutaAplicacion(Fichero), Clave, Valor);
}

void LeerValorConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero, const QString& Clave,
                            QString& Valor) {
    Valor.clear();
    LeerValor(RutaDe(Disco, Ruta, Fichero), Clave, Valor);
}

QString LeerValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave) {
    QString v;
    LeerValorConfiguracionAplicacion(Fichero, Clave, v);
    return v;
}

QString LeerValorConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                               const QString& Clave) {
    QString v;
    LeerValorConfiguracion(Disco, Ruta, Fichero, Clave, v);
    return v;
}

QStringList LeerListaConfiguracionAplicacion(const QString& Fichero, const QString& Clave,
                                             const QString& PrefijoValor) {
    return LeerLista(RutaAplicacion(Fichero), Clave, PrefijoValor);
}

QStringList LeerListaConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                                   const QString& Clave, const QString& PrefijoValor) {
    return LeerLista(RutaDe(Disco, Ruta, Fichero), Clave, PrefijoValor);
}

// ---------------------------------------------------------------- writing

void EscribirValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave, const QString& Valor) {
    // Creates the file when it is missing; the form with disk and folder does not.
    Anadir(RutaAplicacion(Fichero), Clave, Valor, true);
}

void EscribirValorConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                                const QString& Clave, const QString& Valor) {
    Anadir(RutaDe(Disco, Ruta, Fichero), Clave, Valor, false);
}

void BorrarValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave) {
    // Here "@" before the key limits the deletion to that exact key; without it, lines that merely
    // begin with the text go as well.
    Borrar(RutaAplicacion(Fichero), Clave, true);
}

void ReemplazarValorConfiguracionAplicacion(const QString& Fichero, const QString& Clave, const QString& Valor) {
    // Naming the key in both lists removes its duplicates and puts the new line at the end: A=1,
    // B=2, A=3 with A set to 9 becomes B=2, A=9. GrabarValoresConfiguracionAplicacion with Opcion
    // false would give A=9, B=2, A=3.
    Cambiar(RutaAplicacion(Fichero), {Clave}, {Clave}, {Valor});
}

void CambiarValoresConfiguracionAplicacion(const QString& Fichero, const QStringList& Quitar,
                                           const QStringList& Claves, const QStringList& Valores) {
    Cambiar(RutaAplicacion(Fichero), Quitar, Claves, Valores);
}

void BorrarValorConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                              const QString& Clave) {
    // Deletes by the beginning of the line; "@" has no special meaning in this form.
    Borrar(RutaDe(Disco, Ruta, Fichero), Clave, false);
}

void GrabarValoresConfiguracionAplicacion(const QString& Fichero, const QStringList& Claves,
                                          const QStringList& Valores, bool Opcion) {
    GrabarValores(RutaAplicacion(Fichero), Claves, Valores, Opcion);
}

void LeerValoresConfiguracion(const QString& Disco, const QString& Ruta, const QString& Fichero,
                              const QStringList& Claves, const QStringList& Valores, bool Opcion) {
    // This call writes: Valores holds the values to store, and nothing is read back into it.
    GrabarValores(RutaDe(Disco, Ruta, Fichero), Claves, Valores, Opcion);
}

// ---------------------------------------------------------------- version file

void LeerVersionAplicacion(const QString& Disco, const QString& Ruta, const QString& Aplicacion, QString& Texto) {
    Texto.clear();
    QStringList lineas;
    // Only the first line counts; a missing or empty file leaves Texto empty.
    if (LeerLineas(RutaVersion(Disco, Ruta, Aplicacion), lineas) && !lineas.isEmpty()) Texto = lineas.first();
}

// "5" gives 5000, "5.2" gives 5200 and "5.2.13" gives 5213; elements after the third are ignored.
// The numbers sort like the versions while the second element stays below 10 and the third below
// 100.
int NumeroVersion(const QString& Version) {
    const int n = ContarElementos(Version, QStringLiteral("."), false);
    const auto item = [&](int i) { return ValorEntero(ExtraerElemento(Version, QStringLiteral("."), i)); };
    if (n == 1) return item(0) * 1000;
    if (n == 2) return item(0) * 1000 + item(1) * 100;
    return item(0) * 1000 + item(1) * 100 + item(2);
}

int NumeroVersionAplicacion(const QString& Disco, const QString& Ruta, const QString& Aplicacion) {
    QString linea;
    LeerVersionAplicacion(Disco, Ruta, Aplicacion, linea);
    // The version is the element at index 1 of the comma-separated line, so "X,5.2.13" gives 5213.
    return NumeroVersion(ExtraerElemento(linea, QStringLiteral(","), 1));
}

void GrabarVersionAplicacion(const QString& Disco, const QString& Ruta, const QString& Aplicacion,
                             const QString& Texto) {
    ComprobarTexto(Texto, QStringLiteral("versión"), false);
    const QString ruta = RutaVersion(Disco, Ruta, Aplicacion);
    Modificar(ruta, false, [&] {
        // Replaces the whole content with this one line, but only in a file that already exists.
        // Existence is tested under the lock, together with the write.
        if (Existe(ruta)) GrabarAtomico(ruta, os::CodificarCp1252(Texto) + kFinLinea);
    });
}

// ---------------------------------------------------------------- scrambling

QString AlfabetoCodificacionPorDefecto() { return kAlfabetoPorDefecto; }

QString AlfabetoCodificacion() {
    QMutexLocker bloqueo(&mutexAlfabeto);
    // The copy to return is made before the lock is released, so the caller can go on using it
    // while another thread sets a new alphabet.
    return AlfabetoActual();
}

bool EstablecerAlfabetoCodificacion(const QString& Alfabeto) {
    if (Alfabeto.size() != kAlfabetoPlano.size()) return false;
    // With the length already equal, finding each plain character exactly once proves a reordering
    // of the same set. A repeated character would make two indexes share one sign, and decoding
    // could not tell them apart. On false the current alphabet stays.
    for (const QChar c : kAlfabetoPlano)
        if (Alfabeto.count(c) != 1) return false;
    QMutexLocker bloqueo(&mutexAlfabeto);
    AlfabetoActual() = Alfabeto;
    return true;
}

void CodificarValor(const QString& Texto, QString& Resultado) {
    // Sustituir works on its own copy, so Texto and Resultado may be the same variable.
    Resultado = Sustituir(Texto, kAlfabetoPlano, AlfabetoCodificacion(), true);
}

void DecodificarValor(const QString& Texto, QString& Resultado) {
    // The alphabets change places and the shift is subtracted. The text comes back only if the
    // alphabet in force is the one it was coded with.
    Resultado = Sustituir(Texto, AlfabetoCodificacion(), kAlfabetoPlano, false);
}

QString CodificarValor(const QString& Texto) {
    QString r;
    CodificarValor(Texto, r);
    return r;
}

QString DecodificarValor(const QString& Texto) {
    QString r;
    DecodificarValor(Texto, r);
    return r;
}

QString LeerValorSecreto(const QString& Guardado) {
    // The protected form has to be recognised first, since DecodificarValor accepts any text and
    // would return a changed one without an error.
    if (security::EsSecretoProtegido(Guardado)) return security::LeerSecreto(Guardado);
    return DecodificarValor(Guardado);
}

}  // namespace vkt
