// The monthly contract run pressed again and again, as an impatient user
// does: contracts ticked in "Parámetros", a concept and a customer with a
// contract line for this month typed in their windows, the pending lines
// previewed first, then "Comenzar Proceso de albaranado" ten times by F1 and
// ten times by mouse: the first press makes the month's delivery note, every
// later one says there is nothing left to deliver; with the series emptied
// every press asks for it. The same after a restart of the program. Only
// keys and clicks on what the windows show.
#include <QDate>
#include <QLocale>

#include "journeys/Igualas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

const char* const kNada = "No hay igualas pendientes de albaranar";
const char* const kSinSerie = "Deberá indicar la serie de los albaranes a generar";

class RecorridoAlbaranadoRepetido : public igualas::RecorridosIgualas {
protected:
    // A press of the start button, by F1 or by a click on it; Mensaje the
    // message it must show ("" for none). False, with the failure added,
    // when the press went unanswered.
    bool Comenzar(QWidget* f, bool Raton, const QString& Mensaje, const std::string& Paso) {
        SCOPED_TRACE(Paso);
        Espera aviso;
        if (!Mensaje.isEmpty()) aviso = r->EsperarMensaje(Mensaje);
        if (Raton) {
            QWidget* boton = r->BotonConPista("Comenzar Proceso de albaranado", f);
            if (!boton) {
                ADD_FAILURE() << "no start button";
                return false;
            }
            if (!r->Pulsar(boton)) return false;
        } else {
            r->Tecla(Qt::Key_F1);
        }
        if (aviso) {
            if (!Recorrido::Esperar([&] { return aviso->Atendida && !Recorrido::VentanaModal(); }, 8000)) {
                ADD_FAILURE() << "the press did not show \"" << Mensaje.toStdString() << "\"";
                r->Retirar(aviso);
                return false;
            }
        }
        if (!r->Imprevistos().isEmpty()) {
            ADD_FAILURE() << r->Imprevistos().join(" | ").toStdString();
            r->OlvidarImprevistos();
            return false;
        }
        return true;
    }
    // The note a run made, read by its number in the delivery notes form.
    void VerNota(const QString& Serie, int Nota) {
        QWidget* f = AbrirFormulario("Albaranes", "Introducción de Albaranes de Venta");
        ASSERT_NE(f, nullptr);
        if (TextoDe(r->Campo("Serie", f)).trimmed() != Serie) {
            ASSERT_TRUE(r->IrA("Serie", f, true));
            ASSERT_TRUE(r->Escribir("Serie", Serie, true, f));
        }
        ASSERT_TRUE(r->IrA("Nº Albarán", f, true));
        ASSERT_TRUE(r->Escribir("Nº Albarán", QString::number(Nota), true, f));
        EXPECT_TRUE(Recorrido::Esperar(
            [&] { return Recorrido::MuestraTexto(f, "REVISION MENSUAL") && Recorrido::MuestraTexto(f, "48,40"); },
            5000))
            << Recorrido::TextosVisibles(f).join(" | ").toStdString();
        r->Captura("albaran de la iguala");
        ASSERT_TRUE(r->Cerrar(f));
    }
    // The run window on this month: the pending lines previewed (by F5 or
    // by a click, Raton), then ten
    // presses by each road with the series, and ten without it.
    void Pulsaciones(bool Pendiente, bool Raton, const std::string& Vuelta) {
        SCOPED_TRACE(Vuelta);
        QWidget* f = AbrirFormulario("Albaranado de igualas", "Procesos de Albaranado");
        ASSERT_NE(f, nullptr);
        // The window proposes this month and the workstation's series.
        EXPECT_EQ(TextoDe(r->Campo("Mes", f)).trimmed().toInt(), QDate::currentDate().month());
        QString serie = TextoDe(r->Campo("Serie", f)).trimmed();
        if (serie.isEmpty()) {
            ASSERT_TRUE(r->EscribirEn("Serie", "AL", true, f));
            serie = "AL";
        }
        const int nota = TextoDe(r->Campo("Nº albaran", f)).toInt();
        ASSERT_GT(nota, 0);
        // What is pending, on the screen first.
        auto vista = r->CuandoAparezcaTitulo(QString::fromUtf8("Previsualización del Informe"), [&](QWidget& v) {
            r->Captura("igualas pendientes " + QString::fromStdString(Vuelta));
            r->Cerrar(&v);
        });
        if (Raton)
            ASSERT_TRUE(r->Pulsar(r->BotonConPista("Listado por Pantalla", f)));
        else
            r->Tecla(Qt::Key_F5);
        ASSERT_TRUE(Recorrido::Esperar([&] { return vista->Atendida && !Recorrido::VentanaModal(); }, 15000));
        // Each press comes with the series typed again and the cursor still
        // in it, as a hurried user presses: what was typed counts.
        const auto teclearSerie = [&](const QString& Texto) {
            if (!r->IrA("Serie", f, true)) return false;
            r->Tecla(Qt::Key_End);
            r->Tecla(Qt::Key_Home, Qt::ShiftModifier);
            r->Tecla(Qt::Key_Backspace);
            if (!Texto.isEmpty()) r->Teclear(Texto);
            return TextoDe(r->Campo("Serie", f)).trimmed() == Texto;
        };
        for (int k = 0; k < 20; ++k) {
            const bool raton = k >= 10;
            const bool primera = Pendiente && k == 0;
            ASSERT_TRUE(teclearSerie(serie));
            ASSERT_TRUE(Comenzar(f, raton, primera ? QString() : QString::fromUtf8(kNada),
                                 (raton ? "click " : "F1 ") + std::to_string(k % 10 + 1)));
            if (primera) {
                // The run leaves the number it used, the next one free
                // after it.
                EXPECT_TRUE(Recorrido::Esperar([&] { return TextoDe(r->Campo("Nº albaran", f)).toInt() == nota; }, 5000));
                r->Captura("albaranado hecho");
            }
        }
        // Without a series every press asks for it.
        for (int k = 0; k < 20; ++k) {
            ASSERT_TRUE(teclearSerie(QString()));
            if (k == 0) r->Captura("sin serie");
            ASSERT_TRUE(Comenzar(f, k >= 10, QString::fromUtf8(kSinSerie),
                                 (k >= 10 ? "no series, click " : "no series, F1 ") + std::to_string(k % 10 + 1)));
        }
        ASSERT_TRUE(r->Cerrar(f));
        if (Pendiente) VerNota(serie, nota);
    }
};

TEST_F(RecorridoAlbaranadoRepetido, CadaPulsacionComienzaElProceso) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    ASSERT_TRUE(PrepararIgualas());

    ASSERT_TRUE(GrabarConcepto("REV", "REVISION MENSUAL", "40"));
    // A customer whose contract line falls due this month.
    const QString mes = QLocale(QLocale::Spanish).standaloneMonthName(QDate::currentDate().month());
    ASSERT_TRUE(GrabarClienteConIguala("1", "ASESORIA NORTE", "REV", mes.left(1).toUpper() + mes.mid(1)));

    Pulsaciones(true, false, "first start");
    // After a restart nothing is pending any more, and every press says so.
    r->Salir();
    ASSERT_TRUE(r->Arrancar());
    Pulsaciones(false, true, "after a restart");
    EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
}

}  // namespace
