/*
 * Reads and writes records of data file 16 and the numbered workstation settings, keeping secret
 * columns sealed in storage and plain for callers. Reading first makes a record current with
 * LeerRegistro1 and then takes a field of that current record. Writing seals the secrets, checks
 * their width, makes sure the record exists and modifies it, in that order. EsColumnaSecreta is
 * the one test that both directions share, so a column added there changes reading and saving
 * together. CargarClaveSecretos sets the key and the phrase that sealed values depend on, so it
 * has to run before they are read or saved.
 */
#include "rules/ParametrosEmpresa.h"

#include <QDir>
#include <QVariant>

#include "app/Aplicacion.h"
#include "data/Configuracion.h"
#include "data/Escritura.h"
#include "data/LecturaCampos.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"
#include "platform/security/SecretoProtegido.h"

namespace vkt {

namespace {

// Separates the items of a value list. An item that contained this character would be split in two
// and shift the items after it.
const QString kSep = QString(QChar(0x00FF));
// Numeric columns of records 2 and 3: an empty item is written as 0.
const QStringList kNumericas = {QStringLiteral("COPFAC"), QStringLiteral("FUN1"), QStringLiteral("POR"),
                                QStringLiteral("TARTPV"), QStringLiteral("COR3"), QStringLiteral("FUN3"),
                                QStringLiteral("FUN5")};

// A record without a column list gives an empty string, so ValoresRegistroParametros then returns
// an empty list.
QString ListaDe(int Registro) {
    if (Registro == RegistroParametros2) return ColumnasRegistro2;
    if (Registro == RegistroParametros3) return ColumnasRegistro3;
    return QString();
}

// The width of a column of the parameters (0: unknown).
int AnchoColumna(const QString& Campo) {
    // The width comes from the open table and not from a constant. A file that does not open or a
    // column not found gives 0, which GrabarCamposParametros takes as no limit to check.
    TAplicacion& app = AplicacionObligatoria();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(FicheroParametros, slot)) return 0;
    const db::TDataSet* ds = app.DataSetDeSlot(slot);
    const int i = ds ? ds->IndiceCampo(Campo) : -1;
    return i < 0 ? 0 : ds->Campo(i).Tamano;
}

// The new record carries just its key; the other columns are filled by the modification that
// follows in the callers.
void AsegurarRegistro(int Registro) {
    if (!LeerRegistro1(FicheroParametros, Registro)) InsertarRegistroComprobado(FicheroParametros, {QString::number(Registro)});
}

}  // namespace

// The record number matters because records reuse column names: RUTFAC is secret in record 2 and
// plain text in record 1. Records 3, the years and the conversion markers have no secret column.
bool EsColumnaSecreta(int Registro, const QString& Campo) {
    if (Registro == RegistroParametros)
        return Campo == QLatin1String("CLACIE") || Campo == QLatin1String("CONTPV") ||
               Campo == QLatin1String("PASSAS") || Campo == QLatin1String("PASTPV");
    if (Registro == RegistroParametros2) return Campo == QLatin1String("CLACIE") || Campo == QLatin1String("RUTFAC");
    return false;
}

QString LeerCampoParametros(int Registro, const QString& Campo) {
    if (!LeerRegistro1(FicheroParametros, Registro)) return QString();
    QVariant v{QString()};
    LeerCampoFichero(FicheroParametros, Campo, v);
    const QString texto = v.toString();
    return EsColumnaSecreta(Registro, Campo) ? security::LeerSecreto(texto) : texto;
}

QString ValoresRegistroParametros(int Registro, const QStringList& Valores) {
    const QStringList campos = ListaDe(Registro).split(QLatin1Char(','), Qt::SkipEmptyParts);
    QStringList items;
    for (qsizetype i = 0; i < campos.size(); ++i) {
        // Missing and empty items are treated alike, and the 0 is filled in before the secret
        // test. For record 2, the values "600" and "" start the list with "600" for TELTIC and "0"
        // for COPFAC.
        QString v = i < Valores.size() ? Valores[i] : QString();
        if (v.isEmpty() && kNumericas.contains(campos[i])) v = QStringLiteral("0");
        items << (EsColumnaSecreta(Registro, campos[i]) ? security::ProtegerSecreto(v) : v);
    }
    return items.join(kSep);
}

