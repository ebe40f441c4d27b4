/*
 * Calculates purchase prices at a date, keeps the last-purchase record of each article and
 * supplier pair in data file 27, and works out EAN check digits. RetrocederMeses gives the start
 * of the averaging window, from the months set in ParametrosActual, to both price routines here.
 * PrecioCompraFecha just returns prices and starts from a valued count, while
 * ActualizarUltimasCompras rebuilds stored records from the purchase lines of data file 26. Both
 * add up units and value over the window and round at each step, so the order in which lines are
 * read is part of the result.
 */
#include "rules/PreciosCompra.h"

#include <QDate>

#include "data/Consultas.h"
#include "data/Escritura.h"
#include "data/FuncionesComunes.h"
#include "data/Importes.h"
#include "data/LecturaClave.h"
#include "data/Textos.h"
#include "platform/db/DataSet.h"
#include "rules/ConsultasReglas.h"
#include "rules/ParametrosActual.h"
#include "rules/ServiciosReglas.h"

namespace vkt {

namespace {
int Hoy() {
    const QDate d = QDate::currentDate();
    return d.year() * 10000 + d.month() * 100 + d.day();
}
// Seventeen significant digits let a double be read back from its text unchanged.
QString Real(double x) { return QString::number(x, 'g', 17); }
}  // namespace

// Goes back whole months on a yyyymmdd number; with Meses below 1 the date comes back as it is.
// For example, 20240115 less 3 months is 20231015.
int RetrocederMeses(int Fecha, int Meses) {
    if (Meses < 1) return Fecha;
    int ano = Fecha / 10000, mes = Fecha / 100 % 100, dia = Fecha % 100;
    for (int i = 0; i < Meses; ++i)
        if (--mes < 1) {
            mes = 12;
            --ano;
        }
    // The day is limited once, after the last step, so passing through a short month does not
    // shorten it: 20240531 less 3 months is 20240229, but less 4 months is 20240131.
    dia = std::min(dia, DiasMes(mes, ano));
    return ano * 10000 + mes * 100 + dia;
}

// Metodo 1 gives the last purchase price and leaves PrecioMedio at 0; Metodo 2 gives both prices.
// With any other value PrecioUltimo can come just from a valued count inside the window.
void PrecioCompraFecha(int Articulo, int Fecha, int Metodo, double& PrecioUltimo, double& PrecioMedio) {
    PrecioUltimo = 0;
    PrecioMedio = 0;
    int inicio = RetrocederMeses(Fecha != 0 ? Fecha : Hoy(), ParametrosActual().NumMesesPMedio);
    const QString articulo = ItemNumero(QStringLiteral("ART="), Articulo);
    const QString superior = ItemNumero(QStringLiteral("FEC<="), Fecha);
    double unidades = 0, valor = 0;

    // The last valued count.
    int fechaCuenta = 0;
    {
        // Descending order puts the latest valued count on the first row, so one row is enough.
        auto q = AbrirConsultaReglas(48, QStringLiteral("FEC"), QString(),
                                     {articulo, QStringLiteral("CABPRE_47_COD_NUM='*'"), superior}, 1 /* desc */);
        if (!q->Eof()) fechaCuenta = q->Entero(QStringLiteral("FEC"));
        q->Close();
    }
    if (fechaCuenta != 0) {
        auto q = AbrirConsultaReglas(48, QStringLiteral("COD,NUM,LIN"), QStringLiteral("UNI,PRE"),
                                     {articulo, ItemNumero(QStringLiteral("FEC="), fechaCuenta)});
        double u = 0, precio = 0;
        int codigo = -1;
        for (; !q->Eof(); q->Next()) {
            const int cod = q->Entero(QStringLiteral("COD"));
            // Several counts can share the date, and the units start again at each code, so the
            // last code is the one that remains. Lines of 4 and 6 units under code 7, then 3 and 2
            // under code 9, leave u at 5 with the price of the last line.
            if (cod != codigo) {
                codigo = cod;
                u = 0;
            }
            u += q->Real(QStringLiteral("UNI"));
            precio = q->Real(QStringLiteral("PRE"));
        }
        q->Close();
        // A count older than the window is ignored altogether, its price included.
        if (fechaCuenta >= inicio) {
            PrecioUltimo = precio;
            unidades = u;
            valor = Redondear(4, u * precio);
            // The window now starts at the count, because its units already stand for the stock
            // bought earlier; counting those purchases as well would add them twice.
            inicio = fechaCuenta;
        }
    }

    if (Metodo == 1) {
        auto q = AbrirConsultaReglas(26, QStringLiteral("FEC"), QStringLiteral("ART,CAN,PRENET"),
                                     {articulo, QStringLiteral("PRENET>0"), superior}, 1);
        if (!q->Eof()) PrecioUltimo = RedondearImporte(q->Real(QStringLiteral("PRENET")));
        q->Close();
    } else if (Metodo == 2) {
        auto q = AbrirConsultaReglas(26, QStringLiteral("FEC,ANO,SER,COD,LIN"), QStringLiteral("ART,CAN,PRENET"),
                                     {articulo, QStringLiteral("PRENET>0"), superior});
        for (; !q->Eof(); q->Next()) {
            // Set by every line up to the date, even those before the window, so the last price
            // survives when no purchase falls inside it. The average below uses this rounded
            // price: a count of 10 units at 2 plus a purchase of 10 at 3 gives 50 / 20 = 2.5.
            PrecioUltimo = RedondearImporte(q->Real(QStringLiteral("PRENET")));
            if (q->Entero(QStringLiteral("FEC")) >= inicio) {
                const double can = q->Real(QStringLiteral("CAN"));
                unidades = Redondear(2, unidades + can);
                valor = Redondear(3, valor + can * PrecioUltimo);
            }
        }
        q->Close();
        if (unidades != 0) PrecioMedio = RedondearImporte(valor / unidades);
        // Without counted units, or with an average of 0, the last price stands in; with no
        // purchases and no count both prices stay 0.
        if (PrecioMedio == 0) PrecioMedio = PrecioUltimo;
    }
}

// Recalculates the article and supplier pairs of one purchase document. Its header and lines are
// read here to learn the supplier and the articles, so with Borrando the call has to come before
// they are deleted.
void ActualizarUltimasCompras(int Ano, const QString& Serie, int Codigo, bool Borrando) {
    ServiciosReglasDef& s = ServiciosReglas();
    if (s.AbrirMensaje) s.AbrirMensaje(QStringLiteral("Actualizando datos ultimas compras..."));
    // Closes the message on every way out, including the early return for a missing header and any
    // exception thrown by a query or a write.
    struct Cierre {
        ~Cierre() {
            if (ServiciosReglas().CerrarMensaje) ServiciosReglas().CerrarMensaje();
        }
    } cierre;

    const int inicio = RetrocederMeses(Hoy(), ParametrosActual().NumMesesPMedio);
    bool sinDescuento = false;
    if (LeerRegistro1(16, 1)) {
        QVariant v;
        LeerCampoFichero(16, QStringLiteral("SINDTO"), v);
        // With this mark set in the company parameters, the discount is stored as 0 whatever the
        // lines say.
        sinDescuento = v.toString().trimmed() == QLatin1String("*");
    }
    if (!LeerRegistro3(25, Ano, Serie, Codigo)) return;
    QVariant v;
    LeerCampoFichero(25, QStringLiteral("PRO"), v);
    const int proveedor = v.toInt();

    const QStringList clave{ItemNumero(QStringLiteral("ANO="), Ano), ItemTexto(QStringLiteral("SER"), Serie),
                            QStringLiteral("COD=") + QString::number(Codigo)};
    auto lineas = AbrirConsultaReglas(26, QStringLiteral("ART"), QStringLiteral("DES,COSMAN_9_ART"), clave);
    for (; !lineas->Eof(); lineas->Next()) {
        // Lines whose article has anything in this field are skipped, so their stored purchase
        // data stays as it was.
        if (!lineas->Texto(QStringLiteral("COSMAN_9_ART")).trimmed().isEmpty()) continue;
        const int art = lineas->Entero(QStringLiteral("ART"));
        if (s.ActualizarMensaje)
            s.ActualizarMensaje(QStringLiteral("Articulo: ") + QString::number(art) + QStringLiteral("  ") +
                                lineas->Texto(QStringLiteral("DES")));
        QStringList cond{QStringLiteral("PRO=") + QString::number(proveedor),
                         QStringLiteral("ART=") + QString::number(art), QStringLiteral("PRENET>0")};
        // Leaves out the document being deleted, so the stored data becomes that of the purchases
        // that remain.
        if (Borrando)
            cond << QStringLiteral("(ANO<>%1 OR SER<>%2 OR COD<>%3)").arg(Ano).arg(TextoCondicion(Serie)).arg(Codigo);
        // Ascending dates make the last row the latest purchase; the loop overwrites price,
        // discount, quantity and date on each row and ends with that one.
        auto q = AbrirConsultaReglas(26, QStringLiteral("FEC"), QStringLiteral("PREBRU,PRENET,CAN,DTO1"), cond);
        bool filas = false;
        double unidades = 0, valor = 0, neto = 0, bruto = 0, dto = 0, cantidad = 0;
        int fecha = 0;
        for (; !q->Eof(); q->Next()) {
            filas = true;
            neto = q->Real(QStringLiteral("PRENET"));
            bruto = q->Real(QStringLiteral("PREBRU"));
            dto = sinDescuento ? 0 : q->Real(QStringLiteral("DTO1"));
            cantidad = q->Real(QStringLiteral("CAN"));
            fecha = q->Entero(QStringLiteral("FEC"));
            // The window limits the average alone. A pair last bought before it keeps that
            // purchase's price and date but gets an average of 0, with no fallback to the last
            // price.
            if (fecha >= inicio) {
                unidades = Redondear(2, unidades + cantidad);
                valor = Redondear(3, valor + cantidad * neto);
            }
        }
        q->Close();
        const QStringList clave{QString::number(art), QString::number(proveedor)};
        if (filas) {
            const double medio = unidades != 0 ? RedondearImporte(valor / unidades) : 0;
            // Another workstation's save of the same pair, not yet
            // committed, is the engine's conflict in its own words: the save
            // is written again.
            try {
                // The key goes in first so that the modification below has a record to fill.
                InsertarRegistroComprobado(27, clave);
            } catch (const db::ErrorBD& e) {
                throw db::ErrorBD(QStringLiteral("No se han podido grabar los datos de la última compra del producto %1 "
                                                 "al proveedor %2: %3")
                                      .arg(art)
                                      .arg(proveedor)
                                      .arg(e.Mensaje()));
            }
            ModificarRegistroComprobado(27, clave,
                                        QStringLiteral("PREMED,PRE,PREBRU,UNIULT,FECULT,DTO"),
                                        {Real(medio), Real(neto), Real(bruto), Real(cantidad), QString::number(fecha),
                                         Real(dto)});
        } else {
            // No priced purchase is left for the pair, so its record goes too and no old price
            // remains.
            BorrarRegistro2(27, art, proveedor);
        }
    }
    lineas->Close();
}

// Digits weigh 1 and 3 in turn from the left, which fits the 12 digits before the check digit of
// an EAN-13. For 123456789012 the sums are 26 and 22, so s is 26 + 66 = 92 and the digit is 8.
void DigitoControlEAN(const QString& Codigo, QString& Digito) {
    int impares = 0, pares = 0;
    for (int i = 0; i < Codigo.size(); ++i) {
        // A character that is not a digit counts as 0 but keeps its place, so the weights of those
        // after it do not shift.
        const int d = Codigo[i].isDigit() ? Codigo[i].digitValue() : 0;
        if (i % 2 == 0)
            impares += d;
        else
            pares += d;
    }
    const int s = impares + 3 * pares;
    int digito = 10 - s % 10;
    // When s is a multiple of 10 the subtraction gives 10, which is not a single digit, so it
    // becomes 0. An empty code also gives 0.
    if (digito == 10) digito = 0;
    Digito = QString::number(digito);
}

QString DigitoControlEAN(const QString& Codigo) {
    QString d;
    DigitoControlEAN(Codigo, d);
    return d;
}

}  // namespace vkt
