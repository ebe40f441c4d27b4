// A month's issued invoices posted into the accounting application: the
// accounting database of the company lies under VKTCON in the home before
// the start, left there by that application's stand-in program; from the menu the
// invoice series is given its accounting series and income account, two
// invoices are typed and saved, "Facturas emitidas y cobros" posts them with
// F1 and lists them; the journal holds their entries; in "Reorganizar
// enlaces" one invoice's link is cleared, and the next posting run posts it
// again under a new entry. A customer's full-length account posts on the
// sub-account it completes to, and so does a supplier's, the sub-account the
// transfer of accounts made. Only keys and clicks on what the windows show.
#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QAbstractItemView>
#include <QTest>

#include "controls/Entrada.h"
#include "journeys/Ventas.h"
#include "platform/db/Conexion.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoContabilizacion : public Recorridos {
protected:
    // The accounting application's database of company codigo_ (EMP1, the
    // company's own code), in the folder where the program looks for it,
    // made before the program starts.
    void Preparar(Recorrido& R) override {
        const QString carpeta = R.DiscoC() + "/VKT/VKTCON/DATOS";
        QDir().mkpath(carpeta);
        base_ = carpeta + "/" + codigo_ + ".GDB";
        // The accounting application is another program of the family: its
        // stand-in leaves the database it would have left (its periods,
        // digits and VAT accounts have no window in this program).
        QProcess contabilidad;
        contabilidad.setProcessChannelMode(QProcess::MergedChannels);
        QStringList argumentos{base_, codigo_, QString::number(QDate::currentDate().year())};
        if (!nombre_.isEmpty()) argumentos << nombre_;
        contabilidad.start(QStringLiteral(VKT_APLICACION_CONTABLE), argumentos);
        if (!contabilidad.waitForFinished(60000) || contabilidad.exitStatus() != QProcess::NormalExit ||
            contabilidad.exitCode() != 0)
            ADD_FAILURE() << "the accounting application did not leave its database: "
                          << contabilidad.readAll().toStdString();
    }
    // A second workstation: its own connection to the accounting database,
    // which only reads what the program posted.
    std::shared_ptr<db::TConexion> SegundoPuesto() { return db::TConexion::Firebird(base_, "SYSDBA", "masterkey"); }
    // The journal as the second workstation reads it: (entry number, debit)
    // of each header, and the lines of an entry as "account debit credit".
    QStringList Asientos() {
        QStringList r;
        for (const auto& f : SegundoPuesto()->LeerFilas("SELECT COD, DEB FROM EMP1006 ORDER BY COD"))
            r << QString("%1 %2").arg(f[0].toInt()).arg(f[1].toDouble());
        return r;
    }
    QStringList Lineas(int Asiento) {
        QStringList r;
        for (const auto& f :
             SegundoPuesto()->LeerFilas("SELECT CTA, DEB, HAB FROM EMP1007 WHERE COD = ? ORDER BY LIN", {Asiento}))
            r << QString("%1 %2 %3").arg(f[0].toString().trimmed()).arg(f[1].toDouble()).arg(f[2].toDouble());
        return r;
    }
    // F1 in the posting window, its listing met in the preview window.
    bool Contabilizar(QWidget* f) {
        bool listado = false;
        auto vista = r->CuandoAparezca(
            "the results listing", [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
            [&](QWidget& v) {
                listado = Recorrido::MuestraTexto(&v, "FACTURAS") || v.windowTitle().contains("Previsualiz");
                r->Captura("resultado de contabilizacion");
                r->Cerrar(&v);
            });
        // The bar's run button, as the mouse finds it by its hint.
        QWidget* boton = r->BotonConPista("Generar Facturas", f);
        if (!boton || !r->Pulsar(boton)) {
            ADD_FAILURE() << "no run button";
            r->Retirar(vista);
            return false;
        }
        const bool visto = Recorrido::Esperar([&] { return vista->Atendida && !Recorrido::VentanaModal(); }, 30000);
        if (!visto) {
            ADD_FAILURE() << "no results listing; " << r->Imprevistos().join(" | ").toStdString();
            r->Retirar(vista);
        }
        return visto && listado;
    }
    // Unticks a box of the window by its caption: a click on its square.
    bool Desmarcar(QWidget* f, const QString& Caja) {
        QAbstractButton* b = nullptr;
        for (QWidget* w : f->findChildren<QWidget*>())
            if (auto* e = dynamic_cast<TEntrada*>(w); e && e->isVisible() && e->Etiqueta && e->Titulo() == Caja)
                b = e->CheckBox();
        if (!b) {
            ADD_FAILURE() << "no box " << Caja.toStdString();
            return false;
        }
        if (b->isChecked()) r->Pulsar(b);
        return !b->isChecked();
    }
    // The invoice series as the invoices form proposes it, given its
    // accounting series "V" and income account 700 in the series form.
    QString SerieContable() {
        QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
        if (!f) return {};
        const QString serie = TextoDe(r->Campo("Serie", f));
        if (serie.isEmpty() || !r->Cerrar(f)) return {};
        f = AbrirFormulario("Series", "Introducción Series");
        if (!f || !r->EscribirEn("Código", serie, true, f) ||
            !Recorrido::Esperar([&] { return !TextoDe(r->Campo("Nombre", f)).isEmpty(); }, 5000) ||
            !r->IrA("Serie", f, false, 30) || !r->Escribir("Serie", "V", true, f) || !r->IrA("Subcuenta Ingresos", f) ||
            !r->Escribir("Subcuenta Ingresos", "700", true, f))
            return {};
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f) ? serie : QString();
    }
    QString base_;
    QString codigo_ = QStringLiteral("EMP1");
    // The company's name among the accounting application's databases
    // (empty: it is not listed there).
    QString nombre_;
};

