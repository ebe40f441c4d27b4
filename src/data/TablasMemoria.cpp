/*
 * Turns a work-table specification into field definitions and a key list, and builds the in-memory
 * table from them. CrearTablaMemoria relies on the parser to reject a bad text, by exception,
 * before any table object exists.
 */
#include "data/TablasMemoria.h"

namespace vkt {

namespace {

[[noreturn]] void Fallo(const QString& definicion, const QString& motivo) {
    throw db::ErrorBD(QStringLiteral("Definición de tabla no válida \"%1\": %2").arg(definicion, motivo));
}

}  // namespace

EspecificacionTabla AnalizarEspecificacion(const QString& Definicion) {
    EspecificacionTabla r;
    for (const QString& bruto : Definicion.split(QLatin1Char(','))) {
        const QString item = bruto.trimmed();
        if (item.isEmpty()) continue;
        const qsizetype primera = item.indexOf(QLatin1Char('_'));
        const QString cabeza = primera < 0 ? item : item.left(primera);
        QString nombre;
        if (primera >= 0) {
            const qsizetype segunda = item.indexOf(QLatin1Char('_'), primera + 1);
            // The name stops at a second "_", so "S60_NOM_X" gives NOM, and a "*" placed after
            // that second "_" marks no key.
            nombre = segunda < 0 ? item.mid(primera + 1) : item.mid(primera + 1, segunda - primera - 1);
        }
        if (nombre.endsWith(QLatin1Char('*'))) {
            nombre.chop(1);
            // The key is noted before the type letter is known; an item skipped below for its
            // letter thus leaves a key without field, which the last loop reports.
            r.Claves << nombre;
        }
        const QChar letra = cabeza.isEmpty() ? QChar() : cabeza.front();
        db::DefCampo campo;
        campo.Nombre = nombre;
        if (letra == QLatin1Char('I')) {
            campo.Tipo = db::TipoDato::Entero;
        } else if (letra == QLatin1Char('S')) {
            campo.Tipo = db::TipoDato::Texto;
            const QString digitos = cabeza.mid(1);
            // "S" without digits keeps the default size of DefCampo.
            if (!digitos.isEmpty()) {
                bool ok = false;
                campo.Tamano = digitos.toInt(&ok);
                if (!ok || campo.Tamano < 0) Fallo(Definicion, QStringLiteral("la longitud de %1 no es un número").arg(item));
            }
        } else if (letra == QLatin1Char('R')) {
            campo.Tipo = db::TipoDato::Real;
        } else if (letra == QLatin1Char('M')) {
            campo.Tipo = db::TipoDato::Memo;
        } else {
            continue;
        }
        if (nombre.isEmpty()) Fallo(Definicion, QStringLiteral("el elemento %1 no tiene nombre de campo").arg(item));
        for (const db::DefCampo& c : r.Campos) {
            // Names are compared without regard to case, so "I_COD,S5_cod" is a repeated field.
            if (c.Nombre.compare(nombre, Qt::CaseInsensitive) == 0) Fallo(Definicion, QStringLiteral("el campo %1 se repite").arg(nombre));
        }
        r.Campos.push_back(campo);
    }
    for (const QString& clave : r.Claves) {
        bool existe = false;
        for (const db::DefCampo& c : r.Campos) existe = existe || c.Nombre.compare(clave, Qt::CaseInsensitive) == 0;
        if (!existe) Fallo(Definicion, QStringLiteral("el campo clave %1 no existe").arg(clave.isEmpty() ? QStringLiteral("(sin nombre)") : clave));
    }
    return r;
}

std::unique_ptr<db::TTablaMemoria> CrearTablaMemoria(const QString& Nombre, const QString& Definicion) {
    const EspecificacionTabla e = AnalizarEspecificacion(Definicion);
    auto tabla = std::make_unique<db::TTablaMemoria>(Nombre);
    for (const db::DefCampo& c : e.Campos) tabla->AnadirCampo(c);
    // The index names fields, so they are added first, and both go in before CrearTabla. Several
    // keys make one compound index such as "TIP;COD", unique for the combination and not for each
    // field.
    if (!e.Claves.isEmpty()) tabla->AnadirIndice(QString(), e.IndiceClave(), db::ixPrimario | db::ixUnico);
    tabla->CrearTabla();
    tabla->Close();
    return tabla;
}

}  // namespace vkt
