// vktopciones MENU SOURCES OUTPUT: the index of the program's options.
// Runs the registrations the program makes at start-up, reads the menu
// definition file MENU (the built VKTGES_R.VKT) and writes to OUTPUT a
// Markdown table of every menu option (number, window caption, place in the
// menu, form, source file under SOURCES), then the forms that are
// registered but reached by their number only.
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
           "Every option of the menu with the window it opens and the file that holds it, then the "
           "windows that are registered but reached by their number only. Generated from the "
           "program's own form registrations and its menu definition (`catalog/menus/VKTGES.tsv`) by "
           "`tools/opciones` (`cmake --build build --target opciones`); do not edit by hand. A "
           "table-driven window shows the file of its table.\n\n"
           "## On the menu\n\n"
           "| Option | Window caption | Menu | Form | File |\n"
           "|---:|---|---|---|---|\n";
    QString pestana, grupo;
    std::set<int> enMenu;
    for (const EntradaMenu& e : menu) {
        if (e.NivelMenu == 1) {
            pestana = e.Nombre;
            grupo.clear();
        } else if (e.NivelMenu == 2) {
            grupo = e.Nombre;
        }
        if (e.NivelMenu < 3 || e.NumeroPrograma <= 0) continue;
        enMenu.insert(e.NumeroPrograma);
        const QString lugar = QStringList{pestana, grupo, e.Nombre}.join(QStringLiteral(" › "));
        const Ventana v = FormularioRegistrado(e.NumeroPrograma) ? VentanaDe(raiz, e.NumeroPrograma, fuentes) : Ventana{};
        out << "| " << e.NumeroPrograma << " | " << Celda(e.TituloVentana.isEmpty() ? e.Nombre : e.TituloVentana)
            << " | " << Celda(lugar) << " | "
            << (FormularioRegistrado(e.NumeroPrograma) ? Formulario(v) : QStringLiteral("no window"))
            << " | " << (v.Fichero.isEmpty() ? QStringLiteral("—") : QStringLiteral("`%1`").arg(v.Fichero))
            << " |\n";
    }
    out << "\n## Registered, off the menu\n\n"
           "| Option | Window caption | Menu | Form | File |\n"
           "|---:|---|---|---|---|\n";
    for (int n : FormulariosRegistrados()) {
        if (enMenu.count(n)) continue;
        const Ventana v = VentanaDe(raiz, n, fuentes);
        QString titulo = TituloEnFuente(raiz, v.Fichero);
        // A window that takes its caption from the form it derives from.
        if (titulo.isEmpty() && !v.Clase.isEmpty()) {
            QFile f(raiz + QLatin1Char('/') + v.Fichero);
            static const QRegularExpression base(QStringLiteral("\\)\\s*:\\s*(\\w+)\\("));
            if (f.open(QIODevice::ReadOnly))
                if (const auto m = base.match(QString::fromUtf8(f.readAll())); m.hasMatch())
                    titulo = TituloEnFuente(raiz, FicheroDeClase(raiz, m.captured(1), fuentes));
        }
        out << "| " << n << " | " << Celda(titulo) << " | off the menu | "
            << Formulario(v) << " | `" << v.Fichero << "` |\n";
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
