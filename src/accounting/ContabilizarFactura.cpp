/*
 * Turns one invoice into an accounting entry. ContabilizarFactura first settles accounts,
 * descriptions and period, builds the lines in memory and checks that they balance; only then does
 * it open the unit of work that writes header, lines, registers and the counterparty's
 * sub-account, confirmed at the very end. The result is 0, or a code from 1 to 5 with its reason
 * in TextoIncidencias. For a run over many invoices, LeerDatosContabilizacion loads rules,
 * periods, concepts and withholding accounts once, and the Datos pointer then replaces those reads
 * and remembers the sub-accounts already written.
 */
#include "accounting/ContabilizarFactura.h"

#include <vector>

#include "accounting/Asientos.h"
#include "accounting/CuentasContables.h"
#include "accounting/CuentasIVA.h"
#include "data/Escritura.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/OperacionesCondicion.h"
#include "data/TablasFichero.h"
#include "platform/db/Conexion.h"
#include "platform/db/UnidadTrabajo.h"

namespace vkt {

namespace {
// Own files keep their number, the others lie 8000 higher: 67 is 67 or 8067.
int F(bool FicherosPropios, int n) { return FicherosPropios ? n : 8000 + n; }
QString N(int x) { return QString::number(x); }
QString R(double x) { return contab::Real(x); }

// The 'g' format drops trailing zeros: 21.0 gives "21" and 5.2 gives "5,2".
QString TextoPorcentaje(double p) { return QString::number(p, 'g', 10).replace(QLatin1Char('.'), QLatin1Char(',')); }

// One line of the entry: the amount stands in Debe or in Haber and the other side is 0. Contra is
// the account written as its counterpart.
struct Linea {
    QString Cuenta, Descripcion, Contra;
    double Debe = 0, Haber = 0;
};

// One description of the series rule (CONCP or CONGI with its concept code).
QString Descripcion(bool FicherosPropios, int Regla, const QString& Concepto, const RegistroFactura& f,
                    const QString& facturaN, const DatosContabilizacion* Datos) {
    // A rule number outside 1 to 4 gives an empty description, as does rule 4 with an empty or
    // unknown concept code.
    switch (Regla) {
    case 1: return f.NombreCP;
    case 2: return facturaN;
    case 3: return f.Factura + QStringLiteral("-") + f.NombreCP;
    case 4: {
        if (Concepto.isEmpty()) return QString();
        if (Datos) {
            // The code as the key read converts it: "05" is concept 5.
            const auto it = Datos->Conceptos.find(QString::number(Concepto.trimmed().toInt()));
            return it == Datos->Conceptos.end() ? QString() : it->second;
        }
        const int conceptos = F(FicherosPropios, 19);
        return LeerRegistro1(conceptos, Concepto) ? campo::Txt(conceptos, "NOM") : QString();
    }
    default: return QString();
    }
}

// The series' description rule (type 1), read now or from the run's data.
bool LeerRegla(bool FicherosPropios, const QString& Serie, const DatosContabilizacion* Datos,
               DatosContabilizacion::Regla& r) {
    // With run data the map is the only source: a series missing there is reported as having no
    // rule, without a read of the table.
    if (Datos) {
        const auto it = Datos->Reglas.find(Serie.trimmed());
        if (it == Datos->Reglas.end()) return false;
        r = it->second;
        return true;
    }
    const int reglas = F(FicherosPropios, 67);
    if (!LeerRegistro2(reglas, 1, Serie)) return false;
    r = {campo::Ent(reglas, "CONCP"), campo::Ent(reglas, "CONGI"), campo::Txt(reglas, "NCONCP"),
         campo::Txt(reglas, "NCONGI")};
    return true;
}
}  // namespace

// Takes a snapshot for a whole run. Changes made to these tables afterwards are not seen by the
// invoices posted with it.
DatosContabilizacion LeerDatosContabilizacion(bool FicherosPropios) {
    DatosContabilizacion d;
    // With own files the withholding accounts come from ParametrosCon(), so the two records of
    // 8012 are not needed.
    if (!FicherosPropios) {
        // The flag keeps the result of the read, so that a missing record later gives an empty
        // account, just as the direct read does.
        if ((d.HayParametros1 = LeerRegistro1(8012, 1))) {
            d.RetEmi = campo::Txt(8012, "RETEMI");
            d.RetRec = campo::Txt(8012, "RETREC");
            d.RalEmi = campo::Txt(8012, "RALEMI");
            d.RalRec = campo::Txt(8012, "RALREC");
        }
        if ((d.HayParametros18 = LeerRegistro1(8012, 18))) {
            d.SopIV1 = campo::Txt(8012, "SOPIV1");
            d.SopIV2 = campo::Txt(8012, "SOPIV2");
            d.SopIV3 = campo::Txt(8012, "SOPIV3");
        }
    }
    {
        // Only rows with COD 1 are loaded, the same type that LeerRegla asks for when it reads by
        // key.
        const TablaFichero t = AbrirTablaFichero(F(FicherosPropios, 67));
        for (const auto& f : t.Filas(QStringLiteral("SELECT %1, %2, %3, %4, %5 FROM %6 WHERE %7 = 1")
                                         .arg(t.Col(QStringLiteral("SER")), t.Col(QStringLiteral("CONCP")),
                                              t.Col(QStringLiteral("CONGI")), t.Col(QStringLiteral("NCONCP")),
                                              t.Col(QStringLiteral("NCONGI")), t.Nombre, t.Col(QStringLiteral("COD")))))
            d.Reglas[TextoDe(f.value(0))] = {EnteroDe(f.value(1)), EnteroDe(f.value(2)), TextoDe(f.value(3)),
                                             TextoDe(f.value(4))};
    }
    {
        // The order by code matters: ContabilizarFactura takes the first period that contains the
        // date, so with overlapping periods the lowest code wins.
        const TablaFichero t = AbrirTablaFichero(F(FicherosPropios, 20));
        for (const auto& f : t.Filas(QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                                         .arg(t.Col(QStringLiteral("COD")), t.Col(QStringLiteral("INI")),
                                              t.Col(QStringLiteral("FIN")), t.Nombre)))
            d.Periodos.push_back({TextoDe(f.value(0)), EnteroDe(f.value(1)), EnteroDe(f.value(2))});
    }
    {
        const TablaFichero t = AbrirTablaFichero(F(FicherosPropios, 19));
        // Keyed by the plain number, the form in which Descripcion looks codes up.
        for (const auto& f : t.Filas(QStringLiteral("SELECT %1, %2 FROM %3")
                                         .arg(t.Col(QStringLiteral("COD")), t.Col(QStringLiteral("NOM")), t.Nombre)))
            d.Conceptos[QString::number(EnteroDe(f.value(0)))] = TextoDe(f.value(1));
    }
    return d;
}

// The position in the table is the group's value, and the classes do not simply follow it: group 5
// gives 7 and group 6 gives 6. A group outside 0 to 9 gives 0. Class 10 is not in the table; the
// surcharge accounts are asked for with it directly.
int ClaseOperacion(GruposdeFacturas Grupo) {
    static const int clases[] = {1, 2, 3, 4, 5, 7, 6, 8, 9, 11};
    const int g = int(Grupo);
    return g >= 0 && g < 10 ? clases[g] : 0;
}

int ContabilizarFactura(bool FicherosPropios, RegistroFactura& Factura) {
    // Without run data each lookup goes to the database.
    return ContabilizarFactura(FicherosPropios, Factura, nullptr);
}

// Factura is both input and output: Periodo and Documento are filled in when empty or 0, and the
// totals are carried on. The codes are 1 no date, 2 no period, 3 closed period, 4 no series, 5
// missing VAT or surcharge account or an entry that does not balance. A period found here stays in
// Factura even when a later check refuses the invoice.
int ContabilizarFactura(bool FicherosPropios, RegistroFactura& Factura, const DatosContabilizacion* Datos) {
    RegistroFactura& f = Factura;
    const bool emitida = f.Tipo == tfEmitida;
    const int clase = ClaseOperacion(f.Grupo);

    // 1. Module and business-premises withholding accounts.
    QString ctaModulos, ctaNegocioEmi, ctaNegocioRec;
    if (f.TipoRetencion == trModulos || f.TipoRetencion == trAlquileresNegocio) {
        if (FicherosPropios) {
            ctaModulos = ParametrosCon().CuentaRetenModulos;
            ctaNegocioEmi = ParametrosCon().CuentaRetenAlquileresNegEmi;
            ctaNegocioRec = ParametrosCon().CuentaRetenAlquileresNegRec;
        } else if (Datos) {
            ctaModulos = Datos->SopIV1;
            // The order is crossed: SOPIV3 serves issued invoices and SOPIV2 received ones.
            ctaNegocioEmi = Datos->SopIV3;
            ctaNegocioRec = Datos->SopIV2;
        } else if (LeerRegistro1(8012, 18)) {
            ctaModulos = campo::Txt(8012, "SOPIV1");
            ctaNegocioEmi = campo::Txt(8012, "SOPIV3");
            ctaNegocioRec = campo::Txt(8012, "SOPIV2");
        }
    }
    // 2 and 3. Mark and descriptions.
    const QString dob = contab::Doble(f.Doble);
    // Without an invoice number the text stays empty instead of showing a bare prefix.
    const QString facturaN =
        f.Factura.isEmpty() ? QString()
                            : (emitida ? QStringLiteral("N/Factura Nº ") : QStringLiteral("S/Factura Nº ")) + f.Factura;
    QString descCP, descGI;
    // A concept typed on the invoice beats the series rule, for both the counterparty lines and
    // the income or expense lines.
    if (!f.Concepto.isEmpty()) {
        descCP = descGI = f.Concepto;
    } else {
        DatosContabilizacion::Regla regla;
        bool hay = LeerRegla(FicherosPropios, f.Serie, Datos, regla);
        // A series without a rule of its own falls back on the one stored under TE for issued or
        // TR for received invoices; failing that too, the invoice number text is used.
        if (!hay) hay = LeerRegla(FicherosPropios, emitida ? QStringLiteral("TE") : QStringLiteral("TR"), Datos, regla);
        if (!hay) {
            descCP = descGI = facturaN;
        } else {
            descCP = Descripcion(FicherosPropios, regla.ConCP, regla.NConCP, f, facturaN, Datos);
            descGI = Descripcion(FicherosPropios, regla.ConGI, regla.NConGI, f, facturaN, Datos);
        }
    }
    // 4. Checks.
    if (f.Fecha == 0) {
        // The checks run in a fixed order and the first that fails decides the code: an invoice
        // with neither date nor series returns 1, not 4.
        f.TextoIncidencias = QString::fromUtf8(contab::kSinFecha);
        return 1;
    }
    if (f.Periodo.isEmpty() && Datos) {
        // Dates are yyyymmdd numbers, so comparing them as integers follows the calendar. Both
        // ends belong to the period: with 20260101 to 20260331, the date 20260331 still matches.
        // Without a match the result is code 2, with no further search in the database.
        for (const DatosContabilizacion::Periodo& p : Datos->Periodos)
            if (p.Inicio <= f.Fecha && f.Fecha <= p.Fin) {
                f.Periodo = p.Codigo;
                break;
            }
    } else if (f.Periodo.isEmpty()) {
        f.Periodo = BuscarPeriodo(FicherosPropios, f.Fecha);
    }
    if (f.Periodo.isEmpty()) {
        f.TextoIncidencias = QString::fromUtf8(contab::kSinPeriodo);
        return 2;
    }
    // An invoice flagged VienedeFacturas skips this check; further down only its lines and the
    // header's totals are written.
    if (!f.VienedeFacturas && PeriodoCerrado(FicherosPropios, f.Periodo, f.Fecha, true)) {
        f.TextoIncidencias = QString::fromUtf8(contab::kCerrado);
        return 3;
    }
    if (f.Serie.isEmpty()) {
        f.TextoIncidencias = QString::fromUtf8(contab::kSinSerie);
        return 4;
    }

    // 8 and 9. Withholding code and account (reads only).
    QString ctaRetencion;
    // Chooses the withholding account by side, from the first source that applies: own parameters,
    // run data, or record 1 of 8012. A missing record gives an empty account.
    auto leer = [&](const char* campoEmi, const char* campoRec, const QString& propiaEmi, const QString& propiaRec) {
        if (FicherosPropios) return emitida ? propiaEmi : propiaRec;
        if (Datos) {
            if (!Datos->HayParametros1) return QString();
            const QString c = QLatin1String(emitida ? campoEmi : campoRec);
            return c == QLatin1String("RETEMI")   ? Datos->RetEmi
                   : c == QLatin1String("RETREC") ? Datos->RetRec
                   : c == QLatin1String("RALEMI") ? Datos->RalEmi
                                                  : Datos->RalRec;
        }
        if (!LeerRegistro1(8012, 1)) return QString();
        return campo::Txt(8012, emitida ? campoEmi : campoRec);
    };
    const RegistroParametrosCon& pc = ParametrosCon();
    // trOtras uses the account given on the invoice itself. With trNinguna the account stays
    // empty, and no withholding line is made for it.
    switch (f.TipoRetencion) {
    case trProfesionales:
    case trAgricultores:
        ctaRetencion = leer("RETEMI", "RETREC", pc.CuentaRetenProfesionalesEmi, pc.CuentaRetenProfesionalesRec);
        break;
    case trAlquileres:
        ctaRetencion = leer("RALEMI", "RALREC", pc.CuentaRetenAlquileresLocEmi, pc.CuentaRetenAlquileresLocRec);
        break;
    case trOtras: ctaRetencion = f.CuentaRetencion; break;
    case trModulos: ctaRetencion = ctaModulos; break;
    case trAlquileresNegocio: ctaRetencion = emitida ? ctaNegocioEmi : ctaNegocioRec; break;
    default: break;
    }

    // 10. VAT accounts; a group without its account cannot be posted.
    std::array<QString, 5> ctaIVA, ctaRecargo, ctaAutoRep;
    // For received invoices of these classes the VAT is posted twice, as deductible on the debit
    // side and as charged on the credit side, so each rate needs two accounts.
    const bool autorrepercutido = !emitida && (clase == 2 || clase == 6 || clase == 7 || clase == 8);
    // Slots run from 1 to 4, as in the columns BIVA1 to BIVA4; slot 0 is unused.
    for (int i = 1; i <= 4; ++i) {
        const size_t k = size_t(i);
        if (f.CuotaIVA[k] != 0) {
            CuentaIVA(emitida, clase, ctaIVA[k], f.PorcentajeIVA[k]);
            if (autorrepercutido) CuentaIVA(true, clase, ctaAutoRep[k], f.PorcentajeIVA[k]);
            // Leaving here keeps a line without an account out of the entry; no number has been
            // drawn yet.
            if (ctaIVA[k].isEmpty() || (autorrepercutido && ctaAutoRep[k].isEmpty())) {
                f.TextoIncidencias =
                    QStringLiteral("Falta la subcuenta de I.V.A. del tipo %1 %").arg(TextoPorcentaje(f.PorcentajeIVA[k]));
                return 5;
            }
        }
        if (f.CuotaRecargo[k] != 0) {
            CuentaIVA(emitida, 10, ctaRecargo[k], f.PorcentajeRecargo[k]);
            if (ctaRecargo[k].isEmpty()) {
                f.TextoIncidencias = QStringLiteral("Falta la subcuenta de recargo del tipo %1 %")
                                         .arg(TextoPorcentaje(f.PorcentajeRecargo[k]));
                return 5;
            }
        }
    }

    // 12 and 13. The lines in writing order, each amount on its side.
    std::vector<Linea> lineas;
    // On a corrective invoice a negative amount changes sides and becomes positive: -121 for the
    // debit side is written as 121 on the credit side. On other invoices it stays negative on its
    // own side, and the totals still come out right.
    auto poner = [&](const QString& cta, const QString& des, const QString& contra, double importe, bool alDebe) {
        if (f.Rectificativa && importe < 0) {
            importe = -importe;
            alDebe = !alDebe;
        }
        Linea l{cta, des, contra, alDebe ? importe : 0.0, alDebe ? 0.0 : importe};
        lineas.push_back(l);
    };
    // Income goes to the credit side of an issued invoice, expense to the debit side of a received
    // one. Empty concepts take the general description.
    for (int i = 1; i <= 100; ++i) {
        const size_t k = size_t(i);
        if (f.ImporteGI[k] == 0) continue;
        poner(f.SubcuentaGI[k], f.ConceptoGI[k].isEmpty() ? descGI : f.ConceptoGI[k], f.CuentaCP, f.ImporteGI[k],
              !emitida);
    }
    // The discount goes to the side opposite the income or expense lines. It does not use poner
    // because here a negative amount changes sides on every invoice, not just on corrective ones.
    if (f.ImporteDtoPP != 0) {
        double imp = f.ImporteDtoPP;
        bool alDebe = emitida;
        if (imp < 0) {
            imp = -imp;
            alDebe = !alDebe;
        }
        lineas.push_back({f.SubcuentaDtoPP, f.ConceptoGI[1].isEmpty() ? descGI : f.ConceptoGI[1], f.CuentaCP,
                          alDebe ? imp : 0.0, alDebe ? 0.0 : imp});
    }
    // With Anticipos the VAT lines carry the concept and account of the first income or expense
    // line instead of those of the counterparty.
    const QString desAnticipo = f.ConceptoGI[1], contraAnticipo = f.SubcuentaGI[1];
    for (int i = 1; i <= 4; ++i) {
        const size_t k = size_t(i);
        if (f.CuotaIVA[k] == 0) continue;
        poner(ctaIVA[k], f.Anticipos ? desAnticipo : descCP, f.Anticipos ? contraAnticipo : f.CuentaCP, f.CuotaIVA[k],
              !emitida);
        // The credit side also takes ImpProrrata. With a quota of 21 and 0 here, both lines cancel
        // out; with 5 the credit is 26 against a debit of 21, and the other lines must carry those
        // 5 for the entry to balance.
        if (autorrepercutido)
            poner(ctaAutoRep[k], f.Anticipos ? desAnticipo : descGI, f.Anticipos ? contraAnticipo : f.CuentaCP,
                  RedondearImporte(f.CuotaIVA[k] + f.ImpProrrata), false);
    }
    for (int i = 1; i <= 4; ++i) {
        const size_t k = size_t(i);
        if (f.CuotaRecargo[k] != 0) poner(ctaRecargo[k], descCP, f.CuentaCP, f.CuotaRecargo[k], !emitida);
    }
    if (f.TipoRetencion != trNinguna) {
        poner(ctaRetencion, descCP, f.CuentaCP, f.CuotaRetencion, emitida);
        // Showing the withholding separately adds this line on the counterparty's account, and the
        // amount below grows by as much, so the account's net stays the same. Issued, base 100,
        // VAT 21, withholding 15, Total 106: the account gets 15 credit and 121 debit, net 106.
        if (f.DesglosarRetencion) poner(f.CuentaCP, descCP, f.CuentaRetencion, f.CuotaRetencion, !emitida);
    }
    const double importeCP = f.DesglosarRetencion ? RedondearImporte(f.Total - f.ImporteDtoPP + f.CuotaRetencion)
                                                  : f.Total - f.ImporteDtoPP;
    // The counterparty's line must be added last: the writing loop below treats the final line
    // differently.
    poner(f.CuentaCP, descCP, f.SubcuentaGI[1], importeCP, emitida);

    // 14. Totals, from what the caller left.
    double totalDebe = f.TotalDebe, totalHaber = f.TotalHaber;
    // Rounding after each addition keeps binary fractions from piling up. The sums start from
    // Factura's own totals, so a record used again without clearing them counts the earlier
    // amounts too.
    for (const Linea& l : lineas) {
        totalDebe = RedondearImporte(totalDebe + l.Debe);
        totalHaber = RedondearImporte(totalHaber + l.Haber);
    }
    // The difference is rounded before the comparison, as two sums of doubles can differ in a far
    // decimal although the entry balances. The totals are handed back so that the caller can show
    // them.
    if (RedondearImporte(totalDebe - totalHaber) != 0) {
        f.TotalDebe = totalDebe;
        f.TotalHaber = totalHaber;
        f.TextoIncidencias = QStringLiteral("El asiento no cuadra");
        return 5;
    }

    // From here on the entry is written, all of it or nothing.
    db::UnidadTrabajo unidad(ConexionContabilidad(FicherosPropios));
    // 5. Number.
    const bool nuevo = f.Documento == 0;
    // Whether the entry is new was noted before this line, because Documento is no longer 0
    // afterwards. A simulation draws no number.
    if (!f.Simulacion && nuevo) f.Documento = SiguienteAsiento(FicherosPropios, f.Periodo, f.Serie);
    // 6. Previous entry: only the one this document's link names. A number
    // just drawn is used only while free (the header's insert moves on from
    // one taken), so whatever stands there is another document's.
    const int cabeceras = F(FicherosPropios, 6), tlineas = F(FicherosPropios, 7);
    if (!f.VienedeFacturas) {
        // An existing entry is removed before it is written again. A result other than 0 means
        // that the period is closed, and the return leaves the unit of work unconfirmed.
        if (!nuevo && BorrarAsiento(FicherosPropios, f.Periodo, f.Serie, f.Documento, f.Simulacion)) {
            f.TextoIncidencias = QString::fromUtf8(contab::kCerrado);
            return 3;
        }
    } else if (!f.Simulacion && !f.SoloChequeoAsiento) {
        // Only the lines go: the header stays, and its totals are updated after the new lines are
        // in.
        const TablaFichero t = AbrirTablaFichero(tlineas);
        t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ? AND %4 = ?")
                       .arg(t.Nombre, t.Col(QStringLiteral("EJE")), t.Col(QStringLiteral("SER")),
                            t.Col(QStringLiteral("COD"))),
                   {f.Periodo, f.Serie, f.Documento});
    }
    // 7. A simulation ends here.
    if (f.Simulacion) return 0;

