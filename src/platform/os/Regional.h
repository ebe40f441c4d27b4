#pragma once
// The workstation's regional settings as the program holds them: the decimal
// and thousands separators the number routines write and read, the short date
// format, and a Spanish locale object for texts shown to the user (month and
// day names, "1.234,56"). Nothing here touches the process-wide C locale.

#include <QChar>
#include <QLocale>
#include <QString>

namespace vkt::os {

struct TRegional {
    QChar SeparadorDecimal = QLatin1Char(',');
    QChar SeparadorMiles = QLatin1Char('.');
    QChar SeparadorFecha = QLatin1Char('/');
    // Short date format in the notation of the regional settings ("mm" is the
    // month); FormatoFechaQt gives it in the notation of QDate::toString.
    QString FormatoFecha = QStringLiteral("dd/mm/yyyy");
    QLocale Idioma = QLocale(QLocale::Spanish, QLocale::Spain);

    QString FormatoFechaQt() const {
        QString f = FormatoFecha;
        return f.replace(QLatin1Char('m'), QLatin1Char('M'));
    }

    // The settings of a Spanish workstation.
    static TRegional Espana() { return TRegional(); }
};

// The settings of this process. The program may change them (and a test may
// change them and put the saved copy back); every number routine reads them
// at the moment of the call.
TRegional& Regional();

}  // namespace vkt::os
