/*
 * Picks the help document of a form, fetches it into the local help folder and hands it to the
 * viewer. The choice is made first: a form in the tax-form table gets a shared document, another
 * form gets one named after itself in its application's remote folder. The download goes to a
 * temporary name and replaces the kept copy only when it has arrived, so a failed attempt leaves
 * the earlier copy to be shown. The download and the viewer are reached through two static hooks,
 * which must be filled before help can be fetched or shown.
 */
#include "recordbar/AyudaBarra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <filesystem>

#include "app/Aplicacion.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/ui/Avisos.h"

namespace vkt {

// Both hooks start empty and are tested before use, since calling an empty std::function throws
// std::bad_function_call.
std::function<int(const QString&, const QString&, const QString&)> ServiciosAyuda::Descargar;
std::function<void(const QString&)> ServiciosAyuda::VisualizarPDF;

QString DocumentoAyuda(const QString& Aplicacion, const QString& Formulario) {
    struct Fila {
        const char* aplicacion;
        const char* formularios;
        const char* documento;
    };
    // Forms that share a document are listed in one row, separated by commas without spaces: the
    // split below keeps a space as part of the form's name, and the search would then miss it.
    static const Fila tabla[] = {
        {"VKTNOM", "F09", "MODELO111"}, {"VKTNOM", "F99", "MODELO296"}, {"VKTNOM", "F119", "MODELO216"},
        {"VKTNOM", "F133", "MODELO190"}, {"VKTNOM", "F263", "MODELO715"},
        {"VKTCON", "F52", "MODELO347"}, {"VKTCON", "F53", "MODELO340"}, {"VKTCON", "F75", "MODELO123"},
        {"VKTCON", "F98", "MODELO180"}, {"VKTCON", "F116", "MODELO115"}, {"VKTCON", "F125", "MODELO193"},
        {"VKTCON", "F134,F135,F136,F138,F140", "MODELO390"}, {"VKTCON", "F144", "MODELO349"},
        {"VKTCON", "F145", "MODELO130"}, {"VKTCON", "F148", "MODELO111"}, {"VKTCON", "F155", "MODELO202"},
        {"VKTCON", "F263", "MODELO190"}, {"VKTCON", "F270", "MODELO303"},
        {"VKTEST", "F32", "MODELO180"}, {"VKTEST", "F40", "MODELO184"}, {"VKTEST", "F41", "MODELO111"},
        {"VKTEST", "F42", "MODELO115"}, {"VKTEST", "F43", "MODELO130"}, {"VKTEST", "F45", "MODELO131"},
        {"VKTEST", "F52", "MODELO347"}, {"VKTEST", "F53", "MODELO340"}, {"VKTEST", "F63", "MODELO190"},
        {"VKTEST", "F134,F135,F136,F138,F139", "MODELO390"}, {"VKTEST", "F144", "MODELO349"},
        {"VKTEST", "F270", "MODELO303"},
        {"VKTIMP", "F03", "MODELO190"}, {"VKTIMP", "F05", "MODELO115"}, {"VKTIMP", "F06", "MODELO180"},
        {"VKTIMP", "F10", "MODELO308"}, {"VKTIMP", "F13", "MODELO202"}, {"VKTIMP", "F14", "MODELO130"},
        {"VKTIMP", "F15", "MODELO131"}, {"VKTIMP", "F18", "MODELO309"}, {"VKTIMP", "F21", "MODELO111"},
        {"VKTIMP", "F27", "MODELO123"}, {"VKTIMP", "F30", "MODELO184"}, {"VKTIMP", "F41", "MODELO216"},
        {"VKTIMP", "F52", "MODELO347"}, {"VKTIMP", "F71", "MODELO202"}, {"VKTIMP", "F125", "MODELO193"},
        {"VKTIMP", "F134,F135,F136,F138,F139", "MODELO390"}, {"VKTIMP", "F144", "MODELO349"},
        {"VKTIMP", "F151,F152", "MODELO202"}, {"VKTIMP", "F270", "MODELO303"},
    };
    // Built once, on the first call, with one key for each form of a row: the first VKTCON row
    // with a list gives "VKTCON|F134", "VKTCON|F135" and so on, all leading to MODELO390.
    static const QHash<QString, QString> indice = [] {
        QHash<QString, QString> h;
        for (const Fila& f : tabla)
            for (const QString& formulario : QString::fromLatin1(f.formularios).split(','))
                h.insert(QString::fromLatin1(f.aplicacion) + '|' + formulario, QString::fromLatin1(f.documento));
        return h;
    }();
    // The arguments are put in capitals, so the table must be written in capitals too. A pair that
    // is not found gives an empty text, which FicheroAyudaFormulario takes as "no tax form".
    return indice.value(Aplicacion.toUpper() + '|' + Formulario.toUpper());
}

FicheroAyuda FicheroAyudaFormulario(const TAplicacion& App, const QString& Formulario) {
    const QString formulario = Formulario.toUpper();
    const QString documento = DocumentoAyuda(App.Aplicacion, formulario);
    // In VKTCON, "f270" gives "/AYUDAPROGRAMAS" and "MODELO303.pdf". "F01" is not in the table
    // and, with Zern unset, gives "/AYUDAPROGRAMAS/VKTCON" and "VKTF01.PDF".
    if (!documento.isEmpty()) return {QStringLiteral("/AYUDAPROGRAMAS"), documento + QStringLiteral(".pdf")};
    const QString prefijo = App.Zern ? QStringLiteral("ZERN") : QStringLiteral("VKT");
    return {QStringLiteral("/AYUDAPROGRAMAS/") + App.Aplicacion, prefijo + formulario + QStringLiteral(".PDF")};
}

QString CarpetaAyuda(const TAplicacion& App) {
    return App.DiscoPrograma + App.RutaRaiz + QStringLiteral("\\") + App.Aplicacion + QStringLiteral("\\AYUDA");
}

bool GenerarAyuda(const QString& Formulario) {
    TAplicacion* app = ObtenerAplicacion();
    return app ? GenerarAyuda(*app, Formulario) : false;
}

bool GenerarAyuda(TAplicacion& App, const QString& Formulario) {
    const QString formulario = Formulario.toUpper();
    // The form's name goes into a file name: only plain names.
    if (!os::EsNombreSeguro(formulario) || !os::EsNombreSeguro(App.Aplicacion)) {
        ui::Avisos().Aviso(QStringLiteral("Error al abrir la ayuda"), QStringLiteral("Intentelo de nuevo"));
        return false;
    }
    const FicheroAyuda f = FicheroAyudaFormulario(App, formulario);
    QString carpeta, destino, temporal;
    try {
        const QString carpetaWindows = CarpetaAyuda(App);
        if (!os::ExisteRuta(carpetaWindows)) os::CrearCarpetaRuta(carpetaWindows);
        carpeta = os::RutaReal(carpetaWindows);
        destino = QDir(carpeta).filePath(f.Nombre);
        // The temporary file stands in the same folder as the final one, so the rename below stays
        // within one file system and needs no copy.
        temporal = QDir(carpeta).filePath(QStringLiteral("T") + f.Nombre);
    } catch (const db::ErrorBD&) {
        ui::Avisos().Aviso(QStringLiteral("Error al abrir la ayuda"), QStringLiteral("Intentelo de nuevo"));
        return false;
    }
    QFile::remove(temporal);  // nothing left from an earlier failed attempt
    // With no hook the result is 1, handled below like a lost connection.
    int resultado = ServiciosAyuda::Descargar ? ServiciosAyuda::Descargar(f.CarpetaRemota, f.Nombre, temporal) : 1;
    bool descargado = resultado == 0;
    if (descargado && !QFileInfo(temporal).isFile()) {
        // Reported as done but nothing arrived: a failed download, not a success.
        resultado = 2001;
        descargado = false;
    }
    if (!descargado) {
        QFile::remove(temporal);
        if (QFileInfo(destino).isFile()) {
            resultado = 0;  // the copy fetched earlier is shown
        } else {
            // Reached only when there is no earlier copy to show. A cancelled download (3) ends
            // here without a message, while 2001, set above for a file that did not arrive, falls
            // in the second case.
            if (resultado == 1 || resultado == 2)
                ui::Avisos().Aviso(QStringLiteral("Error de conexión con el servidor"), QString());
            else if (resultado > 1000)
                ui::Avisos().Aviso(QStringLiteral("Se ha producido un error en la descarga del fichero de ayuda"),
                                   QString());
            return false;
        }
    } else {
        // The new copy takes the place of the old one only once it is whole.
        std::error_code error;
        // The overload with an error code reports a failure through it instead of throwing, so the
        // temporary file can be removed here.
        std::filesystem::rename(temporal.toStdString(), destino.toStdString(), error);  // replaces in one step
        if (error) {
            QFile::remove(temporal);
            ui::Avisos().Aviso(QStringLiteral("Error al abrir la ayuda"), QStringLiteral("Intentelo de nuevo"));
            return false;
        }
    }
    if (!QFileInfo(destino).isFile() || !ServiciosAyuda::VisualizarPDF) {
        ui::Avisos().Aviso(QStringLiteral("Error al abrir la ayuda"), QStringLiteral("Intentelo de nuevo"));
        return false;
    }
    ServiciosAyuda::VisualizarPDF(destino);
    return true;
}

}  // namespace vkt