    // 11. Header: one row with its VAT-book data and its totals.
    if (!f.VienedeFacturas) {
        // Names and values are two parallel lists matched by position alone, so a field added to
        // one must be added to the other at the same place. FECFAC falls back on the posting date,
        // and CLAVE on 1.
        QStringList campos{QStringLiteral("FEC,DOB,DES,ASITIP,TIPFAC,CLIPRO,FAC,IMP,TOTFAC,NOMCLI,CIFCLI,TIPINT,INT340,"
                                          "PROIVA,ENMET,TRAINM,FECFAC,CLAVE")};
        QStringList valores{N(f.Fecha), dob, descCP, N(emitida ? 1 : 2), N(clase), f.CuentaCP, f.Factura, R(f.Suplidos),
                            R(f.Total), f.NombreCP, f.CifCP, N(1), contab::Marca(f.Intra340), contab::Marca(f.Prorrata),
                            contab::Marca(f.Metalico), contab::Marca(f.Inmueble),
                            N(f.FechaFactura ? f.FechaFactura : f.Fecha), N(f.ClaveOper ? f.ClaveOper : 1)};
        double bases = 0, cuotas = 0, recargos = 0;
        // Six arrays of four slots give 24 values, in the very order of the columns from BIVA1 to
        // CREC4 named below. Changing the order of the arrays would put amounts in the wrong
        // columns.
        for (const auto* lista : {&f.BaseIVA, &f.PorcentajeIVA, &f.CuotaIVA, &f.BaseRecargo, &f.PorcentajeRecargo,
                                  &f.CuotaRecargo})
            for (int i = 1; i <= 4; ++i) valores << R((*lista)[size_t(i)]);
        for (int i = 1; i <= 4; ++i) {
            bases += f.BaseIVA[size_t(i)];
            cuotas += f.CuotaIVA[size_t(i)];
            recargos += f.CuotaRecargo[size_t(i)];
        }
        campos << QStringLiteral("BIVA1,BIVA2,BIVA3,BIVA4,PIVA1,PIVA2,PIVA3,PIVA4,CIVA1,CIVA2,CIVA3,CIVA4,BREC1,BREC2,"
                                 "BREC3,BREC4,PREC1,PREC2,PREC3,PREC4,CREC1,CREC2,CREC3,CREC4,TOTBAS,TOTCUO");
        // TOTCUO joins VAT and surcharge: quotas of 21 and 5.2 give 26.2.
        valores << R(RedondearImporte(bases))
                << R(RedondearImporte(RedondearImporte(cuotas) + RedondearImporte(recargos)));
        double gasing = 0;
        for (int i = 1; i <= 10; ++i) gasing = RedondearImporte(gasing + f.ImporteGI[size_t(i)]);
        campos << QStringLiteral("GASING,TIPRET,BASRET,PORRET,CUORET,CTARET,TIPVEN,CTAVEN,JUS,TER,SUB3,CONTES");
        // CTARET is filled only for trOtras, where the account comes from the invoice; for the
        // other kinds it is left empty.
        valores << R(gasing) << N(int(f.TipoRetencion)) << R(f.BaseRetencion) << R(f.PorcentajeRetencion)
                << R(f.CuotaRetencion) << (f.TipoRetencion == trOtras ? ctaRetencion : QString()) << f.TipoVencimiento
                << f.CuentaCobroPago << f.Justificante << f.Tercero << f.ProvAduana << f.NumeroDUA;
        if (f.NumFacturasAgrupacion != 0) {
            campos << QStringLiteral("FAC340,PRI340,ULT340");
            valores << N(f.NumFacturasAgrupacion) << f.PrimeraFactura << f.UltimaFactura;
        }
        if (!emitida && f.PorIVADeducible != 0) {
            campos << QStringLiteral("IMP2");
            valores << R(f.PorIVADeducible);
        }
        // With SoloChequeoAsiento no lines are written, so the header gets no debit and credit
        // totals either.
        if (!f.SoloChequeoAsiento) {
            campos << QStringLiteral("DEB,HAB");
            valores << R(totalDebe) << R(totalHaber);
        }
        // The values travel as a list: a name or description holding "ÿ" is stored whole.
        contab::InsertarCabecera(FicherosPropios, f.Periodo, f.Serie, f.Documento, nuevo, campos.join(QLatin1Char(',')),
                                 valores);
    }
    // Built after the header, since its insert can settle on another number than the one drawn.
    // The rows below all start their key with it.
    const QStringList claveFinal = {f.Periodo, f.Serie, N(f.Documento)};
    // 12. Lines, each one row: the number's lines were free or removed above.
    if (!f.SoloChequeoAsiento) {
        for (size_t i = 0; i < lineas.size(); ++i) {
            const Linea& l = lineas[i];
            const QStringList k = QStringList(claveFinal) << N(int(i) + 1);
            // The last line is the counterparty's, and it alone carries the third party in TER.
            // The list is never empty, as that line is added without a condition.
            if (i + 1 < lineas.size())
                contab::InsertarFila(tlineas, k, QStringLiteral("CTA,FEC,DES,CONTRA,DOB,JUS,DEB,HAB"),
                                       QStringList({l.Cuenta, N(f.Fecha), l.Descripcion, l.Contra, dob, f.Justificante,
                                              R(l.Debe), R(l.Haber)}));
            else
                contab::InsertarFila(tlineas, k, QStringLiteral("CTA,FEC,DES,DOB,JUS,TER,DEB,HAB,CONTRA"),
                                       QStringList({l.Cuenta, N(f.Fecha), l.Descripcion, dob, f.Justificante, f.Tercero,
                                              R(l.Debe), R(l.Haber), l.Contra}));
        }
    }
    // 14. Totals.
    f.TotalDebe = totalDebe;
    // The totals reach Factura only now; a simulation, which has already returned, leaves them as
    // the caller had them.
    f.TotalHaber = totalHaber;
    // Here the header was already there and was not written above, so just its totals are changed.
    if (f.VienedeFacturas && !f.SoloChequeoAsiento)
        contab::ModificarComprobado(cabeceras, claveFinal, QStringLiteral("DEB,HAB"), QStringList({R(totalDebe), R(totalHaber)}));
    if (!f.VienedeFacturas) {
        // 16. Income and expense register.
        const int registro = F(FicherosPropios, 59);
        for (int i = 1; i <= 100; ++i) {
            const size_t k = size_t(i);
            // The row number is the slot, not a running count: with slots 1 and 3 filled, the rows
            // are 1 and 3.
            if (f.SubcuentaGI[k].isEmpty() || f.ImporteGI[k] == 0) continue;
            const QStringList c = QStringList(claveFinal) << N(i);
            contab::InsertarFila(registro, c, QStringLiteral("CTA,CON,IMP,FEC"),
                              QStringList({f.SubcuentaGI[k], f.ConceptoGI[k].isEmpty() ? descGI : f.ConceptoGI[k],
                                     R(f.ImporteGI[k]), N(f.Fecha)}));
        }
        // 17. Due dates.
        const int vencimientos = F(FicherosPropios, 27);
        for (int j = 1; j <= 30; ++j) {
            const size_t k = size_t(j);
            // An amount of 0 marks an unused slot; a date alone does not make a due date.
            if (f.ImporteVencimiento[k] == 0) continue;
            const QStringList c = QStringList(claveFinal) << N(j);
            contab::InsertarFila(vencimientos, c, QStringLiteral("CLIPRO,FEC,FAC,VEN,IMP,TIP,DIAPLA,COBPAG,TIPVEN,CON"),
                              QStringList({f.CuentaCP, N(f.Fecha), f.Factura, N(f.FechaVencimiento[k]),
                                     R(f.ImporteVencimiento[k]), N(emitida ? 1 : 2), N(f.DiasVencimiento[k]),
                                     f.CuentaCobroPago, f.TipoVencimiento, descCP}));
        }
        // 18. Analytic distribution.
        const int analitica = F(FicherosPropios, 25);
        for (int j = 1; j <= 20; ++j) {
            const size_t k = size_t(j);
            if (f.SubcuentaExplotacion[k].isEmpty() || f.ImporteExplotacion[k] == 0) continue;
            const QStringList c = QStringList(claveFinal) << N(j);
            // The amount goes to IMPHAB for issued and to IMPDEB for received invoices, with "0"
            // in the other column.
            const QString imp = R(f.ImporteExplotacion[k]), cero = QStringLiteral("0");
            contab::InsertarFila(analitica, c,
                              QStringLiteral("CTA,GRU,SUB,TABREP,IMPDEB,IMPHAB,DOB,FEC,CLIPRO,DES,JUS,CONTRA"),
                              QStringList({f.SubcuentaExplotacion[k], f.GrupoExplotacion[k], N(f.SubgrupoExplotacion[k]),
                                     f.TablaExplotacion[k], emitida ? cero : imp, emitida ? imp : cero, dob,
                                     N(f.Fecha), f.CuentaCP, descCP, f.Justificante, f.CuentaCP}));
        }
        // 19. Justification.
        const int justificacion = F(FicherosPropios, 80);
        for (int j = 1; j <= 20; ++j) {
            const size_t k = size_t(j);
            if (f.SubcuentaJustificacion[k].isEmpty() || f.ImporteJustificacion[k] == 0) continue;
            const QStringList c = QStringList(claveFinal) << N(j);
            // DEBHAB tells the side by number: 2 for issued invoices, 1 for received ones, in line
            // with the sides of the income and expense lines.
            contab::InsertarFila(justificacion, c,
                              QStringLiteral("CTA,ORG,PRO,IMP,SUB,FEC,DOB,CLIPRO,JUS,CONTRA,DES,EST,DEBHAB"),
                              QStringList({f.SubcuentaJustificacion[k], N(f.OrganismoJustificacion[k]),
                                     N(f.ProgramaJustificacion[k]), R(f.ImporteJustificacion[k]),
                                     N(f.SubprogramaJustificacion[k]), N(f.Fecha), dob, f.CuentaCP, f.Justificante,
                                     f.CuentaCP, descCP, N(f.EstadoJustificacion[k]), N(emitida ? 2 : 1)}));
        }
        // 20. The counterparty's sub-account.
        if (!f.NoCrearCuenta) {
            RegistroCuenta c;
            InicializarRegistroCuenta(c);
            c.NCuenta = f.CuentaCP;
            c.Nombre = f.NombreCP;
            c.Nif = f.CifCP;
            c.Comercial = f.ComercialCP;
            c.Direccion = f.DomicilioCP;
            c.Postal = f.PostalCP;
            c.Poblacion = f.PoblacionCP;
            c.Provincia = f.ProvinciaCP;
            c.Telefono = f.TelefonoCP;
            c.Tipo = emitida ? ctCliente : ctProveedor;
            c.NoRegrabar = false;
            // Dividing by 10000 leaves the year: 20071231 gives 2007 and false, 20080101 gives
            // 2008 and true.
            const bool plan2008 = f.Fecha / 10000 >= 2008;
            // Joins every value handed over that can differ between invoices. The same customer
            // with the same data is thus written once in a run, while a changed address makes
            // another text and is written again. A field added to the record above belongs here
            // too, or a change in it would be skipped.
            const QString escrita = QStringList{QString::number(int(plan2008)), c.NCuenta, c.Nombre, c.Nif, c.Comercial,
                                                c.Direccion, QString::number(c.Postal), c.Poblacion, c.Provincia,
                                                c.Telefono, QString::number(int(c.Tipo))}
                                        .join(kSepCon);
            // Without run data the sub-account is written for each invoice. The callback keeps the
            // bare pointer, so Datos must live until the commit has run.
            if (!Datos || !Datos->SubcuentasEscritas.count(escrita)) {
                CrearSubcuenta(FicherosPropios, plan2008, c);
                // Known as written only once it is committed.
                if (Datos)
                    db::UnidadTrabajo::DespuesDeConfirmar([Datos, escrita] { Datos->SubcuentasEscritas.insert(escrita); });
            }
        }
    }
    // Every earlier way out, by return or by exception, passes by this call, so a half-written
    // entry is never confirmed.
    unidad.Confirmar();
    return 0;
}

}  // namespace vkt
