// Special conditions of customers and works and volume discounts of articles.
#include <gtest/gtest.h>

#include "EmpresaReglas.h"
#include "platform/os/Regional.h"
#include "rules/CondicionesEspeciales.h"

using namespace vkt;
using namespace vkt::test;

namespace {

// Checks the prices and discounts that come from special condition rows and from volume discount
// rows. The fixture fills the article table, and Filas writes the same condition rows for a
// customer and for a work, so each case of the table runs both sets of routines and expects equal
// results. A query counter read before and after the calls holds the number of database reads.
class Condiciones : public EmpresaReglas {
protected:
    void SetUp() override {
        VKT_PREPARAR(9, 14, 54, 46);
        // Article 100: family 5, subfamily 6, brand 7. Article 200: family 5 only. Article 300: brand 7 only.
        for (auto [cod, fam, sub, mar] : {std::tuple{100, 5, 6, 7}, std::tuple{200, 5, 0, 0}, std::tuple{300, 0, 0, 7}})
            Insertar("INSERT INTO " + Tabla(9) + " (COD, FAM, SUBFAM, MAR) VALUES (?,?,?,?)", {cod, fam, sub, mar});
    }
    // A zero key field is left out of the match and a zero date leaves that side of the validity
    // open. So {100, 0, 0, 0, 0, 10} is a discount of 10 for article 100 with no price and no
    // dates.
    struct Fila {
        int art = 0, fam = 0, sub = 0, mar = 0;
        double pre = 0, dto = 0;
        int ini = 0, fin = 0;
    };
    // The same rows for customer 1 (file 14) and for work 2 of customer 1 (file 54).
    void Filas(const std::vector<Fila>& filas) {
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(14));
        empresa.Conexion->Ejecutar("DELETE FROM " + Tabla(54));
        int lin = 0;
        for (const Fila& f : filas) {
            ++lin;
            // A date of -1 is left empty (null), as a row saved without it.
            auto fecha = [](int d) { return d < 0 ? QVariant() : QVariant(d); };
            // The nine values serve both inserts because the customer and work keys are literals
            // in the SQL. A new column goes into both statements and here, in the same position.
            const QVariantList v{lin, f.art, f.fam, f.sub, f.mar, f.pre, f.dto, fecha(f.ini), fecha(f.fin)};
            Insertar("INSERT INTO " + Tabla(14) + " (COD, LIN, ART, FAM, SUB, MAR, PRE, DTO, INI, FIN) VALUES (1,?,?,?,?,?,?,?,?,?)", v);
            Insertar("INSERT INTO " + Tabla(54) + " (CLI, COD, LIN, ART, FAM, SUB, MAR, PRE, DTO, INI, FIN) VALUES (1,2,?,?,?,?,?,?,?,?,?)", v);
        }
        // Rows of other customers and works never count.
        Insertar("INSERT INTO " + Tabla(14) + " (COD, LIN, ART, PRE, DTO, INI, FIN) VALUES (9,1,100,1,1,0,0)", {});
        // Both rows give article 100 a price of 1 and a discount of 1, so a lookup that lost its
        // customer or work filter would turn an expected 0 into 1.
        Insertar("INSERT INTO " + Tabla(54) + " (CLI, COD, LIN, ART, PRE, DTO, INI, FIN) VALUES (1,9,1,100,1,1,0,0)", {});
    }
};

