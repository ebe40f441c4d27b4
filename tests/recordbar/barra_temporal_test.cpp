// A record bar on a work store of the workstation's SQLite store: keyed by
// order and line, its grid starts empty and fills once the order is typed;
// a record with a memo is written, read back and updated.
#include <gtest/gtest.h>

#include <QPointer>
#include <QTest>

#include "comun/EmpresaPrueba.h"
#include "controls/Entrada.h"
#include "controls/Memoria.h"
#include "controls/Tabla.h"
#include "platform/db/Conexion.h"
#include "platform/ui/Avisos.h"
#include "recordbar/Barra.h"
#include "recordbar/Formularios.h"

using namespace vkt;

namespace {

// Stands in for the message service: it keeps the texts and answers yes to each question, so no
// save waits for a user. The tests print the list when an assertion fails.
class Avisos : public ui::ServicioAvisos {
public:
    // The service points at this object for as long as it lives. In the fixture it is declared
    // after empresa, so it is destroyed, and the pointer cleared, before empresa goes.
    Avisos() { ui::EstablecerServicioAvisos(this); }
    ~Avisos() override { ui::EstablecerServicioAvisos(nullptr); }
    void Aviso(const QString& l1, const QString& l2) override { mensajes << l1 + " " + l2; }
    bool Confirmar(const QString& l1, const QString&, bool) override {
        mensajes << l1;
        return true;
    }
    void CerrarMensaje() override {}
    QStringList mensajes;
};

// SetUp spells the table name with the same number as "077", so the two must change together.
constexpr int kFichero = 77;

class Temporal : public testing::Test {
protected:
    void SetUp() override {
        QString motivo;
        // The skip leaves SetUp at once with ventana still null; TearDown runs all the same, and
        // deleting null does nothing.
        if (!empresa.Preparar(test::MotorPrueba::Escritorio, motivo)) GTEST_SKIP() << motivo.toStdString();
        TAplicacion& app = *empresa.App;
        tabla = app.BDatos + "077";
        app.ConexionTemporales = db::TConexion::SQLite(empresa.Carpeta.Fichero("TEMPORALES.DB3"));
        app.ConexionTemporales->Ejecutar("CREATE TABLE " + tabla +
                                         " (PED INTEGER, LIN INTEGER, ART VARCHAR(10), OBS VARCHAR(500), PRIMARY KEY (PED, LIN))");
        // Order 1 has two lines and order 2 has one, so a grid that ignored the order would show
        // three rows instead of two.
        for (const QVariantList& f : {QVariantList{1, 1, "A", "uno"}, QVariantList{1, 2, "B", ""},
                                      QVariantList{2, 1, "C", ""}})
            app.ConexionTemporales->Ejecutar("INSERT INTO " + tabla + " (PED, LIN, ART, OBS) VALUES (?, ?, ?, ?)", f);
        app.FicherosTemporalesSqlIte.push_back(kFichero);
        // The store's own description of the table.
        app.DefinicionFichero.push_back(app.CargarDefinicionFicheroSqlIteTemporalDeEsquema(kFichero));
        // The count is kept apart from the vector, so it is set again after the push.
        app.NumeroDefinicionesFicheros = int(app.DefinicionFichero.size());

        ventana = new TFormulario;
        ventana->resize(800, 500);
        barra = new TBarra(ventana, 1);
        barra->Aplicacion = &app;
        barra->Fichero = kFichero;
        // Four entries padded to 20 put the three named buttons at indexes 20, 21 and 22.
        QStringList b{"1*", "2*", "0*", "3*"};
        while (b.size() < 20) b << "";
        b << "Diskette*Grabar registro" << "Borrado*Borrar registro" << "Nuevo*Nuevo";
        barra->Botones = b;
        // The application, file number and buttons are all set before this call.
        barra->SetConstruir(true);
        rejilla = new TTabla(ventana);
        rejilla->setGeometry(400, 60, 350, 300);
        rejilla->AnadirColumna("LIN", "Línea");
        rejilla->AnadirColumna("ART", "Artículo");
        barra->SetGrid(rejilla);
        // Key positions 1 and 2 follow the order of the table's primary key, PED then LIN.
        pedido = Entrada("PED", 1, 60);
        linea = Entrada("LIN", 2, 90);
        articulo = new TEntrada(ventana);
        articulo->SetTipo(Texto);
        articulo->Field = "ART";
        // The same number as the bar's second constructor argument; it ties the field to that bar.
        articulo->Barra = 1;
        articulo->move(10, 120);
        memo = new TMemoria(ventana);
        memo->Field = "OBS";
        memo->Barra = 1;
        memo->setGeometry(10, 160, 300, 80);
        ventana->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(ventana));
    }
    // The bar, grid and fields were created on this window and go with it, so the raw pointers
    // below are not deleted one by one.
    void TearDown() override { delete ventana.data(); }
    TEntrada* Entrada(const char* campo, int clave, int y) {
        auto* e = new TEntrada(ventana);
        e->SetTipo(Entero);
        e->Field = campo;
        e->Barra = 1;
        e->move(10, y);
        barra->SetCampoClave(clave, e);
        return e;
    }
    // Types a key without the keyboard: setting the value does not move the focus, so the exit
    // from the field is reported to the bar by hand. Call it for the order first and then the
    // line.
    void Clave(TEntrada* e, int v) {
        e->SetValor(v);
        barra->SalidaCampoClave(e->NumerodeClave, e);
    }
    // Reads the table directly, past the bar, so it shows what was really stored. Index 0 is ART
    // and 1 is OBS; an absent record gives an empty list, which must be ruled out before indexing.
    std::vector<QVariantList> Fila(int ped, int lin) {
        return empresa.App->ConexionTemporales->LeerFilas("SELECT ART, OBS FROM " + tabla + " WHERE PED = ? AND LIN = ?",
                                                          {ped, lin});
    }

