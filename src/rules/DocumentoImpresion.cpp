// Header, footer and totals box of a printed document (declared in
// DatosImpresion.h).
#include <QStringList>

#include "app/Aplicacion.h"
#include "data/Comprobaciones.h"
#include "data/FechasHoras.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Poblaciones.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "rules/ConsultasReglas.h"
#include "rules/DatosImpresion.h"
#include "rules/ParametrosActual.h"
#include "rules/TextosImpresion.h"

namespace vkt {

namespace {

using campo::Ent;
using campo::Marca;
using campo::Rea;
using campo::Txt;
// Overload for column names put together at run time, as the VAT loop below does with "BIVA" + n.
double Rea(int f, const QString& c) { return campo::Valor(f, c).toDouble(); }
// Whether the open table of the file has the column (files kept elsewhere: no).
bool TieneCampo(int f, const QString& c) {
    // A file that cannot be opened (non-zero result) or a slot without a data set counts as not
    // having the column, so callers can test an optional column before reading it.
    TAplicacion& app = AplicacionObligatoria();
    int slot = 0;
    if (app.AbrirFicheroAplicacion(f, slot)) return false;
    const db::TDataSet* ds = app.DataSetDeSlot(slot);
    return ds && ds->ExisteCampo(c);
}
// Reads a memo column of the record of f last read, so it must run before another record of that
// file is loaded. The text starts empty and loses its trailing line ends.
QString SinLineasFinales(int f, const char* c) {
    QString t;
    LeerCampoMemo(f, QString::fromLatin1(c), t);
    return QuitarLineasFinales(t);
}
// Loads the record and so replaces the one last read from Fichero: take whatever is still needed
// from that file before calling. A code that is not found gives an empty name.
QString Nombre(int Fichero, int Codigo) { return LeerRegistro1(Fichero, Codigo) ? Txt(Fichero, "NOM") : QString(); }
// Gives exactly n characters: non-digits are dropped, short values are padded with zeros on the
// left and long ones lose their end. With n = 4, "12-3" gives "0123", "12345" gives "1234" and an
// empty text gives "0000".
QString Digitos(const QString& t, int n) {
    QString d;
    for (QChar c : t)
        if (c.isDigit()) d += c;
    return d.rightJustified(n, QLatin1Char('0')).left(n);
}
QString FechaDMA(int fecha) { return FechaTexto(double(fecha)); }
// Works on the text of the year, so the leading zero stays: 2007 gives "07". It expects a
// four-digit year.
QString Anyo2(int ano) { return QString::number(ano).mid(2, 2); }


// Appends a customer's order reference and its date ("A | B").
void AnadirSuPedido(TDatosDocumento& d, int AnoPed, int Ped) {
    // An order that is not found, or whose reference is blank, adds nothing at all, so no empty
    // piece is left between two separators.
    if (!LeerRegistro2(42, AnoPed, Ped)) return;
    const QString sped = Txt(42, "SPED");
    if (sped.trimmed().isEmpty()) return;
    // Both texts get their separator on the same test, which keeps the nth date under the nth
    // reference. Testing SuPedido is enough, because a blank reference never gets this far.
    if (!d.SuPedido.isEmpty()) {
        d.SuPedido += QStringLiteral(" | ");
        d.SuPedidoFecha += QStringLiteral(" | ");
    }
    d.SuPedido += sped;
    d.SuPedidoFecha += FechaDMA(Ent(42, "FEC"));
}

// Finds the distinct orders behind the file 18 lines that meet the conditions. The pairs are
// collected and the query closed before AnadirSuPedido starts reading order records, and the
// references come out in year and number order.
void SusPedidos(TDatosDocumento& d, const QStringList& condiciones) {
    auto q = AbrirConsultaReglas(18, QStringLiteral("ANOPED,PED"), QString(), condiciones, 2 /* distinct */);
    std::vector<std::pair<int, int>> pedidos;
    for (; !q->Eof(); q->Next()) pedidos.emplace_back(q->Entero(QStringLiteral("ANOPED")), q->Entero(QStringLiteral("PED")));
    q->Close();
    for (auto [a, p] : pedidos) AnadirSuPedido(d, a, p);
}

}  // namespace

// Fills d and pie from the stored document. The header is read by its key, its values are copied
// out, and only then are the payment method, bank, series, instalments and related documents
// looked up. An unknown type or a document that is not found returns early, with both structures
// at their defaults apart from the few values set at the top.
void DatosImpresionDocumento(int Tipo, int Tienda, int Ano, const QString& Serie, int Codigo,
                             int /*CaracteresDescripcion*/, TDatosDocumento& d, TDatosPie& pie) {
    // SiDatosSuPedido is input carried inside an output structure. It is saved across the reset
    // because the invoice branch near the end tests it to decide whether to look for order
    // references.
    const bool suPedido = d.SiDatosSuPedido;
    d = TDatosDocumento{};
    d.SiDatosSuPedido = suPedido;
    // Printing the company header is the starting point; only the series record read further down
    // turns it off.
    d.ImpCabSerie = true;
    pie = TDatosPie{};
    pie.DCAsteriscos = QStringLiteral("**");

    const FicherosDocumento k = FicherosDe(Tipo);
    if (k.Cabecera == 0) return;
    const int f = k.Cabecera;
    // The key depends on the type: tickets need shop, year, series and number, types with a series
    // need three parts, and the rest need year and number.
    const bool leido = Tipo == tdTique ? LeerRegistro4(f, Tienda, Ano, Serie, Codigo)
                       : k.ConSerie    ? LeerRegistro3(f, Ano, Serie, Codigo)
                                       : LeerRegistro2(f, Ano, Codigo);
    if (!leido) return;
    const RParametrosActual& p = ParametrosActual();

    // Everything of the header first: later reads of other files leave it alone,
    // but reading it in one place keeps the steps below plain.
    QStringList claves;
    // The same key written as query conditions on the line files. It is used for the discount
    // check, for the orders behind a delivery note and for the delivery notes behind an invoice,
    // so it must match the key the header was read with.
    if (Tipo == tdTique) claves << QStringLiteral("TIE=") + QString::number(Tienda);
    claves << QStringLiteral("ANO=") + QString::number(Ano);
    if (k.ConSerie) claves << ItemTexto(QStringLiteral("SER"), Serie);
    claves << QStringLiteral("COD=") + QString::number(Codigo);
    {
        const QString dto = Tipo == tdPedidoProveedor ? QStringLiteral("DTO1") : QStringLiteral("PORDTO");
        auto q = AbrirConsultaReglas(k.Lineas, QStringLiteral("LIN"), dto, claves + QStringList{dto + QStringLiteral("<>0")});
        // One line with a non-zero discount is enough, so only the presence of a first row is
        // checked. Negative discounts count too.
        d.HayDtoDetalle = !q->Eof();
        q->Close();
    }

    // Supplier orders have no customer; their branch reads PRO instead and returns before cliente
    // is used.
    const int cliente = Tipo == tdPedidoProveedor ? 0 : Ent(f, "CLI");
    switch (Tipo) {
    case tdPresupuesto: {
        // The title and remarks are filled for every quote, while the numbering setting is copied
        // only for a proforma. The customer's own mark may still reverse that setting further
        // down.
        const bool proforma = Marca(f, "PROFOR");
        d.Titulo = Txt(f, "DES");
        pie.Observaciones = SinLineasFinales(f, "DESEXT");
        if (proforma) {
            d.Proforma = true;
            d.NumProforma = p.ProformasNumeradas;
        }
        break;
    }
    case tdAlbaran: d.DocumentoEmitirTIcket = 3; break;
    case tdTique: {
        d.Tienda = Ent(f, "TIE");
        pie.PorDtotarjeta = Rea(f, "DTOTAR");
        pie.ImpDtoTarjeta = Rea(f, "IDTOT");
        // The three amounts are added first and rounded once, which removes the binary residue of
        // adding doubles.
        pie.Entregado = RedondearImporte(Rea(f, "IMP1") + Rea(f, "IMP2") + Rea(f, "IMP3"));
        pie.Cambio = Rea(f, "CAM");
        pie.Vendedor = Ent(f, "VEN");
        d.Hora = Ent(f, "HOR");
        const int emi = Ent(f, "DOCEMI");
        // Codes 1 and 3 both become 1, code 2 stays 2 and anything else becomes 0. The value 3 in
        // this field is the one delivery notes get above, so a stored 3 must not be copied as it
        // is.
        d.DocumentoEmitirTIcket = (emi == 1 || emi == 3) ? 1 : emi == 2 ? 2 : 0;
        break;
    }
    }
    d.Fecha = Ent(f, "FEC");
    d.AnoDocumento = Ent(f, "ANO");
    // SerieDocumento stays empty for the other types. The conSerie test in the next block lists
    // the same three types, and the two lists have to change together.
    if (Tipo == tdAlbaran || Tipo == tdFactura || Tipo == tdTique) d.SerieDocumento = Txt(f, "SER");
    d.CodigoDocumento = Ent(f, "COD");

    // Number texts.
    {
        // For shop 2, year 2024, series A and number 15, a multi-shop ticket gives "2.2024.A.15"
        // (1), "A.15" (2), "2024 / 15" (3), "2/2024/A/15" (4), "A/15" (5), "15/24" (6),
        // "A.15.2024" (7) and "A.15/2024" (8).
        const QString A = QString::number(d.AnoDocumento), C = QString::number(d.CodigoDocumento);
        const QString S = d.SerieDocumento, YY = Anyo2(d.AnoDocumento);
        const bool conSerie = Tipo == tdAlbaran || Tipo == tdFactura || Tipo == tdTique;
        // An empty T means no shop prefix. When present it goes into texts 1 and 4 only, the two
        // that start with the year.
        const QString T = (Tipo == tdTique && p.SiMultiTienda) ? QString::number(d.Tienda) : QString();
        if (conSerie) {
            d.TxtDocumento1 = (T.isEmpty() ? QString() : T + '.') + A + '.' + S + '.' + C;
            d.TxtDocumento2 = S + '.' + C;
            d.TxtDocumento4 = (T.isEmpty() ? QString() : T + '/') + A + '/' + S + '/' + C;
            d.TxtDocumento5 = S + '/' + C;
            d.TxtDocumento7 = S + '.' + C + '.' + A;
            d.TxtDocumento8 = S + '.' + C + '/' + A;
        } else {
            d.TxtDocumento1 = A + '.' + C;
            d.TxtDocumento2 = C;
            d.TxtDocumento4 = A + '/' + C;
            d.TxtDocumento5 = C;
            d.TxtDocumento7 = C + '.' + A;
            d.TxtDocumento8 = C + '/' + A;
        }
        // These two forms never show the series, even for types that have one.
        d.TxtDocumento3 = A + QStringLiteral(" / ") + C;
        d.TxtDocumento6 = C + '/' + YY;
    }

    // Header values the later steps use, read before other records of the file.
    struct FilaIVA {
        double base, por, cuo, porRec, cuoRec;
    };
    // Groups with a zero base are skipped and the remaining ones close up: bases in columns 1 and
    // 3 end as rows 1 and 2 of the table. Supplier orders get zero surcharge without PREC or CREC
    // being read.
    std::vector<FilaIVA> grupos;
    for (int i = 1; i <= 4; ++i) {
        const QString n = QString::number(i);
        const double base = Rea(f, "BIVA" + n);
        if (base == 0) continue;
        const bool conRecargo = Tipo != tdPedidoProveedor;
        grupos.push_back({base, Rea(f, "PIVA" + n), Rea(f, "CIVA" + n), conRecargo ? Rea(f, "PREC" + n) : 0,
                          conRecargo ? Rea(f, "CREC" + n) : 0});
    }
    // Copies the groups into the footer table when the branch for the type asks for it; commercial
    // invoices never do. The counter rises before it is used as an index, so rows run from 1 to
    // NumIvas and entry 0 stays unused, which is how TextosTotales reads them.
    auto filasIVA = [&] {
        for (const FilaIVA& g : grupos) {
            if (pie.NumIvas >= MaxFilasIVA) break;
            RDesgloseIVA& r = pie.TablaIva[size_t(++pie.NumIvas)];
            r = RDesgloseIVA{g.base, g.por, g.cuo, g.porRec, g.cuoRec};
        }
    };

    // Supplier orders end here: the customer, bank, series and representative steps below do not
    // apply to them.
    if (Tipo == tdPedidoProveedor) {
        pie.Suma = pie.BaseImponibleTotal = Rea(f, "IMPNET");
        pie.ImporteBruto = Rea(f, "IMPBRU");
        pie.ImpDtoDetalle = Rea(f, "IMPDTO");
        pie.TotalIva = Rea(f, "TOTIVA");
        pie.Total = Rea(f, "TOT");
        const int proveedor = Ent(f, "PRO");
        filasIVA();
        // The payment method comes from the supplier's record, not from the order. If the supplier
        // is not found, both payment fields keep their defaults.
        if (LeerRegistro1(11, proveedor)) {
            pie.FPagoCodigo = Ent(11, "PAG");
            pie.FPagoDescripcion = Nombre(6, pie.FPagoCodigo);
        }
        return;
    }

    pie.FPagoCodigo = Ent(f, "PAG");
    // Tickets start from the net amount. Other types take the gross less the line discounts:
    // 100.00 with 5.00 of line discount gives 95.00, before the customer discount in ImpDescuento.
    pie.Suma = Tipo == tdTique ? RedondearImporte(Rea(f, "IMPNET")) : RedondearImporte(Rea(f, "IMPBRU") - Rea(f, "DTOART"));
    pie.ImporteBruto = Rea(f, "IMPBRU");
    pie.PorDescuento = Rea(f, "PORDTO");
    pie.ImpDescuento = Rea(f, "DTOCLI");
    pie.ImpDtoDetalle = Rea(f, "DTOART");
    pie.Total = Rea(f, "TOT");
    // The net amount is kept apart from Suma because TextosTotales prints it as the second "Suma",
    // after the discount line.
    pie.Sumacomercial = Rea(f, "IMPNET");
    // A commercial invoice carries no tax here: its base, VAT and surcharge totals stay at zero
    // and its table has no rows.
    if (Tipo != tdFacturaComercial) {
        pie.BaseImponibleTotal = Tipo == tdTique ? Rea(f, "IMPNET") : Rea(f, "TOTBAS");
        pie.TotalIva = Rea(f, "TOTIVA");
        pie.TotalRecargo = Rea(f, "TOTREC");
        pie.Ecotasa = Rea(f, "TOTECO");
        if (Tipo != tdPresupuesto && Tipo != tdTique) pie.Portes = Rea(f, "IMPPOR");
        filasIVA();
    }
    // Kind-specific header fields, read while the header is the record last read.
    const int rep = (Tipo == tdPedido || Tipo == tdAlbaran || Tipo == tdFactura) ? Ent(f, "REP") : 0;
    // Holds header values until the final branches use them. In between, records of other files
    // are read, and those steps can then be moved without depending on which record is current.
    struct {
        int fentp = 0, hentp = 0, fentr = 0, hentr = 0, fec = 0;
        QString sped, ent, rem, obs, iban, swift;
        int ban = 0, porret = 0;
        double porRet = 0, basRet = 0, cuoRet = 0;
        bool cricaj = false;
    } h;
    h.fec = d.Fecha;
    if (Tipo == tdPedido) {
        h.fentp = Ent(f, "FENTP");
        h.hentp = Ent(f, "HENTP");
        h.fentr = Ent(f, "FENTR");
        h.hentr = Ent(f, "HENTR");
        h.sped = Txt(f, "SPED");
    } else if (Tipo == tdAlbaran) {
        h.ent = Txt(f, "ENT");
        h.rem = Txt(f, "REM");
    } else if (Tipo == tdFactura) {
        h.porRet = Rea(f, "PORRET");
        h.basRet = Rea(f, "BASRET");
        h.cuoRet = Rea(f, "CUORET");
        h.cricaj = Marca(f, "CRICAJ");
    } else if (Tipo == tdFacturaComercial) {
        h.obs = SinLineasFinales(f, "OBS");
        h.ban = Ent(f, "BAN");
        h.iban = Txt(f, "IBAN");
        h.swift = Txt(f, "SWIFT");
    }

    // The customer's NUMPF mark reverses the general setting instead of switching numbering on:
    // where proformas are numbered, a marked customer's are not, and the other way round.
    if (Tipo == tdPresupuesto && d.Proforma && LeerRegistro1(10, cliente)) {
        // A customer file without the mark leaves the numbering as it is.
        if (TieneCampo(10, QStringLiteral("NUMPF")) && Marca(10, "NUMPF")) d.NumProforma = !d.NumProforma;
    }
    if (Tipo == tdTique) pie.NombreVendedor = pie.Vendedor != 0 ? Nombre(409, pie.Vendedor) : QString();

    // Stays 0 when the payment method is not found or the type prints no bank account.
    int banco = 0;
    if (LeerRegistro1(6, pie.FPagoCodigo)) {
        pie.FPagoDescripcion = Txt(6, "NOM");
        if (Tipo == tdPedido || Tipo == tdFactura) {
            pie.ImpCCC = Ent(6, "IMP");
            banco = Ent(6, "BAN");
        }
    }

    // Bank account to print.
    if (Tipo == tdPedido || Tipo == tdFactura) {
        QString cuenta;
        // ImpCCC chooses whose account is printed: 1 takes the customer's record, 2 the bank named
        // by the payment method, and any other value prints none.
        const int fic = pie.ImpCCC == 1 ? 10 : pie.ImpCCC == 2 ? 7 : 0;
        if (fic != 0 && LeerRegistro1(fic, fic == 10 ? cliente : banco)) {
            cuenta = Txt(fic, "CCC");
            pie.BIC = Txt(fic, "SWIFT");
        }
        // With a blank account all the fields in this block keep their defaults, though the BIC
        // read just above is kept.
        if (!cuenta.trimmed().isEmpty()) {
            const QString I = NormalizarIBAN(cuenta, false), G = NormalizarIBAN(cuenta, true);
            pie.CCC = I;
            pie.Entidad = Digitos(I.mid(4, 4), 4);
            // The bank name is looked up by number, so the padding zeros drop out: "0012" is
            // searched as 12.
            NombreEntidadBancaria(pie.Entidad.toInt(), pie.NombreEntidad);
            pie.Sucursal = Digitos(I.mid(8, 4), 4);
            pie.DC = Digitos(I.mid(12, 2), 2);
            pie.CuentaBancaria = Digitos(I.mid(14, 10), 10);
            pie.Banco_CCC = pie.NombreEntidad + QStringLiteral(" - IBAN: ") + G;
            // Hides the first six of the ten account digits and leaves the last four readable.
            pie.CCCAsteriscos = I.left(14) + QStringLiteral("******") + I.mid(20);
            pie.CCCFormatoAsteriscos = G.left(18) + QStringLiteral("******") + G.mid(25);
        }
    }

    if (Tipo == tdFactura) {
        // A zero percentage means no withholding, and then base and amount are not copied either.
        if (h.porRet != 0) {
            pie.SiRetencion = true;
            pie.BaseRetencion = h.basRet;
            pie.PorRetencion = h.porRet;
            pie.CuotaRetencion = h.cuoRet;
        }
        d.CriterioCaja = h.cricaj;
        auto q = AbrirConsultaReglas(28, QStringLiteral("ANO,SER,FAC,COD"), QStringLiteral("TOT,FVTO,IMPPEN"),
                                     {QStringLiteral("ANO=") + QString::number(Ano), ItemTexto(QStringLiteral("SER"), Serie),
                                      QStringLiteral("FAC=") + QString::number(Codigo)});
        // Takes at most ten instalments, in the order of the query. n starts at 1, so the arrays
        // are filled from entry 1 and need room for entry 10.
        for (; !q->Eof() && pie.NVtos < 10; q->Next()) {
            const int n = ++pie.NVtos;
            const int fvto = q->Entero(QStringLiteral("FVTO"));
            const double tot = q->Real(QStringLiteral("TOT"));
            // Both chains share this piece, "1.-" followed by date and amount, and differ only in
            // the euro sign added after it.
            const QString base = QString::number(n) + QStringLiteral(".-") + FechaDMA(fvto) + QStringLiteral("  ") +
                                 ImporteTexto(true, tot);
            pie.CadenaVto += base + QStringLiteral("€  ");
            pie.CadenaVtoSinEuro += base + QStringLiteral("  ");
            pie.FechaVto[size_t(n)] = fvto;
            pie.ImpVto[size_t(n)] = tot;
            pie.ConceptoVto[size_t(n)] = QStringLiteral("Plazo Nº ") + QString::number(n) + QStringLiteral(" - Fact.Nº: ") +
                                         Serie + QLatin1Char('/') + QString::number(Codigo);
            int dd = 0, mm = 0, aa = 0;
            // Builds the short date with two digits in each part: 5 March 2024 gives "05/03/24".
            DescomponerFecha(fvto, dd, mm, aa);
            pie.FechaVtoCorto[size_t(n)] = NumeroConCeros(dd, 2) + '/' + NumeroConCeros(mm, 2) + '/' +
                                           NumeroConCeros(aa % 100, 2);
        }
        q->Close();
    }

    // The bank details of a commercial invoice come from its own header, not from the payment
    // method as for orders and invoices.
    if (Tipo == tdFacturaComercial) {
        pie.Observaciones = h.obs;
        pie.CodBanFacComercial = h.ban;
        pie.DesBanFacComercial = h.ban != 0 ? Nombre(7, h.ban) : QString();
        pie.IBANFacComercial = NormalizarIBAN(h.iban, true);
        pie.BICFacComercial = h.swift;
    }

    // Tickets have a series too, but its record is not applied to them. A series that is not found
    // leaves the header on and the fixed remarks empty.
    if ((Tipo == tdAlbaran || Tipo == tdFactura || Tipo == tdFacturaComercial) && LeerRegistro1(15, Serie)) {
        // AsignarEtiquetasEmpresa requires this flag before it prints any company data, so the
        // series overrides the general header setting.
        if (Marca(15, "NOCAB")) d.ImpCabSerie = false;
        if (Ent(15, "TIPFAC") == 6) d.SujetoPasivo = true;
        pie.ObsFijas = SinLineasFinales(15, "OBS");
        if (Tipo == tdFactura) d.TipoSerie = Ent(15, "TIPFAC");
    }

    // The code is stored even when it is 0; the name is looked up only for a real code.
    auto representante = [&] {
        d.CodRepresentante = rep;
        if (rep != 0) d.NomRepresentante = Nombre(21, rep);
    };
    if (Tipo == tdPedido) {
        d.FEntregaPrevista = h.fentp;
        d.HEntregaPrevista = h.hentp;
        d.FEntregaReal = h.fentr;
        d.HEntregaReal = h.hentr;
        // A zero date gives an empty text whatever the hour says, and a zero hour leaves the date
        // alone.
        auto fh = [](int fecha, int hora) {
            if (fecha == 0) return QString();
            QString t = FechaDMA(fecha);
            if (hora != 0) t += QLatin1Char(' ') + MinutosHoraTexto(double(hora));
            return t;
        };
        d.F_H_Prevista = fh(h.fentp, h.hentp);
        d.F_H_Real = fh(h.fentr, h.hentr);
        // An order shows its own reference and date, so no search through lines is needed.
        d.SuPedido = h.sped;
        d.SuPedidoFecha = FechaDMA(h.fec);
        representante();
    } else if (Tipo == tdAlbaran) {
        d.TextoEntregado = h.ent;
        d.TextoRemitido = h.rem;
        // For a delivery note, claves select its own lines in file 18, and the references are
        // gathered without consulting SiDatosSuPedido.
        SusPedidos(d, claves);
        representante();
    } else if (Tipo == tdFactura) {
        // For an invoice the same file 18 is searched by the columns that name the invoice, and
        // only when the caller asked for it.
        if (d.SiDatosSuPedido)
            SusPedidos(d, {QStringLiteral("ANOFAC_17_ANO_SER_COD=") + QString::number(Ano),
                           ItemTexto(QStringLiteral("SERFAC_17_ANO_SER_COD"), Serie),
                           QStringLiteral("FAC_17_ANO_SER_COD=") + QString::number(Codigo)});
        representante();
        // Lists each delivery note behind the invoice lines once. Lines with an empty part in that
        // key did not come from a delivery note and are left out.
        auto q = AbrirConsultaReglas(20, QStringLiteral("ANOALB,SERALB,CALB"), QString(),
                                     claves + QStringList{QStringLiteral("ANOALB<>0"), QStringLiteral("SERALB<>''"),
                                                          QStringLiteral("CALB<>0")},
                                     2 /* distinct */);
        for (; !q->Eof(); q->Next()) {
            const int a = q->Entero(QStringLiteral("ANOALB")), c = q->Entero(QStringLiteral("CALB"));
            const QString s = q->Texto(QStringLiteral("SERALB"));
            // The first text is never empty after one pass, so it decides the separator for all
            // six and the lists stay in step.
            if (!d.TxtAlbFactura1.isEmpty())
                for (QString* t : {&d.TxtAlbFactura1, &d.TxtAlbFactura2, &d.TxtAlbFactura3, &d.TxtAlbFactura4,
                                   &d.TxtAlbFactura5, &d.TxtAlbFactura6})
                    *t += QStringLiteral(", ");
            // Delivery note 7 of series B in 2024 gives "2024.B.7", "B.7", "2024/7", "2024/B/7",
            // "B/7" and "7/24", in that order.
            const QString A = QString::number(a), C = QString::number(c);
            d.TxtAlbFactura1 += A + '.' + s + '.' + C;
            d.TxtAlbFactura2 += s + '.' + C;
            d.TxtAlbFactura3 += A + '/' + C;
            d.TxtAlbFactura4 += A + '/' + s + '/' + C;
            d.TxtAlbFactura5 += s + '/' + C;
            d.TxtAlbFactura6 += C + '/' + Anyo2(a);
        }
        q->Close();
    }
}

// Turns the amounts in pie into the printed lines, text and amount under the same index from 1. It
// adds after the NTotales already there, so it expects a freshly filled pie. With Suma 100, a 10%
// discount of 10, Sumacomercial 90 and VAT of 18.90, the lines are Suma 100, Descuento 10, Suma
// 90, I.V.A. 18.90 and Total 108.90.
void TextosTotales(TDatosPie& pie, bool SinIVA) {
    auto linea = [&](const QString& t, double imp) {
        // Twelve lines hold the fullest box DatosImpresionDocumento can produce: three before tax,
        // four VAT groups with their surcharges, and the total. Another kind of line needs a
        // higher limit, or Total, being last, is the one dropped.
        if (pie.NTotales >= 12) return;
        ++pie.NTotales;
        pie.TxtTotales[size_t(pie.NTotales)] = t;
        pie.ImpTotales[size_t(pie.NTotales)] = imp;
    };
    const QString descuento = QStringLiteral("Descuento ") + FormatearImporte(pie.PorDescuento) + QLatin1Char('%');
    // Without VAT the total shown is the taxable base, and no tax line appears.
    if (SinIVA) {
        if (pie.PorDescuento != 0) {
            linea(QStringLiteral("Suma"), pie.Suma);
            linea(descuento, pie.ImpDescuento);
        }
        linea(QStringLiteral("Total"), pie.BaseImponibleTotal);
        return;
    }
    // With neither VAT nor discount no Suma line is written.
    if (pie.TotalIva != 0 || pie.PorDescuento != 0) linea(QStringLiteral("Suma"), pie.Suma);
    if (pie.PorDescuento != 0) {
        linea(descuento, pie.ImpDescuento);
        if (pie.TotalIva != 0) linea(QStringLiteral("Suma"), pie.Sumacomercial);
    }
    for (int i = 1; i <= pie.NumIvas && i <= MaxFilasIVA; ++i) {
        const RDesgloseIVA& r = pie.TablaIva[size_t(i)];
        // A group with no VAT amount is skipped whole, its surcharge included.
        if (r.CuoIva == 0) continue;
        linea(QStringLiteral("I.V.A. ") + FormatearImporte(r.PorIva) + QLatin1Char('%'), r.CuoIva);
        if (r.CuoRec != 0) linea(QStringLiteral("R.E. ") + FormatearImporte(r.PorRec) + QLatin1Char('%'), r.CuoRec);
    }
    linea(QStringLiteral("Total"), pie.Total);
}

}  // namespace vkt