TEST_P(Condiciones, PasadasDePrecioYDescuento) {
    struct Caso {
        const char* nombre;
        std::vector<Fila> filas;
        int articulo;
        // With 10 on the article and 5 on its family, the price routines give 5 and the discount
        // routines 10. A price found leaves no discount beside it: a row with price 20 and
        // discount 3 gives 20 and 0 here, and 3 from the discount routines.
        double precio, descuentoPrecio;  // price routines
        double descuento;                // discount routines
    };
    const int D = 20240315;
    const std::vector<Caso> casos = {
        {"descuento del artículo y precio de la familia", {{100, 0, 0, 0, 0, 10}, {0, 5, 0, 0, 12, 0}}, 100, 12, 0, 10},
        {"descuentos del artículo y de la familia", {{100, 0, 0, 0, 0, 10}, {0, 5, 0, 0, 0, 5}}, 100, 0, 5, 10},
        {"precio y descuento en una fila", {{100, 0, 0, 0, 20, 3}}, 100, 20, 0, 3},
        {"el primer precio gana", {{0, 5, 6, 7, 8, 0}, {100, 0, 0, 0, 9, 0}}, 100, 9, 0, 0},
        {"solo marca", {{0, 0, 0, 7, 0, 4}}, 300, 0, 4, 4},
        {"marca cuando nada más concreto", {{0, 0, 0, 7, 0, 4}, {0, 9, 0, 0, 0, 6}}, 100, 0, 4, 4},
        {"familia y subfamilia con otra marca", {{0, 5, 6, 8, 0, 6}}, 100, 0, 0, 6},
        {"familia, subfamilia y marca", {{0, 5, 6, 0, 0, 2}, {0, 5, 6, 7, 0, 3}}, 100, 0, 2, 3},
        {"familia y marca", {{0, 5, 0, 7, 0, 11}}, 100, 0, 11, 11},
        {"familia sola", {{0, 5, 0, 0, 0, 1}}, 200, 0, 1, 1},
        {"válida el día inicial y el final", {{100, 0, 0, 0, 7, 7, D, D}}, 100, 7, 0, 7},
        {"caducada el día antes", {{100, 0, 0, 0, 7, 7, 20240101, D - 1}}, 100, 0, 0, 0},
        {"aún no empezada", {{100, 0, 0, 0, 7, 7, D + 1, 0}}, 100, 0, 0, 0},
        {"fechas sin valor", {{100, 0, 0, 0, 7, 7, -1, -1}}, 100, 7, 0, 7},
        {"artículo inexistente: solo la pasada del artículo", {{0, 5, 0, 0, 0, 1}}, 555, 0, 0, 0},
    };
    struct Datos {
        int fam, sub, mar;
    };
    // The price routines take family, subfamily and brand from the caller, the discount routines
    // just the article number. These values must therefore match the rows of SetUp; article 555
    // has no row and gets zeros.
    auto datos = [](int art) {
        switch (art) {
        case 100: return Datos{5, 6, 7};
        case 200: return Datos{5, 0, 0};
        case 300: return Datos{0, 0, 7};
        }
        return Datos{0, 0, 0};
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Filas(c.filas);
        const Datos d = datos(c.articulo);
        // No case expects -1, so an output left unwritten when nothing matches would show.
        double pre = -1, dto = -1;
        PrecioCondicionesCliente(1, D, c.articulo, d.fam, d.sub, d.mar, pre, dto);
        EXPECT_DOUBLE_EQ(pre, c.precio);
        EXPECT_DOUBLE_EQ(dto, c.descuentoPrecio);
        pre = dto = -1;
        PrecioCondicionesObra(1, 2, D, c.articulo, d.fam, d.sub, d.mar, pre, dto);
        EXPECT_DOUBLE_EQ(pre, c.precio);
        EXPECT_DOUBLE_EQ(dto, c.descuentoPrecio);
        EXPECT_DOUBLE_EQ(DescuentoCondicionesCliente(1, D, c.articulo), c.descuento);
        EXPECT_DOUBLE_EQ(DescuentoCondicionesObra(1, 2, D, c.articulo), c.descuento);
    }
    // One result set per call.
    Filas({{0, 5, 0, 0, 0, 5}});
    const long antes = ConsultasCondiciones();
    double pre, dto;
    PrecioCondicionesCliente(1, D, 100, 5, 6, 7, pre, dto);
    EXPECT_EQ(DescuentoCondicionesObra(1, 2, D, 100), 5);
    EXPECT_EQ(ConsultasCondiciones() - antes, 2);
}

// At 10 the first two ranges both match and the second gives 8. At 700 the third matches too, but
// its 0 does not displace the 8. An upper bound of 0 means no limit.
TEST_P(Condiciones, DescuentoPorVolumen) {
    for (auto [lin, ini, fin, por] : {std::tuple{1, 1.0, 10.0, 5.0}, std::tuple{2, 10.0, 0.0, 8.0},
                                      std::tuple{3, 600.0, 0.0, 0.0}})
        Insertar("INSERT INTO " + Tabla(46) + " (ART, LIN, INI, FIN, POR) VALUES (100,?,?,?,?)", {lin, ini, fin, por});
    Insertar("INSERT INTO " + Tabla(46) + " (ART, LIN, INI, FIN, POR) VALUES (200,1,0,0,50)", {});
    Insertar("INSERT INTO " + Tabla(46) + " (ART, LIN, POR) VALUES (300,1,3)", {});  // no bounds given
    EXPECT_DOUBLE_EQ(DescuentoVolumenArticulo(300, 2), 3);
    struct Caso {
        double cantidad, descuento;
        // Stays 0 for a quantity of zero or less, which is answered without a query.
        long consultas;
    };
    // The separator is shared state, so it is kept here and put back after the loop. 9.5 must find
    // the row of 5 under a comma and under a dot alike.
    const QChar marca = os::Regional().SeparadorDecimal;
    for (QChar separador : {QChar(','), QChar('.')}) {
        os::Regional().SeparadorDecimal = separador;
        for (const Caso& c : {Caso{9.5, 5, 1}, Caso{10, 8, 1}, Caso{500, 8, 1}, Caso{700, 8, 1}, Caso{0.5, 0, 1},
                              Caso{0, 0, 0}, Caso{-3, 0, 0}}) {
            const long antes = ConsultasCondiciones();
            EXPECT_DOUBLE_EQ(DescuentoVolumenArticulo(100, c.cantidad), c.descuento) << c.cantidad;
            EXPECT_EQ(ConsultasCondiciones() - antes, c.consultas) << c.cantidad;
        }
    }
    os::Regional().SeparadorDecimal = marca;
}

VKT_MOTORES(Condiciones);

}  // namespace
