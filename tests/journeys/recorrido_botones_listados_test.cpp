// The listing windows' bars answer the mouse: with the cursor left in a
// selection field, each button of the bar clicked with the mouse does what
// its function key does (the contracts run started, the preview shown, the
// listing printed on the workstation's printer, the PDF written, the
// spreadsheet written, the PDF mailed), in the customers' listing, the
// customers' works listing, the products in delivery notes, the general
// ticket sales listing, the contracts listing and the contracts run. The
// till and the service contracts are switched on in "Parámetros" first, as
// a shop does; the printer and the mail server are the workstation's.
#include <QCheckBox>
#include <QFileInfo>

#include "journeys/Ventas.h"

using namespace vkt;
using namespace vkt::recorrido;
using namespace vkt::recorrido::ventas;

namespace {

// What a button does, seen from outside the window.
enum class Efecto { Proceso, Pantalla, Impresora, Pdf, Hoja, Correo };

struct Boton {
    int Tecla;  // its function key: F1 ...
    Efecto Hace;
};

struct CasoBotones {
    const char* Nombre;  // the case's name
    const char* Opcion;  // the option that opens the window
    const char* Titulo;  // its window's title
    const char* Campo;   // where the cursor stays
    bool Parametros;     // the till and the contracts switched on first
    std::vector<Boton> Botones;
};

void PrintTo(const CasoBotones& c, std::ostream* os) { *os << c.Nombre; }

const std::vector<Boton> kSalidas = {{1, Efecto::Pantalla}, {2, Efecto::Impresora}, {3, Efecto::Pdf},
                                     {4, Efecto::Hoja},     {5, Efecto::Correo}};

const CasoBotones kCasos[] = {
    {"ListadoClientes", "Listado de clientes", "Listado de Clientes", "Zona", false, kSalidas},
    {"ListadoObras", "Listado de obras", "Listado de Obras de Clientes", "Cliente Inicial", false, kSalidas},
    {"ProductosEnAlbaranes", "Productos en albaranes", "Informe de Productos en Albaranes", "Familia", false,
     kSalidas},
    {"VentasTicket", "General de ventas ticket", "Listado General de Ventas Ticket", "Vendedor", true, kSalidas},
    {"ListadoIgualas", "Listado de igualas", "Listado de Clientes", "Zona", true, kSalidas},
    {"AlbaranadoIgualas", "Albaranado de igualas", "Procesos de Albaranado", "Mes", true,
     {{1, Efecto::Proceso}, {5, Efecto::Pantalla}, {6, Efecto::Impresora}, {7, Efecto::Pdf}, {8, Efecto::Hoja},
      {9, Efecto::Correo}}},
};

class RecorridoBotonesListados : public Recorridos, public testing::WithParamInterface<CasoBotones> {
protected:
    void Preparar(Recorrido&) override { impresora_ = test::ServidorImpresionPruebas(); }
    // "Utilización de TPV" and "Utilización de igualas de servicios" ticked
    // in "Parámetros" and saved.
    bool TPVEIgualas() {
        QWidget* f = AbrirFormulario("Parámetros", "Parámetros");
        if (!f || !r->PulsarPestana("Parametrización", f)) return false;
        for (const char* t : {"Utilización de TPV", "Utilización de igualas de servicios"}) {
            auto* marca = qobject_cast<QCheckBox*>(r->Campo(QString::fromUtf8(t), f));
            if (!marca || (!marca->isChecked() && !r->Pulsar(marca))) return false;
        }
        r->Captura("tpv e igualas en parametros");
        r->Tecla(Qt::Key_F1);
        return r->Cerrar(f);
    }
    // The window of a listing's output (preview, PDF viewer, mail), handled
    // by Guion when it comes; whether it came.
    bool Ventana(QWidget* Boton, const QString& Que, const std::function<void(QWidget&)>& Guion) {
        bool vista = false;
        auto e = r->CuandoAparezca(
            Que, [](QWidget& w) { return !Recorrido::EsMensaje(&w); },
            [&](QWidget& v) {
                vista = true;
                r->Captura(Que);
                Guion(v);
                if (v.isVisible()) r->Cerrar(&v);
            });
        r->Pulsar(Boton);
        Recorrido::Esperar([&] { return e->Atendida && !Recorrido::VentanaModal(); }, 30000);
        r->Retirar(e);
        return vista;
    }
    // Clicks the button and says whether it did what Hace says.
    bool Comprobar(QWidget* Boton, Efecto Hace) {
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        switch (Hace) {
        case Efecto::Proceso: {
            // Nothing to deliver this month: the run says so once it has looked.
            auto e = r->EsperarMensaje("No hay igualas pendientes de albaranar");
            r->Pulsar(Boton);
            Recorrido::Esperar([&] { return e->Atendida && !Recorrido::VentanaModal(); }, 20000);
            r->Retirar(e);
            return e->Atendida;
        }
        case Efecto::Pantalla:
            return Ventana(Boton, "la vista previa", [](QWidget&) {});
        case Efecto::Pdf: {
            Ventana(Boton, "el visor de PDF", [](QWidget&) {});
            QStringList pdfs;
            Recorrido::Esperar([&] { return !(pdfs = FicherosNuevos(r->Casa(), {".pdf"}, antes)).isEmpty(); }, 10000);
            return !pdfs.isEmpty() && !test::TextoPdf(pdfs.front()).trimmed().isEmpty();
        }
        case Efecto::Hoja: {
            auto e = r->EsperarMensaje(QString::fromUtf8("Se ha generado la hoja de cálculo"));
            r->Pulsar(Boton);
            Recorrido::Esperar([&] { return e->Atendida && !Recorrido::VentanaModal(); }, 20000);
            r->Retirar(e);
            QStringList hojas;
            Recorrido::Esperar([&] { return !(hojas = FicherosNuevos(r->Casa(), {".xlsx"}, antes)).isEmpty(); }, 10000);
            return e->Atendida && !hojas.isEmpty();
        }
        case Efecto::Impresora: {
            test::EscribirBytes(impresora_.Salida, {});
            r->Pulsar(Boton);
            return Recorrido::Esperar([&] { return QFileInfo(impresora_.Salida).size() > 0; }, 30000);
        }
        case Efecto::Correo: {
            const QString destino = DestinoUnico("botones");
            auto enviado = r->EsperarMensaje("Se ha enviado correctamente");
            const bool vista =
                Ventana(Boton, "el correo del listado", [&](QWidget& v) { EnviarCorreoListado(v, destino); });
            const bool recibido = vista && !CorreoRecibido(destino).isEmpty();
            Recorrido::Esperar([&] { return enviado->Atendida && !Recorrido::VentanaModal(); }, 5000);
            r->Retirar(enviado);
            return recibido;
        }
        }
        return false;
    }
    test::ServidorImpresion impresora_;
};

TEST_P(RecorridoBotonesListados, CadaBotonDeLaBarraPulsadoConElRatonHaceLoQueSuTecla) {
    VKT_REQUIERE_MENU_POR_DEFECTO();
    const CasoBotones& caso = GetParam();
    ASSERT_TRUE(impresora_.Disponible()) << "local CUPS not started (scripts/test.sh starts it)";
    ASSERT_TRUE(PuestoConListadosYCorreo(impresora_.Cola, "tienda@empresa.example"));
    if (caso.Parametros) ASSERT_TRUE(TPVEIgualas()) << r->Imprevistos().join(" | ").toStdString();
    QWidget* f = AbrirFormulario(QString::fromUtf8(caso.Opcion), QString::fromUtf8(caso.Titulo));
    ASSERT_NE(f, nullptr);
    const QString campo = QString::fromUtf8(caso.Campo);
    for (const Boton& b : caso.Botones) {
        SCOPED_TRACE("F" + std::to_string(b.Tecla));
        // The cursor in the selection field, as a user leaves it there.
        if (!r->FocoEn(campo, f)) ASSERT_TRUE(r->PulsarCampo(campo, f));
        QWidget* boton = r->BotonConPista(QStringLiteral("(F%1)").arg(b.Tecla), f);
        ASSERT_NE(boton, nullptr) << "the bar has no button F" << b.Tecla;
        EXPECT_TRUE(Comprobar(boton, b.Hace)) << Recorrido::TextoBoton(boton).toStdString() << " "
                                              << boton->toolTip().toStdString() << "; "
                                              << r->Imprevistos().join(" | ").toStdString();
        EXPECT_TRUE(r->Imprevistos().isEmpty()) << r->Imprevistos().join(" | ").toStdString();
        r->OlvidarImprevistos();
    }
    EXPECT_TRUE(r->Cerrar(f));
}

INSTANTIATE_TEST_SUITE_P(Listados, RecorridoBotonesListados, testing::ValuesIn(kCasos),
                         [](const testing::TestParamInfo<CasoBotones>& i) { return std::string(i.param.Nombre); });

}  // namespace
