/*
 * Builds a norm 58 remittance record by record over several calls and saves it with the last one.
 * The calls share a single state and need this order: initialise, presenter header, ordering-party
 * header, one call per receipt, ordering-party total, general total. Records gather in memory, and
 * the sums and counts kept beside them feed the two totals. A refusal or a record that does not
 * fit drops what was gathered, so the calls after it fail too, and with another reason: the caller
 * must stop at the first false and read the reason then.
 */
#include "banking/Norma58.h"

#include <QFileInfo>
#include <optional>

#include "banking/NormaFicheros.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/os/Cp1252.h"
#include "platform/os/Ficheros.h"
#include "platform/os/Rutas.h"

namespace vkt {

namespace {

// Length of every record without its line end; the widths in each function below, blanks included,
// add up to it.
constexpr int kLargo = 162;

// The state of the file being written.
struct Estado {
    // The records written so far, put on disk whole by the general total.
    std::optional<QByteArray> Registros;
    // Nombre is the path as put together from the caller's data and the one reported back; Real is
    // its translation for this machine, used for the disk.
    QString Nombre, Real, Motivo;
    // Taken from the presenter header and repeated in the records that follow, whose functions are
    // not given them again.
    QString Nif;
    int Sufijo = 0;
    // The sums and counts are set to zero only by InicializarNorma58, not by the presenter header.
    double SumaOrdenante = 0, SumaGeneral = 0;
    qint64 IndividualesOrdenante = 0, IndividualesGeneral = 0;
    qint64 RegistrosOrdenante = 0, RegistrosGeneral = 0;
};

// One state for the whole process, built on first use: two remittances cannot be written in turns
// or from two threads.
Estado& E() {
    static Estado e;
    return e;
}

// Texts with their letters in Latin form first ("Peña" -> "Pena").
QString Clase(const QString& t, int clase, int ancho) { return FiltrarCaracteres(LetrasLatinas(t), clase, ancho); }

// An empty account gives false here, so the callers test for it first where it is allowed.
bool Digitos20(const QString& ccc) {
    if (ccc.size() != 20) return false;
    for (const QChar c : ccc)
        if (c.unicode() < u'0' || c.unicode() > u'9') return false;
    return true;
}

// Refuses the file being built with the reason; false.
bool Rehusar(const QString& motivo);

// Four characters as long as dato has two digits: currency 1, record '6' and 71 give 5671; another
// currency gives 0671.
QString Codigo(int Moneda, char registro, int dato) {
    return QString(QChar(Moneda == 1 ? u'5' : u'0')) + QChar(registro) + QString::number(dato);
}

// Day, month and two-digit year: 20240315 gives 150324.
QString Fecha6(int Fecha) {
    int d = 0, m = 0, a = 0;
    DescomponerFecha(Fecha, d, m, a);
    return QString::number(d).rightJustified(2, u'0') + QString::number(m).rightJustified(2, u'0') +
           QString::number(a).rightJustified(4, u'0').right(2);
}

// Reads the shared state, so it gives the right field only once the presenter header has stored
// the NIF and the suffix.
QString CampoNif() {
    return Clase(E().Nif, 2, 9) + (E().Sufijo == 0 ? QStringLiteral("000") : QString::number(E().Sufijo).rightJustified(3, u'0'));
}

// Ten positions in either currency, which keeps the later fields in place.
void Importe(RegistroFijo& r, double x, int Moneda) {
    if (Moneda == 1) r.Cantidad(x, 8, 2);
    else r.Cantidad(x, 10, 0);
}

// Entity, office, check digits and account number of an account code.
struct Partes {
    // These zeros are what the records carry when there is no account.
    QString Entidad = QStringLiteral("0000"), Oficina = QStringLiteral("0000"), Control = QStringLiteral("00"),
            Numero = QStringLiteral("0000000000");
};
// Cuts by position, 4, 4, 2 and 10: 12345678901234567890 gives 1234, 5678, 90 and 1234567890.
Partes Cuenta(const QString& ccc) {
    Partes p;
    if (ccc.isEmpty()) return p;
    p.Entidad = Clase(ccc.mid(0, 4), 3, 4);
    p.Oficina = Clase(ccc.mid(4, 4), 3, 4);
    p.Control = Clase(ccc.mid(8, 2), 3, 2);
    p.Numero = Clase(ccc.mid(10, 10), 3, 10);
    return p;
}

// An unset buffer means that no file is open, which differs from an open one still without
// records.
void Descartar() { E().Registros.reset(); }

bool Rehusar(const QString& motivo) {
    E().Motivo = motivo;
    Descartar();
    return false;
}

// Appends one record to the open buffer. One that does not fit discards the whole file, since the
// totals would no longer match what was written. The line end is added after the length check and
// is not part of the 162.
bool Escribir(const RegistroFijo& r, const QString& motivo = QStringLiteral("Un dato no cabe en su campo")) {
    Estado& e = E();
    if (!e.Registros) {
        e.Motivo = QStringLiteral("No hay fichero abierto");
        return false;
    }
    QString linea;
    if (!r.Terminar(kLargo, linea)) {
        e.Motivo = motivo;
        Descartar();
        return false;
    }
    *e.Registros += os::CodificarCp1252(linea) + "\r\n";
    return true;
}

}  // namespace

// Needed before each file: without it the sums and counts of the previous one would carry over
// into the new totals. It leaves the buffer, the name and the reason alone.
void InicializarNorma58(TDatosGenerales& Generales, TCabeceraPresentador& Presentador, TCabeceraOrdenante& Ordenante,
                        TRegistroDomicilio& Domicilio) {
    Generales = TDatosGenerales{};
    Presentador = TCabeceraPresentador{};
    Ordenante = TCabeceraOrdenante{};
    Domicilio = TRegistroDomicilio{};
    Estado& e = E();
    e.SumaOrdenante = e.SumaGeneral = 0;
    e.IndividualesOrdenante = e.IndividualesGeneral = e.RegistrosOrdenante = e.RegistrosGeneral = 0;
}

void InicializarIndividualNorma58(TIndividualObligatorio& Individual) {
    Individual = TIndividualObligatorio{};
    // Not empty and not 20 digits, so a receipt left with this value is refused: the caller has to
    // set the account, or empty it to send the domicile instead.
    Individual.CCC = QStringLiteral("0");
}

bool CabeceraPresentadorNorma58(const TDatosGenerales& Generales, const TCabeceraPresentador& Presentador,
                                const QString& Ruta, int Sufijo, const QString& Extension, int Moneda) {
    Estado& e = E();
    // Records of an earlier file that never reached its general total are dropped here.
    Descartar();
    // The name has five digits for the number, so remittance 42 becomes 00042 and 100000 would not
    // fit.
    if (Generales.NumeroRemesa < 0 || Generales.NumeroRemesa > 99999) {
        e.Motivo = QStringLiteral("El número de remesa no cabe en el nombre del fichero");
        return false;
    }
    const QString carpeta = Ruta.isEmpty() ? QStringLiteral("A:") : Ruta;
    // The pieces are joined without adding a separator, so Ruta must bring its own at the end:
    // "D:/R/", "EMP" and 42 with no extension give D:/R/EMP00042.TXT.
    e.Nombre = carpeta + Generales.BaseDatos + QString::number(Generales.NumeroRemesa).rightJustified(5, u'0') +
               (Extension.isEmpty() ? QStringLiteral(".TXT") : QStringLiteral(".") + Extension);
    try {
        e.Real = os::RutaReal(e.Nombre);
    } catch (...) {
        // A path that cannot be translated ends in the same refusal as a folder that does not
        // exist.
        e.Real.clear();
    }
    if (e.Real.isEmpty() || !QFileInfo(QFileInfo(e.Real).absolutePath()).isDir()) {
        e.Motivo = QStringLiteral("No existe la ruta indicada ") + carpeta;
        return false;
    }
    // What the bank needs of the creditor, before any record.
    if (Clase(Presentador.Nif, 2, 0).isEmpty()) return Rehusar(QString::fromUtf8("La empresa no tiene un NIF válido"));
    if (Clase(Presentador.Nombre, 0, 0).trimmed().isEmpty())
        return Rehusar(QString::fromUtf8("La empresa no tiene un nombre válido"));
    if (!Presentador.CCC.isEmpty() && !Digitos20(Presentador.CCC))
        return Rehusar(QString::fromUtf8("La cuenta de la remesa no tiene una cuenta válida"));
    if (!FechaValida(Presentador.Fecha)) return Rehusar(QString::fromUtf8("La remesa no tiene una fecha válida"));
    // From here the file counts as open and Escribir accepts records; the NIF and suffix must be
    // stored before the first CampoNif below.
    e.Registros.emplace();
    e.Nif = Presentador.Nif;
    e.Sufijo = Sufijo;
    // The presenter header counts only in the general total, not in the ordering party's.
    e.RegistrosGeneral += 1;
    const Partes c = Cuenta(Presentador.CCC);
    RegistroFijo r;
    r.Campo(Codigo(Moneda, '1', 70), 4).Campo(CampoNif(), 12).Campo(Fecha6(Presentador.Fecha), 6).Blancos(6);
    r.Campo(Clase(Presentador.Nombre, 0, 40), 40).Blancos(20).Campo(c.Entidad, 4).Campo(c.Oficina, 4).Blancos(66);
    return Escribir(r);
}

bool CabeceraOrdenanteNorma58(const TCabeceraOrdenante& Ordenante, int Moneda) {
    Estado& e = E();
    e.RegistrosOrdenante += 1, e.RegistrosGeneral += 1;
    const Partes c = Cuenta(Ordenante.CCC);
    RegistroFijo r;
    r.Campo(Codigo(Moneda, '3', 70), 4).Campo(CampoNif(), 12).Campo(Fecha6(Ordenante.Fecha), 6).Blancos(6);
    r.Campo(Clase(Ordenante.Nombre, 0, 40), 40).Campo(c.Entidad, 4).Campo(c.Oficina, 4).Campo(c.Control, 2);
    r.Campo(c.Numero, 10).Blancos(8).Campo(QStringLiteral("06"), 2).Blancos(52);
    r.Campo(Ordenante.CodigoINE.isEmpty() ? QString() : Clase(Ordenante.CodigoINE, 0, 9), 9).Blancos(3);
    return Escribir(r);
}

bool IndividualNorma58(const TCabeceraOrdenante& Ordenante, const TCabeceraPresentador& Presentador,
                       const TIndividualObligatorio& Individual, int Moneda) {
    Estado& e = E();
    // With no file open, the empty record is never written: the call just sets that reason and
    // gives false, before the receipt's own checks can put theirs.
    if (!e.Registros) return Escribir(RegistroFijo());
    // A receipt without an account goes with its domicile; one with an
    // account needs its 20 digits.
    const auto rehusar = [&](const char* que) {
        return Rehusar(QStringLiteral("El recibo ") + Individual.Serie + u'.' + QString::number(Individual.Factura) +
                       u'.' + QString::number(Individual.Recibo) + QStringLiteral(" del cliente ") +
                       (Individual.Nombre.trimmed().isEmpty() ? QString::number(Individual.Codigo) : Individual.Nombre) +
                       QString::fromUtf8(que));
    };
    if (!Individual.CCC.isEmpty() && !Digitos20(Individual.CCC)) return rehusar(" no tiene una cuenta válida");
    if (Clase(Individual.Nombre, 4, 0).trimmed().isEmpty()) return rehusar(" no tiene un nombre válido");
    if (!FechaValida(Individual.FechaVto)) return rehusar(" no tiene una fecha de vencimiento válida");
    const QString nif = CampoNif();
    const QString codigo = QString::number(Individual.Codigo).rightJustified(12, u'0');
    const Partes c = Cuenta(Individual.CCC);
    RegistroFijo r;
    r.Campo(Codigo(Moneda, '6', 70), 4).Campo(nif, 12).Campo(codigo, 12).Campo(Clase(Individual.Nombre, 4, 40), 40);
    r.Campo(c.Entidad, 4).Campo(c.Oficina, 4).Campo(c.Control, 2).Campo(c.Numero, 10);
    Importe(r, Individual.Importe, Moneda);
    r.Campo(Clase(Individual.CodigoDev, 3, 6), 6);
    r.Campo(Clase(QStringLiteral("F:") + Individual.Serie + QString::number(Individual.Factura), 4, 10), 10);
    r.Campo(Clase(Individual.Conceptos[0], 4, 40), 40).Campo(Fecha6(Individual.FechaVto), 6).Blancos(2);
    if (!Escribir(r, QStringLiteral("El importe del recibo no cabe en el fichero"))) return false;
    // Sums and counts move only after the receipt's first record has been accepted; the optional
    // records below add to the record counts but not to the number of receipts.
    e.SumaOrdenante = RedondearImporte(e.SumaOrdenante + Individual.Importe);
    e.SumaGeneral = RedondearImporte(e.SumaGeneral + Individual.Importe);
    e.IndividualesOrdenante += 1, e.IndividualesGeneral += 1;
    e.RegistrosOrdenante += 1, e.RegistrosGeneral += 1;
    const auto concepto = [&](int i) {
        const QString& t = Individual.Conceptos[size_t(i)];
        return t.isEmpty() ? QString(40, u' ') : Clase(t, 4, 40);
    };
    // Concept 0 went in the first record; the other fifteen go in threes, concepts 1 to 3 under
    // code 71 and 13 to 15 under 75. A group whose first concept is empty is skipped whole, so the
    // caller must fill each group from its start.
    for (int k = 1; k <= 5; ++k) {
        if (Individual.Conceptos[size_t(3 * k - 2)].isEmpty()) continue;
        RegistroFijo o;
        o.Campo(Codigo(Moneda, '6', 70 + k), 4).Campo(nif, 12).Campo(codigo, 12);
        o.Campo(concepto(3 * k - 2), 40).Campo(concepto(3 * k - 1), 40).Campo(concepto(3 * k), 40).Blancos(14);
        if (!Escribir(o)) return false;
        e.RegistrosOrdenante += 1, e.RegistrosGeneral += 1;
    }
    if (Individual.CCC.isEmpty()) {
        RegistroFijo d;
        d.Campo(Codigo(Moneda, '6', 76), 4).Campo(nif, 12).Campo(codigo, 12);
        d.Campo(Clase(Individual.Domicilio, 4, 40), 40).Campo(Clase(Individual.Poblacion, 4, 35), 35);
        d.Campo(Clase(Individual.Postal, 4, 5), 5).Campo(Clase(Presentador.Poblacion, 4, 38), 38);
        // First two digits of the postal code once padded to five: 8001 becomes 08001 and gives
        // 08.
        d.Campo(QString::number(ValorEntero(Presentador.Postal)).rightJustified(5, u'0').left(2), 2);
        d.Campo(Fecha6(Ordenante.Fecha), 6).Blancos(8);
        if (!Escribir(d)) return false;
        e.RegistrosOrdenante += 1, e.RegistrosGeneral += 1;
    }
    return true;
}

bool TotalOrdenanteNorma58(int Moneda) {
    Estado& e = E();
    // Counted before the record is built, because the total includes itself. Two receipts with no
    // optional records give 4 here, with the header, and 6 in the general total.
    e.RegistrosOrdenante += 1, e.RegistrosGeneral += 1;
    RegistroFijo r;
    r.Campo(Codigo(Moneda, '8', 70), 4).Campo(CampoNif(), 12).Blancos(72);
    Importe(r, e.SumaOrdenante, Moneda);
    r.Blancos(6).Numero(e.IndividualesOrdenante, 10).Numero(e.RegistrosOrdenante, 10).Blancos(38);
    return Escribir(r, QStringLiteral("Los totales de la remesa no caben en el fichero"));
}

bool TotalGeneralNorma58(int Moneda) {
    Estado& e = E();
    e.RegistrosGeneral += 1;
    RegistroFijo r;
    r.Campo(Codigo(Moneda, '9', 70), 4).Campo(CampoNif(), 12).Blancos(52).Campo(QStringLiteral("0001"), 4);
    r.Blancos(16);
    Importe(r, e.SumaGeneral, Moneda);
    r.Blancos(6).Numero(e.IndividualesGeneral, 10).Numero(e.RegistrosGeneral, 10).Blancos(38);
    // Besides the width, this makes sure that the buffer exists before it is dereferenced below.
    if (!Escribir(r, QStringLiteral("Los totales de la remesa no caben en el fichero"))) return false;
    const bool ok = os::GrabarFichero(e.Real, *e.Registros, &e.Motivo);
    // Released whether or not the save worked, so another attempt has to start again from the
    // presenter header.
    e.Registros.reset();
    return ok;
}

QString FicheroNorma58() { return E().Nombre; }
// Meaningful right after a call has given false; the initialisation does not clear it.
QString MotivoNorma58() { return E().Motivo; }

}  // namespace vkt
