/*
 * Turns a remittance held in memory into fixed-width text records and saves them in one go. The
 * negative amounts are looked for first, then the data of the creditor and of each receipt, and
 * after that the records are collected in a list while the total and the record counts grow with
 * them. The disk is touched only at the end, when every record has fitted its width. Nothing is
 * kept between calls: all the state is local to the writing function.
 */
#include "banking/Norma19.h"

#include <QStringList>

#include "banking/NormaFicheros.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/os/Ficheros.h"

namespace vkt {

namespace {

// The widths of the fields of each record below add up to this length, so widening one field means
// taking the same from another or from the blanks.
constexpr int kLargo = 162;

// A text in its Latin letters ("Peña" -> "Pena"), cut or padded to the width.
QString Ajustar(const QString& t, int ancho) { return LetrasLatinas(t).left(ancho).leftJustified(ancho, u' '); }

// The range test admits ASCII digits only, where QChar::isDigit would also take those of other
// scripts. An empty text gives false, so the callers let an absent account through before asking.
bool Digitos20(const QString& ccc) {
    if (ccc.size() != 20) return false;
    for (const QChar c : ccc)
        if (c.unicode() < u'0' || c.unicode() > u'9') return false;
    return true;
}

// What the bank needs of the creditor and of every receipt; the reason of
// the first failure in Motivo.
bool DatosValidos(const DatosNorma19& d, QString& Motivo) {
    // Stores the reason and gives false, so that each check can refuse in a single return.
    const auto falla = [&](const QString& m) {
        Motivo = m;
        return false;
    };
    // The separators go first, so a NIF made only of them counts as missing.
    if (FiltrarCaracteres(MayusculasAscii(QuitarSeparadoresNIF(d.Nif)), 2, 0).isEmpty())
        return falla(QString::fromUtf8("La empresa no tiene un NIF válido"));
    if (MayusculasAscii(d.Nombre).trimmed().isEmpty()) return falla(QString::fromUtf8("La empresa no tiene un nombre válido"));
    // An account left empty is written as zeros; one given needs its 20 digits.
    if (!d.CCC.isEmpty() && !Digitos20(d.CCC))
        return falla(QString::fromUtf8("La cuenta de la remesa no tiene una cuenta válida"));
    if (!FechaValida(d.FechaCreacion) || !FechaValida(d.FechaCargo))
        return falla(QString::fromUtf8("La remesa no tiene una fecha válida"));
    for (const LineaNorma19& l : d.Lineas) {
        // Names the receipt in the messages, as in "El recibo 2024.A.15.1 del cliente 345". The
        // customer code stands in when the name is blank, which is also the very case the name
        // check below has to report.
        const QString recibo = QStringLiteral("El recibo ") + QString::number(l.Ano) + u'.' + l.Serie + u'.' +
                               QString::number(l.Factura) + u'.' + QString::number(l.Recibo) +
                               QStringLiteral(" del cliente ") +
                               (l.NombreCliente.trimmed().isEmpty() ? QString::number(l.Cliente) : l.NombreCliente);
        if (!l.CCC.isEmpty() && !Digitos20(l.CCC)) return falla(recibo + QString::fromUtf8(" no tiene una cuenta válida"));
        if (MayusculasAscii(l.NombreCliente).trimmed().isEmpty())
            return falla(recibo + QString::fromUtf8(" no tiene un nombre válido"));
    }
    return true;
}

// Day, month and the last two digits of the year: 20240315 gives 150324. It expects a yyyymmdd
// date with a four-digit year, which DatosValidos has checked for the two dates written with it.
QString Fecha6(int Fecha) {
    const QString ano = QString::number(Fecha / 10000);
    return QString::number(Fecha % 100).rightJustified(2, u'0') +
           QString::number(Fecha / 100 % 100).rightJustified(2, u'0') + ano.mid(2, 2).leftJustified(2, u'0');
}

// Both forms take ten positions, eight and two decimals or ten whole, so the fields after the
// amount stay in place whatever the currency.
void Importe(RegistroFijo& r, double x, bool Euros) {
    if (Euros) r.Cantidad(x, 8, 2);
    else r.Cantidad(x, 10, 0);
}

}  // namespace

QString QuitarSeparadoresNIF(const QString& Texto) {
    QString r = Texto;
    r.remove(u'/').remove(u'.').remove(u'-');
    return r;
}

bool EscribirNorma19(const DatosNorma19& d, QString& Motivo) {
    // The sign is judged on the rounded amount, so a tiny negative remainder that rounds to zero
    // does not refuse the file. This runs ahead of the other checks, so its message wins when
    // several things are wrong.
    for (const LineaNorma19& l : d.Lineas)
        if (RedondearImporte(l.Importe) < 0) {
            Motivo = QStringLiteral("El recibo ") + QString::number(l.Ano) + u'.' + l.Serie + u'.' +
                     QString::number(l.Factura) + u'.' + QString::number(l.Recibo) +
                     QStringLiteral(" tiene un importe negativo");
            return false;
        }
    if (!DatosValidos(d, Motivo)) return false;
    // First digit of every record code: with "180" after it, a euro file opens with 5180 and any
    // other with 0180.
    const QString moneda = d.Euros ? QStringLiteral("5") : QStringLiteral("0");
    // Nine characters of NIF and three of suffix make the 12-position field repeated in every
    // record.
    const QString nif = Ajustar(MayusculasAscii(QuitarSeparadoresNIF(d.Nif)), 9) +
                        QString::number(d.Sufijo).rightJustified(3, u'0').left(3);
    const QString nombre = Ajustar(MayusculasAscii(d.Nombre), 40);
    const QString creacion = Fecha6(d.FechaCreacion), cargo = Fecha6(d.FechaCargo);
    const QString ccc = d.CCC;
    const QString entidad = QString::number(ValorEntero(ccc.mid(0, 4))).rightJustified(4, u'0');
    const QString oficina = QString::number(ValorEntero(ccc.mid(4, 4))).rightJustified(4, u'0');
    const QString control = QString::number(ValorEntero(ccc.mid(8, 2))).rightJustified(2, u'0');
    // Ten digits can exceed a 32-bit integer, so they pass through a double, which holds them
    // exactly, and a qint64. The padding then restores any leading zeros lost on the way.
    const QString cuenta = QString::number(qint64(ValorReal(ccc.mid(10, 10)))).rightJustified(10, u'0');

    QStringList lineas;
    // A record that does not fit only clears this flag and the building goes on; the flag is
    // looked at once, before saving.
    bool cabe = true;
    const auto poner = [&](const RegistroFijo& r) {
        QString l;
        if (r.Terminar(kLargo, l)) lineas << l;
        else cabe = false;
    };
    RegistroFijo r1;
    r1.Campo(moneda + QStringLiteral("180"), 4).Campo(nif, 12).Campo(creacion, 6).Blancos(6).Campo(nombre, 40);
    r1.Blancos(20).Campo(entidad, 4).Campo(oficina, 4).Blancos(66);
    poner(r1);
    RegistroFijo r3;
    r3.Campo(moneda + QStringLiteral("380"), 4).Campo(nif, 12).Campo(creacion, 6).Campo(cargo, 6).Campo(nombre, 40);
    r3.Campo(entidad, 4).Campo(oficina, 4).Campo(control, 2).Campo(cuenta, 10).Blancos(8);
    r3.Campo(QStringLiteral("01"), 2).Blancos(64);
    poner(r3);

    double total = 0;
    // Each line adds two records but one direct debit. With three lines regOrdenante ends at 6:
    // the ordering party's total declares 8, adding its header and itself, and the general total
    // 10, adding the presenter header and itself too.
    qint64 regOrdenante = 0, domiciliaciones = 0;
    for (const LineaNorma19& l : d.Lineas) {
        ++regOrdenante, ++domiciliaciones;
        // Written in both records of the line, which ties the second one to its receipt.
        const QString referencia = QString::number(l.Cliente).rightJustified(12, u'0');
        RegistroFijo a;
        a.Campo(moneda + QStringLiteral("680"), 4).Campo(nif, 12).Campo(referencia, 12);
        a.Campo(Ajustar(MayusculasAscii(l.NombreCliente), 40), 40);
        a.Campo(l.CCC.mid(0, 4).rightJustified(4, u'0'), 4).Campo(l.CCC.mid(4, 4).rightJustified(4, u'0'), 4);
        a.Campo(l.CCC.mid(8, 2).rightJustified(2, u'0'), 2).Campo(l.CCC.mid(10, 10).rightJustified(10, u'0'), 10);
        Importe(a, l.Importe, d.Euros);
        a.Campo(Ajustar(QStringLiteral("C") + QString::number(l.Cliente), 6), 6);
        a.Campo(Ajustar(l.Serie + u'.' + QString::number(l.Factura), 10), 10);
        a.Campo(Ajustar(d.Nombre, 40), 40).Blancos(8);
        poner(a);
        // Rounded at every addition, so binary fractions do not pile up over a long remittance.
        total = RedondearImporte(total + l.Importe);
        ++regOrdenante;
        RegistroFijo b;
        b.Campo(moneda + QStringLiteral("681"), 4).Campo(nif, 12).Campo(referencia, 12).Blancos(40);
        const QString texto = MayusculasAscii(QString::fromUtf8("NºRec:")) + QString::number(l.Ano) + u'.' + l.Serie +
                              u'.' + QString::number(l.Factura) + u'.' + QString::number(l.Recibo) + u' ' +
                              MayusculasAscii(QStringLiteral("fec:")) + FechaTexto(l.FechaFactura);
        b.Campo(Ajustar(texto, 40), 40).Blancos(40).Blancos(14);
        poner(b);
    }
    RegistroFijo t8;
    t8.Campo(moneda + QStringLiteral("880"), 4).Campo(nif, 12).Blancos(72);
    Importe(t8, total, d.Euros);
    t8.Blancos(6).Numero(domiciliaciones, 10).Numero(regOrdenante + 2, 10).Blancos(38);
    poner(t8);
    RegistroFijo t9;
    t9.Campo(moneda + QStringLiteral("980"), 4).Campo(nif, 12).Blancos(52).Campo(QStringLiteral("0001"), 4).Blancos(16);
    Importe(t9, total, d.Euros);
    t9.Blancos(6).Numero(domiciliaciones, 10).Numero(regOrdenante + 4, 10).Blancos(38);
    poner(t9);
    // Refusing here, before the save, leaves a file already on disk under that name as it was.
    if (!cabe) {
        Motivo = QStringLiteral("Hay importes o totales que no caben en el fichero");
        return false;
    }
    QString error;
    if (!os::GrabarFichero(d.NombreFichero, LineasCp1252(lineas), &error)) {
        Motivo = error;
        return false;
    }
    return true;
}

}  // namespace vkt
