// A bank remittance from the ribbon: option "Remesas" opens "Remesas
// Bancarias", the two pending receipts of the shop are found with F5 and
// saved with F1, the remittance read again writes its SEPA XML file with F8
// (valid against the pain.008.001.02 schema), then, on norm 19, its norm 19
// file; the receipts are remitted and the receipts form no longer lists them
// as pending. The receipts themselves are set up as the invoicing leaves them.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>

#include "app/Aplicacion.h"

#include "banking/LectorRemesas.h"
#include "data/TablasFichero.h"
#include "einvoice/FilasFichero.h"
#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

class RecorridoRemesas : public Recorridos {
protected:
    // The shop's bank account, two customers with tax id and account, and one
    // pending receipt of an invoice of each; the norm 19 folder.
    void PrepararRecibos(const QString& carpeta) {
        const TablaFichero empresa = AbrirTablaFichero(16);
        empresa.Ejecutar("UPDATE " + empresa.Nombre + " SET NIF = 'B12345678', NOR = 4, RUTN19 = ? WHERE COD = 1",
                         {carpeta});
        InsertarFila(AbrirTablaFichero(15), {"COD", "NOM", "TIP"}, {"RM", "REMESAS", 2});
        InsertarFila(AbrirTablaFichero(7), {"COD", "NOM", "CCC", "SWIFT", "SUF"},
                     {9, "BANCO DE PRUEBA", "ES7921000813610123456789", "CAIXESBBXXX", 1});
        const TablaFichero clientes = AbrirTablaFichero(10);
        const TablaFichero facturas = AbrirTablaFichero(19);
        const TablaFichero recibos = AbrirTablaFichero(28);
        const int ano = QDate::currentDate().year();
        for (auto [cod, nom, nif, ccc, tot] :
             {std::tuple{901, "FERRETERIA DEL PEZ", "B11111111", "ES9100490001512345678901", 121.0},
              {902, "DROGUERIA LUNA", "12345678Z", "ES6000491500051234567892", 60.5}}) {
            InsertarFila(clientes, {"COD", "NOM", "NIF", "CCC", "SWIFT"}, {cod, nom, nif, ccc, "BSCHESMMXXX"});
            InsertarFila(facturas, {"ANO", "SER", "COD", "CLI", "NOM", "FEC", "TOT"},
                         {ano, "RM", cod, cod, nom, ano * 10000 + 105, tot});
            InsertarFila(recibos, {"ANO", "SER", "FAC", "COD", "CLI", "TOT", "IMPPEN", "FVTO", "CCC", "TIP"},
                         {ano, "RM", cod, 1, cod, tot, tot, ano * 10000 + 1231, ccc, 1});
        }
    }
    // The number of receipts the form shows (a box the user reads, not types).
    static QString Recibos(QWidget* f) {
        QWidget* caja = f->findChild<QWidget*>(QStringLiteral("TotalRecibos"));
        auto* e = caja ? caja->findChild<QLineEdit*>() : nullptr;
        return e ? e->text().trimmed() : QString();
    }
    int Remitidos(int remesa) {
        const TablaFichero t = AbrirTablaFichero(28);
        return t.Filas("SELECT COUNT(*) FROM " + t.Nombre + " WHERE SER = 'RM' AND REM = ? AND COB = '*'", {remesa})[0][0]
            .toInt();
    }
};

