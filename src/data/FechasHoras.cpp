#include "data/FechasHoras.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThread>
#include <QTimer>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "data/FuncionesComunes.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

constexpr std::array<const char*, 12> kMesesCastellano = {
    "enero", "febrero", "marzo", "abril", "mayo", "junio",
    "julio", "agosto", "septiembre", "octubre", "noviembre", "diciembre"};

// Month names by language (2 Catalan, 3 Galician, 4 Basque, 5 abbreviations),
// UTF-8.
constexpr std::array<std::array<const char*, 12>, 4> kMesesIdioma = {{
    {"gener", "febrer", "mar\xc3\xa7", "abril", "maig", "juny",
     "juliol", "agost", "setembre", "octubre", "novembre", "desembre"},
    {"xaneiro", "febreiro", "marzo", "abril", "maio", "xu\xc3\xb1o",
     "xullo", "agosto", "setembro", "outubro", "novembro", "decembro"},
    {"urtarrila", "otsaila", "martxoa", "apirila", "maiatza", "ekaina",
     "uztaila", "abuztua", "iraila", "urria", "azaroa", "abendua"},
    {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"},
}};

// Letters a to z in capitals; every other character as it is.
QString MayusculasAZ(const QString& t) {
    QString r = t;
    for (QChar& c : r)
        if (c.unicode() >= u'a' && c.unicode() <= u'z') c = QChar(char16_t(c.unicode() - u'a' + u'A'));
    return r;
}

int ComponerFecha(int Dia, int Mes, int Ano) { return Ano * 10000 + Mes * 100 + Dia; }

// One month on (December to January of the next year) / one month back.
void MesSiguiente(int& Mes, int& Ano) {
    if (++Mes > 12) {
        Mes = 1;
        ++Ano;
    }
}
void MesAnterior(int& Mes, int& Ano) {
    if (--Mes < 1) {
        Mes = 12;
        --Ano;
    }
}

// The path of this machine of a file inside a program folder. The folder
// ends with "\"; a name that could leave it is refused.
QString RutaFichero(const QString& carpeta, const QString& nombre) {
    return os::RutaReal(os::RutaDentroDe(carpeta, nombre));
}

// Waits, processing events, until the file exists or 30 s have passed.
bool EsperarFichero(const QString& ruta) {
    QElapsedTimer reloj;
    reloj.start();
    for (;;) {
        if (QFileInfo::exists(ruta)) return true;
        if (reloj.elapsed() > 30000) return false;
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
}

// The whole source written to the destination through a temporary file that
// replaces it at the end, so a failed copy leaves the destination as it was.
bool CopiarBytes(const QString& origen, const QString& destino) {
    QFile entrada(origen);
    if (!entrada.open(QIODevice::ReadOnly)) return false;
    QSaveFile salida(destino);
    if (!salida.open(QIODevice::WriteOnly)) return false;
    char bloque[65536];
    for (;;) {
        const qint64 leidos = entrada.read(bloque, sizeof bloque);
        if (leidos < 0) {
            salida.cancelWriting();
            return false;
        }
        if (leidos == 0) break;
        if (salida.write(bloque, leidos) != leidos) {
            salida.cancelWriting();
            return false;
        }
    }
    return salida.commit();
}

}  // namespace

int SepararFecha(int Fecha, int& Dia, int& Mes, int& Ano) {
    Ano = Fecha / 10000;
    Mes = (Fecha - Ano * 10000) / 100;
    Dia = Fecha - Ano * 10000 - Mes * 100;
    return Dia;
}

void DescomponerMesDia(int Valor, int& Dia, int& Mes) {
    Mes = Valor / 100;
    Dia = Valor % 100;
}

void DescomponerAnoMes(int Valor, int& Mes, int& Ano) {
    Ano = Valor / 100;
    Mes = Valor % 100;
}

int AjustarFecha(int Fecha) {
    int Dia, Mes, Ano;
    SepararFecha(Fecha, Dia, Mes, Ano);
    // 0 is no date, and a month outside the year has no length to compare with.
    if (Fecha == 0 || Mes < 1 || Mes > 12) return Fecha;
    if (Dia != 0) {
        if (Dia > DiasMes(Mes, Ano)) {
            Dia = 1;
            MesSiguiente(Mes, Ano);
        }
    } else {
        MesAnterior(Mes, Ano);
        Dia = DiasMes(Mes, Ano);
    }
    return ComponerFecha(Dia, Mes, Ano);
}

int CalcularVencimiento(int Dias, int Fecha, int Dia1, int Dia2, int Dia3) {
    if (Fecha == 0 || Dias == 0) return 0;
    for (int d : {Dia1, Dia2, Dia3})
        if (d < 0 || d > 31)
            throw db::ErrorBD(QStringLiteral("Día de pago %1 no válido: debe estar entre 1 y 31 (0 si no hay)").arg(d));
    if (Dias < 0)
        throw db::ErrorBD(QStringLiteral("Número de días de vencimiento %1 no válido").arg(Dias));
    int Dia, Mes, Ano;
    SepararFecha(Fecha, Dia, Mes, Ano);
    if (Fecha < 0 || Mes < 1 || Mes > 12 || Dia < 1 || Dia > DiasMes(Mes, Ano))
        throw db::ErrorBD(QStringLiteral("Fecha %1 no válida para calcular el vencimiento").arg(Fecha));

    // The start date is the first of the days: step back one, then advance
    // Dias days, a month at a time.
    if (--Dia < 1) {
        MesAnterior(Mes, Ano);
        Dia = DiasMes(Mes, Ano);
    }
    qint64 quedan = Dias;
    while (quedan > 0) {
        const int restoMes = DiasMes(Mes, Ano) - Dia;
        if (quedan <= restoMes) {
            Dia += int(quedan);
            break;
        }
        quedan -= restoMes + 1;
        Dia = 1;
        MesSiguiente(Mes, Ano);
        if (Ano > 9999) throw db::ErrorBD(QStringLiteral("El vencimiento queda fuera del calendario"));
    }

    if (Dia1 == 0 && Dia2 == 0 && Dia3 == 0) return ComponerFecha(Dia, Mes, Ano);
    // Every payment day lies within 1 to 31, so a month of 31 days within the
    // next seven always takes one.
    for (;;) {
        const int largo = DiasMes(Mes, Ano);
        for (int d : {Dia1, Dia2, Dia3})
            if (d != 0 && d >= Dia && d <= largo) return ComponerFecha(d, Mes, Ano);
        Dia = 1;
        MesSiguiente(Mes, Ano);
    }
}

void FechaTexto(QString& Texto, double Fecha) {
    if (Fecha == 0 || !std::isfinite(Fecha)) {
        Texto.clear();
        return;
    }
    int Dia, Mes, Ano;
    SepararFecha(int(std::trunc(Fecha)), Dia, Mes, Ano);
    Texto = NumeroConCeros(Dia, 2) + QLatin1Char('/') + NumeroConCeros(Mes, 2) + QLatin1Char('/') +
            NumeroConCeros(Ano, 4);
}
QString FechaTexto(double Fecha) {
    QString t;
    FechaTexto(t, Fecha);
    return t;
}

void FechaTextoLargo(int Fecha, QString& Texto) {
    if (Fecha == 0) {
        Texto.clear();
        return;
    }
    int Dia, Mes, Ano;
    SepararFecha(Fecha, Dia, Mes, Ano);
    Texto = QString::number(Dia) + QStringLiteral(" de ") + NombreMes(Mes, 0) + QStringLiteral(" de ") +
            QString::number(Ano);
}
QString FechaTextoLargo(int Fecha) {
    QString t;
    FechaTextoLargo(Fecha, t);
    return t;
}

void MinutosHoraTexto(QString& Texto, double Minutos) {
    if (Minutos == 0 || !std::isfinite(Minutos)) {
        Texto.clear();
        return;
    }
    const double m = std::fabs(Minutos);
    const double h = std::trunc(m / 60);
    const int mm = int(std::trunc(m - h * 60));
    const QString horas = h < 100 ? QStringLiteral("%1").arg(qint64(h), 2, 10, QLatin1Char('0'))
                                  : QString::number(qint64(h));
    Texto = horas + QLatin1Char(':') + NumeroConCeros(mm, 2) + QLatin1Char('h');
    if (Minutos < 0) Texto.prepend(QLatin1Char('-'));
}
QString MinutosHoraTexto(double Minutos) {
    QString t;
    MinutosHoraTexto(t, Minutos);
    return t;
}

void NombreMes(int Mes, int Opcion, QString& Texto) {
    Texto.clear();
    if (Mes < 1 || Mes > 12) return;
    Texto = QString::fromLatin1(kMesesCastellano[Mes - 1]);
    Texto[0] = Texto[0].toUpper();
    if (Opcion == 1) Texto = MayusculasAZ(Texto);
}
QString NombreMes(int Mes, int Opcion) {
    QString t;
    NombreMes(Mes, Opcion, t);
    return t;
}

void NombreMesIdioma(int Mes, int Opcion, int Idioma, QString& Texto) {
    Texto.clear();
    if (Mes < 1 || Mes > 12 || Idioma < 0 || Idioma > 5) return;
    Texto = Idioma <= 1 ? QString::fromLatin1(kMesesCastellano[Mes - 1])
                        : QString::fromUtf8(kMesesIdioma[Idioma - 2][Mes - 1]);
    if (Opcion == 1) Texto = MayusculasAZ(Texto);
}
QString NombreMesIdioma(int Mes, int Opcion, int Idioma) {
    QString t;
    NombreMesIdioma(Mes, Opcion, Idioma, t);
    return t;
}

int TrasladarFichero(const QString& CarpetaOrigen, const QString& NombreOrigen, const QString& CarpetaDestino,
                     bool Copiar, const QString& NombreDestino) {
    const QString origen = AnadirBarraFinal(CarpetaOrigen);
    const QString destino = AnadirBarraFinal(CarpetaDestino);
    if (origen.isEmpty() || !QFileInfo(os::RutaReal(origen)).isDir()) return 1;
    if (destino.isEmpty() || !QFileInfo(os::RutaReal(destino)).isDir()) return 2;
    const QString rutaOrigen = RutaFichero(origen, NombreOrigen);
    const QString rutaDestino = RutaFichero(destino, NombreDestino);
    if (!QFileInfo(rutaOrigen).isFile()) return 3;

    if (origen != destino || Copiar) {
        if (!CopiarBytes(rutaOrigen, rutaDestino)) return 4;
    } else if (rutaOrigen != rutaDestino) {
        // A change of name within the folder; an existing file of that name
        // is replaced, as the copy would.
        if (std::rename(QFile::encodeName(rutaOrigen).constData(), QFile::encodeName(rutaDestino).constData()) != 0)
            return 4;
    }
    return EsperarFichero(rutaDestino) ? 0 : 4;
}

void EsperarSegundos(int n) {
    QElapsedTimer reloj;
    reloj.start();
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (n < 0) return;
    const qint64 limite = qint64(n) * 1000;
    if (!QCoreApplication::instance()) {
        QThread::msleep(ulong(limite + 1));
        return;
    }
    while (reloj.elapsed() <= limite) {
        // A nested loop keeps the windows alive without spinning.
        QEventLoop bucle;
        QTimer::singleShot(int(qMin<qint64>(limite - reloj.elapsed() + 1, 1 << 30)), &bucle, &QEventLoop::quit);
        bucle.exec();
    }
}

}  // namespace vkt
