// A shop's first day at the till on the demo company, as it stands after the
// installation, at 1366 x 768: the till put in use and its ticket printer
// chosen in "Parámetros" (the raw queue of the local CUPS server), nothing
// else set up; an article typed with the VAT
// type its form proposes and a tariff of 10,00, which the form prices at
// 12,10, and an article at 10 %; the cash opened, both articles rung up at
// the till by their codes on the till's own series, the ticket printed with
// one VAT line per rate; the day's closing counted to the cent (no
// difference on its report, sent to the ticket printer); then an inventory
// dated the next day counts the first article at 3, and the articles window
// shows 3 in stock.
#include <QCheckBox>
#include <QDate>
#include <QLockFile>
#include <cmath>

#include "journeys/Caja.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::caja;
using ventas::TextoDe;

namespace {

class RecorridoTPVIVA : public RecorridosCaja {
protected:
    void Preparar(Recorrido&) override { servidor_ = test::ServidorImpresionPruebas(); }

    // In "Parámetros": the till in use ("Parametrización", ticked only when
    // it is not) and the ticket printer of this machine ("Periféricos");
    // nothing else of the installation is touched.
    bool ElegirImpresoraTiques(const QString& Impresora) {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parametrización", f)) return false;
        auto* tpv = qobject_cast<QCheckBox*>(r->Campo("Utilización de TPV", f));
        if (!tpv) {
            ADD_FAILURE() << "no box \"Utilización de TPV\"";
            return false;
        }
        if (!tpv->isChecked() && !r->Pulsar(tpv)) return false;
        if (!r->PulsarPestana("Periféricos", f) ||
            !ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Facturas simplificadas / tiques", f)), Impresora))
            return false;
        r->Captura("impresora de tiques");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }

    // A new article in "Artículos" under the code the form proposes, by
    // keys: its name, then on "Datos Generales" the VAT type (kept as the
    // form proposes it when TipoIVA is empty) and Tarifa 1; the form must
    // show PVP as "P.V.P. 1" before the save. Saved without a bar code. Its
    // code; empty (with the failure added) when a step fails.
    QString GrabarArticuloNuevo(const QString& Nombre, const QString& TipoIVA, const QString& Tarifa, double PVP) {
        QWidget* f = AbrirFormulario("Artículos", "Artículos");
        if (!f) return {};
        const QString codigo = TextoDe(r->Campo("Código", f));
        if (codigo.isEmpty()) {
            ADD_FAILURE() << "the articles form proposes no code";
            return {};
        }
        if (!r->Escribir("Nombre", Nombre) || !r->PulsarPestana("Datos Generales", f)) return {};
        if (TipoIVA.isEmpty()) {
            // What the form proposes, left as it is.
            if (!r->IrA("Tipo I.V.A.", f)) return {};
            EXPECT_EQ(TextoDe(r->Campo("Tipo I.V.A.", f)), "1") << "the VAT type the form proposes";
        } else if (!EscribirAlLlegar("Tipo I.V.A.", TipoIVA, f)) {
            return {};
        }
        if (!EscribirAlLlegar("Tarifa 1", Tarifa, f)) return {};
        const auto pvp = [&] { return TextoDe(r->Campo("P.V.P. 1", f)).remove('.').replace(',', '.').toDouble(); };
        if (!Recorrido::Esperar([&] { return std::abs(pvp() - PVP) < 0.001; }, 3000)) {
            ADD_FAILURE() << "Tarifa 1 " << Tarifa.toStdString() << " gives P.V.P. 1 "
                          << TextoDe(r->Campo("P.V.P. 1", f)).toStdString() << ", not " << PVP;
            return {};
        }
        r->Captura("articulo " + codigo + " tecleado");
        auto barras = r->EsperarMensaje("genere automáticamente", "No");
        r->Tecla(Qt::Key_F1);
        r->Captura("articulo " + codigo + " grabado");
        return r->Cerrar(f) ? codigo : QString();
    }

    // A line of the ticket on show: the article's code typed where the
    // cursor waits, one unit, and on to the next line's code.
    bool VenderCodigo(QWidget* f, const QString& Codigo, const QString& Nombre) {
        if (!r->Escribir("Código Barras", Codigo, true, f)) return false;
        if (!Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, Nombre); }, 3000)) {
            ADD_FAILURE() << "the till does not show " << Nombre.toStdString() << ": "
                          << Recorrido::TextosVisibles(f).join(" | ").toStdString();
            return false;
        }
        // Without "Unidades 1 por defecto" the cursor stops in the units.
        if (r->FocoEn("Unidades", f) && !r->Escribir("Unidades", "1", true, f)) return false;
        return r->IrA("Código Barras", f);
    }

    // The lines of a job the printer queue's device received (the raw 40
    // columns, in the printer's code page), runs of blanks made one.
    static QStringList LineasDe(const QByteArray& Trabajo) {
        QStringList l;
        for (const QString& s : QString::fromLatin1(Trabajo).split(u'\n'))
            if (const QString t = s.simplified(); !t.isEmpty()) l << t;
        return l;
    }

    test::ServidorImpresion servidor_;
};

