#pragma once
// What the bank-file writers share: a fixed-layout record built field by
// field, where a value longer than its field marks the record as not
// fitting (the writers then refuse the whole file), and the write of a
// finished file aside and into place.
#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vkt {

class RegistroFijo {
public:
    // Appends a value that must fill exactly Ancho characters; a shorter one
    // is padded on the right with blanks, a longer one spoils the record.
    RegistroFijo& Campo(const QString& Valor, int Ancho);
    // The whole number zero-padded on the left to Ancho digits, never cut.
    RegistroFijo& Numero(qint64 Valor, int Ancho);
    // An amount as whole units in Enteros digits and its Decimales cent
    // digits; a negative amount or one that does not fit spoils the record.
    RegistroFijo& Cantidad(double Importe, int Enteros, int Decimales);
    RegistroFijo& Blancos(int Ancho) { return Campo(QString(), Ancho); }
    // The record padded with blanks to Largo; false (and nothing) when a
    // field did not fit or the fields run past Largo.
    bool Terminar(int Largo, QString& Linea) const;
    bool Cabe() const { return cabe_; }
    int Largo() const { return int(texto_.size()); }

private:
    QString texto_;
    bool cabe_ = true;
};

// The lines in Windows-1252 bytes, each ended by CR LF.
QByteArray LineasCp1252(const QStringList& Lineas);

// The text with the letters a to z in upper case, every other character kept.
QString MayusculasAscii(const QString& Texto);

}  // namespace vkt
