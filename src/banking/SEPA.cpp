/*
 * Turns a direct debit remittance held in memory into the file a bank takes, either fixed-width
 * records or a pain.008 XML message. A caller resets the remittance, adds its debits and then runs
 * one of the two generators. Each generator empties Errores, checks the amounts and then the
 * remaining data, splits the debits by collection date, and builds the whole content in memory
 * before it writes. The checks also rewrite the accounts and BICs inside the remittance, so they
 * must run before anything reads those fields for output. A failed check or write returns false,
 * with its message in Errores.
 */
#include "banking/SEPA.h"

#include <libxml/tree.h>

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/Aplicacion.h"
#include "banking/NormaFicheros.h"
#include "data/Comprobaciones.h"
#include "data/Configuracion.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "platform/os/Ficheros.h"

namespace vkt {

namespace {

// Length passed to Terminar for every flat record, whatever its type.
constexpr int kLargoRegistro = 600;
// The namespace also fixes the message version, and the element names below belong to that
// version: later pain.008 versions call the bank code BICFI, not BIC. Changing this text alone
// would give a message that does not match its schema.
constexpr const char* kEspacioPain = "urn:iso:std:iso:20022:tech:xsd:pain.008.001.02";
constexpr const char* kEspacioXsi = "http://www.w3.org/2001/XMLSchema-instance";

// Packs a date as yyyymmdd, the form of all dates in the remittance: 5 March 2024 gives 2024 *
// 10000 + 3 * 100 + 5 = 20240305. Such integers sort in calendar order, which Grupos relies on.
int FechaEntera(const QDate& d) { return d.year() * 10000 + d.month() * 100 + d.day(); }

// A date of zero or less becomes eight zeros, so the field keeps its width and never shows a minus
// sign.
QString Digitos8(int Fecha) { return QString::number(std::max(Fecha, 0)).rightJustified(8, u'0'); }

// The flat file's texts: letters converted to their Latin form first, so the
// class keeps them (and upper-cases them) instead of dropping them.
QString Clase1(const QString& t, int ancho) { return FiltrarCaracteres(LetrasLatinas(t), 1, ancho); }
QString Clase2(const QString& t, int ancho) { return FiltrarCaracteres(LetrasLatinas(t), 2, ancho); }

// The postal code is held as a number and loses its leading zero, so it is padded back to five
// digits: 8001 and "Barcelona" give "08001 Barcelona". Code 0 means none, and the town then stands
// alone.
QString PostalYPoblacion(int Postal, const QString& Poblacion) {
    if (Postal == 0) return Poblacion;
    return QString::number(Postal).rightJustified(5, u'0') + u' ' + Poblacion;
}

// One collection date and its debits, in the order of Deudores.
struct Grupo {
    int Fecha = 0;
    // Borrowed pointers into the Deudores of the remittance: they own nothing, and that list must
    // not grow, shrink or be reassigned while a group is in use.
    std::vector<const RDeudorNorma19SEPA*> Deudores;
    double Importe = 0;
};

// Both generators take their blocks from here, so the two formats split and total a remittance
// alike. Call it after DatosValidos, which refuses an empty remittance and invalid dates.
std::vector<Grupo> Grupos(const RNorma19SEPA& r) {
    std::vector<Grupo> g;
    // With type 2 each debit is collected on its own due date. Debits due 20240310, 20240305 and
    // 20240310 give two groups: first 20240305 with the second debit, then 20240310 with the first
    // and the third.
    if (r.TipoFechaCobro == 2) {
        std::vector<int> fechas;
        for (const auto& d : r.Deudores)
            if (std::find(fechas.begin(), fechas.end(), d.FechaVto) == fechas.end()) fechas.push_back(d.FechaVto);
        std::sort(fechas.begin(), fechas.end());
        for (int f : fechas) {
            Grupo x;
            x.Fecha = f;
            for (const auto& d : r.Deudores)
                if (d.FechaVto == f) x.Deudores.push_back(&d);
            g.push_back(std::move(x));
        }
    } else {
        // For any other type the whole remittance is one group on FechaCobro, and the due dates of
        // the debits play no part in the split.
        Grupo x;
        x.Fecha = r.FechaCobro;
        for (const auto& d : r.Deudores) x.Deudores.push_back(&d);
        g.push_back(std::move(x));
    }
    // The sum is rounded after each addition, so binary fractions do not pile up over a long list.
    // Total works the same way, which keeps the group sums and the grand total in step.
    for (Grupo& x : g)
        for (const auto* d : x.Deudores) x.Importe = RedondearImporte(x.Importe + d->Importe);
    return g;
}

double Total(const RNorma19SEPA& r) {
    double t = 0;
    for (const auto& d : r.Deudores) t = RedondearImporte(t + d.Importe);
    return t;
}

// Records a failure; Errores was emptied when the write began, so it holds
// only the messages of this write, the first one first.
void Fallo(RNorma19SEPA& r, int& fallos, const QString& mensaje) {
    ++fallos;
    r.Errores << mensaje;
}

// Names a debit in a message. The fallback to the debtor's name matters because ImportesValidos
// runs before DatosValidos has made sure that there is a reference.
QString Referencia(const RDeudorNorma19SEPA& d) { return d.RefAdeudo.isEmpty() ? d.Nombre : d.RefAdeudo; }

// The debits a bank would refuse: zero or less.
bool ImportesValidos(RNorma19SEPA& r, int& fallos) {
    // The amount is tested after rounding, so a tiny positive one that rounds to zero is refused
    // as well. The search ends at the first bad debit, so only that one is reported.
    for (const auto& d : r.Deudores)
        if (RedondearImporte(d.Importe) <= 0) {
            Fallo(r, fallos, QStringLiteral("El adeudo ") + Referencia(d) +
                                 QStringLiteral(" tiene un importe nulo o negativo"));
            return false;
        }
    return true;
}

// The largest amount the XML's amount elements hold with their cents.
constexpr double kImporteMaximoXML = 1e15;

// Whether a name or text leaves something in the file once converted.
bool QuedaTexto(const QString& t, bool Xml) {
    // The test runs on the converted text because a name can be filled in and still lose all its
    // characters in the conversion. Length 0 makes TextoSEPA convert without a limit.
    return !(Xml ? TextoSEPA(t, 0) : Clase1(t, 0)).trimmed().isEmpty();
}

// Everything the format demands of the remittance and of each debit, checked
// before anything is written; the accounts and BICs are left as the files
// write them (no blanks, capitals). The first failure is recorded.
bool DatosValidos(RNorma19SEPA& r, bool Xml, int& fallos) {
    const auto falla = [&](const QString& m) {
        Fallo(r, fallos, m);
        return false;
    };
    const RAcreedorNorma19SEPA& a = r.Acreedor;
    // The limit of 28 comes from the creditor identifier, which holds 35 characters at most: two
    // for the country, two check digits, three for the suffix and the rest for the tax id.
    const QString nif = FiltrarCaracteres(a.NIf, 2, 0);
    if (nif.isEmpty() || nif.size() > 28) return falla(QString::fromUtf8("La empresa no tiene un NIF válido"));
    // The suffix must come through the filter unchanged and be exactly three characters long. It
    // is refused rather than repaired, because it goes as it stands into the creditor identifier.
    const QString sufijo = FiltrarCaracteres(r.Sufijo, 2, 0);
    if (sufijo.size() != 3 || sufijo != r.Sufijo)
        return falla(QString::fromUtf8("La empresa no tiene un identificador de acreedor válido"));
    if (!QuedaTexto(a.Nombre, Xml)) return falla(QString::fromUtf8("La empresa no tiene un nombre válido"));
    // The cleaned account is stored back before it is tested, so what is validated is exactly what
    // the generators write later. The BIC and the accounts of the debits below follow the same
    // pattern.
    r.IBAN = IBANLimpio(r.IBAN);
    if (!IBANValido(r.IBAN)) return falla(QString::fromUtf8("La cuenta de la remesa no tiene un IBAN válido"));
    r.BIC = IBANLimpio(r.BIC);
    // An empty BIC is accepted; only one that is present has to be well formed.
    if (!r.BIC.isEmpty() && !BICValido(r.BIC))
        return falla(QString::fromUtf8("La cuenta de la remesa no tiene un BIC válido"));
    // HoraCreacion counts minutes since midnight, so its valid range is 0 to 1439.
    if (!FechaValida(r.FechaCreacion) || r.HoraCreacion < 0 || r.HoraCreacion >= 24 * 60)
        return falla(QString::fromUtf8("La remesa no tiene una fecha de creación válida"));
    // With type 2 the common date is never used, so it may be missing; the due dates checked in
    // the loop take its place.
    if (r.TipoFechaCobro != 2 && !FechaValida(r.FechaCobro))
        return falla(QString::fromUtf8("La remesa no tiene una fecha de cobro válida"));
    if (r.Deudores.empty()) return falla(QStringLiteral("La remesa no tiene recibos"));
    double total = 0;
    for (RDeudorNorma19SEPA& d : r.Deudores) {
        // A debtor with a blank name is identified in the messages by the mandate reference.
        const QString cliente = d.Nombre.trimmed().isEmpty() ? d.RefMandato : d.Nombre;
        const auto recibo = [&](const char* que) {
            return falla(QStringLiteral("El recibo ") + d.RefAdeudo + QStringLiteral(" del cliente ") + cliente +
                         QString::fromUtf8(que));
        };
        if (!QuedaTexto(d.RefAdeudo, Xml)) return recibo(" no tiene una referencia válida");
        if (!QuedaTexto(d.RefMandato, Xml)) return recibo(" no tiene una referencia de mandato válida");
        // The finite test is needed on its own: a comparison with NaN is false, so the limit alone
        // would let NaN through.
        if (!std::isfinite(d.Importe) || std::fabs(d.Importe) >= kImporteMaximoXML)
            return recibo(" no tiene un importe válido");
        d.IBAN = IBANLimpio(d.IBAN);
        if (!IBANValido(d.IBAN)) return recibo(" no tiene un IBAN válido");
        d.BIC = IBANLimpio(d.BIC);
        if (!d.BIC.isEmpty() && !BICValido(d.BIC)) return recibo(" no tiene un BIC válido");
        if (!QuedaTexto(d.Nombre, Xml)) return recibo(" no tiene un nombre válido");
        if (!FechaValida(d.FechaVto)) return recibo(" no tiene una fecha de vencimiento válida");
        if (!FechaValida(d.FechaMandato)) return recibo(" no tiene una fecha de mandato válida");
        total += d.Importe;
    }
    // Amounts that fit one by one can still add up to too much. Testing only the upper side is
    // enough because both generators have already refused amounts of zero or less.
    if (total >= kImporteMaximoXML) return falla(QStringLiteral("Hay importes o totales que no caben en el fichero"));
    return true;
}

}  // namespace

// Call this before filling the remittance: it replaces the whole structure, debits included, with
// default values, then stamps the current date and time and reads the options of the running
// application.
void InicializarNorma19SEPA(RNorma19SEPA& Remesa) {
    Remesa = RNorma19SEPA{};
    const QDateTime ahora = QDateTime::currentDateTime();
    Remesa.FechaCreacion = FechaEntera(ahora.date());
    // Stored as minutes since midnight: 10:35 gives 10 * 60 + 35 = 635.
    Remesa.HoraCreacion = ahora.time().hour() * 60 + ahora.time().minute();
    const TAplicacion* app = ObtenerAplicacion();
    const QString codigo = app ? app->Aplicacion : QStringLiteral("VKTGES");
    // A setting that cannot be read counts as empty. The two options are then off and
    // ValorProposito keeps its default, so a configuration failure does not stop the remittance
    // from being prepared.
    const auto valor = [&](const char* sufijo) {
        try {
            return LeerValorConfiguracionAplicacion(QStringLiteral("CONFIG"), codigo + QLatin1String(sufijo));
        } catch (...) {
            return QString();
        }
    };
    if (!app) return;
    Remesa.PonerEtiquetaBIC = valor("_BIC") == QLatin1String("*");
    Remesa.PonerCatProposito = valor("_CATPROP") == QLatin1String("*");
    const QString proposito = valor("_VALORCATPROP");
    if (!proposito.trimmed().isEmpty()) Remesa.ValorProposito = proposito;
}

void InicializarDeudorNorma19SEPA(RDeudorNorma19SEPA& Deudor) { Deudor = RDeudorNorma19SEPA{}; }

// Stores a copy without checking it; a bad debit is only noticed when a generator runs.
void AnadirDeudorNorma19SEPA(RNorma19SEPA& Remesa, const RDeudorNorma19SEPA& Deudor) {
    Remesa.Deudores.push_back(Deudor);
}

// Splits the packed date by division: 20240305 gives 2024, then 202403 % 100 = 3, then 5, written
// "2024-03-05". Zero or less gives a null text; month and day are not checked here.
QString FechaISOSEPA(int Fecha) {
    if (Fecha <= 0) return QString();
    return QStringLiteral("%1-%2-%3")
        .arg(Fecha / 10000, 4, 10, QLatin1Char('0'))
        .arg(Fecha / 100 % 100, 2, 10, QLatin1Char('0'))
        .arg(Fecha % 100, 2, 10, QLatin1Char('0'));
}

// Takes minutes since midnight: 635 gives "T10:35:00". Midnight is 0 and gives a null text just as
// a negative value does, so a caller that needs a time must supply midnight itself.
QString HoraISOSEPA(int Minutos) {
    if (Minutos <= 0) return QString();
    return QStringLiteral("T%1:%2:00").arg(Minutos / 60, 2, 10, QLatin1Char('0')).arg(Minutos % 60, 2, 10, QLatin1Char('0'));
}

// Rounds the absolute value and adds the sign afterwards, so -0.001 with two decimals becomes
// "0.00" and not "-0.00". The decimal separator is a point whatever the system locale, as XML
// amounts require.
QString ImporteSEPA(int Decimales, double x) {
    const double r = Redondear(Decimales, std::fabs(x));
    QString t = QString::number(r, 'f', std::max(Decimales, 0));
    if (x < 0 && r != 0) t.prepend(u'-');
    return t;
}

QString TextoSEPA(const QString& Texto, int Longitud) {
    QString r;
    for (const QChar c : Texto) {
        // The limit counts escaped characters and is tested before each source character, so an
        // entity is never cut in half. The last piece may therefore run past the limit: "AB&C"
        // with a limit of 3 gives A, B and the complete five-character ampersand entity, seven
        // characters in all.
        if (Longitud > 0 && r.size() >= Longitud) break;
        // Each character in its Latin form ("ü" -> "u", "ß" -> "ss"), then
        // kept, escaped or dropped by the set the message allows.
        QString pieza;
        for (const QChar l : LetrasLatinas(QString(c))) {
            const char16_t u = l.unicode();
            switch (u) {
            case u'&': pieza += QLatin1String("&amp;"); break;
            case u'<': pieza += QLatin1String("&lt;"); break;
            case u'>': pieza += QLatin1String("&gt;"); break;
            case u'"': pieza += QLatin1String("&quot;"); break;
            case u'\'': pieza += QLatin1String("&apos;"); break;
            default:
                if (u == u' ' || u == u'(' || u == u')' || u == u'+' || u == u',' || u == u'-' || u == u'.' ||
                    u == u'/' || u == u':' || u == u'?' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
                    (u >= u'a' && u <= u'z'))
                    pieza += l;
            }
        }
        r += pieza;
    }
    return r;
}

// Decides by the first character left after filtering: "12345678Z" gives 1, written as a private
// person, and "B12345678" gives 2, written as an organisation. An empty id, or one starting with a
// character in neither list such as "T", gives 0.
int TipoIdentificacionSEPA(const QString& NIF) {
    const QString n = FiltrarCaracteres(NIF, 2, 0);
    if (n.isEmpty()) return 0;
    const QChar c = n.at(0);
    if (c.isDigit() || QStringLiteral("KLMXYZ").contains(c)) return 1;
    if (QStringLiteral("ABCDEFGHNPQRSUVW").contains(c)) return 2;
    return 0;
}

// ---------------------------------------------------------------------------
// The flat file

bool GenerarFicheroNorma19SEPA(RNorma19SEPA& Remesa) {
    // The records come out as one 01, then for each collection date a 02, its 03 debits and a 04
    // with the totals, and finally 05 and 99. Every record is built field by field in column
    // order, so fields cannot be moved or left out.
    int fallos = 0;
    Remesa.Errores.clear();
    if (Remesa.NombreFichero.isEmpty()) {
        Fallo(Remesa, fallos, QStringLiteral("No se ha indicado en nombre fichero"));
        return false;
    }
    if (!ImportesValidos(Remesa, fallos)) return false;
    // Must come before DatosValidos, which checks and stores the account in the form left here.
    Remesa.IBAN = NormalizarIBAN(Remesa.IBAN, false);
    if (!DatosValidos(Remesa, false, fallos)) return false;
    const std::vector<Grupo> grupos = Grupos(Remesa);
    // The version is changed in the remittance itself, so the caller sees it afterwards. It goes
    // into the 01, 02 and 03 records and has to be set before the first of them is built.
    if (Remesa.TipoRemesa == 2) Remesa.Version = QStringLiteral("19154");
    const RAcreedorNorma19SEPA& a = Remesa.Acreedor;
    const QString acreedor = IdentificadorAcreedorSEPA(a.NIf, Remesa.Sufijo);
    const QString version = Remesa.Version.left(5);
    QStringList lineas;
    bool cabe = true;
    // A record that Terminar rejects is left out and only noted in cabe. Building goes on, and the
    // flag is tested once before writing, so a file with a missing record never reaches the disk.
    const auto poner = [&](const RegistroFijo& r) {
        QString l;
        if (r.Terminar(kLargoRegistro, l)) lineas << l;
        else cabe = false;
    };

    const QDateTime ahora = QDateTime::currentDateTime();
    RegistroFijo r01;
    r01.Campo(QStringLiteral("01"), 2).Campo(version, 5).Campo(QStringLiteral("001"), 3).Campo(acreedor, 35);
    r01.Campo(Clase1(a.Nombre, 70), 70).Campo(Digitos8(Remesa.FechaCreacion), 8);
    // Fills the 35 characters exactly: 3 for the prefix, 17 for the current time down to
    // milliseconds, 2 zeros and 13 for the padded file number. The time is read now and does not
    // come from FechaCreacion.
    r01.Campo(QStringLiteral("PRE") + ahora.toString(QStringLiteral("yyyyMMddhhmmsszzz")) + QStringLiteral("00") +
                  QString::number(Remesa.IdFichero).rightJustified(13, u'0'),
              35);
    // Characters 5 to 8 and 9 to 12 of the account, which in a Spanish IBAN are the bank and the
    // branch.
    r01.Campo(Remesa.IBAN.mid(4, 4), 4).Campo(Remesa.IBAN.mid(8, 4), 4);
    poner(r01);

    int adeudos = 0, registrosAcreedor = 0;
    for (const Grupo& g : grupos) {
        RegistroFijo r02;
        r02.Campo(QStringLiteral("02"), 2).Campo(version, 5).Campo(QStringLiteral("002"), 3).Campo(acreedor, 35);
        r02.Campo(Digitos8(g.Fecha), 8).Campo(Clase1(a.Nombre, 70), 70).Campo(Clase1(a.Direccion, 50), 50);
        r02.Campo(Clase1(PostalYPoblacion(a.Postal, a.Poblacion), 50), 50).Campo(Clase1(a.Provincia, 40), 40);
        r02.Campo(Clase1(a.Pais, 2), 2).Campo(Clase2(Remesa.IBAN, 34), 34);
        poner(r02);
        for (const RDeudorNorma19SEPA* d : g.Deudores) {
            RegistroFijo r03;
            r03.Campo(QStringLiteral("03"), 2).Campo(version, 5).Campo(QStringLiteral("003"), 3);
            r03.Campo(Clase1(d->RefAdeudo, 35), 35).Campo(Clase1(d->RefMandato, 35), 35);
            r03.Campo(QStringLiteral("RCUR"), 4);
            // The field is written even when the option is off, as blanks, so that the amount
            // after it keeps its column.
            r03.Campo(Remesa.PonerCatProposito ? Remesa.ValorProposito.left(4) : QString(), 4);
            r03.Cantidad(d->Importe, 9, 2).Campo(Digitos8(d->FechaMandato), 8).Campo(Clase1(d->BIC, 11), 11);
            r03.Campo(Clase1(d->Nombre, 70), 70).Campo(Clase1(d->Direccion, 50), 50);
            r03.Campo(Clase1(PostalYPoblacion(d->Postal, d->Poblacion), 50), 50);
            r03.Campo(Clase1(d->Provincia, 40), 40).Campo(Clase1(d->Pais, 2), 2);
            r03.Blancos(1).Blancos(36).Blancos(35).Campo(QStringLiteral("A"), 1).Campo(Clase2(d->IBAN, 34), 34);
            r03.Blancos(4).Campo(Clase1(d->Concepto, 140), 140);
            poner(r03);
        }
        // The group count covers its debits plus its own 02 and 04 records.
        const int registrosGrupo = int(g.Deudores.size()) + 2;
        RegistroFijo r04;
        r04.Campo(QStringLiteral("04"), 2).Campo(acreedor, 35).Campo(Digitos8(g.Fecha), 8).Cantidad(g.Importe, 15, 2);
        r04.Numero(qint64(g.Deudores.size()), 8).Numero(registrosGrupo, 10);
        poner(r04);
        adeudos += int(g.Deudores.size());
        registrosAcreedor += registrosGrupo;
    }
    // Worked counts for two dates with 3 and 1 debits: the groups have 5 and 3 records, so 05
    // reports 8 + 1 = 9, counting itself. By then lineas holds 10 records with the 01, and 99
    // reports 10 + 1 = 11, counting itself too.
    const double total = Total(Remesa);
    RegistroFijo r05;
    r05.Campo(QStringLiteral("05"), 2).Campo(acreedor, 35).Cantidad(total, 15, 2).Numero(adeudos, 8);
    r05.Numero(registrosAcreedor + 1, 10);
    poner(r05);
    RegistroFijo r99;
    r99.Campo(QStringLiteral("99"), 2).Cantidad(total, 15, 2).Numero(adeudos, 8).Numero(lineas.size() + 1, 10);
    poner(r99);

    if (!cabe) {
        Fallo(Remesa, fallos, QStringLiteral("Hay importes o totales que no caben en el fichero"));
        return false;
    }
    if (!os::GrabarFichero(Remesa.NombreFichero, LineasCp1252(lineas))) {
        Fallo(Remesa, fallos, QStringLiteral("Error al crear el fichero"));
        return false;
    }
    return fallos == 0;
}

// ---------------------------------------------------------------------------
// The XML file

namespace {

// Lets unique_ptr release the document through libxml2, which frees the whole tree of nodes with
// it.
struct LiberarDocumento {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};

// Owns the document being built. The node pointers it hands out are borrowed: they stay valid only
// while this object lives and must not be freed by the caller.
class ArbolXML {
public:
    ArbolXML() : doc_(xmlNewDoc(BAD_CAST "1.0")) {
        doc_->standalone = 1;
        xmlNodePtr raiz = xmlNewNode(nullptr, BAD_CAST "Document");
        xmlDocSetRootElement(doc_.get(), raiz);
        ns_ = xmlNewNs(raiz, BAD_CAST kEspacioPain, nullptr);
        // The root is created before the namespace exists, since a namespace is declared on a
        // node, so it has to be attached to it afterwards. Children receive the same ns_ in Hijo
        // and the declaration is written just once, on the root.
        xmlSetNs(raiz, ns_);
        xmlNewNs(raiz, BAD_CAST kEspacioXsi, BAD_CAST "xsi");
    }
    xmlNodePtr Raiz() const { return xmlDocGetRootElement(doc_.get()); }
    // A child element; Texto is XML text already escaped by TextoSEPA (its
    // entities are read as such, so each special character stays escaped once).
    xmlNodePtr Hijo(xmlNodePtr padre, const char* nombre, const QString& Texto = QString()) {
        const QByteArray t = Texto.toUtf8();
        // A null text makes an element without content, the way containers are created.
        xmlNodePtr n = xmlNewChild(padre, ns_, BAD_CAST nombre, Texto.isNull() ? nullptr : BAD_CAST t.constData());
        // The failure is remembered instead of reported at once. Nested calls pass the null node
        // on as parent, xmlNewChild returns null for it again, and the caller needs to ask Bien
        // only once at the end.
        if (!n) ok_ = false;
        return n;
    }
    bool Bien() const { return ok_; }
    // libxml2 allocates the buffer, so the bytes are copied before xmlFree releases it. The last
    // argument asks for indented output.
    bool Guardar(QByteArray& Bytes) {
        xmlChar* texto = nullptr;
        int largo = 0;
        xmlDocDumpFormatMemoryEnc(doc_.get(), &texto, &largo, "UTF-8", 1);
        if (!texto) return false;
        Bytes = QByteArray(reinterpret_cast<const char*>(texto), largo);
        xmlFree(texto);
        return true;
    }

private:
    std::unique_ptr<xmlDoc, LiberarDocumento> doc_;
    xmlNsPtr ns_ = nullptr;
    bool ok_ = true;
};

// The party's name and, for a tax id of a known kind, its identification.
void Parte(ArbolXML& x, xmlNodePtr padre, const QString& Nombre, const QString& NIF, int LargoId) {
    x.Hijo(padre, "Nm", TextoSEPA(Nombre, 70));
    const int tipo = TipoIdentificacionSEPA(NIF);
    // Without a known kind there is no way to choose between the two identification elements, so
    // the party carries only its name.
    if (tipo == 0) return;
    xmlNodePtr id = x.Hijo(padre, "Id");
    xmlNodePtr clase = x.Hijo(id, tipo == 1 ? "PrvtId" : "OrgId");
    x.Hijo(x.Hijo(clase, "Othr"), "Id", TextoSEPA(NIF, LargoId));
}

}  // namespace

bool GenerarXMLNorma19SEPA(RNorma19SEPA& Remesa) {
    int fallos = 0;
    Remesa.Errores.clear();
    const QString error = QStringLiteral("Error al generar el fichero de la remesa");
    if (Remesa.NombreFichero.isEmpty() || !ImportesValidos(Remesa, fallos) || !DatosValidos(Remesa, true, fallos)) {
        // Each check records its own message, so the count is still zero only when the file name
        // is empty; the general message covers that case.
        if (fallos == 0) Fallo(Remesa, fallos, error);
        return false;
    }
    const std::vector<Grupo> grupos = Grupos(Remesa);
    const RAcreedorNorma19SEPA& a = Remesa.Acreedor;
    const QString acreedor = IdentificadorAcreedorSEPA(a.NIf, Remesa.Sufijo);
    // Writes the bank of the creditor or of a debtor. With no BIC, the option decides between the
    // text NOTPROVIDED and an empty FinInstnId.
    const auto agente = [&](ArbolXML& x, xmlNodePtr padre, const QString& BIC) {
        xmlNodePtr fin = x.Hijo(padre, "FinInstnId");
        if (!BIC.trimmed().isEmpty()) x.Hijo(fin, "BIC", TextoSEPA(BIC, 11));
        else if (Remesa.PonerEtiquetaBIC) x.Hijo(fin, "BIC", QStringLiteral("NOTPROVIDED"));
    };

    ArbolXML x;
    xmlNodePtr inicio = x.Hijo(x.Raiz(), "CstmrDrctDbtInitn");
    xmlNodePtr cab = x.Hijo(inicio, "GrpHdr");
    // Up to nine characters of tax id plus two numbers padded to six digits: "B12345678", file 12
    // and presentation 3 give "B12345678000012000003".
    QString msg = a.NIf.isEmpty() ? QString() : FiltrarCaracteres(a.NIf, 2, 9);
    msg += QString::number(Remesa.IdFichero).rightJustified(6, u'0') +
           QString::number(Remesa.IdPresentacion).rightJustified(6, u'0');
    x.Hijo(cab, "MsgId", TextoSEPA(msg, 35));
    // A date-time always carries its time, midnight included.
    const QString hora = HoraISOSEPA(Remesa.HoraCreacion);
    x.Hijo(cab, "CreDtTm", FechaISOSEPA(Remesa.FechaCreacion) + (hora.isEmpty() ? QStringLiteral("T00:00:00") : hora));
    // Count and sum here cover the whole message, while each payment block below repeats them for
    // its own group; both come from the same debits and must agree.
    x.Hijo(cab, "NbOfTxs", QString::number(Remesa.Deudores.size()));
    x.Hijo(cab, "CtrlSum", ImporteSEPA(2, Total(Remesa)));
    xmlNodePtr iniciador = x.Hijo(cab, "InitgPty");
    x.Hijo(iniciador, "Nm", TextoSEPA(a.Nombre, 70));
    if (const int tipo = TipoIdentificacionSEPA(a.NIf); tipo != 0)
        x.Hijo(x.Hijo(x.Hijo(x.Hijo(iniciador, "Id"), tipo == 1 ? "PrvtId" : "OrgId"), "Othr"), "Id",
               TextoSEPA(acreedor, 35));

    for (const Grupo& g : grupos) {
        xmlNodePtr pago = x.Hijo(inicio, "PmtInf");
        // Unique within the message because Grupos makes one group per date: file 12 collected on
        // 20240305 gives "1220240305", padded with blanks to 35 characters.
        x.Hijo(pago, "PmtInfId", (QString::number(Remesa.IdFichero) + Digitos8(g.Fecha)).leftJustified(35, u' '));
        x.Hijo(pago, "PmtMtd", QStringLiteral("DD"));
        x.Hijo(pago, "NbOfTxs", QString::number(g.Deudores.size()));
        x.Hijo(pago, "CtrlSum", ImporteSEPA(2, g.Importe));
        xmlNodePtr tipo = x.Hijo(pago, "PmtTpInf");
        x.Hijo(x.Hijo(tipo, "SvcLvl"), "Cd", QStringLiteral("SEPA"));
        // Type 2 selects the same kind of remittance here as the version change does in the flat
        // file.
        x.Hijo(x.Hijo(tipo, "LclInstrm"), "Cd", Remesa.TipoRemesa == 2 ? QStringLiteral("COR1") : QStringLiteral("CORE"));
        x.Hijo(tipo, "SeqTp", QStringLiteral("RCUR"));
        if (Remesa.PonerCatProposito) x.Hijo(x.Hijo(tipo, "CtgyPurp"), "Cd", Remesa.ValorProposito.left(4));
        x.Hijo(pago, "ReqdColltnDt", FechaISOSEPA(g.Fecha));
        x.Hijo(x.Hijo(pago, "Cdtr"), "Nm", TextoSEPA(a.Nombre, 70));
        // Goes in without TextoSEPA, relying on DatosValidos having cleaned and validated the
        // account.
        x.Hijo(x.Hijo(x.Hijo(pago, "CdtrAcct"), "Id"), "IBAN", Remesa.IBAN);
        agente(x, x.Hijo(pago, "CdtrAgt"), Remesa.BIC);
        x.Hijo(pago, "ChrgBr", QStringLiteral("SLEV"));
        // The creditor identifier is always placed under PrvtId here, whatever the kind of tax id,
        // unlike in the message header above.
        xmlNodePtr otro = x.Hijo(x.Hijo(x.Hijo(x.Hijo(pago, "CdtrSchmeId"), "Id"), "PrvtId"), "Othr");
        x.Hijo(otro, "Id", TextoSEPA(acreedor, 35));
        x.Hijo(x.Hijo(otro, "SchmeNm"), "Prtry", QStringLiteral("SEPA"));
        for (const RDeudorNorma19SEPA* d : g.Deudores) {
            xmlNodePtr tx = x.Hijo(pago, "DrctDbtTxInf");
            // The debit's own reference: unique per receipt, so returns match.
            x.Hijo(x.Hijo(tx, "PmtId"), "EndToEndId", TextoSEPA(d->RefAdeudo, 35));
            xmlNodePtr importe = x.Hijo(tx, "InstdAmt", ImporteSEPA(2, d->Importe));
            xmlNewProp(importe, BAD_CAST "Ccy", BAD_CAST "EUR");
            xmlNodePtr mandato = x.Hijo(x.Hijo(tx, "DrctDbtTx"), "MndtRltdInf");
            x.Hijo(mandato, "MndtId", TextoSEPA(d->RefMandato, 35));
            x.Hijo(mandato, "DtOfSgntr", FechaISOSEPA(d->FechaMandato));
            x.Hijo(mandato, "AmdmntInd", QStringLiteral("false"));
            agente(x, x.Hijo(tx, "DbtrAgt"), d->BIC);
            Parte(x, x.Hijo(tx, "Dbtr"), d->Nombre, d->NIF, 35);
            x.Hijo(x.Hijo(x.Hijo(tx, "DbtrAcct"), "Id"), "IBAN", TextoSEPA(d->IBAN, 34));
            Parte(x, x.Hijo(tx, "UltmtDbtr"), d->Nombre, d->NIF, 35);
            if (Remesa.PonerCatProposito) x.Hijo(x.Hijo(tx, "Purp"), "Cd", Remesa.ValorProposito.left(4));
            // A text of which nothing stays would make an empty element.
            const QString concepto = TextoSEPA(d->Concepto, 140);
            if (!concepto.trimmed().isEmpty()) x.Hijo(x.Hijo(tx, "RmtInf"), "Ustrd", concepto);
        }
    }
    QByteArray bytes;
    // The order matters: the file is touched only when every node was created and the document
    // could be turned into bytes.
    if (!x.Bien() || !x.Guardar(bytes) || !os::GrabarFichero(Remesa.NombreFichero, bytes)) {
        Fallo(Remesa, fallos, error);
        return false;
    }
    return fallos == 0;
}

}  // namespace vkt