// The accounting company under a code of its own, CON7, listed among the
// accounting application's databases as "CONTABILIDAD SIETE": the link finds
// it only once Parámetros names it.
class RecorridoBaseContableNombrada : public RecorridoContabilizacion {
protected:
    RecorridoBaseContableNombrada() {
        codigo_ = QStringLiteral("CON7");
        nombre_ = QStringLiteral("CONTABILIDAD SIETE");
    }
};

// A company that keeps its customers' accounts at full length: customer 12
// is given "4300000012" in the customers form; a month's invoices posted in
// "Facturas emitidas y cobros" land on the sub-account 43000012 of the
// accounting application's eight digits, which the run creates.
TEST_F(RecorridoContabilizacion, LaCuentaCompletaDelClienteSeContabilizaEnSuSubcuenta) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    QWidget* c = TeclearCliente("12", "FERRETERIA DOCE");
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Otros Datos", c));
    ASSERT_TRUE(r->EscribirEn("Cuenta Contable", "4300000012", true, c));
    r->Captura("cuenta completa del cliente");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(c));
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));
    const QString serie = SerieContable();
    ASSERT_FALSE(serie.isEmpty());

    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(TeclearFactura(f, "12", "77", "10", "151,25").isEmpty());
    ASSERT_FALSE(TeclearFactura(f, "12", "77", "2", "30,25").isEmpty());
    ASSERT_TRUE(r->Cerrar(f));

    f = AbrirFormulario("Facturas emitidas y cobros", "Contabilización de Facturas emitidas y cobros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Desmarcar(f, "Remesas"));
    ASSERT_TRUE(Desmarcar(f, "Cobros"));
    ASSERT_TRUE(Contabilizar(f));
    EXPECT_EQ(Asientos(), QStringList({"1 151.25", "2 30.25"}));
    EXPECT_EQ(Lineas(1), QStringList({"70000000 0 125", "4770000021 0 26.25", "43000012 151.25 0"}));
    EXPECT_EQ(Lineas(2).value(2), "43000012 30.25 0");
    QStringList subcuentas;
    for (const auto& s : SegundoPuesto()->LeerFilas("SELECT COD, NOM FROM EMP1415 WHERE COD LIKE '430%'"))
        subcuentas << s[0].toString().trimmed() + " " + s[1].toString().trimmed();
    EXPECT_EQ(subcuentas, QStringList({"43000012 FERRETERIA DOCE"}));
    ASSERT_TRUE(r->Cerrar(f));
}