    test::EmpresaPrueba empresa;
    Avisos avisos;
    QString tabla;
    QPointer<TFormulario> ventana;
    TBarra* barra = nullptr;
    TTabla* rejilla = nullptr;
    TEntrada *pedido = nullptr, *linea = nullptr, *articulo = nullptr;
    TMemoria* memo = nullptr;
};

TEST_F(Temporal, LaRejillaSeLlenaAlTeclearElPedido) {
    EXPECT_EQ(barra->EsParadox, MfSqlIte);
    EXPECT_EQ(rejilla->NumeroFilas(), 0);
    Clave(pedido, 1);
    ASSERT_EQ(rejilla->NumeroFilas(), 2) << avisos.mensajes.join("|").toStdString();
    // Column 1 is ART, since LIN was added to the grid first as column 0.
    EXPECT_EQ(rejilla->ValorCelda(0, 1).toString(), "A");
    EXPECT_EQ(rejilla->ValorCelda(1, 1).toString(), "B");
    // A stored line is read into the form, memo included.
    Clave(linea, 1);
    EXPECT_FALSE(barra->Insertar);
    EXPECT_EQ(articulo->Valor().toString(), "A");
    EXPECT_EQ(memo->toPlainText(), "uno");
}

TEST_F(Temporal, UnRegistroConMemoSeGrabaYSeReleeIgual) {
    // A character outside ASCII and a line break, both of which must come back unchanged.
    const QString texto = QString::fromUtf8("Precio 5 € por unidad\nsegunda línea");
    Clave(pedido, 1);
    Clave(linea, 3);
    ASSERT_TRUE(barra->Insertar);
    articulo->SetValor("X");
    memo->SetValor(texto);
    ASSERT_TRUE(barra->Grabacion()) << avisos.mensajes.join("|").toStdString();
    auto f = Fila(1, 3);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0][0].toString(), "X");
    EXPECT_EQ(f[0][1].toString(), texto);

    // Read again and changed: an update of that record alone.
    Clave(pedido, 1);
    Clave(linea, 3);
    ASSERT_FALSE(barra->Insertar);
    EXPECT_EQ(memo->toPlainText(), texto);
    memo->SetValor(texto + " €");
    ASSERT_TRUE(barra->Grabacion()) << avisos.mensajes.join("|").toStdString();
    EXPECT_EQ(Fila(1, 3)[0][1].toString(), texto + " €");
    // The neighbouring line of the same order keeps its memo, so the update was limited by the
    // whole key.
    EXPECT_EQ(Fila(1, 1)[0][1].toString(), "uno");
    // Three rows from SetUp plus the new one: the second save changed the record and did not add
    // another.
    EXPECT_EQ(empresa.App->ConexionTemporales->LeerFilas("SELECT PED FROM " + tabla).size(), 4u);
}

}  // namespace
