/*
 * Works out the amounts of a certification and turns it into a stored invoice. The arithmetic
 * functions at the top touch no data, while the rest read and write through the data files inside
 * the caller's transaction. GenerarFacturaCertificacion settles the number, writes the header,
 * then the lines, and then has the totals computed from what it stored; receipts and the link back
 * to the certification come last because they need the final number and totals. Retention takes
 * two paths throughout: type 1 lowers the base before VAT, and type 2 is subtracted from the total
 * after it.
 */
#include "works/Certificaciones.h"

#include <QStringList>
#include <algorithm>
#include <utility>
#include <vector>

#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/SiguienteCodigo.h"
#include "data/Textos.h"
#include "einvoice/BorradoFacturas.h"
#include "einvoice/RecibosFactura.h"
#include "platform/db/DataSet.h"
#include "rules/IVAFecha.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {

// Separates the conditions passed to AbrirConsultaFichero.
const QChar kSep(0x00FF);

// Fifteen significant digits hide binary residue, so 0.1 + 0.2 travels as "0.3"; whole numbers
// carry no decimals, and the point does not depend on the locale.
QString N(double v) { return QString::number(v, 'g', 15); }
QString Lista(const QStringList& l) { return l.join(kSep); }
// Keys and values travel as lists, so a text holding "ÿ" is stored whole.
QStringList Clave3(int Ano, const QString& Serie, int Numero) {
    return {QString::number(Ano), Serie, QString::number(Numero)};
}

}  // namespace

// With 3 units at 10 and a 20% discount, the net price is 8, the gross 30, the net amount 24 and
// the discount 6. The discount is the difference between gross and net, not a percentage worked
// out anew, so the rounding of the net price ends up in it and the amounts add up. Without a
// discount the net price is the gross price, unrounded.
void CalcularLineaCertificacion(LineaCertificacion& l) {
    l.PrecioNeto = l.PrecioBruto;
    if (l.Descuento != 0) l.PrecioNeto = Redondear(3, l.PrecioBruto * (1 - l.Descuento / 100));
    l.ImporteBruto = Redondear(3, l.PrecioBruto * l.Unidades);
    const double n = Redondear(3, l.PrecioNeto * l.Unidades);
    l.ImporteDescuento = Redondear(3, l.ImporteBruto - n);
    l.Importe = RedondearImporte(n);
}

TotalesCertificacion CalcularTotalesCertificacion(const DatosCertificacion& d) {
    TotalesCertificacion t;
    t.ImporteBruto = RedondearImporte(d.ImporteBruto);
    t.DescuentoLineas = RedondearImporte(d.DescuentoLineas);
    // The customer's discount applies to what remains after the line discounts: 1000 gross less
    // 100 leaves 900, and 10% of that is 90, so 810 is certified to date.
    t.DescuentoCliente = RedondearImporte((t.ImporteBruto - t.DescuentoLineas) * d.PorDescuento / 100);
    t.TotalCertificado = RedondearImporte(t.ImporteBruto - t.DescuentoLineas - t.DescuentoCliente);
    // Certifications are cumulative, so the period is the total to date less what went before: 810
    // less 500 gives 310.
    t.ImporteNeto = RedondearImporte(t.TotalCertificado - d.CertificadoAnterior);
    double r = 0;
    if (d.TipoRetencion == 1) {
        if (d.PorRetencion != 0) r = RedondearImporte(t.TotalCertificado * d.PorRetencion / 100);
        // The type 1 retention is taken on the total to date, since the earlier net amounts summed
        // in CertificadoAnterior already had theirs removed. With 10% of 810, the 310 of the
        // period becomes 229. A period of exactly zero stays at zero.
        if (t.ImporteNeto != 0) t.ImporteNeto = RedondearImporte(t.TotalCertificado - d.CertificadoAnterior - r);
    }
    t.Base = t.ImporteNeto;
    // Regime 2 adds the surcharge to VAT, regime 3 leaves rates and amounts at zero, and other
    // values charge VAT alone.
    switch (d.RegimenFiscal) {
    case 2:
        t.PorIVA = d.PorIVA, t.PorRecargo = d.PorRecargo;
        t.CuotaIVA = RedondearImporte(t.Base * d.PorIVA / 100);
        t.CuotaRecargo = RedondearImporte(t.Base * d.PorRecargo / 100);
        break;
    case 3: break;
    default:
        t.PorIVA = d.PorIVA;
        t.CuotaIVA = RedondearImporte(d.PorIVA / 100 * t.Base);
    }
    t.TotalIVA = t.CuotaIVA;
    t.TotalRecargo = t.CuotaRecargo;
    if (d.TipoRetencion == 1) {
        // The type 1 amount is kept for information only; it has already left the base, and
        // subtracting it from the total would count it twice.
        t.CuotaRetencion = r;
        t.Total = RedondearImporte(t.ImporteNeto + t.TotalIVA + t.TotalRecargo);
    } else if (d.TipoRetencion == 2) {
        // Type 2 leaves the base and VAT whole: a base of 1000 with 21% VAT and 5% retention
        // totals 1000 + 210 - 50 = 1160.
        t.BaseRetencion = t.Base;
        t.CuotaRetencion = RedondearImporte(t.BaseRetencion * d.PorRetencion / 100);
        t.Total = RedondearImporte(t.ImporteNeto + t.TotalIVA + t.TotalRecargo - t.CuotaRetencion);
    } else {
        t.Total = RedondearImporte(t.ImporteNeto + t.TotalIVA + t.TotalRecargo);
    }
    return t;
}