void GrabarCamposParametros(int Registro, const QString& Campos, const QString& Valores) {
    const QStringList campos = Campos.split(QLatin1Char(','), Qt::SkipEmptyParts);
    // With one column the text is taken whole, so a value that contains the separator is not cut.
    // With several columns it is split, and items pair with columns by position.
    QStringList valores = campos.size() == 1 ? QStringList{Valores} : Valores.split(kSep);
    for (qsizetype i = 0; i < campos.size() && i < valores.size(); ++i) {
        const QString campo = campos[i].trimmed();
        if (!EsColumnaSecreta(Registro, campo)) continue;
        valores[i] = security::ProtegerSecreto(valores[i]);
        // A protected value cut to a narrower column could never be opened
        // again: nothing is written until the table takes its width.
        const int ancho = AnchoColumna(campo);
        if (ancho > 0 && valores[i].size() > ancho)
            throw db::ErrorBD(QStringLiteral("El campo %1 de los parámetros no admite el valor protegido (%2 caracteres "
                                             "de %3): debe chequearse la estructura de la base de datos")
                                  .arg(campo)
                                  .arg(valores[i].size())
                                  .arg(ancho));
    }
    // Creating the record comes after the width check, so a rejected secret does not leave an
    // empty record behind.
    AsegurarRegistro(Registro);
    while (valores.size() < campos.size()) valores << QString();
    // Surplus values are dropped and missing ones were padded as empty, so the modification gets
    // exactly one value per column.
    valores = valores.mid(0, campos.size());
    ModificarRegistroComprobado(FicheroParametros, {QString::number(Registro)}, Campos, valores);
}

// A missing marker and one without a date both give 0; ExisteMarcadorConversion tells the two
// apart. After EstablecerMarcadorConversion(12011, 0) the marker exists, yet its date is 0.
int FechaMarcadorConversion(int Marcador) {
    if (!LeerRegistro1(FicheroParametros, Marcador)) return 0;
    QVariant v{0};
    LeerCampoFichero(FicheroParametros, QStringLiteral("POS"), v);
    return v.toInt();
}

bool ExisteMarcadorConversion(int Marcador) { return LeerRegistro1(FicheroParametros, Marcador); }

void EstablecerMarcadorConversion(int Marcador, int Fecha) {
    AsegurarRegistro(Marcador);
    ModificarRegistroComprobado(FicheroParametros, {QString::number(Marcador)}, QStringLiteral("POS"),
                                {QString::number(Fecha)});
}

QString ClaveParametroPuesto(int n) {
    // The open company database is part of the key, so the same number gives another setting once
    // another company is open.
    const TAplicacion& app = AplicacionObligatoria();
    return app.Aplicacion + QLatin1Char('_') + app.BDatos + QLatin1Char('_') + QString::number(n);
}

QString LeerParametroPuesto(int n) {
    return LeerValorConfiguracionAplicacion(QStringLiteral("CONFIG"), ClaveParametroPuesto(n));
}

void EscribirParametroPuesto(int n, const QString& Valor) {
    // Only the lines of exactly this key go (key 1 must not take 10 to 19 with
    // it), in the same rewrite that writes the new line.
    ReemplazarValorConfiguracionAplicacion(QStringLiteral("CONFIG"), ClaveParametroPuesto(n), Valor);
}

void CargarClaveSecretos() {
    TAplicacion& app = AplicacionObligatoria();
    // The program's root is resolved to its real path first, and both the key loader and the
    // INSTALL.VKT path use that one folder.
    const QString raiz = os::RutaReal(app.DiscoPrograma + app.RutaRaiz);
    security::EstablecerClaveInstalacion(
        security::CargarClaveInstalacion(raiz, QDir(raiz).filePath(QStringLiteral("INSTALL.VKT"))));
    // The phrase an older copy sealed with, to open what it left.
    security::EstablecerFraseAnterior(
        LeerValorConfiguracionAplicacion(QStringLiteral("INSTALL"), QStringLiteral("CLAVESECRETOS")));
}

}  // namespace vkt
