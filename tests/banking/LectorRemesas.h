#pragma once
// An independent reader of the bank files of a remittance, for the tests:
// the records of a fixed-layout file (each checked to end in CR LF and to
// hold exactly its length), fields by their 1-based position, and xmllint's
// reading of a SEPA XML file (its schema verdict and XPath answers).
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "comun/Fuentes.h"

namespace vkt::test {

// The records of a file of Largo-character records; a failure of the test
// for any record of another length or without its CR LF.
inline QStringList RegistrosFijos(const QString& Fichero, int Largo) {
    QFile f(Fichero);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no se puede leer " << Fichero.toStdString();
        return {};
    }
    const QByteArray todo = f.readAll();
    QStringList r;
    int i = 0;
    while (i < todo.size()) {
        const int fin = int(todo.indexOf("\r\n", i));
        if (fin < 0) {
            ADD_FAILURE() << "registro sin CR LF al final";
            break;
        }
        const QByteArray linea = todo.mid(i, fin - i);
        EXPECT_EQ(linea.size(), Largo) << "registro " << r.size() + 1 << " de " << Fichero.toStdString();
        EXPECT_FALSE(linea.contains('\n') || linea.contains('\r'));
        r << QString::fromLatin1(linea);
        i = fin + 2;
    }
    return r;
}

// Characters Desde to Desde + Ancho - 1 (1-based) of a record.
inline QString Pos(const QString& Registro, int Desde, int Ancho) { return Registro.mid(Desde - 1, Ancho); }

// The sum of the amounts in positions Desde..Desde+Ancho-1 (cents) of the
// records whose first characters are Codigo.
inline qint64 SumaCentimos(const QStringList& Registros, const QString& Codigo, int Desde, int Ancho) {
    qint64 s = 0;
    for (const QString& r : Registros)
        if (r.startsWith(Codigo)) s += Pos(r, Desde, Ancho).toLongLong();
    return s;
}

inline QString EsquemaPain008() {
    return Fuentes() + QStringLiteral("/tests/banking/esquemas/pain.008.001.02.xsd");
}

// xmllint's verdict on a file against the pain.008.001.02 schema, offline:
// "" when valid, else its output.
inline QString ValidarPain008(const QString& Fichero) {
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    if (xmllint.isEmpty()) return QStringLiteral("xmllint is not installed (package libxml2-utils)");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--nonet"), QStringLiteral("--schema"),
                      EsquemaPain008(), Fichero});
    if (!p.waitForFinished(60000)) return QStringLiteral("xmllint did not finish");
    return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAll());
}

// xmllint's answer to an XPath expression over the file, elements named by
// local name ("//*[local-name()='PmtInf']").
inline QString XPath(const QString& Fichero, const QString& Expresion) {
    QProcess p;
    p.start(QStringLiteral("xmllint"), {QStringLiteral("--nonet"), QStringLiteral("--xpath"), Expresion, Fichero});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
// The texts of every element of that local name, in document order.
inline QStringList Textos(const QString& Fichero, const QString& Elemento) {
    QStringList r;
    const int n = XPath(Fichero, "count(//*[local-name()='" + Elemento + "'])").toInt();
    for (int i = 1; i <= n; ++i)
        r << XPath(Fichero, "string((//*[local-name()='" + Elemento + "'])[" + QString::number(i) + "])");
    return r;
}

}  // namespace vkt::test
