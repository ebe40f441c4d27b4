// The 40-column till tickets: the simplified invoice, the voucher and the
// invoice of a till sale, each composed on the plain-text print run and sent
// raw to the ticket printer.
#include <cfenv>
#include <cmath>
#include <functional>

#include "app/Aplicacion.h"
#include "data/Consultas.h"
#include "data/FechasHoras.h"
#include "data/FicheroImpresion.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/ui/Avisos.h"
#include "printing/CabeceraImpresion.h"
#include "printing/ImpresionTextoComun.h"
#include "printing/Tique.h"
#include "rules/ParametrosActual.h"
#include "rules/Puntos.h"

namespace vkt {

using cabecera::Entero;
using cabecera::Real;
using cabecera::Texto;
using texto::Col;
using texto::Der;
using texto::Linea;

namespace {

const QString kNoImpreso = QStringLiteral("No se ha podido imprimir el documento");
// The rulers match the two left margins: 40 dashes from column 0 and 39 from column 1 end at the
// same column.
const QString kGuiones40 = QString(40, QLatin1Char('-'));
const QString kGuiones39 = QString(39, QLatin1Char('-'));

// A ticket of a series without VAT groups keeps one base and the whole VAT
// with no rate: a 0 % beside an amount of VAT would be false.
bool SinTipo(const RDesgloseIVA& g) { return g.PorIva == 0 && g.CuoIva != 0; }

// Store 1, year 2024, series A and number 57 give "1/2024.A/57".
QString ClaveTexto(int Tienda, int Ano, const QString& Serie, int Codigo) {
    return QStringLiteral("%1/%2.%3/%4").arg(Tienda).arg(Ano).arg(Serie).arg(Codigo);
}

// A run of its own to the ticket printer. Escribir returns false when there
// is nothing to print (the run is then dropped unsent).
bool EjecutarTique(const std::function<bool()>& Escribir) {
    // Composing happens inside the try, so a database error halfway drops the run and no partial
    // ticket goes out. Sending comes after it, once the text is complete.
    try {
        AbrirTrabajoTexto();
        // Escribir shows its own message when it returns false; nothing is added here.
        if (!Escribir()) {
            DescartarTrabajoTexto();
            return false;
        }
    } catch (const db::ErrorBD& x) {
        DescartarTrabajoTexto();
        ui::Avisos().Aviso(kNoImpreso, x.Mensaje());
        return false;
    }
    // True is returned only when the run was really sent. A failed sending shows the error text it
    // brought back.
    const ResultadoTrabajoTexto r = EnviarTrabajoTexto(ParametrosActual().IndiceimpresoraTicket);
    if (!r.Enviado) ui::Avisos().Aviso(kNoImpreso, r.Error);
    return r.Enviado;
}

// Column 20 less half the length, halves to the even number.
void Centrado(const QString& t) {
    // nearbyint follows the current rounding mode, so it is set for this one call and then put
    // back for the rest of the program. A length of 21 gives 10,5, rounded to 10, and starts at
    // column 10; a length of 23 gives 11,5, rounded to 12, and starts at column 8.
    const int prev = std::fegetround();
    std::fesetround(FE_TONEAREST);
    const int c = 20 - int(std::nearbyint(t.size() / 2.0));
    std::fesetround(prev);
    // A text of 42 characters would give column -1, so the start is held at 0.
    Col(std::max(0, c), t);
}

void LineaEn(int Columna, const QString& t) {
    Col(Columna, t);
    Linea();
}

// The shortest general form of a number, with the decimal comma.
QString General(double x) {
    // Fifteen significant digits hide the binary remainder of a sum: 0.1 + 0.2 prints as 0,3. A
    // whole number shows no decimals, so 21 stays 21.
    QString t = QString::number(x, 'g', 15);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

// A zero is not blanked here, so amounts that must not show have to be skipped by the caller.
QString Imp(double x) { return ImporteTexto(true, x); }

// Postal code of 5 digits, one blank and the town; the town alone without a
// postal code.
QString PostalBlancoPoblacion(int Postal, const QString& Poblacion) {
    // The number is stored without its leading zero: 8001 prints as 08001 before the town.
    return Postal != 0 ? NumeroConCeros(Postal, 5) + QLatin1Char(' ') + Poblacion : Poblacion;
}

QString CondicionesTique(int Tienda, int Ano, const QString& Serie, int Codigo) {
    // The character 0x00FF separates the store condition from those of the rest of the key.
    return QStringLiteral("TIE=") + QString::number(Tienda) + QChar(0x00FF) +
           cabecera::CondicionesClave(Ano, Serie, Codigo);
}
// The full key with LIN last brings the lines of one ticket in line order.
const QString kOrdenLineas = QStringLiteral("TIE,ANO,SER,COD,LIN");

// The VAT groups of the ticket last read: bases and amounts rounded to the
// currency, the groups with a base packed from slot 1.
void LeerGruposTique(TTablaDesglose& t, bool ConRecargo) {
    // Reads from the record of file 407 that is current, so the ticket must have been read just
    // before. The table is emptied first, so unused slots hold no earlier ticket.
    t = TTablaDesglose{};
    int slot = 0;
    for (int g = 1; g <= MaxFilasIVA; ++g) {
        const QByteArray n = QByteArray::number(g);
        const double base = RedondearImporte(Real(407, ("BIVA" + n).constData()));
        // The test is made on the rounded base, so a group whose base rounds to zero is left out
        // together with its VAT.
        if (base == 0) continue;
        // With bases in groups 1 and 3 the slots filled are 1 and 2. The slot number never passes
        // the group number, so it stays within MaxFilasIVA.
        RDesgloseIVA& d = t[size_t(++slot)];
        d.Base = base;
        d.PorIva = Real(407, ("PIVA" + n).constData());
        d.CuoIva = RedondearImporte(Real(407, ("CIVA" + n).constData()));
        // Without ConRecargo the surcharge fields keep their initial values. The simplified
        // invoice and the voucher load this way, the full invoice with the surcharge.
        if (ConRecargo) {
            d.PorRec = Real(407, ("PREC" + n).constData());
            d.CuoRec = RedondearImporte(Real(407, ("CREC" + n).constData()));
        }
    }
}

void LeerEmpresaFichero16(TEstadoTique& e) {
    // When the company record cannot be read the fields keep what they had, so callers clear the
    // state beforehand.
    if (!LeerRegistro1(16, 1)) return;
    e.NombreEmpresa = Texto(16, "NOM");
    e.NifEmpresa = Texto(16, "NIF");
    e.TelefonoEmpresa = Texto(16, "TEL");
    e.DireccionEmpresa = Texto(16, "DIR");
    const int pos = Entero(16, "POS");
    // A postal code of 0 counts as none, and then the separator is left out as well.
    e.Pos_PobEmpresa = pos != 0 ? QString::number(pos) + QStringLiteral(" - ") + Texto(16, "POB") : Texto(16, "POB");
    e.ProvinciaEmpresa = Texto(16, "PRO");
}

// The letterhead rows both 40-column tickets share, at column c (the name
// always centred).
void CabeceraEmpresa(const TDatosEmpresa& d, int c) {
    Linea();
    Linea();
    // The trade name heads the ticket, or the fiscal name when there is none. Cutting at 40 keeps
    // the centred text within the paper width.
    Centrado((d.NombreComercialEmpresa.isEmpty() ? d.NombreFiscalEmpresa : d.NombreComercialEmpresa).left(40));
    Linea();
    Linea();
    // The fiscal name gets a row of its own only when it differs from the heading, so the same
    // name is not printed twice.
    if (!d.NombreComercialEmpresa.isEmpty() && d.NombreComercialEmpresa != d.NombreFiscalEmpresa)
        LineaEn(c, d.NombreFiscalEmpresa.left(40));
    LineaEn(c, d.DireccionEmpresa);
    LineaEn(c, PostalBlancoPoblacion(d.PostalEmpresa, d.PoblacionEmpresa).left(40));
    LineaEn(c, d.ProvinciaEmpresa);
    if (ParametrosActual().ImpresionTicket.Telefono) LineaEn(c, d.TelefonoEmpresa);
    LineaEn(c, d.NifEmpresa);
}

// The customer, card and points discounts of a ticket; their texts begin at
// column 2 whatever the ticket's left column c, the amounts end at 40.
void Descuentos(const TEstadoTique& e, int c) {
    // Fills the gap up to column 2: two blanks when c is 0, one when c is 1.
    const QString sangria(2 - c, QLatin1Char(' '));
    auto descuento = [&](const QString& t, double x) {
        Col(c, sangria + t);
        // Nine places from column 31 end the amount where the price column ends too.
        Der(31, Imp(x), 9);
        Linea();
    };
    // The customer and card discounts are held as positive amounts and turned here: 5 prints as
    // -5.
    if (e.ImpDescuento != 0)
        descuento(QStringLiteral("DESCUENTO ") + FormatearImporte(e.PorDescuentoTicket) + QLatin1Char('%'),
                  RedondearImporte(e.ImpDescuento * -1));
    if (e.PorDtoTarjetaTicket != 0)
        descuento(QStringLiteral("DESCUENTO ") + FormatearImporte(e.PorDtoTarjetaTicket) + QLatin1Char('%'),
                  RedondearImporte(e.ImpDtoTarjetaTicket * -1));
    // The points discount already changed sign when it was loaded, so it is printed as it stands.
    // Negating it again would show it as a charge.
    if (ParametrosActual().SiUtilizacionTarjetaFidelizacion && !e.TarjetaClubTicket.isEmpty() &&
        e.DescuentoPuntosTicket != 0)
        descuento(QStringLiteral("DESCUENTO TARJETA CLIENTE"), e.DescuentoPuntosTicket);
}

void NoEncontrado(const QString& Que, int Tienda, int Ano, const QString& Serie, int Codigo) {
    ui::Avisos().Aviso(QStringLiteral("No existe ") + Que + QLatin1Char(' ') + ClaveTexto(Tienda, Ano, Serie, Codigo),
                       QStringLiteral("No se imprime nada"));
}

}  // namespace

// State of the simplified invoice and the voucher. It lives as long as the program and keeps its
// contents between prints, so each of them clears it before loading.
TEstadoTique& EstadoTique() {
    static TEstadoTique e;
    return e;
}
// A separate state for the invoice of a till sale, so loading one kind of document does not
// overwrite the other.
TEstadoTique& EstadoFacturaTique() {
    static TEstadoTique e;
    return e;
}

void LimpiarEstadoTique(TEstadoTique& e) {
    // The letterhead is moved out and back around the reset, so it survives while every other
    // field returns to its initial value.
    TDatosEmpresa d = std::move(e.DatosEmpresa);
    e = TEstadoTique{};
    e.DatosEmpresa = std::move(d);
}

// Loads the ticket, its seller, the company and the points balance into the shared state. For a
// ticket that does not exist the ticket fields are left untouched, so the caller must clear the
// state first and check Encontrado afterwards.
void CargarDatosTicket(int Tienda, int Ano, const QString& Serie, int Codigo) {
    TEstadoTique& e = EstadoTique();
    const RParametrosActual& p = ParametrosActual();
    e.NomVendedorTicket.clear();
    e.Encontrado = LeerRegistro4(407, Tienda, Ano, Serie, Codigo);
    if (e.Encontrado) {
        e.ImpDescuento = Real(407, "DTOCLI");
        e.FechaTicket = Entero(407, "FEC");
        e.PorDescuentoTicket = Real(407, "PORDTO");
        e.Total = Real(407, "TOT");
        e.PorDtoTarjetaTicket = Real(407, "DTOTAR");
        e.ImpDtoTarjetaTicket = Real(407, "IDTOT");
        e.MinutosTicket = Entero(407, "HOR");
        e.HoraTicket = MinutosHoraTexto(e.MinutosTicket);
        if (p.SiUtilizacionTarjetaFidelizacion) {
            // The sign is changed here once, so the discount is held ready for printing.
            e.DescuentoPuntosTicket = Real(407, "IMPPUN") * -1;
            e.PuntosTicket = Real(407, "PCON");
            e.TarjetaClubTicket = Texto(407, "CCLUB");
        }
        // The seller's code is taken from the ticket first; his name then comes from file 409 and
        // stays empty when he has no record there.
        const int vendedor = Entero(407, "VEN");
        LeerGruposTique(e.TablaIva, false);
        if (LeerRegistro1(409, vendedor)) e.NomVendedorTicket = Texto(409, "NOM");
    }
    LeerEmpresaFichero16(e);
    if (p.SiUtilizacionTarjetaFidelizacion) {
        // The balance is taken at the date before the ticket's, and that date is kept because it
        // is printed beside the balance.
        e.FechaSaldoPuntos = AjustarFecha(e.FechaTicket - 1);
        e.SaldoPuntos = CalcularPuntosDisponibles(e.TarjetaClubTicket, e.FechaSaldoPuntos, 0, 0, QString(), 0, 0);
    }
}

bool ImprimirFacturaSimplificadaTexto(int Tienda, int Ano, const QString& Serie, int Codigo, bool SinImportes) {
    return EjecutarTique([&] {
        TEstadoTique& e = EstadoTique();
        const RParametrosActual& p = ParametrosActual();
        // Clearing, loading and checking come in this order: a missing ticket then leaves
        // Encontrado false, which the copy loop of the caller reads afterwards.
        LimpiarEstadoTique(e);
        CargarDatosTicket(Tienda, Ano, Serie, Codigo);
        if (!e.Encontrado) {
            NoEncontrado(QStringLiteral("el tique"), Tienda, Ano, Serie, Codigo);
            return false;
        }
        LeerDatosEmpresa(e.DatosEmpresa);

        CabeceraEmpresa(e.DatosEmpresa, 0);
        LineaEn(0, kGuiones40);

        const QString numero = QStringLiteral("%1.%2/%3").arg(Ano).arg(Serie).arg(Codigo);
        // With several stores the number carries the store in front, as in "2/2024.A/57";
        // otherwise it is "2024.A/57".
        LineaEn(0, QStringLiteral("Factura simplificada: ") +
                       (p.SiMultiTienda ? QString::number(Tienda) + QLatin1Char('/') + numero : numero));
        int dia = 0, mes = 0, ano = 0;
        DescomponerFecha(e.FechaTicket, dia, mes, ano);
        Col(0, QStringLiteral("Fecha: %1 %2 %3").arg(dia).arg(NombreMes(mes, 0)).arg(ano));
        Col(34, e.HoraTicket);
        Linea();
        Linea();
        Col(0, QStringLiteral("Articulo"));
        Col(24, QStringLiteral("Unid."));
        LineaEn(32, QStringLiteral("Precio"));
        LineaEn(0, kGuiones40);

        double articulos = 0;
        auto l = AbrirConsultaFichero(408, kOrdenLineas, QStringLiteral("DES,CAN,NETLIN,BAR_9_ART"),
                                      CondicionesTique(Tienda, Ano, Serie, Codigo));
        for (; l && !l->Eof(); l->Next()) {
            const double can = l->Real(QStringLiteral("CAN"));
            // Cut at 23 characters, the description ends before the units, which take columns 25
            // to 28; the amount takes 30 to 39.
            Col(0, l->Texto(QStringLiteral("DES")).left(23));
            Der(25, FormatearImporte(can), 4);
            // Without amounts the line still shows its description and units.
            if (!SinImportes) Der(30, Imp(l->Real(QStringLiteral("NETLIN"))), 10);
            Linea();
            const QString barras = l->Texto(QStringLiteral("BAR_9_ART")).trimmed();
            // The barcode takes a row of its own under the article, and none when it is blank.
            if (p.ImpresionTicket.CodigoBarras && !barras.isEmpty()) LineaEn(0, barras);
            // Only positive quantities count, so lines of 2, -1 and 3 give 5 articles. The running
            // sum is rounded to a whole number at every step.
            if (can > 0) articulos = Redondear(0, articulos + can);
        }
        CerrarConsulta(l);

        Descuentos(e, 0);
        LineaEn(0, kGuiones40);

        if (!SinImportes) {
            for (int i = 1; i <= MaxFilasIVA; ++i) {
                const RDesgloseIVA& g = e.TablaIva[size_t(i)];
                if (g.Base == 0) continue;
                // When the ticket has VAT but no rate, the label leaves the percentage out.
                Col(0, SinTipo(g) ? QStringLiteral("Base IVA:")
                                  : QStringLiteral("Base IVA ") + FormatearImporte(g.PorIva) + QStringLiteral("%:"));
                Der(16, Imp(g.Base), 8);
                Col(27, QStringLiteral("IVA: "));
                Der(32, Imp(g.CuoIva), 8);
                Linea();
            }
            LineaEn(0, kGuiones40);
            Col(0, QStringLiteral("Importe Total:"));
            Der(23, Imp(e.Total) + QStringLiteral(" Euros"), 15);
            Linea();
        }
        if (p.ImpresionTicket.NArticulos) {
            Linea();
            LineaEn(0, QStringLiteral("Nº de articulos: ") + General(articulos));
        }
        if (p.ImpresionTicket.VendedorTicket && !e.NomVendedorTicket.isEmpty())
            LineaEn(0, (QStringLiteral("Le Atendió: ") + e.NomVendedorTicket).left(35));
        // The block needs both the setting and a card on the ticket; a sale without a card prints
        // none of it.
        if (p.SiUtilizacionTarjetaFidelizacion && !e.TarjetaClubTicket.isEmpty()) {
            Linea();
            LineaEn(0, kGuiones40);
            for (const QString& t :
                 {QStringLiteral("-. TARJETA CLIENTE .-"), QStringLiteral("Nº de Tarjeta: ") + e.TarjetaClubTicket,
                  QStringLiteral("Puntos obtenidos en la compra: ") + FormatearImporte(e.PuntosTicket),
                  QStringLiteral("Saldo Puntos a ") + FechaTexto(e.FechaSaldoPuntos) + QStringLiteral(": ") +
                      FormatearImporte(e.SaldoPuntos)}) {
                Centrado(t);
                Linea();
            }
            LineaEn(0, kGuiones40);
        }
        Linea();
        LineaEn(4, QStringLiteral("--> I.V.A. incluido en precio <--"));
        Linea();
        // Blank notes are skipped and take up no paper.
        for (const QString& n : p.ImpresionTicket.Notas)
            if (!n.trimmed().isEmpty()) LineaEn(0, n);
        Linea();
        LineaEn(11, QStringLiteral("Gracias por su visita"));
        LineaEn(11, QString(21, QLatin1Char('-')));
        texto::Blancas(5);
        return true;
    });
}

void ImprimirFacturaSimplificada(int Tienda, int Ano, const QString& Serie, int Codigo, bool SinImportes, int Modelo,
                                 int Copias) {
    // Models 131 and 132 are printed from a design, any other as plain text. Copies of 0 or less
    // print nothing.
    const bool disenado = Modelo == 131 || Modelo == 132;
    for (int copia = 1; copia <= Copias; ++copia) {
        if (disenado) {
            // The design receives the number of the copy, from 1 up, and the first failure ends
            // the series.
            if (!ImprimirModeloFacturaSimplificada(Tienda, Ano, Serie, Codigo, SinImportes, Modelo, copia)) return;
            continue;
        }
        // Each text copy is a run of its own, and its result is not used: a copy that could not be
        // sent does not stop the next one.
        ImprimirFacturaSimplificadaTexto(Tienda, Ano, Serie, Codigo, SinImportes);
        if (!EstadoTique().Encontrado) return;  // one message, not one per copy
    }
}

bool EnviarCaracteresTicket(const QString& Caracteres) {
    // An empty text opens no run at all.
    if (Caracteres.isEmpty()) return false;
    return EjecutarTique([&] {
        Col(0, Caracteres);
        // Written without a line break, so the printer receives these characters with no paper
        // advance added.
        EscribirTextoSinSalto();
        return true;
    });
}

bool ImprimirValeImporte(int Tienda, int Ano, const QString& Serie, int Codigo, const QString& CaracteresCorte) {
    return EjecutarTique([&] {
        const RParametrosActual& p = ParametrosActual();
        if (!LeerRegistro4(406, Tienda, Ano, Serie, Codigo)) {
            NoEncontrado(QStringLiteral("el vale"), Tienda, Ano, Serie, Codigo);
            return false;
        }
        // The voucher's own fields are copied before the sale is loaded, because that sets the
        // date, the time and other fields of the state from a different document.
        const int venta = Entero(406, "CVEN");
        const int fecha = Entero(406, "FEC");
        const int hora = Entero(406, "HOR");
        const double importe = Real(406, "IMP");
        TEstadoTique& e = EstadoTique();
        LimpiarEstadoTique(e);
        // The sale shares the voucher's store, year and series; only its number comes from the
        // voucher record.
        CargarDatosTicket(Tienda, Ano, Serie, venta);
        // The letterhead record is loaded here, so the voucher never prints
        // what an earlier document left in it.
        LeerDatosEmpresa(e.DatosEmpresa);
        // The validity runs in months from the date of the sale, not of the voucher: 3 months on a
        // sale of 10 January give 10 April. A setting of 0 means no limit, and the line is then
        // not printed.
        const int validez = p.ValidezVales != 0 ? SumarMesesFecha(e.FechaTicket, p.ValidezVales) : 0;
        const TDatosEmpresa& d = e.DatosEmpresa;

        // The heading mixes two sources: name, street, province, telephone and NIF come from file
        // 16, the fiscal name, postal code and town from the letterhead record.
        Centrado(e.NombreEmpresa.left(40));
        Linea();
        Linea();
        if (!d.NombreComercialEmpresa.isEmpty() && d.NombreComercialEmpresa != d.NombreFiscalEmpresa)
            LineaEn(0, d.NombreFiscalEmpresa.left(40));
        LineaEn(0, e.DireccionEmpresa);
        LineaEn(0, PostalBlancoPoblacion(d.PostalEmpresa, d.PoblacionEmpresa).left(40));
        LineaEn(0, e.ProvinciaEmpresa);
        if (p.ImpresionTicket.Telefono) LineaEn(0, e.TelefonoEmpresa);
        // Form model 4 prints the voucher without the NIF.
        if (p.ModeloImpreso != 4) LineaEn(0, e.NifEmpresa);
        Linea();
        LineaEn(1, QStringLiteral("---------> VALE POR IMPORTE <---------"));
        LineaEn(1, QStringLiteral("           ================"));
        Linea();
        const QString numero = QStringLiteral("%1.%2/%3").arg(Ano).arg(Serie).arg(Codigo);
        LineaEn(1, QStringLiteral("Nº Vale: ") +
                       (p.SiMultiTienda ? QString::number(Tienda) + QLatin1Char('/') + numero : numero));
        Col(1, QStringLiteral("Fecha: ") + FechaTexto(fecha));
        Col(33, MinutosHoraTexto(hora));
        Linea();
        Linea();
        LineaEn(1, kGuiones39);
        LineaEn(1, QStringLiteral("VALE POR UN IMPORTE DE: ") + Imp(importe) + QStringLiteral(" Euros"));
        LineaEn(1, QStringLiteral("A DESCONTAR EN LA PROXIMA COMPRA"));
        Linea();
        if (validez != 0) {
            LineaEn(1, QStringLiteral("Valido hasta el ") + FechaTexto(validez));
            Linea();
        }
        LineaEn(10, QStringLiteral("Gracias por su visita"));
        texto::Blancas(10);
        // The cutting characters go last and in the same run, after the blank lines have moved the
        // text up.
        if (!CaracteresCorte.isEmpty()) {
            Col(0, CaracteresCorte);
            EscribirTextoSinSalto();
        }
        return true;
    });
}

void CargarDatosFacturaTicket(int Tienda, int Ano, const QString& Serie, int Codigo) {
    TEstadoTique& e = EstadoFacturaTique();
    // Set before any reading, so the article count stays off when the company record cannot be
    // read.
    e.ImprimirNumeroArticulos = false;
    e.Encontrado = LeerRegistro4(407, Tienda, Ano, Serie, Codigo);
    if (e.Encontrado) {
        e.CodCliente = Entero(407, "CLI");
        // The customer's data come from the ticket itself, not from a customer record, so the
        // invoice shows what was stored with the sale.
        e.NombreCliente = Texto(407, "FIS");
        e.NombreComercialCliente = Texto(407, "NOM");
        e.DireccionCliente = Texto(407, "DIR");
        e.PoblacionCliente = Texto(407, "POB");
        e.ProvinciaCliente = Texto(407, "PRO");
        e.PostalCliente = Entero(407, "POS");
        e.NifCliente = Texto(407, "CIF");
        e.PorDescuentoTicket = Real(407, "PORDTO");
        e.MinutosTicket = Entero(407, "HOR");
        e.FechaTicket = Entero(407, "FEC");
        e.ImpDescuento = Real(407, "DTOCLI");
        e.PorDtoTarjetaTicket = Real(407, "DTOTAR");
        e.ImpDtoTarjetaTicket = Real(407, "IDTOT");
        // Loaded with the surcharge, which this invoice prints on rows of its own.
        LeerGruposTique(e.TablaIva, true);
        e.Total = Real(407, "TOT");
        if (ParametrosActual().SiUtilizacionTarjetaFidelizacion) {
            e.DescuentoPuntosTicket = Real(407, "IMPPUN") * -1;
            e.TarjetaClubTicket = Texto(407, "CCLUB");
        }
    }
    // Read whether or not the ticket was found; only an asterisk in the field turns the count on.
    if (LeerRegistro1(16, 1)) e.ImprimirNumeroArticulos = Texto(16, "NUMART") == QStringLiteral("*");
}

bool ImprimirTicketTexto(int Tienda, int Ano, const QString& Serie, int Codigo, const QString& CaracteresCorte) {
    return EjecutarTique([&] {
        TEstadoTique& e = EstadoFacturaTique();
        const RParametrosActual& p = ParametrosActual();
        // This document uses the invoice state throughout, and clears it for the same reason as
        // the simplified invoice does its own.
        LimpiarEstadoTique(e);
        CargarDatosFacturaTicket(Tienda, Ano, Serie, Codigo);
        if (!e.Encontrado) {
            NoEncontrado(QStringLiteral("el tique"), Tienda, Ano, Serie, Codigo);
            return false;
        }
        LeerDatosEmpresa(e.DatosEmpresa);

        CabeceraEmpresa(e.DatosEmpresa, 1);
        LineaEn(1, kGuiones39);

        LineaEn(1, QStringLiteral("CLIENTE: "));
        LineaEn(1, e.NombreCliente.left(39));
        // The trade name is printed only when it differs from the fiscal name above it.
        if (e.NombreComercialCliente != e.NombreCliente) LineaEn(1, e.NombreComercialCliente.left(39));
        LineaEn(1, e.DireccionCliente.left(39));
        LineaEn(1, (e.PostalCliente != 0 ? QString::number(e.PostalCliente) + QLatin1Char(' ') + e.PoblacionCliente
                                         : e.PoblacionCliente)
                       .left(39));
        LineaEn(1, e.ProvinciaCliente.left(39));
        LineaEn(1, QStringLiteral("NIF: ") + e.NifCliente);
        LineaEn(1, kGuiones39);

        Col(1, QStringLiteral("Factura Nº: ") + Serie + QLatin1Char('.') + QString::number(Codigo));
        Col(23, FechaTexto(e.FechaTicket));
        Col(34, MinutosHoraTexto(e.MinutosTicket));
        Linea();
        Linea();
        Col(1, QStringLiteral("Articulo"));
        Col(24, QStringLiteral("Unid."));
        LineaEn(32, QStringLiteral("Precio"));
        LineaEn(1, kGuiones39);

        double articulos = 0;
        auto l = AbrirConsultaFichero(408, kOrdenLineas, QStringLiteral("ART,DES,CAN,PVP,PORDTO,PRE,TOT,NETLIN"),
                                      CondicionesTique(Tienda, Ano, Serie, Codigo));
        for (; l && !l->Eof(); l->Next()) {
            const double can = l->Real(QStringLiteral("CAN"));
            const double pre = l->Real(QStringLiteral("PRE")), dto = l->Real(QStringLiteral("PORDTO"));
            Col(1, l->Texto(QStringLiteral("DES")).left(23));
            Der(25, FormatearImporte(can), 4);
            // The price is PRE less the line discount, to three decimals, and is not multiplied by
            // the quantity: 2,99 with 15 % gives 2,5415 and so 2,542 before formatting. The
            // simplified invoice shows NETLIN in this place.
            Der(30, Imp(dto != 0 ? Redondear(3, pre * (1 - dto / 100)) : pre), 10);
            Linea();
            // Here negative quantities are subtracted and nothing is rounded: lines of 2, -1 and 3
            // give 4.
            articulos += can;
        }
        CerrarConsulta(l);

        Descuentos(e, 1);
        LineaEn(1, kGuiones39);

        for (int i = 1; i <= MaxFilasIVA; ++i) {
            const RDesgloseIVA& g = e.TablaIva[size_t(i)];
            if (g.Base == 0) continue;
            // With a rate of 21 the labels read "Base IVA 21% :" and "IVA 21% :"; with VAT but no
            // rate they read "Base IVA :" and "IVA :".
            const QString tasa = SinTipo(g) ? QString() : General(g.PorIva) + QStringLiteral("% ");
            Col(1, QStringLiteral("Base IVA ") + tasa + QStringLiteral(":"));
            Der(16, Imp(g.Base), 7);
            Col(25, QStringLiteral("IVA ") + tasa + QStringLiteral(":"));
            Der(35, Imp(g.CuoIva), 5);
            Linea();
            // The surcharge falls on the same base as the VAT, so its row repeats the base beside
            // its own rate and amount. Groups without surcharge take no second row.
            if (g.CuoRec != 0) {
                Col(1, QStringLiteral("Rec.Eq. ") + General(g.PorRec) + QStringLiteral("% :"));
                Der(16, Imp(g.Base), 7);
                Col(25, QStringLiteral("    ") + General(g.PorRec) + QStringLiteral("% :"));
                Der(35, Imp(g.CuoRec), 5);
                Linea();
            }
        }
        LineaEn(1, kGuiones39);
        Col(10, QStringLiteral("T O T A L:"));
        LineaEn(24, Imp(e.Total) + QStringLiteral(" Euros"));
        if (e.ImprimirNumeroArticulos) LineaEn(1, QStringLiteral("Nº de articulos: ") + General(articulos));
        Linea();
        LineaEn(10, QStringLiteral("Gracias por su visita") + texto::DC2);
        LineaEn(10, QString(21, QLatin1Char('-')));
        texto::Blancas(5);
        // As on the voucher, the cutting characters close the run once the blank lines are
        // written.
        if (!CaracteresCorte.isEmpty()) {
            Col(0, CaracteresCorte);
            EscribirTextoSinSalto();
        }
        return true;
    });
}

bool ImprimirFacturaTicket(int Tienda, int Ano, const QString& Serie, int Codigo, int Copias) {
    const int modelo = ParametrosActual().ModeloImpreso;
    // Tested before the general range, which would otherwise take 114 as a designed model. This
    // way does not use the number of copies.
    if (modelo == 114) return ImprimirFacturaTicketImpresora114(Tienda, Ano, Serie, Codigo);
    if (modelo >= 100) {
        // No copies means nothing to print, and false is returned without a message. Otherwise the
        // number is handed on in one call, with no loop here.
        if (Copias <= 0) return false;
        return ImprimirModeloFacturaTicket(Tienda, Ano, Serie, Codigo, modelo, Copias, report::Salida::Impresora, QString(), QString(),
                                           QString());
    }
    // Models below 100 have no invoice for a till sale here, so the user is told and nothing is
    // sent.
    ui::Avisos().Aviso(QStringLiteral("El modelo de impreso %1 no imprime facturas de tiques").arg(modelo),
                       QStringLiteral("No se imprime nada"));
    return false;
}

}  // namespace vkt
