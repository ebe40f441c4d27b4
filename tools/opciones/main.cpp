// vktopciones MENU SOURCES OUTPUT: the index of the program's options.
// Runs the registrations the program makes at start-up, reads the menu
// definition file MENU (the built VKTGES_R.VKT) and writes to OUTPUT a
// Markdown table of every menu option (number, window caption, place in the
// menu, what shows it, form, source file under SOURCES), the windows the
// program adds to the menu itself, then the forms that are registered but
// reached by their number only. The options the start-up always removes are
// not on the menu; those removed by a parameter say which shows them.
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "Programa.h"
#include "recordbar/RegistroFormularios.h"
#include "shell/DefinicionMenu.h"
#include "shell/OpcionesQuitadas.h"

using namespace vkt;

namespace {

// Every form source of src/ by file name ("TF109.cpp" -> "src/pos/TF109.cpp").
std::multimap<QString, QString> FuentesPorNombre(const QString& Raiz) {
    std::multimap<QString, QString> r;
    QDirIterator it(Raiz + QStringLiteral("/src"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        r.emplace(QFileInfo(ruta).fileName(), QDir(Raiz).relativeFilePath(ruta));
    }
    return r;
}

// The registered source as a path under src/ (the compiler may have been
// handed an absolute or a relative name).
QString RelativaFuentes(const QString& Fichero) {
    QString f = QDir::fromNativeSeparators(Fichero);
    const int i = f.lastIndexOf(QStringLiteral("src/"));
    return i < 0 ? f : f.mid(i);
}

struct Ventana {
    QString Clase;    // the window class, or empty for a form built from a table
    QString Fichero;  // its source under the source root
};

// The class a registration creates, read from its line (and the next few):
// "new TF55(" or "Ventana<TF109>("; empty for a line of a table of forms.
QString ClaseRegistrada(const QString& Raiz, const QString& Fichero, int Linea) {
    QFile f(Raiz + QLatin1Char('/') + Fichero);
    if (Linea <= 0 || !f.open(QIODevice::ReadOnly)) return {};
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    static const QRegularExpression creacion(QStringLiteral("(?:new\\s+|Ventana<)(\\w+)"));
    for (int i = Linea - 1; i < std::min<int>(Linea + 3, lineas.size()); ++i) {
        const QRegularExpressionMatch m = creacion.match(lineas[i]);
        if (m.hasMatch()) return m.captured(1);
        if (i > Linea - 1 && lineas[i].contains(QLatin1String("RegistrarFormulario"))) break;
    }
    return {};
}

// The source that defines class Clase: the .cpp beside the header that
// declares it.
QString FicheroDeClase(const QString& Raiz, const QString& Clase, const std::multimap<QString, QString>& Fuentes) {
    const auto [desde, hasta] = Fuentes.equal_range(Clase + QStringLiteral(".cpp"));
    if (desde != hasta) return desde->second;
    const QRegularExpression declaracion(QStringLiteral("\\bclass\\s+%1\\s*[:{]").arg(Clase));
    QDirIterator it(Raiz + QStringLiteral("/src"), {QStringLiteral("*.h")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString h = it.next();
        QFile f(h);
        if (f.open(QIODevice::ReadOnly) && declaracion.match(QString::fromUtf8(f.readAll())).hasMatch()) {
            const QString cpp = h.left(h.size() - 2) + QStringLiteral(".cpp");
            if (QFileInfo::exists(cpp)) return QDir(Raiz).relativeFilePath(cpp);
        }
    }
    return {};
}

Ventana VentanaDe(const QString& Raiz, int Numero, const std::multimap<QString, QString>& Fuentes) {
    const QString fuente = FuenteFormulario(Numero);
    const int dos = fuente.lastIndexOf(QLatin1Char(':'));
    const QString registro = RelativaFuentes(dos < 0 ? fuente : fuente.left(dos));
    const int linea = dos < 0 ? 0 : fuente.mid(dos + 1).toInt();
    // The class the registration creates, in its own file.
    const QString clase = ClaseRegistrada(Raiz, registro, linea);
    if (!clase.isEmpty() && clase != QLatin1String("TFormularioTabla")) {
        const QString fichero = FicheroDeClase(Raiz, clase, Fuentes);
        return {clase, fichero.isEmpty() ? registro : fichero};
    }
    // Built from a table of definitions: the file of its table.
    return {QString(), registro};
}

// The caption a window gives itself in its source, for the forms no menu
// line names.
QString TituloEnFuente(const QString& Raiz, const QString& Fichero) {
    QFile f(Raiz + QLatin1Char('/') + Fichero);
    if (!f.open(QIODevice::ReadOnly)) return {};
    static const QRegularExpression titulo(QStringLiteral("setWindowTitle\\(QStringLiteral\\(\"([^\"]+)\"\\)\\)"));
    const QRegularExpressionMatch m = titulo.match(QString::fromUtf8(f.readAll()));
    return m.hasMatch() ? m.captured(1) : QString();
}

QString Celda(QString Texto) {
    Texto.replace(QLatin1Char('|'), QStringLiteral("\\|"));
    return Texto.isEmpty() ? QStringLiteral("—") : Texto;
}

// What shows an option: the last row of the removals that names it or the
// group or tab it stands under (the later rows are the finer ones); empty
// when nothing removes it; nullptr text when it is removed always.
struct Condicion {
    bool Siempre = false;
    QString Muestra;
};
Condicion CondicionDe(const std::vector<int>& Numeros) {
    Condicion c;
    for (const OpcionesQuitadas& fila : TablaOpcionesQuitadas())
        for (int n : Numeros)
            if (std::find(fila.Opciones.begin(), fila.Opciones.end(), n) != fila.Opciones.end()) {
                if (!fila.Muestra) c.Siempre = true;
                else c.Muestra = QString::fromUtf8(fila.Muestra);
            }
    return c;
}

QString Formulario(const Ventana& v) {
    return v.Clase.isEmpty() ? QStringLiteral("table-driven") : QStringLiteral("`%1`").arg(v.Clase);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: vktopciones MENU SOURCES OUTPUT\n");
        return 2;
    }
    const QString menuFichero = QString::fromLocal8Bit(argv[1]);
    const QString raiz = QDir(QString::fromLocal8Bit(argv[2])).absolutePath();
    const QString salida = QString::fromLocal8Bit(argv[3]);

    RegistrarPrograma();
    std::vector<EntradaMenu> menu;
    try {
        menu = LeerDefinicionMenu(menuFichero);
    } catch (...) {
        std::fprintf(stderr, "vktopciones: cannot read %s\n", argv[1]);
        return 1;
    }
    const auto fuentes = FuentesPorNombre(raiz);

    QString texto;
    QTextStream out(&texto);
    out << "# Options of the program\n\n"
           "Every option of the menu with the window it opens and the file that holds it, the windows "
           "the program adds to the menu itself, then the windows that are registered but reached by "
           "their number only (among them those the start-up always removes from the menu). Generated from the "
           "program's own form registrations and its menu definition (`catalog/menus/VKTGES.tsv`) by "
           "`tools/opciones` (`cmake --build build --target opciones`); do not edit by hand. A "
           "table-driven window shows the file of its table.\n\n"
           "## On the menu\n\n"
           "Shown: *always*, or the company parameters (Parámetros) or the installation that show it; "
           "without them the start-up removes it from the menu and the ribbon.\n\n"
           "| Option | Window caption | Menu | Shown | Form | File |\n"
           "|---:|---|---|---|---|---|\n";
    QString pestana, grupo;
    int numeroPestana = 0, numeroGrupo = 0;
    std::set<int> enMenu;
    std::map<int, QString> titulosQuitados;
    for (const EntradaMenu& e : menu) {
        if (e.NivelMenu == 1) {
            pestana = e.Nombre;
            grupo.clear();
            numeroPestana = e.NumeroPrograma;
            numeroGrupo = 0;
        } else if (e.NivelMenu == 2) {
            grupo = e.Nombre;
            numeroGrupo = e.NumeroPrograma;
        }
        if (e.NivelMenu < 3 || e.NumeroPrograma <= 0) continue;
        const Condicion c = CondicionDe({numeroPestana, numeroGrupo, e.NumeroPrograma});
        if (c.Siempre) {  // never on the menu: listed off it, with its title
            titulosQuitados[e.NumeroPrograma] = e.TituloVentana.isEmpty() ? e.Nombre : e.TituloVentana;
            continue;
        }
        enMenu.insert(e.NumeroPrograma);
        const QString lugar = QStringList{pestana, grupo, e.Nombre}.join(QStringLiteral(" › "));
        const Ventana v = FormularioRegistrado(e.NumeroPrograma) ? VentanaDe(raiz, e.NumeroPrograma, fuentes) : Ventana{};
        out << "| " << e.NumeroPrograma << " | " << Celda(e.TituloVentana.isEmpty() ? e.Nombre : e.TituloVentana)
            << " | " << Celda(lugar) << " | "
            << (c.Muestra.isEmpty() ? QStringLiteral("always") : QStringLiteral("with ") + c.Muestra) << " | "
            << (FormularioRegistrado(e.NumeroPrograma) ? Formulario(v) : QStringLiteral("no window"))
            << " | " << (v.Fichero.isEmpty() ? QStringLiteral("—") : QStringLiteral("`%1`").arg(v.Fichero))
            << " |\n";
    }
    // The utilities the program puts under "Procesos" itself that open a
    // window of the shell.
    out << "\n## Added by the program\n\n"
           "| Option | Window caption | Menu | Shown | Form | File |\n"
           "|---:|---|---|---|---|---|\n";
    {
        const QString fichero = FicheroDeClase(raiz, QStringLiteral("TVentanaEmpresa"), fuentes);
        out << "| 1036 | " << Celda(TituloEnFuente(raiz, fichero))
            << " | Procesos › Utilidades del Sistema › Empresas | with another program of the family installed and "
               "the common database | `TVentanaEmpresa` | `"
            << fichero << "` |\n";
    }
    out << "\n## Registered, off the menu\n\n"
           "| Option | Window caption | Menu | Shown | Form | File |\n"
           "|---:|---|---|---|---|---|\n";
    for (int n : FormulariosRegistrados()) {
        if (enMenu.count(n)) continue;
        const Ventana v = VentanaDe(raiz, n, fuentes);
        QString titulo = titulosQuitados.count(n) ? titulosQuitados[n] : TituloEnFuente(raiz, v.Fichero);
        // A window that takes its caption from the form it derives from.
        if (titulo.isEmpty() && !v.Clase.isEmpty()) {
            QFile f(raiz + QLatin1Char('/') + v.Fichero);
            static const QRegularExpression base(QStringLiteral("\\)\\s*:\\s*(\\w+)\\("));
            if (f.open(QIODevice::ReadOnly))
                if (const auto m = base.match(QString::fromUtf8(f.readAll())); m.hasMatch())
                    titulo = TituloEnFuente(raiz, FicheroDeClase(raiz, m.captured(1), fuentes));
        }
        out << "| " << n << " | " << Celda(titulo) << " | off the menu | "
            << (CondicionDe({n}).Siempre ? QStringLiteral("never: removed at start") : QStringLiteral("by its number"))
            << " | " << Formulario(v) << " | `" << v.Fichero << "` |\n";
    }
    out.flush();

    QFile f(salida);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texto.toUtf8()) != texto.toUtf8().size() ||
        !f.flush())
    {
        std::fprintf(stderr, "vktopciones: cannot write %s\n", argv[3]);
        return 1;
    }
    std::printf("%s: %d menu options, %d forms\n", argv[3], int(enMenu.size()), int(FormulariosRegistrados().size()));
    return 0;
}
