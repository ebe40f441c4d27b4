// A bank remittance as a shop makes it from nothing: the company's tax id
// and the norm 19 folder in "Parámetros", the bank account with its suffix,
// two customers with tax id, IBAN and BIC, and an invoice of each (direct debit, one
// receipt each) typed in their windows; then option "Remesas" opens "Remesas
// Bancarias", the two pending receipts are found with F5 and saved with F1,
// the remittance read again writes its SEPA XML file with F8 (valid against
// the pain.008.001.02 schema), then, on norm 19, its norm 19 file; the
// receipts form lists them no longer as pending but as collected.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "app/Aplicacion.h"
#include "banking/LectorRemesas.h"
#include "journeys/Cobros.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;
using namespace vkt::recorrido::cobros;

namespace {

class RecorridoRemesas : public RecorridosCobros {
protected:
    // The number of receipts the form shows (a box the user reads, not types).
    static QString Recibos(QWidget* f) {
        QWidget* caja = f->findChild<QWidget*>(QStringLiteral("TotalRecibos"));
        auto* e = caja ? caja->findChild<QLineEdit*>() : nullptr;
        return e ? e->text().trimmed() : QString();
    }
};

TEST_F(RecorridoRemesas, DosRecibosRemesadosConSuXMLYSuNorma19) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(GrabarEmpresa("B12345674", "REMESAS"));
    ASSERT_TRUE(GrabarCuentaBancaria("9", "BANCO DE PRUEBA", "ES7921000813610123456789", "CAIXESBBXXX", "1"));
    ASSERT_EQ(GrabarCliente({"901", "FERRETERIA DEL PEZ", "A28000008", "", "ES2100490001532345678901", "BSCHESMMXXX"}),
              "901");
    ASSERT_EQ(GrabarCliente({"902", "DROGUERIA LUNA", "12345678Z", "", "ES6000491500051234567892", "BSCHESMMXXX"}), "902");
    ASSERT_TRUE(GrabarArticulo("77", "TORNILLO DE PRUEBA", "12,50"));
    QWidget* f = AbrirFormulario("Facturas", "Introducción de Facturas");
    ASSERT_NE(f, nullptr);
    const QString primera = TeclearFactura(f, "901", "77", "10", "151,25", "2");
    ASSERT_FALSE(primera.isEmpty());
    const QString segunda = TeclearFactura(f, "902", "77", "4", "60,50", "2");
    ASSERT_FALSE(segunda.isEmpty());
    ASSERT_TRUE(r->Cerrar(f));

    // The account, F5 for the pending receipts, F1 to save.
    f = AbrirFormulario("Remesas", "Remesas Bancarias");
    ASSERT_NE(f, nullptr);
    const QStringList nombres{"FERRETERIA DEL PEZ", "DROGUERIA LUNA"};
    const QString n = GrabarRemesa(f, "9", nombres);
    ASSERT_FALSE(n.isEmpty());

    // Read again, F8 writes the SEPA XML of the company's norm.
    ASSERT_TRUE(GenerarFicheroRemesa(f, n, nombres, "Generada la remesa", [&] {
        EXPECT_TRUE(Recorrido::MuestraTexto(f, "ES7921000813610123456789"));
        EXPECT_TRUE(Recorrido::MuestraTexto(f, "BANCO DE PRUEBA"));
        return Recibos(f) == "2";
    }));
    const QString nombre = r->DiscoC() + "/REMESAS/" + AplicacionObligatoria().BDatos + n.rightJustified(5, '0');
    ASSERT_TRUE(QFile::exists(nombre + ".XML")) << QDir(r->DiscoC() + "/REMESAS").entryList().join(", ").toStdString();
    EXPECT_EQ(test::ValidarPain008(nombre + ".XML"), QString());
    // Every amount, account, debtor and reference as typed; all due today.
    const QDate hoy = QDate::currentDate();
    const QString ano = QString::number(hoy.year()), fecha = hoy.toString("dd/MM/yyyy");
    const QString factura1 = ano + ".A." + primera, factura2 = ano + ".A." + segunda;
    const QString empresa = "EMPRESA DE DEMOSTRACION";
    for (auto [elemento, textos] : std::initializer_list<std::pair<const char*, QStringList>>{
             {"NbOfTxs", {"2", "2"}},
             {"CtrlSum", {"211.75", "211.75"}},
             {"ReqdColltnDt", {hoy.toString(Qt::ISODate)}},
             {"EndToEndId", {factura1 + ".1", factura2 + ".1"}},
             {"InstdAmt", {"151.25", "60.50"}},
             {"MndtId", {"000000000901", "000000000902"}},
             {"Nm", {empresa, empresa, "FERRETERIA DEL PEZ", "FERRETERIA DEL PEZ", "DROGUERIA LUNA", "DROGUERIA LUNA"}},
             {"IBAN", {"ES7921000813610123456789", "ES2100490001532345678901", "ES6000491500051234567892"}},
             {"BIC", {"CAIXESBBXXX", "BSCHESMMXXX", "BSCHESMMXXX"}},
             {"Ustrd",
              {empresa + " - FACTURA No: " + factura1 + " DE FECHA " + fecha,
               empresa + " - FACTURA No: " + factura2 + " DE FECHA " + fecha}}})
        EXPECT_EQ(test::Textos(nombre + ".XML", elemento), textos) << elemento;