TEST_F(RecorridoTPVIVA, ArticuloNuevoVendidoConDosIVAsCierreEInventarioDelDiaSiguiente) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(servidor_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    const auto cerrojo = test::ReservarCola(servidor_.Cola);
    ASSERT_TRUE(cerrojo);
    ASSERT_TRUE(ElegirImpresoraTiques(servidor_.Cola)) << r->Imprevistos().join(" | ").toStdString();

    // 10,00 at the proposed 21 % is 12,10 to the customer; 12,00 at 10 % is 13,20.
    const QString tornillo = GrabarArticuloNuevo("TORNILLO NUEVO", {}, "10,00", 12.10);
    ASSERT_FALSE(tornillo.isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    const QString pan = GrabarArticuloNuevo("PAN DE PRUEBA", "2", "12,00", 13.20);
    ASSERT_FALSE(pan.isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_NE(tornillo, pan);

    // The day's cash, then the ticket on the till's own series.
    ASSERT_TRUE(AbrirCaja("50")) << r->Imprevistos().join(" | ").toStdString();
    QWidget* f = AbrirFormulario("Ventas", "Introducción de ventas TPV");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(TextoDe(r->Campo("Serie", f)), "T");
    QWidget* numero = r->Campo("Nº Ticket", f);
    ASSERT_NE(numero, nullptr);
    const QString tique = TextoDe(numero);
    ASSERT_TRUE(VenderCodigo(f, tornillo, "TORNILLO NUEVO"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "12,10 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(VenderCodigo(f, pan, "PAN DE PRUEBA"));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "25,30 €"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("tique tecleado");
    test::EscribirBytes(servidor_.Salida, {});
    bool finalVenta = false;
    r->CuandoAparezcaTitulo("Final de Venta", [&](QWidget& w) {
        finalVenta = true;
        r->Captura("final de venta");
        r->PulsarBoton("Aceptar", &w);
    });
    ASSERT_TRUE(r->PulsarBoton("Cerrar ", f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return finalVenta && TextoDe(numero) != tique; }, 8000))
        << r->Imprevistos().join(" | ").toStdString();

    // The printed ticket: one line per rate, the total.
    ASSERT_TRUE(Recorrido::Esperar([&] { return QFileInfo(servidor_.Salida).size() > 0; }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    QStringList impreso = LineasDe(test::LeerBytes(servidor_.Salida));
    const QString ano = QString::number(QDate::currentDate().year());
    for (const QString& l : {"Factura simplificada: " + ano + ".T/" + tique, QString("Base IVA 21%: 10,00 IVA: 2,10"),
                             QString("Base IVA 10%: 12,00 IVA: 1,20"), QString("Importe Total: 25,30 Euros")})
        EXPECT_TRUE(impreso.contains(l)) << l.toStdString() << "\n" << impreso.join("\n").toStdString();
    for (const QString& l : impreso) EXPECT_FALSE(l.contains("0%:") && !l.contains("10%:")) << l.toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The closing: the drawer holds the opening and the ticket, 75,30.
    f = AbrirFormulario("Cierre de caja", "Cierre de Caja");
    ASSERT_NE(f, nullptr) << r->Imprevistos().join(" | ").toStdString();
    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    EXPECT_TRUE(Recorrido::MuestraTexto(f, hoy)) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->IrA("Importe Cierre", f));
    ASSERT_TRUE(r->Escribir("Importe Cierre", "75,30", true, f));
    const Espera generado = r->EsperarMensaje("Cierre generado");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return generado->Atendida; }, 20000)) << r->Imprevistos().join(" | ").toStdString();
    r->Captura("cierre generado");
    // Its report on the ticket printer, sent as several jobs (the head,
    // blocks of lines, the feed): the device keeps only the last one, so
    // each is read as it comes.
    test::EscribirBytes(servidor_.Salida, {});
    r->Tecla(Qt::Key_F8);
    impreso.clear();
    QByteArray ultimo;
    Recorrido::Esperar(
        [&] {
            const QByteArray b = test::LeerBytes(servidor_.Salida);
            if (!b.isEmpty() && b != ultimo) impreso << LineasDe(ultimo = b);
            return impreso.join("\n").contains("TOTAL DE VENTAS TPV");
        },
        30000);
    ASSERT_TRUE(test::EsperarColaVacia(servidor_.Cola));
    const auto linea = [&](const QString& Texto) {
        for (const QString& l : impreso)
            if (l.startsWith(Texto)) return l;
        return QString();
    };
    EXPECT_EQ(linea("APERTURA DE CAJA"), "APERTURA DE CAJA 50,00") << impreso.join("\n").toStdString();
    EXPECT_EQ(linea("CIERRE DE CAJA"), "CIERRE DE CAJA 75,30") << impreso.join("\n").toStdString();
    EXPECT_EQ(linea("IMPORTE EN CAJA"), "IMPORTE EN CAJA 75,30") << impreso.join("\n").toStdString();
    // The ticket leaves an amount of nothing blank: no difference.
    EXPECT_EQ(linea("DIFERENCIA"), "DIFERENCIA") << impreso.join("\n").toStdString();
    EXPECT_TRUE(linea("TOTAL DE VENTAS TPV").startsWith("TOTAL DE VENTAS TPV 25,30")) << impreso.join("\n").toStdString();
    ASSERT_TRUE(r->Cerrar(f));

    // The count of the next morning: the article proposed at the stock the
    // day left (one sold), counted at 3.
    ASSERT_TRUE(r->PulsarOpcion("Almacén", "Inventarios"));
    f = r->EsperarFormulario("Introducción de Inventarios");
    ASSERT_NE(f, nullptr);
    QWidget* inventario = r->Campo("Nº Inventario", f);
    ASSERT_NE(inventario, nullptr);
    const int numeroInventario = TextoDe(inventario).toInt();
    ASSERT_TRUE(EscribirAlLlegar("Fec. Inventario", QDate::currentDate().addDays(1).toString("dd/MM/yyyy"), f));
    ASSERT_TRUE(EscribirAlLlegar("Articulo", tornillo, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return r->FocoEn("Unidades", f); }, 3000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    EXPECT_EQ(TextoDe(r->Campo("Unidades", f)).replace(',', '.').toDouble(), -1.0) << "the stock proposed";
    ASSERT_TRUE(r->Escribir("Unidades", "3", true, f));
    r->Captura("recuento tecleado");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(inventario).toInt() == numeroInventario + 1; }, 8000))
        << r->Imprevistos().join(" | ").toStdString() << " | " << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_DOUBLE_EQ(ExistenciasArticulo(tornillo, "TORNILLO NUEVO"), 3);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