// The first certification of a work finds no rows and gets 0, as does a query that could not be
// opened. Only lower numbers count, so recalculating an old certification ignores those that
// follow it.
double CertificadoAnterior(int Obra, int Codigo) {
    double s = 0;
    auto q = AbrirConsultaFichero(96, QStringLiteral("COD"), QStringLiteral("COD,IMPNET"),
                                  Lista({QStringLiteral("OBR=") + QString::number(Obra),
                                         QStringLiteral("COD<") + QString::number(Codigo)}));
    for (; q && !q->Eof(); q->Next()) s = RedondearImporte(s + q->Valor("IMPNET").toDouble());
    CerrarConsulta(q);
    return s;
}

QString TextoRetencion(double Porcentaje) { return N(Porcentaje) + QStringLiteral("% DE RETENCION"); }

void BorrarFacturaCertificacion(int Ano, const QString& Serie, int Numero) {
    if (!LeerRegistro3(19, Ano, Serie, Numero)) return;
    // A nonzero DOCCON means the invoice is in the accounts. The marked header survives so that
    // GenerarFacturaCertificacion can recover PERCON, SERCON and DOCCON when the invoice is
    // written again.
    if (campo::Ent(19, "DOCCON") != 0)
        ModificarRegistroComprobado(19, Clave3(Ano, Serie, Numero), QStringLiteral("BOR"), {QStringLiteral("*")});
    else
        BorrarFacturas(Ano, Serie, Numero, Numero);
    BorrarRecibosFacturas(Ano, Serie, Numero, Numero);
}