TEST_F(RecorridoRemesas, DosRecibosRemesadosConSuXMLYSuNorma19) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const QString carpeta = r->Casa() + "/REMESAS/";
    QDir().mkpath(carpeta);
    PrepararRecibos(carpeta);
    QWidget* f = AbrirFormulario("Remesas", "Remesas Bancarias");
    ASSERT_NE(f, nullptr);
    QWidget* numero = r->Campo("Remesa", f);
    ASSERT_NE(numero, nullptr);
    const QString n = TextoDe(numero);

    // The account, F5 for the pending receipts of the series, F1 to save.
    ASSERT_TRUE(r->EscribirEn("Serie", "RM", true, f));
    ASSERT_TRUE(r->EscribirEn("Cuenta de Abono", "9", true, f));
    EXPECT_TRUE(Recorrido::Esperar([&] { return Recorrido::MuestraTexto(f, "ES7921000813610123456789"); }, 3000));
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "BANCO DE PRUEBA"));
    r->Tecla(Qt::Key_F5);
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recibos(f) == "2"; }, 5000))
        << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(Recorrido::MuestraTexto(f, "DROGUERIA LUNA"));
    r->Captura("recibos pendientes");
    r->Tecla(Qt::Key_F1);
    ASSERT_TRUE(Recorrido::Esperar([&] { return TextoDe(numero) != n; }, 5000)) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(Remitidos(n.toInt()), 2);

    // Read again, F8 writes the SEPA XML of norm 4.
    ASSERT_TRUE(r->EscribirEn("Remesa", n, true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recibos(f) == "2"; }, 5000));
    auto xml = r->EsperarMensaje("Generada la remesa");
    r->Tecla(Qt::Key_F8);
    EXPECT_TRUE(Recorrido::Esperar([&] { return xml->Atendida && !Recorrido::VentanaModal(); }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    const QString nombre = carpeta + AplicacionObligatoria().BDatos + n.rightJustified(5, '0');
    ASSERT_TRUE(QFile::exists(nombre + ".XML")) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_EQ(test::ValidarPain008(nombre + ".XML"), QString());
    EXPECT_EQ(test::Textos(nombre + ".XML", "NbOfTxs").first(), "2");

    // Read again on norm 19, F8 writes the norm 19 file.
    ASSERT_TRUE(r->EscribirEn("Remesa", n, true, f));
    ASSERT_TRUE(Recorrido::Esperar([&] { return Recibos(f) == "2"; }, 5000));
    // The norm chosen in its list: two up from SEPA CORE XML to norm 19, then away.
    QWidget* norma = r->Campo("Norma", f);
    ASSERT_NE(norma, nullptr);
    r->Pulsar(norma);
    for (Qt::Key k : {Qt::Key_Up, Qt::Key_Up, Qt::Key_Return, Qt::Key_Tab}) r->Tecla(k);
    QLabel* explicacion = f->findChild<QLabel*>(QStringLiteral("EtiExplicacion"));
    ASSERT_NE(explicacion, nullptr);
    EXPECT_TRUE(Recorrido::Esperar([&] { return explicacion->text() == "Formato remesa Norma 19 AEB"; }, 3000))
        << explicacion->text().toStdString();
    r->Captura("norma 19");
    auto q19 = r->EsperarMensaje("Fichero de remesa generado");
    r->Tecla(Qt::Key_F8);
    EXPECT_TRUE(Recorrido::Esperar([&] { return q19->Atendida && !Recorrido::VentanaModal(); }, 10000))
        << r->Imprevistos().join(" | ").toStdString();
    const QStringList registros = test::RegistrosFijos(nombre + ".Q19", 162);
    ASSERT_EQ(registros.size(), 8);
    EXPECT_EQ(test::Pos(registros[6], 89, 10), "0000018150");
    EXPECT_TRUE(r->Cerrar(f));

    // Remitted: collected through the remittance, no longer pending.
    EXPECT_EQ(Remitidos(n.toInt()), 2);
    QWidget* recibos = AbrirFormulario("Recibos", "Acceso a Recibos");
    ASSERT_NE(recibos, nullptr);
    r->Tecla(Qt::Key_F4);
    r->Captura("recibos tras la remesa");
    EXPECT_FALSE(Recorrido::MuestraTexto(recibos, "DROGUERIA LUNA"));
    EXPECT_EQ(Recorrido::VentanaModal(), nullptr) << r->Imprevistos().join(" | ").toStdString();
    EXPECT_TRUE(r->Cerrar(recibos));
}

}  // namespace
