/*
 * Prices an article for one customer and stores the customer's own price list.
 * CalcularPrecioPersonal tries the sources from the most specific to the most general and only
 * reads. LeerTarifaPersonal and the writing functions move a whole TarifaPersonal between memory
 * and two tables, the customer record and the tariff lines. Saving and deleting share Escribir,
 * which replaces the stored list in one transaction.
 */
#include "rules/TarifaPersonal.h"

#include <QDate>
#include <QStringList>

#include "data/TablasFichero.h"
#include "data/Textos.h"
#include "platform/db/UnidadTrabajo.h"
#include "rules/CondicionesEspeciales.h"
#include "rules/IVAFecha.h"
#include "rules/ParametrosActual.h"

namespace vkt {

namespace {
constexpr int kClientes = 10;
constexpr int kTarifas = 119;
// This order is a contract: LeerTarifaPersonal reads the fields by position and Escribir inserts
// its values in the same sequence. A new field has to be added in all three places.
const QStringList kCamposLinea{"ART", "NUMCLA", "NOM", "PREBRU", "PVP", "PORDTO", "PORIVA",
                               "BAR", "REF", "UNIMED", "FAM", "SUBFAM", "MAR"};
// Keeps the order of campos, so a row can be read by the position of each name in the list.
QString Columnas(const TablaFichero& t, const QStringList& campos) {
    QStringList r;
    for (const QString& c : campos) r << t.Col(c);
    return r.join(", ");
}
}  // namespace

RPrecioPersonal CalcularPrecioPersonal(int Cliente, int Obra, int Articulo, int Fecha, int Tarifa) {
    RPrecioPersonal r;
    const TablaFichero art = AbrirTablaFichero(9);
    QStringList campos{"FAM", "SUBFAM", "MAR", "PORECO", "IMPECO", "IVA", "DTOVTA"};
    const bool conTarifa = Tarifa >= 1 && Tarifa <= 6;
    // Added last, so the tariff price is at f[7] and the indexes 0 to 6 are the same with or
    // without it.
    if (conTarifa) campos << "PRE" + QString::number(Tarifa);
    const auto filas = art.Filas(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(Columnas(art, campos), art.Nombre, art.Col("COD")), {Articulo});
    // An article that is not found gives a row of empty values of the same length, so the indexes
    // below stay valid.
    const QVariantList f = filas.empty() ? QVariantList(campos.size()) : filas[0];
    const int fam = EnteroDe(f[0]), sub = EnteroDe(f[1]), mar = EnteroDe(f[2]);
    const double poreco = RealDe(f[3]), impeco = RealDe(f[4]);
    double precio = 0, dto = 0;
    PrecioCondicionesObra(Cliente, Obra, Fecha, Articulo, fam, sub, mar, precio, dto);
    // The customer's conditions are asked only when those of the work gave neither price nor
    // discount; a discount alone is enough to skip them. The price then comes from the tariff and
    // keeps that discount.
    if (precio == 0 && dto == 0) PrecioCondicionesCliente(Cliente, Fecha, Articulo, fam, sub, mar, precio, dto);
    // A tariff outside 1 to 6 names no price field: no tariff price.
    if (precio == 0 && conTarifa) precio = RealDe(f[7]);
    // Each discount source is tried only while the discount is still 0, so a condition that sets a
    // price without a discount can still get the volume or article discount.
    if (dto == 0) dto = DescuentoVolumenArticulo(Articulo, 1);
    if (dto == 0) dto = RealDe(f[6]);
    IVAFecha(EnteroDe(f[5]), Fecha, r.PorIVA, r.PorRecargo);
    r.PrecioBruto = precio;
    r.Descuento = dto;
    // Without a price PVP stays 0, even when the article has a fixed eco-tax; the VAT and the
    // discount are returned all the same.
    if (precio != 0) {
        double eco = 0;
        // The percentage goes before the fixed amount: 5 % on a price of 100 gives 5, whatever
        // impeco holds.
        if (ParametrosActual().SiEcotasa && ParametrosActual().TipoEcotasa == 2)
            eco = poreco != 0 ? Redondear(4, poreco / 100 * precio) : impeco;
        r.PVP = precio + eco;
        // The eco-tax is part of the VAT base: 100 plus 5 at 21 % gives 127.05. The discount is
        // not taken off here; it travels apart in Descuento.
        if (r.PorIVA != 0) r.PVP = Redondear(4, (r.PorIVA / 100 + 1) * r.PVP);
    }
    return r;
}

int FechaMenosDias(int Fecha, int Dias) {
    // The calendar handles month ends and leap years: one day before 20240301 is 20240229. A Fecha
    // that is no real date gives 0.
    const QDate d = QDate(Fecha / 10000, Fecha / 100 % 100, Fecha % 100).addDays(-Dias);
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

std::set<int> ArticulosVendidosUltimoAno(int Cliente, int Fecha) {
    const TablaFichero t = AbrirTablaFichero(20);
    std::set<int> r;
    // Both ends of the range are included. DISTINCT lets the database drop the repeats, so each
    // article comes back once however many lines it has.
    for (const QVariantList& f :
         t.Filas(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %3 = ? AND %4 >= ? AND %4 <= ?")
                     .arg(t.Col("ART"), t.Nombre, t.Col("CLI"), t.Col("FEC")),
                 {Cliente, FechaMenosDias(Fecha, 365), Fecha}))
        r.insert(EnteroDe(f[0]));
    return r;
}

TarifaPersonal LeerTarifaPersonal(int Cliente) {
    TarifaPersonal r;
    const TablaFichero cli = AbrirTablaFichero(kClientes);
    const auto c = cli.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                                 .arg(Columnas(cli, {"TARFCA", "TARFVI", "TARFVF", "TARCOL"}), cli.Nombre, cli.Col("COD")),
                             {Cliente});
    // For a customer that is not found the dates stay 0 and Columnas empty, and the lines are
    // still looked up.
    if (!c.empty()) {
        r.FechaCalculo = EnteroDe(c[0][0]);
        r.FechaInicial = EnteroDe(c[0][1]);
        r.FechaFinal = EnteroDe(c[0][2]);
        r.Columnas = TextoDe(c[0][3]);
    }
    const TablaFichero t = AbrirTablaFichero(kTarifas);
    for (const QVariantList& f : t.Filas(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %4")
                                             .arg(Columnas(t, kCamposLinea), t.Nombre, t.Col("CLI"), t.Col("LIN")),
                                         {Cliente})) {
        // The indexes are the positions in kCamposLinea.
        LineaTarifaPersonal l;
        l.Articulo = EnteroDe(f[0]);
        l.NumCla = TextoDe(f[1]);
        l.Nombre = TextoDe(f[2]);
        l.PrecioBruto = RealDe(f[3]);
        l.PVP = RealDe(f[4]);
        l.Descuento = RealDe(f[5]);
        l.PorIVA = RealDe(f[6]);
        l.Barras = TextoDe(f[7]);
        l.Referencia = TextoDe(f[8]);
        l.Unidad = TextoDe(f[9]);
        l.Familia = EnteroDe(f[10]);
        l.Subfamilia = EnteroDe(f[11]);
        l.Marca = EnteroDe(f[12]);
        r.Lineas.push_back(l);
    }
    return r;
}

namespace {
void Escribir(int Cliente, const TarifaPersonal& T) {
    const TablaFichero cli = AbrirTablaFichero(kClientes);
    const TablaFichero t = AbrirTablaFichero(kTarifas);
    db::UnidadTrabajo tr(*cli.Conexion);
    // The customer and the lines are in two tables, each opened with its own connection; joining
    // the second makes the single commit below cover both.
    tr.Unir(t.Conexion);
    cli.Ejecutar(QStringLiteral("UPDATE %1 SET %2 = ?, %3 = ?, %4 = ?, %5 = ? WHERE %6 = ?")
                     .arg(cli.Nombre, cli.Col("TARFCA"), cli.Col("TARFVI"), cli.Col("TARFVF"), cli.Col("TARCOL"),
                          cli.Col("COD")),
                 {T.FechaCalculo, T.FechaInicial, T.FechaFinal, T.Columnas, Cliente});
    // The old lines go before the new ones are inserted; otherwise both lists would remain, with
    // LIN numbers repeated.
    t.Ejecutar(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(t.Nombre, t.Col("CLI")), {Cliente});
    QStringList marcas;
    // One marker per line field plus two for CLI and LIN, 15 in all, matching the values inserted
    // below.
    for (int k = 0; k < kCamposLinea.size() + 2; ++k) marcas << "?";
    const QString insertar = QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES (%5)")
                                 .arg(t.Nombre, t.Col("CLI"), t.Col("LIN"), Columnas(t, kCamposLinea), marcas.join(", "));
    int lin = 0;
    // LIN is numbered again from 1 in the order of the vector, which is the order
    // LeerTarifaPersonal gives back.
    for (const LineaTarifaPersonal& l : T.Lineas)
        t.Ejecutar(insertar, {Cliente, ++lin, l.Articulo, l.NumCla, l.Nombre, l.PrecioBruto, l.PVP, l.Descuento,
                              l.PorIVA, l.Barras, l.Referencia, l.Unidad, l.Familia, l.Subfamilia, l.Marca});
    tr.Confirmar();
}
}  // namespace

void GrabarTarifaPersonal(int Cliente, const TarifaPersonal& Tarifa) { Escribir(Cliente, Tarifa); }

// Writing an empty tariff sets the dates to 0 and the columns to empty, deletes the old lines and
// inserts none.
void BorrarTarifaPersonal(int Cliente) { Escribir(Cliente, TarifaPersonal{}); }

}  // namespace vkt
