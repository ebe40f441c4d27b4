#pragma once
// A company for the warehouse windows: warehouses 1 "Central" and 2 "Norte",
// articles 12 (code, reference "T-12"), 20 (reference "12"), 21 (reference
// "O'BRIEN"), 30 (lot-tracked), 31 (inactive) and the kit 50 (reference
// "KIT1"), stock laid down as stored entry lines, and the window of an option
// opened and shown.
#include <gtest/gtest.h>

#include <QDate>
#include <QTest>
#include <memory>

#include "controls/Entrada.h"
#include "controls/EntradaConsulta.h"
#include "platform/db/TablaMemoria.h"
#include "recordbar/Barra.h"
#include "recordbar/RegistroFormularios.h"
#include "rules/EmpresaReglas.h"
#include "rules/ParametrosActual.h"
#include "stock/Almacenes.h"
#include "stock/MovimientoAlmacen.h"

// Texts in the failures as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vkt::test {

class EmpresaAlmacen : public EmpresaReglas {
protected:
    void SetUp() override {
        ParametrosActual() = RParametrosActual{};
        RParametrosActual& p = ParametrosActual();
        p.SiMultialmacen = true;
        p.SiTrazabilidad = true;
        p.SiFechaCadLotes = true;
        p.AlmacenDefecto = 1;
        VKT_PREPARAR(9, 16, 17, 18, 25, 26, 27, 33, 34, 45, 47, 48, 55, 56, 57, 58, 70, 112, 113, 114, 115, 125, 408);
        Fila(45, {{"COD", 1}, {"NOM", "Central"}});
        Fila(45, {{"COD", 2}, {"NOM", "Norte"}});
        Fila(9, {{"COD", 12}, {"NOM", "Tornillo"}, {"REF", "T-12"}});
        Fila(9, {{"COD", 20}, {"NOM", "Tuerca"}, {"REF", "12"}});
        Fila(9, {{"COD", 21}, {"NOM", "Arandela"}, {"REF", "O'BRIEN"}});
        Fila(9, {{"COD", 30}, {"NOM", "Yogur"}, {"SILOTE", "*"}, {"SMIN", 4.0}});
        Fila(9, {{"COD", 31}, {"NOM", "Viejo"}, {"NOACT", "*"}});
        Fila(9, {{"COD", 50}, {"NOM", "Lote regalo"}, {"REF", "KIT1"}, {"KIT", "*"}});
        Fila(16, {{"COD", 1}});
        ui::EstablecerServicioAvisos(&av);
        RegistrarAlmacenes();
    }
    void TearDown() override {
        TEntradaConsulta::VentanaConsulta = nullptr;
        forma.reset();
        ParametrosActual() = RParametrosActual{};
        EmpresaReglas::TearDown();
    }
    // The window of option n, shown.
    template <class F>
    F& Abrir(int n) {
        forma.reset(CrearFormulario(n));
        EXPECT_TRUE(forma);
        forma->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(forma.get()));
        return *static_cast<F*>(forma.get());
    }
    // Stock laid down by a stored entry (number cod) of units of the article
    // in a warehouse, with a lot and its expiry date.
    void Entrada(int cod, int art, double uni, int alm, const QString& lote = QString(), int fcad = 0, int fec = 20200101) {
        if (Contar(55, "COD = " + QString::number(cod)) == 0) Fila(55, {{"COD", cod}, {"FEC", fec}, {"ALM", alm}});
        const int lin = Contar(56, "COD = " + QString::number(cod)) + 1;
        Fila(56, {{"COD", cod}, {"LIN", lin}, {"ART", art}, {"UNI", uni}, {"FEC", fec}, {"ALM", alm}, {"LOTE", lote},
                  {"FCAD", fcad}, {"NUMCLA", QString::number(art)}, {"SILOTE", lote.isEmpty() ? "" : "*"}});
    }
    // The article typed on the line, as the user leaves its box.
    static void Articulo(TMovimientoAlmacen& f, const QString& texto) {
        f.ProductoAux->SetValor(texto);
        f.ProductoAux->OnSalidaconCambio(f.ProductoAux);
    }
    // Answers the next list window with the row whose key is Codigo, and
    // keeps the keys it offered.
    void ElegirEnLista(const QVariant& Codigo) {
        TEntradaConsulta::VentanaConsulta = [this, Codigo](TEntradaConsulta&, DatosVentanaConsulta& d) {
            ofrecidos.clear();
            if (d.FicheroDataSet)
                for (d.FicheroDataSet->First(); !d.FicheroDataSet->Eof(); d.FicheroDataSet->Next())
                    ofrecidos << d.FicheroDataSet->Valor(d.CampoClavePrimera).toString();
            d.CodigoLeido = Codigo;
        };
    }
    // Movement cod read into the window (a save leaves a new one on screen).
    static void Leer(TMovimientoAlmacen& f, int cod) {
        f.Codigo->SetValor(cod);
        f.Barra1->SalidaCampoClave(1, f.Codigo);
    }
    static void LeerLinea(TMovimientoAlmacen& f, int lin) {
        f.Linea->SetValor(lin);
        f.Barra2->SalidaCampoClave(2, f.Linea);
    }
    QString Mensajes() const { return av.Mensajes.join(" | "); }

    struct Respuestas : AvisosEnLista {
        bool Confirmar(const QString& l1, const QString& l2, bool si) override {
            Anotar(l1, l2, si);
            return respuesta;
        }
        bool respuesta = true;
    } av;
    QStringList ofrecidos;
    std::unique_ptr<QWidget> forma;
};

}  // namespace vkt::test
