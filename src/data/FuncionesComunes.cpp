/*
 * Filters text by character class, does calendar arithmetic on integer dates, looks up form
 * heights in a constant table and splits delimited text. The routines keep no state between calls:
 * what varies comes from the regional settings and the application object, read anew on each call
 * that needs them. The overloads that return a value delegate to the ones that fill an argument,
 * and the short AlturaVentana supplies the application's screen data to the long one, so each rule
 * lives in one place.
 */
#include "data/FuncionesComunes.h"

#include <array>

#include "app/Aplicacion.h"
#include "platform/os/Regional.h"

namespace vkt {

namespace {

bool Entre(char16_t u, char16_t a, char16_t b) { return u >= a && u <= b; }
bool Letra(char16_t u) { return Entre(u, u'A', u'Z'); }
bool Digito(char16_t u) { return Entre(u, u'0', u'9'); }

bool EnClase7(char16_t u) {
    return u == u' ' || Entre(u, u'%', u'\'') || Entre(u, u',', u';') || Letra(u) || u == u'_' || u == 0x00B4 ||
           u == 0x00C7 || u == 0x00D1;
}

// Tests one UTF-16 unit after FiltrarCaracteres has converted it, so most classes list capitals
// only. Class 12 is not converted: it keeps "N" but drops "n".
bool EnClase(int clase, char16_t u, char16_t decimal) {
    switch (clase) {
    case 0: return u == u' ' || u == u',' || u == u'.' || u == u':' || u == u';' || Letra(u);
    case 1: return Entre(u, 0x20, 0x80) || u == 0x87 || u == 0xD1;
    case 2: return Digito(u) || Letra(u);
    case 3: return Digito(u);
    case 4: return u == u' ' || u == u'*' || u == u'.' || Entre(u, u'0', u';') || Letra(u);
    case 5: return u == u' ' || u == u',' || Entre(u, u'0', u';') || Letra(u);
    case 6:
        return u == u' ' || u == u'\'' || Entre(u, u',', u'.') || Letra(u) || u == 0x00B4 || u == 0x00C7 ||
               u == 0x00D1;
    case 7:
    case 14: return EnClase7(u);
    case 8: return u == u',' || u == u'-' || Digito(u);
    // The one class that depends on the workstation: with a decimal comma, "1.234,5" becomes
    // "1234,5".
    case 9: return u == u'-' || Digito(u) || u == decimal;
    case 10:
        return u == u' ' || u == u',' || u == u'.' || u == u':' || u == u';' || Letra(u) || Entre(u, u'a', u'z') ||
               u == 0x82 || u == 0x90 || Entre(u, 0xA0, 0xA5) || u == 0xB5 || u == 0xD6 || u == 0xE0 || u == 0xE9;
    case 11: return u == u'.' || Digito(u);
    case 12: return u == u' ' || u == u'*' || u == u'-' || u == u'N' || u == u'P' || u == u'S';
    case 13:
    case 15: return Entre(u, 0x20, 0xF0);
    default: return false;
    }
}

// Keep this list in step with EnClase: except for class 1, the classes named here accept capitals
// only, so without the conversion their small letters would be dropped instead of raised.
bool Mayusculas(int clase) {
    switch (clase) {
    case 0: case 1: case 2: case 4: case 5: case 6: case 7: case 14: return true;
    default: return false;
    }
}

char16_t SinAcento(char16_t u) {
    switch (u) {
    case 0xD1: return u'N';
    case 0xF1: return u'n';
    case 0xE1: return u'a';
    case 0xE9: return u'e';
    case 0xED: return u'i';
    case 0xF3: return u'o';
    case 0xFA: return u'u';
    case 0xC1: return u'A';
    case 0xC9: return u'E';
    case 0xCD: return u'I';
    case 0xD3: return u'O';
    case 0xDA: return u'U';
    default: return u;
    }
}

}  // namespace

void FiltrarCaracteres(const QString& Texto, int Clase, int Longitud, QString& Resultado) {
    const char16_t decimal = os::Regional().SeparadorDecimal.unicode();
    // Built apart and assigned at the end, so Resultado may be the same object as Texto.
    QString r;
    r.reserve(Texto.size());
    for (QChar c : Texto) {
        char16_t u = c.unicode();
        if (Mayusculas(Clase) && Entre(u, u'a', u'z')) u = char16_t(u - u'a' + u'A');
        // The accented letters are replaced before the filter: several of
        // them (ñ, ó, ú) lie above the last code point the class keeps.
        if (Clase == 15) u = SinAcento(u);
        if (EnClase(Clase, u, decimal)) r.append(QChar(u));
    }
    // Must run before the length step, because trimming afterwards would strip the padding. Class
    // 14 keeps the same characters as 7 but leaves its blanks alone.
    if (Clase == 6 || Clase == 7) {
        // Only blanks can remain of the white space: trim and fold the runs.
        QString s;
        bool blanco = false;
        for (QChar c : r.trimmed()) {
            if (c == QLatin1Char(' ') && blanco) continue;
            blanco = c == QLatin1Char(' ');
            s.append(c);
        }
        r = s;
    }
    // Zero or a negative length leaves the text as it is. With length 5, class 3 turns "12a" into
    // "00012"; with length 4 it cuts "123456" to "1234". Class 11 can be cut but is never padded.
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
            // Year 0 needs its own test because 0 % 400 is 0 and would pass as a leap year. 1900
            // gives 28 days, 2000 gives 29.
            const bool bisiesto = Ano != 0 && Ano % 4 == 0 && (Ano % 100 != 0 || Ano % 400 == 0);
            return bisiesto ? 29 : 28;
        }
        default:
            return 0;
    }
}

