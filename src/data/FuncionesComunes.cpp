#include "data/FuncionesComunes.h"

namespace vkt {

void FiltrarCaracteres(const QString& Texto, int Clase, int Longitud, QString& Resultado) {
    QString r;
    r.reserve(Texto.size());
    for (QChar c : Texto) {
        const char16_t u = c.unicode();
        const bool digito = u >= u'0' && u <= u'9';
        switch (Clase) {
            case 2: {
                const char16_t m = (u >= u'a' && u <= u'z') ? char16_t(u - u'a' + u'A') : u;
                if (digito || (m >= u'A' && m <= u'Z')) r.append(QChar(m));
                break;
            }
            case 3:
                if (digito) r.append(c);
                break;
            default:
                r.append(c);
                break;
        }
    }
    if (Longitud > 0) {
        if (r.size() > Longitud) {
            r.truncate(Longitud);
        } else if (r.size() < Longitud) {
            const qsizetype faltan = Longitud - r.size();
            if (Clase == 3 || Clase == 5)
                r.prepend(QString(faltan, QLatin1Char('0')));
            else if (Clase != 11)
                r.append(QString(faltan, QLatin1Char(' ')));
        }
    }
    Resultado = r;
}

QString FiltrarCaracteres(const QString& Texto, int Clase, int Longitud) {
    QString r;
    FiltrarCaracteres(Texto, Clase, Longitud, r);
    return r;
}

int DiasMes(int Mes, int Ano) {
    switch (Mes) {
        case 1: case 3: case 5: case 7: case 8: case 10: case 12:
            return 31;
        case 4: case 6: case 9: case 11:
            return 30;
        case 2: {
            const bool bisiesto = Ano != 0 && Ano % 4 == 0 && (Ano % 100 != 0 || Ano % 400 == 0);
            return bisiesto ? 29 : 28;
        }
        default:
            return 0;
    }
}

}  // namespace vkt