// A supplier whose account is kept at full length: supplier 7 is given
// "4000000007" in the suppliers form; "Traspaso de cuentas" makes its
// sub-account 40000007 at the accounting application's eight digits, and
// its purchase invoice posted by "Facturas recibidas y pagos" lands on that
// same sub-account.
TEST_F(RecorridoContabilizacion, LaCuentaCompletaDelProveedorSeTraspasaYContabilizaEnUnaSubcuenta) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(MarcarParametro("Aplicar IVA proveedor en compras"));
    QWidget* p = AbrirFormulario("Proveedores", "Proveedores");
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(r->EscribirEn("Codigo", "7", true, p));
    ASSERT_TRUE(r->EscribirEn("Nombre", "SUMINISTROS SIETE", true, p));
    ASSERT_TRUE(r->PulsarPestana("Datos Generales", p));
    ASSERT_TRUE(r->EscribirEn("Tipo I.V.A.", "1", true, p));
    ASSERT_TRUE(r->EscribirEn("Cuenta Contable", "4000000007", true, p));
    r->Captura("cuenta completa del proveedor");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(p));
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();

    // The transfer of the suppliers' accounts.
    QWidget* t = AbrirFormulario("Traspaso de cuentas", "Traspaso de Clientes y Proveedores");
    ASSERT_NE(t, nullptr);
    QAbstractButton* proveedores = nullptr;
    for (QWidget* w : t->findChildren<QWidget*>())
        if (auto* e = dynamic_cast<TEntrada*>(w); e && e->isVisible() && e->Titulo() == "Traspasar Cuentas de Proveedores")
            proveedores = e->CheckBox();
    ASSERT_NE(proveedores, nullptr);
    ASSERT_TRUE(r->Pulsar(proveedores));
    ASSERT_TRUE(proveedores->isChecked());
    QWidget* comenzar = r->BotonConPista("Comenzar Traspaso", t);
    ASSERT_TRUE(comenzar && r->Pulsar(comenzar));
    ASSERT_TRUE(Recorrido::Esperar(
        [&] { return !SegundoPuesto()->LeerFilas("SELECT COD FROM EMP1415 WHERE COD LIKE '400%'").empty(); }, 20000))
        << r->Imprevistos().join(" | ").toStdString();
    r->Captura("cuentas traspasadas");
    ASSERT_TRUE(r->Cerrar(t));

    // The purchase invoice's series: its accounting series and account.
    const QString serie = SerieContable();
    ASSERT_FALSE(serie.isEmpty());
    ASSERT_TRUE(r->PulsarOpcion("Compras", "Facturas"));
    QWidget* f = r->EsperarFormulario("Introducción de Facturas de Compra");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Serie", serie, true, f));
    ASSERT_TRUE(r->EscribirEn("Proveedor", "7", true, f));
    ASSERT_TRUE(r->EscribirEn("S/Factura", "S7-1", true, f));
    ASSERT_TRUE(r->EscribirEn("Forma de Pago", "1", true, f));
    r->Teclear("100");
    r->Tecla(Qt::Key_Return);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "121,00"); }, 5000))
        << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    r->Captura("factura de compra tecleada");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f)) << r->Imprevistos().join(" | ").toStdString();

    f = AbrirFormulario("Facturas recibidas y pagos", "Contabilización de Facturas Recibidas");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Desmarcar(f, "Pagos"));
    ASSERT_TRUE(Contabilizar(f));
    const auto asientos = SegundoPuesto()->LeerFilas("SELECT COD FROM EMP1006 ORDER BY COD");
    ASSERT_EQ(asientos.size(), 1u);
    const QStringList lineas = Lineas(asientos[0][0].toInt());
    EXPECT_TRUE(lineas.contains("40000007 0 121")) << lineas.join(" | ").toStdString();
    // One sub-account of the supplier, named, and no other in the journal.
    QStringList subcuentas;
    for (const auto& s : SegundoPuesto()->LeerFilas("SELECT COD, NOM FROM EMP1415 WHERE COD LIKE '400%'"))
        subcuentas << s[0].toString().trimmed() + " " + s[1].toString().trimmed();
    EXPECT_EQ(subcuentas, QStringList({"40000007 SUMINISTROS SIETE"}));
    for (const QString& l : lineas)
        if (l.startsWith("400")) EXPECT_TRUE(l.startsWith("40000007 ")) << l.toStdString();
    ASSERT_TRUE(r->Cerrar(f));
}