// Each part is taken from what the earlier ones leave, so the order matters and the three outputs
// must be distinct variables. 20240315 gives 2024, then 315 / 100 = 3, then 15. Nothing is
// validated: 20241399 gives month 13 and day 99.
void DescomponerFecha(int Fecha, int& Dia, int& Mes, int& Ano) {
    Ano = Fecha / 10000;
    Mes = (Fecha - Ano * 10000) / 100;
    Dia = Fecha - Ano * 10000 - Mes * 100;
}

int DiaSemana(int Fecha) {
    int dia = 0, mes = 0, ano = 0;
    DescomponerFecha(Fecha, dia, mes, ano);
    // Day 1 of the count is 1 January 1985, a Tuesday, hence the final + 1: a remainder of 1 gives
    // 2. For 20240315 the count is 14244 days of whole years + 60 + 15 = 14319, remainder 4,
    // result 5, a Friday.
    long cuenta = dia;
    for (int a = 1985; a < ano; ++a) cuenta += DiasMes(2, a) > 28 ? 366 : 365;
    for (int m = 1; m < mes && m <= 12; ++m) cuenta += DiasMes(m, ano);
    // A count below 1 (a day 0 before 1985) still gives a day of the week.
    const long resto = ((cuenta % 7) + 7) % 7;
    return int(resto) + 1;
}

namespace {

// Heights by screen band: above 1000, 900-1000, 800-899, 768-799, 750-767,
// 700-749, below 700.
using Alturas = std::array<int, 7>;

struct FilaAltura {
    int Tipo;
    int Flag;    // -1 any, 0 zero, 1 not zero
    int Ribbon;  // -1 any, 0 false, 1 true
    Alturas Valores;
};

// For each Tipo the rows cover every pair of flag and ribbon exactly once, so their order does not
// matter now. The lookup takes the first match, so an added row that overlaps an earlier one would
// be ignored.
constexpr FilaAltura kAlturas[] = {
    {0, 0, -1, {805, 696, 607, 571, 571, 551, 461}},   {0, 1, -1, {804, 695, 605, 570, 570, 551, 461}},
    {1, -1, 0, {861, 749, 645, 610, 610, 537, 447}},   {1, 0, 1, {803, 698, 605, 572, 572, 572, 572}},
    {1, 1, 1, {803, 694, 605, 572, 572, 572, 572}},    {2, 0, -1, {866, 683, 649, 614, 614, 542, 452}},
    {2, 1, -1, {796, 688, 597, 577, 577, 542, 452}},   {3, -1, 0, {866, 740, 649, 614, 614, 542, 452}},
    {3, 0, 1, {796, 688, 597, 579, 579, 579, 579}},    {3, 1, 1, {796, 688, 597, 577, 577, 577, 577}},
    {4, -1, 0, {866, 740, 649, 614, 614, 542, 452}},   {4, 0, 1, {796, 684, 597, 577, 577, 577, 577}},
    {4, 1, 1, {796, 688, 597, 577, 577, 577, 577}},    {5, 0, -1, {790, 681, 592, 575, 575, 542, 452}},
    {5, 1, -1, {796, 684, 597, 577, 577, 542, 452}},   {6, -1, 0, {866, 750, 649, 614, 614, 542, 452}},
    {6, 0, 1, {796, 688, 597, 575, 575, 575, 575}},    {6, 1, 1, {796, 688, 597, 577, 577, 577, 577}},
    {7, 0, -1, {799, 689, 601, 565, 565, 564, 473}},   {7, 1, -1, {795, 704, 596, 560, 560, 560, 462}},
    {8, 0, -1, {782, 694, 584, 567, 550, 550, 442}},   {8, 1, -1, {800, 692, 601, 568, 552, 552, 444}},
    {9, 0, -1, {809, 701, 593, 560, 542, 542, 444}},   {9, 1, -1, {800, 691, 603, 565, 547, 547, 440}},
    {10, -1, 0, {866, 745, 649, 614, 614, 542, 452}},  {10, 0, 1, {796, 690, 597, 577, 577, 577, 577}},
    {10, 1, 1, {796, 688, 597, 577, 577, 577, 577}},   {11, -1, 0, {866, 740, 649, 614, 614, 542, 452}},
    {11, 0, 1, {796, 697, 607, 573, 573, 573, 573}},   {11, 1, 1, {796, 688, 597, 577, 577, 577, 577}},
    {12, -1, 0, {866, 740, 649, 614, 614, 542, 452}},  {12, 0, 1, {796, 694, 597, 577, 577, 577, 577}},
    {12, 1, 1, {796, 688, 597, 579, 579, 579, 579}},   {13, 0, -1, {794, 687, 596, 577, 542, 542, 452}},
    {13, 1, -1, {796, 688, 597, 577, 542, 542, 452}},  {14, -1, 0, {866, 740, 649, 614, 614, 542, 452}},
    {14, 0, 1, {796, 696, 597, 572, 572, 572, 572}},   {14, 1, 1, {796, 688, 597, 577, 577, 577, 577}},
    {15, -1, 0, {870, 750, 650, 610, 610, 560, 462}},  {15, -1, 1, {810, 700, 610, 580, 580, 580, 580}},
};

// The result indexes Alturas and must stay within 0 to 6. The top limit is exclusive, unlike the
// others: 1000 falls in band 1 and 1001 in band 0.
int BandaPantalla(int alto) {
    if (alto > 1000) return 0;
    if (alto >= 900) return 1;
    if (alto >= 800) return 2;
    if (alto >= 768) return 3;
    if (alto >= 750) return 4;
    if (alto >= 700) return 5;
    return 6;
}

}  // namespace