// Needs the header stored beforehand, as it takes the discount, date and retention from there, and
// all the lines in place. It groups the lines by VAT type, and a refusal returns before the header
// is touched.
int CalcularTotalesFacturaCertificacion(int Ano, const QString& Serie, int Numero, int RegimenFiscal) {
    if (!LeerRegistro3(19, Ano, Serie, Numero)) return 0;
    const double d = campo::Rea(19, "PORDTO");
    const int fecha = campo::Ent(19, "FEC"), tipoRet = campo::Ent(19, "TIPRET");
    const double porRet = campo::Rea(19, "PORRET");
    struct Grupo {
        int Tipo = 0;
        double Base = 0, PorIVA = 0, CuotaIVA = 0, PorRecargo = 0, CuotaRecargo = 0;
    };
    std::vector<Grupo> g;
    double bruto = 0, dto = 0, dtocli = 0;
    int rechazado = 0;
    auto q = AbrirConsultaFichero(20, QStringLiteral("ANO,SER,COD,LIN"), QStringLiteral("IMPBRU,IMPDTO,IVA"),
                                  Lista({QStringLiteral("ANO=") + QString::number(Ano),
                                         QStringLiteral("SER=") + TextoCondicion(Serie),
                                         QStringLiteral("COD=") + QString::number(Numero)}));
    for (; q && !q->Eof(); q->Next()) {
        const double ib = q->Valor("IMPBRU").toDouble(), id = q->Valor("IMPDTO").toDouble();
        const int tipo = q->Valor("IVA").toInt();
        // The customer's discount is spread line by line so that each VAT type bears its share:
        // 200 gross less 100 of line discount at 10% gives 10, leaving 90 for the base.
        const double c = Redondear(4, (ib - id) * d / 100);
        const double n = Redondear(4, ib - id - c);
        // A line with no net amount opens no VAT group and so does not use up one of the four
        // places, but its gross and discounts still enter the sums below.
        if (n != 0) {
            auto i = std::find_if(g.begin(), g.end(), [tipo](const Grupo& x) { return x.Tipo == tipo; });
            if (i == g.end()) {
                if (g.size() < 4) {
                    Grupo nuevo;
                    nuevo.Tipo = tipo;
                    // The rates are those in force on the invoice's date, looked up once per type.
                    IVAFecha(tipo, fecha, nuevo.PorIVA, nuevo.PorRecargo);
                    g.push_back(nuevo);
                    i = g.end() - 1;
                } else if (rechazado == 0) {
                    // Only the first type without a place is remembered; the loop runs on so that
                    // the query is closed in one spot.
                    rechazado = tipo;
                }
            }
            if (i != g.end()) i->Base = Redondear(4, i->Base + n);
        }
        bruto = Redondear(4, bruto + ib);
        dto = Redondear(4, dto + id);
        dtocli = Redondear(4, dtocli + c);
    }
    CerrarConsulta(q);
    if (rechazado != 0) return rechazado;
    // The highest VAT rate goes to group 1; the stable sort leaves types with equal rates in the
    // order in which the lines brought them.
    std::stable_sort(g.begin(), g.end(), [](const Grupo& a, const Grupo& b) { return a.PorIVA > b.PorIVA; });
    for (Grupo& x : g) {
        switch (RegimenFiscal) {
        case 2:
            x.CuotaIVA = RedondearImporte(x.Base * x.PorIVA / 100);
            x.CuotaRecargo = RedondearImporte(x.Base * x.PorRecargo / 100);
            break;
        case 3: x.PorIVA = x.PorRecargo = 0; break;
        default:
            x.PorRecargo = 0;
            x.CuotaIVA = RedondearImporte(x.PorIVA / 100 * x.Base);
        }
    }
    // A series that cannot be read counts as charging VAT, the same rule the route delivery notes
    // follow.
    const bool serieConIVA = LeerRegistro1(15, Serie) ? campo::Marca(15, "IVA") : true;
    // Without VAT the split by type has no meaning: the bases merge into a single group with zero
    // rates, which also drops the amounts computed above.
    if (RegimenFiscal == 3 || !serieConIVA) {
        double suma = 0;
        for (const Grupo& x : g) suma += x.Base;
        g.clear();
        g.push_back(Grupo{0, suma});
    }
    QStringList campos, valores;
    double base = 0, iva = 0, rec = 0;
    // The four groups are written every time, the unused ones with zeros, so that nothing remains
    // from an earlier calculation with more VAT types.
    for (int k = 0; k < 4; ++k) {
        const Grupo x = k < int(g.size()) ? g[size_t(k)] : Grupo{};
        const QString s = QString::number(k + 1);
        campos << "BIVA" + s << "PIVA" + s << "CIVA" + s << "PREC" + s << "CREC" + s;
        valores << N(RedondearImporte(x.Base)) << N(x.PorIVA) << N(RedondearImporte(x.CuotaIVA)) << N(x.PorRecargo)
                << N(RedondearImporte(x.CuotaRecargo));
        // The base adds up unrounded to keep the four decimals of the groups, while VAT and
        // surcharge add amounts already rounded, matching the CIVA and CREC fields stored.
        base += x.Base;
        iva = RedondearImporte(iva + x.CuotaIVA);
        rec = RedondearImporte(rec + x.CuotaRecargo);
    }
    double basRet = 0, cuoRet = 0;
    // Only type 2 appears here as retention; type 1 has arrived as a negative line and is already
    // inside the base.
    if (tipoRet == 2) {
        basRet = RedondearImporte(base);
        cuoRet = RedondearImporte(porRet / 100 * basRet);
    }
    const double tot = RedondearImporte(base + iva + rec - cuoRet);
    campos << "IMPBRU" << "DTOART" << "DTOCLI" << "IMPNET" << "TOTIVA" << "TOTREC" << "BASRET" << "CUORET" << "TOT";
    valores << N(RedondearImporte(bruto)) << N(RedondearImporte(dto)) << N(RedondearImporte(dtocli))
            << N(RedondearImporte(base)) << N(iva) << N(rec) << N(basRet) << N(cuoRet) << N(tot);
    ModificarRegistroComprobado(19, Clave3(Ano, Serie, Numero), campos.join(u','), valores);
    return 0;
}

