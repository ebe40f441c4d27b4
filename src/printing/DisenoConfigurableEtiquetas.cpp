// Header and footer labels of the designed layouts (DisenoConfigurable.h).
#include <algorithm>

#include "data/Comprobaciones.h"
#include "data/FechasHoras.h"
#include "data/Importes.h"
#include "data/Textos.h"
#include "printing/DisenoConfigurableInterno.h"
#include "reporting/EjecutorModelos.h"

namespace vkt::disenado {

namespace {

// Labels are reached by name alone, and the three helpers here differ only in the runner
// operation: 16 writes one label, 21 one memo, 7 takes a whole name prefix.
void Texto(const QString& nombre, const QString& valor) { ImprimirModeloRave(16, nombre, valor, true); }
void Memo(const QString& nombre, const QString& valor) { ImprimirModeloRave(21, nombre, valor, true); }
void VaciarPrefijo(const QString& prefijo) { ImprimirModeloRave(7, prefijo, QString(), true); }
// Hides a rectangle or line; a model without it is not told about (the
// runner's operation 8 reads its message switch the other way round, so the
// backend is asked directly).
void OcultarGrafico(const QString& nombre) { MotorModelos().VisibleGrafico(nombre, false); }

// Every VAT group of the footer reaches the page (the print data keep them
// all, so a document's four rates print four groups and add up).
int GruposIva(const TDatosPie& p) { return std::clamp(p.NumIvas, 0, MaxFilasIVA); }

// The label number of VAT group i: a single group goes under 2 when the
// model has a text for it there.
int NumeroGrupo(const TEjecucion& e, const QString& prefijo, int i) {
    // The test looks only at the base label, so a model that has prefijo + "BaseIva2" takes the
    // rate, quota and surcharge of a single group under number 2 as well. With two or more groups
    // each keeps its own number.
    if (GruposIva(e.Pie) == 1 && e.Pagina.Tiene(prefijo + QStringLiteral("BaseIva2"))) return 2;
    return i;
}

}  // namespace

// A zero becomes an empty text, so its label prints blank instead of a zero amount. The comparison
// is exact: a tiny nonzero value is still formatted, and negative values print too.
QString Importe(double x) { return x == 0 ? QString() : ImporteTexto(true, x); }
QString Numero(double x) { return x == 0 ? QString() : FormatearImporte(x); }
QString Entero(int x) { return x == 0 ? QString() : QString::number(x); }

bool TPaginaModelo::Tiene(const QString& Nombre) const {
    // The whole name has to match: "EtiBaseIva2" finds "ETIBASEIVA2" but not "EtiBaseIva21".
    return std::any_of(Componentes.begin(), Componentes.end(),
                       [&](const Componente& c) { return c.Nombre.compare(Nombre, Qt::CaseInsensitive) == 0; });
}

bool TPaginaModelo::DatoTexto(const QString& Campo) const {
    // For Campo "lote" the mark is "[LOTE]". An element whose text is " [Lote] " matches after
    // trimming and upper-casing; one reading "Lote: [LOTE]" does not, because the field must be
    // the element's entire text.
    const QString marca = QLatin1Char('[') + Campo.toUpper() + QLatin1Char(']');
    return std::any_of(Componentes.begin(), Componentes.end(), [&](const Componente& c) {
        return c.Tipo == report::TipoElemento::Texto && c.Texto.trimmed().toUpper() == marca;
    });
}

// Works from the component list read from the layout file, so e.Pagina has to be filled before the
// call. Plain text elements are left alone here; the footers clear those separately with
// VaciarPrefijo.
void OcultarPorPrefijo(const TEjecucion& e, const QString& Prefijo) {
    for (const TPaginaModelo::Componente& c : e.Pagina.Componentes) {
        if (!c.Nombre.startsWith(Prefijo, Qt::CaseInsensitive)) continue;
        // Boxes and lines have no text to empty, so they are made invisible; memos stay visible
        // and lose their content.
        if (c.Tipo == report::TipoElemento::Caja || c.Tipo == report::TipoElemento::Linea)
            OcultarGrafico(c.Nombre);
        else if (c.Tipo == report::TipoElemento::Memo)
            Memo(c.Nombre, QString());
    }
}

void EtiquetasNumeroDocumento(const TDatosDocumento& d, const QString& Prefijo) {
    Texto(QStringLiteral("EtiFecha"), FechaTexto(d.Fecha));
    Texto(QStringLiteral("EtiAnoDocumento"), Entero(d.AnoDocumento));
    Texto(QStringLiteral("EtiSerieDocumento"), d.SerieDocumento);
    Texto(QStringLiteral("EtiCodigoDocumento"), Entero(d.CodigoDocumento));
    const QString txt[] = {d.TxtDocumento1, d.TxtDocumento2, d.TxtDocumento3, d.TxtDocumento4,
                           d.TxtDocumento5, d.TxtDocumento6, d.TxtDocumento7, d.TxtDocumento8};
    // The array counts from 0 and the labels from 1, so txt[0] goes to "EtiTxtDocumento1". Only
    // that first text takes the prefix, which is written even when the text itself is empty.
    for (int i = 0; i < 8; ++i) Texto(QStringLiteral("EtiTxtDocumento%1").arg(i + 1), i == 0 ? Prefijo + txt[i] : txt[i]);
}

// Fills the labels first and clears prefixes afterwards. The order matters: a clearing that covers
// a label written earlier wins, which is what the unvalued delivery note near the end relies on.
void AsignarEtiquetasCabecera(const TEjecucion& e) {
    const TDatosDocumento& d = e.Documento;
    // The output goes along with the two background flags because one of them means "every output
    // except the printer" and cannot be decided without it.
    AsignarEtiquetasEmpresa(OpcionesFondo{e.Partes.FondoSalvoImpresora, e.Partes.FondoSiempre}, e.Tipo, e.Salida,
                            e.Empresa, d);
    if (!e.Factura && !e.Agrupado) Texto(QStringLiteral("EtiTextoCopia"), e.TextoCopia);
    AsignarEtiquetasCliente(e.Cliente);

    EtiquetasNumeroDocumento(d);
    Texto(QStringLiteral("EtiSuPedido"), d.SuPedido);
    Texto(QStringLiteral("EtiSuPedidoFecha"), d.SuPedidoFecha);
    if (!e.Factura) {
        Texto(QStringLiteral("EtiTextoEntregado"), d.TextoEntregado);
        Texto(QStringLiteral("EtiTextoRemitido"), d.TextoRemitido);
    }
    // A representative code of 0 means there is none: the code label and the combined
    // code-and-name label are then not written at all, while the name label is written with
    // whatever the name holds.
    if (d.CodRepresentante != 0) Texto(QStringLiteral("EtiCodRepresentante"), QString::number(d.CodRepresentante));
    Texto(QStringLiteral("EtiNomRepresentante"), d.NomRepresentante);
    if (d.CodRepresentante != 0)
        Texto(QStringLiteral("EtiCodNomRepresentante"),
              QString::number(d.CodRepresentante) + QLatin1Char(' ') + d.NomRepresentante);
    // Only invoices carry these six texts; txt 1 to 6 go to "EtiTxtAlbFactura1" to
    // "EtiTxtAlbFactura6".
    if (e.Factura) {
        const QString alb[] = {d.TxtAlbFactura1, d.TxtAlbFactura2, d.TxtAlbFactura3,
                               d.TxtAlbFactura4, d.TxtAlbFactura5, d.TxtAlbFactura6};
        for (int i = 0; i < 6; ++i) Texto(QStringLiteral("EtiTxtAlbFactura%1").arg(i + 1), alb[i]);
    }

    // The titles of the other document kinds.
    for (const char* t : {"TituloPresupuesto", "TituloProforma", "TituloPedido",
                          e.Factura ? "TituloAlbaran" : "TituloFactura", "TituloProveedor", "TitProforma", "Fondo"})
        VaciarPrefijo(QString::fromLatin1(t));

    // The discount heading follows the lines: it appears only when the document has a line
    // discount. Without one, the two column lines drawn around it are hidden too, except on the
    // grouped model, where they are left as designed.
    if (d.HayDtoDetalle) {
        Texto(QStringLiteral("DetTituloDescuentoSiHay"), QStringLiteral("%Dto."));
    } else {
        Texto(QStringLiteral("DetTituloDescuentoSiHay"), QString());
        if (!e.Agrupado) {
            OcultarGrafico(QStringLiteral("LineaDtoCabDetalle"));
            OcultarGrafico(QStringLiteral("LineaDtoDetDetalle"));
        }
    }
    // This must stay after the discount heading above, which also begins with "Det": an unvalued
    // delivery note loses it together with the other detail headings. Invoices are exempt whatever
    // Valorado says.
    if (!e.Factura && !e.Valorado) VaciarPrefijo(QStringLiteral("Det"));
    // The model itself holds the copy text, so a further copy needs no action and only the first
    // print has to blank it.
    if (e.Factura && !e.EsCopia) Texto(QStringLiteral("CabFacCopia"), QString());
}

void EtiquetasBanco(const TDatosPie& p, const QString& Prefijo) {
    // The prefix selects the label set: "Eti" gives "EtiCCC", "EtiRet" gives "EtiRetCCC".
    auto T = [&](const char* nombre, const QString& valor) { Texto(Prefijo + QString::fromLatin1(nombre), valor); };
    // ImpCCC alone decides whether the account is printed. When it is 0 the individual bank labels
    // are not touched here, so they show whatever they held before the call.
    if (p.ImpCCC != 0) {
        // An empty account is not sent through the IBAN formatting; its formatted label is simply
        // left unwritten.
        if (!p.CCC.isEmpty()) T("CCCFormato", NormalizarIBAN(p.CCC, true));
        T("Banco_CCC", p.Banco_CCC);
        T("CCC", p.CCC);
        T("BIC", p.BIC);
        T("CodigoEntidad", p.Entidad);
        T("NombreEntidad", p.NombreEntidad);
        T("CodigoSucursal", p.Sucursal);
        T("NombreSucursal", p.NombreSucursal);
        T("DC", p.DC);
        T("DCAsteriscos", p.DCAsteriscos);
        T("CuentaBancaria", p.CuentaBancaria);
        T("CCCAsteriscos", p.CCCAsteriscos);
        T("CCCFormatoAsteriscos", p.CCCFormatoAsteriscos);
        T("FPagoCCCAsteriscos", p.FPagoDescripcion + QStringLiteral(" - IBAN: ") + p.CCCAsteriscos);
        T("FPagoCCCFormatoAsteriscos", p.FPagoDescripcion + QStringLiteral(" - IBAN: ") + p.CCCFormatoAsteriscos);
    } else {
        // The same two labels serve both cases, so a model needs only one of them: here it shows
        // the payment method without the " - IBAN: " tail.
        T("FPagoCCCAsteriscos", p.FPagoDescripcion);
        T("FPagoCCCFormatoAsteriscos", p.FPagoDescripcion);
    }
}

namespace {

void PieAlbaran(const TEjecucion& e) {
    const TDatosPie& p = e.Pie;
    // Prefixes of footer and header parts that belong to other document kinds. They are walked
    // twice: once to hide graphics and empty memos from the page list, once to clear their texts
    // through the runner.
    const char* const otros[] = {"PiePre", "PiePed", "PieFac", "CabPre", "CabPed", "CabFac"};
    for (const char* o : otros) OcultarPorPrefijo(e, QString::fromLatin1(o));
    Memo(QStringLiteral("MemoSujetoPasivo"), QString());
    Texto(QStringLiteral("TitTxtTotal"), QStringLiteral("TOTAL ALBARAN"));
    for (const char* o : otros) VaciarPrefijo(QString::fromLatin1(o));

    Texto(QStringLiteral("EtiSuma"), Importe(p.Suma));
    // The amount decides whether there is a discount. A discount given as a plain amount has a
    // percentage of 0 and prints without one; with no discount at all its heading goes too, except
    // on the grouped model.
    if (p.ImpDescuento != 0) {
        if (p.PorDescuento != 0) Texto(QStringLiteral("EtiPorDescuento"), Numero(p.PorDescuento) + QLatin1Char('%'));
        Texto(QStringLiteral("EtiImpDescuento"), Importe(p.ImpDescuento));
    } else if (!e.Agrupado) {
        VaciarPrefijo(QStringLiteral("PieTituloDescuentoSiHay"));
    }
    Texto(QStringLiteral("EtiPortes"), Importe(p.Portes));

    // VAT groups are packed from slot 1, so the loop starts there and slot 0 of the table is not
    // read.
    for (int i = 1; i <= GruposIva(p); ++i) {
        const RDesgloseIVA& g = p.TablaIva[size_t(i)];
        const int d = NumeroGrupo(e, QStringLiteral("Eti"), i);
        Texto(QStringLiteral("EtiBaseIva%1").arg(d), Importe(g.Base));
        // A group at rate 0 still prints its base, but gets neither a percentage nor an "IVA ..."
        // title.
        if (g.PorIva != 0) {
            Texto(QStringLiteral("EtiPorIva%1").arg(d), Numero(g.PorIva) + QLatin1Char('%'));
            Texto(QStringLiteral("TituloPorIva%1").arg(d),
                  QStringLiteral("IVA ") + Numero(g.PorIva) + QLatin1Char('%'));
        }
        Texto(QStringLiteral("EtiCuotaIva%1").arg(d), Importe(g.CuoIva));
        if (g.PorRec != 0) Texto(QStringLiteral("EtiPorRec%1").arg(d), Numero(g.PorRec) + QLatin1Char('%'));
        Texto(QStringLiteral("EtiCuotaRec%1").arg(d), Importe(g.CuoRec));
    }
    Texto(QStringLiteral("EtiBaseimponibleTotal"), Importe(p.BaseImponibleTotal));
    Texto(QStringLiteral("EtiTotalIVA"), Importe(p.TotalIva));
    Texto(QStringLiteral("EtiTotalRecargo"), Importe(p.TotalRecargo));
    Texto(QStringLiteral("EtiTotal"), Importe(p.Total));
    // Without this test a total of 0, which formats as an empty text, would leave a lone euro
    // sign.
    if (p.Total != 0 && !e.Agrupado)
        Texto(QStringLiteral("EtiTotalMasMoneda"), Importe(p.Total) + QStringLiteral(" €"));
    if (p.FPagoCodigo != 0) Texto(QStringLiteral("EtiFPagoCodigo"), QString::number(p.FPagoCodigo));
    Texto(QStringLiteral("EtiFPagoDescripcion"), p.FPagoDescripcion);
    // At most twelve extra totals are printed: a count of 15 prints the first 12, and 0 or less
    // prints none. Slots count from 1 here as well.
    for (int i = 1; i <= std::min(p.NTotales, 12); ++i) {
        Texto(QStringLiteral("EtiTxtTotales%1").arg(i), p.TxtTotales[size_t(i)]);
        Texto(QStringLiteral("EtiImpTotales%1").arg(i), Importe(p.ImpTotales[size_t(i)]) + QStringLiteral(" €"));
    }
}

void PieFactura(const TEjecucion& e) {
    const TDatosPie& p = e.Pie;
    const TDatosDocumento& d = e.Documento;
    // A model may hold two footers, one for invoices with retention. Prefix P picks the label set
    // once, so the suma goes to "EtiRetSuma" or to "EtiSuma", never to both.
    const QString P = p.SiRetencion ? QStringLiteral("EtiRet") : QStringLiteral("Eti");
    auto T = [&](const char* nombre, const QString& valor) { Texto(P + QString::fromLatin1(nombre), valor); };

    const char* const otros[] = {"PiePre", "PiePed", "PieAlb", "CabPre", "CabPed", "CabAlb"};
    for (const char* o : otros) OcultarPorPrefijo(e, QString::fromLatin1(o));
    for (const char* o : otros) VaciarPrefijo(QString::fromLatin1(o));
    // Both memos are emptied first; a series of type 6 then fills the one that belongs to the
    // chosen footer further down.
    Memo(QStringLiteral("MemoSujetoPasivo"), QString());
    Memo(QStringLiteral("MemoRetSujetoPasivo"), QString());

    T("TitTxtTotal", QStringLiteral("TOTAL FACTURA"));
    if (d.CriterioCaja) T("CriterioDeCaja", QStringLiteral("Régimen especial del criterio de caja."));
    T("Suma", Importe(p.Suma));
    if (p.ImpDescuento != 0) {
        if (p.PorDescuento != 0) T("PorDescuento", Numero(p.PorDescuento) + QLatin1Char('%'));
        T("ImpDescuento", Importe(p.ImpDescuento));
    } else {
        // Both headings are cleared without asking which footer is in use.
        VaciarPrefijo(QStringLiteral("PieTituloDescuentoSiHay"));
        VaciarPrefijo(QStringLiteral("PieRetTituloDescuentoSiHay"));
    }
    // These three labels keep the plain "Eti" prefix even when the invoice has retention.
    Texto(QStringLiteral("EtiImporteComercial"), Importe(p.Sumacomercial));
    Texto(QStringLiteral("EtiEcotasa"), Importe(p.Ecotasa));
    Texto(QStringLiteral("EtiPortes"), Importe(p.Portes));

    const bool tipo6 = d.TipoSerie == 6;
    // The asterisk ties each rate to the reverse-charge note written into the memo after the loop;
    // marker and note depend on the same test.
    const QString marca = tipo6 ? QStringLiteral("%(*)") : QStringLiteral("%");
    for (int i = 1; i <= GruposIva(p); ++i) {
        const RDesgloseIVA& g = p.TablaIva[size_t(i)];
        // The lookup uses P, so with retention the question is whether the page has
        // "EtiRetBaseIva2".
        const QString n = QString::number(NumeroGrupo(e, P, i));
        Texto(P + QStringLiteral("BaseIva") + n, Importe(g.Base));
        if (tipo6 || g.PorIva != 0) {
            // Numero turns 0 into an empty text, so the zero is spelled out: a type 6 series at
            // rate 0 prints "0%(*)". On other series a rate of 0 skips this block.
            const QString tasa = g.PorIva == 0 ? QStringLiteral("0") : Numero(g.PorIva);
            Texto(P + QStringLiteral("PorIva") + n, tasa + marca);
            Texto(P + QStringLiteral("TituloPorIva") + n, QStringLiteral("IVA ") + tasa + marca);
        }
        Texto(P + QStringLiteral("CuotaIva") + n, Importe(g.CuoIva));
        if (g.PorRec != 0) Texto(P + QStringLiteral("PorRec") + n, Numero(g.PorRec) + QLatin1Char('%'));
        Texto(P + QStringLiteral("CuotaRec") + n, Importe(g.CuoRec));
    }
    if (tipo6)
        Memo(p.SiRetencion ? QStringLiteral("MemoRetSujetoPasivo") : QStringLiteral("MemoSujetoPasivo"),
             QStringLiteral("(*) \"Factura no sujeta a IVA por inversión del sujeto pasivo, en virtud del "
                            "artículo 5. cuatro.f). De la Ley 7/2012\""));

    T("BaseimponibleTotal", Importe(p.BaseImponibleTotal));
    T("TotalIVA", Importe(p.TotalIva));
    T("TotalRecargo", Importe(p.TotalRecargo));
    T("Total", Importe(p.Total));
    if (p.Total != 0) T("TotalMasMoneda", Importe(p.Total) + QStringLiteral(" €"));
    if (p.FPagoCodigo != 0) T("FPagoCodigo", QString::number(p.FPagoCodigo));
    T("FPagoDescripcion", p.FPagoDescripcion);

    EtiquetasBanco(p, P);

    T("CadenaVto", p.CadenaVto);
    // The labels go up to 10 due dates; the clamp also turns a negative count into 0, which the
    // test after the loop treats as no due dates.
    const int vtos = std::clamp(p.NVtos, 0, 10);
    for (int i = 1; i <= vtos; ++i) {
        const QString n = QString::number(i);
        const QString importe = Importe(p.ImpVto[size_t(i)]) + QStringLiteral("€");
        Texto(P + QStringLiteral("NumVto") + n, n + QLatin1Char(')'));
        // A due date of 0 means no date. The labels composed with the date are then left
        // unwritten, while the short date, concept and amount still are. With a date, the first
        // composed label reads "1)  date  amount€" and the second drops the number.
        if (p.FechaVto[size_t(i)] != 0) {
            const QString fecha = FechaTexto(p.FechaVto[size_t(i)]);
            Texto(P + QStringLiteral("FechaVto") + n, fecha);
            Texto(P + QStringLiteral("Cad1Vencimiento") + n,
                  n + QStringLiteral(")  ") + fecha + QStringLiteral("  ") + importe);
            Texto(P + QStringLiteral("Cad2Vencimiento") + n, fecha + QStringLiteral("  ") + importe);
        }
        Texto(P + QStringLiteral("FechaVtoCorto") + n, p.FechaVtoCorto[size_t(i)]);
        Texto(P + QStringLiteral("ConceptoVto") + n, p.ConceptoVto[size_t(i)]);
        Texto(P + QStringLiteral("ImpVto") + n, importe);
    }
    if (vtos == 0) {
        VaciarPrefijo(QStringLiteral("PieTituloVencimientos"));
        VaciarPrefijo(QStringLiteral("PieRetTituloVencimientos"));
    }

    if (p.BaseRetencion != 0) T("BaseRetencion", Importe(p.BaseRetencion));
    if (p.PorRetencion != 0) T("PorRetencion", Numero(p.PorRetencion) + QLatin1Char('%'));
    if (p.CuotaRetencion != 0) T("CuotaRetencion", Importe(p.CuotaRetencion));
    // Written with the plain prefix and regardless of ImpCCC, so the entity name also shows when
    // the bank block above did not print it or wrote it under "EtiRet".
    Texto(QStringLiteral("EtiNombreEntidad"), p.NombreEntidad);
    for (int i = 1; i <= std::min(p.NTotales, 12); ++i) {
        Texto(QStringLiteral("EtiTxtTotales%1").arg(i), p.TxtTotales[size_t(i)]);
        Texto(QStringLiteral("EtiImpTotales%1").arg(i), Importe(p.ImpTotales[size_t(i)]) + QStringLiteral(" €"));
    }
}

}  // namespace

// The labels of one document kind only are filled; the grouped delivery note goes through
// PieAlbaran too, which tests Agrupado itself.
void AsignarEtiquetasPie(const TEjecucion& e) {
    if (e.Factura)
        PieFactura(e);
    else
        PieAlbaran(e);
}

}  // namespace vkt::disenado
