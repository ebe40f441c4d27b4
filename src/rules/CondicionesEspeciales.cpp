/*
 * Opens at most one result set per call, picks a price or a discount from its rows and closes it.
 * The queries of the customer and work routines filter by owner and date; BuscarPrecio or
 * BuscarDescuento then scans those same rows once per pass, with PasoActivo skipping passes and
 * Coincide testing rows. The volume routine needs no passes, since its query already selects the
 * range. Every opening goes through Abrir, which counts it.
 */
#include "rules/CondicionesEspeciales.h"

#include <QVariant>
#include <memory>

#include "data/Consultas.h"
#include "data/LecturaClave.h"
#include "platform/db/DataSet.h"

namespace vkt {

namespace {

// Parts the items of each condition string, as UnirCondiciones does. An item holding an OR keeps
// its own parentheses so that it stays one condition.
const QString kSep = QString(QChar(0x00FF));
long consultas = 0;

// A key left at 0 means the row does not name it; Coincide tells the levels apart by these zeros.
struct Fila {
    int Art = 0, Fam = 0, Sub = 0, Mar = 0;
    double Pre = 0, Dto = 0;
};

double Valor(const db::TDataSet& ds, const QString& campo) {
    QVariant v{0.0};
    ValorCampoDataSet(ds, campo, v);
    return v.toDouble();
}

Fila LeerFila(const db::TDataSet& ds, bool conPrecio) {
    Fila f;
    f.Art = int(Valor(ds, QStringLiteral("ART")));
    f.Fam = int(Valor(ds, QStringLiteral("FAM")));
    f.Sub = int(Valor(ds, QStringLiteral("SUB")));
    f.Mar = int(Valor(ds, QStringLiteral("MAR")));
    // The discount queries do not select PRE, so only the price search asks for it.
    if (conPrecio) f.Pre = Valor(ds, QStringLiteral("PRE"));
    f.Dto = Valor(ds, QStringLiteral("DTO"));
    return f;
}

// Valid at the date; a date left empty (null) counts as 0, like the readers give it.
QString Validez(int Fecha) {
    const QString d = QString::number(Fecha);
    return QStringLiteral("(INI<=") + d + QStringLiteral(" OR INI IS NULL)") + kSep +
           QStringLiteral("(FIN=0 OR FIN IS NULL OR FIN>=") + d + QLatin1Char(')');
}

std::unique_ptr<db::TDataSet> Abrir(int fichero, const QString& orden, const QString& campos,
                                    const QString& condiciones) {
    ++consultas;
    return AbrirConsultaFichero(fichero, orden, campos, condiciones);
}

// Whether a row matches pass `paso` (1 to 6) for the article's values;
// `marcaEnPaso3`: the pass of family and subfamily asks MAR 0 too.
bool Coincide(const Fila& f, int paso, int art, int fam, int sub, int mar, bool marcaEnPaso3) {
    switch (paso) {
    case 1: return f.Art == art;
    case 2: return f.Art == 0 && f.Fam == fam && f.Sub == sub && f.Mar == mar;
    // A row with family 3, subfamily 2 and brand 7, against an article of family 3, subfamily 2
    // and brand 5, matches here for the discount search but not for the price search, which wants
    // brand 0.
    case 3: return f.Art == 0 && f.Fam == fam && f.Sub == sub && (!marcaEnPaso3 || f.Mar == 0);
    case 4: return f.Art == 0 && f.Fam == fam && f.Sub == 0 && f.Mar == mar;
    case 5: return f.Art == 0 && f.Fam == fam && f.Sub == 0 && f.Mar == 0;
    case 6: return f.Art == 0 && f.Fam == 0 && f.Sub == 0 && f.Mar == mar;
    }
    return false;
}

// Whether pass `paso` runs for these values.
bool PasoActivo(int paso, bool articuloSiempre, int art, int fam, int sub, int mar) {
    switch (paso) {
    // Without articuloSiempre, article 0 skips this pass, where it would equal the ART of every
    // row kept for a family or brand.
    case 1: return articuloSiempre || art != 0;
    case 2: return fam != 0 && sub != 0 && mar != 0;
    case 3: return fam != 0 && sub != 0;
    case 4: return fam != 0 && mar != 0;
    case 5: return fam != 0;
    case 6: return mar != 0;
    }
    return false;
}

// The price routines over an open result set.
void BuscarPrecio(db::TDataSet* ds, bool articuloSiempre, int art, int fam, int sub, int mar, double& Precio,
                  double& Descuento) {
    Precio = 0;
    Descuento = 0;
    if (!ds) return;
    for (int paso = 1; paso <= 6 && Precio == 0; ++paso) {
        if (!PasoActivo(paso, articuloSiempre, art, fam, sub, mar)) continue;
        // Every pass rewinds the set, because the pass before may have left it at the end.
        for (ds->First(); !ds->Eof() && Precio == 0; ds->Next()) {
            const Fila f = LeerFila(*ds, true);
            if (!Coincide(f, paso, art, fam, sub, mar, true)) continue;
            if (f.Pre != 0) {
                Precio = f.Pre;
                Descuento = 0;
            }
            // A price row never leaves its own discount. Passes go on while there is no price, so
            // a later discount replaces an earlier one: 10 from an article row and then 5 from a
            // family row end as 5, and a priced brand row after them gives its price with discount
            // 0.
            if (Precio == 0 && f.Dto != 0) Descuento = f.Dto;
        }
    }
}

// The discount routines over an open result set.
double BuscarDescuento(db::TDataSet* ds, int art, int fam, int sub, int mar) {
    if (!ds) return 0;
    for (int paso = 1; paso <= 6; ++paso) {
        if (!PasoActivo(paso, true, art, fam, sub, mar)) continue;
        for (ds->First(); !ds->Eof(); ds->Next()) {
            const Fila f = LeerFila(*ds, false);
            // The query keeps only rows with DTO<>0, so a result of 0 means that no row matched.
            // Within a pass the lowest LIN wins, through the query's order.
            if (Coincide(f, paso, art, fam, sub, mar, false)) return f.Dto;
        }
    }
    return 0;
}

void DatosArticulo(int Articulo, int& fam, int& sub, int& mar) {
    fam = sub = mar = 0;
    // An unknown article leaves the three at 0, and then only the article pass runs.
    if (!LeerRegistro1(9, Articulo)) return;
    auto leer = [](const char* c) {
        QVariant v{0};
        LeerCampoFichero(9, QString::fromLatin1(c), v);
        return v.toInt();
    };
    fam = leer("FAM");
    sub = leer("SUBFAM");
    mar = leer("MAR");
}

}  // namespace

void PrecioCondicionesCliente(int Cliente, int Fecha, int Articulo, int Familia, int Subfamilia, int Marca,
                              double& Precio, double& Descuento) {
    auto ds = Abrir(14, QStringLiteral("COD,LIN"), QStringLiteral("ART,FAM,SUB,MAR,PRE,DTO"),
                    QStringLiteral("COD=%1").arg(Cliente) + kSep + QStringLiteral("(PRE<>0 OR DTO<>0)") + kSep +
                        Validez(Fecha));
    BuscarPrecio(ds.get(), false, Articulo, Familia, Subfamilia, Marca, Precio, Descuento);
    CerrarConsulta(ds);
}

void PrecioCondicionesObra(int Cliente, int Obra, int Fecha, int Articulo, int Familia, int Subfamilia, int Marca,
                           double& Precio, double& Descuento) {
    auto ds = Abrir(54, QStringLiteral("CLI,COD,LIN"), QStringLiteral("ART,FAM,SUB,MAR,PRE,DTO"),
                    QStringLiteral("CLI=%1").arg(Cliente) + kSep + QStringLiteral("COD=%1").arg(Obra) + kSep +
                        Validez(Fecha) + kSep + QStringLiteral("(PRE<>0 OR DTO<>0)"));
    BuscarPrecio(ds.get(), true, Articulo, Familia, Subfamilia, Marca, Precio, Descuento);
    CerrarConsulta(ds);
}

double DescuentoCondicionesCliente(int Cliente, int Fecha, int Articulo) {
    int fam, sub, mar;
    DatosArticulo(Articulo, fam, sub, mar);
    auto ds = Abrir(14, QStringLiteral("COD,LIN"), QStringLiteral("ART,FAM,SUB,MAR,DTO"),
                    QStringLiteral("COD=%1").arg(Cliente) + kSep + QStringLiteral("DTO<>0") + kSep + Validez(Fecha));
    const double r = BuscarDescuento(ds.get(), Articulo, fam, sub, mar);
    CerrarConsulta(ds);
    return r;
}

double DescuentoCondicionesObra(int Cliente, int Obra, int Fecha, int Articulo) {
    int fam, sub, mar;
    DatosArticulo(Articulo, fam, sub, mar);
    auto ds = Abrir(54, QStringLiteral("CLI,COD,LIN"), QStringLiteral("ART,FAM,SUB,MAR,DTO"),
                    QStringLiteral("CLI=%1").arg(Cliente) + kSep + QStringLiteral("COD=%1").arg(Obra) + kSep +
                        QStringLiteral("DTO<>0") + kSep + Validez(Fecha));
    const double r = BuscarDescuento(ds.get(), Articulo, fam, sub, mar);
    CerrarConsulta(ds);
    return r;
}

double DescuentoVolumenArticulo(int Articulo, double Cantidad) {
    // The negated test also turns NaN away.
    if (!(Cantidad > 0)) return 0;
    // The quantity is written with "." whatever the workstation's decimal mark.
    const QString q = QString::number(Cantidad, 'f', 10);
    // INI is included and FIN is not, so with ranges 1 to 10 and 10 to 20 a quantity of 10 falls
    // in the second only. Fixed notation with ten decimals keeps exponents out of the condition.
    auto ds = Abrir(46, QStringLiteral("LIN"), QStringLiteral("POR"),
                    QStringLiteral("ART=%1").arg(Articulo) + kSep + QStringLiteral("(INI<=") + q +
                        QStringLiteral(" OR INI IS NULL)") + kSep + QStringLiteral("(FIN>") + q +
                        QStringLiteral(" OR FIN=0 OR FIN IS NULL)") + kSep + QStringLiteral("POR<>0"));
    double r = 0;
    if (ds)
        for (; !ds->Eof(); ds->Next()) r = Valor(*ds, QStringLiteral("POR"));
    CerrarConsulta(ds);
    return r;
}

long ConsultasCondiciones() { return consultas; }

}  // namespace vkt