TEST_F(RecorridoContabilizacion, LasFacturasDelMesSeContabilizanYUnEnlaceBorradoSeContabilizaDeNuevo) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarClienteYTornillo());

    // The invoice series, read where the invoices form proposes it.
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    const QString serie = TextoDe(r->Campo("Serie", f));
    ASSERT_FALSE(serie.isEmpty());
    ASSERT_TRUE(r->Cerrar(f));
    // Its accounting series and income account.
    f = AbrirFormulario("Series", "Introducción Series");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->EscribirEn("Código", serie, true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return !TextoDe(r->Campo("Nombre", f)).isEmpty(); }, 5000));
    ASSERT_TRUE(r->IrA("Serie", f, false, 30));
    ASSERT_TRUE(r->Escribir("Serie", "V", true, f));
    ASSERT_TRUE(r->IrA("Subcuenta Ingresos", f));
    ASSERT_TRUE(r->Escribir("Subcuenta Ingresos", "700", true, f));
    r->Captura("serie contable");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(r->Cerrar(f));

    // Two invoices of the month.
    f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    const QString primera = TeclearFactura(f, "1", "77", "10", "151,25");
    ASSERT_FALSE(primera.isEmpty());
    const QString segunda = TeclearFactura(f, "1", "77", "2", "30,25");
    ASSERT_FALSE(segunda.isEmpty());
    ASSERT_TRUE(r->Cerrar(f));

    // Posted from the menu: the invoices only.
    f = AbrirFormulario("Facturas emitidas y cobros", "Contabilización de Facturas emitidas y cobros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Desmarcar(f, "Remesas"));
    ASSERT_TRUE(Desmarcar(f, "Cobros"));
    ASSERT_TRUE(Contabilizar(f));
    EXPECT_EQ(Asientos(), QStringList({"1 151.25", "2 30.25"}));
    EXPECT_EQ(Lineas(1), QStringList({"70000000 0 125", "4770000021 0 26.25", "43000001 151.25 0"}));
    ASSERT_TRUE(r->Cerrar(f));

    // The first invoice's link cleared: both listed ticked, a click on the
    // second one unticks it, F1 and the question answered Yes.
    QWidget* g = AbrirFormulario("Reorganizar enlaces", "Reorganizar datos relacionados en contabilidad");
    ASSERT_NE(g, nullptr);
    r->Tecla(Qt::Key_F6);
    const QString docSegunda = QDate::currentDate().toString("yyyy") + "." + serie + "." + segunda;
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(g, docSegunda); }, 5000))
        << Recorrido::TextosVisibles(g).join(" | ").toStdString();
    auto* rejilla = g->findChild<QAbstractItemView*>("Tabla1");
    ASSERT_NE(rejilla, nullptr);
    ASSERT_EQ(rejilla->model()->rowCount(), 2);
    Recorrido::PulsarEn(rejilla->viewport(), rejilla->visualRect(rejilla->model()->index(1, 2)).center());
    ASSERT_TRUE(Recorrido::Esperar([&] { return rejilla->model()->index(1, 7).data().toString().trimmed().isEmpty(); }, 3000))
        << "the second row stays ticked";
    r->Captura("enlace marcado");
    auto confirmar = r->EsperarMensaje("Confirma BORRAR EL ENLACE CON CONTABILIDAD", "Sí");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return confirmar->Atendida && rejilla->model()->rowCount() == 0; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(g));

    // Posted again: the first invoice gets a new entry, the second keeps its.
    f = AbrirFormulario("Facturas emitidas y cobros", "Contabilización de Facturas emitidas y cobros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(Desmarcar(f, "Remesas"));
    ASSERT_TRUE(Desmarcar(f, "Cobros"));
    ASSERT_TRUE(Contabilizar(f));
    EXPECT_EQ(Asientos(), QStringList({"1 151.25", "2 30.25", "3 151.25"}));
    EXPECT_EQ(Lineas(3), Lineas(1));
    ASSERT_TRUE(r->Cerrar(f));
}

