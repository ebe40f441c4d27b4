/*
 * Sums a group of delivery notes into one sales invoice and writes it within a single unit of
 * work. DatosSerieFacturacion prepares the settings that come from the invoice series;
 * EscribirFacturaGrupo then takes the invoice key, claims each note, adds its amounts and VAT
 * slots to running sums, copies its lines and writes header, receipts and analytic split. Refusals
 * travel as db::ErrorBD, so leaving the try block without Confirmar undoes the work before the
 * user hears of it. The caller's lists are touched only after a commit.
 */
#include "sales/FacturaGrupo.h"

#include <algorithm>
#include <optional>

#include "app/Aplicacion.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/DocumentoNumeros.h"
#include "einvoice/FacturaAlbaran.h"
#include "einvoice/FilasFichero.h"
#include "einvoice/RecibosFactura.h"
#include "einvoice/RepartoAnalitico.h"
#include "platform/db/Conexion.h"
#include "platform/db/DataSet.h"
#include "platform/db/TablaBD.h"
#include "platform/db/UnidadTrabajo.h"
#include "platform/ui/Avisos.h"
#include "rules/IVAFecha.h"
#include "rules/ParametrosActual.h"
#include "sales/CopiaAlbaranes.h"

namespace vkt {

namespace {

// The invoice and note records carry numbered VAT columns from BIVA1 to BIVA4, so this limit is
// tied to the table layout and not just to the loops.
constexpr int kGruposIVA = 4;
const QStringList kClave{"ANO", "SER", "COD"};

// Sums of the notes of the invoice, not rounded until they are written.
struct Sumas {
    // PorDto is not a sum: it is copied from the first claimed note.
    double ImpBruto = 0, ImpDtoArt = 0, PorDto = 0, ImpDto = 0, ImpNetCom = 0, ImpNet = 0, TOTECO = 0, TOTPOR = 0;
    int Agencia = 0, Bultos = 0, TipoPortes = 0, IVAPortes = 0;
    double M3 = 0;
    double Cobrado = 0;
    bool TodoCobrado = true;
};

// Columns read from each note. Whatever EscribirFacturaGrupo takes from a note row, including the
// first one kept for the header, has to be listed here.
QStringList CamposNota() {
    QStringList c{"CLI",    "PAG",    "NIF",    "IMPBRU", "IMPNET", "DTOART", "PORDTO", "DTOCLI", "TOTBAS",
                  "TOTECO", "AGETRA", "BULTOS", "M3",     "TIPPOR", "IMPPOR", "IVAPOR", "TOT",    "ENT",
                  "REM",    "REP",    "COMREP", "TEL",    "FAX",    "COB",    "IMPCOB"};
    for (int g = 1; g <= kGruposIVA; ++g)
        for (const char* n : {"BIVA", "PIVA", "PREC"}) c << QString::fromLatin1(n) + QString::number(g);
    return c;
}

}  // namespace

DatosFacturaGrupo DatosSerieFacturacion(int Ano, const QString& Serie, int Numero, int FechaFactura,
                                        int ObraFacturar) {
    DatosFacturaGrupo d;
    d.Ano = Ano;
    d.Serie = Serie;
    d.Numero = Numero;
    d.FechaFactura = FechaFactura;
    d.ObraFacturar = ObraFacturar;
    ValoresFila s;
    const bool hay = LeerFila(AbrirTablaFichero(15), {"IVA", "TIPRET", "PORRET", "NOCAJ"}, {"COD"}, {Serie}, s);
    // A series with no record still applies VAT; only an existing record with an empty IVA
    // switches it off.
    d.ConIVA = !hay || !TextoDe(s["IVA"]).isEmpty();
    d.TipoRetGen = hay ? EnteroDe(s["TIPRET"]) : 0;
    d.PorRetGen = hay ? RealDe(s["PORRET"]) : 0;
    if (ParametrosActual().SiCriteriodeCaja && TextoDe(s["NOCAJ"]) != QLatin1String("*"))
        d.CriterioCaja = QStringLiteral("*");
    return d;
}

bool SumarGrupoIVA(std::vector<TIVA>& Grupos, double Base, double PorIVA, double PorRec) {
    // Both must be zero to skip the slot. A base at rate 0 takes one of the four groups, and so
    // does a rate with a zero base.
    if (PorIVA == 0 && Base == 0) return true;
    // The surcharge rate is not part of the match: notes with the same VAT rate share a group and
    // the last PorRec given stays.
    for (TIVA& g : Grupos)
        if (g.PORIVA == PorIVA) {
            g.BASE += Base;
            g.PORREC = PorRec;
            return true;
        }
    // Reached only when no group has this rate. With 21, 10, 4 and 0 in use, another slot at 10 is
    // added above, while one at 7 ends here with false.
    if (int(Grupos.size()) >= kGruposIVA) return false;
    TIVA g;
    g.BASE = Base;
    g.PORIVA = PorIVA;
    g.PORREC = PorRec;
    Grupos.push_back(g);
    return true;
}

void OrdenarGruposIVA(std::vector<TIVA>& Grupos) {
    std::stable_sort(Grupos.begin(), Grupos.end(), [](const TIVA& a, const TIVA& b) { return a.PORIVA > b.PORIVA; });
}

QString MensajeQuintoPorcentajeIVA(double PorIVA) {
    // QString::number writes no trailing zeros, so 7 shows as "7" and 5.2 as "5,2".
    return QStringLiteral("El documento no admite más de cuatro tipos de I.V.A. distintos: el ") +
           QString::number(PorIVA).replace(u'.', u',') + QStringLiteral("% no se puede aplicar");
}

// Errors inside the try block are thrown as db::ErrorBD, with aviso filled first when the refusal
// has its own message. An empty group returns false without any message.
bool EscribirFacturaGrupo(const DatosFacturaGrupo& Datos, const std::vector<ClaveAlbaran>& Albaranes,
                          ListasFacturacion& Listas, RechazoGrupo* Rechazo) {
    if (Albaranes.empty()) return false;
    const RParametrosActual& p = ParametrosActual();
    // Same order as kClave: year, series, number.
    const QVariantList factura{Datos.Ano, Datos.Serie, Datos.Numero};
    // The order matters beyond the lines: the first note claimed supplies the customer, payment
    // method and general discount of the header.
    std::vector<ClaveAlbaran> notas = Albaranes;
    std::stable_sort(notas.begin(), notas.end(), [](const ClaveAlbaran& a, const ClaveAlbaran& b) {
        return std::tie(a.Ano, a.Serie, a.Codigo) < std::tie(b.Ano, b.Serie, b.Codigo);
    });
    std::vector<ClaveAlbaran> perdidas;  // claimed by another workstation
    // Title and text of a prepared refusal. It outlives the try block so that the handler can use
    // it after the rollback.
    std::optional<std::pair<QString, QString>> aviso;
    QString face;
    bool escrita = false;
    try {
        const TablaFichero fac = AbrirTablaFichero(19);
        const TablaFichero alb = AbrirTablaFichero(17);
        const TablaFichero cli = AbrirTablaFichero(10);
        // Declared inside the try block: unwinding destroys it before the handler body runs, so no
        // message box holds the transaction open. The notes' connection joins it because claiming
        // changes the notes too.
        db::UnidadTrabajo tr(*fac.Conexion);
        tr.Unir(alb.Conexion);
        // The number of a removed invoice is taken over with its accounting
        // link; the rollback gives it back when nothing is written.
        QVariantList enlace{0, QString(), 0};
        ValoresFila anterior;
        if (LeerFila(fac, {"BOR", "PERCON", "SERCON", "DOCCON"}, kClave, factura, anterior)) {
            if (TextoDe(anterior["BOR"]) != QLatin1String("*")) {
                aviso = {QStringLiteral("Error al generar la factura"), QStringLiteral("La factura ya existe")};
                throw db::ErrorBD(aviso->second);
            }
            // Kept before the removed invoice is deleted, since the link disappears with its row.
            enlace = {anterior["PERCON"], TextoDe(anterior["SERCON"]), EnteroDe(anterior["DOCCON"])};
            BorrarFacturaBorrada(Datos.Ano, Datos.Serie, Datos.Numero);
        }
        // The key goes in before any note is claimed, so a number already taken stops the group
        // here.
        if (!InsertarClaveFactura(Datos.Ano, Datos.Serie, Datos.Numero)) {
            aviso = {QStringLiteral("Error al generar la factura"), QStringLiteral("La factura ya existe")};
            throw db::ErrorBD(aviso->second);
        }

        Sumas s;
        std::vector<TIVA> grupos;
        ValoresFila primera, cliente;
        const QStringList campos = CamposNota();
        int regFis = 0;
        for (const ClaveAlbaran& n : notas) {
            // Claim first, read after: a note lost to another workstation never reaches the sums,
            // and the remaining notes still make the invoice.
            if (!ReclamarAlbaran(n.Ano, n.Serie, n.Codigo, Datos.Ano, Datos.Serie, Datos.Numero)) {
                perdidas.push_back(n);
                continue;
            }
            ValoresFila a;
            // No aviso is set here, so the handler shows this exception's own text.
            if (!LeerFila(alb, campos, kClave, {n.Ano, n.Serie, n.Codigo}, a))
                throw db::ErrorBD(QStringLiteral("No se puede leer el albarán ") + n.Serie + u'/' +
                                  QString::number(n.Codigo));
            if (primera.isEmpty()) {
                primera = a;
                s.PorDto = RealDe(a["PORDTO"]);
                LeerFila(cli, {"REGFIS", "NOM", "DIR", "DIR2", "POS", "POB", "PRO", "EXTFIS", "FACE"}, {"COD"},
                         {EnteroDe(a["CLI"])}, cliente);
                regFis = EnteroDe(cliente.value("REGFIS"));
                face = TextoDe(cliente.value("FACE"));
            }
            // The last note with a value wins: agencies 3, 0 and 5 leave 5. TIPPOR and IVAPOR
            // below follow the same rule, whereas packages and volume add up.
            if (EnteroDe(a["AGETRA"]) != 0) s.Agencia = EnteroDe(a["AGETRA"]);
            s.Bultos += EnteroDe(a["BULTOS"]);
            s.M3 += RealDe(a["M3"]);
            if (EnteroDe(a["TIPPOR"]) != 0) s.TipoPortes = EnteroDe(a["TIPPOR"]);
            if (EnteroDe(a["IVAPOR"]) != 0) s.IVAPortes = EnteroDe(a["IVAPOR"]);
            s.ImpBruto += RealDe(a["IMPBRU"]);
            s.ImpDtoArt += RealDe(a["DTOART"]);
            s.ImpDto += RealDe(a["DTOCLI"]);
            s.ImpNetCom += RealDe(a["IMPNET"]);
            s.ImpNet += RealDe(a["TOTBAS"]);
            s.TOTECO += RealDe(a["TOTECO"]);
            // Tested on the note's own type, not on the one kept in s.TipoPortes, so a note with
            // another TIPPOR adds nothing to TOTPOR.
            if (EnteroDe(a["TIPPOR"]) == 2) s.TOTPOR += RealDe(a["IMPPOR"]);
            for (int g = 1; g <= kGruposIVA; ++g) {
                const QString k = QString::number(g);
                const double por = RealDe(a["PIVA" + k]);
                if (!SumarGrupoIVA(grupos, RealDe(a["BIVA" + k]), por, RealDe(a["PREC" + k]))) {
                    // The whole message goes in the title half and the text half stays empty; the
                    // handler relies on this to tell it from an existing invoice.
                    aviso = {MensajeQuintoPorcentajeIVA(por), QString()};
                    throw db::ErrorBD(aviso->first);
                }
            }
            CopiarLineasAlbaran(n.Ano, n.Serie, n.Codigo, Datos.Ano, Datos.Serie, Datos.Numero, Datos.FechaFactura,
                                Datos.ObraFacturar);
            if (p.SiCobrosPorAlbaranes) {
                if (TextoDe(a["COB"]) == QLatin1String("*")) {
                    s.Cobrado = RedondearImporte(s.Cobrado + RealDe(a["TOT"]));
                } else {
                    if (FacturaConRecibosCobrados(103, n.Ano, n.Serie, n.Codigo))
                        s.Cobrado = RedondearImporte(s.Cobrado + RealDe(a["IMPCOB"]));
                    s.TodoCobrado = false;
                }
            } else {
                s.TodoCobrado = false;
            }
        }
        // All the notes were lost. The throw undoes the key already inserted, and the handler
        // stays silent because the notices per note tell it.
        if (primera.isEmpty()) throw db::ErrorBD(QStringLiteral("sin albaranes"));

        OrdenarGruposIVA(grupos);
        // Padding follows the sort so the empty groups stay at the end and all four column sets
        // get written, unused ones as zeros.
        grupos.resize(kGruposIVA);
        // The series switch overrides the customer: with ConIVA false neither tax is charged.
        // Otherwise a regFis of 2 brings both, and 3 or more brings none.
        const bool iva = Datos.ConIVA && regFis < 3;
        const bool recargo = Datos.ConIVA && regFis == 2;
        double totIVA = 0, totREC = 0, total = 0;
        for (TIVA& g : grupos) {
            // Quotas are worked out from the unrounded base, then rounded per group. Bases 200 at
            // 21 and 100 at 10 give 42 and 10; with surcharges of 5 and 1 they add 10 and 1, so
            // the total is 363, or 352 without surcharge.
            g.CUOIVA = RedondearImporte(g.PORIVA / 100 * g.BASE);
            g.CUOREC = RedondearImporte(g.PORREC / 100 * g.BASE);
            totIVA = RedondearImporte(totIVA + g.CUOIVA);
            totREC = RedondearImporte(totREC + g.CUOREC);
        }
        for (const TIVA& g : grupos) {
            total = RedondearImporte(total + g.BASE);
            if (iva) total = RedondearImporte(total + g.CUOIVA);
            if (recargo) total = RedondearImporte(total + g.CUOREC);
        }
        int tipoRet = 0;
        double porRet = 0, baseRet = 0, cuotaRet = 0;
        if (Datos.TipoRetGen != 0) {
            tipoRet = Datos.TipoRetGen;
            porRet = Datos.PorRetGen;
            // The withholding base is the sum of the notes' IMPNET, not of TOTBAS, and its quota
            // is taken off the total: 1000 at 15 lowers 1210 to 1060.
            baseRet = s.ImpNetCom;
            cuotaRet = RedondearImporte(porRet / 100 * baseRet);
            total = RedondearImporte(total - cuotaRet);
        }

        // c and v run in parallel: a column added to one needs its value at the same place in the
        // other.
        QStringList c{"FEC", "CLI", "PERCON", "SERCON", "DOCCON", "BOR", "MOD", "PAG", "ENT", "REM", "OBR"};
        QVariantList v{Datos.FechaFactura, primera["CLI"]};
        // Streaming a list appends its elements, so enlace fills PERCON, SERCON and DOCCON in that
        // order.
        v << enlace << QString() << QStringLiteral("*") << primera["PAG"] << primera["ENT"] << primera["REM"]
          << Datos.ObraFacturar;
        // Name and address come from the customer's record, while the fields of the next loop come
        // from the first note.
        for (const char* n : {"NOM", "DIR", "DIR2", "POS", "POB", "PRO"}) {
            c << QString::fromLatin1(n);
            v << cliente.value(QString::fromLatin1(n));
        }
        for (const char* n : {"NIF", "TEL", "FAX", "REP", "COMREP"}) {
            c << QString::fromLatin1(n);
            v << primera[QString::fromLatin1(n)];
        }
        c << "CLAOP" << "CRICAJ" << "AGETRA" << "BULTOS" << "M3" << "TIPPOR" << "IVAPOR" << "DIREXT";
        v << 1 << Datos.CriterioCaja << s.Agencia << s.Bultos << Redondear(3, s.M3) << s.TipoPortes << s.IVAPortes
          << TextoDe(cliente.value("EXTFIS"));
        // The member names cross over here: IMPNET receives ImpNetCom and TOTBAS receives ImpNet.
        c << "IMPBRU" << "DTOART" << "PORDTO" << "DTOCLI" << "IMPNET" << "TOTBAS" << "TOTECO" << "IMPPOR" << "TOTIVA"
          << "TOTREC" << "TOT" << "TIPRET" << "PORRET" << "BASRET" << "CUORET";
        v << RedondearImporte(s.ImpBruto) << RedondearImporte(s.ImpDtoArt) << RedondearImporte(s.PorDto)
          << RedondearImporte(s.ImpDto) << RedondearImporte(s.ImpNetCom) << RedondearImporte(s.ImpNet)
          << RedondearImporte(s.TOTECO) << RedondearImporte(s.TOTPOR) << (iva ? totIVA : 0.0)
          << (recargo ? totREC : 0.0) << total << tipoRet << porRet << baseRet << cuotaRet;
        for (int g = 0; g < kGruposIVA; ++g) {
            const QString k = QString::number(g + 1);
            const TIVA& t = grupos[size_t(g)];
            c << "BIVA" + k << "PIVA" + k << "CIVA" + k << "PREC" + k << "CREC" + k;
            // The base is written even when no VAT applies; only rates and quotas become zero.
            v << RedondearImporte(t.BASE) << (iva ? t.PORIVA : 0.0) << (iva ? t.CUOIVA : 0.0)
              << (recargo ? t.PORREC : 0.0) << (recargo ? t.CUOREC : 0.0);
        }
        ActualizarFila(fac, c, v, kClave, factura);

        // These steps receive just the invoice key, so they come after the header and lines. Old
        // receipts on the number go before the new ones are generated.
        BorrarRecibosFacturas(Datos.Ano, Datos.Serie, Datos.Numero, Datos.Numero);
        GenerarRecibosFactura(Datos.Ano, Datos.Serie, Datos.Numero, s.Cobrado, !s.TodoCobrado);
        if (p.SiAnalitica) RepartoAnaliticoFactura(Datos.Ano, Datos.Serie, Datos.Numero);
        tr.Confirmar();
        // Set right after the commit: an error while queueing or refreshing is reported, yet the
        // invoice counts as written and still enters the lists.
        escrita = true;
        fac.Encolar(1, factura);
        if (Datos.RefrescarTablas) {
            fac.Tabla->Refrescar();
            alb.Tabla->Refrescar();
        }
    } catch (const db::ErrorBD& e) {
        // Everything of this invoice is rolled back: only now the user is told.
        if (aviso && Rechazo) {
            Rechazo->FacturaExiste = aviso->second == QLatin1String("La factura ya existe");
            Rechazo->Mensaje = Rechazo->FacturaExiste ? aviso->second : aviso->first;
        } else if (aviso) ui::Avisos().Aviso(aviso->first, aviso->second);
        else if (perdidas.size() < notas.size())
            ui::Avisos().Aviso(QStringLiteral("Error al generar la factura"), e.Mensaje());
    }
    // Shown whether or not the invoice was written, once the transaction is over.
    for (const ClaveAlbaran& n : perdidas) AvisoAlbaranNoFacturado(n.Ano, n.Serie, n.Codigo);
    if (!escrita) return false;

    Listas.FacImprimir.push_back(Datos.Numero);
    const bool ivaVigente = Datos.TiposIVA
                                ? ComprobarIVADocumento(19, Datos.Ano, Datos.Serie, Datos.Numero, *Datos.TiposIVA)
                                : ComprobarIVADocumento(19, Datos.Ano, Datos.Serie, Datos.Numero);
    // The number is added just once, even if the list already holds it from before.
    if (!ivaVigente &&
        std::find(Listas.FacComprobarIVA.begin(), Listas.FacComprobarIVA.end(), Datos.Numero) ==
            Listas.FacComprobarIVA.end())
        Listas.FacComprobarIVA.push_back(Datos.Numero);
    TAplicacion* app = ObtenerAplicacion();
    // Needs the program parameter, a configured certificate and the customer's own mark, all
    // three.
    if (p.SiFacturae && app && app->TipoCertificado != 0 && face == QLatin1String("*"))
        Listas.FacEGenerar.push_back(Datos.Numero);
    return true;
}

}  // namespace vkt
