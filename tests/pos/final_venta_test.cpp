// The arithmetic of the end of a sale and the pole display texts, apart from
// any window: change with and without vouchers, the checks of the
// validation, a voucher offered as payment, points redeemed and earned, and
// the 80-character messages of the display.
#include <gtest/gtest.h>

#include "pos/FinalVenta.h"
#include "pos/VisorTPV.h"
#include "platform/device/PuertoSerie.h"

using namespace vkt;

namespace {

// Each row is handed to CalcularCambioVenta as total, three payment amounts, whether vouchers are
// in use and the voucher's amount. What is handed over adds the voucher to the cash. The two parts
// come back differently: an excess of voucher becomes a new voucher, an excess of cash becomes
// change.
TEST(FinalVenta, CambioConYSinVales) {
    struct Caso {
        const char* que;
        double total;
        std::array<double, 3> pagos;
        bool vales;
        double vale;
        double entregado, cambio;
        bool generar;
        double nuevoVale;
    };
    // With a sale of 22,50, a voucher of 30 and 10 in cash, 40 is handed over: the voucher alone
    // covers the sale, so 30 - 22,50 = 7,50 goes to a new voucher and the 10 comes back whole.
    // With a voucher of 20 and 5 in cash nothing of the voucher is left, and the 2,50 over is
    // plain change.
    const Caso casos[] = {
        {"20 y 5 sobre 23,40", 23.40, {20, 5, 0}, false, 0, 25, 1.60, false, 0},
        {"vale mayor que la venta", 22.50, {0, 0, 0}, true, 30, 30, 0, true, 7.50},
        {"vale menor con efectivo", 22.50, {5, 0, 0}, true, 20, 25, 2.50, false, 0},
        {"vale mayor con efectivo: el efectivo se devuelve", 22.50, {10, 0, 0}, true, 30, 40, 10, true, 7.50},
        {"devolución sin vales y nada entregado", -10, {0, 0, 0}, false, 0, 0, 10, false, 0},
        {"pago corto: cambio negativo", 23.40, {20, 0, 0}, false, 0, 20, -3.40, false, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const ResultadoCambio r = CalcularCambioVenta({c.total, c.pagos, c.vales, c.vale});
        EXPECT_TRUE(r.Calculado);
        EXPECT_DOUBLE_EQ(r.Entregado, c.entregado);
        // The comparison allows four units in the last place. In binary, 25 - 23.40 is further
        // than that from 1.60, so the change has to come back rounded, not as the bare
        // subtraction.
        EXPECT_DOUBLE_EQ(r.Cambio, c.cambio);
        EXPECT_EQ(r.GenerarVale, c.generar);
        EXPECT_DOUBLE_EQ(r.ImporteVale, c.nuevoVale);
    }
    // A return with vouchers in use is refunded as a voucher: nothing here.
    EXPECT_FALSE(CalcularCambioVenta({-12, {0, 0, 0}, true, 0}).Calculado);
}

// campo is the payment line at fault, counted from 1, and 0 when no single line is to blame.
// linea1 is the first payment after validating, which may have been filled in by the validation
// itself.
TEST(FinalVenta, Validacion) {
    struct Caso {
        const char* que;
        int documento, cliente;
        std::array<PagoVenta, 3> pagos;
        double total;
        bool vales;
        double vale;
        ErrorValidacion error;
        int campo;
        PagoVenta linea1;
        double pagado, cambio;
    };
    // The amount paid is net of change: 20 and 5 against 23,40 give 23,40 paid and 1,60 back. A
    // payment line needs both its form and its amount or neither, so a wholly blank line passes.
    // Nothing typed at all is not a short payment but the whole total, also when it is negative.
    // Of the three document kinds tried without a customer, just 2 is refused.
    const Caso casos[] = {
        {"nada tecleado paga todo con la forma del tique", 1, 0, {}, 23.40, false, 0, ErrorValidacion::Ninguno, 0,
         {4, 23.40}, 23.40, 0},
        {"20 y 5 sobre 23,40", 1, 0, {{{1, 20}, {3, 5}, {}}}, 23.40, false, 0, ErrorValidacion::Ninguno, 0, {1, 20},
         23.40, 1.60},
        {"importe sin forma en la línea 2", 1, 0, {{{1, 20}, {0, 5}, {}}}, 23.40, false, 0, ErrorValidacion::FormasPago,
         2, {1, 20}, 0, 0},
        {"forma sin importe en la línea 3", 1, 0, {{{1, 30}, {}, {2, 0}}}, 23.40, false, 0, ErrorValidacion::FormasPago,
         3, {1, 30}, 0, 0},
        {"menos de lo vendido", 1, 0, {{{1, 20}, {}, {}}}, 23.40, false, 0, ErrorValidacion::ImporteMenor, 0, {1, 20}, 0,
         0},
        {"devolución sin vales", 1, 0, {}, -10, false, 0, ErrorValidacion::Ninguno, 0, {4, -10}, -10, 0},
        {"factura sin cliente", 2, 0, {}, 10, false, 0, ErrorValidacion::FaltaCliente, 0, {}, 0, 0},
        {"factura con cliente", 2, 7, {}, 10, false, 0, ErrorValidacion::Ninguno, 0, {4, 10}, 10, 0},
        {"documento 3 sin cliente", 3, 0, {}, 10, false, 0, ErrorValidacion::Ninguno, 0, {4, 10}, 10, 0},
        {"vale que cubre la venta y efectivo", 1, 0, {{{1, 10}, {}, {}}}, 22.50, true, 30, ErrorValidacion::Ninguno, 0,
         {1, 10}, 22.50, 10},
        {"vale y efectivo justos", 1, 0, {{{1, 2.50}, {}, {}}}, 22.50, true, 20, ErrorValidacion::Ninguno, 0, {1, 2.50},
         22.50, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        EntradaValidacion e;
        e.Documento = c.documento, e.Cliente = c.cliente, e.Pagos = c.pagos, e.Total = c.total;
        // Form 4 is typed in none of the rows, so finding it in the first payment shows that it
        // came from the ticket's own form.
        e.SiVales = c.vales, e.ImporteValePago = c.vale, e.PagoTicket = 4;
        const ResultadoValidacion r = ValidarFinalVenta(e);
        EXPECT_EQ(r.Error, c.error);
        EXPECT_EQ(r.CampoError, c.campo);
        // On an error the payment, paid and change columns of the row are not compared.
        if (c.error != ErrorValidacion::Ninguno) continue;
        EXPECT_EQ(r.Pagos[0].Forma, c.linea1.Forma);
        EXPECT_DOUBLE_EQ(r.Pagos[0].Importe, c.linea1.Importe);
        EXPECT_DOUBLE_EQ(r.ImportePagado, c.pagado);
        EXPECT_DOUBLE_EQ(r.Cambio, c.cambio);
    }
    EXPECT_EQ(MensajeValidacion(ErrorValidacion::FormasPago), "Formas de Pago e importes incorrectos");
    // F12: what the other lines and the voucher leave.
    EXPECT_DOUBLE_EQ(ImporteRestante(25, 10, 0, false, 0), 15);
    // 25 less the 10 of another line less the voucher's 5 leaves 10.
    EXPECT_DOUBLE_EQ(ImporteRestante(25, 10, 0, true, 5), 10);
}

// Dates are whole numbers written yyyymmdd, so they compare as dates do. Two empty lines in the
// answer mean the voucher is accepted.
TEST(FinalVenta, ValeOfrecidoComoPago) {
    const int venta = 20260315;
    EstadoVale valido;
    valido.Existe = true, valido.IMP = 30, valido.FVAL = venta;
    EstadoVale caducado = valido;
    // Subtracting 1 gives the day before, 20260314, just because the sale is not on the first of a
    // month.
    caducado.FVAL = venta - 1;
    EstadoVale sinValidez = valido;
    // A validity date of 0 means no expiry; compared as a plain date it would be earlier than the
    // sale.
    sinValidez.FVAL = 0;
    EstadoVale anulado = valido;
    anulado.Anulado = true, anulado.FANU = 20260301, anulado.MOT = "Canjeado por efectivo";
    EstadoVale usado = valido;
    // Year, series and number of the ticket that used the voucher, which the second line of the
    // notice joins as 2026.T.15.
    usado.AVUTI = 2026, usado.SVUTI = "T", usado.CVUTI = 15;
    struct Caso {
        const char* que;
        EstadoVale vale;
        QString linea1, linea2;
    };
    const Caso casos[] = {
        {"válido el día de su fecha", valido, "", ""},
        {"un día después, caducado", caducado, "el Vale esta CADUCADO - Fecha Caducidad: 14/03/2026", ""},
        {"sin validez nunca caduca", sinValidez, "", ""},
        {"anulado con fecha y motivo", anulado, "el Vale ha sido anulado - Fecha: 01/03/2026", "Canjeado por efectivo"},
        {"usado nombra el tique", usado, "el Vale ya esta utilizado", "Venta Nº: 2026.T.15"},
        {"no existe", EstadoVale{}, "el Vale Indicado no Existe", "Deberá indicar los datos del Vale"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const AvisoVale a = ComprobarValePago(c.vale, venta);
        EXPECT_EQ(a.Linea1, c.linea1);
        EXPECT_EQ(a.Linea2, c.linea2);
    }
}

// 1500 points at 0,01 are worth 15 euros, but a ticket of 12,34 takes just 1234 of them and leaves
// 266. With 800 points the worth, 8 euros, is the limit, and none are left.
TEST(FinalVenta, PuntosCanjeadosYConseguidos) {
    struct Caso {
        const char* que;
        double disponibles, euros, total;
        double valor, canjeados, descuento, quedan;
    };
    const Caso casos[] = {
        {"los puntos cubren el tique", 1500, 0.01, 12.34, 15, 1234, 12.34, 266},
        {"todos los puntos", 800, 0.01, 12.34, 8, 800, 8, 0},
        {"euros por punto 0 vale 0,01", 1500, 0, 12.34, 15, 1234, 12.34, 266},
        {"tique de 0 no canjea", 1500, 0.01, 0, 15, 0, 0, 1500},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const CanjePuntos r = CalcularCanjePuntos(c.disponibles, c.euros, c.total);
        EXPECT_DOUBLE_EQ(r.Valor, c.valor);
        EXPECT_DOUBLE_EQ(r.Canjeados, c.canjeados);
        EXPECT_DOUBLE_EQ(r.Descuento, c.descuento);
        EXPECT_DOUBLE_EQ(r.Disponibles, c.quedan);
    }
    EXPECT_EQ(PuntosTicket(10.99, 2.5), 27);
    // 27,475 points drop their fraction towards zero in both signs, so a return takes back the 27
    // that its sale gave; rounding down would take 28.
    EXPECT_EQ(PuntosTicket(-10.99, 2.5), -27);
    EXPECT_EQ(PuntosTicket(10.99, 0), 10);  // points per euro 0 counts as 1
    // In binary 0.29 * 100 falls just under 29, so cutting the fraction off the bare product would
    // lose a point.
    EXPECT_EQ(PuntosTicket(0.29, 100), 29);
    // Without a card no points at all.
    EXPECT_EQ(CalcularPuntosVenta("", false, 20260101, {}, 0, 0, 50, 1), 0);
}

TEST(FinalVenta, ImporteParaElTerminal) {
    // Blanks around the amount are dropped, a decimal comma becomes a point and two decimals are
    // written, rounded to the nearest; text that is no number gives zero.
    EXPECT_EQ(NormalizarImporteTerminal(" 12,5 "), "12.50");
    EXPECT_EQ(NormalizarImporteTerminal("-3.456"), "-3.46");
    EXPECT_EQ(NormalizarImporteTerminal("x"), "0.00");
}

TEST(VisorCliente, MensajesDeVeinteCaracteres) {
    const QString b20(20, ' ');
    struct Caso {
        const char* que;
        QString texto, esperado;
    };
    // The left margin is half the free space, with halves going to the even number: 15 / 2 = 7,5
    // gives 8 blanks and 13 / 2 = 6,5 gives 6. Always rounding up or always down would break one
    // of the first two rows.
    const Caso centrados[] = {
        {"5 caracteres: 8 blancos", "HOLA!", QString(8, ' ') + "HOLA!" + QString(7, ' ')},
        {"7 caracteres: 6 blancos", "BUENOS!", QString(6, ' ') + "BUENOS!" + QString(7, ' ')},
        {"más de 20 se corta", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {"vacío", "", b20},
    };
    for (const Caso& c : centrados) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(CentrarVisor(c.texto), c.esperado);
    }
    const QString saludo = MensajeSaludoVisor("HOLA!", "BUENOS!");
    EXPECT_EQ(saludo.size(), 80);
    // The first 40 characters are blank and the texts take the last two rows of 20.
    EXPECT_EQ(saludo, b20 + b20 + CentrarVisor("HOLA!") + CentrarVisor("BUENOS!"));

    const QString linea = MensajeLineaVisor("Tornillo de cabeza hexagonal 8mm", 12.1);
    // The description is cut at 20 characters, and the amount is pushed to the right edge: 10
    // blanks and the 10 characters of "12,10 Euro".
    EXPECT_EQ(linea, b20 + b20 + "Tornillo de cabeza h" + QString(10, ' ') + "12,10 Euro");
    // An amount that with " Euro" passes 20 characters shows its first 20.
    EXPECT_EQ(MensajeLineaVisor("X", 1234567890123.45).mid(60), QString("1.234.567.890.123,45 Euro").left(20));

    EXPECT_EQ(MensajeTotalVisor(QString::fromUtf8("23,40 €")), b20 + b20 + "TOTAL" + QString(5, ' ') + "23,40 Euro" + b20);
    const QByteArray trama = TramaTotalFinalVenta(QString::fromUtf8("23,40 €"));
    // The length is given because the prefix is compared as raw bytes, apart from the text that
    // follows.
    EXPECT_EQ(trama.left(6), QByteArray("\x04\x01\x43\x31\x58\x17", 6));
    // The euro sign travels as one byte, 0x80, so the text fills exactly 20 bytes: 5 of TOTAL, 8
    // blanks and 7 of amount. In UTF-8 it would take three bytes and overrun the row.
    EXPECT_EQ(trama.mid(6), QByteArray("TOTAL") + QByteArray(8, ' ') + "23,40 \x80");
}

TEST(VisorCliente, PuertoYAjustes) {
    // Port numbers start at 1 and the devices at 0. A path, once trimmed, wins over the number,
    // and port 0 without a path names no device.
    EXPECT_EQ(device::DispositivoPuerto(1, ""), "/dev/ttyS0");
    EXPECT_EQ(device::DispositivoPuerto(3, " /tmp/polo "), "/tmp/polo");
    EXPECT_EQ(device::DispositivoPuerto(0, ""), "");
    const device::AjustesPuerto defecto = device::LeerAjustesPuerto("");
    EXPECT_EQ(defecto.Baudios, 9600);
    EXPECT_EQ(defecto.BitsDatos, 8);
    EXPECT_EQ(defecto.Paridad, 'N');
    EXPECT_EQ(defecto.BitsParada, 1);
    // The settings read speed, data bits, parity and stop bits, in that order; the parity letter
    // is accepted in lower case and kept in upper case.
    const device::AjustesPuerto a = device::LeerAjustesPuerto("19200,7,e,2");
    EXPECT_EQ(a.Baudios, 19200);
    EXPECT_EQ(a.BitsDatos, 7);
    EXPECT_EQ(a.Paridad, 'E');
    EXPECT_EQ(a.BitsParada, 2);
    // No port: nothing opens, nothing is sent.
    device::TPuertoSerie p;
    EXPECT_FALSE(p.Conectar());
    EXPECT_FALSE(p.Enviar("x"));
}

}  // namespace