// The accounting database named in Parámetros, as its user names it: with
// no accounting company of the company's own code there is no "Contabilidad"
// tab. "B. Datos" takes CON7 (the accounting application lists no
// companies of its own here, so the program asks whether to keep a code its
// list lacks); the save says nothing, and the tab is there at the next start
// of the program, its posting window opening with no word of changed
// parameters.
// A code the list lacks is asked about and, refused, cleared; F12 on
// "B. Datos" lists the accounting application's databases, Enter takes the
// row, its name stands beside the code; saved, the link opens at the next
// start.
TEST_F(RecorridoBaseContableNombrada, LaBaseNombradaEnParametrosSeEnlazaAlVolverAAbrir) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    EXPECT_FALSE(r->Pestanas().contains("Contabilidad")) << r->Pestanas().join(", ").toStdString();
    QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(r->PulsarPestana("Contabilidad", f));
    auto pregunta = r->EsperarMensaje("La base de Datos de Contabilidad indicada no existe", "No");
    ASSERT_TRUE(r->EscribirEn("B. Datos", "CON9", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return pregunta->Atendida && !Recorrido::VentanaModal(); }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    QWidget* codigo = r->Campo("B. Datos", f);
    ASSERT_NE(codigo, nullptr);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(codigo).trimmed().isEmpty(); }, 3000)) << TextoDe(codigo).toStdString();
    EXPECT_TRUE(Recorrido::Esperar([&] { return codigo->isAncestorOf(f->window()->focusWidget()); }, 3000))
        << "the cursor is in " << Recorrido::TituloFoco().toStdString();

    // F12 where the cursor is: the list of the accounting databases
    bool listada = false;
    auto lista = r->CuandoAparezcaTitulo("Localización de registros", [&](QWidget& w) {
        Recorrido::Esperar([&] { return Recorrido::MuestraTexto(&w, "CONTABILIDAD SIETE"); }, 5000);
        listada = Recorrido::MuestraTexto(&w, "CON7") && Recorrido::MuestraTexto(&w, "CONTABILIDAD SIETE");
        r->Captura("bases contables en la lista");
        r->Tecla(Qt::Key_Return);
    });
    r->Tecla(Qt::Key_F12);
    ASSERT_TRUE(Recorrido::Esperar([&] { return lista->Atendida && !Recorrido::VentanaModal(); }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(listada);
    EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(codigo).trimmed() == "CON7"; }, 3000)) << TextoDe(codigo).toStdString();
    // its name in the box beside the code, on the code's line
    QLineEdit* nombre = nullptr;
    Recorrido::Esperar([&] {
        for (auto* e : f->findChildren<QLineEdit*>("NombreBD"))
            if (e->isVisible() && e->text() == "CONTABILIDAD SIETE") nombre = e;
        return nombre != nullptr;
    }, 3000);
    ASSERT_NE(nombre, nullptr) << Recorrido::TextosVisibles(f).join(" | ").toStdString();
    const QRect caja(codigo->mapTo(f, QPoint()), codigo->size());
    const QRect junto(nombre->mapTo(f, QPoint()), nombre->size());
    EXPECT_GE(junto.left(), caja.left());
    EXPECT_LT(junto.left() - caja.left(), 400) << "the name stands beside the code";
    EXPECT_LE(std::abs(junto.center().y() - caja.center().y()), 6);
    r->Captura("base contable nombrada");
    r->Tecla(Qt::Key_F1);
    Recorrido::Pausa(500);
    EXPECT_EQ(Recorrido::VentanaModal(), nullptr);
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
    ASSERT_TRUE(r->Cerrar(f));
    EXPECT_FALSE(r->Pestanas().contains("Contabilidad")) << "before the program is opened again";
    r->Salir();
    const auto aviso = r->EsperarMensaje(QString::fromUtf8("El administrador no tiene contraseña"));
    ASSERT_TRUE(r->Arrancar());
    r->Retirar(aviso);
    EXPECT_TRUE(r->Pestanas().contains("Contabilidad")) << r->Pestanas().join(", ").toStdString();
    f = AbrirFormulario("Traspaso de cuentas", "Traspaso de Clientes y Proveedores");
    ASSERT_NE(f, nullptr);
    r->Captura("enlace contable abierto");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