int AlturaVentana(int Tipo, int Flag, int AlturaPantalla, bool MenuoRibbon) {
    // Any value but zero counts as 1, the form the table uses. Tipo 3, Flag 5, height 900 with
    // ribbon matches row {3, 1, 1} and band 1, giving 688.
    const int flag = Flag != 0 ? 1 : 0;
    const int ribbon = MenuoRibbon ? 1 : 0;
    for (const FilaAltura& f : kAlturas) {
        if (f.Tipo != Tipo) continue;
        if (f.Flag != -1 && f.Flag != flag) continue;
        if (f.Ribbon != -1 && f.Ribbon != ribbon) continue;
        return f.Valores[size_t(BandaPantalla(AlturaPantalla))];
    }
    return 0;
}

int AlturaVentana(int Tipo, int Flag) {
    const TAplicacion* app = ObtenerAplicacion();
    if (!app) return 0;
    return AlturaVentana(Tipo, Flag, app->AlturaPantalla, app->MenuoRibbon);
}

void SepararCamposTexto(const QString& Texto, const QString& Separador, const QString& Comillas, QStringList& Lista) {
    // Emptied before Texto is read, so Texto must not refer to an element of Lista.
    Lista.clear();
    if (Separador.isEmpty()) {
        if (!Texto.isEmpty()) Lista << Texto;
        return;
    }
    const QChar sep = Separador.at(0);
    // Stands in for separators inside quotes, so the split below sees only the real ones. With ";"
    // and double quotes, a;"b;c";d yields a, then b;c, then d.
    const QChar marca(0x00FF);
    QString copia;
    if (!Comillas.isEmpty()) {
        const QChar comilla = Comillas.at(0);
        bool dentro = false;
        copia.reserve(Texto.size());
        for (QChar c : Texto) {
            // A quote switches the state wherever it stands, not just at the edge of a field;
            // after an unclosed one, all later separators count as text.
            if (c == comilla)
                dentro = !dentro;
            else if (dentro && c == sep)
                copia.append(marca);
            else
                copia.append(c);
        }
    } else {
        copia = Texto;
    }
    qsizetype desde = 0;
    for (qsizetype p = copia.indexOf(sep); p >= 0; p = copia.indexOf(sep, desde)) {
        Lista << copia.mid(desde, p - desde);
        desde = p + 1;
    }
    // Skipped when nothing follows the last separator: "a;;b;" gives "a", "" and "b", and an empty
    // text gives an empty list.
    if (desde < copia.size()) Lista << copia.mid(desde);
    // Only the separators hidden inside quotes go back; with no quote
    // character a real U+00FF of the text stays as it is.
    if (!Comillas.isEmpty())
        for (QString& campo : Lista) campo.replace(marca, sep);
}

QStringList SepararCamposTexto(const QString& Texto, const QString& Separador, const QString& Comillas) {
    QStringList l;
    SepararCamposTexto(Texto, Separador, Comillas, l);
    return l;
}

bool EsPersonaFisica(const QString& NIF) {
    // at(0) requires a text that is not empty. Only the first character decides; the rest of the
    // id is not checked.
    if (NIF.isEmpty()) return false;
    const char16_t u = NIF.at(0).unicode();
    return Digito(u) || u == u'K' || u == u'L' || u == u'M' || u == u'X' || u == u'Y' || u == u'Z';
}

bool EsVersion2015() {
    // An exception gives the same answer as a missing application object, so callers need no
    // handler.
    try {
        const TAplicacion* app = ObtenerAplicacion();
        if (!app) return true;
        if (app->Aplicacion == QLatin1String("VKTGES")) return app->VersionPrograma >= 15000;
        return true;
    } catch (...) {
        return true;
    }
}

}  // namespace vkt