    // Read again on norm 19, F8 writes the norm 19 file.
    ASSERT_TRUE(GenerarFicheroRemesa(f, n, nombres, "Fichero de remesa generado", [&] {
        // The norm chosen in its list: two up from SEPA CORE XML to norm 19, then away.
        QWidget* norma = r->Campo("Norma", f);
        if (!norma || !r->Pulsar(norma)) return false;
        for (Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Return, Qt::Key_Tab}) r->Tecla(k);
        QLabel* explicacion = f->findChild<QLabel*>(QStringLiteral("EtiExplicacion"));
        if (!explicacion) return false;
        EXPECT_TRUE(Recorrido::Esperar([&] { return explicacion->text() == "Formato remesa Norma 19 AEB"; }, 3000))
            << explicacion->text().toStdString();
        r->Captura("norma 19");
        return true;
    }));
    // Its records, field by field: presenter and creditor (tax id and the
    // account's suffix, the account), each debit with its reference line,
    // the creditor's and the file's totals.
    const auto a = [](const QString& t, int n) { return t.leftJustified(n, u' '); };
    const QString ordenante = "B12345674001", dia = hoy.toString("ddMMyy");
    const auto adeudo = [&](const char* cliente, const char* nombre, const char* ccc, const char* importe,
                            const QString& factura) {
        const QString referencia = QString(cliente).rightJustified(12, u'0');
        return QStringList{"5680" + ordenante + referencia + a(nombre, 40) + ccc + importe + a(QString("C") + cliente, 6) +
                               a(factura.mid(ano.size() + 1), 10) + a("Empresa de demostracion", 40) + a("", 8),
                           "5681" + ordenante + referencia + a("", 40) + a("NOREC:" + factura + ".1 FEC:" + fecha, 40) +
                               a("", 54)};
    };
    const QStringList esperados =
        QStringList{"5180" + ordenante + dia + a("", 6) + a(empresa, 40) + a("", 20) + "21000813" + a("", 66),
                    "5380" + ordenante + dia + dia + a(empresa, 40) + "21000813610123456789" + a("", 8) + "01" + a("", 64)} +
        adeudo("901", "FERRETERIA DEL PEZ", "00490001532345678901", "0000015125", factura1) +
        adeudo("902", "DROGUERIA LUNA", "00491500051234567892", "0000006050", factura2) +
        QStringList{"5880" + ordenante + a("", 72) + "0000021175" + a("", 6) + "0000000002" + "0000000006" + a("", 38),
                    "5980" + ordenante + a("", 52) + "0001" + a("", 16) + "0000021175" + a("", 6) + "0000000002" +
                        "0000000008" + a("", 38)};
    EXPECT_EQ(test::RegistrosFijos(nombre + ".Q19", 162), esperados);
    EXPECT_TRUE(r->Cerrar(f));

    // Remitted: collected through the remittance, no longer pending.
    QWidget* recibos = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(recibos, nullptr);
    r->Tecla(Qt::Key_F4);
    r->Captura("recibos pendientes tras la remesa");
    EXPECT_EQ(Filas(recibos, "TablaRecibos"), 0);
    // Shown among the collected ones: one down in "Visualización", then away.
    ASSERT_TRUE(ElegirEnLista(qobject_cast<QComboBox*>(r->Campo("Visualización", recibos)), "Visualizar Cobrados"));
    for (Qt::Key k : {Qt::Key_Tab, Qt::Key_F4}) r->Tecla(k);
    EXPECT_TRUE(Recorrido::Esperar([&] { return Filas(recibos, "TablaRecibos") == 2; }, 5000))
        << Filas(recibos, "TablaRecibos") << " rows; " << r->Imprevistos().join(" | ").toStdString();
    r->Captura("recibos cobrados por la remesa");
    EXPECT_EQ(Recorrido::VentanaModal(), nullptr) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Cerrar(recibos));
}

}  // namespace
