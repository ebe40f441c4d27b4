/*
 * Turns one query on the rights file into two yes/no rights. The full reader starts with both
 * granted, lets a flag take one away and turns a failure into refusal of both; the short overload
 * feeds it the current user and application, and the check picks one right from the result.
 * Nothing is kept between calls.
 */
#include "recordbar/Derechos.h"

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "platform/db/DataSet.h"

namespace vkt {

namespace {
constexpr int kFicheroDerechos = 45013;
const QChar kSeparador(0x00FF);
}  // namespace

DerechosFichero LeerDerechosFichero(const TAplicacion& App, int NumeroUsuario, const QString& Aplicacion,
                                    int Fichero) {
    DerechosFichero d;
    if (NumeroUsuario == 0 || !App.HayVKTComun || Fichero == 0) return d;
    try {
        // Quotes in the code are doubled on a copy, since replace works in place: user 7,
        // application A'B and file 12 give USU=7, PRO='A''B' and FIC=12.
        const QString condiciones = QStringLiteral("USU=") + QString::number(NumeroUsuario) + kSeparador +
                                    QStringLiteral("PRO='") + QString(Aplicacion).replace('\'', "''") +
                                    QStringLiteral("'") + kSeparador + QStringLiteral("FIC=") +
                                    QString::number(Fichero);
        std::unique_ptr<db::TDataSet> q =
            AbrirConsultaFichero(kFicheroDerechos, QStringLiteral("FIC"), QStringLiteral("GRA,BOR"), condiciones);
        // A null query must take the catch road, or it would pass for a user without a record.
        if (!q) throw db::ErrorBD(QStringLiteral("No se puede leer el fichero de restricciones"));
        q->First();
        if (!q->Eof()) {
            // Only the first record is looked at.
            if (q->Texto(QStringLiteral("GRA")).trimmed() == QLatin1String("*")) d.Grabar = false;
            if (q->Texto(QStringLiteral("BOR")).trimmed() == QLatin1String("*")) d.Borrar = false;
        }
        q->Close();
    } catch (...) {
        // Fail closed: what could not be read is not granted.
        d.Grabar = false;
        d.Borrar = false;
        d.ErrorLectura = true;
    }
    return d;
}

DerechosFichero LeerDerechosFichero(const TAplicacion& App, int Fichero) {
    return LeerDerechosFichero(App, App.NumeroUsuario, App.Aplicacion, Fichero);
}

bool DerechoPermitido(const TAplicacion& App, int Fichero, OperacionDerecho Operacion) {
    const DerechosFichero d = LeerDerechosFichero(App, Fichero);
    // A failed reading arrives here as a plain refusal; ErrorLectura is not passed on.
    return Operacion == OperacionDerecho::Grabar ? d.Grabar : d.Borrar;
}

QString AvisoSinDerecho(OperacionDerecho Operacion) {
    return Operacion == OperacionDerecho::Grabar ? QStringLiteral("No tiene permiso para grabar en este fichero")
                                                 : QStringLiteral("No tiene permiso para borrar en este fichero");
}

QString AvisoSinDerechoDetalle() { return QStringLiteral("Consulte con el administrador del sistema"); }

}  // namespace vkt