FacturaGenerada GenerarFacturaCertificacion(int Obra, int Codigo, int Ano, const QString& Serie, int Numero,
                                            int RegimenFiscal) {
    FacturaGenerada r;
    r.Numero = Numero;
    if (!LeerRegistro2(96, Obra, Codigo)) return r;
    // The certification's fields are copied to locals at the start, before file 97 and the other
    // files are read and before file 96 is written.
    const auto t = [](const char* c) { return campo::Txt(96, c).trimmed(); };
    const int cliente = campo::Ent(96, "CLI"), fecha = campo::Ent(96, "FEC"), pago = campo::Ent(96, "PAG");
    const int tipoRet = campo::Ent(96, "APLRET"), iva = campo::Ent(96, "IVA");
    const double porRet = campo::Rea(96, "PORRET"), porDto = campo::Rea(96, "PORDTO");
    const QString nif = t("NIF"), nom = t("NOM"), dir = t("DIR"), pob = t("POB"), pro = t("PRO"), tel = t("TEL"),
                  fax = t("FAX"), ref = t("REF");
    const int pos = campo::Ent(96, "POS");

    const QString cuentaRet = LeerRegistro1(16, 1) ? campo::Txt(16, "CTARET").trimmed() : QString();

    // A posted predecessor lends its accounting link; a live invoice of the
    // number sends this one to the next free number.
    QString periodo, serieCon;
    int documento = 0;
    // Three cases: a free number is used as it is; this certification's own marked invoice gives
    // up its link and is deleted, which frees the number; anything else moves the new invoice to
    // the next number.
    if (LeerRegistro3(19, Ano, Serie, Numero)) {
        // Only this certification's own posted invoice hands its link on; a
        // marker of another document keeps its number.
        if (campo::Marca(19, "BOR") && campo::Ent(19, "OBR") == Obra && campo::Ent(19, "CERTI") == Codigo) {
            periodo = campo::Txt(19, "PERCON").trimmed();
            serieCon = campo::Txt(19, "SERCON").trimmed();
            documento = campo::Ent(19, "DOCCON");
            BorrarFacturas(Ano, Serie, Numero, Numero);
        } else {
            QVariant v;
            SiguienteCodigoLista(19, {QString::number(Ano), Serie}, v);
            r.Numero = v.toInt();
            r.Renumerada = true;
        }
    }
    int rep = 0;
    double comision = 0;
    if (LeerRegistro1(10, cliente)) {
        rep = campo::Ent(10, "REP");
        comision = campo::Rea(10, "COMISI");
    }
    // A mark in NOCAJ takes the series out of the cash criterion even when the parameter is on; a
    // series that cannot be read does not.
    const bool cajaSerie = LeerRegistro1(15, Serie) && campo::Marca(15, "NOCAJ");
    const bool criterioCaja = ParametrosActual().SiCriteriodeCaja && !cajaSerie;
    // A new invoice: a number another workstation took meanwhile (committed
    // or on its way) is its invoice, never written over; the next free one
    // is taken and said as the renumbering is.
    {
        const int pedido = r.Numero;
        bool primero = true;
        // The function given proposes a number per attempt: the first time the one wanted, and
        // from then on the next free one, looked up again. If 25 is wanted and has been taken, the
        // following attempt asks the file for a fresh number.
        r.Numero = InsertarRegistroNumerado(19, {QString::number(Ano), Serie}, [&] {
            if (std::exchange(primero, false)) return pedido;
            QVariant v;
            SiguienteCodigoLista(19, {QString::number(Ano), Serie}, v);
            return v.toInt();
        });
        if (r.Numero != pedido) r.Renumerada = true;
    }
    const QStringList clave = Clave3(Ano, Serie, r.Numero);
    // The header goes before the lines because the totals are later read back from it: FEC,
    // PORDTO, TIPRET and PORRET must already be there. Type 1 retention is stored as TIPRET 0,
    // since it becomes a line of the invoice.
    ModificarRegistroComprobado(
        19, clave,
        QStringLiteral("FEC,PORDTO,PAG,CLI,NIF,NOM,DIR,POS,POB,PRO,TEL,FAX,REP,COMREP,PERCON,SERCON,DOCCON,OBR,CERTI,ENT,"
                       "CTARET,TIPRET,PORRET,CLAOP,CRICAJ,MOD"),
        {QString::number(fecha), N(porDto), QString::number(pago), QString::number(cliente), nif, nom, dir,
         QString::number(pos), pob, pro, tel, fax, QString::number(rep), N(comision), periodo, serieCon,
         QString::number(documento), QString::number(Obra), QString::number(Codigo), ref,
         tipoRet == 2 ? cuentaRet : QString(), QString::number(tipoRet == 2 ? 2 : 0), N(tipoRet == 2 ? porRet : 0),
         QStringLiteral("1"), criterioCaja ? QStringLiteral("*") : QString(),
         // A posted invoice written again is posted again by the posting run.
         documento != 0 ? QStringLiteral("*") : QString()});

    // The lines whose amount changed since the previous certification.
    struct Linea {
        int Lin;
        QString NumCla, Des;
        int Art, Iva;
        double Can, CanAnt, PreBru, PreNet, PorDto, Tot, TotAnt;
    };
    // The lines are loaded and the query closed before anything is written to file 20 and before
    // file 97 is read again for the long descriptions.
    std::vector<Linea> lineas;
    auto q = AbrirConsultaFichero(97, QStringLiteral("OBR,COD,LIN"),
                                  QStringLiteral("LIN,NUMCLA,ART,DES,IVA,CAN,CANANT,PREBRU,PRENET,PORDTO,TOT,TOTANT"),
                                  Lista({QStringLiteral("OBR=") + QString::number(Obra),
                                         QStringLiteral("COD=") + QString::number(Codigo)}));
    for (; q && !q->Eof(); q->Next())
        lineas.push_back({q->Valor("LIN").toInt(), q->Valor("NUMCLA").toString().trimmed(),
                          q->Valor("DES").toString().trimmed(), q->Valor("ART").toInt(), q->Valor("IVA").toInt(),
                          q->Valor("CAN").toDouble(), q->Valor("CANANT").toDouble(), q->Valor("PREBRU").toDouble(),
                          q->Valor("PRENET").toDouble(), q->Valor("PORDTO").toDouble(), q->Valor("TOT").toDouble(),
                          q->Valor("TOTANT").toDouble()});
    CerrarConsulta(q);
    const QString camposLinea = QStringLiteral("ART,DES,CAN,PREBRU,PRENET,PORDTO,IMPBRU,IMPDTO,IVA,TOT,NUMCLA,CLI,FEC,OBR");
    int lin = 0;
    double suma = 0;
    for (const Linea& l : lineas) {
        // Both totals are compared once rounded, so a difference below the rounding does not
        // produce a line. Skipped lines do not advance lin, which keeps the numbering without
        // gaps.
        if (RedondearImporte(l.Tot) == RedondearImporte(l.TotAnt)) continue;
        const double dif = Redondear(2, l.Can - l.CanAnt);
        double can, preBru, preNet, impBru, impDto, tot;
        // When the quantity moved from an earlier one, the difference is billed at the line's
        // prices: from 10 to 12 units at 50 gross and 40 net gives 100 gross, 80 net and 20 of
        // discount. A line not certified before, or one whose quantity is unchanged, takes the
        // other branch and bills the difference of the totals, such as 500 - 450 = 50.
        if (dif != 0 && l.CanAnt != 0) {
            can = dif, preBru = l.PreBru, preNet = l.PreNet;
            impBru = RedondearImporte(dif * l.PreBru);
            tot = RedondearImporte(dif * l.PreNet);
            impDto = RedondearImporte(impBru - tot);
        } else {
            can = Redondear(2, l.Can);
            const double a = RedondearImporte(l.Tot - l.TotAnt);
            preBru = preNet = impBru = tot = a;
            impDto = 0;
        }
        ++lin;
        const QStringList cl = {QString::number(Ano), Serie, QString::number(r.Numero), QString::number(lin)};
        InsertarRegistroNuevo(20, cl);
        ModificarRegistroComprobado(20, cl, camposLinea,
                                    {QString::number(l.Art), l.Des, N(can), N(preBru), N(preNet), N(l.PorDto),
                                     N(impBru), N(impDto), QString::number(l.Iva), N(tot), l.NumCla,
                                     QString::number(cliente), QString::number(fecha), QString::number(Obra)});
        QString memo;
        // The line is read again by its original number l.Lin, not by the invoice's lin, so that
        // the memo comes from the right record.
        if (LeerRegistro3(97, Obra, Codigo, l.Lin)) LeerCampoMemo(97, QStringLiteral("DESEXT"), memo);
        if (!memo.isEmpty()) ModificarCampoMemoLista(20, cl, QStringLiteral("DESEXT"), memo);
        suma = RedondearImporte(suma + tot);
    }
    // Lines of 1000 with 10% retention add one of -100. It is worked out before the customer's
    // discount, which the totals then apply to this line as to the others: with another 10%, 900
    // becomes 810. A period summing to zero or less carries no retention line.
    if (tipoRet == 1 && porRet != 0 && suma > 0) {
        const double ret = RedondearImporte(suma * porRet / 100);
        const QString texto = TextoRetencion(porRet);
        ++lin;
        const QStringList cl = {QString::number(Ano), Serie, QString::number(r.Numero), QString::number(lin)};
        InsertarRegistroNuevo(20, cl);
        ModificarRegistroComprobado(20, cl, camposLinea,
                                    {QStringLiteral("0"), texto, QStringLiteral("1"), N(-ret), N(-ret),
                                     QStringLiteral("0"), N(-ret), QStringLiteral("0"), QString::number(iva), N(-ret),
                                     QString(), QString::number(cliente), QString::number(fecha),
                                     QString::number(Obra)});
        ModificarCampoMemoLista(20, cl, QStringLiteral("DESEXT"), texto);
    }
    // Called once the retention line is in, since it changes the base. A refused VAT type returns
    // before the receipts and before the certification points to the invoice.
    r.TipoIVARechazado = CalcularTotalesFacturaCertificacion(Ano, Serie, r.Numero, RegimenFiscal);
    if (r.TipoIVARechazado != 0) return r;
    // Receipts left under this number are removed first so that the new ones do not add to them;
    // they are generated only now, once the header holds its total.
    BorrarRecibosFacturas(Ano, Serie, r.Numero, r.Numero);
    GenerarRecibosFactura(Ano, Serie, r.Numero, 0, true);
    // The link uses r.Numero, which may differ from the number the caller asked for.
    ModificarRegistroComprobado(96, {QString::number(Obra), QString::number(Codigo)}, QStringLiteral("ANO,SER,FAC"),
                                {QString::number(Ano), Serie, QString::number(r.Numero)});
    return r;
}

}  // namespace vkt
