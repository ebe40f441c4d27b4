/*
 * Looks up towns, provinces and bank names by code, and stores a town typed by the user. A lookup
 * first positions its reference file on a record by key and then reads fields of that current
 * record, so the key read must come first. Lookups clear their results at the start and turn
 * ErrorBD into "not found", while the write lets errors through to the caller.
 */
#include "data/Poblaciones.h"

#include "app/Aplicacion.h"
#include "data/Escritura.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"

namespace vkt {

namespace {

constexpr int kCodigosPostales = 45005;
constexpr int kGeografia = 919;
constexpr int kEntidades = 913;
const QString kSeparador = QString(QChar(0x00FF));

// Also false when there is no application object yet.
bool HayComun() {
    const TAplicacion* app = ObtenerAplicacion();
    return app && app->HayVKTComun;
}

// Reads from the record the last key read left current; a field without a value gives an empty
// text.
QString Texto(int fichero, const QString& campo) {
    QVariant v;
    LeerCampoFichero(fichero, campo, v);
    return v.isValid() ? v.toString() : QString();
}

int Entero(int fichero, const QString& campo) {
    QVariant v;
    LeerCampoFichero(fichero, campo, v);
    return v.toInt();
}

}  // namespace

void NombreMunicipio(int CodigoPostal, int& Municipio, QString& Poblacion) {
    Poblacion.clear();
    Municipio = 0;
    if (!HayComun()) return;
    try {
        if (!LeerRegistro1(kCodigosPostales, CodigoPostal)) return;
        Poblacion = Texto(kCodigosPostales, QStringLiteral("NOM"));
        Municipio = Entero(kCodigosPostales, QStringLiteral("MUN"));
    } catch (const db::ErrorBD&) {
        // The town may already be set when reading MUN fails; both are reset so that no half
        // result gets out.
        Poblacion.clear();
        Municipio = 0;
    }
}

void NombreProvincia(int CodigoPostal, QString& Provincia) {
    Provincia.clear();
    try {
        // Integer division drops the last three digits: 8025 gives 8.
        if (LeerRegistro2(kGeografia, 1, CodigoPostal / 1000)) Provincia = Texto(kGeografia, QStringLiteral("NOM"));
    } catch (const db::ErrorBD&) {
        // The reference file cannot be built (its text file is missing):
        // the lookup finds nothing, the address keeps what was typed.
        Provincia.clear();
    }
}

void NombreEntidadBancaria(int Entidad, QString& Nombre) {
    Nombre.clear();
    try {
        if (LeerRegistro1(kEntidades, Entidad)) Nombre = Texto(kEntidades, QStringLiteral("NOM"));
    } catch (const db::ErrorBD&) {
        Nombre.clear();
    }
}

void GrabarMunicipio(int CodigoPostal, int Municipio, const QString& Poblacion) {
    if (!HayComun() || CodigoPostal == 0 || Poblacion.isEmpty()) return;
    const QString codigo = QString::number(CodigoPostal);
    int municipio = Municipio;
    if (LeerRegistro1(kCodigosPostales, codigo)) {
        // Read right after the key was found, while that record is current. A new record has no
        // earlier code, so 0 is stored.
        if (municipio == 0) municipio = Entero(kCodigosPostales, QStringLiteral("MUN"));
    } else if (!InsertarRegistro(kCodigosPostales, codigo)) {
        throw db::ErrorBD(QStringLiteral("No se ha podido grabar el código postal %1").arg(codigo));
    }
    ModificarRegistroComprobado(kCodigosPostales, {codigo}, QStringLiteral("NOM,MUN"),
                                {Poblacion, QString::number(municipio)});
}

LugarPostal PoblacionProvincia(int CodigoPostal) {
    LugarPostal l;
    int municipio = 0;
    NombreMunicipio(CodigoPostal, municipio, l.Poblacion);
    NombreProvincia(CodigoPostal, l.Provincia);
    return l;
}

}  // namespace vkt
