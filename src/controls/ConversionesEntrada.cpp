// The value conversions of the entry field: the typed text checked and
// turned into the stored value of the field's type (numbers, amounts, dates,
// times, NIF and e-mail), and the program's writes of a value shown as the
// type says.
#include <QDate>
#include <cmath>
#include <optional>

#include "app/Aplicacion.h"
#include "controls/ConversionesEntrada.h"
#include "controls/Entrada.h"
#include "data/Comprobaciones.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Regional.h"
#include "platform/ui/Avisos.h"

namespace vkt {

using entrada::CuatroCifras;
using entrada::DosCifras;
using entrada::Reescritura;

namespace {

QString MensajeDiasMes(int mes, int dias) {
    return QStringLiteral("El mes de ") + NombreMes(mes, 0) + QStringLiteral(" tiene ") + QString::number(dias) +
           QStringLiteral(" días ");
}

int AnoActual() { return QDate::currentDate().year(); }

// An empty text passes too, so a caller that needs at least one digit has to test for that itself,
// as ConvertirCientifico and ConvertirImporte do.
bool SoloCifras(const QString& t) {
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// Integer part and decimals of a number text without sign: split at the
// first "." or else the first ","; at most `maxDecimales` characters after
// it; further marks of the one used are dropped.
void PartesNumero(const QString& texto, int maxDecimales, QString& entero, QString& decimales) {
    QChar marca;
    // The point wins wherever it stands: in "1,234.5" the integer part is "1,234", whose comma
    // SoloCifras then refuses.
    if (texto.contains(QLatin1Char('.'))) marca = QLatin1Char('.');
    else if (texto.contains(QLatin1Char(','))) marca = QLatin1Char(',');
    if (marca.isNull()) {
        entero = texto;
        decimales.clear();
        return;
    }
    const qsizetype p = texto.indexOf(marca);
    entero = texto.left(p);
    decimales = texto.mid(p + 1, maxDecimales);
    entero.remove(marca);
    decimales.remove(marca);
}

// Whether a number text is negative (any "-" in it is dropped), and its
// integer part and at most eight decimals as PartesNumero splits them.
bool PartesNumeroConSigno(QString texto, QString& entero, QString& decimales) {
    const bool negativo = texto.startsWith(QLatin1Char('-'));
    texto.remove(QLatin1Char('-'));
    PartesNumero(texto, 8, entero, decimales);
    return negativo;
}

// An arithmetic expression of an amount: numbers with "." as decimal mark,
// signs, + - * / with the usual precedence. No other character is taken.
class Expresion {
public:
    // Recursive descent over t_: Suma calls Producto, Producto calls Factor, and all three advance
    // the shared position i_. An empty result stands for an error and passes up unchanged. i_ is
    // not set back, so an object evaluates its text once.
    explicit Expresion(const QString& t) : t_(t) {}
    std::optional<double> Valor() {
        const auto v = Suma();
        // A text left half read, such as "2+3x", is an error, as is a result that overflowed to
        // infinity.
        if (!v || i_ != t_.size() || !std::isfinite(*v)) return std::nullopt;
        return v;
    }

private:
    std::optional<double> Suma() {
        auto v = Producto();
        while (v && i_ < t_.size() && (t_[i_] == QLatin1Char('+') || t_[i_] == QLatin1Char('-'))) {
            const bool mas = t_[i_++] == QLatin1Char('+');
            const auto w = Producto();
            if (!w) return std::nullopt;
            // Working from left to right makes 10-4-3 give 3, and as Producto has taken its
            // operands whole, 2+3*4 gives 14.
            v = mas ? *v + *w : *v - *w;
        }
        return v;
    }
    std::optional<double> Producto() {
        auto v = Factor();
        while (v && i_ < t_.size() && (t_[i_] == QLatin1Char('*') || t_[i_] == QLatin1Char('/'))) {
            const bool por = t_[i_++] == QLatin1Char('*');
            const auto w = Factor();
            if (!w || (!por && *w == 0)) return std::nullopt;
            v = por ? *v * *w : *v / *w;
        }
        return v;
    }
    std::optional<double> Factor() {
        if (i_ < t_.size() && (t_[i_] == QLatin1Char('+') || t_[i_] == QLatin1Char('-'))) {
            const bool menos = t_[i_++] == QLatin1Char('-');
            // A sign applies to the factor after it, and signs may follow one another: 2*-3 gives
            // -6 and --3 gives 3.
            const auto v = Factor();
            if (!v) return std::nullopt;
            return menos ? -*v : *v;
        }
        const qsizetype inicio = i_;
        int marcas = 0, cifras = 0;
        while (i_ < t_.size() && (t_[i_].isDigit() || t_[i_] == QLatin1Char('.'))) {
            if (t_[i_] == QLatin1Char('.')) ++marcas;
            else ++cifras;
            ++i_;
        }
        // At least one digit and at most one point: ".5" is taken, "." and "1.2.3" are not.
        if (cifras == 0 || marcas > 1) return std::nullopt;
        bool ok = false;
        const double v = t_.mid(inicio, i_ - inicio).toDouble(&ok);
        if (!ok) return std::nullopt;
        return v;
    }

    QString t_;
    qsizetype i_ = 0;
};

}  // namespace

// Worked out from the text at each call; blank or unreadable text counts as 0.
int TEntrada::Ve() const { return fText.trimmed().isEmpty() ? 0 : fText.trimmed().toInt(); }

QVariant TEntrada::Valor() const {
    // The type decides which member holds the value: the text itself, fV for the numbers or fVf
    // for the packed dates and times. The conversions have to keep that member in step with fText.
    switch (tipo) {
    case Entero: return Ve();
    case Numero:
    case NumeroCorto:
    case EnteroLargo:
    case Importe:
    case Cientifico: return fV;
    case Fecha:
    case Hora:
    case AnoMes:
    case MesDia: return fVf;
    default: return fText;
    }
}

// Tells the user, blanks the text with its stored value and takes the focus back to the field.
// SetVf(0) does the blanking for the date and time types, as it clears fVf too. The guard ends
// before Foco, which may run the exit of another field and this one's entry.
void TEntrada::Rechazar(const QString& mensaje, bool porVf) {
    ui::Avisos().Aviso(mensaje, QString());
    {
        Reescritura r(CambiodeClave);
        if (porVf) SetVf(0);
        else {
            SetText(QString());
            fV = 0;
        }
    }
    Foco();
}

double TEntrada::ConvertirNumero() {
    QString entero, decimales;
    const bool negativo = PartesNumeroConSigno(fText, entero, decimales);
    const QString nuevo = (negativo ? QStringLiteral("-") : QString()) + entero +
                          (decimales.isEmpty() ? QString() : QString(os::Regional().SeparadorDecimal) + decimales);
    double x = 0;
    if (!SoloCifras(entero) || !SoloCifras(decimales) || !LeerReal(nuevo, x)) {
        // Not a number at all ("-", "." or "1.2,3"): the field keeps no value.
        Rechazar(QStringLiteral(" Número incorrecto "), false);
        return 0;
    }
    Reescritura r(CambiodeClave);
    SetText(nuevo);
    // The value is the number as written, to its decimals.
    return Redondear(int(std::min<qsizetype>(decimales.size(), 15)), x);
}

double TEntrada::ConvertirCientifico() {
    QString entero, decimales;
    const bool negativo = PartesNumeroConSigno(fText, entero, decimales);
    // Twelve digits at most keep the sum in millionths within 64 bits: 10^12 times 10^6 is 10^18.
    if (!SoloCifras(entero) || !SoloCifras(decimales) || (entero.isEmpty() && decimales.isEmpty()) ||
        entero.size() > 12) {
        Rechazar(QStringLiteral(" Número incorrecto "), false);
        return 0;
    }
    if (decimales.size() < 6) decimales += QString(6 - decimales.size(), QLatin1Char('0'));
    const QString signo = negativo ? QStringLiteral("-") : QString();
    {
        Reescritura r(CambiodeClave);
        SetText(signo + entero + os::Regional().SeparadorDecimal + decimales);
    }
    // (integer part + 1) and six decimals, as millionths; computed in whole
    // numbers so that no binary fraction creeps in.
    const qlonglong millones = (ValorEnteroLargo(entero) + 1) * 1000000LL + decimales.left(6).toLongLong();
    double x = double(millones);
    // The seventh and eighth decimals become a fraction of a millionth: with "2,12345678" the 78
    // adds 0.78 to 3123456.
    if (decimales.size() > 6) x += decimales.mid(6).toLongLong() / std::pow(10.0, double(decimales.size() - 6));
    return negativo ? -x : x;
}

double TEntrada::ConvertirImporte() {
    const os::TRegional& reg = os::Regional();
    QString t = fText;
    // Comma and point both count as decimal mark, so a text with thousands marks, like "1.234,50",
    // has two marks and is refused below; the editor therefore needs the plain number that DoEnter
    // puts there.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    // Operators and "=" make the text a calculation: it is worked out and
    // its result taken as the typed amount (never the digits run together).
    bool calculo = t.startsWith(QLatin1Char('=')) || t.contains(QLatin1Char('*')) || t.contains(QLatin1Char('/'));
    // The search starts at the second character because a sign in front belongs to the number:
    // "-5" is an amount, "8-3" a calculation.
    for (qsizetype i = 1; i < t.size() && !calculo; ++i)
        calculo = t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-');
    if (calculo) {
        QString expresion = t;
        if (expresion.startsWith(QLatin1Char('='))) expresion.remove(0, 1);
        const std::optional<double> v = Expresion(expresion).Valor();
        if (!v || std::fabs(*v) >= 1e15) {
            Rechazar(QStringLiteral(" Importe incorrecto "), false);
            return 0;
        }
        // The result goes back to text and through the same checks as typed digits: "10*1.21"
        // continues as "12.1".
        t = FormatoGeneral(Redondear(5, *v), 15, QLatin1Char('.'));
    }
    const bool negativo = t.startsWith(QLatin1Char('-'));
    // In a typed amount only a leading sign can be left here, since a later one would have made
    // the text a calculation.
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char('+'));
    QString entero, decimales;
    const qsizetype marca = t.indexOf(QLatin1Char('.'));
    if (marca < 0) entero = t;
    else {
        entero = t.left(marca);
        // Decimals after the fifth are cut, not rounded: "1.234567" keeps 23456.
        decimales = t.mid(marca + 1, 5);
    }
    if (t.count(QLatin1Char('.')) > 1 || !SoloCifras(entero) || !SoloCifras(decimales) ||
        (entero.isEmpty() && decimales.isEmpty()) || entero.size() > 15) {
        Rechazar(QStringLiteral(" Importe incorrecto "), false);
        return 0;
    }
    while (entero.size() > 1 && entero.startsWith(QLatin1Char('0'))) entero.remove(0, 1);
    if (entero.isEmpty()) entero = QStringLiteral("0");
    bool ok = false;
    double x = (QStringLiteral("%1.%2").arg(entero, decimales.isEmpty() ? QStringLiteral("0") : decimales)).toDouble(&ok);
    // The value is the amount as written, to its decimals.
    if (ok) x = Redondear(int(decimales.size()), x);
    Reescritura r(CambiodeClave);
    // A zero amount is shown as a blank field, and both have the value 0.
    if (!ok || x == 0) {
        SetText(QString());
        return 0;
    }
    // Euros show at least two decimals, 12.5 as 12,50; a third or later one stays.
    if (Moneda == MEEuros) {
        if (decimales.isEmpty()) decimales = QStringLiteral("00");
        else if (decimales.size() == 1) decimales += QLatin1Char('0');
    }
    SetText((negativo ? QStringLiteral("-") : QString()) + AgruparMiles(entero, reg.SeparadorMiles) +
            (decimales.isEmpty() ? QString() : QString(reg.SeparadorDecimal) + decimales));
    return negativo ? -x : x;
}

// Reads the text as the current SalidaFecha writes it, or else as the digits ddmmyyyy, completes
// the year, checks the month before the day and rewrites the text. The result packs the date as
// year * 10000 + month * 100 + day, so 5 March 2024 gives 20240305 and comparing values compares
// dates.
int TEntrada::ConvertirFecha() {
    const QString t = fText;
    int dia = 0, mes = 0, ano = 0;
    bool leida = false;
    // Reads day, month name and year between two separators. With a single separator, what follows
    // it is taken as the year and no month name is read.
    const auto porNombre = [&](const QString& separador, bool recortar, auto nombre) {
        const qsizetype p1 = t.indexOf(separador);
        dia = ValorEntero(t.left(p1));
        const qsizetype p2 = t.indexOf(separador, p1 + separador.size());
        QString nombreMes;
        if (p2 >= 0) {
            nombreMes = t.mid(p1 + separador.size(), p2 - p1 - separador.size());
            if (recortar) nombreMes = nombreMes.trimmed();
            ano = ValorEntero(t.mid(p2 + separador.size()));
        } else {
            ano = ValorEntero(t.mid(p1 + separador.size()));
        }
        for (int m = 1; m <= 12; ++m)
            if (nombre(m) == nombreMes) mes = m;
        leida = true;
    };
    if (SalidaFecha == TeCorta && t.contains(QLatin1Char('-')))
        porNombre(QStringLiteral("-"), true, [](int m) { return NombreMesIdioma(m, 0, 5); });
    else if (SalidaFecha == TeLarga && t.contains(QStringLiteral(" de ")))
        porNombre(QStringLiteral(" de "), false, [](int m) { return NombreMes(m, 0); });
    if (!leida) {
        QString s = t;
        s.remove(os::Regional().SeparadorFecha);
        // The places are fixed, so the day and month need their leading zero: "050324" is day 5,
        // month 3, year 24.
        dia = ValorEntero(s.mid(0, 2));
        mes = ValorEntero(s.mid(2, 2));
        ano = ValorEntero(s.mid(4, 4));
    }
    // No year means the current one; 50 to 99 become 1950 to 1999, and 1 to 49 fall in the current
    // century, 24 as 2024 while the year is 20xx.
    if (ano == 0) ano = AnoActual();
    else if (ano < 100) ano = ano >= 50 ? 1900 + ano : AnoActual() / 100 * 100 + ano;
    if (mes < 1 || mes > 12) {
        Rechazar(QStringLiteral(" Mes incorrecto "), true);
        return 0;
    }
    const int dias = DiasMes(mes, ano);
    if (dia < 1 || dia > dias) {
        Rechazar(MensajeDiasMes(mes, dias), true);
        return 0;
    }
    QString nuevo;
    switch (SalidaFecha) {
    case TeNormal: {
        const QString sep(os::Regional().SeparadorFecha);
        nuevo = DosCifras(dia) + sep + DosCifras(mes) + sep + CuatroCifras(ano);
    } break;
    case TeCorta:
        nuevo = QString::number(dia) + QLatin1Char('-') + NombreMesIdioma(mes, 0, 5) + QLatin1Char('-') + QString::number(ano);
        break;
    case TeLarga:
        nuevo = QString::number(dia) + QStringLiteral(" de ") + NombreMes(mes, 0) + QStringLiteral(" de ") +
                QString::number(ano);
        break;
    }
    Reescritura r(CambiodeClave);
    SetText(nuevo);
    return ano * 10000 + mes * 100 + dia;
}

int TEntrada::ConvertirHora() {
    QString t = fText;
    const bool negativo = t.contains(QLatin1Char('-'));
    t.remove(QLatin1Char('-'));
    t.remove(QLatin1Char(':'));
    // Hours take the first two places: "0930" is 9:30, while "930" reads as hour 93 and is
    // refused.
    const int horas = ValorEntero(t.mid(0, 2));
    const int minutos = ValorEntero(t.mid(2, 2));
    if (horas < 0 || horas > 23) {
        Rechazar(QStringLiteral(" Hora incorrecta "), true);
        return 0;
    }
    if (minutos < 0 || minutos > 59) {
        Rechazar(QStringLiteral(" Minutos incorrectos "), true);
        return 0;
    }
    Reescritura r(CambiodeClave);
    SetText((negativo ? QStringLiteral("-") : QString()) + DosCifras(horas) + QLatin1Char(':') + DosCifras(minutos) +
            QLatin1Char('h'));
    // The value counts minutes: 09:30 gives 570, and with a minus -570.
    const int v = horas * 60 + minutos;
    return negativo ? -v : v;
}

int TEntrada::ConvertirMesDia() {
    QString t = fText;
    t.remove(QLatin1Char('/'));
    t.remove(os::Regional().SeparadorFecha);
    const int dia = ValorEntero(t.mid(0, 2));
    const int mes = ValorEntero(t.mid(2, 2));
    if (mes < 1 || mes > 12) {
        Rechazar(QStringLiteral(" Mes incorrecto "), true);
        return 0;
    }
    const int dias = DiasMes(mes, 2000);  // a leap year: February has 29
    if (dia < 1 || dia > dias) {
        Rechazar(MensajeDiasMes(mes, dias), true);
        return 0;
    }
    Reescritura r(CambiodeClave);
    SetText(DosCifras(dia) + os::Regional().SeparadorFecha + DosCifras(mes));
    // The text has the day first and the value the month first: 5 March is "0503" and 305.
    return mes * 100 + dia;
}

int TEntrada::ConvertirAnoMes() {
    QString t = fText;
    t.remove(QLatin1Char('/'));
    t.remove(os::Regional().SeparadorFecha);
    const int mes = ValorEntero(t.mid(0, 2));
    int ano = ValorEntero(t.mid(2, 4));
    const int actual = AnoActual();
    // Short years are completed step by step: 24 gets the current century and 524 the current
    // millennium. There is no cut at 50 as in ConvertirFecha, so 75 gives 2075 while the year is
    // 20xx.
    if (ano == 0) ano = actual;
    if (ano < 100) ano += actual / 100 * 100;
    if (ano < 1000) ano += actual / 1000 * 1000;
    if (mes < 1 || mes > 12) {
        Rechazar(QStringLiteral(" Mes incorrecto "), true);
        return 0;
    }
    Reescritura r(CambiodeClave);
    SetText(DosCifras(mes) + os::Regional().SeparadorFecha + CuatroCifras(ano));
    return ano * 100 + mes;
}

// Returns the text that DoExit then writes into the field: the checked one, the one typed if the
// user confirms keeping it, or an empty one. Nothing is asked while the bar fills its controls.
QString TEntrada::ComprobarNIFEntrada() {
    if (fText.isEmpty() || BarraLeyendo()) return fText;
    QString nif = fText, mensaje;
    if (!ComprobarNIF(nif, mensaje)) return nif;
    if (ui::Avisos().Confirmar(mensaje, QStringLiteral("Confirme si desea mantener el N.I.F. que ha indicado"), false))
        return fText;
    {
        Reescritura r(CambiodeClave);
        SetText(QString());
    }
    Foco();
    return QString();
}

QString TEntrada::ComprobarEmailEntrada() {
    if (fText.isEmpty() || BarraLeyendo() || ComprobarEmail(fText)) return fText;
    ui::Avisos().Aviso(QStringLiteral("Formato de e-mail incorrecto"), QString());
    {
        Reescritura r(CambiodeClave);
        SetText(QString());
    }
    Foco();
    return QString();
}

// ---- writes by program ----

void TEntrada::SetVe(int Valor) {
    if (tipoEntrada == TeCheck) return;
    Reescritura r(CambiodeClave);
    // One value stands for blank: 0 normally, or -1 when ValorCero makes 0 a value to show.
    if ((Valor == 0 && !ValorCero) || (Valor == -1 && ValorCero)) SetText(QString());
    else SetText(Ceros ? NumeroConCeros(Valor, longitudEdit) : QString::number(Valor));
}

// Writes a number as text, lets the typed-text conversion of the type format it, and then tells
// the handlers. Zero and EnteroLargo values return earlier, without any event.
void TEntrada::SetV(double Valor) {
    const bool conTexto = tipo == Numero || tipo == NumeroCorto || tipo == Importe || tipo == Cientifico;
    const bool largo = tipo == EnteroLargo && (tipoEntrada == TeEdit || tipoEntrada == TeOpciones);
    if (!conTexto && !largo) return;
    const QChar marca = os::Regional().SeparadorDecimal;
    {
        Reescritura r(CambiodeClave);
        if (Valor == 0 || !std::isfinite(Valor)) {
            SetText(QString());
            fV = 0;
            return;
        }
        if (largo) {
            SetText(FormatoGeneral(Valor, 15, marca));
            fV = Valor;
            return;
        }
        if (tipo == Cientifico) {
            // The stored number is (integer part + 1) millions plus six
            // decimals in millionths; the text shows the integer part.
            const qlonglong m = std::llround(std::fabs(Valor));
            const QString signo = Valor < 0 ? QStringLiteral("-") : QString();
            // For 3500000, m / 1000000 - 1 is 2 and the remainder 500000, shown as 2,500000.
            SetText(signo + QString::number(m / 1000000 - 1) + marca +
                    QStringLiteral("%1").arg(m % 1000000, 6, 10, QLatin1Char('0')));
            // Reading the written text back gives fV the same value and rounding as if the user
            // had typed it.
            fV = ConvertirCientifico();
        } else {
            // Every digit of the value: an amount of up to 15 significant
            // digits keeps its decimals.
            SetText(FormatoGeneral(Valor, 15, marca));
            fV = tipo == Importe ? ConvertirImporte() : ConvertirNumero();
        }
    }
    EnlaceBarra* b = BarraPropia();
    if (Barra != 0 && b && !b->DesactivarEventos()) {
        QPointer<TEntrada> vivo(this);
        if (TipodeBarra == Detalle && OnSalidaDetalle) OnSalidaDetalle(this, false);
        if (vivo && OnTexto) OnTexto(this);
    }
}

// Unpacks the value into the digits a user would type and has the type's conversion check and
// format them. An invalid packed value is thus refused with the same message as a typed one.
void TEntrada::SetVf(int Valor) {
    if (tipo != Fecha && tipo != Hora && tipo != AnoMes && tipo != MesDia) return;
    Reescritura r(CambiodeClave);
    if (Valor == 0) {
        SetText(QString());
        fVf = 0;
        return;
    }
    switch (tipo) {
    case Fecha: {
        int d, m, a;
        SepararFecha(Valor, d, m, a);
        SetText(DosCifras(d) + DosCifras(m) + CuatroCifras(a));
        fVf = ConvertirFecha();
    } break;
    case Hora:
        if (std::abs(Valor) / 60 > 99) {
            // hhmm cannot hold it; read as hhmm it would give another time.
            Rechazar(QStringLiteral(" Hora incorrecta "), true);
            break;
        }
        SetText((Valor < 0 ? QStringLiteral("-") : QString()) + DosCifras(std::abs(Valor) / 60) +
                DosCifras(std::abs(Valor) % 60));
        fVf = ConvertirHora();
        break;
    case AnoMes: {
        int m, a;
        DescomponerAnoMes(Valor, m, a);
        SetText(DosCifras(m) + CuatroCifras(a));
        fVf = ConvertirAnoMes();
    } break;
    case MesDia: {
        int d, m;
        DescomponerMesDia(Valor, d, m);
        SetText(DosCifras(d) + DosCifras(m));
        fVf = ConvertirMesDia();
    } break;
    default: break;
    }
}

void TEntrada::SetValor(const QVariant& Valor) {
    const QVariant actual = this->Valor();
    const bool vacio = !Valor.isValid() || Valor.isNull();
    // An equal value changes nothing and fires nothing, so the text is not formatted again.
    if (!vacio && db::CompararValores(Valor, actual) == 0) return;
    if (vacio) {
        if (actual.isValid() && !actual.isNull() && actual.toString().isEmpty()) return;
        Reescritura r(CambiodeClave);
        SetText(QString());
        fV = 0;
        fVf = 0;
        return;
    }
    switch (tipo) {
    case Texto: {
        EnlaceBarra* b = BarraPropia();
        const bool leyendo = b && b->EstaLeyendo();
        // Changing a check box by SetText calls MarcarCheck, which reports a user modification
        // unless the bar is reading. The flag is raised for this one write and then put back to
        // what it was.
        if (b && tipoEntrada == TeCheck) b->SetEstaLeyendo(true);
        SetText(Valor.toString());
        if (b && tipoEntrada == TeCheck) b->SetEstaLeyendo(leyendo);
    } break;
    case Contrasena:
    case NIF:
    case email: SetText(Valor.toString()); break;
    case Entero: SetVe(Valor.toInt()); break;
    case Numero:
    case EnteroLargo:
    case Importe:
    case NumeroCorto:
    case Cientifico: SetV(Valor.toDouble()); break;
    case Fecha:
    case Hora:
    case AnoMes:
    case MesDia: SetVf(Valor.toInt()); break;
    }
}

}  // namespace vkt
